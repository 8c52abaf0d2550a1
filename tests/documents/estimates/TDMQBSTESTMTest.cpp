// The estimate writer on a company database, through the slip model's
// estimate store (transaction, lock row) as the input screen uses it.
#include "documents/estimates/TDMQBSTESTM.h"
#include "slips/TDMQBPRMSLIP_Fixture.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "shell/QBDBErrors.h"

namespace {

// Drives estimates through the slip model's store calls against a company database and compares
// what was written: slips and their lines, monthly totals and numbering counters. A test fills
// record 0 through Estimate, calls Call_EstmRN for a new estimate, Call_EstmCR for a correction or
// Call_EstmDL for a deletion, then reads the tables with SQL. The store puts the key it assigned
// back into record 0, and later steps take it from there to address the same estimate. Control row
// settings decide whether staff totals are kept and which counter follows the estimate numbers, so
// a test sets them before it stores.
class EstmWriter : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        // A fatal assertion in the base SetUp leaves that function alone, so the failure has to be
        // asked for here before anything uses the connection or the model.
        if (HasFatalFailure())
            return;
        TDMQBSTESTM::InstallEstmWriter();
        TDMQBPRMSLIP::SetEstmLogWriter(nullptr);
        // The function captures this fixture, so TearDown has to put the earlier one back before
        // the object is gone.
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Text) { Errors << Text; });
        Ctrl(QStringLiteral("IS_USE_TANTO"), 1);
    }
    void TearDown() override
    {
        SetQBErrorBoxFunc(FOldErrorBox);
        TDMQBPRMSLIP_Store::SetEstmWriter({});
        SlipModelDb::TearDown();
    }
    // Record 0 of the model: an estimate of customer Cstm and staff Tanto,
    // net amount Net (no tax apart), one line.
    void Estimate(int Seq, int Cstm, int Tanto, int Dlv, int Net, const QString& No = QString())
    {
        // Clearing first and loading the defaults again keeps lines and keys of a previous
        // Estimate call out of record 0.
        M->ClearSlipList();
        M->SetDefaultData();
        TSlip_Rec S = M->GetSlipRec(0);
        // Seq 0 stands for an estimate without a key, which the store then numbers; a correction
        // or deletion passes the key it was stored under.
        S.EST_SEQ = Seq;
        StrToFixed(S.EST_NO, 6, No);
        S.EST_YMD = 20240415;
        S.CSTM_CD = Cstm;
        S.TANTO_CD = Tanto;
        S.DLV_YMD = Dlv;
        S.EST_GOKEI_GAK = Currency(Net);
        S.EST_CMTX_GAK = Currency(0);
        // The tab here and the one in the goods name are deliberate: the first test expects blanks
        // in their place in the tables.
        StrToFixed(S.EST_KENMEI, 32, QStringLiteral("件名\tあり"));
        TMeisai_Rec L{};
        L.MEISAI_NO = 1;
        L.TRADE_SEQ = 1;
        StrToFixed(L.GOODS_CD, 16, QStringLiteral("G1"));
        StrToFixed(L.GOODS_NM, 40, QStringLiteral("商品\t一"));
        L.TRD_SU = Currency(10);
        L.TRD_PRC1 = Currency(440);
        L.TRD_GAK = Currency(Net);
        L.CMTX_RIT = Currency(10);
        L.IRI_SU = Currency(12);
        MeisaiList_Add(S.Meisai_List, L);
        // S is a local record, so the slip fields set above reach the model with this call.
        M->UpdateSlipRec(0, S);
    }
    int Int(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toInt(); }
    // Totals are kept per month (Ym as year and month), per kind (1 for customers, 2 for staff)
    // and per customer or staff code.
    double Gak(int Ym, int Knd, int Key)
    {
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT EST_GAK FROM QB_ESTMAMNT WHERE PROC_YM = :Y AND KND_REC = :K AND KEY_CD = :C"),
                            {Ym, Knd, Key})
            .toDouble();
    }
    // Returns the raw QVariant, because toInt gives 0 both for a row that counts 0 and for no row;
    // isValid tells the two apart.
    QVariant Cnt(int Ym, int Knd, int Key)
    {
        return Conn()->ExecSQLScalar(
            QStringLiteral("SELECT EST_CNT FROM QB_ESTMAMNT WHERE PROC_YM = :Y AND KND_REC = :K AND KEY_CD = :C"),
            {Ym, Knd, Key});
    }
    int StoredSeq() { return M->GetSlipRec(0).EST_SEQ; }

    QStringList Errors;
    TQBErrorBoxFunc FOldErrorBox;
};

