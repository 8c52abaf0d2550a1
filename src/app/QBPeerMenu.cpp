/*
 * Builds the reduced menu of a peer PC and runs its window procedures. TFM_CommonMenuPc holds a
 * template menu bar that ShowPeerMenuItems merges into a window's bar. PeerMenuActivate runs
 * PeerMenuRefresh, which asks for the working date on the first pass and then turns the usable and
 * disabled id lists into the button tags that PeerExecuteMenuByID tests. TPeerMenuState carries
 * the first-pass and end flags between these calls. Item clicks, the master PC test and the
 * sending of trade data go through replaceable functions; with none set, a click does nothing and
 * the other two answer false.
 */
#include "app/QBPeerMenu.h"

#include "app/QBMenuDispatch.h"
#include "app/QBStartup.h"
#include "app/TFMQBMENU01.h"
#include "app/TFMQBMENUBASE.h"
#include "app/TFMWGPR_171.h"
#include "app/TFM_CommonMenu.h"
#include "controls/ssButtons.h"
#include "core/TDMMAINDB.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "core/TDMQBSTINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssOSVer.h"
#include "util/ssStrUtils.h"
#include "platform/vcl/Children.h"

#include <algorithm>
#include <QAction>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <memory>

// Set by the constructor and cleared by the destructor, so it is null while no holder exists; the
// procedures below test it before use.
TFM_CommonMenuPc* FM_CommonMenuPc = nullptr;

namespace {

// A static inside the function is made on first use, so the function can be installed from
// start-up code whatever the order in which the units are initialised. The reference lets the
// setter replace the stored value.
TPeerMenuItemFunc& peerMenuItemFunc()
{
    static TPeerMenuItemFunc f;
    return f;
}

TMasterPcReachableFunc& peerMasterReachableFunc()
{
    static TMasterPcReachableFunc f;
    return f;
}

TPeerSendTradeDataFunc& peerSendFunc()
{
    static TPeerSendTradeDataFunc f;
    return f;
}

// Every action below Menu, depth first.
void peerCollectActions(QMenu* Menu, QList<QAction*>& Out)
{
    // An action without a submenu has a null menu(), and peerAllActions passes that on unchecked
    // for the top items.
    if (!Menu)
        return;
    for (QAction* a : Menu->actions()) {
        Out << a;
        if (a->menu())
            peerCollectActions(a->menu(), Out);
    }
}

// Gives a snapshot in which a parent comes before its children. The caller may take actions off
// their menus while walking it, as the constructor does.
QList<QAction*> peerAllActions(QMenuBar* Bar)
{
    QList<QAction*> all;
    if (!Bar)
        return all;
    for (QAction* top : Bar->actions()) {
        all << top;
        peerCollectActions(top->menu(), all);
    }
    return all;
}

template <class T>
T* peerFind(TFMWGPR_171* Window, const QString& Name)
{
    return ChildOfType<T>(Window, Name);
}

// Looks among the window's named components first and falls back to the child widgets, so a button
// is found whichever way it was attached. Null means the window has no such button, which callers
// treat as an entry that is not there.
TssButton* peerButton(TFMWGPR_171* Window, const QString& Name)
{
    if (!Window)
        return nullptr;
    if (TComponent* c = Window->FindComponent(Name))
        if (auto* b = dynamic_cast<TssButton*>(c))
            return b;
    return peerFind<TssButton>(Window, Name);
}

} // namespace

const QStringList& PeerExcludedMenuIds()
{
    static const QStringList ids = {
        "A4_1", "A4_2", "A4_3", "A4_5", "A5_1", "A5_2", "B3_1", "B3_2", "E1_3", "E2_3", "G1_1", "G1_2", "G1_3",
        "G2_1", "G2_2", "G2_3", "G3_1", "G3_2", "G4_1", "G4_2", "G5_1", "H1_4", "H3_7", "I1_1", "I1_2", "I1_3",
        "I1_4", "I7_1", "I2_1", "I9_1", "I8_1", "I5_2", "I5_1", "I6_1", "Z1_2", "Z2_1", "A4_7", "I7_2", "D2_1",
        "D2_2", "D2_3", "D2_4", "H1_5", "H2_3", "Z2_3", "Z2_4", "Z2_5", "I1_5", "I9_2"};
    return ids;
}

