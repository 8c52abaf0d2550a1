#include "slips/QBSlipPartnerHold.h"

#include "core/TDMQB_LOCK.h"
#include "shell/TLK_EXEINFO.h"

#include <exception>

TQBSlipPartnerHold::~TQBSlipPartnerHold()
{
    try {
        Release();
    } catch (...) {
        // A screen going away never fails for its lock rows; a row left
        // over is freed with its session.
    }
}

void TQBSlipPartnerHold::Hold(bool Customer, const QList<int>& Codes, const QString& Menu)
{
    QList<int> codes;
    for (int c : Codes)
        if (c > 0 && c != 999999 && !codes.contains(c))
            codes << c;
    const QString menu = Menu.left(LOCK_TEXT_LEN);
    if (Customer != FCustomer || menu != FMenu) {
        Release();
        FCustomer = Customer;
        FMenu = menu;
    }
    QList<int> gone;
    for (int c : FCodes)
        if (!codes.contains(c))
            gone << c;
    Free(gone);
    for (int c : gone)
        FCodes.removeAll(c);
    QList<int> fresh;
    for (int c : codes)
        if (!FCodes.contains(c))
            fresh << c;
    // Asked only when there is something to take: the answer reads a
    // settings file, and a list screen asks on every row it enters.
    if (fresh.isEmpty() || !DMQB_LOCK || !TDMQB_LOCK::IsLockActive())
        return;
    for (int c : fresh) {
        TLOCK_CSTM rec, holder;
        rec.IS_TOKUISAKI = Customer ? 1 : 0;
        rec.CSTM_CD = c;
        SetLockText(rec.COMPUTER_NM, TLK_EXEINFO.ComputerName());
        SetLockText(rec.USER_ID, TLK_EXEINFO.UserID);
        SetLockText(rec.LOCK_MENU, FMenu);
        try {
            DMQB_LOCK->LockCstm(rec, holder);
        } catch (const std::exception&) {
            // Unreadable lock rows: the store meets them and says so.
        }
        // Held or not, the code counts as asked for: the next redraw of
        // the same slip does not ask again, and the release frees only a
        // row of this session under this menu.
        FCodes << c;
    }
}

void TQBSlipPartnerHold::Release()
{
    const QList<int> codes = FCodes;
    FCodes.clear();
    Free(codes);
}

void TQBSlipPartnerHold::Free(const QList<int>& Codes)
{
    if (Codes.isEmpty() || !DMQB_LOCK)
        return;
    for (int c : Codes) {
        TLOCK_CSTM rec;
        rec.IS_TOKUISAKI = FCustomer ? 1 : 0;
        rec.CSTM_CD = c;
        SetLockText(rec.LOCK_MENU, FMenu);
        DMQB_LOCK->UnLockCstm(rec);
    }
}
