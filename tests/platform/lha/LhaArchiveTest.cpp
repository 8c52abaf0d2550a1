#include "platform/lha/LhaArchive.h"
#include "platform/lha/LhaFormat.h"

#include "LhaTestUtil.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

class LhaArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FTmp.isValid()); }
    QString Path(const QString& rel) const { return FTmp.filePath(rel); }
    QTemporaryDir FTmp;

    // Packs everything below dir (folders too) into arc.
    int Pack(const QString& arc, const QString& dir, bool recurse = true)
    {
        std::vector<TLhaSource> sources;
        if (const int rc = LhaCollectSources(dir + QStringLiteral("/*.*"), recurse, arc, sources); rc != 0)
            return rc;
        return LhaAddSources(arc, sources, false);
    }

    static QStringList Names(const QString& arc)
    {
        std::vector<TLhaEntry> entries;
        QStringList names;
        if (LhaListEntries(arc, entries) != 0)
            return {QStringLiteral("<not an archive>")};
        for (const TLhaEntry& e : entries)
            names << e.Name.Path();
        return names;
    }
};

namespace {

// The files of the round trip: Japanese names with a "\" as second byte
// (表, ソ, 能), a folder, text that compresses and data that does not.
const QList<QPair<QString, QByteArray>>& LhaRoundTripFiles()
{
    static const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("表示.txt"), QByteArray("売上").repeated(500) + "\r\n"},
        {QStringLiteral("ソフト一覧.csv"), QByteArray("\"code\",\"name\"\r\n").repeated(300)},
        {QStringLiteral("能力/予定表.txt"), LhaTestCp932(QStringLiteral("予定表 〜－①髙﨑\r\n")).repeated(200)},
        {QStringLiteral("QBMST001.INI"), QByteArray("[Pack]\r\nDate=20240401\r\n")},
        {QStringLiteral("髙﨑～①－様.txt"), QByteArray("kanji outside JIS X 0208")},
        {QStringLiteral("noise.bin"), LhaTestRandom(70000, 21)},
        {QStringLiteral("empty.txt"), QByteArray()},
    };
    return files;
}

} // namespace

// The done criterion: an archive of several files with Japanese names made
// by us is listed, tested and unpacked by the reference reader with the
// names stored in code page 932, and unpacked by us with the same names and
// contents.
TEST_F(LhaArchiveTest, JapaneseNamesRoundTripWithReferenceReader)
{
    const QString src = Path(QStringLiteral("src"));
    for (const auto& f : LhaRoundTripFiles())
        LhaTestWrite(src + u'/' + f.first, f.second);
    const QString arc = Path(QStringLiteral("pack.lzh"));
    ASSERT_EQ(Pack(arc, src), 0);

    std::vector<TLhaEntry> entries;
    ASSERT_EQ(LhaListEntries(arc, entries), 0);
    QMap<QString, QByteArray> methods;
    for (const TLhaEntry& e : entries) {
        methods.insert(e.Name.Path(), e.Method);
        EXPECT_EQ(e.Level, 2);
    }
    EXPECT_EQ(methods.value(QStringLiteral("表示.txt")), "-lh5-");
    EXPECT_EQ(methods.value(QStringLiteral("noise.bin")), "-lh0-");
    EXPECT_EQ(methods.value(QStringLiteral("empty.txt")), "-lh0-");
    EXPECT_EQ(methods.value(QStringLiteral("能力/")), "-lhd-");
    EXPECT_EQ(methods.value(QStringLiteral("能力/予定表.txt")), "-lh5-");

    // Stored names are code page 932 bytes: the raw archive holds them.
    const QByteArray raw = LhaTestRead(arc);
    EXPECT_TRUE(raw.contains(LhaTestCp932(QStringLiteral("表示.txt"))));
    EXPECT_TRUE(raw.contains(LhaTestCp932(QStringLiteral("能力")) + char(0xFF)));

    if (!LhaTestHaveRefReader())
        GTEST_SKIP() << "the reference reader " << LhaTestRefReader.toStdString() << " is not installed";
    QByteArray out;
    EXPECT_EQ(LhaTestRunRef({QStringLiteral("-t"), arc}, FTmp.path(), &out), 0) << out.constData();
    const QString refDir = Path(QStringLiteral("ref"));
    QDir().mkpath(refDir);
    ASSERT_EQ(LhaTestRunRef({QStringLiteral("-xf"), arc}, refDir, &out), 0) << out.constData();
    QMap<QByteArray, QByteArray> expected;
    for (const auto& f : LhaRoundTripFiles())
        expected.insert(LhaTestCp932(f.first), f.second);
    EXPECT_EQ(LhaTestTreeRaw(refDir), expected);

    const QString ours = Path(QStringLiteral("ours"));
    ASSERT_EQ(LhaExtract(arc, ours, {QStringLiteral("*.*")}, TLhaOverwrite::Always, true), 0);
    QMap<QByteArray, QByteArray> expectedLocal;
    for (const auto& f : LhaRoundTripFiles())
        expectedLocal.insert(QFile::encodeName(f.first), f.second);
    EXPECT_EQ(LhaTestTreeRaw(ours), expectedLocal);
}

