/*
 * Turns the inherited results screen into one for stock quantities by replacing the steps that
 * load, caption and draw, and by dropping the running-total tab. LoadMonths fills FList;
 * ShowResults then makes table text from it through StockRows and bars for both charts. The month
 * list is positional: entries 0 to 11 are the earlier year and 12 to 23 the later one, so a month
 * and its counterpart lie twelve entries apart.
 */
#include "reports/QBCFStockJisseki.h"

#include "controls/ssButtons.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "platform/chart/Chart.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "util/ssRound.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <cmath>

namespace {


// Relies on a series leaving its chart when deleted: index 0 is then a new series each time until
// the count reaches zero. Without this step a refill would add its bars to the old ones.
void StockClearSeries(TChart* C)
{
    while (C->SeriesCount() > 0)
        delete C->Series(0);
}

} // namespace

TFMCFStockJisseki::TFMCFStockJisseki(TComponent* AOwner) : TFMCFJisseki(AOwner)
{
    SetName(QStringLiteral("FMCFStockJisseki"));
    setProperty("QBClassName", QStringLiteral("TFMCFStockJisseki"));
    FRestoreRow = false;
    Panel2 = new TPanel(this, this);
    Panel2->SetName(QStringLiteral("Panel2"));
    Panel2->SetBevelOuter(TPanelBevel::bvNone);
    Panel2->SetBounds(880, 70, 130, 22);
    lblTan_i_new = new TLabel(this, Panel2);
    lblTan_i_new->SetName(QStringLiteral("lblTan_i_new"));
    lblTan_i_new->SetBounds(0, 2, 130, 18);
    // Comes last so that creation handling finds Panel2 and its label in place.
    DoCreate();
}

QString TFMCFStockJisseki::QuantityText(Currency V)
{
    return FormatFloat(QStringLiteral("#,###"), RoundOff(-1, V.ToDouble()));
}

QString TFMCFStockJisseki::UnitCaption(const QString& Unit)
{
    // Six leading blanks guarantee enough width, then the last six columns are cut out. A unit two
    // columns wide pads to 8, so the cut starts at column 3 and keeps four blanks and the unit; a
    // unit wider than six loses its front.
    const QString padded = QString(6, QLatin1Char(' ')) + Unit;
    return QStringLiteral("(単位%1)").arg(CopyByWidth(padded, ByteLength(padded) - 5, 6));
}

// Needs at least 24 entries, since the indexes run to 23 unchecked here; ShowResults tests the
// size before calling.
std::vector<QBJisseki::TRow> TFMCFStockJisseki::StockRows(const std::vector<TJissekiMonth>& L)
{
    std::vector<QBJisseki::TRow> rows;
    for (int i = 1; i <= 12; ++i) {
        const Currency t = L[i + 11].Uri, p = L[i - 1].Uri;
        QBJisseki::TRow r;
        r.Ym = FormatWareki(QStringLiteral("ze\".\"zm"), YmToDate(L[i + 11].Ym));
        r.This = QuantityText(t);
        r.Prev = QuantityText(p);
        // The difference is taken before rounding, so 10.4 against 9.6 shows 10, 10 and a
        // difference of 1. It needs stock in either year, while the ratio needs both, which also
        // keeps the divisor from being zero: 150 against 120 gives 125.
        if (t != Currency() || p != Currency())
            r.Diff = QuantityText(t - p);
        if (t != Currency() && p != Currency())
            r.Ratio = QBJisseki::RatioText((t * Currency(100) / p).ToDouble());
        rows.push_back(r);
    }
    rows.resize(14);
    return rows;
}

void TFMCFStockJisseki::SetupItem()
{
    FCodeLen = 0;
    FTitle.clear();
}

void TFMCFStockJisseki::ShowItem()
{
    TFMCFJisseki::ShowItem();
    // Cleared after the base has run, so a failed lookup shows no name instead of an earlier one.
    FItemName.clear();
    int seq = 0;
    QString name, type;
    if (!FItemCode.isEmpty() && DMQB_MASTER && DMQB_MASTER->GetName_GODSMSTR(FItemCode.trimmed(), seq, name, type, true))
        FItemName = type.isEmpty() ? name.trimmed() : name.trimmed() + QStringLiteral("／") + type;
    pnlItemName->SetCaption(FItemCode.isEmpty() ? QString() : AddLeadingBlank(FItemName));
}

void TFMCFStockJisseki::LoadMonths()
{
    QString unit;
    // A failed load blanks the unit, so that the label does not keep the one of the item before.
    if (FDMJisseki && FDMJisseki->LoadStockMonths(FItemCode, FBeginYM, FEndYM, FList, unit))
        lblTan_i_new->SetCaption(UnitCaption(unit));
    else
        lblTan_i_new->SetCaption(QString());
}

