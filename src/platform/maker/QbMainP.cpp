#include "platform/maker/QbMainP.h"

#include "platform/win/NetShares.h"

int RunQbMainP(const QString& Param, const QString& ProgramFolder, const QString& P2PFolder)
{
    const QString pg = QString::fromLatin1(QbMainPProgramShare);
    const QString p2p = QString::fromLatin1(QbMainPDataShare);
    const QString p = Param.trimmed().toUpper();
    if (p == QLatin1String("S")) {
        // A share of the same name from before is replaced, so that it
        // points at this installation's folders.
        int r = 0;
        for (const QString& name : {pg, p2p})
            if (UserShareExists(name))
                DeleteUserShare(name);
        r |= AddUserShare(pg, ProgramFolder, true);
        r |= AddUserShare(p2p, P2PFolder, false);
        return r == 0 ? 0 : 1;
    }
    if (p == QLatin1String("R")) {
        int r = 0;
        for (const QString& name : {pg, p2p})
            if (UserShareExists(name))
                r |= DeleteUserShare(name);
        return r == 0 ? 0 : 1;
    }
    return 87;
}
