// The general transfer data screen over a company database with a stand-in
// banking-link program: the plan groups it lists, a first making that
// stores the history row and raises the plans, a re-making that voids the
// old row, the refusals that store nothing, and the returned file and the
// stored archive handled as outside input.
#include "links/QBCFFurikomiData.h"

#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "controls/ssPageControl.h"
#include "core/QBProgramMutex.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/lha/LhaArchive.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/PrintTestFixture.h"
#include "support/ServerToday.h"
#include "support/SmallDisk.h"
#include "support/TestFiles.h"
#include "shell/QBTextUtils.h"
#include "util/ssCommonFolder.h"
#include "util/ssLha.h"
#include "util/ssStrCrypt.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QApplication>

namespace {

QByteArray FdSjis(const QString& S)
{
    QStringEncoder enc("windows-31j");
    return enc.encode(S);
}

} // namespace

class FurikomiData : public PrintDbFixture {
protected:
    void SetUp() override
    {
        PrintDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Master = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = Master;
        Answer = dmrContinue;
        TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("D2_3"));
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("D2_3"));
        TLK_EXEINFO.OfficeCd = 7;
        ASSERT_TRUE(Link.isValid());
        Install();
        auto sql = [this](const QString& S, const QVariantList& P = {}) { Conn()->ExecSQL(S, P); };
        sql(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (1, '一銀行', 'ｲﾁｷﾞﾝ')"));
        sql(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (2, '二銀行', 'ﾆｷﾞﾝ')"));
        sql(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, 10, '本店', 'ﾎﾝﾃﾝ')"));
        sql(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (2, 20, '駅前', 'ｴｷﾏｴ')"));
        for (int seq : {1, 2})
            sql(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, KOUZA_NM, KOUZA_KANA,"
                               " IRAININ_CD) VALUES (:S, 1, 10, :K, :N, '自社', 'ｼﾞｼｬ', 123)"),
                {seq, seq == 1 ? 2 : 1, seq == 1 ? QStringLiteral("1111111") : QStringLiteral("2222222")});
        sql(QStringLiteral("INSERT INTO QB_FBFORMAT (BANK_CD, REC_LENGTH, KND_CRLF, KND_EOF, KND_DRF_EXCHG_NO) VALUES (1, 200, 2, 2, 2)"));
        // Supplier 11 bears nothing and is paid by documentary transfer;
        // supplier 12 bears the fee itself.
        AddSupplier(11, QStringLiteral("ｱｵｲｼｮｳｼﾞ"), 0, 0, 2, 1);
        AddSupplier(12, QStringLiteral("ﾍﾞﾆﾔ"), 1, 1, 0, 1);
        AddPlan(11, 20240510, 100000);
        AddPlan(12, 20240510, 50000);
    }
    void TearDown() override
    {
        DMQB_MASTER = nullptr;
        delete Master;
        PrintDbFixture::TearDown();
    }
    // The banking-link program installed in Link's folder, its version
    // agreeing with the program's.
    void Install()
    {
        const QString prog = Link.filePath(QStringLiteral("Wastrond.EXE"));
        QFile::remove(prog);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QB_TEST_LINKS_DIR "/furikomi_stub.sh"), prog));
        QFile::setPermissions(prog, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        TouchTestFile(Link.filePath(QStringLiteral("Brenvold.INI")), "[VERSION]\r\nKW2LKVER=3\r\n");
        TouchTestFile(GetCommonFolderObject()->SharedFolder() + QStringLiteral("/wmenu.ini"),
                      FdSjis(QStringLiteral("[Kelmarth]\r\nTitle=連動\r\nVersion=2024年01月版A\r\nExeNameXP=%1\r\n").arg(prog)));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("QBFBVER"), QStringLiteral("3"));
        Env(QString());
    }
    // The stand-in's settings (shell assignments).
    void Env(const QString& Lines)
    {
        TouchTestFile(Link.filePath(QStringLiteral("stub.env")),
                      (QStringLiteral("STUB_LOG=%1\nSTUB_SEEN=%2\n").arg(Link.filePath(QStringLiteral("args.txt")), Link.filePath(QStringLiteral("seen"))) + Lines)
                          .toUtf8());
    }
    void AddSupplier(int Cd, const QString& Kana, int Aite, int Furikomi, int Calc, int OwnSeq)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, CSTM_KANA, IS_PAY_AITE_CHARGE, KND_FURIKOMI, FEECALCKND)"
                                       " VALUES (:C, :N, :K, :A, :F, :X)"),
                        {Cd, QStringLiteral("仕入先%1").arg(Cd), Kana, Aite, Furikomi, Calc});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, :C, 1)"), {Cd});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO,"
                                       " KOUZA_NM, KOUZA_KANA, JISYA_BANK_SEQ) VALUES (0, :C, 1, 2, 20, 2, :N, '名義', :K, :S)"),
                        {Cd, QStringLiteral("00%1").arg(Cd), Kana, OwnSeq});
    }
    void AddPlan(int Cd, int Ymd, int Yokin, int Admit = 1)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK, YOKIN_GAK,"
                                       " IS_ADMIT) VALUES (0, :C, 0, :D, :M, :G, :G2, :A)"),
                        {Cd, Ymd, Ymd / 100, Yokin, Yokin, Admit});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD, YOTEI_GAK, IS_ADMIT)"
                                       " VALUES (0, :C, :S, 0, :D, :G, 1)"),
                        {Cd, Cd * 10, Ymd, Yokin});
    }
    int Int(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toInt(); }
    double Dbl(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toDouble(); }
    QStringList Args() { return QString::fromUtf8(ReadTestFile(Link.filePath(QStringLiteral("args.txt")))).split(u'\n', Qt::SkipEmptyParts); }
    QString Ccc() const { return QStringLiteral("%1").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0')); }
    // What the history and the plans hold, to compare before and after.
    QString State()
    {
        QStringList s;
        TFDQuery q(nullptr);
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT CSTM_CD, FB_PAY_GAK, UPD_SEQNO FROM QB_AGEAMNT ORDER BY CSTM_CD"));
        q.Open();
        for (; !q.Eof(); q.Next())
            s << QStringLiteral("%1:%2:%3").arg(q.FieldByName(QStringLiteral("CSTM_CD"))->AsInteger).arg(q.FieldByName(QStringLiteral("FB_PAY_GAK"))->AsCurrency().ToString()).arg(q.FieldByName(QStringLiteral("UPD_SEQNO"))->AsInteger);
        q.Close();
        q.SQL->SetText(QStringLiteral("SELECT CSTM_CD, FB_SEQ FROM QB_AGMEISAI ORDER BY CSTM_CD"));
        q.Open();
        for (; !q.Eof(); q.Next())
            s << QStringLiteral("m%1:%2").arg(q.FieldByName(QStringLiteral("CSTM_CD"))->AsInteger).arg(q.FieldByName(QStringLiteral("FB_SEQ"))->AsInteger);
        q.Close();
        q.SQL->SetText(QStringLiteral("SELECT FB_SEQ, IS_MUKO, FB_GR_SEQ, IRAI_GAK FROM QB_FBRIREKI ORDER BY FB_SEQ"));
        q.Open();
        for (; !q.Eof(); q.Next())
            s << QStringLiteral("h%1:%2:%3:%4").arg(q.FieldByName(QStringLiteral("FB_SEQ"))->AsInteger).arg(q.FieldByName(QStringLiteral("IS_MUKO"))->AsInteger).arg(q.FieldByName(QStringLiteral("FB_GR_SEQ"))->AsInteger).arg(q.FieldByName(QStringLiteral("IRAI_GAK"))->AsCurrency().ToString());
        return s.join(u' ');
    }
    // The transfer data of the first row (both suppliers' plans of
    // 2024-05-10, paid from own account 1), byte for byte.
    static QByteArray FirstData()
    {
        return FdSjis(QStringLiteral(
            "\" \"\t\" \"\t\" \"\r\n"
            "\"21\"\t\"123\"\t\"自社\"\t\"ｼﾞｼｬ\"\t\"20240510\"\t\"1\"\t\"一銀行\"\t\"ｲﾁｷﾞﾝ\"\t\"10\"\t\"本店\"\t\"ﾎﾝﾃﾝ\"\t\"1\"\t\"1111111\"\r\n"
            "\"11\"\t\"仕入先11\"\t\"ｱｵｲｼｮｳｼﾞ\"\t\"2\"\t\"二銀行\"\t\"ﾆｷﾞﾝ\"\t\"20\"\t\"駅前\"\t\"ｴｷﾏｴ\"\t\"1\"\t\"0011\"\t\"ｱｵｲｼｮｳｼﾞ\"\t"
            "\"100000\"\t\"1\"\t\"8\"\t\"\"\t\"\"\t\"2\"\t\"名義\"\r\n"
            "\"12\"\t\"仕入先12\"\t\"ﾍﾞﾆﾔ\"\t\"2\"\t\"二銀行\"\t\"ﾆｷﾞﾝ\"\t\"20\"\t\"駅前\"\t\"ｴｷﾏｴ\"\t\"1\"\t\"0012\"\t\"ﾍﾞﾆﾔ\"\t"
            "\"50000\"\t\"2\"\t\"7\"\t\"\"\t\"\"\t\"0\"\t\"名義\"\r\n"));
    }
    // The folder of every workstation's work folder.
    static QString WorkRoot() { return UserDataFolder() + QStringLiteral("/FuriTmp"); }
    bool MakeFirst(TFMQBCFFurikomiData& F)
    {
        F.RunActivation();
        if (F.listYotei.isEmpty())
            return false;
        return F.Making(0, F.listYotei.at(0));
    }

    TDMQB_MASTER* Master = nullptr;
    QTemporaryDir Link;
};

