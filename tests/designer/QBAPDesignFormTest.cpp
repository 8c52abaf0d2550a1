// The form settings dialog typed as a user does: the computed bottom
// margin and the checks of OK, paper sizes, multi-tier printing, detail
// rows and their bands, fonts, the print method; Cancel changes nothing.
#include "DesignDialogFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "designer/QBAPDesignForm.h"
#include "designer/QBIPSize.h"
#include "platform/vcl/StdCtrls.h"
#include "report/ssquickrpt.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QTest>
#include <QTemporaryDir>

#include <map>

namespace DT = DesignDialogTest;

// Drives TFMQBAPDesignForm by key presses against the layout held in F. A test prepares F with
// Open and direct writes, hands its user steps to Run, then looks at F and Messages. F outlives
// the dialog, so a second Run in the same test starts from what the first one left there.
class DesignFormSettings : public DT::Fixture {
protected:
    // Builds a new dialog for each call and returns what Execute gave back. The first lambda holds
    // the user's steps, the second opens the dialog, so User acts while Execute is still running.
    // The dialog lives on this stack frame: a control pointer fetched inside User is dead once Run
    // returns.
    Word Run(const std::function<void(TFMQBAPDesignForm&)>& User)
    {
        TFMQBAPDesignForm d(nullptr);
        Word ret = 0;
        RunModal(&d, [&] { User(d); }, [&] { ret = d.Execute(F.get()); });
        return ret;
    }
    // Finds a control by its name and casts it to the expected type. A wrong name or type records
    // a failure and hands back null; EXPECT is used because a gtest ASSERT cannot stand in a
    // function that returns a value.
    template <class T>
    static T* C(TFMQBAPDesignForm& D, const char* Name)
    {
        T* c = dynamic_cast<T*>(D.Control(QLatin1String(Name)));
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }
    // Replaces a field's whole text and confirms it with Enter. Enter also moves the focus on as
    // the dialog decides, so the field typed in is usually no longer the focused one afterwards;
    // several tests rely on where it lands.
    static void Retype(TFMQBAPDesignForm& D, const char* Name, const QString& Text)
    {
        TssEdit* e = C<TssEdit>(D, Name);
        e->SetFocus();
        // The focus change is processed before the text is selected, so that whatever the dialog
        // does on entry to the field cannot undo the selection. Without the selection the typed
        // text would be added to the old value.
        DT::Keys::Process();
        e->selectAll();
        DT::Keys::Type(Text);
        DT::Keys::Key(Qt::Key_Return);
    }
    // Presses a button with the space bar after giving it the focus. Taking the focus first makes
    // the field edited before lose it, just as when a user leaves it for the button.
    static void Press(TFMQBAPDesignForm& D, const char* Name)
    {
        TButton* b = C<TButton>(D, Name);
        b->SetFocus();
        DT::Keys::Process();
        DT::Keys::Key(Qt::Key_Space);
    }
    // Flips the box with the space bar, so the result depends on the state before: a box loaded
    // ticked is cleared by one call, and two calls bring it back to where it was.
    static void Tick(TFMQBAPDesignForm& D, const char* Name)
    {
        TssCheckBox* c = C<TssCheckBox>(D, Name);
        c->SetFocus();
        DT::Keys::Process();
        DT::Keys::Key(Qt::Key_Space);
    }
    // Returns the text as displayed, so the comparisons cover the formatting too: a length typed
    // as 201 leads to a margin of "1.00", while a count such as edtRepTimes reads plain "2".
    static QString Text(TFMQBAPDesignForm& D, const char* Name) { return C<TssEdit>(D, Name)->Text(); }
};

TEST_F(DesignFormSettings, TheBottomMarginMustBeAtLeastOneMillimetre)
{
    // 297 − 12.5 − header − 5 × 8.5 − 40.
    Open(DT::LayoutOf(QString(), QString()));
    // The value checked at the end is what Execute returns when OK is accepted; 13 comes from the
    // second press of btnOK, since the first one leaves the dialog open.
    EXPECT_EQ(Run([&](TFMQBAPDesignForm& d) {
        EXPECT_EQ(C<TssComboBox>(d, "cbxPaperSize")->Text(), QStringLiteral("Ａ４"));
        EXPECT_FALSE(C<TssEdit>(d, "edtPaperLength")->isEnabled());
        // The header of the opened layout is 80, which gives 297 − 12.5 − 80 − 42.5 − 40 = 122.
        // Other tests start from the same figures.
        EXPECT_EQ(Text(d, "edtBottomMargin"), QStringLiteral("122.00"));
        // One hundredth below the limit: 297 − 12.5 − 201.01 − 42.5 − 40 = 0.99. Together with
        // 201, which gives exactly 1.00, this pins the check to "at least", not "more than".
        Retype(d, "edtHeadHeight", QStringLiteral("201.01"));
        EXPECT_EQ(Text(d, "edtBottomMargin"), QStringLiteral("0.99"));
        Press(d, "btnOK");
        EXPECT_TRUE(d.isVisible()) << "refused";
        // The bottom margin is computed, so a refusal cannot send the user there; the focus goes
        // to the top margin, one of the fields the result depends on.
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("edtTopMargin")));
        Retype(d, "edtHeadHeight", QStringLiteral("201"));
        EXPECT_EQ(Text(d, "edtBottomMargin"), QStringLiteral("1.00"));
        Press(d, "btnOK");
    }), 13);
    // Exactly one message proves that the value on the limit passed without a second warning.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("9:以下の条件を満たすように、値を変更してください。\r\n\r\n下余白 ≧ 1.00mm"));
    EXPECT_DOUBLE_EQ(F->QRProRec.bndHeadLength, 201);
    // The margin written to the page is the computed one, which shows that OK carries the derived
    // value over as well as the typed ones.
    EXPECT_DOUBLE_EQ(F->qckRep->Page()->BottomMargin(), 1);
    EXPECT_EQ(F->qckRep->Page()->PaperSize(), TssQRPaperSize::A4);
}

