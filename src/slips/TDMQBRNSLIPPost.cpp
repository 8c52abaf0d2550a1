// TDMQBRNSLIPPost: the statements the sales and purchase postings share.
#include "slips/TDMQBRNSLIPPost.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDRowReader.h"
#include "platform/db/FDSQLParams.h"
#include "platform/db/FDStatementQueue.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QHash>
#include <algorithm>
#include <climits>

// Supplies the writes that the slip postings have in common and saves statements by collecting
// first and writing later. TRnCtrlRow gathers changes to the control row and applies them in one
// UPDATE at Flush. The posting class adds a slip's lines up in FTrad, FSoko and FMoth, and
// FlushSlipRows writes them as merges built by MergeRows, while Slip_Rec must still be that slip.
// Sign() makes a taken-back image subtract what it once added. Amounts are bound as doubles,
// quantities and unit prices as raw scaled integers.
QVariant RnPost_Gak(Currency C) { return C.ToDouble(); }
// Goes with the BIGINT columns and is read back through Currency::FromRaw. Binding such a column
// with RnPost_Gak instead would be off by the scale of Currency.
QVariant RnPost_Su(Currency C) { return qlonglong(C.Raw()); }

// ---- the store's control row ----------------------------------------------

namespace {

// What a store reads of the control row: the last ids and numbers it
// continues, and the switches the postings follow.
const char* const kRnCtrlReads[] = {"LAST_UR_DENPYO_ID", "LAST_UR_DENPYO_SEQ", "LAST_SI_DENPYO_ID", "LAST_SI_DENPYO_SEQ",
                                    "LAST_R_SEQNO",      "LAST_PROC_YMD",      "UR_SLIPNO",         "SI_SLIPNO",
                                    "KND_UR_SLIPNO",     "KND_SI_SLIPNO",      "IS_AUTO_CSTMPRC",   "IS_AUTO_SOSAI",
                                    "IS_DSP_GOODS_RIREKI", "IS_INT_PRC_CMTX",  "IS_USE_TANTO",      "KND_STOCK_PRC",
                                    "RENDO_START_YMD"};

} // namespace

// The list decides three things at once: what Value selects, what it accepts, and which columns
// CtrlInt takes from here. The comparison is case-sensitive.
bool TRnCtrlRow::Reads(const QString& Column)
{
    for (const char* c : kRnCtrlReads)
        if (Column == QLatin1String(c))
            return true;
    return false;
}

// Reads the whole list of columns at the first call and answers from memory afterwards. A pending
// Set is visible at once, but a pending Max or MinPositive is not: until Flush the caller still
// gets the stored value. The reference points into this object's own storage, so use it before the
// next Set or Flush.
const QVariant& TRnCtrlRow::Value(const QString& Column)
{
    if (!Reads(Column))
        throw Exception(QStringLiteral("QB_CTRLINFO: %1 is not read by the store").arg(Column));
    if (!FRead) {
        FRead = true;
        QStringList cols;
        for (const char* c : kRnCtrlReads)
            cols << QString::fromLatin1(c);
        TFDQuery Q;
        Q.Connection = FConn;
        Q.SQL->SetText(QStringLiteral("SELECT %1 FROM QB_CTRLINFO").arg(cols.join(QStringLiteral(", "))));
        Q.Open();
        // Without a control row each column is filed as a null value, which Int turns into 0 and
        // Str into an empty string.
        for (int i = 0; i < cols.size(); ++i)
            FValues.insert(cols.at(i), Q.Eof() ? QVariant() : Q.Fields(i)->GetValue());
        Q.Close();
    }
    // Lets the slips of one store build on each other: when the first sets the last number to
    // 000121, the second compares its own number with 000121 and not with the stored one.
    for (const TWrite& w : FWrites)
        if (w.Column == Column && w.Op == TOp::Set)
            return w.Value;
    return FValues[Column];
}

int TRnCtrlRow::Int(const QString& Column) { return Value(Column).toInt(); }

QString TRnCtrlRow::Str(const QString& Column)
{
    const QVariant& v = Value(Column);
    return v.isNull() ? QString() : v.toString();
}

// Keeps the rule of at most one pending write per column, since an UPDATE may not assign a column
// twice. The name is checked here because Flush puts it into the statement text unbound. The
// pointer is good only until the next write is added.
TRnCtrlRow::TWrite* TRnCtrlRow::Pending(const QString& Column)
{
    FDCheckIdentifier(Column);
    for (TWrite& w : FWrites)
        if (w.Column == Column)
            return &w;
    return nullptr;
}

// Replaces the operation as well as the value, so the order of calls matters: Max 20 followed by
// Set 5 writes 5, while Set 5 followed by Max 20 writes 20.
void TRnCtrlRow::Set(const QString& Column, const QVariant& Value)
{
    // The value set last wins over whatever came before it.
    if (TWrite* w = Pending(Column))
        *w = {Column, TOp::Set, Value};
    else
        FWrites.push_back({Column, TOp::Set, Value});
}

// Two raises fold into the greater one, and the comparison with the stored value is left to the
// engine in Flush. After a Set the operation stays Set, so the stored value then plays no part.
void TRnCtrlRow::Max(const QString& Column, int Value)
{
    TWrite* w = Pending(Column);
    if (!w)
        FWrites.push_back({Column, TOp::Max, Value});
    else if (w->Op == TOp::MinPositive)
        throw Exception(QStringLiteral("QB_CTRLINFO: %1 both raised and lowered in one store").arg(Column));
    else // after a value set, the greater of the two is set
        w->Value = std::max(w->Value.toInt(), Value);
}

// Keeps the smallest date, where a stored null, zero or negative counts as no date yet. Mixing
// with an earlier Set or Max is refused because the result would depend on the order of calls.
void TRnCtrlRow::MinPositive(const QString& Column, int Ymd)
{
    TWrite* w = Pending(Column);
    if (!w)
        FWrites.push_back({Column, TOp::MinPositive, Ymd});
    else if (w->Op != TOp::MinPositive)
        throw Exception(QStringLiteral("QB_CTRLINFO: %1 both lowered and set in one store").arg(Column));
    else
        w->Value = std::min(w->Value.toInt(), Ymd);
}