// A shorter list than PeerExcludedMenuIds, used just for the holder's bar. An id left out here can
// still lose its button through the longer list.
const QStringList& PeerMenuBarExcludedIds()
{
    static const QStringList ids = {"A5_1", "A5_2", "B3_1", "B3_2", "H1_4", "H1_5", "H2_3", "H3_7"};
    return ids;
}

void PeerRemoveExcludedMenus(TStringList* List)
{
    if (!List)
        return;
    // The search is repeated after each deletion because an id may stand in the list more than
    // once and the later indexes shift down. It ends when IndexOf gives a negative value.
    for (const QString& id : PeerExcludedMenuIds())
        for (int i = List->IndexOf(id); i >= 0; i = List->IndexOf(id))
            List->Delete(i);
}

// Anything but exactly "1", a missing entry included, counts as off. PeerSetToolButtons reads "on"
// as data not yet sent.
bool IsPeerStatusOn()
{
    return ReadCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS")) == QLatin1String("1");
}

// Hands back the function installed before, so a caller can put it back later. An empty Func
// switches the clicks off.
TPeerMenuItemFunc SetPeerMenuItemFunc(TPeerMenuItemFunc Func)
{
    TPeerMenuItemFunc old = std::move(peerMenuItemFunc());
    peerMenuItemFunc() = std::move(Func);
    return old;
}

TMasterPcReachableFunc SetMasterPcReachableFunc(TMasterPcReachableFunc Func)
{
    TMasterPcReachableFunc old = std::move(peerMasterReachableFunc());
    peerMasterReachableFunc() = std::move(Func);
    return old;
}

// ---- TFM_CommonMenuPc -------------------------------------------------------------

TFM_CommonMenuPc::TFM_CommonMenuPc(TComponent* AOwner) : TComponent(AOwner)
{
    SetName(QStringLiteral("FM_CommonMenuPc"));
    FM_CommonMenuPc = this;
    // The bar has no parent widget, so the destructor has to delete it.
    mnuMainPc = new QMenuBar();
    mnuMainPc->setObjectName(QStringLiteral("mnuMainPc"));
    // The five menus of the main menu bar of edition 2, copied from a
    // private holder (the running program's holder stays the global one).
    TFM_CommonMenu* kept = FM_CommonMenu;
    {
        std::unique_ptr<TFM_CommonMenu> source(new TFM_CommonMenu(nullptr));
        // The global is put back here, before the copying, and again after the block, because both
        // making and destroying the private holder may change it.
        FM_CommonMenu = kept;
        const auto tops = source->mnuMainQB2->actions();
        for (int k = 0; k < 5 && k < tops.size(); ++k) {
            QMenu* m = mnuMainPc->addMenu(tops[k]->text());
            // The object names are copied along with the texts, since the exclusion below and the
            // click handler work out the menu id from the name.
            m->menuAction()->setObjectName(tops[k]->objectName());
            if (tops[k]->menu()) {
                m->setObjectName(tops[k]->menu()->objectName());
                CopySubItems(tops[k]->menu(), m);
            }
        }
    }
    FM_CommonMenu = kept;
    // Leave out what a peer PC's bar has not.
    for (QAction* a : peerAllActions(mnuMainPc)) {
        const QString name = a->objectName();
        // The id is the name without "mni" and without a closing "C": "mniH1_4C" gives "H1_4C",
        // then "H1_4", which is in the list, so the item goes. Other names give an empty id and
        // stay.
        QString id = name.startsWith(QLatin1String("mni")) ? name.mid(3) : QString();
        if (id.endsWith(QLatin1Char('C')))
            id.chop(1);
        // Removing the action from the widgets that show it hides the entry but does not delete
        // the action, so the remaining pointers of the snapshot stay valid.
        if (!id.isEmpty() && PeerMenuBarExcludedIds().contains(id))
            for (QObject* o : a->associatedObjects())
                if (auto* w = qobject_cast<QWidget*>(o))
                    w->removeAction(a);
    }
}

TFM_CommonMenuPc::~TFM_CommonMenuPc()
{
    delete mnuMainPc;
    // Cleared only if it still points here, so a holder made later keeps its place.
    if (FM_CommonMenuPc == this)
        FM_CommonMenuPc = nullptr;
}

QAction* TFM_CommonMenuPc::FindMenuItem(const QString& MenuId) const
{
    return FindMenuItemOf(mnuMainPc, MenuId);
}

