#pragma once
// TFMQBRCSYSCTRL01: "ユーザ別制御情報" - the logged-in user's own settings:
// what Enter does in the customer, supplier and goods lists when their
// entry field is empty, what choosing the selected code again does, and the
// background colour of the focused entry field (the user's row of
// QB_PSWDMSTR); and, on this PC, how the e-mail button of the estimate
// screens works (QB2.INI [TFMQBIPESTM] "EMailKind").
//
// OK stores the user's row in one transaction with its operation-log
// record; only after the commit are the e-mail setting written and the
// colour applied. A store that failed says why and keeps the window open
// with the user's choices.
#include "shell/TFMWGPR_031.h"

#include "platform/vcl/Graphics.h"

class TButton;
class TPanel;
class TLabel;
class TssCheckBox;
class TssRadioButton;
class QGroupBox;

// The focused-field colour back to the default (the window colour).
void ResetFocusBackColor();

class TFMQBRCSYSCTRL01 : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBRCSYSCTRL01(TComponent* AOwner = nullptr);
    ~TFMQBRCSYSCTRL01() override;

    // FIsCanUpdate := the update right of the menu; shows the window
    // modally. 13 when the settings were stored, else 0.
    Word execute();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    TPanel* PnlUserNM = nullptr;
    QGroupBox* grpList = nullptr;
    QGroupBox* grpEnter = nullptr;
    QGroupBox* grpSelect = nullptr;
    TssRadioButton* rabSearch = nullptr;
    TssRadioButton* rabSelect = nullptr;
    TssRadioButton* rabReselect = nullptr;
    TssRadioButton* rabCancelSelection = nullptr;
    QGroupBox* grpMail = nullptr;
    TPanel* pnlExeMail = nullptr;
    TPanel* pnlSaveMail = nullptr;
    TssRadioButton* rabExeMail = nullptr;
    TssRadioButton* rabSaveMail = nullptr;
    TLabel* lblExeMail = nullptr;
    TLabel* lblSaveMail = nullptr;
    QGroupBox* grpSaveKind = nullptr;
    TssRadioButton* rabSaveTxt = nullptr;
    TssRadioButton* rabSaveEml = nullptr;
    QGroupBox* grpColor = nullptr;
    TssCheckBox* chxIsUseFocusBackColor = nullptr;
    TPanel* pnlFocusBackColor = nullptr;
    TButton* btnFocusBackColor = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;

    bool FIsCanUpdate = false;
    bool FIsUseEMail = true;
    Word RetKey = 0;

    // The colour dialog on the panel's colour (the check box ticked).
    void ChooseColor();
    // Stores and applies the settings; false when the store failed (the
    // message was shown).
    bool Store();

private:
    void OkClick();
    void MailKindChanged();
    void ColorCheckChanged();
    QString MailKind() const;
};
