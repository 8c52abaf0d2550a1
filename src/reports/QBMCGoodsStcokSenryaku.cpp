/*
 * Runs a chain of three screens as a small state machine: Execute opens the screen for a name and
 * leaves in FAfterExecute the step that runs when it closes. That step fetches the end key through
 * Return and either calls Execute with the next or previous name or ends the flow. The chosen
 * code, the view state and the data modules stay in members between the screens, which is how a
 * reopened screen gets its earlier state back.
 */
#include "reports/QBMCGoodsStcokSenryaku.h"

#include "reports/QBCFJisseki.h"
#include "reports/QBCFStockJisseki.h"
#include "reports/QBCFStockRank.h"
#include "reports/QBDMJisseki.h"
#include "reports/QBDMSenryaku.h"

TFMQBMCGoodsStcokSenryaku::TFMQBMCGoodsStcokSenryaku(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCGoodsStcokSenryaku"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCGoodsStcokSenryaku"));
    DoCreate();
}

TFMQBMCGoodsStcokSenryaku::~TFMQBMCGoodsStcokSenryaku()
{
    DoDestroy();
}

// The data modules are created with a null owner, so these deletes are what frees them. With the
// pointers cleared, a repeated call deletes null, which does nothing.
void TFMQBMCGoodsStcokSenryaku::FormDestroy(TObject* Sender)
{
    TFMWGPR_041::FormDestroy(Sender);
    delete FMDMSenryaku;
    FMDMSenryaku = nullptr;
    delete FMDMStockJisseki;
    FMDMStockJisseki = nullptr;
    delete FMDMGoodsJisseki;
    FMDMGoodsJisseki = nullptr;
}

void TFMQBMCGoodsStcokSenryaku::End()
{
    FAfterExecute = nullptr;
    Release();
}

void TFMQBMCGoodsStcokSenryaku::Execute(const QString& LK_Name, bool LK_FromMenu)
{
    FFromMenu = LK_FromMenu;
    if (LK_Name.isEmpty()) {
        // On the way back LK_FromMenu is false and the module already held is passed on. A first
        // call with an empty name therefore needs the flag set, or the ranking receives null.
        if (FFromMenu && !FMDMSenryaku)
            FMDMSenryaku = new TDMSenryaku(nullptr);
        FMCFStockRank = TFMWGPR_001::Create<TFMCFStockRank>(this);
        FMCFStockRank->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) {
            FCode.clear();
            const Word key = FMCFStockRank ? FMCFStockRank->Return(FCode, FAPStock) : 0;
            if (key == 13)
                Execute(QStringLiteral("GoodsStockGraph"), false);
            else
                End();
        };
        FMCFStockRank->Execute(FMDMSenryaku, FFromMenu, FCode, FAPStock);
    } else if (LK_Name == QLatin1String("GoodsStockGraph")) {
        if (!FMDMStockJisseki)
            FMDMStockJisseki = new TDMJisseki(nullptr);
        FMCFStockJisseki = TFMWGPR_001::Create<TFMCFStockJisseki>(this);
        FMCFStockJisseki->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) {
            FNengetu = 0;
            FSelTab = 0;
            FBtnState = 0;
            QString name;
            const Word key = FMCFStockJisseki ? FMCFStockJisseki->Return(name, FNengetu, FSelTab, FBtnState) : 0;
            // The first stock inquiry gets FMode at its initial 0; once it has closed, both
            // inquiries get 5.
            FMode = 5;
            if (key == 115)
                Execute(QString(), false);
            else if (key == 129)
                Execute(QStringLiteral("GoodsUriGraph"), false);
            else
                End();
        };
        FMCFStockJisseki->Execute(FMDMStockJisseki, FMode, FCode, FNengetu, FSelTab, FBtnState);
    } else if (LK_Name == QLatin1String("GoodsUriGraph")) {
        if (!FMDMGoodsJisseki)
            FMDMGoodsJisseki = new TDMJisseki(nullptr);
        FMCFGoodsJisseki = TFMWGPR_001::Create<TFMCFGoodsJisseki>(this);
        FMCFGoodsJisseki->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) {
            // The sales inquiry answers into the FSub members, so FNengetu, FSelTab and FBtnState
            // still hold the stock inquiry's own answer when key 115 reopens it.
            FSubNengetu = 0;
            FSubSelTab = 0;
            FSubBtnState = 0;
            QString name;
            const Word key =
                FMCFGoodsJisseki ? FMCFGoodsJisseki->Return(name, FSubNengetu, FSubSelTab, FSubBtnState) : 0;
            if (key == 115)
                Execute(QStringLiteral("GoodsStockGraph"), false);
            else
                End();
        };
        // Mode 5 (the goods inquiry offers no monthly report here), on the
        // month, tab and view the stock inquiry was left with.
        FMCFGoodsJisseki->Execute(FMDMGoodsJisseki, FMode, FCode, FNengetu, FSelTab, FBtnState);
    }
}
