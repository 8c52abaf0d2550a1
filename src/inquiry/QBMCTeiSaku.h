#pragma once
// TFMQBMCTEISAKU: starts the correction and deletion history for a menu
// word ("URIAGE" the sales side, "SIIRE" or "SIHARAI" the purchase side):
// the date bounds, the condition of the side and the current processing
// month, the data module and the screen. It releases itself (and the data
// module) when the screen ends.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_041.h"

class TDMQBSTTeiSaku;
class TFMQBCFTEISAKU;

class TFMQBMCTEISAKU : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCTEISAKU(TComponent* AOwner = nullptr);
    ~TFMQBMCTEISAKU() override;

    void Execute(const QString& LK_Menu);
    // The condition for a menu word under menu id MenuId (steps of the
    // side, kinds and order), without the period and the screen.
    static void MakeCondition(const QString& LK_Menu, const QString& MenuId, TLK_APIPDT& Rec);

    TLK_APIPDT LK_APIPDT;
    TLK_APIPDT IN_APIPDT;
    int FViewStartIdx = 0;
    int Lk_Min_Trd_Ymd = 0;
    int Lk_Max_Trd_Ymd = 0;
    TDMQBSTTeiSaku* DMQBSTTeiSaku = nullptr;
    TFMQBCFTEISAKU* FMQBCFTEISAKU = nullptr;
    Word wEndKey = 0;
};
