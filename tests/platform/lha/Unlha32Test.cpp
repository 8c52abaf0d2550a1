/*
 * Drives the archiver library through its exports, with command strings and handle-based queries,
 * and checks the codes, the archives and the unpacked files. A new fixture object for each test
 * loads the library and binds typed function pointers, which are usable only until the module is
 * freed. Commands pass through one helper that returns the exit code; their effects are then read
 * back from disk or through the count and check exports. Entry queries need an opened archive and
 * a first search before the next-entry call works. Files live in a temporary folder, except in the
 * drive letter test, which works below QB_USER_ROOT.
 */
#include "platform/lha/LhaArchive.h"
#include "platform/lha/Unlha32.h"
#include "platform/win/Folders.h"

#include "LhaTestUtil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The stand-in loaded as the program loads the library, its exports bound
// by name.
class Unlha32Test : public ::testing::Test {
protected:
    // The library is installed before it is loaded, because the load finds it by its bare file
    // name. A failed assertion here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(FTmp.isValid());
        InstallUnlha32Library();
        FModule = LoadLibrary(QString::fromLatin1(Unlha32FileName));
        ASSERT_NE(FModule, nullptr);
        FUnlha = Bind<TUnlha>("Unlha");
        FCheck = Bind<TUnlhaCheckArchive>("UnlhaCheckArchive");
        FCount = Bind<TUnlhaGetFileCount>("UnlhaGetFileCount");
        FOpen = Bind<TUnlhaOpenArchive>("UnlhaOpenArchive");
        FClose = Bind<TUnlhaCloseArchive>("UnlhaCloseArchive");
        FFirst = Bind<TUnlhaFindFirst>("UnlhaFindFirst");
        FNext = Bind<TUnlhaFindNext>("UnlhaFindNext");
        FName = Bind<TUnlhaGetArcFileName>("UnlhaGetArcFileName");
        FSize = Bind<TUnlhaGetArcFileSize>("UnlhaGetArcFileSize");
        FVersion = Bind<TUnlhaGetVersion>("UnlhaGetVersion");
    }
    // After a failed load this gets a null module, which FreeLibrary refuses by returning false.
    void TearDown() override { FreeLibrary(FModule); }

    // F appears only in the return type, so callers must name it, and it must match the export's
    // real signature because the cast checks nothing. EXPECT is used since ASSERT cannot return
    // from a function with a result; a missing export records a failure and leaves a null pointer.
    template <typename F>
    F Bind(const char* name)
    {
        FARPROC p = GetProcAddress(FModule, name);
        EXPECT_NE(p, nullptr) << name;
        return reinterpret_cast<F>(p);
    }
    // The temporary UTF-8 bytes live until the call returns. No output buffer is passed, so only
    // the code comes back.
    int Run(const QString& cmd) { return FUnlha(nullptr, cmd.toUtf8().constData(), nullptr, 0); }
    QString Path(const QString& rel) const { return FTmp.filePath(rel); }
    // Windows form of a path: "\" between folders.
    static QString Win(QString p) { return p.replace(u'/', u'\\'); }

    // Deleted with its content when the fixture object is destroyed, after TearDown.
    QTemporaryDir FTmp;
    HMODULE FModule = nullptr;
    TUnlha FUnlha = nullptr;
    TUnlhaCheckArchive FCheck = nullptr;
    TUnlhaGetFileCount FCount = nullptr;
    TUnlhaOpenArchive FOpen = nullptr;
    TUnlhaCloseArchive FClose = nullptr;
    TUnlhaFindFirst FFirst = nullptr;
    TUnlhaFindNext FNext = nullptr;
    TUnlhaGetArcFileName FName = nullptr;
    TUnlhaGetArcFileSize FSize = nullptr;
    TUnlhaGetVersion FVersion = nullptr;
};

