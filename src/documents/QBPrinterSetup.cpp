#include "documents/QBPrinterSetup.h"

#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/ssqrprntr.h"

namespace {

const TPrinterDescription* PrinterSetupFind(const QList<TPrinterDescription>& List, const QString& Name)
{
    for (const TPrinterDescription& d : List)
        if (d.Name == Name)
            return &d;
    return nullptr;
}

} // namespace

TQBPrinterSetupDialog::TQBPrinterSetupDialog(TComponent* AOwner) : TssPrinterSetupDialog(AOwner) {}

QStringList TQBPrinterSetupDialog::PrinterNames() const
{
    QStringList l;
    for (const TPrinterDescription& d : GetInstalledPrinters())
        l << d.Name;
    return l;
}

QString TQBPrinterSetupDialog::DefaultPrinterName() const
{
    return GetDefaultPrinterName();
}

QList<QPageSize> TQBPrinterSetupDialog::PageSizes(const QString& Printer) const
{
    const QList<TPrinterDescription> list = GetInstalledPrinters();
    QList<QPageSize> sizes;
    if (const TPrinterDescription* d = PrinterSetupFind(list, Printer)) {
        for (int code : d->PaperCodes) {
            const QPageSize s = PaperCodeToPageSize(code);
            if (s.isValid())
                sizes << s;
        }
    }
    return sizes;
}

QStringList TQBPrinterSetupDialog::PrinterDetails(const QString& Printer) const
{
    const QList<TPrinterDescription> list = GetInstalledPrinters();
    const TPrinterDescription* d = PrinterSetupFind(list, Printer);
    if (!d)
        return {};
    return {d->HasQueue ? QStringLiteral("準備完了") : QString(), d->Driver, d->Port, QString()};
}

QString QBChoosePrinter(TComponent* Owner, const QString& Current)
{
    TPrinter* P = GetRefreshedPrinter();
    if (!P)
        return {};
    // Printers may have come or gone since the program started.
    P->Refresh();
    TQBPrinterSetupDialog d(Owner);
    d.PrinterName = P->Printers().contains(Current) ? Current : P->Printers().value(P->PrinterIndex());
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
    if (code > 0 && code != DMPAPER_USER)
        m.dmPaperSize = code;
    m.dmOrientation = d.Orientation == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return d.PrinterName;
}
