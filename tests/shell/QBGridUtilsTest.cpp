// Grid, edit and layout helpers: the remembered column layout in QB2.INI
// across zoom changes and column moves, the numeric formats of edits,
// grids to and from Shift-JIS CSV, colours and small grid operations.
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "controls/ssVirDBGrid.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Streams.h"
#include "shell/QBGridUtils.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"
#include "util/ssCSV.h"

#include <QFile>
#include <QFontMetrics>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The settings file lies at one path shared by the tests, so it is removed both before and after a
// test. A test thus begins with no Form.Scale, no stored layout and no colour, and relies on that
// where it does not write the value itself.
class QBGridUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to build
        // file names from an invalid directory.
        ASSERT_TRUE(Dir.isValid());
        QFile::remove(SystemIniFileName());
    }
    void TearDown() override { QFile::remove(SystemIniFileName()); }

    // Makes one column per width, with the three rows that the CSV data fill; tests needing
    // another row count set it afterwards. The grid has no parent, so the returned pointer is its
    // only owner.
    static std::unique_ptr<TssStringGrid> MakeGrid(const QList<int>& Widths)
    {
        auto g = std::make_unique<TssStringGrid>();
        g->SetColCount(int(Widths.size()));
        g->SetRowCount(3);
        for (int i = 0; i < Widths.size(); ++i)
            g->SetColWidths(i, Widths[i]);
        return g;
    }
    // Reads the widths in screen order from the grid itself, so one comparison checks the column
    // count, the places and the sizes together.
    static QList<int> Widths(TssStringGrid* g)
    {
        QList<int> w;
        for (int i = 0; i < g->ColCount(); ++i)
            w << g->ColWidths(i);
        return w;
    }

    // Holds the CSV files. gtest builds a new fixture object for each test, and QTemporaryDir
    // deletes the directory with it.
    QTemporaryDir Dir;
};

TEST_F(QBGridUtilsTest, LayoutRoundTripFollowsTheZoom)
{
    const QString section = QStringLiteral("TFMQBRCTOKU/grdList");
    // The zoom has to be set before the save, because SaveGridLayout stores it as Scale beside the
    // widths; loading needs both numbers to convert.
    WriteSystemIni("Control", "Form.Scale", "1024");
    auto saved = MakeGrid({50, 60, 70, 80});
    SaveGridLayout(section, saved.get(), {0, 2, 1, 3});
    EXPECT_EQ(ReadSystemIni(section, "COL"), "0,2,1,3");
    EXPECT_EQ(ReadSystemIni(section, "WIDTH"), "50,60,70,80");
    EXPECT_EQ(ReadSystemIni(section, "Scale"), "1024");

    // The same layout read at a larger zoom: widths grow by 1536 / 1024.
    WriteSystemIni("Control", "Form.Scale", "1536");
    // The starting widths differ from the expected ones, so a load that changed nothing would
    // fail.
    auto loaded = MakeGrid({10, 10, 10, 10});
    QList<int> order;
    LoadGridLayout(section, loaded.get(), order);
    EXPECT_EQ(order, (QList<int>{0, 2, 1, 3}));
    // Stored width times current zoom over stored zoom: 50 * 1536 / 1024 = 75 and 80 * 1536 / 1024
    // = 120.
    EXPECT_EQ(Widths(loaded.get()), (QList<int>{75, 90, 105, 120}));

    // Saved at 1536 and read without any zoom setting (1024): back down.
    SaveGridLayout(section, loaded.get(), order);
    EXPECT_EQ(ReadSystemIni(section, "Scale"), "1536");
    WriteSystemIni("Control", "Form.Scale", "");
    auto again = MakeGrid({1, 1, 1, 1});
    LoadGridLayout(section, again.get(), order);
    // The way back is 75 * 1024 / 1536 = 50. The numbers divide without a remainder in both
    // directions, so this test does not settle how a fraction is rounded.
    EXPECT_EQ(Widths(again.get()), (QList<int>{50, 60, 70, 80}));
}

