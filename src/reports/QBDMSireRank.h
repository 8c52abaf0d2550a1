#pragma once
// TDMSireRank: the data module of the supplier ranking - the suppliers the
// user's access group sees with their net purchases and discounts of a
// period. The access-group code, the months and the codes are bound
// parameters.
#include "util/TDM_001.h"
#include "reports/QBDMJuni.h"

#include <vector>

class TFDQuery;

class TDMSireRank : public TDM_001 {
public:
    explicit TDMSireRank(TComponent* AOwner = nullptr);
    ~TDMSireRank() override;

    TFDQuery* qrySireRank = nullptr;
    TFDQuery* QrySireTrn = nullptr;

    // Reads the suppliers (code order) and their purchases (Uri) and
    // discounts (Arari) of LK_Start..LK_End (yyyymm).
    void ExecuteSireRank(int LK_Start, int LK_End);
    const std::vector<TJuniSource>& Rows() const { return FRows; }

private:
    std::vector<TJuniSource> FRows;
};
