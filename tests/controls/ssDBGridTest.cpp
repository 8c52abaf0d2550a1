// The data grid on a real dataset: columns, the field map, the link's
// window of records, the selection of rows, and the data source's notices.
#include "controls/ssVirDBGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Streams.h"
#include "support/DbFixture.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <functional>

class ssDBGridTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_GOODS (CODE INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), PRICE INTEGER)"));
        for (int i = 1; i <= 30; ++i)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO T_GOODS (CODE, NAME, PRICE) VALUES (:C, :N, :P)"),
                            {i, QStringLiteral("品目%1").arg(i), i * 100});
        Q = std::make_unique<TFDQuery>();
        Q->Connection = Conn();
        Q->SQL->SetText(QStringLiteral("SELECT CODE, NAME, PRICE FROM T_GOODS ORDER BY CODE"));
        DS = std::make_unique<TDataSource>();
        DS->SetDataSet(Q.get());
        Grid = std::make_unique<TssVirtualDBGrid>();
        Grid->resize(400, 200);
    }
    void TearDown() override
    {
        Grid.reset();
        DS.reset();
        Q.reset();
        DbFixture::TearDown();
    }
    // The grid shown, active and holding the focus, as on a form in use.
    void ShowFocused()
    {
        Grid->show();
        Grid->activateWindow();
        QApplication::processEvents();
        Grid->setFocus();
        QApplication::processEvents();
    }
    std::unique_ptr<TFDQuery> Q;
    std::unique_ptr<TDataSource> DS;
    std::unique_ptr<TssVirtualDBGrid> Grid;
};

TEST(ssDBGridColumnsAlone, ColumnWithoutGridReadsPlainDefaults)
{
    TssDBGridColumns cols(nullptr);
    TssColumn* c = cols.Add();
    EXPECT_EQ(c->Width(), 64);
    EXPECT_EQ(c->Color(), clWindow);
    EXPECT_EQ(c->Title()->Color(), clBtnFace);
    EXPECT_EQ(c->Alignment(), TAlignment::taLeftJustify);
    EXPECT_TRUE(c->AssignedValues().Empty());
    c->SetFieldName(QStringLiteral("NAME"));
    EXPECT_EQ(c->Title()->Caption(), QStringLiteral("NAME"));

    // Hidden: -1, and writing -1 back stores nothing.
    c->SetVisible(false);
    EXPECT_EQ(c->Width(), -1);
    c->SetWidth(c->Width());
    EXPECT_FALSE(c->AssignedValues().Contains(TColumnValue::cvWidth));
    c->SetVisible(true);
    c->SetWidth(120);
    EXPECT_EQ(c->Width(), 120);
    EXPECT_TRUE(c->AssignedValues().Contains(TColumnValue::cvWidth));

    // Restoring defaults forgets what was assigned.
    c->SetColor(clRed);
    c->Title()->SetCaption(QStringLiteral("品名"));
    c->PickList()->Add(QStringLiteral("a"));
    c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    c->RestoreDefaults();
    EXPECT_EQ(c->Color(), clWindow);
    EXPECT_EQ(c->Title()->Caption(), QStringLiteral("NAME"));
    EXPECT_FALSE(c->HasPickList());
    EXPECT_EQ(c->ButtonStyle(), TColumnButtonStyle::cbsAuto);
    EXPECT_THROW(cols.Items(5), EStringListError);
}