TEST_F(EstmWriter, KeysStayAboveDeletedEstimatesAndLinesKeepTheirUnits)
{
    Estimate(0, 1, 5, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmRN());
    EXPECT_EQ(StoredSeq(), 1);
    EXPECT_EQ(MeisaiList_Get(M->GetSlipRec(0).Meisai_List, 0).EST_SEQ, 1);
    Estimate(0, 1, 5, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmRN());
    ASSERT_EQ(StoredSeq(), 2);
    // The deletion finds its estimate by the key in record 0, so the record is rebuilt with key 2
    // first.
    Estimate(2, 1, 5, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmDL());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO WHERE EST_SEQ = 2")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESMEISAI WHERE EST_SEQ = 2")), 0);
    Estimate(0, 1, 5, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmRN());
    // Key 2 is free again and the highest stored key is 1, yet the next estimate gets 3: numbering
    // follows MAX_EST_SEQ in the control row and not the rows that are left.
    EXPECT_EQ(StoredSeq(), 3);
    EXPECT_EQ(Int(QStringLiteral("SELECT MAX_EST_SEQ FROM QB_CTRLINFO")), 3);

    // Quantity, price and pieces per case as ten-thousandths, the rate in
    // hundredths of a percent; tabs become blanks.
    EXPECT_EQ(Int(QStringLiteral("SELECT TRD_SU FROM QB_ESMEISAI WHERE EST_SEQ = 3")), 100000);
    // 440 times 10000 is 4400000; the 12 pieces per case become 120000 in the same way.
    EXPECT_EQ(Int(QStringLiteral("SELECT TRD_PRC1 FROM QB_ESMEISAI WHERE EST_SEQ = 3")), 4400000);
    EXPECT_EQ(Int(QStringLiteral("SELECT IRI_SU FROM QB_ESMEISAI WHERE EST_SEQ = 3")), 120000);
    // 10 percent in hundredths of a percent is 1000.
    EXPECT_EQ(Int(QStringLiteral("SELECT CMTX_RIT FROM QB_ESMEISAI WHERE EST_SEQ = 3")), 1000);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT GOODS_NM FROM QB_ESMEISAI WHERE EST_SEQ = 3")).toString(),
              QStringLiteral("商品 一"));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT EST_KENMEI FROM QB_ESDENPYO WHERE EST_SEQ = 3")).toString(),
              QStringLiteral("件名 あり"));
    // Read back by the model, the units come back as they were.
    M->ReadEstData(3);
    const TMeisai_Rec L = MeisaiList_Get(M->GetSlipRec(0).Meisai_List, 0);
    EXPECT_EQ(L.TRD_SU, Currency(10));
    EXPECT_EQ(L.TRD_PRC1, Currency(440));
    EXPECT_EQ(L.CMTX_RIT, Currency(10));
}

TEST_F(EstmWriter, CorrectionIntoAnotherMonthMovesTheTotals)
{
    Estimate(0, 1, 5, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmRN());
    const int seq = StoredSeq();
    EXPECT_EQ(Cnt(202404, 1, 1).toInt(), 1);
    EXPECT_DOUBLE_EQ(Gak(202404, 1, 1), 1000);
    EXPECT_EQ(Cnt(202404, 2, 5).toInt(), 1);

    // The delivery date picks the month of the totals. The estimate date stays 20240415, yet the
    // amount moves to 202405: April goes from 1000 to 0 and May from nothing to 3000.
    Estimate(seq, 1, 5, 20240515, 3000);
    ASSERT_TRUE(M->Call_EstmCR());
    EXPECT_EQ(StoredSeq(), seq);
    EXPECT_EQ(Cnt(202404, 1, 1).toInt(), 0);
    EXPECT_DOUBLE_EQ(Gak(202404, 1, 1), 0);
    EXPECT_EQ(Cnt(202405, 1, 1).toInt(), 1);
    EXPECT_DOUBLE_EQ(Gak(202405, 1, 1), 3000);
    EXPECT_EQ(Cnt(202405, 2, 5).toInt(), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 1);

    // Without a delivery date nothing is counted: the correction only removes.
    Estimate(seq, 1, 5, 0, 3000);
    // The earlier version counted once in May, so taking it out leaves 1 - 1 = 0, and date 0 names
    // no month to add to.
    ASSERT_TRUE(M->Call_EstmCR());
    EXPECT_EQ(Cnt(202405, 1, 1).toInt(), 0);
}

