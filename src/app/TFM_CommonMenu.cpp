/*
 * Builds two menu bars with the five business menus, one for edition 4 and one for the rest,
 * decides which entries may be used, and copies them into the bars of the screens. InitMenu locks
 * the entries, opens the usable ones and then closes those the control settings rule out; a merge
 * copies that state, so a screen keeps what held at its last merge. An entry is found by its
 * object name, "mni" plus the menu id, and its tag decides whether a click counts. Clicks on the
 * originals and on copies made through the holder meet in CommonMenuItemClick, which passes the
 * bare id on. The free functions take bar, list and click handler as parameters and keep no state
 * of their own.
 */
#include "app/TFM_CommonMenu.h"

#include "app/TFMQBMENU01.h"
#include "app/TFMWGPR_171.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/QBCommon.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <utility>

// Set by the holder's constructor and cleared by its destructor; the screen hooks reach the holder
// through it, so they must cope with nullptr.
TFM_CommonMenu* FM_CommonMenu = nullptr;

namespace {

// The three callbacks live in function-local statics, so they are built on first use and can be
// set before a holder exists. They also outlive any holder.
TCommonMenuMstPcFunc& CommonMenuMstPcFunc()
{
    static TCommonMenuMstPcFunc f;
    return f;
}
TCommonMenuPeerIniFunc& CommonMenuPeerIniFunc()
{
    static TCommonMenuPeerIniFunc f;
    return f;
}
TCommonMenuPeerExecFunc& CommonMenuPeerExecFunc()
{
    static TCommonMenuPeerExecFunc f;
    return f;
}

// One entry of a business menu: a menu id, a separator ("|"), or a submenu
// id ending in "C" with its input methods.
struct TCommonMenuItemDef {
    QString Id;
    QStringList Methods; // submenu children (ids)
    QString Caption;     // empty: from the main menu's caption table
};

const QString kCommonMenuMethods[4] = {QStringLiteral("一覧入力方式"), QStringLiteral("コード入力方式"),
                                       QStringLiteral("取引先／商品辞書から入力"), QStringLiteral("見積書からの複写")};

// Index counts the entries of one menu from 0, separators left out: 0 gives "(&A)", 22 gives
// "(&W)", 26 gives "(&0)". From 36 on the digits repeat. The text is four characters long, which
// InitMenuBarOf relies on.
QString CommonMenuAccel(int Index)
{
    // A, B, C ... Z, then the digits.
    if (Index < 26)
        return QStringLiteral("(&%1)").arg(QChar(u'A' + Index));
    return QStringLiteral("(&%1)").arg(QChar(u'0' + (Index - 26) % 10));
}

QString CommonMenuCaptionOf(const QString& Id)
{
    // The "xx" only holds the place: InitMenuBarOf writes the category name there.
    if (Id == QLatin1String("H6_3"))
        return QStringLiteral("xxの確認･登録･削除");
    return GetMenuCaptionText(Id);
}

// The order here is the order on screen and also sets the accelerator letters, so an inserted
// entry shifts the letters of all entries below it. With Edition4, H8_1 takes Q and H6_3 moves
// from W to X.
std::vector<TCommonMenuItemDef> CommonMenuDefs(int Index, bool Edition4)
{
    auto ids = [](std::initializer_list<const char*> l) {
        std::vector<TCommonMenuItemDef> v;
        for (const char* s : l)
            v.push_back({QString::fromUtf8(s), {}, {}});
        return v;
    };
    // sub("A2_1", 4) yields the id "A2_1C" with the children "A2_1_1" to "A2_1_4". The caption is
    // looked up here under the group id, because the id with the "C" would otherwise be used for
    // the lookup.
    auto sub = [](const QString& Group, int n) {
        TCommonMenuItemDef d{Group + QStringLiteral("C"), {}, GetMenuCaptionText(Group)};
        for (int i = 1; i <= n; ++i)
            d.Methods << QStringLiteral("%1_%2").arg(Group).arg(i);
        return d;
    };
    std::vector<TCommonMenuItemDef> v;
    auto add = [&v](std::vector<TCommonMenuItemDef> more) { v.insert(v.end(), more.begin(), more.end()); };
    switch (Index) {
    case 0:
        add(ids({"A1_1", "A1_2", "A1_3", "|"}));
        v.push_back(sub(QStringLiteral("A2_1"), 4));
        v.push_back(sub(QStringLiteral("A2_2"), 4));
        add(ids({"A2_3", "A2_4", "A2_5", "A2_6", "|", "A3_1", "A3_2", "|", "A5_1", "A5_2", "|", "E1_1"}));
        break;
    case 1:
        v.push_back(sub(QStringLiteral("B1_1"), 3));
        v.push_back(sub(QStringLiteral("B1_2"), 3));
        add(ids({"B1_3", "B1_4", "B1_5", "B1_6"}));
        if (Edition4)
            add(ids({"|", "B4_1", "B4_2", "B4_3", "B4_4"}));
        add(ids({"|", "B2_1", "B2_2", "|", "B3_1", "B3_2", "|", "E2_1"}));
        break;
    case 2:
        add(ids({"C1_1", "C1_2", "C1_3", "C1_7", "C1_4", "C1_5", "C1_6", "|", "C2_1", "C2_2", "|", "C3_1"}));
        break;
    case 3:
        add(ids({"D1_1", "D1_2", "D1_3", "D1_7", "D1_4", "D1_5", "D1_6", "|", "D3_1"}));
        break;
    // Index 4, the ledger menu, and any other index end here.
    default:
        add(ids({"H1_1", "H1_2", "H1_3", "H1_4", "H1_5", "|", "H2_1", "H2_2", "H2_3", "|", "H3_1", "H3_2", "H3_3",
                 "H3_4", "H3_5", "H3_6", "H3_7", "|", "H4_1", "|"}));
        if (Edition4)
            add(ids({"H8_1", "|"}));
        v.push_back({QStringLiteral("H5_1"), {}, {}});
        v.push_back({QStringLiteral("H5_2"), {}, QStringLiteral("銀行情報")});
        add(ids({"H5_3", "H5_4", "|", "H6_1", "H6_2", "H6_3", "|", "H7_1"}));
        break;
    }
    return v;
}

void CommonMenuSetTag(QAction* a, int Tag)
{
    TFMWGPR_171::SetMenuItemTag(a, Tag);
}

// Every action of the bar, depth first.
void CommonMenuCollect(QMenu* Menu, QList<QAction*>& Out)
{
    if (!Menu)
        return;
    // A submenu's own action is listed before its children, so submenu entries such as "mniA2_1C"
    // can be found by name too.
    for (QAction* a : Menu->actions()) {
        Out.append(a);
        if (a->menu())
            CommonMenuCollect(a->menu(), Out);
    }
}

} // namespace

