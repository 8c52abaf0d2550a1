#pragma once
// TFMQBIPSLIP3A: the list entry of the day's receipts of cash, bills, electronic claims and other kinds (C1_1, C1_3, C1_7, C1_4); see TFMQBIPRCVBase.
#include "slips/QBIPRCVBase.h"

class TFMQBIPSLIP3A : public TFMQBIPRCVBase {
    Q_OBJECT

public:
    explicit TFMQBIPSLIP3A(TComponent* AOwner = nullptr);
    ~TFMQBIPSLIP3A() override;
};
