/*
 * Gives a program that thinks in drive letters and "\\server\share" names a view of the local file
 * system. A table file, or a built-in one with only C:, maps letters and shares to folders, and
 * mounts below the media folders get further letters from D: on. Path translation, file search,
 * volume queries and change events all resolve through that table and a fresh read of the mounts.
 * The table lives in one global guarded by a mutex that is not recursive, so functions ending in
 * Locked expect it held, while the public ones take it themselves and must not be called under it.
 */
#include "platform/win/Drives.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/maker/Library.h"
#include "platform/vcl/Streams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// ---- small helpers ---------------------------------------------------------

bool drvIsSep(QChar c)
{
    return c == u'\\' || c == u'/';
}

// System calls such as stat and chmod take bytes, so each local path goes through this one
// conversion before it reaches them.
QByteArray drvEncode(const QString& local)
{
    return QFile::encodeName(local);
}

// The user's own root: the "system drive" of the built-in table.
QString drvUserRoot()
{
    // The environment variable wins over the home folder, and DriveTableFileName reads the same
    // variable, so setting it moves both C: and the table file.
    const QByteArray root = qgetenv("QB_USER_ROOT");
    if (!root.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(root));
    return QDir::cleanPath(QDir::homePath());
}

QString drvLoginName()
{
    // The password entry of the effective user comes first; the USER variable is only the fallback
    // when there is no such entry.
    if (const passwd* pw = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

// Whether folder `outer` holds `inner` (or is it); both cleaned local paths.
bool drvFolderHolds(const QString& outer, const QString& inner)
{
    // The root is the one cleaned folder that ends in "/", so the general test below, which
    // expects a separator right after the folder name, would fail for it. That test keeps
    // "/home/ann" from holding "/home/anna": the text matches, but the next character is "a" and
    // not "/".
    if (outer == QStringLiteral("/"))
        return inner.startsWith(u'/');
    return inner == outer || (inner.startsWith(outer) && inner.at(outer.size()) == u'/');
}

// The rest of `inner` below `outer` (without a leading "/").
QString drvRestBelow(const QString& outer, const QString& inner)
{
    // Meant for a pair that drvFolderHolds accepted; then equal lengths mean the same folder, and
    // the rest is empty. "/mnt/data" and "/mnt/data/a/b" give "a/b"; with "/" as the outer folder
    // only one character is dropped, since it has no separate separator.
    if (inner.size() <= outer.size())
        return QString();
    return outer == QStringLiteral("/") ? inner.mid(1) : inner.mid(outer.size() + 1);
}

// ---- the mount table --------------------------------------------------------

struct DrvMount {
    // The kernel's number for this mount. It tells two mounts on the same folder apart, which the
    // medium check and the change watcher rely on.
    int Id = 0;
    QString MountPoint;
    QString FsType;
    QString Source;
    bool ReadOnly = false;
};

// Turns the escapes back into bytes, not characters, and decodes UTF-8 only at the end.
// "My\040Disk" becomes "My Disk"; a backslash that three octal digits do not follow is kept as it
// stands.
QString drvUnescapeMountField(const QString& s)
{
    // The kernel writes space, tab, newline and backslash as \ooo.
    QByteArray out;
    const QByteArray in = s.toUtf8();
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in.at(i) == '\\' && i + 3 < in.size()) {
            bool ok = false;
            const int v = in.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(v);
                i += 3;
                continue;
            }
        }
        out += in.at(i);
    }
    return QString::fromUtf8(out);
}

// The one shared state of the table. The mutex guards the fields here; code that holds it must not
// call ShareFolder, DriveMappings or the other public functions that lock it again, or the thread
// waits for itself.
struct DrvGlobal {
    QMutex Mutex;
    QString MountTableFile; // empty: the system's
    // The table as loaded.
    bool Loaded = false;
    bool LoadFailed = false;
    bool FileExisted = false;
    QString FileStamp;
    std::vector<TDriveMapping> Drives; // of the file or the built-in table
    std::vector<TShareMapping> Shares;
    bool RemovableMedia = true;
};

// Created at the first call and reachable through this function only, so the order in which static
// objects start up does not matter.
DrvGlobal& drvGlobal()
{
    static DrvGlobal* g = new DrvGlobal; // never destroyed: used up to the end
    return *g;
}

// Reads the mounts anew at each call, so a result describes one moment. Callers that ask several
// questions read once and pass the list along, which keeps their answers consistent. An unreadable
// file gives an empty list, and the callers treat that as nothing known.
std::vector<DrvMount> drvReadMounts()
{
    QString file;
    {
        // The name is copied under the lock and the file is read after it is released, so other
        // threads do not wait for the read.
        DrvGlobal& g = drvGlobal();
        QMutexLocker lock(&g.Mutex);
        file = g.MountTableFile;
    }
    if (file.isEmpty())
        file = QStringLiteral("/proc/self/mountinfo");
    std::vector<DrvMount> mounts;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return mounts;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        // The number of optional fields varies, so the type and source are found from the lone "-"
        // and not by a fixed index. With no optional fields the dash is field 6, the smallest
        // index accepted; two more fields must follow it. Lines that do not fit are skipped.
        const QStringList fields = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const qsizetype dash = fields.indexOf(QStringLiteral("-"));
        if (fields.size() < 6 || dash < 6 || dash + 2 >= fields.size())
            continue;
        DrvMount m;
        m.Id = fields.at(0).toInt();
        m.MountPoint = QDir::cleanPath(drvUnescapeMountField(fields.at(4)));
        m.FsType = fields.at(dash + 1);
        m.Source = drvUnescapeMountField(fields.at(dash + 2));
        // These are the options of this mount, not those of the file system behind it, so a
        // read-only bind mount of a writable disk counts as read-only.
        m.ReadOnly = fields.at(5).split(u',').contains(QStringLiteral("ro"));
        mounts.push_back(m);
    }
    return mounts;
}

// The mount that holds a cleaned local path (a later mount on the same
// point hides an earlier one); nullptr when the table is empty.
const DrvMount* drvMountOf(const std::vector<DrvMount>& mounts, const QString& path)
{
    const DrvMount* best = nullptr;
    for (const DrvMount& m : mounts) {
        if (!drvFolderHolds(m.MountPoint, path))
            continue;
        // The longest mount point wins, as the most specific one. Using ">=" lets a later line
        // replace an earlier one of the same length; two holders of one path with equal length are
        // the same folder, so this picks the mount on top.
        if (!best || m.MountPoint.size() >= best->MountPoint.size())
            best = &m;
    }
    return best;
}

// The canonical path follows links, so it can be compared with mount points. Qt returns an empty
// one for a path that does not exist, and then the merely cleaned path serves.
QString drvCanonicalOrClean(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(path) : c;
}

bool drvIsNetworkFs(const QString& fs)
{
    static const QStringList net = {
        QStringLiteral("cifs"), QStringLiteral("smb3"), QStringLiteral("smbfs"), QStringLiteral("nfs"),
        QStringLiteral("nfs4"), QStringLiteral("fuse.sshfs"), QStringLiteral("davfs"), QStringLiteral("fuse.davfs2"),
        QStringLiteral("afs"), QStringLiteral("ceph"), QStringLiteral("glusterfs"), QStringLiteral("9p")};
    return net.contains(fs);
}

bool drvIsDiscFs(const QString& fs)
{
    return fs == QStringLiteral("iso9660") || fs == QStringLiteral("udf");
}

// Folders below which the desktop mounts the media of this user.
QStringList drvMediaParents()
{
    const QString user = drvLoginName();
    QStringList p{QStringLiteral("/media")};
    if (!user.isEmpty())
        p << QStringLiteral("/media/") + user << QStringLiteral("/run/media/") + user;
    return p;
}

bool drvBelowMediaFolder(const QString& path)
{
    return path.startsWith(QStringLiteral("/media/")) || path.startsWith(QStringLiteral("/run/media/"));
}

