#include "controls/ssFileControl.h"

#include "platform/vcl/Forms.h"
#include "platform/maker/Library.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Streams.h"
#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "controls/ssMessageDialog.h"
#include "controls/ssSysWrappers.h"
#include "util/ssDate.h"
#include "util/ssDirectory.h"
#include "util/ssFileInfo.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ssFcDevice = QStringLiteral("装置 ");
const QString ssFcNotReady = QStringLiteral("の準備が出来ていません");
const QString ssFcProtected = QStringLiteral("に書き込みが出来ません");
const QString ssFcNotFormat = QStringLiteral("はフォーマットされていません");
const QString ssFcError = QStringLiteral("のエラーです");
const QString ssFcCheck = QStringLiteral("確認してください");
const QString ssFcMakeWritable = QStringLiteral("書き込み可の状態にしてください");
const QString ssFcDeleteFailed = QStringLiteral("フォルダの削除に失敗しました。");
const QString ssFcStopped = QStringLiteral("処理を中止します。");

constexpr int ssFcWriteTestTries = 100;

// The component's path forms: "\" counts as "/", a folder path ends with
// one, an empty name is every file, a pattern without extension gets ".*".
// A name without a separator at its end is never taken for a folder.
struct TssFcSplit {
    QString Folder;
    QString Pattern;
    bool IsFolder = false;
};

TssFcSplit ssFcSplitFilePath(const QString& Native)
{
    TssFcSplit r;
    const qsizetype i = Native.lastIndexOf(u'/');
    r.Folder = i < 0 ? QStringLiteral("./") : Native.left(i + 1);
    r.Pattern = Native.mid(i + 1);
    r.IsFolder = r.Pattern.isEmpty();
    if (r.Pattern.isEmpty())
        r.Pattern = QStringLiteral("*.*");
    else if (ssFoHasWildcard(r.Pattern) && !r.Pattern.contains(u'.'))
        r.Pattern += QStringLiteral(".*");
    return r;
}

QString ssFcAbsolute(const QString& Native)
{
    const bool folder = Native.endsWith(u'/');
    QString p = QDir::cleanPath(QDir::isAbsolutePath(Native) ? Native : QDir::currentPath() + u'/' + Native);
    if (folder && !p.endsWith(u'/'))
        p += u'/';
    return p;
}

bool ssFcInside(const QString& Inner, const QString& Outer)
{
    const QString i = QFileInfo(Inner).canonicalFilePath();
    const QString o = QFileInfo(Outer).canonicalFilePath();
    if (i.isEmpty() || o.isEmpty())
        return false;
    return i == o || i.startsWith(o == u"/" ? o : o + u'/');
}

void ssFcProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// A folder of the common-folder object as a local path; empty when it is
// unknown.
QString ssFcCommonFolder(QString (TssCommonFolder::*Get)())
{
    try {
        const QString f = (GetCommonFolderObject()->*Get)();
        return f.isEmpty() ? QString() : QDir::cleanPath(ssFoNativePath(f));
    } catch (const Exception&) {
        return {};
    }
}

} // namespace

// ---- TssFCDialog ----

void TssFCDialog::Assign(const TssFCDialog& Source)
{
    Title = Source.Title;
    Caption = Source.Caption;
    ScreenCenter = Source.ScreenCenter;
    Top = Source.Top;
    Left = Source.Left;
}

// ---- TfmFileControl ----

