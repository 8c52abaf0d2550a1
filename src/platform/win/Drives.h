#pragma once
// Drive letters, network shares and the file system as the code asks the
// system about them.
//
// There are no drive letters here. The program keeps a table of its own
// that says which local folder each letter ("C:") and each network share
// ("\\server\share") stands for:
// - the file drives.ini in the user's configuration folder (UTF-8, written
//   by this unit; see DriveTableFileName() for its layout);
// - without that file, C: is the user's own root (QB_USER_ROOT when set,
//   else the home folder): the user's area is the "system drive", so that
//   the program's per-user folders all have a drive-letter form and the root
//   of C: is writable for its user;
// - media that the desktop mounts below /media/<user>, /media or
//   /run/media/<user> (USB sticks, cards, discs) get the free letters from
//   D: on, in the order of their mount points, the way the system gave a
//   letter to a medium that arrived (turned off by RemovableMedia=0).
//
// Paths come in two forms and every function here takes both:
// - the Windows form: "C:\Data\a.txt", "\\server\share\a.txt", "\Data"
//   (root of the current folder's drive);
// - the local form: "/home/user/Data/a.txt".
// In either form "\" and "/" both separate folders. ToLocalPath() gives the
// local path to open; ToWindowsPath() the drive-letter form of a local path.
// A Windows-form path is looked up without regard to case, as the system
// did: each existing folder level that does not match exactly takes the
// entry that matches without regard to case.
//
// Errors are left as the system's error codes in GetLastError()
// (platform/maker/Library.h, included here). The file codes 2, 3, 5, 32 and 80 are in
// platform/vcl/Streams.h; the codes of drives and volumes are below.
#include "platform/maker/Library.h"
#include "platform/vcl/Classes.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// ---- Drive types (GetDriveType) ------------------------------------------
constexpr unsigned DRIVE_UNKNOWN = 0;
constexpr unsigned DRIVE_NO_ROOT_DIR = 1;
constexpr unsigned DRIVE_REMOVABLE = 2;
constexpr unsigned DRIVE_FIXED = 3;
constexpr unsigned DRIVE_REMOTE = 4;
constexpr unsigned DRIVE_CDROM = 5;
constexpr unsigned DRIVE_RAMDISK = 6;

// ---- System error codes of drives and volumes ----------------------------
constexpr Cardinal ERROR_INVALID_DRIVE = 15;
constexpr Cardinal ERROR_WRITE_PROTECT = 19;
constexpr Cardinal ERROR_NOT_READY = 21;
constexpr Cardinal ERROR_WRITE_FAULT = 29;
constexpr Cardinal ERROR_GEN_FAILURE = 31;
constexpr Cardinal ERROR_BAD_NETPATH = 53;
constexpr Cardinal ERROR_NETWORK_ACCESS_DENIED = 65;
constexpr Cardinal ERROR_DISK_FULL = 112;
constexpr Cardinal ERROR_INVALID_NAME = 123;
constexpr Cardinal ERROR_DIR_NOT_EMPTY = 145;
constexpr Cardinal ERROR_ALREADY_EXISTS = 183;
constexpr Cardinal ERROR_NO_MORE_FILES = 18;
constexpr Cardinal ERROR_UNRECOGNIZED_VOLUME = 1005;
constexpr Cardinal ERROR_NO_MEDIA_IN_DRIVE = 1112;
constexpr Cardinal ERROR_UNRECOGNIZED_MEDIA = 1785;
constexpr Cardinal ERROR_NOT_CONNECTED = 2250;

// The Windows error code of a failed file-system call (errno): EROFS is a
// write-protected medium (19), EACCES/EPERM access denied (5), ENOENT a
// missing file (2) or folder (3; decided by Path), ENOSPC a full disk
// (112), EIO a device failure (31), ENOMEDIUM no medium (1112), EEXIST an
// existing name (183), ENOTEMPTY 145; others pass unchanged.
Cardinal WinErrorFromOsError(int OsError, const QString& Path = QString());

