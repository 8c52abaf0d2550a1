/*
 * Prints a twelve-month trend report with two half totals and a grand total, three text lines to a
 * row. Execute has DMSuii build the rows, works out what the rows and the page groups are keyed
 * by, arranges the labels and starts the print. During printing FCurrentIdx points at the next row
 * and FCurrentRec holds the last one printed: the need-data handler reads the latter to end a page
 * after a group, the page header uses the former to name the group to come. The figure labels are
 * found by component name, so the names made in the constructor and those looked up later must
 * agree.
 */
#include "reports/QBPRSuii.h"

#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "report/ssquickrpt.h"
#include "shell/QBTextUtils.h"
#include "util/ssStrUtils.h"

#include <algorithm>

using namespace QBSuii;

namespace {

constexpr int kPsWidth = 1376;
constexpr int kPsHeadHeight = 207;
// Holds three text lines of 15, set 19 apart and ending at 55, with the closing rule at 59.
constexpr int kPsRowHeight = 60;
constexpr int kPsLineTop[3] = {2, 21, 40};
// The two title lines over the key columns.
constexpr int kPsTitleTop[2] = {180, 193};
// The figure columns: months 0-5, first half, months 6-11, second half,
// year. X of each column and its width.
constexpr int kPsFigureX0 = 382;
// Twelve months and three totals take 12 * 60 + 3 * 72 = 936, so the figures run from 382 to 1318
// and stay inside the ruled lines, which end at 1336.
constexpr int kPsMonthW = 60;
constexpr int kPsTotalW = 72;

// Adds up the widths of the columns before the given one. Column 7, the first month of the second
// half, starts at 382 + 6 * 60 + 72 = 814.
int PsFigureColumnX(int Column)
{
    // Column 0..14 in print order.
    int x = kPsFigureX0;
    for (int c = 0; c < Column; ++c)
        x += (c == 6 || c == 13 || c == 14) ? kPsTotalW : kPsMonthW;
    return x;
}

// Print column of month i and of total j.
int PsMonthColumn(int I)
{
    // The first half's total occupies column 6, so later months move one to the right: month 6
    // prints in column 7 and month 11 in column 12.
    return I < 6 ? I : I + 1;
}

int PsTotalColumn(int J)
{
    // These positions must match the wide columns in PsFigureColumnX, or the figures after them
    // shift.
    return J == 0 ? 6 : (J == 1 ? 13 : 14);
}

QString PsEraMonth(const QString& Pattern, int Ym)
{
    // Ym is year times 100 plus month; this adds the first day to make the full date number that
    // EraDateText is given.
    return EraDateText(Pattern, Ym * 100 + 1);
}

// A code zero-padded to Digits unless it is blank.
QString PsPadCode(const QString& Code, int Digits)
{
    // A blank code comes back unchanged, so a row without a code does not print zeros. Text that
    // is not a number is also returned as it is; "42" with six digits becomes 000042.
    if (TrimZen(Code).isEmpty())
        return Code;
    bool ok = false;
    const int v = Code.trimmed().toInt(&ok);
    return ok ? ZeroPadNumber(v, Digits) : Code;
}

// Has no notion of a blank code, so the callers leave out code 0 themselves.
QString PsPadCode(int Code, int Digits)
{
    return ZeroPadNumber(Code, Digits);
}

} // namespace