TfmFileControl::TfmFileControl(TComponent* AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("fmFileControl"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    // A dialog border without border icons, above every other window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    lblCaption = new TLabel(this, this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->SetAlignment(TAlignment::taCenter);
    ani = new TssAnimate(this, this);
    ani->setObjectName(QStringLiteral("ani"));
    ani->SetBounds(11, 35, 304, 60);
    SetIsCopy(true);
    SetCaptionStr(QString());
}

TfmFileControl::~TfmFileControl() = default;

QString TfmFileControl::CaptionStr() const
{
    return lblCaption->Caption();
}

void TfmFileControl::SetCaptionStr(const QString& Value)
{
    constexpr int clientWidth = 325;
    lblCaption->SetCaption(Value);
    const int labelHeight = lblCaption->sizeHint().height();
    lblCaption->SetBounds(0, 10, clientWidth, labelHeight);
    int clientHeight;
    if (!Value.isEmpty()) {
        ani->SetTop(lblCaption->y() + 20);
        clientHeight = labelHeight + ani->Height() + 30;
    } else {
        ani->SetTop(10);
        clientHeight = ani->Height() + 20;
    }
    lblCaption->setVisible(!Value.isEmpty());
    setFixedSize(clientWidth, clientHeight);
    CentreAnimation();
}

void TfmFileControl::SetIsCopy(bool Value)
{
    FIsCopy = Value;
    ani->SetCommonAVI(Value ? TCommonAVI::aviCopyFiles : TCommonAVI::aviDeleteFile);
    CentreAnimation();
}

void TfmFileControl::CentreAnimation()
{
    ani->SetLeft((325 - ani->Width()) / 2);
}

void TfmFileControl::showEvent(QShowEvent* e)
{
    TForm::showEvent(e);
    ani->SetActive(true);
}

void TfmFileControl::hideEvent(QHideEvent* e)
{
    ani->SetActive(false);
    TForm::hideEvent(e);
}

// ---- TssFileControl ----

TssFileControl::TProgressScope::TProgressScope(TssFileControl* Owner, bool IsCopy)
    : FOwner(Owner), FOpened(Owner->FProgress == nullptr)
{
    if (FOpened)
        FOwner->ShowProgress(IsCopy);
}

TssFileControl::TProgressScope::~TProgressScope()
{
    if (FOpened)
        FOwner->HideProgress();
}

TssFileControl::TssFileControl(TComponent* AOwner)
    : TComponent(AOwner), FDialog(std::make_unique<TssFCDialog>())
{
    if (auto* form = dynamic_cast<TForm*>(AOwner))
        FDialog->Title = form->Caption();
    else
        FDialog->Title = ApplicationTitle();
}

TssFileControl::~TssFileControl()
{
    HideProgress();
}

bool TssFileControl::Begin()
{
    FFileCount = 0;
    FErrorCode = 0;
    FErrorFile.clear();
    bisProhibited = false;
    return true;
}

bool TssFileControl::Fail(Cardinal Code, const QString& File)
{
    FErrorCode = Code;
    FErrorFile = File;
    DoError();
    return false;
}

void TssFileControl::DoError()
{
    if (FProgress)
        FProgress->Hide();
    if (OnError)
        OnError(this);
}

void TssFileControl::ShowProgress(bool IsCopy)
{
    if (!EnabledDialog || FProgress)
        return;
    FProgress = new TfmFileControl(nullptr);
    FProgress->SetIsCopy(IsCopy);
    FProgress->SetCaption(FDialog->Title);
    FProgress->SetCaptionStr(FDialog->Caption);
    if (FDialog->ScreenCenter) {
        FProgress->Position = TPosition::poScreenCenter;
    } else {
        QPoint at(0, 0);
        if (auto* form = dynamic_cast<TForm*>(Owner()))
            at = form->frameGeometry().topLeft();
        FProgress->Position = TPosition::poDesigned;
        FProgress->move(at.x() + FDialog->Left, at.y() + FDialog->Top);
    }
    FProgress->Show();
    FProgress->repaint();
    ssFcProcessMessages();
}

void TssFileControl::HideProgress()
{
    delete FProgress;
    FProgress = nullptr;
}

// ---- drive checks ----

QString TssFileControl::DriveQuestionText(QChar Drive, const QString& Reason, const QString& Request)
{
    return ssFcDevice + Drive.toUpper() + QStringLiteral(": ") + Reason + u'\r' + Request;
}

int TssFileControl::DriveQuestion(const QString& Text)
{
    // The control set's message dialog, centred on the screen, Retry first
    // in focus.
    TssMessageDialog dlg(Owner());
    dlg.Title = QStringLiteral("確認");
    dlg.Msg = Text;
    dlg.IconType = mtWarning;
    dlg.SetButtons({dbkCancel, dbkRetry});
    dlg.DefaultButton = dbkRetry;
    return dlg.Execute() == dmrRetry ? mrRetry : mrCancel;
}

int TssFileControl::DrvNotReadyDlg(QChar Drive)
{
    return DriveQuestion(DriveQuestionText(Drive, ssFcNotReady, ssFcCheck));
}

int TssFileControl::DrvProtectedDlg(QChar Drive)
{
    return DriveQuestion(DriveQuestionText(Drive, ssFcProtected, ssFcMakeWritable));
}

int TssFileControl::DrvNotFormatDlg(QChar Drive)
{
    return DriveQuestion(DriveQuestionText(Drive, ssFcNotFormat, ssFcCheck));
}

int TssFileControl::DrvErrorDlg(QChar Drive)
{
    return DriveQuestion(DriveQuestionText(Drive, ssFcError, ssFcCheck));
}

Cardinal TssFileControl::DriveReadError(QChar Drive)
{
    // The system's test changed into the drive's root and back; asking the
    // root's volume answers the same (no drive, no medium, no access)
    // without moving the process's current folder.
    FDriveFileSystem.clear();
    const QString root = QString(Drive.toUpper()) + QStringLiteral(":\\");
    TVolumeInformation info;
    if (!GetVolumeInformation(root, info)) {
        const Cardinal err = GetLastError();
        return err ? err : ERROR_NOT_READY;
    }
    FDriveFileSystem = info.FileSystemName;
    const QString local = ToLocalPath(root);
    if (::access(QFile::encodeName(local).constData(), X_OK) != 0)
        return WinErrorFromOsError(errno, local);
    return 0;
}

Cardinal TssFileControl::DriveWriteError(QChar Drive)
{
    const QString root = QString(Drive.toUpper()) + QStringLiteral(":\\");
    QString local = ToLocalPath(root);
    if (local.isEmpty())
        return ERROR_PATH_NOT_FOUND;
    if (!local.endsWith(u'/'))
        local += u'/';
    auto freeName = [&local]() -> QString {
        for (int i = 0; i < ssFcWriteTestTries; ++i) {
            const QString name = QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).toUpper();
            if (!ssFoExists(local + name))
                return local + name;
        }
        return {};
    };
    auto fileTest = [](const QString& Path) -> Cardinal {
        const QByteArray p = QFile::encodeName(Path);
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return WinErrorFromOsError(errno, Path);
        ::close(fd);
        ::unlink(p.constData());
        return 0;
    };
    const QString name = freeName();
    if (name.isEmpty())
        return ERROR_ALREADY_EXISTS;
    QString fs = FDriveFileSystem;
    if (fs.isEmpty()) {
        TVolumeInformation info;
        if (GetVolumeInformation(root, info))
            fs = info.FileSystemName;
    }
    if (fs != u"NTFS")
        return fileTest(name);
    // NTFS: a folder with a file in it, as the system's own test made.
    if (::mkdir(QFile::encodeName(name).constData(), 0700) != 0) {
        const Cardinal err = fileTest(name);
        if (err == ERROR_WRITE_PROTECT)
            return err;
        if (err == ERROR_ACCESS_DENIED && GetDriveType(root) == DRIVE_REMOTE)
            return err;
        return 0;
    }
    const Cardinal err = fileTest(name + QStringLiteral("/") + QFileInfo(name).fileName());
    ::rmdir(QFile::encodeName(name).constData());
    return err;
}