TEST(ssDBGridColumnsAlone, StreamRoundTripKeepsAssignedValuesOnly)
{
    TssDBGridColumns a(nullptr);
    TssColumn* c = a.Add();
    c->SetFieldName(QStringLiteral("PRICE"));
    c->SetWidth(90);
    c->SetAlignment(TAlignment::taRightJustify);
    c->Title()->SetCaption(QStringLiteral("単価"));
    c->SetVisible(false);
    a.Add()->SetFieldName(QStringLiteral("NAME"));

    TMemoryStream s;
    a.SaveToStream(&s);
    s.SetPosition(0);
    TssDBGridColumns b(nullptr);
    b.LoadFromStream(&s);
    ASSERT_EQ(b.Count(), 2);
    EXPECT_EQ(b[0]->FieldName(), QStringLiteral("PRICE"));
    EXPECT_EQ(b[0]->StoredWidth(), 90);
    EXPECT_EQ(b[0]->Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(b[0]->Title()->Caption(), QStringLiteral("単価"));
    EXPECT_FALSE(b[0]->Visible());
    EXPECT_EQ(b[1]->FieldName(), QStringLiteral("NAME"));
    EXPECT_FALSE(b[1]->AssignedValues().Contains(TColumnValue::cvWidth));

    // A damaged stream leaves the columns as they were.
    TMemoryStream bad;
    bad.SetData(QByteArray("not a column stream"));
    EXPECT_THROW(b.LoadFromStream(&bad), EReadError);
    EXPECT_EQ(b.Count(), 2);
}

TEST_F(ssDBGridTest, DefaultColumnsFollowTheDatasetFields)
{
    Grid->SetDataSource(DS.get());
    EXPECT_EQ(Grid->Columns()->Count(), 1); // closed: one empty column
    Q->Open();
    ASSERT_TRUE(Grid->DataLink()->Active());
    ASSERT_EQ(Grid->Columns()->Count(), 3);
    EXPECT_EQ(Grid->Columns()->State(), TDBGridColumnsState::csDefault);
    EXPECT_EQ(Grid->ColCount(), 4); // indicator + 3
    EXPECT_EQ(Grid->Columns()->Items(1)->Field(), Q->FieldByName(QStringLiteral("NAME")));
    EXPECT_EQ(Grid->Columns()->Items(2)->Alignment(), TAlignment::taRightJustify);
    EXPECT_FALSE(Grid->DataLink()->SparseMap());

    // A default column's caption and alignment go to its field.
    Grid->Columns()->Items(1)->Title()->SetCaption(QStringLiteral("品名"));
    EXPECT_EQ(FieldDisplayName(Q->FieldByName(QStringLiteral("NAME"))), QStringLiteral("品名"));
    EXPECT_FALSE(Grid->Columns()->Items(1)->AssignedValues().Contains(TColumnValue::cvTitleCaption));
    EXPECT_EQ(Grid->Columns()->Items(1)->Title()->Caption(), QStringLiteral("品名"));

    Q->Close();
    EXPECT_FALSE(Grid->DataLink()->Active());
    EXPECT_EQ(Grid->RowCount(), 2); // title + one empty row
}

TEST_F(ssDBGridTest, MissingFieldOfCustomisedColumnMapsToMinusOne)
{
    Grid->Columns()->Add()->SetFieldName(QStringLiteral("NAME"));
    Grid->Columns()->Add()->SetFieldName(QStringLiteral("NO_SUCH_FIELD"));
    Grid->Columns()->Add()->SetFieldName(QStringLiteral("CODE"));
    Grid->SetDataSource(DS.get());
    ASSERT_NO_THROW(Q->Open());
    TssGridDataLink* link = Grid->DataLink();
    EXPECT_TRUE(link->SparseMap());
    ASSERT_EQ(link->FieldCount(), 3);
    EXPECT_EQ(link->FieldIndex(0), 1);
    EXPECT_EQ(link->FieldIndex(1), -1);
    EXPECT_EQ(link->FieldIndex(2), 0);
    EXPECT_EQ(link->Fields(1), nullptr);
    EXPECT_EQ(link->Fields(99), nullptr);
    EXPECT_FALSE(link->DefaultFields());
    EXPECT_EQ(Grid->Columns()->Items(1)->Field(), nullptr);
    EXPECT_EQ(Grid->Columns()->State(), TDBGridColumnsState::csCustomized);

    // A non-sparse map lets the dataset's own error through.
    link->SetSparseMap(false);
    EXPECT_THROW(link->AddMapping(QStringLiteral("NO_SUCH_FIELD")), EDatabaseError);
}

TEST_F(ssDBGridTest, MovingADefaultColumnMovesItsFieldAndTheOrderOutlivesTheLayout)
{
    Grid->SetDataSource(DS.get());
    Q->Open();
    ASSERT_EQ(Grid->Columns()->Count(), 3);
    auto names = [this] {
        QStringList l;
        for (int i = 0; i < Grid->Columns()->Count(); ++i)
            l << Grid->Columns()->Items(i)->FieldName();
        return l;
    };
    auto shownFields = [this] {
        QStringList l;
        for (TField* f : FieldsInDisplayOrder(Q.get()))
            l << f->GetFieldName();
        return l;
    };
    // PRICE to the front: the field goes first, the others follow.
    Grid->Columns()->Items(2)->SetIndex(0);
    EXPECT_EQ(shownFields(), (QStringList{"PRICE", "CODE", "NAME"}));
    EXPECT_EQ(names(), (QStringList{"PRICE", "CODE", "NAME"}));
    EXPECT_EQ(Grid->Columns()->Items(0)->Field(), Q->FieldByName(QStringLiteral("PRICE")));
    EXPECT_EQ(Grid->DataLink()->Fields(0), Q->FieldByName(QStringLiteral("PRICE")));
    // The fields' values still come from their own columns.
    EXPECT_EQ(Q->FieldByName(QStringLiteral("PRICE"))->GetAsInteger(), 100);

    // A new layout, and a close and re-open, keep the user's order.
    Grid->LayoutChanged();
    EXPECT_EQ(names(), (QStringList{"PRICE", "CODE", "NAME"}));
    Q->Close();
    Q->Open();
    EXPECT_EQ(names(), (QStringList{"PRICE", "CODE", "NAME"}));

    // Moving back to the end.
    Grid->Columns()->Items(0)->SetIndex(2);
    EXPECT_EQ(names(), (QStringList{"CODE", "NAME", "PRICE"}));
    EXPECT_EQ(shownFields(), (QStringList{"CODE", "NAME", "PRICE"}));

    // Customising builds the columns in the moved order; a stored column
    // then moves alone, no field with it.
    Grid->Columns()->Items(1)->SetIndex(0);
    Grid->Columns()->SetState(TDBGridColumnsState::csCustomized);
    EXPECT_EQ(names(), (QStringList{"NAME", "CODE", "PRICE"}));
    Grid->Columns()->Items(0)->SetIndex(1);
    EXPECT_EQ(names(), (QStringList{"CODE", "NAME", "PRICE"}));
    EXPECT_EQ(shownFields(), (QStringList{"NAME", "CODE", "PRICE"}));

    // A dataset opened with other fields shows them in its own order.
    Q->Close();
    Q->SQL->SetText(QStringLiteral("SELECT NAME, CODE FROM T_GOODS"));
    Q->Open();
    EXPECT_EQ(shownFields(), (QStringList{"NAME", "CODE"}));
}

// A dataset that reads forward only holds its current record alone: a grid
// refuses it when it opens, with the dataset error, and shows it once it is
// read the usual way.
TEST_F(ssDBGridTest, ForwardOnlyDatasetIsRefusedWhenItOpens)
{
    Grid->SetDataSource(DS.get());
    Q->FetchOptions.Unidirectional = true;
    try {
        Q->Open();
        ADD_FAILURE() << "a forward-only dataset was taken";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("指定の操作は単方向データセットでは許されません"));
    }
    Q->Close();
    Q->FetchOptions.Unidirectional = false;
    Q->Open();
    EXPECT_EQ(Grid->RowCount(), Grid->DataLink()->RecordCount() + 1);
    EXPECT_GT(Grid->DataLink()->RecordCount(), 1);
}

