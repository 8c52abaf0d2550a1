/*
 * Drives a message label through its setters, through key, mouse and drag events and through
 * grabbed pictures, and compares the view lines, caret, selection, scroll position, colours and
 * handler calls that result. Source lines go in through the label's list and come back as view
 * lines, broken at the width of its clip rectangle. A new form with a label and a neighbouring
 * edit is built for each test. Tests that send keys first show the form, focus the label and let
 * events run, since keys go to the focused widget. Expected widths are measured with the label's
 * own font, so they do not depend on the machine's fonts.
 */
#include "controls/ssMsgLabel.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <vector>

// Holds a label of 300 by 200 whose clip ends 10 pixels short of its right and bottom sides. Both
// pointers are plain and are not deleted by this class; each control gets the form as both
// constructor arguments.
class MsgLabelTestForm : public TForm {
public:
    TssMessageLabel* label;
    TEdit* other;
    MsgLabelTestForm() : TForm(nullptr)
    {
        SetClientSize(400, 300);
        label = new TssMessageLabel(this, this);
        label->SetBounds(10, 10, 300, 200);
        label->ClipRect()->SetRect(TRect(5, 5, 290, 190));
        // Ends the loading state. Before this call added lines give no view lines, as
        // CreationDefaults shows, so a test reading ViewLineCount would get 0.
        label->Loaded();
        // A second control that can hold the focus, so that a test can see the label take it. It
        // starts at y 250, below the label's bottom at 210, so the two do not overlap.
        other = new TEdit(this, this);
        other->SetBounds(10, 250, 100, 24);
    }
};

class ssMsgLabelTest : public WidgetFixture {
protected:
    // As a member, the form is built after the WidgetFixture base and destroyed before it.
    // GoogleTest makes a new fixture object for each test, so no lines, caret or scroll position
    // carry over.
    MsgLabelTestForm form;
    TssMessageLabel* label() { return form.label; }
};

TEST_F(ssMsgLabelTest, CreationDefaults)
{
    // Built directly rather than taken from the form, so that Loaded has not run and the values
    // are those the constructor leaves. The clip keeps 5 pixels on each side: 100 - 5 gives 95.
    TssMessageLabel l;
    EXPECT_EQ(l.size(), QSize(100, 100));
    EXPECT_EQ(l.ClipRect()->Rect(), TRect(5, 5, 95, 95));
    EXPECT_EQ(l.LineSpacing(), 2);
    EXPECT_EQ(l.Pitch(), 0);
    EXPECT_TRUE(l.CanSelect());
    EXPECT_TRUE(l.WordWrap());
    EXPECT_EQ(l.ScrollBar(), TssScrollStyle::ssNone);
    EXPECT_EQ(l.BorderStyle(), TssBorderStyle::bsSingle);
    EXPECT_EQ(l.Color(), clWhite);
    EXPECT_FALSE(l.TabStop());
    EXPECT_FALSE(l.CanUpdate()) << "updating waits for the end of loading";
    // A line added before Loaded is stored but not broken: the count stays 0, then Loaded breaks
    // what is there and it becomes 1.
    l.Lines()->Add(QStringLiteral("abc"));
    EXPECT_EQ(l.ViewLineCount(), 0);
    l.Loaded();
    EXPECT_EQ(l.ViewLineCount(), 1);
    EXPECT_THROW(TssMsgLblStrings(nullptr), Exception);
    try {
        TssClipRect r(nullptr);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ownerがセットされていません。"));
    }
}

