// The master CSV exchange with 100,000 customers: the export of their file
// against one plain SELECT of the same columns (every value fetched), and
// the import of that file (read, checked and stored row by row with the
// link rows, each row committed at once) against BM_PlainSameRows: the very rows
// the import leaves (the customer with every column, its link row, its
// invoice and ledger histories, its plan and its four month balances, the
// control row), inserted through statements prepared once and committed
// per row as well. Before anything is measured the program shows that
// both leave the same rows in every table (counts and a checksum of every
// column) and names the tables an import writes. The goal is at most three
// times the plain SQL each way. BM_PlainInsert stores the customer and link
// rows only, BM_PlainSameWork shows what the engine needs for all the
// statements the import ran, BM_PlainImportFloor the same for the
// statements it runs now, each row committed.
#include "BenchCompany.h"
#include "BenchPlainFb.h"
#include "BenchRun.h"
#include "BenchStatements.h"
#include "SlipBench.h"
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBDMIMPEXPTEXT.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDStatement.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <memory>

namespace {

TFDConnection* csvBenchConn = nullptr;
// The control row's values before any run: every run starts from them.
QVariantList csvBenchCtrlStart;
void csvBenchRestoreCtrl();
QString csvBenchFile;
int csvBenchRows = BenchSize(100000);

const char* kSelect =
    "SELECT M.* FROM QB_TOKUMSTR M JOIN QB_TOKULINK L ON L.CSTM_CD = M.CSTM_CD WHERE L.LINK_CD = -1 AND M.CSTM_CD <> 999999 "
    "ORDER BY M.CSTM_CD";

// Empties the customers with the balance rows an import books for them, so
// that every run stores new customers; the old versions of the rows are
// collected before the run (a full read of each table).
void csvBenchEmpty()
{
    static const char* const tables[] = {"QB_TOKULINK", "QB_TOKUMSTR", "QB_BLRIREKI", "QB_MTRIREKI", "QB_AGEAMNT", "QB_TOKUAMNT"};
    csvBenchConn->StartTransaction();
    for (const char* t : tables) {
        const QString key = QLatin1String(t) == QLatin1String("QB_BLRIREKI") ? QStringLiteral("BIL_CSTM_CD") : QStringLiteral("CSTM_CD");
        csvBenchConn->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2 <> 999999").arg(QLatin1String(t), key));
    }
    csvBenchConn->Commit();
    if (!csvBenchCtrlStart.isEmpty())
        csvBenchRestoreCtrl();
    for (const char* t : tables)
        csvBenchConn->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
}

// A transaction on the company's attachment straight through the client.
struct TCsvBenchTr {
    isc_db_handle Db = 0;
    isc_tr_handle Tr = 0;
    ISC_STATUS_ARRAY Status = {};
    TCsvBenchTr()
    {
        const QVariant h = csvBenchConn->SqlDatabase().driver()->handle();
        Db = *static_cast<const isc_db_handle*>(h.constData());
        Start();
    }
    void Start()
    {
        Tr = 0;
        if (isc_start_transaction(Status, &Tr, 1, &Db, 0, nullptr))
            FDRaiseStatus(Status, QStringLiteral("START TRANSACTION"));
    }
    // Retaining: the same transaction goes on after the commit.
    void Commit(bool Retaining)
    {
        if (Retaining ? isc_commit_retaining(Status, &Tr) : isc_commit_transaction(Status, &Tr))
            FDRaiseStatus(Status, QStringLiteral("COMMIT"));
    }
};

// Plain INSERTs of the customers with their link rows, committed every
// Batch rows.
void csvBenchPlainInsertEvery(int Batch)
{
    TCsvBenchTr t;
    isc_tr_handle& tr = t.Tr;
    {
        TFDStatement toku(t.Db, &tr,
                          QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, CSTM_KANA, POSTNO, ADDRESS1, PHONENO, "
                                         "BIL_DAY1, RCV_PAY_DAY1, SIGHT1, KND_RCV1, KND_RCV2, RCV_1112_RIT, PRC_RIT, TOKU_ID, DSP_ORDER) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, 20, 10, 1, 2, 2, 10000, 10000, ?, ?)"));
        TFDStatement link(t.Db, &tr, QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, ?)"));
        for (int c = 1; c <= csvBenchRows; ++c) {
            toku.Execute(&tr,
                         {c, c, QStringLiteral("得意先%1株式会社").arg(c), QStringLiteral("ﾄｸｲｻｷ"), QStringLiteral("100-0001"),
                          QStringLiteral("東京都千代田区%1").arg(c), QStringLiteral("03-1234-5678"), c, c},
                         nullptr);
            link.Execute(&tr, {c}, nullptr);
            if (c % Batch == 0)
                t.Commit(true);
        }
    }
    t.Commit(false);
}

