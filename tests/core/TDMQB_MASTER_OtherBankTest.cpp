// Own bank accounts with their history, payment terms and the split of
// planned amounts into payment ways.
#include "core/QBMasterRecords.h"
#include "support/TDMQB_MASTER_LookupFixture.h"
#include "util/ssStrUtils.h"

#include <gtest/gtest.h>
#include <tuple>

// ---- the split of a planned amount ------------------------------------------

namespace {

// Whole yen as Currency, so that the case table can be written in plain integers.
Currency Yen(long long v)
{
    return Currency(v);
}

// The four amounts come in the order CASH, YOKIN, WITHDROW, DRFT, the same as the rates of ByRate,
// so the columns of a case line up.
TAgeUtiwake Split(long long Cash, long long Yokin, long long Withdrow, long long Drft)
{
    TAgeUtiwake u;
    u.CASH_GAK = Yen(Cash);
    u.YOKIN_GAK = Yen(Yokin);
    u.WITHDROW_GAK = Yen(Withdrow);
    u.DRFT_GAK = Yen(Drft);
    return u;
}

// Terms with IS_RATE 0. KND_1 and KND_2 name the two ways by code: 1 is CASH, 2 YOKIN, 3 WITHDROW,
// and 4 or more DRFT. OverPay 0 fills the first way up to MAX_GAK and gives the rest to the
// second; OverPay 1 sends the bucket as a whole to one of the two.
TRcvPayInfo ByAmount(int Knd1, int Knd2, long long MaxGak, int OverPay = 0)
{
    TRcvPayInfo t;
    t.IS_RATE = 0;
    t.KND_1 = Knd1;
    t.KND_2 = Knd2;
    t.MAX_GAK = Yen(MaxGak);
    t.OVERPAYSELKND = OverPay;
    return t;
}

// Terms with IS_RATE 1, the rates in percent. Codes and limit keep the defaults of TRcvPayInfo, as
// the rate cases expect the rates alone to decide.
TRcvPayInfo ByRate(double Cash, double Yokin, double Auto, double Drft)
{
    TRcvPayInfo t;
    t.IS_RATE = 1;
    t.CASH_RIT = Currency(Cash);
    t.YOKIN_RIT = Currency(Yokin);
    t.AUTO_RIT = Currency(Auto);
    t.DRFT_RIT = Currency(Drft);
    return t;
}

// Given is the split before the call, Amount the change, which may be negative, and Expected the
// whole split afterwards, not the difference.
struct OtherSplitCase {
    const char* Name;
    TAgeUtiwake Given;
    long long Amount;
    TRcvPayInfo Terms;
    // True pools the old split with Amount and divides the sum anew; false books Amount on top of
    // Given. With true, 700 and 300 plus an Amount of 0 become 1000 in WITHDROW_GAK when that way
    // has the rate 100.
    bool ReCalc;
    TAgeUtiwake Expected;
};

} // namespace