// The key labels get provisional places here, and ArrangeKeyLabels sets them again for the kind of
// key being printed. The figure columns keep the places they get here.
TFMQBPRSuii::TFMQBPRSuii(TComponent* AOwner) : TFMQBPR_014(AOwner)
{
    SetName(QStringLiteral("FMQBPRSuii"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    SizeBand96(PageHeaderBand1, kPsWidth, kPsHeadHeight);
    TssQRBand* h = PageHeaderBand1;
    // The period sits in the base's ruled box above the page frame (whose
    // top edge at 147 would strike through anything placed across it); the
    // sort order and the page's group share the first line inside the frame.
    qlblPeriod = MakeLabel(h, QStringLiteral("qlblPeriod"), QString(), 68, 118, 282, 14, 10, L);
    qlblKndSort = MakeLabel(h, QStringLiteral("qlblKndSort"), QString(), 60, 158, 420, 14, 10, L);
    qlblSecondMasterNm = MakeLabel(h, QStringLiteral("qlblSecondMasterNm"), QString(), 500, 158, 330, 14, 10, L);
    qlblSecondMasterCd = MakeLabel(h, QStringLiteral("qlblSecondMasterCd"), QString(), 840, 158, 90, 14, 10, L);
    MakeShape(h, QStringLiteral("qshpTitleTop"), TssQRShapeType::qrsHorLine, 56, 177, 1280, 1, 2);
    qlblTitleNo = MakeLabel(h, QStringLiteral("qlblTitleNo"), QString(), 58, 186, 28, 13, 8, C);
    qlblTitleCode =
        MakeLabel(h, QStringLiteral("qlblTitleCode"), QStringLiteral("コード"), 90, kPsTitleTop[0], 60, 13, 8, L);
    qlblTitleName = MakeLabel(h, QStringLiteral("qlblTitleName"), QString(), 160, 180, 120, 13, 8, L);
    qlblTitleName2 = MakeLabel(h, QStringLiteral("qlblTitleName2"), QString(), 90, 193, 190, 13, 8, L);
    qlblTitleMaster = MakeLabel(h, QStringLiteral("qlblTitleMaster"), QString(), 282, 186, 96, 13, 8, L);
    // Headings and figures take their x from the same helpers, which keeps a heading over its
    // column when a width changes.
    for (int i = 0; i < 12; ++i) {
        const int c = PsMonthColumn(i);
        qlblTitleMonth[i] = MakeLabel(h, QStringLiteral("qlblTitleMonth%1").arg(i), QString(), PsFigureColumnX(c), 186,
                                      kPsMonthW, 13, 8, C);
    }
    qlblTitleSubTotal1 = MakeLabel(h, QStringLiteral("qlblTitleSubTotal1"), QString(), PsFigureColumnX(6), 186, kPsTotalW,
                                   13, 8, C);
    qlblTitleSubTotal2 = MakeLabel(h, QStringLiteral("qlblTitleSubTotal2"), QString(), PsFigureColumnX(13), 186,
                                   kPsTotalW, 13, 8, C);
    qlblTitleTotal = MakeLabel(h, QStringLiteral("qlblTitleTotal"), QString(), PsFigureColumnX(14), 186, kPsTotalW, 13, 8,
                               C);
    MakeShape(h, QStringLiteral("qshpTitleBottom"), TssQRShapeType::qrsHorLine, 56, kPsHeadHeight - 1, 1280, 1);

    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kPsWidth, kPsRowHeight);
    TssQRBand* d = qrbDetail;
    qlblTitleMonthGak1 = MakeLabel(d, QStringLiteral("qlblTitleMonthGak1"), QString(), 334, kPsLineTop[0], 46, 15, 8, C);
    qlblTitleMonthGak2 = MakeLabel(d, QStringLiteral("qlblTitleMonthGak2"), QString(), 334, kPsLineTop[1], 46, 15, 8, C);
    qlblTitleLower = MakeLabel(d, QStringLiteral("qlblTitleLower"), QString(), 334, kPsLineTop[2], 46, 15, 8, C);
    qlblNo = MakeLabel(d, QStringLiteral("qlblNo"), QString(), 58, kPsLineTop[1], 28, 15, 8, R);
    // The key labels share space, for example qlblCode and qlblCode2. That works because
    // DetailBeforePrint prints just those that have a text.
    qlblCode = MakeLabel(d, QStringLiteral("qlblCode"), QString(), 90, kPsLineTop[0], 130, 15, 8, L);
    qlblCode2 = MakeLabel(d, QStringLiteral("qlblCode2"), QString(), 90, kPsLineTop[0], 60, 15, 8, L);
    qlblName = MakeLabel(d, QStringLiteral("qlblName"), QString(), 90, kPsLineTop[1], 240, 15, 8, L);
    qlblName2 = MakeLabel(d, QStringLiteral("qlblName2"), QString(), 90, kPsLineTop[2], 240, 15, 8, L);
    qlblMaster = MakeLabel(d, QStringLiteral("qlblMaster"), QString(), 160, kPsLineTop[0], 170, 15, 8, L);
    lblTotal = MakeLabel(d, QStringLiteral("lblTotal"), QString(), 90, kPsLineTop[1], 240, 15, 8, L);
    for (int i = 0; i < 12; ++i) {
        const int x = PsFigureColumnX(PsMonthColumn(i));
        // No pointer is kept to these labels; FigureLabel finds them by these names. They are 2
        // narrower than the column, which keeps right-aligned figures of neighbouring columns
        // apart.
        MakeLabel(d, QStringLiteral("qlblMonthGak1_%1").arg(i), QString(), x, kPsLineTop[0], kPsMonthW - 2, 15, 8, R);
        MakeLabel(d, QStringLiteral("qlblMonthGak2_%1").arg(i), QString(), x, kPsLineTop[1], kPsMonthW - 2, 15, 8, R);
        MakeLabel(d, QStringLiteral("qlblRate%1").arg(i), QString(), x, kPsLineTop[2], kPsMonthW - 2, 15, 8, R);
    }
    for (int j = 0; j < 3; ++j) {
        const int x = PsFigureColumnX(PsTotalColumn(j));
        MakeLabel(d, QStringLiteral("qlblTotal1_%1").arg(j), QString(), x, kPsLineTop[0], kPsTotalW - 2, 15, 8, R);
        MakeLabel(d, QStringLiteral("qlblTotal2_%1").arg(j), QString(), x, kPsLineTop[1], kPsTotalW - 2, 15, 8, R);
        MakeLabel(d, QStringLiteral("qlblTotalRate%1").arg(j), QString(), x, kPsLineTop[2], kPsTotalW - 2, 15, 8, R);
    }
    MakeShape(d, QStringLiteral("qshpDetail"), TssQRShapeType::qrsHorLine, 56, kPsRowHeight - 1, 1280, 1);
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        // DMSuii is created only after this handler is set, hence the test for null. Whether rows
        // remain is settled before the break is looked at, so a break on the final row does not
        // add an empty page.
        MoreData = DMSuii && FCurrentIdx < DMSuii->SuiiList().size();
        // A group ends its page; otherwise the page fills up to its last
        // ruled row and the engine turns it. The row number starts again on
        // every page (the page header resets it).
        if (MoreData && FCurrentRec.IsBreak) {
            qrpBase->ForceNewPageRequest();
            FRowNo = 1;
        }
    };
    DMSuii = new TDMSuii(this);
    InitAPSuiiRec(FAPSuiiRec);
}

