// The partners' balance changes and billing-party checks: the opening rows
// of a new partner, a correction that marks invoices, removes issued
// ledgers and moves plan and totals, the supplier's side without invoices,
// the two refusals of a billing party and the invoicing-target rule.
#include "masters/QBDMSIIRE.h"
#include "masters/QBDMTOKU.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "support/CoreDbFixture.h"

#include <memory>

// Fixture around one customer module. It fills the global DMQB_MASTER and replaces the message
// dialog with a hook that files each box in Boxes as "code:text", so a test can check refusals
// without a dialog waiting for an answer.
class QBDMTOKUTest : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal failure returns only from the base SetUp, so it is asked for here before the
        // lines below use the connection.
        if (HasFatalFailure())
            return;
        // The system started in April 2024: the opening month is March.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = 202404, IS_PRT_MT_TOKU = 1 WHERE REC_NO = 1"));
        // The control record was changed by plain SQL, behind DM_CTRLINFO, so it is read again
        // before the modules are built.
        DM_CTRLINFO->Refresh();
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        // The hook captures this fixture. TearDown must put the former one back before the object
        // is gone, or a later box would call into freed memory.
        FPrevHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Boxes << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return dmrOk;
        });
        Toku = std::make_unique<TDMQBDMTOKU>();
    }
    void TearDown() override
    {
        Toku.reset();
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        SetMessageDialogHook(FPrevHook);
        CoreDbFixture::TearDown();
    }
    void Exec(const QString& Sql, const QVariantList& P = {}) { Conn()->ExecSQL(Sql, P); }
    QVariant Scalar(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P); }
    // Reads the first field of the first row. A missing row gives -1, which keeps it apart from a
    // balance of 0.
    double Amount(const QString& Sql)
    {
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(Sql);
        q.Open();
        return q.Eof() ? -1.0 : q.Fields(0)->GetAsFloat();
    }
    // A partner whose billing code is its own bills itself; with another code it is a child of
    // that partner.
    void AddCustomer(int Code, int Billing)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD) VALUES (:C, :N, :B)"),
             {Code, QStringLiteral("得意先%1").arg(Code), Billing});
    }
    // A PrtYmd of 0 stands for a slip not invoiced yet, a MotoSeq of 0 for one that is in no
    // ledger.
    void AddSlip(const QString& Id, int Cstm, int Bil, int Kind, int YoteiYmd, int PrtYmd, int MotoSeq, int ProcYm)
    {
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, CSTM_CD, BIL_CSTM_CD, KND_DENPYO_INP, BIL_PRT_YOTEI_YMD,"
                            " BIL_PRT_YMD, MOTO_SEQ, PROC_YM) VALUES (:I, :C, :B, :K, :Y, :P, :M, :PM)"),
             {Id, Cstm, Bil, Kind, YoteiYmd, PrtYmd, MotoSeq, ProcYm});
    }
    int Rows(const QString& Table, const QString& Where, const QVariantList& P)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + Table + QStringLiteral(" WHERE ") + Where, P).toInt();
    }

    std::unique_ptr<TDMQBDMTOKU> Toku;
    QStringList Boxes;
    TQBMessageDialogHook FPrevHook;
};

