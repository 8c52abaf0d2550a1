/*
 * Takes a data set sent by a peer PC out of the exchange folder and loads its slips into the work
 * tables of the company database. CopyQBPC brings the files into the data folder, SearchQBPC picks
 * one set, and MakeWKDB converts, verifies, renumbers and copies it through ReadSet, RenumberCodes
 * and FillWorkTables. FDBNo, FPeerAddress and FSub carry the sequence, sender and open file of the
 * current set between these steps, so they must be set before the fill starts. TermReadData
 * removes the set and updates the sender's status; DeleteWKDB empties the work tables.
 */
#include "peer/QBReadData.h"

#include "platform/vcl/Forms.h"
#include "controls/ssFileControl.h"
#include "core/QBConvert.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMSUBDB.h"
#include "peer/QBCONVBRPC.h"
#include "peer/QBReadDataCheck.h"
#include "peer/QB_PtoP.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatement.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProgressBar>
#include <QSet>
#include <map>
#include <memory>

// DeleteWKDB and FillWorkTables both empty the tables named here. A further work table must be
// added to the list as well, or rows of an earlier set stay in it beside those of the next one.
const char* const kPeerWorkTables[9] = {"QB_WKURDEN", "QB_WKURMEI", "QB_WKSIDEN", "QB_WKSIMEI", "QB_WKESDEN",
                                        "QB_WKESMEI", "QB_WKDRFT",  "QB_WKDLV",   "QB_WKTOKURI"};

namespace {

const QString readSubConnection = QStringLiteral("DB_QBSUB");

// The columns a work table adds to its peer table: never read from the
// peer, always set by the fill.
const QSet<QString>& ReadAddedColumns()
{
    // FillWorkTables appends DATA_SEQ and the fixed columns to the INSERT after the peer's
    // columns. A fixed column not named here would appear twice in the statement as soon as a peer
    // table also had it.
    static const QSet<QString> s = {QStringLiteral("DATA_SEQ"),       QStringLiteral("ERROR_NO"),
                                    QStringLiteral("IS_DATA_UPDATE"), QStringLiteral("REAL_DENPYO_ID"),
                                    QStringLiteral("REAL_DENPYO_SEQ"), QStringLiteral("REAL_EST_SEQ"),
                                    QStringLiteral("REAL_TR_SEQ")};
    return s;
}

// The company columns of a user that never come from a peer: passwords,
// rights, login and lock-out state.
const QSet<QString>& ReadKeptUserColumns()
{
    // This is a list of exceptions: any other column that both sides have is overwritten from the
    // peer by ReadUsers. A new column of QB_PSWDMSTR that must stay under the company's control
    // has to be added here. USER_ID is in the list because it is the key of the update, not a
    // value to set.
    static const QSet<QString> s = {
        QStringLiteral("PASS_WORD"),      QStringLiteral("AUTH_SEQ"),        QStringLiteral("COMPUTER_NM"),
        QStringLiteral("LOCK_MENU"),      QStringLiteral("LAST_COMPUTER_NM"), QStringLiteral("LINK_CD"),
        QStringLiteral("DSP_ORDER"),      QStringLiteral("WIN_LOGON_NM"),    QStringLiteral("LOGIN_DATE"),
        QStringLiteral("LOGIN_TIME"),     QStringLiteral("IS_STOP_LOGIN"),   QStringLiteral("IS_NEED_NEW_PSWD_NEXT"),
        QStringLiteral("PSWD_UPD_DATE"),  QStringLiteral("PSWD_UPD_TIME"),   QStringLiteral("LOGIN_NG_CNT"),
        QStringLiteral("LOGIN_NG_DATE"),  QStringLiteral("LOGIN_NG_TIME"),   QStringLiteral("PSWD_HASH"),
        QStringLiteral("USER_SEQ"),       QStringLiteral("IS_NO_LOGIN"),     QStringLiteral("USER_ID")};
    return s;
}

// The columns of a table of the company database, in their order (the
// names come from the engine's catalogue of our own schema).
QStringList ReadTableColumns(TFDConnection* C, const QString& Table)
{
    // The catalogue pads its names with blanks, hence the TRIM; without it no name would match in
    // the later contains() tests. Table must be given in upper case, as the catalogue stores
    // unquoted names. An unknown table gives an empty list, not an error.
    QStringList cols;
    TFDQuery q;
    q.Connection = C;
    q.SQL->SetText(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T "
                                  "ORDER BY RDB$FIELD_POSITION"));
    q.ParamByName(QStringLiteral("T"))->SetAsString(Table);
    q.ForEachRow([&cols](const TFDFetchedRow& R) { cols << R.Value(0).toString(); });
    return cols;
}

// One master kind of the renumbering: the query both sides walk and the
// columns of the peer file that hold its codes.
struct TRenumberKind {
    // Column 0 must be the code and column 1 the internal id, in ascending order of the id:
    // ReadIdCodes reads by position and RenumberCodes merges two such lists relying on that order.
    const char* Select;
    struct TCol {
        const char* Table;
        const char* Column;
        const char* Where; // extra condition, or null
    };
    std::vector<TCol> Cols;
};