// The system's message for an error code, in Japanese as the user's
// Windows gave it, without a final line break.
QString SysErrorMessage(Cardinal ErrorCode);

// ---- File attributes -----------------------------------------------------
// What the attributes mean here: read-only is a file or folder its owner
// may not write; hidden is a name that begins with "."; a folder is a
// folder; a symbolic link carries faSymLink besides what it points to.
// There is no archive or system bit: a plain file answers faNormal.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faNormal = 0x80;
constexpr int faSymLink = 0x400;
constexpr int faAnyFile = 0x1FF;

// The attributes of a file or folder; -1 when it does not exist (last
// error 2 or 3). A symbolic link answers for its target.
int GetFileAttributes(const QString& Path);
// Applies the read-only bit (faReadOnly set: the write permission is taken
// from everybody; cleared: the owner may write again). The other bits
// cannot be changed here and are ignored. False (last error) when the file
// is missing or the permission cannot be changed.
bool SetFileAttributes(const QString& Path, int Attributes);

// ---- File search (FindFirst / FindNext / FindClose) -----------------------
struct TFindState;

// One entry of a search: Name is the file name without folder, Size the
// byte count, Attr its attributes, Time the last write time in the packed
// DOS form of the runtime (local time), TimeStamp the same as a date-time.
struct TSearchRec {
    QString Name;
    std::int64_t Size = 0;
    int Attr = 0;
    int Time = 0;
    QDateTime TimeStamp;
    int ExcludeAttr = 0;
    // The open search; owned through FindClose.
    std::shared_ptr<TFindState> FindHandle;
};

// Starts a search for Path = folder + mask (the mask "*" and "?" as the
// system matched them, without regard to case; "*.*" matches every name).
// Entries are returned in name order. Normal files always match; hidden
// and system entries only when Attr holds faHidden / faSysFile; folders
// only when it holds faDirectory, and then also "." and ".." (not in a
// drive root). Answers 0 with the first entry in F, else the error code
// (2 nothing matches, 3 the folder is missing, 5 it cannot be read).
int FindFirst(const QString& Path, int Attr, TSearchRec& F);
// 0 with the next entry, 18 when there is none.
int FindNext(TSearchRec& F);
void FindClose(TSearchRec& F);

// Whether the name matches the mask the way a search matches it.
bool MatchesMask(const QString& Name, const QString& Mask);

// The runtime's packed DOS date-time (local) of a date-time and back.
int DateTimeToFileDate(const QDateTime& Value);
QDateTime FileDateToDateTime(int FileDate);

// ---- Paths ---------------------------------------------------------------
// "X:" or "X:\..." (any letter, either separator).
bool IsDrivePath(const QString& Path);
// "\\server\share..." (either separator).
bool IsUncPath(const QString& Path);
// The drive part: "C:" of a drive path, "\\server\share" of a network path,
// empty otherwise.
QString ExtractFileDrive(const QString& Path);
// The drive letter of a drive path (upper case), else a null QChar.
QChar DriveLetterOfPath(const QString& Path);

// The full path, as the system resolved one: "." and ".." resolved,
// repeated separators joined, never above the root ("C:\", "\\server\share"
// or "/"). The form is kept: a Windows-form path answers with "\", a local
// path with "/". A trailing separator stays. "X:" and "X:name" count from
// the current folder when it lies on that drive, else from its root; "\x"
// is the root of the current folder's drive. A relative path counts from
// the current folder, in its Windows form when it has one. Empty for an
// empty path.
QString ExpandFileName(const QString& Path);

// The local path of a path in either form (a local path only has its "\"
// turned into "/"). Empty when a drive letter or a share is not in the
// table: callers must treat an empty answer as "no such drive" (the empty
// path names the current folder to Qt).
QString ToLocalPath(const QString& Path);
// The Windows form of a local path: the letter (else the share) whose
// folder is the longest one that holds the path, and the rest with "\".
// A path in Windows form comes back as it is; a local path outside every
// drive and share keeps its local form.
QString ToWindowsPath(const QString& Path);

