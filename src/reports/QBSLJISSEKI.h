#pragma once
// TFMQBSLJISSEKI: "実績登録の選択" ("実績確認の選択" on a peer PC) - which
// past results to show or enter: the whole company, customers, goods,
// goods groups, staff, departments and categories of the sales side (1-7)
// and of the purchase side (11-17), by a click or by their number. Keys
// the company does not use cannot be chosen.
#include "shell/TFMWGPR_031.h"

#include <QSet>
#include <functional>

class TPanel;
class TLabel;
class TssButton;
class TssEdit;

class TFMQBSLJISSEKI : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBSLJISSEKI(TComponent* AOwner = nullptr);
    ~TFMQBSLJISSEKI() override;

    // Shows the menu modally.
    void Execute();

    // Opens the screen of a mode (tests replace it); answers its result.
    using TOpenFunc = std::function<Word(TFMQBSLJISSEKI* Menu, int Mode)>;
    static void SetOpenFunc(TOpenFunc Func);

    // Button of number No (1..7, 11..17).
    TssButton* Entry(int No) const;
    TssEdit* edtNo2 = nullptr;
    TPanel* pnlNo2 = nullptr;
    TPanel* pnlUri = nullptr;
    TPanel* pnlSii = nullptr;
    TssButton* btnF10 = nullptr;
    // The numbers of keys the company does not use.
    QSet<int> FNotUsable;

    // Opens the screen of number No (clicked when FromClick).
    void Choose(int No, bool FromClick);
    void NumberEntered();
    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    TssButton* FEntries[18] = {};
};
