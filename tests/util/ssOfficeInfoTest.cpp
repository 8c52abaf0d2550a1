/*
 * Checks that TaaVrmusrInf reads and writes the scrambled fixed-width office file, and that
 * TssPEInfo tells 16-bit from Windows programs. Helpers build a record byte by byte, scramble it
 * and write it to a temporary folder, so the class is compared with known bytes and not just with
 * its own output. Most write tests then look at the raw bytes or read them back with a new object.
 * The program images are likewise built in memory with just the few bytes that decide the answer.
 */
#include "util/ssOfficeInfo.h"

#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// XOR with one constant undoes itself, so the same function scrambles test input and unscrambles
// what the class wrote.
QByteArray OfiTestScramble(QByteArray b)
{
    for (char& c : b)
        c = char(static_cast<unsigned char>(c) ^ VRMUSR2_SCRAMBLE);
    return b;
}

// Gives an empty array when the file cannot be opened; the size checks of the callers then fail.
QByteArray OfiTestReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function without a return value, and on failure it leaves just this helper.
// The data is on disk when it returns because f is closed by its destructor.
void OfiTestWriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A record 1 as the maker's programs write it, before scrambling.
QByteArray OfiTestRecord1()
{
    // Starts from spaces, so each field is padded with them up to its full width.
    QByteArray r(VRMUSR2_RECORD_SIZE, ' ');
    // Overwrites as many bytes as it inserts, so the record keeps its size and later offsets do
    // not shift.
    auto put = [&r](int offset, const QByteArray& b) { r.replace(offset, b.size(), b); };
    put(0, "00042");
    // Seven characters give 14 bytes, then come two full-width spaces of 2 bytes each. The rest of
    // the 32-byte field stays ASCII spaces, so reading meets both kinds of padding.
    put(5, StringToAnsi(QStringLiteral("山田会計事務所")) + QByteArray("\x81\x40\x81\x40", 4));
    put(37, "03-1234-5678");
    // The head's name holds the old code of ㈱ (0x81 0xAD), which reads as
    // the code page's own character.
    put(54, StringToAnsi(QStringLiteral("山田")) + QByteArray("\x81\xAD", 2));
    put(70, "03-1111-2222");
    put(87, "03-3333-4444");
    put(104, "  7"); // blank digits count 0
    put(107, "12");
    put(109, "0120-000-111");
    // The last field: 126 plus 2 digits ends exactly at the 128 bytes of the record.
    put(126, "05");
    return r;
}

} // namespace

// Gives each test a temporary folder of its own, removed together with the fixture, and the path
// of the file inside it.
class TaaVrmusrInfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.path() + QStringLiteral("/VRMUSR2.INF");
    }
    QTemporaryDir FDir;
    QString FFile;
};

// Every field at its offset, unscrambled; a 128-byte file has no record 2.
TEST_F(TaaVrmusrInfTest, ReadsTheFieldsOfTheMakersFile)
{
    OfiTestWriteFile(FFile, OfiTestScramble(OfiTestRecord1()));
    TaaVrmusrInf inf(FDir.path());
    EXPECT_FALSE(inf.Is256());
    EXPECT_EQ(inf.JimsyoCode(), 42);
    EXPECT_EQ(TrimZen(inf.JimsyoName16()), QStringLiteral("山田会計事務所"));
    // Compared untrimmed: 12 characters and 5 spaces fill the field of 17.
    EXPECT_EQ(inf.AccessPointTel(), QStringLiteral("03-1234-5678     "));
    EXPECT_EQ(TrimZen(inf.BossName()), QStringLiteral("山田㈱"));
    EXPECT_EQ(TrimZen(inf.AccessPointTel_TPS()), QStringLiteral("03-1111-2222"));
    EXPECT_EQ(TrimZen(inf.AccessPointTel_LEX()), QStringLiteral("03-3333-4444"));
    EXPECT_EQ(inf.SupplyCode(), 7);
    EXPECT_EQ(inf.ZaimuCode(), 12);
    EXPECT_EQ(TrimZen(inf.AccessPointTel_ASYNC()), QStringLiteral("0120-000-111"));
    EXPECT_EQ(inf.AccessPointCode(), 5);
    // Without record 2 the long name is not empty but 30 full-width spaces, the width of its
    // 60-byte field.
    EXPECT_EQ(inf.JimsyoName30(), QString(30, QChar(0x3000))); // no long name

    // Writing with Force256 adds record 2 and says so.
    inf.SetJimsyoName30(QStringLiteral("山田会計事務所　東京本部"));
    ASSERT_TRUE(inf.Write(true));
    EXPECT_TRUE(inf.Is256());
    const QByteArray bytes = OfiTestReadFile(FFile);
    ASSERT_EQ(bytes.size(), 2 * VRMUSR2_RECORD_SIZE);
    // The codes are written back with their digits, the blank ones as 0.
    const QByteArray r1 = OfiTestScramble(bytes.left(VRMUSR2_RECORD_SIZE));
    EXPECT_EQ(r1.mid(0, 5), QByteArray("00042"));
    // Read from "  7" as the number 7 and written with three digits.
    EXPECT_EQ(r1.mid(104, 3), QByteArray("007"));
    EXPECT_EQ(r1.mid(37, 17), QByteArray("03-1234-5678     "));
    const QByteArray r2 = OfiTestScramble(bytes.mid(VRMUSR2_RECORD_SIZE));
    const QByteArray longName = StringToAnsi(QStringLiteral("山田会計事務所　東京本部"));
    EXPECT_EQ(r2.left(longName.size()), longName);
    // The name has 12 full-width characters, 24 bytes, so the remaining 36 bytes are 18 full-width
    // spaces.
    EXPECT_EQ(r2.mid(longName.size(), 60 - longName.size()), QByteArray("\x81\x40").repeated((60 - longName.size()) / 2));
    // Record 2 holds nothing after the name: 128 - 60 = 68 ASCII spaces.
    EXPECT_EQ(r2.mid(60), QByteArray(68, ' '));

    TaaVrmusrInf again(FDir.path());
    EXPECT_TRUE(again.Is256());
    EXPECT_EQ(TrimZen(again.JimsyoName30()), QStringLiteral("山田会計事務所　東京本部"));
    // The character read from the old code must survive being rewritten in the file.
    EXPECT_EQ(TrimZen(again.BossName()), QStringLiteral("山田㈱"));
}

