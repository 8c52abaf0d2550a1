#pragma once
// The start-up of qbmain: the unit work before the entry point (the program
// hooks, the shared-master link DMQB_MRL, the driver links), the entry
// point's steps from the launcher's parameters to the main menu and its
// message loop and the exit steps after it, the splash window TFMQBSTSPLS,
// the style loader TStyleUtil, the driver links TFQB_FDDriverLink, and the
// start- and end-of-work steps of the main menu (processing date at the
// first activation, change of company, close, logs and backups), which go
// into the menu through TFMQBMENU01::SetWorkHooks.
//
// Every modal step of the start (error box, company selection, login, the
// message loop) can be answered by a hook so that the whole sequence runs
// in a test; the default of each is the real screen.
#include "app/QBDemoMasters.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Forms.h"

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class TssPanel;
class TFMQBMENU01;
class TObject;

// ---- the entry point ----------------------------------------------------------

// Steps of the start as the trace hook names them, in their order.
//   "Style", "Edition", "ProgramCheck", "Params", "Title", "Splash",
//   "InternalControl", "CompanyStart", "Connect", "Convert", "Login",
//   "LoginEnd" (ExecuteS2 after a refused login), "Backup", "Menu", "Loop",
//   "Exit" (ExecuteS2 after the loop).
struct TQBStartupHooks {
    // Called when a step begins (tests record the order).
    std::function<void(const QString& Step)> OnStep;
    // The standard error box (error icon, OK). Default: QBErrorBox.
    std::function<void(const QString& Text)> ErrorBox;
    // The conflicting-program checks of edition 2 (step 5): true ends the
    // start. Default: the checks of the program mutexes.
    std::function<bool()> ProgramCheck;
    // The login (TFMQBIPPSWD.Execute): 13 logged in. Default: the screen.
    std::function<int()> Login;
    // The message loop once the menu is shown; answers when the main window
    // closed. Default: runs the application's loop until the main menu is
    // gone.
    std::function<void(TFMQBMENU01* Menu)> MessageLoop;
};
// Answers the hooks set before.
TQBStartupHooks SetStartupHooks(const TQBStartupHooks& Hooks);

// Results of RunMainProgram.
constexpr int QBSTART_MENU_RAN = 0;   // the menu ran and the exit steps were done
constexpr int QBSTART_ENDED = 1;      // the start ended before the menu

// The entry point's steps. Args: the command-line parameters without the
// program name (1 mode word, 2 and 3 kept, 4 company code, 5 user id,
// 6 password digest or one-time password). Needs a QApplication.
int RunMainProgram(const QStringList& Args);
// The launcher's mode word (first parameter) of the restore task: the
// chosen company is restored from a backup medium, then opened as usual.
inline constexpr char kRestoreModeWord[] = "RESTORE";

// The work before the entry point's own statements (once per process):
// the program's hooks into the earlier subsystems (company selection
// screen, month-read error, conversion notice, preview window, menu
// captions, operation and trace logs, silent login), the shared-master
// link DMQB_MRL and the driver links FQB_FDDriverLink.
void InitProgramUnits();
// The owner of the program-long modules (stands for the application).
TComponent* StartupOwner();

// ---- start and end of work of the main menu -----------------------------------

// Installs the steps below as the menu's work hooks.
void InstallMenuWorkHooks();

// F8 "日付変更" and the first activation: the processing-date dialog.
void MenuProcessingDate(TFMQBMENU01* Menu, TObject* Sender);
// F5 "会社選択": end of work, company selection, conversion, login.
void MenuChangeCompany(TFMQBMENU01* Menu, TObject* Sender);
// Message 1125: the login-time checks.
void MenuStartOfWork(TFMQBMENU01* Menu);
// The close query's end-of-work steps (after the base's).
void MenuCloseQuery(TFMQBMENU01* Menu, bool& CanClose);
// Tool button 6 "上書保存".
void MenuOverwriteSave(TFMQBMENU01* Menu, TObject* Sender);
bool MenuCheckPeerDataRead(TFMQBMENU01* Menu, bool IsPack);
bool MenuCheckInvoicePrintOmission(TFMQBMENU01* Menu, bool AtStart);
bool MenuCheckPendingJournals(TFMQBMENU01* Menu);
void MenuImportTradeAtLogin(TFMQBMENU01* Menu);
void MenuRunAutoBackup(TFMQBMENU01* Menu, bool Reconnect);
void MenuPackMastersForPeers(TFMQBMENU01* Menu);
// Operation log of the logged-in user: process kind 3 (logout), menu 0.
void MenuWriteLogoutLog(TFMQBMENU01* Menu);
// Operation log: the menu sequence of "Z1_3", process kind 6.
void MenuWriteJournalCheckLog(TFMQBMENU01* Menu);

