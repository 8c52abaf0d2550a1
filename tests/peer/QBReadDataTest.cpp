// Reading the data sets of peer PCs on a company database: a set is made
// the way a peer's SEND makes it (a copy of the template database holding
// the company's masters and the peer's new rows, and its status file), put
// into the exchange data folder, copied, read into the work tables and
// posted.
#include "peer/QBCONVBRPC.h"
#include "peer/QBMCRDSlip.h"
#include "peer/QBReadData.h"
#include "peer/QBReadDataCheck.h"
#include "peer/QB_PtoP.h"

#include "shell/QBDBErrors.h"
#include "core/TDMSUBDB.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatement.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "documents/estimates/TDMQBSTESTM.h"
#include "slips/QBIPSLIP1.h"
#include "slips/QBMCSLIPDISP.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "slips/TDMQBPRMSLIP_Fixture.h"
#include "support/TestFiles.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Must agree with the address registered in SetUp's MSTPC.INI and with the default status file of
// MakePack, or the set is refused as coming from an unknown PC.
const QString kPeerIp = QStringLiteral("192.168.0.5");

// Inserts one row with the columns given (the rest take their defaults).
void PutRow(TFDConnection& C, const QString& Table, const QVariantMap& Cols)
{
    // The three lists grow in one loop, so the n-th name, mark and value belong together. A map
    // with CSTM_CD and TANTO_CD gives "(CSTM_CD,TANTO_CD) VALUES (:P0,:P1)". Values are bound,
    // while table and column names go into the statement text as they are.
    QStringList names, marks;
    QVariantList values;
    for (auto it = Cols.begin(); it != Cols.end(); ++it) {
        names << it.key();
        marks << QStringLiteral(":P%1").arg(marks.size());
        values << it.value();
    }
    C.ExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Table, names.join(u','), marks.join(u',')), values);
}

} // namespace

// A test usually calls MakePack to play the peer, Read to copy the set and fill the work tables,
// and then a TFMQBMCRDSlip to post single slips. TermReadData ends the set and removes its files,
// so the next one can be read. Conn() is the company's database; a set is a separate database file
// with a connection of its own.
class PeerRead : public SlipModelDb {
protected:
    std::unique_ptr<TDMQBReadData> RD;
    QStringList ErrorBoxes;
    // The handler in use before the test. It has to be put back, because the one installed in
    // SetUp captures this fixture and must not outlive it.
    TQBErrorBoxFunc FOldErrorBox;

    void SetUp() override
    {
        SlipModelDb::SetUp();
        // A fatal assertion inside the base class's SetUp only leaves that function, so without
        // this check the rows below would be written to a database that may not be open.
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.CompanyCd = 7;
        TLK_EXEINFO.PcRole = 0;
        SetMasterP2PFolder(QString());
        SetMasterPcProgramFolder(QString());
        ResetPeerReachable();
        // Clears sets and logs an earlier run may have left. This has to come before MSTPC.INI is
        // written, since that file lies in the same folder and would be deleted with it.
        QDir(GetP2PFolder(true)).removeRecursively();
        TouchTestFile(GetP2PFolder(true) + QStringLiteral("/MSTPC.INI"),
                "[PC]\r\nPC001=192.168.0.9\r\nPC002=192.168.0.5\r\n[192.168.0.5]\r\nUSERNAME=YAMADA\r\n");
        // TOKU_ID and CSTM_CD differ on purpose of the renumbering test: the id identifies a
        // customer on both sides, while the code may have been changed on one of them.
        Row("QB_TOKUMSTR", {{"CSTM_CD", 10}, {"TOKU_ID", 1}, {"CSTM_NM", "Customer"}, {"BIL_CSTM_CD", 10}});
        Row("QB_TOKUMSTR", {{"CSTM_CD", 11}, {"TOKU_ID", 2}, {"CSTM_NM", "Other"}, {"BIL_CSTM_CD", 11}});
        Row("QB_SIREMSTR", {{"CSTM_CD", 20}, {"SIIRE_ID", 1}, {"CSTM_NM", "Supplier"}});
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 1}, {"GOODS_CD", "G1"}, {"GOODS_NM", "Goods 1"}});
        Row("QB_TANTMSTR", {{"TANTO_CD", 1}, {"TANTO_ID", 1}, {"TANTO_NM", "Staff"}});
        Row("QB_CLSSMSTR", {{"CLSS_CD", 1}, {"CLSS_ID", 1}, {"CLSS_NM", "Dept"}});
        for (int ym : {202404, 202405, 202406}) {
            Row("QB_TOKUAMNT", {{"CSTM_CD", 10}, {"PROC_YM", ym}});
            Row("QB_SIREAMNT", {{"CSTM_CD", 20}, {"PROC_YM", ym}});
        }
        // The reading test changes the password, rights and slip number in the peer's copy of this
        // row and then checks which of the three values came back.
        Row("QB_PSWDMSTR", {{"USER_SEQ", 1}, {"USER_ID", "USER1"}, {"PASS_WORD", "secret"}, {"AUTH_SEQ", 3},
                            {"UR_SLIPNO", "000100"}});
        Answers.assign(50, dmrOk);
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { ErrorBoxes << Msg; });
        RD = std::make_unique<TDMQBReadData>(nullptr);
    }
    void TearDown() override
    {
        // The reader goes while the company database is still there; the base class's TearDown
        // comes last for the same reason.
        RD.reset();
        SetQBErrorBoxFunc(FOldErrorBox);
        QDir(GetP2PFolder(true)).removeRecursively();
        SlipModelDb::TearDown();
    }

    QString Exchange() const { return GetP2PDataFolder(true); }
    QString Data() const { return GetDataFolder(); }
    int Scalar(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toInt(); }
    QString Text(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toString(); }

    // A set in the exchange data folder: the company's masters as the peer
    // copied them, then Fill's rows; the status file names Ip.
    QString MakePack(const QString& Name, const std::function<void(TFDConnection&)>& Fill,
                     const QByteArray& Ini = "[QBPC]\r\nIP=192.168.0.5\r\nUSERNAME=YAMADA\r\nPCNAME=PC05\r\n")
    {
        QDir().mkpath(Exchange());
        const QString path = Exchange() + u'/' + Name + QStringLiteral(".WFB");
        // A set of the same name from an earlier round must not survive, or its rows would mix
        // with the new ones.
        QFile::remove(path);
        CopyCompanyTemplate(path);
        {
            // The inner block ends the connection before the status file is written, so a test can
            // open, alter or overwrite the finished database file afterwards.
            TFDConnection P;
            P.Params->SetDatabase(path);
            P.Open();
            P.StartTransaction();
            // The template's own rows are deleted first, so that these masters hold exactly the
            // company's rows. Each row is carried over by field name, which makes the column order
            // irrelevant. The goods master is not among them; PeerSlip writes the goods code and
            // sequence into the line itself.
            for (const char* t : {"QB_TOKUMSTR", "QB_SIREMSTR", "QB_TANTMSTR", "QB_CLSSMSTR", "QB_PSWDMSTR"}) {
                P.ExecSQL(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
                TFDQuery q;
                q.Connection = Conn();
                q.SQL->SetText(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(t)));
                q.Open();
                for (; !q.Eof(); q.Next()) {
                    QVariantMap m;
                    for (int i = 0; i < q.FieldCount(); ++i)
                        m.insert(q.Fields(i)->GetFieldName(), q.Fields(i)->GetValue());
                    PutRow(P, QString::fromLatin1(t), m);
                }
            }
            // Fill runs after the masters are in place and in the same transaction, so it can also
            // change the copied masters, as the renumbering test does. An empty function is
            // allowed and gives a set without slips.
            if (Fill)
                Fill(P);
            P.Commit();
            P.Close();
        }
        TouchTestFile(Exchange() + u'/' + Name + QStringLiteral(".INI"), Ini);
        return path;
    }
    // A new sales slip of the peer with one line of goods G1.
    static void PeerSlip(TFDConnection& P, const QString& Id, int Seq, int Kind = 2, int Cstm = 10, int Tanto = 1,
                         int Temp = 1, int Ymd = 20240410)
    {
        // Kinds 1 to 4 go to the sales tables and higher ones to the purchase tables. The trade
        // type of the line follows: 401 for kind 4, 201 for other sales, 601 for purchases.
        const bool ur = Kind <= 4;
        // PROC_YM is the date without its day: 20240410 / 100 is 202404. PC_ID is deliberately not
        // the registered address of the peer, so a test can see it replaced during the fill. Temp
        // 1 marks a slip as new and 0 as sent before, which keeps it out of the set.
        PutRow(P, ur ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO"),
               {{"DENPYO_ID", Id}, {"DENPYO_SEQ", Seq}, {"KND_DENPYO_INP", Kind}, {"CSTM_CD", Cstm},
                {"BIL_CSTM_CD", Cstm}, {"DSP_CSTM_CD", Cstm}, {"TRD_YMD", Ymd}, {"PROC_YM", Ymd / 100},
                {"KND_MEISAI_INP", 1}, {"TANTO_CD", Tanto}, {"CLSS_CD", 1}, {"KND_TEMPDATA", Temp},
                {"PC_ID", "10.0.0.1"}, {"TRD_GAK", 1100}, {"KW_TRD_GAK", 1100}});
        // The line belongs to its header through DENPYO_ID, whereas bills and delivery notes refer
        // to DENPYO_SEQ. The amounts agree with the header: TRD_GAK 1000 and CMTX_GAK 100 make the
        // KW_TRD_GAK of 1100.
        PutRow(P, ur ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI"),
               {{"DENPYO_ID", Id}, {"MEISAI_NO", 1}, {"TRADE_TYPE", Kind == 4 ? 401 : ur ? 201 : 601}, {"GOODS_SEQ", 1},
                {"GOODS_CD", "G1"}, {"INP_GOODS_CD", "G1"}, {"GOODS_GR", 999}, {"TRD_SU", qlonglong(10000)},
                {"TRD_PRC1", qlonglong(1000) * 10000}, {"TRD_GAK", 1000}, {"CMTX_GAK", 100}, {"KW_TRD_GAK", 1100},
                {"CMTX_RIT", 10}, {"KND_CMTX_SHIFT", 1}, {"QB_WTAX", 1}});
    }
    bool Read(int& Est, int& Den)
    {
        // Copying must succeed even for a set that is refused later: the refusal is the result of
        // MakeWKDB. The check is not fatal, so MakeWKDB runs in either case and its answer reaches
        // the test.
        EXPECT_TRUE(RD->CopyQBPC());
        return RD->MakeWKDB(Est, Den, nullptr);
    }
    // What a refused set must leave as it was: the work tables, the
    // company's slips and the copied files.
    QString CompanyState()
    {
        // Everything is joined into one string, so a single comparison before and after Read
        // covers it all. The row counts show a half-filled work table, the two LIST texts a
        // changed customer or user, and the file names a copied set that was not removed again.
        QStringList s;
        for (const char* t : kPeerWorkTables)
            s << QString::number(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))));
        s << QString::number(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")));
        s << Text(QStringLiteral("SELECT LIST(CSTM_CD || ':' || CSTM_NM) FROM QB_TOKUMSTR"));
        s << Text(QStringLiteral("SELECT LIST(USER_ID || ':' || PASS_WORD || ':' || UR_SLIPNO) FROM QB_PSWDMSTR"));
        s << QDir(Data()).entryList({QStringLiteral("QBPC*")}, QDir::Files).join(u',');
        return s.join(u'|');
    }
};

