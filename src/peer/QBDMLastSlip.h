#pragma once
// QBDMLastSlip: keeps the date of the newest sales or purchase slip in the
// company settings, so that a backup carries it and the backup information
// dialog can show it. The scan is incremental: each call looks only at
// slip heads added since the previous one (by sequence).
#include "util/TDM_001.h"

class TDMQBLastSlip : public TDM_001 {
public:
    explicit TDMQBLastSlip(TComponent* AOwner = nullptr);
    ~TDMQBLastSlip() override;

    // Edition 2 only. [TDMQBLastSlip] "MaxTrdYMD", "MaxUrDenSeq",
    // "MaxSiDenSeq"; [Control] "LastSlipDate" (era date). Database errors
    // propagate.
    void WriteIniLastSlipDate();
};
