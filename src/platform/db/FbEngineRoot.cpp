#include "platform/db/FbEngineRoot.h"

#include "platform/win/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kSettingsFile = QStringLiteral("firebird.conf");

// A link that already names Target is kept; anything else under that name
// (a stale link, a file) is replaced. Another process may make the same
// link at the same moment: the link named right is all that counts.
bool fbLinkEntry(const QString& Target, const QString& Link)
{
    const QFileInfo have(Link);
    if (have.isSymLink() && have.symLinkTarget() == QFileInfo(Target).absoluteFilePath())
        return true;
    if (have.exists() || have.isSymLink())
        QFile::remove(Link);
    if (QFile::link(Target, Link))
        return true;
    const QFileInfo now(Link);
    return now.isSymLink() && now.symLinkTarget() == QFileInfo(Target).absoluteFilePath();
}

} // namespace

QByteArray FbEngineOwnSettings()
{
    return QByteArrayLiteral("GCPolicy = cooperative\n");
}

bool FbPrepareEngineRoot(const QString& SystemRoot, const QString& Folder, const QByteArray& OwnSettings)
{
    QFile installed(SystemRoot + QLatin1Char('/') + kSettingsFile);
    if (!installed.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = OwnSettings;
    if (!text.isEmpty() && !text.endsWith('\n'))
        text.append('\n');
    text.append(installed.readAll());
    if (!ForcePrivateFolder(Folder))
        return false;

    const QDir system(SystemRoot);
    const QFileInfoList entries =
        system.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        if (e.fileName() == kSettingsFile)
            continue;
        if (!fbLinkEntry(system.filePath(e.fileName()), Folder + QLatin1Char('/') + e.fileName()))
            return false;
    }

    const QString settings = Folder + QLatin1Char('/') + kSettingsFile;
    QFile current(settings);
    if (!QFileInfo(settings).isSymLink() && current.open(QIODevice::ReadOnly) && current.readAll() == text)
        return true;
    current.close();
    if (QFileInfo(settings).isSymLink())
        QFile::remove(settings);
    QSaveFile out(settings);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text);
    return out.commit();
}

QString FbInstalledEngineRoot()
{
#ifdef QB_FB_SYSTEM_ROOT
    return QStringLiteral(QB_FB_SYSTEM_ROOT);
#else
    return QString();
#endif
}