// Archives in the older header levels, as other Windows archivers wrote
// them: names in code page 932 whose second byte is "\" stay whole, "\"
// between folders separates.
TEST_F(LhaArchiveTest, ReadsOlderHeaderLevelsOfOtherWriters)
{
    const QByteArray hyo = LhaTestCp932(QStringLiteral("表"));
    const QByteArray arcBytes = LhaTestLevel0(LhaTestCp932(QStringLiteral("データ\\表ソ.txt")), "zero\r\n")
                                + LhaTestLevel1(LhaTestCp932(QStringLiteral("能.csv")), LhaTestCp932(QStringLiteral("ソフト")) + char(0xFF), "one\r\n")
                                + LhaTestLevel1("plain.txt", QByteArray(), "two\r\n") + QByteArray(1, '\0');
    ASSERT_EQ(hyo.at(1), '\\');
    const QString arc = Path(QStringLiteral("old.lzh"));
    LhaTestWrite(arc, arcBytes);

    EXPECT_EQ(Names(arc), (QStringList{QStringLiteral("データ/表ソ.txt"), QStringLiteral("ソフト/能.csv"), QStringLiteral("plain.txt")}));
    EXPECT_TRUE(LhaCheckArchive(arc, true));
    ASSERT_EQ(LhaExtract(arc, Path(QStringLiteral("x")), {}, TLhaOverwrite::Always, true), 0);
    EXPECT_EQ(LhaTestRead(Path(QStringLiteral("x/データ/表ソ.txt"))), QByteArray("zero\r\n"));
    EXPECT_EQ(LhaTestRead(Path(QStringLiteral("x/ソフト/能.csv"))), QByteArray("one\r\n"));
    // Without folders every file lands in the target itself.
    ASSERT_EQ(LhaExtract(arc, Path(QStringLiteral("flat")), {QStringLiteral("*.txt")}, TLhaOverwrite::Always, false), 0);
    EXPECT_EQ(LhaTestTreeRaw(Path(QStringLiteral("flat"))).keys(),
              (QList<QByteArray>{QFile::encodeName(QStringLiteral("plain.txt")), QFile::encodeName(QStringLiteral("表ソ.txt"))}));
}

