// The suggestion edit and its pop-up list, driven by typed keys and clicks.
#include "controls/ssSuggestEdit.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Folders.h"
#include "support/WidgetFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {

// Holds the edit under test and a second edit that can take the focus. editKeys collects the key
// codes that reach the edit's own OnKeyDown, so a test can tell a key the list swallowed from one
// the edit received.
class AssistForm : public TForm {
public:
    TssAssistEdit* edit;
    TEdit* other;
    QStringList editKeys;

    AssistForm() : TForm(nullptr)
    {
        SetClientSize(300, 120);
        edit = new TssAssistEdit(this, this);
        edit->SetBounds(10, 10, 150, 24);
        other = new TEdit(this, this);
        other->SetBounds(10, 60, 150, 24);
        edit->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { editKeys << QString::number(Key); };
    }
};

TStringList ssAssistTestItems(const QStringList& l)
{
    return TStringList(l);
}

// Gives an empty string when the file cannot be opened, so a check for an entry then fails on its
// text. Latin-1 is enough because the tests search the file for ASCII text.
QString ssAssistTestReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

} // namespace

class ssSuggestEditTest : public WidgetFixture {
protected:
    void TearDown() override
    {
        // The history file outlives the form, so it is removed here; otherwise entries stored by
        // one test would be offered in the next. Removing a file that was not written only returns
        // false.
        QFile::remove(UserDataFolder() + QStringLiteral("/cityhist.ini"));
        WidgetFixture::TearDown();
    }
    // Shows the form and types into the edit.
    static void Start(AssistForm& f)
    {
        // The form has to be active before the edit can take the focus, and Process lets the focus
        // events arrive before a test types its first key.
        ShowActive(&f);
        f.edit->SetFocus();
        Process();
    }
};

TEST_F(ssSuggestEditTest, TypedTextListsItemsThatBeginWithItCaseAsSet)
{
    AssistForm f;
    // Typing "to" keeps Tokyo and Toyama, since case is ignored until SetDistinctLorS(true), and
    // drops Osaka, which does not begin with it.
    f.edit->SetDefItems(ssAssistTestItems({"Tokyo", "Toyama", "Osaka"}));
    Start(f);
    Type(QStringLiteral("to"));
    Process();
    TssPopupListBox* l = f.edit->PopUpLst();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    ASSERT_EQ(l->Count(), 2);
    EXPECT_EQ(l->Items(0), QStringLiteral("Tokyo"));
    EXPECT_EQ(l->Items(1), QStringLiteral("Toyama"));
    EXPECT_EQ(l->ItemIndex(), 0);
    EXPECT_EQ(Focus(), f.edit) << "the list never takes the focus";
    // Below the edit, at least as wide.
    EXPECT_EQ(l->y(), f.edit->mapToGlobal(QPoint(0, 0)).y() + f.edit->height());
    EXPECT_GE(l->width(), f.edit->width());

    Type(QStringLiteral("x"));
    Process();
    EXPECT_FALSE(l->isVisible()) << "no item begins with the text";

    // The text is emptied first, so that the next "to" is the whole text again. With case
    // respected, "to" begins neither "Tokyo" nor "Toyama".
    f.edit->SetText(QString());
    f.edit->SetDistinctLorS(true);
    Type(QStringLiteral("to"));
    Process();
    EXPECT_FALSE(l->isVisible());
    // Checks the filtered items too, as a hidden list alone would not show that nothing matched.
    EXPECT_EQ(f.edit->DispItems().Count(), 0);
}

