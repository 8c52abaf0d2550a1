#include "platform/win/SysInfo.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

QString GetComputerName()
{
    QString host = QSysInfo::machineHostName();
    const qsizetype dot = host.indexOf(u'.');
    if (dot >= 0)
        host.truncate(dot);
    return host.toUpper().left(15);
}

QString GetUserName()
{
    // The account of the effective user: the login session (getlogin) is
    // not there when the program runs without a terminal.
    long bufSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (bufSize <= 0)
        bufSize = 16384;
    std::vector<char> buf(static_cast<std::size_t>(bufSize));
    struct passwd pw;
    struct passwd* result = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_name)
        return QString::fromLocal8Bit(result->pw_name);
    for (const char* var : {"USER", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return v;
    }
    return {};
}

std::uint32_t GetCurrentProcessId()
{
    return static_cast<std::uint32_t>(::getpid());
}
