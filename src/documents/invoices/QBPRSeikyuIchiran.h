#pragma once
// TFMQBPRSeikyuIchiran ("請求一覧表"): one row per invoice of the engine's
// list with its balances, sales, taxes, new amount, closing date and
// collection terms, and a grand total; in staff mode grouped by staff with
// a subtotal and a new page per staff member. It is the pre-check list
// ("事前確認用") before invoices are issued and the list for keeping
// ("保存用") printed with a real issuing run; each kind reads its own
// columns of the print settings.
#include "documents/invoices/QBDMSEIKYU.h"
#include "report/QBPR_0xx.h"

#include <QString>
#include <QStringList>

class TFDQuery;

class TFMQBPRSeikyuIchiran : public TFMQBPR_015 {
public:
    explicit TFMQBPRSeikyuIchiran(TComponent* AOwner = nullptr);
    ~TFMQBPRSeikyuIchiran() override;

    static constexpr int kRows = 30;

    // 0 printed; 3 when no row is left to print (after the information box).
    Word Execute(TDMQBDMSEIKYU* E);

    // Texts of a row (shared with the tests).
    static QString SightText(int Sight);
    static QString RcvDayText(int Day);
    // "ze.zm.zd", " 0. 0. 0" for 0.
    static QString ShortDateText(int Ymd);
    // Whether an invoice is a zero row of the list kind.
    static bool IsZeroRow(const TBilList_Rec& R, TKbnPrtList Kind);

    // ---- components ----
    TFDQuery* qryPrtStyle;
    TssQRLabel *qlbHani, *qlbOrder;
    TssQRLabel *hdGyoNo, *hdBilCode, *hdBilCstmNM, *hdBilDateOld, *hdBilGakOld, *hdRcvGak, *hdRcvNebGak, *hdKurikosi,
        *hdUrGak, *hdUrNmGak, *hdCmtxSoto, *hdCmtxUti, *hdUrGakKei, *hdBilGakNew, *hdRcvRan, *hdBilDateNew, *hdKaisyu,
        *hdRcvDt;
    TssQRBand* qrbBAND;
    TssQRLabel *qLblGyoNo, *LblBilCode, *LblBilCstmNM, *LblBilDateOld, *LblBilGakOld, *LblRcvGak, *LblLKakko,
        *LblRcvNebGak, *LblRKakko, *LblKurikosi, *LblUrGak, *LblUrNmGak, *LblCmtxGakSoto, *LblLUZKAKKO,
        *LblCmtxGakUti, *LblRUZKakko, *LblUrGakKei, *LblBilGakNew, *LblRcvRan, *LblBilDateNew, *LblKaisyu, *LblRcvDt;

    // ---- state ----
    TDMQBDMSEIKYU* DMSeikyu = nullptr;
    TBilList_Rec BiL_Rec, Sum_Rec, Tan_Rec;
    int Wk_TantoCd = 0;
    QString FMode;
    int DspRcvNebFlg = 0;
    int DspZeroGyo = 0;
    bool chgTantoFlg = false;
    int iFirstFlg = 0;
    bool prtTanto = false;
    int FstTantoCd = 0;
    bool IslastPrt = false;
    int Cnt = 0;
    int KaigyoCnt = 0;
    int idx_Seikyu = 0;
    bool TotalPrt = false;
    Word RetKey = 0;

    // "page|row no|name|receipts|new amount|closing date" per printed band (tests).
    QStringList PrintedRows;
    // "page|staff line|date" per page header (tests).
    QStringList PageHeads;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    void ReadSettings();
    int CountRows() const;
    int FirstRow() const;
    int LastRow() const;
    int NextRow(int From) const;
    TBilList_Rec Rec(int Index) const;
    void LoadCurrent();
    void SetDate();
    void NeedData(bool& MoreData);
    void BandBeforePrint(bool& PrintBand);
    void BandAfterPrint();
    void PrintRow(const TBilList_Rec& R, bool Total, int No);
    void PrintTantoTotal();
    void ClearRow();
    static void AddAmounts(TBilList_Rec& To, const TBilList_Rec& R);
    void Record();

    bool FBandWasSubtotal = false;
    bool FStaffMode() const { return FMode == QLatin1String("TAN"); }
};
