/*
 * Answers where the program reads and writes its files, and carries out the small copy, move,
 * delete and write-test steps the screens share. A folder comes from the running program's path,
 * the company settings, the user data folder or a remembered setting, and most answers lose their
 * trailing separator through RemoveTrailingDelimiter. Remembered export and PDF folders are
 * checked when they are read, not when they are saved, so a folder that has vanished simply yields
 * the default. Operations that report a failure do so through QBFoldersShowError, whose
 * replaceable handler is the one piece of state shared here.
 */
#include "shell/QBFolders.h"

#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/win/Folders.h"
#include "platform/win/SysInfo.h"
#include "util/ssCommonFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Starts empty, which selects the error box; SetFolderMessageProc changes it for every later
// message of these functions.
TQBFolderMessageProc QBFoldersMessageProc;

void QBFoldersShowError(const QString& Text, int ErrorCode)
{
    if (QBFoldersMessageProc) {
        QBFoldersMessageProc(Text, ErrorCode);
        return;
    }
    // The program's error box: the tests' answer hook and the hidden wait
    // window apply here as to every other box.
    ErrorMessage(Text, {dbkOk}, dbkOk, ErrorCode);
}

const QString& QBFoldersControl()
{
    static const QString s = QStringLiteral("Control");
    return s;
}

// A folder name made of a value from the database: only letters, digits,
// "-" and "_", so it never leaves the folder it is put in.
QString QBFoldersSafeName(const QString& Name, const QString& Empty)
{
    QString s;
    // Letters of any script stay, since the test is Unicode's and not ASCII's. Each other
    // character becomes one "_": "A/B 1" gives "A_B_1" and ".." gives "__".
    for (QChar c : Name)
        s += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return s.isEmpty() ? Empty : s;
}

bool QBFoldersHasWildcard(const QString& Name)
{
    return Name.contains(QLatin1Char('*')) || Name.contains(QLatin1Char('?'));
}

// The files that a path or mask names (a mask only in its file name).
QStringList QBFoldersMatches(const QString& PathOrMask)
{
    const QFileInfo info(PathOrMask);
    const QString name = info.fileName();
    // Without a wildcard the path comes back exactly as passed, and a folder of that name counts
    // as no match.
    if (!QBFoldersHasWildcard(name))
        return info.isFile() ? QStringList{PathOrMask} : QStringList{};
    QDir dir(info.path());
    QStringList result;
    // QDir leaves out hidden and system files unless asked, so a delete by mask would otherwise
    // pass over them.
    const QFileInfoList found = dir.entryInfoList({name}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : found)
        result << f.filePath();
    return result;
}

QString QBFoldersPdfKey(const QString& SubKey)
{
    // SubKey "A" reads and writes "PdfFolder.A"; reading and saving must both build the key here
    // to meet at the same entry.
    return SubKey.isEmpty() ? QStringLiteral("PdfFolder") : QStringLiteral("PdfFolder.") + SubKey;
}

}  // namespace

void SetFolderMessageProc(const TQBFolderMessageProc& Proc)
{
    QBFoldersMessageProc = Proc;
}

// ---- folders ----------------------------------------------------------------

QString GetProgramFolder()
{
    return RemoveTrailingDelimiter(QCoreApplication::applicationDirPath());
}

void GetProgramFolder(QString& Folder)
{
    Folder = GetProgramFolder();
}

QString GetDataFolder()
{
    return RemoveTrailingDelimiter(CompanyDataFolder());
}

