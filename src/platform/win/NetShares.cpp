/*
 * Drives the share tool as a child process for user shares, and edits the drive table for network
 * drives. The share functions go through netRun, which turns a run into an exit code, and listing
 * parses the tool's output on top of that. The drive functions check the letter first, then look
 * at the table and change it, and answer a system error number. The one piece of state kept here
 * is the program path override.
 */
#include "platform/win/NetShares.h"

#include "platform/win/Drives.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

QString& netProgramOverride()
{
    // A function-local static is built on first use, so a call made during static initialisation
    // finds it ready.
    static QString p;
    return p;
}

// Runs the share tool with Args; the exit code, -1 when it did not run.
int netRun(const QStringList& Args, QByteArray* Out = nullptr)
{
    const QString program = NetShareProgram();
    if (!QFileInfo(program).isExecutable())
        return -1;
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, Args);
    if (!p.waitForStarted(10000))
        return -1;
    // Closing the tool's input makes a prompt read end of file instead of waiting for an answer
    // until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(2000);
        return -1;
    }
    if (Out)
        *Out = p.readAllStandardOutput();
    // A tool that crashed has no meaningful exit code, so it counts as not run.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool netLetterOf(const QString& Name, QChar& Letter)
{
    QString n = Name.trimmed();
    // One trailing separator is allowed: "x:\" is cut to "x:" and gives X, while "x:\dir" fails
    // the length test below.
    if (n.endsWith(u'\\') || n.endsWith(u'/'))
        n.chop(1);
    if (n.size() != 2 || n.at(1) != u':')
        return false;
    Letter = n.at(0).toUpper();
    return Letter >= u'A' && Letter <= u'Z';
}

} // namespace

void SetNetShareProgram(const QString& Path)
{
    netProgramOverride() = Path;
}

QString NetShareProgram()
{
    return netProgramOverride().isEmpty() ? QStringLiteral("/usr/bin/net") : netProgramOverride();
}

QStringList ListUserShares()
{
    QByteArray out;
    if (netRun({QStringLiteral("usershare"), QStringLiteral("list")}, &out) != 0)
        return {};
    QStringList names;
    for (const QString& line : QString::fromUtf8(out).split(u'\n')) {
        const QString n = line.trimmed();
        if (!n.isEmpty())
            names << n;
    }
    return names;
}

bool UserShareExists(const QString& Name)
{
    return ListUserShares().contains(Name, Qt::CaseInsensitive);
}

int AddUserShare(const QString& Name, const QString& Folder, bool ReadOnly)
{
    // net usershare add <name> <path> <comment> <acl> <guest_ok>
    return netRun({QStringLiteral("usershare"), QStringLiteral("add"), Name, QDir::cleanPath(Folder), QString(),
                   ReadOnly ? QStringLiteral("Everyone:R") : QStringLiteral("Everyone:F"), QStringLiteral("guest_ok=n")});
}

int DeleteUserShare(const QString& Name)
{
    return netRun({QStringLiteral("usershare"), QStringLiteral("delete"), Name});
}

QString MappedShareOf(QChar Letter)
{
    TDriveMapping m;
    if (!FindDriveMapping(Letter.toUpper(), m))
        return QString();
    return m.Share;
}

Cardinal ConnectNetworkDrive(const QString& LocalName, const QString& RemoteName, int Flags)
{
    (void)Flags;
    QChar letter;
    if (!netLetterOf(LocalName, letter))
        return ERROR_BAD_DEVICE;
    const QString folder = ShareFolder(RemoteName);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return ERROR_BAD_NETPATH;
    TDriveMapping old;
    // An entry without a share is a folder or medium and blocks the letter; one with a share falls
    // through and is overwritten below.
    if (FindDriveMapping(letter, old) && old.Share.isEmpty())
        return ERROR_ALREADY_ASSIGNED;
    TDriveMapping m;
    m.Letter = letter;
    m.Share = RemoteName;
    m.Share.replace(u'/', u'\\');
    m.Type = DRIVE_REMOTE;
    if (!SetDriveMapping(m))
        return ERROR_BAD_NETPATH;
    return NO_ERROR_NET;
}

Cardinal DisconnectNetworkDrive(const QString& Name, int Flags)
{
    (void)Flags;
    QChar letter;
    if (!netLetterOf(Name, letter))
        return ERROR_BAD_DEVICE;
    TDriveMapping m;
    // An automatic mapping is answered like a missing one, so it cannot be removed here.
    if (!FindDriveMapping(letter, m) || m.Share.isEmpty() || m.Automatic)
        return ERROR_NOT_CONNECTED;
    return RemoveDriveMapping(letter) ? NO_ERROR_NET : ERROR_NOT_CONNECTED;
}
