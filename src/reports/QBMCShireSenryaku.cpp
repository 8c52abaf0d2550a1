/*
 * Runs a supplier ranking and the purchases graph of the supplier chosen there as a loop. Each
 * branch of Execute stores a handler and then opens its screen; the handler reads the closing key
 * and either calls Execute for the other screen (13 forward, 115 back) or releases the controller.
 * FCode links the two screens.
 */
#include "reports/QBMCShireSenryaku.h"

#include "reports/QBDMShiireTukibetu.h"
#include "reports/QBDMSireRank.h"
#include "reports/QBGRShiireTukibetu.h"
#include "reports/QBGRSireRank.h"

#include <QPointer>

TFMQBMCShireSenryaku::TFMQBMCShireSenryaku(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCShireSenryaku"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCShireSenryaku"));
    DoCreate();
}

TFMQBMCShireSenryaku::~TFMQBMCShireSenryaku()
{
    DoDestroy();
}

// Both modules have a null owner and serve every showing, so they are freed only here.
void TFMQBMCShireSenryaku::FormDestroy(TObject* Sender)
{
    TFMWGPR_041::FormDestroy(Sender);
    delete FMDMShireRank;
    FMDMShireRank = nullptr;
    delete FMDMShireTukibetu;
    FMDMShireTukibetu = nullptr;
}

void TFMQBMCShireSenryaku::Execute(const QString& LK_Name)
{
    if (LK_Name.isEmpty()) {
        if (!FMDMShireRank)
            FMDMShireRank = new TDMSireRank(nullptr);
        FMGRShireRank = TFMWGPR_001::Create<TFMGRSireRank>(this);
        FMGRShireRank->SetMenuString(MenuString());
        // The member is a plain pointer; this guarded copy turns null if the screen is deleted,
        // and the handler then sees key 0.
        QPointer<TFMGRSireRank> screen(FMGRShireRank);
        FAfterExecute = [this, screen](TObject*) {
            FCode = 0;
            FAPBunpuRec = TAPBunpuRec();
            const Word key = screen ? screen->Return(FCode, FAPBunpuRec) : 0;
            FMGRShireRank = nullptr;
            if (key == 13)
                Execute(QStringLiteral("ShireGraph"));
            else
                Release();
        };
        FMGRShireRank->Execute(FMDMShireRank, FGraphRtn, FCode, FAPBunpuRec);
        return;
    }
    if (LK_Name == QStringLiteral("ShireGraph")) {
        if (!FMDMShireTukibetu)
            FMDMShireTukibetu = new TDMShiireTukibetu(nullptr);
        FMGRShireTukibetu = TFMWGPR_001::Create<TFMGRShiireTukibetu>(this);
        FMGRShireTukibetu->SetMenuString(MenuString());
        QPointer<TFMGRShiireTukibetu> screen(FMGRShireTukibetu);
        FAfterExecute = [this, screen](TObject*) {
            // Row and tab fall back to -1 unless Return sets them, while FCode is kept so that the
            // ranking can find the supplier again.
            FSelRow = FSelTab = -1;
            const Word key = screen ? screen->Return(FCode, FSelRow, FSelTab) : 0;
            FMGRShireTukibetu = nullptr;
            FGraphRtn = true;
            if (key == 115)
                Execute(QString());
            else
                Release();
        };
        FMGRShireTukibetu->Execute(FMDMShireTukibetu, FCode, FHikakuRtn, FSelRow, FSelTab);
    }
}
