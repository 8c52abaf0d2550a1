// The bank data module: a code and name change carried into every table
// that holds the code, with history rows only where an account's name
// changed; deletions refused while accounts use a bank; the list file read
// into lists (ordering codes, faults with their line numbers) and stored.
#include "masters/QBDMBank.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "support/CoreDbFixture.h"
#include "support/ReaderMutation.h"
#include "util/ssStrUtils.h"

#include <QFile>
#include <QTemporaryDir>

// Runs the bank data module against a test database and checks the result by SQL or by the lists
// it fills. SetUp publishes a TDMQB_MASTER in the global DMQB_MASTER and hooks message boxes, so a
// box blocks nothing: its request goes into Messages and Answer is returned at once. The helpers
// seed banks, branches and accounts, and write list files into a temporary directory. Messages
// keeps growing during a test, so it has to be cleared before a call whose first message or
// message count is checked.
class BankDataTest : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
        // asked for here before the connection is used. TearDown still runs in that case; Master
        // is then null, and deleting null does nothing.
        if (HasFatalFailure())
            return;
        Master = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = Master;
        // The hook captures this, so it must be taken back before the fixture object is destroyed.
        // Reading Answer through this also lets a test change its answer between two calls.
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages << R;
            return Answer;
        });
        // The separator between bank and branch in an account's name; the expected names, such as
        // 新銀行／本店, depend on it. The statement goes past DM_CTRLINFO, hence the Refresh after it.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET BANK_NM_KUGIRI = '／'"));
        DM_CTRLINFO->Refresh();
        ASSERT_TRUE(Dir.isValid());
    }
    void TearDown() override
    {
        SetMessageDialogHook(OldHook);
        // The global is cleared before the object it points to is deleted, so it does not dangle
        // in between.
        DMQB_MASTER = nullptr;
        delete Master;
        CoreDbFixture::TearDown();
    }
    // P supplies the statement's parameters in order. QVariant::toInt turns a null value into 0.
    int Int(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toInt(); }
    QString Str(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toString(); }
    void Bank(int Cd, const QString& Nm, const QString& Kana = QStringLiteral("ｷﾞﾝｺｳ"))
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (:B, :N, :K)"),
                        {Cd, Nm, Kana});
    }
    void Brof(int Cd, int Bo, const QString& Nm)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (:B, "
                                       ":O, :N, 'ｼﾃﾝ')"),
                        {Cd, Bo, Nm});
    }
    // Name is stored as given and not built from the bank and branch, so a test can store an
    // account whose name is out of date or already right.
    void Account(int Seq, int Cd, int Bo, const QString& Name)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, BANK_NAME, KND_YOKIN, "
                                       "KOUZA_NO) VALUES (:S, :B, :O, :N, 1, '      1')"),
                        {Seq, Cd, Bo, Name});
    }
    // Takes raw bytes so that a test can also write what is no valid text. FileNo is raised first,
    // giving bank1.csv, bank2.csv and so on, so one test can write many files without overwriting.
    // The QFile closes as it goes out of scope, which flushes the bytes before the caller imports
    // the file.
    QString WriteFile(const QByteArray& Bytes)
    {
        const QString path = Dir.filePath(QStringLiteral("bank%1.csv").arg(++FileNo));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return path;
    }
    QString WriteLines(const QStringList& Lines)
    {
        return WriteFile(StringToAnsi(QStringLiteral("金融機関コード,支店コード,金融機関カナ,金融機関名,支店カナ,支店名,,,,,並び\r\n")
                                      + Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    TImpBankBrofRec BrofItem(const TImpBankBrofList& L, int I) { return L.Item<TImpBankBrofRec>(I); }

    TDMQB_MASTER* Master = nullptr;
    TQBMessageDialogHook OldHook;
    QList<TQBMessageRequest> Messages;
    TssMDialogModalResult Answer = dmrYes;
    QTemporaryDir Dir;
    int FileNo = 0;
};

TEST_F(BankDataTest, CodeAndNameChangedTogetherMoveEveryColumnAndAddHistoryOnlyWhereTheNameChanged)
{
    Bank(1, QStringLiteral("旧銀行"));
    Brof(1, 10, QStringLiteral("本店"));
    Brof(1, 20, QStringLiteral("駅前"));
    Bank(5, QStringLiteral("他銀行"));
    Account(1, 1, 10, QStringLiteral("旧銀行／本店"));
    Account(2, 1, 20, QStringLiteral("新銀行／駅前")); // already what the new name gives
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD) VALUES "
                                   "(0, 100, 1, 1, 10)"));
    // Bank 1 stands once as MOTO_BANK_CD and once as SAKI_BANK_CD, so a change that carried the
    // code into one of the two columns alone would be noticed.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKGRUP (MOTO_BANK_CD, SAKI_BANK_CD, DSP_ORDER) VALUES (1, 5, 1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKGRUP (MOTO_BANK_CD, SAKI_BANK_CD, DSP_ORDER) VALUES (5, 1, 1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRANSFEE (BANK_CD, BANK_BO_CD, KND_PAY_FEE, IS_LAST_ROW, TRD_GAK) VALUES "
                                   "(1, 10, 1, 1, 0)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_FBFORMAT (BANK_CD) VALUES (1)"));

    TDMQBDMBank dm;
    TBankCpnyRec r;
    r.BANK_CD = 2;
    StrToFixed(r.BANK_CO_NM, 20, QStringLiteral("新銀行"));
    StrToFixed(r.BANK_CO_KANA, 15, QStringLiteral("ｼﾝ"));
    // The record holds the new code and name; the second argument is the code the bank has had so
    // far, which is how the rows to change are found.
    ASSERT_TRUE(dm.Update_BANKCPNY(r, 1));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Str(QStringLiteral("SELECT BANK_CO_NM FROM QB_BANKCPNY WHERE BANK_CD = 2")), QStringLiteral("新銀行"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY WHERE BANK_CD = 1")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKBROF WHERE BANK_CD = 2")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKGRUP WHERE MOTO_BANK_CD = 2 AND SAKI_BANK_CD = 5")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKGRUP WHERE MOTO_BANK_CD = 5 AND SAKI_BANK_CD = 2")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRANSFEE WHERE BANK_CD = 2")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_FBFORMAT WHERE BANK_CD = 2")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKMSTR WHERE BANK_CD = 2")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CSTMKOZA WHERE BANK_CD = 2")), 1);
    EXPECT_EQ(Str(QStringLiteral("SELECT BANK_NAME FROM QB_BANKMSTR WHERE BANK_SEQ = 1")), QStringLiteral("新銀行／本店"));
    // Account 1 goes from 旧銀行／本店 to 新銀行／本店 and gets a history row. Account 2 was already called
    // 新銀行／駅前, so its changed bank code alone adds none.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKHIST WHERE BANK_SEQ = 1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKHIST WHERE BANK_SEQ = 2")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7 AND LOG_OTLN = '銀行・支店'")), 1);

    // A change to a code another bank has is refused before any write.
    r.BANK_CD = 5;
    // Code 5 belongs to 他銀行. The earlier check that Messages is empty makes the count of 1 below
    // belong to this call.
    EXPECT_FALSE(dm.Update_BANKCPNY(r, 2));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0].ErrorCode, 711);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY WHERE BANK_CD = 2")), 1);
}

