#pragma once
// TFMQBAPSeikyuhakko: the conditions of an invoice run ("請求書の事前確認"
// for a check run, "請求書の印刷" for issuing): which report or which
// invoices (new ones or replacement prints), closing date and closing day,
// the billing customers and the order. "画面確認" hands the conditions to the
// invoice list, "印刷" prints straight from the dialog, and a check run can
// be turned into the real run with "この条件で本番用を印刷".
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>

class QGroupBox;
class TaaInputDate;
class TDMQBDMSEIKYU;
class TLabel;
class TRadioButton;
class TssButton;
class TStringList;

class TFMQBAPSeikyuhakko : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPSeikyuhakko(TComponent* AOwner = nullptr);
    ~TFMQBAPSeikyuhakko() override;

    // Keeps the engine and shows the dialog without waiting.
    void Execute(TDMQBDMSEIKYU* LK_DMSEIKYU);
    // 13 "画面確認", 3 "ｷｬﾝｾﾙ", 0 closed otherwise.
    Word Return() const { return RetKey; }

    // ---- components ----
    QGroupBox* grxKOUSIN = nullptr;
    TRadioButton* rabMiinsatsu = nullptr;
    TRadioButton* rabSashikae = nullptr;
    QGroupBox* grxJIZEN = nullptr;
    TRadioButton* rabIchiran = nullptr;
    TRadioButton* rabSeikyu = nullptr;
    QGroupBox* grxkubun = nullptr;
    TRadioButton* rabShimePrt = nullptr;
    TRadioButton* rabZuiPrt = nullptr;
    TLabel* lblShimebi = nullptr;
    QGroupBox* grxShimebi = nullptr;
    TaaInputDate* idShimebi = nullptr;
    QGroupBox* grxShitei = nullptr;
    TRadioButton* rabAll = nullptr;
    TRadioButton* rabSentaku = nullptr;
    TssButton* btnichiran = nullptr;
    QGroupBox* grxPrtCurr = nullptr;
    TRadioButton* rabTCDCurr = nullptr;
    TRadioButton* rabHeadCurr = nullptr;
    TRadioButton* rabTanCurr = nullptr;
    TssButton* btnYoushiki = nullptr;
    TssButton* btnPrtStr = nullptr;
    TssButton* btnKakunin = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnRealPrt = nullptr;

    // ---- working fields ----
    TDMQBDMSEIKYU* FDM = nullptr;
    int FiTyoHyo = 0;
    int FiPKbn = 1;
    int FiSeikyuDate = 0;
    int FiSvDate = 0;
    int FiSvKbn = 0;
    int FiShimeKbn = 1;
    int FiShimebi = 0;
    int FiShimeSt = 0;
    int FiCKbn = 1;
    int FiKOdr = 1;
    QStringList FslList;
    int FiF1 = 0;
    Word FwExit = 0;
    bool DspOK = true;
    Word RetKey = 0;
    bool bIsChangeA4_3 = false;

    // The closing day of a date under "締日印刷": the label, the closing day
    // (99 month end), the widening kind (28, 29 or 0) and the date shown
    // (the 30th of a 31-day month moves to the 31st). False for an
    // impossible date.
    static bool ShimebiOf(int Ymd, QString& Label, int& Shimebi, int& ShimeSt, int& NewYmd);
    // The check of the date field: every date with "差し替え印刷分"; else a
    // possible date inside the open processing months (60 to 62).
    bool DateCheck();
    // The date shown, 0 when empty or impossible.
    int ShownDate() const;
    void ShowDate(int Ymd);

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    void btnKakuninClick();
    void btnPrtStrClick();
    void btnRealPrtClick();
    void btnCancelClick();
    void btnYoushikiClick();
    void OpenCustomerList();

    // The customer multi-selection (tests replace it); empty: the list of
    // billing customers "SEI".
    using TCustomerListFunc = std::function<Word(TComponent* Owner, TStringList* Codes)>;
    static void SetCustomerListFunc(TCustomerListFunc Func);

private:
    void FirstActivation();
    bool FirstChecks();
    bool AskZuiji();
    void CopyToEngine();
    void CalcShimebiLabel();
    void DateExit();
    void Select(TRadioButton* R);
    void Deselect(TRadioButton* R);
    void MiinsatsuClick();
    void SashikaeClick();
    void ShimePrtClick();
    void ZuiPrtClick();
    bool FInActivation = false;
};
