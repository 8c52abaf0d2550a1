#pragma once
// TFMQBIPBILYOTEIYMD: the dates of one slip that override the partner's
// agreed terms: "請求日・入金予定日の変更" (a sales slip's billing date and
// expected receipt date) or "支払予定日の変更" (a purchase slip's expected
// payment date). The dialog computes no date: the caller hands the current
// dates in through BilYMD / RcvPayYMD, the dialog shows the agreed terms
// beside them and checks what is entered against the slip date.
//
// A date before the slip date is refused when its field is left (the field
// gets its previous value back); "ＯＫ" needs both dates entered and, for a
// sales slip, the expected receipt date after the billing date. Results: 13
// "ＯＫ", 8 "約定通り" (the caller goes back to the agreed terms), 0 cancel.
#include "masters/QBSlipRecords.h"
#include "shell/TFMWGPR_031.h"

class TaaInputDate;
class TLabel;
class TPanel;
class TssButton;
class TDMQBPRMSLIP;

class TFMQBIPBILYOTEIYMD : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIPBILYOTEIYMD(TComponent* AOwner = nullptr);
    ~TFMQBIPBILYOTEIYMD() override;

    // yyyymmdd through the two date inputs; 0 when empty.
    int BilYMD() const;
    void SetBilYMD(int Value);
    int RcvPayYMD() const;
    void SetRcvPayYMD(int Value);

    // LK_Rec is copied, never written back; LK_IsPayYotei: payment mode.
    Word Execute(TDMQBPRMSLIP* LK_DMQBPRMSLIP, const TSlip_Rec& LK_Rec, bool LK_IsPayYotei);

    // "締日%s日" + the month + "%s日払い" of one set of terms.
    static QString TermsText(int BilDay, int Sight, int RcvPayDay);
    static QString SightText(int Sight);

    TLabel* lblPartner = nullptr;
    TPanel* pnlPartnerName = nullptr;
    TLabel* lblBil = nullptr;
    TaaInputDate* ipdBil = nullptr;
    TLabel* lblRcvPay = nullptr;
    TaaInputDate* ipdRcvPay = nullptr;
    TLabel* lblMark1 = nullptr;
    TLabel* lblMark2 = nullptr;
    TLabel* lblTerms1 = nullptr;
    TLabel* lblTerms2 = nullptr;
    TLabel* lblGuide = nullptr;
    TssButton* btnYakujo = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    Word RetKey = 0;
    bool FIsPayYotei = false;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void OkClick();

private:
    TSlip_Rec Slip_Rec{};
    TDMQBPRMSLIP* FModel = nullptr;
    int OldDate = 0;
    int FBil = 0, FRcvPay = 0;
    static int DateOf(TaaInputDate* D);
    static void SetDate(TaaInputDate* D, int Ymd);
    void CheckLeave(TaaInputDate* D, const QString& Label);
    bool IsOnOrAfterSlipDate(int Ymd) const { return Ymd != 0 && Ymd >= Slip_Rec.TRD_YMD; }
    void Refuse(const QString& Field, const QString& Than);
};
