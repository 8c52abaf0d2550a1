#pragma once
// TDMQBDMSEIKYU: the invoice engine. Every invoice screen, controller and
// print run creates its own instance, writes its conditions into the public
// fields and calls the operations:
//   MakeBilList        the invoices of the run (new invoices of a closing
//                      date, reprints, the check run, or issued invoices)
//   MakeDenpyoList     the slips, lines, covered customers and amounts of
//                      one invoice (the amounts of all listed invoices come
//                      from one grouped pass, see CalcKagamiAll)
//   ExecuteIssue       records the invoices of the run (numbers, history
//                      rows, billed slips, invoice-time tax slips); the
//                      print run calls it once before it prints
//   ExecuteCancel...   puts a customer back to the state before an invoice
// The records are fixed-size and kept by value in TObj_List lists, so that
// the reports and documents can copy them out freely.
//
// The members are defined in several files of this folder:
//   QBDMSEIKYU.cpp          lifecycle, configuration, list build, orders
//   QBDMSEIKYU_Amounts.cpp  slips, lines, tax groups, balances, tax slips
//   QBDMSEIKYU_Issue.cpp    history rows, locks, date guards, the issue
//   QBDMSEIKYU_Cancel.cpp   cancellation and reissue
#include "core/QBMasterRecords.h"
#include "util/TDM_001.h"
#include "documents/QBWNCHGFORM.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class TObj_List;
class TFDQuery;
class TFDConnection;
class TDMQBPRMSLIP;
struct TFurikomiBilRun;

// ---- run state -------------------------------------------------------------
enum TProcMode { IsPreView, IsRePlay, IsCheck, IsNone };
enum class TPrtOut { BIL, LIST, ALL };
enum TPrtMode { IsYet, IsNeed, IsOther };
enum TCloseMode { IsSimebi, IsZuiji };
enum TCstmChoise { IsALL, IsSelect };
enum TTantChoise { IsALLTant, IsSelectTant };
enum TPrtOrder { IsBilCD, IsInitial, IsTantCD };
enum TKbnPrint { IsSofu, IsHikae, IsHikaeOnly, IsKari };
enum TKbnPrtList { IsJizen, IsHozon };

// ---- records ---------------------------------------------------------------
// Text fields hold at most n characters plus the terminating zero.

