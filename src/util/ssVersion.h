#pragma once
// Versions of the maker's products and what is known about an installed
// product.
//
// A version is a year and a month with a release suffix: stored as
// "YYYYMMA", shown as "2019年05月版A", and in the old DOS form "第19.05版A".
// TaaAppInfo answers, for a product id, where the product is installed, how
// it is started, its name and version, and whether it is installed, from
// three sources the maker's launcher and installers keep: the launcher's
// menu settings file "wmenu.ini" in the maker's shared folder, the binary
// system-information file "sysinfov.dat" in the maker's data folder, and
// the uninstall entries in the registry (values "VRMVersionString" and
// others below HKEY_LOCAL_MACHINE
// SOFTWARE\Microsoft\Windows\CurrentVersion\UnInstall).
//
// The program's own version is not read from a file beside the program (a
// Linux program carries no version resource, and the current folder is no
// place to trust): it is SS_PROGRAM_VERSION below, the one place that holds
// it (a build may set it with the compile definition QB_PROGRAM_VERSION).
//
// Paths that those sources hold may be in the Windows form ("C:\VRM\...",
// mapped through the drive table of platform/win/Drives.h) or local; they
// are answered as they stand, and only looked up through the drive table.
#include "platform/vcl/Classes.h"

#include <QString>
#include <memory>
#include <vector>

class TStringList;

// The program's own version in the stored form.
extern const char* const SS_PROGRAM_VERSION;

class TaaVersion : public TObject {
public:
    // SetVersion(VersionYYYYMMA).
    explicit TaaVersion(const QString& VersionYYYYMMA = QString());
    // A version from its display or DOS form (SetVersionString).
    static TaaVersion CreateFromVersionString(const QString& VersionString);

    // The stored form: trailing blanks removed, everything cleared; a text
    // of more than 5 characters gives year (characters 1-4), month (5-6)
    // and suffix (7 on). Year and month that are no numbers raise the
    // runtime's EConvertError.
    void SetVersion(const QString& YYYYMMA);
    // The display form ("2019年05月版A") or the DOS form ("第98.05版"; a
    // year below 80 is of the 2000s); anything else, and an empty text,
    // clears the version.
    void SetVersionString(const QString& Value);
    // The DOS rule without looking at the markers.
    void SetDosVersionString(const QString& Value);

    // Not good: "    年  月版"; a year before 2000: the DOS form; else the
    // display form.
    QString GetVersionString() const;
    // The DOS form; "第  .  版" when not good.
    QString GetDosVersionString() const;
    // The display override when set, else GetVersionString.
    QString GetDispVersionString() const;

    // -1, 0 or 1 by year, month, then the suffix by character codes.
    int Compare(const TaaVersion& CompareVersion) const;
    // Year and month both set.
    bool IsGoodVersion() const { return FVersionYYYY != 0 && FVersionMM != 0; }
    // Copies through the display form, and the display override.
    void Assign(const TaaVersion& Source);
    void Clear();

    // The properties.
    int VersionYYYY() const { return FVersionYYYY; }
    void SetVersionYYYY(int Value) { FVersionYYYY = Value; }
    int VersionMM() const { return FVersionMM; }
    void SetVersionMM(int Value) { FVersionMM = Value; }
    const QString& ReleaseNo() const { return FReleaseNo; }
    void SetReleaseNo(const QString& Value) { FReleaseNo = Value; }
    QString VersionString() const { return GetVersionString(); }
    QString DispVersionString() const { return GetDispVersionString(); }
    void SetDispVersionString(const QString& Value) { FDispVersionString = Value; }
    QString DosVersionString() const { return GetDosVersionString(); }

private:
    int FVersionYYYY = 0;
    int FVersionMM = 0;
    QString FReleaseNo;
    QString FDispVersionString;
};

// One product found among the uninstall entries.
class TVrmDotNetSysInfo : public TObject {
public:
    QString ProgramID;
    QString AppName;
    QString Version;
    QString AppDir;
    QString Command;
    QString Param;
    QString IConName;
    int IConIndex = 0;
    bool IsVIZ = false;

    // "'<command>' <parameter>".
    QString ExecCmd() const;
    // The drive of AppDir ("C:"; empty when it has none).
    QString InstDrv() const;
    // AppDir holds "VRMSetup.ini".
    bool IsInstalled() const;
};

// The products of the uninstall entries (owning).
class TVrmDotNetSysArray : public TObject {
public:
    // Reads the uninstall entries (read only).
    TVrmDotNetSysArray();
    ~TVrmDotNetSysArray() override;
    TVrmDotNetSysArray(const TVrmDotNetSysArray&) = delete;
    TVrmDotNetSysArray& operator=(const TVrmDotNetSysArray&) = delete;