// The basic check takes sound archives and refuses damaged ones; the full
// check also decodes every entry.
TEST_F(LhaArchiveTest, BasicAndFullCheck)
{
    const QString src = Path(QStringLiteral("src"));
    LhaTestWrite(src + QStringLiteral("/a.txt"), QByteArray("alpha ").repeated(200));
    LhaTestWrite(src + QStringLiteral("/b.txt"), QByteArray("beta"));
    const QString good = Path(QStringLiteral("good.lzh"));
    ASSERT_EQ(Pack(good, src), 0);
    const QByteArray bytes = LhaTestRead(good);
    std::vector<TLhaEntry> entries;
    ASSERT_EQ(LhaListEntries(good, entries), 0);
    ASSERT_EQ(entries.size(), 2u);
    const std::int64_t firstData = entries[0].HeaderOffset + entries[0].HeaderSize;

    struct Row {
        const char* Name;
        QByteArray Data;
        bool Basic;
        bool Full;
    };
    QByteArray nameFlipped = bytes;
    nameFlipped[30] = char(nameFlipped[30] ^ 0x01);
    QByteArray dataFlipped = bytes;
    dataFlipped[qsizetype(firstData + 5)] = char(dataFlipped.at(qsizetype(firstData + 5)) ^ 0x40);
    const Row rows[] = {
        {"sound", bytes, true, true},
        {"without end mark", bytes.left(bytes.size() - 1), true, true},
        {"with bytes after the end mark", bytes + QByteArray("trailing"), true, true},
        {"end mark alone (no entries)", QByteArray(1, '\0'), true, true},
        {"cut in the last entry's data", bytes.left(bytes.size() - 3), false, false},
        {"cut in the second header", bytes.left(entries[1].HeaderOffset + 10), false, false},
        {"header byte changed (header CRC)", nameFlipped, false, false},
        {"data byte changed (data CRC)", dataFlipped, true, false},
        {"something before the first header", QByteArray("MZjunk") + bytes, false, false},
        {"empty file", QByteArray(), false, false},
        {"text file", "not an archive at all", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        const QString f = Path(QStringLiteral("check.lzh"));
        LhaTestWrite(f, r.Data);
        EXPECT_EQ(LhaCheckArchive(f, false), r.Basic);
        EXPECT_EQ(LhaCheckArchive(f, true), r.Full);
        EXPECT_EQ(LhaListEntries(f, entries) == 0, r.Basic);
    }
    EXPECT_FALSE(LhaCheckArchive(Path(QStringLiteral("missing.lzh")), false));
    EXPECT_FALSE(LhaCheckArchive(FTmp.path(), false));
}

// An entry with an absolute name or ".." refuses the whole archive before
// anything is written, also the sound entries before it.
TEST_F(LhaArchiveTest, UnpackRefusesUnsafeNames)
{
    struct Row {
        const char* Name;
        QByteArray Entry;
    };
    const Row rows[] = {
        {"parent in the file name (level 0)", LhaTestLevel0("..\\evil.txt", "x")},
        {"parent between folders (level 0)", LhaTestLevel0("a\\..\\..\\evil.txt", "x")},
        {"absolute (level 0)", LhaTestLevel0("\\tmp\\evil.txt", "x")},
        {"drive (level 0)", LhaTestLevel0("C:\\evil.txt", "x")},
        {"parent in the folder (level 2)", LhaTestLevel2Raw(QByteArray("..") + char(0xFF), "evil.txt", "x")},
        {"absolute folder (level 2)", LhaTestLevel2Raw(QByteArray(1, char(0xFF)) + "etc" + char(0xFF), "evil.txt", "x")},
        {"slash in the file name (level 2)", LhaTestLevel2Raw(QByteArray(), "../evil.txt", "x")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        const QString arc = Path(QStringLiteral("bad.lzh"));
        LhaTestWrite(arc, LhaTestLevel0("first.txt", "sound") + r.Entry + QByteArray(1, '\0'));
        ASSERT_TRUE(LhaCheckArchive(arc, true));
        const QString target = Path(QStringLiteral("deep/a/b/out"));
        for (bool paths : {true, false}) {
            EXPECT_EQ(LhaExtract(arc, target, {}, TLhaOverwrite::Always, paths), LHA_ERR_FILE_STYLE);
            EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/first.txt")));
        }
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("deep/a/b/evil.txt"))));
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("deep/a/evil.txt"))));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/evil.txt")));
        // A mask that leaves the bad entry out unpacks the rest.
        EXPECT_EQ(LhaExtract(arc, target, {QStringLiteral("first.txt")}, TLhaOverwrite::Always, true), 0);
        QFile::remove(target + QStringLiteral("/first.txt"));
    }
}