TEST_F(ssSuggestEditTest, RowsAreCappedAtShowItemsMaxCount)
{
    AssistForm f;
    QStringList items;
    // Makes item00 to item10. The zero padding decides the later counts: "item" matches 11,
    // "item0" matches the ten from item00 to item09, and "item1" matches item10 alone.
    for (int i = 0; i < 11; ++i)
        items << QStringLiteral("item%1").arg(i, 2, 10, QLatin1Char('0'));
    f.edit->SetDefItems(ssAssistTestItems(items));
    Start(f);
    Type(QStringLiteral("item"));
    Process();
    TssPopupListBox* l = f.edit->PopUpLst();
    ASSERT_TRUE(l->isVisible());
    // RowCount is the number of rows in sight and Count the number of matches, so 11 matches give
    // 10 rows and a scroll bar.
    EXPECT_EQ(l->RowCount(), 10);
    EXPECT_EQ(l->Count(), 11);
    EXPECT_TRUE(l->verticalScrollBar()->isVisible());
    const int tenRows = l->height();
    Type(QStringLiteral("0"));
    Process();
    EXPECT_EQ(l->RowCount(), 10) << "item00..item09";
    Key(Qt::Key_Backspace);
    // Text set by the program filters the list just as typing does, and the list shrinks with its
    // matches.
    f.edit->SetText(QStringLiteral("item1"));
    Process();
    EXPECT_EQ(l->RowCount(), 1);
    EXPECT_EQ(l->Count(), 1);
    EXPECT_FALSE(l->verticalScrollBar()->isVisible());
    // One row is about a tenth of the ten-row height; the limit of a fifth leaves room for the
    // frame.
    EXPECT_LT(l->height(), tenRows / 5);
}

TEST_F(ssSuggestEditTest, NavigationKeysGoToTheListAndNeverReachTheEdit)
{
    AssistForm f;
    f.edit->SetDefItems(ssAssistTestItems({"Tokyo", "Toyama", "Tottori"}));
    Start(f);
    Type(QStringLiteral("to"));
    Process();
    TssPopupListBox* l = f.edit->PopUpLst();
    ASSERT_TRUE(l->isVisible());
    // The typed "to" went through the edit and was recorded, so the record is emptied before the
    // navigation keys are counted.
    f.editKeys.clear();
    Key(Qt::Key_Down);
    Process();
    Key(Qt::Key_Down);
    Process();
    // The list opens with item 0 selected, so two Downs give 2 and the Up after them gives 1,
    // which is Toyama.
    EXPECT_EQ(l->ItemIndex(), 2);
    Key(Qt::Key_Up);
    Process();
    EXPECT_EQ(l->ItemIndex(), 1);
    Key(Qt::Key_Return);
    Process();
    EXPECT_EQ(f.edit->Text(), QStringLiteral("Toyama"));
    EXPECT_EQ(f.edit->cursorPosition(), 6);
    EXPECT_FALSE(f.edit->hasSelectedText());
    EXPECT_FALSE(l->isVisible()) << "taking an item does not open the list again";
    EXPECT_TRUE(f.editKeys.isEmpty()) << f.editKeys.join(',').toStdString();
    EXPECT_EQ(Focus(), f.edit);

    // "Toyam" still begins Toyama, so deleting one letter opens the list that Return had closed.
    Key(Qt::Key_Backspace);
    Process();
    ASSERT_TRUE(l->isVisible());
    f.editKeys.clear();
    Key(Qt::Key_Escape);
    Process();
    EXPECT_FALSE(l->isVisible());
    EXPECT_TRUE(f.editKeys.isEmpty());
    EXPECT_EQ(f.edit->Text(), QStringLiteral("Toyam"));
    // OpenLists is asked of the class, not of one list, so an empty answer means that no list at
    // all is left open to take keys.
    EXPECT_TRUE(TssPopupListBox::OpenLists().isEmpty());

    // Closed: the keys reach the edit again.
    Key(Qt::Key_Down);
    Process();
    EXPECT_FALSE(f.editKeys.isEmpty());
}

TEST_F(ssSuggestEditTest, ClickOutsideClosesAndClickOnItemTakesIt)
{
    AssistForm f;
    f.edit->SetDefItems(ssAssistTestItems({"Tokyo", "Toyama"}));
    Start(f);
    Type(QStringLiteral("to"));
    Process();
    TssPopupListBox* l = f.edit->PopUpLst();
    ASSERT_TRUE(l->isVisible());
    // The click goes to the viewport because ItemRect is measured in its coordinates.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->ItemRect(1).center());
    Process();
    EXPECT_EQ(f.edit->Text(), QStringLiteral("Toyama"));
    EXPECT_FALSE(l->isVisible());

    f.edit->SetText(QStringLiteral("T"));
    Process();
    ASSERT_TRUE(l->isVisible());
    // The point (250, 100) lies to the right of and below both edits, so the click lands on the
    // form itself. It closes the list without taking the selected item, and the text stays "T".
    QTest::mouseClick(&f, Qt::LeftButton, Qt::NoModifier, QPoint(250, 100));
    Process();
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(f.edit->Text(), QStringLiteral("T"));
}