// The eleven exports in their order.
TEST_F(Unlha32Test, ExportsInOrder)
{
    const char* const names[] = {"Unlha", "UnlhaCheckArchive", "UnlhaGetFileCount", "UnlhaSetCursorMode",
                                 "UnlhaOpenArchive", "UnlhaCloseArchive", "UnlhaFindFirst", "UnlhaFindNext",
                                 "UnlhaGetArcFileName", "UnlhaGetArcFileSize", "UnlhaGetVersion"};
    // Ordinals start at 1, so index 0 is compared with ordinal 1 (Unlha) and index 10 with ordinal
    // 11 (UnlhaGetVersion). A small integer passed in place of the name pointer is read as an
    // ordinal.
    for (std::uintptr_t i = 0; i < 11; ++i)
        EXPECT_EQ(GetProcAddress(FModule, reinterpret_cast<const char*>(i + 1)), GetProcAddress(FModule, names[i])) << names[i];
    EXPECT_EQ(FVersion(), 100);
}

// The command strings the archiver component issues: packing with and
// without folders, unpacking into "folder\" flat or with folders, the
// replace switches, in Windows-form paths with "\".
TEST_F(Unlha32Test, CommandStrings)
{
    const QString src = Path(QStringLiteral("src"));
    LhaTestWrite(src + QStringLiteral("/top.txt"), "top v1");
    LhaTestWrite(src + QStringLiteral("/sub/inner.txt"), "inner");
    // The space in the folder name makes the quotes in the commands matter: unquoted, the path
    // would split into two arguments.
    const QString arc = Win(Path(QStringLiteral("a b/pack.lzh")));
    QDir().mkpath(Path(QStringLiteral("a b")));

    // Without -d1 the mask takes top.txt alone. The second run adds to the same archive and the
    // count becomes 3, not 4, because top.txt is replaced rather than stored twice.
    ASSERT_EQ(Run(QStringLiteral("a -y -+ -n -jsb \"%1\" \"%2\"").arg(arc, Win(src + QStringLiteral("/*.*")))), 0);
    EXPECT_EQ(FCount(arc.toUtf8().constData()), 1);
    ASSERT_EQ(Run(QStringLiteral("a -y -+ -n -d1 -jsb \"%1\" \"%2\"").arg(arc, Win(src + QStringLiteral("/*.*")))), 0);
    EXPECT_EQ(FCount(arc.toUtf8().constData()), 3); // top.txt, sub\, sub\inner.txt

    const QString flat = Path(QStringLiteral("flat"));
    // The backslash before the closing quote marks a folder and must not escape the quote.
    // Unpacked flat, sub\inner.txt lands as inner.txt.
    ASSERT_EQ(Run(QStringLiteral("e -c0 -y -+ -n -jsb \"%1\" \"%2\\\" \"*.*\"").arg(arc, Win(flat))), 0);
    EXPECT_EQ(LhaTestTreeRaw(flat).keys(), (QList<QByteArray>{"inner.txt", "top.txt"}));

    const QString tree = Path(QStringLiteral("tree"));
    ASSERT_EQ(Run(QStringLiteral("e -x1m1 -c1 -y -+ -n \"%1\" \"%2\\\" \"*.*\" -jf0").arg(arc, Win(tree))), 0);
    EXPECT_EQ(LhaTestTreeRaw(tree).keys(), (QList<QByteArray>{"sub/inner.txt", "top.txt"}));

    // -jn keeps an existing file, -c1 replaces it.
    LhaTestWrite(tree + QStringLiteral("/top.txt"), "changed here");
    ASSERT_EQ(Run(QStringLiteral("e -x1m1 -jn -y -+ -n \"%1\" \"%2\\\" \"*.*\" -jf0").arg(arc, Win(tree))), 0);
    EXPECT_EQ(LhaTestRead(tree + QStringLiteral("/top.txt")), QByteArray("changed here"));
    ASSERT_EQ(Run(QStringLiteral("e -x1m1 -c1 -y -+ -n \"%1\" \"%2\\\" \"*.*\" -jf0").arg(arc, Win(tree))), 0);
    EXPECT_EQ(LhaTestRead(tree + QStringLiteral("/top.txt")), QByteArray("top v1"));

    ASSERT_EQ(Run(QStringLiteral("d -y -+ -n \"%1\" \"%2\"").arg(arc, QStringLiteral("top.txt"))), 0);
    EXPECT_EQ(FCount(arc.toUtf8().constData()), 2);
    EXPECT_EQ(Run(QStringLiteral("t \"%1\"").arg(arc)), 0);
}

