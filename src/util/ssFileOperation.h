#pragma once
// Copying and deleting files and folder trees file by file, with our own
// wildcard, renaming and mirroring rules (never through a shell batch
// operation), and the current user's access rights on a path.
//
// Paths come as the code always wrote them: "C:\data\*.txt", a network
// share "\\server\share\x\", or a path of this file system. Drive letters
// and shares are mapped to folders through the drive table of the platform
// layer; backslashes count as separators. A path that ends with a separator
// names a folder (all of its files).
//
// The Windows attributes map onto this file system as follows: read-only is
// a file without its owner's write permission, hidden a name that begins
// with "."; nothing is a system file here except the special files (fifos,
// sockets, devices), which are never copied.
//
// Guards:
// - a recursive delete (folders taking part) works only inside the data and
//   temporary roots: the per-user data and temporary folders and the maker's
//   common data, temporary, shared and company-root folders; anything else is
//   refused (false, ErrorCode 5, OnError). It never follows a symbolic link:
//   a link is removed as a link, and a path that passes through a link below
//   its root is refused;
// - a copy never descends into its own target (copying a folder into its own
//   subfolder with folders taking part ran away).
#include "platform/vcl/Classes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// A Pascal set of a small enumeration (values 0 .. bits of Store - 1).
template <typename E, typename Store = std::uint32_t>
class TssSetOf {
public:
    constexpr TssSetOf() = default;
    constexpr TssSetOf(std::initializer_list<E> items)
    {
        for (E e : items)
            FBits |= Bit(e);
    }
    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr TssSetOf& operator<<(E e)
    {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TssSetOf& operator>>(E e)
    {
        FBits &= static_cast<Store>(~Bit(e));
        return *this;
    }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr Store Bits() const { return FBits; }
    static constexpr TssSetOf FromBits(Store b)
    {
        TssSetOf s;
        s.FBits = b;
        return s;
    }
    // Every member of Other is in this set.
    constexpr bool Includes(TssSetOf Other) const { return (FBits & Other.FBits) == Other.FBits; }
    constexpr bool operator==(const TssSetOf&) const = default;

private:
    static constexpr Store Bit(E e) { return static_cast<Store>(Store(1) << static_cast<unsigned>(e)); }
    Store FBits = 0;
};

enum class TssFileCopyMode { cmUpdate, cmOverwrite };
enum class TssSyncMode { smAllFiles, smExistFiles, smNotExistFiles, smRestFilesDelete };
enum class TssFileAttribute { atReadOnly, atHidden, atSystem, atDirectory };
using TssFileAttributes = TssSetOf<TssFileAttribute, std::uint8_t>;
// Held in one byte: auRead 1, auWrite 2, auExecute 4, auDelete 8.
enum class TssAccessRight { auRead, auWrite, auExecute, auDelete };
using TssAccessAuthority = TssSetOf<TssAccessRight, std::uint8_t>;

using TssFileOpeEvent = std::function<void(const QString& filename)>;

// ErrorCode of a call that the operations do not support (empty or
// mismatched paths). The other codes are the system's (platform/win/Drives.h,
// platform/vcl/Streams.h).
constexpr int SS_ERROR_NOT_SUPPORTED = 50;

class TssFileOperation : public TComponent {
public:
    explicit TssFileOperation(TComponent* AOwner = nullptr);
    ~TssFileOperation() override;

    TssFileCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TssFileCopyMode Value) { FCopyMode = Value; }
    TssSyncMode SyncMode() const { return FSync; }
    void SetSyncMode(TssSyncMode Value) { FSync = Value; }
    // Which entries take part: read-only, hidden and system entries and,
    // with atDirectory, subfolders.
    TssFileAttributes Attribute() const { return FAttribute; }
    void SetAttribute(TssFileAttributes Value) { FAttribute = Value; }
    // Writing true adds atDirectory to Attribute, false removes it.
    bool Recursive() const { return FRecursive; }
    void SetRecursive(bool Value);

