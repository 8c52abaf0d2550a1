#pragma once
// The office printer the print tests use (A4 and B4, so the PDF output lays
// the pages out on B4 paper where a list asks for it), the bracket of one
// list printed into a PDF file, and pdfinfo / pdftotext / pdftoppm to look
// at what came out. Only test programs that link the report library
// include this.
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/QBPR_001.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrprntr.h"
#include "shell/QBPrintState.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

// The office's printer takes A4 and B4.
inline void UseTestOfficePrinter()
{
    SetPrinterListFunc([] {
        TPrinterDescription d;
        d.Name = QStringLiteral("Office B4");
        d.Driver = QStringLiteral("office");
        d.Port = QStringLiteral("office:");
        d.IsDefault = true;
        d.Resolution = 300;
        d.PaperCodes = {DMPAPER_A4, DMPAPER_B4};
        d.DevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
        d.DevMode.dmPaperSize = DMPAPER_A4;
        return QList<TPrinterDescription>{d};
    });
    // The program's printer object reads the list when it is made.
    SetPrinter(std::make_unique<TPrinter>());
    GetRefreshedPrinter();
}

// The machine's own printer list again, read into a fresh printer object.
inline void ResetTestPrinter()
{
    SetPrinterListFunc(nullptr);
    SetPrinter(std::make_unique<TPrinter>());
    GetRefreshedPrinter();
}

// Undoes the PDF hooks a print test set: the file question, the viewer, the
// shortened wait for the written file and a job still held open.
inline void ResetTestPdfHooks()
{
    SetSelPDFFileFunc(nullptr);
    SetPdfOpenFunc(nullptr);
    TFMQBPR_001::SetPdfCheckTimeout(20000);
    TssQRPrinter::EndHeldPdfJob();
}

// One list printed into the file Pdf on the office printer: the file
// question answers with Pdf (and asks to open it, which does nothing), the
// print state is in PDF output. End() (or the destructor) puts printer and
// print state back as they were before the test.
class TTestPdfPrint {
public:
    explicit TTestPdfPrint(const QString& Pdf)
    {
        ResetPrintState();
        UseTestOfficePrinter();
        SetPdfOpenFunc([](const QString&) {});
        SetSelPDFFileFunc([Pdf](QString& Path, int& Flag) {
            // Asked again for the file it gave, the overwrite of an
            // existing one was refused: the user cancels, as one would
            // rather than give the same name forever.
            if (Path == QrPdfWithExtension(Pdf))
                return 0;
            Path = Pdf;
            Flag = -1;
            return 1;
        });
        TFMQBPR_001::SetPdfCheckTimeout(3000);
        BeginPdfOutputState(Pdf);
    }
    ~TTestPdfPrint() { End(); }
    TTestPdfPrint(const TTestPdfPrint&) = delete;
    TTestPdfPrint& operator=(const TTestPdfPrint&) = delete;
    void End()
    {
        if (FEnded)
            return;
        FEnded = true;
        EndPdfOutputState();
        ResetTestPdfHooks();
        ResetTestPrinter();
        ResetPrintState();
    }

private:
    bool FEnded = false;
};

