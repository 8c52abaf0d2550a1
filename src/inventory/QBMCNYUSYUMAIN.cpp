/*
 * Runs one stock slip entry as a chain of states, DATE, MENU and IP, in which Step calls itself
 * for the next. FormCreate makes the slip model and the display controller that the input screen
 * borrows, and Execute starts the chain. End releases the controller when the method choice is
 * given up or the screen has closed.
 */
#include "inventory/QBMCNYUSYUMAIN.h"

#include "inventory/QBIPFurikae.h"
#include "inventory/QBIPNYUKO.h"
#include "inventory/QBIPSYUKO.h"
#include "inventory/QBInventoryHooks.h"
#include "inventory/QBMCNYUSYUDISP.h"
#include "inventory/QBMENUSLIP3.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QCoreApplication>
#include <memory>

TFMQBMCNYUSYUMAIN::TFMQBMCNYUSYUMAIN(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCNYUSYUMAIN"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCNYUSYUMAIN"));
    DoCreate();
}

TFMQBMCNYUSYUMAIN::~TFMQBMCNYUSYUMAIN()
{
    DoDestroy();
}

void TFMQBMCNYUSYUMAIN::FormCreate(TObject* Sender)
{
    TFMWGPR_041::FormCreate(Sender);
    DMQBPRMSLIP = new TDMQBPRMSLIP(this);
    DMQBPRMSLIP->Initialize();
    FMQBMCNYUSYUDISP = new TFMQBMCNYUSYUDISP(this);
    SubMenuNo = 0;
}

void TFMQBMCNYUSYUMAIN::FormDestroy(TObject* Sender)
{
    // The input screen goes first: it still uses the model.
    delete InputScreen;
    InputScreen = nullptr;
    delete FMQBMCNYUSYUDISP;
    FMQBMCNYUSYUDISP = nullptr;
    delete DMQBPRMSLIP;
    DMQBPRMSLIP = nullptr;
    TFMWGPR_041::FormDestroy(Sender);
}

void TFMQBMCNYUSYUMAIN::Execute(int MenuNo)
{
    FMenuNo = MenuNo;
    Step(QStringLiteral("DATE"));
}

void TFMQBMCNYUSYUMAIN::End()
{
    Release();
}

void TFMQBMCNYUSYUMAIN::Step(const QString& State)
{
    if (State == QLatin1String("DATE")) {
        DMQBPRMSLIP->Init_YMD = TLK_EXEINFO.WorkYmd;
        // Only issues and receipts have a choice of method; a transfer goes straight to the input
        // screen.
        Step(FMenuNo == 1 || FMenuNo == 2 ? QStringLiteral("MENU") : QStringLiteral("IP"));
    } else if (State == QLatin1String("MENU")) {
        int method = SubMenuNo;
        // A SubMenuNo other than 0 skips the question: 2, for example, leads directly to
        // SPattern_CODE.
        if (method == 0) {
            const QString kind = FMenuNo == 1 ? QStringLiteral("S") : QStringLiteral("N");
            Word r = 0;
            if (QBInventoryHooks().InputMethod) {
                r = Word(QBInventoryHooks().InputMethod(this, kind, method));
            } else {
                std::unique_ptr<TFMQBMENUIPSLIP3> dialog(new TFMQBMENUIPSLIP3(this));
                r = dialog->Execute(kind, method);
            }
            // Lets pending events, such as repaints behind the closed dialog, run before the next
            // screen is built.
            QCoreApplication::processEvents();
            // Any answer but 13 ends the entry, including 121 for the full menu.
            if (r != 13) {
                End();
                return;
            }
        }
        DMQBPRMSLIP->Pattern = method == 1 ? SPattern_LIST : SPattern_CODE;
        Step(QStringLiteral("IP"));
    } else if (State == QLatin1String("IP")) {
        DMQBPRMSLIP->Mode = SMode_New;
        DMQBPRMSLIP->Menu = FMenuNo == 1 ? SMenu_Syuko : FMenuNo == 2 ? SMenu_Nyuko : SMenu_Furi;
        // Set before the screen starts, so that no close is missed. InputScreen is cleared first,
        // which keeps FormDestroy from deleting the screen whose close is being reported.
        FAfterExecute = [this](TObject*) {
            InputScreen = nullptr;
            End();
        };
        TFMQBIPNyuSyuBase* f = nullptr;
        if (FMenuNo == 1)
            f = TFMWGPR_001::Create<TFMQBIPSYUKO>(this);
        else if (FMenuNo == 2)
            f = TFMWGPR_001::Create<TFMQBIPNYUKO>(this);
        else
            f = TFMWGPR_001::Create<TFMQBIPFurikae>(this);
        InputScreen = f;
        f->SetMenuString(MenuString());
        // Lent only: the display controller stays owned here and is deleted after the screen.
        f->LK_FMQBMCSLIPDISP = FMQBMCNYUSYUDISP;
        f->ExecuteIP(DMQBPRMSLIP);
    }
}