// ---------------------------------------------------------------- holder

TFM_CommonMenu::TFM_CommonMenu(TComponent* AOwner) : QObject(nullptr), TComponent(AOwner)
{
    SetName(QStringLiteral("FM_CommonMenu"));
    mnuMainQB2 = new QMenuBar();
    mnuMainQB2->setObjectName(QStringLiteral("mnuMainQB2"));
    // Both bars are built whatever the edition is; GetMenuBar picks one at each call.
    BuildMenuBar(mnuMainQB2, false);
    FM_CommonMenuQB4 = new TFM_CommonMenuQB4(this);
    BuildMenuBar(FM_CommonMenuQB4->mnuMainQB4, true);
    FM_CommonMenu = this;
    // The hooks capture nothing and go through the global pointer, so they don't hold on to this
    // object.
    TFMWGPR_011::SetCommonMenuHooks([](const QString& MenuId) { return IsMenuMergedIntoScreen(MenuId); },
                                    [](QMenuBar* Menu, bool Show) { ShowCommonMenuItems(Menu, Show); });
}

TFM_CommonMenu::~TFM_CommonMenu()
{
    // Only the registered holder takes the hooks away; if a later holder has replaced this one,
    // its registration stays.
    if (FM_CommonMenu == this) {
        FM_CommonMenu = nullptr;
        TFMWGPR_011::SetCommonMenuHooks(nullptr, nullptr);
    }
    // The bar was created without a parent, so nothing in Qt's object tree would delete it.
    delete mnuMainQB2;
}

TFM_CommonMenuQB4::TFM_CommonMenuQB4(TComponent* AOwner) : TComponent(AOwner)
{
    SetName(QStringLiteral("FM_CommonMenuQB4"));
    mnuMainQB4 = new QMenuBar();
    mnuMainQB4->setObjectName(QStringLiteral("mnuMainQB4"));
}

TFM_CommonMenuQB4::~TFM_CommonMenuQB4()
{
    delete mnuMainQB4;
}