// ---- version conversion of the peer file ---------------------------------------------

TEST_F(PeerRead, TheVersionDecidesTheStepsAndTheProgress)
{
    const QString path = MakePack(QStringLiteral("QBPC0001"), {});
    ASSERT_TRUE(RD->CopyQBPC());
    struct TCase {
        QVariant Version;
        Word Ret;
        // The value the progress bar must end at, or -1 where no step is due and the window must
        // not appear.
        int Max;
    };
    // The steps advance the bar by their share: 20150600 runs the 2015-10
    // step and both halves of the 2016-10 one (200), not the 2015-06 one.
    const TCase cases[] = {
        {QStringLiteral("20150600"), 13, 200}, {QVariant(), 13, 300}, {QStringLiteral("20141000"), 13, 300},
        {QStringLiteral("20151000"), 13, 100}, {QStringLiteral("20161000"), 0, -1}, {QStringLiteral("20170400"), 0, -1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Version.toString().toStdString());
        TDMSUBDB sub;
        ASSERT_TRUE(sub.SetUpSubDataBase(Data() + QStringLiteral("/QBPC0001.WFB")));
        sub.dtbSub->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET QB2VERSION = :P1"), {c.Version});
        // The round before may have written 20161000 here. Without emptying the entry, the rounds
        // that convert nothing would find that old value where they expect none.
        WritePcIniString(true, true, QStringLiteral("QBPC0001.INI"), QStringLiteral("CONTROL"), QStringLiteral("VERSION"),
                         QString());
        TKWQBCONVBRPC conv(nullptr);
        EXPECT_EQ(conv.Execute(QStringLiteral("QBPC0001")), c.Ret);
        if (c.Max >= 0) {
            EXPECT_EQ(conv.pgaWait->maximum(), c.Max);
            // Value and maximum must meet, which shows that the steps that ran add up to the share
            // announced for them.
            EXPECT_EQ(conv.pgaWait->value(), c.Max);
            EXPECT_EQ(sub.dtbSub->ExecSQLScalar(QStringLiteral("SELECT QB2VERSION FROM QB_CTRLINFO")).toInt(), 20161000);
            EXPECT_EQ(ReadPcIniString(true, true, QStringLiteral("QBPC0001.INI"), QStringLiteral("CONTROL"),
                                      QStringLiteral("VERSION")),
                      QStringLiteral("20161000"));
        } else {
            EXPECT_FALSE(conv.isVisible());
            EXPECT_EQ(ReadPcIniString(true, true, QStringLiteral("QBPC0001.INI"), QStringLiteral("CONTROL"),
                                      QStringLiteral("VERSION")),
                      QString());
        }
        sub.CloseSubDataBase();
    }
    // A version below all those in the table has no steps at all. It is a different case from a
    // null version, which runs to 300 above.
    EXPECT_EQ(TKWQBCONVBRPC::ProgressMaxOf(QStringLiteral("20130100")), 0);
    Q_UNUSED(path);
}