// Whether the block device a mount comes from says it is removable; true
// when it cannot be told (a medium the desktop mounted is most often one).
bool drvSourceRemovable(const QString& source)
{
    if (!source.startsWith(QStringLiteral("/dev/")))
        return true;
    // Names under /dev/disk or /dev/mapper can be links to the kernel's device node, so the link
    // is followed first to get the name that /sys/class/block lists.
    const QString name = QFileInfo(QFileInfo(source).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return true;
    const QString dev = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (dev.isEmpty())
        return true;
    QFile f(dev + QStringLiteral("/removable"));
    // A partition has no "removable" entry of its own; its folder lies inside that of the whole
    // disk, which has one. For sdb1 the second try therefore reads the entry of sdb. The path was
    // made canonical before, so ".." leads to the disk and not to the folder of links.
    if (!f.exists())
        f.setFileName(dev + QStringLiteral("/../removable"));
    if (!f.open(QIODevice::ReadOnly))
        return true;
    return f.readAll().trimmed() != "0";
}

// ---- the table file ---------------------------------------------------------

bool drvTypeFromWord(const QString& w, unsigned& type, QString& device)
{
    const QString k = w.trimmed().toLower();
    if (k.isEmpty()) type = DRIVE_UNKNOWN;
    else if (k == QStringLiteral("fixed")) type = DRIVE_FIXED;
    else if (k == QStringLiteral("removable")) type = DRIVE_REMOVABLE;
    else if (k == QStringLiteral("floppy")) {
        // There is no drive type of its own for a floppy: it is a removable drive with a floppy
        // device name. A Device line read earlier in the section is kept, and one read later
        // replaces this default.
        type = DRIVE_REMOVABLE;
        if (device.isEmpty())
            device = QStringLiteral("\\Device\\Floppy0");
    } else if (k == QStringLiteral("cdrom")) type = DRIVE_CDROM;
    else if (k == QStringLiteral("remote")) type = DRIVE_REMOTE;
    else if (k == QStringLiteral("ramdisk")) type = DRIVE_RAMDISK;
    else return false;
    return true;
}

// The reverse of drvTypeFromWord for writing the table. A drive read as "floppy" is written as
// "removable", and its device name, saved on a line of its own, carries the difference.
QString drvWordFromType(unsigned type)
{
    switch (type) {
    case DRIVE_FIXED: return QStringLiteral("fixed");
    case DRIVE_REMOVABLE: return QStringLiteral("removable");
    case DRIVE_CDROM: return QStringLiteral("cdrom");
    case DRIVE_REMOTE: return QStringLiteral("remote");
    case DRIVE_RAMDISK: return QStringLiteral("ramdisk");
    default: return QString();
    }
}

// "\\server\share" with backslashes, without anything below the share;
// empty when it is not one.
QString drvNormalUnc(const QString& unc)
{
    // Exactly a server and a share are accepted. "//srv/data/" gives "\\srv\data", while "\\srv"
    // alone and "\\srv\data\sub" both give an empty string, so callers with a longer path must cut
    // it with ExtractFileDrive first.
    if (unc.size() < 3 || !drvIsSep(unc.at(0)) || !drvIsSep(unc.at(1)))
        return QString();
    QString rest = unc.mid(2);
    rest.replace(u'/', u'\\');
    const QStringList parts = rest.split(u'\\', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return QString();
    return QStringLiteral("\\\\") + parts.at(0) + u'\\' + parts.at(1);
}

// The rule for each entry of the table: a letter from A to Z, and either a share or an absolute
// local folder, never both. The range of the letter matters beyond this check, since it is used as
// a bit number and an array index elsewhere.
bool drvValidMapping(const TDriveMapping& m)
{
    const QChar l = m.Letter.toUpper();
    if (l < u'A' || l > u'Z')
        return false;
    if (!m.Share.isEmpty())
        return m.Folder.isEmpty() && !drvNormalUnc(m.Share).isEmpty();
    // The table file holds one value to a line, so a folder name with a line break in it could not
    // be read back.
    return m.Folder.startsWith(u'/') && !m.Folder.contains(u'\n');
}

// The table used when there is no file or the file is unusable: C: alone, on the user's root, with
// media letters switched on.
void drvBuiltInTable(DrvGlobal& g)
{
    g.Drives.clear();
    g.Shares.clear();
    g.RemovableMedia = true;
    TDriveMapping c;
    c.Letter = u'C';
    c.Folder = drvUserRoot();
    c.Type = DRIVE_FIXED;
    g.Drives.push_back(c);
}

// Collects everything in local variables and stores it in the global only at the end, so a syntax
// error returns false with the old table untouched. Bad syntax rejects the whole file; a drive or
// share that is well written but unusable is only left out with a warning.
bool drvParseTable(const QString& text, DrvGlobal& g)
{
    // Keyed by letter, so the drives come out in letter order and each letter appears once.
    std::map<QChar, TDriveMapping> drives;
    std::vector<TShareMapping> shares;
    bool removable = true;
    enum { None, Drive, Share, Options, Other } section = None;
    QChar letter;
    // Index of the share whose section is being read. An index stays valid when the vector grows,
    // which a pointer or reference to the entry would not.
    qsizetype shareIndex = -1;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                return false;
            const QString name = line.mid(1, line.size() - 2).trimmed();
            if (name.startsWith(QStringLiteral("Drive "), Qt::CaseInsensitive)) {
                const QString l = name.mid(6).trimmed();
                if (l.size() != 1 || l.at(0).toUpper() < u'A' || l.at(0).toUpper() > u'Z')
                    return false;
                letter = l.at(0).toUpper();
                TDriveMapping m;
                m.Letter = letter;
                // Starts the entry afresh: when a letter has two sections, the later one replaces
                // the earlier one whole, and their keys are not mixed.
                drives[letter] = m;
                section = Drive;
            } else if (name.startsWith(QStringLiteral("Share "), Qt::CaseInsensitive)) {
                const QString unc = drvNormalUnc(name.mid(6).trimmed());
                if (unc.isEmpty())
                    return false;
                shares.push_back({unc, QString()});
                shareIndex = qsizetype(shares.size()) - 1;
                section = Share;
            } else if (name.compare(QStringLiteral("Options"), Qt::CaseInsensitive) == 0) {
                section = Options;
            } else {
                section = Other; // a later version's section: left alone
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line needs a key before the "=". Only the first "=" separates, so a folder such as
        // "/data/a=b" keeps the second one in its value.
        if (eq <= 0)
            return false;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (section == Drive) {
            TDriveMapping& m = drives[letter];
            // Keys that none of these branches knows are passed over without an error.
            if (key == QStringLiteral("folder")) m.Folder = QDir::cleanPath(value);
            else if (key == QStringLiteral("share")) m.Share = drvNormalUnc(value).isEmpty() ? value : drvNormalUnc(value);
            else if (key == QStringLiteral("type")) {
                // An unknown type word does not spoil the table; the drive stays, and its type is
                // worked out as if none had been given.
                if (!drvTypeFromWord(value, m.Type, m.Device))
                    m.Type = DRIVE_UNKNOWN;
            } else if (key == QStringLiteral("label")) m.Label = value;
            else if (key == QStringLiteral("device")) m.Device = value;
        } else if (section == Share) {
            if (key == QStringLiteral("folder"))
                shares[std::size_t(shareIndex)].Folder = QDir::cleanPath(value);
        } else if (section == Options) {
            // Only the exact value "0" switches the media letters off; without the line they are
            // on.
            if (key == QStringLiteral("removablemedia"))
                removable = value != QStringLiteral("0");
        } else if (section == None) {
            // A key before the first section header belongs to nothing, which is taken as a sign
            // that this is not a drive table.
            return false;
        }
    }
    g.Drives.clear();
    for (auto& [l, m] : drives) {
        if (drvValidMapping(m))
            g.Drives.push_back(m);
        else
            qWarning("drive table: drive %c: has neither a valid folder nor a share; left out", char(l.unicode()));
    }
    g.Shares.clear();
    for (const TShareMapping& s : shares) {
        if (s.Folder.startsWith(u'/'))
            g.Shares.push_back(s);
        else
            qWarning("drive table: share %s has no absolute folder; left out", qPrintable(s.Unc));
    }
    g.RemovableMedia = removable;
    return true;
}

// Loads the table when the file changed (or was never read). Caller holds
// the mutex.
// The identity of the file as it lies now: a rewrite renames a new file
// into place, so the inode tells a change even within one clock tick.
QString drvFileStamp(const QString& file, bool& exists)
{
    struct stat st {};
    exists = ::stat(QFile::encodeName(file).constData(), &st) == 0;
    if (!exists)
        return QString();
    // Size and modification time go into the stamp besides the inode, so an edit made in place,
    // which keeps the inode, is noticed as well.
    return QStringLiteral("%1:%2:%3.%4").arg(st.st_ino).arg(st.st_size).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
}

// Called with the mutex held before each use of the table. It compares the stamp of the file with
// the one remembered and reads the file only when it differs, so edits by another program are
// picked up at the next call. A file that appears or disappears counts as a change too.
void drvEnsureLoadedLocked(DrvGlobal& g)
{
    const QFileInfo fi(DriveTableFileName());
    bool exists = false;
    const QString stamp = drvFileStamp(fi.filePath(), exists);
    if (g.Loaded && exists == g.FileExisted && stamp == g.FileStamp)
        return;
    // The stamp was taken before the file is read and is stored even when reading fails. A damaged
    // file is thus reported once and not at every call, and a file replaced while it is being read
    // has another stamp at the next look and is loaded again.
    g.Loaded = true;
    g.FileExisted = exists;
    g.FileStamp = stamp;
    g.LoadFailed = false;
    // A missing file is no failure: LoadFailed stays false, so the first change may create the
    // file from the built-in table.
    if (!exists) {
        drvBuiltInTable(g);
        return;
    }
    QFile f(fi.filePath());
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("drive table: %s cannot be read; the built-in table is used", qPrintable(fi.filePath()));
        g.LoadFailed = true;
        drvBuiltInTable(g);
        return;
    }
    if (!drvParseTable(QString::fromUtf8(f.readAll()), g)) {
        qWarning("drive table: %s is damaged; the built-in table is used", qPrintable(fi.filePath()));
        g.LoadFailed = true;
        drvBuiltInTable(g);
    }
}

// Writes the whole table as the parser reads it; the mutex must be held. Letters are written in
// order, so the file does not depend on the order in which entries were added.
bool drvWriteLocked(DrvGlobal& g)
{
    if (g.LoadFailed)
        return false;
    QString text = QStringLiteral(
        "; Drive letters and network shares of the program and the local folders\n"
        "; they stand for. Type: fixed, removable, floppy, cdrom, remote, ramdisk.\n");
    std::vector<TDriveMapping> drives = g.Drives;
    std::sort(drives.begin(), drives.end(), [](const TDriveMapping& a, const TDriveMapping& b) { return a.Letter < b.Letter; });
    for (const TDriveMapping& m : drives) {
        text += QStringLiteral("\n[Drive ") + m.Letter + QStringLiteral("]\n");
        if (!m.Share.isEmpty())
            text += QStringLiteral("Share=") + m.Share + u'\n';
        else
            text += QStringLiteral("Folder=") + m.Folder + u'\n';
        // An unknown type is left out of the file, so it goes on being worked out from the mounts
        // after the next load.
        if (m.Type != DRIVE_UNKNOWN)
            text += QStringLiteral("Type=") + drvWordFromType(m.Type) + u'\n';
        if (!m.Label.isEmpty())
            text += QStringLiteral("Label=") + m.Label + u'\n';
        if (!m.Device.isEmpty())
            text += QStringLiteral("Device=") + m.Device + u'\n';
    }
    for (const TShareMapping& s : g.Shares)
        text += QStringLiteral("\n[Share ") + s.Unc + QStringLiteral("]\nFolder=") + s.Folder + u'\n';
    text += QStringLiteral("\n[Options]\nRemovableMedia=") + (g.RemovableMedia ? u'1' : u'0') + u'\n';

    if (!WriteFileAtomically(DriveTableFileName(), text.toUtf8()))
        return false;
    // Take the file as now written, so the next look does not read it again
    // for nothing.
    g.FileStamp = drvFileStamp(DriveTableFileName(), g.FileExisted);
    return true;
}

// The table with the media letters added, in letter order.
std::vector<TDriveMapping> drvAllMappings(const std::vector<DrvMount>& mounts)
{
    std::vector<TDriveMapping> all;
    bool media = true;
    {
        DrvGlobal& g = drvGlobal();
        QMutexLocker lock(&g.Mutex);
        drvEnsureLoadedLocked(g);
        all = g.Drives;
        media = g.RemovableMedia;
    }
    if (media) {
        const QStringList parents = drvMediaParents();
        QStringList points;
        std::map<QString, const DrvMount*> byPoint;
        for (const DrvMount& m : mounts) {
            // Only mounts that lie directly in one of the parent folders count. "/media/ann" has
            // "/media" as its parent but is itself a parent folder, so the second condition keeps
            // it from getting a letter.
            const QString parent = QFileInfo(m.MountPoint).path();
            if (!parents.contains(parent) || parents.contains(m.MountPoint))
                continue;
            bool taken = false;
            // A medium whose mount point already has a letter in the table keeps that one and gets
            // no second letter.
            for (const TDriveMapping& d : all)
                taken = taken || (d.Share.isEmpty() && QDir::cleanPath(d.Folder) == m.MountPoint);
            if (taken)
                continue;
            if (!byPoint.count(m.MountPoint))
                points << m.MountPoint;
            // A later mount on the same point replaces the earlier one, the same choice that
            // drvMountOf makes. The pointers lead into the caller's list, which outlives this
            // function.
            byPoint[m.MountPoint] = &m;
        }
        // Sorting makes the letters depend on the names of the mount points and not on the order
        // of mounting. With C: and E: in the table, the media "alpha" and "beta" in one folder get
        // D: and F:.
        points.sort();
        QChar next = u'D';
        for (const QString& p : points) {
            auto used = [&all](QChar l) {
                return std::any_of(all.begin(), all.end(), [l](const TDriveMapping& d) { return d.Letter == l; });
            };
            // Each new drive is added to the list that this test searches, so the letter just
            // given counts as used in the next round. When Z: is passed, the remaining media get
            // no letter.
            while (next <= u'Z' && used(next))
                next = QChar(next.unicode() + 1);
            if (next > u'Z')
                break;
            const DrvMount* m = byPoint[p];
            TDriveMapping d;
            d.Letter = next;
            d.Folder = p;
            d.Type = drvIsDiscFs(m->FsType) ? DRIVE_CDROM : (drvSourceRemovable(m->Source) ? DRIVE_REMOVABLE : DRIVE_FIXED);
            d.Label = QFileInfo(p).fileName();
            d.Automatic = true;
            all.push_back(d);
        }
    }
    std::sort(all.begin(), all.end(), [](const TDriveMapping& a, const TDriveMapping& b) { return a.Letter < b.Letter; });
    return all;
}

bool drvFindMapping(const std::vector<TDriveMapping>& all, QChar letter, TDriveMapping& out)
{
    const QChar l = letter.toUpper();
    for (const TDriveMapping& d : all)
        if (d.Letter == l) {
            out = d;
            return true;
        }
    return false;
}

// Finds the folder of a share, ignoring case, with the mutex held. The name is normalised first,
// so "//SRV/Data" finds an entry for "\\srv\data"; an empty result stands for a malformed name as
// well as for an unknown share.
QString drvShareFolderLocked(DrvGlobal& g, const QString& unc)
{
    const QString n = drvNormalUnc(unc);
    if (n.isEmpty())
        return QString();
    for (const TShareMapping& s : g.Shares)
        if (s.Unc.compare(n, Qt::CaseInsensitive) == 0)
            return s.Folder;
    return QString();
}

// The local folder of a letter's root; empty when it has none.
QString drvRootFolder(const TDriveMapping& m)
{
    // ShareFolder locks the table, so this function must not be called while the mutex is held. A
    // letter connected to a share that the table does not list has an empty folder.
    if (!m.Share.isEmpty())
        return ShareFolder(m.Share);
    return QDir::cleanPath(m.Folder);
}

// Works out a drive type, with the first matching rule winning: the type in the table, a share,
// then the mount under the folder. The disc test comes before the media folder test, so an ISO
// 9660 disc below /media is a CD drive and not just a removable one. Without any sign the drive is
// fixed.
unsigned drvEffectiveType(const TDriveMapping& m, const std::vector<DrvMount>& mounts)
{
    if (m.Type != DRIVE_UNKNOWN)
        return m.Type;
    if (!m.Share.isEmpty())
        return DRIVE_REMOTE;
    const QString folder = drvCanonicalOrClean(m.Folder);
    const DrvMount* mount = drvMountOf(mounts, folder);
    if (mount && drvIsNetworkFs(mount->FsType))
        return DRIVE_REMOTE;
    if (mount && drvIsDiscFs(mount->FsType))
        return DRIVE_CDROM;
    if (drvBelowMediaFolder(folder))
        return DRIVE_REMOVABLE;
    if (mount && (mount->FsType == QStringLiteral("tmpfs") || mount->FsType == QStringLiteral("ramfs")))
        return DRIVE_RAMDISK;
    return DRIVE_FIXED;
}

// Whether a medium is mounted on the folder of a removable or CD letter:
// the folder lies on a mount of its own, not on the root's or the home
// folder's file system (an empty mount folder is a drive without a disc).
bool drvMediumPresent(const QString& folder, const std::vector<DrvMount>& mounts)
{
    if (mounts.empty())
        return true; // nothing to tell by
    const DrvMount* m = drvMountOf(mounts, drvCanonicalOrClean(folder));
    if (!m || m->MountPoint == QStringLiteral("/"))
        return false;
    // Number and mount point are compared together, so a medium mounted on a folder inside the
    // home folder is a different mount and counts as present, while an empty mount folder there
    // falls back to the home folder's own mount.
    const DrvMount* home = drvMountOf(mounts, drvCanonicalOrClean(QDir::homePath()));
    return !(home && home->Id == m->Id && home->MountPoint == m->MountPoint);
}

// Gives the common file systems the names a Windows program expects; others are shown in capitals,
// so "ext4" reads "EXT4".
QString drvFsDisplayName(const QString& fs)
{
    if (fs == QStringLiteral("vfat")) return QStringLiteral("FAT32");
    if (fs == QStringLiteral("msdos")) return QStringLiteral("FAT");
    if (fs == QStringLiteral("ntfs") || fs == QStringLiteral("ntfs3")) return QStringLiteral("NTFS");
    if (fs == QStringLiteral("iso9660")) return QStringLiteral("CDFS");
    if (fs == QStringLiteral("exfat")) return QStringLiteral("exFAT");
    return fs.toUpper();
}

QString drvLabelOfSource(const QString& source)
{
    if (!source.startsWith(QStringLiteral("/dev/")))
        return QString();
    // The entries in by-label are links to devices. Both sides are compared as canonical paths, so
    // a source given through another link is still found.
    const QString target = QFileInfo(source).canonicalFilePath();
    if (target.isEmpty())
        return QString();
    const QDir byLabel(QStringLiteral("/dev/disk/by-label"));
    const QFileInfoList entries = byLabel.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        if (e.canonicalFilePath() != target)
            continue;
        // udev writes characters outside the safe set as \xHH.
        const QString name = e.fileName();
        QByteArray bytes;
        // Bytes are collected and decoded together, because a character outside ASCII is written
        // as several escapes. "USB\x20Disk" becomes "USB Disk".
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (name.at(i) == u'\\' && i + 3 < name.size() && name.at(i + 1) == u'x') {
                bool ok = false;
                const int v = name.mid(i + 2, 2).toInt(&ok, 16);
                if (ok) {
                    bytes += char(v);
                    i += 3;
                    continue;
                }
            }
            bytes += name.mid(i, 1).toUtf8();
        }
        return QString::fromUtf8(bytes);
    }
    return QString();
}