const std::vector<TRenumberKind>& RenumberKinds()
{
    // A column that holds one of these codes but is not listed keeps the peer's code and may then
    // point at another master in the company database. QB_DRFTMSTR.CSTM_CD holds codes of two
    // masters, so its entries are split by KND_DRFT; without the condition a code of one master
    // would be changed by the pairs of the other.
    static const std::vector<TRenumberKind> k = {
        {"SELECT CSTM_CD, TOKU_ID FROM QB_TOKUMSTR WHERE TOKU_ID > 0 ORDER BY TOKU_ID",
         {{"QB_URDENPYO", "CSTM_CD", nullptr},
          {"QB_URDENPYO", "BIL_CSTM_CD", nullptr},
          {"QB_URDENPYO", "DSP_CSTM_CD", nullptr},
          {"QB_URDENPYO", "DSP_BIL_CSTM_CD", nullptr},
          {"QB_ESDENPYO", "CSTM_CD", nullptr},
          {"QB_ESDENPYO", "DSP_CSTM_CD", nullptr},
          {"QB_DRFTMSTR", "CSTM_CD", "KND_DRFT = 1"},
          // A received bill names its customer as the payee too.
          {"QB_DRFTMSTR", "PAYEE_CD", "KND_DRFT = 1"},
          {"QB_DVRIREKI", "CSTM_CD", nullptr},
          {"QB_TKRIREKI", "CSTM_CD", nullptr},
          {"QB_TOKUMSTR", "CSTM_CD", nullptr},
          {"QB_TOKUMSTR", "BIL_CSTM_CD", nullptr}}},
        {"SELECT CSTM_CD, SIIRE_ID FROM QB_SIREMSTR WHERE SIIRE_ID > 0 ORDER BY SIIRE_ID",
         {{"QB_SIDENPYO", "CSTM_CD", nullptr},
          {"QB_SIDENPYO", "BIL_CSTM_CD", nullptr},
          {"QB_SIDENPYO", "DSP_CSTM_CD", nullptr},
          {"QB_SIDENPYO", "DSP_BIL_CSTM_CD", nullptr},
          {"QB_DRFTMSTR", "CSTM_CD", "KND_DRFT = 2"},
          {"QB_SIREMSTR", "CSTM_CD", nullptr}}},
        {"SELECT CLSS_CD, CLSS_ID FROM QB_CLSSMSTR WHERE CLSS_ID > 0 ORDER BY CLSS_ID",
         {{"QB_URDENPYO", "CLSS_CD", nullptr},
          {"QB_URDENPYO", "DSP_CLSS_CD", nullptr},
          {"QB_SIDENPYO", "CLSS_CD", nullptr},
          {"QB_SIDENPYO", "DSP_CLSS_CD", nullptr},
          {"QB_ESDENPYO", "CLSS_CD", nullptr},
          {"QB_ESDENPYO", "DSP_CLSS_CD", nullptr},
          {"QB_TANTMSTR", "CLSS_CD", nullptr},
          {"QB_CLSSMSTR", "CLSS_CD", nullptr}}},
        {"SELECT TANTO_CD, TANTO_ID FROM QB_TANTMSTR WHERE TANTO_ID > 0 ORDER BY TANTO_ID",
         {{"QB_URDENPYO", "TANTO_CD", nullptr},
          {"QB_URDENPYO", "DSP_TANTO_CD", nullptr},
          {"QB_SIDENPYO", "TANTO_CD", nullptr},
          {"QB_SIDENPYO", "DSP_TANTO_CD", nullptr},
          {"QB_ESDENPYO", "TANTO_CD", nullptr},
          {"QB_ESDENPYO", "DSP_TANTO_CD", nullptr},
          {"QB_TKRIREKI", "TANTO_CD", nullptr},
          {"QB_TOKUMSTR", "TANTO_CD", nullptr},
          {"QB_SIREMSTR", "TANTO_CD", nullptr},
          {"QB_TANTMSTR", "TANTO_CD", nullptr}}},
    };
    return k;
}

// Codes are moved through this range while a renumbering runs, so that a
// chain (A to B while B goes to C) comes out right: no code of a master is
// this low.
constexpr qint64 kRenumberParking = -1000000000LL;

// (id, code) pairs of Select on C, ordered by id.
std::vector<std::pair<qint64, qint64>> ReadIdCodes(TFDConnection* C, const char* Select)
{
    // The pair is turned round against the query: first is the id (column 1), second the code
    // (column 0).
    std::vector<std::pair<qint64, qint64>> v;
    TFDQuery q;
    q.Connection = C;
    q.SQL->SetText(QString::fromLatin1(Select));
    q.ForEachRow([&v](const TFDFetchedRow& R) { v.emplace_back(R.Int64(1), R.Int64(0)); });
    return v;
}

// The set's data sequence: the four characters after "QBPC" when they are
// all digits, else 0.
int ReadDataSeqOf(const QString& DBName)
{
    // "QBPC0012" gives 12. "QBPC12" leaves only two characters and gives 0, as does "QBPC00A1".
    const QString d = DBName.mid(4, 4);
    if (d.size() != 4)
        return 0;
    // QChar::isDigit also accepts digits outside ASCII, such as full-width ones, so the code point
    // is tested too.
    for (QChar c : d)
        if (!c.isDigit() || c.unicode() > 127)
            return 0;
    return d.toInt();
}

QString ReadFailText(const std::exception& E) { return QString::fromUtf8(E.what()); }

} // namespace

// ---- lifecycle -----------------------------------------------------------------