TCommonMenuMstPcFunc TFM_CommonMenu::SetMstPcFunc(TCommonMenuMstPcFunc Func)
{
    // Returns the function set before, so a caller can put it back afterwards.
    return std::exchange(CommonMenuMstPcFunc(), std::move(Func));
}

TCommonMenuPeerIniFunc TFM_CommonMenu::SetPeerIniFunc(TCommonMenuPeerIniFunc Func)
{
    return std::exchange(CommonMenuPeerIniFunc(), std::move(Func));
}

void TFM_CommonMenu::SetPeerExecFunc(TCommonMenuPeerExecFunc Func)
{
    CommonMenuPeerExecFunc() = std::move(Func);
}

// Fills an empty bar. Leaf entries start with tag 0 and do nothing when clicked until InitMenu has
// opened them; top menus and submenus start with tag 1. The clicks of both bars are connected to
// this holder.
void TFM_CommonMenu::BuildMenuBar(QMenuBar* Bar, bool Edition4)
{
    const QString tops[5] = {QStringLiteral("売上(&S)"), QStringLiteral("仕入(&B)"), QStringLiteral("入金(&R)"),
                             QStringLiteral("支払(&P)"), QStringLiteral("台帳(&M)")};
    for (int k = 0; k < 5; ++k) {
        QMenu* top = Bar->addMenu(tops[k]);
        top->setObjectName(QStringLiteral("mni0%1").arg(k + 1));
        CommonMenuSetTag(top->menuAction(), 1);
        int letter = 0, bar = 0;
        for (const TCommonMenuItemDef& d : CommonMenuDefs(k, Edition4)) {
            if (d.Id == QLatin1String("|")) {
                QAction* s = top->addSeparator();
                s->setObjectName(QStringLiteral("mni0%1Bar%2").arg(k + 1).arg(++bar));
                continue;
            }
            // The letter advances only for real entries, since separators have already left the
            // loop. A caption given in the definition, as for H5_2, wins over the table.
            const QString caption = (d.Caption.isEmpty() ? CommonMenuCaptionOf(d.Id) : d.Caption) + CommonMenuAccel(letter++);
            if (!d.Methods.isEmpty()) {
                QMenu* m = top->addMenu(caption);
                m->setObjectName(QStringLiteral("mni") + d.Id);
                // The name is set on the menu and on its action: the search by id compares the
                // names of actions, while a copy takes over both.
                m->menuAction()->setObjectName(QStringLiteral("mni") + d.Id);
                CommonMenuSetTag(m->menuAction(), 1);
                int sl = 0;
                for (const QString& id : d.Methods) {
                    // The third part of the id chooses the caption: "A2_1_3" gives 3 and so the
                    // third input method, index 2. A missing or odd number falls to the nearest
                    // end through the clamp instead of reading outside the array.
                    const int method = id.section(QLatin1Char('_'), 2, 2).toInt();
                    QAction* a = m->addAction(kCommonMenuMethods[std::clamp(method, 1, 4) - 1] + CommonMenuAccel(sl++));
                    a->setObjectName(QStringLiteral("mni") + id);
                    CommonMenuSetTag(a, 0);
                    connect(a, &QAction::triggered, this, [this, a] {
                        // The tag is read at the time of the click, so a later InitMenu takes
                        // effect without connecting again.
                        if (TFMWGPR_171::MenuItemTag(a) != 0)
                            CommonMenuItemClick(a);
                    });
                }
                continue;
            }
            QAction* a = top->addAction(caption);
            a->setObjectName(QStringLiteral("mni") + d.Id);
            CommonMenuSetTag(a, 0);
            connect(a, &QAction::triggered, this, [this, a] {
                if (TFMWGPR_171::MenuItemTag(a) != 0)
                    CommonMenuItemClick(a);
            });
        }
    }
}

QMenuBar* TFM_CommonMenu::GetMenuBar() const
{
    return EditionNo() == 4 ? FM_CommonMenuQB4->mnuMainQB4 : mnuMainQB2;
}

QAction* TFM_CommonMenu::FindMenuItem(const QString& MenuId) const
{
    return FindMenuItemOf(GetMenuBar(), MenuId);
}

void TFM_CommonMenu::SetMenuItem(QAction* Item, bool Enabled)
{
    SetMenuItemOf(Item, Enabled);
}

void TFM_CommonMenu::ResetMenuItems(QAction* Item)
{
    ResetMenuItemsOf(Item);
}