TFMQBPRSuii::~TFMQBPRSuii()
{
    DoDestroy();
    // Removes the captured this from the report, so that no request for data can reach a form that
    // is gone.
    qrpBase->OnNeedData = nullptr;
}

TssQRLabel* TFMQBPRSuii::FigureLabel(const QString& Prefix, int Index) const
{
    // Gives null when no label has that name. A prefix includes its own underscore where there is
    // one: "qlblMonthGak1_" with 3 finds qlblMonthGak1_3, while "qlblRate" with 3 finds qlblRate3.
    return dynamic_cast<TssQRLabel*>(FindComponent(QStringLiteral("%1%2").arg(Prefix).arg(Index)));
}

// Both branches set style, colour and font name because the same label serves row after row.
// Without the second branch, a normal ratio below an abnormal one would stay red and bold.
void TFMQBPRSuii::StyleRatio(TssQRLabel* Label, Currency Ratio)
{
    TFont f = Label->Font();
    if (TDMSuii::IsAbnormalValue(FAPSuiiRec, Ratio)) {
        f.Style = TFontStyles(fsBold);
        f.Color = clRed;
        f.Name = QStringLiteral("ＭＳ ゴシック");
    } else {
        f.Style = TFontStyles();
        f.Color = clWindowText;
        f.Name = QStringLiteral("ＭＳ 明朝");
    }
    Label->SetFont(f);
}

