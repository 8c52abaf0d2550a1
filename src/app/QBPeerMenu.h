#pragma once
// The shared core of the peer-PC main window (TFMQBMENU04 of the peer
// program, a TFMWGPR_171 descendant with the main menu's component names)
// and its menu-bar holder TFM_CommonMenuPc: refresh of the usable entries
// with the ids a peer PC never offers, activation, the processing-date
// dialog, the tool buttons "最新ﾏｽﾀｰ複写" / "取引ﾃﾞｰﾀ送信" by the peer status,
// the price-revision notice, the peer menu bar, and the main menu's dispatch
// rules applied to the peer window. Where a rule is the main menu's, the
// procedure calls the one implementation both windows share. The window's
// own handlers belong to the peer program; these procedures work on any
// window that carries the names (pgcMenu, pnlH6_2, btnH6_3, btnTb1, btnTb2,
// lblTodayInfo, lblLastProcymd, pnlPriceRevision, lblNextRevisionYmd,
// lblLastRevisionYmd, qryPriceRevision, the buttons "btn" + menu id).
#include "platform/vcl/Classes.h"

#include <QString>
#include <QStringList>
#include <functional>

class QMenuBar;
class QAction;
class QMenu;
class QObject;
class TStringList;
class TFMWGPR_171;
class TObject;

// The 49 menu ids a peer PC never offers, in their order.
const QStringList& PeerExcludedMenuIds();
// The ids the peer menu bar leaves out of the main menu bar.
const QStringList& PeerMenuBarExcludedIds();
// Removes every peer-excluded id from List (the global rights list itself
// at every refresh).
void PeerRemoveExcludedMenus(TStringList* List);

// The company settings [QBPC] "STATUS" is "1": trade data of this PC has
// not been sent to the main installation yet.
bool IsPeerStatusOn();

// The peer menu-bar holder: mnuMainPc, the five business menus of the main
// menu bar without PeerMenuBarExcludedIds().
class TFM_CommonMenuPc : public TComponent {
public:
    explicit TFM_CommonMenuPc(TComponent* AOwner = nullptr);
    ~TFM_CommonMenuPc() override;

    QMenuBar* mnuMainPc = nullptr;

    // Every branch usable, every leaf not; then the items of UsableMenuList
    // usable and those of GetDisableMenuList not.
    void InitMenu();
    // Caller frees: the main holder's disable list without the rows a peer
    // PC has not (CommonMenuDisableList(true)).
    TStringList* GetDisableMenuList();
    QAction* FindMenuItem(const QString& MenuId) const;
    void SetMenuItem(QAction* Item, bool Enabled);
    // The twins of the main holder's, on mnuMainPc (clicks of copies go to
    // PeerMenuItemClick).
    QMenuBar* GetMenuBar() const;
    void ResetMenuItems(QAction* Item);
    void MergeMenuBar(QMenuBar* Menu);
    void ClearSubItems(QMenu* Item);
    void CopySubItems(QMenu* Source, QMenu* Target);
    // The handler of usable items: the id is the name without "mni"; the
    // peer program's dispatch takes it (SetPeerMenuItemFunc).
    void PeerMenuItemClick(QObject* Sender);
};
extern TFM_CommonMenuPc* FM_CommonMenuPc;

// Where PeerMenuItemClick sends the menu id (the peer program's dispatch);
// default: nothing. Answers the function set before.
using TPeerMenuItemFunc = std::function<void(const QString& MenuId)>;
TPeerMenuItemFunc SetPeerMenuItemFunc(TPeerMenuItemFunc Func);

// ---- the window procedures ----

// The window's state the procedures keep (the peer window's fields).
struct TPeerMenuState {
    bool bFirst = true;
    bool bEndMenu = false;
    // The main installation's program share was reachable at the last
    // activation.
    bool MasterPcReachable = false;
};

// Tool button 1 "最新ﾏｽﾀｰ複写" usable only while nothing is unsent, tool
// button 2 "取引ﾃﾞｰﾀ送信" only while something is.
void PeerSetToolButtons(TFMWGPR_171* Window);
// What the window shows again after any action of its dispatch: the page,
// the price-revision notice and the tool buttons.
void PeerRefreshAfterAction(TFMWGPR_171* Window);
// The "本日：" line with the working date.
void PeerShowTodayLine(TFMWGPR_171* Window);
// The refresh of the usable entries (also the controllers' exit notice).
void PeerMenuRefresh(TFMWGPR_171* Window, TPeerMenuState& State);
// F8: the processing-date dialog; at the first activation anything but 13
// ends the peer program (no operation log).
void PeerMenuChangeDate(TFMWGPR_171* Window, TPeerMenuState& State, TObject* Sender);
// After the latest masters were copied: a working date outside the months
// open for slips of the copied data (ST_YMD of 60 to ED_YMD of 62) is asked
// for first, then the menu is refreshed.
void PeerMenuAfterMasterCopy(TFMWGPR_171* Window, TPeerMenuState& State);
// The activation handler after the base activation: share reachability,
// refresh, message 1125 (MenuStart), first flag cleared.
void PeerMenuActivate(TFMWGPR_171* Window, TPeerMenuState& State, const std::function<void()>& MenuStart = {});
// Dispatches "btn" + id through Dispatch when the button exists and its
// Tag is not 0; false otherwise.
bool PeerExecuteMenuByID(TFMWGPR_171* Window, const QString& MenuId,
                         const std::function<void(QObject* Button)>& Dispatch);

// Whether the main installation's program share is reachable (the peer
// exchange answers it; default false). Answers the function set before.
using TMasterPcReachableFunc = std::function<bool()>;
TMasterPcReachableFunc SetMasterPcReachableFunc(TMasterPcReachableFunc Func);

// The exchange's send of this PC's unsent trade data to the master
// (TFMQBMCPtoP.SendPCData(Confirm, ShowResult)): true when it was sent.
// Default: not sent (false). Answers the function set before.
using TPeerSendTradeDataFunc = std::function<bool(TComponent* Owner, bool Confirm, bool ShowResult)>;
TPeerSendTradeDataFunc SetPeerSendTradeDataFunc(TPeerSendTradeDataFunc Func);
bool PeerSendTradeData(TComponent* Owner, bool Confirm, bool ShowResult);

// Items 1..5 of Menu (after the file menu) shown and merged from the peer
// holder's mnuMainPc, or hidden.
void ShowPeerMenuItems(QMenuBar* Menu, bool Show);

// The price-revision notice on the peer window (its pnlPriceRevision,
// lblNextRevisionYmd, lblLastRevisionYmd, qryPriceRevision); the main menu's
// rule.
void PeerShowPriceRevisionNotice(TFMWGPR_171* Window);
// The main menu's caption rules: Text unchanged; Number "%2d", a blank,
// Text padded to 26 bytes.
QString PeerGetMenuCaptionText(const QString& Letter, const QString& Text);
QString PeerFormatMenuLine(int Number, const QString& Text);

// The main menu's dispatch rules applied to the peer window. Sender: its
// button or menu item. False when a screen of the id was open (brought
// forward).
bool PeerActivateOpenScreen(TFMWGPR_171* Window, QObject* Sender);
// False when the item is disabled or an exclusive business is open (the
// refusal has error code 318).
bool PeerCanStartBusiness(TFMWGPR_171* Window, QObject* Sender);
// True unless the company enters no sales (purchase) slips.
bool PeerIsSalesSlipEntered();
bool PeerIsPurchaseSlipEntered();