// For 1000 at 33.33, 33.33 and 33.34 percent the cut shares are 333 three times, which makes 999;
// the missing yen goes to the largest rate, giving 334. For 1001 at 50 and 50 both shares are cut
// to 500, and the first way takes the odd yen because the rates tie.
TEST(TDMQB_MASTER_OtherSplit, WaysFollowTheTerms)
{
    // With the limit 10000, an amount of 5000 on top of 8000 in the first way adds 2000 there and
    // 3000 to the second. Taking away runs the other way round: -5000 from 10000 and 3000 empties
    // the second way, then takes 2000 from the first and leaves 8000. In the over-limit choice a
    // bucket equal to the limit still goes to the first way.
    const OtherSplitCase cases[] = {
        // Rates: each way its share cut to yen, the remainder to the largest rate.
        {"rates, remainder to largest", Split(0, 0, 0, 0), 1000, ByRate(33.33, 33.33, 0, 33.34), true,
         Split(333, 333, 0, 334)},
        {"rates, tie goes to the first", Split(0, 0, 0, 0), 1001, ByRate(50, 50, 0, 0), true, Split(501, 500, 0, 0)},
        {"rates, negative amount", Split(600, 400, 0, 0), -1000, ByRate(60, 40, 0, 0), false, Split(0, 0, 0, 0)},
        {"rates, recalculation replaces the split", Split(700, 300, 0, 0), 0, ByRate(0, 0, 100, 0), true,
         Split(0, 0, 1000, 0)},
        // Over-limit choice: the whole bucket one way.
        {"overpay within the limit", Split(0, 0, 0, 0), 8000, ByAmount(1, 4, 10000, 1), true, Split(8000, 0, 0, 0)},
        {"overpay above the limit", Split(0, 0, 0, 0), 12000, ByAmount(1, 4, 10000, 1), true, Split(0, 0, 0, 12000)},
        {"overpay, limit equals total", Split(0, 0, 0, 0), 10000, ByAmount(3, 4, 10000, 1), true, Split(0, 0, 10000, 0)},
        // Amount limit: the first way up to MAX_GAK, the rest the second.
        {"limit split", Split(0, 0, 0, 0), 15000, ByAmount(2, 4, 10000), true, Split(0, 10000, 0, 5000)},
        {"adding fills the first way up", Split(0, 8000, 0, 0), 5000, ByAmount(2, 4, 10000), false, Split(0, 10000, 0, 3000)},
        {"first way already over the limit", Split(0, 12000, 0, 0), 500, ByAmount(2, 4, 10000), false,
         Split(0, 12000, 0, 500)},
        {"negative from the second way first", Split(0, 10000, 0, 3000), -5000, ByAmount(2, 4, 10000), false,
         Split(0, 8000, 0, 0)},
        {"negative within the second way", Split(0, 10000, 0, 3000), -1000, ByAmount(2, 4, 10000), false,
         Split(0, 10000, 0, 2000)},
        {"negative with the second way empty", Split(0, 10000, 0, 0), -4000, ByAmount(2, 4, 10000), false,
         Split(0, 6000, 0, 0)},
        {"same way twice", Split(0, 0, 0, 0), 50000, ByAmount(2, 2, 10000), true, Split(0, 50000, 0, 0)},
        {"bill codes above 3 all mean bills", Split(0, 0, 0, 0), 3000, ByAmount(1, 9, 1000), true, Split(1000, 0, 0, 2000)},
        {"recalculation starts empty", Split(5000, 0, 0, 5000), 0, ByAmount(2, 4, 100000), true, Split(0, 10000, 0, 0)},
    };
    // Built without the database fixture: the split has to come from the arguments alone.
    TDMQB_MASTER m(nullptr);
    for (const auto& c : cases) {
        const TAgeUtiwake r = m.Calc_AgeUtiwake(c.Given, Yen(c.Amount), c.Terms, c.ReCalc);
        EXPECT_EQ(r.CASH_GAK, c.Expected.CASH_GAK) << c.Name;
        EXPECT_EQ(r.YOKIN_GAK, c.Expected.YOKIN_GAK) << c.Name;
        EXPECT_EQ(r.WITHDROW_GAK, c.Expected.WITHDROW_GAK) << c.Name;
        EXPECT_EQ(r.DRFT_GAK, c.Expected.DRFT_GAK) << c.Name;
        const Currency total = r.CASH_GAK + r.YOKIN_GAK + r.WITHDROW_GAK + r.DRFT_GAK;
        const Currency given = c.Given.CASH_GAK + c.Given.YOKIN_GAK + c.Given.WITHDROW_GAK + c.Given.DRFT_GAK;
        // Nothing is lost or made up.
        EXPECT_EQ(total, given + Yen(c.Amount)) << c.Name;
    }
}

// ---- the database side ---------------------------------------------------------

