/*
 * Prints the table by business category and tax rate in two layouts, a fixed set of columns and a
 * grid spread over column pages. In both, Execute computes the figures for the rates and records
 * each rate in Zei, with -100000 for a rate without data. The before-print handler of the report
 * then fixes the pages and sets FLine to 0. FLine drives the run from there: it tells the page
 * header which page is being opened, tells the detail handler which row to fill, and ends the run
 * at FLineCount. Execute has to run first, since the print handlers read what it stored.
 */
#include "reports/QBPRJigyo.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/FormatFloat.h"
#include "reports/QBReportsCommon.h"
#include "shell/TLK_EXEINFO.h"

using namespace QBJigyo;

namespace {

constexpr int kJgWidth = 1376;
// Lines on a page: seven groups of a blank line and two table rows, 14 rows in all. Both forms
// divide FLine by this to find the page, so a change here also moves the page breaks and needs
// another number of table rows.
constexpr int kJgLines = 21;
constexpr int kJgRowH = 32;
constexpr int kJgTextX = 60;
constexpr int kJgTextW = 250;
constexpr int kJgCellX = 316;
constexpr int kJgCellW = 101;

QString JgAmount(double V)
{
    return FormatFloat(QStringLiteral("#,##0"), V);
}

QString RateHeading(double Rate)
{
    return QStringLiteral("課税　") + FormatFloat(QStringLiteral("0.0"), Rate) + QStringLiteral("%");
}

// The table row of detail line L (not a multiple of 3).
int LineRow(int L)
{
    return (L / 3) * 2 + L % 3 - 1;
}

} // namespace

QList<float> JigyoPrintRates()
{
    QList<float> rates;
    // Without the master module the list is empty, and a menu run with no preset Rates then has
    // nothing to print.
    if (!DMQB_MASTER)
        return rates;
    TStringList texts;
    DMQB_MASTER->GetZeiList(TLK_EXEINFO.WorkYmd, &texts);
    QStringList seen;
    // Stops at five rates. Repeats are recognised by their text before parsing and do not use up
    // one of the five places.
    for (int i = 0; i < texts.Count() && rates.size() < 5; ++i) {
        const QString t = texts.Strings(i);
        if (seen.contains(t))
            continue;
        seen << t;
        // The last character is cut off before parsing, so a text "8.0%" would give 8. What is not
        // a number after that gives 0, the failure value of toFloat.
        rates << t.left(t.size() - 1).trimmed().toFloat();
    }
    return rates;
}

// ---- TFMPRJigyo -------------------------------------------------------------

TFMPRJigyo::TFMPRJigyo(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMPRJigyo"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qrlZeiritsu = MakeLabel(PageHeaderBand1, QStringLiteral("qrlZeiritsu"), QString(), 60, 100, 200, 15, 10, L);
    qrlKikan = MakeLabel(PageHeaderBand1, QStringLiteral("qrlKikan"), QString(), 60, 122, 480, 15, 10, L);
    // The headings print on every page, so they belong to the page heading.
    qrbColHead = PageHeaderBand1;
    const char16_t* heads[11] = {u"事　業　区　分", u"売上１", u"売上２", u"売上３", u"値引", u"返品",
                                 u"諸掛", u"(内、消費税等)", u"請求時転嫁", u"合計", u"構成比"};
    for (int i = 0; i < 11; ++i) {
        // Column 0 is the wide text column; the others step by kJgCellW, so column 10 starts at
        // 316 + 9 * 101 = 1225. The detail labels below use the same formula, which keeps figures
        // under their headings.
        const int x = i == 0 ? kJgTextX : kJgCellX + (i - 1) * kJgCellW;
        const int w = i == 0 ? kJgTextW : kJgCellW - 4;
        // Heading 8 starts 8 higher than the others to leave room for its second line at 162.
        MakeLabel(qrbColHead, QStringLiteral("qlaHead%1").arg(i), QString::fromUtf16(heads[i]), x, i == 8 ? 146 : 154, w, 14,
                  9, C);
    }
    MakeLabel(qrbColHead, QStringLiteral("qlaHead8b"), QStringLiteral("　消費税等"), kJgCellX + 7 * kJgCellW, 162,
              kJgCellW - 4, 14, 9, C);
    MakeShape(qrbColHead, QStringLiteral("qshpHead"), TssQRShapeType::qrsHorLine, 56, 177, 1280, 1);
    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kJgWidth, kJgRowH);
    for (int i = 0; i < 11; ++i) {
        const int x = i == 0 ? kJgTextX : kJgCellX + (i - 1) * kJgCellW;
        const int w = i == 0 ? kJgTextW : kJgCellW - 6;
        qlaCells[i] = MakeLabel(qrbDetail, QStringLiteral("qlaCell%1").arg(i), QString(), x, 9, w, 14, 9, i == 0 ? L : R);
    }
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    // Asked before a detail line is printed. DetailBeforePrint advances FLine, so the run ends
    // after FLineCount lines.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { MoreData = FLine < FLineCount; };
    FDM = new TDMJigyo(this);
}

