// The quantity breakdown input, typed as a user does: the split shown on
// opening, the loose pieces refused when they fill a case, the total cut at
// its limit, contents 0 for a plain total, a typed total split again, and
// cancelling.
#include "slips/QBIPSuryo.h"

#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "masters/QBSlipRecords.h"
#include "slips/SlipDialogFixture.h"

#include <QTest>

// Runs the quantity dialog on a line built from a total and its contents per case, types into its
// fields and compares the fields, the focus, the returned key code and the line afterwards. In
// each test one lambda calls Execute and a second acts while the dialog is open. The dialog object
// lives outside Run, so its fields can still be read once it has closed. The sum throughout is
// cases times contents plus loose pieces.
class QBIPSuryoTest : public SlipDialogDb {
protected:
    // Value-initialised first, so every field not set here starts at zero. The contents may be
    // zero too, which is how the tests get a line that opens without a breakdown.
    static TMeisai_Rec Line(Currency Qty, Currency Iri)
    {
        TMeisai_Rec m{};
        StrToFixed(m.GOODS_CD, 16, QStringLiteral("A001"));
        StrToFixed(m.GOODS_NM, 40, QStringLiteral("りんご"));
        m.TRD_SU = Qty;
        m.IRI_SU = Iri;
        return m;
    }
    // Clears the field so that the text replaces the old value, then leaves with Key, since the
    // entry is checked and carried to the other fields on leaving.
    static void TypeInto(TssEdit* E, const QString& Text, int Key = Qt::Key_Return)
    {
        E->SetText(QString());
        SlipDialogKeys::Type(Text, E);
        SlipDialogKeys::Key(Key, Qt::NoModifier, E);
    }
};

TEST_F(QBIPSuryoTest, OpensSplitAndAcceptsATypedTotalSplitAgain)
{
    // 27 at 12 a case opens as 2 cases and 3 loose; the 30 typed later becomes 2 cases and 6
    // loose.
    TMeisai_Rec m = Line(Currency(27), Currency(12));
    int keta = 0;
    TFMQBIPSuryo d;
    const Word r = Run(d, [&] { return d.Execute(keta, m); }, [&] {
        EXPECT_EQ(d.edtIriSu->Text(), QStringLiteral("12"));
        EXPECT_EQ(d.edtCaseSu->Text(), QStringLiteral("2"));
        EXPECT_EQ(d.edtBaraSu->Text(), QStringLiteral("3"));
        EXPECT_EQ(d.edtSuryo->Text(), QStringLiteral("27"));
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtCaseSu) << "contents set: the cases first";
        EXPECT_EQ(d.mesBar->Caption(), QStringLiteral("ケース数を入力してください。"));
        d.edtSuryo->SetFocus();
        SlipDialogKeys::Process();
        TypeInto(d.edtSuryo, QStringLiteral("30"));
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(m.TRD_SU, Currency(30));
    EXPECT_EQ(m.IRI_SU, Currency(12));
    EXPECT_EQ(d.edtCaseSu->Text(), QStringLiteral("2"));
    EXPECT_EQ(d.edtBaraSu->Text(), QStringLiteral("6"));
}

// The F1 button clicked with the mouse is F1: the field it leaves gets back
// the value it had on entry, unchecked, and the focus steps back.
TEST_F(QBIPSuryoTest, TheF1ButtonClickedPutsTheFieldBackAsTheKeyDoes)
{
    TMeisai_Rec m = Line(Currency(27), Currency(12));
    int keta = 0;
    TFMQBIPSuryo d;
    Run(d, [&] { return d.Execute(keta, m); }, [&] {
        ASSERT_EQ(SlipDialogKeys::Focus(), d.edtCaseSu);
        d.edtCaseSu->SetText(QString());
        // No Enter follows, so the 5 is still an open edit when the button is clicked. Had it been
        // taken, the total would have become 5 x 12 + 3 = 63 instead of staying at 27.
        SlipDialogKeys::Type(QStringLiteral("5"), d.edtCaseSu);
        QTest::mouseClick(d.btnF1, Qt::LeftButton);
        SlipDialogKeys::Process();
        EXPECT_EQ(d.edtCaseSu->Text(), QStringLiteral("2")) << "the cases as on entry";
        EXPECT_EQ(d.edtSuryo->Text(), QStringLiteral("27"));
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtIriSu);
        SlipDialogKeys::Key(Qt::Key_F6);
    });
    EXPECT_EQ(m.TRD_SU, Currency(27));
}

