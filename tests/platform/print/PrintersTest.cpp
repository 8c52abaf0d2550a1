// The printer layer: paper and bin codes, the printer list, device modes
// and documents written as PDF files.
#include "platform/print/GlyphRuns.h"
#include "platform/print/Metafile.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/PdfTextMap.h"
#include "platform/print/Printers.h"
#include "support/SmallDisk.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The page count pdfinfo reports; -1 when pdfinfo is not installed.
static int PrintTestPdfPages(const QString& File)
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

static TPrinterDescription PrintTestPrinter(const QString& Name, bool Default, int Dpi)
{
    TPrinterDescription d;
    d.Name = Name;
    d.Driver = QStringLiteral("Test Driver");
    d.Port = QStringLiteral("test:");
    d.IsDefault = Default;
    d.Resolution = Dpi;
    d.PaperCodes = {DMPAPER_A4, DMPAPER_A3, DMPAPER_B5};
    d.BinCodes = {DMBIN_UPPER, DMBIN_LOWER};
    d.DevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE | DM_DEFAULTSOURCE;
    d.DevMode.dmPaperSize = DMPAPER_A4;
    d.DevMode.dmDefaultSource = DMBIN_UPPER;
    return d;
}

class PrintersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPrinterListFunc([] {
            return QList<TPrinterDescription>{PrintTestPrinter(QStringLiteral("First"), false, 300),
                                              PrintTestPrinter(QStringLiteral("Office"), true, 600)};
        });
    }
    void TearDown() override { SetPrinterListFunc(nullptr); }
    QTemporaryDir Dir;
};

TEST(PaperCodesTest, WindowsCodesMapToQtPapers)
{
    struct Case {
        int Code;
        QPageSize::PageSizeId Id;
    };
    const Case cases[] = {
        {1, QPageSize::Letter},   {5, QPageSize::Legal},       {8, QPageSize::A3},      {9, QPageSize::A4},
        {10, QPageSize::A4},      {11, QPageSize::A5},         {12, QPageSize::JisB4},  {13, QPageSize::JisB5},
        {20, QPageSize::Envelope10}, {43, QPageSize::Postcard}, {70, QPageSize::A6},     {88, QPageSize::JisB6},
    };
    for (const Case& c : cases) {
        const QPageSize ps = PaperCodeToPageSize(c.Code);
        EXPECT_EQ(ps.id(), c.Id) << c.Code;
    }
    // No paper: nothing, custom codes, unknown codes.
    EXPECT_FALSE(PaperCodeToPageSize(0).isValid());
    EXPECT_FALSE(PaperCodeToPageSize(DMPAPER_USER).isValid());
    EXPECT_FALSE(PaperCodeToPageSize(300).isValid());
    EXPECT_FALSE(PaperCodeToPageSize(999).isValid());
    // Papers Qt names differently keep the Windows size.
    const QSizeF folio = PaperCodeToPageSize(14).size(QPageSize::Millimeter);
    EXPECT_NEAR(folio.width(), 215.9, 0.2);
    EXPECT_NEAR(folio.height(), 330.2, 0.2);
    const QSizeF quarto = PaperCodeToPageSize(15).size(QPageSize::Millimeter);
    EXPECT_NEAR(quarto.width(), 215.0, 0.2);
    EXPECT_NEAR(quarto.height(), 275.0, 0.2);
    // Every known code's Qt paper has the size of the table.
    for (int code : KnownPaperCodes()) {
        const QSizeF mm = PaperCodeToPageSize(code).size(QPageSize::Millimeter);
        const QSizeF want = PaperCodeSizeMM(code);
        EXPECT_NEAR(mm.width(), want.width(), 1.0) << code;
        EXPECT_NEAR(mm.height(), want.height(), 1.0) << code;
    }
}

