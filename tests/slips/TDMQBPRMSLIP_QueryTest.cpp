/*
 * Checks the lookups that slip entry makes in the master and slip tables, and above all when they
 * may answer without asking the database. A lookup hands back the component's own query object and
 * tells whether a row was found. The query stays open on its last key, so changes made in the
 * database remain unseen until another key is asked or CloseQueries is called. QueryOpenCount
 * tells a kept answer from a new query, so the tests compare it before and after. The second
 * fixture adds the list of goods traded with a partner, whose order comes from settings kept in
 * the system ini.
 */
#include "slips/TDMQBPRMSLIP_Query.h"

#include "support/TDMQB_MASTER_LookupFixture.h"

#include "platform/vcl/Classes.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"

// Each test gets a new component, so no key or open query is carried over from the test before.
class SlipQueryDb : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        Q = new TDMQBPRMSLIP_Query(nullptr);
    }
    void TearDown() override
    {
        // The component goes first, so that its queries are gone before the base class takes the
        // database down. Deleting is harmless when SetUp stopped early, since the pointer is then
        // still null.
        delete Q;
        Q = nullptr;
        LookupMasterDb::TearDown();
    }
    // The customer is its own billing customer; the code is passed twice because the statement has
    // a separate parameter for each column.
    void AddCustomer(int Code, const QString& Name)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD) VALUES (:C, :N, :C2)"),
             {Code, Name, Code});
    }
    TDMQBPRMSLIP_Query* Q = nullptr;
};

// A new component holds no key yet, and 0 is a key like any other. Asking for 0 must reach the
// database and not be taken for a repeat.
TEST_F(SlipQueryDb, AnEmptyComponentNeverAnswersFromItsKeys)
{
    TFDQuery* q = nullptr;
    // Without a row the query is still handed back and left open, so a caller must go by the
    // result and not by the pointer.
    EXPECT_FALSE(Q->GetQuery_Toku(12345, q));
    EXPECT_EQ(q, Q->qryToku);
    EXPECT_TRUE(q->Active());
    EXPECT_FALSE(Q->GetQuery_Toku(0, q));
    EXPECT_EQ(Q->QueryOpenCount(), 2);
    // The key 0 was asked just before and had no row. It is found now without CloseQueries, so an
    // empty result is not kept as an answer.
    AddCustomer(0, QStringLiteral("零"));
    EXPECT_TRUE(Q->GetQuery_Toku(0, q));
}

TEST_F(SlipQueryDb, TheSameKeyIsAnsweredWithoutANewQuery)
{
    AddCustomer(10, QStringLiteral("山田商事"));
    AddCustomer(20, QStringLiteral("川田商店"));
    TFDQuery* q = nullptr;
    ASSERT_TRUE(Q->GetQuery_Toku(10, q));
    const int opened = Q->QueryOpenCount();
    // Changing the row behind the component's back shows where the answer comes from: the old name
    // means the open query, the new name a fresh read.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET CSTM_NM = 'changed' WHERE CSTM_CD = 10"));
    ASSERT_TRUE(Q->GetQuery_Toku(10, q));
    EXPECT_EQ(Q->QueryOpenCount(), opened);
    EXPECT_EQ(q->FieldByName(QStringLiteral("CSTM_NM"))->AsString(), QStringLiteral("山田商事"));
    // Another key queries; coming back queries again.
    ASSERT_TRUE(Q->GetQuery_Toku(20, q));
    // Only the last key is kept. Asking 20 gave up the answer for 10, so the two calls cost two
    // queries and the new name appears.
    ASSERT_TRUE(Q->GetQuery_Toku(10, q));
    EXPECT_EQ(Q->QueryOpenCount(), opened + 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("CSTM_NM"))->AsString(), QStringLiteral("changed"));
    // After CloseQueries every lookup reads again.
    Q->CloseQueries();
    EXPECT_FALSE(Q->qryToku->Active());
    ASSERT_TRUE(Q->GetQuery_Toku(10, q));
    EXPECT_EQ(Q->QueryOpenCount(), opened + 3);
}

