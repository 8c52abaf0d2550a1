// Editing through the data grid: typing puts the record into edit state and
// a move posts it; Esc drops the typed text, then the record's changes;
// Insert, Down past the last record, Ctrl+Delete with its prompt; a grid
// that may not change its data refuses all of it.
#include "controls/ssDBGrid.h"
#include "controls/ssIme.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Forms.h"
#include "support/DbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <iterator>

// The key and focus helpers of the widget tests, for a database fixture.
struct ssDBGridEditUi : WidgetFixture {
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::ShowActive;
    using WidgetFixture::Type;
};

class ssDBGridEditTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_ITEM (CODE INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40))"));
        for (int i = 1; i <= 5; ++i)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO T_ITEM (CODE, NAME) VALUES (:C, :N)"), {i, QStringLiteral("品目%1").arg(i)});
        Form = std::make_unique<TForm>();
        Form->resize(500, 300);
        Q = new TFDQuery(Form.get());
        Q->Connection = Conn();
        Q->SQL->SetText(QStringLiteral("SELECT CODE, NAME FROM T_ITEM ORDER BY CODE"));
        Q->UpdateOptions.UpdateTableName = QStringLiteral("T_ITEM");
        Q->UpdateOptions.KeyFields = QStringLiteral("CODE");
        DS = new TDataSource(Form.get());
        DS->SetDataSet(Q);
        Grid = new TssDBGrid(Form.get(), Form.get());
        Grid->SetBounds(0, 0, 480, 260);
        Grid->SetDataSource(DS);
        Q->Open();
        ssDBGridEditUi::ShowActive(Form.get());
        Grid->SetFocus();
        ssDBGridEditUi::Process();
        Prompts.clear();
        ssDBGridConfirmDelete = [this](const QString& text) {
            Prompts << text;
            return Answer;
        };
    }
    void TearDown() override
    {
        ssDBGridConfirmDelete = nullptr;
        Form.reset();
        DbFixture::TearDown();
    }
    QString Stored(int code)
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT NAME FROM T_ITEM WHERE CODE = :C"), {code}).toString();
    }
    int StoredCount() { return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM T_ITEM")).toInt(); }
    void KeyDown(Word key, TShiftState shift = TShiftState())
    {
        Grid->KeyDown(key, shift);
        ssDBGridEditUi::Process();
    }
    // Selects the NAME column of the current record and types into it.
    void TypeName(const QString& text)
    {
        Grid->SetSelectedIndex(1);
        ssDBGridEditUi::Key(Qt::Key_F2);
        ssDBGridEditUi::Key(Qt::Key_A, Qt::ControlModifier);
        ssDBGridEditUi::Type(text);
    }

    std::unique_ptr<TForm> Form;
    TFDQuery* Q = nullptr;
    TDataSource* DS = nullptr;
    TssDBGrid* Grid = nullptr;
    QStringList Prompts;
    bool Answer = true;
};

TEST_F(ssDBGridEditTest, TypedTextIsPostedByMovingToAnotherRecord)
{
    TypeName(QStringLiteral("新品名"));
    EXPECT_EQ(Q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Stored(1), "品目1"); // nothing written while typing
    KeyDown(VK_DOWN);
    EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Q->RecNo(), 2);
    EXPECT_EQ(Stored(1), "新品名");
}

// Enter closes the editor and gives the typed text to the field at once;
// the record stays in edit state until it is posted.
TEST_F(ssDBGridEditTest, EnterGivesTheTypedTextToTheField)
{
    TypeName(QStringLiteral("新品名"));
    ssDBGridEditUi::Key(Qt::Key_Return);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Q->FieldByName("NAME")->AsString(), "新品名");
    EXPECT_EQ(Stored(1), "品目1");
    KeyDown(VK_DOWN);
    EXPECT_EQ(Stored(1), "新品名");
}