bool TssFileControl::DrvCheck(QChar Drive, Word Mode)
{
    const bool write = (Mode & 0x3) != 0;
    for (;;) {
        Cardinal err = DriveReadError(Drive);
        if (err == 0 && !(Mode == 0 && FDriveFileSystem == u"CDFS"))
            err = DriveWriteError(Drive);
        if (err == 0)
            return true;
        int answer;
        if (err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT || err == ERROR_NETWORK_ACCESS_DENIED) {
            if (!write)
                return true; // reading from a protected medium is fine
            answer = DrvProtectedDlg(Drive);
        } else if (err == ERROR_NOT_READY) {
            answer = DrvNotReadyDlg(Drive);
        } else if (err == ERROR_GEN_FAILURE) {
            answer = DrvNotFormatDlg(Drive);
        } else {
            answer = DrvErrorDlg(Drive);
        }
        if (answer != mrRetry) {
            FErrorCode = err;
            return false;
        }
    }
}

Cardinal TssFileControl::DrvStatus(QChar Drive)
{
    const Cardinal err = DriveReadError(Drive);
    return err ? err : DriveWriteError(Drive);
}

// ---- the operations ----

bool TssFileControl::ssCopyFile(const QString& sSrc, const QString& sDst)
{
    Begin();
    if (sSrc.isEmpty() || sDst.isEmpty())
        return Fail(SS_ERROR_NOT_SUPPORTED, QString());
    if (ssFoEndsWithSep(sSrc) && !ssFoEndsWithSep(sDst))
        return Fail(SS_ERROR_NOT_SUPPORTED, QString());
    if (EnableDrvCheck) {
        if (ssFoHasDrive(sSrc) && !DrvCheck(sSrc[0], 0)) {
            DoError();
            return false;
        }
        if (ssFoHasDrive(sDst) && !DrvCheck(sDst[0], 1)) {
            DoError();
            return false;
        }
    }
    const QString src = ssFoNativePath(sSrc);
    const QString dst = ssFoNativePath(sDst);
    if (src.isEmpty())
        return Fail(ssFoHasDrive(sSrc) ? ERROR_INVALID_DRIVE : ERROR_BAD_NETPATH, sSrc);
    if (dst.isEmpty())
        return Fail(ssFoHasDrive(sDst) ? ERROR_INVALID_DRIVE : ERROR_BAD_NETPATH, sDst);
    TProgressScope progress(this, true);
    return TransferTree(TOpKind::Copy, src, dst);
}

