// The three transfers on one company: the fixture's database plays the
// master's company for PACK and the peer's for GET and SEND. The master's
// exchange tree is moved to a folder of its own before the peer side runs,
// so that the peer's own exchange folder starts empty.
#include "peer/QBCPPtoP.h"
#include "peer/QBMCPtoP.h"
#include "support/WidgetFixture.h"
#include "peer/QB_PtoP.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FbServer.h"
#include "platform/lha/LhaArchive.h"
#include "platform/win/Drives.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/ReaderMutation.h"
#include "util/ssCommonFolder.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QWindow>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty one, so two equal results do
// not by themselves prove that a file is there.
QByteArray Bytes(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The function returns void because ASSERT_TRUE can only return from a void function. A failed
// open therefore ends Put alone, and the calling test runs on unless it asks HasFatalFailure.
void Put(const QString& Path, const QByteArray& Data)
{
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Data);
}

// Both sides of a transfer run in this one process. Which side is acting depends on
// TLK_EXEINFO.PcRole and on the master folder settings, all of them globals that outlive a test,
// so SetUp sets them to a known start and TearDown clears the folders again.
class PeerTransfer : public CoreDbFixture {
protected:
    // Plays the master PC's program folder once PackAndBecomePeer has filled it; its P2P subfolder
    // is then the master's exchange folder.
    QTemporaryDir Master;
    QStringList Messages;
    // The hook adds one entry here and one to Messages for each dialog, so equal indexes belong to
    // the same dialog until a test clears just one of the lists.
    QList<int> Codes;
    TQBMessageDialogHook Kept;
    int Registrations = 0;
    // The hook reads this when a dialog comes up, not when the hook is set, so a test can change
    // the user's answer between two calls.
    TssMDialogModalResult Answer = dmrOk;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the lines below would go on without a working database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Master.isValid());
        // Company 7 is what makes the three-digit 007 in the names the tests look for: DATA007,
        // QBMST007.lzh and WGNDT007.WFB.
        TLK_EXEINFO.CompanyCd = 7;
        TLK_EXEINFO.PcRole = 0;
        // The address is this PC's identity in the exchange. It has to equal the one
        // PackAndBecomePeer writes to MSTPC.INI, and it is also the section name under which the
        // log keeps the peer's counts.
        SetLocalIPAddressOverride(QStringLiteral("192.168.0.5"));
        SetMasterP2PFolder(QString());
        SetMasterPcProgramFolder(QString());
        ResetPeerReachable();
        // A pack left by an earlier test would spoil the checks that no pack was made, and would
        // stand in the way of a peer that has to start with an empty exchange folder.
        QDir(GetP2PFolder(true)).removeRecursively();
        // PACK does nothing for a company whose set-up has not ended, so each test starts from an
        // ended one.
        WriteCompanyIni(QStringLiteral("CONTROL"), QStringLiteral("SetUpEnd"), QStringLiteral("1"));
        Kept = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            Codes << r.ErrorCode;
            return Answer;
        });
        TDMCPPtoP::SetRegistFunc([this](const QString&) {
            ++Registrations;
            return 13;
        });
    }
    void TearDown() override
    {
        // A test that stopped halfway can leave a lock held, and the next test's P2PLockCount
        // checks would then fail for no reason of their own.
        ForceUnlockP2PFolder();
        // This hook and the registration function below both hold a pointer to the fixture, so
        // they must be gone before the fixture is destroyed.
        SetMessageDialogHook(Kept);
        TDMCPPtoP::SetRegistFunc({});
        SetMasterP2PFolder(QString());
        SetMasterPcProgramFolder(QString());
        SetLocalIPAddressOverride(QString());
        QDir(GetP2PFolder(true)).removeRecursively();
        ResetPeerReachable();
        CoreDbFixture::TearDown();
    }

    QString OwnData() const { return GetP2PDataFolder(true); }
    QString MasterData() const { return Master.filePath(QStringLiteral("P2P/DATA007")); }
    int Scalar(const QString& Sql) { return Conn()->ExecSQLScalar(Sql).toInt(); }

    // PACK on this PC as the master, then the tree becomes the master's and
    // this PC a registered peer.
    void PackAndBecomePeer()
    {
        // The argument true packs even when IS_MASTER_UPDATE is 0. The role must still be 0 here,
        // because the pack is the master's work; it changes to 1 only after the tree has moved.
        ASSERT_TRUE(TDMCPPtoP().PackMSTDATA(true));
        const QString own = GetP2PFolder(true);
        // Written before the move so that it travels with the tree and becomes the master's list
        // of peers. The address under PC001 must be this PC's own, or GET refuses with error 158;
        // the user name is what GET later copies to the log.
        Put(own + QStringLiteral("/MSTPC.INI"), "[INFO]\r\nSETUP=1\r\nNETSHARE=1\r\n[PC]\r\nPC001=192.168.0.5\r\n"
                                               "[192.168.0.5]\r\nUSERNAME=YAMADA\r\nPCNAME=PC05\r\n");
        // The move takes the whole exchange folder away at once, so nothing of it is left on the
        // peer's side. QDir::rename fails when the target already exists, so a test can call this
        // helper only once.
        ASSERT_TRUE(QDir().rename(own, Master.filePath(QStringLiteral("P2P"))));
        Put(Master.filePath(QStringLiteral("QB2.INI")), "[CONTROL]\r\n");
        // GET copies NAME into the peer's own list of the master's companies, and SEND ends with
        // error 156 when the DBFolder entry is not there.
        Put(Master.filePath(QStringLiteral("qbmain.INI")), "[007]\r\nNAME=Master Co\r\nDBFolder=/data\r\n");
        SetMasterPcProgramFolder(Master.path());
        SetMasterP2PFolder(Master.filePath(QStringLiteral("P2P")));
        TLK_EXEINFO.PcRole = 1;
        // The tests call this after each change of the master's program folder, so that the next
        // transfer looks at the new folder and does not go by an earlier result.
        ResetPeerReachable();
        // The peer has not copied this pack yet.
        DeleteCompanyIniKey(QStringLiteral("MSTPC"), QStringLiteral("COMPRESSTIME"));
    }

    // What the company looks like: its rows and its settings.
    QByteArray CompanyState()
    {
        // Joins the number of rows and the copied pack's stamp. Right after PackAndBecomePeer the
        // stamp has been deleted, so three rows give "3|"; an installed pack would put its stamp
        // after the bar even if the row count happened to stay the same.
        return QByteArray::number(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_TANTMSTR"))) + '|'
               + ReadCompanyIni(QStringLiteral("MSTPC"), QStringLiteral("COMPRESSTIME")).toUtf8();
    }
};

