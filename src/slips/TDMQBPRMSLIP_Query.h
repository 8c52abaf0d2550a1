#pragma once
// TDMQBPRMSLIP_Query: the persistent lookup queries of the slip model and
// the goods dictionary. TDMQBPRMSLIP derives from it (through the master
// caches, TDMQBPRMSLIP_Info), so every caller reaches them as members of
// the model: DMQBPRMSLIP->GetQuery_Toku(code, q).
//
// A lookup positions its query on a key and hands it back through the last
// argument (the module's own component: read fields from it, never close or
// free it); the answer is true when the key has rows. While the query is
// open on a row with the same key it answers again without asking the
// database - during line entry the same customer, goods and trade kind are
// looked up many times in a row. Queries with an order (several rows per
// key) are moved back to their first row. CloseQueries closes them all, so
// the next lookup reads again; the model does that before every read and
// every storing run.
//
// Link queries (..Link) take LINK_CD = the login user's access group
// (TLK_EXEINFO.LinkCd); a row means the master row is visible to the user.
#include "util/TDM_001.h"

#include <QString>
#include <map>

class TFDQuery;
class TStringList;

class TDMQBPRMSLIP_Query : public TDM_001 {
public:
    explicit TDMQBPRMSLIP_Query(TComponent* AOwner = nullptr);
    ~TDMQBPRMSLIP_Query() override;

