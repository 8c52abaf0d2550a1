/*
 * Builds the main menu window, keeps its captions and usable state up to date, and hands the
 * start- and end-of-work steps to a shared set of hooks. The constructor makes the items and
 * pages, the first show sets the captions and layout for the edition, and an activation refreshes
 * the menu and then queues the start-of-work step. Rights and switches are first collected as tags
 * on buttons and menu items and then turned into their enabled state. Two flags steer the
 * sequence: bFirst limits the opening steps to the first activation, and bEndMenu stops the
 * remaining steps once the end has been asked for.
 */
#include "app/TFMQBMENU01.h"

#include "app/QBMenuDispatch.h"
#include "app/TFMQBCFINFO.h"
#include "app/TFM_CommonMenu.h"
#include "controls/ssButtons.h"
#include "controls/ssColorButton.h"
#include "controls/ssEditBase.h"
#include "controls/ssLabel.h"
#include "controls/ssPageControl.h"
#include "shell/QBTraceLog.h"
#include "core/QBMasterRecords.h"
#include "core/QBProgramMutex.h"
#include "core/TDMCONVBRCommon.h"
#include "core/QBConvert.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQBSTPriceRevision.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssOSVer.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"
#include "platform/vcl/Children.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <algorithm>

// Points to the menu constructed last; the constructor sets it and the destructor clears it.
TFMQBMENU01* FMQBMENU01 = nullptr;

// ---------------------------------------------------------------- hooks

TFMQBMENU01WorkHooks& TFMQBMENU01::WorkHooks()
{
    // A function-local static is built at the first call, so the hooks can be installed before a
    // menu exists, and every menu instance shares the same set.
    static TFMQBMENU01WorkHooks h;
    return h;
}

void TFMQBMENU01::SetWorkHooks(const TFMQBMENU01WorkHooks& Hooks)
{
    // Replaces the whole set without merging: a member left empty in Hooks switches off a step
    // that was installed before.
    WorkHooks() = Hooks;
}

// ---------------------------------------------------------------- creation

TFMQBMENU01::TFMQBMENU01(TComponent* AOwner) : TFMQBMENUBASE(AOwner)
{
    SetName(QStringLiteral("FMQBMENU01"));
    FMQBMENU01 = this;
    // Uses the base's menus and items (mnuitmFile, mnuTool, Help1, PRSET, TOPIC) as anchors, so
    // the base constructor must have created them already.
    CreateMenuItems();
    CreateMenuPages(true);
    // Page G: the note on the statutory e-book storage.
    lblWarningTitle = new TLabel(this, FTabs[6]);
    lblWarningTitle->SetName(QStringLiteral("lblWarningTitle"));
    lblWarningTitle->SetCaption(QStringLiteral("【利用上のご注意】"));
    lblWarning = new TLabel(this, FTabs[6]);
    lblWarning->SetName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    lblWarning->SetCaption(QStringLiteral(
        "このページの機能は、当期の電子帳簿保存のためのものです。\n"
        "過年度の帳簿は、それぞれの期のデータで作成・保存してください。"));
    btnF5->OnClick = [this](TObject* S) { btnF5Click(S); };
    btnF6->OnClick = [this](TObject* S) { btnF6Click(S); };
    btnF8->OnClick = [this](TObject* S) { btnF8Click(S); };
    btnF10->OnClick = [this](TObject* S) { btnF10Click(S); };
    btnTb1->OnClick = [this](TObject* S) { btnTb1Click(S); };
    btnTb6->OnClick = [this](TObject* S) { btnTb6Click(S); };
    RegisterBuiltMenuScreens();
    // Comes last, when the pages, labels and click handlers are all in place for whatever the
    // creation step touches.
    DoCreate();
}

TFMQBMENU01::~TFMQBMENU01()
{
    // Called in this destructor because virtual calls from a base destructor would no longer reach
    // this class. Both global pointers still lead to the menu while it runs.
    DoDestroy();
    // The comparison protects a newer menu: if a second one was constructed in the meantime, the
    // pointer already belongs to it and must not be cleared.
    if (FMQBMENU01 == this)
        FMQBMENU01 = nullptr;
    if (TFMWGPR_001::MainMenuForm() == this)
        TFMWGPR_001::SetMainMenuForm(nullptr);
}

