#pragma once
// Starting other programs and opening documents: the maker's support
// programs, the banking-link and converter programs, PDF files, CSV exports
// and web pages. A program is started directly, or a document is handed to
// its associated program; the start may wait until the program has ended
// (keeping the user interface alive, the owner control disabled) and then
// gives its exit code; a failed start shows an error box in Japanese unless
// an OnError handler takes it.
//
// How this works here:
// - A program is started through its absolute path with an argument vector,
//   never through a shell. The command line that the code builds (program
//   in quotes, then the arguments as one text) is split into arguments by
//   the rules the started program used to split its own command line
//   (blanks separate, double quotes group, backslashes before a quote
//   escape it): SplitCommandLine.
// - A program named without a folder is looked for only in the absolute
//   entries of PATH, in their order (ProgramSearchFolders). It is never
//   looked for in the current folder or in an empty or relative entry; a
//   relative path with a folder is never started. A program that is not there is reported as missing
//   (error 2, "<name>の起動に失敗しました").
// - Paths in the Windows form ("C:\...") go through the drive table
//   (platform/win/Drives.h).
// - A name counts as a program when it has ".EXE", ".COM", ".BAT" or ".PIF"
//   in it, or names a file that the user may execute.
// - The associated program of a document is the desktop's default
//   application for the document's type (the "Default Applications", then
//   the "Added Associations" of the mimeapps.list files of the XDG folders,
//   the type's parent types after the type); its Exec line gives the
//   program and the arguments around the document. An application that
//   needs a terminal, or whose program is not there, is not usable.
// - A shortcut (".LNK") is a symbolic link or a Windows shortcut file.
// - Waiting for a program that was started without Wait to be idle for
//   input: it is idle once it sleeps waiting for something (or has ended);
//   a program still busy after the time-out gives error 258.
// - Window states (maximised, minimised) and the taskbar identity are
//   things of the Windows shell; they change nothing here (both options at
//   once are still error 87).
#include "platform/vcl/Classes.h"
#include "util/ssList.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

class QProcess;
class QWidget;

// Error codes of the starts (the system's codes that the callers see).
constexpr int EC_ERROR_FILE_NOT_FOUND = 2;
constexpr int EC_ERROR_PATH_NOT_FOUND = 3;
constexpr int EC_ERROR_ACCESS_DENIED = 5;
constexpr int EC_SE_ERR_NOASSOC = 31;   // the shell: no program for the document
constexpr int EC_ERROR_INVALID_PARAMETER = 87;
constexpr int EC_ERROR_BAD_PATHNAME = 161;
constexpr int EC_ERROR_BAD_EXE_FORMAT = 193;
constexpr int EC_WAIT_TIMEOUT = 258;
constexpr int EC_ERROR_DIRECTORY = 267;

enum class TssPriority { prIdle, prNormal, prHigh, prRealTime };
enum class TssExtCmdOption { ecMaximize, ecMinimize };
enum class TCheckMethod { cmText, cmPID };

// Set of TssExtCmdOption.
class TssExtCmdOptions {
public:
    TssExtCmdOptions() = default;
    TssExtCmdOptions(std::initializer_list<TssExtCmdOption> l)
    {
        for (TssExtCmdOption o : l)
            *this << o;
    }
    bool Contains(TssExtCmdOption o) const { return (FBits & Bit(o)) != 0; }
    TssExtCmdOptions& operator<<(TssExtCmdOption o)
    {
        FBits |= Bit(o);
        return *this;
    }
    TssExtCmdOptions& operator>>(TssExtCmdOption o)
    {
        FBits &= ~Bit(o);
        return *this;
    }
    bool Empty() const { return FBits == 0; }
    bool operator==(const TssExtCmdOptions&) const = default;

private:
    static unsigned Bit(TssExtCmdOption o) { return 1u << unsigned(o); }
    unsigned FBits = 0;
};

// The viewer chosen for a document.
struct TssExtensionProcessing {
    bool IsProcessing = false; // a program was chosen
    QString ModuleName;        // the program
    QString Param;             // its command-line arguments
};

// What a shortcut holds.
struct TShellOptions {
    QString Path;      // the target
    QString WorkDir;   // the working folder
    QString Arguments; // the arguments
};

