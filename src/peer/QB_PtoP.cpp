/*
 * Finds the folders that master and peer PCs exchange data through, reads and writes the settings
 * files in them and guards them with a lock. A settings file is addressed by a kind from 0 to 7
 * and a plain file name; the kind picks the folder and decides whether the master must be
 * reachable first. Reachability, folder overrides, lock and lock count are kept in static
 * variables for the whole run, so one caller's failure or lock is seen by the others. TDM_PtoP
 * lists the packs the peers have sent and sets incomplete ones aside.
 */
#include "peer/QB_PtoP.h"

#include "peer/QBDirectoryWalk.h"

#include "shell/QBTraceLog.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "platform/win/HostNames.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDrive.h"
#include "util/ssIniFile.h"
#include "util/ssVersion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

// ---- this PC's address ------------------------------------------------------

namespace {

// A static inside a function is created at first use, so it is ready even for code that runs
// during static initialization. The other shared values below are kept the same way.
QString& LocalIPOverride()
{
    static QString ip;
    return ip;
}

// Exchange folders and packs hold a company's data: owner and group only.
constexpr QFileDevice::Permissions kP2PFolderPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::WriteGroup | QFileDevice::ExeGroup;

// The company code as the exchange folders name it: three digits.
QString CompanyCodeText() { return QString::asprintf("%.3d", TLK_EXEINFO.CompanyCd); }

bool IsEdition4() { return TLK_EXEINFO.Edition == 4; }

} // namespace

// Tries the override, then the first network interface, then the address of the host name. Empty
// means that no address usable by other PCs was found.
QString GetLocalIPAddress()
{
    if (!LocalIPOverride().isEmpty())
        return LocalIPOverride();
    const QString ip = SocketFirstInterfaceIPv4();
    if (!ip.isEmpty())
        return ip;
    // No interface beside the loopback one: the host name's address, unless
    // it is a loopback address as well (nobody else could use it).
    const QString host = ResolveHostAddress(GetLocalHostName());
    return host.startsWith(QLatin1String("127.")) ? QString() : host;
}

void SetLocalIPAddressOverride(const QString& IP) { LocalIPOverride() = IP; }

QString FormatIpForDisplay(const QString& IP)
{
    const QStringList parts = IP.split(u'.');
    QString out;
    for (int i = 0; i < 4; ++i) {
        if (i)
            out += u'.';
        out += (i < parts.size() ? parts[i] : QString()).rightJustified(3, u' ');
    }
    return out;
}

QString JoinIpParts(const QStringList& Parts)
{
    if (Parts.size() != 4)
        return QString();
    QStringList out;
    for (const QString& raw : Parts) {
        const QString part = raw.trimmed();
        if (part.isEmpty()) {
            out << QStringLiteral("0");
            continue;
        }
        bool ok = false;
        const int n = part.toInt(&ok);
        // toInt accepts a sign, so "+5" would pass as 5 without the last two tests; the length
        // test stops forms such as "0010".
        if (!ok || part.size() > 3 || n < 0 || n > 255 || part.contains(u'+') || part.contains(u'-'))
            return QString();
        out << QString::number(n);
    }
    return out.join(u'.');
}