// With a free size the paper length becomes an operand that can be typed. The test makes the areas
// longer than the paper, expects the length check to refuse OK, and then leaves by Cancel to show
// that none of the retyped values reached the layout.
TEST_F(DesignFormSettings, AFreePaperSizeAndTheLengthCheck)
{
    // The last argument is the number of detail rows: 20 rows at a height of 5 take 100, which the
    // margins below are computed with.
    Open(DT::LayoutOf(QString(), QString()), 1, 20);
    Run([&](TFMQBAPDesignForm& d) {
        TssComboBox* size = C<TssComboBox>(d, "cbxPaperSize");
        size->SetItemIndex(4);
        // The handler is called by hand with the combo box as its sender, so the test does not
        // depend on SetItemIndex to raise it. The length field is enabled as a result.
        size->OnChange(size);
        EXPECT_TRUE(C<TssEdit>(d, "edtPaperLength")->isEnabled());
        Retype(d, "edtTopMargin", QStringLiteral("10"));
        Retype(d, "edtHeadHeight", QStringLiteral("80"));
        Retype(d, "edtDetailHeight", QStringLiteral("5"));
        Retype(d, "edtFootHeight", QStringLiteral("60"));
        // The length is still the 297 of Ａ４: 297 − 10 − 80 − 20 × 5 − 60 = 47.
        EXPECT_EQ(Text(d, "edtBottomMargin"), QStringLiteral("47.00"));
        Retype(d, "edtPaperLength", QStringLiteral("240"));
        // The areas and the top margin need 10 + 80 + 100 + 60 = 250, so a length of 240 leaves
        // −10. A negative margin is displayed, not clipped to zero; the refusal comes only with
        // OK.
        EXPECT_EQ(Text(d, "edtBottomMargin"), QStringLiteral("-10.00")) << "follows at once";
        Press(d, "btnOK");
        // This margin also breaks the rule of at least 1.00 mm, yet the focus goes to the paper
        // length: the length check is the one reported first.
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("edtPaperLength")));
        Press(d, "btnCancel");
    });
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("7:"))) << Messages[0].toStdString();
    // Only the start and the end of the message are compared, which leaves the sentence between
    // them free to change.
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("用紙長さ ≧ 上余白＋鑑部の高さ＋明細部の高さ＋脚部の高さ")));
    // Both the header and the top margin were retyped before Cancel; the values found here are the
    // ones the layout was opened with, 80 and 12.5.
    EXPECT_DOUBLE_EQ(F->QRProRec.bndHeadLength, 80) << "cancelled: nothing changed";
    EXPECT_DOUBLE_EQ(F->qckRep->Page()->TopMargin(), 12.5);
}

// A field gone back to with F1 and changed without the keyboard keeps the
// change when F6 turns the page. Only F1 takes a field's value on entry back.
TEST_F(DesignFormSettings, AFieldChangedAfterF1KeepsTheChangeWhenF6TurnsThePage)
{
    Open(DT::LayoutOf(QString(), QString()));
    Run([&](TFMQBAPDesignForm& d) {
        TssComboBox* size = C<TssComboBox>(d, "cbxPaperSize");
        size->SetItemIndex(4);
        size->OnChange(size);
        TssEdit* length = C<TssEdit>(d, "edtPaperLength");
        ASSERT_TRUE(length->isEnabled());
        const QString onEntry = length->Text();
        // The value on entry has to differ from 300.00, otherwise the last check would pass even
        // if F6 put the old value back.
        ASSERT_NE(onEntry, QStringLiteral("300.00"));
        // The length field must be entered by F1 from the control after it, because the point is
        // what the dialog remembers about a field reached that way.
        C<TssCheckBox>(d, "chxDotPrinter")->SetFocus();
        DT::Keys::Process();
        DT::Keys::Key(Qt::Key_F1);
        ASSERT_EQ(DT::Keys::Focus(), static_cast<QWidget*>(length));
        // The text is set without any key press, so no key handler of the field sees the change
        // before F6 arrives.
        length->SetText(QStringLiteral("300.00"));
        // F6 leaves the field and the page in one step. If leaving restored the value held on
        // entry, as F1 does, 300.00 would be gone here.
        DT::Keys::Key(Qt::Key_F6);
        EXPECT_EQ(C<TssPageControl>(d, "pgcMain")->ActivePage()->Caption(), QStringLiteral("フォント"));
        EXPECT_EQ(length->Text(), QStringLiteral("300.00"));
        Press(d, "btnCancel");
    });
}

// The orientation gives a standard size its width and length for it; a
// size of the user's own stays as typed.
TEST_F(DesignFormSettings, TheOrientationTurnsAStandardSizeOnly)
{
    Open(DT::LayoutOf(QString(), QString()));
    Run([&](TFMQBAPDesignForm& d) {
        TssComboBox* orientation = C<TssComboBox>(d, "cbxPaperOrientation");
        // Picks an orientation and runs the handler by hand, as a user's choice would. Item 1
        // gives landscape and item 0 portrait: Ａ４ turns from 210 × 297 into 297 × 210 and back.
        auto turn = [&](int Item) {
            orientation->SetItemIndex(Item);
            orientation->OnChange(orientation);
        };
        turn(1);
        EXPECT_EQ(Text(d, "edtPaperWidth"), QStringLiteral("297.00")) << "Ａ４ landscape";
        EXPECT_EQ(Text(d, "edtPaperLength"), QStringLiteral("210.00"));
        turn(0);
        EXPECT_EQ(Text(d, "edtPaperWidth"), QStringLiteral("210.00"));
        TssComboBox* size = C<TssComboBox>(d, "cbxPaperSize");
        size->SetItemIndex(4);
        size->OnChange(size);
        // 200 × 250 is typed while portrait is chosen. A swap on turning would show up as 250 ×
        // 200, so the two different numbers make the check meaningful.
        Retype(d, "edtPaperWidth", QStringLiteral("200"));
        Retype(d, "edtPaperLength", QStringLiteral("250"));
        turn(1);
        EXPECT_EQ(Text(d, "edtPaperWidth"), QStringLiteral("200.00")) << "the user's own size";
        EXPECT_EQ(Text(d, "edtPaperLength"), QStringLiteral("250.00"));
        Press(d, "btnCancel");
    });
}

// Letter is a size the combo box has no entry for. The box then stands at −1, and OK has to treat
// that as "leave the page's size alone" instead of storing a size derived from the index.
TEST_F(DesignFormSettings, LetterPaperIsKept)
{
    Open(DT::LayoutOf(QString(), QString()));
    F->qckRep->Page()->SetPaperSize(TssQRPaperSize::Letter);
    // Confirms that the page took the size before the dialog is opened; otherwise the last check
    // could pass or fail for a reason that has nothing to do with the dialog.
    ASSERT_EQ(F->qckRep->Page()->PaperSize(), TssQRPaperSize::Letter);
    Run([&](TFMQBAPDesignForm& d) {
        EXPECT_EQ(C<TssComboBox>(d, "cbxPaperSize")->ItemIndex(), -1);
        EXPECT_FALSE(C<TssEdit>(d, "edtPaperWidth")->isEnabled());
        Press(d, "btnOK");
    });
    EXPECT_EQ(F->qckRep->Page()->PaperSize(), TssQRPaperSize::Letter);
}