// A symbolic link below the target is never written through: not as a
// folder on the way, not as the file itself.
TEST_F(LhaArchiveTest, UnpackNeverWritesThroughLinks)
{
    const QString outside = Path(QStringLiteral("outside"));
    QDir().mkpath(outside);
    LhaTestWrite(outside + QStringLiteral("/victim.txt"), "keep");
    const QString target = Path(QStringLiteral("target"));
    QDir().mkpath(target);
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(target + QStringLiteral("/sub")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside + QStringLiteral("/victim.txt")).constData(),
                        QFile::encodeName(target + QStringLiteral("/victim.txt")).constData()),
              0);

    const QString arc = Path(QStringLiteral("links.lzh"));
    LhaTestWrite(arc, LhaTestLevel1("new.txt", QByteArray("sub") + char(0xFF), "through the link") + QByteArray(1, '\0'));
    EXPECT_NE(LhaExtract(arc, target, {}, TLhaOverwrite::Always, true), 0);
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/new.txt")));

    LhaTestWrite(arc, LhaTestLevel0("victim.txt", "overwritten") + QByteArray(1, '\0'));
    EXPECT_NE(LhaExtract(arc, target, {}, TLhaOverwrite::Always, false), 0);
    EXPECT_EQ(LhaTestRead(outside + QStringLiteral("/victim.txt")), QByteArray("keep"));
}

// Data that fails its CRC is reported and leaves no file behind; an
// existing file of that name stays as it was.
TEST_F(LhaArchiveTest, CrcFailureLeavesNoFile)
{
    QByteArray entry = LhaTestLevel0("data.txt", "0123456789");
    entry[entry.size() - 3] = 'X';
    const QString arc = Path(QStringLiteral("crc.lzh"));
    LhaTestWrite(arc, entry + QByteArray(1, '\0'));
    EXPECT_EQ(LhaExtract(arc, Path(QStringLiteral("o1")), {}, TLhaOverwrite::Always, false), LHA_ERR_FILE_CRC);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("o1/data.txt"))));
    LhaTestWrite(Path(QStringLiteral("o2/data.txt")), "previous");
    EXPECT_EQ(LhaExtract(arc, Path(QStringLiteral("o2")), {}, TLhaOverwrite::Always, false), LHA_ERR_FILE_CRC);
    EXPECT_EQ(LhaTestRead(Path(QStringLiteral("o2/data.txt"))), QByteArray("previous"));
}