TEST_F(SlipQueryDb, OrderedLookupsStartAgainAtTheFirstRow)
{
    // The rows go in as 3, 2, 1, so the ascending order read below must come from the query and
    // not from the order of insertion.
    for (int no = 3; no >= 1; --no)
        Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO) VALUES ('A', :N)"), {no});
    TFDQuery* q = nullptr;
    ASSERT_TRUE(Q->GetQuery_URMEISAI(QStringLiteral("A"), q));
    QList<int> nos;
    for (q->First(); !q->Eof(); q->Next())
        nos << q->FieldByName(QStringLiteral("MEISAI_NO"))->AsInteger();
    EXPECT_EQ(nos, (QList<int>{1, 2, 3}));
    const int opened = Q->QueryOpenCount();
    // The loop above left the query at its end. A repeated key needs no new query, but it must go
    // back to the first row or the caller's loop would find nothing.
    ASSERT_TRUE(Q->GetQuery_URMEISAI(QStringLiteral("A"), q));
    EXPECT_EQ(Q->QueryOpenCount(), opened);
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("MEISAI_NO"))->AsInteger(), 1);
    EXPECT_FALSE(Q->GetQuery_URMEISAI(QStringLiteral("B"), q));
}

TEST_F(SlipQueryDb, KeysOfSeveralColumnsAndTheLinkGroup)
{
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (3, 20)"));
    TFDQuery* q = nullptr;
    EXPECT_TRUE(Q->GetQuery_TokuLink(10, q));
    EXPECT_FALSE(Q->GetQuery_TokuLink(20, q));
    // The link group is part of the key although it is not an argument. Until here group -1 was in
    // force, so customer 10 was found and 20 was not; under group 3 it is the other way round.
    TLK_EXEINFO.LinkCd = 3;
    const int opened = Q->QueryOpenCount();
    EXPECT_TRUE(Q->GetQuery_TokuLink(20, q));
    EXPECT_FALSE(Q->GetQuery_TokuLink(10, q)); // same code, other group: asked again
    EXPECT_EQ(Q->QueryOpenCount(), opened + 2);
    // A partner hidden in the group still belongs to it, on both sides:
    // hiding reaches the selection lists, not a code typed into a slip.
    Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (3, 20)"));
    EXPECT_TRUE(Q->GetQuery_SireLink(20, q));
    Exec(QStringLiteral("UPDATE QB_SIRELINK SET IS_DSP = 0"));
    Exec(QStringLiteral("UPDATE QB_TOKULINK SET IS_DSP = 0 WHERE CSTM_CD = 20"));
    // The supplier query is still open on 20 from before the updates. Without closing it the next
    // answer would say nothing about the hidden rows.
    Q->CloseQueries();
    EXPECT_TRUE(Q->GetQuery_SireLink(20, q));
    EXPECT_TRUE(Q->GetQuery_TokuLink(20, q));
    EXPECT_FALSE(Q->GetQuery_SireLink(21, q));

    Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (5, 1, 202404, 30000)"));
    // The key has three parts. Each refused call changes just one of them, the month or the
    // warehouse, so neither can be left out of the comparison.
    EXPECT_TRUE(Q->GetQuery_SokoAmnt(5, 1, 202404, q));
    EXPECT_FALSE(Q->GetQuery_SokoAmnt(5, 1, 202405, q));
    EXPECT_FALSE(Q->GetQuery_SokoAmnt(5, 2, 202404, q));
}

