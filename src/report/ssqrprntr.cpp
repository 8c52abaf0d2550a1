// The report printer: runs into the page store or onto the printer, the
// stored pages sent to the printer, page files saved and loaded.
#include "report/ssqrprntr.h"

#include "report/ssqrpreview.h"
#include "report/ssqrprogress.h"
#include "report/ssquickrpt.h"

#include "platform/print/PaperCodes.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBPdfNames.h"
#include "shell/TFMWGPR_001.h"
#include "util/ssIniFile.h"
#include "util/ssRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <vector>

std::function<void(TssQRPrinter* Printer)> TssQRPrinter::StandardPreviewFunc;
std::function<void(const QString& Text)> TssQRPrinter::MessageFunc;

// The progress windows of a run (the report's own and the one a form's
// print shows) stay on top of every window: they step aside while the
// user reads or answers and come back afterwards.
TPrintProgressAside::TPrintProgressAside()
{
    if (QCoreApplication::instance() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (dynamic_cast<TssQRProgressForm*>(w) || IsPrintProgressWindow(w))) {
                FAside.emplace_back(w);
                w->hide();
            }
}

TPrintProgressAside::~TPrintProgressAside()
{
    for (const QPointer<QWidget>& w : FAside)
        if (w)
            w->show();
}

void MarkPrintProgressWindow(QWidget* Window)
{
    Window->setProperty("qbPrintProgress", true);
}

bool IsPrintProgressWindow(const QWidget* Window)
{
    return Window->property("qbPrintProgress").toBool();
}

void TssQRPrinter::ShowMessage(const QString& Text)
{
    const TPrintProgressAside aside;
    if (TssQRPrinter::MessageFunc)
        TssQRPrinter::MessageFunc(Text);
    else
        WarningMessage(Text);
}

namespace {

// The platform's Round: to the nearest, halves to the even neighbour.
int QrpRound(double v)
{
    return int(std::nearbyint(v));
}

void QrpShowMessage(const QString& Text)
{
    TssQRPrinter::ShowMessage(Text);
}

// What the user is told when a PDF file could not be written.
QString QrpPdfWriteError(const QString& FileName, const QString& Reason)
{
    return QStringLiteral("PDFファイル「%1」に書き込めませんでした。").arg(QDir::toNativeSeparators(FileName))
           + QLatin1Char('\n') + Reason;
}

// The output-file settings of the current user.
struct QrpOutputFileSettings {
    int Output = 0;
    int OutputLog = 0;
    QString Prefix;
    QString FileSaveDir;
};

QrpOutputFileSettings QrpReadOutputFileSettings()
{
    QrpOutputFileSettings s;
    try {
        TssVRMRegistry reg(QStringLiteral("Common"));
        reg.SetRootKey(HKEY_CURRENT_USER);
        if (!reg.OpenKey(QStringLiteral("Vendrisa\\PrintSettings\\OutputFile"), false))
            return s;
        s.Output = reg.ReadString(QStringLiteral("Output")).trimmed().toInt();
        s.OutputLog = reg.ReadString(QStringLiteral("OutputLog")).trimmed().toInt();
        s.Prefix = reg.ReadString(QStringLiteral("Prefix"));
        s.FileSaveDir = reg.ReadString(QStringLiteral("FileSaveDir"));
    } catch (const Exception&) {
        // Settings that cannot be read send the job to the printer.
        return QrpOutputFileSettings();
    }
    return s;
}

// The PDF file of several reports in a row (first, middle, last report of
// the PDF bracket): the document stays open from the end of one report to
// the start of the next. Never freed at exit: an unfinished job is dropped
// with the process.
struct QrpHeldPdfJob {
    std::unique_ptr<TPrinter> Printer;
    QString FileName;
};

QrpHeldPdfJob& QrpHeldPdf()
{
    static QrpHeldPdfJob* job = new QrpHeldPdfJob;
    return *job;
}

} // namespace

void TssQRPrinter::EndHeldPdfJob()
{
    QrpHeldPdfJob& h = QrpHeldPdf();
    if (h.Printer && !h.Printer->EndDoc())
        QrpShowMessage(QrpPdfWriteError(h.FileName, h.Printer->LastError()));
    h.Printer.reset();
    h.FileName.clear();
}

// ---- page ranges ----

bool ParsePageRanges(const QString& Text, QList<QPair<int, int>>& Ranges)
{
    Ranges.clear();
    const QStringList parts = Text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& raw : parts) {
        const QString p = raw.trimmed();
        if (p.isEmpty())
            continue;
        bool ok1 = true, ok2 = true;
        const int dash = int(p.indexOf(QLatin1Char('-')));
        int from = 0, to = 0;
        if (dash < 0) {
            from = to = p.toInt(&ok1);
        } else {
            const QString a = p.left(dash).trimmed();
            const QString b = p.mid(dash + 1).trimmed();
            from = a.isEmpty() ? 1 : a.toInt(&ok1);
            to = b.isEmpty() ? 0 : b.toInt(&ok2);
        }
        if (!ok1 || !ok2 || from < 1 || to < 0 || (to != 0 && to < from))
            return false;
        Ranges << qMakePair(from, to);
    }
    return !Ranges.isEmpty();
}

