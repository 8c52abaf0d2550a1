/*
 * Prints one trade class as a table of days against trade-kind columns. BuildClass fills one grid
 * per tax group, up to thirteen, and notes for each whether it can be left out and how many pages
 * wide it is. A print pass then flattens the grids into FLines, and FIndex walks that list; the
 * page heading and the detail band both read the line at FIndex, and only the detail band moves it
 * on. A batch run builds and prints class after class, and the job count comes from the same run
 * with printing replaced by a counter.
 */
#include "reports/QBPRTori2.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/FormatFloat.h"
#include "reports/QBReportsCommon.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

using namespace QBTori;

namespace {

// Twelve amount columns of 98 from x = 146 end at 1322, inside the rules drawn from 56 to 1336. A
// wider column or a thirteenth one would run past them.
constexpr int kT2Width = 1376;
constexpr int kT2DateX = 60;
constexpr int kT2DateW = 80;
constexpr int kT2AmtX = 146;
constexpr int kT2AmtW = 98;
constexpr int kT2RowH = 21;

// Removes both the ASCII blank and the full-width one (U+3000), so "輸  出" becomes "輸出".
QString StripBlanks(QString S)
{
    S.remove(QLatin1Char(' '));
    S.remove(QChar(0x3000));
    return S;
}

} // namespace

TFMPRTori2::TFMPRTori2(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMPRTori2"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qlaMonth = MakeLabel(PageHeaderBand1, QStringLiteral("qlaMonth"), QString(), 60, 100, 360, 15, 10, L);
    qlaNote = MakeLabel(PageHeaderBand1, QStringLiteral("qlaNote"), QString(), 60, 122, 360, 15, 10, L);
    qlaZei = MakeLabel(PageHeaderBand1, QStringLiteral("qlaZei"), QString(), 430, 122, 200, 15, 10, L);
    // The headings print on every page, so they belong to the page heading.
    qrbColHead = PageHeaderBand1;
    qlaHeadDate = MakeLabel(qrbColHead, QStringLiteral("qlaHeadDate"), QString(), kT2DateX, 158, kT2DateW, 14, 9, C);
    for (int k = 0; k < 12; ++k)
        qlaHead[k] = MakeLabel(qrbColHead, QStringLiteral("qlaHead%1").arg(k + 1), QString(), kT2AmtX + k * kT2AmtW, 158,
                               kT2AmtW - 4, 14, 8, C);
    MakeShape(qrbColHead, QStringLiteral("qshpHead"), TssQRShapeType::qrsHorLine, 56, 177, 1280, 1);
    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kT2Width, kT2RowH);
    qlaDay = MakeLabel(qrbDetail, QStringLiteral("qlaDay"), QString(), kT2DateX, 3, kT2DateW, 14, 9, L);
    for (int k = 0; k < 12; ++k)
        qlaGak[k] = MakeLabel(qrbDetail, QStringLiteral("qlaGak%1").arg(k + 1), QString(), kT2AmtX + k * kT2AmtW, 3,
                              kT2AmtW - 6, 14, 9, R);
    MakeShape(qrbDetail, QStringLiteral("qshpLine"), TssQRShapeType::qrsHorLine, 56, kT2RowH - 1, 1280, 1);
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    // Asking for data does not move FIndex, so a repeated question skips no line.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { MoreData = FIndex < FLines.size(); };
    FDM = new TDMTori(this);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

TFMPRTori2::~TFMPRTori2()
{
    DoDestroy();
    // The handler captures this object and reads FLines, which no longer exists when the base
    // destructor runs.
    qrpBase->OnNeedData = nullptr;
}

