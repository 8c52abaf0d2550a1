// Rendering a two-group report of 1,000 pages into the page store: pages
// per second, and the peak memory of the process (getrusage ru_maxrss)
// after the runs. No database: the data are a memory table.
#include "BenchRun.h"
#include "platform/db/FDMemTable.h"
#include "report/ssqrprintables.h"
#include "report/ssquickrpt.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// A4, 10 mm margins, page header 15 mm and page footer 10 mm: 252 mm for
// the group and detail bands. Outer groups of 250 rows, inner groups of 25
// rows, detail bands of 8 mm with two data-aware texts.
struct BenchReport {
    std::unique_ptr<TComponent> Form = std::make_unique<TComponent>();
    TFDMemTable* Data;
    TssQuickRep* Rep;

    explicit BenchReport(int rows)
    {
        Data = new TFDMemTable(Form.get());
        Data->SetName(QStringLiteral("DATA"));
        Data->FieldDefs << QStringLiteral("TOKU") << QStringLiteral("DENPYO") << QStringLiteral("NAME")
                        << QStringLiteral("KINGAKU");
        Data->CreateDataSet();
        for (int i = 0; i < rows; ++i) {
            Data->Append();
            Data->FieldByName(QStringLiteral("TOKU"))->SetAsInteger(i / 250);
            Data->FieldByName(QStringLiteral("DENPYO"))->SetAsInteger(i / 25);
            Data->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("商品名称 %1").arg(i));
            Data->FieldByName(QStringLiteral("KINGAKU"))->SetAsInteger(i * 13 % 100000);
            Data->Post();
        }
        Rep = new TssQuickRep(Form.get());
        Rep->SetUnits(TssQRUnit::MM);
        Rep->Page()->SetPaperSize(TssQRPaperSize::A4);
        Rep->SetDataSet(Data);
        Rep->ShowProgress = false;

        TssQRBand* ph = Rep->CreateBand(TssQRBandType::rbPageHeader);
        ph->Size()->SetHeight(15);
        ph->Frame()->DrawBottom = true;
        Text(ph, nullptr, QStringLiteral("売上明細表"), 0, 3, 80, 8);
        TssQRGroup* outer = Group(QStringLiteral("[TOKU]"), 10);
        Text(outer, Data, QStringLiteral("TOKU"), 2, 2, 40, 6);
        TssQRGroup* inner = Group(QStringLiteral("[DENPYO]"), 8);
        Text(inner, Data, QStringLiteral("DENPYO"), 10, 1, 40, 6);
        TssQRBand* d = Rep->CreateBand(TssQRBandType::rbDetail);
        d->Size()->SetHeight(8);
        d->Frame()->DrawBottom = true;
        Text(d, Data, QStringLiteral("NAME"), 15, 1, 100, 6);
        Text(d, Data, QStringLiteral("KINGAKU"), 150, 1, 35, 6);
        TssQRBand* pf = Rep->CreateBand(TssQRBandType::rbPageFooter);
        pf->Size()->SetHeight(10);
        pf->Frame()->DrawTop = true;
        (void)inner;
    }
    TssQRGroup* Group(const QString& expr, double height)
    {
        auto* g = new TssQRGroup(Form.get());
        g->SetParent(Rep);
        g->Expression = expr;
        g->Size()->SetHeight(height);
        g->Frame()->DrawTop = true;
        TssQRBand* f = Rep->CreateBand(TssQRBandType::rbGroupFooter);
        f->Size()->SetHeight(height);
        g->SetFooterBand(f);
        return g;
    }
    void Text(TssQRCustomBand* b, TDataSet* ds, const QString& what, double l, double t, double w, double h)
    {
        TssQRCustomLabel* c;
        if (ds) {
            auto* d = new TssQRDBText(Form.get());
            d->SetParent(b);
            d->SetDataSet(ds);
            d->SetDataField(what);
            c = d;
        } else {
            auto* lbl = new TssQRLabel(Form.get());
            lbl->SetParent(b);
            lbl->SetCaption(what);
            c = lbl;
        }
        c->SetAutoSize(false);
        c->SetTransparent(true);
        c->Size()->SetLeft(l);
        c->Size()->SetTop(t);
        c->Size()->SetWidth(w);
        c->Size()->SetHeight(h);
    }
};

long PeakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A report of Wanted pages (at least), prepared once.
std::unique_ptr<BenchReport> BenchReportOfPages(int Wanted)
{
    // Rows measured on a run of 100 pages' worth, then grown until the run
    // makes the pages wanted.
    const int probeRows = BenchSize(2800);
    auto probe = std::make_unique<BenchReport>(probeRows);
    probe->Rep->Prepare();
    int rows = probeRows * Wanted / std::max(1, probe->Rep->PageNumber());
    probe.reset();
    auto r = std::make_unique<BenchReport>(rows);
    r->Rep->Prepare();
    while (r->Rep->PageNumber() < Wanted) {
        rows += (Wanted - r->Rep->PageNumber()) * 30;
        r = std::make_unique<BenchReport>(rows);
        r->Rep->Prepare();
    }
    return r;
}

void BM_Render1000Pages(benchmark::State& state)
{
    auto r = BenchReportOfPages(BenchSize(1000));
    std::int64_t pages = 0;
    for (auto _ : state) {
        r->Rep->Prepare();
        pages += r->Rep->QRPrinter()->PageCount();
    }
    state.counters["pages"] = r->Rep->PageNumber();
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKb()) / 1024.0;
}
BENCHMARK(BM_Render1000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// The memory of a page store of 5,000 pages (run alone for its peak:
// --benchmark_filter=5000).
void BM_Render5000Pages(benchmark::State& state)
{
    std::unique_ptr<BenchReport> r;
    for (auto _ : state)
        r = BenchReportOfPages(BenchSize(5000));
    state.counters["pages"] = r ? r->Rep->PageNumber() : 0;
    state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKb()) / 1024.0;
}
BENCHMARK(BM_Render5000Pages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchRunAll(argc, argv);
    return 0;
}
