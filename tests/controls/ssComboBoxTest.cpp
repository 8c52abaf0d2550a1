#include "controls/ssComboBox.h"
#include "controls/ssEditBase.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QImage>
#include <vector>
#include <QTest>
#include <QWheelEvent>

// The number timer fires on demand, so that no test waits for it.
class CbtCombo : public TssComboBox {
public:
    using TssComboBox::TssComboBox;
    void FireNumberTimer() { NumberTimerTimer(nullptr); }
};

// A form with an edit in front of the box and counters of its events.
class CbtForm : public TForm {
public:
    TEdit* before;
    CbtCombo* box;
    int changes = 0;
    int clicks = 0;

    explicit CbtForm(int items = 3) : TForm(nullptr)
    {
        SetClientSize(300, 120);
        before = new TEdit(this, this);
        before->SetBounds(10, 10, 100, 24);
        box = new CbtCombo(this, this);
        box->SetBounds(10, 50, 200, 24);
        for (int i = 1; i <= items; ++i)
            box->AddItem(QStringLiteral("item%1").arg(i));
        box->OnChange = [this](TObject*) { ++changes; };
        box->OnClick = [this](TObject*) { ++clicks; };
    }
};

class ComboBox : public WidgetFixture {
protected:
    // Items in a box numbered from 1, shown with the focus on it and its
    // list open; answers the list's view.
    static QAbstractItemView* OpenNumberedList(CbtForm& f, const QStringList& Items)
    {
        for (const QString& item : Items)
            f.box->AddItem(item);
        f.box->SetNumberSelect(true);
        f.box->SetNumberStart0(false);
        ShowActive(&f);
        f.box->SetFocus();
        Process();
        QAbstractItemView* list = f.box->view();
        f.box->SetDroppedDown(true);
        Process();
        return list;
    }
    // Pastes the clipboard into the edit through its context menu's paste;
    // false when the menu or its paste is missing.
    static bool PasteByContextMenu(QLineEdit* Edit)
    {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4), Edit->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(Edit, &menuEvent);
        Process();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* paste = menu ? ssStandardPasteAction(menu) : nullptr;
        if (paste)
            paste->trigger();
        if (menu)
            menu->close();
        return paste != nullptr;
    }
};

// An open list of more entries than DropDownCount drops below the box and
// shows that many rows (the paging keys then move it a page of them), for
// a box of the list style and an editable one alike.
TEST_F(ComboBox, OpenListDropsBelowTheBoxWithItsDropDownCountRows)
{
    for (TComboBoxStyle style : {csDropDownList, csDropDown}) {
        SCOPED_TRACE(static_cast<int>(style));
        CbtForm f(24);
        f.box->SetStyle(style);
        f.box->SetItemIndex(23);
        ShowActive(&f);
        f.box->SetDroppedDown(true);
        Process();
        ASSERT_TRUE(f.box->DroppedDown());
        QAbstractItemView* list = f.box->view();
        const QRect popup = list->window()->geometry();
        const int boxBottom = f.box->mapToGlobal(QPoint(0, f.box->height())).y();
        EXPECT_GE(popup.top(), boxBottom - 1) << "the list stands below the box";
        const int row = list->visualRect(list->model()->index(0, 0)).height();
        ASSERT_GT(row, 0);
        EXPECT_LE(list->viewport()->height(), 8 * row + 2) << "the list shows its 8 rows, not all 24";
        EXPECT_GE(list->viewport()->height(), 8 * row - 2);
        f.box->SetDroppedDown(false);
    }
}

