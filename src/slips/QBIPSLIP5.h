#pragma once
// TFMQBIPSLIP5: the inquiry and correction of one stored receipt slip
// ("売掛入金伝票の問合せ", slip kind 4); TFMQBIPSLIP6 is its twin for
// payment slips (kind 8, suppliers). The stored-slip display controller
// opens it with its slip model: display mode shows the slip with its print
// and journal states and pages through the caller's list (F2/F3/Enter),
// prints the receipt (F7), starts a correction (F5) or a deletion (F6).
// Correction mode edits a working copy (Slip_Rec, MList) field by field and
// recalculates tax and totals after each change; nothing reaches the model
// before the final confirmation, which checks the slip, asks, prepares the
// record and stores it in place, by reversal (a minus slip, then the
// corrected slip entered and stored together with it) or as a corrected
// imported slip. A store that did not commit keeps the form in correction
// mode with the edits.
//
// The form takes the slip from the model whenever it becomes the active
// window again after another non-modal window, not after its own boxes and
// dialogs.
//
// The unit is split over:
//   QBIPSLIP5.cpp        creation, layout, loading and showing, display mode
//   QBIPSLIP5_Edit.cpp   correction mode: fields, keys, recalculation
//   QBIPSLIP5_Store.cpp  starting a correction or deletion, checks, storing
#include "platform/rtl/Currency.h"
#include "shell/QBMessage.h"
#include "shell/TFMWGPR_011.h"
#include "masters/QBSlipRecords.h"

#include "masters/QBSLSIIRE.h"
#include "masters/QBSLTOKU.h"
#include "slips/QBSlipPartnerHold.h"

#include <QApplication>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class TDMQBPRMSLIP;
class TObj_List;
class TssEdit;
class TssComboBox;
class TPanel;
class QLabel;
class QWidget;
class QEvent;

