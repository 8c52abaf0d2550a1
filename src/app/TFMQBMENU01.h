#pragma once
// TFMQBMENU01: the business selection window "業務の選択", the main window of
// qbmain. Nine pages (売上･請求 … 補助機能) chosen from the category column on
// the left, numbered buttons in groups on each page, the two-digit number
// field of the guide line, F5 "会社選択", F6 "タブ切替", F8 "日付変更",
// F10 "終了". A choice (button, menu item, number + Enter, an item of a
// screen's business menus) goes to ExecuteMenuButton, which opens the
// screen of that menu id (QBMenuDispatch.h).
//
// The start- and end-of-work steps (processing date at the first
// activation, the login-time checks, change of company, the close query's
// end-of-work steps, the logs and backups) are installed by the start-up
// through TFMQBMENU01WorkHooks; without hooks they do nothing and the checks
// answer true.
#include "platform/vcl/Application.h"
#include "app/TFMQBMENUBASE.h"
#include "controls/ssButtons.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>

class TStringList;
class TFMQBMENU01;
struct TQBMenuEntry;

// The start- and end-of-work steps of the main menu, filled in by the
// start-up (every member optional). Menu: the main menu; Sender: the
// button or item that asked.
struct TFMQBMENU01WorkHooks {
    // F8 "日付変更" (also run at the first activation): the processing-date
    // dialog and what follows it.
    std::function<void(TFMQBMENU01* Menu, TObject* Sender)> ProcessingDate;
    // F5 "会社選択": the change of company.
    std::function<void(TFMQBMENU01* Menu, TObject* Sender)> ChangeCompany;
    // The start-of-work checks posted after each activation (message 1125).
    std::function<void(TFMQBMENU01* Menu)> MenuStart;
    // The close query after the base's (CanClose: set false to refuse).
    std::function<void(TFMQBMENU01* Menu, bool& CanClose)> CloseQuery;
    // Tool button 6 "上書保存".
    std::function<void(TFMQBMENU01* Menu, TObject* Sender)> OverwriteSave;
    // IsPack: offer to read (and pack) the peer data. True: nothing unread.
    std::function<bool(TFMQBMENU01* Menu, bool IsPack)> CheckPeerDataRead;
    // AtStart: the start-of-work check (else end of work). True: go on.
    std::function<bool(TFMQBMENU01* Menu, bool AtStart)> CheckInvoicePrintOmission;
    std::function<bool(TFMQBMENU01* Menu)> CheckPendingJournals;
    std::function<void(TFMQBMENU01* Menu)> ImportTradeAtLogin;
    // Reconnect: connect the company again after the backup.
    std::function<void(TFMQBMENU01* Menu, bool Reconnect)> RunAutoBackup;
    std::function<void(TFMQBMENU01* Menu)> PackMastersForPeers;
    std::function<void(TFMQBMENU01* Menu)> WriteLogoutLog;
    std::function<void(TFMQBMENU01* Menu)> WriteJournalCheckLog;
};

class TFMQBMENU01 : public TFMQBMENUBASE {
    Q_OBJECT

public:
    // The window is created hidden; the start-up shows it (Show()).
    explicit TFMQBMENU01(TComponent* AOwner = nullptr);
    ~TFMQBMENU01() override;

    // ---- the start-up's hooks ----
    static void SetWorkHooks(const TFMQBMENU01WorkHooks& Hooks);
    static TFMQBMENU01WorkHooks& WorkHooks();

    // ---- components ----
    // Menu items of this form (objectName = the item's name).
    QAction* MBKUP = nullptr;
    QAction* N5 = nullptr;
    QAction* N2 = nullptr;
    QAction* N1 = nullptr;
    QAction* N6 = nullptr;
    QAction* mniZ2_6 = nullptr;
    QAction* mniZ2_1 = nullptr;
    QAction* mniZ2_2 = nullptr;
    QAction* mniZ2_3 = nullptr;
    QAction* mniZ2_4 = nullptr;
    QAction* mniZ2_5 = nullptr;
    QAction* LOGONINF = nullptr;
    QAction* BackupLog = nullptr;
    QAction* GoodsCheck = nullptr;

