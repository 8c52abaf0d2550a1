#pragma once
// The start-up of qbpeer, the peer-PC program: its own program checks and
// title, the peer start of the company (TDMQBSTINFO.ExecuteQBPC: company
// selection, the master copy or the send of unsent slips, connection,
// conversion, silent login), its main window TFMQBMENU04 with the menu bar
// TFM_CommonMenuPc, the message loop and the exit steps. Every window of the
// program carries the caption suffix "（ピアＰＣ）" except the company
// selections.
#include <QString>
#include <QStringList>
#include <functional>

class TFMQBMENU04;

// The caption suffix of the peer program's windows.
QString PeerCaptionSuffix();

// Steps of the start as the trace hook names them, in their order:
//   "Style", "ProgramCheck", "Params", "Title", "Splash", "CompanyStart",
//   "Menu", "Loop", "Exit".
struct TQBPeerStartupHooks {
    std::function<void(const QString& Step)> OnStep;
    // The error box. Default: QBErrorBox.
    std::function<void(const QString& Text)> ErrorBox;
    // True ends the start silently (the peer program already runs, or the
    // shared-master library refuses). Default: the program mutex checks.
    std::function<bool()> ProgramCheck;
    // The message loop once the window is shown. Default: the application's
    // loop until the window is gone.
    std::function<void(TFMQBMENU04* Window)> MessageLoop;
};
TQBPeerStartupHooks SetPeerStartupHooks(const TQBPeerStartupHooks& Hooks);

// The entry point's steps (Args without the program name); QBSTART_MENU_RAN
// or QBSTART_ENDED (QBStartup.h).
int RunPeerProgram(const QStringList& Args);

// The peer exchange's screens and steps as the start steps, the company
// selection and the peer window reach them (both programs; once).
void InstallPeerExchangeHooks();
