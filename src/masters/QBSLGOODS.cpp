/*
 * Shows a modal list of goods, with an optional history grid of one partner's past trades, and
 * hands back the goods code or the selection the user chose. Execute and Execute2 store the
 * partner and price wishes through Prepare and then run the inherited RunList, which relies on the
 * overrides here for tabs, statements, rows and buttons. ReadCurrentRows builds the statement for
 * the tab in AP_Tab and fills Rows; ShowRow later turns a row into cell texts. FCode carries the
 * goods code to stand on across reloads, so it has to be set before LoadRows. Dialogs from
 * elsewhere are reached through one shared set of hooks.
 */
#include "masters/QBSLGOODS.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBSlipLog.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssRound.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QLocale>
#include <algorithm>

// The one set of hooks every list shares, created on the first call so that it can be filled at
// any time, even during static initialisation. A hook that was never assigned tests false, which
// is how the buttons and searches below know not to offer it.
TQBSLGOODSHooks& QBSLGOODSHooks()
{
    static TQBSLGOODSHooks hooks;
    return hooks;
}

using namespace QBSLList;

namespace {

// The fixed English locale gives comma grouping whatever the system locale is: 1234567 becomes
// "1,234,567".
QString GoodsThousands(double Value)
{
    return QLocale(QLocale::English).toString(Value, 'f', 0);
}

// "###,###,##0" .. "##,##0.0000": the quantity cut to Digits decimals.
QString GoodsQuantity(double Value, int Digits)
{
    // Quantities are held in ten-thousandths, so more than four decimals would carry no
    // information. The cut has to come before toString, which rounds: 12.999 with two digits
    // should read 12.99, not 13.00.
    Digits = std::clamp(Digits, 0, 4);
    const double v = RoundDown(-(Digits + 1), Value);
    return QLocale(QLocale::English).toString(v, 'f', Digits);
}

} // namespace

// ---- what both goods lists do ------------------------------------------------

TFMQBSLGoodsListBase::TFMQBSLGoodsListBase(TComponent* AOwner, const QString& TabName, int TabSlots)
    : TFMQBSLListBase(AOwner, TabName, TabSlots)
{
    LimitNumberField(16, false);
}

// Reads just the fields that every goods statement selects; ReadCurrentRows adds those that depend
// on the tab. The two null flags are kept apart because AsString alone can't tell a null from an
// empty text, and ShowRow pads the one but leaves the other blank.
TFMQBSLGoodsListBase::TGoodsRow TFMQBSLGoodsListBase::ReadListRow(TFDQuery& Query)
{
    auto str = [&Query](const char* f) { return Query.FieldByName(QString::fromLatin1(f))->AsString(); };
    auto num = [&Query](const char* f) { return Query.FieldByName(QString::fromLatin1(f))->AsInteger(); };
    TGoodsRow r;
    r.GOODS_SEQ = num("GOODS_SEQ");
    r.GOODS_CD = str("GOODS_CD");
    r.GOODS_INI = str("GOODS_INI");
    r.IniNull = Query.FieldByName(QStringLiteral("GOODS_INI"))->IsNull;
    r.GOODS_GR = num("GOODS_GR");
    r.GOODS_NM = str("GOODS_NM");
    r.GOODS_TYPE = str("GOODS_TYPE");
    r.GOODS_UNIT = str("GOODS_UNIT");
    r.UnitNull = Query.FieldByName(QStringLiteral("GOODS_UNIT"))->IsNull;
    r.CSTM_CD = num("CSTM_CD");
    return r;
}

// An empty text or a zero code means that the condition isn't set and adds nothing. The code range
// includes both ends and either may stay open: with only AP_Code filled, the list runs from that
// code to the last. Each value is bound at the moment its placeholder is written, so text and
// values stay in step. A condition added here also belongs in GoodsHasCondition.
QString TFMQBSLGoodsListBase::SearchConditions(const TBindFunc& Bind) const
{
    const TQBSLGOODS_AP_Rec& c = FCond;
    QString sql;
    if (!c.AP_Name.isEmpty())
        sql += QStringLiteral(" AND G.GOODS_NM LIKE %1 ESCAPE '\\'").arg(Bind(LikeValue(c.AP_Name, true)));
    if (!c.AP_Kasira.isEmpty())
        sql += QStringLiteral(" AND G.GOODS_INI LIKE %1 ESCAPE '\\'").arg(Bind(LikeValue(c.AP_Kasira, false)));
    if (c.AP_GRCd != 0)
        sql += QStringLiteral(" AND G.GOODS_GR = %1").arg(Bind(c.AP_GRCd));
    if (!c.AP_Code.isEmpty())
        sql += QStringLiteral(" AND G.GOODS_CD >= %1").arg(Bind(c.AP_Code));
    if (!c.AP_ECode.isEmpty())
        sql += QStringLiteral(" AND G.GOODS_CD <= %1").arg(Bind(c.AP_ECode));
    if (c.AP_SireCd != 0)
        sql += QStringLiteral(" AND G.CSTM_CD = %1").arg(Bind(c.AP_SireCd));
    if (!c.AP_Type.isEmpty())
        sql += QStringLiteral(" AND G.GOODS_TYPE LIKE %1 ESCAPE '\\'").arg(Bind(LikeValue(c.AP_Type, true)));
    return sql;
}

