#include "util/ssLha.h"

#include "platform/lha/LhaArchive.h"
#include "platform/lha/Unlha32.h"
#include "platform/win/Folders.h"

#include "../platform/lha/LhaTestUtil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What the library was asked, when a test plays it with recorders around
// the stand-in's exports.
QList<QByteArray> ssLhaCommands;
int ssLhaChecks = 0;
// Damages the archive after each successful command (a library that
// answers success for a broken archive).
bool ssLhaDamage = false;

TUnlha ssLhaRealUnlha()
{
    return reinterpret_cast<TUnlha>(Unlha32Exports()[0].Proc);
}

TUnlhaCheckArchive ssLhaRealCheck()
{
    return reinterpret_cast<TUnlhaCheckArchive>(Unlha32Exports()[1].Proc);
}

int ssLhaRecordingUnlha(void* hWnd, const char* CmdLine, char* Output, Cardinal Size)
{
    ssLhaCommands << QByteArray(CmdLine);
    const int rc = ssLhaRealUnlha()(hWnd, CmdLine, Output, Size);
    if (rc == 0 && ssLhaDamage) {
        // The archive is the first quoted word; its last data byte changes.
        const QByteArray cmd(CmdLine);
        const qsizetype a = cmd.indexOf('"');
        const QString arc = QString::fromUtf8(cmd.mid(a + 1, cmd.indexOf('"', a + 1) - a - 1));
        QFile f(arc);
        if (f.open(QIODevice::ReadWrite) && f.size() > 2) {
            f.seek(f.size() - 2);
            char c = 0;
            f.getChar(&c);
            f.seek(f.size() - 2);
            f.putChar(char(c ^ 0x5A));
        }
    }
    return rc;
}

int ssLhaRecordingCheck(const char* ArcFile, int Mode)
{
    ++ssLhaChecks;
    return ssLhaRealCheck()(ArcFile, Mode);
}

const QString ssLhaDll = QString::fromLatin1(Unlha32FileName);

} // namespace

class ssLhaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTmp.isValid());
        // The program's stand-in is in place before a test plays another.
        InstallUnlha32Library();
        ssLhaCommands.clear();
        ssLhaChecks = 0;
        ssLhaDamage = false;
    }
    void TearDown() override
    {
        // The stand-in as the program has it.
        InstallLibrary(ProgramFolder(), ssLhaDll, Unlha32Exports());
        InitLha32Unit();
        ssLhaDamage = false;
    }
    // The library with recorders around Unlha and UnlhaCheckArchive, or
    // without one export.
    static void Play(const char* drop = nullptr)
    {
        std::vector<TLibraryExport> ex = Unlha32Exports();
        ex[0].Proc = reinterpret_cast<FARPROC>(&ssLhaRecordingUnlha);
        ex[1].Proc = reinterpret_cast<FARPROC>(&ssLhaRecordingCheck);
        if (drop)
            for (TLibraryExport& e : ex)
                if (e.Name == drop)
                    e.Proc = nullptr;
        InstallLibrary(ProgramFolder(), ssLhaDll, ex);
        InitLha32Unit();
    }
    QString Path(const QString& rel) const { return FTmp.filePath(rel); }
    QTemporaryDir FTmp;
};

