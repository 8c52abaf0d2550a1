// The outline phrases: the pick window (row numbers of the page, sorting,
// the maintenance key only with the right and never on a peer PC) and the
// maintenance screen (a row left with Enter is stored even unchanged, with
// F1 it is not; the phrase length of the kind).
#include "slips/QBWNOTLN.h"
#include "../reports/GridClick.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/StdCtrls.h"
#include "slips/QBRCOTLN.h"
#include "SlipAidsFixture.h"

// The base class supplies the database and runs the windows. This class adds two phrases of kind 1
// that the tests below look for by text and row number. Row 1 stays without a phrase, and several
// checks count on that.
class QBWNOTLNTest : public SlipAidsDb {
protected:
    void SetUp() override
    {
        SlipAidsDb::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // updates would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Rows 2 and 3 get phrases whose alphabetical order runs against their row numbers, so an
        // order by phrase cannot be mistaken for the order by row.
        Exec(QStringLiteral("UPDATE QB_TEKIMSTR SET OTLN = 'ｂ二番' WHERE KND_OTLN = 1 AND ROW_NO = 2"));
        Exec(QStringLiteral("UPDATE QB_TEKIMSTR SET OTLN = 'ａ三番' WHERE KND_OTLN = 1 AND ROW_NO = 3"));
    }
    // Reads the phrase from the table rather than from a grid, so a test can tell what was stored
    // from what is only shown. A NULL phrase comes back as an empty string.
    QString Phrase(int Kind, int Row)
    {
        return Scalar(QStringLiteral("SELECT OTLN FROM QB_TEKIMSTR WHERE KND_OTLN = :K AND ROW_NO = :R"), {Kind, Row})
            .toString();
    }
};

TEST_F(QBWNOTLNTest, ANewCompanyHasTheRowsOfEveryKind)
{
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TEKIMSTR WHERE KND_OTLN = :K"), {k}), 99) << k;
}

TEST_F(QBWNOTLNTest, PickByRowNumberOfThePage)
{
    // A typed number counts rows of the visible page, not of the kind: 16 is refused although the
    // kind has 99 rows, and 0 is refused as below the first row.
    struct Case {
        const char* Typed;
        Word Result;
        const char* Phrase;
    } cases[] = {{"2", 13, "ｂ二番"}, {"16", 115, ""}, {"0", 115, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        TFMQBWNOTLN w;
        // A start value that no row holds shows that a refused number leaves the caller's phrase
        // untouched, not emptied.
        QString otln = QStringLiteral("前");
        const Word r = Run(w, [&] { return w.Execute(1, otln); }, [&] {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("摘要一覧"));
            w.edtNo->SetText(QString::fromLatin1(c.Typed));
            SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, w.edtNo);
            // RetKey is still 0 when Enter did not end the window, as for 16 and 0. The window
            // then needs another key to close, and the expected 115 comes from that Esc.
            if (w.RetKey == 0) {
                EXPECT_EQ(w.edtNo->Text(), QStringLiteral("1")) << "the current row's number comes back";
                // Esc stops the choice as 選択中止 does.
                SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, w.edtNo);
            }
        });
        EXPECT_EQ(r, c.Result);
        EXPECT_EQ(otln, c.Result == 13 ? QString::fromUtf8(c.Phrase) : QStringLiteral("前"));
    }
    // F7 and F1 leave without a phrase; a kind without rows has a
    // disabled grid.
    for (const auto& [key, result] : std::vector<std::pair<int, Word>>{{Qt::Key_F7, 115}, {Qt::Key_F1, 112}}) {
        TFMQBWNOTLN w;
        QString otln;
        // Only kinds 1 to 4 are filled, so kind 9 gives an empty list. Enter must leave the window
        // open there, and the result comes from the key that follows.
        EXPECT_EQ(Run(w, [&] { return w.Execute(9, otln); }, [&] {
            EXPECT_FALSE(w.dbgOtln->isEnabled());
            SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, w.edtNo);
            EXPECT_TRUE(w.isVisible());
            SlipAidKeys::Key(key, Qt::NoModifier, w.edtNo);
        }), result);
    }
}

TEST_F(QBWNOTLNTest, SortingByThePhraseKeepsTheCurrentRow)
{
    TFMQBWNOTLN w;
    QString otln;
    Run(w, [&] { return w.Execute(1, otln); }, [&] {
        w.edtNo->SetText(QStringLiteral("3"));
        w.dbgOtln->SetRow(3);
        // The second sort by the same column turns the order round. The current row is set before
        // both, so the selection has to follow its record through two reorderings.
        w.SortByColumn(1);
        w.SortByColumn(1);
        EXPECT_FALSE(w.SortFlg);
        ASSERT_GE(w.Rows.size(), 2u);
        EXPECT_EQ(w.Rows[0].OTLN, QStringLiteral("ｂ二番")) << "descending by phrase";
        EXPECT_EQ(w.Rows[1].OTLN, QStringLiteral("ａ三番"));
        EXPECT_EQ(w.Rows.back().ROW_NO, 1) << "then by row number descending";
        // Rows counts from 0 while the grid has its titles in row 0, hence the minus one. Phrase
        // row 3 now stands at index 1, which is grid row 2.
        EXPECT_EQ(w.Rows[std::size_t(w.dbgOtln->Row() - 1)].ROW_NO, 3);
    });
}