TEST_F(QBDMTOKUTest, ANewCustomerWithoutBalanceGetsItsOpeningRowsAtZero)
{
    AddCustomer(7, 7);
    // Set to true beforehand, so that the checks for false prove that the call writes both flags.
    bool moto = true, sei = true;
    Conn()->StartTransaction();
    // The second argument is a difference, not the new balance. The call runs inside the caller's
    // transaction, which is started and committed here.
    Toku->TokuiZanChange(7, Currency(0), moto, sei);
    Conn()->Commit();
    EXPECT_FALSE(moto);
    EXPECT_FALSE(sei);
    // Even a balance of zero gets an opening invoice row, dated 0 and marked as the latest; later
    // corrections change the amount in it.
    EXPECT_EQ(Rows(QStringLiteral("QB_BLRIREKI"), QStringLiteral("BIL_CSTM_CD = 7 AND BIL_PRT_YMD = 0 AND KND_NEED_PRT = 2"
                                                                  " AND IS_LAST_BIL = 1 AND BIL_NOW_PRT_GAK = 0"),
                   {}),
              1);
    EXPECT_EQ(Rows(QStringLiteral("QB_MTRIREKI"),
                   QStringLiteral("IS_TOKUISAKI = 1 AND CSTM_CD = 7 AND CLOSE_YMD = 0 AND KND_NEED_PRT = 2 AND TOU_ZAN = 0"), {}),
              1);
    // The opening month is the one before QB_START_YM 202404, so the plan row is dated at its last
    // day, 20240331.
    EXPECT_EQ(Rows(QStringLiteral("QB_AGEAMNT"), QStringLiteral("IS_TOKUISAKI = 1 AND CSTM_CD = 7 AND IS_KAISHU = 0"
                                                                 " AND PROC_YM = 202403 AND PROC_YMD = 20240331"),
                   {}),
              1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(PROC_YM, ',') FROM (SELECT PROC_YM FROM QB_TOKUAMNT WHERE CSTM_CD = 7"
                                    " ORDER BY PROC_YM)"))
                  .toString(),
              QStringLiteral("202403,202404,202405,202406"));

    // A second change of nothing changes nothing.
    Conn()->StartTransaction();
    Toku->TokuiZanChange(7, Currency(0), moto, sei);
    Conn()->Commit();
    EXPECT_FALSE(moto);
    EXPECT_FALSE(sei);
    EXPECT_EQ(Rows(QStringLiteral("QB_BLRIREKI"), QStringLiteral("BIL_CSTM_CD = 7"), {}), 1);
    EXPECT_EQ(Rows(QStringLiteral("QB_TOKUAMNT"), QStringLiteral("CSTM_CD = 7"), {}), 4);
}

TEST_F(QBDMTOKUTest, ACorrectionMarksInvoicesDropsIssuedLedgersAndMovesPlanAndTotals)
{
    AddCustomer(3, 3);
    bool moto = false, sei = false;
    Conn()->StartTransaction();
    Toku->TokuiZanChange(3, Currency(50000), moto, sei);
    Conn()->Commit();
    // Two printed invoices, two issued ledgers, slips printed in a ledger.
    Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, KND_NEED_PRT) VALUES (100, 3, 20240430, 0)"));
    Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, KND_NEED_PRT) VALUES (101, 3, 20240531, 0)"));
    Exec(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD) VALUES (100, 1, 3, 20240430)"));
    Exec(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD) VALUES (101, 1, 3, 20240531)"));
    // The supplier with the same code 3 has a ledger of the same day; only IS_TOKUISAKI tells the
    // two apart.
    Exec(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD) VALUES (102, 0, 3, 20240531)"));
    AddSlip(QStringLiteral("U1"), 3, 3, 2, 20240430, 20240430, 100, 202404);
    AddSlip(QStringLiteral("U2"), 3, 3, 2, 20240531, 20240531, 101, 202405);
    // Customer 4's slip shares ledger number 101 with U2, so clearing slips by that number alone
    // would reach it as well.
    AddSlip(QStringLiteral("U3"), 4, 4, 2, 20240531, 20240531, 101, 202405);

    // 50,000 -> 30,000.
    Conn()->StartTransaction();
    Toku->TokuiZanChange(3, Currency(-20000), moto, sei);
    Conn()->Commit();
    // Now that issued ledgers and printed invoices are touched, both flags come back true; for a
    // partner with opening rows only they were false.
    EXPECT_TRUE(moto);
    EXPECT_TRUE(sei);
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT BIL_NOW_PRT_GAK FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 3 AND BIL_PRT_YMD = 0")),
                     30000.0);
    EXPECT_EQ(Rows(QStringLiteral("QB_BLRIREKI"), QStringLiteral("BIL_CSTM_CD = 3 AND BIL_PRT_YMD > 0 AND KND_NEED_PRT = 1"), {}),
              2);
    // Rows 100 and 101 are gone. The row dated 0 carries the balance and has to stay.
    EXPECT_EQ(Rows(QStringLiteral("QB_MTRIREKI"), QStringLiteral("IS_TOKUISAKI = 1 AND CSTM_CD = 3"), {}), 1)
        << "only the opening ledger row stays";
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT TOU_ZAN FROM QB_MTRIREKI WHERE IS_TOKUISAKI = 1 AND CSTM_CD = 3")), 30000.0);
    EXPECT_EQ(Rows(QStringLiteral("QB_MTRIREKI"), QStringLiteral("IS_TOKUISAKI = 0 AND CSTM_CD = 3"), {}), 1)
        << "the supplier 3's ledger is not the customer's";
    // U1 and U2 pointed to the removed ledgers; back at 0 they count as being in no ledger again.
    EXPECT_EQ(Rows(QStringLiteral("QB_URDENPYO"), QStringLiteral("CSTM_CD = 3 AND MOTO_SEQ = 0"), {}), 2);
    EXPECT_EQ(Rows(QStringLiteral("QB_URDENPYO"), QStringLiteral("CSTM_CD = 4 AND MOTO_SEQ = 101"), {}), 1);
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 1 AND CSTM_CD = 3")), 30000.0);
    // A change of the opening balance runs through the four months, each at 30,000, which makes
    // 120,000 in sum.
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT SUM(URK_TOU_ZAN) FROM QB_TOKUAMNT WHERE CSTM_CD = 3")), 4 * 30000.0);
}

