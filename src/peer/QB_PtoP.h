#pragma once
// QB_PtoP: the folders, settings files and the lock of the peer exchange.
//
// The main installation (the master PC) and its peer PCs exchange data only
// through files in one folder tree, the exchange folder. The same code runs
// on both sides; TLK_EXEINFO.PcRole tells which (0 master with the exchange
// set up, 1 peer PC, 2 no exchange).
//
// The "program folder" of the exchange is this PC's configuration folder
// (where QB2.INI and qbmain.INI live): the program itself lies in a folder
// nobody writes. The master shares it read-only, and its "P2P" subfolder
// (the exchange folder) for writing; a peer PC sees both through drive
// letters, QB2.INI [CONTROL] "MSTPC1" and "MSTDATA1".
//
// Folder kinds of the settings-file accessors (0..3 master side, skipped
// while the master is unreachable; 4..7 local):
//   0 master program folder   4 own program folder
//   1 company data folder     5 company data folder
//   2 exchange folder         6 own exchange folder
//   3 exchange data folder    7 own exchange data folder
// The settings files are code page 932 profile files; errors never reach
// the caller: they go to the trace log and give empty results.
#include "util/TDM_001.h"

#include <QString>
#include <QStringList>

// ---- this PC's address ------------------------------------------------------

// This PC's IP address as dotted text: the first IPv4 address of a network
// interface that is up and not a loopback one; empty when there is none.
QString GetLocalIPAddress();
// Tests (two "PCs" in one tree) give a process its own address; empty
// gives the rule above back.
void SetLocalIPAddressOverride(const QString& IP);
// "192.168.1.2" as "192.168.  1.  2": each of the four parts right-aligned
// in three columns, for the four-box address entry.
QString FormatIpForDisplay(const QString& IP);
// The address of the four-box entry: each box trimmed, an empty box 0
// ("192", "168", "", "5" give "192.168.0.5"); empty when a box holds
// anything but 1 to 3 digits up to 255, or there are not four.
QString JoinIpParts(const QStringList& Parts);
// Whether Text is an IPv4 address as the exchange files keep it: four
// parts of 1 to 3 digits parted by dots.
bool IsDottedIPv4(const QString& Text);

// ---- folders ------------------------------------------------------------------

// The own "program folder" of the exchange: the configuration folder.
QString GetP2PProgramFolder();
// Keys of the peer set-up medium's QBMSTPC.INI [CONTROL] beside "MSTIP"
// and "MSTPCNAME": the master's program folder and exchange folder as
// folders of the master PC, for a peer PC that reaches them as folders
// (on the same PC, or mounted) instead of through network shares.
inline constexpr char MediumProgramFolderKey[] = "MSTPGFOLDER";
inline constexpr char MediumP2PFolderKey[] = "MSTP2PFOLDER";
// The master's program folder. Local: the own one. Otherwise the drive of
// QB2.INI [CONTROL] "MSTPC1": a network drive gives its root (the master's
// program share is mapped there), a local drive the company-root folder on
// it + "/qbmain"; without a drive the own one.
QString GetMasterPcProgramFolder(bool IsLocal);
// The exchange folder (no trailing separator). Local: own program folder +
// "/P2P". Otherwise by "MSTDATA1" as above (local drive: + "/qbmain/P2P").
QString GetP2PFolder(bool IsLocal);
// Exchange folder + "/DATA" + company code "%.3d".
QString GetP2PDataFolder(bool IsLocal);
// Put the master's folders elsewhere (tests, and a peer whose shares are
// mounted without a drive letter); empty gives the rules above back.
void SetMasterP2PFolder(const QString& Folder);
void SetMasterPcProgramFolder(const QString& Folder);

// False when the master is unreachable and IsLocal is false; otherwise
// creates the exchange folder (one level; owner and group only) and answers
// whether it was created now.
bool ForceP2PFolder(bool IsLocal);
// The same guard; ForceP2PFolder, then the exchange data folder.
bool ForceP2PDataFolder(bool IsLocal);
// The exchange folders and the files in them are shared with the peers
// through the group: owner and group may read and write them, others
// nothing (unlike the company's own data, which is the user's alone).
// MakeExchangeFolder creates one folder level with those rights (false when
// it was there or could not be made); SetExchangeFileRights gives a file in
// an exchange folder its rights.
bool MakeExchangeFolder(const QString& Path);
void SetExchangeFileRights(const QString& File);
// True for a fixed drive; otherwise when the drive of Path is there and
// ready (WriteCheck: and takes a new file). A local path outside every
// drive: when its folder exists (and, WriteCheck, is writable).
bool IsDriveUsable(const QString& Path, bool WriteCheck);

