#pragma once
// The monthly estimate totals (QB_ESTMAMNT) of the estimate results graphs:
// the whole company (TDMZenTukibetu, the record kind 1 rows summed per
// month), one staff member (TDMTantTukibetu, kind 2) and one customer
// (TDMTokuTukibetu, kind 1). Each statement gives PROC_YM, EST_GAK,
// EST_CNT and EST_UR_GAK in month order; months and codes are bound
// parameters.
#include "util/TDM_001.h"

#include <QString>

class TFDQuery;

class TDMZenTukibetu : public TDM_001 {
public:
    explicit TDMZenTukibetu(TComponent* AOwner = nullptr);
    ~TDMZenTukibetu() override;
    TFDQuery* qryZensya = nullptr;
    void SetSQL(int Kisyu, int Kimatu);
};

// The one-key members: KndRec 2 staff, 1 customers.
class TDMKeyTukibetu : public TDM_001 {
public:
    ~TDMKeyTukibetu() override;
    // The query of the key's months.
    TFDQuery* Query() const { return FQuery; }
    void SetSQL(int Kisyu, int Kimatu, int Code);

protected:
    TDMKeyTukibetu(TComponent* AOwner, int KndRec, const char* QueryName);
    TFDQuery* FQuery = nullptr;

private:
    int FKndRec;
};

class TDMTantTukibetu : public TDMKeyTukibetu {
public:
    explicit TDMTantTukibetu(TComponent* AOwner = nullptr);
    ~TDMTantTukibetu() override;
    TFDQuery* qryTant = nullptr;
    TFDQuery* qryTantMei = nullptr;
    // TANTO_NM of the staff member (any access group), empty when none.
    QString GetTantMei(int FCode);
};

class TDMTokuTukibetu : public TDMKeyTukibetu {
public:
    explicit TDMTokuTukibetu(TComponent* AOwner = nullptr);
    ~TDMTokuTukibetu() override;
    TFDQuery* qryToku = nullptr;
};