    int Count() const { return int(FItems.size()); }
    // nullptr for an empty array.
    TVrmDotNetSysInfo* First() const;
    TVrmDotNetSysInfo* Last() const;
    TVrmDotNetSysInfo* GetObject(int Index) const;
    // Puts Value (taken over) in place of the entry at Index, which is freed.
    void SetObject(int Index, TVrmDotNetSysInfo* Value);
    TVrmDotNetSysInfo* Items(int Index) const { return GetObject(Index); }
    // The entry whose program id equals ProgramID ignoring case; nullptr
    // when none does.
    TVrmDotNetSysInfo* VrmSysInfo(const QString& ProgramID) const;

private:
    std::vector<TVrmDotNetSysInfo*> FItems;
};

// The program-wide array, read at its first use.
TVrmDotNetSysArray* VrmDotNetSysArray();
// Drops the program-wide array, so that the next use reads the entries
// again (after an installation, and in tests).
void ResetVrmDotNetSysArray();

// One record of the system-information file, as read (trailing blanks
// removed).
struct TSysinfoRecord {
    QString ProgramID;
    QString Name;
    QString ChkName;
    QString CmdLine;
    QString Ver;
};

// The system-information file: records of 160 bytes in code page 932; at
// most 180 are read.
constexpr int SYSINFO_RECORD_SIZE = 160;
constexpr int SYSINFO_MAX_RECORDS = 180;
std::vector<TSysinfoRecord> ReadSysinfoFile(const QString& FileName);

class TaaAppInfo : public TComponent {
public:
    explicit TaaAppInfo(TComponent* AOwner = nullptr);
    ~TaaAppInfo() override;

    // The files read: the maker's shared folder + "/wmenu.ini", the data
    // folder + "/sysinfov.dat" (taken when the object is made).
    QString WMenu_path;
    QString Sysinfo_path;
    // The resolved command and check file of the last system-information
    // lookup.
    QString SysinfoCmdLine;
    QString SysinfoChkname;

    const QString& ProgramID() const { return FProgramID; }
    void SetProgramID(const QString& Value) { FProgramID = Value; }

    // A value of the menu settings file; empty when the file is missing.
    virtual QString ReadWMenuValue(const QString& Section, const QString& Key);
    virtual TaaVersion* GetVersion();
    virtual QString GetCmdLine();
    virtual QString GetAppName();
    virtual QString GetAppDir();
    virtual QString GetIConName();
    virtual int GetIConIndex();
    virtual bool GetIsInstalled();
    virtual bool GetIsDotNetApp();
    virtual QString GetDotNetAppCommand();
    virtual QString GetDotNetAppParam();
    virtual TaaVersion* GetMyVersion();
    // "ver", "name" (fields), "chkname", "cmdline" (resolved), "AppDir"
    // (folder of the resolved command), "install" ("True"/"False"; "True"
    // without a program id); empty when the file is missing.
    virtual QString ReadSysinfoValue(const QString& ProgramID, const QString& Key);
    // The first record of the id whose installation is confirmed; an empty
    // record when none is.
    virtual TSysinfoRecord FindSysinfoRecord(const QString& ProgramID);
    // The menu file's version of the product is at or above the
    // system-information file's.
    virtual bool IsWMenuCurrent(const QString& ProgramID);
    // The ids of the menu file (with a title), of the confirmed
    // system-information records and of the uninstall entries, each once.
    virtual std::unique_ptr<TStringList> GetProgramIDs();

    // The properties.
    TaaVersion* MyVersion() { return GetMyVersion(); }
    TaaVersion* Version() { return GetVersion(); }
    QString CmdLine() { return GetCmdLine(); }
    QString AppName() { return GetAppName(); }
    QString AppDir() { return GetAppDir(); }
    QString IConName() { return GetIConName(); }
    int IConIndex() { return GetIConIndex(); }
    bool IsInstalled() { return GetIsInstalled(); }
    bool IsDotNetApp() { return GetIsDotNetApp(); }
    QString DotNetAppCommand() { return GetDotNetAppCommand(); }
    QString DotNetAppParam() { return GetDotNetAppParam(); }

private:
    QString FProgramID;
    std::unique_ptr<TaaVersion> FMyVersion;
    std::unique_ptr<TaaVersion> FVersion;

    // Whether the installation of the record is confirmed; fills
    // SysinfoCmdLine and SysinfoChkname.
    bool ConfirmSysinfoRecord(const TSysinfoRecord& Rec);
    TVrmDotNetSysInfo* DotNetEntry();
};