class OtherBankDb : public LookupMasterDb {
protected:
    // A HistSeq of 0 marks an account that has no history row yet. The kana is the same for all
    // accounts, so a test that needs another one updates the column itself.
    void AddBank(int Seq, const QString& Name, int Kind, const QString& No, const QString& Nm = QString(),
                 int HistSeq = 0)
    {
        Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_NAME, KND_YOKIN, KOUZA_NO, KOUZA_NM, KOUZA_KANA,"
                            " BANK_HIST_SEQ) VALUES (:S, :N, :K, :NO, :NM, :KANA, :H)"),
             {Seq, Name, Kind, No, Nm, QStringLiteral("ｶﾅ"), HistSeq});
    }
};

// Rows come in BANK_SEQ order, not in the order of insertion. A line is the name filled up to 42
// bytes, a blank, the label of the kind, a blank and the account number. Kind 3 gets a label of
// full-width blanks, so the number keeps its column.
TEST_F(OtherBankDb, BankInfoPadsTheNameTo42BytesAndAppends)
{
    AddBank(2, QStringLiteral("みずほ銀行　本店"), 2, QStringLiteral("1234567"));
    AddBank(1, QStringLiteral("ABC BANK"), 3, QStringLiteral("0001"));
    AddBank(3, QStringLiteral("ゆうちょ"), 101, QStringLiteral("99"));
    TStringList banks;
    TStringList seqs;
    // An entry beforehand in both lists shows that the call appends and that the two stay
    // parallel: index 1 of both belongs to account 1.
    banks.Add(QStringLiteral("kept"));
    seqs.Add(QStringLiteral("kept"));
    EXPECT_TRUE(M()->GetBankInfo(&banks, &seqs));
    ASSERT_EQ(banks.Count(), 4);
    ASSERT_EQ(seqs.Count(), 4);
    EXPECT_EQ(banks[0], QStringLiteral("kept"));
    EXPECT_EQ(seqs[1], QStringLiteral("1"));
    EXPECT_EQ(seqs[2], QStringLiteral("2"));
    EXPECT_EQ(seqs[3], QStringLiteral("3"));
    EXPECT_EQ(banks[1], QStringLiteral("ABC BANK") + QString(34, QLatin1Char(' ')) + QStringLiteral(" 　　　　 0001"));
    // Eight full-width characters are 16 bytes: 26 blanks make 42.
    EXPECT_EQ(banks[2], QStringLiteral("みずほ銀行　本店") + QString(26, QLatin1Char(' ')) + QStringLiteral(" 普通預金 1234567"));
    // Cutting before the blank in front of the label leaves the padded name: four full-width
    // characters are 8 bytes, so 34 blanks follow.
    EXPECT_EQ(ByteLength(banks[3].left(banks[3].indexOf(QStringLiteral(" 郵便貯金")))), 42);
}