// A choice in the open list is the box's choice, though the platform
// closes the list before it applies the item: the list opened again and
// left without a choice keeps it (a box whose screen takes OnSelect, as
// the month boxes do), and a numbered box keeps the number of the item
// chosen in its list.
TEST_F(ComboBox, AChoiceInTheOpenListStaysWhenTheListIsLeftWithoutOne)
{
    for (bool numbered : {false, true}) {
        SCOPED_TRACE(numbered);
        CbtForm f;
        f.box->SetStyle(csDropDownList);
        f.box->SetNumberSelect(numbered);
        int selects = 0;
        f.box->OnSelect = [&selects](TObject*) { ++selects; };
        f.box->SetItemIndex(0);
        ShowActive(&f);
        f.box->SetFocus();
        Process();
        QAbstractItemView* list = f.box->view();
        const auto openAndHighlight = [&](int Row) {
            f.box->SetDroppedDown(true);
            Process();
            ASSERT_TRUE(f.box->DroppedDown());
            list->setCurrentIndex(list->model()->index(Row, 0));
        };
        openAndHighlight(1);
        QTest::keyClick(list, Qt::Key_Return);
        Process();
        ASSERT_FALSE(f.box->DroppedDown());
        EXPECT_EQ(f.box->ItemIndex(), 1) << "the item entered in the list";
        EXPECT_EQ(selects, 1);

        openAndHighlight(2);
        f.box->SetDroppedDown(false);
        Process();
        EXPECT_EQ(f.box->ItemIndex(), 1) << "left without a choice: the last choice stays";
        EXPECT_EQ(f.box->Text(), QStringLiteral("item2"));
    }
}

// A numbered list left without a choice, its highlight moved off the
// selection first, leaves the box choosing as before: the next wheel turn
// over the closed box moves the selection, which stays, with one OnChange.
TEST_F(ComboBox, AWheelTurnAfterACancelledNumberedListMovesTheSelection)
{
    CbtForm f(0);
    QAbstractItemView* list = OpenNumberedList(
        f, {QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("cherry"), QStringLiteral("date")});
    f.box->SetDroppedDown(false);
    Process();
    f.box->SetItemIndex(1);
    f.box->SetDroppedDown(true);
    Process();
    ASSERT_TRUE(f.box->DroppedDown());
    list->setCurrentIndex(list->model()->index(3, 0));
    QTest::keyClick(list, Qt::Key_Escape);
    Process();
    ASSERT_FALSE(f.box->DroppedDown());
    ASSERT_EQ(f.box->ItemIndex(), 1) << "the cancelled list keeps the selection";
    f.changes = 0;

    const QPoint at = f.box->rect().center();
    QWheelEvent wheel(at, f.box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.box, &wheel);
    Process();
    EXPECT_EQ(f.box->ItemIndex(), 2) << "the wheel turned down to the next item";
    EXPECT_EQ(f.box->Text(), QStringLiteral("cherry"));
    EXPECT_EQ(f.changes, 1);
}

// A box of the simple style has no drop-down button: the style gives it no
// arrow, its edit part runs to the frame and nothing is drawn where the
// button of a list box stands; a box switched back to a list style has its
// button again (the screens switch the style with the record shown).
TEST_F(ComboBox, SimpleStyleShowsNoDropDownButton)
{
    struct Case {
        const char* name;
        std::vector<TComboBoxStyle> styles;
        bool button;
    };
    const Case cases[] = {
        {"simple", {csSimple}, false},
        {"list", {csDropDownList}, true},
        {"list, then simple", {csDropDownList, csSimple}, false},
        {"simple, then list", {csSimple, csDropDownList}, true},
        {"simple, then editable list", {csSimple, csDropDown}, true},
    };
    // Where the button of a list box stands.
    QRect buttonArea;
    {
        CbtForm f;
        f.box->SetStyle(csDropDownList);
        ShowActive(&f);
        QStyleOptionComboBox opt;
        opt.initFrom(f.box);
        opt.rect = f.box->rect();
        buttonArea = f.box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, f.box);
        ASSERT_FALSE(buttonArea.isEmpty());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CbtForm f;
        f.before->SetFocus();
        for (TComboBoxStyle style : c.styles)
            f.box->SetStyle(style);
        f.box->SetItemIndex(0);
        ShowActive(&f);
        Process();
        QStyleOptionComboBox opt;
        opt.initFrom(f.box);
        opt.rect = f.box->rect();
        opt.editable = f.box->isEditable();
        const QRect arrow = f.box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, f.box);
        EXPECT_EQ(!arrow.isEmpty(), c.button) << "the drop-down sub-control";
        if (f.box->lineEdit()) {
            const int editRight = f.box->lineEdit()->geometry().right();
            if (c.button)
                EXPECT_LT(editRight, buttonArea.left()) << "the edit part stops at the button";
            else
                EXPECT_GE(editRight, f.box->width() - 4) << "the edit part runs to the frame";
        }
        // The picture of the box where a button would stand: one colour
        // when nothing is drawn there.
        const QImage picture = f.box->grab().toImage();
        const QRect inside = buttonArea.adjusted(3, 3, -3, -3);
        const QRgb first = picture.pixel(inside.topLeft());
        bool uniform = true;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                uniform = uniform && picture.pixel(x, y) == first;
        EXPECT_EQ(uniform, !c.button) << "the arrow drawn";
    }
}

