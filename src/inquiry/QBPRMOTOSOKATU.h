#pragma once
// The summary ledger: one row per partner.
#include "inquiry/QBMotoReports.h"

class TFMQBPRMOTOSOKATU : public TFMQBPRMotoPlan {
public:
    explicit TFMQBPRMOTOSOKATU(TComponent* AOwner, TDMQBSTMOTO* DM);
    bool Plan() override;
    QString Title() const override;
};