TEST_F(ssDBGridTest, WindowFollowsTheCurrentRecord)
{
    Grid->SetDataSource(DS.get());
    Q->Open();
    TssGridDataLink* link = Grid->DataLink();
    const int window = link->BufferCount();
    ASSERT_GT(window, 1);
    ASSERT_LT(window, 30);
    EXPECT_EQ(link->ActiveRecord(), 0);
    EXPECT_EQ(Grid->Row(), 1);

    Q->Next();
    EXPECT_EQ(link->ActiveRecord(), 1);
    EXPECT_EQ(Grid->Row(), 2);
    Q->Last();
    EXPECT_EQ(link->ActiveRecord(), window - 1);
    EXPECT_EQ(link->FirstRecNo(), 30 - window + 1);
    EXPECT_EQ(Grid->Row(), window);
    EXPECT_EQ(Grid->VertScroll().Pos, 30);

    // Reading another buffered record moves nothing for anyone.
    int scrolled = 0;
    TDataSetLinks::Of(Q.get())->AfterScroll = [&scrolled](TFDQuery*) { ++scrolled; };
    link->SetActiveRecord(0);
    EXPECT_EQ(Q->FieldByName(QStringLiteral("CODE"))->AsInteger(), 30 - window + 1);
    link->SetActiveRecord(window - 1);
    EXPECT_EQ(Q->RecNo(), 30);
    EXPECT_TRUE(Q->Eof());
    EXPECT_EQ(scrolled, 0);

    Q->First();
    EXPECT_EQ(scrolled, 1);
    EXPECT_EQ(link->FirstRecNo(), 1);
    EXPECT_EQ(Grid->Row(), 1);
}

// Tab walks the columns; past the last column of the window's last row it
// goes on in the next record (the window follows), Shift+Tab back into the
// previous one, and before the first record it stays in the first record.
TEST_F(ssDBGridTest, TabGoesOnInTheNextRecordPastTheLastColumn)
{
    Grid->SetDataSource(DS.get());
    Q->Open();
    const int window = Grid->DataLink()->BufferCount();
    ASSERT_LT(window, 30);
    const int first = 1, last = Grid->ColCount() - 1;
    struct Case {
        int RecNo, Col;
        bool Back;
        int WantRecNo, WantCol;
    };
    for (const Case c : {Case{window, last, false, window + 1, first}, Case{window + 1, first, true, window, last},
                         Case{5, first, false, 5, first + 1}, Case{1, first, true, 1, last}}) {
        SCOPED_TRACE(testing::Message() << "record " << c.RecNo << " column " << c.Col << (c.Back ? " Shift+Tab" : " Tab"));
        Q->SetRecNo(c.RecNo);
        Grid->SetCol(c.Col);
        Word key = VK_TAB;
        Grid->KeyDown(key, c.Back ? TShiftState(ssShift) : TShiftState());
        EXPECT_EQ(Q->RecNo(), c.WantRecNo);
        EXPECT_EQ(Grid->Col(), c.WantCol);
        EXPECT_EQ(Grid->Row(), Grid->DataLink()->ActiveRecord() + 1);
        EXPECT_EQ(key, 0);
    }
}

// The moving keys, from a record inside a window that neither starts at the
// first record nor ends at the last: Ctrl keeps the vertical keys inside
// the window (Ctrl+Down never appends, even in a grid that takes new
// records) and takes Left/Right to the first/last column; a grid of whole
// rows or of one column has no columns to walk, so Home/End go to the
// first/last record and Left/Right step through the records. Every move to
// another record ends a multi-selection.
// Every change of the current column is told once, the column left
// first: by Tab, by the arrows, by a click, by Ctrl+Right and by code.
TEST_F(ssDBGridTest, EveryColumnChangeTellsTheColumnLeftAndTheColumnEntered)
{
    Grid->SetDataSource(DS.get());
    Q->Open();
    Grid->SetOptions(TDBGridOptions{dgEditing, dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs});
    ShowFocused();
    QStringList told;
    Grid->OnColExit = [&](TObject*) { told << QStringLiteral("exit %1").arg(Grid->Col()); };
    Grid->OnColEnter = [&](TObject*) { told << QStringLiteral("enter %1").arg(Grid->Col()); };
    Grid->SetCol(1);
    told.clear();
    const struct {
        const char* What;
        std::function<void()> Act;
        QStringList Want;
    } steps[] = {
        {"Tab", [&] { QTest::keyClick(Grid.get(), Qt::Key_Tab); }, {"exit 1", "enter 2"}},
        {"Right", [&] { QTest::keyClick(Grid.get(), Qt::Key_Right); }, {"exit 2", "enter 3"}},
        {"Left", [&] { QTest::keyClick(Grid.get(), Qt::Key_Left); }, {"exit 3", "enter 2"}},
        {"click", [&] {
             const TRect r = Grid->CellRect(1, Grid->Row());
             const QPoint at = QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) + Grid->contentsRect().topLeft();
             QTest::mouseClick(Grid.get(), Qt::LeftButton, Qt::NoModifier, at);
         }, {"exit 2", "enter 1"}},
        {"Ctrl+Right", [&] { QTest::keyClick(Grid.get(), Qt::Key_Right, Qt::ControlModifier); }, {"exit 1", "enter 3"}},
        {"code", [&] { Grid->SetCol(2); }, {"exit 3", "enter 2"}},
        {"the same column", [&] { Grid->SetCol(2); }, {}},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.What);
        told.clear();
        st.Act();
        QApplication::processEvents();
        EXPECT_EQ(told, st.Want) << told.join(u',').toStdString();
    }
}