bool IsDottedIPv4(const QString& Text)
{
    static const QRegularExpression re(QStringLiteral("^\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    return re.match(Text).hasMatch();
}

// ---- folders ------------------------------------------------------------------

namespace {

QString& MasterP2PFolderOverride()
{
    static QString f;
    return f;
}

QString& MasterProgramFolderOverride()
{
    static QString f;
    return f;
}

// The reachability of the master, remembered for the run on a peer PC.
bool& PeerReachable()
{
    static bool reachable = true;
    return reachable;
}

// The folder a drive letter of QB2.INI stands for: a network drive's root,
// or Sub below the company-root folder on a local drive. Empty for no drive.
QString FolderOfDriveKey(const QString& Key, const QString& Sub)
{
    const QString drive = ReadSystemIni(QStringLiteral("CONTROL"), Key).trimmed();
    if (drive.isEmpty())
        return QString();
    const QChar letter = drive.at(0).toUpper();
    if (letter < u'A' || letter > u'Z')
        return QString();
    TDriveMapping m;
    // A mapped drive is itself the shared folder, so its root is the answer and Sub is not added.
    // A local letter has no share, and Sub leads down to the same folder from the company root.
    if (FindDriveMapping(letter, m) && !m.Share.isEmpty())
        return RemoveTrailingDelimiter(ToLocalPath(QString(letter) + QStringLiteral(":\\")));
    return GetCompanyRootSubFolder(QString(letter)) + Sub;
}

} // namespace

// True only when the folder was created by this call; false means that it was there already or
// could not be made. mkdir makes a single level, so the parent has to exist.
bool MakeExchangeFolder(const QString& Path)
{
    if (Path.isEmpty() || QFileInfo(Path).isDir())
        return false;
    if (!QDir().mkdir(Path))
        return false;
    QFile::setPermissions(Path, kP2PFolderPermissions);
    return true;
}

// Same circle as the exchange folders, owner and group, but without the execute right that only
// folders need.
void SetExchangeFileRights(const QString& File)
{
    QFile::setPermissions(File, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::WriteGroup);
}

QString GetP2PProgramFolder() { return RemoveTrailingDelimiter(UserConfigFolder()); }

void SetMasterP2PFolder(const QString& Folder) { MasterP2PFolderOverride() = RemoveTrailingDelimiter(Folder); }

void SetMasterPcProgramFolder(const QString& Folder)
{
    MasterProgramFolderOverride() = RemoveTrailingDelimiter(Folder);
}

// The order is own folder when local, then the override, then the drive noted under MSTPC1.
// Without any of these the own folder is the answer, so the master itself needs no drive entry.
QString GetMasterPcProgramFolder(bool IsLocal)
{
    const QString own = GetP2PProgramFolder();
    if (IsLocal)
        return own;
    if (!MasterProgramFolderOverride().isEmpty())
        return MasterProgramFolderOverride();
    const QString f = FolderOfDriveKey(QStringLiteral("MSTPC1"), QStringLiteral("/qbmain"));
    return f.isEmpty() ? own : f;
}

// Follows the same order as GetMasterPcProgramFolder, with the drive noted under MSTDATA1 and this
// PC's P2P folder as the last resort.
QString GetP2PFolder(bool IsLocal)
{
    const QString local = GetP2PProgramFolder() + QStringLiteral("/P2P");
    if (IsLocal)
        return local;
    if (!MasterP2PFolderOverride().isEmpty())
        return MasterP2PFolderOverride();
    const QString f = FolderOfDriveKey(QStringLiteral("MSTDATA1"), QStringLiteral("/qbmain/P2P"));
    return f.isEmpty() ? local : f;
}

// One folder per company below the exchange folder: company 7 uses ".../P2P/DATA007". The path
// follows TLK_EXEINFO.CompanyCd and changes when another company is opened.
QString GetP2PDataFolder(bool IsLocal) { return GetP2PFolder(IsLocal) + QStringLiteral("/DATA") + CompanyCodeText(); }

bool ForceP2PFolder(bool IsLocal)
{
    // Keeps a peer PC from making folders on the master's side while the master cannot be reached.
    if (!IsLocal && !IsMasterPcDataReachable())
        return false;
    return MakeExchangeFolder(GetP2PFolder(IsLocal));
}

bool ForceP2PDataFolder(bool IsLocal)
{
    if (!IsLocal && !IsMasterPcDataReachable())
        return false;
    // The parent comes first because MakeExchangeFolder creates one level only. Its answer is
    // ignored: false is the normal case of a folder that is already there.
    ForceP2PFolder(IsLocal);
    return MakeExchangeFolder(GetP2PDataFolder(IsLocal));
}

// For a path with a drive letter only the drive is tested, not the folder, and a fixed drive
// passes at once without the write check. Callers that need a certain file have to test for it
// themselves.
bool IsDriveUsable(const QString& Path, bool WriteCheck)
{
    const QString win = ToWindowsPath(Path);
    if (win.size() >= 2 && win.at(1) == u':' && win.at(0).isLetter()) {
        TssDrive drv;
        drv.SetDriveLetter(win.at(0));
        if (drv.IsFixed())
            return true;
        drv.SetWriteCheck(WriteCheck);
        return drv.IsExist() && drv.IsReady();
    }
    // A folder outside every drive (a share mounted elsewhere): it must be
    // there, and take a file when asked.
    const QFileInfo fi(ToLocalPath(Path));
    if (!fi.isDir())
        return false;
    return !WriteCheck || fi.isWritable();
}

namespace {

// The reachability rule of both tests: not a peer PC, always; a peer PC
// that once failed, never again in this run; else Test decides.
bool PeerReachableBy(const std::function<bool()>& Test)
{
    // Resets the memory too, so a failure noted while this PC was a peer does not outlive a change
    // of role.
    if (TLK_EXEINFO.PcRole != 1) {
        PeerReachable() = true;
        return true;
    }
    // Spares the user a network timeout on each later call; ResetPeerReachable is what allows a
    // new try.
    if (!PeerReachable())
        return false;
    bool ok = false;
    try {
        // An exception from the test counts as not reachable and is not passed on.
        ok = Test();
    } catch (...) {
        ok = false;
    }
    PeerReachable() = ok;
    return ok;
}

} // namespace

// A usable drive is not enough: QB2.INI must lie in the folder, which tells the master's program
// folder from any other.
bool IsMasterPcProgramReachable()
{
    return PeerReachableBy([] {
        const QString folder = GetMasterPcProgramFolder(false);
        return IsDriveUsable(folder, false) && QFileInfo::exists(folder + QStringLiteral("/QB2.INI"));
    });
}

bool IsMasterPcDataReachable()
{
    return PeerReachableBy([] {
        // The inner test goes through the same memory: if it fails, both tests answer false from
        // then on. Program and data folder therefore fail together.
        if (!IsMasterPcProgramReachable())
            return false;
        const QString folder = GetP2PFolder(false);
        return IsDriveUsable(folder, true) && QFileInfo::exists(folder + QStringLiteral("/MSTPC.INI"));
    });
}

// Clears the remembered failure, so that the next test really looks at the master again.
void ResetPeerReachable() { PeerReachable() = true; }

// Answers 1 when the master's version text sorts after this PC's, -1 when it sorts before. An
// unreadable master version is empty and answers 0, so a master out of reach is not reported as a
// different version.
int CompareMasterVersion()
{
    const QString master = ReadMstPcIniString(QStringLiteral("CONTROL"), QStringLiteral("VERSION"));
    const QString own = ReadSystemIni(QStringLiteral("CONTROL"), QStringLiteral("VERSION"));
    if (master.isEmpty() || master == own)
        return 0;
    return QString::compare(master, own, Qt::CaseSensitive) > 0 ? 1 : -1;
}

namespace {

QString FindShareDrive(const QString& ShareName)
{
    for (const TDriveMapping& m : DriveMappings()) {
        if (m.Share.isEmpty())
            continue;
        QString unc = m.Share;
        unc.replace(u'/', u'\\');
        while (unc.endsWith(u'\\'))
            unc.chop(1);
        // Takes the part after the last separator: "\\SERVER\QB2-PG" gives "QB2-PG". It is
        // compared in upper case, so ShareName has to be passed in upper case. Slashes were turned
        // and trailing ones cut before, or this part could be empty.
        const QString last = unc.mid(unc.lastIndexOf(u'\\') + 1);
        if (last.toUpper() == ShareName)
            return QString(m.Letter.toUpper());
    }
    // With no mapping for the share, the drive on which QB2DD is installed stands in. This does
    // not depend on ShareName, so both shares then get the same letter.
    try {
        TaaAppInfo info;
        info.SetProgramID(QStringLiteral("QB2DD"));
        if (info.GetIsInstalled()) {
            const QString dir = ToWindowsPath(info.GetAppDir());
            if (dir.size() >= 2 && dir.at(1) == u':' && dir.at(0).isLetter())
                return QString(dir.at(0).toUpper());
        }
    } catch (const Exception&) {
    }
    return QString();
}

} // namespace

QString FindProgramShareDrive() { return FindShareDrive(QStringLiteral("QB2-PG")); }

QString FindDataShareDrive() { return FindShareDrive(QStringLiteral("QB2-P2P")); }

void WriteMasterPcDrives()
{
    // A share that is not found writes an empty value over the former letter. FolderOfDriveKey
    // then answers empty, and the folder functions fall back to this PC's own folders.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTPC1"), FindProgramShareDrive());
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTDATA1"), FindDataShareDrive());
}

// ---- settings files ---------------------------------------------------------------

int GetP2PFileKind(bool IsLocal, bool IsDataFolder)
{
    // The four combinations: own database folder 5, own exchange data folder 7, and on the
    // master's side 1 and 3.
    if (IsLocal)
        return IsDataFolder ? 5 : 7;
    return IsDataFolder ? 1 : 3;
}

namespace {

// Kinds 0 to 3 belong to the master's side and 4 to 7 to this PC, each kind plus 4 being its local
// counterpart. Kinds 1 and 5 name the same folder but differ in KindUsable, which asks for a
// reachable master for kind 1.
QString FolderOfKind(int Kind)
{
    switch (Kind) {
    case 0: return GetMasterPcProgramFolder(false);
    case 1: return GetDataFolder();
    case 2: return GetP2PFolder(false);
    case 3: return GetP2PDataFolder(false);
    case 4: return GetP2PProgramFolder();
    case 5: return GetDataFolder();
    case 6: return GetP2PFolder(true);
    case 7: return GetP2PDataFolder(true);
    default: return QString();
    }
}

bool IsMasterKind(int Kind) { return Kind >= 0 && Kind <= 3; }

// The master side is left alone while the master is unreachable.
bool KindUsable(int Kind)
{
    if (Kind < 0 || Kind > 7)
        return false;
    // Local kinds work without a connection; the reachability test runs only for the master kinds.
    return !IsMasterKind(Kind) || IsMasterPcProgramReachable();
}

// Only the exchange folders are created on demand. The program and data folders are not made here.
void ForceP2PFolderOfKind(int Kind)
{
    switch (Kind) {
    case 2: ForceP2PFolder(false); break;
    case 3: ForceP2PDataFolder(false); break;
    case 6: ForceP2PFolder(true); break;
    case 7: ForceP2PDataFolder(true); break;
    default: break;
    }
}

void LogSettingsError(const std::exception& e) { WriteErrorLog(nullptr, e); }

// An empty section name is replaced by "NOVALUE", for reading and writing alike, so a value
// written without a section is found again.
QString ProfileSection(const QString& Section)
{
    return Section.isEmpty() ? QStringLiteral("NOVALUE") : Section;
}

// Read, change and write one settings file under its lock. False (logged)
// when the file cannot be read or written; a file that failed to load is
// never written back.
bool ChangeIniFile(const QString& Path, const std::function<void(TssIniFile&)>& Change)
{
    if (Path.isEmpty())
        return false;
    try {
        TssIniFile ini(Path);
        // Taken before Change runs, so that the change is made to the contents as they stand under
        // the lock.
        ini.Lock();
        Change(ini);
        ini.Unlock();
        return !ini.LoadFailed();
    } catch (const std::exception& e) {
        LogSettingsError(e);
        return false;
    }
}

QString ReadIniValue(const QString& Path, const QString& Section, const QString& Key)
{
    // A missing file reads as empty without an entry in the error log, since for many of these
    // files that is a normal state.
    if (Path.isEmpty() || !QFileInfo::exists(Path))
        return QString();
    try {
        TssIniFile ini(Path);
        return ini.ReadString(Section, Key, QString());
    } catch (const std::exception& e) {
        LogSettingsError(e);
        return QString();
    }
}

void ReadIniSection(const QString& Path, const QString& Section, QStringList& List)
{
    List.clear();
    if (Path.isEmpty() || !QFileInfo::exists(Path))
        return;
    try {
        TssIniFile ini(Path);
        TStringList lines;
        ini.ReadSectionValues(Section, &lines);
        List = lines.ToStringList();
    } catch (const std::exception& e) {
        LogSettingsError(e);
        // Drops what a failed read may have left, so the caller gets the whole section or nothing.
        List.clear();
    }
}

} // namespace

// Accepts a bare file name only: separators, "." and ".." give an empty path, so a name cannot
// lead out of the folder of its kind. The readers and writers take an empty path as nothing found
// or failed.
QString GetP2PIniPath(int Kind, const QString& FileName)
{
    if (FileName.isEmpty() || FileName.contains(u'/') || FileName.contains(u'\\') || FileName == QLatin1String("..")
        || FileName == QLatin1String("."))
        return QString();
    const QString folder = FolderOfKind(Kind);
    if (folder.isEmpty())
        return QString();
    return folder + u'/' + FileName;
}

// Empty stands for each failure alike: unknown kind, unreachable master, missing file or missing
// key. Callers that must tell these apart have to test beforehand.
QString ReadP2PIniString(int Kind, const QString& FileName, const QString& Section, const QString& Key)
{
    if (!KindUsable(Kind))
        return QString();
    return ReadIniValue(GetP2PIniPath(Kind, FileName), Section, Key);
}

void ReadP2PIniSection(int Kind, const QString& FileName, const QString& Section, QStringList& List)
{
    List.clear();
    if (!KindUsable(Kind))
        return;
    ReadIniSection(GetP2PIniPath(Kind, FileName), Section, List);
}

// Checks the kind, makes the exchange folder if it is missing, then changes the file under its
// lock. The folder has to come before the lock, which needs a place for the file.
bool WriteP2PIniString(int Kind, const QString& FileName, const QString& Section, const QString& Key,
                       const QString& Value)
{
    if (!KindUsable(Kind))
        return false;
    ForceP2PFolderOfKind(Kind);
    return ChangeIniFile(GetP2PIniPath(Kind, FileName),
                         [&](TssIniFile& ini) { ini.WriteString(Section, Key, Value); });
}

bool DeleteP2PIniKey(int Kind, const QString& FileName, const QString& Section, const QString& Key)
{
    if (!KindUsable(Kind))
        return false;
    ForceP2PFolderOfKind(Kind);
    return ChangeIniFile(GetP2PIniPath(Kind, FileName), [&](TssIniFile& ini) { ini.DeleteKey(Section, Key); });
}

bool EraseP2PIniSection(int Kind, const QString& FileName, const QString& Section)
{
    if (!KindUsable(Kind))
        return false;
    ForceP2PFolderOfKind(Kind);
    return ChangeIniFile(GetP2PIniPath(Kind, FileName), [&](TssIniFile& ini) { ini.EraseSection(Section); });
}

// The Profile versions differ from the plain ones only in the section name, where empty is
// allowed.
QString ReadP2PProfileString(int Kind, const QString& FileName, const QString& Section, const QString& Key)
{
    return ReadP2PIniString(Kind, FileName, ProfileSection(Section), Key);
}

void ReadP2PProfileSection(int Kind, const QString& FileName, const QString& Section, QStringList& List)
{
    ReadP2PIniSection(Kind, FileName, ProfileSection(Section), List);
}

bool WriteP2PProfileString(int Kind, const QString& FileName, const QString& Section, const QString& Key,
                           const QString& Value)
{
    return WriteP2PIniString(Kind, FileName, ProfileSection(Section), Key, Value);
}

bool EraseP2PProfileSection(int Kind, const QString& FileName, const QString& Section)
{
    return EraseP2PIniSection(Kind, FileName, ProfileSection(Section));
}

namespace {
const QString kMstPcIni = QStringLiteral("MSTPC.INI");
const QString kCompanyList = QStringLiteral("qbmain.INI");
const QString kP2PLog = QStringLiteral("QB2.LOG");
} // namespace

// MSTPC.INI lies in the exchange folder itself (kind 2), not in a company's data folder, so its
// contents hold for all companies.
QString ReadMstPcIniString(const QString& Section, const QString& Key)
{
    return ReadP2PIniString(2, kMstPcIni, Section, Key);
}

void ReadMstPcIniSection(const QString& Section, QStringList& List) { ReadP2PIniSection(2, kMstPcIni, Section, List); }

bool WriteMstPcIniString(const QString& Section, const QString& Key, const QString& Value)
{
    return WriteP2PIniString(2, kMstPcIni, Section, Key, Value);
}

bool EraseMstPcIniSection(const QString& Section) { return EraseP2PIniSection(2, kMstPcIni, Section); }

QString ReadPeerCompanyListIni(bool IsLocal, const QString& Section, const QString& Key)
{
    // Kind 4 is this PC's list and kind 0 the master's; the file name is the same on both sides.
    return ReadP2PIniString(IsLocal ? 4 : 0, kCompanyList, Section, Key);
}

bool WritePeerCompanyListIni(bool IsLocal, const QString& Section, const QString& Key, const QString& Value)
{
    return WriteP2PIniString(IsLocal ? 4 : 0, kCompanyList, Section, Key, Value);
}

bool DeletePeerCompanyListKey(bool IsLocal, const QString& Section, const QString& Key)
{
    return DeleteP2PIniKey(IsLocal ? 4 : 0, kCompanyList, Section, Key);
}

QString ReadPcIniString(bool IsLocal, bool IsDataFolder, const QString& FileName, const QString& Section,
                        const QString& Key)
{
    return ReadP2PIniString(GetP2PFileKind(IsLocal, IsDataFolder), FileName, Section, Key);
}

bool WritePcIniString(bool IsLocal, bool IsDataFolder, const QString& FileName, const QString& Section,
                      const QString& Key, const QString& Value)
{
    return WriteP2PIniString(GetP2PFileKind(IsLocal, IsDataFolder), FileName, Section, Key, Value);
}

QString ReadP2PLogString(const QString& Section, const QString& Key)
{
    // Kind 3 is the current company's data folder on the master's side, so each company has its
    // own exchange log.
    return ReadP2PProfileString(3, kP2PLog, Section, Key);
}

void ReadP2PLogSection(const QString& Section, QStringList& List)
{
    ReadP2PProfileSection(3, kP2PLog, Section, List);
}

bool WriteP2PLogValue(const QString& Section, const QString& Key, const QString& Value)
{
    // Edition 4 keeps no exchange log: nothing is written and the answer is false, which is no
    // sign of an error there.
    if (IsEdition4())
        return false;
    return WriteP2PProfileString(3, kP2PLog, Section, Key, Value);
}

// ---- registration and waiting packs ---------------------------------------------

bool IsThisPcRegistered() { return IsPcRegistered(GetLocalIPAddress()); }

bool IsPcRegistered(const QString& IP)
{
    if (IP.isEmpty())
        return false;
    QStringList lines;
    ReadMstPcIniSection(QStringLiteral("PC"), lines);
    // The number of lines in the section bounds the search: three lines mean PC001 to PC003. An
    // entry is found only if the numbers run from 1 without gaps. Lines that are no PC entry just
    // cause reads that come back empty, and empty never equals the IP, which was tested above.
    for (int n = 1; n <= lines.size(); ++n) {
        if (ReadMstPcIniString(QStringLiteral("PC"), QString::asprintf("PC%.3d", n)) == IP)
            return true;
    }
    return false;
}

// Goes through the waiting packs on the master's side and compares the sender address in each
// settings file. A pack without that file reads as empty and does not match a real address.
bool IsPeerDataWaiting(const QString& IP)
{
    QStringList names;
    GetPeerPcList(false, false, names);
    for (const QString& name : names) {
        if (ReadP2PIniString(3, name + QStringLiteral(".INI"), QStringLiteral("QBPC"), QStringLiteral("IP")) == IP)
            return true;
    }
    return false;
}

bool IsAnyPeerIniPresent()
{
    QStringList names;
    GetPeerPcList(false, false, names);
    // A pack may be listed because of its data file alone, so the settings file is looked for
    // separately.
    for (const QString& name : names) {
        const QString path = GetP2PIniPath(3, name + QStringLiteral(".INI"));
        if (!path.isEmpty() && QFileInfo::exists(path))
            return true;
    }
    return false;
}

// Leaves out the packs up to the company's ERRORNAME; GetPeerPcListAll lists them too.
void GetPeerPcList(bool IsLocal, bool IsDBFolder, QStringList& DBList)
{
    TDM_PtoP dm;
    dm.GetQBPCList(IsLocal, IsDBFolder, DBList);
}

void GetPeerPcListAll(bool IsLocal, bool IsDBFolder, QStringList& DBList)
{
    TDM_PtoP dm;
    dm.GetQBPCListALL(IsLocal, IsDBFolder, DBList);
}

// More than "QBPC" is required, so the plain QBPC.INI with a PC's own settings is not taken for a
// pack. The other tests keep a name that is joined to a path inside its folder.
bool IsPeerPackName(const QString& Name)
{
    return Name.size() > 4 && Name.startsWith(QLatin1String("QBPC"), Qt::CaseInsensitive) && !Name.contains(u'/')
           && !Name.contains(u'\\') && !Name.contains(u':') && !Name.contains(QLatin1String(".."));
}

void EnsurePeerIniFile(const QString& Name)
{
    if (!IsPeerPackName(Name))
        return;
    const QString path = GetP2PIniPath(7, Name + QStringLiteral(".INI"));
    if (path.isEmpty() || QFileInfo::exists(path))
        return;
    // Writing a dummy value is what creates the file, along with its folder if need be. An
    // existing file was left alone above.
    WriteP2PIniString(7, Name + QStringLiteral(".INI"), QStringLiteral("DUMMY"), QStringLiteral("VALUE"),
                      QStringLiteral("1"));
}

// ---- the exchange lock -------------------------------------------------------------

namespace {

// Depth of nested locks in this program. The file lock is taken at the first level and released at
// the last.
int& LockCount()
{
    static int count = 0;
    return count;
}

// Holds the lock file object for as long as the lock lasts; null means that no lock was taken.
std::unique_ptr<TssIniFile>& LockIni()
{
    static std::unique_ptr<TssIniFile> ini;
    return ini;
}

const QString kLockInfo = QStringLiteral("LOCKINFO.INI");

// A message another PC recorded is shown to the user: keep it to a
// sensible length.
constexpr int kMaxLockMessage = 1000;

} // namespace

// The company code is part of the name, "LOCK007.INI" for company 7, so work on one company does
// not block another.
QString GetP2PLockFileName() { return QStringLiteral("LOCK") + CompanyCodeText() + QStringLiteral(".INI"); }

int P2PLockCount() { return LockCount(); }

// The server edition has no exchange lock: every lock procedure answers at
// once as if it held.
bool IsP2PFolderLocked()
{
    if (IsEdition4())
        return true;
    // Asks the lock itself and not the count, since the count is raised before the lock is
    // obtained.
    return LockIni() && LockIni()->Ini_Lock()->Holding();
}

void WriteP2PLockInfo(const QString& LockMsg)
{
    if (IsEdition4())
        return;
    QString msg = LockMsg;
    // A settings value is one line, so line feeds are stored as "(CR)"; GetP2PLockMessage turns
    // them back.
    msg.replace(QChar(10), QStringLiteral("(CR)"));
    // The former holder's entry goes first, so that its message cannot stand beside the new
    // address if a later write fails.
    EraseP2PProfileSection(2, kLockInfo, CompanyCodeText());
    WriteP2PProfileString(2, kLockInfo, CompanyCodeText(), QStringLiteral("LOCKMSG"), msg);
    WriteP2PProfileString(2, kLockInfo, CompanyCodeText(), QStringLiteral("LOCKIP"), GetLocalIPAddress());
}

QString GetP2PLockMessage()
{
    QString msg = ReadP2PProfileString(2, kLockInfo, CompanyCodeText(), QStringLiteral("LOCKMSG"));
    // Cut before the marks are turned back into line feeds, so the limit applies to the stored
    // text.
    if (msg.size() > kMaxLockMessage)
        msg.truncate(kMaxLockMessage);
    msg.replace(QStringLiteral("(CR)"), QString(QChar(10)));
    if (msg.isEmpty())
        msg = QStringLiteral("他のＰＣで処理中です。\nしばらくまって、再度処理を実行してください。");
    return msg;
}

bool UnlockP2PFolder()
{
    if (IsEdition4())
        return true;
    if (!LockIni())
        return false;
    // Locks taken twice need two releases: from 2 the count falls to 1 and the lock stays, and the
    // next call reaches 0 and lets go.
    --LockCount();
    if (LockCount() > 0)
        return false;
    try {
        if (LockIni()->Ini_Lock()->Holding())
            LockIni()->Ini_Lock()->UnLock();
    } catch (const std::exception& e) {
        LogSettingsError(e);
    }
    // The object is dropped even when the release has thrown, so the next LockP2PFolder starts
    // with a fresh one.
    LockIni().reset();
    LockCount() = 0;
    return false;
}

void ForceUnlockP2PFolder()
{
    if (IsEdition4())
        return;
    // A count of 1 makes the next call the last release, however deep the nesting was. The count
    // is cleared again afterwards for the case without a lock object, in which UnlockP2PFolder
    // leaves it alone.
    LockCount() = 1;
    UnlockP2PFolder();
    LockCount() = 0;
}

// Each true answer needs one UnlockP2PFolder. After false there is nothing to release: the count
// has already been taken back here.
bool LockP2PFolder(const QString& LockMsg, const QString& BusyMsg)
{
    if (IsEdition4())
        return true;
    try {
        ForceP2PFolder(false);
        ++LockCount();
        // A nested call ends here with the count raised; the file and the first holder's message
        // stay as they are.
        if (IsP2PFolderLocked())
            return true;
        // First level, or a count left without an object: start over with a new lock file object
        // and a count of 1.
        if (LockCount() <= 1 || !LockIni()) {
            LockIni() = std::make_unique<TssIniFile>(GetP2PFolder(false) + u'/' + GetP2PLockFileName());
            LockCount() = 1;
        }
        // One attempt without waiting, so the user gets the message at once. Repeating is left to
        // LockP2PFolderWait.
        LockIni()->SetRetryCount(0);
        LockIni()->SetWaitingTime(0);
        if (LockIni()->Ini_Lock()->Lock()) {
            // Written only after the lock is held, so a PC that fails to get it cannot replace the
            // holder's message.
            WriteP2PLockInfo(LockMsg);
            return true;
        }
        // Without a text from the caller the user sees the message recorded by the PC that holds
        // the lock.
        InfoMessage(BusyMsg.isEmpty() ? GetP2PLockMessage() : BusyMsg, {dbkOk});
        UnlockP2PFolder();
        return false;
    } catch (const std::exception& e) {
        ForceUnlockP2PFolder();
        ErrorMessage(QString::fromUtf8(e.what()), {dbkOk});
        ErrorMessage(QStringLiteral("コンピュータを再起動してください。"), {dbkOk}, dbkOk, 680);
        return false;
    }
}

bool LockP2PFolderWait(const QString& LockMsg, const QString& BusyMsg)
{
    // Each failed round shows its message before the next attempt. There is no way to give up: the
    // call returns only once the lock is held.
    while (!LockP2PFolder(LockMsg, BusyMsg)) {
    }
    return true;
}

// ---- the data module -------------------------------------------------------------

TDM_PtoP::TDM_PtoP(TComponent* AOwner) : TDM_001(AOwner) {}

// Collects the pack names of one folder in upper case, without extension, sorted and each once. A
// pack's files share a name, so QBPC003.INI and QBPC003.WIB give one entry. An unreachable master
// or a missing folder gives an empty list.
void TDM_PtoP::ListPacks(bool IsLocal, bool IsDBFolder, bool Limit, QStringList& DBList)
{
    DBList.clear();
    FDBList.clear();
    if (!IsLocal && !IsMasterPcDataReachable())
        return;
    const QString folder = IsDBFolder ? GetDataFolder() : GetP2PDataFolder(IsLocal);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // Left empty without Limit. An empty ERRORNAME sorts before every name, so it holds nothing
    // back either.
    FErrorName = Limit ? ReadCompanyIni(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME")) : QString();
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("QBPC*")}, QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo& fi : files) {
        // The name without its extension, in the upper case the packs are
        // written in: names ignore case.
        const QString name = fi.completeBaseName().toUpper();
        if (!IsPeerPackName(name))
            continue;
        // Other code opens packs by their upper-case names, so on a file system that tells case
        // apart a file here is renamed to match. An existing upper-case file is never replaced,
        // and files on the master's side are not renamed.
        const QString upper = fi.fileName().toUpper();
        if (IsLocal && fi.fileName() != upper && !QFileInfo::exists(QDir(folder).filePath(upper)))
            QFile::rename(fi.filePath(), QDir(folder).filePath(upper));
        if (FDBList.contains(name))
            continue;
        // With ERRORNAME "QBPC002" the packs QBPC001 and QBPC002 are held back and QBPC003 is
        // listed.
        if (Limit && QString::compare(name, FErrorName.toUpper(), Qt::CaseSensitive) <= 0)
            continue;
        FDBList << name;
    }
    FDBList.sort(Qt::CaseSensitive);
    DBList = FDBList;
}

void TDM_PtoP::GetQBPCList(bool IsLocal, bool IsDBFolder, QStringList& DBList)
{
    ListPacks(IsLocal, IsDBFolder, true, DBList);
}

void TDM_PtoP::GetQBPCListALL(bool IsLocal, bool IsDBFolder, QStringList& DBList)
{
    ListPacks(IsLocal, IsDBFolder, false, DBList);
}

// Moves incomplete packs out of the way: a settings file without a data file (WIB or WFB), or data
// files without a settings file. Complete packs stay where they are. True means that at least one
// file was moved.
bool TDM_PtoP::MoveErrorData(bool IsDBFolder, const QString& SubFolder)
{
    FIniList.clear();
    FWibList.clear();
    const QString folder = IsDBFolder ? GetDataFolder() : GetP2PDataFolder(true);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // Actual file names by their upper-case form: names ignore case.
    QHash<QString, QString> actual;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("QBPC*.*")}, QDir::Files, QDir::Name);
    for (const QFileInfo& fi : files) {
        const QString ext = fi.suffix().toUpper();
        const QString base = fi.completeBaseName().toUpper();
        // Keeps the real spelling, because the lists hold upper-case names and a rename needs the
        // name as it is on disk.
        actual.insert(fi.fileName().toUpper(), fi.fileName());
        if (ext == QLatin1String("INI")) {
            if (!FIniList.contains(base))
                FIniList << base;
        } else if (ext == QLatin1String("WFB") || ext == QLatin1String("WIB")) {
            if (!FWibList.contains(base))
                FWibList << base;
        }
    }
    if (FIniList.isEmpty() && FWibList.isEmpty())
        return false;
    FIniList.sort();
    FWibList.sort();

    // SubFolder becomes part of the destination path, so anything that could lead out of the
    // company's ErrorData folder is refused before a file is touched.
    if (SubFolder.contains(u'/') || SubFolder.contains(u'\\') || SubFolder.contains(QLatin1String("..")))
        return false;
    const QString dest = GetP2PProgramFolder() + QStringLiteral("/ErrorData/DATA") + CompanyCodeText() + u'/' + SubFolder;
    // Tells the two sources apart, as MoveAllErrorData sends both to one folder and the same pack
    // name can occur in each.
    const QString prefix = IsDBFolder ? QStringLiteral("DBF_") : QStringLiteral("P2P_");
    int tried = 0;
    int moved = 0;
    const auto move = [&](const QString& upperName) {
        ++tried;
        const QString name = actual.value(upperName, upperName);
        const QString source = folder + u'/' + name;
        // Kept apart from the exchange, the peer's data is the user's alone.
        bool ok = ForcePrivateFolder(dest);
        // QFile::rename does not overwrite: a file of that name at the destination makes the move
        // fail, and the source stays.
        if (ok)
            ok = QFile::rename(source, dest + u'/' + prefix + name);
        if (ok)
            MakePrivate(dest + u'/' + prefix + name);
        if (ok) {
            ++moved;
        } else {
            ErrorMessage(QStringLiteral("ピアＰＣから送信されたファイルの操作に失敗しました。\n　%1\n\nWindowsを再起動"
                                        "してから再度ＱＢ２を起動してください。")
                             .arg(source),
                         {dbkOk}, dbkOk, 950);
        }
    };
    for (const QString& name : std::as_const(FIniList)) {
        if (!FWibList.contains(name))
            move(name + QStringLiteral(".INI"));
    }
    for (const QString& name : std::as_const(FWibList)) {
        // Both data files of a pack without settings are moved, as far as they exist.
        if (FIniList.contains(name))
            continue;
        const QString wib = name + QStringLiteral(".WIB");
        const QString wfb = name + QStringLiteral(".WFB");
        if (actual.contains(wib))
            move(wib);
        if (actual.contains(wfb))
            move(wfb);
    }
    // Removes the folder made for nothing. rmdir takes only an empty folder, so files moved there
    // by an earlier call are not at risk.
    if (tried > 0 && moved == 0)
        QDir().rmdir(dest);
    return moved > 0;
}

bool TDM_PtoP::MoveAllErrorData()
{
    // One time stamp for both calls, so everything set aside in one run lies in one folder even if
    // the second changes in between.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const bool a = MoveErrorData(false, stamp);
    // Called in a statement of its own: inside the || below it would be skipped whenever the first
    // call had moved something.
    const bool b = MoveErrorData(true, stamp);
    return a || b;
}
