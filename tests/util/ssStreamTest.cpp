/*
 * Exercises the buffered streams against a counting memory stream or files in a temporary folder,
 * comparing bytes, positions, exception types and messages. TssStream keeps one buffer between
 * caller and target, so many tests check when data crosses it: the counters show calls to the
 * target, and the target's content is compared after a flush or after the stream is destroyed.
 * TssTextStream adds lines, tokens, numbers and Shift-JIS text, and TssFileStream adds opening by
 * path. A stream under test is therefore often given its own inner block, so that its pending
 * bytes are written before the result is read.
 */
#include "util/ssStream.h"

#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A memory stream that counts what reaches it, and can be told to refuse
// writes.
class StreamTestCounting : public TMemoryStream {
public:
    // Counts calls, not bytes, so a read that returns nothing at the end of the data is counted
    // too.
    int Read(void* Buffer, int Count) override
    {
        ++reads;
        return TMemoryStream::Read(Buffer, Count);
    }
    int Write(const void* Buffer, int Count) override
    {
        ++writes;
        if (writeLimit >= 0) {
            // A refusal is a short write, not an exception. With a limit of 3 and a Count of 10,
            // three bytes are passed on and the limit drops to 0; from then on nothing more is
            // accepted.
            const int n = std::min(Count, writeLimit);
            writeLimit -= n;
            return TMemoryStream::Write(Buffer, n);
        }
        return TMemoryStream::Write(Buffer, Count);
    }
    using TMemoryStream::Seek;
    // Overriding one Seek would hide the base class's other overloads, hence the using declaration
    // above. Only calls that come through this overload are counted.
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override
    {
        ++seeks;
        return TMemoryStream::Seek(Offset, Origin);
    }
    int reads = 0, writes = 0, seeks = 0;
    int writeLimit = -1; // bytes still accepted; -1: any
};

// Builds Shift-JIS test bytes from a UTF-8 literal, so the cases can stay readable while the
// streams see the bytes of a real file.
QByteArray StreamTestSjis(const char* utf8)
{
    return StringToAnsi(QString::fromUtf8(utf8));
}

