/*
 * Sends each of the two slip condition dialogs through a replaceable function and opens the real
 * dialog while none is set.
 */
#include "inquiry/QBLedgerInquiryHooks.h"

#include "inquiry/QBAPSLIP.h"
#include "inquiry/QBMBAPSLIP.h"

#include <memory>

TQBLedgerInquiryHooks& QBLedgerInquiryHooks()
{
    static TQBLedgerInquiryHooks hooks;
    return hooks;
}

Word QBLedgerSlipCondition(TComponent* Owner, int MinYmd, int MaxYmd, TLK_APIPDT& LK, TLK_APIPDT& IN)
{
    if (const auto& f = QBLedgerInquiryHooks().SlipCondition)
        return f(Owner, MinYmd, MaxYmd, LK, IN);
    return TFMQBAPSLIP::Execute(MinYmd, MaxYmd, LK, IN, Owner);
}

Word QBLedgerEBookSlipCondition(TComponent* Owner, int MinYmd, int MaxYmd, TLK_APIPDT& LK, TLK_APIPDT& IN)
{
    if (const auto& f = QBLedgerInquiryHooks().EBookSlipCondition)
        return f(Owner, MinYmd, MaxYmd, LK, IN);
    // Built anew for each call and destroyed on return; only its word and the edited LK outlive
    // it.
    std::unique_ptr<TFMQBMBAPSLIP> d(new TFMQBMBAPSLIP(Owner));
    return d->Execute(MinYmd, MaxYmd, LK, IN);
}
