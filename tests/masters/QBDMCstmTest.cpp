// The partners' data module: new-record defaults, the notes, the ratio
// check, the name, staff and region look-ups, the corporate-number check
// and the exchange with the corporate-number search program (which is not
// installed here: a stand-in answers through the program hook).
#include "masters/QBDMCstm.h"

#include "core/QBCorporateInfo.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "support/CoreDbFixture.h"
#include "support/CorporateStandIn.h"
#include "util/ssAppDate.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <memory>

// The tests fill a partner record, call the data module and compare the record, the database rows
// and the messages it raised. For that, message dialogs are diverted into FMessages and answered
// at once, so a check can refuse its input without waiting for a user.
class QBDMCstmTest : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this test the
        // module would be created on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        FPrevHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            // Stored as "code:text", for instance "1029:" followed by the message. The text is
            // filled in last, so a percent mark inside it is not taken for a placeholder.
            FMessages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return dmrOk;
        });
        DM = std::make_unique<TDMQBRcCstm>();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the module goes first, while the hook and
        // the base fixture are still in place.
        DM.reset();
        SetMessageDialogHook(FPrevHook);
        ResetQBDialogHooks();
        CoreDbFixture::TearDown();
    }
    void Exec(const QString& Sql) { Conn()->ExecSQL(Sql); }
    QVariant Scalar(const QString& Sql) { return Conn()->ExecSQLScalar(Sql); }

    std::unique_ptr<TDMQBRcCstm> DM;
    // Grows over the whole test and is not emptied between calls, so an expected list must hold
    // everything raised since SetUp.
    QStringList FMessages;
    TQBMessageDialogHook FPrevHook;
};

TEST_F(QBDMCstmTest, NewPartnersGetTheirDefaults)
{
    // Works whether or not row 0 exists. Three different bank numbers are used so that a mix-up
    // between the bank fields would show.
    Exec(QStringLiteral("UPDATE OR INSERT INTO QB_BLSTYLE (BIL_SEQ, BANK_SEQ1, BANK_SEQ2, BANK_SEQ3) VALUES (0, 3, 5, 7)"
                        " MATCHING (BIL_SEQ)"));
    TLK_TokuRec t;
    // Old content is put in first, to prove that initialising clears the record and does not just
    // add defaults to it.
    t.CSTMTEXT = QStringLiteral("old");
    StrToFixed(t.CSTM_Rec.CSTM_NM, 32, QStringLiteral("old"));
    // The trade date is the PC's date, read before and after.
    const int before = DateToYmd(GetPcDate());
    DM->MakeInitCstmRec(t);
    const int after = DateToYmd(GetPcDate());
    const TQB_Toku_Rec& c = t.CSTM_Rec;
    EXPECT_TRUE(t.CSTMTEXT.isEmpty());
    EXPECT_TRUE(FixedToStr(c.CSTM_NM).isEmpty());
    EXPECT_EQ(c.KND_KEISHO, 1);
    // Either date is accepted because midnight may pass during the call.
    EXPECT_TRUE(c.TRADE_YMD == before || c.TRADE_YMD == after) << c.TRADE_YMD;
    EXPECT_EQ(c.KND_MAN, 1);
    EXPECT_EQ(c.KND_CSTM, 1);
    EXPECT_EQ(FixedToStr(c.URL), QStringLiteral("http://"));
    EXPECT_EQ(c.IS_TOKU_JAPAN, 1);
    EXPECT_EQ(c.PRC_RIT, 10000);
    EXPECT_EQ(c.IS_BIL_PRT, 1);
    EXPECT_EQ(c.IS_BIL_SOFU_PRT, 1);
    EXPECT_EQ(c.RCV_CLOSE1, 99);
    EXPECT_EQ(c.RCV_SIGHT1, 1);
    EXPECT_EQ(c.RCV_DAY1, 99);
    EXPECT_EQ(c.RCV_CLOSE2, 0);
    EXPECT_EQ(c.KND_RCV1, 2);
    EXPECT_EQ(c.KND_RCV2, 2);
    // Stored ratios are in hundredths of a percent: the ratio test counts 5000 as 50, so 10000 is
    // the full 100 percent.
    EXPECT_EQ(c.RCV_1112_RIT, 10000);
    EXPECT_EQ(c.IS_RCV_AITE_CHARGE, 1);
    EXPECT_EQ(c.DSP_ORDER, 999999);
    EXPECT_EQ(c.IS_USE_KAKE, 1);
    EXPECT_EQ(c.IS_USE_GENKIN, 1);
    EXPECT_EQ(c.IS_BIL_TARGET, 1);
    EXPECT_EQ(c.BIL_BANK_NO1, 3);
    EXPECT_EQ(c.BIL_BANK_NO2, 5);
    EXPECT_EQ(c.BIL_BANK_NO3, 7);
    // The third bank is also kept outside the inner record, and both copies must agree.
    EXPECT_EQ(t.BIL_JISYA_BANK3_SEQ, 7);

    TLK_SiireRec s;
    DM->MakeInitCstmRec2(s);
    const TQB_Siire_Rec& p = s.CSTM_Rec;
    EXPECT_EQ(p.KND_CSTM, 2);
    EXPECT_EQ(p.KND_KEISHO, 1);
    EXPECT_EQ(p.IS_SIIRE_JAPAN, 1);
    EXPECT_EQ(p.PAY_CLOSE, 99);
    EXPECT_EQ(p.PAY_SIGHT, 1);
    EXPECT_EQ(p.PAY_DAY, 99);
    EXPECT_EQ(p.KND_PAY1, 2);
    EXPECT_EQ(p.PAY_1112_RIT, 10000);
    EXPECT_EQ(p.IS_PAY_AITE_CHARGE, 0) << "not borne by the partner, unlike customers";
    EXPECT_EQ(p.DSP_ORDER, 999999);
    EXPECT_EQ(FixedToStr(p.URL), QStringLiteral("http://"));
}