TEST_F(QBDMTOKUTest, TheSupplierSideMovesLedgerPlanAndTotalsButHasNoInvoices)
{
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (5, '仕入先5')"));
    TDMQBDMSIIRE siire;
    bool moto = true;
    Conn()->StartTransaction();
    siire.KaiKakeZanChange(5, Currency(1000), moto);
    Conn()->Commit();
    EXPECT_FALSE(moto);
    EXPECT_EQ(Rows(QStringLiteral("QB_BLRIREKI"), QStringLiteral("BIL_CSTM_CD = 5"), {}), 0);
    EXPECT_EQ(Rows(QStringLiteral("QB_MTRIREKI"), QStringLiteral("IS_TOKUISAKI = 0 AND CSTM_CD = 5 AND TOU_ZAN = 1000"), {}), 1);
    EXPECT_EQ(Rows(QStringLiteral("QB_AGEAMNT"), QStringLiteral("IS_TOKUISAKI = 0 AND CSTM_CD = 5 AND TRD_GAK = 1000"), {}), 1);
    EXPECT_EQ(Rows(QStringLiteral("QB_SIREAMNT"), QStringLiteral("CSTM_CD = 5 AND KAK_TOU_ZAN = 1000"), {}), 4);
    EXPECT_EQ(Rows(QStringLiteral("QB_TOKUAMNT"), QStringLiteral("CSTM_CD = 5"), {}), 0);

    Exec(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD) VALUES (50, 0, 5, 20240430)"));
    Exec(QStringLiteral("INSERT INTO QB_SIDENPYO (DENPYO_ID, CSTM_CD, MOTO_SEQ) VALUES ('S1', 5, 50)"));
    Conn()->StartTransaction();
    // 1,000 - 400 = 600 in each of the four months. The ledger numbered 50 is an issued one, so
    // slip S1 is released from it and moto turns true.
    siire.KaiKakeZanChange(5, Currency(-400), moto);
    Conn()->Commit();
    EXPECT_TRUE(moto);
    EXPECT_EQ(Rows(QStringLiteral("QB_SIDENPYO"), QStringLiteral("CSTM_CD = 5 AND MOTO_SEQ = 0"), {}), 1);
    EXPECT_EQ(Rows(QStringLiteral("QB_SIREAMNT"), QStringLiteral("CSTM_CD = 5 AND KAK_TOU_ZAN = 600"), {}), 4);
    EXPECT_TRUE(siire.Exist_SiDenpyo_Siire(5));
    EXPECT_FALSE(siire.Exist_SiDenpyo_Siire(6));
}

TEST_F(QBDMTOKUTest, ABillingPartyCannotBeAChildAndAChildCannotBill)
{
    AddCustomer(1, 1);
    AddCustomer(2, 1); // a child of 1
    AddCustomer(3, 3);
    // Customer 1 has child 2, so it cannot go under 3. In the next call 2 is itself a child of 1
    // and cannot bill for 3.
    EXPECT_FALSE(Toku->CheckOyako1(1, 3, Currency(0), false));
    EXPECT_FALSE(Toku->CheckOyako1(3, 2, Currency(0), false));
    ASSERT_EQ(Boxes.size(), 2);
    EXPECT_EQ(Boxes.at(0), QStringLiteral("201:親得意先（請求先）を子得意先（納品先）にすることはできません。"));
    EXPECT_EQ(Boxes.at(1), QStringLiteral("202:子得意先（納品先）を親得意先（請求先）にすることはできません。"));
    EXPECT_TRUE(Toku->Exist_Child(1));
    // Customer 3's own row names 3 as its billing party, and that does not count as a child.
    EXPECT_FALSE(Toku->Exist_Child(3));
}

