#pragma once
// The plain side of a benchmark whose work writes more than the rows it
// builds itself (a posting's totals, stock and counters beside a slip's
// head and lines): every statement that wrote on the company's attachment
// while our side worked, noted with its values unit by unit into a file,
// and run again the plain way on a second company made the same way - each
// text prepared once straight on the database client before the timed
// loop, one transaction for every few units. Both companies then hold the
// same stored rows, which BenchStoredRows shows table by table.
#include "BenchPreparedRows.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatement.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

inline isc_db_handle BenchAttachment(TFDConnection& C)
{
    const QVariant h = C.SqlDatabase().driver()->handle();
    return *static_cast<const isc_db_handle*>(h.constData());
}

// Notes the writes of the work done while it lives into File: statements
// that change rows (INSERT, UPDATE, DELETE, MERGE and those answering a
// row, as UPDATE ... RETURNING), not SELECTs. Unit() closes a unit (a slip).
class BenchWriteRecorder {
public:
    BenchWriteRecorder(TFDConnection& C, const QString& File) : FDb(BenchAttachment(C)), FFile(File)
    {
        FFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
        FOut.setDevice(&FFile);
        FDSetRunObserver([this](const TFDStatement& S, const QVariantList& Values) { Note(S, Values); });
    }
    ~BenchWriteRecorder()
    {
        FDSetRunObserver({});
        Unit();
        FOut.setDevice(nullptr);
        FFile.close();
    }
    BenchWriteRecorder(const BenchWriteRecorder&) = delete;
    BenchWriteRecorder& operator=(const BenchWriteRecorder&) = delete;
    void Unit()
    {
        if (FInUnit)
            FOut << qint32(-1);
        FInUnit = false;
    }
    // The time the noting took (spent on our side's clock).
    double Ms() const { return FNs / 1e6; }
    long long Statements() const { return FStatements; }

private:
    isc_db_handle FDb;
    QFile FFile;
    QDataStream FOut;
    QHash<QString, qint32> FTexts;
    bool FInUnit = false;
    double FNs = 0;
    long long FStatements = 0;

    void Note(const TFDStatement& S, const QVariantList& Values)
    {
        const int t = S.Type();
        if (S.Attachment() != FDb
            || (t != isc_info_sql_stmt_insert && t != isc_info_sql_stmt_update && t != isc_info_sql_stmt_delete
                && t != isc_info_sql_stmt_exec_procedure))
            return;
        const auto t0 = std::chrono::steady_clock::now();
        auto it = FTexts.constFind(S.Text());
        if (it == FTexts.constEnd()) {
            it = FTexts.insert(S.Text(), qint32(FTexts.size()));
            FOut << qint32(-2) << it.value() << S.Text();
        }
        FOut << it.value() << Values;
        FInUnit = true;
        ++FStatements;
        FNs += double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
    }
};

// The writes of a recording, run again on another company's attachment.
class BenchWriteReplay {
public:
    // False when the file holds no writes.
    bool Load(const QString& File)
    {
        FUnits.clear();
        FTexts.clear();
        QFile f(File);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        QDataStream in(&f);
        std::vector<std::pair<qint32, QVariantList>> unit;
        while (!in.atEnd()) {
            qint32 id = 0;
            in >> id;
            if (id == -1) {
                FUnits.push_back(std::move(unit));
                unit.clear();
            } else if (id == -2) {
                qint32 n = 0;
                QString text;
                in >> n >> text;
                FTexts.resize(std::max<size_t>(FTexts.size(), size_t(n) + 1));
                FTexts[size_t(n)] = text;
            } else {
                QVariantList values;
                in >> values;
                unit.emplace_back(id, std::move(values));
            }
        }
        if (!unit.empty())
            FUnits.push_back(std::move(unit));
        return !FUnits.empty();
    }
    size_t Units() const { return FUnits.size(); }
    // Each text prepared once on C's attachment (before anything is timed).
    void Prepare(TFDConnection& C)
    {
        FDb = BenchAttachment(C);
        FPrepared.clear();
        InTransaction([&](isc_tr_handle* Tr) {
            for (const QString& t : FTexts)
                FPrepared.push_back(std::make_unique<TFDStatement>(FDb, Tr, t));
        });
    }
    // The writes, one transaction for every Batch units.
    void Run(int Batch)
    {
        for (size_t first = 0; first < FUnits.size(); first += size_t(Batch))
            InTransaction([&](isc_tr_handle* Tr) {
                for (size_t u = first; u < std::min(FUnits.size(), first + size_t(Batch)); ++u)
                    for (const auto& [id, values] : FUnits[u])
                        FPrepared[size_t(id)]->Execute(Tr, values, [](const TFDFetchedRow&) {});
            });
    }

private:
    isc_db_handle FDb = 0;
    std::vector<QString> FTexts;
    std::vector<std::unique_ptr<TFDStatement>> FPrepared;
    std::vector<std::vector<std::pair<qint32, QVariantList>>> FUnits;

