// TDMQBPRMSLIP: slip numbering - the next number after a last number, the
// numbering modes of the control row, per-user series, peer PCs and the
// server edition, numbers given at storing.
#include "SlipSvcFixture.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct NextSlipNoCase {
    const char* Last;
    int Step;
    const char* Expected;
};

} // namespace

TEST(TDMQBPRMSLIP_NextSlipNo, StepsAfterTheLastNumberAndStartsAgainAfter999999)
{
    const NextSlipNoCase cases[] = {
        {"000123", 1, "000124"},
        {"000000", 1, "000001"},
        {"999990", 9, "999999"},
        {"999999", 1, "000001"},  // 1,000,000 is not below the limit
        {"999998", 3, "000003"},  // slips stored together wrap with their position
        {"999990", 10, "000010"},
        {"12345", 1, "000001"},   // five characters: no last number
        {"1234567", 1, "000001"}, // seven characters
        {"12A456", 1, "000001"},  // a letter among the digits
        {" 12345", 1, "000001"},  // a blank is no digit
        {"１２３４５６", 1, "000001"}, // full-width digits are not digits 0-9
        {"", 4, "000004"},
        {"", 1, "000001"},
    };
    for (const NextSlipNoCase& c : cases)
        EXPECT_EQ(TDMQBPRMSLIP::NextSlipNo(QString::fromUtf8(c.Last), c.Step), QString::fromLatin1(c.Expected))
            << "last '" << c.Last << "' step " << c.Step;
}

// A company database with the slip model on it; the tests set the numbering
// modes and last numbers of the control row and the user rows.
class SlipNumberDb : public SlipSvcDb {
protected:
    // Column: a name from this test's own literals. The model's cached
    // control query is closed so that it reads the row anew.
    void SetCtrl(const QString& Column, const QVariant& Value)
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ") + Column + QStringLiteral(" = :V WHERE REC_NO = 1"),
                        {Value});
        DM_CTRLINFO->Refresh();
        M()->CloseDataSets();
    }
    void AddUser(int Seq, const QString& UserID, const QString& UrSlipNo, const QString& EstNo,
                 const QString& RcvSlipNo = QString())
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, UR_SLIPNO, EST_NO, RCV_SLIPNO) "
                                       "VALUES (:S, :U, :N, :E, :R)"),
                        {Seq, UserID, UrSlipNo, EstNo, RcvSlipNo});
        M()->CloseDataSets();
    }
};

TEST_F(SlipNumberDb, CompanySeriesProposesTheNextNumberOnAMainInstallationOfEdition2)
{
    SetCtrl(QStringLiteral("KND_UR_SLIPNO"), 1);
    SetCtrl(QStringLiteral("UR_SLIPNO"), QStringLiteral("000123"));
    EXPECT_EQ(M()->GetInfoSlipNo(1), 1);
    EXPECT_EQ(M()->GetLastSlipNo(1), QStringLiteral("000123"));
    EXPECT_EQ(M()->GetSlipNo(1), QStringLiteral("000124"));

    SetCtrl(QStringLiteral("UR_SLIPNO"), QStringLiteral("999999"));
    EXPECT_EQ(M()->GetSlipNo(1), QStringLiteral("000001"));

    SetCtrl(QStringLiteral("UR_SLIPNO"), QStringLiteral("12A456"));
    EXPECT_EQ(M()->GetSlipNo(1), QStringLiteral("000001"));

    // Each kind has its own counter: stock receipts (kind 6).
    SetCtrl(QStringLiteral("NYU_SLIPNO"), QStringLiteral("000041"));
    EXPECT_EQ(M()->GetSlipNo(6), QStringLiteral("000042"));
}

TEST_F(SlipNumberDb, CompanySeriesIsNotProposedOnAPeerPcNorInEdition4)
{
    SetCtrl(QStringLiteral("UR_SLIPNO"), QStringLiteral("000123"));
    TLK_EXEINFO.PcRole = 1;
    EXPECT_EQ(M()->GetSlipNo(1), QString());
    EXPECT_EQ(M()->GetEstNo(), QString());
    TLK_EXEINFO.PcRole = 2;
    TLK_EXEINFO.Edition = 4;
    EXPECT_EQ(M()->GetSlipNo(1), QString());
    // ... but given at storing, inside the posting transaction.
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 1, 1), QStringLiteral("000124"));
}

TEST_F(SlipNumberDb, UserSeriesReadsTheLoggedInUsersRow)
{
    SetCtrl(QStringLiteral("KND_UR_SLIPNO"), 2);
    SetCtrl(QStringLiteral("UR_SLIPNO"), QStringLiteral("000500")); // not used in mode 2
    AddUser(1, QStringLiteral("USER1"), QStringLiteral("000077"), QString());
    AddUser(2, QStringLiteral("USER2"), QStringLiteral("000900"), QString());
    EXPECT_EQ(M()->GetUserLastSlipNo(1), QStringLiteral("000077"));
    EXPECT_EQ(M()->GetSlipNo(1), QStringLiteral("000078"));

    // The user's series is proposed on a peer PC and in edition 4 as well.
    TLK_EXEINFO.PcRole = 1;
    TLK_EXEINFO.Edition = 4;
    EXPECT_EQ(M()->GetSlipNo(1), QStringLiteral("000078"));
    TLK_EXEINFO.PcRole = 2;
    TLK_EXEINFO.Edition = 2;

    // Another user logs in on the same model.
    TLK_EXEINFO.UserID = QStringLiteral("USER2");
    EXPECT_EQ(M()->GetSlipNo(1), QStringLiteral("000901"));

    // A user without a row starts the series.
    TLK_EXEINFO.UserID = QStringLiteral("NOBODY");
    EXPECT_EQ(M()->GetUserLastSlipNo(1), QString());
    EXPECT_EQ(M()->GetSlipNo(1), QStringLiteral("000001"));
}

