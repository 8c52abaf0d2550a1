#include "shell/QBDialogs.h"

#include "controls/ssDriveSelect.h"
#include "controls/ssFileDialog.h"
#include "platform/rtl/ResStrings.h"
#include "platform/win/Drives.h"
#include "shell/QBCommon.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"
#include "util/ssBackupFolder.h"
#include "util/ssOfficeInfo.h"
#include "util/ssVersion.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {

TQBDialogHooks& QBDialogsHookStore()
{
    static TQBDialogHooks hooks;
    return hooks;
}

// What the save and open dialogs take alike from their requests.
template <class Dialog, class Request>
void FillFileDialog(Dialog& dlg, const Request& R)
{
    dlg.Title = R.Title;
    dlg.Filter = R.Filter;
    dlg.DefaultExt = R.DefaultExt;
    dlg.InitialDir = R.InitialDir;
    dlg.FileName = R.FileName;
}

// The dialogs, like the message boxes, show with the wait windows out of
// the way.
bool QBDialogsRunFolder(const QString& StartFolder, QString& Folder, const QString& Title = QString(),
                        const QString& Root = QString())
{
    TQBWaitWindowsHider hider;
    if (QBDialogsHookStore().SelectFolder)
        return QBDialogsHookStore().SelectFolder(StartFolder, Folder, Root);
    TssFolderDialog dlg;
    dlg.NewDialogStyle = true;
    if (!Title.isEmpty())
        dlg.Title = Title;
    if (!Root.isEmpty())
        dlg.SetRoot(Root);
    dlg.SetInitialDir(StartFolder);
    if (!dlg.Execute())
        return false;
    Folder = dlg.Folder();
    return true;
}

QString QBDialogsChosenPath(const TQBSaveFileRequest& Request);

// The kind of file a save dialog writes, for the folder it remembers: the
// default extension, else the first pattern of the filter; empty for none.
QString QBDialogsSaveKind(const TQBSaveFileRequest& Request)
{
    QString kind = Request.DefaultExt.trimmed();
    if (kind.isEmpty()) {
        const QStringList parts = Request.Filter.split(u'|');
        if (parts.size() >= 2)
            kind = parts.at(1).section(u';', 0, 0).trimmed();
    }
    kind = kind.toLower();
    kind.remove(QStringLiteral("*."));
    kind.remove(u'*');
    kind.remove(u'.');
    // A key of the settings file: plain letters and digits only.
    for (QChar c : kind)
        if (!c.isLetterOrNumber() || c.unicode() > 0x7e)
            return QString();
    return kind;
}

bool QBDialogsRunSave(TQBSaveFileRequest& Request)
{
    TQBWaitWindowsHider hider;
    // Without a folder of its own the dialog starts in the folder the user
    // saved this kind of file to last, else in the home folder, never in
    // the program's working folder.
    const QString kind = QBDialogsSaveKind(Request);
    const QString& name = Request.FileName;
    const bool ownFolder = IsDrivePath(name) || IsUncPath(name) || QFileInfo(name).isAbsolute() ||
                           (!Request.InitialDir.isEmpty() && QFileInfo(ToLocalPath(Request.InitialDir)).isDir());
    if (!ownFolder) {
        const QString last = kind.isEmpty() ? QString() : ReadSystemIni(QStringLiteral("SaveFolders"), kind).trimmed();
        Request.InitialDir = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
    }
    bool ok;
    if (QBDialogsHookStore().SaveFile) {
        ok = QBDialogsHookStore().SaveFile(Request);
    } else {
        TssSaveDialog dlg;
        FillFileDialog(dlg, Request);
        dlg.FilterIndex = Request.FilterIndex;
        if (Request.OverwritePrompt)
            dlg.Options << TOpenOption::ofOverwritePrompt;
        if (Request.CreatePrompt)
            dlg.Options << TOpenOption::ofCreatePrompt;
        ok = dlg.Execute();
        if (ok)
            Request.FileName = dlg.FileName;
    }
    if (ok && !kind.isEmpty() && !Request.FileName.isEmpty()) {
        const QString folder = QFileInfo(QBDialogsChosenPath(Request)).absolutePath();
        if (QFileInfo(folder).isDir())
            TryWriteSystemIni(QStringLiteral("SaveFolders"), kind, folder);
    }
    return ok;
}

