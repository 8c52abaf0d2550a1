/*
 * Tests the printer property object against made-up printers held in memory instead of those
 * installed on the machine. The fixture hands the print layer two callbacks, one for the printer
 * list and one for the attributes, and both read the fixture's members when called, so a test
 * alters the system by editing Printers or Hidden. Settings written through the property object
 * gather in a working copy and reach the shared Printer() with ApplySettings. Two numberings run
 * side by side: Index counts visible printers, PrinterIndex counts hidden ones too.
 */
#include "platform/print/PaperCodes.h"
#include "platform/print/PrinterWatch.h"
#include "platform/print/Printers.h"
#include "report/ssPrnProp.h"

#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

// Printers A (visible), B (hidden), C (visible); C lists paper 9 and bin 7
// twice and offers every setting but scaling.
class ssPrnPropFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order fixes the printer indexes the tests use: A is 0, B is 1, C is 2. Among visible
        // printers, C is 1.
        Printers = {printer("A", "portA", false), printer("B", "portB", false), printer("C", "portC", true)};
        Hidden = {QStringLiteral("B")};
        SetPrinterListFunc([this] { return Printers; });
        TssAllPrintersInfo::SetAttributesFunc(
            [this](const QString& name) { return Hidden.contains(name) ? PRINTER_ATTRIBUTE_HIDDEN : 0u; });
        SetPrinter(std::make_unique<TPrinter>());
    }
    void TearDown() override
    {
        // The callbacks capture the fixture, and one test installs a list function that refers to
        // its own local counter, so they must be gone before anything reads the printer list
        // again.
        SetPrinterListFunc(nullptr);
        TssAllPrintersInfo::SetAttributesFunc(nullptr);
        SetPrinter(nullptr);
    }
    // Builds one printer description. Without full, the device mode offers orientation, paper size
    // and copies alone, which is how A comes to refuse bins, quality and a user paper extent.
    static TPrinterDescription printer(const char* name, const char* port, bool full)
    {
        TPrinterDescription d;
        d.Name = QString::fromLatin1(name);
        d.Driver = QStringLiteral("Driver ") + d.Name;
        d.Port = QString::fromLatin1(port);
        d.Resolution = 300;
        d.MaxCopies = 99;
        d.DevMode.dmDeviceName = d.Name;
        d.DevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
        if (full) {
            // The duplicates are deliberate: A4 stands at positions 0 and 2, the automatic bin at
            // 1 and 2, so a lookup by number shows whether it takes the first or the last match.
            d.PaperCodes = {DMPAPER_A4, DMPAPER_A5, DMPAPER_A4, DMPAPER_B5};
            d.BinCodes = {DMBIN_UPPER, DMBIN_AUTO, DMBIN_AUTO};
            d.Color = true;
            d.DevMode.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR
                                  | DM_DUPLEX | DM_COLLATE;
            d.DevMode.dmDefaultSource = DMBIN_AUTO;
            d.DevMode.dmPrintQuality = 300;
        }
        d.DevMode.dmPaperSize = DMPAPER_A4;
        return d;
    }
    QList<TPrinterDescription> Printers;
    QSet<QString> Hidden;
};

TEST_F(ssPrnPropFixture, IndexSkipsHiddenPrinters)
{
    TssPrinterProperty P;
    EXPECT_EQ((QStringList{QStringLiteral("A"), QStringLiteral("C")}), P.PrinterNames());
    P.SetIndex(1);
    EXPECT_EQ(QStringLiteral("C"), Printer()->Current()->Name);
    EXPECT_EQ(1, P.Index());
    // Visible index 1 is C, which is 2 in the full list because hidden B lies between.
    EXPECT_EQ(2, P.PrinterIndex());
    P.SetIndex(0);
    EXPECT_EQ(0, P.PrinterIndex());
    // The hidden printer made current by its printer index is refused.
    P.SetPrinterIndex(1);
    // The write of printer index 1 went through; it is the way back that fails, as B has no
    // position among the visible A and C.
    EXPECT_THROW(P.Index(), ErrPrinterIllegalIndex);
    try {
        P.SetIndex(-2);
        FAIL();
    } catch (const ErrPrinterRangeError& e) {
        EXPECT_EQ(QStringLiteral("TssPrinterProperty.SetIndex: Index is out of Range"), e.Message());
    }
    EXPECT_THROW(P.SetIndex(2), ErrPrinterRangeError);
    EXPECT_THROW(P.SetPrinterIndex(-5), ErrPrinterRangeError);
    // Ports are listed for hidden printers as well, unlike the names above, so a position in
    // PortNames matches a printer index and not a visible index.
    EXPECT_EQ((QStringList{QStringLiteral("portA"), QStringLiteral("portB"), QStringLiteral("portC")}),
              P.PortNames());
}

