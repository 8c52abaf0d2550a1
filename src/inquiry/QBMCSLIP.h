#pragma once
// TFMQBMCSLIP: starts the transaction inquiry for a menu word ("URIAGE",
// "SIIRE", "NYUKIN", "SIHARAI"): the side and slip kinds of the condition,
// the period of the current processing months, the data module and the
// screen. It releases itself (and the data module) when the screen ends.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_041.h"

class TFMQBSTSLIP;
class TFMQBCFSLIP;

class TFMQBMCSLIP : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCSLIP(TComponent* AOwner = nullptr);
    ~TFMQBMCSLIP() override;

    void Execute(const QString& LK_Menu);
    // The condition for a menu word (steps 2 to 4), without the screen.
    static void MakeCondition(const QString& LK_Menu, TLK_APIPDT& Rec);

    QString stMenu;
    TLK_APIPDT LK_APIPDT;
    TLK_APIPDT IN_APIPDT;
    int FViewStartIdx = 0;
    TFMQBSTSLIP* FMQBSTSLIP = nullptr;
    TFMQBCFSLIP* FMQBCFSLIP = nullptr;
    Word wEndKey = 0;
};