// Writes all pending changes in one statement and returns the values the row really holds
// afterwards, which for Max and MinPositive the caller cannot know beforehand. With nothing
// pending no statement runs and the result is empty.
QHash<QString, QVariant> TRnCtrlRow::Flush()
{
    QHash<QString, QVariant> written;
    if (FWrites.empty())
        return written;
    QStringList sets, cols;
    QVariantList values;
    for (const TWrite& w : FWrites) {
        // The marker number equals the position of the value in the list. MinPositive names its
        // marker twice, yet it stays one parameter, which is what lets the values be bound by
        // index below.
        const QString p = QStringLiteral(":P%1").arg(values.size());
        switch (w.Op) {
        case TOp::Set:
            sets << QStringLiteral("%1 = %2").arg(w.Column, p);
            break;
        case TOp::Max:
            // COALESCE is needed because MAXVALUE gives null as soon as one argument is null.
            sets << QStringLiteral("%1 = MAXVALUE(COALESCE(%1, 0), CAST(%2 AS INTEGER))").arg(w.Column, p);
            break;
        case TOp::MinPositive:
            // With 500 given, a stored null, 0 or 700 becomes 500 and a stored 300 stays.
            sets << QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %1 <= 0 OR %1 > %2 THEN CAST(%2 AS INTEGER) ELSE %1 END")
                        .arg(w.Column, p);
            break;
        }
        cols << w.Column;
        values << w.Value;
    }
    TFDQuery Q;
    Q.Connection = FConn;
    // REC_NO comes first to tell whether a row was updated at all, which shifts the written
    // columns to field 1 onwards.
    Q.SQL->SetText(QStringLiteral("UPDATE QB_CTRLINFO SET %1 RETURNING REC_NO, %2")
                       .arg(sets.join(QStringLiteral(", ")), cols.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < values.size(); ++i)
        Q.Params()->Items(static_cast<int>(i))->SetValue(values.at(i));
    Q.Open();
    // Without the row nothing was written (as the steps that read it first
    // write nothing then).
    const bool found = !Q.Eof() && !Q.Fields(0)->GetIsNull();
    for (int i = 0; found && i < cols.size(); ++i)
        written.insert(cols.at(i), Q.Fields(i + 1)->GetValue());
    Q.Close();
    FWrites.clear();
    // Brings the values read earlier up to what was just stored, so a later Value call does not
    // return the state before the flush. Columns outside the read list are only noted.
    for (auto it = written.constBegin(); it != written.constEnd(); ++it) {
        if (Reads(it.key()))
            FValues.insert(it.key(), it.value());
        CtrlInfo_NoteStored(it.key(), it.value());
    }
    return written;
}

// ---- the posting modules ------------------------------------------------------

TDMQBRNSLIPPost::TDMQBRNSLIPPost(TComponent* AOwner, int IsTokuisaki) : TDM_001(AOwner), FIsTokuisaki(IsTokuisaki)
{
    DataModuleCreate(this);
}

TDMQBRNSLIPPost::~TDMQBRNSLIPPost() = default;

// Kinds 1 and 4 take an image back, the rest add. A quantity of 5 is thus posted as -5 or 5 by the
// same statements.
int TDMQBRNSLIPPost::Sign() const { return (Slip_Rec.KND_UPD_DEL == 1 || Slip_Rec.KND_UPD_DEL == 4) ? -1 : 1; }
// Counts follow the image and not Sign(): kind 3 has the sign 1 for amounts but -1 for counts, so
// the two cannot stand in for each other.
int TDMQBRNSLIPPost::CountSign() const { return IsNewImage() ? 1 : -1; }
bool TDMQBRNSLIPPost::IsNewImage() const { return Slip_Rec.KND_UPD_DEL == 0 || Slip_Rec.KND_UPD_DEL == 6; }

// Throws instead of returning null, which is why the callers use the result without a check.
TFDConnection* TDMQBRNSLIPPost::Connection() const
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        throw Exception(QStringLiteral("Connection [%1] does not exist").arg(DMConnectionName()));
    return C;
}

// Looks in three places in turn: the store's control row object if there is one and it covers the
// column, the values this module has kept, then the database. A value once kept is not read again
// by this module, so it suits settings that hold still during a store.
int TDMQBRNSLIPPost::CtrlInt(const char* Column) const
{
    // The flags the postings read come in one statement at the first use.
    static const char* const kFlags[] = {"IS_AUTO_CSTMPRC", "IS_AUTO_SOSAI",  "IS_DSP_GOODS_RIREKI",
                                         "IS_INT_PRC_CMTX", "IS_USE_TANTO",   "KND_STOCK_PRC",
                                         "RENDO_START_YMD", "KND_UR_SLIPNO",  "KND_SI_SLIPNO"};
    const QString col = QString::fromLatin1(Column);
    if (CtrlRow && TRnCtrlRow::Reads(col))
        return CtrlRow->Int(col);
    auto it = FCtrlCache.constFind(col);
    if (it != FCtrlCache.constEnd())
        return it.value();
    if (!FCtrlFlagsRead) {
        FCtrlFlagsRead = true;
        QStringList cols;
        for (const char* f : kFlags)
            cols << QString::fromLatin1(f);
        TFDQuery Q;
        Q.Connection = Connection();
        Q.SQL->SetText(QStringLiteral("SELECT %1 FROM QB_CTRLINFO").arg(cols.join(QStringLiteral(", "))));
        Q.Open();
        // A missing control row makes each flag 0, the same as a switch that is off.
        for (int i = 0; i < cols.size(); ++i)
            FCtrlCache.insert(cols.at(i), Q.Eof() ? 0 : Q.Fields(i)->GetAsInteger());
        // A column outside the flag list is still not found here and falls through to a statement
        // of its own, whose result is kept as well.
        it = FCtrlCache.constFind(col);
        if (it != FCtrlCache.constEnd())
            return it.value();
    }
    const int v = Connection()->ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_CTRLINFO").arg(col)).toInt();
    FCtrlCache.insert(col, v);
    return v;
}

// Without the month module the index and the month are 0. StockMonthsOf takes an index of 0 as no
// month at all and returns nothing.
int TDMQBRNSLIPPost::ProcIdxOf(int Ymd) const { return DM_MOSINFO ? DM_MOSINFO->DateToProcIdx(Ymd) : 0; }
int TDMQBRNSLIPPost::ProcYmOfIdx(int Idx) const
{
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(Idx, QStringLiteral("PROC_YM")) : 0;
}
int TDMQBRNSLIPPost::ProcYmOf(int Ymd) const { return ProcYmOfIdx(ProcIdxOf(Ymd)); }

bool TDMQBRNSLIPPost::LineByGoods() const { return Slip_Rec.KND_MEISAI_INP == 1 && Meisai_Rec.KND_REC != 5; }

// The WHERE of Upd and the key values of Ins must name the same row, otherwise each call would
// insert another one. The parameters come as two lists because the two statements may have their
// markers in different orders.
void TDMQBRNSLIPPost::UpdateElseInsert(const QString& Upd, const QVariantList& UpdParams, const QString& Ins,
                                       const QVariantList& InsParams)
{
    TFDConnection* C = Connection();
    // Queued with the store's other writes, the choice made by the engine.
    if (C->StatementQueue().AddUpdateElseInsert(*C, Upd, UpdParams, Ins, InsParams))
        return;
    // Run directly, the number of updated rows decides: 0 means that the row does not exist yet.
    if (C->ExecSQL(Upd, UpdParams) == 0)
        C->ExecSQL(Ins, InsParams);
}

// Only adds in memory. Two lines of one goods over 300 and 200 on a new image become a single
// entry of 500 with a count of 2, which FlushCstmTrad writes as one row.
void TDMQBRNSLIPPost::UpdCstmTrad(Currency W)
{
    TRnTrad& t = FTrad[Meisai_Rec.GOODS_SEQ];
    t.Gak += W * Currency(Sign());
    t.Cnt += CountSign();
}

namespace {

// The statement text of one shape of merge: the table, its columns with
// their roles and types, the number of rows and the extra condition. Made
// once per shape (a store of ten lines would otherwise spend more on
// formatting the hundred cells of its source rows than the engine on
// some of the rows).
QString RnPost_MergeText(const QString& Table, const std::vector<TDMQBRNSLIPPost::TRnMergeCol>& Cols, qsizetype Rows,
                         bool Insert, const QString& ExtraOn)
{
    using TOp = TDMQBRNSLIPPost::TRnMergeOp;
    // Key columns build the ON condition and the others the SET list, while the insert takes them
    // all. At least one of each is needed, or the statement would have an empty part.
    QStringList on, sets, names, sourceNames;
    for (const auto& c : Cols) {
        FDCheckIdentifier(c.Name);
        names << c.Name;
        sourceNames << QStringLiteral("S.") + c.Name;
        switch (c.Op) {
        case TOp::Key:
            on << QStringLiteral("T.%1 = S.%1").arg(c.Name);
            break;
        case TOp::Set:
            sets << QStringLiteral("%1 = S.%1").arg(c.Name);
            break;
        case TOp::Add:
            sets << QStringLiteral("%1 = T.%1 + S.%1").arg(c.Name);
            break;
        case TOp::Max:
            sets << QStringLiteral("%1 = CASE WHEN T.%1 < S.%1 THEN S.%1 ELSE T.%1 END").arg(c.Name);
            break;
        case TOp::Expr:
            // The expression carries the column name as %1 and gets it filled in first. The outer
            // arg with two arguments then replaces both places in a single pass, so nothing inside
            // the expression is replaced again.
            sets << QStringLiteral("%1 = %2").arg(c.Name, c.Expr.arg(c.Name));
            break;
        }
    }
    // Belongs to the match itself: together with Insert, a target row that fails this condition
    // would count as not matched and lead to an insert.
    if (!ExtraOn.isEmpty())
        on << ExtraOn;
    // One SELECT of bound values per row; the casts give the markers the
    // columns' types, so each value is sent as the column takes it.
    QStringList selects;
    // Numbered through all rows, column by column: two rows of three columns give V0 to V5.
    // MergeRows appends its values in exactly this order.
    int marker = 0;
    for (qsizetype r = 0; r < Rows; ++r) {
        QStringList cells;
        for (const auto& c : Cols)
            cells << QStringLiteral("CAST(:V%1 AS %2) AS %3").arg(marker++).arg(QString::fromLatin1(c.Type), c.Name);
        selects << QStringLiteral("SELECT ") + cells.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE");
    }
    QString sql = QStringLiteral("MERGE INTO %1 T USING (%2) S ON (%3) WHEN MATCHED THEN UPDATE SET %4")
                      .arg(Table, selects.join(QStringLiteral(" UNION ALL ")), on.join(QStringLiteral(" AND ")),
                           sets.join(QStringLiteral(", ")));
    if (Insert)
        sql += QStringLiteral(" WHEN NOT MATCHED THEN INSERT (%1) VALUES (%2)")
                   .arg(names.join(QStringLiteral(", ")), sourceNames.join(QStringLiteral(", ")));
    return sql;
}

} // namespace