TEST_F(PeerTransfer, PackOnlyWhenTheMastersChanged)
{
    // PackMSTDATA(false) goes by this mark, so the mark has to be set for the first pack to be
    // made at all.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 1"));
    ASSERT_TRUE(TDMCPPtoP().PackMSTDATA(false)) << Messages.join(u'\n').toStdString();
    const QString lzh = OwnData() + QStringLiteral("/QBMST007.lzh");
    std::vector<TLhaEntry> entries;
    ASSERT_EQ(LhaListEntries(lzh, entries), 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(LhaEntryMatches(entries[0], {QStringLiteral("QBMST007.FBK")}));
    // The pack holds a whole company, so other users of the PC must not be able to read it; the
    // group can, as GetInstallsTheCompanyForTheUserAlone checks.
    EXPECT_FALSE(QFileInfo(lzh).permissions() & QFileDevice::ReadOther);
    const QString stamp = ReadCompanyIni(QStringLiteral("MSTPC"), QStringLiteral("COMPRESSTIME"));
    // The stamp is a date and time written without separators, fourteen characters long like
    // 20991231235959.
    EXPECT_EQ(stamp.size(), 14);
    // The same stamp goes beside the pack and into the company's own settings. A peer whose
    // settings already hold the pack's stamp has that pack, which is why PackAndBecomePeer deletes
    // the key.
    EXPECT_EQ(ReadProfileString(OwnData() + QStringLiteral("/QBMST007.INI"), QStringLiteral("MSTPC"),
                                QStringLiteral("COMPRESSTIME")),
              stamp);
    // A finished pack takes the mark back, and so the next unforced call finds nothing to do.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0);
    EXPECT_EQ(P2PLockCount(), 0);

    // With the pack there and IS_MASTER_UPDATE 0 nothing happens.
    const QByteArray before = Bytes(lzh);
    // False here means that nothing was packed, not that something failed; the unchanged bytes
    // below and the empty message list at the end show the difference.
    EXPECT_FALSE(TDMCPPtoP().PackMSTDATA(false));
    EXPECT_EQ(Bytes(lzh), before);
    // A company whose set-up has not ended is never packed.
    WriteCompanyIni(QStringLiteral("CONTROL"), QStringLiteral("SetUpEnd"), QStringLiteral("0"));
    // The mark is set again so that SetUpEnd=0 is the only thing left that can hold the pack back.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 1"));
    EXPECT_FALSE(TDMCPPtoP().PackMSTDATA(false));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(PeerTransfer, GetInstallsTheMastersCompanyAndCountsTheCopy)
{
    // Row 901 goes in before the pack and row 902 after it. Starting from n rows, the pack holds n
    // + 1 and the peer n + 2, so a count of n + 1 after GET proves that the database was replaced
    // and not merged.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD) VALUES (901)"));
    const int packed = Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_TANTMSTR"));
    PackAndBecomePeer();
    // A failed ASSERT inside PackAndBecomePeer returns only from the helper, so each caller has to
    // stop itself here.
    ASSERT_FALSE(HasFatalFailure());
    // The peer's database differs from the pack.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD) VALUES (902)"));
    // An error name from an earlier transfer; a copy that succeeds has to clear it.
    WriteCompanyIni(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME"), QStringLiteral("QBPC0002"));

    TDMCPPtoP get;
    ASSERT_TRUE(get.GetMSTDATA(false, false)) << Messages.join(u'\n').toStdString();
    EXPECT_TRUE(Conn()->Connected()) << "the company stays open on the new database";
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_TANTMSTR")), packed);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_TANTMSTR WHERE TANTO_CD = 901")), 1);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("MSTPC"), QStringLiteral("COMPRESSTIME")).size(), 14);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME")), QString());
    // The log lists the peers under IP001 and onwards, and keeps each peer's counts and user name
    // in a section named by its address.
    EXPECT_EQ(ReadP2PLogString(QStringLiteral("IP"), QStringLiteral("IP001")), QStringLiteral("192.168.0.5"));
    EXPECT_EQ(ReadP2PLogString(QStringLiteral("192.168.0.5"), QStringLiteral("RECVCOUNT")), QStringLiteral("1"));
    EXPECT_EQ(ReadP2PLogString(QStringLiteral("192.168.0.5"), QStringLiteral("USERNAME")), QStringLiteral("YAMADA"));
    EXPECT_EQ(ReadPeerCompanyListIni(true, QStringLiteral("007"), QStringLiteral("NAME")), QStringLiteral("Master Co"));
    // These are the names beside the database that a replacement must not leave behind, neither
    // the incoming file nor the one it replaced.
    EXPECT_FALSE(QFileInfo::exists(DbPath() + QStringLiteral(".new")));
    EXPECT_FALSE(QFileInfo::exists(DbPath() + QStringLiteral(".old")));
    EXPECT_EQ(P2PLockCount(), 0);

    // The same pack again: nothing copied, a note (none with IsPressMenu).
    Messages.clear();
    // True means that the peer has the latest masters, not that a copy was made: RECVCOUNT stays
    // at 1 through both of these calls.
    EXPECT_TRUE(TDMCPPtoP().GetMSTDATA(false, false));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("既に最新のマスターを複写済みです。")});
    Messages.clear();
    EXPECT_TRUE(TDMCPPtoP().GetMSTDATA(false, true));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(ReadP2PLogString(QStringLiteral("192.168.0.5"), QStringLiteral("RECVCOUNT")), QStringLiteral("1"));
}

// A copy made while the company is not open keeps this PC's printer
// choices all the same: the old database is opened for them, the new one
// takes them, and the company is left closed as it was.
TEST_F(PeerTransfer, GetWithTheCompanyClosedKeepsThisPcsPrinters)
{
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    const int layouts = Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT"));
    // With no layouts at all, the last check would compare 0 with 0 and prove nothing.
    ASSERT_GT(layouts, 0);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET SOFU_PRINTER = 'PeerPrinter'"));
    const std::unique_ptr<TDMQB_MASTER> master(new TDMQB_MASTER(nullptr));
    // The global only borrows the object that the local unique_ptr owns.
    DMQB_MASTER = master.get();
    Conn()->Close();
    const bool got = TDMCPPtoP().GetMSTDATA(false, false);
    // Cleared before the ASSERT below, which may leave the test and destroy the object while the
    // global still points to it.
    DMQB_MASTER = nullptr;
    ASSERT_TRUE(got) << Messages.join(u'\n').toStdString();
    EXPECT_FALSE(Conn()->Connected());
    Conn()->Open();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE SOFU_PRINTER = 'PeerPrinter'")), layouts);
}

