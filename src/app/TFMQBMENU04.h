#pragma once
// TFMQBMENU04: the main window of the peer-PC program. It carries the main
// menu's component names (pgcMenu with its pages and "btn" + id buttons,
// pnlH6_2, btnH6_3, pnlPriceRevision with its labels, qryPriceRevision) with
// only the entries a peer PC offers, so the peer window procedures
// (QBPeerMenu.h) and the peer dispatch work on it. Its own handlers (show,
// the tool buttons' clicks, change of company, close) belong to the peer
// program; this class gives the procedures their window and its state.
#include "app/QBPeerMenu.h"
#include "app/TFMWGPR_171.h"

#include <array>

class TssPanel;
class TssPageControl;
class TssTabSheet;
class TFDQuery;

class TFMQBMENU04 : public TFMWGPR_171 {
    Q_OBJECT

public:
    explicit TFMQBMENU04(TComponent* AOwner = nullptr);
    ~TFMQBMENU04() override;

    // ---- components (names as the main menu has them) ----
    TssPageControl* pgcMenu = nullptr;
    std::array<TssTabSheet*, 9> FTabs{}; // tabA .. tabI
    TssPanel* pnlPriceRevision = nullptr;
    TLabel* lblPriceRevisionTitle = nullptr;
    TLabel* lblNextRevisionYmd = nullptr;
    TLabel* lblLastRevisionYmd = nullptr;
    TFDQuery* qryPriceRevision = nullptr;

    // The first-activation and ending flags and whether the main
    // installation's program share was reachable at the last activation.
    TPeerMenuState FState;

    // The button "btn" + MenuId, nullptr when the window has none.
    TssButton* FindMenuButton(const QString& MenuId) const;
    // Whether the window offers MenuId at all (a button "btn" + id): the
    // ids a peer PC never offers and the entries the peer dispatch does not
    // know have none.
    static bool HasPeerMenuEntry(const QString& MenuId);

    // ---- the peer program's window ----
    bool bClosingQry = false;
    bool FIsChangedMenu = false;
    // A copy or send with the master PC runs: the window refuses to close.
    bool FIsUnderSendRecMsterPC = false;

    // The dispatch of a menu button (ignored during the start phase).
    void MenuButtonClick(TObject* Sender);
    // Dispatches the button of MenuId when it is usable; false otherwise.
    bool ExecuteMenuByID(const QString& MenuId);
    // Tool buttons "最新ﾏｽﾀｰ複写", "取引ﾃﾞｰﾀ送信", "ﾋﾟｱ･ﾂｰ･ﾋﾟｱ"; F5 "会社選択".
    void btnTb1Click(TObject* Sender);
    void btnTb2Click(TObject* Sender);
    void btnTb6Click(TObject* Sender);
    void btnF5Click(TObject* Sender);
    // Unsent trade data leave when the master is reachable and not older:
    // the send with its confirmation (the close and the company change).
    void SendUnsentOnLeave();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;

private:
    void CreateMenuPages();
};
