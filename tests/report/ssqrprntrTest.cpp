// The report printer, its printer settings and the page store: runs into
// the store and onto a (PDF) printer, the page file, the coder, page
// ranges and output files.
#include "report/ssqrprntr.h"

#include "platform/print/PaperCodes.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrpreview.h"
#include "shell/QBMessage.h"
#include "util/ssCommonFolder.h"
#include "util/ssIniFile.h"
#include "util/ssRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

// The page count pdfinfo reports; -1 when pdfinfo is not installed.
static int QrpTestPdfPages(const QString& File)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (exe.isEmpty())
        return -1;
    QProcess p;
    p.start(exe, {File});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// The left and top edge (points) of the first word pdftotext finds on the
// first page; false when pdftotext is not installed or finds no word.
static bool QrpTestPdfFirstWord(const QString& File, double& X, double& Y)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (exe.isEmpty())
        return false;
    QProcess p;
    p.start(exe, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                  QStringLiteral("1"), File, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const int at = int(out.indexOf(QLatin1String("<word ")));
    if (at < 0)
        return false;
    auto attr = [&](const QString& name) {
        const int i = int(out.indexOf(name + QLatin1String("=\""), at));
        const int b = i + int(name.size()) + 2;
        return out.mid(b, out.indexOf(QLatin1Char('"'), b) - b).toDouble();
    };
    X = attr(QStringLiteral("xMin"));
    Y = attr(QStringLiteral("yMin"));
    return true;
}

#define QRP_EXPECT_PDF_PAGES(file, n)                 \
    do {                                              \
        const int qrpPages = QrpTestPdfPages(file);   \
        if (qrpPages >= 0) {                          \
            EXPECT_EQ(qrpPages, (n)) << "pdf pages";  \
        }                                             \
    } while (0)

// A page whose drawing marks it: a black block whose left edge moves with
// the page number, and some text.
static void QrpTestDrawPage(TssQRPrinter& P, int Page)
{
    TCanvas* c = P.Canvas();
    ASSERT_NE(c, nullptr);
    c->Brush.Color = clBlack;
    c->FillRect(TRect(P.XPos(100.0 * Page), P.YPos(100), P.XPos(100.0 * Page + 200), P.YPos(300)));
    c->Brush.Style = TBrushStyle::bsClear;
    c->TextOut(P.XPos(100), P.YPos(500), QStringLiteral("ページ %1").arg(Page));
}

static void QrpTestRun(TssQRPrinter& P, int Pages)
{
    P.BeginDoc();
    for (int i = 1; i <= Pages; ++i) {
        P.NewPage();
        QrpTestDrawPage(P, i);
    }
    P.EndDoc();
}

// The printers the tests see: one 600-dpi printer without a queue (its
// documents go into files), papers A4, A3 and A5, two bins.
class QrpPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Mode = TDevMode();
        Mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE | DM_DEFAULTSOURCE | DM_COLOR;
        Mode.dmPaperSize = DMPAPER_A4;
        Mode.dmDefaultSource = DMBIN_UPPER;
        Bins = {DMBIN_UPPER, DMBIN_LOWER, 260};
        Installed = true;
        SetPrinterListFunc([this] {
            QList<TPrinterDescription> list;
            if (!Installed)
                return list;
            TPrinterDescription d;
            d.Name = QStringLiteral("QrpTestPrinter");
            d.Driver = QStringLiteral("Test Driver");
            d.Port = QStringLiteral("test:");
            d.IsDefault = true;
            d.HasQueue = HasQueue;
            d.Resolution = 600;
            d.PaperCodes = {DMPAPER_A4, DMPAPER_A3, DMPAPER_A5};
            d.BinCodes = Bins;
            d.DevMode = Mode;
            list << d;
            return list;
        });
        Saved = SetPrinter(std::make_unique<TPrinter>());
    }
    void TearDown() override
    {
        SetPrinterListFunc(nullptr);
        SetPrinter(std::move(Saved));
    }
    // Installs the printers again (after Mode or Installed changed).
    void Reinstall() { SetPrinter(std::make_unique<TPrinter>()); }
    QString File(const QString& Name) const { return Dir.filePath(Name); }

    TDevMode Mode;
    QList<int> Bins;
    bool Installed = true;
    bool HasQueue = false;
    std::unique_ptr<TPrinter> Saved;
    QTemporaryDir Dir;
};

// ---- runs into the page store ----

TEST_F(QrpPrinterTest, StoredRunRecordsPagesThatPlayBack)
{
    TssQRPrinter p;
    EXPECT_TRUE(p.PrinterOK());
    EXPECT_EQ(p.Status(), mpReady);
    EXPECT_EQ(p.Destination, qrdMetafile);
    EXPECT_EQ(p.XFactor(), 1.0);
    p.SetPaperSize(TssQRPaperSize::A4);
    std::vector<int> available;
    p.OnMessage = [&](int Msg, int WParam) {
        if (Msg == CM_QRPAGEAVAILABLE)
            available.push_back(WParam);
    };

    p.BeginDoc();
    EXPECT_EQ(p.Status(), mpBusy);
    // A4 at 96 dpi on the screen; at the printer's 600 dpi.
    EXPECT_EQ(p.PageWidthPixels(), 794);
    EXPECT_EQ(p.PageHeightPixels(), 1123);
    EXPECT_EQ(p.PageWidthAt(600), 4961);
    EXPECT_EQ(p.PageHeightAt(600), 7016);
    EXPECT_EQ(p.Canvas(), nullptr);
    for (int i = 1; i <= 3; ++i) {
        p.NewPage();
        QrpTestDrawPage(p, i);
        // Pages already finished can be read while the run goes on; the
        // page in hand cannot.
        EXPECT_EQ(p.AvailablePages(), i - 1);
        EXPECT_EQ(p.GetPage(i), nullptr);
        if (i > 1) {
            EXPECT_NE(p.GetPage(i - 1), nullptr);
        }
    }
    p.EndDoc();
    EXPECT_EQ(p.Status(), mpFinished);
    EXPECT_EQ(p.PageCount(), 3);
    EXPECT_EQ(p.AvailablePages(), 3);
    EXPECT_EQ(available, (std::vector<int>{0, 1, 2, 3}));

    std::unique_ptr<TMetafile> page2 = p.GetPage(2);
    ASSERT_NE(page2, nullptr);
    EXPECT_EQ(page2->Width, 794);
    EXPECT_EQ(page2->Height, 1123);
    EXPECT_EQ(page2->CreatedBy, QStringLiteral("Display"));
    EXPECT_EQ(page2->Description, QStringLiteral("9,Portrait"));
    const QImage img = page2->ToImage();
    ASSERT_EQ(img.size(), QSize(794, 1123));
    // Page 2's block runs from 20 to 40 mm (76..151 px) across, 10 to 30 mm
    // (38..113 px) down; page 1's block (38..113 px across) is not on it.
    EXPECT_EQ(img.pixelColor(113, 75), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(77, 39), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(150, 112), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(60, 75), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(113, 120), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(155, 75), QColor(Qt::white));
    EXPECT_EQ(p.GetPage(1)->ToImage().pixelColor(60, 75), QColor(Qt::black));

    // PageNumber selects a page within 1..PageCount only.
    p.SetPageNumber(2);
    EXPECT_EQ(p.PageNumber(), 2);
    ASSERT_NE(p.Page(), nullptr);
    EXPECT_EQ(p.Page()->SaveToBytes(), page2->SaveToBytes());
    p.SetPageNumber(0);
    EXPECT_EQ(p.PageNumber(), 2);
    p.SetPageNumber(4);
    EXPECT_EQ(p.PageNumber(), 2);
    EXPECT_EQ(p.GetPage(0), nullptr);
    EXPECT_EQ(p.GetPage(4), nullptr);

    p.Cleanup();
    EXPECT_EQ(p.Status(), mpReady);
    EXPECT_EQ(p.PageCount(), 0);
    EXPECT_EQ(p.GetPage(1), nullptr);
}