TEST_F(ssDBGridEditTest, EscDropsTheTypedTextThenTheRecordsChanges)
{
    TypeName(QStringLiteral("捨てる"));
    KeyDown(VK_ESCAPE);
    EXPECT_EQ(Q->FieldByName("NAME")->AsString(), "品目1");
    KeyDown(VK_ESCAPE);
    EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
    KeyDown(VK_DOWN);
    EXPECT_EQ(Stored(1), "品目1");
}

// Esc closes an editor nobody typed into and ends a multi-selection; with
// the editor always shown it stays open.
TEST_F(ssDBGridEditTest, EscWithNothingTypedClosesTheEditor)
{
    for (const bool alwaysShow : {false, true}) {
        SCOPED_TRACE(alwaysShow);
        TDBGridOptions o = Grid->Options();
        o << dgMultiSelect;
        if (alwaysShow)
            o << dgAlwaysShowEditor;
        Grid->SetOptions(o);
        Q->First();
        KeyDown(VK_DOWN, TShiftState(ssShift));
        ASSERT_EQ(Grid->SelectedRows()->Count(), 2);
        Grid->SetSelectedIndex(1);
        ssDBGridEditUi::Key(Qt::Key_F2);
        ASSERT_TRUE(Grid->EditorMode());
        ASSERT_TRUE(Grid->InplaceEditor()->hasFocus());
        ssDBGridEditUi::Key(Qt::Key_Escape);
        EXPECT_EQ(Grid->EditorMode(), alwaysShow);
        EXPECT_EQ(Grid->InplaceEditor()->isVisible(), alwaysShow);
        EXPECT_TRUE(Grid->GridOrEditorFocused());
        EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
        EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Q->FieldByName("NAME")->AsString(), "品目2");
        o >> dgMultiSelect >> dgAlwaysShowEditor;
        Grid->SetOptions(o);
    }
}

// With the editor always shown it is filled while another control has the
// focus; coming back into the grid finds its text all selected.
TEST_F(ssDBGridEditTest, AnEditorFilledWithoutTheFocusComesInAllSelected)
{
    auto* after = new TEdit(Form.get(), Form.get());
    after->SetBounds(0, 270, 100, 24);
    after->show();
    after->SetFocus();
    ssDBGridEditUi::Process();
    TDBGridOptions o = Grid->Options();
    o << dgAlwaysShowEditor;
    Grid->SetOptions(o);
    Grid->SetSelectedIndex(1);
    ssDBGridEditUi::Process();
    ASSERT_TRUE(after->hasFocus());
    ASSERT_TRUE(Grid->InplaceEditor() && Grid->InplaceEditor()->isVisible());
    Grid->SetFocus();
    ssDBGridEditUi::Process();
    ASSERT_TRUE(Grid->InplaceEditor()->hasFocus());
    EXPECT_EQ(Grid->InplaceEditor()->selectedText(), "品目1");
}

// The editor takes the font of the column it edits, not the grid's.
TEST_F(ssDBGridEditTest, TheEditorTakesTheSelectedColumnsFont)
{
    TFont big = Grid->Font();
    big.SetSize(Grid->Font().Size() + 8);
    Grid->Columns()->Items(1)->SetFont(big);
    TypeName(QStringLiteral("x"));
    ASSERT_TRUE(Grid->EditorMode() && Grid->InplaceEditor());
    EXPECT_EQ(Grid->InplaceEditor()->font().pixelSize(), big.ToQFont().pixelSize());
    ssDBGridEditUi::Key(Qt::Key_Escape);
    ssDBGridEditUi::Key(Qt::Key_Escape);
    Grid->SetSelectedIndex(0);
    ssDBGridEditUi::Key(Qt::Key_F2);
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->InplaceEditor()->font().pixelSize(), Grid->Font().ToQFont().pixelSize()) << "the code column keeps the grid's";
}

