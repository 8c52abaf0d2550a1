/*
 * Tests the CSV code from the bottom up: splitting and joining one line, number formatting, the
 * in-memory document TssCSVData and the file stream TssCSVStream. The document keeps a list of
 * lines and a current line and item, which Seek sets and the reads and writes move on. The stream
 * has no Seek here: it goes through a file from front to back in the mode given when it is opened.
 * Reading past the end raises the same I/O error in both. Most expected texts are compared
 * exactly, down to the quotes and line ends, because the files have to load back to the same
 * items.
 */
#include "util/ssCSV.h"

#include "util/ssStrUtils.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

// Gives the bytes that Japanese text has in a CSV file, for building input files and expected
// output.
QByteArray CsvTestSjis(const QString& s)
{
    return StringToAnsi(s);
}

// Returns the message of the expected exception type E. An exception of another type is not caught
// here and fails the test; if none comes, the returned marker matches no expected message.
template <typename E>
QString CsvTestMessageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// Splits one line with the string list alone, so that the dialect is tested apart from the
// document's positions.
QStringList CsvTestSplit(const QString& line)
{
    TssStringList l;
    l.SetSpaceDivCommaText(line);
    return l.ToStringList();
}

// The reverse of CsvTestSplit. Items are added one by one, so an empty list and a list with one
// empty item remain different.
QString CsvTestJoin(const QStringList& items)
{
    TssStringList l;
    for (const QString& s : items)
        l.Add(s);
    return l.SpaceDivCommaText();
}

class CsvTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Opening with WriteOnly empties an existing file. A failed ASSERT_TRUE leaves only this
    // helper; the calling test goes on with its failure recorded.
    void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadFile(const QString& path)
    {
        QFile f(path);
        // The marker keeps a missing file apart from an empty one, which StreamModesAndOpenErrors
        // expects as a valid result.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Reads a document the way the importers do; the items of each line.
    static QList<QStringList> ReadAll(TssCSVData& csv)
    {
        QList<QStringList> lines;
        // Needed because a document just loaded stands at its end, and the loop below would read
        // nothing.
        csv.Seek(1, 1);
        // Ends the loop after 99 lines if the reader stops moving forward, so a fault shows as a
        // failed check and not as a hanging test.
        int guard = 0;
        while (!csv.IsEof() && ++guard < 100) {
            QStringList items;
            // An empty line is at its end at once and gives an empty list. GetCsvEol must then
            // step to the next line, or the outer loop would stay on this one.
            while (!csv.IsEol())
                items << csv.GetCsvStr();
            csv.GetCsvEol();
            lines << items;
        }
        EXPECT_LT(guard, 100) << "the reading loop does not end";
        return lines;
    }
    QTemporaryDir dir;
};

// Expected from a read past the end, of the document or of the stream, and from a write beyond the
// line's last free position.
const QString CsvTestIo100 = QStringLiteral("I/Oエラー (100)");


// ---- splitting and joining ---------------------------------------------------------