// The done criterion through the component: several files with Japanese
// names packed with the component's commands, stored in code page 932,
// read back by the reference reader and unpacked by the component.
TEST_F(ssLhaTest, JapaneseNamesRoundTrip)
{
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("振込データ.txt"), LhaTestCp932(QStringLiteral("振込\t1000\r\n")).repeated(100)},
        {QStringLiteral("表ソ能.csv"), QByteArray("1,2,3\r\n").repeated(50)},
        {QStringLiteral("ＱＢ帳票①.dat"), LhaTestRandom(3000, 1)},
        {QStringLiteral("BANKGROP.TXT"), QByteArray("0001\t")},
    };
    const QString src = Path(QStringLiteral("src"));
    for (const auto& f : files)
        LhaTestWrite(src + u'/' + f.first, f.second);
    TssLHA32 lha;
    lha.SetArcFileName(Path(QStringLiteral("HURIKOMI001.LZH")));
    lha.SetCompressMode(LhaReplace);
    ASSERT_EQ(lha.Compress(src + QStringLiteral("\\*.*")), 0);
    EXPECT_EQ(lha.FileCount(), 4);
    QStringList names;
    for (int i = 0; i < lha.FileCount(); ++i)
        names << lha.FileName(i);
    names.sort();
    QStringList expectedNames;
    for (const auto& f : files)
        expectedNames << f.first;
    expectedNames.sort();
    EXPECT_EQ(names, expectedNames);

    lha.SetExtractFolder(Path(QStringLiteral("fresh")));
    lha.SetExtractMode(LhaReplace);
    ASSERT_EQ(lha.Extract(QStringLiteral("*.*")), 0);
    for (const auto& f : files)
        EXPECT_EQ(LhaTestRead(Path(QStringLiteral("fresh/")) + f.first), f.second) << f.first.toStdString();

    if (!LhaTestHaveRefReader())
        GTEST_SKIP() << "the reference reader is not installed";
    QByteArray out;
    EXPECT_EQ(LhaTestRunRef({QStringLiteral("-t"), lha.ArcFileName()}, FTmp.path(), &out), 0) << out.constData();
    const QString ref = Path(QStringLiteral("ref"));
    QDir().mkpath(ref);
    ASSERT_EQ(LhaTestRunRef({QStringLiteral("-xf"), lha.ArcFileName()}, ref, &out), 0) << out.constData();
    QMap<QByteArray, QByteArray> expected;
    for (const auto& f : files)
        expected.insert(LhaTestCp932(f.first), f.second);
    EXPECT_EQ(LhaTestTreeRaw(ref), expected);
}

// The command strings by mode and switches; the extract folder is always
// followed by "\".
TEST_F(ssLhaTest, CommandStrings)
{
    Play();
    const QString src = Path(QStringLiteral("src"));
    LhaTestWrite(src + QStringLiteral("/a.txt"), "a");
    const QString arc = Path(QStringLiteral("c.lzh"));
    const QString dst = Path(QStringLiteral("dst"));
    const QString pattern = src + QStringLiteral("/*.*");
    struct Row {
        bool AddDirectory;
        bool BackGround;
        TLhaActionMode Mode;
        QString Compress;
        QString Extract;
    };
    const Row rows[] = {
        {false, true, LhaUpdate, QStringLiteral("u -y -+ -n \"%1\" \"%2\""), QStringLiteral("e -c0 -y -+ -n \"%1\" \"%2\\\" \"*.*\"")},
        {false, false, LhaReplace, QStringLiteral("a -y -+ -n -jsb \"%1\" \"%2\""), QStringLiteral("e -c1 -y -+ -n -jsb \"%1\" \"%2\\\" \"*.*\"")},
        {true, true, LhaReplace, QStringLiteral("a -y -+ -n -d1 \"%1\" \"%2\""), QStringLiteral("e -x1m1 -c1 -y -+ -n \"%1\" \"%2\\\" \"*.*\" -jf0")},
        {true, false, LhaUpdate, QStringLiteral("u -y -+ -n -d1 -jsb \"%1\" \"%2\""), QStringLiteral("e -x1m1 -c0 -y -+ -n -jsb \"%1\" \"%2\\\" \"*.*\" -jf0")},
        {false, false, LhaNew, QStringLiteral("a -y -+ -n -jsb \"%1\" \"%2\""), QStringLiteral("e -jn -y -+ -n -jsb \"%1\" \"%2\\\" \"*.*\"")},
    };
    for (const Row& r : rows) {
        QFile::remove(arc);
        ssLhaCommands.clear();
        TssLHA32 lha;
        lha.SetArcFileName(arc);
        lha.SetExtractFolder(dst);
        lha.SetAddDirectory(r.AddDirectory);
        lha.SetBackGroundMode(r.BackGround);
        lha.SetCompressMode(r.Mode);
        lha.SetExtractMode(r.Mode);
        EXPECT_EQ(lha.Compress(pattern), 0);
        EXPECT_EQ(lha.Extract(QStringLiteral("*.*")), 0);
        ASSERT_EQ(ssLhaCommands.size(), 2);
        EXPECT_EQ(QString::fromUtf8(ssLhaCommands[0]), r.Compress.arg(arc, pattern));
        EXPECT_EQ(QString::fromUtf8(ssLhaCommands[1]), r.Extract.arg(arc, dst));
    }
    ssLhaCommands.clear();
    TssLHA32 lha;
    lha.SetArcFileName(arc);
    EXPECT_EQ(lha.Delete(QStringLiteral("a.txt")), 0);
    EXPECT_EQ(ssLhaCommands, (QList<QByteArray>{QStringLiteral("d -y -+ -n \"%1\" \"a.txt\"").arg(arc).toUtf8()}));
}

