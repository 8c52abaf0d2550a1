#pragma once
// The detail ledger: one row per slip line with debit and credit columns,
// slip totals, month totals and the running balance.
#include "inquiry/QBMotoReports.h"

class TFMQBPRMOTOMEISAI : public TFMQBPRMotoPlan {
public:
    explicit TFMQBPRMOTOMEISAI(TComponent* AOwner, TDMQBSTMOTO* DM);
    bool Plan() override;
    QString Title() const override;
    bool MonthMode() const;
};
