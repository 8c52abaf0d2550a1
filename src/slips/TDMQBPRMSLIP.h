#pragma once
// TDMQBPRMSLIP: the slip model. Every slip screen and every slip-storing
// road creates one, tells it the business it serves (Menu), lets it read a
// stored slip or start a new one, edits the records of its slip list and
// hands it to the storing calls. It holds the slips being worked on
// (Slip_List), deep copies of the slips as read (Old_Slip_List), caches of
// master records, the lookup query components and the small state the rest
// of its operations need.
//
// Records are copied by value; the only references inside them are the line,
// bill and warehouse sub-lists, which belong to the record of the model's
// list that holds them. A TSlip_Rec handed out by GetSlipRec/Get_OldRec is a
// copy whose list pointers still belong to the model's record.
//
// The members are defined in several files of this folder:
//   TDMQBPRMSLIP.cpp         lifecycle, slip lists, data sets
//   TDMQBPRMSLIP_Read.cpp    reading stored and imported slips and estimates
//   TDMQBPRMSLIP_Modify.cpp  change rules and corrections (edit, minus, new)
//   TDMQBPRMSLIP_Import.cpp  imported slips and estimates, their error checks
//   TDMQBPRMSLIP_Stock.cpp   stock movement slips and warehouse lines
//   TDMQBPRMSLIP_Refer.cpp   reference information services
//   TDMQBPRMSLIP_Number.cpp  slip numbering
//   TDMQBPRMSLIP_Tax.cpp     tax table, rounding, tax codes, business kinds
//   TDMQBPRMSLIP_Dates.cpp   scheduled invoice and collection dates
//   TDMQBPRMSLIP_Link.cpp    accounting-link and staleness checks
#include "slips/TDMQBPRMSLIP_Info.h"
#include "platform/rtl/Currency.h"
#include "masters/QBSlipRecords.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <initializer_list>

class TFDQuery;
class TObj_List;
class TStrings;
class TStringList;

using TColor = std::int32_t;
using TDateTime = double;

struct TAgeUtiwake;

class TDMQBPRMSLIP : public TDMQBPRMSLIP_Info {
public:
    explicit TDMQBPRMSLIP(TComponent* AOwner = nullptr);
    ~TDMQBPRMSLIP() override;

    // The query components (qryCtrl ... qryGettegata) and their lookups
    // GetQuery_* come from TDMQBPRMSLIP_Query, the master caches
    // (ListTokuInfo ... ListItemInfo) and SetInfo_*/GetInfo_*ByList from
    // TDMQBPRMSLIP_Info.

    // ==== State
    TSlip_Mode Mode = SMode_New;
    TSlip_Menu Menu = SMenu_Else;
    TSlip_Pattern Pattern = SPattern_CODE;
    int Init_YMD = 0;           // trade date of a new slip
    QString Denpyo_ID;          // stored slip to correct or delete
    int EstSeqNo = 0;           // estimate the caller works on
    int DataSeq = 0;            // work-table data sequence of imported data
    bool IsReadMode = false;    // the model serves the reading of imported data
    TObj_List* Slip_List = nullptr;     // TSlip_Rec: the slips being worked on
    TObj_List* Old_Slip_List = nullptr; // TSlip_Rec: deep copies of the slips as read
    int ProcNo = 0;             // state of the business-kind table search
    int tblNo = -1;             // chosen business-kind table: 1 old, 2 new, -1 none
    Currency ZeiTbl[6];         // tax rates, entries 1 to 5 (0 unused); 99.9 or more = not in use
    bool NoDispMessage = false; // messages are suppressed while storing
    bool FLG_MosInfo = false;   // posting changed the month rows
    TStringList* RN_URIDList = nullptr; // sales-side ids written by the last storing run
    TStringList* RN_SIIDList = nullptr; // purchase-side ids written by the last storing run
    TDateTime SlipTime = 0;     // time stamp of the storing run
    bool FIsNeedLog = true;     // the operation log is written when storing
    // The login record's now-conversion flag: receipts and payments are
    // handed to the accounting product at once (false until the login
    // record carries it).
    bool KwNowConvert = false;