TEST_F(QrpPrinterTest, CallsOutsideARunRaise)
{
    TssQRPrinter p;
    try {
        p.NewPage();
        FAIL() << "NewPage outside a run";
    } catch (const EQRError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Illegal call to NewPage"));
    }
    p.BeginDoc();
    p.NewPage();
    p.NewPage();
    try {
        p.BeginDoc();
        FAIL() << "BeginDoc while busy";
    } catch (const EQRError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("QRPrinter not ready"));
    }
    // The run in hand goes on untouched.
    EXPECT_EQ(p.AvailablePages(), 1);
    EXPECT_EQ(p.PageNumber(), 2);
    p.EndDoc();
    EXPECT_EQ(p.PageCount(), 2);
    // A finished store is not ready either until it is cleaned up.
    EXPECT_THROW(p.BeginDoc(), EQRError);
    EXPECT_THROW(p.NewPage(), EQRError);
    p.Cleanup();
    EXPECT_NO_THROW(p.BeginDoc());
    p.AbortDoc();
    EXPECT_EQ(p.Status(), mpFinished);
}

TEST_F(QrpPrinterTest, UnitsFollowDestinationPaperAndOrientation)
{
    TssQRPrinter p;
    // Before a run every factor is 1.
    EXPECT_EQ(p.XSize(2100), 2100);
    p.SetPaperSize(TssQRPaperSize::A4);
    EXPECT_EQ(p.PaperWidthValue(), 2100);
    EXPECT_EQ(p.PaperLengthValue(), 2970);
    p.SetOrientation(poLandscape);
    EXPECT_EQ(p.PaperWidthValue(), 2970);
    EXPECT_EQ(p.PaperLengthValue(), 2100);

    // Page files are composed at the printer's resolution.
    p.Destination = qrdQRPfile;
    p.BeginDoc();
    EXPECT_DOUBLE_EQ(p.XFactor(), 600 / 254.0);
    EXPECT_DOUBLE_EQ(p.LYFactor(), 600 / 96.0);
    EXPECT_EQ(p.XSize(2970), 7016);
    EXPECT_EQ(p.YSize(2100), 4961);
    EXPECT_EQ(p.XLeng(1), 6);
    // 12.5 rounds to the even neighbour.
    EXPECT_EQ(p.YLeng(2), 12);
    p.NewPage();
    EXPECT_EQ(p.Canvas()->Font.PixelsPerInch, 600);
    p.EndDoc();
    std::unique_ptr<TMetafile> mf = p.GetPage(1);
    ASSERT_NE(mf, nullptr);
    EXPECT_EQ(mf->CreatedBy, QStringLiteral("Printer"));
    EXPECT_EQ(mf->Description, QStringLiteral("9,Landscape"));
    EXPECT_EQ(QSize(mf->Width, mf->Height), QSize(7016, 4961));

    // Default and Custom take the printer's values, swapped in landscape.
    p.SetPaperSize(TssQRPaperSize::Default);
    EXPECT_EQ(p.PaperWidthValue(), 2970);
    EXPECT_EQ(p.PaperLengthValue(), 2100);
    p.SetPaperSize(TssQRPaperSize::Custom);
    p.SetPaperWidth(1000);
    p.SetPaperLength(1500);
    EXPECT_EQ(p.PaperWidthValue(), 1500);
    EXPECT_EQ(p.PaperLengthValue(), 1000);
    p.SetOrientation(poPortrait);
    EXPECT_EQ(p.PaperWidthValue(), 1000);
    // Width and length are only taken while the paper is custom.
    p.SetPaperSize(TssQRPaperSize::A5);
    p.SetPaperWidth(1234);
    EXPECT_EQ(p.PaperWidth(), 1480);
}