TEST_F(ssPrnPropFixture, OnlyHiddenPrintersMeansNoPrinter)
{
    // No Refresh is needed after this: visibility is asked through the callback, which looks at
    // Hidden at that moment.
    Hidden = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    TssPrinterProperty P;
    try {
        P.Copies();
        FAIL();
    } catch (const ErrPrinterNoPrinter& e) {
        EXPECT_EQ(QStringLiteral("TssPrinterProperty.CheckNoPrinter: No Printer..."), e.Message());
    }
    EXPECT_THROW(P.PrinterNames(), ErrPrinterNoPrinter);
    EXPECT_THROW(P.Index(), ErrPrinterNoPrinter);
    EXPECT_THROW(P.PaperSizeNumber(), ErrPrinterNoPrinter);
    EXPECT_THROW(P.Modified(), ErrPrinterNoPrinter);
    EXPECT_THROW(P.Port(), ErrPrinterNoPrinter);
    // These do not check.
    EXPECT_NO_THROW(P.PrinterIndex());
    EXPECT_NO_THROW(P.AvailInfos());
    EXPECT_NO_THROW(P.PortNames());
    EXPECT_NO_THROW(P.ApplySettings());
}

// Choosing a printer by its printer index also needs a visible printer:
// with none installed, or only hidden ones, nothing is selected.
TEST_F(ssPrnPropFixture, WritingPrinterIndexNeedsAVisiblePrinter)
{
    // The case that keeps the printers has to come first, because the other one empties the list
    // and nothing fills it again within the loop.
    struct Case {
        const char* what;
        bool keepPrinters;
    } cases[] = {{"only hidden printers", true}, {"no printer at all", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.keepPrinters)
            Printers.clear();
        Hidden = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        Printer()->Refresh();
        TssPrinterProperty P;
        const int before = P.PrinterIndex();
        try {
            // Index 2 would be in range for three printers, so the exception can only come from
            // the check for a visible printer, not from a range check.
            P.SetPrinterIndex(c.keepPrinters ? 2 : 0);
            FAIL();
        } catch (const ErrPrinterNoPrinter& e) {
            EXPECT_EQ(QStringLiteral("TssPrinterProperty.CheckNoPrinter: No Printer..."), e.Message());
        }
        EXPECT_EQ(before, P.PrinterIndex());
        // With a visible printer a negative index gives a range error, as -5 does in the first
        // test. Here the missing printer is reported instead, so that check runs before the range
        // check.
        EXPECT_THROW(P.SetPrinterIndex(-1), ErrPrinterNoPrinter);
    }
}

// Index -1 is no visible printer: it is refused like any index past the end,
// and the current printer stays.
TEST_F(ssPrnPropFixture, IndexMinusOneIsOutOfRange)
{
    TssPrinterProperty P;
    // C is chosen first so that a refused write which still fell back to the first printer would
    // show up below.
    P.SetIndex(1);
    try {
        P.SetIndex(-1);
        FAIL();
    } catch (const ErrPrinterRangeError& e) {
        EXPECT_EQ(QStringLiteral("TssPrinterProperty.SetIndex: Index is out of Range"), e.Message());
    }
    EXPECT_EQ(QStringLiteral("C"), Printer()->Current()->Name);
    EXPECT_EQ(1, P.Index());
}

