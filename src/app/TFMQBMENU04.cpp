#include "app/TFMQBMENU04.h"

#include "app/QBMenuDispatch.h"
#include "app/QBStartup.h"
#include "app/TFM_CommonMenu.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQBSTINFO.h"
#include "admin/QBDMInternalControl.h"
#include "peer/QBWNPtoP.h"
#include "peer/QB_PtoP.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBRCSYSCTRL01.h"
#include "controls/ssButtons.h"
#include "controls/ssLabel.h"
#include "controls/ssPageControl.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The numbers of the H6 entries on a peer PC (in every edition).
int QBMenu04Number(const QString& MenuId, int TableNo)
{
    if (MenuId == QLatin1String("H6_1"))
        return 51;
    if (MenuId == QLatin1String("H6_2"))
        return 52;
    if (MenuId == QLatin1String("H6_3"))
        return 53;
    return TableNo;
}

} // namespace

TFMQBMENU04::TFMQBMENU04(TComponent* AOwner) : TFMQBMENUBASE(AOwner)
{
    SetName(QStringLiteral("FMQBMENU04"));
    setProperty("QBClassName", QStringLiteral("TFMQBMENU04"));
    // The peer program adds its suffix: "ＱＢ２（ピアＰＣ）".
    SetCaption(QStringLiteral("ＱＢ２"));
    // Every page of the main menu but the e-book page G.
    CreateMenuPages(false);
    // A peer PC's ledgers are transaction statements: page E names them so.
    SetPeerLedgerCaptions();
    btnTb1->OnClick = [this](TObject* S) { btnTb1Click(S); };
    btnTb2->OnClick = [this](TObject* S) { btnTb2Click(S); };
    btnTb6->OnClick = [this](TObject* S) { btnTb6Click(S); };
    btnF5->OnClick = [this](TObject* S) { btnF5Click(S); };
    btnF6->OnClick = [this](TObject*) { ChangeMenuPage(true); };
    btnF8->OnClick = [this](TObject* S) { PeerMenuChangeDate(this, FState, S); };
    SaveF10Click = [this](TObject*) { Close(); };
    btnF10->OnClick = [this](TObject*) { Close(); };
    // The peer PC enters its slips through the same screens as the main
    // menu: without them every business button would only name itself.
    RegisterBuiltMenuScreens();
    // The help menu's manuals; the warehouse manual belongs to the server
    // edition's warehouse stock, which a peer PC has not.
    CreateManualMenu();
    DLSoko->setVisible(false);
    // The menu bar's own items go to the peer dispatch by their names.
    for (QAction* a : {PRSET, SysExit, WinSize, DLInfo, DLMaster, DLPrint, DLCsv, DLIB, SysAbout})
        connect(a, &QAction::triggered, this, [this, a] { RunMenuButton(a); });
    DoCreate();
}

TFMQBMENU04::~TFMQBMENU04()
{
    DoDestroy();
}

bool TFMQBMENU04::HasPeerMenuEntry(const QString& MenuId)
{
    return !MenuId.isEmpty() && !PeerExcludedMenuIds().contains(MenuId)
           && !IsPeerMenuAbsent(QStringLiteral("btn") + MenuId);
}

bool TFMQBMENU04::OffersMenuButton(const QString& MenuId) const
{
    // The numbered entries a peer PC offers (no sub-buttons of the slip
    // input methods).
    const TQBMenuEntry* e = FindMenuEntry(QStringLiteral("btn") + MenuId);
    return e && e->No > 0 && HasPeerMenuEntry(MenuId);
}

void TFMQBMENU04::SetPeerLedgerCaptions()
{
    struct TCaption {
        const char* Group;
        const char* GroupCaption;
        const char* Inquiry;
        const char* Print;
        const char* InquiryCaption;
        const char* PrintCaption;
    };
    for (const TCaption& c : {TCaption{"E1", "得意先別取引明細表", "E1_1", "E1_2", "得意先別取引明細表の問合せ",
                                       "得意先別取引明細表の印刷"},
                              TCaption{"E2", "仕入先別取引明細表", "E2_1", "E2_2", "仕入先別取引明細表の問合せ",
                                       "仕入先別取引明細表の印刷"}}) {
        if (auto* p = dynamic_cast<TssPanel*>(FindComponent(QStringLiteral("pnl%1_2").arg(QString::fromLatin1(c.Group)))))
            p->SetCaption(QString::fromUtf8(c.GroupCaption));
        for (const auto& [id, text] : {std::pair{c.Inquiry, c.InquiryCaption}, std::pair{c.Print, c.PrintCaption}}) {
            TssButton* b = FindMenuButton(QString::fromLatin1(id));
            const TQBMenuEntry* e = FindMenuEntry(QStringLiteral("btn") + QString::fromLatin1(id));
            if (b && e)
                b->SetCaption(FormatMenuLine(e->No, QString::fromUtf8(text)));
        }
    }
}

