/*
 * Checks a lookup that Refresh copies from QB_TRADKIND into memory and that then answers by
 * TRADE_SEQ or by name. The fixture writes 40 known rows before each test but leaves the loading
 * to the test, so the state before the first Refresh can be checked too. Lookups by name need a
 * further step, MakeTradeNameList, which picks the name column they match. The last test covers an
 * emptied table and a query that fails.
 */
#include "slips/TDM_TRADKIND.h"

#include "support/CoreDbFixture.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/TObj_DBList.h"

class TradKindDb : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would run on a database that did not come up.
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND"));
        // TRADE_SEQ 1..40; kinds 11 and 31 share the name "売上".
        for (int seq = 1; seq <= 40; ++seq) {
            // Kind 1 covers TRADE_SEQ 1..20 and kind 3 covers 21..40, which puts the two equal
            // names in different kinds.
            const int sel = seq <= 20 ? 1 : 3;
            const QString name = (seq == 11 || seq == 31) ? QStringLiteral("売上") : QStringLiteral("取引%1").arg(seq);
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, "
                                           "TRADE_SNM, TRADE_SNM2, KND_SEL_TRADE) VALUES (:S, :N, :T, :NM, :SN, :SN2, :K)"),
                            {seq, seq * 10, 100 + seq, name + QStringLiteral("取引区分"), name,
                             QStringLiteral("略%1").arg(seq), sel});
        }
        M = new TDM_TRADKIND(nullptr);
    }
    void TearDown() override
    {
        delete M;
        M = nullptr;
        CoreDbFixture::TearDown();
    }
    TDM_TRADKIND* M = nullptr;
};

TEST_F(TradKindDb, LoadsOnceAndAnswersFromMemory)
{
    EXPECT_EQ(M->ListCount(), 0);
    EXPECT_EQ(M->AsInteger(5, QStringLiteral("TRADE_TYPE")), 0); // nothing loaded yet
    M->Refresh();
    EXPECT_EQ(M->ListCount(), 40);
    EXPECT_EQ(M->MinSeq(), 1);
    EXPECT_EQ(M->MaxSeq(), 40);
    EXPECT_FALSE(M->qryTradKind->Active());
    // Changing the table behind the loaded object shows where answers come from: TRADE_SEQ 5 still
    // gives 100 + 5 = 105, and 0 only after the next Refresh.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET TRADE_TYPE = 0"));
    EXPECT_EQ(M->AsInteger(5, QStringLiteral("TRADE_TYPE")), 105);
    EXPECT_EQ(M->AsString(11, QStringLiteral("TRADE_SNM")), QStringLiteral("売上"));
    EXPECT_EQ(M->AsCurrency(3, QStringLiteral("TRADE_NO")), Currency(30));
    EXPECT_DOUBLE_EQ(M->AsFloat(4, QStringLiteral("TRADE_NO")), 40.0);
    // Outside the loaded range: empty without a lookup (even for a field
    // the table does not have).
    for (int seq : {0, 41, -1}) {
        EXPECT_EQ(M->AsInteger(seq, QStringLiteral("TRADE_TYPE")), 0) << seq;
        EXPECT_EQ(M->AsString(seq, QStringLiteral("NO_SUCH_FIELD")), QString()) << seq;
        EXPECT_EQ(M->AsDateTime(seq, QStringLiteral("NO_SUCH_FIELD")), 0.0) << seq;
    }
    M->Refresh();
    EXPECT_EQ(M->AsInteger(5, QStringLiteral("TRADE_TYPE")), 0);
}

TEST_F(TradKindDb, NamesAreFoundBySelectionKindAndName)
{
    M->Refresh();
    try {
        M->TradeNmToTradeSeq(1, QStringLiteral("売上"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("リスト未作成（MakeTradeNameListを行ってください）"));
    }
    M->MakeTradeNameList(tnlMode_SNM);
    EXPECT_EQ(M->TradeNmToTradeSeq(1, QStringLiteral("売上")), 11);
    EXPECT_EQ(M->TradeNmToTradeSeq(3, QStringLiteral("売上")), 31);
    // No row has kind 2, so a known name still gives 0, the answer for not found.
    EXPECT_EQ(M->TradeNmToTradeSeq(2, QStringLiteral("売上")), 0);
    EXPECT_EQ(M->TradeNmToTradeSeq(1, QStringLiteral("売上取引区分")), 0); // the long name is not in this list
    M->MakeTradeNameList(tnlMode_NM);
    EXPECT_EQ(M->TradeNmToTradeSeq(1, QStringLiteral("売上取引区分")), 11);
    M->MakeTradeNameList(tnlMode_SNM2);
    EXPECT_EQ(M->TradeNmToTradeSeq(3, QStringLiteral("略40")), 40);
    // Each build replaces the list before it: three builds leave 40 names, not 120.
    EXPECT_EQ(M->NameList->Count(), 40);
}

TEST_F(TradKindDb, AnEmptyTableKeepsTheBoundsAndAFailedLoadIsFatal)
{
    M->Refresh();
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND"));
    M->Refresh();
    EXPECT_EQ(M->ListCount(), 0);
    // The bounds are still those of the earlier load, so 5 lies within them but has no row, and
    // the lookup must answer 0.
    EXPECT_EQ(M->MinSeq(), 1);
    EXPECT_EQ(M->MaxSeq(), 40);
    EXPECT_EQ(M->AsInteger(5, QStringLiteral("TRADE_TYPE")), 0);

    QList<TQBMessageRequest> shown;
    auto old = SetMessageDialogHook([&](const TQBMessageRequest& r) {
        shown << r;
        return TssMDialogModalResult(1);
    });
    M->qryTradKind->SQL->SetText(QStringLiteral("SELECT * FROM QB_NO_SUCH_TABLE"));
    EXPECT_ANY_THROW(M->Refresh());
    // Put back before the ASSERT below, which can leave the test early: the hook refers to the
    // local list.
    SetMessageDialogHook(old);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).Text, QStringLiteral("取引区分マスタの読み込みに失敗しました"));
    EXPECT_EQ(shown.at(0).ErrorCode, 702);
    EXPECT_FALSE(M->qryTradKind->Active());
}