TEST_F(QBDMTOKUTest, TheInformationNamesWhatIsStillToPrintAndLedgersOnlyWhenPrinted)
{
    AddCustomer(1, 1);
    AddCustomer(3, 3);
    AddSlip(QStringLiteral("U1"), 3, 3, 2, 20240430, 0, 0, 202404); // not invoiced, in no ledger
    // A check that passes can still show a box: code 0 comes with information, 201 and 202 with a
    // refusal.
    ASSERT_TRUE(Toku->CheckOyako1(3, 1, Currency(0), false));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.at(0).contains(QStringLiteral("請求書未印刷の取引があります")));
    EXPECT_TRUE(Boxes.at(0).contains(QStringLiteral("元帳未印刷の取引があります")));
    EXPECT_TRUE(Boxes.at(0).startsWith(QStringLiteral("0:  当得意先は子得意先（納品先）になり")));

    Boxes.clear();
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_PRT_MT_TOKU = 0 WHERE REC_NO = 1"));
    // This module is built after the switch has gone to 0. The slip in no ledger is still there,
    // but the text about ledgers is left out.
    TDMQBDMTOKU noLedgers;
    ASSERT_TRUE(noLedgers.CheckOyako1(3, 1, Currency(0), false));
    EXPECT_FALSE(Boxes.at(0).contains(QStringLiteral("元帳")));

    Boxes.clear();
    // With the last argument true the box has another text and names nothing unprinted, although
    // U1 is still open.
    ASSERT_TRUE(Toku->CheckOyako1(3, 1, Currency(0), true));
    EXPECT_TRUE(Boxes.at(0).startsWith(QStringLiteral("0:  親得意先（請求先）を変更しても")));
    EXPECT_FALSE(Boxes.at(0).contains(QStringLiteral("未印刷")));
}

TEST_F(QBDMTOKUTest, AChildIsAnInvoicingTargetOnlyWhileSomethingIsLeftToInvoice)
{
    AddCustomer(1, 1);
    AddCustomer(2, 1);
    EXPECT_TRUE(Toku->CheckBilTarget(1, 1, Currency(0))) << "bills itself";
    // Child 2 has no balance, invoice or slip at this point; the steps below add one reason at a
    // time.
    EXPECT_FALSE(Toku->CheckBilTarget(2, 1, Currency(0)));
    EXPECT_TRUE(Toku->CheckBilTarget(2, 1, Currency(5)));

    Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, KND_NEED_PRT, IS_LAST_BIL)"
                        " VALUES (1, 2, 20240331, 1, 1)"));
    EXPECT_TRUE(Toku->CheckBilTarget(2, 1, Currency(0))) << "a latest invoice to print again";
    Exec(QStringLiteral("DELETE FROM QB_BLRIREKI"));

    AddSlip(QStringLiteral("U1"), 2, 2, 2, 20240331, 0, 0, 202403);
    EXPECT_TRUE(Toku->CheckBilTarget(2, 1, Currency(0))) << "a slip not invoiced yet";
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET BIL_PRT_YMD = 20240331"));
    EXPECT_FALSE(Toku->CheckBilTarget(2, 1, Currency(0))) << "invoiced before the current month";
    // Only the month changes, to the current 202404, and that alone makes the slip count although
    // it is invoiced.
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET PROC_YM = 202404"));
    EXPECT_TRUE(Toku->CheckBilTarget(2, 1, Currency(0))) << "an invoice slip of the current month";

    // Stores what it is given: false goes into the master even though the check has just answered
    // true.
    Toku->UpdateIsBilTarget(2, false);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_BIL_TARGET FROM QB_TOKUMSTR WHERE CSTM_CD = 2")).toInt(), 0);
    EXPECT_TRUE(Toku->Exist_UrDenpyo_Tokui(2));
    EXPECT_FALSE(Toku->Exist_UrDenpyo_Tokui(1));
}