bool TFMQBMENU04::ShowsInactiveMenuButton(const QString& MenuId) const
{
    // What a peer PC never offers but its window still shows in the groups,
    // inactive: the invoice run and the transfer requests, the stocktaking
    // sheet, the general transfer, the ledgers' correction histories, the
    // partners' further settings, and on page I the accounting link, the
    // monthly update, the backup, the breakdown, the trade-data reading and
    // the print-form customisation. The e-book page, the goods' further
    // settings and the master imports are not on the window at all.
    static const QStringList ids = {"A4_1", "A4_2", "A4_3", "A4_7", "A4_5", "A5_1", "A5_2", "B3_1", "D2_1",
                                    "D2_2", "D2_3", "D2_4", "E1_3", "E2_3", "H1_4", "H1_5", "H2_3", "I5_1",
                                    "I5_2", "I6_1", "I1_1", "I1_2", "I1_3", "I1_4", "I1_5", "I2_1", "I7_1",
                                    "I7_2", "I8_1"};
    return ids.contains(MenuId);
}

int TFMQBMENU04::MenuButtonNumber(const QString& MenuId, int TableNo) const
{
    return QBMenu04Number(MenuId, TableNo);
}

// ---------------------------------------------------------------- the peer program's window

namespace {

TPeerMenuDispatchHooks qbmenu04Hooks(TFMQBMENU04* W)
{
    TPeerMenuDispatchHooks h;
    h.PeerMenuRefresh = [W]() { PeerMenuRefresh(W, W->FState); };
    h.PeerMenuActivate = [W]() { PeerMenuActivate(W, W->FState); };
    h.AfterAction = [W]() { PeerRefreshAfterAction(W); };
    h.ShowToday = [W]() { PeerShowTodayLine(W); };
    return h;
}

bool qbmenu04StatusOn()
{
    return ReadCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS")).trimmed() == QLatin1String("1");
}

} // namespace

void TFMQBMENU04::MenuButtonClick(TObject* Sender)
{
    if (FState.bFirst)
        return;
    if (edtMenuno)
        edtMenuno->SetFocus();
    RunMenuButton(dynamic_cast<QObject*>(Sender));
}

void TFMQBMENU04::RunMenuButton(QObject* Button)
{
    PeerMenuDispatch(this, Button, qbmenu04Hooks(this));
}

bool TFMQBMENU04::ExecuteMenuByID(const QString& MenuId)
{
    return PeerExecuteMenuByID(this, MenuId,
                               [this](QObject* Button) { PeerMenuDispatch(this, Button, qbmenu04Hooks(this)); });
}

void TFMQBMENU04::FormShow(TObject* Sender)
{
    // Once per window: the menu of a peer PC (always the standalone
    // edition; staff and departments are only looked at here).
    if (!FIsChangedMenu) {
        FIsChangedMenu = true;
        AdjustStandaloneMenu(QStringLiteral("担当者の確認"), QStringLiteral("部門の確認"));
        for (int i = 1; i <= 10; ++i) {
            if (TssButton* b = ControlButton(i)) {
                TFont f = b->Font();
                f.SetSize(std::max(6, Font().Size() - 2));
                b->SetFont(f);
            }
        }
    }
    TFMQBMENUBASE::FormShow(Sender);
    LayoutCategoryColumn();
    ApplyMenuFonts();
    ApplyMenuColors();
    SelectMenuPage(std::max(0, ActivePageIndex()));
    if (edtMenuno)
        edtMenuno->SetText(QString());
    if (!FState.bFirst)
        return;
    // The first show of a company (also after a change of company). The
    // peer program leaves the abnormal-end mark alone: a peer PC has no
    // automatic restore.
    ReadAccountingLinkDates();
    BeginFunctionButtonUpdate();
    SetFunctionButton(5, 5430);
    SetFunctionButton(6, 5501);
    SetFunctionButton(8, 691);
    SetFunctionButton(10, 732);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    SetControlButton(1, 3794);
    SetControlButton(2, 3795);
    SetControlButton(6, 3792);
    EndControlButtonUpdate();
    AdjustMenuPanels();
    DLInfo->setText(GetRevisionNoticeTitle() + QStringLiteral("(&1)"));
}

void TFMQBMENU04::FormActivate(TObject* Sender)
{
    TFMQBMENUBASE::FormActivate(Sender);
    if (FState.bEndMenu)
        return;
    PeerMenuActivate(this, FState);
}

