// The rows every company database has from the conversion steps: the
// "none" rows of the masters, the print settings in force, the menu row of
// the password change, the standard trade kinds (money received and paid
// outside taxation) and the invoice sheets with their styles. A new
// database has them; a company of the released schema gets the ones it
// lacks and keeps its own rows as they were.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

class StandardRows : public ::testing::Test {
protected:
    QTemporaryDir Dir{UserTempFolder() + QStringLiteral("/stdrows-XXXXXX")};
    std::unique_ptr<TFDConnection> Conn;

    void Open(int Version, const QString& File = QStringLiteral("QB.FDB"))
    {
        ASSERT_TRUE(Dir.isValid());
        Conn = OpenCompanyCopy(Dir.path(), Version, File);
    }
    QVariant Scalar(const QString& Sql, const QVariantList& Params = {}) { return Conn->ExecSQLScalar(Sql, Params); }
    int Count(const QString& Sql, const QVariantList& Params = {}) { return Scalar(Sql, Params).toInt(); }
    void Exec(const QString& Sql, const QVariantList& Params = {}) { Conn->ExecSQL(Sql, Params); }
    // The trade kinds of a selection kind as "seq:type:no:name", in display
    // order.
    QString Trades(int SelKind)
    {
        return Scalar(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT TRADE_SEQ || ':' || TRADE_TYPE || ':' || TRADE_NO "
                                     "|| ':' || TRADE_NM AS R FROM QB_TRADKIND WHERE KND_SEL_TRADE = :K "
                                     "ORDER BY DSP_ORDER, TRADE_SEQ)"),
                      {SelKind})
            .toString();
    }
};

namespace {

// The "none" rows: code, empty name, the unrestricted link group.
struct TNoneRow {
    const char* Table;
    const char* KeyColumn;
    int Code;
    const char* NameColumn;
    const char* LinkTable;
};
const TNoneRow kNoneRows[] = {
    {"QB_GODSGRUP", "GOODS_GR", 999, "GOODS_GR_NM", "QB_GDGRLINK"},
    {"QB_TANTMSTR", "TANTO_CD", 999999, "TANTO_NM", "QB_TANTLINK"},
    {"QB_CATEMSTR", "CSTM_CAT", 999, "CSTM_CAT_NM", "QB_CATELINK"},
    {"QB_CLSSMSTR", "CLSS_CD", 999, "CLSS_NM", "QB_CLSSLINK"},
};

} // namespace