TEST_F(QBWNOTLNTest, ADoubleClickOnTheTitlesSortsAndChoosesNothing)
{
    TFMQBWNOTLN w;
    QString otln, want;
    const Word r = Run(w, [&] { return w.Execute(1, otln); }, [&] {
        ASSERT_GE(w.Rows.size(), 3u);
        DoubleClickCell(w.dbgOtln, 1, 0);
        SlipAidKeys::Process();
        EXPECT_TRUE(w.isVisible()) << "a title chooses no phrase";
        DoubleClickCell(w.sgrGyo, 0, 0);
        SlipAidKeys::Process();
        EXPECT_TRUE(w.isVisible()) << "nor does the row numbers' title";
        int row = 0;
        // The title click may have changed the order, so the first row with a phrase is searched
        // for instead of assumed. An empty phrase could not show that the choice worked.
        while (row < int(w.Rows.size()) && w.Rows[std::size_t(row)].OTLN.isEmpty())
            ++row;
        ASSERT_LT(row, int(w.Rows.size()));
        want = w.Rows[std::size_t(row)].OTLN;
        // The row found may lie below the page, so it is scrolled to the top before the click can
        // hit it.
        w.dbgOtln->SetTopRow(std::max(1, row + 1));
        DoubleClickCell(w.dbgOtln, 1, row + 1);
        SlipAidKeys::Process();
    });
    EXPECT_EQ(r, 13);
    // Without this check, two empty strings would pass the comparison below if the steps above had
    // stopped early.
    EXPECT_FALSE(want.isEmpty());
    EXPECT_EQ(otln, want) << "a row's double click chooses its phrase";
}

TEST_F(QBWNOTLNTest, MaintenanceKeyNeedsTheRightAndIsNeverOnAPeer)
{
    // The second and third cases each take away one condition of the first: the right, then the
    // role. PcRole 1 is the peer.
    struct Case {
        bool Right;
        int PcRole;
        bool Offered;
    } cases[] = {{true, 2, true}, {false, 2, false}, {true, 1, false}};
    for (const Case& c : cases) {
        GrantUpdate(c.Right ? QStringList{QStringLiteral("A2_1")} : QStringList{});
        TLK_EXEINFO.PcRole = c.PcRole;
        TFMQBWNOTLN w;
        w.SetMenuString(QStringLiteral("A2_1"));
        QString otln;
        Run(w, [&] { return w.Execute(1, otln); }, [&] { EXPECT_EQ(w.btnF5->isEnabled(), c.Offered); });
    }
    // TLK_EXEINFO outlives the test and the last case leaves it at 1, so the role is put back for
    // the tests that follow.
    TLK_EXEINFO.PcRole = 2;
}

TEST_F(QBWNOTLNTest, MaintenanceStoresEveryRowLeftButNotWithF1)
{
    GrantUpdate({QStringLiteral("A2_1")});
    // Another client changed row 1 meanwhile: leaving it unchanged with
    // Enter writes the screen's text back.
    TFMQBRCOTLN m;
    m.SetMenuString(QStringLiteral("A2_1"));
    m.FIsCanUpdate = true;
    Run(m, [&] {
        m.execute(1);
        return 0;
    }, [&] {
        EXPECT_EQ(m.edtName->MaxLength(), 52);
        // 99 phrases and the title row make 100.
        EXPECT_EQ(m.sgrOtln->RowCount(), 100) << "no row beyond the 99 phrases";
        ASSERT_TRUE(m.edtName->hasFocus());
        // The change must come after the screen has loaded its rows, so that the screen still
        // holds the old empty text for row 1.
        Exec(QStringLiteral("UPDATE QB_TEKIMSTR SET OTLN = 'よそ' WHERE KND_OTLN = 1 AND ROW_NO = 1"));
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier);
        EXPECT_EQ(Phrase(1, 1), QString()) << "stored unchanged";
        // Row 2: typed, then F1 back to row 1 drops it.
        ASSERT_EQ(m.sgrOtln->Row(), 2);
        m.edtName->SetText(QStringLiteral("捨てる"));
        SlipAidKeys::Key(Qt::Key_F1, Qt::NoModifier);
        EXPECT_EQ(m.sgrOtln->Row(), 1);
        // The table and the grid are both checked: F1 must neither store the typed text nor leave
        // it on display.
        EXPECT_EQ(Phrase(1, 2), QStringLiteral("ｂ二番"));
        EXPECT_EQ(m.sgrOtln->Cells(1, 2), QStringLiteral("ｂ二番"));
        // Row 1 typed and F4: stored and closed.
        m.edtName->SetText(QStringLiteral("毎度ありがとうございます"));
        SlipAidKeys::Key(Qt::Key_F4, Qt::NoModifier);
        EXPECT_NE(m.ModalResult(), mrNone) << "F4 closes";
    });
    EXPECT_EQ(Phrase(1, 1), QStringLiteral("毎度ありがとうございます"));

    // A row deleted by another client: its store fails with 448.
    TFMQBRCOTLN again;
    again.FIsCanUpdate = true;
    Run(again, [&] {
        again.execute(1);
        return 0;
    }, [&] {
        // The row disappears while the screen shows it, so the store on Enter finds nothing to
        // update.
        Exec(QStringLiteral("DELETE FROM QB_TEKIMSTR WHERE KND_OTLN = 1 AND ROW_NO = 1"));
        again.edtName->SetText(QStringLiteral("消えた行"));
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier);
        EXPECT_EQ(FMessages.value(0), QStringLiteral("448:すでに他のクライアントで修正／削除されています。"));
        EXPECT_EQ(again.sgrOtln->Cells(1, 1), QStringLiteral("消えた行")) << "the grid keeps the typed text";
    });

    // Kind 3 allows 40 where kind 1 allowed 52, so the limit has to follow the kind passed to
    // execute.
    TFMQBRCOTLN receipts;
    receipts.FIsCanUpdate = true;
    Run(receipts, [&] {
        receipts.execute(3);
        return 0;
    }, [&] { EXPECT_EQ(receipts.edtName->MaxLength(), 40); });
}
