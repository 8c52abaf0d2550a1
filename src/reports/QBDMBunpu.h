#pragma once
// TDMBunpu: the data module of the distribution charts. It reads the
// items of a subject (customers, goods, goods groups) that the user's
// access group sees, with their average monthly sales and gross profit of
// a period and of the same months one and two years earlier, as raw rows
// (one per item and period slot) for QBBunpu::MergeItems. The strategy
// controller owns it for the whole flow.
#include "util/TDM_001.h"
#include "reports/QBBunpuList.h"

#include <vector>

class TFDQuery;

// The subjects of the charts, numbered like their remembered settings.
enum class TBunpuSubject { bsCstm = 100, bsGoods = 300, bsGroup = 500 };

class TDMBunpu : public TDM_001 {
public:
    explicit TDMBunpu(TComponent* AOwner = nullptr);
    ~TDMBunpu() override;

    TFDQuery* qryBunpu = nullptr;

    // The raw rows of Subject for the months BeginYM..EndYM (Months long):
    // without ExZero a zero item for every visible master row, then one
    // row per item with sales or activity in each of the three periods.
    // Amounts are per month (sum / Months).
    void LoadItems(TBunpuSubject Subject, int BeginYM, int EndYM, int Months, bool ExZero, std::vector<TBunpuItem>& Out);
};
