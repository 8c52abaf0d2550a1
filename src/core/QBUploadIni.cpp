/*
 * Stores the open company's upload settings in an ini file. Writing encodes a value and wraps it
 * in quotes; reading undoes this in reverse, so the two functions must change together.
 */
#include "core/QBUploadIni.h"

#include "platform/win/Folders.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrCrypt.h"

#include <QFileInfo>

namespace {

QString upSection()
{
    // The width only pads: company 7 gives 007, while 1234 stays 1234.
    return QStringLiteral("%1").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0'));
}

} // namespace

QString UploadIniFileName()
{
    return UserDataFolder() + QStringLiteral("/DtUpload/QBUpUty.ini");
}

void WriteUploadIniValue(const QString& Key, const QString& Value)
{
    ForcePrivateFolder(QFileInfo(UploadIniFileName()).absolutePath());
    TssStrCrypt crypt;
    const QString stored = Value.isEmpty() ? QString() : crypt.Encode(Value);
    WriteProfileString(UploadIniFileName(), upSection(), Key, QLatin1Char('"') + stored + QLatin1Char('"'));
}

QString ReadUploadIniValue(const QString& Key)
{
    QString v = ReadProfileString(UploadIniFileName(), upSection(), Key);
    // The size test keeps a single quote mark from counting as both ends.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    if (v.isEmpty())
        return v;
    TssStrCrypt crypt;
    return crypt.Decode(v);
}