TEST_F(QrpPrinterTest, ReadingThePrinterAgainKeepsTheReportsOrientation)
{
    struct Case {
        const char* Name;
        int PrinterOrientation;  // the printer's own device mode
        TPrinterOrientation Report;
        bool ThroughDeviceMode;  // a run given a device mode, else a printer change
    };
    const Case cases[] = {
        {"printer change, landscape report", DMORIENT_PORTRAIT, poLandscape, false},
        {"printer change, portrait report", DMORIENT_LANDSCAPE, poPortrait, false},
        {"run with a device mode, landscape report", DMORIENT_PORTRAIT, poLandscape, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Mode.dmOrientation = c.PrinterOrientation;
        Reinstall();
        TssQRPrinter p;
        p.SetPaperSize(TssQRPaperSize::A4);
        p.SetOrientation(c.Report);
        const bool landscape = c.Report == poLandscape;
        if (c.ThroughDeviceMode) {
            p.DevMode = std::make_shared<TDevMode>(Printer()->DevMode());
            p.BeginDoc();
            p.NewPage();
            // A4 on the screen at 96 dpi, laid out the report's way.
            EXPECT_EQ(p.PageWidthPixels(), landscape ? 1123 : 794);
            p.EndDoc();
        } else {
            p.SetPrinterIndex(0);
        }
        EXPECT_EQ(p.Orientation(), c.Report);
        EXPECT_EQ(p.PaperWidthValue(), landscape ? 2970 : 2100);
    }
}

TEST_F(QrpPrinterTest, CancelCallsCancelPrintOnce)
{
    TssQRPrinter p;
    int calls = 0;
    p.CancelPrint = [&](TObject*) { ++calls; };
    p.Cancel();
    p.Cancel();
    EXPECT_TRUE(p.Cancelled());
    EXPECT_EQ(calls, 1);
    // Closing the preview of a busy run cancels it and tells AfterPreview.
    int after = 0;
    p.AfterPreview = [&](TObject*) { ++after; };
    p.SetShowingPreview(true);
    p.BeginDoc();
    EXPECT_FALSE(p.Cancelled());
    p.SetShowingPreview(false);
    EXPECT_TRUE(p.Cancelled());
    EXPECT_EQ(after, 1);
}

// ---- printer settings ----

TEST_F(QrpPrinterTest, SettingsReadPaperAndBinFromTheDeviceMode)
{
    struct Case {
        int Code;
        TssQRPaperSize Want;
    };
    const Case cases[] = {{9, TssQRPaperSize::A4},        {8, TssQRPaperSize::A3},
                          {13, TssQRPaperSize::B5},       {256, TssQRPaperSize::Custom},
                          {300, TssQRPaperSize::Custom},  {70, TssQRPaperSize::Default},
                          {17, TssQRPaperSize::qr11X17}};
    for (const Case& c : cases) {
        Mode.dmPaperSize = c.Code;
        Reinstall();
        TPrinterSettings s;
        s.SetPrinter(Printer());
        EXPECT_EQ(s.PaperSize(), c.Want) << c.Code;
    }
    struct BinCase {
        int Source;
        TssQRBin Want;
    };
    const BinCase bins[] = {{1, TssQRBin::First}, {2, TssQRBin::Lower}, {14, TssQRBin::Cassette},
                            {4, TssQRBin::Manual}, {12, TssQRBin::First}};
    Mode.dmPaperSize = DMPAPER_A4;
    for (const BinCase& b : bins) {
        Mode.dmDefaultSource = b.Source;
        Reinstall();
        TPrinterSettings s;
        s.SetPrinter(Printer());
        EXPECT_EQ(s.OutputBin(), b.Want) << b.Source;
    }
}

TEST_F(QrpPrinterTest, SettingsRefuseWhatThePrinterDoesNotOffer)
{
    Mode.dmFields &= ~DM_COLLATE;
    Mode.dmCopies = 1;
    Reinstall();
    TPrinterSettings s;
    s.SetPrinter(Printer());
    EXPECT_EQ(s.PixelsPerX(), 600);
    EXPECT_EQ(s.PaperWidth(), 2100);
    EXPECT_EQ(s.PaperLength(), 2970);
    EXPECT_TRUE(s.GetPaperSizeSupported(TssQRPaperSize::A3));
    EXPECT_FALSE(s.GetPaperSizeSupported(TssQRPaperSize::B5));
    EXPECT_TRUE(s.GetPaperSizeSupported(TssQRPaperSize::Custom));
    s.SetPaperSize(TssQRPaperSize::B5);
    EXPECT_EQ(s.PaperSize(), TssQRPaperSize::A4);
    s.SetPaperSize(TssQRPaperSize::A3);
    EXPECT_EQ(s.PaperSize(), TssQRPaperSize::A3);
    s.SetPaperSize(TssQRPaperSize::Default);
    EXPECT_EQ(s.PaperSize(), TssQRPaperSize::Default);
    s.SetPaperSize(TssQRPaperSize::Custom);
    EXPECT_EQ(s.PaperSize(), TssQRPaperSize::Custom);
    // Collation is not listed: the old value stays; copies are.
    s.SetCollate(true);
    EXPECT_FALSE(s.Collate());
    s.SetCopies(3);
    EXPECT_EQ(s.Copies(), 3);
    s.SetDuplex(true);
    EXPECT_FALSE(s.Duplex());
    // A driver bin number is kept only when the printer has it.
    s.SetUserOutputBin(260);
    EXPECT_EQ(s.UserOutputBin(), 260);
    s.SetUserOutputBin(261);
    EXPECT_EQ(s.UserOutputBin(), 0);
    s.UseSkyRemote = true;
    s.SetUserOutputBin(261);
    EXPECT_EQ(s.UserOutputBin(), 261);
}

TEST_F(QrpPrinterTest, ADriverBinIsSelectedOnThePrinterThatListsIt)
{
    struct Case {
        const char* Name;
        bool BinField;      // the device mode lists the default source
        QList<int> Bins;    // the bins the printer lists
        bool Remote;
        int Asked;
        int Kept;
        int PrinterSource;  // the printer's default source afterwards
    };
    const Case cases[] = {
        {"listed bin", true, {DMBIN_UPPER, DMBIN_LOWER, 260}, false, 260, 260, 260},
        {"unlisted bin", true, {DMBIN_UPPER, DMBIN_LOWER, 260}, false, 261, 0, DMBIN_UPPER},
        {"no bin list", true, {}, false, 260, 0, DMBIN_UPPER},
        {"no bin field", false, {DMBIN_UPPER, DMBIN_LOWER, 260}, false, 260, 0, DMBIN_UPPER},
        {"remote printer", true, {DMBIN_UPPER}, true, 261, 261, DMBIN_UPPER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Mode.dmFields = c.BinField ? Mode.dmFields | DM_DEFAULTSOURCE : Mode.dmFields & ~DM_DEFAULTSOURCE;
        Bins = c.Bins;
        Reinstall();
        TPrinterSettings s;
        s.SetPrinter(Printer());
        s.UseSkyRemote = c.Remote;
        s.SetUserOutputBin(c.Asked);
        EXPECT_EQ(s.UserOutputBin(), c.Kept);
        EXPECT_EQ(Printer()->DevMode().dmDefaultSource, c.PrinterSource);
    }
    // Without any printer the number is dropped, not raised.
    Installed = false;
    Reinstall();
    TPrinterSettings s;
    s.SetUserOutputBin(260);
    EXPECT_EQ(s.UserOutputBin(), 0);
}

TEST_F(QrpPrinterTest, ApplySettingsWritesTheDeviceMode)
{
    TPrinterSettings s;
    s.SetPrinter(Printer());
    s.SetPaperSize(TssQRPaperSize::Custom);
    s.SetPaperWidth(1000);
    s.SetPaperLength(1500);
    s.SetOutputBin(TssQRBin::Last);
    s.SetOrientation(poLandscape);
    s.SetCopies(2);
    s.SetCollate(true);
    Printer()->DevMode().dmFormName = QStringLiteral("Form");
    s.ApplySettings();
    const TDevMode& m = Printer()->DevMode();
    EXPECT_EQ(m.dmPaperSize, 256);
    EXPECT_EQ(m.dmPaperLength, 1500);
    EXPECT_EQ(m.dmPaperWidth, 1000);
    EXPECT_TRUE(m.dmFields & DM_PAPERLENGTH);
    EXPECT_TRUE(m.dmFields & DM_PAPERWIDTH);
    EXPECT_TRUE(m.dmFormName.isEmpty());
    EXPECT_EQ(m.dmDefaultSource, 14);
    EXPECT_EQ(m.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(m.dmCopies, 2);
    EXPECT_EQ(m.dmCollate, 1);
    // Custom paper reaches the page of the output: 100 x 150 mm turned.
    EXPECT_EQ(Printer()->PhysicalPageSize(), QSize(3543, 2362));

    // A standard size clears the custom fields; DefaultBin with a driver
    // bin writes that bin.
    s.SetPaperSize(TssQRPaperSize::A3);
    s.SetOutputBin(TssQRBin::DefaultBin);
    s.SetUserOutputBin(260);
    s.ApplySettings();
    EXPECT_EQ(Printer()->DevMode().dmPaperSize, 8);
    EXPECT_FALSE(Printer()->DevMode().dmFields & DM_PAPERLENGTH);
    EXPECT_EQ(Printer()->DevMode().dmDefaultSource, 260);
}

TEST_F(QrpPrinterTest, RemoteDeviceModeReachesAPrinterWithoutTheFields)
{
    Mode.dmFields = DM_ORIENTATION | DM_COPIES;
    Reinstall();
    TPrinterSettings s;
    s.SetPrinter(Printer());
    TDevMode remote;
    remote.dmFields = DM_PAPERSIZE | DM_DEFAULTSOURCE | DM_COPIES | DM_ORIENTATION | DM_YRESOLUTION;
    remote.dmPaperSize = DMPAPER_B5;
    remote.dmDefaultSource = DMBIN_LOWER;
    remote.dmCopies = 4;
    remote.dmOrientation = DMORIENT_LANDSCAPE;
    remote.dmYResolution = 300;
    s.UseSkyRemote = true;
    s.SvDevmodeRemote = &remote;
    s.SetPaperSizeUnchecked(TssQRPaperSize::Default);
    s.SetOutputBin(TssQRBin::DefaultBin);
    s.ApplySettings();
    const TDevMode& m = Printer()->DevMode();
    EXPECT_EQ(m.dmPaperSize, DMPAPER_B5);
    EXPECT_EQ(m.dmDefaultSource, DMBIN_LOWER);
    EXPECT_EQ(m.dmYResolution, 300);
    EXPECT_TRUE(m.dmFields & DM_PAPERSIZE);
    EXPECT_TRUE(m.dmFields & DM_DEFAULTSOURCE);
    // Copies and orientation are listed by the printer: the settings' own
    // values are written over the remote ones.
    EXPECT_EQ(m.dmCopies, s.Copies());
}

TEST_F(QrpPrinterTest, ReportSettingsReachTheReportPrinter)
{
    TssQRPrinterSettings rs;
    EXPECT_EQ(rs.PaperSize, TssQRPaperSize::Letter);
    EXPECT_EQ(rs.Copies, 1);
    EXPECT_EQ(rs.SvPrtIdxForSkyRemote, -1);
    rs.PaperSize = TssQRPaperSize::A3;
    rs.Orientation = poLandscape;
    rs.Copies = 2;
    rs.OutputBin = TssQRBin::Lower;
    rs.Title = QStringLiteral("得意先台帳");
    rs.SrpiFolderPath = QStringLiteral("/x");
    TssQRPrinter p;
    rs.ApplySettings(&p);
    EXPECT_EQ(p.PaperSize(), TssQRPaperSize::A3);
    EXPECT_EQ(p.Orientation(), poLandscape);
    EXPECT_EQ(p.Copies(), 2);
    EXPECT_EQ(p.OutputBin(), TssQRBin::Lower);
    EXPECT_EQ(p.Title, QStringLiteral("得意先台帳"));
    EXPECT_EQ(p.SrpiFolderPath, QStringLiteral("/x"));
    EXPECT_EQ(p.PrinterIndex(), 0);
    EXPECT_EQ(PaperCode(TssQRPaperSize::A4), 9);
    EXPECT_EQ(PaperCode(TssQRPaperSize::Custom), 256);
    EXPECT_EQ(BinCode(TssQRBin::Last), 14);
    EXPECT_EQ(BinCode(TssQRBin::Upper), 1);
    EXPECT_EQ(PaperWidthOf(TssQRPaperSize::Env9), 984);
    EXPECT_EQ(PaperLengthOf(TssQRPaperSize::B4), 3640);
}

// ---- the coder and the page store ----

static QByteArray QrpTestCode(const QByteArray& Plain)
{
    TMemoryStream ms;
    {
        TssQRCompress c(&ms, true);
        for (char ch : Plain)
            c.Compress(std::uint8_t(ch));
    }
    return ms.Data();
}

static QByteArray QrpTestExpand(const QByteArray& Coded, int N)
{
    TMemoryStream ms;
    ms.SetData(Coded);
    ms.SetPosition(0);
    QByteArray out;
    TssQRCompress c(&ms, false);
    for (int i = 0; i < N; ++i) {
        std::uint8_t b;
        if (!c.Expand(b))
            break;
        out.append(char(b));
    }
    return out;
}

TEST(QrpCompressTest, ExpansionStopsAtTheEndOfTheCodedData)
{
    // Every symbol takes at least one bit: past the last byte's padding the
    // coder has nothing more to give, however many bytes are asked for.
    for (const QByteArray& plain : {QByteArray("abc"), QByteArray(1000, 'A'), QByteArray()}) {
        const QByteArray coded = QrpTestCode(plain);
        const QByteArray back = QrpTestExpand(coded, int(plain.size()) + 1000000);
        EXPECT_TRUE(back.startsWith(plain)) << plain.size();
        EXPECT_LE(back.size(), plain.size() + 8) << plain.size();
    }
    // A reading limit ends the data before the stream does.
    TMemoryStream ms;
    ms.SetData(QrpTestCode(QByteArray(100, 'x')) + QByteArray(100, '\0'));
    ms.SetPosition(0);
    TssQRCompress c(&ms, false, 0);
    std::uint8_t b;
    EXPECT_FALSE(c.Expand(b));
}

TEST(QrpCompressTest, CodesAreTreePathsLeastSignificantBitFirst)
{
    // The fresh tree is a heap: node i has children 2i+1 and 2i+2, leaf
    // 256+b stands for byte b. Byte 0 (leaf 256) is the right child of 127,
    // reached by seven left steps and one right step; byte 1 (leaf 257) by
    // six left, one right, one left; byte 255 (leaf 511) hangs one level
    // deeper, under node 255, nine left steps. The first bit goes into the
    // lowest bit of the byte.
    EXPECT_EQ(QrpTestCode(QByteArray(1, '\0')), QByteArray(1, char(0x80)));
    EXPECT_EQ(QrpTestCode(QByteArray(1, '\1')), QByteArray(1, char(0x40)));
    EXPECT_EQ(QrpTestCode(QByteArray(1, char(0xFF))), QByteArray(2, '\0'));
    EXPECT_TRUE(QrpTestCode(QByteArray()).isEmpty());
}

TEST(QrpCompressTest, EverySequenceComesBackUnchanged)
{
    std::vector<QByteArray> cases;
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    cases.push_back(all);
    cases.push_back(all + all);
    QByteArray rev(all);
    std::reverse(rev.begin(), rev.end());
    cases.push_back(rev);
    cases.push_back(QByteArray(10000, 'A'));
    QRandomGenerator rng(11);
    for (int len = 1; len <= 40; ++len) {
        QByteArray r;
        for (int i = 0; i < len; ++i)
            r.append(char(rng.bounded(256)));
        cases.push_back(r);
    }
    bool sawByteBoundary = false;
    for (const QByteArray& plain : cases) {
        const QByteArray coded = QrpTestCode(plain);
        EXPECT_EQ(QrpTestExpand(coded, int(plain.size())), plain) << plain.size();
        // A sequence whose code ends on a byte boundary adds no pad byte:
        // the same code with one more zero-bit symbol gets one more byte.
        if (!plain.isEmpty() && QrpTestCode(plain + QByteArray(1, '\0')).size() > coded.size())
            sawByteBoundary = true;
    }
    EXPECT_TRUE(sawByteBoundary);
    // Repetition shrinks.
    EXPECT_LT(QrpTestCode(QByteArray(10000, 'A')).size(), 2000);
}

// A page with enough drawing to weigh a few kilobytes.
static TMetafile QrpTestPage(int N)
{
    TMetafile mf(794, 1123);
    TMetafileCanvas c(&mf, QStringLiteral("Display"), QStringLiteral("9,Portrait"));
    for (int i = 0; i < 60; ++i) {
        c.Rectangle(TRect(10 + i, 10 + N, 200 + i * 3, 40 + N + i));
        c.TextOut(20, 20 + i * 15, QStringLiteral("頁%1 行%2 得意先名").arg(N).arg(i));
    }
    c.Close();
    return mf;
}

TEST(QrpPageStoreTest, EmptyStoreHoldsOnlyTheHeader)
{
    TssQRStream s(100000);
    TssQRPageList list;
    list.SetStream(&s);
    EXPECT_EQ(s.Size(), 0);
    list.Finish();
    ASSERT_EQ(s.Size(), QRP_HEADER_SIZE);
    QByteArray h(QRP_HEADER_SIZE, '\0');
    s.Seek(0, TSeekOrigin::soBeginning);
    s.ReadBuffer(h.data(), QRP_HEADER_SIZE);
    EXPECT_EQ(quint8(h[0]) | (quint8(h[1]) << 8), 3);
    EXPECT_EQ(quint8(h[2]) | (quint8(h[3]) << 8), 210);
    EXPECT_EQ(h.mid(8, 4), QByteArray(4, '\0'));
    EXPECT_EQ(h[25], '\0');
    EXPECT_EQ(list.GetPage(1), nullptr);
}

TEST(QrpPageStoreTest, StoreSpillsIntoATemporaryFileAndReadsEveryPage)
{
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        QString tempName;
        std::vector<QByteArray> pages;
        {
            auto s = std::make_unique<TssQRStream>(100000);
            TssQRPageList list;
            list.Compression = compressed;
            list.SetStream(s.get());
            int spilledAt = 0;
            for (int i = 1; i <= 80; ++i) {
                const TMetafile mf = QrpTestPage(i);
                pages.push_back(mf.SaveToBytes());
                list.AddPage(mf);
                if (!s->InMemory() && spilledAt == 0)
                    spilledAt = i;
            }
            EXPECT_EQ(list.PageCount(), 80);
            // The stream left memory part way and went on in a file of the
            // user's temporary folder.
            ASSERT_GT(spilledAt, 1);
            ASSERT_LT(spilledAt, 80);
            EXPECT_GT(s->Size(), 100000);
            tempName = s->TempFileName();
            ASSERT_FALSE(tempName.isEmpty());
            EXPECT_TRUE(QFile::exists(tempName));
            EXPECT_TRUE(QFileInfo(tempName).fileName().startsWith(QStringLiteral("QRP")));
            EXPECT_TRUE(tempName.startsWith(QDir(qEnvironmentVariable("QB_USER_ROOT")).absolutePath()))
                << tempName.toStdString();
            // First, last, then back and forth through the middle, across
            // the point where the stream moved.
            for (int n : {1, 80, 40, 39, 41, 2, 79, spilledAt, spilledAt - 1, 60, 3, 3, 80, 1}) {
                std::unique_ptr<TMetafile> mf = list.GetPage(n);
                ASSERT_NE(mf, nullptr) << n;
                EXPECT_EQ(mf->SaveToBytes(), pages[n - 1]) << n;
            }
            EXPECT_EQ(list.GetPage(81), nullptr);
            list.SetStream(nullptr);
        }
        // Freeing the stream removed its file.
        EXPECT_FALSE(QFile::exists(tempName));
    }
}

// The common folders' temporary folder as set for them.
class QrpTestTempFolders : public TssCommonFolder {
public:
    explicit QrpTestTempFolders(const QString& Temp) { fTempFolder = Temp; }
};

// The spilled page file goes into the temporary folder set for the common
// folders, not the user's default one.
TEST(QrpPageStoreTest, SpillUsesTheCommonTemporaryFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString temp = QDir(dir.path()).filePath(QStringLiteral("common-temp"));
    ASSERT_TRUE(QDir().mkpath(temp));
    TssCommonFolder* before = GetCommonFolderObject();
    QrpTestTempFolders folders(temp);
    TssCommonFolder::SetObject(&folders);
    QString tempName;
    {
        TssQRStream s(1000);
        const QByteArray block(3000, 'x');
        s.Write(block.constData(), block.size());
        EXPECT_FALSE(s.InMemory());
        tempName = s.TempFileName();
    }
    TssCommonFolder::SetObject(before);
    EXPECT_EQ(QFileInfo(tempName).absolutePath(), QFileInfo(temp).absoluteFilePath()) << tempName.toStdString();
    EXPECT_TRUE(QFileInfo(tempName).fileName().startsWith(QStringLiteral("QRP")));
    EXPECT_FALSE(QFile::exists(tempName));
}

TEST(QrpPageStoreTest, PageFileRoundTripKeepsCompression)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pages.QRP"));
    std::vector<QByteArray> pages;
    {
        TssQRStream s(100000);
        TssQRPageList list;
        list.Compression = true;
        list.SetStream(&s);
        for (int i = 1; i <= 5; ++i) {
            const TMetafile mf = QrpTestPage(i);
            pages.push_back(mf.SaveToBytes());
            list.AddPage(mf);
        }
        list.Finish();
        ASSERT_TRUE(list.SaveToFile(file));
        EXPECT_EQ(QFileInfo(file).size(), s.Size());
    }
    TssQRPageList back;
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_TRUE(back.Compression);
    EXPECT_EQ(back.PageCount(), 5);
    EXPECT_EQ(back.QRVersion(), 210);
    for (int n : {3, 1, 5, 4, 2})
        EXPECT_EQ(back.GetPage(n)->SaveToBytes(), pages[n - 1]) << n;
    // The file is only read.
    back.AddPage(QrpTestPage(6));
    TssQRPageList again;
    ASSERT_TRUE(again.LoadFromFile(file));
    EXPECT_EQ(again.PageCount(), 5);
    // Not a page file.
    const QString junk = dir.filePath(QStringLiteral("junk.QRP"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'x'));
    f.close();
    EXPECT_FALSE(again.LoadFromFile(junk));
    EXPECT_EQ(again.PageCount(), 0);
    EXPECT_FALSE(again.LoadFromFile(dir.filePath(QStringLiteral("none.QRP"))));
}

namespace {

// A page file of three pages, as the store writes it.
QByteArray QrpTestPageFile(const QString& Folder, bool Compression)
{
    const QString file = Folder + QStringLiteral("/made.QRP");
    {
        TssQRStream s(100000);
        TssQRPageList list;
        list.Compression = Compression;
        list.SetStream(&s);
        for (int i = 1; i <= 3; ++i)
            list.AddPage(QrpTestPage(i));
        list.Finish();
        if (!list.SaveToFile(file))
            return QByteArray();
    }
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::int32_t QrpTestGet32(const QByteArray& B, qsizetype At)
{
    return qFromLittleEndian<std::int32_t>(B.constData() + At);
}

void QrpTestPut32(QByteArray& B, qsizetype At, std::int32_t V)
{
    qToLittleEndian<std::int32_t>(V, B.data() + At);
}

// Where page N's record starts (links of the records before it).
qsizetype QrpTestRecord(const QByteArray& B, int N)
{
    qsizetype r = QRP_HEADER_SIZE;
    for (int i = 1; i < N; ++i)
        r = QrpTestGet32(B, r + 4);
    return r;
}

} // namespace

TEST(QrpPageStoreTest, DamagedPageFilesAreRefusedWithTheirReason)
{
    QTemporaryDir dir;
    const QByteArray coded = QrpTestPageFile(dir.path(), true);
    const QByteArray plain = QrpTestPageFile(dir.path(), false);
    ASSERT_FALSE(coded.isEmpty());
    ASSERT_FALSE(plain.isEmpty());
    struct Case {
        const char* What;
        bool Compression;
        std::function<void(QByteArray&)> Damage;
        int BadPage;        // the page that cannot be read; 0: the file is refused
        const char* Reason; // part of the message
    };
    const Case cases[] = {
        {"plain size of 2 GB", true, [](QByteArray& b) { QrpTestPut32(b, QrpTestRecord(b, 1) + 8, 0x7FFFFFF0); }, 0,
         "1 ページ目"},
        {"plain size of 32 MB", true, [](QByteArray& b) { QrpTestPut32(b, QrpTestRecord(b, 2) + 8, 32 << 20); }, 0,
         "2 ページ目"},
        {"coded data shorter than its plain size", true,
         [](QByteArray& b) { QrpTestPut32(b, QrpTestRecord(b, 3) + 8, QrpTestGet32(b, QrpTestRecord(b, 3) + 8) + 64); },
         3, "途中で終わって"},
        {"more pages in the header than in the file", true, [](QByteArray& b) { QrpTestPut32(b, 8, 4); }, 0,
         "4 ページ目"},
        {"a negative page count", true, [](QByteArray& b) { QrpTestPut32(b, 8, -1); }, 0, "ページ数"},
        {"cut short", true, [](QByteArray& b) { b.chop(10); }, 0, "ページ目"},
        {"a link beyond the end", true, [](QByteArray& b) { QrpTestPut32(b, QrpTestRecord(b, 2) + 4, 0x7FFFFFFF); }, 0,
         "2 ページ目"},
        {"a wrong link back", true,
         [](QByteArray& b) { QrpTestPut32(b, QrpTestRecord(b, 3) - 4, QRP_HEADER_SIZE + 1); }, 0, "2 ページ目"},
        {"saved page of 2 GB", false, [](QByteArray& b) { QrpTestPut32(b, QrpTestRecord(b, 1) + 12, 0x7FFFFFF0); }, 0,
         "1 ページ目"},
        {"saved page longer than its record", false,
         [](QByteArray& b) { QrpTestPut32(b, QrpTestRecord(b, 2) + 12, QrpTestGet32(b, QrpTestRecord(b, 2) + 12) + 1); },
         0, "2 ページ目"},
        {"not a page file", false, [](QByteArray& b) { b[0] = 'x'; }, 0, "ページファイルではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QByteArray bytes = c.Compression ? coded : plain;
        c.Damage(bytes);
        const QString file = dir.filePath(QStringLiteral("damaged.QRP"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        TssQRPageList list;
        if (c.BadPage == 0) {
            EXPECT_FALSE(list.LoadFromFile(file));
            EXPECT_EQ(list.PageCount(), 0);
            EXPECT_EQ(list.GetPage(1), nullptr);
        } else {
            ASSERT_TRUE(list.LoadFromFile(file)) << list.LastError().toStdString();
            for (int n = 1; n <= 3; ++n)
                EXPECT_EQ(list.GetPage(n) == nullptr, n == c.BadPage) << n;
            list.GetPage(c.BadPage);
        }
        EXPECT_TRUE(list.LastError().contains(file)) << list.LastError().toStdString();
        EXPECT_TRUE(list.LastError().contains(QString::fromUtf8(c.Reason))) << list.LastError().toStdString();
    }
}

TEST_F(QrpPrinterTest, DamagedPageFileIsRefusedWithItsReason)
{
    const QString file = File(QStringLiteral("damaged.QRP"));
    QByteArray bytes = QrpTestPageFile(Dir.path(), true);
    ASSERT_FALSE(bytes.isEmpty());
    QrpTestPut32(bytes, QrpTestRecord(bytes, 2) + 8, 0x7FFFFFF0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    TssQRPrinter q;
    try {
        q.Load(file);
        ADD_FAILURE() << "a damaged page file was loaded";
    } catch (const EQRError& e) {
        EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("2 ページ目"))) << e.Message().toStdString();
    }
    EXPECT_EQ(q.PageCount(), 0);
    EXPECT_EQ(q.GetPage(1), nullptr);
}

TEST_F(QrpPrinterTest, SavedRunLoadsWithItsPaper)
{
    const QString file = File(QStringLiteral("run.QRP"));
    std::vector<QByteArray> pages;
    {
        TssQRPrinter p;
        p.Compression = true;
        p.SetPaperSize(TssQRPaperSize::A3);
        p.SetOrientation(poLandscape);
        p.BeginDoc();
        p.NewPage();
        p.Save(file);  // not finished: nothing is written
        EXPECT_FALSE(QFile::exists(file));
        for (int i = 1; i <= 4; ++i) {
            if (i > 1)
                p.NewPage();
            QrpTestDrawPage(p, i);
        }
        p.EndDoc();
        for (int i = 1; i <= 4; ++i)
            pages.push_back(p.GetPage(i)->SaveToBytes());
        p.Save(file);
        ASSERT_TRUE(QFile::exists(file));
    }
    TssQRPrinter q;
    q.OnGenerateToPrinter = [] {};
    q.Load(file);
    EXPECT_EQ(q.Status(), mpFinished);
    EXPECT_EQ(q.PageCount(), 4);
    EXPECT_EQ(q.PaperSize(), TssQRPaperSize::A3);
    EXPECT_EQ(q.Orientation(), poLandscape);
    EXPECT_FALSE(q.OnGenerateToPrinter);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(q.GetPage(i)->SaveToBytes(), pages[i - 1]) << i;
}

TEST_F(QrpPrinterTest, OlderPageFileHasItsPaperGuessed)
{
    struct Case {
        int W, H;
        TssQRPaperSize Paper;
        TPrinterOrientation Orient;
    };
    // B5 at 96 dpi upright, and A5 turned.
    const Case cases[] = {{688, 971, TssQRPaperSize::B5, poPortrait},
                          {794, 560, TssQRPaperSize::A5, poLandscape}};
    for (const Case& c : cases) {
        const QString file = File(QStringLiteral("old.QRP"));
        {
            TssQRStream s(100000);
            TssQRPageList list;
            list.SetStream(&s);
            TMetafile mf(c.W, c.H);
            {
                TMetafileCanvas canvas(&mf, QString(), QString());
                canvas.Rectangle(TRect(1, 1, 50, 50));
            }
            list.AddPage(mf);
            list.Finish();
            ASSERT_TRUE(list.SaveToFile(file));
        }
        TssQRPrinter q;
        q.Load(file);
        EXPECT_EQ(q.PageCount(), 1);
        EXPECT_EQ(q.PaperSize(), c.Paper) << c.W;
        EXPECT_EQ(q.Orientation(), c.Orient) << c.W;
    }
}

// ---- page ranges ----

TEST(QrpPageRangesTest, ParsesPrintDialogRanges)
{
    struct Case {
        const char* Text;
        bool Ok;
        std::vector<int> In;
        std::vector<int> Out;
    };
    const Case cases[] = {
        {"2-3,5", true, {2, 3, 5}, {1, 4, 6}},
        {" 4 ", true, {4}, {3, 5}},
        {"7-", true, {7, 8, 100}, {6}},
        {"-2", true, {1, 2}, {3}},
        {"1,1-2", true, {1, 2}, {3}},
        {"3-2", false, {}, {}},
        {"0", false, {}, {}},
        {"a-b", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const Case& c : cases) {
        QList<QPair<int, int>> r;
        EXPECT_EQ(ParsePageRanges(QString::fromLatin1(c.Text), r), c.Ok) << c.Text;
        for (int p : c.In)
            EXPECT_TRUE(PageInRanges(r, p)) << c.Text << " " << p;
        for (int p : c.Out)
            EXPECT_FALSE(PageInRanges(r, p)) << c.Text << " " << p;
    }
}

// ---- printing ----

TEST_F(QrpPrinterTest, StoredPagesPrintIntoAPdf)
{
    TssQRPrinter p;
    p.SetPaperSize(TssQRPaperSize::A4);
    QrpTestRun(p, 3);
    const QString pdf = File(QStringLiteral("three.pdf"));
    p.OutputFileName = pdf;
    p.Status2 = mpPrint;
    p.Print();
    ASSERT_TRUE(QFile::exists(pdf));
    QRP_EXPECT_PDF_PAGES(pdf, 3);
    // The page composed at 96 dpi lands on the A4 sheet where it was drawn:
    // the text at 10 mm from the left, 50 mm from the top (28.3 and 141.7
    // points).
    double x = 0, y = 0;
    if (QrpTestPdfFirstWord(pdf, x, y)) {
        EXPECT_NEAR(x, 28.3, 1.5);
        EXPECT_NEAR(y, 141.7, 3.0);
    }
    EXPECT_EQ(p.OutputFileName, pdf);
    EXPECT_EQ(p.Status2, mpOther);

    // With a page list only those pages print; FirstPage and LastPage
    // narrow them further.
    TssQRPrinter six;
    QrpTestRun(six, 6);
    six.PageRanges = QStringLiteral("2-3,5");
    six.OutputFileName = File(QStringLiteral("ranges.pdf"));
    six.Print();
    QRP_EXPECT_PDF_PAGES(six.OutputFileName, 3);
    six.PageRanges.clear();
    six.FirstPage = 3;
    six.LastPage = 4;
    six.OutputFileName = File(QStringLiteral("first-last.pdf"));
    six.Print();
    QRP_EXPECT_PDF_PAGES(six.OutputFileName, 2);

    // A generator of its own replaces printing the store.
    int generated = 0;
    six.OnGenerateToPrinter = [&] { ++generated; };
    six.OutputFileName = File(QStringLiteral("generated.pdf"));
    six.Print();
    EXPECT_EQ(generated, 1);
    EXPECT_FALSE(QFile::exists(six.OutputFileName));
}

TEST_F(QrpPrinterTest, PrintNeedsAFinishedStoreAndAPrinterOrAFile)
{
    TssQRPrinter p;
    p.OutputFileName = File(QStringLiteral("none.pdf"));
    p.Print();  // nothing stored
    EXPECT_FALSE(QFile::exists(p.OutputFileName));

    Installed = false;
    Reinstall();
    TssQRPrinter q;
    EXPECT_FALSE(q.PrinterOK());
    QrpTestRun(q, 2);
    // Nothing to print on ...
    bool cancelled = false;
    q.CancelPrint = [&](TObject*) { cancelled = true; };
    q.Print();
    EXPECT_FALSE(cancelled);
    // ... but a file output goes through the printer object's PDF page.
    q.OutputFileName = File(QStringLiteral("noprinter.pdf"));
    q.Print();
    ASSERT_TRUE(QFile::exists(q.OutputFileName));
    QRP_EXPECT_PDF_PAGES(q.OutputFileName, 2);
    // Printer-resolution previews need a printer.
    q.SetPrinterResolutionPreview(true);
    EXPECT_FALSE(q.PrinterResolutionPreview());
}

TEST_F(QrpPrinterTest, RemotePrintWithoutItsDriverPrintsNothing)
{
    QStringList messages;
    TssQRPrinter::MessageFunc = [&](const QString& Text) { messages << Text; };
    TssQRPrinter p;
    QrpTestRun(p, 2);
    p.UseSkyRemote = true;
    p.OutputFileName = File(QStringLiteral("remote.pdf"));
    p.Print();
    TssQRPrinter::MessageFunc = nullptr;
    EXPECT_EQ(messages, QStringList{QStringLiteral("「SkyPDF RemotePrint」ドライバが未登録のため、印刷処理を中止します")});
    EXPECT_FALSE(QFile::exists(p.OutputFileName));
    EXPECT_EQ(p.OutputFileName, File(QStringLiteral("remote.pdf")));
}

TEST_F(QrpPrinterTest, PrinterRunDrawsOnlyThePageRange)
{
    TssQRPrinter p;
    p.Destination = qrdPrinter;
    p.SetPaperSize(TssQRPaperSize::A4);
    p.FirstPage = 3;
    p.LastPage = 4;
    const QString pdf = File(QStringLiteral("direct.pdf"));
    p.OutputFileName = pdf;
    int afterPrint = 0;
    p.AfterPrint = [&](TObject*) { ++afterPrint; };
    p.BeginDoc();
    EXPECT_DOUBLE_EQ(p.XFactor(), 600 / 254.0);
    for (int i = 1; i <= 6; ++i) {
        p.NewPage();
        ASSERT_NE(p.Canvas(), nullptr) << i;
        // Pages in the range are drawn on the output at its resolution;
        // the others into a page that is thrown away.
        EXPECT_EQ(p.Canvas()->Painter() != nullptr, true);
        if (i == 3 || i == 4) {
            EXPECT_EQ(p.Canvas()->Font.PixelsPerInch, 600);
        }
        QrpTestDrawPage(p, i);
    }
    p.EndDoc();
    EXPECT_EQ(p.Status(), mpFinished);
    EXPECT_EQ(p.PageCount(), 6);
    EXPECT_EQ(p.AvailablePages(), 6);
    EXPECT_EQ(afterPrint, 1);
    EXPECT_EQ(p.OutputFileName, pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    QRP_EXPECT_PDF_PAGES(pdf, 2);
}

TEST_F(QrpPrinterTest, ScaledPrinterRunStretchesEachPage)
{
    TssQRPrinter p;
    p.Destination = qrdPrinter;
    p.SetPaperSize(TssQRPaperSize::A4);
    p.Scaling = true;
    p.ScalingPaperSize = TssQRPaperSize::A4;
    p.ScaleLeft = 100;
    p.ScaleTop = 100;
    p.ScaleRight = 1100;
    p.ScaleBottom = 1500;
    p.OutputFileName = File(QStringLiteral("scaled.pdf"));
    QrpTestRun(p, 2);
    QRP_EXPECT_PDF_PAGES(p.OutputFileName, 2);
}

// Page Page of the PDF rendered at 36 dpi by pdftoppm; a null image when
// pdftoppm is not installed.
static QImage QrpTestPdfPageImage(const QString& File, int Page, const QString& Base)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (exe.isEmpty())
        return QImage();
    QProcess p;
    p.start(exe, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-f"),
                  QString::number(Page), QStringLiteral("-l"), QString::number(Page), QStringLiteral("-singlefile"),
                  File, Base});
    p.waitForFinished(30000);
    return QImage(Base + QStringLiteral(".png"));
}

// A scaled page lands where its scale rectangle puts it: the words and the
// blocks of an unscaled run, moved by the rectangle's corner and shrunk
// by its size over the paper's; and each page starts with the canvas of a
// new page (the block of page 2 is filled although page 1 ended with a
// clear brush).
TEST_F(QrpPrinterTest, ScaledPagesLandInTheirRectangle)
{
    TssQRPrinter plain;
    plain.Destination = qrdPrinter;
    plain.SetPaperSize(TssQRPaperSize::A4);
    plain.OutputFileName = File(QStringLiteral("plain.pdf"));
    QrpTestRun(plain, 2);
    double x0 = 0, y0 = 0;
    if (!QrpTestPdfFirstWord(plain.OutputFileName, x0, y0))
        GTEST_SKIP() << "pdftotext is not installed";
    // Tenths of a millimetre: the rectangle's left, top, right and bottom.
    const struct {
        double L, T, R, B;
    } cases[] = {{0, 0, 2100, 2970}, {100, 100, 1150, 1585}, {300, 0, 2100, 2970 * 0.8}};
    const double pt = 72.0 / 254.0;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        TssQRPrinter p;
        p.Destination = qrdPrinter;
        p.SetPaperSize(TssQRPaperSize::A4);
        p.Scaling = true;
        p.ScalingPaperSize = TssQRPaperSize::A4;
        p.ScaleLeft = c.L;
        p.ScaleTop = c.T;
        p.ScaleRight = c.R;
        p.ScaleBottom = c.B;
        p.OutputFileName = File(QStringLiteral("scaled%1.pdf").arg(n++));
        QrpTestRun(p, 2);
        QRP_EXPECT_PDF_PAGES(p.OutputFileName, 2);
        double x = 0, y = 0;
        ASSERT_TRUE(QrpTestPdfFirstWord(p.OutputFileName, x, y));
        EXPECT_NEAR(x, c.L * pt + x0 * (c.R - c.L) / 2100, 0.5);
        EXPECT_NEAR(y, c.T * pt + y0 * (c.B - c.T) / 2970, 0.5);
        // Page 2's block: 200 to 400 across, 100 to 300 down (tenths of
        // a millimetre on the unscaled page); its middle, scaled.
        const QImage img = QrpTestPdfPageImage(p.OutputFileName, 2, File(QStringLiteral("page%1").arg(n)));
        if (img.isNull())
            continue;
        const double mx = c.L + 300 * (c.R - c.L) / 2100, my = c.T + 200 * (c.B - c.T) / 2970;
        const QPoint at(qRound(mx * 36 / 254), qRound(my * 36 / 254));
        EXPECT_LT(qGray(img.pixel(at)), 64) << "the block of page 2 is filled";
    }
}

// The page size pdfinfo gives for one page ("595 x 842" in points), empty
// when pdfinfo is not installed.
static QString QrpTestPdfPageSize(const QString& File, int Page)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (exe.isEmpty())
        return QString();
    QProcess p;
    p.start(exe, {QStringLiteral("-f"), QString::number(Page), QStringLiteral("-l"), QString::number(Page), File});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page %1 size:").arg(Page, 4))) {
            const QStringList w = line.mid(line.indexOf(QLatin1Char(':')) + 1).simplified().split(QLatin1Char(' '));
            if (w.size() >= 3)
                return QString::number(qRound(w[0].toDouble())) + QStringLiteral(" x ") +
                       QString::number(qRound(w[2].toDouble()));
        }
    return QStringLiteral("?");
}

TEST_F(QrpPrinterTest, ReportsOfOnePdfBracketGoIntoOneFile)
{
    const QString pdf = File(QStringLiteral("bracket.pdf"));
    const TJobStatus steps[] = {TJobStatus::jsMultiStart, TJobStatus::jsMultiContinue, TJobStatus::jsMultiEnd};
    for (int i = 0; i < 3; ++i) {
        TssQRPrinter p;
        p.Destination = qrdPrinter;
        p.UseSkyPDFPrint = true;
        p.SkyPDFFileName = pdf;
        p.SkyPDFJobStatus = steps[i];
        // The middle report is on A3 turned.
        p.SetPaperSize(i == 1 ? TssQRPaperSize::A3 : TssQRPaperSize::A4);
        p.SetOrientation(i == 1 ? poLandscape : poPortrait);
        QrpTestRun(p, 2);
        EXPECT_TRUE(p.OutputFileName.isEmpty());
    }
    ASSERT_TRUE(QFile::exists(pdf));
    QRP_EXPECT_PDF_PAGES(pdf, 6);
    const QString a4 = QrpTestPdfPageSize(pdf, 1);
    if (!a4.isEmpty()) {
        EXPECT_EQ(a4, QStringLiteral("595 x 842"));
        EXPECT_EQ(QrpTestPdfPageSize(pdf, 3), QStringLiteral("1191 x 842"));
        EXPECT_EQ(QrpTestPdfPageSize(pdf, 4), QStringLiteral("1191 x 842"));
        EXPECT_EQ(QrpTestPdfPageSize(pdf, 5), QStringLiteral("595 x 842"));
    }

    // A bracket whose last report never comes is finished by the next
    // PDF file, or on request.
    const QString first = File(QStringLiteral("open.pdf"));
    {
        TssQRPrinter p;
        p.Destination = qrdPrinter;
        p.UseSkyPDFPrint = true;
        p.SkyPDFFileName = first;
        p.SkyPDFJobStatus = TJobStatus::jsMultiStart;
        QrpTestRun(p, 1);
    }
    TssQRPrinter::EndHeldPdfJob();
    QRP_EXPECT_PDF_PAGES(first, 1);
}

// ---- output files ----

static void QrpTestOutputSettings(const QString& Dir, bool Log)
{
    TssVRMRegistry reg(QStringLiteral("Common"));
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Vendrisa\\PrintSettings\\OutputFile"), true));
    reg.WriteString(QStringLiteral("Output"), QStringLiteral("1"));
    reg.WriteString(QStringLiteral("OutputLog"), Log ? QStringLiteral("1") : QStringLiteral("0"));
    reg.WriteString(QStringLiteral("Prefix"), QStringLiteral("P"));
    reg.WriteString(QStringLiteral("FileSaveDir"), Dir);
}

static void QrpTestClearOutputSettings()
{
    TssVRMRegistry reg(QStringLiteral("Common"));
    reg.SetRootKey(HKEY_CURRENT_USER);
    reg.DeleteKey(QStringLiteral("Vendrisa\\PrintSettings\\OutputFile"));
}

TEST_F(QrpPrinterTest, OutputFileSettingsSendTheJobIntoNumberedFiles)
{
    EXPECT_TRUE(TssQRPrinter::GenerateOutputFileName().isEmpty());
    const QString out = Dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    QrpTestOutputSettings(out, true);
    for (const char* n : {"P0000.PRT", "P0001.PRT"}) {
        QFile f(QDir(out).filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TssQRPrinter::GenerateOutputFileName(), QDir(out).filePath(QStringLiteral("P0002.PRT")));

    TssQRPrinter p;
    p.Destination = qrdPrinter;
    QrpTestRun(p, 2);
    const QString prt = QDir(out).filePath(QStringLiteral("P0002.PRT"));
    ASSERT_TRUE(QFile::exists(prt));
    QRP_EXPECT_PDF_PAGES(prt, 2);
    EXPECT_TRUE(p.OutputFileName.isEmpty());
    TssIniFile log(QDir(out).filePath(QStringLiteral("P0002.LOG")));
    EXPECT_EQ(log.ReadString(QStringLiteral("P0002.PRT"), QStringLiteral("DriverName"), QString()),
              QStringLiteral("Test Driver"));

    // A folder that does not exist sends the job to the printer.
    QrpTestOutputSettings(Dir.filePath(QStringLiteral("missing")), false);
    EXPECT_TRUE(TssQRPrinter::GenerateOutputFileName().isEmpty());
    QrpTestClearOutputSettings();
}

// A run that cannot open its output says Expected once and counts as
// cancelled, whether the pages go straight to the printer or are printed
// from the store, and writes nothing.
static void QrpTestSaysOnceAndCancels(const QString& Expected, const QString& Folder)
{
    QStringList messages;
    TssQRPrinter::MessageFunc = [&](const QString& Text) { messages << Text; };
    struct Restore {
        ~Restore() { TssQRPrinter::MessageFunc = nullptr; }
    } restore;
    int cancels = 0;
    TssQRPrinter direct;
    direct.Destination = qrdPrinter;
    direct.CancelPrint = [&](TObject*) { ++cancels; };
    QrpTestRun(direct, 3);
    EXPECT_EQ(messages, QStringList{Expected});
    EXPECT_TRUE(direct.Cancelled());
    EXPECT_EQ(cancels, 1);

    messages.clear();
    cancels = 0;
    TssQRPrinter stored;
    QrpTestRun(stored, 2);
    stored.CancelPrint = [&](TObject*) { ++cancels; };
    stored.Print();
    EXPECT_EQ(messages, QStringList{Expected});
    EXPECT_TRUE(stored.Cancelled());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(QDir(Folder).entryList(QDir::Files).isEmpty()) << "nothing written";
}

// The test printer has no queue, it only writes files: without output-file
// settings (or with a folder that is gone) a run onto it asks for its file
// with the PDF output's question, proposing the run's title with the time
// of day in the PDF folder, and writes the pages there as a PDF, whether
// they go straight to the printer or are printed from the store. A
// cancelled question cancels the run without a word and writes nothing.
TEST_F(QrpPrinterTest, AFileOnlyPrinterAsksForItsFileAndWritesThePdfThere)
{
    QStringList messages;
    TssQRPrinter::MessageFunc = [&](const QString& Text) { messages << Text; };
    QStringList proposed, titles;
    bool answer = true;
    QString target;
    SetSelPDFFileFunc([&](QString& Path, int& Flag) {
        proposed << Path;
        titles << PdfFileQuestionCaption();
        Path = target;
        Flag = 0;
        return answer ? 1 : 0;
    });
    struct Restore {
        ~Restore()
        {
            TssQRPrinter::MessageFunc = nullptr;
            SetSelPDFFileFunc(nullptr);
            QrpTestClearOutputSettings();
        }
    } restore;
    const QRegularExpression proposal(QStringLiteral("^\\d{3}_出荷一覧\\d{14}\\.pdf$"));
    struct Case {
        const char* Name;
        bool Stored;        // printed from the page store, else straight to the printer
        bool MissingFolder; // output-file settings whose folder is gone
        bool Answer;
    };
    int n = 0;
    for (const Case c : {Case{"direct, written", false, false, true}, Case{"direct, cancelled", false, false, false},
                         Case{"stored, written", true, false, true}, Case{"stored, cancelled", true, false, false},
                         Case{"folder gone, written", false, true, true}}) {
        SCOPED_TRACE(c.Name);
        if (c.MissingFolder)
            QrpTestOutputSettings(Dir.filePath(QStringLiteral("missing")), false);
        const QString out = Dir.filePath(QStringLiteral("run%1").arg(++n));
        QDir().mkpath(out);
        target = QDir(out).filePath(QStringLiteral("list.pdf"));
        answer = c.Answer;
        proposed.clear();
        titles.clear();
        messages.clear();
        int cancels = 0;
        TssQRPrinter p;
        p.Title = QStringLiteral("出荷一覧");
        p.CancelPrint = [&](TObject*) { ++cancels; };
        if (c.Stored) {
            QrpTestRun(p, 2);
            p.Print();
        } else {
            p.Destination = qrdPrinter;
            QrpTestRun(p, 3);
        }
        ASSERT_EQ(proposed.size(), 1);
        EXPECT_TRUE(proposal.match(QFileInfo(proposed[0]).fileName()).hasMatch()) << proposed[0].toStdString();
        // The question names the document it asks the file for.
        EXPECT_EQ(titles, QStringList{QStringLiteral("PDFファイルに名前を付けて保存 - 出荷一覧")});
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(p.Cancelled(), !c.Answer);
        EXPECT_EQ(cancels, c.Answer ? 0 : 1);
        if (c.Answer) {
            ASSERT_TRUE(QFile::exists(target));
            QRP_EXPECT_PDF_PAGES(target, c.Stored ? 2 : 3);
        } else {
            EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << "nothing written";
        }
        // The run's own output file stays as it was.
        EXPECT_TRUE(p.OutputFileName.isEmpty());
    }
}

// The progress windows of the run (the report's own, and the one a form's
// print shows) stay on top of every window: the file question of a
// file-only printer is answered with them out of the way, and they come
// back for the pages.
TEST_F(QrpPrinterTest, TheFileQuestionIsNotHiddenUnderTheProgressWindow)
{
    TssQRProgressForm progress;
    progress.Show();
    QWidget formsProgress;
    MarkPrintProgressWindow(&formsProgress);
    formsProgress.show();
    ASSERT_TRUE(progress.isVisible());
    int asked = 0;
    bool visibleWhileAsked = true;
    const QString target = Dir.filePath(QStringLiteral("progress.pdf"));
    SetSelPDFFileFunc([&](QString& Path, int& Flag) {
        ++asked;
        visibleWhileAsked = progress.isVisible() || formsProgress.isVisible();
        Path = target;
        Flag = 0;
        return 1;
    });
    TssQRPrinter p;
    p.Title = QStringLiteral("出荷一覧");
    p.Destination = qrdPrinter;
    QrpTestRun(p, 1);
    SetSelPDFFileFunc(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(visibleWhileAsked);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(formsProgress.isVisible());
    EXPECT_TRUE(QFile::exists(target));
}

// A message of a print run is a box of the program's own: titled and
// marked as a warning, never a box of the toolkit's titled with the
// program's file name.
TEST_F(QrpPrinterTest, AMessageOfTheRunIsTheProgramsWarning)
{
    QList<TQBMessageRequest> asked;
    const TQBMessageDialogHook old = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        asked << R;
        return dmrOk;
    });
    // A box of the toolkit would wait for an answer: it is read and closed.
    QStringList toolkitTitles;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            toolkitTitles << box->windowTitle();
            box->accept();
        }
    });
    watch.start(20);
    TssQRPrinter::ShowMessage(QStringLiteral("現在印刷中です..."));
    watch.stop();
    SetMessageDialogHook(old);
    EXPECT_TRUE(toolkitTitles.isEmpty()) << toolkitTitles.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].Text, QStringLiteral("現在印刷中です..."));
    EXPECT_EQ(asked[0].Kind, mtWarning);
    EXPECT_EQ(MessageTitle(asked[0].Kind, asked[0].Notice), QStringLiteral("警告"));
}

