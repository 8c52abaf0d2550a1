/*
 * Prints a month's balance list by working through parallel queues of rows, row kinds and rank
 * texts. Execute stores the conditions, lays the bands out for 24 or 30 lines, builds the list
 * once and starts the print. Each run then copies the list into the tmp queues; the detail band
 * takes one row off their heads and leaves its breakdown in FUchiwakeVal, which the sub-detail
 * band prints line by line. Both bands count into FLinesOnPage, which the page header sets back to
 * 0, so a page breaks after GyoCount lines of either sort.
 */
#include "reports/QBPRKakekin.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "report/QBPRGroupPage.h"
#include "report/ssquickrpt.h"
#include "reports/QBReportsCommon.h"
#include "shell/QBTextUtils.h"

#include <algorithm>
#include <iterator>

using namespace QBKakekin;

namespace {

constexpr int kPkWidth = 1376;
// The rows start under the heading rule of the base at 185. 24 rows of 30
// fill the base's ruled rows down to its last rule; 30 rows of 25 need
// their own rules and a lower footer to fit the sheet.
constexpr int kPkHeadHeight = 185;
constexpr int kPkRowH24 = 30;
constexpr int kPkRowH30 = 25;
// One rule under each of the first 29 rows; the thirtieth row ends on the bottom edge of the
// frame.
constexpr int kPkRules30 = 29;
constexpr int kPkFootH24 = 50;
constexpr int kPkFootH30 = 36;
constexpr int kPkFrameTop = 147;
// Heading lines between the page frame and the heading rule.
constexpr int kPkHead1 = 153;
constexpr int kPkHead2 = 168;
constexpr int kPkHeadMid = 160;

// The amount columns: previous, collected, rate, credit, returns, net,
// outer tax, inner tax, month-end.
constexpr int kPkCellCount = 9;
// Left edges and widths run in parallel: index i is the same amount in both arrays, in both
// heading lines and in the detail cells. Columns stand 4 apart, for example 430 + 98 = 528 with
// the next at 532, and the last ends at 1332, inside the frame's right edge at 1336.
constexpr int kPkCellX[kPkCellCount] = {430, 532, 634, 686, 788, 885, 987, 1084, 1206};
constexpr int kPkCellW[kPkCellCount] = {98, 98, 48, 98, 93, 98, 93, 118, 126};

// Every kind other than Partner counts as a closing line, so a kind added later is treated as one
// here until this test is changed.
bool PkIsClosing(TKakekinRowKind K)
{
    return K != TKakekinRowKind::Partner;
}

} // namespace

