#pragma once
// TFMMCNOHIN: the delivery-note controller. From the menu it opens the
// batch print of delivery notes (A3_1); after a sales slip is stored it
// prints that slip's note at once (Execute_Denpyo). The issue-history
// inquiry (G3_1) and the reprint of issued notes (G3_2) open on the issued
// slips of the processing month of the working date, corrected and deleted
// ones included.
//
// Printing a note needs the output right of the delivery-note print
// ("Y3_1"), whatever kind of sale the slip is.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_041.h"

#include <functional>

class TDMQBSTNOHIN;
class TFMQBPSNOHIN;

class TFMMCNOHIN : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMMCNOHIN(TComponent* AOwner = nullptr);
    ~TFMMCNOHIN() override;

    // Batch print (A3_1): the print-settings screen, shown without waiting.
    void Execute();
    // Prints and records the delivery note of one stored slip; releases
    // itself.
    void Execute_Denpyo(const QString& LK_DENPYO_ID);
    // Issue-history inquiry (G3_1) and reprint (G3_2).
    void Execute_Rireki();
    void Execute_Dencho_Joken();

    // The remembered output order of the batch print: "1".."5" of
    // [TFMMCNOHIN] "ORDER" into the condition's Order (other values keep it).
    static void ApplyOrder(const QString& Value, TLK_APIPDT& Cond);

    TLK_APIPDT WK_APIPDT;
    TDMQBSTNOHIN* DMQBSTNOHIN = nullptr;
    TFMQBPSNOHIN* FMQBPSNOHIN = nullptr;
    // Called with the class name of a screen this program does not carry.
    std::function<void(const QString& Screen)> OnScreenMissing;

private:
    void End();
    void ResetCondition();
    // The condition of the inquiry and of the reprint: Order, and whether
    // the viewer edition opens on its latest fiscal year.
    void ResetHistoryCondition(const char* Order, bool EBookYear);
};
