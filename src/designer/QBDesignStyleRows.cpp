/*
 * Writes the style rows that accompany designed layouts and reads the current one back for fonts
 * and item choices. The same code serves three tables: a TTable constant selects the table, its
 * key and its pair of statements. Write fills a statement from the row current for the opened
 * layout, forces the fixed settings over it, then sets the key and the layout link and runs it.
 * The three read queries stay open between calls and act as a cache, so a row changed elsewhere is
 * seen only after its query has been closed. No transaction is started here; the caller's covers
 * the several statements one write can need.
 */
#include "designer/QBDesignStyleRows.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/QBSLNOHINSTYLE.h"
#include "documents/invoices/QBAPSeikyu.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

#include <initializer_list>
#include <utility>

// One style table: its name, its key column, and whether its new keys stay
// below the reserved range of 900000 and above.
struct TDesignStyleRows::TTable {
    const char* Name;
    const char* Key;
    // Read by NextKey alone.
    bool BelowReserved;
};

namespace {

constexpr int kReservedKeys = 900000;

void SetParam(TFDQuery* Q, const char* Name, const QVariant& Value)
{
    // A name the statement does not have is skipped, so the forced settings can list a column that
    // the running table lacks.
    if (TParam* p = Q->FindParam(QLatin1String(Name)))
        p->SetValue(Value);
}

void SetParams(TFDQuery* Q, std::initializer_list<const char*> Names, const QVariant& Value)
{
    for (const char* n : Names)
        SetParam(Q, n, Value);
}

// A text column takes Default when the copied value is empty.
void DefaultText(TFDQuery* Q, const char* Name, const QString& Default)
{
    // A NULL value reads as an empty string and so takes the default too.
    TParam* p = Q->FindParam(QLatin1String(Name));
    if (p && p->GetValue().toString().isEmpty())
        p->SetValue(Default);
}

} // namespace

// Statement and Write recognise a table by the address of these objects, not by its name. Pass the
// objects themselves: a copy would match neither kDV nor kBL and be handled as an estimate.
static const TDesignStyleRows::TTable kDV{"QB_DVSTYLE", "DENPYO_SEQ", true};
static const TDesignStyleRows::TTable kBL{"QB_BLSTYLE", "BIL_SEQ", true};
static const TDesignStyleRows::TTable kES{"QB_ESSTYLE", "EST_SEQ", false};

// Rec is kept by reference, so it must outlive this object, and a later change to its LAYOUT_SEQ
// or WK_BIL_STYLE takes effect on the next call. The connection is used but not owned.
TDesignStyleRows::TDesignStyleRows(const TCstmFormRec& Rec, TFDConnection* Conn) : FRec(Rec), FConn(Conn)
{
    for (auto* q : {&qryDVSTYLE, &qryBLSTYLE, &qryEsStyle, &qryInsBL, &qryUpdBL, &qryInsDV, &qryUpdDV, &qryInsES, &qryUpdES}) {
        *q = std::make_unique<TFDQuery>();
        (*q)->Connection = Conn;
    }
}

// Defined here because the header only forward-declares TFDQuery, and the unique_ptr members need
// the complete type to delete it.
TDesignStyleRows::~TDesignStyleRows() = default;

TFDQuery* TDesignStyleRows::Statement(const TTable& T, bool Insert)
{
    if (&T == &kDV)
        return (Insert ? qryInsDV : qryUpdDV).get();
    if (&T == &kBL)
        return (Insert ? qryInsBL : qryUpdBL).get();
    return (Insert ? qryInsES : qryUpdES).get();
}

