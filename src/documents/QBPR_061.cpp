/*
 * Prepares an A4 portrait report with a full-page overlay image behind a sub-detail band and its
 * header and footer. SetPrintInfo then fits it to one output: it selects the printer, decides
 * whether the overlay is used and, when printing without it, has ProcQRMargin shift and stretch
 * the form.
 */
#include "documents/QBPR_061.h"

#include "documents/QBMkDataDom.h"
#include "platform/print/Printers.h"
#include "report/aaQrMgn.h"
#include "shell/QBPrintState.h"

#include <QFile>

TFMQBPR_061::TFMQBPR_061(TComponent* AOwner) : TFMQBPR_001(AOwner)
{
    SetName(QStringLiteral("FMQBPR_061"));
    qrpBase->SetUnits(TssQRUnit::MM);
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poPortrait);
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::A4);
    qrpBase->Page()->ReadValues({0, 2970, 0, 2100, 0, 0, 0});

    qimgFormOverlay = new TssQRImage(this);
    qimgFormOverlay->SetName(QStringLiteral("qimgFormOverlay"));
    qimgFormOverlay->SetParent(qrpBase);
    qimgFormOverlay->Size()->ReadValues({2970, 0, 0, 2100});
    qimgFormOverlay->SetStretch(true);

    bndDetail = new TssQRSubDetail(this);
    bndDetail->SetName(QStringLiteral("bndDetail"));
    bndDetail->SetParent(qrpBase);
    bndDetail->SetMaster(qrpBase);
    bndDetail->SetHasHeader(true);
    bndDetail->SetHasFooter(true);
    // The header and footer bands come from the two SetHas calls above, which therefore have to
    // run first.
    bndPageHeader = bndDetail->HeaderBand();
    bndPageHeader->SetName(QStringLiteral("bndPageHeader"));
    bndPageFooter = bndDetail->FooterBand();
    bndPageFooter->SetName(QStringLiteral("bndPageFooter"));
    // All three bands start with zero height and the full 210 mm width.
    for (TssQRCustomBand* b : {static_cast<TssQRCustomBand*>(bndPageHeader), static_cast<TssQRCustomBand*>(bndDetail),
                               static_cast<TssQRCustomBand*>(bndPageFooter)})
        b->Size()->ReadValues({0, 2100});
}

TFMQBPR_061::~TFMQBPR_061()
{
    DoDestroy();
}

// Returns the printer index from before the change, or -1 without a printer, so a caller can
// restore it. Offset and stretch are applied only when printing with IS_PRT_OVERLAY other than 1;
// a preview ignores them.
int TFMQBPR_061::SetPrintInfo(const TPrtInfoRec& PRec, const TQrpInfoRec& QRec)
{
    TPrinter* P = Printer();
    const int before = P ? P->PrinterIndex() : -1;
    if (P && !PRec.PRINTER.isEmpty()) {
        // An unknown printer name leaves the current selection.
        const int i = P->Printers().indexOf(PRec.PRINTER);
        if (i >= 0)
            P->SetPrinterIndex(i);
    }
    const QString ovl = TfmQBMkDataDom::OverlayFile();
    const bool exists = QFile::exists(ovl);
    FOverlayInUse.clear();
    if (IsPreviewMode()) {
        if (exists)
            FOverlayInUse = ovl;
        qrpBase->PreviewOptions.PrintBtn = QRec.poPrintBtn;
        qrpBase->PreviewOptions.PrintSetupBtn = QRec.poPrintSetupBtn;
        qrpBase->PreviewOptions.SaveBtn = QRec.poSaveBtn;
        qrpBase->PreviewOptions.LoadBtn = QRec.poLoadBtn;
    } else if (PRec.IS_PRT_OVERLAY != 1) {
        ShowPrintable(qimgFormOverlay, false);
        ProcQRMargin(PRec);
    } else if (exists) {
        FOverlayInUse = ovl;
    }
    // Reached in every case; FOverlayInUse is empty when the file does not exist or the overlay is
    // not wanted.
    qimgFormOverlay->SetMonochromePrintOverlay(FOverlayInUse);
    SetReportTitle(PRec.LAYOUT_NM);
    return before;
}

// Values are stored in tenths: POSITION_Y 15 becomes 1.5, and dividing by 10.0 keeps the fraction.
// The form is moved first, then stretched if either stretch is non-zero.
void TFMQBPR_061::ProcQRMargin(const TPrtInfoRec& PRec)
{
    TaaQrMargin M;
    M.SetTopMargin(Currency(PRec.POSITION_Y / 10.0));
    M.SetLeftMargin(Currency(PRec.POSITION_X / 10.0));
    M.aaQrMarginMoveForm(this);
    if (PRec.STRETCH_V != 0 || PRec.STRETCH_H != 0) {
        M.SetVerticalStretch(Currency(PRec.STRETCH_V / 10.0));
        M.SetHorizontalStretch(Currency(PRec.STRETCH_H / 10.0));
        M.aaQrStretchForm(this);
    }
}