bool TssFileControl::ssMoveFile(const QString& sPath, const QString& sDstFolder)
{
    Begin();
    if (sPath.isEmpty() || sDstFolder.isEmpty())
        return Fail(SS_ERROR_NOT_SUPPORTED, QString());
    const QString dstFolder = ssFoEndsWithSep(sDstFolder) ? sDstFolder : sDstFolder + u'\\';
    if (EnableDrvCheck) {
        if (ssFoHasDrive(sPath) && !DrvCheck(sPath[0], 0)) {
            DoError();
            return false;
        }
        if (ssFoHasDrive(dstFolder) && !DrvCheck(dstFolder[0], 1)) {
            DoError();
            return false;
        }
    }
    const QString src = ssFoNativePath(sPath);
    const QString dst = ssFoNativePath(dstFolder);
    if (src.isEmpty())
        return Fail(ssFoHasDrive(sPath) ? ERROR_INVALID_DRIVE : ERROR_BAD_NETPATH, sPath);
    if (dst.isEmpty())
        return Fail(ssFoHasDrive(dstFolder) ? ERROR_INVALID_DRIVE : ERROR_BAD_NETPATH, dstFolder);
    TProgressScope progress(this, true);
    return TransferTree(TOpKind::Move, src, dst);
}

bool TssFileControl::ssDeleteFile(const QString& sPath)
{
    Begin();
    if (sPath.isEmpty())
        return Fail(SS_ERROR_NOT_SUPPORTED, QString());
    if (EnableDrvCheck && ssFoHasDrive(sPath) && !DrvCheck(sPath[0], 1)) {
        DoError();
        return false;
    }
    const QString path = ssFoNativePath(sPath);
    if (path.isEmpty())
        return Fail(ssFoHasDrive(sPath) ? ERROR_INVALID_DRIVE : ERROR_BAD_NETPATH, sPath);
    TProgressScope progress(this, false);
    return DeleteTree(ssFcAbsolute(path));
}

