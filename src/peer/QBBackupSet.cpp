#include "peer/QBBackupSet.h"

#include "core/TDMCONVBRCommon.h"
#include "peer/QB_PtoP.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FbServer.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kMaxSettingsBytes = 1024 * 1024;
constexpr int kMaxSettingsLine = 4096;

QString bsWhy(const std::exception& e)
{
    if (const auto* x = dynamic_cast<const Exception*>(&e))
        return x->Message();
    return QString::fromUtf8(e.what());
}

bool bsIsDir(const QString& p)
{
    return QFileInfo(p).isDir();
}

// A member name a set may hold: no path parts of either system, no
// control characters, not empty.
bool bsPlainName(const QString& Name)
{
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return false;
    for (const QChar c : Name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

// Whose a folder of copies is: the company's data (backup sets, the staged
// company) is the user's alone; the staged exchange folder keeps the rights
// the peers share it with.
enum class bsRights { Private, Exchange };

bool bsMakeFolder(const QString& Folder, bsRights Rights)
{
    if (Rights == bsRights::Private)
        return ForcePrivateFolder(Folder);
    if (bsIsDir(Folder))
        return true;
    // The exchange folder of a company lies in the exchange folder of all
    // companies; a missing one is made with the same rights, what lies above
    // it is the user's own.
    const QString parent = QFileInfo(Folder).absolutePath();
    if (!bsIsDir(parent)
        && !(ForcePrivateFolder(QFileInfo(parent).absolutePath()) && (MakeExchangeFolder(parent) || bsIsDir(parent))))
        return false;
    return MakeExchangeFolder(Folder) || bsIsDir(Folder);
}

void bsSetRights(const QString& File, bsRights Rights)
{
    if (Rights == bsRights::Private)
        MakePrivate(File);
    else
        SetExchangeFileRights(File);
}

// Copies the plain files directly in From into To (made when missing),
// leaving out what Skip says. Empty on success.
QString bsCopyFlat(const QString& From, const QString& To, const std::function<bool(const QString&)>& Skip,
                   bsRights Rights = bsRights::Private)
{
    if (!bsMakeFolder(To, Rights))
        return QStringLiteral("フォルダを作成できません: ") + To;
    if (!bsIsDir(From))
        return QString();
    const QFileInfoList files = QDir(From).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : files) {
        if (f.isSymLink() || (Skip && Skip(f.fileName())))
            continue;
        const QString dest = QDir(To).filePath(f.fileName());
        // A copy an earlier set left read-only is ours to replace; the new
        // one is written whole beside it and only then put in its place.
        QFile::setPermissions(dest, QFile::permissions(dest) | QFileDevice::WriteOwner);
        QString why;
        if (!CopyFileAtomically(f.absoluteFilePath(), dest, &why))
            return QStringLiteral("ファイルをコピーできません: ") + f.absoluteFilePath() + QStringLiteral(" (") + why + u')';
        QFile::setPermissions(dest, QFile::permissions(dest) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        bsSetRights(dest, Rights);
    }
    return QString();
}

// Everything in a backup set or a staged company, the set's "P2P" folder
// included, is the user's alone (the engine and the settings writer make
// files of their own).
void bsMakeTreePrivate(const QString& Folder)
{
    MakePrivate(Folder);
    for (const QFileInfo& f : QDir(Folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot)) {
        if (f.isSymLink())
            continue;
        if (f.isDir())
            bsMakeTreePrivate(f.absoluteFilePath());
        else
            MakePrivate(f.absoluteFilePath());
    }
}

bool bsIsLog(const QString& Name)
{
    return Name.endsWith(QLatin1String(".log"), Qt::CaseInsensitive);
}

QByteArray bsReadAll(const QString& File, bool* Ok)
{
    QFile f(File);
    *Ok = f.open(QIODevice::ReadOnly);
    return *Ok ? f.readAll() : QByteArray();
}

// The logs record what happened, up to this moment: what another copy of the
// company holds never takes their place. Every log in From ("*.log": the
// daily trace logs, the peers' transfer logs) goes into Into. Where Into
// holds the same log, the copy that holds the other whole is taken (a log
// only grows, so the later copy holds the earlier one); otherwise Into's
// lines come first and From's after them, so that neither is lost. Empty on
// success.
QString bsKeepLogs(const QString& From, const QString& Into, bsRights Rights)
{
    if (!bsIsDir(From) || !bsIsDir(Into))
        return QString();
    for (const QFileInfo& f : QDir(From).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (f.isSymLink() || !bsIsLog(f.fileName()))
            continue;
        bool ok = false;
        const QByteArray newer = bsReadAll(f.absoluteFilePath(), &ok);
        if (!ok)
            return QStringLiteral("ログを読めません: ") + f.absoluteFilePath();
        // The same log under another case of its name is the same log.
        QString dest = QDir(Into).filePath(f.fileName());
        const QStringList same = QDir(Into).entryList({f.fileName()}, QDir::Files | QDir::Hidden | QDir::System);
        if (!same.isEmpty())
            dest = QDir(Into).filePath(same.first());
        QByteArray merged = newer;
        if (QFileInfo(dest).isFile()) {
            const QByteArray older = bsReadAll(dest, &ok);
            if (!ok)
                return QStringLiteral("ログを読めません: ") + dest;
            if (older.contains(newer))
                continue;
            if (!newer.contains(older))
                merged = older + newer;
        }
        QString why;
        if (!WriteFileAtomically(dest, merged, &why))
            return QStringLiteral("ログを書き込めません: ") + dest + QStringLiteral(" (") + why + u')';
        bsSetRights(dest, Rights);
    }
    return QString();
}

bool bsMatchesAny(const QString& Name, const QStringList& Masks)
{
    for (const QString& m : Masks) {
        if (MatchesMask(Name, m))
            return true;
    }
    return false;
}

// Forces a file's data to the disk (the swap that follows must not
// publish a set whose content is still in the cache).
void bsSync(const QString& Path)
{
    QFile f(Path);
    if (f.open(QIODevice::ReadOnly))
        ::fsync(f.handle());
}

void bsSyncTree(const QString& Folder)
{
    for (const QFileInfo& f : QDir(Folder).entryInfoList(QDir::Files | QDir::Hidden))
        bsSync(f.absoluteFilePath());
    if (bsIsDir(Folder + QStringLiteral("/P2P")))
        bsSyncTree(Folder + QStringLiteral("/P2P"));
}

QString bsScratchDatabase(const QString& Tag)
{
    ForcePrivateFolder(BackupScratchFolder());
    return QDir(BackupScratchFolder())
        .filePath(QStringLiteral("%1-%2.fdb").arg(Tag).arg(QCoreApplication::applicationPid()));
}

// Restores Fbk into Database (replacing nothing) and checks it: sound, a
// company database, data version within the bounds. Empty when usable.
QString bsRestoreAndCheck(const QString& Fbk, const QString& Database, int MinVersion, int MaxVersion, int* Version,
                          TRestoreRefusal* Kind = nullptr)
{
    TRestoreRefusal dummy = rrNone;
    TRestoreRefusal& kind = Kind ? *Kind : dummy;
    kind = rrUnusable;
    const TFbServerLogin login = FbEmbeddedLogin();
    QFile::remove(Database);
    try {
        FbServiceRestore(QString(), Fbk, Database, login, false);
    } catch (const std::exception& e) {
        QFile::remove(Database);
        return QStringLiteral("バックアップのデータベースを復元できません。\n") + bsWhy(e);
    }
    MakePrivate(Database);
    try {
        FbServiceRepairValidate(QString(), Database, login, true);
    } catch (const std::exception& e) {
        kind = rrDamaged;
        return QStringLiteral("バックアップのデータベースが破損しています。\n") + bsWhy(e);
    }
    const int v = DataVersionOfFile(Database);
    if (Version)
        *Version = v;
    // A company database always holds its control row with its version.
    if (v <= 0)
        return QStringLiteral("バックアップのデータベースはＱＢ２の会社データではありません。");
    if (MaxVersion > 0 && v > MaxVersion) {
        kind = rrNewer;
        return QStringLiteral("復元データのバージョンよりプログラムのバージョンが古いため復元できません");
    }
    if (v < MinVersion) {
        kind = rrOlder;
        return QStringLiteral("復元データのバージョンが古いため復元できません。");
    }
    kind = rrNone;
    return QString();
}

} // namespace

// ---- places ----------------------------------------------------------------

QString CompanyCode3(int CompanyCd)
{
    return QStringLiteral("%1").arg(CompanyCd, 3, 10, QLatin1Char('0'));
}

QString AutoBackupFolder(int CompanyCd)
{
    return UserDataFolder() + QStringLiteral("/BackUp/") + CompanyCode3(CompanyCd);
}

QString ValidationFolder(int CompanyCd)
{
    return UserDataFolder() + QStringLiteral("/VAL/") + CompanyCode3(CompanyCd);
}

QString BackupScratchFolder()
{
    return UserDataFolder() + QStringLiteral("/TMP");
}

namespace {
QString& bsP2PRoot()
{
    static QString root;
    return root;
}
} // namespace

void SetCompanyP2PRoot(const QString& Folder)
{
    bsP2PRoot() = Folder;
}

QString CompanyP2PFolder(int CompanyCd)
{
    if (bsP2PRoot().isEmpty() && CompanyCd == TLK_EXEINFO.CompanyCd)
        return GetP2PDataFolder(true);
    const QString root = bsP2PRoot().isEmpty() ? GetP2PFolder(true) : bsP2PRoot();
    return root + QStringLiteral("/DATA") + CompanyCode3(CompanyCd);
}

QString BackupFbkName(int CompanyCd)
{
    return QStringLiteral("WGNDT") + CompanyCode3(CompanyCd) + QStringLiteral(".FBK");
}

// ---- folders ---------------------------------------------------------------

bool SwapFolders(const QString& A, const QString& B)
{
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, QFile::encodeName(A).constData(), AT_FDCWD, QFile::encodeName(B).constData(),
                    RENAME_EXCHANGE) == 0)
        return true;
