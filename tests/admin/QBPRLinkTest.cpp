// The access-group list: which kinds each group reaches only in part, and
// the codes and names it reaches, 80 a page in two columns; printed into a
// PDF file and read back.
#include "admin/QBPRLink.h"

#include "AdmRightsTestSupport.h"

#include <memory>

namespace {

class QBPRLinkTest : public AdmRightsFixture {
protected:
    void SetUp() override
    {
        AdmRightsFixture::SetUp();
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = :N"), {QStringLiteral("地区")});
        DM_CTRLINFO->Refresh();
        // Group 1 "本社": nothing limited. Group 2 "大阪支店": departments
        // (none reachable), customers (81: two pages) and goods (3) limited.
        // Group 3 "名古屋": customers limited, exactly 80.
        AddGroup(1, QStringLiteral("本社"), 2, {});
        AddGroup(2, QStringLiteral("大阪支店"), 1, {"IS_LIMIT_CLSS", "IS_LIMIT_TOKU", "IS_LIMIT_GOODS"});
        AddGroup(3, QStringLiteral("名古屋"), 3, {"IS_LIMIT_TOKU"});
        for (int i = 1; i <= 90; ++i)
            Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (:C, :N)"),
                 {i, QStringLiteral("得意先%1").arg(i, 3, 10, QLatin1Char('0'))});
        // The placeholder customer is never listed.
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (999999, :N)"), {QStringLiteral("諸口")});
        for (int i = 1; i <= 81; ++i)
            Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (2, :C)"), {i});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (2, 999999)"));
        for (int i = 1; i <= 80; ++i)
            Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (3, :C)"), {i + 10});
        Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (5, :N)"), {QStringLiteral("営業部")});
        // Department 5 is reachable by group 1 only (which does not limit).
        Exec(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (1, 5)"));
        for (int i = 1; i <= 3; ++i) {
            Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM) VALUES (:S, :C, :N)"),
                 {i, QStringLiteral("G-%1").arg(i), QStringLiteral("商品%1").arg(i)});
            Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (2, :S)"), {i});
        }
    }
    void AddGroup(int Cd, const QString& Nm, int Order, std::initializer_list<const char*> Limits)
    {
        Exec(QStringLiteral("INSERT INTO QB_LINKMSTR (LINK_CD, LINK_NM, DSP_ORDER) VALUES (:C, :N, :O)"), {Cd, Nm, Order});
        for (const char* col : Limits) // fixed column names of the test
            Exec(QStringLiteral("UPDATE QB_LINKMSTR SET %1 = 1 WHERE LINK_CD = :C").arg(QString::fromLatin1(col)), {Cd});
    }
    // Prints into a PDF file; the file path.
    QString PrintPdf(bool All, int LinkCd, QStringList* Rows = nullptr, Word* Ret = nullptr)
    {
        PdfPath = Dir.filePath(QStringLiteral("link_%1_%2.pdf").arg(All).arg(LinkCd));
        BeginPdfOutputState(PdfPath);
        std::unique_ptr<TFMQBPRLink> r(TFMQBPR_001::Create<TFMQBPRLink>(nullptr));
        const Word w = r->Execute(All, LinkCd);
        EndPdfOutputState();
        if (Rows)
            *Rows = r->PrintedRows;
        if (Ret)
            *Ret = w;
        return PdfPath;
    }
    int TotalPage(bool All, int LinkCd)
    {
        std::unique_ptr<TFMQBPRLink> r(TFMQBPR_001::Create<TFMQBPRLink>(nullptr));
        return r->Get_TotalPage(All, LinkCd);
    }
    QTemporaryDir Dir;
};