// Not a peer PC: true (the flag is set true). A peer PC: false at once once
// a test failed (until ResetPeerReachable); otherwise whether the master's
// program folder is usable and holds QB2.INI (the flag takes the result).
bool IsMasterPcProgramReachable();
// IsMasterPcProgramReachable, then the exchange folder is writable and
// holds MSTPC.INI.
bool IsMasterPcDataReachable();
void ResetPeerReachable();
// MSTPC.INI [CONTROL] "VERSION" against QB2.INI [CONTROL] "VERSION": 0 when
// the master's is empty or both are equal, 1 when the master's is greater
// (ordinal text comparison), -1 otherwise.
int CompareMasterVersion();

// The first letter A..Z whose network path ends in the share "QB2-PG"
// (program) or "QB2-P2P" (exchange), case ignored; else, when the main
// program is installed on this PC, the letter of its folder; else empty.
QString FindProgramShareDrive();
QString FindDataShareDrive();
// QB2.INI [Control] "MSTPC1" / "MSTDATA1" from the two above.
void WriteMasterPcDrives();

// ---- settings files ---------------------------------------------------------------

// 5 local data folder, 7 local exchange, 1 master data folder, 3 master
// exchange data folder.
int GetP2PFileKind(bool IsLocal, bool IsDataFolder);
// Folder of the kind + "/" + FileName; empty for an unknown kind or a file
// name with a folder part.
QString GetP2PIniPath(int Kind, const QString& FileName);

// The in-house settings file object: a change is written at once.
QString ReadP2PIniString(int Kind, const QString& FileName, const QString& Section, const QString& Key);
void ReadP2PIniSection(int Kind, const QString& FileName, const QString& Section, QStringList& List);
// The writers make the folder of the kind first; they answer whether the
// file holds the change afterwards.
bool WriteP2PIniString(int Kind, const QString& FileName, const QString& Section, const QString& Key,
                       const QString& Value);
bool DeleteP2PIniKey(int Kind, const QString& FileName, const QString& Section, const QString& Key);
bool EraseP2PIniSection(int Kind, const QString& FileName, const QString& Section);
// The profile forms (an empty section name is "NOVALUE").
QString ReadP2PProfileString(int Kind, const QString& FileName, const QString& Section, const QString& Key);
void ReadP2PProfileSection(int Kind, const QString& FileName, const QString& Section, QStringList& List);
bool WriteP2PProfileString(int Kind, const QString& FileName, const QString& Section, const QString& Key,
                           const QString& Value);
bool EraseP2PProfileSection(int Kind, const QString& FileName, const QString& Section);

// MSTPC.INI of the master's exchange folder (kind 2).
QString ReadMstPcIniString(const QString& Section, const QString& Key);
void ReadMstPcIniSection(const QString& Section, QStringList& List);
bool WriteMstPcIniString(const QString& Section, const QString& Key, const QString& Value);
bool EraseMstPcIniSection(const QString& Section);
// qbmain.INI of this PC (IsLocal, kind 4) or of the master (kind 0).
QString ReadPeerCompanyListIni(bool IsLocal, const QString& Section, const QString& Key);
bool WritePeerCompanyListIni(bool IsLocal, const QString& Section, const QString& Key, const QString& Value);
bool DeletePeerCompanyListKey(bool IsLocal, const QString& Section, const QString& Key);
// A settings file of the kind GetP2PFileKind(IsLocal, IsDataFolder).
QString ReadPcIniString(bool IsLocal, bool IsDataFolder, const QString& FileName, const QString& Section,
                        const QString& Key);
bool WritePcIniString(bool IsLocal, bool IsDataFolder, const QString& FileName, const QString& Section,
                      const QString& Key, const QString& Value);
