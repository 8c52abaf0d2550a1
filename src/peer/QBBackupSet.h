#pragma once
// QBBackupSet: the one way this program writes and reads a backup of a
// company, shared by the backup to a medium, the automatic backup folder
// and their restores.
//
// A backup set is a folder holding every plain file of the company data
// folder except the database file, the engine's backup of the database as
// "WGNDT<ccc>.FBK" in its place, and in "P2P/" the files of the company's
// peer-exchange folder. It is written into a new folder beside the target,
// verified by a scratch restore that must validate sound with the same data
// version, and only then swapped for the previous set, so that a run that
// fails or is killed leaves the previous backup as it was.
//
// A restore treats the set as outside input: the members are checked
// (plain files with plain names, no other folders, a settings file of
// sane size), the company is built and validated in a staging folder
// beside the data folder and swapped in whole; the replaced files stay as
// the safety copy "<data folder>.safe" until the caller confirms the
// company opened and converted (CommitRestoredCompany) or puts them back
// (RollBackRestoredCompany).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// ---- places ----------------------------------------------------------------

// The company code as three digits.
QString CompanyCode3(int CompanyCd);
// The folders of this program's own backup work, below the user's data
// folder (nothing is written into the program folder): "BackUp/<ccc>" (the
// automatic backup), "VAL/<ccc>" (the database check), "TMP" (scratch).
QString AutoBackupFolder(int CompanyCd);
QString ValidationFolder(int CompanyCd);
QString BackupScratchFolder();
// The company's peer-exchange folder "<exchange folder>/DATA<ccc>".
QString CompanyP2PFolder(int CompanyCd);
// Puts the local exchange folder elsewhere (tests); empty gives it back.
void SetCompanyP2PRoot(const QString& Folder);
// The file name of the engine backup in a set: "WGNDT<ccc>.FBK".
QString BackupFbkName(int CompanyCd);

// ---- folders ---------------------------------------------------------------

// Exchanges two folders in one step where the file system can (neither is
// ever missing), else by three renames. False when it failed; both are
// then as before.
bool SwapFolders(const QString& A, const QString& B);
// Removes a folder with everything in it; true when it is gone.
bool RemoveFolderTree(const QString& Folder);
// Puts back what an interrupted swap of Folder left: a missing Folder
// beside its ".old" or ".safe" gets that back; a half-written ".new" or
// ".restore" is removed.
void RecoverFolderSwap(const QString& Folder);

// ---- writing ---------------------------------------------------------------

struct TBackupSetSource {
    int CompanyCd = 0;
    QString DataFolder;    // the company data folder
    QString DatabaseFile;  // the company database file (inside DataFolder)
    QString P2PFolder;     // the peer-exchange folder (may be missing)
    // Masks of peer files to leave out ("QBMST*.*" for the automatic backup).
    QStringList P2PExclude;
};

// Writes the set into Target (created, replacing a previous set only once
// the new one is verified). BeforeSwap runs on the verified new folder
// (the caller stamps its settings file there); false from it abandons the
// run. Answers an empty text on success, else why it failed.
QString WriteBackupSet(const TBackupSetSource& Source, const QString& Target,
                       const std::function<bool(const QString& NewFolder)>& BeforeSwap = {});

// ---- reading ---------------------------------------------------------------

// What a set says of itself, read without trusting it.
struct TBackupSetInfo {
    bool HasSettings = false;   // the description is there and readable
    bool HasDatabase = false;   // a file "WGNDT<ccc>.*" is there
    bool MultiVolume = false;   // described by the manifest (below)
    QString Version;            // [Control] "Version"
    QString DispVersion, LastBackup, LastBackupDate, LastBackupTime, ClientName2, ClientName, LastSlipDate;
};
// Reads the set's settings file (a file above 1 MB or with a line above
// 4,096 characters counts as unreadable). Problem: set when the members
// are not what a set holds (a reason to refuse the set).
TBackupSetInfo ReadBackupSetInfo(const QString& Folder, int CompanyCd, QString* Problem = nullptr);

// A backup spread over several removable disks (this program writes none;
// a medium may hold one written elsewhere) leaves the marker
// "@@BCPY@@.@@@" in its folder and describes itself in the manifest
// "QBBackup.ini" of the medium's "WGN_Q2DT" folder, one section per
// company named by its code as three digits.
bool IsMultiVolumeSet(const QString& Folder);
// The description of the company's backup in such a manifest, read as a
// set's settings file is: "LastBackup", "LastBackupDate",
// "LastBackupTime", "DispVersion" and "Version" of its section; the
// manifest names no company, so the names stay empty. HasSettings only when
// the file is sane and holds the company's section.
TBackupSetInfo ReadBackupManifestInfo(const QString& Manifest, int CompanyCd);

// Builds the company of Set in "<DataFolder>.restore" (database restored
// from the FBK and validated, data version at most the program's and at
// least MinDataVersion), then swaps it with the data folder and the peer
// folder; the replaced files stay as "<folder>.safe". Empty on success,
// else why (nothing of the company was changed then), with its kind in
// Kind when given.
enum TRestoreRefusal { rrNone, rrUnusable, rrDamaged, rrNewer, rrOlder, rrSwap };
QString RestoreBackupSet(const QString& Set, const TBackupSetSource& Target, int MinDataVersion = 0,
                         TRestoreRefusal* Kind = nullptr);
// After a restore: the company opened and converted, the safety copies go.
void CommitRestoredCompany(const TBackupSetSource& Target);
// After a restore: the company did not open; the safety copies come back.
bool RollBackRestoredCompany(const TBackupSetSource& Target);

// The data version (QB_CTRLINFO.QB2VERSION) of a database file; -1 when the
// file cannot be opened or is not a company database.
int DataVersionOfFile(const QString& DatabaseFile);