// What a root names: a letter's mapping or a share.
struct DrvRoot {
    bool Found = false;
    bool IsShare = false;
    TDriveMapping Mapping; // for a letter
    QString Folder;        // local folder of the root; empty when unmapped
    unsigned Type = DRIVE_NO_ROOT_DIR;
};

// Finds what a root stands for without touching the folder itself; whether it can be used is for
// drvCheckVolume to say. Only the first character of a drive path is looked at, so "C:" and "C:\x"
// give the same result. Anything that is neither a drive nor a share path is returned as not
// found.
DrvRoot drvResolveRoot(const QString& rootPath, const std::vector<DrvMount>& mounts)
{
    DrvRoot r;
    if (IsUncPath(rootPath)) {
        r.IsShare = true;
        r.Folder = ShareFolder(ExtractFileDrive(rootPath));
        r.Found = !r.Folder.isEmpty();
        r.Type = r.Found ? DRIVE_REMOTE : DRIVE_NO_ROOT_DIR;
        return r;
    }
    if (!IsDrivePath(rootPath))
        return r;
    if (!drvFindMapping(drvAllMappings(mounts), rootPath.at(0), r.Mapping))
        return r;
    r.Found = true;
    r.Folder = drvRootFolder(r.Mapping);
    r.Type = drvEffectiveType(r.Mapping, mounts);
    return r;
}

