// The customer and supplier masters on the menu: H1_1 and H2_1 open the
// master screens through the master-maintenance entry (its argument names
// the master), the supplier list registers new suppliers in the supplier
// screen, and the partner screens write their operation log through the
// internal control.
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
    // H1_1 得意先の確認･登録･削除, H2_1 仕入先の確認･登録･削除, H3_1 the goods
    // master (QBMenuScreens_Goods.cpp).
    RegisterMenuScreen(QStringLiteral("TFMQBMCDAITYO"), [](TFMQBMENU01* Menu, const TQBMenuAction& A) {
        const QString kind = A.Args.value(0).toString();
        int code = 0;
        if (kind == QLatin1String("TOKU")) {
            std::unique_ptr<TFMQBRCTOKU> f(TFMWGPR_001::Create<TFMQBRCTOKU>(A.Owner));
            return static_cast<int>(f->Execute(true, code));
        }
        if (kind == QLatin1String("SIIRE")) {
            std::unique_ptr<TFMQBRCSIIRE> f(TFMWGPR_001::Create<TFMQBRCSIIRE>(A.Owner));
            return static_cast<int>(f->Execute(true, code));
        }
        if (kind == QLatin1String("GOODS"))
            return OpenGoodsMasterFromMenu(Menu, A);
        if (Menu && A.Entry)
            Menu->ShowNotBuiltGuide(MenuIdOfName(A.Entry->Name), A.Entry->Caption);
        return 0;
    });
}
