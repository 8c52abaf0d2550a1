#pragma once
// TDMQBRNSLIPNYU: the stock posting of receipts (kind 13, goods come from a
// supplier into the UKE_ warehouse) and receipt returns (kind 14, goods go
// back from the FRI_ warehouse). Last numbers in NYU_SLIPNO.
#include "slips/TDMQBRNSLIPNSPost.h"

class TDMQBRNSLIPNYU : public TDMQBRNSLIPNSPost {
public:
    explicit TDMQBRNSLIPNYU(TComponent* AOwner = nullptr) : TDMQBRNSLIPNSPost(AOwner) {}
    bool IsOwnKind(int Kind) const override { return Kind == 13 || Kind == 14; }

protected:
    void PostRow(bool WithRow, Currency Q, int StockYm) override;
    void PostNumbers() override { PostSlipNo("NYU_SLIPNO", "KND_NYU_SLIPNO"); }
};
