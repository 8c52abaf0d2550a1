#include "util/ssDrive.h"

#include "platform/maker/Library.h"
#include "platform/vcl/Streams.h"
#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "util/ssDll.h"
#include "util/ssOSVer.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ssDrvRoot(const QString& drive)
{
    return drive + u'\\';
}

bool ssDrvAboveXP()
{
    static const bool above = TssOSVer().isAboveWinXP();
    return above;
}

bool ssDrvIsNT()
{
    static const bool nt = TssOSVer().isWinNT();
    return nt;
}

// The random names of the write test: seeded from the clock and the thread,
// as each test drew its own sequence.
QRandomGenerator& ssDrvRandom()
{
    thread_local QRandomGenerator gen(quint32(QDateTime::currentMSecsSinceEpoch())
                                      ^ quint32(reinterpret_cast<quintptr>(QThread::currentThreadId())));
    return gen;
}

// A name in the root that neither a file nor a folder has (up to 100 tries;
// the last one is taken anyway).
QString ssDrvFreeName(const QString& root)
{
    QString name;
    for (int i = 0; i < 100; ++i) {
        name = root + QStringLiteral("%1").arg(ssDrvRandom().generate(), 8, 16, QLatin1Char('0')).toUpper();
        if (GetFileAttributes(name) == -1)
            break;
    }
    return name;
}

// POSIX calls on a path of either form; false with the system's last error.
bool ssDrvMkDir(const QString& path)
{
    const QString local = ToLocalPath(path);
    if (local.isEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (::mkdir(QFile::encodeName(local).constData(), 0777) != 0) {
        SetLastError(WinErrorFromOsError(errno, path));
        return false;
    }
    SetLastError(0);
    return true;
}

bool ssDrvRmDir(const QString& path)
{
    const QString local = ToLocalPath(path);
    if (local.isEmpty() || ::rmdir(QFile::encodeName(local).constData()) != 0) {
        SetLastError(local.isEmpty() ? ERROR_PATH_NOT_FOUND : WinErrorFromOsError(errno, path));
        return false;
    }
    return true;
}

bool ssDrvIsDir(const QString& path)
{
    const int a = GetFileAttributes(path);
    return a != -1 && (a & faDirectory);
}

} // namespace

// ---- TssFileSystem -------------------------------------------------------

TssFileSystem::TssFileSystem(QChar DriveLetter)
{
    SetDriveLetter(DriveLetter);
}

QChar TssFileSystem::DriveLetter() const
{
    return FDrive.isEmpty() ? QChar() : FDrive.at(0);
}

void TssFileSystem::SetDriveLetter(QChar Value)
{
    FDrive = QString(Value.toUpper()) + u':';
    FFileSystemName.clear();
}

QString TssFileSystem::FileSystemName()
{
    if (FFileSystemName.isEmpty()) {
        TVolumeInformation info;
        if (GetVolumeInformation(ssDrvRoot(FDrive), info))
            FFileSystemName = info.FileSystemName;
    }
    return FFileSystemName;
}

// ---- TssDriveType --------------------------------------------------------

TssDriveType::TssDriveType(QChar DriveLeter)
{
    const QString drive = QString(DriveLeter.toUpper()) + u':';
    FDriveType = int(GetDriveType(ssDrvRoot(drive)));
    if (FDriveType == int(DRIVE_CDROM) && ssDrvAboveXP()) {
        // Besvind.DLL tells a DVD-RAM drive from a CD-ROM drive; without it
        // (as here) there is none.
        if (HMODULE lib = LoadLibraryFromBin(QStringLiteral("Besvind.DLL"))) {
            using TIsDVDRAM = int (*)(const char*);
            if (auto fn = reinterpret_cast<TIsDVDRAM>(GetProcAddress(lib, "IsDVDRAM"))) {
                const QByteArray letter = QString(DriveLeter.toUpper()).toLocal8Bit();
                FDVDRAM = fn(letter.constData()) != 0;
            }
            FreeLibrary(lib);
        }
        if (FDVDRAM)
            FDriveType = int(DRIVE_REMOVABLE);
    }
    if (FDriveType == int(DRIVE_REMOVABLE)) {
        QString device;
        if (QueryDosDevice(drive, device))
            FFloppy = device.toLower().contains(QStringLiteral("floppy"));
    }
}

