#pragma once
// TDMHibiUri: the company's daily net sales (QB_DAYLAMNT) of a range of
// days, for the daily sales graph.
#include "util/TDM_001.h"

class TFDQuery;

class TDMHibiUri : public TDM_001 {
public:
    explicit TDMHibiUri(TComponent* AOwner = nullptr);
    ~TDMHibiUri() override;

    TFDQuery* qryUriage = nullptr;

    // Closes the query and sets it to PROC_YMD, UR_GAK of the days
    // LK_StartYMD..LK_EndYMD (yyyymmdd) in date order.
    void Jsk_Sql(int LK_StartYMD, int LK_EndYMD);
};
