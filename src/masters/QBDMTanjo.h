#pragma once
// TDMTanjo: the data module of the birthday list: the one query of the
// customers of the user's link group with their net sales of a month
// window, one row per customer in code order.
#include "util/TDM_001.h"

class TFDQuery;

class TDMTanjo : public TDM_001 {
public:
    explicit TDMTanjo(TComponent* AOwner = nullptr);
    ~TDMTanjo() override;

    TFDQuery* qryTanjo = nullptr;
    // Opens the query: link group LinkCd; with Sales the months FromYm to
    // ToYm only (customers without sales rows stay in the result).
    void Open(int LinkCd, bool Sales, int FromYm, int ToYm);
};