// With a column hidden, the editor of a showing column still takes that
// column's own font and input mode, not those of the column that stands
// at the same place in the whole collection.
TEST_F(ssDBGridEditTest, TheEditorOfAColumnAfterAHiddenOneTakesItsOwnLook)
{
    auto sized = [&](int more) {
        TFont f = Grid->Font();
        f.SetSize(Grid->Font().Size() + more);
        return f;
    };
    auto add = [&](const char* field, int more, TImeMode ime, bool visible) {
        TssColumn* c = Grid->Columns()->Add();
        c->SetFieldName(QString::fromLatin1(field));
        if (more)
            c->SetFont(sized(more));
        c->SetImeMode(ime);
        c->SetVisible(visible);
    };
    add("CODE", 8, TImeMode::imHira, false);
    add("CODE", 0, TImeMode::imSAlpha, true);
    add("NAME", 4, TImeMode::imKata, true);
    ssDBGridEditUi::Process();
    ASSERT_EQ(Grid->ColCount(), 3);
    struct Case {
        int col, more;
        TImeMode ime;
    };
    for (const Case c : {Case{2, 4, TImeMode::imKata}, Case{1, 0, TImeMode::imSAlpha}}) {
        SCOPED_TRACE(c.col);
        Grid->SetCol(c.col);
        ssDBGridEditUi::Key(Qt::Key_F2);
        ASSERT_TRUE(Grid->EditorMode() && Grid->InplaceEditor());
        EXPECT_EQ(Grid->InplaceEditor()->font().pixelSize(), sized(c.more).ToQFont().pixelSize());
        EXPECT_EQ(TssIme(Grid).GetIMEMode(), c.ime);
        ssDBGridEditUi::Key(Qt::Key_Escape);
    }
}

// In a grid that selects several records, a plain click starts the
// selection afresh with the clicked record; Ctrl+click adds to it.
TEST_F(ssDBGridEditTest, APlainClickSelectsTheClickedRecordAlone)
{
    TDBGridOptions o = Grid->Options();
    o << dgMultiSelect;
    Grid->SetOptions(o);
    const QPoint origin = Grid->ClientOrigin();
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        const TRect rc = Grid->CellRect(2, row);
        const QPointF p(QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2) + origin);
        QMouseEvent press(QEvent::MouseButtonPress, p, Grid->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(Grid, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, Grid->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(Grid, &release);
        ssDBGridEditUi::Process();
    };
    click(1, Qt::ControlModifier);
    click(2, Qt::ControlModifier);
    ASSERT_EQ(Grid->SelectedRows()->Count(), 2);
    click(4, Qt::NoModifier);
    EXPECT_EQ(Q->RecNo(), 4);
    EXPECT_EQ(Grid->SelectedRows()->Count(), 1);
    EXPECT_TRUE(Grid->SelectedRows()->CurrentRowSelected());
}

// A character the field's type cannot hold is refused as it is typed and
// does not start an edit: the code column takes digits and signs only.
TEST_F(ssDBGridEditTest, TypedCharactersMustSuitTheFieldsType)
{
    struct Case {
        int Column;
        QString Typed;
        QString Shown;
        TDataSetState State;
    };
    const Case cases[] = {
        {0, QStringLiteral("a"), QStringLiteral("1"), TDataSetState::dsBrowse},
        {0, QStringLiteral("1x2"), QStringLiteral("12"), TDataSetState::dsEdit},
        {0, QStringLiteral("-3.5"), QStringLiteral("-35"), TDataSetState::dsEdit},
        {0, QStringLiteral("+7"), QStringLiteral("+7"), TDataSetState::dsEdit},
        {1, QStringLiteral("a-1.E"), QStringLiteral("a-1.E"), TDataSetState::dsEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Q->First();
        Grid->SetSelectedIndex(c.Column);
        ASSERT_FALSE(Grid->EditorMode());
        // Typing on the cell opens the editor with the first character.
        for (const QChar ch : c.Typed) {
            ssDBGridEditUi::Type(QString(ch));
            ssDBGridEditUi::Process();
        }
        EXPECT_EQ(Grid->InplaceEditor()->text(), c.Shown);
        EXPECT_EQ(Q->State(), c.State);
        KeyDown(VK_ESCAPE);
        Q->Cancel();
    }
    EXPECT_EQ(Stored(1), "品目1");
}

TEST_F(ssDBGridEditTest, InsertAddsARowToTheScrollRangeAndCancelTakesItBack)
{
    const int rows = Grid->RowInfoCount();
    Q->SetRecNo(3);
    KeyDown(VK_INSERT);
    EXPECT_EQ(Q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Q->RecordCount(), 6);
    EXPECT_EQ(Grid->RowInfoCount(), rows + 1);
    KeyDown(VK_ESCAPE);
    EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Q->RecordCount(), 5);
    EXPECT_EQ(Grid->RowInfoCount(), rows);
    EXPECT_EQ(StoredCount(), 5);
}