TEST_F(ComboBox, ItemIndexWriterFiresOnlyOnARealChange)
{
    for (TComboBoxStyle style : {csDropDownList, csDropDown}) {
        CbtForm f;
        f.box->SetStyle(style);
        f.box->SetItemIndex(1);
        EXPECT_EQ(f.changes, 1);
        f.box->SetItemIndex(1);
        EXPECT_EQ(f.changes, 1) << "the same index again fires nothing";
        EXPECT_EQ(f.box->ItemIndex(), 1);
        EXPECT_EQ(f.box->Text(), QStringLiteral("item2"));
        f.box->SetItemIndex(7);
        EXPECT_EQ(f.box->ItemIndex(), -1) << "an index beyond the last selects nothing";
        EXPECT_EQ(f.changes, 2);
    }
}

TEST_F(ComboBox, EditableStyleFiresAtMostTwoChangesUntilANotification)
{
    CbtForm f;
    ASSERT_EQ(f.box->Style(), csDropDown);
    f.box->SetItemIndex(0);
    f.box->SetItemIndex(1);
    f.box->SetItemIndex(2);
    EXPECT_EQ(f.changes, 2);
    // Writing Text resets the count.
    f.box->SetText(QStringLiteral("free text"));
    EXPECT_EQ(f.changes, 3);
    EXPECT_EQ(f.box->ItemIndex(), -1);
}

TEST_F(ComboBox, NumbersTypedInARowMakeOneNumber)
{
    CbtForm f(12);
    f.box->SetNumberSelect(true);
    f.box->SetNumberStart0(false);
    EXPECT_EQ(f.box->Style(), csOwnerDrawFixed);
    f.box->SetStyle(csDropDown);
    EXPECT_EQ(f.box->Style(), csOwnerDrawFixed) << "a numbered box keeps its owner-draw style";
    ShowActive(&f);
    f.box->SetFocus();
    Process();
    Type(QStringLiteral("12"));
    EXPECT_EQ(f.box->ItemIndex(), -1) << "nothing before the timer fires";
    f.box->FireNumberTimer();
    EXPECT_EQ(f.box->ItemIndex(), 11);
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.clicks, 1);

    // The next digit starts a new number; Enter applies it at once.
    Type(QStringLiteral("3"));
    Key(Qt::Key_Return);
    EXPECT_EQ(f.box->ItemIndex(), 2);
    EXPECT_EQ(f.changes, 2);

    // Numbering from 1: a typed 0 selects nothing and changes nothing.
    Type(QStringLiteral("0"));
    f.box->FireNumberTimer();
    EXPECT_EQ(f.box->ItemIndex(), 2);
    EXPECT_EQ(f.changes, 2);

    // A number beyond the last item leaves nothing selected, silently.
    Type(QStringLiteral("99"));
    f.box->FireNumberTimer();
    EXPECT_EQ(f.box->ItemIndex(), -1);
    EXPECT_EQ(f.changes, 2);

    // A digit counts whatever modifier is held with it.
    struct Case {
        const char* name;
        Qt::KeyboardModifiers mods;
        int first, second; // digits typed
        int index;         // the item they choose
    };
    const Case cases[] = {
        {"Ctrl", Qt::ControlModifier, Qt::Key_1, Qt::Key_1, 10},
        {"Alt", Qt::AltModifier, Qt::Key_1, Qt::Key_2, 11},
        {"Ctrl+Alt", Qt::ControlModifier | Qt::AltModifier, Qt::Key_0, Qt::Key_5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int changes = f.changes;
        Key(c.first, c.mods);
        Key(c.second, c.mods);
        f.box->FireNumberTimer();
        EXPECT_EQ(f.box->ItemIndex(), c.index);
        EXPECT_EQ(f.changes, changes + 1);
    }
}