TEST_F(SlipQueryDb, GoodsLinkNeedsTheGoodsAndItsLinkRow)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD) VALUES (7, 'G7')"));
    TFDQuery* q = nullptr;
    // The goods row alone is not enough: without a row in the link table the lookup fails, but it
    // still hands back its query.
    EXPECT_FALSE(Q->GetQuery_GoodsLink(QStringLiteral("G7"), q));
    EXPECT_EQ(q, Q->qryGoodsLink);
    Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, 7)"));
    Q->CloseQueries();
    EXPECT_TRUE(Q->GetQuery_GoodsLink(QStringLiteral("G7"), q));
    EXPECT_FALSE(Q->GetQuery_GoodsLink(QStringLiteral("NONE"), q));
}

TEST_F(SlipQueryDb, ControlTradeListAndInvoiceHistory)
{
    TFDQuery* q = nullptr;
    EXPECT_TRUE(Q->GetQuery_CTRL(q));
    EXPECT_FALSE(q->IsEmpty());
    const int opened = Q->QueryOpenCount();
    EXPECT_TRUE(Q->GetQuery_CTRL(q));
    EXPECT_EQ(Q->QueryOpenCount(), opened);

    Exec(QStringLiteral("DELETE FROM QB_TRADKIND"));
    // This list has no key. The first call reports that there are no rows, while the second finds
    // the query open and returns true, so true does not promise a row here.
    EXPECT_FALSE(Q->GetQuery_TradeALL(q));
    EXPECT_TRUE(Q->GetQuery_TradeALL(q)); // open: answered without a query
    Q->CloseQueries();
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, KND_SEL_TRADE, DSP_ORDER) VALUES (1, 20, 1, 2)"));
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, KND_SEL_TRADE, DSP_ORDER) VALUES (2, 10, 1, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, KND_SEL_TRADE, DSP_ORDER, IS_MUKO) "
                        "VALUES (3, 30, 1, 0, 1)"));
    // Trade 3 has the lowest DSP_ORDER, 0, and would come first, but IS_MUKO leaves it out. Trade
    // 2 with order 1 then goes before trade 1 with order 2.
    ASSERT_TRUE(Q->GetQuery_TradeALL(q));
    EXPECT_EQ(q->FieldByName(QStringLiteral("TRADE_SEQ"))->AsInteger(), 2);
    ASSERT_TRUE(Q->GetQuery_TradeDsp(1, q));
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("TRADE_SEQ"))->AsInteger(), 2);

    // The invoice history is read anew every time.
    Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, IS_LAST_BIL) VALUES (1, 10, 20240430, 1)"));
    const int before = Q->QueryOpenCount();
    EXPECT_TRUE(Q->GetQuery_BLRireki(10, 20240430, q));
    // Clearing the last-invoice flag makes the row disappear for the same key at once, which an
    // answer kept from the first call would hide.
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET IS_LAST_BIL = 0"));
    EXPECT_FALSE(Q->GetQuery_BLRireki(10, 20240430, q));
    EXPECT_EQ(Q->QueryOpenCount(), before + 2);
}

// The goods dictionary of a partner.
class SlipGoodsDictDb : public SlipQueryDb {
protected:
    void SetUp() override
    {
        SlipQueryDb::SetUp();
        if (HasFatalFailure())
            return;
        // 1 set of 2 and 3; 4 ordinary.
        const struct {
            int Seq;
            const char* Cd;
            int IsSet;
        } goods[] = {{1, "S01", 1}, {2, "P02", 0}, {3, "P03", 0}, {4, "A04", 0}};
        for (const auto& g : goods)
            Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, IS_SET_GOODS) VALUES (:S, :C, :I)"),
                 {g.Seq, QString::fromLatin1(g.Cd), g.IsSet});
        Exec(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (1, 1, 2, 10000)"));
        Exec(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (1, 2, 3, 20000)"));
        // Dates and codes are chosen to give different orders. On the supplier side the dates run
        // 1, 3, 2, while the codes P02, P03, S01 run 2, 3, 1.
        const struct {
            int IsToku;
            int Seq;
            int Ymd;
        } trades[] = {{1, 1, 20240401}, {1, 2, 20240410}, {1, 3, 20240405}, {1, 4, 20240402},
                      {0, 1, 20240401}, {0, 2, 20240403}, {0, 3, 20240402}};
        for (const auto& t : trades)
            Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, TRD_YMD) VALUES (:T, 10, :S, :Y)"),
                 {t.IsToku, t.Seq, t.Ymd});
        Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, TRD_YMD) VALUES (1, 11, 4, 0)"));
    }
    // The sort settings lie outside the test database and would otherwise change the order in
    // later tests.
    void TearDown() override
    {
        WriteSystemIni(QStringLiteral("TFMQBSLGOODS/dbgRireki"), QStringLiteral("SortName"), QString());
        WriteSystemIni(QStringLiteral("TFMQBSLGOODS/dbgRireki"), QStringLiteral("SortFlg"), QString());
        SlipQueryDb::TearDown();
    }
    QStringList Dict(bool IsToku, int Cstm)
    {
        TStringList l;
        // An entry is put in beforehand to show that the list is emptied before it is filled.
        l.Add(QStringLiteral("old"));
        Q->GetGoodsDictList(IsToku, Cstm, &l);
        return l.ToStringList();
    }
};