TEST_F(QBDMCstmTest, RatioCheckInWholePercent)
{
    TLK_TokuRec t;
    // The stored shares that the entered one is added to: the deposit, overwritten by each case,
    // and 20 percent in RCV_AUTO_RIT.
    t.CSTM_Rec.RCV_1112_RIT = 5000;
    t.CSTM_Rec.RCV_AUTO_RIT = 2000;
    const struct {
        // Entered is in whole percent, Deposit in hundredths. Rest is what remains up to 100: 20 +
        // 50 + 20 = 90 leaves 10. Over 100 the answer is False and the rest 0. For kind 3 the
        // entered share stands in place of the stored automatic one, hence 0 + 50 + 10 and a rest
        // of 40.
        int Kind, Entered, Deposit;
        bool Result;
        int Rest;
    } cases[] = {
        {1, 30, 5000, true, 0},  // 30 + 50 + 20 = 100
        {1, 31, 5000, false, 0}, // over 100
        {1, 20, 5000, true, 10},
        {1, 47, 3350, true, 0},  // 3350 counts as 33
        {1, 48, 3350, false, 0},
        {3, 10, 5000, true, 40}, // cash 0 + deposit 50 + 10
        {4, 99, 5000, true, 0},  // another kind: nothing to check
    };
    for (const auto& c : cases) {
        t.CSTM_Rec.RCV_1112_RIT = c.Deposit;
        // Starts at an impossible value, so a path that returned without setting the rest would be
        // noticed, also on refusal.
        int rest = -1;
        EXPECT_EQ(DM->CheckWariai(0, c.Kind, c.Entered, t, rest), c.Result) << c.Kind << "/" << c.Entered;
        EXPECT_EQ(rest, c.Rest) << c.Kind << "/" << c.Entered;
    }
    TLK_SiireRec s;
    s.CSTM_Rec.PAY_1111_RIT = 5000;
    s.CSTM_Rec.PAY_AUTO_RIT = 2000;
    int rest = -1;
    // Kind 2 is added to the other two stored shares: 30 + 50 + 20 = 100 just passes, while 31
    // makes 101 and is refused.
    EXPECT_TRUE(DM->CheckWariai2(0, 2, 30, s, rest));
    EXPECT_EQ(rest, 0);
    EXPECT_FALSE(DM->CheckWariai2(0, 2, 31, s, rest));
}