    template <typename TBody>
    void InTransaction(TBody Body)
    {
        BenchInTransaction(FDb, Body);
    }
};

// Every table of the company with its rows: how many, and a sum of the
// rows' digests (each row's values in column order), which does not depend
// on the order the rows were written in.
inline std::map<QString, std::pair<qint64, quint64>> BenchStoredRows(TFDConnection& C)
{
    std::map<QString, std::pair<qint64, quint64>> r;
    QStringList tables;
    {
        TFDQuery q;
        q.Connection = &C;
        q.SQL->SetText(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"
                                      " AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
        for (q.Open(); !q.Eof(); q.Next())
            tables << q.Fields(0)->GetAsString();
    }
    for (const QString& t : tables) {
        TFDQuery q;
        q.Connection = &C;
        q.SQL->SetText(QStringLiteral("SELECT * FROM %1").arg(t));
        qint64 rows = 0;
        quint64 sum = 0;
        for (q.Open(); !q.Eof(); q.Next()) {
            QCryptographicHash h(QCryptographicHash::Md5);
            for (int i = 0; i < q.FieldCount(); ++i) {
                h.addData(q.Fields(i)->GetIsNull() ? QByteArray("\x01N") : q.Fields(i)->GetAsString().toUtf8());
                h.addData(QByteArray("\x00", 1));
            }
            const QByteArray d = h.result();
            quint64 v = 0;
            for (int i = 0; i < 8; ++i)
                v = (v << 8) | quint8(d.at(i));
            sum += v;
            ++rows;
        }
        r[t] = {rows, sum};
    }
    return r;
}

using TBenchStoredRows = std::map<QString, std::pair<qint64, quint64>>;

// The tables whose rows differ between two companies, on stderr, with
// those the work changed (against OursMade and PlainMade, each company as
// it was made: a table neither side's work changed may differ by what the
// making wrote, as the time of the schema); true when none differs.
inline bool BenchSameStoredRows(TFDConnection& Ours, TFDConnection& Plain, const TBenchStoredRows& OursMade,
                                const TBenchStoredRows& PlainMade)
{
    const auto a = BenchStoredRows(Ours);
    const auto b = BenchStoredRows(Plain);
    bool same = a.size() == b.size();
    qint64 rows = 0;
    for (const auto& [t, v] : a) {
        rows += v.first;
        const auto made = OursMade.find(t);
        const auto plainMade = PlainMade.find(t);
        const auto it = b.find(t);
        if (made != OursMade.end() && made->second == v && plainMade != PlainMade.end() && it != b.end()
            && plainMade->second == it->second)
            continue;
        std::fprintf(stderr, "stored rows: %-12s %8lld (%016llx)\n", qPrintable(t), static_cast<long long>(v.first),
                     static_cast<unsigned long long>(v.second));
        if (it == b.end() || it->second != v) {
            same = false;
            std::fprintf(stderr, "stored rows differ: %s ours %lld (%016llx), plain %lld (%016llx)\n", qPrintable(t),
                         static_cast<long long>(v.first), static_cast<unsigned long long>(v.second),
                         it == b.end() ? -1LL : static_cast<long long>(it->second.first),
                         it == b.end() ? 0ULL : static_cast<unsigned long long>(it->second.second));
        }
    }
    std::fprintf(stderr, "stored rows: %zu tables, %lld rows, %s\n", a.size(), static_cast<long long>(rows),
                 same ? "the same on both sides" : "NOT the same");
    return same;
}
