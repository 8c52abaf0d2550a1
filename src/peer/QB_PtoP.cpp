#include "peer/QB_PtoP.h"

#include "peer/QBDirectoryWalk.h"

#include "core/QBTraceLog.h"
#include "platform/win/Drives.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "util/ssIniFile.h"

#include <QDir>
#include <QFileInfo>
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

namespace {

QString& MasterP2PFolderOverride()
{
    static QString f;
    return f;
}

QString MstPcIniPath()
{
    return QDir(GetP2PFolder(false)).filePath(QStringLiteral("MSTPC.INI"));
}

}  // namespace

void SetMasterP2PFolder(const QString& Folder)
{
    MasterP2PFolderOverride() = Folder;
}

QString GetP2PFolder(bool IsLocal)
{
    const QString local = GetProgramFolder() + QStringLiteral("/P2P");
    if (IsLocal)
        return local;
    if (!MasterP2PFolderOverride().isEmpty())
        return MasterP2PFolderOverride();
    const QString drive = ReadSystemIni(QStringLiteral("CONTROL"), QStringLiteral("MSTDATA1")).trimmed();
    if (drive.isEmpty())
        return local;
    const QChar letter = drive.at(0).toUpper();
    TDriveMapping m;
    if (FindDriveMapping(letter, m) && !m.Share.isEmpty()) {
        const QString root = ToLocalPath(QString(letter) + QStringLiteral(":\\"));
        return RemoveTrailingDelimiter(root);
    }
    return GetCompanyRootSubFolder(QString(letter)) + QStringLiteral("/qbmain/P2P");
}

QString ReadMstPcIniString(const QString& Section, const QString& Key)
{
    const QString path = MstPcIniPath();
    if (!QFileInfo::exists(path))
        return QString();
    try {
        TssIniFile ini(path);
        return ini.ReadString(Section, Key, QString());
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
        return QString();
    }
}

void ReadMstPcIniSection(const QString& Section, QStringList& List)
{
    List.clear();
    const QString path = MstPcIniPath();
    if (!QFileInfo::exists(path))
        return;
    try {
        TssIniFile ini(path);
        TStringList lines;
        ini.ReadSectionValues(Section, &lines);
        List = lines.ToStringList();
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
        List.clear();
    }
}
