#include "util/ssFileInfo.h"

#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "util/ssWareki.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QDateTime ssFiFromTimespec(const statx_timestamp& t)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000, Qt::UTC);
}

bool ssFiIsSep(QChar c)
{
    return c == u'\\' || c == u'/';
}

// The folder part with its trailing separator ("C:\Data\" of
// "C:\Data\a.txt"); empty when there is no separator or drive.
QString ssFiFilePath(const QString& p)
{
    qsizetype i = p.size() - 1;
    while (i >= 0 && !ssFiIsSep(p.at(i)) && !(i == 1 && p.at(1) == u':'))
        --i;
    return i >= 0 ? p.left(i + 1) : QString();
}

QString ssFiTrashMessage(int code)
{
    static const char16_t* const lines[4][2] = {
        {u"プロパティ値が正しくセットされていません。", u"引数を再度確認して正しく指定してください。"},
        {u"移動先フォルダの編集が正しく処理出来ません。", u"引数(移動先)を再度確認して正しく指定してください。"},
        {u"移動先フォルダ指定にルートを指定出来ません。", u"移動先フォルダを、再度確認して指定し直してください。"},
        {u"移動元のUNCと、移動先のUNCが制限事項から外れています。", u"UNCフォルダの指定を確認して指定し直してください。"},
    };
    return QString::fromUtf16(lines[code][0]) + QStringLiteral("\r\n") + QString::fromUtf16(lines[code][1]);
}

[[noreturn]] void ssFiTrashRaise(int code)
{
    throw ETrashException(code, ssFiTrashMessage(code));
}

} // namespace

// ---- time conversions ------------------------------------------------------------

TDateTime FileTimeToDateTime(const QDateTime& FileTime)
{
    if (!FileTime.isValid())
        return -1;
    return ssQDateTimeToDateTime(FileTime.toLocalTime());
}

QDateTime DateTimeToFileTime(TDateTime Value)
{
    const QDateTime local = ssDateTimeToQDateTime(Value);
    return local.isValid() ? local.toUTC() : QDateTime();
}

// ---- TssFileInfo ------------------------------------------------------------------

TssFileInfo::TssFileInfo(TComponent* AOwner) : TComponent(AOwner) {}

void TssFileInfo::SetFileName(const QString& Value)
{
    FFileName = Value;
    ReadInfo();
}