    // A system error code; 0 after success, 50 for a call that the operation
    // does not support (empty or mismatched paths), 21 a source drive that is
    // not ready.
    int ErrorCode() const { return FErrorCode; }
    // The file at which the operation failed.
    const QString& ErrorFile() const { return FErrorFile; }
    // Files handled in the current top-level call.
    int FileCount() const { return FFileCount; }

    TNotifyEvent OnError;
    TssFileOpeEvent OnStartFile;
    TssFileOpeEvent OnEndFile;

    // Copies sSrc (a file, a pattern or a folder, wildcards also in folder
    // names) to sDst (a file name, a renaming mask or a folder). Stops at the
    // first failure: false, ErrorCode, ErrorFile and OnError; what was copied
    // before stays.
    virtual bool CopyFile(const QString& sSrc, const QString& sDst);
    // Deletes the files matching sPath; with atDirectory also the matching
    // subfolders; a folder path finally removes the folder, which decides the
    // result.
    virtual bool DeleteFile(const QString& sPath);
    // Whether the drive of the letter is ready (the target also writable).
    virtual bool CheckSourceDrive(QChar Drive);
    virtual bool CheckTargetDrive(QChar Drive);

    // Resets the file's permissions to what its folder gives a new file:
    // read and write as far as the folder grants them to owner, group and
    // others, never more than the user's file-creation mask allows, and
    // always read and write for the owner. False for an empty name, a file
    // that does not exist or cannot be changed.
    static bool SetflNormalSD(const QString& sFileName);
    // The current user's effective rights on the path (no rights when it
    // does not exist). A folder: auRead when it may be listed and entered,
    // auWrite when files and subfolders may be made in it, auDelete when its
    // parent lets it be removed; never auExecute. A file: auRead, auWrite and
    // auExecute by its own permissions (its folder must be enterable),
    // auDelete when its folder lets it be removed.
    static TssAccessAuthority GetFileSecurity(const QString& Path);
    static bool IsIncludeSecurity(const QString& Path, TssAccessAuthority Security);

protected:
    virtual void DoError();
    virtual void DoBeginCopy() {}
    virtual void DoBeginDelete() {}
    virtual void DoEndCopy() {}
    virtual void DoEndDelete() {}

private:
    TssFileCopyMode FCopyMode = TssFileCopyMode::cmUpdate;
    TssSyncMode FSync = TssSyncMode::smAllFiles;
    TssFileAttributes FAttribute{TssFileAttribute::atReadOnly, TssFileAttribute::atHidden, TssFileAttribute::atSystem};
    int FErrorCode = 0;
    QString FErrorFile;
    int FFileCount = 0;
    int FCallCount = 0;
    bool FRecursive = false;

    int FDriveError = 0; // the error of the last failed target drive check

    bool CopyLevels(const QStringList& SL, int SFrom, const QString& SMask, const QStringList& TL, int TFrom,
                    const QString& TMask);
    bool CopyFolderPart(const QString& S, const QString& M, const QString& T, const QString& N);
    bool CopyOne(const QString& Src, const QString& Dst);
    bool DeleteRest(const QString& T, const QStringList& Keep, bool WithDirs);
    bool DeleteLevels(const QStringList& Levels, int From, const QString& Mask, bool IsFolder);
    // Below a folder that passed the root check no other check is needed:
    // the walk never goes through a link.
    bool DeleteParts(const QString& Folder, const QString& Mask, bool IsFolder, bool RootChecked = false);
    bool DeleteOne(const QString& Path);
    bool Fail(int Code, const QString& File);
    int TargetDriveError() const;
};

// ---- Path and file helpers shared with the file copy component ----

// The path of this file system that the code's path names: a drive letter
// or a network share through the drive table, backslashes as separators. A
// trailing separator is kept. A drive letter or share without a mapping
// gives an empty text.
QString ssFoNativePath(const QString& Path);
// Whether the path has a drive letter (":" at its second position).
bool ssFoHasDrive(const QString& Path);
// Whether the path ends with a separator ("\" or "/").
bool ssFoEndsWithSep(const QString& Path);
bool ssFoHasWildcard(const QString& Text);