TEST(PaperCodesTest, QtPapersMapBackToCodes)
{
    EXPECT_EQ(PageSizeToPaperCode(QPageSize(QPageSize::A4)), 9);
    EXPECT_EQ(PageSizeToPaperCode(QPageSize(QPageSize::A3)), 8);
    EXPECT_EQ(PageSizeToPaperCode(QPageSize(QPageSize::JisB5)), 13);
    EXPECT_EQ(PageSizeToPaperCode(QPageSize(QPageSize::Letter)), 1);
    // By size: a custom A4 is A4, a Folio of 8.5 x 13 inches is code 14.
    EXPECT_EQ(PageSizeToPaperCode(QPageSize(QSizeF(210, 297), QPageSize::Millimeter, QString(),
                                            QPageSize::ExactMatch)),
              9);
    EXPECT_EQ(PageSizeToPaperCode(PaperCodeToPageSize(14)), 14);
    EXPECT_EQ(PageSizeToPaperCode(QPageSize(QSizeF(123, 77), QPageSize::Millimeter)), DMPAPER_USER);
    EXPECT_EQ(PageSizeToPaperCode(QPageSize()), 0);
}

TEST(PaperCodesTest, BinCodesMapToPaperSources)
{
    EXPECT_EQ(BinCodeToPaperSource(DMBIN_UPPER), int(QPrinter::Upper));
    EXPECT_EQ(BinCodeToPaperSource(DMBIN_LOWER), int(QPrinter::Lower));
    EXPECT_EQ(BinCodeToPaperSource(DMBIN_MANUAL), int(QPrinter::Manual));
    EXPECT_EQ(BinCodeToPaperSource(DMBIN_CASSETTE), int(QPrinter::Cassette));
    EXPECT_EQ(BinCodeToPaperSource(12), -1);
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15})
        EXPECT_EQ(PaperSourceToBinCode(BinCodeToPaperSource(code)), code);
}

TEST_F(PrintersTest, ListDefaultAndSelection)
{
    TPrinter p;
    EXPECT_EQ(p.Printers(), (QStringList{QStringLiteral("First"), QStringLiteral("Office")}));
    EXPECT_EQ(GetDefaultPrinterName(), QStringLiteral("Office"));
    // -1 is the default printer.
    EXPECT_EQ(p.PrinterIndex(), 1);
    EXPECT_EQ(p.PixelsPerY(), 600);
    p.SetPrinterIndex(0);
    EXPECT_EQ(p.PrinterIndex(), 0);
    EXPECT_EQ(p.PixelsPerX(), 300);
    p.SetPrinterIndex(7);  // out of range: unchanged
    EXPECT_EQ(p.PrinterIndex(), 0);

    // A device mode handed over is kept; selecting without one takes the
    // printer's defaults again.
    TDevMode m = p.DevMode();
    m.dmPaperSize = DMPAPER_A3;
    m.dmOrientation = DMORIENT_LANDSCAPE;
    p.SetPrinter(QStringLiteral("Office"), QString(), QString(), &m);
    EXPECT_EQ(p.PrinterIndex(), 1);
    EXPECT_EQ(p.DevMode().dmPaperSize, DMPAPER_A3);
    EXPECT_EQ(p.Orientation(), poLandscape);
    // A3 landscape at 600 dpi.
    EXPECT_EQ(p.PhysicalPageSize(), QSize(9921, 7016));
    p.SetPrinter(QStringLiteral("Office"), QString(), QString(), nullptr);
    EXPECT_EQ(p.DevMode().dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(p.PhysicalPageSize(), QSize(4961, 7016));
}

TEST_F(PrintersTest, NoPrintersStillOffersAPdfPage)
{
    SetPrinterListFunc([] { return QList<TPrinterDescription>{}; });
    TPrinter p;
    EXPECT_TRUE(p.Printers().isEmpty());
    EXPECT_EQ(p.PrinterIndex(), -1);
    EXPECT_EQ(p.PhysicalPageSize(), QSize(4961, 7016));
    // Without a queue and without a file nothing starts, and says why.
    p.BeginDoc();
    EXPECT_FALSE(p.Printing());
    EXPECT_EQ(p.LastError(), QStringLiteral("印刷できるプリンタがありません。"));
    p.OutputFileName = Dir.filePath(QStringLiteral("np.pdf"));
    p.BeginDoc();
    ASSERT_TRUE(p.Printing());
    EXPECT_TRUE(p.LastError().isEmpty());
    p.Canvas()->Rectangle(10, 10, 100, 100);
    p.EndDoc();
    EXPECT_TRUE(QFile::exists(p.OutputFileName));
}

// A printer that could not start a document starts one into a named file,
// and the old reason is gone.
static void PrintTestAFileTakesIt(TPrinter& P, const QString& File)
{
    P.OutputFileName = File;
    P.BeginDoc();
    ASSERT_TRUE(P.Printing());
    EXPECT_TRUE(P.LastError().isEmpty());
    EXPECT_TRUE(P.EndDoc());
    EXPECT_TRUE(QFile::exists(File));
}

// A printer without a queue (a file-only printer) writes only into a named
// file: without one the document does not start, the reason names the
// printer; with one it is written.
TEST_F(PrintersTest, AFileOnlyPrinterWithoutAFileStartsNothingAndSaysWhy)
{
    TPrinter p;
    ASSERT_FALSE(p.Current()->HasQueue);
    p.BeginDoc();
    EXPECT_FALSE(p.Printing());
    EXPECT_TRUE(p.LastError().contains(QStringLiteral("プリンタ「Office」はファイルへの出力だけを行うプリンタです。")))
        << p.LastError().toStdString();
    EXPECT_TRUE(p.EndDoc()) << "nothing was begun";
    PrintTestAFileTakesIt(p, Dir.filePath(QStringLiteral("office.pdf")));
}

// A printer with a queue that the painter cannot begin on (here: the queue
// is not known to the print service) starts nothing and says why, naming
// the printer, instead of failing in silence.
TEST_F(PrintersTest, AQueuePrinterThatCannotStartSaysWhy)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a print service with queues could take the document";
    SetPrinterListFunc([] {
        TPrinterDescription d = PrintTestPrinter(QStringLiteral("GoneQueue"), true, 600);
        d.HasQueue = true;
        return QList<TPrinterDescription>{d};
    });
    TPrinter p;
    ASSERT_TRUE(p.Current()->HasQueue);
    p.BeginDoc();
    EXPECT_FALSE(p.Printing());
    EXPECT_EQ(p.LastError(), QStringLiteral("プリンタ「GoneQueue」で印刷を開始できませんでした。プリンタの設定と状態を確認してください。"));
    EXPECT_TRUE(p.EndDoc()) << "nothing was begun";
    PrintTestAFileTakesIt(p, Dir.filePath(QStringLiteral("gone.pdf")));
}

