#pragma once
// TFMQBPRTARGET: the printed target list, a working sheet: per customer or
// goods item its master facts, the current against the comparison sales of
// the three parts and the total with the ratio or difference, last year's
// sales of the coming three months beside empty target columns, and an
// empty column for the reasons and the countermeasures.
#include "report/QBPR_0xx.h"

class TDMQBDMTARGET;

class TFMQBPRTARGET : public TFMQBPR_014 {
public:
    explicit TFMQBPRTARGET(TComponent* AOwner = nullptr);
    ~TFMQBPRTARGET() override;

    // Prints or previews LIST_TARGET of the module: 13, or 3 when the
    // output was cancelled.
    Word Execute(TDMQBDMTARGET* INS_DMQBDMTARGET);

    TDMQBDMTARGET* DM = nullptr;
    bool FTerm = false;
    bool FMode = false;
    bool FHani = true;
    int FCount = 0;
    Word RetKey = 13;

    TssQRLabel* qlblJoken = nullptr;
    TssQRLabel* qlblSel1 = nullptr;
    TssQRLabel* qlblSel2 = nullptr;
    TssQRLabel* qlblHead[10] = {};
    TssQRLabel* qlblPartHead[4][3] = {};
    TssQRLabel* qlblNextYear[3] = {};
    TssQRLabel* qlblNextMonth[3] = {};
    TssQRLabel* qlblNextHead[3] = {};
    TssQRLabel* qlblReason = nullptr;
    TssQRBand* qrbDetail = nullptr;
    TssQRLabel* qlblRank = nullptr;
    TssQRLabel* qlblIni = nullptr;
    TssQRLabel* qlblName = nullptr;
    TssQRLabel* qlblName2 = nullptr;
    TssQRLabel* qlblCode = nullptr;
    TssQRLabel* qlblSecond = nullptr;
    TssQRLabel* qlblGroup = nullptr;
    TssQRLabel* qlblFact[6] = {};
    TssQRLabel* qlblPart[4][3] = {};
    TssQRLabel* qlblPrev[4] = {};

    // The texts of the detail band of item Index (tests).
    QStringList DetailTexts(int Index) const;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    void SetReportHeaders();
    void DetailBeforePrint(bool& PrintBand);
};
