#pragma once
// The invoice screens print through these calls: by default the print run
// of the invoice engine (issuing, the fixed forms, the designed layouts, the
// invoice list and the transfer forms), the program's preview mark and the
// style selection of this folder. Tests set hooks in their place.
#include <QString>
#include <functional>

class TDMQBDMSEIKYU;
class TComponent;

struct QBInvoicePrintHooks {
    // Prints the invoices the engine's conditions select (bIsAll) or entry
    // iIdx of its list; in an issuing run it issues them first. True when
    // the run went through.
    std::function<bool(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx)> ExecutePrint;
    // Prints every invoice that needs a replacement print (bIsAll) or entry
    // iIdx.
    std::function<bool(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx)> ExecuteSasikaePrint;
    // Prints and issues the invoices of a check run's list whose closing
    // date passed, each for its computed closing date.
    std::function<bool(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx)> ExecuteChokaPrint;
    // The following prints go to the preview and not to the printer.
    std::function<void(TDMQBDMSEIKYU* Engine)> BeginPreview;
    std::function<void(TDMQBDMSEIKYU* Engine)> EndPreview;
    // The invoice style selection, shown modally with Owner as owner, on
    // page Page (0 the print form, 7 the transfer form) and, when Layout is
    // not 0, for that layout only; answers its result.
    std::function<int(TComponent* Owner, int Page, int Layout)> OpenStyle;
    // The sample invoice of the style selection's preview, printed with the
    // test style BilSeq and the test layout LayoutSeq of the session.
    std::function<void(TComponent* Owner, int BilSeq, int LayoutSeq)> ExecuteTestPrint;
};

void SetInvoicePrintHooks(const QBInvoicePrintHooks& Hooks);
const QBInvoicePrintHooks& InvoicePrintHooks();

// The calls the screens make: the hook when set, else the engine's run.
bool InvoiceExecutePrint(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx);
bool InvoiceExecuteSasikaePrint(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx);
bool InvoiceExecuteChokaPrint(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx);
void InvoiceBeginPreview(TDMQBDMSEIKYU* Engine);
void InvoiceEndPreview(TDMQBDMSEIKYU* Engine);
// Without a hook the style selection of this folder opens.
int InvoiceOpenStyle(TComponent* Owner, int Page, int Layout = 0);
void InvoiceExecuteTestPrint(TComponent* Owner, int BilSeq, int LayoutSeq);
// The test print of the slip print dialog for invoice form FormId: the
// sample invoice of style BilSeq on the test layout LayoutSeq (the dialog's
// copy of the layout, a negative number), as an office copy
// for "SEI_HIKAE" and "SEI_HIKAE_NOMI", as the provisional invoice for
// "SEI_KARI"; false for another form id or when the print failed.
bool InvoiceDialogTestPrint(TComponent* Owner, const QString& FormId, int BilSeq, int LayoutSeq);
