// Backup and restore on the menu: I6_1 and the file menu's MBKUP open the
// backup screen, the help menu's "ﾊﾞｯｸｱｯﾌﾟ履歴(&B)" the history; the start
// and conversion steps reach the same screen and the automatic restore
// through their hooks.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "core/QBConvert.h"
#include "core/TDMQBSTINFO.h"
#include "peer/QBBACKUPRESTORE.h"
#include "peer/QBCFBackupLog.h"
#include "peer/QBSECURITY.h"
#include "peer/QB_UploadDataUtility.h"

#include <memory>

void RegisterBackupMenuScreens()
{
    // The dispatch clears the abnormal-end mark around the screen.
    RegisterMenuScreen(QStringLiteral("TFMQBBACKUPRESTORE"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBBACKUPRESTORE> f(new TFMQBBACKUPRESTORE(A.Owner));
        const QString mode = A.Args.value(0).toString();
        return static_cast<int>(f->ExecuteS(mode.isEmpty() ? QStringLiteral("BACKUP") : mode));
    });
    RegisterMenuScreen(QStringLiteral("TFMQBCFBackupLog"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBCFBackupLog> f(new TFMQBCFBackupLog(A.Owner));
        f->Execute();
        return 0;
    });
}

void InstallBackupHooks()
{
    SetAutoRestoreFunc([]() {
        TDMSECURITY sec;
        return sec.DoAutoRestore();
    });
    SetDataCentreUploadFunc(
        [](TComponent* Owner, bool AtStart, bool Wait) { ConfirmDataCentreUpload(Owner, AtStart, Wait); });
    SetBackupScreenFunc([](const QString& Mode) { return RunBackupRestoreScreen(nullptr, Mode); });
    SetQBConvMsgBackupFunc([](TComponent* Owner, const QString& Mode) {
        // The conversion runs on the open company: the screen suspends the
        // connection itself while it copies.
        TFMQBBACKUPRESTORE f(Owner);
        return static_cast<int>(f.ExecuteS(Mode));
    });
}
