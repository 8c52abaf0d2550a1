#pragma once
// The menu dispatch table of the main program: every name a menu button or
// menu item can carry ("btnA2_1_3", "mniZ2_6", "PRSET" ...), the screen or
// controller it creates, the operation and the arguments it calls, and the
// conditions around the call. The main menu (TFMQBMENU01::ExecuteMenuButton)
// looks a name up here; a class is opened through the screen registry below,
// so a subsystem that builds its screen registers it once and every menu
// entry of that class opens it. A class nobody registered opens nothing and
// the guide line says so.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

class TFMQBMENU01;
class TFMWGPR_171;
class TFMWGPR_001;
class QObject;
class TComponent;

// What an entry does besides creating its class.
enum class TQBMenuKind {
    mkScreen,         // create ClassName, call Call(Args)
    mkSalesSlip,      // A2_1/A2_2 (+ input methods): only when sales slips are entered
    mkPurchaseSlip,   // B1_1/B1_2 (+ input methods): only when purchase slips are entered
    mkMikeijyo,       // E3_4/E6_4: the unposted-tax question first, then the monthly report
    mkDemoRefused,    // G5_1: refused in the cloud edition's demo environment
    mkSharedMaster,   // H6_1/H6_2: the shared-master screens when the link is in use
    mkPeerRead,       // I7_1: reading the peer PCs' trade data
    mkMonthly,        // I5_1: the monthly update
    mkBackup,         // I6_1 and MBKUP: the backup
    mkPrinter,        // PRSET: the printer set-up dialog
    mkWinSize,        // WinSize: the character and window size dialog
    mkHelpDocument,   // btnCTAX, DLInfo, DLMaster ...: a manual opened
    mkSaveHelp,       // DLVidivRole: a manual copied to a place the user chooses
    mkAbout,          // SysAbout
    mkChangePassword, // mniZ2_6
    mkExit,           // SysExit: the menu window closes
};

enum TQBMenuFlag : unsigned {
    mfModal = 1,        // the dispatcher frees the screen after the call
    mfOthersClosed = 2, // every other business screen is closed first
    mfPeerDataRead = 4, // the peer PCs' trade data must be read first
};

struct TQBMenuEntry {
    QString Name;      // the component name compared ("btnA2_1_1")
    QString MenuId;    // FMenuString for the screen ("A2_1"); empty: as dispatched
    int No = 0;        // the number on the menu (0: a menu item)
    QString Caption;   // the caption on the menu
    QString ClassName; // the class created ("TFMQBMCSLIPMAIN"); empty: none
    QString Call;      // the operation called ("Execute", "execute2" ...)
    QVariantList Args; // its arguments in order
    int SubMenuNo = -1; // the slip controller's preset input method; -1 none
    unsigned Flags = 0;
    TQBMenuKind Kind = TQBMenuKind::mkScreen;
};

// What a registered opener receives: the entry and the menu id the screen
// takes over from the menu (Menu->FMenuString at the time of the call).
struct TQBMenuAction {
    const TQBMenuEntry* Entry = nullptr;
    QString MenuString;
    // Arguments as called (an entry may replace some, e.g. the backup mode).
    QVariantList Args;
    int SubMenuNo = -1;
    // The window the screen belongs to (the main menu, or the peer-PC main
    // window); the owner of what the opener creates.
    TFMWGPR_171* Owner = nullptr;
    // The peer-PC main window's dispatch: set for the controllers whose end
    // refreshes that window (their FOnExitForm); empty otherwise.
    std::function<void()> OnExitForm;
    // Differences of the peer-PC twin (ledger prints for e-books, CanRC 0 of
    // the shared-master screens ...): true when the peer window dispatched.
    bool Peer = false;
};

// Creates and runs the screen of an action; owner is the menu. Result: the
// screen's answer (13 accepted ...), 0 when it has none.
using TQBMenuScreenFunc = std::function<int(TFMQBMENU01* Menu, const TQBMenuAction& Action)>;

// Every entry in the order of the menu form.
const std::vector<TQBMenuEntry>& QBMenuEntries();
// The entry of a component name (case-sensitive), nullptr when none.
const TQBMenuEntry* FindMenuEntry(const QString& Name);
// The menu id of a component name: the name without "btn"/"mni"; empty for
// other names ("PRSET", "SysAbout" ...).
QString MenuIdOfName(const QString& Name);