TEST_F(QBGridUtilsTest, LoadGridLayoutKeepsAUsableOrder)
{
    const QString section = QStringLiteral("TFMTEST");
    struct Case {
        const char* Col;
        int Count;
        QList<int> Expected;
    };
    // Entry i of COL is the screen place of column i, and the result has to be a permutation. In
    // "2,x,0" the unreadable entry takes its own index 1, which is free, giving 2,1,0. In "1,x,0"
    // index 1 is already taken by the first entry, so the whole stored order gives way to 0,1,2.
    const Case cases[] = {
        {"", 3, {0, 1, 2}},             // nothing stored
        {"1,0", 3, {1, 0, 2}},          // a column added since: it keeps its place
        {"0,0,1", 3, {0, 1, 2}},        // two columns on one place: dropped
        {"0,5,1", 3, {0, 1, 2}},        // a place the grid does not have: dropped
        {"2,x,0", 3, {2, 1, 0}},        // a gap keeps its own place
        {"1,x,0", 3, {0, 1, 2}},        // ... which another column took: dropped
        {"2,1,0,3", 3, {2, 1, 0}},      // more entries than columns
    };
    for (const Case& c : cases) {
        // Only COL is replaced for each case. WIDTH is not stored until after the loop, so the
        // cases depend on the order alone.
        WriteSystemIni(section, "COL", c.Col);
        auto g = MakeGrid({5, 5, 5});
        // Starts with a wrong length and with places the grid does not have, to show that the load
        // replaces the list instead of adding to it.
        QList<int> order{9, 9};
        LoadGridLayout(section, g.get(), order, c.Count);
        EXPECT_EQ(order, c.Expected) << c.Col;
    }
    // Widths that are no numbers leave the columns as they are.
    WriteSystemIni(section, "WIDTH", "40,abc");
    auto g = MakeGrid({5, 6, 7});
    QList<int> order;
    LoadGridLayout(section, g.get(), order);
    // 40 replaces 5, "abc" leaves 6, and the third column has no entry and stays 7. Neither the
    // section nor Control holds a zoom here, so 40 arrives unscaled.
    EXPECT_EQ(Widths(g.get()), (QList<int>{40, 6, 7}));
}