// Creates each label once. Captions that depend on the mode, the sort order or the line count
// start empty and are filled by ApplyLayout and the page header; the positions given to the detail
// labels here are those of 24 lines and are placed again before each print.
TFMPRKakekin::TFMPRKakekin(TComponent* AOwner) : TFMQBPR_013(AOwner)
{
    SetName(QStringLiteral("FMPRKakekin"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    SizeBand96(PageHeaderBand1, kPkWidth, kPkHeadHeight);
    TssQRBand* h = PageHeaderBand1;
    qrlOrder = MakeLabel(h, QStringLiteral("qrlOrder"), QString(), 70, 118, 278, 15, 10, L);
    qrlTanto = MakeLabel(h, QStringLiteral("qrlTanto"), QString(), 360, 118, 500, 15, 10, L);
    qrlNoHead = MakeLabel(h, QStringLiteral("qrlNoHead"), QStringLiteral("行"), 58, kPkHeadMid, 40, 14, 9, C);
    MakeLabel(h, QStringLiteral("qrlInitialHead"), QStringLiteral("頭"), 100, kPkHeadMid, 30, 14, 9, C);
    MakeLabel(h, QStringLiteral("qrlCodeHead"), QStringLiteral("コード"), 132, kPkHeadMid, 62, 14, 9, C);
    qrlNameHead1 = MakeLabel(h, QStringLiteral("qrlNameHead1"), QString(), 196, kPkHead1, 230, 14, 9, C);
    qrlNameHead2 = MakeLabel(h, QStringLiteral("qrlNameHead2"), QString(), 196, kPkHead2, 230, 14, 9, C);
    for (int i = 0; i < kPkCellCount; ++i) {
        qrlHeads[i] = MakeLabel(h, QStringLiteral("qrlHead%1").arg(i), QString(), kPkCellX[i], kPkHead1, kPkCellW[i], 14, 8, C);
        qrlHeadsB[i] =
            MakeLabel(h, QStringLiteral("qrlHeadB%1").arg(i), QString(), kPkCellX[i], kPkHead2, kPkCellW[i], 14, 8, C);
    }
    // The rules of the 30-line layout lie on the page like the base's.
    for (int i = 0; i < kPkRules30; ++i)
        Rules30.push_back(MakeShape(qrpBase, QStringLiteral("qshpRule30_%1").arg(i + 1), TssQRShapeType::qrsHorLine, 56,
                                    kPkHeadHeight + (i + 1) * kPkRowH30, 1280, 1));

    ssQRBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("ssQRBand1"), kPkWidth, kPkRowH24);
    qrlNo = MakeLabel(ssQRBand1, QStringLiteral("qrlNo"), QString(), 58, 15, 40, 13, 9, R);
    qrlInitial = MakeLabel(ssQRBand1, QStringLiteral("qrlInitial"), QString(), 100, 15, 30, 13, 9, C);
    qrlCode = MakeLabel(ssQRBand1, QStringLiteral("qrlCode"), QString(), 132, 15, 62, 13, 9, C);
    qrlName = MakeLabel(ssQRBand1, QStringLiteral("qrlName"), QString(), 196, 2, 230, 13, 9, L);
    qrlBranch = MakeLabel(ssQRBand1, QStringLiteral("qrlBranch"), QString(), 210, 15, 216, 13, 9, L);
    for (int i = 0; i < kPkCellCount; ++i)
        qrlCells[i] = MakeLabel(ssQRBand1, QStringLiteral("qrlCell%1").arg(i), QString(), kPkCellX[i], 15, kPkCellW[i], 13, 9,
                                R);
    ssQRBand1->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    // The queue still holds the rows not yet printed, since DetailBeforePrint removes a row as it
    // prints it. When a new group page is started, the line numbers start over with it.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        MoreData = !tmpList.isEmpty();
        if (StartDueGroupPage(qrpBase, bNewPage))
            ResetRowNo();
    };

    // With the report itself as master, this band follows each detail line and asks for as many
    // lines as that row's breakdown has.
    ssQRSubDetail1 = new TssQRSubDetail(this);
    ssQRSubDetail1->SetName(QStringLiteral("ssQRSubDetail1"));
    ssQRSubDetail1->SetParent(qrpBase);
    ssQRSubDetail1->SetMaster(qrpBase);
    SizeBand96(ssQRSubDetail1, kPkWidth, kPkRowH24);
    qrlUchiwakeName = MakeLabel(ssQRSubDetail1, QStringLiteral("qrlUchiwakeName"), QString(), 330, 8, 196, 13, 9, R);
    qrlUchiwakeGak = MakeLabel(ssQRSubDetail1, QStringLiteral("qrlUchiwakeGak"), QString(), kPkCellX[1], 8, kPkCellW[1], 13,
                               9, R);
    ssQRSubDetail1->OnNeedData() = [this](TObject*, bool& MoreData) {
        MoreData = FUchiwakeCnt < FUchiwakeVal.size();
    };
    ssQRSubDetail1->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { SubDetailBeforePrint(PrintBand); };

    // Owned by this form, like the sub-detail band, so the destructor has no delete for it.
    FDMKakekin = new TDMKakekin(this);
    InitAPKakekinRec(FAPKakekinRec);
}