void TssFileInfo::ReadInfo()
{
    FIsOK = false;
    FFileInfo = {};
    const QString local = ToLocalPath(FFileName);
    if (FFileName.isEmpty() || local.isEmpty())
        return;
    const int fd = ::open(QFile::encodeName(local).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct statx sx {};
    const bool ok = ::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0;
    ::close(fd);
    // A folder opens for reading here; the system refused to open one as a
    // file.
    if (!ok || S_ISDIR(sx.stx_mode))
        return;
    FFileInfo.Attributes = GetFileAttributes(FFileName);
    if (FFileInfo.Attributes == -1)
        return;
    FFileInfo.CreationTime = ssFiFromTimespec((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime);
    FFileInfo.LastAccessTime = ssFiFromTimespec(sx.stx_atime);
    FFileInfo.LastWriteTime = ssFiFromTimespec(sx.stx_mtime);
    FFileInfo.Size = std::int64_t(sx.stx_size);
    FIsOK = true;
}

int TssFileInfo::Attribute() const
{
    return FIsOK ? FFileInfo.Attributes : -1;
}

void TssFileInfo::SetAttribute(int Value)
{
    if (!FIsOK)
        return;
    SetFileAttributes(FFileName, Value);
    ReadInfo();
}

int TssFileInfo::AttributePlus(int attr)
{
    if (!FIsOK)
        return -1;
    SetAttribute(Attribute() | attr);
    return Attribute();
}

int TssFileInfo::AttributeMinus(int attr)
{
    if (!FIsOK)
        return -1;
    SetAttribute(Attribute() & ~attr);
    return Attribute();
}

TDateTime TssFileInfo::CreationTime() const
{
    return FIsOK ? FileTimeToDateTime(FFileInfo.CreationTime) : -1;
}

TDateTime TssFileInfo::LastAccessTime() const
{
    return FIsOK ? FileTimeToDateTime(FFileInfo.LastAccessTime) : -1;
}

TDateTime TssFileInfo::LastWriteTime() const
{
    return FIsOK ? FileTimeToDateTime(FFileInfo.LastWriteTime) : -1;
}

void TssFileInfo::SetLastWriteTime(TDateTime Value)
{
    const int saved = GetFileAttributes(FFileName);
    SetFileAttributes(FFileName, faNormal);
    const QString local = ToLocalPath(FFileName);
    const QDateTime utc = DateTimeToFileTime(Value);
    if (!local.isEmpty() && utc.isValid()) {
        const int fd = ::open(QFile::encodeName(local).constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            const qint64 ms = utc.toMSecsSinceEpoch();
            struct timespec times[2];
            times[0].tv_sec = 0;
            times[0].tv_nsec = UTIME_OMIT;
            times[1].tv_sec = time_t(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
            times[1].tv_nsec = long((ms - qint64(times[1].tv_sec) * 1000) * 1000000);
            ::futimens(fd, times);
            ::close(fd);
        }
    }
    ReadInfo();
    if (saved != -1)
        SetFileAttributes(FFileName, saved);
    if (FIsOK)
        FFileInfo.Attributes = GetFileAttributes(FFileName);
}

std::int64_t TssFileInfo::FileSize() const
{
    return FFileInfo.Size;
}

// ---- ssVRMTrashPath -------------------------------------------------------------------

bool ssVRMTrashPath::IsSrcSet() const
{
    return !FsSrc.isEmpty();
}

bool ssVRMTrashPath::IsUNCPath(const QString& p) const
{
    return p.startsWith(QStringLiteral("\\\\"), Qt::CaseInsensitive);
}

QChar ssVRMTrashPath::FirstChar(const QString& p) const
{
    return p.isEmpty() ? QChar() : p.at(0);
}

QChar ssVRMTrashPath::SecondChar(const QString& p) const
{
    return p.size() < 2 ? QChar() : p.at(1);
}

QString ssVRMTrashPath::TimeStamp() const
{
    return FormatWareki(QStringLiteral("yyyymmddhhnn"), SysNow());
}

QString ssVRMTrashPath::CutWildcard(const QString& p) const
{
    qsizetype cut = p.size();
    for (QChar w : {QChar(u'*'), QChar(u'?')}) {
        const qsizetype i = p.indexOf(w);
        if (i >= 0 && i < cut)
            cut = i;
    }
    return p.left(cut);
}

QString ssVRMTrashPath::FolderOfPath(const QString& p) const
{
    if (p.isEmpty())
        return QString();
    QString r = p;
    const int attr = GetFileAttributes(r);
    if (attr != -1 && !(attr & faDirectory))
        r = ssFiFilePath(r);
    for (QChar w : {QChar(u'*'), QChar(u'?')}) {
        const qsizetype i = r.indexOf(w);
        if (i >= 0)
            r = ssFiFilePath(r.left(i));
    }
    for (int k = 0; k < 2 && !r.isEmpty() && ssFiIsSep(r.at(0)); ++k)
        r.remove(0, 1);
    if (!r.isEmpty() && ssFiIsSep(r.back()))
        r.chop(1);
    return r;
}

QString ssVRMTrashPath::AfterColon(const QString& p) const
{
    const qsizetype i = p.indexOf(u':');
    return i < 0 ? p : p.mid(i + 1);
}

QString ssVRMTrashPath::RelativePath(const QString& p, const QString& base) const
{
    const QString fp = FolderOfPath(p);
    const QString b = FolderOfPath(base);
    // Only a folder under the base counts: a base that is merely the front
    // of a longer name (data for data2) would cut that name apart.
    if (!b.isEmpty() && b.size() < fp.size() && fp.startsWith(b) && ssFiIsSep(fp.at(b.size())))
        return FolderOfPath(fp.mid(b.size() + 1));
    return fp;
}

void ssVRMTrashPath::MakeRecyclePaths(const QString& sSrc, const QString& sDst)
{
    FRecycleRootPath.clear();
    FRecyclePath.clear();
    FRecycleDeletePath.clear();
    // Local paths take the form of the drive that holds them.
    const QString src = ToWindowsPath(sSrc);
    const QString dst = ToWindowsPath(sDst);
    const QString F = ssFiFilePath(src);
    const QString stamp = TimeStamp();
    const QString recycle = QStringLiteral("\\Recycle");

    enum Kind { Empty, Network, Drive, Backslash, Other };
    auto kind = [this](const QString& p) {
        if (p.isEmpty()) return Empty;
        if (IsUNCPath(p)) return Network;
        if (SecondChar(p) == u':' || FirstChar(p) == u'/') return Drive; // "/" a local path outside every drive
        if (FirstChar(p) == u'\\') return Backslash;
        return Other;
    };
    // "X:\" of a drive path; "/" of a local one.
    auto driveRoot = [this](const QString& p) {
        return FirstChar(p) == u'/' ? QStringLiteral("/") : QString(FirstChar(p)) + QStringLiteral(":\\");
    };
    // A drive destination's folder; a local one outside every drive keeps
    // its leading "/", which FolderOfPath takes off as a separator, so that
    // its recycle folder lies under it and not under the current folder.
    auto driveFolder = [this](const QString& p) {
        return FirstChar(p) == u'/' ? u'/' + FolderOfPath(p) : FolderOfPath(p);
    };
    const Kind fk = kind(F);
    const Kind dk = kind(dst);
    QString R, D, P;
    if (dk != Empty) {
        if (fk == Network && dk == Backslash)
            ssFiTrashRaise(3);
        if (fk == Network && dk == Drive) {
            D = driveFolder(dst) + recycle;
            R = D + u'\\' + stamp;
            P = R + u'\\' + FolderOfPath(F) + u'\\';
        } else if (fk == Network && dk == Network) {
            D = QStringLiteral("\\\\") + FolderOfPath(dst) + recycle;
            R = D + u'\\' + stamp;
            P = R + u'\\' + RelativePath(F, dst) + u'\\';
        } else if (fk == Drive && dk == Drive) {
            D = driveFolder(dst) + recycle;
            R = D + u'\\' + stamp;
            const bool fRoot = F.size() == 3 || F == QStringLiteral("/");
            P = fRoot ? R + u'\\' : R + u'\\' + FolderOfPath(AfterColon(F)) + u'\\';
        } else if (fk == Drive && dk == Backslash) {
            D = driveRoot(F) + FolderOfPath(dst) + recycle;
            R = D + u'\\' + stamp;
            P = R + u'\\' + FolderOfPath(AfterColon(F)) + u'\\';
        } else if (fk == Drive && dk == Network) {
            D = QStringLiteral("\\\\") + FolderOfPath(dst) + recycle;
            R = D + u'\\' + stamp;
            P = R + u'\\' + FolderOfPath(AfterColon(F)) + u'\\';
        }
    } else {
        QString bin;
        try {
            bin = ToWindowsPath(GetCommonFolderObject()->GetBinFolder());
        } catch (const Exception&) {
            bin.clear(); // a broken folder library: no recycle folder
        }
        if (!bin.isEmpty() && fk == Network) {
            D = FolderOfPath(bin) + recycle;
            R = D + u'\\' + stamp;
            P = R + u'\\' + FolderOfPath(AfterColon(F)) + u'\\';
        } else if (!bin.isEmpty() && fk == Drive) {
            D = driveRoot(F) + FolderOfPath(AfterColon(bin)) + recycle;
            R = D + u'\\' + stamp;
            P = R + u'\\' + FolderOfPath(AfterColon(F)) + u'\\';
        }
    }
    // One separator throughout: "\" in the Windows form, "/" in the local.
    auto tidy = [](QString s) {
        if (s.startsWith(u'/'))
            return s.replace(u'\\', u'/');
        return s.replace(u'/', u'\\');
    };
    FRecycleRootPath = tidy(R);
    FRecycleDeletePath = tidy(D);
    FRecyclePath = tidy(P);
}

void ssVRMTrashPath::SetPath(const QString& sSrc, const QString& sDst)
{
    FsSrc = sSrc;
    FsDst = sDst;
    if (!IsSrcSet())
        ssFiTrashRaise(0);
    const QString dst = ToWindowsPath(sDst);
    if ((dst.size() == 3 && dst.at(1) == u':' && ssFiIsSep(dst.at(2))) || dst == QStringLiteral("/"))
        ssFiTrashRaise(2);
    MakeRecyclePaths(sSrc, sDst);
    if (FRecycleRootPath.isEmpty() || FRecyclePath.isEmpty())
        ssFiTrashRaise(1);
}