// Returns 1 when PrintReport succeeds, -1 when it returns false and 0 when there are no rows. In
// the last case the titles and labels keep their former state.
int TFMQBPRSuii::Execute(int LK_ModeEx, const TAPSuiiRec& LK_APSuii)
{
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FModeEx = LK_ModeEx;
    FAPSuiiRec = LK_APSuii;
    // The caller's menu decides between the inquiry's print and the print
    // menu's.
    if (!MenuString().isEmpty())
        DMSuii->SetMenuString(MenuString());
    // The base list comes first and is then rearranged for the chosen settings; SuiiList is read
    // after both steps.
    DMSuii->MakeBaseSuiiList(FModeEx, FAPSuiiRec);
    DMSuii->ReConstSuiiList(FAPSuiiRec, true);
    if (DMSuii->SuiiList().isEmpty())
        return 0;
    QString title;
    // FIsOneDimension goes into this call and is tested just below, so the title must be made
    // before the keys are chosen.
    MakeSuiiTitle(FModeEx, FIsOneDimension, title);
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    // Selects the three lines of a row. Modes above 161 give 2: sales, gross profit and its rate.
    // For the others LK_Term decides, 0 comparing 当期 with 前期 and 1 comparing 当年 with 前年.
    FKndCyohyo = FModeEx > 161 ? 2 : FAPSuiiRec.LK_Term;
    // With one dimension the report's own key makes the rows and -1 stands for no page group. With
    // two, the trend key makes the rows and the report key groups the pages.
    if (FIsOneDimension) {
        FMasterKnd = GetReportKeyKind(FModeEx);
        FSubMasterKnd = -1;
    } else {
        FMasterKnd = GetTrendKeyKind(FModeEx);
        FSubMasterKnd = GetReportKeyKind(FModeEx);
    }
    // Both calls depend on FMasterKnd. SetColumnTitles must also run before the print starts,
    // because the footnote takes its month from the first column title.
    ArrangeKeyLabels();
    SetColumnTitles();
    ClearAdjustLabels();
    // These two loops register the 45 figure labels of a row: three lines of twelve months and
    // three lines of three totals.
    for (const char* p : {"qlblMonthGak1_", "qlblMonthGak2_", "qlblRate"})
        for (int i = 0; i < 12; ++i)
            AddAdjustLabel(FigureLabel(QLatin1String(p), i), false);
    for (const char* p : {"qlblTotal1_", "qlblTotal2_", "qlblTotalRate"})
        for (int j = 0; j < 3; ++j)
            AddAdjustLabel(FigureLabel(QLatin1String(p), j), false);
    AdjustLabels();
    return PrintReport() ? 1 : -1;
}

