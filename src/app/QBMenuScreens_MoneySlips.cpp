// The day's receipts and payments (C1_1 .. C1_7, D1_1 .. D1_7): the menu
// entries start the slip-entry controller, which opens these screens.
void RegisterMoneySlipScreens(); // slips/QBIPRCVRegister.cpp

void RegisterMoneySlipMenuScreens()
{
    RegisterMoneySlipScreens();
}
