/*
 * Lays out and prints the target list on the shared report base, one three-line band per item. The
 * constructor builds every label once with empty captions where the text depends on the data.
 * Execute takes over the data module, derives the mode flags, writes the headings from them and
 * starts the output. During the output FCount is the shared cursor: it is reset before printing,
 * tested by the data request and advanced by the detail band. DetailTexts turns one item into a
 * flat list of strings, which the band deals out to its labels in the same fixed order.
 */
#include "reports/QBPRTARGET.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/FormatFloat.h"
#include "reports/F_Senryaku.h"
#include "reports/QBDMTARGET.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

namespace {

// The columns are packed by hand, so widening one means moving its neighbours. The four part
// columns run from 636 to 858 + 72 = 930, the row heads start at 980 - 44 = 936, and the four
// month columns end at 980 + 4 * 48 = 1172, just before the reason column at 1176.
constexpr int kPtWidth = 1376;
// The wide list base frames every other 60-dot row from 207 on: the head
// ends there and each row is one of those, so no rule runs through a line.
constexpr int kPtHeadHeight = 207;
constexpr int kPtRowHeight = 60;
// Tops of the three text lines within a row; labels are 14 high, so the last one ends at 54 and
// stays clear of the rule at 59.
constexpr int kPtLine[3] = {2, 21, 40};
constexpr int kPtFactX[2] = {450, 542};
constexpr int kPtPartX = 636;
constexpr int kPtPartW = 72;
constexpr int kPtNextX = 980;
constexpr int kPtNextW = 48;
constexpr int kPtReasonX = 1176;
// The right edge of the list's ruled frame (the wide list base's rules).
constexpr int kPtFrameRight = 56 + 1280;

using QBTarget::YmText;
// Whole number with thousands separators, so 1234567 gives 1,234,567 and zero prints as 0 rather
// than blank.
QString PtComma(Currency V) { return FormatFloat(QStringLiteral(",0"), V.ToDouble()); }

} // namespace