// A path split into its folder part (with a trailing "/") and its mask:
// a path that ends with "/" or names an existing folder is a folder (mask
// empty, IsFolder); otherwise the mask is the last part. An empty mask
// becomes "*.*", a mask with wildcards but no extension gets ".*" appended.
struct TssFoSplit {
    QString Folder;
    QString Mask;
    bool IsFolder = false;
};
// FollowLink false: a symbolic link to a folder is no folder (a delete
// never goes through one).
TssFoSplit ssFoSplitPath(const QString& NativePath, bool FollowLink = true);

// The levels of a folder part ("/a/b/" gives "", "a", "b") and back.
QStringList ssFoLevels(const QString& Folder);
QString ssFoJoinLevels(const QStringList& Levels);
// The first level from From on that holds a wildcard; -1 for none.
int ssFoFirstWildLevel(const QStringList& Levels, int From = 0);
int ssFoWildLevelCount(const QStringList& Levels, int From = 0);
// Wildcarded target levels (from From on) filled from the source levels:
// each takes the source folder name at the same distance from the deepest
// level, through the renaming rule; a level that comes out empty is
// dropped.
QStringList ssFoResolveWildcardFolders(const QStringList& Source, const QStringList& Target, int From = 0);

// The renaming rule of the command line's copy command: report.txt with
// *.bak gives report.bak, abc.txt with x?z.* gives xbz.txt.
QString ssFoApplyRenameMask(const QString& Name, const QString& Mask);

// One entry of a folder search.
struct TssFoEntry {
    QString Name;
    bool IsDir = false;     // a folder, or a link to one
    bool IsLink = false;    // a symbolic link (never followed by a delete)
    bool IsSpecial = false; // fifo, socket or device: a system entry
    bool ReadOnly = false;
    bool Hidden = false;
};
// The entries of Folder matching Mask, "." and ".." excepted, sorted by
// name. Hidden entries only with Hidden, special ones only with System,
// folders only with Dirs. Read-only entries are all returned.
std::vector<TssFoEntry> ssFoFindEntries(const QString& Folder, const QString& Mask, bool Dirs, bool Hidden, bool System);

// A mirror's clean-up of its target folder after the copy. The names the
// copy produced (case folded): every file found, and every folder when
// the mask has wildcards, through the renaming rule of the target mask.
QStringList ssFoMirrorNames(const std::vector<TssFoEntry>& Found, bool Wild, const QString& TargetMask);
// Whether an entry of the target goes: a file or link whose name the copy
// did not produce; a subfolder likewise when folders took part in the copy
// (WithDirs), and every subfolder when they did not.
bool ssFoMirrorRemoves(const TssFoEntry& Entry, const QStringList& Names, bool WithDirs);

// Single-file steps; each answers 0 or a Windows error code.
// Copies a regular file, overwriting, with its permissions and times, by a
// temporary file renamed into place.
int ssFoCopyFile(const QString& Src, const QString& Dst);
// Moves a file; fails with 183 when the target exists. Across file systems
// the file is copied and the source removed.
int ssFoMoveFile(const QString& Src, const QString& Dst);
// Removes a file or a symbolic link (never its target).
int ssFoDeleteFile(const QString& Path);
// Removes an empty folder after giving its owner write permission.
int ssFoRemoveFolder(const QString& Path);
// Creates the folder with all missing levels.
int ssFoForceFolders(const QString& Path);
// Gives the owner write permission (the read-only attribute cleared); links
// are left alone.
void ssFoClearReadOnly(const QString& Path);
// The permissions of Src on the folder Dst, kept writable and enterable for
// the owner so that the copy can fill it.
void ssFoCopyFolderAttributes(const QString& Src, const QString& Dst);
// The last modification time in nanoseconds since the epoch; -1 when the
// path does not exist.
std::int64_t ssFoModifiedNs(const QString& Path);
bool ssFoExists(const QString& Path);   // without following a last link
bool ssFoIsFolder(const QString& Path); // following links

// The roots inside which a recursive delete may work (absolute, cleaned).
QStringList ssFoDeleteRoots();
// Whether the folder lies inside one of the roots (or is one of them unless
// Strict), with no symbolic link on the way below the root.
bool ssFoInsideDeleteRoots(const QString& NativeFolder, bool Strict);
