// The bank and branch list import: a list file of 100,000 branch lines
// (1,000 banks) read into the lists and every entry stored in one
// transaction, against the plain INSERT of the same bank and branch rows
// through statements prepared once on the database client, in one
// transaction. The goal is at most three times the plain INSERT.
#include "BenchCompany.h"
#include "BenchRun.h"
#include "SlipBench.h"
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBDMBank.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDStatement.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace {

// Points at the connection that main keeps on its stack. The timed work functions take no
// arguments, so they reach the database and the list file through this pointer and the path below;
// main sets both before the benchmarks run.
TFDConnection* bankBenchConn = nullptr;
QString bankBenchFile;
const int kBankBenchBanks = BenchSize(1000);
constexpr int kBankBenchBranches = 100;

QString bankName(int B)
{
    return QStringLiteral("第%1銀行").arg(B);
}

QString branchName(int O)
{
    return QStringLiteral("支店%1").arg(O);
}

void bankBenchWriteFile(const QString& Path)
{
    // The heading and each data line have the same eleven columns, four of them empty before the
    // last. Bank 2 with branch 3 becomes "2,3,ｷﾞﾝｺｳ,第2銀行,ｼﾃﾝ,支店3,,,,,1".
    QString text = QStringLiteral("金融機関コード,支店コード,金融機関カナ,金融機関名,支店カナ,支店名,,,,,並び\r\n");
    for (int b = 1; b <= kBankBenchBanks; ++b)
        for (int o = 1; o <= kBankBenchBranches; ++o)
            text += QStringLiteral("%1,%2,ｷﾞﾝｺｳ,%3,ｼﾃﾝ,%4,,,,,1\r\n").arg(b).arg(o).arg(bankName(b), branchName(o));
    QFile f(Path);
    if (f.open(QIODevice::WriteOnly))
        f.write(StringToAnsi(text));
}

// Both kinds of work insert the same codes counted from 1, so rows of an earlier pass are deleted
// first, branches before banks. The deletion is committed in a transaction of its own, apart from
// the work's.
void bankBenchEmpty()
{
    bankBenchConn->StartTransaction();
    bankBenchConn->ExecSQL(QStringLiteral("DELETE FROM QB_BANKBROF"));
    bankBenchConn->ExecSQL(QStringLiteral("DELETE FROM QB_BANKCPNY"));
    bankBenchConn->Commit();
}

void bankBenchImport()
{
    TDMQBDMBank dm;
    dm.ShowProgress = false;
    TImpBankCpnyList cpny;
    TImpBankBrofList brof;
    // A refused file throws, so that a failed import cannot count as a very fast one.
    if (!dm.ImportCSV_TO_List(bankBenchFile, &cpny, &brof))
        throw Exception(QStringLiteral("the list file was refused"));
    // Marks every bank read from the file as selected. The cast is unchecked: the record type must
    // be the one this list holds.
    for (int i = 0; i < cpny.Count(); ++i)
        static_cast<TImpBankCpnyRec*>(cpny.ItemPtr(i))->IS_SELECT = true;
    for (int i = 0; i < brof.Count(); ++i)
        static_cast<TImpBankBrofRec*>(brof.ItemPtr(i))->IS_SELECT = true;
    if (!dm.ImportList_To_DB(&cpny, &brof, false))
        throw Exception(QStringLiteral("the store failed"));
}

void bankBenchPlain()
{
    // The driver's QVariant holds the Firebird attachment handle itself, so constData() is the
    // address of that handle. The copy lets the client calls work on the attachment of
    // bankBenchConn, while tr is a separate transaction started here.
    const QVariant h = bankBenchConn->SqlDatabase().driver()->handle();
    isc_db_handle db = *static_cast<const isc_db_handle*>(h.constData());
    isc_tr_handle tr = 0;
    ISC_STATUS_ARRAY status = {};
    // Firebird client calls return a non-zero value on error and leave the details in status.
    // Length 0 with a null block starts the transaction with the default parameters.
    if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr))
        FDRaiseStatus(status, QStringLiteral("START TRANSACTION"));
    {
        // The inner block ends the life of both prepared statements before the transaction is
        // committed.
        TFDStatement cpny(db, &tr,
                          QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (?, ?, ?)"));
        TFDStatement brof(db, &tr,
                          QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (?, ?, ?, "
                                         "?)"));
        // With 1,000 banks this makes 1,000 bank and 100,000 branch inserts, the same codes and
        // names as in the list file.
        for (int b = 1; b <= kBankBenchBanks; ++b) {
            cpny.Execute(&tr, {b, bankName(b), QStringLiteral("ｷﾞﾝｺｳ")}, nullptr);
            for (int o = 1; o <= kBankBenchBranches; ++o)
                brof.Execute(&tr, {b, o, branchName(o), QStringLiteral("ｼﾃﾝ")}, nullptr);
        }
    }
    if (isc_commit_transaction(status, &tr))
        FDRaiseStatus(status, QStringLiteral("COMMIT"));
}

// Gives both benchmarks the same emptying step, so that they differ only in Work.
void bankBenchRun(benchmark::State& state, void (*Work)())
{
    BenchRunWarmed(state, bankBenchEmpty, Work);
}

void BM_ListFileImport(benchmark::State& state)
{
    bankBenchRun(state, bankBenchImport);
}
// The number of iterations is fixed at two, and real time is used because waiting for the disk
// does not show in CPU time.
BENCHMARK(BM_ListFileImport)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainInsert(benchmark::State& state)
{
    bankBenchRun(state, bankBenchPlain);
}
BENCHMARK(BM_PlainInsert)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which picks the platform plugin; no display
    // is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    // Answers every message with yes, so no dialog waits for a user in the middle of a run.
    // Messages with an error code still appear on stderr.
    SetMessageDialogHook([](const TQBMessageRequest& R) {
        if (R.ErrorCode)
            std::fprintf(stderr, "message %d: %s\n", R.ErrorCode, qPrintable(R.Text));
        return dmrYes;
    });
    bankBenchConn = &conn;
    bankBenchFile = root.filePath(QStringLiteral("banks.csv"));
    bankBenchWriteFile(bankBenchFile);
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    BenchRunAll(argc, argv);
    // The shared objects are released by hand while conn and master still exist; these locals are
    // destroyed only when main returns.
    TSingleton::FreeCICManager();
    DMQB_MASTER = nullptr;
    bankBenchConn = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