// The checks of a volume root; 0 or the error code.
Cardinal drvCheckVolume(const DrvRoot& r, const std::vector<DrvMount>& mounts)
{
    if (!r.Found)
        return r.IsShare ? ERROR_BAD_NETPATH : ERROR_PATH_NOT_FOUND;
    const bool remote = r.Type == DRIVE_REMOTE;
    if (r.Folder.isEmpty())
        return ERROR_BAD_NETPATH; // a letter connected to a share not in the table
    struct stat st {};
    if (::stat(drvEncode(r.Folder).constData(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT)
            return remote ? ERROR_BAD_NETPATH : ERROR_NOT_READY;
        if (e == ENOTDIR)
            return ERROR_UNRECOGNIZED_VOLUME;
        return WinErrorFromOsError(e, r.Folder);
    }
    if (!S_ISDIR(st.st_mode))
        return ERROR_UNRECOGNIZED_VOLUME;
    if (::access(drvEncode(r.Folder).constData(), R_OK | X_OK) != 0)
        return remote ? ERROR_NETWORK_ACCESS_DENIED : ERROR_ACCESS_DENIED;
    // Only letters from the table need the medium test. An automatic letter exists because
    // something is mounted at its folder, so it would prove nothing there.
    if ((r.Type == DRIVE_REMOVABLE || r.Type == DRIVE_CDROM) && !r.Mapping.Automatic && !drvMediumPresent(r.Folder, mounts))
        return ERROR_NOT_READY;
    return 0;
}

// Cuts a path down to its volume: "C:docs\a.txt" gives "C:\" and "\\srv\data\x" gives
// "\\srv\data\". A local path has no such root and gives an empty string.
QString drvRootOf(const QString& path)
{
    if (IsDrivePath(path))
        return path.left(2) + u'\\';
    if (IsUncPath(path)) {
        const QString d = ExtractFileDrive(path);
        return d.isEmpty() ? QString() : d + u'\\';
    }
    return QString();
}

// ---- path helpers -------------------------------------------------------------

// Each folder level of `rest` below `base` that does not exist as written
// takes the entry that matches without regard to case.
QString drvResolveCase(const QString& base, const QStringList& comps, bool trailingSep)
{
    auto join = [](const QString& a, const QString& b) {
        return a.endsWith(u'/') ? a + b : a + u'/' + b;
    };
    QString direct = base;
    for (const QString& c : comps)
        direct = join(direct, c);
    struct stat st {};
    // The path exactly as written is tried first, which spares listing folders in the common case.
    // With lstat a link counts as existing even when its target is gone.
    if (comps.isEmpty() || ::lstat(drvEncode(direct).constData(), &st) == 0)
        return trailingSep && !comps.isEmpty() ? direct + u'/' : direct;
    QString cur = base;
    bool exists = true;
    for (const QString& c : comps) {
        const QString cand = join(cur, c);
        // Once one level is missing, nothing below it can exist, so the rest is taken over as
        // written. That lets a caller create a new file: with a folder "data" on disk,
        // "DATA\New.txt" becomes "data/New.txt".
        if (!exists || ::lstat(drvEncode(cand).constData(), &st) == 0) {
            cur = cand;
            continue;
        }
        QString match;
        // The names come sorted, so when several differ only in case the first in that order is
        // taken and not whichever the file system lists first.
        const QStringList names = QDir(cur).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& n : names)
            if (n.compare(c, Qt::CaseInsensitive) == 0) {
                match = n;
                break;
            }
        if (match.isEmpty()) {
            exists = false;
            cur = cand;
        } else {
            cur = join(cur, match);
        }
    }
    return trailingSep ? cur + u'/' : cur;
}

// Splits the part after a root into folder names, "." and ".." resolved
// without going above the root.
QStringList drvNormalComponents(const QString& rest)
{
    QStringList out;
    QString r = rest;
    r.replace(u'\\', u'/');
    for (const QString& c : r.split(u'/', Qt::SkipEmptyParts)) {
        if (c == QStringLiteral("."))
            continue;
        // A ".." with nothing left to remove is dropped: "a\..\..\b\.\c" gives "b" and "c". This
        // is what keeps an expanded path below its drive or share.
        if (c == QStringLiteral("..")) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out << c;
    }
    return out;
}

// ---- file search -----------------------------------------------------------------

int drvAttributesOf(const QString& name, const struct stat& st, bool isLink)
{
    int attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= faDirectory;
    if (!(st.st_mode & S_IWUSR))
        attr |= faReadOnly;
    if (name.startsWith(u'.') && name != QStringLiteral(".") && name != QStringLiteral(".."))
        attr |= faHidden;
    if (isLink)
        attr |= faSymLink;
    return attr == 0 ? faNormal : attr;
}

// Compares the name from ni on with the mask from mi on, ignoring case. Single characters are
// handled in the loop; only "*" calls the function again, once for each place where the rest of
// the mask could begin.
bool drvMaskMatch(const QString& name, qsizetype ni, const QString& mask, qsizetype mi)
{
    while (mi < mask.size()) {
        const QChar m = mask.at(mi);
        if (m == u'*') {
            while (mi < mask.size() && mask.at(mi) == u'*')
                ++mi;
            if (mi == mask.size())
                return true;
            // The end of the name is tried as well, because what follows may match nothing: "*."
            // matches "readme" through the rule for a closing full stop below.
            for (qsizetype k = ni; k <= name.size(); ++k)
                if (drvMaskMatch(name, k, mask, mi))
                    return true;
            return false;
        }
        if (m == u'?') {
            // At the end of the name or at a full stop, "?" matches nothing.
            if (ni >= name.size() || name.at(ni) == u'.') {
                ++mi;
                continue;
            }
            ++ni;
            ++mi;
            continue;
        }
        if (m == u'.' && mi == mask.size() - 1 && ni == name.size() && !name.contains(u'.'))
            return true; // "name." matches a name without extension
        if (ni >= name.size() || name.at(ni).toCaseFolded() != m.toCaseFolded())
            return false;
        ++ni;
        ++mi;
    }
    return ni == name.size();
}

} // namespace

// The results of one search, collected in full by FindFirst. Pos is the index of the entry that
// FindNext hands out next. Entries themselves hold no handle, since a handle inside its own list
// would keep the list alive for ever.
struct TFindState {
    std::vector<TSearchRec> Entries;
    std::size_t Pos = 0;
};

// ---- errors ------------------------------------------------------------------

Cardinal WinErrorFromOsError(int OsError, const QString& Path)
{
    switch (OsError) {
    case 0: return 0;
    case ENOENT: {
        if (Path.isEmpty())
            return ERROR_FILE_NOT_FOUND;
        const QString local = ToLocalPath(Path);
        const QFileInfo fi(local);
        // If the folder that should contain the name exists, only the file is missing; otherwise
        // the path is. For "C:\a\b.txt" the answer thus depends on whether "C:\a" is there.
        return (!local.isEmpty() && fi.absoluteDir().exists()) ? Cardinal(ERROR_FILE_NOT_FOUND) : Cardinal(ERROR_PATH_NOT_FOUND);
    }
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EIO: return ERROR_GEN_FAILURE;
    case ENOMEDIUM: return ERROR_NO_MEDIA_IN_DRIVE;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return 206; // ERROR_FILENAME_EXCED_RANGE
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EINVAL: return ERROR_INVALID_NAME;
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ESTALE: return ERROR_BAD_NETPATH;
    default: return Cardinal(OsError);
    }
}

// The texts are built once, at the first call. A code that is not in the list gives a general
// sentence with its number, so the result is never empty.
QString SysErrorMessage(Cardinal ErrorCode)
{
    static const QHash<Cardinal, QString> texts = {
        {0, QStringLiteral("この操作を正しく終了しました。")},
        {2, QStringLiteral("指定されたファイルが見つかりません。")},
        {3, QStringLiteral("指定されたパスが見つかりません。")},
        {5, QStringLiteral("アクセスが拒否されました。")},
        {15, QStringLiteral("指定されたドライブが見つかりません。")},
        {18, QStringLiteral("これ以上ファイルはありません。")},
        {19, QStringLiteral("メディアは書き込み禁止になっています。")},
        {21, QStringLiteral("デバイスの準備ができていません。")},
        {29, QStringLiteral("システムは指定されたデバイスに書き込めません。")},
        {31, QStringLiteral("システムに接続されたデバイスが機能していません。")},
        {32, QStringLiteral("プロセスはファイルにアクセスできません。別のプロセスが使用中です。")},
        {53, QStringLiteral("ネットワーク パスが見つかりません。")},
        {65, QStringLiteral("ネットワーク アクセスは拒否されました。")},
        {80, QStringLiteral("ファイルが存在します。")},
        {112, QStringLiteral("ディスクに十分な空き領域がありません。")},
        {123, QStringLiteral("ファイル名、ディレクトリ名、またはボリューム ラベルの構文が間違っています。")},
        {145, QStringLiteral("ディレクトリが空ではありません。")},
        {183, QStringLiteral("既に存在するファイルを作成することはできません。")},
        {206, QStringLiteral("ファイル名または拡張子が長すぎます。")},
        {1005, QStringLiteral("ボリュームには認識されたファイル システムが含まれていません。\r\n"
                              "必要なファイル システム ドライバーがすべて読み込まれているか、ボリュームが壊れていないか確認してください。")},
        {1112, QStringLiteral("ドライブにメディアがありません。")},
        {1785, QStringLiteral("ディスク メディアが認識されません。フォーマットされていない可能性があります。")},
        {2250, QStringLiteral("このネットワーク接続は存在しません。")},
    };
    const auto it = texts.constFind(ErrorCode);
    if (it != texts.constEnd())
        return it.value();
    return QStringLiteral("エラー %1 が発生しました。").arg(ErrorCode);
}

// ---- attributes ----------------------------------------------------------------

int GetFileAttributes(const QString& Path)
{
    const QString local = ToLocalPath(Path);
    if (local.isEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return -1;
    }
    // The entry is looked at without following a link first, to learn whether it is one. The other
    // attributes then come from the target, so a link to a folder carries both faDirectory and
    // faSymLink.
    struct stat lst {};
    if (::lstat(drvEncode(local).constData(), &lst) != 0) {
        SetLastError(WinErrorFromOsError(errno, Path));
        return -1;
    }
    const bool isLink = S_ISLNK(lst.st_mode);
    struct stat st = lst;
    if (isLink && ::stat(drvEncode(local).constData(), &st) != 0)
        st = lst; // a link that points nowhere answers for itself
    QString name = QFileInfo(QDir::cleanPath(local)).fileName();
    return drvAttributesOf(name, st, isLink);
}