// The screen registry, keyed by class name.
void RegisterMenuScreen(const QString& ClassName, TQBMenuScreenFunc Func);
void UnregisterMenuScreen(const QString& ClassName);
bool HasMenuScreen(const QString& ClassName);
// The registered opener of a class, empty when none (to put it back after a
// stand-in).
TQBMenuScreenFunc MenuScreenOf(const QString& ClassName);
// Runs the registered opener; false (nothing opened) when none.
bool RunMenuScreen(TFMQBMENU01* Menu, const TQBMenuAction& Action, int& Result);
// A controller the opener created tells the window that dispatched it when
// it ends (the action's OnExitForm, when set).
void TakeMenuExitForm(TFMWGPR_001* Controller, const TQBMenuAction& Action);
// Registers the screens this program builds (administration, company
// settings, password change ...). Called by the main menu's creation; calling
// it again does nothing.
void RegisterBuiltMenuScreens();
// Registers the slip-entry controller for its menu entries (again).
void RegisterSlipEntryScreens();

// ---- the peer-PC main window's twin of the dispatch ----
// What the peer window supplies: its refresh when a slip controller ends
// (PeerMenuRefresh), its activation refresh (PeerMenuActivate), the refresh
// after every action (page control, price-revision notice, tool buttons),
// the shown processing date ("本日：" line) and its printer set-up dialog.
struct TPeerMenuDispatchHooks {
    std::function<void()> PeerMenuRefresh;
    std::function<void()> PeerMenuActivate;
    std::function<void()> AfterAction;
    std::function<void()> ShowToday;
    std::function<void()> PrinterSetup;
};
// PeerMenu: the peer-PC main window; Sender: its button or menu item. The
// dispatch of the main menu with the peer window's differences (no
// cloud check, refusal code 318, no peer-data checks ...). Also used by the
// common menu bar's item handler when PeerState is 1.
void PeerMenuDispatch(TFMWGPR_171* PeerMenu, QObject* Sender, const TPeerMenuDispatchHooks& Hooks);
// The names the twin does not know (dispatching them only refreshes).
bool IsPeerMenuAbsent(const QString& Name);

// The exclusive businesses: while a form of one of these classes is open,
// every other menu entry is refused. "%1" of the refusal for a class, empty
// for a class that is not exclusive.
QString ExclusiveBusinessName(const QString& ClassName);
// The class name of a form as the dispatch compares it: the form's
// "QBClassName" property when set (the dispatch sets it on what it creates),
// else its meta-object class name.
QString MenuFormClassName(const QObject* Form);

// ---- the rules both main windows' dispatches apply ----
// Window: the main window that dispatches; MenuId: the id of the entry (the
// name without "btn"/"mni"). False when a visible screen of that id was open
// (it was brought forward), true otherwise.
bool MenuActivateOpenScreen(TFMWGPR_171* Window, const QString& MenuId);
// Window: the main window; Sender: its button or menu item (anything else is
// refused silently); ErrorCode: the refusal's code (307 on the main menu, 318
// on the peer-PC window); Running: "%1" of a business running inside the
// window's own dispatch, empty when none. False when the item is disabled or
// an exclusive business is open (the refusal was shown).
bool MenuCanStartBusiness(TFMWGPR_171* Window, QObject* Sender, int ErrorCode, const QString& Running = QString());
// Sales: the sales side (KND_UR_INP), else purchases (KND_SI_INP). After
// refreshing the control record, true unless the company enters no slips of
// that side (3); true without a control record.
bool MenuIsSlipEntered(bool Sales);
// A sales (purchase) slip entry of a company that enters no such slips:
// says so and answers true; else false.
bool MenuRefusesSlipEntry(bool Sales);
// H6_1 (staff) or H6_2 (departments) with the shared-master link in use:
// its maintenance screen on Owner, changes allowed by CanRC (1) or view
// only (0), and true; false without the link.
bool MenuRunSharedMaster(TComponent* Owner, const QString& Name, int CanRC);
