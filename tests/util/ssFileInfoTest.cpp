/*
 * Checks that file attributes, sizes and times can be read and set through drive-letter or local
 * paths, and that recycle folder paths are worked out correctly from a source and a destination.
 * The fixture writes a drive table that maps C: and D: into a temporary folder, so Windows paths
 * in the tests reach real files there. Stubs pin the time stamp and the common program folder,
 * which lets the tables of expected paths be constants. In those tables a row goes through SetPath
 * first, and the resulting paths are read from the same object afterwards.
 */
#include "util/ssFileInfo.h"

#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "util/ssWareki.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

// Each test gets a new fixture object and so a new temporary tree, which keeps attribute and time
// changes to a.txt from reaching the next test. The drive table lies outside that tree, so it is
// rewritten before a test and removed after it.
class ssFileInfoTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Local folder behind C:, in canonical form and without a trailing slash, so that the table
    // and the expected values spell it alike.
    QString c;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        c = QFileInfo(tmp.path()).canonicalFilePath() + QStringLiteral("/C");
        QDir().mkpath(c + QStringLiteral("/Data"));
        QDir().mkpath(QFileInfo(DriveTableFileName()).path());
        QFile t(DriveTableFileName());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // D: lies inside the folder of C:, so a local path below it fits both drives. The recycle
        // tests expect the deeper one to win: c + "/D/Save" becomes D:\Save, not C:\D\Save. The
        // text is sure to be on disk once t closes at the end of SetUp.
        t.write(QStringLiteral("[Drive C]\nFolder=%1\n[Drive D]\nFolder=%1/D\n").arg(c).toUtf8());
        QFile f(c + QStringLiteral("/Data/a.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Ten bytes, the size that ReadsSizeAttributesAndTimes expects.
        f.write("0123456789");
    }
    void TearDown() override { QFile::remove(DriveTableFileName()); }
};

// The recycle paths at a fixed time.
class ssFileInfoTestTrash : public ssVRMTrashPath {
public:
    // Twelve characters, the length RecyclePathErrors requires of the real stamp. Being fixed, it
    // cannot change between two calls when a minute passes.
    QString TimeStamp() const override { return QStringLiteral("202612152130"); }
};

// The common program folder at a fixed place.
class ssFileInfoTestFolders : public TssCommonFolder {
public:
    QString GetBinFolder() override { return QStringLiteral("C:\\VRM\\Bin"); }
};

// A folder, a missing file, a drive without a table entry and an empty name all end the same way:
// not OK, and -1 from the getters. AttributePlus also answers -1 instead of the mask, so its
// result needs checking before use as attributes.
TEST_F(ssFileInfoTest, FoldersAndMissingFilesAreNotOK)
{
    for (const QString& name : {QStringLiteral("C:\\Data"), QStringLiteral("C:\\Data\\none.txt"), QStringLiteral("Q:\\x"), QString()}) {
        TssFileInfo fi;
        fi.SetFileName(name);
        EXPECT_FALSE(fi.IsOK()) << qPrintable(name);
        EXPECT_EQ(fi.Attribute(), -1) << qPrintable(name);
        EXPECT_EQ(fi.LastWriteTime(), -1) << qPrintable(name);
        EXPECT_EQ(fi.CreationTime(), -1) << qPrintable(name);
        EXPECT_EQ(fi.AttributePlus(faReadOnly), -1) << qPrintable(name);
    }
}