// ---- names ------------------------------------------------------------------

// s in double quotes, unless it is empty or already begins with one.
QString QuoteName(const QString& s);
// s without its enclosing double quotes when it begins and ends with one.
QString UnquoteName(const QString& s);
// ".EXE", ".COM", ".BAT" or ".PIF" in the upper-cased name.
bool IsExecutableName(const QString& s);
// ".LNK" in the upper-cased name.
bool IsShortcutName(const QString& s);
// A bare name (no folder): the first file of that name in the folders of
// ProgramSearchFolders; otherwise (and for a name with a folder) the name
// unchanged. The current folder is never looked at.
QString SearchInPath(const QString& name);
// The folders SearchInPath looks in: the absolute entries of PATH in order,
// trailing slashes removed; empty and relative entries are left out.
QStringList ProgramSearchFolders();
// The target, working folder and arguments of a shortcut (a symbolic link,
// or a Windows shortcut file: the network form of the target preferred).
// False when it is neither or cannot be read.
bool ReadShortcut(const QString& name, TShellOptions& Options);
// A command line split into its words as a started program splits it.
QStringList SplitCommandLine(const QString& CmdLine);
// One argument quoted so that SplitCommandLine gives it back.
QString QuoteArgument(const QString& Arg);

// ---- processes and windows ---------------------------------------------------

class TProcInfo : public TObject {
public:
    TProcInfo(Cardinal ProcID, QWidget* WinHndl, const QString& ClsName, const QString& Path, const QString& Text)
        : FProcID(ProcID), FWinHndl(WinHndl), FClsName(ClsName), FPath(Path), FText(Text)
    {
    }
    Cardinal ProcID() const { return FProcID; }
    QWidget* WinHndl() const { return FWinHndl; }
    const QString& ClsName() const { return FClsName; }
    const QString& Path() const { return FPath; }
    const QString& Text() const { return FText; }
    // The window text contains s (case ignored), or begins with s without
    // its extension.
    bool TextContains(const QString& s) const;
    // cmText: TextContains(ChkFile); cmPID: the process id is PID.
    bool IsTarget(TCheckMethod ChkMethod, Cardinal PID, const QString& ChkFile) const;

private:
    Cardinal FProcID;
    QWidget* FWinHndl;
    QString FClsName;
    QString FPath;
    QString FText;
};

class TProcInfoArray : public TssArray {
public:
    TProcInfoArray() { SetIsOwner(true); }
    TProcInfo* Items(int Index) { return static_cast<TProcInfo*>(Get(Index)); }
    TProcInfo* First() { return static_cast<TProcInfo*>(TssArray::First()); }
    TProcInfo* Last() { return static_cast<TProcInfo*>(TssArray::Last()); }
};

// The top-level windows whose class is one of Classes (case ignored; all
// when empty), with process id, class, program path and text. Windows of
// other programs cannot be seen here: these are the program's own.
void EnumTopLevelWindows(const QStringList& Classes, TProcInfoArray& List);

// The program file of a running process; empty when it cannot be told.
QString ProcessImageName(Cardinal ProcID);

// ---- the component ---------------------------------------------------------

class TssExternalCmd : public TComponent {
public:
    explicit TssExternalCmd(TComponent* AOwner = nullptr);
    ~TssExternalCmd() override;

    // The text viewer of a ".txt" or ".csv" that the desktop associates
    // with nothing usable: the first of these programs (absolute paths)
    // that exists. The desktop's text editors come first, the desktop's
    // opener last; an empty list restores them.
    static QStringList TextViewers();
    static void SetTextViewers(const QStringList& Programs);

