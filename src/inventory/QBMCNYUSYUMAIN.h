#pragma once
// TFMQBMCNYUSYUMAIN: the controller behind the stock slip menu entries
// "B4_1" (issues to customers), "B4_2" (receipts from suppliers) and "B4_3"
// (transfers between warehouses). It takes the working date into a fresh
// slip model, asks for the input method of issues and receipts, opens the
// input screen modeless and releases itself when that screen closes. It
// holds a display controller for the screen's "直前確認".
#include "shell/TFMWGPR_041.h"

class TDMQBPRMSLIP;
class TFMQBMCNYUSYUDISP;
class TFMQBIPNyuSyuBase;

class TFMQBMCNYUSYUMAIN : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCNYUSYUMAIN(TComponent* AOwner = nullptr);
    ~TFMQBMCNYUSYUMAIN() override;

    // MenuNo 1 issue, 2 receipt, 3 transfer. Returns once the input screen
    // is shown, or after the controller has released itself.
    void Execute(int MenuNo);

    int FMenuNo = 0;
    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;
    TFMQBMCNYUSYUDISP* FMQBMCNYUSYUDISP = nullptr;
    // The input method fixed by the caller (0: ask).
    int SubMenuNo = 0;
    // The input screen while it is open.
    TFMQBIPNyuSyuBase* InputScreen = nullptr;

    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;

private:
    void Step(const QString& State);
    void End();
};