    // ==== Lifecycle and slip lists
    void DataModuleCreate(TObject* Sender);
    void DataModuleDestroy(TObject* Sender);
    // Resets the model for the next slip or run; the caches stay.
    void Initialize();

    // Gives Rec new empty line and bill lists and appends a copy of it;
    // whatever lists Rec referred to before are not freed.
    void AddSlipRec(TSlip_Rec& Rec);
    void UpdateSlipRec(int Index, const TSlip_Rec& Rec);
    // Frees the slip's line (and each line's warehouse) and bill lists, then
    // removes it; missing lists are skipped.
    void DeleteSlipRec(int Index);
    TSlip_Rec GetSlipRec(int Index) const;
    int GetSlipCount() const;
    void ClearSlipList();
    // After a correction was stored: points Denpyo_ID at the slip that now
    // stands for it (the last of the list; with history kept a new id).
    void TakeStoredSlipId();
    // Zero-fills SRec but keeps its Meisai_List and Tegata_List.
    void InitSlipRec(TSlip_Rec& SRec);
    // Deep copy: Dest takes every field of Source but keeps its own two
    // lists, refilled with copies of Source's lines (each with its own
    // warehouse sub-list) and bills.
    void CopySlipRec(const TSlip_Rec& Source, TSlip_Rec& Dest);
    // Appends one new slip of the kind the current Menu gives.
    void SetDefaultData();

    void Add_OldRec(TSlip_Rec& Rec);
    void Update_OldRec(int Index, const TSlip_Rec& Rec);
    TSlip_Rec Get_OldRec(int Index) const;
    int Get_OldCount() const;
    void Clear_OldList();

    // Cancels pending edits, then closes every dataset of the module.
    void CancelDataSets();
    void CloseDataSets();

    // Compare callbacks of the caches: 1, 0, -1 as A's key is greater than,
    // equal to or less than B's.
    static int CompareByCstmCd(const void* A, const void* B);
    static int CompareByTantoCd(const void* A, const void* B);
    static int CompareByClssCd(const void* A, const void* B);
    static int CompareByGoodsCd(const void* A, const void* B);
    static int CompareBySokoCd(const void* A, const void* B);
    static int CompareByBankSeq(const void* A, const void* B);
    static int CompareByRealCd(const void* A, const void* B);

    // ==== Reading stored and imported slips
    // Appends the stored slip ID (sales side when IsUR) and rebuilds the
    // old-record list; a missing header raises "伝票の検索に失敗しました".
    void ReadSlipData(const QString& ID, bool IsUR);
    // The same without rebuilding the old-record list.
    void ReadSlipData2(const QString& ID, bool IsUR);
    // DataSeq: work-table data sequence; ID: imported slip id; IsUR: sales side.
    void ReadSlipDataWK(int DataSeq, const QString& ID, bool IsUR);
    // Empties the slip list and reads estimate Seq as its only slip; a
    // missing estimate raises "伝票の検索に失敗しました".
    void ReadEstData(int Seq);
    void ReadEstDataWK(int DataSeq, int Seq);

    void ReadDenpyo(int Idx, const QString& ID, bool IsUR);
    void ReadMeisai(int Idx, const QString& ID, bool IsUR);
    void ReadSokoMeisai(int Idx, const QString& ID, bool IsUR);
    void ReadTegata(int Idx, bool IsUR);
    void ReadDenpyoWK(int Idx, int DataSeq, const QString& ID, bool IsUR);
    void ReadMeisaiWK(int Idx, int DataSeq, const QString& ID, bool IsUR);
    void ReadSokoMeisaiWK(int Idx, int DataSeq, const QString& ID, bool IsUR);
    void ReadTegataWK(int Idx, int DataSeq, bool IsUR);
    // The slip carries bills: its first line is a bill receipt or payment
    // (TRADE_TYPE 410 or 810).
    bool HasTegataLines(const TSlip_Rec& SRec) const;
    // Empties the old-record list and fills it with deep copies of the slips.
    void MakeOldList();