void TFMQBMENU04::btnTb1Click(TObject* Sender)
{
    if (!MenuOnlyOne(Sender))
        return;
    if (!IsMasterPcDataReachable()) {
        ErrorMessage(QStringLiteral("当ＰＣは現在オフラインです。マスターＰＣに接続できません。\n「OK」ボタンを押して一旦処理を中止し、"
                                    "接続環境（ＬＡＮケーブル、\nマスターＰＣの電源等）を確認後、再度接続してください。"),
                     {dbkOk}, dbkOk, 319);
        return;
    }
    // The menu stays unusable (and the window open) while the copy runs,
    // its confirmation and messages included; usable again on every way
    // out of it.
    EnableMenu(false);
    FIsUnderSendRecMsterPC = true;
    int r = QBSTINFO_CANCEL;
    {
        const auto enable = qScopeGuard([this] {
            FIsUnderSendRecMsterPC = false;
            EnableMenu(true);
        });
        TDMQBSTINFO st(this);
        r = st.ExecuteCopyMstpc(2);
    }
    if (r != QBSTINFO_OK) {
        FState.bEndMenu = true;
        TerminateProgram();
        return;
    }
    PeerMenuAfterMasterCopy(this, FState);
}

void TFMQBMENU04::btnTb2Click(TObject* Sender)
{
    if (!MenuOnlyOne(Sender))
        return;
    if (!IsMasterPcDataReachable()) {
        ErrorMessage(QStringLiteral("当ＰＣは現在オフラインです。マスターＰＣに接続できません。\n「OK」ボタンを押して一旦処理を中止し、"
                                    "接続環境（ＬＡＮケーブル、\nマスターＰＣの電源等）を確認後、再度接続してください。"),
                     {dbkOk}, dbkOk, 320);
        return;
    }
    FIsUnderSendRecMsterPC = true;
    ChangeButtons(false);
    PeerSendTradeData(this, true, true);
    ChangeButtons(true);
    FIsUnderSendRecMsterPC = false;
    PeerMenuRefresh(this, FState);
}

void TFMQBMENU04::btnTb6Click(TObject*)
{
    {
        std::unique_ptr<TFMQBWNPtoP> f(new TFMQBWNPtoP(this));
        f->Execute();
    }
    PeerMenuRefresh(this, FState);
}

void TFMQBMENU04::SendUnsentOnLeave()
{
    if (!qbmenu04StatusOn()) {
        WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("0"));
        return;
    }
    if (!IsMasterPcDataReachable() || CompareMasterVersion() == -1)
        return; // the slips stay unsent; the next start sends them first
    FIsUnderSendRecMsterPC = true;
    PeerSendTradeData(this, true, true);
    FIsUnderSendRecMsterPC = false;
}

void TFMQBMENU04::btnF5Click(TObject* Sender)
{
    // The menu is unusable from the question about open screens until the
    // old company is left and the window hidden; usable again on every way
    // out of that.
    EnableMenu(false);
    {
        const auto enable = qScopeGuard([this] { EnableMenu(true); });
        if (!MenuOnlyOne(Sender))
            return;
        SendUnsentOnLeave();
        {
            TDMMAINDB* db = DMMAINDB;
            DMMAINDB = nullptr;
            delete db;
        }
        {
            TDMQBSTINFO st(this);
            st.ExecuteS2();
        }
        TSingleton::FreeCICManager();
        // The next login sets only a colour of its own: the previous user's
        // goes with his company.
        ResetFocusBackColor();
        hide();
    }
    int r = QBSTINFO_CANCEL;
    {
        TDMQBSTINFO st(this);
        r = st.ExecuteQBPC(2);
    }
    if (r != QBSTINFO_OK) {
        FState.bEndMenu = true;
        TerminateProgram();
        return;
    }
    FState.bFirst = true;
    FState.bEndMenu = false;
    SetTradeName();
    show();
    PeerMenuActivate(this, FState);
}

void TFMQBMENU04::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMQBMENUBASE::FormCloseQuery(Sender, CanClose);
    if (!CanClose)
        return;
    if (FIsUnderSendRecMsterPC || bClosingQry) {
        CanClose = false;
        return;
    }
    bClosingQry = true;
    try {
        if (!FState.bEndMenu && DMMAINDB)
            SendUnsentOnLeave();
        TDMMAINDB* db = DMMAINDB;
        DMMAINDB = nullptr;
        delete db;
    } catch (...) {
        bClosingQry = false;
        throw;
    }
    bClosingQry = false;
}
