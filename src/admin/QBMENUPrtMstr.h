#pragma once
// TFMQBMENUPRTMSTR: "基本情報一覧の印刷", the numbered menu of the lists of
// the company's basic information (menu id "H7_1"). Entries 1-4 (own
// company, own bank accounts, system control, consumption tax) go through
// the output choice TFMQBDLGPrtPre; entries 5-14 (the master lists) open
// the print-condition dialogs of the master subsystems, which have their
// own output buttons. An entry is enabled exactly when the user may output
// its menu id (CanOutputMenu) and the feature it lists is in use.
#include "shell/TFMWGPR_031.h"

#include <array>
#include <functional>

class TssPanel;
class TssButton;
class TssLabel;
class TEdit;
class TLabel;

class TFMQBMENUPRTMSTR : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMENUPRTMSTR(TComponent* AOwner = nullptr);
    ~TFMQBMENUPRTMSTR() override;

    // Shows the menu modally; 121 when it was closed by F10, else 0.
    Word Execute();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    TssPanel* pnlSub = nullptr;
    // The fourteen entries in table order (btnC1 .. btnC9, btnSoko, btnC10
    // .. btnC13).
    std::array<TssButton*, 14> Entries{};
    TssPanel* pnlMsg = nullptr;
    TLabel* imgHeart = nullptr;
    TssLabel* lblMsg = nullptr;
    TssPanel* pnlMenuNo = nullptr;
    TEdit* edtMenu = nullptr;
    TssPanel* plnMsg = nullptr;
    TssButton* btnF10 = nullptr;

    // Entry: 1..14. Chooses the entry as its click does (nothing when it is
    // disabled).
    void ChooseEntry(int Entry);
    // Enter in the number field with its text.
    void MenuNumberEnter();
    // The number under which an entry can be chosen (0: not by number).
    int MenuNo(int Entry) const { return Menu_No[Entry - 1]; }
    // The right ids of an entry in the running program (main or variant).
    static QStringList EntryMenuIds(int Entry);
    // The id an entry's list runs under: of its ids the last that allows
    // output (the entry is enabled by any of them), else its last id.
    static QString EntryOutputMenuId(int Entry);

    // The print-condition dialogs of the master lists (entries 5..14)
    // belong to the master subsystems, which register them here; an entry
    // without one does nothing. Owner: the menu.
    using TEntryFunc = std::function<void(TComponent* Owner)>;
    static TEntryFunc SetEntryFunc(int Entry, TEntryFunc Func);
    // Replaces the output choice of entries 1..4 (tests): the mode.
    using TPrtPreFunc = std::function<void(TComponent* Owner, int Mode)>;
    static void SetPrtPreFunc(TPrtPreFunc Func);

private:
    bool IsSmallEdition() const;
    void SetRights();
    void SetMenuNumbers();
    // The number panel's colour while the number field has not the focus.
    TColor MenuNoPanelColor() const;

    Word RetKey = 0;
    std::array<int, 14> Menu_No{};
};
