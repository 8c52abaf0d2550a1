#pragma once
// TDMZensya: the company-wide monthly totals of the whole-company sales
// graph - net sales and gross profit per month of QB_CPNYAMNT for the
// monthly and the rolling tab, and the first and last month stored.
#include "util/TDM_001.h"

class TFDQuery;

class TDMZensya : public TDM_001 {
public:
    explicit TDMZensya(TComponent* AOwner = nullptr);
    ~TDMZensya() override;

    TFDQuery* qrycompany = nullptr;
    TFDQuery* qrycmpuch = nullptr;
    TFDQuery* qrySelJissekiPeriod = nullptr;

    // PROC_YM, UR_GAK, ARARI_GAK of the months Kisyu..Kimatu (yyyymm).
    void SetSQL(int Kisyu, int Kimatu);
    void SetSQL2(int Kisyu, int Kimatu);
};