void TDesignStyleRows::MakeSQL(const TTable& T)
{
    TFDQuery cols;
    cols.Connection = FConn;
    // This query serves to find the column names; the values of the default row are not used. Both
    // statements are then built from the same field list.
    cols.SQL->Text = QStringLiteral("SELECT * FROM %1 WHERE %2 = 0").arg(QLatin1String(T.Name), QLatin1String(T.Key));
    TStringList fields;
    DMQB_MASTER->MakeList_Field(&cols, &fields);
    DMQB_MASTER->MakeInsertSQLfromList(Statement(T, true), QLatin1String(T.Name), &fields);
    // Both places take the key name, so for kBL the condition reads WHERE BIL_SEQ = :BIL_SEQ.
    DMQB_MASTER->MakeUpdateSQLfromList(Statement(T, false), QLatin1String(T.Name), &fields,
                                       QStringLiteral("WHERE  %1 = :%1").arg(QLatin1String(T.Key)));
}

void TDesignStyleRows::MakeSQL_BLSTYLE() { MakeSQL(kBL); }
void TDesignStyleRows::MakeSQL_DVSTYLE() { MakeSQL(kDV); }
void TDesignStyleRows::MakeSQL_ESSTYLE() { MakeSQL(kES); }

// Leaves Q on the wanted row, reopening it only when it stands elsewhere. After a call for layout
// 12 a second call for 12 costs no query, while a call for 0 reopens it on the default row. An
// empty result is not remembered: the next call asks the database again. On false Q is open but
// has no row, so its fields must not be read.
bool TDesignStyleRows::Position(const TTable& T, TFDQuery* Q, int Seq, bool DefaultOnly)
{
    const QString key = QLatin1String(T.Key);
    if (DefaultOnly || Seq <= 0) {
        if (Q->Active() && !Q->IsEmpty() && Q->FieldByName(key)->GetAsInteger() == 0)
            return true;
        Q->Close();
        Q->SQL->Text = QStringLiteral("SELECT * FROM %1 WHERE %2 = 0").arg(QLatin1String(T.Name), key);
    } else {
        if (Q->Active() && !Q->IsEmpty() && Q->FieldByName(QStringLiteral("LAYOUT_SEQ"))->GetAsInteger() == Seq)
            return true;
        Q->Close();
        // Key >= 0 keeps test print rows out, since those have negative keys. Should a layout have
        // several rows, the order makes the one with the lowest key current.
        Q->SQL->Text = QStringLiteral("SELECT * FROM %1 WHERE %2 >= 0 AND LAYOUT_SEQ = :LAYOUT_SEQ ORDER BY %2")
                           .arg(QLatin1String(T.Name), key);
        Q->ParamByName(QStringLiteral("LAYOUT_SEQ"))->SetValue(Seq);
    }
    Q->Open();
    return !Q->IsEmpty();
}

bool TDesignStyleRows::GetQuery_DVSTYLE(int Seq, TFDQuery*& AQry)
{
    AQry = qryDVSTYLE.get();
    return Position(kDV, AQry, Seq, false);
}

bool TDesignStyleRows::GetQuery_BLSTYLE(int Seq, TFDQuery*& AQry)
{
    AQry = qryBLSTYLE.get();
    return Position(kBL, AQry, Seq, false);
}

bool TDesignStyleRows::GetQuery_ESSTYLE(int Seq, TFDQuery*& AQry)
{
    AQry = qryEsStyle.get();
    return Position(kES, AQry, Seq, FRec.IS_HYOSI == 1);
}

int TDesignStyleRows::GetKndBilStyle(int Seq)
{
    // Exactly 0 means the record's own value. A negative Seq goes on to the query and gets the
    // default row, and without a row the answer is 0.
    if (Seq == 0)
        return FRec.WK_BIL_STYLE;
    TFDQuery* q = nullptr;
    if (!GetQuery_BLSTYLE(Seq, q))
        return 0;
    return q->FieldByName(QStringLiteral("KND_BIL_STYLE"))->GetAsInteger();
}

