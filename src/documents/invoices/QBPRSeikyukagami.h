#pragma once
#include "documents/invoices/QBPR_021.h"

// TFMQBPRSeikyukagami ("請求書（鑑型）"): the cover invoice - the cover block
// with its amounts and the message block, no lines; two to a sheet. With
// the office copy in the same pass every invoice prints twice, the sent
// copy above its office copy.
class TFMQBPRSeikyukagami : public TFMQBPR_021 {
public:
    explicit TFMQBPRSeikyukagami(TComponent* AOwner = nullptr);
    ~TFMQBPRSeikyukagami() override;

    // 0 printed, 3 cancelled.
    Word Execute(TDMQBDMSEIKYU* E, const TLayoutRec& Layout, bool IsPrtHikae);
    // The overlay colour of the background and the heading.
    void ImitateColor(TColor Colour);

    // "title|code|message height" per printed record (tests).
    QStringList PrintedRecords;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    void RecordBeforePrint(bool& PrintBand);

    bool IsPrt_Hikae = false;
    int idx_Seikyu = 0;
    int Cnt = 0;
    int FHeight = 162;
};