    // ---- lookups (every statement selects all columns of its table) ----
    bool GetQuery_CTRL(TFDQuery*& AQuery);
    bool GetQuery_PSWD(const QString& UserID, TFDQuery*& AQuery);
    bool GetQuery_Toku(int Code, TFDQuery*& AQuery);
    bool GetQuery_Sire(int Code, TFDQuery*& AQuery);
    bool GetQuery_Tanto(int Code, TFDQuery*& AQuery);
    bool GetQuery_Clss(int Code, TFDQuery*& AQuery);
    bool GetQuery_Category(int Code, TFDQuery*& AQuery);
    bool GetQuery_Goods(const QString& Code, TFDQuery*& AQuery);
    bool GetQuery_GoodsBySEQ(int SeqNo, TFDQuery*& AQuery);
    bool GetQuery_GoodsGR(int Code, TFDQuery*& AQuery);
    bool GetQuery_TokuLink(int Code, TFDQuery*& AQuery);
    bool GetQuery_SireLink(int Code, TFDQuery*& AQuery);
    bool GetQuery_TantoLink(int Code, TFDQuery*& AQuery);
    bool GetQuery_ClssLink(int Code, TFDQuery*& AQuery);
    bool GetQuery_CateLink(int Code, TFDQuery*& AQuery);
    bool GetQuery_GoodsLinkBySEQ(int SeqNo, TFDQuery*& AQuery);
    // qryGoods on Code, then the link row of its GOODS_SEQ: true when the
    // goods exists and the user may see it.
    bool GetQuery_GoodsLink(const QString& Code, TFDQuery*& AQuery);
    bool GetQuery_GoodsGrLink(int Code, TFDQuery*& AQuery);
    bool GetQuery_TokuAmnt(int Code, int ProcYM, TFDQuery*& AQuery);
    bool GetQuery_SireAmnt(int Code, int ProcYM, TFDQuery*& AQuery);
    bool GetQuery_GodsPrce(int Cstm_CD, int SeqNo, TFDQuery*& AQuery);
    // The components of a set goods in SET_EDA_NO order.
    bool GetQuery_GodsSet(int Goods_SEQ, TFDQuery*& AQuery);
    // Trade kinds of one selection kind in DSP_ORDER order; TradeDsp only
    // those in use (IS_MUKO = 0, TRADE_NO > 0).
    bool GetQuery_Trade(int KND_SEL_TRADE, TFDQuery*& AQuery);
    bool GetQuery_TradeDsp(int KND_SEL_TRADE, TFDQuery*& AQuery);
    bool GetQuery_TradeBySEQ(int SeqNo, TFDQuery*& AQuery);
    // Every trade kind in TRADE_NO order; read once while open.
    bool GetQuery_TradeALL(TFDQuery*& AQuery);
    bool GetQuery_GodsAmnt(int Goods_SEQ, int ProcYM, TFDQuery*& AQuery);
    bool GetQuery_SokoAmnt(int Goods_SEQ, int Soko_CD, int ProcYM, TFDQuery*& AQuery);
    bool GetQuery_ItemByRealCD(int RealCD, TFDQuery*& AQuery);
    // The account item of a real code, read once until the queries close:
    // the lines of a slip ask for their debit and credit accounts in turn,
    // which on the one query would re-read both for every line. False (the
    // outputs untouched) when there is no such item.
    bool GetItemByRealCD(int RealCD, int& ItemCD, QString& ItemNM);
    bool GetQuery_ItemByItemCD(int ItemCD, TFDQuery*& AQuery);
    bool GetQuery_Bank(int SeqNo, TFDQuery*& AQuery);
    bool GetQuery_Cstm(int Is_Tokuisaki, int Cstm_CD, int Goods_Seq, TFDQuery*& AQuery);
    // The latest invoice (IS_LAST_BIL = 1) of the billing customer issued on
    // Bil_YMD; always read anew.
    bool GetQuery_BLRireki(int Cstm_CD, int Bil_YMD, TFDQuery*& AQuery);
    bool GetQuery_EstmByNo(const QString& ANo, TFDQuery*& AQuery);
    bool GetQuery_EstmBySeq(int ANo, TFDQuery*& AQuery);
    bool GetQuery_URDENPYO(const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_SIDENPYO(const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_URMEISAI(const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_SIMEISAI(const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_ESDENPYO(int Est_Seq, TFDQuery*& AQuery);
    bool GetQuery_ESMEISAI(int Est_Seq, TFDQuery*& AQuery);
    bool GetQuery_DRFT(int Inp_Seq, int AKind, TFDQuery*& AQuery);
    bool GetQuery_WKURDEN(int Data_Seq, const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_WKURMEI(int Data_Seq, const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_WKSIDEN(int Data_Seq, const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_WKSIMEI(int Data_Seq, const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_WKESDEN(int Data_Seq, int Est_Seq, TFDQuery*& AQuery);
    bool GetQuery_WKESMEI(int Data_Seq, int Est_Seq, TFDQuery*& AQuery);
    bool GetQuery_WKDRFT(int Data_Seq, int Inp_Seq, int AKind, TFDQuery*& AQuery);
    bool GetQuery_Soko(int Code, TFDQuery*& AQuery);
    bool GetQuery_URSoko(const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_SISoko(const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_NSSoko(const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_WKURSoko(int Data_Seq, const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_WKSISoko(int Data_Seq, const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_WKNSSoko(int Data_Seq, const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_NSDENPYO(const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_NSMEISAI(const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_WKNSDEN(int Data_Seq, const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_WKNSMEI(int Data_Seq, const QString& ID, TFDQuery*& AQuery);
    bool GetQuery_BankHist(int HistSeq, TFDQuery*& AQuery);

    // The goods dictionary: GOODS_SEQ (as text) of every goods traded with
    // the partner (IsTokuisaki: a customer, else a supplier), in the goods
    // list screen's remembered order; for a customer the components of
    // listed set goods are left out. Errors are shown, not raised;
    // GoodsList keeps what was added before.
    void GetGoodsDictList(bool IsTokuisaki, int CstmCD, TStringList* GoodsList);

    // Cancels pending edits of the queries of this module and closes them
    // (part of the model's CloseDataSets).
    void CloseQueries();

    // Number of times a lookup asked the database (tests of the re-query
    // rule read it).
    int QueryOpenCount() const { return FQueryOpenCount; }

    // While set (a bulk import's run of stores), what the stores of the run
    // do not change is read once for the run, not again for every slip
    // after the store before it closed the model's queries: the control row
    // from the company's control-row cache as the open transaction sees it
    // (the numbers its stores took included; without the cache read,
    // qryCtrl as always), and the partners' collection and payment terms
    // from the partner caches (GetInfo_TokuByList), the account items of
    // the lines' trade kinds as the run looked them up. The run refreshes
    // them when it starts.
    bool RunOfStores = false;
    // A column of the control row through that cache: false when it is not
    // in use.
    bool CtrlCachedInteger(const QString& Column, int& Value) const;
    bool CtrlCachedString(const QString& Column, QString& Value) const;

    // ---- the components ----
    TFDQuery* qryCtrl = nullptr;
    TFDQuery* qryPswd = nullptr;
    TFDQuery* qryToku = nullptr;
    TFDQuery* qrySire = nullptr;
    TFDQuery* qryTanto = nullptr;
    TFDQuery* qryClss = nullptr;
    TFDQuery* qryCategory = nullptr;
    TFDQuery* qryGoods = nullptr;
    TFDQuery* qryGoodsBySeq = nullptr;
    TFDQuery* qryGoodsGR = nullptr;
    TFDQuery* qryTokuLink = nullptr;
    TFDQuery* qrySireLink = nullptr;
    TFDQuery* qryTantoLink = nullptr;
    TFDQuery* qryClssLink = nullptr;
    TFDQuery* qryCateLink = nullptr;
    TFDQuery* qryGoodsLink = nullptr;
    TFDQuery* qryGoodsGrLink = nullptr;
    TFDQuery* qryTokuAmnt = nullptr;
    TFDQuery* qrySireAmnt = nullptr;
    TFDQuery* qryGodsPrce = nullptr;
    TFDQuery* qryGodsSet = nullptr;
    TFDQuery* qryTrade = nullptr;
    TFDQuery* qryTradeDsp = nullptr;
    TFDQuery* qryTradeBySEQ = nullptr;
    TFDQuery* qryTradeALL = nullptr;
    TFDQuery* qryGodsAmnt = nullptr;
    TFDQuery* qrySokoAmnt = nullptr;
    TFDQuery* qryItem = nullptr;
    TFDQuery* qryItemByItemCD = nullptr;
    TFDQuery* qryBank = nullptr;
    TFDQuery* qryCstm = nullptr;
    TFDQuery* qryBLRireki = nullptr;
    TFDQuery* qryEstmByNo = nullptr;
    TFDQuery* qryEstmBySeq = nullptr;
    TFDQuery* qryURDenpyo = nullptr;
    TFDQuery* qrySIDenpyo = nullptr;
    TFDQuery* qryURMeisai = nullptr;
    TFDQuery* qrySIMeisai = nullptr;
    TFDQuery* qryESDenpyo = nullptr;
    TFDQuery* qryESMeisai = nullptr;
    TFDQuery* qryDrft = nullptr;
    TFDQuery* qryWKURDen = nullptr;
    TFDQuery* qryWKURMei = nullptr;
    TFDQuery* qryWKSIDen = nullptr;
    TFDQuery* qryWKSIMei = nullptr;
    TFDQuery* qryWKESDen = nullptr;
    TFDQuery* qryWKESMei = nullptr;
    TFDQuery* qryWKDrft = nullptr;
    TFDQuery* qrySoko = nullptr;
    TFDQuery* qryURSoko = nullptr;
    TFDQuery* qrySISoko = nullptr;
    TFDQuery* qryNSSoko = nullptr;
    TFDQuery* qryWKURSoko = nullptr;
    TFDQuery* qryWKSISoko = nullptr;
    TFDQuery* qryWKNSSoko = nullptr;
    TFDQuery* qryNSDenpyo = nullptr;
    TFDQuery* qryNSMeisai = nullptr;
    TFDQuery* qryWKNSDen = nullptr;
    TFDQuery* qryWKNSMei = nullptr;
    TFDQuery* qryBankHist = nullptr;
    // Statements built at run time (the goods dictionary and others).
    TFDQuery* qryWork = nullptr;
    // Highest EST_NO of QB_ESDENPYO between '000000' and '999999'.
    TFDQuery* qryMaxEstNo = nullptr;
    // A second component with the statement of qryWKDrft.
    TFDQuery* qryWKDrft2 = nullptr;
    // QB_DRFTMSTR by DRFT_SEQ, KND_STL, KND_DRW, DRFT_AMNT (PDRFT_SEQ,
    // PKND_STL, PKND_DRW, PDRFT_AMNT).
    TFDQuery* qryGettegata = nullptr;

protected:
    // The statement of the goods dictionary with the remembered order
    // (QB2.INI [TFMQBSLGOODS/dbgRireki] SortName, SortFlg).
    QString BuildGoodsDictSql();
    // Removes from GoodsList every goods that is a component of one of the
    // set goods (GOODS_SEQ texts) in SetList.
    void RemoveSetComponents(TStringList* GoodsList, const TStringList* SetList);

private:
    int FQueryOpenCount = 0;
    struct TItemMemo {
        bool Found = false;
        int ItemCD = 0;
        QString ItemNM;
    };
    std::map<int, TItemMemo> FItemMemo; // emptied with the queries
    TFDQuery* MakeQuery(const char* Name, const QString& Sql);
};