TEST_F(EstmWriter, RemovalWithoutTotalsRowCreatesANegativeRow)
{
    Estimate(0, 2, 5, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmRN());
    // With the totals emptied, the deletion finds no row to subtract from and has to insert one,
    // which starts at -1 and -1000.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESTMAMNT"));
    // StoredSeq is evaluated before Estimate clears the model, so the key is still there to be
    // passed on.
    Estimate(StoredSeq(), 2, 5, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmDL());
    EXPECT_EQ(Cnt(202404, 1, 2).toInt(), -1);
    EXPECT_DOUBLE_EQ(Gak(202404, 1, 2), -1000);
    // The table was emptied above and one customer is involved, so kind 1 alone picks out the
    // single row.
    EXPECT_DOUBLE_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT EST_UR_GAK FROM QB_ESTMAMNT WHERE KND_REC = 1")).toDouble(), 0);
}

TEST_F(EstmWriter, WithoutStaffUseNoStaffRowIsTouched)
{
    Estimate(0, 1, 7, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmRN());
    ASSERT_EQ(Cnt(202404, 2, 7).toInt(), 1);
    // The estimate was counted for staff 7 while staff use was on. Deleting it with the switch off
    // takes it from the customer's total and leaves the staff count at 1.
    Ctrl(QStringLiteral("IS_USE_TANTO"), 0);
    Estimate(StoredSeq(), 1, 7, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmDL());
    EXPECT_EQ(Cnt(202404, 2, 7).toInt(), 1);
    EXPECT_EQ(Cnt(202404, 1, 1).toInt(), 0);
    Estimate(0, 1, 8, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmRN());
    // Asks for the row itself, since a count of 0 would also pass if a staff row had been created.
    EXPECT_FALSE(Cnt(202404, 2, 8).isValid());
}

// Staff use switched on another workstation after this one read the
// control row: the next store follows the row as it stands.
TEST_F(EstmWriter, StaffRowsFollowTheControlRowAsStored)
{
    struct {
        int Cached, Stored;
        bool StaffRow;
    } cases[] = {{1, 0, false}, {0, 1, true}};
    int tanto = 30;
    for (const auto& c : cases) {
        Ctrl(QStringLiteral("IS_USE_TANTO"), c.Cached);
        // Plain SQL changes the row behind the back of the control data this program has already
        // read, which is how a change from another workstation looks.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = :V"), {c.Stored});
        // A fresh staff code per case (31, then 32) makes sure that a row found afterwards comes
        // from this store.
        ++tanto;
        Estimate(0, 1, tanto, 20240415, 1000);
        ASSERT_TRUE(M->Call_EstmRN());
        EXPECT_EQ(Cnt(202404, 2, tanto).isValid(), c.StaffRow) << c.Cached << "->" << c.Stored;
        if (c.StaffRow) {
            EXPECT_EQ(Cnt(202404, 2, tanto).toInt(), 1);
        }
    }
}

// A correction or deletion whose stored estimate vanished meanwhile rolls
// back with "すでに削除されています。" instead of writing an estimate without key.
TEST_F(EstmWriter, VanishedEstimateFailsTheStore)
{
    Estimate(0, 1, 5, 20240415, 1000);
    ASSERT_TRUE(M->Call_EstmRN());
    const int seq = StoredSeq();
    // Slip and lines are removed directly, past the writer, so the April totals still hold their
    // count of 1.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESDENPYO"));
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESMEISAI"));
    for (const char* mode : {"CR", "DEL"}) {
        Errors.clear();
        // The May date makes a leftover visible: if the totals were changed without a rollback,
        // April would lose its count or a May row would appear.
        Estimate(seq, 1, 5, 20240515, 2000);
        const bool ok = QLatin1String(mode) == QLatin1String("CR") ? M->Call_EstmCR() : M->Call_EstmDL();
        EXPECT_FALSE(ok) << mode;
        ASSERT_EQ(Errors.size(), 1) << mode;
        EXPECT_TRUE(Errors[0].contains(QStringLiteral("すでに削除されています。"))) << mode;
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0) << mode;
        EXPECT_EQ(Cnt(202404, 1, 1).toInt(), 1) << mode; // the rollback kept the totals
        EXPECT_FALSE(Cnt(202405, 1, 1).isValid()) << mode;
    }
}

