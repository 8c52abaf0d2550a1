#pragma once
// The component through which the whole system copies, moves and deletes
// files and folders: backups and restores, the peer-PC exchange folders,
// work files of the journal and bank-transfer links, layout packages,
// temporary work folders. One call handles a file, a folder, a pattern, and
// patterns with wildcards in folder names on either side, with a target
// name mask in the manner of the command line's copy command.
//
// Before touching a drive letter it checks that the drive can be read (and
// written) and otherwise asks the user to insert or unprotect the medium
// (Retry, Cancel). Deleting refuses the system's and the program's folders.
// A small window with an animation can show that the work is running.
// Failures answer false and leave ErrorCode, ErrorFile and OnError.
//
// Paths: drive letters and shares go through the drive table
// (platform/win/Drives.h), "\" and "/" both separate; a path that ends with
// a separator names a folder. The attribute mapping and the single-file
// steps are those of util/ssFileOperation.h.
//
// Stricter than a plain file operation:
// - a recursive delete (folders taking part) works only inside the data and
//   temporary roots (ssFoInsideDeleteRoots) and never follows a symbolic
//   link; anything else is refused like a protected folder (the box,
//   ErrorCode 5);
// - a copy or move never descends into its own target.
#include "platform/vcl/Forms.h"
#include "util/ssFileOperation.h"

#include <QString>
#include <cstdint>
#include <memory>

class TLabel;
class TssAnimate;
class TssFileControl;

enum class TssCopyMode { cmUpdate, cmOverwrite };
enum class TssCopyFiles { cfAllFiles, cfExistFiles, cfNotExistFiles, cfRestFilesDelete };
enum class TssFileAttr { atReadOnly, atHidden, atSystem, atDirectory };
using TssFileType = TssSetOf<TssFileAttr, std::uint8_t>;

// One element of a singly linked list of names.
struct TssCopyFileList {
    TssCopyFileList* Next = nullptr;
    QString FileName;
};

// The settings of the progress window.
class TssFCDialog : public TObject {
public:
    QString Title;
    QString Caption;
    bool ScreenCenter = true;
    // Relative to the owner form; used only when ScreenCenter is false.
    int Top = 0;
    int Left = 0;
    void Assign(const TssFCDialog& Source);
};

// The progress window: a caption above the copy or delete animation; stays
// on top, no border icons.
class TfmFileControl : public TForm {
public:
    explicit TfmFileControl(TComponent* AOwner = nullptr);
    ~TfmFileControl() override;

    QString CaptionStr() const;
    // Lays the window out: with text the animation sits under the label.
    void SetCaptionStr(const QString& Value);
    bool isCopy() const { return FIsCopy; }
    // True: the copy-files animation; false: the delete-file animation.
    void SetIsCopy(bool Value);

    TLabel* lblCaption = nullptr;
    TssAnimate* ani = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool FIsCopy = true;
    void CentreAnimation();
};

class TssFileControl : public TComponent {
public:
    explicit TssFileControl(TComponent* AOwner = nullptr);
    ~TssFileControl() override;

    // Published.
    TssCopyMode CopyMode = TssCopyMode::cmUpdate;
    TssCopyFiles CopyFiles = TssCopyFiles::cfAllFiles;
    TssFileType Attribute{TssFileAttr::atReadOnly, TssFileAttr::atHidden, TssFileAttr::atSystem};
    // Show the progress window during an operation.
    bool EnabledDialog = false;
    TssFCDialog* Dialog() const { return FDialog.get(); }
    // Copies Title, Caption, ScreenCenter, Top and Left.
    void SetDialog(const TssFCDialog& Value) { FDialog->Assign(Value); }
    TNotifyEvent OnError;

    // Public.
    // A system error code, or 50 for bad arguments.
    Cardinal ErrorCode() const { return FErrorCode; }
    // The file or folder that failed.
    const QString& ErrorFile() const { return FErrorFile; }
    // Files copied, moved or deleted by the last call.
    int FileCount() const { return FFileCount; }
    // The dated trash folder of the last ssRecycleDelete.
    const QString& RecycleRootPath() const { return FRecycleRootPath; }
    bool EnableDrvCheck = true;

