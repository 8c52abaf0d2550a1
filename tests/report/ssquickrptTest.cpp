// The report run: band order, groups, sub-details, page breaks, measures
// and the pages that reach the page store and a PDF file.
#include "platform/db/FDMemTable.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/QBPRGroupPage.h"
#include "report/ssquickrpt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A printable that remembers where it was asked to print.
class QrtRecordingPrintable : public TssQRPrintable {
public:
    using TssQRPrintable::TssQRPrintable;
    // One entry per Print call, holding the band offset as passed in, the rectangle PrintRect
    // derived from it, and the page number at that moment.
    struct Call {
        double X, Y;
        TRect Rect;
        int Page;
    };
    std::vector<Call> Calls;
    void Print(double OfsX, double OfsY) override
    {
        // Recorded before the base class prints, so the entry is there even if the base call
        // throws. PrintRect gets the same offsets that the base Print receives.
        Calls.push_back({OfsX, OfsY, PrintRect(OfsX, OfsY), ParentReport()->PageNumber()});
        TssQRPrintable::Print(OfsX, OfsY);
    }
};

// A report over a memory table, owned by one root component as a report
// form owns its report and datasets. Every printed band writes its name
// (and, for group footers, the record it saw) into Log.
struct QrtReport {
    // Owns the table, the report and the extra components that tests create with Form.get(). Table
    // and Rep are plain pointers into that ownership, so nothing here deletes them.
    std::unique_ptr<TComponent> Form = std::make_unique<TComponent>();
    TFDMemTable* Table;
    TssQuickRep* Rep;
    // Log and Pages grow together in Watch: entry i of one belongs to entry i of the other. A test
    // that clears Log alone must not index Pages by Log positions afterwards.
    QStringList Log;
    QList<int> Pages; // page number of each logged band

    // The name QRY lets expressions address the table as [QRY.G2]. The paper is set to A4
    // explicitly because a new report takes its paper from the current printer, which would make
    // every page count depend on the machine. Native units are tenths of a millimetre, so a band
    // height of 100 means 10 mm.
    QrtReport()
    {
        Table = new TFDMemTable(Form.get());
        Table->SetName(QStringLiteral("QRY"));
        Table->FieldDefs << QStringLiteral("G1") << QStringLiteral("G2") << QStringLiteral("V");
        Table->CreateDataSet();
        Rep = new TssQuickRep(Form.get());
        Rep->SetUnits(TssQRUnit::Native);
        Rep->Page()->SetPaperSize(TssQRPaperSize::A4);
        Rep->SetDataSet(Table);
    }
    // Appends at the end of the table, so records reach the report in the order of the Add calls.
    // Group tests rely on this, as a group breaks wherever its key changes between neighbouring
    // records.
    void Add(const QString& g1, const QString& g2, int v)
    {
        Table->Append();
        Table->FieldByName(QStringLiteral("G1"))->SetAsString(g1);
        Table->FieldByName(QStringLiteral("G2"))->SetAsString(g2);
        Table->FieldByName(QStringLiteral("V"))->SetAsInteger(v);
        Table->Post();
    }
    // Takes over the band's AfterPrint. A test that assigns its own AfterPrint later loses the
    // logging for that band unless it calls the old handler too. The handler captures this, so the
    // fixture must stay at one address while its report can still run.
    void Watch(TssQRCustomBand* b, const QString& name)
    {
        b->SetName(name);
        b->AfterPrint = [this, name](TssQRCustomBand*, bool printed) {
            // AfterPrint also arrives for a band that was refused in BeforePrint, with printed
            // false; such a band leaves no entry.
            if (printed) {
                Log << name;
                Pages << Rep->PageNumber();
            }
        };
    }
    // Height is in the report's units, which the constructor set to Native; a test that changes
    // the units before calling this gets another height.
    TssQRCustomBand* Band(TssQRBandType t, const QString& name, double height = 100)
    {
        TssQRBand* b = Rep->CreateBand(t);
        b->Size()->SetHeight(height);
        Watch(b, name);
        return b;
    }
    // Builds a header and footer pair: Group("G1", ...) logs as G1H and G1F. An empty expression
    // is allowed, for groups that are keyed by a KeyFunction instead.
    TssQRGroup* Group(const QString& name, const QString& expr, double height = 100)
    {
        auto* g = new TssQRGroup(Form.get());
        g->SetParent(Rep);
        g->Expression = expr;
        g->Size()->SetHeight(height);
        Watch(g, name + QStringLiteral("H"));
        TssQRCustomBand* f = Band(TssQRBandType::rbGroupFooter, name + QStringLiteral("F"), height);
        g->SetFooterBand(f);
        return g;
    }
    // Gives -1 when the report holds no report printer, which keeps that case apart from a run
    // that stored 0 pages. A printer is still there after Prepare but not after Print or an
    // export.
    int StoredPages() const { return Rep->QRPrinter() ? Rep->QRPrinter()->PageCount() : -1; }
};

// ---- measures -------------------------------------------------------------

TEST(ssquickrptMeasures, A4PageValuesGiveScreenPixelsAndUnits)
{
    TssQuickRep rep;
    rep.SetUnits(TssQRUnit::MM);
    // Stored values are tenths of a millimetre whatever the units are. Entry 1 is the length and
    // entry 3 the width, the same indexes NativeValue takes.
    rep.Page()->ReadValues({100.0, 2970.0, 100.0, 2100.0, 100.0, 100.0, 0.0});
    EXPECT_DOUBLE_EQ(rep.Page()->LeftMargin(), 10);
    EXPECT_DOUBLE_EQ(rep.Page()->TopMargin(), 10);
    EXPECT_DOUBLE_EQ(rep.Page()->Width(), 210);
    EXPECT_DOUBLE_EQ(rep.Page()->Length(), 297);
    // At 96 pixels an inch, 210 mm is 793.7 pixels and 297 mm is 1122.5, each rounded to the
    // nearest whole pixel.
    EXPECT_EQ(rep.Width(), 794);
    EXPECT_EQ(rep.Height(), 1123);
    EXPECT_EQ(rep.Page()->WriteValues(), (QList<double>{100.0, 2970.0, 100.0, 2100.0, 100.0, 100.0, 0.0}));

    // A standard paper ignores Width and Length; Columns ignores 0.
    rep.Page()->SetWidth(100);
    EXPECT_DOUBLE_EQ(rep.Page()->Width(), 210);
    rep.Page()->SetColumns(0);
    EXPECT_EQ(rep.Page()->Columns(), 1);

    // B4 is 257 x 364 mm upright; landscape swaps the two, so Width gives the longer side.
    rep.Page()->SetPaperSize(TssQRPaperSize::B4);
    rep.Page()->SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_DOUBLE_EQ(rep.Page()->Width(), 364);
    EXPECT_DOUBLE_EQ(rep.Page()->Length(), 257);

    rep.Page()->SetPaperSize(TssQRPaperSize::Custom);
    // On custom paper the width is taken, converted from the report's units: 100 mm is stored as
    // 1000 tenths.
    rep.Page()->SetWidth(100);
    EXPECT_DOUBLE_EQ(rep.Page()->NativeValue(3), 1000);
}

// A report resized on custom paper takes the new size as its paper (the
// bands follow); on a standard paper the size is the paper's.
TEST(ssquickrptMeasures, ResizingTheReportOnCustomPaperSetsThePage)
{
    TssQuickRep rep;
    rep.SetUnits(TssQRUnit::MM);
    rep.Page()->ReadValues({100.0, 2970.0, 100.0, 2100.0, 100.0, 100.0, 0.0});
    TssQRCustomBand* title = rep.CreateBand(TssQRBandType::rbTitle);
    rep.Page()->SetPaperSize(TssQRPaperSize::A4);
    // 480 x 960 pixels are far from A4, yet the stored page measures must stay as they were,
    // because the paper is a standard one.
    rep.SetBounds(0, 0, 480, 960);
    EXPECT_DOUBLE_EQ(rep.Page()->NativeValue(3), 2100);
    EXPECT_DOUBLE_EQ(rep.Page()->NativeValue(1), 2970);

    rep.Page()->SetPaperSize(TssQRPaperSize::Custom);
    rep.SetBounds(0, 0, 384, 768);
    // 96 pixels an inch: 384 x 768 pixels are 101.6 x 203.2 mm.
    EXPECT_DOUBLE_EQ(rep.Page()->NativeValue(3), 1016);
    EXPECT_DOUBLE_EQ(rep.Page()->NativeValue(1), 2032);
    // The report keeps the exact pixels it was given: converting 384 to tenths and back must not
    // drift by a pixel.
    EXPECT_EQ(rep.Width(), 384);
    EXPECT_EQ(rep.Height(), 768);
    // The title band spans the page less its margins of 10 mm (38 pixels).
    EXPECT_EQ(title->Width(), 384 - 2 * 38);
}

