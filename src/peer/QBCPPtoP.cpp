/*
 * Moves company data between a master PC and its peers through exchange folders, in three
 * transfers: PACK archives a backup of the company database, GET copies that archive here and
 * swaps the restored database in, and SEND hands unsent entries to the master as a small database
 * with an INI. Each transfer holds the exchange lock while it uses the master's folder and must
 * release it on every way out. The COMPRESSTIME stamp written by PACK tells GET whether a copy is
 * needed. KND_TEMPDATA marks entries still to be sent and is cleared only after a pack has
 * arrived.
 */
#include "peer/QBCPPtoP.h"

#include "peer/QBDMQBPCLOG.h"
#include "peer/QBMCPtoP.h"
#include "peer/QB_PtoP.h"

#include "core/QBMasterRecords.h"
#include "shell/QBTraceLog.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDMSUBDB.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "core/TFMQBRCCPNY.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FbServer.h"
#include "platform/lha/LhaArchive.h"
#include "platform/win/Folders.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <utility>

const QString kPackLockMessage = QStringLiteral(
    "マスターＰＣでピアＰＣ複写用マスターを作成中です。\n「OK」ボタンを押して一旦処理を中止し、作成完了後に再度接続してください。");
const QString kGetLockMessage = QStringLiteral(
    "他のＰＣで最新マスターを複写中です。\n「OK」ボタンを押して一旦処理を中止し、複写完了後に再度選択してください。");
const QString kSendLockMessage = QStringLiteral(
    "他のＰＣで取引データを送信中です。\n「OK」ボタンを押して一旦処理を中止し、送信完了後に再度選択してください。");

namespace {

const QString kOffline = QStringLiteral(
    "当ＰＣは現在オフラインです。マスターＰＣに接続できません。\n「OK」ボタンを押して一旦処理を中止し、接続環境（ＬＡＮケーブル、\n"
    "マスターＰＣの電源等）を確認後、再度接続してください。");
const QString kNotRegistered = QStringLiteral(
    "マスターＰＣに当ピアＰＣの情報が未登録です。\n「OK」ボタンを押して一旦処理を中止し、登録後、再度接続してください。");
const QString kNoMasterPack = QStringLiteral(
    "ピアＰＣ複写用マスターがありません。\n「OK」ボタンを押して一旦処理を中止し、マスターＰＣのＱＢ２を\n"
    "一旦起動、終了してから、再度接続してください。");
const QString kUnreadSend = QStringLiteral(
    "当ピアＰＣから前回送信した取引データがマスターＰＣで未更新です。\n「OK」ボタンを押して一旦処理を中止し、マスターＰＣで取引データを\n"
    "読込んでから、再度接続してください。");
const QString kGetCopyFailed = QStringLiteral(
    "最新マスターの複写処理が失敗しました。\n「OK」ボタンを押して一旦処理を中止し、接続環境（ＬＡＮケーブル、\n"
    "マスターＰＣの電源等）を確認後、再度接続してください。");
const QString kSendFailed = QStringLiteral(
    "取引データの送信処理が失敗しました。\n「OK」ボタンを押して一旦処理を中止し、接続環境（ＬＡＮケーブル、\n"
    "マスターＰＣの電源等）を確認後、再度接続してください。");
const QString kPackFailed = QStringLiteral("ファイルの圧縮に失敗しました。");
const QString kUnpackFailed = QStringLiteral("ファイルの解凍に失敗しました。");

// Settings files a peer hands in are small; anything far larger is not one.
constexpr qint64 kMaxSettingsFile = 4 * 1024 * 1024;

// The static sits inside the function so that it exists at first use, whatever the order in which
// other files initialise. An empty function means the system clock; the three accessors below keep
// their replaceable functions in the same way.
std::function<QDateTime()>& TransferClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

std::function<void()>& InstalledFunc()
{
    static std::function<void()> f;
    return f;
}

TDMCPPtoP::TRegistFunc& RegistFunc()
{
    static TDMCPPtoP::TRegistFunc f;
    return f;
}

TDMCPPtoP::TSharedMasterFunc& SharedMasterFunc()
{
    static TDMCPPtoP::TSharedMasterFunc f;
    return f;
}

// With the shared-master link in use, the company's shared-master data
// travels with the master pack: Target's copy is replaced by Source's. Its
// format is the shared-master library's; a failure there leaves the pack
// itself usable, so it is only logged.
void CopySharedMasterData(const QString& Source, const QString& Target)
{
    // Uses the program's shared-master module when there is one; otherwise a temporary one is
    // created and freed when this function returns.
    std::unique_ptr<TDMQB_MRL> own;
    TDMQB_MRL* mrl = DMQB_MRL ? DMQB_MRL : (own.reset(new TDMQB_MRL(nullptr)), own.get());
    // A link version of 0 or less means the link is not in use, and then nothing is copied or
    // logged.
    if (mrl->GetLinkVersion() <= 0)
        return;
    // An empty Source stands for the data of the current company, which is how PACK calls this;
    // GET passes a folder.
    const QString from = Source.isEmpty() ? mrl->GetDBPath(TLK_EXEINFO.CompanyCd) : Source;
    bool ok = false;
    // A function set from outside replaces both the deletion and the copy. In the built-in way the
    // copy is not tried when the old data could not be deleted.
    if (SharedMasterFunc())
        ok = SharedMasterFunc()(from, Target);
    else
        ok = mrl->DeleteData(Target) && mrl->CopyData(from, Target);
    if (!ok)
        WriteTraceLog(QStringLiteral("共有マスターのデータを複写できませんでした: ") + from + QStringLiteral(" -> ") + Target,
                      tlkText);
}

// Can give null when no connection of that name is registered, so callers test the pointer before
// they ask whether it is connected.
TFDConnection* MainConnection() { return FDManager()->FindConnection(QStringLiteral("DB_QB2")); }

// Relies on QDir name filters ignoring case unless told otherwise, and on their wildcards: Name
// may be a mask such as WGNDT001.*. With several matches Actual gets the first; without a match it
// is left untouched.
bool FileExistsNoCase(const QString& Folder, const QString& Name, QString* Actual = nullptr)
{
    const QStringList found = QDir(Folder).entryList({Name}, QDir::Files);
    if (found.isEmpty())
        return false;
    if (Actual)
        *Actual = Folder + u'/' + found.first();
    return true;
}

// The mask ignores case too, so QBMST001.lzh also removes qbmst001.LZH. A file that cannot be
// removed is passed over without notice; a caller that depends on the deletion has to look again,
// as ErrorNameHousekeeping does.
void DeleteByMask(const QString& Folder, const QString& Mask)
{
    for (const QString& f : QDir(Folder).entryList({Mask}, QDir::Files))
        QFile::remove(Folder + u'/' + f);
}

bool CopyPackFile(const QString& Source, const QString& Dest)
{
    // Each step of a transfer lets the progress window paint (the work
    // holds the event loop from start to end).
    ProcessPaint();
    const bool copied = CopyFileTo(Source, Dest);
    ProcessPaint();
    if (!copied)
        return false;
    // The rights are set on the copy, since the exchange files have to be usable from the other
    // PCs; a failed copy returns before this.
    SetExchangeFileRights(Dest);
    return true;
}

QString DbErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The tables of the peer data pack in the order written, with the rows
// taken from the peer's database. :SINCE is the start of processing month
// 60; :IP this PC's address. Identifiers and conditions are fixed texts.
struct TPackTable {
    const char* Table;
    const char* Select;
    const char* Empty; // the rows emptied first
    bool MarkPcId;     // PC_ID := own address where KND_TEMPDATA = 1
    int Counter;       // 0 none, 1 estimates, 2 slips, 3 delivery records
};

// The conditions for slips, estimates and delivery records are the same as those in MarkSent and
// in the count of OldDatabaseHoldsUnsent. They have to change together, or entries would be marked
// as sent without having been packed. Detail rows are chosen by joining their heads, so a slip and
// its lines travel together.
const TPackTable kPackTables[] = {
    {"QB_TOKUMSTR", "SELECT * FROM QB_TOKUMSTR", "DELETE FROM QB_TOKUMSTR", false, 0},
    {"QB_SIREMSTR", "SELECT * FROM QB_SIREMSTR", "DELETE FROM QB_SIREMSTR", false, 0},
    {"QB_CLSSMSTR", "SELECT * FROM QB_CLSSMSTR", "DELETE FROM QB_CLSSMSTR", false, 0},
    {"QB_TANTMSTR", "SELECT * FROM QB_TANTMSTR", "DELETE FROM QB_TANTMSTR", false, 0},
    {"QB_CTRLINFO", "SELECT * FROM QB_CTRLINFO", "DELETE FROM QB_CTRLINFO", false, 0},
    {"QB_MOSINFO", "SELECT * FROM QB_MOSINFO ORDER BY PROC_YM", "DELETE FROM QB_MOSINFO", false, 0},
    {"QB_PSWDMSTR", "SELECT * FROM QB_PSWDMSTR WHERE USER_ID = :USERID", "DELETE FROM QB_PSWDMSTR", false, 0},
    {"QB_URDENPYO", "SELECT * FROM QB_URDENPYO WHERE TRD_YMD >= :SINCE AND KND_TEMPDATA <> 0 ORDER BY DENPYO_ID",
     "DELETE FROM QB_URDENPYO", true, 2},
    {"QB_SIDENPYO", "SELECT * FROM QB_SIDENPYO WHERE TRD_YMD >= :SINCE AND KND_TEMPDATA <> 0 ORDER BY DENPYO_ID",
     "DELETE FROM QB_SIDENPYO", true, 2},
    {"QB_ESDENPYO", "SELECT * FROM QB_ESDENPYO WHERE KND_TEMPDATA <> 0 ORDER BY EST_SEQ", "DELETE FROM QB_ESDENPYO",
     true, 1},
    {"QB_URMEISAI",
     "SELECT M.* FROM QB_URMEISAI M JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID"
     " WHERE D.TRD_YMD >= :SINCE AND D.KND_TEMPDATA <> 0 ORDER BY M.DENPYO_ID, M.MEISAI_NO",
     "DELETE FROM QB_URMEISAI", false, 0},
    {"QB_SIMEISAI",
     "SELECT M.* FROM QB_SIMEISAI M JOIN QB_SIDENPYO D ON D.DENPYO_ID = M.DENPYO_ID"
     " WHERE D.TRD_YMD >= :SINCE AND D.KND_TEMPDATA <> 0 ORDER BY M.DENPYO_ID, M.MEISAI_NO",
     "DELETE FROM QB_SIMEISAI", false, 0},
    {"QB_ESMEISAI",
     "SELECT M.* FROM QB_ESMEISAI M JOIN QB_ESDENPYO D ON D.EST_SEQ = M.EST_SEQ"
     " WHERE D.KND_TEMPDATA <> 0 ORDER BY M.EST_SEQ, M.MEISAI_NO",
     "DELETE FROM QB_ESMEISAI", false, 0},
    // Bills go with their slip whatever its date.
    {"QB_DRFTMSTR",
     "SELECT * FROM QB_DRFTMSTR WHERE KND_DRFT = 1 AND INP_DENPYO_SEQ IN"
     " (SELECT DENPYO_SEQ FROM QB_URDENPYO WHERE KND_TEMPDATA <> 0) ORDER BY DRFT_SEQ",
     "DELETE FROM QB_DRFTMSTR WHERE KND_DRFT = 1", false, 0},
    {"QB_DRFTMSTR",
     "SELECT * FROM QB_DRFTMSTR WHERE KND_DRFT = 2 AND INP_DENPYO_SEQ IN"
     " (SELECT DENPYO_SEQ FROM QB_SIDENPYO WHERE KND_TEMPDATA <> 0) ORDER BY DRFT_SEQ",
     "DELETE FROM QB_DRFTMSTR WHERE KND_DRFT = 2", false, 0},
    {"QB_DVRIREKI",
     "SELECT * FROM QB_DVRIREKI WHERE TRD_YMD >= :SINCE AND KND_TEMPDATA <> 0 ORDER BY DENPYO_SEQ, MEISAI_NO",
     "DELETE FROM QB_DVRIREKI", true, 3},
    {"QB_TKRIREKI", "SELECT * FROM QB_TKRIREKI WHERE KND_TEMPDATA <> 0 ORDER BY TR_SEQ", "DELETE FROM QB_TKRIREKI",
     false, 0},
};

} // namespace