TFMPRKakekin::~TFMPRKakekin()
{
    DoDestroy();
    // The handler captures this and reads tmpList, so it is detached before the members are
    // destroyed and the base class is torn down.
    qrpBase->OnNeedData = nullptr;
}

// Walks a fixed table of captions and field pointers, one table for sales and one for purchases,
// and keeps the non-zero amounts. The table order is the print order. A sales row with CasGak
// 5000, FurikomiGak 300 and the rest 0 gives two lines, 現金入金 5000 and 振込料 300.
QList<TUchiwakeRec> TFMPRKakekin::MakeUchiwake(int Mode, const TKakekinRec& Row)
{
    struct TItem {
        const char16_t* Name;
        Currency TKakekinRec::*Field;
    };
    static const TItem uri[] = {{u"現金入金", &TKakekinRec::CasGak},     {u"預金入金", &TKakekinRec::YokinGak},
                                {u"手形受入", &TKakekinRec::DrfGak},     {u"電債受入", &TKakekinRec::DensaiGak},
                                {u"振込料", &TKakekinRec::FurikomiGak},  {u"売上値引", &TKakekinRec::NebikiGak},
                                {u"売上割引", &TKakekinRec::WaribikiGak}, {u"諸口", &TKakekinRec::ShokutiGak},
                                {u"相殺", &TKakekinRec::SosaiGak}};
    // UragakiGak and DensaiJotoGak are listed for purchases alone; on a sales row they would add
    // no line.
    static const TItem sire[] = {{u"現金支払", &TKakekinRec::CasGak},      {u"預金支払", &TKakekinRec::YokinGak},
                                 {u"手形振出", &TKakekinRec::DrfGak},      {u"電債振出", &TKakekinRec::DensaiGak},
                                 {u"振込料", &TKakekinRec::FurikomiGak},   {u"仕入値引", &TKakekinRec::NebikiGak},
                                 {u"仕入割引", &TKakekinRec::WaribikiGak}, {u"裏書手形", &TKakekinRec::UragakiGak},
                                 {u"電債譲渡", &TKakekinRec::DensaiJotoGak}, {u"諸口", &TKakekinRec::ShokutiGak},
                                 {u"相殺", &TKakekinRec::SosaiGak}};
    QList<TUchiwakeRec> out;
    auto take = [&](const TItem* Items, int N) {
        for (int i = 0; i < N; ++i)
            if (Row.*(Items[i].Field) != Currency())
                out << TUchiwakeRec{QString::fromUtf16(Items[i].Name), Row.*(Items[i].Field)};
    };
    if (IsSalesMode(Mode))
        take(uri, int(std::size(uri)));
    else
        take(sire, int(std::size(sire)));
    return out;
}

// The 24-line layout gets the bare name because the branch has a label of its own under it there.
QString TFMPRKakekin::NameText(const TKakekinRec& Row, bool ThirtyLines)
{
    const QString nm = FixedToStr(Row.CstmNm);
    const QString br = FixedToStr(Row.BranchNm);
    if (ThirtyLines && !br.isEmpty())
        return nm + QStringLiteral("／") + br;
    return nm;
}

// The 12 is a minimum width: an amount of five characters gets seven blanks before it, and one
// longer than twelve is printed whole and widens the cell.
QString TFMPRKakekin::UtiTaxText(Currency Value)
{
    if (Value == Currency())
        return QString();
    return QStringLiteral("(%1)").arg(AmountText(Value), 12);
}

// The conditions and the mode must be stored first, as ApplyLayout and BuildList read them from
// the members, and the list must be complete before PrintReport starts taking rows from it.
bool TFMPRKakekin::Execute(int LK_Mode, bool LK_FromMenu, const TAPKakekinRec& LK_APKakekinRec)
{
    FAPKakekinRec = LK_APKakekinRec;
    FMode = LK_Mode;
    FFromMenu = LK_FromMenu;
    FRowNo = 0;
    const QString title = FMode == 100 ? QStringLiteral("売掛金残高一覧表") : QStringLiteral("買掛金残高一覧表");
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    ApplyLayout();
    BuildList();
    return PrintReport();
}