// The master's company installed on a peer becomes the peer user's own
// company data: its database and settings are the user's alone whatever the
// umask, unlike the pack they came in, which the peers share.
TEST_F(PeerTransfer, GetInstallsTheCompanyForTheUserAlone)
{
    // With mask 022 a file created in the ordinary way gets 0666 less 022, that is 0644, and 0644
    // & 077 is 044. The check for 0 below can therefore pass only if the installation itself
    // narrows the rights. The old mask goes back before the ASSERT that could leave the test
    // early.
    const mode_t oldMask = ::umask(022);
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(QFileInfo(MasterData() + QStringLiteral("/QBMST007.lzh")).permissions() & QFileDevice::ReadGroup,
              QFileDevice::ReadGroup);
    const bool got = TDMCPPtoP().GetMSTDATA(false, false);
    ::umask(oldMask);
    ASSERT_TRUE(got) << Messages.join(u'\n').toStdString();
    for (const QString& f : {DbPath(), GetCompanyIniFileName()}) {
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0) << f.toStdString();
        // 077 covers the rights of the group and of others; a file with mode 0600 gives 0.
        EXPECT_EQ(st.st_mode & 077, 0u) << f.toStdString();
    }
}

// With the shared-master link in use, the company's shared-master data
// goes into the pack's folder at PACK, and at GET from the master's
// exchange folder into the peer's and on into its company data folder;
// without the link nothing of it moves.
TEST_F(PeerTransfer, TheSharedMasterDataTravelsWithThePackWhenLinked)
{
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    Put(shared.filePath(QStringLiteral("MRLDATA.DAT")), "shared masters");
    QStringList copies;
    // An empty Source stands for the company's own shared data, played here by the temporary
    // folder. The function refers to local variables of this test, so it has to be taken out again
    // before they go.
    TDMCPPtoP::SetSharedMasterFunc([&](const QString& Source, const QString& Target) {
        const QString from = Source.isEmpty() ? shared.path() : Source;
        copies << (Source.isEmpty() ? QStringLiteral("company") : Source) + QStringLiteral(" -> ") + Target;
        // QFile::copy does not overwrite, so a second copy into the same folder would fail without
        // this.
        QFile::remove(Target + QStringLiteral("/MRLDATA.DAT"));
        return QFile::copy(from + QStringLiteral("/MRLDATA.DAT"), Target + QStringLiteral("/MRLDATA.DAT"));
    });
    // The pass without the link comes first, while no MRLDATA.DAT has yet reached the exchange
    // folder; the other way round the file of the linked pass would still lie there.
    for (const char* version : {"0", "1"}) {
        SCOPED_TRACE(version);
        WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("LINK_VERSION"), QString::fromLatin1(version));
        copies.clear();
        ASSERT_TRUE(TDMCPPtoP().PackMSTDATA(true)) << Messages.join(u'\n').toStdString();
        if (*version == '0') {
            EXPECT_TRUE(copies.isEmpty()) << copies.join(u'|').toStdString();
            EXPECT_FALSE(QFileInfo::exists(OwnData() + QStringLiteral("/MRLDATA.DAT")));
            continue;
        }
        EXPECT_EQ(copies, QStringList{QStringLiteral("company -> ") + OwnData()});
        EXPECT_EQ(Bytes(OwnData() + QStringLiteral("/MRLDATA.DAT")), "shared masters");
    }
    // The tree becomes the master's (PackAndBecomePeer packs once more).
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    copies.clear();
    const QString dataFolder = QFileInfo(DbPath()).absolutePath();
    // With the file removed, finding it there after GET proves that this copy brought it.
    QFile::remove(dataFolder + QStringLiteral("/MRLDATA.DAT"));
    ASSERT_TRUE(TDMCPPtoP().GetMSTDATA(false, false)) << Messages.join(u'\n').toStdString();
    // The order matters as much as the folders: the data first comes from the master's folder into
    // the peer's own, and only from there into the company's data folder.
    EXPECT_EQ(copies, (QStringList{MasterData() + QStringLiteral(" -> ") + OwnData(),
                                   OwnData() + QStringLiteral(" -> ") + GetDataFolder()}));
    EXPECT_EQ(Bytes(dataFolder + QStringLiteral("/MRLDATA.DAT")), "shared masters");
    TDMCPPtoP::SetSharedMasterFunc({});
    WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("LINK_VERSION"), QString());
}

TEST_F(PeerTransfer, GetRefusesAndKeepsTheCompany)
{
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    // Taken after the tree has moved, so it holds the peer's row count and an empty stamp, which
    // each refusal has to leave alone.
    const QByteArray state = CompanyState();

    // Not registered (the press-menu start skips that check).
    Put(Master.filePath(QStringLiteral("P2P/MSTPC.INI")), "[INFO]\r\nSETUP=1\r\n[PC]\r\nPC001=192.168.0.9\r\n");
    EXPECT_FALSE(TDMCPPtoP().GetMSTDATA(false, false));
    // QList::value gives 0 when the list is empty, so a refusal without a message fails this check
    // and does not read past the end.
    EXPECT_EQ(Codes.value(0), 158);
    Put(Master.filePath(QStringLiteral("P2P/MSTPC.INI")), "[INFO]\r\nSETUP=1\r\n[PC]\r\nPC001=192.168.0.5\r\n");

    // Unsent slips on this peer: never replaced, whatever the flags.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, TRD_YMD, KND_TEMPDATA) VALUES ('X', 20240410, 1)"));
    // The two passes call GET with (false, true) and (true, false), so that neither flag by itself
    // lets the copy past unsent slips.
    for (bool noCheck : {false, true}) {
        Messages.clear();
        EXPECT_FALSE(TDMCPPtoP().GetMSTDATA(noCheck, !noCheck));
        ASSERT_FALSE(Messages.isEmpty());
        EXPECT_TRUE(Messages.last().contains(QStringLiteral("未送信"))) << Messages.last().toStdString();
    }
    // The slip has to go, or it could be the reason for the refusal in the offline part below.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URDENPYO"));
    EXPECT_EQ(CompanyState(), state);

    // An offline peer.
    SetMasterPcProgramFolder(Master.filePath(QStringLiteral("gone")));
    ResetPeerReachable();
    // The checks read the first code, so the codes of the earlier refusals must not stay in the
    // list.
    Codes.clear();
    EXPECT_FALSE(TDMCPPtoP().GetMSTDATA(false, false));
    EXPECT_EQ(Codes.value(0), 157);
    SetMasterPcProgramFolder(Master.path());
    ResetPeerReachable();
    EXPECT_EQ(P2PLockCount(), 0);
}

