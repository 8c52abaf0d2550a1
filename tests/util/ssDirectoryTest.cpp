#include "util/ssDirectory.h"

#include "platform/win/Drives.h"
#include "util/ssOSVer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

// C: is a temporary folder holding the tree
//   W\a.txt  W\b.csv  W\.hid
//   W\sub1\c.txt  W\sub1\deep\d.txt  W\sub2\e.txt  W\.dotdir\f.txt
//   W\link -> W\sub1
class ssDirectoryTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString c;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        c = QFileInfo(tmp.path()).canonicalFilePath() + QStringLiteral("/C");
        QDir().mkpath(QFileInfo(DriveTableFileName()).path());
        QFile t(DriveTableFileName());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(QStringLiteral("[Drive C]\nFolder=%1\n").arg(c).toUtf8());
        t.close();
        for (const char* d : {"W/sub1/deep", "W/sub2", "W/.dotdir"})
            QDir().mkpath(c + u'/' + QLatin1String(d));
        for (const char* f : {"W/a.txt", "W/b.csv", "W/.hid", "W/sub1/c.txt", "W/sub1/deep/d.txt", "W/sub2/e.txt", "W/.dotdir/f.txt"})
            QFile(c + u'/' + QLatin1String(f)).open(QIODevice::WriteOnly);
        QFile::link(c + QStringLiteral("/W/sub1"), c + QStringLiteral("/W/link"));
        saved = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(saved);
        QFile::remove(DriveTableFileName());
    }
    QString saved;

    // The walk as a log of its events.
    static QStringList Log(TssDirWalk& w)
    {
        QStringList log;
        w.isDoProcessMessages = false;
        w.OnEnterDirectory = [&](TssDirectory* d) { log << QStringLiteral("enter %1 %2").arg(d->DirName()).arg(w.Level()); };
        w.OnExitDirectory = [&](TssDirectory* d) { log << QStringLiteral("exit %1").arg(d->DirName()); };
        w.OnFoundFile = [&](TssDirectory*, const TSearchRec& r) { log << QStringLiteral("file ") + r.Name; };
        w.OnFoundDir = [&](TssDirectory* d) { log << QStringLiteral("dir ") + d->DirName(); };
        w.Execute();
        return log;
    }
};

static void ssDirTestExpectIoError(const std::function<void()>& f, int code)
{
    try {
        f();
        ADD_FAILURE() << "no I/O error " << code;
    } catch (const EssInOutError& e) {
        EXPECT_EQ(e.ErrorCode, code);
        EXPECT_EQ(e.Message(), QStringLiteral("I/Oエラー (%1)").arg(code));
    }
}

TEST_F(ssDirectoryTest, DirNameIsTheFullPathWithoutTrailingSeparator)
{
    struct Row {
        QString in, name, parent, root;
    } rows[] = {
        {QStringLiteral("C:\\Data\\"), QStringLiteral("C:\\Data"), QStringLiteral("C:\\"), QStringLiteral("C:\\")},
        {QStringLiteral("C:\\"), QStringLiteral("C:\\"), QString(), QStringLiteral("C:\\")},
        {QStringLiteral("C:\\Data\\Sub"), QStringLiteral("C:\\Data\\Sub"), QStringLiteral("C:\\Data"), QStringLiteral("C:\\")},
        {QStringLiteral("c:/Data/../Other/"), QStringLiteral("c:\\Other"), QStringLiteral("c:\\"), QStringLiteral("c:\\")},
        {QStringLiteral("\\\\srv\\sh\\x\\"), QStringLiteral("\\\\srv\\sh\\x"), QStringLiteral("\\\\srv\\sh"), QStringLiteral("\\\\s")},
        {QStringLiteral("/var/tmp/"), QStringLiteral("/var/tmp"), QStringLiteral("/var"), QStringLiteral("/")},
        {QStringLiteral("/"), QStringLiteral("/"), QString(), QStringLiteral("/")},
        {QString(), QString(), QString(), QString()},
    };
    for (const Row& r : rows) {
        TssDirectory d;
        d.SetDirName(r.in);
        EXPECT_EQ(d.DirName(), r.name) << qPrintable(r.in);
        EXPECT_EQ(d.ParentName(), r.parent) << qPrintable(r.in);
        EXPECT_EQ(d.RootName(), r.root) << qPrintable(r.in);
        EXPECT_EQ(d.IsRoot(), r.parent.isEmpty() && !r.name.isEmpty()) << qPrintable(r.in);
    }
}