TEST_F(StandardRows, ANewCompanyHasTheNoneRowsPrintSettingsPasswordMenuAndTradeKinds)
{
    Open(QB_SCHEMA_VERSION);
    for (const TNoneRow& r : kNoneRows) {
        SCOPED_TRACE(r.Table);
        const QString table = QLatin1String(r.Table), key = QLatin1String(r.KeyColumn);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :C").arg(QLatin1String(r.NameColumn), table, key), {r.Code}),
                  QVariant(QString()));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :C").arg(QLatin1String(r.LinkTable), key), {r.Code}), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :C AND LINK_CD = -1").arg(QLatin1String(r.LinkTable), key),
                        {r.Code}),
                  1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 1) << "only the none row";
    }
    // the "none" staff member belongs to no department and to no shared-master id
    EXPECT_EQ(Count(QStringLiteral("SELECT CLSS_CD FROM QB_TANTMSTR WHERE TANTO_CD = 999999")), 999);
    EXPECT_EQ(Count(QStringLiteral("SELECT TANTO_ID FROM QB_TANTMSTR WHERE TANTO_CD = 999999")), 0);
    // the collecting warehouse stays an own warehouse: company-wide stock
    // sums count the warehouses of kind 1
    EXPECT_EQ(Count(QStringLiteral("SELECT KND_SOKO FROM QB_SOKOMSTR WHERE SOKO_CD = 999999")), 1);

    // print settings in force with the table's defaults; no test row
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE")), 1);
    // the estimate style in force: the fixed form and its cover
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(EST_SEQ || ':' || LAYOUT_SEQ || ':' || HYOSI_LAYOUT_SEQ) FROM QB_ESSTYLE"))
                  .toString(),
              QStringLiteral("0:900005:900006"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RCT_FONT FROM QB_PRTSTYLE WHERE REC_NO = 0")).toString(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(Count(QStringLiteral("SELECT IS_BIL_PRT_TANTO_HOZON + IS_FURI_PRT_KINGAKU FROM QB_PRTSTYLE WHERE REC_NO = 0")), 0);

    // the password change among the tool-menu businesses, with rights
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MENU_SEQ || ' ' || MENU_NM || ' ' || PARENT_SEQ || ' ' || INDENT_CNT || ' ' || "
                                    "IS_UPDATE_MENU || IS_OUTPUT_MENU || ' ' || IS_DSP_QB2 || IS_DSP_QB4 "
                                    "FROM QB_MENUMSTR WHERE MENU_ID = 'Z2_6'"))
                  .toString(),
              QStringLiteral("1206 パスワードの変更 192 6 10 11"));

    // the trade kinds of every slip kind
    EXPECT_EQ(Trades(1), QStringLiteral("1:101:1:現金売上 2:110:2:値引 3:120:3:返品"));
    EXPECT_EQ(Trades(2), QStringLiteral("11:201:1:掛売上 12:210:2:値引 13:220:3:返品 290:290:0:売上消費税"));
    EXPECT_EQ(Trades(4), QStringLiteral("401:401:0:現金 404:404:1:振込料 402:402:0:振込 410:410:0:手形"));
    EXPECT_EQ(Trades(5), QStringLiteral("501:501:1:現金仕入 520:520:2:現金仕入返品 510:510:3:現金仕入値引"));
    EXPECT_EQ(Trades(6), QStringLiteral("601:601:1:掛仕入 620:620:2:掛仕入返品 610:610:3:掛仕入値引 630:630:4:仕入諸掛 "
                                        "690:690:0:仕入消費税"));
    EXPECT_EQ(Trades(8), QStringLiteral("801:801:0:現金 802:802:0:振込 810:810:0:手形 804:804:0:振込料"));
    EXPECT_EQ(Trades(0), QStringLiteral("21:201:1:見積売上 22:210:2:見積値引 23:220:3:見積返品 24:230:4:見積諸掛"));
    // sales and payments are debits of the partner, receipts credits; the
    // tax code of the accounting link: sales side 1, purchase side 5, and
    // money received or paid (cash, transfer, bill) outside taxation 0
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_TRADKIND WHERE KND_DC <> IIF(KND_SEL_TRADE IN (1, 2, 8), 1, 0)")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_TRADKIND WHERE WTAX <> IIF(TRADE_SEQ IN (401, 402, 410, 801, 802, "
                                   "810), '0', IIF(KND_SEL_TRADE IN (5, 6, 8), '5', '1'))")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_TRADKIND WHERE TRADE_SNM <> TRADE_SNM2 OR TRADE_SNM = ''")), 0);
}