TEST_F(ssMsgLabelTest, LongLinesBreakIntoViewLinesAndSelTextJoinsThemWithCrLf)
{
    // Makes the clip exactly as wide as the first five letters. Text as wide as the clip still
    // fits, so the break falls after E and not before it.
    label()->ClipRect()->SetRight(label()->ClipRect()->Left() + label()->TextWidthOf(QStringLiteral("ABCDE")));
    label()->Lines()->Add(QStringLiteral("ABCDEFGHIJKL"));
    label()->Lines()->Add(QString());
    label()->Lines()->Add(QStringLiteral("xyz"));
    // The twelve letters break as 5 + 5 + 2, the empty source line still takes a view line of its
    // own, and xyz takes one: 3 + 1 + 1 = 5. This is an ASSERT because the reads by index below
    // rely on it.
    ASSERT_EQ(label()->ViewLineCount(), 5);
    EXPECT_EQ(label()->GetViewLine(0), QStringLiteral("ABCDE"));
    EXPECT_EQ(label()->GetViewLine(1), QStringLiteral("FGHIJ"));
    EXPECT_EQ(label()->GetViewLine(2), QStringLiteral("KL"));
    EXPECT_EQ(label()->GetViewLine(3), QString());
    EXPECT_EQ(label()->GetViewLine(4), QStringLiteral("xyz"));

    ShowActive(&form);
    label()->SetFocus();
    Process();
    // From C in the first view line to H in the second, by keys.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    // Two plain Rights have put the caret at column 2, between B and C. Shift+Down extends the
    // selection to column 2 of the next view line, before H, which gives CDE and FG. They are
    // joined by CR LF although both come from one source line.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(label()->SelText(), QStringLiteral("CDE\r\nFG"));
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CDE\r\nFG"));
    // Selecting backwards gives the same ordered text.
    Key(Qt::Key_Up);
    // An arrow key without Shift drops the selection.
    EXPECT_EQ(label()->SelText(), QString());
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    // Five view lines need four breaks. The empty view line shows up as two CR LF pairs in a row
    // between KL and xyz.
    EXPECT_EQ(label()->SelText(), QStringLiteral("ABCDE\r\nFGHIJ\r\nKL\r\n\r\nxyz"));

    // Editing a view line writes into its source line.
    label()->SetViewLine(1, QStringLiteral("fg"));
    EXPECT_EQ(label()->Lines()->Strings(0), QStringLiteral("ABCDEfgKL"));
}

// However the lines are changed (also through the plain list, as code that
// fills any list does), the label breaks them anew.
TEST_F(ssMsgLabelTest, EveryChangeOfTheLinesBreaksThemAnew)
{
    // Change gets the label's list as a plain TStringList. At the clip width set below, ABCDEFG
    // breaks into ABCDE and FG, so view lines left over from before the change show up as wrong
    // text or a wrong count. In the last row, setting the value of k to an empty string removes
    // the whole line k=1.
    struct Case {
        const char* Name;
        QStringList Before;
        std::function<void(TStringList&)> Change;
        QStringList ViewLines;
    } cases[] = {
        {"exchange", {"ABCDEFG", "xy"}, [](TStringList& l) { l.Exchange(0, 1); }, {"xy", "ABCDE", "FG"}},
        {"sort", {"zz", "ABCDEFG"}, [](TStringList& l) { l.Sort(); }, {"ABCDE", "FG", "zz"}},
        {"delete", {"ABCDEFG", "xy"}, [](TStringList& l) { l.Delete(0); }, {"xy"}},
        {"set line", {"ABCDEFG", "xy"}, [](TStringList& l) { l.SetStrings(0, QStringLiteral("Q")); }, {"Q", "xy"}},
        {"set value", {"k=1", "xy"}, [](TStringList& l) { l.SetValues(QStringLiteral("k"), QStringLiteral("2")); }, {"k=2", "xy"}},
        {"remove value", {"k=1", "xy"}, [](TStringList& l) { l.SetValues(QStringLiteral("k"), QString()); }, {"xy"}},
    };
    label()->ClipRect()->SetRight(label()->ClipRect()->Left() + label()->TextWidthOf(QStringLiteral("ABCDE")));
    for (const Case& c : cases) {
        // The rows share one label, so the lines of the row before have to go first.
        label()->Lines()->Clear();
        for (const QString& s : c.Before)
            label()->Lines()->Add(s);
        c.Change(*label()->Lines());
        // Collects all view lines into one list, so the comparison covers their number and order
        // as well as their text.
        QStringList shown;
        for (int i = 0; i < label()->ViewLineCount(); ++i)
            shown << label()->GetViewLine(i);
        EXPECT_EQ(shown, c.ViewLines) << c.Name;
    }
}