// Printing the form several times on one sheet takes (times − 1) × gap from the bottom margin. The
// test follows this sum through the proposed values, typed values, switching off by a count of 1,
// and a refused gap, and finally stores a combination that fits.
TEST_F(DesignFormSettings, MultiTierPrinting)
{
    Open(DT::LayoutOf(QString(), QString()));
    Run([&](TFMQBAPDesignForm& d) {
        Tick(d, "chxRepeatPrint");
        EXPECT_EQ(Text(d, "edtRepGap"), QStringLiteral("162.50")) << "80 + 42.5 + 40";
        EXPECT_EQ(Text(d, "edtRepTimes"), QStringLiteral("2"));
        // The proposed gap is the full height of one form, so the second copy costs 122 − 1 ×
        // 162.5 = −40.5. Ticking the box alone can thus leave a layout that does not fit.
        EXPECT_EQ(Text(d, "edtBottomMargin"), QStringLiteral("-40.50"));
        Retype(d, "edtRepGap", QStringLiteral("90"));
        Retype(d, "edtRepTimes", QStringLiteral("3"));
        EXPECT_EQ(Text(d, "edtBottomMargin"), QStringLiteral("-58.00")) << "122 − 2 × 90";
        // One copy means no repetition: the count of 1 unticks the box, locks the gap and gives
        // the margin of 122 back.
        Retype(d, "edtRepTimes", QStringLiteral("1"));
        EXPECT_FALSE(C<TssCheckBox>(d, "chxRepeatPrint")->Checked());
        EXPECT_FALSE(C<TssEdit>(d, "edtRepGap")->isEnabled());
        EXPECT_EQ(Text(d, "edtBottomMargin"), QStringLiteral("122.00"));
        // An invalid gap is put back silently.
        Tick(d, "chxRepeatPrint");
        Retype(d, "edtRepGap", QStringLiteral("0"));
        // The value put back is the 90 typed earlier, so switching the repetition off and on again
        // kept the gap and did not propose 162.50 anew.
        EXPECT_EQ(Text(d, "edtRepGap"), QStringLiteral("90.00"));
        // After a refused value the focus stays in the field, where an accepted one would have let
        // Enter move on.
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("edtRepGap")));
        Retype(d, "edtRepGap", QStringLiteral("170"));
        Retype(d, "edtHeadHeight", QStringLiteral("30"));
        // The count is 2 again after the second tick: 297 − 12.5 − 30 − 42.5 − 40 = 172 for one
        // copy, less one gap of 170 leaves 2, which is above the limit of 1.
        EXPECT_EQ(Text(d, "edtBottomMargin"), QStringLiteral("2.00"));
        Press(d, "btnOK");
    });
    // The zero gap was corrected without a message and OK found nothing to refuse, so the list has
    // to be empty; the joined texts are printed if it is not.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(F->RepeatTimes, 2);
    EXPECT_DOUBLE_EQ(F->RepeatGap, 170);
}

// A layout without detail rows locks everything about rows. The rest of the test follows two
// stored values, IS_PRT_HIKAE_WITH_SOFU and KND_PRT_ORDER, which OK derives from the kind of
// layout and the dot printer box even where the user cannot tick them.
TEST_F(DesignFormSettings, NoDetailRowsAndThePrintMethod)
{
    Open(DT::LayoutOf(QString(), QString()), 1, 0);
    // Set to 0 so that the 1 found after OK must have been written by the dialog.
    F->LayoutRec.IS_PRT_HIKAE_WITH_SOFU = 0;
    Run([&](TFMQBAPDesignForm& d) {
        EXPECT_FALSE(C<TssEdit>(d, "edtCntLines")->isEnabled());
        EXPECT_FALSE(d.Control(QStringLiteral("sgrDspBand"))->isEnabled());
        // Zero rows take nothing from the length, whatever the row height is: 297 − 12.5 − 80 − 0
        // − 40 = 164.5.
        EXPECT_EQ(Text(d, "edtBottomMargin"), QStringLiteral("164.50")) << "no detail height";
        EXPECT_TRUE(C<TssCheckBox>(d, "chxOrgOrder")->isEnabled());
        EXPECT_FALSE(C<TssCheckBox>(d, "chxHikaeWithSofu")->isEnabled()) << "a delivery note";
        // Fails only when the overlay box is shown although the layout has no overlay; with an
        // overlay present either state passes. isVisibleTo is used because the box sits on a page
        // that is not in front, where isVisible would be false in any case.
        EXPECT_FALSE(d.Control(QStringLiteral("chxPrtOverlay"))->isVisibleTo(&d) && !F->IsExistOverlay);
        Press(d, "btnOK");
    });
    EXPECT_EQ(F->LayoutRec.IS_PRT_HIKAE_WITH_SOFU, 1) << "a delivery note on plain paper";
    EXPECT_EQ(F->LayoutRec.KND_PRT_ORDER, 2);
    // Runs on the same F, so the dialog now loads the 1 stored by the first OK. Ticking the dot
    // printer box has to turn it back to 0.
    Run([&](TFMQBAPDesignForm& d) {
        Tick(d, "chxDotPrinter");
        EXPECT_FALSE(C<TssCheckBox>(d, "chxOrgOrder")->isEnabled());
        Press(d, "btnOK");
    });
    EXPECT_EQ(F->LayoutRec.IS_DOT, 1);
    EXPECT_EQ(F->LayoutRec.IS_PRT_HIKAE_WITH_SOFU, 0);
    // An estimate: always 2 and 0.
    Open(DT::LayoutOf(QString(), QString()), 6);
    // Both fields are given the opposite of what is expected, so that 2 and 0 after OK are proof
    // of a write and not of untouched values.
    F->LayoutRec.KND_PRT_ORDER = 1;
    F->LayoutRec.IS_PRT_HIKAE_WITH_SOFU = 1;
    Run([&](TFMQBAPDesignForm& d) {
        EXPECT_FALSE(C<TssCheckBox>(d, "chxDotPrinter")->isEnabled());
        Press(d, "btnOK");
    });
    EXPECT_EQ(F->LayoutRec.KND_PRT_ORDER, 2);
    EXPECT_EQ(F->LayoutRec.IS_PRT_HIKAE_WITH_SOFU, 0);
}

// The overlay notice on the print page is drawn flat in the page's colour.
TEST_F(DesignFormSettings, TheOverlayNoticeIsFlatInThePagesColour)
{
    Open(DT::LayoutOf(QString(), QString()), 1, 0);
    Run([&](TFMQBAPDesignForm& d) {
        auto* bar = C<TaaMessageBar>(d, "mesOverlay");
        auto* pages = C<TssPageControl>(d, "pgcMain");
        // C only records a failure for a missing control and returns null, so the pointers are
        // tested before they are used.
        if (bar && pages) {
            EXPECT_FALSE(bar->Ctl3D());
            EXPECT_EQ(bar->BevelInner(), TPanelBevel::bvNone);
            EXPECT_EQ(bar->BevelOuterStyle(), TPanelBevel::bvNone);
            // Colours are compared after ColorToRGB, because a system colour such as clBtnFace is
            // a symbolic value: two controls can look the same and still hold different constants.
            EXPECT_EQ(ColorToRGB(bar->Color()), ColorToRGB(pages->Color()));
            EXPECT_EQ(ColorToRGB(bar->Color()), ColorToRGB(clBtnFace));
        }
        Press(d, "btnCancel");
    });
}