// Brings many rows into a table with one statement: the text comes from a cache by shape, the
// values are laid out row after row. Each row must follow the order of Cols, and no two rows
// should carry the same key. An empty list of rows does nothing, so callers need not test for it.
void TDMQBRNSLIPPost::MergeRows(const QString& Table, const std::vector<TRnMergeCol>& Cols,
                                const std::vector<QVariantList>& Rows, bool Insert, const QString& ExtraOn,
                                const QVariantList& ExtraValues)
{
    if (Rows.empty())
        return;
    FDCheckIdentifier(Table);
    // The shape's key: what the text is made of, joined by characters no
    // identifier, type or expression of the callers holds.
    QString key = Table;
    key.reserve(256);
    // The number of rows is part of the key because the text holds one SELECT per row; the same
    // columns with two and with three rows are two texts.
    key += QChar(1) + QString::number(Rows.size()) + QChar(1) + (Insert ? u'I' : u'U') + ExtraOn;
    for (const TRnMergeCol& c : Cols)
        key += QChar(1) + c.Name + QChar(2) + QChar(u'0' + static_cast<int>(c.Op)) + QLatin1String(c.Type) + QChar(2) + c.Expr;
    // Per thread, bounded: the shapes are few (tables by slip size).
    thread_local QHash<QString, QString> texts;
    auto it = texts.constFind(key);
    if (it == texts.constEnd()) {
        // Dropping the whole cache only costs building texts again, as nothing but formatting is
        // kept in it.
        if (texts.size() >= 512)
            texts.clear();
        it = texts.insert(key, RnPost_MergeText(Table, Cols, static_cast<qsizetype>(Rows.size()), Insert, ExtraOn));
    }
    QVariantList values;
    values.reserve(static_cast<qsizetype>(Rows.size() * Cols.size()) + ExtraValues.size());
    for (const QVariantList& row : Rows) {
        // A row one value short would move the values of the following rows to the wrong markers,
        // so the width is checked before anything is sent.
        if (row.size() != static_cast<qsizetype>(Cols.size()))
            throw Exception(QStringLiteral("%1: a row of %2 values for %3 columns").arg(Table).arg(row.size()).arg(Cols.size()));
        values << row;
    }
    // They come last because the markers of ExtraOn stand behind the source rows in the text.
    values << ExtraValues;
    Connection()->ExecSQL(it.value(), values);
}

// Writes the slip's sums by goods for its customer. The trade date is merged with Max, so an older
// slip, or one being taken back, leaves a later date in place.
void TDMQBRNSLIPPost::FlushCstmTrad()
{
    if (FTrad.empty())
        return;
    const int idx = ProcIdxOf(Slip_Rec.TRD_YMD);
    // Index 60 gives slot 10, 61 gives 11 and 62 gives 12. Outside this range the slot is 0 and
    // only the totals and the date are written.
    const int slot = (idx >= 60 && idx <= 62) ? idx - 50 : 0; // 10..12 the open months
    std::vector<TRnMergeCol> cols{{QStringLiteral("IS_TOKUISAKI"), "INTEGER", TRnMergeOp::Key},
                                  {QStringLiteral("CSTM_CD"), "INTEGER", TRnMergeOp::Key},
                                  {QStringLiteral("GOODS_SEQ"), "INTEGER", TRnMergeOp::Key},
                                  {QStringLiteral("TRD_YMD"), "INTEGER", TRnMergeOp::Max},
                                  {QStringLiteral("TRD_TTL_GAK"), "NUMERIC(18,4)", TRnMergeOp::Add},
                                  {QStringLiteral("TRD_TTL_CNT"), "INTEGER", TRnMergeOp::Add}};
    if (slot > 0) {
        cols.push_back({QStringLiteral("TRD_GAK%1").arg(slot), "NUMERIC(18,4)", TRnMergeOp::Add});
        cols.push_back({QStringLiteral("TRD_CNT%1").arg(slot), "INTEGER", TRnMergeOp::Add});
    }
    std::vector<QVariantList> rows;
    for (const auto& [goods, t] : FTrad) {
        QVariantList r{FIsTokuisaki, Slip_Rec.CSTM_CD, goods, Slip_Rec.TRD_YMD, RnPost_Gak(t.Gak), t.Cnt};
        // Adds the two slot values in the same case and order in which the slot columns were added
        // above; the two conditions must stay alike.
        if (slot > 0)
            r << RnPost_Gak(t.Gak) << t.Cnt;
        rows.push_back(r);
    }
    // The sums are already copied into rows, so they are emptied before the write and cannot be
    // posted a second time with the next slip.
    FTrad.clear();
    // Only a kept image makes a missing history row.
    MergeRows(QStringLiteral("QB_CSTMTRAD"), cols, rows, IsNewImage());
}

// Adds to existing rows only; a warehouse without a row for the month stays without one. Running
// widens the update from the one month to that month and all later ones, as a stock carries
// forward and a monthly counter does not.
void TDMQBRNSLIPPost::AddSokoAmnt(const char* Col, int GoodsSeq, int SokoCd, int ProcYm, Currency Qty, bool Running)
{
    // The stock noted by StockMonthsOf was summed before this change, so it is dropped and
    // UpdGoodsStockSu has to sum again.
    FNowStock.clear();
    const QString col = QString::fromLatin1(Col);
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET %1 = %1 + :Q WHERE GOODS_SEQ = :G AND SOKO_CD = :S "
                                         "AND PROC_YM %2 :M")
                              .arg(col, Running ? QStringLiteral(">=") : QStringLiteral("=")),
                          {RnPost_Su(Qty), GoodsSeq, SokoCd, ProcYm});
}

// Does a counter and the running stock together. With ProcYm at month 4 and StockYm at month 3,
// row 3 gets the stock only, row 4 both and row 5 the stock only. :M and :F appear several times
// but are bound once, so the values follow the first appearance of each marker.
void TDMQBRNSLIPPost::AddSokoMove(const char* Col, int GoodsSeq, int SokoCd, int ProcYm, Currency Qty, int StockYm,
                                  Currency StockQty)
{
    FNowStock.clear();
    const QString col = QString::fromLatin1(Col);
    // For this column the single statement would assign STOCK_SU twice, which SQL does not allow,
    // so the two movements go one after the other.
    if (col == QLatin1String("STOCK_SU")) {
        AddSokoAmnt(Col, GoodsSeq, SokoCd, ProcYm, Qty);
        AddSokoAmnt(Col, GoodsSeq, SokoCd, StockYm, StockQty, true);
        return;
    }
    // One statement over the rows of both: a row outside one of the two
    // ranges adds nothing to that column.
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET %1 = %1 + CASE WHEN PROC_YM = :M THEN CAST(:Q AS BIGINT) "
                                         "ELSE 0 END, STOCK_SU = STOCK_SU + CASE WHEN PROC_YM >= :F THEN CAST(:R AS BIGINT) "
                                         "ELSE 0 END WHERE GOODS_SEQ = :G AND SOKO_CD = :S AND (PROC_YM = :M OR PROC_YM >= :F)")
                              .arg(col),
                          {ProcYm, RnPost_Su(Qty), StockYm, RnPost_Su(StockQty), GoodsSeq, SokoCd});
}