// A click on a record's indicator goes to that record; with multiple
// selection a plain click selects it alone and Ctrl toggles it.
TEST_F(ssDBGridTest, AClickOnTheIndicatorGoesToItsRecord)
{
    Grid->SetDataSource(DS.get());
    Q->Open();
    ShowFocused();
    const auto clickIndicator = [&](int DataRow, Qt::KeyboardModifiers M) {
        const TRect r = Grid->CellRect(0, Grid->TitleOffset() + DataRow);
        const QPoint at = QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) + Grid->contentsRect().topLeft();
        QTest::mouseClick(Grid.get(), Qt::LeftButton, M, at);
        QApplication::processEvents();
    };
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        Grid->SetOptions(multi ? TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines, dgMultiSelect}
                               : TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines});
        Q->First();
        clickIndicator(3, Qt::NoModifier);
        EXPECT_EQ(Q->RecNo(), 4);
        EXPECT_EQ(Grid->SelectedRows()->Count(), multi ? 1 : 0);
        if (!multi)
            continue;
        clickIndicator(1, Qt::ControlModifier);
        EXPECT_EQ(Q->RecNo(), 2);
        EXPECT_EQ(Grid->SelectedRows()->Count(), 2) << "Ctrl adds the record";
        clickIndicator(1, Qt::ControlModifier);
        EXPECT_EQ(Grid->SelectedRows()->Count(), 1) << "and takes it off again";
        clickIndicator(5, Qt::NoModifier);
        EXPECT_EQ(Q->RecNo(), 6);
        EXPECT_EQ(Grid->SelectedRows()->Count(), 1) << "a plain click selects it alone";
        Grid->SelectedRows()->Clear();
    }
}

TEST_F(ssDBGridTest, MovingKeysGoToTheRecordOrColumnTheyName)
{
    enum Grid_ { Cells, Rows, OneColumn };
    enum Want { Same, WindowFirst, WindowLast, Prior, Next, FirstRec, LastRec };
    struct Case {
        const char* name;
        Grid_ grid;
        Word key;
        bool ctrl;
        bool fromLast;  // start on the dataset's last record
        Want record;
        int col;        // wanted grid column; 0 = unchanged
        bool keepsSelection;
        int fromCol = 2;
    };
    const Case cases[] = {
        {"Ctrl+Up", Cells, VK_UP, true, false, WindowFirst, 0, false},
        {"Ctrl+PgUp", Cells, VK_PRIOR, true, false, WindowFirst, 0, false},
        {"Ctrl+Down", Cells, VK_DOWN, true, false, WindowLast, 0, false},
        {"Ctrl+PgDn", Cells, VK_NEXT, true, false, WindowLast, 0, false},
        {"Ctrl+Down on the last record", Cells, VK_DOWN, true, true, Same, 0, false},
        // the columns are wider than half the grid: a page sideways is one
        // column, so only a jump reaches the far column
        {"Ctrl+Left", Cells, VK_LEFT, true, false, Same, 1, true, 3},
        {"Ctrl+Right", Cells, VK_RIGHT, true, false, Same, 3, true, 1},
        {"Home in a cell grid", Cells, VK_HOME, false, false, Same, 1, true},
        {"End in a cell grid", Cells, VK_END, false, false, Same, 3, true},
        {"Home in a row grid", Rows, VK_HOME, false, false, FirstRec, 0, false},
        {"End in a row grid", Rows, VK_END, false, false, LastRec, 0, false},
        {"Left in a row grid", Rows, VK_LEFT, false, false, Prior, 0, false},
        {"Right in a row grid", Rows, VK_RIGHT, false, false, Next, 0, false},
        {"Ctrl+Up in a row grid", Rows, VK_UP, true, false, WindowFirst, 0, false},
        // these two customise the columns, so they come last
        {"Home in a one-column grid", OneColumn, VK_HOME, false, false, FirstRec, 0, false},
        {"End in a one-column grid", OneColumn, VK_END, false, false, LastRec, 0, false},
    };
    Q->UpdateOptions.UpdateTableName = QStringLiteral("T_GOODS");
    Q->UpdateOptions.KeyFields = QStringLiteral("CODE");
    Grid->SetDataSource(DS.get());
    Q->Open();
    ASSERT_TRUE(Q->CanModify());
    TssGridDataLink* link = Grid->DataLink();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.grid == OneColumn && Grid->Columns()->Count() != 1) {
            Grid->Columns()->Clear();
            Grid->Columns()->Add()->SetFieldName(QStringLiteral("NAME"));
        }
        Grid->SetOptions(c.grid == Rows ? TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect, dgMultiSelect}
                                        : TDBGridOptions{dgEditing, dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs,
                                                         dgMultiSelect});
        ASSERT_EQ(Grid->ColCount(), c.grid == OneColumn ? 2 : 4);
        if (c.grid == Cells)
            for (int k = 0; k < Grid->Columns()->Count(); ++k)
                Grid->Columns()->Items(k)->SetWidth(Grid->width() * 2 / 3);
        Q->First();
        Q->SetRecNo(12);
        const int first = link->FirstRecNo(), last = first + link->RecordCount() - 1;
        ASSERT_GT(first, 1);
        ASSERT_LT(last, 30);
        const int from = c.fromLast ? 30 : first + 2;
        Q->SetRecNo(from);
        Grid->SetCol(std::min(c.fromCol, Grid->ColCount() - 1));
        const int col = Grid->Col();
        Grid->SelectedRows()->SetCurrentRowSelected(true);
        const int windowFirst = link->FirstRecNo(), windowLast = windowFirst + link->RecordCount() - 1;

        Word key = c.key;
        Grid->KeyDown(key, c.ctrl ? TShiftState(ssCtrl) : TShiftState());
        const int want = c.record == Same          ? from
                         : c.record == WindowFirst ? windowFirst
                         : c.record == WindowLast  ? windowLast
                         : c.record == Prior       ? from - 1
                         : c.record == Next        ? from + 1
                         : c.record == FirstRec    ? 1
                                                   : 30;
        EXPECT_EQ(Q->RecNo(), want);
        EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Q->RecordCount(), 30);
        EXPECT_EQ(Grid->Col(), c.col ? c.col : col);
        EXPECT_EQ(Grid->SelectedRows()->Count(), c.keepsSelection ? 1 : 0);
        Grid->SelectedRows()->Clear();
    }
}