// The dialog works on its own copy of the fonts: Cancel after an addition leaves F with two, OK
// writes three. On the way back each ID is set to the position in the list, so the 7 planted on
// the second font becomes 1.
TEST_F(DesignFormSettings, FontsAreAddedOnCopiesAndRenumberedOnOk)
{
    Open(DT::LayoutOf(QString(), QString()));
    ASSERT_EQ(F->FontList.size(), 2u);
    // An ID that does not match its position, so that the renumbering on OK can be seen on an old
    // entry and not just on the new one.
    F->FontList[1].ID = 7;
    // Takes the place of the font dialog: the lambda changes the font handed in, and true stands
    // for an accepted dialog. The hook is static and stays set for later dialogs, so each test
    // that sets it puts nullptr back at its end.
    TFMQBAPDesignForm::SetFontFunc([](QFont& Font) {
        Font.setFamily(QStringLiteral("ＭＳ 明朝"));
        Font.setPointSize(20);
        return true;
    });
    TssStringGrid* grid = nullptr;
    Run([&](TFMQBAPDesignForm& d) {
        Press(d, "btnFontAdd");
        grid = C<TssStringGrid>(d, "sgrFont");
        // Cells takes the column first, and row 0 is the heading, so row 3 is the third font,
        // FontList[2]. Column 5 shows the size.
        EXPECT_EQ(grid->Cells(5, 3), QStringLiteral("20"));
        Press(d, "btnCancel");
    });
    EXPECT_EQ(F->FontList.size(), 2u) << "cancelled";
    int newId = 0;
    Run([&](TFMQBAPDesignForm& d) {
        Press(d, "btnFontAdd");
        grid = C<TssStringGrid>(d, "sgrFont");
        newId = grid->RowCount();
        Press(d, "btnOK");
    });
    TFMQBAPDesignForm::SetFontFunc(nullptr);
    ASSERT_EQ(F->FontList.size(), 3u);
    EXPECT_EQ(F->FontList[2].Font.Size(), 20);
    EXPECT_EQ(F->FontList[2].ID, 2) << "renumbered by position";
    EXPECT_EQ(F->FontList[1].ID, 1);
}

// The band grid by its keys: Enter from the number of rows to the first
// row, the arrows, Enter on to the next row, F1 back (the row left with F1
// shows its stored band again), Home, End, PageUp, PageDown; a band chosen
// on one row leaves the pick lists of the others.
TEST_F(DesignFormSettings, TheBandGridByItsKeys)
{
    Open(DT::LayoutOf(QString(), QString()), 1, 8);
    ASSERT_GE(F->BandList().size(), 2u);
    // Takes every band off the rows, so that any row order found later was given by the keys in
    // this test.
    for (TBandRec1& b : F->BandList())
        b.DspOrder = -1;
    const QString second = F->BandList()[1].DspNM;
    const int secondId = F->BandList()[1].BandID;
    Run([&](TFMQBAPDesignForm& d) {
        auto* grid = C<TssStringGrid>(d, "sgrDspBand");
        auto* pick = C<TssComboBox>(d, "cbxDspBand");
        // Checks the current row and that the pick list still has the focus: the user types in the
        // combo box laid over the grid, never in the grid itself.
        auto at = [&](int Row) {
            EXPECT_EQ(grid->Row(), Row);
            EXPECT_EQ(DT::Keys::Focus(), pick) << "row " << Row;
        };
        // Selects a band without running any handler. The choice is still only in the combo box
        // then; the key that leaves the row decides whether it is stored (Enter, the arrows) or
        // dropped (F1).
        auto choose = [&](const QString& Name) { pick->SetItemIndex(pick->IndexOf(Name)); };
        Retype(d, "edtCntLines", QStringLiteral("8"));
        // Enter in the number of rows, sent by Retype, has already led to the first row.
        at(1);
        EXPECT_EQ(pick->ItemIndex(), -1);
        DT::Keys::Key(Qt::Key_Down);
        at(2);
        EXPECT_TRUE(pick->Items().contains(second));
        choose(second);
        DT::Keys::Key(Qt::Key_Return);
        at(3);
        EXPECT_EQ(grid->Cells(1, 2), second) << "row 2 kept its band";
        DT::Keys::Key(Qt::Key_Up);
        DT::Keys::Key(Qt::Key_Up);
        at(1);
        EXPECT_FALSE(pick->Items().contains(second)) << "taken on row 2";
        EXPECT_EQ(pick->Items().last(), QString()) << "the empty item last";
        // F1 leaves a row as it was stored.
        DT::Keys::Key(Qt::Key_Down);
        DT::Keys::Key(Qt::Key_Down);
        at(3);
        choose(F->BandList()[0].DspNM);
        DT::Keys::Key(Qt::Key_F1);
        at(2);
        EXPECT_EQ(grid->Cells(1, 3), QString()) << "the choice on row 3 was dropped";
        // Moving back to row 2 loads its stored band into the pick list, which still offers it
        // because the band a row holds itself is not withheld from that row.
        EXPECT_EQ(pick->ItemIndex(), pick->IndexOf(second));
        // The empty item frees the band again.
        choose(QString());
        DT::Keys::Key(Qt::Key_Up);
        at(1);
        EXPECT_TRUE(pick->Items().contains(second)) << "freed again";
        // Enter on a row without a band leaves the grid for the footer.
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("edtFootHeight")));
        // F1 in the footer height: the first row again; F1 there: the rows.
        DT::Keys::Key(Qt::Key_F1);
        at(1);
        DT::Keys::Key(Qt::Key_End);
        at(8);
        DT::Keys::Key(Qt::Key_Home);
        at(1);
        DT::Keys::Key(Qt::Key_PageDown);
        // The size of a page depends on how many rows fit in the grid, so the test asks only for a
        // jump of more than one row.
        EXPECT_GT(grid->Row(), 2);
        EXPECT_EQ(DT::Keys::Focus(), pick);
        DT::Keys::Key(Qt::Key_PageUp);
        at(1);
        DT::Keys::Key(Qt::Key_F1);
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("edtCntLines")));
        // Row 3 by the keys, the band there, Enter; fewer rows drop row 8.
        DT::Keys::Key(Qt::Key_Return);
        DT::Keys::Key(Qt::Key_Down);
        DT::Keys::Key(Qt::Key_Down);
        at(3);
        // The band freed from row 2 is now given to row 3; this is the only assignment that has to
        // survive until the end.
        choose(second);
        DT::Keys::Key(Qt::Key_Return);
        at(4);
        // Enter on the last row with a band goes to the footer as well.
        DT::Keys::Key(Qt::Key_End);
        at(8);
        choose(F->BandList()[0].DspNM);
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("edtFootHeight")));
        EXPECT_EQ(grid->Cells(1, 8), F->BandList()[0].DspNM);
        // Row 8 still holds the first band at this point. Cutting the rows to seven has to release
        // it, or that band would keep an order beyond the last row.
        Retype(d, "edtCntLines", QStringLiteral("7"));
        EXPECT_EQ(grid->RowCount(), 8) << "heading and seven rows";
        Press(d, "btnOK");
    });
    EXPECT_EQ(F->LayoutRec.CNT_LINES, 7);
    for (const TBandRec1& b : F->BandList()) {
        SCOPED_TRACE(b.DspNM.toStdString());
        // The order stored is the 1-based grid row: 3 for the band chosen on row 3. The band of
        // the dropped row 8 is back at −1 like those never chosen.
        EXPECT_EQ(b.DspOrder, b.BandID == secondId ? 3 : -1);
    }
}

