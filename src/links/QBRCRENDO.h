#pragma once
// TFMQBRCRENDO: the accounting-link settings of the control row. In the mode
// "SHOW", on a peer PC and without the update right ("仕訳情報の確認") every
// setting is shown and none can be changed; otherwise ("ＫＷ連動機能の設定")
// F4 checks and stores them through TRendoSettings, which is how the link
// is switched on. A refused or failed store keeps the screen and the input.
// Also: the office-code window (F5), the journal access limit window (tool
// 1), the detail window of separate-PC operation and the settings list.
#include "links/QBRendoSettings.h"
#include "shell/TFMWGPR_011.h"

#include <functional>

class QGroupBox;
class TRadioButton;
class TssButton;
class TssComboBox;
class TaaInputDate;
class TaaMessageBar;

class TFMQBRCRENDO : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBRCRENDO(TComponent* AOwner = nullptr);
    ~TFMQBRCRENDO() override;

    // 115 after a store by F4, 121 after F10, 0 otherwise.
    Word Execute(const QString& LK_Mode);

    QGroupBox* gbxStart = nullptr;
    TRadioButton* rbRendoOn = nullptr;
    TRadioButton* rbRendoOff = nullptr;
    TaaInputDate* ipdStartYmd = nullptr; // 連動開始日, an era date
    QGroupBox* gbxSystem = nullptr;
    TRadioButton* rbKw2 = nullptr;
    TRadioButton* rbKw3 = nullptr;
    TRadioButton* rbKw4 = nullptr;
    QGroupBox* gbxRendo = nullptr;
    TRadioButton* rbSamePc = nullptr;
    TRadioButton* rbSepPc = nullptr;
    TssButton* btnDetail = nullptr;
    QGroupBox* gbxRules = nullptr;
    TssComboBox* cbxRule[6] = {};
    QGroupBox* gbxCstm = nullptr;
    TRadioButton* rbCstmOn = nullptr;
    TRadioButton* rbCstmOff = nullptr;
    QGroupBox* gbxCstmSlip = nullptr;
    TRadioButton* rbCstmSlip[3] = {}; // 請求先コード, 子得意先コード, 連動しない
    QGroupBox* gbxClss = nullptr;
    TRadioButton* rbClssOn = nullptr;
    TRadioButton* rbClssOff = nullptr;
    TRadioButton* rbClss[3] = {}; // 部門, the partner category, 担当者
    TaaMessageBar* mbarClss = nullptr;
    QGroupBox* gbxOtln = nullptr;
    TRadioButton* rbOtln1 = nullptr;
    TRadioButton* rbOtln2 = nullptr;
    TaaMessageBar* mbarOtln = nullptr;
    QGroupBox* gbxDrft = nullptr;
    TRadioButton* rbDrft1 = nullptr;
    TRadioButton* rbDrft2 = nullptr;

    QString FMode;
    // 連動しない entered since the settings were shown: every group greys.
    bool FLinkSwitchedOff = false;
    Word RetKey = 0;
    // A store succeeded while the screen was open (by F4, F10 or a print
    // button): the menu's usable entries follow the link.
    bool StoredOnce = false;
    TRendoSettings Stored;

    // Edit mode with the update right, not a peer.
    bool CanEdit() const;
    // Shows S and enables what the mode and the choices allow.
    void ShowSettings(const TRendoSettings& S);
    TRendoSettings Entered() const;
    // The start date entered (yyyymmdd), 0 when none or not a date.
    int StartYmd() const;
    void SetStartYmd(int Ymd);
    // The checks before storing; false (message shown, focus on the field
    // named) when the change is refused.
    bool CheckSettings();
    // Checks and stores (F4 asks first); false when nothing was stored.
    bool Save(bool ByF4);
    bool IsChangeRendoSystem() const;

    void btnF4Click();
    void btnF5Click();
    void btnF10Click();
    void PrintList(bool Preview);

    // The settings list; the tests replace it.
    static std::function<void(TFMQBRCRENDO* Screen)>& PrintProc();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    void UpdateEnabling();
    // Enter: the next setting in the screen's order, or the store.
    bool EnterKey(QWidget* Focus);
    // The field after Focus in the tab order; of a group of radio buttons
    // only the checked one is a stop.
    void FocusNextField(QWidget* Focus);
    bool AskAndSave();
    bool bC6 = false;
    // The start date as it was on entering the field; F1 out of the field
    // brings it back.
    int dOldValue = 0;
};