TEST_F(FurikomiData, PlansGroupPerDateAndPayingAccount)
{
    AddSupplier(13, QStringLiteral("ﾐﾄﾞﾘ"), 0, 0, 0, 2);
    AddPlan(13, 20240510, 7000);
    AddPlan(11, 20240610, 9000);
    AddPlan(12, 20240610, 3000, 0); // not approved
    // A supplier without a transfer account is not listed.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (14, 'x')"));
    AddPlan(14, 20240510, 1000);
    TFMQBCFFurikomiData f;
    ASSERT_TRUE(f.RunActivation());
    ASSERT_EQ(f.listYotei.size(), 3);
    // Ordered by date, then the paying account (its current account first).
    EXPECT_EQ(f.listYotei.at(0).PROC_YMD, 20240510);
    EXPECT_EQ(f.listYotei.at(0).JISYA_BANK_SEQ, 2);
    EXPECT_EQ(f.listYotei.at(0).CNT, 1);
    EXPECT_EQ(f.listYotei.at(1).JISYA_BANK_SEQ, 1);
    EXPECT_EQ(f.listYotei.at(1).CNT, 2);
    EXPECT_EQ(f.listYotei.at(1).GAK, Currency(150000));
    EXPECT_EQ(f.listYotei.at(2).PROC_YMD, 20240610);
    EXPECT_EQ(f.listTarget.size(), 4);
    EXPECT_EQ(f.sgrYotei->Cells(6, 2), QStringLiteral("2"));
    EXPECT_EQ(f.sgrYotei->Cells(7, 2), QStringLiteral("150,000"));
    EXPECT_EQ(f.sgrYotei->Cells(4, 1), QStringLiteral("当座預金"));
    EXPECT_EQ(f.sgrYotei->Cells(3, 1), QStringLiteral("一銀行　本店"));
}