// One invoice.
struct TBilList_Rec {
    bool bIs_Cmtx_Ari = false;
    int iBilSeqNo = 0;
    TProcMode iDenMode = IsPreView;
    int iBilCstmCD = 0;
    char16_t sBilCstmNM[33] = {};
    char16_t sPostCD[11] = {};
    char16_t sAddress1[41] = {};
    char16_t sAddress2[41] = {};
    char16_t sAddress3[41] = {};
    char16_t sBranchNM[33] = {};
    char16_t sTelNo[21] = {};
    int iKnd_Keisho = 0;
    char16_t sInitial[4] = {};
    int iTantoCD = 0;
    char16_t sTantoNM[25] = {};
    int iKind = 0;
    int iIsJapan = 0;
    char16_t sBilCstmNM_Mst[33] = {};
    char16_t sBranchNM_Mst[33] = {};
    int iTantoCD_Mst = 0;
    char16_t sTantoNM_Mst[25] = {};
    int iInpYMD = 0;
    int iKndCmtxShift = 0;
    int iKndCmtxHasu = 0;
    int iBilDay1 = 0;
    int iBilDay2 = 0;
    int iSight1 = 0;
    int iRcvDay1 = 0;
    int iBank1 = 0;
    int iBank2 = 0;
    int iBank3 = 0;
    char16_t sBankNM1[43] = {};
    char16_t sBankNM2[43] = {};
    char16_t sBankNM3[43] = {};
    char16_t sYokinNM1[9] = {};
    char16_t sYokinNM2[9] = {};
    char16_t sYokinNM3[9] = {};
    char16_t sKozaNo1[16] = {};
    char16_t sKozaNo2[16] = {};
    char16_t sKozaNo3[16] = {};
    char16_t UKETORI_KANA1[41] = {};
    char16_t UKETORI_KANA2[41] = {};
    char16_t UKETORI_KANA3[41] = {};
    int BANK_HIST_SEQ1 = 0;
    int BANK_HIST_SEQ2 = 0;
    int BANK_HIST_SEQ3 = 0;
    int iBilDateOld = 0;
    int iBilDateNew = 0;
    int iBilStartYMD = 0;
    int iUpd_Date = 0;
    int iUpd_Time = 0;
    int iMinYMD = 0;
    int iMaxYMD = 0;
    int iKnd_NeedPrt = 0;
    int iIsYuko = 0;
    int iIsCanCancel = 0;
    int iIsChoka = 0;
    Currency cBilGakOld;
    Currency cRcvGak;
    Currency cRcvNebGak;
    Currency cUrGak;
    Currency cUrNmGak;
    Currency cCmtxGakSoto;
    Currency cCmtxGakUti;
    Currency cBilGakNew;
    int iDlv_Page = 0;
    bool bIsNoTrade = false;
    Currency cUrGak1, cUrGak2, cUrGak3;
    Currency cUrNmGak1, cUrNmGak2, cUrNmGak3;
    Currency cCmtxGakSoto1, cCmtxGakSoto2, cCmtxGakSoto3;
    Currency cCmtxGakUti1, cCmtxGakUti2, cCmtxGakUti3;
    int iKndCmtx1 = 0, iKndCmtx2 = 0, iKndCmtx3 = 0;
    int iIs_Utizei1 = 0, iIs_Utizei2 = 0, iIs_Utizei3 = 0;
    int iCmtxRit1 = 0, iCmtxRit2 = 0, iCmtxRit3 = 0;
    int iIsPrt_CmtxBetuGoukei = 0;
    char16_t sShogo1[61] = {};
    char16_t sShogo2[61] = {};
    char16_t sDaihyoPostNM[21] = {};
    char16_t sDaihyoNM[25] = {};
    char16_t sJisPostCD[11] = {};
    char16_t sJisAddress1[41] = {};
    char16_t sJisAddress2[41] = {};
    char16_t sJisTelNo[21] = {};
    char16_t sJisFAXNo[21] = {};
    int iGoodsCD_Keta = 0, iSu_Keta = 0, iPrc_Keta = 0;
    int iKnd_Bil_Style = 0;
    int iIs_ZeroSup = 0, iIs_Kotokui_KaiPage = 0, iIs_Seikyuji_Ari = 0, iKndPrt_DenpyoKei = 0;
    int iIsPrt_Bil_Sofu = 0, iIsPrt_Bil_Hikae = 0;
    int IS_PRT_JISYA_WITH_OVL = 0;
    int iIsPrt_Address = 0, iIsPrt_DaihyoNM = 0, iIsPrt_Koza = 0, iIsPrt_Tanto = 0, iIsPrt_TelNo = 0;
    int iIsPrt_TradeNM = 0, iIsPrt_GoodsCD = 0, iIsPrt_RcvNeb = 0, iIsPrt_RcvDetail = 0, iIsPrt_RcvMinus = 0;
    int iIsPrt_Maisu = 0, iIsPrt_MeisaiCmtx = 0, iIsPrt_KotokuiKei = 0, iIsPrt_CmtxBetu = 0, iIsPrt_Bil_Term = 0;
    int iIsPrt_MeisaiOtln = 0, iIsPrt_SetGoods = 0, iIsPrt_Shohyo = 0, iIsPrt_UtiSoto = 0, iIsPrt_TantoInkan = 0;
    int iIsPrt_Unit = 0, iIsPrt_PostMark = 0, iIsPrt_SlipNo = 0, iIsPrt_Zero = 0;
    int TRD_GR_SEQ = 0;
    char16_t DSP_NM_URI[13] = {};
    char16_t DSP_NM_NYU[13] = {};
    char16_t sSotoCmtx_Title[29] = {};
    char16_t sUtiCmtx_Title[29] = {};
    char16_t sBil_Msg[91] = {};
    char16_t sKagami_Msg[91] = {};
    char16_t sCmtxRit_Msg[91] = {};
    char16_t sFurikomiMsg[47] = {};
    char16_t sKAGAMI_Title[51] = {};
    char16_t sDlvYMD_Title[21] = {};
    char16_t sGoodsNM_Title[21] = {};
    char16_t sOkaiage_Title[21] = {};
    char16_t sBil_Font[33] = {};
    int iKagami_FontSize = 0, iMeisaiOtln_FontSize = 0, iOth_FontSize = 0, iNum_FontSize = 0;
    int KND_GOODS_NM_POS = 0;
    int LAYOUT_SEQ = 0;
    char16_t LAYOUT_NM[41] = {};
    int DLV_LAYOUT_SEQ = 0;
    char16_t JISYA_URL[129] = {};
    char16_t JISYA_EMAIL[129] = {};
    int RCV_YOTEI_YMD = 0;
    TTKRIREKI_Rec Cstm_Rec;
    bool IsNoCheck = false;
};

