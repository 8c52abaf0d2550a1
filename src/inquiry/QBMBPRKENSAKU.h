#pragma once
// The search-condition page printed after a slip-search ledger.
#include "inquiry/QBMotoReports.h"

class TFMQBMBPRKENSAKU : public TFMQBPRMotoPlan {
public:
    explicit TFMQBMBPRKENSAKU(TComponent* AOwner);
    Word Execute(const TLK_APIPDT& LK_APIPDT, int LK_PrtNO, int PageNO);
    bool Plan() override;
    QString Title() const override;
    TLK_APIPDT WK_APIPDT;
    int PrtNO = 1, StrPageNo = 1;
    QStringList JyoukenStrList;
};