void TFMQBMENU01::CreateMenuItems()
{
    // File: the backup and a separator before the base's printer item.
    MBKUP = new QAction(QStringLiteral("ﾃﾞｰﾀのﾊﾞｯｸｱｯﾌﾟ(&B)"), mnuitmFile);
    MBKUP->setObjectName(QStringLiteral("MBKUP"));
    // Tag 1 means usable; RefreshMenuState turns the tag into the enabled state and later sets
    // this one from the right for I6_1.
    SetMenuItemTag(MBKUP, 1);
    // insertAction places an action before the given one. The backup goes in first and the
    // separator second, both before PRSET, which gives the order backup, separator, printer.
    mnuitmFile->insertAction(PRSET, MBKUP);
    QAction* sep = new QAction(mnuitmFile);
    sep->setSeparator(true);
    sep->setObjectName(QStringLiteral("N3"));
    mnuitmFile->insertAction(PRSET, sep);
    // Tool: after WinSize.
    N5 = mnuTool->addSeparator();
    N5->setObjectName(QStringLiteral("N5"));
    mniZ2_6 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_6"), QStringLiteral("パスワードの変更(&P)"));
    N2 = mnuTool->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    mniZ2_1 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_1"), QStringLiteral("ﾋﾟｱ･ﾂｰ･ﾋﾟｱ(&P)"));
    N1 = mnuTool->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    mniZ2_2 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_2"), QStringLiteral("市町村合併に伴う取引先の住所情報変更(&Z)"));
    N6 = mnuTool->addSeparator();
    N6->setObjectName(QStringLiteral("N6"));
    mniZ2_3 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_3"), QStringLiteral("得意先の一括削除(&T)"));
    mniZ2_4 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_4"), QStringLiteral("仕入先の一括削除(&S)"));
    mniZ2_5 = AddMenuItem(mnuTool, QStringLiteral("mniZ2_5"), QStringLiteral("商品の一括削除(&I)"));
    // Help: connected users first, then the base's manual item, the
    // manuals, About, and the two hidden items.
    LOGONINF = new QAction(QStringLiteral("接続ﾕｰｻﾞ情報(&U)"), Help1);
    LOGONINF->setObjectName(QStringLiteral("LOGONINF"));
    SetMenuItemTag(LOGONINF, 1);
    Help1->insertAction(TOPIC, LOGONINF);
    CreateManualMenu();
    BackupLog = AddMenuItem(Help1, QStringLiteral("BackupLog"), QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ履歴(&B)"));
    // Stays hidden until MenuShortcutKey sees Ctrl+Shift+Alt+B.
    BackupLog->setVisible(false);
    GoodsCheck = AddMenuItem(Help1, QStringLiteral("GoodsCheck"), QStringLiteral("[2014年01月版]の障害該当ﾁｪｯｸ（&E)"));

    // Every item but the two below goes to the dispatch by its name.
    QAction* dispatched[] = {MBKUP, PRSET, SysExit, WinSize, mniZ2_6, mniZ2_1, mniZ2_2, mniZ2_3, mniZ2_4, mniZ2_5,
                             LOGONINF, TOPIC, DLVidivRole, DLInfo, DLMaster, DLPrint, DLSoko, DLCsv, DLIB, SysAbout};
    for (QAction* a : dispatched) {
        if (a == TOPIC)
            continue; // the base's manual item
        // The action is captured by value; a reference would point to the loop variable, which is
        // gone when the item is triggered.
        connect(a, &QAction::triggered, this, [this, a] { ExecuteMenuButton(a); });
    }
    connect(BackupLog, &QAction::triggered, this, [this] { BackupLogClick(this); });
    connect(GoodsCheck, &QAction::triggered, this, [this] { GoodsCheckClick(this); });
}

void TFMQBMENU01::FormCreate(TObject* Sender)
{
    TFMQBMENUBASE::FormCreate(Sender);
    // Stays true until the first activation has run to its end. Until then FormShow does its
    // one-time setup, RefreshMenu shows the notice and the date step, and MenuButtonClick ignores
    // clicks.
    bFirst = true;
    bForcedTermination = bEndMenu = bClosingQry = false;
    FIsFormClose = FIsBackupNow = false;
    TFMWGPR_001::SetMainMenuForm(this);
    // An error that leaves a screen's handler is shown and logged here
    // instead of ending the program.
    FOldExceptionHandler = SetApplicationExceptionHandler([this](QObject* Receiver, const std::exception& E) {
        // A plain Qt receiver that is no TObject gives null here; the form then stands in as the
        // sender for the log.
        auto* sender = dynamic_cast<TObject*>(Receiver);
        AppException(sender ? sender : this, E);
    });
}

void TFMQBMENU01::FormDestroy(TObject* Sender)
{
    // The installed handler holds a pointer to this form, so the former handler is put back before
    // the form goes away. It is moved out, as it is needed just once.
    SetApplicationExceptionHandler(std::move(FOldExceptionHandler));
    TFMQBMENUBASE::FormDestroy(Sender);
}

// ---------------------------------------------------------------- lookups

QObject* TFMQBMENU01::FindMenuComponent(const QString& Name) const
{
    // Buttons come first, then actions at any depth below the form. Separators carry names such as
    // N1 too, so they are skipped and can never be run as a menu item. An unknown name gives
    // nullptr.
    if (auto* b = dynamic_cast<TssButton*>(FindComponent(Name)))
        return b;
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == Name && !a->isSeparator())
            return a;
    return nullptr;
}