// A missing archive: Compress makes it without a basic check, Extract and
// the queries answer -1 without a command; FileName cannot open it.
TEST_F(ssLhaTest, MissingArchive)
{
    Play();
    LhaTestWrite(Path(QStringLiteral("src/a.txt")), "a");
    TssLHA32 lha;
    lha.SetArcFileName(Path(QStringLiteral("new.lzh")));
    lha.SetExtractFolder(Path(QStringLiteral("out")));
    EXPECT_EQ(lha.Extract(QStringLiteral("*.*")), -1);
    EXPECT_EQ(lha.Delete(QStringLiteral("a.txt")), -1);
    EXPECT_EQ(lha.FileCount(), -1);
    EXPECT_EQ(lha.ArcFileSize(), -1);
    EXPECT_THROW(lha.FileName(0), ELhaOpenErr);
    EXPECT_TRUE(ssLhaCommands.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out"))));

    ssLhaChecks = 0;
    ASSERT_EQ(lha.Compress(Path(QStringLiteral("src/a.txt"))), 0);
    EXPECT_EQ(ssLhaChecks, 0);
    EXPECT_EQ(lha.FileCount(), 1);
    EXPECT_EQ(lha.ArcFileSize(), int(QFileInfo(lha.ArcFileName()).size()));
}

// A file that is not an archive: every operation answers -1 and nothing
// is run; the file stays as it was.
TEST_F(ssLhaTest, InvalidArchive)
{
    Play();
    LhaTestWrite(Path(QStringLiteral("bad.lzh")), "this is no archive");
    LhaTestWrite(Path(QStringLiteral("a.txt")), "a");
    TssLHA32 lha;
    lha.SetArcFileName(Path(QStringLiteral("bad.lzh")));
    lha.SetExtractFolder(Path(QStringLiteral("out")));
    EXPECT_EQ(lha.Compress(Path(QStringLiteral("a.txt"))), -1);
    EXPECT_EQ(lha.Extract(QStringLiteral("*.*")), -1);
    EXPECT_EQ(lha.Delete(QStringLiteral("*.*")), -1);
    EXPECT_EQ(lha.FileCount(), -1);
    EXPECT_EQ(lha.ArcFileSize(), -1);
    EXPECT_TRUE(ssLhaCommands.isEmpty());
    EXPECT_EQ(LhaTestRead(Path(QStringLiteral("bad.lzh"))), QByteArray("this is no archive"));
}

// With FullLzhCheck a command that answers success but leaves a damaged
// archive gives -2; without it the library's 0 stands.
TEST_F(ssLhaTest, FullCheckAfterCompress)
{
    Play();
    LhaTestWrite(Path(QStringLiteral("a.txt")), QByteArray("full check ").repeated(100));
    TssLHA32 lha;
    lha.SetArcFileName(Path(QStringLiteral("f.lzh")));
    lha.SetCompressMode(LhaReplace);
    lha.SetFullLzhCheck(true);
    EXPECT_EQ(lha.Compress(Path(QStringLiteral("a.txt"))), 0);
    ssLhaDamage = true;
    EXPECT_EQ(lha.Compress(Path(QStringLiteral("a.txt"))), -2);
    ssLhaDamage = false;
    QFile::remove(lha.ArcFileName());
    lha.SetFullLzhCheck(false);
    ssLhaDamage = true;
    EXPECT_EQ(lha.Compress(Path(QStringLiteral("a.txt"))), 0);
}

// The entry list is read again after Delete and after a change of
// archive; LhaNew leaves an entry of the same name alone without a
// command.
TEST_F(ssLhaTest, EntryListAndLhaNew)
{
    Play();
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        LhaTestWrite(Path(QStringLiteral("src/")) + QLatin1String(n), n);
    TssLHA32 lha;
    lha.SetArcFileName(Path(QStringLiteral("l.lzh")));
    ASSERT_EQ(lha.Compress(Path(QStringLiteral("src/*.*"))), 0);
    EXPECT_EQ(lha.FileName(1), QStringLiteral("b.txt"));
    ASSERT_EQ(lha.Delete(QStringLiteral("b.txt")), 0);
    EXPECT_EQ(lha.FileName(1), QStringLiteral("c.txt"));
    EXPECT_THROW(lha.FileName(2), EStringListError);

    lha.SetCompressMode(LhaNew);
    ssLhaCommands.clear();
    EXPECT_EQ(lha.Compress(Path(QStringLiteral("src\\A.TXT"))), 0);
    EXPECT_TRUE(ssLhaCommands.isEmpty());
    EXPECT_EQ(lha.Compress(Path(QStringLiteral("src/b.txt"))), 0);
    EXPECT_EQ(ssLhaCommands.size(), 1);
    EXPECT_EQ(lha.FileCount(), 3);

    // LhaNew into an archive that does not exist yet makes it.
    lha.SetArcFileName(Path(QStringLiteral("n.lzh")));
    EXPECT_EQ(lha.Compress(Path(QStringLiteral("src/c.txt"))), 0);
    EXPECT_EQ(lha.FileName(0), QStringLiteral("c.txt"));
}

// Without the library the unit starts, and every operation that needs it
// raises "UNLHA32.DLL Not Found"; a library without one export stops the
// binding with the export's name.
TEST_F(ssLhaTest, MissingLibraryAndExport)
{
    ASSERT_TRUE(UninstallLibrary(ProgramFolder(), ssLhaDll));
    EXPECT_NO_THROW(InitLha32Unit());
    EXPECT_FALSE(Lha32Loaded());
    TssLHA32 lha;
    lha.SetArcFileName(Path(QStringLiteral("x.lzh")));
    try {
        lha.Compress(Path(QStringLiteral("a.txt")));
        ADD_FAILURE() << "no exception";
    } catch (const ELhaLoadErr& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("UNLHA32.DLL Not Found"));
    }
    EXPECT_THROW(lha.Extract(QStringLiteral("*.*")), ELhaLoadErr);
    EXPECT_THROW(lha.FileName(0), ELhaLoadErr);
    EXPECT_THROW(lha.FileCount(), ELhaLoadErr);
    EXPECT_THROW(lha.Version(), ELhaLoadErr);
    lha.SetCursorMode(false); // ignored without the library
    EXPECT_TRUE(lha.CursorMode());
    FARPROC p = nullptr;
    EXPECT_THROW(GetLhaFunc(p, "Unlha"), ELhaLoadErr);

    try {
        Play("UnlhaGetArcFileSize");
        ADD_FAILURE() << "no exception";
    } catch (const ELhaAddressErr& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("UnlhaGetArcFileSize"));
    }
    EXPECT_FALSE(Lha32Loaded());

    Play();
    EXPECT_TRUE(Lha32Loaded());
    EXPECT_DOUBLE_EQ(lha.Version(), 1.0);
    GetLhaFunc(p, "UnlhaGetVersion");
    EXPECT_NE(p, nullptr);
    EXPECT_THROW(GetLhaFunc(p, "UnlhaNoSuchExport"), ELhaAddressErr);
    lha.SetCursorMode(false);
    EXPECT_FALSE(lha.CursorMode());
    lha.SetCursorMode(true);
}