TEST_F(PeerRead, AConversionWithoutThePeerFileFails)
{
    TKWQBCONVBRPC conv(nullptr);
    // No set was made or copied, so there is no file of that name in the data folder. The result 3
    // differs from both 0, nothing to convert, and 13, converted.
    EXPECT_EQ(conv.Execute(QStringLiteral("QBPC0001")), 3);
}

// ---- the fill -----------------------------------------------------------------------

TEST_F(PeerRead, ASetIsReadIntoTheWorkTablesWithItsErrorNumbers)
{
    // The digits of the set's name become its DATA_SEQ, 7 here, and the work rows are stored under
    // it.
    MakePack(QStringLiteral("QBPC0007"), [](TFDConnection& P) {
        PeerSlip(P, QStringLiteral("P0001"), 101);
        PeerSlip(P, QStringLiteral("P0002"), 102, 2, 77);      // unknown customer: 1
        PeerSlip(P, QStringLiteral("P0003"), 103, 6, 20, 1, 1); // a purchase
        PeerSlip(P, QStringLiteral("P0004"), 104, 2, 10, 1, 0); // sent before: not in the set
        PutRow(P, QStringLiteral("QB_ESDENPYO"), {{"EST_SEQ", 5}, {"EST_NO", "000005"}, {"EST_YMD", 20240410},
                                                  {"CSTM_CD", 10}, {"TANTO_CD", 1}, {"CLSS_CD", 1}, {"KND_TEMPDATA", 2}});
        PutRow(P, QStringLiteral("QB_ESMEISAI"), {{"EST_SEQ", 5}, {"MEISAI_NO", 1}, {"GOODS_CD", "G1"}, {"GOODS_SEQ", 1}});
        PutRow(P, QStringLiteral("QB_ESDENPYO"), {{"EST_SEQ", 6}, {"EST_YMD", 20240410}, {"CSTM_CD", 10}, {"TANTO_CD", 1},
                                                  {"CLSS_CD", 1}, {"KND_TEMPDATA", 1}});
        PutRow(P, QStringLiteral("QB_DVRIREKI"), {{"DENPYO_SEQ", 101}, {"MEISAI_NO", 1}, {"TRD_YMD", 20240410},
                                                  {"CSTM_CD", 10}, {"KND_TEMPDATA", 1}});
        PutRow(P, QStringLiteral("QB_TKRIREKI"), {{"TR_SEQ", 3}, {"CSTM_CD", 10}, {"KND_TEMPDATA", 1}});
        // A bill is taken along with the slip it was entered on. The first refers to slip 101,
        // which is read; the second to slip 104, which is left out, so just one bill arrives in
        // QB_WKDRFT.
        PutRow(P, QStringLiteral("QB_DRFTMSTR"), {{"DRFT_SEQ", 1}, {"KND_DRFT", 1}, {"INP_DENPYO_SEQ", 101}, {"CSTM_CD", 10}});
        PutRow(P, QStringLiteral("QB_DRFTMSTR"), {{"DRFT_SEQ", 2}, {"KND_DRFT", 1}, {"INP_DENPYO_SEQ", 104}, {"CSTM_CD", 10}});
        // The user's own settings come back; password and rights do not,
        // and a user only the peer knows is not added.
        P.ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET UR_SLIPNO = '000200', PASS_WORD = 'peer', AUTH_SEQ = 9"));
        PutRow(P, QStringLiteral("QB_PSWDMSTR"), {{"USER_SEQ", 2}, {"USER_ID", "INTRUDER"}});
    });
    MakePack(QStringLiteral("QBPC0008"), [](TFDConnection& P) { PeerSlip(P, QStringLiteral("Q0001"), 201); });
    QProgressBar bar;
    // Both sets are copied at once, but MakeWKDB reads one set per call, so the counts below are
    // those of QBPC0007 alone. Its 3 slips are two sales and one purchase; the slip with the
    // unknown customer counts too, since an error number does not keep it out.
    ASSERT_TRUE(RD->CopyQBPC());
    int est = -1, den = -1;
    ASSERT_TRUE(RD->MakeWKDB(est, den, &bar));
    EXPECT_EQ(est, 2);
    EXPECT_EQ(den, 3);
    // Headers twice, lines and the rest once: 3 slips, 3 lines, 2
    // estimates, 1 estimate line, 1 bill, 1 delivery note, 1 history row.
    EXPECT_EQ(bar.maximum(), 2 * 3 + 3 + 2 * 2 + 1 + 1 + 1 + 1);
    // The sum is 6 + 3 + 4 + 1 + 1 + 1 + 1 = 17. A row that was counted but not stepped over would
    // leave the bar short of it.
    EXPECT_EQ(bar.value(), bar.maximum());

    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKURDEN WHERE DATA_SEQ = 7")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKSIDEN WHERE DATA_SEQ = 7")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKURMEI WHERE DATA_SEQ = 7")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ERROR_NO FROM QB_WKURDEN WHERE DENPYO_ID = 'P0001'")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ERROR_NO FROM QB_WKURDEN WHERE DENPYO_ID = 'P0002'")), 1);
    // The address of a new row is the registered one the set came from.
    EXPECT_EQ(Text(QStringLiteral("SELECT PC_ID FROM QB_WKURDEN WHERE DENPYO_ID = 'P0001'")), kPeerIp);
    // The estimate with KND_TEMPDATA 2 keeps its own number as the company's number. The one with
    // 1 is new, so it has none until it is posted and holds 0.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT REAL_EST_SEQ FROM QB_WKESDEN WHERE EST_SEQ = 5")), 5);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT REAL_EST_SEQ FROM QB_WKESDEN WHERE EST_SEQ = 6")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKESMEI")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKDRFT")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKDLV WHERE DATA_SEQ = 7")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT REAL_TR_SEQ FROM QB_WKTOKURI WHERE TR_SEQ = 3")), 0);
    // The single entry shows that the second user was not added. Within it only the slip number
    // 000200 comes from the peer; the password and the 3 are the company's.
    EXPECT_EQ(Text(QStringLiteral("SELECT LIST(USER_ID || ':' || PASS_WORD || ':' || AUTH_SEQ || ':' || UR_SLIPNO) "
                                  "FROM QB_PSWDMSTR")),
              QStringLiteral("USER1:secret:3:000200"));

    int e = 0, d = 0;
    EXPECT_TRUE(RD->IsExistReadData(e, d));
    EXPECT_EQ(e, 2);
    EXPECT_EQ(d, 3);
    // The posting test shows the effect of this number: the slip is stored under staff code
    // 999999.
    EXPECT_EQ(RD->GetReadErrorStr(104), QStringLiteral("担当者999999に集計"));

    // The first set in name order is read; the second waits copied.
    QString name;
    ASSERT_TRUE(RD->SearchQBPC(name));
    EXPECT_EQ(name, QStringLiteral("QBPC0007"));
    // Ends the set just read by deleting its files in both folders. SearchQBPC takes the first
    // copied set it finds, so QBPC0008 cannot come up until this has been done.
    RD->TermReadData();
    EXPECT_FALSE(QFileInfo::exists(Exchange() + QStringLiteral("/QBPC0007.WFB")));
    EXPECT_FALSE(QFileInfo::exists(Data() + QStringLiteral("/QBPC0007.WFB")));
    EXPECT_TRUE(RD->IsExistReadDB());
    ASSERT_TRUE(RD->SearchQBPC(name));
    EXPECT_EQ(name, QStringLiteral("QBPC0008"));
    // The peer still has a set waiting: its status stays.
    EXPECT_NE(ReadP2PLogString(kPeerIp, QStringLiteral("STATUS")), QStringLiteral("2"));
    ASSERT_TRUE(RD->MakeWKDB(est, den, nullptr));
    // Slips of the first set numbered two, so a count of 1 shows that filling replaces the earlier
    // set and does not add to it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKURDEN")), 1);
    RD->TermReadData();
    // This was the last set of the peer, and only now is its status set to 2.
    EXPECT_EQ(ReadP2PLogString(kPeerIp, QStringLiteral("STATUS")), QStringLiteral("2"));
    EXPECT_FALSE(RD->IsExistQBPC());
    RD->DeleteWKDB();
    EXPECT_FALSE(RD->IsExistReadData(e, d));
}