// The number of labels in FZeiNMList decides how many grids are built. A split class gets one per
// tax group, a single goods class one for the chosen tax, and other cases one empty label, so that
// there is still a grid to fill.
void TFMPRTori2::BuildClass(int AKbn, bool Split)
{
    FAPTori2Rec.TrhkKbn = AKbn;
    const QString title = QStringLiteral("取引区分月報") + ReportSuffix(AKbn);
    SetCaption(title);
    SetReportTitle(title);
    qlaTitle->SetCaption(title);
    FZeiNMList.clear();
    FZeiPrtList.clear();
    if (Split) {
        FZeiPrtList = TDMTori::TaxGroups(bIsTokui, TLK_EXEINFO.WorkYmd);
        for (const TTaxGroup& g : FZeiPrtList)
            FZeiNMList << g.Label;
    } else if (IsGoodsClass(AKbn) && !FFromMenu) {
        const QString nm = FixedToStr(FAPTori2Rec.ZeiNM, 32);
        // These names are compared with their inner blanks still in place and stripped only for
        // printing. Any other name is replaced by a label made from the tax rate.
        static const QStringList special{QStringLiteral("輸  出"), QStringLiteral("輸  入"), QStringLiteral("非課税"),
                                         QStringLiteral("不課税")};
        FZeiNMList << (special.contains(nm) ? StripBlanks(nm) : TaxableLabel(FAPTori2Rec.Zei.ToDouble()));
    } else {
        FZeiNMList << QString();
    }
    // All thirteen entries are reset, not just those about to be used: the class built before in a
    // batch may have had more tax groups.
    for (int g = 0; g < 13; ++g) {
        DataGrid[g].Clear(1, 1);
        FIsZeroGrid[g] = true;
        FMaxPageCount[g] = 1;
    }
    DateTbl = MakeDateTbl(FAPTori2Rec.YYYYMM);
    QStringList days;
    for (int d : DateTbl)
        days << QString::number(d);
    const TKindCols cols = FDM->ReadKindCols(AKbn);
    const int groups = std::min<int>(FZeiNMList.size(), 13);
    for (int g = 0; g < groups; ++g)
        LayoutKindGrid(AKbn, cols, days, DataGrid[g]);
    QVector<bool> reached(13, FAPTori2Rec.ZeroPrint);
    const QList<TRow> rows = FDM->ReadRows(AKbn, FAPTori2Rec.YYYYMM, true, Split, FAPTori2Rec.Zei);
    // Filling and cleaning work on a copy of the grids in use; the loop below stores each one back
    // into DataGrid.
    QVector<TQBWorkGrid> grids = DataGrid.mid(0, groups);
    FillKindGrids(AKbn, cols, DateTbl, rows, Split ? FZeiPrtList : QList<TTaxGroup>{}, grids, reached);
    for (int g = 0; g < groups; ++g) {
        CleanKindGrid(AKbn, grids[g]);
        DataGrid[g] = grids[g];
        bool allZero = true;
        for (int r = 1; r < DataGrid[g].RowCount() && allZero; ++r)
            for (int c = 1; c < DataGrid[g].ColCount() && allZero; ++c)
                if (DataGrid[g].Number(c, r) != 0)
                    allZero = false;
        // A group is left out only if zero pages are not wanted, its cells are all zero and it was
        // not marked as reached. A reached group whose amounts cancel out to zero therefore still
        // prints.
        FIsZeroGrid[g] = !FAPTori2Rec.ZeroPrint && allZero && !reached[g];
        // Column 0 holds the dates; the others are divided by twelve, rounded up. 25 columns give
        // (24 + 11) / 12 = 2 pages, 26 give 3, and a grid with the date column alone still counts
        // as one.
        FMaxPageCount[g] = std::max(1, (DataGrid[g].ColCount() - 1 + 11) / 12);
    }
    // PrintLines uses this one row count for all groups, so the grids must stay equally high.
    FPrintMaxRow = DataGrid[0].RowCount() - 1;
}

bool TFMPRTori2::HasPrint() const
{
    if (FAPTori2Rec.ZeroPrint)
        return true;
    for (int g = 0; g < FZeiNMList.size() && g < 13; ++g)
        if (!FIsZeroGrid[g])
            return true;
    return false;
}

bool TFMPRTori2::PrintJob()
{
    if (OnPrintJob)
        return OnPrintJob(this);
    return PrintReport();
}