TEST_F(ssDBGridTest, DisabledControlsHearOneChangeAtTheEnd)
{
    int changes = 0;
    DS->OnDataChange = [&changes](TObject*, TField*) { ++changes; };
    Grid->SetDataSource(DS.get());
    Q->Open();
    changes = 0;
    TDataSetLinks* links = TDataSetLinks::Of(Q.get());
    links->DisableControls();
    for (int i = 0; i < 10; ++i)
        Q->Next();
    EXPECT_EQ(changes, 0);
    links->EnableControls();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Q->RecNo(), 11);
    EXPECT_EQ(Grid->DataLink()->FirstRecNo() + Grid->DataLink()->ActiveRecord(), 11);
}

TEST_F(ssDBGridTest, BookmarkSelection)
{
    Grid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines, dgMultiSelect});
    Grid->SetDataSource(DS.get());
    TssBookmarkList* sel = Grid->SelectedRows();
    EXPECT_THROW(sel->CurrentRowSelected(), EInvalidGridOperation);
    Q->Open();
    for (int r : {7, 3, 12}) {
        Q->SetRecNo(r);
        sel->SetCurrentRowSelected(true);
    }
    ASSERT_EQ(sel->Count(), 3);
    // Kept in bookmark order.
    EXPECT_EQ(DataSetCompareBookmarks(sel->Items(0), sel->Items(1)), -1);
    EXPECT_EQ(DataSetCompareBookmarks(sel->Items(1), sel->Items(2)), -1);
    Q->SetRecNo(7);
    EXPECT_TRUE(sel->CurrentRowSelected());

    // The same bookmark asked again is answered from the cache.
    const TBookmark b = sel->Items(1);
    int index = -1;
    sel->Find(b, index);
    const int compares = sel->Compares();
    EXPECT_TRUE(sel->Find(b, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(sel->Compares(), compares);
    EXPECT_EQ(sel->IndexOf(DataSetGetBookmark(Q.get())), 1);
    EXPECT_THROW(sel->RemoveAt(3), EStringListError);

    // Deleting from a dataset that takes no changes fails and keeps the
    // list; the dataset is shown again afterwards.
    EXPECT_THROW(sel->Delete(), EDatabaseError);
    EXPECT_EQ(sel->Count(), 3);
    EXPECT_FALSE(TDataSetLinks::Of(Q.get())->ControlsDisabled());

    // Switching multi-selection off empties the list.
    Grid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines});
    EXPECT_EQ(sel->Count(), 0);
}

TEST_F(ssDBGridTest, ShiftDownSelectsAndMovingBackUnselects)
{
    Grid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines, dgMultiSelect});
    Grid->SetDataSource(DS.get());
    Q->Open();
    Word key = VK_DOWN;
    Grid->KeyDown(key, TShiftState(ssShift));
    key = VK_DOWN;
    Grid->KeyDown(key, TShiftState(ssShift));
    EXPECT_EQ(Q->RecNo(), 3);
    EXPECT_EQ(Grid->SelectedRows()->Count(), 3);
    key = VK_UP;
    Grid->KeyDown(key, TShiftState(ssShift));
    EXPECT_EQ(Q->RecNo(), 2);
    EXPECT_EQ(Grid->SelectedRows()->Count(), 2);
    key = VK_DOWN;
    Grid->KeyDown(key, TShiftState());
    EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
    EXPECT_EQ(Q->RecNo(), 3);
}

TEST_F(ssDBGridTest, GridAndSourceSurviveEitherGoingFirst)
{
    Grid->SetDataSource(DS.get());
    Q->Open();
    Q.reset(); // the dataset goes: the grid shows nothing, and does not crash
    EXPECT_FALSE(Grid->DataLink()->Active());
    EXPECT_EQ(DS->DataSet(), nullptr);
    DS.reset();
    EXPECT_EQ(Grid->DataSource(), nullptr);
}

TEST_F(ssDBGridTest, PaintsTitlesAndRowsWithoutError)
{
    Grid->SetDataSource(DS.get());
    Q->Open();
    Grid->Columns()->Items(1)->SetColor(clYellow);
    QImage img(Grid->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    Grid->render(&img);
    // The data column coloured yellow shows yellow somewhere in its cells.
    const QRect r(Grid->CellRect(2, 2).ToQRect());
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(img.pixelColor(r.right() - 2, r.center().y()), ColorToQColor(clYellow));
    EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 0); // painting moved nothing
    EXPECT_EQ(Q->RecNo(), 1);
}

