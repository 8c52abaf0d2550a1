#pragma once
// TFMMCTARGET: the controller of the target lists (F7_1 to F7_6). It owns
// the selection data module for the list kind of the menu and shows the
// list screen; when the screen closes the controller releases itself.
#include "shell/TFMWGPR_041.h"

#include <QPointer>

class TDMQBDMTARGET;
class TFMCFTARGET;

class TFMMCTARGET : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMMCTARGET(TComponent* AOwner = nullptr);
    ~TFMMCTARGET() override;

    // LK_MENU: 11 customers, 12 customers of a staff member, 13 customers
    // of a goods item, 21 goods, 22 goods of a staff member, 23 goods of a
    // customer.
    void Execute(int LK_MENU);

    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;

    TDMQBDMTARGET* INS_DMQBTARGET = nullptr;
    QPointer<TFMCFTARGET> FMCFTARGET;

private:
    void AfterTargetList();
};