TEST_F(BankDataTest, BranchRecodeLeavesGroupsAndFormatAndDeletionsAreRefusedWhileUsed)
{
    Bank(1, QStringLiteral("銀行"));
    Brof(1, 10, QStringLiteral("本店"));
    Brof(1, 11, QStringLiteral("支店"));
    Account(1, 1, 10, QStringLiteral("x"));
    // Both this row and the format row hold 10 as a bank code, the same number as a branch of bank
    // 1. Changing branch 11 to 12 must not reach them, since a branch code means nothing in those
    // columns.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKGRUP (MOTO_BANK_CD, SAKI_BANK_CD, DSP_ORDER) VALUES (1, 10, 1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_FBFORMAT (BANK_CD, REC_LENGTH) VALUES (10, 200)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRANSFEE (BANK_CD, BANK_BO_CD, KND_PAY_FEE, IS_LAST_ROW, TRD_GAK) VALUES "
                                   "(1, 11, 1, 1, 0)"));
    TDMQBDMBank dm;
    TBankBrofRec b;
    b.BANK_CD = 1;
    b.BANK_BO_CD = 12;
    StrToFixed(b.BANK_BO_NM, 20, QStringLiteral("新支店"));
    // The bank code comes from the record and the second argument is the old branch code, so this
    // turns branch 11 of bank 1 into 12.
    ASSERT_TRUE(dm.Update_BANKBROF(b, 11));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRANSFEE WHERE BANK_CD = 1 AND BANK_BO_CD = 12")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKGRUP WHERE MOTO_BANK_CD = 1 AND SAKI_BANK_CD = 10")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT REC_LENGTH FROM QB_FBFORMAT WHERE BANK_CD = 10")), 200);

    // Branch 10 is used by account 1 and is refused with 715. Branch 12, the former 11, has no
    // account and goes, together with the fee row that followed it through the recode. An ErrNo of
    // 0 stands for no message.
    struct Case {
        int Bo;
        int ErrNo;
        bool Stored;
    } cases[] = {{10, 715, false}, {12, 0, true}};
    for (const Case& c : cases) {
        Messages.clear();
        b.BANK_BO_CD = c.Bo;
        EXPECT_EQ(dm.Delete_BANKBROF(b), c.Stored) << c.Bo;
        EXPECT_EQ(Messages.isEmpty() ? 0 : Messages[0].ErrorCode, c.ErrNo);
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRANSFEE")), 0) << "the fees go with the branch";
    TBankCpnyRec r;
    r.BANK_CD = 1;
    Messages.clear();
    // Account 1 still uses bank 1, so the bank is refused too, with its own code 712. Once the
    // accounts are gone the same call succeeds and takes the remaining branch 10 and the group row
    // with it.
    EXPECT_FALSE(dm.Delete_BANKCPNY(r));
    EXPECT_EQ(Messages.value(0).ErrorCode, 712);
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_BANKMSTR"));
    ASSERT_TRUE(dm.Delete_BANKCPNY(r));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKBROF WHERE BANK_CD = 1")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKGRUP")), 0);
}