// With the list open the keys reach its view: digits there still make one
// number that the timer applies (the list's highlight following it), they
// never run the list's text search, and Enter applies a number still
// pending and takes it as the choice.
TEST_F(ComboBox, NumbersTypedInTheOpenListChooseByNumber)
{
    // Items whose texts begin with digits, so that a text search would
    // move the highlight.
    CbtForm f(0);
    QStringList items;
    for (int i = 1; i <= 12; ++i)
        items << QStringLiteral("%1 item").arg(13 - i);
    QAbstractItemView* list = OpenNumberedList(f, items);
    ASSERT_TRUE(f.box->DroppedDown());
    const int highlighted = list->currentIndex().row();
    QTest::keyClicks(list, QStringLiteral("12"));
    EXPECT_EQ(list->currentIndex().row(), highlighted) << "no text search";
    EXPECT_EQ(f.box->ItemIndex(), -1) << "nothing before the timer fires";
    f.box->FireNumberTimer();
    EXPECT_EQ(f.box->ItemIndex(), 11);
    EXPECT_EQ(list->currentIndex().row(), 11);
    EXPECT_EQ(f.changes, 1);
    ASSERT_TRUE(f.box->DroppedDown());

    QTest::keyClick(list, Qt::Key_3);
    QTest::keyClick(list, Qt::Key_Return);
    Process();
    EXPECT_FALSE(f.box->DroppedDown());
    EXPECT_EQ(f.box->ItemIndex(), 2);
    EXPECT_EQ(f.box->Text(), QStringLiteral("10 item"));
}