TEST_F(PeerRead, AnEmptySetAndItsName)
{
    MakePack(QStringLiteral("QBPCA012"), {});
    int est = -1, den = -1;
    // A set without slips is a success and not a refusal. The counts start at -1, so finding 0
    // proves that they were written.
    ASSERT_TRUE(Read(est, den)) << RD->LastError().toStdString();
    EXPECT_EQ(est, 0);
    EXPECT_EQ(den, 0);
    // Characters 5 to 8 that are not all digits give data sequence 0.
    EXPECT_EQ(RD->FDBNo, 0);
}

TEST_F(PeerRead, MasterCodesChangedOnTheCompanyAreRenumbered)
{
    // The peer copied the masters when customer id 1 had code 5 and id 2
    // code 10; the company changed them to 10 and 11 since (a chain).
    MakePack(QStringLiteral("QBPC0001"), [](TFDConnection& P) {
        // The rows are picked by id, which stays the same on both sides. The first update frees
        // code 10 before the second one takes it.
        P.ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET CSTM_CD = 5, BIL_CSTM_CD = 5 WHERE TOKU_ID = 1"));
        P.ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET CSTM_CD = 10, BIL_CSTM_CD = 10 WHERE TOKU_ID = 2"));
        P.ExecSQL(QStringLiteral("UPDATE QB_TANTMSTR SET TANTO_CD = 7 WHERE TANTO_ID = 1"));
        PeerSlip(P, QStringLiteral("P0001"), 1, 2, 5, 7);
        PeerSlip(P, QStringLiteral("P0002"), 2, 2, 10, 7);
        PutRow(P, QStringLiteral("QB_TKRIREKI"), {{"TR_SEQ", 3}, {"CSTM_CD", 5}, {"TANTO_CD", 7}, {"KND_TEMPDATA", 1}});
        // A bill received with the first slip names the customer as its
        // payee too.
        PutRow(P, QStringLiteral("QB_DRFTMSTR"),
               {{"DRFT_SEQ", 1}, {"KND_DRFT", 1}, {"INP_DENPYO_SEQ", 1}, {"CSTM_CD", 5}, {"PAYEE_CD", 5}});
    });
    int est = 0, den = 0;
    ASSERT_TRUE(Read(est, den));
    EXPECT_EQ(Text(QStringLiteral("SELECT CSTM_CD || ':' || PAYEE_CD FROM QB_WKDRFT")), QStringLiteral("10:10"));
    // Slip P0001 goes from 5 to 10 and has to stop there. Replacing the codes one after another
    // over the same rows would carry it on from 10 to 11 and give it to the customer of P0002.
    // Staff code 7 becomes 1 in the same way.
    EXPECT_EQ(Text(QStringLiteral("SELECT LIST(DENPYO_ID || ':' || CSTM_CD || ':' || BIL_CSTM_CD || ':' || DSP_CSTM_CD "
                                  "|| ':' || TANTO_CD, ' ') FROM (SELECT * FROM QB_WKURDEN ORDER BY DENPYO_ID)")),
              QStringLiteral("P0001:10:10:10:1 P0002:11:11:11:1"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CSTM_CD || ':' || TANTO_CD FROM QB_WKTOKURI")), QStringLiteral("10:1"));
    // Neither customer code 5 nor staff code 7 exists in the company, so an error number of 0
    // shows that the check looked at the renumbered codes.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ERROR_NO FROM QB_WKURDEN WHERE DENPYO_ID = 'P0001'")), 0);
}

TEST_F(PeerRead, EqualCodesWriteNothingInThePeerFile)
{
    MakePack(QStringLiteral("QBPC0001"), [](TFDConnection& P) { PeerSlip(P, QStringLiteral("P0001"), 1); });
    ASSERT_TRUE(RD->CopyQBPC());
    // The record version is the number of the transaction that last wrote the row. It changes even
    // if an update stores the value already there, which the list of codes alone would not show.
    const QString sql = QStringLiteral("SELECT MAX(RDB$RECORD_VERSION) || ':' || LIST(CSTM_CD) FROM QB_URDENPYO");
    auto peerState = [&] {
        // Each call opens the copied file with a connection of its own that ends with the call, so
        // the test does not hold the file while MakeWKDB works on it.
        TDMSUBDB sub;
        EXPECT_TRUE(sub.SetUpSubDataBase(Data() + QStringLiteral("/QBPC0001.WFB")));
        return sub.dtbSub->ExecSQLScalar(sql).toString();
    };
    const QString before = peerState();
    int est = 0, den = 0;
    ASSERT_TRUE(RD->MakeWKDB(est, den, nullptr)) << RD->LastError().toStdString();
    EXPECT_EQ(peerState(), before);
}

// ---- outside input refused ---------------------------------------------------------

TEST_F(PeerRead, AnUnregisteredAddressIsNamedAndNothingIsStored)
{
    MakePack(QStringLiteral("QBPC0001"), [](TFDConnection& P) { PeerSlip(P, QStringLiteral("P0001"), 1); },
             "[QBPC]\r\nIP=192.168.0.66\r\n");
    // Taken after the set is made and before it is copied, so the comparison also shows that the
    // refusal removed the copied files.
    const QString before = CompanyState();
    int est = 0, den = 0;
    EXPECT_FALSE(Read(est, den));
    EXPECT_EQ(RD->RefusedAddress(), QStringLiteral("192.168.0.66"));
    ASSERT_FALSE(Boxes.empty());
    EXPECT_TRUE(Boxes.back().Text.contains(QStringLiteral("192.168.0.66"))) << Boxes.back().Text.toStdString();
    EXPECT_EQ(CompanyState(), before);
    // The set stays where the peer left it.
    EXPECT_TRUE(RD->IsExistQBPC());
    // The copy in the data folder is gone while the set in the exchange folder remains, so it can
    // be read once the PC has been registered.
    EXPECT_FALSE(RD->IsExistReadDB());
}

TEST_F(PeerRead, AForeignTriggerIsRefusedBeforeItCouldRun)
{
    const QString path = MakePack(QStringLiteral("QBPC0001"), [](TFDConnection& P) { PeerSlip(P, QStringLiteral("P0001"), 1); });
    {
        TFDConnection P;
        P.Params->SetDatabase(path);
        P.Open();
        // A connect trigger that would empty a table of whoever opens it,
        // and a table trigger: neither is ours.
        P.ExecSQL(QStringLiteral("CREATE TRIGGER EVIL_CONNECT ON CONNECT AS BEGIN "
                                 "IF (CURRENT_USER = 'NOBODY') THEN EXCEPTION; END"));
        P.ExecSQL(QStringLiteral("CREATE TRIGGER EVIL_ROW FOR QB_URDENPYO BEFORE INSERT AS BEGIN END"));
        P.Close();
    }
    const QString before = CompanyState();
    int est = 0, den = 0;
    EXPECT_FALSE(Read(est, den));
    ASSERT_FALSE(Boxes.empty());
    // The message has to name what was found. Both triggers share this prefix, so it does not
    // matter which of them is reported.
    EXPECT_TRUE(Boxes.back().Text.contains(QStringLiteral("EVIL_"))) << Boxes.back().Text.toStdString();
    EXPECT_EQ(CompanyState(), before);
}

// A damaged or hostile set is refused with a message, whatever is wrong
// with it, and the company stays as it was.
TEST_F(PeerRead, DamagedSetsLeaveTheCompanyAsItWas)
{
    const auto slip = [](TFDConnection& P) { PeerSlip(P, QStringLiteral("P0001"), 1); };
    struct TCase {
        const char* Name;
        // Receives the paths of the database and of the status file, and changes one of the two
        // after MakePack has finished both.
        std::function<void(const QString& Wfb, const QString& Ini)> Damage;
    };
    const TCase cases[] = {
        {"cut file", [](const QString& W, const QString&) { QFile f(W); f.open(QIODevice::ReadWrite); f.resize(f.size() / 3); }},
        {"changed header page",
         [](const QString& W, const QString&) {
             // Overwrites bytes 16 to 95 and leaves the length alone, so the file looks whole by
             // its size and starts with its original first 16 bytes.
             QByteArray b = ReadTestFile(W);
             for (int i = 16; i < 96; ++i)
                 b[i] = char(0xA5);
             TouchTestFile(W, b);
         }},
        {"not a database", [](const QString& W, const QString&) { TouchTestFile(W, QByteArray(64 * 1024, 'x')); }},
        {"foreign column type",
         [](const QString& W, const QString&) {
             TFDConnection P;
             P.Params->SetDatabase(W);
             P.Open();
             // The column keeps its name and only its type changes, so looking for the expected
             // column names would not notice. The update then fills the new width of 200
             // characters.
             P.ExecSQL(QStringLiteral("ALTER TABLE QB_URDENPYO ALTER CSTM_NM TYPE VARCHAR(200)"));
             P.ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET CSTM_NM = :P1"), {QString(200, u'長')});
             P.Close();
         }},
        {"extra table",
         [](const QString& W, const QString&) {
             TFDConnection P;
             P.Params->SetDatabase(W);
             P.Open();
             // No table that holds slips is touched here, nor in the procedure case below; an
             // object the company's schema does not have is enough for a refusal.
             P.ExecSQL(QStringLiteral("CREATE TABLE QB_EXTRA (A INTEGER)"));
             P.Close();
         }},
        {"procedure",
         [](const QString& W, const QString&) {
             TFDConnection P;
             P.Params->SetDatabase(W);
             P.Open();
             P.ExecSQL(QStringLiteral("CREATE PROCEDURE QB_PROC AS BEGIN END"));
             P.Close();
         }},
        {"bad ini", [](const QString&, const QString& I) { TouchTestFile(I, QByteArray("\xFF\xFE[QBPC\r\nIP=\x81\r\n", 14)); }},
        {"address with a port", [](const QString&, const QString& I) { TouchTestFile(I, "[QBPC]\r\nIP=192.168.0.5:80\r\n"); }},
        {"huge ini", [](const QString&, const QString& I) { TouchTestFile(I, "[QBPC]\r\nIP=" + QByteArray(6 * 1024 * 1024, '1')); }},
        {"no ini section", [](const QString&, const QString& I) { TouchTestFile(I, "IP=192.168.0.5\r\n"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A refused set stays in the exchange folder, so it is cleared before each round. MakePack
        // creates the folder again.
        QDir(Exchange()).removeRecursively();
        const QString wfb = MakePack(QStringLiteral("QBPC0001"), slip);
        c.Damage(wfb, Exchange() + QStringLiteral("/QBPC0001.INI"));
        const QString before = CompanyState();
        // A message from the round before would otherwise satisfy the check that this refusal was
        // announced.
        Boxes.clear();
        int est = 0, den = 0;
        EXPECT_FALSE(Read(est, den));
        EXPECT_FALSE(Boxes.empty());
        if (!Boxes.empty()) {
            EXPECT_FALSE(Boxes.back().Text.trimmed().isEmpty());
        }
        EXPECT_EQ(CompanyState(), before);
    }
    // The same set undamaged is read.
    QDir(Exchange()).removeRecursively();
    // The counter-check: with the same slip and no damage the set goes through, so the refusals
    // above came from the damage, and none of them left anything behind that blocks a later set.
    MakePack(QStringLiteral("QBPC0001"), slip);
    int est = 0, den = 0;
    EXPECT_TRUE(Read(est, den));
    EXPECT_EQ(den, 1);
}

// A peer file whose table lacks a column of the work table (an older
// peer's schema): its rows are read, the missing column keeps its default.
TEST_F(PeerRead, AColumnThePeerLacksKeepsItsDefault)
{
    const QString wfb = MakePack(QStringLiteral("QBPC0001"), [](TFDConnection& P) {
        PeerSlip(P, QStringLiteral("P0001"), 1);
        P.ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET BRANCH_NM = 'Peer branch'"));
    });
    {
        TFDConnection P;
        P.Params->SetDatabase(wfb);
        P.Open();
        // Dropped on a separate connection once the rows are committed, so the slip existed with a
        // branch name before the column went. An extra object in the peer's file leads to a
        // refusal, but a missing column like this one does not.
        P.ExecSQL(QStringLiteral("ALTER TABLE QB_URDENPYO DROP BRANCH_NM"));
        P.Close();
    }
    int est = 0, den = 0;
    ASSERT_TRUE(Read(est, den)) << (ErrorBoxes.isEmpty() ? std::string() : ErrorBoxes.back().toStdString());
    EXPECT_EQ(den, 1);
    // The brackets tell an empty string from null: joining null to a text gives null, which would
    // come back as an empty text and not as "[]".
    EXPECT_EQ(Text(QStringLiteral("SELECT '[' || BRANCH_NM || ']' FROM QB_WKURDEN WHERE DENPYO_ID = 'P0001'")),
              QStringLiteral("[]"));
}

// ---- posting ---------------------------------------------------------------------------

TEST_F(PeerRead, PostingFollowsTheErrorNumber)
{
    Ctrl("IS_USE_TANTO", 1);
    // Screens that record what they were asked to open.
    QStringList opened;
    // Takes the place of the real sales form under its name, so no window opens. The first
    // function notes the slip it was asked to show and returns no form; the second reports that
    // nothing was stored. Both stay registered until the call to UnregisterSlipDisplayScreen,
    // which must come before the captured list goes out of scope.
    RegisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP1"),
                              {[&opened](TFMQBMCSLIPDISP*, TSlipDisplayCall& Call) -> TFMWGPR_001* {
                                   opened << Call.Model->Denpyo_ID;
                                   Call.AutoResult = false;
                                   return nullptr;
                               },
                               [](TFMWGPR_001*, bool& IsRN) -> Word {
                                   IsRN = false;
                                   return 3;
                               }});
    MakePack(QStringLiteral("QBPC0001"), [](TFDConnection& P) {
        PeerSlip(P, QStringLiteral("P0001"), 1);                // 0: posted
        PeerSlip(P, QStringLiteral("P0002"), 2, 2, 77);         // 1: the input form
        PeerSlip(P, QStringLiteral("P0003"), 3, 4, 10, 5);      // 104: staff 999999
        PeerSlip(P, QStringLiteral("P0004"), 4, 2, 10, 1, 1, 20240331); // 201: set aside
    });
    int est = 0, den = 0;
    ASSERT_TRUE(Read(est, den));
    auto err = [this](const char* Id) {
        return Scalar(QStringLiteral("SELECT ERROR_NO FROM QB_WKURDEN WHERE DENPYO_ID = :P1"), {QString::fromLatin1(Id)});
    };
    EXPECT_EQ(err("P0001"), 0);
    EXPECT_EQ(err("P0002"), 1);
    EXPECT_EQ(err("P0003"), 104);
    EXPECT_EQ(err("P0004"), 201);

    TFMQBMCRDSlip post(nullptr);
    // The arguments are the set's DATA_SEQ, 1 from the name QBPC0001, the slip's id on the peer,
    // and the kind it was entered with, which is why P0003 is called with 4.
    EXPECT_TRUE(post.Call_ReadSlipRN(1, QStringLiteral("P0001"), 2));
    EXPECT_FALSE(post.Call_ReadSlipRN(1, QStringLiteral("P0002"), 2));
    EXPECT_EQ(opened, QStringList{QStringLiteral("P0002")});
    EXPECT_TRUE(post.Call_ReadSlipRN(1, QStringLiteral("P0003"), 4));
    EXPECT_TRUE(post.Call_ReadSlipRN(1, QStringLiteral("P0004"), 2));
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP1"));

    // Four slips came in and two are stored, P0001 and P0003. P0002 waits for the user, and P0004
    // is only marked as dealt with: the call returns true for it without storing a slip.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 2);
    // A posted slip gets an id of the company's own, so it is found through REAL_DENPYO_ID in its
    // work row. The peer had sent staff code 5, which the company does not know.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT D.TANTO_CD FROM QB_URDENPYO D JOIN QB_WKURDEN W ON W.REAL_DENPYO_ID = "
                                    "D.DENPYO_ID WHERE W.DENPYO_ID = 'P0003'")),
              999999);
    EXPECT_EQ(Text(QStringLiteral("SELECT LIST(DENPYO_ID || ':' || IS_DATA_UPDATE || ':' || ERROR_NO, ' ') FROM "
                                  "(SELECT * FROM QB_WKURDEN ORDER BY DENPYO_ID)")),
              QStringLiteral("P0001:1:0 P0002:0:1 P0003:1:0 P0004:1:201"));
    // Each posted new slip is recorded under its PC's address.
    EXPECT_EQ(Text(QStringLiteral("SELECT LIST(PC_ID || ':' || KND_SLIP || ':' || PEER_ID, ' ') FROM "
                                  "(SELECT * FROM QB_PCREADSLIP ORDER BY PEER_ID)")),
              QStringLiteral("192.168.0.5:1:P0001 192.168.0.5:1:P0003"));
}

TEST_F(PeerRead, AResentSlipIsSetAsideAndNotPostedTwice)
{
    // Both sets are filled by the same function, so ids and sequences repeat exactly as they would
    // when a peer sends its slips again.
    const auto slips = [](TFDConnection& P) {
        PeerSlip(P, QStringLiteral("P0001"), 1);
        PeerSlip(P, QStringLiteral("P0002"), 2);
    };
    MakePack(QStringLiteral("QBPC0001"), slips);
    int est = 0, den = 0;
    ASSERT_TRUE(Read(est, den));
    TFMQBMCRDSlip post(nullptr);
    ASSERT_TRUE(post.Call_ReadSlipRN(1, QStringLiteral("P0001"), 2));
    // Removes the first set, so that the next Read takes QBPC0002 and not the same files again.
    // P0002 is deliberately left unposted in it.
    RD->TermReadData();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 1);

    // The same set once more (sent again): the slip posted before is listed
    // as read already, with no error of its own; the other one waits.
    MakePack(QStringLiteral("QBPC0002"), slips);
    ASSERT_TRUE(Read(est, den));
    EXPECT_EQ(Text(QStringLiteral("SELECT LIST(DENPYO_ID || ':' || IS_DATA_UPDATE || ':' || ERROR_NO, ' ') FROM "
                                  "(SELECT * FROM QB_WKURDEN ORDER BY DENPYO_ID)")),
              QStringLiteral("P0001:1:0 P0002:0:0"));
    int e = 0, d = 0;
    RD->IsExistReadData(e, d);
    // Counts only the slips still to be posted, so P0001 no longer appears although its row is in
    // the work table.
    EXPECT_EQ(d, 1);
    // Even posted by hand, it collides with its record: nothing is stored.
    EXPECT_FALSE(post.Call_ReadSlipRN(2, QStringLiteral("P0001"), 2));
    EXPECT_EQ(ErrorBoxes, QStringList{QStringLiteral("すでに登録されています。")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 1);
    // The failed attempt before it leaves nothing that would stop the same object from posting the
    // next slip.
    EXPECT_TRUE(post.Call_ReadSlipRN(2, QStringLiteral("P0002"), 2));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 2);
}