// Sets every position and visibility for both layouts, not just the differences, so the same form
// can be executed again with the other line count.
void TFMPRKakekin::ApplyLayout()
{
    // Any value other than 24 is taken as 30, so the rest of the class has just two cases to
    // handle.
    GyoCount = FAPKakekinRec.PrtGyoCount == 24 ? 24 : 30;
    const bool thirty = GyoCount == 30;
    const bool sales = IsSalesMode(FMode);
    const int h = thirty ? kPkRowH30 : kPkRowH24;
    SizeBand96(ssQRBand1, kPkWidth, h);
    SizeBand96(ssQRSubDetail1, kPkWidth, h);
    // The base's heading rule stays; its row rules serve the 24-line rows.
    for (std::size_t i = 1; i < Rules.size(); ++i)
        ShowPrintable(Rules[i], !thirty);
    for (TssQRShape* s : Rules30)
        ShowPrintable(s, thirty);
    // Thirty rows end at 185 + 30 * 25 = 935 and twenty-four at 185 + 24 * 30 = 905, hence the
    // lower footer. The 30-line frame becomes 935 - 147 = 788 high instead of 780.
    const int foot = thirty ? kPkFootH30 : kPkFootH24;
    SizeBand96(PageFooterBand1, kPkWidth, foot);
    // The frame closes under the last row of the 30-line layout.
    PlaceAt96(ssQRShape1, 56, kPkFrameTop, 1280,
              thirty ? kPkHeadHeight + GyoCount * kPkRowH30 - kPkFrameTop : 780);
    // A 24-line row holds two text lines, the name at 2 and the branch with the amounts at 15. A
    // 30-line row has one text line at 6, so all its labels share that top.
    const int top = thirty ? 6 : 15;
    PlaceAt96(qrlNo, 58, top, 40, 13);
    PlaceAt96(qrlInitial, 100, top, 30, 13);
    PlaceAt96(qrlCode, 132, top, 62, 13);
    PlaceAt96(qrlBranch, 210, top, 216, 13);
    for (int i = 0; i < kPkCellCount; ++i)
        PlaceAt96(qrlCells[i], kPkCellX[i], top, kPkCellW[i], 13);
    PlaceAt96(qrlName, 196, thirty ? 6 : 2, 230, 13);
    const int sub = thirty ? 6 : 8;
    PlaceAt96(qrlUchiwakeName, 330, sub, 196, 13);
    PlaceAt96(qrlUchiwakeGak, kPkCellX[1], sub, kPkCellW[1], 13);
    ShowPrintable(qrlBranch, !thirty);
    const QString word = sales ? QStringLiteral("得  意  先  名") : QStringLiteral("仕  入  先  名");
    if (thirty) {
        ShowPrintable(qrlNameHead1, false);
        qrlNameHead2->SetCaption(word + QStringLiteral(" ／") + QStringLiteral("営　業　所　名"));
    } else {
        ShowPrintable(qrlNameHead1, true);
        qrlNameHead1->SetCaption(sales ? QStringLiteral("得　意　先　名") : QStringLiteral("仕　入　先　名"));
        qrlNameHead2->SetCaption(QStringLiteral("営　業　所　名"));
    }
    // Both heading lists need exactly kPkCellCount entries in column order, because the loop below
    // reads them by index; a column without a second line has an empty entry.
    const QStringList head1 =
        sales ? QStringList{QStringLiteral("前月末売掛金"), QStringLiteral("当月回収額"), QStringLiteral("回収率"),
                            QStringLiteral("当月掛売上高"), QStringLiteral("当月値引戻り高"), QStringLiteral("当月純掛"),
                            QStringLiteral("消費税等"), QStringLiteral("消費税等"), QStringLiteral("当月末売掛金")}
              : QStringList{QStringLiteral("前月末買掛金"), QStringLiteral("当月支払額"), QStringLiteral("支払率"),
                            QStringLiteral("当月掛仕入高"), QStringLiteral("当月値引戻し高"), QStringLiteral("当月純掛"),
                            QStringLiteral("消費税等"), QStringLiteral("消費税等"), QStringLiteral("当月末買掛金")};
    const QStringList head2 = {QStringLiteral("残高"),    QString(),       QString(),
                               QString(),                 QString(),       sales ? QStringLiteral("売上高") : QStringLiteral("仕入高"),
                               QStringLiteral("（外税）"), QStringLiteral("（内税）"), QStringLiteral("残高")};
    for (int i = 0; i < kPkCellCount; ++i) {
        qrlHeads[i]->SetCaption(head1.at(i));
        qrlHeadsB[i]->SetCaption(head2.at(i));
    }
}

