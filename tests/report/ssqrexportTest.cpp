// The text export: positions to character cells, overlapping texts, the
// bytes of the file (code page 932, CR LF, no blank rows), a whole report
// exported through the report run, and the registry's save-dialog string.
#include "report/ssqrexport.h"

#include "platform/db/FDMemTable.h"
#include "platform/vcl/SysUtils.h"
#include "report/ssqrprintables.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TFont QrexpFont(int points)
{
    TFont f;
    f.SetSize(points);
    return f;
}

QByteArray QrexpReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// A started filter on an A4 page with a 10-point font (cell 35.28 tenths of
// a millimetre), writing into a temporary folder.
struct QrexpFilterFixture : ::testing::Test {
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TssQRAsciiExportFilter> F;
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Path = Dir.filePath(QStringLiteral("out.TXT"));
        F = std::make_unique<TssQRAsciiExportFilter>(Path);
        F->Start(2100, 2970, QrexpFont(10));
        F->NewPage();
    }
    void Out(double x, double y, const QString& text, TAlignment a = TAlignment::taLeftJustify)
    {
        F->TextOut(x, y, QrexpFont(10), clWhite, a, text);
    }
};

// X / 35.28 x 1.7 rounded is the 1-based column where the text starts.
TEST_F(QrexpFilterFixture, ColumnAndRowFromPosition)
{
    EXPECT_NEAR(F->XFactor, 35.2777777, 1e-6);
    EXPECT_DOUBLE_EQ(F->YFactor, F->XFactor);
    EXPECT_EQ(F->LineCount, 84); // 2970 / 35.28 = 84.2

    struct Case {
        double X;
        int Column;
    } cases[] = {
        {0, 1},       // start of the line
        {10, 1},      // 0.48 -> 0: below 1, put at the start
        {100, 5},     // 4.82
        {207, 10},    // 9.98
        {353, 17},    // 17.01
        {1000, 48},   // 48.19
        {2000, 96},   // 96.38
    };
    int row = 0;
    for (const Case& c : cases) {
        const double y = row * F->YFactor;
        Out(c.X, y, QStringLiteral("X"));
        EXPECT_EQ(F->Lines[row].indexOf(QLatin1Char('X')) + 1, c.Column) << "X=" << c.X;
        EXPECT_EQ(F->Lines[row].length(), std::max(c.Column, 1)) << "X=" << c.X;
        ++row;
    }

    struct RowCase {
        double Y;
        int Row;
    } rows[] = {{17.6, 0}, {17.7, 1}, {176.4, 5}, {7055, 200}};
    for (const RowCase& r : rows) {
        F->NewPage();
        Out(0, r.Y, QStringLiteral("R"));
        EXPECT_EQ(F->Lines.indexOf(QStringLiteral("R")), r.Row) << "Y=" << r.Y;
    }
}

TEST_F(QrexpFilterFixture, LaterTextOverwritesEarlierOne)
{
    const double col3 = 3 * F->XFactor / 1.7;  // column 3
    const double col17 = 353;                  // column 17
    Out(0, 0, QStringLiteral("ABCDEFGH"));
    Out(col3, 0, QStringLiteral("xy"));
    EXPECT_EQ(F->Lines[0], QStringLiteral("ABxyEFGH"));

    // Running past the end of the line: the tail is replaced, the line grows.
    Out(col3 * 7 / 3, 0, QStringLiteral("12345")); // column 7
    EXPECT_EQ(F->Lines[0], QStringLiteral("ABxyEF12345"));

    // Beyond the line's end: padded with blanks up to the column.
    Out(col17, 0, QStringLiteral("Z"));
    EXPECT_EQ(F->Lines[0], QStringLiteral("ABxyEF12345     Z"));

    // At X = 0 (column below 1) nothing is removed: the text goes before.
    Out(0, 0, QStringLiteral("<"));
    EXPECT_EQ(F->Lines[0], QStringLiteral("<ABxyEF12345     Z"));

    // Full-width characters take one cell each.
    Out(0, F->YFactor, QStringLiteral("商品名"));
    Out(2 * F->XFactor / 1.7, F->YFactor, QStringLiteral("X"));
    EXPECT_EQ(F->Lines[1], QStringLiteral("商X名"));
}