// A company of the released schema with rows of its own: the steps add what
// it lacks and change nothing it has.
TEST_F(StandardRows, AnOlderCompanyGetsWhatItLacksAndKeepsItsOwnRows)
{
    Open(QB_SCHEMA_BASE_VERSION);
    Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (999, '未分類')"));
    Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (-1, 999)"));
    Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (3, 999999)"));
    Exec(QStringLiteral("INSERT INTO QB_PRTSTYLE (REC_NO, RCT_MSG, IS_FURI_PRT_KINGAKU) VALUES (0, '毎度ありがとうございます', 1)"));
    Exec(QStringLiteral("INSERT INTO QB_ESSTYLE (EST_SEQ, LAYOUT_SEQ, EST_TITLE1) VALUES (0, 31, '納期')"));
    // its own cash-sales kinds, and a credit purchase numbered like a
    // standard receipt
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, KND_TRADE, "
                        "DSP_ORDER) VALUES (7, 1, 101, '店頭売上', 1, 1, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, KND_TRADE, "
                        "DSP_ORDER) VALUES (401, 1, 601, '本部仕入', 6, 1, 1)"));

    EXPECT_EQ(RunSchemaSteps(*Conn), QB_SCHEMA_VERSION - QB_SCHEMA_BASE_VERSION);

    EXPECT_EQ(Scalar(QStringLiteral("SELECT GOODS_GR_NM FROM QB_GODSGRUP WHERE GOODS_GR = 999")).toString(), QStringLiteral("未分類"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_GDGRLINK WHERE GOODS_GR = 999")), 1);
    // the none staff member comes with the unrestricted link beside the
    // group's own
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_TANTMSTR WHERE TANTO_CD = 999999 AND TANTO_NM = ''")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(LINK_CD, ',') FROM (SELECT LINK_CD FROM QB_TANTLINK WHERE TANTO_CD = 999999 "
                                    "ORDER BY LINK_CD)"))
                  .toString(),
              QStringLiteral("-1,3"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_CATEMSTR WHERE CSTM_CAT = 999")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSMSTR WHERE CLSS_CD = 999")), 1);

    EXPECT_EQ(Scalar(QStringLiteral("SELECT RCT_MSG || IS_FURI_PRT_KINGAKU FROM QB_PRTSTYLE WHERE REC_NO = 0")).toString(),
              QStringLiteral("毎度ありがとうございます1"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUMSTR WHERE MENU_ID = 'Z2_6'")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(EST_SEQ || ':' || LAYOUT_SEQ || ':' || EST_TITLE1) FROM QB_ESSTYLE"))
                  .toString(),
              QStringLiteral("0:31:納期"));

    // slip kinds with trade kinds of their own are left alone; a number in
    // use is not taken
    EXPECT_EQ(Trades(1), QStringLiteral("7:101:1:店頭売上"));
    EXPECT_EQ(Trades(6), QStringLiteral("401:601:1:本部仕入"));
    EXPECT_EQ(Trades(4), QStringLiteral("404:404:1:振込料 402:402:0:振込 410:410:0:手形"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_TRADKIND WHERE KND_SEL_TRADE = 2")), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_TRADKIND WHERE KND_SEL_TRADE = 5")), 3);
}

// The peer PC registration among the tool-menu businesses, with the update
// right (registering) and the output right (sharing the folders), shown in
// the standalone edition only: in a new company and in an older one that
// lacked it.
TEST_F(StandardRows, ThePeerRegistrationIsInTheMenuMaster)
{
    for (int version : {QB_SCHEMA_VERSION, QB_SCHEMA_BASE_VERSION}) {
        SCOPED_TRACE(version);
        Conn.reset();
        Open(version, QStringLiteral("QB%1.FDB").arg(version));
        if (version != QB_SCHEMA_VERSION)
            RunSchemaSteps(*Conn);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT MENU_SEQ || ' ' || MENU_NM || ' ' || PARENT_SEQ || ' ' || INDENT_CNT || ' ' || "
                                        "IS_UPDATE_MENU || IS_OUTPUT_MENU || ' ' || IS_DSP_QB2 || IS_DSP_QB4 "
                                        "FROM QB_MENUMSTR WHERE MENU_ID = 'Z2_1'"))
                      .toString(),
                  QStringLiteral("1201 ピアＰＣの登録 192 6 11 10"));
    }
}