TFMQBPRTARGET::TFMQBPRTARGET(TComponent* AOwner) : TFMQBPR_014(AOwner)
{
    SetName(QStringLiteral("FMQBPRTARGET"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    SizeBand96(PageHeaderBand1, kPtWidth, kPtHeadHeight);
    TssQRBand* h = PageHeaderBand1;
    qlblJoken = MakeLabel(h, QStringLiteral("qlblJoken"), QString(), 60, 122, 700, 14, 10, L);
    qlblSel1 = MakeLabel(h, QStringLiteral("qlblSel1"), QString(), 780, 110, 420, 14, 10, L);
    qlblSel2 = MakeLabel(h, QStringLiteral("qlblSel2"), QString(), 780, 126, 420, 14, 10, L);
    MakeShape(h, QStringLiteral("qshpHeadTop"), TssQRShapeType::qrsHorLine, 56, 146, kPtFrameRight - 56, 1, 2);
    // The master columns: rank and name, second code, group, the facts.
    const int headX[10] = {112, 112, 314, 416, kPtFactX[0], kPtFactX[0], kPtFactX[0], kPtFactX[1], kPtFactX[1], kPtFactX[1]};
    const int headY[10] = {150, 166, 150, 150, 150, 166, 182, 150, 166, 182};
    const int headW[10] = {200, 200, 100, 30, 90, 90, 90, 90, 90, 90};
    // Headings 0 to 2 stand over the name and second column, 3 over the group, 4 to 6 over the
    // first fact column and 7 to 9 over the second. SetReportHeaders fills them in this same index
    // order for both kinds of list.
    for (int i = 0; i < 10; ++i)
        qlblHead[i] = MakeLabel(h, QStringLiteral("qlblHead%1").arg(i), QString(), headX[i], headY[i], headW[i], 14, 8, C);
    MakeLabel(h, QStringLiteral("qlblHeadRank"), QStringLiteral("順位"), 56, 166, 28, 14, 8, C);
    for (int p = 0; p < 4; ++p)
        for (int l = 0; l < 3; ++l)
            qlblPartHead[p][l] = MakeLabel(h, QStringLiteral("qlblPartHead%1_%2").arg(p).arg(l), QString(),
                                           kPtPartX + p * (kPtPartW + 2), 150 + 16 * l, kPtPartW, 14, 8, C);
    for (int m = 0; m < 3; ++m) {
        qlblNextYear[m] = MakeLabel(h, QStringLiteral("qlblNextYear%1").arg(m), QString(), kPtNextX + m * kPtNextW, 150, kPtNextW, 14, 8, C);
        qlblNextMonth[m] = MakeLabel(h, QStringLiteral("qlblNextMonth%1").arg(m), QString(), kPtNextX + m * kPtNextW, 166, kPtNextW, 14, 8, C);
    }
    MakeLabel(h, QStringLiteral("qlblNextTotal"), QStringLiteral("合　計"), kPtNextX + 3 * kPtNextW, 166, kPtNextW, 14, 8, C);
    // Only the first of these three lines gets figures in the detail band; the other two are left
    // blank on the paper. The third caption is replaced in SetReportHeaders when differences are
    // printed instead of ratios.
    const char16_t* next[3] = {u"前　年", u"目　標", u"対　比"};
    for (int l = 0; l < 3; ++l)
        qlblNextHead[l] = MakeLabel(h, QStringLiteral("qlblNextHead%1").arg(l), QString::fromUtf16(next[l]), kPtNextX - 44,
                                    150 + 16 * l, 42, 14, 8, C);
    qlblReason = MakeLabel(h, QStringLiteral("qlblReason"), QString(), kPtReasonX, 166, kPtFrameRight - kPtReasonX - 4, 14, 8, C);
    MakeShape(h, QStringLiteral("qshpHeadBottom"), TssQRShapeType::qrsHorLine, 56, kPtHeadHeight - 1, kPtFrameRight - 56, 1);

    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kPtWidth, kPtRowHeight);
    TssQRBand* d = qrbDetail;
    qlblRank = MakeLabel(d, QStringLiteral("qlblRank"), QString(), 56, kPtLine[1], 28, 14, 8, R);
    qlblIni = MakeLabel(d, QStringLiteral("qlblIni"), QString(), 86, kPtLine[0], 24, 14, 8, L);
    qlblName = MakeLabel(d, QStringLiteral("qlblName"), QString(), 112, kPtLine[0], 200, 14, 8, L);
    qlblName2 = MakeLabel(d, QStringLiteral("qlblName2"), QString(), 112, kPtLine[1], 200, 14, 8, L);
    qlblCode = MakeLabel(d, QStringLiteral("qlblCode"), QString(), 112, kPtLine[2], 200, 14, 8, L);
    qlblSecond = MakeLabel(d, QStringLiteral("qlblSecond"), QString(), 314, kPtLine[0], 100, 14, 8, L);
    qlblGroup = MakeLabel(d, QStringLiteral("qlblGroup"), QString(), 416, kPtLine[0], 30, 14, 8, C);
    for (int i = 0; i < 6; ++i)
        qlblFact[i] = MakeLabel(d, QStringLiteral("qlblFact%1").arg(i), QString(), kPtFactX[i / 3], kPtLine[i % 3], 90, 14, 8, R);
    for (int p = 0; p < 4; ++p)
        for (int l = 0; l < 3; ++l)
            qlblPart[p][l] = MakeLabel(d, QStringLiteral("qlblPart%1_%2").arg(p).arg(l), QString(), kPtPartX + p * (kPtPartW + 2),
                                       kPtLine[l], kPtPartW, 14, 8, R);
    // The fourth label is the sum of the three months, under the total heading.
    for (int m = 0; m < 4; ++m)
        qlblPrev[m] = MakeLabel(d, QStringLiteral("qlblPrev%1").arg(m), QString(), kPtNextX + m * kPtNextW, kPtLine[0], kPtNextW - 2, 14, 8, R);
    MakeShape(d, QStringLiteral("qshpDetail"), TssQRShapeType::qrsHorLine, 56, kPtRowHeight - 1, kPtFrameRight - 56, 1);
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    // FCount is the index of the next row to print, so the report ends once it reaches the item
    // count; without a module there is no row at all.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { MoreData = DM && FCount < DM->Count(); };
}

TFMQBPRTARGET::~TFMQBPRTARGET()
{
    DoDestroy();
    // The handler captures this and reads members that are gone once this destructor ends, so it
    // is detached before the base destructor runs.
    qrpBase->OnNeedData = nullptr;
}

Word TFMQBPRTARGET::Execute(TDMQBDMTARGET* INS_DMQBDMTARGET)
{
    // Set again on each call, because a cancelled earlier run leaves 3 behind.
    RetKey = 13;
    // The pointer is kept, not copied, and is read again by the print events. It must not be null
    // here and has to outlive the output.
    DM = INS_DMQBDMTARGET;
    FTerm = DM->FTOU_PROC_YM[0] != 0;
    FMode = DM->ARGET_AP_INFO.SEARCHMODE == 2;
    FHani = DM->ARGET_AP_INFO.SEARCHHANI == 1;
    // Has to come after the flags above, since the captions depend on FMode and FHani.
    SetReportHeaders();
    // The list is emptied first so that a second Execute on the same form does not register the
    // same labels twice. Only the part and fact figures take part in the adjustment.
    ClearAdjustLabels();
    for (auto& part : qlblPart)
        for (TssQRLabel* l : part)
            AddAdjustLabel(l, false);
    for (TssQRLabel* l : qlblFact)
        AddAdjustLabel(l, false);
    AdjustLabels();
    if (!PrintReport())
        RetKey = 3;
    return RetKey;
}

void TFMQBPRTARGET::SetReportHeaders()
{
    const int menu = DM->SEL_MENU;
    const bool cstm = QBTarget::IsCustomerMenu(menu);
    const QBTarget::TMenuNames names = QBTarget::MenuNames(menu);
    // A menu without a caption leaves the form caption and title as they were.
    if (!names.Caption.isEmpty()) {
        SetCaption(names.Caption);
        qlaTitle->SetCaption(names.Title);
        SetReportTitle(names.Caption);
    }
    qlblJoken->SetCaption(QStringLiteral("条件　") + DM->FJOKEN_STRING);
    // Both selection lines are blanked first, because a menu outside the cases below writes
    // neither and would otherwise show the text of an earlier run.
    qlblSel1->SetCaption(QString());
    qlblSel2->SetCaption(QString());
    // The selection depends on the menu: 12 and 22 show the person in charge, 13 the goods item
    // and 23 the customer. Numeric codes are zero-filled to six digits, so 42 prints as (000042).
    // Without the master module the name stays empty but the code still prints.
    if (menu == 12 || menu == 22) {
        QString name;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_TANTMSTR(DM->SEL_TANTO_CD, name, false);
        qlblSel1->SetCaption(QStringLiteral("担当者：%1 ").arg(PadText(name, 24, true)) +
                             QStringLiteral("(%1)").arg(DM->SEL_TANTO_CD, 6, 10, QLatin1Char('0')));
    } else if (menu == 13) {
        QString cd, nm, type;
        int gr = 0;
        DM->GetName_GODSMSTR(DM->SEL_GOODS_SEQ, cd, nm, type, gr);
        qlblSel1->SetCaption(QStringLiteral("商　品：") + nm);
        qlblSel2->SetCaption(QStringLiteral("　　　　(%1)").arg(cd, -16));
    } else if (menu == 23) {
        QString nm, branch;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_TOKUMSTR(DM->SEL_CSTM_CD, nm, branch, false);
        qlblSel1->SetCaption(QStringLiteral("得意先：") + nm);
        qlblSel2->SetCaption(QStringLiteral("　　　　(%1)").arg(DM->SEL_CSTM_CD, 6, 10, QLatin1Char('0')));
    }
    // Entry 3 is empty because customers have no group column; that heading and its detail label
    // are hidden further down.
    static const char16_t* const cstmHeads[10] = {u"得　意　先　名", u"営　業　所　名", u"電　話　番　号", u"",
                                                  u"サ　イ　ト", u"前回請求日", u"(請求残高)", u"売掛金残高",
                                                  u"最高売上高", u"(最高年月)"};
    static const char16_t* const goodsHeads[10] = {u"商　品　名", u"規　格", u"単　位", u"組",
                                                   u"標準売上単価", u"最終仕入単価", u"粗 利 益 率", u"最低在庫数",
                                                   u"上限在庫数", u"現在在庫数"};
    for (int i = 0; i < 10; ++i)
        qlblHead[i]->SetCaption(QString::fromUtf16(cstm ? cstmHeads[i] : goodsHeads[i]));
    ShowPrintable(qlblHead[3], !cstm);
    ShowPrintable(qlblGroup, !cstm);
    const QString third = FMode ? QStringLiteral("差　額") : QStringLiteral("対　比");
    QString cur[3], cmp[3];
    QBTarget::PartCaptions(DM->FTOU_PROC_YM, cur);
    QBTarget::PartCaptions(DM->FZEN_PROC_YM, cmp);
    // Columns 0 to 2 carry the captions of the three parts; column 3 is the total and has fixed
    // captions.
    for (int p = 0; p < 4; ++p) {
        qlblPartHead[p][0]->SetCaption(p < 3 ? cur[p] : QStringLiteral("当期間計"));
        qlblPartHead[p][1]->SetCaption(p < 3 ? cmp[p] : QStringLiteral("前期間計"));
        qlblPartHead[p][2]->SetCaption(third);
    }
    // The planning columns of the three months after the period.
    for (int m = 0; m < 3; ++m) {
        // Entries 4 to 6 of the period table are the three months that follow, one per column.
        qlblNextYear[m]->SetCaption(YmText(QStringLiteral("ze\"年\""), DM->FTOU_PROC_YM[4 + m]));
        qlblNextMonth[m]->SetCaption(YmText(QStringLiteral("zm\"月\""), DM->FTOU_PROC_YM[4 + m]));
    }
    qlblNextHead[2]->SetCaption(third);
    // FHani decides whether the last column asks for the reasons of an increase or of a decrease
    // in sales.
    qlblReason->SetCaption(FHani ? QStringLiteral("売上高増加の理由と今後の対応") : QStringLiteral("売上高減少の理由とその打開策"));
}

void TFMQBPRTARGET::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_014::qrpBaseBeforePrint(Sender, PrintReport);
    // Rewound here and not in Execute, so that each pass over the report, such as printing from a
    // preview, starts at the first item.
    FCount = 0;
    const int lastProc = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD")) : 0;
    if (DMQB_MASTER && DM)
        qlaDate->SetCaption(DMQB_MASTER->GepoDispYMD(DM->FPROC_YM[17], lastProc));
}