// With the focus off the grid (a tab switched with the mouse leaves it on
// the tab bar or a button), the page and cursor keys still move the current
// grid and Enter still chooses its row.
TEST_F(FurikomiData, KeysReachTheCurrentGridWhereverTheFocusIs)
{
    AddSupplier(13, QStringLiteral("ﾐﾄﾞﾘ"), 0, 0, 0, 2);
    AddPlan(13, 20240510, 7000);
    AddPlan(11, 20240610, 9000);
    TFMQBCFFurikomiData f;
    f.show();
    ASSERT_TRUE(f.RunActivation());
    ASSERT_EQ(f.listYotei.size(), 3);
    ASSERT_EQ(f.sgrYotei->Row(), 1);
    f.btnF10->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f.btnF10->Widget());
    QTest::keyClick(f.btnF10->Widget(), Qt::Key_Down);
    EXPECT_EQ(f.sgrYotei->Row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f.sgrYotei->Widget());
    // Enter with the focus elsewhere chooses the row: the making starts and
    // meets the missing right.
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    Messages.clear();
    f.btnF10->setFocus();
    QApplication::processEvents();
    QTest::keyClick(f.btnF10->Widget(), Qt::Key_Return);
    EXPECT_TRUE(Messages.join(u'\n').contains(QStringLiteral("更新の権限がありません。"))) << Messages.join(u'\n').toStdString();
}

TEST_F(FurikomiData, WithoutApprovedPlansTheListHasOneEmptyRow)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET IS_ADMIT = 0"));
    TFMQBCFFurikomiData f;
    ASSERT_TRUE(f.RunActivation());
    EXPECT_TRUE(f.listYotei.isEmpty());
    EXPECT_EQ(f.sgrYotei->RowCount(), 2);
    EXPECT_TRUE(f.sgrYotei->Cells(0, 1).isEmpty());
    Messages.clear();
    f.ChooseRow(0, 1);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(Link.filePath(QStringLiteral("args.txt"))));
}