// The invoice sheets the print run knows by number, each with its style,
// the usual style on the detailed sheet; receipts and payments of money
// bear no tax, so no tax is worked out of them.
TEST_F(StandardRows, ANewCompanyHasTheInvoiceSheetsAndUntaxedSettlements)
{
    Open(QB_SCHEMA_VERSION);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT L.LAYOUT_SEQ || ':' || S.BIL_SEQ || ':' || "
                                    "S.KND_BIL_STYLE || ':' || L.LAYOUT_NM AS R FROM QB_PRLAYOUT L JOIN QB_BLSTYLE S ON "
                                    "S.LAYOUT_SEQ = L.LAYOUT_SEQ AND S.BIL_SEQ > 0 WHERE L.KND_LAYOUT = 2 AND "
                                    "L.IS_AVAILABLE = 1 AND L.IS_VRM_FORM = 1 ORDER BY L.DSP_ORDER)"))
                  .toString(),
              QStringLiteral("14:1:2:請求書（事前確認用） 12:2:1:請求書 鑑（専用用紙） 13:3:3:請求書 合計（専用用紙）"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LAYOUT_SEQ || ':' || KND_BIL_STYLE FROM QB_BLSTYLE WHERE BIL_SEQ = 0")).toString(),
              QStringLiteral("14:2"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT TRADE_SEQ || ':' || WTAX AS R FROM QB_TRADKIND WHERE "
                                    "KND_SEL_TRADE IN (4, 8) ORDER BY TRADE_SEQ)"))
                  .toString(),
              QStringLiteral("401:0 402:0 404:1 410:0 801:0 802:0 804:5 810:0"));
}

// A company of the released schema: the sheets and styles it lacks are
// added, numbered after its own styles; its own sheet and style stay; the
// usual style that names no sheet gets the detailed one. Its standard
// settlement kinds lose the tax code; a kind it coded otherwise keeps it.
TEST_F(StandardRows, AnOlderCompanyGetsTheInvoiceSheetsItLacksAndUntaxedSettlements)
{
    Open(QB_SCHEMA_BASE_VERSION);
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_VRM_FORM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (13, 2, '合計請求書', 1, 7, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE, JISYA_NM1) VALUES (5, 13, 3, '自社')"));
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ) VALUES (0, 0)"));
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ) VALUES (-1, 0)"));
    for (const char* row : {"401, 0, 401, '現金', 4, 1, '1', 1", "402, 0, 402, '振込', 4, 2, '11', 2",
                            "801, 0, 801, '現金', 8, 1, '5', 1"})
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, KND_TRADE, "
                            "WTAX, DSP_ORDER) VALUES (%1)")
                 .arg(QLatin1String(row)));

    EXPECT_EQ(RunSchemaSteps(*Conn), QB_SCHEMA_VERSION - QB_SCHEMA_BASE_VERSION);

    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT BIL_SEQ || ':' || LAYOUT_SEQ || ':' || KND_BIL_STYLE || "
                                    "':' || JISYA_NM1 AS R FROM QB_BLSTYLE ORDER BY BIL_SEQ)"))
                  .toString(),
              QStringLiteral("-1:0:0: 0:14:2: 5:13:3:自社 6:14:2: 7:12:1:"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LAYOUT_NM || ':' || DSP_ORDER FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 13")).toString(),
              QStringLiteral("合計請求書:7"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ IN (12, 14) AND KND_LAYOUT = 2")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT TRADE_SEQ || ':' || WTAX AS R FROM QB_TRADKIND WHERE "
                                    "KND_SEL_TRADE IN (4, 8) ORDER BY TRADE_SEQ)"))
                  .toString(),
              QStringLiteral("401:0 402:11 801:0"));
}