// The pick list opened and chosen by the keys alone.
TEST_F(DesignFormSettings, ABandIsChosenInTheOpenedPickList)
{
    Open(DT::LayoutOf(QString(), QString()), 1, 3);
    for (TBandRec1& b : F->BandList())
        b.DspOrder = -1;
    QString chosen;
    Run([&](TFMQBAPDesignForm& d) {
        auto* pick = C<TssComboBox>(d, "cbxDspBand");
        Retype(d, "edtCntLines", QStringLiteral("3"));
        ASSERT_EQ(DT::Keys::Focus(), pick);
        // Alt+Down opens the list, whereas Down alone would move to the next row, as in the band
        // grid test.
        DT::Keys::Key(Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(pick->DroppedDown());
        // The open list may hold the focus instead of the combo box, so the keys go to whichever
        // widget has it at that moment.
        DT::Keys::Key(Qt::Key_Down, Qt::NoModifier, QApplication::focusWidget());
        DT::Keys::Key(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
        DT::Keys::Process();
        EXPECT_FALSE(pick->DroppedDown());
        chosen = pick->Text();
        EXPECT_FALSE(chosen.isEmpty());
        // Down and Enter both have a meaning in the grid too. The row still being 1 shows that
        // neither of them got through while the list was open.
        EXPECT_EQ(C<TssStringGrid>(d, "sgrDspBand")->Row(), 1) << "the list took the keys";
        // The same key with the list closed stores the band and moves on to row 2.
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(C<TssStringGrid>(d, "sgrDspBand")->Row(), 2);
        Press(d, "btnOK");
    });
    // 0 is neither the −1 of an unused band nor the expected 1, so the check also fails when no
    // band matches the chosen text.
    int order = 0;
    for (const TBandRec1& b : F->BandList())
        if (b.DspNM == chosen)
            order = b.DspOrder;
    EXPECT_EQ(order, 1);
}

// The font grid by its keys: the description edited in place, a row left
// with F1 shows its stored entry again, Enter on the last row leads to the
// print settings, Home and End; a font deleted and the cursor on the row.
TEST_F(DesignFormSettings, TheFontGridByItsKeys)
{
    Open(DT::LayoutOf(QString(), QString()));
    ASSERT_EQ(F->FontList.size(), 2u);
    TFMQBAPDesignForm::SetFontFunc([](QFont& Font) {
        Font.setPointSize(14);
        return true;
    });
    Run([&](TFMQBAPDesignForm& d) {
        auto* grid = C<TssStringGrid>(d, "sgrFont");
        auto* edit = C<TssEdit>(d, "edtFontOtln");
        auto* pages = C<TssPageControl>(d, "pgcMain");
        DT::Keys::Key(Qt::Key_F6);
        EXPECT_EQ(pages->ActivePage()->Caption(), QStringLiteral("フォント"));
        EXPECT_EQ(DT::Keys::Focus(), edit);
        EXPECT_EQ(grid->Row(), 1);
        // Typing goes straight into the description, because turning the page has put the focus in
        // the edit laid over row 1.
        DT::Keys::Type(QStringLiteral("見出し"));
        DT::Keys::Key(Qt::Key_Down);
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("見出し"));
        DT::Keys::Type(QStringLiteral("明細"));
        DT::Keys::Key(Qt::Key_F1);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Cells(1, 2), QString()) << "left with F1: the stored entry";
        EXPECT_EQ(edit->Text(), QStringLiteral("見出し"));
        DT::Keys::Key(Qt::Key_End);
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(edit->Text(), QString());
        // The text has 27 characters. The description keeps 24 of them, in the grid cell here and
        // in the stored entry after OK.
        DT::Keys::Type(QStringLiteral("合計欄のフォントで二十四文字を超える長い説明の文章です"));
        DT::Keys::Key(Qt::Key_Home);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Cells(1, 2).size(), 24);
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(grid->Row(), 2);
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(pages->ActivePage()->Caption(), QStringLiteral("印刷設定")) << "Enter on the last row";
        // Back by F1 from the first control of the print settings.
        DT::Keys::Key(Qt::Key_F1);
        EXPECT_EQ(pages->ActivePage()->Caption(), QStringLiteral("フォント"));
        EXPECT_EQ(grid->Row(), 1);
        // A font added lands on the new last row; deleting it puts the
        // cursor on the last row that is left.
        Press(d, "btnFontAdd");
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(DT::Keys::Focus(), edit);
        EXPECT_EQ(grid->Cells(5, 3), QStringLiteral("14"));
        // The row count goes from 4 (heading and three fonts) to 3, and the cursor from row 3,
        // which is gone, to row 2. The question shown before is answered with yes, or the row
        // would still be there.
        Press(d, "btnFontDelete");
        EXPECT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(DT::Keys::Focus(), edit);
        // The first font, the layout's default, is never deleted.
        DT::Keys::Key(Qt::Key_Up);
        Press(d, "btnFontDelete");
        EXPECT_EQ(grid->RowCount(), 3);
        Press(d, "btnOK");
    });
    TFMQBAPDesignForm::SetFontFunc(nullptr);
    ASSERT_EQ(F->FontList.size(), 2u);
    EXPECT_EQ(F->FontList[0].Otln, QStringLiteral("見出し"));
    EXPECT_EQ(F->FontList[1].Otln.size(), 24);
    ASSERT_EQ(Messages.size(), 1) << "one question, for the added font";
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("を削除しますか？")));
}