TEST_F(FurikomiData, AFirstMakingStoresTheHistoryAndRaisesThePlans)
{
    TFMQBCFFurikomiData f;
    ASSERT_TRUE(MakeFirst(f)) << Messages.join(u'|').toStdString();

    // The program got nine arguments: edition 2 is "QB", the bank's format
    // 200 bytes, no CR-LF, no EOF mark, "0000" clearing number, the scale
    // 1024 without a "Form.Scale" setting.
    const QStringList a = Args();
    ASSERT_EQ(a.size(), 9) << a.join(u'|').toStdString();
    EXPECT_EQ(a.at(0), QStringLiteral("QB"));
    EXPECT_TRUE(a.at(2).endsWith(QStringLiteral("/FURIKOMI") + Ccc() + QStringLiteral(".DAT"))) << a.at(2).toStdString();
    EXPECT_EQ(a.at(5), QStringLiteral("00007") + Ccc());
    EXPECT_EQ(a.at(7), QStringLiteral("200010            "));
    EXPECT_EQ(a.at(8), QStringLiteral("1024"));

    // The files as handed over, byte for byte.
    const QString seen = Link.filePath(QStringLiteral("seen"));
    const QByteArray data = ReadTestFile(seen + QStringLiteral("/FURIKOMI") + Ccc() + QStringLiteral(".DAT"));
    EXPECT_EQ(data, FirstData());
    // No fee rows: three kinds of six lines of five "-1"; no bank groups.
    const QByteArray none = "\"-1\"\t\"-1\"\t\"-1\"\t\"-1\"\t\"-1\"\r\n";
    EXPECT_EQ(ReadTestFile(seen + QStringLiteral("/FEE.TXT")), none.repeated(18));
    EXPECT_FALSE(QFile::exists(seen + QStringLiteral("/BANKGROP.TXT")));

    // One history row; the plans carry the amounts and the transfer number.
    EXPECT_EQ(State(), QStringLiteral("11:100000:1 12:50000:1 m11:1 m12:1 h1:0:1:149560"));
    EXPECT_EQ(Int(QStringLiteral("SELECT IRAI_CNT FROM QB_FBRIREKI")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT PAY_IRAI_YMD FROM QB_FBRIREKI")), 20240510);
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_YOKIN FROM QB_FBRIREKI")), 2);
    EXPECT_TRUE(f.listYotei.isEmpty());
    ASSERT_EQ(f.listSumi.size(), 1);
    // The work folder keeps the returned data file and the fee file (no bank
    // groups here) until the next making; the archive is gone.
    EXPECT_EQ(QDir(f.sTmpFolderPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({QStringLiteral("FEE.TXT"), QStringLiteral("HURIKOMI.") + Ccc()}));
    // The stored archive holds the returned file alone.
    QTemporaryDir out;
    TouchTestFile(out.filePath(QStringLiteral("a.lzh")), Conn()->ExecSQLScalar(QStringLiteral("SELECT FB_DATA FROM QB_FBRIREKI")).toByteArray());
    std::vector<TLhaEntry> entries;
    ASSERT_EQ(LhaListEntries(out.filePath(QStringLiteral("a.lzh")), entries), 0);
    ASSERT_EQ(entries.size(), 1u);

    // Opening the made data again: the old row is voided, the new one of
    // the same group carries the plans' lines, whose amounts stay.
    Env(QStringLiteral("STUB_DATE=20240509\n"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET CSTM_NM = '新商号' WHERE CSTM_CD = 12"));
    ASSERT_TRUE(f.Making(1, f.listSumi.at(0))) << Messages.join(u'|').toStdString();
    EXPECT_EQ(State(), QStringLiteral("11:100000:1 12:50000:1 m11:2 m12:2 h1:1:1:149560 h2:0:1:149560"));
    EXPECT_EQ(Int(QStringLiteral("SELECT PAY_IRAI_YMD FROM QB_FBRIREKI WHERE FB_SEQ = 2")), 20240509);
    // The re-made file carried the stored fees and transferred amounts.
    const QByteArray again = ReadTestFile(seen + QStringLiteral("/FURIKOMI") + Ccc() + QStringLiteral(".DAT"));
    EXPECT_TRUE(again.contains("\"50000\"\t\"2\"\t\"7\"\t\"440\"\t\"49560\"")) << again.toStdString();
    // ... with today's supplier names.
    EXPECT_TRUE(again.contains(FdSjis(QStringLiteral("\"12\"\t\"新商号\""))));
    ASSERT_EQ(f.listSumi.size(), 2);
    EXPECT_TRUE(f.listSumi.at(0).IS_MUKO);
    // A voided row is ignored.
    Messages.clear();
    f.ChooseRow(1, 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_FBRIREKI")), 2);
    // A row with a deleted supplier is refused.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_FBRIREKI SET IS_DEL_SIRE = 1 WHERE FB_SEQ = 2"));
    f.ChooseRow(1, 2);
    EXPECT_TRUE(Messages.join(u'|').contains(QStringLiteral("すでに削除されている仕入先"))) << Messages.join(u'|').toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_FBRIREKI")), 2);
}

// In the server edition the application's clock is the server's, but the
// history row is stamped with the workstation's own date and time.
TEST_F(FurikomiData, TheHistoryRowIsStampedWithThePcClockWhereTheServerClockDiffers)
{
    TLK_EXEINFO.Edition = 4;
    const TServerToday server(QDate(2001, 2, 3));
    ASSERT_EQ(DateToYmd(GetNow()), 20010203);
    const QDateTime before = QDateTime::currentDateTime();
    TFMQBCFFurikomiData f;
    ASSERT_TRUE(MakeFirst(f)) << Messages.join(u'|').toStdString();
    const QDateTime after = QDateTime::currentDateTime();
    TFDQuery q(nullptr);
    q.Connection = Conn();
    q.SQL->SetText(QStringLiteral("SELECT UPD_DATE, UPD_TIME FROM QB_FBRIREKI"));
    q.Open();
    ASSERT_FALSE(q.Eof());
    const int ymd = q.FieldByName(QStringLiteral("UPD_DATE"))->AsInteger;
    const int hms = q.FieldByName(QStringLiteral("UPD_TIME"))->AsInteger;
    q.Close();
    const QDateTime stamp(QDate(ymd / 10000, ymd / 100 % 100, ymd % 100),
                          QTime(hms / 1000000, hms / 10000 % 100, hms / 100 % 100));
    ASSERT_TRUE(stamp.isValid()) << ymd << " " << hms;
    EXPECT_EQ(hms % 100, 0);
    // Between the PC's clock before and after the making (to the second).
    EXPECT_GE(stamp, before.addMSecs(-before.time().msec())) << stamp.toString().toStdString();
    EXPECT_LE(stamp, after) << stamp.toString().toStdString();
}

// Made data opens again for a supplier hidden since; a supplier outside
// the user's access group is refused.
TEST_F(FurikomiData, MadeDataOpensForAHiddenSupplierButNotForOneOutsideTheGroup)
{
    TFMQBCFFurikomiData f;
    ASSERT_TRUE(MakeFirst(f)) << Messages.join(u'|').toStdString();
    ASSERT_EQ(f.listSumi.size(), 1);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIRELINK SET IS_DSP = 0 WHERE CSTM_CD = 12"));
    Messages.clear();
    EXPECT_TRUE(f.Making(1, f.listSumi.at(0))) << Messages.join(u'|').toStdString();
    EXPECT_FALSE(Messages.join(u'|').contains(QStringLiteral("アクセス権の無い")));
    ASSERT_EQ(f.listSumi.size(), 2);
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SIRELINK WHERE CSTM_CD = 12"));
    Messages.clear();
    EXPECT_FALSE(f.Making(1, f.listSumi.at(1)));
    EXPECT_TRUE(Messages.join(u'|').contains(QStringLiteral("アクセス権の無い仕入先データが含まれているため、表示できません。")))
        << Messages.join(u'|').toStdString();
}

TEST_F(FurikomiData, RefusalsStoreNothing)
{
    struct Case {
        const char* Name;
        QString Env;
        std::function<void()> Before;
        int AnswerWith;
        QString Message;
    } cases[] = {
        {"exit 1", QStringLiteral("STUB_EXIT=1\n"), nullptr, dmrContinue, QString()},
        {"no mark", QStringLiteral("STUB_MARK=0\n"), nullptr, dmrContinue, QString()},
        {"abort", QString(), nullptr, dmrAbort, QString()},
        {"no right", QString(), [] { TLK_EXEINFO.UpdateMenuIdList->Clear(); }, dmrContinue, QStringLiteral("更新の権限がありません。")},
        {"absent", QString(), [this] { QFile::remove(Link.filePath(QStringLiteral("Wastrond.EXE"))); }, dmrContinue,
         QStringLiteral("インターネットバンキング連動システムがインストールされていないため")},
        {"other version", QString(), [] { WriteSystemIni(QStringLiteral("Control"), QStringLiteral("QBFBVER"), QStringLiteral("4")); },
         dmrContinue, QStringLiteral("環境設定ファイルが足りません。\nＱＢを再度登録してください。")},
        {"supplier", QStringLiteral("STUB_TAMPER=supplier\n"), nullptr, dmrContinue, QStringLiteral("作成したデータと異なる")},
        {"amount", QStringLiteral("STUB_TAMPER=amount\n"), nullptr, dmrContinue, QStringLiteral("作成したデータと異なる")},
        {"extra line", QStringLiteral("STUB_TAMPER=extra\n"), nullptr, dmrContinue, QStringLiteral("作成したデータと異なる")},
        {"cut", QStringLiteral("STUB_TAMPER=cut\n"), nullptr, dmrContinue, QStringLiteral("途中で切れています")},
        {"bad code page", QStringLiteral("STUB_TAMPER=badsjis\n"), nullptr, dmrContinue, QStringLiteral("シフトJISでない文字")},
        // A file where the work folders lie: the work folder cannot be made.
        {"no work folder", QString(),
         [this] {
             QFile::remove(Link.filePath(QStringLiteral("args.txt")));
             QDir(WorkRoot()).removeRecursively();
             TouchTestFile(WorkRoot(), "x");
         },
         dmrContinue, QStringLiteral("には書き込みできません。")},
    };
    const QString before = State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Install();
        Env(c.Env);
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("D2_3"));
        if (c.Before)
            c.Before();
        Answer = c.AnswerWith;
        Messages.clear();
        TFMQBCFFurikomiData f;
        EXPECT_FALSE(MakeFirst(f));
        EXPECT_EQ(State(), before);
        if (!c.Message.isEmpty()) {
            EXPECT_TRUE(Messages.join(u'|').contains(c.Message)) << Messages.join(u'|').toStdString();
        }
        EXPECT_EQ(f.listYotei.size(), 1);
        if (c.AnswerWith == dmrAbort) {
            // The program may have sent data already: the refusal is traced.
            QStringDecoder decode("windows-31j");
            EXPECT_TRUE(QString(decode(ReadTestFile(TraceLogFileName()))).contains(QStringLiteral("作成済としない")));
        }
    }
    EXPECT_FALSE(QFile::exists(Link.filePath(QStringLiteral("args.txt")))) << "the program ran without a work folder";
    QFile::remove(WorkRoot());
}

// Where the banking-link program is not installed at all, the making still
// leaves the transfer data of the plans in the work folder, says that the
// program is missing and where the data are, and stores nothing.
TEST_F(FurikomiData, WithoutTheProgramTheDataAreLeftAndTheProgramIsReportedMissing)
{
    QFile::remove(GetCommonFolderObject()->SharedFolder() + QStringLiteral("/wmenu.ini"));
    QFile::remove(Link.filePath(QStringLiteral("Wastrond.EXE")));
    const QString before = State();
    TFMQBCFFurikomiData f;
    EXPECT_FALSE(MakeFirst(f));
    const QString file = f.sTmpFolderPath + QStringLiteral("/FURIKOMI") + Ccc() + QStringLiteral(".DAT");
    ASSERT_EQ(Messages.size(), 1) << Messages.join(u'|').toStdString();
    EXPECT_TRUE(Messages.at(0).startsWith(QStringLiteral("インターネットバンキング連動システムがインストールされていないため")))
        << Messages.at(0).toStdString();
    EXPECT_TRUE(Messages.at(0).endsWith(QDir::toNativeSeparators(file))) << Messages.at(0).toStdString();
    EXPECT_FALSE(Messages.at(0).contains(QStringLiteral("環境設定ファイル")));
    EXPECT_EQ(ReadTestFile(file), FirstData());
    EXPECT_TRUE(QFile::exists(f.sTmpFolderPath + QStringLiteral("/FEE.TXT")));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(f.listYotei.size(), 1);
    EXPECT_FALSE(QFile::exists(Link.filePath(QStringLiteral("args.txt"))));
}

TEST_F(FurikomiData, OnlyThePlansOfTheDateAreListedAndRaised)
{
    // Supplier 11's cleared amount of the same date is no plan.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK, YOKIN_GAK,"
                                   " IS_ADMIT) VALUES (0, 11, 1, 20240510, 202405, 7777, 7777, 1)"));
    TFMQBCFFurikomiData f;
    ASSERT_TRUE(f.RunActivation());
    ASSERT_EQ(f.listYotei.size(), 1);
    EXPECT_EQ(f.listYotei.at(0).CNT, 2);
    EXPECT_EQ(f.listYotei.at(0).GAK, Currency(150000));
    ASSERT_TRUE(f.Making(0, f.listYotei.at(0))) << Messages.join(u'|').toStdString();
    EXPECT_EQ(Dbl(QStringLiteral("SELECT FB_PAY_GAK FROM QB_AGEAMNT WHERE CSTM_CD = 11 AND IS_KAISHU = 0")), 100000.0);
    EXPECT_EQ(Dbl(QStringLiteral("SELECT FB_PAY_GAK FROM QB_AGEAMNT WHERE CSTM_CD = 11 AND IS_KAISHU = 1")), 0.0);
    EXPECT_EQ(Int(QStringLiteral("SELECT UPD_SEQNO FROM QB_AGEAMNT WHERE CSTM_CD = 11 AND IS_KAISHU = 1")), 0);
    EXPECT_EQ(Dbl(QStringLiteral("SELECT IRAI_GAK FROM QB_FBRIREKI")), 149560.0);
}

TEST_F(FurikomiData, WithdrawnApprovalsOfTheDateAreAskedAbout)
{
    // Supplier 13's approval was withdrawn after its line was approved.
    AddPlan(13, 20240510, 3000, 0);
    for (auto [answer, stored] : {std::pair{dmrYes, 0}, std::pair{dmrNo, 1}}) {
        SCOPED_TRACE(answer);
        Messages.clear();
        // The question gets the case's answer; 4707 is answered "continue".
        SetMessageDialogHook([this, answer](const TQBMessageRequest& r) {
            Messages << r.Text;
            return r.Buttons.Contains(dbkContinue) ? dmrContinue : answer;
        });
        TFMQBCFFurikomiData f;
        f.RunActivation();
        ASSERT_EQ(f.listYotei.size(), 1);
        const bool made = f.Making(0, f.listYotei.at(0));
        EXPECT_EQ(made, stored == 1);
        ASSERT_FALSE(Messages.isEmpty());
        EXPECT_TRUE(Messages.first().contains(QStringLiteral("承認が取り消された支払先があります"))) << Messages.join(u'|').toStdString();
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_FBRIREKI")), stored);
        // the unapproved plan is left alone
        EXPECT_EQ(Dbl(QStringLiteral("SELECT FB_PAY_GAK FROM QB_AGEAMNT WHERE CSTM_CD = 13")), 0.0);
    }
}

TEST_F(FurikomiData, FeeAndBankGroupFilesOfThePayingBranch)
{
    // Kind 2 with two brackets; kinds 3 and 1 without rows.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRANSFEE (BANK_CD, BANK_BO_CD, KND_PAY_FEE, IS_LAST_ROW, TRD_GAK, DOTEN_FEE, TATEN_FEE,"
                                   " DENSIN_FEE, BUNSHO_FEE) VALUES (1, 10, 2, 0, 30000, 110, 330, 0, 0)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRANSFEE (BANK_CD, BANK_BO_CD, KND_PAY_FEE, IS_LAST_ROW, TRD_GAK, DOTEN_FEE, TATEN_FEE,"
                                   " DENSIN_FEE, BUNSHO_FEE) VALUES (1, 10, 2, 1, 0, 220, 440, 0, 0)"));
    // Another branch's fees are not the paying branch's.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRANSFEE (BANK_CD, BANK_BO_CD, KND_PAY_FEE, IS_LAST_ROW, TRD_GAK) VALUES (1, 11, 1, 1, 0)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKGRUP (MOTO_BANK_CD, SAKI_BANK_CD, DSP_ORDER) VALUES (1, 2, 1)"));
    TFMQBCFFurikomiData f;
    ASSERT_TRUE(MakeFirst(f)) << Messages.join(u'|').toStdString();
    const QString seen = Link.filePath(QStringLiteral("seen"));
    const QByteArray none = "\"-1\"\t\"-1\"\t\"-1\"\t\"-1\"\t\"-1\"\r\n";
    const QByteArray kind2 = QByteArray("\"30000\"\t\"110\"\t\"330\"\t\"0\"\t\"0\"\r\n") + "\"-1\"\t\"220\"\t\"440\"\t\"0\"\t\"0\"\r\n" +
                             none.repeated(4);
    EXPECT_EQ(ReadTestFile(seen + QStringLiteral("/FEE.TXT")), none.repeated(12) + kind2);
    EXPECT_EQ(ReadTestFile(seen + QStringLiteral("/BANKGROP.TXT")), QByteArray("\"1\"\t\"2\"\r\n"));
}

