#pragma once
// TFMQBMCSLIPMAIN: the controller behind the fourteen slip-entry menu
// entries (sales, purchases, receipts, payments). It takes the working date
// into a fresh slip model, asks for the input method of goods slips unless
// the menu entry fixed it, opens the input screen of the slip kind modeless
// and releases itself when that screen closes.
//
// The input screens register themselves by class name
// (RegisterSlipInputScreen); a screen that is not there is reported through
// OnScreenMissing and the controller ends.
#include "shell/TFMWGPR_041.h"

#include <QString>
#include <functional>

class TDMQBPRMSLIP;
class TFMQBMCSLIPDISP;
class TFMQBMCSLIPMAIN;

// Creates, prepares and shows the input screen (owner: the controller);
// answers the screen, nullptr when it could not be opened.
using TSlipInputScreenFactory = std::function<TFMWGPR_001*(TFMQBMCSLIPMAIN* Controller)>;
void RegisterSlipInputScreen(const QString& ClassName, TSlipInputScreenFactory Factory);
void UnregisterSlipInputScreen(const QString& ClassName);

class TFMQBMCSLIPMAIN : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCSLIPMAIN(TComponent* AOwner = nullptr);
    ~TFMQBMCSLIPMAIN() override;

    // MenuNo 1..14 (A2_1, A2_2, B1_1, B1_2, C1_1..C1_4, D1_1..D1_4, C1_7,
    // D1_7). Returns once the input screen is shown, or after the
    // controller has released itself.
    void Execute(int MenuNo);

    int FMenuNo = 0;
    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;
    // The stored-slip display controller handed to the goods screens.
    TFMQBMCSLIPDISP* FMQBMCSLIPDISP = nullptr;
    bool IsUseGoodsDict = false;
    // The input method fixed by the caller (0: ask).
    int SubMenuNo = 0;
    // Told the class of an input screen that this version does not have.
    std::function<void(const QString& ClassName)> OnScreenMissing;

    // The input screen class of a menu number, empty outside 1..14.
    static QString InputScreenClass(int MenuNo);

    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;

private:
    void StepDate();
    void StepMenu();
    void StepIP();
    void End();
};