TEST_F(ssFileInfoTest, ReadsSizeAttributesAndTimes)
{
    TssFileInfo fi;
    // The case differs from Data/a.txt on purpose: the lookup must find the file even where the
    // file system tells case apart.
    fi.SetFileName(QStringLiteral("c:\\DATA\\A.TXT"));
    ASSERT_TRUE(fi.IsOK());
    EXPECT_EQ(fi.FileSize(), 10);
    EXPECT_EQ(fi.Attribute(), faNormal);
    const QDateTime written = QFileInfo(c + QStringLiteral("/Data/a.txt")).lastModified();
    // A TDateTime counts days, so 1.0 / 86400 allows one second.
    EXPECT_NEAR(fi.LastWriteTime(), ssQDateTimeToDateTime(written), 1.0 / 86400);
    EXPECT_GT(fi.CreationTime(), 0);
    // The call returns the new attributes and also changes the file, as the missing owner write
    // permission shows next. Taking the last attribute away gives faNormal again.
    EXPECT_EQ(fi.AttributePlus(faReadOnly), faReadOnly);
    EXPECT_FALSE(QFileInfo(c + QStringLiteral("/Data/a.txt")).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(fi.AttributeMinus(faReadOnly), faNormal);
}

// The write time is set through a read-only attribute, which stays.
TEST_F(ssFileInfoTest, LastWriteTimeOnAReadOnlyFile)
{
    TssFileInfo fi;
    fi.SetFileName(c + QStringLiteral("/Data/a.txt"));
    ASSERT_TRUE(fi.IsOK());
    fi.SetAttribute(faReadOnly);
    // The half second shows that fractions survive; the tolerance below is one millisecond.
    const TDateTime when = ssQDateTimeToDateTime(QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9, 500)));
    fi.SetLastWriteTime(when);
    EXPECT_TRUE(fi.IsOK());
    EXPECT_EQ(fi.Attribute(), faReadOnly);
    EXPECT_NEAR(fi.LastWriteTime(), when, 0.001 / 86400);
    EXPECT_EQ(QFileInfo(c + QStringLiteral("/Data/a.txt")).lastModified(), QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9, 500)));
    EXPECT_FALSE(QFileInfo(c + QStringLiteral("/Data/a.txt")).permissions() & QFileDevice::WriteOwner);
}

// QDateTime compares moments, so the check holds in whatever time zone the machine uses. An
// invalid time converts to -1, the value a missing file reports.
TEST_F(ssFileInfoTest, TimeConversionsAreLocalToUtc)
{
    const QDateTime local(QDate(2024, 1, 2), QTime(3, 4, 5));
    const TDateTime v = ssQDateTimeToDateTime(local);
    EXPECT_EQ(DateTimeToFileTime(v), local.toUTC());
    EXPECT_NEAR(FileTimeToDateTime(local.toUTC()), v, 1e-9);
    EXPECT_EQ(FileTimeToDateTime(QDateTime()), -1);
}

