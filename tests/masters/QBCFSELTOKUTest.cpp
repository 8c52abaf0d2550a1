// The review of chosen partners: rows by code and name, taking entries out
// with Enter and a question, F4 only while something is chosen, and the
// caller's list handed back with the removals however the window closed.
#include "masters/QBCFSELTOKU.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// The user's keys.
struct SelTokuKeys : WidgetFixture {
    using WidgetFixture::Key;
};

// Fixture that runs the modal window unattended: the message hook records each question's text in
// FQuestions and answers with FAnswer, while Run plays the user.
class QBCFSELTOKUTest : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts below would still run on a failed setup.
        if (HasFatalFailure())
            return;
        SetMessageDialogHook([this](const TQBMessageRequest& R) {
            FQuestions << R.Text;
            return FAnswer;
        });
        // Codes 5 and 7 get a master row and 9 gets none, which gives the first test its row with
        // a code but an empty name. Only 5 has a branch, so only its name carries the separator.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (5, '山田商事', '本店')"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (7, '鈴木')"));
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does.
        SetMessageDialogHook({});
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        CoreDbFixture::TearDown();
    }
    Word Run(TFMQBCFSELTOKU& F, TStringList& List, const std::function<void()>& User)
    {
        // Queued before Execute, because Execute returns only once the window has closed; the
        // timer fires inside its event loop.
        QTimer::singleShot(0, [&F, User] {
            // EXPECT rather than ASSERT: an early return here would skip the Close below and leave
            // Execute waiting.
            EXPECT_TRUE(WaitForWindowActive(&F));
            User();
            // F4 or F5 may already have ended the window; otherwise this close ends it, with
            // result 0.
            if (F.isVisible())
                F.Close();
        });
        return F.Execute(&List, QStringLiteral("S"));
    }
    QStringList FQuestions;
    TssMDialogModalResult FAnswer = dmrYes;
};

TEST_F(QBCFSELTOKUTest, RowsShowCodeAndNameAndEntriesComeOut)
{
    TStringList list(QStringList{QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("9")});
    TFMQBCFSELTOKU f;
    const Word r = Run(f, list, [&] {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("選択済み仕入先の取り消し"));
        EXPECT_EQ(f.sgrTori->Cells(1, 0), QStringLiteral("仕入先名"));
        EXPECT_EQ(f.sgrTori->Cells(0, 1), QStringLiteral("000005"));
        EXPECT_EQ(f.sgrTori->Cells(1, 1), QStringLiteral("山田商事／本店"));
        EXPECT_EQ(f.sgrTori->Cells(1, 2), QStringLiteral("鈴木"));
        EXPECT_EQ(f.sgrTori->Cells(0, 4), QStringLiteral("000009"));
        EXPECT_TRUE(f.sgrTori->Cells(1, 4).isEmpty()) << "a partner deleted meanwhile";
        // The second of the two 5s: only that entry goes.
        f.sgrTori->SetRow(3);
        // Row 0 holds the titles, so row 3 is list index 2: 5, 7, 5, 9 becomes 5, 7, 9. Removing
        // the first match by value would leave 7, 5, 9.
        SelTokuKeys::Key(Qt::Key_Return, Qt::NoModifier, f.sgrTori);
        EXPECT_EQ(f.SelList, (QStringList{QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9")}));
        // The hook reads FAnswer at each question, so this applies from the next Enter on.
        FAnswer = dmrNo;
        SelTokuKeys::Key(Qt::Key_Return, Qt::NoModifier, f.sgrTori);
        EXPECT_EQ(f.SelList.size(), 3) << "No changes nothing";
        SelTokuKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(r, 115);
    // The refused removal asked too, and F4 asked nothing.
    EXPECT_EQ(FQuestions, (QStringList{QStringLiteral("選択を取り消しますか？"), QStringLiteral("選択を取り消しますか？")}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(2), QStringLiteral("9"));
}

TEST_F(QBCFSELTOKUTest, TheLastEntryOutDisablesF4AndF5Ends)
{
    TStringList list(QStringList{QStringLiteral("7")});
    TFMQBCFSELTOKU f;
    const Word r = Run(f, list, [&] {
        EXPECT_TRUE(f.btnF4->isEnabled());
        SelTokuKeys::Key(Qt::Key_Return, Qt::NoModifier, f.sgrTori);
        EXPECT_TRUE(f.SelList.isEmpty());
        // The title row plus one blank row.
        EXPECT_EQ(f.sgrTori->RowCount(), 2) << "one empty row stays";
        EXPECT_FALSE(f.btnF4->isEnabled());
        SelTokuKeys::Key(Qt::Key_Return, Qt::NoModifier, f.sgrTori); // nothing to ask
        SelTokuKeys::Key(Qt::Key_F5);
    });
    EXPECT_EQ(r, 116);
    // Only the first Enter asked; the one on the blank row added no question.
    EXPECT_EQ(FQuestions.size(), 1);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(QBCFSELTOKUTest, ClosedOtherwiseStillHandsTheListBack)
{
    TStringList list(QStringList{QStringLiteral("5"), QStringLiteral("7")});
    TFMQBCFSELTOKU f;
    // No row is set, so this relies on the window opening on the first entry: 5 goes and 7 stays.
    // Run then closes the window.
    const Word r = Run(f, list, [&] { SelTokuKeys::Key(Qt::Key_Return, Qt::NoModifier, f.sgrTori); });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), QStringLiteral("7"));
}

// The code column is centred, the name left-aligned, both titles centred.
TEST_F(QBCFSELTOKUTest, TheCodesAndBothTitlesAreCentred)
{
    TStringList list(QStringList{QStringLiteral("5")});
    TFMQBCFSELTOKU f;
    Run(f, list, [&] {
        // ColAlignment covers the entry rows and FixedColAlignment the title row, so column 1 can
        // differ between the two.
        EXPECT_EQ(f.sgrTori->ColAlignment(0), TAlignment::taCenter);
        EXPECT_EQ(f.sgrTori->ColAlignment(1), TAlignment::taLeftJustify);
        EXPECT_EQ(f.sgrTori->FixedColAlignment(0), TAlignment::taCenter);
        EXPECT_EQ(f.sgrTori->FixedColAlignment(1), TAlignment::taCenter);
    });
}