class TFMQBIPSLIP5 : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBIPSLIP5(TComponent* AOwner = nullptr);
    ~TFMQBIPSLIP5() override;

    // ---- entry points ----
    void ExecuteCR(TDMQBPRMSLIP* LK_DMQBPRMSlip, int LK_Modify, int LK_Print, TSlip_ChangeEvent OnPrevSlip,
                   TSlip_ChangeEvent OnNextSlip, TNotifyEvent OnCloseSlip);
    void ExecuteReadDataCR(TDMQBPRMSLIP* LK_DMQBPRMSlip, int LK_Modify, int LK_Print, TWKSlip_ChangeEvent OnPrevSlipWK,
                           TWKSlip_ChangeEvent OnNextSlipWK, TNotifyEvent OnCloseSlip);
    bool ExecuteReadDataAuto(TDMQBPRMSLIP* LK_DMQBPRMSlip, int LK_Modify, int LK_Print);
    void ExecuteCSVDataCR(TDMQBPRMSLIP* LK_DMQBPRMSlip, int LK_Idx, int LK_Modify, int LK_Print,
                          TCSVSlip_ChangeEvent OnPrevSlipCSV, TCSVSlip_ChangeEvent OnNextSlipCSV,
                          TNotifyEvent OnCloseSlip);
    Word Return(bool& IsRN) const;

    // ---- state ----
    TDMQBPRMSLIP* DMQBPRMSlip = nullptr;
    int FModify = 0;
    int FPrint = 0;
    TSlip_ChangeEvent FOnPrevSlip, FOnNextSlip;
    TWKSlip_ChangeEvent FOnPrevSlipWK, FOnNextSlipWK;
    TCSVSlip_ChangeEvent FOnPrevSlipCSV, FOnNextSlipCSV;
    TNotifyEvent FOnCloseSlip;
    int FKnd_ReadData = 0;
    bool IsFromCSV = false;
    int SlipIndex = 0;
    TSlip_Rec Slip_Rec{};
    TObj_List* MList = nullptr;
    bool FIsRN = false;
    Word RetKey = 0;
    bool FIsExec = false;
    QString OldValue;
    int OldDate = 0;
    // The date group the focus is in (1 the slip date, 2 the due date, 0 none):
    // moving inside a group keeps the date it showed when it was entered.
    int FDateGroup = 0;
    int ErrCode = 0;
    bool IsLastKakunin = false;
    bool IsInpClssCD = false;
    bool IsOpenCmtx = false;
    QStringList TradeSeqList;
    TQBSLTOKU_AP_Rec SLTOKU_AP_Rec{};
    TQBSLSIIRE_AP_Rec SLSIIRE_AP_Rec{};
    int FJigyoMaxValue = 0;
    // The tax codes of the lines after the last recalculation (payments).
    QStringList FLastWTax;

    // ---- side ----
    bool IsPay() const { return FPay; }
    int SlipKind() const { return FPay ? 8 : 4; }
    // 0 none, 1 cash, 2 bank, 3 bill, 4 other, 5 electronic claim.
    int RcvKind() const;
    bool IsReversal() const { return Slip_Rec.KND_UPD_DEL == 3 || Slip_Rec.KND_UPD_DEL == 5; }
    bool IsEditMode() const;
    // The line holding the shown rate (line 1 of a bank slip with two lines).
    int RateLine() const;
    TMeisai_Rec LineAt(int Index) const;
    void SetLine(int Index, const TMeisai_Rec& Line);
    int LineCount() const;

    // ---- controls ----
    TPanel* pnlIpHead = nullptr;
    QLabel* lblSlipStatus = nullptr;
    QLabel* lblSlipCaption = nullptr;
    QLabel* lblIpKbnTL = nullptr;
    QLabel* lblIpKbn = nullptr;
    QLabel* lblItemCd = nullptr;
    QLabel* lblItemNm = nullptr;
    QLabel* lblBkNmTL = nullptr;
    QLabel* lblBkNm = nullptr;
    QLabel* lblKozaNoTL = nullptr;
    QLabel* lblKozaNo = nullptr;
    TPanel* pnlLine2 = nullptr;
    QLabel* lblCstmTL = nullptr;
    TssEdit* edtCstmCd = nullptr;
    QLabel* lblCstmNm = nullptr;
    QLabel* lblTrdYMDTL = nullptr;
    TssEdit* edtTrdY = nullptr;
    TssEdit* edtTrdM = nullptr;
    TssEdit* edtTrdD = nullptr;
    QLabel* lblTrdNoTL = nullptr;
    TssComboBox* cbxTrdNo = nullptr;
    QLabel* lblGakTL = nullptr;
    TssEdit* edtGak = nullptr;
    QLabel* lblFuriGakTL = nullptr;
    TssEdit* edtFuriGak = nullptr;
    QLabel* lblZeiGakTL = nullptr;
    TssEdit* edtZeiGakC = nullptr;
    QLabel* lblRitTL = nullptr;
    QLabel* lblRit = nullptr;
    QLabel* lblTotalTL = nullptr;
    QLabel* lblTotalGak = nullptr;
    QLabel* lblDrftNoTL = nullptr;
    TssEdit* edtDrftNo = nullptr;
    QLabel* lblDrftYMDTL = nullptr;
    TssEdit* edtDrftY = nullptr;
    TssEdit* edtDrftM = nullptr;
    TssEdit* edtDrftD = nullptr;
    TPanel* pnlLine3 = nullptr;
    QLabel* lblClssTL = nullptr;
    TssEdit* edtClssCd = nullptr;
    QLabel* lblClssNm = nullptr;
    QLabel* lblOtlnTL = nullptr;
    TssEdit* edtOtln = nullptr;
    QLabel* lblStlYMDTL = nullptr;
    QLabel* lblStlYMD = nullptr;
    TPanel* pnlDispInfo = nullptr;
    QLabel* lblBilPrtTL = nullptr;
    QLabel* lblBilPrt = nullptr;
    QLabel* lblMotoPrtTL = nullptr;
    QLabel* lblMotoPrt = nullptr;
    QLabel* lblRctPrtTL = nullptr;
    QLabel* lblRctPrt = nullptr;
    QLabel* lblKwCnv = nullptr;
    QLabel* lblRNo = nullptr;
    QLabel* lblInpId = nullptr;
    QLabel* lblFromCSV = nullptr;
    // The fields' panels, each with the fields on it.
    struct TFieldPanel {
        TPanel* Panel;
        QList<QWidget*> Fields;
    };
    QList<TFieldPanel> FFieldPanels;

    // ---- the windows it opens (tests answer them) ----
    std::function<Word(int& Code)> PartnerList;
    std::function<Word(int& Code)> ClssList;
    std::function<Word(QString& Otln)> OtlnList;
    std::function<Word(int& BankSeq)> KozaList;
    std::function<Word(int Kind, int& Pattern)> AfterSlipAsk;
    // TFMQBMsgCheckBil / TFMQBMsgCheckBil2: Yotei 0 for the first.
    std::function<Word(int TrdYmd, int YoteiYmd, int PrtYmd, int Code, int& Pattern)> CheckBilAsk;
    std::function<Word(TMeisai_Rec& Line, QPoint At, bool ReadOnly)> CmtxAsk;
    std::function<Word(const QString& MenuID)> InputDefAsk;
    std::function<void(int Code)> PartnerInfo;

    // ---- display (QBIPSLIP5.cpp) ----
    void ClearForm();
    void Reload();
    void ActivationRoutine();
    void ShowCaptions();
    void ShowFields();
    void ShowFooter();
    void EnterDisplayState();
    void SetDisplayKeys();
    bool CanCorrect() const;
    bool CanDelete() const;
    bool CanPrint() const;
    void PageSlip(bool Next);
    void PrintReceipt();
    void OpenPartnerInfo();

    // ---- correction (QBIPSLIP5_Edit.cpp) ----
    void PrepareCorrection();
    void EnterEditState();
    void ApplyEnabling();
    void SetEditKeys(QWidget* Field);
    void BindEditKeys();
    bool IsFieldEnabled(QWidget* Field) const;
    // The fields in Enter order.
    QList<QWidget*> FieldOrder() const;
    QWidget* FirstField() const;
    QWidget* CurrentField() const;
    // Takes the field's value (Key: the key leaving it, 13 Enter, 112 F1,
    // 0 otherwise); false when the field keeps the focus.
    bool LeaveField(QWidget* Field, Word Key);
    // LeaveField's tests and taking of the value.
    bool TakeField(QWidget* Field, Word Key);
    void EnterField(QWidget* Field);
    // The panel a field sits on (the three parts of a date share one);
    // null for a widget that is no field.
    TPanel* FieldPanel(QWidget* Field) const;
    // Entered: the field's panel takes the active-edit colour; else its
    // line's colour.
    void MarkFieldPanel(QWidget* Field, bool Entered);
    void MoveNext(QWidget* From);
    // The test of a date group the focus leaves for Target (null: out of
    // the fields); false when the date's year took the focus.
    bool LeaveDateGroups(QWidget* From, QWidget* Target, Word Key);
    void MovePrev(QWidget* From);
    void FocusField(QWidget* Field);
    void Recalc();
    void NextRate(int LineIndex);
    void ChooseAccount();
    void TestBankAccount();
    bool AcceptPartnerCode(int Code);
    bool AcceptClssCode(const QString& Text, int& Code);
    int BuildDate(int EraYear, int Month, int Day) const;
    bool TestDate(int Ymd);
    void CancelCorrection();
    void SetRateIndex(TMeisai_Rec& Line);
    bool OpenTaxDialog(int LineIndex, QWidget* At);
    bool CheckX7X8(bool Show);

    // ---- start, checks, storing (QBIPSLIP5_Store.cpp) ----
    void StartCorrection();
    void StartDeletion();
    void OnArriveConfirm();
    void ConfirmProcedure();
    bool FinalChecks();
    bool CheckInvoicedPeriod();
    void StorePreparation();
    void OffsetReminder(const QString& Word);

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormDestroy(TObject* Sender) override;
    void Activate() override;
    void Deactivate() override;
    void btnF1Click(TObject* Sender) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    // Counts the activation routine's runs (tests see whether a return to
    // the form reloaded it).
    int ActivationCount = 0;
    // The final confirmation is queued (the focus arrived on edtNo).
    bool ConfirmQueued = false;

protected:
    TFMQBIPSLIP5(TComponent* AOwner, bool Pay);
    bool FPay = false;
    // The partner of a slip being corrected is held for this workstation
    // (TQBSlipPartnerHold, under the screen's menu); a slip only shown
    // holds nothing.
    TQBSlipPartnerHold FPartnerHold;
    // Own modal windows open: their closing must not reload.
    int FOwnModal = 0;
    bool FLeftToOther = false;
    bool FShownOnce = false;
    QPointer<QWidget> FCurrent;
    // Guards a field's exit against running twice for one move.
    bool FMoving = false;
    void Build();
    // Runs a modal window of the form (no reload on return). A press the
    // window interrupted ends with a release posted to the focused control.
    template <class F>
    auto OwnModal(F&& Fn)
    {
        ++FOwnModal;
        struct G {
            int& N;
            ~G()
            {
                --N;
                QBEndMouseCapture(QApplication::focusWidget());
            }
        } g{FOwnModal};
        return Fn();
    }
    QString SideName() const { return FPay ? QStringLiteral("支払") : QStringLiteral("入金"); }
    QColor SideColor() const;
};

// The stored-slip display controller's classes for kinds 4 and 8.
void RegisterMoneySlipDisplayScreens();
