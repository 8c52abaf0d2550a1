// The menu dispatch of the main menu: a button, a menu item, the number
// field's Enter or an item of a screen's business menus ends here.
#include "app/QBMenuDispatch.h"
#include "app/QBStartup.h"
#include "app/TFMQBMENU01.h"

#include "controls/ssButtons.h"
#include "controls/ssPageControl.h"
#include "shell/QBTraceLog.h"
#include "core/QBProgramMutex.h"
#include "core/TDMQBSTINFO.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssOSVer.h"

#include <QAction>
#include <QApplication>

namespace {

// The business running inside a dispatch of this menu (the monthly update
// runs modally within it): "%1" of the refusal, empty when none.
QString& QBMenuRunningExclusive()
{
    // One string for the whole process, handed out by reference so that the guard below can set
    // and clear it in place.
    static QString s;
    return s;
}

// Holds the name for exactly one scope, so it is cleared even when the screen throws. The
// destructor empties the string instead of restoring an earlier value, so guards must not be
// nested.
struct TQBMenuExclusiveGuard {
    explicit TQBMenuExclusiveGuard(const QString& Name) { QBMenuRunningExclusive() = Name; }
    ~TQBMenuExclusiveGuard() { QBMenuRunningExclusive().clear(); }
};

} // namespace

QString TFMQBMENU01::NameOf(const QObject* Sender) const
{
    // A null sender gives an empty name. A component's own Name comes first; objectName serves
    // plain Qt objects such as menu actions and components left unnamed.
    if (!Sender)
        return QString();
    if (auto* c = dynamic_cast<const TComponent*>(Sender))
        if (!c->Name().isEmpty())
            return c->Name();
    return Sender->objectName();
}

void TFMQBMENU01::ExecuteMenuByID(const QString& aid)
{
    TssButton* b = FindMenuButton(aid);
    // An unknown id or a button with Tag 0 is dropped without a message.
    if (b && b->Tag != 0)
        ExecuteMenuButton(b);
}

void TFMQBMENU01::ShowTodayLine()
{
    if (lblTodayInfo)
        lblTodayInfo->SetCaption(FormatMenuDateLabel(QStringLiteral("本日："), ProcessingDate()));
}

bool TFMQBMENU01::ActivateOpenScreen(QObject* Sender)
{
    // The menu id is the name without its three-letter prefix: "btnI6_1" gives "I6_1", "mniZ2_6"
    // gives "Z2_6".
    return MenuActivateOpenScreen(this, NameOf(Sender).mid(3));
}

bool TFMQBMENU01::CanStartBusiness(QObject* Sender)
{
    // The last argument is non-empty only while the monthly update runs inside RunMenuEntry, which
    // lets a choice made during that modal run be refused by name.
    return MenuCanStartBusiness(this, Sender, 307, QBMenuRunningExclusive());
}

bool TFMQBMENU01::IsSalesSlipEntered()
{
    return MenuIsSlipEntered(true);
}

bool TFMQBMENU01::IsPurchaseSlipEntered()
{
    return MenuIsSlipEntered(false);
}

void TFMQBMENU01::ExecuteMenuButton(QObject* Sender)
{
    if (!Sender)
        return;
    const QString name = NameOf(Sender);

    // 1. Cloud edition: this PC must still be the one that logged in.
    if (IsCloudEdition()) {
        QString myName;
        if (DMQBSTINFO)
            DMQBSTINFO->Get_MyComputerName(myName);
        const QString recorded = TLK_EXEINFO.ComputerName();
        int code = 0;
        // 947 means the name recorded at login differs from this PC's: recorded "PC-A" against
        // "PC-B" stops here. An unreadable own name cannot be compared, so it falls through to the
        // lock test, which gives 948 when the computer name is no longer found there.
        if (!myName.isEmpty() && recorded != myName)
            code = 947;
        else if (DMQB_LOCK && !DMQB_LOCK->IsExistsComputerName())
            code = 948;
        if (code != 0) {
            const QString text = QStringLiteral(
                                     "別ＰＣからのログインにより、ＱＢ４クラウドを終了しました。\r\n企業グループコード：%1\r\n"
                                     "ユーザＳＥＱ　　　：%2\r\nユーザＩＤ　　　　：%3\r\n先クライアントＰＣ：%4\r\n"
                                     "後クライアントＰＣ：%5")
                                     .arg(TLK_EXEINFO.CompanyGroupCd)
                                     .arg(TLK_EXEINFO.CloudUserSeq)
                                     .arg(TLK_EXEINFO.UserID, recorded, myName);
            WriteEventLogInfo(text, code);
            ErrorMessage(MenuStr(4900), {dbkOk}, dbkOk, code);
            // Set before Close() so that the flag is already true while the close handlers run.
            bForcedTermination = true;
            Close();
            return;
        }
    }

    // 2. An open screen of the id comes forward; an exclusive business
    // refuses everything else.
    if (!ActivateOpenScreen(Sender) || !CanStartBusiness(Sender))
        return;

    // 3. The menu id the created screen takes over.
    FMenuString.clear();
    FHelpString.clear();
    const QString id = MenuIdOfName(name);
    // A name without a menu id leaves both strings empty, so no id from an earlier choice reaches
    // the new screen.
    if (!id.isEmpty()) {
        FMenuString = id;
        FHelpString = id;
    }

    // 4. The action of the name.
    QPointer<TFMQBMENU01> self(this);
    // Stays true for a name without a table entry and after a reported exception, so the page is
    // redrawn in both cases.
    bool refresh = true;
    const int workYmd = TLK_EXEINFO.WorkYmd;
    if (const TQBMenuEntry* e = FindMenuEntry(name)) {
        // A screen's failure is shown and logged the way the application's
        // exception handler does; the menu stays usable (an exception must
        // not leave the event loop).
        try {
            refresh = RunMenuEntry(Sender, name, *e);
        } catch (const std::exception& ex) {
            // The screen may have run an event loop in which the menu was destroyed. AppException
            // is a member, so the pointer is tested before anything of this object is touched.
            if (!self)
                return;
            AppException(this, ex);
        }
    }
    if (!self)
        return;
    // A function that moved the working date (a trade import reading later
    // slips) leaves the menu showing the new one.
    if (TLK_EXEINFO.WorkYmd != workYmd)
        ShowTodayLine();

    // 5. The page and the notice again.
    if (refresh) {
        pgcMenu->update();
        ShowPriceRevisionNotice();
    }
}

