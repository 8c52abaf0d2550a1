// The peer workstation's program: the launcher starts it with its
// parameters; the peer start copies the latest masters (or sends the slips
// entered here first) and opens the peer main window.
#include "app/QBPeerStartup.h"
#include "controls/ssGridWalkText.h"
#include "controls/ssInputDate.h"
#include "controls/ssMsgBar.h"
#include "core/QBProgramEnd.h"
#include "core/QBProgramMutex.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/QtTexts.h"
#include "platform/vcl/WalkProbe.h"

#include "platform/vcl/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    TQBApplication app(argc, argv);
    QApplication::setFont(TFont().ToQFont());
    InstallQtJapaneseTexts();
    InstallProgramEndOnSignal(QString::fromLatin1(kQbPeerProgramName));
    if (InstallWalkProbe()) {
        InstallGridWalkText();
        InstallInputDateWalkText();
        InstallMessageBarWalkText();
    }
    return RunPeerProgram(QApplication::arguments().mid(1));
}
