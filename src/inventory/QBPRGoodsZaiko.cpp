/*
 * Prints the monthly goods stock report. The constructor lays out the heading and the detail band;
 * Execute normalises the conditions, reads the month's rows, composes them into FList and prints.
 * Before printing, rows, kinds and ranks are copied to working lists. NeedData then tells whether
 * rows remain, and DetailBeforePrint fills the band from the front entries and removes them, so
 * the lists must stay in step. bNewPage carries the end of a group from one detail row to the next
 * NeedData.
 */
#include "inventory/QBPRGoodsZaiko.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "report/QBPRGroupPage.h"
#include "report/ssquickrpt.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

using namespace QBGoodsZaiko;

namespace {

constexpr int kGzWidth = 1376;
// The ruled rows of the base: the heading ends at 230, rows of 45.
constexpr int kGzHeadHeight = 230;
constexpr int kGzRowH = 45;
constexpr int kGzCellCount = 7;
// Columns are 117 apart, and each starts 2 right of its rule in ruleX: the first cell runs from
// 494 to 607, between the rules at 492 and 609. Change these numbers and ruleX together.
constexpr int kGzCellX[kGzCellCount] = {494, 611, 728, 845, 962, 1079, 1196};
constexpr int kGzCellW = 113;

QString GzMonthText(int YYYYMM)
{
    if (YYYYMM <= 0)
        return QString();
    // The first of the month completes the date: 202405 becomes 20240501. Only year and month are
    // printed.
    return FormatWareki(QStringLiteral("ze\"年\"zm\"月分\""), YmdToDate(YYYYMM * 100 + 1));
}

} // namespace

