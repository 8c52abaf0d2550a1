#pragma once
// TFMQBIPSLIP3B: the list entry of the day's bank receipts of the day, 本日の売掛入金・預金 (C1_2); see TFMQBIPRCVBase.
#include "slips/QBIPRCVBase.h"

class TFMQBIPSLIP3B : public TFMQBIPRCVBase {
    Q_OBJECT

public:
    explicit TFMQBIPSLIP3B(TComponent* AOwner = nullptr);
    ~TFMQBIPSLIP3B() override;
};
