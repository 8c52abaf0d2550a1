/*
 * Runs invoice issuing as a chain of screens over one shared engine: conditions, then list, then
 * detail. Each Open function shows a screen and leaves a callback that reads its return code: 13
 * goes forward, 115 from the list or the detail goes one screen back, and other codes end the
 * flow. Execute fills the engine first, because the condition screen works on those fields.
 */
#include "documents/invoices/QBMCSEIKYUHAKKO.h"
#include "documents/invoices/QBSeikyuFlow.h"

#include "documents/invoices/QBAPSeikyuhakko.h"
#include "documents/invoices/QBCFSeikyu.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBSLSeikyu.h"
#include "shell/TLK_EXEINFO.h"

TFMQBMCSEIKYUHAKKO::TFMQBMCSEIKYUHAKKO(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCSEIKYUHAKKO"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCSEIKYUHAKKO"));
    DoCreate();
    // Owned by the controller, so the engine works under the flow's menu id.
    DMSEIKYU = new TDMQBDMSEIKYU(this);
}

TFMQBMCSEIKYUHAKKO::~TFMQBMCSEIKYUHAKKO()
{
    delete DMSEIKYU;
    DMSEIKYU = nullptr;
    DoDestroy();
}

void TFMQBMCSEIKYUHAKKO::Execute(const QString& LK_MENU)
{
    DMSEIKYU->SetMenuString(MenuString());
    DMSEIKYU->sSeikyuMenu = LK_MENU;
    DMSEIKYU->iTyohyoType = LK_MENU == QLatin1String("JIZEN") ? 1 : 0;
    DMSEIKYU->iPrtKbn = 1;
    DMSEIKYU->iSeikyuDate = DMSEIKYU->LastClosingDate(TLK_EXEINFO.WorkYmd);
    DMSEIKYU->iSimebiKbn = 1;
    DMSEIKYU->iCstmSelKbn = 1;
    DMSEIKYU->iKbnOdr = 1;
    OpenJoken();
}

void TFMQBMCSEIKYUHAKKO::End()
{
    FEnded = true;
    FAfterExecute = nullptr;
    delete DMSEIKYU; // releases the customer locks of the run
    // Release destroys the controller later, so the pointer is nulled here to make the delete in
    // the destructor do nothing.
    DMSEIKYU = nullptr;
    Release();
}

void TFMQBMCSEIKYUHAKKO::OpenJoken()
{
    auto* f = TFMWGPR_001::Create<TFMQBAPSeikyuhakko>(this);
    FMQBAPSeikyuhakko = f;
    FAfterExecute = [this](TObject*) {
        TFMQBAPSeikyuhakko* d = FMQBAPSeikyuhakko;
        FMQBAPSeikyuhakko = nullptr;
        // A dialog that has already been destroyed reads as null through the QPointer and counts
        // as a cancel.
        if (!d || d->Return() != 13) {
            End();
            return;
        }
        // The switch to A4_3 must reach both the controller and the engine, which hold separate
        // menu ids. sSeikyuMenu keeps the value given to Execute.
        if (d->bIsChangeA4_3) {
            const QString real = QStringLiteral("A4_3");
            SetMenuString(real);
            DMSEIKYU->SetMenuString(real);
        }
        OpenList();
    };
    f->Execute(DMSEIKYU);
}

void TFMQBMCSEIKYUHAKKO::OpenList()
{
    OpenSeikyuStep<TFMQBSLSeikyu>(this, FMQBSLSeikyu, DMSEIKYU, [this](Word r) {
        if (r == 13)
            OpenDetail();
        else if (r == 115)
            OpenJoken();
        else
            End();
    });
}

void TFMQBMCSEIKYUHAKKO::OpenDetail()
{
    OpenSeikyuStep<TFMQBCFSeikyu>(this, FMQBCFSeikyu, DMSEIKYU, [this](Word r) {
        if (r == 115)
            OpenList();
        else
            End();
    });
}
