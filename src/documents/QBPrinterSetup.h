#pragma once
// The printer set-up of the layout print dialog and the layout preview:
// the set-up dialog over the printers the printer layer knows (the same
// list the printing takes its printer from), and the choice applied to the
// program's printer object: the chosen printer becomes the current one,
// with the chosen paper and orientation in its device mode.
#include "controls/ssSysWrappers.h"

#include <QString>

class TQBPrinterSetupDialog : public TssPrinterSetupDialog {
public:
    explicit TQBPrinterSetupDialog(TComponent* AOwner = nullptr);

protected:
    QStringList PrinterNames() const override;
    QString DefaultPrinterName() const override;
    QList<QPageSize> PageSizes(const QString& Printer) const override;
    QStringList PrinterDetails(const QString& Printer) const override;
};

// Shows the set-up dialog starting on the printer named Current (the
// current printer when empty or unknown). On OK the choice is applied to
// the program's printer object and its name answered; empty when the user
// cancelled or there is no printer.
QString QBChoosePrinter(TComponent* Owner, const QString& Current);