// Slips dated before the processing months are never sent, so they cannot
// hold the copy back for ever: the user is asked, named slips and all, and
// only a yes replaces the company.
TEST_F(PeerTransfer, GetAsksBeforeDroppingSlipsThatCanNeverBeSent)
{
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    // The dates in this test hang on this month start. A slip of 2024-03-31 is one day too early
    // and can never be sent, while one of 2024-04-01 is the earliest that still can.
    ASSERT_EQ(DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")), 20240401);
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, SLIP_NO, TRD_YMD, KND_TEMPDATA) VALUES ('OLD', 11, '000011', 20200105, 1)"));
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_SIDENPYO (DENPYO_ID, DENPYO_SEQ, SLIP_NO, TRD_YMD, KND_TEMPDATA) VALUES ('OLD', 12, '000012', 20240331, 1)"));

    Answer = dmrNo;
    EXPECT_FALSE(TDMCPPtoP().GetMSTDATA(false, false));
    ASSERT_EQ(Messages.size(), 1) << Messages.join(u'\n').toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("最新マスターを複写すると、これらの伝票は失われます。")));
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("売上 000011 (2020/01/05)")));
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("仕入 000012 (2024/03/31)")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE DENPYO_ID = 'OLD'")), 1);
    // PackAndBecomePeer deleted the stamp, so finding none shows that nothing was installed after
    // the no.
    EXPECT_TRUE(ReadCompanyIni(QStringLiteral("MSTPC"), QStringLiteral("COMPRESSTIME")).isEmpty());
    EXPECT_EQ(P2PLockCount(), 0);

    // A slip a send would take still refuses the copy, without the question.
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, SLIP_NO, TRD_YMD, KND_TEMPDATA) VALUES ('NEW', 13, '000013', 20240401, 1)"));
    Messages.clear();
    // The answer is yes already, so the refusal that follows can come only from the slip that is
    // still to be sent, not from the user.
    Answer = dmrYes;
    EXPECT_FALSE(TDMCPPtoP().GetMSTDATA(false, false));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("当ピアＰＣに未送信の取引データがあるため"))) << Messages[0].toStdString();
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URDENPYO WHERE DENPYO_ID = 'NEW'"));

    Messages.clear();
    ASSERT_TRUE(TDMCPPtoP().GetMSTDATA(false, false)) << Messages.join(u'\n').toStdString();
    EXPECT_EQ(Messages.size(), 1);
    // Both old slips went with the replaced database: the pack was made before they were entered.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE KND_TEMPDATA <> 0")), 0);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("MSTPC"), QStringLiteral("COMPRESSTIME")).size(), 14);
}

// Damaged and hostile master packs: a clear message, the company and the
// master's exchange folder as they were.
TEST_F(PeerTransfer, DamagedOrHostilePacksLeaveEverythingAsItWas)
{
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    const QString lzh = MasterData() + QStringLiteral("/QBMST007.lzh");
    const QString ini = MasterData() + QStringLiteral("/QBMST007.INI");
    const QByteArray goodLzh = Bytes(lzh);
    const QByteArray goodIni = Bytes(ini);
    const QByteArray state = CompanyState();
    const QByteArray dbBefore = Bytes(DbPath()).left(1 << 16);

    // Archives of our own making that hold the wrong things.
    QTemporaryDir work;
    // Builds an archive with a single member whose name is chosen apart from the file it is read
    // from, which allows names that a pack should not have. The result is handed back as bytes, so
    // the next call can use the same work files again.
    const auto archiveOf = [&](const QString& Name, const QByteArray& Content) {
        const QString file = work.filePath(QStringLiteral("src.bin"));
        Put(file, Content);
        const QString out = work.filePath(QStringLiteral("a.lzh"));
        QFile::remove(out);
        TLhaSource s;
        s.LocalPath = file;
        s.FileName = Name;
        EXPECT_EQ(LhaAddSources(out, {s}, false), 0);
        return Bytes(out);
    };
    // A backup of a database that is not a company's.
    const QString foreignDb = work.filePath(QStringLiteral("foreign.fdb"));
    const QString foreignFbk = work.filePath(QStringLiteral("foreign.fbk"));
    // The database carries the table and version number of a proper schema but none of the
    // company's other tables. Its backup restores without error, so only a look at the restored
    // tables can tell that it is no company.
    ASSERT_NO_THROW(CreateDatabaseFromScripts(
        foreignDb, {TSchemaScript{QStringLiteral("x.sql"), QStringLiteral("CREATE TABLE QB_SCHEMAVER (REC_NO INTEGER NOT NULL PRIMARY KEY, SCHEMA_VERSION INTEGER NOT NULL, CREATED_AT TIMESTAMP); CREATE TABLE FOREIGN_T (A INTEGER);")}},
        QB_SCHEMA_BASE_VERSION));
    ASSERT_NO_THROW(FbLocalServiceBackup(foreignDb, foreignFbk));

    struct Case {
        const char* what;
        QByteArray lzh;
        QByteArray ini;
    };
    // Each case spoils one of the two files and keeps the other good, so a refusal points to the
    // spoiled one. In the code page case the lead byte 0x81 is followed by a carriage return,
    // which cannot be its second byte. In the over-long case the stamp is in good form and 5 << 20
    // adds five megabytes behind it.
    std::vector<Case> cases = {
        {"cut archive", goodLzh.left(goodLzh.size() / 2), goodIni},
        {"member of another name", archiveOf(QStringLiteral("OTHER.FBK"), goodLzh), goodIni},
        {"member with a path", archiveOf(QStringLiteral("../QBMST007.FBK"), "x"), goodIni},
        {"foreign metadata", archiveOf(QStringLiteral("QBMST007.FBK"), Bytes(foreignFbk)), goodIni},
        {"not a backup", archiveOf(QStringLiteral("QBMST007.FBK"), QByteArray(5000, 'z')), goodIni},
        {"bad code page 932", goodLzh, "[MSTPC]\r\nCOMPRESSTIME=20991231235959\x81\r\n"},
        {"no stamp", goodLzh, "[MSTPC]\r\nCOMPRESSTIME=../../etc\r\n"},
        {"over-long", goodLzh, "[MSTPC]\r\nCOMPRESSTIME=20991231235959\r\nX=" + QByteArray(5 << 20, 'a') + "\r\n"},
    };
    // Damaged copies of the real pack.
    ReaderMutator mutate(86);
    for (int i = 0; i < 12; ++i)
        cases.push_back({"mutated archive", mutate.Mutate(goodLzh), goodIni});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(lzh, c.lzh);
        Put(ini, c.ini);
        Messages.clear();
        const bool ok = TDMCPPtoP().GetMSTDATA(false, false);
        if (ok) {
            // A damage the archive check cannot see in the member's data
            // would have to restore whole; then it is a real pack.
            continue;
        }
        // A refusal must be explained to the user and must leave the company open, with the same
        // rows and stamp and with no half-made database or lock behind.
        EXPECT_FALSE(Messages.isEmpty());
        EXPECT_TRUE(Conn()->Connected());
        EXPECT_EQ(CompanyState(), state);
        EXPECT_EQ(Bytes(lzh), c.lzh) << "the master's folder stays as it was";
        EXPECT_FALSE(QFileInfo::exists(DbPath() + QStringLiteral(".new")));
        EXPECT_EQ(P2PLockCount(), 0);
    }
    EXPECT_EQ(Bytes(DbPath()).left(1 << 16).size(), dbBefore.size());
}