void TDesignStyleRows::ChangeParam_BL(TFDQuery* AQry)
{
    SetParam(AQry, "KND_BIL_STYLE", FRec.WK_BIL_STYLE);
    // For the other styles the group copied from the source row stays.
    if (FRec.WK_BIL_STYLE == 1)
        SetParam(AQry, "TRD_GR_SEQ", 0);
    SetParams(AQry,
              {"IS_PRT_JISYA_ADDRESS", "IS_PRT_KOUZA", "IS_PRT_TANTO", "IS_PRT_PHONENO", "IS_PRT_TRADE_NM",
               "IS_PRT_GOODS_CD", "IS_PRT_RCV_NE", "IS_PRT_RCV_DETAIL", "IS_PRT_RCV_MINUS", "IS_PRT_MAISU",
               "IS_PRT_MEISAI_CMTX", "IS_PRT_JISYA_DAIHYO_NM", "IS_PRT_BIL_TERM", "IS_PRT_MEISAI_OTLN", "IS_PRT_SHOHYO",
               "IS_PRT_UTI_SOTO", "IS_PRT_TANTO_INKAN", "IS_PRT_UNIT", "IS_PRT_POST_MARK", "IS_PRT_SLIP_NO"},
              1);
    SetParam(AQry, "IS_PRT_JISYA_WITH_OVL", 0);
    SetParam(AQry, "KND_NEED_PRT", 2);
    SetParam(AQry, "TANTO_CD", 999999);
    SetParams(AQry, {"KND_CMTX1", "KND_CMTX2", "KND_CMTX3", "IS_PRT_BIL_SOFU", "IS_PRT_BIL_HIKAE"}, 0);
    SetParam(AQry, "KND_PRT_DENPYO_KEI", 1);
    SetParam(AQry, "BIL_FONT", QStringLiteral("ＭＳ ゴシック"));
    SetParam(AQry, "KAGAMI_FONT_SIZE", 9);
    SetParam(AQry, "MEISAI_OTLN_FONT_SIZE", 7);
    SetParam(AQry, "OTH_FONT_SIZE", 9);
    SetParam(AQry, "NUM_FONT_SIZE", 10);
    SetParam(AQry, "KND_GOODS_NM_POS", 1);
    // The two captions are the exception among the values here: a text the source row already has
    // is kept, and the default only fills a gap.
    DefaultText(AQry, "DSP_NM_URI", QStringLiteral("売上"));
    DefaultText(AQry, "DSP_NM_NYU", QStringLiteral("入金"));
}

void TDesignStyleRows::ChangeParam_DV(TFDQuery* AQry)
{
    // Columns not named in this method keep what was copied from the source row.
    SetParams(AQry,
              {"IS_PRT_POST", "IS_PRT_PHONENO", "IS_PRT_TANTO", "IS_PRT_GOODS_CD", "IS_PRT_TRADE", "IS_PRT_PRC",
               "IS_PRT_UTI_SOTO", "IS_PRT_MEISAI_CMTX", "IS_PRT_SHOKEI", "IS_PRT_MEISAI_OTLN", "IS_PRT_SHOHYO",
               "IS_PRT_TANTO_INKAN"},
              1);
    SetParam(AQry, "IS_PRT_JISYA_WITH_OVL", 0);
    SetParams(AQry, {"KND_DENPYO_INP", "KND_GYO_SU", "KND_SURYO_POS", "KND_SP_UNIT"}, 1);
    SetParam(AQry, "DLV_FONT", QStringLiteral("ＭＳ ゴシック"));
    SetParam(AQry, "SURYO_FONT_SIZE", 9);
    SetParam(AQry, "MEISAI_OTLN_FONT_SIZE", 7);
    SetParam(AQry, "OTH_FONT_SIZE", 8);
}