TDMQBReadData::TDMQBReadData(TComponent* AOwner) : TDM_001(AOwner)
{
    // The three counters take only headers with IS_DATA_UPDATE 0. FillWorkTables writes 1 there
    // for a slip that was posted before, so such a slip is in the work tables but is not counted
    // as waiting. A header with an error number still counts.
    qryWKURDenCNT = new TFDQuery(this);
    qryWKURDenCNT->SetName(QStringLiteral("qryWKURDenCNT"));
    qryWKURDenCNT->SQL->SetText(QStringLiteral("SELECT COUNT(*) FROM QB_WKURDEN WHERE IS_DATA_UPDATE = 0"));
    qryWKSIDenCNT = new TFDQuery(this);
    qryWKSIDenCNT->SetName(QStringLiteral("qryWKSIDenCNT"));
    qryWKSIDenCNT->SQL->SetText(QStringLiteral("SELECT COUNT(*) FROM QB_WKSIDEN WHERE IS_DATA_UPDATE = 0"));
    qryWKESDenCNT = new TFDQuery(this);
    qryWKESDenCNT->SetName(QStringLiteral("qryWKESDenCNT"));
    qryWKESDenCNT->SQL->SetText(QStringLiteral("SELECT COUNT(*) FROM QB_WKESDEN WHERE IS_DATA_UPDATE = 0"));
    qryWork = new TFDQuery(this);
    qryWork->SetName(QStringLiteral("qryWork"));
    DataModuleCreate(this);
    DMQBPRMSLIP = new TDMQBPRMSLIP(this);
    DMQBPRMSLIP->Initialize();
    DMQBPRMSLIP->IsReadMode = true;
}

TDMQBReadData::~TDMQBReadData()
{
    // MakeWKDB closes and clears FSub itself after a read; it is still set here only when an
    // exception left MakeWKDB before that point.
    if (FSub)
        FSub->CloseSubDataBase();
    DataModuleDestroy(this);
}

QString TDMQBReadData::DataFolder() { return GetDataFolder(); }
QString TDMQBReadData::ExchangeFolder() { return GetP2PDataFolder(true); }

// ---- what waits ----------------------------------------------------------------

bool TDMQBReadData::IsExistReadData(int& EstCnt, int& DenCnt)
{
    // The result stays 0 when the query delivers no row.
    auto count = [](TFDQuery* Q) {
        int n = 0;
        Q->ForEachRow([&n](const TFDFetchedRow& R) { n = R.Int32(0); });
        return n;
    };
    EstCnt = count(qryWKESDenCNT);
    DenCnt = count(qryWKURDenCNT) + count(qryWKSIDenCNT);
    return EstCnt > 0 || DenCnt > 0;
}

// Asks only whether the list has an entry. SearchQBPC takes the same list but also tests the name
// and the INI file, so it can find nothing although this returns true.
bool TDMQBReadData::IsExistReadDB()
{
    QStringList l;
    GetPeerPcList(true, true, l);
    return !l.isEmpty();
}

bool TDMQBReadData::IsExistQBPC()
{
    QStringList l;
    GetPeerPcList(true, false, l);
    return !l.isEmpty();
}

// Gives the first usable set in the order of the list. MakeWKDB, DeleteQBPC and TermReadData each
// call it anew, so they work on the same set only as long as neither the list nor the data folder
// changes in between.
bool TDMQBReadData::SearchQBPC(QString& DBName)
{
    DBName.clear();
    QStringList l;
    GetPeerPcList(true, true, l);
    const QDir data(DataFolder());
    for (const QString& n : l) {
        // A set without its INI in the data folder is passed over: ReadSet and TermReadData take
        // the sender's address from the INI of that name.
        if (IsPeerPackName(n) && QFileInfo(data.filePath(n + QStringLiteral(".INI"))).isFile()) {
            DBName = n;
            return true;
        }
    }
    return false;
}

// ---- copying and removing sets ---------------------------------------------------

bool TDMQBReadData::CopyQBPC()
{
    const QString from = ExchangeFolder();
    const QString to = DataFolder();
    if (from.isEmpty() || to.isEmpty())
        return false;
    TssFileControl fc(this);
    fc.CopyMode = TssCopyMode::cmOverwrite;
    fc.EnabledDialog = true;
    TssFCDialog d;
    d.Title = ApplicationTitle();
    fc.SetDialog(d);
    // Only the peer sets: each name is checked, nothing else of the folder
    // is taken.
    bool ok = true;
    const QStringList files = QDir(from).entryList({QStringLiteral("QBPC*.*")}, QDir::Files);
    // The name is tested without its last extension: "QBPC0012.WFB" is tested as "QBPC0012". A
    // file that fails to copy does not stop the others, but makes the result false. A folder
    // without sets gives true.
    for (const QString& f : files) {
        if (!IsPeerPackName(QFileInfo(f).completeBaseName()))
            continue;
        if (!fc.ssCopyFile(QDir(from).filePath(f), QDir(to).filePath(f)))
            ok = false;
    }
    return ok;
}

