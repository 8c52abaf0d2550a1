// A company whose payments were counted against the payment plans while the
// counting still took the amounts off the plans' totals and off the payment
// rows gets the posted totals back by its conversion: each plan the sum of
// its payment lines, the supplier's latest payment row what all its payment
// lines took. Ways of paying, purchase lines and other suppliers stay.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PaymentPlanTotalsStep, PlansAndPaymentRowsGetBackWhatTheCountingTook)
{
    int before = -1;
    for (size_t i = 0; i < SchemaSteps().size(); ++i)
        if (SchemaSteps()[i].Name == QLatin1String("payment_plans_posted_totals.sql"))
            before = QB_SCHEMA_BASE_VERSION + int(i);
    ASSERT_GE(before, QB_SCHEMA_BASE_VERSION);
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/plantotals-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    auto copy = OpenCompanyCopy(dir.path(), before);
    TFDConnection& conn = *copy;
    auto exec = [&conn](const QString& Sql, const QVariantList& P = {}) { conn.ExecSQL(Sql, P); };
    auto age = [&](int Cstm, int Kaishu, int Ymd, double Gak, double Yokin) {
        exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK, "
                            "YOKIN_GAK) VALUES (0, :C, :K, :YM, :Y, :G, :YO)"),
             {Cstm, Kaishu, Ymd / 100, Ymd, Gak, Yokin});
    };
    auto line = [&](int Cstm, int Seq, int Minus, int Ymd, double Gak) {
        exec(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD, YOTEI_GAK) "
                            "VALUES (0, :C, :S, :M, :Y, :G)"),
             {Cstm, Seq, Minus, Ymd, Gak});
    };
    for (int seq : {10, 11, 20})
        exec(QStringLiteral("INSERT INTO QB_SIDENPYO (DENPYO_ID, DENPYO_SEQ, CSTM_CD, TRD_YMD, KND_DENPYO_INP) VALUES "
                            "(:I, :S, 1, 20240301, :K)"),
             {QStringLiteral("ID%1").arg(seq), seq, seq == 20 ? 8 : 6});
    // Supplier 1 bought 30,000 due 03-31 and 20,000 due 04-15 and paid
    // 10,000 on 03-05 and 25,000 on 04-10; the counting took 30,000 and
    // 5,000 off the plans and both payments off the payment rows.
    age(1, 0, 20240331, 0, 0);
    age(1, 0, 20240415, 15000, 15000);
    age(1, 1, 20240305, 0, 0);
    age(1, 1, 20240410, 0, 0);
    line(1, 10, 0, 20240331, 30000);
    line(1, 11, 0, 20240415, 20000);
    line(1, 20, 1, 20240331, -30000);
    line(1, 20, 1, 20240415, -5000);
    // Supplier 2 had nothing counted.
    age(2, 0, 20240415, 8000, 8000);
    age(2, 1, 20240410, 3000, 0);
    ASSERT_EQ(RunSchemaSteps(conn, before + 1), 1);
    auto rows = [&conn](int Cstm) {
        return conn
            .ExecSQLScalar(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT IS_KAISHU || ':' || PROC_YMD || ':' || "
                                          "CAST(TRD_GAK AS BIGINT) || '/' || CAST(YOKIN_GAK AS BIGINT) || '/' || UPD_SEQNO "
                                          "AS R FROM QB_AGEAMNT WHERE CSTM_CD = :C ORDER BY IS_KAISHU, PROC_YMD)"),
                           {Cstm})
            .toString();
    };
    EXPECT_EQ(rows(1), QStringLiteral("0:20240331:30000/0/1 0:20240415:20000/15000/1 1:20240305:0/0/0 "
                                      "1:20240410:35000/0/0"));
    EXPECT_EQ(rows(2), QStringLiteral("0:20240415:8000/8000/0 1:20240410:3000/0/0"));
    EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT CAST(SUM(YOTEI_GAK) AS BIGINT) FROM QB_AGMEISAI")).toLongLong(),
              15000);
}