TEST_F(QBDMCstmTest, NameStaffAndRegionLookUps)
{
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (5, '山田商事', '本店')"));
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (9, '山田商事', '本店')"));
    int code = 0;
    // The code works both ways: on entry it names a partner to leave out, 0 for none, and on
    // return it holds the partner found. Of 5 and 9, the lower one comes back.
    EXPECT_TRUE(DM->ExistToriName2(QStringLiteral("山田商事"), QStringLiteral("本店"), code));
    EXPECT_EQ(code, 5);
    code = 5;
    // Leaving out the partner's own code keeps a record being edited from being reported as its
    // own duplicate.
    EXPECT_TRUE(DM->ExistToriName2(QStringLiteral("山田商事"), QStringLiteral("本店"), code)) << "5 left out";
    EXPECT_EQ(code, 9);
    code = 0;
    EXPECT_FALSE(DM->ExistToriName2(QStringLiteral("山田商事"), QStringLiteral("支店"), code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(DM->ExistToriName(QStringLiteral("山田商事"), QStringLiteral("本店"), code)) << "customers only";

    Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (2, '営業部')"));
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (7, '佐藤', 2)"));
    // The staff member and the region are linked only under -1, so group 3 set below has no link
    // to them. The last argument of the look-ups decides whether that matters.
    Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 7)"));
    Exec(QStringLiteral("INSERT INTO QB_CATEMSTR (CSTM_CAT, CSTM_CAT_NM) VALUES (12, '関東')"));
    Exec(QStringLiteral("INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (-1, 12)"));
    TLK_EXEINFO.LinkCd = 3; // a group that sees neither
    QString tnm = QStringLiteral("x"), bnm = QStringLiteral("x"), nm = QStringLiteral("x");
    EXPECT_TRUE(DM->ExistTanCode(7, tnm, bnm, false));
    // A found name comes back with a blank in front.
    EXPECT_EQ(tnm, QStringLiteral(" 佐藤"));
    EXPECT_EQ(bnm, QStringLiteral(" 営業部"));
    EXPECT_FALSE(DM->ExistTanCode(7, tnm, bnm, true));
    // The variables still held the names of the call before, so a failed look-up must clear them
    // itself.
    EXPECT_TRUE(tnm.isEmpty() && bnm.isEmpty());
    EXPECT_TRUE(DM->ExistTiikiCode(12, nm, false));
    EXPECT_EQ(nm, QStringLiteral(" 関東"));
    EXPECT_FALSE(DM->ExistTiikiCode(12, nm, true));
    EXPECT_TRUE(nm.isEmpty());

    // "None" answers False and clears the names, also with a row of that code.
    Exec(QStringLiteral("UPDATE QB_TANTMSTR SET TANTO_NM = 'なし', CLSS_CD = 2 WHERE TANTO_CD = 999999"));
    // Filled again because the calls above left them changed; otherwise the clearing would prove
    // nothing.
    tnm = bnm = nm = QStringLiteral("x");
    EXPECT_FALSE(DM->ExistTanCode(999999, tnm, bnm, false));
    EXPECT_TRUE(tnm.isEmpty() && bnm.isEmpty());
    EXPECT_FALSE(DM->ExistTiikiCode(999, nm, false));
    EXPECT_TRUE(nm.isEmpty());
}

TEST_F(QBDMCstmTest, CorporateNumberCheckMessages)
{
    // Twelve digits fail on length. The next number has thirteen but a wrong leading check digit:
    // the weighted sum of the other twelve is 2 + 5 + 2 + 1×2 = 11, which leaves 2 modulo 9, and 9
    // - 2 = 7, not 8.
    EXPECT_FALSE(DM->CheckCorporateNo(QStringLiteral("700001205000")));
    EXPECT_FALSE(DM->CheckCorporateNo(QStringLiteral("8000012050002")));
    EXPECT_TRUE(DM->CheckCorporateNo(QStringLiteral("7000012050002")));
    EXPECT_EQ(FMessages, (QStringList{QStringLiteral("1029:法人番号は１３桁で入力してください。"),
                                      QStringLiteral("1030:入力した法人番号に誤りがあります。\n再度入力してください。")}));
}

TEST_F(QBDMCstmTest, NotesAreSplitByWidthAndStoredJoined)
{
    // 119 half-width then full-width characters: the one crossing column
    // 240 opens the second line instead of being lost.
    const QString text = QString(239, QLatin1Char('a')) + QString(3, QChar(0x3042));
    TQB_Siire_Rec r;
    SplitCstmText(text, r.CSTM_TEXT);
    // The first line ends one column short: a full-width character takes two, and 239 + 2 = 241
    // would pass 240. No blank fills the gap, so joining gives back the exact text.
    EXPECT_EQ(FixedToStr(r.CSTM_TEXT[0]), QString(239, QLatin1Char('a')));
    EXPECT_EQ(FixedToStr(r.CSTM_TEXT[1]), QString(3, QChar(0x3042)));
    EXPECT_TRUE(FixedToStr(r.CSTM_TEXT[2]).isEmpty());
    EXPECT_EQ(JoinCstmText(r.CSTM_TEXT), text);

    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (4, 'A')"));
    // The code selects the row to update; the three lines are still those split above and land in
    // one column.
    r.QB_SIIRE_CD = 4;
    DM->UpdateCstmText2(r);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CSTM_TEXT FROM QB_SIREMSTR WHERE CSTM_CD = 4")).toString(), text);
}

TEST_F(QBDMCstmTest, ExchangeTakesOverTheFirstResultForThisPartnerOnly)
{
    auto standIn = TCorpStandIn::Install();
    DM->OnGetFurigana = [](const QString&) { return QStringLiteral("ﾔﾏﾀﾞｼｮｳｼﾞ"); };

    TLK_SiireRec s;
    DM->MakeInitCstmRec2(s);
    s.CSTM_Rec.QB_SIIRE_CD = 12;
    StrToFixed(s.CSTM_Rec.CORPORATE_NO, 13, QStringLiteral("7000012050002"));
    // The comma and the quotes force quoting in the exchange file, and the full-width blank at the
    // end must be trimmed as well.
    StrToFixed(s.CSTM_Rec.CSTM_NM, 32, QStringLiteral("山田, \"商事\"　"));
    StrToFixed(s.CSTM_Rec.ADDRESS1, 40, QStringLiteral("東京都 "));
    StrToFixed(s.CSTM_Rec.ADDRESS2, 40, QStringLiteral("千代田区"));

    const QString address = QString(100, QChar(0x6771));
    // The second field is the partner code. Both lines carry 12, so only their order can decide
    // which is taken.
    standIn->Answer = QStringLiteral("1180301018771,12,山田商事,\"%1\",100-0001,1,1,1\r\n"
                                     "9999999999999,12,二行目,X,1,1,1,1\r\n")
                          .arg(address)
                          .toUtf8();
    ASSERT_TRUE(DM->SetCorporateInfo_Sire(s, QStringLiteral("S2"), true));
    // The two directions differ in encoding: the request is read as windows-31j, while the answer
    // above is given in UTF-8.
    const QString input = QStringDecoder("windows-31j")(standIn->Input);
    EXPECT_EQ(input, QStringLiteral(",000012,\"山田, \"\"商事\"\"\",東京都千代田区,\r\n"))
        << "S2: no number; trailing blanks gone; quoted by the rules";
    EXPECT_EQ(standIn->Arguments.value(0), QStringLiteral("S2"));
    EXPECT_EQ(FixedToStr(s.CSTM_Rec.CORPORATE_NO), QStringLiteral("1180301018771")) << "first line only";
    EXPECT_EQ(FixedToStr(s.CSTM_Rec.CSTM_NM), QStringLiteral("山田商事"));
    EXPECT_EQ(FixedToStr(s.CSTM_Rec.CSTM_KANA), QStringLiteral("ﾔﾏﾀﾞｼｮｳｼﾞ"));
    // The initial is the first two characters of the reading supplied by OnGetFurigana.
    EXPECT_EQ(FixedToStr(s.CSTM_Rec.CSTM_INITIAL), QStringLiteral("ﾔﾏ"));
    EXPECT_EQ(FixedToStr(s.CSTM_Rec.POST_NO), QStringLiteral("100-0001"));
    // Each address line holds 40 half-width columns, so 20 full-width characters; three lines take
    // 60 of the 100.
    EXPECT_EQ(FixedToStr(s.CSTM_Rec.ADDRESS1), address.left(20));
    EXPECT_EQ(FixedToStr(s.CSTM_Rec.ADDRESS2), address.left(20));
    EXPECT_EQ(FixedToStr(s.CSTM_Rec.ADDRESS3), address.left(20)) << "the last 40 characters dropped";
    EXPECT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages.value(0).startsWith(QStringLiteral("0:複写が完了しました。")));
    EXPECT_FALSE(QDir(standIn->Folder).exists()) << "the work folder is removed";

    // S1 hands the number over; a result for another partner changes nothing.
    standIn->Answer = QByteArray("2222222222222,13,Other,Y,2,1,1,1\r\n");
    ASSERT_TRUE(DM->SetCorporateInfo_Sire(s, QStringLiteral("S1"), false));
    EXPECT_TRUE(QString(QStringDecoder("windows-31j")(standIn->Input)).startsWith(QStringLiteral("1180301018771,000012,")));
    EXPECT_EQ(FixedToStr(s.CSTM_Rec.CORPORATE_NO), QStringLiteral("1180301018771"));
    // The third argument of the call, False here, reaches the program as this "0".
    EXPECT_EQ(standIn->Arguments.value(10), QStringLiteral("0")) << "no output right";

    // No result: True, nothing changed.
    standIn->Answer.clear();
    EXPECT_TRUE(DM->SetCorporateInfo_Sire(s, QStringLiteral("S1"), true));
    EXPECT_EQ(FixedToStr(s.CSTM_Rec.CSTM_NM), QStringLiteral("山田商事"));
}