#endif
    // Without an exchange of the file system: three renames; a kill between
    // them is put right by RecoverFolderSwap.
    const QString parked = A + QStringLiteral(".old");
    RemoveFolderTree(parked);
    if (!QDir().rename(A, parked))
        return false;
    if (!QDir().rename(B, A)) {
        QDir().rename(parked, A);
        return false;
    }
    if (!QDir().rename(parked, B))
        return false;
    return true;
}

bool RemoveFolderTree(const QString& Folder)
{
    if (Folder.isEmpty())
        return false;
    QDir d(Folder);
    if (!d.exists())
        return true;
    return d.removeRecursively();
}

void RecoverFolderSwap(const QString& Folder)
{
    if (!bsIsDir(Folder)) {
        if (bsIsDir(Folder + QStringLiteral(".old")))
            QDir().rename(Folder + QStringLiteral(".old"), Folder);
        else if (bsIsDir(Folder + QStringLiteral(".safe")))
            QDir().rename(Folder + QStringLiteral(".safe"), Folder);
    } else {
        RemoveFolderTree(Folder + QStringLiteral(".old"));
    }
    RemoveFolderTree(Folder + QStringLiteral(".new"));
    RemoveFolderTree(Folder + QStringLiteral(".restore"));
}

// ---- writing ---------------------------------------------------------------