// Committed per row, as the import commits.
void csvBenchPlainInsert()
{
    csvBenchPlainInsertEvery(1);
}

// The statements every way of storing a new customer runs alike: its
// check, its display order, its row, and its link rows; prepared once
// straight through the client on the transaction T.
struct TCsvBenchCustomer {
    TCsvBenchTr& T;
    int Value = 0;
    TFDRowSink First = [this](const TFDFetchedRow& R) { Value = R.IsNull(0) ? 0 : int(R.Value(0).toLongLong()); };
    TFDRowSink None = [](const TFDFetchedRow&) {};
    explicit TCsvBenchCustomer(TCsvBenchTr& Tr) : T(Tr) {}
    std::unique_ptr<TFDStatement> Prepare(const char* Sql) { return std::make_unique<TFDStatement>(T.Db, &T.Tr, QString::fromLatin1(Sql)); }
    const std::unique_ptr<TFDStatement> Exists = Prepare("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = ?");
    const std::unique_ptr<TFDStatement> MaxOrder = Prepare("SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_TOKUMSTR");
    const std::unique_ptr<TFDStatement> Toku =
        Prepare("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, CSTM_KANA, POSTNO, ADDRESS1, PHONENO, "
                "BIL_DAY1, RCV_PAY_DAY1, SIGHT1, KND_RCV1, KND_RCV2, RCV_1112_RIT, PRC_RIT, TOKU_ID, DSP_ORDER) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, 20, 10, 1, 2, 2, 10000, 10000, ?, ?)");
    const std::unique_ptr<TFDStatement> Groups = Prepare("SELECT LINK_CD FROM QB_LINKMSTR WHERE IS_LIMIT_TOKU = 0 ORDER BY LINK_CD");
    const std::unique_ptr<TFDStatement> Links = Prepare("SELECT LINK_CD FROM QB_TOKULINK WHERE CSTM_CD = ? ORDER BY LINK_CD");
    const std::unique_ptr<TFDStatement> Link = Prepare("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, ?, 1)");

    // Runs Number (which answers the customer's number into Value) and
    // Opening (the balance rows) around the customer row, then the links,
    // committing each customer in a transaction of its own, as the import:
    // one kept open by retaining commits would keep every old version of
    // the control row it updates.
    template <typename TNumber, typename TOpening>
    void Run(TNumber Number, TOpening Opening)
    {
        for (int c = 1; c <= csvBenchRows; ++c) {
            Exists->Execute(&T.Tr, {c}, First);
            Number();
            const int id = Value;
            MaxOrder->Execute(&T.Tr, {}, First);
            Toku->Execute(&T.Tr,
                          {c, c, QStringLiteral("得意先%1株式会社").arg(c), QStringLiteral("ﾄｸｲｻｷ"), QStringLiteral("100-0001"),
                           QStringLiteral("東京都千代田区%1").arg(c), QStringLiteral("03-1234-5678"), id, Value + 1});
            Opening(c);
            Groups->Execute(&T.Tr, {}, None);
            Links->Execute(&T.Tr, {c}, None);
            Link->Execute(&T.Tr, {c});
            T.Commit(false);
            T.Start();
        }
    }
};

