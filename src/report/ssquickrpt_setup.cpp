// The report's print dialog, PDF file question, task print settings,
// hardware overlay and the remote-print preparation of its printer settings.
#include "report/ssSkyPDFInf.h"
#include "report/ssSkyRemote.h"
#include "report/ssqrdesign.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrprnsu.h"
#include "report/ssquickrpt.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kSetupHardOverlayDriver = QStringLiteral("CAS31_30.DRV");

QString setupFixedText(const char16_t* Text, int Chars)
{
    QString r;
    for (int i = 0; i < Chars && Text[i] != 0; ++i)
        r.append(QChar(Text[i]));
    return r;
}

} // namespace

// ---- printer settings ----

void TssQuickRepPrinterSettings::SetRemoteSaveDoc(short SaveFlag, const QString& FolderPath, const QString& FileName,
                                                  short OptionFlag, short FontAll)
{
    DoSetRemotePrinterInfo = true;
    SrpiSaveFlag = SaveFlag;
    SrpiFolderPath = FolderPath;
    SrpiFileName = FileName;
    SrpiOptionFlag = OptionFlag;
    SrpiFontAll = FontAll;
}

void TssQuickRepPrinterSettings::SetRemoteSaveDocServer(const QString& FolderPath, const QString& FileName,
                                                        short FontAll)
{
    DoSetRemoteServer = true;
    SrsdsFolderPath = FolderPath;
    SrsdsFileName = FileName;
    SrsdsFontAll = FontAll;
}

// ---- PDF output ----

short TssQuickRep::SkyPDFResolution()
{
    if (!UseSkyPDFPrint)
        throw ESkyPDFError(QStringLiteral("UseSKYPDFPrint = false の場合、SkyPDFResolutionは参照できません。"));
    if (FSkyPDFResolution != -32768)
        return FSkyPDFResolution;
    TssSkyPDFInf::SetPriorityToSkyPDF252(PriorityToSkyPDF252);
    TssSkyPDFInf inf;
    TssSkyPDFInf::SetPriorityToSkyPDF252(PriorityToSkyPDF252);
    TPrinter* gp = ::Printer();
    if (inf.IsInstalled()) {
        inf.ChangeSkyPDFPrinter();
        gp->Refresh();
        const int idx = static_cast<int>(gp->Printers().indexOf(inf.GetSkyPDFPrinterName()));
        const int org = gp->PrinterIndex();
        if (idx >= 0) {
            gp->SetPrinterIndex(idx);
            FSkyPDFResolution = static_cast<short>(gp->DevMode().dmPrintQuality > 0 ? gp->DevMode().dmPrintQuality
                                                                                     : gp->PixelsPerY());
            gp->SetPrinterIndex(org);
        }
        inf.ChangeOrgPrinter();
    } else {
        // The program's own PDF output stands in for the writer: its
        // resolution is the one the PDF pages are laid out at.
        FSkyPDFResolution = static_cast<short>(gp->Printers().isEmpty() ? 600 : gp->PixelsPerY());
    }
    return FSkyPDFResolution;
}

bool QrSelectPdfFile(QString& FileName, TPDFPreview& Preview, bool PriorityToSkyPDF252)
{
    const TPDFPreview noted = Preview;
    TssSkyPDFInf inf;
    TssSkyPDFInf::SetPriorityToSkyPDF252(PriorityToSkyPDF252);
    const QString defaultFolder = inf.DefaultPDFFolder();
    QString path = QrPdfProposedPath(FileName, defaultFolder, QDateTime::currentDateTime());
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        QDir().mkpath(defaultFolder);
        path = QDir(defaultFolder).filePath(QFileInfo(path).fileName());
    }
    // The writer's own preview setting: the program's PDF output opens
    // nothing by itself, so the default is not to open.
    if (Preview == TPDFPreview::ppPreviewDefault)
        Preview = TPDFPreview::ppPreviewOff;
    int flag = Preview == TPDFPreview::ppPreviewOn ? -1 : 0;
    if (QrAskPdfFile(path, flag)) {
        FileName = path;
        Preview = flag != 0 ? TPDFPreview::ppPreviewOn : TPDFPreview::ppPreviewOff;
        return true;
    }
    Preview = noted;
    return false;
}

bool TssQuickRep::SelectPdfFile()
{
    return QrSelectPdfFile(SkyPDFFileName, SkyPDFPreview, PriorityToSkyPDF252);
}

// ---- print dialog ----

void TssQuickRep::PrinterSetup()
{
    (void)PrinterDialog();
}

void TssQuickRep::PrintSetup(bool& Ret)
{
    Ret = PrinterDialog();
}