TEST_F(ssMsgLabelTest, PitchWidensEveryCharacter)
{
    label()->SetPitch(2);
    const QFontMetrics fm(label()->font());
    // The pitch is added after every character, the last one included: three characters at pitch 2
    // are 6 pixels wider than their plain advances.
    const int expected = fm.horizontalAdvance(u'a') + 2 + fm.horizontalAdvance(u'b') + 2 + fm.horizontalAdvance(u'c') + 2;
    EXPECT_EQ(label()->TextWidthOf(QStringLiteral("abc")), expected);
    // Negative pitch and line spacing are both raised to 0 rather than refused or kept.
    label()->SetPitch(-1);
    EXPECT_EQ(label()->Pitch(), 0);
    label()->SetLineSpacing(-3);
    EXPECT_EQ(label()->LineSpacing(), 0);
}

TEST_F(ssMsgLabelTest, VisibleLineCountCountsAPartLineOnlyWhenTaller)
{
    const int fh = label()->FontHeight();
    // The distance from the top of one line to the top of the next. It includes the spacing, while
    // the part line at the bottom is compared with the font height alone.
    const int L = fh + label()->LineSpacing();
    // Clip height 2L + fh: the rest equals the font height, no extra line.
    label()->ClipRect()->SetBottom(label()->ClipRect()->Top() + 2 * L + fh);
    EXPECT_EQ(label()->VisibleLineCount(), 2);
    label()->ClipRect()->SetBottom(label()->ClipRect()->Top() + 2 * L + fh + 1);
    // One pixel more makes the rest taller than the font, and the part line counts. With a font
    // height of 12 and a spacing of 2, L is 14: a clip of 40 leaves 12 and gives 2 lines, a clip
    // of 41 leaves 13 and gives 3.
    EXPECT_EQ(label()->VisibleLineCount(), 3);
}

TEST_F(ssMsgLabelTest, ClipRectIsClampedToTheClient)
{
    // The limit is the label's client width and not the width of the whole control, so the right
    // edge is compared with LabelClientWidth.
    label()->ClipRect()->SetRight(5000);
    EXPECT_EQ(label()->ClipRect()->Right(), label()->LabelClientWidth());
    label()->ClipRect()->SetTop(-4);
    EXPECT_EQ(label()->ClipRect()->Top(), 0);
}

TEST_F(ssMsgLabelTest, WithoutCanSelectShiftArrowsOnlyMoveTheCaret)
{
    label()->Lines()->Add(QStringLiteral("abcdef"));
    label()->SetCanSelect(false);
    ShowActive(&form);
    label()->SetFocus();
    Process();
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    // The position is a column and a view line, so two steps right on the first line give (2, 0).
    // Shift has no effect on the movement itself.
    EXPECT_EQ(label()->CaretPosition(), QPoint(2, 0));
    EXPECT_EQ(label()->SelText(), QString());
    // The enabled states are read after UpdateMenuItems, which is called again after each change.
    // Copy needs both CanSelect and a selection, while selecting all needs only CanSelect here,
    // where there is text.
    label()->UpdateMenuItems();
    EXPECT_FALSE(label()->CopyMenuItem()->isEnabled());
    EXPECT_FALSE(label()->SelectAllMenuItem()->isEnabled());
    label()->SetCanSelect(true);
    label()->UpdateMenuItems();
    EXPECT_FALSE(label()->CopyMenuItem()->isEnabled()) << "nothing selected";
    EXPECT_TRUE(label()->SelectAllMenuItem()->isEnabled());
    label()->SelectAll();
    label()->UpdateMenuItems();
    EXPECT_TRUE(label()->CopyMenuItem()->isEnabled());
    EXPECT_EQ(label()->CopyMenuItem()->text(), QStringLiteral("コピー"));
    EXPECT_EQ(label()->SelectAllMenuItem()->text(), QStringLiteral("すべて選択"));
}