    void Set_DenpyoData(TFDQuery* AQuery, TSlip_Rec& SRec);
    void Set_MeisaiData(TFDQuery* AQuery, TMeisai_Rec& MRec);
    void Set_SokoMeisaiData(TFDQuery* AQuery, TSokoMeisai_Rec& SokoRec);
    void Set_SokoMeisaiDataNS(TFDQuery* AQuery, TSokoMeisai_Rec& SokoRec);
    void Set_TegataData(TFDQuery* AQuery, TTegata_Rec& TRec);
    void Set_EstDenpyoData(TFDQuery* AQuery, TSlip_Rec& SRec);
    void Set_EstMeisaiData(TFDQuery* AQuery, TMeisai_Rec& MRec);

    // ==== Rules for changing and deleting stored slips
    bool CanModifySlip(const TSlip_Rec& SRec);
    bool CheckPastModify(const TSlip_Rec& SRec);
    // 0 refused or cancelled, 1 correct in place, 2 correct by reversal.
    int CheckModifySlip(const TSlip_Rec& SRec);
    // 0 refused or cancelled, 1 delete, 2 delete by reversal.
    int CheckDeleteSlip(const TSlip_Rec& SRec);
    QString GetStatusCaption(const TSlip_Rec& SRec, TColor& AColor);
    QString GetHeadderCaption(const TSlip_Rec& SRec, TColor& AColor);
    // NewDate: the date (PC's date) the correction is made on.
    bool IsMakeRireki(const TSlip_Rec& SRec, TDateTime NewDate);
    // A correction (SMode_Edit) that keeps the stored slip as history
    // (IsMakeRireki on the PC's date PcYmd) and dates it NewYmd, in another
    // fiscal year than the stored slip's date: such a correction is refused.
    bool IsCorrectionAcrossYears(int NewYmd, int PcYmd);
    bool IsPast();
    bool IsMakeMOBook(int CheckDate);
    bool IsDsp(int ASeq);
    bool IsNotOnPastInvoice(const TSlip_Rec& SRec);
    // The slip counts as printed on an earlier ledger.
    bool IsOnPastLedger(const TSlip_Rec& SRec);

    // ==== Corrections
    void MakeEditSlip(int Kind, bool IsTeisei);
    void MakeMinusSlip(int Kind, bool IsTeisei);
    void MakeNewSlip(int Kind);
    void NegateAmounts(TSlip_Rec& SRec);
    void RefreshItemsAndBank(TSlip_Rec& SRec);
    void SetSokoNewName(TSlip_Rec& SRec);
    void SetSokoNewName_Slip(TSlip_Rec& SRec, bool IsSokoStock);
    void SetSokoNewName_SokoMeisai(const TSlip_Rec& OldSRec, const TSlip_Rec& SRec, TMeisai_Rec& MRec,
                                   bool IsSokoStock);
    void SetSokoUKE_FRI(TSlip_Rec& SRec);
    // The memo of a minus slip: old date, slip number, R-No. and "の取消".
    QString MakeMinusMemo(const TSlip_Rec& SRec, int OldYmd, const QString& OldNo) const;