TFMPRJigyo::~TFMPRJigyo()
{
    DoDestroy();
    // The handler captures this object, so it is detached before the object goes away.
    qrpBase->OnNeedData = nullptr;
}

bool TFMPRJigyo::Execute(bool LK_FromMenu, TAPJigyoRec& LK_APJigyoRec)
{
    FFromMenu = LK_FromMenu;
    // The rate is changed in this copy during the loop below; the caller's record keeps its own.
    FAPJigyoRec = LK_APJigyoRec;
    const QString title = QStringLiteral("事業区分別集計表");
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    FLists.clear();
    Zei.clear();
    if (LK_FromMenu) {
        // Rates set beforehand replace the rate list of the working date.
        const QList<float> rates = Rates.isEmpty() ? JigyoPrintRates() : Rates;
        for (float rate : rates) {
            FAPJigyoRec.Zeiritsu = rate;
            FDM->AddUpMonthly(FAPJigyoRec, FList);
            // FLists receives only the rates with data, while Zei gets an entry for each rate.
            // With rates 10, 8 and 5 and no data for 8, Zei becomes 10, -100000, 5 and FLists
            // holds two lists.
            if (HasData(FList))
                FLists << FList;
            else
                FAPJigyoRec.Zeiritsu = -100000;
            Zei << FAPJigyoRec.Zeiritsu;
        }
    } else {
        // A single requested rate is printed without asking HasData, so a table of zeros is
        // possible here.
        FDM->AddUpMonthly(FAPJigyoRec, FList);
        FLists << FList;
        Zei << FAPJigyoRec.Zeiritsu;
    }
    FCopyLists = FLists;
    if (FLists.isEmpty())
        return false;
    PrintReport();
    return true;
}

void TFMPRJigyo::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // Runs again for each print run, so the lists and the line counter start afresh every time.
    FLists = FCopyLists;
    // Links a page to its entry in Zei. In the example of Execute this gives 0 and 2, so the
    // second page is headed with rate 5. The order matches FLists because both leave out the same
    // rates.
    FPageRates.clear();
    for (int z = 0; z < Zei.size(); ++z)
        if (Zei.at(z) != -100000)
            FPageRates << z;
    FLine = 0;
    FLineCount = static_cast<int>(FLists.size()) * kJgLines;
    // Dividing by 100 drops the day: 20240331 becomes 202403.
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(DMQB_MASTER->GepoDispYMD(FAPJigyoRec.EndYMD / 100,
                                                    DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
    qrlKikan->SetCaption(EraDateRangeText(FAPJigyoRec.BeginYMD, FAPJigyoRec.EndYMD));
}

void TFMPRJigyo::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_011::PageHeaderBand1BeforePrint(Sender, PrintBand);
    // FLine already stands on the first line of the page being opened, because it is advanced
    // after a line is filled and NewPage is called before that.
    const int page = FLine / kJgLines;
    if (page < FPageRates.size())
        qrlZeiritsu->SetCaption(RateHeading(Zei.at(FPageRates.at(page))));
}

void TFMPRJigyo::DetailBeforePrint(bool& PrintBand)
{
    if (FLine >= FLineCount) {
        PrintBand = false;
        return;
    }
    const int page = FLine / kJgLines;
    const int L = FLine % kJgLines;
    // The break comes before the labels are filled, while FLine is still the first line of the new
    // page (21 for the second page), as the header needs. The first page needs no break, hence
    // FLine > 0.
    if (L == 0 && FLine > 0)
        qrpBase->NewPage();
    FList = FLists.value(page);
    for (TssQRLabel* l : qlaCells)
        l->SetCaption(QString());
    if (L % 3 != 0) {
        const int r = LineRow(L);
        qlaCells[0]->SetCaption(PrintRowText(r));
        // value() gives an empty row or 0 for a missing index, so a short table prints zeros
        // instead of failing.
        const QVector<double> row = FList.value(r);
        for (int c = 0; c < 7; ++c)
            qlaCells[c + 1]->SetCaption(JgAmount(row.value(c)));
        // Filled on the second row of a pair (r = 1, 3, 5 and so on) and left blank on the first.
        qlaCells[8]->SetCaption(r % 2 == 1 ? JgAmount(row.value(7)) : QString());
        qlaCells[9]->SetCaption(JgAmount(row.value(8)));
        // The ratio is held in tenths: 125 prints as 12.5.
        qlaCells[10]->SetCaption(FormatFloat(QStringLiteral("0.0"), row.value(9) / 10.0));
    }
    // Blank lines count too; without this step OnNeedData would report more data without end.
    ++FLine;
}