// Collects the movements of the current line without writing them. FSokoFirstYm is a single value
// for the whole collection and FlushSokoMoves takes the month from Slip_Rec, so one slip must be
// flushed before the lines of the next are added.
void TDMQBRNSLIPPost::PostSokoMoves(const char* Col, bool Inward)
{
    const Currency s(Sign());
    const int goods = Meisai_Rec.GOODS_SEQ;
    // Summed by warehouse row and written with the slip's other rows.
    FSokoFirstYm = ProcYmOf(Slip_Rec.TRD_YMD);
    auto add = [&](const char* Col, int Soko, Currency Q, Currency StockQ) {
        // Lines of the same goods and warehouse meet in one entry, which gives the merge one
        // source row per pair.
        TRnSoko& r = FSoko[{goods, Soko}];
        r.Cols[QString::fromLatin1(Col)] += Q;
        r.Stock += StockQ;
    };
    auto post = [&](Currency q, int Fri, int Uke, bool ByLines) {
        const Currency sq = s * q;
        if (Inward)
            add(Col, Uke, sq, sq);
        else
            add(Col, Fri, sq, -sq);
        // Custody (at the supplier or the customer): the goods move the
        // other way through it.
        if (ByLines && Slip_Rec.AZU_SOKO_CD > 0) {
            // An inward line of 5 in custody adds 5 to the stock of the Uke warehouse and takes 5
            // from the Fri warehouse, so the total stock stays as it was while both counters rise
            // by 5.
            if (Inward)
                add("JISOKO_SYU_SU", Fri, sq, -sq);
            else
                add("JISOKO_NYU_SU", Uke, sq, sq);
        }
    };
    TObj_List* KL = Meisai_Rec.Soko_List;
    if (KL && KL->Count() > 0) {
        for (int j = 0; j < KL->Count(); ++j) {
            Soko_Rec = *static_cast<const TSokoMeisai_Rec*>(KL->ItemPtr(j));
            post(Soko_Rec.TRD_SU, Soko_Rec.FRI_SOKO_CD, Soko_Rec.UKE_SOKO_CD, true);
        }
    } else {
        // A line without warehouse rows goes to the code for no warehouse on both sides. ByLines
        // is false here, so the custody movement, which would cancel the stock on that same code,
        // does not run.
        post(Meisai_Rec.TRD_SU, 999999, 999999, false);
    }
}

// The result says whether the master's prices apply, not whether the goods was found. For a goods
// without a master row Nuki and Komi keep what the caller put in.
bool TDMQBRNSLIPPost::MasterStockPrc(int GoodsSeq, Currency& Nuki, Currency& Komi)
{
    std::map<int, std::pair<Currency, Currency>> prices;
    if (!MasterStockPrcs({GoodsSeq}, prices))
        return false;
    const auto it = prices.find(GoodsSeq);
    if (it != prices.end()) {
        Nuki = it->second.first;
        Komi = it->second.second;
    }
    return true;
}

bool TDMQBRNSLIPPost::MasterStockPrcs(const QList<int>& Goods, std::map<int, std::pair<Currency, Currency>>& Prices)
{
    // Any setting other than 1 values the stock by the last purchase prices kept with each month,
    // so the master is not read at all.
    if (CtrlInt("KND_STOCK_PRC") != 1)
        return false;
    if (Goods.isEmpty())
        return true;
    QVariantList keys;
    for (int g : Goods)
        keys << g;
    const QString in = FDInMarkers(QStringLiteral("G"), keys);
    TFDQuery G;
    G.Connection = Connection();
    G.SQL->SetText(QStringLiteral("SELECT GOODS_SEQ, SI_NUKI_PRC, SI_KOMI_PRC FROM QB_GODSMSTR WHERE GOODS_SEQ IN (%1)").arg(in));
    for (int i = 0; i < keys.size(); ++i)
        G.Params()->Items(i)->SetValue(keys.at(i));
    G.Open();
    // The pair is price without tax first, then price with tax. TRnGoodsPrices, used by the write
    // methods further down, has them the other way round, so the two maps must not be exchanged.
    for (; !G.Eof(); G.Next())
        Prices[G.Fields(0)->GetAsInteger()] = {Currency::FromRaw(G.Fields(1)->GetAsLargeInt()),
                                               Currency::FromRaw(G.Fields(2)->GetAsLargeInt())};
    return true;
}

std::vector<TDMQBRNSLIPPost::TStockMonth> TDMQBRNSLIPPost::StockMonths(int GoodsSeq)
{
    // A goods without months is absent from the map; the index operator then makes an empty list
    // for it, and the caller's loop simply does not run.
    auto all = StockMonthsOf({GoodsSeq});
    return std::move(all[GoodsSeq]);
}

// The reader picks fields by position: 8 is the counted stock, and 9 and 10 exist only with
// MasterPrices. New columns therefore have to go behind these or the indexes in StockMonthsOf must
// move along.
QString TDMQBRNSLIPPost::StockMonthsSql(const QString& GoodsIn, bool CountStock, bool MasterPrices)
{
    // The stock the master data module counts (Get_StockSu) comes with
    // each month's row.
    const QString stock =
        CountStock ? QStringLiteral("(SELECT SUM(A.STOCK_SU) FROM %1)")
                         .arg(TDMQB_MASTER::StockSuRowsOf(QStringLiteral("M.GOODS_SEQ"), QStringLiteral("M.PROC_YM")))
                   : QStringLiteral("0");
    // The goods master's purchase prices come with the months when asked
    // for (one statement less than reading them apart), on the trade
    // month's row alone: a goods' months start there, and the master's
    // rows are wide, so each read of one costs.
    const QString master = MasterPrices ? QStringLiteral(", G.SI_NUKI_PRC, G.SI_KOMI_PRC") : QString();
    // The month condition sits in the join and not in the WHERE, so later months stay in the
    // result with null prices, as do goods without a master row.
    const QString masterJoin =
        MasterPrices ? QStringLiteral(" LEFT JOIN QB_GODSMSTR G ON G.GOODS_SEQ = M.GOODS_SEQ AND M.PROC_YM = :A") : QString();
    // The rows are sorted, not read along the key's index: walking that
    // index in order would pass every goods' months of the company (the
    // goods list bounds no range of it), a cost that grows with the
    // company's goods and years.
    return QStringLiteral("SELECT M.GOODS_SEQ, M.PROC_YM, M.SI_LAST_YMD, M.KND_SI_LAST_CMTX, M.SI_LAST_PRC_NUKI, "
                          "M.SI_LAST_PRC_KOMI, M.STOCK_GAK_NUKI, M.STOCK_GAK_KOMI, %1%3 FROM QB_GODSAMNT M%4 WHERE "
                          "M.GOODS_SEQ IN (%2) AND M.PROC_YM BETWEEN :A AND :B ORDER BY M.GOODS_SEQ + 0, M.PROC_YM + 0")
        .arg(stock, GoodsIn, master, masterJoin);
}