    // ==== Imported slips and estimates as new slips
    // DataSeq: work-table data sequence; ID: imported slip id; IsUR: sales
    // side; ErrTypes: receives every error kind found. Answers the first
    // error number (0 none).
    int MakeReadDataSlip(int DataSeq, const QString& ID, bool IsUR, TErrorTypes& ErrTypes);
    int MakeReadDataEstm(int DataSeq, int EstSeq, TErrorTypes& ErrTypes);
    // With ERR_052 among ErrTypes: gives the line the deleted-goods code and
    // GOODS_SEQ 0 when its own goods code is not in the goods master (the
    // entered code INP_GOODS_CD, or GOODS_CD with ByGoodsCd for estimate
    // lines); a line whose goods exist keeps them.
    void RepairImportedGoods(TMeisai_Rec& MRec, const TErrorTypes& ErrTypes, bool ByGoodsCd = false);
    // The goods code is not empty and names no goods of the master.
    bool IsGoodsMissing(const QString& GoodsCd);

    // ==== Error checks of imported slips and estimates
    // Each answers the number of the first error found (0 none) and sets
    // ErrTypes to every kind found. DataSeq: work-table data sequence; AID:
    // slip id; IsUR: sales side; ErrTypes: the kinds found (the ID comes
    // before the side flag, the set last).
    int CheckErrorSlip(const QString& AID, bool IsUR, TErrorTypes& ErrTypes);
    int CheckErrorSlipWK(int DataSeq, const QString& AID, bool IsUR, TErrorTypes& ErrTypes);
    int CheckErrorNSSlip(const QString& AID, TErrorTypes& ErrTypes);
    int CheckErrorNSSlipWK(int DataSeq, const QString& AID, TErrorTypes& ErrTypes);
    // Adds to ErrTypes (not cleared first).
    int CheckErrorSlipRec(const TSlip_Rec& SRec, TErrorTypes& ErrTypes);
    int CheckErrorEstm(int ASeq, TErrorTypes& ErrTypes);
    int CheckErrorEstmWK(int DataSeq, int ASeq, TErrorTypes& ErrTypes);
    bool CheckErrorBil_PUB(const TSlip_Rec& SRec);

    int CheckSlipErrors(const TSlip_Rec& SRec, TErrorTypes& ErrTypes);
    int CheckLineErrors(const TSlip_Rec& SRec, const TMeisai_Rec& MRec, TErrorTypes& ErrTypes);
    int CheckEstmErrors(const TSlip_Rec& SRec, TErrorTypes& ErrTypes);
    int CheckEstmLineErrors(const TMeisai_Rec& MRec, TErrorTypes& ErrTypes);
    bool IsDateInOpenPeriod(const TSlip_Rec& SRec);
    bool NeedsBusinessKind(const TSlip_Rec& SRec);
    bool LineNeedsBusinessKind(const TSlip_Rec& SRec, const TMeisai_Rec& MRec);
    bool IsInvoiceIssued(const TSlip_Rec& SRec);
    // The number of an error kind (ERR_001 -> 1 ... ERR_203 -> 203).
    static int ErrorNumber(TErrorType AType);

    // ==== Slip numbering (numbering kinds 0 estimates .. 7 transfers)
    int GetInfoSlipNo(int Kind);
    QString GetSlipNo(int Kind);
    // SrcNo: the slip's own number; Kind: numbering kind; Value: 1-based
    // position among the slips stored together.
    QString GetSlipNoRN(const QString& SrcNo, int Kind, int Value);
    // The same with the control row's values given by Ctrl (column name ->
    // value), as a store that holds the row read in its own transaction
    // has them: the mode and last-number columns of SlipNoColumns.
    QString GetSlipNoRN(const QString& SrcNo, int Kind, int Value, const std::function<QVariant(const QString&)>& Ctrl);
    // The control row's numbering-mode and last-number columns of a
    // numbering kind (false for a kind without them).
    static bool SlipNoColumns(int Kind, QString& ModeColumn, QString& LastColumn);
    QString GetEstNo();
    QString GetLastSlipNo(int Kind);
    QString GetUserLastSlipNo(int Kind);
    // Last: last number used; Step: how many numbers further.
    static QString NextSlipNo(const QString& Last, int Step);