TEST_F(FurikomiData, TheCloudEditionHandsOverThroughTheClientFolder)
{
    // The user's own C drive, with the banking-link program installed.
    QTemporaryDir drive;
    ASSERT_TRUE(SetShareMapping(QStringLiteral("\\\\tsclient\\C"), drive.path()));
    const QString linkFolder = drive.path() + QStringLiteral("/Program Files (x86)/VRM/Sornebel");
    TouchTestFile(linkFolder + QStringLiteral("/Wastrond.exe"), "exe");
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    TLK_EXEINFO.CompanyGroupCd = QStringLiteral("G1");
    {
        TFMQBCFFurikomiData f;
        EXPECT_EQ(f.sgrYotei->ColCount(), 7);
        EXPECT_TRUE(f.pnlSumiMsg->Visible());
        f.RunActivation();
        EXPECT_EQ(f.sgrYotei->Cells(2, 0), QStringLiteral("振込元銀行・支店名"));
        ASSERT_EQ(f.listYotei.size(), 1);
        // The program runs on the client: the files wait in its folder, the
        // link settings name them, and the making counts as handed over.
        EXPECT_TRUE(f.Making(0, f.listYotei.at(0))) << Messages.join(u'|').toStdString();
        const QString data = linkFolder + QStringLiteral("/Q4Data/G1") + Ccc();
        EXPECT_TRUE(QFile::exists(data + QStringLiteral("/FURIKOMI") + Ccc() + QStringLiteral(".DAT")));
        EXPECT_TRUE(QFile::exists(data + QStringLiteral("/FEE.TXT")));
        const QByteArray ini = ReadTestFile(linkFolder + QStringLiteral("/Q4Data/Q4C_IBLK.ini"));
        EXPECT_TRUE(ini.contains("[G1" + Ccc().toLatin1() + "]")) << ini.toStdString();
        EXPECT_TRUE(ini.contains("MakeDate=\"")) << ini.toStdString();
        // The values are scrambled, cleaned of their outer blanks and their
        // quotes; the format keeps the twelve blanks inside its quotes.
        const QString iniFile = linkFolder + QStringLiteral("/Q4Data/Q4C_IBLK.ini");
        const QString section = QStringLiteral("G1") + Ccc();
        auto value = [&](const char* Key) {
            QString v = ReadProfileString(iniFile, section, QString::fromLatin1(Key));
            if (v.startsWith(u'"') && v.endsWith(u'"'))
                v = v.mid(1, v.size() - 2);
            TssStrCrypt crypt;
            return crypt.Decode(v);
        };
        EXPECT_EQ(value("SysKind"), QStringLiteral("QB4C"));
        // The program on the client is told the file as that computer names it.
        EXPECT_EQ(value("FileDir"), QStringLiteral("\\\\tsclient\\C\\Program Files (x86)\\VRM\\Sornebel\\Q4Data\\G1") + Ccc() +
                                        QStringLiteral("\\FURIKOMI") + Ccc() + QStringLiteral(".DAT"));
        EXPECT_EQ(value("BunruiCD"), QStringLiteral("00007") + Ccc());
        EXPECT_EQ(value("FormatInfo"), QStringLiteral("200010            "));
        EXPECT_EQ(value("Scale"), QStringLiteral("1024"));
        EXPECT_EQ(value("GroupCD"), QStringLiteral("G1"));
        EXPECT_FALSE(QFile::exists(Link.filePath(QStringLiteral("args.txt"))));
        // The stored amount is the plan amounts' sum.
        EXPECT_EQ(Dbl(QStringLiteral("SELECT IRAI_GAK FROM QB_FBRIREKI")), 150000.0);
        EXPECT_EQ(Int(QStringLiteral("SELECT PAY_IRAI_YMD FROM QB_FBRIREKI")), 0);
    }
    TLK_EXEINFO.CompanyGroupCd.clear();
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
    RemoveShareMapping(QStringLiteral("\\\\tsclient\\C"));
}