// The order of the strings is a contract with DetailBeforePrint: rank, six master texts, six
// facts, four times three part figures and four month figures, 29 in all. Both branches must add
// exactly twelve strings, or every later figure shifts into the wrong label. Index is not checked
// here.
QStringList TFMQBPRTARGET::DetailTexts(int Index) const
{
    const TTargetItem it = DM->Item(Index);
    const bool cstm = QBTarget::IsCustomerMenu(DM->SEL_MENU);
    using QBTarget::GoodsFigureText;
    using QBTarget::TGoodsFigure;
    QStringList r;
    r << QStringLiteral("%1").arg(Index + 1, 3);
    if (cstm) {
        // The empty string after the phone number holds the place of the group. A billing date of
        // 0 prints blank, while a missing peak month keeps its empty brackets. The billed amount
        // is right-aligned in nine places, so 12,345 gets three leading blanks inside the
        // brackets.
        r << FixedToStr(it.InitialWord) << FixedToStr(it.CstmNm) << FixedToStr(it.BranchNm)
          << QStringLiteral("(%1)").arg(it.KeyCd, 6, 10, QLatin1Char('0')) << FixedToStr(it.PhoneNo) << QString()
          << FixedToStr(it.CloseTerms)
          << (it.BilLastPrtYmd == 0 ? QString() : FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), YmdToDate(it.BilLastPrtYmd)))
          << QStringLiteral("(%1)").arg(FormatFloat(QStringLiteral("#,##0"), it.BilLastPrtGak.ToDouble()), 9)
          << PtComma(it.TodayZan) << PtComma(it.MaxUri)
          << (it.MaxUriYm == 0 ? QStringLiteral("(        )") : YmText(QStringLiteral("\"(\"ze\"年\"zm\"月)\""), it.MaxUriYm));
    } else {
        // The group prints only when groups are in use and the value is not 999; 7 prints as 007.
        const bool groups = UseGoodsGr();
        r << FixedToStr(it.GoodsIni) << FixedToStr(it.GoodsNm) << FixedToStr(it.GoodsType)
          << QStringLiteral("(%1)").arg(FixedToStr(it.GoodsCd), -16) << FixedToStr(it.GoodsUnit)
          << (groups && it.GoodsGr != 999 ? QStringLiteral("%1").arg(it.GoodsGr, 3, 10, QLatin1Char('0')) : QString())
          << GoodsFigureText(TGoodsFigure::SalesPrice, it.UrNukiPrc1)
          << GoodsFigureText(TGoodsFigure::PurchasePrice, it.SiLastPrcNuki)
          << FormatFloat(QStringLiteral("0.0"), it.ArariRitu.ToDouble()) + QStringLiteral(" %")
          << GoodsFigureText(TGoodsFigure::Stock, it.HattyuStockSu) << GoodsFigureText(TGoodsFigure::Stock, it.MaxStockSu)
          << GoodsFigureText(TGoodsFigure::Stock, it.StockSu);
    }
    const Currency cur[4] = {it.CurPart1, it.CurPart2, it.CurPart3, it.CurTotal};
    const Currency cmp[4] = {it.CmpPart1, it.CmpPart2, it.CmpPart3, it.CmpTotal};
    const Currency rate[4] = {it.RatePart1, it.RatePart2, it.RatePart3, it.RateTotal};
    const Currency diff[4] = {it.DiffPart1, it.DiffPart2, it.DiffPart3, it.DiffTotal};
    // Current, comparison, then difference or ratio: the same line order as qlblPart. A ratio of
    // 12.5 prints as "12.5 %".
    for (int p = 0; p < 4; ++p)
        r << PtComma(cur[p]) << PtComma(cmp[p])
          << (FMode ? PtComma(diff[p]) : FormatFloat(QStringLiteral("0.0"), rate[p].ToDouble()) + QStringLiteral(" %"));
    // Last year's sales of the three months after the period.
    const Currency prev[3] = {it.MonthUri[6], it.MonthUri[7], it.MonthUri[8]};
    for (const Currency& v : prev)
        r << PtComma(v);
    r << PtComma(prev[0] + prev[1] + prev[2]);
    return r;
}

void TFMQBPRTARGET::DetailBeforePrint(bool& PrintBand)
{
    // Suppresses the band when there is no item left, which also keeps DetailTexts from getting an
    // index past the end.
    if (!DM || FCount >= DM->Count()) {
        PrintBand = false;
        return;
    }
    const QStringList t = DetailTexts(FCount);
    int i = 0;
    // One running index walks the list through all label groups, so these loops must keep the
    // order in which DetailTexts adds its strings.
    for (TssQRLabel* l : {qlblRank, qlblIni, qlblName, qlblName2, qlblCode, qlblSecond, qlblGroup})
        l->SetCaption(t.value(i++));
    for (TssQRLabel* l : qlblFact)
        l->SetCaption(t.value(i++));
    for (auto& part : qlblPart)
        for (TssQRLabel* l : part)
            l->SetCaption(t.value(i++));
    for (TssQRLabel* l : qlblPrev)
        l->SetCaption(t.value(i++));
    // Advanced last, because the texts above belong to the current row and the next data request
    // tests the new value.
    ++FCount;
}