void TFM_CommonMenu::InitMenu()
{
    // The list comes back as a new object that the caller must free; InitMenuBarOf only reads it.
    std::unique_ptr<TStringList> off(GetDisableMenuList());
    InitMenuBarOf(GetMenuBar(), off.get());
}

TStringList* TFM_CommonMenu::GetDisableMenuList()
{
    return CommonMenuDisableList();
}

// Collects the ids the control settings rule out. The caller owns the list, which is empty when
// there is no control data. It may name ids that a bar doesn't have, and an id may come twice, as
// B4_3 can; both are harmless because SetMenuItemOf ignores a missing item and closing twice
// changes nothing.
TStringList* CommonMenuDisableList(bool PeerPc)
{
    auto* list = new TStringList();
    auto add = [list](std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            list->Add(QString::fromLatin1(id));
    };
    if (!DM_CTRLINFO)
        return list;
    // The settings are read anew first, so a change made since the last call counts.
    DM_CTRLINFO->Refresh();
    auto col = [](const char* c) { return DM_CTRLINFO->AsInteger(QString::fromLatin1(c)); };
    const int urInp = col("KND_UR_INP");
    const int siInp = col("KND_SI_INP");
    if (urInp != 1)
        add({"A1_1", "A1_2", "A1_3", "A2_1_3", "A2_2_3", "A2_1_4", "A2_2_4"});
    if (siInp != 1)
        add({"B1_1_3", "B1_2_3"});
    if (col("IS_USE_GR") == 0)
        add({"H4_1", "F3_1", "F3_2"});
    if (col("IS_USE_TANTO") == 0)
        add({"H6_1", "F4_1", "F4_2", "F7_1", "F7_2"});
    if (col("IS_USE_CLSS") == 0)
        add({"H6_2"});
    if (col("IS_USE_CAT") == 0)
        add({"H6_3"});
    // With PeerPc true these entries are left out of the list altogether, and neither callback is
    // asked.
    if (!PeerPc) {
        // The link's settings (I1_3) are where it is switched on: they open
        // while it is off.
        if (col("RENDO_START_YMD") == 0)
            add({"I1_1", "I1_2", "I1_4", "I1_5"});
        const QString pc = CommonMenuMstPcFunc() ? CommonMenuMstPcFunc()() : QString();
        // This compares text, not numbers: an empty string, also the result when no callback is
        // set, and "0" both sort below "1" and mean no master PC.
        const bool noMasterPc = pc < QLatin1String("1");
        const bool anyPeer = CommonMenuPeerIniFunc() ? CommonMenuPeerIniFunc()() : false;
        // I7_1 closes only when both are missing, so one known peer keeps it open; I5_2 below
        // depends on the master PC alone.
        if (noMasterPc && !anyPeer)
            add({"I7_1"});
        if (col("IS_IMPORT_TRD_CSV") != 1)
            add({"I7_2"});
        if (noMasterPc)
            add({"I5_2"});
    }
    if (col("IS_SOKO_STOCK") == 0)
        add({"H8_1", "B4_3"});
    if (urInp != 1)
        add({"B4_1"});
    if (siInp != 1)
        add({"B4_2"});
    // B4_3 needs both input kinds to be 1 as well as the stock setting tested above.
    if (urInp != 1 || siInp != 1)
        add({"B4_3"});
    if (!PeerPc && col("IS_USE_FIRM_BANKING") != 1)
        add({"D2_1", "D2_2", "D2_3", "D2_4"});
    return list;
}

// Ids that have no place in the merged menus, as a new list the caller must free.
// IsMenuMergedIntoScreen takes every id not named here as merged, so a new business function kept
// out of the screens' menus must be added.
TStringList* TFM_CommonMenu::GetNotMergeMenuList()
{
    static const char* const ids[] = {
        "A4_1", "A4_2", "A4_3", "A4_4", "A4_6", "E1_2", "E1_3", "E2_2", "E2_3", "E3_1", "E3_2", "E3_3", "E3_4", "E4_1",
        "E4_2", "E4_3", "E5_1", "E5_2", "E5_3", "E6_1", "E6_2", "E6_3", "E6_4", "E7_1", "E7_2", "E7_3", "E8_1", "E8_2",
        "E8_3", "F1_1", "F1_2", "F1_3", "F2_1", "F2_2", "F2_3", "F3_1", "F3_2", "F4_1", "F4_2", "F5_1", "F5_2", "F5_3",
        "F6_1", "F7_1", "F7_2", "F7_3", "F7_4", "F7_5", "F7_6", "G1_2", "G2_2", "G4_1", "G5_1", "I5_1", "A4_7", "D2_1",
        "D2_2", "E3_5", "E6_5", "G1_1", "G1_3", "G2_1", "G2_3", "G3_1", "G3_2", "G4_2", "Z1_1"};
    auto* list = new TStringList();
    for (const char* id : ids)
        list->Add(QString::fromLatin1(id));
    return list;
}