// QB2.LOG of the master's exchange data folder (kind 3); the writer does
// nothing in edition 4.
QString ReadP2PLogString(const QString& Section, const QString& Key);
void ReadP2PLogSection(const QString& Section, QStringList& List);
bool WriteP2PLogValue(const QString& Section, const QString& Key, const QString& Value);

// ---- registration and waiting packs ---------------------------------------------

// This PC's address is one of MSTPC.INI [PC] "PC001", "PC002", ...
bool IsThisPcRegistered();
// IP (not empty) is one of them.
bool IsPcRegistered(const QString& IP);
// A listed pack of the master's exchange data folder has an INI file whose
// [QBPC] "IP" is IP.
bool IsPeerDataWaiting(const QString& IP);
// A listed pack of the master's exchange data folder has its INI file: a
// complete pack waits to be read.
bool IsAnyPeerIniPresent();
// The names (without extension) of the peer packs "QBPC*" of the company
// data folder (IsDBFolder) or of the exchange data folder, sorted, each
// once; GetPeerPcList only those greater than QBKANYO.INI [QBPCLOG]
// "ERRORNAME". Nothing while the master is unreachable and IsLocal false.
// Names are in upper case, the case the packs are written in and every later
// step builds its file names from: in a folder of this PC (IsLocal) a file
// of a set named in another case (a set put there by hand) is renamed so,
// unless a file of the upper-case name exists.
void GetPeerPcList(bool IsLocal, bool IsDBFolder, QStringList& DBList);
void GetPeerPcListAll(bool IsLocal, bool IsDBFolder, QStringList& DBList);
// Name + ".INI" in the own exchange data folder, made ([DUMMY] VALUE=1)
// when missing; errors are ignored. A name with a folder part does nothing.
void EnsurePeerIniFile(const QString& Name);
// "QBPC" followed by one or more characters, none a folder separator.
bool IsPeerPackName(const QString& Name);

// ---- the exchange lock -------------------------------------------------------------
// One file lock per company on "LOCK<ccc>.INI" of the master's exchange
// folder, tried once without waiting, counted within the process: every
// LockP2PFolder that answered true is paired with one UnlockP2PFolder. All
// answer true at once in edition 4.

// Not locked: shows BusyMsg (empty: the holder's recorded message) and
// answers false. Locked: records LockMsg and this PC's address in
// LOCKINFO.INI for the others.
bool LockP2PFolder(const QString& LockMsg, const QString& BusyMsg = QString());
// False while an outer holder remains (and also at the outermost level, as
// the callers expect; IsP2PFolderLocked tells the state).
bool UnlockP2PFolder();
void ForceUnlockP2PFolder();
bool IsP2PFolderLocked();
// LockP2PFolder until it succeeds (each failure shows its message first).
bool LockP2PFolderWait(const QString& LockMsg, const QString& BusyMsg = QString());
// The holder's message ("(CR)" back to line feeds), or the standard one.
QString GetP2PLockMessage();
void WriteP2PLockInfo(const QString& LockMsg);
// "LOCK" + "%.3d" + ".INI".
QString GetP2PLockFileName();
// The lock nesting count of this process (tests).
int P2PLockCount();

// ---- the data module of the lists and the quarantine -------------------------------

class TDM_PtoP : public TDM_001 {
public:
    explicit TDM_PtoP(TComponent* AOwner = nullptr);

    void GetQBPCList(bool IsLocal, bool IsDBFolder, QStringList& DBList);
    void GetQBPCListALL(bool IsLocal, bool IsDBFolder, QStringList& DBList);
    // Moves the orphans (an INI without its database file, a database file
    // without its INI) of the company data folder (IsDBFolder) or of the own
    // exchange data folder into "<program folder>/ErrorData/DATA<ccc>/
    // <SubFolder>", prefixed "DBF_" or "P2P_". True when a file moved.
    bool MoveErrorData(bool IsDBFolder, const QString& SubFolder);
    // Both folders under one time stamp "yyyymmdd-hhnnss".
    bool MoveAllErrorData();

private:
    QStringList FDBList;
    QString FErrorName;
    QStringList FIniList;
    QStringList FWibList;

    void ListPacks(bool IsLocal, bool IsDBFolder, bool Limit, QStringList& DBList);
};