// The font grid by the mouse: a click takes the cursor to the row hit; a
// double click acts on the cell hit: the font dialog on the name and the
// size of that row, the colour dialog on its colour, nothing on the
// description (edited in place) nor on the headings.
TEST_F(DesignFormSettings, TheFontGridByTheMouse)
{
    Open(DT::LayoutOf(QString(), QString()));
    ASSERT_EQ(F->FontList.size(), 2u);
    int fonts = 0, colours = 0;
    // The counter and the odd size of 31 show both that the dialog was called and which row took
    // its result. The lambdas refer to locals of this test, so the hooks have to be cleared before
    // the test ends.
    TFMQBAPDesignForm::SetFontFunc([&](QFont& Font) {
        ++fonts;
        Font.setPointSize(31);
        return true;
    });
    TFMQBAPDesignForm::SetColorFunc([&](TColor& Color) {
        ++colours;
        Color = clRed;
        return true;
    });
    struct Case {
        const char* Name;
        int Col, Row;
        int Fonts, Colours;
    };
    const Case cases[] = {
        {"heading of the font name", 2, 0, 0, 0},
        {"font name of the first font", 2, 1, 1, 0},
        {"size of the second font", 5, 2, 1, 0},
        {"colour of the first font", 3, 1, 0, 1},
        {"description of the first font", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case counts from zero and leaves by Cancel, so the fonts in F stay untouched and no
        // case sees the 31 of an earlier one.
        fonts = colours = 0;
        Run([&](TFMQBAPDesignForm& d) {
            auto* grid = C<TssStringGrid>(d, "sgrFont");
            DT::Keys::Key(Qt::Key_F6);
            // Down to the second font by the keys first, so that a click on
            // the first one has a row to move.
            DT::Keys::Key(Qt::Key_Down);
            EXPECT_EQ(grid->Row(), 2);
            const TRect r = grid->CellRect(c.Col, c.Row);
            // CellRect is relative to the client area of the grid, while mouseClick expects a
            // point in the widget; ClientOrigin makes up the difference.
            const QPoint mid = grid->ClientOrigin() + QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            QTest::mouseClick(grid, Qt::LeftButton, {}, mid);
            DT::Keys::Process();
            // A click on the heading must not move the cursor, so row 2, reached by the key
            // before, stays current there.
            EXPECT_EQ(grid->Row(), c.Row >= 1 ? c.Row : 2) << "a data row hit becomes the current one";
            QTest::mouseDClick(grid, Qt::LeftButton, {}, mid);
            DT::Keys::Process();
            EXPECT_EQ(fonts, c.Fonts);
            EXPECT_EQ(colours, c.Colours);
            // Both rows are looked at: 31 has to stand in the row hit and must not appear in the
            // other one, for instance in the row that was current before the click.
            for (int row = 1; row <= 2; ++row)
                EXPECT_EQ(grid->Cells(5, row) == QStringLiteral("31"), c.Fonts > 0 && row == c.Row) << "row " << row;
            Press(d, "btnCancel");
        });
    }
    TFMQBAPDesignForm::SetFontFunc(nullptr);
    TFMQBAPDesignForm::SetColorFunc(nullptr);
}

// The picture hook hands out a path that the test swaps between two ticks: first a file that is no
// picture, then a real one. The second half gives the picture its own place and follows the typed
// size into the gaps stored in F.
TEST_F(DesignFormSettings, ThePictureIsTakenOnlyWhenItCanBeStored)
{
    Open(DT::LayoutOf(QString(), QString()));
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("form.jpg"));
    QImage img(60, 80, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(good, "JPG"));
    // The name ends in .jpg but the content is plain text, so a check of the extension alone would
    // let it through.
    const QString bad = dir.filePath(QStringLiteral("broken.jpg"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture");
    f.close();
    QString next = bad;
    // The lambda refers to next, so assigning another path later changes what the dialog receives
    // without setting the hook again.
    TFMQBAPDesignForm::SetPictureFunc([&] { return next; });
    Run([&](TFMQBAPDesignForm& d) {
        // Ticking the display without a picture asks for one; a file that
        // cannot be stored is refused and the tick goes again.
        Tick(d, "chxDspBitMap");
        EXPECT_FALSE(C<TssCheckBox>(d, "chxDspBitMap")->Checked());
        next = good;
        Tick(d, "chxDspBitMap");
        EXPECT_TRUE(C<TssCheckBox>(d, "chxDspBitMap")->Checked());
        EXPECT_TRUE(C<TssCheckBox>(d, "chxBmpAutoSize")->isEnabled());
        // A placement of its own: the position and size dialog.
        TFMQBIPSize::SetShowModalFunc([](TFMQBIPSize* S) {
            S->edtTop->SetText(QStringLiteral("10.00"));
            S->edtLeft->SetText(QStringLiteral("5.00"));
            S->edtWidth->SetText(QStringLiteral("200.00"));
            S->edtHeight->SetText(QStringLiteral("287.00"));
            S->wRet = 13;
        });
        // The box is ticked when the picture is taken, so this press clears it, and clearing it is
        // what asks for the position and size.
        Tick(d, "chxBmpAutoSize");
        TFMQBIPSize::SetShowModalFunc(nullptr);
        EXPECT_FALSE(C<TssCheckBox>(d, "chxBmpAutoSize")->Checked());
        EXPECT_TRUE(C<TButton>(d, "btnBitMapSize")->isEnabled());
        Press(d, "btnOK");
    });
    TFMQBAPDesignForm::SetPictureFunc(nullptr);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("5:選択したファイルは保存できません。")));
    EXPECT_TRUE(F->IsExistBitMap);
    EXPECT_TRUE(F->IsDspBitMap);
    EXPECT_EQ(F->Now_BitMap.size(), QSize(60, 80));
    EXPECT_TRUE(F->IsFixSize_Bmp);
    // Top and left are stored as typed, width and height as the difference from the paper: 200 −
    // 210 = −10 and 287 − 297 = −10. The extra parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ((std::vector<double>{F->SizeGap_BMP.rsTop, F->SizeGap_BMP.rsLeft, F->SizeGap_BMP.rsWidth,
                                   F->SizeGap_BMP.rsHeight}),
              (std::vector<double>{10, 5, -10, -10}));
}

// Walks the three pages by Enter, F1, the tabs and F6. Whichever way a page is reached, the focus
// has to land on its first control, and on the font page in row 1.
TEST_F(DesignFormSettings, PagesByTheKeys)
{
    Open(DT::LayoutOf(QString(), QString()));
    Run([&](TFMQBAPDesignForm& d) {
        auto* pages = C<TssPageControl>(d, "pgcMain");
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("cbxPaperSize")));
        DT::Keys::Key(Qt::Key_F1);
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("cbxPaperSize"))) << "F1 in the paper size does nothing";
        // Enter in the footer height, the last field, leads to the fonts.
        DT::Retype(C<TssEdit>(d, "edtFootHeight"), QStringLiteral("30"));
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(pages->ActivePage()->Caption(), QStringLiteral("フォント"));
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("edtFontOtln"))) << "the first font's description";
        EXPECT_EQ(C<TssStringGrid>(d, "sgrFont")->Row(), 1);
        // F1 on the first font goes back to the paper.
        DT::Keys::Key(Qt::Key_F1);
        EXPECT_EQ(pages->ActivePage()->Caption(), QStringLiteral("用紙設定"));
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("cbxPaperSize")));
        // A page chosen by its tab takes the focus the same way.
        DT::Keys::Key(Qt::Key_F6);
        // Moves the cursor off the first font, so that row 1 after the next change of page shows a
        // reset and not a cursor that never moved.
        DT::Keys::Key(Qt::Key_Down);
        EXPECT_EQ(C<TssStringGrid>(d, "sgrFont")->Row(), 2);
        pages->SetTabIndex(0);
        // SetTabIndex only selects the page; Change is called after it to stand in for what a
        // click on the tab sets off.
        pages->Change();
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("cbxPaperSize")));
        pages->SetTabIndex(1);
        pages->Change();
        EXPECT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("edtFontOtln")));
        EXPECT_EQ(C<TssStringGrid>(d, "sgrFont")->Row(), 1);
        pages->SetTabIndex(0);
        pages->Change();
        // F6 from anywhere: the next page, round.
        for (const char* p : {"フォント", "印刷設定", "用紙設定"}) {
            DT::Keys::Key(Qt::Key_F6);
            EXPECT_EQ(pages->ActivePage()->Caption(), QString::fromUtf8(p));
        }
        DT::Keys::Key(Qt::Key_Escape);
    });
    // The footer was retyped as 30 before Esc; 40 is the value the layout had.
    EXPECT_DOUBLE_EQ(F->QRProRec.bndFootLength, 40) << "Esc cancels";
}