// The page count pdfinfo gives; -1 when it gives none.
inline int TestPdfPages(const QString& Pdf)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdfinfo"), {Pdf});
    if (!p.waitForFinished(20000))
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of page Page (0: all pages), NFKC-normalised (the embedded fonts
// map some kanji to their radical code points).
inline QString TestPdfText(const QString& Pdf, int Page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (Page > 0)
        args << QStringLiteral("-f") << QString::number(Page) << QStringLiteral("-l") << QString::number(Page);
    args << Pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The text of page Page as TestPdfText gives it, with the creation stamp of
// the list heads (the machine's date and time, "8.12.29 (12:58)", before ten o'clock "( 9:58)") put as
// " <作成日時> " with the spaces around it: a text compared whole must not depend on the day it runs.
// The stamp pads one-digit numbers with a blank (" 9. 1. 5 ( 0:03)"), and
// the text tool gives the blanks of a narrower stamp as runs of its own
// ("9. 1.21   ( 0:03)" in January): any run of blanks, or none, may stand
// between the stamp's numbers.
inline QString TestPdfTextUnstamped(const QString& Pdf, int Page)
{
    static const QRegularExpression stamp(
        QStringLiteral(" *(?:\\d{1,2}|元) *\\. *\\d{1,2} *\\. *\\d{1,2} *\\( *\\d{1,2}:\\d\\d *\\) *"));
    return TestPdfText(Pdf, Page).replace(stamp, QStringLiteral(" <作成日時> "));
}

// A page's text with every run of blanks inside a line as one blank: the
// text tool places a line's words in columns it derives from the whole
// page, so another width of the stamp (before ten o'clock its hour is one
// digit) moves words of other lines by a column although nothing moved on
// the page.
inline QString TestPdfTextSpaced(QString Text)
{
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    return Text.replace(blanks, QStringLiteral(" "));
}

// Checks that the PDF has exactly the pages of Pinned, each with the text
// (as TestPdfTextUnstamped gives it) pinned for it: the same lines with the
// same words in the same order.
template <std::size_t N>
void ExpectTestPdfPagesAsPinned(const QString& Pdf, const char16_t* const (&Pinned)[N])
{
    ASSERT_EQ(TestPdfPages(Pdf), int(N));
    for (int p = 1; p <= int(N); ++p)
        EXPECT_EQ(TestPdfTextSpaced(TestPdfTextUnstamped(Pdf, p)).toStdString(),
                  TestPdfTextSpaced(QString::fromUtf16(Pinned[p - 1])).toStdString())
            << "page " << p;
}

// Renders page Page of the PDF into PngBase + ".png" at 60 dpi.
inline bool RenderTestPdfPage(const QString& Pdf, int Page, const QString& PngBase)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
             QString::number(Page), QStringLiteral("-l"), QString::number(Page), QStringLiteral("-singlefile"), Pdf,
             PngBase});
    return p.waitForFinished(30000) && p.exitCode() == 0 && QFileInfo::exists(PngBase + QStringLiteral(".png"));
}

// Rows of a rendered page that are ruled nearly across the sheet, as
// fractions of the page height from its top: a form drawing has several,
// printed text none. Neighbouring rows count once; empty when the picture
// cannot be read.
inline QList<double> TestRuledRowPlaces(const QString& PngFile)
{
    QList<double> places;
    QImage img(PngFile);
    if (img.isNull())
        return places;
    const int x0 = img.width() / 10, x1 = img.width() * 9 / 10;
    bool inRule = false;
    for (int y = 0; y < img.height(); ++y) {
        int dark = 0;
        for (int x = x0; x < x1; ++x)
            dark += qGray(img.pixel(x, y)) < 200 ? 1 : 0;
        const bool ruled = dark * 10 >= (x1 - x0) * 7;
        if (ruled && !inRule)
            places << double(y) / img.height();
        inRule = ruled;
    }
    return places;
}

// The number of those rows; -1 when the picture cannot be read.
inline int TestRuledRows(const QString& PngFile)
{
    return QImage(PngFile).isNull() ? -1 : int(TestRuledRowPlaces(PngFile).size());
}

// A word of a printed page and its box in pixels of the page rendered at
// 100 dpi.
struct TTestPdfWord {
    QString Text;
    QRectF Box;
};

// The words of page Page as pdftotext places them, in pixels at 100 dpi.
inline QList<TTestPdfWord> TestPdfWords(const QString& Pdf, int Page)
{
    QList<TTestPdfWord> words;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(Page),
                                                   QStringLiteral("-l"), QString::number(Page), Pdf,
                                                   QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return words;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Points to pixels at 100 dpi.
    const double k = 100.0 / 72.0;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF tl(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k);
        const QPointF br(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k);
        words << TTestPdfWord{m.captured(5).normalized(QString::NormalizationForm_KC), QRectF(tl, br)};
    }
    return words;
}

// Page Page of the PDF rendered in grey at Dpi; a null image when it cannot
// be rendered.
inline QImage RenderTestPdfGray(const QString& Pdf, int Page, int Dpi)
{
    const QString base = Pdf + QStringLiteral(".rules");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(Dpi),
             QStringLiteral("-f"), QString::number(Page), QStringLiteral("-l"), QString::number(Page),
             QStringLiteral("-singlefile"), Pdf, base});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QImage();
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The straight runs of dark pixels of a grey picture at least Run pixels
// long, as thin rectangles: a horizontal one a pixel high, a vertical one a
// pixel wide.
inline std::vector<QRect> TestRuleRuns(const QImage& Img, int Run)
{
    std::vector<QRect> rules;
    const int w = Img.width(), h = Img.height();
    auto dark = [&Img](int X, int Y) { return Img.constScanLine(Y)[X] < 160; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            int e = x;
            while (e < w && dark(e, y))
                ++e;
            if (e - x >= Run)
                rules.emplace_back(x, y, e - x, 1);
            x = e + 1;
        }
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h;) {
            int e = y;
            while (e < h && dark(x, e))
                ++e;
            if (e - y >= Run)
                rules.emplace_back(x, y, 1, e - y);
            y = e + 1;
        }
    return rules;
}