// A letter typed in the open numbered list runs the list's text search,
// which moves the highlight; the chosen item stays the one of the typed
// number, the highlight goes back to it and Enter takes it. That is
// silent while the number is already applied; while it is still pending
// the number's item is selected at once, with OnClick and OnChange.
TEST_F(ComboBox, ALetterInTheOpenNumberedListKeepsTheNumbersItem)
{
    const struct {
        const char* Name;
        bool Pending;
        int Events; // OnClick and OnChange each, from the letter
    } cases[] = {{"number applied", false, 0}, {"number pending", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CbtForm f(0);
        QAbstractItemView* list = OpenNumberedList(
            f, {QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("cherry"), QStringLiteral("date"),
                QStringLiteral("elder")});
        ASSERT_TRUE(f.box->DroppedDown());
        QTest::keyClick(list, Qt::Key_2);
        if (!c.Pending)
            f.box->FireNumberTimer();
        EXPECT_EQ(f.box->ItemIndex(), c.Pending ? -1 : 1);
        const int changes = f.changes;
        const int clicks = f.clicks;

        QTest::keyClick(list, Qt::Key_D); // the text search finds "date"
        EXPECT_EQ(list->currentIndex().row(), 1) << "the highlight is back on the number's item";
        EXPECT_EQ(f.box->ItemIndex(), 1);
        EXPECT_EQ(f.box->Text(), QStringLiteral("banana"));
        EXPECT_EQ(f.changes - changes, c.Events);
        EXPECT_EQ(f.clicks - clicks, c.Events);
        ASSERT_TRUE(f.box->DroppedDown());

        QTest::keyClick(list, Qt::Key_Return);
        Process();
        EXPECT_FALSE(f.box->DroppedDown());
        EXPECT_EQ(f.box->ItemIndex(), 1);
        EXPECT_EQ(f.box->Text(), QStringLiteral("banana"));
    }
}

// Enter and the function keys pressed in an open numbered list still reach
// the form (its key preview) and the box's OnKeyDown, as with the list
// closed. A typed number still pending is applied before they get there;
// Enter closes the list on its highlighted item first, a function key leaves
// it open. A plain box's open list keeps them as the screens expect: Enter
// only takes the highlighted item there.
TEST_F(ComboBox, EnterAndFunctionKeysInTheOpenListReachTheForm)
{
    const struct {
        const char* Name;
        bool Numbered;
        int Key;
        int Index;   // the selection when the form sees the key
        bool Closed; // the list after the key
    } cases[] = {
        {"F5", false, Qt::Key_F5, 0, false},
        {"Enter on the highlighted item", false, Qt::Key_Return, 1, true},
        {"F5 with a number pending", true, Qt::Key_F5, 2, false},
        {"Enter with a number pending", true, Qt::Key_Return, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CbtForm f(0);
        f.KeyPreview = true;
        std::vector<int> formSaw; // the selection at each key the form saw
        std::vector<Word> formKeys;
        int boxKeys = 0;
        f.OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
            formKeys.push_back(Key);
            formSaw.push_back(f.box->ItemIndex());
        };
        f.box->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++boxKeys; };
        const QStringList items{QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("cherry")};
        QAbstractItemView* list = nullptr;
        if (c.Numbered) {
            list = OpenNumberedList(f, items);
            QTest::keyClick(list, Qt::Key_3);
            EXPECT_EQ(f.box->ItemIndex(), -1) << "the number is still pending";
        } else {
            for (const QString& item : items)
                f.box->AddItem(item);
            f.box->SetItemIndex(0);
            ShowActive(&f);
            f.box->SetFocus();
            Process();
            list = f.box->view();
            f.box->SetDroppedDown(true);
            Process();
            list->setCurrentIndex(f.box->model()->index(1, 0));
        }
        ASSERT_TRUE(f.box->DroppedDown());

        QTest::keyClick(list, static_cast<Qt::Key>(c.Key));
        Process();
        const Word vk = c.Key == Qt::Key_F5 ? VK_F5 : VK_RETURN;
        if (c.Numbered) {
            ASSERT_EQ(formKeys, std::vector<Word>{vk});
            EXPECT_EQ(formSaw, std::vector<int>{c.Index});
            EXPECT_EQ(boxKeys, 1);
        } else {
            EXPECT_TRUE(formKeys.empty()) << "the plain list keeps the key";
            EXPECT_EQ(boxKeys, 0);
        }
        EXPECT_EQ(f.box->ItemIndex(), c.Index);
        EXPECT_EQ(f.box->DroppedDown(), !c.Closed);
    }
}

TEST_F(ComboBox, NumberedItemsAreRightAligned)
{
    CbtForm f(12);
    f.box->SetNumberSelect(true);
    f.box->SetNumberStart0(false);
    EXPECT_EQ(f.box->NumberedText(2, false), QStringLiteral(" 3 item3"));
    EXPECT_EQ(f.box->NumberedText(11, false), QStringLiteral("12 item12"));
    EXPECT_EQ(f.box->NumberedText(2, true), QStringLiteral("item3")) << "the closed box shows the text alone";
    f.box->SetNumberVisible(true);
    EXPECT_EQ(f.box->NumberedText(2, true), QStringLiteral(" 3 item3"));
    f.box->SetNumberStart0(true);
    EXPECT_EQ(f.box->NumberedText(0, false), QStringLiteral(" 0 item1"));
}