QString WriteBackupSet(const TBackupSetSource& Source, const QString& Target,
                       const std::function<bool(const QString& NewFolder)>& BeforeSwap)
{
    RecoverFolderSwap(Target);
    const QString next = Target + QStringLiteral(".new");
    RemoveFolderTree(next);
    const QString dbName = QFileInfo(Source.DatabaseFile).fileName();
    const QString fbkName = BackupFbkName(Source.CompanyCd);
    auto fail = [&](const QString& why) {
        RemoveFolderTree(next);
        return why;
    };
    QString why = bsCopyFlat(Source.DataFolder, next, [&](const QString& name) {
        return name.compare(dbName, Qt::CaseInsensitive) == 0 || name.compare(fbkName, Qt::CaseInsensitive) == 0
            || name.endsWith(QLatin1String(".$$$"));
    });
    if (!why.isEmpty())
        return fail(why);
    if (QFileInfo::exists(Source.DatabaseFile)) {
        const int version = DataVersionOfFile(Source.DatabaseFile);
        const QString fbk = QDir(next).filePath(fbkName);
        try {
            FbServiceBackup(QString(), Source.DatabaseFile, fbk, FbEmbeddedLogin());
        } catch (const std::exception& e) {
            return fail(QStringLiteral("データベースをバックアップできません。\n") + bsWhy(e));
        }
        MakePrivate(fbk);
        // The set counts only when it restores into a sound company of the
        // same data version.
        const QString scratch = bsScratchDatabase(QStringLiteral("verify"));
        int restored = -1;
        why = bsRestoreAndCheck(fbk, scratch, 0, 0, &restored);
        QFile::remove(scratch);
        if (why.isEmpty() && restored != version)
            why = QStringLiteral("バックアップの検証でデータのバージョンが一致しません。");
        if (!why.isEmpty())
            return fail(QStringLiteral("バックアップの検証に失敗しました。\n") + why);
    }
    why = bsCopyFlat(Source.P2PFolder, next + QStringLiteral("/P2P"),
                     [&](const QString& name) { return bsMatchesAny(name, Source.P2PExclude); });
    if (!why.isEmpty())
        return fail(why);
    if (BeforeSwap && !BeforeSwap(next))
        return fail(QStringLiteral("バックアップの情報を書き込めません。"));
    bsMakeTreePrivate(next);
    bsSyncTree(next);
    if (bsIsDir(Target)) {
        if (!SwapFolders(Target, next))
            return fail(QStringLiteral("前回のバックアップデータを置き換えられません: ") + Target);
        RemoveFolderTree(next);
    } else {
        ForcePrivateFolder(QFileInfo(Target).absolutePath());
        if (!QDir().rename(next, Target))
            return fail(QStringLiteral("バックアップデータを保存できません: ") + Target);
    }
    return QString();
}

