#include "util/ssCommonFolder.h"

#include "platform/maker/Morquel.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "util/ssFileOperation.h"
#include "util/ssRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString ssCFBrokenEnv = QStringLiteral("共通ＤＬＬの環境が壊れています：");

struct SsCFHolder {
    TssCommonFolder* Obj = nullptr;
    ~SsCFHolder()
    {
        delete Obj;
        Obj = nullptr;
    }
};

SsCFHolder& ssCFHolder()
{
    static SsCFHolder holder;
    return holder;
}

bool ssCFHasDrive(const QString& path)
{
    return path.size() >= 2 && path[1] == u':';
}

// The user's home, or the private root that tests and the run script give.
QString ssCFUserHome()
{
    const QByteArray root = qgetenv("QB_USER_ROOT");
    return root.isEmpty() ? QDir::homePath() : QDir::cleanPath(QString::fromLocal8Bit(root));
}

// The drive of the command interpreter: first letter of COMSPEC (else
// ComSpec), upper-cased; "C" when neither is set.
QString ssCFComSpecDrive()
{
    for (const char* var : {"COMSPEC", "ComSpec"}) {
        const QString v = qEnvironmentVariable(var).left(255);
        if (!v.isEmpty())
            return v.left(1).toUpper();
    }
    return QStringLiteral("C");
}

} // namespace

// ---- TssCommonFolder ----

TssCommonFolder::TssCommonFolder(const QString& Key)
{
    const QString name = QString::fromLatin1(MorquelFileName);
    DllHandle = LoadLibrary(name);
    if (!DllHandle)
        DllHandle = LoadLibrary(GetProgramFilesFolder() + QStringLiteral("\\VRM\\Shared Files\\") + name);
    if (!DllHandle)
        DllHandle = LoadLibrary(ssCFComSpecDrive() + QStringLiteral(":\\VRM\\") + name);

    if (Key.isEmpty())
        return;
    TssRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(Key))
        return;
    auto take = [&reg](const char* value, QString& field) {
        const QString n = QString::fromLatin1(value);
        try {
            if (reg.ValueExists(n))
                field = reg.ReadString(n);
        } catch (const ERegistryException&) {
            // A value that is no text gives no override.
        }
    };
    take("CompanyRootFolder", fCompanyRootFolder);
    take("BinFolder", fBinFolder);
    take("DataFolder", fDataFolder);
    take("TempFolder", fTempFolder);
}

TssCommonFolder::~TssCommonFolder()
{
    if (DllHandle)
        FreeLibrary(DllHandle);
}

QString TssCommonFolder::CallFolderExport(const char* ExportName)
{
    if (!DllHandle)
        return {};
    auto proc = reinterpret_cast<TVRMGetFolder>(GetProcAddress(DllHandle, ExportName));
    const char* answer = proc ? proc() : nullptr;
    if (!answer)
        throw Exception(ssCFBrokenEnv + QLatin1String(ExportName));
    return QFile::decodeName(answer);
}

QString TssCommonFolder::GetBinFolder()
{
    return fBinFolder.isEmpty() ? CallFolderExport("VRM_GetBinFolder") : fBinFolder;
}

QString TssCommonFolder::GetDataFolder()
{
    return fDataFolder.isEmpty() ? CallFolderExport("VRM_GetDataFolder") : fDataFolder;
}

QString TssCommonFolder::GetTempFolder()
{
    return fTempFolder.isEmpty() ? CallFolderExport("VRM_GetTempFolder") : fTempFolder;
}

QString TssCommonFolder::GetSharedFolder()
{
    return CallFolderExport("VRM_GetSharedFolder");
}

QString TssCommonFolder::GetCompanyRootFolder()
{
    return fCompanyRootFolder.isEmpty() ? CallFolderExport("VRM_GetCompanyRootFolder") : fCompanyRootFolder;
}

QString TssCommonFolder::GetProgramFilesFolder()
{
    return GetShellFolder(CSIDL_PROGRAM_FILES);
}

QString TssCommonFolder::GetProgramFilesFolderX64()
{
    // A 32-bit system has only the one folder; on a 64-bit one the system's
    // known folder of 64-bit programs is the same folder here.
    return GetProgramFilesFolder();
}

