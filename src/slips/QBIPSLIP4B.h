#pragma once
// TFMQBIPSLIP4B: the list entry of the day's bank payments of the day, 本日の買掛支払・預金 (D1_2); see TFMQBIPRCVBase.
#include "slips/QBIPRCVBase.h"

class TFMQBIPSLIP4B : public TFMQBIPRCVBase {
    Q_OBJECT

public:
    explicit TFMQBIPSLIP4B(TComponent* AOwner = nullptr);
    ~TFMQBIPSLIP4B() override;
};
