#pragma once
// TFMQBMCShireSenryaku: the flow of "仕入れの状況はどうか？" (F6_1) - the
// supplier ranking, and for the supplier chosen there its purchases graph;
// F4 in the graph goes back to the ranking on the same supplier's row.
// The controller owns both screens' data modules and releases itself when
// the flow ends.
#include "reports/F_Senryaku.h"
#include "shell/TFMWGPR_041.h"

class TDMSireRank;
class TDMShiireTukibetu;
class TFMGRSireRank;
class TFMGRShiireTukibetu;

class TFMQBMCShireSenryaku : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCShireSenryaku(TComponent* AOwner = nullptr);
    ~TFMQBMCShireSenryaku() override;

    // '' the ranking, "ShireGraph" the supplier's purchases graph; any
    // other name does nothing.
    void Execute(const QString& LK_Name);
    void FormDestroy(TObject* Sender) override;

    // The open screens (tests).
    TFMGRSireRank* Ranking() const { return FMGRShireRank; }
    TFMGRShiireTukibetu* Graph() const { return FMGRShireTukibetu; }

private:
    int FCode = 0;
    bool FGraphRtn = false;
    TAPBunpuRec FAPBunpuRec;
    int FSelRow = -1;
    int FSelTab = -1;
    bool FHikakuRtn = false;
    TFMGRSireRank* FMGRShireRank = nullptr;
    TFMGRShiireTukibetu* FMGRShireTukibetu = nullptr;
    TDMSireRank* FMDMShireRank = nullptr;
    TDMShiireTukibetu* FMDMShireTukibetu = nullptr;
};
