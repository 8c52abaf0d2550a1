#pragma once
// TFM_CommonMenu: the hidden holder of the five business menus (売上, 仕入,
// 入金, 支払, 台帳) that every business screen shows next to its own menus.
// The holder keeps one menu bar per edition (mnuMainQB2 for edition 2,
// mnuMainQB4 of the edition-4 holder otherwise), computes which items are
// usable (rights, the control record, the peer-PC set-up), and copies the
// five menus into a screen's menu bar when the screen is shown. A click on
// a copied item goes to the main menu's dispatch by menu id.
//
// Items are QActions named "mni" + menu id (their objectName); an item that
// opens the submenu of input methods ends in "C" ("mniA2_1C"). Their "Tag"
// property is 1 for usable, 0 for not usable.
#include "platform/vcl/Classes.h"

#include <QObject>
#include <QString>
#include <functional>

class QMenuBar;
class QMenu;
class QAction;
class TStringList;
class TFM_CommonMenuQB4;

// The master-PC settings (MSTPC.INI [INFO] "PC") and whether any peer PC's
// status file exists; the peer-PC exchange fills these in (default: "" and
// false, a workstation without peer PCs).
using TCommonMenuMstPcFunc = std::function<QString()>;
using TCommonMenuPeerIniFunc = std::function<bool()>;
// Where a usable item's click goes when PeerState is 1 (the peer-PC main
// window); unset: the main menu's ExecuteMenuByID.
using TCommonMenuPeerExecFunc = std::function<void(const QString& MenuId)>;

class TFM_CommonMenu : public QObject, public TComponent {
    Q_OBJECT

public:
    explicit TFM_CommonMenu(TComponent* AOwner = nullptr);
    ~TFM_CommonMenu() override;

    // The menu bar of edition 2 (owned by the holder, never shown).
    QMenuBar* mnuMainQB2 = nullptr;
    // The edition-4 holder (owned).
    TFM_CommonMenuQB4* FM_CommonMenuQB4 = nullptr;

    // The usable state of every item of the menu bar in use.
    void InitMenu();
    // Caller frees: the menu ids the control record and the peer-PC set-up
    // switch off (an id may appear twice; treat it as a set).
    TStringList* GetDisableMenuList();
    // Caller frees: the 67 menu ids whose screens show no business menus.
    TStringList* GetNotMergeMenuList();
    // mnuMainQB4 when EditionNo is 4, else mnuMainQB2.
    QMenuBar* GetMenuBar() const;
    // The item "mni" + id of the bar in use, nullptr when none.
    QAction* FindMenuItem(const QString& MenuId) const;
    // Item: may be nullptr (nothing happens). Enabled: usable (Tag 1, the
    // click goes to CommonMenuItemClick) or not (Tag 0, no click).
    void SetMenuItem(QAction* Item, bool Enabled);
    // Every item below Item with items of its own usable (recursively),
    // every leaf not usable; Item itself untouched.
    void ResetMenuItems(QAction* Item);
    // Copies the five business menus into Menu (a screen's menu bar whose
    // actions 1..5 are the business menus).
    void MergeMenuBar(QMenuBar* Menu);
    // Removes and frees every item below Item, depth first.
    void ClearSubItems(QMenu* Item);
    // Copies every item below Source into Target (recursively): name,
    // caption, enabled, Tag and click.
    void CopySubItems(QMenu* Source, QMenu* Target);
    // The click of a usable item: the menu id is the name without "mni".
    void CommonMenuItemClick(QObject* Sender);

    static TCommonMenuMstPcFunc SetMstPcFunc(TCommonMenuMstPcFunc Func);
    static TCommonMenuPeerIniFunc SetPeerIniFunc(TCommonMenuPeerIniFunc Func);
    static void SetPeerExecFunc(TCommonMenuPeerExecFunc Func);

private:
    void BuildMenuBar(QMenuBar* Bar, bool Edition4);
};

// The edition-4 holder: the same five menus with the warehouse entries.
class TFM_CommonMenuQB4 : public TComponent {
public:
    explicit TFM_CommonMenuQB4(TComponent* AOwner = nullptr);
    ~TFM_CommonMenuQB4() override;
    QMenuBar* mnuMainQB4 = nullptr;
};

// The holder of the running program (set by its constructor, cleared by its
// destructor).
extern TFM_CommonMenu* FM_CommonMenu;

// Items 1..5 of Menu (after the file menu) shown and merged from the
// holder, or hidden. Used by the screens' base show and the main menu.
void ShowCommonMenuItems(QMenuBar* Menu, bool Show);
// The disable list of GetDisableMenuList without a holder (caller frees).
// PeerPc: the peer-PC holder's list, only the rows of the input kinds, the
// groups, staff, sections, categories, warehouses and B4 (a peer PC has no
// link, trade-data, monthly-share or bank rows).
TStringList* CommonMenuDisableList(bool PeerPc = false);
// False without a holder or in a variant program; otherwise true unless id
// is in GetNotMergeMenuList.
bool IsMenuMergedIntoScreen(const QString& MenuId);

// ---- the menu-bar rules both holders apply (the main holder on the bar of
// its edition, the peer-PC holder on mnuMainPc) ----
// The click a usable copied or built item passes on (Item: the item).
using TCommonMenuClick = std::function<void(QAction* Item)>;
// The item "mni" + MenuId below the five menus of Bar, nullptr when none.
QAction* FindMenuItemOf(QMenuBar* Bar, const QString& MenuId);
// Item: may be nullptr. Enabled: usable (Tag 1) or not (Tag 0).
void SetMenuItemOf(QAction* Item, bool Enabled);
// Every item below Item with items of its own usable, every leaf not.
void ResetMenuItemsOf(QAction* Item);
// The usable state of every item of Bar: reset, the H6_3 caption by the
// category name, UsableMenuList usable, then DisableList (may be nullptr)
// not usable.
void InitMenuBarOf(QMenuBar* Bar, TStringList* DisableList);
// Removes and frees every item below Item, depth first.
void ClearSubItemsOf(QMenu* Item);
// Copies every item below Source into Target (name, caption, enabled, Tag);
// a click on a copied usable item goes to Click.
void CopySubItemsOf(QMenu* Source, QMenu* Target, const TCommonMenuClick& Click);
// The five menus of Source into items 1..5 of Menu (item 0 is the file menu).
void MergeMenuBarOf(QMenuBar* Source, QMenuBar* Menu, const TCommonMenuClick& Click);
// Items 1..5 of Menu shown and then filled by Merge (may be empty), or hidden.
void ShowMenuBarItemsOf(QMenuBar* Menu, bool Show, const std::function<void(QMenuBar* Menu)>& Merge);