// ---------------------------------------------------------------- show, activation

void TFMQBMENU01::FormShow(TObject* Sender)
{
    // Runs at every show, but ApplyStandaloneLayout leaves at once after its first pass.
    if (EditionNo() == 2)
        ApplyStandaloneLayout();
    TFMQBMENUBASE::FormShow(Sender);
    LayoutCategoryColumn();
    ApplyMenuFonts();
    ApplyMenuColors();
    // A negative index, meaning no active page, becomes 0 and so selects the first page.
    SelectMenuPage(std::max(0, ActivePageIndex()));
    edtMenuno->Clear();
    // Everything below is done at the first show only; a later show just repeats the layout, the
    // colours and the page selection above.
    if (!bFirst)
        return;
    SetAbnormalEnd(true);
    ReadAccountingLinkDates();
    SetControlButton(1, DMQB_MRL && DMQB_MRL->GetLinkVersion() >= 1 ? 3803 : 0);
    // Changing the company makes sense only with a choice: two companies give caption 5430, a
    // single one gives 0.
    SetFunctionButton(5, CompanyCount() > 1 ? 5430 : 0);
    SetFunctionButton(6, 5501);
    SetFunctionButton(8, 691);
    SetFunctionButton(10, 732);
    SetControlButton(6, 3801);
    // Must follow the button captions above, because the server layout blanks and disables btnTb6
    // again.
    if (EditionNo() == 4)
        ApplyServerLayout();
    AdjustMenuPanels();
    DLInfo->setText(GetRevisionNoticeTitle() + QStringLiteral("(&1)"));
}

void TFMQBMENU01::FormActivate(TObject* Sender)
{
    TFMQBMENUBASE::FormActivate(Sender);
    // Checked before and after the refresh, since the dialogs inside RefreshMenu can ask for the
    // end of the program. In that case bFirst stays true and no start-of-work step is queued.
    if (bEndMenu)
        return;
    RefreshMenu(true);
    if (bEndMenu)
        return;
    // Only queues the step. WMMenuStart therefore runs after bFirst has become false and this
    // handler has returned.
    PostMenuStart();
    bFirst = false;
}

// The form is the context object of the queued call, so Qt drops the call if the form is destroyed
// before it is delivered.
void TFMQBMENU01::PostMenuStart()
{
    // The window message 1125: runs once the activation has finished.
    QMetaObject::invokeMethod(this, [this] { WMMenuStart(); }, Qt::QueuedConnection);
}

void TFMQBMENU01::WMMenuStart()
{
    // The end may have been asked for between the queuing and the delivery of the call.
    if (bEndMenu)
        return;
    if (WorkHooks().MenuStart) {
        WorkHooks().MenuStart(this);
        return;
    }
}

// ---------------------------------------------------------------- refresh