TEST_F(QBDMCstmTest, ExchangeFailuresLeaveTheRecord)
{
    TLK_TokuRec t;
    DM->MakeInitCstmRec(t);
    t.CSTM_Rec.QB_TOKU_CD = 3;
    StrToFixed(t.CSTM_Rec.CSTM_NM, 32, QStringLiteral("甲"));

    // The program is not installed here.
    EXPECT_FALSE(DM->SetCorporateInfo_Toku(t, QStringLiteral("S2"), true));
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("1025:法人番号検索プログラムの起動に失敗しました。")});

    // It ends abnormally, or answers a damaged line.
    auto standIn = TCorpStandIn::Install();
    // A well-formed line for this very partner, so that only the exit code can be the reason for
    // refusing it.
    standIn->Answer = QByteArray("1180301018771,3,乙,X,1,1,1,1\r\n");
    standIn->ExitCode = 1;
    EXPECT_FALSE(DM->SetCorporateInfo_Toku(t, QStringLiteral("S2"), true));
    standIn->ExitCode = 0;
    // Four fields instead of eight; the next answer has all eight but a code that is not a number.
    // Both raise an exception rather than return False.
    standIn->Answer = QByteArray("1180301018771,3,乙,X\r\n");
    EXPECT_THROW(DM->SetCorporateInfo_Toku(t, QStringLiteral("S2"), true), EConvertError);
    standIn->Answer = QByteArray("1180301018771,abc,乙,X,1,1,1,1\r\n");
    EXPECT_THROW(DM->SetCorporateInfo_Toku(t, QStringLiteral("S2"), true), EConvertError);
    // The damaged lines began with a valid number, so a field copied before the whole line was
    // checked would show here.
    EXPECT_EQ(FixedToStr(t.CSTM_Rec.CSTM_NM), QStringLiteral("甲"));
    EXPECT_TRUE(FixedToStr(t.CSTM_Rec.CORPORATE_NO).isEmpty());
    // The last call ended in an exception, and the work folder must be gone even then.
    EXPECT_FALSE(QDir(standIn->Folder).exists());
}