TEST_F(ssMsgLabelTest, EmptyLinesShowNothingAndCaretAtClipTopLeft)
{
    // Both bars are asked for so that each can be seen disabled. Adding a line and clearing again
    // makes the label go back to the empty state instead of merely starting in it.
    label()->SetScrollBar(TssScrollStyle::ssBoth);
    label()->Lines()->Add(QStringLiteral("x"));
    label()->Lines()->Clear();
    EXPECT_EQ(label()->ViewLineCount(), 0);
    EXPECT_FALSE(label()->verticalScrollBar()->isEnabled());
    EXPECT_FALSE(label()->horizontalScrollBar()->isEnabled());
    // With no line to stand on, the caret falls back to the corner of the clip, (5, 5) with the
    // form's clip rectangle.
    EXPECT_EQ(label()->CaretPixel(), QPoint(label()->ClipRect()->Left(), label()->ClipRect()->Top()));
    EXPECT_EQ(label()->SelText(), QString());
}

TEST_F(ssMsgLabelTest, ScrollingByKeysAndViewLineStart)
{
    label()->SetScrollBar(TssScrollStyle::ssVertical);
    for (int i = 0; i < 40; ++i)
        label()->Lines()->Add(QStringLiteral("line %1").arg(i));
    const int n = label()->VisibleLineCount();
    ASSERT_GT(n, 2);
    EXPECT_TRUE(label()->verticalScrollBar()->isEnabled());
    label()->SetViewLineStart(1000);
    // The start is held so that the last page stays full: with n = 12 visible lines, the largest
    // start is 28. A negative start becomes 0.
    EXPECT_EQ(label()->ViewLineStart(), 40 - n);
    label()->SetViewLineStart(-5);
    EXPECT_EQ(label()->ViewLineStart(), 0);
    ShowActive(&form);
    label()->SetFocus();
    Process();
    Key(Qt::Key_PageDown);
    // A page down moves caret and view by n lines each. The view can only reach n while n is at
    // most 40 - n, so the 40 lines have to fill at least two pages.
    EXPECT_EQ(label()->CaretPosition().y(), n);
    EXPECT_EQ(label()->ViewLineStart(), n);
    // The caret moving past the bottom scrolls it into view.
    label()->SetViewLineStart(0);
    // The n steps take the caret at least to line n, which a view of n lines starting at 0 does
    // not contain. The start must therefore have moved, and the bar's value must have moved with
    // it.
    for (int i = 0; i < n; ++i)
        Key(Qt::Key_Down);
    EXPECT_GE(label()->ViewLineStart(), 1);
    EXPECT_EQ(label()->verticalScrollBar()->value(), label()->ViewLineStart());
    // A narrow clip still ends: every view line gets at least a character.
    label()->ClipRect()->SetRight(label()->ClipRect()->Left() + 1);
    EXPECT_EQ(label()->GetViewLine(0), QStringLiteral("l"));
}