TEST_F(ssDirectoryTest, FilesAreNotFolders)
{
    TssDirectory d;
    d.SetDirName(QStringLiteral("C:\\W"));
    ssDirTestExpectIoError([&] { d.SetDirName(QStringLiteral("C:\\W\\a.txt")); }, 80);
    EXPECT_TRUE(d.DirName().isEmpty()) << "the name is cleared first";
    d.SetRightDirName(QStringLiteral("C:\\W\\a.txt"));
    ssDirTestExpectIoError([&] { d.IsExist(); }, 80);
    d.SetDirName(QStringLiteral("C:\\W\\missing"));
    EXPECT_FALSE(d.IsExist());
    EXPECT_EQ(d.Attribute(), -1);
    ssDirTestExpectIoError([&] { d.SetAttribute(faReadOnly); }, 2);
    d.SetDirName(QStringLiteral("C:\\W"));
    EXPECT_TRUE(d.IsExist());
    EXPECT_EQ(d.Attribute(), faDirectory);
    EXPECT_EQ(d.AttributePlus(faReadOnly), faDirectory | faReadOnly);
    EXPECT_EQ(d.AttributeMinus(faReadOnly), faDirectory);
}

TEST_F(ssDirectoryTest, RecursiveWalkInOrder)
{
    TssDirWalk w;
    w.TargetDirectory = QStringLiteral("C:\\W\\");
    const QStringList expected = {
        QStringLiteral("enter C:\\W 0"),
        QStringLiteral("file a.txt"),
        QStringLiteral("file b.csv"),
        QStringLiteral("enter C:\\W\\sub1 1"),
        QStringLiteral("file c.txt"),
        QStringLiteral("enter C:\\W\\sub1\\deep 2"),
        QStringLiteral("file d.txt"),
        QStringLiteral("exit C:\\W\\sub1\\deep"),
        QStringLiteral("exit C:\\W\\sub1"),
        QStringLiteral("enter C:\\W\\sub2 1"),
        QStringLiteral("file e.txt"),
        QStringLiteral("exit C:\\W\\sub2"),
        QStringLiteral("exit C:\\W"),
    };
    // Hidden entries, folders beginning with "." and the link are left out.
    EXPECT_EQ(Log(w), expected);
    EXPECT_EQ(w.Level(), -1);
    EXPECT_EQ(QDir::currentPath(), saved) << "the current folder is restored";
}

TEST_F(ssDirectoryTest, WalkOptions)
{
    struct Row {
        const char* what;
        std::function<void(TssDirWalk&)> set;
        QStringList log;
    } rows[] = {
        {"not recursive: subfolders reported, never entered",
         [](TssDirWalk& w) { w.Recursive = false; },
         {QStringLiteral("enter C:\\W 0"), QStringLiteral("file a.txt"), QStringLiteral("file b.csv"),
          QStringLiteral("dir C:\\W\\link"), QStringLiteral("dir C:\\W\\sub1"), QStringLiteral("dir C:\\W\\sub2"),
          QStringLiteral("exit C:\\W")}},
        {"MaxLevel 0: the start folder only",
         [](TssDirWalk& w) { w.MaxLevel = 0; },
         {QStringLiteral("enter C:\\W 0"), QStringLiteral("file a.txt"), QStringLiteral("file b.csv"), QStringLiteral("exit C:\\W")}},
        {"MaxLevel 1 and masks",
         [](TssDirWalk& w) {
             w.MaxLevel = 1;
             w.TargetFile = QStringLiteral("*.TXT");
             w.SetSubDirMask(QStringLiteral("sub?"));
         },
         {QStringLiteral("enter C:\\W 0"), QStringLiteral("file a.txt"), QStringLiteral("enter C:\\W\\sub1 1"),
          QStringLiteral("file c.txt"), QStringLiteral("exit C:\\W\\sub1"), QStringLiteral("enter C:\\W\\sub2 1"),
          QStringLiteral("file e.txt"), QStringLiteral("exit C:\\W\\sub2"), QStringLiteral("exit C:\\W")}},
        {"hidden files included on request",
         [](TssDirWalk& w) {
             w.MaxLevel = 0;
             w.Attribute = dwaHidden;
         },
         {QStringLiteral("enter C:\\W 0"), QStringLiteral("file .hid"), QStringLiteral("file a.txt"), QStringLiteral("file b.csv"),
          QStringLiteral("exit C:\\W")}},
    };
    for (const Row& r : rows) {
        TssDirWalk w;
        w.TargetDirectory = QStringLiteral("C:\\W");
        r.set(w);
        EXPECT_EQ(Log(w), r.log) << r.what;
    }
}