    bool isDspErrDlg = true;
    const QString& ExeName() const { return FExeName; }
    void SetExeName(const QString& Value) { FExeName = Value; }
    const QString& Param() const { return FParam; }
    void SetParam(const QString& Value) { FParam = Value; }
    const QString& ParamFile() const { return FParamFile; }
    void SetParamFile(const QString& Value) { FParamFile = Value; }
    bool Wait() const { return FWait; }
    void SetWait(bool Value) { FWait = Value; }
    int ErrCode() const { return FErrCode; }
    Cardinal ExitCode() const { return FExitCode; }
    TNotifyEvent OnError;
    TssPriority Priority() const { return FPriority; }
    void SetPriority(TssPriority Value) { FPriority = Value; }
    const QString& DefDir() const { return FDefDir; }
    void SetDefDir(const QString& Value) { FDefDir = Value; }
    TssExtCmdOptions Options() const { return FOptions; }
    // At run time both flags may be set (every start then fails with 87).
    void SetOptions(TssExtCmdOptions Value) { FOptions = Value; }
    // The design-time writer: adding one flag drops the other.
    void SetOptionsDesign(TssExtCmdOptions Value);
    bool ReturnToActive() const { return FReturnToActive; }
    void SetReturnToActive(bool Value) { FReturnToActive = Value; }
    bool EnableFileAssocProc = true;

    // The input-idle time-out in milliseconds for starts without Wait
    // (0: none).
    void SetTimeOut(Cardinal dwWaitTime) { FdwWaitTime = dwWaitTime; }

    // Starts the program (or the document's program) directly.
    bool Execute();
    // Hands ExeName (or ParamFile) to the shell's open and waits as set.
    bool ShellExecuteEx();
    // Hands it to the shell's plain open; never waits.
    bool ShellExecute();

    // The command line of the last start (program and arguments as one
    // text) and the id of the process it made (0 for none).
    const QString& CommandLine() const { return FCommandLine; }
    qint64 ProcessId() const { return FProcessId; }
    // The text the error box shows for the current names, lines separated
    // by CR.
    QString ErrorMessage() const;

    // The viewer choice for a document (only with EnableFileAssocProc):
    // a program chosen for ".pdf", ".txt", ".csv", ".htm", ".html" (and for
    // shell starts ".aspx", ".ashx", ".url"), with the document and Param
    // as its arguments.
    TssExtensionProcessing ExtensionProcessing(const QString& FileName, const QString& AParam);
    // Whether the viewer choice needed Internet Explorer, which is not
    // registered.
    bool IENotFoundError() const { return FIENotFoundError; }

protected:
    // The error handling of a failed start: restores names replaced for a
    // shortcut, then calls OnError, or else shows the error box when
    // isDspErrDlg.
    virtual void DoExecError();
    // The window that owns the error box; the owner form's, else none.
    QWidget* OwnerWindow() const;

private:
    QString FExeName;
    QString FParam;
    QString FParamFile;
    bool FWait = true;
    int FErrCode = 0;
    Cardinal FExitCode = 0;
    TssPriority FPriority = TssPriority::prNormal;
    QString FDefDir;
    TssExtCmdOptions FOptions;
    Cardinal FdwWaitTime = 0;
    int FLNK_OP = 0;
    QString Sv_ExeName;
    QString Sv_ParamFile;
    QString Sv_Param;
    bool FReturnToActive = true;
    bool FIENotFoundError = false;
    bool FDoExecute = false;
    QString FCommandLine;
    qint64 FProcessId = 0;
    // The window in front when the program started: without an owner it is
    // the one brought back once a waited program ends.
    QPointer<QWidget> FActiveAtStart;

    bool ExecError(int Code);
    void RestoreShortcutNames();
    void RestoreNames();
    bool ReplaceShortcut();
    // Starts Program with the command line; with MayWait it waits as set
    // (Wait, else the input-idle time-out). 0, or the error code.
    int StartProgram(const QString& Program, const QString& CmdLine, bool MayWait);
    // Process: the started program when waiting, else nullptr. 0 or the
    // error code.
    int WaitForProcess(QProcess* Process);
    bool WaitForInputIdle(qint64 Pid);
    QWidget* FindOfficeWindow(qint64 Pid);
    void ApplyPriority(qint64 Pid);
    // The shell's open of a program, document, folder or address: 0 when
    // started, else the shell's error.
    int ShellOpen(const QString& File, const QString& AParam, const QString& Dir, bool Wait);
    // Both shell starts: checks and keeps the names, opens ExeName (or
    // ParamFile) through the shell, waiting or not, and puts the names back.
    bool ShellOpenNames(bool Wait);
};