bool PageInRanges(const QList<QPair<int, int>>& Ranges, int Page)
{
    for (const auto& r : Ranges)
        if (Page >= r.first && (r.second == 0 || Page <= r.second))
            return true;
    return false;
}

// ---- TssQRPrinter ----

TssQRPrinter::TssQRPrinter()
{
    TPrinter* p = Printer();
    FPrinterOK = !p->Printers().isEmpty();
    FPrinterSettings = std::make_unique<TPrinterSettings>();
    // Bound also without printers: the printer object then answers for its
    // PDF page, on which file output is laid out.
    FPrinterSettings->SetPrinter(p);
    FTopWaste = FPrinterSettings->TopOffset();
    FLeftWaste = FPrinterSettings->LeftOffset();
    FPageList = std::make_unique<TssQRPageList>();
}

TssQRPrinter::~TssQRPrinter()
{
    if (FStatus != mpReady)
        Cleanup();
    if (FDirect)
        EndOutput(true);
}

TPrinter* TssQRPrinter::GlobalPrinter() const
{
    return Printer();
}

TPrinter* TssQRPrinter::OutputPrinter() const
{
    return FDirect ? FDirect.get() : GlobalPrinter();
}

bool TssQRPrinter::OutputPrinting() const
{
    return OutputPrinter()->Printing();
}

bool TssQRPrinter::HasDirectOutputRequest() const
{
    return !OutputFileName.isEmpty() || (PDFInfo && !PDFInputFileName(*PDFInfo).isEmpty());
}

// ---- units ----

int TssQRPrinter::XPos(double Value) const
{
    return QrpRound((Value - FLeftWaste) * FXFactor);
}

int TssQRPrinter::YPos(double Value) const
{
    return QrpRound((Value - FTopWaste) * FYFactor);
}

int TssQRPrinter::XSize(double Value) const
{
    return QrpRound(Value * FXFactor);
}

int TssQRPrinter::YSize(double Value) const
{
    return QrpRound(Value * FYFactor);
}

int TssQRPrinter::XLeng(double Value) const
{
    return QrpRound(Value * FLXFactor);
}

int TssQRPrinter::YLeng(double Value) const
{
    return QrpRound(Value * FLYFactor);
}

int TssQRPrinter::PaperWidthValue() const
{
    const TssQRPaperSize s = PaperSize();
    int w, l;
    if (s == TssQRPaperSize::Default || s == TssQRPaperSize::Custom) {
        w = FPrinterSettings->PaperWidth();
        l = FPrinterSettings->PaperLength();
    } else {
        w = PaperWidthOf(s);
        l = PaperLengthOf(s);
    }
    return Orientation() == poLandscape ? l : w;
}

int TssQRPrinter::PaperLengthValue() const
{
    const TssQRPaperSize s = PaperSize();
    int w, l;
    if (s == TssQRPaperSize::Default || s == TssQRPaperSize::Custom) {
        w = FPrinterSettings->PaperWidth();
        l = FPrinterSettings->PaperLength();
    } else {
        w = PaperWidthOf(s);
        l = PaperLengthOf(s);
    }
    return Orientation() == poLandscape ? w : l;
}

int TssQRPrinter::PageWidthAt(int PixelsPerInch) const
{
    return QrpRound(PaperWidthValue() * PixelsPerInch / 254.0);
}

int TssQRPrinter::PageHeightAt(int PixelsPerInch) const
{
    return QrpRound(PaperLengthValue() * PixelsPerInch / 254.0);
}

void TssQRPrinter::SetFactors(bool AtPrinter)
{
    const double px = AtPrinter ? FPrinterSettings->PixelsPerX() : kScreenPixelsPerInch;
    const double py = AtPrinter ? FPrinterSettings->PixelsPerY() : kScreenPixelsPerInch;
    FXFactor = px / 254.0;
    FYFactor = py / 254.0;
    FLXFactor = px / 96.0;
    FLYFactor = py / 96.0;
}

bool TssQRPrinter::InPageRange(int Page) const
{
    if (!((FirstPage <= 0 || Page >= FirstPage) && (LastPage <= 0 || Page <= LastPage)))
        return false;
    if (!PageRanges.trimmed().isEmpty()) {
        QList<QPair<int, int>> ranges;
        // Text that is no page list restricts nothing.
        if (ParsePageRanges(PageRanges, ranges) && !PageInRanges(ranges, Page))
            return false;
    }
    return true;
}