void TFMQBMENU01::RefreshMenu(bool IsPack)
{
    // Runs at each activation, so the order matters: control record first, then the migration
    // notices, then on the first pass the revision notice and the processing date, and last the
    // peer read and the usable state.
    if (DM_CTRLINFO) {
        // A failed read keeps the values of the last good one; the user is
        // told, the menu goes on.
        try {
            DM_CTRLINFO->Refresh();
        } catch (const std::exception& e) {
            AppException(this, e);
        }
    }
    ShowPriceRevisionNotice();
    // The notices of the data migration.
    const QString notice = QStringLiteral("TKWQBCONVBR/Notice");
    if (ReadCompanyIni(notice, QStringLiteral("IsRenameAO")) == QLatin1String("1")) {
        // Asked until the user answers Yes (a box that cannot be shown ends it).
        for (;;) {
            const auto answer = ConfirmMessage(MenuStr(4858), {dbkYes, dbkNo}, dbkNo);
            if (answer == dmrYes || answer == dmrNone)
                break;
        }
        // Cleared only after the answer. If the program ends while the question is open, the key
        // is still "1" and the question comes again.
        WriteCompanyIni(notice, QStringLiteral("IsRenameAO"), QStringLiteral("0"));
    }
    // The 2013-12 notice is the conversion form's own; once it has been
    // given, the key is cleared so that it comes once.
    if (ReadCompanyIni(notice, QStringLiteral("Notice201312")) == QLatin1String("1")) {
        {
            // The inner block destroys the conversion form before the key is written. An exception
            // from the notice skips the write, so the notice is due again at the next refresh.
            TKWQBCONVBR conv(this);
            conv.Notice201312();
        }
        WriteCompanyIni(notice, QStringLiteral("Notice201312"), QStringLiteral("0"));
    }
    if (EditionNo() == 2) {
        // A failed conversion is reported and the menu goes on; as the refresh runs at each
        // activation, it is tried again at the next one.
        TDMCONVBRCommon conv(nullptr);
        try {
            conv.Convert201610Final();
        } catch (const std::exception& e) {
            AppException(this, e);
        }
    }
    if (bFirst) {
        // Only the exact value "1" suppresses the notice; a missing or empty setting shows it. The
        // notice writes the value itself when it closes.
        if (ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage")) != QLatin1String("1")) {
            FMenuString.clear();
            TFMQBCFINFO info(this);
            info.Execute(1);
        }
        // Must be set before the date step, which starts from the PC's date. The value has the
        // form yyyymmdd, so 5 October 2016 becomes 20161005.
        ProcessingDate() = DateToYmd(GetPcDate());
        TssWinApi::ClearKeyBuf(this);
        // Takes the same path as the F8 key. Without a ProcessingDate hook nothing is asked and
        // the PC's date stands.
        btnF8Click(btnF8);
    }
    if (bEndMenu)
        return;
    // The answer is not used: the menu state is refreshed whether or not the peer data was read.
    if (IsPack)
        CheckPeerDataRead(true);
    RefreshMenuState();
}