TEST_F(TaaVrmusrInfTest, WritesANewFileAndReadsItBack)
{
    // Neither folder exists yet. Constructing the object must not fail, and Write has to create
    // them both.
    const QString sub = FDir.path() + QStringLiteral("/new/folder/");
    TaaVrmusrInf inf(sub); // missing: everything cleared
    EXPECT_EQ(inf.OutputDir(), FDir.path() + QStringLiteral("/new/folder"));
    EXPECT_EQ(inf.JimsyoCode(), 0);
    EXPECT_EQ(inf.BossName(), QString(8, QChar(0x3000)));
    EXPECT_EQ(inf.AccessPointTel(), QString(17, u' '));

    inf.SetJimsyoCode(123);
    inf.SetZaimuCode(7);
    inf.SetAccessPointCode(99);
    // 17 full-width characters are 34 bytes: the 32-byte field keeps 16
    // whole characters, never the first byte of the 17th.
    inf.SetJimsyoName16(QStringLiteral("一二三四五六七八九十一二三四五六七"));
    inf.SetBossName(QStringLiteral("田中　一郎ABCDEFGHIJKLMNOP")); // cut to 16 characters
    // In memory the limit is 16 characters, here 5 full-width and 11 half-width. The file's limit
    // is 16 bytes, so the name gets shorter again when written.
    EXPECT_EQ(inf.BossName().size(), 16);
    inf.SetAccessPointTel(QStringLiteral("090-1234-5678"));
    ASSERT_TRUE(inf.Write());
    EXPECT_FALSE(inf.Is256());
    const QByteArray bytes = OfiTestReadFile(sub + QStringLiteral("VRMUSR2.INF"));
    ASSERT_EQ(bytes.size(), VRMUSR2_RECORD_SIZE);
    const QByteArray r1 = OfiTestScramble(bytes);
    EXPECT_EQ(r1.mid(0, 5), QByteArray("00123"));
    EXPECT_EQ(r1.mid(107, 2), QByteArray("07"));
    EXPECT_EQ(r1.mid(126, 2), QByteArray("99"));
    EXPECT_EQ(r1.mid(5, 32), StringToAnsi(QStringLiteral("一二三四五六七八九十一二三四五六")));

    // Takes the full file name, where the constructor takes the folder.
    auto back = TaaVrmusrInf::CreateFileName(sub + QStringLiteral("VRMUSR2.INF"));
    EXPECT_EQ(back->JimsyoCode(), 123);
    EXPECT_EQ(back->ZaimuCode(), 7);
    EXPECT_EQ(back->JimsyoName16(), QStringLiteral("一二三四五六七八九十一二三四五六"));
    // 16 bytes hold "田中　一郎ABCDEF" (5 full-width, 6 half-width).
    EXPECT_EQ(back->BossName(), QStringLiteral("田中　一郎ABCDEF"));
    EXPECT_EQ(back->AccessPointTel(), QStringLiteral("090-1234-5678    "));
}

TEST_F(TaaVrmusrInfTest, AReadOnlyFileIsRewrittenAndStaysReadOnly)
{
    OfiTestWriteFile(FFile, OfiTestScramble(OfiTestRecord1()));
    ASSERT_TRUE(SetFileAttributes(FFile, faReadOnly));
    TaaVrmusrInf inf(FDir.path());
    inf.SetJimsyoCode(77);
    ASSERT_TRUE(inf.Write());
    // Write must get past the attribute and then put it back.
    EXPECT_NE(GetFileAttributes(FFile) & faReadOnly, 0);
    EXPECT_EQ(TaaVrmusrInf(FDir.path()).JimsyoCode(), 77);
    // A read-only file could keep the temporary folder from being removed on some systems.
    SetFileAttributes(FFile, 0);
}