// The cases and loose pieces left with a click on the total were not left
// with Enter: the window stays open for the total to be typed.
TEST_F(QBIPSuryoTest, ACaseLeftByAClickOnTheTotalKeepsTheWindowOpen)
{
    TMeisai_Rec m = Line(Currency(27), Currency(12));
    int keta = 0;
    TFMQBIPSuryo d;
    const Word r = Run(d, [&] { return d.Execute(keta, m); }, [&] {
        ASSERT_EQ(SlipDialogKeys::Focus(), d.edtCaseSu);
        TypeInto(d.edtCaseSu, QStringLiteral("3"));
        ASSERT_EQ(SlipDialogKeys::Focus(), d.edtBaraSu);
        // The click goes to the window, which covers the whole dialog, so the centre of the total
        // field has to be mapped into the dialog's coordinates.
        QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {},
                          d.edtSuryo->mapTo(&d, d.edtSuryo->rect().center()));
        SlipDialogKeys::Process();
        EXPECT_EQ(d.ModalResult(), mrNone) << "a click is no Enter: the window stays";
        EXPECT_EQ(d.FRetKey, 0);
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtSuryo);
        // 3 cases x 12 + 3 loose pieces: the total already follows the new case count before
        // anything is accepted.
        EXPECT_EQ(d.edtSuryo->Text(), QStringLiteral("39"));
        TypeInto(d.edtSuryo, QStringLiteral("40"));
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(m.TRD_SU, Currency(40)) << "the total typed after the click";
}

// A decimal quantity opens split exactly: 0.7 of 0.1 a case is 7 cases.
TEST_F(QBIPSuryoTest, ADecimalQuantityOpensSplitIntoWholeCases)
{
    // In binary floating point 0.7 / 0.1 comes out just below 7, so a truncating split would show
    // 6 cases and a remainder of 0.1.
    TMeisai_Rec m = Line(Currency(0.7), Currency(0.1));
    int keta = 1;
    TFMQBIPSuryo d;
    Run(d, [&] { return d.Execute(keta, m); }, [&] {
        EXPECT_EQ(d.edtCaseSu->Text(), QStringLiteral("7"));
        EXPECT_EQ(d.edtBaraSu->AsCurrency(), Currency()) << d.edtBaraSu->Text().toStdString();
        SlipDialogKeys::Key(Qt::Key_Escape);
    });
}

TEST_F(QBIPSuryoTest, LoosePiecesFillingACaseAreRefused)
{
    // 10 at 4 a case opens as 2 cases and 2 loose. Typing 5 loose pieces would hold a further
    // whole case, so the 2 comes back and the focus does not move on.
    TMeisai_Rec m = Line(Currency(10), Currency(4));
    int keta = 0;
    TFMQBIPSuryo d;
    const Word r = Run(d, [&] { return d.Execute(keta, m); }, [&] {
        d.edtBaraSu->SetFocus();
        SlipDialogKeys::Process();
        TypeInto(d.edtBaraSu, QStringLiteral("5"));
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtBaraSu);
        EXPECT_EQ(d.edtBaraSu->Text(), QStringLiteral("2")) << "the previous count returns";
        EXPECT_EQ(d.edtSuryo->Text(), QStringLiteral("10"));
        SlipDialogKeys::Key(Qt::Key_F6);
    });
    // F6 ends the dialog with 3, unlike the 13 of an accepted entry and the 112 of F1.
    EXPECT_EQ(r, 3);
    EXPECT_EQ(m.TRD_SU, Currency(10)) << "cancelled: the line is unchanged";
    EXPECT_EQ(m.IRI_SU, Currency(4));
}

TEST_F(QBIPSuryoTest, ATotalBeyondTheLimitIsCutAndTheFirstFieldFocused)
{
    TMeisai_Rec m = Line(Currency(2), Currency(2));
    int keta = 0;
    TFMQBIPSuryo d;
    Run(d, [&] { return d.Execute(keta, m); }, [&] {
        // 99,999,999 cases of 2 would make 199,999,998, so the total stops at 99,999,999. The
        // focus still moves on to the loose pieces; only Enter there sends the user back to the
        // contents.
        TypeInto(d.edtCaseSu, QStringLiteral("99999999"));
        EXPECT_EQ(d.edtSuryo->Text(), QStringLiteral("99,999,999"));
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtBaraSu);
        SlipDialogKeys::Key(Qt::Key_Return, Qt::NoModifier, d.edtBaraSu);
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtIriSu) << "the cut total sends the user back";
        EXPECT_TRUE(d.isVisible());
        SlipDialogKeys::Key(Qt::Key_F6);
    });
    // The composing function is also called directly, without the dialog, and reports through cut
    // whether it had to limit the result.
    bool cut = false;
    EXPECT_EQ(IPSuryo_Compose(Currency(99999999), Currency(2), Currency(), 0, cut), Currency(99999999));
    EXPECT_TRUE(cut);
    // -600,000 x 2 = -1,200,000 is limited on the negative side as well, and with 1 as the fourth
    // argument the bound is 999,999.9.
    EXPECT_EQ(IPSuryo_Compose(Currency(-600000), Currency(2), Currency(), 1, cut), -Currency(999999.9));
    EXPECT_TRUE(cut);
    // 3 x 2.5 + 1 = 8.5 lies within the limit. cut is still true from the call before, so this
    // also proves that the function resets it.
    EXPECT_EQ(IPSuryo_Compose(Currency(3), Currency(2.5), Currency(1), 1, cut), Currency(8.5));
    EXPECT_FALSE(cut);
}

