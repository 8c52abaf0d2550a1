#pragma once
// TFMQBIPSLIP6: the inquiry and correction of one stored payment slip
// ("買掛支払伝票の問合せ", slip kind 8, suppliers) - the receipt form with the
// payment side's captions, colour, lists and checks, the typed consumption
// tax of other payments and the tax dialog of foreign suppliers.
#include "slips/QBIPSLIP5.h"

class TFMQBIPSLIP6 : public TFMQBIPSLIP5 {
    Q_OBJECT

public:
    explicit TFMQBIPSLIP6(TComponent* AOwner = nullptr);
    ~TFMQBIPSLIP6() override;
};
