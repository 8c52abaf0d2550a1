// The master-updated flag, the first month open to inquiries, per-user
// settings, estimate and invoice switches, the absent accounting link and
// the corporate-number results.
#include "core/INMCheckDigitU.h"
#include "core/QBMasterRecords.h"
#include "support/ReaderMutation.h"
#include "support/TDMQB_MASTER_LookupFixture.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

// Drives the master module through its smaller services and looks for the effect in the database,
// in the cached control record behind DM_CTRLINFO and in the settings files. SetUp collects the
// module's messages in FMessages, so that tests can count and compare them. Several calls answer
// differently by PcRole, Edition, UserID or LinkCd in TLK_EXEINFO, so a test sets these before the
// call they concern. The corporate-number tests extend the same fixture: they write an input and a
// result file into a folder and expect the module to store the result in one transaction or not at
// all.
class OtherMiscDb : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        // Number and text are joined by a colon, so a success starts with "0:" and the failures
        // tested below start with "1028:".
        M()->OnOtherMessage = [this](int ErrNo, const QString& Text) { FMessages << QStringLiteral("%1:%2").arg(ErrNo).arg(Text); };
    }
    QStringList FMessages;
};

TEST_F(OtherMiscDb, MasterUpdateSetsTheFlagAndRefreshesTheCache)
{
    Conn()->StartTransaction();
    M()->SetMasterUpdate();
    // Read before the commit: SetMasterUpdate itself has to refresh the cache, and the refresh has
    // to see the uncommitted value.
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_MASTER_UPDATE")), 1) << "cache refreshed";
    Conn()->Commit();
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO WHERE REC_NO = 1")), 1);
    EXPECT_TRUE(ReadCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS")).isEmpty()) << "main PC: no peer status";

    M()->ResetMasterUpdate();
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_MASTER_UPDATE")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO WHERE REC_NO = 1")), 0);

    // In the caller's transaction: a rollback takes the flag back.
    Conn()->StartTransaction();
    M()->SetMasterUpdate();
    Conn()->Rollback();
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO WHERE REC_NO = 1")), 0);

    TLK_EXEINFO.PcRole = 1;
    M()->SetMasterUpdate();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS")), QStringLiteral("1"));
}

TEST_F(OtherMiscDb, ViewStartIndexFollowsStartMonthAndConversion)
{
    // Months count back from index 60, so 202101, which is 39 months earlier, is 21. A conversion
    // on the first of a month opens that month (20210301 gives 23); one later in the month opens
    // the next (20210315 gives 24, 20201231 gives 21). The later of start and conversion decides:
    // 202106 with 20210315 gives 26. A start of 202404 would be index 60 itself, yet the result is
    // 37, which keeps the 24 months from 37 to 60 open.
    struct Case {
        int StartYm;
        int ConvertYmd;
        int Expected;
    };
    // Index 60 is April 2024.
    const Case cases[] = {
        {202101, 0, 21},        {202101, 20210315, 24}, {202101, 20210401, 24}, {202101, 20210301, 23},
        {202106, 20210315, 26}, {202012, 20201231, 21}, {202404, 0, 37},        {0, 20220101, 33},
    };
    for (const auto& c : cases) {
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = :S, CONVERT_YMD = :C WHERE REC_NO = 1"), {c.StartYm, c.ConvertYmd});
        // The update goes straight to the table, so the cached control record is read again before
        // the index is asked for.
        DM_CTRLINFO->Refresh();
        EXPECT_EQ(M()->GetViewStartIdx(), c.Expected) << c.StartYm << " " << c.ConvertYmd;
    }
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = 202404 WHERE REC_NO = 1"));
    // The answer is the month before the start, 202403 for 202404, or with true the last day of
    // that month. No refresh is needed here, as this call does not depend on the cache.
    EXPECT_EQ(M()->GetQBYetYMD(false), 202403);
    EXPECT_EQ(M()->GetQBYetYMD(true), 20240331);
}