TEST_F(ssPrnPropFixture, DeviceModeSettingsAndModified)
{
    TssPrinterProperty P;
    P.SetIndex(1);
    EXPECT_FALSE(P.Modified());
    // The current value leaves Modified false; a change sets it.
    P.SetCopies(1);
    EXPECT_FALSE(P.Modified());
    try {
        // The refused value must leave the working copy alone, hence the read of 1 afterwards.
        P.SetCopies(0);
        FAIL();
    } catch (const ErrPrinterRangeError& e) {
        EXPECT_EQ(QStringLiteral("TssPrinterProperty.SetCopies: Too Small Copies"), e.Message());
    }
    EXPECT_EQ(1, P.Copies());
    P.SetCopies(3);
    EXPECT_TRUE(P.Modified());
    P.SetOrientation(orLandScape);
    P.SetDuplex(dupHorizontal);
    P.SetColor(true);
    P.SetCollate(true);
    EXPECT_EQ(orLandScape, P.Orientation());
    EXPECT_EQ(dupHorizontal, P.Duplex());
    EXPECT_TRUE(P.Color());
    EXPECT_TRUE(P.Collate());
    // Only the working copy changed so far.
    EXPECT_EQ(1, Printer()->DevMode().dmCopies);
    P.ApplySettings();
    EXPECT_FALSE(P.Modified());
    const TDevMode& m = Printer()->DevMode();
    EXPECT_EQ(3, m.dmCopies);
    EXPECT_EQ(DMORIENT_LANDSCAPE, m.dmOrientation);
    // Horizontal duplex is stored as 3, the value of DMDUP_HORIZONTAL; the property's own
    // enumeration is not written as it stands.
    EXPECT_EQ(3, m.dmDuplex);
    EXPECT_EQ(DMCOLOR_COLOR, m.dmColor);
    EXPECT_EQ(1, m.dmCollate);
    EXPECT_EQ(3, P.Copies());

    P.SetCopies(5);
    // Discarding goes back to the last applied state, so 5 becomes 3 and not the initial 1.
    P.DiscardModification();
    EXPECT_EQ(3, P.Copies());

    // A port written is the device's port once applied, also for a new
    // working copy.
    P.SetPort(QStringLiteral("usb://office/1"));
    EXPECT_TRUE(P.Modified());
    P.ApplySettings();
    EXPECT_FALSE(P.Modified());
    EXPECT_EQ(QStringLiteral("usb://office/1"), P.Port());
    {
        QString device, driver, port;
        TDevMode mode;
        Printer()->GetPrinter(device, driver, port, mode);
        EXPECT_EQ(QStringLiteral("usb://office/1"), port);
    }

    // Quality: x <= 0 clears the y resolution and its flag.
    P.SetQuality(QSize(600, 600));
    EXPECT_EQ(QSize(600, 600), P.Quality());
    // The 600 given for y is dropped, since y counts only beside a positive x.
    P.SetQuality(QSize(-3, 600));
    EXPECT_EQ(QSize(-3, 0), P.Quality());
    EXPECT_FALSE(P.PrintCaps().contains(dcYResolution));

    // Scaling is not offered: 100, and writing it is refused.
    EXPECT_EQ(100, P.Scale());
    EXPECT_THROW(P.SetScale(50), ErrPrinterNotSupported);
    // Writing an extent also switches the paper number to DMPAPER_USER; no separate call selects
    // the user paper.
    P.SetUserPaperExtent(QSize(1000, 2000));
    EXPECT_EQ(DMPAPER_USER, P.PaperSizeNumber());
    EXPECT_EQ(QSize(1000, 2000), P.UserPaperExtent());
}

TEST_F(ssPrnPropFixture, PaperAndBinLists)
{
    TssPrinterProperty P;
    P.SetIndex(1);
    EXPECT_TRUE(P.AvailInfos().contains(avPaperSize));
    EXPECT_TRUE(P.AvailInfos().contains(avBin));
    EXPECT_EQ(4, P.NumPaperSizes());
    EXPECT_EQ(DMPAPER_A5, P.GetPaperSizeNumbers(1));
    // Valid positions are 0 to 3, duplicates included, so 4 is the first one refused.
    EXPECT_THROW(P.GetPaperSizeNumbers(4), ErrPrinterRangeError);
    // Paper 9 listed twice: the first position; bin 7 twice: the last.
    EXPECT_EQ(0, P.PaperSizeIndex());
    EXPECT_EQ(2, P.BinIndex());
    EXPECT_TRUE(P.HasBinNumber(DMBIN_AUTO));
    EXPECT_FALSE(P.HasBinNumber(DMBIN_CASSETTE));
    EXPECT_TRUE(P.HasPaperSizeNumber(DMPAPER_B5));
    EXPECT_EQ(3, P.NumBins());
    EXPECT_EQ(QStringLiteral("Upper"), P.BinNames().at(0));
    EXPECT_EQ(4, P.PaperSizeNames().size());
    P.SetPaperSizeIndex(3);
    EXPECT_EQ(DMPAPER_B5, P.PaperSizeNumber());
    try {
        P.SetPaperSizeIndex(9);
        FAIL();
    } catch (const ErrPrinterPaperSizeError& e) {
        EXPECT_EQ(QStringLiteral("TssPrinter:SetPaperSizeIndex: No such PaperSize Index"), e.Message());
    }
    // The number is accepted although C does not list this bin. Only turning it into a position
    // fails, so a caller may hold a valid BinNumber without a BinIndex.
    P.SetBinNumber(DMBIN_CASSETTE);
    try {
        P.BinIndex();
        FAIL();
    } catch (const ErrPrinterBinError& e) {
        EXPECT_EQ(QStringLiteral("TssPrinterProperty.GetBinIndex: Cannot Get Bin Index"), e.Message());
    }
    EXPECT_EQ(1, P.NumQualities());
    // The single quality comes from the description's resolution of 300, used for both directions.
    EXPECT_EQ(QSize(300, 300), P.GetQualities(0));
    EXPECT_EQ(99, P.MaxCopies());

    // Printer A offers no bins and no bin setting.
    P.SetIndex(0);
    try {
        P.BinNumber();
        FAIL();
    } catch (const ErrPrinterNotSupported& e) {
        EXPECT_EQ(QStringLiteral("TssPrinterProperty.GetBinNumber: Bin is not Supported"), e.Message());
    }
    EXPECT_FALSE(P.AvailInfos().contains(avBin));
    // A's device mode lacks the flags for print quality and for paper length and width, so both
    // reads throw rather than return a default.
    EXPECT_THROW(P.Quality(), ErrPrinterNotSupported);
    EXPECT_THROW(P.UserPaperExtent(), ErrPrinterNoUserPaperExtent);
}