// An assigned OnDrawItem draws the numbered item on the box's canvas, in
// the open list and in the closed box alike: what it paints is what shows,
// and the number and text the box would draw are not drawn over it.
TEST_F(ComboBox, AnAssignedDrawItemHandlerDrawsTheItemOnTheBoxsCanvas)
{
    const struct {
        const char* Name;
        bool OpenList;
    } cases[] = {{"the open list", true}, {"the closed box", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CbtForm f(3);
        f.box->SetNumberSelect(true);
        f.box->SetItemIndex(1);
        TRect drawn;
        bool hadPainter = false;
        bool editPart = false;
        f.box->OnDrawItem = [&](TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State) {
            TCanvas* canvas = static_cast<TssComboBox*>(Control)->Canvas();
            hadPainter = canvas->HandleAllocated();
            canvas->Brush.Style = TBrushStyle::bsSolid;
            canvas->Brush.Color = Index == 1 ? clRed : clLime;
            canvas->FillRect(Rect);
            if (Index == 1) {
                drawn = Rect;
                editPart = State & static_cast<unsigned>(TOwnerDrawFlag::odComboBoxEdit);
            }
        };
        ShowActive(&f);
        QImage img;
        if (c.OpenList) {
            f.box->SetDroppedDown(true);
            Process();
            ASSERT_TRUE(f.box->DroppedDown());
            img = f.box->view()->viewport()->grab().toImage();
        } else {
            img = f.box->grab().toImage();
        }
        ASSERT_TRUE(hadPainter) << "the canvas paints while the item is drawn";
        EXPECT_FALSE(f.box->Canvas()->HandleAllocated()) << "and has no painter after";
        EXPECT_EQ(editPart, !c.OpenList);
        ASSERT_GT(drawn.Right - drawn.Left, 4);
        ASSERT_GT(drawn.Bottom - drawn.Top, 4);
        // Every pixel of the item is the handler's: no number, no text.
        int others = 0;
        for (int y = drawn.Top; y < drawn.Bottom; ++y)
            for (int x = drawn.Left; x < drawn.Right; ++x)
                if (img.pixelColor(x, y) != QColor(Qt::red))
                    ++others;
        EXPECT_EQ(others, 0);
    }
}

TEST_F(ComboBox, ReadOnlyBoxTakesBackEveryChoiceSilently)
{
    CbtForm f;
    f.box->SetStyle(csDropDownList);
    f.box->SetItemIndex(1);
    f.changes = 0;
    f.box->SetReadOnly(true);
    ShowActive(&f);
    f.box->SetFocus();
    Process();
    Key(Qt::Key_Up);
    Key(Qt::Key_End);
    EXPECT_EQ(f.box->ItemIndex(), 1);
    EXPECT_EQ(f.changes, 0);
    EXPECT_EQ(f.clicks, 0);

    f.box->SetReadOnly(false);
    Key(Qt::Key_Up);
    EXPECT_EQ(f.box->ItemIndex(), 0);
    EXPECT_EQ(f.changes, 1);
}

TEST_F(ComboBox, ByteLimitCountsShiftJisWidthsWhenTypingAndPasting)
{
    CbtForm f;
    f.box->SetMaxLenMoji(10);
    ShowActive(&f);
    f.box->SetFocus();
    Process();
    Type(QStringLiteral("abcdefgh"));
    Type(QStringLiteral("あい"));
    EXPECT_EQ(f.box->Text(), QStringLiteral("abcdefghあ")) << "the second full-width character is dropped";
    Type(QStringLiteral("x"));
    EXPECT_EQ(f.box->Text(), QStringLiteral("abcdefghあ"));

    // Pasting into the eight-letter text takes only what fits.
    f.box->lineEdit()->setText(QStringLiteral("abcdefgh"));
    QGuiApplication::clipboard()->setText(QStringLiteral("あいう"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.box->Text(), QStringLiteral("abcdefghあ"));
    // A selected part makes room.
    f.box->lineEdit()->setSelection(0, 4);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.box->Text(), QStringLiteral("あいefghあ"));
    // Half-width katakana is one byte.
    f.box->lineEdit()->setText(QStringLiteral("abcdefgh"));
    f.box->lineEdit()->end(false);
    Type(QStringLiteral("ｱｲｳ"));
    EXPECT_EQ(f.box->Text(), QStringLiteral("abcdefghｱｲ"));
}

// The edit part's context-menu paste takes only what fits, as Ctrl+V does;
// nothing is dropped onto it.
TEST_F(ComboBox, TheContextMenusPasteKeepsTheByteLimit)
{
    CbtForm f;
    f.box->SetMaxLenMoji(10);
    ShowActive(&f);
    f.box->SetFocus();
    Process();
    QLineEdit* edit = f.box->lineEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->acceptDrops());
    edit->setText(QStringLiteral("abcdefgh"));
    edit->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("あいう"));
    ASSERT_TRUE(PasteByContextMenu(edit)) << "the context menu opens with its paste";
    Process();
    EXPECT_EQ(f.box->Text(), QStringLiteral("abcdefghあ")) << "only what fits the 10 bytes";
}