TEST_F(ssSuggestEditTest, HistoryIsStoredOnExitNewestFirstWithoutDuplicates)
{
    AssistForm f;
    // Only the base name counts: the folder and the extension given here are replaced by the user
    // data folder and ".ini".
    f.edit->SetMergeHistoryFileName(QStringLiteral("C:\\somewhere\\cityhist.txt"));
    const QString file = UserDataFolder() + QStringLiteral("/cityhist.ini");
    EXPECT_EQ(f.edit->HistoryFileName(), file);
    Start(f);
    Type(QStringLiteral("abc"));
    // Tab moves the focus to the other edit, and leaving the edit is what writes the file.
    Key(Qt::Key_Tab);
    Process();
    EXPECT_EQ(f.edit->PopUpLst(), nullptr);
    EXPECT_TRUE(ssAssistTestReadFile(file).contains(QStringLiteral("00=\"abc\""))) << ssAssistTestReadFile(file).toStdString();

    f.edit->SetFocus();
    Process();
    // Selecting everything makes the typed text replace "abc" instead of adding to it.
    f.edit->SelectAll();
    Type(QStringLiteral("ABC"));
    Key(Qt::Key_Tab);
    Process();
    // "ABC" equals "abc" when case is ignored, so the history keeps one entry, in the newer
    // spelling.
    ASSERT_EQ(f.edit->HistoryItems().Count(), 1);
    EXPECT_EQ(f.edit->HistoryItems().Strings(0), QStringLiteral("ABC"));

    // A second edit naming the same file shares the history and offers it.
    f.other->SetFocus();
    auto* second = new TssAssistEdit(&f, &f);
    second->SetBounds(10, 90, 150, 24);
    // The bare name leads to the same file as the full path given to the first edit.
    second->SetMergeHistoryFileName(QStringLiteral("cityhist"));
    // A child added to a form that is already visible stays hidden in Qt until it is shown, and a
    // hidden edit cannot take the focus.
    second->show();
    second->SetFocus();
    Process();
    Type(QStringLiteral("a"));
    Process();
    ASSERT_NE(second->PopUpLst(), nullptr);
    EXPECT_TRUE(second->PopUpLst()->isVisible());
    EXPECT_EQ(second->PopUpLst()->Items(0), QStringLiteral("ABC"));
    Key(Qt::Key_Escape);
    Process();

    // At most 100 entries are written: the 101st is dropped.
    for (int i = 0; i < 101; ++i)
        second->AddHistory(QStringLiteral("e%1").arg(i));
    // The newest entry comes first: e100 gets number 00 and e1 gets 99, which makes 100 entries.
    // e0 and the older "ABC" fall behind the limit.
    EXPECT_TRUE(second->SaveHistory());
    const QString text = ssAssistTestReadFile(file);
    EXPECT_TRUE(text.contains(QStringLiteral("99=\"e1\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("\"e0\"")));
    // Reads the file back, so the count and the order below are those stored, not those left in
    // memory.
    EXPECT_TRUE(second->LoadHistory());
    EXPECT_EQ(second->HistoryItems().Count(), 100);
    EXPECT_EQ(second->HistoryItems().Strings(0), QStringLiteral("e100"));
}

TEST_F(ssSuggestEditTest, SwitchingToNumericSavesTheHistoryAndRemovesTheList)
{
    AssistForm f;
    f.edit->SetMergeHistoryFileName(QStringLiteral("cityhist.ini"));
    Start(f);
    f.edit->AddHistory(QStringLiteral("kept"));
    // A history entry alone is enough for the list to exist; nothing has been typed yet.
    ASSERT_NE(f.edit->PopUpLst(), nullptr);
    // The mode change takes the list away, so PopUpLst has to be asked again afterwards instead of
    // keeping an earlier pointer.
    f.edit->SetInputMode(imNumeric);
    EXPECT_EQ(f.edit->PopUpLst(), nullptr);
    EXPECT_TRUE(ssAssistTestReadFile(UserDataFolder() + QStringLiteral("/cityhist.ini")).contains(QStringLiteral("00=\"kept\"")));
    // Typing in numeric mode must not bring a list back.
    Type(QStringLiteral("12"));
    Process();
    EXPECT_TRUE(TssPopupListBox::OpenLists().isEmpty());
}