// The current record's glyph stands right-aligned in its indicator cell
// at the cell's text offset: 1 inside the shrunk cell with both line
// options, 2 otherwise; so its last column is 3 pixels before the cell's
// right end in every look.
TEST_F(ssDBGridTest, IndicatorGlyphStandsAtTheTextOffset)
{
    struct Case {
        const char* name;
        TDBGridOptions options;
        bool fixed3D;
    };
    const Case cases[] = {
        {"both lines, raised", TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines}, true},
        {"both lines, flat", TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines}, false},
        {"column lines only", TDBGridOptions{dgTitles, dgIndicator, dgColLines}, true},
        {"row lines only", TDBGridOptions{dgTitles, dgIndicator, dgRowLines}, true},
    };
    Grid->SetDataSource(DS.get());
    Q->Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetOptions(c.options);
        Grid->SetFixedCell3D(c.fixed3D);
        QImage img(Grid->size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        Grid->render(&img);
        const TRect cell = Grid->CellRect(0, Grid->TitleOffset());
        ASSERT_GT(cell.Width(), 8);
        const QPoint o = Grid->contentsRect().topLeft();
        // The raised edges run along the cell's last column and row.
        int last = -1;
        for (int y = cell.Top + 1; y < cell.Bottom - 1; ++y)
            for (int x = cell.Left; x < cell.Right - 1; ++x)
                if ((img.pixel(x + o.x(), y + o.y()) & 0xFFFFFF) == 0)
                    last = std::max(last, x);
        EXPECT_EQ(last, cell.Right - 3);
    }
}

// The selected cell of the focused grid wears the dotted focus frame:
// black dots with the cell's highlight between them, never the colour of
// the text just written.
TEST_F(ssDBGridTest, FocusedCellWearsADottedFocusFrame)
{
    Grid->SetDataSource(DS.get());
    Q->Open();
    ShowFocused();
    ASSERT_TRUE(Grid->hasFocus());
    QImage img(Grid->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    Grid->render(&img);
    const TRect cell = Grid->CellRect(Grid->Col(), Grid->Row());
    ASSERT_GT(cell.Width(), 10);
    const QPoint o = Grid->contentsRect().topLeft();
    const QRgb fill = ColorToQColor(clHighlight).rgb() & 0xFFFFFF;
    ASSERT_NE(fill, ColorToQColor(clHighlightText).rgb() & 0xFFFFFF);
    EXPECT_EQ(img.pixel(cell.Right - 4 + o.x(), (cell.Top + cell.Bottom) / 2 + o.y()) & 0xFFFFFF, fill) << "the cell is highlighted";
    int dots = 0, gaps = 0, other = 0;
    auto look = [&](int x, int y) {
        const QRgb px = img.pixel(x + o.x(), y + o.y()) & 0xFFFFFF;
        (px == 0 ? dots : px == fill ? gaps : other)++;
    };
    for (int x = cell.Left; x < cell.Right; ++x) {
        look(x, cell.Top);
        look(x, cell.Bottom - 1);
    }
    for (int y = cell.Top + 1; y < cell.Bottom - 1; ++y) {
        look(cell.Left, y);
        look(cell.Right - 1, y);
    }
    EXPECT_GT(dots, 4);
    EXPECT_GT(gaps, 4);
    EXPECT_EQ(other, 0);
}

// Under a custom style that paints the client the data grid takes the
// style's highlight for the selected cell and draws no raised edges on its
// title cells; without one the classic highlight and edges stand.
TEST_F(ssDBGridTest, ACustomStyleGivesItsHighlightAndFlatTitles)
{
    Grid->SetDataSource(DS.get());
    Q->Open();
    Grid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines, dgEditing});
    Grid->SetFixedCell3D(true);
    ShowFocused();
    ASSERT_TRUE(Grid->hasFocus());
    const QString before = qApp->styleSheet();
    for (bool styled : {false, true}) {
        SCOPED_TRACE(styled);
        qApp->setStyleSheet(styled ? QStringLiteral("* { selection-background-color: rgb(0, 200, 0); selection-color: rgb(200, 0, 0); }")
                                   : QString());
        QApplication::processEvents();
        QImage img(Grid->size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        Grid->render(&img);
        const QPoint o = Grid->contentsRect().topLeft();
        const TRect cell = Grid->CellRect(Grid->Col(), Grid->Row());
        const QRgb fill = img.pixel(cell.Right - 4 + o.x(), (cell.Top + cell.Bottom) / 2 + o.y()) & 0xFFFFFF;
        EXPECT_EQ(fill, (styled ? qRgb(0, 200, 0) : ColorToQColor(clHighlight).rgb()) & 0xFFFFFF);
        // The title above: a raised top edge is a light line over the face.
        const TRect title = Grid->CellRect(Grid->Col(), 0);
        const QRgb edge = img.pixel(title.Right - 4 + o.x(), title.Top + o.y()) & 0xFFFFFF;
        const QRgb face = img.pixel(title.Right - 4 + o.x(), title.Top + 3 + o.y()) & 0xFFFFFF;
        EXPECT_EQ(edge == face, styled) << std::hex << edge << " " << face;
    }
    qApp->setStyleSheet(before);
}

// On a Korean system the grid keeps its editor shown from creation on;
// elsewhere the default options stand.
TEST(ssDBGridLocale, KoreanSystemsKeepTheEditorShown)
{
    const QLocale before;
    struct Case {
        QLocale::Language Language;
        bool AlwaysShowEditor;
    };
    for (const Case& c : {Case{QLocale::Korean, true}, Case{QLocale::Japanese, false}}) {
        SCOPED_TRACE(QLocale::languageToString(c.Language).toStdString());
        QLocale::setDefault(QLocale(c.Language));
        TssVirtualDBGrid grid;
        EXPECT_EQ(grid.Options().Contains(dgAlwaysShowEditor), c.AlwaysShowEditor);
        EXPECT_TRUE(grid.Options().Contains(dgEditing));
    }
    QLocale::setDefault(before);
}

