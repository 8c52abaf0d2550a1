// The peer-PC main window's twin of the menu dispatch. It walks the same
// table as the main menu; what differs on a peer PC is kept here: no cloud
// check, its own refusal code, no peer-data checks, the e-book ledger print
// through the ledger print itself, the controllers' end refreshing the peer
// window, and the entries a peer PC does not have.
#include "app/QBMenuDispatch.h"
#include "app/TFMWGPR_171.h"

#include "controls/ssButtons.h"
#include "core/QBProgramMutex.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBTraceLog.h"
#include "shell/QBCommon.h"
#include "shell/TFMWGPR_001.h"
#include "util/ssOSVer.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

namespace {

QString PeerDispatchNameOf(const QObject* Sender)
{
    if (!Sender)
        return QString();
    if (auto* c = dynamic_cast<const TComponent*>(Sender))
        if (!c->Name().isEmpty())
            return c->Name();
    return Sender->objectName();
}

// The controllers whose end refreshes the peer window.
bool PeerDispatchRefreshesOnExit(const QString& Name)
{
    static const QStringList names = {QStringLiteral("btnA1_1"), QStringLiteral("btnC1_1"), QStringLiteral("btnC1_2"),
                                      QStringLiteral("btnC1_3"), QStringLiteral("btnC1_4"), QStringLiteral("btnD1_1"),
                                      QStringLiteral("btnD1_2"), QStringLiteral("btnD1_3"), QStringLiteral("btnD1_4")};
    return names.contains(Name) || Name.startsWith(QLatin1String("btnA2_")) || Name.startsWith(QLatin1String("btnB1_1"))
           || Name.startsWith(QLatin1String("btnB1_2"));
}

} // namespace

bool IsPeerMenuAbsent(const QString& Name)
{
    static const QStringList absent = {
        QStringLiteral("btnD2_1"), QStringLiteral("btnD2_2"), QStringLiteral("btnD2_3"), QStringLiteral("btnD2_4"),
        QStringLiteral("btnE1_3"), QStringLiteral("btnE2_3"), QStringLiteral("btnG5_1"), QStringLiteral("btnH1_4"),
        QStringLiteral("btnH1_5"), QStringLiteral("btnH2_3"), QStringLiteral("btnI1_4"), QStringLiteral("btnI1_5"),
        QStringLiteral("btnI7_1"), QStringLiteral("btnI7_2"), QStringLiteral("btnI8_1"), QStringLiteral("btnI9_1"),
        QStringLiteral("btnI9_2"), QStringLiteral("btnI5_2"), QStringLiteral("btnI10_1"), QStringLiteral("btnI10_2"),
        QStringLiteral("mniZ2_1"), QStringLiteral("mniZ2_2"), QStringLiteral("mniZ2_3"), QStringLiteral("mniZ2_4"),
        QStringLiteral("mniZ2_5"), QStringLiteral("mniZ2_6"), QStringLiteral("LOGONINF"), QStringLiteral("DLVidivRole"),
        QStringLiteral("DLSoko")};
    // D2_1 is compared and does nothing, like the absent ones.
    return absent.contains(Name);
}

