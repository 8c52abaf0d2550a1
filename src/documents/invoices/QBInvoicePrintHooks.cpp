#include "documents/invoices/QBInvoicePrintHooks.h"

#include "documents/invoices/QBAPSeikyu.h"
#include "shell/QBMessage.h"

namespace {

QBInvoicePrintHooks& Hooks()
{
    static QBInvoicePrintHooks H;
    return H;
}

} // namespace

void SetInvoicePrintHooks(const QBInvoicePrintHooks& H) { Hooks() = H; }

const QBInvoicePrintHooks& InvoicePrintHooks() { return Hooks(); }

QString InvoicePrintMissingText() { return QStringLiteral("請求書の印刷機能が組み込まれていません。"); }

bool InvoiceExecutePrint(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx)
{
    if (Hooks().ExecutePrint)
        return Hooks().ExecutePrint(Engine, bIsAll, iIdx);
    ErrorMessage(InvoicePrintMissingText());
    return false;
}

bool InvoiceExecuteSasikaePrint(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx)
{
    if (Hooks().ExecuteSasikaePrint)
        return Hooks().ExecuteSasikaePrint(Engine, bIsAll, iIdx);
    ErrorMessage(InvoicePrintMissingText());
    return false;
}

bool InvoiceExecuteChokaPrint(TDMQBDMSEIKYU* Engine, bool bIsAll, int iIdx)
{
    if (Hooks().ExecuteChokaPrint)
        return Hooks().ExecuteChokaPrint(Engine, bIsAll, iIdx);
    ErrorMessage(InvoicePrintMissingText());
    return false;
}

void InvoiceBeginPreview(TDMQBDMSEIKYU* Engine)
{
    if (Hooks().BeginPreview)
        Hooks().BeginPreview(Engine);
}

void InvoiceEndPreview(TDMQBDMSEIKYU* Engine)
{
    if (Hooks().EndPreview)
        Hooks().EndPreview(Engine);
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
    ErrorMessage(InvoicePrintMissingText());
}