TEST_F(OtherMiscDb, TheOpeningMonthIsReadAtEachCallUnlessARunOfStoresHoldsIt)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = 202404 WHERE REC_NO = 1"));
    EXPECT_EQ(M()->GetQBYetYMD(false), 202403);
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = 202402 WHERE REC_NO = 1"));
    EXPECT_EQ(M()->GetQBYetYMD(false), 202401) << "read again without a hold";

    M()->HoldQBYetYMD(true);
    EXPECT_EQ(M()->GetQBYetYMD(true), 20240131) << "a hold reads at its first call";
    // The table changes under the hold, and both the month and the day form keep answering from
    // the held month.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = 202404 WHERE REC_NO = 1"));
    EXPECT_EQ(M()->GetQBYetYMD(false), 202401);
    EXPECT_EQ(M()->GetQBYetYMD(true), 20240131);
    M()->HoldQBYetYMD(false);
    EXPECT_EQ(M()->GetQBYetYMD(false), 202403) << "the hold ended";
    EXPECT_EQ(M()->GetQBYetYMD(true), 20240331);

    // a new hold reads anew
    M()->HoldQBYetYMD(true);
    // Changed after the hold began but before its first call: 202401 shows that the value is taken
    // at that call and not when the hold starts.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = 202402 WHERE REC_NO = 1"));
    EXPECT_EQ(M()->GetQBYetYMD(false), 202401);
    M()->HoldQBYetYMD(false);
}

// Outside edition 4 one entry in the company settings answers for the user, and a missing entry
// means yes.
TEST_F(OtherMiscDb, EMailSwitchPerEdition)
{
    EXPECT_TRUE(M()->GetIsUseEMail(QStringLiteral("USER1"))) << "nothing stored";
    WriteCompanyIni(QStringLiteral("ALL_USER_CONTROL"), QStringLiteral("IsUseEMail"), QStringLiteral("0"));
    EXPECT_FALSE(M()->GetIsUseEMail(QStringLiteral("USER1")));
    WriteCompanyIni(QStringLiteral("ALL_USER_CONTROL"), QStringLiteral("IsUseEMail"), QStringLiteral("1"));
    EXPECT_TRUE(M()->GetIsUseEMail(QStringLiteral("USER1")));

    TLK_EXEINFO.Edition = 4;
    // Edition 4 reads the user's own text in QB_PSWDMSTR instead, so the 0 written here to the
    // company settings must not affect USER1.
    WriteCompanyIni(QStringLiteral("ALL_USER_CONTROL"), QStringLiteral("IsUseEMail"), QStringLiteral("0"));
    Exec(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID) VALUES (1, 'USER1')"));
    // The text also holds a section with Japanese characters, so that the rewrite by SetIsUseEMail
    // can be checked for keys it does not own.
    Exec(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, QBKANYO_INI) VALUES (2, 'USER2', :T)"),
         {QByteArray(QStringEncoder("windows-31j")(QStringLiteral("[其他]\r\nA=日本\r\n[ALL_USER_CONTROL]\r\nIsUseEMail=0\r\n")))});
    EXPECT_TRUE(M()->GetIsUseEMail(QStringLiteral("USER1"))) << "the user's own settings, none stored";
    EXPECT_FALSE(M()->GetIsUseEMail(QStringLiteral("USER2")));
    M()->SetIsUseEMail(false);
    EXPECT_FALSE(M()->GetIsUseEMail(QStringLiteral("USER1")));
    // SetIsUseEMail takes no user as an argument; it writes for the one in TLK_EXEINFO.UserID.
    TLK_EXEINFO.UserID = QStringLiteral("USER2");
    M()->SetIsUseEMail(true);
    EXPECT_TRUE(M()->GetIsUseEMail(QStringLiteral("USER2")));
    auto dec = QStringDecoder("windows-31j");
    const QString kept = dec(Scalar(QStringLiteral("SELECT QBKANYO_INI FROM QB_PSWDMSTR WHERE USER_ID = 'USER2'")).toByteArray());
    EXPECT_TRUE(kept.contains(QStringLiteral("[其他]\r\nA=日本"))) << "other keys kept, in code page 932";
}