// Levels before the From indexes are names found on disk and are taken as
// they are.
bool TssFileControl::TransferTree(TOpKind Kind, const QString& Src, const QString& Dst)
{
    const TssFcSplit s = ssFcSplitFilePath(Src);
    const TssFcSplit t = ssFcSplitFilePath(Dst);
    std::function<bool(const QStringList&, int, const QStringList&, int)> walk;
    walk = [&](const QStringList& SL, int SFrom, const QStringList& TL, int TFrom) -> bool {
        const int sw = ssFoFirstWildLevel(SL, SFrom);
        const int tw = ssFoFirstWildLevel(TL, TFrom);
        if (sw < 0 && tw < 0)
            return TransferFolderFiles(Kind, ssFoJoinLevels(SL), s.Pattern, ssFoJoinLevels(TL), t.Pattern);
        if (sw < 0) {
            const QStringList ntl = ssFoResolveWildcardFolders(SL, TL, TFrom);
            return walk(SL, SFrom, ntl, static_cast<int>(ntl.size()));
        }
        const bool mapTarget = ssFoWildLevelCount(TL, TFrom) >= ssFoWildLevelCount(SL, SFrom);
        for (const TssFoEntry& e : ssFoFindEntries(ssFoJoinLevels(SL.mid(0, sw)), SL[sw], true,
                                                   Attribute.Contains(TssFileAttr::atHidden),
                                                   Attribute.Contains(TssFileAttr::atSystem))) {
            // A move never goes through a link into what it points to.
            if (!e.IsDir || (Kind == TOpKind::Move && e.IsLink))
                continue;
            QStringList nsl = SL;
            nsl[sw] = e.Name;
            bool ok;
            if (mapTarget) {
                QStringList ntl = TL;
                ntl[tw] = ssFoApplyRenameMask(e.Name, TL[tw]);
                ok = walk(nsl, sw + 1, ntl, tw + 1);
            } else {
                ok = walk(nsl, sw + 1, TL, TFrom);
            }
            if (!ok)
                return false;
        }
        return true;
    };
    return walk(ssFoLevels(s.Folder), 0, ssFoLevels(t.Folder), 0);
}

bool TssFileControl::CanOverwrite(const QString& Src, const QString& Dst)
{
    if (!ssFoExists(Dst))
        return true;
    if (CopyMode == TssCopyMode::cmUpdate && !(ssFoModifiedNs(Dst) < ssFoModifiedNs(Src)))
        return false;
    ssFoClearReadOnly(Dst);
    return true;
}

bool TssFileControl::TransferOne(TOpKind Kind, const QString& Src, const QString& Dst, bool Exists)
{
    int err = 0;
    if (Kind == TOpKind::Copy) {
        err = ssFoCopyFile(Src, Dst);
    } else {
        if (Exists)
            err = ssFoDeleteFile(Dst);
        if (!err)
            err = ssFoMoveFile(Src, Dst);
    }
    if (err)
        return Fail(static_cast<Cardinal>(err), Src);
    ++FFileCount;
    return true;
}