void TDesignStyleRows::ChangeParam_ES(TFDQuery* AQry)
{
    SetParams(AQry,
              {"IS_EST_PRT_HYOSI", "IS_EST_PRT_POST_MARK", "IS_EST_PRT_TANTO", "IS_EST_PRT_UKEWATASI",
               "IS_EST_TOTAL_ZERO_SUP", "IS_EST_PRT_KEISHO", "IS_EST_PRT_SET_GOODS", "IS_EST_PRT_ZEIKUBUN",
               "IS_EST_PRT_MEISAI_CMTX", "IS_EST_ZERO_SUP", "IS_EST_PRT_MEISAI_OTLN"},
              1);
    // Sizes are forced but EST_FONT is not, so the typeface of the copied row carries over to the
    // new one.
    SetParam(AQry, "EST_SURYO_FONT_SIZE", 10);
    SetParam(AQry, "EST_MEISAI_OTLN_FONT_SIZE", 7);
    SetParam(AQry, "EST_OTH_FONT_SIZE", 8);
}

int TDesignStyleRows::NextKey(const TTable& T)
{
    const QString key = QLatin1String(T.Key);
    // With keys 0, 57 and 900003 a table that respects the reserved range gives 58; without the
    // limit the answer would be 900004. A table that holds just the default row 0 gives 1.
    const QString sql = T.BelowReserved ? QStringLiteral("SELECT MAX(%2) FROM %1 WHERE %2 < %3")
                                              .arg(QLatin1String(T.Name), key)
                                              .arg(kReservedKeys)
                                        : QStringLiteral("SELECT MAX(%2) FROM %1").arg(QLatin1String(T.Name), key);
    const QVariant v = FConn->ExecSQLScalar(sql);
    // MAX over no rows is NULL, which starts the keys at 1.
    return v.isNull() ? 1 : v.toInt() + 1;
}

void TDesignStyleRows::DefaultsIntoParams(const TTable& T, int Key, TFDQuery* Q)
{
    // Without any row to copy (a company whose default style of the kind
    // was never stored) the columns take the table's own defaults: a row
    // of defaults is made, read into the statement and removed again, all
    // inside the caller's transaction.
    const QString table = QLatin1String(T.Name), key = QLatin1String(T.Key);
    // Only the key is given, so the database fills in the remaining columns from their defaults.
    FConn->ExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (:K)").arg(table, key), {Key});
    TFDQuery d;
    d.Connection = FConn;
    d.SQL->SetText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :K").arg(table, key));
    d.ParamByName(QStringLiteral("K"))->SetValue(Key);
    d.Open();
    if (!d.IsEmpty())
        DMQB_MASTER->SetParamByQuery(&d, Q);
    d.Close();
    // The key must be free again, because the INSERT that Write runs next uses the same one.
    FConn->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = :K").arg(table, key), {Key});
}

void TDesignStyleRows::Write(const TTable& T, int Key, int LayoutSeq, bool Insert)
{
    TFDQuery* q = Statement(T, Insert);
    // The statement text is built on first use and then kept, so a column added to the table while
    // this object lives is not picked up until MakeSQL runs again.
    if (QString(q->SQL->Text).isEmpty())
        MakeSQL(T);
    // This will point to the class's own read query, not to a copy. Writing therefore moves the
    // cache, and after the fallback below it stands on the default row; Position notices that on
    // the next call for the layout.
    TFDQuery* current = nullptr;
    bool hasRow = false;
    if (&T == &kDV)
        hasRow = GetQuery_DVSTYLE(FRec.LAYOUT_SEQ, current);
    else if (&T == &kBL)
        hasRow = GetQuery_BLSTYLE(FRec.LAYOUT_SEQ, current);
    else
        hasRow = GetQuery_ESSTYLE(FRec.LAYOUT_SEQ, current);
    // A layout without a style row of its own copies the company's default
    // row (its columns cannot be left NULL); without that either, only the
    // forced values, the key and the link are set, and a column the table
    // requires fails the store.
    if (!hasRow && FRec.LAYOUT_SEQ > 0)
        hasRow = Position(T, current, 0, true);
    // The statement objects are reused, and a value left from an earlier write would otherwise go
    // into this row wherever the copy does not set one.
    for (int i = 0; i < q->ParamCount(); ++i)
        q->Params()->Items(i)->Clear();
    if (hasRow)
        DMQB_MASTER->SetParamByQuery(current, q);
    else if (Insert)
        DefaultsIntoParams(T, Key, q);
    // The forced settings must follow the copy, which would otherwise overwrite them.
    if (&T == &kDV)
        ChangeParam_DV(q);
    else if (&T == &kBL)
        ChangeParam_BL(q);
    else
        ChangeParam_ES(q);
    // Key and link come last because the copy brings those of the source row. Copying row 57 of
    // layout 12 for a new layout 30 leaves 57 and 12 in the parameters until these two lines put
    // in, say, 58 and 30.
    q->ParamByName(QLatin1String(T.Key))->SetValue(Key);
    q->ParamByName(QStringLiteral("LAYOUT_SEQ"))->SetValue(LayoutSeq);
    q->ExecSQL();
}