void PeerMenuDispatch(TFMWGPR_171* PeerMenu, QObject* Sender, const TPeerMenuDispatchHooks& Hooks)
{
    if (!PeerMenu || !Sender)
        return;
    const QString name = PeerDispatchNameOf(Sender);
    if (!MenuActivateOpenScreen(PeerMenu, name.mid(3)) || !MenuCanStartBusiness(PeerMenu, Sender, 318))
        return;
    PeerMenu->FMenuString.clear();
    PeerMenu->FHelpString.clear();
    if (name.startsWith(QLatin1String("btn"))) {
        PeerMenu->FMenuString = name.mid(3);
        PeerMenu->FHelpString = name.mid(3);
    }
    QPointer<TFMWGPR_171> self(PeerMenu);
    auto after = [&] {
        if (self && Hooks.AfterAction)
            Hooks.AfterAction();
    };
    const TQBMenuEntry* e = FindMenuEntry(name);
    if (!e || IsPeerMenuAbsent(name)) {
        after();
        return;
    }

    auto othersClosed = [&] { return PeerMenu->MenuOnlyOne(dynamic_cast<TObject*>(Sender)); };
    auto run = [&](const TQBMenuEntry& Entry, const QVariantList& Args, int SubMenu) {
        TQBMenuAction a;
        a.Entry = &Entry;
        a.MenuString = PeerMenu->FMenuString;
        a.Args = Args;
        a.SubMenuNo = SubMenu;
        a.Owner = PeerMenu;
        a.Peer = true;
        if (PeerDispatchRefreshesOnExit(Entry.Name))
            a.OnExitForm = Hooks.PeerMenuRefresh;
        int result = 0;
        if (!RunMenuScreen(nullptr, a, result))
            PeerMenu->DspGuideMessage(
                QStringLiteral("「%1」の画面はこの版ではまだ用意されていません。")
                    .arg(Entry.Caption.contains(QLatin1String("%S")) ? MenuIdOfName(Entry.Name) : Entry.Caption));
        return result;
    };

    try {
        const QString id = MenuIdOfName(name);
        switch (e->Kind) {
        case TQBMenuKind::mkSalesSlip:
        case TQBMenuKind::mkPurchaseSlip:
            if (MenuRefusesSlipEntry(e->Kind == TQBMenuKind::mkSalesSlip))
                break;
            PeerMenu->FMenuString = e->MenuId;
            run(*e, e->Args, e->SubMenuNo);
            break;
        case TQBMenuKind::mkMikeijyo:
            // Straight to the monthly report, without the question.
            run(*e, e->Args, -1);
            break;
        case TQBMenuKind::mkMonthly: {
            if (!othersClosed())
                break;
            const int result = run(*e, e->Args, -1);
            if (Hooks.ShowToday)
                Hooks.ShowToday();
            if (Hooks.PeerMenuActivate)
                Hooks.PeerMenuActivate();
            if (result == 0 && self) {
                PeerMenu->Close();
                return;
            }
            break;
        }
        case TQBMenuKind::mkBackup:
            run(*e, e->Args, -1);
            if (Hooks.PeerMenuActivate)
                Hooks.PeerMenuActivate();
            break;
        case TQBMenuKind::mkPrinter:
            if (Hooks.PrinterSetup)
                Hooks.PrinterSetup();
            else
                run(*e, e->Args, -1);
            break;
        case TQBMenuKind::mkHelpDocument: {
            const QString file = name == QLatin1String("DLInfo") ? GetRevisionNoticeTitle() + QStringLiteral(".pdf")
                                                                  : e->Args.value(0).toString();
            OpenHelpDocument(file);
            break;
        }
        case TQBMenuKind::mkSaveHelp:
            break; // absent on a peer PC
        case TQBMenuKind::mkExit:
            PeerMenu->Close();
            return;
        case TQBMenuKind::mkSharedMaster: {
            // View only on a peer PC: the shared master's screens with
            // CanRC 0.
            if (MenuRunSharedMaster(PeerMenu, e->Name, 0))
                break;
            QVariantList args = e->Args;
            run(*e, args, -1);
            break;
        }
        case TQBMenuKind::mkDemoRefused:
        case TQBMenuKind::mkPeerRead:
            break; // absent (G5_1, I7_1)
        case TQBMenuKind::mkAbout:
        case TQBMenuKind::mkChangePassword:
        case TQBMenuKind::mkWinSize:
        case TQBMenuKind::mkScreen: {
            // Invoice entries need only the other screens closed; A4_6 and
            // the ledger prints nothing more than the main menu asks.
            const bool needsClosed = (e->Flags & mfOthersClosed) && id != QLatin1String("A4_6");
            if (needsClosed && !othersClosed())
                break;
            if (id == QLatin1String("G1_2") || id == QLatin1String("G2_2")) {
                // The e-book ledger print through the ledger print itself.
                TQBMenuEntry moto = *e;
                moto.ClassName = QStringLiteral("TFMQBPSMOTO");
                run(moto, {e->Args.value(0), true}, -1);
                break;
            }
            run(*e, e->Args, -1);
            break;
        }
        }
    } catch (const std::exception& ex) {
        // Shown and logged as the application's handler does.
        if (self) {
            ErrorMessage(QString::fromUtf8(ex.what()));
            WriteErrorLog(PeerMenu, ex);
        }
    }
    after();
}
