#include "controls/ssMemo.h"
#include "controls/ssEditBase.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QInputMethodEvent>
#include <QScrollBar>

class MemoTestForm : public TForm {
public:
    TssMemo* memo;
    TEdit* other;
    MemoTestForm() : TForm(nullptr)
    {
        SetClientSize(320, 200);
        memo = new TssMemo(this, this);
        memo->SetBounds(10, 10, 300, 120);
        other = new TEdit(this, this);
        other->SetBounds(10, 150, 100, 24);
    }
};

class ssMemoTest : public WidgetFixture {
protected:
    MemoTestForm form;
    TssMemo* memo() { return form.memo; }
    // Where the first run of filler of the marked text starts, and the row
    // start after it (-1 when the text shows no filler).
    struct TFillerRun {
        int Start = -1;
        int After = -1;
    };
    TFillerRun FirstFiller()
    {
        const QString marked = memo()->MarkedText();
        TFillerRun r;
        r.Start = static_cast<int>(marked.indexOf(QChar(0x02)));
        if (r.Start < 0)
            return r;
        r.After = r.Start;
        while (r.After < marked.size() && marked.at(r.After) == QChar(0x02))
            ++r.After;
        return r;
    }
    void PutCaret(int Pos)
    {
        QTextCursor c = memo()->textCursor();
        c.setPosition(Pos);
        memo()->setTextCursor(c);
    }
    // Runs the action of the memo's right-click menu by its name
    // ("edit-undo") and caption ("&Undo"), as a user's right click and pick
    // do; false when the menu or the action is missing or disabled.
    bool PickFromContextMenu(const char* Name, const char* Caption)
    {
        const QPoint at(8, 8);
        QMouseEvent press(QEvent::MouseButtonPress, at, memo()->viewport()->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(memo()->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, memo()->viewport()->mapToGlobal(at), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(memo()->viewport(), &release);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, memo()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(memo()->viewport(), &menuEvent);
        Process();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* action = menu ? ssStandardEditAction(menu, Name, Caption) : nullptr;
        const bool picked = action && action->isEnabled();
        if (picked)
            action->trigger();
        if (menu)
            menu->close();
        Process();
        return picked;
    }
    void SetUp() override
    {
        ShowActive(&form);
        memo()->SetFocus();
        Process();
    }
};

TEST_F(ssMemoTest, ByteLimitCountsShiftJisWidthsOfTypedKeys)
{
    memo()->SetMaxLenMoji(10);
    Type(QStringLiteral("あいう")); // 6 bytes
    EXPECT_EQ(memo()->Text(), QStringLiteral("あいう"));
    Type(QStringLiteral("えおか")); // only two more full-width fit
    EXPECT_EQ(memo()->Text(), QStringLiteral("あいうえお"));

    memo()->SetText(QStringLiteral("あいう"));
    memo()->moveCursor(QTextCursor::End);
    Type(QStringLiteral("abcde")); // four half-width fit
    EXPECT_EQ(memo()->Text(), QStringLiteral("あいうabcd"));

    // Enter takes two bytes (CR LF): with one byte left it is dropped.
    memo()->SetText(QStringLiteral("あいうabc"));
    memo()->moveCursor(QTextCursor::End);
    Key(Qt::Key_Return);
    EXPECT_EQ(memo()->Text(), QStringLiteral("あいうabc"));
    memo()->SetText(QStringLiteral("あいうab"));
    memo()->moveCursor(QTextCursor::End);
    Key(Qt::Key_Return);
    EXPECT_EQ(memo()->Text(), QStringLiteral("あいうab\n"));
    Type(QStringLiteral("x"));
    EXPECT_EQ(memo()->Text(), QStringLiteral("あいうab\n")) << "10 bytes are used";
}

TEST_F(ssMemoTest, CharacterLimitReportsAFullBuffer)
{
    int over = 0;
    memo()->OnTextBufferOver = [&over](TObject*) { ++over; };
    memo()->SetMaxLength(3);
    Type(QStringLiteral("abcd"));
    EXPECT_EQ(memo()->Text(), QStringLiteral("abc"));
    EXPECT_EQ(over, 1);
}

TEST_F(ssMemoTest, TabMovesOnInsteadOfTyping)
{
    Type(QStringLiteral("ab"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(memo()->Text(), QStringLiteral("ab"));
    EXPECT_EQ(Focus(), form.other);
}

TEST_F(ssMemoTest, TypingOverASelectionCountsTheFreedBytes)
{
    memo()->SetMaxLenMoji(4);
    Type(QStringLiteral("あい"));
    memo()->selectAll();
    Type(QStringLiteral("かきく"));
    EXPECT_EQ(memo()->Text(), QStringLiteral("かき"));
}

TEST_F(ssMemoTest, PasteIsCutToTheRoomLeft)
{
    memo()->SetMaxLenMoji(10);
    Type(QStringLiteral("abcdefg")); // 3 bytes of room
    QApplication::clipboard()->setText(QStringLiteral("HIJKLMN"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo()->Text(), QStringLiteral("abcdefgHIJ"));
    // Full: nothing more.
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo()->Text(), QStringLiteral("abcdefgHIJ"));

    // A full-width character is never cut in half; a line break counts 2.
    memo()->SetText(QStringLiteral("abcdefg"));
    memo()->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("xあい"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo()->Text(), QStringLiteral("abcdefgxあ"));
    memo()->SetText(QStringLiteral("abcdefgh"));
    memo()->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("y\nz"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo()->Text(), QStringLiteral("abcdefghy")) << "no half line break at the end";
}

TEST_F(ssMemoTest, NegativeMaxLenMojiIsRefused)
{
    try {
        memo()->SetMaxLenMoji(-1);
        FAIL() << "no exception";
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("0以上をセットしてください"));
    }
    EXPECT_EQ(memo()->MaxLenMoji(), 0);
}

TEST_F(ssMemoTest, FocusShowsTheActiveColourAndLeavingRestoresIt)
{
    memo()->SetColor(clWhite);
    form.other->SetFocus();
    Process();
    EXPECT_EQ(memo()->Color(), clWhite);
    memo()->SetFocus();
    Process();
    EXPECT_EQ(memo()->Color(), TssUIConfig::GetInstance()->ActiveEditBackColor());
    memo()->SetReadOnly(true);
    EXPECT_EQ(memo()->Color(), clWhite) << "read-only shows its own colour";
    memo()->SetReadOnly(false);
    EXPECT_EQ(memo()->Color(), TssUIConfig::GetInstance()->ActiveEditBackColor());
    form.other->SetFocus();
    Process();
    EXPECT_EQ(memo()->Color(), clWhite);
}

// Under a custom style the style paints the memo; while it has the focus
// the memo paints its client and text in its own colours, so the active
// colour shows, and leaving gives the style back.
TEST_F(ssMemoTest, FocusColourShowsThroughACustomStyle)
{
    TssUIConfig::GetInstance()->SetActiveEditBackColor(0x00AAFFFF);
    qApp->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #203040; color: white; }"));
    struct Restore {
        ~Restore() { qApp->setStyleSheet(QString()); }
    } restore;
    auto painted = [this] {
        const QImage img = memo()->viewport()->grab().toImage();
        return img.pixelColor(img.width() * 3 / 4, img.height() / 2);
    };
    form.other->SetFocus();
    Process();
    EXPECT_EQ(painted(), QColor(0x20, 0x30, 0x40)) << "the style paints the client";
    memo()->SetFocus();
    Process();
    EXPECT_EQ(painted(), QColor(0xFF, 0xFF, 0xAA));
    form.other->SetFocus();
    Process();
    EXPECT_EQ(painted(), QColor(0x20, 0x30, 0x40)) << "the style again";
}

// A selection shows only while the memo has the focus, unless
// HideSelection is off; it stays selected all the while.
TEST_F(ssMemoTest, TheSelectionShowsOnlyWhileTheMemoHasTheFocus)
{
    memo()->SetText(QStringLiteral("MMMMMMMMMM"));
    memo()->selectAll();
    const QColor highlight = memo()->palette().color(QPalette::Active, QPalette::Highlight);
    auto shown = [this, highlight] {
        const QImage img = memo()->viewport()->grab().toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == highlight)
                    return true;
        return false;
    };
    struct Case {
        bool hide;
        bool shownAway;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        memo()->SetHideSelection(c.hide);
        memo()->SetFocus();
        Process();
        EXPECT_TRUE(shown()) << "focused, hide " << c.hide;
        form.other->SetFocus();
        Process();
        EXPECT_EQ(shown(), c.shownAway) << "away, hide " << c.hide;
        memo()->SetColor(clWhite);
        Process();
        EXPECT_EQ(shown(), c.shownAway) << "away after a colour change, hide " << c.hide;
        EXPECT_EQ(memo()->SelText(), QStringLiteral("MMMMMMMMMM"));
    }
    memo()->SetHideSelection(true);
}

TEST(ssKinsokuMarkTest, FillerRule)
{
    // Rows of 10 pixels, "A" 1 and "あ" 2 wide: five full-width characters.
    struct Case {
        const char16_t* text;
        const char16_t* marked;
    } cases[] = {
        {u"あいうえお", u"あいうえお"},
        // A full stop that overflows stays on the row.
        {u"あいうえお。か", u"あいうえお。か"},
        // Another full-width character moves down: 3 markers when the
        // overshoot is at most the width of "A".
        {u"あいうえaか", u"あいうえa\x02\x02\x02か"},
        {u"あいうえおか", u"あいうえお\x02\x02か"},
        // Half-width: a closing one stays and gets one marker, another moves.
        {u"aaaaaaaaaa.b", u"aaaaaaaaaa.\x02" u"b"},
        {u"aaaaaaaaaabc", u"aaaaaaaaaa\x02\x02" u"bc"},
        // A line break starts a new row.
        {u"あいう\nあいうえお", u"あいう\nあいうえお"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ssKinsokuMark(text, 10, 1, 2), QString::fromUtf16(c.marked)) << text.toStdString();
        EXPECT_EQ(ssKinsokuUnmark(ssKinsokuMark(text, 10, 1, 2)), text);
    }
}

TEST_F(ssMemoTest, KinsokuTextNeverContainsFiller)
{
    memo()->SetKinsoku(true);
    const QString text = QStringLiteral("これは禁則処理のための長い文章です。次の行にも続きます。まだまだ続きます、ここで終わり。");
    for (const QChar ch : text)
        Type(QString(ch));
    EXPECT_EQ(memo()->Text(), text);
    EXPECT_EQ(ssKinsokuUnmark(memo()->MarkedText()), text);
    // No displayed row starts with a closing mark.
    for (const QString& row : memo()->Lines()) {
        if (!row.isEmpty()) {
            EXPECT_FALSE(ssIsKinsokuFull(row.at(0))) << row.toStdString();
        }
    }
    // Switching off shows the user's text without filler.
    memo()->SetKinsoku(false);
    EXPECT_EQ(memo()->toPlainText(), text);
}

TEST_F(ssMemoTest, KinsokuUndoBringsBackTheTextBeforeTheLastEditWithItsFiller)
{
    memo()->SetKinsoku(true);
    const QString text = QStringLiteral("これは禁則処理のための長い文章です。次の行にも続きます。まだまだ続きます");
    memo()->SetText(text);
    const QString marked = memo()->MarkedText();
    ASSERT_TRUE(marked.contains(QChar(0x02))) << "the fixture must show filler";
    // Select a word and delete it: one edit.
    QTextCursor c = memo()->textCursor();
    c.setPosition(3);
    c.setPosition(7, QTextCursor::KeepAnchor);
    memo()->setTextCursor(c);
    int changes = 0;
    memo()->OnChange = [&](TObject*) { ++changes; };
    Key(Qt::Key_Delete);
    const QString edited = QStringLiteral("これはのための長い文章です。次の行にも続きます。まだまだ続きます");
    ASSERT_EQ(memo()->Text(), edited);
    changes = 0;
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo()->Text(), text);
    EXPECT_EQ(memo()->MarkedText(), marked);
    EXPECT_EQ(memo()->toPlainText(), QString(marked).replace(QChar(0x02), QChar(u' ')));
    EXPECT_EQ(changes, 1);
    // Undoing again redoes the edit.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo()->Text(), edited);
    EXPECT_FALSE(memo()->Text().contains(u' '));
}

// Undo and redo picked from the right-click menu are the memo's own, as the
// keys are: the text before the edit comes back with its filler, and the
// filler the display showed never becomes spaces of the user's text.
TEST_F(ssMemoTest, KinsokuUndoFromTheContextMenuKeepsFillerOutOfTheText)
{
    memo()->SetKinsoku(true);
    const QString text = QStringLiteral("これは禁則処理のための長い文章です。次の行にも続きます。まだまだ続きます");
    enum class Edit { TypeAtStart, Backspace, DeleteSelection };
    const struct {
        const char* name;
        Edit edit;
        QString edited;
    } cases[] = {
        {"a character typed", Edit::TypeAtStart, QStringLiteral("あ") + text},
        {"a character deleted", Edit::Backspace, text.left(2) + text.mid(3)},
        {"a selection deleted", Edit::DeleteSelection, text.left(3) + text.mid(7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memo()->SetText(text);
        const QString marked = memo()->MarkedText();
        ASSERT_TRUE(marked.contains(QChar(0x02))) << "the fixture must show filler";
        switch (c.edit) {
        case Edit::TypeAtStart:
            PutCaret(0);
            Type(QStringLiteral("あ"));
            break;
        case Edit::Backspace:
            PutCaret(3);
            Key(Qt::Key_Backspace);
            break;
        case Edit::DeleteSelection: {
            QTextCursor sel = memo()->textCursor();
            sel.setPosition(3);
            sel.setPosition(7, QTextCursor::KeepAnchor);
            memo()->setTextCursor(sel);
            Key(Qt::Key_Delete);
            break;
        }
        }
        ASSERT_EQ(memo()->Text().toStdString(), c.edited.toStdString());
        ASSERT_TRUE(PickFromContextMenu("edit-undo", "&Undo"));
        EXPECT_EQ(memo()->Text().toStdString(), text.toStdString());
        EXPECT_EQ(memo()->MarkedText(), marked);
        EXPECT_EQ(memo()->toPlainText(), QString(marked).replace(QChar(0x02), QChar(u' ')));
        ASSERT_TRUE(PickFromContextMenu("edit-redo", "&Redo"));
        EXPECT_EQ(memo()->Text().toStdString(), c.edited.toStdString());
        EXPECT_FALSE(memo()->Text().contains(u' '));
    }
}

TEST_F(ssMemoTest, AClosingMarkTypedAtARowStartMovesUpAndTheCaretFollowsIt)
{
    memo()->SetKinsoku(true);
    memo()->SetText(QStringLiteral("これは禁則処理のための長い文章です。次の行にも続きます。まだまだ続きます"));
    const TFillerRun filler = FirstFiller();
    ASSERT_GE(filler.Start, 0) << "the fixture must show filler";
    const int run = filler.Start;
    const int rowStart = filler.After;
    PutCaret(rowStart);
    Type(QStringLiteral("。"));
    const QString display = memo()->toPlainText();
    const int mark = static_cast<int>(display.indexOf(QStringLiteral("。"), run - 1));
    ASSERT_GE(mark, 0);
    // The mark hangs at the end of the row above; no row starts with it.
    EXPECT_LT(mark, rowStart);
    for (const QString& row : memo()->Lines()) {
        if (!row.isEmpty()) {
            EXPECT_FALSE(ssIsKinsokuFull(row.at(0))) << row.toStdString();
        }
    }
    EXPECT_EQ(memo()->textCursor().position(), mark + 1);
}

// Typed at the start of a row that follows filler, a closing character of
// either width moves up to the row above, and the caret stays right after it
// even when filler now follows it.
TEST_F(ssMemoTest, AClosingCharacterTypedAfterFillerKeepsTheCaretAfterIt)
{
    struct Case {
        const char* name;
        QString text;
        QString typed;
    } cases[] = {
        {"half-width comma after half-width text", QString(80, u'a'), QStringLiteral(",")},
        {"half-width full stop after half-width text", QString(80, u'a'), QStringLiteral(".")},
        {"half-width bracket after full-width text", QString(40, u'\u3042'), QStringLiteral(")")},
        {"full-width mark after full-width text", QString(40, u'\u3042'), QStringLiteral("\u300D")},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        memo()->SetKinsoku(false);
        memo()->SetText(QString());
        memo()->SetKinsoku(true);
        memo()->SetText(tc.text);
        const TFillerRun filler = FirstFiller();
        ASSERT_GE(filler.Start, 0) << "the fixture must show filler";
        const int run = filler.Start;
        const int rowStart = filler.After;
        PutCaret(rowStart);
        Type(tc.typed);
        EXPECT_EQ(memo()->Text(), tc.text.left(run) + tc.typed + tc.text.mid(run));
        const int at = static_cast<int>(memo()->toPlainText().indexOf(tc.typed));
        ASSERT_GE(at, 0);
        EXPECT_EQ(at, run);
        EXPECT_EQ(memo()->textCursor().position(), at + 1);
    }
}

// A space the user typed at the end of a row, before the filler that moved
// the next character down, is the user's own: deleting it by Backspace,
// Delete or a selection takes it out of the text, not a filler space.
TEST_F(ssMemoTest, AUsersSpaceBesideFillerIsDeleted)
{
    // The first length of a's that puts the user's space last on its row.
    memo()->SetKinsoku(true);
    QString text;
    int space = -1;
    for (int n = 1; n < 120 && space < 0; ++n) {
        text = QString(n, u'a') + QStringLiteral(" bcdef");
        memo()->SetText(text);
        if (memo()->MarkedText().mid(n, 4) == QStringLiteral(u" \u0002\u0002b"))
            space = n;
    }
    ASSERT_GE(space, 0) << "no width puts the space before the filler";
    enum class How { Backspace, Delete, Selection };
    struct Case {
        const char* name;
        How how;
    } cases[] = {
        {"Backspace at the start of the next row", How::Backspace},
        {"Delete before the space", How::Delete},
        {"Delete over the selected space", How::Selection},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        memo()->SetText(text);
        ASSERT_EQ(memo()->MarkedText().mid(space, 4), QStringLiteral(u" \u0002\u0002b"));
        switch (tc.how) {
        case How::Backspace:
            PutCaret(space + 3);
            Key(Qt::Key_Backspace);
            break;
        case How::Delete:
            PutCaret(space);
            Key(Qt::Key_Delete);
            break;
        case How::Selection: {
            QTextCursor c = memo()->textCursor();
            c.setPosition(space);
            c.setPosition(space + 1, QTextCursor::KeepAnchor);
            memo()->setTextCursor(c);
            Key(Qt::Key_Delete);
            break;
        }
        }
        EXPECT_EQ(memo()->Text().toStdString(), (QString(space, u'a') + QStringLiteral("bcdef")).toStdString());
        EXPECT_EQ(memo()->textCursor().position(), space);
    }
}

// The rows the widget shows are the rows of the filler rule: each row ends
// after a run of filler and the next starts with the character the rule moved
// down, so filler never shows as blanks inside a row.
TEST_F(ssMemoTest, ShownRowsBreakWhereTheFillerRuleBreaks)
{
    struct Case {
        const char* name;
        QString text;
        int width;
    } cases[] = {
        {"full-width text", QString(60, u'\u3042'), 300},
        {"full-width text, wider memo", QString(60, u'\u3042'), 306},
        {"half-width text", QString(120, u'a'), 300},
        {"half-width text with commas", QStringLiteral("a,").repeated(60), 300},
        {"half-width text with commas, wider memo", QStringLiteral("ab,").repeated(50), 303},
    };
    memo()->SetKinsoku(true);
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        memo()->SetBounds(10, 10, tc.width, 120);
        Process();
        memo()->SetText(tc.text);
        const QString marked = memo()->MarkedText();
        ASSERT_TRUE(marked.contains(QChar(0x02))) << "the fixture must show filler";
        // The rule's row starts: after every run of filler.
        QList<int> ruleStarts{0};
        for (int i = 1; i < marked.size(); ++i)
            if (marked.at(i - 1) == QChar(0x02) && marked.at(i) != QChar(0x02))
                ruleStarts << i;
        QList<int> shownStarts;
        int at = 0;
        for (const QString& row : memo()->Lines()) {
            shownStarts << at;
            at += static_cast<int>(row.size());
        }
        EXPECT_EQ(shownStarts, ruleStarts);
        for (const QString& row : memo()->Lines())
            EXPECT_FALSE(row.trimmed().contains(u' ')) << "a blank inside the row " << row.toStdString();
    }
}

// With Kinsoku the byte limit counts the user's own text: the filler that
// keeps closing marks off a row's start takes no room, in typing or pasting.
TEST_F(ssMemoTest, KinsokuByteLimitCountsTheUsersTextWithoutFiller)
{
    memo()->SetKinsoku(true);
    const QString text = QString(80, u'a') + QStringLiteral(",");
    const int bytes = static_cast<int>(text.size());
    memo()->SetText(text);
    ASSERT_TRUE(memo()->MarkedText().contains(QChar(0x02))) << "the fixture must show filler";
    memo()->SetMaxLenMoji(bytes + 2);
    ASSERT_GT(memo()->toPlainText().size(), bytes + 2) << "the display with filler is over the limit";
    memo()->moveCursor(QTextCursor::End);
    Type(QStringLiteral("bcd"));
    EXPECT_EQ(memo()->Text(), text + QStringLiteral("bc"));

    memo()->SetText(text);
    memo()->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo()->Text(), text + QStringLiteral("XY"));

    // A selection over filler frees only the user's characters in it.
    memo()->SetText(text);
    const TFillerRun filler = FirstFiller();
    const int run = filler.Start;
    ASSERT_GE(run, 1);
    QTextCursor c = memo()->textCursor();
    c.setPosition(run - 1);
    c.setPosition(filler.After, QTextCursor::KeepAnchor);
    memo()->setTextCursor(c);
    QApplication::clipboard()->setText(QStringLiteral("PQRS"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo()->Text(), text.left(run - 1) + QStringLiteral("PQR") + text.mid(run));
}

// Sideways bars switch Kinsoku off, and it stays off when they go. Switched
// on while such bars are there, it is on (word wrap with it) and keeps the
// text as the marked text; the filler waits until the bars go.
TEST_F(ssMemoTest, HorizontalScrollBarsSwitchKinsokuOff)
{
    memo()->SetKinsoku(true);
    memo()->SetScrollBars(TssScrollStyle::ssBoth);
    EXPECT_FALSE(memo()->Kinsoku());
    memo()->SetScrollBars(TssScrollStyle::ssVertical);
    EXPECT_FALSE(memo()->Kinsoku());

    const QString text = QStringLiteral("これは禁則処理のための長い文章です。次の行にも続きます。まだまだ続きます、ここで終わり。");
    memo()->SetScrollBars(TssScrollStyle::ssHorizontal);
    memo()->SetWordWrap(false);
    memo()->SetText(text);
    memo()->SetKinsoku(true);
    EXPECT_TRUE(memo()->Kinsoku());
    EXPECT_TRUE(memo()->WordWrap());
    EXPECT_EQ(memo()->MarkedText(), text);
    EXPECT_EQ(memo()->toPlainText(), text) << "no filler while the memo scrolls sideways";
    memo()->SetScrollBars(TssScrollStyle::ssVertical);
    EXPECT_TRUE(memo()->Kinsoku());
    EXPECT_EQ(memo()->Text(), text);
    EXPECT_TRUE(memo()->MarkedText().contains(QChar(2))) << "filler once the bars are gone";
}

TEST_F(ssMemoTest, FixRowCountStopsEnterAndTrimsRows)
{
    memo()->SetFixRowCount(2);
    EXPECT_TRUE(memo()->WordWrap());
    Type(QStringLiteral("a"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("b"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("c"));
    EXPECT_EQ(memo()->LineCount(), 2);
    EXPECT_TRUE(memo()->Text().startsWith(QStringLiteral("a\nb"))) << memo()->Text().toStdString();
    memo()->SetText(QStringLiteral("1\n2\n3\n4"));
    EXPECT_EQ(memo()->LineCount(), 2);
    EXPECT_EQ(memo()->Text(), QStringLiteral("1\n2"));
    // A fixed row count keeps MaxLenMoji at 0.
    memo()->SetMaxLenMoji(5);
    EXPECT_EQ(memo()->MaxLenMoji(), 0);
}

// A text set by the program goes through what any change does: rows past a
// fixed count go, with Kinsoku too, and a memo scrolling sideways with
// Kinsoku switched on shows the text without filler.
TEST_F(ssMemoTest, ATextSetByTheProgramIsTrimmedAndFormattedAsAnEdit)
{
    struct Case {
        bool kinsoku;
        int fixRows;
    };
    for (const Case c : {Case{false, 2}, Case{true, 2}, Case{true, 3}}) {
        memo()->SetKinsoku(false);
        memo()->SetFixRowCount(0);
        memo()->SetText(QString());
        memo()->SetKinsoku(c.kinsoku);
        memo()->SetFixRowCount(c.fixRows);
        memo()->SetText(QStringLiteral("1\n2\n3\n4"));
        EXPECT_EQ(memo()->LineCount(), c.fixRows) << "kinsoku " << c.kinsoku << " rows " << c.fixRows;
        EXPECT_EQ(memo()->Text(), QStringLiteral("1\n2\n3").left(2 * c.fixRows - 1)) << "kinsoku " << c.kinsoku;
    }
    memo()->SetFixRowCount(0);
    memo()->SetKinsoku(false);

    const QString text = QStringLiteral("これは禁則処理のための長い文章です。次の行にも続きます。まだまだ続きます、ここで終わり。");
    memo()->SetScrollBars(TssScrollStyle::ssHorizontal);
    memo()->SetWordWrap(false);
    memo()->SetKinsoku(true);
    ASSERT_TRUE(memo()->Kinsoku());
    memo()->SetText(text);
    EXPECT_EQ(memo()->toPlainText(), text) << "no filler while the memo scrolls sideways";
    EXPECT_EQ(memo()->Text(), text);
    memo()->SetScrollBars(TssScrollStyle::ssVertical);
    EXPECT_EQ(memo()->Text(), text);
    EXPECT_TRUE(memo()->MarkedText().contains(QChar(0x02))) << "the filler comes once the bars go";
}

// Rows past the fixed count go from the end, each with the break that opened
// it; the blank rows the user left before them stay.
TEST_F(ssMemoTest, FixRowCountTrimKeepsTheUsersBlankRows)
{
    const struct {
        int rows;
        QString pasted;
        QString kept;
    } cases[] = {
        {3, QStringLiteral("a\n\n\nb"), QStringLiteral("a\n\n")},
        {2, QStringLiteral("a\n\n\nb"), QStringLiteral("a\n")},
        {1, QStringLiteral("a\n\n\nb"), QStringLiteral("a")},
        {3, QStringLiteral("a\n\nb\n\nc"), QStringLiteral("a\n\nb")},
        {2, QStringLiteral("a\nb\nc\nd"), QStringLiteral("a\nb")},
        {2, QStringLiteral("a\nb\n"), QStringLiteral("a\nb")},
    };
    for (const bool kinsoku : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "rows " << c.rows << ", kinsoku " << kinsoku << ", pasted "
                                            << QString(c.pasted).replace(u'\n', u'|').toStdString());
            memo()->SetFixRowCount(0);
            memo()->SetKinsoku(kinsoku);
            memo()->Clear();
            memo()->SetFixRowCount(c.rows);
            QApplication::clipboard()->setText(c.pasted);
            Key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(memo()->Text().toStdString(), c.kept.toStdString());
            EXPECT_EQ(memo()->LineCount(), c.rows);
        }
    }
    memo()->SetKinsoku(false);
}

TEST_F(ssMemoTest, SetStartPosStopsAtTheLastPage)
{
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << QString::number(i);
    memo()->SetScrollBars(TssScrollStyle::ssVertical);
    memo()->SetText(lines.join(u'\n'));
    memo()->SetStartPos(10);
    EXPECT_EQ(memo()->verticalScrollBar()->value(), 10);
    memo()->SetStartPos(1000);
    EXPECT_EQ(memo()->verticalScrollBar()->value(), memo()->verticalScrollBar()->maximum());
}

TEST_F(ssMemoTest, FixRowCountStopsTypingWhenTheLastRowIsFull)
{
    for (const bool kinsoku : {false, true}) {
        memo()->SetFixRowCount(0);
        memo()->SetKinsoku(false);
        memo()->Clear();
        TFont f = memo()->Font();
        f.Name = QStringLiteral("ＭＳ ゴシック"); // fixed pitch: widths of "A" and "あ"
        memo()->SetFont(f);
        memo()->SetKinsoku(kinsoku);
        memo()->SetFixRowCount(2);
        Type(QString(60, u'a'));
        Type(QString(40, u'あ'));
        Type(QString(4, u'b')); // the half-width room a full-width one left
        EXPECT_EQ(memo()->LineCount(), 2) << "kinsoku " << kinsoku;
        const int typed = static_cast<int>(memo()->Text().size());
        EXPECT_GT(typed, 2) << "kinsoku " << kinsoku;
        // One more character changes nothing once both rows are full.
        Type(QStringLiteral("zあ"));
        EXPECT_EQ(memo()->Text().size(), typed) << "kinsoku " << kinsoku;
        EXPECT_EQ(memo()->LineCount(), 2) << "kinsoku " << kinsoku;
    }
}

// With Kinsoku the bytes a nearly full row still takes are counted on the
// user's text, as the byte check counts them: the filler elsewhere in the
// memo frees nothing. A character the row has no room for is refused, so it
// never pushes the memo's last row, the user's text, out of the rows.
TEST_F(ssMemoTest, KinsokuRowLimitCountsTheUsersTextWithoutFiller)
{
    TFont f = memo()->Font();
    f.Name = QStringLiteral("ＭＳ ゴシック");
    memo()->SetFont(f);
    memo()->SetKinsoku(true);
    const QFontMetrics fm(memo()->font());
    const int wA = fm.horizontalAdvance(QStringLiteral("A"));
    const int wWide = fm.horizontalAdvance(QStringLiteral("あ"));
    ASSERT_GT(wA, 0);
    // The width the rows take, as the filler rule reckons it.
    const int usable = memo()->viewport()->width() - 2 * wA - 2;
    // A second paragraph long enough to go on with filler on a second row.
    const QString tail = QString(usable / wWide + 3, u'い');
    // The half-width characters that leave the first row the room asked for.
    auto rowFor = [&](int roomInA) { return QString((usable - roomInA * wA) / wA, u'a'); };
    const struct {
        const char* name;
        int roomInA; // at least this many widths of "A", below one more
        QChar typed;
        bool taken;
    } cases[] = {
        {"less than a full-width room, full-width", 1, u'あ', false},
        {"less than a full-width room, half-width", 1, u'b', true},
        {"less than a full-width room, a closing mark hangs", 1, u'」', true},
        {"room for more than a full-width character", 3, u'あ', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString row = rowFor(c.roomInA);
        const int room = usable - static_cast<int>(row.size()) * wA;
        ASSERT_GE(room, c.roomInA * wA);
        if (c.roomInA == 1) {
            ASSERT_LT(room, wWide) << "the row must leave less than a full-width room";
        }
        memo()->SetFixRowCount(0);
        memo()->SetText(row + u'\n' + tail);
        ASSERT_EQ(memo()->LineCount(), 3);
        ASSERT_TRUE(memo()->MarkedText().contains(QChar(0x02))) << "the fixture must show filler";
        memo()->SetFixRowCount(3);
        PutCaret(static_cast<int>(row.size()));
        Type(QString(c.typed));
        const QString expected = c.taken ? row + c.typed + u'\n' + tail : row + u'\n' + tail;
        EXPECT_EQ(memo()->Text().toStdString(), expected.toStdString());
        EXPECT_EQ(memo()->LineCount(), 3);
    }
}

// A character typed and one committed by the input method meet the same
// row limit: on full rows neither is taken and the text after the caret
// stays whole; with a row free both are.
TEST_F(ssMemoTest, FixRowCountJudgesInputMethodTextAsTypedKeys)
{
    TFont f = memo()->Font();
    f.Name = QStringLiteral("ＭＳ ゴシック");
    memo()->SetFont(f);
    memo()->SetFixRowCount(2);
    Type(QString(200, u'a'));
    const QString full = memo()->Text();
    ASSERT_EQ(memo()->LineCount(), 2);
    ASSERT_LT(full.size(), 200) << "typing must have stopped on the full rows";
    const struct {
        int rows;
        bool inputMethod;
        bool taken;
    } cases[] = {{2, false, false}, {2, true, false}, {3, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        // Setting the row count afresh forgets the limits the last key left.
        memo()->SetFixRowCount(0);
        memo()->SetText(full);
        memo()->SetFixRowCount(c.rows);
        PutCaret(0);
        if (c.inputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("い"));
            QApplication::sendEvent(memo(), &commit);
        } else {
            Type(QStringLiteral("い"));
        }
        Process();
        const QString expected = c.taken ? QStringLiteral("い") + full : full;
        EXPECT_EQ(memo()->Text().toStdString(), expected.toStdString()) << "rows " << c.rows << ", input method " << c.inputMethod;
    }
}

// The last start line is counted by the font's own height in the client
// area, which takes more rows than the layout's taller line height shows.
TEST_F(ssMemoTest, SetStartPosCountsRowsByTheFontHeightInTheClient)
{
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << QString::number(i);
    memo()->SetScrollBars(TssScrollStyle::ssVertical);
    const struct {
        int fontPixels;
        int height;
    } cases[] = {{12, 120}, {16, 200}, {10, 90}, {20, 300}};
    int shortOfTheBar = 0;
    for (const auto& c : cases) {
        TFont f = memo()->Font();
        f.SetExactHeight(c.fontPixels);
        memo()->SetFont(f);
        memo()->SetBounds(10, 10, 300, c.height);
        memo()->SetText(lines.join(u'\n'));
        Process();
        const int rows = (memo()->viewport()->height() - 2) / c.fontPixels;
        const int last = 50 - rows + 1;
        QScrollBar* sb = memo()->verticalScrollBar();
        memo()->SetStartPos(0);
        memo()->SetStartPos(1000);
        EXPECT_EQ(sb->value(), std::min(last, sb->maximum())) << c.fontPixels;
        shortOfTheBar += last < sb->maximum();
        memo()->SetStartPos(5);
        EXPECT_EQ(sb->value(), 5) << c.fontPixels;
    }
    EXPECT_GT(shortOfTheBar, 0) << "some memo must stop before the bar's end";
}

// Switching Kinsoku either way is one change at run time; a form still
// setting the memo up hears nothing of it.
TEST_F(ssMemoTest, SwitchingKinsokuFiresOneChangeUnlessLoading)
{
    const struct {
        bool loading;
        int changes;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        memo()->SetText(QStringLiteral("あいうえお、かきくけこ。"));
        int changes = 0;
        memo()->OnChange = [&](TObject*) { ++changes; };
        if (c.loading)
            memo()->BeginLoading();
        memo()->SetKinsoku(true);
        EXPECT_EQ(changes, c.changes) << "on, loading " << c.loading;
        memo()->SetKinsoku(false);
        EXPECT_EQ(changes, 2 * c.changes) << "off, loading " << c.loading;
        memo()->Loaded();
        memo()->OnChange = nullptr;
        EXPECT_EQ(memo()->Text(), QStringLiteral("あいうえお、かきくけこ。"));
    }
}