bool TssFileControl::TransferFolderFiles(TOpKind Kind, const QString& S, const QString& M, const QString& T,
                                         const QString& N)
{
    const bool wild = ssFoHasWildcard(M);
    const bool withDirs = Attribute.Contains(TssFileAttr::atDirectory);
    const auto entries = ssFoFindEntries(S, M, withDirs, Attribute.Contains(TssFileAttr::atHidden),
                                         Attribute.Contains(TssFileAttr::atSystem));
    QStringList keep;
    if (CopyFiles == TssCopyFiles::cfRestFilesDelete)
        keep = ssFoMirrorNames(entries, wild, N);

    if (CopyFiles == TssCopyFiles::cfExistFiles && !ssFoIsFolder(T))
        return true;
    if (!entries.empty())
        if (const int err = ssFoForceFolders(T))
            return Fail(static_cast<Cardinal>(err), T);

    for (const TssFoEntry& e : entries) {
        if (e.ReadOnly && !Attribute.Contains(TssFileAttr::atReadOnly))
            continue;
        const QString src = S + e.Name;
        const QString dst = T + ssFoApplyRenameMask(e.Name, N);
        // A link is moved as the link itself; a copy goes through it.
        const bool folder = e.IsDir && !(Kind == TOpKind::Move && e.IsLink);
        if (folder) {
            if (!wild)
                continue;
            if (ssFcInside(T, src) || (e.IsLink && ssFcInside(S, src)))
                continue;
            if (!ssFoIsFolder(dst)) {
                if (CopyFiles == TssCopyFiles::cfExistFiles)
                    continue;
                if (const int err = ssFoForceFolders(dst))
                    return Fail(static_cast<Cardinal>(err), src);
            }
            // A folder that is already there takes the source folder's
            // attributes as a new one does.
            ssFoCopyFolderAttributes(src, dst);
            if (!TransferFolderFiles(Kind, src + u'/', M, dst + u'/', N))
                return false;
            if (Kind == TOpKind::Move) {
                // Files that were not to be moved keep their folder.
                const int err = ssFoRemoveFolder(src);
                if (err && err != static_cast<int>(ERROR_DIR_NOT_EMPTY))
                    return Fail(static_cast<Cardinal>(err), src);
            }
            continue;
        }
        if (e.IsSpecial && Kind == TOpKind::Copy)
            continue;
        const bool exists = ssFoExists(dst);
        bool go = false;
        switch (CopyFiles) {
        case TssCopyFiles::cfExistFiles: go = exists && CanOverwrite(src, dst); break;
        case TssCopyFiles::cfNotExistFiles: go = !exists; break;
        default: go = CanOverwrite(src, dst); break;
        }
        if (go && !TransferOne(Kind, src, dst, exists))
            return false;
        ssFcProcessMessages();
    }

    if (CopyFiles == TssCopyFiles::cfRestFilesDelete)
        return DeleteRest(T, keep, withDirs);
    return true;
}

bool TssFileControl::DeleteRest(const QString& T, const QStringList& Keep, bool WithDirs)
{
    const int savedCount = FFileCount;
    const TssFileType savedAttr = Attribute;
    Attribute = TssFileType{TssFileAttr::atReadOnly, TssFileAttr::atHidden, TssFileAttr::atSystem, TssFileAttr::atDirectory};
    bool ok = true;
    try {
        for (const TssFoEntry& e : ssFoFindEntries(T, QStringLiteral("*.*"), true, true, true)) {
            if (!ssFoMirrorRemoves(e, Keep, WithDirs))
                continue;
            if (e.IsDir && !e.IsLink) {
                ok = DeleteFolderFiles(T + e.Name + u'/', QStringLiteral("*.*"), true);
            } else {
                const QString path = T + e.Name;
                if (const int err = ssFoDeleteFile(path))
                    ok = Fail(static_cast<Cardinal>(err), path);
            }
            if (!ok)
                break;
        }
    } catch (...) {
        Attribute = savedAttr;
        FFileCount = savedCount;
        throw;
    }
    Attribute = savedAttr;
    FFileCount = savedCount;
    return ok;
}

bool TssFileControl::DeleteTree(const QString& Path)
{
    const TssFcSplit sp = ssFcSplitFilePath(Path);
    std::function<bool(const QStringList&, int, bool)> walk;
    walk = [&](const QStringList& Levels, int From, bool FolderPath) -> bool {
        const int w = ssFoFirstWildLevel(Levels, From);
        if (w < 0)
            return DeleteFolderFiles(ssFoJoinLevels(Levels), sp.Pattern, FolderPath);
        // Each matching folder gives prefix + name + rest + pattern: its
        // files, not the folder itself.
        for (const TssFoEntry& e : ssFoFindEntries(ssFoJoinLevels(Levels.mid(0, w)), Levels[w], true,
                                                   Attribute.Contains(TssFileAttr::atHidden),
                                                   Attribute.Contains(TssFileAttr::atSystem))) {
            if (!e.IsDir || e.IsLink)
                continue;
            QStringList next = Levels;
            next[w] = e.Name;
            if (!walk(next, w + 1, false))
                return false;
        }
        return true;
    };
    return walk(ssFoLevels(sp.Folder), 0, sp.IsFolder);
}

