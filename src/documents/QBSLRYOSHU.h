#pragma once
// TFMQBSLRYOSHU "領収書の印刷" (menu C2_1): the receipt menu with its three
// choices, "1 入金額の領収書", "2 現金売上額の領収書" and "3 請求額の領収書",
// by button or by number. A choice opens the settings screen of that
// choice through a new receipt controller and the menu stays open behind
// it; only 0 and F10 close the menu.
#include "masters/QBNumberMenu.h"

#include <functional>

class TssButton;

class TFMQBSLRYOSHU : public TFMQBNumberMenu {
    Q_OBJECT

public:
    explicit TFMQBSLRYOSHU(TComponent* AOwner = nullptr);
    ~TFMQBSLRYOSHU() override;

    // Shows the menu modally (the number is not used) until 0 or F10.
    // Answers the last choice made (1..3, 0 none).
    int Execute(int LK_MenuNo = 0);

    TssButton *btnNyukin = nullptr, *btnGenuri = nullptr, *btnSeikyu = nullptr, *btnF10 = nullptr;
    int FChoice = 0;

    // 1..3 opens that choice's screen, the menu staying open; 0 closes.
    void Choose(int No) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // How a choice opens its screen (tests replace it); empty: a new
    // receipt controller owned by the menu.
    using TOpenFunc = std::function<void(TComponent* Owner, const QString& Word)>;
    static void SetOpenFunc(TOpenFunc Func);
    // The word of a choice: "NYUKIN", "GENURI", "SEIKYU".
    static QString ChoiceWord(int No);
};
