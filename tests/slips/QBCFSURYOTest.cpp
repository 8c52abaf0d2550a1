// The quantity breakdown list: the split of each line, amount-only lines
// without quantities, the goods column switched by F5, and the warehouse
// breakdown of a line kept by warehouse (not on a transfer slip).
#include "slips/QBCFSURYO.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "shell/TObj_List.h"
#include "slips/SlipDialogFixture.h"

// Opens the breakdown dialog on a hand-built line list, works it with keystrokes and reads the
// grid cells back. The fixture swaps the trade kinds table for three rows of its own and then
// creates the list; the dialog tests add their lines before Execute, because the grid is filled
// from them. Run takes two functions: the first opens the dialog, the second acts while it is
// open. The list belongs to the fixture, which frees it after the test. The last test calls the
// mode function directly, without a window.
class QBCFSURYOTest : public SlipDialogDb {
protected:
    void SetUp() override
    {
        SlipDialogDb::SetUp();
        if (HasFatalFailure())
            return;
        // The test's own credit-sales kinds in place of the standard ones.
        Exec(QStringLiteral("DELETE FROM QB_TRADKIND"));
        // All three kinds carry 2 as KND_SEL_TRADE, and the slips whose lines show these names
        // have KND_DENPYO_INP 2. The third number tells sale 1, discount 2 and return 3 apart.
        AddKind(9001, 2, 1, QStringLiteral("売上"));
        AddKind(9002, 2, 2, QStringLiteral("値引"));
        AddKind(9003, 2, 3, QStringLiteral("返品"));
        Lines = NewMeisaiList();
    }
    void TearDown() override
    {
        MeisaiList_Free(Lines);
        SlipDialogDb::TearDown();
    }
    void AddKind(int Seq, int Sel, int Knd, const QString& Name)
    {
        // Four values serve five columns: S is named twice, so the display order equals the
        // sequence number.
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, KND_SEL_TRADE, KND_TRADE, TRADE_SNM, DSP_ORDER)"
                            " VALUES (:S, :K, :T, :N, :S)"),
             {Seq, Sel, Knd, Name});
    }
    void AddLine(int TradeSeq, const QString& Name, Currency Qty, Currency Iri, int Soko = 0)
    {
        TMeisai_Rec m{};
        m.TRADE_SEQ = TradeSeq;
        StrToFixed(m.GOODS_NM, 40, Name);
        StrToFixed(m.GOODS_TYPE, 20, Name + QStringLiteral("型"));
        StrToFixed(m.GOODS_CD, 16, QStringLiteral("G") + Name);
        m.TRD_SU = Qty;
        m.IRI_SU = Iri;
        MeisaiList_Add(Lines, m);
        // Rows go in after MeisaiList_Add, through the list that m.Soko_List points to by then.
        // Each row carries the full Qty, not a share: 10 with two rows gives 10 and 10, as the
        // tests look only at the number of rows.
        for (int i = 0; i < Soko; ++i) {
            TSokoMeisai_Rec s{};
            s.SOKO_MEISAI_NO = i + 1;
            s.TRD_SU = Qty;
            m.Soko_List->Add(&s);
        }
    }
    TObj_List* Lines = nullptr;
};