// Drive letters go through the drive table: without a table C: is the
// user's own root.
TEST_F(Unlha32Test, DriveLetterPaths)
{
    // The variable must be set before the test runs. Files made below this root are not removed
    // with the temporary folder.
    const QString root = QString::fromLocal8Bit(qgetenv("QB_USER_ROOT"));
    ASSERT_FALSE(root.isEmpty());
    LhaTestWrite(root + QStringLiteral("/lhadrive/in/data.csv"), "1,2,3\r\n");
    ASSERT_EQ(Run(QStringLiteral("a -y \"C:\\lhadrive\\out.lzh\" \"C:\\lhadrive\\in\\*.*\"")), 0);
    // The check gets the native path, not the drive letter form, which proves that
    // C:\lhadrive\out.lzh became lhadrive/out.lzh below the root.
    EXPECT_TRUE(FCheck(QFile::encodeName(root + QStringLiteral("/lhadrive/out.lzh")).constData(), CHECKARCHIVE_FULLCRC));
    ASSERT_EQ(Run(QStringLiteral("e -c1 -y \"C:\\lhadrive\\out.lzh\" \"C:\\lhadrive\\x\\\" \"*.*\"")), 0);
    EXPECT_EQ(LhaTestRead(root + QStringLiteral("/lhadrive/x/data.csv")), QByteArray("1,2,3\r\n"));
    // A letter that is not in the table is nowhere.
    EXPECT_EQ(Run(QStringLiteral("a -y \"Q:\\out.lzh\" \"C:\\lhadrive\\in\\*.*\"")), LHA_ERR_ARC_FILE_OPEN);
}

// Commands that cannot run answer an error code (and its text when asked),
// never success.
TEST_F(Unlha32Test, CommandErrors)
{
    // This archive must never come into being: the failing add commands below may not leave it
    // behind, or the later unpack row would not get the open error.
    const QString arc = Path(QStringLiteral("e.lzh"));
    LhaTestWrite(Path(QStringLiteral("f.txt")), "f");
    LhaTestWrite(Path(QStringLiteral("g.txt")), "g");
    // A valid archive for the root folder row, so that the refusal there comes from the target and
    // not from the archive.
    const QString good = Path(QStringLiteral("good.lzh"));
    ASSERT_EQ(Run(QStringLiteral("a \"%1\" \"%2\"").arg(good, Path(QStringLiteral("g.txt")))), 0);
    struct Row {
        QString Cmd;
        int Code;
    };
    // Two rows unpack f.txt, which is no archive. Without a target folder the command itself is
    // refused first; with one, the command is accepted and the file's content is what fails.
    const Row rows[] = {
        {QStringLiteral("z -y \"%1\" \"%2\"").arg(arc, Path(QStringLiteral("f.txt"))), LHA_ERR_COMMAND_NAME},
        {QStringLiteral("-y -n"), LHA_ERR_COMMAND_NAME},
        {QStringLiteral("a -y \"%1\"").arg(arc), LHA_ERR_NOT_FIND_FILE},
        {QStringLiteral("a -y \"%1\" \"%2\"").arg(arc, Path(QStringLiteral("none/*.*"))), LHA_ERR_NOT_FIND_FILE},
        {QStringLiteral("a -y \"%1\" \"%2\"").arg(arc, Path(QStringLiteral("missing.txt"))), LHA_ERR_NOT_FIND_FILE},
        {QStringLiteral("e -c1 -y \"%1\" \"%2\\\" \"*.*\"").arg(arc, Path(QStringLiteral("o"))), LHA_ERR_ARC_FILE_OPEN},
        {QStringLiteral("e -c1 -y \"%1\" \"*.*\"").arg(Path(QStringLiteral("f.txt"))), LHA_ERR_COMMAND_NAME},
        {QStringLiteral("e -c1 -y \"%1\" \"%2\\\"").arg(Path(QStringLiteral("f.txt")), Path(QStringLiteral("o"))), LHA_ERR_NOT_ARC_FILE},
        {QStringLiteral("a -y \"%1\" \"%2\"").arg(Path(QStringLiteral("f.txt")), Path(QStringLiteral("g.txt"))), LHA_ERR_NOT_ARC_FILE},
        // The root of the file system is never a target.
        {QStringLiteral("e -c1 -y \"%1\" \"/\" \"*.*\"").arg(good), LHA_ERR_MAKEDIRECTORY},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Run(r.Cmd), r.Code) << r.Cmd.toStdString();
    // Three rows named this file as the archive, one of them to add to it; a refused command must
    // leave its content alone.
    EXPECT_EQ(LhaTestRead(Path(QStringLiteral("f.txt"))), QByteArray("f"));

    // With a buffer, the same code is also written as text with a terminating null.
    char out[64];
    EXPECT_EQ(FUnlha(nullptr, "z", out, sizeof out), LHA_ERR_COMMAND_NAME);
    EXPECT_STREQ(out, "ERROR 0x801C");
}