TEST_F(SlipNumberDb, ReceiptsAndPaymentsGetNoNumberHereWhateverTheModesSay)
{
    SetCtrl(QStringLiteral("KND_RCV_SLIPNO"), 1);
    SetCtrl(QStringLiteral("RCV_SLIPNO"), QStringLiteral("000010"));
    SetCtrl(QStringLiteral("KND_PAY_SLIPNO"), 2);
    AddUser(1, QStringLiteral("USER1"), QString(), QString(), QStringLiteral("000020"));
    EXPECT_EQ(M()->GetSlipNo(3), QString());
    EXPECT_EQ(M()->GetSlipNo(4), QString());
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 3, 1), QString());
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 4, 1), QString());
    // The counters themselves are readable.
    EXPECT_EQ(M()->GetLastSlipNo(3), QStringLiteral("000010"));
    EXPECT_EQ(M()->GetUserLastSlipNo(3), QStringLiteral("000020"));
}

TEST_F(SlipNumberDb, OtherModesNeverProposeNorGiveANumber)
{
    SetCtrl(QStringLiteral("SI_SLIPNO"), QStringLiteral("000123"));
    AddUser(1, QStringLiteral("USER1"), QString(), QStringLiteral("000005"));
    for (int mode : {0, 3}) {
        SetCtrl(QStringLiteral("KND_SI_SLIPNO"), mode);
        SetCtrl(QStringLiteral("KND_EST_SLIPNO"), mode);
        EXPECT_EQ(M()->GetInfoSlipNo(2), mode);
        EXPECT_EQ(M()->GetSlipNo(2), QString()) << "mode " << mode;
        EXPECT_EQ(M()->GetSlipNoRN(QString(), 2, 1), QString()) << "mode " << mode;
        EXPECT_EQ(M()->GetEstNo(), QString()) << "mode " << mode;
        TLK_EXEINFO.PcRole = 1;
        EXPECT_EQ(M()->GetSlipNoRN(QString(), 0, 1), QString()) << "mode " << mode;
        TLK_EXEINFO.PcRole = 2;
    }
}

TEST_F(SlipNumberDb, StoringKeepsAGivenNumberAndNumbersSlipsStoredTogetherConsecutively)
{
    SetCtrl(QStringLiteral("UR_SLIPNO"), QStringLiteral("999998"));
    EXPECT_EQ(M()->GetSlipNoRN(QStringLiteral("000777"), 1, 5), QStringLiteral("000777"));
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 1, 1), QStringLiteral("999999"));
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 1, 2), QStringLiteral("000002"));
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 1, 3), QStringLiteral("000003"));

    // Mode 2: the number was proposed at input; only a peer PC's estimate is
    // numbered at storing.
    SetCtrl(QStringLiteral("KND_UR_SLIPNO"), 2);
    SetCtrl(QStringLiteral("KND_EST_SLIPNO"), 2);
    AddUser(1, QStringLiteral("USER1"), QStringLiteral("000050"), QStringLiteral("000060"));
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 1, 1), QString());
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 0, 2), QString());
    TLK_EXEINFO.PcRole = 1;
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 0, 2), QStringLiteral("000062"));

    // Mode 1: a peer PC's estimate stays without a number.
    SetCtrl(QStringLiteral("KND_EST_SLIPNO"), 1);
    SetCtrl(QStringLiteral("EST_NO"), QStringLiteral("000009"));
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 0, 1), QString());
    TLK_EXEINFO.PcRole = 2;
    EXPECT_EQ(M()->GetSlipNoRN(QString(), 0, 1), QStringLiteral("000010"));
    EXPECT_EQ(M()->GetEstNo(), QStringLiteral("000010"));
}

TEST_F(SlipNumberDb, KindsOutsideTheTableReadAsCompanySeriesWithoutCounter)
{
    EXPECT_EQ(M()->GetInfoSlipNo(8), 1);
    EXPECT_EQ(M()->GetInfoSlipNo(-1), 1);
    EXPECT_EQ(M()->GetLastSlipNo(8), QString());
    EXPECT_EQ(M()->GetUserLastSlipNo(8), QString());
    EXPECT_EQ(M()->GetSlipNo(8), QStringLiteral("000001"));
}

TEST_F(SlipNumberDb, CountersAreReadThroughTheCachedControlQueryUntilItIsClosed)
{
    SetCtrl(QStringLiteral("UR_SLIPNO"), QStringLiteral("000100"));
    EXPECT_EQ(M()->GetSlipNo(1), QStringLiteral("000101"));
    // Another workstation stores a slip.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET UR_SLIPNO = '000200' WHERE REC_NO = 1"));
    EXPECT_EQ(M()->GetSlipNo(1), QStringLiteral("000101"));
    M()->CloseDataSets();
    EXPECT_EQ(M()->GetSlipNo(1), QStringLiteral("000201"));
}