TFMPRGoodsZaiko::TFMPRGoodsZaiko(TComponent* AOwner) : TFMQBPR_012(AOwner)
{
    SetName(QStringLiteral("FMPRGoodsZaiko"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    SizeBand96(PageHeaderBand1, kGzWidth, kGzHeadHeight);
    TssQRBand* h = PageHeaderBand1;
    qrlMonth = MakeLabel(h, QStringLiteral("qrlMonth"), QString(), 60, 160, 190, 16, 11, L);
    qrlOrder = MakeLabel(h, QStringLiteral("qrlOrder"), QString(), 256, 162, 200, 15, 10, L);
    qrlGroup = MakeLabel(h, QStringLiteral("qrlGroup"), QString(), 470, 162, 500, 15, 10, L);
    qrlNoHead = MakeLabel(h, QStringLiteral("qrlNoHead"), QStringLiteral("行"), 58, 200, 40, 14, 9, C);
    MakeLabel(h, QStringLiteral("qrlCodeHead"), QStringLiteral("コード"), 100, 200, 130, 14, 9, C);
    MakeLabel(h, QStringLiteral("qrlNameHead"), QStringLiteral("商　　　品　　　名"), 232, 189, 258, 14, 9, C);
    MakeLabel(h, QStringLiteral("qrlTypeHead"), QStringLiteral("規　　　格"), 232, 211, 150, 14, 9, C);
    MakeLabel(h, QStringLiteral("qrlUnitHead"), QStringLiteral("単　位"), 384, 211, 50, 14, 9, C);
    MakeLabel(h, QStringLiteral("qrlGrHead"), QStringLiteral("( 組 )"), 436, 211, 54, 14, 9, C);
    // The upper and lower headings pair up by index with qrlCells1 and qrlCells2. The seventh
    // column has only a lower line, so its upper heading is empty.
    static const char16_t* const head1[kGzCellCount] = {u"前月末在庫数量", u"当月入庫数量", u"当月出庫数量", u"当月末在庫数量",
                                                        u"上限在庫数量",   u"台帳仕入単価", u""};
    static const char16_t* const head2[kGzCellCount] = {u"前月末在庫金額", u"当月純仕入金額", u"当月純売上金額",
                                                        u"当月末在庫金額", u"発注点在庫数量", u"最終仕入単価",
                                                        u"(最終仕入)"};
    for (int i = 0; i < kGzCellCount; ++i) {
        MakeLabel(h, QStringLiteral("qrlHead1_%1").arg(i), QString::fromUtf16(head1[i]), kGzCellX[i], 189, kGzCellW, 14, 9, C);
        MakeLabel(h, QStringLiteral("qrlHead2_%1").arg(i), QString::fromUtf16(head2[i]), kGzCellX[i], 211, kGzCellW, 14, 9, C);
    }
    // Column rules of the heading and of every row.
    const int ruleX[] = {98, 230, 492, 609, 726, 843, 960, 1077, 1194};
    ssQRBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("ssQRBand1"), kGzWidth, kGzRowH);
    int n = 0;
    for (int x : ruleX) {
        // Heading rules start at 186, below the title lines, and reach the band's bottom edge; row
        // rules take the full row height, so they join into unbroken lines down the page.
        MakeShape(h, QStringLiteral("qshpHeadCol%1").arg(n), TssQRShapeType::qrsVertLine, x, 186, 1, kGzHeadHeight - 186);
        MakeShape(ssQRBand1, QStringLiteral("qshpCol%1").arg(n), TssQRShapeType::qrsVertLine, x, 0, 1, kGzRowH);
        ++n;
    }
    qrlNo = MakeLabel(ssQRBand1, QStringLiteral("qrlNo"), QString(), 58, 14, 38, 14, 9, R);
    qrlCode = MakeLabel(ssQRBand1, QStringLiteral("qrlCode"), QString(), 102, 14, 126, 14, 9, L);
    qrlName = MakeLabel(ssQRBand1, QStringLiteral("qrlName"), QString(), 234, 4, 256, 14, 9, L);
    qrlType = MakeLabel(ssQRBand1, QStringLiteral("qrlType"), QString(), 234, 25, 148, 14, 9, L);
    qrlUnit = MakeLabel(ssQRBand1, QStringLiteral("qrlUnit"), QString(), 384, 25, 50, 14, 9, L);
    qrlGr = MakeLabel(ssQRBand1, QStringLiteral("qrlGr"), QString(), 436, 25, 54, 14, 9, C);
    for (int i = 0; i < kGzCellCount; ++i) {
        // The label is 4 narrower than the column, which keeps right-aligned figures clear of the
        // next rule.
        qrlCells1[i] = MakeLabel(ssQRBand1, QStringLiteral("qrlCell1_%1").arg(i), QString(), kGzCellX[i], 4, kGzCellW - 4, 14,
                                 9, R);
        qrlCells2[i] = MakeLabel(ssQRBand1, QStringLiteral("qrlCell2_%1").arg(i), QString(), kGzCellX[i], 25, kGzCellW - 4,
                                 14, 9, i == kGzCellCount - 1 ? C : R);
    }
    ssQRBand1->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { NeedData(MoreData); };
    DMGoodsZaiko = new TDMGoodsZaiko(this);
    InitAPZaikoRec(FAPZaikoRec);
}

TFMPRGoodsZaiko::~TFMPRGoodsZaiko()
{
    DoDestroy();
    // The handler captures this object, so it is detached before the members are destroyed.
    qrpBase->OnNeedData = nullptr;
}

QString TFMPRGoodsZaiko::LastPurchaseText(int Ymd)
{
    // Zero means no date; blank brackets are printed, since zero cannot be turned into a calendar
    // date.
    if (Ymd == 0)
        return QStringLiteral("(  .  .  )");
    return FormatWareki(QStringLiteral("\"(\"ze\".\"zm\".\"zd\")\""), YmdToDate(Ymd));
}

int TFMPRGoodsZaiko::Execute(bool LK_FromMenu, const TAPZaikoRec& LK_APZaikoRec)
{
    SetCaption(QStringLiteral("商　品　在　庫　月　報"));
    qlaTitle->SetCaption(QStringLiteral("商　品　在　庫　月　報"));
    SetReportTitle(QStringLiteral("商品在庫月報"));
    FAPZaikoRec = LK_APZaikoRec;
    // Works on the member copy, so the caller's record stays as it was.
    NormaliseAPZaikoRec(FAPZaikoRec);
    FFromMenu = LK_FromMenu;
    // The month module is read afresh for a printed report.
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    QList<TCFZaikoRec> rows;
    TCFZaikoRec others;
    iLastMonth = DMGoodsZaiko->ReadMonthRows(FAPZaikoRec, LK_FromMenu, rows, others);
    // The composed list holds the rows in print order with a kind for each, goods or summary, and
    // the ranks beside them.
    FList = ComposeReport(FAPZaikoRec, FFromMenu, rows, others);
    RankList = FList.Ranks;
    PrintReport();
    return 1;
}

void TFMPRGoodsZaiko::ResetRowNo()
{
    // The counter is raised before it is printed, so a start of 0 numbers the first row 1.
    FRowNo = FAPZaikoRec.SortMode == zsmRanking && FAPZaikoRec.RankingStart > 0 ? FAPZaikoRec.RankingStart - 1 : 0;
}

void TFMPRGoodsZaiko::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_012::qrpBaseBeforePrint(Sender, PrintReport);
    ResetRowNo();
    bNewPage = false;
    // Printing uses up these copies; FList and RankList stay whole, so another pass of the same
    // report starts again with every row.
    tmpList = FList.Rows;
    tmpKinds = FList.Kinds;
    tmpRankList = RankList;
    qrlGroup->SetCaption(QString());
    // Needs both modules; without either, the date label is left as the base set it.
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(
            DMQB_MASTER->GepoDispYMD(FAPZaikoRec.YYYYMM, DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
}

void TFMPRGoodsZaiko::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_012::PageHeaderBand1BeforePrint(Sender, PrintBand);
    qrlMonth->SetCaption(GzMonthText(FAPZaikoRec.YYYYMM));
    qrlOrder->SetCaption(QStringLiteral("（%1）").arg(SortName(FAPZaikoRec.SortMode)));
    qrlNoHead->SetCaption(FAPZaikoRec.SortMode == zsmRanking ? QStringLiteral("順位") : QStringLiteral("行"));
    if (!FAPZaikoRec.GroupEnabled || tmpList.isEmpty()) {
        qrlGroup->SetCaption(QString());
    } else {
        // The line names the group of the page's first row; the summary
        // rows belong to no group, so a page that opens with them (a
        // subtotal or the closing rows run over) names none.
        const TCFZaikoRec& r = tmpList.first();
        // Groups 0 and 999 print the label without a name. Other numbers are padded to three
        // digits, so group 7 appears as 007 after its name.
        qrlGroup->SetCaption(r.goods_gr == 999 || r.goods_gr == 0
                                 ? QStringLiteral("商品組:")
                                 : QStringLiteral("商品組:%1（%2）").arg(FixedToStr(r.goods_gr_nm),
                                                                       QString::asprintf("%.3d", r.goods_gr)));
    }
}

void TFMPRGoodsZaiko::NeedData(bool& MoreData)
{
    // Rows are removed as they print, so an empty list is the end of the report.
    MoreData = !tmpList.isEmpty();
    // The page break waits until here because the flag is raised while the group's last row is
    // still being filled in. Row numbers restart with the new page.
    if (StartDueGroupPage(qrpBase, bNewPage))
        ResetRowNo();
}

void TFMPRGoodsZaiko::DetailBeforePrint(bool& PrintBand)
{
    // With nothing left to show, the band is suppressed, and the first() calls below are never
    // made on an empty list.
    if (tmpList.isEmpty()) {
        PrintBand = false;
        return;
    }
    const TCFZaikoRec row = tmpList.first();
    const TZaikoRowKind kind = tmpKinds.first();
    // Unlike first(), value(0) gives an empty text when the rank list has run out.
    const QString rank = tmpRankList.value(0);
    const bool goods = kind == TZaikoRowKind::Goods;
    const bool ranking = FAPZaikoRec.SortMode == zsmRanking;
    const int dec = static_cast<int>(FAPZaikoRec.DecimalFormat);
    auto qty = [dec](Currency V) {
        QString t;
        FormatQtyByKeta(dec, V, t);
        return t;
    };
    auto gak = [](Currency V) {
        QString t;
        FormatCurrencyComma(V, t);
        return t;
    };
    // The counter advances only outside ranking order; in ranking order the number is the composed
    // rank.
    const QString no = ranking ? rank : QString::number(++FRowNo);
    // Summary rows go without a number only in ranking order. Otherwise they count too: two goods
    // rows and a subtotal print 1, 2 and 3.
    qrlNo->SetCaption(goods || !ranking ? no : QString());
    qrlName->SetCaption(FixedToStr(row.goods_nm));
    qrlCode->SetCaption(goods ? FixedToStr(row.goods_cd) : QString());
    qrlType->SetCaption(goods ? FixedToStr(row.goods_type) : QString());
    qrlUnit->SetCaption(goods ? FixedToStr(row.goods_unit) : QString());
    // Group 7 prints as (007); 999 prints nothing, and so does every group when goods groups are
    // not in use.
    qrlGr->SetCaption(goods && IsUseGoodsGr() && row.goods_gr != 999 ? QString::asprintf("(%.3d)", row.goods_gr) : QString());
    qrlCells1[0]->SetCaption(qty(row.Last_stock_su));
    qrlCells2[0]->SetCaption(gak(row.Last_stock_gak));
    qrlCells1[1]->SetCaption(qty(row.si_su));
    qrlCells2[1]->SetCaption(gak(row.jun_si_gak));
    qrlCells1[2]->SetCaption(qty(row.ur_su));
    qrlCells2[2]->SetCaption(gak(row.jun_ur_gak));
    qrlCells1[3]->SetCaption(qty(row.stock_su));
    qrlCells2[3]->SetCaption(gak(row.stock_gak));
    // From here on the values belong to a single goods item, so summary rows leave these cells
    // blank. The captions are still set, as the labels are reused and would otherwise show the
    // previous row's text.
    qrlCells1[4]->SetCaption(goods ? qty(row.max_stock_su) : QString());
    qrlCells2[4]->SetCaption(goods ? qty(row.hattyu_stock_su) : QString());
    // Unit prices go through the quantity format and so follow the same decimal setting.
    qrlCells1[5]->SetCaption(goods ? qty(row.mst_si_prc) : QString());
    qrlCells2[5]->SetCaption(goods ? qty(row.last_si_prc) : QString());
    qrlCells1[6]->SetCaption(QString());
    qrlCells2[6]->SetCaption(goods ? LastPurchaseText(row.si_last_ymd) : QString());
    // A closing row followed by a goods row ends a group's pages.
    if (!goods && tmpKinds.size() > 1 && tmpKinds.at(1) == TZaikoRowKind::Goods)
        bNewPage = true;
    // Removal comes last because the test above looks at the current row and the one behind it.
    // With two closing rows before a goods row, only the second raises the flag; the report's last
    // row has no successor and raises none.
    tmpList.removeFirst();
    tmpKinds.removeFirst();
    // The rank list may be shorter than the other two, so it is checked by itself.
    if (!tmpRankList.isEmpty())
        tmpRankList.removeFirst();
}
