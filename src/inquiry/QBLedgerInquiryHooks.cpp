#include "inquiry/QBLedgerInquiryHooks.h"

#include "slips/QBSlipDialogHooks.h"

TQBLedgerInquiryHooks& QBLedgerInquiryHooks()
{
    static TQBLedgerInquiryHooks hooks;
    return hooks;
}

Word QBLedgerSlipCondition(TComponent* Owner, int MinYmd, int MaxYmd, TLK_APIPDT& LK, TLK_APIPDT& IN)
{
    if (const auto& f = QBLedgerInquiryHooks().SlipCondition)
        return f(Owner, MinYmd, MaxYmd, LK, IN);
    QBSlipDialogMissing(QStringLiteral("検索条件指定"));
    return 3;
}

Word QBLedgerEBookSlipCondition(TComponent* Owner, int MinYmd, int MaxYmd, TLK_APIPDT& LK, TLK_APIPDT& IN)
{
    if (const auto& f = QBLedgerInquiryHooks().EBookSlipCondition)
        return f(Owner, MinYmd, MaxYmd, LK, IN);
    QBSlipDialogMissing(QStringLiteral("検索条件指定"));
    return 3;
}