// The detailed sheet 14 is the preview form of the check run, and its name
// is what the run's question and the history's form list show. A company
// whose sheet still bears the name it was first given gets the preview
// form's name; a company that named the sheet itself keeps its name.
TEST_F(StandardRows, TheDetailedSheetBearsThePreviewFormsNameUnlessTheCompanyNamedIt)
{
    const TSchemaStepList& steps = SchemaSteps();
    const auto step = std::find_if(steps.begin(), steps.end(),
                                   [](const TSchemaStep& s) { return s.Name == QLatin1String("invoice_preview_form_name.sql"); });
    ASSERT_NE(step, steps.end());
    const int before = QB_SCHEMA_BASE_VERSION + int(step - steps.begin());
    struct Case {
        const char16_t* Stored;
        const char16_t* After;
    };
    const Case cases[] = {{u"請求書 明細（専用用紙）", u"請求書（事前確認用）"},
                          {u"当社の明細請求書", u"当社の明細請求書"}};
    int n = 0;
    for (const Case& c : cases) {
        const QString stored = QString::fromUtf16(c.Stored);
        SCOPED_TRACE(stored.toStdString());
        Conn.reset();
        Open(QB_SCHEMA_BASE_VERSION, QStringLiteral("OLD%1.FDB").arg(++n));
        RunSchemaSteps(*Conn, before);
        Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET LAYOUT_NM = :N WHERE LAYOUT_SEQ = 14"), {stored});
        RunSchemaSteps(*Conn);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(LAYOUT_SEQ || ':' || LAYOUT_NM, ' ') FROM (SELECT LAYOUT_SEQ, LAYOUT_NM FROM "
                                        "QB_PRLAYOUT WHERE LAYOUT_SEQ IN (12, 13, 14) ORDER BY LAYOUT_SEQ)"))
                      .toString(),
                  QStringLiteral("12:請求書 鑑（専用用紙） 13:請求書 合計（専用用紙） 14:") + QString::fromUtf16(c.After));
    }
}

// The scale rows of the distribution charts: three boundary rows in every
// company, row 1 the highest; a company that set its own keeps them.
TEST_F(StandardRows, EveryCompanyHasTheThreeScaleRowsOfTheDistributionCharts)
{
    const QString rows = QStringLiteral(
        "SELECT LIST(R, ' ') FROM (SELECT RANK_NO || ':' || CAST(TOKUISAKI_AVG_GAK AS INTEGER) || '/' || "
        "TOKUISAKI_UR_NOBI_RIT || '/' || TOKUISAKI_ARARI_RIT || ':' || CAST(GOODS_AVG_GAK AS INTEGER) || '/' || "
        "GOODS_UR_NOBI_RIT || '/' || GOODS_ARARI_RIT || ':' || CAST(GOODS_GR_AVG_GAK AS INTEGER) || '/' || "
        "GOODS_GR_UR_NOBI_RIT || '/' || GOODS_GR_ARARI_RIT AS R FROM QB_MTRXMSTR ORDER BY RANK_NO)");
    Open(QB_SCHEMA_VERSION);
    EXPECT_EQ(Scalar(rows).toString(), QStringLiteral("1:1000/11000/3000:300/11000/3000:3000/11000/3000 "
                                                      "2:300/10000/2000:100/10000/2000:1000/10000/2000 "
                                                      "3:100/9000/1000:30/9000/1000:300/9000/1000"));
    // every boundary row descends from row 1 to row 3
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_MTRXMSTR A JOIN QB_MTRXMSTR B ON B.RANK_NO = A.RANK_NO + 1 "
                                   "WHERE A.TOKUISAKI_AVG_GAK <= B.TOKUISAKI_AVG_GAK OR A.GOODS_ARARI_RIT <= B.GOODS_ARARI_RIT "
                                   "OR A.GOODS_GR_UR_NOBI_RIT <= B.GOODS_GR_UR_NOBI_RIT")),
              0);
    // the rank is the key: a second row 2 fails loudly
    EXPECT_ANY_THROW(Exec(QStringLiteral("INSERT INTO QB_MTRXMSTR (RANK_NO) VALUES (2)")));

    // a company of the released schema gets the table with the same rows
    const QString fresh = Scalar(rows).toString();
    Conn.reset();
    Open(QB_SCHEMA_BASE_VERSION, QStringLiteral("OLD.FDB"));
    RunSchemaSteps(*Conn);
    EXPECT_EQ(Scalar(rows).toString(), fresh);
}