// The statements an import ran for one new customer before they were
// folded (its check, the numbers, the row, the opening balance's invoice,
// ledger, plan and month rows, the masters-changed mark and the link rows),
// prepared once straight through the client and committed per row: what the
// engine itself needs for that work.
void csvBenchPlainSameWork()
{
    TCsvBenchTr t;
    {
        TCsvBenchCustomer w(t);
        const auto takeId = w.Prepare("UPDATE QB_CTRLINFO SET LAST_TOKU_ID = COALESCE(LAST_TOKU_ID, 0) + 1 RETURNING LAST_TOKU_ID");
        const auto bilCount = w.Prepare("SELECT COUNT(BIL_SEQ) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = ?");
        const auto bilMax = w.Prepare("SELECT MAX(BIL_SEQ) FROM QB_BLRIREKI");
        const auto bil = w.Prepare("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, UPD_DATE, UPD_TIME, BIL_NOW_PRT_GAK, "
                                   "IS_LAST_BIL, IS_CAN_CANCEL, KND_NEED_PRT) VALUES (?, ?, 0, 20240401, 120000, 0, 1, 0, 2)");
        const auto motoCount = w.Prepare("SELECT COUNT(MOTO_SEQ) FROM QB_MTRIREKI WHERE IS_TOKUISAKI = 1 AND CSTM_CD = ?");
        const auto motoMax = w.Prepare("SELECT MAX(MOTO_SEQ) FROM QB_MTRIREKI");
        const auto moto = w.Prepare("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD, PRT_YMD, TOU_ZAN, KND_NEED_PRT) "
                                    "VALUES (?, 1, ?, 0, 20240401, 0, 2)");
        const auto ageCount = w.Prepare("SELECT COUNT(CSTM_CD) FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 1 AND CSTM_CD = ?");
        const auto age = w.Prepare("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK) "
                                   "VALUES (1, ?, 0, 202403, 20240331, 0)");
        const auto amntCount = w.Prepare("SELECT COUNT(CSTM_CD) FROM QB_TOKUAMNT WHERE CSTM_CD = ?");
        const auto amnt = w.Prepare("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) VALUES (?, ?, 0)");
        const auto changed = w.Prepare("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 1");
        isc_tr_handle& tr = t.Tr;
        w.Run([&] { takeId->Execute(&tr, {}, w.First); },
              [&](int c) {
                  bilCount->Execute(&tr, {c}, w.First);
                  bilMax->Execute(&tr, {}, w.First);
                  bil->Execute(&tr, {w.Value + 1, c});
                  motoCount->Execute(&tr, {c}, w.First);
                  motoMax->Execute(&tr, {}, w.First);
                  moto->Execute(&tr, {w.Value + 1, c});
                  ageCount->Execute(&tr, {c}, w.First);
                  age->Execute(&tr, {c});
                  amntCount->Execute(&tr, {c}, w.First);
                  for (int ym : {202403, 202404, 202405, 202406})
                      amnt->Execute(&tr, {c, ym});
                  changed->Execute(&tr, {});
              });
    }
    t.Commit(false);
}

// The statements the import runs now for the number and the opening rows
// of a new customer: each first balance row counted, numbered and written
// by one INSERT ... SELECT, the first month row telling whether the other
// three are new, the number and the masters-changed mark in one update.
struct TCsvBenchFoldedOpening {
    TCsvBenchCustomer& W;
    explicit TCsvBenchFoldedOpening(TCsvBenchCustomer& C) : W(C) {}
    const std::unique_ptr<TFDStatement> TakeId =
        W.Prepare("UPDATE QB_CTRLINFO SET LAST_TOKU_ID = COALESCE(LAST_TOKU_ID, 0) + 1, IS_MASTER_UPDATE = 1 RETURNING LAST_TOKU_ID");
    const std::unique_ptr<TFDStatement> Bil =
        W.Prepare("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, UPD_DATE, UPD_TIME, BIL_NOW_PRT_GAK, "
                  "IS_LAST_BIL, IS_CAN_CANCEL, KND_NEED_PRT) SELECT (SELECT COALESCE(MAX(BIL_SEQ), 0) + 1 FROM QB_BLRIREKI), "
                  "CAST(? AS INTEGER), 0, 20240401, 120000, 0, 1, 0, 2 FROM RDB$DATABASE "
                  "WHERE NOT EXISTS (SELECT 1 FROM QB_BLRIREKI WHERE BIL_CSTM_CD = CAST(? AS INTEGER))");
    const std::unique_ptr<TFDStatement> Moto =
        W.Prepare("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD, PRT_YMD, TOU_ZAN, KND_NEED_PRT) "
                  "SELECT (SELECT COALESCE(MAX(MOTO_SEQ), 0) + 1 FROM QB_MTRIREKI), 1, CAST(? AS INTEGER), 0, 20240401, 0, 2 "
                  "FROM RDB$DATABASE WHERE NOT EXISTS "
                  "(SELECT 1 FROM QB_MTRIREKI WHERE IS_TOKUISAKI = 1 AND CSTM_CD = CAST(? AS INTEGER))");
    const std::unique_ptr<TFDStatement> Age =
        W.Prepare("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK) "
                  "SELECT 1, CAST(? AS INTEGER), 0, 202403, 20240331, 0 FROM RDB$DATABASE "
                  "WHERE NOT EXISTS (SELECT 1 FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 1 AND CSTM_CD = CAST(? AS INTEGER))");
    const std::unique_ptr<TFDStatement> FirstMonth =
        W.Prepare("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) SELECT CAST(? AS INTEGER), 202403, 0 "
                  "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM QB_TOKUAMNT WHERE CSTM_CD = CAST(? AS INTEGER))");
    const std::unique_ptr<TFDStatement> Amnt = W.Prepare("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) VALUES (?, ?, 0)");