TEST_F(QBGridUtilsTest, MoveGridColumnOrderFollowsTheGridsOwnMove)
{
    struct Case {
        int From, To;
        QList<int> Expected;
    };
    // Places between From and To shift by one to close the gap. For 0 to 2, the column at place 0
    // gets 2 while those at 1 and 2 go down to 0 and 1, giving 2,0,1,3. For 3 to 1, places 1 and 2
    // go up instead.
    const Case cases[] = {
        {0, 2, {2, 0, 1, 3}},
        {3, 1, {0, 2, 3, 1}},
        {1, 1, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        QList<int> order{0, 1, 2, 3};
        MoveGridColumnOrder(c.From, c.To, order);
        EXPECT_EQ(order, c.Expected) << c.From << "->" << c.To;
    }
    // High limits the entries renumbered.
    QList<int> order{0, 1, 2, 3};
    MoveGridColumnOrder(0, 3, order, 1);
    // With High 1 only entries 0 and 1 change: 0 becomes 3 and 1 becomes 0. Entries 2 and 3 stay
    // as they were, so place 3 now occurs twice; the list is a permutation again only if the
    // caller looks after the rest.
    EXPECT_EQ(order, (QList<int>{3, 0, 2, 3}));

    // After two moves of the real grid, screen column i still finds its
    // title through the order.
    auto g = MakeGrid({10, 20, 30, 40});
    QList<int> o{0, 1, 2, 3};
    const QStringList titles{"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        g->SetCells(o[i], 0, titles[i]);
    // Each move of the grid is paired at once with the same move of the order, since the second
    // From and To count places after the first move. The titles go A B C D, B C A D, D B C A, and
    // the order ends as 3,1,2,0.
    g->MoveColumn(0, 2);
    MoveGridColumnOrder(0, 2, o);
    g->MoveColumn(3, 0);
    MoveGridColumnOrder(3, 0, o);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g->Cells(o[i], 0), titles[i]) << i;
}

TEST_F(QBGridUtilsTest, InsertGridLayoutColumnMakesRoomForANewColumn)
{
    const QString section = QStringLiteral("TFMQBSKGOODS");
    // Screen column 1 stands first; the new column comes right behind it.
    WriteSystemIni(section, "COL", "1,0,2");
    WriteSystemIni(section, "WIDTH", "10,20,30");
    InsertGridLayoutColumn(section, 1, 4);
    // The new column gets index 2 and place 1, right behind the column at place 0. Places from 1
    // upwards make room: column 0 goes from 1 to 2, and the former column 2 becomes column 3 at
    // place 3.
    EXPECT_EQ(ReadSystemIni(section, "COL"), "2,0,1,3");
    // The widths also grow to four entries, with 10 repeated for the new place.
    EXPECT_EQ(ReadSystemIni(section, "WIDTH"), "10,10,20,30");

    // Already as many entries as columns, or nothing stored: unchanged.
    InsertGridLayoutColumn(section, 1, 4);
    EXPECT_EQ(ReadSystemIni(section, "COL"), "2,0,1,3");
    const QString empty = QStringLiteral("TFMEMPTY");
    InsertGridLayoutColumn(empty, 0, 4);
    // A layout never saved stays absent, leaving a later load to use the grid's own order.
    EXPECT_EQ(ReadSystemIni(empty, "COL"), "");
    EXPECT_EQ(ReadSystemIni(empty, "WIDTH"), "");

    // The stored layout then loads with the new column in place.
    auto g = std::make_unique<TssStringGrid>();
    g->SetColCount(4);
    QList<int> order;
    LoadGridLayout(section, g.get(), order);
    EXPECT_EQ(order, (QList<int>{2, 0, 1, 3}));
}

TEST_F(QBGridUtilsTest, SetEditDecimalsFormats)
{
    // Moji: the characters of the widest number, which AsString := keeps.
    struct Case {
        int Decimals;
        bool Flag;
        int Seisu, Syosu, Moji;
        const char* Format;
        const char* Widest;
    };
    // Moji is Seisu plus Syosu, plus one for the point when there are decimals: 6 + 4 + 1 = 11,
    // but 8 + 0 = 8. Flag widens the whole part from 8 to 9 only in the rows without decimals. The
    // counts 5 and -1 give the same formats and limits as 0.
    const Case cases[] = {
        {0, false, 8, 0, 8, "#,0", "99999999"},     {0, true, 9, 0, 9, "#,0", "999999999"},
        {1, false, 6, 1, 8, "#,0.0", "999999.9"},   {2, true, 6, 2, 9, "#,0.00", "999999.99"},
        {4, false, 6, 4, 11, "#,0.0000", "999999.9999"}, {5, false, 8, 0, 8, "#,0", "99999999"},
        {-1, true, 9, 0, 9, "#,0", "999999999"},
    };
    TssEdit edit;
    edit.SetInputMode(imNumeric);
    for (const Case& c : cases) {
        // One edit serves all cases, so each call has to replace the limits left by the one
        // before, narrower ones included.
        SetEditDecimals(&edit, c.Decimals, c.Flag);
        EXPECT_EQ(edit.MaxLenSeisu(), c.Seisu) << c.Decimals;
        EXPECT_EQ(edit.MaxLenSyosu(), c.Syosu) << c.Decimals;
        EXPECT_EQ(edit.MaxLenMoji(), c.Moji) << c.Decimals;
        EXPECT_EQ(edit.NumFormat(), QString::fromLatin1(c.Format)) << c.Decimals;
        edit.SetAsString(QString::fromLatin1(c.Widest));
        // The widest number must come back uncut. It also comes back without separators, although
        // the format has them: assigning a string in this mode keeps the characters as given.
        EXPECT_EQ(edit.Text(), QString::fromLatin1(c.Widest)) << c.Decimals;
    }
    // A text edit is made numeric first.
    TssEdit text;
    SetEditDecimals(&text, 3, false);
    EXPECT_EQ(text.InputMode(), imNumeric);
    EXPECT_EQ(text.NumFormat(), "#,0.000");
    text.SetAsDouble(1234.5);
    // A value set as a double does go through the format, so it is grouped and padded to three
    // decimals.
    EXPECT_EQ(text.Text(), "1,234.500");
}

TEST_F(QBGridUtilsTest, SetEditDigitsMakesACalculatorAmountField)
{
    TssEdit edit;
    SetEditDigits(&edit, 2, 2);
    EXPECT_EQ(edit.InputMode(), imDentaku);
    EXPECT_EQ(edit.MaxLenSeisu(), 9);
    EXPECT_EQ(edit.MaxLenSyosu(), 2);
    EXPECT_EQ(edit.NumFormat(), "#,0.00");
    EXPECT_EQ(edit.Alignment(), TAlignment::taRightJustify);
    EXPECT_TRUE(edit.AutoSelect);
    // The limits follow from the digit counts: nine nines before the point and two behind it. They
    // are compared for equality with long double literals, without a tolerance.
    EXPECT_EQ(edit.NumLimitMax(), 999999999.99L);
    EXPECT_EQ(edit.NumLimitMin(), -999999999.99L);
    edit.SetAsDouble(-1234567.5);
    EXPECT_EQ(edit.Text(), "-1,234,567.50");

    // AsString := keeps the widest number: digits, point and decimals (the
    // calculator mode then groups it).
    EXPECT_EQ(edit.MaxLenMoji(), 12);
    // Twelve characters are 9 + 1 + 2. The separators of the grouped text are not counted,
    // otherwise the 14 characters shown below would not fit.
    edit.SetAsString(QStringLiteral("999999999.99"));
    EXPECT_EQ(edit.Text(), "999,999,999.99");

    // The same edit is set up again, so the two decimals and the old limits must go. Eleven digits
    // without a point need 11 characters, and the limit becomes eleven nines.
    SetEditDigits(&edit, 0, 0);
    EXPECT_EQ(edit.MaxLenSeisu(), 11);
    EXPECT_EQ(edit.MaxLenSyosu(), 0);
    EXPECT_EQ(edit.MaxLenMoji(), 11);
    EXPECT_EQ(edit.NumFormat(), "#,0");
    EXPECT_EQ(edit.NumLimitMax(), 99999999999.0L);
}

TEST_F(QBGridUtilsTest, CsvRoundTripInShiftJis)
{
    auto g = MakeGrid({10, 10, 10});
    const QStringList row0{"コード", "名称", "備考"};
    // 髙 and 﨑 belong to the Windows extension of Shift-JIS, so a strict Shift-JIS codec would lose
    // them. The comma here and the quotes in the next row need quoting in a CSV field, and the
    // last field of that row is empty.
    const QStringList row1{"001", "髙﨑 商店", "a,b"};
    const QStringList row2{"002", "\"引用\"", ""};
    const QList<QStringList> rows{row0, row1, row2};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g->SetCells(c, r, rows[r][c]);

    TssCSVData csv;
    GridToCsv(g.get(), &csv);
    const QString file = Dir.filePath("grid.csv");
    csv.SaveToFile(file);
    // The raw bytes are checked besides the round trip, since a wrong encoding used for both
    // writing and reading would cancel itself out.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    QStringEncoder enc("windows-31j");
    // The title fields need no quoting and stand bare, and the line ends in CR LF.
    EXPECT_TRUE(bytes.startsWith(QByteArray(enc.encode(QStringLiteral("コード,名称,備考"))) + "\r\n"));
    EXPECT_TRUE(bytes.contains(QByteArray(enc.encode(QStringLiteral("髙﨑")))));

    // From the first line: every row comes back.
    auto all = MakeGrid({10, 10, 10});
    LoadGridFromCsv(all.get(), file, true);
    ASSERT_EQ(all->RowCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(all->Cells(c, r), rows[r][c]) << r << "," << c;

    // Without: the title line is skipped, the data start in row 1 and the
    // fixed row keeps its own title.
    auto data = MakeGrid({10, 10, 10});
    data->SetFixedRows(1);
    // Ten rows are more than the file has, so the load must also shrink the grid: one fixed row
    // and two data rows leave 3.
    data->SetRowCount(10);
    // This title differs from the file's own, so copying the file's first line into row 0 would be
    // noticed.
    data->SetCells(0, 0, "見出し");
    LoadGridFromCsv(data.get(), file, false);
    EXPECT_EQ(data->RowCount(), 3);
    EXPECT_EQ(data->Cells(0, 0), "見出し");
    EXPECT_EQ(data->Cells(1, 1), "髙﨑 商店");
    EXPECT_EQ(data->Cells(2, 1), "a,b");
    EXPECT_EQ(data->Cells(1, 2), "\"引用\"");

    // A file of the title line only: the one data row is emptied.
    QFile title(Dir.filePath("title.csv"));
    ASSERT_TRUE(title.open(QIODevice::WriteOnly));
    title.write(enc.encode(QStringLiteral("コード,名称,備考\r\n")));
    title.close();
    // The grid still holds the rows of the previous load. The count goes down to the fixed row
    // plus one data row, and the old text in that row must be gone.
    LoadGridFromCsv(data.get(), title.fileName(), false);
    EXPECT_EQ(data->RowCount(), 2);
    EXPECT_EQ(data->Cells(1, 1), "");

    // A missing file is reported by an exception and not taken for an empty table.
    EXPECT_THROW(LoadGridFromCsv(data.get(), Dir.filePath("none.csv"), true), EFOpenError);
}

TEST_F(QBGridUtilsTest, Colours)
{
    EXPECT_EQ(GetHeadPanelColor(), TColor(0xEEEEEE));
    EXPECT_EQ(GetInputPanelColor(), TColor(0xEEEEEE));
    struct Case {
        const char* Stored;
        TColor Expected;
    };
    // Names are matched without regard to case, and numbers may be decimal or hexadecimal after a
    // $. An empty value, an unknown word, a negative number and the system colour clBtnFace all
    // fall back to clLime.
    const Case cases[] = {
        {"", clLime}, {"clRed", clRed}, {"CLYELLOW", clYellow}, {"$00FF8000", TColor(0xFF8000)},
        {"255", TColor(255)}, {"green-ish", clLime}, {"clBtnFace", clLime}, {"-5", clLime},
    };
    for (const Case& c : cases) {
        // The value is rewritten before each call, so GetOverlayColor has to read the setting anew
        // and not keep an earlier answer.
        WriteSystemIni("Control", "OvlColor", c.Stored);
        EXPECT_EQ(GetOverlayColor(), c.Expected) << c.Stored;
    }
}

TEST_F(QBGridUtilsTest, DeleteGridRowKeepsOneDataRow)
{
    auto g = MakeGrid({10, 10});
    g->SetFixedRows(1);
    g->SetRowCount(4);
    for (int r = 1; r < 4; ++r)
        g->SetCells(0, r, QString::number(r));
    DeleteGridRow(g.get(), 1);
    EXPECT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->Cells(0, 1), "2");
    EXPECT_EQ(g->Cells(0, 2), "3");
    DeleteGridRow(g.get(), 0);  // a fixed row is never deleted
    EXPECT_EQ(g->RowCount(), 3);
    // Row 2 is removed outright, which leaves one data row. Deleting row 1 then only empties it:
    // the count stays at 2, the fixed row and a blank one.
    DeleteGridRow(g.get(), 2);
    DeleteGridRow(g.get(), 1);
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(0, 1), "");
}