// Sets the captions first, then collects the tags, and enables or disables the controls in one
// pass at the end. For the page buttons the usable list opens and the later steps only close, so a
// switch in the disable list wins over a right.
void TFMQBMENU01::RefreshMenuState()
{
    // H6: the category name of the control record.
    const QString cat = DM_CTRLINFO ? TrimZen(DM_CTRLINFO->CatNm()) : QString();
    const int h63 = EditionNo() == 4 ? 63 : 53;
    // The category name takes the place of %S: with "工事" the text becomes "工事の確認･登録･削除".
    if (TssButton* b = FindMenuButton(QStringLiteral("H6_3")))
        b->SetCaption(FormatMenuLine(h63, QStringLiteral("%Sの確認･登録･削除").replace(QStringLiteral("%S"), cat)));
    if (auto* p = dynamic_cast<TssPanel*>(FindComponent(QStringLiteral("pnlH6_2"))))
        p->SetCaption(QStringLiteral("担当者･部門･%S").replace(QStringLiteral("%S"), cat));
    SetMonthlyUpdateCaption();
    if (TssButton* b = FindMenuButton(QStringLiteral("I6_1"))) {
        const QString last = ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("LastBackup"));
        QString text = QStringLiteral("99 データのバックアップ　　　");
        if (!last.isEmpty()) {
            bool ok = false;
            // The first eight characters hold the date: a value beginning with 20161005 gives
            // 20161005, which is shown as an era date. If the conversion throws, the stored text
            // is shown as it stands.
            const int ymd = last.left(8).toInt(&ok);
            QString era;
            try {
                if (ok && ymd > 0)
                    era = FormatEraDate(YmdToDate(ymd));
            } catch (const std::exception&) {
                era = last;
            }
            text += QStringLiteral("\r\n  (前回：") + era + QStringLiteral(") ");
        }
        b->SetCaption(text);
    }

    // Usable state: the rights, then the control record's switches.
    for (TssButton* b : ChildrenOfType<TssButton>(this))
        if (b->Name().startsWith(QLatin1String("btn")) && b->parentWidget() != pnlTop
            && b->parentWidget() != pnlBottom)
            b->Tag = 0;
    // The buttons start from 0, so one opens only when its id is in this list. Without a list they
    // all stay closed.
    if (TStringList* usable = UsableMenuList())
        for (int i = 0; i < usable->Count(); ++i)
            if (TssButton* b = FindMenuButton(usable->Strings(i)))
                b->Tag = 1;
    // Has to follow the usable list, which may just have opened the backup button that this
    // edition does not offer.
    if (EditionNo() == 4)
        if (TssButton* b = FindMenuButton(QStringLiteral("I6_1")))
            b->Tag = 0;
    if (FM_CommonMenu) {
        // The list belongs to the caller, and the unique_ptr frees it at the end of the block.
        std::unique_ptr<TStringList> off(FM_CommonMenu->GetDisableMenuList());
        for (int i = 0; i < off->Count(); ++i)
            if (TssButton* b = FindMenuButton(off->Strings(i)))
                b->Tag = 0;
        FM_CommonMenu->InitMenu();
        ShowCommonMenuItems(mnuTop, true);
    } else {
        // Without the holder only the five menus are hidden.
        const auto actions = mnuTop->actions();
        // Hides positions 1 to 5 and leaves position 0 alone; the second condition covers a menu
        // bar with fewer entries.
        for (int i = 1; i <= 5 && i < actions.size(); ++i)
            actions[i]->setVisible(false);
        // The disable list still applies: the holder is only the carrier.
        std::unique_ptr<TStringList> off(CommonMenuDisableList());
        for (int i = 0; i < off->Count(); ++i)
            if (TssButton* b = FindMenuButton(off->Strings(i)))
                b->Tag = 0;
    }
    // Open on every main installation: the peer registration's sharing
    // settings are where this PC becomes the master PC.
    SetMenuItemTag(mniZ2_1, CanUseMenu(QStringLiteral("Z2_1")) && TLK_EXEINFO.PeerState() != 1 ? 1 : 0);
    SetMenuItemTag(mniZ2_2, CanUseMenu(QStringLiteral("Z2_2")) ? 1 : 0);
    SetMenuItemTag(mniZ2_3, CanUseMenu(QStringLiteral("Z2_3")) ? 1 : 0);
    SetMenuItemTag(mniZ2_4, CanUseMenu(QStringLiteral("Z2_4")) ? 1 : 0);
    SetMenuItemTag(mniZ2_5, CanUseMenu(QStringLiteral("Z2_5")) ? 1 : 0);
    // Without a control record passwords count as unused. The item then needs both the update
    // right and IS_USE_PASS = 1.
    const bool usePass = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_PASS")) == 1;
    SetMenuItemTag(mniZ2_6, CanUpdateMenu(QStringLiteral("Z2_6")) && usePass ? 1 : 0);
    SetMenuItemTag(MBKUP, CanUseMenu(QStringLiteral("I6_1")) ? 1 : 0);
    // Repeats the test of the first show with the right for Z3_1 added, so a change of user or
    // link version shows at the next refresh.
    SetControlButton(1, CanUseMenu(QStringLiteral("Z3_1")) && DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0 ? 3803 : 0);

    // Only buttons on the pages are switched by their tag; those outside the pages keep the state
    // they were given elsewhere.
    for (TssTabSheet* sheet : FTabs)
        for (TssButton* b : ChildrenOfType<TssButton>(sheet))
            b->SetEnabled(b->Tag != 0);
    // A std::function because the lambda calls itself for submenus. A submenu is walked even when
    // its own entry is disabled, so its items are up to date too.
    std::function<void(QMenu*)> enableItems = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                continue;
            a->setEnabled(MenuItemTag(a) != 0);
            if (a->menu())
                enableItems(a->menu());
        }
    };
    // The form's own menus (the five business menus were copied with their
    // own state).
    for (QMenu* m : {mnuitmFile, mnuTool, mniWindow, Help1})
        enableItems(m);
    SelectMenuPage(std::max(0, ActivePageIndex()));
}

void TFMQBMENU01::MenuButtonClick(TObject* Sender)
{
    // Until the first activation is complete, the processing date and the rights may not be
    // settled, so a click does nothing.
    if (bFirst)
        return;
    edtMenuno->SetFocus();
    // The cast goes sideways from TObject to QObject and gives null for a sender that is not a
    // QObject.
    ExecuteMenuButton(dynamic_cast<QObject*>(Sender));
}

void TFMQBMENU01::RunMenuButton(QObject* Button)
{
    // The direct way in: unlike MenuButtonClick it neither waits for the first activation nor
    // moves the focus.
    ExecuteMenuButton(Button);
}