// The grid's vertical bar, as the user sees and drags it.
static QScrollBar* ssDBGridVertBar(QWidget* Grid)
{
    for (QScrollBar* bar : Grid->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical)
            return bar;
    return nullptr;
}

// The base grid's vertical bar counts the dataset's records, follows the
// current one, and moves it; it is there only while the link is open.
TEST_F(ssDBGridTest, VerticalBarCountsRecordsAndFollowsTheCurrentOne)
{
    Grid->SetDataSource(DS.get());
    QScrollBar* bar = ssDBGridVertBar(Grid.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisibleTo(Grid.get()));
    Q->Open();
    const int v = Grid->VisibleRowCount();
    ASSERT_GT(v, 2);
    ASSERT_LT(v, 30);
    EXPECT_EQ(Grid->VertScroll().Min, 1);
    EXPECT_EQ(Grid->VertScroll().Max, 30 + v - 1);
    EXPECT_EQ(Grid->VertScroll().Page, v);
    EXPECT_TRUE(bar->isVisibleTo(Grid.get()));
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 30); // the last thumb position is the last record
    EXPECT_EQ(bar->pageStep(), v);
    EXPECT_EQ(bar->value(), 1);

    Q->SetRecNo(20);
    EXPECT_EQ(bar->value(), 20);

    // The thumb moves the record when let go, not while dragged.
    bar->setSliderDown(true);
    bar->setSliderPosition(12);
    EXPECT_EQ(Q->RecNo(), 20);
    bar->setSliderDown(false);
    EXPECT_EQ(Q->RecNo(), 12);
    EXPECT_EQ(bar->value(), 12);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Q->RecNo(), 30);
    EXPECT_EQ(bar->value(), 30);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(Q->RecNo(), 30 - v);
    EXPECT_EQ(bar->value(), 30 - v);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Q->RecNo(), 1);
    EXPECT_EQ(bar->value(), 1);

    // A filtered dataset has no record numbers: beginning, middle, end.
    Q->SetFilter(QStringLiteral("CODE > 5"));
    Q->SetFiltered(true);
    Q->First();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_EQ(bar->value(), 0);
    Q->Next();
    EXPECT_EQ(bar->value(), 2);
    Q->Last();
    EXPECT_EQ(bar->value(), 4);

    Q->Close();
    EXPECT_FALSE(bar->isVisibleTo(Grid.get()));
}

// A change of size holds as many records as now fit, as a grid opened at
// that size does: a taller grid fills its new rows, a shorter one lets go
// of what it can no longer show and keeps the current record in sight, and
// the bar's page follows. Resizing moves no record.
TEST_F(ssDBGridTest, AChangeOfSizeHoldsTheRecordsThatNowFit)
{
    for (int i = 31; i <= 50; ++i)
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_GOODS (CODE, NAME, PRICE) VALUES (:C, :N, :P)"),
                        {i, QStringLiteral("品目%1").arg(i), i * 100});
    Grid->resize(400, 120);
    Grid->SetDataSource(DS.get());
    Q->Open();
    ASSERT_EQ(Q->RecordCount(), 50);
    ShowFocused();
    TssGridDataLink* link = Grid->DataLink();
    // The records a grid of this height holds when the list opens in it.
    const auto fits = [&](int Height) {
        TssVirtualDBGrid fresh;
        fresh.resize(400, Height);
        fresh.show();
        QApplication::processEvents();
        fresh.SetDataSource(DS.get());
        return fresh.DataLink()->BufferCount();
    };
    enum class Go { Stay, LastShown };
    const struct {
        const char* Name;
        int Height;
        Go Before;
    } steps[] = {
        {"taller", 360, Go::Stay},
        {"shorter, from the last shown record", 150, Go::LastShown},
        {"taller again", 300, Go::LastShown},
    };
    Q->SetRecNo(3);
    int before = link->BufferCount();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Name);
        if (s.Before == Go::LastShown)
            Q->SetRecNo(link->FirstRecNo() + link->BufferCount() - 1);
        const int recNo = Q->RecNo();
        const int want = fits(s.Height);
        ASSERT_NE(want, before) << "the step changes the rows that fit";
        Grid->resize(400, s.Height);
        QApplication::processEvents();
        ASSERT_EQ(Grid->height(), s.Height);
        EXPECT_EQ(link->BufferCount(), want);
        EXPECT_EQ(link->RecordCount(), want);
        EXPECT_EQ(Grid->RowCount(), want + 1);
        EXPECT_EQ(Grid->VisibleRowCount(), want);
        EXPECT_EQ(Grid->VertScroll().Page, want);
        EXPECT_EQ(ssDBGridVertBar(Grid.get())->pageStep(), want);
        EXPECT_EQ(Q->RecNo(), recNo);
        EXPECT_EQ(Grid->VertScroll().Pos, recNo);
        // The current record's row is one of the rows shown.
        EXPECT_EQ(Grid->Row(), link->ActiveRecord() + 1);
        EXPECT_GE(link->ActiveRecord(), 0);
        EXPECT_LT(link->ActiveRecord(), want);
        EXPECT_EQ(Grid->TopRow(), 1);
        before = want;
    }
}