// One slip of the current invoice.
struct TDenpyoList_Rec {
    char16_t sDenpyoID[16] = {};
    int iCstmCD = 0;
    int iKndInput = 0;
    int iKndDenpyo = 0;
    int iTradeYMD = 0;
    char16_t sSlipNo[9] = {};
    char16_t sDenpyoOtln[53] = {};
    Currency cTrdGak, cCmtxGak, cCmtxGakSoto;
    int iKndCmtxShift = 0;
    int iIsNohinJiAri = 0, iIsSeikyuJiAri = 0, iIsUtizeiAri = 0, iIsHikazeiAri = 0;
};

// One line of the current invoice.
struct TMeisaiList_Rec {
    char16_t sDenpyoID[16] = {};
    int iMeisaiNO = 0;
    int iTradeType = 0;
    char16_t DSP_NM[13] = {};
    int iGoodsGR = 0;
    char16_t sGoodsNM[33] = {};
    char16_t sGoodsType[21] = {};
    char16_t sGoodsUnit[7] = {};
    Currency cTrdSu, cIriSu;
    int cCaSeSu = 0;
    Currency cBarasu;
    Currency cTrdPrc1;
    Currency cTrdGak, cCmtxGak;
    char16_t sMeisaiOtln[27] = {};
    int iKndKazei = 0, iKndCmtxShift = 0;
    Currency cCmtxRit;
    int iKndSetGoods = 0;
    char16_t sInpGoodsCD[17] = {};
    int iIsYoFuri = 0;
    int iQbWtax = 0;
    int iKndRec = 0;
    char16_t WK_DSP_NM[13] = {};
};

// One customer covered by the invoice.
struct TKotokuList_Rec {
    int iCstmCD = 0;
    char16_t sCstmNM[33] = {};
    char16_t sBranchNM[33] = {};
    int iKndKeisho = 0;
    TTKRIREKI_Rec Cstm_Rec;
};

// One tax group of the current invoice.
struct TSalesList_Rec {
    int iDspOdr = 0;
    int iQbWtax = 0;
    int iCmtxRit = 0;
    Currency cGrosGakSoto, cRtrnGakSoto, cCmtxGakSotoNou;
    Currency cGrosGakUti, cRtrnGakUti, cCmtxGakUti;
    Currency cCmtxGakIkkDen, cCmtxGakCalc, cNeedCmtxGak, cYetCmtxGak;
    int iMaxIdx = 0;
    Currency cMaxCmtxGak;
    bool IsExistTrade = false;
};

// One consumption-tax line to book.
struct TCmtxRec {
    int iTradeSeq = 0, iTradeType = 0;
    int iKndKazei = 0, iKndCmtxShift = 0;
    int iKind = 0;
    char16_t sWtax[3] = {};
    int iQbWtax = 0;
    char16_t sDcItemNM[25] = {};
    int iDcItemCD = 0;
    char16_t sDcSubItemCD[4] = {};
    int iDcRealCD = 0;
    char16_t sCcItemNM[25] = {};
    int iCcItemCD = 0;
    char16_t sCcSubItemCD[4] = {};
    int iCcRealCD = 0;
    int iKndRec = 0;
    Currency cCmtxGak;
    int iCmtxRitu = 0;
    char16_t WK_TRD_SNM2[13] = {};
    Currency cWk_SotoTrdGak, cWk_YetCmtxGak;
    int Old_Rcv_Yotei_YMD = 0;
};

