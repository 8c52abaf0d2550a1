// The estimate search: conditions, the access group's scope, order and the
// texts the list shows.
#include "EstmScreenFixture.h"

#include "platform/db/FDQuery.h"

namespace {

class EstmSearch : public EstmScreenDb {
protected:
    void SetUp() override
    {
        EstmScreenDb::SetUp();
        if (HasFatalFailure())
            return;
        // Customer 2 is outside the user's group 0.
        Row("QB_TOKUMSTR", {{"CSTM_CD", 2}, {"CSTM_NM", "他社"}, {"IS_USE_KAKE", 1}, {"IS_JAPAN", 1}});
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 9}, {"GOODS_CD", "G9"}, {"GOODS_NM", "外"}});
        const struct {
            int Seq;
            const char* No;
            int Cstm;
            const char* Name;
            int Dlv, Tassei, Knd;
            const char* DlvStr;
            int Gak;
        } ests[] = {
            {1, "000100", 1, "得意先A", 20240410, 0, 1, "", 12000},
            {2, "00015A", 1, "得意先A", 20240405, 1, 1, "", 500},
            {3, "000120", 2, "他社", 20240401, 0, 1, "", 700},
            {4, "000150", 1, "得意先A", 20240405, 2, 1, "", 800},
            {5, "000199", 1, "得意先A%", 20240410, 0, 2, "4月中旬", 1234567},
            {6, "000300", 1, "得意先A", 20240420, 0, 1, "", 100},
        };
        for (const auto& e : ests)
            Row("QB_ESDENPYO", {{"EST_SEQ", e.Seq}, {"EST_NO", e.No}, {"EST_YMD", 20240401}, {"CSTM_CD", e.Cstm},
                                {"CSTM_NM", QString::fromUtf8(e.Name)}, {"DLV_YMD", e.Dlv}, {"IS_TASSEI", e.Tassei},
                                {"KND_INP_DLV_YMD", e.Knd}, {"DLV_YMD_STR", QString::fromUtf8(e.DlvStr)},
                                {"EST_GOKEI_GAK", e.Gak}, {"TANTO_CD", e.Seq}});
        // Estimate 1: two lines of G7; 3 (other customer): G7; 6: G9 only.
        const int lines[][3] = {{1, 1, kGoods}, {1, 2, kGoods}, {3, 1, kGoods}, {6, 1, 9}, {5, 1, 9}};
        for (const auto& l : lines)
            Row("QB_ESMEISAI", {{"EST_SEQ", l[0]}, {"MEISAI_NO", l[1]}, {"GOODS_SEQ", l[2]},
                                {"GOODS_CD", l[2] == kGoods ? "G7" : "G9"}, {"TRADE_SEQ", 1}});
        D.reset(new TDMQBSTESTM(nullptr));
    }
    void TearDown() override
    {
        D.reset();
        EstmScreenDb::TearDown();
    }
    QList<int> Seqs()
    {
        D->Execute();
        QList<int> s;
        for (TFDQuery* q = D->qryDen; !q->Eof(); q->Next())
            s << q->FieldByName(QStringLiteral("EST_SEQ"))->GetAsInteger();
        return s;
    }
    std::unique_ptr<TDMQBSTESTM> D;
};

TEST_F(EstmSearch, ConditionsAndScope)
{
    // No condition: every estimate of the group's customers, open and
    // contracted, by hand-over date and key; a contract state 2 never.
    EXPECT_EQ(Seqs(), (QList<int>{2, 1, 5, 6}));
    // Numbers compare as text.
    D->AP_St_Estm_No = QStringLiteral("000100");
    D->AP_Ed_Estm_No = QStringLiteral("000199");
    EXPECT_EQ(Seqs(), (QList<int>{2, 1, 5}));
    D.reset(new TDMQBSTESTM(nullptr));
    // Open ones only.
    D->AP_IS_HYOJI_ZEN = false;
    EXPECT_EQ(Seqs(), (QList<int>{1, 5, 6}));
    D.reset(new TDMQBSTESTM(nullptr));
    // A code wins over a name; a name part matches anywhere, its "%" as
    // itself.
    D->AP_Cstm_NM = QStringLiteral("A%");
    EXPECT_EQ(Seqs(), (QList<int>{5}));
    D->AP_Cstm_CD = 1;
    EXPECT_EQ(Seqs(), (QList<int>{2, 1, 5, 6}));
    D.reset(new TDMQBSTESTM(nullptr));
    // Hand-over dates and amounts.
    D->AP_St_Yotei_YMD = 20240406;
    D->AP_Ed_Yotei_YMD = 20240410;
    EXPECT_EQ(Seqs(), (QList<int>{1, 5}));
    D->AP_St_Estm_Gak = Currency(13000);
    EXPECT_EQ(Seqs(), (QList<int>{5}));
}

