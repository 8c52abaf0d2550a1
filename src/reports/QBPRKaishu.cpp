/*
 * Prints the list of amounts due and settled per partner, for customers or suppliers depending on
 * the mode. Execute loads, sorts and totals the rows into FList, and each print run works on a
 * copy, tmpList, used as a queue. NeedData looks at the front of the queue to decide on page
 * breaks, DetailBeforePrint prints the front row and removes it, and the page header and footer
 * read what is left. The order matters: the header takes the staff member from the row still to
 * come, and the footer takes an empty queue as the end of the report.
 */
#include "reports/QBPRKaishu.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "report/QBPRGroupPage.h"
#include "report/ssquickrpt.h"
#include "reports/QBReportsCommon.h"
#include "shell/QBTextUtils.h"

using namespace QBKaishu;

namespace {

// Columns at 96 dpi inside the frame (56 .. 1336).
constexpr int kKsWidth = 1376;
// The lowest heading line starts at 168 and is 13 high, so it ends at 181, just inside the band.
constexpr int kKsHeadHeight = 185;
constexpr int kKsRowHeight = 24;
// Each column starts 2 after the end of the one before: 58 + 34 = 92, so the code column starts at
// 94. The six forecast columns end at 902 + 6 * 72 = 1334, inside the frame. A wider column
// therefore means moving those to its right.
constexpr int kKsNoX = 58, kKsNoW = 34;
constexpr int kKsCodeX = 94, kKsCodeW = 52;
constexpr int kKsHeadX = 148, kKsHeadW = 24;
constexpr int kKsNameX = 174, kKsNameW = 210;
constexpr int kKsYokaishuX = 386, kKsAmountW = 92;
constexpr int kKsJissekiX = 480;
constexpr int kKsRatioX = 574, kKsRatioW = 48;
constexpr int kKsTairyu2X = 624, kKsTairyuW = 86;
constexpr int kKsTairyu1X = 712;
constexpr int kKsSightX = 800, kKsSightW = 100;
constexpr int kKsYoteiX = 902, kKsYoteiW = 72;
// Heading lines: one line captions in the middle, two line captions above
// and below it.
constexpr int kKsHead1 = 150, kKsHeadMid = 159, kKsHead2 = 168;

bool KsIsTotal(const TKaishuRec& R)
{
    // These codes in CstmCd mark the rows that sum up others; they are not partner codes, so the
    // detail line prints neither code, initial nor terms for them.
    return R.CstmCd == kKaishuSundryCd || R.CstmCd == kKaishuStaffSubtotalCd || R.CstmCd == kKaishuTermSubtotalCd;
}

} // namespace

