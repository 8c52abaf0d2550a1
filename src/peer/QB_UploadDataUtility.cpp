/*
 * Hands the automatic backup over to a separate upload program, after asking the user.
 * ConfirmDataCentreUpload drives the sequence: the utility's answer about today's state decides
 * whether to ask, then the backup folder takes the name of the folder to be sent, and last the
 * utility is launched. The renaming has to come before the launch, because the utility works from
 * the renamed folder. Settings in the upload ini carry decisions from one run to the next. Two
 * function-local statics hold the replaceable utility path and the replaceable error dialog.
 */
#include "peer/QB_UploadDataUtility.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "peer/QBBackupSet.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Folders.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrCrypt.h"

#include <QApplication>
#include <QStyle>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// Returns a reference, so the setter assigns straight into the static. An empty path means that
// nothing is overridden.
QString& upUtilityOverride()
{
    static QString path;
    return path;
}

// An empty function tests as false, which makes CanStartDataCentreUpload show the real dialog.
TUploadErrorDialogFunc& upErrorDialogFunc()
{
    static TUploadErrorDialogFunc f;
    return f;
}

// Goes to the utility as the second argument of its command line.
QString upSection()
{
    return CompanyCode3(TLK_EXEINFO.CompanyCd);
}

// Reads from the company's ini, not from the upload ini that ReadUploadIniValue and
// WriteUploadIniValue use.
QString upControl(const char* Key)
{
    return ReadCompanyIni(QStringLiteral("Control"), QLatin1String(Key));
}

// Runs the utility with one of its two command lines.
int upRun(const QString& Switch, bool Wait)
{
    const QString exe = UploadUtilityFileName();
    if (!QFileInfo(exe).isFile())
        return 999;
    const QStringList args{Switch, upSection()};
    if (!Wait) {
        // 0 says only that the process was launched. It runs on by itself and its exit code is not
        // seen here.
        return QProcess::startDetached(exe, args, QFileInfo(exe).absolutePath()) ? 0 : 999;
    }
    QProcess p;
    p.setWorkingDirectory(QFileInfo(exe).absolutePath());
    p.start(exe, args);
    // Ten seconds limit the starting only, not the run that follows.
    if (!p.waitForStarted(10000))
        return 999;
    // -1 switches the time limit off, so the calling thread blocks until the utility ends.
    p.waitForFinished(-1);
    // After a crash the exit code has no meaning, so this too becomes 999.
    if (p.exitStatus() != QProcess::NormalExit)
        return 999;
    return p.exitCode();
}

} // namespace

QString UploadUtilityFileName()
{
    if (!upUtilityOverride().isEmpty())
        return upUtilityOverride();
    return GetProgramFolder() + QStringLiteral("/DtUpload/QBUpUty.exe");
}

void SetUploadUtilityFileName(const QString& FileName)
{
    upUtilityOverride() = FileName;
}

// "Last" is joined without a separator, which makes the folder a sibling of the backup folder:
// ".../Auto" would give ".../AutoLast". PrepareUploadFolder can therefore turn one into the other
// with a plain rename.
QString UploadFolder(int CompanyCd)
{
    return AutoBackupFolder(CompanyCd) + QStringLiteral("Last");
}

int StartDataCentreUpload(bool Wait)
{
    return upRun(QStringLiteral("/DoUploadShutdownBlock"), Wait);
}

// Waits in any case, since the exit code is the answer that CanStartDataCentreUpload switches on.
int RunCheckTodayUpload()
{
    return upRun(QStringLiteral("/CheckTodayUpload"), true);
}

// Turns the utility's exit code into a yes or no, showing the matching message on the way. A
// utility that could not be run arrives as 999 and ends in the default branch, whose message shows
// "(999)".
bool CanStartDataCentreUpload(TComponent* /*Owner*/, bool AtStart)
{
    if (ReadUploadIniValue(QStringLiteral("IsUseUpload")) != QLatin1String("1"))
        return false;
    const int code = RunCheckTodayUpload();
    switch (code) {
    case 0:
    case 1:
        // With these codes the question is put only when the user asked for the upload, not at
        // program start.
        return !AtStart;
    case 2:
        ErrorMessage(LoadStr(4863), {dbkOk}, dbkOk, 877);
        return false;
    case 3:
        ErrorMessage(LoadStr(4882), {dbkOk}, dbkOk, 878);
        return false;
    case 4:
        ErrorMessage(LoadStr(4864), {dbkOk}, dbkOk, 879);
        return false;
    case 5: {
        bool read = false;
        int r = 0;
        if (upErrorDialogFunc()) {
            r = upErrorDialogFunc()(read);
        } else {
            TFMQBMsgUploadError dlg;
            r = dlg.Execute(read);
        }
        // Both the button and the ticked box are needed. The "0" written here makes the first test
        // of this function fail from then on, so the utility is no longer even asked.
        if (r == 13 && read)
            WriteUploadIniValue(QStringLiteral("IsUseUpload"), QStringLiteral("0"));
        return false;
    }
    case 6:
        return true;
    case 96:
        if (!AtStart)
            InfoMessage(LoadStr(4964) + QStringLiteral("\r\n\r\n") + LoadStr(4965));
        return false;
    case 99:
        if (!AtStart)
            return true;
        // This compares text, not numbers: "0" gives false and "1" gives true.
        // ConfirmDataCentreUpload writes "0" after a refusal, which keeps the question from coming
        // back at the next start.
        return ReadUploadIniValue(QStringLiteral("UploadStatus")).compare(QLatin1String("0")) > 0;
    default:
        ErrorMessage(LoadStr(4867) + QStringLiteral("(%1)").arg(code), {dbkOk}, dbkOk, 880);
        return false;
    }
}

