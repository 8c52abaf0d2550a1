#pragma once
// TDMQBRNSLIPFRI: the stock posting of warehouse transfers (kinds 15 to 17):
// each warehouse row moves its quantity from FRI_SOKO_CD to UKE_SOKO_CD.
// The JISOKO_ counters count transfers whose other side is an own warehouse
// (KND_SOKO 1), the TASOKO_ ones those whose other side holds customer or
// supplier stock. Only warehouse rows are posted. Last numbers in FRI_SLIPNO.
#include "slips/TDMQBRNSLIPNSPost.h"

class TDMQBRNSLIPFRI : public TDMQBRNSLIPNSPost {
public:
    explicit TDMQBRNSLIPFRI(TComponent* AOwner = nullptr) : TDMQBRNSLIPNSPost(AOwner) {}
    bool IsOwnKind(int Kind) const override { return Kind >= 15 && Kind <= 17; }

protected:
    void PostRow(bool WithRow, Currency Q, int StockYm) override;
    void PostNumbers() override { PostSlipNo("FRI_SLIPNO", "KND_FRI_SLIPNO"); }
    bool PostsLineWithoutRows() const override { return false; }
};
