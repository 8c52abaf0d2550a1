// The payments made count against the payment plan: a part payment takes
// its amount off the earliest open plan (not off an approved one), shows as
// a line of the payment slip, leaves the open amount (plans less payments)
// as it was, and comes back when the payment or the purchase is corrected
// away.
#include "links/QBDMRvPayPlan.h"
#include "links/QBPayPlanSettle.h"

#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "support/CoreDbFixture.h"

#include <gtest/gtest.h>

TEST(PlanPaymentTakes, EarliestPlansFirstAndNeverMoreThanAPlanOrThePayments)
{
    struct Case {
        const char* Name;
        QList<TPlanOpen> Plans;
        qint64 Paid;
        QList<qint64> Takes;
    } cases[] = {
        {"part payment", {{20270201, 18150}}, 10000, {10000}},
        {"over two plans", {{20270201, 5000}, {20270301, 8000}}, 10000, {5000, 5000}},
        {"more than owed", {{20270201, 5000}, {20270301, 8000}}, 20000, {5000, 8000}},
        {"nothing paid", {{20270201, 5000}}, 0, {0}},
        {"payments corrected away", {{20270201, 5000}}, -3000, {0}},
        {"a plan below zero takes nothing", {{20270201, -3000}, {20270301, 8000}}, 4000, {0, 4000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanPaymentTakes(c.Plans, c.Paid), c.Takes) << c.Name;
}

class PlanSettle : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Master = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = Master;
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages << R.Text;
            return dmrOk;
        });
        // Supplier 1 is paid by deposit transfer.
        sql(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, KND_PAY1, KND_PAY2) VALUES (1, '仕入先', 2, 2)"));
        // A purchase of 18,150 due on Monday 2027-02-01 (its month end was
        // a Sunday), a cash plan of 3,000 already approved on 01-29, and a
        // payment slip of 10,000 of 2026-12-20.
        slip(10, 6, 20261215);
        slip(20, 8, 20261220);
        head(20270201, 18150, 0);
        line(10, 0, 20270201, 18150);
        sql(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK, CASH_GAK, "
                           "IS_ADMIT) VALUES (0, 1, 0, 202701, 20270129, 3000, 3000, 1)"));
        sql(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK) VALUES "
                           "(0, 1, 1, 202612, 20261220, 10000)"));
    }
    void TearDown() override
    {
        SetMessageDialogHook(OldHook);
        DMQB_MASTER = nullptr;
        delete Master;
        CoreDbFixture::TearDown();
    }
    void sql(const QString& S, const QVariantList& P = {}) { Conn()->ExecSQL(S, P); }
    void slip(int Seq, int Kind, int Ymd)
    {
        sql(QStringLiteral("INSERT INTO QB_SIDENPYO (DENPYO_ID, DENPYO_SEQ, CSTM_CD, SLIP_NO, TRD_YMD, KND_DENPYO_INP, "
                           "DENPYO_OTLN) VALUES (:ID, :S, 1, :NO, :T, :K, '')"),
            {QStringLiteral("ID%1").arg(Seq), Seq, QString::number(Seq), Ymd, Kind});
    }
    void head(int Ymd, qint64 Gak, int Admit)
    {
        sql(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK, YOKIN_GAK, "
                           "IS_ADMIT) VALUES (0, 1, 0, :YM, :Y, :G, :G2, :A)"),
            {Ymd / 100, Ymd, double(Gak), double(Gak), Admit});
    }
    void line(int Seq, int Minus, int Ymd, qint64 Gak)
    {
        sql(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD, YOTEI_GAK) "
                           "VALUES (0, 1, :S, :M, :Y, :G)"),
            {Seq, Minus, Ymd, double(Gak)});
    }
    qint64 yen(const QString& S, const QVariantList& P = {}) { return qint64(Conn()->ExecSQLScalar(S, P).toDouble()); }
    // Plan and split of a date, "TRD_GAK/YOKIN_GAK/CASH_GAK/UPD_SEQNO".
    QString plan(int Ymd)
    {
        const QVariantList p{Ymd};
        return QStringLiteral("%1/%2/%3/%4")
            .arg(yen(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_KAISHU = 0 AND PROC_YMD = :Y"), p))
            .arg(yen(QStringLiteral("SELECT YOKIN_GAK FROM QB_AGEAMNT WHERE IS_KAISHU = 0 AND PROC_YMD = :Y"), p))
            .arg(yen(QStringLiteral("SELECT CASH_GAK FROM QB_AGEAMNT WHERE IS_KAISHU = 0 AND PROC_YMD = :Y"), p))
            .arg(yen(QStringLiteral("SELECT UPD_SEQNO FROM QB_AGEAMNT WHERE IS_KAISHU = 0 AND PROC_YMD = :Y"), p));
    }
    qint64 paidRow() { return yen(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_KAISHU = 1")); }
    // What the supplier still owes by the plans: plans less payments.
    qint64 open()
    {
        return yen(QStringLiteral("SELECT SUM(CASE WHEN IS_KAISHU = 0 THEN TRD_GAK ELSE -TRD_GAK END) FROM QB_AGEAMNT"));
    }
    int paymentLines()
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI WHERE DENPYO_SEQ = 20")).toInt();
    }

    TDMQB_MASTER* Master = nullptr;
    TQBMessageDialogHook OldHook;
    QStringList Messages;
};

TEST_F(PlanSettle, APartPaymentLeavesTheBalanceToPay)
{
    ASSERT_EQ(open(), 11150);
    ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1"))) << Messages.join(u'|').toStdString();
    EXPECT_EQ(plan(20270201), QStringLiteral("8150/8150/0/1"));
    // The approved plan is the cashier's: payments leave it alone.
    EXPECT_EQ(plan(20270129), QStringLiteral("3000/0/3000/0"));
    EXPECT_EQ(paidRow(), 0);
    EXPECT_EQ(open(), 11150);
    // The plan's lines: the purchase and the payment slip, netting to the plan.
    TDMQBDMRvPayPlan dm;
    TssStringGrid* g = dm.MakeDetailGrid(0, 1, 20270201);
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtNet, 1), QStringLiteral("8,150"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtSlipNo, 3), QStringLiteral("20"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtNet, 3), QStringLiteral("-10,000"));
    // Counted once: a second run changes nothing.
    ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1")));
    EXPECT_EQ(plan(20270201), QStringLiteral("8150/8150/0/1"));
    EXPECT_EQ(paidRow(), 0);
}