bool TssQuickRep::PrinterDialog()
{
    if (FQRPrinter && FQRPrinter->Status() == mpBusy)
        return false;
    // A shown preview's printer: its finished pages are offered.
    TssQRPrinter* previous = FQRPrinter;
    const bool previousFinished = previous && previous->ShowingPreview() && previous->Status() == mpFinished;
    const int previousPages = previous ? previous->PageCount() : 0;

    TssQRPrintDialog dlg;
    if (!CreateQRPrinter())
        return false;
    struct Cleanup {
        TssQuickRep* r;
        ~Cleanup() { r->FreeQRPrinter(); }
    } cleanup{this};
    if (!FQRPrinter->PrinterOK())
        return false;

    const bool task = PrintDlgOptions.Kind == TssQRPrintDlgKind::qrTask;
    dlg.MinPage = 0;
    dlg.MaxPage = 9999;
    dlg.FromPage = 0;
    dlg.ToPage = 0;
    if (task) {
        dlg.MaxPage = 65000;
    } else if (FPageNumber > 0) {
        dlg.MinPage = 1;
        dlg.MaxPage = FPageNumber;
        dlg.ToPage = FPageNumber;
        dlg.FromPage = 1;
    }
    if (PrinterSettings.FirstPage > 0 && PrinterSettings.LastPage >= PrinterSettings.FirstPage &&
        PrinterSettings.LastPage <= dlg.MaxPage) {
        dlg.FromPage = PrinterSettings.FirstPage;
        dlg.ToPage = PrinterSettings.LastPage;
        dlg.PrintRange = prPageNums;
    }
    dlg.Options = {poPageNums, poWarning};
    dlg.Collate = PrinterSettings.Collate;
    if (previousFinished) {
        dlg.MinPage = 0;
        dlg.MaxPage = previousPages;
        dlg.FromPage = 1;
        dlg.ToPage = previousPages;
    }
    if (dlg.Printer()) {
        dlg.Printer()->DevMode().dmOrientation =
            FPage->Orientation() == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    }
    dlg.SetCopies(PrinterSettings.Copies);
    if (task) {
        dlg.luCustData()->Assign(PrintDlgOptions);
        dlg.luCustData()->Task.LeftOffset = FPage->NativeValue(4);
        dlg.luCustData()->Task.TopOffset = FPage->NativeValue(2);
    }
    if (OutSetupSkyRemote)
        dlg.OutSetupSkyRemote = true;

    const bool result = dlg.Execute(PrintDlgOptions.Kind);

    if (dlg.Printer())
        PrinterSettings.PrinterIndex = dlg.Printer()->PrinterIndex();
    if (result) {
        PrinterSettings.Copies = dlg.Copies();
        PrinterSettings.Collate = dlg.Collate;
        if (dlg.Printer() && !dlg.Printer()->Printers().isEmpty())
            FPage->SetOrientation(dlg.Printer()->Orientation());
        if (dlg.PrintRange == prPageNums) {
            PrinterSettings.FirstPage = dlg.FromPage;
            PrinterSettings.LastPage = dlg.ToPage;
        } else {
            PrinterSettings.FirstPage = 0;
            PrinterSettings.LastPage = 0;
        }
    }
    PrinterSettings.ApplySettings(FQRPrinter);
    // From a shown preview: its printer prints the stored pages, so the
    // choices go to it as well.
    if (result && previousFinished && previous == FHeldPreviewPrinter) {
        PrinterSettings.ApplySettings(previous);
        previous->FirstPage = PrinterSettings.FirstPage;
        previous->LastPage = PrinterSettings.LastPage;
    }
    if (task) {
        PrintDlgOptions.Task.Assign(dlg.luCustData()->Task);
        PrintOffsetLeft = dlg.luCustData()->Task.LeftOffset;
        PrintOffsetTop = dlg.luCustData()->Task.TopOffset;
        PrintDlgOptions.Task.MotionKind = 1;
        PrintDlgOptions.DialogCaption = dlg.luCustData()->DialogCaption;
    }
    return result;
}

bool TssQuickRep::ccPrintSetupDlg()
{
    if (PrintDlgOptions.Kind != TssQRPrintDlgKind::qrTask)
        return false;
    PrintDlgOptions.Task.MotionKind = 1;
    return PrinterDialog();
}

bool TssQuickRep::ccPrintOffsetDlg()
{
    if (PrintDlgOptions.Kind != TssQRPrintDlgKind::qrTask)
        return false;
    PrintDlgOptions.Task.MotionKind = 3;
    return PrinterDialog();
}

void TssQuickRep::ccPrintSetup()
{
    if (PrintDlgOptions.Kind != TssQRPrintDlgKind::qrTask)
        return;
    PrintDlgOptions.Task.MotionKind = 2;
    PrinterSetup();
}

void TssQuickRep::ccPrintOffset()
{
    if (PrintDlgOptions.Kind != TssQRPrintDlgKind::qrTask)
        return;
    PrintDlgOptions.Task.MotionKind = 4;
    PrinterSetup();
}

