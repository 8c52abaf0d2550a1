// The small dialogs of slip entry that other screens open by hooks: the
// per-user settings ("ユーザ設定" of the system settings screen). None of
// these dialogs has a menu id of its own.
#include "admin/QBRCSYSCTRL.h"
#include "slips/QBRCSYSCTRL01.h"

#include <memory>

void RegisterSlipDialogScreens()
{
    TFMQBRCSYSCTRL::UserSettingsProc() = [](TFMQBRCSYSCTRL* Screen) {
        std::unique_ptr<TFMQBRCSYSCTRL01> f(new TFMQBRCSYSCTRL01(Screen));
        f->execute();
    };
}