// A standard paper passes through Custom only while its width and length
// are set: the page keeps the standard size, and a run hands that size (not
// Custom) to the report printer, with the table's measures.
TEST(ssquickrptMeasures, AStandardPaperStaysNamedAndReachesThePrinter)
{
    // Width and Length are the measures after turning. Letter, 8.5 x 11 inches, is 2159 x 2794
    // tenths upright and so 2794 x 2159 in landscape.
    struct Case {
        TssQRPaperSize Size;
        TPrinterOrientation Orientation;
        double Width, Length; // tenths of a millimetre as laid
    } cases[] = {{TssQRPaperSize::A4, TPrinterOrientation::poPortrait, 2100, 2970},
                 {TssQRPaperSize::B4, TPrinterOrientation::poLandscape, 3640, 2570},
                 {TssQRPaperSize::A5, TPrinterOrientation::poPortrait, 1480, 2100},
                 {TssQRPaperSize::Letter, TPrinterOrientation::poLandscape, 2794, 2159}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Size));
        QrtReport r;
        // The orientation is set first here, while the A4 page test sets it after the paper; both
        // orders must end with the sides swapped.
        r.Rep->Page()->SetOrientation(c.Orientation);
        r.Rep->Page()->SetPaperSize(c.Size);
        EXPECT_EQ(r.Rep->Page()->PaperSize(), c.Size);
        EXPECT_DOUBLE_EQ(r.Rep->Page()->NativeValue(3), c.Width);
        EXPECT_DOUBLE_EQ(r.Rep->Page()->NativeValue(1), c.Length);
        TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
        // Starts with a value that no case uses, so a detail band that never reached its
        // BeforePrint fails the comparison below.
        TssQRPaperSize printed = TssQRPaperSize::Default;
        // Reads the paper from the report printer in the middle of the run, when the page setup
        // has already been handed over.
        d->BeforePrint = [&](TssQRCustomBand*, bool&) { printed = r.Rep->QRPrinter()->PaperSize(); };
        r.Add("", "", 1);
        r.Rep->Prepare();
        EXPECT_EQ(printed, c.Size);
        EXPECT_EQ(r.Rep->Page()->PaperSize(), c.Size) << "a run leaves the page's paper as it was";
    }
}

// Puts a printer list in place for one test (an empty list: no printer)
// and the machine's own list back afterwards.
struct QrtPrinterList {
    // The list function goes in before the new TPrinter, so whatever that printer reads comes from
    // List. The lambda holds its own copy, as the caller's list may be a temporary.
    explicit QrtPrinterList(const QList<TPrinterDescription>& List)
    {
        SetPrinterListFunc([List] { return List; });
        SetPrinter(std::make_unique<TPrinter>());
    }
    // Runs on each way out of the scope, including a failed ASSERT, so later tests do not see the
    // test's list. The list is reset before the new printer is made, for the same reason as in the
    // constructor.
    ~QrtPrinterList()
    {
        SetPrinterListFunc(nullptr);
        SetPrinter(std::make_unique<TPrinter>());
    }
};

// Describes one printer the way its driver settings would. In a DEVMODE a member counts only if
// its bit is set in dmFields, so Fields decides which of the paper values are meant: passing 0
// fills in dmPaperSize but leaves it undeclared. Width and Length are tenths of a millimetre.
TPrinterDescription QrtPrinter(const QString& Name, bool IsDefault, int PaperCode, unsigned Fields = DM_PAPERSIZE,
                               int Width = 0, int Length = 0)
{
    TPrinterDescription d;
    d.Name = Name;
    d.IsDefault = IsDefault;
    d.PaperCodes = {DMPAPER_A3, DMPAPER_A4, DMPAPER_B4, DMPAPER_B5};
    d.DevMode.dmFields = DM_ORIENTATION | DM_COPIES | Fields;
    d.DevMode.dmPaperSize = PaperCode;
    d.DevMode.dmPaperWidth = Width;
    d.DevMode.dmPaperLength = Length;
    return d;
}

