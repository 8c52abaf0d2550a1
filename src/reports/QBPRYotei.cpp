/*
 * Prints the month's schedule of expected receipts or payments. Execute sets the wording for the
 * mode, then loads, sorts and composes the rows once into FList. Each print pass takes a copy,
 * tmpList, and uses it up as a queue: the page heading and the need-data handler look at its front
 * row, and the detail band prints that row and removes it. Page breaks between staff members are
 * noticed one row ahead and carried to the next request for data by bNewPage.
 */
#include "reports/QBPRYotei.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "report/QBPRGroupPage.h"
#include "report/ssquickrpt.h"
#include "reports/QBReportsCommon.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

using namespace QBYotei;

namespace {

// Columns at 96 dpi inside the ruled frame (56 .. 1336).
constexpr int kPyWidth = 1376;
constexpr int kPyHeadHeight = 275; // the first ruled row starts here
constexpr int kPyRowHeight = 90;   // two print lines of 45
constexpr int kPyLine2 = 45;
constexpr int kPyNoX = 58, kPyNoW = 36;
constexpr int kPyNameX = 98, kPyNameW = 300;
constexpr int kPySiteX = 400, kPySiteW = 96;
constexpr int kPyZanX = 498, kPyZanW = 128;
// Six day ranges of 90 from x = 628 end at 1168, just before the billing column at 1170. The check
// column ends at 1334, inside the frame, so widening one column means moving those to its right.
constexpr int kPyYoteiX = 628, kPyYoteiW = 90;
constexpr int kPyBilX = 1170, kPyBilW = 104;
constexpr int kPyCheckX = 1278, kPyCheckW = 56;

// A code of -1 marks a subtotal or total row, and kSundryCd is not a single partner either. Such
// rows print without codes, phone, terms or billing date, and they do not start a staff member's
// pages.
bool PyIsPartner(const TCFYoteiRec& R)
{
    return R.cstm_cd != -1 && R.cstm_cd != kSundryCd;
}

} // namespace

