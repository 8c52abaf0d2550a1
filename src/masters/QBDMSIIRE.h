#pragma once
// TDMQBDMSIIRE: the supplier's counterpart of TDMQBDMTOKU - its payable
// histories and totals moved when its opening balance is set or corrected.
// No invoices and no billing parties. The module opens no transaction; it
// works inside the caller's, and database errors reach the caller.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

class TDMQBDMSIIRE : public TDM_001 {
public:
    explicit TDMQBDMSIIRE(TComponent* AOwner = nullptr);
    ~TDMQBDMSIIRE() override;

    // Moves supplier LK_MstSiire's ledger history, payment plan and four
    // months of totals by LK_GapKaizan; a supplier without history gets its
    // opening rows, also with a zero difference. LK_IsMotRoleBack: issued
    // ledgers were removed.
    void KaiKakeZanChange(int LK_MstSiire, Currency LK_GapKaizan, bool& LK_IsMotRoleBack);
    // The flag before the amount: refused.
    void KaiKakeZanChange(int, bool&, Currency) = delete;

    // The supplier is named on a purchase-side slip, a payable bill or a
    // stock slip of kind 13/14.
    bool Exist_SiDenpyo_Siire(int LK_MstSiire);
};