void TFMPRKakekin::BuildList()
{
    FList = FDMKakekin->BuildKakekinList(FMode, FAPKakekinRec, FAPKakekinRec.YYYYMM, TKakekinVariant::Report, FFromMenu);
    RankList = FList.Ranks;
}

void TFMPRKakekin::ResetRowNo()
{
    FRowNo = FAPKakekinRec.SortMode == ksmRanking && FAPKakekinRec.RankingStart > 0 ? FAPKakekinRec.RankingStart - 1 : 0;
}

// Puts all per-run state back to its start, so that printing again begins with the full list.
void TFMPRKakekin::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_013::qrpBaseBeforePrint(Sender, PrintReport);
    ResetRowNo();
    bNewPage = false;
    // The rows are consumed while printing, so the run works on copies and FList stays whole.
    tmpList = FList.Rows;
    tmpKinds = FList.Kinds;
    tmpRankList = RankList;
    FUchiwakeVal.clear();
    FUchiwakeCnt = 0;
    FLinesOnPage = 0;
    FTantoText.clear();
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(DMQB_MASTER->GepoDispYMD(FAPKakekinRec.YYYYMM,
                                                    DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
    // The footnote is this list's own, whatever the base put there.
    const bool sales = IsSalesMode(FMode);
    qlblFootNote1->SetCaption(sales ? QStringLiteral("※請求書送付先以外の得意先の売上高は、請求書送付先の得意先の売上高に含まれています")
                                    : QString());
}

void TFMPRKakekin::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_013::PageHeaderBand1BeforePrint(Sender, PrintBand);
    // Reset here rather than at the break itself, so that a page begun for a new staff group also
    // starts its count at 0.
    FLinesOnPage = 0;
    const QString* sorts = IsSalesMode(FMode) ? KakekinSortCaptionsUri : KakekinSortCaptionsSire;
    // Keeps the index inside the three captions if the record carries a sort mode out of range.
    const int s = std::clamp(static_cast<int>(FAPKakekinRec.SortMode), 0, 2);
    qrlOrder->SetCaption(QStringLiteral("（%1）").arg(sorts[s]));
    qrlNoHead->SetCaption(FAPKakekinRec.SortMode == ksmRanking ? QStringLiteral("順位") : QStringLiteral("行"));
    // The staff shown is that of the next row to print. If that row is a closing line, the text of
    // the page before is kept, so a subtotal carried over to a new page still stands under its
    // staff's name.
    if (!FAPKakekinRec.TantoEnabled || tmpList.isEmpty()) {
        FTantoText.clear();
    } else if (!PkIsClosing(tmpKinds.first())) {
        const TKakekinRec& r = tmpList.first();
        // Code 999999 prints the heading without name or number; other codes are padded to six
        // digits, 12 as 000012.
        FTantoText = r.TantoCd == 999999
                         ? QStringLiteral("担当者:")
                         : QStringLiteral("担当者:%1（%2）").arg(FixedToStr(r.TantoNm), QString::asprintf("%.6d", r.TantoCd));
    }
    qrlTanto->SetCaption(FTantoText);
}