// ---- reading ---------------------------------------------------------------

namespace {

// Reads a backup's description from Section of the settings file Ini, which
// comes from outside: false (nothing read) when the file is above 1 MB, has
// a line above 4,096 characters or cannot be read. Names: the company names
// and the last slip date, which only a set's own settings file carries.
bool bsReadDescription(const QString& Ini, const QString& Section, bool Names, TBackupSetInfo& Info)
{
    QFile f(Ini);
    bool sane = f.size() <= kMaxSettingsBytes && f.open(QIODevice::ReadOnly);
    while (sane && !f.atEnd()) {
        if (f.readLine(kMaxSettingsLine + 2).size() > kMaxSettingsLine)
            sane = false;
    }
    f.close();
    if (!sane)
        return false;
    Info.HasSettings = true;
    auto rd = [&](const char* key) { return ReadProfileString(Ini, Section, QLatin1String(key)).trimmed(); };
    Info.Version = rd("Version");
    Info.DispVersion = rd("DispVersion");
    Info.LastBackup = rd("LastBackup");
    Info.LastBackupDate = rd("LastBackupDate");
    Info.LastBackupTime = rd("LastBackupTime");
    if (Names) {
        Info.ClientName2 = rd("ClientName2");
        Info.ClientName = rd("ClientName");
        Info.LastSlipDate = rd("LastSlipDate");
    }
    return true;
}

} // namespace

TBackupSetInfo ReadBackupSetInfo(const QString& Folder, int CompanyCd, QString* Problem)
{
    TBackupSetInfo info;
    QString problem;
    auto note = [&](const QString& why) {
        if (problem.isEmpty())
            problem = why;
    };
    const QString prefix = QStringLiteral("WGNDT") + CompanyCode3(CompanyCd) + QLatin1Char('.');
    const QFileInfoList entries =
        QDir(Folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : entries) {
        if (!bsPlainName(f.fileName())) {
            note(QStringLiteral("バックアップデータに不正な名前のファイルがあります: ") + f.fileName());
        } else if (f.isSymLink()) {
            note(QStringLiteral("バックアップデータにリンクがあります: ") + f.fileName());
        } else if (f.isDir()) {
            if (f.fileName().compare(QLatin1String("P2P"), Qt::CaseInsensitive) != 0) {
                note(QStringLiteral("バックアップデータに不明なフォルダがあります: ") + f.fileName());
                continue;
            }
            for (const QFileInfo& p : QDir(f.absoluteFilePath())
                                          .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot)) {
                if (!bsPlainName(p.fileName()) || p.isSymLink() || !p.isFile())
                    note(QStringLiteral("バックアップデータの P2P に不正なものがあります: ") + p.fileName());
            }
        } else if (!f.isFile()) {
            note(QStringLiteral("バックアップデータに不正なものがあります: ") + f.fileName());
        } else if (f.fileName().startsWith(prefix, Qt::CaseInsensitive)) {
            info.HasDatabase = true;
        }
    }
    const QString ini = QDir(Folder).filePath(QStringLiteral("QBKANYO.INI"));
    if (QFileInfo::exists(ini) && !bsReadDescription(ini, QStringLiteral("Control"), true, info))
        note(QStringLiteral("バックアップデータの設定ファイルが読めません。"));
    if (Problem)
        *Problem = problem;
    return info;
}

bool IsMultiVolumeSet(const QString& Folder)
{
    return !Folder.isEmpty() && QFileInfo::exists(QDir(Folder).filePath(QStringLiteral("@@BCPY@@.@@@")));
}

TBackupSetInfo ReadBackupManifestInfo(const QString& Manifest, int CompanyCd)
{
    TBackupSetInfo info;
    info.MultiVolume = true;
    const QString section = CompanyCode3(CompanyCd);
    TBackupSetInfo read = info;
    if (QFileInfo(Manifest).isFile() && bsReadDescription(Manifest, section, false, read)
        && GetNumericSections(Manifest).contains(section))
        info = read;
    return info;
}