// The paper page stands in two columns: paper, picture, ruler, margins and
// multi-tier printing on the left, the three areas of the form on the
// right; every group and every control in it inside its frame.
TEST_F(DesignFormSettings, ThePaperPageInTwoColumns)
{
    Open(DT::LayoutOf(QString(), QString()));
    Run([&](TFMQBAPDesignForm& d) {
        auto* page = C<TssTabSheet>(d, "tbsPaper");
        ASSERT_NE(page, nullptr);
        std::map<QString, QRect> at;
        // Only direct children are taken, since geometry() is relative to the parent: a deeper
        // widget would be measured in another coordinate system than the frame it is compared
        // with.
        for (QGroupBox* g : page->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
            at[g->title()] = g->geometry();
            EXPECT_TRUE(page->rect().contains(g->geometry())) << g->title().toStdString() << " inside the page";
            for (QWidget* w : g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                // Controls the dialog hides for this kind of layout may lie anywhere and are left
                // out.
                if (w->isVisibleTo(&d)) {
                    EXPECT_TRUE(g->rect().contains(w->geometry()))
                        << w->objectName().toStdString() << " inside " << g->title().toStdString();
                }
            }
        }
        const std::vector<std::vector<const char*>> columns = {
            {"用紙", "プレ印刷用紙のイメージ表示", "目盛り", "余白", "段組み"}, {"鑑部", "明細部", "脚部"}};
        // Holds the rightmost edge met so far. −1 lets the first column start at 0; the second has
        // to begin right of the widest group of the first.
        int leftEdge = -1;
        for (const auto& column : columns) {
            const QRect first = at[QString::fromUtf8(column.front())];
            EXPECT_GT(first.left(), leftEdge) << column.front() << " right of the column before";
            QRect above;
            for (const char* title : column) {
                ASSERT_EQ(at.count(QString::fromUtf8(title)), 1u) << title;
                const QRect r = at[QString::fromUtf8(title)];
                EXPECT_EQ(r.left(), first.left()) << title << " in the column of " << column.front();
                if (!above.isNull()) {
                    // QRect::bottom() is the last pixel inside the rectangle, so a greater top
                    // means no shared pixel, and groups that touch still pass.
                    EXPECT_GT(r.top(), above.bottom()) << title << " below the group above";
                }
                above = r;
                leftEdge = std::max(leftEdge, r.right());
            }
        }
        Press(d, "btnCancel");
    });
}

// Enter from the last font walks every control of the print settings that
// the layout shows, the boxes of the printed bands first, up to "ＯＫ"; F1
// walks back and, on the first control, returns to the fonts.
TEST_F(DesignFormSettings, ThePrintPageByEnterAndF1)
{
    struct TCase {
        const char* What;
        int Kind, Style;
        bool Overlay;
        std::vector<const char*> Order;
    };
    const std::vector<TCase> cases = {
        {"delivery note", 1, 0, true, {"chxCmtx", "chxPrtOverlay", "chxOrgOrder", "btnOK"}},
        {"invoice of style 2",
         2,
         2,
         false,
         {"chxDenKei", "chxNyukin", "chxIkkatu", "chxIkaYohaku", "chxKotoTitle", "chxKotoKei", "btnOK"}},
        {"invoice of style 3",
         2,
         3,
         true,
         {"chxNyukin", "chxIkkatu", "chxIkaYohaku", "chxKotoTitle", "chxKotoKei", "chxPrtOverlay", "btnOK"}},
        {"invoice of style 1", 2, 1, true, {"chxPrtOverlay", "chxOrgOrder", "chxHikaeWithSofu", "btnOK"}},
        {"estimate", 6, 0, false, {"chxEsIkaYohaku", "btnOK"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Open(DT::LayoutOf(QString(), QString()), c.Kind);
        F->LayoutRec.WK_BIL_STYLE = c.Style;
        F->LayoutRec.IS_HYOSI = 0;
        F->LayoutRec.IS_DOT = 0;
        // Set after Open and before Run, because the dialog decides from the layout it is given
        // which boxes it shows and enables.
        F->LayoutRec.KND_PRT_ORDER = 2;
        F->IsExistOverlay = c.Overlay;
        Run([&](TFMQBAPDesignForm& d) {
            auto* pages = C<TssPageControl>(d, "pgcMain");
            // Gives the name of the focused control, or "(none)" if nothing has the focus or the
            // widget is no TComponent; the failure then shows up in the compared lists and not as
            // a crash.
            auto name = [] {
                auto* f = dynamic_cast<TComponent*>(DT::Keys::Focus());
                return f ? f->Name().toStdString() : std::string("(none)");
            };
            DT::Keys::Key(Qt::Key_F6);
            // End goes to the last font, because Enter leaves the font page only from there.
            DT::Keys::Key(Qt::Key_End);
            DT::Keys::Key(Qt::Key_Return);
            ASSERT_EQ(pages->ActivePage()->Caption(), QStringLiteral("印刷設定"));
            std::vector<std::string> forth;
            // The limit keeps the walk finite if ＯＫ is never reached. The stop at btnOK comes
            // before Enter is sent, which would press the button and close the dialog.
            for (std::size_t i = 0; i < c.Order.size(); ++i) {
                forth.push_back(name());
                if (forth.back() == "btnOK")
                    break;
                DT::Keys::Key(Qt::Key_Return);
            }
            EXPECT_EQ(forth, std::vector<std::string>(c.Order.begin(), c.Order.end())) << "Enter";
            std::vector<std::string> back;
            // Starts on ＯＫ, where the way forward ended. Each turn notes the control and then
            // presses F1, so the estimate with its two entries presses it twice, and the second
            // press leads to the fonts.
            for (std::size_t i = 0; i < c.Order.size() && pages->ActivePage()->Caption() == QStringLiteral("印刷設定");
                 ++i) {
                back.push_back(name());
                DT::Keys::Key(Qt::Key_F1);
            }
            EXPECT_EQ(back, std::vector<std::string>(c.Order.rbegin(), c.Order.rend())) << "F1";
            EXPECT_EQ(pages->ActivePage()->Caption(), QStringLiteral("フォント")) << "F1 on the first control";
            // Coming back selects the first font, although the page was left from the last one.
            EXPECT_EQ(C<TssStringGrid>(d, "sgrFont")->Row(), 1);
            DT::Keys::Key(Qt::Key_Escape);
        });
    }
}

// Overlay printing changed on the print settings is stored also when OK is
// pressed with another page shown.
TEST_F(DesignFormSettings, TheOverlayChoiceIsStoredFromAnyPage)
{
    Open(DT::LayoutOf(QString(), QString()));
    F->IsExistOverlay = true;
    F->IsPrtOverlay = false;
    Run([&](TFMQBAPDesignForm& d) {
        auto* pages = C<TssPageControl>(d, "pgcMain");
        DT::Keys::Key(Qt::Key_F6);
        DT::Keys::Key(Qt::Key_F6);
        ASSERT_EQ(pages->ActivePage()->Caption(), QStringLiteral("印刷設定"));
        Tick(d, "chxPrtOverlay");
        // F6 on the last page goes round to the paper page, so the box is out of sight when OK is
        // pressed.
        DT::Keys::Key(Qt::Key_F6);
        ASSERT_EQ(pages->ActivePage()->Caption(), QStringLiteral("用紙設定"));
        Press(d, "btnOK");
    });
    EXPECT_TRUE(F->IsPrtOverlay);
}

// A layout of the Default paper size shows 任意設定 but stays Default: the
// width and length are not offered and OK keeps the size.
TEST_F(DesignFormSettings, ADefaultPaperSizeIsKept)
{
    Open(DT::LayoutOf(QString(), QString()));
    F->qckRep->Page()->SetPaperSize(TssQRPaperSize::Default);
    ASSERT_EQ(F->qckRep->Page()->PaperSize(), TssQRPaperSize::Default);
    Run([&](TFMQBAPDesignForm& d) {
        // The same page size that the dialog cannot name must not be mistaken for a size the user
        // may type, which is why the two fields below have to be locked.
        EXPECT_EQ(C<TssComboBox>(d, "cbxPaperSize")->Text(), QStringLiteral("任意設定"));
        EXPECT_FALSE(C<TssEdit>(d, "edtPaperWidth")->isEnabled());
        EXPECT_FALSE(C<TssEdit>(d, "edtPaperLength")->isEnabled());
        Press(d, "btnOK");
    });
    EXPECT_EQ(F->qckRep->Page()->PaperSize(), TssQRPaperSize::Default);
}

// The font dialog's underline and strike-out go into the entry, set and
// cleared, on 追加 and on 変更.
TEST_F(DesignFormSettings, UnderlineAndStrikeOutFromTheFontDialog)
{
    struct TCase {
        const char* Button;
        bool Lines;
        std::size_t Entry;
    };
    // The cases run on the same F, so their order matters: the third has lines to clear only
    // because the second set them on the first font. Entry 2 is the font the first case adds to
    // the two present.
    const TCase cases[] = {{"btnFontAdd", true, 2}, {"btnFontChange", true, 0}, {"btnFontChange", false, 0}};
    Open(DT::LayoutOf(QString(), QString()));
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + (c.Lines ? " with lines" : " without"));
        TFMQBAPDesignForm::SetFontFunc([&](QFont& Font) {
            Font.setUnderline(c.Lines);
            Font.setStrikeOut(c.Lines);
            return true;
        });
        Run([&](TFMQBAPDesignForm& d) {
            // The font page opens with the cursor on row 1, which is FontList[0], the entry 変更
            // acts on.
            DT::Keys::Key(Qt::Key_F6);
            Press(d, c.Button);
            Press(d, "btnOK");
        });
        ASSERT_GT(F->FontList.size(), c.Entry);
        const TFont& f = F->FontList[c.Entry].Font;
        EXPECT_EQ(f.Style.Contains(fsUnderline), c.Lines);
        EXPECT_EQ(f.Style.Contains(fsStrikeOut), c.Lines);
    }
    TFMQBAPDesignForm::SetFontFunc(nullptr);
}