    // The customer's number into W.Value.
    void Number() { TakeId->Execute(&W.T.Tr, {}, W.First); }
    void Opening(int C)
    {
        isc_tr_handle& tr = W.T.Tr;
        Bil->Execute(&tr, {C, C});
        Moto->Execute(&tr, {C, C});
        Age->Execute(&tr, {C, C});
        FirstMonth->Execute(&tr, {C, C});
        for (int ym : {202404, 202405, 202406})
            Amnt->Execute(&tr, {C, ym});
    }
};

// The same work in the statements the import ran before its codes were
// read once per run, committed per row.
void csvBenchPlainFolded()
{
    TCsvBenchTr t;
    {
        TCsvBenchCustomer w(t);
        TCsvBenchFoldedOpening o(w);
        w.Run([&] { o.Number(); }, [&](int c) { o.Opening(c); });
    }
    t.Commit(false);
}

// The statements the import runs now for a new customer (its code and the
// link groups are known from the reads of the run, the display order is
// taken by the insert), each row committed in a transaction of its own as
// the import commits it, prepared once straight through the
// client: what the engine itself needs for the import's work as it is
// stored now.
void csvBenchPlainImportFloor()
{
    TCsvBenchTr t;
    {
        TCsvBenchCustomer w(t);
        TCsvBenchFoldedOpening o(w);
        isc_tr_handle& tr = t.Tr;
        const auto toku = w.Prepare("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, CSTM_KANA, POSTNO, ADDRESS1, PHONENO, "
                                    "BIL_DAY1, RCV_PAY_DAY1, SIGHT1, KND_RCV1, KND_RCV2, RCV_1112_RIT, PRC_RIT, TOKU_ID, DSP_ORDER) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, 20, 10, 1, 2, 2, 10000, 10000, ?, "
                                    "(SELECT COALESCE(MAX(DSP_ORDER), 0) + 1 FROM QB_TOKUMSTR))");
        for (int c = 1; c <= csvBenchRows; ++c) {
            o.Number();
            toku->Execute(&tr,
                          {c, c, QStringLiteral("得意先%1株式会社").arg(c), QStringLiteral("ﾄｸｲｻｷ"), QStringLiteral("100-0001"),
                           QStringLiteral("東京都千代田区%1").arg(c), QStringLiteral("03-1234-5678"), w.Value});
            o.Opening(c);
            w.Groups->Execute(&tr, {}, w.None);
            w.Links->Execute(&tr, {c}, w.None);
            w.Link->Execute(&tr, {c});
            t.Commit(false);
            t.Start();
        }
    }
    t.Commit(false);
}

// ---- the rows an import of the file leaves, and the anchor of the same rows ----

// The tables a run of the import writes for a new customer, each with the
// column that names the customer and the counter column it numbers (empty
// for none): the customer's own row, its link rows, the invoice and ledger
// histories, the collection plan and the month balances. The control row
// (the customer number taken and the masters-changed mark) is written too;
// the serialising lock row is not held by a standalone company.
struct TCsvBenchTable {
    const char* Name;
    const char* Key;
    const char* Counter;
};
const TCsvBenchTable csvBenchTables[] = {
    {"QB_TOKUMSTR", "CSTM_CD", "DSP_ORDER"}, {"QB_BLRIREKI", "BIL_CSTM_CD", "BIL_SEQ"}, {"QB_MTRIREKI", "CSTM_CD", "MOTO_SEQ"},
    {"QB_AGEAMNT", "CSTM_CD", ""},           {"QB_TOKUAMNT", "CSTM_CD", ""},            {"QB_TOKULINK", "CSTM_CD", ""},
};