// The file the user chose, as a local path; an added extension when the
// name was typed without one.
QString QBDialogsChosenPath(const TQBSaveFileRequest& Request)
{
    QString path = ToLocalPath(Request.FileName);
    if (QFileInfo(path).suffix().isEmpty() && !Request.DefaultExt.isEmpty())
        path += u'.' + Request.DefaultExt;
    return path;
}

// A folder of the program's installation ("SAMPLE", "HELP").
QString QBDialogsProgramFile(const QString& Folder, const QString& Name)
{
    // Only a plain file name: the file must stay inside that folder.
    const QString name = QFileInfo(Name).fileName();
    return GetProgramFolder() + u'/' + Folder + u'/' + name;
}

bool QBDialogsDefaultOpen(const QUrl& Url)
{
    return QDesktopServices::openUrl(Url);
}

int QBDialogsDefaultRun(const QString& Program, const QStringList& Arguments)
{
    QProcess p;
    p.setProgram(Program);
    p.setArguments(Arguments);
    p.start();
    if (!p.waitForStarted())
        return -1;
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

// The launch parameters as an argument vector: values separated by
// blanks, double quotes group a value and an empty pair of quotes is an
// empty value (the login user may be empty; its place must stay).
QStringList QBDialogsSplitParams(const QString& Params)
{
    QStringList args;
    QString cur;
    bool inQuotes = false, have = false;
    for (QChar c : Params) {
        if (c == u'"') {
            inQuotes = !inQuotes;
            have = true;
        } else if (!inQuotes && (c == u' ' || c == u'\t')) {
            if (have)
                args.append(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (have)
        args.append(cur);
    return args;
}

const QString& QBDialogsSampleKey()
{
    static const QString s = QStringLiteral("SampleFolder");
    return s;
}

} // namespace

bool RunSaveFileDialog(TQBSaveFileRequest& Request) { return QBDialogsRunSave(Request); }

bool RunOpenFileDialog(TQBOpenFileRequest& Request)
{
    TQBWaitWindowsHider hider;
    if (QBDialogsHookStore().OpenFile)
        return QBDialogsHookStore().OpenFile(Request);
    TssOpenDialog dlg;
    FillFileDialog(dlg, Request);
    dlg.EnableExtensionCheck = !Request.ExtensionError.isEmpty();
    dlg.ExtensionErrorMessage = Request.ExtensionError;
    if (!dlg.Execute())
        return false;
    Request.FileName = ToLocalPath(dlg.FileName);
    return true;
}

bool RunSelectFolderDialog(const QString& StartFolder, QString& Folder, const QString& Title, const QString& Root)
{
    return QBDialogsRunFolder(StartFolder, Folder, Title, Root);
}

TQBDialogHooks& QBDialogHooks()
{
    return QBDialogsHookStore();
}

void ResetQBDialogHooks()
{
    QBDialogsHookStore() = TQBDialogHooks();
}

// ---- folders and files -------------------------------------------------------

bool SelectExportFolder(const QString& StartFolder, QString& Folder)
{
    QString start = StartFolder;
    if (start.isEmpty() || !QFileInfo(ToLocalPath(start)).isDir())
        start = GetMyDocumentsFolder();
    QString chosen;
    if (!QBDialogsRunFolder(start, chosen) || chosen.isEmpty()) {
        Folder = StartFolder;
        return false;
    }
    Folder = chosen;
    RemoveTrailingDelimiter(Folder);
    SaveExportFolder(Folder);
    return true;
}

bool ChooseTextExportFile(QString& Folder, QString& FileName)
{
    TQBSaveFileRequest req;
    req.Title = QStringLiteral("ファイル名と切り出し先ディレクトリの指定");
    req.Filter = QStringLiteral("テキスト文書 (*.txt)|*.txt");
    req.DefaultExt = QStringLiteral("txt");
    req.InitialDir = Folder;
    req.FileName = FileName;
    if (!QBDialogsRunSave(req) || req.FileName.isEmpty())
        return false;
    const QFileInfo fi(QBDialogsChosenPath(req));
    Folder = fi.absolutePath();
    RemoveTrailingDelimiter(Folder);
    FileName = fi.completeBaseName();
    return true;
}

bool SaveSampleFile(const QString& SampleName, const QString& ProposedName)
{
    TQBSaveFileRequest req;
    req.Filter = QStringLiteral("ビットマップ (*.bmp)|*.bmp");
    req.DefaultExt = QStringLiteral("bmp");
    req.InitialDir = GetExportFolder(QBDialogsSampleKey());
    req.FileName = ProposedName;
    if (!QBDialogsRunSave(req) || req.FileName.isEmpty())
        return false;
    const QString target = QBDialogsChosenPath(req);
    if (!CopyFileTo(QBDialogsProgramFile(QStringLiteral("SAMPLE"), SampleName), target)) {
        // The table's text when it has one; the system's copy-failure text
        // otherwise.
        QString text = LoadStr(4886);
        if (text.isEmpty())
            text = QStringLiteral("ファイルの保存に失敗しました。");
        ErrorMessage(text, {dbkOk}, dbkOk, 937);
        return false;
    }
    SaveExportFolder(QFileInfo(target).absolutePath(), QBDialogsSampleKey());
    return true;
}

bool SaveHelpFile(const QString& SourceName, const QString& TargetName)
{
    TQBSaveFileRequest req;
    req.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    req.DefaultExt = QStringLiteral("pdf");
    req.InitialDir = GetMyDocumentsFolder();
    req.FileName = TargetName;
    if (!QBDialogsRunSave(req) || req.FileName.isEmpty())
        return false;
    if (!CopyFileTo(QBDialogsProgramFile(QStringLiteral("HELP"), SourceName), QBDialogsChosenPath(req))) {
        ErrorMessage(QStringLiteral("ファイルの保存に失敗しました。"), {dbkOk}, dbkOk, 0);
        return false;
    }
    return true;
}

bool OpenHelpDocument(const QString& FileName)
{
    const QString path = QBDialogsProgramFile(QStringLiteral("HELP"), FileName);
    // A manual that is not installed is named with the system's text for a
    // missing file, as the shell's open said it.
    if (!QFileInfo(path).isFile()) {
        ErrorMessage(QFileInfo(path).fileName() + u'\n' + SysErrorMessage(2), {dbkOk}, dbkOk, 0);
        return false;
    }
    if (IsCloudEdition())
        return SaveHelpFile(FileName, QFileInfo(FileName).fileName());
    if (ShellOpen(nullptr, path, QFileInfo(path).absolutePath()))
        return true;
    // No program here shows the manual.
    ErrorMessage(QFileInfo(path).fileName() + QStringLiteral("を表示できません\n処理を中止します"), {dbkOk}, dbkOk, 0);
    return false;
}

// ---- drives and backup media -------------------------------------------------

bool CheckBackupDevice(const QString& Drive, int CompanyCd, bool ForWriting, QString& Folder, QString& Message,
                       int& Code)
{
    Folder.clear();
    Message.clear();
    Code = 0;
    try {
        QString path;
        GetBackupFolder(Drive, QStringLiteral("WGN_Q2DT\\DATA") + QString::asprintf("%.3d", CompanyCd),
                        ForWriting ? 0 : 1, path, true);
        Folder = path;
        return true;
    } catch (const EBakdtException& e) {
        Code = e.ErrorCode;
        Message = e.ErrorMsg;
        Message.replace(QStringLiteral("退避"), QStringLiteral("バックアップ"));
        Message.replace(QStringLiteral("ドライブ"), QStringLiteral("装置"));
        // A code of 0 would read as success.
        if (Code == 0)
            Code = 1;
        return false;
    }
}

bool SelectDrive(const QString& Title, const QString& Message, bool WriteCheck, QString& Drive)
{
    const TssVisibleDriveTypes2 types = WriteCheck ? TssVisibleDriveTypes2(dcvDefaultTypes) : TssVisibleDriveTypes2(dcvAllTypes);
    QString initial = Drive.left(1);
    // Without a drive of the caller's, the dialog offers the folder the user
    // named last for a medium.
    if (initial.isEmpty()) {
        const QString last = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MediumFolder")).trimmed();
        const QChar l = !last.isEmpty() && QFileInfo(last).isDir() ? AssignFolderDrive(last) : QChar();
        if (!l.isNull())
            initial = QString(l);
    }
    QString chosen;
    bool ok = false;
    TQBWaitWindowsHider hider;
    if (QBDialogsHookStore().SelectDrive) {
        ok = QBDialogsHookStore().SelectDrive(Title, Message, types, initial, chosen);
    } else {
        TssDriveDialog dlg;
        dlg.Title = Title;
        dlg.Msg = Message;
        dlg.VisibleDriveTypes = types;
        dlg.InitialDRV = initial;
        try {
            ok = dlg.Execute() == 1;
        } catch (const Exception& e) {
            // The drive library is part of the installation: without it
            // there is no choice.
            ErrorMessage(e.Message(), {dbkOk}, dbkOk, 0);
            ok = false;
        }
        chosen = dlg.SelectDRV();
    }
    Drive.clear();
    if (!ok || chosen.isEmpty())
        return false;
    chosen = chosen.left(1).toUpper();
    if (WriteCheck) {
        bool writable;
        if (QBDialogsHookStore().DriveWriteCheck) {
            writable = QBDialogsHookStore().DriveWriteCheck(chosen);
        } else {
            TssDriveStatus status;
            writable = status.DrvCheck(chosen.at(0), 1);
        }
        if (!writable)
            return false;
    }
    Drive = chosen;
    const QString folder = ToLocalPath(chosen + QStringLiteral(":\\"));
    if (!folder.isEmpty())
        TryWriteSystemIni(QStringLiteral("Control"), QStringLiteral("MediumFolder"), QDir::cleanPath(folder));
    return true;
}

// ---- outside programs ---------------------------------------------------------

bool ShellOpen(TComponent* /*Owner*/, const QString& FileName, const QString& DefaultFolder, int /*WaitTime*/,
               bool /*Wait*/)
{
    if (FileName.trimmed().isEmpty())
        return false;
    QUrl url;
    const QUrl web(FileName.trimmed(), QUrl::StrictMode);
    const QString scheme = web.scheme().toLower();
    if ((scheme == u"http" || scheme == u"https") && web.isValid() && !web.host().isEmpty()) {
        url = web;
    } else {
        // Only a file that exists on this computer; never a folder, another
        // scheme or a command.
        QString path = ToLocalPath(FileName);
        if (path.isEmpty())
            return false;
        if (QFileInfo(path).isRelative() && !DefaultFolder.isEmpty())
            path = QDir(ToLocalPath(DefaultFolder)).filePath(path);
        const QFileInfo fi(path);
        if (fi.isRelative() || !fi.exists() || !fi.isFile())
            return false;
        url = QUrl::fromLocalFile(fi.absoluteFilePath());
    }
    if (QBDialogsHookStore().OpenUrl)
        return QBDialogsHookStore().OpenUrl(url);
    return QBDialogsDefaultOpen(url);
}

bool CanShellOpenKind(const QString& Suffix)
{
    if (QBDialogsHookStore().CanOpenKind)
        return QBDialogsHookStore().CanOpenKind(Suffix);
    // The desktop's open goes through its launcher; without one nothing
    // opens. The launcher's own table names the program for the kind.
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (launcher.isEmpty() || query.isEmpty())
        return false;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + Suffix, QMimeDatabase::MatchExtension);
    if (!mime.isValid() || mime.isDefault())
        return false;
    QProcess p;
    p.start(query, {QStringLiteral("query"), QStringLiteral("default"), mime.name()});
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    return !QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().isEmpty();
}

QString CorpNumberSearchProgram()
{
    return GetProgramFolder() + QStringLiteral("/VRMCNM/VRMCNM_SA.exe");
}

bool RunCorpNumberSearch(TComponent* /*Owner*/, const QString& Params)
{
    const QString program = CorpNumberSearchProgram();
    int exitCode = -1;
    if (QBDialogsHookStore().RunProgram)
        exitCode = QBDialogsHookStore().RunProgram(program, QBDialogsSplitParams(Params));
    else if (QFileInfo(program).isFile() && QFileInfo(program).isExecutable())
        exitCode = QBDialogsDefaultRun(program, QBDialogsSplitParams(Params));
    if (exitCode == 0)
        return true;
    ErrorMessage(QStringLiteral("法人番号検索プログラムの起動に失敗しました。"), {dbkOk}, dbkOk, 1025);
    return false;
}

QString GetProgramName()
{
    QString name;
    try {
        TaaAppInfo info;
        info.SetProgramID(QStringLiteral("QB2DD"));
        name = info.AppName().trimmed();
    } catch (const Exception&) {
        name.clear();
    }
    if (name.isEmpty())
        name = ApplyEditionName(QStringLiteral("ＱＢ２"));
    return name;
}

int GetOfficeCode()
{
    try {
        TaaVrmusrInf inf;
        return inf.JimsyoCode();
    } catch (const Exception&) {
        return 0;
    }
}