// Returns 0 when no screen was opened, the same value a screen may return itself. Callers that act
// on the result must look at Opened as well.
int TFMQBMENU01::RunEntryScreen(const TQBMenuEntry& Entry, const QVariantList& Args, int SubMenu, bool& Opened)
{
    TQBMenuAction a;
    // Only the address is passed, so the entry has to live until RunMenuScreen returns; the
    // temporary entries built in RunMenuEntry do.
    a.Entry = &Entry;
    a.MenuString = FMenuString;
    a.Args = Args;
    a.SubMenuNo = SubMenu;
    a.Owner = this;
    int result = 0;
    Opened = RunMenuScreen(this, a, result);
    // A caption still holding the "%S" placeholder is not fit to show, so the guide gets an empty
    // one instead.
    if (!Opened)
        ShowNotBuiltGuide(Entry.MenuId.isEmpty() ? MenuIdOfName(Entry.Name) : Entry.MenuId,
                          Entry.Caption.contains(QLatin1String("%S")) ? QString() : Entry.Caption);
    return result;
}

bool TFMQBMENU01::RunMenuEntry(QObject* Sender, const QString& /*Name*/, const TQBMenuEntry& Entry)
{
    bool opened = false;
    // Each test passes at once when the entry lacks its flag, so MenuOnlyOne and the peer-data
    // check run only for entries that ask for them.
    auto othersClosed = [&] { return !(Entry.Flags & mfOthersClosed) || MenuOnlyOne(dynamic_cast<TObject*>(Sender)); };
    auto peerRead = [&] { return !(Entry.Flags & mfPeerDataRead) || CheckPeerDataRead(true); };
    auto demoRefused = [&] {
        if (IsCloudEdition() && IsDemoEnvironment()) {
            InfoMessage(QStringLiteral("ＱＢ４クラウド（デモ用）では当機能はご利用いただけません。"));
            return true;
        }
        return false;
    };
    auto todayLine = [this] { ShowTodayLine(); };

    switch (Entry.Kind) {
    case TQBMenuKind::mkSalesSlip:
    case TQBMenuKind::mkPurchaseSlip: {
        if (MenuRefusesSlipEntry(Entry.Kind == TQBMenuKind::mkSalesSlip))
            return true;
        // The group's id, whatever input method was chosen.
        FMenuString = Entry.MenuId;
        SubMenuNo = Entry.SubMenuNo;
        RunEntryScreen(Entry, Entry.Args, Entry.SubMenuNo, opened);
        return true;
    }
    case TQBMenuKind::mkMikeijyo: {
        // The question screen runs without a menu id of its own.
        const QString keep = FMenuString;
        // The id is put back on both the normal and the throwing path, because the real screen
        // started below takes it from FMenuString.
        FMenuString.clear();
        // A temporary entry that keeps the name and caption but names the question's class. It is
        // modal, so its answer is there when the call returns.
        TQBMenuEntry ask;
        ask.Name = Entry.Name;
        ask.MenuId = MenuIdOfName(Entry.Name);
        ask.Caption = Entry.Caption;
        ask.ClassName = QStringLiteral("TFMQBMSGMIKEIJYO");
        ask.Call = QStringLiteral("Execute");
        ask.Flags = mfModal;
        int result = 0;
        try {
            result = RunEntryScreen(ask, {}, -1, opened);
        } catch (...) {
            FMenuString = keep;
            throw;
        }
        FMenuString = keep;
        // Only answer 13 from a question that did open leads on to the business itself; any other
        // answer ends the choice here.
        if (opened && result == 13)
            RunEntryScreen(Entry, Entry.Args, -1, opened);
        return true;
    }
    case TQBMenuKind::mkDemoRefused:
        if (demoRefused())
            return false;
        RunEntryScreen(Entry, Entry.Args, -1, opened);
        return true;
    case TQBMenuKind::mkSharedMaster: {
        // True means the shared master was dealt with there, and the entry's own screen is not
        // started.
        if (MenuRunSharedMaster(this, Entry.Name, 1))
            return true;
        RunEntryScreen(Entry, Entry.Args, -1, opened);
        return true;
    }
    case TQBMenuKind::mkPeerRead:
        FMenuString.clear();
        RunEntryScreen(Entry, Entry.Args, -1, opened);
        if (opened) {
            todayLine();
            RefreshMenu(false);
        }
        return true;
    case TQBMenuKind::mkMonthly: {
        if (demoRefused())
            return false;
        if (!othersClosed())
            return true;
        FMenuString.clear();
        // All trade data of the peer PCs must be read first.
        if (HasMenuScreen(QStringLiteral("TFMQBMCReadData"))) {
            TQBMenuEntry check;
            check.Name = Entry.Name;
            check.ClassName = QStringLiteral("TFMQBMCReadData");
            check.Call = QStringLiteral("CheckMoth");
            // Zero stops the update. A check screen that could not be opened also yields 0, so the
            // update never starts without a completed check.
            if (RunEntryScreen(check, {}, -1, opened) == 0)
                return true;
        }
        // Set only now, so the check above ran without an id and the update runs under its own.
        FMenuString = QStringLiteral("I5_1");
        int result = 1;
        {
            // The inner block ends the guard before the refresh and Close() below, so neither runs
            // with the business still marked as running.
            TQBMenuExclusiveGuard guard(ExclusiveBusinessName(Entry.ClassName));
            result = RunEntryScreen(Entry, Entry.Args, -1, opened);
        }
        // Must come before the result is read: an unopened screen returns 0, which below would
        // close the program.
        if (!opened)
            return true;
        todayLine();
        RefreshMenu(false);
        if (result == 0) {
            // The user chose to end the program after the update.
            Close();
            return false;
        }
        return true;
    }
    case TQBMenuKind::mkBackup: {
        // Several entries can share this kind, but only the button uses FIsBackupNow. A second
        // press during its backup returns false and starts nothing.
        const bool fromButton = Entry.Name == QLatin1String("btnI6_1");
        if (!othersClosed() || (fromButton && FIsBackupNow))
            return false;
        if (fromButton)
            FIsBackupNow = true;
        // Off for the length of the backup and on again on both ways out. The exception is passed
        // on so that ExecuteMenuButton reports it.
        SetAbnormalEnd(false);
        try {
            RunEntryScreen(Entry, Entry.Args, -1, opened);
        } catch (...) {
            SetAbnormalEnd(true);
            if (fromButton)
                FIsBackupNow = false;
            throw;
        }
        SetAbnormalEnd(true);
        if (fromButton)
            FIsBackupNow = false;
        RefreshMenu(false);
        return true;
    }
    case TQBMenuKind::mkPrinter:
        RunEntryScreen(Entry, Entry.Args, -1, opened);
        return true;
    case TQBMenuKind::mkWinSize:
        if (!othersClosed())
            return true;
        RunEntryScreen(Entry, Entry.Args, -1, opened);
        return true;
    case TQBMenuKind::mkHelpDocument: {
        // For DLInfo the file name is the notice title plus ".pdf"; other entries carry it as
        // their first argument, and a missing argument gives an empty name.
        const QString file = Entry.Name == QLatin1String("DLInfo") ? GetRevisionNoticeTitle() + QStringLiteral(".pdf")
                                                                    : Entry.Args.value(0).toString();
        OpenHelpDocument(file);
        return true;
    }
    case TQBMenuKind::mkSaveHelp:
        SaveHelpFile(Entry.Args.value(0).toString(), Entry.Args.value(1).toString());
        return true;
    case TQBMenuKind::mkExit:
        Close();
        return false;
    case TQBMenuKind::mkAbout:
    case TQBMenuKind::mkChangePassword:
    case TQBMenuKind::mkScreen:
        // The order matters: the peer data is offered for reading only once the other screens have
        // passed their test.
        if (!othersClosed() || !peerRead())
            return true;
        RunEntryScreen(Entry, Entry.Args, -1, opened);
        return true;
    }
    return true;
}
