#include "peer/QB_PtoP.h"

#include "peer/QBDirectoryWalk.h"

#include <QStringList>

QString GetLocalIPAddress()
{
    const QString host = GetLocalHostName();
    if (host.isEmpty())
        return QString();
    return ResolveHostAddress(host);
}

QString FormatIpForDisplay(const QString& IP)
{
    const QStringList parts = IP.split(u'.');
    QString out;
    for (int i = 0; i < 4; ++i) {
        if (i)
            out += u'.';
        out += (i < parts.size() ? parts[i] : QString()).rightJustified(3, u' ');
    }
    return out;
}