// Falls back to 0 when FCode is empty or its goods is not among the rows, so the result is a valid
// index only if Rows is not empty.
int TFMQBSLGoodsListBase::KeptIndex() const
{
    int current = 0;
    if (!FCode.isEmpty()) {
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (Rows[i].GOODS_CD == FCode)
                current = int(i);
    }
    return current;
}

// A negative index means no row and clears the code, after which KeptIndex answers the first row.
void TFMQBSLGoodsListBase::KeepCode(int Index)
{
    FCode = Index >= 0 ? Rows[std::size_t(Index)].GOODS_CD : QString();
}

QString TFMQBSLGoodsListBase::CurrentGoodsCode() const
{
    const int i = CurrentIndex();
    return i >= 0 ? Rows[std::size_t(i)].GOODS_CD : QString();
}

// Zero means that the text is not a row number. Only the length is judged here, not the number of
// rows on the page: "07" gives 7, while "007" gives 0 and is left to IndexOfTyped as a goods code.
int TFMQBSLGoodsListBase::TypedRowNumber(const QString& Text) const
{
    // One or two digits within the rows shown are a row; anything else is
    // a goods code ("12" with ten rows shown is the goods "12").
    return IsDigitOnly(Text) && Text.size() <= 2 ? Text.toInt() : 0;
}

// Text goes in as typed and comes out completed. The completed code is also written to the field,
// so the user sees what was searched for even when no row has it and the result is -1. The
// comparison is exact, which is why the completion must come first.
int TFMQBSLGoodsListBase::IndexOfTyped(QString& Text)
{
    if (IsDigitOnly(Text) && DMQB_MASTER) {
        QString all;
        Text = DMQB_MASTER->ChangeAutoGoodsCD(Text, all);
        edtNo->SetText(Text);
    }
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].GOODS_CD == Text)
            return int(i);
    return -1;
}

// ---- the goods list ------------------------------------------------------------

const QStringList& TFMQBSLGOODS::GoodsColumnFields()
{
    // The order is a contract: the titles in the constructor, the alignments in ShowColumnTitles
    // and the cells in ShowRow all address columns by their position here. BuildGoodsQuery also
    // uses the list to decide which sort fields it accepts.
    static const QStringList fields{QStringLiteral("GOODS_GR"),   QStringLiteral("GOODS_CD"),
                                    QStringLiteral("GOODS_INI"),  QStringLiteral("GOODS_NM"),
                                    QStringLiteral("GOODS_TYPE"), QStringLiteral("GOODS_UNIT"),
                                    QStringLiteral("UR_NUKI_PRC1"), QStringLiteral("SI_NUKI_PRC"),
                                    QStringLiteral("STOCK_SU"),   QStringLiteral("CSTM_NM")};
    return fields;
}

const QStringList& TFMQBSLGOODS::HistoryColumnFields()
{
    // The first six fields match those of the goods grid, so ShowRow can fill them without asking
    // which tab is shown.
    static const QStringList fields{QStringLiteral("GOODS_GR"),    QStringLiteral("GOODS_CD"),
                                    QStringLiteral("GOODS_INI"),   QStringLiteral("GOODS_NM"),
                                    QStringLiteral("GOODS_TYPE"),  QStringLiteral("GOODS_UNIT"),
                                    QStringLiteral("TRD_TTL_CNT"), QStringLiteral("TRD_TTL_GAK"),
                                    QStringLiteral("TRD_YMD")};
    return fields;
}