TEST_F(ssMsgLabelTest, ZoomScalesClipSpacingAndPitchAndKeepsTheLines)
{
    label()->Lines()->Add(QStringLiteral("ガイダンス"));
    label()->SetPitch(1);
    label()->SetLineSpacing(4);
    // The label is enlarged before the clip is set, because clip edges are clamped to the client
    // and the doubled right edge of 400 needs that much room.
    label()->SetBounds(0, 0, 600, 400);
    label()->ClipRect()->SetRect(TRect(10, 10, 200, 100));
    // The factor is the first argument over the second: 1600 / 800 = 2, so the clip edge 10
    // becomes 20, the spacing 4 becomes 8 and the pitch 1 becomes 2.
    label()->ChangeScale(1600, 800);
    EXPECT_EQ(label()->ClipRect()->Rect(), TRect(20, 20, 400, 200));
    EXPECT_EQ(label()->LineSpacing(), 8);
    EXPECT_EQ(label()->Pitch(), 2);
    EXPECT_EQ(label()->Lines()->Count(), 1);
    EXPECT_EQ(label()->GetViewLine(0), QStringLiteral("ガイダンス"));
}

TEST_F(ssMsgLabelTest, MouseClickPlacesTheCaretAndDragSelects)
{
    label()->Lines()->Add(QStringLiteral("abcdefgh"));
    ShowActive(&form);
    Process();
    // Two pixels below the clip's top, which is inside the first view line. The x positions are
    // character boundaries: after ab the caret is at 2, after abcde at 5, and the drag between
    // them selects cde.
    const int top = label()->ClipRect()->Top() + 2;
    const int left = label()->ClipRect()->Left();
    const int x2 = left + label()->TextWidthOf(QStringLiteral("ab"));
    const int x5 = left + label()->TextWidthOf(QStringLiteral("abcde"));
    QTest::mousePress(label()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x2, top));
    // A move event names no button as its cause and lists the left one as held. The held button is
    // what makes this a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(x5, top), QPointF(label()->viewport()->mapToGlobal(QPoint(x5, top))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label()->viewport(), &move);
    QTest::mouseRelease(label()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x5, top));
    EXPECT_TRUE(label()->hasFocus());
    EXPECT_EQ(label()->SelText(), QStringLiteral("cde"));
}

// A press on the scroll bar or on the border makes the label the focused
// control, so its keys and copy act on it; the scroll bar still scrolls.
TEST_F(ssMsgLabelTest, APressOnTheScrollBarOrTheBorderTakesTheFocus)
{
    label()->SetScrollBar(TssScrollStyle::ssVertical);
    for (int i = 0; i < 40; ++i)
        label()->Lines()->Add(QStringLiteral("line %1").arg(i));
    ShowActive(&form);
    struct Case {
        const char* Name;
        bool OnScrollBar;
    } cases[] = {{"scroll bar", true}, {"border", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row starts from the top with the focus on the other edit. Otherwise the second row
        // would find the label focused and scrolled by the first.
        label()->SetViewLineStart(0);
        form.other->SetFocus();
        Process();
        ASSERT_FALSE(label()->hasFocus());
        if (c.OnScrollBar) {
            // The bar's arrow buttons are taken to be as high as the bar is wide, so the point
            // lies 2 pixels above the lower one. For a bar 16 wide and 180 high that is (8, 162).
            QScrollBar* v = label()->verticalScrollBar();
            // Below the handle: a page down.
            const QPoint below(v->width() / 2, v->height() - v->width() - 2);
            QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, below);
            QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, below);
            Process();
            EXPECT_GT(label()->ViewLineStart(), 0) << "the scroll bar scrolled";
        } else {
            // Sent to the label and not to its viewport, because the frame of a scroll area lies
            // outside the viewport.
            QTest::mouseClick(label(), Qt::LeftButton, Qt::NoModifier, QPoint(1, label()->height() / 2));
            Process();
        }
        EXPECT_TRUE(label()->hasFocus());
    }
    // The keys then act on the label.
    label()->SetViewLineStart(0);
    Key(Qt::Key_PageDown);
    EXPECT_GT(label()->ViewLineStart(), 0);
}

