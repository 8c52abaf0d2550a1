/*
 * Prints the monthly transaction report by class, one row per day with up to twelve amount
 * columns. Execute either prints the single class given in its record or runs through the classes
 * from the menu, and BuildClass fills FList for one class at a time. AddRows turns the figures
 * last calculated into Cat into rows, each carrying its tax label. At the start of the output the
 * rows are copied to tmpList, and FIndex then drives the data request, the page header and the
 * detail band together. A change of tax label between rows starts a new page.
 */
#include "reports/QBPRTori.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "reports/QBReportsCommon.h"

#include <cmath>

using namespace QBTori;

namespace {

constexpr int kTrWidth = 1376;
constexpr int kTrDateX = 60;
constexpr int kTrDateW = 80;
// Twelve columns of 98 from 146 end at 1322, inside the rule that runs from 56 to 1336.
constexpr int kTrAmtX = 146;
constexpr int kTrAmtW = 98;
constexpr int kTrRowH = 21;

} // namespace

TFMPRTori::TFMPRTori(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMPRTori"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qlaMonth = MakeLabel(PageHeaderBand1, QStringLiteral("qlaMonth"), QString(), 60, 100, 360, 15, 10, L);
    qlaNote = MakeLabel(PageHeaderBand1, QStringLiteral("qlaNote"), QString(), 60, 122, 360, 15, 10, L);
    qlaZei = MakeLabel(PageHeaderBand1, QStringLiteral("qlaZei"), QString(), 430, 122, 200, 15, 10, L);
    // The headings print on every page, so they belong to the page heading.
    qrbColHead = PageHeaderBand1;
    qlaHeadDate = MakeLabel(qrbColHead, QStringLiteral("qlaHeadDate"), QStringLiteral("日付"), kTrDateX, 158, kTrDateW, 14,
                            9, C);
    for (int k = 0; k < 12; ++k)
        qlaHead[k] = MakeLabel(qrbColHead, QStringLiteral("qlaHead%1").arg(k + 1), QString(), kTrAmtX + k * kTrAmtW, 158,
                               kTrAmtW - 4, 14, 8, C);
    MakeShape(qrbColHead, QStringLiteral("qshpHead"), TssQRShapeType::qrsHorLine, 56, 177, 1280, 1);
    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kTrWidth, kTrRowH);
    qlaDay = MakeLabel(qrbDetail, QStringLiteral("qlaDay"), QString(), kTrDateX, 3, kTrDateW, 14, 9, L);
    for (int k = 0; k < 12; ++k)
        qlaGak[k] = MakeLabel(qrbDetail, QStringLiteral("qlaGak%1").arg(k + 1), QString(), kTrAmtX + k * kTrAmtW, 3,
                              kTrAmtW - 6, 14, 9, R);
    MakeShape(qrbDetail, QStringLiteral("qshpLine"), TssQRShapeType::qrsHorLine, 56, kTrRowH - 1, 1280, 1);
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };
    // Tests the copy in tmpList, not FList, so the rows being printed are those taken over in
    // qrpBaseBeforePrint.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { MoreData = FIndex < tmpList.size(); };
    FDM = new TDMTori(this);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

TFMPRTori::~TFMPRTori()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

// Works on whatever Cat holds, so CalcCategory must have run for the same class and date table
// just before. Rows are appended, which lets several tax groups share one FList.
void TFMPRTori::AddRows(const QString& Label)
{
    const int n = CategoryColumns(Kbn(), true);
    const int days = static_cast<int>(DateTbl.size());
    auto row = [&](const QString& Date, const QVector<double>& V) {
        TPRToriRec r;
        StrToFixed(r.ZeiNM, 20, Label);
        StrToFixed(r.DateText, 10, Date);
        // Stops at the smallest of the twelve labels, the columns of the class and the values
        // present. Amounts are scaled to four decimals and rounded, so 12.5 becomes the raw value
        // 125000.
        for (int c = 0; c < 12 && c < n && c < V.size(); ++c)
            r.Gak[c] = Currency::FromRaw(std::llround(V.at(c) * 10000.0));
        FList << r;
    };
    for (int d = 0; d < days; ++d)
        row(DayText(DateTbl, d), Cat.Data.value(d));
    // The total sits right behind the days: with 30 dates, Data entries 0 to 29 are days and entry
    // 30 is the total.
    row(QStringLiteral("   計"), Cat.Data.value(days));
    const int k = Kbn();
    // Only these classes get a closing row for the included consumption tax.
    if (k == 1 || k == 3 || k == 5 || k == 6 || k == 8 || k == 10)
        row(QStringLiteral("内消費税等"), Cat.SumTax);
}