bool SetFileAttributes(const QString& Path, int Attributes)
{
    const QString local = ToLocalPath(Path);
    if (local.isEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    struct stat st {};
    if (::stat(drvEncode(local).constData(), &st) != 0) {
        SetLastError(WinErrorFromOsError(errno, Path));
        return false;
    }
    // Of the attributes only read-only has an effect. Setting it removes all three write bits, for
    // example 0664 becomes 0444; clearing it gives back only the owner's, so 0444 becomes 0644.
    // The mode is left alone when the owner can already write.
    mode_t mode = st.st_mode & 07777;
    if (Attributes & faReadOnly)
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    else if (!(mode & S_IWUSR))
        mode |= S_IWUSR;
    if (mode != (st.st_mode & 07777) && ::chmod(drvEncode(local).constData(), mode) != 0) {
        SetLastError(WinErrorFromOsError(errno, Path));
        return false;
    }
    SetLastError(0);
    return true;
}

// ---- file search ---------------------------------------------------------------

bool MatchesMask(const QString& Name, const QString& Mask)
{
    if (Mask == QStringLiteral("*.*") || Mask == QStringLiteral("*"))
        return true;
    if (drvMaskMatch(Name, 0, Mask, 0))
        return true;
    // "name.*" also matches "name" without an extension.
    if (Mask.endsWith(QStringLiteral(".*")) && drvMaskMatch(Name, 0, Mask.left(Mask.size() - 2), 0))
        return true;
    return false;
}

// Packs local time into the DOS format: year since 1980, month and day in the upper 16 bits, hour,
// minute and half seconds in the lower. 15 March 2024, 14:30:20 gives 22639 and 29642. Odd seconds
// are rounded down, dates outside 1980 to 2107 give 0, and from 2044 on the result is negative
// because the top bit is set.
int DateTimeToFileDate(const QDateTime& Value)
{
    const QDateTime v = Value.toLocalTime();
    const QDate d = v.date();
    const QTime t = v.time();
    if (!v.isValid() || d.year() < 1980 || d.year() > 2107)
        return 0;
    const unsigned date = unsigned((d.year() - 1980) << 9 | d.month() << 5 | d.day());
    const unsigned time = unsigned(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
    return int(date << 16 | time);
}

QDateTime FileDateToDateTime(int FileDate)
{
    // Unsigned, so that shifting a value from 2044 or later brings in zeros and not copies of the
    // sign bit. Fields that form no real date or time, such as the month 0 in a value of 0, give
    // an invalid QDateTime.
    const unsigned v = unsigned(FileDate);
    const unsigned date = v >> 16, time = v & 0xFFFF;
    const QDate d(int(date >> 9) + 1980, int(date >> 5 & 15), int(date & 31));
    const QTime t(int(time >> 11), int(time >> 5 & 63), int(time & 31) * 2);
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t);
}

// Does the whole search at once: it splits the path into folder and mask, lists the folder,
// filters and sorts the entries, and hands out the first. Later changes in the folder do not show
// in FindNext. The result is 0 or an error code, which is also set as the last error.
int FindFirst(const QString& Path, int Attr, TSearchRec& F)
{
    // Releases an earlier search held by F. If this one fails, F has no handle and FindNext
    // reports the end of the list.
    FindClose(F);
    qsizetype cut = Path.size() - 1;
    while (cut >= 0 && !drvIsSep(Path.at(cut)))
        --cut;
    QString folder = cut >= 0 ? Path.left(cut + 1) : QString();
    const QString mask = Path.mid(cut + 1);
    if (IsDrivePath(Path) && cut < 0) // "C:*.txt"
        folder = Path.left(2);
    // "C:*.txt" has no separator, so the drive has to be cut from the mask by hand; the folder is
    // then "C:", the current folder of that drive if there is one.
    const QString effMask = (IsDrivePath(Path) && cut < 0) ? Path.mid(2) : mask;
    if (effMask.isEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return int(ERROR_FILE_NOT_FOUND);
    }
    const QString full = ExpandFileName(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QString local = ToLocalPath(full);
    if (local.isEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return int(ERROR_PATH_NOT_FOUND);
    }
    struct stat st {};
    if (::stat(drvEncode(local).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return int(ERROR_PATH_NOT_FOUND);
    }
    QDir dir(local);
    if (!dir.isReadable()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return int(ERROR_ACCESS_DENIED);
    }
    // The special kinds that the caller did not ask for. With Attr 0, hidden entries and folders
    // are left out; read-only files and links are not in this set, so those bits alone never drop
    // an entry.
    const int exclude = ~Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    auto state = std::make_shared<TFindState>();
    auto add = [&](const QString& name, const QString& entryLocal) {
        if (!MatchesMask(name, effMask))
            return;
        struct stat lst {};
        // An entry that vanished between the listing and this call is passed over without failing
        // the search.
        if (::lstat(drvEncode(entryLocal).constData(), &lst) != 0)
            return;
        const bool isLink = S_ISLNK(lst.st_mode);
        struct stat est = lst;
        if (isLink && ::stat(drvEncode(entryLocal).constData(), &est) != 0)
            est = lst;
        const int a = drvAttributesOf(name, est, isLink);
        if (a & exclude)
            return;
        TSearchRec r;
        r.Name = name;
        r.Attr = a;
        r.Size = S_ISDIR(est.st_mode) ? 0 : std::int64_t(est.st_size);
        r.TimeStamp = QDateTime::fromSecsSinceEpoch(est.st_mtim.tv_sec).addMSecs(est.st_mtim.tv_nsec / 1000000);
        r.Time = DateTimeToFileDate(r.TimeStamp);
        r.ExcludeAttr = exclude;
        state->Entries.push_back(r);
    };
    // A drive root has no "." and "..".
    const QString win = ToWindowsPath(local);
    // Judged by the Windows name, so a folder reached by its local path also counts as a root when
    // a letter or share stands for exactly that folder.
    const bool isRoot = QDir::cleanPath(local) == QStringLiteral("/") || (IsDrivePath(win) && win.size() <= 3)
        || (IsUncPath(win) && ExpandFileName(win).size() <= ExtractFileDrive(win).size() + 1);
    if (!isRoot) {
        add(QStringLiteral("."), local);
        add(QStringLiteral(".."), local + QStringLiteral("/.."));
    }
    QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    // Names equal except for case are then compared exactly, so "A.txt" and "a.txt" have a fixed
    // order instead of one that the sort picks.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& n : names)
        add(n, local.endsWith(u'/') ? local + n : local + u'/' + n);
    if (state->Entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return int(ERROR_FILE_NOT_FOUND);
    }
    const TSearchRec first = state->Entries.front();
    F = first;
    F.FindHandle = state;
    state->Pos = 1;
    SetLastError(0);
    return 0;
}

int FindNext(TSearchRec& F)
{
    // The local copy keeps the list alive: assigning an entry to F overwrites its handle, which
    // may be the last one. For the same reason the handle is put back afterwards.
    const std::shared_ptr<TFindState> state = F.FindHandle;
    if (!state || state->Pos >= state->Entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return int(ERROR_NO_MORE_FILES);
    }
    F = state->Entries[state->Pos++];
    F.FindHandle = state;
    return 0;
}

void FindClose(TSearchRec& F)
{
    // The list is freed when the last record holding it lets go, so copies of a search record stay
    // usable and calling this twice does nothing more.
    F.FindHandle.reset();
}

// ---- paths -------------------------------------------------------------------------

bool IsDrivePath(const QString& Path)
{
    if (Path.size() < 2 || Path.at(1) != u':')
        return false;
    // "C:", "C:\..." and the drive-relative "C:name".
    const QChar l = Path.at(0).toUpper();
    return l >= u'A' && l <= u'Z';
}

bool IsUncPath(const QString& Path)
{
    // Two backslashes: "//name" is a local path here ("/name").
    return Path.size() >= 3 && Path.at(0) == u'\\' && Path.at(1) == u'\\' && !drvIsSep(Path.at(2));
}

QString ExtractFileDrive(const QString& Path)
{
    if (IsDrivePath(Path))
        return Path.left(2);
    if (!IsUncPath(Path))
        return QString();
    // "\\server\share": up to the separator after the share.
    qsizetype i = 2;
    while (i < Path.size() && !drvIsSep(Path.at(i)))
        ++i;
    // A name with only a server, such as "\\srv", is returned whole; "\\srv\data\x" is cut to
    // "\\srv\data".
    if (i >= Path.size())
        return Path;
    ++i;
    while (i < Path.size() && !drvIsSep(Path.at(i)))
        ++i;
    return Path.left(i);
}

QChar DriveLetterOfPath(const QString& Path)
{
    return IsDrivePath(Path) ? Path.at(0).toUpper() : QChar();
}

// Makes a path absolute and resolves "." and "..", as text only: it asks for the current folder
// where needed but does not check that the result exists. Relative forms are put together with the
// current folder and passed through the function again. A separator at the end is kept.
QString ExpandFileName(const QString& Path)
{
    if (Path.isEmpty())
        return QString();
    const bool trailing = drvIsSep(Path.back());
    auto finish = [trailing](const QString& root, const QStringList& comps, QChar sep) {
        QString out = root;
        for (qsizetype i = 0; i < comps.size(); ++i) {
            // "C:\" and "/" already end in a separator and a share root does not, so the first
            // name gets one only where it is missing.
            if (i > 0 || !out.endsWith(sep))
                out += sep;
            out += comps.at(i);
        }
        if (trailing && !comps.isEmpty())
            out += sep;
        return out;
    };
    if (IsUncPath(Path)) {
        QString rest = Path.mid(2);
        rest.replace(u'/', u'\\');
        QStringList parts = rest.split(u'\\', Qt::SkipEmptyParts);
        // A server without a share has no root to resolve against, so it is only tidied.
        if (parts.size() < 2)
            return QStringLiteral("\\\\") + parts.join(u'\\') + (trailing && !parts.isEmpty() ? QStringLiteral("\\") : QString());
        const QString root = QStringLiteral("\\\\") + parts.at(0) + u'\\' + parts.at(1);
        parts = drvNormalComponents(parts.mid(2).join(u'\\'));
        return finish(root, parts, u'\\');
    }
    if (IsDrivePath(Path)) {
        const QString root = Path.left(2) + u'\\';
        QString rest = Path.mid(2);
        if (rest.isEmpty() || !drvIsSep(rest.at(0))) {
            // Relative to the current folder of that drive.
            const QString cur = GetCurrentDir();
            // "D:x" with the current folder "D:\a" becomes "D:\a\x". When the current folder is on
            // another drive, the path starts at the root instead and gives "D:\x", as no current
            // folder is kept for each drive.
            if (IsDrivePath(cur) && cur.at(0).toUpper() == Path.at(0).toUpper())
                rest = cur.mid(2) + u'\\' + rest;
        }
        return finish(root, drvNormalComponents(rest), u'\\');
    }
    if (Path.at(0) == u'\\') {
        // The root of the current folder's drive.
        const QString cur = GetCurrentDir();
        if (IsDrivePath(cur))
            return ExpandFileName(cur.left(2) + Path);
        if (IsUncPath(cur))
            return ExpandFileName(ExtractFileDrive(cur) + Path);
        return ExpandFileName(QStringLiteral("/") + Path.mid(1));
    }
    if (Path.at(0) == u'/')
        return finish(QStringLiteral("/"), drvNormalComponents(Path), u'/');
    // Relative: from the current folder.
    const QString cur = GetCurrentDir();
    const QChar sep = (IsDrivePath(cur) || IsUncPath(cur)) ? u'\\' : u'/';
    return ExpandFileName(cur + sep + Path);
}

// The way from a Windows name to a real path: expand it, find the folder of its letter or share,
// then match the names below it with what is on disk. Empty means that the letter or share leads
// nowhere, so callers test for that before any system call. A local path only has its backslashes
// turned.
QString ToLocalPath(const QString& Path)
{
    if (Path.isEmpty())
        return QString();
    if (IsDrivePath(Path) || IsUncPath(Path) || (Path.at(0) == u'\\')) {
        const QString full = ExpandFileName(Path);
        QString base;
        QString rest;
        if (IsUncPath(full)) {
            const QString drive = ExtractFileDrive(full);
            base = ShareFolder(drive);
            rest = full.mid(drive.size());
        } else if (IsDrivePath(full)) {
            TDriveMapping m;
            if (FindDriveMapping(full.at(0), m))
                base = drvRootFolder(m);
            rest = full.mid(2);
        } else {
            // The current folder had no drive: a local path after all.
            QString p = full;
            return p.replace(u'\\', u'/');
        }
        if (base.isEmpty())
            return QString();
        // Without names below the root the separator is not asked for: "C:\" gives the folder
        // itself, while "C:\a\" keeps its closing "/".
        return drvResolveCase(base, drvNormalComponents(rest), drvIsSep(full.back()) && !drvNormalComponents(rest).isEmpty());
    }
    QString p = Path;
    return p.replace(u'\\', u'/');
}

// Finds the letter or share whose folder holds a local path. A path that is a Windows name
// already, is relative, or lies outside all mapped folders comes back unchanged, so the result is
// not sure to have a drive.
QString ToWindowsPath(const QString& Path)
{
    if (Path.isEmpty() || IsDrivePath(Path) || IsUncPath(Path))
        return Path;
    QString p = Path;
    p.replace(u'\\', u'/');
    if (!p.startsWith(u'/'))
        return Path;
    const bool trailing = p.size() > 1 && p.endsWith(u'/');
    const std::vector<DrvMount> mounts = drvReadMounts();
    const std::vector<TDriveMapping> all = drvAllMappings(mounts);
    std::vector<TShareMapping> shares;
    {
        // The shares are copied after drvAllMappings, which has loaded the table by then. The lock
        // ends with this block, because drvRootFolder in the lambda below may take it again.
        DrvGlobal& g = drvGlobal();
        QMutexLocker lock(&g.Mutex);
        shares = g.Shares;
    }
    auto attempt = [&](const QString& path, bool canonical) -> QString {
        QString bestRoot;
        QString bestFolder;
        for (const TDriveMapping& d : all) {
            QString f = drvRootFolder(d);
            if (f.isEmpty())
                continue;
            if (canonical)
                f = drvCanonicalOrClean(f);
            // The longest folder wins. With C: on /home/ann and S: on /home/ann/data,
            // "/home/ann/data/a.txt" becomes "S:\a.txt". Only a longer folder replaces the choice,
            // so among equals the lowest letter stays, and a letter goes before a share.
            if (drvFolderHolds(f, path) && (bestRoot.isEmpty() || f.size() > bestFolder.size())) {
                bestRoot = QString(d.Letter) + QStringLiteral(":\\");
                bestFolder = f;
            }
        }
        for (const TShareMapping& s : shares) {
            const QString f = canonical ? drvCanonicalOrClean(s.Folder) : s.Folder;
            if (drvFolderHolds(f, path) && (bestRoot.isEmpty() || f.size() > bestFolder.size())) {
                bestRoot = s.Unc + u'\\';
                bestFolder = f;
            }
        }
        if (bestRoot.isEmpty())
            return QString();
        QString rest = drvRestBelow(bestFolder, path);
        rest.replace(u'/', u'\\');
        if (rest.isEmpty())
            return bestRoot;
        return bestRoot + rest + (trailing ? QStringLiteral("\\") : QString());
    };
    const QString clean = QDir::cleanPath(p);
    QString r = attempt(clean, false);
    if (r.isEmpty()) {
        // The second attempt is for paths that reach a mapped folder through links. Both sides are
        // then made canonical, since comparing a resolved path with an unresolved folder could
        // miss. It runs only when the plain text comparison finds nothing, so names normally stay
        // as they were written.
        const QString canon = QFileInfo(clean).canonicalFilePath();
        if (!canon.isEmpty())
            r = attempt(canon, true);
    }
    return r.isEmpty() ? Path : r;
}

QString GetCurrentDir()
{
    return ToWindowsPath(QDir::currentPath());
}

bool SetCurrentDir(const QString& Path)
{
    const QString local = ToLocalPath(Path);
    if (local.isEmpty()) {
        SetLastError(IsDrivePath(Path) ? ERROR_INVALID_DRIVE : ERROR_PATH_NOT_FOUND);
        return false;
    }
    // This changes the folder of the whole process, and GetCurrentDir asks for it again each time.
    // Relative paths in all threads therefore follow it.
    if (::chdir(drvEncode(local).constData()) != 0) {
        const int e = errno;
        SetLastError(e == ENOENT ? Cardinal(ERROR_PATH_NOT_FOUND) : WinErrorFromOsError(e, Path));
        return false;
    }
    return true;
}

// ---- the table ----------------------------------------------------------------------

QString DriveTableFileName()
{
    const QByteArray root = qgetenv("QB_USER_ROOT");
    QString folder;
    if (!root.isEmpty()) {
        folder = QDir::cleanPath(QString::fromLocal8Bit(root)) + QStringLiteral("/config");
    } else {
        QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.config");
        folder = base + QStringLiteral("/qb");
    }
    return folder + QStringLiteral("/drives.ini");
}

std::vector<TDriveMapping> DriveMappings()
{
    return drvAllMappings(drvReadMounts());
}

bool FindDriveMapping(QChar Letter, TDriveMapping& Mapping)
{
    return drvFindMapping(DriveMappings(), Letter, Mapping);
}

std::vector<TShareMapping> ShareMappings()
{
    DrvGlobal& g = drvGlobal();
    QMutexLocker lock(&g.Mutex);
    drvEnsureLoadedLocked(g);
    return g.Shares;
}

QString ShareFolder(const QString& Unc)
{
    DrvGlobal& g = drvGlobal();
    QMutexLocker lock(&g.Mutex);
    drvEnsureLoadedLocked(g);
    return drvShareFolderLocked(g, Unc);
}

// Derives a folder for a bare "\\server" from its shares, as the deepest folder that holds the
// parents of all their folders. Shares on /data/x/a and /data/y/b give "/data". The result is
// empty when no share of that server is in the table.
QString ServerFolder(const QString& Server)
{
    QString name = Server;
    name.replace(u'/', u'\\');
    const QStringList parts = name.split(u'\\', Qt::SkipEmptyParts);
    if (!IsUncPath(name) || parts.size() != 1)
        return QString();
    // The closing backslash keeps "\\srv" from also taking in the shares of "\\srv2".
    const QString prefix = QStringLiteral("\\\\") + parts.at(0) + u'\\';
    QString common;
    bool any = false;
    for (const TShareMapping& s : ShareMappings()) {
        if (!s.Unc.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // A share's folder is one entry of the server's top level: the
        // server stands at least one level above it.
        const QString parent = QFileInfo(QDir::cleanPath(s.Folder)).path();
        if (!any) {
            common = parent;
            any = true;
            continue;
        }
        // Goes up one level at a time until the parent of this share is held as well; it ends at
        // "/" at the latest, which holds every absolute path.
        while (common != QStringLiteral("/") && !drvFolderHolds(common, parent))
            common = QFileInfo(common).path();
    }
    return common;
}

namespace {
// The one way by which the table is changed: load, let the callback edit it, write it, and undo
// the edit if either step fails, so that memory and file agree. The callback runs with the mutex
// held and must not call functions that take it; returning false means that nothing is to be
// saved.
bool drvChangeTable(const std::function<bool(DrvGlobal&)>& change)
{
    DrvGlobal& g = drvGlobal();
    QMutexLocker lock(&g.Mutex);
    drvEnsureLoadedLocked(g);
    if (g.LoadFailed)
        return false;
    const std::vector<TDriveMapping> drives = g.Drives;
    const std::vector<TShareMapping> shares = g.Shares;
    const bool media = g.RemovableMedia;
    // The configuration folder may not exist before the first change, and the file cannot be
    // created without it.
    QDir().mkpath(QFileInfo(DriveTableFileName()).path());
    if (change(g) && drvWriteLocked(g))
        return true;
    g.Drives = drives;
    g.Shares = shares;
    g.RemovableMedia = media;
    return false;
}
} // namespace

bool SetDriveMapping(const TDriveMapping& Mapping)
{
    TDriveMapping m = Mapping;
    m.Letter = m.Letter.toUpper();
    // Storing a mapping makes it a fixed one, even if the caller got it from the list as an
    // automatic media letter.
    m.Automatic = false;
    if (m.Share.isEmpty())
        m.Folder = QDir::cleanPath(m.Folder);
    else
        m.Share = drvNormalUnc(m.Share);
    if (!drvValidMapping(m))
        return false;
    return drvChangeTable([&m](DrvGlobal& g) {
        auto it = std::find_if(g.Drives.begin(), g.Drives.end(), [&m](const TDriveMapping& d) { return d.Letter == m.Letter; });
        if (it != g.Drives.end())
            *it = m;
        else
            g.Drives.push_back(m);
        return true;
    });
}

bool RemoveDriveMapping(QChar Letter)
{
    const QChar l = Letter.toUpper();
    return drvChangeTable([l](DrvGlobal& g) {
        auto it = std::find_if(g.Drives.begin(), g.Drives.end(), [l](const TDriveMapping& d) { return d.Letter == l; });
        if (it == g.Drives.end())
            return false;
        g.Drives.erase(it);
        return true;
    });
}

// Adds a share or moves an existing one to another folder. Names are compared without regard to
// case, and an entry that is found keeps its spelling. The folder must be absolute but does not
// have to exist.
bool SetShareMapping(const QString& Unc, const QString& Folder)
{
    const QString unc = drvNormalUnc(Unc);
    const QString folder = QDir::cleanPath(Folder);
    if (unc.isEmpty() || !folder.startsWith(u'/'))
        return false;
    return drvChangeTable([&](DrvGlobal& g) {
        for (TShareMapping& s : g.Shares)
            if (s.Unc.compare(unc, Qt::CaseInsensitive) == 0) {
                s.Folder = folder;
                return true;
            }
        g.Shares.push_back({unc, folder});
        return true;
    });
}

bool RemoveShareMapping(const QString& Unc)
{
    const QString unc = drvNormalUnc(Unc);
    return drvChangeTable([&](DrvGlobal& g) {
        auto it = std::find_if(g.Shares.begin(), g.Shares.end(), [&](const TShareMapping& s) { return s.Unc.compare(unc, Qt::CaseInsensitive) == 0; });
        if (it == g.Shares.end())
            return false;
        g.Shares.erase(it);
        return true;
    });
}

// Returns the letter that stands for a folder and makes one if needed, so repeated calls for a
// folder give the same letter. The result is a null QChar when the folder does not exist, no
// letter is free or the table cannot be written.
QChar AssignFolderDrive(const QString& Folder)
{
    const QString folder = QDir::cleanPath(QFileInfo(Folder).absoluteFilePath());
    if (Folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        return QChar();
    const std::vector<TDriveMapping> drives = DriveMappings();
    for (const TDriveMapping& d : drives)
        if (d.Share.isEmpty() && QDir::cleanPath(d.Folder) == folder)
            return d.Letter;
    const Cardinal used = GetLogicalDrives();
    // Letters are tried from Z: down to D:, away from the media letters, which are given out from
    // D: upwards. A:, B: and C: are never used for this.
    for (char16_t c = u'Z'; c >= u'D'; --c) {
        if (used & (1u << (c - u'A')))
            continue;
        TDriveMapping m;
        m.Letter = QChar(c);
        m.Folder = folder;
        m.Type = DRIVE_REMOTE;
        return SetDriveMapping(m) ? m.Letter : QChar();
    }
    return QChar();
}

bool RemovableMediaLetters()
{
    DrvGlobal& g = drvGlobal();
    QMutexLocker lock(&g.Mutex);
    drvEnsureLoadedLocked(g);
    return g.RemovableMedia;
}

bool SetRemovableMediaLetters(bool On)
{
    return drvChangeTable([On](DrvGlobal& g) {
        g.RemovableMedia = On;
        return true;
    });
}

// Another file is read from the next query on; an empty name returns to the system's own table.
// Nothing needs to be reset, as mounts are not kept between calls.
void SetMountTableFile(const QString& FileName)
{
    DrvGlobal& g = drvGlobal();
    QMutexLocker lock(&g.Mutex);
    g.MountTableFile = FileName;
}

// ---- drive and volume queries ------------------------------------------------------

Cardinal GetLogicalDrives()
{
    Cardinal mask = 0;
    // Bit 0 is A:, so C: and D: alone give 4 + 8 = 12. Letters without a medium are included,
    // since having a mapping is enough.
    for (const TDriveMapping& d : DriveMappings())
        mask |= Cardinal(1) << (d.Letter.unicode() - u'A');
    return mask;
}

unsigned GetDriveType(const QString& RootPathName)
{
    const std::vector<DrvMount> mounts = drvReadMounts();
    return drvResolveRoot(RootPathName, mounts).Type;
}

bool GetVolumeInformation(const QString& RootPathName, TVolumeInformation& Info)
{
    // Cleared first, so a failed call leaves no values of an earlier volume behind. The path may
    // point below the root; only its volume counts.
    Info = TVolumeInformation();
    const std::vector<DrvMount> mounts = drvReadMounts();
    const DrvRoot r = drvResolveRoot(drvRootOf(RootPathName), mounts);
    if (const Cardinal e = drvCheckVolume(r, mounts)) {
        SetLastError(e);
        return false;
    }
    const DrvMount* m = drvMountOf(mounts, drvCanonicalOrClean(r.Folder));
    struct statvfs vfs {};
    const bool haveVfs = ::statvfs(drvEncode(r.Folder).constData(), &vfs) == 0;
    Info.FileSystemName = m ? drvFsDisplayName(m->FsType) : QString();
    Info.ReadOnly = (m && m->ReadOnly) || (haveVfs && (vfs.f_flag & ST_RDONLY));
    Info.MaxComponentLength = haveVfs ? Cardinal(vfs.f_namemax) : 255;
    // A label from the table goes before the one on the medium. No label is looked up for a folder
    // on the root file system, so the system disk's name does not appear as that of a mapped
    // folder.
    if (!r.Mapping.Label.isEmpty())
        Info.VolumeName = r.Mapping.Label;
    else if (m && m->MountPoint != QStringLiteral("/"))
        Info.VolumeName = drvLabelOfSource(m->Source);
    // The number is computed from where the volume comes from and where it is mounted, not read
    // from the medium. Two letters on the same mount therefore have the same number.
    const QString ident = m ? m->Source + u'|' + m->MountPoint : r.Folder;
    Info.SerialNumber = Cardinal(qHash(ident, 0x5AD15C) & 0xFFFFFFFFu);
    SetLastError(0);
    return true;
}

bool GetDiskFreeSpaceEx(const QString& DirectoryName, std::uint64_t& FreeBytesAvailable,
                        std::uint64_t& TotalNumberOfBytes, std::uint64_t& TotalNumberOfFreeBytes)
{
    FreeBytesAvailable = TotalNumberOfBytes = TotalNumberOfFreeBytes = 0;
    const QString root = drvRootOf(DirectoryName);
    if (!root.isEmpty()) {
        const std::vector<DrvMount> mounts = drvReadMounts();
        // The volume is checked before the folder, so an empty drive reports that it is not ready.
        // Otherwise statvfs would succeed on the empty mount folder and give the figures of the
        // disk beneath it.
        if (const Cardinal e = drvCheckVolume(drvResolveRoot(root, mounts), mounts)) {
            SetLastError(e);
            return false;
        }
    }
    const QString local = ToLocalPath(DirectoryName);
    if (local.isEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    struct statvfs vfs {};
    if (::statvfs(drvEncode(local).constData(), &vfs) != 0) {
        const int e = errno;
        SetLastError(e == ENOENT ? Cardinal(ERROR_PATH_NOT_FOUND) : WinErrorFromOsError(e, DirectoryName));
        return false;
    }
    // The blocks available to ordinary users can be fewer than all free blocks, as file systems
    // may hold some back for the administrator. The counts are widened to 64 bits before
    // multiplying, so large disks do not overflow.
    FreeBytesAvailable = std::uint64_t(vfs.f_bavail) * vfs.f_frsize;
    TotalNumberOfBytes = std::uint64_t(vfs.f_blocks) * vfs.f_frsize;
    TotalNumberOfFreeBytes = std::uint64_t(vfs.f_bfree) * vfs.f_frsize;
    SetLastError(0);
    return true;
}

bool QueryDosDevice(const QString& DeviceName, QString& TargetPath)
{
    TargetPath.clear();
    TDriveMapping m;
    if (!IsDrivePath(DeviceName) || !FindDriveMapping(DeviceName.at(0), m)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    if (!m.Device.isEmpty()) {
        TargetPath = m.Device;
        return true;
    }
    const QString folder = drvRootFolder(m);
    const std::vector<DrvMount> mounts = drvReadMounts();
    const DrvMount* mount = folder.isEmpty() ? nullptr : drvMountOf(mounts, drvCanonicalOrClean(folder));
    // A device name is given only if the letter stands for the mount point itself. "/dev/sr0"
    // gives "\Device\CdRom0" and "/dev/sda1" gives "\Device\sda1"; a letter for a folder somewhere
    // inside a file system is reported as a path with the prefix below.
    if (mount && mount->MountPoint == drvCanonicalOrClean(folder) && mount->Source.startsWith(QStringLiteral("/dev/"))) {
        const QString dev = mount->Source.mid(5);
        if (dev.startsWith(QStringLiteral("fd")))
            TargetPath = QStringLiteral("\\Device\\Floppy") + dev.mid(2);
        else if (dev.startsWith(QStringLiteral("sr")))
            TargetPath = QStringLiteral("\\Device\\CdRom") + dev.mid(2);
        else
            TargetPath = QStringLiteral("\\Device\\") + dev;
        return true;
    }
    TargetPath = QStringLiteral("\\??\\") + (folder.isEmpty() ? m.Share : folder);
    return true;
}

// Tells which share a letter is connected to, either from the table or from a network mount under
// its folder. Unlike the queries above, it returns the error code itself and does not set the last
// error.
Cardinal WNetGetConnection(const QString& LocalName, QString& RemoteName)
{
    RemoteName.clear();
    TDriveMapping m;
    if (!IsDrivePath(LocalName) || !FindDriveMapping(LocalName.at(0), m))
        return ERROR_INVALID_DRIVE;
    if (!m.Share.isEmpty()) {
        RemoteName = m.Share;
        return 0;
    }
    const std::vector<DrvMount> mounts = drvReadMounts();
    const QString folder = drvCanonicalOrClean(m.Folder);
    const DrvMount* mount = drvMountOf(mounts, folder);
    if (!mount || !drvIsNetworkFs(mount->FsType))
        return ERROR_NOT_CONNECTED;
    // Brings the two ways of writing a source to one form. "//srv/data" loses its slashes, and
    // "host:/export/a" becomes "host//export/a"; turning and merging the separators then gives
    // "host\export\a". The leading pair is added last, since the merging would have shortened it.
    QString src = mount->Source;
    if (src.startsWith(QStringLiteral("//"))) {
        src = src.mid(2);
    } else if (src.contains(u':')) {
        const qsizetype c = src.indexOf(u':');
        src = src.left(c) + u'/' + src.mid(c + 1);
    }
    src.replace(u'/', u'\\');
    while (src.contains(QStringLiteral("\\\\")))
        src.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    if (src.endsWith(u'\\'))
        src.chop(1);
    // A letter may stand for a folder inside the mount, so that part is added: a mount of
    // "//srv/data" with the letter on its folder "docs" gives "\\srv\data\docs".
    QString rest = drvRestBelow(mount->MountPoint, folder);
    rest.replace(u'/', u'\\');
    RemoteName = QStringLiteral("\\\\") + src + (rest.isEmpty() ? QString() : u'\\' + rest);
    return 0;
}

// Changes the label in the table and nothing on the medium. Automatic letters are refused because
// they have no entry that could keep it. With an empty name the entry has no label, and
// GetVolumeInformation looks at the medium again.
bool SetVolumeLabel(const QString& RootPathName, const QString& VolumeName)
{
    TDriveMapping m;
    if (!IsDrivePath(RootPathName) || !FindDriveMapping(RootPathName.at(0), m)) {
        SetLastError(ERROR_INVALID_DRIVE);
        return false;
    }
    if (m.Automatic) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    m.Label = VolumeName;
    if (!SetDriveMapping(m)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    SetLastError(0);
    return true;
}

// ---- volumes that arrive and leave --------------------------------------------------

namespace {

// What a letter looked like: 0 absent, 1 present without a volume, 2 ready
// (with the identity of the mount on it).
struct DrvLetterState {
    int State = 0;
    QString Ident;
};

// Watches the letters by comparing snapshots once a second; there is one object for the program.
// Its fields have no lock, unlike the table, so handlers have to be added, removed and called on
// one thread.
class DrvDeviceWatcher : public QObject {
public:
    DrvDeviceWatcher()
    {
        FTimer.setInterval(1000);
        QObject::connect(&FTimer, &QTimer::timeout, this, [] { CheckDeviceChanges(); });
    }
    std::map<int, TDeviceChangeEvent> Handlers;
    int NextId = 1;
    // False until a state to compare with exists, and again after the last handler is gone.
    // Changes that happen while nobody listens are therefore not reported later.
    bool HaveSnapshot = false;
    std::array<DrvLetterState, 26> Last{};
    QTimer FTimer;

    static std::array<DrvLetterState, 26> Snapshot()
    {
        std::array<DrvLetterState, 26> s{};
        const std::vector<DrvMount> mounts = drvReadMounts();
        for (const TDriveMapping& d : drvAllMappings(mounts)) {
            DrvLetterState& ls = s[std::size_t(d.Letter.unicode() - u'A')];
            DrvRoot r;
            r.Found = true;
            r.Mapping = d;
            r.Folder = drvRootFolder(d);
            r.Type = drvEffectiveType(d, mounts);
            const Cardinal e = drvCheckVolume(r, mounts);
            // These three codes mean that the letter is there but has no usable volume. Other
            // errors, such as refused access, still count as ready, because a volume is present.
            ls.State = (e == ERROR_NOT_READY || e == ERROR_NO_MEDIA_IN_DRIVE || e == ERROR_BAD_NETPATH) ? 1 : 2;
            const DrvMount* m = r.Folder.isEmpty() ? nullptr : drvMountOf(mounts, drvCanonicalOrClean(r.Folder));
            // The mount number is part of the identity, so a medium exchanged between two checks
            // is noticed even if device and folder are the same, as long as its mount has another
            // number.
            ls.Ident = m ? QString::number(m->Id) + u'|' + m->Source + u'|' + m->MountPoint : QString();
        }
        return s;
    }
};

DrvDeviceWatcher* drvWatcher()
{
    static DrvDeviceWatcher* w = nullptr;
    if (!w)
        w = new DrvDeviceWatcher; // lives as long as the program
    return w;
}

} // namespace

int AddDeviceChangeHandler(TDeviceChangeEvent Handler)
{
    DrvDeviceWatcher* w = drvWatcher();
    // The state is taken before the handler is entered, so a new handler hears only of later
    // changes and not of drives that are already there.
    if (!w->HaveSnapshot) {
        w->Last = DrvDeviceWatcher::Snapshot();
        w->HaveSnapshot = true;
    }
    const int id = w->NextId++;
    w->Handlers[id] = std::move(Handler);
    // A QTimer needs the application object and its event loop. Without one the handler is stored
    // all the same, and events come only when CheckDeviceChanges is called directly; a later
    // registration can start the timer.
    if (QCoreApplication::instance() && !w->FTimer.isActive())
        w->FTimer.start();
    return id;
}

void RemoveDeviceChangeHandler(int Id)
{
    DrvDeviceWatcher* w = drvWatcher();
    w->Handlers.erase(Id);
    if (w->Handlers.empty()) {
        w->FTimer.stop();
        w->HaveSnapshot = false;
    }
}

void CheckDeviceChanges()
{
    DrvDeviceWatcher* w = drvWatcher();
    const std::array<DrvLetterState, 26> now = DrvDeviceWatcher::Snapshot();
    if (!w->HaveSnapshot) {
        w->Last = now;
        w->HaveSnapshot = true;
        return;
    }
    const std::array<DrvLetterState, 26> old = w->Last;
    // Stored before any handler runs, so a handler that calls this function again compares with
    // the new state and does not report the same events twice.
    w->Last = now;
    std::vector<std::pair<unsigned, Cardinal>> events;
    for (std::size_t i = 0; i < 26; ++i) {
        const DrvLetterState& o = old[i];
        const DrvLetterState& n = now[i];
        const Cardinal bit = Cardinal(1) << i;
        // From ready to empty counts as removed although the letter stays. A ready letter whose
        // identity changes gives an arrival alone, without a removal before it. The two conditions
        // cannot both hold for one letter.
        const bool removed = (o.State > 0 && n.State == 0) || (o.State == 2 && n.State == 1);
        const bool arrived = (o.State == 0 && n.State > 0) || (n.State == 2 && (o.State != 2 || o.Ident != n.Ident));
        if (removed)
            events.emplace_back(DBT_DEVICEREMOVECOMPLETE, bit);
        if (arrived)
            events.emplace_back(DBT_DEVICEARRIVAL, bit);
    }
    // A handler may add or remove handlers: call the ones present now.
    const std::map<int, TDeviceChangeEvent> handlers = w->Handlers;
    for (const auto& [event, mask] : events)
        for (const auto& [id, h] : handlers)
            if (h && w->Handlers.count(id))
                h(event, mask);
}

// ---- Karnolt.DLL ----------------------------------------------------------------

namespace {
// Makes sure that the current user can list, enter and write a folder. It returns 0 or a Windows
// error code and leaves the reporting to the caller; a null or empty path and anything but a
// folder count as path not found.
int drvVRMAddAce(const char* Path)
{
    if (!Path || !*Path)
        return int(ERROR_PATH_NOT_FOUND);
    const QString local = ToLocalPath(QFile::decodeName(Path));
    if (local.isEmpty())
        return int(ERROR_PATH_NOT_FOUND);
    const QByteArray enc = drvEncode(local);
    struct stat st {};
    if (::stat(enc.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return int(ERROR_PATH_NOT_FOUND);
    // Only a folder owned by the current user is changed, and only if one of the owner's three
    // rights is missing: 0555 becomes 0755. The rights of group and others stay as they are.
    if (st.st_uid == ::geteuid() && (st.st_mode & S_IRWXU) != S_IRWXU && ::chmod(enc.constData(), (st.st_mode & 07777) | S_IRWXU) != 0)
        return int(WinErrorFromOsError(errno, local));
    // Asked in any case, since a folder may belong to someone else or lie on a read-only file
    // system, where the mode bits alone do not tell whether writing works.
    if (::access(enc.constData(), R_OK | W_OK | X_OK) != 0)
        return int(ERROR_ACCESS_DENIED);
    return 0;
}
} // namespace

std::vector<TLibraryExport> KarnoltExports()
{
    // The function is stored as a general pointer, so the compiler no longer checks its signature:
    // whoever calls it must cast back to exactly the type of drvVRMAddAce, with one char pointer
    // and an int result.
    return {{QByteArrayLiteral("VRM_AddAce"), reinterpret_cast<FARPROC>(&drvVRMAddAce)}};
}