TFMPRYotei::TFMPRYotei(TComponent* AOwner) : TFMQBPR_012(AOwner)
{
    SetName(QStringLiteral("FMPRYotei"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    // The heading band is sized to end where the first ruled row starts; the titles at 200 and 245
    // need that height.
    SizeBand96(PageHeaderBand1, kPyWidth, kPyHeadHeight);
    TssQRBand* h = PageHeaderBand1;
    qrlTanto = MakeLabel(h, QStringLiteral("qrlTanto"), QString(), 60, 160, 420, 16, 10, L);
    qrlOrder = MakeLabel(h, QStringLiteral("qrlOrder"), QString(), 560, 160, 260, 16, 10, C);
    qrlMonth = MakeLabel(h, QStringLiteral("qrlMonth"), QString(), 1000, 160, 326, 16, 10, R);
    // Column titles: line 1 from 185, line 2 from 230.
    const int t1 = 200;
    const int t2 = 245;
    MakeLabel(h, QStringLiteral("qrlNoHead"), QStringLiteral("行"), kPyNoX, t1, kPyNoW, 14, 9, C);
    // Titles whose text or visibility depends on the mode are kept in members for Execute to set;
    // the fixed ones are made and not kept.
    qrlNameHead = MakeLabel(h, QStringLiteral("qrlNameHead"), QString(), kPyNameX, t1, kPyNameW, 14, 9, L);
    MakeLabel(h, QStringLiteral("qrlSiteHead"), QStringLiteral("サ　イ　ト"), kPySiteX, t1, kPySiteW, 14, 9, C);
    qrlBilYmdHead = MakeLabel(h, QStringLiteral("qrlBilYmdHead"), QStringLiteral("前回請求日"), kPySiteX, t2, kPySiteW, 14, 9, C);
    qrlZanHead = MakeLabel(h, QStringLiteral("qrlZanHead"), QString(), kPyZanX, t1, kPyZanW, 14, 9, C);
    MakeLabel(h, QStringLiteral("qrlTairyuHead"), QStringLiteral("( 内、 滞 留 額 )"), kPyZanX, t2, kPyZanW, 14, 9, C);
    qrlYoteiHead = MakeLabel(h, QStringLiteral("qrlYoteiHead"), QString(), kPyYoteiX, t1, kPyYoteiW * 6, 14, 9, C);
    const QString ranges[6] = {QStringLiteral("1日　～　5日"),   QStringLiteral("6日　～　10日"),
                               QStringLiteral("11日　～　15日"), QStringLiteral("16日　～　20日"),
                               QStringLiteral("21日　～　25日"), QStringLiteral("26日　～　末日")};
    for (int i = 0; i < 6; ++i)
        MakeLabel(h, QStringLiteral("qrlYoteiHead%1").arg(i + 1), ranges[i], kPyYoteiX + i * kPyYoteiW, t2, kPyYoteiW, 14,
                  8, C);
    qrlBilGakHead = MakeLabel(h, QStringLiteral("qrlBilGakHead"), QStringLiteral("前回請求額"), kPyBilX, t1, kPyBilW, 14, 9, C);
    MakeLabel(h, QStringLiteral("qrlCheckHead"), QStringLiteral("ﾁｪｯｸ"), kPyCheckX, t1, kPyCheckW, 14, 9, C);
    MakeShape(h, QStringLiteral("qshpYoteiHead"), TssQRShapeType::qrsHorLine, kPyYoteiX, 230, kPyYoteiW * 6, 1);

    ssQRBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("ssQRBand1"), kPyWidth, kPyRowHeight);
    TssQRBand* d = ssQRBand1;
    // Text sits 15 below the top of its print line: 15 and 60 here, and likewise 200 and 245 in
    // the heading, whose lines start at 185 and 230.
    const int y1 = 15;
    const int y2 = kPyLine2 + 15;
    qrlNo = MakeLabel(d, QStringLiteral("qrlNo"), QString(), kPyNoX, y1, kPyNoW, 14, 9, R);
    // The name column is shared by three fields: staff code at 98, partner code at 150 and the
    // name from 202 with the remaining 196. The phone number takes the name's place on the second
    // line.
    qrlTantoCd = MakeLabel(d, QStringLiteral("qrlTantoCd"), QString(), kPyNameX, y1, 50, 14, 9, L);
    qrlCstmCd = MakeLabel(d, QStringLiteral("qrlCstmCd"), QString(), kPyNameX + 52, y1, 50, 14, 9, L);
    qrlName = MakeLabel(d, QStringLiteral("qrlName"), QString(), kPyNameX + 104, y1, kPyNameW - 104, 14, 9, L);
    qrlPhone = MakeLabel(d, QStringLiteral("qrlPhone"), QString(), kPyNameX + 104, y2, kPyNameW - 104, 14, 9, L);
    qrlSite = MakeLabel(d, QStringLiteral("qrlSite"), QString(), kPySiteX, y1, kPySiteW, 14, 9, C);
    qrlBilYmd = MakeLabel(d, QStringLiteral("qrlBilYmd"), QString(), kPySiteX, y2, kPySiteW, 14, 9, C);
    qrlZan = MakeLabel(d, QStringLiteral("qrlZan"), QString(), kPyZanX, y1, kPyZanW, 14, 9, R);
    qrlTairyu = MakeLabel(d, QStringLiteral("qrlTairyu"), QString(), kPyZanX, y2, kPyZanW, 14, 9, R);
    for (int i = 0; i < 6; ++i)
        qrlYotei[i] = MakeLabel(d, QStringLiteral("qrlYotei%1").arg(i + 1), QString(), kPyYoteiX + i * kPyYoteiW, y1,
                                kPyYoteiW - 4, 14, 9, R);
    qrlBilGak = MakeLabel(d, QStringLiteral("qrlBilGak"), QString(), kPyBilX, y1, kPyBilW - 4, 14, 9, R);
    MakeShape(d, QStringLiteral("qshpCheck"), TssQRShapeType::qrsRectangle, kPyCheckX + 14, 12, 28, 22);
    d->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { NeedData(MoreData); };

    FDMYotei = new TDMYotei(this);
    InitAPYoteiRec(FAPYoteiRec);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

TFMPRYotei::~TFMPRYotei()
{
    DoDestroy();
    // The handler captures this object and reads tmpList, which is gone once the base destructor
    // runs.
    qrpBase->OnNeedData = nullptr;
}

QString TFMPRYotei::NameText(const TCFYoteiRec& Row)
{
    const QString nm = FixedToStr(Row.cstm_nm);
    const QString br = FixedToStr(Row.branch_nm);
    return br.isEmpty() ? nm : nm + QStringLiteral("／") + br;
}

// Pads on the left to 15 characters, so a text of five gets ten blanks inside the brackets; a
// longer one is not cut. The conversion is to UTF-8 because that is what asprintf expects for %s.
QString TFMPRYotei::TairyuText(Currency Value)
{
    return QString::asprintf("(%15s)", AmountText(Value).toUtf8().constData());
}

bool TFMPRYotei::Execute(int LK_Mode, bool LK_FromMenu, const TAPYoteiRec& LK_APYoteiRec)
{
    FMode = LK_Mode;
    FFromMenu = LK_FromMenu;
    const bool sales = IsSalesMode(FMode);
    const QString word = sales ? QStringLiteral("得　意　先") : QStringLiteral("仕　入　先");
    qrlNameHead->SetCaption((IsUseTanto() ? QStringLiteral("担当   コード ") : QStringLiteral("       コード ")) + word +
                            QStringLiteral("　名／営　業　所　名"));
    qrlZanHead->SetCaption(sales ? QStringLiteral("売掛残高") : QStringLiteral("買掛残高"));
    qrlYoteiHead->SetCaption(sales ? QStringLiteral("回収予定") : QStringLiteral("支払予定"));
    // Billing date and amount belong to the sales side. Heading and cell are switched together; in
    // payment mode DetailBeforePrint still fills the cells, but they stay hidden.
    ShowPrintable(qrlBilYmdHead, sales);
    ShowPrintable(qrlBilGakHead, sales);
    ShowPrintable(qrlBilYmd, sales);
    ShowPrintable(qrlBilGak, sales);
    FIsDspGepo = TDMYotei::IsDspGepo(FMode);
    FAPYoteiRec = LK_APYoteiRec;
    SetCaption(YoteiTitle(FMode));
    SetReportTitle(YoteiTitle(FMode));
    qlaTitle->SetCaption(sales ? QStringLiteral("入　金　予　定　表") : QStringLiteral("支　払　予　定　表"));
    // Staff grouping needs both the menu and staff mode; outside the menu the rows are sorted
    // without it.
    const bool staffBreak = FFromMenu && FAPYoteiRec.TantoEnabled;
    FList = FDMYotei->LoadYoteiRows(FMode, FAPYoteiRec.YYYYMM, FAPYoteiRec.TantoEnabled);
    // Sorting comes before composing. Sorting a composed list could move a subtotal away from the
    // partners it closes, and NeedData finds the page breaks by that order.
    SortYoteiRows(FList, FAPYoteiRec, staffBreak);
    ComposeYoteiReport(FList, FMode, FAPYoteiRec, FFromMenu, FIsDspGepo);
    return PrintReport();
}

void TFMPRYotei::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_012::qrpBaseBeforePrint(Sender, PrintReport);
    FRowNo = 0;
    // A pass that was stopped with a break still due must not hand it on to the next one.
    bNewPage = false;
    // Each pass (a preview, then the print) prints all rows again.
    tmpList = FList;
}

void TFMPRYotei::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_012::PageHeaderBand1BeforePrint(Sender, PrintBand);
    const int ym = FAPYoteiRec.YYYYMM;
    // Appending day 01 turns the six-digit month into the eight-digit date the era formatter
    // takes.
    qrlMonth->SetCaption(EraDateText(QStringLiteral("ze\"年\"zm\"月分\""), ym * 100 + 1));
    qrlOrder->SetCaption(QStringLiteral("（%1）").arg(YoteiSortName(FMode, FAPYoteiRec.SortMode)));
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(DMQB_MASTER->GepoDispYMD2(ym, DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
    QString tanto;
    // The front row is the next one to print, so after a break the heading already names the new
    // staff member. Rows of the sundry staff code get the label without a name, and an empty queue
    // leaves the caption blank.
    if (FAPYoteiRec.TantoEnabled && !tmpList.isEmpty()) {
        const TCFYoteiRec& r = tmpList.first();
        tanto = r.tanto_cd == kSundryCd
                    ? QStringLiteral("担当者:")
                    : QStringLiteral("担当者:%1（%2）").arg(FixedToStr(r.tanto_nm), QString::asprintf("%.6d", r.tanto_cd));
    }
    qrlTanto->SetCaption(tanto);
}

// Works in two steps. With a subtotal in front and a partner behind it, bNewPage is set and the
// subtotal still prints on the old page. The next call finds the partner in front, starts the page
// and restarts the row numbers. A subtotal followed by another closing row sets nothing, so the
// closing rows stay together.
void TFMPRYotei::NeedData(bool& MoreData)
{
    // Set before the early return below, so that a page break does not end the report.
    MoreData = !tmpList.isEmpty();
    if (StartDueGroupPage(qrpBase, bNewPage)) {
        FRowNo = 0;
        return;
    }
    // A staff subtotal followed by a partner ends its staff member's pages.
    if (tmpList.size() > 1 && tmpList.at(0).cstm_cd == -1 && PyIsPartner(tmpList.at(1)))
        bNewPage = true;
}

void TFMPRYotei::DetailBeforePrint(bool& PrintBand)
{
    if (tmpList.isEmpty()) {
        PrintBand = false;
        return;
    }
    const TCFYoteiRec row = tmpList.first();
    const bool partner = PyIsPartner(row);
    // Subtotals and closing rows are numbered too, not only partners.
    qrlNo->SetCaption(QString::number(++FRowNo));
    const QString tantoCd = QString::asprintf("%.6d", row.tanto_cd);
    // Codes print with six digits, 42 as 000042. The staff code 999999 is left blank, as is the
    // code of a row that is no partner.
    qrlTantoCd->SetCaption(partner && IsUseTanto() && tantoCd != QLatin1String("999999") ? tantoCd : QString());
    qrlCstmCd->SetCaption(partner ? QString::asprintf("%.6d", row.cstm_cd) : QString());
    qrlName->SetCaption(NameText(row));
    qrlPhone->SetCaption(partner ? QStringLiteral("TEL:") + FixedToStr(row.phone_no) : QString());
    QString site;
    if (partner)
        FormatClosingDays(row.close_day, row.sight, row.rcv_pay_day, site);
    qrlSite->SetCaption(site);
    qrlBilYmd->SetCaption(partner ? EraDateText(QStringLiteral("ZE.ZM.ZD"), row.seikyu_ymd) : QString());
    // The blank at the end keeps the digits off the right edge, roughly where the closing bracket
    // stands in the overdue cell below.
    qrlZan->SetCaption(AmountText(row.kake_zan) + QStringLiteral(" "));
    qrlTairyu->SetCaption(TairyuText(row.tairyu_gak));
    for (int i = 0; i < 6; ++i)
        qrlYotei[i]->SetCaption(AmountText(row.yotei_gak[i]));
    qrlBilGak->SetCaption(AmountText(row.seikyu_zan));
    // Removed last: from here on the front of the queue has to be the next row, for the page
    // heading as well as for NeedData.
    tmpList.removeFirst();
}