bool TssFileControl::Refuse(const QString& Folder, const QString& Path, Cardinal Code)
{
    bisProhibited = true;
    QString shown = ToWindowsPath(Folder);
    ShowProtectedMessage(ProtectedText(shown));
    return Fail(Code, Path);
}

QString TssFileControl::ProtectedText(const QString& Folder)
{
    return Folder + ssFcDeleteFailed + u'\n' + ssFcStopped;
}

void TssFileControl::ShowProtectedMessage(const QString& Text)
{
    PlainMessageBox(Text);
}

bool TssFileControl::IsProtectedPath(const QString& Folder, const QString& Pattern)
{
    if (!ssFoIsFolder(Folder))
        return false;
    const QString p = QDir::cleanPath(Folder) == u"/" ? u'/' + Pattern : QDir::cleanPath(Folder) + u'/' + Pattern;
    auto same = [&p](const QString& folder) {
        if (folder.isEmpty())
            return false;
        const QString f = QDir::cleanPath(folder);
        return QString::compare(p, (f == u"/" ? f : f + u'/') + QStringLiteral("*.*"), Qt::CaseInsensitive) == 0;
    };
    // The root of a fixed drive: the file system's root and the folder of
    // every fixed letter.
    bool root = same(QStringLiteral("/"));
    for (const TDriveMapping& m : DriveMappings()) {
        if (root)
            break;
        if (!m.Folder.isEmpty() && GetDriveType(QString(m.Letter) + QStringLiteral(":\\")) == DRIVE_FIXED)
            root = same(m.Folder);
    }
    if (root) {
        Refuse(Folder, p, ERROR_ACCESS_DENIED);
        return true;
    }

    TssCommonFolder* cf = GetCommonFolderObject();
    const QString windowsDir = QDir::cleanPath(ssFoNativePath(cf->GetShellFolder(CSIDL_WINDOWS)));
    const QString systemDir = QDir::cleanPath(ssFoNativePath(cf->GetShellFolder(CSIDL_SYSTEM)));
    bool prot = same(windowsDir);
    if (!prot && !systemDir.isEmpty())
        prot = p.startsWith(systemDir + u'/', Qt::CaseInsensitive) && p.endsWith(QStringLiteral("/*.*"));
    if (!prot)
        prot = same(ssFcCommonFolder(&TssCommonFolder::GetBinFolder)) || same(ssFcCommonFolder(&TssCommonFolder::GetDataFolder))
               || same(ssFcCommonFolder(&TssCommonFolder::GetCompanyRootFolder));
    if (prot) {
        Refuse(Folder, p, ERROR_WRITE_PROTECT);
        return true;
    }
    return false;
}

bool TssFileControl::DeleteFolderFiles(const QString& Folder, const QString& Pattern, bool FolderPath, bool RootChecked)
{
    if (IsProtectedPath(Folder, Pattern))
        return false;
    const bool wild = ssFoHasWildcard(Pattern);
    const bool withDirs = Attribute.Contains(TssFileAttr::atDirectory);
    // A delete that takes folders with it stays inside the data and
    // temporary roots; a folder path removes its folder, which must lie
    // below one.
    // Below a folder that passed, the walk never leaves it (no links).
    if (withDirs && wild && !RootChecked && !ssFoInsideDeleteRoots(Folder, FolderPath))
        return Refuse(Folder, Folder + Pattern, ERROR_ACCESS_DENIED);
    if (FolderPath && ssFoIsFolder(Folder))
        ssFoClearReadOnly(Folder);

    for (const TssFoEntry& e : ssFoFindEntries(Folder, Pattern, withDirs, Attribute.Contains(TssFileAttr::atHidden),
                                               Attribute.Contains(TssFileAttr::atSystem))) {
        if (e.ReadOnly && !Attribute.Contains(TssFileAttr::atReadOnly))
            continue;
        const QString path = Folder + e.Name;
        if (e.IsDir && !e.IsLink) {
            if (!wild)
                continue;
            ssFoClearReadOnly(path);
            if (!DeleteFolderFiles(path + u'/', Pattern, false, true))
                return false;
            if (const int err = ssFoRemoveFolder(path)) {
                if (FErrorFile.isEmpty())
                    FErrorFile = path;
                FErrorCode = static_cast<Cardinal>(err);
                DoError();
                return false;
            }
        } else {
            if (const int err = ssFoDeleteFile(path)) {
                if (FErrorFile.isEmpty())
                    FErrorFile = path;
                FErrorCode = static_cast<Cardinal>(err);
                DoError();
                return false;
            }
            ++FFileCount;
        }
        ssFcProcessMessages();
    }
    if (FolderPath && ssFoExists(Folder))
        if (const int err = ssFoRemoveFolder(Folder))
            return Fail(static_cast<Cardinal>(err), Folder);
    return true;
}

