#pragma once
// TDMShiireTukibetu: one supplier's monthly net purchases (QB_MOTHAMNT,
// purchase side) for the two pages of the supplier purchases graph, and
// the supplier's name, branch and staff member.
#include "util/TDM_001.h"

class TFDQuery;

class TDMShiireTukibetu : public TDM_001 {
public:
    explicit TDMShiireTukibetu(TComponent* AOwner = nullptr);
    ~TDMShiireTukibetu() override;

    TFDQuery* qrysiire = nullptr;
    TFDQuery* qryutiwake = nullptr;
    TFDQuery* qrysireMei = nullptr;

    // PROC_YM and SIR_GAK (the sum of JUN_GAK) of the supplier's months
    // Kisyu..Kimatu.
    void SetSQL(int CstmCd, int Kisyu, int Kimatu);
    void SetSQL2(int CstmCd, int Kisyu, int Kimatu);
    // CSTM_NM, BRANCH_NM, TANTO_NM and TANTO_CD of the supplier; the caller
    // opens the query.
    void GetCstmName(int CstmCd);
};
