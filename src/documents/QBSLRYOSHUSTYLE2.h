#pragma once
// TFMQBSLRYOSHUSTYLE2 "領収書様式選択": the receipt columns of the
// print-style row QB_PRTSTYLE (REC_NO 0): overlay colour and font, which
// items print, the own-company block and the message. "ＯＫ" stores row 0
// (with an operation-log line in the same transaction) and closes;
// "ﾌﾟﾚﾋﾞｭｰ" shows the sample receipt with the settings on screen, kept in
// memory, so a preview never changes a row other workstations read.
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <vector>

class QGroupBox;
class TComboBox;
class TPanel;
class TssButton;
class TssCheckBox;
class TssEdit;
class TssPageControl;
class TssTabSheet;
class TDMQBSTRYOSHU;

class TFMQBSLRYOSHUSTYLE2 : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBSLRYOSHUSTYLE2(TComponent* AOwner = nullptr);
    ~TFMQBSLRYOSHUSTYLE2() override;

    // Reads the update right of "C2_2" and shows the screen modally.
    void Execute();

    bool FIsCanUpdate = false;
    int FOvlColor = 0;

    TssPageControl* pcStyle = nullptr;
    TssTabSheet *tsForm = nullptr, *tsKan = nullptr, *tsMsg = nullptr;
    TssCheckBox* ckxColor = nullptr;
    TPanel* pnlColor = nullptr;
    TssButton *btnColor = nullptr, *btnStdColor = nullptr;
    TComboBox* cmbFont = nullptr;
    TssCheckBox *ckxSample = nullptr, *ckxPostMark = nullptr, *ckxPhone = nullptr, *ckxTanto = nullptr,
                *ckxRcvDay = nullptr, *ckxKingaku = nullptr;
    TssEdit *edtNm1 = nullptr, *edtNm2 = nullptr, *edtPostNm = nullptr, *edtDaihyo = nullptr, *edtPost = nullptr,
            *edtAdd1 = nullptr, *edtAdd2 = nullptr, *edtTel = nullptr, *edtFax = nullptr;
    TssButton* btnCopyKihon = nullptr;
    TssEdit* edtMsg = nullptr;
    TssButton *btnPreview = nullptr, *btnOk = nullptr, *btnCancel = nullptr;

    // Shows row 0 (defaults when there is none).
    void LoadStyle();
    // Stores the screen into row 0; false after an error (shown).
    bool StoreStyle();
    // The screen's settings into a receipt module (the sample's settings).
    void SettingsInto(TDMQBSTRYOSHU* M) const;
    void SetColour(int Colour);

    void btnOkClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void btnPreviewClick(TObject* Sender);
    void btnCopyKihonClick(TObject* Sender);

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    Word ReturnKey = 3;

private:
    std::vector<std::vector<QWidget*>> FPageFields;
    bool FShownOnce = false;
    QString FEnterText;
};