TEST_F(ssPrnPropFixture, MeasuresOfTheAppliedPrinter)
{
    TssPrinterProperty P;
    P.SetIndex(1);
    EXPECT_EQ(QSize(300, 300), P.DPI());
    // A4 at 300 dpi: about 2480 x 3508 pixels, 210 x 297 mm; the page
    // size in whole millimetres.
    EXPECT_EQ(Printer()->PhysicalPageSize(), P.PaperExtent());
    // 210 mm / 25.4 * 300 gives 2480.3 and 297 mm gives 3507.9. The MM measures are in tenths of a
    // millimetre, so 2100 means 210 mm; converting from whole pixels explains the tolerance of 2.
    EXPECT_NEAR(2480, P.PaperExtent().width(), 1);
    EXPECT_NEAR(3508, P.PaperExtent().height(), 1);
    EXPECT_NEAR(2100, P.MMPaperExtent().width(), 2);
    EXPECT_NEAR(2970, P.MMPaperExtent().height(), 2);
    EXPECT_EQ(0, P.MMPageExtent().width() % 10);
    EXPECT_NEAR(2100, P.MMPageExtent().width(), 10);
    // Landscape applied: the measures turn.
    P.SetOrientation(orLandScape);
    // The measures are taken from the applied printer, so the turn is checked after ApplySettings
    // and not straight after SetOrientation.
    P.ApplySettings();
    EXPECT_NEAR(2970, P.MMPaperExtent().width(), 2);
    EXPECT_EQ(QPoint(0, 0), P.Offset());
    EXPECT_EQ(24, P.ColorBitCount());
}

TEST_F(ssPrnPropFixture, SystemChangesAreReported)
{
    TssPrinterProperty P;
    int changed = 0;
    P.OnSystemChanged = [&](TObject*) { ++changed; };
    P.SettingChanged();
    // Being told of a change is not enough: the listener is called only if the printer list really
    // differs.
    EXPECT_EQ(0, changed);
    Printers << printer("D", "portD", false);
    P.SettingChanged();
    EXPECT_EQ(1, changed);
    // A, C and D are visible; the printer layer holds 4 because it also counts B.
    EXPECT_EQ(3, P.PrinterNames().size());
    EXPECT_EQ(4, Printer()->Printers().size());
    // Same printers on another port.
    Printers[0].Port = QStringLiteral("portX");
    P.SettingChanged();
    EXPECT_EQ(2, changed);
    // The previous call took over the new list as the one to compare with, so the same port change
    // is not reported twice.
    P.SettingChanged();
    EXPECT_EQ(2, changed);
}

// Installing or removing a printer while the object lives is noticed by
// the printer layer's watch: the object takes the new printer list and
// tells its listener; with the object gone nothing is read any more.
TEST_F(ssPrnPropFixture, AnInstalledOrRemovedPrinterIsNoticedWhileTheObjectLives)
{
    // An upper limit, not a fixed delay: qWaitFor returns as soon as its condition holds, and four
    // intervals leave room for a late timer.
    const int wait = PrinterListWatchInterval() * 4;
    int reads = 0;
    SetPrinterListFunc([this, &reads] {
        ++reads;
        return Printers;
    });
    {
        TssPrinterProperty P;
        int changed = 0;
        P.OnSystemChanged = [&](TObject*) { ++changed; };
        ASSERT_EQ(2, P.PrinterNames().size());
        // SettingChanged is not called here, so the change can only be noticed by the watch while
        // qWaitFor runs the event loop.
        Printers << printer("D", "portD", false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return changed == 1; }, wait));
        EXPECT_EQ(3, P.PrinterNames().size());
        EXPECT_EQ(4, Printer()->Printers().size());
        Printers.removeFirst();
        EXPECT_TRUE(QTest::qWaitFor([&] { return changed == 2; }, wait));
        EXPECT_EQ(QStringList({QStringLiteral("C"), QStringLiteral("D")}), P.PrinterNames());
        // The same printers again are no change.
        QTest::qWait(PrinterListWatchInterval() * 2);
        EXPECT_EQ(2, changed);
    }
    reads = 0;
    // The list is changed once more after P has ended with its block, so a watch still running
    // would have something to find. The counter was reset first and must stay 0 over two
    // intervals.
    Printers << printer("E", "portE", false);
    QTest::qWait(PrinterListWatchInterval() * 2);
    EXPECT_EQ(0, reads);
}