// The current folder of the process, in its Windows form when it has one;
// setting it takes either form. False (last error) when it cannot be made
// current.
QString GetCurrentDir();
bool SetCurrentDir(const QString& Path);

// ---- The drive table ------------------------------------------------------
// One drive letter.
struct TDriveMapping {
    QChar Letter;       // 'A' ... 'Z'
    QString Folder;     // the local folder of its root (absolute)
    QString Share;      // or: the network share it is connected to
    // DRIVE_REMOVABLE ... DRIVE_RAMDISK, or DRIVE_UNKNOWN for "decide from
    // the mount" (network file systems remote, CD/DVD file systems CD-ROM,
    // tmpfs RAM disk, media below /media removable, else fixed).
    unsigned Type = DRIVE_UNKNOWN;
    QString Label;      // volume label; empty: the medium's own
    QString Device;     // device name (QueryDosDevice); empty: from the mount
    bool Automatic = false; // a medium's letter, not in the file
};

// One network share.
struct TShareMapping {
    QString Unc;        // "\\server\share"
    QString Folder;     // the local folder it stands for
};

// The table file:
//   [Drive C]            one section per letter
//   Folder=/home/user    the local folder (absolute), or
//   Share=\\srv\share    the share the letter is connected to
//   Type=fixed           fixed, removable, floppy, cdrom, remote, ramdisk
//   Label=DATA           optional volume label
//   Device=\Device\Floppy0  optional device name
//   [Share \\srv\share]
//   Folder=/mnt/srv/share
//   [Options]
//   RemovableMedia=1     letters for media mounted by the desktop
// A file that cannot be read or holds a line of another shape is not used
// (the built-in table stands in) and is never written back.
QString DriveTableFileName();

// The letters in the table and the media letters, in letter order. A
// letter "floppy" answers DRIVE_REMOVABLE with a floppy device.
std::vector<TDriveMapping> DriveMappings();
bool FindDriveMapping(QChar Letter, TDriveMapping& Mapping);
std::vector<TShareMapping> ShareMappings();
// The local folder of a share ("\\server\share", case ignored); empty when
// it is not in the table.
QString ShareFolder(const QString& Unc);
// The local folder that stands for a server alone ("\\tsClient", case
// ignored), whose top level lists its shares, where a browser is rooted at
// the server: the deepest folder holding the folders of all its shares in
// the table; empty when it has none. (A path names a share or a drive, so
// ToLocalPath() gives nothing for the server alone.)
QString ServerFolder(const QString& Server);

// Changing the table writes the file (temporary file renamed into place).
// False when the file failed to load, the entry is not valid (letter A-Z,
// an absolute folder or a "\\server\share" share), or it cannot be written.
bool SetDriveMapping(const TDriveMapping& Mapping);
bool RemoveDriveMapping(QChar Letter);
bool SetShareMapping(const QString& Unc, const QString& Folder);
// The letter that stands for a folder the user chose where the program asks
// for a drive (a set-up medium, a master PC's folder): the letter whose
// root is that folder already, else the last free letter from Z: down
// (the first ones stay free for media and the network drives the program
// proposes), given to it in the table as a folder reached like a network
// drive (a folder of another PC or user). A null QChar when the folder
// does not exist or no letter is free or the table cannot be written.
QChar AssignFolderDrive(const QString& Folder);
bool RemoveShareMapping(const QString& Unc);
bool RemovableMediaLetters();
bool SetRemovableMediaLetters(bool On);

// The mount table read in place of /proc/self/mountinfo (same format);
// empty for the system's. For tests, which must not depend on what is
// mounted on the machine.
void SetMountTableFile(const QString& FileName);

// ---- Drive and volume queries ---------------------------------------------
// Bit 0 for A: ... bit 25 for Z: of every letter in the table or given to a
// medium.
Cardinal GetLogicalDrives();
// The type of a root ("C:\", "C:" or "\\server\share\"): DRIVE_NO_ROOT_DIR
// for a letter or share that is not in the table.
unsigned GetDriveType(const QString& RootPathName);

