#include "platform/win/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString userRoot()
{
    const QByteArray root = qgetenv("QB_USER_ROOT");
    if (!root.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(root));
    return {};
}

QString ensure(const QString& path)
{
    ForcePrivateFolder(path);
    return path;
}

} // namespace

bool ForcePrivateFolder(const QString& path)
{
    QDir dir(path);
    if (dir.exists())
        return true;
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QString UserDataFolder()
{
    const QString root = userRoot();
    if (!root.isEmpty())
        return ensure(root + QStringLiteral("/data"));
    QString base = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return ensure(base + QStringLiteral("/qb"));
}

QString UserConfigFolder()
{
    const QString root = userRoot();
    if (!root.isEmpty())
        return ensure(root + QStringLiteral("/config"));
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return ensure(base + QStringLiteral("/qb"));
}

QString UserTempFolder()
{
    const QString root = userRoot();
    if (!root.isEmpty())
        return ensure(root + QStringLiteral("/tmp"));
    // Below the user's own cache folder rather than the shared /tmp, where
    // another user could have made the folder first.
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache");
    return ensure(base + QStringLiteral("/qb/tmp"));
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}