// A goods code lists an estimate with two such lines once, and keeps the
// customer scope (estimate 3 of customer 2 has G7 too).
TEST_F(EstmSearch, AGoodsCodeListsEachEstimateOnceWithinTheCustomerScope)
{
    D->AP_Goods_CD = QStringLiteral("G7");
    EXPECT_EQ(Seqs(), (QList<int>{1}));
    // G9 is not in the group's goods: its estimates are not listed.
    D->AP_Goods_CD = QStringLiteral("G9");
    EXPECT_EQ(Seqs(), (QList<int>{}));
    Row("QB_GODSLINK", {{"GOODS_SEQ", 9}, {"LINK_CD", 0}});
    EXPECT_EQ(Seqs(), (QList<int>{5, 6}));
    // A staff condition joins the staff scope: staff 1 is in no group.
    D.reset(new TDMQBSTESTM(nullptr));
    D->AP_Tanto_CD = 1;
    EXPECT_EQ(Seqs(), (QList<int>{}));
    Row("QB_TANTLINK", {{"TANTO_CD", 1}, {"LINK_CD", 0}});
    EXPECT_EQ(Seqs(), (QList<int>{1}));
}

TEST_F(EstmSearch, OrdersComeFromTheFixedTable)
{
    const struct {
        const char* Order;
        bool Asc;
        QList<int> Seqs;
    } cases[] = {
        {"EST_NO", true, {1, 2, 5, 6}},
        {"EST_NO", false, {6, 5, 2, 1}},
        {"EST_GOKEI_GAK", false, {5, 1, 2, 6}},
        {"IS_TASSEI", false, {2, 6, 5, 1}},
        {"TANTO_NM", true, {1, 2, 5, 6}},
        // Anything else: no order clause at all (and nothing of it reaches
        // the statement).
        {"EST_NO; DROP TABLE QB_ESDENPYO", true, {}},
    };
    for (const auto& c : cases) {
        D->AP_ORDER = QString::fromUtf8(c.Order);
        D->AP_Is_Asc = c.Asc;
        if (c.Seqs.isEmpty()) {
            EXPECT_FALSE(D->SearchSql().contains(QStringLiteral("ORDER BY")));
            EXPECT_FALSE(D->SearchSql().contains(QStringLiteral("DROP")));
            EXPECT_EQ(Seqs().size(), 4);
        } else {
            EXPECT_EQ(Seqs(), c.Seqs) << c.Order << " " << c.Asc;
        }
    }
}

TEST_F(EstmSearch, CellTexts)
{
    D->AP_ORDER = QStringLiteral("EST_NO");
    D->Execute();
    TFDQuery* q = D->qryDen;
    auto text = [&](const char* F) { return TDMQBSTESTM::DenText(q->FieldByName(QString::fromLatin1(F))); };
    ASSERT_EQ(q->FieldByName(QStringLiteral("EST_SEQ"))->GetAsInteger(), 1);
    EXPECT_EQ(text("EST_YMD"), QStringLiteral(" 6. 4. 1"));
    EXPECT_EQ(text("DLV_YMD"), QStringLiteral(" 6. 4.10"));
    EXPECT_EQ(text("EST_GOKEI_GAK"), QStringLiteral("12,000"));
    EXPECT_EQ(text("IS_TASSEI"), QStringLiteral("未"));
    q->Next();
    EXPECT_EQ(text("IS_TASSEI"), QStringLiteral("済"));
    q->Next();
    // A hand-over date typed as text shows that text.
    EXPECT_EQ(text("DLV_YMD"), QStringLiteral("4月中旬"));
    EXPECT_EQ(text("EST_GOKEI_GAK"), QStringLiteral("1,234,567"));
    EXPECT_EQ(text("EST_NO"), QStringLiteral("000199"));
}

} // namespace
