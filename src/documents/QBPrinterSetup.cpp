/*
 * Seeds the set-up dialog from the refreshed printer list and writes to the printer object only
 * after OK, so cancelling leaves its selection as it was.
 */
#include "documents/QBPrinterSetup.h"

#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/ssqrprntr.h"

QString QBChoosePrinter(TComponent* Owner, const QString& Current)
{
    TPrinter* P = GetRefreshedPrinter();
    if (!P)
        return {};
    // Printers may have come or gone since the program started.
    P->Refresh();
    TssPrinterSetupDialog d(Owner);
    d.PrinterName = P->Printers().contains(Current) ? Current : P->Printers().value(P->PrinterIndex());
    // The device mode describes the current printer, so its paper and orientation are offered only
    // when the dialog starts on that one.
    if (const TPrinterDescription* c = P->Current(); c && c->Name == d.PrinterName) {
        d.PageSize = PaperCodeToPageSize(P->DevMode().dmPaperSize);
        d.Orientation = P->DevMode().dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    if (!d.Execute())
        return {};
    const int i = P->Printers().indexOf(d.PrinterName);
    if (i < 0)
        return {};
    P->SetPrinterIndex(i);
    TDevMode& m = P->DevMode();
    const int code = d.PageSize.isValid() ? PageSizeToPaperCode(d.PageSize) : 0;
    // Paper without a standard code leaves the paper size in the device mode unchanged.
    if (code > 0 && code != DMPAPER_USER)
        m.dmPaperSize = code;
    m.dmOrientation = d.Orientation == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return d.PrinterName;
}
