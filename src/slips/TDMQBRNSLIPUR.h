#pragma once
// TDMQBRNSLIPUR: the sales posting. Carries cash sales (kind 1) and credit
// sales (kind 2) into the goods' last sale date, the customer-and-goods
// history, customer prices, stock and stock value, the monthly analysis,
// the estimate a sale came from, the customer master and month totals,
// daily and company totals, month print marks, last slip numbers, reprint
// marks and the customer's due-date buckets. Created, run once and freed by
// the posting frame inside its transaction.
#include "slips/TDMQBRNSLIPPost.h"

class TDMQBRNSLIPUR : public TDMQBRNSLIPPost {
public:
    explicit TDMQBRNSLIPUR(TComponent* AOwner = nullptr);
    ~TDMQBRNSLIPUR() override;

    void ExecuteRN(TDMQBPRMSLIP* Model);
    // Every record of the old-record list, then every slip.
    void ExecuteCR(TDMQBPRMSLIP* Model);
    void ExecuteDL(TDMQBPRMSLIP* Model);
    // Old records: only the invoice reprint and the due-date bucket.
    void ExecutePastCR(TDMQBPRMSLIP* Model);

    // Per-slip accumulators.
    Currency W_Uriage, W_JunUri, W_Arari;
    Currency W_KakeSouUri, W_KakeNebiki, W_KakeSyokakari;
    Currency W_KakeSotoCMTX, W_KakeNebikiSotoCMTX, W_KakeSyokakariSotoCMTX;
    Currency W_KakeUtiCMTX, W_KakeNebikiUtiCMTX, W_KakeSyokakariUtiCMTX;

    void PostSlip();
    void Accumulate();
    void PriceAutoRegist();
    void PostStock();
    void PostMothAmnt();
    void PostEstimate();
    void PostCustomer();
    void PostMosInfo();
    void PostReprints();
    void PostRemovedInvoice();
    void PostAgeAmnt();

private:
    void PostList(bool OldList, bool ClosingOnly);
};
