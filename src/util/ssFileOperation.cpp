/*
 * Copies and deletes files and folder trees, carrying out Windows-style requests with POSIX calls
 * and reporting failures as Windows error codes. The ssFo helpers work on local paths; those that
 * change the disk mostly return 0 or an error code. CopyFile and DeleteFile check arguments and
 * drives, then split the path into folder levels and a name mask. CopyLevels and DeleteLevels
 * replace wildcarded levels by real names until CopyFolderPart or DeleteParts can work on one
 * concrete folder. A failure fills FErrorCode and FErrorFile, raises OnError and travels back as
 * false through the whole recursion. FAttribute decides throughout which entries are seen.
 */
#include "util/ssFileOperation.h"

#include "platform/maker/Library.h"
#include "platform/vcl/Streams.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "util/ssCommonFolder.h"
#include "util/ssDrive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returned by ssFoMoveFile for a folder whose target lies on another file system, where a rename
// cannot work.
constexpr int ssFoErrNotSameDevice = 17;

QByteArray ssFoEnc(const QString& Path)
{
    return QFile::encodeName(Path);
}

// Callers must hand over errno before any other system call can overwrite it. For folders most of
// them add a "/" to the path.
int ssFoOsError(int Errno, const QString& Path)
{
    return static_cast<int>(WinErrorFromOsError(Errno, Path));
}

// Needed before lstat and similar calls: with a trailing "/" the system resolves a link and looks
// at its target instead. The root "/" stays as it is.
QString ssFoChopSep(const QString& Path)
{
    QString p = Path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

// The renaming walk over one part (base or extension).
QString ssFoRenamePart(const QString& Src, const QString& Mask)
{
    if (!ssFoHasWildcard(Mask))
        return Mask;
    // Literal characters overwrite by position, "*" keeps the rest of the source. "report" with
    // "a?c*" gives "aecort"; a source that is too short is extended, so "x" with "ab?d" gives
    // "abd".
    QString r = Src;
    for (int i = 0; i < Mask.size(); ++i) {
        const QChar c = Mask[i];
        if (c == u'*')
            return r;
        if (c == u'?')
            continue; // keeps the source character; dropped when the source is shorter
        if (i < r.size())
            r[i] = c;
        else
            r += c;
    }
    return r;
}

// Pending events run between two files, so a handler may call the same object again in the middle
// of an operation; TssFoDepth counts such nested calls.
void ssFoProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool ssFoCanonicalInside(const QString& Inner, const QString& Outer)
{
    // Whether Inner is Outer or lies below it, both resolved.
    const QString i = QFileInfo(Inner).canonicalFilePath();
    const QString o = QFileInfo(Outer).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; such a path counts as not inside.
    if (i.isEmpty() || o.isEmpty())
        return false;
    // The separator keeps "/data/ab" from passing as part of "/data/a"; the root already ends with
    // one.
    return i == o || i.startsWith(o == u"/" ? o : o + u'/');
}

} // namespace

// ---- Path and file helpers ----

bool ssFoHasDrive(const QString& Path)
{
    return Path.size() >= 2 && Path[1] == u':';
}

bool ssFoEndsWithSep(const QString& Path)
{
    return Path.endsWith(u'\\') || Path.endsWith(u'/');
}

bool ssFoHasWildcard(const QString& Text)
{
    return Text.contains(u'*') || Text.contains(u'?');
}

// An empty result means that the path has no local form, which callers report as a drive or
// network error. A trailing separator survives because it marks a folder for ssFoSplitPath, even
// one that does not exist.
QString ssFoNativePath(const QString& Path)
{
    if (Path.isEmpty())
        return {};
    QString p = ToLocalPath(Path);
    if (p.isEmpty())
        return {};
    // ToLocalPath drops nothing but may end a folder without its separator.
    if (ssFoEndsWithSep(Path) && !p.endsWith(u'/'))
        p += u'/';
    return p;
}