TFMQBSLGOODS::TFMQBSLGOODS(TComponent* AOwner) : TFMQBSLGoodsListBase(AOwner, QStringLiteral("TabGoods"), 15)
{
    SetName(QStringLiteral("FMQBSLGOODS"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLGOODS"));
    SetCaption(QStringLiteral("商品一覧"));
    TabGoods = ListTab;
    LimitErrorNo = 577;

    // Order, Sort and Ascending are references to members, so each grid keeps its own column order
    // and sort. The titles are stored on the grid as a property because ShowColumnTitles has to
    // lay them out again whenever a column moves.
    auto makeGrid = [this](const QString& Name, const QStringList& Fields, QList<int>& Order, QString& Sort,
                           bool& Ascending, const std::vector<std::pair<const char16_t*, int>>& Cols) {
        QStringList titles;
        QList<int> widths;
        for (const auto& [title, width] : Cols) {
            titles << QString::fromUtf16(title);
            widths << width;
        }
        auto* g = AddListGrid(Name, Fields, widths, QStringLiteral("TFMQBSLGOODS/") + Name, Order, Sort, Ascending,
                              QStringLiteral("GOODS_CD"));
        g->setProperty("QBColumnTitles", titles);
        ShowColumnTitles(g);
        return g;
    };
    dbgShohin = makeGrid(QStringLiteral("dbgShohin"), GoodsColumnFields(), FOrderGoods, SortName, SortFlg,
                         {{u"組", 30}, {u"ｺｰﾄﾞ", 147}, {u"頭", 23}, {u"商品名", 269}, {u"規格", 100}, {u"単位", 54},
                          {u"売上単価", 76}, {u"仕入単価", 76}, {u"在庫数量", 76}, {u"仕入先名", 84}});
    dbgRireki = makeGrid(QStringLiteral("dbgRireki"), HistoryColumnFields(), FOrderHistory, SortName2, SortFlg2,
                         {{u"組", 30}, {u"ｺｰﾄﾞ", 147}, {u"頭", 23}, {u"商品名", 299}, {u"規格", 105}, {u"単位", 54},
                          {u"販売回数", 77}, {u"販売金額", 105}, {u"最終取引日", 95}});
    dbgRireki->hide();

    lblPartner = new TLabel(this, this);
    lblPartner->SetName(QStringLiteral("lblPartner"));
    lblPartnerCode = new TLabel(this, this);
    lblPartnerCode->SetName(QStringLiteral("lblPartnerCode"));
    lblPartnerName = new TLabel(this, this);
    lblPartnerName->SetName(QStringLiteral("lblPartnerName"));

    // The list goes to the tab with all goods because a newly registered one may not fit the
    // current kana row or conditions. FCode is set after the tab change and just before the
    // reload, so that the reload looks for the new code; an empty code leads to the first row.
    btnTb1->OnClick = [this](TObject*) {
        if (!QBSLGOODSHooks().RegisterGoods)
            return;
        QString code;
        QBSLGOODSHooks().RegisterGoods(this, code);
        ChangeTab(kTabAll);
        FCode = code;
        LoadRows();
    };
    btnTb3->OnClick = [this](TObject*) { DeleteHistoryRow(); };
    btnTb7->OnClick = [this](TObject*) {
        if (QBSLGOODSHooks().PrintList)
            QBSLGOODSHooks().PrintList(this);
    };
    FormResize(this);
    DoCreate();
}

TFMQBSLGOODS::~TFMQBSLGOODS()
{
    DoDestroy();
}

// ---- entry points ------------------------------------------------------------

void TFMQBSLGOODS::Prepare(const QString& ToriKbn, int ToriCode, const QString& InitDisp, const QString& DispPrice)
{
    FTorikbn = ToriKbn;
    FToriCode = ToriCode;
    FInitDsp = InitDisp;
    FDspPrc = DispPrice;
}

static QString GoodsMenuId()
{
    return GetProgramVariant() != 0 ? QStringLiteral("C7") : QStringLiteral("H3_1");
}

// LK_Code serves both ways: it gives the goods to start on and is overwritten only on 13, so any
// other result leaves the caller's code as it was.
Word TFMQBSLGOODS::Execute(bool LK_IsRC, const QString& LK_ToriKbn, int LK_ToriCode, const QString& LK_InitDisp,
                           const QString& LK_DispPrice, QString& LK_Code)
{
    FCode = LK_Code;
    Prepare(LK_ToriKbn, LK_ToriCode, LK_InitDisp, LK_DispPrice);
    const Word r = RunList(false, LK_IsRC, nullptr, false, GoodsMenuId());
    if (r == 13)
        LK_Code = FCode;
    return r;
}

// The code left from an earlier opening is cleared, since the choice here travels through
// LK_SeqNoList as GOODS_SEQ texts and not through FCode.
Word TFMQBSLGOODS::Execute2(bool LK_IsRC, const QString& LK_ToriKbn, int LK_ToriCode, const QString& LK_InitDisp,
                            const QString& LK_DispPrice, TStringList* LK_SeqNoList, bool LK_IsDouble)
{
    FCode.clear();
    Prepare(LK_ToriKbn, LK_ToriCode, LK_InitDisp, LK_DispPrice);
    return RunList(true, LK_IsRC, LK_SeqNoList, LK_IsDouble, GoodsMenuId());
}

// AP_TAB is left out on purpose of the test: a remembered tab alone is not a search condition.
static bool GoodsHasCondition(const TQBSLGOODS_AP_Rec& c)
{
    return !c.AP_Name.isEmpty() || !c.AP_Kasira.isEmpty() || c.AP_GRCd != 0 || !c.AP_Code.isEmpty()
           || !c.AP_ECode.isEmpty() || c.AP_SireCd != 0 || !c.AP_Type.isEmpty();
}

void TFMQBSLGOODS::SetLK_APRecord(const TQBSLGOODS_AP_Rec& Value)
{
    FCond = Value;
    TakeRememberedTab(Value.AP_TAB, GoodsHasCondition(Value), 15);
}

TQBSLGOODS_AP_Rec TFMQBSLGOODS::LK_APRecord() const
{
    return RememberedRecord(FCond);
}

// ---- tabs ------------------------------------------------------------------------

int TFMQBSLGOODS::ClampTab(int Index) const
{
    // Depends on FHasHistoryTab, which ShowTabs must therefore set first. Without a history tab,
    // an index beyond the search tab is pulled back to the search tab.
    return std::clamp(Index, 0, FHasHistoryTab ? kTabHistory : kTabSearch);
}

void TFMQBSLGOODS::ShowTabs()
{
    SetCaption(QStringLiteral("商品一覧"));
    // Refreshed so that a setting changed since the last opening takes effect now. Without the
    // control record the history tab counts as allowed.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    WK_ToriShoFlg = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_GOODS_RIREKI")) : 1;
    // A history needs a partner, so the tab is missing when the list was opened without one,
    // whatever the setting says.
    FHasHistoryTab = WK_ToriShoFlg != 0 && !FTorikbn.isEmpty();
    const bool startOnHistory = !FTorikbn.isEmpty() && FInitDsp == QLatin1String("R") && FHasHistoryTab;
    // This must be worked out before AP_Tab is overwritten below. If the search tab was remembered
    // and the caller asks for "R", AP_Tab becomes the history tab while FNoHistoryTab still holds
    // the search tab, ready for ReadCurrentRows to return to.
    FNoHistoryTab = FIsAP && AP_Tab != kTabHistory ? ClampTab(AP_Tab) : kTabAll;
    if (startOnHistory)
        AP_Tab = kTabHistory;
    else if (FIsAP)
        AP_Tab = ClampTab(AP_Tab);
    else
        AP_Tab = kTabAll;
    if (AP_Tab == kTabHistory && !FHasHistoryTab)
        AP_Tab = kTabAll;
    // The strip: the kana rows, and "履歴" for a partner's history.
    QStringList tabs = KanaTabCaptions();
    if (FHasHistoryTab)
        tabs << QStringLiteral("履歴");
    SetTabCaptions(tabs);
}

TssStringGrid* TFMQBSLGOODS::CurrentGrid() const
{
    return IsHistoryTab() ? dbgRireki : dbgShohin;
}

// ---- the statements ------------------------------------------------------------------

QString TFMQBSLGOODS::BuildGoodsQuery(QVariantList& Params) const
{
    // Values are bound in the order in which their placeholders appear in the text: first the link
    // code, then the kana row, then the search conditions. The inner join on QB_GODSLINK drops
    // goods that are not linked to that code.
    const TBindFunc bind = ParamBinder(Params);
    QString sql = QStringLiteral(
        "SELECT G.JI_STOCK_SU AS STOCK_SU, G.GOODS_CD, G.GOODS_INI, G.GOODS_GR, G.GOODS_NM, G.GOODS_TYPE,"
        " G.GOODS_UNIT, G.UR_NUKI_PRC1, G.UR_KOMI_PRC1, G.SI_NUKI_PRC, G.IS_UTIZEI, G.KND_UR_KAZEI, G.GOODS_SEQ,"
        " G.UR_PRICE_KETA, G.SI_KOMI_PRC, G.KND_SI_KAZEI, G.SI_PRICE_KETA, G.UR_SURYO_KETA, G.SI_SURYO_KETA,"
        " G.IS_STOCK_SU, G.CSTM_CD"
        " FROM QB_GODSMSTR G INNER JOIN QB_GODSLINK L ON (L.GOODS_SEQ = G.GOODS_SEQ) AND (L.LINK_CD = %1)"
        " WHERE (G.GOODS_SEQ > 0)")
                      .arg(bind(GetMenuLinkCode(MenuString())));
    sql += KanaTabCondition(AP_Tab, QStringLiteral("G.GOODS_INI"), bind);
    if (AP_Tab == kTabSearch)
        sql += SearchConditions(bind);
    // The sort column is always one of the grid's fields.
    const QString field = GoodsColumnFields().contains(SortName) ? SortName : QStringLiteral("GOODS_CD");
    const QString d = SortFlg ? QString() : QStringLiteral(" DESC");
    QString order;
    // The field name becomes part of the statement text and can't be bound, hence the check
    // against the known fields above. Two columns need a translation: STOCK_SU is only an alias of
    // JI_STOCK_SU, and CSTM_NM isn't selected at all, so that column sorts by supplier code rather
    // than by name. The direction applies to the tie-breaker too: UR_NUKI_PRC1 descending gives
    // "G.UR_NUKI_PRC1 DESC, G.GOODS_CD DESC".
    if (field == QLatin1String("GOODS_CD"))
        order = QStringLiteral("G.GOODS_CD%1, G.GOODS_SEQ%1").arg(d);
    else if (field == QLatin1String("STOCK_SU"))
        order = QStringLiteral("G.JI_STOCK_SU%1, G.GOODS_CD%1").arg(d);
    else if (field == QLatin1String("CSTM_NM"))
        order = QStringLiteral("G.CSTM_CD%1, G.GOODS_CD%1").arg(d);
    else
        order = QStringLiteral("G.%1%2, G.GOODS_CD%2").arg(field, d);
    return sql + QStringLiteral(" ORDER BY ") + order;
}

QString TFMQBSLGOODS::BuildHistoryQuery(QVariantList& Params) const
{
    // The values stand for :P0, :P1 and :P2 by position, so their order must follow the statement.
    // WK_ToriKbn has to be current by now; ReadCurrentRows sets it before calling. Neither kana
    // row nor search conditions narrow the history.
    Params.clear();
    Params << WK_ToriKbn << FToriCode << GetMenuLinkCode(MenuString());
    QString sql = QStringLiteral(
        "SELECT G.GOODS_CD, G.GOODS_INI, G.GOODS_GR, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_UNIT,"
        " G.GOODS_SEQ, G.UR_PRICE_KETA, G.KND_SI_KAZEI, G.UR_SURYO_KETA, G.CSTM_CD,"
        " G.SI_PRICE_KETA, C.TRD_TTL_GAK, C.TRD_TTL_CNT, C.TRD_YMD, C.IS_TOKUISAKI"
        " FROM QB_GODSMSTR G, QB_CSTMTRAD C, QB_GODSLINK L"
        " WHERE (G.GOODS_SEQ = C.GOODS_SEQ) AND (G.GOODS_SEQ = L.GOODS_SEQ)"
        " AND ((C.IS_TOKUISAKI = :P0) AND (C.CSTM_CD = :P1)) AND L.LINK_CD = :P2");
    const QString field = HistoryColumnFields().contains(SortName2) ? SortName2 : QStringLiteral("GOODS_CD");
    const QString d = SortFlg2 ? QString() : QStringLiteral(" DESC");
    QString order;
    // The trade fields live in QB_CSTMTRAD and need the prefix C, all others come from the goods
    // master G.
    if (field == QLatin1String("GOODS_CD"))
        order = QStringLiteral("G.GOODS_CD%1").arg(d);
    else if (field == QLatin1String("TRD_TTL_GAK") || field == QLatin1String("TRD_TTL_CNT")
             || field == QLatin1String("TRD_YMD"))
        order = QStringLiteral("C.%1%2, G.GOODS_CD%2").arg(field, d);
    else
        order = QStringLiteral("G.%1%2, G.GOODS_CD%2").arg(field, d);
    return sql + QStringLiteral(" ORDER BY ") + order;
}

// ---- activation -----------------------------------------------------------------------

void TFMQBSLGOODS::ReadListSettings()
{
    // The frame reads its own settings first, so the AskSame set at the end is the value that
    // stays. If a data module is missing, the members it would fill keep their previous values.
    TFMQBSLListBase::ReadListSettings();
    if (DM_MOSINFO) {
        WK_SinkokuKbn = DM_MOSINFO->AsInteger(62, QStringLiteral("KND_CMTXRPT"));
        WK_KeiriKbn = DM_MOSINFO->AsInteger(62, QStringLiteral("KND_CMTXACC"));
    }
    if (DM_CTRLINFO) {
        WK_SelDouble = DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_SAME_GOODS"));
        WK_ZeiTenkaFlg = DM_CTRLINFO->AsInteger(QStringLiteral("KND_CMTX_SHIFT"));
    }
    Sel.AskSame = WK_SelDouble == 1;
}

void TFMQBSLGOODS::ReadPartner()
{
    // Everything is reset first, so that a list without a partner, or one whose partner is not
    // found, doesn't price with the data of the partner before. The rate is in ten-thousandths, so
    // 10000 leaves a price unchanged.
    WK_ToriTenka = 0;
    WK_KakeRitu = 10000;
    WK_UsePrcRit = false;
    PartnerName.clear();
    if (FToriCode == 0 || FTorikbn.isEmpty())
        return;
    // Any kind other than "T" is read as a supplier. The supplier statement has no rate columns,
    // so the rate fields may only be read when toku is true.
    const bool toku = FTorikbn == QLatin1String("T");
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(toku ? QStringLiteral("SELECT CSTM_NM, CSTM_CD, KND_CMTX_SHIFT, PRC_RIT, BRANCH_NM, IS_USE_PRC_RIT"
                                         " FROM QB_TOKUMSTR WHERE CSTM_CD = :CD")
                        : QStringLiteral("SELECT CSTM_NM, KND_CMTX_SHIFT, CSTM_CD, BRANCH_NM FROM QB_SIREMSTR"
                                         " WHERE CSTM_CD = :CD"));
    q.ParamByName(QStringLiteral("CD"))->AsInteger = FToriCode;
    q.Open();
    if (!q.Eof()) {
        const QString name = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString;
        const QString branch = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString;
        PartnerName = branch.isEmpty() ? name : name + QStringLiteral("／") + branch;
        WK_ToriTenka = q.FieldByName(QStringLiteral("KND_CMTX_SHIFT"))->AsInteger;
        if (toku) {
            WK_KakeRitu = q.FieldByName(QStringLiteral("PRC_RIT"))->AsInteger;
            WK_UsePrcRit = q.FieldByName(QStringLiteral("IS_USE_PRC_RIT"))->AsInteger == 1;
        }
    }
    q.Close();
}

// Reads the names in one go so that showing a page doesn't need a query per row. Clearing the map
// first also drops names that have changed since the last load.
void TFMQBSLGOODS::LoadSupplierNames()
{
    SireNmList.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT CSTM_CD, CSTM_NM, BRANCH_NM FROM QB_SIREMSTR WHERE CSTM_CD < 999999"
                                  " ORDER BY CSTM_CD"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString;
        const QString branch = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString;
        SireNmList[q.FieldByName(QStringLiteral("CSTM_CD"))->AsInteger] =
            branch.isEmpty() ? name : name + QStringLiteral("／") + branch;
    }
    q.Close();
}

QString TFMQBSLGOODS::GetSupplierName(int Code)
{
    if (Code == 0 || Code == 999999)
        return QString();
    const auto it = SireNmList.find(Code);
    if (it != SireNmList.end())
        return it->second;
    // A supplier stored after the names were read.
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT CSTM_NM, BRANCH_NM FROM QB_SIREMSTR WHERE CSTM_CD = :CD"));
    q.ParamByName(QStringLiteral("CD"))->AsInteger = Code;
    q.Open();
    QString name;
    if (!q.Eof()) {
        const QString branch = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString;
        name = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString;
        if (!branch.isEmpty())
            name += QStringLiteral("／") + branch;
    }
    q.Close();
    // An unknown code is stored too, with an empty name, so it is queried once and not again on
    // every repaint until LoadSupplierNames clears the map.
    SireNmList[Code] = name;
    return name;
}

bool TFMQBSLGOODS::ReadCurrentRows()
{
    // Set before the statements are built, because BuildHistoryQuery binds it; DeleteHistoryRow
    // later uses the same value as part of its key.
    WK_ToriKbn = FTorikbn == QLatin1String("T") ? 1 : 0;
    ReadPartner();
    lblPartnerName->SetCaption(PartnerName);

    const bool history = IsHistoryTab();
    dbgShohin->setVisible(!history);
    dbgRireki->setVisible(history);

    TFDQuery q(nullptr);
    QVariantList params;
    // Only the goods grid has a supplier column, so the history tab saves itself this query.
    if (!history)
        LoadSupplierNames();
    OpenListQuery(q, history ? BuildHistoryQuery(params) : BuildGoodsQuery(params), params);
    Rows.clear();
    auto num = [&q](const char* f) { return q.FieldByName(QString::fromLatin1(f))->AsInteger(); };
    auto big = [&q](const char* f) { return q.FieldByName(QString::fromLatin1(f))->AsLargeInt(); };
    for (; !q.Eof(); q.Next()) {
        TGoodsRow r = ReadListRow(q);
        r.UR_PRICE_KETA = num("UR_PRICE_KETA");
        r.SI_PRICE_KETA = num("SI_PRICE_KETA");
        r.UR_SURYO_KETA = num("UR_SURYO_KETA");
        r.KND_SI_KAZEI = num("KND_SI_KAZEI");
        // The two statements select different columns, so each branch may read only what its own
        // statement delivers. The members of the other branch keep their defaults.
        if (history) {
            r.TradeNull = q.FieldByName(QStringLiteral("TRD_TTL_CNT"))->IsNull;
            r.TRD_TTL_CNT = num("TRD_TTL_CNT");
            r.TRD_TTL_GAK = q.FieldByName(QStringLiteral("TRD_TTL_GAK"))->AsFloat;
            r.TRD_YMD = num("TRD_YMD");
        } else {
            r.UR_NUKI_PRC1 = big("UR_NUKI_PRC1");
            r.UR_KOMI_PRC1 = big("UR_KOMI_PRC1");
            r.SI_NUKI_PRC = big("SI_NUKI_PRC");
            r.SI_KOMI_PRC = big("SI_KOMI_PRC");
            r.STOCK_SU = big("STOCK_SU");
            r.IS_UTIZEI = num("IS_UTIZEI");
            r.KND_UR_KAZEI = num("KND_UR_KAZEI");
            r.SI_SURYO_KETA = num("SI_SURYO_KETA");
            r.IS_STOCK_SU = num("IS_STOCK_SU");
        }
        Rows.push_back(r);
    }
    q.Close();

    // Only the first display moves away from an empty history. A user who picks the tab later gets
    // to see that it is empty.
    if (Rows.empty() && history && firstflg) {
        // No trade history yet: the remembered tab, else "全".
        AP_Tab = FNoHistoryTab;
        // AP_Tab has already left the history, so the nested LoadRows runs the goods statement
        // instead of coming back here. The false result tells the caller that this read was
        // replaced by that complete load.
        ShowTabIndex();
        LoadRows();
        return false;
    }
    return true;
}

// Runs through RowsShown after each display, since the answer depends on the rows just read as
// well as on the tab and the right to update.
void TFMQBSLGOODS::UpdateHistoryButton()
{
    SetButton(btnTb3, QStringLiteral("履歴削除"), IsHistoryTab() && dbgRireki->isEnabled() && !Rows.empty() && FIsCanUpdate);
}

// ---- cell texts --------------------------------------------------------------------------

QString TFMQBSLGOODS::PriceText(qint64 Nuki, qint64 Komi, int Kazei, bool UseUtizei, int Utizei, int Keta,
                                bool Rate) const
{
    // The first rule that fits decides. A Kazei other than 1 takes Nuki; then a sales price with
    // Utizei 1 takes Komi, even against the caller's wish in FDspPrc; then comes that wish, then
    // the partner's setting, and without a partner the company's. A partner setting of 0 defers to
    // WK_ZeiTenkaFlg: 0 with a flag of 2 gives Komi, while 1 gives Nuki whatever the flag is.
    qint64 p = 0;
    if (Kazei != 1)
        p = Nuki;
    else if (UseUtizei && Utizei == 1)
        p = Komi;
    else if (FDspPrc == QLatin1String("KOMI"))
        p = Komi;
    else if (FDspPrc == QLatin1String("NUKI"))
        p = Nuki;
    else if (!FTorikbn.isEmpty())
        p = WK_ToriTenka == 2 || (WK_ToriTenka == 0 && WK_ZeiTenkaFlg == 2) ? Komi : Nuki;
    else
        p = WK_SinkokuKbn == 1 && WK_KeiriKbn == 1 ? Nuki : Komi;
    // Prices are stored in ten-thousandths, and so is the rate: 1500000 is 150, and a WK_KakeRitu
    // of 8000 turns it into 120. The rate applies only to a customer that uses one, and only where
    // the caller passes Rate.
    double value = double(p) / 10000.0;
    if (Rate && FTorikbn == QLatin1String("T") && FToriCode != 0 && WK_UsePrcRit)
        value = value * double(WK_KakeRitu) / 10000.0;
    return DMQB_MASTER ? DMQB_MASTER->SyousuDisp(Keta, value) : QString::number(value);
}

QString TFMQBSLGOODS::SalesPriceText(const TGoodsRow& R) const
{
    return PriceText(R.UR_NUKI_PRC1, R.UR_KOMI_PRC1, R.KND_UR_KAZEI, true, R.IS_UTIZEI, R.UR_PRICE_KETA, true);
}

// Purchase prices know neither the Utizei rule nor the customer's rate, so both are switched off
// and the 0 passed for Utizei is never looked at.
QString TFMQBSLGOODS::PurchasePriceText(const TGoodsRow& R) const
{
    return PriceText(R.SI_NUKI_PRC, R.SI_KOMI_PRC, R.KND_SI_KAZEI, false, 0, R.SI_PRICE_KETA, false);
}

// Goods without stock keeping show a blank instead of a zero. Otherwise the larger of the two
// digit settings is used, so neither side loses decimals: 125000 with settings 1 and 2 shows as
// "12.50".
QString TFMQBSLGOODS::StockText(const TGoodsRow& R)
{
    if (R.IS_STOCK_SU == 0)
        return QStringLiteral(" ");
    return GoodsQuantity(double(R.STOCK_SU) / 10000.0, std::max(R.UR_SURYO_KETA, R.SI_SURYO_KETA));
}

void TFMQBSLGOODS::ShowColumnTitles(TssStringGrid* Grid)
{
    const QStringList titles = Grid->property("QBColumnTitles").toStringList();
    const QList<int>& o = OrderOf(Grid);
    QBSLList::ShowTitlesInGothic(Grid);
    // c is the column's position in the field list and o[c] the place where it stands now: if the
    // user moved the code column to place 3, o[1] is 3 and its title and alignment go there. Both
    // sizes bound the loop because the two grids have different numbers of columns.
    for (int c = 0; c < titles.size() && c < o.size(); ++c) {
        Grid->SetCells(o[c], 0, titles.at(c));
        Grid->SetColAlignment(o[c], c == 0 || c == 2 || c == 5 ? TAlignment::taCenter
                                    : c >= 6 && c <= 8         ? TAlignment::taRightJustify
                                                               : TAlignment::taLeftJustify);
    }
}

void TFMQBSLGOODS::ShowRow(int Index)
{
    TssStringGrid* g = CurrentGrid();
    const QList<int>& o = OrderOf(g);
    const TGoodsRow& r = Rows[std::size_t(Index)];
    // Row 0 of the grid holds the titles, so the goods at index 0 belongs in row 1.
    const int row = Index + 1;
    // Groups 0 and 999 are shown as blank; others get three digits, so 7 becomes "007".
    g->SetCells(o[0], row, r.GOODS_GR == 0 || r.GOODS_GR == 999 ? QString()
                                                              : QStringLiteral("%1").arg(r.GOODS_GR, 3, 10, QLatin1Char('0')));
    g->SetCells(o[1], row, r.GOODS_CD);
    g->SetCells(o[2], row, r.IniNull ? QString() : r.GOODS_INI.leftJustified(2, QLatin1Char(' ')));
    g->SetCells(o[3], row, r.GOODS_NM);
    g->SetCells(o[4], row, r.GOODS_TYPE);
    g->SetCells(o[5], row, r.UnitNull ? QString() : PadText(r.GOODS_UNIT, 6, true));
    if (IsHistoryTab()) {
        g->SetCells(o[6], row, r.TradeNull ? QString() : GoodsThousands(r.TRD_TTL_CNT));
        g->SetCells(o[7], row, r.TradeNull ? QString() : GoodsThousands(r.TRD_TTL_GAK));
        // A date of 0 means that none is stored and must not reach the conversion.
        g->SetCells(o[8], row, r.TRD_YMD == 0 ? QString()
                                           : FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), YmdToDate(r.TRD_YMD)));
    } else {
        g->SetCells(o[6], row, SalesPriceText(r));
        g->SetCells(o[7], row, PurchasePriceText(r));
        g->SetCells(o[8], row, StockText(r));
        g->SetCells(o[9], row, GetSupplierName(r.CSTM_CD));
    }
}