TEST_F(BankDataTest, ListFileOrderingCodesAndFaultsWithTheirLines)
{
    TDMQBDMBank dm;
    TImpBankCpnyList cpny;
    TImpBankBrofList brof;
    // 2, 1, 2: the line with ordering code 1 wins.
    ASSERT_TRUE(dm.ImportCSV_TO_List(WriteLines({QStringLiteral("1,1,ｱ,銀行,ｱ,一行目,,,,,2"),
                                                  QStringLiteral("1,1,ｱ,銀行,ｱ,二行目,,,,,1"),
                                                  QStringLiteral("1,1,ｱ,銀行,ｱ,三行目,,,,,2")}),
                                     &cpny, &brof));
    // All three lines name branch 1 of bank 1 and become one entry. Code 2 occurring twice does no
    // harm, because the lower code 1 decides; in the first case below it is the deciding code 1
    // that occurs twice, and that is refused with 736.
    ASSERT_EQ(brof.Count(), 1);
    EXPECT_EQ(FixedToStr(BrofItem(brof, 0).BANK_BO_NM), QStringLiteral("二行目"));

    struct Case {
        const char* Why;
        QStringList Lines;
        int ErrNo;
        QString TextPart;
    } cases[] = {
        {"1, 2, 1", {"1,1,ｱ,銀行,ｱ,a,,,,,1", "1,1,ｱ,銀行,ｱ,b,,,,,2", "1,1,ｱ,銀行,ｱ,c,,,,,1"}, 736, "0001"},
        {"heading only", {}, 739, "金融機関コードに数値以外の値が入力されています。(2行目)"},
        {"point in a code", {"1,1,ｱ,銀行,ｱ,a", "1.5,1,ｱ,銀行,ｱ,a"}, 739, "(3行目)"},
        {"separators in a branch code", {"1,1,ｱ,銀行,ｱ,a", "1,\"1,000\",ｱ,銀行,ｱ,a"}, 739, "支店コード"},
        {"bank code range", {"10000,1,ｱ,銀行,ｱ,a"}, 740, "範囲外"},
        {"branch code range", {"1,1000,ｱ,銀行,ｱ,a"}, 741, "支店コード"},
        {"full-width bank reading", {"1,1,ア,銀行,ｱ,a"}, 742, "金融機関カナ"},
        {"full-width branch reading", {"1,1,ｱ,銀行,支,a"}, 743, "支店カナ"},
        {"ordering code not whole", {"1,1,ｱ,銀行,ｱ,a,,,,,1.0"}, 739, "並びコード"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        Messages.clear();
        cpny.Clear();
        brof.Clear();
        // A marker entry that stands in none of the files; it tells a list left untouched from one
        // that was emptied.
        TImpBankCpnyRec keep;
        keep.BANK_CD = 77;
        cpny.Add(keep);
        QStringList lines;
        for (const QString& l : c.Lines)
            lines << l;
        EXPECT_FALSE(dm.ImportCSV_TO_List(c.Lines.isEmpty() ? WriteFile(StringToAnsi(QStringLiteral("見出し\r\n")))
                                                            : WriteLines(lines),
                                          &cpny, &brof));
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_EQ(Messages[0].ErrorCode, c.ErrNo);
        EXPECT_TRUE(Messages[0].Text.contains(c.TextPart)) << Messages[0].Text.toStdString();
        EXPECT_EQ(cpny.Count(), c.ErrNo == 736 ? 0 : 1) << "left as it was unless the ordering codes clash";
    }
    // Bytes that are no code page 932 text.
    Messages.clear();
    // The bad bytes are joined on after the conversion, since they could not come out of
    // StringToAnsi as text. In code page 932, 0x81 opens a two-byte character and 0x7F cannot be
    // its second byte.
    QByteArray bad = StringToAnsi(QStringLiteral("h\r\n1,1,ｱ,")) + QByteArray("\x81\x7f\xa0", 3) + ",ｱ,a\r\n";
    EXPECT_FALSE(dm.ImportCSV_TO_List(WriteFile(bad), &cpny, &brof));
    EXPECT_EQ(Messages.value(0).ErrorCode, 738);
    // A line of ten megabytes is no line of the list.
    Messages.clear();
    EXPECT_FALSE(dm.ImportCSV_TO_List(WriteFile(QByteArray("h\r\n1,1,") + QByteArray(10 * 1024 * 1024, 'A') + "\r\n"), &cpny,
                                      &brof));
    EXPECT_EQ(Messages.value(0).ErrorCode, 738);
    Messages.clear();
    EXPECT_FALSE(dm.ImportCSV_TO_List(Dir.filePath(QStringLiteral("missing.csv")), &cpny, &brof));
    // A missing file gives the same 738 as undecodable bytes and an overlong line, while faults in
    // the content of a line have codes of their own.
    EXPECT_EQ(Messages.value(0).ErrorCode, 738);
}

TEST_F(BankDataTest, LongNamesAskOnceAndQuotedNamesLoseOnlyTheirQuotes)
{
    TDMQBDMBank dm;
    TImpBankCpnyList cpny;
    TImpBankBrofList brof;
    const QString path = WriteLines({QStringLiteral("1,1,ｱ,\"ＡＢ Ｃ銀行\",ｱ,本店"),
                                     QStringLiteral("2,1,ｲ,あいうえおかきくけこさ,ｲ,本店")});
    // The second bank's name has 11 full-width characters, 22 half-width columns, and so passes
    // the limit of 20 that raises the question. Answering no makes the import return false with no
    // bank in the list.
    Answer = dmrNo;
    EXPECT_FALSE(dm.ImportCSV_TO_List(path, &cpny, &brof));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("金融機関名に半角20文字を超える")));
    EXPECT_TRUE(Messages[0].Text.endsWith(QStringLiteral("21文字目以降の文字列は更新されません。よろしいですか？")));
    EXPECT_EQ(cpny.Count(), 0);
    Answer = dmrYes;
    // The same file is read again with yes. The first name loses its surrounding quotes but keeps
    // the space inside them.
    ASSERT_TRUE(dm.ImportCSV_TO_List(path, &cpny, &brof));
    ASSERT_EQ(cpny.Count(), 2);
    EXPECT_EQ(FixedToStr(cpny.Item<TImpBankCpnyRec>(0).BANK_CO_NM), QStringLiteral("ＡＢ Ｃ銀行"));
    EXPECT_EQ(FixedToStr(cpny.Item<TImpBankCpnyRec>(1).BANK_CO_NM), QStringLiteral("あいうえおかきくけこさ"))
        << "22 bytes but 11 characters: stored whole";
}