TEST_F(CsvTest, SplitFollowsTheSystemsDialect)
{
    // An empty line has no items, while two quotes are one empty item and a lone comma is two. A
    // control character separates after an item but is skipped before one, so a tab splits a from
    // b yet two leading tabs add nothing. A closing quote ends its item even without a comma: "ab"
    // c,d gives three items, the second with its leading blank.
    struct Case {
        const char* name;
        QString line;
        QStringList items;
    };
    const Case cases[] = {
        {"trailing comma", "a,b,", {"a", "b", ""}},
        {"empty middle item", "a,,b", {"a", "", "b"}},
        {"a space belongs to the item", "ab cd", {"ab cd"}},
        {"blanks kept around items", " a , b ", {" a ", " b "}},
        {"doubled quote", "\"x\"\"y\"", {"x\"y"}},
        {"quoted comma at the line end", "a,\"b,c\"", {"a", "b,c"}},
        {"empty line", "", {}},
        {"lone comma", ",", {"", ""}},
        {"two quotes", "\"\"", {""}},
        {"tab separates", "a\tb", {"a", "b"}},
        {"control characters skipped", "\t\ta,\x01 b", {"a", " b"}},
        {"text after the closing quote", "\"ab\" c,d", {"ab", " c", "d"}},
        {"unclosed quote runs to the end", "a,\"bc", {"a", "bc"}},
        {"quote inside a bare item", "ab\"cd,e", {"ab\"cd", "e"}},
        {"full-width blank", QStringLiteral("あ　い,う"), {QStringLiteral("あ　い"), QStringLiteral("う")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvTestSplit(c.line), c.items) << c.name;
}

TEST_F(CsvTest, JoinQuotesOnlyWhatNeedsItAndSplitsBack)
{
    // A single empty item is written as two quotes, since an empty line would read back as no
    // items. With two empty items the comma is enough. Blanks, tabs, commas and quotes make an
    // item quoted, although a bare blank would also split back correctly.
    struct Case {
        QStringList items;
        QString line;
    };
    const Case cases[] = {
        {{"a", "b", ""}, "a,b,"},
        {{"ab cd"}, "\"ab cd\""},
        {{"x\"y"}, "\"x\"\"y\""},
        {{"a", "b,c"}, "a,\"b,c\""},
        {{""}, "\"\""},
        {{}, ""},
        {{"", ""}, ","},
        {{"", "a"}, ",a"},
        {{"a", "", "b"}, "a,,b"},
        {{"a\tb"}, "\"a\tb\""},
        {{QStringLiteral("あ　い")}, QStringLiteral("あ　い")}, // the full-width blank needs no quotes
        {{" "}, "\" \""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvTestJoin(c.items), c.line) << c.line.toStdString();
        // The written line has to split into the items it was made from, so a change to the
        // quoting rules has to suit both directions.
        EXPECT_EQ(CsvTestSplit(c.line), c.items) << c.line.toStdString();
    }
}

TEST_F(CsvTest, FloatsNeverUseTheExponentUpTo1E18)
{
    // The sum 0.1 + 0.2 is not exactly 0.3 in binary, so the text must be rounded to come out as
    // 0.3. A value as small as 1E-20 becomes 0. Above the limit 2E18 takes the exponent, while the
    // negative -1E20 is still written in full.
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {0.00001, "0.00001"}, {-0.00001, "-0.00001"}, {0.0001, "0.0001"},  {1.5, "1.5"},
        {100, "100"},         {0.1 + 0.2, "0.3"},     {1E17, "100000000000000000"}, {1E-20, "0"},
        {2E18, "2E18"},       {-1E20, "-100000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCsvFloat(c.x), QString::fromLatin1(c.text)) << c.text;
}

// ---- the document -----------------------------------------------------------------

TEST_F(CsvTest, LoadedDocumentIsAtItsEndUntilSeek)
{
    const QString path = Path("in.csv");
    // The line ends are mixed on purpose: CR LF, a lone LF, then CR LF for an empty line, and none
    // after the last. That makes four lines, and the comma at the very end still gives an empty
    // third item.
    WriteFile(path, CsvTestSjis(QStringLiteral("商品コード,名称\r\n001,\"りんご, 青森\"\n\r\n002,みかん,")));
    TssCSVData csv;
    csv.LoadFromFile(path);
    EXPECT_EQ(csv.LineStrings()->Count(), 4);
    EXPECT_TRUE(csv.IsEof());
    EXPECT_EQ(CsvTestMessageOf<EInOutError>([&] { csv.GetCsvStr(); }), CsvTestIo100);

    const QList<QStringList> lines = ReadAll(csv);
    const QList<QStringList> expected = {
        {QStringLiteral("商品コード"), QStringLiteral("名称")},
        {"001", QStringLiteral("りんご, 青森")},
        {}, // the empty line
        {"002", QStringLiteral("みかん"), ""},
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(CsvTestMessageOf<EInOutError>([&] { csv.GetCsvStr(); }), CsvTestIo100);

    EXPECT_THROW(csv.LoadFromFile(Path("missing.csv")), EFOpenError);
}

TEST_F(CsvTest, ReadingRunsOnAcrossLineEnds)
{
    TssCSVData csv;
    // The line end after d closes the second line and does not start a third, so the document ends
    // right after d.
    csv.LineStrings()->SetText(QStringLiteral("a,b\r\nc,d\r\n"));
    csv.Seek(1, 1);
    EXPECT_EQ(csv.GetCsvStr(), QStringLiteral("a"));
    // The refused call does not move the position: b is still the next item read.
    EXPECT_EQ(CsvTestMessageOf<ECsvStreamError>([&] { csv.GetCsvEol(); }), QStringLiteral("行末ではありません。"));
    EXPECT_EQ(csv.GetCsvStr(), QStringLiteral("b"));
    // After the last item of a line the position is at the line's end but not at the document's
    // end. A further GetCsvStr then goes on to the next line without a GetCsvEol in between.
    EXPECT_TRUE(csv.IsEol());
    EXPECT_FALSE(csv.IsEof());
    EXPECT_EQ(csv.GetCsvStr(), QStringLiteral("c")); // the next line's first item
    EXPECT_EQ(csv.GetCsvStr(), QStringLiteral("d"));
    EXPECT_TRUE(csv.IsEof());
    EXPECT_THROW(csv.GetCsvStr(), EInOutError);

    // Seek is 1-based in both line and item.
    csv.Seek(2, 2);
    EXPECT_EQ(csv.GetCsvStr(), QStringLiteral("d"));

    // A quoted item never continues on the next line.
    csv.LineStrings()->SetText(QStringLiteral("a,\"b\r\nc\",d"));
    // The text was cut into the lines a,"b and c",d before any quotes were looked at. The open
    // quote ends with its line, and the quote after c stands inside a bare item and is kept.
    csv.Seek(1, 1);
    EXPECT_EQ(csv.GetCsvStr(), QStringLiteral("a"));
    EXPECT_EQ(csv.GetCsvStr(), QStringLiteral("b"));
    EXPECT_TRUE(csv.IsEol());
    EXPECT_EQ(csv.GetCsvStr(), QStringLiteral("c\""));

    // A document without lines is at its end from the start, without a Seek.
    TssCSVData empty;
    EXPECT_TRUE(empty.IsEof());
    EXPECT_THROW(empty.GetCsvStr(), EInOutError);
}

TEST_F(CsvTest, TypedReads)
{
    TssCSVData csv;
    csv.LineStrings()->Add(QStringLiteral("1234567890,12.5,1.123456,\"12\",12,True,false,,-7,abc,1.0,true"));
    csv.Seek(1, 1);
    // GetCsvItem chooses the type from the raw text. Short whole numbers become int, but ten
    // digits go to Currency even where the value would fit an int. 1.123456 has more than the four
    // decimals Currency holds and becomes a double. Only the exact spellings True and False are
    // Boolean, and quoted digits stay text.
    struct Case {
        QMetaType type;
        QVariant value;
    };
    const Case cases[] = {
        {QMetaType::fromType<Currency>(), QVariant::fromValue(Currency(1234567890))}, // ten digits
        {QMetaType::fromType<Currency>(), QVariant::fromValue(Currency(12.5))},
        {QMetaType::fromType<double>(), QVariant(1.123456)},
        {QMetaType::fromType<QString>(), QVariant(QStringLiteral("12"))}, // written quoted: text
        {QMetaType::fromType<int>(), QVariant(12)},
        {QMetaType::fromType<bool>(), QVariant(true)},
        {QMetaType::fromType<QString>(), QVariant(QStringLiteral("false"))}, // not exactly "False"
        {QMetaType::fromType<QString>(), QVariant(QString())},
        {QMetaType::fromType<int>(), QVariant(-7)},
        {QMetaType::fromType<QString>(), QVariant(QStringLiteral("abc"))},
        {QMetaType::fromType<Currency>(), QVariant::fromValue(Currency(1))},
        {QMetaType::fromType<QString>(), QVariant(QStringLiteral("true"))},
    };
    int i = 0;
    // The cases follow the order of the items in the line, because each call reads the next item.
    for (const Case& c : cases) {
        const QVariant v = csv.GetCsvItem();
        EXPECT_EQ(v.metaType(), c.type) << "item " << i;
        if (c.type == QMetaType::fromType<Currency>())
            EXPECT_EQ(v.value<Currency>(), c.value.value<Currency>()) << "item " << i;
        else
            EXPECT_EQ(v, c.value) << "item " << i;
        ++i;
    }

    // The raw form belongs to the item read, also after a Seek into the line.
    csv.Seek(1, 4);
    // Item 4 was written with quotes, so it is text again and not the number 12.
    EXPECT_EQ(csv.GetCsvItem().metaType(), QMetaType::fromType<QString>());

    csv.LineStrings()->Add(QStringLiteral("42,2.5,12.3456,TRUE,x,99999999999"));
    csv.Seek(2, 1);
    EXPECT_EQ(csv.GetCsvInt(), 42);
    EXPECT_DOUBLE_EQ(csv.GetCsvFloat(), 2.5);
    // Currency holds four decimals as a scaled whole number, so 12.3456 is 123456 in raw form.
    EXPECT_EQ(csv.GetCsvCurr(), Currency::FromRaw(123456));
    // GetCsvBool accepts TRUE, although GetCsvItem treats true in another spelling as text.
    EXPECT_TRUE(csv.GetCsvBool());
    EXPECT_THROW(csv.GetCsvInt(), EConvertError);
    EXPECT_THROW(csv.GetCsvInt(), EConvertError); // out of range
}

TEST_F(CsvTest, DocumentWritingAndSaving)
{
    TssCSVData csv;
    // A new document can be written to without a Seek; the first item starts the first line.
    csv.PutCsvStr("a");
    csv.PutCsvStr("b");
    csv.PutCsvStr("");
    csv.PutCsvEol();
    csv.PutCsvEol(); // a line without items is an empty line
    csv.PutCsvStr("ab cd");
    csv.PutCsvInt(-5);
    csv.PutCsvFloat(0.00001);
    csv.PutCsvCurr(Currency(12.5));
    csv.PutCsvBool(true);
    csv.PutCsvEol();
    // This line has one empty item and is saved as two quotes, unlike the line without items
    // above. The later line that starts with an empty item needs none, since its comma already
    // shows the item.
    csv.PutCsvStr("");
    csv.PutCsvEol();
    csv.PutCsvStr(QStringLiteral("x\"y"));
    csv.PutCsvStr(QStringLiteral("日本€"));
    csv.PutCsvEol();
    csv.PutCsvStr("");
    csv.PutCsvStr("z");
    csv.PutCsvEol();
    const QString path = Path("out.csv");
    csv.SaveToFile(path);
    // The euro sign has no place in the Japanese code page and is saved as a question mark. The
    // change is lasting: the reloaded item below is expected with the question mark too.
    const QByteArray expected = QByteArray("a,b,\r\n\r\n\"ab cd\",-5,0.00001,12.5,True\r\n\"\"\r\n\"x\"\"y\",") +
        CsvTestSjis(QStringLiteral("日本")) + "?\r\n,z\r\n";
    EXPECT_EQ(ReadFile(path), expected);

    // What was saved loads back to the same items.
    TssCSVData back;
    back.LoadFromFile(path);
    // ReadAll seeks to the start first, since the loaded document stands at its end.
    const QList<QStringList> lines = ReadAll(back);
    const QList<QStringList> items = {
        {"a", "b", ""}, {}, {"ab cd", "-5", "0.00001", "12.5", "True"}, {""}, {"x\"y", QStringLiteral("日本?")}, {"", "z"},
    };
    EXPECT_EQ(lines, items);
}

TEST_F(CsvTest, DocumentEditingInPlace)
{
    // Three lines of three, no and two items, so that the cases below can meet a full, an empty
    // and a last line.
    auto doc = [](TssCSVData& csv) {
        csv.LineStrings()->SetText(QStringLiteral("a,b,c\r\n\r\nd,e\r\n"));
    };
    {
        // Replacing an item cuts the line at the write position.
        TssCSVData csv;
        doc(csv);
        csv.Seek(1, 2);
        csv.PutCsvStr("X");
        csv.PutCsvEol();
        EXPECT_EQ(csv.LineStrings()->ToStringList(), (QStringList{"a,X", "", "d,e"}));
        // LineWhere counts from 0 while Seek counts from 1, so 1 means the second line.
        EXPECT_EQ(csv.LineWhere(), 1); // the next line is current
    }
    {
        // An item beyond the line's end is refused and changes nothing.
        TssCSVData csv;
        doc(csv);
        csv.Seek(3, 4);
        EXPECT_EQ(CsvTestMessageOf<EInOutError>([&] { csv.PutCsvStr("Z"); }), CsvTestIo100);
        EXPECT_EQ(csv.LineStrings()->ToStringList(), (QStringList{"a,b,c", "", "d,e"}));
        // At the line's end it is appended.
        csv.Seek(3, 3);
        csv.PutCsvStr("f");
        EXPECT_EQ(csv.LineStrings()->Strings(2), QStringLiteral("d,e,f"));
    }
    {
        // A line as it was read is rebuilt from its items when one is added.
        TssCSVData csv;
        // The raw line has quotes and a tab that joining would not write. Once an item is added,
        // the line is put together anew from a, b and the new item, so both disappear.
        csv.LineStrings()->Add(QStringLiteral("\"a\",\tb"));
        csv.Seek(1, 3);
        csv.PutCsvStr("c d");
        csv.PutCsvStr("e");
        EXPECT_EQ(csv.LineStrings()->Strings(0), QStringLiteral("a,b,\"c d\",e"));
    }
    {
        // Ending the empty middle line leaves the document as it was.
        TssCSVData csv;
        doc(csv);
        // The second line has no items, so position 1 is already its end and there is nothing to
        // cut.
        csv.Seek(2, 1);
        csv.PutCsvEol();
        EXPECT_EQ(csv.LineStrings()->ToStringList(), (QStringList{"a,b,c", "", "d,e"}));
        EXPECT_EQ(csv.LineWhere(), 2);
    }
    {
        // PutCsvLine keeps the items before the write position.
        TssCSVData csv;
        doc(csv);
        csv.Seek(1, 2);
        // Returns the number of items written by this call, 2, not the 3 that the line then has.
        // The call also ends the line, so the old b and c are gone.
        EXPECT_EQ(csv.PutCsvLine({"x y", 1}), 2);
        EXPECT_EQ(csv.LineStrings()->Strings(0), QStringLiteral("a,\"x y\",1"));
        EXPECT_EQ(csv.LineWhere(), 1); // the next line is current
        csv.Seek(5, 1); // past the end: appended
        csv.PutCsvLine({true});
        EXPECT_EQ(csv.LineStrings()->ToStringList(), (QStringList{"a,\"x y\",1", "", "d,e", "True"}));
    }
    {
        // Assign copies lines, position and switches.
        TssCSVData csv;
        doc(csv);
        csv.Seek(3, 2);
        TssCSVData copy;
        copy.Assign(&csv);
        EXPECT_EQ(copy.LineStrings()->ToStringList(), csv.LineStrings()->ToStringList());
        EXPECT_EQ(copy.GetCsvStr(), QStringLiteral("e"));
        EXPECT_TRUE(copy.IsEof());
    }
}

TEST_F(CsvTest, ForceQuotAndSpaceDiv)
{
    TssCSVData csv;
    // Text is now quoted even where the dialect does not need it, but numbers stay bare.
    csv.ForceQuot = true;
    csv.PutCsvStr(QStringLiteral("a\"b"));
    csv.PutCsvInt(1);
    csv.PutCsvStr(QStringLiteral("c"));
    csv.PutCsvEol();
    EXPECT_EQ(csv.LineStrings()->Strings(0), QStringLiteral("\"a\"\"b\",1,\"c\""));
    csv.Seek(1, 1);
    EXPECT_EQ(csv.GetCsvStr(), QStringLiteral("a\"b"));
    // Replacing one item keeps the others as they were written.
    csv.Seek(1, 2);
    // No PutCsvEol follows, and the third item is still there afterwards, with its quotes. In
    // DocumentEditingInPlace the rest of the line was gone once PutCsvEol had ended it.
    csv.PutCsvInt(2);
    EXPECT_EQ(csv.LineStrings()->Strings(0), QStringLiteral("\"a\"\"b\",2,\"c\""));

    TssCSVData spaced;
    // Blanks separate items as well, so a b gives two. The blank after the comma adds no empty
    // item, and the one inside the quotes stays part of its item.
    spaced.SpaceDiv = true;
    spaced.LineStrings()->Add(QStringLiteral("a b, \"c d\""));
    spaced.Seek(1, 1);
    QStringList items;
    while (!spaced.IsEol())
        items << spaced.GetCsvStr();
    EXPECT_EQ(items, (QStringList{"a", "b", "c d"}));
}

// ---- typed and whole-line writes ------------------------------------------------------

TEST_F(CsvTest, PutCsvItemByVariantType)
{
    // The text follows the type held in the variant, not the look of the value. The unsigned case
    // is above the largest int, so it must not pass through a signed conversion, where it would
    // turn negative.
    struct Case {
        QVariant v;
        const char* text;
    };
    const Case cases[] = {
        {QVariant(42), "42"},
        {QVariant::fromValue<short>(-3), "-3"},
        {QVariant::fromValue<unsigned char>(200), "200"},
        {QVariant::fromValue<unsigned>(4000000000u), "4000000000"},
        {QVariant(0.00001), "0.00001"},
        {QVariant::fromValue(Currency(1.25)), "1.25"},
        {QVariant(QStringLiteral("p q")), "\"p q\""},
        {QVariant(false), "False"},
    };
    TssCSVData csv;
    QStringList expected;
    for (const Case& c : cases) {
        csv.PutCsvItem(c.v);
        expected << QString::fromLatin1(c.text);
    }
    csv.PutCsvEol();
    EXPECT_EQ(csv.LineStrings()->Strings(0), expected.join(QLatin1Char(',')));

    // An empty variant, a 64-bit integer, a float and a date are refused rather than converted to
    // the nearest supported type.
    const QVariant unsupported[] = {QVariant(), QVariant(qlonglong(1)), QVariant(1.5f), QVariant(QDate(2024, 1, 1))};
    for (const QVariant& v : unsupported)
        EXPECT_EQ(CsvTestMessageOf<ECsvStreamError>([&] { csv.PutCsvItem(v); }), QStringLiteral("PutCsvLine：サポートされていない型です"))
            << v.typeName();
    // The refused items have not started a second line.
    EXPECT_EQ(csv.LineStrings()->Count(), 1);
}

// ---- the stream -----------------------------------------------------------------------

TEST_F(CsvTest, StreamWritesLinesAndReadsThemBack)
{
    const QString path = Path("export.csv");
    {
        TssCSVStream out(path, 1);
        // Returns the number of items written. The mixed list shows the form of each type in the
        // file: true becomes True, and the text with a blank is quoted.
        EXPECT_EQ(out.PutCsvLine({1, true, Currency(12.5), 2.5, 'c', QStringLiteral("ab cd"), "lit", QStringLiteral("品名")}), 8);
        out.PutCsvStr(QStringLiteral("x,y"));
        out.PutCsvInt(7);
        out.PutCsvStr("");
        out.PutCsvEol();
        out.PutCsvEol();
        // The list starts with a supported 1, yet nothing of it appears in the expected file: the
        // refusal comes before any output.
        EXPECT_EQ(CsvTestMessageOf<ECsvStreamError>([&] { out.PutCsvLine({1, (long long)2}); }),
                  QStringLiteral("PutCsvLine：サポートされていない型です"));
        // Closed before the file is read back below, so that the written lines are in it.
        out.Close();
    }
    const QByteArray expected = QByteArray("1,True,12.5,2.5,c,\"ab cd\",lit,") + CsvTestSjis(QStringLiteral("品名")) + "\r\n\"x,y\",7,\r\n\r\n";
    EXPECT_EQ(ReadFile(path), expected);

    {
        // Opens for appending, so the lines written above stay. The block ends the stream's life,
        // and with it the file's use, before the file is opened again.
        TssCSVStream app(path, 32769); // appends to the file
        app.PutCsvLine({QStringLiteral("end")});
    }
    {
        TssCSVStream app(Path("new.csv"), 32769); // creates a missing file
        app.PutCsvLine({QStringLiteral("only")});
    }
    EXPECT_EQ(ReadFile(Path("new.csv")), QByteArray("only\r\n"));

    TssCSVStream in(path, 0);
    double d = -1;
    QString s1, s2;
    Currency c;
    // Fills four variables from the first four items and skips the rest of the line. The result is
    // still 8, the number of items on the line, so it can be larger than the number of variables.
    // The type of each pointer decides the conversion: the item 1 arrives as a double and True as
    // text.
    EXPECT_EQ(in.GetCsvLine({&d, &s1, &c, &s2}), 8);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(s1, QStringLiteral("True"));
    EXPECT_EQ(c, Currency(12.5));
    EXPECT_EQ(s2, QStringLiteral("2.5"));
    EXPECT_TRUE(in.IsEof() == false);
    EXPECT_EQ(in.GetCsvStr(), QStringLiteral("x,y"));
    EXPECT_EQ(in.GetCsvInt(), 7);
    EXPECT_EQ(in.GetCsvStr(), QString());
    // The three reads above took the items one by one; this ends their line, so that the next call
    // starts on the empty one.
    in.GetCsvEol();
    // The empty line: a variable without an item gets empty text.
    s1 = QStringLiteral("old");
    EXPECT_EQ(in.GetCsvLine({&s1}), 0);
    EXPECT_EQ(s1, QString());
    // A pointer to int is not among the supported targets, although GetCsvInt reads whole numbers.
    int unsupported = 0;
    EXPECT_EQ(CsvTestMessageOf<ECsvStreamError>([&] { in.GetCsvLine({&unsupported}); }), QStringLiteral("GetCsvLine:サポートされていない型です"));
    EXPECT_FALSE(in.IsEof()); // the refused call took no line
    EXPECT_EQ(in.GetCsvLine({&s1}), 1);
    EXPECT_EQ(s1, QStringLiteral("end"));
    EXPECT_TRUE(in.IsEof());
    EXPECT_EQ(CsvTestMessageOf<EInOutError>([&] { in.GetCsvLine({&s1}); }), CsvTestIo100);
    EXPECT_EQ(CsvTestMessageOf<EInOutError>([&] { in.GetCsvStr(); }), CsvTestIo100);
}

TEST_F(CsvTest, StreamReadsLfAndCrLfLinesAndStopsAtItsEnd)
{
    const QString path = Path("lines.csv");
    WriteFile(path, QByteArray("a,b\nc\r\nd\re,f,"));
    TssCSVStream in(path, 0);
    QList<QStringList> lines;
    while (!in.IsEof()) {
        // Six variables for lines of at most four items. The count returned is that of the line,
        // so a longer line than the array would make the range v to v + n run past its end.
        QString v[6];
        const int n = in.GetCsvLine({&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]});
        lines << QStringList(v, v + n);
    }
    // A lone CR is no line end here; as a control character it separates
    // items.
    const QList<QStringList> expected = {{"a", "b"}, {"c"}, {"d", "e", "f", ""}};
    EXPECT_EQ(lines, expected);
}

TEST_F(CsvTest, StreamModesAndOpenErrors)
{
    const QString path = Path("mode.csv");
    WriteFile(path, "old,line\r\n");
    {
        // Opening alone empties the file; nothing is written before the stream is destroyed.
        TssCSVStream out(path, 1); // empties the file
    }
    EXPECT_EQ(ReadFile(path), QByteArray());
    // The file exists, so the error comes from the mode itself. 32768 is refused alone, while
    // 32769 is the append mode used above.
    for (Word bad : {Word(2), Word(32768), Word(0xFFFF)})
        EXPECT_EQ(CsvTestMessageOf<ECsvStreamError>([&] { TssCSVStream s(path, bad); }), QStringLiteral("Mode Error")) << bad;
    // Reading needs an existing file, and error 2 means that the file was not found. Writing
    // creates a missing file but not a missing folder, which gives error 3, path not found.
    EXPECT_EQ(CsvTestMessageOf<EInOutError>([&] { TssCSVStream s(Path("none.csv"), 0); }), QStringLiteral("I/Oエラー (2)"));
    EXPECT_EQ(CsvTestMessageOf<EInOutError>([&] { TssCSVStream s(Path("nodir/x.csv"), 1); }), QStringLiteral("I/Oエラー (3)"));
}
