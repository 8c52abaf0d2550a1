/*
 * Statements that change rows are held in FEntries and later sent as EXECUTE BLOCK texts, so many
 * of them cost one call to the engine. Add and AddUpdateElseInsert test a statement's cached shape
 * and store its text, shape and values; Flush takes the entries out and RunRange cuts them into
 * runs within the limits. RunBlock gets the text from BlockText, binds the values and shares out
 * the returned counts, while RunAlone sends a single entry. Input numbers, bound values and output
 * columns match only because BlockText and RunBlock walk the entries in the same order.
 */
#include "platform/db/FDStatementQueue.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDError.h"
#include "platform/db/FDSQLParams.h"
#include "platform/db/FDStatementCache.h"

#include <QRegularExpression>

namespace {

// Names of the block's inputs and of the counts it answers; a marker of a
// statement becomes ":QB$P<n>", which no statement text of the program
// uses (identifiers with "$" are kept for such names).
QString fdInputName(int n) { return QStringLiteral("QB$P%1").arg(n); }
QString fdCountName(int n) { return QStringLiteral("QB$C%1").arg(n); }

// A rough count of the contexts a statement opens in a request: its
// table, the target's second context of an UPDATE, DELETE or MERGE (the
// old and the new row), and one or two per sub-select and join. Too high
// costs only a split; too low is caught when the engine refuses the block.
int fdContextsOf(const QString& Word, const QString& Text)
{
    static const QRegularExpression nested(QStringLiteral("\\b(SELECT|JOIN)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // For example, an INSERT that reads from a SELECT with one JOIN is counted as 1 + 2 + 2 = 5.
    // The words are also counted inside literals and comments, which can only raise the estimate.
    int n = Word == QLatin1String("INSERT") ? 1 : Word == QLatin1String("MERGE") ? 4 : 2;
    auto it = nested.globalMatch(Text);
    while (it.hasNext()) {
        it.next();
        n += 2;
    }
    return n;
}

// An early return hands back a shape whose Queueable is still false. FDQueueShapeOf keeps that
// answer as well, so an unsuitable statement is examined once and not at each Add.
std::shared_ptr<const TFDQueueShape> fdMakeShape(TFDStatement& St)
{
    auto shape = std::make_shared<TFDQueueShape>();
    const QString& text = St.Text();
    const QString word = FDLeadingWord(text);
    const bool dml = word == QLatin1String("INSERT") || word == QLatin1String("UPDATE")
        || word == QLatin1String("DELETE") || word == QLatin1String("MERGE");
    const int type = St.Type();
    if (!dml || !St.Columns().empty() || St.IsSelect() || St.IsDDL())
        return shape;
    for (int i = 0; i < St.ParamCount(); ++i) {
        int bytes = 0;
        const QString decl = St.ParamDeclaration(i, &bytes);
        // Every input of a block must be declared with a type, so one marker without a declaration
        // rules the whole statement out.
        if (decl.isEmpty())
            return shape;
        shape->Declarations << decl;
        shape->MessageBytes += bytes;
    }
    shape->Segments = FDSplitAtMarkers(text);
    // Cutting at n markers leaves n + 1 pieces. Any other number means the text and the engine
    // disagree about the markers, and BlockText could not pair pieces with declarations.
    if (shape->Segments.size() != St.ParamCount() + 1)
        return shape;
    static const QRegularExpression upsert(QStringLiteral("^\\s*UPDATE\\s+OR\\s+INSERT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The leading word and the engine's statement type must agree. UPDATE OR INSERT also starts
    // with UPDATE, hence the extra pattern, and MERGE never gets a plain count.
    shape->PlainCount = (word == QLatin1String("INSERT") && type == isc_info_sql_stmt_insert)
        || (word == QLatin1String("UPDATE") && type == isc_info_sql_stmt_update && !upsert.match(text).hasMatch())
        || (word == QLatin1String("DELETE") && type == isc_info_sql_stmt_delete);
    // its text, each marker renamed and declared as an input of the block
    shape->TextBytes = int(text.toUtf8().size()) + 64;
    // The 32 covers the input's name, written once in the header and once in the body, and its
    // punctuation. A text of 100 bytes with two declarations of 7 characters is estimated at 100 +
    // 64 + 2 * 39 = 242.
    for (const QString& decl : std::as_const(shape->Declarations))
        shape->TextBytes += int(decl.size()) + 32;
    shape->Contexts = fdContextsOf(word, text);
    shape->Queueable = true;
    return shape;
}

// A null Queue marks a count as settled, so the first value given stays. That lets RunBlock and
// Flush sweep over all entries afterwards without overwriting counts that have already arrived.
void fdSettle(const std::shared_ptr<TFDRowCount::TPending>& Count, int Value)
{
    if (!Count || !Count->Queue)
        return;
    Count->Queue = nullptr;
    Count->Value = Value;
}

} // namespace

// The shape is made on first use and kept on the statement. Queue entries share ownership of it,
// so they don't depend on the statement staying prepared.
const TFDQueueShape& FDQueueShapeOf(TFDStatement& St)
{
    if (!St.QueueShape())
        St.SetQueueShape(fdMakeShape(St));
    return *St.QueueShape();
}

// Markers holds, for each marker, the index of its name. With the names A and B used as A, B, A
// and the values 5 and 7, the result is 5, 7, 5.
QVariantList FDMarkerValues(const TFDStatementText& Text, const QVariantList& Params)
{
    if (Text.Names.size() != Params.size())
        throw EFDException(QStringLiteral("%1 values given for %2 parameters").arg(Params.size()).arg(Text.Names.size()));
    if (Text.Markers.size() == static_cast<std::size_t>(Params.size()))
        return Params; // every name once, in order
    QVariantList values;
    values.reserve(static_cast<qsizetype>(Text.Markers.size()));
    for (int m : Text.Markers)
        values << Params.at(m);
    return values;
}

// The handles are kept by reference, so the queue uses whatever they hold at the time of a flush.
// They and the cache must outlive the queue.
TFDStatementQueue::TFDStatementQueue(isc_db_handle& Db, isc_tr_handle& Tr, TFDStatementCache& Cache)
    : FDb(Db), FTr(Tr), FCache(Cache)
{
}

// What is still queued is dropped, not run. Discard also clears the pointer back to this queue in
// counts that callers may still hold.
TFDStatementQueue::~TFDStatementQueue()
{
    Discard();
}

bool TFDStatementQueue::Add(TFDStatement& St, const QVariantList& Values, bool Counted, bool Tolerant,
                            TFDRowCount& Count)
{
    if (!FDQueueShapeOf(St).Queueable)
        return false;
    // Checked before anything is noted or stored, so a wrong number of values leaves the queue as
    // it was.
    if (Values.size() != St.ParamCount())
        throw EFDException(QStringLiteral("%1 values given for %2 parameters of the statement")
                               .arg(Values.size())
                               .arg(St.ParamCount()));
    St.NoteRun(Values);
    TEntry e;
    e.Text = St.Text();
    e.Shape = St.QueueShape();
    e.Values = Values;
    e.Tolerant = Tolerant;
    // The entry and the caller's Count share one pending object. Wanted() looks at its use count,
    // so a count the caller has let go of by the time of the flush is no longer asked of the
    // engine.
    if (Counted) {
        e.Count = std::make_shared<TFDRowCount::TPending>();
        e.Count->Queue = this;
        Count = TFDRowCount(e.Count);
    } else {
        Count = TFDRowCount(0);
    }
    FEntries.push_back(std::move(e));
    ++FQueued;
    return true;
}

bool TFDStatementQueue::AddUpdateElseInsert(TFDConnection& C, const QString& Update, const QVariantList& UpdateParams,
                                            const QString& Insert, const QVariantList& InsertParams)
{
    // Without an open transaction nothing is queued here, and the caller has to run the pair
    // itself.
    if (!C.InTransaction() || !C.QueueActive())
        return false;
    const auto upd = FDStatementTextOf(Update);
    const auto ins = FDStatementTextOf(Insert);
    TEntry e;
    e.Values = FDMarkerValues(*upd, UpdateParams);
    e.ElseValues = FDMarkerValues(*ins, InsertParams);
    // What is queued runs before the statements are prepared (a prepare
    // is a call of its own only the first time).
    TFDStatement& i = FCache.Acquire(FDb, &FTr, ins->Text, false);
    if (!FDQueueShapeOf(i).Queueable || i.ParamCount() != e.ElseValues.size())
        return false;
    // Text and shape are copied out before the second Acquire, so nothing below relies on the
    // first statement's reference. The entry joins the queue only after both statements have
    // passed.
    e.ElseText = i.Text();
    e.ElseShape = i.QueueShape();
    TFDStatement& u = FCache.Acquire(FDb, &FTr, upd->Text, false);
    if (!FDQueueShapeOf(u).Queueable || u.ParamCount() != e.Values.size())
        return false;
    e.Text = u.Text();
    e.Shape = u.QueueShape();
    u.NoteRun(e.Values);
    FCache.CountRun();
    FEntries.push_back(std::move(e));
    ++FQueued;
    return true;
}

// Each open count becomes -1 and loses its queue pointer before the entries go.
void TFDStatementQueue::Discard() noexcept
{
    for (TEntry& e : FEntries)
        fdSettle(e.Count, -1);
    FEntries.clear();
}

void TFDStatementQueue::Flush()
{
    if (FEntries.empty())
        return;
    // Taken first: whatever fails, the queue is empty after.
    std::vector<TEntry> all = std::move(FEntries);
    FEntries.clear();
    // After a failure, counts that no block has settled become -1, while the exception passes on
    // to whoever caused the flush.
    try {
        RunRange(all, 0, all.size());
    } catch (...) {
        for (TEntry& e : all)
            fdSettle(e.Count, -1);
        throw;
    }
}

void TFDStatementQueue::RunRange(std::vector<TEntry>& All, std::size_t From, std::size_t To)
{
    std::size_t i = From;
    while (i < To) {
        // A count the block cannot give as the statement alone gives it:
        // the statement runs alone.
        const auto alone = [&](const TEntry& e) { return e.Wanted() && !e.Shape->PlainCount; };
        if (alone(All[i])) {
            RunAlone(All[i]);
            ++i;
            continue;
        }
        // The run grows greedily from i. With message sizes of 25000 each and a limit of 60000,
        // two entries make 50000 and the third would make 75000, so it starts the next block.
        std::size_t j = i;
        int message = 0, text = 0, contexts = 0;
        while (j < To && !alone(All[j])) {
            const TFDQueueShape& s = *All[j].Shape;
            const TFDQueueShape* o = All[j].ElseShape.get();
            const int m = s.MessageBytes + (o ? o->MessageBytes : 0);
            const int t = s.TextBytes + (o ? o->TextBytes + 64 : 0);
            const int x = s.Contexts + (o ? o->Contexts : 0);
            // The test j > i lets the first entry in even when it exceeds a limit by itself.
            // Without it the run would be empty and the outer loop would never advance.
            if (j > i && (message + m > Limits.MessageBytes || text + t > Limits.TextBytes || contexts + x > Limits.Contexts))
                break;
            message += m;
            text += t;
            contexts += x;
            ++j;
        }
        RunBlock(All, i, j);
        i = j;
    }
}

void TFDStatementQueue::RunAlone(TEntry& E)
{
    TFDStatement& st = FCache.Acquire(FDb, &FTr, E.Text);
    ++FSent;
    try {
        st.ExecuteNoted(&FTr, E.Values);
    } catch (const EFDDBEngineException&) {
        FCache.Discard(st);
        if (!E.Tolerant)
            throw;
        fdSettle(E.Count, -1);
        return;
    } catch (...) {
        FCache.Discard(st);
        throw;
    }
    if (!E.ElseShape) {
        fdSettle(E.Count, E.Wanted() ? st.RowsAffected() : 0);
        return;
    }
    // The update found a row, so the insert is not needed. Such an entry carries no count, so
    // there is nothing to settle.
    if (st.RowsAffected() != 0)
        return;
    TFDStatement& ins = FCache.Acquire(FDb, &FTr, E.ElseText);
    try {
        ins.Execute(&FTr, E.ElseValues);
    } catch (...) {
        FCache.Discard(ins);
        throw;
    }
}

const QString& TFDStatementQueue::BlockText(const std::vector<TEntry>& All, std::size_t From, std::size_t To)
{
    // Each entry adds two shape addresses, the second null without an insert, and one flag byte: 1
    // for tolerant, 2 for a wanted count, 3 for both. Equal keys therefore give equal texts.
    TBlockKey key;
    for (std::size_t k = From; k < To; ++k) {
        key.first.push_back(All[k].Shape.get());
        key.first.push_back(All[k].ElseShape.get());
        key.second.push_back(static_cast<unsigned char>((All[k].Tolerant ? 1 : 0) | (All[k].Wanted() ? 2 : 0)));
    }
    const auto found = FBlocks.find(key);
    if (found != FBlocks.end())
        return found->second.Text;
    // Texts for blocks of statements no longer prepared go at some point.
    if (FBlocks.size() >= 256)
        FBlocks.clear();
    TBlockText built;
    QString inputs, outputs, body;
    int p = 0, c = 0;
    // A statement's text with its markers renamed into the next inputs.
    const auto statement = [&](const TFDQueueShape& s) {
        QString stmt = s.Segments.front();
        for (qsizetype m = 0; m < s.Declarations.size(); ++m) {
            ++p;
            if (!inputs.isEmpty())
                inputs += QStringLiteral(", ");
            inputs += fdInputName(p) + QLatin1Char(' ') + s.Declarations.at(m) + QStringLiteral(" = ?");
            stmt += QLatin1Char(':') + fdInputName(p) + s.Segments.at(m + 1);
        }
        return stmt + QStringLiteral(";\n");
    };
    const auto output = [&] {
        const QString name = fdCountName(++c);
        outputs += (outputs.isEmpty() ? QString() : QStringLiteral(", ")) + name + QStringLiteral(" INTEGER");
        return name;
    };
    for (std::size_t k = From; k < To; ++k) {
        const TEntry& e = All[k];
        built.Shapes.push_back(e.Shape);
        QString stmt = statement(*e.Shape);
        // ROW_COUNT speaks of the latest statement, so it must be read before the next one runs.
        if (e.Wanted())
            stmt += output() + QStringLiteral(" = ROW_COUNT;\n");
        if (e.ElseShape) {
            // the count answered: whether the insert ran
            built.Shapes.push_back(e.ElseShape);
            const QString ran = output();
            stmt += QStringLiteral("IF (ROW_COUNT = 0) THEN BEGIN\n") + statement(*e.ElseShape) + ran
                + QStringLiteral(" = 1;\nEND ELSE ") + ran + QStringLiteral(" = 0;\n");
        }
        // The caller goes on after a failure of its statement: the block
        // undoes that statement alone and goes on too.
        if (e.Tolerant)
            stmt = QStringLiteral("BEGIN\n") + stmt + QStringLiteral("WHEN ANY DO BEGIN END\nEND\n");
        body += stmt;
    }
    QString& text = built.Text;
    text = QStringLiteral("EXECUTE BLOCK");
    if (!inputs.isEmpty())
        text += QStringLiteral(" (") + inputs + QLatin1Char(')');
    if (!outputs.isEmpty())
        text += QStringLiteral(" RETURNS (") + outputs + QLatin1Char(')');
    // SUSPEND hands out the single row of counts, so it is written only when the block declares
    // outputs.
    text += QStringLiteral(" AS BEGIN\n") + body + (outputs.isEmpty() ? QString() : QStringLiteral("SUSPEND;\n"))
        + QStringLiteral("END");
    return FBlocks.emplace(std::move(key), std::move(built)).first->second.Text;
}

void TFDStatementQueue::RunBlock(std::vector<TEntry>& All, std::size_t From, std::size_t To)
{
    // This also ends the recursion of split: halving arrives at single entries, which no longer
    // need a block.
    if (To - From == 1) {
        RunAlone(All[From]);
        return;
    }
    // A copy, because split leads back into BlockText, which may clear FBlocks and with it the
    // referenced text.
    const QString text = BlockText(All, From, To);
    QVariantList values;
    // What each value the block answers is: the count of an entry, or
    // whether the insert of an update else insert ran.
    std::vector<std::pair<std::size_t, bool>> answers;
    // The values follow the numbering of the inputs, and answers follows the order in which
    // BlockText declares its outputs, so column c belongs to answers[c].
    for (std::size_t k = From; k < To; ++k) {
        values += All[k].Values;
        if (All[k].Wanted())
            answers.emplace_back(k, false);
        if (All[k].ElseShape) {
            values += All[k].ElseValues;
            answers.emplace_back(k, true);
        }
    }

    const auto split = [&] {
        // With at least two entries both halves are non-empty: From 4 and To 9 give mid 6, hence
        // two and three entries. The first half runs first, which keeps the order.
        const std::size_t mid = From + (To - From) / 2;
        RunRange(All, From, mid);
        RunRange(All, mid, To);
    };
    if (!FRefused.isEmpty() && FRefused.contains(text)) {
        split();
        return;
    }
    TFDStatement* st = nullptr;
    try {
        st = &FCache.Acquire(FDb, &FTr, text);
    } catch (const EFDDBEngineException&) {
        // Past a limit of the engine that the estimates missed: smaller
        // blocks (nothing has run yet).
        if (FRefused.size() >= 256)
            FRefused.clear();
        FRefused.insert(text);
        split();
        return;
    }
    ++FSent;
    std::vector<std::size_t> inserted;
    try {
        st->ExecuteOnce(&FTr, values, [&](const TFDFetchedRow& Row) {
            for (std::size_t c = 0; c < answers.size(); ++c) {
                // An output stays null when its tolerant statement failed before the assignment,
                // so its count becomes -1.
                const int v = Row.IsNull(int(c)) ? -1 : Row.Int32(int(c));
                if (!answers[c].second)
                    fdSettle(All[answers[c].first].Count, v);
                else if (v == 1)
                    inserted.push_back(answers[c].first);
            }
        });
    } catch (...) {
        FCache.Discard(*st);
        throw;
    }
    // Settles what the block returned no value for; counts set from the row above are left alone.
    for (std::size_t k = From; k < To; ++k)
        fdSettle(All[k].Count, 0);
    // Which inserts ran is known only from the block's answer, so they are noted now and not when
    // they were queued.
    for (std::size_t k : inserted) {
        FCache.Acquire(FDb, &FTr, All[k].ElseText).NoteRun(All[k].ElseValues);
        ++FQueued;
    }
}