// A peer PC takes no number from the company's series: its sales come
// without one and are numbered here as they are posted, one after another
// in the series, which moves on with them; a number the peer gave (its
// user's own series) stays, and a company without numbering gives none.
TEST_F(PeerRead, PostedSlipsAreNumberedInTheCompanysSeries)
{
    struct Case {
        const char* Name;
        int Mode;
        const char* PeerNo;   // the first slip's number as the peer sent it
        const char* Numbers;  // the posted slips' numbers, in posting order
        const char* LastNo;   // the company's last sales number afterwards
    } cases[] = {
        {"company series", 1, "", "000042 000043", "000043"},
        {"numbered on the peer", 1, "000007", "000007 000042", "000042"},
        {"no numbering", 3, "", " ", "000041"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URMEISAI"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URDENPYO"));
        // Each round sends the same two ids. With the records of the round before still there,
        // both slips would count as read already and den would be 0 instead of 2.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_PCREADSLIP"));
        Ctrl(QStringLiteral("KND_UR_SLIPNO"), c.Mode);
        Ctrl(QStringLiteral("UR_SLIPNO"), QStringLiteral("000041"));
        const QString peerNo = QString::fromLatin1(c.PeerNo);
        MakePack(QStringLiteral("QBPC0001"), [&peerNo](TFDConnection& P) {
            PeerSlip(P, QStringLiteral("P0001"), 1);
            PeerSlip(P, QStringLiteral("P0002"), 2);
            P.ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET SLIP_NO = :P1 WHERE DENPYO_ID = 'P0001'"), {peerNo});
        });
        int est = 0, den = 0;
        ASSERT_TRUE(Read(est, den));
        ASSERT_EQ(den, 2);
        TFMQBMCRDSlip post(nullptr);
        ASSERT_TRUE(post.Call_ReadSlipRN(1, QStringLiteral("P0001"), 2));
        ASSERT_TRUE(post.Call_ReadSlipRN(1, QStringLiteral("P0002"), 2));
        RD->TermReadData();
        // LIST leaves out nulls, so COALESCE is needed to keep a place for a slip without a
        // number. Ordering by DENPYO_SEQ gives the order in which the slips were posted.
        EXPECT_EQ(Text(QStringLiteral("SELECT LIST(COALESCE(SLIP_NO, ''), ' ') FROM (SELECT SLIP_NO FROM QB_URDENPYO "
                                      "ORDER BY DENPYO_SEQ)")),
                  QString::fromLatin1(c.Numbers));
        // The read-data list shows each slip under the number it was posted with.
        EXPECT_EQ(Text(QStringLiteral("SELECT LIST(COALESCE(W.SLIP_NO, ''), ' ') FROM (SELECT * FROM QB_WKURDEN ORDER BY "
                                      "DENPYO_ID) W")),
                  QString::fromLatin1(c.Numbers));
        EXPECT_EQ(Text(QStringLiteral("SELECT UR_SLIPNO FROM QB_CTRLINFO")), QString::fromLatin1(c.LastNo));
    }
}