    // ==== Tax table and rounding (Extended arguments as long double)
    void SetZeiTable(int ADate);
    int SearchZeiNo(Currency ARit);
    int GetNextZeiNo(int ANo);
    Currency ProcHasuu_Tanka(int KETA, long double Source);
    Currency ProcHasuu_Suu(int KETA, long double Source);
    Currency ProcHasuu_GAK(int Kbn, long double Source);
    Currency ProcHasuu_ARARI_GAK(int Kbn, long double Source);
    Currency ProcHasuu_CMTX_GAK(int Kbn, long double Source);
    void ProcHasuu_Suu_SokoList(int KETA, TObj_List* SokoList);
    bool CheckTanka(int KETA, Currency& Source);
    bool CheckSuu(int KETA, Currency& Source);
    bool CheckGak(Currency& Source);
    bool CheckZan(Currency& Source);
    // False when a line's price times its quantity passes +-999,999,999: its
    // amount then holds the cut value, which CheckGak alone lets pass.
    bool CheckLineProduct(const TMeisai_Rec& L);

    // ==== Tax codes and business kinds
    int GetJigyoTableNo(int ADate);
    void SetKindList(int ADate, TStrings* AList);
    void SetKazeiList(TStrings* AList);
    int GetQBWTax(int IsJapan, int Knd_Kazei);
    bool IsMeisaiTaxable(const TSlip_Rec& SRec, const TMeisai_Rec& MRec);
    int IsMeisaiJapan(TObj_List* AList);
    int IsMeisaiJapan_Est(const TSlip_Rec& SRec, TObj_List* AList);
    bool IsUriageKazei(const QString& WTax);
    bool IsUriageHikazei(const QString& WTax);
    bool IsProcessSyohiZei(const QString& WTax);
    int GetKindInp(int AKind);
    bool RCV_IsKazei(const QString& AWTax);
    bool RCV_IsAutoCalcCmtxGak(const QString& AWTax);
    int RCV_GetKndKazei(const QString& AWTax);
    int RCV_GetIsJapan(const QString& AWTax, int WKT_IS_JAPAN);
    QString RCV_GetWTax(const TSlipRcv_Rec& RRec, const TMeisai_Rec& MRec);

    // ==== Scheduled invoice and collection dates
    // AYMD: trade date; No receives the closing day used (1 or 2).
    int Get_BIL_PRT_YOTEI_YMD(int AYMD, const TSlip_Rec& SRec, int& No);
    int Get_RCV_PAY_YOTEI_YMD(int AYMD, const TSlip_Rec& SRec);
    // The invoice after the last one printed for the slip's customer
    // (WKT_BIL_LAST_PRT_YMD): the first closing day after that date. A
    // slip put on the next invoice is billed there, not on a closing that
    // an invoice already passed.
    int Get_NextBilPrtYoteiYmd(const TSlip_Rec& SRec);
    bool IsMatubi(int YY, int MM, int DD);
    bool IsSetBilYotei(const TSlip_Rec& SRec);
    bool IsSetRcvYotei(const TSlip_Rec& SRec);

    // ==== Accounting-link and staleness checks
    bool CheckKWConvert(const TSlip_Rec& SRec);
    bool CheckKWDate(const TSlip_Rec& SRec);
    bool CheckKWDateForBillPrtYmd(const TSlip_Rec& SlipRec, int BilPrtYmd);
    bool CheckUpdDel(const TSlip_Rec& SRec);
    bool CheckUpdDelNS(const TSlip_Rec& SRec);
    // The due-date bucket a credit purchase (kind 6) adds to: YoteiYmd its
    // scheduled payment date (RCV_PAY_YOTEI_YMD, else computed from TRD_YMD
    // by the supplier's terms), Utiwake the stored split of that bucket after
    // adding the slip's TRD_GAK (sign by KND_UPD_DEL) by WK_RCVPAYINFO. False
    // (nothing to post) for other kinds and for KND_UPD_DEL 2.
    bool Calc_AgeUtiwake(const TSlip_Rec& SRec, int& YoteiYmd, TAgeUtiwake& Utiwake);