// Reads the months of all the goods in one query and returns for each an unbroken run starting at
// the trade month. It also notes the stock of the month at index 62 in FNowStock, which
// UpdGoodsStockSu uses up later, so no warehouse row may change between the two unless the note is
// dropped.
std::map<int, std::vector<TDMQBRNSLIPPost::TStockMonth>>
TDMQBRNSLIPPost::StockMonthsOf(const QList<int>& Goods, std::map<int, std::pair<Currency, Currency>>* MasterPrices)
{
    std::map<int, std::vector<TStockMonth>> out;
    const int first = ProcIdxOf(Slip_Rec.TRD_YMD);
    if (first <= 0 || first > 83 || Goods.isEmpty())
        return out;
    // Steps back over indexes that have no month yet, so that :B is a real month. It stops at
    // first at the latest, which leaves a range of one month.
    int last = 83;
    while (last > first && ProcYmOfIdx(last) == 0)
        --last;
    QVariantList keys;
    for (int g : Goods)
        keys << g;
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(StockMonthsSql(FDInMarkers(QStringLiteral("G"), keys), DMQB_MASTER != nullptr, MasterPrices != nullptr));
    // Bound by name on purpose: with the master join :A stands in the text before the goods
    // markers, and without it behind them, so positions would not hold.
    for (int i = 0; i < keys.size(); ++i)
        Q.ParamByName(QStringLiteral("G%1").arg(i))->SetValue(keys.at(i));
    Q.ParamByName(QStringLiteral("A"))->SetAsInteger(ProcYmOfIdx(first));
    Q.ParamByName(QStringLiteral("B"))->SetAsInteger(ProcYmOfIdx(last));
    // Stays 0 without the master module, because the query then delivers 0 in place of a counted
    // stock and that must not be noted as one.
    const int nowYm = DMQB_MASTER ? ProcYmOfIdx(62) : 0;
    // The months of a goods run without a gap from the trade month: the
    // first month without a row ends them. Read straight from the fetched
    // rows (no dataset is kept of them).
    int goods = 0;
    int idx = first;
    bool ended = true;
    Q.ForEachRow([&](const TFDFetchedRow& R) {
        const int g = FDRowInteger(R, 0);
        // A goods without a master row has no prices (as a read of the
        // master finds none).
        if (MasterPrices && !R.IsNull(9))
            (*MasterPrices)[g] = {Currency::FromRaw(FDRowLargeInt(R, 9)), Currency::FromRaw(FDRowLargeInt(R, 10))};
        const int ym = FDRowInteger(R, 1);
        // Done before the test for a gap, so the stock is noted even when the run of this goods
        // ended in an earlier month.
        if (nowYm != 0 && ym == nowYm)
            FNowStock[g] = Currency::FromRaw(FDRowLargeInt(R, 8));
        // The search in the map covers a goods numbered 0, which equals the starting value and
        // would otherwise never open its own run.
        if (g != goods || out.find(g) == out.end()) {
            goods = g;
            idx = first;
            ended = false;
            out[g];
        }
        if (ended)
            return;
        // With rows for months 4, 5 and 7, months 4 and 5 are taken; 7 arrives where 6 is expected
        // and ends the run, and the goods' later rows are skipped.
        if (idx > last || ym != ProcYmOfIdx(idx)) {
            ended = true;
            return;
        }
        TStockMonth m;
        m.Ym = ym;
        m.LastYmd = FDRowInteger(R, 2);
        m.KndCmtx = FDRowInteger(R, 3);
        m.Nuki = Currency::FromRaw(FDRowLargeInt(R, 4));
        m.Komi = Currency::FromRaw(FDRowLargeInt(R, 5));
        m.GakNuki = FDRowFloat(R, 6);
        m.GakKomi = FDRowFloat(R, 7);
        m.Stock = Currency::FromRaw(FDRowLargeInt(R, 8));
        out[g].push_back(m);
        ++idx;
    });
    return out;
}

// Values the stock of several goods at once, after applying the price changes collected for them
// in FLastPrices. The rows of all goods are worked out before the single merge, so an amount out
// of range throws before this method has written anything. Goods should name each goods once, as a
// repeated one would give the merge the same key twice.
void TDMQBRNSLIPPost::CalcStockGaks(const QList<int>& Goods)
{
    std::map<int, std::pair<Currency, Currency>> master;
    const bool byMaster = CtrlInt("KND_STOCK_PRC") == 1;
    const auto months = StockMonthsOf(Goods, byMaster ? &master : nullptr);
    std::vector<QVariantList> rows;
    for (int goods : Goods) {
        const auto found = months.find(goods);
        if (found == months.end())
            continue;
        const auto price = master.find(goods);
        // A goods without a master row is valued at zero when the master's prices are in force.
        const Currency mNuki = price == master.end() ? Currency() : price->second.first;
        const Currency mKomi = price == master.end() ? Currency() : price->second.second;
        for (TStockMonth m : found->second) {
            const TStockMonth read = m;
            // The functions run in the order they were added, each on what the one before left.
            // They must come before the value is calculated, since they may change the very prices
            // it uses.
            if (const auto chain = FLastPrices.find(goods); chain != FLastPrices.end())
                for (const TLastPriceFunc& f : chain->second)
                    f(m.LastYmd, m.KndCmtx, m.Nuki, m.Komi);
            bool ok1 = true, ok2 = true;
            const qint64 gNuki = TDMQBPRMSLIP::Calc_StockGak(m.Stock, byMaster ? mNuki : m.Nuki, ok1);
            const qint64 gKomi = TDMQBPRMSLIP::Calc_StockGak(m.Stock, byMaster ? mKomi : m.Komi, ok2);
            // A value beyond reach refuses the store: no made-up amount is
            // written (the stock postings of every kind agree on this).
            if (!ok1 || !ok2)
                throw Exception(QStringLiteral("在庫金額が計算できる範囲を超えています。"));
            // A month that keeps its values is not written.
            if (m.LastYmd == read.LastYmd && m.KndCmtx == read.KndCmtx && m.Nuki == read.Nuki && m.Komi == read.Komi
                && double(gNuki) == read.GakNuki && double(gKomi) == read.GakKomi)
                continue;
            rows.push_back({goods, m.Ym, m.LastYmd, m.KndCmtx, RnPost_Su(m.Nuki), RnPost_Su(m.Komi), double(gNuki),
                            double(gKomi)});
        }
    }
    // The rows carry finished values, so the columns are set and not added to. No month row is
    // created: those handled here were read from the table just before.
    MergeRows(QStringLiteral("QB_GODSAMNT"),
              {{QStringLiteral("GOODS_SEQ"), "INTEGER", TRnMergeOp::Key},
               {QStringLiteral("PROC_YM"), "INTEGER", TRnMergeOp::Key},
               {QStringLiteral("SI_LAST_YMD"), "INTEGER", TRnMergeOp::Set},
               {QStringLiteral("KND_SI_LAST_CMTX"), "INTEGER", TRnMergeOp::Set},
               {QStringLiteral("SI_LAST_PRC_NUKI"), "BIGINT", TRnMergeOp::Set},
               {QStringLiteral("SI_LAST_PRC_KOMI"), "BIGINT", TRnMergeOp::Set},
               {QStringLiteral("STOCK_GAK_NUKI"), "NUMERIC(18,4)", TRnMergeOp::Set},
               {QStringLiteral("STOCK_GAK_KOMI"), "NUMERIC(18,4)", TRnMergeOp::Set}},
              rows, false);
}

