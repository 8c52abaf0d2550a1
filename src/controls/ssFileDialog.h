#pragma once
// Open, save and folder dialogs of the control set.
//
// TOpenDialog and TSaveDialog stand for the platform's standard file
// dialogs, as far as their callers use them; they run Qt's own file dialog
// (never a desktop portal), so that the button captions can be set and the
// confirmation can be refused while the dialog stays open. TssOpenDialog and
// TssSaveDialog add their own button captions, and the open dialog can
// refuse files that do not match its filter. TssFolderDialog lets the user
// pick a folder below a root, with a drive check of the root and a choice of
// where the browser window is placed.
//
// Paths may come in the Windows form ("C:\Data") or as local paths; the
// dialogs answer local paths (platform/win/Drives.h).
#include "platform/vcl/Forms.h"
#include "util/ssFileOperation.h" // TssSetOf

#include <QString>

class QDateTime;
class QFileDialog;
class QFileSystemModel;
class QLineEdit;
class QModelIndex;
class QSortFilterProxyModel;
class QTreeView;
class QWidget;
class TButton;
class TLabel;
class TTimer;

// ---- The platform's file dialogs ----

// Makes a Qt file dialog of the program read as on a Japanese system: its
// file list headed "名前", "サイズ", "種類", "更新日時", sizes in KB, kinds
// named by the extension ("PDF ファイル"), dates as "2026/12/31 09:05";
// every column other than the name as wide as its heading and its widest
// entry, and the dialog wide enough to show them beside a name. Every file
// dialog of the program goes through it (TOpenDialog does).
void ssPrepareQtFileDialog(QFileDialog& Dialog);
// What the file list shows: the size, the kind and the date.
QString ssFdSizeText(qint64 Bytes);
QString ssFdKindText(const QString& FileName, bool Folder);
QString ssFdDateText(const QDateTime& Time);

enum class TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
    ofDontAddToRecent,
    ofForceShowHidden,
};
using TOpenOptions = TssSetOf<TOpenOption>;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner = nullptr);
    ~TOpenDialog() override;

    // "Description|pattern;pattern|Description|pattern ...".
    QString Filter;
    // 1-based; after Execute the filter the user chose.
    int FilterIndex = 1;
    QString FileName;
    QString InitialDir;
    QString Title;
    // Added to a name typed without extension.
    QString DefaultExt;
    TOpenOptions Options{TOpenOption::ofHideReadOnly, TOpenOption::ofEnableSizing};
    // The chosen files (one unless ofAllowMultiSelect).
    TStrings* Files() const { return FFiles.get(); }

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;
    TCloseQueryEvent OnCanClose;

    // Shows the dialog modally; true when the user chose a file.
    virtual bool Execute();
    // The dialog while it is shown, else nullptr.
    QFileDialog* Handle() const { return FDialog; }

    // Asked when the user confirms, when the dialog runs with its
    // notification hook (an OnShow, OnClose or OnCanClose handler is set):
    // false keeps the dialog open. The base asks OnCanClose.
    virtual bool DoCanClose();
    // Called by the dialog when the user confirms; answers whether it may
    // close. With ofCreatePrompt a name that no file has yet is asked about
    // first.
    bool ConfirmFiles(const QStringList& Chosen);

protected:
    virtual void DoShow();
    virtual void DoClose();
    virtual bool IsSaveDialog() const { return false; }
    // ofCreatePrompt: asked for a chosen name no file has yet; false keeps
    // the dialog open. The question box over the dialog (はい / いいえ).
    virtual bool AskCreate(const QString& File);
    // The window the dialog stays above: the owner's form, else the active
    // window.
    QWidget* ParentWindow() const;

private:
    std::unique_ptr<TStrings> FFiles;
    QFileDialog* FDialog = nullptr;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* AOwner = nullptr);

protected:
    bool IsSaveDialog() const override { return true; }
};

// ---- The control set's dialogs ----

class TssSaveDialog : public TSaveDialog {
public:
    explicit TssSaveDialog(TComponent* AOwner = nullptr);
    // Captions of the OK and Cancel buttons; empty leaves the platform's.
    QString BtnOK;
    QString BtnCancel;

protected:
    void DoShow() override;
};

class TssOpenDialog : public TOpenDialog {
public:
    explicit TssOpenDialog(TComponent* AOwner = nullptr);
    QString BtnOK;
    QString BtnCancel;
    // Refuse chosen files that match none of the filter's patterns.
    bool EnableExtensionCheck = false;
    QString ExtensionErrorMessage;

    bool Execute() override;
    bool DoCanClose() override;