    // ==== Stock movement slips and warehouse lines
    void Read_NSSlipData(const QString& ID);
    void Read_NSSlipData2(const QString& ID);
    void Read_NSSlipDataWK(int DataSeq, const QString& ID);
    void Read_NSDenpyoData(int Idx, const QString& ID);
    void Read_NSMeisaiData(int Idx, const QString& ID);
    void Read_NSSokoData(int Idx, const QString& ID);
    void Read_NSDenpyoDataWK(int Idx, int DataSeq, const QString& ID);
    void Read_NSMeisaiDataWK(int Idx, int DataSeq, const QString& ID);
    void Read_NSSokoDataWK(int Idx, int DataSeq, const QString& ID);
    void Set_NSDenpyoData(TFDQuery* AQuery, TSlip_Rec& SRec);
    void Set_NSMeisaiData(TFDQuery* AQuery, TMeisai_Rec& MRec);

    void MakeEditNyuSyuSlip(int Kind, bool IsTeisei);
    int MakeReadDataNyuSyuSlip(int DataSeq, const QString& ID, TErrorTypes& ErrTypes);
    bool CanModifyNyuSyuSlip(const TSlip_Rec& SRec);
    int CheckModifyNyuSyuSlip(const TSlip_Rec& SRec);
    int CheckDeleteNyuSyuSlip(const TSlip_Rec& SRec);
    QString GetStatusCaptionNyuSyu(const TSlip_Rec& SRec, TColor& AColor);

    void SilpRecToSokoRec(const TSlip_Rec& SRec, int TradeSeq, TSokoMeisai_Rec& SokoRec);
    TSokoMeisai_Rec GetInfo_SokoByList(int Code);
    // Code: warehouse; Kind: slip kind; MRec: the goods line.
    TSokoMeisai_Rec Get_SokoMeisaiData(int Code, int Kind, const TMeisai_Rec& MRec);
    static bool CheckTradeType(int AType, std::initializer_list<int> Check);
    int GetKndTrade(int AKndDenpyo, int ASeq);
    bool CheckSokoMeisaiExist(const TSlip_Rec& SRec, TObj_List* MList, int& ErrIdx);
    bool CheckSokoMeisaiExist_Sub(bool IsFriSokoCheck, const TSokoMeisai_Rec& SokoRec, bool IsOK_Jisha,
                                  bool IsOK_Tokui, bool IsOK_Sire, TStringList* SokoCDList);
    bool CheckSokoMeisaiTrdSu(Currency TrdSu, TObj_List* ASoko_List);
    // Stock value of a quantity at a unit price, rounded half away from zero
    // to whole yen, computed exactly in 64 bits (quantities and prices have
    // four decimals); Ok is false only when even that overflows - never a
    // made-up amount.
    static qint64 Calc_StockGak(Currency StockSu, Currency Price, bool& Ok);

    // ==== Reference information services
    QString GetTradeSNM(int ASeq);
    void SetTradeList(int KND_SEL_TRADE, TStrings* AList);
    void SetTradeInfoList(int KND_SEL_TRADE, const QString& FieldName, TStrings* AList);
    int GetTradeSeqOnTop(int KND_SEL_TRADE);
    int GetTradeNoOnTop(int KND_SEL_TRADE);
    int GetEstmOTLNKind();
    QString GetEstmOTLN(int EstSeq);
    Currency Get_TairyuGak(int IsTokui, int CstmCD, int CheckYMD);
    int Get_LastYMD(bool IsTokui);
    Currency Get_StockSu(int Goods_SEQ, int ProcYM);
    void UpdGODSMSTR_StockSu(int Goods_SEQ);
    void SetInfo_BankHist(int HistSeq, TSlip_Rec& SRec);
    TBankInfo_Rec GetInfo_BankByList(int Seq);
    void SetInfo_BankByList(int Seq, TSlip_Rec& SRec);
    void SetInfo_BankItemCDByList(int Seq, TMeisai_Rec& MRec);
    TItemInfo_Rec GetInfo_ItemByList(int Code);
    void SetInfo_ItemByList(TMeisai_Rec& MRec);
    void Clear_CstmList();
    void Copy_SlipListFromPRMSLIP(TObj_List* DestList);
    void Copy_SlipListToPRMSLIP(TObj_List* SourceList);
    void WriteEstmLog();
    // How WriteEstmLog reaches the operation log of the internal control
    // (a writer, so that this model needs no more of it): the program installs a
    // writer taking the user id, the menu id, the object (0), the note and
    // the process kind (7). Without one nothing is written.
    using TEstmLogWriter = std::function<void(const QString& UserID, const QString& MenuID, int Obj,
                                              const QString& Note, int ProcKind)>;
    static TEstmLogWriter SetEstmLogWriter(TEstmLogWriter Writer);