// The root is destination, Recycle and stamp; the path adds the source's folder without its drive
// or leading backslashes; the delete path stops at Recycle. So C:\Data\a.txt to D:\Save gives
// D:\Save\Recycle\<stamp>\Data\. A destination without a drive, such as \Save, takes the source's
// drive.
TEST_F(ssFileInfoTest, RecyclePathsByKindOfSourceAndDestination)
{
    ssFileInfoTestFolders folders;
    TssCommonFolder::SetObject(&folders);
    const QString R = QStringLiteral("\\Recycle\\202612152130");
    struct Row {
        QString src, dst, root, path, del;
    } rows[] = {
        {QStringLiteral("C:\\Data\\a.txt"), QStringLiteral("D:\\Save"), QStringLiteral("D:\\Save") + R,
         QStringLiteral("D:\\Save") + R + QStringLiteral("\\Data\\"), QStringLiteral("D:\\Save\\Recycle")},
        {QStringLiteral("C:\\a.txt"), QStringLiteral("D:\\Save\\"), QStringLiteral("D:\\Save") + R,
         QStringLiteral("D:\\Save") + R + QStringLiteral("\\"), QStringLiteral("D:\\Save\\Recycle")},
        {QStringLiteral("C:\\Data\\*.txt"), QStringLiteral("\\Save"), QStringLiteral("C:\\Save") + R,
         QStringLiteral("C:\\Save") + R + QStringLiteral("\\Data\\"), QStringLiteral("C:\\Save\\Recycle")},
        {QStringLiteral("C:\\Data\\Sub\\a.txt"), QStringLiteral("\\\\srv\\sh\\save"), QStringLiteral("\\\\srv\\sh\\save") + R,
         QStringLiteral("\\\\srv\\sh\\save") + R + QStringLiteral("\\Data\\Sub\\"), QStringLiteral("\\\\srv\\sh\\save\\Recycle")},
        {QStringLiteral("\\\\srv\\sh\\data\\a.txt"), QStringLiteral("D:\\Save"), QStringLiteral("D:\\Save") + R,
         QStringLiteral("D:\\Save") + R + QStringLiteral("\\srv\\sh\\data\\"), QStringLiteral("D:\\Save\\Recycle")},
        {QStringLiteral("\\\\srv\\sh\\data\\sub\\a.txt"), QStringLiteral("\\\\srv\\sh\\data"), QStringLiteral("\\\\srv\\sh\\data") + R,
         QStringLiteral("\\\\srv\\sh\\data") + R + QStringLiteral("\\sub\\"), QStringLiteral("\\\\srv\\sh\\data\\Recycle")},
        // Relative to the destination only below it, as written: another
        // spelling is another folder, and a longer name is not under it.
        {QStringLiteral("\\\\srv\\sh\\DATA\\sub\\a.txt"), QStringLiteral("\\\\srv\\sh\\data"), QStringLiteral("\\\\srv\\sh\\data") + R,
         QStringLiteral("\\\\srv\\sh\\data") + R + QStringLiteral("\\srv\\sh\\DATA\\sub\\"), QStringLiteral("\\\\srv\\sh\\data\\Recycle")},
        {QStringLiteral("\\\\srv\\sh\\data2\\a.txt"), QStringLiteral("\\\\srv\\sh\\data"), QStringLiteral("\\\\srv\\sh\\data") + R,
         QStringLiteral("\\\\srv\\sh\\data") + R + QStringLiteral("\\srv\\sh\\data2\\"), QStringLiteral("\\\\srv\\sh\\data\\Recycle")},
        // Without a destination: the common program folder, on the source's drive.
        {QStringLiteral("D:\\Data\\a.txt"), QString(), QStringLiteral("D:\\VRM\\Bin") + R,
         QStringLiteral("D:\\VRM\\Bin") + R + QStringLiteral("\\Data\\"), QStringLiteral("D:\\VRM\\Bin\\Recycle")},
        {QStringLiteral("\\\\srv\\sh\\data\\a.txt"), QString(), QStringLiteral("C:\\VRM\\Bin") + R,
         QStringLiteral("C:\\VRM\\Bin") + R + QStringLiteral("\\srv\\sh\\data\\"), QStringLiteral("C:\\VRM\\Bin\\Recycle")},
        // Local paths take their drive's form.
        {c + QStringLiteral("/Data/a.txt"), c + QStringLiteral("/D/Save"), QStringLiteral("D:\\Save") + R,
         QStringLiteral("D:\\Save") + R + QStringLiteral("\\Data\\"), QStringLiteral("D:\\Save\\Recycle")},
    };
    for (const Row& r : rows) {
        ssFileInfoTestTrash t;
        t.SetPath(r.src, r.dst);
        EXPECT_EQ(t.RecycleRootPath(), r.root) << qPrintable(r.src + u' ' + r.dst);
        EXPECT_EQ(t.RecyclePath(), r.path) << qPrintable(r.src + u' ' + r.dst);
        EXPECT_EQ(t.RecycleDeletePath(), r.del) << qPrintable(r.src + u' ' + r.dst);
    }
    // The registered object is a local of this test, so it must be withdrawn before it goes out of
    // scope.
    TssCommonFolder::SetObject(nullptr);
}