struct TBankList_Rec {
    int iBankSeq = 0;
    char16_t sBankNM[43] = {};
    char16_t sYokinNM[9] = {};
    char16_t sKozaNo[16] = {};
    char16_t UKETORI_KANA[41] = {};
    int BANK_HIST_SEQ = 0;
};

struct TLayoutRec {
    int LAYOUT_SEQ = 0;
    char16_t LAYOUT_NM[41] = {};
    char16_t SOFU_PRINTER[65] = {};
    char16_t HIKAE_PRINTER[65] = {};
    int IS_PRT_OVERLAY_SOFU = 0, IS_PRT_OVERLAY_HIKAE = 0;
    int POSITION_X = 0, POSITION_Y = 0, STRETCH_H = 0, STRETCH_V = 0;
    int IS_DOT = 0, IS_VRM_FORM = 0, DSP_ORDER = 0, IS_PRT_HIKAE_WITH_SOFU = 0, IS_COLOR_OVL = 0, OVL_COLOR = 0;
    int KND_BIL_STYLE = 0;
};

struct TJisha_Rec {
    int iIsPrtHikae = 0;
    int iKndCmtxShift = 0;
    int iKndCmtxHasu = 0;
    int iKind = 0;
};

// Slip link of an invoice (BmList).
struct TBmList_Rec {
    int iBilSeq = 0;
    int iDenpyoSeq = 0;
    int iTrdYmd = 0;
};
// Printed trade name (ListDspNm).
struct TDspNm_Rec {
    int TRD_GR_SEQ = 0;
    int TRADE_SEQ = 0;
    char16_t DSP_NM_MEI[13] = {};
};
// Delivery-note layout (DlvStyleList).
struct TDlvStyle_Rec {
    int LAYOUT_SEQ = 0;
    int CNT_LINES = 0;
};

// ---- the engine ------------------------------------------------------------
class TDMQBDMSEIKYU : public TDM_001 {
public:
    explicit TDMQBDMSEIKYU(TComponent* AOwner = nullptr);
    ~TDMQBDMSEIKYU() override;
    // The menu id the run works under (an issuing flow switches from the
    // check run to the real one).
    void SetMenuString(const QString& Value) { FMenuString = Value; }

    // ==== conditions written by the callers
    QString sSeikyuMenu;
    int iTyohyoType = 0;
    int iPrtKbn = 1;
    int iSeikyuDate = 0;
    int iSimebiKbn = 1;
    int iSimebi = 0;
    int iSimeSt = 0;
    int iCstmSelKbn = 1;
    QStringList slCstmCD;
    int iTantSelKbn = 1;
    QStringList slTantCD;
    int iKbnOdr = 1;
    int iKndPaper = 0;
    int iIsMukoHyoji = 0;
    int iIsSaisinNomi = 0;
    int iSeikyuDateStrt = 0, iSeikyuDateEnd = 0;
    int iTorihikiDateStrt = 0, iTorihikiDateEnd = 0;
    int iMinBilIpd = 0, iMaxBilIpd = 0, iInitBilIpd_St = 0, iInitBilIpd_Ed = 0;
    bool bSimebiChokaChk = false;
    int iChkSimebi = 0;
    bool bYMDcheck = false;
    int iBilIndex = 0;
    bool bRefreshBil = true;
    bool bRefreshDen = true;
    bool bRefreshKagami = true;
    bool Is_Need_Not_Lock = false;
    bool bDspUtiwake = false;
    int iKbnBilListMsg = 0;