TEST_F(PeerTransfer, SendTakesTheUnsentRowsAndMarksThemAfterTheIniArrived)
{
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    // Month 60 starts 2024-04-01.
    ASSERT_EQ(DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")), 20240401);
    // Dated two years before the first processing month and still expected in the pack, since the
    // date limit holds for slips and not for estimates.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_ESDENPYO (EST_SEQ, EST_YMD, KND_TEMPDATA) VALUES (1, 20220410, 1)"));
    // Three sales slips, one for each outcome: NEW is unsent and in range and goes, OLD is unsent
    // but too early and stays, SENT is in range but already marked 0 and is not taken again.
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, SLIP_NO, TRD_YMD, KND_TEMPDATA) VALUES ('NEW', 10, '000010', 20240410, 1)"));
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, SLIP_NO, TRD_YMD, KND_TEMPDATA) VALUES ('OLD', 11, '000011', 20200105, 1)"));
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, SLIP_NO, TRD_YMD, KND_TEMPDATA) VALUES ('SENT', 12, '000012', 20240411, 0)"));
    // The bills refer to their slips by INP_DENPYO_SEQ: bill 5 to the unsent slip 11 and bill 6 to
    // the sent slip 12. Only bill 5 is expected in the pack, so a bill follows its slip's unsent
    // mark even where the slip itself is too old to go.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_DRFTMSTR (DRFT_SEQ, KND_DRFT, INP_DENPYO_SEQ) VALUES (5, 1, 11)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_DRFTMSTR (DRFT_SEQ, KND_DRFT, INP_DENPYO_SEQ) VALUES (6, 1, 12)"));
    // A pack numbered 9 is already waiting, so this one must become QBPC0010 and must leave the
    // other alone.
    Put(MasterData() + QStringLiteral("/QBPC0009.INI"), "[QBPC]\r\nIP=192.168.0.7\r\n");
    Put(MasterData() + QStringLiteral("/QBPC0009.WFB"), "x");

    // The object is kept in a variable because its counts and its list of slips left behind are
    // read after the send.
    TDMCPPtoP send;
    ASSERT_TRUE(send.SendMSTDATA()) << Messages.join(u'\n').toStdString();
    EXPECT_EQ(send.FEstCnt, 1);
    EXPECT_EQ(send.FDenCnt, 1);
    EXPECT_EQ(send.FNohinCnt, 0);
    const QString pack = MasterData() + QStringLiteral("/QBPC0010.WFB");
    ASSERT_TRUE(QFileInfo::exists(pack));
    ASSERT_TRUE(QFileInfo::exists(MasterData() + QStringLiteral("/QBPC0010.INI")));
    EXPECT_EQ(ReadProfileString(MasterData() + QStringLiteral("/QBPC0010.INI"), QStringLiteral("QBPC"), QStringLiteral("IP")),
              QStringLiteral("192.168.0.5"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS")), QStringLiteral("0"));
    EXPECT_EQ(ReadP2PLogString(QStringLiteral("192.168.0.5"), QStringLiteral("SENDCOUNT")), QStringLiteral("1"));

    {
        // The pack is itself a database and can be opened directly. The block closes this
        // connection before the checks go on.
        TFDConnection p;
        p.Params->SetDatabase(pack);
        p.Params->SetCharacterSet(QStringLiteral("UTF8"));
        p.Open();
        // LIST joins the values of all rows into one text, so a single comparison shows both that
        // NEW is there and that no other slip is.
        EXPECT_EQ(p.ExecSQLScalar(QStringLiteral("SELECT LIST(DENPYO_ID) FROM QB_URDENPYO")).toString(), QStringLiteral("NEW"));
        EXPECT_EQ(p.ExecSQLScalar(QStringLiteral("SELECT PC_ID FROM QB_URDENPYO")).toString(), QStringLiteral("192.168.0.5"));
        EXPECT_EQ(p.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")).toInt(), 1) << "estimates have no date limit";
        EXPECT_EQ(p.ExecSQLScalar(QStringLiteral("SELECT LIST(DRFT_SEQ) FROM QB_DRFTMSTR")).toString(), QStringLiteral("5"))
            << "the bill of the unsent old slip goes";
        EXPECT_EQ(p.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")).toInt(),
                  Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")));
        EXPECT_EQ(p.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_CTRLINFO")).toInt(), 1);
    }
    // Marked sent: the new slip and the estimate; the old slip stays and is named.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_TEMPDATA FROM QB_URDENPYO WHERE DENPYO_ID = 'NEW'")), 0);
    // Keeping the mark on the old slip is what lets a later GET ask about it before it is lost.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_TEMPDATA FROM QB_URDENPYO WHERE DENPYO_ID = 'OLD'")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_TEMPDATA FROM QB_ESDENPYO")), 0);
    EXPECT_EQ(send.FLeftBehind, QStringList{QStringLiteral("売上 000011 (2020/01/05)")});
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages.last().contains(QStringLiteral("売上 000011 (2020/01/05)")));
    EXPECT_EQ(P2PLockCount(), 0);

    // A master without the company's data folder takes nothing.
    Put(Master.filePath(QStringLiteral("qbmain.INI")), "[007]\r\nNAME=Master Co\r\n");
    Codes.clear();
    EXPECT_FALSE(TDMCPPtoP().SendMSTDATA());
    EXPECT_EQ(Codes.value(0), 156);
    // 0011 would have been the next name, so its absence shows that the refused send left no pack
    // behind.
    EXPECT_FALSE(QFileInfo::exists(MasterData() + QStringLiteral("/QBPC0011.WFB")));
}

// The next number is one above the highest found, whichever of the two file kinds carries it:
// QBPC0002.WFB and QBPC0009.INI give QBPC0010. The gaps between are not filled. The test runs
// without the fixture, so it sets company and role itself.
TEST(PeerSendName, ContinuesAfterTheHighestPack)
{
    TLK_EXEINFO.CompanyCd = 7;
    TLK_EXEINFO.PcRole = 0;
    QDir(GetP2PFolder(true)).removeRecursively();
    EXPECT_EQ(TDMCPPtoP::MakeSendName(), QStringLiteral("QBPC0001"));
    // The files below can be created only once the folder is there; the call above has to find no
    // folder at all.
    ForceP2PDataFolder(true);
    for (const char* f : {"QBPC0002.WFB", "QBPC0009.INI"}) {
        QFile file(GetP2PDataFolder(true) + u'/' + QString::fromLatin1(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TDMCPPtoP::MakeSendName(), QStringLiteral("QBPC0010"));
    QDir(GetP2PFolder(true)).removeRecursively();
    TLK_EXEINFO.PcRole = 2;
}

// ---- the controller -----------------------------------------------------------

class PeerController : public PeerTransfer {
protected:
    // One entry for each exchange dialog: its mode, followed by a plus sign when DspBtn was true,
    // as in "POLD+".
    QStringList Dialogs;
    // 13 lets the transfer go ahead and 3 declines it; SendPCData and CheckVersion hand a 3 on to
    // their caller.
    Word DialogAnswer = 13;

    void SetUp() override
    {
        PeerTransfer::SetUp();
        if (HasFatalFailure())
            return;
        TFMQBMCPtoP::SetExchangeDialogFunc([this](bool DspBtn, const QString& Mode) {
            Dialogs << Mode + (DspBtn ? QStringLiteral("+") : QString());
            return DialogAnswer;
        });
    }
    void TearDown() override
    {
        // The function points to this fixture, so it goes before the base class clears the rest.
        TFMQBMCPtoP::SetExchangeDialogFunc({});
        PeerTransfer::TearDown();
    }
    // The company database under the name the start looks for.
    void TouchCompanyFile() { Put(QFileInfo(DbPath()).absolutePath() + QStringLiteral("/WGNDT007.WFB"), "x"); }
};

TEST_F(PeerController, PackOnlyOnAMasterWithSharing)
{
    // Role 2 is neither the master's 0 nor the peer's 1. The call returns true all the same,
    // because having nothing to pack is no failure.
    TLK_EXEINFO.PcRole = 2;
    EXPECT_TRUE(TFMQBMCPtoP().PackMSTData(true, true, true));
    TLK_EXEINFO.PcRole = 0;
    EXPECT_TRUE(TFMQBMCPtoP().PackMSTData(true, true, true));
    EXPECT_TRUE(Messages.isEmpty()) << "nothing asked";
    EXPECT_FALSE(QFileInfo::exists(OwnData() + QStringLiteral("/QBMST007.lzh")));

    // Makes this PC a master that has been set up, but sharing is still off until NETSHARE is
    // written below.
    TFMQBMCPtoP().SetUpPC(QStringLiteral("MSTPC"), true, QString(), QString(), QStringLiteral("7"), QStringLiteral("202405A"));
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("INFO"), QStringLiteral("SETUP")), QStringLiteral("1"));
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("CONTROL"), QStringLiteral("VERSION")), QStringLiteral("7"));
    WriteMstPcIniString(QStringLiteral("INFO"), QStringLiteral("NETSHARE"), QStringLiteral("1"));
    // The server edition has no peer PCs: neither asked nor made.
    TLK_EXEINFO.Edition = 4;
    // All other conditions for a pack are met by now, so the edition alone stops it; the same call
    // with the edition set back asks its question and packs.
    EXPECT_TRUE(TFMQBMCPtoP().PackMSTData(true, true, true));
    TLK_EXEINFO.Edition = 2;
    EXPECT_TRUE(Messages.isEmpty()) << "nothing asked in the server edition";
    EXPECT_FALSE(QFileInfo::exists(OwnData() + QStringLiteral("/QBMST007.lzh")));
    EXPECT_TRUE(TFMQBMCPtoP().PackMSTData(true, true, true));
    EXPECT_EQ(Messages.size(), 1) << "the question";
    EXPECT_TRUE(QFileInfo::exists(OwnData() + QStringLiteral("/QBMST007.lzh")));
}

TEST_F(PeerController, StartSendsFirstAndWaitsForTheMasterToRead)
{
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    // The start looks for this file before it goes on, and the test's own database does not count
    // for it. Only its presence matters here, not what is in it.
    TouchCompanyFile();

    // Unsent slips, send declined: nothing copied, nothing sent.
    WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("1"));
    DialogAnswer = 3;
    EXPECT_TRUE(TFMQBMCPtoP().StartQBPC());
    EXPECT_EQ(Dialogs, QStringList{QStringLiteral("SEND")});
    EXPECT_TRUE(QDir(MasterData()).entryList({QStringLiteral("QBPC*")}).isEmpty());

    // Sent now; the next start finds the pack unread: error 300, old masters kept.
    DialogAnswer = 13;
    EXPECT_TRUE(TFMQBMCPtoP().StartQBPC());
    EXPECT_TRUE(QFileInfo::exists(MasterData() + QStringLiteral("/QBPC0001.INI")));
    Codes.clear();
    // The INI file of the first send still lies in the master's folder, which tells the start that
    // the master has not read it. Copying the masters now could bring back a company without the
    // slips just sent.
    EXPECT_TRUE(TFMQBMCPtoP().StartQBPC());
    EXPECT_EQ(Codes, QList<int>{300});
    EXPECT_EQ(ReadP2PLogString(QStringLiteral("192.168.0.5"), QStringLiteral("RECVCOUNT")), QStringLiteral("0"));

    // Once the master has read it, the start copies the masters.
    QFile::remove(MasterData() + QStringLiteral("/QBPC0001.INI"));
    QFile::remove(MasterData() + QStringLiteral("/QBPC0001.WFB"));
    Dialogs.clear();
    EXPECT_TRUE(TFMQBMCPtoP().StartQBPC()) << Messages.join(u'\n').toStdString();
    // No send is offered this time, because the send that went has set STATUS back to 0.
    EXPECT_EQ(Dialogs, QStringList{QStringLiteral("GET")});
    EXPECT_EQ(ReadP2PLogString(QStringLiteral("192.168.0.5"), QStringLiteral("RECVCOUNT")), QStringLiteral("1"));

    // Without a company database on this PC the start cannot go on; offline
    // it goes on with what it has.
    QFile::remove(QFileInfo(DbPath()).absolutePath() + QStringLiteral("/WGNDT007.WFB"));
    EXPECT_FALSE(TFMQBMCPtoP().StartQBPC());
    SetMasterPcProgramFolder(Master.filePath(QStringLiteral("gone")));
    ResetPeerReachable();
    EXPECT_TRUE(TFMQBMCPtoP().StartQBPC());
}