void TFMCFStockJisseki::FormShow(TObject* Sender)
{
    // The running totals mean nothing for stock: the third tab goes before
    // the base restores a remembered tab.
    if (tabRuikei) {
        tabRuikei->SetTabVisible(false);
        tabRuikei->SetPageControl(nullptr);
        tabRuikei->hide();
    }
    // A remembered third tab (index 2) falls back to the second, as its page is gone.
    FSelTab = std::min(FSelTab, 1);
    TFMCFJisseki::FormShow(Sender);
    lblTan_i->setVisible(false);
    lblTan_i->SetCaption(QString());
    // Set after the base's FormShow so that these assignments stand over the ones made there.
    BeginFunctionButtonUpdate();
    SetFunctionButton(6, 5501);
    SetFunctionButton(7, 0);
    SetFunctionButton(10, 730);
    EndFunctionButtonUpdate();
    btnF7->setVisible(false);
    BeginControlButtonUpdate();
    SetControlButton(1, 903);
    SetControlButton(5, 0);
    EndControlButtonUpdate();
    FMode = false;
    SetCaptions();
}

void TFMCFStockJisseki::SetCaptions()
{
    for (TssStringGrid* g : {sgrTsuki, sgrSuii}) {
        g->SetCells(0, 0, QStringLiteral("年月"));
        g->SetCells(1, 0, QStringLiteral("当年在庫"));
        g->SetCells(2, 0, QStringLiteral("前年在庫"));
        g->SetCells(3, 0, QStringLiteral("差異"));
        g->SetCells(4, 0, QStringLiteral("対比"));
    }
    for (int t = 0; t < 2; ++t) {
        lblLegendPrev[t]->SetCaption(QStringLiteral("前年在庫"));
        lblLegendCur[t]->SetCaption(QStringLiteral("当年在庫"));
    }
    ShowCaption();
}

void TFMCFStockJisseki::ShowCaption()
{
    const TssTabSheet* page = pgcMain->ActivePage();
    SetCaption(QStringLiteral("商品在庫数量 ") + (page ? page->Caption() : QString()));
}

void TFMCFStockJisseki::ShowResults()
{
    // With any other size the tables and charts stay as they are.
    if (FList.size() != 36)
        return;
    const auto rows = StockRows(FList);
    FillTable(sgrTsuki, rows);
    FillTable(sgrSuii, rows);
    // Starting both at zero keeps the baseline within the range; lo drops below it only for
    // negative stock. Both charts take their value axis from this one range.
    double lo = 0, hi = 0;
    Currency sumThis, sumPrev;
    for (int i = 1; i <= 12; ++i) {
        lo = std::min({lo, FList[i + 11].Uri.ToDouble(), FList[i - 1].Uri.ToDouble()});
        hi = std::max({hi, FList[i + 11].Uri.ToDouble(), FList[i - 1].Uri.ToDouble()});
        sumThis += FList[i + 11].Uri;
        sumPrev += FList[i - 1].Uri;
    }
    WidenRange(lo, hi);
    const auto monthNo = [this](int i) { return QString::number(FList[i].Ym % 100); };

    TChart* c = FCharts[0].get();
    StockClearSeries(c);
    auto* prev = new TBarSeries;
    auto* cur = new TBarSeries;
    c->AddSeries(prev);
    c->AddSeries(cur);
    for (int i = 1; i <= 12; ++i) {
        // Both years use position i - 1 and the later year's month number, so a pair shares one
        // slot and label. A month without stock gets no bar.
        if (FList[i - 1].Uri != Currency())
            prev->AddXY(i - 1, FList[i - 1].Uri.ToDouble(), monthNo(i + 11), clSenryakuPrev);
        if (FList[i + 11].Uri != Currency())
            cur->AddXY(i - 1, FList[i + 11].Uri.ToDouble(), monthNo(i + 11), clSenryakuCur);
    }
    // The average divides by twelve even when months are empty: 600 in a single month gives 50.
    // Position 12.25 sets it apart from the last month at 11.
    if (sumPrev != Currency())
        prev->AddXY(12.25, (sumPrev / Currency(12)).ToDouble(), QStringLiteral("均"), clSenryakuPrev);
    if (sumThis != Currency())
        cur->AddXY(12.25, (sumThis / Currency(12)).ToDouble(), QStringLiteral("均"), clSenryakuCur);
    c->BottomAxis()->SetMinMax(-1, 13);
    SetValueAxis(c->LeftAxis(), lo, hi);

    // The trend: a month gets its bar from a tenth on.
    c = FCharts[1].get();
    StockClearSeries(c);
    prev = new TBarSeries;
    cur = new TBarSeries;
    // The 24 months have positions of their own, so the two series need no side-by-side placing.
    prev->MultiBar = TMultiBar::mbNone;
    cur->MultiBar = TMultiBar::mbNone;
    c->AddSeries(prev);
    c->AddSeries(cur);
    for (int i = 0; i < 24; ++i) {
        const double q = FList[i].Uri.ToDouble();
        // Truncation works on tenths: 0.05 becomes 0 and is skipped, 0.1 becomes 1 and is drawn.
        if (std::trunc(q * 10) != 0)
            (i < 12 ? prev : cur)->AddXY(i, q, monthNo(i), i < 12 ? clSenryakuPrev : clSenryakuCur);
    }
    c->BottomAxis()->SetMinMax(-1, 24);
    SetValueAxis(c->LeftAxis(), lo, hi);
    for (TChartView* v : {chtTsuki, chtSuii})
        v->update();
}
