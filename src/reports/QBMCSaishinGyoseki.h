#pragma once
// TFMQBMCSaishinGyoseki: the controller of "わが社の最新業績は？" (F1_2). It
// alternates the whole-company sales graph and the daily sales graph: a
// month chosen in the first opens its days in the second, and F4 there
// brings the first back as it was left. The data module of the sales graph
// lives as long as the flow, so that its open queries serve every showing.
#include "shell/TFMWGPR_041.h"

#include <QPointer>

class TDMZensya;
class TFMGRZensya;
class TFMQBGRHibiUri;

class TFMQBMCSaishinGyoseki : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCSaishinGyoseki(TComponent* AOwner = nullptr);
    ~TFMQBMCSaishinGyoseki() override;

    // "" starts the flow with the sales graph, "HibiUri" opens the daily
    // graph of the chosen month, any other name the sales graph again.
    void Execute(const QString& LK_Name);

    TDMZensya* FMDMZensya = nullptr;
    QPointer<TFMGRZensya> FMGRZensya;
    QPointer<TFMQBGRHibiUri> FMGRHibiUri;
    int FSelNengetu = 0;
    bool FHibiUriRet = false;
    bool FIsIdo = false;
    bool FIsArari = false;

private:
    void AfterZensya();
    void AfterHibiUri();
    void End();
};