TDMCPPtoP::TDMCPPtoP(TComponent* AOwner) : TDM_001(AOwner) {}

// Looks first for a database file named by the company number, with whatever extension, in the
// data folder, then for a file the company's registration names. GetMSTDATA registers the company
// when both fail.
bool TDMCPPtoP::HasCompanyDatabase()
{
    const QString folder = GetDataFolder();
    const QString ccc = QString::asprintf("%.3d", TLK_EXEINFO.CompanyCd);
    if (!folder.isEmpty() && FileExistsNoCase(folder, QStringLiteral("WGNDT") + ccc + QStringLiteral(".*")))
        return true;
    // A registry entry that names its database file (the demo company).
    const QString named = GetCompanyDbFileName(TLK_EXEINFO.CompanyCd, QStringLiteral("WFB"));
    return !named.isEmpty() && QFileInfo(named).isFile();
}

TDMCPPtoP::~TDMCPPtoP() = default;

void TDMCPPtoP::SetRegistFunc(TRegistFunc Func) { RegistFunc() = std::move(Func); }

// Returns the function that was set before, so that a caller can put it back afterwards.
std::function<void()> TDMCPPtoP::SetInstalledFunc(std::function<void()> Func)
{
    return std::exchange(InstalledFunc(), std::move(Func));
}

void TDMCPPtoP::SetSharedMasterFunc(TSharedMasterFunc Func) { SharedMasterFunc() = std::move(Func); }

void TDMCPPtoP::SetClock(std::function<QDateTime()> Clock) { TransferClock() = std::move(Clock); }

// The company number padded to three digits, 7 becoming 007, as it appears in the file names and
// list keys.
QString TDMCPPtoP::Ccc() const { return QString::asprintf("%.3d", TLK_EXEINFO.CompanyCd); }