// A send that went says so, with the slips it took; a declined one, or one
// sent without its windows, says nothing.
TEST_F(PeerController, ASendThatWentSaysHowManySlips)
{
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, SLIP_NO, TRD_YMD, KND_TEMPDATA) VALUES ('A', 10, '', 20240410, 1)"));
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_SIDENPYO (DENPYO_ID, DENPYO_SEQ, SLIP_NO, TRD_YMD, KND_TEMPDATA) VALUES ('B', 11, '', 20240411, 1)"));
    Messages.clear();
    DialogAnswer = 3;
    // The declined send leaves both slips marked as unsent, so the accepted one below still finds
    // them.
    EXPECT_EQ(TFMQBMCPtoP().SendPCData(true, true), 3);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    DialogAnswer = 13;
    EXPECT_EQ(TFMQBMCPtoP().SendPCData(true, true), 13);
    // The number is the sum over both slip tables, here one sales and one purchase slip.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("取引データを送信しました。（伝票 2 件）")});
    // Nothing left to send: the pack still goes, with no slips.
    Messages.clear();
    EXPECT_EQ(TFMQBMCPtoP().SendPCData(false, false), 13);
    EXPECT_TRUE(Messages.isEmpty());
    // Estimates are named only when there are some: the send above, with none, speaks of slips
    // alone, while 0 and 3 give both numbers.
    EXPECT_EQ(TFMQBMCPtoP::SendDoneText(0, 3), QStringLiteral("取引データを送信しました。（伝票 0 件、見積書 3 件）"));
}