// The client data folder lies under the folder of the banking-link program
// installed on the user's own C drive, the 32-bit program folder first;
// without the program there is none.
// Each tab's note stands under its grid in the screens' sunken,
// window-coloured message bar, in its lines (the made tab's in the cloud
// edition, where it is shown).
TEST_F(FurikomiData, TheNotesUnderTheGridsStandInMessageBars)
{
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    TFMQBCFFurikomiData f;
    f.show();
    QApplication::processEvents();
    const struct {
        const char* Tab;
        QWidget* Page;
        QWidget* Grid;
        QStringList Lines;
    } cases[] = {
        {"pnlYotei", f.pnlYotei, f.sgrYotei,
         {QStringLiteral("出納承認済みの支払予定を支払予定日、振込元ごとに表示しています。"),
          QStringLiteral("振込元または振込先が未登録の支払先は表示していません。")}},
        {"pnlSumi", f.pnlSumi, f.sgrSumi, {QStringLiteral("「支払予定額」には、先方負担の振込手数料が含まれています。")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tab);
        QList<TaaMessageBar*> bars;
        for (QWidget* w : c.Page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (auto* b = dynamic_cast<TaaMessageBar*>(w))
                bars << b;
        ASSERT_EQ(bars.size(), 1);
        TaaMessageBar* const bar = bars.first();
        EXPECT_TRUE(bar->Visible());
        EXPECT_EQ(bar->MessageLabel()->text().split(QLatin1Char('\n')), c.Lines);
        EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itNone);
        EXPECT_EQ(bar->BevelOuter(), TPanelBevel::bvLowered) << "the bar's sunken frame";
        EXPECT_EQ(bar->BevelInner(), TPanelBevel::bvLowered);
        EXPECT_EQ(bar->Color(), clWindow);
        const QFontMetrics fm(bar->MessageLabel()->font());
        EXPECT_GE(bar->height(), c.Lines.size() * fm.height()) << "every line fits";
        for (const QString& line : c.Lines)
            EXPECT_LE(fm.horizontalAdvance(line), bar->width()) << line.toStdString();
        EXPECT_EQ(bar->y(), c.Grid->y() + c.Grid->height()) << "right under the grid";
        EXPECT_EQ(bar->width(), c.Grid->width());
    }
}

TEST_F(FurikomiData, TheClientFolderIsWhereTheProgramIsInstalledOnTheUsersDrive)
{
    const QString x86 = QStringLiteral("/Program Files (x86)/VRM/Sornebel");
    const QString plain = QStringLiteral("/Program Files/VRM/Sornebel");
    const struct {
        const char* Why;
        QStringList Installed;
        QString Folder; // under the drive; empty: none
    } cases[] = {
        {"the 32-bit folder", {x86}, x86},
        {"the program folder", {plain}, plain},
        {"both: the 32-bit folder first", {plain, x86}, x86},
        {"not installed", {}, QString()},
    };
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    TLK_EXEINFO.CompanyGroupCd = QStringLiteral("G1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        QTemporaryDir drive;
        ASSERT_TRUE(SetShareMapping(QStringLiteral("\\\\tsclient\\C"), drive.path()));
        for (const QString& at : c.Installed)
            TouchTestFile(drive.path() + at + QStringLiteral("/Wastrond.exe"), "exe");
        TouchTestFile(drive.path() + QStringLiteral("/Program Files/VRM/Other.exe"), "x");
        TFMQBCFFurikomiData f;
        f.SetFileNames();
        EXPECT_EQ(f.sFileFolderPath,
                  c.Folder.isEmpty() ? QString() : drive.path() + c.Folder + QStringLiteral("/Q4Data/G1") + Ccc());
        // the same folder as the client names it
        EXPECT_EQ(f.sFileFolderClient, c.Folder.isEmpty() ? QString()
                                                          : QStringLiteral("\\\\tsclient\\C") + QString(c.Folder).replace(u'/', u'\\') +
                                                                QStringLiteral("\\Q4Data\\G1") + Ccc());
    }
    RemoveShareMapping(QStringLiteral("\\\\tsclient\\C"));
    TLK_EXEINFO.CompanyGroupCd.clear();
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
}

TEST_F(FurikomiData, AHeldLinkMutexRefusesTheRun)
{
    std::unique_ptr<TNamedMutex> held = CreateProgramMutex(QStringLiteral("MRLFBLINK"));
    ASSERT_NE(held, nullptr);
    const QString before = State();
    TFMQBCFFurikomiData f;
    EXPECT_FALSE(MakeFirst(f));
    EXPECT_TRUE(Messages.join(u'|').contains(QStringLiteral("他システムで総合振込関連の処理が行われているため"))) << Messages.join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(Link.filePath(QStringLiteral("args.txt"))));
    EXPECT_EQ(State(), before);
}