TEST_F(QBIPSuryoTest, ContentsZeroLeavesAPlainTotal)
{
    TMeisai_Rec m = Line(Currency(7), Currency(12));
    int keta = 0;
    TFMQBIPSuryo d;
    const Word r = Run(d, [&] { return d.Execute(keta, m); }, [&] {
        d.edtIriSu->SetFocus();
        SlipDialogKeys::Process();
        // Zero contents leave nothing to divide by: contents and cases go blank, the case panel
        // closes, and Enter skips straight to the total.
        TypeInto(d.edtIriSu, QStringLiteral("0"));
        EXPECT_TRUE(d.edtIriSu->Text().isEmpty());
        EXPECT_TRUE(d.edtCaseSu->Text().isEmpty());
        EXPECT_FALSE(d.pnlCaseSu->isEnabled());
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtSuryo);
        TypeInto(d.edtSuryo, QStringLiteral("30"));
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(m.TRD_SU, Currency(30));
    // The line's former contents of 12 must be overwritten with zero, not kept beside the new
    // total.
    EXPECT_EQ(m.IRI_SU, Currency());
}

// A line without contents: the cases and loose pieces open as the contents
// is typed, so Enter goes on to the cases and the breakdown is entered in
// one run of Enter.
TEST_F(QBIPSuryoTest, TypedContentsOpensTheCasesForEnter)
{
    TMeisai_Rec m = Line(Currency(), Currency());
    int keta = 0;
    TFMQBIPSuryo d;
    const Word r = Run(d, [&] { return d.Execute(keta, m); }, [&] {
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtIriSu);
        EXPECT_FALSE(d.pnlCaseSu->isEnabled());
        // Typed without Enter, because the panels must open on the change of text and not only
        // when the field is left.
        SlipDialogKeys::Type(QStringLiteral("12"), d.edtIriSu);
        EXPECT_TRUE(d.pnlCaseSu->isEnabled()) << "while the contents is typed";
        EXPECT_TRUE(d.pnlBaraSu->isEnabled());
        // Two backspaces remove both digits of 12; otherwise the 0 would be appended and give 120,
        // which keeps the panels open.
        SlipDialogKeys::Key(Qt::Key_Backspace, Qt::NoModifier, d.edtIriSu);
        SlipDialogKeys::Key(Qt::Key_Backspace, Qt::NoModifier, d.edtIriSu);
        SlipDialogKeys::Type(QStringLiteral("0"), d.edtIriSu);
        EXPECT_FALSE(d.pnlCaseSu->isEnabled()) << "contents 0 closes them again";
        EXPECT_FALSE(d.pnlBaraSu->isEnabled());
        TypeInto(d.edtIriSu, QStringLiteral("12"));
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtCaseSu);
        TypeInto(d.edtCaseSu, QStringLiteral("2"));
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtBaraSu);
        // Enter on the loose pieces is the last key sent, and it accepts the whole dialog: 2 x 12
        // + 3 = 27 without a stop at the total.
        TypeInto(d.edtBaraSu, QStringLiteral("3"));
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(m.TRD_SU, Currency(27));
    EXPECT_EQ(m.IRI_SU, Currency(12));
}

TEST_F(QBIPSuryoTest, F1InTheFirstFieldLeavesBackwards)
{
    // Without contents the dialog opens in the contents field. No field comes before it, so F1
    // ends the dialog with 112 here, whereas from the cases it only steps back one field.
    TMeisai_Rec m = Line(Currency(7), Currency());
    int keta = 0;
    TFMQBIPSuryo d;
    const Word r = Run(d, [&] { return d.Execute(keta, m); }, [&] {
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtIriSu);
        SlipDialogKeys::Key(Qt::Key_F1);
    });
    EXPECT_EQ(r, 112);
    EXPECT_EQ(m.TRD_SU, Currency(7));
}