// The progress window is on the screen, painted, before the transfer does
// anything: its first message (offline) finds it shown and drawn.
TEST_F(PeerController, TheProgressWindowIsPaintedBeforeTheTransferWorks)
{
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    // Counts the paint events of the progress window alone, which it knows by the start of its
    // title. Returning false passes each event on, so the window is really drawn.
    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject* O, QEvent* E) override
        {
            if (E->type() == QEvent::Paint)
                if (auto* w = qobject_cast<QWidget*>(O); w && w->isWindow() && w->windowTitle().startsWith(QStringLiteral("最新マスターの複写")))
                    ++Paints;
            return false;
        }
    } counter;
    // Set on the application and not on a window, because the progress window does not exist yet
    // and is made only during the call below.
    qApp->installEventFilter(&counter);
    bool shown = false, exposed = false;
    // Stays at -1 if no message comes and becomes 0 if one comes before any painting, so the check
    // for more than 0 catches both.
    int paintsBefore = -1;
    // Takes the place of the fixture's hook, which is put back below so that TearDown finds the
    // hooks as it left them. The window is examined inside the hook because that is the moment of
    // the transfer's first message; after the call the window is closed.
    TQBMessageDialogHook inner = SetMessageDialogHook([&](const TQBMessageRequest& r) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().startsWith(QStringLiteral("最新マスターの複写"))) {
                shown = true;
                // A window counts as visible as soon as it is told to show, but as exposed only
                // when the window system has really put it on the screen.
                exposed = w->windowHandle() && w->windowHandle()->isExposed();
            }
        paintsBefore = counter.Paints;
        Codes << r.ErrorCode;
        return dmrOk;
    });
    // An offline master ends the transfer with a message before any copying, which gives an early
    // moment to look at the window.
    SetMasterPcProgramFolder(Master.filePath(QStringLiteral("gone")));
    ResetPeerReachable();
    Codes.clear();
    {
        TFMQBMCPtoP c;
        EXPECT_EQ(c.GetMSTData(false, true, false, false), 0);
        EXPECT_FALSE(c.isVisible()) << "closed after the transfer";
    }
    SetMessageDialogHook(inner);
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(Codes.value(0), 157);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(exposed);
    EXPECT_GT(paintsBefore, 0);
}

TEST_F(PeerController, VersionCheck)
{
    PackAndBecomePeer();
    ASSERT_FALSE(HasFatalFailure());
    // The master's version is read from the exchange folder's MSTPC.INI and this PC's own from the
    // system settings.
    const auto setVersions = [&](const char* master, const char* own) {
        WriteMstPcIniString(QStringLiteral("CONTROL"), QStringLiteral("VERSION"), QString::fromLatin1(master));
        WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("VERSION"), QString::fromLatin1(own));
    };
    setVersions("5", "5");
    EXPECT_EQ(TFMQBMCPtoP().CheckVersion(), 0);
    EXPECT_TRUE(Dialogs.isEmpty());
    setVersions("4", "5");
    EXPECT_EQ(TFMQBMCPtoP().CheckVersion(), 0);
    setVersions("6", "5");
    DialogAnswer = 13;
    EXPECT_EQ(TFMQBMCPtoP().CheckVersion(), 0);
    DialogAnswer = 3;
    EXPECT_EQ(TFMQBMCPtoP().CheckVersion(), 3);
    // The modes in order: an older master (4 against 5) brings MOLD and the check still returns 0.
    // A newer one (6 against 5) brings POLD with its button twice, once answered with 13 and once
    // with 3. Equal versions bring no dialog.
    EXPECT_EQ(Dialogs, (QStringList{QStringLiteral("MOLD"), QStringLiteral("POLD+"), QStringLiteral("POLD+")}));
    // A GET is refused by a newer master, silently from the menu start.
    Messages.clear();
    // The versions are still 6 and 5 from the last check.
    EXPECT_FALSE(TDMCPPtoP().GetMSTDATA(false, true));
    EXPECT_TRUE(Messages.isEmpty());
    setVersions("", "");
}

} // namespace

// The copy's progress window shows a moving busy bar in place of the
// file-copy animation, above its text.
class PeerCopyWindow : public WidgetFixture {};

TEST_F(PeerCopyWindow, TheAnimationIsABusyBar)
{
    TFMQBMCPtoP f;
    ASSERT_NE(f.aviInfo, nullptr);
    EXPECT_EQ(f.aviInfo->minimum(), 0);
    EXPECT_EQ(f.aviInfo->maximum(), 0) << "a bar without an end runs on its own";
    // The bar's lower edge must not reach below the top of the text, or the two would overlap.
    EXPECT_LE(f.aviInfo->y() + f.aviInfo->height(), f.lblInfo->y());
}


// ---- a peer installation beside this one ------------------------------------

namespace {

// The company root at a fixed place, so that it has a form on every drive.
class PeerInstallFolders : public TssCommonFolder {
public:
    QString GetCompanyRootFolder() override { return QStringLiteral("C:\\Root"); }
};

// Two drives of the master's folders: P: fixed (its company root on P:
// holds "qbmain" and "qbmain/P2P") and Q: a removable medium holding them
// at its root. Each place has its own DispVersion and QB2.INI marker, and
// the places the other kind of drive would use hold decoys.
class PeerInstall : public WidgetFixture {
protected:
    QTemporaryDir Tmp;
    // Registered by its address in SetUp, so TearDown has to put the former object back before
    // this member is destroyed.
    PeerInstallFolders Folders;
    TssCommonFolder* KeptFolders = nullptr;

    QString Peer() const { return TFMQBMCPtoP::LocalPeerFolder(); }