TEST_F(QrexpFilterFixture, RightAlignedTextEndsBeforeItsColumn)
{
    const double col20 = 20 * F->XFactor / 1.7;
    Out(col20, 0, QStringLiteral("1,234"), TAlignment::taRightJustify);
    Out(col20, F->YFactor, QStringLiteral("987,654"), TAlignment::taRightJustify);
    // Both amounts end in the same column (19), one before X's column.
    EXPECT_EQ(F->Lines[0], QString(14, QLatin1Char(' ')) + QStringLiteral("1,234"));
    EXPECT_EQ(F->Lines[1], QString(12, QLatin1Char(' ')) + QStringLiteral("987,654"));
    // Wider than the room to its left: starts the line.
    Out(2 * F->XFactor / 1.7, 2 * F->YFactor, QStringLiteral("12345"), TAlignment::taRightJustify);
    EXPECT_EQ(F->Lines[2], QStringLiteral("12345"));
    // Centred text is placed like left-aligned text.
    Out(353, 3 * F->YFactor, QStringLiteral("C"), TAlignment::taCenter);
    EXPECT_EQ(F->Lines[3].indexOf(QLatin1Char('C')), 16);
}

TEST_F(QrexpFilterFixture, TextsOutsideRowsAreDroppedWithoutError)
{
    Out(0, 7100, QStringLiteral("far below"));   // row 201
    Out(0, -100, QStringLiteral("above"));       // row -3
    Out(0, 1e300, QStringLiteral("huge"));
    Out(1e300, 0, QStringLiteral("far right"));
    for (const QString& l : F->Lines)
        EXPECT_TRUE(l.isEmpty());
    F->EndPage();
    F->Finish();
    EXPECT_EQ(QrexpReadAll(Path), QByteArray());
}

// Only rows 0..LineCount-1 that hold text are written, each with CR LF, in
// code page 932; pages follow each other with nothing between.
TEST_F(QrexpFilterFixture, FileBytesOfTwoPages)
{
    Out(0, 0, QStringLiteral("ABC"));
    Out(353, 0, QStringLiteral("DEF"));
    Out(0, 5 * F->YFactor, QStringLiteral("行5 髙﨑①"));
    Out(0, 100 * F->YFactor, QStringLiteral("row 100, past LineCount"));
    F->EndPage();
    F->NewPage();
    Out(100, 2 * F->YFactor, QStringLiteral("P2"));
    F->EndPage();
    F->Finish();

    QByteArray expected = "ABC" + QByteArray(13, ' ') + "DEF\r\n";
    expected += QByteArray("\x8d\x73" "5 " "\xfb\xfc" "\xfa\xb1" "\x87\x40" "\r\n");
    expected += "    P2\r\n";
    EXPECT_EQ(QrexpReadAll(Path), expected);
}

TEST(ssqrexport, StartReplacesFileAndReportsErrors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("old.TXT"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents that must go\r\n");
    }
    TssQRAsciiExportFilter f(path);
    f.Start(2100, 100000, QrexpFont(9));
    EXPECT_EQ(f.LineCount, 201); // at most 201 rows
    f.NewPage();
    f.TextOut(0, 0, QrexpFont(9), clWhite, TAlignment::taLeftJustify, QStringLiteral("new"));
    f.EndPage();
    f.Finish();
    EXPECT_EQ(QrexpReadAll(path), QByteArray("new\r\n"));

    TssQRAsciiExportFilter bad(dir.filePath(QStringLiteral("no/such/folder/x.TXT")));
    EXPECT_THROW(bad.Start(2100, 2970, QrexpFont(10)), EInOutError);
}

TEST(ssqrexport, LibraryListsTheTextExport)
{
    TssQRExportFilterLibrary* lib = QRExportFilterLibrary();
    ASSERT_EQ(lib, QRExportFilterLibrary());
    ASSERT_EQ(lib->Filters().size(), 1u);
    const auto& e = lib->Filters().front();
    EXPECT_EQ(e.FilterName, QStringLiteral("Text file"));
    EXPECT_EQ(e.Extension, QStringLiteral("TXT"));
    EXPECT_TRUE(lib->SaveDialogFilterString().endsWith(QStringLiteral("|Text file (*.TXT)|*.TXT")));
    EXPECT_TRUE(lib->SaveDialogFilterString().startsWith(QString::fromLatin1(QRPageFileDescription) +
                                                         QStringLiteral(" (*.QRP)|*.QRP|")));
    std::unique_ptr<TssQRExportFilter> made(e.ExportFilterClass(QStringLiteral("x.TXT")));
    auto* ascii = dynamic_cast<TssQRAsciiExportFilter*>(made.get());
    ASSERT_NE(ascii, nullptr);
    EXPECT_EQ(ascii->Filename, QStringLiteral("x.TXT"));
    EXPECT_EQ(ascii->Description(), QStringLiteral("Text export (ASCII) filter"));
    EXPECT_EQ(ascii->Vendor(), QRExportVendor());

    // A second class appends after the first, in registration order.
    TssQRExportFilterLibrary own;
    own.AddFilter<TssQRAsciiExportFilter>();
    own.AddEntry([](const QString&) { return new TssQRExportFilter(); }, QStringLiteral("CSV file"),
                 QStringLiteral("CSV"));
    EXPECT_EQ(own.SaveDialogFilterString(),
              QString::fromLatin1(QRPageFileDescription) +
                  QStringLiteral(" (*.QRP)|*.QRP|Text file (*.TXT)|*.TXT|CSV file (*.CSV)|*.CSV"));
}

