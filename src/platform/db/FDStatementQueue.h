#pragma once
// The statements of a connection whose outcome nobody waits for, held and
// sent to the engine together: on a server each statement alone is a round
// trip of its own (both sides spend CPU on each), and a store makes dozens.
//
// A queued statement changes rows (INSERT, UPDATE, DELETE, MERGE) and
// answers nothing (no RETURNING). The queue runs, in the order the
// statements came, before anything else reaches the engine on its
// connection (another statement, a cursor, a savepoint, the commit), so
// the order of effects stays; a rollback drops it. It goes as one EXECUTE
// BLOCK per run of statements, its markers renamed into the block's input
// parameters (typed as each statement's own markers are), split into
// several blocks where one would pass the engine's limits (the input
// message, the text, the contexts of one request); a block the engine
// refuses to prepare runs as smaller ones, a statement alone as itself.
//
// An error raises when the queue runs, with the engine's message; the
// block undoes itself, so nothing of the queued statements stays, and the
// queue is empty after. A statement queued as tolerant (its caller ignores
// its failure) is undone alone when it fails and the block goes on.
//
// A row count stays available: read, it runs the queue; a count still held
// when the queue runs comes back from the block.
#include "platform/db/FDStatement.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ibase.h>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TFDConnection;
class TFDStatementCache;
struct TFDStatementText;

// The values of a statement's markers from the values of its distinct
// names (in order of first appearance); raises when their number differs.
QVariantList FDMarkerValues(const TFDStatementText& Text, const QVariantList& Params);

// What a queue needs of a prepared statement, learnt once per statement.
struct TFDQueueShape {
    bool Queueable = false;
    bool PlainCount = false;  // ROW_COUNT is the count the engine reports for it alone
    QStringList Segments;       // the text cut at its markers
    QStringList Declarations; // the type of each marker
    int MessageBytes = 0;     // its values in the input message
    int TextBytes = 0;
    int Contexts = 0;         // an estimate of the contexts it takes in a request
};

class TFDStatementQueue {
public:
    struct TLimits {
        int MessageBytes = 60000; // the engine's input message stays under 64 KB
        int TextBytes = 60000;    // a statement text stays under 64 KB
        int Contexts = 200;       // a request holds at most 256 contexts
    };

    TFDStatementQueue(isc_db_handle& Db, isc_tr_handle& Tr, TFDStatementCache& Cache);
    ~TFDStatementQueue();
    TFDStatementQueue(const TFDStatementQueue&) = delete;
    TFDStatementQueue& operator=(const TFDStatementQueue&) = delete;

    // Queues a run of St (prepared on the connection) with Values bound to
    // its markers in order; false, and nothing queued, when the statement
    // cannot go into a block. With Counted, Count is set to the count of
    // its rows (see above).
    bool Add(TFDStatement& St, const QVariantList& Values, bool Counted, bool Tolerant, TFDRowCount& Count);
    // Queues "Update, and when it changed no row, Insert" on C (texts with
    // ":NAME" parameters, values by distinct names) as one entry, the choice
    // made by the engine; false, and nothing queued, when C queues nothing
    // now or the statements cannot go into a block: the caller then runs
    // them itself. The run observer sees the update when it is queued and
    // the insert after the block that ran it.
    bool AddUpdateElseInsert(TFDConnection& C, const QString& Update, const QVariantList& UpdateParams,
                             const QString& Insert, const QVariantList& InsertParams);
    // Runs what is queued; raises the engine's error of a failed block.
    void Flush();
    // Drops what is queued (its transaction or savepoint is rolled back).
    void Discard() noexcept;
    bool Empty() const { return FEntries.empty(); }
    int Size() const { return int(FEntries.size()); }

    // Statements queued so far, and the calls to the engine that ran them.
    qint64 Queued() const { return FQueued; }
    qint64 Sent() const { return FSent; }

    TLimits Limits;

private:
    struct TEntry {
        QString Text;
        std::shared_ptr<const TFDQueueShape> Shape;
        QVariantList Values;
        std::shared_ptr<TFDRowCount::TPending> Count;
        // Of an update else insert: the insert, run when the update changed
        // no row.
        QString ElseText;
        std::shared_ptr<const TFDQueueShape> ElseShape;
        QVariantList ElseValues;
        bool Tolerant = false;
        bool Wanted() const { return Count && Count.use_count() > 1; }
    };
    isc_db_handle& FDb;
    isc_tr_handle& FTr;
    TFDStatementCache& FCache;
    std::vector<TEntry> FEntries;
    QSet<QString> FRefused; // block texts the engine would not prepare
    // The text of a block by the statements it holds (their shapes, and
    // per statement whether it is tolerant and whether its count comes
    // back): a store runs the same few blocks again and again.
    using TBlockKey = std::pair<std::vector<const TFDQueueShape*>, std::vector<unsigned char>>;
    struct TBlockText {
        std::vector<std::shared_ptr<const TFDQueueShape>> Shapes; // kept alive while keyed
        QString Text;
    };
    std::map<TBlockKey, TBlockText> FBlocks;
    const QString& BlockText(const std::vector<TEntry>& All, std::size_t From, std::size_t To);
    qint64 FQueued = 0;
    qint64 FSent = 0;

    void RunRange(std::vector<TEntry>& All, std::size_t From, std::size_t To);
    void RunBlock(std::vector<TEntry>& All, std::size_t From, std::size_t To);
    void RunAlone(TEntry& E);
};

// The shape of a prepared statement for a queue (kept on the statement).
const TFDQueueShape& FDQueueShapeOf(TFDStatement& St);