QString TssCommonFolder::GetShellFolder(int CSIDL)
{
    switch (CSIDL & 0xFF) {
    case CSIDL_PERSONAL: return UserDocumentsFolder();
    case CSIDL_APPDATA: return UserConfigFolder();
    case CSIDL_LOCAL_APPDATA: return UserDataFolder();
    // Nothing is shared between users: their common data is the user's own.
    case CSIDL_COMMON_APPDATA: return UserDataFolder();
    // The Windows folder is where old-style settings files lie: the user's
    // configuration folder.
    case CSIDL_WINDOWS: return UserConfigFolder();
    case CSIDL_SYSTEM: return QStringLiteral("/usr/bin");
    case CSIDL_PROGRAM_FILES: return QStringLiteral("/opt");
    default: return {};
    }
}

QString TssCommonFolder::GetLibraryMyDocumentsFolder()
{
    return CallFolderExport("VRM_GetMyDocumentsFolder");
}

QString TssCommonFolder::GetMyDocumentsFolder()
{
    const QString docs = GetLibraryMyDocumentsFolder();
    if (docs.isEmpty())
        return ssCFUserHome();
    if (QFileInfo(docs).isDir() && QDir::isAbsolutePath(docs))
        return docs;
    if (ssCFHasDrive(docs))
        return docs.left(1) + QStringLiteral(":\\");
    return ssCFUserHome();
}

void TssCommonFolder::SetBinFolder(const QString& Value)
{
    fBinFolder = Value;
}

bool TssCommonFolder::ForceFolderWithAce(const QString& Path)
{
    if (Path.isEmpty() || !QDir::isAbsolutePath(Path))
        return false;
    return ForcePrivateFolder(Path);
}

void TssCommonFolder::SetDataFolder(const QString& Value)
{
    fDataFolder = Value;
}

bool TssCommonFolder::MakeCompanyRootFolder(const QString& sDrv)
{
    QString folder = GetCompanyRootFolder();
    if (folder.isEmpty())
        return false;
    if (!sDrv.isEmpty()) {
        // The library may answer the folder in local form: its drive form
        // names the same folder, and only that form has a letter to move.
        folder = ToWindowsPath(folder);
        if (!ssCFHasDrive(folder))
            return false;
        folder[0] = sDrv[0];
    }
    // A drive letter stands for the folder the drive table gives it; a
    // letter that is in no table, or a relative path, is no place to make
    // the company root (it would land below the current folder).
    const QString local = ssFoNativePath(folder);
    if (local.isEmpty() || !QDir::isAbsolutePath(local))
        return false;
    if (QFileInfo::exists(local))
        return false;
    // The drive's file system is no NTFS: no access entries to add.
    return ForcePrivateFolder(local);
}

QString TssCommonFolder::GetAllUsersAppDataFolder(const QString& AddPath)
{
    if (!DllHandle)
        return {};
    auto proc = reinterpret_cast<TVRMGetAllUsersAppDataFolder>(
        GetProcAddress(DllHandle, "VRM_GetAllUsersAppDataFolder"));
    if (!proc)
        throw Exception(ssCFBrokenEnv + QStringLiteral("VRM_GetAllUsersAppDataFolder"));
    const QByteArray add = QFile::encodeName(AddPath);
    const char* answer = proc(add.constData());
    return answer ? QFile::decodeName(answer) : QString();
}

void TssCommonFolder::SetObject(TssCommonFolder* Obj)
{
    ssCFHolder().Obj = Obj;
}

// ---- TaaCommonFolder ----

TaaCommonFolder::TaaCommonFolder() : TssCommonFolder(QString::fromLatin1(SS_VENDRISA_KEY)) {}

void TaaCommonFolder::CreateObject()
{
    if (!ssCFHolder().Obj)
        SetObject(new TaaCommonFolder());
}

void TaaCommonFolder::FreeObject()
{
    SsCFHolder& h = ssCFHolder();
    TssCommonFolder* obj = h.Obj;
    h.Obj = nullptr;
    delete obj;
}

// ---- classless ----

TssCommonFolder* GetCommonFolderObject()
{
    SsCFHolder& h = ssCFHolder();
    if (!h.Obj)
        h.Obj = new TssCommonFolder();
    return h.Obj;
}

QString GetCommonDataFolder()
{
    return GetCommonFolderObject()->GetCompanyRootFolder() + QStringLiteral("/KTCOMMON");
}

QString GetCompanyRootOnDrive(const QString& Drive)
{
    QString folder = GetCommonFolderObject()->GetCompanyRootFolder();
    if (!Drive.isEmpty() && ssCFHasDrive(folder))
        folder[0] = Drive[0];
    return folder;
}

HMODULE LoadLibraryFromBin(const QString& Name)
{
    HMODULE h = LoadLibrary(GetCommonFolderObject()->GetBinFolder() + QStringLiteral("\\") + Name);
    if (!h)
        h = LoadLibrary(Name);
    return h;
}