void TFMPRTori::BuildClass(int AKbn, bool Split)
{
    FAPTori2Rec.TrhkKbn = AKbn;
    FList.clear();
    const QString title = QStringLiteral("取引区分月報") + ReportSuffix(AKbn);
    SetCaption(title);
    SetReportTitle(title);
    qlaTitle->SetCaption(title);
    DateTbl = MakeDateTbl(FAPTori2Rec.YYYYMM);
    BankSeqs.clear();
    BankHeads.clear();
    // Only classes 4 and 9 have bank columns; for the others both lists stay empty from the
    // clearing above.
    if (AKbn == 4 || AKbn == 9)
        FDM->ReadBanks(BankSeqs, BankHeads);
    FIsPrtPayFri = AKbn == 10 ? FDM->IsPrtPayFri(FAPTori2Rec.YYYYMM) : true;
    Headers = CategoryHeadings(AKbn, BankHeads, QStringLiteral("(     )"), true);
    // Blanks the fourth heading only; the column keeps its place and DetailBeforePrint leaves its
    // figures out under the same condition.
    if (AKbn == 10 && !FIsPrtPayFri)
        Headers[3].clear();
    const QList<TRow> rows = FDM->ReadRows(AKbn, FAPTori2Rec.YYYYMM, false, Split, FAPTori2Rec.Zei);
    if (!Split) {
        CalcCategory(AKbn, rows, 0, static_cast<int>(rows.size()), DateTbl, BankSeqs, true, Cat);
        // Existing records count even when all their sums are zero. With no records and no nonzero
        // figure FList stays empty unless zero printing is on.
        bool any = !rows.isEmpty();
        for (const QVector<double>& r : Cat.Data)
            for (double v : r)
                any = any || v != 0;
        if (FAPTori2Rec.ZeroPrint || any)
            AddRows(QString());
        return;
    }
    const QList<TTaxGroup> groups = TDMTori::TaxGroups(bIsTokui, TLK_EXEINFO.WorkYmd);
    QVector<bool> used(groups.size(), false);
    int next = 0;
    // Calculates over an empty row range to produce a page set of zeros for a group without
    // records, and marks it as done.
    auto zeroGroup = [&](int g) {
        CalcCategory(AKbn, {}, 0, 0, DateTbl, BankSeqs, true, Cat);
        AddRows(groups.at(g).Label);
        used[g] = true;
    };
    int i = 0;
    // Each pass takes one run of neighbouring rows with the same label: labels A, A, B give the
    // ranges 0 to 2 and 2 to 3, the end excluded. Rows of one group must therefore arrive
    // together, or the group is printed twice.
    while (i < rows.size()) {
        const QString label = GroupLabel(rows.at(i).QbWtax, rows.at(i).CmtxRit, bIsTokui);
        int j = i + 1;
        while (j < rows.size() && GroupLabel(rows.at(j).QbWtax, rows.at(j).CmtxRit, bIsTokui) == label)
            ++j;
        int pos = -1;
        for (int g = 0; g < groups.size() && pos < 0; ++g)
            if (groups.at(g).Label == label)
                pos = g;
        // Puts the empty groups in front of the one found, to keep the order of the group list.
        // With groups A, B, C and records only for B, A is added as zeros here, then B, and C
        // follows after the loop. A label not in the list is still printed but does not move next.
        if (FAPTori2Rec.ZeroPrint && pos >= 0)
            for (; next < pos; ++next)
                if (!used[next])
                    zeroGroup(next);
        CalcCategory(AKbn, rows, i, j, DateTbl, BankSeqs, true, Cat);
        AddRows(label);
        if (pos >= 0) {
            used[pos] = true;
            next = std::max(next, pos + 1);
        }
        i = j;
    }
    if (FAPTori2Rec.ZeroPrint)
        for (; next < groups.size(); ++next)
            if (!used[next])
                zeroGroup(next);
}

bool TFMPRTori::PrintJob()
{
    // When a handler is set it replaces the output entirely and its result is returned.
    if (OnPrintJob)
        return OnPrintJob(this);
    return PrintReport();
}