// A small report run through the export: a page header and one detail row
// per record, two records a page.
TEST(ssqrexport, ReportRunExportsItsTexts)
{
    TComponent form;
    auto* goods = new TFDMemTable(&form);
    goods->FieldDefs << QStringLiteral("NAME") << QStringLiteral("QTY");
    goods->CreateDataSet();
    const QStringList names{QStringLiteral("りんご"), QStringLiteral("みかん"), QStringLiteral("ぶどう")};
    for (int i = 0; i < names.size(); ++i) {
        goods->Append();
        goods->FieldByName(QStringLiteral("NAME"))->SetAsString(names[i]);
        goods->FieldByName(QStringLiteral("QTY"))->SetAsInteger((i + 1) * 1000);
        goods->Post();
    }
    auto* rep = new TssQuickRep(&form);
    rep->SetUnits(TssQRUnit::MM);
    rep->Page()->SetPaperSize(TssQRPaperSize::A4);
    TFont f10 = QrexpFont(10);
    rep->SetFont(f10);
    rep->SetDataSet(goods);

    TssQRBand* ph = rep->CreateBand(TssQRBandType::rbPageHeader);
    ph->Size()->SetHeight(10);
    auto* title = new TssQRLabel(&form);
    title->SetParent(ph);
    title->SetFont(f10);
    title->SetAutoSize(false);
    title->Size()->SetLeft(0);
    title->Size()->SetTop(0);
    title->Size()->SetWidth(80);
    title->Size()->SetHeight(6);
    title->SetCaption(QStringLiteral("商品一覧"));

    TssQRBand* detail = rep->CreateBand(TssQRBandType::rbDetail);
    detail->Size()->SetHeight(120); // two rows a page
    auto* name = new TssQRDBText(&form);
    name->SetParent(detail);
    name->SetFont(f10);
    name->SetAutoSize(false);
    name->SetDataSet(goods);
    name->SetDataField(QStringLiteral("NAME"));
    name->Size()->SetLeft(0);
    name->Size()->SetTop(0);
    name->Size()->SetWidth(60);
    name->Size()->SetHeight(6);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("goods.TXT"));
    TssQRAsciiExportFilter filter(path);
    rep->ExportToFilter(&filter);
    EXPECT_FALSE(rep->Exporting());

    // The page's left margin (10 mm = 100) puts every text in column 5;
    // header, two rows; header, one row; no blank lines anywhere.
    QStringEncoder enc("windows-31j");
    const QString m(4, QLatin1Char(' '));
    const QString expected = m + QStringLiteral("商品一覧\r\n") + m + QStringLiteral("りんご\r\n") + m +
                             QStringLiteral("みかん\r\n") + m + QStringLiteral("商品一覧\r\n") + m +
                             QStringLiteral("ぶどう\r\n");
    const QByteArray bytes = QrexpReadAll(path);
    EXPECT_EQ(bytes, QByteArray(enc.encode(expected))) << QString(QStringDecoder("windows-31j").decode(bytes)).toStdString();

    // A file that cannot be created ends the run with the error; the report
    // is usable again afterwards.
    TssQRAsciiExportFilter bad(dir.filePath(QStringLiteral("no/such/folder/goods.TXT")));
    EXPECT_THROW(rep->ExportToFilter(&bad), EInOutError);
    EXPECT_FALSE(rep->Exporting());
    EXPECT_TRUE(rep->Available());
    const QString again = dir.filePath(QStringLiteral("again.TXT"));
    TssQRAsciiExportFilter second(again);
    rep->ExportToFilter(&second);
    EXPECT_EQ(QrexpReadAll(again), bytes);
}

} // namespace