// A local destination lays its recycle folder under itself whether a drive
// holds it (the drive's form) or none does (the local form, from its root).
TEST_F(ssFileInfoTest, RecyclePathsUnderALocalDestination)
{
    // Lies beside the folder of C:, not below it, so no drive holds it. The destination decides
    // the separators of the whole result: even \\srv\sh\data is laid out as /srv/sh/data/.
    const QString plain = QFileInfo(tmp.path()).canonicalFilePath() + QStringLiteral("/Save");
    ASSERT_TRUE(QDir().mkpath(plain));
    ASSERT_TRUE(QDir().mkpath(c + QStringLiteral("/D/Save")));
    const QString R = QStringLiteral("\\Recycle\\202612152130");
    const QString L = QStringLiteral("/Recycle/202612152130");
    struct Row {
        QString src, dst, root, path, del;
    } rows[] = {
        {c + QStringLiteral("/Data/a.txt"), c + QStringLiteral("/D/Save"), QStringLiteral("D:\\Save") + R,
         QStringLiteral("D:\\Save") + R + QStringLiteral("\\Data\\"), QStringLiteral("D:\\Save\\Recycle")},
        {c + QStringLiteral("/Data/a.txt"), plain, plain + L, plain + L + QStringLiteral("/Data/"),
         plain + QStringLiteral("/Recycle")},
        {QStringLiteral("\\\\srv\\sh\\data\\a.txt"), plain, plain + L, plain + L + QStringLiteral("/srv/sh/data/"),
         plain + QStringLiteral("/Recycle")},
    };
    for (const Row& r : rows) {
        ssFileInfoTestTrash t;
        t.SetPath(r.src, r.dst);
        EXPECT_EQ(t.RecycleRootPath(), r.root) << qPrintable(r.src + u' ' + r.dst);
        EXPECT_EQ(t.RecyclePath(), r.path) << qPrintable(r.src + u' ' + r.dst);
        EXPECT_EQ(t.RecycleDeletePath(), r.del) << qPrintable(r.src + u' ' + r.dst);
    }
}

TEST_F(ssFileInfoTest, RecyclePathErrors)
{
    struct Row {
        QString src, dst;
        int code;
    } rows[] = {
        {QString(), QStringLiteral("D:\\Save"), 0},
        {QStringLiteral("C:\\Data\\a.txt"), QStringLiteral("E:\\"), 2},
        {QStringLiteral("C:\\Data\\a.txt"), c, 2}, // the local folder of C:\ is its root
        {QStringLiteral("\\\\srv\\sh\\a.txt"), QStringLiteral("\\Save"), 3},
        {QStringLiteral("C:\\Data\\a.txt"), QStringLiteral("Save"), 1},
        {QStringLiteral("a.txt"), QStringLiteral("D:\\Save"), 1},
    };
    for (const Row& r : rows) {
        ssFileInfoTestTrash t;
        try {
            t.SetPath(r.src, r.dst);
            ADD_FAILURE() << "no error for " << qPrintable(r.src + u' ' + r.dst);
        } catch (const ETrashException& e) {
            EXPECT_EQ(e.ErrorCode, r.code) << qPrintable(r.src + u' ' + r.dst);
            EXPECT_EQ(e.ErrorMsg, e.Message());
        }
    }
    ssFileInfoTestTrash t;
    try {
        t.SetPath(QStringLiteral("C:\\a.txt"), QStringLiteral("E:\\"));
    } catch (const ETrashException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("移動先フォルダ指定にルートを指定出来ません。\r\n移動先フォルダを、再度確認して指定し直してください。"));
    }
    // The real stamp: the current minute.
    ssVRMTrashPath real;
    // The date is taken before and after the stamp, so a run across midnight still passes.
    const QString before = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString stamp = real.TimeStamp();
    const QString after = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(stamp.size(), 12);
    EXPECT_TRUE(stamp.left(8) == before || stamp.left(8) == after) << stamp.toStdString();
}

// Works without SetPath. The path is cut before the first part holding a wildcard, so C:\Da?a\x
// leaves C:. A name that does not exist counts as a folder and stays whole, and outer backslashes
// are dropped.
TEST_F(ssFileInfoTest, FolderOfPath)
{
    ssVRMTrashPath t;
    struct Row {
        QString in, out;
    } rows[] = {
        {QString(), QString()},
        {QStringLiteral("C:\\Data\\a.txt"), QStringLiteral("C:\\Data")}, // an existing file: its folder
        {QStringLiteral("C:\\Data\\new.txt"), QStringLiteral("C:\\Data\\new.txt")},
        {QStringLiteral("C:\\Data\\*.txt"), QStringLiteral("C:\\Data")},
        {QStringLiteral("C:\\Da?a\\x"), QStringLiteral("C:")},
        {QStringLiteral("\\\\srv\\sh\\"), QStringLiteral("srv\\sh")},
        {QStringLiteral("\\Save\\"), QStringLiteral("Save")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(t.FolderOfPath(r.in), r.out) << qPrintable(r.in);
}