// The two boxes of the print method after 複写式用紙に印刷する is ticked and
// cleared again, by the layout's kind, with 送付用と控えをセットで印刷する
// loaded ticked or clear.
TEST_F(DesignFormSettings, ThePrintMethodBoxesAfterTheCarbonCopyBox)
{
    struct TCase {
        const char* What;
        int Kind, Style, Order;
        bool OrgEnabled, HikaeEnabled;
    };
    // Order is KND_PRT_ORDER as loaded, 1 for a set and 2 for none. The two invoices of style 1
    // differ only in that, and clearing the carbon copy box has to enable the same boxes for both.
    const TCase cases[] = {
        {"delivery note", 1, 0, 1, true, false},
        {"invoice of style 1, set", 2, 1, 1, true, true},
        {"invoice of style 1, not set", 2, 1, 2, true, true},
        {"invoice of style 2", 2, 2, 1, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Open(DT::LayoutOf(QString(), QString()), c.Kind);
        F->LayoutRec.WK_BIL_STYLE = c.Style;
        F->LayoutRec.IS_DOT = 0;
        F->LayoutRec.KND_PRT_ORDER = c.Order;
        Run([&](TFMQBAPDesignForm& d) {
            // IS_DOT is 0, so the first Tick sets the box and the second clears it.
            Tick(d, "chxDotPrinter");
            EXPECT_FALSE(C<TssCheckBox>(d, "chxOrgOrder")->isEnabled()) << "on carbon copies";
            EXPECT_FALSE(C<TssCheckBox>(d, "chxHikaeWithSofu")->isEnabled()) << "on carbon copies";
            Tick(d, "chxDotPrinter");
            EXPECT_EQ(C<TssCheckBox>(d, "chxOrgOrder")->isEnabled(), c.OrgEnabled);
            EXPECT_EQ(C<TssCheckBox>(d, "chxHikaeWithSofu")->isEnabled(), c.HikaeEnabled);
            Press(d, "btnCancel");
        });
    }
}

// F1 on ＯＫ, reached by Tab from the last control of a page, goes back to
// that control and leaves the page shown.
TEST_F(DesignFormSettings, F1OnOkGoesBackToThePreviousControl)
{
    struct TCase {
        const char* Page;
        int Tab;
        const char* Last;
    };
    const TCase cases[] = {{"用紙設定", 0, "edtFootHeight"}, {"フォント", 1, "btnFontDelete"}};
    Open(DT::LayoutOf(QString(), QString()));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Page);
        Run([&](TFMQBAPDesignForm& d) {
            auto* pages = C<TssPageControl>(d, "pgcMain");
            pages->SetTabIndex(c.Tab);
            pages->Change();
            // The last control is focused directly, so that Tab is the only step onto ＯＫ and F1
            // has just this one to go back over.
            d.Control(QLatin1String(c.Last))->setFocus();
            DT::Keys::Process();
            DT::Keys::Key(Qt::Key_Tab);
            ASSERT_EQ(DT::Keys::Focus(), d.Control(QStringLiteral("btnOK")));
            DT::Keys::Key(Qt::Key_F1);
            EXPECT_EQ(pages->ActivePage()->Caption(), QString::fromUtf8(c.Page));
            EXPECT_EQ(DT::Keys::Focus(), d.Control(QLatin1String(c.Last)));
            DT::Keys::Key(Qt::Key_Escape);
        });
    }
}

// The question before a font is deleted quotes the style cell as shown,
// with the blank after each style.
TEST_F(DesignFormSettings, TheDeleteQuestionQuotesTheStyle)
{
    struct TCase {
        bool Bold, Italic;
        const char* Style;
    };
    const TCase cases[] = {
        {true, false, "(太字 )"}, {false, true, "(斜体 )"}, {true, true, "(太字 斜体 )"}, {false, false, "(標準)"}};
    Open(DT::LayoutOf(QString(), QString()));
    ASSERT_EQ(F->FontList.size(), 2u);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Style);
        // The style is written to the font in F before the dialog loads it. The second font is
        // used because the first cannot be deleted and would raise no question.
        TFont& font = F->FontList[1].Font;
        TFmQBDMDesignForm::SetFontStyle(font, fsBold, c.Bold);
        TFmQBDMDesignForm::SetFontStyle(font, fsItalic, c.Italic);
        // Messages collects over all Runs of a test, so it is emptied for each case to let the
        // count of one hold.
        Messages.clear();
        Run([&](TFMQBAPDesignForm& d) {
            DT::Keys::Key(Qt::Key_F6);
            DT::Keys::Key(Qt::Key_Down);
            Press(d, "btnFontDelete");
            // Cancel brings the deleted font back for the next case, since F was never changed.
            Press(d, "btnCancel");
        });
        ASSERT_EQ(Messages.size(), 1);
        // The blanks around %1 belong to the check: the style stands apart from the text on either
        // side, as in " (太字 ) ".
        EXPECT_TRUE(Messages[0].contains(QStringLiteral(" %1 ").arg(QString::fromUtf8(c.Style))))
            << Messages[0].toStdString();
    }
}