TssFoSplit ssFoSplitPath(const QString& NativePath, bool FollowLink)
{
    TssFoSplit r;
    const QString& p = NativePath;
    bool folder = p.endsWith(u'/');
    if (!folder && !p.isEmpty() && !ssFoHasWildcard(p)) {
        struct stat st;
        const QByteArray e = ssFoEnc(p);
        if (FollowLink)
            folder = ::stat(e.constData(), &st) == 0 && S_ISDIR(st.st_mode);
        else
            folder = ::lstat(e.constData(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    if (folder) {
        r.Folder = p.endsWith(u'/') ? p : p + u'/';
        r.IsFolder = true;
    } else {
        const qsizetype i = p.lastIndexOf(u'/');
        // A bare name belongs to the current folder.
        r.Folder = i < 0 ? QStringLiteral("./") : p.left(i + 1);
        r.Mask = p.mid(i + 1);
    }
    // "data*" becomes "data*.*", while a plain name stays as it is. For a target mask this
    // matters: "*" alone would drop the extension in ssFoApplyRenameMask, "*.*" keeps it.
    if (r.Mask.isEmpty())
        r.Mask = QStringLiteral("*.*");
    else if (ssFoHasWildcard(r.Mask) && !r.Mask.contains(u'.'))
        r.Mask += QStringLiteral(".*");
    return r;
}

QString ssFoApplyRenameMask(const QString& Name, const QString& Mask)
{
    // Base and extension each on their own, split at the last "."; a mask
    // without one has an empty extension, and so gives none ("*" makes
    // "data.old" into "data").
    const qsizetype nd = Name.lastIndexOf(u'.');
    const qsizetype md = Mask.lastIndexOf(u'.');
    // "report.txt" with "*.bak" gives "report.bak". "README" with "*.*" has an empty extension and
    // stays "README", without a trailing dot.
    const QString nBase = nd < 0 ? Name : Name.left(nd);
    const QString nExt = nd < 0 ? QString() : Name.mid(nd + 1);
    const QString base = ssFoRenamePart(nBase, md < 0 ? Mask : Mask.left(md));
    const QString ext = ssFoRenamePart(nExt, md < 0 ? QString() : Mask.mid(md + 1));
    return ext.isEmpty() ? base : base + u'.' + ext;
}

// "/d/a/" becomes "", "d", "a". The empty first level stands for the root and makes ssFoJoinLevels
// give the same absolute path again.
QStringList ssFoLevels(const QString& Folder)
{
    QStringList l = Folder.split(u'/');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QString ssFoJoinLevels(const QStringList& Levels)
{
    QString r;
    for (const QString& l : Levels)
        r += l + u'/';
    return r;
}

int ssFoFirstWildLevel(const QStringList& Levels, int From)
{
    for (int i = std::max(0, From); i < Levels.size(); ++i)
        if (ssFoHasWildcard(Levels[i]))
            return i;
    return -1;
}

int ssFoWildLevelCount(const QStringList& Levels, int From)
{
    int n = 0;
    for (int i = std::max(0, From); i < Levels.size(); ++i)
        if (ssFoHasWildcard(Levels[i]))
            ++n;
    return n;
}

QStringList ssFoResolveWildcardFolders(const QStringList& Source, const QStringList& Target, int From)
{
    // Repeatedly the last wildcarded level: with L the last index of the
    // source, W the level and M the target's last index, the source name
    // at L + W - M (at least 1, below the root or drive; none when the
    // source has no folder there).
    QStringList t = Target;
    const int L = static_cast<int>(Source.size()) - 1;
    for (;;) {
        int W = -1;
        for (int i = static_cast<int>(t.size()) - 1; i >= std::max(0, From); --i)
            if (ssFoHasWildcard(t[i])) {
                W = i;
                break;
            }
        if (W < 0)
            return t;
        // Worked out anew in each round, because a level whose mapped name is empty is removed and
        // shortens the target.
        const int M = static_cast<int>(t.size()) - 1;
        const int idx = std::max(1, L + W - M);
        const QString name = idx <= L ? Source[idx] : QString();
        const QString mapped = ssFoApplyRenameMask(name, t[W]);
        if (mapped.isEmpty())
            t.removeAt(W);
        else
            t[W] = mapped;
    }
}

// Returns a finished snapshot, so callers may create and delete entries in the folder while they
// go through it. A folder that cannot be read gives an empty list.
std::vector<TssFoEntry> ssFoFindEntries(const QString& Folder, const QString& Mask, bool Dirs, bool Hidden, bool System)
{
    std::vector<TssFoEntry> result;
    QDir dir(Folder.isEmpty() ? QStringLiteral(".") : Folder);
    // Everything is listed and filtered below by the entry's own state. QDir::System is needed for
    // fifos, devices and broken links, which Qt leaves out otherwise.
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    const QString base = Folder.endsWith(u'/') || Folder.isEmpty() ? Folder : Folder + u'/';
    for (const QString& name : names) {
        if (!MatchesMask(name, Mask))
            continue;
        TssFoEntry e;
        e.Name = name;
        const QByteArray path = ssFoEnc(base + name);
        struct stat st;
        // An entry that vanished since the listing is passed over.
        if (::lstat(path.constData(), &st) != 0)
            continue;
        // A link takes its kind from its target but stays marked as a link, so that a delete does
        // not go through it. A broken link has no target to ask and gets neither the folder nor
        // the special mark.
        if (S_ISLNK(st.st_mode)) {
            e.IsLink = true;
            struct stat target;
            if (::stat(path.constData(), &target) == 0) {
                e.IsDir = S_ISDIR(target.st_mode);
                e.IsSpecial = !S_ISDIR(target.st_mode) && !S_ISREG(target.st_mode);
            }
        } else {
            e.IsDir = S_ISDIR(st.st_mode);
            e.IsSpecial = !S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode);
            e.ReadOnly = (st.st_mode & S_IWUSR) == 0;
        }
        e.Hidden = name.startsWith(u'.');
        if (e.IsDir && !Dirs)
            continue;
        if (e.Hidden && !Hidden)
            continue;
        if (e.IsSpecial && !System)
            continue;
        result.push_back(e);
    }
    // The exact comparison breaks ties between names such as "a.txt" and "A.txt", so that the
    // order does not depend on the file system.
    std::sort(result.begin(), result.end(), [](const TssFoEntry& a, const TssFoEntry& b) {
        const int c = QString::compare(a.Name, b.Name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.Name < b.Name;
    });
    return result;
}

// The names that the copy's target may keep, folded so that case does not matter. They come from
// all entries found, so a read-only file that the copy skips still protects its counterpart.
// Folders count only with a wildcard mask, as a copy does not enter them otherwise.
QStringList ssFoMirrorNames(const std::vector<TssFoEntry>& Found, bool Wild, const QString& TargetMask)
{
    QStringList names;
    for (const TssFoEntry& e : Found)
        if (!e.IsDir || Wild)
            names << ssFoApplyRenameMask(e.Name, TargetMask).toCaseFolded();
    return names;
}

bool ssFoMirrorRemoves(const TssFoEntry& Entry, const QStringList& Names, bool WithDirs)
{
    // A copy without folders mirrors the folder's files only: the target
    // then holds files alone, and its subfolders all go.
    if (Entry.IsDir && !WithDirs)
        return true;
    // Names must already be case-folded, as ssFoMirrorNames delivers them: "Report.TXT" is kept
    // when the list holds "report.txt".
    return !Names.contains(Entry.Name.toCaseFolded());
}

int ssFoCopyFile(const QString& Src, const QString& Dst)
{
    const QByteArray s = ssFoEnc(Src);
    const int in = ::open(s.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return ssFoOsError(errno, Src);
    struct stat st;
    // Asked of the open descriptor, so the file that is checked is the one that is read.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return ERROR_ACCESS_DENIED;
    }
    // The copy goes to a hidden file beside the target and is renamed over
    // it at the end, so that a failed copy never leaves half a file in the
    // target's place.
    const qsizetype slash = Dst.lastIndexOf(u'/');
    // The same folder means the same file system, which the final rename depends on. "a.txt" gives
    // ".", "/a.txt" gives "/".
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : Dst.left(slash));
    QByteArray tmpl = ssFoEnc(folder + QStringLiteral("/.ssfo-copy-XXXXXX"));
    // mkostemp writes the chosen name into tmpl in place; the rename and the unlink below use that
    // name.
    const int out = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (out < 0) {
        // Saved first, because close may change errno.
        const int e = errno;
        ::close(in);
        return ssFoOsError(e, Dst);
    }
    int err = 0;
    std::vector<char> buf(256 * 1024);
    for (;;) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = ssFoOsError(errno, Src);
            break;
        }
        ssize_t done = 0;
        // A write may take fewer bytes than offered, so the rest is offered again. On an error the
        // break leaves just this loop; the test of err after it ends the outer one.
        while (done < n) {
            const ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                err = ssFoOsError(errno, Dst);
                break;
            }
            done += w;
        }
        if (err)
            break;
    }
    if (!err) {
        // The copy keeps the source's permissions (a read-only file stays
        // read-only) and its times, as the system's copy did.
        ::fchmod(out, st.st_mode & 0777);
        // The times are set after the last write, which would otherwise change them. Equal times
        // also let a later update copy see that the file is current.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    ::close(in);
    // Some file systems report a failed write only on close, so its result counts as long as no
    // earlier error is known.
    if (::close(out) != 0 && !err)
        err = ssFoOsError(errno, Dst);
    // The rename replaces an existing file in one step, so others see either the old or the
    // complete new one. A folder in the target's place gives EISDIR, reported as access denied.
    if (!err && ::rename(tmpl.constData(), ssFoEnc(Dst).constData()) != 0)
        err = errno == EISDIR ? ERROR_ACCESS_DENIED : ssFoOsError(errno, Dst);
    if (err)
        ::unlink(tmpl.constData());
    return err;
}

int ssFoMoveFile(const QString& Src, const QString& Dst)
{
    const QByteArray s = ssFoEnc(Src);
    const QByteArray d = ssFoEnc(Dst);
    // RENAME_NOREPLACE joins the test for an existing target and the rename in one step, so a
    // target made in between is not overwritten.
    if (::renameat2(AT_FDCWD, s.constData(), AT_FDCWD, d.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    int e = errno;
    if (e == EINVAL || e == ENOSYS) {
        // A file system without the no-replace rename.
        if (ssFoExists(Dst))
            return ERROR_ALREADY_EXISTS;
        if (::rename(s.constData(), d.constData()) == 0)
            return 0;
        // The plain rename may have failed for a reason of its own, such as EXDEV, which the tests
        // below must see.
        e = errno;
    }
    if (e == EEXIST)
        return ERROR_ALREADY_EXISTS;
    if (e != EXDEV)
        return ssFoOsError(e, Src);
    // Another file system: the system's move copied a file and removed the
    // source; a folder cannot move across.
    if (ssFoIsFolder(Src))
        return ssFoErrNotSameDevice;
    // The failed rename says nothing certain about the target, and ssFoCopyFile would replace an
    // existing one.
    if (ssFoExists(Dst))
        return ERROR_ALREADY_EXISTS;
    if (const int r = ssFoCopyFile(Src, Dst))
        return r;
    // The source goes only after a complete copy. If it cannot be removed, the code is returned
    // and both files remain.
    if (::unlink(s.constData()) != 0)
        return ssFoOsError(errno, Src);
    return 0;
}

int ssFoDeleteFile(const QString& Path)
{
    // Linux answers EISDIR when unlink is given a folder.
    if (::unlink(ssFoEnc(Path).constData()) != 0)
        return errno == EISDIR ? ERROR_ACCESS_DENIED : ssFoOsError(errno, Path);
    return 0;
}

// Removes an empty folder; its content must be gone before the call, since rmdir fails on anything
// left inside.
int ssFoRemoveFolder(const QString& Path)
{
    const QString p = ssFoChopSep(Path);
    const QByteArray e = ssFoEnc(p);
    struct stat st;
    if (::lstat(e.constData(), &st) != 0)
        return ssFoOsError(errno, p + u'/');
    if (S_ISLNK(st.st_mode))
        return ssFoDeleteFile(p); // the link goes, never what it points to
    ssFoClearReadOnly(p);
    if (::rmdir(e.constData()) != 0)
        return ssFoOsError(errno, p + u'/');
    return 0;
}

// Makes every missing level in turn. "/a/b" splits into "", "a", "b" and is tried as "/", "/a",
// "/a/b". Levels made before a failure remain.
int ssFoForceFolders(const QString& Path)
{
    const QString p = ssFoChopSep(Path);
    if (p.isEmpty())
        return ERROR_PATH_NOT_FOUND;
    if (ssFoIsFolder(p))
        return 0;
    const QStringList levels = p.split(u'/');
    QString cur;
    for (int i = 0; i < levels.size(); ++i) {
        cur = i == 0 ? levels[0] : (cur == u"/" ? cur : cur + u'/') + levels[i];
        if (cur.isEmpty()) {
            cur = QStringLiteral("/");
            continue;
        }
        if (ssFoIsFolder(cur))
            continue;
        // EEXIST is no failure when the folder is there now: somebody else may have made it since
        // the test above. A file of that name still is one.
        if (::mkdir(ssFoEnc(cur).constData(), 0777) != 0 && !(errno == EEXIST && ssFoIsFolder(cur)))
            return ssFoOsError(errno, cur + u'/');
    }
    return 0;
}

void ssFoClearReadOnly(const QString& Path)
{
    const QByteArray e = ssFoEnc(ssFoChopSep(Path));
    struct stat st;
    // Links are left alone, because chmod would change the file they point to.
    if (::lstat(e.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return;
    if ((st.st_mode & S_IWUSR) == 0)
        ::chmod(e.constData(), (st.st_mode & 07777) | S_IWUSR);
}

// The owner gets full access in addition, since the copy must still write into the new folder: a
// source folder with 0555 gives 0755.
void ssFoCopyFolderAttributes(const QString& Src, const QString& Dst)
{
    struct stat st;
    if (::stat(ssFoEnc(ssFoChopSep(Src)).constData(), &st) != 0)
        return;
    ::chmod(ssFoEnc(ssFoChopSep(Dst)).constData(), (st.st_mode & 0777) | S_IRWXU);
}

// Follows links. Gives -1 when the file cannot be examined, which makes it older than any file
// dated 1970 or later.
std::int64_t ssFoModifiedNs(const QString& Path)
{
    struct stat st;
    if (::stat(ssFoEnc(Path).constData(), &st) != 0)
        return -1;
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Looks at the entry itself, so a broken link exists too and its name counts as taken.
bool ssFoExists(const QString& Path)
{
    struct stat st;
    return ::lstat(ssFoEnc(ssFoChopSep(Path)).constData(), &st) == 0;
}

// Follows links, so a link to a folder passes as a folder.
bool ssFoIsFolder(const QString& Path)
{
    struct stat st;
    return ::stat(ssFoEnc(Path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folders below which a delete may take whole subfolders, as clean absolute paths without a
// trailing separator and without duplicates.
QStringList ssFoDeleteRoots()
{
    QStringList raw{UserDataFolder(), UserTempFolder()};
    TssCommonFolder* cf = GetCommonFolderObject();
    for (auto get : {&TssCommonFolder::GetDataFolder, &TssCommonFolder::GetTempFolder, &TssCommonFolder::GetSharedFolder,
                     &TssCommonFolder::GetCompanyRootFolder}) {
        // Each getter has its own try, so one that raises does not cost the roots of the others.
        try {
            raw << (cf->*get)();
        } catch (const Exception&) {
            // A broken folder library names no root.
        }
    }
    QStringList roots;
    for (const QString& r : std::as_const(raw)) {
        const QString native = ssFoNativePath(r);
        if (native.isEmpty() || !QDir::isAbsolutePath(native))
            continue;
        const QString clean = QDir::cleanPath(native);
        // The file-system root is never a root of a recursive delete.
        if (clean == u"/")
            continue;
        if (!roots.contains(clean))
            roots << clean;
        // The resolved form is listed as well, so that a root reached through a link matches in
        // both spellings.
        const QString canon = QFileInfo(clean).canonicalFilePath();
        if (!canon.isEmpty() && canon != u"/" && !roots.contains(canon))
            roots << canon;
    }
    return roots;
}

bool ssFoInsideDeleteRoots(const QString& NativeFolder, bool Strict)
{
    if (NativeFolder.isEmpty())
        return false;
    // cleanPath resolves ".." in the text first, so "/root/../other" is compared as "/other" and
    // does not pass for something below "/root".
    const QString abs = QDir::cleanPath(QDir::isAbsolutePath(NativeFolder) ? NativeFolder
                                                                           : QDir::currentPath() + u'/' + NativeFolder);
    for (const QString& root : ssFoDeleteRoots()) {
        // Strict is for deletes that remove the folder itself; a root must survive those.
        if (abs == root) {
            if (!Strict)
                return true;
            continue;
        }
        if (!abs.startsWith(root + u'/'))
            continue;
        // No symbolic link below the root: a link could lead anywhere.
        bool viaLink = false;
        QString cur = root;
        // For the root "/r" and the folder "/r/a/b" this looks at "/r/a" and then "/r/a/b". A
        // level that does not exist is no link and passes.
        for (const QString& level : abs.mid(root.size() + 1).split(u'/')) {
            cur += u'/' + level;
            struct stat st;
            if (::lstat(ssFoEnc(cur).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
                viaLink = true;
                break;
            }
        }
        // A link below this root does not end the search, as another root may hold the path
        // without one.
        if (!viaLink)
            return true;
    }
    return false;
}

// ---- TssFileOperation ----

TssFileOperation::TssFileOperation(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TssFileOperation::~TssFileOperation() = default;

// Keeps the attribute set in step, because copying and deleting ask for atDirectory there and not
// for FRecursive.
void TssFileOperation::SetRecursive(bool Value)
{
    FRecursive = Value;
    if (Value)
        FAttribute << TssFileAttribute::atDirectory;
    else
        FAttribute >> TssFileAttribute::atDirectory;
}

void TssFileOperation::DoError()
{
    if (OnError)
        OnError(this);
}

// Returns false so that callers can report and leave in one statement. Code and file are stored
// before the event, so that its handler can read them.
bool TssFileOperation::Fail(int Code, const QString& File)
{
    FErrorCode = Code;
    FErrorFile = File;
    DoError();
    return false;
}

// The system's last error tells why the target drive failed (19 for a
// write-protected medium); the drive's own summary only when the system
// left none.
int TssFileOperation::TargetDriveError() const
{
    // Has to be read right after the drive check, before another call replaces the last error.
    const int last = static_cast<int>(GetLastError());
    return last ? last : FDriveError;
}

bool TssFileOperation::CheckSourceDrive(QChar Drive)
{
    TssDrive drive;
    drive.SetDriveLetter(Drive);
    // Reading is enough for a source, so a write-protected medium is accepted.
    drive.SetWriteCheck(false);
    return drive.IsReady();
}

bool TssFileOperation::CheckTargetDrive(QChar Drive)
{
    TssDrive drive;
    drive.SetDriveLetter(Drive);
    drive.SetWriteCheck(true);
    const bool ready = drive.IsReady();
    // FDriveError is written only on failure; callers set it to 0 before the check.
    if (!ready)
        FDriveError = drive.Error();
    return ready;
}

namespace {

// Keeps the call depth and the begin/end hooks right, also when an event
// handler raises.
class TssFoDepth {
public:
    TssFoDepth(int& Count, int& FileCount, const std::function<void()>& Begin, std::function<void()> End)
        : FCount(Count), FEnd(std::move(End))
    {
        // Only the outermost call resets the file count and runs the begin hook, so files of
        // nested calls add to the same count.
        if (++FCount == 1) {
            FileCount = 0;
            Begin();
        }
    }
    ~TssFoDepth()
    {
        if (--FCount == 0)
            FEnd();
    }
    // A copy of the guard would count down twice.
    TssFoDepth(const TssFoDepth&) = delete;
    TssFoDepth& operator=(const TssFoDepth&) = delete;

private:
    // Refers to the operation's own counter, so the guard must not outlive that object.
    int& FCount;
    std::function<void()> FEnd;
};

} // namespace

bool TssFileOperation::CopyFile(const QString& sSrc, const QString& sDst)
{
    FErrorCode = 0;
    FErrorFile.clear();
    if (sSrc.isEmpty() || sDst.isEmpty())
        return Fail(SS_ERROR_NOT_SUPPORTED, QString());
    const QString src = ssFoNativePath(sSrc);
    const QString dst = ssFoNativePath(sDst);
    const bool srcFolder = ssFoEndsWithSep(sSrc) || (!src.isEmpty() && !ssFoHasWildcard(src) && ssFoIsFolder(src));
    const bool dstFolder = ssFoEndsWithSep(sDst) || (!dst.isEmpty() && !ssFoHasWildcard(dst) && ssFoIsFolder(dst));
    // A folder cannot be copied onto a file name. The reverse is allowed: a file copied to an
    // existing folder gets the target mask "*.*" and keeps its name.
    if (srcFolder && !dstFolder)
        return Fail(SS_ERROR_NOT_SUPPORTED, QString());
    // The drives are checked before the empty local paths, so a drive that is not ready is
    // reported as such.
    if (ssFoHasDrive(sSrc) && !CheckSourceDrive(sSrc[0]))
        return Fail(ERROR_NOT_READY, QString());
    if (ssFoHasDrive(sDst)) {
        FDriveError = 0;
        if (!CheckTargetDrive(sDst[0]))
            return Fail(TargetDriveError(), QString());
    }
    // A share or a letter that the drive table does not know.
    if (src.isEmpty())
        return Fail(ssFoHasDrive(sSrc) ? ERROR_INVALID_DRIVE : ERROR_BAD_NETPATH, sSrc);
    if (dst.isEmpty())
        return Fail(ssFoHasDrive(sDst) ? ERROR_INVALID_DRIVE : ERROR_BAD_NETPATH, sDst);

    // Created after all checks, so a rejected call runs neither the begin nor the end hook. It
    // must live until the copy returns.
    TssFoDepth depth(FCallCount, FFileCount, [this] { DoBeginCopy(); }, [this] { DoEndCopy(); });
    const TssFoSplit s = ssFoSplitPath(src);
    const TssFoSplit t = ssFoSplitPath(dst);
    return CopyLevels(ssFoLevels(s.Folder), 0, s.Mask, ssFoLevels(t.Folder), 0, t.Mask);
}

// Levels before SFrom and TFrom are names found on disk: taken as they
// are, even when they hold "*" or "?".
bool TssFileOperation::CopyLevels(const QStringList& SL, int SFrom, const QString& SMask, const QStringList& TL, int TFrom,
                                  const QString& TMask)
{
    const int sw = ssFoFirstWildLevel(SL, SFrom);
    const int tw = ssFoFirstWildLevel(TL, TFrom);
    if (sw < 0 && tw < 0)
        return CopyFolderPart(ssFoJoinLevels(SL), SMask, ssFoJoinLevels(TL), TMask);

    if (sw >= 0) {
        // Every folder that matches the first wildcarded level, in search
        // order; the target level follows it through the renaming rule when
        // the target has as many wildcarded levels.
        const bool mapTarget = ssFoWildLevelCount(TL, TFrom) >= ssFoWildLevelCount(SL, SFrom);
        const QString prefix = ssFoJoinLevels(SL.mid(0, sw));
        const auto dirs = ssFoFindEntries(prefix, SL[sw], true, FAttribute.Contains(TssFileAttribute::atHidden),
                                          FAttribute.Contains(TssFileAttribute::atSystem));
        for (const TssFoEntry& e : dirs) {
            // Files can match the level's mask too, but a level has to be a folder.
            if (!e.IsDir)
                continue;
            QStringList nsl = SL;
            nsl[sw] = e.Name;
            bool ok;
            if (mapTarget) {
                QStringList ntl = TL;
                ntl[tw] = ssFoApplyRenameMask(e.Name, TL[tw]);
                ok = CopyLevels(nsl, sw + 1, SMask, ntl, tw + 1, TMask);
            } else {
                ok = CopyLevels(nsl, sw + 1, SMask, TL, TFrom, TMask);
            }
            if (!ok)
                return false;
        }
        return true;
    }

    // Wildcards only in the target: each wildcarded level takes the source
    // folder name at the same distance from the deepest level.
    const QStringList ntl = ssFoResolveWildcardFolders(SL, TL, TFrom);
    // Passing the size as TFrom declares all target levels final, so this call goes straight to
    // CopyFolderPart.
    return CopyLevels(SL, SFrom, SMask, ntl, static_cast<int>(ntl.size()), TMask);
}

// S and T end with "/", so names are simply appended. The masks M and N hold for every depth: a
// subfolder is entered only when its own name matches M.
bool TssFileOperation::CopyFolderPart(const QString& S, const QString& M, const QString& T, const QString& N)
{
    const bool wild = ssFoHasWildcard(M);
    const bool withDirs = FAttribute.Contains(TssFileAttribute::atDirectory);
    const bool readOnly = FAttribute.Contains(TssFileAttribute::atReadOnly);
    const auto entries = ssFoFindEntries(S, M, withDirs, FAttribute.Contains(TssFileAttribute::atHidden),
                                         FAttribute.Contains(TssFileAttribute::atSystem));
    QStringList keep;
    if (FSync == TssSyncMode::smRestFilesDelete)
        keep = ssFoMirrorNames(entries, wild, N);

    // Nothing can exist in a missing folder, so there is nothing to update and the folder is not
    // made.
    if (FSync == TssSyncMode::smExistFiles && !ssFoIsFolder(T))
        return true;
    // A search without a match makes no target folder.
    if (!entries.empty())
        if (const int err = ssFoForceFolders(T))
            return Fail(err, T);

    for (const TssFoEntry& e : entries) {
        if (e.ReadOnly && !readOnly)
            continue;
        const QString src = S + e.Name;
        const QString dst = T + ssFoApplyRenameMask(e.Name, N);
        if (e.IsDir) {
            // A mask without wildcards means one file; a folder of that name is not copied.
            if (!wild)
                continue;
            // Never into the copy's own target (a folder copied into its own
            // subfolder would fill it for ever), and never round a link that
            // leads back up the source.
            if (ssFoCanonicalInside(T, src) || (e.IsLink && ssFoCanonicalInside(S, src)))
                continue;
            if (!ssFoIsFolder(dst)) {
                if (FSync == TssSyncMode::smExistFiles)
                    continue;
                if (const int err = ssFoForceFolders(dst))
                    return Fail(err, src);
            }
            ssFoCopyFolderAttributes(src, dst);
            // The subfolder is handled completely, including its own mirroring, before the next
            // entry.
            if (!CopyFolderPart(src + u'/', M, dst + u'/', N))
                return false;
            continue;
        }
        if (e.IsSpecial)
            continue; // a fifo or device has no content to copy
        const bool exists = ssFoExists(dst);
        // In update mode the source must be strictly newer. As a copy receives its source's time,
        // repeating the operation copies nothing that has not changed.
        const bool update = FCopyMode == TssFileCopyMode::cmOverwrite || !exists
                            || ssFoModifiedNs(src) > ssFoModifiedNs(dst);
        bool go = false;
        // Overwriting does not affect smNotExistFiles, which leaves any existing target alone;
        // smExistFiles needs both an existing target and a reason to update it.
        switch (FSync) {
        case TssSyncMode::smExistFiles: go = exists && update; break;
        case TssSyncMode::smNotExistFiles: go = !exists; break;
        default: go = update; break;
        }
        if (!go)
            continue;
        if (exists)
            ssFoClearReadOnly(dst);
        if (!CopyOne(src, dst))
            return false;
    }

    // Reached only when all copies succeeded, so a failed copy deletes nothing extra in this
    // folder. If nothing matched in the source, keep is empty and all of T's content goes.
    if (FSync == TssSyncMode::smRestFilesDelete)
        return DeleteRest(T, keep, withDirs);
    return true;
}

bool TssFileOperation::CopyOne(const QString& Src, const QString& Dst)
{
    ssFoProcessMessages();
    if (OnStartFile)
        OnStartFile(Src);
    // After a failure OnError is raised and OnEndFile is not; DeleteOne raises OnEndFile in both
    // cases.
    if (const int err = ssFoCopyFile(Src, Dst))
        return Fail(err, Src);
    ++FFileCount;
    if (OnEndFile)
        OnEndFile(Src);
    return true;
}

// Removes what the source does not have. The attributes are widened for the time of the delete, so
// that hidden, read-only and special entries go too, and the file count is put back so that it
// tells the copied files only.
bool TssFileOperation::DeleteRest(const QString& T, const QStringList& Keep, bool WithDirs)
{
    const TssFileAttributes savedAttr = FAttribute;
    const int savedCount = FFileCount;
    FAttribute = TssFileAttributes{TssFileAttribute::atReadOnly, TssFileAttribute::atHidden, TssFileAttribute::atSystem,
                                   TssFileAttribute::atDirectory};
    bool ok = true;
    try {
        for (const TssFoEntry& e : ssFoFindEntries(T, QStringLiteral("*.*"), true, true, true)) {
            if (!ssFoMirrorRemoves(e, Keep, WithDirs))
                continue;
            if (e.IsDir && !e.IsLink) {
                // Passed as a folder path without RootChecked, so a whole subfolder goes only when
                // it lies below one of the delete roots; otherwise the operation ends with access
                // denied.
                ok = DeleteParts(T + e.Name + u'/', QStringLiteral("*.*"), true);
            } else {
                ok = DeleteOne(T + e.Name);
            }
            if (!ok)
                break;
        }
    } catch (...) {
        // Event handlers run during the delete and may raise; without this the object would keep
        // the widened attributes.
        FAttribute = savedAttr;
        FFileCount = savedCount;
        throw;
    }
    FAttribute = savedAttr;
    FFileCount = savedCount;
    return ok;
}

bool TssFileOperation::DeleteFile(const QString& sPath)
{
    FErrorCode = 0;
    FErrorFile.clear();
    if (sPath.isEmpty())
        return Fail(SS_ERROR_NOT_SUPPORTED, QString());
    if (ssFoHasDrive(sPath)) {
        FDriveError = 0;
        // Deleting writes to the drive, so it must pass the check for targets.
        if (!CheckTargetDrive(sPath[0]))
            return Fail(TargetDriveError(), QString());
    }
    QString path = ssFoNativePath(sPath);
    if (path.isEmpty())
        return Fail(ssFoHasDrive(sPath) ? ERROR_INVALID_DRIVE : ERROR_BAD_NETPATH, sPath);
    // Resolved once, so that what is checked is what is deleted.
    const bool folderPath = path.endsWith(u'/');
    path = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path);
    // cleanPath drops the trailing separator, but ssFoSplitPath needs it to recognize a folder
    // path.
    if (folderPath && !path.endsWith(u'/'))
        path += u'/';

    TssFoDepth depth(FCallCount, FFileCount, [this] { DoBeginDelete(); }, [this] { DoEndDelete(); });
    // Links are not followed here: the path of a link without a trailing separator removes the
    // link itself.
    const TssFoSplit sp = ssFoSplitPath(path, false);
    return DeleteLevels(ssFoLevels(sp.Folder), 0, sp.Mask, sp.IsFolder);
}

bool TssFileOperation::DeleteLevels(const QStringList& Levels, int From, const QString& Mask, bool IsFolder)
{
    const int w = ssFoFirstWildLevel(Levels, From);
    if (w < 0)
        return DeleteParts(ssFoJoinLevels(Levels), Mask, IsFolder);
    // Each folder matching the first wildcarded level in turn; links are
    // not gone through.
    const QString prefix = ssFoJoinLevels(Levels.mid(0, w));
    for (const TssFoEntry& e : ssFoFindEntries(prefix, Levels[w], true, FAttribute.Contains(TssFileAttribute::atHidden),
                                               FAttribute.Contains(TssFileAttribute::atSystem))) {
        if (!e.IsDir || e.IsLink)
            continue;
        QStringList next = Levels;
        // The real name replaces the wildcard and the search goes on behind it, so a folder name
        // that contains "*" is not expanded again.
        next[w] = e.Name;
        if (!DeleteLevels(next, w + 1, Mask, IsFolder))
            return false;
    }
    return true;
}

// Empties Folder of what matches Mask and, with IsFolder, removes it as well. RootChecked is set
// for subfolders, since the folder above them has passed the test and links are not entered.
bool TssFileOperation::DeleteParts(const QString& Folder, const QString& Mask, bool IsFolder, bool RootChecked)
{
    const bool withDirs = FAttribute.Contains(TssFileAttribute::atDirectory);
    const bool wild = ssFoHasWildcard(Mask);
    // A delete that takes folders with it stays inside the data and
    // temporary roots; the folder of a folder path is removed itself and so
    // must lie below a root.
    if (withDirs && wild && !RootChecked && !ssFoInsideDeleteRoots(Folder, IsFolder))
        return Fail(ERROR_ACCESS_DENIED, Folder + (IsFolder ? QString() : Mask));
    // Removing entries needs write permission on the folder that holds them.
    if (IsFolder && ssFoIsFolder(Folder))
        ssFoClearReadOnly(Folder);

    for (const TssFoEntry& e : ssFoFindEntries(Folder, Mask, withDirs, FAttribute.Contains(TssFileAttribute::atHidden),
                                               FAttribute.Contains(TssFileAttribute::atSystem))) {
        if (e.ReadOnly && !FAttribute.Contains(TssFileAttribute::atReadOnly))
            continue;
        const QString path = Folder + e.Name;
        if (e.IsDir && !e.IsLink) {
            if (!wild)
                continue;
            ssFoClearReadOnly(path);
            // IsFolder is false because the subfolder is removed just below. That removal fails,
            // and ends the delete, when the mask or the attributes spared something inside.
            if (!DeleteParts(path + u'/', Mask, false, true))
                return false;
            if (const int err = ssFoRemoveFolder(path))
                return Fail(err, path);
            continue;
        }
        // A file, or a link of any kind: the link itself goes.
        if (!DeleteOne(path))
            return false;
    }
    if (IsFolder)
        if (const int err = ssFoRemoveFolder(Folder))
            return Fail(err, Folder);
    return true;
}

bool TssFileOperation::DeleteOne(const QString& Path)
{
    ssFoProcessMessages();
    if (OnStartFile)
        OnStartFile(Path);
    const int err = ssFoDeleteFile(Path);
    if (err) {
        // A file name already stored is kept, while the code is that of the latest failure.
        if (FErrorFile.isEmpty())
            FErrorFile = Path;
        FErrorCode = err;
        DoError();
    } else {
        ++FFileCount;
    }
    if (OnEndFile)
        OnEndFile(Path);
    // False stops the loops of the callers, so the first file that cannot be deleted ends the
    // operation.
    return err == 0;
}

// ---- Access rights ----

namespace {

// The process's file-creation mask, read without changing it (setting it
// and back would race with other threads making files).
mode_t ssFoCurrentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The value follows the six characters of "Umask:" and is octal: "0022" is read as
                // 18, which is 022.
                const int v = line.mid(6).trimmed().toInt(&ok, 8);
                if (ok)
                    return static_cast<mode_t>(v);
            }
        }
    }
    // Used when the status file gives no mask. The process runs with the mask 0 until the next
    // call restores it.
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

bool ssFoAccess(const QByteArray& Path, int Mode)
{
    // AT_EACCESS tests with the effective user and group, which also decide when a file is really
    // opened; plain access would take the real ones.
    return ::faccessat(AT_FDCWD, Path.constData(), Mode, AT_EACCESS) == 0;
}

} // namespace

bool TssFileOperation::SetflNormalSD(const QString& sFileName)
{
    if (sFileName.isEmpty())
        return false;
    const QString native = ssFoChopSep(ssFoNativePath(sFileName));
    if (native.isEmpty())
        return false;
    // The user must be known to the system, as the account lookup was.
    if (!::getpwuid(::geteuid()))
        return false;
    const QByteArray file = ssFoEnc(native);
    struct stat st;
    // A link is refused, since chmod would change its target.
    if (::lstat(file.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return false;
    struct stat dir;
    if (::stat(ssFoEnc(QFileInfo(native).absolutePath()).constData(), &dir) != 0)
        return false;
    // What the folder grants (read and write of owner, group and others)
    // within the user's file-creation mask; the owner keeps reading and
    // writing. A folder open to everybody (as /tmp) thus never makes the
    // file writable for everybody unless the mask allows it.
    const mode_t mask = ssFoCurrentUmask();
    const mode_t fromFolder = dir.st_mode & 0666;
    // A folder with 0777 and the mask 022 gives 0666 & 0644, so 0644; a folder with 0750 gives
    // 0640. Execute bits never come over.
    const mode_t mode = (fromFolder & (0666 & ~mask)) | S_IRUSR | S_IWUSR;
    return ::chmod(file.constData(), mode) == 0;
}

TssAccessAuthority TssFileOperation::GetFileSecurity(const QString& Path)
{
    TssAccessAuthority result;
    QString native = ssFoChopSep(ssFoNativePath(Path));
    if (native.isEmpty())
        return result;
    const QByteArray p = ssFoEnc(native);
    struct stat st;
    // A path that does not exist, or cannot be reached, has no rights at all.
    if (::stat(p.constData(), &st) != 0)
        return result;
    const QString parentPath = QFileInfo(native).absolutePath();
    const QByteArray parent = ssFoEnc(parentPath);
    struct stat pst;
    const bool haveParent = ::stat(parent.constData(), &pst) == 0;
    const bool parentEnter = haveParent && ssFoAccess(parent, X_OK);
    // Removing an entry needs write and enter on its folder; in a sticky
    // folder (as /tmp) only the owner of the entry or of the folder may.
    bool removable = haveParent && native != u"/" && ssFoAccess(parent, W_OK | X_OK);
    // In a sticky folder write permission is not enough: the user must be root or own the entry or
    // the folder.
    if (removable && (pst.st_mode & S_ISVTX)) {
        const uid_t me = ::geteuid();
        removable = me == 0 || st.st_uid == me || pst.st_uid == me;
    }
    if (S_ISDIR(st.st_mode)) {
        // Listing a folder needs read, reaching its entries needs enter; only both together count
        // as reading. Writing likewise needs enter besides write.
        if (ssFoAccess(p, R_OK | X_OK))
            result << TssAccessRight::auRead;
        if (ssFoAccess(p, W_OK | X_OK))
            result << TssAccessRight::auWrite;
        if (removable)
            result << TssAccessRight::auDelete;
    } else {
        if (parentEnter && ssFoAccess(p, R_OK))
            result << TssAccessRight::auRead;
        if (parentEnter && ssFoAccess(p, W_OK))
            result << TssAccessRight::auWrite;
        if (removable)
            result << TssAccessRight::auDelete;
        // For a folder the same permission bit means entering it, so execution is reported for
        // regular files alone.
        if (S_ISREG(st.st_mode) && ssFoAccess(p, X_OK))
            result << TssAccessRight::auExecute;
    }
    return result;
}

bool TssFileOperation::IsIncludeSecurity(const QString& Path, TssAccessAuthority Security)
{
    return GetFileSecurity(Path).Includes(Security);
}
