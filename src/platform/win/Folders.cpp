/*
 * Works out the data, configuration and scratch folders of the running user from the environment
 * and makes them before answering. QB_USER_ROOT is asked first, then the XDG variable of that
 * kind, then the usual place below the home folder. Nothing is cached, so a change to the
 * environment shows at the next call. Two more functions create owner-only folders and cut the
 * rights of existing entries down to the owner.
 */
#include "platform/win/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>

namespace {

QString userRoot()
{
    const QByteArray root = qgetenv("QB_USER_ROOT");
    if (!root.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(root));
    return {};
}

// Hands the path back even when the folder could not be made; such a failure shows only once the
// caller uses the folder.
QString ensure(const QString& path)
{
    ForcePrivateFolder(path);
    return path;
}

} // namespace

bool ForcePrivateFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(clean).isDir())
        return true;
    // The missing folders, outermost first: each is made owner-only at
    // once, so none is ever open to others (mkpath would follow the umask).
    QStringList missing;
    // Climbs until a level exists. With only /home/u present, /home/u/a/b gives the list a, then
    // a/b. The root is its own parent, which ends the loop.
    for (QString f = clean; !QFileInfo::exists(f);) {
        missing.prepend(f);
        const QString up = QFileInfo(f).path();
        if (up == f)
            break;
        f = up;
    }
    for (const QString& f : std::as_const(missing)) {
        const QByteArray name = QFile::encodeName(f);
        // EEXIST is no failure when a folder is there now: another process may have made it since
        // the list was built.
        if (::mkdir(name.constData(), S_IRWXU) == 0) {
            // A umask that takes the owner's own rights does not hold here.
            ::chmod(name.constData(), S_IRWXU);
        } else if (errno != EEXIST || !QFileInfo(f).isDir()) {
            return false;
        }
    }
    return QFileInfo(clean).isDir();
}

bool MakePrivate(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (path.isEmpty() || ::lstat(name.constData(), &st) != 0)
        return false;
    // chmod follows links, so going on would change the rights of the target.
    if (S_ISLNK(st.st_mode))
        return true;
    // The sticky bit survives, setuid and setgid do not: a file of 0644 becomes 0600, a folder of
    // 02775 becomes 0700.
    mode_t mode = st.st_mode & (S_IRWXU | S_ISVTX);
    if (S_ISDIR(st.st_mode))
        mode |= S_IRWXU;
    if (mode == (st.st_mode & 07777))
        return true;
    return ::chmod(name.constData(), mode) == 0;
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
