#pragma once
// The prepared statements of one connection, kept by their SQL text, so
// that a statement run again with new values is not prepared again. The
// cache is bounded (the statement used least recently goes first), is
// emptied when the connection closes, and before and after a change of the
// schema runs through the connection (a prepared statement holds the
// tables it reads). A statement that failed is dropped, so the next use
// prepares it afresh; a text the engine refuses is never kept.
#include "platform/db/FDStatement.h"

#include <QHash>
#include <QString>
#include <list>
#include <memory>
#include <utility>
#include <vector>

// What a statement run through the connection answers.
struct TFDRunResult {
    bool IsSelect = false;
    std::vector<TFDColumnInfo> Columns; // set before the first row comes
    TFDRowSink OnRow;                    // takes the rows (none kept without it)
    TFDRowCount RowsAffected;
};

// Drops the padding of a CHAR value.
void FDTrimFixedChar(QVariant& Value);
void FDTrimFixedChar(QString& Text);

class TFDStatementCache {
public:
    static constexpr int DefaultCapacity = 256;
    explicit TFDStatementCache(int Capacity = DefaultCapacity) : FCapacity(std::max(1, Capacity)) {}
    TFDStatementCache(const TFDStatementCache&) = delete;

    // The statement of Text, prepared on Db in Tr when not held. A DDL
    // statement is not kept: it empties the cache and lives only until
    // the next call.
    // Count false: the use is not counted as a run (CountRun counts it
    // when it becomes one).
    TFDStatement& Acquire(isc_db_handle Db, isc_tr_handle* Tr, const QString& Text, bool Count = true);
    void CountRun() { ++FRuns; }
    // Forgets a statement that failed (it is freed now).
    void Discard(const TFDStatement& St);
    // Frees every statement.
    void Clear();
    // Asks the engine now for every row count still held (a transaction
    // is about to end).
    void SettleCounts();

    int Count() const { return static_cast<int>(FList.size()); }
    int Capacity() const { return FCapacity; }
    // Lowers or raises the bound; the least used statements go at once.
    void SetCapacity(int Capacity);
    // How many statements were prepared so far (kept or not).
    int Prepared() const { return FPrepared; }
    // How many statements were run through the cache so far (each run of
    // a statement counts).
    qint64 Runs() const { return FRuns; }
    // The texts of the statements held, each with its runs so far (the
    // most recently used first): which statements a piece of work runs.
    std::vector<std::pair<QString, unsigned>> RunsByText() const;

private:
    using TList = std::list<std::unique_ptr<TFDStatement>>;
    TList FList; // the most recently used first
    QHash<QString, TList::iterator> FIndex;
    std::unique_ptr<TFDStatement> FOneOff;
    int FCapacity;
    int FPrepared = 0;
    qint64 FRuns = 0;
    void Trim();
};