bool TFMQBMENU01::MenuShortcutKey(Word Key, TShiftState Shift)
{
    // Ctrl+Shift+Alt+B shows the backup history item.
    if (Key == 'B' && Shift.Contains(ssCtrl) && Shift.Contains(ssShift) && Shift.Contains(ssAlt)) {
        // In the cloud edition the item stays hidden, but the key still counts as handled.
        if (!IsCloudEdition())
            BackupLog->setVisible(true);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- keys and buttons

void TFMQBMENU01::btnF5Click(TObject* Sender)
{
    // An empty hook makes the key do nothing; the other hook calls without a result follow the
    // same rule.
    if (WorkHooks().ChangeCompany)
        WorkHooks().ChangeCompany(this, Sender);
}

void TFMQBMENU01::btnF6Click(TObject* /*Sender*/)
{
    ChangeMenuPage(true);
}

void TFMQBMENU01::btnF8Click(TObject* Sender)
{
    if (WorkHooks().ProcessingDate)
        WorkHooks().ProcessingDate(this, Sender);
}

void TFMQBMENU01::btnF10Click(TObject* /*Sender*/)
{
    // Goes through FormCloseQuery, so F10 can be refused there like any other way of closing the
    // window.
    Close();
}

void TFMQBMENU01::btnTb1Click(TObject* /*Sender*/)
{
    // The database is suspended while the link runs and must be resumed on both ways out. After an
    // error the same two steps are done as after success, and the exception is then passed on
    // unchanged.
    if (DMMAINDB)
        DMMAINDB->Suspend();
    try {
        if (DMQB_MRL)
            DMQB_MRL->CallRCLinkStart(CompanyCode(), QB, this);
    } catch (...) {
        if (DMMAINDB)
            DMMAINDB->Resume();
        if (DMQB_MASTER)
            DMQB_MASTER->ResetMRLUseLink();
        throw;
    }
    if (DMMAINDB)
        DMMAINDB->Resume();
    if (DMQB_MASTER)
        DMQB_MASTER->ResetMRLUseLink();
}

void TFMQBMENU01::btnTb6Click(TObject* Sender)
{
    if (WorkHooks().OverwriteSave)
        WorkHooks().OverwriteSave(this, Sender);
}

void TFMQBMENU01::SysAboutClick(TObject* /*Sender*/) {}

// ---------------------------------------------------------------- start and end of work

bool TFMQBMENU01::CheckPeerDataRead(bool IsPack)
{
    // Edition 4 has no peer PCs, so the answer is true without asking the hook.
    if (EditionNo() == 4)
        return true;
    return WorkHooks().CheckPeerDataRead ? WorkHooks().CheckPeerDataRead(this, IsPack) : true;
}

bool TFMQBMENU01::CheckInvoicePrintOmission(bool AtStart)
{
    // Without a hook the check counts as passed, so a menu with no hooks installed is not held up.
    return WorkHooks().CheckInvoicePrintOmission ? WorkHooks().CheckInvoicePrintOmission(this, AtStart) : true;
}

bool TFMQBMENU01::CheckPendingJournals()
{
    return WorkHooks().CheckPendingJournals ? WorkHooks().CheckPendingJournals(this) : true;
}

void TFMQBMENU01::ImportTradeAtLogin()
{
    if (WorkHooks().ImportTradeAtLogin)
        WorkHooks().ImportTradeAtLogin(this);
}

void TFMQBMENU01::RunAutoBackup(bool Reconnect)
{
    if (WorkHooks().RunAutoBackup)
        WorkHooks().RunAutoBackup(this, Reconnect);
}

void TFMQBMENU01::PackMastersForPeers()
{
    if (WorkHooks().PackMastersForPeers)
        WorkHooks().PackMastersForPeers(this);
}

void TFMQBMENU01::WriteLogoutLog()
{
    if (WorkHooks().WriteLogoutLog)
        WorkHooks().WriteLogoutLog(this);
}

void TFMQBMENU01::WriteJournalCheckLog()
{
    if (WorkHooks().WriteJournalCheckLog)
        WorkHooks().WriteJournalCheckLog(this);
}

void TFMQBMENU01::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_171::FormCloseQuery(Sender, CanClose);
    // A refusal by the base ends the query here, before any end-of-work step has run.
    if (!CanClose)
        return;
    // The hook receives CanClose by reference and can still refuse the close.
    if (WorkHooks().CloseQuery)
        WorkHooks().CloseQuery(this, CanClose);
}

void TFMQBMENU01::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_171::FormClose(Sender, Action);
    // From here on AppException only logs, so that no message box opens over a window that is
    // going away.
    FIsFormClose = true;
    // The form frees itself after closing, and its destructor then clears the global pointers.
    Action = TCloseAction::caFree;
}

void TFMQBMENU01::AppException(TObject* Sender, const std::exception& E)
{
    if (!FIsFormClose)
        ErrorMessage(QString::fromUtf8(E.what()));
    WriteErrorLog(Sender, E);
}

// ---------------------------------------------------------------- notices and captions

void TFMQBMENU01::ShowPriceRevisionNotice()
{
    ShowPriceRevisionNoticeOf(qryPriceRevision, pnlPriceRevision, lblNextRevisionYmd, lblLastRevisionYmd);
}