TEST_F(QBGridUtilsTest, AlignTitleGridMergesHiddenColumns)
{
    auto grid = MakeGrid({30, 0, 40, 50, 0});
    grid->SetGridLineWidth(1);
    auto titles = MakeGrid({1, 1, 1});
    // The list names the columns without a title of their own, so five columns match three titles.
    AlignTitleGrid(grid.get(), titles.get(), {1, 4});
    // Column 1 (hidden) goes to the title of column 2; column 4 to the last.
    EXPECT_EQ(Widths(titles.get()), (QList<int>{30, 41, 51}));
}

TEST_F(QBGridUtilsTest, ReplaceTabsInParamsTouchesTextOnly)
{
    TFDQuery q;
    // The text is set first because the parameters come from the names in the statement; the query
    // is never opened.
    q.SQL->SetText(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE :A = :B OR :C = 1"));
    q.ParamByName("A")->AsString = QStringLiteral("株式会社\tテスト\t");
    q.ParamByName("B")->AsInteger = 9;
    // A NULL must stay NULL. Treating it as text would turn it into an empty string, which
    // compares differently in SQL.
    q.ParamByName("C")->Clear();
    ReplaceTabsInParams(&q);
    EXPECT_EQ(QString(q.ParamByName("A")->AsString), QStringLiteral("株式会社 テスト "));
    EXPECT_EQ(int(q.ParamByName("B")->AsInteger), 9);
    EXPECT_TRUE(bool(q.ParamByName("C")->IsNull));
}


TEST_F(QBGridUtilsTest, DBGridLayoutMovesTheColumnsIntoTheStoredOrder)
{
    const QString section = QStringLiteral("TFMQBRCGOODS/dbgList");
    auto build = [] {
        auto g = std::make_unique<TssVirtualDBGrid>();
        for (const char* name : {"A", "B", "C"})
            g->Columns()->Add()->SetFieldName(QString::fromLatin1(name));
        return g;
    };
    // Lists the field names by place, which shows where each column really stands, whatever the
    // order list says.
    auto names = [](TssVirtualDBGrid* g) {
        QStringList n;
        for (int i = 0; i < g->Columns()->Count(); ++i)
            n << g->Columns()->Items(i)->FieldName();
        return n;
    };
    WriteSystemIni("Control", "Form.Scale", "1280");
    auto saved = build();
    // Screen column A stands last, B first, C second.
    const QList<int> order{2, 0, 1};
    // The saving side does not arrange the columns: the grid is moved by hand to match the order,
    // whose entry i is the place of column i.
    saved->Columns()->Move(1, 0);  // B A C
    saved->Columns()->Move(2, 1);  // B C A
    for (int i = 0; i < 3; ++i)
        saved->Columns()->Items(i)->SetWidth(100 + 10 * i);
    SaveDBGridLayout(section, saved.get(), order);
    EXPECT_EQ(ReadSystemIni(section, "COL"), "2,0,1");
    // Widths are stored by place, not by column: 100 belongs to B, which stands first, and 120 to
    // A.
    EXPECT_EQ(ReadSystemIni(section, "WIDTH"), "100,110,120");
    EXPECT_EQ(ReadSystemIni(section, "Scale"), "1280");

    WriteSystemIni("Control", "Form.Scale", "1024");
    auto loaded = build();
    QList<int> back;
    // Unlike the string grid's load, this one is expected to move the columns as well as fill the
    // order.
    LoadDBGridLayout(section, loaded.get(), back);
    EXPECT_EQ(back, order);
    EXPECT_EQ(names(loaded.get()), (QStringList{"B", "C", "A"}));
    // Scaled from 1280 to 1024: 100 * 1024 / 1280 = 80 and 120 * 1024 / 1280 = 96.
    EXPECT_EQ(loaded->Columns()->Items(0)->Width(), 80);
    EXPECT_EQ(loaded->Columns()->Items(2)->Width(), 96);

    // Last limits what is stored.
    SaveDBGridLayout(section, loaded.get(), back, 1);
    // Last is an inclusive index: 1 stores entries 0 and 1.
    EXPECT_EQ(ReadSystemIni(section, "COL"), "2,0");
}

TEST_F(QBGridUtilsTest, FittingRowsPanelsAndColumns)
{
    TForm form;
    form.resize(800, 600);
    auto* grid = new TssStringGrid(&form, &form);
    grid->SetColCount(4);
    grid->SetFixedRows(1);
    grid->SetDefaultRowHeight(20);
    grid->SetGridLineWidth(1);
    // Without scroll bars nothing but the frame can reduce the client area, so the sizes expected
    // below do not depend on the row count.
    grid->SetScrollBars(TScrollStyle::ssNone);
    grid->SetBounds(0, 0, 400, 200);
    const int h = grid->ClientHeight();
    FitGridRows(grid);
    EXPECT_EQ(grid->RowCount(), 1 + (h - 21) / 21);

    for (int i = 0; i < 4; ++i)
        grid->SetColWidths(i, 50);
    auto* panel = new TPanel(&form, &form);
    // Four columns of 50 with their lines need 204 pixels and the frame. That is below 1000, so
    // the panel takes this width; in the second call it exceeds 100, and the panel gets the last
    // argument, 90.
    FitPanelToGrid(grid, panel, 1000, 90);
    EXPECT_EQ(panel->Width(), 4 * 51 + (grid->Width() - grid->ClientWidth()));
    FitPanelToGrid(grid, panel, 100, 90);
    EXPECT_EQ(panel->Width(), 90);

    // Columns 0 and 3 keep their widths; 1 and 2 share the rest 1 : 3.
    grid->SetColWidths(1, 20);
    grid->SetColWidths(2, 60);
    StretchGridColumns(grid, {0, 3});
    // The two kept columns and four grid lines come off the client width. If that were 400, the
    // rest of 296 would be split 74 and 222.
    const int rest = grid->ClientWidth() - 50 - 50 - 4;
    EXPECT_EQ(grid->ColWidths(0), 50);
    EXPECT_EQ(grid->ColWidths(3), 50);
    EXPECT_EQ(grid->ColWidths(1) + grid->ColWidths(2), rest);
    // The sum must be exact, but the ratio cannot be: up to 3 pixels are left over when the rest
    // is divided by four.
    EXPECT_NEAR(grid->ColWidths(2), 3 * grid->ColWidths(1), 3);
}

TEST_F(QBGridUtilsTest, FitLabelFontShrinksToTheWidth)
{
    TForm form;
    auto* panel = new TPanel(&form, &form);
    TFont f = panel->Font();
    f.SetSize(12);
    panel->SetFont(f);
    auto* label = new TLabel(&form, panel);
    label->SetCaption(QStringLiteral("とても長い見出しの文字列です"));
    TFont big = label->Font();
    big.SetSize(30);
    label->SetFont(big);
    // At this width the caption fits at size 12, so the result shows where the fitting starts:
    // from the panel's size and not from the label's own 30.
    label->setGeometry(0, 0, 2000, 20);
    FitLabelFont(label);
    EXPECT_EQ(label->Font().Size(), 12);  // the parent's font again

    label->setGeometry(0, 0, 60, 20);
    FitLabelFont(label);
    const int size = label->Font().Size();
    EXPECT_LT(size, 12);
    EXPECT_GE(size, 1);
    // Size 1 is the lower bound, where the text may still be too wide, so the width is checked
    // only above it.
    if (size > 1) {
        EXPECT_LE(QFontMetrics(label->Font().ToQFont()).horizontalAdvance(label->Caption()), 60);
    }
}

TEST_F(QBGridUtilsTest, ComboNavigationKeys)
{
    TComboBox combo;
    for (int i = 0; i < 30; ++i)
        combo.AddItem(QString::number(i));
    combo.SetDropDownCount(8);
    combo.SetItemIndex(10);
    // Enter is no navigation key: the call answers false and leaves the key for the caller to
    // handle.
    Word key = VK_RETURN;
    EXPECT_FALSE(ComboNavigationKey(&combo, key, TShiftState()));
    EXPECT_EQ(key, VK_RETURN);
    struct Case {
        Word Key;
        int Expected;
    };
    // The cases form a chain, each starting from the index the one before left. A page is the
    // DropDownCount of 8, so 10 goes to 18 and back, and a page up at index 0 stays there.
    const Case cases[] = {{VK_NEXT, 18}, {VK_PRIOR, 10}, {VK_UP, 9}, {VK_DOWN, 10}, {VK_END, 29}, {VK_HOME, 0}, {VK_PRIOR, 0}};
    combo.show();
    combo.SetDroppedDown(true);
    for (const Case& c : cases) {
        // The key is passed by reference and zeroed once used, so a copy is handed over and the
        // expected table stays intact.
        Word k = c.Key;
        EXPECT_TRUE(ComboNavigationKey(&combo, k, TShiftState()));
        EXPECT_EQ(k, 0);
        EXPECT_EQ(combo.ItemIndex(), c.Expected) << c.Key;
    }
    // A closed list is only opened.
    combo.SetDroppedDown(false);
    Word down = VK_DOWN;
    EXPECT_TRUE(ComboNavigationKey(&combo, down, TShiftState()));
    EXPECT_TRUE(combo.DroppedDown());
    // Down would have moved the index to 1 in an open list; here it is spent on opening.
    EXPECT_EQ(combo.ItemIndex(), 0);
    combo.SetDroppedDown(false);
}

// Focus needs a shown, active window and processed events, which WidgetFixture helps with. The
// settings file plays no part here.
class QBGridUtilsFocusTest : public WidgetFixture {};

TEST_F(QBGridUtilsFocusTest, ResetEditFocusRunsTheEntryAgain)
{
    TForm form;
    form.resize(300, 100);
    auto* first = new TssEdit(&form, &form);
    first->SetBounds(0, 0, 100, 24);
    auto* second = new TssEdit(&form, &form);
    second->SetBounds(0, 30, 100, 24);
    int enters = 0, exits = 0;
    first->OnEnter = [&](TObject*) { ++enters; };
    first->OnExit = [&](TObject*) { ++exits; };
    ShowActive(&form);
    first->SetFocus();
    Process();
    ASSERT_EQ(Focus(), first);
    // Counted only after the first focus has settled, so entries caused by showing the form do not
    // matter.
    const int before = enters;
    ResetEditFocus(first);
    Process();
    EXPECT_EQ(Focus(), first);
    // The edit is left once and entered once more, so both handlers run although the focus ends
    // where it was.
    EXPECT_EQ(enters, before + 1);
    EXPECT_EQ(exits, 1);
}