QString GetCompanyDbFileName(int CompanyCd, const QString& Ext)
{
    // At least three digits: company 7 uses section "007", and the same text ends the "WGNDT007"
    // file name.
    const QString section = QString::asprintf("%.3d", CompanyCd);
    QString folder = RemoveTrailingDelimiter(ReadCompanyListIni(section, QStringLiteral("DbFolder")));
    // GetDataFolder knows only the open company, so for another company an unset DbFolder stays
    // unknown.
    if (folder.isEmpty() && CompanyCd == TLK_EXEINFO.CompanyCd)
        folder = GetDataFolder();
    if (folder.isEmpty())
        return {};  // never a name in the root folder
    const QString dbName = ReadCompanyListIni(section, QStringLiteral("DbName"));
    // A DbName holding a separator could lead out of the company folder, so it is passed over and
    // the WGNDT name is used.
    if (!dbName.isEmpty() && !dbName.contains(QLatin1Char('/')) && !dbName.contains(QLatin1Char('\\'))) {
        const QString suffix = QFileInfo(dbName).suffix();
        // With DbName "QB2.FDB", both "WFB" and "fdb" answer that file, while "LOG" for company 1
        // goes on to "WGNDT001.LOG".
        if (Ext.compare(QLatin1String("WFB"), Qt::CaseInsensitive) == 0 || Ext.compare(suffix, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + dbName;
    }
    return folder + QStringLiteral("/WGNDT") + section + QLatin1Char('.') + Ext;
}

QString GetTempFolder()
{
    const QString folder = UserDataFolder() + QStringLiteral("/Tmp");
    ForcePrivateFolder(folder);
    return folder;
}

QString GetWorkFolder(int Kind)
{
    // Any Kind other than 1 takes the TMP branch.
    const QString root = Kind == 1 ? QStringLiteral("/RENDO/") : QStringLiteral("/TMP/");
    // The group code is text and needs QBFoldersSafeName before it becomes a folder level; the
    // user number is numeric and cannot hold a separator.
    const QString folder = UserDataFolder() + root + QBFoldersSafeName(TLK_EXEINFO.CompanyGroupCd, QStringLiteral("0")) +
                           QLatin1Char('/') + QString::number(TLK_EXEINFO.CloudUserSeq);
    ForcePrivateFolder(folder);
    return folder + QLatin1Char('/');
}

QString GetCompanyRootSubFolder(const QString& Drive)
{
    return RemoveTrailingDelimiter(GetCompanyRootOnDrive(Drive));
}

QString GetNetUserName()
{
    return GetUserName();
}

QString GetMyDocumentsFolder()
{
    return RemoveTrailingDelimiter(GetCommonFolderObject()->GetMyDocumentsFolder());
}

QString GetExportFolder(const QString& Key)
{
    const QString key = Key.isEmpty() ? QStringLiteral("KiridashiFolder") : Key;
    const QString stored = RemoveTrailingDelimiter(ReadSystemIni(QBFoldersControl(), key));
    // The cloud branch judges the stored path by its text alone and does not ask whether the
    // folder exists. "\\tsclient\C\out" is accepted in any letter case, while "D:\out" answers
    // "\\tsClient".
    if (IsCloudEdition() && !IsDemoEnvironment()) {
        // The terminal client's drives: only they are the user's own.
        if (stored.isEmpty() || !stored.toUpper().contains(QStringLiteral("\\\\TSCLIENT")))
            return QStringLiteral("\\\\tsClient");
        return stored;
    }
    if (stored.isEmpty() || !QFileInfo(stored).isDir())
        return GetMyDocumentsFolder();
    return stored;
}

QString ClientBrowseRoot()
{
    // Only the drives of the user's own PC, as the remote desktop shows
    // them, are the user's in the cloud.
    return IsCloudEdition() && !IsDemoEnvironment() ? QStringLiteral("\\\\tsClient") : QString();
}

void GetExportFolder(const QString& Key, QString& Folder)
{
    Folder = GetExportFolder(Key);
}

void SaveExportFolder(const QString& Folder, const QString& Key)
{
    const QString key = Key.isEmpty() ? QStringLiteral("KiridashiFolder") : Key;
    QString folder = RemoveTrailingDelimiter(Folder);
    // An empty value makes GetExportFolder ask for the documents folder afresh each time, so the
    // export folder follows it if it moves. Both sides are cleaned so that doubled separators or
    // "." parts do not hide a match.
    if (!folder.isEmpty() && QDir::cleanPath(folder) == QDir::cleanPath(GetMyDocumentsFolder()))
        folder.clear();
    WriteSystemIni(QBFoldersControl(), key, folder);
}

QString GetClientFolder(const QString& Folder)
{
    const QString folder = RemoveTrailingDelimiter(Folder);
    return folder.isEmpty() ? GetMyDocumentsFolder() : folder;
}

QString GetPdfFolder(const QString& SubKey)
{
    const QString stored = RemoveTrailingDelimiter(ReadSystemIni(QBFoldersControl(), QBFoldersPdfKey(SubKey)));
    if (stored.isEmpty() || !QFileInfo(stored).isDir())
        return GetMyDocumentsFolder();
    return stored;
}

void GetPdfFolder(const QString& SubKey, QString& Folder)
{
    Folder = GetPdfFolder(SubKey);
}

void SavePdfFolder(const QString& SubKey, const QString& FileName)
{
    if (FileName.isEmpty())
        return;
    // Only the folder is kept: "/a/b/x.pdf" stores "/a/b". A relative name is resolved against the
    // current directory first.
    WriteSystemIni(QBFoldersControl(), QBFoldersPdfKey(SubKey), QFileInfo(FileName).absolutePath());
}

// ---- folder and file operations ----------------------------------------------

bool ForceFolder(const QString& Path)
{
    if (Path.isEmpty())
        return false;
    if (QFileInfo(Path).isDir())
        return true;
    // The second look uses a new QFileInfo because one object may answer from its cache, and the
    // result must describe the disk after mkpath.
    return QDir().mkpath(Path) && QFileInfo(Path).isDir();
}

void RemoveTrailingDelimiter(QString& Path)
{
    // The size test keeps a lone "/" from becoming empty: "/a//" ends as "/a" and "//" as "/".
    while (Path.size() > 1 && (Path.endsWith(QLatin1Char('/')) || Path.endsWith(QLatin1Char('\\'))))
        Path.chop(1);
}

QString RemoveTrailingDelimiter(const QString& Path)
{
    QString s = Path;
    // The local must stay non-const: that selects the in-place overload, where a const string
    // would call this function again without end.
    RemoveTrailingDelimiter(s);
    return s;
}

bool FileExistsByFind(const QString& Mask)
{
    return !QBFoldersMatches(Mask).isEmpty();
}

qint64 GetFileSize(const QString& FileName)
{
    QFile f(FileName);
    // A result of 0 therefore means either an empty file or one that could not be opened.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.size();
}

bool CopyFileTo(const QString& Source, const QString& Dest)
{
    if (Source.isEmpty() || Dest.isEmpty() || !QFileInfo(Source).isFile())
        return false;
    if (!CopyFileAtomically(Source, Dest))
        return false;
    // The contents are already in place here, so permissions that cannot be carried over do not
    // turn the copy into a failure.
    QFile::setPermissions(Dest, QFile::permissions(Source));
    return true;
}

bool CopyFileWithMessage(const QString& Source, const QString& Dest, bool ShowMessage)
{
    const bool ok = CopyFileTo(Source, Dest);
    if (!ok && ShowMessage)
        QBFoldersShowError(QStringLiteral("ファイルの保存に失敗しました。"), 0);
    return ok;
}

bool MoveFileTo(const QString& Source, const QString& Dest, bool ShowMessage)
{
    // The answer is settled here; whether the source can be removed afterwards does not change it.
    const bool ok = CopyFileTo(Source, Dest);
    // Moving a file onto itself keeps it.
    if (QFileInfo(Source).absoluteFilePath() != QFileInfo(Dest).absoluteFilePath())
        QFile::remove(Source);
    if (!ok && ShowMessage)
        QBFoldersShowError(QStringLiteral("ファイルの保存に失敗しました。"), 0);
    return ok;
}

bool DeleteFileIfExists(const QString& PathOrMask)
{
    if (PathOrMask.isEmpty())
        return true;
    bool ok = true;
    // One file that cannot be removed does not stop the others; it only turns the answer to false.
    // No match at all counts as success.
    for (const QString& f : QBFoldersMatches(PathOrMask))
        if (!QFile::remove(f))
            ok = false;
    return ok;
}

bool CanWriteFolder(const QString& Folder, int SecurityKind, bool ShowMessage)
{
    Q_UNUSED(SecurityKind);
    const QString folder = RemoveTrailingDelimiter(Folder);
    bool ok = false;
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        // The permission bits alone do not tell (root, read-only mounts,
        // access lists), nor does lying below the documents folder: a file
        // is made there and removed again.
        QTemporaryFile probe(folder + QStringLiteral("/.qbwrite_XXXXXX"));
        // The X's of the template become a unique name, so no existing file is touched, and the
        // probe deletes its file when it leaves this block.
        ok = probe.open();
    }
    if (!ok && ShowMessage)
        QBFoldersShowError(QStringLiteral("%1には書き込みできません。").arg(Folder), 676);
    return ok;
}