    // ---- state ----
    bool bFirst = true;
    bool bForcedTermination = false;
    bool bEndMenu = false;
    bool bClosingQry = false;
    bool FIsFormClose = false;
    // The handler the menu replaced while it lives.
    TApplicationExceptionHandler FOldExceptionHandler;
    bool FIsBackupNow = false;
    // The preset input method of the last slip controller dispatched (0
    // none, 1 list, 2 code, 3 dictionary, 4 estimate copy); -1 before any.
    int SubMenuNo = -1;

    // ---- lookups ----
    // The button or menu item of that component name, nullptr when none.
    QObject* FindMenuComponent(const QString& Name) const;

    // ---- dispatch ----
    // The button "btn" + aid when it exists and is usable (Tag != 0).
    void ExecuteMenuByID(const QString& aid);
    // Sender: a button or menu item of the menu (its name decides).
    void ExecuteMenuButton(QObject* Sender);
    // False when a screen of the same menu id was open (brought forward).
    bool ActivateOpenScreen(QObject* Sender);
    // False when the item is disabled or an exclusive business is open
    // (the refusal was shown).
    bool CanStartBusiness(QObject* Sender);
    bool IsSalesSlipEntered();
    bool IsPurchaseSlipEntered();

    // ---- menu page and numbers ----
    void RefreshMenu(bool IsPack);
    // The captions the control record names and which entries are offered
    // (the rights, then the control record's switches), on the buttons and
    // the menus; after the switches changed.
    void RefreshMenuState();
    // The "本日" line shows the working date as it is now.
    void ShowTodayLine();

    // ---- start and end of work (the start-up's hooks) ----
    bool CheckPeerDataRead(bool IsPack);
    bool CheckInvoicePrintOmission(bool AtStart);
    bool CheckPendingJournals();
    void ImportTradeAtLogin();
    void RunAutoBackup(bool Reconnect);
    void PackMastersForPeers();
    void WriteLogoutLog();
    void WriteJournalCheckLog();
    // Posts the start-of-work message (1125) to the window itself.
    void PostMenuStart();
    void WMMenuStart();

    // ---- notices, captions, layouts ----
    void ShowPriceRevisionNotice();
    void ApplyDuePriceRevisions();
    void SetMonthlyUpdateCaption();
    void ApplyStandaloneLayout();
    void ApplyServerLayout();
    // The groups fitted to their buttons; in the server edition the aids'
    // page keeps its groups level with the others.
    void AdjustMenuPanels() override;
    static QString GetMenuCaptionText(const QString& Letter, const QString& Text);
    // Shows the guide text that a menu id has no screen yet.
    void ShowNotBuiltGuide(const QString& MenuId, const QString& Caption);

    // ---- handlers ----
    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void MenuButtonClick(TObject* Sender) override;
    virtual void btnF5Click(TObject* Sender);
    virtual void btnF6Click(TObject* Sender);
    virtual void btnF8Click(TObject* Sender);
    virtual void btnF10Click(TObject* Sender);
    virtual void btnTb1Click(TObject* Sender);
    virtual void btnTb6Click(TObject* Sender);
    void SysAboutClick(TObject* Sender);
    void GoodsCheckClick(TObject* Sender);
    void BackupLogClick(TObject* Sender);
    // The application's exception handler: shown unless the window is
    // closing, always written to the trace log.
    void AppException(TObject* Sender, const std::exception& E);

protected:
    void RunMenuButton(QObject* Button) override;
    bool IsStartPhase() const override { return bFirst; }
    bool MenuShortcutKey(Word Key, TShiftState Shift) override;

private:
    void CreateMenuItems();
    // Runs a table entry (the dispatch's step 4); false when it stopped the
    // dispatch (no refresh afterwards).
    bool RunMenuEntry(QObject* Sender, const QString& Name, const TQBMenuEntry& Entry);
    int RunEntryScreen(const TQBMenuEntry& Entry, const QVariantList& Args, int SubMenuNo, bool& Opened);
    QString NameOf(const QObject* Sender) const;
};

// The main menu of the running program (set by its constructor, cleared by
// its destructor).
extern TFMQBMENU01* FMQBMENU01;