// ---- the run ----

void TssQRPrinter::BeginDoc()
{
    // Refused before anything changes: a second BeginDoc must not reset the
    // pages or the output file of the run in hand.
    if (FStatus != mpReady)
        throw EQRError(QStringLiteral("QRPrinter not ready"));
    SetAvailablePages(0);
    FCancelled = false;
    FScaleAdjusted = false;
    FTopWaste = Destination == qrdPrinter ? FPrinterSettings->TopOffset() : 0;
    FLeftWaste = Destination == qrdPrinter ? FPrinterSettings->LeftOffset() : 0;
    TPrinter* gp = GlobalPrinter();
    if (DevMode) {
        gp->SetPrinter(DevMode->dmDeviceName, QString(), QString(), DevMode.get());
        FPrinterSettings->ReadCapabilities();
    } else if (Destination == qrdPrinter && PrintDlgKind == TssQRPrintDlgKind::qrNormal) {
        FPrinterSettings->UseSkyRemote = UseSkyRemote;
        if (UseSkyRemote) {
            FPrinterSettings->SetUserOutputBin(UserOutputBinSkyRemote);
            FPrinterSettings->SvDevmodeRemote = SvDevmodeRemote.get();
            FPrinterSettings->SvPixelsPerYRemote = SvPixelsPerYRemote;
        }
        if (Scaling) {
            const TssQRPaperSize ps = FPrinterSettings->PaperSize();
            const TssQRBin bin = FPrinterSettings->OutputBin();
            FPrinterSettings->SetPaperSizeUnchecked(ScalingPaperSize);
            FPrinterSettings->SetOutputBin(ScalingOutputBin);
            FPrinterSettings->ApplySettings();
            FPrinterSettings->SetPaperSizeUnchecked(ps);
            FPrinterSettings->SetOutputBin(bin);
        } else {
            FPrinterSettings->ApplySettings();
        }
    }
    if (Destination == qrdPrinter) {
        FPrinterSettings->ApplyCP3000(CP3000NotUseTTF, CP3000Banding);
        FLUTSet = UseCustomLUT && PrintColor() == TssPrintColor::pcColor && FPrinterSettings->CustomLUTSetting();
        FSavedOutputFileName = OutputFileName;
        if (OutputFileName.isEmpty())
            OutputFileName = GenerateOutputFileName();
        // The PDF writer of the program takes the place of the virtual PDF
        // printer: its file becomes the output file of the run.
        if (UseSkyPDFPrint && OutputFileName.isEmpty() && !SkyPDFFileName.isEmpty())
            OutputFileName = SkyPDFFileName;
    }
    FPageNumber = 0;
    FPageCount = 0;
    FPrinterPageUsed = false;
    FStatus = mpBusy;
    if (Destination == qrdPrinter) {
        SetFactors(true);
    } else {
        FPageList->SetStream(nullptr);
        FStream = std::make_unique<TssQRStream>(100000);
        FPageList->Clear();
        FPageList->Compression = Compression;
        FPageList->SetStream(FStream.get());
        SetFactors(Destination == qrdQRPfile || FPrinterResolutionPreview);
    }
}