// ---- trash ----

bool TssFileControl::ssRecycleDelete(const QString& sSrc, const QString& sRecyclePath)
{
    // This call moves everything, overwriting; the caller's settings come
    // back whatever happens.
    const TssFileType savedAttr = Attribute;
    const TssCopyFiles savedFiles = CopyFiles;
    const TssCopyMode savedMode = CopyMode;
    struct TRestore {
        TssFileControl* C;
        TssFileType A;
        TssCopyFiles F;
        TssCopyMode M;
        ~TRestore()
        {
            C->Attribute = A;
            C->CopyFiles = F;
            C->CopyMode = M;
        }
    } restore{this, savedAttr, savedFiles, savedMode};
    Attribute = TssFileType{TssFileAttr::atReadOnly, TssFileAttr::atHidden, TssFileAttr::atSystem, TssFileAttr::atDirectory};
    CopyFiles = TssCopyFiles::cfAllFiles;
    CopyMode = TssCopyMode::cmOverwrite;

    Begin();
    if (sSrc.isEmpty())
        return Fail(SS_ERROR_NOT_SUPPORTED, QString());
    QString base = sRecyclePath;
    if (base.isEmpty()) {
        try {
            base = GetCommonFolderObject()->GetCompanyRootFolder() + u'\\';
        } catch (const Exception&) {
            base.clear();
        }
    }
    ssVRMTrashPath trash;
    try {
        trash.SetPath(sSrc, base);
    } catch (const ETrashException&) {
        return Fail(SS_ERROR_NOT_SUPPORTED, sSrc);
    }
    FRecycleRootPath = trash.RecycleRootPath();
    bool ok = ssMoveFile(sSrc, trash.RecyclePath());
    if (ok && ssFoEndsWithSep(sSrc))
        ok = ssDeleteFile(sSrc);
    if (ok && ssFoIsFolder(ssFoNativePath(trash.RecycleDeletePath())))
        ok = PurgeOldTrash(trash.RecycleDeletePath());
    return ok;
}

bool TssFileControl::PurgeOldTrash(const QString& TrashFolder)
{
    TssDate limit = TssDate::CreateToday();
    limit.AddD(-10);
    const int limitInt = limit.GetSeirekiINT();
    QStringList old;
    TssDirWalk walk;
    walk.TargetDirectory = TrashFolder;
    walk.Recursive = false;
    walk.isDoProcessMessages = false;
    walk.OnFoundDir = [&old, limitInt](TssDirectory* dir) {
        const QString name = QFileInfo(ssFoNativePath(dir->DirName())).fileName();
        if (name.size() < 8)
            return;
        bool digits = true;
        for (int i = 0; i < 8; ++i)
            digits = digits && name[i].isDigit() && name[i].unicode() < 0x80;
        if (!digits)
            return;
        const int ymd = name.left(8).toInt();
        const TssDate d = TssDate::CreateFromSeirekiINT(ymd);
        if (d.IsGoodYMD() && ymd < limitInt)
            old << dir->DirName();
    };
    try {
        walk.Execute();
    } catch (const Exception&) {
        return Fail(ERROR_PATH_NOT_FOUND, TrashFolder);
    }
    for (const QString& folder : std::as_const(old))
        if (!ssDeleteFile(ssFoEndsWithSep(folder) ? folder : folder + u'\\'))
            return false;
    return true;
}
