// The customer and supplier periphery on the menu: the hiding of partners
// (H1_5, H2_3), the master lists (entries 8 and 9 of the master print menu),
// the bulk deletions (mniZ2_3, mniZ2_4), the address labels (H1_2, H2_2),
// the birthday list (H1_3) and the address change after municipal mergers
// (mniZ2_2); and the buttons of the partner lists and master screens that
// open them.
#include "admin/QBMENUPrtMstr.h"
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "masters/QBAPATENA.h"
#include "masters/QBAPDaityoFirm.h"
#include "masters/QBCFTanjo.h"
#include "masters/QBDLCSTM.h"
#include "masters/QBDSPTOKU.h"
#include "masters/QBIPCtiRepMain.h"
#include "masters/QBMENUDspToku.h"
#include "masters/QBRCCstmBase.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBSLTOKU.h"

#include <memory>

namespace {

// The menu id of an action ("mniZ2_3" -> "Z2_3"), Default when none.
QString ActionMenuId(const TQBMenuAction& A, const QString& Default)
{
    QString id = A.Entry ? A.Entry->MenuId : A.MenuString;
    if (id.startsWith(QLatin1String("mni")))
        id = id.mid(3);
    return id.isEmpty() ? Default : id;
}

// Each opens the screen of one side, which also names its menu id.
Word OpenHide(TComponent* Owner, const TCstmSide& Side)
{
    std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(Owner));
    if (f->MenuString().isEmpty())
        f->SetMenuString(Side.HideMenuId);
    return f->execute(Side.IsToku, true);
}

Word OpenList(TComponent* Owner, const TCstmSide& Side)
{
    std::unique_ptr<TFMAPDaityoFirm> f(new TFMAPDaityoFirm(Owner));
    if (f->MenuString().isEmpty())
        f->SetMenuString(Side.MasterMenuId);
    f->Execute(Side.Mode);
    return 0;
}

Word OpenBulkDelete(TComponent* Owner, const TCstmSide& Side, bool FromMenu, const QString& MenuId)
{
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(Owner));
    f->SetMenuString(MenuId);
    return f->Execute(FromMenu, Side.IsToku);
}

} // namespace

void RegisterPartnerListScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMMENUDspToku"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        const bool toku = A.Args.value(0).toString() != QLatin1String("dmkSire");
        std::unique_ptr<TFMMENUDspToku> f(TFMWGPR_001::Create<TFMMENUDspToku>(A.Owner));
        f->SetMenuString(ActionMenuId(A, CstmSide(toku).HideMenuId));
        return static_cast<int>(f->Execute(toku ? dmkToku : dmkSire));
    });
    RegisterMenuScreen(QStringLiteral("TFMQBDLCSTM"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        const TCstmSide& side = CstmSide(A.Args.value(1, true).toBool());
        return static_cast<int>(OpenBulkDelete(A.Owner, side, true, ActionMenuId(A, side.BulkDeleteMenuId)));
    });
    RegisterMenuScreen(QStringLiteral("TFMAPATENA"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        const bool toku = A.Args.value(0, true).toBool();
        std::unique_ptr<TFMAPATENA> f(new TFMAPATENA(A.Owner));
        f->SetMenuString(ActionMenuId(A, toku ? QStringLiteral("H1_2") : QStringLiteral("H2_2")));
        f->Execute(toku);
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMCFTanjo"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        // Modeless: the screen frees itself when closed.
        auto* f = TFMWGPR_001::Create<TFMCFTanjo>(A.Owner);
        f->SetMenuString(ActionMenuId(A, QStringLiteral("H1_3")));
        f->Execute();
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBIPCHGCSTMADRS"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(A.Owner));
        f->SetMenuString(ActionMenuId(A, QStringLiteral("Z2_2")));
        f->Execute();
        return 0;
    });
    TFMQBMENUPRTMSTR::SetEntryFunc(8, [](TComponent* Owner) {
        std::unique_ptr<TFMAPDaityoFirm> f(new TFMAPDaityoFirm(Owner));
        f->SetMenuString(TFMQBMENUPRTMSTR::EntryMenuIds(8).value(0, QStringLiteral("H1_1")));
        f->Execute(100);
    });
    TFMQBMENUPRTMSTR::SetEntryFunc(9, [](TComponent* Owner) {
        std::unique_ptr<TFMAPDaityoFirm> f(new TFMAPDaityoFirm(Owner));
        f->SetMenuString(TFMQBMENUPRTMSTR::EntryMenuIds(9).value(0, QStringLiteral("H2_1")));
        f->Execute(200);
    });
    // The buttons of the lists and masters that waited for these screens.
    QBSLTOKUHooks().HideCustomers = [](TFMQBSLTOKU* List) { return OpenHide(List, CstmSide(true)); };
    QBSLTOKUHooks().PrintList = [](TFMQBSLTOKU* List) { return OpenList(List, CstmSide(true)); };
    QBSLSIIREHooks().HideSuppliers = [](TFMQBSLSIIRE* List) { return OpenHide(List, CstmSide(false)); };
    QBSLSIIREHooks().PrintList = [](TFMQBSLSIIRE* List) { return OpenList(List, CstmSide(false)); };
    QBRCCstmHooks().HidePartners = [](TFMWGPR_011* Owner, const TCstmSide& Side) { return OpenHide(Owner, Side); };
    QBRCCstmHooks().ListPrint = [](TFMWGPR_011* Owner, const TCstmSide& Side) { return OpenList(Owner, Side); };
    QBRCCstmHooks().BulkDelete = [](TFMWGPR_011* Owner, const TCstmSide& Side) {
        return OpenBulkDelete(Owner, Side, false, Side.BulkDeleteMenuId);
    };
}