// Turns the collected movements into one merge over all goods and warehouses of the slip. Existing
// month rows are changed and none are made.
void TDMQBRNSLIPPost::FlushSokoMoves()
{
    if (FSoko.empty())
        return;
    FNowStock.clear();
    // The columns this slip moves, in a fixed order so that slips of one
    // kind share one statement text.
    QStringList moved;
    // Takes in the columns of all entries, because the source rows of a merge need the same
    // columns even where one warehouse moved fewer of them than another.
    for (const auto& [key, r] : FSoko)
        for (auto it = r.Cols.constBegin(); it != r.Cols.constEnd(); ++it)
            if (!moved.contains(it.key()))
                moved << it.key();
    moved.sort();
    // The month is left out of the keys, so one source row meets each month row of its goods and
    // warehouse that the extra condition lets through.
    std::vector<TRnMergeCol> cols{{QStringLiteral("GOODS_SEQ"), "INTEGER", TRnMergeOp::Key},
                                  {QStringLiteral("SOKO_CD"), "INTEGER", TRnMergeOp::Key}};
    // The moved columns in the slip's month, the stock in every month from
    // the trade month on: a row outside one of the two adds nothing there.
    for (const QString& c : moved) {
        // STOCK_SU is added below for the running stock; a second time among the moved columns, it
        // would be assigned twice.
        if (c == QLatin1String("STOCK_SU"))
            throw Exception(QStringLiteral("QB_SOKOAMNT: STOCK_SU is not a column of the month's moves"));
        cols.push_back({c, "BIGINT", TRnMergeOp::Expr, QStringLiteral("T.%1 + CASE WHEN T.PROC_YM = :MONTH_YM THEN S.%1 ELSE 0 END")});
    }
    cols.push_back({QStringLiteral("STOCK_SU"), "BIGINT", TRnMergeOp::Expr,
                    QStringLiteral("T.%1 + CASE WHEN T.PROC_YM >= :FROM_YM THEN S.%1 ELSE 0 END")});
    std::vector<QVariantList> rows;
    for (const auto& [key, r] : FSoko) {
        QVariantList row{key.first, key.second};
        // A warehouse that did not move a column gets the default zero for it, which adds nothing.
        for (const QString& c : moved)
            row << RnPost_Su(r.Cols.value(c));
        row << RnPost_Su(r.Stock);
        rows.push_back(row);
    }
    FSoko.clear();
    // The ON condition stands before the SET list in the text, so :MONTH_YM and :FROM_YM first
    // appear there, in the order the two values are given. Their later uses in the expressions
    // need no further values.
    MergeRows(QStringLiteral("QB_SOKOAMNT"), cols, rows, false,
              QStringLiteral("(T.PROC_YM = :MONTH_YM OR T.PROC_YM >= :FROM_YM)"), {Slip_Rec.PROC_YM, FSokoFirstYm});
}

// Writes one row per goods and goods group under the customer, staff and class codes of the slip.
// Missing rows are inserted whatever the image, so a taken-back slip can create a row with
// negative sums.
void TDMQBRNSLIPPost::FlushMothAmnt()
{
    if (FMoth.empty())
        return;
    std::vector<TRnMergeCol> cols;
    for (const char* k : {"IS_TOKUISAKI", "CSTM_CD", "TANTO_CD", "CLSS_CD", "CSTM_CAT", "GOODS_SEQ", "GOODS_GR", "PROC_YM"})
        cols.push_back({QString::fromLatin1(k), "INTEGER", TRnMergeOp::Key});
    for (const char* c : {"JUN_SU", "JUN_GAK", "NM_GAK", "NE_GAK", "MO_GAK", "MO_SU", "ARARI_GAK"}) {
        const QString name = QString::fromLatin1(c);
        // The ending of the name picks the type. It has to agree with the choice by index below,
        // where 0 and 5 are the two quantities sent as raw integers.
        cols.push_back({name, name.endsWith(QLatin1String("_SU")) ? "BIGINT" : "NUMERIC(18,4)", TRnMergeOp::Add});
    }
    std::vector<QVariantList> rows;
    for (const auto& [key, m] : FMoth) {
        QVariantList row{FIsTokuisaki,      Slip_Rec.CSTM_CD, Slip_Rec.TANTO_CD, Slip_Rec.CLSS_CD,
                         Slip_Rec.CSTM_CAT, key.first,        key.second,        Slip_Rec.PROC_YM};
        for (int i = 0; i < 7; ++i)
            row << (i == 0 || i == 5 ? RnPost_Su(m.V[i]) : RnPost_Gak(m.V[i]));
        rows.push_back(row);
    }
    FMoth.clear();
    MergeRows(QStringLiteral("QB_MOTHAMNT"), cols, rows, true);
}

// Writes what the lines of one slip collected. The warehouse moves go first because CalcStockGaks
// reads the stock back from the table and would otherwise value the old one. Call it after the
// last line and before Slip_Rec changes, as the flushes take customer, dates and month from it.
void TDMQBRNSLIPPost::FlushSlipRows()
{
    FlushSokoMoves();
    if (!FStockGoods.isEmpty()) {
        const QList<int> goods = FStockGoods;
        FStockGoods.clear();
        CalcStockGaks(goods);
    }
    // Cleared after the stock values have used them, and also when no goods was waiting, so that
    // no price change reaches the next slip.
    FLastPrices.clear();
    FlushCstmTrad();
    FlushMothAmnt();
}

// Adds the line to the sums of its goods and group, with the sign of the image.
void TDMQBRNSLIPPost::AddMothAmnt(Currency JunSu, Currency JunGak, Currency NmGak, Currency NeGak, Currency MoGak,
                                  Currency MoSu, Currency Arari)
{
    const Currency s(Sign());
    const bool byGoods = Slip_Rec.KND_MEISAI_INP == 1;
    // A slip not entered by goods is gathered under goods 0 and group 999, so its lines share one
    // row.
    const int goods = byGoods ? Meisai_Rec.GOODS_SEQ : 0;
    const int gr = byGoods ? Meisai_Rec.GOODS_GR : 999;
    // Quantities of different goods mean nothing when added up, so without a goods number only the
    // amounts are kept.
    if (goods == 0) {
        JunSu = Currency();
        MoSu = Currency();
    }
    TRnMoth& m = FMoth[{goods, gr}];
    // The order is that of the column list in FlushMothAmnt; changing one without the other would
    // put sums into the wrong columns.
    const Currency v[7] = {JunSu, JunGak, NmGak, NeGak, MoGak, MoSu, Arari};
    for (int i = 0; i < 7; ++i)
        m.V[i] += v[i] * s;
}

// Adds the same amounts to the day's row and to the month's row. The day is the trade date, the
// month is the slip's PROC_YM.
void TDMQBRNSLIPPost::AddDaylCpny(const char* Col, Currency Gak, Currency Arari, bool WithArari)
{
    const QString col = QString::fromLatin1(Col);
    const Currency s(Sign());
    // One list serves all four statements, because update and insert alike name the amount first,
    // then the optional profit, then the key.
    QVariantList v{RnPost_Gak(Gak * s)};
    if (WithArari)
        v << RnPost_Gak(Arari * s);
    const QString setAr = WithArari ? QStringLiteral(", ARARI_GAK = ARARI_GAK + :AR") : QString();
    const QString colAr = WithArari ? QStringLiteral(", ARARI_GAK") : QString();
    const QString valAr = WithArari ? QStringLiteral(", :AR") : QString();
    UpdateElseInsert(QStringLiteral("UPDATE QB_DAYLAMNT SET %1 = %1 + :G%2 WHERE PROC_YMD = :K").arg(col, setAr),
                     v + QVariantList{Slip_Rec.TRD_YMD},
                     QStringLiteral("INSERT INTO QB_DAYLAMNT (%1%2, PROC_YMD) VALUES (:G%3, :K)").arg(col, colAr, valAr),
                     v + QVariantList{Slip_Rec.TRD_YMD});
    UpdateElseInsert(QStringLiteral("UPDATE QB_CPNYAMNT SET %1 = %1 + :G%2 WHERE PROC_YM = :K").arg(col, setAr),
                     v + QVariantList{Slip_Rec.PROC_YM},
                     QStringLiteral("INSERT INTO QB_CPNYAMNT (%1%2, PROC_YM) VALUES (:G%3, :K)").arg(col, colAr, valAr),
                     v + QVariantList{Slip_Rec.PROC_YM});
}