    // ==== Small services of the model's own queries
    // A column of the control row QB_CTRLINFO through qryCtrl (read once
    // until CloseDataSets); NULL or a missing row reads 0 / empty.
    int CtrlInteger(const QString& Column);
    QString CtrlString(const QString& Column);
    // Runs a fixed statement on qryWork with bound Params and answers the
    // first column of the first row (invalid when there is no row).
    QVariant WorkScalar(const QString& Sql, const QVariantList& Params = {});

    // ==== Storing, printing and read-data calls (TDMQBPRMSLIP_Store.cpp);
    // each store answers whether it committed.
    bool Call_SlipRN();
    bool Call_SlipCR();
    bool Call_SlipDL();
    bool Call_PastRN();
    void Call_BilRN();
    bool Call_NyuSyuRN();
    bool Call_NyuSyuCR();
    bool Call_NyuSyuDL();
    bool Call_ReadSlipRN();
    bool Call_ReadSlipCR();
    bool Call_ReadSlipMukoRN();
    bool Call_ReadNyuSyuRN();
    bool Call_ReadNyuSyuCR();
    bool Call_ReadNyuSyuChangeRN();
    bool Call_ReadNyuSyuMukoRN();
    bool Call_EstmRN();
    bool Call_EstmCR();
    bool Call_EstmDL();
    bool Call_ReadEstmRN();
    void SetSlipInfo_PUB(const QString& Kbn);
    void Call_Print(int APattern);
    void Call_PrintDLV(const QString& ID);
    void Call_PrintRCT(TStringList* IDList);
    void Call_PrintRCT2(const QString& ID);

private:
    // Positions AQuery on the key: reuses the open component when its
    // parameters already hold Params (moved back to its first row), else
    // re-queries. True when it has rows.
    bool PositionQuery(TFDQuery* AQuery, const QVariantList& Params);
};

// The program's slip model where a single one is shared (the storing runs
// of other modules); null unless its owner sets it.
extern TDMQBPRMSLIP* DMQBPRMSLIP;

// ---- column copies of the model's readers --------------------------------
// A column of the current record of AQuery; a column the table lacks or a
// NULL reads 0 / empty. Scaling as the slip tables store their values.
int SlipCol_Int(TFDQuery* AQuery, const char* Name);
QString SlipCol_Str(TFDQuery* AQuery, const char* Name);
// Amounts: stored unscaled.
Currency SlipCol_Gak(TFDQuery* AQuery, const char* Name);
// Quantities and unit prices: stored x 10,000.
Currency SlipCol_Su(TFDQuery* AQuery, const char* Name);
// Rates: stored x 100.
Currency SlipCol_Rit(TFDQuery* AQuery, const char* Name);
// A text column into a fixed field (cut at the field's characters).
template <std::size_t N>
void SlipCol_Text(TFDQuery* AQuery, const char* Name, char16_t (&Field)[N])
{
    StrToFixed(Field, int(N) - 1, SlipCol_Str(AQuery, Name));
}