void TFMQBMENU01::ApplyDuePriceRevisions()
{
    if (!TDMQBSTPriceRevision::CanExecute())
        return;
    {
        // The block ends the revision object before the notice is read again, so the panel shows
        // the state after the revision.
        TDMQBSTPriceRevision rev(nullptr);
        rev.Execute();
    }
    ShowPriceRevisionNotice();
}

void TFMQBMENU01::SetMonthlyUpdateCaption()
{
    // The number in front of the text depends on the edition: 72 for edition 2, 71 for QB3,
    // otherwise 81. Edition 2 is tested first and wins if both apply.
    int no = 81;
    if (EditionNo() == 2)
        no = 72;
    else if (IsEditionQB3())
        no = 71;
    TssButton* b = FindMenuButton(QStringLiteral("I5_1"));
    if (!b)
        return;
    QString text = FormatMenuLine(no, QStringLiteral("月次更新"));
    if (DM_MOSINFO) {
        // The second line needs a positive ED_YMD. If the read or the formatting throws, nothing
        // has been appended yet and the caption keeps its first line alone.
        try {
            const int ed = DM_MOSINFO->AsInteger(63, QStringLiteral("ED_YMD"));
            if (ed > 0)
                text += QStringLiteral("\r\n")
                        + FormatWareki(QStringLiteral("\"  (\"ze\"年\"zm\"月の入力へ進む)\""), YmdToDate(ed));
        } catch (const std::exception&) {
        }
    }
    b->SetCaption(text);
}

QString TFMQBMENU01::GetMenuCaptionText(const QString& /*Letter*/, const QString& Text)
{
    return Text;
}

void TFMQBMENU01::ApplyStandaloneLayout()
{
    // FormShow calls this at every show; the flag keeps the changes from being applied twice.
    if (FIsChangedMenu)
        return;
    FIsChangedMenu = true;
    // A group's frame ends in _1 and its heading in _2: for "I5" these are pnlI5_1 and pnlI5_2. A
    // missing component gives null and is passed over.
    auto group = [this](const char* key) {
        return dynamic_cast<QWidget*>(FindComponent(QStringLiteral("pnl%1_1").arg(QString::fromLatin1(key))));
    };
    auto groupCaption = [this](const char* key, const QString& text) {
        if (auto* p = dynamic_cast<TssPanel*>(FindComponent(QStringLiteral("pnl%1_2").arg(QString::fromLatin1(key)))))
            p->SetCaption(text);
    };
    auto clear = [this](const char* id) {
        if (TssButton* b = FindMenuButton(QString::fromLatin1(id)))
            b->SetCaption(QString());
    };
    AdjustStandaloneMenu(QStringLiteral("担当者の確認･登録･削除"), QStringLiteral("部門の確認･登録･削除"));
    DLSoko->setVisible(false);
    groupCaption("I5", QStringLiteral("月次更新"));
    clear("I10_1");
    clear("I10_2");
    if (QWidget* g = group("I10"))
        g->hide();
    LOGONINF->setVisible(false);
    mniZ2_6->setVisible(false);
    // The separator goes together with the password item it introduces, otherwise a line with
    // nothing under it would remain.
    N5->setVisible(false);
    LayoutCategoryColumn();
}

void TFMQBMENU01::ApplyServerLayout()
{
    btnTb6->SetCaption(QString());
    btnTb6->SetEnabled(false);
    MBKUP->setVisible(false);
    mniZ2_1->setVisible(false);
    // No peer PCs here: the peer read leaves no empty button, the trade
    // import takes its place.
    TssButton* peerRead = FindMenuButton(QStringLiteral("I7_1"));
    TssButton* tradeImport = FindMenuButton(QStringLiteral("I7_2"));
    if (peerRead) {
        peerRead->SetCaption(QString());
        peerRead->hide();
        // y() counts from the parent's top edge, so the two positions compare only within the same
        // parent. With the peer button at 10 and the import at 50, the import moves up to 10.
        if (tradeImport && tradeImport->parentWidget() == peerRead->parentWidget() && tradeImport->y() > peerRead->y())
            tradeImport->move(tradeImport->x(), peerRead->y());
    }
    if (TssButton* b = FindMenuButton(QStringLiteral("I5_2")))
        b->hide();
    // RefreshMenuState resets the tags at each refresh and therefore closes this button for
    // edition 4 again itself.
    if (TssButton* b = FindMenuButton(QStringLiteral("I6_1")))
        b->Tag = 0;
    if (auto* g = dynamic_cast<QWidget*>(FindComponent(QStringLiteral("pnlI6_1"))))
        g->hide();
    if (auto* p = dynamic_cast<TssPanel*>(FindComponent(QStringLiteral("pnlH7_2"))))
        p->SetCaption(QStringLiteral("一覧表の印刷"));
    if (TssButton* b = FindMenuButton(QStringLiteral("H7_1")))
        b->SetCaption(FormatMenuLine(71, QStringLiteral("基本情報一覧の印刷")));
    if (TssButton* b = FindMenuButton(QStringLiteral("I7_2")))
        b->SetCaption(FormatMenuLine(11, QStringLiteral("他社ｼｽﾃﾑからの取引ﾃﾞｰﾀ読込")));
    if (IsEditionQB3()) {
        for (const char* id : {"I10_1", "I10_2"})
            if (TssButton* b = FindMenuButton(QString::fromLatin1(id)))
                b->SetCaption(QString());
        if (auto* g = dynamic_cast<QWidget*>(FindComponent(QStringLiteral("pnlI10_1"))))
            g->hide();
        mniZ2_6->setVisible(false);
    } else {
        mniZ2_6->setVisible(true);
    }
    N5->setVisible(mniZ2_6->isVisible());
    // The cloud settings come last because they override texts and items set above for the server
    // edition in general.
    if (IsCloudEdition()) {
        mniZ2_6->setVisible(false);
        DLVidivRole->setVisible(true);
        lblWarning->SetCaption(QStringLiteral(
            "このページの機能は、ＱＢ４クラウドに保存されている当期のデータの\n電子帳簿保存のためのものです。"));
        GoodsCheck->setText(QStringLiteral("[2013年12月版]の障害該当ﾁｪｯｸ（&E)"));
    }
    LayoutCategoryColumn();
}