// Decides whether the slip's number may become the last number. With 000120 stored, 000121 does,
// while 000120 and 000099 do not. Only the modes RN and PAST qualify, so a correction or deletion
// never moves a counter. Stored text that is no number, such as an empty one, gives way to any
// six-digit number.
bool TDMQBRNSLIPPost::SlipNoAdvances(const QString& Stored) const
{
    if (!(FMode == QLatin1String("RN") || FMode == QLatin1String("PAST")))
        return false;
    const int u = Slip_Rec.KND_UPD_DEL;
    if (!(u == 0 || u == 3 || u == 5 || u == 6))
        return false;
    const QString no = FixedToStr(Slip_Rec.SLIP_NO);
    // Numbers of another length or with other characters are outside the counter's own form and
    // leave it untouched.
    if (no.size() != 6)
        return false;
    for (QChar ch : no)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    // A last-number counter only advances: a typed smaller number (or one
    // equal to it) leaves it as it is.
    bool okStored = false;
    const int stored = Stored.trimmed().toInt(&okStored);
    return !okStored || no.toInt() > stored;
}

// Moves the last date, the last slip number and the last sequence number of the company. With
// CtrlRow the changes are only left pending for its Flush; without it the row is read and written
// here at once.
void TDMQBRNSLIPPost::UpdCtrlRow(const char* SlipNoCol, const char* KndSlipNoCol)
{
    const QString col = QString::fromLatin1(SlipNoCol);
    const int u = Slip_Rec.KND_UPD_DEL;
    if (CtrlRow) {
        // Written with the store's other control-row values before the
        // commit; the dates and sequence numbers as the greater of the
        // stored ones and the slip's.
        CtrlRow->Max(QStringLiteral("LAST_PROC_YMD"), Slip_Rec.TRD_YMD);
        QString slipNo = CtrlRow->Str(col);
        // Kind 1 is numbering by company. Str already returns the number an earlier slip of the
        // same store has set, so the comparison is with the latest one.
        if (CtrlRow->Int(QString::fromLatin1(KndSlipNoCol)) == 1 && TLK_EXEINFO.PcRole != 1 && SlipNoAdvances(slipNo))
            slipNo = FixedToStr(Slip_Rec.SLIP_NO);
        CtrlRow->Set(col, slipNo);
        // Written as it stands when the slip does not move it.
        CtrlRow->Max(QStringLiteral("LAST_R_SEQNO"), (u == 0 || u == 3 || u == 6) ? Slip_Rec.R_SEQNO : INT_MIN);
        return;
    }
    TFDConnection* C = Connection();
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT LAST_PROC_YMD, %1, LAST_R_SEQNO, %2 FROM QB_CTRLINFO")
                       .arg(col, QString::fromLatin1(KndSlipNoCol)));
    Q.Open();
    if (Q.Eof())
        return;
    int lastYmd = Q.Fields(0)->GetAsInteger();
    QString slipNo = Q.Fields(1)->GetAsString();
    int rSeq = Q.Fields(2)->GetAsInteger();
    const int knd = Q.Fields(3)->GetAsInteger();
    Q.Close();
    lastYmd = std::max(lastYmd, Slip_Rec.TRD_YMD);
    if (knd == 1 && TLK_EXEINFO.PcRole != 1 && SlipNoAdvances(slipNo))
        slipNo = FixedToStr(Slip_Rec.SLIP_NO);
    // Only these kinds can raise the sequence number; for the others the value just read is
    // written back.
    if (u == 0 || u == 3 || u == 6)
        rSeq = std::max(rSeq, Slip_Rec.R_SEQNO);
    C->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :A, %1 = :B, LAST_R_SEQNO = :C").arg(col),
               {lastYmd, slipNo, rSeq});
    // Passes on what was written, so that the control row values held in memory agree with the
    // table.
    CtrlInfo_NoteStored(QStringLiteral("LAST_PROC_YMD"), lastYmd);
    CtrlInfo_NoteStored(col, slipNo);
    CtrlInfo_NoteStored(QStringLiteral("LAST_R_SEQNO"), rSeq);
}

// The counterpart of UpdCtrlRow for numbering kind 2. A user without a row in QB_PSWDMSTR is
// passed over without an error.
void TDMQBRNSLIPPost::UpdUserSlipNo(const char* SlipNoCol, const char* KndSlipNoCol)
{
    // Numbered by user only (the company's setting); written only when the
    // number advances.
    if (CtrlInt(KndSlipNoCol) != 2)
        return;
    TFDConnection* C = Connection();
    const QString col = QString::fromLatin1(SlipNoCol);
    const QString user = FixedToStr(Slip_Rec.INP_ID);
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT %1 FROM QB_PSWDMSTR WHERE USER_ID = :U").arg(col));
    Q.ParamByName(QStringLiteral("U"))->SetAsString(user);
    Q.Open();
    if (Q.Eof())
        return;
    const QString stored = Q.Fields(0)->GetAsString();
    Q.Close();
    if (!SlipNoAdvances(stored))
        return;
    const QString slipNo = FixedToStr(Slip_Rec.SLIP_NO);
    C->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET %1 = :A WHERE USER_ID = :U").arg(col), {slipNo, user});
}

// Marks the ledger entries from the slip's MOTO_SEQ upwards and not just its own. FIsTokuisaki
// keeps customers and suppliers with the same code apart.
void TDMQBRNSLIPPost::MarkLedgerReprint(int CstmCd)
{
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_MTRIREKI SET KND_NEED_PRT = 1 WHERE MOTO_SEQ >= :M AND "
                                         "IS_TOKUISAKI = :T AND CSTM_CD = :C"),
                          {Slip_Rec.MOTO_SEQ, FIsTokuisaki, CstmCd});
}

// The result is true only if the row at Idx holds month Ym and no other index holds that month
// too. False does not mean that the flags are empty: they are filled whenever the row exists, and
// are 0 only without one or when stored so.
bool TDMQBRNSLIPPost::ReadMosFlags(int Idx, int Ym, int& Geppo, int& Suii)
{
    Geppo = Suii = 0;
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(QStringLiteral("SELECT KND_PRT_GEPPO, KND_PRT_SUII, CASE WHEN PROC_YM = :M AND NOT EXISTS (SELECT 1 FROM "
                                  "QB_MOSINFO O WHERE O.PROC_YM = :M AND O.PROC_IDX <> :I) THEN 1 ELSE 0 END FROM "
                                  "QB_MOSINFO WHERE PROC_IDX = :I"));
    Q.ParamByName(QStringLiteral("I"))->SetAsInteger(Idx);
    Q.ParamByName(QStringLiteral("M"))->SetAsInteger(Ym);
    Q.Open();
    if (Q.Eof())
        return false;
    Geppo = Q.Fields(0)->GetAsInteger();
    Suii = Q.Fields(1)->GetAsInteger();
    return Q.Fields(2)->GetAsInteger() == 1;
}

// Reads the flags alone, without testing which month the index holds. A missing row leaves both at
// 0.
void TDMQBRNSLIPPost::ReadMosFlags(int Idx, int& Geppo, int& Suii)
{
    Geppo = Suii = 0;
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(QStringLiteral("SELECT KND_PRT_GEPPO, KND_PRT_SUII FROM QB_MOSINFO WHERE PROC_IDX = :I"));
    Q.ParamByName(QStringLiteral("I"))->SetAsInteger(Idx);
    Q.Open();
    if (!Q.Eof()) {
        Geppo = Q.Fields(0)->GetAsInteger();
        Suii = Q.Fields(1)->GetAsInteger();
    }
}

// The first price of the pair is the one with tax, matching the column order below. Goods without
// a master row are not created, and an empty map writes nothing.
void TDMQBRNSLIPPost::WriteGoodsPrices(const TRnGoodsPrices& Prices)
{
    std::vector<QVariantList> rows;
    for (const auto& [seq, p] : Prices)
        rows.push_back({seq, RnPost_Su(p.first), RnPost_Su(p.second)});
    MergeRows(QStringLiteral("QB_GODSMSTR"),
              {{QStringLiteral("GOODS_SEQ"), "INTEGER", TRnMergeOp::Key},
               {QStringLiteral("SI_KOMI_PRC"), "BIGINT", TRnMergeOp::Set},
               {QStringLiteral("SI_NUKI_PRC"), "BIGINT", TRnMergeOp::Set}},
              rows, false);
}