TFMPRKaishu::TFMPRKaishu(TComponent* AOwner) : TFMQBPR_015(AOwner)
{
    SetName(QStringLiteral("FMPRKaishu"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    SizeBand96(PageHeaderBand1, kKsWidth, kKsHeadHeight);
    TssQRBand* h = PageHeaderBand1;
    qrlPrintKikan = MakeLabel(h, QStringLiteral("qrlPrintKikan"), QString(), 70, 118, 278, 15, 10, C);
    qrlTantoName = MakeLabel(h, QStringLiteral("qrlTantoName"), QString(), 70, 66, 420, 15, 10, L);
    qrlSortName = MakeLabel(h, QStringLiteral("qrlSortName"), QString(), 360, 118, 200, 15, 10, L);
    qrlBilDay = MakeLabel(h, QStringLiteral("qrlBilDay"), QString(), 70, 90, 200, 15, 10, L);
    MakeLabel(h, QStringLiteral("qrlNoHead"), QStringLiteral("行"), kKsNoX, kKsHeadMid, kKsNoW, 13, 9, C);
    MakeLabel(h, QStringLiteral("qrlCodeHead"), QStringLiteral("コード"), kKsCodeX, kKsHeadMid, kKsCodeW, 13, 9, C);
    MakeLabel(h, QStringLiteral("qrlInitialHead"), QStringLiteral("頭"), kKsHeadX, kKsHeadMid, kKsHeadW, 13, 9, C);
    // Headings created without a caption depend on the mode and are filled by SetHeadings.
    qrlNameHead = MakeLabel(h, QStringLiteral("qrlNameHead"), QString(), kKsNameX, kKsHeadMid, kKsNameW, 13, 8, C);
    qrlYokaishuHead = MakeLabel(h, QStringLiteral("qrlYokaishuHead"), QString(), kKsYokaishuX, kKsHeadMid, kKsAmountW, 13,
                                9, C);
    qrlJissekiHead = MakeLabel(h, QStringLiteral("qrlJissekiHead"), QString(), kKsJissekiX, kKsHeadMid, kKsAmountW, 13, 9, C);
    qrlRatioHead = MakeLabel(h, QStringLiteral("qrlRatioHead"), QString(), kKsRatioX, kKsHeadMid, kKsRatioW, 13, 9, C);
    // Spans both columns below it: 712 + 86 - 624 = 174 wide.
    MakeLabel(h, QStringLiteral("qrlTairyuHead"), QStringLiteral("滞　　留　　額"), kKsTairyu2X, kKsHead1,
              kKsTairyu1X + kKsTairyuW - kKsTairyu2X, 13, 9, C);
    MakeLabel(h, QStringLiteral("qrlTairyu2Head"), QStringLiteral("２か月以上"), kKsTairyu2X, kKsHead2, kKsTairyuW, 13, 9, C);
    MakeLabel(h, QStringLiteral("qrlTairyu1Head"), QStringLiteral("１か月以内"), kKsTairyu1X, kKsHead2, kKsTairyuW, 13, 9, C);
    MakeLabel(h, QStringLiteral("qrlYakujoHead"), QStringLiteral("約　定"), kKsSightX, kKsHead1, kKsSightW, 13, 9, C);
    qrlSightHead = MakeLabel(h, QStringLiteral("qrlSightHead"), QString(), kKsSightX, kKsHead2, kKsSightW, 13, 7, C);
    qrlYoteiHead = MakeLabel(h, QStringLiteral("qrlYoteiHead"), QString(), kKsYoteiX, kKsHead1, kKsYoteiW * 6, 13, 9, C);
    const QString months[6] = {QStringLiteral("１か月以内"), QStringLiteral("２か月以内"), QStringLiteral("３か月以内"),
                               QStringLiteral("４か月以内"), QStringLiteral("５か月以内"), QStringLiteral("６か月以上")};
    for (int i = 0; i < 6; ++i)
        MakeLabel(h, QStringLiteral("qrlYotei%1Head").arg(i + 1), months[i], kKsYoteiX + i * kKsYoteiW, kKsHead2, kKsYoteiW,
                  13, 9, C);
    // The rules lie at 166, between the upper captions, which end at 163, and the lower ones,
    // which start at 168.
    MakeShape(h, QStringLiteral("qshpTairyuHead"), TssQRShapeType::qrsHorLine, kKsTairyu2X, 166,
              kKsTairyu1X + kKsTairyuW - kKsTairyu2X, 1);
    MakeShape(h, QStringLiteral("qshpYakujoHead"), TssQRShapeType::qrsHorLine, kKsSightX, 166, kKsSightW, 1);
    MakeShape(h, QStringLiteral("qshpYoteiHead"), TssQRShapeType::qrsHorLine, kKsYoteiX, 166, kKsYoteiW * 6 - 2, 1);

    ssQRBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("ssQRBand1"), kKsWidth, kKsRowHeight);
    TssQRBand* d = ssQRBand1;
    const int y = 5;
    qrlNo = MakeLabel(d, QStringLiteral("qrlNo"), QString(), kKsNoX, y, kKsNoW - 2, 13, 9, R);
    qrlCstmCode = MakeLabel(d, QStringLiteral("qrlCstmCode"), QString(), kKsCodeX, y, kKsCodeW, 13, 9, C);
    qrlHead = MakeLabel(d, QStringLiteral("qrlHead"), QString(), kKsHeadX, y, kKsHeadW, 13, 9, C);
    qrlName = MakeLabel(d, QStringLiteral("qrlName"), QString(), kKsNameX, y, kKsNameW, 13, 9, L);
    qrlYokaishu = MakeLabel(d, QStringLiteral("qrlYokaishu"), QString(), kKsYokaishuX, y, kKsAmountW - 2, 13, 9, R);
    qrlJisseki = MakeLabel(d, QStringLiteral("qrlJisseki"), QString(), kKsJissekiX, y, kKsAmountW - 2, 13, 9, R);
    qrlRatio = MakeLabel(d, QStringLiteral("qrlRatio"), QString(), kKsRatioX, y, kKsRatioW - 2, 13, 9, R);
    qrlTairyu2 = MakeLabel(d, QStringLiteral("qrlTairyu2"), QString(), kKsTairyu2X, y, kKsTairyuW - 2, 13, 9, R);
    qrlTairyu1 = MakeLabel(d, QStringLiteral("qrlTairyu1"), QString(), kKsTairyu1X, y, kKsTairyuW - 2, 13, 9, R);
    qrlSight = MakeLabel(d, QStringLiteral("qrlSight"), QString(), kKsSightX, y, kKsSightW, 13, 9, C);
    // Placed by the same step as the month headings above, so amount i stands under heading i.
    for (int i = 0; i < 6; ++i)
        qrlYoteigak[i] = MakeLabel(d, QStringLiteral("qrlYoteigak%1").arg(i + 1), QString(), kKsYoteiX + i * kKsYoteiW, y,
                                   kKsYoteiW - 2, 13, 9, R);
    // The handlers hand the work to this object and capture it, which is why the destructor takes
    // back those on the base form's parts.
    d->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { NeedData(MoreData); };
    PageFooterBand1->BeforePrint = [this](TssQRCustomBand*, bool&) { PageFooterBand1BeforePrint(); };

    FDMKaishu = new TDMKaishu(this);
    InitAPKaishuRec(FAPKaishuRec);
}

TFMPRKaishu::~TFMPRKaishu()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
    PageFooterBand1->BeforePrint = nullptr;
}

