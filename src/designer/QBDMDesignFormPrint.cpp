// The test print of the open layout and the choice of its printer. The
// data module does not print itself: it writes the open layout into this
// session's work rows (layout and style) and hands the printing to the
// issuing module of the kind, which prints its sample data on them; the
// work rows are removed once the print is done.
#include "designer/QBDMDesignForm.h"

#include "designer/QBDesignPackageMessages.h"
#include "documents/QBPrinterSetup.h"
#include "documents/TDMQBSTNOHIN.h"
#include "documents/estimates/TDMQBSTESTM.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "platform/print/Printers.h"
#include "platform/vcl/SysUtils.h"
#include "report/ssqrprntr.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

namespace {

namespace PMsg = DesignPackageMsg;

TFmQBDMDesignForm::TPrinterChoiceFunc& PrinterChoiceFunc()
{
    static TFmQBDMDesignForm::TPrinterChoiceFunc F;
    return F;
}

// The printer a test print goes to: the layout's own when chosen, else the
// current one.
QString PrinterToCheck(const QString& NowPrinter, TPrinter* P)
{
    if (!NowPrinter.isEmpty())
        return NowPrinter;
    if (P && !P->Printers().isEmpty() && P->PrinterIndex() >= 0 && P->PrinterIndex() < P->Printers().size())
        return P->Printers().at(P->PrinterIndex());
    return QString();
}

} // namespace

void TFmQBDMDesignForm::SetPrinterChoiceFunc(TPrinterChoiceFunc Func) { PrinterChoiceFunc() = std::move(Func); }

bool TFmQBDMDesignForm::Is_AvailablePrinter(bool IsDspMsg)
{
    TPrinter* p = Printer();
    if (p)
        p->Refresh();
    const QString name = PrinterToCheck(Now_Printer, p);
    const bool ok = p && !name.isEmpty() && p->Printers().contains(name);
    if (!ok && IsDspMsg)
        ErrorMessage(PMsg::PrinterInvalid, {dbkOk}, dbkOk, PMsg::ErrPrinterInvalid);
    return ok;
}

void TFmQBDMDesignForm::ChangePrinter()
{
    TPrinter* p = Printer();
    if (!Is_AvailablePrinter(false)) {
        if (!p || p->Printers().isEmpty()) {
            ErrorMessage(PMsg::NoPrinter, {dbkOk}, dbkOk, PMsg::ErrNoPrinter);
            return;
        }
        // A printer chosen earlier that is gone: the choice starts on the
        // first installed one.
        p->SetPrinterIndex(0);
    }
    p = GetRefreshedPrinter();
    const QString current = p && p->Printers().contains(Now_Printer) ? Now_Printer : PrinterToCheck(QString(), p);
    const QString chosen = PrinterChoiceFunc() ? PrinterChoiceFunc()(this, current) : QBChoosePrinter(this, current);
    if (!chosen.isEmpty())
        Now_Printer = chosen;
}

void TFmQBDMDesignForm::ExecutePrint()
{
    if (!CanOutputMenu(DesignerMenuId())) {
        ErrorMessage(PMsg::NoOutputRight);
        return;
    }
    // A test print whose work rows could not be written would print an
    // earlier state of them or nothing: it stops with the store's message.
    try {
        if (!UpdateRecord(LayoutRec, dsmTestPrint))
            return;
    } catch (const Exception& E) {
        ErrorMessage(E.Message());
        return;
    }
    try {
        switch (LayoutRec.KND_LAYOUT) {
        case dlkDelivery:
            ExecutePrint_DV();
            break;
        case dlkInvoice:
            ExecutePrint_BL();
            break;
        case dlkEstimate:
            ExecutePrint_ES();
            break;
        default:
            break;
        }
    } catch (...) {
        DropTestPrintRows();
        throw;
    }
    DropTestPrintRows();
}

void TFmQBDMDesignForm::ExecutePrint_DV()
{
    TDMQBSTNOHIN m(this);
    m.MakeTestPrintData(TestPrintSeq(), TestPrintSeq());
    m.bPrtOverlay = IsPrtOverlay;
    if (IsPreviewMode())
        m.ExecutePreview(false, true);
    else
        m.ExecutePrint(false, true);
}

void TFmQBDMDesignForm::ExecutePrint_BL()
{
    // A test that hooks the invoice printing sees the call; otherwise the
    // engine prints with the paper kind of the overlay switch.
    if (InvoicePrintHooks().ExecuteTestPrint) {
        InvoiceExecuteTestPrint(this, TestPrintSeq(), TestPrintSeq());
        return;
    }
    TDMQBDMSEIKYU e(this);
    e.iKndPaper = IsPrtOverlay ? 2 : 1;
    e.ExecuteTestPrint(TestPrintSeq(), TestPrintSeq());
}

void TFmQBDMDesignForm::ExecutePrint_ES()
{
    TDMQBSTESTM m(this);
    m.TestPrint(LayoutRec.IS_HYOSI == 1, TestPrintSeq(), TestPrintSeq());
}