// Local time as fourteen digits, for example 20240305091500. CheckMasterPackIni accepts the
// COMPRESSTIME stamp in just this form.
QString TDMCPPtoP::Now14() const
{
    const QDateTime now = TransferClock() ? TransferClock()() : QDateTime::currentDateTime();
    return now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// Tries three sources in turn: the main connection, if it names a database without a server and so
// a plain local path, then the company's registered file, then the standard path. The result can
// be empty; InstallMasterPack provides for that.
QString TDMCPPtoP::CompanyDbPath() const
{
    if (TFDConnection* c = MainConnection(); c && !c->Params->Database().isEmpty() && c->Params->Server().isEmpty())
        return c->Params->Database();
    const QString registered = GetCompanyDbFileName(TLK_EXEINFO.CompanyCd, QStringLiteral("WFB"));
    if (!registered.isEmpty())
        return registered;
    return CompanyDatabasePath();
}

// Builds an empty company database once per schema version and reuses it for later sends. As the
// version is part of the file name, a template of another schema is not picked up.
QString TDMCPPtoP::PeerPackTemplate()
{
    const QString folder = UserConfigFolder() + QStringLiteral("/initdb");
    const QString path = folder + QStringLiteral("/WGN_Init.v%1.WFB").arg(QB_SCHEMA_VERSION);
    if (QFileInfo::exists(path))
        return path;
    ForceFolder(folder);
    // Created under a .part name and renamed when complete, so an interrupted creation does not
    // leave a half-built file that the existence test above would accept.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    CreateCompanyDatabase(part);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        throw Exception(QStringLiteral("%1 を作成できません。").arg(path));
    }
    return path;
}

// An empty FailMessage makes a failure silent; the return value reports it in both cases.
bool TDMCPPtoP::CopyExchangeFile(const QString& Source, const QString& Dest, const QString& FailMessage,
                                 int ErrorCode)
{
    if (CopyPackFile(Source, Dest))
        return true;
    if (!FailMessage.isEmpty())
        ErrorMessage(FailMessage, {dbkOk}, dbkOk, ErrorCode);
    return false;
}

// Takes the number after the last name in use: after QBPC0007 the digits 0007 give 7 and the
// result is QBPC0008. With no names, or when those four characters are not digits, it starts at
// QBPC0001. This relies on the list ending with the highest name, and on the exchange lock,
// without which two peers could choose the same name.
QString TDMCPPtoP::MakeSendName()
{
    QStringList all;
    GetPeerPcListAll(false, false, all);
    int n = 0;
    if (!all.isEmpty()) {
        const QString digits = all.last().mid(4, 4);
        static const QRegularExpression re(QStringLiteral("^\\d+$"));
        if (re.match(digits).hasMatch())
            n = digits.toInt();
    }
    return QStringLiteral("QBPC") + QString::asprintf("%.4d", n + 1);
}

// Does nothing for an address already listed. The entries are expected to be numbered without gaps
// from IP001: with three lines the keys IP001 to IP003 are compared, and a new address becomes
// IP004.
void TDMCPPtoP::RegisterPeerInLog(const QString& IP)
{
    QStringList lines;
    ReadP2PLogSection(QStringLiteral("IP"), lines);
    for (int n = 1; n <= lines.size(); ++n) {
        if (ReadP2PLogString(QStringLiteral("IP"), QString::asprintf("IP%.3d", n)) == IP)
            return;
    }
    WriteP2PLogValue(QStringLiteral("IP"), QString::asprintf("IP%.3d", int(lines.size()) + 1), IP);
    WriteP2PLogValue(IP, QStringLiteral("USERNAME"), ReadMstPcIniString(IP, QStringLiteral("USERNAME")));
    WriteP2PLogValue(IP, QStringLiteral("PCNAME"), ReadMstPcIniString(IP, QStringLiteral("PCNAME")));
    WriteP2PLogValue(IP, QStringLiteral("RECVCOUNT"), QStringLiteral("0"));
    WriteP2PLogValue(IP, QStringLiteral("SENDCOUNT"), QStringLiteral("0"));
}

// Raises the send or receive count of a peer, depending on sMenu, which the running transfer must
// have set. It also leaves the time in sNowDateTime, which GET and SEND then write as RECVTIME and
// SENDTIME, so log and INI agree.
void TDMCPPtoP::UpdatePeerLog(const QString& IP)
{
    sNowDateTime = Now14();
    const bool send = sMenu == QLatin1String("SEND");
    const QString countKey = send ? QStringLiteral("SENDCOUNT") : QStringLiteral("RECVCOUNT");
    const QString timeKey = send ? QStringLiteral("LASTSENDTIME") : QStringLiteral("LASTRECVTIME");
    bool ok = false;
    int count = ReadP2PLogString(IP, countKey).toInt(&ok);
    // A missing, unreadable or negative count restarts at 0, and this transfer is then written as
    // 1.
    if (!ok || count < 0)
        count = 0;
    WriteP2PLogValue(IP, QStringLiteral("USERNAME"), ReadMstPcIniString(IP, QStringLiteral("USERNAME")));
    WriteP2PLogValue(IP, QStringLiteral("PCNAME"), ReadMstPcIniString(IP, QStringLiteral("PCNAME")));
    WriteP2PLogValue(IP, countKey, QString::number(count + 1));
    WriteP2PLogValue(IP, timeKey, sNowDateTime);
}

// ---- PACK ---------------------------------------------------------------------