TEST_F(SlipGoodsDictDb, CustomersSeeTheSetButNotItsComponents)
{
    // Default order: goods code.
    EXPECT_EQ(Dict(true, 10), (QStringList{QStringLiteral("4"), QStringLiteral("1")}));
    // Suppliers trade the components themselves, so 2 and 3 stay in the list beside set 1. For
    // customers they are taken out, although customer 10 has trades for both.
    EXPECT_EQ(Dict(false, 10), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_EQ(Dict(true, 11), (QStringList{QStringLiteral("4")}));
    EXPECT_TRUE(Dict(true, 99).isEmpty());
    EXPECT_FALSE(Q->qryWork->Active());
}

TEST_F(SlipGoodsDictDb, TheRememberedSortOrdersTheDictionary)
{
    const QString sec = QStringLiteral("TFMQBSLGOODS/dbgRireki");
    WriteSystemIni(sec, QStringLiteral("SortName"), QStringLiteral("TRD_YMD"));
    EXPECT_EQ(Dict(false, 10), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
    WriteSystemIni(sec, QStringLiteral("SortFlg"), QStringLiteral("1"));
    // SortFlg 1 turns the order round: by date from the latest, 3 April, 2 April, 1 April, which
    // is 2, 3, 1.
    EXPECT_EQ(Dict(false, 10), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    // A remembered text that is no column of the list counts as the goods code.
    WriteSystemIni(sec, QStringLiteral("SortName"), QStringLiteral("GOODS_CD; DROP TABLE QB_GODSMSTR"));
    // The flag is cleared as well, so the goods code that takes the place of the unknown text
    // sorts upwards: P02, P03, S01.
    WriteSystemIni(sec, QStringLiteral("SortFlg"), QString());
    EXPECT_EQ(Dict(false, 10), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    WriteSystemIni(sec, QStringLiteral("SortName"), QStringLiteral("NO_SUCH_COLUMN"));
    EXPECT_EQ(Dict(false, 10), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
}

TEST_F(SlipGoodsDictDb, AnErrorIsShownAndTheListKeepsWhatWasRead)
{
    // The goods and trade tables are still there, so the list is read first and only the step that
    // removes set components fails.
    Exec(QStringLiteral("DROP TABLE QB_GODSSET"));
    QStringList shown;
    auto old = SetMessageDialogHook([&](const TQBMessageRequest& r) {
        shown << r.Text;
        return TssMDialogModalResult(1);
    });
    const QStringList got = Dict(true, 10);
    // The hook refers to a local variable of this test, so the old one is put back before any
    // check and before the test ends.
    SetMessageDialogHook(old);
    EXPECT_EQ(shown.size(), 1);
    // The components could not be removed: the list stays as read.
    EXPECT_EQ(got, (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_FALSE(Q->qryWork->Active());
}