// Down on a new record nobody typed into drops it and stays where it
// stood: on the record the insert was made before.
TEST_F(ssDBGridEditTest, DownOnAnEmptyInsertedRecordDropsItAndStays)
{
    Q->SetRecNo(3);
    KeyDown(VK_INSERT);
    ASSERT_EQ(Q->State(), TDataSetState::dsInsert);
    KeyDown(VK_DOWN);
    EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Q->RecordCount(), 5);
    EXPECT_EQ(Q->FieldByName("CODE")->AsInteger(), 3);
    EXPECT_EQ(Grid->Row(), Grid->DataLink()->ActiveRecord() + 1);
    KeyDown(VK_DOWN);
    EXPECT_EQ(Q->FieldByName("CODE")->AsInteger(), 4);
}

TEST_F(ssDBGridEditTest, DownPastTheLastRecordAppendsAndUpDropsTheEmptyRecord)
{
    Q->Last();
    KeyDown(VK_DOWN);
    EXPECT_EQ(Q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Q->RecordCount(), 6);
    KeyDown(VK_DOWN); // an empty new record does not append another
    EXPECT_EQ(Q->RecordCount(), 6);
    KeyDown(VK_UP);
    EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Q->RecordCount(), 5);
    EXPECT_EQ(StoredCount(), 5);
}

// Leaving the grid drops a new record nobody typed into, unless the grid is
// told to keep it; a record with values stays for its store.
TEST_F(ssDBGridEditTest, LeavingTheGridDropsAnEmptyNewRecord)
{
    auto* after = new TEdit(Form.get(), Form.get());
    after->SetBounds(0, 270, 100, 24);
    after->show();
    struct Case {
        bool CancelOnExit;
        bool Typed;
        TDataSetState After;
        int Records;
    };
    for (const Case c : {Case{true, false, TDataSetState::dsBrowse, 5}, Case{false, false, TDataSetState::dsInsert, 6},
                         Case{true, true, TDataSetState::dsInsert, 6}}) {
        SCOPED_TRACE(testing::Message() << "cancel on exit " << c.CancelOnExit << ", typed " << c.Typed);
        TDBGridOptions o = Grid->Options();
        if (c.CancelOnExit)
            o << dgCancelOnExit;
        else
            o >> dgCancelOnExit;
        Grid->SetOptions(o);
        Grid->SetFocus();
        ssDBGridEditUi::Process();
        Q->Last();
        KeyDown(VK_DOWN);
        ASSERT_EQ(Q->State(), TDataSetState::dsInsert);
        if (c.Typed)
            Q->FieldByName("CODE")->AsInteger = 9;
        after->SetFocus();
        ssDBGridEditUi::Process();
        EXPECT_EQ(Q->State(), c.After);
        EXPECT_EQ(Q->RecordCount(), c.Records);
        Q->Cancel();
    }
    EXPECT_EQ(StoredCount(), 5);
}

TEST_F(ssDBGridEditTest, AnAppendedRecordWithValuesIsStored)
{
    Q->Last();
    KeyDown(VK_DOWN);
    Q->FieldByName("CODE")->AsInteger = 6;
    TypeName(QStringLiteral("追加"));
    KeyDown(VK_UP);
    EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored(6), "追加");
}