TEST_F(EstmWriter, CompanyNumberingOnlyAdvances)
{
    Ctrl(QStringLiteral("KND_EST_SLIPNO"), 1);
    // The cases share this counter and run in order: the first moves it from 000050 to 000051, and
    // the others are measured against that value.
    Ctrl(QStringLiteral("EST_NO"), QStringLiteral("000050"));
    struct Case {
        const char* No;
        const char* After;
    } cases[] = {
        {"000051", "000051"},             // six digits above: advances
        {"A00012", "000051"},             // not six digits: stays
        {"000010", "000051"},             // below the last number: stays
        {"\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90\xef\xbc\x96\xef\xbc\x90", "000051"}, // full-width
    };
    for (const Case& c : cases) {
        Estimate(0, 1, 5, 20240415, 100, QString::fromUtf8(c.No).left(6));
        ASSERT_TRUE(M->Call_EstmRN()) << c.No;
        // The number is stored on the estimate as entered, even when it leaves the counter alone.
        EXPECT_EQ(Text(M->GetSlipRec(0).EST_NO), QString::fromUtf8(c.No).left(6));
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT EST_NO FROM QB_CTRLINFO")).toString(),
                  QString::fromLatin1(c.After))
            << c.No;
    }
    // A correction never moves the counter.
    Estimate(StoredSeq(), 1, 5, 20240415, 100, QStringLiteral("000099"));
    // 000099 lies above the counter and has six digits, so a new estimate would advance it; here
    // the mode alone holds it back.
    ASSERT_TRUE(M->Call_EstmCR());
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT EST_NO FROM QB_CTRLINFO")).toString(), QStringLiteral("000051"));
}

TEST_F(EstmWriter, UserNumberingWritesTheUsersRow)
{
    Ctrl(QStringLiteral("KND_EST_SLIPNO"), 2);
    // Removing the user's row first leaves exactly one, with a known last number, for the step
    // from 000007 to 000008.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_PSWDMSTR WHERE USER_ID = 'USER1'"));
    Row(QStringLiteral("QB_PSWDMSTR"), {{QStringLiteral("USER_ID"), QStringLiteral("USER1")},
                                         {QStringLiteral("EST_NO"), QStringLiteral("000007")}});
    Estimate(0, 1, 5, 20240415, 100, QStringLiteral("000008"));
    ASSERT_TRUE(M->Call_EstmRN());
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT EST_NO FROM QB_PSWDMSTR WHERE USER_ID = 'USER1'")).toString(),
              QStringLiteral("000008"));
}

TEST_F(EstmWriter, ImportedEstimateRewritesItsWorkRows)
{
    Row(QStringLiteral("QB_WKESDEN"), {{QStringLiteral("DATA_SEQ"), 4}, {QStringLiteral("EST_SEQ"), 70},
                                        {QStringLiteral("KND_TEMPDATA"), 1}});
    Estimate(70, 1, 5, 20240415, 500);
    TSlip_Rec S = M->GetSlipRec(0);
    S.DATA_SEQ = 4;
    // The key from the import goes here, and with DATA_SEQ it addresses the work row 4/70. EST_SEQ
    // is set to 0 below so that the store assigns a key of its own.
    S.WK_READ_EST_SEQ = 70;
    S.KND_TEMPDATA = 1;
    S.EST_SEQ = 0;
    M->UpdateSlipRec(0, S);
    ASSERT_TRUE(M->Call_ReadEstmRN());
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_TEMPDATA FROM QB_ESDENPYO WHERE EST_SEQ = 1")), 0);
    // The work row keeps its imported key 70 and records the real key 1 beside it, so the two
    // estimates stay linked.
    EXPECT_EQ(Int(QStringLiteral("SELECT REAL_EST_SEQ FROM QB_WKESDEN WHERE DATA_SEQ = 4 AND EST_SEQ = 70")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_DATA_UPDATE FROM QB_WKESDEN WHERE DATA_SEQ = 4 AND EST_SEQ = 70")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_TEMPDATA FROM QB_WKESDEN WHERE DATA_SEQ = 4 AND EST_SEQ = 70")), 1);
    // The test inserted no work line, so the one found here was written by the store.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_WKESMEI WHERE DATA_SEQ = 4 AND EST_SEQ = 70")), 1);
}

TEST_F(EstmWriter, UnknownModeWritesNothing)
{
    Estimate(0, 1, 5, 20240415, 100);
    TSlip_Rec S = M->GetSlipRec(0);
    TDMQBSTESTM DM(nullptr);
    // The writer is called directly, without the model's store around it, so the test opens the
    // transaction itself. It commits instead of rolling back, so that anything written for the
    // unknown mode would show in the count.
    Conn()->StartTransaction();
    DM.MakeESDen(M, S, QStringLiteral("XX"));
    Conn()->Commit();
    EXPECT_EQ(DM.Mode(), QStringLiteral("XX"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
}

} // namespace