// ---- choosing ---------------------------------------------------------------------------

int TFMQBSLGOODS::SelectAllStopError() const
{
    return IsHistoryTab() ? 576 : 575;
}

bool TFMQBSLGOODS::OffersConditionSearch() const
{
    return bool(QBSLGOODSHooks().ConditionSearch);
}

bool TFMQBSLGOODS::TakeConditions()
{
    // The dialog works on a copy, so leaving it with anything but 13 keeps the conditions in use.
    // The hook is called without a test, and an empty std::function would throw, so
    // OffersConditionSearch must have answered true before.
    TQBSLGOODS_AP_Rec c = FCond;
    if (QBSLGOODSHooks().ConditionSearch(this, c) != 13)
        return false;
    FCond = c;
    // The list is sorted by the first condition that is filled, in the order name, initials,
    // group: with initials and a group set it sorts by GOODS_INI. The direction in SortFlg stays
    // as it was.
    SortName = FirstConditionField(
        {{!c.AP_Name.isEmpty(), "GOODS_NM"}, {!c.AP_Kasira.isEmpty(), "GOODS_INI"}, {c.AP_GRCd != 0, "GOODS_GR"}},
        "GOODS_CD");
    return true;
}

bool TFMQBSLGOODS::OffersReview() const
{
    return bool(QBSLGOODSHooks().ReviewChosen);
}