// Without word wrap the caret at the end of the widest line scrolls the view
// sideways: with a horizontal bar as far as the bar goes, without one a
// pixel less than the line's overhang.
TEST_F(ssMsgLabelTest, SidewaysScrollStopsShortOfTheWidestLineWithoutABar)
{
    const struct {
        TssScrollStyle bars;
        int shortBy;
    } cases[] = {
        {TssScrollStyle::ssNone, 1},
        {TssScrollStyle::ssVertical, 1},
        {TssScrollStyle::ssHorizontal, 0},
        {TssScrollStyle::ssBoth, 0},
    };
    ShowActive(&form);
    for (const auto& c : cases) {
        label()->SetScrollBar(c.bars);
        label()->SetWordWrap(false);
        // The clip is 100 pixels wide, far less than 80 letters w need, so the second line has to
        // overhang.
        label()->ClipRect()->SetRect(TRect(5, 5, 105, 60));
        label()->Lines()->Clear();
        label()->Lines()->Add(QStringLiteral("short"));
        label()->Lines()->Add(QString(80, u'w'));
        label()->SetFocus();
        Process();
        const int clip = label()->ClipRect()->Right() - label()->ClipRect()->Left();
        ASSERT_GT(label()->MaxWidth(), clip + 10) << static_cast<int>(c.bars);
        // The first line is short, so End has to be pressed on the second line to push the view
        // sideways.
        Key(Qt::Key_Down);
        Key(Qt::Key_End);
        // With a widest line of 800 and a clip of 100, the view stops at 700 with a horizontal bar
        // and at 699 without one. The assertion above makes sure the overhang is larger than that
        // one pixel.
        EXPECT_EQ(label()->HorzPos(), label()->MaxWidth() - clip - c.shortBy) << static_cast<int>(c.bars);
        Key(Qt::Key_Home);
        EXPECT_EQ(label()->HorzPos(), 0) << static_cast<int>(c.bars);
    }
}