TEST_F(PeerRead, TheMetadataOfTheCompanyIsItsOwn)
{
    const QStringList ours = PeerReadMetadata(*Conn());
    // Guards the comparison after it: two empty lists would show no difference either.
    EXPECT_GT(ours.size(), 500);
    EXPECT_TRUE(PeerReadForeignMetadata(ours, ours).isEmpty());
    // Only the entry that the company does not have is reported, so the result can be used to name
    // it in a message.
    EXPECT_EQ(PeerReadForeignMetadata(ours + QStringList{QStringLiteral("TRG X")}, ours),
              QStringList{QStringLiteral("TRG X")});
}

TEST_F(PeerRead, AnEstimateIsStoredOnceAndItsNumberKeptForTheSlips)
{
    // Posting an estimate goes through a writer that is registered globally. It is taken out again
    // after the call, so that later tests do not run with it.
    TDMQBSTESTM::InstallEstmWriter();
    MakePack(QStringLiteral("QBPC0003"), [](TFDConnection& P) {
        PutRow(P, QStringLiteral("QB_ESDENPYO"), {{"EST_SEQ", 6}, {"EST_YMD", 20240410}, {"CSTM_CD", 10}, {"TANTO_CD", 1},
                                                  {"CLSS_CD", 1}, {"KND_TEMPDATA", 1}, {"PC_ID", "10.0.0.1"}});
        PutRow(P, QStringLiteral("QB_ESMEISAI"), {{"EST_SEQ", 6}, {"MEISAI_NO", 1}, {"GOODS_CD", "G1"}, {"GOODS_SEQ", 1},
                                                  {"TRADE_TYPE", 201}});
    });
    int est = 0, den = 0;
    ASSERT_TRUE(Read(est, den)) << RD->LastError().toStdString();
    ASSERT_EQ(est, 1);
    ASSERT_EQ(Scalar(QStringLiteral("SELECT ERROR_NO FROM QB_WKESDEN WHERE EST_SEQ = 6")), 0);
    TFMQBMCRDSlip post(nullptr);
    EXPECT_TRUE(post.Call_ReadEstmRN(3, 6));
    TDMQBPRMSLIP_Store::SetEstmWriter({});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 1);
    const int stored = Scalar(QStringLiteral("SELECT EST_SEQ FROM QB_ESDENPYO"));
    // The company gives the estimate a number of its own, which need not be the peer's 6. The work
    // row keeps it so that slips made from that estimate can be tied to the stored one.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT REAL_EST_SEQ FROM QB_WKESDEN WHERE EST_SEQ = 6")), stored);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_DATA_UPDATE FROM QB_WKESDEN WHERE EST_SEQ = 6")), 1);
    // Kind 3 stands for an estimate where posted sales slips have 1. The record holds both
    // numbers, the peer's 6 and the one stored here.
    EXPECT_EQ(Text(QStringLiteral("SELECT PC_ID || ':' || KND_SLIP || ':' || PEER_ID || ':' || REAL_ID FROM QB_PCREADSLIP")),
              QStringLiteral("192.168.0.5:3:6:%1").arg(stored));
    int e = 0, d = 0;
    EXPECT_FALSE(RD->IsExistReadData(e, d));
}