// Called before a line is printed, not after it: with GyoCount 24 the 25th line opens the new
// page, and a list of exactly 24 lines leaves no empty page behind.
void TFMPRKakekin::BreakWhenFull()
{
    if (FLinesOnPage >= GyoCount)
        qrpBase->NewPage();
}

void TFMPRKakekin::DetailBeforePrint(bool& PrintBand)
{
    if (tmpList.isEmpty()) {
        PrintBand = false;
        return;
    }
    // Must come before the row is removed: the page header reads the head of tmpList to name the
    // staff.
    BreakWhenFull();
    // Taken by value, because the row is still needed while the queues change below.
    const TKakekinRec row = tmpList.first();
    const TKakekinRowKind kind = tmpKinds.first();
    // Gives an empty text when there is no rank left, where first() would need a non-empty list.
    const QString rank = tmpRankList.value(0);
    const bool closing = PkIsClosing(kind);
    const bool ranking = FAPKakekinRec.SortMode == ksmRanking;
    QString no;
    if (ranking)
        no = rank;
    else
        no = QString::number(++FRowNo);
    // In ranking order a closing line has no number. In the other orders it takes the next one:
    // after partners 1 to 3 the subtotal is 4.
    qrlNo->SetCaption(closing && ranking ? QString() : no);
    qrlCode->SetCaption(closing ? QString() : QString::asprintf("%.6d", row.CstmCd));
    qrlInitial->SetCaption(closing ? QString() : FixedToStr(row.InitialWord));
    const bool thirty = GyoCount == 30;
    qrlName->SetCaption(NameText(row, thirty));
    qrlBranch->SetCaption(thirty || closing ? QString() : FixedToStr(row.BranchNm));
    qrlCells[0]->SetCaption(AmountText(row.ZenZan));
    qrlCells[1]->SetCaption(AmountText(row.KaishuGak));
    qrlCells[2]->SetCaption(KakekinRate(row));
    qrlCells[3]->SetCaption(AmountText(row.SouGak));
    qrlCells[4]->SetCaption(AmountText(row.ModoriGak));
    qrlCells[5]->SetCaption(AmountText(row.JunGak));
    qrlCells[6]->SetCaption(row.SotoTaxGak == Currency() ? QString() : AmountText(row.SotoTaxGak));
    qrlCells[7]->SetCaption(UtiTaxText(row.UtiTaxGak));
    qrlCells[8]->SetCaption(AmountText(row.TouZan));
    // A closing line followed by a partner line ends a staff's page group.
    if (closing && tmpKinds.size() > 1 && !PkIsClosing(tmpKinds.at(1)))
        bNewPage = true;
    // Must be ready before the sub-detail band asks for data. Closing lines get an empty list, so
    // no breakdown is printed under a total.
    FUchiwakeVal = FAPKakekinRec.UchiwakeVisible && !closing ? MakeUchiwake(FMode, row) : QList<TUchiwakeRec>();
    FUchiwakeCnt = 0;
    // The queues advance together; if one were skipped, later rows would print with another row's
    // kind or rank.
    tmpList.removeFirst();
    tmpKinds.removeFirst();
    if (!tmpRankList.isEmpty())
        tmpRankList.removeFirst();
    ++FLinesOnPage;
}

// Prints the next breakdown line of the row that DetailBeforePrint handled last.
void TFMPRKakekin::SubDetailBeforePrint(bool& PrintBand)
{
    if (FUchiwakeCnt >= FUchiwakeVal.size()) {
        PrintBand = false;
        return;
    }
    BreakWhenFull();
    // Advancing the counter here is what ends the band's loop, as its OnNeedData compares it with
    // the size.
    const TUchiwakeRec& u = FUchiwakeVal.at(FUchiwakeCnt++);
    qrlUchiwakeName->SetCaption(u.UchiwakeName);
    qrlUchiwakeGak->SetCaption(AmountText(u.UchiwakeGak));
    // Breakdown lines use up the page like partner lines: a partner with three of them takes four
    // of the 24 or 30.
    ++FLinesOnPage;
}