// The row to copy is chosen by the designer's own record, FRec; ARec supplies just the key of the
// layout the new row belongs to.
void TDesignStyleRows::InsBLSTYLE(const TCstmFormRec& ARec) { Write(kBL, NextKey(kBL), ARec.LAYOUT_SEQ, true); }
void TDesignStyleRows::InsDVSTYLE(const TCstmFormRec& ARec) { Write(kDV, NextKey(kDV), ARec.LAYOUT_SEQ, true); }
void TDesignStyleRows::InsESSTYLE(const TCstmFormRec& ARec) { Write(kES, NextKey(kES), ARec.LAYOUT_SEQ, true); }
// Key and layout link are both -1, and the argument is not used. An UPDATE that matches no row
// changes nothing.
void TDesignStyleRows::UpdBLSTYLE(const TCstmFormRec&) { Write(kBL, -1, -1, false); }
void TDesignStyleRows::UpdDVSTYLE(const TCstmFormRec&) { Write(kDV, -1, -1, false); }
void TDesignStyleRows::UpdESSTYLE(const TCstmFormRec&) { Write(kES, -1, -1, false); }

namespace {
const TDesignStyleRows::TTable* StyleTableOf(int KndLayout)
{
    // Null for other kinds, which makes the test print methods below do nothing.
    return KndLayout == 1 ? &kDV : KndLayout == 2 ? &kBL : KndLayout == 6 ? &kES : nullptr;
}
} // namespace

void TDesignStyleRows::DropTestPrintRow(int KndLayout, int Key)
{
    // Only keys below -1 are accepted, so the stored rows, the default row 0 and the shared work
    // row -1 cannot be deleted through this method.
    if (const TTable* t = StyleTableOf(KndLayout); t && Key < -1)
        FConn->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = :K").arg(QLatin1String(t->Name), QLatin1String(t->Key)), {Key});
}

void TDesignStyleRows::WriteTestPrintRow(int KndLayout, int Key)
{
    const TTable* t = StyleTableOf(KndLayout);
    if (!t || Key >= -1)
        return;
    // A row left over from an earlier print under this key would clash with the INSERT. With kind
    // 1 and key -5 the row DENPYO_SEQ -5 is removed, then written again with LAYOUT_SEQ -5 as
    // well.
    DropTestPrintRow(KndLayout, Key);
    Write(*t, Key, Key, true);
}

void TDesignStyleRows::ApplyEstimateFont(int ID, TFont& Font, bool IsFixed)
{
    TFDQuery* q = nullptr;
    if (FRec.IS_HYOSI == 1 || !GetQuery_ESSTYLE(FRec.LAYOUT_SEQ, q))
        return;
    // Other ids have no size column; the 0 passed for them leaves the size alone, while the
    // typeface can still change.
    const char* size = ID == 1 ? "EST_OTH_FONT_SIZE" : ID == 2 ? "EST_SURYO_FONT_SIZE" : ID == 3 ? "EST_MEISAI_OTLN_FONT_SIZE" : nullptr;
    ApplyStyleFont(Font, IsFixed, q->FieldByName(QStringLiteral("EST_FONT"))->GetAsString(),
                   size ? q->FieldByName(QLatin1String(size))->GetAsInteger() : 0);
}

