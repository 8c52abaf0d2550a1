#pragma once
// The estimate-accuracy rankings "見積り精度ランキング" by staff (F4_2,
// TFMQBMCTantoMitumori) and by customer (F5_3, TFMQBMCTokuisakiMitumori):
// the sales forecast ranking, and for the key chosen there its monthly
// estimate graph; F4 in the graph goes back to the ranking. The ranking
// starts forecast-first unless "Yusen" of [TFMAPSenryakuGraph] is "2".
// The ranking's data module lives as long as the flow, the graph's is made
// for each showing.
#include "shell/TFMWGPR_041.h"

#include <QPointer>

class TDMUrExpect;
class TDMKeyTukibetu;
class TFMGRUrExpect;
class TFMGRKeyTukibetu;

class TFMQBMCMitumori : public TFMWGPR_041 {
    Q_OBJECT

public:
    TFMQBMCMitumori(TComponent* AOwner, bool Customer);
    ~TFMQBMCMitumori() override;

    // "" the ranking, "TantoGraph" (staff) or "TokuGraph" (customers) the
    // monthly graph; any other name does nothing.
    void Execute(const QString& LK_Name);
    void FormDestroy(TObject* Sender) override;

    int FCode = 0;
    bool FIsYosoku = false;
    bool FGraphRtn = false;
    Word FBtnState = 0;
    QPointer<TFMGRUrExpect> FMGRExpect;
    QPointer<TFMGRKeyTukibetu> FMGRTukibetu;
    TDMUrExpect* FMDMExpect = nullptr;
    TDMKeyTukibetu* FMDMTukibetu = nullptr;

private:
    bool FCustomer;
    QString GraphName() const;
    void End();
};

class TFMQBMCTantoMitumori : public TFMQBMCMitumori {
    Q_OBJECT

public:
    explicit TFMQBMCTantoMitumori(TComponent* AOwner = nullptr);
};

class TFMQBMCTokuisakiMitumori : public TFMQBMCMitumori {
    Q_OBJECT

public:
    explicit TFMQBMCTokuisakiMitumori(TComponent* AOwner = nullptr);
};
