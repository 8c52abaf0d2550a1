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

#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>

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