// ---- TssDrive --------------------------------------------------------------

TssDrive::TssDrive(TComponent* AOwner) : TComponent(AOwner), FOwner(AOwner)
{
    SetDriveLetter(u'C');
}

TssDrive::~TssDrive()
{
    delete FFileSystem;
    delete FDriveType;
}

void TssDrive::MakeQueryObjects()
{
    delete FFileSystem;
    delete FDriveType;
    FFileSystem = new TssFileSystem(FDrive.at(0));
    FDriveType = new TssDriveType(FDrive.at(0));
}

QChar TssDrive::DriveLetter() const
{
    return FDrive.at(0);
}

void TssDrive::SetDriveLetter(QChar Value)
{
    FDrive = QString(Value.toUpper()) + u':';
    MakeQueryObjects();
}

int TssDrive::DriveType() const { return FDriveType->DriveType(); }
bool TssDrive::IsFixed() const { return FDriveType->IsFixed(); }
bool TssDrive::IsRemovable() const { return FDriveType->IsRemovable(); }
bool TssDrive::IsRemote() const { return FDriveType->IsRemote(); }
bool TssDrive::IsRamdisk() const { return FDriveType->IsRamdisk(); }
bool TssDrive::IsCDROM() const { return FDriveType->IsCDROM(); }
bool TssDrive::IsLocal() const { return FDriveType->IsLocal(); }
bool TssDrive::IsFloppy() const { return FDriveType->IsFloppy(); }
bool TssDrive::IsDVDRAM() const { return FDriveType->IsDVDRAM(); }
bool TssDrive::IsMODisk() const { return FDriveType->IsMODisk(); }
QString TssDrive::FileSystemName() { return FFileSystem->FileSystemName(); }
bool TssDrive::IsFAT16() { return FFileSystem->IsFAT16(); }
bool TssDrive::IsFAT32() { return FFileSystem->IsFAT32(); }
bool TssDrive::IsNTFS() { return FFileSystem->IsNTFS(); }
bool TssDrive::IsHPFS() { return FFileSystem->IsHPFS(); }

bool TssDrive::IsExist() const
{
    const QChar l = FDrive.at(0);
    if (l < u'A' || l > u'Z')
        return false;
    return (GetLogicalDrives() >> (l.unicode() - u'A')) & 1u;
}

QString TssDrive::VolumeLabel() const
{
    TVolumeInformation info;
    return GetVolumeInformation(ssDrvRoot(FDrive), info) ? info.VolumeName : QString();
}

int TssDrive::MaxNameLength() const
{
    TVolumeInformation info;
    return GetVolumeInformation(ssDrvRoot(FDrive), info) ? int(info.MaxComponentLength) : 0;
}

QString TssDrive::UNC() const
{
    QString remote;
    return WNetGetConnection(FDrive, remote) == 0 ? remote : QString();
}

void TssDrive::GetSpace(std::int64_t& Free, std::int64_t& Total)
{
    Free = Total = 0;
    if (!IsMediaOK())
        return;
    std::uint64_t avail = 0, total = 0, totalFree = 0;
    if (!GetDiskFreeSpaceEx(ssDrvRoot(FDrive), avail, total, totalFree))
        return;
    Free = std::int64_t(avail);
    Total = std::int64_t(total);
}

std::int64_t TssDrive::FreeSpace()
{
    std::int64_t f = 0, t = 0;
    GetSpace(f, t);
    return f;
}

std::int64_t TssDrive::TotalSpace()
{
    std::int64_t f = 0, t = 0;
    GetSpace(f, t);
    return t;
}