TEST_F(OtherBankDb, HistoryIsNumberedAndRepointed)
{
    AddBank(1, QStringLiteral("A銀行"), 1, QStringLiteral("111"));
    AddBank(2, QStringLiteral("B銀行"), 2, QStringLiteral("222"));
    AddBank(3, QString(), 2, QString());
    // MATCHING lets the statement work whether or not a row with BIL_SEQ 0 exists already. Account
    // 2 stands in two slots with account 1 between them, so a repointing that stops at the first
    // hit would show.
    Exec(QStringLiteral("UPDATE OR INSERT INTO QB_BLSTYLE (BIL_SEQ, BANK_SEQ1, BANK_SEQ2, BANK_SEQ3, BANK_HIST_SEQ1,"
                        " BANK_HIST_SEQ2, BANK_HIST_SEQ3) VALUES (0, 2, 1, 2, 0, 0, 0) MATCHING (BIL_SEQ)"));
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, BANK_SEQ1, BANK_SEQ2, BANK_SEQ3, BANK_HIST_SEQ1, BANK_HIST_SEQ2,"
                        " BANK_HIST_SEQ3) VALUES (5, 1, 0, 0, 0, 0, 0)"));

    EXPECT_TRUE(M()->IsNeedInsBankHist(1)) << "a named account without history";
    EXPECT_FALSE(M()->IsNeedInsBankHist(3)) << "an account without a name";
    EXPECT_FALSE(M()->IsNeedInsBankHist(99)) << "no such account";

    Conn()->StartTransaction();
    EXPECT_EQ(M()->MaintenanceBankHist(1), 1) << "the first history row is 1";
    // The number follows a row that is not committed yet, so it has to be read in the same
    // transaction.
    EXPECT_EQ(M()->MaintenanceBankHist(2), 2);
    EXPECT_EQ(M()->MaintenanceBankHist(99), 0);
    Conn()->Commit();

    EXPECT_EQ(Int(QStringLiteral("SELECT BANK_HIST_SEQ FROM QB_BANKMSTR WHERE BANK_SEQ = 1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT BANK_HIST_SEQ FROM QB_BANKMSTR WHERE BANK_SEQ = 2")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BANK_NAME FROM QB_BANKHIST WHERE BANK_HIST_SEQ = 2")).toString(),
              QStringLiteral("B銀行"));
    EXPECT_EQ(Int(QStringLiteral("SELECT BANK_SEQ FROM QB_BANKHIST WHERE BANK_HIST_SEQ = 2")), 2);
    // Style rows: every slot that prints the account follows it.
    EXPECT_EQ(Int(QStringLiteral("SELECT BANK_HIST_SEQ1 FROM QB_BLSTYLE WHERE BIL_SEQ = 0")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT BANK_HIST_SEQ2 FROM QB_BLSTYLE WHERE BIL_SEQ = 0")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT BANK_HIST_SEQ3 FROM QB_BLSTYLE WHERE BIL_SEQ = 0")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT BANK_HIST_SEQ1 FROM QB_BLSTYLE WHERE BIL_SEQ = 5")), 1);
    // A slot without an account keeps its 0.
    EXPECT_EQ(Int(QStringLiteral("SELECT BANK_HIST_SEQ2 FROM QB_BLSTYLE WHERE BIL_SEQ = 5")), 0);

    EXPECT_FALSE(M()->IsNeedInsBankHist(1)) << "history matches";
    // One column at a time: the history row stored in a round makes account and history equal
    // again, so the next round tests its own column. The name goes in by arg because SQL takes no
    // parameter for an identifier.
    for (const char* col : {"BANK_NAME", "KOUZA_NO", "KOUZA_NM", "KOUZA_KANA"}) {
        Exec(QStringLiteral("UPDATE QB_BANKMSTR SET %1 = 'X' WHERE BANK_SEQ = 1").arg(QString::fromLatin1(col)));
        EXPECT_TRUE(M()->IsNeedInsBankHist(1)) << col;
        Conn()->StartTransaction();
        const int seq = M()->MaintenanceBankHist(1);
        Conn()->Commit();
        EXPECT_GT(seq, 2);
        EXPECT_FALSE(M()->IsNeedInsBankHist(1)) << col;
    }
    Exec(QStringLiteral("UPDATE QB_BANKMSTR SET KND_YOKIN = 9 WHERE BANK_SEQ = 1"));
    EXPECT_TRUE(M()->IsNeedInsBankHist(1));
    // Older history rows stay as they were for the slips that refer to them.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KOUZA_NO FROM QB_BANKHIST WHERE BANK_HIST_SEQ = 1")).toString(),
              QStringLiteral("111"));
}

// The history row and the account's pointer to it must go back together; otherwise BANK_HIST_SEQ
// would name a row that does not exist.
TEST_F(OtherBankDb, HistoryNumberIsTakenInTheCallersTransaction)
{
    AddBank(1, QStringLiteral("A銀行"), 1, QStringLiteral("111"));
    Conn()->StartTransaction();
    EXPECT_EQ(M()->MaintenanceBankHist(1), 1);
    Conn()->Rollback();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKHIST")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT BANK_HIST_SEQ FROM QB_BANKMSTR WHERE BANK_SEQ = 1")), 0);
}