void TFMQBPRSuii::ArrangeKeyLabels()
{
    // True for the keys whose title SetColumnTitles puts in name2 alone. The two tests have to
    // agree, or a title would stand over the wrong line.
    const bool single = (FMasterKnd == mkTanto && !IsUseClss()) || FMasterKnd >= mkBumon;
    // The key takes the row's first two lines, as its titles stand on the two
    // title lines: code and name on the first, the second name and the parent
    // on the second. A key with one name prints it beside its code on the
    // first line, under its title moved up beside コード. Goods codes run to
    // sixteen characters, so their name starts further right.
    const int nameX = FMasterKnd == mkGoods ? 190 : 160;
    const int right = 332;
    const int masterX = 212;
    // The code stops 2 short of the name: for goods it is 190 - 92 = 98 wide and ends at 188, for
    // the other keys 68 wide and ends at 158.
    PlaceAt96(qlblCode, 90, kPsLineTop[0], nameX - 92, 15);
    PlaceAt96(qlblCode2, 90, kPsLineTop[0], 66, 15);
    PlaceAt96(qlblName, nameX, kPsLineTop[0], right - nameX, 15);
    if (single)
        PlaceAt96(qlblName2, 160, kPsLineTop[0], right - 160, 15);
    else
        PlaceAt96(qlblName2, 90, kPsLineTop[1], masterX - 94, 15);
    PlaceAt96(qlblMaster, masterX, kPsLineTop[1], right - masterX, 15);
    PlaceAt96(qlblTitleName, nameX, kPsTitleTop[0], right - nameX, 13);
    if (single)
        PlaceAt96(qlblTitleName2, 160, kPsTitleTop[0], right - 160, 13);
    else
        PlaceAt96(qlblTitleName2, 90, kPsTitleTop[1], masterX - 94, 13);
    PlaceAt96(qlblTitleMaster, masterX, kPsTitleTop[1], right - masterX, 13);
}

void TFMQBPRSuii::SetColumnTitles()
{
    // Sort modes above ssmInitial rank the rows, so the column is headed 順位. DetailBeforePrint
    // makes the same test when it chooses between rank and line number.
    qlblTitleNo->SetCaption(FAPSuiiRec.LK_SortMode > ssmInitial ? QStringLiteral("順位") : QStringLiteral("行"));
    QString name, name2, master;
    switch (FMasterKnd) {
    case 0:
        if (IsUseClss()) {
            name = QStringLiteral("担当者名");
            master = QStringLiteral("(部門)");
        } else {
            name2 = QStringLiteral("担当者名");
        }
        break;
    case 1:
        name = QStringLiteral("得意先名");
        name2 = QStringLiteral("営業所名");
        if (IsUseTanto())
            master = QStringLiteral("(担当者)");
        break;
    case 3:
        name = QStringLiteral("商品名");
        name2 = QStringLiteral("規格名");
        if (IsUseGoodsGr())
            master = QStringLiteral("(商品組)");
        break;
    // The remaining kinds have one name and no parent. Their title is built from the kind's name,
    // and name and master stay empty.
    default: {
        QString k;
        GetKeyKindName(FMasterKnd, k);
        name2 = k + QStringLiteral("名");
        break;
    }
    }
    qlblTitleName->SetCaption(name);
    qlblTitleName2->SetCaption(name2);
    qlblTitleMaster->SetCaption(master);
    // Empty titles are switched off as well as blanked, since qlblTitleName and qlblTitleName2
    // share one place when the key has a single name.
    ShowPrintable(qlblTitleName, !name.isEmpty());
    ShowPrintable(qlblTitleName2, !name2.isEmpty());
    ShowPrintable(qlblTitleMaster, !master.isEmpty());
    const QStringList& months = DMSuii->SuiiTitleList();
    for (int i = 0; i < 12; ++i)
        qlblTitleMonth[i]->SetCaption(PsEraMonth(QStringLiteral("ze\"年\"zm\"月\""), months.value(i).toInt()));
    // With LK_Term 0 the twelve months start with the business year, so the totals are called
    // first half, second half and year. Otherwise they are the latest twelve months, and the
    // neutral 小計 and 合計 are used.
    const bool kisyu = FAPSuiiRec.LK_Term == 0;
    qlblTitleSubTotal1->SetCaption(kisyu ? QStringLiteral("上期計") : QStringLiteral("小計"));
    qlblTitleSubTotal2->SetCaption(kisyu ? QStringLiteral("下期計") : QStringLiteral("小計"));
    qlblTitleTotal->SetCaption(kisyu ? QStringLiteral("年計") : QStringLiteral("合計"));
}