// Per table of the company: its row count and a checksum of every column
// of every row (the order of the rows left out), clock times left out.
using TCsvBenchCensus = QMap<QString, QPair<qint64, quint64>>;

TCsvBenchCensus csvBenchCensus()
{
    TCsvBenchCensus census;
    TCsvBenchTr t;
    QStringList tables;
    {
        TFDStatement names(t.Db, &t.Tr,
                           QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                          "AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
        names.Execute(&t.Tr, {}, [&](const TFDFetchedRow& R) { tables << R.Value(0).toString(); });
    }
    for (const QString& table : tables) {
        TFDStatement all(t.Db, &t.Tr, QStringLiteral("SELECT * FROM ") + table);
        qint64 rows = 0;
        quint64 sum = 0;
        all.Execute(&t.Tr, {}, [&](const TFDFetchedRow& R) {
            QCryptographicHash h(QCryptographicHash::Md5);
            for (int i = 0; i < R.Count(); ++i) {
                if (all.Columns()[std::size_t(i)].Name.endsWith(QLatin1String("_TIME")))
                    continue;
                h.addData(R.IsNull(i) ? QByteArrayLiteral("\x01null") : R.Value(i).toString().toUtf8());
                h.addData(QByteArrayView("\x00", 1));
            }
            quint64 v = 0;
            std::memcpy(&v, h.result().constData(), sizeof v);
            sum += v;
            ++rows;
        });
        census[table] = {rows, sum};
    }
    t.Commit(false);
    return census;
}

// The tables whose rows differ between two censuses, with their counts.
QStringList csvBenchCensusChanges(const TCsvBenchCensus& Before, const TCsvBenchCensus& After)
{
    QStringList changed;
    for (auto it = After.cbegin(); it != After.cend(); ++it) {
        const auto before = Before.value(it.key());
        if (before != it.value())
            changed << QStringLiteral("%1 %2 -> %3 rows").arg(it.key()).arg(before.first).arg(it.value().first);
    }
    return changed;
}

// One stored row as the import left it: its column names and values.
struct TCsvBenchImage {
    QString Table;
    int Counter = -1; // the column numbered from the table's counter
    QVariantList Values;
};

// The rows of the customers the import stored, read back after a run of
// it (outside any timing): per customer, in the order of the file, the
// rows of each table.
struct TCsvBenchImages {
    QMap<QString, QString> InsertText; // per table
    int TokuIdColumn = -1;             // of the customer's row: its number
    QList<QList<TCsvBenchImage>> Customers;
};
TCsvBenchImages csvBenchImages;

void csvBenchReadImages()
{
    csvBenchImages = TCsvBenchImages();
    QMap<int, QList<TCsvBenchImage>> byCode;
    TCsvBenchTr t;
    for (const TCsvBenchTable& tb : csvBenchTables) {
        const QString table = QLatin1String(tb.Name);
        TFDStatement all(t.Db, &t.Tr,
                         QStringLiteral("SELECT * FROM %1 WHERE %2 <> 999999 ORDER BY %2").arg(table, QLatin1String(tb.Key)));
        QStringList cols, marks;
        int key = -1, counter = -1;
        for (const TFDColumnInfo& c : all.Columns()) {
            if (c.Name == QLatin1String(tb.Key))
                key = int(cols.size());
            if (c.Name == QLatin1String(tb.Counter))
                counter = int(cols.size());
            if (c.Name == QLatin1String("TOKU_ID"))
                csvBenchImages.TokuIdColumn = int(cols.size());
            cols << c.Name;
            marks << QStringLiteral("?");
        }
        csvBenchImages.InsertText[table] =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        all.Execute(&t.Tr, {}, [&](const TFDFetchedRow& R) {
            TCsvBenchImage img{table, counter, {}};
            for (int i = 0; i < R.Count(); ++i)
                img.Values << R.Value(i);
            byCode[img.Values[key].toInt()] << img;
        });
    }
    t.Commit(false);
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it)
        csvBenchImages.Customers << it.value();
}