// Returns the message of the E that f throws, so a test can compare exact text. An exception
// derived from E is caught as well, while an unrelated one passes through and fails the test. The
// fallback text makes a missing exception show up as a plain mismatch. E comes first so that
// callers name it and let F be deduced.
template <typename E, typename F>
QString StreamTestMessageOf(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder of its
// own, which QTemporaryDir removes afterwards.
class StreamTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper only;
        // the calling test carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadFile(const QString& path)
    {
        QFile f(path);
        // The marker keeps a file that can't be opened apart from one that exists but is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};


// ---- lines and characters --------------------------------------------------------

TEST_F(StreamTest, GetLineSplitsAtEveryLineEndAcrossBufferBoundaries)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // A line end closes the line before it and opens no new one at the end of the data, so
    // "ab\ncd\n" has two lines, not three. In the mixed case "\n\r" is two line ends and gives an
    // empty line between b and c, while "\r\r\n" is a CR followed by one CR LF pair.
    const Case cases[] = {
        {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"LF", "ab\ncd\n", {"ab", "cd"}},
        {"CR alone", "ab\rcd\r", {"ab", "cd"}},
        {"mixed and empty lines", "a\r\n\r\nb\n\rc\r\r\nd", {"a", "", "b", "", "c", "", "d"}},
        {"last line without end", "first\r\nlast", {"first", "last"}},
        {"only a line end", "\r\n", {""}},
        {"empty file", "", {}},
        {"Shift-JIS text", StreamTestSjis("日本語\r\n表示\r\n"), {QStringLiteral("日本語"), QStringLiteral("表示")}},
    };
    // Buffers of 1 to 4 bytes put every CR LF pair across a fill.
    for (int bufSize : {1, 2, 3, 4, 8192}) {
        for (const Case& c : cases) {
            StreamTestCounting mem;
            mem.SetData(c.bytes);
            TssTextStream s(&mem);
            // The size has to be set before the first read, because it is ignored once a buffer is
            // active.
            s.SetBuffSize(bufSize);
            QStringList got;
            // IsEof must already be true once the last line end is consumed. Otherwise the loop
            // would ask for one more line and GetLine would throw.
            while (!s.IsEof())
                got << s.GetLine();
            EXPECT_EQ(got, c.lines) << c.name << " buffer " << bufSize;
            EXPECT_EQ(StreamTestMessageOf<EStreamEOF>([&] { s.GetLine(); }), QStringLiteral("ファイル終端です"))
                << c.name << " buffer " << bufSize;
        }
    }
}

// A CR LF pair comes out as a single '\n', but a lone CR stays a CR. For "\r\r\n" the first CR is
// followed by another CR and is returned as it is; the second pairs with the LF, giving "\r\n" as
// two separate characters. With a buffer of 1 the stream must fetch the next byte before it can
// decide.
TEST_F(StreamTest, GetCharJoinsCrLfAndStopsAtTheEnd)
{
    struct Case {
        QByteArray bytes;
        QByteArray chars;
    };
    const Case cases[] = {
        {"a\r\nb", "a\nb"},
        {"a\rb", "a\rb"},
        {"\r", "\r"},
        {"\r\r\n", "\r\n"},
        {"\n\n", "\n\n"},
    };
    for (int bufSize : {1, 8192}) {
        for (const Case& c : cases) {
            StreamTestCounting mem;
            mem.SetData(c.bytes);
            TssTextStream s(&mem);
            s.SetBuffSize(bufSize);
            QByteArray got;
            while (!s.IsEof())
                got += s.GetChar();
            EXPECT_EQ(got, c.chars) << c.bytes.toStdString() << " buffer " << bufSize;
            EXPECT_THROW(s.GetChar(), EStreamEOF);
        }
    }
}

TEST_F(StreamTest, TokensAndNumbers)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray delimiters;
        QStringList tokens;
    };
    // An empty delimiter set splits at spaces, tabs and line ends. With "," given, the space
    // inside "a b" is kept, but a CR LF still ends a token. Runs of delimiters are skipped and
    // yield no empty tokens, so ",,a b" starts with "a b".
    const Case cases[] = {
        {"blanks", "  ab\tcd\r\n ef ", "", {"ab", "cd", "ef"}},
        {"commas", ",,a b,c\r\nd,", ",", {"a b", "c", "d"}},
        {"token is the very last byte", "ab x", "", {"ab", "x"}},
        {"single byte", "x", "", {"x"}},
        // 表 is 0x95 0x5C: its second byte is a backslash.
        {"trail byte equal to a delimiter", StreamTestSjis("表\\示"), "\\", {QStringLiteral("表"), QStringLiteral("示")}},
    };
    for (const Case& c : cases) {
        StreamTestCounting mem;
        mem.SetData(c.bytes);
        TssTextStream s(&mem);
        QStringList got;
        // The loop ends on the exception and not on IsEof, since trailing blanks can leave bytes
        // in the stream but no further token.
        for (;;) {
            try {
                got << s.GetToken(c.delimiters);
            } catch (const EStreamEOF&) {
                break;
            }
        }
        EXPECT_EQ(got, c.tokens) << c.name;
    }

    StreamTestCounting mem;
    // A leading $ marks hexadecimal: $1F is 1 * 16 + 15 = 31. The numbers are spread over spaces,
    // a tab and a line end to show that all of these separate them.
    mem.SetData("  12 -3\r\n$1F\t4.5 1e3\r\n");
    TssTextStream s(&mem);
    EXPECT_EQ(s.GetInteger(), 12);
    EXPECT_EQ(s.GetInteger(), -3);
    EXPECT_EQ(s.GetInteger(), 31);
    EXPECT_DOUBLE_EQ(s.GetFloat(), 4.5);
    EXPECT_DOUBLE_EQ(s.GetFloat(), 1000.0);
    EXPECT_THROW(s.GetInteger(), EStreamEOF); // only blanks left
    EXPECT_THROW(s.GetFloat(), EStreamEOF);

    // The whole token has to convert: "12x" is not read as 12, nor "1.5" as 1. The last value is
    // above 2147483647 and so doesn't fit a 32-bit integer.
    for (const char* bad : {"12x", "1.5", "--1", "99999999999"}) {
        StreamTestCounting m;
        m.SetData(bad);
        TssTextStream t(&m);
        EXPECT_THROW(t.GetInteger(), EConvertError) << bad;
    }
}

