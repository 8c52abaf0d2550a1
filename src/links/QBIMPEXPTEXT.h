#pragma once
// TFMQBIMPEXPTEXT: the master CSV exchange. "基本情報の切り出し" (menu I9_1):
// the user ticks the master kinds to write, chooses for each whether all
// records or a choice of them ("個別指定", TFMQBSLEXPITEM) go out, and writes
// one master CSV file per ticked kind through TDMIMPEXPTEXT, each into a
// file the save dialog names. Every written file is recorded in the
// operation log (process kind 17, the file's path as note); the folder is
// remembered as the export folder. "基本情報の取り込み" (menu I9_2): one kind
// and one file are read and shown in the import preview (TFMQBCFIMPTEXT),
// which stores them; banks and branches go to the bank list import.
//
// The dialog owns its data module, so the record choices stay for the next
// run while the dialog is open.
#include "shell/TFMWGPR_031.h"

#include <array>
#include <functional>

class TButton;
class TCheckBox;
class TPanel;
class QGroupBox;
class TRadioButton;
class TssPageControl;
class TssTabSheet;
class TDMIMPEXPTEXT;

class TFMQBIMPEXPTEXT : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIMPEXPTEXT(TComponent* AOwner = nullptr);
    ~TFMQBIMPEXPTEXT() override;

    // Shows the dialog modally (the menu id is set first).
    void Execute();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // The export run of "実行": the ticked kinds in the order customers,
    // suppliers, goods groups, goods, banks and branches, supplier accounts;
    // a kind whose save dialog is cancelled ends the run without a message.
    void btnKiriOKClick();
    // One kind: the file chosen, written and recorded; false when the user
    // cancelled or the file could not be written.
    bool ExportKind(int Kind);
    // Enables a kind's group, options and list button by its check box.
    void ApplyEnabling(int Kind);
    // The list button of a kind: the record choice; an empty choice puts
    // the kind back to all records.
    void btnItiranClick(int Kind);
    // The import run of "実行": the chosen kind's file read and previewed.
    void btnToriOKClick();

    // The record choice as the list button runs it (tests replace it; an
    // empty function restores the screen).
    using TRecordChoiceFunc = std::function<void(int Kind, TDMIMPEXPTEXT* DM)>;
    static void SetRecordChoiceFunc(TRecordChoiceFunc Func);

    TDMIMPEXPTEXT* DMIMPEXPTEXT = nullptr;
    TPanel* pnlTop = nullptr;
    TPanel* pnlTitle = nullptr;
    // The export page "切り出し" and the import page "取り込み".
    TssPageControl* pgcMain = nullptr;
    TssTabSheet* tabKiridashi = nullptr;
    TssTabSheet* tabTorikomi = nullptr;
    TPanel* pnlExport = nullptr;
    TCheckBox* cbxToku = nullptr;
    TCheckBox* cbxSire = nullptr;
    TCheckBox* cbxGrup = nullptr;
    TCheckBox* cbxGods = nullptr;
    TCheckBox* cbxCSKZ = nullptr;
    TCheckBox* cbxBank = nullptr;
    // By kind number (1..5; kind 6 has no group).
    std::array<QGroupBox*, 6> gbGrup{};
    std::array<TRadioButton*, 6> rbAll{};
    std::array<TRadioButton*, 6> rbKobetu{};
    std::array<TButton*, 6> btnItiran{};
    TButton* btnKiriOK = nullptr;
    TButton* btnKiriCancel = nullptr;
    TPanel* pnlImport = nullptr;
    std::array<TRadioButton*, 7> rbTorikomi{};  // by kind number 1..6
    TButton* btnToriOK = nullptr;
    TButton* btntoriCancel = nullptr;
    // Which panels the menu id shows: 1 export, 2 import, 0 both as pages
    // (F6 and Ctrl+Tab turn).
    int PanelMode() const { return FPanelMode; }
    // The export or the import panel active, the focus on its first entry.
    void ShowPanel(bool Import);

private:
    TCheckBox* KindCheck(int Kind) const;
    bool FChoosing = false;
    int FPanelMode = 1;
};