    // ==== run state
    TProcMode iProcMode = IsNone;
    TProcMode iDenSQLMode = IsNone;
    TPrtOut iPrtOut = TPrtOut::ALL;
    TPrtMode iPrtMode = IsOther;
    TCloseMode iCloseMode = IsSimebi;
    TCstmChoise iCstmChoise = IsALL;
    TTantChoise iTantChoise = IsALLTant;
    TPrtOrder iPrtOrder = IsBilCD;
    TKbnPrint iKbnPrint = IsSofu;
    TKbnPrtList iKbnPrtList = IsJizen;
    TKndForm KndForm = TKndForm::KfIsSameForm;
    bool bInspect = false, bLastOnly = false, bValidOnly = false, bNeedUpdate = false, bChkYetPrt = false;
    int iChkDate = 0, iCurrBilDate = 0, iCurrCloseDay = 0;
    int iMinBilDate = 0, iMaxBilDate = 0, iMinTrdDate = 0, iMaxTrdDate = 99999999;
    int iCurrIdx = 0, iCurrBilCD = 0, iCurrBilSeq = 0, iCurrDlvCD = 0, iNextDlvCD = 0;
    int iCntBilAlready = 0, iCntBilPrt = 0;
    bool bUpdateOK = false, bBilPrinting = false, bIsAllPrt = false;
    int iPrtIdx = -1;
    bool Is_Complete_Lock = false;
    bool IsPrtNow_Sofu = true, IsPrtNow_Hikae = true;
    bool bTestPrt = false, bTestPrtHikae = false, bTestPrtKari = false;
    int NOW_LAYOUT_SEQ = 0, NOW_BIL_STYLE = 0;
    int iPrtFuriIdx = -1;

    // ==== lists (records by value)
    TObj_List* BilList = nullptr;        // TBilList_Rec
    TObj_List* BilPrtList = nullptr;     // TBilList_Rec
    TObj_List* UnDisp_BilList = nullptr; // TBilList_Rec
    TObj_List* DenpyoList = nullptr;     // TDenpyoList_Rec
    TObj_List* MeisaiList = nullptr;     // TMeisaiList_Rec
    TObj_List* KotokuList = nullptr;     // TKotokuList_Rec
    TObj_List* BmList = nullptr;         // TBmList_Rec
    TObj_List* SalesList = nullptr;      // TSalesList_Rec
    TObj_List* BankList = nullptr;       // TBankList_Rec
    TObj_List* StyleList = nullptr;      // TBilList_Rec
    TObj_List* DlvStyleList = nullptr;   // TDlvStyle_Rec
    TObj_List* LayoutList = nullptr;     // TLayoutRec by LAYOUT_SEQ
    TObj_List* LayoutDspList = nullptr;  // TLayoutRec by DSP_ORDER
    TObj_List* CmtxList = nullptr;       // TCmtxRec
    TObj_List* ListDspNm = nullptr;      // TDspNm_Rec
    QList<TTKRIREKI_Rec> TK_RIREKI_List;
    QList<TTKRIREKI_Rec> TOKU_MSTR_List;
    QStringList slKagamiCD;
    QList<int> slBIL_SEQ;
    TBilList_Rec CurrBilRec;

    // ==== cached configuration
    TJisha_Rec Jisha;
    int USUAL_LAYOUT_SEQ = 0;
    int DLV_USUAL_SEQ = 0;
    int iMos60StYMD = 0;
    int iLastMoYMD = 0;
    int FViewStartIdx = 0;
    bool FIsKiriageEX = false;
    TCmtxRec NukiCmtxRec;
    TCmtxRec KomiCmtxRec;
    bool bChkNoBilPrt = false;
    bool bUpdNoBilPrt = true;
    bool bChkNoTradeZanZero = true;
    // Tax settings of the closing date loaded last.
    int iTaxDate = 0;
    int iCurrKndCmtxAcc = 0, iCurrKndCmtxPrt = 0;
    int iStdCmtx1 = 0, iStdCmtx2 = 0;

    // ==== engine and run (list build, orders, steps)
    void DataModuleCreate(TObject* Sender);
    void DataModuleDestroy(TObject* Sender);
    int MakeBilList();
    int MakeBilList_WaitMsgCancel(const QString& AMsg);
    void SortBilList();
    void SortTantoBetu();
    void CompBilListALL();
    int CountNeedPrt() const;
    int CountCancelPrt() const;
    int CountNoCheck() const;
    bool DrillDownOK() const;
    bool StepBilIndex(bool bInc, int& iIdx) const;
    bool GetBilIndex(bool bInc);
    static bool CheckIsYuko(int iIsYuko) { return iIsYuko == 1; }
    bool IsUpdated_Master() const { return bUpdateOK; }
    TBilList_Rec GetBilStyle(int iSeq);
    void SetInitValueBilPrtYMD();
    void SetIncludeNoBilPrt(const QString& sMenu, bool bInclude);
    void SetIncludeNoTradeZanZero(const QString& sMenu, bool bInclude);
    // The next closing date after Rec's previous one (check runs).
    int NextCloseDate(const TBilList_Rec& Rec) const;
    // The invoice record of entry Idx of BilList.
    TBilList_Rec BilRec(int Idx) const;
    int BilCount() const;