// A vertical rule of a printed page, in millimetres from the sheet's
// top-left corner: the middle of its stroke and where it starts and ends.
struct TTestPdfRule {
    double X, Top, Bottom;
};

// The vertical rules at least MinLength millimetres long of a sheet in grey
// at 254 dpi (a pixel a tenth of a millimetre); the pixel columns of one
// stroke make one rule. Empty for a null image.
inline QList<TTestPdfRule> TestVerticalRules(const QImage& img, double MinLength)
{
    QList<TTestPdfRule> rules;
    if (img.isNull())
        return rules;
    struct TStroke {
        int X0, X1, Y0, Y1;
    };
    std::vector<TStroke> strokes;
    for (const QRect& r : TestRuleRuns(img, int(MinLength * 10))) {
        if (r.width() != 1)
            continue;
        // Runs are met column by column, top to bottom.
        auto s = std::find_if(strokes.begin(), strokes.end(), [&r](const TStroke& S) {
            return S.X1 == r.x() - 1 && std::abs(S.Y0 - r.y()) <= 3 && std::abs(S.Y1 - r.bottom()) <= 3;
        });
        if (s == strokes.end())
            strokes.push_back({r.x(), r.x(), r.y(), r.bottom()});
        else
            *s = {s->X0, r.x(), std::min(s->Y0, r.y()), std::max(s->Y1, r.bottom())};
    }
    for (const TStroke& s : strokes)
        rules << TTestPdfRule{(s.X0 + s.X1 + 1) / 20.0, s.Y0 / 10.0, (s.Y1 + 1) / 10.0};
    return rules;
}

// The vertical rules of page Page at least MinLength millimetres long.
// Empty when the page cannot be read.
inline QList<TTestPdfRule> TestPdfVerticalRules(const QString& Pdf, int Page, double MinLength)
{
    return TestVerticalRules(RenderTestPdfGray(Pdf, Page, 254), MinLength);
}

// The vertical rules at least MinLength millimetres long of a recorded form
// overlay (a picture in screen pixels over the A4 sheet, 96 to the inch).
// Empty when the file cannot be read.
inline QList<TTestPdfRule> TestOverlayVerticalRules(const QString& File, double MinLength)
{
    QPicture pic;
    if (!pic.load(File))
        return {};
    QImage img(2100, 2970, QImage::Format_Grayscale8);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.scale(254.0 / 96.0, 254.0 / 96.0);
        p.drawPicture(0, 0, pic);
    }
    return TestVerticalRules(img, MinLength);
}

// The words of page Page that a rule of the page crosses or touches: the
// page is rendered at 100 dpi, a rule is a straight run of dark pixels at
// least a quarter inch long that reaches out of the word's box (a stroke of
// the word's own letters stays inside it), and a word's box, a pixel inside
// its own edges, must meet no rule; with Clearance, the box grown by that
// many pixels must meet none (a word set flush against a rule). "(page not
// rendered)" when the page could not be read.
inline QStringList TestPdfWordsOnRules(const QString& Pdf, int Page, int Clearance = 0)
{
    QStringList crossed;
    const QImage img = RenderTestPdfGray(Pdf, Page, 100);
    if (img.isNull())
        return {QStringLiteral("(page not rendered)")};
    // The runs as thin rectangles of pixels.
    const std::vector<QRect> rules = TestRuleRuns(img, 25);
    for (const TTestPdfWord& word : TestPdfWords(Pdf, Page)) {
        const int in = 1 - Clearance;
        const QRect inner = word.Box.adjusted(in, in, -in, -in).toAlignedRect();
        const QRect outer = word.Box.adjusted(-2, -2, 2, 2).toAlignedRect();
        const bool hit = std::any_of(rules.begin(), rules.end(), [&](const QRect& r) {
            return r.intersects(inner) && !outer.contains(r);
        });
        if (hit)
            crossed << QStringLiteral("%1 at (%2,%3)").arg(word.Text).arg(int(word.Box.x())).arg(int(word.Box.y()));
    }
    return crossed;
}