TEST_F(TaaVrmusrInfTest, ADamagedFileRaisesItsMessage)
{
    // 50 bytes are less than one record, so the constructor itself has to raise.
    OfiTestWriteFile(FFile, QByteArray(50, 'x'));
    try {
        TaaVrmusrInf inf(FDir.path());
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("読み込みできません。事務所情報ファイルが壊れている可能性があります。"));
    }
    // A file of 128 bytes and a bit: record 1 only.
    OfiTestWriteFile(FFile, OfiTestScramble(OfiTestRecord1()) + QByteArray(10, ' '));
    EXPECT_FALSE(TaaVrmusrInf(FDir.path()).Is256());
}

TEST(TaaVrmusrInf, FolderRule)
{
    // With neither spelling of the variable set, a folder without a drive is expected on C:.
    qunsetenv("COMSPEC");
    qunsetenv("ComSpec");
    TaaVrmusrInf inf(QStringLiteral("\\VRM\\DATA\\"));
    EXPECT_EQ(inf.OutputDir(), QStringLiteral("C:\\VRM\\DATA"));
    EXPECT_EQ(inf.FileName(), QStringLiteral("C:\\VRM\\DATA\\VRMUSR2.INF"));
    // The closing backslash is dropped from other folders but kept for a root, since "D:" alone
    // would mean the current folder of that drive.
    inf.SetOutputDir(QStringLiteral("D:\\"));
    EXPECT_EQ(inf.OutputDir(), QStringLiteral("D:\\"));
    inf.SetOutputDir(QStringLiteral("\\\\server\\share\\vrm\\"));
    EXPECT_EQ(inf.OutputDir(), QStringLiteral("\\\\server\\share\\vrm"));
    // An empty folder selects the common data folder.
    inf.SetOutputDir(QString());
    EXPECT_EQ(inf.OutputDir(), GetCommonFolderObject()->DataFolder());
    inf.SetOutputDir(QStringLiteral("/"));
    EXPECT_EQ(inf.OutputDir(), QStringLiteral("/"));
}

// ---- TssPEInfo ----

TEST(TssPEInfo, TellsSixteenBitFromWindowsPrograms)
{
    QTemporaryDir dir;
    auto file = [&dir](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        OfiTestWriteFile(path, bytes);
        return path;
    };
    // The four bytes from 60 give the position of the new header. Here they are 0, which points
    // back at "MZ", so no PE signature is found.
    QByteArray dos = QByteArray("MZ") + QByteArray(126, '\0');
    QByteArray win = dos;
    // Stored with the low byte first: 0x80 is 128, exactly the length of the part before the
    // signature appended next.
    win[60] = char(0x80); // the PE header at 128
    win += QByteArray("PE\0\0", 4) + QByteArray(20, '\0');
    QByteArray outside = dos;
    // 0xF0 is 240, while the file has 128 bytes.
    outside[60] = char(0xF0); // points beyond the end of the file
    QByteArray negative = win;
    // Byte 63 is the highest of the four, so the position becomes 0x80000080, negative as a signed
    // number.
    negative[63] = char(0x80);

    struct Case {
        QString path;
        bool is16, is32;
    };
    // With "MZ" and no reachable PE signature the answer is 16-bit, even at 42 bytes, where the
    // position field is cut off. Two bytes are too few for either answer. The extension also
    // counts, in any case: the same valid image is 32-bit as .Dll but nothing as .COM.
    const std::vector<Case> cases = {
        {file("DOS.EXE", dos), true, false},
        {file("win.exe", win), false, true},
        {file("lib.Dll", win), false, true},
        {file("far.EXE", outside), true, false},
        {file("neg.EXE", negative), true, false},
        {file("tiny.EXE", "MZ"), false, false},        // 2 bytes only
        {file("short.EXE", QByteArray("MZ") + QByteArray(40, '\0')), true, false},
        {file("PROG.COM", win), false, false},        // not an .EXE or .DLL
        {file("noext", win), false, false},
        {file("TEXT.EXE", QByteArray(200, 'x')), false, false},
        {dir.filePath(QStringLiteral("missing.exe")), false, false},
    };
    // One object serves all cases, so each SetFileName must replace the former result, as when
    // far.EXE follows a 32-bit library.
    TssPEInfo pe;
    for (const Case& c : cases) {
        pe.SetFileName(c.path);
        EXPECT_EQ(pe.FileName(), c.path);
        EXPECT_EQ(pe.Is16bit(), c.is16) << c.path.toStdString();
        EXPECT_EQ(pe.ImageType().Contains(pe32), c.is32) << c.path.toStdString();
        EXPECT_FALSE(pe.ImageType().Contains(pe64));
    }
}