TEST_F(OtherMiscDb, TakeIniFileRestoresTheUsersFilesInEditionFour)
{
    const QString sysFile = SystemIniFileName();
    ASSERT_FALSE(sysFile.isEmpty());
    // The system settings file is not part of the test database, so its bytes are kept here and
    // put back at the end. If there was no file, the one the test made is removed.
    QByteArray before;
    const bool existed = QFile::exists(sysFile);
    if (existed) {
        QFile f(sysFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    auto enc = QStringEncoder("windows-31j");
    const QByteArray kanyo = enc(QStringLiteral("[見積]\r\nTitle=見積書\r\n"));
    // QB2_INI is the source of the system settings file and QBKANYO_INI that of the company file.
    Exec(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, QB2_INI, QBKANYO_INI) VALUES (1, 'USER1', :A, :B)"),
         {QByteArray("[OtherTest]\r\nKey=42\r\n"), kanyo});

    M()->TakeINIFile(QStringLiteral("USER1"));
    EXPECT_TRUE(ReadCompanyIni(QStringLiteral("見積"), QStringLiteral("Title")).isEmpty()) << "edition 2: nothing";

    TLK_EXEINFO.Edition = 4;
    M()->TakeINIFile(QStringLiteral("USER1"));
    EXPECT_EQ(ReadSystemIni(QStringLiteral("OtherTest"), QStringLiteral("Key")), QStringLiteral("42"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("見積"), QStringLiteral("Title")), QStringLiteral("見積書"));

    if (existed) {
        QFile f(sysFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(before);
    } else {
        QFile::remove(sysFile);
    }
}

// A settings file that cannot be written is told to the user by its name,
// keeps what it held, and does not keep the other file from its restore.
TEST_F(OtherMiscDb, TakeIniFileTellsOfAFileItCouldNotWrite)
{
    TLK_EXEINFO.Edition = 4;
    const QString sysFile = SystemIniFileName();
    const QString companyFile = GetCompanyIniFileName();
    ASSERT_FALSE(sysFile.isEmpty());
    ASSERT_FALSE(companyFile.isEmpty());
    // Returns whether the file exists together with its bytes. The flag tells an empty file from a
    // missing one, which decides between writing back and removing at the end.
    auto keep = [](const QString& F) {
        QFile f(F);
        return std::make_pair(QFile::exists(F), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    };
    const auto sysBefore = keep(sysFile);
    const auto companyBefore = keep(companyFile);
    // The company file's place is taken by a folder: no file can go there.
    QFile::remove(companyFile);
    // mkpath cannot make a folder where a file of that name stands, so the file had to go first.
    ASSERT_TRUE(QDir().mkpath(companyFile));
    QStringList boxes;
    // Catches the box and answers OK, so the test does not wait for a user. The old hook goes back
    // before the assertions that follow the call, since a failing ASSERT leaves the test at once
    // and this hook refers to a local list.
    const auto oldHook = SetMessageDialogHook([&boxes](const TQBMessageRequest& R) {
        boxes << R.Text;
        return dmrOk;
    });
    Exec(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, QB2_INI, QBKANYO_INI) VALUES (1, 'USER1', :A, :B)"),
         {QByteArray("[OtherTest]\r\nKey=43\r\n"), QByteArray("[X]\r\nY=1\r\n")});
    M()->TakeINIFile(QStringLiteral("USER1"));
    SetMessageDialogHook(oldHook);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(companyFile))) << boxes[0].toStdString();
    EXPECT_TRUE(QFileInfo(companyFile).isDir()) << "what stood there stays";
    EXPECT_EQ(ReadSystemIni(QStringLiteral("OtherTest"), QStringLiteral("Key")), QStringLiteral("43"));

    // The folder must go first, or the company file could not be opened for writing under the same
    // name.
    QDir(companyFile).removeRecursively();
    for (const auto& [file, before] : {std::pair{sysFile, sysBefore}, std::pair{companyFile, companyBefore}}) {
        if (before.first) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(before.second);
        } else {
            QFile::remove(file);
        }
    }
}