// What an existing file does to an unpacked one, by its age; an unpacked
// file gets the entry's time.
TEST_F(LhaArchiveTest, OverwriteModes)
{
    const QString src = Path(QStringLiteral("src"));
    LhaTestWrite(src + QStringLiteral("/f.txt"), "archived");
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1700000000);
    {
        QFile f(src + QStringLiteral("/f.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    const QString arc = Path(QStringLiteral("m.lzh"));
    ASSERT_EQ(Pack(arc, src), 0);

    struct Row {
        TLhaOverwrite Mode;
        qint64 ExistingAge; // seconds relative to the entry; 0: no file
        const char* Expected;
    };
    const Row rows[] = {
        {TLhaOverwrite::Newer, 0, "archived"},       {TLhaOverwrite::Newer, -100, "archived"},
        {TLhaOverwrite::Newer, +100, "existing"},    {TLhaOverwrite::Newer, +0, "archived"},
        {TLhaOverwrite::Always, +100, "archived"},   {TLhaOverwrite::Never, -100, "existing"},
        {TLhaOverwrite::Never, 0, "archived"},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(n);
        const QString dir = Path(QStringLiteral("o%1").arg(n++));
        if (r.ExistingAge != 0) {
            LhaTestWrite(dir + QStringLiteral("/f.txt"), "existing");
            QFile f(dir + QStringLiteral("/f.txt"));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(stamp.addSecs(r.ExistingAge), QFileDevice::FileModificationTime));
        }
        ASSERT_EQ(LhaExtract(arc, dir, {QStringLiteral("*.*")}, r.Mode, false), 0);
        EXPECT_EQ(LhaTestRead(dir + QStringLiteral("/f.txt")), QByteArray(r.Expected));
        if (QByteArray(r.Expected) == "archived") {
            EXPECT_EQ(QFileInfo(dir + QStringLiteral("/f.txt")).lastModified(), stamp);
        }
    }
}

// Adding replaces an entry of the same name (case ignored) in its place,
// updating takes only newer files, deleting removes the matching entries
// and an archive can become empty and stay an archive.
TEST_F(LhaArchiveTest, AddUpdateAndDelete)
{
    const QString src = Path(QStringLiteral("src"));
    for (const char* n : {"a.txt", "b.txt", "c.dat"})
        LhaTestWrite(src + u'/' + QLatin1String(n), QByteArray(n).repeated(50));
    const QString arc = Path(QStringLiteral("x.lzh"));
    ASSERT_EQ(Pack(arc, src), 0);
    EXPECT_EQ(Names(arc), (QStringList{"a.txt", "b.txt", "c.dat"}));

    // Replace B.TXT (another case) with new content: same place.
    LhaTestWrite(Path(QStringLiteral("other/B.TXT")), "new b");
    std::vector<TLhaSource> s;
    ASSERT_EQ(LhaCollectSources(Path(QStringLiteral("other/B.TXT")), false, arc, s), 0);
    ASSERT_EQ(LhaAddSources(arc, s, false), 0);
    EXPECT_EQ(Names(arc), (QStringList{"a.txt", "B.TXT", "c.dat"}));
    ASSERT_EQ(LhaExtract(arc, Path(QStringLiteral("out")), {QStringLiteral("b.txt")}, TLhaOverwrite::Always, false), 0);
    EXPECT_EQ(LhaTestRead(Path(QStringLiteral("out/B.TXT"))), QByteArray("new b"));

    // Update with an older file leaves the archive untouched; a newer one
    // replaces.
    const QByteArray before = LhaTestRead(arc);
    {
        QFile f(Path(QStringLiteral("other/B.TXT")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000), QFileDevice::FileModificationTime));
    }
    LhaTestWrite(Path(QStringLiteral("other2/b.txt")), "old content");
    {
        QFile f(Path(QStringLiteral("other2/b.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000), QFileDevice::FileModificationTime));
    }
    s.clear();
    ASSERT_EQ(LhaCollectSources(Path(QStringLiteral("other2/b.txt")), false, arc, s), 0);
    ASSERT_EQ(LhaAddSources(arc, s, true), 0);
    EXPECT_EQ(LhaTestRead(arc), before);
    LhaTestWrite(Path(QStringLiteral("other3/d.txt")), "brand new");
    s.clear();
    ASSERT_EQ(LhaCollectSources(Path(QStringLiteral("other3/d.txt")), false, arc, s), 0);
    ASSERT_EQ(LhaAddSources(arc, s, true), 0);
    EXPECT_EQ(Names(arc), (QStringList{"a.txt", "B.TXT", "c.dat", "d.txt"}));

    EXPECT_EQ(LhaDeleteEntries(arc, {QStringLiteral("*.txt")}), 0);
    EXPECT_EQ(Names(arc), (QStringList{"c.dat"}));
    EXPECT_EQ(LhaDeleteEntries(arc, {QStringLiteral("zzz")}), LHA_ERR_NOT_FIND_FILE);
    EXPECT_EQ(LhaDeleteEntries(arc, {QStringLiteral("*.*")}), 0);
    EXPECT_EQ(Names(arc), QStringList());
    EXPECT_TRUE(LhaCheckArchive(arc, false));

    // A name the code page cannot hold is refused, and the archive stays.
    LhaTestWrite(Path(QStringLiteral("bad/emoji\U0001F600.txt")), "x");
    s.clear();
    ASSERT_EQ(LhaCollectSources(Path(QStringLiteral("bad/*.*")), false, arc, s), 0);
    EXPECT_EQ(LhaAddSources(arc, s, false), LHA_ERR_FILE_STYLE);
    EXPECT_EQ(Names(arc), QStringList());
}

// Packing a folder's "*.*" into an archive in that folder leaves the
// archive itself out; without recursion folders are left out; a named file
// that does not exist is an error.
TEST_F(LhaArchiveTest, CollectingSources)
{
    const QString dir = Path(QStringLiteral("work"));
    LhaTestWrite(dir + QStringLiteral("/one.txt"), "1");
    LhaTestWrite(dir + QStringLiteral("/.hidden"), "h");
    LhaTestWrite(dir + QStringLiteral("/sub/two.txt"), "2");
    LhaTestWrite(Path(QStringLiteral("elsewhere.txt")), "secret");
    ASSERT_EQ(::symlink(QFile::encodeName(Path(QStringLiteral("elsewhere.txt"))).constData(),
                        QFile::encodeName(dir + QStringLiteral("/sub/link.txt")).constData()),
              0);
    const QString arc = dir + QStringLiteral("/REFER.TOC");
    LhaTestWrite(arc, LhaTestLevel0("old.txt", "old") + QByteArray(1, '\0'));

    std::vector<TLhaSource> s;
    ASSERT_EQ(LhaCollectSources(dir + QStringLiteral("/*.*"), false, arc, s), 0);
    QStringList stored;
    for (const TLhaSource& x : s)
        stored << x.StoredPath();
    EXPECT_EQ(stored, (QStringList{".hidden", "one.txt"}));

    s.clear();
    stored.clear();
    ASSERT_EQ(LhaCollectSources(dir + QStringLiteral("/*.*"), true, arc, s), 0);
    for (const TLhaSource& x : s)
        stored << x.StoredPath();
    EXPECT_EQ(stored, (QStringList{".hidden", "one.txt", "sub/", "sub/two.txt"}));
    ASSERT_EQ(LhaAddSources(arc, s, false), 0);
    EXPECT_EQ(Names(arc), (QStringList{"old.txt", ".hidden", "one.txt", "sub/", "sub/two.txt"}));

    s.clear();
    EXPECT_EQ(LhaCollectSources(dir + QStringLiteral("/nothing.txt"), false, arc, s), LHA_ERR_NOT_FIND_FILE);
    s.clear();
    ASSERT_EQ(LhaCollectSources(dir + QStringLiteral("/sub"), true, arc, s), 0);
    stored.clear();
    for (const TLhaSource& x : s)
        stored << x.StoredPath();
    EXPECT_EQ(stored, (QStringList{"sub/", "sub/two.txt"}));
}

// Names in code page 932: the JIS forms that input methods here type are
// stored as the code page's characters; what the code page cannot hold as
// it is (the yen sign would become a folder separator) is refused.
TEST(LhaNames, CodePage932)
{
    struct Row {
        QString Name;
        bool Ok;
        QByteArray Bytes;
        QString Back;
    };
    const Row rows[] = {
        {QStringLiteral("表ソ.txt"), true, QByteArray("\x95\x5C\x83\x5C.txt"), QStringLiteral("表ソ.txt")},
        {QStringLiteral("〜−‖.txt"), true, QByteArray("\x81\x60\x81\x7C\x81\x61.txt"), QStringLiteral("～－∥.txt")},
        {QStringLiteral("ｶﾅ①髙.csv"), true, QByteArray("\xB6\xC5\x87\x40\xFB\xFC.csv"), QStringLiteral("ｶﾅ①髙.csv")},
        {QStringLiteral("price¥.txt"), false, {}, {}},
        {QStringLiteral("emoji\U0001F600"), false, {}, {}},
        {QStringLiteral("한국어"), false, {}, {}},
    };
    for (const Row& r : rows) {
        QByteArray b;
        EXPECT_EQ(LhaEncodeName(r.Name, b), r.Ok) << r.Name.toStdString();
        if (r.Ok) {
            EXPECT_EQ(b, r.Bytes) << r.Name.toStdString();
            EXPECT_EQ(LhaDecodeName(b), r.Back);
        }
    }
}

// Masks as the archiver matches them.
TEST(LhaMask, MatchesAsTheSystemDid)
{
    struct Row {
        const char* Name;
        const char* Mask;
        bool Match;
    };
    const Row rows[] = {
        {"a.txt", "*.*", true},      {"README", "*.*", true},    {"A.TXT", "a.txt", true},
        {"a.txt", "*.TXT", true},    {"a.txt.bak", "*.txt", false}, {"abc", "a?c", true},
        {"ac", "a?c", false},        {"QBPC0001.INI", "QBPC????.INI", true}, {"data", "data.*", true},
        {"data.csv", "data.*", true}, {"表示.txt", "表*.txt", true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(LhaMatchMask(QString::fromUtf8(r.Name), QString::fromUtf8(r.Mask)), r.Match) << r.Name << " " << r.Mask;
}