// Makes the latest backup the folder to send by renaming it. The number at the end of each message
// tells which step failed.
bool PrepareUploadFolder(TComponent* /*Owner*/, bool AtStart)
{
    const QString f = AutoBackupFolder(TLK_EXEINFO.CompanyCd);
    const QString l = UploadFolder(TLK_EXEINFO.CompanyCd);
    const bool hasF = QFileInfo(f).isDir();
    if (AtStart) {
        if (!hasF && !QFileInfo(l).isDir()) {
            ErrorMessage(LoadStr(4883), {dbkOk}, dbkOk, 881);
            return false;
        }
        if (!hasF)
            return true; // what was prepared before is sent
    }
    if (!RemoveFolderTree(l + QStringLiteral("/P2P"))) {
        ErrorMessage(LoadStr(4867), {dbkOk}, dbkOk, 882);
        return false;
    }
    if (!RemoveFolderTree(l)) {
        ErrorMessage(LoadStr(4867), {dbkOk}, dbkOk, 883);
        return false;
    }
    // QDir::rename does not replace an existing target, so the old folder has to be gone by now.
    // Afterwards the backup folder no longer exists under its own name.
    if (!QDir().rename(f, l)) {
        ErrorMessage(LoadStr(4867), {dbkOk}, dbkOk, 884);
        return false;
    }
    return true;
}

void ConfirmDataCentreUpload(TComponent* Owner, bool AtStart, bool Wait)
{
    if (!CanStartDataCentreUpload(Owner, AtStart))
        return;
    const QString text =
        AtStart ? QStringLiteral("前回、ＶＲＭデータセンターへバックアップに失敗しました。\r\n%1時点のデータをＶＲＭデータセンターへ\r\n"
                                 "バックアップします。\r\nよろしいですか？")
                      .arg(upControl("AUTOBACKUPDATE") + upControl("AUTOBACKUPTIME"))
                : QStringLiteral("ＶＲＭデータセンターにデータをバックアップします。\r\nよろしいですか？");
    if (ConfirmMessage(text, {dbkYes, dbkNo}, dbkYes) == dmrYes) {
        // Copies the value from the company's ini to the upload ini before the utility can start.
        WriteUploadIniValue(QStringLiteral("AUTOBACKUP"), upControl("AUTOBACKUP"));
        if (PrepareUploadFolder(Owner, AtStart))
            StartDataCentreUpload(Wait);
    } else {
        WriteUploadIniValue(QStringLiteral("UploadStatus"), QStringLiteral("0"));
    }
}

// Returns the previous function so that a caller can put it back. The moved-from static is
// assigned at once, as its content is unspecified in between.
TUploadErrorDialogFunc SetUploadErrorDialogFunc(TUploadErrorDialogFunc Func)
{
    TUploadErrorDialogFunc old = std::move(upErrorDialogFunc());
    upErrorDialogFunc() = std::move(Func);
    return old;
}

// ---- TFMQBMsgUploadError ----------------------------------------------------------

TFMQBMsgUploadError::TFMQBMsgUploadError(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMsgUploadError"));
    SetCaption(QStringLiteral("エラー"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    // A title without window buttons: its own button closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(520, 230);
    auto* pnl = new TPanel(this, this);
    pnl->SetName(QStringLiteral("pnlMain"));
    pnl->setGeometry(8, 8, 504, 180);
    // Without this the panel would not paint the palette's Window colour set below.
    pnl->setAutoFillBackground(true);
    QPalette pal = pnl->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    pnl->setPalette(pal);
    Position = TPosition::poScreenCenter;
    imgError = new TLabel(this, pnl);
    imgError->SetName(QStringLiteral("imgError"));
    imgError->SetBounds(12, 12, 32, 32);
    imgError->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    lblMessage = new TLabel(this, pnl);
    lblMessage->SetName(QStringLiteral("lblMessage"));
    lblMessage->SetCaption(LoadStr(4919));
    lblMessage->SetBounds(56, 12, 440, 100);
    lblMessage->setWordWrap(true);
    cbxDokuryo = new TssCheckBox(this, pnl);
    cbxDokuryo->SetName(QStringLiteral("cbxDokuryo"));
    cbxDokuryo->SetCaption(QStringLiteral("当メッセージは読了（次回からは表示しない）"));
    cbxDokuryo->setGeometry(56, 120, 400, 24);
    btnOK = new TssButton(this, pnl);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(LoadStr(955));
    btnOK->setGeometry(380, 146, 110, 28);
    btnOK->setDefault(true);
    // Only this handler sets 13; closing the dialog in another way leaves the 0 from Execute.
    btnOK->OnClick = [this](TObject*) {
        FResult = 13;
        SetModalResult(mrOk);
    };
    lblCode = new TLabel(this, this);
    lblCode->SetName(QStringLiteral("lblCode"));
    lblCode->SetCaption(QStringLiteral("[QB2]エラーコード：0955 "));
    lblCode->SetBounds(300, 200, 212, 20);
    lblCode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DoCreate();
}

TFMQBMsgUploadError::~TFMQBMsgUploadError()
{
    DoDestroy();
}

int TFMQBMsgUploadError::Execute(bool& Is_Dokuryo)
{
    // Reset on each call, so an earlier answer cannot be returned again.
    FResult = 0;
    ShowModal();
    // The box is read however the dialog was closed, so the caller has to look at the result as
    // well.
    Is_Dokuryo = cbxDokuryo->Checked();
    return FResult;
}