bool TssDrive::IsReady()
{
    FError = 0;
    if (!IsExist()) {
        SetLastError(ERROR_INVALID_DRIVE);
        return false;
    }
    TVolumeInformation info;
    if (!GetVolumeInformation(ssDrvRoot(FDrive), info)) {
        FError = int(GetLastError());
        // Only a missing medium makes the drive not ready; any other failure
        // (access denied, a damaged volume) still counts as ready, and the
        // write test decides whether it takes new files: a root that may be
        // written and entered but not listed does.
        if (FError == int(ERROR_NOT_READY) || FError == int(ERROR_NO_MEDIA_IN_DRIVE))
            return false;
        if (!FWriteCheck)
            return true;
        // Either way the volume error stays the system's answer: it says
        // why the medium is not OK (a file where the volume should be is
        // "not formatted" to the callers, not a missing path).
        const int e = FError;
        const bool writable = WriteTest(false);
        SetLastError(Cardinal(e));
        if (writable)
            return true;
        FError = int(ERROR_WRITE_FAULT);
        return false;
    }
    if (!FWriteCheck)
        return true;
    // There are no critical-error boxes to suppress here.
    if (WriteTest(info.ReadOnly))
        return true;
    FError = int(ERROR_WRITE_FAULT);
    return false;
}

// The write test: a new folder (NTFS on Windows XP or later) or a new file
// in the root. A read-only mount fails as the medium's write protection.
bool TssDrive::WriteTest(bool ReadOnlyVolume)
{
    const QString root = ssDrvRoot(FDrive);
    const QString name = ssDrvFreeName(root);

    // The file test; the system's last error stays for the caller.
    auto fileTest = [&]() -> bool {
        if (ReadOnlyVolume) {
            SetLastError(ERROR_WRITE_PROTECT);
            return false;
        }
        const QString local = ToLocalPath(name);
        if (local.isEmpty()) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return false;
        }
        const QByteArray enc = QFile::encodeName(local);
        const int fd = ::open(enc.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            SetLastError(WinErrorFromOsError(errno, name));
            return false;
        }
        ::close(fd);
        SleepMs(100);
        if (::unlink(enc.constData()) != 0) {
            SetLastError(WinErrorFromOsError(errno, name));
            return false;
        }
        SetLastError(0);
        return true;
    };

    if (ssDrvAboveXP() && IsNTFS()) {
        const QString folder = ssDrvFreeName(root);
        if (ssDrvIsDir(folder)) {
            ssDrvRmDir(folder);
            SleepMs(100);
            if (ssDrvIsDir(folder))
                return false;
        }
        const bool made = !ReadOnlyVolume && ssDrvMkDir(folder);
        if (made) {
            SleepMs(100);
            const bool ok = ssDrvIsDir(folder);
            ssDrvRmDir(folder);
            if (ok)
                SetLastError(0);
            return ok;
        }
        // The folder could not be made: only write protection, or access
        // denied on a network drive, makes the drive unwritable.
        if (fileTest())
            return true;
        const Cardinal e = GetLastError();
        if (e == ERROR_WRITE_PROTECT || (IsRemote() && e == Cardinal(ERROR_ACCESS_DENIED)))
            return false;
        SetLastError(0);
        return true;
    }
    return fileTest();
}

bool TssDrive::IsMediaOK()
{
    return IsReady() && FError == 0;
}

bool TssDrive::IsEmpty()
{
    TSearchRec rec;
    int r = FindFirst(FDrive + QStringLiteral("\\*.*"), faAnyFile, rec);
    bool empty = true;
    while (r == 0) {
        if (rec.Name != QStringLiteral(".") && rec.Name != QStringLiteral("..")) {
            empty = false;
            break;
        }
        r = FindNext(rec);
    }
    FindClose(rec);
    return empty;
}

bool TssDrive::SetVolLabel(const QString& VolumeLabelName)
{
    if (!IsExist())
        return false;
    return SetVolumeLabel(ssDrvRoot(FDrive), VolumeLabelName);
}

namespace {
QWidget* ssDrvOwnerWindow(TComponent* owner)
{
    if (auto* w = dynamic_cast<QWidget*>(owner))
        return w;
    return nullptr;
}
} // namespace

void TssDrive::FormatRemovableDisk()
{
    if (DriveType() != int(DRIVE_REMOVABLE))
        return;
    TssDll dll;
    dll.SetDllName(QStringLiteral("pelvisk.DLL"));
    if (!dll.Load())
        return;
    using TssFmtDisk = int (*)(QWidget* Window, int DriveNumber);
    if (auto fn = reinterpret_cast<TssFmtDisk>(dll.GetFuncAddress("ssFmtDisk")))
        fn(ssDrvOwnerWindow(FOwner), FDrive.at(0).unicode() - u'A');
    dll.Unload();
}