TEST_F(BankDataTest, StoringTheChoiceSkipsThePostalBankButKeepsItsBranchesAndLeavesNoMark)
{
    Bank(1, QStringLiteral("旧名"));
    Brof(1, 1, QStringLiteral("本店"));
    Account(1, 1, 1, QStringLiteral("旧名／本店"));
    // Set to 0 so that the check at the end proves the import leaves the mark alone, whereas
    // Update_BANKCPNY sets it to 1.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
    TDMQBDMBank dm;
    dm.ShowProgress = false;
    TImpBankCpnyList cpny;
    TImpBankBrofList brof;
    ASSERT_TRUE(dm.ImportCSV_TO_List(WriteLines({QStringLiteral("1,1,ｱ,新名,ﾎ,本店"), QStringLiteral("9900,1,ﾕ,ゆうちょ,ｲ,〇一八"),
                                                  QStringLiteral("3,1,ｻ,三銀行,ｲ,一")}),
                                     &cpny, &brof));
    // The entry is a local copy, so the changed choice has to be written back with Update. Sorting
    // waits until the loop is over, because it could move entries while they are addressed by
    // index.
    for (int i = 0; i < cpny.Count(); ++i) {
        auto it = cpny.Item<TImpBankCpnyRec>(i);
        it.IS_SELECT = it.BANK_CD != 3;
        cpny.Update(i, it);
    }
    cpny.Sort();
    for (int i = 0; i < brof.Count(); ++i) {
        auto it = brof.Item<TImpBankBrofRec>(i);
        it.IS_SELECT = it.BANK_CD != 3;
        brof.Update(i, it);
    }
    brof.Sort();
    ASSERT_TRUE(dm.ImportList_To_DB(&cpny, &brof, false));
    // Bank 9900 was selected like bank 1, yet gets no bank row; its branch 1 is stored all the
    // same. Bank 3 was not selected and is left out.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY WHERE BANK_CD = 9900")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKBROF WHERE BANK_CD = 9900 AND BANK_BO_CD = 1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY WHERE BANK_CD = 3")), 0);
    // The import carries a new bank name into the accounts as well: 旧名／本店 becomes 新名／本店.
    EXPECT_EQ(Str(QStringLiteral("SELECT BANK_NAME FROM QB_BANKMSTR WHERE BANK_SEQ = 1")), QStringLiteral("新名／本店"));
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7")), 0);
    EXPECT_EQ(Messages.value(0).Text, QStringLiteral("ファイルからの取り込み処理が終了しました。"));
}