QString TFMPRKaishu::NameText(const TKaishuRec& Row)
{
    // The branch is joined with a slash when there is one; without it the partner name stands
    // alone, with no trailing slash.
    const QString nm = FixedToStr(Row.CstmNm);
    const QString br = FixedToStr(Row.BranchNm);
    return br.isEmpty() ? nm : nm + QStringLiteral("／") + br;
}

void TFMPRKaishu::SetHeadings()
{
    const bool sales = IsSalesMode(FMode);
    qrlNameHead->SetCaption(sales ? QStringLiteral("得　意　先　名／営　業　所　名")
                                  : QStringLiteral("支　払　先　名／営　業　所　名"));
    qrlYokaishuHead->SetCaption(sales ? QStringLiteral("当月要回収額") : QStringLiteral("当月要支払額"));
    qrlJissekiHead->SetCaption(sales ? QStringLiteral("当月回収額") : QStringLiteral("当月支払額"));
    qrlRatioHead->SetCaption(sales ? QStringLiteral("回収率") : QStringLiteral("支払率"));
    qrlSightHead->SetCaption(sales ? QStringLiteral("締日 回収ｻｲﾄ 入金日") : QStringLiteral("締日 支払ｻｲﾄ 支払日"));
    qrlYoteiHead->SetCaption(sales ? QStringLiteral("回　　収　　予　　定　　額")
                                   : QStringLiteral("支　　払　　予　　定　　額"));
}

bool TFMPRKaishu::Execute(int LK_Mode, bool LK_FromMenu, const TAPKaishuRec& LK_APKaishuRec)
{
    // Refreshed before anything is built, since the page header later reads LAST_PROC_YMD from it.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FMode = LK_Mode;
    FFromMenu = LK_FromMenu;
    bTairyuMsg = false;
    FIsDspGepo = TDMKaishu::IsDspGepo(FMode);
    // FMode must be set by now, as the wording for customers or suppliers follows from it.
    SetHeadings();
    FAPKaishuRec = LK_APKaishuRec;
    MakeReportData();
    // The list is emptied first, because Execute can run again on the same form and would
    // otherwise add the labels a second time.
    ClearAdjustLabels();
    for (TssQRLabel* l : {qrlYokaishu, qrlJisseki, qrlRatio, qrlTairyu2, qrlTairyu1})
        AddAdjustLabel(l, false);
    for (TssQRLabel* l : qrlYoteigak)
        AddAdjustLabel(l, false);
    AdjustLabels();
    return PrintReport();
}

void TFMPRKaishu::MakeReportData()
{
    const QString title = KaishuTitle(FMode);
    SetCaption(title);
    SetReportTitle(title);
    qlaTitle->SetCaption(title);
    // A closing day of 0 or less means no restriction to one closing day: the label is hidden and
    // its text emptied.
    const bool bil = FAPKaishuRec.BilDay > 0;
    ShowPrintable(qrlBilDay, bil);
    qrlBilDay->SetCaption(bil ? QStringLiteral("(%1日締め分)").arg(BilDayText(FAPKaishuRec.BilDay)) : QString());
    // Without the module the index falls back to 0.
    const int idx = DM_MOSINFO ? DM_MOSINFO->YMToProcIdx(FAPKaishuRec.YYYYMM) : 0;
    FList = FDMKaishu->LoadKaishuRows(FMode, FAPKaishuRec, idx);
    // Sorting must come before the totals are put in, or the subtotal rows would be sorted away
    // from the partners they close. The last argument is true only for a menu run with the staff
    // option on.
    SortKaishuList(FList, FAPKaishuRec, FFromMenu && FAPKaishuRec.TantoEnabled);
    const TKaishuReportInfo info = MakeReportSubTotal(FList, FMode, FAPKaishuRec, FFromMenu, FIsDspGepo);
    // Kept for the footer and the page header, which run later during printing.
    bTairyuMsg = info.TairyuMsg;
    bIs_ExistTarget = info.ExistTarget;
}

void TFMPRKaishu::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_015::qrpBaseBeforePrint(Sender, PrintReport);
    // Line number and pending page break are reset too, so that a second run does not start with
    // what the first one left.
    FRowNo = 0;
    bNewPage = false;
    // Each run (a preview, then the print from it) prints every row again.
    tmpList = FList;
}