// The volume of a root ("C:\"). Fails (false, last error) for a letter
// that is not in the table (3), a share that is not (53), a removable,
// floppy or CD-ROM letter whose folder has no medium mounted on it (21),
// a folder that is missing (21; 53 on a network drive) or that the user
// may not read (5), and a folder that is a file (1005). The names: the
// label of the table, else of the medium (its mount folder's name below
// /media); the file system as Windows named it ("FAT32" for vfat, "FAT"
// for msdos, "NTFS", "CDFS" for iso9660, "exFAT", else the Linux name in
// upper case); the longest name the file system takes; a serial number
// made from the device.
struct TVolumeInformation {
    QString VolumeName;
    Cardinal SerialNumber = 0;
    Cardinal MaxComponentLength = 0;
    bool ReadOnly = false; // mounted read only (a write-protected medium)
    QString FileSystemName;
};
bool GetVolumeInformation(const QString& RootPathName, TVolumeInformation& Info);

// Free space for the user, total size and total free space of the volume
// that holds the folder; false (last error) like GetVolumeInformation.
bool GetDiskFreeSpaceEx(const QString& DirectoryName, std::uint64_t& FreeBytesAvailable,
                        std::uint64_t& TotalNumberOfBytes, std::uint64_t& TotalNumberOfFreeBytes);

// The device of a letter ("A:"): the table's, else "\Device\Floppy<n>" for
// a floppy device (/dev/fd<n>), "\Device\CdRom<n>" for /dev/sr<n>, the
// mount's source device, or "\??\" + the folder for a plain folder. False
// (last error 2) for a letter not in the table.
bool QueryDosDevice(const QString& DeviceName, QString& TargetPath);

// The share a letter ("Z:") is connected to: 0 and the share, or 2250 (not
// a network connection), 15 (no such letter). A letter on a network mount
// (cifs "//srv/share", nfs "srv:/path") answers its source in "\\" form.
Cardinal WNetGetConnection(const QString& LocalName, QString& RemoteName);

// Sets the label of a letter of the table (kept in the table; the medium
// itself is not relabelled). False with 5 for a medium's own letter, 15
// for a letter not in the table.
bool SetVolumeLabel(const QString& RootPathName, const QString& VolumeName);

// ---- Volumes that arrive and leave ----------------------------------------
// The events the system broadcast to the top-level windows.
constexpr unsigned WM_DEVICECHANGE = 0x0219;
constexpr unsigned DBT_DEVICEARRIVAL = 0x8000;
constexpr unsigned DBT_DEVICEREMOVECOMPLETE = 0x8004;
// Event: DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE; UnitMask: bit 0
// for A: as GetLogicalDrives.
using TDeviceChangeEvent = std::function<void(unsigned Event, Cardinal UnitMask)>;

// A handler hears of every letter that appears or becomes ready (a medium
// mounted on it) as an arrival, and of every letter that goes away or
// loses its medium as a removal. The mount table is looked at once a
// second while a handler is registered (on the main thread's event loop).
int AddDeviceChangeHandler(TDeviceChangeEvent Handler);
void RemoveDeviceChangeHandler(int Id);
// Looks at the drives now and reports the changes since the last look;
// the handlers' timer calls it, tests call it directly.
void CheckDeviceChanges();

// ---- Karnolt.DLL --------------------------------------------------------
// Stand-in for the maker's folder-access library (its export VRM_AddAce
// gave a new folder the access entry the maker's products need). Every
// folder belongs to its user here, so the entry needed is the owner's own
// full access: VRM_AddAce(path) answers 0 when the path (either form, in
// the file-name encoding) is a folder its owner may read, write and enter
// (giving the owner those rights when the folder is ours), else the error
// code (3 missing, 5 no access). Install it with InstallLibrary
// (platform/maker/Library.h) under KarnoltFileName.
inline constexpr char KarnoltFileName[] = "Karnolt.DLL";
using TVRMAddAce = int (*)(const char* Path);
std::vector<TLibraryExport> KarnoltExports();