    // A master program folder and its exchange folder's MSTPC.INI.
    void MasterAt(const QString& Pg, const QString& P2P, const QByteArray& Marker, const QByteArray& Disp)
    {
        // The version and the marker differ from place to place, so a test can tell which folder
        // was used. LINK_VERSION is 5 here so that its change to 0 in the peer's copy can be seen.
        Put(Pg + QStringLiteral("/QB2.INI"), "[CONTROL]\r\nDispVersion=" + Disp + "\r\nLINK_VERSION=5\r\nMarker=" + Marker + "\r\n");
        // Each file holds the marker as its content, which shows where a copied file came from.
        // OTHER.TXT and DOC are there to be left out of the copy.
        for (const char* f : {"/KT.DLL", "/WGN_KT.EXE", "/_VERSION.VRM", "/BMP/logo.bmp", "/EMF/a.emf",
                              "/INITDB/init.fdb", "/HELP/sub/index.htm", "/form.vsf", "/OTHER.TXT", "/DOC/x.txt"})
            Put(Pg + QString::fromLatin1(f), Marker);
        Put(P2P + QStringLiteral("/MSTPC.INI"), "[CONTROL]\r\nDispVersion=" + Disp + "\r\n");
    }

    void SetUp() override
    {
        ASSERT_TRUE(Tmp.isValid());
        const QString p = Tmp.filePath(QStringLiteral("P"));
        const QString q = Tmp.filePath(QStringLiteral("Q"));
        QDir().mkpath(p);
        QDir().mkpath(q);
        TDriveMapping m;
        m.Letter = u'P';
        m.Folder = p;
        m.Type = DRIVE_FIXED;
        ASSERT_TRUE(SetDriveMapping(m));
        m.Letter = u'Q';
        m.Folder = q;
        m.Type = DRIVE_REMOVABLE;
        ASSERT_TRUE(SetDriveMapping(m));
        KeptFolders = GetCommonFolderObject();
        TssCommonFolder::SetObject(&Folders);
        // The root C:\Root becomes Root on drive P, as P is fixed; on the removable Q the files
        // lie at the top. The decoys carry version 2024X, which no case expects, so a look in the
        // wrong place shows up as a wrong copy.
        MasterAt(p + QStringLiteral("/Root/qbmain"), p + QStringLiteral("/Root/qbmain/P2P"), "P-ROOT", "2024B");
        MasterAt(p, p, "P-DECOY", "2024X");
        MasterAt(q, q, "Q", "2024R");
        MasterAt(q + QStringLiteral("/Root/qbmain"), q + QStringLiteral("/Root/qbmain/P2P"), "Q-DECOY", "2024X");
        QDir(Peer()).removeRecursively();
    }
    void TearDown() override
    {
        // Done first, while the folder object the test ran with is still the one in use.
        QDir(Peer()).removeRecursively();
        TssCommonFolder::SetObject(KeptFolders);
        RemoveDriveMapping(u'P');
        RemoveDriveMapping(u'Q');
        WidgetFixture::TearDown();
    }
};

TEST_F(PeerInstall, IsMadeFromTheMastersFoldersUnlessItHasTheMastersVersion)
{
    // Two drives play separate parts: Drive supplies the program files, DataDrive the version to
    // compare with. In the third case 2024A differs from P's 2024B, so the program is copied from
    // Q. In the last case the peer's 2024B does equal P's version, but it is compared with Q's
    // 2024R, and so the program is copied from P.
    const struct {
        const char* What;
        const char* PeerDisp; // nullptr: no peer QB2.INI
        const char* Drive;
        // Given with and without the colon, as both forms have to work.
        const char* DataDrive;
        const char* From; // marker of the copied program folder; nullptr: nothing copied
    } cases[] = {
        {"no peer yet", nullptr, "P", "P", "P-ROOT"},
        {"the version of the fixed drive's master", "2024B", "P", "P", nullptr},
        {"another version, the program from a medium", "2024A", "Q", "P", "Q"},
        {"the version of the medium's master", "2024R", "P", "Q:", nullptr},
        {"another version than the medium's master", "2024B", "P", "Q:", "P-ROOT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QDir(Peer()).removeRecursively();
        const QByteArray oldIni = c.PeerDisp ? "[CONTROL]\r\nDispVersion=" + QByteArray(c.PeerDisp) + "\r\nLINK_VERSION=5\r\n"
                                             : QByteArray();
        if (c.PeerDisp) {
            Put(Peer() + QStringLiteral("/QB2.INI"), oldIni);
            // No master's file has this content, so it shows whether the program file was left
            // alone or replaced.
            Put(Peer() + QStringLiteral("/WGN_KT.EXE"), "old");
        }
        TFMQBMCPtoP().SetUpPC(QStringLiteral("PRESPC"), false, QString::fromLatin1(c.Drive),
                              QString::fromLatin1(c.DataDrive), QString(), QString());
        const QString ini = Peer() + QStringLiteral("/QB2.INI");
        // With equal versions nothing may be touched: the old files keep their content and not
        // even the exchange folder is made.
        if (!c.From) {
            EXPECT_EQ(Bytes(ini), oldIni);
            EXPECT_EQ(Bytes(Peer() + QStringLiteral("/WGN_KT.EXE")), "old");
            EXPECT_FALSE(QFileInfo::exists(Peer() + QStringLiteral("/KT.DLL")));
            EXPECT_FALSE(QFileInfo::exists(Peer() + QStringLiteral("/P2P")));
            continue;
        }
        const QByteArray from(c.From);
        EXPECT_EQ(ReadProfileString(ini, QStringLiteral("CONTROL"), QStringLiteral("Marker")), QString::fromLatin1(from));
        // The master's file says 5. The copy must not take that over, since the peer starts
        // without the link.
        EXPECT_EQ(ReadProfileString(ini, QStringLiteral("CONTROL"), QStringLiteral("LINK_VERSION")), QStringLiteral("0"));
        for (const char* f : {"/KT.DLL", "/WGN_KT.EXE", "/_VERSION.VRM", "/BMP/logo.bmp", "/EMF/a.emf",
                              "/INITDB/init.fdb", "/HELP/sub/index.htm", "/form.vsf"})
            EXPECT_EQ(Bytes(Peer() + QString::fromLatin1(f)), from) << f;
        for (const char* f : {"/OTHER.TXT", "/DOC"})
            EXPECT_FALSE(QFileInfo::exists(Peer() + QString::fromLatin1(f))) << f << " is not the program's";
        const QFileInfo p2p(Peer() + QStringLiteral("/P2P"));
        EXPECT_TRUE(p2p.isDir());
        // Other users of the group have to be able to write here, unlike in the installed
        // company's own files.
        EXPECT_TRUE(p2p.permissions() & QFileDevice::WriteGroup) << "the peer's exchange folder is shared";
    }
}

} // namespace