// Brings stock, last trade date and new prices of the goods into one UPDATE, so each master row is
// written once. Stock already noted by the month read goes in as a value; only the remaining goods
// are summed by the engine. Prices comes by value because entries are removed from it here.
void TDMQBRNSLIPPost::UpdGoodsStockSu(const QList<int>& GoodsSeqs, const QList<int>& Traded, TRnGoodsPrices Prices)
{
    QVariantList traded;
    for (int g : Traded)
        traded << g;
    const QString tradedIn = traded.isEmpty() ? QString() : FDInMarkers(QStringLiteral("T"), traded);
    // Prices of goods whose stock is not written here, or when no statement
    // of this function writes the goods rows, go in one of their own.
    {
        TRnGoodsPrices apart;
        // Takes out the prices that the large statement below cannot carry. The iterator continues
        // from what erase returns, as the removed one is no longer valid.
        for (auto it = Prices.begin(); it != Prices.end();)
            if (!DMQB_MASTER || !GoodsSeqs.contains(it->first)) {
                apart.insert(*it);
                it = Prices.erase(it);
            } else {
                ++it;
            }
        WriteGoodsPrices(apart);
    }
    if (!DMQB_MASTER) {
        if (!traded.isEmpty())
            Connection()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET LAST_TRADE_YMD = :Y WHERE LAST_TRADE_YMD < :Y AND "
                                                 "GOODS_SEQ IN (%1)")
                                      .arg(tradedIn),
                                  QVariantList{Slip_Rec.TRD_YMD} + traded);
        return;
    }
    // The stock noted by the month read is consumed here: a later write of
    // the module's warehouse rows would make it stale anyway.
    const std::map<int, Currency> noted = std::move(FNowStock);
    // A moved-from map is in a valid but unspecified state, so it is cleared to be surely empty.
    FNowStock.clear();
    if (GoodsSeqs.isEmpty()) {
        DMQB_MASTER->UpdGODSMSTR_StockSu(GoodsSeqs);
        return;
    }
    if (!DM_MOSINFO)
        throw Exception(QStringLiteral("TDM_MOSINFO is not created"));
    // The goods whose stock was noted take it as a value; the others the
    // master module's sum of the counted warehouses of the last open month
    // (the engine evaluates only the branch a row takes).
    QVariantList known;
    bool allKnown = true;
    for (int g : GoodsSeqs) {
        const auto it = noted.find(g);
        if (it == noted.end())
            allKnown = false;
        else
            known << g << RnPost_Su(it->second);
    }
    // With no noted stock, trade date or price to add, the combined statement would bring nothing
    // over the master module's own.
    if (known.isEmpty() && traded.isEmpty() && Prices.empty()) {
        DMQB_MASTER->UpdGODSMSTR_StockSu(GoodsSeqs);
        return;
    }
    QVariantList params;
    QString stock;
    const QString summed = QStringLiteral("(SELECT COALESCE(SUM(A.STOCK_SU), 0) FROM %1)")
                               .arg(TDMQB_MASTER::StockSuRowsOf(QStringLiteral("G.GOODS_SEQ"), QStringLiteral(":PROC_YM")));
    if (known.isEmpty()) {
        stock = summed;
        params << DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
    } else {
        // Padded like an IN list (the last pair repeated) so that slips of
        // a few sizes share a few statement texts.
        qsizetype n = 1;
        // Three pairs become four and five become eight. A repeated pair cannot change the result,
        // because CASE takes the first WHEN that fits.
        while (n < known.size() / 2)
            n *= 2;
        // Held as copies, since the list grows in the loop and its last elements would shift.
        const QVariant lastGoods = known.at(known.size() - 2), lastStock = known.last();
        while (known.size() / 2 < n)
            known << lastGoods << lastStock;
        QStringList whens;
        for (qsizetype i = 0; i < n; ++i)
            whens << QStringLiteral("WHEN :K%1 THEN CAST(:S%1 AS BIGINT)").arg(i);
        // If each goods has a noted stock the ELSE can go: the IN list admits only goods that have
        // a WHEN.
        stock = QStringLiteral("CASE G.GOODS_SEQ %1%2 END")
                    .arg(whens.join(QLatin1Char(' ')), allKnown ? QString() : QStringLiteral(" ELSE ") + summed);
        params << known;
        // The month is bound only when the ELSE branch with its :PROC_YM marker is in the text;
        // otherwise the later values would slip by one.
        if (!allKnown)
            params << DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
    }
    QVariantList goods;
    for (int g : GoodsSeqs)
        goods << g;
    const QString in = FDInMarkers(QStringLiteral("G"), goods);
    // The stock and the last trade date in one statement: each goods row is
    // written once.
    const QString lastTrade = traded.isEmpty()
                                  ? QString()
                                  : QStringLiteral(", LAST_TRADE_YMD = CASE WHEN G.LAST_TRADE_YMD < :Y AND G.GOODS_SEQ IN "
                                                   "(%1) THEN :Y ELSE G.LAST_TRADE_YMD END")
                                        .arg(tradedIn);
    // :Y occurs twice in the text but is one parameter, so the date is given once, ahead of the
    // traded goods.
    if (!traded.isEmpty())
        params << Slip_Rec.TRD_YMD << traded;
    // A purchase's new goods prices in the same statement: the row is
    // written once for its prices and its stock.
    QString prices;
    if (!Prices.empty()) {
        QVariantList komi, nuki;
        // The goods numbers go only into the first list, because the second CASE uses the same :PG
        // markers again and needs just its prices.
        for (const auto& [seq, p] : Prices) {
            komi << seq << RnPost_Su(p.first);
            nuki << RnPost_Su(p.second);
        }
        // Padded as the stock's pairs (the last goods repeated).
        qsizetype n = 1;
        // Rounds the number of goods up to a power of two, so three goods use the text made for
        // four. An added entry names a goods that already has an earlier WHEN, so it never
        // decides.
        while (n < nuki.size())
            n *= 2;
        while (nuki.size() < n) {
            komi << komi.at(komi.size() - 2) << komi.last();
            nuki << nuki.last();
        }
        QStringList k, u;
        for (qsizetype i = 0; i < n; ++i) {
            k << QStringLiteral("WHEN :PG%1 THEN CAST(:PK%1 AS BIGINT)").arg(i);
            u << QStringLiteral("WHEN :PG%1 THEN CAST(:PN%1 AS BIGINT)").arg(i);
        }
        // The ELSE branches keep the stored price of those goods in the IN list that have no new
        // one.
        prices = QStringLiteral(", SI_KOMI_PRC = CASE G.GOODS_SEQ %1 ELSE G.SI_KOMI_PRC END, SI_NUKI_PRC = CASE "
                                "G.GOODS_SEQ %2 ELSE G.SI_NUKI_PRC END")
                     .arg(k.join(QLatin1Char(' ')), u.join(QLatin1Char(' ')));
        // The markers in the order they first appear: goods and price with
        // tax by pairs, then the prices without tax.
        params << komi << nuki;
    }
    // The values follow the text from left to right: stock, last trade date, prices, then the
    // goods of the IN list. Moving a part of the statement means moving its values with it.
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR G SET JI_STOCK_SU = %1%2%3 WHERE G.GOODS_SEQ IN (%4)")
                              .arg(stock, lastTrade, prices, in),
                          params + goods);
}

// Keeps the order of first appearance. The search runs through the whole list, which suits the few
// goods of a slip.
void RnPost_AddDistinct(QList<int>& List, int Value)
{
    if (!List.contains(Value))
        List << Value;
}