TEST_F(FurikomiData, ADamagedStoredArchiveIsRefused)
{
    TFMQBCFFurikomiData f;
    ASSERT_TRUE(MakeFirst(f)) << Messages.join(u'|').toStdString();
    const QByteArray good = Conn()->ExecSQLScalar(QStringLiteral("SELECT FB_DATA FROM QB_FBRIREKI")).toByteArray();
    QTemporaryDir dir;
    auto pack = [&dir](const char* Name, std::vector<TLhaSource> Sources) {
        const QString arc = dir.filePath(QString::fromLatin1(Name));
        EXPECT_EQ(LhaAddSources(arc, Sources, false), 0);
        return ReadTestFile(arc);
    };
    const QString member = dir.filePath(QStringLiteral("m"));
    TouchTestFile(member, "\" \"\t\" \"\t\" \"\r\n");
    TLhaSource up;
    up.LocalPath = member;
    up.Folders = {QStringLiteral("..")};
    up.FileName = QStringLiteral("x");
    TLhaSource one;
    one.LocalPath = member;
    one.FileName = QStringLiteral("HURIKOMI.") + Ccc();
    TLhaSource two = one;
    two.FileName = QStringLiteral("HURIKOMI.999");
    const QByteArray cases[] = {pack("up.lzh", {up}), pack("two.lzh", {one, two}), good.left(good.size() / 2), QByteArray("junk"),
                                QByteArray()};
    for (const QByteArray& c : cases) {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_FBRIREKI SET FB_DATA = :D"), {c});
        const QString before = State();
        Messages.clear();
        f.RunActivation();
        ASSERT_EQ(f.listSumi.size(), 1);
        EXPECT_FALSE(f.Making(1, f.listSumi.at(0)));
        EXPECT_FALSE(Messages.isEmpty());
        EXPECT_EQ(State(), before);
        EXPECT_FALSE(QFile::exists(QDir(f.sTmpFolderPath).filePath(QStringLiteral("../x"))));
    }
    // The archive of a company copied under another code names its member
    // with the old code: it is read under the new one.
    TouchTestFile(dir.filePath(QStringLiteral("good.lzh")), good);
    ASSERT_EQ(LhaExtract(dir.filePath(QStringLiteral("good.lzh")), dir.filePath(QStringLiteral("out")), {QStringLiteral("*")},
                         TLhaOverwrite::Always, false),
              0);
    TLhaSource old;
    old.LocalPath = dir.filePath(QStringLiteral("out/HURIKOMI.") + Ccc());
    old.FileName = QStringLiteral("HURIKOMI.998");
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_FBRIREKI SET FB_DATA = :D"), {pack("old.lzh", {old})});
    Messages.clear();
    f.RunActivation();
    EXPECT_TRUE(f.Making(1, f.listSumi.at(0))) << Messages.join(u'|').toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_FBRIREKI WHERE IS_MUKO = 0 AND FB_GR_SEQ = 1")), 1);
}