void csvBenchRestoreCtrl()
{
    csvBenchConn->StartTransaction();
    csvBenchConn->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_TOKU_ID = :I, IS_MASTER_UPDATE = :M"), csvBenchCtrlStart);
    csvBenchConn->Commit();
}

// The same rows the import leaves, stored the plain way: the images of the
// rows built before, each table's INSERT prepared once straight through the
// client, the counters read and the control row (the number taken and the
// masters-changed mark) written for every row, each row committed in a
// transaction of its own as the import commits it.
void csvBenchPlainSameRows()
{
    TCsvBenchTr t;
    {
        isc_tr_handle& tr = t.Tr;
        QMap<QString, std::shared_ptr<TFDStatement>> insert;
        for (auto it = csvBenchImages.InsertText.cbegin(); it != csvBenchImages.InsertText.cend(); ++it)
            insert[it.key()] = std::make_shared<TFDStatement>(t.Db, &tr, it.value());
        TFDStatement counters(t.Db, &tr,
                              QStringLiteral("SELECT (SELECT COALESCE(LAST_TOKU_ID, 0) FROM QB_CTRLINFO), "
                                             "(SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_TOKUMSTR), "
                                             "(SELECT COALESCE(MAX(BIL_SEQ), 0) FROM QB_BLRIREKI), "
                                             "(SELECT COALESCE(MAX(MOTO_SEQ), 0) FROM QB_MTRIREKI) FROM RDB$DATABASE"));
        TFDStatement ctrl(t.Db, &tr, QStringLiteral("UPDATE QB_CTRLINFO SET LAST_TOKU_ID = ?, IS_MASTER_UPDATE = 1"));
        int id = 0, order = 0, bil = 0, moto = 0;
        const auto readCounters = [&] {
            counters.Execute(&tr, {}, [&](const TFDFetchedRow& R) {
                id = R.Int32(0);
                order = R.Int32(1);
                bil = R.Int32(2);
                moto = R.Int32(3);
            });
        };
        const int tokuId = csvBenchImages.TokuIdColumn;
        for (const QList<TCsvBenchImage>& customer : csvBenchImages.Customers) {
            readCounters();
            for (const TCsvBenchImage& img : customer) {
                QVariantList v = img.Values;
                if (img.Table == QLatin1String("QB_TOKUMSTR")) {
                    v[tokuId] = ++id;
                    v[img.Counter] = ++order;
                } else if (img.Counter >= 0) {
                    v[img.Counter] = img.Table == QLatin1String("QB_BLRIREKI") ? ++bil : ++moto;
                }
                insert[img.Table]->Execute(&tr, v);
            }
            ctrl.Execute(&tr, {id});
            t.Commit(false);
            t.Start();
        }
    }
    t.Commit(false);
}

// Shows, before anything is measured, which rows a run of the import
// leaves (named on standard error) and that the plain anchor of the same
// rows leaves exactly those: a census of every table after each, from the
// same emptied company.
void csvBenchImportWith(bool EachCommitted);
void csvBenchCheckSameRows()
{
    csvBenchEmpty();
    const TCsvBenchCensus before = csvBenchCensus();
    csvBenchImportWith(false);
    const TCsvBenchCensus imported = csvBenchCensus();
    std::fprintf(stderr, "rows an import of %d customers leaves:\n", csvBenchRows);
    for (const QString& line : csvBenchCensusChanges(before, imported))
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    csvBenchReadImages();
    csvBenchEmpty();
    csvBenchPlainSameRows();
    const TCsvBenchCensus plain = csvBenchCensus();
    const QStringList differ = csvBenchCensusChanges(imported, plain);
    if (!differ.isEmpty())
        throw Exception(QStringLiteral("the plain rows differ from the import's: ") + differ.join(QStringLiteral("; ")));
    std::fprintf(stderr, "the plain anchor leaves the same rows\n");
}

void csvBenchExport()
{
    TDMIMPEXPTEXT dm;
    dm.DBTOCSV(mckToku, csvBenchFile);
}

void csvBenchSelect()
{
    TBenchPlainFb plain(csvBenchConn->Params->Database(), kSelect);
    int64_t sum = 0;
    if (plain.Pass(sum) != csvBenchRows)
        throw Exception(QStringLiteral("the plain pass found another row count"));
    benchmark::DoNotOptimize(sum);
}