TEST_F(QBCFSURYOTest, LinesShowTheirSplitAndAmountOnlyLinesNoQuantity)
{
    AddLine(9001, QStringLiteral("りんご"), Currency(27), Currency(12));
    AddLine(9001, QStringLiteral("みかん"), Currency(5), Currency());
    AddLine(9002, QStringLiteral("値引き"), Currency(1), Currency(12));
    AddLine(9003, QStringLiteral("もも"), Currency(-7), Currency(3));
    TSlip_Rec s{};
    s.KND_DENPYO_INP = 2;
    TFMQBCFSURYO d;
    const Word r = Run(d, [&] { return d.Execute(s, Lines); }, [&] {
        TssStringGrid* g = d.sgrGyo;
        // 27 at 12 a case is 2 cases and 3 loose, since 2 x 12 + 3 = 27. Grid row 0 holds the
        // titles, so line n of the list is in row n.
        const QStringList row1{QStringLiteral("1"), QStringLiteral("売上"), QStringLiteral("りんご"), QStringLiteral("27"),
                               QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("3")};
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(g->Cells(c, 1), row1.at(c)) << c;
        EXPECT_EQ(g->Cells(3, 2), QStringLiteral("5"));
        EXPECT_TRUE(g->Cells(4, 2).isEmpty()) << "contents 0: only the quantity";
        EXPECT_TRUE(g->Cells(6, 2).isEmpty());
        EXPECT_EQ(g->Cells(1, 3), QStringLiteral("値引"));
        // The line does hold 1 and 12, so the blanks come from its discount kind and not from
        // zeros.
        for (int c = 3; c < 7; ++c)
            EXPECT_TRUE(g->Cells(c, 3).isEmpty()) << "an amount-only line has no quantity";
        // -7 of 3 a case: -2 cases and -1 loose.
        EXPECT_EQ(g->Cells(5, 4), QStringLiteral("-2"));
        // The split truncates toward zero, so both parts keep the sign: -2 x 3 - 1 = -7. Rounding
        // down would give -3 and 2.
        EXPECT_EQ(g->Cells(6, 4), QStringLiteral("-1"));
        EXPECT_EQ(d.msgBar->Caption(), QStringLiteral("ファンクション・キーで選択してください。"));
        // F5 three times: type, code, and back to the names.
        const QStringList shown{QStringLiteral("りんご型"), QStringLiteral("Gりんご"), QStringLiteral("りんご")};
        const QStringList titles{QStringLiteral(" 商品規格 "), QStringLiteral("商品コード"), QStringLiteral("商　品　名")};
        for (int i = 0; i < 3; ++i) {
            SlipDialogKeys::Key(Qt::Key_F5);
            EXPECT_EQ(g->Cells(2, 1), shown.at(i));
            EXPECT_EQ(g->Cells(2, 0), titles.at(i));
        }
        // The key's caption names what the next press shows, so with the names back it offers the
        // type again.
        EXPECT_EQ(d.btnF5->Caption().trimmed(), QStringLiteral("規格"));
        SlipDialogKeys::Key(Qt::Key_F4);
        EXPECT_NE(d.ModalResult(), mrNone) << "F4 ends the window";
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Lines->Count(), 4) << "the caller's lines are untouched";
}

// Decimal quantities split exactly: 0.7 of 0.1 a case is 7 cases and
// nothing loose, -0.75 of 0.25 is -3 cases.
TEST_F(QBCFSURYOTest, DecimalQuantitiesSplitIntoWholeCasesExactly)
{
    // In binary floating point 0.7 / 0.1 falls just below 7 and 0.3 / 0.1 just below 3, so
    // truncating such a quotient would lose a case and give 6 or 2.
    AddLine(9001, QStringLiteral("砂糖"), Currency(0.7), Currency(0.1));
    AddLine(9001, QStringLiteral("塩"), Currency(0.3), Currency(0.1));
    AddLine(9003, QStringLiteral("酢"), Currency(-0.75), Currency(0.25));
    TSlip_Rec s{};
    s.KND_DENPYO_INP = 2;
    TFMQBCFSURYO d;
    Run(d, [&] { return d.Execute(s, Lines); }, [&] {
        TssStringGrid* g = d.sgrGyo;
        for (const auto& [row, cases] : {std::pair{1, "7"}, std::pair{2, "3"}, std::pair{3, "-3"}}) {
            EXPECT_EQ(g->Cells(5, row), QString::fromLatin1(cases)) << row;
            // Compared as a number, so a blank cell passes as well as a zero in any format.
            EXPECT_EQ(g->Cells(6, row).toDouble(), 0.0) << row << ": " << g->Cells(6, row).toStdString();
        }
        SlipDialogKeys::Key(Qt::Key_F4);
    });
}

TEST_F(QBCFSURYOTest, WarehouseBreakdownOpensForLinesKeptByWarehouse)
{
    AddLine(9001, QStringLiteral("りんご"), Currency(10), Currency(), 2);
    AddLine(9001, QStringLiteral("みかん"), Currency(5), Currency());
    AddLine(9003, QStringLiteral("もも"), Currency(-3), Currency(), 1);
    int calls = 0;
    TkndSuryo mode = srZaikoTana;
    int rows = 0;
    QBSlipDialogHooks().SuryoBySokoCF = [&](TComponent*, TColor, TkndSuryo M, const TMeisai_Rec& L, TObj_List* S) {
        ++calls;
        mode = M;
        // -1 tells a missing list from an empty one.
        rows = S ? S->Count() : -1;
        EXPECT_EQ(FixedToStr(L.GOODS_NM), calls == 1 ? QStringLiteral("りんご") : QStringLiteral("もも"));
        return 0;
    };
    TSlip_Rec s{};
    s.KND_DENPYO_INP = 2;
    TFMQBCFSURYO d;
    Run(d, [&] { return d.Execute(s, Lines); }, [&] {
        EXPECT_EQ(d.btnF8->Caption().trimmed(), QStringLiteral("倉庫確認"));
        SlipDialogKeys::Key(Qt::Key_F8);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(mode, srUri);
        EXPECT_EQ(rows, 2);
        SlipDialogKeys::Key(Qt::Key_Down);
        EXPECT_FALSE(d.btnF8->isEnabled()) << "no warehouse rows";
        // Enter opens the breakdown too, so it must be refused here like F8.
        SlipDialogKeys::Key(Qt::Key_Return);
        EXPECT_EQ(calls, 1);
        SlipDialogKeys::Key(Qt::Key_Down);
        SlipDialogKeys::Key(Qt::Key_Return);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(mode, srUriMod) << "a return line";
    });

    // A transfer slip never offers it.
    calls = 0;
    TSlip_Rec t{};
    // The same lines still have their warehouse rows, so the disabled button comes from the slip
    // kind alone.
    t.KND_DENPYO_INP = 17;
    TFMQBCFSURYO d2;
    Run(d2, [&] { return d2.Execute(t, Lines); }, [&] {
        EXPECT_FALSE(d2.btnF8->isEnabled());
        SlipDialogKeys::Key(Qt::Key_F8);
        EXPECT_TRUE(d2.sgrGyo->Cells(1, 1).isEmpty()) << "no trade kinds on a stock slip";
    });
    EXPECT_EQ(calls, 0);
}

// For slip kind 6 the trade kind picks the mode: Knd 3 gives srSireMod, but Knd 2 gives srUri.
// Slip kind 2 without a found trade kind does not open, while 4 and 11 to 16 open with Found
// false.
TEST(QBCFSURYOModes, WarehouseModeBySlipKind)
{
    const struct {
        int Kind;
        bool Found;
        int Knd;
        bool Opens;
        TkndSuryo Mode;
    } Cases[] = {{1, true, 1, true, srUri},      {2, true, 3, true, srUriMod},   {2, false, 1, false, srUri},
                 {5, true, 1, true, srSire},     {6, true, 3, true, srSireMod},  {6, true, 2, true, srUri},
                 {11, false, 0, true, srSyukoMod}, {12, false, 0, true, srSyuko}, {13, false, 0, true, srNyuko},
                 {14, false, 0, true, srNyukoMod}, {15, false, 0, true, srFuriUke}, {16, false, 0, true, srFuriFuri},
                 {4, false, 0, true, srUri}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Kind);
        TkndSuryo m = srZaikoTana;
        EXPECT_EQ(CFSuryo_SokoMode(C.Kind, C.Found, C.Knd, m), C.Opens);
        if (C.Opens) {
            EXPECT_EQ(m, C.Mode);
        }
    }
}