    bool ssCopyFile(const QString& sSrc, const QString& sDst);
    // Moves sPath into the folder sDstFolder.
    bool ssMoveFile(const QString& sPath, const QString& sDstFolder);
    // A folder path deletes the folder's files and then the folder.
    bool ssDeleteFile(const QString& sPath);
    // Moves sSrc into the trash below sRecyclePath (the company-root folder
    // when empty) and purges trash older than ten days.
    bool ssRecycleDelete(const QString& sSrc, const QString& sRecyclePath);

    // Checks a drive for reading (Mode 0) or writing (bit 0 or 1 set),
    // asking the user on failure until it succeeds or the user cancels.
    bool DrvCheck(QChar Drive, Word Mode);
    // 0 when the drive is readable and writable, else the error; no question.
    Cardinal DrvStatus(QChar Drive);
    // The drive questions: 2 for Cancel, 4 for Retry.
    int DrvNotReadyDlg(QChar Drive);
    int DrvProtectedDlg(QChar Drive);
    int DrvNotFormatDlg(QChar Drive);
    int DrvErrorDlg(QChar Drive);

    // The progress window while it is shown (else nullptr).
    TfmFileControl* ProgressWindow() const { return FProgress; }

    // Keeps the progress window up (when EnabledDialog is set) for work that
    // runs in several steps, not all of them calls of this component: shown
    // when the scope begins, closed when it ends. Calls of the component
    // inside it leave the window to the scope that opened it.
    class TProgressScope {
    public:
        TProgressScope(TssFileControl* Owner, bool IsCopy);
        ~TProgressScope();
        TProgressScope(const TProgressScope&) = delete;
        TProgressScope& operator=(const TProgressScope&) = delete;

    private:
        TssFileControl* FOwner;
        bool FOpened;
    };

    // The parts of the drive questions and of the protected-folder box.
    static QString DriveQuestionText(QChar Drive, const QString& Reason, const QString& Request);
    static QString ProtectedText(const QString& Folder);

protected:
    // Hides the progress window and fires OnError.
    virtual void DoError();
    // The drive question (title "確認", warning icon, Retry and Cancel with
    // Retry as default), owned by the component's owner, centred on the
    // screen. Answers 2 (Cancel) or 4 (Retry).
    virtual int DriveQuestion(const QString& Text);
    // The plain message box of a protected folder.
    virtual void ShowProtectedMessage(const QString& Text);
    // The read and write tests of a drive root: 0 or the error.
    virtual Cardinal DriveReadError(QChar Drive);
    virtual Cardinal DriveWriteError(QChar Drive);

private:
    std::unique_ptr<TssFCDialog> FDialog;
    Cardinal FErrorCode = 0;
    QString FErrorFile;
    int FFileCount = 0;
    QString FRecycleRootPath;
    TfmFileControl* FProgress = nullptr;
    bool bisProhibited = false;
    QString FDriveFileSystem; // of the last read test

    enum class TOpKind { Copy, Move };
    bool Begin();
    bool Fail(Cardinal Code, const QString& File);
    void ShowProgress(bool IsCopy);
    void HideProgress();

    bool TransferTree(TOpKind Kind, const QString& Src, const QString& Dst);
    bool TransferFolderFiles(TOpKind Kind, const QString& S, const QString& M, const QString& T, const QString& N);
    bool TransferOne(TOpKind Kind, const QString& Src, const QString& Dst, bool Exists);
    bool CanOverwrite(const QString& Src, const QString& Dst);
    bool DeleteRest(const QString& T, const QStringList& Keep, bool WithDirs);
    bool DeleteTree(const QString& Path);
    bool DeleteFolderFiles(const QString& Folder, const QString& Pattern, bool FolderPath, bool RootChecked = false);
    bool IsProtectedPath(const QString& Folder, const QString& Pattern);
    bool Refuse(const QString& Folder, const QString& Path, Cardinal Code);
    bool PurgeOldTrash(const QString& TrashFolder);
};