TEST_F(PlanSettle, WhatACorrectionTakesAwayComesBack)
{
    struct Case {
        const char* Name;
        QString Correction;
        QString Plan;
        qint64 Paid;
    } cases[] = {
        // The payment deleted: the plan asks for the whole purchase again.
        {"payment deleted", QStringLiteral("UPDATE QB_AGEAMNT SET TRD_GAK = TRD_GAK - 10000 WHERE IS_KAISHU = 1"),
         QStringLiteral("18150/18150/0/2"), 0},
        // The purchase deleted: nothing is owed, the payment stands paid
        // in advance.
        {"purchase deleted",
         QStringLiteral("UPDATE QB_AGEAMNT SET TRD_GAK = TRD_GAK - 18150, YOKIN_GAK = YOKIN_GAK - 18150 WHERE IS_KAISHU = 0 "
                        "AND PROC_YMD = 20270201"),
         QStringLiteral("0/0/0/2"), 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1")));
        const qint64 owed = open();
        sql(c.Correction);
        const qint64 corrected = open();
        ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1"))) << Messages.join(u'|').toStdString();
        EXPECT_EQ(plan(20270201), c.Plan);
        EXPECT_EQ(paidRow(), c.Paid);
        EXPECT_EQ(paymentLines(), 0);
        EXPECT_EQ(open(), corrected);
        EXPECT_NE(owed, corrected);
    }
}