// Every road of a paste under the byte limit is one change of the edit
// part, so OnChange fires once, whether the clipboard text fits or is cut
// to the room left.
TEST_F(ComboBox, APasteUnderTheByteLimitFiresOneChangeOnEveryRoad)
{
    enum Road { CtrlV, ShiftInsert, ContextMenu, MiddleButton };
    const struct {
        const char* Name;
        Road Way;
        QString Clip;
        QString Text; // the box's text after the paste
    } cases[] = {
        {"Ctrl+V, fits", CtrlV, QStringLiteral("あい"), QStringLiteral("abあい")},
        {"Ctrl+V, cut", CtrlV, QStringLiteral("あいうえ"), QStringLiteral("abあいう")},
        {"Shift+Insert, fits", ShiftInsert, QStringLiteral("あい"), QStringLiteral("abあい")},
        {"Shift+Insert, cut", ShiftInsert, QStringLiteral("あいうえ"), QStringLiteral("abあいう")},
        {"context menu, fits", ContextMenu, QStringLiteral("あい"), QStringLiteral("abあい")},
        {"context menu, cut", ContextMenu, QStringLiteral("あいうえ"), QStringLiteral("abあいう")},
        {"middle button, fits", MiddleButton, QStringLiteral("あい"), QStringLiteral("abあい")},
        {"middle button, cut", MiddleButton, QStringLiteral("あいうえ"), QStringLiteral("abあいう")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Way == MiddleButton && !QGuiApplication::clipboard()->supportsSelection())
            continue; // no selection clipboard on this platform: that road does not exist
        CbtForm f;
        ASSERT_EQ(f.box->Style(), csDropDown);
        f.box->SetMaxLenMoji(8);
        ShowActive(&f);
        f.box->SetFocus();
        Process();
        QLineEdit* edit = f.box->lineEdit();
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("ab"));
        edit->end(false);
        f.changes = 0;
        switch (c.Way) {
        case CtrlV:
            QGuiApplication::clipboard()->setText(c.Clip);
            Key(Qt::Key_V, Qt::ControlModifier);
            break;
        case ShiftInsert:
            QGuiApplication::clipboard()->setText(c.Clip);
            Key(Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case ContextMenu: {
            QGuiApplication::clipboard()->setText(c.Clip);
            ASSERT_TRUE(PasteByContextMenu(edit)) << "the context menu opens with its paste";
            break;
        }
        case MiddleButton:
            QGuiApplication::clipboard()->setText(c.Clip, QClipboard::Selection);
            QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, edit->rect().bottomRight() - QPoint(2, 2));
            break;
        }
        Process();
        EXPECT_EQ(f.box->Text(), c.Text);
        EXPECT_EQ(f.changes, 1);
    }
}

TEST_F(ComboBox, EditableBoxTakesTheFocusColour)
{
    CbtForm f;
    ShowActive(&f);
    const QColor active = ColorToQColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
    f.box->SetFocus();
    Process();
    EXPECT_EQ(f.box->lineEdit()->palette().color(QPalette::Base), active);
    f.before->SetFocus();
    Process();
    EXPECT_NE(f.box->lineEdit()->palette().color(QPalette::Base), active);
    f.box->SetReadOnly(true);
    f.box->SetFocus();
    Process();
    EXPECT_NE(f.box->lineEdit()->palette().color(QPalette::Base), active) << "a read-only box keeps its colour";
}

