#pragma once
// TDMQBRNSLIPSI: the purchase posting. Carries cash purchases (kind 5) and
// credit purchases (kind 6) into the goods' purchase price, the
// supplier-and-goods history, stock, last purchase price and stock value,
// the monthly analysis, the supplier master and month totals, the
// supplier's due-date buckets and their slip detail, daily and company
// totals, the month report mark, last slip numbers and the ledger reprint
// mark. Created, run once and freed by the posting frame inside its
// transaction.
#include "slips/TDMQBRNSLIPPost.h"

class TObj_List;

class TDMQBRNSLIPSI : public TDMQBRNSLIPPost {
public:
    explicit TDMQBRNSLIPSI(TComponent* AOwner = nullptr);
    ~TDMQBRNSLIPSI() override;

    void ExecuteRN(TDMQBPRMSLIP* Model);
    // Every record of the old-record list, then every slip.
    void ExecuteCR(TDMQBPRMSLIP* Model);
    void ExecuteDL(TDMQBPRMSLIP* Model);
    // Every slip of the slip list; the old-record list is not touched.
    void ExecutePastCR(TDMQBPRMSLIP* Model);

    // Due-date targets of the slip being posted (TSiTarget records).
    TObj_List* TargetList = nullptr;

    // Per-slip accumulators.
    Currency W_Siire, W_JunSii;
    Currency W_KakeSouSii, W_KakeNebiki, W_KakeSyokakari;
    Currency W_KakeSotoCMTX, W_KakeNebikiSotoCMTX, W_KakeSyokakariSotoCMTX;
    Currency W_KakeUtiCMTX, W_KakeNebikiUtiCMTX, W_KakeSyokakariUtiCMTX;

    void PostSlip();
    void Accumulate();
    // The rate of the line's purchase tax: the line's own rate for tax codes
    // 1 and 2, else the goods' purchase tax number in the table of the date.
    Currency PurchaseTaxRate(int SiCmtxNo);
    void PostStock(Currency Rate);
    void PostMothAmnt();
    void PostSupplier();
    // The due-date buckets: a new image adds to its due date; a removed one
    // takes back what each of its due-date rows holds.
    void PostAgeAmnt();
    void PostAgMeisai();
    void PostMosInfo();

private:
    // What a purchase line reads of its goods master and may change.
    struct TSiGoods {
        bool Found = false;
        Currency Komi, Nuki;
        int Kazei = 0;
        int CmtxNo = 0;
        bool Changed = false;
    };
    // The masters of the slip's goods lines (a goods without a master row
    // is missing), in one statement.
    std::map<int, TSiGoods> ReadGoods();
    void PostList(bool OldList);
    void AddAgeAmnt(int Ymd, Currency Amount);
};

// A due-date target: the date and the amount the slip adds there.
struct TSiTarget {
    int YOTEI_YMD = 0;
    Currency GAK;
};
