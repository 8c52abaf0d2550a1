#pragma once
// The small dialog helpers of the screens (folder and file choices, the
// drive choice, saving sample and help files) and the helpers that start
// outside programs (the shell's "open", the corporate-number search), plus
// what the maker's registries tell about the running program and office.
//
// Every dialog and every outside start goes through a replaceable hook
// (QBDialogHooks()), so that tests answer them; an empty hook runs the real
// dialog or program.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class TComponent;

// A save dialog as the helpers ask it.
struct TQBSaveFileRequest {
    QString Title;
    QString Filter;     // "Description|pattern"
    QString DefaultExt; // added to a name typed without extension
    QString InitialDir;
    QString FileName;   // in: the proposed name; out: the full chosen path
    int FilterIndex = 1;          // 1-based: the filter the dialog opens on
    bool OverwritePrompt = false; // ask before taking a file that exists
    bool CreatePrompt = false;    // ask before taking a name no file has yet
};

// An open dialog as the helpers ask it. ExtensionError: with it, a chosen
// file that matches none of the filter's patterns is refused with this text
// and the dialog stays open.
struct TQBOpenFileRequest {
    QString Title;
    QString Filter;     // "Description|pattern"
    QString DefaultExt;
    QString InitialDir;
    QString FileName;   // in: the proposed name; out: the full chosen path
    QString ExtensionError;
};

struct TQBDialogHooks {
    // The folder browser: true with the chosen folder. Root: the top of its
    // tree, empty for the whole computer.
    std::function<bool(const QString& StartFolder, QString& Folder, const QString& Root)> SelectFolder;
    // The save dialog: true with Request.FileName set to the chosen path.
    std::function<bool(TQBSaveFileRequest& Request)> SaveFile;
    // The open dialog: true with Request.FileName set to the chosen path.
    std::function<bool(TQBOpenFileRequest& Request)> OpenFile;
    // The drive dialog: true with the chosen letter. Types: the drive types
    // offered, the bits of TssVisibleDriveTypes2 (controls/ssDriveSelect.h).
    std::function<bool(const QString& Title, const QString& Message, unsigned Types,
                       const QString& InitialDrive, QString& Drive)>
        SelectDrive;
    // The write check of a chosen drive: true when it can be written.
    std::function<bool(const QString& Drive)> DriveWriteCheck;
    // The shell's open of a checked local file or web address.
    std::function<bool(const QUrl& Url)> OpenUrl;
    // Whether the desktop has a program for files ending in Suffix.
    std::function<bool(const QString& Suffix)> CanOpenKind;
    // Starts a program (absolute path, argument vector) and waits for it:
    // the exit code, or -1 when it could not be started.
    std::function<int(const QString& Program, const QStringList& Arguments)> RunProgram;
};
// The hooks in force (assign members to replace; ResetQBDialogHooks empties
// them all).
TQBDialogHooks& QBDialogHooks();
void ResetQBDialogHooks();

// ---- folders and files -------------------------------------------------------

// The save dialog as Request asks it (through the hook when one is set);
// true with Request.FileName the chosen path.
bool RunSaveFileDialog(TQBSaveFileRequest& Request);
// The open dialog as Request asks it (through the hook when one is set);
// true with Request.FileName the chosen path.
bool RunOpenFileDialog(TQBOpenFileRequest& Request);
// The folder browser starting at StartFolder, with Title as the text above
// its tree and Root as its top (the whole computer when empty), through the
// hook when one is set; true with the chosen folder.
bool RunSelectFolderDialog(const QString& StartFolder, QString& Folder, const QString& Title = QString(),
                           const QString& Root = QString());