TEST_F(PrintersTest, DocumentIntoPdfHasItsPagesAndAbortLeavesNoFile)
{
    TPrinter p;
    p.Title = QStringLiteral("テスト");
    p.OutputFileName = Dir.filePath(QStringLiteral("doc.pdf"));
    p.BeginDoc();
    ASSERT_TRUE(p.Printing());
    EXPECT_EQ(p.PageNumber(), 1);
    ASSERT_NE(p.Canvas()->Painter(), nullptr);
    EXPECT_EQ(p.Canvas()->Font.PixelsPerInch, 600);
    p.Canvas()->TextOut(600, 600, QStringLiteral("一頁目"));
    p.NewPage();
    p.Canvas()->TextOut(600, 600, QStringLiteral("二頁目"));
    EXPECT_EQ(p.PageNumber(), 2);
    p.EndDoc();
    EXPECT_FALSE(p.Printing());
    const int pages = PrintTestPdfPages(p.OutputFileName);
    if (pages >= 0) {
        EXPECT_EQ(pages, 2);
    }

    const QString aborted = Dir.filePath(QStringLiteral("aborted.pdf"));
    p.OutputFileName = aborted;
    p.BeginDoc();
    ASSERT_TRUE(p.Printing());
    p.NewPage();
    p.Abort();
    EXPECT_TRUE(p.Aborted());
    EXPECT_FALSE(p.Printing());
    EXPECT_FALSE(QFile::exists(aborted));

    // An aborted document leaves the file of the same name as it was.
    const QByteArray before = "%PDF-1.4 an earlier document";
    {
        QFile f(aborted);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    p.BeginDoc();
    ASSERT_TRUE(p.Printing());
    p.Canvas()->TextOut(600, 600, QStringLiteral("途中"));
    p.Abort();
    QFile f(aborted);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// A PDF that cannot be written (a full disk, a read-only one) is reported
// and the file of the same name stays whole; once there is room the new
// document takes its place.
TEST_F(PrintersTest, APdfThatCannotBeWrittenLeavesTheOldFileAndSaysSo)
{
    TSmallDisk disk(1024);
    QB_REQUIRE_SMALL_DISK(disk);
    const QString name = QStringLiteral("doc.pdf");
    const QByteArray before = "%PDF-1.4 an earlier document";
    ASSERT_TRUE(disk.Put(name, before));
    auto write = [&](QString& Error) {
        TPrinter p;
        p.OutputFileName = disk.FilePath(name);
        p.BeginDoc();
        if (!p.Printing())
            return false;
        p.Canvas()->TextOut(600, 600, QStringLiteral("新しい文書"));
        const bool ok = p.EndDoc();
        Error = p.LastError();
        EXPECT_FALSE(p.Printing());
        return ok;
    };
    QString error;
    disk.Fill();
    EXPECT_FALSE(write(error)) << "full disk";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(disk.Get(name), before);
    disk.Free();
    ASSERT_TRUE(disk.SetReadOnly(true));
    error.clear();
    EXPECT_FALSE(write(error)) << "read-only disk";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(disk.Get(name), before);
    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_TRUE(write(error)) << error.toStdString();
    EXPECT_TRUE(disk.Get(name).startsWith("%PDF-"));
    EXPECT_NE(disk.Get(name), before);
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";
}

TEST(MetafileTest, RecordedPageReplaysAndSurvivesSaving)
{
    TMetafile mf(200, 100);
    {
        TMetafileCanvas c(&mf, QStringLiteral("Display"), QStringLiteral("9,Portrait"));
        c.Brush.Color = clBlack;
        c.FillRect(TRect(20, 10, 60, 50));
    }
    EXPECT_FALSE(mf.Empty());
    TMetafile back;
    ASSERT_TRUE(back.LoadFromBytes(mf.SaveToBytes()));
    EXPECT_EQ(back.Width, 200);
    EXPECT_EQ(back.Height, 100);
    EXPECT_EQ(back.CreatedBy, QStringLiteral("Display"));
    EXPECT_EQ(back.Description, QStringLiteral("9,Portrait"));
    const QImage img = back.ToImage();
    EXPECT_EQ(img.size(), QSize(200, 100));
    EXPECT_EQ(img.pixelColor(40, 30), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(100, 30), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(10, 5), QColor(Qt::white));

    // Stretched to twice the size the rectangle doubles.
    QImage big(400, 200, QImage::Format_ARGB32);
    big.fill(Qt::white);
    {
        QPainter p(&big);
        back.StretchDraw(p, QRectF(0, 0, 400, 200));
    }
    EXPECT_EQ(big.pixelColor(110, 90), QColor(Qt::black));
    EXPECT_EQ(big.pixelColor(130, 90), QColor(Qt::white));

    // On a 600-dpi device (a printer page) the page still fills the target:
    // the picture's own scaling by the device's resolution is undone.
    QImage fine(1250, 625, QImage::Format_ARGB32);
    fine.setDotsPerMeterX(qRound(600 / 0.0254));
    fine.setDotsPerMeterY(qRound(600 / 0.0254));
    fine.fill(Qt::white);
    {
        QPainter p(&fine);
        back.StretchDraw(p, QRectF(0, 0, 1250, 625));
    }
    EXPECT_EQ(fine.pixelColor(130, 70), QColor(Qt::black));
    EXPECT_EQ(fine.pixelColor(370, 300), QColor(Qt::black));
    EXPECT_EQ(fine.pixelColor(120, 70), QColor(Qt::white));
    EXPECT_EQ(fine.pixelColor(380, 300), QColor(Qt::white));

    // Not a saved page.
    TMetafile bad;
    EXPECT_FALSE(bad.LoadFromBytes(QByteArray("garbage data here")));
    QByteArray cut = mf.SaveToBytes();
    cut.chop(5);
    EXPECT_FALSE(bad.LoadFromBytes(cut));
}

// Texts handed to a recorded page unshaped play as the same texts drawn
// straight onto the target, at the page's size and stretched, also after
// the page was saved; under a clip they are left to ordinary drawing. A page
// saved by an earlier version (a picture) still loads and plays.
TEST(MetafileTest, RecordedTextsPlayAsDrawnStraight)
{
    QFont f(QStringLiteral("IPAexGothic"));
    f.setPixelSize(18);
    QFont spaced = f;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    const auto plain = GlyphRunFontOf(f);
    const auto wide = GlyphRunFontOf(spaced);
    EXPECT_EQ(GlyphRunFontOf(f), plain) << "equal fonts share their glyphs";
    struct Text {
        std::shared_ptr<TGlyphRunFont> Font;
        QColor Color;
        QPointF At;
        QString Chars;
    };
    const Text texts[] = {{plain, Qt::black, {10, 30}, QStringLiteral("得意先 髙橋商店 ABC-123")},
                          {wide, Qt::red, {10, 60}, QStringLiteral("¥12,345")},
                          {plain, Qt::blue, {150, 90}, QStringLiteral("𠮷野家")}};
    TMetafile mf(300, 120);
    {
        TMetafileCanvas c(&mf, QStringLiteral("Display"), QStringLiteral("9,Portrait"));
        c.Brush.Color = clSilver;
        c.FillRect(TRect(5, 65, 100, 75));
        for (const Text& t : texts)
            EXPECT_TRUE(c.RecordText(t.Font, t.Color, t.At, t.Chars));
        c.Painter()->setClipRect(QRect(0, 0, 50, 50));
        EXPECT_FALSE(c.RecordText(plain, Qt::black, {0, 20}, QStringLiteral("X"))) << "clipped: drawn as text";
    }
    TMetafile back;
    ASSERT_TRUE(back.LoadFromBytes(mf.SaveToBytes()));
    for (const double scale : {1.0, 2.0}) {
        QImage straight(int(300 * scale), int(120 * scale), QImage::Format_ARGB32_Premultiplied);
        straight.fill(Qt::white);
        {
            QPainter p(&straight);
            p.scale(scale, scale);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xC0, 0xC0, 0xC0));
            p.drawRect(TRect(5, 65, 100, 75).ToQRect());
            for (const Text& t : texts) {
                p.setPen(t.Color);
                t.Font->Draw(p, t.At, t.Chars);
            }
        }
        for (const TMetafile* page : {&mf, &back}) {
            QImage played(straight.size(), QImage::Format_ARGB32_Premultiplied);
            played.fill(Qt::white);
            {
                QPainter p(&played);
                page->StretchDraw(p, QRectF(0, 0, played.width(), played.height()));
            }
            EXPECT_EQ(played, straight) << "scale " << scale << (page == &back ? " saved" : "");
        }
    }

    // An earlier version's page: the picture alone after the descriptions.
    QPicture pic;
    {
        QPainter p(&pic);
        p.fillRect(QRect(20, 10, 40, 40), Qt::black);
    }
    pic.setBoundingRect(QRect(0, 0, 200, 100));
    QByteArray body;
    {
        QDataStream s(&body, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        s.setVersion(QDataStream::Qt_6_0);
        s << qint32(200) << qint32(100) << qint32(96) << qint32(96) << QStringLiteral("Display") << QStringLiteral("9,Portrait")
          << QByteArray(pic.data(), int(pic.size()));
    }
    QByteArray saved("QRPM");
    const quint32 len = quint32(8 + body.size());
    saved.append(reinterpret_cast<const char*>(&len), 4);
    saved += body;
    TMetafile old;
    ASSERT_TRUE(old.LoadFromBytes(saved));
    EXPECT_FALSE(old.Empty());
    const QImage img = old.ToImage();
    EXPECT_EQ(img.pixelColor(40, 30), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(100, 30), QColor(Qt::white));
}

// What a painter hands its engine, in turn: "T" for each text, "R" for each
// other drawing.
class TPrintTestDrawLog : public QPaintDevice {
public:
    explicit TPrintTestDrawLog(QSize ASize) : FSize(ASize) {}
    QString Log;
    QPaintEngine* paintEngine() const override { return &FEngine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return FSize.width();
        case PdmHeight: return FSize.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class TEngine : public QPaintEngine {
    public:
        explicit TEngine(TPrintTestDrawLog* AOwner) : QPaintEngine(AllFeatures), FOwner(AOwner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { FOwner->Log += u'R'; }
        void drawRects(const QRectF*, int) override { FOwner->Log += u'R'; }
        void drawPath(const QPainterPath&) override { FOwner->Log += u'R'; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { FOwner->Log += u'R'; }
        void drawTextItem(const QPointF&, const QTextItem&) override { FOwner->Log += u'T'; }

    private:
        TPrintTestDrawLog* FOwner;
    };
    QSize FSize;
    mutable TEngine FEngine{this};
};

// A recorded page hands the texts that follow each other in one font and
// colour to its target as one text for each line they lie on, and each
// glyph still lands where the text drawn alone puts it; a text of another
// font or colour, and any other drawing, ends the runs, so what covers a
// text still covers it.
TEST(MetafileTest, TextsOfALineInOneFontAndColourPlayAsOneRunInTurn)
{
    QFont f(QStringLiteral("IPAexGothic"));
    f.setPixelSize(16);
    QFont big = f;
    big.setPixelSize(22);
    const auto plain = GlyphRunFontOf(f);
    const auto large = GlyphRunFontOf(big);
    struct Step {
        std::shared_ptr<TGlyphRunFont> Font;  // none: a filled block
        QColor Color;
        QPointF At;
        QString Chars;
    };
    const struct {
        const char* Name;
        std::vector<Step> Steps;
        const char* Handed;
    } cases[] = {
        {"one font and colour on two lines",
         {{plain, Qt::black, {10, 20}, QStringLiteral("得意先名")},
          {plain, Qt::black, {120, 20}, QStringLiteral("12,345")},
          {plain, Qt::black, {180, 20}, QStringLiteral("円")},
          {plain, Qt::black, {10, 45}, QStringLiteral("髙橋商店 ABC")}},
         "TT"},
        {"two lines at a time",
         {{plain, Qt::black, {10, 20}, QStringLiteral("6. 4.10")},
          {plain, Qt::black, {10, 45}, QStringLiteral("部門名")},
          {plain, Qt::black, {120, 20}, QStringLiteral("掛売上")},
          {plain, Qt::black, {120, 45}, QStringLiteral("0")},
          {plain, Qt::black, {180, 20}, QStringLiteral("1,000")}},
         "TT"},
        {"a block between",
         {{plain, Qt::black, {10, 45}, QStringLiteral("covered")},
          {nullptr, Qt::darkGray, {5, 30}, {}},
          {plain, Qt::black, {120, 45}, QStringLiteral("on top")}},
         "TRT"},
        {"colours and fonts",
         {{plain, Qt::black, {10, 20}, QStringLiteral("合計")},
          {plain, Qt::red, {60, 20}, QStringLiteral("-1,000")},
          {plain, Qt::red, {140, 20}, QStringLiteral("-2")},
          {large, Qt::red, {10, 50}, QStringLiteral("売上取引明細表")},
          {plain, Qt::black, {10, 70}, QStringLiteral("1頁")}},
         "TTTT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMetafile mf(240, 80);
        {
            TMetafileCanvas canvas(&mf, QStringLiteral("Printer"), QStringLiteral("9,Portrait"));
            for (const Step& s : c.Steps) {
                if (s.Font) {
                    EXPECT_TRUE(canvas.RecordText(s.Font, s.Color, s.At, s.Chars));
                } else {
                    canvas.Brush.Color = clGray;
                    canvas.FillRect(TRect(int(s.At.x()), int(s.At.y()), 110, 50));
                }
            }
        }
        TPrintTestDrawLog log(QSize(240, 80));
        {
            QPainter p(&log);
            mf.StretchDraw(p, QRectF(0, 0, 240, 80));
        }
        EXPECT_EQ(log.Log.toStdString(), c.Handed);

        QImage straight(240, 80, QImage::Format_ARGB32_Premultiplied);
        straight.fill(Qt::white);
        {
            QPainter p(&straight);
            p.setRenderHint(QPainter::TextAntialiasing);
            for (const Step& s : c.Steps) {
                if (s.Font) {
                    p.setPen(s.Color);
                    s.Font->Draw(p, s.At, s.Chars);
                } else {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(0x80, 0x80, 0x80));
                    p.drawRect(TRect(int(s.At.x()), int(s.At.y()), 110, 50).ToQRect());
                }
            }
        }
        EXPECT_EQ(mf.ToImage(), straight);
    }
}

// Text taken out of a written PDF reads as the characters printed: kanji
// that share their glyph with a radical (自 ⾃, 月 ⽉) stay the kanji.
TEST_F(PrintersTest, TextOfAPdfReadsAsTheCharactersPrinted)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (exe.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    TPrinter p;
    p.OutputFileName = Dir.filePath(QStringLiteral("text.pdf"));
    p.BeginDoc();
    ASSERT_TRUE(p.Printing());
    p.Canvas()->Font.Name = QStringLiteral("ＭＳ ゴシック");
    p.Canvas()->Font.SetSize(12);
    const QString printed = QStringLiteral("自社 月末 一日 見積書 人 力");
    p.Canvas()->TextOut(600, 600, printed);
    p.Canvas()->Font.Name = QStringLiteral("ＭＳ 明朝");
    p.Canvas()->TextOut(600, 900, QStringLiteral("月末締め 自動"));
    p.EndDoc();
    QProcess t;
    t.start(exe, {QStringLiteral("-raw"), p.OutputFileName, QStringLiteral("-")});
    ASSERT_TRUE(t.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(t.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0).trimmed(), printed);
    EXPECT_EQ(lines.at(1).trimmed(), QStringLiteral("月末締め 自動"));
}

// A document of megabytes goes to its file while it is drawn: the
// file of the same name stays as it was until the document ends, then the
// whole document takes its place, every page there and its text (the
// writer's character maps come last) reading as printed.
TEST_F(PrintersTest, ALongPdfKeepsTheOldFileUntilItEndsAndReadsAsPrinted)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (exe.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    TPrinter p;
    p.OutputFileName = Dir.filePath(QStringLiteral("long.pdf"));
    const QByteArray before = "%PDF-1.4 an earlier document";
    {
        QFile f(p.OutputFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // Pictures of noise hardly compress: each page's own picture takes
    // about a megabyte.
    QImage noise(1000, 1000, QImage::Format_RGB32);
    quint32 seed = 12345;
    p.BeginDoc();
    ASSERT_TRUE(p.Printing());
    const int pages = 4;
    for (int k = 1; k <= pages; ++k) {
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                noise.setPixel(x, y, seed >> 8);
            }
        if (k > 1)
            p.NewPage();
        p.Canvas()->Painter()->drawImage(QRect(600, 1200, 3000, 3000), noise);
        p.Canvas()->Font.Name = QStringLiteral("ＭＳ ゴシック");
        p.Canvas()->Font.SetSize(12);
        p.Canvas()->TextOut(600, 600, QStringLiteral("%1頁 自社 月末 見積書").arg(k));
    }
    QFile old(p.OutputFileName);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before) << "replaced before the document ended";
    old.close();
    ASSERT_TRUE(p.EndDoc()) << p.LastError().toStdString();
    EXPECT_GT(QFileInfo(p.OutputFileName).size(), 2 * 1024 * 1024);
    EXPECT_EQ(PrintTestPdfPages(p.OutputFileName), pages);
    for (int k = 1; k <= pages; ++k) {
        QProcess t;
        t.start(exe, {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(k), QStringLiteral("-l"),
                      QString::number(k), p.OutputFileName, QStringLiteral("-")});
        ASSERT_TRUE(t.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(t.readAllStandardOutput()).trimmed(), QStringLiteral("%1頁 自社 月末 見積書").arg(k));
    }
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";
}

// The mending itself, on maps as the writer lays them out: single values,
// runs in brackets, ranges, and what is not a Unicode map.
TEST(PdfTextMapTest, ValuesAreMendedInPlaceAndNothingElse)
{
    EXPECT_EQ(PdfPrintedCodePoint(0x2F83), char32_t(0x81EA)); // ⾃ 自
    EXPECT_EQ(PdfPrintedCodePoint(0x2F49), char32_t(0x6708)); // ⽉ 月
    EXPECT_EQ(PdfPrintedCodePoint(0x2EDE), char32_t(0x2EDE)) << "a supplement radical without a kanji of its own";
    EXPECT_EQ(PdfPrintedCodePoint(0x0009), char32_t(0x0020));
    EXPECT_EQ(PdfPrintedCodePoint(0x81EA), char32_t(0x81EA));
    EXPECT_EQ(PdfPrintedCodePoint(0x2FCA), char32_t(0x9ED2)) << "⿊ is drawn as 黒, not its decomposition 黑";
    EXPECT_EQ(PdfPrintedCodePoint(0x2ED1), char32_t(0x9577)) << "⻑ 長";

    const QByteArray head = "16 0 obj\n<< /Length 400 >>\nstream\n/CIDInit /ProcSet findresource begin\n"
                            "begincmap\n/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n";
    QByteArray pdf = head
        + "3 beginbfrange\n<0000> <0000> <0000>\n<0001> <0004> [<2F49> <672B> <0009> <2F83>]\n"
          "<0005> <0006> <2F00>\n<0007> <0007> <2F47>\nendbfrange\n"
          "2 beginbfchar\n<0008> <2F92>\n<2F08> <0041>\nendbfchar\nendcmap\nendstream\n"
          "17 0 obj\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) >> def\n"
          "1 beginbfchar\n<0001> <2F83>\nendbfchar\nendcmap\n";
    const qsizetype size = pdf.size();
    EXPECT_EQ(MendPdfTextMaps(pdf), 5);
    EXPECT_EQ(pdf.size(), size) << "offsets of the file stay right";
    EXPECT_TRUE(pdf.contains("<0001> <0004> [<6708> <672B> <0020> <81EA>]"));
    EXPECT_TRUE(pdf.contains("<0005> <0006> <2F00>")) << "a run onto consecutive values keeps its start";
    EXPECT_TRUE(pdf.contains("<0007> <0007> <65E5>"));
    EXPECT_TRUE(pdf.contains("<0008> <898B>"));
    EXPECT_TRUE(pdf.contains("<2F08> <0041>")) << "glyph numbers are not text";
    EXPECT_TRUE(pdf.contains("<0001> <2F83>\nendbfchar\nendcmap\n")) << "not a Unicode map";

    // Cut anywhere, the mending stops without reading past the end.
    for (qsizetype cut = 0; cut < size; cut += 7) {
        QByteArray part = pdf.left(cut);
        MendPdfTextMaps(part);
    }
}

// Every radical glyph the forms' fonts share with another character comes
// out as a character the font draws with that same glyph: the mended map
// never names a different shape (黑 for the 黒 glyph).
TEST(PdfTextMapTest, MendedCharactersDrawWithTheSameGlyphInTheFormFonts)
{
    for (const char* file : {"/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
                             "/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf"}) {
        QRawFont font(QString::fromLatin1(file), 12);
        if (!font.isValid())
            GTEST_SKIP() << file << " is not installed";
        auto glyph = [&font](char32_t C) {
            const QString s = QString::fromUcs4(&C, 1);
            const QList<quint32> g = font.glyphIndexesForString(s);
            return g.size() == 1 ? g.at(0) : 0u;
        };
        // The glyphs of the BMP characters from the ideographic space on.
        QHash<quint32, char32_t> sharedWith;
        for (char32_t c = 0x3000; c <= 0xFFFF; ++c)
            if (const quint32 g = glyph(c); g != 0 && !sharedWith.contains(g))
                sharedWith.insert(g, c);
        QList<char32_t> written;
        written << 0x2003;
        for (char32_t c = 0x2E80; c <= 0x2FDF; ++c)
            written << c;
        // The writer names a glyph by its lowest code point only.
        QSet<quint32> named;
        for (char32_t c : written) {
            const quint32 g = glyph(c);
            if (g == 0 || named.contains(g))
                continue;
            named.insert(g);
            const char32_t printed = PdfPrintedCodePoint(c);
            if (printed != c)
                EXPECT_EQ(glyph(printed), g) << file << " U+" << std::hex << uint(c) << " -> U+" << uint(printed);
            else
                EXPECT_FALSE(sharedWith.contains(g))
                    << file << " U+" << std::hex << uint(c) << " shares its glyph with U+" << uint(sharedWith.value(g));
        }
    }
}