void TFM_CommonMenu::ClearSubItems(QMenu* Item)
{
    ClearSubItemsOf(Item);
}

static TCommonMenuClick TFM_CommonMenu_ClickOf(TFM_CommonMenu* Holder)
{
    // The copy carries the same click: through the holder, to the dispatch,
    // with the refusals of the dispatch.
    QPointer<TFM_CommonMenu> holder(Holder);
    return [holder](QAction* a) {
        if (holder)
            holder->CommonMenuItemClick(a);
    };
}

void TFM_CommonMenu::CopySubItems(QMenu* Source, QMenu* Target)
{
    CopySubItemsOf(Source, Target, TFM_CommonMenu_ClickOf(this));
}

void TFM_CommonMenu::MergeMenuBar(QMenuBar* Menu)
{
    MergeMenuBarOf(GetMenuBar(), Menu, TFM_CommonMenu_ClickOf(this));
}

void TFM_CommonMenu::CommonMenuItemClick(QObject* Sender)
{
    if (!Sender)
        return;
    // Cuts off the three letters "mni": "mniA2_1_3" becomes "A2_1_3". Any sender must therefore
    // carry a name of that form.
    const QString id = Sender->objectName().mid(3);
    if (TLK_EXEINFO.PeerState() == 1) {
        // The peer-PC main window takes it; qbmain has none, and the click
        // goes to the main menu there.
        if (CommonMenuPeerExecFunc()) {
            CommonMenuPeerExecFunc()(id);
            return;
        }
    }
    if (FMQBMENU01)
        FMQBMENU01->ExecuteMenuByID(id);
}

// ---------------------------------------------------------------- procedures

void ShowCommonMenuItems(QMenuBar* Menu, bool Show)
{
    ShowMenuBarItemsOf(Menu, Show, [](QMenuBar* M) {
        if (FM_CommonMenu)
            FM_CommonMenu->MergeMenuBar(M);
    });
}

bool IsMenuMergedIntoScreen(const QString& MenuId)
{
    // Without a holder, or in a program variant other than 0, nothing counts as merged. Otherwise
    // E1_1 gives true and E1_2, which is on the list, gives false.
    if (!FM_CommonMenu || GetProgramVariant() != 0)
        return false;
    std::unique_ptr<TStringList> list(FM_CommonMenu->GetNotMergeMenuList());
    return list->IndexOf(MenuId) < 0;
}

// ---------------------------------------------------------------- the rules of both holders

QAction* FindMenuItemOf(QMenuBar* Bar, const QString& MenuId)
{
    // Searches below the top menus only, so a top menu itself is never found. The first match
    // wins, and nullptr means that this bar lacks the id.
    if (!Bar)
        return nullptr;
    const QString name = QStringLiteral("mni") + MenuId;
    QList<QAction*> all;
    for (QAction* top : Bar->actions())
        CommonMenuCollect(top->menu(), all);
    for (QAction* a : all)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void SetMenuItemOf(QAction* Item, bool Enabled)
{
    if (!Item)
        return;
    // Enabled state and tag change together: the first greys the entry, the second is what the
    // click handlers test. Changing one alone would leave an entry that looks open but does
    // nothing, or the reverse.
    Item->setEnabled(Enabled);
    CommonMenuSetTag(Item, Enabled ? 1 : 0);
}

// Works on the children of Item and leaves Item itself alone. Submenus are opened and leaves
// closed at every depth, so a submenu can still be unfolded when all its methods are closed.
void ResetMenuItemsOf(QAction* Item)
{
    if (!Item || !Item->menu())
        return;
    for (QAction* a : Item->menu()->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            SetMenuItemOf(a, true);
            ResetMenuItemsOf(a);
        } else {
            SetMenuItemOf(a, false);
        }
    }
}

