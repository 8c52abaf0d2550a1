#include "platform/maker/Morquel.h"

#include "platform/win/Folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString morquelMakerFolder(const char* sub, bool make)
{
    const QString path = UserDataFolder() + QStringLiteral("/VRM/") + QLatin1String(sub);
    if (make)
        ForcePrivateFolder(path);
    return path;
}

} // namespace

QString UserDocumentsFolder()
{
    const QByteArray root = qgetenv("QB_USER_ROOT");
    if (!root.isEmpty()) {
        const QString docs = QDir::cleanPath(QString::fromLocal8Bit(root)) + QStringLiteral("/Documents");
        ForcePrivateFolder(docs);
        return docs;
    }
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QDir::homePath() + QStringLiteral("/Documents") : docs;
}

namespace {

// One buffer per export and thread, as the library kept its answers.
const char* morquelAnswer(QByteArray& buffer, const QString& folder)
{
    buffer = QFile::encodeName(folder);
    return buffer.constData();
}

const char* VRM_GetBinFolder()
{
    thread_local QByteArray buf;
    return morquelAnswer(buf, ProgramFolder());
}

const char* VRM_GetDataFolder()
{
    thread_local QByteArray buf;
    return morquelAnswer(buf, morquelMakerFolder("Data", true));
}

const char* VRM_GetTempFolder()
{
    thread_local QByteArray buf;
    return morquelAnswer(buf, morquelMakerFolder("Temp", true));
}

const char* VRM_GetSharedFolder()
{
    thread_local QByteArray buf;
    return morquelAnswer(buf, morquelMakerFolder("Shared", true));
}

const char* VRM_GetCompanyRootFolder()
{
    thread_local QByteArray buf;
    return morquelAnswer(buf, morquelMakerFolder("Company", false));
}

const char* VRM_GetMyDocumentsFolder()
{
    thread_local QByteArray buf;
    return morquelAnswer(buf, UserDocumentsFolder());
}

// The all-users application data folder of the maker's products with the
// given path below it. Nothing is shared between users here, so it lies
// below the user's own data folder. Only a path is computed.
const char* VRM_GetAllUsersAppDataFolder(const char* AddPath)
{
    thread_local QByteArray buf;
    QString add = AddPath ? QFile::decodeName(AddPath) : QString();
    add.replace(u'\\', u'/');
    while (add.startsWith(u'/'))
        add.remove(0, 1);
    QString path = morquelMakerFolder("AppData", false);
    if (!add.isEmpty())
        path = QDir::cleanPath(path + u'/' + add);
    return morquelAnswer(buf, path);
}

template <class F>
FARPROC morquelProc(F f)
{
    return reinterpret_cast<FARPROC>(f);
}

} // namespace

std::vector<TLibraryExport> MorquelExports()
{
    return {
        {"VRM_GetBinFolder", morquelProc(&VRM_GetBinFolder)},
        {"VRM_GetDataFolder", morquelProc(&VRM_GetDataFolder)},
        {"VRM_GetTempFolder", morquelProc(&VRM_GetTempFolder)},
        {"VRM_GetSharedFolder", morquelProc(&VRM_GetSharedFolder)},
        {"VRM_GetCompanyRootFolder", morquelProc(&VRM_GetCompanyRootFolder)},
        {"VRM_GetMyDocumentsFolder", morquelProc(&VRM_GetMyDocumentsFolder)},
        {"VRM_GetAllUsersAppDataFolder", morquelProc(&VRM_GetAllUsersAppDataFolder)},
    };
}