void TFMQBPRSuii::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_014::qrpBaseBeforePrint(Sender, PrintReport);
    // Rewinds for a new run. FCurrentRec is emptied so that a break flag left by the last row of
    // an earlier run does not turn the page before the first row.
    FCurrentIdx = 0;
    FRowNo = 1;
    FCurrentRec = EmptySuiiRec();
    // The note explains the cumulative ratio, which is the third line of kinds 0 and 1. Kind 2
    // prints 粗利率 there, so its note is blanked.
    if (FKndCyohyo == 2) {
        qlblFootNote1->SetCaption(QString());
    } else {
        const QString first = qlblTitleMonth[0]->Caption();
        qlblFootNote1->SetCaption(
            FAPSuiiRec.LK_Term == 0
                ? QStringLiteral("※｢累計比｣行には、期首(%1)からの累計売上高の前期比を出力しています。また、｢上期計｣｢下期計｣および｢年計｣列の｢前期｣行には、未経過月の売上高を含みません。")
                      .arg(first)
                : QStringLiteral("※｢累計比｣行には、集計開始月(%1)からの累計売上高の前年比を出力しています。").arg(first));
    }
}

void TFMQBPRSuii::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_014::PageHeaderBand1BeforePrint(Sender, PrintBand);
    // Column 行 counts the lines of the page, whichever way the page began.
    FRowNo = 1;
    QString title;
    // A local flag takes the second argument, which leaves the FIsOneDimension settled in Execute
    // untouched while pages print.
    bool single = true;
    MakeSuiiTitle(FModeEx, single, title);
    qlaTitle->SetCaption(title);
    const QStringList& months = DMSuii->SuiiTitleList();
    const QString pattern = QStringLiteral("gggze\"年\"zm\"月\"");
    // The period ends at the month being displayed, not at the twelfth column: with a display
    // index of 3 it runs from month 0 to month 3.
    const int selected = months.value(DMSuii->SuiiDspIdx()).toInt();
    qlblPeriod->SetCaption(QStringLiteral("%1～%2").arg(PsEraMonth(pattern, months.value(0).toInt()),
                                                      PsEraMonth(pattern, selected)));
    if (FIsOneDimension) {
        qlblSecondMasterNm->SetCaption(QString());
        qlblSecondMasterCd->SetCaption(QString());
    } else if (FCurrentIdx < DMSuii->SuiiList().size()) {
        // This row has not been printed yet, because DetailBeforePrint moves the index on after
        // filling a row. The heading therefore belongs to the page about to be filled.
        const TCFSuiiRec& next = DMSuii->SuiiList().at(FCurrentIdx);
        QString group;
        GetKeyKindName(FSubMasterKnd, group);
        // These closing rows belong to no single group, so the heading announces the company total
        // and the code stays blank.
        if (next.IsSubTotal_Last || next.IsOther_Last || next.IsTotal_Last) {
            qlblSecondMasterNm->SetCaption(QStringLiteral("全社合計（%1別に改頁）").arg(group));
            qlblSecondMasterCd->SetCaption(QString());
        } else {
            qlblSecondMasterNm->SetCaption(QStringLiteral("%1 : %2").arg(group, FixedToStr(next.Name2)));
            // Staff codes, kind 0, have six digits and the other group codes three: 12 prints as
            // (000012) or (012).
            qlblSecondMasterCd->SetCaption(
                QStringLiteral("(%1)").arg(PsPadCode(FixedToStr(next.CD2), FSubMasterKnd == 0 ? 6 : 3)));
        }
    }
    QString sort;
    GetSuiiSortCaption(FAPSuiiRec.LK_SortMode, FModeEx, FAPSuiiRec.LK_Term != 0, sort);
    qlblKndSort->SetCaption(QStringLiteral("%1／%2").arg(
        sort, FAPSuiiRec.LK_Term == 0 ? QStringLiteral("期首から集計") : QStringLiteral("直近12か月を集計")));
    // Shows the end date of the displayed month, read from the entry that YMToProcIdx finds for
    // it. It comes after the base's header work, so this date is the one that prints; without
    // DM_MOSINFO or a valid month the caption is left as it was.
    if (DM_MOSINFO && selected > 0)
        qlaDate->SetCaption(EraDateText(QStringLiteral("ze\"年\"zm\"月\"zd\"日\""),
                                        DM_MOSINFO->AsInteger(DM_MOSINFO->YMToProcIdx(selected), QStringLiteral("ED_YMD"))));
    ShowThousandYenUnit(true);
}

