#pragma once
// The maker's common folders, one object per process.
//
// Every installation of the maker's products shares the common program
// folder (where the support libraries lie), the common data, temporary and
// shared folders, the company-root folder (below which each client firm's
// data lies) and the user's documents folder. Their places are the answer
// of the maker's folder library Morquel.DLL (here its stand-in,
// platform/maker/Morquel.h: the program folder, and folders below the
// per-user data folder); the registry key of the object can override the
// program, data, temporary and company-root folders, and the program can
// set the program and data folders later.
//
// Folder texts come as the library gives them, without a trailing
// separator; paths here use "/", and a caller's "\" + name still works
// where a library is loaded (platform/maker/Library.h).
#include "platform/maker/Library.h"
#include "platform/vcl/Classes.h"

#include <QString>

// Shell folder numbers that GetShellFolder answers.
constexpr int CSIDL_PERSONAL = 0x0005;        // the user's documents
constexpr int CSIDL_APPDATA = 0x001A;         // per-user settings
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;   // per-user data
constexpr int CSIDL_COMMON_APPDATA = 0x0023;  // data of all users
constexpr int CSIDL_WINDOWS = 0x0024;         // the Windows folder
constexpr int CSIDL_SYSTEM = 0x0025;          // the system folder
constexpr int CSIDL_PROGRAM_FILES = 0x0026;   // the program-files folder

// The maker's common registry key below the local machine's root.
inline constexpr char SS_VENDRISA_KEY[] = "\\Software\\Vrm\\Common\\VendriSa";

class TssCommonFolder : public TObject {
public:
    // Loads the folder library (a missing one is no error) and, when Key is
    // not empty and opens below the local machine's root, takes the values
    // "CompanyRootFolder", "BinFolder", "DataFolder" and "TempFolder" that
    // exist as overrides.
    explicit TssCommonFolder(const QString& Key = QString());
    ~TssCommonFolder() override;
    TssCommonFolder(const TssCommonFolder&) = delete;
    TssCommonFolder& operator=(const TssCommonFolder&) = delete;

    // The program, data, temporary and company-root folders answer their
    // override when set; otherwise (and always for the shared and documents
    // folders) empty text without the library, else the library's answer.
    // A library without the export, or one that answers nothing, raises
    // "共通ＤＬＬの環境が壊れています：" followed by the export's name.
    virtual QString GetBinFolder();
    virtual QString GetDataFolder();
    virtual QString GetTempFolder();
    virtual QString GetSharedFolder();
    virtual QString GetCompanyRootFolder();
    // The system's program-files folder (CSIDL_PROGRAM_FILES).
    virtual QString GetProgramFilesFolder();
    // The 64-bit program-files folder; on this platform the program-files
    // folder itself.
    virtual QString GetProgramFilesFolderX64();
    // A shell special folder by its number; empty for a number without a
    // folder here.
    virtual QString GetShellFolder(int CSIDL);
    virtual QString GetLibraryMyDocumentsFolder();
    // The documents folder when it exists. Empty gives the user's home
    // folder (the system gave the root of drive C), a missing folder on a
    // drive ("D:\...") the root of that drive ("D:\"), and a missing folder
    // of this file system the user's home folder.
    virtual QString GetMyDocumentsFolder();
    virtual void SetBinFolder(const QString& Value);
    // Creates the folder with all missing levels, private to the user (the
    // access entries the system granted on the company folders give others
    // nothing here: every folder belongs to its user). False when it cannot.
    virtual bool ForceFolderWithAce(const QString& Path);
    virtual void SetDataFolder(const QString& Value);
    // Creates the company-root folder; with a drive, the same folder on that
    // drive (its letter replaced). A drive-letter folder is made where the
    // drive table puts that drive. False when the folder is unknown, already
    // exists or cannot be made, when a drive is asked for a folder that has
    // no drive-letter form, and when the letter is in no table or the folder
    // is a relative path.
    virtual bool MakeCompanyRootFolder(const QString& sDrv);

    // The all-users application data folder with AddPath below it; empty
    // without the library.
    QString GetAllUsersAppDataFolder(const QString& AddPath);

    // The properties.
    QString BinFolder() { return GetBinFolder(); }
    QString DataFolder() { return GetDataFolder(); }
    QString TempFolder() { return GetTempFolder(); }
    QString SharedFolder() { return GetSharedFolder(); }
    QString CompanyRootFolder() { return GetCompanyRootFolder(); }
    QString MyDocumentsFolder() { return GetMyDocumentsFolder(); }
    QString ProgramFilesFolder() { return GetProgramFilesFolder(); }
    QString ProgramFilesFolderX64() { return GetProgramFilesFolderX64(); }

    // The library, nullptr when it is not loaded.
    HMODULE DllHandle = nullptr;

    // Puts Obj in place of the process-wide object without freeing the one
    // there.
    static void SetObject(TssCommonFolder* Obj);

protected:
    QString fCompanyRootFolder;
    QString fBinFolder;
    QString fDataFolder;
    QString fTempFolder;

    QString CallFolderExport(const char* ExportName);
};

// The object with the maker's common registry key.
class TaaCommonFolder : public TssCommonFolder {
public:
    TaaCommonFolder();
    // Installs a TaaCommonFolder when there is no object yet.
    static void CreateObject();
    // Frees the object and clears the reference (also at the program's
    // end).
    static void FreeObject();
};

// The process-wide object; a plain TssCommonFolder without registry key
// when none exists yet.
TssCommonFolder* GetCommonFolderObject();
// The company-root folder followed by "/KTCOMMON".
QString GetCommonDataFolder();
// The company-root folder; when Drive is not empty and the folder lies on a
// drive letter, the same folder on that drive.
QString GetCompanyRootOnDrive(const QString& Drive);
// Loads the library from the common program folder, else through the
// system's usual search; nullptr when both fail.
HMODULE LoadLibraryFromBin(const QString& Name);