QString RestoreBackupSet(const QString& Set, const TBackupSetSource& Target, int MinDataVersion,
                         TRestoreRefusal* Kind)
{
    TRestoreRefusal dummy = rrNone;
    TRestoreRefusal& kind = Kind ? *Kind : dummy;
    kind = rrUnusable;
    QString why;
    ReadBackupSetInfo(Set, Target.CompanyCd, &why);
    if (!why.isEmpty())
        return why;
    const QString fbk = QDir(Set).filePath(BackupFbkName(Target.CompanyCd));
    if (!QFileInfo(fbk).isFile())
        return QStringLiteral("バックアップデータにデータベースがありません。");
    RecoverFolderSwap(Target.DataFolder);
    const QString stage = Target.DataFolder + QStringLiteral(".restore");
    const QString p2pStage = Target.P2PFolder + QStringLiteral(".restore");
    auto fail = [&](const QString& text) {
        RemoveFolderTree(stage);
        RemoveFolderTree(p2pStage);
        return text;
    };
    RemoveFolderTree(stage);
    RemoveFolderTree(p2pStage);
    why = bsCopyFlat(Set, stage, [&](const QString& name) {
        return name.compare(BackupFbkName(Target.CompanyCd), Qt::CaseInsensitive) == 0;
    });
    if (!why.isEmpty())
        return fail(why);
    const QString db = QDir(stage).filePath(QFileInfo(Target.DatabaseFile).fileName());
    why = bsRestoreAndCheck(fbk, db, MinDataVersion, QB2_DATA_VERSION, nullptr, &kind);
    if (!why.isEmpty())
        return fail(why);
    kind = rrSwap;
    why = bsCopyFlat(Set + QStringLiteral("/P2P"), p2pStage, {}, bsRights::Exchange);
    if (!why.isEmpty())
        return fail(why);
    // The logs written since the backup stay; the set's copies of them do
    // not take their place.
    why = bsKeepLogs(Target.DataFolder, stage, bsRights::Private);
    if (why.isEmpty())
        why = bsKeepLogs(Target.P2PFolder, p2pStage, bsRights::Exchange);
    if (!why.isEmpty())
        return fail(why);
    bsMakeTreePrivate(stage);
    bsSyncTree(stage);
    // The company folder is exchanged whole: old or new, never a mixture.
    auto swapIn = [](const QString& folder, const QString& staged, bsRights rights) {
        const QString safe = folder + QStringLiteral(".safe");
        RemoveFolderTree(safe);
        if (!bsIsDir(folder)) {
            bsMakeFolder(QFileInfo(folder).absolutePath(), rights);
            return QDir().rename(staged, folder);
        }
        if (!SwapFolders(folder, staged))
            return false;
        return QDir().rename(staged, safe);
    };
    if (!swapIn(Target.DataFolder, stage, bsRights::Private))
        return fail(QStringLiteral("会社データを置き換えられません: ") + Target.DataFolder);
    if (!swapIn(Target.P2PFolder, p2pStage, bsRights::Exchange)) {
        RollBackRestoredCompany(Target);
        return fail(QStringLiteral("ピアＰＣ用データを置き換えられません: ") + Target.P2PFolder);
    }
    kind = rrNone;
    return QString();
}

void CommitRestoredCompany(const TBackupSetSource& Target)
{
    RemoveFolderTree(Target.DataFolder + QStringLiteral(".safe"));
    RemoveFolderTree(Target.P2PFolder + QStringLiteral(".safe"));
}

bool RollBackRestoredCompany(const TBackupSetSource& Target)
{
    bool ok = true;
    const std::pair<QString, bsRights> folders[] = {{Target.DataFolder, bsRights::Private},
                                                    {Target.P2PFolder, bsRights::Exchange}};
    for (const auto& [folder, rights] : folders) {
        const QString safe = folder + QStringLiteral(".safe");
        if (!bsIsDir(safe))
            continue;
        if (bsIsDir(folder)) {
            if (!SwapFolders(folder, safe)) {
                ok = false;
                continue;
            }
            // What was logged while the restored company was tried (the
            // reason it failed among it) stays with the company put back.
            bsKeepLogs(safe, folder, rights);
            RemoveFolderTree(safe);
        } else if (!QDir().rename(safe, folder)) {
            ok = false;
        }
    }
    return ok;
}

int DataVersionOfFile(const QString& DatabaseFile)
{
    if (!QFileInfo(DatabaseFile).isFile())
        return -1;
    try {
        TFDConnection conn;
        conn.Params->SetDatabase(DatabaseFile);
        conn.Open();
        const QVariant v = conn.ExecSQLScalar(QStringLiteral("SELECT MAX(QB2VERSION) FROM QB_CTRLINFO"));
        conn.Close();
        return v.isNull() ? 0 : v.toInt();
    } catch (const std::exception&) {
        return -1;
    }
}