// ---- the buffer --------------------------------------------------------------------

TEST_F(StreamTest, ByteReadsCostOneUnderlyingReadPerBuffer)
{
    StreamTestCounting mem;
    // The pattern repeats every 26 bytes, which doesn't divide the 8192-byte buffer (8192 = 26 *
    // 315 + 2). A buffer delivered twice or out of step would therefore show in the comparison
    // below.
    QByteArray data(20000, 'x');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char('a' + i % 26);
    mem.SetData(data);
    TssStream s(&mem);
    QByteArray got;
    char c;
    while (s.Read(&c, 1) == 1)
        got += c;
    EXPECT_EQ(got, data);
    EXPECT_EQ(mem.reads, 4); // 8192 + 8192 + 3616, then the empty read at the end
    EXPECT_TRUE(s.IsEof());
}

TEST_F(StreamTest, SeekingBackInsideTheBufferReadsFromTheBuffer)
{
    StreamTestCounting mem;
    QByteArray data;
    for (int i = 0; i < 300; ++i)
        data += char(i);
    mem.SetData(data);
    TssStream s(&mem);
    char buf[100];
    ASSERT_EQ(s.Read(buf, 100), 100);
    // The first read has filled the buffer with all 300 bytes. Going back from 100 to 90 stays
    // inside it, so neither counter may move after this snapshot.
    const int reads = mem.reads, seeks = mem.seeks;
    EXPECT_EQ(s.Seek(std::int64_t(-10), soFromCurrent), 90);
    char again[10];
    ASSERT_EQ(s.Read(again, 10), 10);
    EXPECT_EQ(QByteArray(again, 10), data.mid(90, 10));
    EXPECT_EQ(mem.reads, reads);
    EXPECT_EQ(mem.seeks, seeks);
    EXPECT_EQ(s.Position(), 100);
}