// A printer with a queue the painter cannot begin on (a queue the print
// service does not know) says why, the same way.
TEST_F(QrpPrinterTest, AQueuePrinterThatCannotStartSaysWhyAndCancels)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a print service with queues could take the document";
    HasQueue = true;
    Reinstall();
    ASSERT_TRUE(Printer()->Current()->HasQueue);
    QrpTestSaysOnceAndCancels(
        QStringLiteral("プリンタ「QrpTestPrinter」で印刷を開始できませんでした。プリンタの設定と状態を確認してください。"),
        Dir.path());
}

TEST_F(QrpPrinterTest, NoOutputFileNumberLeftRaises)
{
    const QString out = Dir.filePath(QStringLiteral("full"));
    QDir().mkpath(out);
    for (int n = 0; n <= 9998; ++n) {
        QFile f(QDir(out).filePath(QStringLiteral("P%1.PRT").arg(n, 4, 10, QLatin1Char('0'))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QrpTestOutputSettings(out, false);
    try {
        TssQRPrinter::GenerateOutputFileName();
        ADD_FAILURE() << "no error";
    } catch (const EQRPrinter& e) {
        EXPECT_EQ(e.Message(), QDir(out).filePath(QStringLiteral("P9998.PRT")) +
                                   QStringLiteral(" 作成エラー\r PRTファイルの作成に失敗しました"));
    }
    QrpTestClearOutputSettings();
}