// Rates are stored in hundredths of a percent: 3333 reads as 33.33 and 1 as 0.01. The limit is
// taken unscaled.
TEST_F(OtherBankDb, PayInfoReadsTheSupplierTerms)
{
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, IS_DRF_RIT, PAY_MAX_GAK, KND_PAY1, KND_PAY2, PAY_OVERPAYSELKND,"
                        " PAY_1111_RIT, PAY_1112_RIT, PAY_AUTO_RIT, PAY_DRFT_RIT) VALUES (7, 1, 123456, 2, 4, 1, 3333,"
                        " 3333, 1, 3333)"));
    const TRcvPayInfo t = M()->Get_PayInfo(7);
    EXPECT_EQ(t.IS_RATE, 1);
    EXPECT_EQ(t.MAX_GAK, Currency(123456));
    EXPECT_EQ(t.KND_1, 2);
    EXPECT_EQ(t.KND_2, 4);
    EXPECT_EQ(t.OVERPAYSELKND, 1);
    EXPECT_EQ(t.CASH_RIT, Currency(33.33));
    EXPECT_EQ(t.YOKIN_RIT, Currency(33.33));
    EXPECT_EQ(t.AUTO_RIT, Currency(0.01));
    EXPECT_EQ(t.DRFT_RIT, Currency(33.33));

    // An unknown supplier gives zeroed terms, not an error.
    const TRcvPayInfo none = M()->Get_PayInfo(8);
    EXPECT_EQ(none.IS_RATE, 0);
    EXPECT_EQ(none.MAX_GAK, Currency());
    EXPECT_EQ(none.KND_1, 0);
    EXPECT_EQ(none.CASH_RIT, Currency());
}

TEST_F(OtherBankDb, AgeAmntReadsThePlanRowOnly)
{
    Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, CASH_GAK, YOKIN_GAK,"
                        " WITHDROW_GAK, DRFT_GAK, FB_PAY_GAK, IS_ADMIT, ADMIT_USER_ID, UPD_SEQNO) VALUES (0, 5, 0, 202405,"
                        " 20240531, 1, 2, 3, 4, 5, 1, 'BOSS', 7)"));
    Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, CASH_GAK) VALUES"
                        " (0, 5, 1, 202406, 20240630, 99)"));
    TAgeAmnt a;
    // A stale value that the read must overwrite.
    a.UPD_SEQNO = 42;
    ASSERT_TRUE(M()->Get_AgeAmnt(false, 5, 20240531, a));
    EXPECT_EQ(a.CASH_GAK, Currency(1));
    EXPECT_EQ(a.YOKIN_GAK, Currency(2));
    EXPECT_EQ(a.WITHDROW_GAK, Currency(3));
    EXPECT_EQ(a.DRFT_GAK, Currency(4));
    EXPECT_EQ(a.FB_PAY_GAK, Currency(5));
    EXPECT_EQ(a.IS_ADMIT, 1);
    EXPECT_EQ(QBFixedText(a.ADMIT_USER_ID), QStringLiteral("BOSS"));
    EXPECT_EQ(a.UPD_SEQNO, 7);

    // Each key misses in its own way: the other side of IS_TOKUISAKI, a date that only the
    // IS_KAISHU 1 row has, and an unknown partner. The record is filled before each call because a
    // miss has to clear it and not leave old amounts behind.
    for (auto key : {std::tuple{true, 5, 20240531}, std::tuple{false, 5, 20240630}, std::tuple{false, 6, 20240531}}) {
        a.CASH_GAK = Currency(9);
        a.UPD_SEQNO = 9;
        EXPECT_FALSE(M()->Get_AgeAmnt(std::get<0>(key), std::get<1>(key), std::get<2>(key), a));
        EXPECT_EQ(a.CASH_GAK, Currency());
        EXPECT_EQ(a.UPD_SEQNO, 0);
    }
}
