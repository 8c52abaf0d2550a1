#include "util/ssIniFile.h"

#include "platform/win/Folders.h"
#include "platform/win/WinTestChild.h"
#include "util/ssOSVer.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray IniTestBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString IniTestText(const QString& path)
{
    return AnsiToString(IniTestBytes(path));
}

void IniTestPutBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void IniTestPut(const QString& path, const QString& text)
{
    IniTestPutBytes(path, StringToAnsi(text));
}

QStringList IniTestList(TStrings& l)
{
    return l.ToStringList();
}

// Files may not grow beyond Bytes while the object lives: writes fail the
// way a full disk fails them.
class IniTestFileSizeLimit {
public:
    explicit IniTestFileSizeLimit(rlim_t Bytes)
    {
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FSaved);
        struct rlimit l = FSaved;
        l.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~IniTestFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    struct rlimit FSaved;
    void (*FOldHandler)(int);
};

} // namespace

class ssIniFileTest : public ::testing::Test {
protected:
    QTemporaryDir FDir;
    QString Path(const char* name = "test.ini") const { return FDir.filePath(QString::fromLatin1(name)); }
    QStringList Entries() const { return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

// Edits leave every other line as it was: comments, blank lines, order;
// lines end in CR LF once written.
TEST_F(ssIniFileTest, EditsKeepTheLayout)
{
    using Edit = std::function<void(TssIniFile&)>;
    struct Row {
        const char* what;
        std::optional<QString> before;
        Edit edit;
        QString after;
    };
    const Row rows[] = {
        {"leading comments stay before the first header", QStringLiteral("; head\r\n# note\r\n\r\n[A]\r\nk=1\r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2")); },
         QStringLiteral("; head\r\n# note\r\n\r\n[A]\r\nk=2\r\n")},
        {"a new key goes before the blank lines that end the section",
         QStringLiteral("[A]\r\nk=1\r\n\r\n\r\n[B]\r\nx=1\r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("v")); },
         QStringLiteral("[A]\r\nk=1\r\nn=v\r\n\r\n\r\n[B]\r\nx=1\r\n")},
        {"a new key goes after a comment", QStringLiteral("[A]\r\n; c\r\n\r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("v")); },
         QStringLiteral("[A]\r\n; c\r\nn=v\r\n\r\n")},
        {"a new section goes at the end, names and values trimmed", QStringLiteral("[A]\r\nk=1\r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral(" New "), QStringLiteral(" n "), QStringLiteral("  v  ")); },
         QStringLiteral("[A]\r\nk=1\r\n[New]\r\nn=v\r\n")},
        {"names match regardless of case and blanks", QStringLiteral("[CONTROL]\r\nKey=1\r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral(" control "), QStringLiteral(" key "), QStringLiteral("2")); },
         QStringLiteral("[CONTROL]\r\nKey=2\r\n")},
        {"the first of two sections of one name", QStringLiteral("[A]\r\nk=1\r\n[a]\r\nk=2\r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("3")); },
         QStringLiteral("[A]\r\nk=3\r\n[a]\r\nk=2\r\n")},
        {"values are stored as written", QStringLiteral("[A]\r\nq=\" x \"\r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("'y'")); },
         QStringLiteral("[A]\r\nq=\" x \"\r\nn='y'\r\n")},
        {"lines are trimmed", QStringLiteral("  [A]  \r\n  k =  1  \r\n   ; c  \r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("2")); },
         QStringLiteral("[A]\r\nk=1\r\n; c\r\nj=2\r\n")},
        {"LF and lone CR read, CR LF written", QStringLiteral("[A]\nk=1\rj=2\r\n\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("3")); },
         QStringLiteral("[A]\r\nk=3\r\nj=2\r\n\r\n")},
        {"a last line without line end", QStringLiteral("[A]\r\nk=1"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("2")); },
         QStringLiteral("[A]\r\nk=1\r\nj=2\r\n")},
        {"an empty header and lines without a key name stay", QStringLiteral("[]\r\n[A]\r\n[ ]\r\n=v\r\nplain text\r\nk=1\r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2")); },
         QStringLiteral("[]\r\n[A]\r\n[ ]\r\n=v\r\nplain text\r\nk=2\r\n")},
        {"a key without a name is written like any other", QStringLiteral("[A]\r\nk=1\r\n\r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("  "), QStringLiteral("v")); },
         QStringLiteral("[A]\r\nk=1\r\n=v\r\n\r\n")},
        {"a key without a name updates the first such line", QStringLiteral("[A]\r\n=v\r\n=w\r\n"),
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QString(), QStringLiteral("x")); },
         QStringLiteral("[A]\r\n=x\r\n=w\r\n")},
        {"a missing file is made", std::nullopt,
         [](TssIniFile& f) { f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1")); },
         QStringLiteral("[A]\r\nk=1\r\n")},
        {"delete a key", QStringLiteral("[A]\r\nk=1\r\nj=2\r\n"),
         [](TssIniFile& f) { f.DeleteKey(QStringLiteral("a"), QStringLiteral("K")); }, QStringLiteral("[A]\r\nj=2\r\n")},
        {"erase the second of three sections",
         QStringLiteral("[A]\r\na=1\r\n\r\n[B]\r\n; about B\r\nb=2\r\n\r\n; more\r\n[C]\r\nc=3\r\n"),
         [](TssIniFile& f) { f.EraseSection(QStringLiteral("b")); },
         QStringLiteral("[A]\r\na=1\r\n\r\n; about B\r\n; more\r\n[C]\r\nc=3\r\n")},
        {"erase the first section: its comments stay at the top", QStringLiteral("[A]\r\n; keep\r\na=1\r\n[B]\r\nb=2\r\n"),
         [](TssIniFile& f) { f.EraseSection(QStringLiteral("A")); }, QStringLiteral("; keep\r\n[B]\r\nb=2\r\n")},
        {"erase the first section without comments", QStringLiteral("[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"),
         [](TssIniFile& f) { f.EraseSection(QStringLiteral("A")); }, QStringLiteral("[B]\r\nb=2\r\n")},
        {"erase after the unnamed section", QStringLiteral("; top\r\n[A]\r\n; a\r\na=1\r\n"),
         [](TssIniFile& f) { f.EraseSection(QStringLiteral("A")); }, QStringLiteral("; top\r\n; a\r\n")},
    };
    for (const Row& r : rows) {
        QFile::remove(Path());
        if (r.before)
            IniTestPut(Path(), *r.before);
        {
            TssIniFile f(Path());
            r.edit(f);
            EXPECT_TRUE(f.IsEditing()) << r.what;
            f.UpdateFile();
            EXPECT_FALSE(f.IsEditing()) << r.what;
        }
        EXPECT_EQ(IniTestText(Path()), r.after) << r.what;
    }
}

// Operations that change nothing leave the image unedited and the file
// untouched.
TEST_F(ssIniFileTest, NoChangeNoWrite)
{
    const QString text = QStringLiteral("[A]\nk=1\n");
    IniTestPut(Path(), text);
    {
        TssIniFile f(Path());
        f.DeleteKey(QStringLiteral("A"), QStringLiteral("missing"));
        f.DeleteKey(QStringLiteral("Missing"), QStringLiteral("k"));
        f.EraseSection(QStringLiteral("Missing"));
        EXPECT_FALSE(f.IsEditing());
    }
    EXPECT_EQ(IniTestText(Path()), text);
}

// Values read without one pair of enclosing quotes; a missing section or
// key gives the default, an empty value does not.
TEST_F(ssIniFileTest, ReadingValues)
{
    IniTestPut(Path(), QStringLiteral("; comment\r\n[Control]\r\nPlain =  value  \r\nDq=\" a b \"\r\nSq='c d'\r\n"
                                      "Single='\r\nMixed=\"x'\r\nInner='\"y\"'\r\nEmptyDq=\"\"\r\nEmpty=\r\n"
                                      "DupKey=first\r\nDupKey=second\r\n[control]\r\nPlain=second section\r\n"
                                      "[日本語]\r\n名前=髙﨑～①\r\n"));
    TssIniFile f(Path());
    struct Row {
        QString section, ident, expected;
    };
    const Row rows[] = {
        {QStringLiteral("Control"), QStringLiteral("Plain"), QStringLiteral("value")},
        {QStringLiteral(" control "), QStringLiteral(" PLAIN "), QStringLiteral("value")},
        {QStringLiteral("Control"), QStringLiteral("Dq"), QStringLiteral(" a b ")},
        {QStringLiteral("Control"), QStringLiteral("Sq"), QStringLiteral("c d")},
        {QStringLiteral("Control"), QStringLiteral("Single"), QStringLiteral("'")},
        {QStringLiteral("Control"), QStringLiteral("Mixed"), QStringLiteral("\"x'")},
        {QStringLiteral("Control"), QStringLiteral("Inner"), QStringLiteral("\"y\"")},
        {QStringLiteral("Control"), QStringLiteral("EmptyDq"), QString()},
        {QStringLiteral("Control"), QStringLiteral("Empty"), QString()},
        {QStringLiteral("Control"), QStringLiteral("DupKey"), QStringLiteral("first")},
        {QStringLiteral("Control"), QStringLiteral("Missing"), QStringLiteral("default")},
        {QStringLiteral("Nope"), QStringLiteral("Plain"), QStringLiteral("default")},
        {QStringLiteral("日本語"), QStringLiteral("名前"), QStringLiteral("髙﨑～①")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(f.ReadString(r.section, r.ident, QStringLiteral("default")), r.expected)
            << r.section.toStdString() << "/" << r.ident.toStdString();

    TStringList l;
    f.ReadSection(QStringLiteral("CONTROL"), &l);
    EXPECT_EQ(IniTestList(l), QStringList({"Plain", "Dq", "Sq", "Single", "Mixed", "Inner", "EmptyDq", "Empty", "DupKey", "DupKey"}));
    f.ReadSections(&l);
    EXPECT_EQ(IniTestList(l), QStringList({"Control", "control", "日本語"}));
    f.ReadSectionValues(QStringLiteral("Control"), &l);
    EXPECT_EQ(IniTestList(l), QStringList({"Plain=value", "Dq=\" a b \"", "Sq='c d'", "Single='", "Mixed=\"x'",
                                           "Inner='\"y\"'", "EmptyDq=\"\"", "DupKey=first", "DupKey=second"}));
    f.ReadSection(QStringLiteral("Missing"), &l);
    EXPECT_EQ(l.Count(), 0);

    EXPECT_TRUE(f.SectionExists(QStringLiteral("CONTROL")));
    EXPECT_FALSE(f.SectionExists(QStringLiteral("Missing")));
    EXPECT_TRUE(f.EntryExists(QStringLiteral("Control"), QStringLiteral("empty")));
    EXPECT_FALSE(f.EntryExists(QStringLiteral("Control"), QStringLiteral("Missing")));
    EXPECT_FALSE(f.ValueExists(QStringLiteral("Control"), QStringLiteral("Empty")));
    EXPECT_FALSE(f.ValueExists(QStringLiteral("Control"), QStringLiteral("EmptyDq")));
    EXPECT_TRUE(f.ValueExists(QStringLiteral("Control"), QStringLiteral("Plain")));
    EXPECT_FALSE(f.IsEditing());

    // Old style: the values of ReadSectionValues lose enclosing double
    // quotes (only those).
    TssIniFile old(Path(), true);
    old.ReadSectionValues(QStringLiteral("Control"), &l);
    EXPECT_EQ(IniTestList(l), QStringList({"Plain=value", "Dq= a b ", "Sq='c d'", "Single='", "Mixed=\"x'",
                                           "Inner='\"y\"'", "EmptyDq=", "DupKey=first", "DupKey=second"}));
}

// A line is a key line whenever it holds "=" and does not begin with ";":
// the key is what stands before the first "=", even when that is nothing.
// Such a line is listed and read like any key and written back as a key
// line (trimmed, as every key line is).
TEST_F(ssIniFileTest, AKeyLineMayHaveAnEmptyKey)
{
    struct Row {
        QString line;
        QStringList keys, values;
        QString ident, read, written;
    };
    const Row rows[] = {
        {QStringLiteral("=x"), {QString()}, {QStringLiteral("=x")}, QString(), QStringLiteral("x"), QStringLiteral("=x")},
        {QStringLiteral(" = x"), {QString()}, {QStringLiteral("=x")}, QString(), QStringLiteral("x"), QStringLiteral("=x")},
        {QStringLiteral("="), {QString()}, {}, QString(), QString(), QStringLiteral("=")},
        {QStringLiteral("a=b"), {QStringLiteral("a")}, {QStringLiteral("a=b")}, QStringLiteral("a"), QStringLiteral("b"),
         QStringLiteral("a=b")},
        {QStringLiteral(";c=d"), {}, {}, QString(), QStringLiteral("default"), QStringLiteral(";c=d")},
        {QStringLiteral(";c"), {}, {}, QString(), QStringLiteral("default"), QStringLiteral(";c")},
        {QStringLiteral("[s]"), {}, {}, QString(), QStringLiteral("default"), QStringLiteral("[s]")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line.toStdString());
        IniTestPut(Path(), r.line + QStringLiteral("\r\n[T]\r\nz=1\r\n"));
        {
            TssIniFile f(Path());
            TStringList l;
            f.ReadSection(QString(), &l);
            EXPECT_EQ(IniTestList(l), r.keys);
            f.ReadSectionValues(QString(), &l);
            EXPECT_EQ(IniTestList(l), r.values);
            EXPECT_EQ(f.ReadString(QString(), r.ident, QStringLiteral("default")), r.read);
            EXPECT_EQ(f.EntryExists(QString(), r.ident), !r.keys.isEmpty());
            // A key of another section does not see the line.
            EXPECT_EQ(f.ReadString(QStringLiteral("T"), QString(), QStringLiteral("default")), QStringLiteral("default"));
            f.WriteString(QStringLiteral("T"), QStringLiteral("z"), QStringLiteral("2"));
        }
        EXPECT_EQ(IniTestText(Path()), r.written + QStringLiteral("\r\n[T]\r\nz=2\r\n"));
    }
}

// Code page 932 text goes through unchanged; a character the code page does
// not have is stored as "?", and reads back as the file holds it.
TEST_F(ssIniFileTest, CodePage932)
{
    const QByteArray original = StringToAnsi(QStringLiteral("[取引先]\r\n名称=髙﨑商店～①\r\n; 半角ｶﾅ\r\n"));
    IniTestPutBytes(Path(), original);
    {
        TssIniFile f(Path());
        f.WriteString(QStringLiteral("取引先"), QStringLiteral("記号"), QStringLiteral("aʃb"));
        EXPECT_EQ(f.ReadString(QStringLiteral("取引先"), QStringLiteral("記号"), QString()), QStringLiteral("a?b"));
    }
    EXPECT_EQ(IniTestBytes(Path()), original + StringToAnsi(QStringLiteral("記号=a?b\r\n")));
}

// Reading and writing back gives every byte of the values, the control
// bytes among them, beside the bytes that only Windows assigns or not; a
// DEL at the end of a value is part of it. Characters that the code page
// holds in two byte forms (ED40 and FA5C are both 纊, 8790 and 81E0 both ≒)
// keep the form they were read in while their part of the line is
// unchanged, also when the same value is written again.
TEST_F(ssIniFileTest, ValuesComeBackByteForByte)
{
    const QByteArray original("; \x87\x90\r\n[\xED\x40]\r\ndup=\xED\x40\x87\x90\r\n[A]\r\nwin=\xFF\x7F\r\n"
                              "ctl=a\x1A" "b\x1C" "c\x7F\r\nmix=\x82\xA0\x1A\xFD\x7F\r\nsame=\xED\x40\r\nchanged=\xED\x40\r\n");
    IniTestPutBytes(Path(), original);
    {
        TssIniFile f(Path());
        EXPECT_EQ(f.ReadString(QStringLiteral("A"), QStringLiteral("win"), QString()), QString() + QChar(0xF8F3) + QChar(0x7F));
        EXPECT_EQ(f.ReadString(QStringLiteral("A"), QStringLiteral("ctl"), QString()),
                  QStringLiteral("a\x1A" "b\x1C" "c\x7F"));
        EXPECT_EQ(f.ReadString(QStringLiteral("纊"), QStringLiteral("dup"), QString()), QStringLiteral("纊≒"));
        f.WriteString(QStringLiteral("A"), QStringLiteral("same"), QStringLiteral("纊"));
        f.WriteString(QStringLiteral("A"), QStringLiteral("changed"), QStringLiteral("纊纊"));
        f.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("1"));
    }
    QByteArray expected = original;
    expected.replace("changed=\xED\x40", "changed=\xFA\x5C\xFA\x5C");
    EXPECT_EQ(IniTestBytes(Path()), expected + QByteArray("new=1\r\n"));
}

// A failed write raises, keeps the changes and leaves the old file whole;
// the next write succeeds.
TEST_F(ssIniFileTest, AFailedWriteLosesNothing)
{
    // The folder does not exist yet.
    const QString inMissing = FDir.filePath(QStringLiteral("later/test.ini"));
    {
        TssIniFile f(inMissing);
        f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
        try {
            f.UpdateFile();
            ADD_FAILURE() << "no error";
        } catch (const EssIniError& e) {
            EXPECT_EQ(e.ErrorCode, 9000);
            EXPECT_TRUE(e.Message().contains(inMissing));
        }
        EXPECT_TRUE(f.IsEditing());
        ASSERT_TRUE(QDir().mkpath(FDir.filePath(QStringLiteral("later"))));
        f.UpdateFile();
        EXPECT_FALSE(f.IsEditing());
    }
    EXPECT_EQ(IniTestText(inMissing), QStringLiteral("[A]\r\nk=1\r\n"));

    // The disk fills up in the middle of the write.
    QString big = QStringLiteral("[A]\r\n");
    for (int i = 0; i < 50; ++i)
        big += QStringLiteral("key%1=value %1\r\n").arg(i);
    IniTestPut(Path(), big);
    const QByteArray before = IniTestBytes(Path());
    TssIniFile f(Path());
    f.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("x"));
    {
        IniTestFileSizeLimit full(64);
        EXPECT_THROW(f.UpdateFile(), EssIniError);
    }
    EXPECT_TRUE(f.IsEditing());
    EXPECT_EQ(IniTestBytes(Path()), before);
    EXPECT_EQ(Entries(), QStringList({"test.ini"})); // no temporary file left
    f.UpdateFile();
    EXPECT_EQ(f.ReadString(QStringLiteral("A"), QStringLiteral("key49"), QString()), QStringLiteral("value 49"));
    EXPECT_TRUE(IniTestText(Path()).endsWith(QStringLiteral("key49=value 49\r\nnew=x\r\n")));
}

// Bytes that are no code page 932 text are read on: every key reads
// without an error, a change is written, and every line the change did not
// touch keeps its bytes.
TEST_F(ssIniFileTest, BytesThatAreNoTextAreReadOnAndKeptOnWriteBack)
{
    const QByteArray stray("; \x81\x20note\r\n[A]\r\nk=\x81\r\nj=1\r\nm=a\x81\r\n");
    IniTestPutBytes(Path(), stray);
    {
        TssIniFile f(Path());
        EXPECT_EQ(f.ReadString(QStringLiteral("A"), QStringLiteral("j"), QString()), QStringLiteral("1"));
        EXPECT_TRUE(f.ReadString(QStringLiteral("A"), QStringLiteral("m"), QString()).startsWith(u'a'));
        EXPECT_FALSE(f.LoadFailed());
        EXPECT_TRUE(f.HoldsStrayBytes());
        f.WriteString(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("2"));
        f.UpdateFile();
        EXPECT_FALSE(f.IsEditing());
    }
    QByteArray expected = stray;
    expected.replace("j=1", "j=2");
    EXPECT_EQ(IniTestBytes(Path()), expected);
}

// A file that failed to load is never written back, neither by UpdateFile
// nor when the object goes; a later Lock reads it afresh.
TEST_F(ssIniFileTest, AFileThatFailedToLoadIsNeverWrittenBack)
{
    // The file cannot be opened: another process writes it in place.
    IniTestPut(Path(), QStringLiteral("[A]\r\nkeep=me\r\n"));
    {
        TssIniFile gone(Path());
        TFileStream writer(Path(), fmOpenReadWrite);
        EXPECT_THROW(gone.ReadString(QStringLiteral("A"), QStringLiteral("keep"), QString()), EFOpenError);
        gone.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("1"));
        EXPECT_TRUE(gone.IsEditing());
    }
    EXPECT_EQ(IniTestText(Path()), QStringLiteral("[A]\r\nkeep=me\r\n"));
    TssIniFile f(Path());
    {
        TFileStream writer(Path(), fmOpenReadWrite);
        try {
            f.ReadString(QStringLiteral("A"), QStringLiteral("keep"), QString());
            ADD_FAILURE() << "no error";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.ErrorCode, ERROR_SHARING_VIOLATION);
        }
    }
    f.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("1"));
    EXPECT_THROW(f.UpdateFile(), EssIniError);
    EXPECT_EQ(IniTestText(Path()), QStringLiteral("[A]\r\nkeep=me\r\n"));
    ASSERT_TRUE(f.Lock());
    EXPECT_EQ(f.ReadString(QStringLiteral("A"), QStringLiteral("keep"), QString()), QStringLiteral("me"));
    EXPECT_FALSE(f.LoadFailed());
    EXPECT_FALSE(f.IsEditing()); // the image is the file's again
    f.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("1"));
    f.Unlock();
    EXPECT_EQ(IniTestText(Path()), QStringLiteral("[A]\r\nkeep=me\r\nnew=1\r\n"));
}

// The new file replaces the old one as a whole: a reader of the old file
// reads it to its end; the file keeps its permissions.
TEST_F(ssIniFileTest, TheFileIsReplacedAsAWhole)
{
    IniTestPut(Path(), QStringLiteral("[A]\r\nk=old\r\n"));
    ASSERT_TRUE(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QFileDevice::Permissions permissions = QFileInfo(Path()).permissions();
    QFile reader(Path());
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    {
        TssIniFile f(Path());
        f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("new"));
    }
    EXPECT_EQ(reader.readAll(), QByteArray("[A]\r\nk=old\r\n"));
    EXPECT_EQ(IniTestText(Path()), QStringLiteral("[A]\r\nk=new\r\n"));
    EXPECT_EQ(QFileInfo(Path()).permissions(), permissions);
    EXPECT_EQ(Entries(), QStringList({"test.ini"}));
}

namespace {

// Runs as an unprivileged user while it lives, when the tests run as root
// (the effective ids change; the real ones stay root, so they come back).
class IniTestAsOtherUser {
public:
    IniTestAsOtherUser()
    {
        if (::geteuid() != 0)
            return;
        FActive = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    }
    ~IniTestAsOtherUser()
    {
        if (FActive) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    IniTestAsOtherUser(const IniTestAsOtherUser&) = delete;
    IniTestAsOtherUser& operator=(const IniTestAsOtherUser&) = delete;
    static constexpr uid_t kNobody = 65534;

private:
    bool FActive = false;
};

struct IniTestFileState {
    QByteArray Bytes;
    uid_t Owner;
    mode_t Mode;
};

IniTestFileState IniTestState(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return {IniTestBytes(path), st.st_uid, mode_t(st.st_mode & 07777)};
}

} // namespace

// A file made read-only to freeze it stays as it is, even in a folder where
// the writer may create and rename files: the write is refused with the
// file's name and the reason. A file the writer may write is replaced and
// keeps its mode. Run as root, the writer is an unprivileged user.
TEST_F(ssIniFileTest, AReadOnlyFileStaysAsItIs)
{
    // A folder that everybody may write, as a shared settings folder can be.
    const QString folder = FDir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(FDir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString frozen = folder + QStringLiteral("/frozen.ini");
    const QString own = folder + QStringLiteral("/own.ini");
    IniTestPut(frozen, QStringLiteral("[A]\r\nk=old\r\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(frozen).constData(), 0444), 0);
    IniTestPut(own, QStringLiteral("[A]\r\nk=old\r\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0640), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), IniTestAsOtherUser::kNobody, IniTestAsOtherUser::kNobody), 0);
    }
    const IniTestFileState before = IniTestState(frozen);
    {
        IniTestAsOtherUser other;
        ASSERT_NE(::geteuid(), 0u);
        {
            TssIniFile f(frozen);
            f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("new"));
            try {
                f.UpdateFile();
                ADD_FAILURE() << "a read-only file was replaced";
            } catch (const EssIniError& e) {
                EXPECT_TRUE(e.Message().contains(frozen)) << e.Message().toStdString();
                EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(std::strerror(EACCES)))) << e.Message().toStdString();
            }
            EXPECT_TRUE(f.IsEditing());
        } // the object's last attempt is refused as well
        {
            TssIniFile f(own);
            f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("new"));
            f.UpdateFile();
        }
    }
    const IniTestFileState after = IniTestState(frozen);
    EXPECT_EQ(after.Bytes, before.Bytes);
    EXPECT_EQ(after.Owner, before.Owner);
    EXPECT_EQ(after.Mode, mode_t(0444));
    const IniTestFileState written = IniTestState(own);
    EXPECT_EQ(written.Bytes, QByteArray("[A]\r\nk=new\r\n"));
    EXPECT_EQ(written.Mode, mode_t(0640));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary file left
}

// A settings file reached through a symbolic link: the link stays, the
// file it leads to gets the new text.
TEST_F(ssIniFileTest, ASymbolicLinkStays)
{
    IniTestPut(Path("real.ini"), QStringLiteral("[A]\r\nk=1\r\n"));
    ASSERT_TRUE(QFile::link(Path("real.ini"), Path("link.ini")));
    {
        TssIniFile f(Path("link.ini"));
        f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    }
    EXPECT_TRUE(QFileInfo(Path("link.ini")).isSymLink());
    EXPECT_EQ(IniTestText(Path("real.ini")), QStringLiteral("[A]\r\nk=2\r\n"));
}

TEST_F(ssIniFileTest, LockFileName)
{
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("/d/peer.ini"), QStringLiteral("/d/peer._@#")},
        {QStringLiteral("/d/peer"), QStringLiteral("/d/peer._@#")},
        {QStringLiteral("/d.x/peer"), QStringLiteral("/d.x/peer._@#")},
        {QStringLiteral("/d/peer.lock.ini"), QStringLiteral("/d/peer.lock._@#")},
        {QStringLiteral("C:\\d.x\\peer"), QStringLiteral("C:\\d.x\\peer._@#")},
    };
    for (const auto& [file, lock] : rows)
        EXPECT_EQ(TssFileLock::LockFileName(file), lock) << file.toStdString();
}