void TFM_CommonMenuPc::SetMenuItem(QAction* Item, bool Enabled)
{
    SetMenuItemOf(Item, Enabled);
}

QMenuBar* TFM_CommonMenuPc::GetMenuBar() const
{
    return mnuMainPc;
}

void TFM_CommonMenuPc::ResetMenuItems(QAction* Item)
{
    ResetMenuItemsOf(Item);
}

void TFM_CommonMenuPc::ClearSubItems(QMenu* Item)
{
    ClearSubItemsOf(Item);
}

void TFM_CommonMenuPc::CopySubItems(QMenu* Source, QMenu* Target)
{
    // The holder lives as long as its bar and the copies' items.
    CopySubItemsOf(Source, Target, [this](QAction* Item) { PeerMenuItemClick(Item); });
}

// The click function handed over refers to this object, so the holder must outlive whichever items
// keep it.
void TFM_CommonMenuPc::MergeMenuBar(QMenuBar* Menu)
{
    MergeMenuBarOf(mnuMainPc, Menu, [this](QAction* Item) { PeerMenuItemClick(Item); });
}

// The caller owns the returned list and has to delete it; both callers here put it in a
// unique_ptr.
TStringList* TFM_CommonMenuPc::GetDisableMenuList()
{
    return CommonMenuDisableList(true);
}

void TFM_CommonMenuPc::InitMenu()
{
    std::unique_ptr<TStringList> off(GetDisableMenuList());
    InitMenuBarOf(mnuMainPc, off.get());
}

void TFM_CommonMenuPc::PeerMenuItemClick(QObject* Sender)
{
    const QString name = Sender ? Sender->objectName() : QString();
    // The first three characters are the prefix: "mniF1_1" passes "F1_1" on. A name with nothing
    // after the prefix has no id and is ignored.
    if (name.size() <= 3)
        return;
    if (peerMenuItemFunc())
        peerMenuItemFunc()(name.mid(3));
}

// ---- the window procedures -------------------------------------------------------

void PeerSetToolButtons(TFMWGPR_171* Window)
{
    const bool unsent = IsPeerStatusOn();
    if (TssButton* b = Window->btnTb1) {
        b->SetCaption(LoadStr(3794));
        b->setEnabled(!unsent);
    }
    if (TssButton* b = Window->btnTb2) {
        b->SetCaption(LoadStr(3795));
        b->setEnabled(unsent);
    }
}

// The light refresh: it leaves the tags, the menu bar and the working date alone, which
// PeerMenuRefresh renews.
void PeerRefreshAfterAction(TFMWGPR_171* Window)
{
    if (QWidget* pages = peerFind<QWidget>(Window, QStringLiteral("pgcMenu")))
        pages->update();
    PeerShowPriceRevisionNotice(Window);
    PeerSetToolButtons(Window);
}

void PeerShowTodayLine(TFMWGPR_171* Window)
{
    if (Window->lblTodayInfo)
        Window->lblTodayInfo->SetCaption(FormatMenuDateLabel(QStringLiteral("本日："), ProcessingDate()));
}

