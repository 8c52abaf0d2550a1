#pragma once
// The detail ledger in sales-book form: one row per line with a single
// amount column, receipt and payment rows, slip totals and the balance.
#include "inquiry/QBMotoReports.h"

class TFMQBPRMotoMeisai2 : public TFMQBPRMotoPlanOn<TFMQBPR_015> {
public:
    explicit TFMQBPRMotoMeisai2(TComponent* AOwner, TDMQBSTMOTO* DM);
    bool Plan() override;
    QString Title() const override;
};
