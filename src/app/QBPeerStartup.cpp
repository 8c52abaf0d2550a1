/*
 * Runs the peer program from its arguments to the final cleanup and connects the exchange screens
 * to the callbacks of the lower units. RunPeerProgram goes through numbered steps, and each
 * refusal returns or throws QBSTART_ENDED, while a run whose exit steps finish gives
 * QBSTART_MENU_RAN. InstallPeerExchangeHooks must come before the company start, which reaches
 * company selection and master copy through those callbacks. The local helpers look in one shared
 * hook record first and fall back to the real dialog, check or loop. Everything created in the run
 * is released after the try block, in a fixed order.
 */
#include "app/QBPeerStartup.h"

#include "platform/vcl/Forms.h"
#include "admin/QBDMInternalControl.h"
#include "app/QBPeerMenu.h"
#include "app/QBStartup.h"
#include "app/TFMQBMENU04.h"
#include "app/TFM_CommonMenu.h"
#include "core/QBConvert.h"
#include "shell/QBDBErrors.h"
#include "core/QBProgramMutex.h"
#include "shell/QBTraceLog.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQBSTINFO.h"
#include "core/TDMQB_MRL.h"
#include "core/TFMQBSLCPNY.h"
#include "peer/QBMCPtoP.h"
#include "peer/QBRCQBPC.h"
#include "peer/QBSLCPNYPC.h"
#include "peer/QB_PtoP.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_001.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBRCSYSCTRL01.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <memory>