TEST_F(ssSuggestEditTest, EditNearTheBottomOpensItsListAbove)
{
    AssistForm f;
    f.edit->SetDefItems(ssAssistTestItems({"Tokyo", "Toyama"}));
    const QScreen* scr = QGuiApplication::primaryScreen();
    ASSERT_NE(scr, nullptr);
    // The edit starts 10 pixels down in the form and is 24 high, so of the 40 pixels left on the
    // screen about 6 remain below it, too few for two rows.
    f.move(0, scr->geometry().height() - 40);
    Start(f);
    Type(QStringLiteral("to"));
    Process();
    TssPopupListBox* l = f.edit->PopUpLst();
    ASSERT_TRUE(l->isVisible());
    // Opened above, the list ends exactly where the edit begins.
    EXPECT_EQ(l->y() + l->height(), f.edit->mapToGlobal(QPoint(0, 0)).y());
}

// The hint of a clipped item is drawn in the list's own font, over the
// item's top-left corner, 1 pixel left and 3 up; a refusal takes it away.
TEST_F(ssSuggestEditTest, ClippedItemHintUsesTheListsFontAtTheItemsCorner)
{
    TssPopupListBox l;
    QFont f = l.font();
    // pointSize is -1 for a font set in pixels, so the maximum with 9 keeps the result at 16 or
    // more. The size and the bold face set this font apart from a default hint font.
    f.setPointSize(std::max(f.pointSize(), 9) + 7);
    f.setBold(true);
    l.setFont(f);
    l.SetItems(ssAssistTestItems({"short", "a very long item that is clipped by the narrow list"}));
    l.resize(60, 90);
    l.show();
    Process();
    bool refuse = false;
    l.OnExShowHint = [&](TObject*, int, QString&, bool& CanShow, QRect&) {
        if (refuse)
            CanShow = false;
    };
    auto ask = [&l](int Index) {
        // Sending the tooltip event directly asks for the hint at once, without waiting for the
        // mouse to rest. It needs the same point twice, in viewport and in screen coordinates.
        QHelpEvent e(QEvent::ToolTip, l.ItemRect(Index).center(), l.viewport()->mapToGlobal(l.ItemRect(Index).center()));
        QCoreApplication::sendEvent(l.viewport(), &e);
    };
    ask(1);
    TssHintWindow* hint = l.HintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), l.Items(1));
    EXPECT_EQ(hint->font(), l.font());
    EXPECT_GE(hint->width(), QFontMetrics(l.font()).horizontalAdvance(l.Items(1)));
    EXPECT_EQ(hint->pos(), l.viewport()->mapToGlobal(l.ItemRect(1).topLeft() + QPoint(-1, -3)));
    refuse = true;
    // The same hint window is asked for again while still visible, so the refusal has to hide it,
    // not merely skip showing it.
    ask(1);
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(ssSuggestEditTest, ClippedItemGetsAHintThatAHandlerMayRefuse)
{
    TssPopupListBox l;
    l.SetItems(ssAssistTestItems({"short", "a very long item that is clipped by the narrow list"}));
    l.resize(60, 60);
    l.show();
    Process();
    QString shown;
    bool refuse = false;
    l.OnExShowHint = [&](TObject*, int, QString& Hint, bool& CanShow, QRect&) {
        // The handler receives the item's full text as the proposed hint, before it decides
        // whether the hint may be shown.
        shown = Hint;
        if (refuse)
            CanShow = false;
    };
    QHelpEvent e(QEvent::ToolTip, l.ItemRect(1).center(), l.viewport()->mapToGlobal(l.ItemRect(1).center()));
    QCoreApplication::sendEvent(l.viewport(), &e);
    EXPECT_EQ(shown, l.Items(1));
    l.SetShowHint(false);
    // Turning off the ordinary hints turns off those for clipped items too.
    EXPECT_FALSE(l.ExShowHint());
}