void TFMQBPRSuii::DetailBeforePrint(bool& PrintBand)
{
    const QList<TCFSuiiRec>& list = DMSuii->SuiiList();
    if (FCurrentIdx >= list.size()) {
        PrintBand = false;
        return;
    }
    FCurrentRec = list.at(FCurrentIdx);
    const TCFSuiiRec& r = FCurrentRec;
    const bool ranked = FAPSuiiRec.LK_SortMode > ssmInitial;
    // A rank of 0 means the row is not ranked and prints blank. Unranked reports show the line
    // number on the page.
    qlblNo->SetCaption(ranked ? (r.Rank != 0 ? QString::number(r.Rank) : QString()) : QString::number(FRowNo));
    // The cases below fill different labels, so all six are cleared first; otherwise a total row
    // would still show the code and name of the row above it.
    for (TssQRLabel* l : {qlblCode, qlblCode2, qlblName, qlblName2, qlblMaster, lblTotal})
        l->SetCaption(QString());
    // Closing rows have just a caption, held in Name1. It goes to lblTotal, and the key labels
    // stay empty.
    const bool summary = r.IsSubTotal || r.IsOther || r.IsTotal || r.IsSubTotal_Last || r.IsOther_Last || r.IsTotal_Last;
    if (summary) {
        lblTotal->SetCaption(FixedToStr(r.Name1));
    } else {
        const QString cd1 = FixedToStr(r.CD1);
        switch (FMasterKnd) {
        case 0:
            qlblCode->SetCaption(PsPadCode(cd1, 6));
            // Staff names use qlblName even without departments, when the title stands in
            // qlblTitleName2. Both start at 160 on their band's first key line, so name and title
            // still line up.
            qlblName->SetCaption(FixedToStr(r.Name1));
            if (IsUseClss() && r.CD3 != 0)
                qlblMaster->SetCaption(QStringLiteral("(%1  %2)").arg(PsPadCode(r.CD3, 3), FixedToStr(r.Name3)));
            break;
        case 1:
            qlblCode->SetCaption(PsPadCode(cd1, 6));
            qlblName->SetCaption(FixedToStr(r.Name1));
            qlblName2->SetCaption(FixedToStr(r.SubName1));
            if (IsUseTanto() && r.CD3 != 0)
                qlblMaster->SetCaption(QStringLiteral("(%1  %2)").arg(PsPadCode(r.CD3, 6), FixedToStr(r.Name3)));
            break;
        case 3:
            qlblCode->SetCaption(cd1);
            qlblName->SetCaption(FixedToStr(r.Name1));
            qlblName2->SetCaption(FixedToStr(r.SubName1));
            // The goods group prints its code alone, while departments and staff members print
            // code and name. A CD3 of 0 means there is no parent, and nothing prints.
            if (IsUseGoodsGr() && r.CD3 != 0)
                qlblMaster->SetCaption(QStringLiteral("(%1)").arg(PsPadCode(r.CD3, 3)));
            break;
        default:
            qlblCode2->SetCaption(PsPadCode(cd1, 3));
            qlblName2->SetCaption(FixedToStr(r.Name1));
            break;
        }
    }
    // Follows the filling above: labels without text are switched off, so those sharing a place do
    // not print over each other.
    for (TssQRLabel* l : {qlblCode, qlblCode2, qlblName, qlblName2, qlblMaster, lblTotal})
        ShowPrintable(l, !l->Caption().isEmpty());
    static const char* const captions[3][3] = {
        {"当　期", "前　期", "累計比"}, {"当　年", "前　年", "累計比"}, {"売上高", "粗利額", "粗利率"}};
    // For modes up to 161 FKndCyohyo is the caller's LK_Term, so the limit keeps the index inside
    // the three caption sets.
    const int k = std::clamp(FKndCyohyo, 0, 2);
    qlblTitleMonthGak1->SetCaption(QString::fromUtf8(captions[k][0]));
    qlblTitleMonthGak2->SetCaption(QString::fromUtf8(captions[k][1]));
    qlblTitleLower->SetCaption(QString::fromUtf8(captions[k][2]));
    // Cleared up front because the loops below skip some months, rates and totals, and a skipped
    // label would keep the previous row's figure.
    for (const char* p : {"qlblMonthGak1_", "qlblMonthGak2_", "qlblRate"})
        for (int i = 0; i < 12; ++i)
            FigureLabel(QLatin1String(p), i)->SetCaption(QString());
    for (const char* p : {"qlblTotal1_", "qlblTotal2_", "qlblTotalRate"})
        for (int j = 0; j < 3; ++j)
            FigureLabel(QLatin1String(p), j)->SetCaption(QString());
    const int dsp = DMSuii->SuiiDspIdx();
    QString t;
    for (int i = 0; i < 12; ++i) {
        // Months up to the display index have been reached and print in full. With index 3, months
        // 0 to 3 show both amounts and months 4 to 11 have no first line and no rate.
        if (i <= dsp) {
            FormatCurrencyComma(r.Month_Gak1[i], t);
            FigureLabel(QStringLiteral("qlblMonthGak1_"), i)->SetCaption(t);
            FormatCurrencyComma(r.Month_Gak2[i], t);
            FigureLabel(QStringLiteral("qlblMonthGak2_"), i)->SetCaption(t);
            // A rate prints only when its flag is set; otherwise the cell stays blank, which
            // differs from a ratio of zero.
            if (r.Dsp_Rate[i]) {
                TssQRLabel* l = FigureLabel(QStringLiteral("qlblRate"), i);
                l->SetCaption(RateText(r.Month_Rate[i]) + QStringLiteral("%"));
                StyleRatio(l, r.Month_Rate[i]);
            }
        } else if (FKndCyohyo != 2) {
            // The sales reports show the comparison months still to come.
            FormatCurrencyComma(r.Month_Gak2[i], t);
            FigureLabel(QStringLiteral("qlblMonthGak2_"), i)->SetCaption(t);
        }
    }
    for (int j = 0; j < 3; ++j) {
        // While the display index is 0 to 5, no month of the second half has been reached and its
        // total column stays blank. The first half and the grand total print regardless.
        if (j == 1 && dsp < 6)
            continue;
        FormatCurrencyComma(r.Total_Gak1[j], t);
        FigureLabel(QStringLiteral("qlblTotal1_"), j)->SetCaption(t);
        FormatCurrencyComma(r.Total_Gak2[j], t);
        FigureLabel(QStringLiteral("qlblTotal2_"), j)->SetCaption(t);
        if (r.Total_Dsp_Rate[j]) {
            TssQRLabel* l = FigureLabel(QStringLiteral("qlblTotalRate"), j);
            l->SetCaption(RateText(r.Total_Rate[j]) + QStringLiteral("%"));
            StyleRatio(l, r.Total_Rate[j]);
        }
    }
    // Moved on last, since the code above needs the current index. After this the page header and
    // the need-data handler see the following row.
    ++FCurrentIdx;
    ++FRowNo;
}