// The cell and title clicks are told when the button is released; sizing a
// column from its title line is no title click.
TEST_F(ssDBGridEditTest, ClicksAreToldOnTheRelease)
{
    QStringList log;
    Grid->OnCellClick = [&](TssColumn* c) { log << QStringLiteral("cell ") + c->FieldName(); };
    Grid->OnTitleClick = [&](TssColumn* c) { log << QStringLiteral("title ") + c->FieldName(); };
    const QPoint o = Grid->ClientOrigin();
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(p + o), Grid->mapToGlobal(QPointF(p + o)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(Grid, &e);
    };
    auto centre = [&](int c, int r) {
        const TRect rc = Grid->CellRect(c, r);
        return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
    };
    send(QEvent::MouseButtonPress, centre(2, 3), Qt::LeftButton);
    EXPECT_EQ(log, QStringList()) << "nothing on the press";
    send(QEvent::MouseButtonRelease, centre(2, 3), Qt::NoButton);
    EXPECT_EQ(log, QStringList({QStringLiteral("cell NAME")}));
    log.clear();
    send(QEvent::MouseButtonPress, centre(1, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, centre(1, 0), Qt::NoButton);
    EXPECT_EQ(log, QStringList({QStringLiteral("title CODE")}));
    log.clear();
    const TRect title = Grid->CellRect(1, 0);
    const QPoint line(title.Right, (title.Top + title.Bottom) / 2);
    send(QEvent::MouseButtonPress, line, Qt::LeftButton);
    send(QEvent::MouseMove, line + QPoint(20, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, line + QPoint(20, 0), Qt::NoButton);
    EXPECT_EQ(log, QStringList());
}

TEST_F(ssDBGridEditTest, CtrlDeleteAsksFirstAndCancelKeepsTheRecord)
{
    Q->SetRecNo(2);
    Answer = false;
    KeyDown(VK_DELETE, TShiftState(ssCtrl));
    EXPECT_EQ(Prompts, QStringList{QStringLiteral("レコードを削除しますか？")});
    EXPECT_EQ(StoredCount(), 5);
    Answer = true;
    KeyDown(VK_DELETE, TShiftState(ssCtrl));
    EXPECT_EQ(StoredCount(), 4);
    EXPECT_TRUE(Stored(2).isEmpty());
    EXPECT_EQ(Q->FieldByName("CODE")->AsInteger(), 3);
}

TEST_F(ssDBGridEditTest, CtrlDeleteOfSeveralSelectedRecordsAsksForAll)
{
    TDBGridOptions o = Grid->Options();
    o << dgMultiSelect;
    Grid->SetOptions(o);
    Q->First();
    KeyDown(VK_DOWN, TShiftState(ssShift));
    KeyDown(VK_DOWN, TShiftState(ssShift));
    ASSERT_EQ(Grid->SelectedRows()->Count(), 3);
    KeyDown(VK_DELETE, TShiftState(ssCtrl));
    EXPECT_EQ(Prompts, QStringList{QStringLiteral("選択されたレコードをすべて削除してよいですか？")});
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(Stored(4), "品目4");
}

TEST_F(ssDBGridEditTest, AGridThatMayNotChangeItsDataRefusesEveryEdit)
{
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        if (variant == 0) {
            Grid->SetReadOnly(true);
        } else {
            Grid->SetReadOnly(false);
            Q->Close();
            Q->UpdateOptions.UpdateTableName.clear();
            Q->Open();
        }
        TypeName(QStringLiteral("x"));
        EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
        KeyDown(VK_INSERT);
        Q->Last();
        KeyDown(VK_DOWN);
        KeyDown(VK_DELETE, TShiftState(ssCtrl));
        EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Q->RecordCount(), 5);
        EXPECT_TRUE(Prompts.isEmpty());
        KeyDown(VK_ESCAPE);
    }
    EXPECT_EQ(StoredCount(), 5);
}