// Queries: the check modes, the count, the entry search with masks, the
// size of the opened archive, and handles that are not open.
TEST_F(Unlha32Test, Queries)
{
    const QString src = Path(QStringLiteral("src"));
    LhaTestWrite(src + QStringLiteral("/帳票.csv"), QByteArray("x").repeated(1000));
    LhaTestWrite(src + QStringLiteral("/b.txt"), "b");
    LhaTestWrite(src + QStringLiteral("/c.txt"), "c");
    const QString arc = Path(QStringLiteral("q.lzh"));
    ASSERT_EQ(Run(QStringLiteral("a \"%1\" \"%2\"").arg(arc, src + QStringLiteral("/*.*"))), 0);
    // Kept in a named variable because the calls below use pointers into it.
    const QByteArray a = arc.toUtf8();

    EXPECT_TRUE(FCheck(a.constData(), CHECKARCHIVE_BASIC));
    EXPECT_TRUE(FCheck(a.constData(), CHECKARCHIVE_FULLCRC));
    EXPECT_FALSE(FCheck(QFile::encodeName(Path(QStringLiteral("missing.lzh"))).constData(), CHECKARCHIVE_BASIC));
    EXPECT_EQ(FCount(a.constData()), 3);
    EXPECT_EQ(FCount(QFile::encodeName(src + QStringLiteral("/b.txt")).constData()), -1);
    EXPECT_EQ(FOpen(nullptr, QFile::encodeName(src + QStringLiteral("/b.txt")).constData(), 2), nullptr);

    HARC h = FOpen(nullptr, a.constData(), 2);
    ASSERT_NE(h, nullptr);
    TIndividualInfo info;
    // Opening alone does not start a search, so asking for the next entry is an error of its own,
    // distinct from the -1 at the end of the matches.
    EXPECT_EQ(FNext(h, &info), LHA_ERR_NOT_SEARCH_MODE);
    QStringList names;
    // Zero means an entry was filled in; any other code ends the loop. The expected order has the
    // Japanese name last although that file was created first.
    for (int rc = FFirst(h, "*.*", &info); rc == 0; rc = FNext(h, &info))
        names << QString::fromUtf8(info.szFileName);
    EXPECT_EQ(names, (QStringList{"b.txt", "c.txt", QStringLiteral("帳票.csv")}));
    // A new first-search on the same handle restarts with the new mask. Only one entry matches, so
    // the following call answers -1. Its 1000 equal bytes compress well, so the method is -lh5-
    // and the ratio stays below 100.
    ASSERT_EQ(FFirst(h, "*.csv", &info), 0);
    EXPECT_EQ(QString::fromUtf8(info.szFileName), QStringLiteral("帳票.csv"));
    EXPECT_EQ(info.dwOriginalSize, 1000u);
    EXPECT_STREQ(info.szMode, "-lh5-");
    EXPECT_LT(info.wRatio, 100);
    EXPECT_EQ(FNext(h, &info), -1);
    // The size of the archive file itself, not of the entry just found.
    EXPECT_EQ(FSize(h), Cardinal(QFileInfo(arc).size()));
    char name[1024];
    EXPECT_EQ(FName(h, name, sizeof name), 0);
    EXPECT_EQ(QByteArray(name), a);
    EXPECT_EQ(FClose(h), 0);

    // A closed handle is no handle.
    EXPECT_EQ(FClose(h), LHA_ERR_HARC_ISNOT_OPENED);
    // The old handle value is still passed in, so the library has to recognise it as closed before
    // using it. The size query has no separate error code and answers all bits set.
    EXPECT_EQ(FFirst(h, "*.*", &info), LHA_ERR_HARC_ISNOT_OPENED);
    EXPECT_EQ(FSize(h), 0xFFFFFFFFu);
}
