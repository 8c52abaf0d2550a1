#pragma once
// TFMQBMCSLIP: starts the transaction inquiry for a menu word ("URIAGE",
// "SIIRE", "NYUKIN", "SIHARAI"): the side and slip kinds of the condition,
// the period of the current processing months, the data module and the
// screen. It releases itself (and the data module) when the screen ends.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_041.h"

#include <functional>

class TFMQBSTSLIP;
class TFMQBCFSLIP;

class TFMQBMCSLIP : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCSLIP(TComponent* AOwner = nullptr);
    ~TFMQBMCSLIP() override;

    void Execute(const QString& LK_Menu);
    // A report's drill-down: the inquiry of Cond as the report filled it,
    // without the first condition dialog; when it ends Back runs with its
    // end key (115 F4: the report opens again). MinYmd..MaxYmd bound the
    // trade dates when given, else the months in view do.
    void ExecuteDrill(const TLK_APIPDT& Cond, std::function<void(Word EndKey)> Back, int MinYmd = 0, int MaxYmd = 0);
    // The condition for a menu word (steps 2 to 4), without the screen.
    static void MakeCondition(const QString& LK_Menu, TLK_APIPDT& Rec);

    QString stMenu;
    TLK_APIPDT LK_APIPDT;
    TLK_APIPDT IN_APIPDT;
    int FViewStartIdx = 0;
    TFMQBSTSLIP* FMQBSTSLIP = nullptr;
    TFMQBCFSLIP* FMQBCFSLIP = nullptr;
    Word wEndKey = 0;

private:
    void Run(bool First, bool F4, const TLK_APIPDT& Cond, std::function<void(Word)> Back, int MinYmd = 0, int MaxYmd = 0);
};