void TssQuickRep::ccApplySettings(const TXMLPrintInfo& Value)
{
    FSettingsFromTask = true;
    TccTaskPrintDlgOptions& t = PrintDlgOptions.Task;
    t.PrinterName = setupFixedText(Value.PrinterName, 8);
    t.Muryou = Value.Muryou != 0;
    t.Position = setupFixedText(Value.Place, 42);
    t.Tel = setupFixedText(Value.TelephoneNo, 22);
    t.FormAlter = Value.FmNoCopyFlag;
    t.PrinterAlter = Value.PrnNoCopyFlag;
    t.PrinterNo = Value.TypeNo;
    PrintOffsetLeft = Value.XOffSet * 10;
    PrintOffsetTop = Value.YOffSet * 10;
    PrinterSettings.Copies = Value.Copies;
    PrinterSettings.FirstPage = Value.FromPage;
    PrinterSettings.LastPage = Value.ToPage;
    PrinterSettings.DevMode = Value.DriverData ? std::make_shared<TDevMode>(*Value.DriverData) : nullptr;
    FTaskCopiesSet = Value.DriverData && (Value.DriverData->dmFields & DM_COPIES) != 0;
    PrinterSettings.PDFInfo = Value.PDFInfo;
    PrinterSettings.OutputFileName = Value.OutputFileName;
}

// ---- hardware overlay ----

void TssQuickRep::SetOverlay(const QString& OverlayName)
{
    PrinterSettings.HardOverlay = OverlayName;
}

void TssQuickRep::ResetOverlay()
{
    PrinterSettings.HardOverlay.clear();
    if (FQRPrinter) {
        PrinterSettings.ApplySettings(FQRPrinter);
        return;
    }
    TssQRPrinter temp;
    PrinterSettings.ApplySettings(&temp);
}

void TssQuickRep::PrintOverlay()
{
    IsPrintOverlay = true;
    try {
        Print();
    } catch (...) {
        IsPrintOverlay = false;
        throw;
    }
    IsPrintOverlay = false;
}

bool TssQuickRep::IsCappl30()
{
    if (FQRPrinter)
        return FQRPrinter->Driver() == kSetupHardOverlayDriver;
    TssQRPrinter temp;
    return temp.Driver() == kSetupHardOverlayDriver;
}

bool TssQuickRep::OutputBinSetting(int Value)
{
    PrinterSettings.UserOutputBinSkyRemote = Value;
    if (FQRPrinter)
        return FQRPrinter->UserBinSetting(Value);
    TssQRPrinter temp;
    return temp.UserBinSetting(Value);
}

// ---- the settings of a run (the parts of ApplyPrinterSettings here) ----

void TssQuickRep::PrepareRemotePrint()
{
    TssQRPrinter* p = FQRPrinter;
    if (!p)
        return;
    if (PrinterSettings.UseSkyRemote && (p->Status2 == mpPrint || p->Destination == qrdPrinter)) {
        TPrinter* gp = ::Printer();
        if (!gp->Printers().isEmpty()) {
            PrinterSettings.SvDevmodeRemote = std::make_shared<TDevMode>(gp->DevMode());
            PrinterSettings.SvPixelsPerYRemote = gp->PixelsPerY();
        }
        PrinterSettings.SvPrtIdxForSkyRemote = p->PrinterIndex();
        const int remote = TssSkyRemote::FindSkyRemotePrinterIndex();
        if (remote >= 0)
            p->SetPrinterIndex(remote);
    }
}

void TssQuickRep::ApplyRemoteAndTaskSettings()
{
    TssQRPrinter* p = FQRPrinter;
    if (!p)
        return;
    p->SvDevmodeRemote = PrinterSettings.SvDevmodeRemote;
    p->SvPixelsPerYRemote = PrinterSettings.SvPixelsPerYRemote;
    p->DoSetRemotePrinterInfo = PrinterSettings.DoSetRemotePrinterInfo;
    p->SrpiSaveFlag = PrinterSettings.SrpiSaveFlag;
    p->SrpiFolderPath = PrinterSettings.SrpiFolderPath;
    p->SrpiFileName = PrinterSettings.SrpiFileName;
    p->SrpiOptionFlag = PrinterSettings.SrpiOptionFlag;
    p->SrpiFontAll = PrinterSettings.SrpiFontAll;
    p->DoSetRemoteServer = PrinterSettings.DoSetRemoteServer;
    p->SrsdsFolderPath = PrinterSettings.SrsdsFolderPath;
    p->SrsdsFileName = PrinterSettings.SrsdsFileName;
    p->SrsdsFontAll = PrinterSettings.SrsdsFontAll;
    p->SkyPDFJobStatus = SkyPDFJobStatus;
    p->SkyPDFPreview = SkyPDFPreview;
    if (FSkyPDFResolution != -32768)
        p->SkyPDFResolution = FSkyPDFResolution;
    if (HardOverlayDriver)
        p->SetHardOverlay(PrinterSettings.HardOverlay);
    // A task order whose device mode set the copies: the copies of the
    // order win over the device mode's own.
    if (FSettingsFromTask && FTaskCopiesSet && p->DevMode)
        p->DevMode->dmCopies = PrinterSettings.Copies;
}

// ---- designer ----

void TssQuickRep::Edit(TssQRDesigner* ADesigner)
{
    Designer = ADesigner;
    FState = ADesigner ? TssQRState::qrEdit : TssQRState::qrAvailable;
}