void TFMQBMENU01::AdjustMenuPanels()
{
    TFMQBMENUBASE::AdjustMenuPanels();
    if (EditionNo() != 4)
        return;
    // Without its second button the monthly update's group stands as high
    // as the sales page's third group, the first group as the fourth.
    auto group = [this](const char* Name) { return dynamic_cast<QWidget*>(FindComponent(QString::fromLatin1(Name))); };
    // Takes over the height only and keeps the width; if either group is missing, nothing changes.
    auto sameHeight = [&](const char* Group, const char* As) {
        QWidget* g = group(Group);
        QWidget* as = group(As);
        if (g && as)
            g->resize(g->width(), as->height());
    };
    sameHeight("pnlI5_1", "pnlA3_1");
    sameHeight("pnlI1_1", "pnlI4_1");
    TssButton* monthly = FindMenuButton(QStringLiteral("I5_1"));
    TssButton* third = FindMenuButton(QStringLiteral("I3_1"));
    // Only the vertical offset is copied, so the monthly button sits as far down in its parent as
    // the I3_1 button does in its own.
    if (monthly && third)
        monthly->move(monthly->x(), third->y());
}

void TFMQBMENU01::ShowNotBuiltGuide(const QString& MenuId, const QString& Caption)
{
    // The id serves as the name when there is no caption; callers without an id pass the caption
    // instead.
    const QString what = Caption.isEmpty() ? MenuId : Caption;
    DspGuideMessage(QStringLiteral("「%1」の画面はこの版ではまだ用意されていません。").arg(what));
}

void TFMQBMENU01::BackupLogClick(TObject* /*Sender*/)
{
    int result = 0;
    TQBMenuEntry e;
    e.Name = QStringLiteral("BackupLog");
    e.ClassName = QStringLiteral("TFMQBCFBackupLog");
    e.Call = QStringLiteral("Execute");
    e.Caption = QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ履歴");
    TQBMenuAction a;
    // The action only points to the entry on this stack frame, so the entry must outlive the
    // RunMenuScreen call.
    a.Entry = &e;
    a.MenuString = FMenuString;
    a.Owner = this;
    if (!RunMenuScreen(this, a, result))
        ShowNotBuiltGuide(QString(), e.Caption);
}

void TFMQBMENU01::GoodsCheckClick(TObject* /*Sender*/)
{
    int result = 0;
    TQBMenuEntry e;
    e.Name = QStringLiteral("GoodsCheck");
    e.ClassName = QStringLiteral("TFMQBChk201401_Shohin");
    e.Call = QStringLiteral("Execute");
    // Read from the item at the time of the click, because ApplyServerLayout gives it another text
    // in the cloud edition.
    e.Caption = GoodsCheck->text();
    TQBMenuAction a;
    a.Entry = &e;
    a.MenuString = FMenuString;
    a.Owner = this;
    try {
        if (!RunMenuScreen(this, a, result))
            ShowNotBuiltGuide(QString(), QStringLiteral("障害該当ﾁｪｯｸ"));
    } catch (const std::exception& ex) {
        // An error in the check is shown and logged here, and the menu stays open.
        AppException(this, ex);
    }
}