// The order matters: everything is closed, then the usable ids are opened, then DisableList closes
// again, so an id on both lists ends up closed. Without a usable list every leaf stays closed.
void InitMenuBarOf(QMenuBar* Bar, TStringList* DisableList)
{
    if (!Bar)
        return;
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    for (QAction* top : Bar->actions())
        ResetMenuItemsOf(top);
    if (QAction* h63 = FindMenuItemOf(Bar, QStringLiteral("H6_3"))) {
        // The accelerator ("(&W)") stays; the name follows the category.
        const QString accel = h63->text().right(4);
        const QString cat = DM_CTRLINFO ? DM_CTRLINFO->CatNm() : QString();
        h63->setText(QStringLiteral("%Sの確認･登録･削除").replace(QStringLiteral("%S"), cat) + accel);
    }
    if (TStringList* usable = UsableMenuList())
        for (int i = 0; i < usable->Count(); ++i)
            SetMenuItemOf(FindMenuItemOf(Bar, usable->Strings(i)), true);
    if (DisableList)
        for (int i = 0; i < DisableList->Count(); ++i)
            SetMenuItemOf(FindMenuItemOf(Bar, DisableList->Strings(i)), false);
}

void ClearSubItemsOf(QMenu* Item)
{
    if (!Item)
        return;
    // A copy of the list, because the loop removes actions from the menu while walking through it.
    const auto actions = Item->actions();
    for (QAction* a : actions) {
        if (QMenu* m = a->menu()) {
            ClearSubItemsOf(m);
            Item->removeAction(a);
            // The submenu owns its action, so deleting the menu also deletes a; a must not be
            // touched after this.
            delete m;
            continue;
        }
        Item->removeAction(a);
        // An action that belongs to another object is only taken out of the menu, not destroyed.
        if (a->parent() == Item)
            delete a;
    }
}

// Appends to Target without emptying it, and copies the text, names, enabled state and tag as they
// are now. Later changes in Source don't reach the copies.
void CopySubItemsOf(QMenu* Source, QMenu* Target, const TCommonMenuClick& Click)
{
    if (!Source || !Target)
        return;
    for (QAction* s : Source->actions()) {
        if (s->isSeparator()) {
            Target->addSeparator()->setObjectName(s->objectName());
            continue;
        }
        if (QMenu* sm = s->menu()) {
            QMenu* tm = Target->addMenu(s->text());
            tm->setObjectName(sm->objectName());
            tm->menuAction()->setObjectName(s->objectName());
            tm->menuAction()->setEnabled(s->isEnabled());
            CommonMenuSetTag(tm->menuAction(), TFMWGPR_171::MenuItemTag(s));
            CopySubItemsOf(sm, tm, Click);
            continue;
        }
        QAction* a = Target->addAction(s->text());
        a->setObjectName(s->objectName());
        a->setEnabled(s->isEnabled());
        CommonMenuSetTag(a, TFMWGPR_171::MenuItemTag(s));
        // The copied action is the context of its own connection, so the connection ends when
        // ClearSubItemsOf deletes it. Click is held by value and may be empty.
        QObject::connect(a, &QAction::triggered, a, [Click, a] {
            if (Click && TFMWGPR_171::MenuItemTag(a) != 0)
                Click(a);
        });
    }
}

void MergeMenuBarOf(QMenuBar* Source, QMenuBar* Menu, const TCommonMenuClick& Click)
{
    if (!Source || !Menu)
        return;
    const auto mine = Menu->actions();
    const auto source = Source->actions();
    for (int k = 0; k < 5; ++k) {
        // Menu has the file menu in front, so source menu 0 fills position 1 and source menu 4
        // fills position 5. A bar with fewer menus is filled as far as it goes.
        if (k + 1 >= mine.size() || k >= source.size())
            break;
        QMenu* target = mine[k + 1]->menu();
        if (!target)
            continue;
        // Emptying first keeps a second merge from doubling the entries.
        ClearSubItemsOf(target);
        CopySubItemsOf(source[k]->menu(), target, Click);
    }
}

void ShowMenuBarItemsOf(QMenuBar* Menu, bool Show, const std::function<void(QMenuBar* Menu)>& Merge)
{
    if (!Menu)
        return;
    const auto actions = Menu->actions();
    // Only positions 1 to 5, the business menus, are shown or hidden; position 0 and the menus
    // after 5 stay as they are.
    for (int i = 1; i <= 5 && i < actions.size(); ++i)
        actions[i]->setVisible(Show);
    // Each show merges again and so picks up the current state; hiding leaves the old copies in
    // place.
    if (Show && Merge)
        Merge(Menu);
}