bool TFMPRTori2::Execute(bool LK_FromMenu, TAPTori2Rec LK_APTori2Rec)
{
    FFromMenu = LK_FromMenu;
    FAPTori2Rec = LK_APTori2Rec;
    // A single print does not ask HasPrint, so an empty class still goes to the printer.
    if (!LK_FromMenu) {
        bIsTokui = IsSalesClass(FAPTori2Rec.TrhkKbn);
        BuildClass(FAPTori2Rec.TrhkKbn, false);
        return PrintJob();
    }
    if (FIsPrepare)
        FPrintCount = 0;
    return RunToriClasses(
        FAPTori2Rec,
        [this](int k, bool Tokui) {
            // Set before building, because BuildClass picks the tax groups by it.
            bIsTokui = Tokui;
            BuildClass(k, IsGoodsClass(k));
            return HasPrint();
        },
        [this] {
            // Counting builds the classes as a real run does and reports success for each job.
            if (FIsPrepare) {
                ++FPrintCount;
                return true;
            }
            return PrintJob();
        });
}

// The count is a full batch run, so it overwrites the current record and grids; build again before
// using them.
int TFMPRTori2::Get_PrintCount(TAPTori2Rec LK_APTori2Rec)
{
    return CountToriPrints(FIsPrepare, FPrintCount, [&] { Execute(true, LK_APTori2Rec); });
}

QList<TFMPRTori2::TLine> TFMPRTori2::PrintLines() const
{
    QList<TLine> lines;
    QList<int> groups;
    const int n = std::min<int>(FZeiNMList.size(), 13);
    for (int g = 0; g < n; ++g)
        if (FAPTori2Rec.ZeroPrint || !FIsZeroGrid[g])
            groups << g;
    // With each group left out, the first one stands in, which gives a single print of an empty
    // class its page.
    if (groups.isEmpty() && n > 0)
        groups << 0;
    // Rows run fastest, then pages across, then groups: a group two pages wide with 32 rows gives
    // 64 lines, rows 1 to 32 of page 1 before those of page 2.
    for (int g : groups)
        for (int p = 1; p <= FMaxPageCount[g]; ++p)
            for (int r = 1; r <= FPrintMaxRow; ++r)
                lines << TLine{g, p, r};
    return lines;
}

void TFMPRTori2::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    FLines = PrintLines();
    FIndex = 0;
    const int ym = FAPTori2Rec.YYYYMM;
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(DMQB_MASTER->GepoDispYMD(ym, DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
    qlaMonth->SetCaption(ToriMonthLabel(ym, DateTbl));
    qlaNote->SetCaption(ReportNote(Kbn()));
}

void TFMPRTori2::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_011::PageHeaderBand1BeforePrint(Sender, PrintBand);
    if (FIndex >= FLines.size())
        return;
    qlaZei->SetCaption(IsGoodsClass(Kbn()) ? FZeiNMList.value(FLines.at(FIndex).Group) : QString());
    SetHeadings();
}

void TFMPRTori2::SetHeadings()
{
    if (FIndex >= FLines.size())
        return;
    const TLine& l = FLines.at(FIndex);
    const TQBWorkGrid& grid = DataGrid.at(l.Group);
    qlaHeadDate->SetCaption(grid.Cells(0, 0));
    for (int s = 0; s < 12; ++s)
        qlaHead[s]->SetCaption(grid.Cells((l.Page - 1) * 12 + s + 1, 0));
}

void TFMPRTori2::DetailBeforePrint(bool& PrintBand)
{
    if (FIndex >= FLines.size()) {
        PrintBand = false;
        return;
    }
    const TLine& l = FLines.at(FIndex);
    // Row 1 opens a new group or a new page across. The first line is excepted, or the report
    // would start with an empty page. FIndex has not moved yet, so a heading built by this break
    // takes its tax label and column titles from the new line.
    if (FIndex > 0 && l.Row == 1)
        qrpBase->NewPage();
    const TQBWorkGrid& grid = DataGrid.at(l.Group);
    const QString date = grid.Cells(0, l.Row);
    bool isDate = false;
    const int ymd = date.toInt(&isDate);
    // Eight digits in the date column are formatted as a day; any other text prints as it stands.
    qlaDay->SetCaption(isDate && date.size() == 8 ? DayText(ymd, l.Row == 1) : date);
    for (int s = 0; s < 12; ++s) {
        const QString cell = grid.Cells((l.Page - 1) * 12 + s + 1, l.Row);
        qlaGak[s]->SetCaption(TQBWorkGrid::IsNumber(cell) ? FormatFloat(QStringLiteral("#,##0"), cell.toDouble()) : cell);
    }
    ++FIndex;
}