// Checks where the paper of a new report comes from: the default printer's declared paper, if it
// is one the report knows or comes with its own size, and otherwise the report's own default,
// upright in both cases.
TEST(ssquickrptMeasures, ANewReportTakesTheDefaultPaperOfTheCurrentPrinter)
{
    // The fallback paper depends on the default units of the machine running the test: Letter for
    // inches, A4 otherwise. Working it out here lets the test pass under either setting.
    const bool imperial = QRDefaultUnits() == TssQRUnit::Inches;
    const TssQRPaperSize own = imperial ? TssQRPaperSize::Letter : TssQRPaperSize::A4;
    const double ownW = imperial ? 2159 : 2100, ownL = imperial ? 2794 : 2970;
    // In the case of two printers the A3 one comes first and the B5 one is the default, so taking
    // the first entry would fail. The last case passes a B4 code with no paper flag, which must be
    // ignored.
    struct Case {
        const char* Name;
        QList<TPrinterDescription> Printers;
        TssQRPaperSize Size;
        double Width, Length; // tenths of a millimetre
    } cases[] = {
        {"no printer", {}, own, ownW, ownL},
        {"B4 printer", {QrtPrinter("b4", true, DMPAPER_B4)}, TssQRPaperSize::B4, 2570, 3640},
        {"the default of two", {QrtPrinter("a3", false, DMPAPER_A3), QrtPrinter("b5", true, DMPAPER_B5)},
         TssQRPaperSize::B5, 1820, 2570},
        {"printer's own paper size",
         {QrtPrinter("user", true, DMPAPER_USER, DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH, 1000, 2000)},
         TssQRPaperSize::Custom, 1000, 2000},
        {"own paper without a size", {QrtPrinter("user0", true, DMPAPER_USER)}, own, ownW, ownL},
        {"paper the report does not know", {QrtPrinter("a6", true, 70)}, own, ownW, ownL},
        {"no paper named", {QrtPrinter("none", true, DMPAPER_B4, 0)}, own, ownW, ownL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Must stand before the report is created, since the paper is taken at construction. Being
        // declared before form, it also outlives the report.
        QrtPrinterList printers(c.Printers);
        TComponent form;
        auto* rep = new TssQuickRep(&form);
        EXPECT_EQ(rep->Page()->PaperSize(), c.Size);
        EXPECT_EQ(rep->Page()->Orientation(), TPrinterOrientation::poPortrait);
        // Half a tenth of a millimetre is allowed, as the expected sizes are whole tenths.
        EXPECT_NEAR(rep->Page()->NativeValue(3), c.Width, 0.5);
        EXPECT_NEAR(rep->Page()->NativeValue(1), c.Length, 0.5);
        // The design surface follows the page.
        EXPECT_NEAR(rep->Width(), rep->Page()->NativeToUnit(TssQRUnit::Pixels, true, c.Width), 1.0);
        // A paper set afterwards (as every report form does) is the one kept.
        rep->Page()->SetPaperSize(TssQRPaperSize::A4);
        // Setting A4 must replace the name and both measures, also after a printer's own 1000 x
        // 2000 paper had made the page Custom.
        EXPECT_EQ(rep->Page()->PaperSize(), TssQRPaperSize::A4);
        EXPECT_DOUBLE_EQ(rep->Page()->NativeValue(3), 2100);
        EXPECT_DOUBLE_EQ(rep->Page()->NativeValue(1), 2970);
    }
}

// Native values are tenths of a millimetre, so 254 of them are one inch and 96 pixels at zoom 100.
// Each row is checked in both directions.
TEST(ssquickrptMeasures, UnitConversionsTable)
{
    // A page without a report can still convert, as the factors need nothing but the unit and the
    // page's own Zoom.
    TssQRPage page(nullptr);
    struct Case {
        TssQRUnit Unit;
        double Native, Value;
    } cases[] = {
        {TssQRUnit::MM, 2100, 210},
        {TssQRUnit::Inches, 254, 1},
        {TssQRUnit::Pixels, 254, 96},
        {TssQRUnit::Native, 123.5, 123.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(page.NativeToUnit(c.Unit, true, c.Native), c.Value, 1e-9) << int(c.Unit);
        EXPECT_NEAR(page.UnitToNative(c.Unit, true, c.Value), c.Native, 1e-9) << int(c.Unit);
    }
    // Zoom 200 doubles pixels.
    page.Zoom = 200;
    // One inch is 96 pixels, times 200 / 100 gives 192.
    EXPECT_NEAR(page.NativeToUnit(TssQRUnit::Pixels, true, 254), 192, 1e-9);
}

// Three views of one size are kept in step: the stored native value, the value in the current
// units, and the whole pixels on the design surface.
TEST(ssquickrptMeasures, BandAndPrintableSizesFollowUnitsAndPixels)
{
    TssQuickRep rep;
    rep.SetUnits(TssQRUnit::MM);
    TssQRBand* b = rep.CreateBand(TssQRBandType::rbDetail);
    b->Size()->SetHeight(10); // 10 mm = 37.8 px
    EXPECT_EQ(b->Height(), 38);
    // The stored height is exactly 100 although the pixel height was rounded from 37.8 to 38, so
    // the rounding does not flow back into the stored value.
    EXPECT_DOUBLE_EQ(b->NativeHeight(), 100);
    // The detail band is as wide as the page within its margins.
    EXPECT_EQ(b->Width(), 794 - 38 - 38);
    rep.SetUnits(TssQRUnit::Inches);
    // Changing the report's units changes what is read, not what is stored: the same 100 tenths
    // are now 100 / 254 = 0.394 inches.
    EXPECT_NEAR(b->Size()->Height(), 100.0 / 254, 1e-9);

    // The report is the owner and the band the parent; the parent decides where the printable is
    // placed and printed.
    auto* p = new QrtRecordingPrintable(&rep);
    p->SetParent(b);
    // A printable's size has units of its own, so it works in millimetres here while the report is
    // in inches. 25.4 mm is one inch or 96 pixels, 50.8 mm is 192.
    p->Size()->SetUnits(TssQRUnit::MM);
    p->Size()->SetLeft(25.4);
    p->Size()->SetWidth(50.8);
    EXPECT_EQ(p->Left(), 96);
    EXPECT_EQ(p->Width(), 192);
    // Dragging in pixels writes the stored values back.
    p->SetLeft(48);
    // 48 pixels are half an inch, read back as 12.7 mm. Here the pixel position is the input, so
    // the stored value has to follow it.
    EXPECT_NEAR(p->Size()->Left(), 12.7, 1e-9);
}

TEST(ssquickrptMeasures, PrintableSizeInPixelsReadsThroughTheParentPanelZoom)
{
    // One inch wide, half an inch high, on a band whose zoom is set after
    // the printable's own zoom: pixels read take both, millimetres neither.
    struct Case {
        // OwnZoom and PanelZoom multiply for pixel readings: with both at 150 the inch reads 96 x
        // 1.5 x 1.5 = 216 and the half inch 108. Both millimetre rows expect 25.4 x 12.7 whatever
        // the zooms are.
        TssQRUnit Unit;
        int OwnZoom, PanelZoom;
        double Width, Height;
    } cases[] = {
        {TssQRUnit::Pixels, 100, 100, 96, 48},
        {TssQRUnit::Pixels, 100, 150, 144, 72},
        {TssQRUnit::Pixels, 100, 50, 48, 24},
        {TssQRUnit::Pixels, 150, 150, 216, 108},
        {TssQRUnit::MM, 100, 150, 25.4, 12.7},
        {TssQRUnit::MM, 150, 50, 25.4, 12.7},
    };
    for (const auto& c : cases) {
        TssQuickRep rep;
        rep.SetUnits(TssQRUnit::MM);
        TssQRBand* b = rep.CreateBand(TssQRBandType::rbDetail);
        auto* p = new QrtRecordingPrintable(&rep);
        p->SetParent(b);
        // The size is entered in native units before either zoom is set, so no pixel conversion
        // takes part in storing it.
        p->Size()->SetUnits(TssQRUnit::Native);
        p->Size()->SetWidth(254);
        p->Size()->SetHeight(127);
        // The band's zoom goes first and the printable's second, so OwnZoom is the last word on
        // the printable.
        b->SetZoom(c.PanelZoom);
        p->SetZoom(c.OwnZoom);
        // Switched only after the size was stored, so the readings below are conversions of the
        // same 254 x 127.
        p->Size()->SetUnits(c.Unit);
        SCOPED_TRACE(testing::Message() << int(c.Unit) << " own " << c.OwnZoom << " panel " << c.PanelZoom);
        EXPECT_NEAR(p->Size()->Width(), c.Width, 1e-9);
        EXPECT_NEAR(p->Size()->Height(), c.Height, 1e-9);
        // Writing converts with the printable's own zoom only.
        p->Size()->SetWidth(c.Width);
        // With both zooms at 150, the 216 that was read is divided by 1.5 to 144 pixels, which are
        // 381 tenths = 254 x 1.5. Writing back a pixel width just read therefore changes the
        // stored one unless the panel zoom is 100.
        const double written = c.Unit == TssQRUnit::Pixels ? 254.0 * c.PanelZoom / 100 : 254.0;
        EXPECT_NEAR(p->Size()->NativeValue(3), written, 1e-9);
    }
}

// A band height applied through its size, set or read as stored values,
// moves the bands below it on the design surface: each starts where the
// one above ends.
TEST(ssquickrptMeasures, AHeightAppliedThroughTheSizeRearrangesTheBands)
{
    // Both ways of applying a height must lead to the same arrangement. ReadValues takes the
    // height first and the width second, so the band's own width is passed along to keep it
    // unchanged.
    const struct {
        const char* Road;
        std::function<void(TssQRCustomBand*)> Apply;
    } cases[] = {
        {"SetHeight", [](TssQRCustomBand* b) { b->Size()->SetHeight(300); }},
        {"ReadValues", [](TssQRCustomBand* b) { b->Size()->ReadValues({300, b->NativeWidth()}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Road);
        QrtReport r;
        TssQRCustomBand* title = r.Band(TssQRBandType::rbTitle, QStringLiteral("T"));
        TssQRCustomBand* detail = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
        TssQRCustomBand* summary = r.Band(TssQRBandType::rbSummary, QStringLiteral("S"));
        // Kept in pixels, as the positions on the design surface are: 100 tenths are 38 pixels and
        // 300 are 113.
        const int before = title->Height();
        c.Apply(title);
        // A guard for the checks that follow: had the height not changed, the bands would line up
        // without any rearranging.
        ASSERT_GT(title->Height(), before);
        EXPECT_DOUBLE_EQ(title->NativeHeight(), 300);
        EXPECT_EQ(detail->Top(), title->Top() + title->Height());
        EXPECT_EQ(summary->Top(), detail->Top() + detail->Height());
        // The detail has the title above it and the summary below; growing it has to push the
        // summary down.
        c.Apply(detail);
        EXPECT_EQ(summary->Top(), detail->Top() + detail->Height()) << "a band in the middle";
    }
}

TEST(ssquickrptMeasures, PrintableAlignsToItsBand)
{
    TssQuickRep rep;
    TssQRBand* b = rep.CreateBand(TssQRBandType::rbTitle);
    auto* p = new QrtRecordingPrintable(&rep);
    p->SetParent(b);
    // Bounds are pixels. In a band of 700 a centred printable of 100 gets Left (700 - 100) / 2 =
    // 300, and after the band shrinks to 500 it gets 200, with no call on the printable itself.
    b->SetBounds(b->Left(), b->Top(), 700, b->Height());
    p->SetWidth(100);
    p->SetAlignment(TAlignment::taCenter);
    p->SetAlignToBand(true);
    EXPECT_EQ(p->Left(), 300);
    b->SetBounds(b->Left(), b->Top(), 500, b->Height());
    EXPECT_EQ(p->Left(), 200);
    // Changing the alignment takes effect at once while AlignToBand is on: 500 - 100 = 400.
    p->SetAlignment(TAlignment::taRightJustify);
    EXPECT_EQ(p->Left(), 400);
}

TEST(ssquickrptMeasures, FrameThicknessFollowsDeviceResolution)
{
    // Width 1 point at 600 dpi: 600 / 72 = 8.33 pixels, drawn as 8 rows.
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    TCanvas canvas(&painter);
    // The default frame width is one point; the sides are off until a Draw flag is set.
    TssQRFrame f;
    f.DrawTop = true;
    // The two factors are device pixels per tenth of a millimetre, so 600 dots an inch becomes 600
    // / 254.
    f.DrawFrame(canvas, TRect(10, 10, 190, 190), 600.0 / 254, 600.0 / 254);
    // The painter has to be finished before the image's pixels are read.
    painter.end();
    // Counts dark rows down one column. x = 100 lies away from both sides and y stays below 40, so
    // just the top line can be met.
    int rows = 0;
    for (int y = 0; y < 40; ++y)
        if (qGray(img.pixel(100, y)) < 128)
            ++rows;
    EXPECT_EQ(rows, 8);

    // No side: nothing drawn.
    img.fill(Qt::white);
    QPainter p2(&img);
    TCanvas c2(&p2);
    TssQRFrame none;
    none.DrawFrame(c2, TRect(10, 10, 190, 190), 1, 1);
    p2.end();
    EXPECT_EQ(qGray(img.pixel(100, 10)), 255);
}

// ---- band order and groups ---------------------------------------------------

TEST(ssquickrptRun, TwoGroupReportPrintsBandsInOrder)
{
    QrtReport r;
    r.Band(TssQRBandType::rbTitle, QStringLiteral("Title"));
    r.Band(TssQRBandType::rbPageHeader, QStringLiteral("PH"));
    r.Band(TssQRBandType::rbColumnHeader, QStringLiteral("CH"));
    // One key is given as a bare field and the other with the table's name; both forms must find
    // the field. The bands are also created with the title before the page header, to show that
    // the list is ordered by band type and not by creation.
    TssQRGroup* g1 = r.Group(QStringLiteral("G1"), QStringLiteral("[G1]"));
    r.Group(QStringLiteral("G2"), QStringLiteral("[QRY.G2]"));
    r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    r.Band(TssQRBandType::rbSummary, QStringLiteral("Sum"));
    r.Band(TssQRBandType::rbPageFooter, QStringLiteral("PF"));
    // The group footer sees the last record of its group.
    QList<int> g1FooterSaw;
    // Reads the table from inside the footer. A closes with V = 3 and B with V = 4, although the
    // change from A to B only shows once the record with V = 4 has been looked at.
    g1->FooterBand()->BeforePrint = [&](TssQRCustomBand*, bool&) {
        g1FooterSaw << r.Table->FieldByName(QStringLiteral("V"))->GetAsInteger();
    };
    r.Add("A", "x", 1);
    r.Add("A", "x", 2);
    r.Add("A", "y", 3);
    // G2 stays y from the third record to the fourth, but G1 changes. The outer change has to
    // close and reopen the inner group as well, which gives G2F,G1F,G1H,G2H in the log.
    r.Add("B", "y", 4);

    // Design order: page header, title, column header, groups, detail,
    // footers inner first, summary, page footer.
    QStringList order;
    for (auto* b : r.Rep->BandList())
        order << b->Name();
    EXPECT_EQ(order.join(','), "PH,Title,CH,G1H,G2H,D,G2F,G1F,Sum,PF");

    r.Rep->Prepare();
    EXPECT_EQ(r.Log.join(','), "PH,Title,CH,G1H,G2H,D,D,G2F,G2H,D,G2F,G1F,G1H,G2H,D,G2F,G1F,Sum,PF");
    EXPECT_EQ(g1FooterSaw, (QList<int>{3, 4}));
    EXPECT_EQ(r.Rep->PageNumber(), 1);
    EXPECT_EQ(r.StoredPages(), 1);
    EXPECT_EQ(r.Rep->RecordNumber(), 4);
    EXPECT_TRUE(r.Rep->Available());
}

TEST(ssquickrptRun, KeyFunctionGroupsAndEmptyDatasets)
{
    QrtReport r;
    r.Band(TssQRBandType::rbTitle, QStringLiteral("T"));
    TssQRGroup* g = r.Group(QStringLiteral("G"), QString());
    // Integer division makes the key: 1 and 2 give 0, 11 gives 1 and 25 gives 2, so four records
    // form three groups.
    g->KeyFunction = [&] { return QREvInt(r.Table->FieldByName(QStringLiteral("V"))->GetAsInteger() / 10); };
    r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    r.Band(TssQRBandType::rbSummary, QStringLiteral("S"));

    // Open but empty: nothing at all, or header, detail and footer once.
    r.Rep->Prepare();
    EXPECT_EQ(r.Log.join(','), "");
    // With this on, an empty table prints title, detail and summary once. The group gives neither
    // header nor footer, having no record to take a key from.
    r.Rep->SetPrintIfEmpty(true);
    r.Rep->Prepare();
    EXPECT_EQ(r.Log.join(','), "T,D,S");

    // Handlers append on every run, so a second run on one fixture needs a cleared log to be
    // compared with a fixed string.
    r.Log.clear();
    r.Rep->SetPrintIfEmpty(false);
    for (int v : {1, 2, 11, 25})
        r.Add("", "", v);
    r.Rep->Prepare();
    EXPECT_EQ(r.Log.join(','), "T,GH,D,D,GF,GH,D,GF,GH,D,GF,S");
}

TEST(ssquickrptRun, HandlerDrivenLoopAndBeforePrintRefusal)
{
    QrtReport r;
    // Without a dataset the loop is driven by OnNeedData alone, asked once before each detail.
    r.Rep->SetDataSet(nullptr);
    r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    int calls = 0;
    // Answers True on calls 1 to 3 and False on the fourth, which gives three details.
    r.Rep->OnNeedData = [&](TObject*, bool& more) {
        ++calls;
        more = calls <= 3; // the first call arrives True and must answer
    };
    // There is no dataset to count, and the report answers 1.
    EXPECT_EQ(r.Rep->RecordCount(), 1);
    r.Rep->Prepare();
    EXPECT_EQ(r.Log.size(), 3);

    // BeforePrint answering False: no page, and the report is free again.
    r.Log.clear();
    // The report's own BeforePrint is asked before any band, so a refusal leaves the log empty.
    r.Rep->BeforePrint = [](TssQuickRep*, bool& print) { print = false; };
    r.Rep->Prepare();
    EXPECT_TRUE(r.Log.isEmpty());
    // 0 and not -1: the report printer exists after the refused run but holds no page.
    EXPECT_EQ(r.StoredPages(), 0);
    EXPECT_TRUE(r.Rep->Available());
}

// ---- pages ---------------------------------------------------------------------

TEST(ssquickrptRun, BandsThatDoNotFitStartNewPages)
{
    QrtReport r;
    r.Band(TssQRBandType::rbPageHeader, QStringLiteral("PH"));
    r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    r.Band(TssQRBandType::rbPageFooter, QStringLiteral("PF"));
    for (int i = 0; i < 100; ++i)
        r.Add("", "", i);
    // 2970 - 100 - 100 margins - 100 footer - 100 header = 2570: 25 details a page.
    r.Rep->Prepare();
    EXPECT_EQ(r.Rep->PageNumber(), 4);
    EXPECT_EQ(r.StoredPages(), 4);
    EXPECT_EQ(r.Log.count("PF"), 4);
    EXPECT_EQ(r.Log.count("PH"), 4);
    // Pairs each D entry with its page through the two parallel lists. Index 24 is the 25th
    // detail, the last that fits on page 1.
    QList<int> detailPages;
    for (int i = 0; i < r.Log.size(); ++i)
        if (r.Log[i] == "D")
            detailPages << r.Pages[i];
    EXPECT_EQ(detailPages[24], 1);
    EXPECT_EQ(detailPages[25], 2);

    // Without options: no page header on page 1, no footer on the last page.
    r.Log.clear();
    // Empties the set of options, which by default includes the header of the first page and the
    // footer of the last. Over four pages each band is then missing once, which leaves 3 of both.
    r.Rep->Options = TssQROptions();
    r.Rep->Prepare();
    EXPECT_EQ(r.Log.count("PF"), 3);
    EXPECT_EQ(r.Log.count("PH"), 3);
    EXPECT_EQ(r.Log.first(), "D");
}

// A page turned by the room check, by a band's forced break or by a
// report's own break through the shared page step starts with its page
// header and its column heads, once; NewPage alone starts the page with its
// page header only (the column header is the new column's).
TEST(ssquickrptRun, EveryPageStartsWithItsColumnHeads)
{
    // The ways a page can be turned; the handlers below act on the one chosen by the case.
    enum Turn { Room, Forced, OwnStep, OwnNewPage };
    struct TCase {
        const char* What;
        Turn By;
        int Pages;
        const char* LaterPage;
    };
    // 2970 - 200 margins - 100 footer - 100 header - 100 heads: 24 records
    // a page; the breaks come every 10.
    const TCase cases[] = {{"the room check", Room, 3, "PH,CH,PF"},
                           {"a forced break", Forced, 6, "PH,CH,PF"},
                           {"the report's own break through the page step", OwnStep, 6, "PH,CH,PF"},
                           {"NewPage alone", OwnNewPage, 6, "PH,PF"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        QrtReport r;
        r.Rep->SetDataSet(nullptr);
        r.Band(TssQRBandType::rbTitle, QStringLiteral("T"));
        r.Band(TssQRBandType::rbPageHeader, QStringLiteral("PH"));
        r.Band(TssQRBandType::rbColumnHeader, QStringLiteral("CH"));
        TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
        r.Band(TssQRBandType::rbPageFooter, QStringLiteral("PF"));
        // Page 1 also carries the title, so it holds 23 records; 60 records fill pages with 23, 24
        // and 13. With a break every 10, 55 records give five full pages and one of 5, and no page
        // fills up by itself.
        const int records = c.By == Room ? 60 : 55;
        int fed = 0;
        // fed is the number of records already handed out, so the break for record 11 comes while
        // fed is 10. The test on fed > 0 keeps page 1 from being turned at the start, and the one
        // on More prevents a turn after the last record.
        r.Rep->OnNeedData = [&](TObject*, bool& More) {
            More = fed < records;
            if (More && fed > 0 && fed % 10 == 0) {
                if (c.By == OwnStep)
                    StartPageWithColumnHeads(r.Rep);
                else if (c.By == OwnNewPage)
                    r.Rep->NewPage();
            }
            ++fed;
        };
        // fed was already raised for the record about to print, hence fed - 1: record 11 sees fed
        // = 11 and asks for the break. The flag is assigned for each detail, so it is cleared
        // again for the next one.
        d->BeforePrint = [&](TssQRCustomBand*, bool&) { d->ForceNewPage = c.By == Forced && fed > 1 && (fed - 1) % 10 == 0; };
        r.Rep->Prepare();
        ASSERT_EQ(r.StoredPages(), c.Pages);
        EXPECT_EQ(r.Log.count(QStringLiteral("D")), records);
        // Leaves out the details and compares what remains on each page, which checks both that
        // the heads are there and that they are not printed twice.
        for (int page = 1; page <= c.Pages; ++page) {
            QStringList bands;
            for (int i = 0; i < r.Log.size(); ++i)
                if (r.Pages[i] == page && r.Log[i] != QLatin1String("D"))
                    bands << r.Log[i];
            EXPECT_EQ(bands.join(QLatin1Char(',')), QString::fromLatin1(page == 1 ? "PH,T,CH,PF" : c.LaterPage)) << "page " << page;
        }
    }
}

TEST(ssquickrptRun, ForcedPageBreaks)
{
    // A group header with ForceNewPage: the request before anything stood on
    // page 1 leaves no empty page, every later one starts a page.
    QrtReport r;
    TssQRGroup* g = r.Group(QStringLiteral("G"), QStringLiteral("[G1]"));
    g->ForceNewPage = true;
    r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    // Three runs of equal keys, A, B and C, so three headers and three pages.
    for (const char* k : {"A", "A", "B", "C", "C"})
        r.Add(k, "", 0);
    r.Rep->Prepare();
    EXPECT_EQ(r.Rep->PageNumber(), 3);
    EXPECT_EQ(r.StoredPages(), 3);
    QList<int> headerPages;
    for (int i = 0; i < r.Log.size(); ++i)
        if (r.Log[i] == "GH")
            headerPages << r.Pages[i];
    EXPECT_EQ(headerPages, (QList<int>{1, 2, 3}));

    // A detail that asks for a page in its BeforePrint after every three
    // records: already on page 1, and on a page that the records filled
    // (25 fit) the turn is not taken twice.
    struct TCase {
        // Records is the number fed, and Every the interval at which the detail asks for a page.
        int Records;
        int Every;
        QList<int> FirstOfPage; // record index that starts each page
    };
    // In the third case page 1 is full after 25 records, so record 25 moves to page 2 for lack of
    // room. Record 26 then asks for a break of its own and starts page 3, which gives 0, 25, 26.
    // In the second case the request falls on record 25 as well, and one turn serves both reasons.
    for (const TCase& c : {TCase{7, 3, {0, 3, 6}}, TCase{60, 25, {0, 25, 50}}, TCase{30, 26, {0, 25, 26}}}) {
        QrtReport d;
        d.Band(TssQRBandType::rbPageHeader, QStringLiteral("PH"));
        TssQRCustomBand* b = d.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
        d.Band(TssQRBandType::rbPageFooter, QStringLiteral("PF"));
        int record = 0;
        // record counts the details finished so far, so it equals the index of the one about to
        // print. Index 0 is left out because 0 divides evenly by any interval.
        b->BeforePrint = [&](TssQRCustomBand*, bool&) { b->ForceNewPage = record > 0 && record % c.Every == 0; };
        for (int i = 0; i < c.Records; ++i)
            d.Add("", "", i);
        // Keeps the handler that Watch installed and calls it from the new one; without it Log and
        // Pages would stay empty for the details.
        const auto after = b->AfterPrint;
        b->AfterPrint = [&, after](TssQRCustomBand* B, bool Printed) {
            after(B, Printed);
            ++record;
        };
        d.Rep->Prepare();
        QList<int> detailPages;
        for (int i = 0; i < d.Log.size(); ++i)
            if (d.Log[i] == QLatin1String("D"))
                detailPages << d.Pages[i];
        // Collects the index of each detail whose page differs from that of the one before it.
        QList<int> firsts;
        for (int i = 0; i < detailPages.size(); ++i)
            if (i == 0 || detailPages[i] != detailPages[i - 1])
                firsts << i;
        EXPECT_EQ(firsts, c.FirstOfPage) << c.Records << "/" << c.Every;
        EXPECT_EQ(d.StoredPages(), c.FirstOfPage.size()) << "no empty page";
    }

    // A page header never forces a break.
    QrtReport h;
    h.Band(TssQRBandType::rbPageHeader, QStringLiteral("PH"))->ForceNewPage = true;
    h.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    h.Add("", "", 1);
    h.Rep->Prepare();
    EXPECT_EQ(h.Rep->PageNumber(), 1);
}

TEST(ssquickrptRun, SubDetailRowsPerMasterRecord)
{
    // The sub-detail runs over a second table that is refilled for every master record, so its
    // number of rows changes from master to master.
    QrtReport r;
    auto* lines = new TFDMemTable(r.Form.get());
    lines->SetName(QStringLiteral("LINES"));
    lines->FieldDefs << QStringLiteral("N");
    lines->CreateDataSet();
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    auto* sub = new TssQRSubDetail(r.Form.get());
    sub->SetParent(r.Rep);
    sub->SetDataSet(lines);
    r.Watch(sub, QStringLiteral("SD"));
    // The header and footer bands come into being with these switches, so they can be watched only
    // afterwards.
    sub->SetHasHeader(true);
    sub->SetHasFooter(true);
    r.Watch(sub->HeaderBand(), QStringLiteral("SH"));
    r.Watch(sub->FooterBand(), QStringLiteral("SF"));
    r.Band(TssQRBandType::rbSummary, QStringLiteral("S"));
    // Each master record fills the lines of its own.
    d->BeforePrint = [&](TssQRCustomBand*, bool&) {
        // Clearing first drops the lines of the previous master. The masters ask for 2, 0 and 1
        // lines; the one with 0 prints its detail alone, without the sub-detail's header or
        // footer.
        lines->EmptyDataSet();
        const int n = r.Table->FieldByName(QStringLiteral("V"))->GetAsInteger();
        for (int i = 0; i < n; ++i) {
            lines->Append();
            lines->FieldByName(QStringLiteral("N"))->SetAsInteger(i);
            lines->Post();
        }
    };
    r.Add("", "", 2);
    r.Add("", "", 0);
    r.Add("", "", 1);

    QStringList order;
    for (auto* b : r.Rep->BandList())
        order << b->Name();
    EXPECT_EQ(order.join(','), "D,SH,SD,SF,S");

    r.Rep->Prepare();
    EXPECT_EQ(r.Log.join(','), "D,SH,SD,SD,SF,D,D,SH,SD,SF,S");

    // PrintBefore: the sub-detail runs before its master's detail band
    // (here with the lines of the previous master record).
    r.Log.clear();
    sub->SetPrintBefore(true);
    // Removes the line that the previous run left behind for V = 1; otherwise record 1 would find
    // it and print it first.
    lines->EmptyDataSet();
    r.Rep->Prepare();
    // Record 1 finds no lines yet; record 2 prints the two lines of record 1.
    EXPECT_EQ(r.Log.join(','), "D,SH,SD,SD,SF,D,D,S");
}

TEST(ssquickrptRun, TwoColumnsStartBelowHeaderAndTitle)
{
    QrtReport r;
    r.Rep->Page()->SetColumns(2);
    // The heights are chosen so that two details of 1000 fit below the header and title, and the
    // third has to go to the second column.
    r.Band(TssQRBandType::rbPageHeader, QStringLiteral("PH"), 200);
    r.Band(TssQRBandType::rbTitle, QStringLiteral("T"), 300);
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"), 1000);
    QList<QPair<double, double>> pos;
    // BeforePrint sees the position before the band has moved it, so each entry is the upper left
    // corner of that detail.
    d->BeforePrint = [&](TssQRCustomBand*, bool&) { pos << qMakePair(r.Rep->CurrentX, r.Rep->CurrentY); };
    for (int i = 0; i < 4; ++i)
        r.Add("", "", i);
    r.Rep->Prepare();
    // Ends the test here if a detail is missing, as the checks below index the list directly.
    ASSERT_EQ(pos.size(), 4);
    // Column 1: top 100 + header 200 + title 300; two details fit (2000 of 2270).
    EXPECT_DOUBLE_EQ(pos[0].second, 600);
    EXPECT_DOUBLE_EQ(pos[1].second, 1600);
    // Column 2 starts at the column top, right of the detail band's width.
    EXPECT_DOUBLE_EQ(pos[2].second, 600);
    EXPECT_NEAR(pos[2].first, 100 + d->NativeWidth(), 1e-9);
    // Four details in two columns of two still make a single page; changing column does not count
    // as a page turn.
    EXPECT_EQ(r.Rep->PageNumber(), 1);
}

TEST(ssquickrptRun, RefusedBandKeepsPositionAndItsChildPrints)
{
    QrtReport r;
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    // Creates the child band, which prints straight after its parent.
    d->SetHasChild(true);
    TssQRCustomBand* child = d->ChildBand();
    ASSERT_NE(child, nullptr);
    r.Watch(child, QStringLiteral("C"));
    QList<bool> printedFlags;
    double yAtChild = -1;
    // Refuses the detail. Its child must still print, and at the height where the detail would
    // have stood.
    d->BeforePrint = [](TssQRCustomBand*, bool& p) { p = false; };
    // Takes the place of Watch's handler, so D is no longer logged at all. printedFlags tells that
    // AfterPrint came exactly once, with printed false.
    d->AfterPrint = [&](TssQRCustomBand*, bool printed) { printedFlags << printed; };
    child->BeforePrint = [&](TssQRCustomBand*, bool&) { yAtChild = r.Rep->CurrentY; };
    r.Add("", "", 1);
    r.Rep->Prepare();
    EXPECT_EQ(printedFlags, (QList<bool>{false}));
    EXPECT_EQ(r.Log.join(','), "C");
    EXPECT_DOUBLE_EQ(yAtChild, 100); // the top margin: D moved nothing
}

TEST(ssquickrptRun, PageFooterChildPrintsAtTheBottomInFooterRole)
{
    QrtReport r;
    r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    TssQRCustomBand* pf = r.Band(TssQRBandType::rbPageFooter, QStringLiteral("PF"), 100);
    // The child's height counts towards the room kept for the footer: 100 + 50 = 150.
    pf->SetHasChild(true);
    TssQRCustomBand* child = pf->ChildBand();
    child->Size()->SetHeight(50);
    r.Watch(child, QStringLiteral("PFC"));
    double yFooter = 0, yChild = 0;
    // Starts as the child's normal type, so a reading of rbPageFooter can only come from the
    // handler during the run.
    TssQRBandType roleWhilePrinting = TssQRBandType::rbChild;
    pf->BeforePrint = [&](TssQRCustomBand*, bool&) { yFooter = r.Rep->CurrentY; };
    child->BeforePrint = [&](TssQRCustomBand* b, bool&) {
        yChild = r.Rep->CurrentY;
        roleWhilePrinting = b->BandType();
    };
    r.Add("", "", 1);
    r.Rep->Prepare();
    EXPECT_DOUBLE_EQ(r.Rep->PageFooterSize(), 150);
    // The footer block ends at the bottom margin: it starts at 2970 - 100 - 150 = 2720, and the
    // child follows 100 lower at 2820.
    EXPECT_DOUBLE_EQ(yFooter, 2970 - 100 - 150);
    EXPECT_DOUBLE_EQ(yChild, 2970 - 100 - 50);
    EXPECT_EQ(roleWhilePrinting, TssQRBandType::rbPageFooter);
    // The footer role is lent for the time of printing; afterwards the band is a child again.
    EXPECT_EQ(child->BandType(), TssQRBandType::rbChild);
}

TEST(ssquickrptRun, RotateBandsAndBandSwitches)
{
    QrtReport r;
    // Setting a switch creates a band of that type, with a name made of the type and a number. The
    // band made directly with CreateBand shares the numbering, hence SummaryBand2.
    r.Rep->Bands()->SetHasTitle(true);
    r.Rep->Bands()->SetHasDetail(true);
    r.Rep->Bands()->SetHasSummary(true);
    TssQRBand* s2 = r.Rep->CreateBand(TssQRBandType::rbSummary);
    EXPECT_TRUE(r.Rep->Bands()->HasSummary());
    EXPECT_EQ(r.Rep->Bands()->TitleBand()->Name(), "TitleBand1");
    EXPECT_EQ(s2->Name(), "SummaryBand2");
    r.Rep->Bands()->SetHasSummary(false); // frees the first summary band only
    // Four bands less the first summary. The switch for the summary then refers to the second one,
    // which takes over as the summary band.
    ASSERT_EQ(r.Rep->BandList().size(), 3);
    EXPECT_EQ(r.Rep->Bands()->SummaryBand(), s2);
    // The value is used when the list is rebuilt. One step moves the front band to the end, so the
    // title comes last.
    r.Rep->RotateBands = 1;
    r.Rep->RebuildBandList();
    EXPECT_EQ(r.Rep->BandList().last()->BandType(), TssQRBandType::rbTitle);
}

TEST(ssquickrptRun, PrintablesPrintAtTheBandPosition)
{
    QrtReport r;
    r.Band(TssQRBandType::rbTitle, QStringLiteral("T"), 200);
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"), 100);
    auto* p = new QrtRecordingPrintable(r.Form.get());
    p->SetParent(d);
    p->Size()->SetLeft(50);
    p->Size()->SetTop(10);
    p->Size()->SetWidth(400);
    p->Size()->SetHeight(40);
    p->Frame()->DrawBottom = true;
    // Its parent is the report itself and not a band, so it does not follow the records.
    auto* onReport = new QrtRecordingPrintable(r.Form.get());
    onReport->SetParent(r.Rep);
    for (int i = 0; i < 60; ++i)
        r.Add("", "", i);
    r.Rep->Prepare();
    // One call per record, including those after a page turn; the cast-free 60u keeps both sides
    // unsigned.
    ASSERT_EQ(p->Calls.size(), 60u);
    EXPECT_DOUBLE_EQ(p->Calls[0].X, 100);
    // Top margin 100 plus the title's 200. The offsets are those of the band, so the printable's
    // own Left 50 and Top 10 show up only in the rectangle, at 150 and 310.
    EXPECT_DOUBLE_EQ(p->Calls[0].Y, 300);
    EXPECT_DOUBLE_EQ(p->Calls[1].Y, 400);
    // The page store draws at screen resolution: 96 / 254 pixels per 0.1 mm.
    EXPECT_EQ(p->Calls[0].Rect.Left, r.Rep->QRPrinter()->XPos(150));
    EXPECT_EQ(p->Calls[0].Rect.Top, r.Rep->QRPrinter()->YPos(310));
    // Report-level printables print once at the end of every page.
    EXPECT_EQ(onReport->Calls.size(), static_cast<std::size_t>(r.Rep->PageNumber()));
    // The printing state must be gone once the run is over.
    EXPECT_FALSE(p->IsPrinting());
}

TEST(ssquickrptRun, CancelledRunStopsAndAborts)
{
    QrtReport r;
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    r.Band(TssQRBandType::rbSummary, QStringLiteral("S"));
    int n = 0;
    // Replaces the logging handler and cancels through the report printer after the third detail.
    // The run has to notice it before the next record, so n stays 3 and the summary is not
    // reached.
    d->AfterPrint = [&](TssQRCustomBand*, bool) {
        if (++n == 3)
            r.Rep->QRPrinter()->Cancel();
    };
    for (int i = 0; i < 10; ++i)
        r.Add("", "", i);
    r.Rep->Prepare();
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(r.Log.contains("S"));
    EXPECT_TRUE(r.Rep->Available());
}

TEST(ssquickrptRun, LinkedBandsMoveTogetherAndBandsExpandOntoANewPage)
{
    // Bands go from 100 down to 2870: after 26 details of 100 (at 2700) the
    // 27th fits alone, but not together with a linked summary of 150.
    QrtReport r;
    // The 27th detail covers 2700 to 2800. A summary of 150 would then end at 2950, beyond 2870,
    // so unlinked it goes to page 2 alone.
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"), 100);
    TssQRCustomBand* s = r.Band(TssQRBandType::rbSummary, QStringLiteral("S"), 150);
    for (int i = 0; i < 27; ++i)
        r.Add("", "", i);
    r.Rep->Prepare();
    EXPECT_EQ(r.Rep->PageNumber(), 2); // the summary alone went over
    // A copy, because Pages is cleared for the linked run and both are compared below. Index 26 is
    // the 27th detail in each.
    QList<int> before = r.Pages;

    d->SetLinkBand(s);
    // d already points at s, so a link back would make the two bands wait for each other; the call
    // answers False and changes nothing needed below.
    EXPECT_FALSE(s->SetLinkBand(d)); // circular links are refused
    r.Log.clear();
    r.Pages.clear();
    r.Rep->Prepare();
    // The last detail starts a new page so that the summary follows it.
    EXPECT_EQ(r.Pages[26], 2);
    EXPECT_EQ(before[26], 1);

    // A band that grows beyond the page continues on the next page.
    QrtReport e;
    TssQRCustomBand* big = e.Band(TssQRBandType::rbDetail, QStringLiteral("D"), 100);
    // Prints itself and then asks its band for 2000 more. NewTop and XOfs are filled by
    // ExpandBand, and Moved tells whether the growth went to a new page. Each record overwrites
    // them, so after the run they describe the last one.
    struct Grower : QrtRecordingPrintable {
        using QrtRecordingPrintable::QrtRecordingPrintable;
        bool Moved = false;
        double NewTop = 0, XOfs = 0;
        void Print(double OfsX, double OfsY) override
        {
            QrtRecordingPrintable::Print(OfsX, OfsY);
            Moved = ParentBand()->ExpandBand(2000, NewTop, XOfs);
        }
    };
    auto* g = new Grower(e.Form.get());
    g->SetParent(big);
    for (int i = 0; i < 2; ++i)
        e.Add("", "", i);
    double yAfter = 0;
    // Measured after the band is done. Record 2 continues at the top margin of page 2 and takes
    // the 2000 it asked for, which ends at 2100.
    big->AfterPrint = [&](TssQRCustomBand*, bool) { yAfter = e.Rep->CurrentY; };
    e.Rep->Prepare();
    // Record 1 grows to 2100 on page 1; record 2 at 2200 cannot grow there.
    EXPECT_TRUE(g->Moved);
    EXPECT_DOUBLE_EQ(g->NewTop, 100);
    EXPECT_DOUBLE_EQ(yAfter, 100 + 2000);
    EXPECT_EQ(e.Rep->PageNumber(), 2);
    // Growth belongs to the record being printed. If it were kept, the next run would start with a
    // taller band.
    EXPECT_DOUBLE_EQ(big->NativeHeight(), 100); // the design height again
}

TEST(ssquickrptRun, ColourSubstitutionAndZoomLimits)
{
    QrtReport r;
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    struct Mapper : QrtRecordingPrintable {
        using QrtRecordingPrintable::QrtRecordingPrintable;
        QList<TColor> Seen;
        // The colours are asked for during Print because the substitution depends on the report
        // printer, which exists only from the first run on.
        void Print(double X, double Y) override
        {
            Seen << MapFrameColor(clRed) << MapFrameColor(clWhite);
            QrtRecordingPrintable::Print(X, Y);
        }
    };
    auto* m = new Mapper(r.Form.get());
    m->SetParent(d);
    // The printable has to agree to the substitution as well as the report, through ChangeColor
    // below.
    m->ImitateColor = true;
    r.Rep->ChangeColor = true;
    r.Rep->ReportColor = TssReportColor::rcMonochrome;
    r.Rep->MasterColor = clBlue;
    r.Add("", "", 1);
    EXPECT_FALSE(r.Rep->ChangeEffect()); // no report printer outside a run
    r.Rep->Prepare();
    // Red becomes the master colour, while white stays white, so that backgrounds do not turn
    // solid.
    EXPECT_EQ(m->Seen, (QList<TColor>{clBlue, clWhite}));
    m->Seen.clear();
    // In colour mode the same settings leave both colours alone.
    r.Rep->ReportColor = TssReportColor::rcColor;
    r.Rep->Prepare();
    EXPECT_EQ(m->Seen, (QList<TColor>{clRed, clWhite}));

    // Sets a valid zoom first. 0 and 301 are ignored and not clamped, so 150 remains.
    r.Rep->SetZoom(150);
    r.Rep->SetZoom(0);
    r.Rep->SetZoom(301);
    EXPECT_EQ(r.Rep->Zoom(), 150);
}

TEST(ssquickrptRun, ExportRunThenNormalRun)
{
    // Records the calls a filter receives, so that their order can be compared as one string.
    struct QrtFilter : TssQRExportFilter {
        QStringList Calls;
        void Start(int W, int L, const TFont&) override { Calls << QStringLiteral("Start %1x%2").arg(W).arg(L); }
        void NewPage() override { Calls << QStringLiteral("NewPage"); }
        void EndPage() override { Calls << QStringLiteral("EndPage"); }
        void Finish() override { Calls << QStringLiteral("Finish"); }
    } filter;
    QrtReport r;
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"), 1000);
    // Starts as true, so the false expected after the export proves that the handler ran. Each
    // detail overwrites it, and the last one decides.
    bool finalPassSeen = true;
    d->BeforePrint = [&](TssQRCustomBand*, bool&) { finalPassSeen = r.Rep->FinalPass() && !r.Rep->Exporting(); };
    for (int i = 0; i < 3; ++i)
        r.Add("", "", i);
    r.Rep->ExportToFilter(&filter);
    EXPECT_FALSE(finalPassSeen);
    // Start receives the paper in tenths of a millimetre. Finish comes once, after the last
    // EndPage.
    EXPECT_EQ(filter.Calls.join(','), "Start 2100x2970,EndPage,NewPage,EndPage,NewPage,EndPage,Finish");
    EXPECT_EQ(r.Rep->QRPrinter(), nullptr);
    // The export must leave no trace in the report: its printer is gone, and the pass flag is back
    // for the normal run that follows.
    EXPECT_TRUE(r.Rep->FinalPass());
    r.Rep->Prepare();
    EXPECT_TRUE(finalPassSeen);
    // Two details of 1000 fit into the 2770 between the margins, and the third starts page 2.
    EXPECT_EQ(r.StoredPages(), 2);
}

TEST(ssquickrptRun, ExceptionsPassThroughAndTheReportIsFreeAgain)
{
    QrtReport r;
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    // Thrown from the middle of a run, when the report is busy and holds its printer.
    d->BeforePrint = [](TssQRCustomBand*, bool&) { throw Exception(QStringLiteral("handler failed")); };
    r.Add("", "", 1);
    // Units other than native, so that the checks below would show a run that ended without
    // putting the report's units back.
    r.Rep->SetUnits(TssQRUnit::MM);
    EXPECT_THROW(r.Rep->Prepare(), Exception);
    EXPECT_TRUE(r.Rep->Available());
    EXPECT_EQ(r.Rep->Units(), TssQRUnit::MM);
    EXPECT_DOUBLE_EQ(r.Rep->Page()->LeftMargin(), 10);
    QTemporaryDir dir;
    r.Rep->PrinterSettings.OutputFileName = dir.filePath(QStringLiteral("x.pdf"));
    // The same failure on the road to a file. Unlike Prepare, Print also has to give up its report
    // printer when it fails.
    EXPECT_THROW(r.Rep->Print(), Exception);
    EXPECT_EQ(r.Rep->QRPrinter(), nullptr);
    EXPECT_EQ(r.Rep->State(), TssQRState::qrAvailable);
}

TEST(ssquickrptRun, NestedGroupsOfASubDetailStartAfreshPerMasterRecord)
{
    QrtReport r;
    auto* lines = new TFDMemTable(r.Form.get());
    lines->SetName(QStringLiteral("LINES"));
    lines->FieldDefs << QStringLiteral("K");
    lines->CreateDataSet();
    // Filled once and read again from the start for each master record; nothing in this test
    // refills it.
    for (int k : {1, 1, 2}) {
        lines->Append();
        lines->FieldByName(QStringLiteral("K"))->SetAsInteger(k);
        lines->Post();
    }
    r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    auto* sub = new TssQRSubDetail(r.Form.get());
    sub->SetParent(r.Rep);
    sub->SetDataSet(lines);
    r.Watch(sub, QStringLiteral("SD"));
    auto* g = new TssQRGroup(r.Form.get());
    g->SetParent(r.Rep);
    // Ties the group to the sub-detail, so its key is followed over the lines and not over the
    // master records.
    EXPECT_TRUE(g->SetMaster(sub));
    g->Expression = QStringLiteral("[LINES.K]");
    r.Watch(g, QStringLiteral("KH"));
    r.Add("", "", 1);
    r.Add("", "", 2);
    r.Rep->Prepare();
    // Every master record shows the sub-detail's group headers again.
    EXPECT_EQ(r.Log.join(','), "D,KH,SD,SD,KH,SD,D,KH,SD,SD,KH,SD");
}

TEST(ssquickrptRun, FreedBandsLeaveNoReferencesBehind)
{
    QrtReport r;
    TssQRGroup* g = r.Group(QStringLiteral("G"), QStringLiteral("[G1]"));
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    // Makes the fifth band: group header, group footer, detail, child and summary.
    d->SetHasChild(true);
    auto* child = static_cast<TssQRChildBand*>(d->ChildBand());
    TssQRCustomBand* s = r.Band(TssQRBandType::rbSummary, QStringLiteral("S"));
    d->SetLinkBand(s);
    // Form owns the printable but the detail is its parent. Deleting the detail frees it too, so p
    // must not be used after that.
    auto* p = new QrtRecordingPrintable(r.Form.get());
    p->SetParent(d);
    EXPECT_EQ(r.Rep->BandList().size(), 5);

    // The bands are deleted directly and not through the report, so each deletion has to clear the
    // references other bands hold: the group's footer, the detail's link and the child's parent.
    delete g->FooterBand();
    EXPECT_EQ(g->FooterBand(), nullptr);
    delete s;
    EXPECT_EQ(d->LinkBand(), nullptr);
    delete d; // takes its printable with it
    EXPECT_EQ(child->ParentBand(), nullptr);
    EXPECT_EQ(r.Rep->Bands()->DetailBand(), nullptr);
    // The group header and the child are left.
    EXPECT_EQ(r.Rep->BandList().size(), 2);
    r.Add("A", "", 1);
    r.Rep->Prepare(); // runs without the freed bands
    EXPECT_EQ(r.Log.join(','), "GH"); // the orphaned child band hangs from nothing
}

TEST(ssquickrptRun, ScaledPrintingComputesTheScaleRectangle)
{
    QrtReport r;
    // The page is laid out on A3 and the scaling paper is A4, so both are known to the run.
    r.Rep->Page()->SetPaperSize(TssQRPaperSize::A3);
    r.Rep->Scaling = true;
    r.Rep->ScalingPaper = TssQRPaperSize::A4;
    TssQRCustomBand* d = r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    // Start values that a computed rectangle is not expected to give, so an unset field shows up.
    double sl = -1, st = -1, sr = -1, sb = -1, lw = 0, tw = 0;
    TssQRPaperSize paper = TssQRPaperSize::Default;
    // Copies the scale out while the band prints, together with the printer's unprintable left and
    // top edges, which the expected values below take into account.
    d->BeforePrint = [&](TssQRCustomBand*, bool&) {
        TssQRPrinter* p = r.Rep->QRPrinter();
        sl = p->ScaleLeft;
        st = p->ScaleTop;
        sr = p->ScaleRight;
        sb = p->ScaleBottom;
        lw = p->LeftWaste();
        tw = p->TopWaste();
        paper = p->PaperSize();
    };
    r.Add("", "", 1);
    r.Rep->Prepare();
    // A3 (2970 x 4200) onto A4 (2100 x 2970) with margins of 100 around.
    const double scaleX = (2100.0 - 200) / (2970 - 200), scaleY = (2970.0 - 200) / (4200 - 200);
    // The horizontal factor is 1900 / 2770, about 0.686, and the vertical one 2770 / 4000, about
    // 0.693. The left offset puts the scaled margin back at 100 from the paper's edge, measured
    // from where printing can begin.
    EXPECT_NEAR(sl, (100 - lw) * (1 - scaleX), 1e-6);
    EXPECT_NEAR(st, (100 - tw) * (1 - scaleY), 1e-6);
    EXPECT_NEAR(sr, (2970 - lw) * scaleX + sl, 1e-6);
    EXPECT_NEAR(sb, (4200 - tw) * scaleX + st, 1e-6);
    // Scaling does not rename the paper: the report printer still reports the size the page was
    // laid out for.
    EXPECT_EQ(paper, TssQRPaperSize::A3);
}

// ---- output -----------------------------------------------------------------------

TEST(ssquickrptOutput, PageStoreAndPdfHoldEveryPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QrtReport r;
    // The frames and the coloured group header give each page something to draw, so that the
    // stored pages are not empty.
    r.Band(TssQRBandType::rbPageHeader, QStringLiteral("PH"))->Frame()->DrawBottom = true;
    TssQRGroup* g = r.Group(QStringLiteral("G"), QStringLiteral("[G1]"));
    g->SetColor(clSilver);
    r.Band(TssQRBandType::rbDetail, QStringLiteral("D"))->Frame()->DrawLeft = true;
    r.Band(TssQRBandType::rbPageFooter, QStringLiteral("PF"))->Frame()->DrawTop = true;
    // i / 20 gives the keys 0 to 3. With headers and footers that is 78 bands at 25 a page, enough
    // for more than the three pages asked for.
    for (int i = 0; i < 70; ++i)
        r.Add(QString::number(i / 20), "", i);
    r.Rep->Prepare();
    const int pages = r.Rep->PageNumber();
    EXPECT_GE(pages, 3);
    ASSERT_NE(r.Rep->QRPrinter(), nullptr);
    EXPECT_EQ(r.Rep->QRPrinter()->PageCount(), pages);
    for (int i = 1; i <= pages; ++i) {
        // Pages are numbered from 1, and one past the last gives a null page instead of an error.
        auto page = r.Rep->QRPrinter()->GetPage(i);
        ASSERT_TRUE(page) << i;
        EXPECT_FALSE(page->Empty());
    }
    EXPECT_FALSE(r.Rep->QRPrinter()->GetPage(pages + 1));

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // With a file name set, Print writes to that file. This is how the tests print without a real
    // printer.
    r.Rep->PrinterSettings.OutputFileName = pdf;
    r.Log.clear();
    r.Rep->Print();
    // Prepare keeps its pages for reading, whereas Print lets the report printer go when it is
    // done.
    EXPECT_EQ(r.Rep->QRPrinter(), nullptr);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The character after /Page is part of each search, since /Type /Pages, the node of the page
    // tree, would be counted otherwise.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), pages);
    EXPECT_EQ(r.Log.count("PH"), pages);
    // Keeps the file for viewing when the variable names a target. The temporary directory is
    // deleted at the end of the test, and QFile::copy does not overwrite a file already there.
    if (qEnvironmentVariableIsSet("QRT_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("QRT_KEEP_PDF"));
}

// Pages of a PDF file (0 when it cannot be read).
int QrtPdfPages(const QString& Path)
{
    QFile f(Path);
    // An unreadable or absent file counts as 0 pages, so a print that produced nothing fails the
    // comparison without a crash.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray b = f.readAll();
    return int(b.count("/Type /Page\n") + b.count("/Type /Page\r") + b.count("/Type /Page "));
}

// Prints once directly as the reference, then in the background, and expects the same bands on the
// same pages.
TEST(ssquickrptOutput, PrintBackgroundReturnsAtOnceAndPrintsWhatPrintPrints)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QrtReport r;
    r.Band(TssQRBandType::rbPageHeader, QStringLiteral("PH"));
    r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    r.Band(TssQRBandType::rbPageFooter, QStringLiteral("PF"));
    for (int i = 0; i < 70; ++i)
        r.Add("", "", i);
    int afterPrint = 0;
    // This is the report's own AfterPrint, raised once per finished print, not the one of a band.
    r.Rep->AfterPrint = [&](TObject*) { ++afterPrint; };

    const QString printed = dir.filePath(QStringLiteral("print.pdf"));
    r.Rep->PrinterSettings.OutputFileName = printed;
    r.Rep->Print();
    // Copies of the reference run, because both lists are cleared before the background print
    // fills them again.
    const QStringList printLog = r.Log;
    const QList<int> printPages = r.Pages;
    const int pages = r.Rep->PageNumber();
    ASSERT_GE(pages, 3);
    ASSERT_EQ(QrtPdfPages(printed), pages);
    ASSERT_EQ(afterPrint, 1);

    r.Log.clear();
    r.Pages.clear();
    const QString background = dir.filePath(QStringLiteral("background.pdf"));
    r.Rep->PrinterSettings.OutputFileName = background;
    // Leaves a request in the event queue and returns. Nothing may be printed until the event loop
    // gets its turn, so the report still counts as available.
    r.Rep->PrintBackground();
    // Asked again before its turn: still one print.
    r.Rep->PrintBackground();
    EXPECT_TRUE(r.Log.isEmpty()) << "the call returns before the print";
    EXPECT_FALSE(QFile::exists(background));
    EXPECT_TRUE(r.Rep->Available());
    EXPECT_EQ(r.Rep->State(), TssQRState::qrAvailable);

    // Stands in for the event loop: the posted request is delivered here, and the print runs
    // inside this call.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(r.Log, printLog);
    EXPECT_EQ(r.Pages, printPages);
    EXPECT_EQ(QrtPdfPages(background), pages);
    // One from the direct print and one from the background. The second request, made while the
    // first was waiting, would have made it 3.
    EXPECT_EQ(afterPrint, 2);
    EXPECT_EQ(r.Rep->QRPrinter(), nullptr);
    EXPECT_EQ(r.Rep->State(), TssQRState::qrAvailable);

    // Once printed, it can be asked for again.
    r.Log.clear();
    r.Rep->PrintBackground();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(r.Log, printLog);
}

TEST(ssquickrptOutput, PrintBackgroundOfABusyOrFreedReportPrintsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // Asked for while a run is under way: nothing is queued.
        QrtReport r;
        r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
        r.Add("", "", 1);
        r.Rep->PrinterSettings.OutputFileName = dir.filePath(QStringLiteral("busy.pdf"));
        // Asks from inside a run, when the report is not available. The request must be dropped
        // and not held for later.
        r.Rep->BeforePrint = [&](TssQuickRep* Sender, bool&) { Sender->PrintBackground(); };
        r.Rep->Print();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // One detail, from the direct print; a queued second print would have logged another.
        EXPECT_EQ(r.Log, QStringList{QStringLiteral("D")});
    }
    {
        // Freed before its turn: the waiting print goes with it.
        QrtReport r;
        r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
        r.Add("", "", 1);
        const QString pdf = dir.filePath(QStringLiteral("freed.pdf"));
        r.Rep->PrinterSettings.OutputFileName = pdf;
        r.Rep->PrintBackground();
        // The request is still in the queue at this point. It must die with the report, since
        // delivering it would reach a deleted object.
        delete r.Rep;
        // The fixture holds a plain pointer, which would be left dangling after the delete.
        r.Rep = nullptr;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(r.Log.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST(ssquickrptOutput, MissingRemotePrintDriverStopsPrinting)
{
    QTemporaryDir dir;
    QrtReport r;
    r.Band(TssQRBandType::rbDetail, QStringLiteral("D"));
    r.Add("", "", 1);
    QStringList shown;
    // MessageFunc is shared by all report printers. The replacement refers to a local list, so the
    // old function has to be put back before the test ends.
    auto saved = TssQRPrinter::MessageFunc;
    TssQRPrinter::MessageFunc = [&](const QString& t) { shown << t; };
    const QString pdf = dir.filePath(QStringLiteral("remote.pdf"));
    r.Rep->PrinterSettings.OutputFileName = pdf;
    // Asks for the remote print driver, which is not registered in the test environment.
    r.Rep->PrinterSettings.UseSkyRemote = true;
    r.Rep->Print();
    // Restored before the checks, so a failing one cannot leave the replacement in place.
    TssQRPrinter::MessageFunc = saved;
    // Compares the whole text and the number of messages: the user is told once. The print stops
    // before any band runs, so there is no log entry and no file.
    EXPECT_EQ(shown, QStringList{QStringLiteral("「SkyPDF RemotePrint」ドライバが未登録のため、印刷処理を中止します")});
    EXPECT_TRUE(r.Log.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    // A print that stops this early must still leave the report ready for the next one.
    EXPECT_EQ(r.Rep->State(), TssQRState::qrAvailable);
}

} // namespace