    // ==== amounts
    bool MakeDenpyoList(int iIdx);
    bool CountMeisaiMaisu(int iIdx);
    void MakeCmtxDenMei(const TBilList_Rec& BRec, const TCmtxRec& CmtxRec, bool bPrtCancel);
    // The amounts of every listed invoice (one grouped pass per closing date).
    void CalcKagamiAll();
    // Tax settings of a closing date (rates, month kinds, business kind).
    void LoadTaxSettings(int iYMD);
    // The printed trade name of a trade kind in a trade-name group.
    QString GetDspNM(int TrdGrSeq, int TradeSeq) const;

    // ==== issue and history
    bool CheckNeedPrt(int iIdx);
    bool MoBookYet(int iYMD) const { return iYMD > iLastMoYMD; }
    bool CanKwConv(int iYMD);
    bool CheckKWDate(int iYMD);
    // The closing date a new run offers first: the latest day up to
    // WorkYmd on which a billing customer closes (month end for closing
    // day 99), not before the first open month; WorkYmd when none.
    int LastClosingDate(int WorkYmd);
    bool Lock_BilCstm_ALL();
    bool UnLock_BilCstm(int Idx, const TBilList_Rec& BRec);
    // Records the invoices of the run: the whole list, or the entry iPrtIdx
    // when it is not -1, and of those only the ones IssueFilter takes when
    // it is set. True when the issue ran through (bUpdateOK).
    bool ExecuteIssue();
    // Which invoices ExecuteIssue records (all when empty).
    std::function<bool(const TBilList_Rec&)> IssueFilter;
    // With bHoldIssue, ExecuteIssue leaves its one transaction open when it
    // ran through, so that the output that follows decides: EndHeldIssue
    // commits what was recorded when the invoices were output and rolls it
    // back (the list as it was before) when they were not. False when
    // nothing was committed. The printed entry (iPrtIdx when it is not -1)
    // and the shown one (iBilIndex) follow their invoices through the
    // issue's sort: a reissue with superseded invoices shown puts the
    // superseded copy before the reissued invoice, so both move on by one;
    // a rollback puts them back with the list.
    bool bHoldIssue = false;
    bool IsIssueHeld() const { return FIssueHeld; }
    bool EndHeldIssue(bool Output);
    // An office-copy run of issued invoices records nothing; it only sets
    // bIsNoTrade of the run's entries (the whole list, or the entry iPrtIdx
    // when it is not -1) from their recorded slip links. False when the
    // links could not be read.
    bool RefreshNoTrade();
    // Fills the hand-over record of the transfer forms from the run's list.
    void FillFurikomiRun(TFurikomiBilRun& Run) const;

    // ==== print run
    // Prints the whole list (bIsAll) or entry iIdx: the invoices in their
    // passes per layout, the invoice list and the transfer forms as the
    // run and the form choice ask, issuing the invoices on the way when
    // the run writes. True when everything chosen was output.
    bool ExecutePrint(bool bIsAll, int iIdx);
    // ExecutePrint as a reprint run ("KOUSIN", iPrtKbn 2); the menu and the
    // print kind come back afterwards, also after an error.
    bool ExecuteChokaPrint(bool bIsAll, int iIdx);
    // The same; for the whole list the list is rebuilt (and locked) first.
    bool ExecuteSasikaePrint(bool bIsAll, int iIdx);
    // One sample invoice with the settings of style LK_BIL_SEQ on layout
    // LK_LAYOUT_SEQ (-1: the test rows); bTestPrtHikae / bTestPrtKari set
    // beforehand print it as office copy or provisional invoice. The test
    // flags are cleared afterwards, also after a failure.
    bool ExecuteTestPrint(int LK_BIL_SEQ, int LK_LAYOUT_SEQ);
    // The test layout (QB_PRLAYOUT row Seq, -1 or a session's own negative
    // key, with its style row).
    TLayoutRec GetPreLayout(int Seq = -1);
    void MakeDspNMList();
    void MakeDspNMListMei();
    // "layout|pass|kind|invoices" of every print pass of the last run.
    QStringList PrintPassLog;
    // Whether an output was chosen in the form-choice dialog of the last run.
    bool bPrtBilList = false, bPrtFurikomi = false;

