#pragma once
// TFMQBSLRYOSHUSTYLE2 "領収書様式選択": the receipt columns of the
// print-style row QB_PRTSTYLE (REC_NO 0): overlay colour and font, which
// items print, the own-company block and the message. "ＯＫ" stores row 0
// (with an operation-log line in the same transaction) and closes;
// "ﾌﾟﾚﾋﾞｭｰ" shows the sample receipt with the settings on screen, kept in
// memory, so a preview never changes a row other workstations read.
#include "documents/QBStyleSelect.h"

#include <QString>

class TDMQBSTRYOSHU;

class TFMQBSLRYOSHUSTYLE2 : public TFMQBStyleSelect {
    Q_OBJECT

public:
    explicit TFMQBSLRYOSHUSTYLE2(TComponent* AOwner = nullptr);
    ~TFMQBSLRYOSHUSTYLE2() override;

    // Reads the update right of "C2_2" and shows the screen modally; Retkey
    // 13 after a store with OK, 3 otherwise.
    void Execute();

    TssTabSheet *tsForm = nullptr, *tsKan = nullptr, *tsMsg = nullptr;
    TssCheckBox* ckxColor = nullptr;
    TPanel* pnlColor = nullptr;
    TssButton *btnColor = nullptr, *btnStdColor = nullptr;
    TComboBox* cmbFont = nullptr;
    QGroupBox* gbxItems = nullptr;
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

    void btnOkClick(TObject* /*Sender*/) { OkClick(); }
    void btnCancelClick(TObject* /*Sender*/) { CancelClick(); }
    void btnPreviewClick(TObject* /*Sender*/) { PreviewClick(); }
    void btnCopyKihonClick(TObject* Sender);

    // No size of the receipt's fixed form can be chosen.
    QString SizeWarning() const override { return QString(); }

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    using TFMQBStyleSelect::FormKeyDown;

protected:
    bool StoreInForce() override { return StoreStyle(); }
    void ShowSizeControls() override {}
    // The sample prints from the settings on screen: nothing is stored for
    // it and nothing is removed afterwards.
    bool StoreScratch(int /*Scratch*/) override { return true; }
    void PrintSample(int Scratch) override;
    QStringList ScratchDeletes() const override { return {}; }
    QList<TssTabSheet*> KeyPages() const override { return {tsForm, tsKan, tsMsg}; }
    bool EnterTurnsFromButton() const override { return true; }

private:
    TOwnCompanyEdits OwnCompany() const;
    // The edit being edited and its text on entry.
    TssEdit* FsEdit = nullptr;
    QString FEnterText;
};