void TDMCPPtoP::ErrorNameHousekeeping()
{
    // ERRORNAME is the highest name of the peer sets to be discarded; sets up to and including it
    // are deleted.
    const QString errorName = ReadCompanyIni(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME"));
    if (errorName.isEmpty())
        return;
    try {
        QStringList names;
        GetPeerPcListAll(true, false, names);
        for (const QString& name : std::as_const(names)) {
            // The names have a fixed width, so text order is number order: with ERRORNAME QBPC0005
            // the sets QBPC0001 to QBPC0005 go and QBPC0006 stays.
            if (QString::compare(name, errorName.toUpper()) > 0)
                continue;
            DeleteByMask(GetDataFolder(), name + QStringLiteral(".*"));
            DeleteByMask(GetP2PDataFolder(true), name + QStringLiteral(".*"));
        }
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
    }
    // Deletion can fail without notice, so the lists are read again. What is still there up to the
    // limit decides whether ERRORNAME can be dropped or has to stay for the next pack.
    QStringList inData;
    QStringList inP2P;
    GetPeerPcListAll(true, true, inData);
    GetPeerPcListAll(true, false, inP2P);
    QStringList left;
    for (const QString& n : inData + inP2P) {
        if (!left.contains(n) && QString::compare(n, errorName.toUpper()) <= 0)
            left << n;
    }
    left.sort();
    if (left.isEmpty()) {
        DeleteCompanyIniKey(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME"));
    } else {
        // The highest remaining name becomes the new limit: if only QBPC0002 and QBPC0004 could
        // not be removed, ERRORNAME becomes QBPC0004.
        WriteCompanyIni(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME"), left.last());
        EnsurePeerIniFile(left.last());
    }
}

// Makes the pack that peers fetch. Without NoCheck it works only for a company whose setup has
// ended, and only if the archive is missing or IS_MASTER_UPDATE is set. False therefore covers an
// unneeded pack as well as a failed one.
bool TDMCPPtoP::PackMSTDATA(bool NoCheck)
{
    sMenu = QStringLiteral("PACK");
    bNoCheck = NoCheck;
    const QString ccc = Ccc();
    const QString own = GetP2PDataFolder(true);
    const QString archiveName = QStringLiteral("QBMST") + ccc + QStringLiteral(".lzh");
    if (!NoCheck) {
        if (ReadCompanyIni(QStringLiteral("CONTROL"), QStringLiteral("SetUpEnd")) != QLatin1String("1"))
            return false;
        if (FileExistsNoCase(own, archiveName)) {
            // The flag is read again from the database, as the record in memory may be older than
            // the last master change.
            if (DM_CTRLINFO)
                DM_CTRLINFO->Refresh();
            if (!DM_CTRLINFO || DM_CTRLINFO->AsInteger(QStringLiteral("IS_MASTER_UPDATE")) == 0)
                return false;
        }
    }
    if (!LockP2PFolder(kPackLockMessage))
        return false;
    bool result = false;
    try {
        ForceP2PDataFolder(true);
        // The work files lie beside the pack, so that the finished archive
        // is renamed into place whole.
        QTemporaryDir work(own + QStringLiteral("/packXXXXXX"));
        // QTemporaryDir removes the folder with the backup and a half-made archive when the block
        // is left, by an exception too.
        bool ok = work.isValid();
        const QString fbk = work.filePath(QStringLiteral("QBMST") + ccc + QStringLiteral(".FBK"));
        const QString lzh = work.filePath(archiveName);
        if (ok) {
            try {
                // The backup service gives a consistent copy of a database that is in use; copying
                // the file itself would not.
                FbLocalServiceBackup(CompanyDbPath(), fbk);
            } catch (const std::exception& e) {
                WriteErrorLog(nullptr, e);
                ok = false;
            }
        }
        if (ok) {
            TLhaSource src;
            src.LocalPath = fbk;
            src.FileName = QFileInfo(fbk).fileName();
            if (LhaAddSources(lzh, {src}, false) != 0) {
                ErrorMessage(kPackFailed, {dbkOk}, dbkOk, 684);
                ok = false;
            }
        }
        if (ok) {
            SetExchangeFileRights(lzh);
            const QString target = own + u'/' + archiveName;
            // QFile::rename does not replace an existing file, so the previous archive has to go
            // first.
            DeleteByMask(own, archiveName);
            ok = QFile::rename(lzh, target);
        }
        if (ok) {
            // Stamped before the settings file is copied, so that the copy beside the archive
            // carries the same COMPRESSTIME. GetMSTDATA compares this value with the peer's own.
            WriteCompanyIni(QStringLiteral("MSTPC"), QStringLiteral("COMPRESSTIME"), Now14());
            CopyPackFile(GetCompanyIniFileName(), own + QStringLiteral("/QBMST") + ccc + QStringLiteral(".INI"));
            CopySharedMasterData(QString(), own);
            QStringList ips;
            ReadP2PLogSection(QStringLiteral("IP"), ips);
            for (const QString& line : std::as_const(ips)) {
                // Takes the part after the equals sign of a line such as IP001=address; the
                // address is itself the name of that peer's section.
                const QString ip = line.section(u'=', 1);
                if (!ip.isEmpty() && ReadP2PLogString(ip, QStringLiteral("STATUS")) == QLatin1String("2"))
                    WriteP2PLogValue(ip, QStringLiteral("STATUS"), QStringLiteral("0"));
            }
            TDMQBPCLOG log;
            log.DeleteLOG();
            log.WriteLog_PACK();
            ErrorNameHousekeeping();
            // The update flag is cleared late, when the archive is in place. After an exception
            // further up it is still set, and the next call packs again.
            if (DMQB_MASTER)
                DMQB_MASTER->ResetMasterUpdate();
            else if (TFDConnection* c = MainConnection(); c && c->Connected())
                c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
            if (DM_CTRLINFO)
                DM_CTRLINFO->Refresh();
            result = true;
        }
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
        result = false;
    }
    // Reached after success and failure alike, because the handler above swallows the exception;
    // an exception passing this point would leave the exchange folder locked for the other PCs.
    UnlockP2PFolder();
    return result;
}

// ---- GET ------------------------------------------------------------------------

bool TDMCPPtoP::CheckMasterPackIni(const QString& Path, QString& Why)
{
    const QFileInfo fi(Path);
    if (!fi.isFile() || fi.size() > kMaxSettingsFile) {
        Why = QStringLiteral("設定ファイルが正しくありません。");
        return false;
    }
    try {
        TssIniFile ini(Path);
        TStringList sections;
        ini.ReadSections(&sections);
        if (ini.LoadFailed() || ini.HoldsStrayBytes()) {
            Why = QStringLiteral("設定ファイルの文字が正しくありません。");
            return false;
        }
        static const QRegularExpression stamp(QStringLiteral("^\\d{14}$"));
        if (!stamp.match(ini.ReadString(QStringLiteral("MSTPC"), QStringLiteral("COMPRESSTIME"), QString())).hasMatch()) {
            Why = QStringLiteral("設定ファイルに作成日時がありません。");
            return false;
        }
    } catch (const std::exception& e) {
        Why = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// Decides whether replacing the database would lose entries. False lets the copy go on; true stops
// it, with a reason in Why or, if the user has just declined, with Why empty. Database errors are
// left to the caller, which treats them as a reason to stop.
bool TDMCPPtoP::OldDatabaseHoldsUnsent(const QString& DbPath, QString& Why)
{
    TFDConnection* main = MainConnection();
    std::unique_ptr<TFDConnection> own;
    TFDConnection* c = nullptr;
    // An open main connection is used if it is on this very file; otherwise the file is opened
    // separately for the length of this call. A file that does not exist holds nothing to lose.
    if (main && main->Connected() && main->Params->Database() == DbPath) {
        c = main;
    } else {
        if (!QFileInfo::exists(DbPath))
            return false;
        own = std::make_unique<TFDConnection>();
        own->Params->SetDatabase(DbPath);
        own->Params->SetCharacterSet(QStringLiteral("UTF8"));
        own->Open();
        c = own.get();
    }
    // What a send would take blocks the copy: send it first. Slips dated
    // before the processing months are never sent; they were named when
    // the data was sent, and the user decides whether the copy may drop them.
    const int since = c->ExecSQLScalar(QStringLiteral("SELECT ST_YMD FROM QB_MOSINFO WHERE PROC_IDX = 60")).toInt();
    // Slips and delivery records count from the start date on, estimates whatever their date. With
    // a start of 20240401, an unsent slip of 20240331 is not counted here but turns up in
    // CollectLeftBehind below.
    const int n = c->ExecSQLScalar(QStringLiteral(
                                 "SELECT (SELECT COUNT(*) FROM QB_URDENPYO WHERE TRD_YMD >= :S AND KND_TEMPDATA <> 0)"
                                 " + (SELECT COUNT(*) FROM QB_SIDENPYO WHERE TRD_YMD >= :S AND KND_TEMPDATA <> 0)"
                                 " + (SELECT COUNT(*) FROM QB_ESDENPYO WHERE KND_TEMPDATA <> 0)"
                                 " + (SELECT COUNT(*) FROM QB_DVRIREKI WHERE TRD_YMD >= :S AND KND_TEMPDATA <> 0)"
                                 " FROM RDB$DATABASE"),
                                       {since})
                      .toInt();
    if (n > 0) {
        Why = QStringLiteral("当ピアＰＣに未送信の取引データがあるため、最新マスターを複写できません。\n"
                             "取引データを送信してから、再度複写してください。");
        return true;
    }
    CollectLeftBehind(c, since);
    if (FLeftBehind.isEmpty())
        return false;
    if (ConfirmMessage(QStringLiteral("次の未送信の伝票は、処理月の範囲より前の日付のため送信できません。\n"
                                      "最新マスターを複写すると、これらの伝票は失われます。\n")
                           + LeftBehindLines() + QStringLiteral("\n\n複写しますか？"),
                       {dbkYes, dbkNo}, dbkNo)
        == dmrYes)
        return false;
    // Tells the caller that the user has already answered, so no further message appears.
    Why.clear();
    return true;
}

// Replaces the company database by the one in the received pack. The backup is unpacked, restored
// under another name and checked, unsent entries are looked for, this PC's printers are read, and
// only then are the files swapped. A failure before the swap leaves the old database in place; a
// failed swap is turned back.
bool TDMCPPtoP::InstallMasterPack(const QString& OwnFolder, bool HadConnection)
{
    const QString ccc = Ccc();
    const QString lzh = OwnFolder + QStringLiteral("/QBMST") + ccc + QStringLiteral(".lzh");
    const QString ini = OwnFolder + QStringLiteral("/QBMST") + ccc + QStringLiteral(".INI");
    const QString member = QStringLiteral("QBMST") + ccc + QStringLiteral(".FBK");
    // A company without a known path gets the standard name in the data folder, for example
    // WGNDT001.WFB.
    QString dbPath = CompanyDbPath();
    if (dbPath.isEmpty())
        dbPath = GetDataFolder() + QStringLiteral("/WGNDT") + ccc + QStringLiteral(".WFB");

    // A fresh folder for what the archive holds; only the one member is
    // taken, and the archive must be whole.
    QTemporaryDir unpack(OwnFolder + QStringLiteral("/getXXXXXX"));
    std::vector<TLhaEntry> entries;
    bool ok = unpack.isValid() && LhaListEntries(lzh, entries) == 0 && LhaCheckArchive(lzh, true);
    if (ok) {
        // Starts again from false, so that an archive lacking the expected member is refused; a
        // folder entry of that name does not count.
        ok = false;
        for (const TLhaEntry& e : entries)
            ok = ok || (!e.IsFolder() && LhaEntryMatches(e, {member}));
    }
    if (ok) {
        ProcessPaint();
        ok = LhaExtract(lzh, unpack.path(), {member}, TLhaOverwrite::Always, false) == 0;
    }
    QString fbk;
    if (ok)
        ok = FileExistsNoCase(unpack.path(), member, &fbk);
    if (!ok) {
        ErrorMessage(kUnpackFailed, {dbkOk}, dbkOk, 685);
        return false;
    }

    // Restored beside the company database under a name of its own; the
    // company database stays as it is until the new one has been opened.
    const QString fresh = dbPath + QStringLiteral(".new");
    // Clears what an interrupted earlier run may have left under this name.
    QFile::remove(fresh);
    try {
        ProcessPaint();
        FbLocalServiceRestore(fbk, fresh, true);
        TFDConnection check;
        check.Params->SetDatabase(fresh);
        check.Params->SetCharacterSet(QStringLiteral("UTF8"));
        check.Open();
        // Accepts a schema between the base version and the one this program knows, both included,
        // and exactly one control record. A restored file that opens but fails this is treated
        // like a failed restore.
        const int version = SchemaVersionOf(&check);
        const int ctrl = check.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_CTRLINFO")).toInt();
        check.Close();
        if (version < QB_SCHEMA_BASE_VERSION || version > QB_SCHEMA_VERSION || ctrl != 1)
            throw Exception(QStringLiteral("会社データではありません。"));
    } catch (const std::exception& e) {
        QFile::remove(fresh);
        ErrorMessage(kGetCopyFailed + QStringLiteral("\n\n") + DbErrorText(e), {dbkOk}, dbkOk, 159);
        return false;
    }
    // The master's company becomes this PC's company data: the user's alone,
    // unlike the pack it came in.
    MakePrivate(fresh);
    // The backup has served its purpose once restored, so it goes now instead of lying in the
    // exchange folder until the method ends.
    QFile::remove(unpack.path() + u'/' + QFileInfo(fbk).fileName());

    QString why;
    try {
        // Asked only after the new database has proved usable, so the user does not have to decide
        // about losing slips for a copy that could not be installed anyway.
        if (OldDatabaseHoldsUnsent(dbPath, why)) {
            QFile::remove(fresh);
            if (!why.isEmpty())
                ErrorMessage(why, {dbkOk}, dbkOk, 159);
            return false;
        }
    } catch (const std::exception& e) {
        QFile::remove(fresh);
        ErrorMessage(kGetCopyFailed + QStringLiteral("\n\n") + DbErrorText(e), {dbkOk}, dbkOk, 159);
        return false;
    }

    // This PC's printers are kept in the company database: a company not
    // open now is opened for them and closed again.
    QList<TPrinter_Rec> printers;
    TFDConnection* main = MainConnection();
    // open records whether the company was in use before, and decides whether it is opened again
    // after the swap. openedHere means it was opened just to read the printers.
    const bool open = main && main->Connected();
    bool openedHere = false;
    if (!open && main && DMQB_MASTER && QFileInfo::exists(dbPath)) {
        try {
            main->Open();
            openedHere = true;
        } catch (const std::exception& e) {
            WriteErrorLog(nullptr, e);
        }
    }
    if ((open || openedHere) && DMQB_MASTER) {
        try {
            // The printers have to be read before the swap, because the restored database comes
            // from the master. A failure is logged and does not stop the installation.
            DMQB_MASTER->Load_AllPrinter(printers);
        } catch (const std::exception& e) {
            WriteErrorLog(nullptr, e);
        }
    }
    // The connection must let go of the file before it can be renamed.
    if (open || openedHere)
        main->Close();
    const QString kept = dbPath + QStringLiteral(".old");
    QFile::remove(kept);
    const bool hadOld = QFileInfo::exists(dbPath);
    // WGNDT001.WFB becomes WGNDT001.WFB.old, then WGNDT001.WFB.new takes its name. The second
    // rename is not tried if the first fails, so the old file is not lost between the two.
    bool swapped = (!hadOld || QFile::rename(dbPath, kept)) && QFile::rename(fresh, dbPath);
    if (swapped && open) {
        try {
            main->Open();
        } catch (const std::exception& e) {
            WriteErrorLog(nullptr, e);
            swapped = false;
            // A new database that does not open is moved away again, which frees the name for the
            // kept one below.
            QFile::rename(dbPath, fresh);
        }
    }
    if (!swapped) {
        // Needed only when the old file was really moved; if the first rename failed it is still
        // under its own name.
        if (hadOld && !QFileInfo::exists(dbPath))
            QFile::rename(kept, dbPath);
        QFile::remove(fresh);
        // Gives the running program its former database back, as it had the company open when the
        // copy began.
        if (open) {
            try {
                main->Open();
            } catch (const std::exception& e) {
                WriteErrorLog(nullptr, e);
            }
        }
        ErrorMessage(kGetCopyFailed, {dbkOk}, dbkOk, 159);
        return false;
    }
    // The old database is kept up to this point as the way back; after this line there is none.
    QFile::remove(kept);
    // Dropping four characters turns WGNDT001.WFB into WGNDT001.WIB, which presumes an extension
    // of three letters.
    QFile::remove(dbPath.left(dbPath.size() - 4) + QStringLiteral(".WIB"));

    // The master's settings of the company become this PC's, and the user's
    // alone as the rest of the company.
    if (CopyFileTo(ini, GetCompanyIniFileName()))
        MakePrivate(GetCompanyIniFileName());
    else
        ErrorMessage(kGetCopyFailed, {dbkOk}, dbkOk, 159);
    CopySharedMasterData(OwnFolder, GetDataFolder());
    // The settings file just taken over can carry the master's ERRORNAME, a limit for deleting
    // peer sets that belongs to the master and not to this PC.
    if (!ReadCompanyIni(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME")).isEmpty())
        DeleteCompanyIniKey(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME"));
    QFile::remove(lzh);

    // The demo mark follows the master in both directions: it is set here when set there, and
    // removed otherwise.
    if (ReadPeerCompanyListIni(false, ccc, QStringLiteral("IsDemo")) == QLatin1String("1"))
        WritePeerCompanyListIni(true, ccc, QStringLiteral("IsDemo"), QStringLiteral("1"));
    else
        DeletePeerCompanyListKey(true, ccc, QStringLiteral("IsDemo"));
    // Called when database and settings are both in place, so the function sees the new company
    // data.
    if (InstalledFunc())
        InstalledFunc()();

    // The records held in memory still come from the old database and are read again from the new
    // one.
    if (open) {
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        if (DM_MOSINFO)
            DM_MOSINFO->Refresh();
        // Writes back the printers read before the swap, since the restored database does not hold
        // this PC's.
        if (DMQB_MASTER && !printers.isEmpty()) {
            try {
                DMQB_MASTER->Save_AllPrinter(printers);
            } catch (const std::exception& e) {
                WriteErrorLog(nullptr, e);
            }
        }
    } else if (openedHere && DMQB_MASTER && !printers.isEmpty()) {
        try {
            // The company was not in use, so it is opened just for saving the printers and closed
            // again, which leaves the connection as it was found.
            main->Open();
            DMQB_MASTER->Save_AllPrinter(printers);
        } catch (const std::exception& e) {
            WriteErrorLog(nullptr, e);
        }
        if (main->Connected())
            main->Close();
    }
    (void)HadConnection;
    return true;
}

// Works in two stages: under the lock it checks, copies and logs the master's pack, then installs
// it from local files. NoCheck and IsPressMenu both skip the registration and unread-data checks;
// IsPressMenu also silences several messages. True means installed or already current.
bool TDMCPPtoP::GetMSTDATA(bool NoCheck, bool IsPressMenu)
{
    sMenu = QStringLiteral("GET");
    bNoCheck = NoCheck;
    bIsPressMenu = IsPressMenu;
    if (!IsMasterPcDataReachable()) {
        ErrorMessage(kOffline, {dbkOk}, dbkOk, 157);
        return false;
    }
    TFDConnection* main = MainConnection();
    const bool hadConnection = main && main->Connected();
    const QString ccc = Ccc();
    const QString masterFolder = GetP2PDataFolder(false);
    const QString own = GetP2PDataFolder(true);

    // From here on each early return has to unlock first; nothing does it automatically.
    if (!LockP2PFolder(kGetLockMessage))
        return false;
    bool received = false;
    try {
        // The checks; the first that fails ends the copy.
        if (!NoCheck && !IsPressMenu && !IsThisPcRegistered()) {
            ErrorMessage(kNotRegistered, {dbkOk}, dbkOk, 158);
            UnlockP2PFolder();
            return false;
        }
        // A result of 1 stops the copy, while SendMSTDATA stops at -1: each direction refuses the
        // opposite version difference.
        if (CompareMasterVersion() == 1) {
            if (!IsPressMenu)
                TFMQBMCPtoP::ExchangeDialog(false, QStringLiteral("POLD"));
            UnlockP2PFolder();
            return false;
        }
        QString masterLzh;
        if (!FileExistsNoCase(masterFolder, QStringLiteral("QBMST") + ccc + QStringLiteral(".lzh"), &masterLzh)) {
            if (!IsPressMenu)
                ErrorMessage(kNoMasterPack, {dbkOk}, dbkOk, 155);
            UnlockP2PFolder();
            return false;
        }
        // An INI still lying at the master means a pack sent earlier has not been read in. Copying
        // now would bring a master without those entries.
        if (!NoCheck && !IsPressMenu && IsAnyPeerIniPresent()) {
            InfoMessage(kUnreadSend, {dbkOk});
            UnlockP2PFolder();
            return false;
        }
        QString masterIni;
        FileExistsNoCase(masterFolder, QStringLiteral("QBMST") + ccc + QStringLiteral(".INI"), &masterIni);
        // Installing copies the master's settings file over the company's, and COMPRESSTIME with
        // it. Equal stamps therefore mean this pack is installed already; after a failed
        // installation they still differ and the copy can be repeated.
        const QString masterStamp =
            masterIni.isEmpty() ? QString()
                                : ReadProfileString(masterIni, QStringLiteral("MSTPC"), QStringLiteral("COMPRESSTIME"));
        if (!masterStamp.isEmpty()
            && masterStamp == ReadCompanyIni(QStringLiteral("MSTPC"), QStringLiteral("COMPRESSTIME"))) {
            if (!IsPressMenu)
                InfoMessage(QStringLiteral("既に最新のマスターを複写済みです。"), {dbkOk});
            // Being up to date counts as success, although nothing is copied.
            UnlockP2PFolder();
            return true;
        }

        // A company new on this PC is registered first.
        if (!HasCompanyDatabase()) {
            const QString name = ReadPeerCompanyListIni(false, ccc, QStringLiteral("NAME"));
            // A name that SetTradeName refuses does not stop the registration; the exception is
            // dropped on purpose.
            try {
                TLK_EXEINFO.SetTradeName(name);
            } catch (const Exception&) {
            }
            const int r = RegistFunc() ? RegistFunc()(name) : TFMQBRCCPNY(nullptr).ExecuteS(QStringLiteral("REGIST"));
            // Only 13 lets the copy continue; another result ends it before a file has been
            // copied.
            if (r != 13) {
                UnlockP2PFolder();
                return false;
            }
        }
        ForceP2PDataFolder(true);
        // The mask has no company number, so packs of other companies in this PC's own exchange
        // folder are removed as well.
        DeleteByMask(own, QStringLiteral("QBMST*.*"));
        const QString ownLzh = own + QStringLiteral("/QBMST") + ccc + QStringLiteral(".lzh");
        const QString ownIni = own + QStringLiteral("/QBMST") + ccc + QStringLiteral(".INI");
        // The settings file is fetched only when the archive has arrived, and one failure is
        // enough to give up the copy.
        received = CopyExchangeFile(masterLzh, ownLzh, kGetCopyFailed, 159)
                   && CopyExchangeFile(masterIni, ownIni, kGetCopyFailed, 159);
        if (received)
            CopySharedMasterData(masterFolder, own);
        QString why;
        if (received && !CheckMasterPackIni(ownIni, why)) {
            ErrorMessage(kGetCopyFailed + QStringLiteral("\n\n") + why, {dbkOk}, dbkOk, 159);
            received = false;
        }
        if (received) {
            const QString ip = GetLocalIPAddress();
            // Registration comes first because it writes the counts as 0; UpdatePeerLog then makes
            // the first receipt 1. It also sets the time written as RECVTIME just below.
            RegisterPeerInLog(ip);
            UpdatePeerLog(ip);
            WriteP2PIniString(7, QFileInfo(ownIni).fileName(), QStringLiteral("QBPC"), QStringLiteral("RECVTIME"),
                              sNowDateTime);
            WriteP2PIniString(7, QFileInfo(ownIni).fileName(), QStringLiteral("QBPC"), QStringLiteral("STATUS"),
                              QStringLiteral("0"));
            WriteP2PIniString(7, QFileInfo(ownIni).fileName(), QStringLiteral("QBPC"), QStringLiteral("IP"), ip);
            WriteP2PIniString(7, QFileInfo(ownIni).fileName(), QStringLiteral("QBPC"), QStringLiteral("USERNAME"),
                              ReadMstPcIniString(ip, QStringLiteral("USERNAME")));
            WriteP2PIniString(7, QFileInfo(ownIni).fileName(), QStringLiteral("QBPC"), QStringLiteral("PCNAME"),
                              ReadMstPcIniString(ip, QStringLiteral("PCNAME")));
            const QString name = ReadPeerCompanyListIni(false, ccc, QStringLiteral("NAME"));
            if (!name.isEmpty()) {
                WritePeerCompanyListIni(true, ccc, QStringLiteral("NAME"), name);
                try {
                    TLK_EXEINFO.SetTradeName(name);
                } catch (const Exception&) {
                }
            }
            TDMQBPCLOG().WriteLog_RECV();
        }
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
        received = false;
    }
    // The lock is given back before the installation, which can take long and wait for the user's
    // answer, so that other PCs are not held up meanwhile.
    UnlockP2PFolder();
    if (!received)
        return false;
    // Only local files from here on.
    return InstallMasterPack(own, hadConnection);
}

// ---- SEND -----------------------------------------------------------------------

void TDMCPPtoP::CopyPackTables(TFDConnection* Src, TFDConnection* Dst, int Since, const QString& IP)
{
    // One loop serves all tables: empty the target, read the chosen rows, insert them one by one.
    // The caller holds the transaction on Dst, so a failure at a later table takes the earlier
    // ones back too.
    for (const TPackTable& t : kPackTables) {
        const QString table = QString::fromLatin1(t.Table);
        // QB_DRFTMSTR comes twice, and each entry empties just its own KND_DRFT; a plain DELETE
        // would wipe the bills of the first pass during the second.
        Dst->ExecSQL(QString::fromLatin1(t.Empty));
        TFDQuery q;
        q.Connection = Src;
        q.SQL->Text = QString::fromLatin1(t.Select);
        // Not every statement has these parameters, so they are looked up and set only where they
        // occur.
        if (TParam* p = q.FindParam(QStringLiteral("SINCE")))
            p->SetValue(Since);
        if (TParam* p = q.FindParam(QStringLiteral("USERID")))
            p->SetValue(TLK_EXEINFO.UserID);
        q.Open();
        QStringList cols;
        QStringList marks;
        for (int i = 0; i < q.FieldCount(); ++i) {
            // The column list comes from the query result, so new columns need no change here, but
            // the target table must have them too. For two columns the value list becomes
            // (:P0,:P1).
            cols << q.Fields(i)->GetFieldName();
            marks << QStringLiteral(":P%1").arg(i);
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, cols.join(u','), marks.join(u','));
        QVariantList values;
        values.reserve(q.FieldCount());
        int rows = 0;
        while (!q.Eof()) {
            values.clear();
            for (int i = 0; i < q.FieldCount(); ++i)
                values << q.Fields(i)->GetValue();
            Dst->ExecSQL(insert, values);
            ++rows;
            q.Next();
        }
        q.Close();
        // Entries with another non-zero KND_TEMPDATA keep the PC_ID they already have.
        if (t.MarkPcId)
            Dst->ExecSQL(QStringLiteral("UPDATE %1 SET PC_ID = :IP WHERE KND_TEMPDATA = 1").arg(table), {IP});
        // Added up rather than assigned, since sales and purchase slips share counter 2: three of
        // one and two of the other make FDenCnt 5. The caller sets the counters to 0 beforehand.
        if (t.Counter == 1)
            FEstCnt += rows;
        else if (t.Counter == 2)
            FDenCnt += rows;
        else if (t.Counter == 3)
            FNohinCnt += rows;
    }
}

// Clears the unsent mark in the peer's own database once the pack is at the master. Since must be
// the value used for packing; an earlier date would mark slips that were not sent. The updates
// form one transaction, so a failure leaves all marks as they were.
bool TDMCPPtoP::MarkSent(TFDConnection* Src, int Since)
{
    try {
        Src->StartTransaction();
        Src->ExecSQL(
            QStringLiteral("UPDATE QB_URDENPYO SET KND_TEMPDATA = 0 WHERE TRD_YMD >= :S AND KND_TEMPDATA <> 0"), {Since});
        Src->ExecSQL(
            QStringLiteral("UPDATE QB_SIDENPYO SET KND_TEMPDATA = 0 WHERE TRD_YMD >= :S AND KND_TEMPDATA <> 0"), {Since});
        Src->ExecSQL(QStringLiteral("UPDATE QB_ESDENPYO SET KND_TEMPDATA = 0 WHERE KND_TEMPDATA <> 0"));
        Src->ExecSQL(
            QStringLiteral("UPDATE QB_DVRIREKI SET KND_TEMPDATA = 0 WHERE TRD_YMD >= :S AND KND_TEMPDATA <> 0"), {Since});
        Src->Commit();
        return true;
    } catch (const std::exception& e) {
        Src->RollbackAll();
        WriteErrorLog(nullptr, e);
        ErrorMessage(DbErrorText(e), {dbkOk});
        return false;
    }
}

// Lists unsent sales and purchase slips dated before Since, which the pack leaves out. Used after
// a send to name them and before a copy to ask about them; the list is rebuilt at each call.
// Estimates are absent because they are sent whatever their date.
void TDMCPPtoP::CollectLeftBehind(TFDConnection* Src, int Since)
{
    FLeftBehind.clear();
    struct K {
        const char* Table;
        const char* Kind;
    } const kinds[] = {{"QB_URDENPYO", "売上"}, {"QB_SIDENPYO", "仕入"}};
    for (const K& k : kinds) {
        TFDQuery q;
        q.Connection = Src;
        q.SQL->Text = QStringLiteral("SELECT SLIP_NO, TRD_YMD FROM %1 WHERE TRD_YMD < :SINCE AND KND_TEMPDATA <> 0"
                                     " ORDER BY TRD_YMD, SLIP_NO")
                          .arg(QString::fromLatin1(k.Table));
        q.ParamByName(QStringLiteral("SINCE"))->SetValue(Since);
        q.Open();
        while (!q.Eof()) {
            // The date is a number of the form yyyymmdd: 20240305 gives 2024, then 2403 % 100 = 3
            // shown as 03, then 05, so the line ends in (2024/03/05).
            const int ymd = q.Fields(1)->GetValue().toInt();
            FLeftBehind << QStringLiteral("%1 %2 (%3/%4/%5)")
                               .arg(QString::fromUtf8(k.Kind), q.Fields(0)->GetValue().toString())
                               .arg(ymd / 10000)
                               .arg(ymd / 100 % 100, 2, 10, QLatin1Char('0'))
                               .arg(ymd % 100, 2, 10, QLatin1Char('0'));
            q.Next();
        }
    }
}

QString TDMCPPtoP::LeftBehindLines() const
{
    // Keeps the message box to a readable height: 23 slips show as 20 lines and one more saying
    // that 3 others exist, while exactly 20 get no extra line.
    QStringList shown = FLeftBehind.mid(0, 20);
    if (FLeftBehind.size() > 20)
        shown << QStringLiteral("ほか %1 件").arg(FLeftBehind.size() - 20);
    return shown.join(u'\n');
}

// Builds a pack from the unsent entries in this PC's exchange folder, copies it to the master
// under a new name and then clears the unsent marks. The steps are chained by ok, so after the
// first failure the rest are skipped and control still reaches the unlock.
bool TDMCPPtoP::SendMSTDATA()
{
    sMenu = QStringLiteral("SEND");
    if (!IsMasterPcDataReachable()) {
        ErrorMessage(kOffline, {dbkOk}, dbkOk, 157);
        return false;
    }
    TFDConnection* src = MainConnection();
    // The entries are read from the open company, so without a connection it ends without a
    // message.
    if (!src || !src->Connected())
        return false;
    if (!LockP2PFolder(kSendLockMessage))
        return false;
    bool sent = false;
    int since = 0;
    try {
        const QString ccc = Ccc();
        bool ok = true;
        if (!IsThisPcRegistered()) {
            ErrorMessage(kNotRegistered, {dbkOk}, dbkOk, 158);
            ok = false;
        }
        if (ok && CompareMasterVersion() == -1) {
            TFMQBMCPtoP::ExchangeDialog(false, QStringLiteral("MOLD"));
            ok = false;
        }
        // An empty DBFolder in the master's company list means the master has no data of this
        // company to add the entries to.
        if (ok && ReadPeerCompanyListIni(false, ccc, QStringLiteral("DBFolder")).isEmpty()) {
            ErrorMessage(QStringLiteral("マスターＰＣにデータがないため、送信できません。"), {dbkOk}, dbkOk, 156);
            ok = false;
        }
        const QString own = GetP2PDataFolder(true);
        const QString packDb = own + QStringLiteral("/QBPC.WFB");
        if (ok) {
            ForceP2PDataFolder(true);
            QString tmpl;
            try {
                tmpl = PeerPackTemplate();
            } catch (const std::exception& e) {
                WriteErrorLog(nullptr, e);
            }
            ok = CopyExchangeFile(tmpl, packDb, kSendFailed, 732);
        }
        if (ok) {
            if (DM_MOSINFO) {
                DM_MOSINFO->Refresh();
                // The start of processing month 60 is fetched once and used for packing, for
                // clearing the marks and for the list of slips left behind, so the three agree.
                since = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
            } else {
                since = src->ExecSQLScalar(QStringLiteral("SELECT ST_YMD FROM QB_MOSINFO WHERE PROC_IDX = 60")).toInt();
            }
            TDMSUBDB sub;
            if (!sub.SetUpSubDataBase(packDb)) {
                ErrorMessage(sub.ErrorMessage(), {dbkOk});
                ok = false;
            } else {
                // CopyPackTables only adds to these counters, so a second send by the same object
                // would otherwise log the sum of both.
                FEstCnt = FDenCnt = FNohinCnt = 0;
                try {
                    sub.dtbSub->StartTransaction();
                    CopyPackTables(src, sub.dtbSub, since, GetLocalIPAddress());
                    sub.dtbSub->Commit();
                } catch (const std::exception& e) {
                    sub.dtbSub->RollbackAll();
                    WriteErrorLog(nullptr, e);
                    ErrorMessage(DbErrorText(e), {dbkOk});
                    ok = false;
                }
                // Closed before the file is copied, so that what goes to the master is a finished
                // database file.
                sub.CloseSubDataBase();
            }
        }
        QString name;
        QString masterDb;
        if (ok) {
            // The database first; the INI, which makes the pack complete,
            // only once the database has arrived whole.
            ForceP2PDataFolder(false);
            // The name is chosen under the lock and taken at once by the copy that follows.
            name = MakeSendName();
            masterDb = GetP2PDataFolder(false) + u'/' + name + QStringLiteral(".WFB");
            // Besides the copy's own result the sizes are compared, so a file cut short on the
            // network does not count as arrived.
            ok = CopyExchangeFile(packDb, masterDb, kSendFailed, 732)
                 && QFileInfo(masterDb).size() == QFileInfo(packDb).size();
        }
        if (ok) {
            const QString ip = GetLocalIPAddress();
            RegisterPeerInLog(ip);
            UpdatePeerLog(ip);
            // The sender's details go into the company's settings file, which is copied to
            // QBPC.INI and from there to the master under the name of the pack. UpdatePeerLog must
            // run before this, as it sets sNowDateTime.
            WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("SENDTIME"), sNowDateTime);
            WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("0"));
            WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("IP"), ip);
            WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("USERNAME"), ReadMstPcIniString(ip, QStringLiteral("USERNAME")));
            WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("PCNAME"), ReadMstPcIniString(ip, QStringLiteral("PCNAME")));
            const QString ownIni = own + QStringLiteral("/QBPC.INI");
            const QString masterIni = GetP2PDataFolder(false) + u'/' + name + QStringLiteral(".INI");
            ok = CopyPackFile(GetCompanyIniFileName(), ownIni) && CopyPackFile(ownIni, masterIni)
                 && QFileInfo::exists(masterIni);
            if (!ok) {
                // Without its INI the pack would only wait for the
                // quarantine: take it back, the slips stay unsent.
                QFile::remove(masterDb);
                // STATUS was written as 0 before the copy, so the failure has to be recorded
                // afterwards.
                WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("1"));
                ErrorMessage(kSendFailed, {dbkOk}, dbkOk, 732);
            }
        }
        if (ok) {
            TDMQBPCLOG().WriteLog_SEND(FEstCnt, FDenCnt, FNohinCnt);
            // Set at the very end, so that an exception at an earlier step leaves the entries
            // unsent and they go out with the next pack.
            sent = true;
        }
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
        ErrorMessage(DbErrorText(e), {dbkOk});
        sent = false;
    }
    UnlockP2PFolder();
    if (!sent)
        return false;
    // Needs only the local database, hence after the unlock.
    MarkSent(src, since);
    try {
        // The data has already arrived at this point, so an error while listing the slips left
        // behind is logged and does not turn the result into a failure.
        CollectLeftBehind(src, since);
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
    }
    if (!FLeftBehind.isEmpty())
        InfoMessage(QStringLiteral("次の未送信の伝票は、処理月の範囲より前の日付のため送信されませんでした。\n")
                        + LeftBehindLines(),
                    {dbkOk});
    return true;
}