    // ==== cancellation
    bool CanCancel(const TBilList_Rec& BRec);
    bool ExecuteCancel();
    bool ExecuteCancel_NoMsg(int Index);

    // ==== hooks
    // Asked between invoices of the issue and between rows of the list
    // build: true stops the work (the wait window's cancel button by
    // default).
    std::function<bool()> OnCancelPoll;
    // The question of ExecuteCancel (true for OK); the message box by default.
    std::function<bool(const QString& Msg)> OnAskCancel;

private:
    TFDQuery* qryInsBLRIREKI = nullptr;
    int FKwDate = -1;
    bool FKwResult = true;
    bool FCancelled = false;
    bool FIssueHeld = false;
    TObj_List* FHeldBefore = nullptr; // TBilList_Rec: the list before a held issue
    int FHeldPrtIdx = -1, FHeldBilIndex = 0; // the entries before a held issue
    // The index of the invoice Key (customer, closing date, number, valid)
    // in BilList, Fallback when it is not there.
    int IndexOfBil(const TBilList_Rec& Key, int Fallback) const;

    TDMQBPRMSLIP* FSlipModel = nullptr;
    // One slip model for the date rules of the run (made on first use).
    TDMQBPRMSLIP* SlipModel();
    int RcvYoteiOf(const TTKRIREKI_Rec& C, int Ymd);
    TFDConnection* Conn() const;
    bool PollCancel();
    void LoadSwitches();
    void LoadConfig();
    void LoadLayouts();
    void LoadStyles();
    void LoadDspNames();
    void MakeCmtxTemplates();
    void DeriveModes();
    QString CustomerSql(QVariantMap& Params) const;
    QString HistorySql(QVariantMap& Params) const;
    void FillFromCustomerRow(TFDQuery* Q, TBilList_Rec& R);
    bool FinishNewRecord(TFDQuery* Q, TBilList_Rec& R, bool Check);
    void DropNoTradeZeroes();
    void SettleKinds();
    void CountAlreadyIssued();
    void SortBy(TObj_List* L, int Kind) const;

    // amounts
    void ResetAmounts(TBilList_Rec& R);
    void AddToGroups(TBilList_Rec& R, int TradeType, int KndRec, int QbWtax, int Rit, int Shift, Currency Gak,
                     Currency Cmtx);
    void FinishAmounts(TBilList_Rec& R);
    void AppendPseudoTax();
    void CountDlvPages(TBilList_Rec& R);
    void ReadKotokuHistory(int BilSeq);
    double RoundTax(const TBilList_Rec& R, double Value) const;
    void BookInvoiceTax();
    void ReverseInvoiceTax();
    void FillAccount(int RealCd, char16_t* Name, int NameLen, int& ItemCd);

    // issue
public:
    void ReadHistoryRow(TFDQuery* Q, TBilList_Rec& R, bool IsStyle);
private:
    QVariantMap HistoryColumns(const TBilList_Rec& R) const;
    void ResyncCounters();
    int DrawBilSeq();
    void IssueOne(int Idx, TBilList_Rec& R);
    void ReissueOne(int Idx, TBilList_Rec& R, int Seq);
    void WriteHistory(const TBilList_Rec& R, const QList<TBmList_Rec>& Links, const QList<TKotokuList_Rec>& Kotoku);
    void MarkSlips(int CstmCD, int Ymd, int NewValue, int OldValue);
    void InvalidateHistory(int CstmCD, int Ymd);
    int TrSeqFor(const TBilList_Rec& R, int CstmCD);
    void SetBilRec(int Idx, const TBilList_Rec& R);
    TObj_List* WorkList() const;
    void CancelOne(int Index);
};