bool TFMPRTori::Execute(bool LK_FromMenu, TAPTori2Rec LK_APTori2Rec)
{
    FFromMenu = LK_FromMenu;
    FAPTori2Rec = LK_APTori2Rec;
    if (!LK_FromMenu) {
        const int k = FAPTori2Rec.TrhkKbn;
        bIsTokui = IsSalesClass(k);
        const QString nm = FixedToStr(FAPTori2Rec.ZeiNM, 32);
        // Goods classes show the tax name in the page header, with 課税 in front when the rate is
        // zero or more; a negative rate shows the name alone.
        FSingleZeiLabel = IsGoodsClass(k) ? (FAPTori2Rec.Zei.ToDouble() >= 0 ? QStringLiteral("課税") + nm : nm) : QString();
        BuildClass(k, false);
        return PrintJob();
    }
    if (FIsPrepare)
        FPrintCount = 0;
    return RunToriClasses(
        FAPTori2Rec,
        [this](int k, bool Tokui) {
            // Must be set before BuildClass, which uses it to choose the tax groups and to form
            // their labels.
            bIsTokui = Tokui;
            FSingleZeiLabel.clear();
            BuildClass(k, IsGoodsClass(k));
            return FAPTori2Rec.ZeroPrint || !FList.isEmpty();
        },
        [this] {
            // In the preparation run the class is only counted and reported as done, without any
            // output.
            if (FIsPrepare) {
                ++FPrintCount;
                return true;
            }
            return PrintJob();
        });
}

int TFMPRTori::Get_PrintCount(TAPTori2Rec LK_APTori2Rec)
{
    // The count comes from a menu run of Execute, so it follows the same rules as the real output.
    // That run also overwrites the record held by the form.
    return CountToriPrints(FIsPrepare, FPrintCount, [&] { Execute(true, LK_APTori2Rec); });
}

void TFMPRTori::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // Copy and rewind belong together: every pass over the report starts again at the first row of
    // the list just built.
    tmpList = FList;
    FIndex = 0;
    const int ym = FAPTori2Rec.YYYYMM;
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(DMQB_MASTER->GepoDispYMD(ym, DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
    qlaMonth->SetCaption(ToriMonthLabel(ym, DateTbl));
    qlaNote->SetCaption(ReportNote(Kbn()));
    for (int k = 0; k < 12; ++k)
        qlaHead[k]->SetCaption(Headers.value(k));
}

void TFMPRTori::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_011::PageHeaderBand1BeforePrint(Sender, PrintBand);
    if (!IsGoodsClass(Kbn()))
        qlaZei->SetCaption(QString());
    else if (!FFromMenu)
        qlaZei->SetCaption(FSingleZeiLabel);
    else if (FIndex < tmpList.size())
        qlaZei->SetCaption(FixedToStr(tmpList.at(FIndex).ZeiNM, 20));
}

void TFMPRTori::DetailBeforePrint(bool& PrintBand)
{
    if (FIndex >= tmpList.size()) {
        PrintBand = false;
        return;
    }
    const TPRToriRec& r = tmpList.at(FIndex);
    // The break comes before FIndex moves on, so a page header printed now already finds the first
    // row of the new group and shows its label.
    if (FIndex > 0 && FixedToStr(tmpList.at(FIndex - 1).ZeiNM, 20) != FixedToStr(r.ZeiNM, 20))
        qrpBase->NewPage();
    const QString date = FixedToStr(r.DateText, 10);
    qlaDay->SetCaption(date);
    const int k = Kbn();
    const bool goods = IsGoodsClass(k);
    // The tax row is recognised by its text alone, so this literal has to stay the same as the one
    // in AddRows.
    const bool taxRow = date == QStringLiteral("内消費税等");
    for (int c = 0; c < 12; ++c) {
        QString t;
        if (c < Headers.size()) {
            double v = r.Gak[c].ToDouble();
            // Columns 3 and 4 of the goods classes print with the sign turned, so a stored 500
            // appears as -500.
            if (goods && (c == 3 || c == 4))
                v = -v;
            t = FormatFloat(QStringLiteral("#,##0"), v);
        }
        if (goods && taxRow && c == 6)
            t.clear();
        if (k == 10 && !FIsPrtPayFri && c == 3)
            t.clear();
        // In the tax row classes 5 and 10 keep only columns 2, 4 and 6. Class 10 also loses column
        // 2 below when FIsPrtPayFri is off, which leaves 4 and 6.
        if ((k == 5 || k == 10) && taxRow && c != 2 && c != 4 && c != 6)
            t.clear();
        if (k == 10 && !FIsPrtPayFri && taxRow && c == 2)
            t.clear();
        qlaGak[c]->SetCaption(t);
    }
    ++FIndex;
}