void TssQRPrinter::CreatePageMetafile()
{
    int w, h;
    if (Destination == qrdPrinter) {
        w = XSize(PaperWidthValue() - FLeftWaste);
        h = YSize(PaperLengthValue() - FTopWaste);
    } else {
        w = XSize(PaperWidthValue());
        h = YSize(PaperLengthValue());
    }
    FMetafileCanvas.reset();
    FPageMetafile = std::make_unique<TMetafile>(w, h);
    FPageMetafile->PixelsPerX = QrpRound(FXFactor * 254);
    FPageMetafile->PixelsPerY = QrpRound(FYFactor * 254);
    const bool printerRef = Destination != qrdMetafile || FPrinterResolutionPreview;
    const QString desc = QString::number(PaperCode(PaperSize())) + QLatin1Char(',') +
                         (Orientation() == poLandscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
    FMetafileCanvas = std::make_unique<TMetafileCanvas>(
        FPageMetafile.get(), printerRef ? QStringLiteral("Printer") : QStringLiteral("Display"), desc);
    FCanvas = FMetafileCanvas.get();
}

void TssQRPrinter::DiscardPageMetafile()
{
    EndScaledPage();
    FMetafileCanvas.reset();
    FPageMetafile.reset();
    FCanvas = nullptr;
}

QRectF TssQRPrinter::ScaledPageRect()
{
    return QRectF(XSize(ScaleLeft), YSize(ScaleTop), XSize(ScaleRight) - XSize(ScaleLeft),
                  YSize(ScaleBottom) - YSize(ScaleTop));
}

void TssQRPrinter::StretchPageOnPrinter()
{
    if (!FPageMetafile)
        return;
    FMetafileCanvas.reset();
    TCanvas* out = OutputPrinter()->Canvas();
    if (out->Painter())
        FPageMetafile->StretchDraw(*out->Painter(), ScaledPageRect());
    FPageMetafile.reset();
}

void TssQRPrinter::BeginScaledPage()
{
    QPainter* p = OutputPrinter()->Canvas()->Painter();
    // The page's pixels as a recorded page would have them (the paper
    // less the waste, at the printer's factors), mapped onto the scaled
    // rectangle as playing the recording there did: on a printer,
    // recording each page and playing it back cost more than drawing the
    // page itself.
    const int w = XSize(PaperWidthValue() - FLeftWaste);
    const int h = YSize(PaperLengthValue() - FTopWaste);
    if (!p || w <= 0 || h <= 0) {
        CreatePageMetafile();
        return;
    }
    const QRectF r = ScaledPageRect();
    p->save();
    p->translate(r.topLeft());
    p->scale(r.width() / w, r.height() / h);
    // A fresh canvas as each recorded page had: nothing of the last page's
    // pen, brush or font carries over.
    FScaledCanvas = std::make_unique<TCanvas>(p);
    FScaledCanvas->Font.PixelsPerInch = QrpRound(FYFactor * 254);
    FCanvas = FScaledCanvas.get();
}

bool TssQRPrinter::EndScaledPage()
{
    if (!FScaledCanvas)
        return false;
    if (QPainter* p = FScaledCanvas->Painter(); p && p->isActive())
        p->restore();
    FScaledCanvas.reset();
    FCanvas = nullptr;
    return true;
}

bool TssQRPrinter::AskFileOfFilePrinter()
{
    if (!FPrinterOK || UseSkyPDFPrint || UseSkyRemote || HasDirectOutputRequest() ||
        !GlobalPrinter()->WritesFilesOnly())
        return true;
    FOpenWrittenFile = false;
    QString name = ProposedPdfOutputFileName(FileOwner, Title);
    TPDFPreview preview = TPDFPreview::ppPreviewDefault;
    const TPrintProgressAside aside;
    // A print of several documents asks once for each: the question names
    // the document (its title, else the file it proposes).
    const TPdfQuestionDocument document(!Title.trimmed().isEmpty() ? Title : QFileInfo(name).completeBaseName());
    if (!QrSelectPdfFile(name, preview, false))
        return false;
    OutputFileName = name;
    FOpenWrittenFile = preview == TPDFPreview::ppPreviewOn;
    return true;
}

bool TssQRPrinter::OpenDirectOutput()
{
    if (FDirect) {
        QrpShowMessage(QStringLiteral("現在印刷中です..."));
        return false;
    }
    TPrinter* gp = GlobalPrinter();
    QString device, driver, port;
    TDevMode mode;
    gp->GetPrinter(device, driver, port, mode);
    const QString target = !OutputFileName.isEmpty() ? OutputFileName : PDFInputFileName(*PDFInfo);
    QrpHeldPdfJob& held = QrpHeldPdf();
    const bool continues = UseSkyPDFPrint && (SkyPDFJobStatus == TJobStatus::jsMultiContinue ||
                                              SkyPDFJobStatus == TJobStatus::jsMultiEnd);
    if (continues && held.Printer && held.FileName == target) {
        // A later report of the same PDF file: its pages follow on new
        // sheets of the report's own paper.
        FDirect = std::move(held.Printer);
        held.FileName.clear();
        FDirect->DevMode() = DevMode ? *DevMode : mode;
        FDirect->Title = Title;
        FDirect->NewPage();
        return true;
    }
    // A new PDF file ends one left open (its last report never came).
    if (held.Printer)
        EndHeldPdfJob();
    if (!DevMode)
        DevMode = std::make_shared<TDevMode>(mode);
    auto direct = std::make_unique<TPrinter>();
    direct->SetPrinter(device, driver, port, DevMode.get());
    direct->Title = Title;
    direct->OutputFileName = target;
    direct->BeginDoc();
    if (!direct->Printing())
        return false;  // falls back to the printer
    FDirect = std::move(direct);
    return true;
}

bool TssQRPrinter::OpenOutput()
{
    if (OutputPrinting())
        return true;
    // Cancelled by the user: nothing to say.
    if (!AskFileOfFilePrinter())
        return false;
    if (HasDirectOutputRequest()) {
        if (OpenDirectOutput())
            return true;
        if (FDirect)
            return true;  // already open: only the message
    } else if (UseSkyRemote) {
        // The remote-print driver supplies no device context here: output
        // is not opened.
        return false;
    }
    TPrinter* gp = GlobalPrinter();
    gp->Title = Title;
    gp->OutputFileName.clear();
    if (!FPrinterOK)
        return false;
    gp->BeginDoc();
    // A printer that cannot take the document (a queue that refused it, a
    // file-only printer whose file could not be begun) writes nothing: the
    // user is told, and the run is cancelled by the caller.
    if (!gp->Printing() && !gp->LastError().isEmpty())
        QrpShowMessage(gp->LastError());
    return gp->Printing();
}

void TssQRPrinter::StartPrinterPage()
{
    if (OutputPrinting()) {
        // The sheet of the previous printed page is full: a new one.
        if (FPrinterPageUsed)
            OutputPrinter()->NewPage();
    } else if (!OpenOutput()) {
        Cancel();
        // The run still draws its page; it goes nowhere.
        CreatePageMetafile();
        return;
    }
    FPrinterPageUsed = true;
    if (Scaling) {
        // Into a PDF file the page is recorded and played onto its sheet:
        // played, the texts that follow each other in one font and colour
        // go to the writer as one run each, and the writer spends its time
        // and its file's bytes on every run it is handed.
        if (OutputPrinter()->PrintingToFile())
            CreatePageMetafile();
        else
            BeginScaledPage();
        return;
    }
    FCanvas = OutputPrinter()->Canvas();
    FCanvas->Font.PixelsPerInch = UseSkyRemote && SvPixelsPerYRemote > 0 ? SvPixelsPerYRemote
                                                                         : OutputPrinter()->PixelsPerY();
}

void TssQRPrinter::NewPage()
{
    if (FStatus != mpBusy)
        throw EQRError(QStringLiteral("Illegal call to NewPage"));
    if (FPageNumber > 0) {
        if (Destination != qrdPrinter) {
            if (FPageMetafile) {
                FMetafileCanvas.reset();
                FPageList->AddPage(*FPageMetafile);
                FPageMetafile.reset();
            }
        } else if (EndScaledPage()) {
            DiscardPageMetafile();
        } else if (InPageRange(FPageCount) && Scaling && FPageMetafile && OutputPrinting()) {
            StretchPageOnPrinter();
        } else {
            DiscardPageMetafile();
        }
        FCanvas = nullptr;
        SetAvailablePages(FAvailablePages + 1);
    }
    ++FPageCount;
    ++FPageNumber;
    if (Destination != qrdPrinter)
        CreatePageMetafile();
    else if (InPageRange(FPageCount) && !FCancelled)
        StartPrinterPage();
    else
        CreatePageMetafile();
}

void TssQRPrinter::EndOutput(bool Abort)
{
    if (FDirect && !Abort && FDirect->Printing() && UseSkyPDFPrint &&
        (SkyPDFJobStatus == TJobStatus::jsMultiStart || SkyPDFJobStatus == TJobStatus::jsMultiContinue)) {
        // More reports follow into this file.
        QrpHeldPdfJob& held = QrpHeldPdf();
        held.FileName = FDirect->OutputFileName;
        held.Printer = std::move(FDirect);
        return;
    }
    if (FDirect) {
        bool written = true;
        if (Abort)
            FDirect->Abort();
        else
            written = FDirect->EndDoc();
        const std::unique_ptr<TPrinter> direct = std::move(FDirect);
        if (!written) {
            // The old file stays as it was; the run counts as cancelled, so
            // nothing records it as written.
            QrpShowMessage(QrpPdfWriteError(direct->OutputFileName, direct->LastError()));
            Cancel();
        } else if (!Abort && FOpenWrittenFile && IsPdfOpenAllowed()) {
            OpenPdfFile(direct->OutputFileName);
        }
        FOpenWrittenFile = false;
        return;
    }
    TPrinter* gp = GlobalPrinter();
    if (gp->Printing()) {
        if (Abort)
            gp->Abort();
        else
            gp->EndDoc();
    }
}

void TssQRPrinter::EndDoc()
{
    if (FStatus != mpBusy)
        return;
    const bool pageBegun = FPageNumber > 0;
    if (Destination != qrdPrinter) {
        if (FPageMetafile) {
            FMetafileCanvas.reset();
            FPageList->AddPage(*FPageMetafile);
            FPageMetafile.reset();
        }
    } else {
        EndScaledPage();
        if (OutputPrinting()) {
            if (FPageMetafile && Scaling && InPageRange(FPageCount))
                StretchPageOnPrinter();
            DiscardPageMetafile();
            EndOutput(false);
        }
        DiscardPageMetafile();
    }
    FCanvas = nullptr;
    if (pageBegun)
        SetAvailablePages(FAvailablePages + 1);
    FStatus = mpFinished;
    if (Destination == qrdPrinter) {
        FPrinterSettings->RestoreCP3000();
        if (FLUTSet) {
            DrvDtRestore();
            FLUTSet = false;
        }
        if (!FCancelled)
            WriteOutputLog();
        OutputFileName = FSavedOutputFileName;
        if (AfterPrint)
            AfterPrint(this);
    } else {
        FPageList->Finish();
    }
}

void TssQRPrinter::AbortDoc()
{
    if (Destination == qrdPrinter) {
        EndScaledPage();
        DiscardPageMetafile();
        if (OutputPrinting())
            EndOutput(true);
        if (FStatus == mpBusy) {
            FPrinterSettings->RestoreCP3000();
            OutputFileName = FSavedOutputFileName;
        }
    } else if (FPageMetafile) {
        FMetafileCanvas.reset();
        FPageList->AddPage(*FPageMetafile);
        FPageMetafile.reset();
    }
    FCanvas = nullptr;
    FStatus = mpFinished;
}

void TssQRPrinter::Cancel()
{
    FCancelled = true;
    if (CancelPrint) {
        TNotifyEvent e = std::move(CancelPrint);
        CancelPrint = nullptr;
        e(this);
    }
}

void TssQRPrinter::Cleanup()
{
    if (FStatus == mpBusy) {
        Cancel();
        AbortDoc();
    }
    DiscardPageMetafile();
    FPage.reset();
    FPageList->SetStream(nullptr);
    FPageList->Clear();
    FStream.reset();
    FPageCount = 0;
    FPageNumber = 0;
    FStatus = mpReady;
    Status2 = mpOther;
}

// ---- stored pages ----

std::unique_ptr<TMetafile> TssQRPrinter::GetPage(int Value)
{
    if (FStatus == mpReady || Value < 1 || Value > FPageCount)
        return nullptr;
    return FPageList->GetPage(Value);
}

void TssQRPrinter::AddPage(const TMetafile& aMetafile)
{
    if (!FPageList->Stream()) {
        FStream = std::make_unique<TssQRStream>(100000);
        FPageList->Compression = Compression;
        FPageList->SetStream(FStream.get());
    }
    FPageList->AddPage(aMetafile);
    FPageCount = FPageList->PageCount();
}

void TssQRPrinter::SetPageNumber(int Value)
{
    if (Value < 1 || Value > FPageCount)
        return;
    FPageNumber = Value;
    FPage = GetPage(Value);
}

void TssQRPrinter::Print()
{
    if (OnGenerateToPrinter) {
        OnGenerateToPrinter();
        return;
    }
    if (FStatus != mpFinished)
        return;
    const QString saved = OutputFileName;
    if (OutputFileName.isEmpty())
        OutputFileName = GenerateOutputFileName();
    // Output into a file (the PDF route) needs no installed printer: the
    // printer object lays it out on its PDF page.
    if (!FPrinterOK && !HasDirectOutputRequest() && !(UseSkyPDFPrint && !SkyPDFFileName.isEmpty())) {
        OutputFileName = saved;
        return;
    }
    EndOutput(true);
    if (UseSkyRemote) {
        // The remote-print driver is not installed on this platform.
        QrpShowMessage(QStringLiteral("「SkyPDF RemotePrint」ドライバが未登録のため、印刷処理を中止します"));
        OutputFileName = saved;
        return;
    }
    FLUTSet = UseCustomLUT && PrintColor() == TssPrintColor::pcColor && FPrinterSettings->CustomLUTSetting();
    if (UseSkyPDFPrint && OutputFileName.isEmpty() && !SkyPDFFileName.isEmpty())
        OutputFileName = SkyPDFFileName;
    FPrinterSettings->UseSkyRemote = false;
    FPrinterSettings->ApplySettings();
    FCancelled = false;
    FPrinterPageUsed = false;
    if (!OpenOutput()) {
        Cancel();
    } else {
        TPrinter* out = OutputPrinter();
        const QSize phys = out->PhysicalPageSize();
        const QPoint off = out->PrintingOffset();
        for (int page = 1; page <= FPageCount && !FCancelled; ++page) {
            if (!InPageRange(page))
                continue;
            QCoreApplication::processEvents();
            SetPageNumber(page);
            if (!FPage) {
                // A page that cannot be read stops the run: the output
                // would otherwise be short without anybody knowing.
                QrpShowMessage(FPageList->LastError());
                FCancelled = true;
                break;
            }
            if (FPrinterPageUsed)
                out->NewPage();
            FPrinterPageUsed = true;
            QPainter* p = out->Canvas()->Painter();
            if (FPage && p) {
                const QRectF r = FPageList->QRVersion() == 100
                                     ? QRectF(0, 0, out->PageWidth(), out->PageHeight())
                                     : QRectF(-off.x(), -off.y(), phys.width(), phys.height());
                FPage->StretchDraw(*p, r);
            }
            if (FCancelled)
                break;
        }
        EndOutput(FCancelled);
        // The stored pages went out (printed from a preview window): the
        // report hears of it as of a run it printed itself, so whatever it
        // records as printed is recorded now.
        if (!FCancelled && AfterPrint)
            AfterPrint(this);
    }
    if (FLUTSet) {
        DrvDtRestore();
        FLUTSet = false;
    }
    OutputFileName = saved;
    Status2 = mpOther;
}

void TssQRPrinter::Preview()
{
    if (OnPreview) {
        OnPreview(this);
        return;
    }
    // The preview unit installs its window at start-up; when the start-up
    // order of the library's units ran that before this function object
    // was made, it is empty here and is installed now.
    if (!StandardPreviewFunc)
        ssQRPrevInstall();
    if (StandardPreviewFunc)
        StandardPreviewFunc(this);
}

void TssQRPrinter::PrintSetup(int& Return)
{
    if (OnPrintSetup)
        OnPrintSetup(Return);
}

void TssQRPrinter::ExportToFilter(TssQRExportFilter* aFilter)
{
    if (OnExportToFilter)
        OnExportToFilter(aFilter);
}

void TssQRPrinter::PrintToQRPfile(const QString& FileName)
{
    if (OnPrintToQRPfile)
        OnPrintToQRPfile(FileName);
}

void TssQRPrinter::Save(const QString& Filename)
{
    if (FStatus != mpFinished)
        return;
    FPageList->SaveToFile(Filename);
}

void TssQRPrinter::Load(const QString& Filename)
{
    if (FStatus != mpReady)
        Cleanup();
    FPageList->SetStream(nullptr);
    FStream.reset();
    if (!FPageList->LoadFromFile(Filename)) {
        FPageList->SetStream(nullptr);
        FPageCount = 0;
        throw EQRError(FPageList->LastError());
    }
    FPageCount = FPageList->PageCount();
    SetFactors(false);
    if (FPageCount >= 1) {
        std::unique_ptr<TMetafile> first = FPageList->GetPage(1);
        if (first && (first->CreatedBy == QLatin1String("Printer") || first->CreatedBy == QLatin1String("Display"))) {
            const QString desc = first->Description;
            bool ok = false;
            const int code = desc.section(QLatin1Char(','), 0, 0).toInt(&ok);
            FPrinterSettings->SetPaperSizeUnchecked(ok ? PaperSizeOfCode(code) : TssQRPaperSize::Default);
            FPrinterSettings->SetOrientationUnchecked(desc.section(QLatin1Char(','), 1, 1) == QLatin1String("Landscape")
                                                          ? poLandscape
                                                          : poPortrait);
        } else if (first) {
            // An older page: its paper is guessed in whole 4-mm units.
            const int w4 = int(first->Width / FXFactor / 40);
            const int h4 = int(first->Height / FYFactor / 40);
            for (int i = 1; i <= 26; ++i) {
                const auto s = TssQRPaperSize(i);
                const int pw = int(PaperWidthOf(s) / 40);
                const int pl = int(PaperLengthOf(s) / 40);
                if (w4 == pw && h4 == pl) {
                    FPrinterSettings->SetPaperSizeUnchecked(s);
                    FPrinterSettings->SetOrientationUnchecked(poPortrait);
                }
                if (w4 == pl && h4 == pw) {
                    FPrinterSettings->SetPaperSizeUnchecked(s);
                    FPrinterSettings->SetOrientationUnchecked(poLandscape);
                }
            }
        }
    }
    FStatus = mpFinished;
    OnGenerateToPrinter = nullptr;
    OnPrintSetup = nullptr;
    OnExportToFilter = nullptr;
}

// ---- properties ----

void TssQRPrinter::SetAvailablePages(int Value)
{
    FAvailablePages = Value;
    Post(CM_QRPAGEAVAILABLE, Value);
}

void TssQRPrinter::SetProgress(int Value)
{
    FProgress = Value;
    Post(CM_QRPROGRESSUPDATE, Value);
}

void TssQRPrinter::Post(int Msg, int WParam)
{
    if (OnMessage)
        OnMessage(Msg, WParam);
    else if (MessageReceiver)
        QCoreApplication::postEvent(MessageReceiver, new TssQRMessageEvent(Msg, WParam));
}

void TssQRPrinter::SetShowingPreview(bool Value)
{
    const bool was = FShowingPreview;
    FShowingPreview = Value;
    if (was && !Value) {
        if (FStatus == mpBusy)
            Cancel();
        if (AfterPreview)
            AfterPreview(this);
    }
}

void TssQRPrinter::SetPrinterResolutionPreview(bool Value)
{
    if (Value && FPrinterOK)
        FPrinterResolutionPreview = true;
}

TssQRPaperSize TssQRPrinter::PaperSize() const
{
    return FPrinterSettings->PaperSize();
}

void TssQRPrinter::SetPaperSize(TssQRPaperSize Value)
{
    if (Status2 == mpPrint && !Scaling)
        FPrinterSettings->SetPaperSize(Value);
    else
        FPrinterSettings->SetPaperSizeUnchecked(Value);
}

int TssQRPrinter::PaperWidth() const
{
    return FPrinterSettings->PaperWidth();
}

void TssQRPrinter::SetPaperWidth(int Value)
{
    FPrinterSettings->SetPaperWidth(Value);
}

int TssQRPrinter::PaperLength() const
{
    return FPrinterSettings->PaperLength();
}

void TssQRPrinter::SetPaperLength(int Value)
{
    FPrinterSettings->SetPaperLength(Value);
}

TPrinterOrientation TssQRPrinter::Orientation() const
{
    return FPrinterSettings->Orientation();
}

void TssQRPrinter::SetOrientation(TPrinterOrientation Value)
{
    if (PrintDlgKind == TssQRPrintDlgKind::qrTask && Status2 == mpPreview)
        FPrinterSettings->SetOrientationUnchecked(Value);
    else
        FPrinterSettings->SetOrientation(Value);
}

TssQRBin TssQRPrinter::OutputBin() const
{
    return FPrinterSettings->OutputBin();
}

void TssQRPrinter::SetOutputBin(TssQRBin Value)
{
    FPrinterSettings->SetOutputBin(Value);
}

int TssQRPrinter::Copies() const
{
    return FPrinterSettings->Copies();
}

void TssQRPrinter::SetCopies(int Value)
{
    FPrinterSettings->SetCopies(Value);
}

bool TssQRPrinter::Collate() const
{
    return FPrinterSettings->Collate();
}

void TssQRPrinter::SetCollate(bool Value)
{
    FPrinterSettings->SetCollate(Value);
}

bool TssQRPrinter::Duplex() const
{
    return FPrinterSettings->Duplex();
}

void TssQRPrinter::SetDuplex(bool Value)
{
    FPrinterSettings->SetDuplex(Value);
}

QString TssQRPrinter::HardOverlay() const
{
    return FPrinterSettings->HardOverlay();
}

void TssQRPrinter::SetHardOverlay(const QString& Value)
{
    FPrinterSettings->SetHardOverlay(Value);
}

int TssQRPrinter::PrinterIndex() const
{
    return GlobalPrinter()->PrinterIndex();
}

void TssQRPrinter::SetPrinterIndex(int Value)
{
    if (!FPrinterOK)
        return;
    GlobalPrinter()->SetPrinterIndex(Value);
    FPrinterSettings->SetPrinter(GlobalPrinter());
}

QString TssQRPrinter::Driver() const
{
    return FPrinterSettings->Driver();
}

TssPrintColor TssQRPrinter::PrintColor() const
{
    switch (FPrinterSettings->ColorMode()) {
    case DMCOLOR_MONOCHROME: return TssPrintColor::pcMonochrome;
    case DMCOLOR_COLOR: return TssPrintColor::pcColor;
    default: return TssPrintColor::pcOther;
    }
}

bool TssQRPrinter::IsLUT()
{
    return FPrinterSettings->IsLUT();
}

QString TssQRPrinter::PrinterName()
{
    return FPrinterSettings->PrinterName();
}

bool TssQRPrinter::UserBinSetting(int Value)
{
    FPrinterSettings->UseSkyRemote = UseSkyRemote;
    FPrinterSettings->SetUserOutputBin(Value);
    UserOutputBinSkyRemote = Value;
    return FPrinterSettings->UserOutputBin() == Value;
}

bool TssQRPrinter::DrvDtRestore()
{
    return FPrinterSettings->DrvDtRestore();
}

// ---- output files ----

QString TssQRPrinter::GenerateOutputFileName()
{
    const QrpOutputFileSettings s = QrpReadOutputFileSettings();
    if (s.Output == 0 || s.Prefix.isEmpty() || s.FileSaveDir.isEmpty())
        return QString();
    QString dir = s.FileSaveDir;
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('/');
    if (!QDir(dir).exists())
        return QString();
    QString name;
    for (int n = 0; n <= 9998; ++n) {
        name = dir + s.Prefix + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) + QStringLiteral(".PRT");
        if (!QFileInfo::exists(name))
            return name;
    }
    throw EQRPrinter(QStringLiteral("%1 作成エラー\r PRTファイルの作成に失敗しました").arg(name));
}

void TssQRPrinter::WriteOutputLog()
{
    if (OutputFileName.isEmpty() || !QFileInfo::exists(OutputFileName))
        return;
    const QrpOutputFileSettings s = QrpReadOutputFileSettings();
    if (s.Output == 0 || s.OutputLog == 0)
        return;
    const QFileInfo fi(OutputFileName);
    const QString logName = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".LOG"));
    TssIniFile ini(logName);
    ini.WriteString(fi.fileName(), QStringLiteral("DriverName"), FPrinterSettings->Driver());
    ini.UpdateFile();
}