// ---- TFMPRJigyo2 ------------------------------------------------------------

TFMPRJigyo2::TFMPRJigyo2(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMPRJigyo2"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qrlZeiritsu = MakeLabel(PageHeaderBand1, QStringLiteral("qrlZeiritsu"), QString(), 60, 100, 200, 15, 10, L);
    qrlKikan = MakeLabel(PageHeaderBand1, QStringLiteral("qrlKikan"), QString(), 60, 122, 480, 15, 10, L);
    // The headings print on every page, so they belong to the page heading.
    qrbColHead = PageHeaderBand1;
    MakeLabel(qrbColHead, QStringLiteral("qlaHeadText"), QStringLiteral("事　業　区　分"), kJgTextX, 154, kJgTextW, 14, 9, C);
    // The slots are fixed places on the paper. Which grid column a slot shows changes with the
    // column page, so the captions stay empty here and SetHeadings fills them.
    for (int s = 0; s < 10; ++s) {
        const int x = kJgCellX + s * kJgCellW;
        qlaHead1[s] = MakeLabel(qrbColHead, QStringLiteral("qlaHead1_%1").arg(s + 1), QString(), x, 146, kJgCellW - 4, 14, 9, C);
        qlaHead2[s] = MakeLabel(qrbColHead, QStringLiteral("qlaHead2_%1").arg(s + 1), QString(), x, 162, kJgCellW - 4, 14, 9, C);
    }
    MakeShape(qrbColHead, QStringLiteral("qshpHead"), TssQRShapeType::qrsHorLine, 56, 177, 1280, 1);
    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kJgWidth, kJgRowH);
    qlaText = MakeLabel(qrbDetail, QStringLiteral("qlaText"), QString(), kJgTextX, 9, kJgTextW, 14, 9, L);
    for (int s = 0; s < 10; ++s) {
        const int x = kJgCellX + s * kJgCellW;
        // The upper label takes the amount, the lower one the ratio printed under the total; at 2
        // and 16 with height 14 they just do not overlap.
        qlaSlot1[s] = MakeLabel(qrbDetail, QStringLiteral("qlaSlot1_%1").arg(s + 1), QString(), x, 2, kJgCellW - 6, 14, 9, R);
        qlaSlot2[s] = MakeLabel(qrbDetail, QStringLiteral("qlaSlot2_%1").arg(s + 1), QString(), x, 16, kJgCellW - 6, 14, 9, R);
    }
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { MoreData = FLine < FLineCount; };
    FDM = new TDMJigyo(this);
}

TFMPRJigyo2::~TFMPRJigyo2()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

bool TFMPRJigyo2::Execute(bool LK_FromMenu, TAPJigyoRec& LK_APJigyoRec)
{
    FFromMenu = LK_FromMenu;
    FAPJigyoRec = LK_APJigyoRec;
    const QString title = QStringLiteral("事業区分別集計表");
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    Zei.clear();
    FMaxGridPrtCnt = -1;
    // Clears all ten positions, so that a run with fewer rates does not print pages left from an
    // earlier one.
    for (int i = 0; i < 10; ++i) {
        FPageMaxCount[i] = 0;
        DataGrid[i].Clear(1, 1);
    }
    // Builds grid i for the current rate: the layout must come first, since AddUpKind fills the
    // columns it creates. Always keeps the grid even without figures, as the run for a single rate
    // wants.
    auto compute = [this](int i, bool Always) {
        const TKindLists lists = FDM->MakeTradeKindList();
        FDM->LayoutKindGrid(lists, true, DataGrid[i]);
        FDM->AddUpKind(FAPJigyoRec, true, DataGrid[i]);
        if (Always || HasKindData(DataGrid[i], true)) {
            FMaxGridPrtCnt = i;
            // Trade kinds, tax, invoice-time tax and total, ten to a page.
            const int cols = DataGrid[i].ColCount() - 2;
            // Column 0 and the ratio column take no slot of their own, hence the 2 taken off
            // above. A grid of 14 columns leaves 12, and (12 + 9) / 10 gives 2 pages.
            FPageMaxCount[i] = std::max(1, (cols + 9) / 10);
        } else {
            FAPJigyoRec.Zeiritsu = -100000;
        }
        Zei << FAPJigyoRec.Zeiritsu;
    };
    if (LK_FromMenu) {
        const QList<float> rates = Rates.isEmpty() ? JigyoPrintRates() : Rates;
        // DataGrid and FPageMaxCount have ten places, so further rates are not computed.
        for (int i = 0; i < rates.size() && i < 10; ++i) {
            FAPJigyoRec.Zeiritsu = rates.at(i);
            compute(i, false);
        }
    } else {
        compute(0, true);
    }
    // A page count above 0 marks a grid to print; with none the print is not started.
    bool any = false;
    for (int c : FPageMaxCount)
        any = any || c != 0;
    if (!any)
        return false;
    PrintReport();
    return true;
}