void TDesignStyleRows::ApplyStyleFont(TFont& Font, bool IsFixed, const QString& Face, int Size)
{
    // A name of nothing but spaces counts as none.
    if (!IsFixed && !Face.trimmed().isEmpty())
        Font.Name = Face;
    if (Size > 0)
        Font.SetSize(Size);
}

bool TDesignStyleRows::EstimateItemKept(const QString& DataName)
{
    TFDQuery* q = nullptr;
    const bool hasRow = GetQuery_ESSTYLE(FRec.LAYOUT_SEQ, q);
    auto style = [&](const char* Column) {
        // Without a style row each flag reads as 0, so the items that depend on one are refused.
        // The control record gives 0 in the same way when DM_CTRLINFO is null.
        return hasRow ? q->FieldByName(QLatin1String(Column))->GetAsInteger() : 0;
    };
    auto ctrl = [](const char* Column) { return DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QLatin1String(Column)) : 0; };
    const auto is = [&](std::initializer_list<const char*> Names) {
        for (const char* n : Names)
            if (DataName == QLatin1String(n))
                return true;
        return false;
    };
    // In this order; the first refusal wins.
    if (is({"ES_JIS_TANTO_NM"}) && style("IS_EST_PRT_TANTO") == 0)
        return false;
    if (is({"ES_KIJITSU", "ES_KIJITSU_STR"}) && style("IS_EST_PRT_UKEWATASI") == 0)
        return false;
    if (is({"ES_CMTX_SHIFT", "ES_DISP_NONCMTX"}) && style("IS_EST_PRT_ZEIKUBUN") == 0)
        return false;
    if (is({"ES_CMTX_RITSU"}) && style("IS_EST_PRT_MEISAI_CMTX") == 0)
        return false;
    if (is({"ES_OTLN"}) && style("IS_EST_PRT_MEISAI_OTLN") == 0)
        return false;
    // ES_KIJITSU has to pass two tests: the style flag above and this one. As it needs the value 1
    // and ES_KIJITSU_STR needs 2, at most one of the pair is kept; the ES_YUKO pair below works
    // alike.
    if (is({"ES_KIJITSU"}) && ctrl("KND_INP_DLV_YMD") != 1)
        return false;
    if (is({"ES_KIJITSU_STR"}) && ctrl("KND_INP_DLV_YMD") != 2)
        return false;
    if (is({"ES_YUKO"}) && ctrl("KND_INP_YUKOKIGEN") != 1)
        return false;
    if (is({"ES_YUKO_STR"}) && ctrl("KND_INP_YUKOKIGEN") != 2)
        return false;
    // An item not named above is kept whatever the settings are.
    return true;
}

void TDesignStyleRows::ExecuteStyle(TComponent* AOwner, int KndLayout, int LayoutSeq)
{
    if (KndLayout == 1)
        ExecuteStyle_DV(AOwner, LayoutSeq);
    else if (KndLayout == 2)
        ExecuteStyle_BL(AOwner, LayoutSeq);
}

void TDesignStyleRows::ExecuteStyle_DV(TComponent* AOwner, int LayoutSeq)
{
    qryDVSTYLE->Close();
    TFMQBSLNOHINSTYLE f(AOwner);
    // The layout has to be set before Execute, which runs the screen for it.
    f.iLayout = LayoutSeq;
    f.Execute();
}

void TDesignStyleRows::ExecuteStyle_BL(TComponent* AOwner, int LayoutSeq)
{
    qryBLSTYLE->Close();
    TFMQBAPSeikyu f(AOwner);
    f.iLayout = LayoutSeq;
    f.Execute(0);
}

void TDesignStyleRows::CloseQueries()
{
    // The insert and update statements are left as they are; the next read opens its query afresh.
    qryDVSTYLE->Close();
    qryBLSTYLE->Close();
    qryEsStyle->Close();
}