TEST_F(OtherMiscDb, EstimateAndInvoiceSwitches)
{
    EXPECT_TRUE(QBFixedText(M()->Get_EstTitles().EST_TITLE1).isEmpty()) << "the new company's style row";
    EXPECT_FALSE(M()->Get_IsPrtEstHyosi());
    Exec(QStringLiteral("DELETE FROM QB_ESSTYLE"));
    EXPECT_TRUE(QBFixedText(M()->Get_EstTitles().EST_TITLE1).isEmpty()) << "no style row";
    EXPECT_FALSE(M()->Get_IsPrtEstHyosi());
    Exec(QStringLiteral("INSERT INTO QB_ESSTYLE (EST_SEQ, EST_TITLE1, EST_TITLE2, EST_TITLE3, EST_TITLE4, IS_EST_PRT_HYOSI)"
                        " VALUES (0, '受渡期日', '受渡場所', 'お支払い方法', '有効期限', 1)"));
    // This row must not be picked: the titles come from the row with EST_SEQ 0.
    Exec(QStringLiteral("INSERT INTO QB_ESSTYLE (EST_SEQ, EST_TITLE1) VALUES (-1, 'test')"));
    const TEstTitles t = M()->Get_EstTitles();
    EXPECT_EQ(QBFixedText(t.EST_TITLE1), QStringLiteral("受渡期日"));
    EXPECT_EQ(QBFixedText(t.EST_TITLE3), QStringLiteral("お支払い方法"));
    EXPECT_EQ(QBFixedText(t.EST_TITLE4), QStringLiteral("有効期限"));
    EXPECT_TRUE(M()->Get_IsPrtEstHyosi());

    // Adds an invoice. Need 1 together with Last 1 is what makes it count as waiting for a print.
    auto bil = [&](int Seq, int Cstm, int Ymd, int Need, int Last) {
        Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, KND_NEED_PRT, IS_LAST_BIL) VALUES"
                            " (:S, :C, :Y, :N, :L)"),
             {Seq, Cstm, Ymd, Need, Last});
    };
    bil(1, 100, 20240331, 1, 1);
    bil(2, 100, 20240229, 0, 0);
    bil(3, 200, 20240430, 1, 1);
    bil(4, 300, 20240331, 1, 0);
    bil(5, 400, 20240331, 2, 1);
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 100, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 200, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (3, 200, 1)"));
    EXPECT_TRUE(M()->IsNeedPrt_Seikyu(100));
    EXPECT_FALSE(M()->IsNeedPrt_Seikyu(300)) << "not the latest invoice";
    EXPECT_FALSE(M()->IsNeedPrt_Seikyu(400)) << "kind 2 is not a reprint mark";
    EXPECT_FALSE(M()->IsNeedPrt_Seikyu(999));
    // The date is an inclusive upper limit: up to 20240331 there is the invoice of customer 100,
    // and up to 20240430 that of customer 200 joins it. Customer 200 stands in two link rows but
    // is counted once.
    EXPECT_EQ(M()->GetCnt_NeedPrt_Seikyu(20240331, false), 1);
    EXPECT_EQ(M()->GetCnt_NeedPrt_Seikyu(20240430, false), 2);
    // With true the customers of this link count, which leaves 200. Its invoice is dated 20240430,
    // so the limit 20240331 gives 0.
    TLK_EXEINFO.LinkCd = 3;
    EXPECT_EQ(M()->GetCnt_NeedPrt_Seikyu(20240430, true), 1);
    EXPECT_EQ(M()->GetCnt_NeedPrt_Seikyu(20240331, true), 0);

    // Enters and leaves are counted: after two enters and one leave the menu is still on. One
    // leave more than there were enters still answers false.
    EXPECT_FALSE(M()->IsMenu_Seikyu());
    M()->EnterMenu_Seikyu();
    M()->EnterMenu_Seikyu();
    M()->LeaveMenu_Seikyu();
    EXPECT_TRUE(M()->IsMenu_Seikyu());
    M()->LeaveMenu_Seikyu();
    M()->LeaveMenu_Seikyu();
    EXPECT_FALSE(M()->IsMenu_Seikyu());
}