void TssDrive::FormatRemovableDiskDialog()
{
    TssDll dll;
    dll.SetDllName(QStringLiteral("pelvisk.DLL"));
    if (!dll.Load())
        return;
    using TssFmtDlg = int (*)(QWidget* Window);
    if (auto fn = reinterpret_cast<TssFmtDlg>(dll.GetFuncAddress("ssFmtDlg")))
        fn(ssDrvOwnerWindow(FOwner));
    dll.Unload();
}

// ---- TssDriveWalk ------------------------------------------------------------

TssDriveWalk::TssDriveWalk(TComponent* AOwner) : TComponent(AOwner) {}

bool TssDriveWalk::Admits(TssDrive& drv) const
{
    switch (DriveKind) {
    case dwAllDrives: return IncludeFloppy || !drv.IsFloppy();
    case dwLocalDrives: return drv.IsLocal() && (IncludeFloppy || !drv.IsFloppy());
    case dwRemoteDrives: return drv.IsRemote();
    case dwFixedDrives: return drv.IsFixed();
    }
    return false;
}

void TssDriveWalk::Execute()
{
    FStopFlag = false;
    TssDrive drv;
    const Cardinal mask = GetLogicalDrives();
    for (char16_t l = u'A'; l <= u'Z' && !FStopFlag; ++l) {
        if (!((mask >> (l - u'A')) & 1u))
            continue;
        drv.SetDriveLetter(QChar(l));
        if (!Admits(drv))
            continue;
        if (OnFoundDrive)
            OnFoundDrive(&drv);
    }
}

// ---- free functions ------------------------------------------------------------

QString GetComSpecDrive()
{
    QString v = QString::fromLocal8Bit(qgetenv("COMSPEC"));
    if (v.isEmpty())
        v = QString::fromLocal8Bit(qgetenv("ComSpec"));
    v.truncate(255);
    if (v.isEmpty())
        return QStringLiteral("C");
    return QString(v.at(0).toUpper());
}

QString GetFirstFloppyDrive()
{
    const Cardinal mask = GetLogicalDrives();
    for (char16_t l = u'A'; l <= u'Z'; ++l) {
        if (!((mask >> (l - u'A')) & 1u))
            continue;
        if (TssDriveType(QChar(l)).IsFloppy())
            return QString(QChar(l));
    }
    return QString();
}

bool AddFolderAce(const QString& Path)
{
    if (!ssDrvIsNT())
        return true;
    if (Path.isEmpty())
        return false;
    // The drive of the path; a local path counts on the drive that holds it.
    const QString win = ToWindowsPath(ExpandFileName(Path));
    QString fs;
    if (IsDrivePath(win)) {
        fs = TssFileSystem(win.at(0)).FileSystemName();
    } else if (IsUncPath(win)) {
        TVolumeInformation info;
        if (GetVolumeInformation(ExtractFileDrive(win) + u'\\', info))
            fs = info.FileSystemName;
    }
    if (fs != QStringLiteral("NTFS"))
        return true;
    SetLastError(0);
    HMODULE lib = LoadLibraryFromBin(QString::fromLatin1(KarnoltFileName));
    if (!lib)
        throw ErrAce(QStringLiteral("Karnolt.DLLファイルが存在しないか、もしくは壊れています。 (%1)").arg(GetLastError()));
    auto fn = reinterpret_cast<TVRMAddAce>(GetProcAddress(lib, "VRM_AddAce"));
    if (!fn) {
        const Cardinal e = GetLastError();
        FreeLibrary(lib);
        throw ErrAce(QStringLiteral("Karnolt.DLL関数の取得に失敗しました。 (%1)").arg(e));
    }
    const QByteArray path = QFile::encodeName(Path);
    const bool ok = fn(path.constData()) == 0;
    FreeLibrary(lib);
    return ok;
}

Cardinal ssDriveMediaError(QChar Drive, bool Write)
{
    TssDrive drv;
    drv.SetDriveLetter(Drive);
    drv.SetWriteCheck(Write);
    if (drv.IsMediaOK())
        return 0;
    const Cardinal e = GetLastError();
    // A check that failed without a system error still failed.
    return e != 0 ? e : Cardinal(drv.Error() != 0 ? drv.Error() : int(ERROR_NOT_READY));
}