// Removes the set SearchQBPC finds, first the copies and then the originals. Having nothing to
// remove counts as success.
bool TDMQBReadData::DeleteQBPC()
{
    QString name;
    if (!SearchQBPC(name))
        return true;
    bool ok = true;
    const QString pattern = name + QStringLiteral(".*");
    auto filesIn = [&pattern](const QString& Folder) {
        return Folder.isEmpty() ? QStringList() : QDir(Folder).entryList({pattern}, QDir::Files);
    };
    try {
        TssFileControl fc(this);
        fc.EnabledDialog = false;
        // The delete call stands before "&& ok" so that the remaining files are still tried after
        // a failure; the other way round the first failure would skip them.
        for (const QString& f : filesIn(DataFolder()))
            ok = fc.ssDeleteFile(QDir(DataFolder()).filePath(f)) && ok;
        // The originals in the exchange folder are touched only when every copy is gone.
        if (ok)
            for (const QString& f : filesIn(ExchangeFolder()))
                ok = fc.ssDeleteFile(QDir(ExchangeFolder()).filePath(f)) && ok;
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        ok = false;
    }
    // The folders are listed again, so what counts is what is really left there, also after an
    // exception cut the deletion short.
    if (!filesIn(DataFolder()).isEmpty() || !filesIn(ExchangeFolder()).isEmpty()) {
        // A set that cannot be removed is skipped by every later list.
        const QString kept = ReadCompanyIni(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME"));
        // The names are compared as text. With four digits of fixed width this agrees with the
        // order of the numbers: "QBPC0012" is greater than "QBPC0009". ERRORNAME therefore only
        // moves upwards here, and a lower name that fails later does not set it back.
        if (name > kept)
            WriteCompanyIni(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME"), name);
        EnsurePeerIniFile(ReadCompanyIni(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME")));
    }
    return ok;
}

void TDMQBReadData::TermReadData()
{
    QString name;
    if (!SearchQBPC(name))
        return;
    // The address must be read before DeleteQBPC, which removes the INI that holds it.
    const QString ip = ReadPcIniString(true, true, name + QStringLiteral(".INI"), QStringLiteral("QBPC"),
                                       QStringLiteral("IP"));
    DeleteQBPC();
    // The status is written only when nothing more from this address waits. With two sets from one
    // PC, finishing the first leaves STATUS as it is, and finishing the second writes it. The
    // result of DeleteQBPC is not looked at, so an original that could not be removed may still
    // matter to the waiting test.
    if (IsDottedIPv4(ip) && !IsPeerDataWaiting(ip))
        WriteP2PLogValue(ip, QStringLiteral("STATUS"), QStringLiteral("2"));
}

// Works by the file pattern alone and on the data folder only, so copies of several sets go at
// once and the exchange folder keeps its originals. A file that cannot be removed is passed over
// without a message.
void TDMQBReadData::DeleteCopiedSets()
{
    const QString folder = DataFolder();
    if (folder.isEmpty())
        return;
    QDir d(folder);
    for (const QString& f : d.entryList({QStringLiteral("QBPC*.*")}, QDir::Files))
        QFile::remove(d.filePath(f));
}

// Empties the work tables in one transaction, so after a failure they hold what they held before.
// A missing connection is thrown inside the try and thereby takes the same way through log and
// message; this is why the handler tests C before rolling back.
void TDMQBReadData::DeleteWKDB()
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    try {
        if (!C)
            throw Exception(QStringLiteral("ＤＢの接続に失敗しました。"));
        C->StartTransaction();
        for (const char* t : kPeerWorkTables)
            C->ExecSQL(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        C->Commit();
    } catch (const std::exception& E) {
        if (C)
            C->RollbackAll();
        WriteErrorLog(this, E);
        ErrorMessage(ReadFailText(E), {dbkOk});
    }
}

// ---- error numbers -----------------------------------------------------------------

QString TDMQBReadData::GetReadErrorStr(int ErrorNo)
{
    return DMQB_MASTER ? DMQB_MASTER->GetReadErrorStr(ErrorNo) : QString();
}

// AQuery must stand on a row and contain DATA_SEQ and EST_SEQ. The check is given only these keys,
// so the row has to be in the work table already; FillWorkTables calls this after its copying.
int TDMQBReadData::GetReadErrorCD_EST(TFDQuery* AQuery, TErrorTypes& ErrTypes)
{
    const int dataSeq = AQuery->FieldByName(QStringLiteral("DATA_SEQ"))->GetAsInteger();
    const int estSeq = AQuery->FieldByName(QStringLiteral("EST_SEQ"))->GetAsInteger();
    return DMQBPRMSLIP->CheckErrorEstmWK(dataSeq, estSeq, ErrTypes);
}

int TDMQBReadData::GetReadErrorCD_DEN(TFDQuery* AQuery, TErrorTypes& ErrTypes)
{
    const int dataSeq = AQuery->FieldByName(QStringLiteral("DATA_SEQ"))->GetAsInteger();
    const QString id = AQuery->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
    const int kind = AQuery->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
    // Kinds below 5 and kinds from 5 up are told apart by this flag. FillWorkTables draws the same
    // line when it passes slip kind 1 or 2 to PeerAlreadyPosted, so both places must change
    // together.
    return DMQBPRMSLIP->CheckErrorSlipWK(dataSeq, id, kind < 5, ErrTypes);
}

// ---- reading a set ---------------------------------------------------------------

bool TDMQBReadData::MakeWKDB(int& EstCnt, int& DenCnt, QProgressBar* ABar)
{
    // Everything a former read left behind is reset first. When no set is found the result is
    // false with FLastError empty, which tells this case from a refused or failed set that left
    // its text there.
    EstCnt = 0;
    DenCnt = 0;
    FEstCnt = 0;
    FDenCnt = 0;
    FBar = ABar;
    FRefusedAddress.clear();
    FLastError.clear();
    QString name;
    if (!SearchQBPC(name))
        return false;
    FDBNo = ReadDataSeqOf(name);
    const bool ok = ReadSet(name);
    // The peer file is closed on success and on failure alike, and before DeleteCopiedSets below:
    // Windows does not normally delete a database file that is still open.
    if (FSub) {
        FSub->CloseSubDataBase();
        delete FSub;
        FSub = nullptr;
    }
    if (FBar && FBar->parentWidget())
        FBar->parentWidget()->setVisible(false);
    if (!ok) {
        // Every copied set goes; the originals wait in the exchange folder.
        DeleteCopiedSets();
        return false;
    }
    // The counts are handed out only after a complete read. Rows counted before a failure were
    // rolled back, and the caller then sees 0 for both.
    EstCnt = FEstCnt;
    DenCnt = FDenCnt;
    return true;
}

// Takes one set through its steps, each of which relies on the one before. Returning false at any
// point is enough: MakeWKDB closes FSub and clears away the copies.
bool TDMQBReadData::ReadSet(const QString& DBName)
{
    if (TFMQBMCCONVD5ForFB::Execute(this, DBName) != 0) {
        FLastError = QStringLiteral("移行処理に失敗しました。");
        return false;
    }
    const QString dbFile = QDir(DataFolder()).filePath(DBName + QStringLiteral(".WFB"));
    // Outside input: the sender must be a registered peer PC ...
    FPeerAddress = ReadPcIniString(true, true, DBName + QStringLiteral(".INI"), QStringLiteral("QBPC"),
                                   QStringLiteral("IP"));
    if (!IsDottedIPv4(FPeerAddress) || !IsPcRegistered(FPeerAddress)) {
        // The address comes from the INI of the set and may be of any length, so it is cut to 64
        // characters before it goes into the message. An empty one is shown by a placeholder.
        FRefusedAddress = FPeerAddress.isEmpty() ? QStringLiteral("（なし）") : FPeerAddress.left(64);
        FLastError = QStringLiteral("登録されていないピアＰＣ（%1）の送信データは読み込めません。\n"
                                    "ピアＰＣの登録を確認してください。")
                         .arg(FRefusedAddress);
        ErrorMessage(FLastError, {dbkOk});
        return false;
    }
    // ... and the file a database of our own schema, looked at before any
    // of its triggers could run.
    try {
        TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
        if (!C)
            throw Exception(QStringLiteral("ＤＢの接続に失敗しました。"));
        // The company database serves as the pattern for the comparison. Whatever the peer file
        // has beyond it is listed in the message, one entry per line, and the set is refused.
        const QStringList foreign = PeerReadForeignMetadata(PeerReadFileMetadata(dbFile), PeerReadMetadata(*C));
        if (!foreign.isEmpty())
            throw Exception(QStringLiteral("送信データ %1 は、このプログラムのデータではありません。\n%2")
                                .arg(DBName, foreign.join(u'\n')));
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        FLastError = QStringLiteral("送信データ %1 を読み込めません。\n").arg(DBName) + ReadFailText(E);
        ErrorMessage(FLastError, {dbkOk});
        return false;
    }
    // The file is opened through FSub only after both checks have passed. FSub stays open for the
    // renumbering and the fill, which read from its dtbSub.
    FSub = new TDMSUBDB(this);
    if (!FSub->SetUpSubDataBase(dbFile)) {
        FLastError = FSub->ErrorMessage();
        ErrorMessage(FLastError, {dbkOk});
        return false;
    }
    {
        TKWQBCONVBRPC conv(nullptr);
        // Only the result 3 ends the read; every other value lets it go on.
        if (conv.Execute(DBName) == 3) {
            FLastError = QStringLiteral("送信データ %1 のコンバートに失敗しました。").arg(DBName);
            return false;
        }
    }
    // This must come before the fill, which copies the codes into the work tables just as they
    // stand in the peer file.
    if (!RenumberCodes())
        return false;
    if (FBar && FBar->parentWidget())
        FBar->parentWidget()->setVisible(true);
    return FillWorkTables();
}

// Brings the peer's master codes into line with the company's. Masters are matched by internal id,
// and where the codes differ the company's code replaces the peer's throughout the listed columns
// of the peer file. The company database is only read.
bool TDMQBReadData::RenumberCodes()
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    TFDConnection* S = FSub ? FSub->dtbSub : nullptr;
    if (!C || !S)
        return false;
    // Per master kind: peer code -> company code of the same internal id.
    std::vector<std::vector<std::pair<qint64, qint64>>> lists;
    int steps = 0;
    try {
        for (const TRenumberKind& k : RenumberKinds()) {
            // All pairs are gathered before the first UPDATE. The masters are themselves among the
            // columns changed, so reading them later would show codes already moved.
            const auto ours = ReadIdCodes(C, k.Select);
            const auto theirs = ReadIdCodes(S, k.Select);
            std::vector<std::pair<qint64, qint64>> pairs;
            std::size_t i = 0, j = 0;
            while (i < ours.size() && j < theirs.size()) {
                // Both lists ascend by id, so one walk finds the common ids. With ours (1,10),
                // (2,20), (4,40) and theirs (1,10), (2,25), (3,30), id 1 needs nothing, id 2 gives
                // the pair 25 to 20, and ids 3 and 4 have no partner. The peer's code 30 stays
                // unchanged.
                if (ours[i].first == theirs[j].first) {
                    if (ours[i].second != theirs[j].second)
                        pairs.emplace_back(theirs[j].second, ours[i].second);
                    ++i;
                } else if (ours[i].first < theirs[j].first) {
                    ++i;
                } else {
                    ++j;
                }
            }
            steps += int(pairs.size());
            lists.push_back(std::move(pairs));
        }
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        FLastError = ReadFailText(E);
        ErrorMessage(FLastError, {dbkOk});
        return false;
    }
    // With no differing code neither a transaction nor the progress window is started.
    if (steps == 0)
        return true;
    ShowProgressMessage(this, QStringLiteral("送信データ"), QStringLiteral("読み込み中"));
    SetProgressMax(steps);
    bool ok = true;
    try {
        S->StartTransaction();
        const auto& kinds = RenumberKinds();
        for (std::size_t n = 0; n < kinds.size(); ++n) {
            const auto& pairs = lists[n];
            if (pairs.empty())
                continue;
            for (const auto& col : kinds[n].Cols) {
                const QString where = col.Where ? QStringLiteral(" AND ") + QString::fromLatin1(col.Where) : QString();
                const QString park = QStringLiteral("UPDATE %1 SET %2 = :NEWCD WHERE %2 = :OLDCD%3")
                                         .arg(QString::fromLatin1(col.Table), QString::fromLatin1(col.Column), where);
                // First pass: each old code is replaced by the parking value less the new code.
                // For 5 to 7 and 7 to 9, a 5 becomes -1000000007 and a 7 becomes -1000000009. The
                // parked 5 no longer matches the second pair, whereas a direct update would have
                // carried it on to 9.
                for (const auto& [oldCd, newCd] : pairs)
                    S->ExecSQL(park, {kRenumberParking - newCd, oldCd});
                // Second pass: the same subtraction undoes the parking, as -1000000000 -
                // (-1000000007) is 7. One statement per column restores all pairs, and the rows
                // never parked lie above the limit and stay untouched. The extra condition must be
                // the same as in the first pass.
                S->ExecSQL(QStringLiteral("UPDATE %1 SET %2 = %3 - %2 WHERE %2 <= %3%4")
                               .arg(QString::fromLatin1(col.Table), QString::fromLatin1(col.Column))
                               .arg(kRenumberParking)
                               .arg(where));
            }
            // Progress is counted in pairs, as the maximum is, not in single updates; it moves on
            // once all columns of a kind are done.
            for (std::size_t p = 0; p < pairs.size(); ++p)
                StepProgress();
        }
        S->Commit();
    } catch (const std::exception& E) {
        S->RollbackAll();
        // The progress window is closed before the error message appears; the call below therefore
        // covers only the successful case.
        CloseProgressMessage();
        WriteErrorLog(this, E);
        FLastError = ReadFailText(E);
        ErrorMessage(FLastError, {dbkOk});
        ok = false;
    }
    if (ok)
        CloseProgressMessage();
    return ok;
}

void TDMQBReadData::StepBar()
{
    if (!FBar)
        return;
    const int before = FBar->value();
    // The maximum is 0 for a set without rows, and the division below needs at least 1.
    const int max = std::max(1, FBar->maximum());
    FBar->setValue(std::min(FBar->maximum(), before + 1));
    // The form is painted again when the bar moved by a visible step, not
    // for every row.
    if ((qint64(before) * 200 / max) != (qint64(FBar->value()) * 200 / max))
        if (QWidget* w = FBar->window())
            w->repaint();
}

namespace {

// One copy from the peer file into a work table: its SELECT (the peer
// table's columns) and the INSERT.
struct TReadCopy {
    // FillWorkTables uses From for its row count as well as for the SELECT, so the bar's maximum
    // and the rows copied rest on the same condition.
    QString WorkTable;
    QString SourceTable;
    QString From;  // FROM and WHERE of the peer select, with the alias M
    QString Order; // ORDER BY of the peer select
    std::vector<std::pair<QString, QVariant>> Fixed; // added columns and their values
    bool OwnAddress = false; // KND_TEMPDATA 1 rows take the set's address
};

} // namespace

// Replaces the contents of all work tables by the rows of the current set, checks the headers and
// takes over the user settings, in one transaction on the company database. A failure at any step
// brings back the former contents.
bool TDMQBReadData::FillWorkTables()
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    TFDConnection* S = FSub->dtbSub;
    const QString heads = QStringLiteral(" WHERE M.KND_TEMPDATA <> 0");
    // Headers are chosen by their own KND_TEMPDATA, detail rows through a join to their header,
    // and QB_DRFTMSTR rows through the slip that INP_DENPYO_SEQ names. KND_DRFT decides which slip
    // table that is, hence two entries for QB_WKDRFT.
    const std::vector<TReadCopy> copies = {
        {QStringLiteral("QB_WKDRFT"), QStringLiteral("QB_DRFTMSTR"),
         QStringLiteral(" WHERE M.KND_DRFT = 1 AND M.INP_DENPYO_SEQ IN "
                        "(SELECT DENPYO_SEQ FROM QB_URDENPYO WHERE KND_TEMPDATA <> 0)"),
         QStringLiteral("M.DRFT_SEQ"), {}},
        {QStringLiteral("QB_WKDRFT"), QStringLiteral("QB_DRFTMSTR"),
         QStringLiteral(" WHERE M.KND_DRFT = 2 AND M.INP_DENPYO_SEQ IN "
                        "(SELECT DENPYO_SEQ FROM QB_SIDENPYO WHERE KND_TEMPDATA <> 0)"),
         QStringLiteral("M.DRFT_SEQ"), {}},
        {QStringLiteral("QB_WKDLV"), QStringLiteral("QB_DVRIREKI"), heads, QStringLiteral("M.DENPYO_SEQ, M.MEISAI_NO"),
         {}, true},
        {QStringLiteral("QB_WKTOKURI"), QStringLiteral("QB_TKRIREKI"), heads, QStringLiteral("M.TR_SEQ"),
         {{QStringLiteral("REAL_TR_SEQ"), 0}}},
        {QStringLiteral("QB_WKESDEN"), QStringLiteral("QB_ESDENPYO"), heads, QStringLiteral("M.EST_SEQ"),
         {{QStringLiteral("IS_DATA_UPDATE"), 0}, {QStringLiteral("ERROR_NO"), 0}, {QStringLiteral("REAL_EST_SEQ"), 0}},
         true},
        {QStringLiteral("QB_WKESMEI"), QStringLiteral("QB_ESMEISAI"),
         QStringLiteral(" JOIN QB_ESDENPYO D ON D.EST_SEQ = M.EST_SEQ WHERE D.KND_TEMPDATA <> 0"),
         QStringLiteral("M.EST_SEQ, M.MEISAI_NO"), {}},
        {QStringLiteral("QB_WKURDEN"), QStringLiteral("QB_URDENPYO"), heads, QStringLiteral("M.DENPYO_ID"),
         {{QStringLiteral("IS_DATA_UPDATE"), 0},
          {QStringLiteral("ERROR_NO"), 0},
          {QStringLiteral("REAL_DENPYO_ID"), QString()},
          {QStringLiteral("REAL_DENPYO_SEQ"), 0}},
         true},
        {QStringLiteral("QB_WKURMEI"), QStringLiteral("QB_URMEISAI"),
         QStringLiteral(" JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID WHERE D.KND_TEMPDATA <> 0"),
         QStringLiteral("M.DENPYO_ID, M.MEISAI_NO"), {}},
        {QStringLiteral("QB_WKSIDEN"), QStringLiteral("QB_SIDENPYO"), heads, QStringLiteral("M.DENPYO_ID"),
         {{QStringLiteral("IS_DATA_UPDATE"), 0},
          {QStringLiteral("ERROR_NO"), 0},
          {QStringLiteral("REAL_DENPYO_ID"), QString()},
          {QStringLiteral("REAL_DENPYO_SEQ"), 0}},
         true},
        {QStringLiteral("QB_WKSIMEI"), QStringLiteral("QB_SIMEISAI"),
         QStringLiteral(" JOIN QB_SIDENPYO D ON D.DENPYO_ID = M.DENPYO_ID WHERE D.KND_TEMPDATA <> 0"),
         QStringLiteral("M.DENPYO_ID, M.MEISAI_NO"), {}},
    };
    try {
        // The bar's maximum: every row copied, and every header once more
        // for its check.
        if (FBar) {
            int total = 0;
            for (const TReadCopy& c : copies) {
                // The fixed columns mark the header tables, QB_WKTOKURI being the one exception,
                // as it has a fixed column but no check. Ten headers with 30 detail rows make 2*10
                // + 30 = 50 steps.
                const bool head = !c.Fixed.empty() && c.WorkTable != QLatin1String("QB_WKTOKURI");
                const int n = S->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 M%2").arg(c.SourceTable, c.From))
                                  .toInt();
                total += head ? 2 * n : n;
            }
            FBar->setMinimum(0);
            FBar->setValue(0);
            FBar->setMaximum(total);
        }
        C->StartTransaction();
        for (const char* t : kPeerWorkTables)
            C->ExecSQL(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        std::map<QString, QStringList> columnsOf;
        for (const TReadCopy& c : copies) {
            // The work table's columns are read once per table; the second QB_WKDRFT entry finds
            // them already there.
            QStringList& wk = columnsOf[c.WorkTable];
            if (wk.isEmpty())
                wk = ReadTableColumns(C, c.WorkTable);
            // Every column of the peer's table is read and must have its
            // place in the work table; a work column the peer lacks keeps
            // its default.
            QStringList read;
            for (const QString& col : ReadTableColumns(S, c.SourceTable)) {
                if (ReadAddedColumns().contains(col))
                    continue;
                if (!wk.contains(col))
                    throw Exception(QStringLiteral("送信データの %1.%2 は読み込めません。").arg(c.SourceTable, col));
                read << col;
            }
            QStringList selectCols;
            for (const QString& col : read)
                selectCols << QStringLiteral("M.") + col;
            QStringList insertCols = read;
            QStringList marks;
            // The order here is peer columns, DATA_SEQ, fixed columns. The values of each row are
            // put together below in the same order, and the two must be changed together, since
            // values and marks are matched by position.
            insertCols << QStringLiteral("DATA_SEQ");
            for (const auto& f : c.Fixed)
                insertCols << f.first;
            for (int i = 0; i < insertCols.size(); ++i)
                marks << QStringLiteral(":P%1").arg(i);
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(c.WorkTable, insertCols.join(u','), marks.join(u','));
            // indexOf gives -1 when the peer table lacks the column; the test in the row loop then
            // leaves the row as it is.
            const int tempCol = read.indexOf(QStringLiteral("KND_TEMPDATA"));
            const int pcCol = read.indexOf(QStringLiteral("PC_ID"));
            const int n = int(read.size());
            QVariantList values;
            values.reserve(insertCols.size());
            TFDQuery q;
            q.Connection = S;
            q.SQL->SetText(QStringLiteral("SELECT %1 FROM %2 M%3 ORDER BY %4")
                               .arg(selectCols.join(u','), c.SourceTable, c.From, c.Order));
            q.ForEachRow([&](const TFDFetchedRow& R) {
                values.clear();
                for (int i = 0; i < n; ++i)
                    values << R.Value(i);
                // For these rows the address ReadSet has checked replaces whatever PC_ID the file
                // holds. PeerAlreadyPosted uses the same address as part of its key.
                if (c.OwnAddress && tempCol >= 0 && pcCol >= 0 && values[tempCol].toInt() == 1)
                    values[pcCol] = FPeerAddress;
                // Every row is marked with the number of the set; the checks below select and
                // update by it.
                values << FDBNo;
                for (const auto& f : c.Fixed)
                    values << f.second;
                C->ExecSQL(insert, values);
                if (c.WorkTable == QLatin1String("QB_WKESDEN"))
                    ++FEstCnt;
                else if (c.WorkTable == QLatin1String("QB_WKURDEN") || c.WorkTable == QLatin1String("QB_WKSIDEN"))
                    ++FDenCnt;
                StepBar();
            });
        }
        // The checks of the slip model over the rows just written.
        {
            // The checks run only after all tables are filled, so that a header's detail rows are
            // in place too. They read through the company connection and thus see the rows of the
            // still open transaction.
            TFDQuery q;
            q.Connection = C;
            q.SQL->SetText(QStringLiteral("SELECT DATA_SEQ, EST_SEQ, KND_TEMPDATA, PC_ID FROM QB_WKESDEN "
                                          "WHERE DATA_SEQ = :D ORDER BY DATA_SEQ, EST_SEQ"));
            q.ParamByName(QStringLiteral("D"))->SetAsInteger(FDBNo);
            q.Open();
            for (; !q.Eof(); q.Next()) {
                TErrorTypes types;
                int err = GetReadErrorCD_EST(&q, types);
                const int estSeq = q.FieldByName(QStringLiteral("EST_SEQ"))->GetAsInteger();
                const int temp = q.FieldByName(QStringLiteral("KND_TEMPDATA"))->GetAsInteger();
                int done = 0;
                // Sent again after it was posted: listed as read, with
                // nothing left to post (not as an error of its own).
                if (temp == 1 && PeerAlreadyPosted(C, 3, QString::number(estSeq))) {
                    err = 0;
                    done = 1;
                }
                // REAL_EST_SEQ takes the peer's EST_SEQ only for KND_TEMPDATA 2; for other rows it
                // stays 0. DATA_SEQ and EST_SEQ together pick out the header.
                C->ExecSQL(QStringLiteral("UPDATE QB_WKESDEN SET ERROR_NO = :P1, REAL_EST_SEQ = :P2, IS_DATA_UPDATE = :P3 "
                                          "WHERE DATA_SEQ = :P4 AND EST_SEQ = :P5"),
                           {err, temp == 2 ? estSeq : 0, done, FDBNo, estSeq});
                StepBar();
            }
        }
        for (const QString& table : {QStringLiteral("QB_WKURDEN"), QStringLiteral("QB_WKSIDEN")}) {
            TFDQuery q;
            q.Connection = C;
            q.SQL->SetText(QStringLiteral("SELECT DATA_SEQ, DENPYO_ID, KND_DENPYO_INP, KND_TEMPDATA FROM %1 "
                                          "WHERE DATA_SEQ = :D ORDER BY DATA_SEQ, DENPYO_ID")
                               .arg(table));
            q.ParamByName(QStringLiteral("D"))->SetAsInteger(FDBNo);
            q.Open();
            for (; !q.Eof(); q.Next()) {
                TErrorTypes types;
                int err = GetReadErrorCD_DEN(&q, types);
                const QString id = q.FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
                const int temp = q.FieldByName(QStringLiteral("KND_TEMPDATA"))->GetAsInteger();
                const int kind = q.FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
                int done = 0;
                // The kinds below 5 are looked up as 1 and the others as 2, while estimates use 3
                // above. A hit clears the error found just before, so the slip is shown as done
                // and not as faulty.
                if (temp == 1 && PeerAlreadyPosted(C, kind < 5 ? 1 : 2, id)) {
                    err = 0;
                    done = 1;
                }
                C->ExecSQL(QStringLiteral("UPDATE %1 SET ERROR_NO = :P1, IS_DATA_UPDATE = :P2 WHERE DATA_SEQ = :P3 AND "
                                          "DENPYO_ID = :P4")
                               .arg(table),
                           {err, done, FDBNo, id});
                StepBar();
            }
        }
        // The user settings belong to the same transaction: if they fail, the slips are not taken
        // over either.
        ReadUsers(C, S);
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        if (C)
            C->RollbackAll();
        WriteErrorLog(this, E);
        FLastError = QStringLiteral("送信データの読み込みに失敗しました。\n") + ReadFailText(E);
        ErrorMessage(FLastError, {dbkOk});
        return false;
    }
}

// A posted slip is known by sender address, slip kind and the peer's own number together. The
// address is needed because two peers can give the same number. PeerId is text, so the numeric
// EST_SEQ is converted by the caller.
bool TDMQBReadData::PeerAlreadyPosted(TFDConnection* C, int KndSlip, const QString& PeerId)
{
    return C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PCREADSLIP WHERE PC_ID = :P1 AND KND_SLIP = :P2 AND "
                                           "PEER_ID = :P3"),
                            {FPeerAddress, KndSlip, PeerId})
               .toInt()
           > 0;
}

// Must run inside the caller's transaction, as it starts none; an exception goes up to
// FillWorkTables and undoes the whole read.
void TDMQBReadData::ReadUsers(TFDConnection* C, TFDConnection* S)
{
    // The peer carries back each user's own settings; a user it alone
    // knows is not added.
    const QStringList ours = ReadTableColumns(C, QStringLiteral("QB_PSWDMSTR"));
    const QStringList theirs = ReadTableColumns(S, QStringLiteral("QB_PSWDMSTR"));
    QStringList cols;
    // Only columns known to both sides are taken, so a peer file whose user table has fewer or
    // additional columns can still be read.
    for (const QString& c : ours)
        if (!ReadKeptUserColumns().contains(c) && theirs.contains(c))
            cols << c;
    if (cols.isEmpty() || !theirs.contains(QStringLiteral("USER_ID")))
        return;
    QStringList sets;
    QStringList selectCols;
    for (const QString& c : cols) {
        // The size of the list before the append serves as the number: the first column gets :P0,
        // the second :P1.
        sets << QStringLiteral("%1 = :P%2").arg(c).arg(sets.size());
        selectCols << c;
    }
    // USER_ID goes last because :KEY_USER_ID is the last mark of the UPDATE. With two columns the
    // values are P0, P1 and then the user id.
    selectCols << QStringLiteral("USER_ID");
    const QString update =
        QStringLiteral("UPDATE QB_PSWDMSTR SET %1 WHERE USER_ID = :KEY_USER_ID").arg(sets.join(QStringLiteral(", ")));
    TFDQuery q;
    q.Connection = S;
    q.SQL->SetText(QStringLiteral("SELECT %1 FROM QB_PSWDMSTR ORDER BY USER_ID").arg(selectCols.join(u',')));
    QVariantList values;
    q.ForEachRow([&](const TFDFetchedRow& R) {
        values.clear();
        for (int i = 0; i < selectCols.size(); ++i)
            values << R.Value(i);
        // For a user the company does not have, the WHERE matches no row and the statement changes
        // nothing.
        C->ExecSQL(update, values);
    });
}