TEST_F(OtherMiscDb, AccountingLinkAnswersAsAnAbsentProduct)
{
    // A value set beforehand shows that the record is emptied even when the call returns false.
    TWGNRec rec;
    rec.KW_ST_INP_YMD = 20240101;
    EXPECT_FALSE(M()->SetCtrlRendo(QStringLiteral("001"), rec)) << "standalone main PC: the record cannot be read";
    EXPECT_EQ(rec.KW_ST_INP_YMD, 0);
    TLK_EXEINFO.PcRole = 1;
    EXPECT_TRUE(M()->SetCtrlRendo(QStringLiteral("001"), rec));
    TLK_EXEINFO.PcRole = 2;
    TLK_EXEINFO.Edition = 4;
    rec.KW_ED_INP_YMD = 5;
    EXPECT_TRUE(M()->SetCtrlRendo(QStringLiteral("001"), rec));
    EXPECT_EQ(rec.KW_ED_INP_YMD, 0);

    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KW_TAIRYU_YMD = 20240401 WHERE REC_NO = 1"));
    M()->UpdateKWTairyuYMD(QStringLiteral("001"));
    EXPECT_EQ(Int(QStringLiteral("SELECT KW_TAIRYU_YMD FROM QB_CTRLINFO WHERE REC_NO = 1")), 0);
    EXPECT_EQ(M()->HdSysLiveChk(QStringLiteral("001")), 0);
    EXPECT_EQ(M()->HdSysLiveChk2(QStringLiteral("001")), 0);
    TStringList a, b, c;
    a.Add(QStringLiteral("1=2"));
    M()->GetKWRENDOMRLList(&a, &b, &c);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(M()->GetKWCode(&a, true, 5), 0);
    // A miss is -1 for a class code, while GetKWCode above answers 0.
    EXPECT_EQ(M()->GetKWClssCode(&a, 5), -1);
    EXPECT_FALSE(M()->GetMRLUseLink());
    M()->ResetMRLUseLink();
    EXPECT_FALSE(M()->GetMRLUseLink());
}

