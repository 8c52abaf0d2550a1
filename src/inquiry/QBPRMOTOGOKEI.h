#pragma once
// The totals ledger: one row per slip.
#include "inquiry/QBMotoReports.h"

class TFMQBPRMOTOGOKEI : public TFMQBPRMotoPlan {
public:
    explicit TFMQBPRMOTOGOKEI(TComponent* AOwner, TDMQBSTMOTO* DM);
    bool Plan() override;
    QString Title() const override;
};