void PeerMenuRefresh(TFMWGPR_171* Window, TPeerMenuState& State)
{
    // Reloaded first because the category name for the captions below is read from it.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    PeerShowPriceRevisionNotice(Window);
    if (State.bFirst) {
        // The clock read once: three reads across midnight would mix two
        // days (at the turn of a year, a date a year off).
        const QDate today = QDate::currentDate();
        // Packs the date as a yyyymmdd number: 5 March 2024 gives 20240000 + 300 + 5 = 20240305.
        // Dates in this form compare in calendar order.
        ProcessingDate() = today.year() * 10000 + today.month() * 100 + today.day();
        // Keys typed while the program started (an impatient Enter) must
        // not answer the date dialog.
        TssWinApi::ClearKeyBuf(Window);
        PeerMenuChangeDate(Window, State, Window->btnF8);
    }
    // Set when the user refused the first date dialog. The main database object is deleted by
    // then, so the rest must not run.
    if (State.bEndMenu)
        return;
    const QString cat = DM_CTRLINFO ? TrimZen(DM_CTRLINFO->CatNm()) : QString();
    if (auto* p = dynamic_cast<TPanel*>(Window->FindComponent(QStringLiteral("pnlH6_2"))))
        p->SetCaption(QStringLiteral("担当者･部門･%S").replace(QStringLiteral("%S"), cat));
    if (TssButton* b = peerButton(Window, QStringLiteral("btnH6_3")))
        b->SetCaption(PeerFormatMenuLine(53, QStringLiteral("%Sの確認･登録･削除").replace(QStringLiteral("%S"), cat)));
    PeerSetToolButtons(Window);
    // Must come before the tags are set, as they are taken from this same shared list; an excluded
    // id left in it would get tag 1.
    PeerRemoveExcludedMenus(UsableMenuList());

    // Tags: every button 0, the usable ids 1, the disabled ids 0.
    const QList<TssButton*> buttons = ChildrenOfType<TssButton>(Window);
    for (TssButton* b : buttons)
        if (b->objectName().startsWith(QLatin1String("btn")))
            b->Tag = 0;
    if (TStringList* usable = UsableMenuList())
        for (int i = 0; i < usable->Count(); ++i)
            if (TssButton* b = peerButton(Window, QStringLiteral("btn") + usable->Strings(i)))
                b->Tag = 1;
    // The disabled ids come last so that they win: an id in both lists goes from 0 to 1 and back
    // to 0.
    if (FM_CommonMenuPc) {
        std::unique_ptr<TStringList> off(FM_CommonMenuPc->GetDisableMenuList());
        for (int i = 0; i < off->Count(); ++i)
            if (TssButton* b = peerButton(Window, QStringLiteral("btn") + off->Strings(i)))
                b->Tag = 0;
        FM_CommonMenuPc->InitMenu();
    }
    // Follows InitMenu so that the holder's bar is up to date before it is merged into the
    // window's.
    ShowPeerMenuItems(Window->mnuTop, true);
    // The buttons of the pages and the window's own menu items follow their
    // tags.
    if (QWidget* pages = peerFind<QWidget>(Window, QStringLiteral("pgcMenu")))
        for (TssButton* b : ChildrenOfType<TssButton>(pages))
            b->setEnabled(b->Tag != 0);
    if (Window->mnuTop)
        for (QAction* a : peerAllActions(Window->mnuTop))
            if (!a->menu() && !a->isSeparator() && a->objectName().startsWith(QLatin1String("mni")))
                a->setEnabled(TFMWGPR_171::MenuItemTag(a) != 0);
    // The numbers of the page follow the new tags, as on the main menu.
    if (auto* menu = dynamic_cast<TFMQBMENUBASE*>(Window))
        menu->SelectMenuPage(std::max(0, menu->ActivePageIndex()));
}

void PeerMenuChangeDate(TFMWGPR_171* Window, TPeerMenuState& State, TObject* Sender)
{
    if (!Window->MenuOnlyOne(Sender))
        return;
    // The dialog works on a copy, so the shared working date changes only when the result is 13.
    int date = ProcessingDate();
    const int r = RunProcessingDateDialog(Window, date);
    if (r == 13)
        ProcessingDate() = date;
    PeerShowTodayLine(Window);
    if (Window->lblLastProcymd)
        Window->lblLastProcymd->SetCaption(FormatMenuDateLabel(
            QStringLiteral("前回処理日："), ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("LastProcymd")).toInt()));
    // The first dialog must be accepted, or the program ends. A later refusal just keeps the date
    // in force.
    if (State.bFirst && r != 13) {
        // No operation log, no abnormal-end mark here (the peer program).
        TDMMAINDB* db = DMMAINDB;
        // The global is cleared before the delete, so that code reached during the destruction
        // finds null and not an object half gone.
        DMMAINDB = nullptr;
        delete db;
        TerminateProgram();
        State.bEndMenu = true;
        return;
    }
    PeerSetToolButtons(Window);
    if (QWidget* pages = peerFind<QWidget>(Window, QStringLiteral("pgcMenu")))
        pages->update();
}

void PeerMenuAfterMasterCopy(TFMWGPR_171* Window, TPeerMenuState& State)
{
    // The copy may have closed months: slips could no longer be entered on
    // the working date the user had.
    const int date = ProcessingDate();
    // Both ends belong to the allowed range. Without DM_MOSINFO they are 0, so a date such as
    // 20240305 lies above the range and the dialog opens.
    const int first = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    const int last = DM_MOSINFO ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : 0;
    if (date < first || date > last)
        PeerMenuChangeDate(Window, State, Window->btnF8);
    PeerMenuRefresh(Window, State);
}