// The pattern of the date labels: Prefix ("本日：" / "前回処理日：") + era,
// era year, month, day, weekday in parentheses and a blank. Ymd yyyymmdd.
QString FormatMenuDateLabel(const QString& Prefix, int Ymd);

// The end of the program the menu's steps ask for (terminate the
// application). Default: quits the application's loop. Answers the hook
// set before.
using TTerminateFunc = std::function<void()>;
TTerminateFunc SetTerminateFunc(TTerminateFunc Func);
// Ends the program the way the steps do (the hook above or the loop's end).
void TerminateProgram();

// The processing-date dialog (TFMQBIPSLIPDATE.ExecuteSystem): 13 accepted
// with the date in ProcessingDate. Default: the dialog.
using TProcessingDateFunc = std::function<int(TComponent* Owner, int& ProcessingDate)>;
TProcessingDateFunc SetProcessingDateFunc(TProcessingDateFunc Func);
// The dialog (or the hook set): 13 with the accepted date.
int RunProcessingDateDialog(TComponent* Owner, int& ProcessingDate);

// ---- TStyleUtil ----------------------------------------------------------------

class TStyleUtil {
public:
    // Loads FileName from the program folder as the visual style (a Qt
    // style sheet here) and makes it active. Nothing when the file is
    // missing; an unreadable file leaves the standard look.
    static void LoadStyle(const QString& FileName);
};

// ---- TFQB_FDDriverLink ---------------------------------------------------------

// The database driver links: wait-cursor provider and the vendor libraries
// of the Firebird and SQL Server drivers. One instance for the process.
class TFQB_FDDriverLink : public TComponent {
public:
    explicit TFQB_FDDriverLink(TComponent* AOwner = nullptr);
    void DataModuleCreate(TObject* Sender);

    QString FDGUIxWaitCursorProvider;
    // The program folder + "fbembed.dll" (the embedded engine is linked
    // through the system's client library here; the value is kept).
    QString FDPhysFBDriverLinkVendorLib;
    // QB2.INI [Control] "MSSQL.VendorLib" when it names a library of
    // MSSQLVendorLibs(); anything else is ignored (driver default, empty).
    QString FDPhysMSSQLDriverLinkVendorLib;
};
extern TFQB_FDDriverLink* FQB_FDDriverLink;
// The SQL Server client libraries a setting may name (file names only).
QStringList MSSQLVendorLibs();

// ---- TFMQBSTSPLS ---------------------------------------------------------------

// The splash window "起動中": the picture BMP/SPLASH.BMP (cloud edition
// SPLASH4C.JPG, edition 4 with [Control] "SysKnd" = "3" SPLASH3.BMP) under
// the program folder, or the wait panel when the picture is missing. Frees
// itself when it loses activation or is closed.
class TFMQBSTSPLS : public TForm {
    Q_OBJECT

public:
    explicit TFMQBSTSPLS(TComponent* AOwner = nullptr);
    void FormCreate(TObject* Sender);
    // The picture file the window looks for.
    static QString PictureFileName();

    QLabel* imgQb2 = nullptr;
    TssPanel* pnlWait = nullptr;
    QLabel* lblWait1 = nullptr;
    QLabel* lblWait2 = nullptr;

protected:
    bool event(QEvent* e) override;
    void DoClose(TCloseAction& Action) override;
};
// The splash of the running start (nullptr once it closed).
TFMQBSTSPLS* CurrentSplash();

// ---- the run script's demo administrator ---------------------------------------

// Makes sure the demo company (DemoCompany.h) has the administrator
// "ADMIN" with all rights and the company asks for passwords. When it is
// created, Password receives the new random password (only its salted hash
// is stored); when it exists already Password stays empty. The reason of a
// failure is answered, empty on success.
QString EnsureDemoAdministrator(QString& Password);
// The same for the demo company of that code (the server edition's demo).
QString EnsureDemoAdministrator(QString& Password, const QString& CompanyCode);