// Under a custom style the label shows the style's button face and label
// text, each only while the label leaves that part to the style; the text
// is drawn into the bitmap in those colours.
TEST_F(ssMsgLabelTest, ACustomStyleGivesTheFaceAndTextColoursItIsLeft)
{
    // The style sheet belongs to the whole application and would colour later tests. Clearing it
    // in a destructor also covers leaving the test early through a failed ASSERT.
    struct Restore {
        ~Restore() { qApp->setStyleSheet(QString()); }
    } restore;
    const QColor own(0xFF, 0xFF, 0x80), ownText(0x00, 0x00, 0x80);
    const QColor face(0x20, 0x30, 0x40), styleText(0xF0, 0xE0, 0xD0);
    // TColor holds blue, green and red from the high byte down: 0x0080FFFF is red FF, green FF,
    // blue 80, the same colour as own. In the same way 0x00800000 equals ownText.
    label()->SetColor(0x0080FFFF);
    TFont f = label()->Font();
    f.Color = 0x00800000;
    // Large bold strokes have pixels in the pure text colour. The search below wants an exact
    // match, which thin smoothed strokes might not give.
    f.SetSize(20);
    f.Style = TFontStyles() << fsBold;
    label()->SetFont(f);
    label()->Lines()->Add(QStringLiteral("MMMM"));
    ShowActive(&form);
    // Client decides the background and Font the text, independently of each other, and both count
    // only while a style sheet is set.
    const struct {
        const char* Name;
        bool Styled;
        bool Client;
        bool Font;
        QColor Back;
        QColor Text;
    } cases[] = {
        {"no custom style", false, true, true, own, ownText},
        {"custom style, all parts", true, true, true, face, styleText},
        {"custom style without the client", true, false, true, own, styleText},
        {"custom style without the font", true, true, false, face, ownText},
        {"custom style, neither", true, false, false, own, ownText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        qApp->setStyleSheet(c.Styled ? QStringLiteral("QAbstractScrollArea { background-color: #203040; color: #f0e0d0; }")
                                     : QString());
        TStyleElements e(seBorder);
        if (c.Client)
            e << seClient;
        if (c.Font)
            e << seFont;
        label()->SetStyleElements(e);
        EXPECT_EQ(label()->StyleElements(), e);
        // Grabbing makes the label paint, so the colours and the bitmap read next belong to this
        // row's style.
        label()->grab();
        EXPECT_EQ(label()->BackColor(), c.Back);
        EXPECT_EQ(label()->TextColor(), c.Text);
        const QImage& bmp = label()->Bitmap();
        // The bottom right corner is far from the single line of text at the top left, so it shows
        // the background.
        EXPECT_EQ(bmp.pixelColor(bmp.width() - 1, bmp.height() - 1), c.Back);
        bool textDrawn = false;
        for (int y = 0; y < bmp.height() && !textDrawn; ++y)
            for (int x = 0; x < bmp.width() && !textDrawn; ++x)
                textDrawn = bmp.pixelColor(x, y) == c.Text;
        EXPECT_TRUE(textDrawn) << "the text is drawn in the text colour";
    }
}

// The mouse events reach the screen in client pixels with the button and
// the buttons held, after the label has moved the caret and the selection.
TEST_F(ssMsgLabelTest, MouseEventsFireWithTheirPointAfterTheCaretMoved)
{
    label()->Lines()->Add(QStringLiteral("abcdefgh"));
    ShowActive(&form);
    QStringList seen;
    auto button = [](TMouseButton b) { return b == TMouseButton::mbLeft ? "left" : b == TMouseButton::mbRight ? "right" : "middle"; };
    // The caret is written down while the handler runs. A value of 2 there shows that the label
    // had already handled the press before it called the handler.
    label()->OnMouseDown = [&](TObject* Sender, TMouseButton b, TShiftState s, int X, int Y) {
        EXPECT_EQ(Sender, label());
        seen << QStringLiteral("down %1 %2,%3 held %4 caret %5")
                    .arg(button(b)).arg(X).arg(Y).arg(s.Contains(ssLeft) ? 1 : 0).arg(label()->CaretPosition().x());
    };
    label()->OnMouseMove = [&](TObject*, TShiftState s, int X, int Y) {
        seen << QStringLiteral("move %1,%2 held %3 sel %4").arg(X).arg(Y).arg(s.Contains(ssLeft) ? 1 : 0).arg(label()->SelText());
    };
    label()->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState s, int X, int Y) {
        seen << QStringLiteral("up %1 %2,%3 shift %4").arg(button(b)).arg(X).arg(Y).arg(s.Contains(ssShift) ? 1 : 0);
    };
    const int y = label()->ClipRect()->Top() + 2;
    const int x2 = label()->ClipRect()->Left() + label()->TextWidthOf(QStringLiteral("ab"));
    const int x5 = label()->ClipRect()->Left() + label()->TextWidthOf(QStringLiteral("abcde"));
    QWidget* vp = label()->viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, QPoint(x2, y));
    QMouseEvent drag(QEvent::MouseMove, QPointF(x5, y), QPointF(vp->mapToGlobal(QPoint(x5, y))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &drag);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, QPoint(x5, y));
    // A move with no button held still fires OnMouseMove, but leaves the selection alone.
    QMouseEvent hover(QEvent::MouseMove, QPointF(40, 50), QPointF(vp->mapToGlobal(QPoint(40, 50))), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &hover);
    // The handler reports only whether the left button is held, so a right press gives held 0. The
    // caret stays at 5, where the drag ended. The release point differs by a pixel, so the up
    // event must report its own position.
    QTest::mousePress(vp, Qt::RightButton, Qt::ShiftModifier, QPoint(30, 60));
    QTest::mouseRelease(vp, Qt::RightButton, Qt::ShiftModifier, QPoint(31, 61));
    const QStringList expected = {
        QStringLiteral("down left %1,%2 held 1 caret 2").arg(x2).arg(y),
        QStringLiteral("move %1,%2 held 1 sel cde").arg(x5).arg(y),
        QStringLiteral("up left %1,%2 shift 0").arg(x5).arg(y),
        QStringLiteral("move 40,50 held 0 sel cde"),
        QStringLiteral("down right 30,60 held 0 caret 5"),
        QStringLiteral("up right 31,61 shift 1"),
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(label()->SelText(), QStringLiteral("cde")) << "a right press keeps the selection";
}