void PeerMenuActivate(TFMWGPR_171* Window, TPeerMenuState& State, const std::function<void()>& MenuStart)
{
    State.MasterPcReachable = peerMasterReachableFunc() ? peerMasterReachableFunc()() : false;
    PeerMenuRefresh(Window, State);
    if (!State.bEndMenu && MenuStart) {
        // The start is queued to run from the event loop once the activation has returned. The
        // window may be destroyed in between, hence the guarded pointer.
        QPointer<TFMWGPR_171> w(Window);
        QMetaObject::invokeMethod(
            Window, [w, MenuStart]() {
                if (w)
                    MenuStart();
            },
            Qt::QueuedConnection);
    }
    // Cleared only now, because PeerMenuRefresh reads it to decide whether to ask for the date;
    // later activations do not ask.
    State.bFirst = false;
}

// The tag decides, not the enabled state, so ids that PeerMenuRefresh left at 0 are refused. True
// means the entry exists and is usable, even when no Dispatch was given.
bool PeerExecuteMenuByID(TFMWGPR_171* Window, const QString& MenuId,
                         const std::function<void(QObject* Button)>& Dispatch)
{
    TssButton* b = peerButton(Window, QStringLiteral("btn") + MenuId);
    if (!b || b->Tag == 0)
        return false;
    if (Dispatch)
        Dispatch(b);
    return true;
}

TPeerSendTradeDataFunc SetPeerSendTradeDataFunc(TPeerSendTradeDataFunc Func)
{
    TPeerSendTradeDataFunc old = std::move(peerSendFunc());
    peerSendFunc() = std::move(Func);
    return old;
}

bool PeerSendTradeData(TComponent* Owner, bool Confirm, bool ShowResult)
{
    return peerSendFunc() ? peerSendFunc()(Owner, Confirm, ShowResult) : false;
}

void ShowPeerMenuItems(QMenuBar* Menu, bool Show)
{
    ShowMenuBarItemsOf(Menu, Show, [](QMenuBar* M) {
        if (FM_CommonMenuPc)
            FM_CommonMenuPc->MergeMenuBar(M);
    });
}

// Looks the parts up by name and leaves the showing to the window. A part that is missing or of
// another type is passed as null.
void PeerShowPriceRevisionNotice(TFMWGPR_171* Window)
{
    if (!Window)
        return;
    auto* query = dynamic_cast<TFDQuery*>(Window->FindComponent(QStringLiteral("qryPriceRevision")));
    auto* panel = dynamic_cast<QWidget*>(Window->FindComponent(QStringLiteral("pnlPriceRevision")));
    auto* next = dynamic_cast<TLabel*>(Window->FindComponent(QStringLiteral("lblNextRevisionYmd")));
    auto* last = dynamic_cast<TLabel*>(Window->FindComponent(QStringLiteral("lblLastRevisionYmd")));
    Window->ShowPriceRevisionNoticeOf(query, panel, next, last);
}

QString PeerGetMenuCaptionText(const QString& Letter, const QString& Text)
{
    return TFMQBMENU01::GetMenuCaptionText(Letter, Text);
}

QString PeerFormatMenuLine(int Number, const QString& Text)
{
    return TFMQBMENU01::FormatMenuLine(Number, Text);
}

bool PeerActivateOpenScreen(TFMWGPR_171* Window, QObject* Sender)
{
    // A VCL component's own name is preferred, with the Qt object name as fallback for menu
    // actions. "btnH6_3" and "mniH6_3" both lead to "H6_3"; a null sender gives an empty id.
    QString name;
    if (auto* c = dynamic_cast<TComponent*>(Sender))
        name = c->Name();
    if (name.isEmpty() && Sender)
        name = Sender->objectName();
    return MenuActivateOpenScreen(Window, name.mid(3));
}

bool PeerCanStartBusiness(TFMWGPR_171* Window, QObject* Sender)
{
    return MenuCanStartBusiness(Window, Sender, 318);
}

bool PeerIsSalesSlipEntered()
{
    return MenuIsSlipEntered(true);
}

bool PeerIsPurchaseSlipEntered()
{
    return MenuIsSlipEntered(false);
}