    // The patterns of a filter ("CSV|*.csv;*.txt" gives *.csv and *.txt).
    static QStringList FilterMasks(const QString& Filter);
    // The platform's mask matching: "*" and "?", without regard to case.
    static bool MatchesMask(const QString& FileName, const QString& Mask);

protected:
    void DoShow() override;
    // The refusal box over the dialog (error icon, caption "エラー").
    virtual void ShowExtensionError();
};

// Where the folder browser is placed.
enum class TssDialogPositionKind { dpDefault, dpScreenCenter, dpOwnerFormCenter, dpManual };

class TssDialogPosition : public TObject {
public:
    TssDialogPositionKind Kind() const { return FKind; }
    // Another kind than dpManual puts Top and Left back to 0.
    void SetKind(TssDialogPositionKind Value);
    int Top() const { return FTop; }
    int Left() const { return FLeft; }
    // Writing Top or Left makes the placement manual.
    void SetTop(int Value);
    void SetLeft(int Value);
    // Top, Left and then Kind of the other object.
    void Assign(const TssDialogPosition& Source);

private:
    TssDialogPositionKind FKind = TssDialogPositionKind::dpDefault;
    int FTop = 0;
    int FLeft = 0;
};

// The browse flags of the folder browser that mean something here.
constexpr int BIF_RETURNONLYFSDIRS = 0x0001;
constexpr int BIF_EDITBOX = 0x0010;
constexpr int BIF_NEWDIALOGSTYLE = 0x0040;
constexpr int BIF_NONEWFOLDERBUTTON = 0x0200;

// The folder browser: the text above a tree of the folders below the root,
// an optional edit box, and the buttons. The root itself is the top item.
class TfmssFolderBrowser : public TForm {
public:
    TfmssFolderBrowser(TComponent* AOwner, const QString& RootFolder, const QString& TitleText, int Flags);
    ~TfmssFolderBrowser() override;

    // Selects the folder (and shows it) when it lies below the root.
    bool SelectFolder(const QString& Path);
    // The selected folder, with a name typed into the edit box applied.
    QString SelectedFolder() const;
    // Makes a new folder below the selected one and selects it.
    bool MakeNewFolder();

    TLabel* lblTitle = nullptr;
    QTreeView* tvFolders = nullptr;
    QLineEdit* edtFolder = nullptr;
    TButton* btnNewFolder = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QString FRoot;
    QFileSystemModel* FModel = nullptr;
    QSortFilterProxyModel* FProxy = nullptr;
    void SelectionChanged();
    void Arrange();
};

class TssFolderDialog : public TComponent {
public:
    explicit TssFolderDialog(TComponent* AOwner = nullptr);
    ~TssFolderDialog() override;

    // The top of the browsed tree; writing it has effect only while
    // SpecialRoot is 0.
    const QString& Root() const { return FRootFolder; }
    void SetRoot(const QString& Value);
    // A special-folder number used as the top when Root is empty (0: the
    // desktop, here the file system's root); writing it empties Root.
    int SpecialRoot() const { return FCSIDL; }
    void SetSpecialRoot(int Value);
    // The folder selected when the browser opens; writing it has effect
    // only while InitialSpecialDir is 0.
    const QString& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& Value);
    int InitialSpecialDir() const { return FInitialSpecialDir; }
    void SetInitialSpecialDir(int Value);
    // The text above the tree.
    QString Title;
    // The browse flags (BIF_...).
    int Option = BIF_RETURNONLYFSDIRS;
    // Resizable browser with a button for a new folder.
    bool NewDialogStyle = false;
    // Ask Retry or Cancel when the root's drive is missing.
    bool RootExistCheck = false;
    TssDialogPosition* Position() const { return FPosition.get(); }
    void SetPosition(const TssDialogPosition& Value) { FPosition->Assign(Value); }
    // The chosen folder.
    const QString& Folder() const { return FFolder; }
    TTimer* Timer() const { return FTimer; }

    // True when a folder was chosen (then in Folder).
    virtual bool Execute();

    // The browser while it is open (tests drive it), else nullptr.
    TfmssFolderBrowser* Browser() const { return FDlgHandle; }

protected:
    // The root's drive is missing: the question box over the application's
    // window. Answers mrRetry or mrCancel.
    virtual int AskRootDrive(const QString& Text);
    virtual bool BrowseFolder(const QString& ShellRoot);
    void PlaceBrowser();

private:
    QString FRootFolder;
    int FCSIDL = 0;
    QString FDispName;
    QString FInitialDir;
    int FInitialSpecialDir = 0;
    std::unique_ptr<TssDialogPosition> FPosition;
    QString FFolder;
    QWidget* FOwner = nullptr;
    TTimer* FTimer = nullptr;
    TfmssFolderBrowser* FDlgHandle = nullptr;
    bool FNeedMove = false;

    QString SpecialFolder(int CSIDL) const;
};