// Refreshing the selection posts a pending edit first, then drops the
// bookmarks of records that are gone; the cursor stays on its record.
TEST_F(ssDBGridEditTest, RefreshOfTheSelectionPostsThePendingEditAndDropsLostRecords)
{
    TDBGridOptions o = Grid->Options();
    o << dgMultiSelect;
    Grid->SetOptions(o);
    TssBookmarkList* sel = Grid->SelectedRows();
    for (int r : {3, 4, 5}) {
        Q->SetRecNo(r);
        sel->SetCurrentRowSelected(true);
    }
    ASSERT_EQ(sel->Count(), 3);
    Q->First();
    Q->Delete(); // five records become four: the fifth bookmark is gone
    ASSERT_EQ(Q->RecordCount(), 4);
    Q->SetRecNo(2);
    Q->Edit();
    Q->FieldByName("NAME")->SetAsString(QStringLiteral("書換"));

    EXPECT_TRUE(sel->Refresh());
    EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored(3), "書換");
    EXPECT_EQ(sel->Count(), 2);
    EXPECT_EQ(Q->RecNo(), 2);
    EXPECT_FALSE(sel->Refresh()); // nothing more to drop
}

// Text typed in one column goes to that column's field when another column
// of the same record is taken, however it is taken: the record posted later
// holds each text in its own field, also when the next column's editor was
// opened meanwhile, and leaving the grid from the next column writes
// nothing into that one.
TEST_F(ssDBGridEditTest, TypedTextStaysWithItsColumnWhenAnotherColumnIsTaken)
{
    Q->Close();
    Conn()->ExecSQL(QStringLiteral("ALTER TABLE T_ITEM ADD NOTE VARCHAR(40)"));
    Conn()->ExecSQL(QStringLiteral("UPDATE T_ITEM SET NOTE = 'memo'"));
    Q->SQL->SetText(QStringLiteral("SELECT CODE, NAME, NOTE FROM T_ITEM ORDER BY CODE"));
    Q->Open();
    auto* after = new TEdit(Form.get(), Form.get());
    after->SetBounds(0, 270, 100, 24);
    after->show();
    const auto click = [&](int col, int row) {
        const TRect rc = Grid->CellRect(col, row);
        const QPoint p = QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2) + Grid->ClientOrigin();
        for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                            std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
            QMouseEvent e(type, QPointF(p), Grid->mapToGlobal(QPointF(p)), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(Grid, &e);
        }
        ssDBGridEditUi::Process();
    };
    const QString noteName = QStringLiteral("NOTE");
    const struct {
        const char* Name;
        std::function<void()> Move;
        bool OpenNext;
        bool LeaveGrid;
    } cases[] = {
        {"Tab", [&] { KeyDown(VK_TAB); }, false, false},
        {"Right", [&] { KeyDown(VK_RIGHT); }, false, false},
        {"a click", [&] { click(3, Grid->Row()); }, false, false},
        {"code", [&] { Grid->SetSelectedIndex(2); }, false, false},
        {"Tab, then the next editor opened", [&] { KeyDown(VK_TAB); }, true, false},
        {"a click, then the next editor opened", [&] { click(3, Grid->Row()); }, true, false},
        {"Tab, then leaving the grid", [&] { KeyDown(VK_TAB); }, false, true},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.Name);
        const int code = i % 5 + 1;
        Grid->SetFocus();
        ssDBGridEditUi::Process();
        Q->SetRecNo(code);
        const QString typed = QStringLiteral("新品名%1").arg(i);
        TypeName(typed);
        ASSERT_EQ(Q->State(), TDataSetState::dsEdit);
        c.Move();
        ASSERT_EQ(Grid->SelectedField(), Q->FieldByName(noteName));
        EXPECT_EQ(Q->RecNo(), code);
        if (c.OpenNext) {
            ssDBGridEditUi::Key(Qt::Key_F2);
            ASSERT_TRUE(Grid->EditorMode());
        }
        if (c.LeaveGrid) {
            after->SetFocus();
            ssDBGridEditUi::Process();
            ASSERT_TRUE(after->hasFocus());
            Q->Post();
        } else {
            KeyDown(code < 5 ? VK_DOWN : VK_UP);
        }
        EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Stored(code), typed);
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT NOTE FROM T_ITEM WHERE CODE = :C"), {code}).toString(),
                  "memo");
    }
}
