// A new demo company starts with one plain designed layout per document
// kind, stored as the designer stores a layout: offered to the system,
// with a style row of its own and the operation log entry.
#include "app/DemoCompany.h"
#include "app/FreshDemoCompany.h"
#include "designer/QBDesignPlainLayouts.h"

#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DemoLayouts, ANewDemoCompanyHasAPlainLayoutOfEachKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFDConnection db;
    OpenNewDemoCompany(dir, db);
    const struct {
        int Kind;
        const char* Style;
    } kinds[] = {{1, "QB_DVSTYLE"}, {2, "QB_BLSTYLE"}, {6, "QB_ESSTYLE"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Kind);
        const QString name = DesignPlainLayoutName(k.Kind);
        const int seq = db.ExecSQLScalar(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_PRLAYOUT WHERE LAYOUT_NM = :N AND KND_LAYOUT = :K"
                                                        " AND IS_AVAILABLE = 1 AND IS_CSTM_FORM = 1 AND IS_MUKO = 0"),
                                         {name, k.Kind})
                            .toInt();
        ASSERT_GT(seq, 0) << name.toStdString();
        EXPECT_FALSE(db.ExecSQLScalar(QStringLiteral("SELECT LAYOUT_XML FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {seq})
                         .toByteArray()
                         .isEmpty());
        EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LAYOUT_SEQ = :S").arg(QLatin1String(k.Style)),
                                   {seq})
                      .toInt(),
                  1);
    }
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT KND_BIL_STYLE FROM QB_BLSTYLE S JOIN QB_PRLAYOUT L ON L.LAYOUT_SEQ ="
                                              " S.LAYOUT_SEQ WHERE L.LAYOUT_NM = :N"),
                               {DesignPlainLayoutName(2)})
                  .toInt(),
              2);
}

// The demo's estimate styles carry the company's own block, filled in from
// its basic information, so that its estimates name the issuer (an empty
// block prints empty), the goods column's heading and the four condition
// titles that head the estimate list's columns.
TEST(DemoLayouts, TheEstimateStylesOfANewDemoCompanyNameTheCompany)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFDConnection db;
    OpenNewDemoCompany(dir, db);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE EST_SEQ = 0")).toInt(), 1);
    EXPECT_GE(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE EST_SEQ > 0")).toInt(), 1);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE EST_SEQ >= 0 AND EST_JISYA_NM1 <> :N"),
                               {DemoCompanyName(false)})
                  .toInt(),
              0);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE EST_SEQ >= 0 AND "
                                              "EST_GOODS_NM_TITLE <> :T"),
                               {QStringLiteral("品名")})
                  .toInt(),
              0);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT EST_TITLE1 || '/' || EST_TITLE2 || '/' || EST_TITLE3 || '/' || "
                                              "EST_TITLE4 FROM QB_ESSTYLE WHERE EST_SEQ = 0"))
                  .toString(),
              QStringLiteral("受渡期日/受渡場所/お支払い方法/有効期限"));
}