TEST_F(BankDataTest, DamagedListFilesAreReadOrRefusedAndNothingIsStored)
{
    TDMQBDMBank dm;
    QStringList lines;
    // Banks run through 1, 2, 3 while the branch code is i itself, so no bank and branch pair
    // repeats and the undamaged file has no clash of ordering codes. For i = 4 the line is for
    // bank 2, branch 4, ordering code 0.
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("%1,%2,ｷﾞﾝｺｳ,\"第%1 銀行\",ｼﾃﾝ,支店%2,,,,,%3").arg(1 + i % 3).arg(i).arg(i % 2);
    const QByteArray valid = StringToAnsi(QStringLiteral("h\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // A line of ten megabytes, and a line cut in the middle.
    const QByteArray huge = valid + QByteArray("1,1,") + QByteArray(10 * 1024 * 1024, 'A') + "\r\n";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY")), 0);
    // The callback gets the bytes of one damaged file at a time. An import may succeed or be
    // refused, but a refusal must leave a message and a success must give values within their
    // ranges.
    RunReaderMutations("bank list", {valid, valid.left(valid.size() / 2 + 3), huge}, 120, 80, [&](const QByteArray& B) {
        TImpBankCpnyList cpny;
        TImpBankBrofList brof;
        // Without this a message from an earlier round would pass for the reason of this refusal.
        Messages.clear();
        const bool ok = dm.ImportCSV_TO_List(WriteFile(B), &cpny, &brof);
        if (!ok) {
            ASSERT_FALSE(Messages.isEmpty()) << "a refusal says why";
            return;
        }
        for (int i = 0; i < cpny.Count(); ++i) {
            const auto it = cpny.Item<TImpBankCpnyRec>(i);
            ASSERT_TRUE(it.BANK_CD >= 0 && it.BANK_CD <= 9999);
            ASSERT_LE(FixedToStr(it.BANK_CO_NM).size(), 20);
            // U+FFFD is what a decoder puts in place of bytes it cannot read; in an accepted name
            // it would mean that damaged text got through.
            ASSERT_FALSE(FixedToStr(it.BANK_CO_NM).contains(QChar(0xFFFD)));
        }
        for (int i = 0; i < brof.Count(); ++i)
            ASSERT_TRUE(brof.Item<TImpBankBrofRec>(i).BANK_BO_CD <= 999);
    });
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY")), 0) << "reading stores nothing";
}