// Codes is edited in place by the hook. As with the condition search, OffersReview must have
// answered true first.
Word TFMQBSLGOODS::ReviewList(QStringList& Codes)
{
    return QBSLGOODSHooks().ReviewChosen(this, Codes);
}

// ---- history rows -------------------------------------------------------------------------

void TFMQBSLGOODS::DeleteHistoryRow()
{
    // The grid counts its title row, hence the minus one. Everything is checked again here because
    // the button handler calls this directly; the upper bound also covers an empty list.
    const int index = dbgRireki->Row() - 1;
    if (!IsHistoryTab() || !FIsCanUpdate || index < 0 || index >= int(Rows.size()))
        return;
    if (ConfirmMessage(QStringLiteral("削除します。よろしいですか？"), {dbkYes, dbkNo}, dbkNo) != dmrYes)
        return;
    const int seq = Rows[std::size_t(index)].GOODS_SEQ;
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    try {
        // Thrown inside the try so that a missing connection is reported in the same way as a
        // failed statement.
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn->StartTransaction();
        conn->ExecSQL(QStringLiteral("DELETE FROM QB_CSTMTRAD WHERE IS_TOKUISAKI = :PRM_ISTOKU AND CSTM_CD = :PRM_CD"
                                     " AND GOODS_SEQ = :PRM_SEQ"),
                      {WK_ToriKbn, FToriCode, seq});
        // The operation log belongs to the deletion: written in its transaction.
        if (const auto& log = QBSlipLogWriter())
            log(TLK_EXEINFO.UserID, MenuString(), 0, QString(), 7);
        conn->Commit();
    } catch (const std::exception& E) {
        // The failure may have come before the transaction began, with no connection or in
        // StartTransaction itself, and then there is nothing to roll back.
        if (conn && conn->InTransaction())
            conn->Rollback();
        TellStoreError(this, E, TKeyViolations::UniqueOrForeign, 825, 826);
    }
    // The next row, or the one before when it was the last.
    const int next = index + 1 < int(Rows.size()) ? index + 1 : index - 1;
    // Worked out from the old rows, before LoadRows replaces them. With three rows, index 2 leads
    // to index 1; with a single row next is -1 and the code is cleared.
    FCode = next >= 0 ? Rows[std::size_t(next)].GOODS_CD : QString();
    LoadRows();
}

