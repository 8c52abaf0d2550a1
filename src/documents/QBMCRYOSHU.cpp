/*
 * Opens a settings screen chosen by a menu word, or prints the receipts of given slips directly,
 * with one data module serving both ways. Only Execute installs FAfterExecute and so leads to End;
 * Execute_DENPYO does not release the controller, which stays with its caller.
 */
#include "documents/QBMCRYOSHU.h"

#include "documents/QBDLGPRINT.h"
#include "documents/QBPSRYOSHUNYUKIN.h"
#include "documents/QBPSRYOSHUSEIKYU.h"
#include "documents/TDMQBSTRYOSHU.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

TFMQBMCRYOSHU::TFMQBMCRYOSHU(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCRYOSHU"));
    // The controller is the owner, which is why the destructor deletes nothing.
    DMQBSTRYOSHU = new TDMQBSTRYOSHU(this);
}

TFMQBMCRYOSHU::~TFMQBMCRYOSHU() = default;

void TFMQBMCRYOSHU::End()
{
    Release();
}

void TFMQBMCRYOSHU::Execute(const QString& LK_MENU)
{
    if (LK_MENU == QLatin1String("NYUKIN") || LK_MENU == QLatin1String("GENURI")) {
        FAfterExecute = [this](TObject*) { End(); };
        auto* f = TFMWGPR_001::Create<TFMQBPSRYOSHUNYUKIN>(this);
        f->Execute(LK_MENU, DMQBSTRYOSHU);
    } else if (LK_MENU == QLatin1String("SEIKYU")) {
        FAfterExecute = [this](TObject*) { End(); };
        auto* f = TFMWGPR_001::Create<TFMQBPSRYOSHUSEIKYU>(this);
        f->Execute(DMQBSTRYOSHU);
    }
}

void TFMQBMCRYOSHU::Execute_DENPYO(const QStringList& LK_DENPYO_ID)
{
    DMQBSTRYOSHU->IS_MIINSATU_ALL = false;
    DMQBSTRYOSHU->IS_PRT_BOTH = true;
    if (TFMQBDLGPRINT::Execute(QStringLiteral("領収書"), QStringLiteral("RYOSHU")) != 13)
        return;
    DMQBSTRYOSHU->DENPYO_ID = LK_DENPYO_ID;
    DMQBSTRYOSHU->DspProgress = false;
    try {
        if (!DMQBSTRYOSHU->ExecutePrintFromDenpyo(QStringLiteral("P")))
            InfoMessage(QStringLiteral("該当する伝票はありませんでした"));
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()));
    }
    // Also reached after a caught exception. The module outlives this call and would otherwise
    // keep the progress display off for the next run.
    DMQBSTRYOSHU->DspProgress = true;
}
