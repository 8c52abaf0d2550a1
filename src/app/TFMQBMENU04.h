#pragma once
// TFMQBMENU04: the main window of the peer-PC program. It is the main
// menu's window (TFMQBMENUBASE: the category column, the pages, the number
// field, the colours) with the entries a peer PC offers, some it never
// offers shown inactive in their groups, and without the e-book page G, so the peer window procedures (QBPeerMenu.h) and the
// peer dispatch work on it. Its own handlers (show, the tool buttons'
// clicks, change of company, close) belong to the peer program; this class
// gives the procedures their window and its state.
#include "app/QBPeerMenu.h"
#include "app/TFMQBMENUBASE.h"

class TFMQBMENU04 : public TFMQBMENUBASE {
    Q_OBJECT

public:
    explicit TFMQBMENU04(TComponent* AOwner = nullptr);
    ~TFMQBMENU04() override;

    // The first-activation and ending flags and whether the main
    // installation's program share was reachable at the last activation.
    TPeerMenuState FState;

    // Whether the window offers MenuId at all (a button "btn" + id): the
    // ids a peer PC never offers and the entries the peer dispatch does not
    // know have none.
    static bool HasPeerMenuEntry(const QString& MenuId);

    // ---- the peer program's window ----
    bool bClosingQry = false;
    // A copy or send with the master PC runs: the window refuses to close.
    bool FIsUnderSendRecMsterPC = false;

    // The dispatch of a menu button (ignored during the start phase).
    void MenuButtonClick(TObject* Sender) override;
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

protected:
    bool OffersMenuButton(const QString& MenuId) const override;
    bool ShowsInactiveMenuButton(const QString& MenuId) const override;
    int MenuButtonNumber(const QString& MenuId, int TableNo) const override;
    void RunMenuButton(QObject* Button) override;
    bool IsStartPhase() const override { return FState.bFirst; }

private:
    // The ledger groups of page E and their inquiry and print buttons under
    // the peer PC's names.
    void SetPeerLedgerCaptions();
};
