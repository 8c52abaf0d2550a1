#pragma once
// TFMQBIPSLIP4A: the list entry of the day's payments of cash, bills, electronic claims and other kinds (D1_1, D1_3, D1_7, D1_4); see TFMQBIPRCVBase.
#include "slips/QBIPRCVBase.h"

class TFMQBIPSLIP4A : public TFMQBIPRCVBase {
    Q_OBJECT

public:
    explicit TFMQBIPSLIP4A(TComponent* AOwner = nullptr);
    ~TFMQBIPSLIP4A() override;
};