TEST_F(ComboBox, DownArrowAndDefaultDropDownOpenTheList)
{
    CbtForm f;
    f.box->SetDropDownWidth(320);
    ShowActive(&f);
    f.box->SetFocus();
    Process();
    EXPECT_FALSE(f.box->DroppedDown());
    Key(Qt::Key_Down);
    EXPECT_TRUE(f.box->DroppedDown());
    EXPECT_EQ(f.box->DroppedWidth(), 320);
    f.box->SetDroppedDown(false);
    Process();

    f.before->SetFocus();
    Process();
    f.box->SetDefaultDropDown(true);
    Key(Qt::Key_Tab);
    Process();
    EXPECT_EQ(f.ActiveControl(), static_cast<TWinControl*>(f.box));
    EXPECT_TRUE(f.box->DroppedDown());
    f.box->SetDroppedDown(false);
    Process();
}

TEST_F(ComboBox, FirstClickOpensTheListUnlessTheFocusIsRefused)
{
    CbtForm f;
    ShowActive(&f);
    f.before->SetFocus();
    Process();
    bool refuse = true;
    f.before->OnExit = [&](TObject*) {
        if (refuse)
            f.before->SetFocus();
    };
    QTest::mouseClick(f.box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    Process();
    EXPECT_FALSE(f.box->DroppedDown());
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.before));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    refuse = false;
    QTest::mouseClick(f.box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    Process();
    EXPECT_TRUE(f.box->DroppedDown());
    f.box->SetDroppedDown(false);
    Process();
}

// A box that drags by itself: a press left of the drop button of a list box
// takes the focus and starts dragging, the list stays closed and the
// release ends the drag; on the button, in an editable box or in manual
// mode the first click opens the list as usual.
TEST_F(ComboBox, AnAutomaticDragListBoxDragsWhenPressedLeftOfTheButton)
{
    struct Case {
        TDragMode Mode;
        TComboBoxStyle Style;
        bool OnButton;
        bool Drags;
    };
    const Case cases[] = {
        {TDragMode::dmAutomatic, csDropDownList, false, true},
        {TDragMode::dmAutomatic, csDropDownList, true, false},
        {TDragMode::dmAutomatic, csDropDown, false, false},
        {TDragMode::dmManual, csDropDownList, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Mode) * 10 + int(c.Style) * 2 + int(c.OnButton));
        CbtForm f;
        f.box->SetStyle(c.Style);
        f.box->SetDragMode(c.Mode);
        int started = 0, ended = 0;
        f.box->OnStartDrag = [&](TObject*) { ++started; };
        f.box->OnEndDrag = [&](TObject*) { ++ended; };
        ShowActive(&f);
        f.before->SetFocus();
        Process();
        const int arrow = f.box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, f.box);
        const QPoint at(c.OnButton ? f.box->width() - arrow + 2 : 20, f.box->height() / 2);
        QTest::mousePress(f.box, Qt::LeftButton, Qt::NoModifier, at);
        Process();
        if (c.Drags) {
            EXPECT_EQ(Focus(), static_cast<QWidget*>(f.box));
            EXPECT_TRUE(f.box->Dragging());
            EXPECT_EQ(started, 1);
            EXPECT_FALSE(f.box->DroppedDown());
            QTest::mouseRelease(f.box, Qt::LeftButton, Qt::NoModifier, at);
            Process();
            EXPECT_FALSE(f.box->Dragging());
            EXPECT_EQ(ended, 1);
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        } else {
            EXPECT_EQ(started, 0);
            EXPECT_FALSE(f.box->Dragging());
            if (c.Style == csDropDownList) {
                EXPECT_TRUE(f.box->DroppedDown());
            }
            f.box->SetDroppedDown(false);
            Process();
        }
    }
}