void TFMPRKaishu::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_015::PageHeaderBand1BeforePrint(Sender, PrintBand);
    const int ym = FAPKaishuRec.YYYYMM;
    // The month becomes the date of its first day: 202403 * 100 + 1 = 20240301.
    qrlPrintKikan->SetCaption(EraDateText(QStringLiteral("ze\"年\"zm\"月分\""), ym * 100 + 1));
    qrlSortName->SetCaption(QStringLiteral("（%1）").arg(KaishuSortCaption(FMode, FAPKaishuRec.SortMode)));
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(DMQB_MASTER->GepoDispYMD2(ym, DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
    QString tanto;
    if (FAPKaishuRec.TantoEnabled) {
        tanto = QStringLiteral("担当者:");
        // The next row to print names the staff member, so a page opened after a staff subtotal
        // already shows the new one. With an empty queue, no target rows, or the sundry code as
        // staff code, the bare heading word stays.
        if (bIs_ExistTarget && !tmpList.isEmpty() && tmpList.first().TantoCd != kKaishuSundryCd) {
            const int cd = tmpList.first().TantoCd;
            QString nm;
            // A staff code whose name is not found leaves the line empty. The code is padded to
            // six digits: 123 becomes 000123.
            tanto = GetTantoNameOrClear(cd, nm, false) ? QStringLiteral("担当者:%1（%2）").arg(nm, QString::asprintf("%.6d", cd))
                                                      : QString();
        }
    }
    qrlTantoName->SetCaption(tanto);
}

void TFMPRKaishu::PageFooterBand1BeforePrint()
{
    QString note;
    // The queue is empty once the last row has been printed, so the note appears at the end of the
    // report and not on the pages before. On other pages the empty text clears the label.
    if (tmpList.isEmpty() && bTairyuMsg)
        note = IsSalesMode(FMode) ? QStringLiteral("※入金超過等により売掛金滞留額がマイナス金額となっている得意先が存在します。"
                                                   "そのため、合計等が本来の要回収額とは異なります。")
                                  : QStringLiteral("※支払超過等により買掛金滞留額がマイナス金額となっている仕入先が存在します。"
                                                   "そのため、合計等が本来の要支払額とは異なります。");
    qlblFootNote1->SetCaption(note);
}

void TFMPRKaishu::NeedData(bool& MoreData)
{
    // Set before the early return below, so that the caller gets an answer on that path too.
    MoreData = !tmpList.isEmpty();
    // Carries out the break noted by an earlier call. By then the subtotal row has been printed
    // and removed, so the new page begins with the row after it, numbered from 1 again.
    if (StartDueGroupPage(qrpBase, bNewPage)) {
        FRowNo = 0;
        return;
    }
    // A staff subtotal followed by a partner ends its staff member's pages.
    if (tmpList.size() > 1 && tmpList.at(0).CstmCd == kKaishuStaffSubtotalCd &&
        tmpList.at(1).CstmCd != kKaishuStaffSubtotalCd && tmpList.at(1).CstmCd != kKaishuSundryCd)
        bNewPage = true;
}

void TFMPRKaishu::DetailBeforePrint(bool& PrintBand)
{
    // With an empty queue there is no first row to read, so the band is suppressed.
    if (tmpList.isEmpty()) {
        PrintBand = false;
        return;
    }
    // A copy, since the ratio is written into it here and the row leaves the queue at the end.
    TKaishuRec row = tmpList.first();
    const bool total = KsIsTotal(row);
    SetKaishuRatio(row);
    // Total rows are numbered as well. The count goes on over an ordinary page overflow and
    // restarts only with a new staff page or a new run.
    qrlNo->SetCaption(QString::number(++FRowNo));
    qrlCstmCode->SetCaption(total ? QString() : QString::asprintf("%.6d", row.CstmCd));
    qrlHead->SetCaption(total ? QString() : FixedToStr(row.InitialWord));
    qrlName->SetCaption(NameText(row));
    qrlYokaishu->SetCaption(AmountText(row.Yokaishu));
    qrlJisseki->SetCaption(AmountText(row.Jisseki));
    // Filled by SetKaishuRatio above; reading it before that call would print whatever the loaded
    // row held.
    qrlRatio->SetCaption(FixedToStr(row.Ratio));
    qrlTairyu2->SetCaption(AmountText(row.Tairyu2));
    qrlTairyu1->SetCaption(AmountText(row.Tairyu1));
    qrlSight->SetCaption(total ? QString() : KaishuTermText(row));
    for (int i = 0; i < 6; ++i)
        qrlYoteigak[i]->SetCaption(AmountText(row.Yoteigak[i]));
    // Removed last, after its values are on the labels. This is what moves the report on: without
    // it NeedData would report the same row again and again.
    tmpList.removeFirst();
}