// The grid on a form after an edit, which may refuse to let the focus go.
class ssDBGridOnFormTest : public ssDBGridTest {
protected:
    void SetUp() override
    {
        ssDBGridTest::SetUp();
        if (HasFatalFailure())
            return;
        Form = std::make_unique<TForm>();
        Form->SetClientSize(460, 260);
        Before = new TEdit(Form.get(), Form.get());
        Before->SetBounds(0, 0, 100, 24);
        OnForm = new TssVirtualDBGrid(Form.get(), Form.get());
        OnForm->SetBounds(0, 30, 440, 200);
        OnForm->SetDataSource(DS.get());
        Q->Open();
        Form->show();
        Form->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        Form.reset();
        ssDBGridTest::TearDown();
    }
    QPoint Middle(int c, int r) const
    {
        const TRect rc = OnForm->CellRect(c, r);
        return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2) + OnForm->contentsRect().topLeft();
    }
    std::unique_ptr<TForm> Form;
    TEdit* Before = nullptr;
    TssVirtualDBGrid* OnForm = nullptr;
};

// Each turn of the wheel moves the current record by one, down to the next
// and up to the prior one; the window follows past its last row, and the
// ends of the dataset stop it (the wheel never appends). The wheel's events
// are told first, and a handler that takes the turn keeps the record.
TEST_F(ssDBGridOnFormTest, EachTurnOfTheWheelMovesTheCurrentRecordByOne)
{
    const int window = OnForm->DataLink()->BufferCount();
    ASSERT_GT(window, 3);
    ASSERT_LT(window, 30);
    QStringList heard;
    bool take = false;
    OnForm->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) {
        heard << QStringLiteral("down");
        handled = take;
    };
    OnForm->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) {
        heard << QStringLiteral("up");
        handled = take;
    };
    const auto turn = [&](int Delta) {
        const QPointF at = Middle(1, 2);
        QWheelEvent e(at, OnForm->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(OnForm, &e);
        QApplication::processEvents();
    };
    const struct {
        const char* Name;
        int RecNo;
        int Delta;
        bool Taken;
        int WantRecNo;
        int WantFirstRecNo;
    } cases[] = {
        {"down on the first record", 1, -120, false, 2, 1},
        {"up on the first record", 1, 120, false, 1, 1},
        {"down inside the window", 3, -120, false, 4, 1},
        {"up inside the window", 3, 120, false, 2, 1},
        {"down on the last shown record", window, -120, false, window + 1, 2},
        {"down on the last record", 30, -120, false, 30, 30 - window + 1},
        {"up on the last record", 30, 120, false, 29, 30 - window + 1},
        {"down taken by the handler", 3, -120, true, 3, 1},
        {"up taken by the handler", 3, 120, true, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Q->First();
        Q->SetRecNo(c.RecNo);
        take = c.Taken;
        heard.clear();
        turn(c.Delta);
        EXPECT_EQ(heard, QStringList{c.Delta < 0 ? QStringLiteral("down") : QStringLiteral("up")});
        EXPECT_EQ(Q->RecNo(), c.WantRecNo);
        EXPECT_EQ(Q->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Q->RecordCount(), 30);
        EXPECT_EQ(OnForm->DataLink()->FirstRecNo(), c.WantFirstRecNo);
        EXPECT_EQ(OnForm->Row(), c.WantRecNo - c.WantFirstRecNo + 1);
        EXPECT_EQ(OnForm->TopRow(), 1);
    }
}

// A click first takes the focus; where the focus is refused the click does
// nothing: neither the indicator nor Ctrl on a row of a multiple selection
// moves the record or the selection.
TEST_F(ssDBGridOnFormTest, AClickThatCannotTakeTheFocusDoesNothing)
{
    OnForm->SetOptions({dgTitles, dgIndicator, dgColLines, dgRowLines, dgMultiSelect});
    struct Case {
        const char* Name;
        int Col;
        Qt::KeyboardModifiers Mods;
        int Selected; // rows selected after the click the focus allows
    } cases[] = {
        {"indicator", 0, Qt::NoModifier, 1},
        {"Ctrl on the indicator", 0, Qt::ControlModifier, 1},
        {"Ctrl on a cell", 2, Qt::ControlModifier, 1},
    };
    bool refuse = true;
    Before->OnExit = [&](TObject*) {
        if (refuse)
            Before->SetFocus();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        refuse = true;
        OnForm->SelectedRows()->Clear();
        Q->First();
        Before->SetFocus();
        QApplication::processEvents();
        QTest::mouseClick(OnForm, Qt::LeftButton, c.Mods, Middle(c.Col, 3));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Before));
        EXPECT_EQ(Q->RecNo(), 1);
        EXPECT_EQ(OnForm->SelectedRows()->Count(), 0);

        refuse = false;
        QTest::mouseClick(OnForm, Qt::LeftButton, c.Mods, Middle(c.Col, 3));
        QApplication::processEvents();
        EXPECT_EQ(Q->RecNo(), 3);
        EXPECT_EQ(OnForm->SelectedRows()->Count(), c.Selected);
    }
    OnForm->SelectedRows()->Clear();
}

// A title dragged to another column tells its handler the data columns,
// the indicator column not counted.
TEST_F(ssDBGridOnFormTest, AMovedColumnIsToldInDataColumns)
{
    ASSERT_EQ(OnForm->IndicatorOffset(), 1);
    std::vector<std::pair<int, int>> moves;
    OnForm->OnColumnMoved = [&](TObject*, int From, int To) { moves.emplace_back(From, To); };
    const auto drag = [&](QPoint from, QPoint to) {
        auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(p), OnForm->mapToGlobal(QPointF(p)), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(OnForm, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        QApplication::processEvents();
    };
    drag(Middle(1, 0), Middle(3, 0));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(0, 2));
    EXPECT_EQ(OnForm->Columns()->Items(2)->FieldName(), QStringLiteral("CODE"));
}
