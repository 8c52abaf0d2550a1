#pragma once
// TFMQBImpBankCpnyBrof "銀行・支店の取り込み": banks and branches taken from
// a bank and branch list file. The user chooses banks (moving them from the
// list of the file to the list to take), then optionally branches of the
// chosen banks one bank at a time; the choice is stored by
// TDMQBDMBank::ImportList_To_DB.
#include "masters/QBDMBank.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class TEdit;
class TLabel;
class QListWidget;
class TComboBox;
class TRadioButton;
class TssButton;
class TssTabControl;

enum class TImpMode { impBankCpny, impBankBrof };
enum class TFromMenu { fmBankCpny, fmBankBrof, fmImpText };

class TFMQBImpBankCpnyBrof : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBImpBankCpnyBrof(TComponent* AOwner = nullptr);
    ~TFMQBImpBankCpnyBrof() override;

    void Execute_Cpny(TFromMenu LK_FromMenu);
    void Execute_Brof(TFromMenu LK_FromMenu, int LK_CpnyCD);
    bool IsImported() const { return FIsImported; }

    // The open-file dialog: answers the chosen file, empty when cancelled.
    // Tests replace it.
    using TOpenFileFunc = std::function<QString(QWidget* Parent, const QString& Preset)>;
    static void SetOpenFileFunc(TOpenFileFunc Func);

    TEdit* edtFile = nullptr;
    TssButton* btnChange = nullptr;
    TssTabControl* tabKana = nullptr;
    TLabel* lblLeft = nullptr;
    TLabel* lblRight = nullptr;
    QListWidget* lstLeft = nullptr;
    QListWidget* lstRight = nullptr;
    TssButton* btnAdd = nullptr;
    TssButton* btnAddAll = nullptr;
    TssButton* btnDel = nullptr;
    TssButton* btnDelAll = nullptr;
    // The caption of the two choices of how branches are taken.
    TLabel* lblBrofGroup = nullptr;
    TRadioButton* rbAllBrof = nullptr;
    TRadioButton* rbSelBrof = nullptr;
    TssButton* btnToBrof = nullptr;
    TssButton* btnImport = nullptr;
    TLabel* lblBank = nullptr;
    TComboBox* cmbBank = nullptr;
    TssButton* btnBackCpny = nullptr;
    TssButton* btnPrevBank = nullptr;
    TssButton* btnNextBank = nullptr;
    TssButton* btnCancel = nullptr;
    TLabel* lblGuide = nullptr;

    TDMQBDMBank* DMBank = nullptr;
    TImpBankCpnyList CpnyList;
    TImpBankBrofList BrofList;

    // The steps and moves as the buttons run them.
    void Move(bool ToRight, bool All);
    void ToBrofStep();
    void ToCpnyStep();
    void ImportClick();
    void ChangeFileClick();
    void FillLists();
    int CurrentBank() const;

    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    TImpMode FMode = TImpMode::impBankCpny;
    TFromMenu FFrom = TFromMenu::fmBankCpny;
    int FCpnyCD = 0;
    bool FIsImported = false;
    bool FOpened = false;
    void Start();
    bool ReadFile(const QString& Path);
    void ShowStep();
    void UpdateButtons();
    int SelectedBrofCount() const;
    int SelectedCpnyCount() const;
};