// Adds the exchange folder and three suppliers with an old address. The input file names suppliers
// 1 and 2, their codes written with leading zeros, and leaves out 3, so a result line for 3 must
// have no effect.
class OtherCorporateDb : public OtherMiscDb {
protected:
    void SetUp() override
    {
        OtherMiscDb::SetUp();
        if (HasFatalFailure())
            return;
        FFolder = QFileInfo(DbPath()).absolutePath() + QStringLiteral("/corp");
        QDir().mkpath(FFolder);
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, ADDRESS1) VALUES (1, '甲', '旧住所')"));
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, ADDRESS1) VALUES (2, '乙', '旧住所')"));
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, ADDRESS1) VALUES (3, '丙', '旧住所')"));
        WriteAsked(QByteArray(",000001,A,X,1\r\n,000002,B,Y,2\r\n"));
    }
    // The partners asked about: the input file of the exchange.
    void WriteAsked(const QByteArray& Bytes)
    {
        QFile f(FFolder + QStringLiteral("/InputCorporateInfo.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Bytes);
    }
    // Replaces the whole result file. A full line has the number, supplier code, name, address,
    // postcode and three flags.
    void WriteResult(const QByteArray& Bytes)
    {
        QFile f(FFolder + QStringLiteral("/OutputCorporateInfo.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Bytes);
    }
    QString FFolder;
};

TEST_F(OtherCorporateDb, ResultsAreStoredInOneTransaction)
{
    // A missing result file is no failure: the call returns true and sends no message.
    EXPECT_TRUE(M()->UpdateVRMCNMCoporateInfo(FFolder, 0, QStringLiteral("H2_1"))) << "no file";
    EXPECT_TRUE(FMessages.isEmpty());

    // Address of 50 full-width characters: lines of 20, 20 and 10.
    const QString address = QString(20, QChar(0x6771)) + QString(20, QChar(0x4eac)) + QString(10, QChar(0x90fd));
    // The quotes keep the comma inside the name from shifting the later fields. The flags 1,0,0 on
    // the second line store the number but leave the address alone, and the third line answers for
    // a supplier that was not asked about.
    const QString csv = QStringLiteral("9234567890123,1,\"甲, 株式会社\",\"%1\",100-0001,1,1,1\r\n"
                                       "2876543210987,2,乙,無視,999-9999,1,0,0\r\n"
                                       "9555555555555,3,丙,無視,999-9999,1,1,1\r\n")
                            .arg(address);
    WriteResult(csv.toUtf8());
    QStringList logged;
    M()->OnOtherOperationLog = [&](const QString& Menu, int, const QString&) { logged << Menu; };
    EXPECT_TRUE(M()->UpdateVRMCNMCoporateInfo(FFolder, 0, QStringLiteral("H2_1")));
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("0:登録が完了しました。")});
    EXPECT_EQ(logged, QStringList{QStringLiteral("H2_1")});
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = 1")).toString(), QStringLiteral("9234567890123"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT POSTNO FROM QB_SIREMSTR WHERE CSTM_CD = 1")).toString(), QStringLiteral("100-0001"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ADDRESS1 FROM QB_SIREMSTR WHERE CSTM_CD = 1")).toString(), address.mid(0, 20));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ADDRESS2 FROM QB_SIREMSTR WHERE CSTM_CD = 1")).toString(), address.mid(20, 20));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ADDRESS3 FROM QB_SIREMSTR WHERE CSTM_CD = 1")).toString(), address.mid(40));
    // The name in the result is not taken over; the supplier keeps its own.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CSTM_NM FROM QB_SIREMSTR WHERE CSTM_CD = 1")).toString(), QStringLiteral("甲"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = 2")).toString(), QStringLiteral("2876543210987"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ADDRESS1 FROM QB_SIREMSTR WHERE CSTM_CD = 2")).toString(), QStringLiteral("旧住所"))
        << "address not taken over";
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = 3")).toString().isEmpty())
        << "supplier 3 was not asked about";
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_MASTER_UPDATE")), 1);

    // A file in the system code page reads as well.
    auto enc = QStringEncoder("windows-31j");
    // Nothing in the call tells the encoding, so the reader has to find it from the bytes.
    WriteResult(enc(QStringLiteral("9111111111111,2,乙,大阪市北区,530-0001,1,1,1\r\n")));
    EXPECT_TRUE(M()->UpdateVRMCNMCoporateInfo(FFolder, 0, QStringLiteral("H2_1")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ADDRESS1 FROM QB_SIREMSTR WHERE CSTM_CD = 2")).toString(), QStringLiteral("大阪市北区"));
}

// A result file with a bad line stores nothing and says which: a short
// line, a number that is no corporate number or fails its check digit, a
// code or flag that is no number. Empty numbers leave the partner as is.
TEST_F(OtherCorporateDb, ABadResultLineChangesNothingAndIsReported)
{
    Exec(QStringLiteral("UPDATE QB_SIREMSTR SET CORPORATE_NO = '8000000000001' WHERE CSTM_CD = 1"));
    // The check digit is the first one. For 234567890123 the digits, weighted 1, 2, 1, 2 and so on
    // from the right, add up to 72, a multiple of 9, which makes the check digit 9. So
    // 9234567890123 passes and 1234567890123 fails.
    const char* const bad[] = {
        ",000001",
        "ABCDEFGHIJKLM,1,A,X,1,1,1,1",
        "1234,1,A,X,1,1,1,1",
        "1234567890123,1,A,X,1,1,1,1",     // wrong check digit
        "92345678901234,1,A,X,1,1,1,1",    // 14 digits
        "9234567890123,x,A,X,1,1,1,1",
        "9234567890123,1,A,X,1,1,1,yes",
    };
    for (const char* line : bad) {
        FMessages.clear();
        // A good line first: it is not stored either.
        WriteResult(QByteArray("9222222222222,2,B,Y,2,1,1,1\r\n") + line + "\r\n");
        EXPECT_FALSE(M()->UpdateVRMCNMCoporateInfo(FFolder, 0, QStringLiteral("H2_1"))) << line;
        ASSERT_EQ(FMessages.size(), 1) << line;
        // The message names the second record because the good line stands first in the file.
        EXPECT_TRUE(FMessages[0].startsWith(QStringLiteral("1028:法人番号の登録に失敗しました。\n法人番号の検索結果の2件目")))
            << FMessages[0].toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = 1")).toString(),
                  QStringLiteral("8000000000001"))
            << line;
        EXPECT_TRUE(Scalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = 2")).toString().isEmpty())
            << line;
        EXPECT_FALSE(Conn()->InTransaction());
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO WHERE REC_NO = 1")), 0);
    // A whole line without a number: the search found none, the partner
    // keeps its own.
    FMessages.clear();
    WriteResult(QByteArray(",1,A,X,1,0,0,1\r\n9222222222222,2,B,Y,2,1,1,0\r\n"));
    EXPECT_TRUE(M()->UpdateVRMCNMCoporateInfo(FFolder, 0, QStringLiteral("H2_1")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = 1")).toString(),
              QStringLiteral("8000000000001"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ADDRESS1 FROM QB_SIREMSTR WHERE CSTM_CD = 1")).toString(), QStringLiteral("旧住所"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = 2")).toString(),
              QStringLiteral("9222222222222"));
}

// Damaged result files (see support/ReaderMutation.h): whatever is stored
// is a number with its check digit, for a partner that was asked about.
TEST_F(OtherCorporateDb, DamagedResultFilesStoreOnlyValidNumbers)
{
    // The second seed starts with a UTF-8 byte order mark. Its literal is cut after the mark, as
    // otherwise the digit 9 would be read as part of the last hex escape.
    const std::vector<QByteArray> seeds = {
        QByteArray("9234567890123,1,\"甲, 株式会社\",東京都千代田区,100-0001,1,1,1\r\n9222222222222,2,乙,大阪,530-0001,1,0,0\r\n"),
        QByteArray("\xEF\xBB\xBF" "9111111111111,2,B,Y,2,1,1,1\r\n,1,,,,0,0,0\r\n"),
    };
    // Damage to the fields of a line as well as to the bytes of the file.
    auto damage = [](ReaderMutator& R, const QByteArray& Valid) {
        // About one run in three damages the raw bytes. The others change a single field, so the
        // rest of the line stays whole and the checks of number, code and flags are reached.
        if (R.Below(3) == 0)
            return R.Mutate(Valid);
        QStringList lines = QString::fromUtf8(Valid).split(QStringLiteral("\r\n"));
        // The text ends with a line break, so the last piece of the split is empty; the -1 leaves
        // it out.
        QString& line = lines[R.Below(int(lines.size()) - 1)];
        // Splits at every comma, quoted or not, so the chosen field may be half of the quoted
        // name. The join below puts the commas back.
        QStringList fields = line.split(QLatin1Char(','));
        QString& field = fields[R.Below(int(fields.size()))];
        field = R.MutateValue(field);
        line = fields.join(QLatin1Char(','));
        return lines.join(QStringLiteral("\r\n")).toUtf8();
    };
    int stored = 0;
    RunReaderMutations("corporate results", seeds, 150, 65002, damage, [&](const QByteArray& Bytes) {
        WriteResult(Bytes);
        FMessages.clear();
        // A run counts as stored when it returns true with a single success message. True alone
        // would not do, as a missing result file also returns it.
        stored += M()->UpdateVRMCNMCoporateInfo(FFolder, 0, QStringLiteral("H2_1")) && FMessages.size() == 1
                  && FMessages[0].startsWith(QStringLiteral("0:"));
        EXPECT_FALSE(Conn()->InTransaction());
        // The table is not reset between runs, so a number stored earlier stays and is checked
        // again. Supplier 3 is not in the input file and has to stay empty.
        for (int code = 1; code <= 3; ++code) {
            const QString no = Scalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = :C"), {code})
                                   .toString()
                                   .trimmed();
            EXPECT_TRUE(no.isEmpty() || (code != 3 && TINMCheckDigit::IsValidCorporateNumber(no)))
                << code << ": " << no.toStdString();
        }
    });
    // The damage also leaves files that are stored: it reaches the writer.
    EXPECT_GT(stored, 10);
}

TEST_F(OtherCorporateDb, AFailureRollsEverythingBack)
{
    Exec(QStringLiteral("CREATE EXCEPTION E_OTHER_TEST 'refused'"));
    // The trigger refuses supplier 2, who comes second in the file, so the failure arrives after
    // the first line. The empty number of supplier 1 below then shows the rollback.
    Exec(QStringLiteral("CREATE TRIGGER T_OTHER_TEST FOR QB_SIREMSTR BEFORE UPDATE AS BEGIN IF (NEW.CSTM_CD = 2) THEN"
                        " EXCEPTION E_OTHER_TEST; END"));
    WriteResult(QByteArray("9234567890123,1,A,X,1,1,1,1\r\n9222222222222,2,B,Y,2,1,1,1\r\n"));
    EXPECT_FALSE(M()->UpdateVRMCNMCoporateInfo(FFolder, 0, QStringLiteral("H2_1")));
    // The refusal comes from the database and not from a bad line, so the message names no record.
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("1028:法人番号の登録に失敗しました。")});
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = 1")).toString().isEmpty())
        << "the first line was rolled back";
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO WHERE REC_NO = 1")), 0);
    // A cache refreshed before the rollback and not afterwards would still show 1 here.
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_MASTER_UPDATE")), 0);
}