namespace {

// The record is built on first use and handed out by reference, so SetPeerStartupHooks assigns
// through the same call that the helpers read.
TQBPeerStartupHooks& peerStartupHooks()
{
    static TQBPeerStartupHooks h;
    return h;
}

void peerStep(const QString& Step)
{
    if (peerStartupHooks().OnStep)
        peerStartupHooks().OnStep(Step);
}

void peerErrorBox(const QString& Text)
{
    if (peerStartupHooks().ErrorBox)
        peerStartupHooks().ErrorBox(Text);
    else
        QBErrorBox(Text);
}

// True means the start must end. A hook replaces the whole check.
bool peerProgramCheck()
{
    if (peerStartupHooks().ProgramCheck)
        return peerStartupHooks().ProgramCheck();
    const QString name = QString::fromLatin1(kQbPeerProgramName);
    const QString dispVersion = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"));
    // This is a text comparison, so "200612" takes this branch and "200707" does not. An empty
    // value sorts first and takes it too.
    if (QString::compare(dispVersion, QStringLiteral("200707"), Qt::CaseSensitive) < 0)
        return IsConflictingProgramRunning();
    if (IsWin2000OrLater()) {
        if (CheckQbPeerRunning(true))
            return true;
        // The library's answer is inverted: false from CheckSimulProc_Start ends the start.
        // Without the library object the start goes on.
        return DMQB_MRL && !DMQB_MRL->CheckSimulProc_Start(name, ReleaseProgramMutex);
    }
    return IsConflictingProgramRunningFor(3);
}

// Returns when the window is destroyed, when its close is accepted or when the terminate function
// is called. It changes two settings that outlive the call, OnClose and the terminate function,
// and puts both back before returning.
void peerMessageLoop(TFMQBMENU04* Window)
{
    if (peerStartupHooks().MessageLoop) {
        peerStartupHooks().MessageLoop(Window);
        return;
    }
    QEventLoop loop;
    QPointer<TFMQBMENU04> w(Window);
    QObject::connect(Window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The lambda refers to the local loop, so the previous function, kept here, has to be back in
    // place before this procedure returns.
    const auto quitOnHide = SetTerminateFunc([&loop]() { loop.quit(); });
    // The window closed by the user (F10, the close box) ends the loop; a
    // window only hidden for a while (F5 brings the company selection in
    // its place) does not.
    const TCloseEvent kept = Window->OnClose;
    // The earlier handler runs first because it may set Action to caNone. A refused close then
    // leaves the loop running.
    Window->OnClose = [&loop, kept](TObject* Sender, TCloseAction& Action) {
        if (kept)
            kept(Sender, Action);
        if (Action != TCloseAction::caNone)
            loop.quit();
    };
    // Showing the window can already have ended the work, for instance when the first date dialog
    // is cancelled. Entering the loop then would wait for a close that has already been decided.
    if (w && !w->FState.bEndMenu)
        loop.exec();
    // The window may have been destroyed inside the loop, so its handler is restored only while
    // the guard still holds it.
    if (w)
        w->OnClose = kept;
    SetTerminateFunc(quitOnHide);
}

// The global is cleared before the delete, so code running during destruction finds null instead
// of a half-destroyed module. A null module is accepted.
void peerFreeMainDb()
{
    TDMMAINDB* db = DMMAINDB;
    DMMAINDB = nullptr;
    delete db;
}

} // namespace

QString PeerCaptionSuffix()
{
    return QStringLiteral("（ピアＰＣ）");
}

// Answers the previous hooks so that a caller can put them back afterwards.
TQBPeerStartupHooks SetPeerStartupHooks(const TQBPeerStartupHooks& Hooks)
{
    TQBPeerStartupHooks old = peerStartupHooks();
    peerStartupHooks() = Hooks;
    return old;
}

void InstallPeerExchangeHooks()
{
    // InitProgramUnits and RunPeerProgram both call this procedure; the flag turns the second call
    // into nothing.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The main program's company selection opens the peer registration.
    SetSlCpnyPeerPcRegistFunc([](TComponent* Owner) {
        std::unique_ptr<TFMQBRCQBPC> f(new TFMQBRCQBPC(Owner));
        f->Execute();
    });
    // "1": this main installation works with peer PCs (its own exchange
    // folder's settings file).
    SetMstPcSetupFunc([]() {
        return ReadP2PIniString(6, QStringLiteral("MSTPC.INI"), QStringLiteral("INFO"), QStringLiteral("SETUP"));
    });
    // The peer start's company selection and the deletion of a copy.
    SetPeerCompanySelectFunc([](int& CompanyCd) {
        std::unique_ptr<TFMQBSLCPNYPC> f(new TFMQBSLCPNYPC(nullptr));
        const int r = f->ExecuteS1(2);
        // Only result 13 hands a company code back. With other results the caller's CompanyCd
        // keeps its value.
        if (r == 13)
            CompanyCd = TLK_EXEINFO.CompanyCd;
        return r;
    });
    SetPeerCompanyDeleteFunc([](int CompanyCd) {
        QString why;
        if (!TFMQBSLCPNYPC::DeletePtoPCpny(CompanyCd, &why))
            ErrorMessage(why.isEmpty() ? QStringLiteral("削除できませんでした。") : why, {dbkOk}, dbkOk, 569);
    });
    SetMasterPcReachableFunc([]() { return IsMasterPcProgramReachable(); });
    SetMasterPcDrivesFunc(WriteMasterPcDrives);
    // The exchange: the start of a company (send first, else copy the
    // latest masters) and the send of the trade data.
    SetPeerMasterCopyFunc([](int /*CompanyCd*/) {
        std::unique_ptr<TFMQBMCPtoP> c(new TFMQBMCPtoP(nullptr));
        return c->StartQBPC();
    });
    SetPeerAccountingCopyFunc([](int /*CompanyCd*/) {
        std::unique_ptr<TFMQBMCPtoP> c(new TFMQBMCPtoP(nullptr));
        c->GetMSTData(false, true, false, true);
    });
    SetPeerSendTradeDataFunc([](TComponent* Owner, bool Confirm, bool ShowResult) {
        std::unique_ptr<TFMQBMCPtoP> c(new TFMQBMCPtoP(Owner));
        // The exchange's result code is reduced to sent or not sent: 13 is true, other codes are
        // false.
        return c->SendPCData(Confirm, ShowResult) == 13;
    });
}

int RunPeerProgram(const QStringList& Args)
{
    InitProgramUnits();
    InstallPeerExchangeHooks();
    // Step 1-2: the style; the edition is always 2.
    peerStep(QStringLiteral("Style"));
    TStyleUtil::LoadStyle(QStringLiteral("QBStyle.vsf"));
    // The focus colour is the standard one until a user with a colour of
    // his own logs in.
    ResetFocusBackColor();
    IsNormalRun() = 1;
    // A peer PC converts without asking first.
    IsConvertStart() = false;
    EditionNo() = 2;
    // Step 3.
    peerStep(QStringLiteral("ProgramCheck"));
    if (peerProgramCheck())
        return QBSTART_ENDED;
    // Step 4-5.
    ProgramPhase() = QStringLiteral("MN");
    peerStep(QStringLiteral("Params"));
    if (Args.isEmpty()) {
        peerErrorBox(QStringLiteral("不正な方法で起動されました"));
        ReleaseProgramMutex(QString::fromLatin1(kQbPeerProgramName));
        return QBSTART_ENDED;
    }
    InitExeInfo(Args);
    // Set again because InitExeInfo has run since the first assignment; the edition stays 2
    // whatever the arguments contain.
    EditionNo() = 2;
    TLK_EXEINFO.Edition = 2;
    // LaunchParam counts from 1 and Args from 0. Missing arguments become empty strings: with
    // three arguments, LaunchParam(4) reads Args.value(3), which is empty, and the splash is
    // shown.
    for (int i = 1; i <= 6; ++i)
        LaunchParam(i) = Args.value(i - 1);
    peerStep(QStringLiteral("Title"));
    SetApplicationTitle(QStringLiteral("ＱＢ２（ピアＰＣ）"));
    TFMWGPR_001::SetCaptionSuffix(PeerCaptionSuffix());

    std::unique_ptr<TComponent> owner(new TComponent(nullptr));
    int result = QBSTART_ENDED;
    TFMQBMENU04* menu = nullptr;
    std::unique_ptr<TFM_CommonMenuPc> bar;
    try {
        // Step 6.
        TFMQBSTSPLS* splash = nullptr;
        if (LaunchParam(4).isEmpty()) {
            peerStep(QStringLiteral("Splash"));
            splash = new TFMQBSTSPLS(nullptr);
        }
        // The splash closes and frees itself once another window is activated, so it may be gone
        // when ExecuteQBPC returns.
        QPointer<TFMQBSTSPLS> splashGuard(splash);
        // Step 7-8: the start steps first, then the internal control.
        peerStep(QStringLiteral("CompanyStart"));
        DMQBSTINFO = new TDMQBSTINFO(owner.get());
        DMInternalControl = new TDMInternalControl(owner.get());
        const int r = DMQBSTINFO->ExecuteQBPC(2);
        if (splashGuard)
            splashGuard->close();
        if (r != QBSTINFO_OK)
            throw QBSTART_ENDED;
        // Step 9.
        ProgramPhase() = QStringLiteral("QB2");
        peerStep(QStringLiteral("Menu"));
        // The menu-bar holder is created before the window and released after it, so the global is
        // valid for the window's whole life.
        bar = std::make_unique<TFM_CommonMenuPc>(nullptr);
        FM_CommonMenuPc = bar.get();
        menu = new TFMQBMENU04(owner.get());
        // The guard turns a late menu click into nothing once the window has been destroyed.
        SetPeerMenuItemFunc([guard = QPointer<TFMQBMENU04>(menu)](const QString& MenuId) {
            if (guard)
                guard->ExecuteMenuByID(MenuId);
        });
        // A business menu merged into a screen's bar goes to the peer
        // window's buttons too, not to a main menu this program lacks.
        TFM_CommonMenu::SetPeerExecFunc([guard = QPointer<TFMQBMENU04>(menu)](const QString& MenuId) {
            if (guard)
                guard->ExecuteMenuByID(MenuId);
        });
        QPointer<TFMQBMENU04> guard(menu);
        menu->Show();
        peerStep(QStringLiteral("Loop"));
        peerMessageLoop(menu);
        if (guard)
            guard->hide();
        // Becomes null if the window was destroyed in the loop, which keeps the delete below from
        // freeing it twice.
        menu = guard.data();
        // Step 10.
        peerStep(QStringLiteral("Exit"));
        {
            // The exit steps run before peerFreeMainDb. If they throw, the result is QBSTART_ENDED
            // although the menu was shown.
            TDMQBSTINFO st(owner.get());
            st.ExecuteS2();
        }
        result = QBSTART_MENU_RAN;
    } catch (int) {
        result = QBSTART_ENDED;
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
        peerErrorBox(QString::fromUtf8(e.what()));
        result = QBSTART_ENDED;
    }
    // Cleanup shared by success and failure. The dispatch functions go first, then the window, its
    // menu-bar holder, the database module and the log manager, and last the owner with the
    // modules it still holds.
    SetPeerMenuItemFunc({});
    TFM_CommonMenu::SetPeerExecFunc({});
    delete menu;
    FM_CommonMenuPc = nullptr;
    bar.reset();
    peerFreeMainDb();
    TSingleton::FreeCICManager();
    owner.reset();
    // Both modules belonged to the owner just freed, so their globals would otherwise dangle.
    DMQBSTINFO = nullptr;
    DMInternalControl = nullptr;
    TFMWGPR_001::SetCaptionSuffix(QString());
    ReleaseProgramMutex(QString::fromLatin1(kQbPeerProgramName));
    return result;
}