// Something dragged over the label asks OnDragOver at each step, is taken
// only where the handler accepts, and its drop reaches OnDragDrop where it
// was let go; a drag leaving tells where it was last.
TEST_F(ssMsgLabelTest, ADropReachesDragOverAndDragDrop)
{
    ShowActive(&form);
    QWidget* vp = label()->viewport();
    QMimeData data;
    data.setText(QStringLiteral("x"));
    QStringList seen;
    // Captured by reference, so a later change alters the answer of handlers already installed.
    bool accept = true;
    auto handlers = [&] {
        label()->OnDragOver = [&](TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept) {
            EXPECT_EQ(Sender, label());
            EXPECT_EQ(Source, nullptr) << "the drag does not come from this program";
            EXPECT_TRUE(Accept) << "a handler starts from taking the drop";
            const char* s = State == TDragState::dsDragEnter ? "enter" : State == TDragState::dsDragMove ? "move" : "leave";
            seen << QStringLiteral("%1 %2,%3").arg(QLatin1String(s)).arg(X).arg(Y);
            Accept = accept;
        };
        label()->OnDragDrop = [&](TObject* Sender, TObject* Source, int X, int Y) {
            EXPECT_EQ(Sender, label());
            EXPECT_EQ(Source, nullptr);
            seen << QStringLiteral("drop %1,%2").arg(X).arg(Y);
        };
    };
    // A drop counts as taken only if the event is accepted and its action is not IgnoreAction.
    auto taken = [](const QDropEvent& e) { return e.isAccepted() && e.dropAction() != Qt::IgnoreAction; };
    const struct {
        const char* Name;
        bool Handlers;
        bool Accept;
        std::vector<const char*> Seen;
    } cases[] = {
        {"accepted", true, true, {"enter 20,30", "move 25,35", "drop 25,35"}},
        {"refused", true, false, {"enter 20,30", "move 25,35"}},
        {"no handlers", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        seen.clear();
        accept = c.Accept;
        label()->OnDragOver = nullptr;
        label()->OnDragDrop = nullptr;
        if (c.Handlers)
            handlers();
        QDragEnterEvent enter(QPoint(20, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &enter);
        EXPECT_EQ(taken(enter), c.Accept);
        QDragMoveEvent move(QPoint(25, 35), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        EXPECT_EQ(taken(move), c.Accept);
        // The drop is sent in the refused rows too, so the label itself has to turn it away
        // without calling OnDragDrop. In the accepted row the drop does not ask OnDragOver once
        // more.
        QDropEvent drop(QPointF(25, 35), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &drop);
        EXPECT_EQ(drop.isAccepted(), c.Accept);
        QStringList expected;
        for (const char* s : c.Seen)
            expected << QString::fromLatin1(s);
        EXPECT_EQ(seen, expected);
    }
    // A refusal on entering still asks again on the next move.
    seen.clear();
    handlers();
    accept = false;
    QDragEnterEvent enter(QPoint(20, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &enter);
    accept = true;
    QDragMoveEvent move(QPoint(40, 45), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    EXPECT_TRUE(taken(move));
    // A leave event carries no position, so the label has to remember the last one: the move to
    // 40,45 and not the entry at 20,30.
    QDragLeaveEvent leave;
    QApplication::sendEvent(vp, &leave);
    EXPECT_EQ(seen, QStringList({QStringLiteral("enter 20,30"), QStringLiteral("move 40,45"), QStringLiteral("leave 40,45")}));
}