QList<TFMPRJigyo2::TPage> TFMPRJigyo2::PrintPages() const
{
    QList<TPage> pages;
    // Lists the pages rate by rate. If rate 0 needs two pages, rate 1 has no data and rate 2 needs
    // one, the result is (0,1), (0,2), (2,1).
    for (int i = 0; i <= FMaxGridPrtCnt && i < 10; ++i) {
        if (i >= Zei.size() || Zei.at(i) == -100000)
            continue;
        for (int p = 1; p <= FPageMaxCount[i]; ++p)
            pages << TPage{i, p};
    }
    return pages;
}

QStringList TFMPRJigyo2::SlotHeading(const TQBWorkGrid& G, int Page, int S)
{
    // Grid column of the slot, counted on over the pages: slot 3 of page 2 is column 13.
    const int c = (Page - 1) * 10 + S;
    if (c < TaxCol(G))
        return {G.Cells(c, 0)};
    if (c == TaxCol(G))
        return {QStringLiteral("(内、消費税等)")};
    if (c == InvoiceCol(G))
        return {QStringLiteral("請求時転嫁"), QStringLiteral("　消費税等")};
    if (c == TotalCol(G))
        return {QStringLiteral("合計"), QStringLiteral("構成比")};
    // Slots to the right of the total stay without a heading.
    return {};
}

void TFMPRJigyo2::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    FPages = PrintPages();
    FLine = 0;
    FLineCount = static_cast<int>(FPages.size()) * kJgLines;
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(DMQB_MASTER->GepoDispYMD(FAPJigyoRec.EndYMD / 100,
                                                    DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
    qrlKikan->SetCaption(EraDateRangeText(FAPJigyoRec.BeginYMD, FAPJigyoRec.EndYMD));
}

void TFMPRJigyo2::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_011::PageHeaderBand1BeforePrint(Sender, PrintBand);
    const int page = FLine / kJgLines;
    if (page >= FPages.size())
        return;
    qrlZeiritsu->SetCaption(RateHeading(Zei.at(FPages.at(page).Rate)));
    SetHeadings();
}

void TFMPRJigyo2::SetHeadings()
{
    const int page = FLine / kJgLines;
    if (page >= FPages.size())
        return;
    const TPage& p = FPages.at(page);
    for (int s = 0; s < 10; ++s) {
        const QStringList h = SlotHeading(DataGrid.at(p.Rate), p.Page, s + 1);
        // value() gives an empty text for a line the heading lacks, which also wipes the caption
        // of the page before.
        qlaHead1[s]->SetCaption(h.value(0));
        qlaHead2[s]->SetCaption(h.value(1));
    }
}

void TFMPRJigyo2::DetailBeforePrint(bool& PrintBand)
{
    if (FLine >= FLineCount) {
        PrintBand = false;
        return;
    }
    const int page = FLine / kJgLines;
    const int L = FLine % kJgLines;
    if (L == 0 && FLine > 0)
        qrpBase->NewPage();
    qlaText->SetCaption(QString());
    for (int s = 0; s < 10; ++s) {
        qlaSlot1[s]->SetCaption(QString());
        qlaSlot2[s]->SetCaption(QString());
    }
    if (L % 3 != 0) {
        const TPage& p = FPages.at(page);
        const TQBWorkGrid& g = DataGrid.at(p.Rate);
        const int row = L - L / 3;
        qlaText->SetCaption(PrintRowText2(row - 1));
        for (int s = 0; s < 10; ++s) {
            const int c = (p.Page - 1) * 10 + s + 1;
            const QString cell = g.Cells(c, row);
            // A trade kind cell that is not a number is printed as it stands.
            if (c < TaxCol(g))
                qlaSlot1[s]->SetCaption(TQBWorkGrid::IsNumber(cell) ? JgAmount(cell.toDouble()) : cell);
            else if (c == TaxCol(g))
                qlaSlot1[s]->SetCaption(JgAmount(cell.toDouble()));
            else if (c == InvoiceCol(g))
                qlaSlot1[s]->SetCaption(row % 2 == 0 ? JgAmount(cell.toDouble()) : QString());
            else if (c == TotalCol(g)) {
                qlaSlot1[s]->SetCaption(JgAmount(cell.toDouble()));
                // The ratio has its own grid column but shares the slot of the total; it is held
                // in tenths, so 1000 prints as 100.0%.
                qlaSlot2[s]->SetCaption(FormatFloat(QStringLiteral("0.0"), g.Number(RatioCol(g), row) / 10.0) +
                                        QStringLiteral("%"));
            }
        }
    }
    ++FLine;
}