// The fee list that cannot be written (the disk of the work folders has
// room for the transfer data alone) stops the making: the banking-link
// program is not started with the data, nothing is stored.
TEST_F(FurikomiData, AFeeListThatCannotBeWrittenHandsNothingOver)
{
    TSmallDisk disk(64);
    QB_REQUIRE_SMALL_DISK(disk);
    QDir(WorkRoot()).removeRecursively();
    ASSERT_TRUE(QFile::link(disk.Path(), WorkRoot()));
    // One page left free: the transfer data takes it.
    ASSERT_TRUE(disk.Put(QStringLiteral("spare"), QByteArray(4096, 's')));
    disk.Fill();
    QFile::remove(disk.FilePath(QStringLiteral("spare")));
    QFile::remove(Link.filePath(QStringLiteral("args.txt")));
    const QString before = State();
    TFMQBCFFurikomiData f;
    EXPECT_FALSE(MakeFirst(f));
    EXPECT_TRUE(Messages.join(u'|').contains(QStringLiteral("ファイルの書き込みに失敗しました。"))) << Messages.join(u'|').toStdString();
    EXPECT_TRUE(Messages.join(u'|').contains(QStringLiteral("FEE.TXT"))) << Messages.join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(Link.filePath(QStringLiteral("args.txt")))) << "the program ran with a broken fee list";
    EXPECT_EQ(State(), before);
    QFile::remove(WorkRoot());
}
