#pragma once
// The shared link folder: one sub-folder per client (company code, three
// digits) holding the lock settings file FLD_LOCK.INI, its lock file
// FLD_LOCK._@# (held by flock for the whole making), the registry RENDO.CSV
// of the journal file sets made so far and the sets themselves.
//
// TCtrlFldRendo manages one client's sub-folder. Other PCs write the lock
// settings file and the registry: a registry line that is not eight fields
// with numbers where numbers belong raises Exception with the line, and the
// registry is only ever replaced whole (a temporary file renamed into
// place), under the lock.
//
// The free functions test a target folder before anything is written and
// report a failure in an error box.
#include "platform/vcl/Classes.h"

#include <QString>
#include <memory>
#include <vector>

class TssIniFile;

struct TRendoInfo {
    int SystemNo = 0;
    int CreateDate = 0;
    int CreateTime = 0;
    char16_t SlpFileName[10] = {};
    int TrdYMD_ST = 0;
    int TrdYMD_ED = 0;
    int SiwakeNo_Min = 0;
    int SiwakeNo_Max = 0;
};

struct TLockInfo {
    QString SystemName;
    QString UserName;
    QString PCName;
};

class TAtomicFile;

class TCtrlFldRendo : public TObject {
public:
    // LK_Code: the company code; LK_Folder: the shared folder (a trailing
    // "\" or "/" is dropped). Creates the client folder, an empty RENDO.CSV
    // and FLD_LOCK.INI when missing.
    TCtrlFldRendo(int LK_Code, const QString& LK_Folder);
    ~TCtrlFldRendo() override;

    static bool Make_Folder(const QString& APath);
    static bool Make_File(const QString& APath);
    QString Get_MyFolder() const;
    QString Get_CsvFileName() const;
    QString Get_IniFileName() const;

    bool LockFile();
    void UnlockFile();
    bool IsLocked();
    bool IsLocked_MySelf();
    bool Check_Locked();
    void Write_LockInfo(const TLockInfo& ALockInfo);
    void Clear_LockInfo();
    TLockInfo Read_LockInfo();
    void Dsp_LockInfo();

    // "QB0001".."QB9999": the first name no registry line uses; empty when
    // all are taken. A missing or damaged registry raises.
    QString Get_NewSlpFileName(const QString& SystemID);
    // Appends a line stamped with the PC's date and time (the caller's
    // CreateDate/CreateTime when it set them); false on any error (the
    // registry then stays as it was).
    bool Add_RendoInfo(const TRendoInfo& RendoInfo);
    // The registry with that line appended, written whole beside RENDO.CSV
    // and put in place by the caller's Commit (destroyed without it, the
    // registry stays as it was); null on any error.
    std::unique_ptr<TAtomicFile> Stage_RendoInfo(const TRendoInfo& RendoInfo);
    // A line describes the same set (system, dates and numbers). A missing
    // or damaged registry raises.
    bool IsExist_RendoInfo(const TRendoInfo& RendoInfo);
    bool Delete_RendoInfo(const QString& FileName);

    // The same three on the registry file FilePath: in the cloud edition a
    // working copy of RENDO.CSV in the user's own work folder, put back
    // into the client folder once its line is added. The plain forms are
    // these on Get_CsvFileName.
    QString Get_NewSlpFileNameForCloud(const QString& SystemID, const QString& FilePath);
    bool Add_RendoInfoForCloud(const TRendoInfo& RendoInfo, const QString& FilePath);
    bool IsExist_RendoInfoForCloud(const TRendoInfo& RendoInfo, const QString& FilePath);

    // The lines of a registry file; raises Exception for a damaged line.
    static std::vector<TRendoInfo> ReadRendoCsv(const QString& FileName);

private:
    static bool WriteRendoCsv(const QString& FilePath, const std::vector<TRendoInfo>& Lines);
    static std::vector<TRendoInfo> LinesWith(const TRendoInfo& RendoInfo, const QString& FilePath);
    int FClientCD = 0;
    QString FShareFld;
    std::unique_ptr<TssIniFile> FIniFile;
};

void DropTrailingBackslash(QString& Path);
int ShowRendoMessage(const QString& Text, int ErrorNo, int Kind);
int ShowRendoError(const QString& Text, int ErrorNo);
bool DeleteFileQuietly(const QString& Path);
bool CanWriteRendoFolder(const QString& Folder);
bool CheckRendoDrive(const QString& Path);
bool CheckRendoFolder(const QString& Path);
