#pragma once
// TDMQBRNSLIPSYU: the stock posting of issues (kind 12, goods leave the
// FRI_ warehouse for a customer) and issue returns (kind 11, goods come back
// into the UKE_ warehouse). Last numbers in SYU_SLIPNO.
#include "slips/TDMQBRNSLIPNSPost.h"

class TDMQBRNSLIPSYU : public TDMQBRNSLIPNSPost {
public:
    explicit TDMQBRNSLIPSYU(TComponent* AOwner = nullptr) : TDMQBRNSLIPNSPost(AOwner) {}
    bool IsOwnKind(int Kind) const override { return Kind == 11 || Kind == 12; }

protected:
    void PostRow(bool WithRow, Currency Q, int StockYm) override;
    void PostNumbers() override { PostSlipNo("SYU_SLIPNO", "KND_SYU_SLIPNO"); }
};
