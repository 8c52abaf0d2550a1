/*
 * Routes the print calls of the invoice screens either to a replacement function or to the
 * built-in run. One process-wide set of functions decides: a filled member takes the call, an
 * empty one lets it fall through, so a single call can be replaced while the rest stay built in.
 * The set is looked up at each call, so a change counts from the next call on.
 */
#include "documents/invoices/QBInvoicePrintHooks.h"

#include "documents/invoices/QBAPSeikyu.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "shell/QBPrintState.h"
#include "shell/QBMessage.h"

#include <QStringList>

namespace {

QBInvoicePrintHooks& Hooks()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation; all its members start empty.
    static QBInvoicePrintHooks H;
    return H;
}

} // namespace

// Replaces the whole set, empty members included, so passing a default-constructed set brings back
// the built-in runs.
void SetInvoicePrintHooks(const QBInvoicePrintHooks& H) { Hooks() = H; }

const QBInvoicePrintHooks& InvoicePrintHooks() { return Hooks(); }

bool InvoiceExecutePrint(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx)
{
    if (Hooks().ExecutePrint)
        return Hooks().ExecutePrint(Engine, bIsAll, iIdx);
    return Engine->ExecutePrint(bIsAll, iIdx);
}

bool InvoiceExecuteSasikaePrint(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx)
{
    if (Hooks().ExecuteSasikaePrint)
        return Hooks().ExecuteSasikaePrint(Engine, bIsAll, iIdx);
    return Engine->ExecuteSasikaePrint(bIsAll, iIdx);
}

bool InvoiceExecuteChokaPrint(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx)
{
    if (Hooks().ExecuteChokaPrint)
        return Hooks().ExecuteChokaPrint(Engine, bIsAll, iIdx);
    return Engine->ExecuteChokaPrint(bIsAll, iIdx);
}

// Begin and end are looked up separately; a set that fills only one of the two pairs its hook with
// the built-in counterpart.
void InvoiceBeginPreview(TDMQBDMSEIKYU* Engine)
{
    if (Hooks().BeginPreview)
        Hooks().BeginPreview(Engine);
    else
        BeginPreview();
}

void InvoiceEndPreview(TDMQBDMSEIKYU* Engine)
{
    if (Hooks().EndPreview)
        Hooks().EndPreview(Engine);
    else
        EndPreview();
}

int InvoiceOpenStyle(TComponent* Owner, int Page, int Layout)
{
    if (Hooks().OpenStyle)
        return Hooks().OpenStyle(Owner, Page, Layout);
    return ExecuteInvoiceStyle(Owner, Page, Layout);
}

void InvoiceExecuteTestPrint(TComponent* Owner, int BilSeq, int LayoutSeq)
{
    if (Hooks().ExecuteTestPrint) {
        Hooks().ExecuteTestPrint(Owner, BilSeq, LayoutSeq);
        return;
    }
    // The engine lives for this one print, and its result is dropped because the function returns
    // nothing.
    TDMQBDMSEIKYU Engine(Owner);
    Engine.ExecuteTestPrint(BilSeq, LayoutSeq);
}

bool InvoiceDialogTestPrint(TComponent* Owner, const QString& FormId, int BilSeq, int LayoutSeq)
{
    static const QStringList forms = {QStringLiteral("SEIKYU"), QStringLiteral("SEIKYU_NOMI"),
                                      QStringLiteral("SEI_KARI"), QStringLiteral("SEI_HIKAE"),
                                      QStringLiteral("SEI_HIKAE_NOMI")};
    if (!forms.contains(FormId))
        return false;
    TDMQBDMSEIKYU Engine(Owner);
    // Both flags must be set before the print starts; "SEIKYU" leaves both false, "SEI_KARI" sets
    // only the second.
    Engine.bTestPrtHikae = FormId == QLatin1String("SEI_HIKAE") || FormId == QLatin1String("SEI_HIKAE_NOMI");
    Engine.bTestPrtKari = FormId == QLatin1String("SEI_KARI");
    return Engine.ExecuteTestPrint(BilSeq, LayoutSeq);
}