TEST_F(ssDirectoryTest, StopInAFileEventEndsWithoutExitEvents)
{
    TssDirWalk w;
    w.isDoProcessMessages = false;
    w.TargetDirectory = QStringLiteral("C:\\W");
    QStringList log;
    w.OnExitDirectory = [&](TssDirectory* d) { log << QStringLiteral("exit ") + d->DirName(); };
    w.OnFoundFile = [&](TssDirectory*, const TSearchRec& r) {
        log << r.Name;
        if (r.Name == QStringLiteral("c.txt"))
            w.Stop();
    };
    w.Execute();
    EXPECT_EQ(log, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.csv"), QStringLiteral("c.txt")}));
    EXPECT_TRUE(w.StopFlag());
}

// Handlers may use names relative to the folder of the event.
TEST_F(ssDirectoryTest, EventsRunInTheirFolder)
{
    TssDirWalk w;
    w.isDoProcessMessages = false;
    w.TargetDirectory = c + QStringLiteral("/W");
    QStringList bad;
    w.OnFoundFile = [&](TssDirectory* d, const TSearchRec& r) {
        if (!QFile::exists(r.Name) || QDir::currentPath() != ToLocalPath(d->DirName()))
            bad << d->DirName() + u'/' + r.Name;
    };
    w.Execute();
    EXPECT_TRUE(bad.isEmpty()) << qPrintable(bad.join(u' '));
}

TEST_F(ssDirectoryTest, WalkErrors)
{
    TssDirWalk w;
    w.TargetDirectory = QStringLiteral("C:\\Missing");
    ssDirTestExpectIoError([&] { w.Execute(); }, 2);
    w.TargetDirectory = QStringLiteral("C:\\W\\a.txt");
    ssDirTestExpectIoError([&] { w.Execute(); }, 80);
    for (const char* mask : {"a\\b", "c:", "x/y"})
        ssDirTestExpectIoError([&] { w.SetSubDirMask(QString::fromLatin1(mask)); }, 123);
    EXPECT_EQ(w.SubDirMask(), QStringLiteral("*.*"));

    // An exception from a handler reaches the caller.
    w.TargetDirectory = QStringLiteral("C:\\W");
    w.OnFoundFile = [](TssDirectory*, const TSearchRec&) { throw Exception(QStringLiteral("stop here")); };
    EXPECT_THROW(w.Execute(), Exception);
}

TEST_F(ssDirectoryTest, InaccessibleFolderIsSkipped)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root enters every folder";
    QFile::setPermissions(c + QStringLiteral("/W/sub1"), QFileDevice::ReadOwner);
    TssDirWalk w;
    w.TargetDirectory = QStringLiteral("C:\\W");
    QStringList files;
    w.isDoProcessMessages = false;
    w.OnFoundFile = [&](TssDirectory*, const TSearchRec& r) { files << r.Name; };
    w.Execute();
    QFile::setPermissions(c + QStringLiteral("/W/sub1"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(files, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.csv"), QStringLiteral("e.txt")}));
}
