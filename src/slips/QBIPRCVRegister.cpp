// The receipt and payment list screens as the slip-entry controller opens
// them.
#include "slips/QBIPSLIP3A.h"
#include "slips/QBIPSLIP3B.h"
#include "slips/QBIPSLIP4A.h"
#include "slips/QBIPSLIP4B.h"
#include "slips/QBMCSLIPMAIN.h"

namespace {

template <class T>
TSlipInputScreenFactory MoneySlipFactory()
{
    // The lambda captures nothing, so it can outlive this call; T alone decides which screen it
    // makes. The menu string is set before Execute, so it is already in place when the screen
    // receives the controller's model.
    return [](TFMQBMCSLIPMAIN* Controller) -> TFMWGPR_001* {
        auto* f = TFMWGPR_001::Create<T>(Controller);
        f->SetMenuString(Controller->MenuString());
        f->Execute(Controller->DMQBPRMSLIP);
        return f;
    };
}

} // namespace

// Ties each screen name to the factory of the class with the same name.
void RegisterMoneySlipScreens()
{
    RegisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP3A"), MoneySlipFactory<TFMQBIPSLIP3A>());
    RegisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP3B"), MoneySlipFactory<TFMQBIPSLIP3B>());
    RegisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP4A"), MoneySlipFactory<TFMQBIPSLIP4A>());
    RegisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP4B"), MoneySlipFactory<TFMQBIPSLIP4B>());
}