TEST_F(QBPRLinkTest, EveryGroupPrintsItsMainPageAndItsItemPages)
{
    // Order of DSP_ORDER: 大阪支店 (main, 2 customer pages, 1 goods page),
    // 本社 (main only), 名古屋 (main, 1 customer page of exactly 80).
    EXPECT_EQ(TotalPage(true, 0), 4 + 1 + 2);
    QStringList rows;
    Word ret = 0;
    const QString pdf = PrintPdf(true, 0, &rows, &ret);
    EXPECT_EQ(ret, 13);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), 7);

    // Main page of 大阪支店.
    const QString p1 = PdfText(pdf, 1);
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("担当部門一覧表")))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("大阪支店"))));
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("アクセス権を制限する"))));
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("詳細は別紙「アクセス可能な部門」を参照"))));
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("すべての地区にアクセス可能"))));
    EXPECT_TRUE(p1.contains(Nfkc(QStringLiteral("地区データ"))));
    // The department kind is limited but has no item: no page of its own.
    EXPECT_FALSE(PdfText(pdf).contains(Nfkc(QStringLiteral("アクセス可能な部門("))));

    // Customers of 大阪支店: page 1 of 2 holds 1-40 left and 41-80 right.
    const QString p2 = PdfText(pdf, 2);
    EXPECT_TRUE(p2.contains(Nfkc(QStringLiteral("アクセス可能な得意先(１／２)")))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("000001\\s+得意先001\\s+000041\\s+得意先041"))))
        << p2.toStdString();
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("40\\s+000040\\s+得意先040\\s+000080\\s+得意先080"))));
    const QString p3 = PdfText(pdf, 3);
    EXPECT_TRUE(p3.contains(Nfkc(QStringLiteral("アクセス可能な得意先(２／２)"))));
    EXPECT_TRUE(p3.contains(QRegularExpression(QStringLiteral("41\\s+000081\\s+得意先081"))));
    EXPECT_FALSE(p3.contains(QStringLiteral("諸口")));
    const QString p4 = PdfText(pdf, 4);
    EXPECT_TRUE(p4.contains(Nfkc(QStringLiteral("アクセス可能な商品(１／１)"))));
    EXPECT_TRUE(p4.contains(QRegularExpression(QStringLiteral("3\\s+G-3\\s+商品3"))));

    // 本社: main page only, seven open kinds without marks.
    const QString p5 = PdfText(pdf, 5);
    EXPECT_TRUE(p5.contains(Nfkc(QStringLiteral("本社"))));
    EXPECT_FALSE(p5.contains(QStringLiteral("○")));
    for (const char16_t* w : {u"部門", u"担当者", u"得意先", u"仕入先", u"地区", u"商品組", u"商品"})
        EXPECT_TRUE(p5.contains(Nfkc(QStringLiteral("すべての%1にアクセス可能").arg(QString::fromUtf16(w)))))
            << QString::fromUtf16(w).toStdString();

    // 名古屋: exactly 80 customers fill one page, two columns of 40.
    const QString p7 = PdfText(pdf, 7);
    EXPECT_TRUE(p7.contains(Nfkc(QStringLiteral("アクセス可能な得意先(１／１)")))) << p7.toStdString();
    EXPECT_TRUE(p7.contains(QRegularExpression(QStringLiteral("40\\s+000050\\s+得意先050\\s+000090\\s+得意先090"))));

    // The print rows as the bands got them.
    EXPECT_TRUE(rows.contains(QStringLiteral("2|M|1|部門データ|○|詳細は別紙「アクセス可能な部門」を参照")));
    EXPECT_TRUE(rows.contains(QStringLiteral("2|M|5|地区データ||すべての地区にアクセス可能")));
    EXPECT_TRUE(rows.contains(QStringLiteral("2|2|41|000081|得意先081||")));
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^2\\|2\\|"))).size(), 41);

    // The first page as a user sees it.
    EXPECT_TRUE(RenderPage(pdf, 2, QStringLiteral("/tmp/admrights_link_p2")));
}

TEST_F(QBPRLinkTest, OneGroupPrintsOnlyItsOwnPages)
{
    EXPECT_EQ(TotalPage(false, 1), 1);
    EXPECT_EQ(TotalPage(false, 2), 4);
    EXPECT_EQ(TotalPage(false, 3), 2);
    const QString pdf = PrintPdf(false, 3);
    EXPECT_EQ(PdfPages(pdf), 2);
    const QString all = PdfText(pdf);
    EXPECT_TRUE(all.contains(Nfkc(QStringLiteral("名古屋"))));
    EXPECT_FALSE(all.contains(Nfkc(QStringLiteral("大阪支店"))));
    EXPECT_FALSE(all.contains(Nfkc(QStringLiteral("本社"))));
}

} // namespace
