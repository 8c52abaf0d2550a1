#include "app/TFMQBMENU04.h"

#include "app/QBMenuDispatch.h"
#include "app/QBStartup.h"
#include "app/TFM_CommonMenu.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQBSTINFO.h"
#include "admin/QBDMInternalControl.h"
#include "peer/QBWNPtoP.h"
#include "peer/QB_PtoP.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "controls/ssButtons.h"
#include "controls/ssLabel.h"
#include "controls/ssPageControl.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QMap>
#include <memory>

namespace {

constexpr int qbmenu04ButtonLeft = 12;
constexpr int qbmenu04ButtonWidth = 280;
constexpr int qbmenu04ButtonHeight = 24;
constexpr int qbmenu04CaptionHeight = 22;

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

TFMQBMENU04::TFMQBMENU04(TComponent* AOwner) : TFMWGPR_171(AOwner)
{
    SetName(QStringLiteral("FMQBMENU04"));
    setProperty("QBClassName", QStringLiteral("TFMQBMENU04"));
    // The peer program adds its suffix: "ＱＢ２（ピアＰＣ）".
    SetCaption(QStringLiteral("ＱＢ２"));
    qryPriceRevision = new TFDQuery(this);
    qryPriceRevision->SetName(QStringLiteral("qryPriceRevision"));
    CreateMenuPages();
    btnTb1->OnClick = [this](TObject* S) { btnTb1Click(S); };
    btnTb2->OnClick = [this](TObject* S) { btnTb2Click(S); };
    btnTb6->OnClick = [this](TObject* S) { btnTb6Click(S); };
    btnF5->OnClick = [this](TObject* S) { btnF5Click(S); };
    btnF6->OnClick = [this](TObject*) {
        // The next page that carries buttons (there is no page G here).
        int at = 0;
        for (int p = 0; p < 9; ++p)
            if (FTabs[static_cast<std::size_t>(p)] == pgcMenu->ActivePage())
                at = p;
        for (int step = 1; step <= 9; ++step) {
            TssTabSheet* t = FTabs[static_cast<std::size_t>((at + step) % 9)];
            if (t && !t->findChildren<TssButton*>().isEmpty()) {
                pgcMenu->SetActivePage(t);
                break;
            }
        }
    };
    btnF8->OnClick = [this](TObject* S) { PeerMenuChangeDate(this, FState, S); };
    SaveF10Click = [this](TObject*) { Close(); };
    btnF10->OnClick = [this](TObject*) { Close(); };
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

TssButton* TFMQBMENU04::FindMenuButton(const QString& MenuId) const
{
    return dynamic_cast<TssButton*>(FindComponent(QStringLiteral("btn") + MenuId));
}

void TFMQBMENU04::CreateMenuPages()
{
    pgcMenu = new TssPageControl(this, pnlClient);
    pgcMenu->SetName(QStringLiteral("pgcMenu"));
    pgcMenu->setObjectName(QStringLiteral("pgcMenu"));
    for (int p = 0; p < 9; ++p) {
        auto* sheet = new TssTabSheet(this, pgcMenu);
        sheet->SetName(QStringLiteral("tab") + QChar(u'A' + p));
        sheet->SetPageControl(pgcMenu);
        FTabs[static_cast<std::size_t>(p)] = sheet;
    }

    // The buttons of the entries a peer PC offers, in groups by the id's
    // first part ("A2" of "A2_1"), in the table's order.
    QMap<QString, TssPanel*> groups;
    QMap<QString, int> nextTop;
    for (const TQBMenuEntry& e : QBMenuEntries()) {
        if (!e.Name.startsWith(QLatin1String("btn")) || e.No <= 0)
            continue;
        const QString id = MenuIdOfName(e.Name);
        if (!HasPeerMenuEntry(id) || FindComponent(e.Name))
            continue;
        const int page = id.at(0).unicode() - u'A';
        if (page < 0 || page >= 9)
            continue;
        const QString key = id.section(QLatin1Char('_'), 0, 0);
        TssPanel* grp = groups.value(key);
        if (!grp) {
            grp = new TssPanel(this, FTabs[static_cast<std::size_t>(page)]);
            grp->SetName(QStringLiteral("pnl") + key + QStringLiteral("_1"));
            grp->SetBevelOuter(TPanelBevel::bvNone);
            auto* cap = new TssPanel(this, grp);
            cap->SetName(QStringLiteral("pnl") + key + QStringLiteral("_2"));
            cap->setObjectName(cap->Name());
            cap->SetBevelOuter(TPanelBevel::bvNone);
            cap->setGeometry(4, 0, qbmenu04ButtonWidth + qbmenu04ButtonLeft - 4, qbmenu04CaptionHeight);
            groups.insert(key, grp);
            nextTop.insert(key, qbmenu04CaptionHeight);
        }
        auto* b = new TssButton(this, grp);
        b->SetName(e.Name);
        b->setObjectName(e.Name);
        const int y = nextTop.value(key);
        b->setGeometry(qbmenu04ButtonLeft, y, qbmenu04ButtonWidth, qbmenu04ButtonHeight);
        b->setFocusPolicy(Qt::NoFocus);
        b->SetCaption(PeerFormatMenuLine(QBMenu04Number(id, e.No), e.Caption));
        b->OnClick = [this](TObject* S) { MenuButtonClick(S); };
        nextTop.insert(key, y + qbmenu04ButtonHeight);
        grp->setGeometry(0, 0, qbmenu04ButtonLeft + qbmenu04ButtonWidth + 4, y + qbmenu04ButtonHeight + 6);
    }

    // Page A: the notice of price revisions, as on the main menu.
    pnlPriceRevision = new TssPanel(this, FTabs[0]);
    pnlPriceRevision->SetName(QStringLiteral("pnlPriceRevision"));
    pnlPriceRevision->SetBevelOuter(TPanelBevel::bvNone);
    lblPriceRevisionTitle = new TLabel(this, pnlPriceRevision);
    lblPriceRevisionTitle->SetName(QStringLiteral("lblPriceRevisionTitle"));
    lblPriceRevisionTitle->SetCaption(QStringLiteral("【売上単価改定のお知らせ】"));
    lblPriceRevisionTitle->setGeometry(4, 4, 260, 20);
    lblNextRevisionYmd = new TLabel(this, pnlPriceRevision);
    lblNextRevisionYmd->SetName(QStringLiteral("lblNextRevisionYmd"));
    lblNextRevisionYmd->setGeometry(4, 28, 260, 40);
    lblLastRevisionYmd = new TLabel(this, pnlPriceRevision);
    lblLastRevisionYmd->SetName(QStringLiteral("lblLastRevisionYmd"));
    lblLastRevisionYmd->setGeometry(4, 72, 260, 40);
    pnlPriceRevision->setGeometry(qbmenu04ButtonLeft + qbmenu04ButtonWidth + 24, 4, 270, 116);
    pgcMenu->SetActivePage(FTabs[0]);
}

// ---------------------------------------------------------------- the peer program's window

namespace {

TPeerMenuDispatchHooks qbmenu04Hooks(TFMQBMENU04* W)
{
    TPeerMenuDispatchHooks h;
    h.PeerMenuRefresh = [W]() { PeerMenuRefresh(W, W->FState); };
    h.PeerMenuActivate = [W]() { PeerMenuActivate(W, W->FState); };
    h.AfterAction = [W]() { PeerSetToolButtons(W); };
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
    PeerMenuDispatch(this, dynamic_cast<QObject*>(Sender), qbmenu04Hooks(this));
}

bool TFMQBMENU04::ExecuteMenuByID(const QString& MenuId)
{
    return PeerExecuteMenuByID(this, MenuId,
                               [this](QObject* Button) { PeerMenuDispatch(this, Button, qbmenu04Hooks(this)); });
}

void TFMQBMENU04::FormShow(TObject* Sender)
{
    TFMWGPR_171::FormShow(Sender);
    if (!FIsChangedMenu) {
        FIsChangedMenu = true;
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
    }
    if (edtMenuno)
        edtMenuno->SetText(QString());
}

void TFMQBMENU04::FormActivate(TObject* Sender)
{
    TFMWGPR_171::FormActivate(Sender);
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
    ChangeButtons(false);
    FIsUnderSendRecMsterPC = true;
    int r = QBSTINFO_CANCEL;
    {
        TDMQBSTINFO st(this);
        r = st.ExecuteCopyMstpc(2);
    }
    FIsUnderSendRecMsterPC = false;
    ChangeButtons(true);
    if (r != QBSTINFO_OK) {
        FState.bEndMenu = true;
        TerminateProgram();
        return;
    }
    PeerMenuRefresh(this, FState);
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
    ChangeButtons(false);
    if (!MenuOnlyOne(Sender)) {
        ChangeButtons(true);
        return;
    }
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
    hide();
    ChangeButtons(true);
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
    TFMWGPR_171::FormCloseQuery(Sender, CanClose);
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
