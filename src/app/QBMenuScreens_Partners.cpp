// The partner screens' menu-side wiring: the supplier list registers new
// suppliers in the supplier screen, and the partner screens write their
// operation log through the internal control. H1_1, H2_1 and H3_1 open the
// masters through the master-maintenance entry (QBMenuScreens_LedgerInquiry.cpp).
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "masters/QBDMTOKU.h"
#include "masters/QBRCSIIRE.h"
#include "masters/QBRCTOKU.h"
#include "masters/QBSLSIIRE.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QPointer>
#include <memory>

int OpenGoodsMasterFromMenu(TFMQBMENU01* Menu, const TQBMenuAction& A); // QBMenuScreens_Goods.cpp

// The partner screens' operation log through the internal control (also
// for the demo company's own partners, QBDemoMasters.cpp).
void InstallPartnerLogWriter()
{
    SetPartnerLogWriter([](const QString& MenuId, int ProcKind, const QString& Note) {
        const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuId) : 0;
        TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, seq, ProcKind, Note, GetNow(), 0);
    });
}

void RegisterPartnerMenuScreens()
{
    InstallPartnerLogWriter();
    // "登録" of the supplier list: a new supplier, handed back as stored last.
    QBSLSIIREHooks().RegisterSupplier = [](TFMQBSLSIIRE* List, int& Code) -> Word {
        TFMQBRCSIIRE* f = TFMWGPR_001::Create<TFMQBRCSIIRE>(List);
        return List->RunChildMaster(f, [f, &Code] { return f->Execute(false, Code); });
    };
}