// ---- form events ------------------------------------------------------------------------

void TFMQBSLGOODS::ShowOwnButtons(bool Peer, bool EBook)
{
    // The partner bar.
    const bool toku = FTorikbn == QLatin1String("T");
    lblPartner->SetCaption(FTorikbn.isEmpty() ? QString() : toku ? QStringLiteral("得意先") : QStringLiteral("仕入先"));
    // The code is shown with six digits, so 123 reads "000123". A code of 0 stays blank.
    lblPartnerCode->SetCaption(FToriCode != 0 && !FTorikbn.isEmpty()
                                   ? QStringLiteral("%1").arg(FToriCode, 6, 10, QLatin1Char('0'))
                                   : QString());
    lblPartnerCode->setVisible(!FTorikbn.isEmpty());
    lblPartnerName->setVisible(!FTorikbn.isEmpty());
    // The history titles follow their columns wherever the user moved them.
    QStringList titles = dbgRireki->property("QBColumnTitles").toStringList();
    // The property holds the titles in field order, not in screen order, so 6 and 7 are the count
    // and the amount wherever those columns stand. It must be stored before ShowColumnTitles,
    // which reads it back from the grid.
    if (titles.size() > 7) {
        titles[6] = toku ? QStringLiteral("販売回数") : QStringLiteral("購入回数");
        titles[7] = toku ? QStringLiteral("販売金額") : QStringLiteral("購入金額");
        dbgRireki->setProperty("QBColumnTitles", titles);
        ShowColumnTitles(dbgRireki);
    }

    const TQBSLGOODSHooks& h = QBSLGOODSHooks();
    SetButton(btnTb1, QStringLiteral("登録"), h.RegisterGoods && FIsRC && FIsCanUpdate && !Peer && !EBook);
    // Starts switched off because the rows aren't known yet; UpdateHistoryButton enables it once
    // they have been shown.
    SetButton(btnTb3, QString(), false);
    SetButton(btnTb7, QStringLiteral("印刷"), h.PrintList && CanOutputMenu(FMenuID) && !EBook);
}

void TFMQBSLGOODS::FormResize(TObject* Sender)
{
    TFMQBSLListBase::FormResize(Sender);
    // The labels are created late in the constructor, after the grids, so a resize before that has
    // nothing to place.
    if (!lblPartner)
        return;
    const int top = pnlTop ? pnlTop->y() + pnlTop->height() : 0;
    // The bar begins at 699, which is 15 * 45 + 24, and the name at 805. The name takes the
    // remaining width less a margin of 8, so it is the only one of the three that grows with the
    // form.
    lblPartner->SetBounds(15 * 45 + 24, top + 8, 48, 20);
    lblPartnerCode->SetBounds(15 * 45 + 72, top + 8, 56, 20);
    lblPartnerName->SetBounds(15 * 45 + 130, top + 8, width() - (15 * 45 + 138), 20);
}