// Two objects of one process: the lock excludes the other until Unlock,
// which deletes the lock file; a lock file that nobody holds blocks nobody.
TEST_F(ssIniFileTest, LockExcludesOthersUntilUnlock)
{
    const QString lockFile = TssFileLock::LockFileName(Path());
    TssIniFile a(Path()), b(Path());
    b.SetRetryCount(0);
    b.SetWaitingTime(0);
    ASSERT_TRUE(a.Lock());
    EXPECT_TRUE(QFile::exists(lockFile));
    EXPECT_TRUE(a.Lock());
    EXPECT_TRUE(a.IsLocked());
    EXPECT_FALSE(b.Lock());
    EXPECT_TRUE(b.IsLocked());
    a.Unlock();
    EXPECT_FALSE(QFile::exists(lockFile));
    EXPECT_FALSE(b.IsLocked());
    EXPECT_TRUE(QFile::exists(lockFile)); // the probe leaves it
    EXPECT_TRUE(b.Lock());
    b.Unlock();

    IniTestPutBytes(lockFile, "left behind");
    EXPECT_TRUE(a.Lock());
    a.Unlock();

    // Left behind by another user: we may only read it.
    IniTestPutBytes(lockFile, QByteArray());
    ASSERT_TRUE(QFile::setPermissions(lockFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_FALSE(b.IsLocked());
    EXPECT_TRUE(a.Lock());
    EXPECT_FALSE(b.Lock());
    a.Unlock();
    EXPECT_FALSE(QFile::exists(lockFile));
}

// Lock waits with events processed: the holder lets go meanwhile.
TEST_F(ssIniFileTest, LockWaitsForTheHolder)
{
    TssIniFile a(Path()), b(Path());
    ASSERT_TRUE(a.Lock());
    b.SetRetryCount(200);
    b.SetWaitingTime(10);
    QTimer::singleShot(30, [&a] { a.Unlock(); });
    EXPECT_TRUE(b.Lock());
    EXPECT_FALSE(a.Ini_Lock()->Holding());
}

// While another process writes the settings file in place, the file counts
// as locked and occupied; creating a file object waits until it is done.
TEST_F(ssIniFileTest, InPlaceWriterIsWaitedFor)
{
    IniTestPut(Path(), QStringLiteral("[A]\r\nk=1\r\n"));
    auto* writer = new TFileStream(Path(), fmOpenReadWrite);
    TssFileLock probe(Path());
    probe.SetRetryCount(0);
    probe.SetWaitingTime(0);
    EXPECT_TRUE(probe.IsBeingWritten());
    EXPECT_TRUE(probe.isOccupied());
    EXPECT_TRUE(probe.IsLocked());
    EXPECT_FALSE(probe.Lock());
    QTimer::singleShot(50, [&writer] {
        delete writer;
        writer = nullptr;
    });
    TssIniFile f(Path());
    EXPECT_EQ(writer, nullptr);
    EXPECT_EQ(f.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    EXPECT_FALSE(probe.isOccupied());
}

// The image is read once; Lock reads it afresh.
TEST_F(ssIniFileTest, LockReadsTheFileAfresh)
{
    IniTestPut(Path(), QStringLiteral("[A]\r\nk=1\r\n"));
    TssIniFile a(Path());
    EXPECT_EQ(a.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    {
        TssIniFile b(Path());
        ASSERT_TRUE(b.Lock());
        b.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        b.Unlock();
    }
    EXPECT_EQ(a.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    ASSERT_TRUE(a.Lock());
    EXPECT_EQ(a.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("2"));
    a.Unlock();
}

// When Unlock cannot write, the changes are not lost and nobody else may
// lock (and write over them) until they are written.
TEST_F(ssIniFileTest, UnlockKeepsTheLockWhenWritingFails)
{
    QString big = QStringLiteral("[A]\r\n");
    for (int i = 0; i < 20; ++i)
        big += QStringLiteral("key%1=value\r\n").arg(i);
    IniTestPut(Path(), big);
    TssIniFile a(Path()), b(Path());
    b.SetRetryCount(0);
    b.SetWaitingTime(0);
    ASSERT_TRUE(a.Lock());
    a.WriteString(QStringLiteral("A"), QStringLiteral("mine"), QStringLiteral("1"));
    {
        IniTestFileSizeLimit full(32);
        EXPECT_THROW(a.Unlock(), EssIniError);
    }
    EXPECT_TRUE(a.IsEditing());
    EXPECT_FALSE(b.Lock());
    a.Unlock();
    ASSERT_TRUE(b.Lock());
    EXPECT_EQ(b.ReadString(QStringLiteral("A"), QStringLiteral("mine"), QString()), QStringLiteral("1"));
    b.Unlock();
}

// One lock object on other files: the name is used for the one call, the
// timing values given as text stay; it holds one lock at a time and never
// lets go of (or deletes) a lock it does not hold.
TEST_F(ssIniFileTest, FileLockOnOtherFiles)
{
    const QString other = Path("other.ini");
    TssFileLock l(Path());
    TssFileLock m(other);
    m.SetRetryCount(0);
    m.SetWaitingTime(0);
    ASSERT_TRUE(l.Lock(other, QStringLiteral("0"), QStringLiteral("0")));
    EXPECT_EQ(l.WaitingTime(), 0);
    EXPECT_EQ(l.RetryCount(), 0);
    EXPECT_EQ(l.FileName(), Path());
    EXPECT_TRUE(l.IsLocked(other));
    EXPECT_FALSE(l.IsLocked());
    EXPECT_FALSE(l.Lock()); // holds the other file's lock
    l.UnLock();             // not this file's: nothing
    EXPECT_TRUE(QFile::exists(TssFileLock::LockFileName(other)));
    EXPECT_FALSE(m.Lock());
    l.UnLock(other);
    EXPECT_FALSE(QFile::exists(TssFileLock::LockFileName(other)));
    EXPECT_TRUE(m.Lock());
    m.UnLock();
    EXPECT_TRUE(l.Lock(other, QString(), QString()));
    EXPECT_EQ(l.RetryCount(), 0);
}

// The child process of the two-process tests.
namespace {

void IniTestCountAsChild()
{
    WinTestChildEnter();
    const QString path = WinTestChildArg();
    for (int i = 0; i < 30; ++i) {
        TssIniFile f(path);
        f.SetRetryCount(5000);
        f.SetWaitingTime(2);
        if (!f.Lock()) {
            WinTestChildReady(QStringLiteral("lock failed"));
            return;
        }
        const int n = f.ReadInteger(QStringLiteral("Count"), QStringLiteral("n"), 0);
        WaitWithMessages(1);
        f.WriteInteger(QStringLiteral("Count"), QStringLiteral("n"), n + 1);
        f.WriteInteger(QStringLiteral("Child"), QStringLiteral("last"), i);
        f.Unlock();
    }
    WinTestChildReady(QStringLiteral("done"));
}

void IniTestHoldAsChild()
{
    WinTestChildEnter();
    TssIniFile f(WinTestChildArg());
    WinTestChildReady(f.Lock() ? QStringLiteral("held") : QStringLiteral("refused"));
    WinTestChildWaitForParent();
}

} // namespace

// Two processes increment one counter under the lock: no update is lost,
// and each keeps its own keys.
TEST_F(ssIniFileTest, TwoWritersInTwoProcesses)
{
    if (WinTestChildRole() == QLatin1String("count")) {
        IniTestCountAsChild();
        return;
    }
    IniTestPut(Path(), QStringLiteral("; shared by two processes\r\n[Count]\r\nn=0\r\n"));
    WinTestChild child;
    child.Start(QStringLiteral("count"), Path());
    for (int i = 0; i < 30; ++i) {
        TssIniFile f(Path());
        f.SetRetryCount(5000);
        f.SetWaitingTime(2);
        ASSERT_TRUE(f.Lock());
        const int n = f.ReadInteger(QStringLiteral("Count"), QStringLiteral("n"), 0);
        WaitWithMessages(1);
        f.WriteInteger(QStringLiteral("Count"), QStringLiteral("n"), n + 1);
        f.WriteInteger(QStringLiteral("Parent"), QStringLiteral("last"), i);
        f.Unlock();
    }
    ASSERT_EQ(child.WaitReady(), QStringLiteral("done")) << child.Output().toStdString();
    ASSERT_TRUE(child.Finish()) << child.Output().toStdString();
    TssIniFile f(Path());
    EXPECT_EQ(f.ReadInteger(QStringLiteral("Count"), QStringLiteral("n"), 0), 60);
    EXPECT_EQ(f.ReadInteger(QStringLiteral("Parent"), QStringLiteral("last"), -1), 29);
    EXPECT_EQ(f.ReadInteger(QStringLiteral("Child"), QStringLiteral("last"), -1), 29);
    EXPECT_TRUE(IniTestText(Path()).startsWith(QStringLiteral("; shared by two processes\r\n")));
    EXPECT_FALSE(QFile::exists(TssFileLock::LockFileName(Path())));
}

// A process that holds the lock excludes us; once it has died, its lock
// file blocks nobody.
TEST_F(ssIniFileTest, LockOfADeadProcessIsFree)
{
    if (WinTestChildRole() == QLatin1String("hold")) {
        IniTestHoldAsChild();
        return;
    }
    WinTestChild child;
    child.Start(QStringLiteral("hold"), Path());
    ASSERT_EQ(child.WaitReady(), QStringLiteral("held")) << child.Output().toStdString();
    TssIniFile f(Path());
    f.SetRetryCount(0);
    f.SetWaitingTime(0);
    EXPECT_TRUE(f.IsLocked());
    EXPECT_FALSE(f.Lock());
    child.Kill();
    EXPECT_TRUE(QFile::exists(TssFileLock::LockFileName(Path())));
    EXPECT_FALSE(f.IsLocked());
    EXPECT_TRUE(f.Lock());
    f.Unlock();
}

TEST_F(ssIniFileTest, OldStyleNamesLieInTheWindowsFolder)
{
    EXPECT_EQ(TssIniFile(QStringLiteral("qbtest-old.ini"), true).FileName(), UserConfigFolder() + QStringLiteral("/qbtest-old.ini"));
    EXPECT_EQ(TssIniFile(Path(), true).FileName(), Path());
    EXPECT_EQ(TssIniFile(QStringLiteral("qbtest-new.ini"), false).FileName(), QStringLiteral("qbtest-new.ini"));
}

// The typed readers and writers of the platform class work through the
// texts.
TEST_F(ssIniFileTest, TypedValues)
{
    IniTestPut(Path(), QStringLiteral("[T]\r\ndec=12\r\nneg= -3 \r\ndollar=$1F\r\nhex=0x1f\r\nword=abc\r\nempty=\r\n"
                                      "f=1.5\r\ndate=2024/2/29\r\nbaddate=2023/2/29\r\ntime=9:05:30\r\n"));
    TssIniFile f(Path());
    const QString T = QStringLiteral("T");
    struct IntRow {
        const char* ident;
        int expected;
    };
    for (const IntRow& r : {IntRow{"dec", 12}, IntRow{"neg", -3}, IntRow{"dollar", 31}, IntRow{"hex", 31},
                            IntRow{"word", 77}, IntRow{"empty", 77}, IntRow{"missing", 77}})
        EXPECT_EQ(f.ReadInteger(T, QString::fromLatin1(r.ident), 77), r.expected) << r.ident;
    EXPECT_TRUE(f.ReadBool(T, QStringLiteral("dec"), false));
    EXPECT_TRUE(f.ReadBool(T, QStringLiteral("word"), true));
    EXPECT_FALSE(f.ReadBool(T, QStringLiteral("missing"), false));
    EXPECT_DOUBLE_EQ(f.ReadFloat(T, QStringLiteral("f"), 0), 1.5);
    EXPECT_DOUBLE_EQ(f.ReadFloat(T, QStringLiteral("word"), 2.5), 2.5);
    EXPECT_DOUBLE_EQ(f.ReadDate(T, QStringLiteral("date"), 0), 45351.0);
    EXPECT_DOUBLE_EQ(f.ReadDate(T, QStringLiteral("baddate"), -1), -1.0);
    EXPECT_DOUBLE_EQ(f.ReadTime(T, QStringLiteral("time"), 0), (9 * 3600 + 5 * 60 + 30) / 86400.0);

    f.WriteBool(T, QStringLiteral("b"), true);
    f.WriteInteger(T, QStringLiteral("i"), -42);
    f.WriteFloat(T, QStringLiteral("x"), 0.25);
    f.WriteDateTime(T, QStringLiteral("dt"), 45351.5);
    f.WriteDate(T, QStringLiteral("d"), 45351.75);
    TMemoryStream in;
    in.SetData(QByteArray("\x00\xff\x10", 3));
    f.WriteBinaryStream(T, QStringLiteral("bin"), in);
    EXPECT_EQ(f.ReadString(T, QStringLiteral("b"), QString()), QStringLiteral("1"));
    EXPECT_EQ(f.ReadString(T, QStringLiteral("i"), QString()), QStringLiteral("-42"));
    EXPECT_EQ(f.ReadString(T, QStringLiteral("x"), QString()), QStringLiteral("0.25"));
    EXPECT_EQ(f.ReadString(T, QStringLiteral("dt"), QString()), QStringLiteral("2024/02/29 12:00:00"));
    EXPECT_EQ(f.ReadString(T, QStringLiteral("d"), QString()), QStringLiteral("2024/02/29"));
    EXPECT_DOUBLE_EQ(f.ReadDateTime(T, QStringLiteral("dt"), 0), 45351.5);
    TMemoryStream out;
    EXPECT_EQ(f.ReadBinaryStream(T, QStringLiteral("bin"), out), 3);
    EXPECT_EQ(out.Data(), QByteArray("\x00\xff\x10", 3));
}