// The import of the file: the run of the preview, or each row through
// GRIDTODB called one by one (both commit every row on its own).
void csvBenchImportWith(bool EachCommitted)
{
    TDMIMPEXPTEXT dm;
    QString err;
    if (!dm.CSVTOGRID(mckToku, csvBenchFile, err))
        throw Exception(err);
    dm.CreateDM(mckToku);
    const auto before = BenchRunsByText(*csvBenchConn);
    const int preparedBefore = csvBenchConn->StatementCache().Prepared();
    if (EachCommitted) {
        for (int r = 1; r < dm.TorikomiGrid.size(); ++r)
            dm.GRIDTODB(mckToku, r, false);
    } else {
        dm.ImportRows(mckToku, false, nullptr, nullptr);
    }
    // With QB_BENCH_STATEMENTS set: the statements run per imported row.
    BenchPrintStatements(*csvBenchConn, before, double(dm.TorikomiGrid.size() - 1));
    if (!qEnvironmentVariableIsEmpty("QB_BENCH_STATEMENTS"))
        std::fprintf(stderr, "%d statements prepared\n", csvBenchConn->StatementCache().Prepared() - preparedBefore);
    dm.FreeDM(mckToku);
    if (!dm.Status(dm.TorikomiGrid.size() - 1).startsWith(QStringLiteral("取り込み済")))
        throw Exception(QStringLiteral("the last row was not stored: ") + dm.Status(dm.TorikomiGrid.size() - 1));
}

void csvBenchRun(benchmark::State& state, void (*Prepare)(), void (*Work)())
{
    BenchRunWarmed(state, Prepare, Work);
}

void csvBenchFilled()
{
    csvBenchEmpty();
    csvBenchPlainInsert();
}

void BM_Export(benchmark::State& state)
{
    csvBenchRun(state, [] {}, csvBenchExport);
}
BENCHMARK(BM_Export)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainSelect(benchmark::State& state)
{
    csvBenchRun(state, [] {}, csvBenchSelect);
}
BENCHMARK(BM_PlainSelect)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ImportEachCommitted(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, [] { csvBenchImportWith(true); });
}
BENCHMARK(BM_ImportEachCommitted)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainInsertEachCommitted(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, [] { csvBenchPlainInsertEvery(1); });
}
BENCHMARK(BM_PlainInsertEachCommitted)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Import(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, [] { csvBenchImportWith(false); });
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    state.counters["peak_rss_mb"] = double(use.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Import)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainInsert(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, csvBenchPlainInsert);
}
BENCHMARK(BM_PlainInsert)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The anchor: the rows the import leaves, stored the plain way.
void BM_PlainSameRows(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, csvBenchPlainSameRows);
}
BENCHMARK(BM_PlainSameRows)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainSameWork(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, csvBenchPlainSameWork);
}
BENCHMARK(BM_PlainSameWork)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainFolded(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, csvBenchPlainFolded);
}
BENCHMARK(BM_PlainFolded)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainImportFloor(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, csvBenchPlainImportFloor);
}
BENCHMARK(BM_PlainImportFloor)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const QByteArray n = qgetenv("QB_BENCH_ROWS"); !n.isEmpty())
        csvBenchRows = n.toInt();
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 0, 202404);
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    SlipBench_SetUser();
    SetMessageDialogHook([](const TQBMessageRequest& R) {
        if (R.ErrorCode)
            std::fprintf(stderr, "message %d: %s\n", R.ErrorCode, qPrintable(R.Text));
        return dmrYes;
    });
    csvBenchConn = &conn;
    csvBenchFile = root.filePath(QStringLiteral("tokui.csv"));
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQB_LOCK lock(nullptr);
    DMQB_LOCK = &lock;
    TDMInternalControl ic(nullptr);
    DMInternalControl = &ic;
    // The file the import reads: the export of the filled company.
    csvBenchCtrlStart = {conn.ExecSQLScalar(QStringLiteral("SELECT LAST_TOKU_ID FROM QB_CTRLINFO")),
                         conn.ExecSQLScalar(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO"))};
    csvBenchFilled();
    csvBenchExport();
    try {
        csvBenchCheckSameRows();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    BenchRunAll(argc, argv);
    TSingleton::FreeCICManager();
    DMInternalControl = nullptr;
    DMQB_LOCK = nullptr;
    DMQB_MASTER = nullptr;
    csvBenchConn = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