// The folder browser (new folders may be made) starting at StartFolder, or
// at the documents folder when that is empty or missing. A chosen folder is
// stored as the export folder (SaveExportFolder) and put in Folder; without
// a choice Folder is StartFolder. True when a folder was chosen. (The
// current directory is never changed here.)
bool SelectExportFolder(const QString& StartFolder, QString& Folder);
// The save dialog "ファイル名と切り出し先ディレクトリの指定" (filter "テキスト文書
// (*.txt)|*.txt", extension "txt") starting in Folder with FileName. True when
// confirmed: then Folder is the chosen folder (no trailing separator) and
// FileName the chosen name without its extension.
bool ChooseTextExportFile(QString& Folder, QString& FileName);
// SampleName: a file of the program's "SAMPLE" folder; ProposedName: the
// name offered. A save dialog (filter "ビットマップ (*.bmp)|*.bmp", extension
// "bmp") starting in the folder remembered under [Control] "SampleFolder"
// (documents when none); the sample is copied there. A failed copy shows
// message 4886 (error 937); a successful one remembers the folder. True when
// copied.
bool SaveSampleFile(const QString& SampleName, const QString& ProposedName);
// SourceName: a file of the program's "HELP" folder; TargetName: the name
// offered. Copies the file to a place the user chooses (save dialog, PDF
// filter, documents folder); a failed copy reports
// "ファイルの保存に失敗しました。". True when copied.
bool SaveHelpFile(const QString& SourceName, const QString& TargetName);
// Opens the manual of the program's "HELP" folder with the desktop's
// viewer; in the cloud edition it is saved to the client instead
// (SaveHelpFile). False when the manual is not installed (the system's
// "指定されたファイルが見つかりません。" with its name) or did not open
// ("…を表示できません").
bool OpenHelpDocument(const QString& FileName);

// ---- drives and backup media -------------------------------------------------

// Drive: a drive text (first character counts); CompanyCd: the company;
// ForWriting: backup (true) or restore (false). Answers the company's
// backup folder "WGN_Q2DT\DATA<ccc>" on the drive (GetBackupFolder) in
// Folder, code 0 and true; a problem gives its code and its message with
// "退避" read as "バックアップ" and "ドライブ" as "装置", Folder empty, false.
bool CheckBackupDevice(const QString& Drive, int CompanyCd, bool ForWriting, QString& Folder, QString& Message,
                       int& Code);
// Title, Message: the drive dialog's texts; WriteCheck: offer the usual
// drives (removable, fixed, CD) and check that the chosen one can be written
// (false: every drive type, no check); Drive: in the drive offered first,
// out the chosen letter, empty when cancelled or when the check failed.
// True when a drive was chosen.
bool SelectDrive(const QString& Title, const QString& Message, bool WriteCheck, QString& Drive);

// ---- outside programs ---------------------------------------------------------

// Owner: the screen (unused here); FileName: an existing local file (a
// relative name is taken in DefaultFolder) or an "http"/"https" address;
// WaitTime, Wait: the desktop's open gives no process to wait for, so both
// are accepted and ignored. Anything else (a missing file, a folder, another scheme) is
// refused. True when the desktop took the file.
bool ShellOpen(TComponent* Owner, const QString& FileName, const QString& DefaultFolder = QString(), int WaitTime = 0,
               bool Wait = false);
// Suffix: a file kind ("pdf", "csv"). True when this computer has a program
// that ShellOpen would hand such a file to: the desktop's launcher and an
// application it names for the kind. A screen asks it before it offers to
// open a written file, so that it never promises what cannot happen here.
bool CanShellOpenKind(const QString& Suffix);
// Owner: the screen; Params: the launch parameters (BuildLaunchParams).
// Starts "VRMCNM/VRMCNM_SA.exe" below the program folder with them and waits
// for its end: true on exit code 0; a program that is missing, cannot start
// or ends otherwise shows "法人番号検索プログラムの起動に失敗しました。"
// (error 1025) and gives false.
bool RunCorpNumberSearch(TComponent* Owner, const QString& Params);
// The full path of the corporate-number search program.
QString CorpNumberSearchProgram();

// The running program's name from the maker's application registry
// (program id "QB2DD"); the system's name ("ＱＢ２", or the edition's) when
// the registry has none.
QString GetProgramName();
// The office code of the maker's office information (VRMUSR2.INF in the
// maker's data folder); 0 when none or unreadable.
int GetOfficeCode();