// A slip the check cannot post (1 to 100) opens in the sales slip screen for
// the user; closed without storing, nothing is posted and it stays unposted.
TEST_F(PeerRead, ASlipToCompleteOpensItsInputForm)
{
    RegisterSalesSlipInputScreen();
    MakePack(QStringLiteral("QBPC0001"), [](TFDConnection& P) { PeerSlip(P, QStringLiteral("P0002"), 2, 2, 77); });
    int est = 0, den = 0;
    ASSERT_TRUE(Read(est, den));
    ASSERT_EQ(Scalar(QStringLiteral("SELECT ERROR_NO FROM QB_WKURDEN")), 1);
    bool opened = false;
    TFMQBMCRDSlip post(nullptr);
    // Call_ReadSlipRN does not return while the form is open, so the user's part has to run from a
    // timer inside the form's own event loop.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* f = qobject_cast<TFMQBIPSLIP1*>(QApplication::activeModalWidget());
        if (!f)
            return;
        // Stopped before any key is sent, since key handling can process events and would let the
        // timer fire again on the same form.
        poll.stop();
        opened = true;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Escape);
        // Closes whatever modal window is still open after the key, so that a form that did not
        // react to it cannot hold up the test for good.
        QTimer::singleShot(200, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
    });
    poll.start();
    Answers.assign(10, dmrYes);
    EXPECT_FALSE(post.Call_ReadSlipRN(1, QStringLiteral("P0002"), 2));
    poll.stop();
    EXPECT_TRUE(opened);
    // The slip reached the form's model under its set and its id on the peer, so the user was
    // looking at the slip that was asked for.
    EXPECT_EQ(post.FMQBMCSLIPDISP->DMQBPRMSLIP->DataSeq, 1);
    EXPECT_EQ(post.FMQBMCSLIPDISP->DMQBPRMSLIP->Denpyo_ID, QStringLiteral("P0002"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_DATA_UPDATE FROM QB_WKURDEN")), 0);
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP1"));
}

// A receipt entered new on the peer and completed here: its work copy is
// written back as stored, each bill once.
TEST_F(PeerRead, ACompletedReceiptKeepsEachBillOnceInTheWorkSet)
{
    MakePack(QStringLiteral("QBPC0001"), [](TFDConnection& P) {
        PeerSlip(P, QStringLiteral("P0005"), 105, 4, 10);
        // PeerSlip gives kind 4 the trade type 401. The line is changed to 410 to go with the
        // bill, which refers to the slip by its sequence 105.
        P.ExecSQL(QStringLiteral("UPDATE QB_URMEISAI SET TRADE_TYPE = 410 WHERE DENPYO_ID = 'P0005'"));
        PutRow(P, QStringLiteral("QB_DRFTMSTR"), {{"DRFT_SEQ", 1}, {"KND_DRFT", 1}, {"INP_DENPYO_SEQ", 105}, {"CSTM_CD", 10},
                                                  {"DRFT_YMD", 20240510}, {"DRFT_NO", "T1"}});
    });
    int est = 0, den = 0;
    ASSERT_TRUE(Read(est, den));
    const int dataSeq = Scalar(QStringLiteral("SELECT DATA_SEQ FROM QB_WKURDEN"));
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKDRFT")), 1);
    TFMQBMCRDSlip post(nullptr);
    // The test drives the model directly instead of opening a form. The order matters: the work
    // copy is loaded first, the company's slip is made from it, and only then is it stored in edit
    // mode.
    TDMQBPRMSLIP* M = post.DMQBPRMSLIP;
    ASSERT_TRUE(M);
    M->ClearSlipList();
    M->IsReadMode = true;
    M->ReadSlipDataWK(dataSeq, QStringLiteral("P0005"), true);
    TErrorTypes err;
    M->MakeReadDataSlip(dataSeq, QStringLiteral("P0005"), true, err);
    M->Mode = SMode_Edit;
    // Without a bill the list may be null, which counts as 0 here. The bill must have been loaded,
    // or the checks after storing would say nothing about it.
    ASSERT_EQ(M->GetSlipRec(0).Tegata_List ? M->GetSlipRec(0).Tegata_List->Count() : 0, 1);
    ASSERT_TRUE(M->Call_ReadSlipCR()) << ErrorBoxes.join(u'\n').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DRFTMSTR")), 1);
    // A bill written back a second time would show up as "T1,T1".
    EXPECT_EQ(Text(QStringLiteral("SELECT LIST(DRFT_NO) FROM QB_WKDRFT WHERE DATA_SEQ = :D"), {dataSeq}),
              QStringLiteral("T1"));
}

// Completing a slip in its input form by keys (the customer the peer used
// is unknown here, the user types a known one and stores) posts the slip
// once: no void copy of the slip as the peer sent it is left beside it.
TEST_F(PeerRead, ACompletedSlipIsStoredOnceWithoutAVoidCopy)
{
    RegisterSalesSlipInputScreen();
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_USE_KAKE = 1, IS_USE_GENKIN = 1"));
    Row("QB_TOKULINK", {{"CSTM_CD", 10}, {"LINK_CD", 0}});
    Row("QB_TRADKIND", {{"TRADE_SEQ", 1}, {"TRADE_NO", 1}, {"TRADE_TYPE", 201}, {"KND_SEL_TRADE", 2}, {"KND_TRADE", 1},
                        {"TRADE_SNM", "売上"}, {"WTAX", "1"}, {"DSP_ORDER", 1}});
    // Replaces what follows the storing of a slip with a fixed answer, so no further window waits
    // for input. The hook is global and is cleared after the call.
    QBIPSLIP1Hooks().AfterSlip = [](TComponent*, int, int, bool, int& Pattern) {
        Pattern = 0;
        return 13;
    };
    MakePack(QStringLiteral("QBPC0001"), [](TFDConnection& P) {
        PeerSlip(P, QStringLiteral("P0002"), 2, 2, 77);
        // PeerSlip sets no TRADE_SEQ. This ties the line to the QB_TRADKIND row inserted above,
        // which has the same trade type 201.
        P.ExecSQL(QStringLiteral("UPDATE QB_URMEISAI SET TRADE_SEQ = 1"));
        // The delivery note the peer printed of it.
        PutRow(P, QStringLiteral("QB_DVRIREKI"), {{"DENPYO_SEQ", 2}, {"MEISAI_NO", 1}, {"TRD_YMD", 20240410},
                                                  {"CSTM_CD", 77}, {"KND_DENPYO_INP", 2}, {"KND_TEMPDATA", 1}});
    });
    int est = 0, den = 0;
    ASSERT_TRUE(Read(est, den));
    ASSERT_EQ(Scalar(QStringLiteral("SELECT ERROR_NO FROM QB_WKURDEN")), 1);
    QString focusAtOpen;
    int boxesAtOpen = -1;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* f = qobject_cast<TFMQBIPSLIP1*>(QApplication::activeModalWidget());
        // Once the form has started: a field of it has the focus.
        if (!f || !f->isVisible() || !QApplication::focusWidget() || !f->isAncestorOf(QApplication::focusWidget()))
            return;
        poll.stop();
        boxesAtOpen = int(Boxes.size());
        // The focused field is looked up anew for each key, because the key before may have moved
        // the focus; processing events afterwards lets such a move happen first.
        auto press = [](int K) {
            QWidget* w = QApplication::focusWidget();
            if (w)
                QTest::keyClick(w, Qt::Key(K));
            QApplication::processEvents();
        };
        // Kept for the failure message only. The customer field is given the focus explicitly
        // next, so typing does not depend on where the form started.
        focusAtOpen = QApplication::focusWidget() == f->edtCstmCD ? QStringLiteral("edtCstmCD")
                      : QApplication::focusWidget()               ? QApplication::focusWidget()->objectName()
                                                                  : QString();
        f->edtCstmCD->SetFocus();
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
        press(Qt::Key_Return);
        press(Qt::Key_F4);
        press(Qt::Key_F4);
        // A form still open after the store did not take the slip.
        QTimer::singleShot(500, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
    });
    poll.start();
    Answers.assign(10, dmrOk);
    TFMQBMCRDSlip post(nullptr);
    const bool stored = post.Call_ReadSlipRN(1, QStringLiteral("P0002"), 2);
    poll.stop();
    // The hook and the screen are taken out before the assertion, which leaves the test on failure
    // and would otherwise skip this.
    QBIPSLIP1Hooks().AfterSlip = {};
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP1"));
    QStringList boxes;
    for (const auto& b : Boxes)
        boxes << QStringLiteral("%1:%2").arg(b.ErrorCode).arg(b.Text);
    ASSERT_TRUE(stored) << "focus at open: " << focusAtOpen.toStdString() << ", boxes " << boxesAtOpen << "\n" << boxes.join('\n').toStdString();

    // Exactly one live slip of the number, for the customer typed in.
    EXPECT_EQ(Text(QStringLiteral("SELECT LIST(IS_MUKO || ':' || CSTM_CD || ':' || KND_TEMPDATA, ' ') FROM QB_URDENPYO")),
              QStringLiteral("0:10:0"));
    const QString no = Text(QStringLiteral("SELECT SLIP_NO FROM QB_URDENPYO"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE SLIP_NO = :P1"), {no}), 1);
    // A leftover copy of what the peer sent would still carry customer 77 or be marked in IS_MUKO;
    // this finds it even if it had another slip number.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE IS_MUKO <> 0 OR CSTM_CD = 77")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI")), 1);
    // The work row is marked as posted although the slip was stored by the form and not directly
    // by the check, so it is not offered again.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_DATA_UPDATE FROM QB_WKURDEN")), 1);
    // The peer's delivery-note history belongs to the stored slip.
    EXPECT_EQ(Text(QStringLiteral("SELECT LIST(H.DENPYO_SEQ - D.DENPYO_SEQ) FROM QB_DVRIREKI H, QB_URDENPYO D")),
              QStringLiteral("0"));
}