TEST_F(StreamTest, SeekOriginsAndErrors)
{
    StreamTestCounting mem;
    mem.SetData("0123456789");
    TssStream s(&mem);
    struct Case {
        std::int64_t offset;
        Word origin;
        std::int64_t expected;
    };
    // The cases run in order on one stream, each starting where the last one ended: 4, then 4 + 2
    // = 6, then 10 - 3 = 7. A target before the start is clamped instead of refused, so 7 - 20
    // ends at 0. The last case must leave the position at 0, which the checks below depend on.
    const Case cases[] = {{4, 0, 4}, {2, 1, 6}, {-3, 2, 7}, {-20, 1, 0}, {0, 2, 10}, {-1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(s.Seek(c.offset, c.origin), c.expected) << c.offset << "/" << c.origin;
    EXPECT_EQ(StreamTestMessageOf<EStreamError>([&] { s.Seek(std::int64_t(0), Word(3)); }), QStringLiteral("Seek基準が不正です (3)"));
    EXPECT_EQ(s.Position(), 0);
    // Put back at the buffer's start.
    EXPECT_EQ(StreamTestMessageOf<EStreamError>([&] { s.PutBack('x'); }), QStringLiteral("Putback オーバーフロー"));
    char c;
    s.Read(&c, 1);
    // The byte just read makes room for one put back. The given character replaces it in the
    // buffer, so the next read yields 'Z' and not the original '0'.
    s.PutBack('Z');
    s.Read(&c, 1);
    EXPECT_EQ(c, 'Z');
}

TEST_F(StreamTest, WritingIntoAReadBufferKeepsTheBytesAroundIt)
{
    // Buffers of 4 make the change straddle two buffers.
    for (int bufSize : {4, 8192}) {
        const QString path = Path("mid.dat");
        WriteFile(path, "0123456789");
        {
            TssFileStream s(path, fmOpenReadWrite | fmShareExclusive);
            s.SetBuffSize(bufSize);
            char buf[3];
            ASSERT_EQ(s.Read(buf, 3), 3);
            ASSERT_EQ(s.Write("ABC", 3), 3);
            char next;
            // Reads directly after the write, with no Seek between. The stream must switch from
            // writing to reading by itself and go on at offset 6, past the three bytes it
            // replaced.
            ASSERT_EQ(s.Read(&next, 1), 1);
            EXPECT_EQ(next, '6') << bufSize;
            EXPECT_EQ(s.Size(), 10);
        }
        EXPECT_EQ(ReadFile(path), QByteArray("012ABC6789")) << bufSize;
    }
}

// Size, IsEof and a seek from the end must answer for the data as the caller sees it, including
// bytes the target has not received. The end of the data is thus kept apart from the position:
// after the overwrite the position is 7 but the size is still 10, and the flush must write all ten
// bytes.
TEST_F(StreamTest, LogicalSizeCountsUnwrittenBytes)
{
    StreamTestCounting mem;
    TssStream s(&mem);
    s.Write("0123456789", 10);
    EXPECT_EQ(mem.writes, 0);
    EXPECT_EQ(s.Size(), 10);
    // Back inside the buffer, overwrite two bytes: the data still ends at 10.
    EXPECT_EQ(s.Seek(std::int64_t(5), soFromBeginning), 5);
    s.Write("ab", 2);
    EXPECT_EQ(s.Position(), 7);
    EXPECT_EQ(s.Size(), 10);
    EXPECT_FALSE(s.IsEof());
    EXPECT_EQ(s.Seek(std::int64_t(0), soFromEnd), 10);
    EXPECT_TRUE(s.IsEof());
    ASSERT_TRUE(s.FlushBuffer());
    EXPECT_EQ(mem.Data(), QByteArray("01234ab789"));
}

TEST_F(StreamTest, FlushAfterSeekingBackKeepsThePosition)
{
    StreamTestCounting mem;
    TssStream s(&mem);
    s.Write("0123456789", 10);
    s.Seek(std::int64_t(4), soFromBeginning);
    // Ten bytes are pending while the position is 4, so the flush moves the target to 10. The
    // stream has to return to 4 afterwards, or the X would be appended instead of replacing the
    // '4'.
    s.FlushBuffer();
    EXPECT_EQ(s.Position(), 4);
    s.Write("X", 1);
    s.FlushBuffer();
    EXPECT_EQ(mem.Data(), QByteArray("0123X56789"));
}

TEST_F(StreamTest, WriteFailuresRaise)
{
    StreamTestCounting mem;
    mem.writeLimit = 3;
    {
        TssStream s(&mem);
        s.Write("0123456789", 10);
        // The target takes 3 of the 10 bytes. Writing only part of the buffer counts as a failure,
        // just like writing nothing.
        EXPECT_EQ(StreamTestMessageOf<EWriteError>([&] { s.FlushBuffer(); }), QStringLiteral("出力時にエラー発生"));
    }
    StreamTestCounting mem2;
    mem2.writeLimit = 0;
    TssStream s2(&mem2);
    s2.Write("abc", 3);
    // Offset 100 lies outside the buffer, so the pending bytes must go out before the move. Their
    // failure is reported as a seek error, not with the message of a failed flush.
    EXPECT_EQ(StreamTestMessageOf<EStreamError>([&] { s2.Seek(std::int64_t(100), soFromBeginning); }), QStringLiteral("シークエラー"));
    // A full buffer is written at once, so the failure shows at that write.
    StreamTestCounting mem3;
    mem3.writeLimit = 0;
    TssStream s3(&mem3);
    s3.SetBuffSize(4);
    EXPECT_THROW(s3.Write("0123", 4), EWriteError);
}

TEST_F(StreamTest, EventsFireAfterEachFillAndFlush)
{
    StreamTestCounting mem;
    mem.SetData(QByteArray(10, 'x'));
    TssStream s(&mem);
    s.SetBuffSize(4);
    int fills = 0, flushes = 0;
    s.OnFillBuffer = [&](TObject* sender) {
        EXPECT_EQ(sender, &s);
        ++fills;
    };
    s.OnFlushBuffer = [&](TObject*) { ++flushes; };
    char buf[10];
    EXPECT_EQ(s.Read(buf, 10), 10);
    // Ten bytes through a buffer of 4 take fills of 4, 4 and 2. The request is then satisfied, so
    // no further fill is tried.
    EXPECT_EQ(fills, 3);
    s.Seek(std::int64_t(0), soFromEnd);
    // The last fill left the buffer covering offsets 8 to 11 with two bytes in it. Here "ab"
    // completes and flushes it, and "cde" starts the next one.
    s.Write("abcde", 5); // one full buffer flushed, three bytes pending
    EXPECT_EQ(flushes, 1);
    s.SetBuffSize(64); // ignored: a buffer is active
    EXPECT_EQ(s.BuffSize(), 4);
}

// ---- files ---------------------------------------------------------------------------

TEST_F(StreamTest, TextWritingInShiftJisWithCrLf)
{
    const QString path = Path("out.txt");
    {
        TssTextStream s(path, fmCreate);
        // A '\n' given to PutChar is written as CR LF, which is why the expected bytes begin with
        // a line end.
        s.PutChar('\n').PutChar('x').PutChar(QChar(u'表'));
        s.PutString(QStringLiteral("日本")).PutSpace().PutTab().PutEndOfLine();
        s.PutLine(QStringLiteral("行")).PutInteger(-42).PutSpace().PutFloat(0.00001).PutSpace().PutFloat(2.5);
        // PutPChar copies its bytes without conversion, and a null pointer writes nothing.
        s.PutEndOfLine().PutPChar("raw\x82\xa0").PutPChar(nullptr);
        s.FormatLn(QStringLiteral("%d件 %s"), {3, QStringLiteral("済")});
        s.Format(QStringLiteral("[%s]"), {QStringLiteral("a")});
    }
    const QByteArray expected = QByteArray("\r\nx") + StreamTestSjis("表日本") + " \t\r\n" + StreamTestSjis("行") + "\r\n-42 1E-5 2.5\r\nraw\x82\xa0" +
        StreamTestSjis("3件 済") + "\r\n[a]";
    EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(StreamTest, WriteArgsSeparatesValuesButNotCharacters)
{
    class StreamTestObject : public TObject {
    } obj;
    StreamTestCounting mem;
    {
        TssTextStream s(&mem);
        double d = 0.5;
        // A space follows each value except a character: 'c', u'あ' and 2.5 run together, while 2.5
        // and 12.25 are separated. A pointer to a double is written as the number it points to.
        s.WriteArgsLn({1, true, 'c', u'あ', 2.5, Currency(12.25), QStringLiteral("日本"), QByteArray("by"), TVarRec::PChar("pc"),
                       &obj, QVariant(7), &d, false, (long long)9});
    }
    const QByteArray expected = QByteArray("1 True c") + StreamTestSjis("あ") + "2.5 12.25 " + StreamTestSjis("日本") +
        " by pc (StreamTestObject) 7 0.5 False 9\r\n";
    const QByteArray got = mem.Data();
    // The object's class name is the local class's name.
    EXPECT_EQ(got.left(expected.indexOf('(')), expected.left(expected.indexOf('(')));
    // A class local to a function may be named with its enclosing scope, so only the end of the
    // name is compared and the text is checked in pieces around it.
    EXPECT_TRUE(got.contains("StreamTestObject)")) << got.toStdString();
    EXPECT_TRUE(got.endsWith(" 7 0.5 False 9\r\n")) << got.toStdString();
}

// File-scope classes, so the runtime names them without a scope.
class WriteArgsProbe : public TObject {
};
class WriteArgsProbeChild : public WriteArgsProbe {
};

TEST_F(StreamTest, WriteArgsWritesEachKindOfArgument)
{
    WriteArgsProbeChild child;
    // The static type is TObject, so the expected child name can only come from the object's
    // runtime type.
    TObject* asBase = &child;
    // Objects are written in parentheses and classes without. A null PChar writes no text but
    // still gets its separator, hence the two spaces in "z  1". Each row holds a function because
    // the argument list has to be built inside the call.
    const struct {
        const char* kind;
        std::function<void(TssTextStream&)> write;
        QByteArray expected;
    } cases[] = {
        {"integer", [](TssTextStream& s) { s.WriteArgs({-7}); }, "-7"},
        {"int64", [](TssTextStream& s) { s.WriteArgs({(long long)5000000000}); }, "5000000000"},
        {"boolean", [](TssTextStream& s) { s.WriteArgs({true, false}); }, "True False"},
        {"character, no space after", [](TssTextStream& s) { s.WriteArgs({'a', 'b', 1}); }, "ab1"},
        {"float", [](TssTextStream& s) { s.WriteArgs({0.00001}); }, "1E-5"},
        {"currency", [](TssTextStream& s) { s.WriteArgs({Currency(3.5)}); }, "3.5"},
        {"string", [](TssTextStream& s) { s.WriteArgs({QStringLiteral("ab"), QByteArray("cd")}); }, "ab cd"},
        {"zero-terminated", [](TssTextStream& s) { s.WriteArgs({TVarRec::PChar("z"), TVarRec::PChar(nullptr), 1}); }, "z  1"},
        {"object by its runtime class", [&](TssTextStream& s) { s.WriteArgs({asBase}); }, "(WriteArgsProbeChild)"},
        {"nil object", [](TssTextStream& s) { s.WriteArgs({static_cast<TObject*>(nullptr)}); }, "(nil)"},
        {"class", [](TssTextStream& s) { s.WriteArgs({typeid(WriteArgsProbe)}); }, "WriteArgsProbe"},
        {"class among values", [](TssTextStream& s) { s.WriteArgs({1, typeid(WriteArgsProbeChild), 'x', typeid(WriteArgsProbe)}); },
         "1 WriteArgsProbeChild xWriteArgsProbe"},
        {"class, not object, of the same type", [&](TssTextStream& s) { s.WriteArgs({typeid(WriteArgsProbe), asBase}); },
         "WriteArgsProbe (WriteArgsProbeChild)"},
        {"variant", [](TssTextStream& s) { s.WriteArgs({QVariant(QStringLiteral("v"))}); }, "v"},
        {"empty list", [](TssTextStream& s) { s.WriteArgs({}); }, ""},
    };
    for (const auto& c : cases) {
        StreamTestCounting mem;
        {
            // Destroying the stream hands its buffer to mem, so Data() is read only after this
            // block.
            TssTextStream s(&mem);
            c.write(s);
        }
        EXPECT_EQ(mem.Data(), c.expected) << c.kind;
    }
}

TEST_F(StreamTest, AppendingALineToAnExistingLog)
{
    const QString path = Path("trace.log");
    WriteFile(path, "first\r\n");
    {
        TssTextStream s(path, fmOpenReadWrite | fmShareDenyWrite);
        // An opened file starts at offset 0, so without this seek the new line would overwrite the
        // old one. The offset 7 is "first" plus CR LF.
        EXPECT_EQ(s.Seek(std::int64_t(0), soFromEnd), 7);
        s.PutLine(QStringLiteral("second"));
    }
    EXPECT_EQ(ReadFile(path), QByteArray("first\r\nsecond\r\n"));
    // And read back line by line until the end.
    TssTextStream r(path, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(r.GetLine(), QStringLiteral("first"));
    EXPECT_EQ(r.GetLine(), QStringLiteral("second"));
    EXPECT_TRUE(r.IsEof());
}

TEST_F(StreamTest, FileOpenErrorsCarryTheWindowsCode)
{
    WriteFile(Path("busy.ini"), "x=1\r\n");
    struct Case {
        const char* name;
        QString path;
        Word mode;
        int code;
    };
    const Case cases[] = {
        {"missing file", Path("none.ini"), Word(fmOpenRead), ERROR_FILE_NOT_FOUND},
        {"missing folder", Path("nodir/none.ini"), Word(fmOpenRead), ERROR_PATH_NOT_FOUND},
        {"create in missing folder", Path("nodir/new.ini"), fmCreate, ERROR_PATH_NOT_FOUND},
        {"create exclusive over a file", Path("busy.ini"), Word(fmCreate | fmExclusive), ERROR_FILE_EXISTS},
    };
    for (const Case& c : cases) {
        // Reaching ADD_FAILURE means the open succeeded. Failed opens and failed creates are both
        // caught here as EFileStreamError; the checks after the loop tell the two classes apart.
        try {
            TssFileStream s(c.path, c.mode);
            ADD_FAILURE() << c.name;
        } catch (const EFileStreamError& e) {
            EXPECT_EQ(e.ErrorCode, c.code) << c.name;
            EXPECT_TRUE(e.Message().contains(c.path)) << c.name;
        }
    }
    EXPECT_THROW(TssFileStream(Path("nodir/new.ini"), fmCreate), EFCreateError);
    EXPECT_THROW(TssFileStream(Path("none.ini"), fmOpenRead), EFOpenError);
    // A folder of the name never opens as a file (reading it would only
    // ever fail, and a reader waiting for its end would wait for ever).
    QDir().mkpath(Path("folder.ini"));
    EXPECT_THROW(TssFileStream(Path("folder.ini"), fmOpenRead), EFOpenError);
}

TEST_F(StreamTest, SharingModesExcludeOtherOpens)
{
    const QString path = Path("shared.ini");
    WriteFile(path, "keep\r\n");
    // Tries an open and closes it again at once, as f is local, so one probe can't block the next.
    // A refusal counts only if it carries the sharing error; any other code fails the test.
    auto opens = [&](Word mode) {
        try {
            TFileStream f(path, mode);
            return true;
        } catch (const EFileStreamError& e) {
            EXPECT_EQ(e.ErrorCode, ERROR_SHARING_VIOLATION);
            return false;
        }
    };
    {
        TFileStream reader(path, fmOpenRead | fmShareDenyWrite);
        EXPECT_TRUE(opens(fmOpenRead | fmShareDenyWrite)) << "readers share";
        EXPECT_TRUE(opens(fmOpenRead | fmShareDenyNone));
        EXPECT_FALSE(opens(fmCreate)) << "no writer while read";
        EXPECT_FALSE(opens(fmOpenReadWrite | fmShareExclusive));
    }
    // The sharing check has to come before the file is truncated, or the refused fmCreate above
    // would have destroyed the reader's data.
    EXPECT_EQ(ReadFile(path), QByteArray("keep\r\n")) << "a refused create does not empty the file";
    {
        TFileStream writer(path, fmCreate | fmShareExclusive);
        // A reader that denies writing conflicts with the writer already there. One that denies
        // nothing is let in, even though the writer asked for exclusive use.
        EXPECT_FALSE(opens(fmOpenRead | fmShareDenyWrite));
        EXPECT_TRUE(opens(fmOpenRead | fmShareDenyNone));
    }
    EXPECT_TRUE(opens(fmCreate)) << "free again once closed";
}

TEST_F(StreamTest, DestroyWritesPendingBytes)
{
    const QString path = Path("records.dat");
    {
        TssFileStream s(path, fmCreate);
        // Fifteen characters and the closing zero byte fill the 16 bytes. A thousand records make
        // 16000 bytes, more than one 8192-byte buffer, so the rest is still pending when the
        // stream is destroyed. The comparison below passes the length 16 to include the zero byte.
        const char record[16] = "0123456789ABCDE";
        for (int i = 0; i < 1000; ++i)
            s.Write(record, 16);
    }
    const QByteArray data = ReadFile(path);
    EXPECT_EQ(data.size(), 16000);
    EXPECT_EQ(data.right(16), QByteArray("0123456789ABCDE", 16));
}
