#pragma once
// TDMQBPRMSLIP_Info: the master information of the slip model - turning the
// partner, staff, department, goods, trade kind, account item, bank and
// warehouse codes of a slip into names and the settings that drive prices,
// tax, rounding, due dates and stock. TDMQBPRMSLIP derives from it.
//
// Two families:
// - SetInfo_X (no "ByList"): reads the master row through the model's
//   lookup queries (TDMQBPRMSLIP_Query) and copies it into the slip or line
//   record; a code without a master row changes nothing.
// - GetInfo_XByList / SetInfo_XByList: the same through caches kept for the
//   model's whole life. The first lookup of a code reads the master and
//   keeps the record in a sorted list; later lookups copy from the list
//   without touching the database, so changes to the master made later are
//   not seen by the same model. A slip with many lines of one goods, or a
//   storing run over many slips of one partner, reads each row once.
//
// IsInit: the code itself is being set; only then are the code, the name
// and the fields that follow the code overwritten. Staff and departments
// switched off in the control row (IS_USE_TANTO, IS_USE_CLSS) give the
// "none" codes 999999 and 999 (staff: also when the staff code named by
// the partner is not stored, so no slip carries a staff the company does
// not use). The caches hold information records without nested lists.
#include "masters/QBSlipRecords.h"
#include "slips/TDMQBPRMSLIP_Query.h"

#include <QString>

class TObj_List;

class TDMQBPRMSLIP_Info : public TDMQBPRMSLIP_Query {
public:
    explicit TDMQBPRMSLIP_Info(TComponent* AOwner = nullptr);
    ~TDMQBPRMSLIP_Info() override;

    // ---- partner, staff, department (into a slip) ----
    // Customer (QB_TOKUMSTR). IsBilCstm: the customer is its own billing
    // customer; otherwise BIL_CSTM_CD is the one the customer names, and
    // closing days, terms and balances come from that billing customer.
    void SetInfo_Toku(int Code, TSlip_Rec& SRec, bool IsInit, bool IsBilCstm);
    TSlip_Rec GetInfo_TokuByList(int Code);
    void SetInfo_TokuByList(int Code, TSlip_Rec& SRec, bool IsInit, bool IsBilCstm);
    // Supplier (QB_SIREMSTR).
    void SetInfo_Sire(int Code, TSlip_Rec& SRec, bool IsInit);
    TSlip_Rec GetInfo_SireByList(int Code);
    void SetInfo_SireByList(int Code, TSlip_Rec& SRec, bool IsInit);
    // Staff (QB_TANTMSTR), then its department.
    void SetInfo_Tanto(int Code, TSlip_Rec& SRec, bool IsInit);
    TSlip_Rec GetInfo_TantoByList(int Code);
    void SetInfo_TantoByList(int Code, TSlip_Rec& SRec, bool IsInit);
    // Department (QB_CLSSMSTR). GetInfo_ClssByList answers CLSS_CD -1 for a
    // department that does not exist (0 is a valid code).
    void SetInfo_Clss(int Code, TSlip_Rec& SRec, bool IsInit);
    TSlip_Rec GetInfo_ClssByList(int Code);
    void SetInfo_ClssByList(int Code, TSlip_Rec& SRec);

    // ---- goods, trade kind, account items (into a line) ----
    void SetInfo_Goods(const QString& Code, TMeisai_Rec& MRec, bool IsInit);
    void SetInfo_GoodsBySEQ(int SeqNo, TMeisai_Rec& MRec, bool IsInit);
    // Index of Code (cut at 16 characters) in ListGoodsInfo; with IsAutoCD
    // also of its forms with leading zeros up to 16 characters; -1 when none
    // matches.
    int FindGoodsInList(const QString& Code, bool IsAutoCD);
    // The cached line of the goods (GOODS_CD empty when there is none).
    // IsAutoCD: a code of digits is completed with leading zeros as the
    // goods master's automatic code rule says.
    TMeisai_Rec GetInfo_GoodsByList(const QString& Code, bool IsAutoCD);
    void SetInfo_GoodsByList(const QString& Code, TMeisai_Rec& MRec, bool IsInit, bool IsAutoCD);
    // Trade kind (QB_TRADKIND): the accounts of the line when it has none,
    // and their account items' codes and names. Is_Japan does not change
    // the result.
    void SetInfo_Trade(int SeqNo, int Is_Japan, TMeisai_Rec& MRec);
    // DC_ITEM_CD / CC_ITEM_CD to their real codes and names.
    void SetInfo_ItemByItemCD(TMeisai_Rec& MRec);

    // ---- bank and warehouses (into a slip or warehouse line) ----
    void SetInfo_Bank(int SeqNo, TSlip_Rec& SRec);
    // IsFriSoko: the issuing warehouse (FRI_), else the receiving one (UKE_).
    void SetInfo_Soko(bool IsFriSoko, int Code, TSlip_Rec& SRec, bool IsInit);
    void SetInfo_SokoFromSlip(bool IsFriSoko, const TSlip_Rec& SRec, TSokoMeisai_Rec& SokoRec);
    void ClearInfo_Soko(bool IsFriSoko, TSlip_Rec& SRec);

    // Empties every cache (the model's own life does not need it; a caller
    // that knows the masters changed may).
    void ClearInfoCaches();

    // ---- the caches (sorted by their key, searched by bisection) ----
    TObj_List* ListTokuInfo = nullptr;  // TSlip_Rec by CSTM_CD
    TObj_List* ListSireInfo = nullptr;  // TSlip_Rec by CSTM_CD
    TObj_List* ListTantoInfo = nullptr; // TSlip_Rec by TANTO_CD
    TObj_List* ListClssInfo = nullptr;  // TSlip_Rec by CLSS_CD
    TObj_List* ListGoodsInfo = nullptr; // TMeisai_Rec by GOODS_CD (ordinal)
    TObj_List* ListSokoInfo = nullptr;  // TSokoMeisai_Rec by WK_SOKO_CD
    TObj_List* ListBankInfo = nullptr;  // TBankInfo_Rec by BANK_SEQ
    TObj_List* ListItemInfo = nullptr;  // TItemInfo_Rec by REAL_CD

protected:
    // The goods row of qryGoods / qryGoodsBySeq into the line.
    void SetGoodsBasic(TFDQuery* Q, TMeisai_Rec& MRec, bool IsInit);
    void SetGoodsWork(TFDQuery* Q, TMeisai_Rec& MRec);
    // The goods' stock of processing month 62 (WKST_STOCK_SU).
    virtual Currency InfoGoodsStockSu(int Goods_SEQ);
    // A staff row found: its code (when IsInit), department and name, or
    // with staff switched off the "none" codes.
    void TakeTanto(int Code, int Clss, const QString& Name, TSlip_Rec& SRec, bool IsInit);
    // Control-row switches and the company's rounding kinds.
    bool InfoUseTanto();
    bool InfoUseClss();
    int InfoCompanyCmtxHasu();
    int InfoCompanyHasu();
};
