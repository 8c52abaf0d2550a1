#include "util/ssFileOperation.h"

#include "platform/win/Drives.h"
#include "platform/win/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void FoSetReadOnly(const QString& Path)
{
    QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup);
}

bool FoIsRoot()
{
    return ::geteuid() == 0;
}

} // namespace

// Fixture folders lie below the user's temporary folder: inside the roots
// where a recursive delete may work.
class FileOperationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp = std::make_unique<QTemporaryDir>(UserTempFolder() + QStringLiteral("/fo-XXXXXX"));
        ASSERT_TRUE(tmp->isValid());
        root = tmp->path();
    }
    QString P(const QString& rel) const { return root + u'/' + rel; }

    std::unique_ptr<QTemporaryDir> tmp;
    QString root;
    TssFileOperation op;
};

// ---- renaming and path rules ----

TEST(FileOperationRules, RenameMaskTable)
{
    struct Case {
        const char* name;
        const char* mask;
        const char* expected;
    } cases[] = {
        {"report.txt", "*.bak", "report.bak"},
        {"abc.txt", "x?z.*", "xbz.txt"},
        {"abc.txt", "*.*", "abc.txt"},
        {"README", "*.*", "README"},       // no extension: none added
        {"README", "*.bak", "README.bak"},
        {"abc.txt", "new.txt", "new.txt"}, // no wildcard: the mask itself
        {"abc.txt", "new.*", "new.txt"},
        {"ab.txt", "????x.*", "abx.txt"},  // "?" past the name is dropped, a letter appended
        {"abcdef.txt", "x?.*", "xbcdef.txt"}, // the rest of the name is kept
        {"abc.txt", "*.", "abc"},          // an empty extension mask gives none
        {"abc.tar.gz", "*.zip", "abc.tar.zip"},
        {"abc.txt", "?.t*", "abc.txt"},
        {"data.old", "*", "data"},         // a mask without extension gives none
        {"data.old", "x*", "xata"},
        {"README", "*", "README"},
        {"", "*", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ssFoApplyRenameMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.name << " with " << c.mask;
}

TEST_F(FileOperationTest, SplitPathTable)
{
    QDir().mkpath(P("dir"));
    struct Case {
        QString path;
        QString folder;
        QString mask;
        bool isFolder;
    } cases[] = {
        {P("dir/"), P("dir/"), "*.*", true},
        {P("dir"), P("dir/"), "*.*", true}, // an existing folder
        {P("dir/x.txt"), P("dir/"), "x.txt", false},
        {P("dir/a*"), P("dir/"), "a*.*", false}, // wildcards without extension
        {P("dir/a?.c"), P("dir/"), "a?.c", false},
        {P("missing"), P(""), "missing", false},
    };
    for (const Case& c : cases) {
        const TssFoSplit s = ssFoSplitPath(c.path);
        EXPECT_EQ(s.Folder, c.folder) << c.path.toStdString();
        EXPECT_EQ(s.Mask, c.mask) << c.path.toStdString();
        EXPECT_EQ(s.IsFolder, c.isFolder) << c.path.toStdString();
    }
}

TEST(FileOperationRules, WildcardFolderResolution)
{
    // The target's wildcarded level takes the source name at the same
    // distance from the deepest level; an empty result drops the level.
    const QStringList src{"", "data", "A", "B"};
    EXPECT_EQ(ssFoResolveWildcardFolders(src, {"", "save", "*"}), (QStringList{"", "save", "B"}));
    EXPECT_EQ(ssFoResolveWildcardFolders(src, {"", "save", "*", "x"}), (QStringList{"", "save", "A", "x"}));
    EXPECT_EQ(ssFoResolveWildcardFolders(src, {"", "save", "*", "*"}), (QStringList{"", "save", "A", "B"}));
    // Letters of the mask take the places of the name's letters.
    EXPECT_EQ(ssFoResolveWildcardFolders(src, {"", "save", "?_old"}), (QStringList{"", "save", "B_old"}));
    EXPECT_EQ(ssFoResolveWildcardFolders({""}, {"", "save", "*"}), (QStringList{"", "save"}));
}

// ---- copying ----

TEST_F(FileOperationTest, FolderCopyTakesEveryFileButNoSubfolder)
{
    TouchTestFile(P("a/one.txt"), "1", 100);
    TouchTestFile(P("a/.hidden"), "h");
    TouchTestFile(P("a/ro.txt"), "r");
    FoSetReadOnly(P("a/ro.txt"));
    TouchTestFile(P("a/sub/deep.txt"));
    int events = 0;
    QStringList started;
    op.OnStartFile = [&](const QString& f) { started << QFileInfo(f).fileName(); };
    op.OnEndFile = [&](const QString&) { ++events; };

    ASSERT_TRUE(op.CopyFile(P("a/"), P("b/")));
    EXPECT_EQ(TestFileTree(P("b")), (QStringList{".hidden", "one.txt", "ro.txt"}));
    EXPECT_EQ(op.FileCount(), 3);
    EXPECT_EQ(op.ErrorCode(), 0);
    EXPECT_EQ(started, (QStringList{".hidden", "one.txt", "ro.txt"}));
    EXPECT_EQ(events, 3);
    // Content, time and the read-only state go with the copy.
    EXPECT_EQ(ReadTestFile(P("b/one.txt")), "1");
    EXPECT_EQ(QFileInfo(P("b/one.txt")).lastModified(), QFileInfo(P("a/one.txt")).lastModified());
    EXPECT_FALSE(QFileInfo(P("b/ro.txt")).permissions() & QFileDevice::WriteOwner);
    // Nothing half-written is left beside the copies.
    EXPECT_FALSE(TestFileTree(P("b")).join(u' ').contains(QStringLiteral(".ssfo")));
}

TEST_F(FileOperationTest, UpdateModeKeepsNewerTargets)
{
    TouchTestFile(P("s/old.txt"), "src-old", 1000);  // older than its target
    TouchTestFile(P("s/new.txt"), "src-new", 10);    // newer than its target
    TouchTestFile(P("t/old.txt"), "dst-old", 100);
    TouchTestFile(P("t/new.txt"), "dst-new", 500);
    FoSetReadOnly(P("t/new.txt"));             // replaced all the same

    ASSERT_TRUE(op.CopyFile(P("s/*.txt"), P("t/")));
    EXPECT_EQ(ReadTestFile(P("t/old.txt")), "dst-old");
    EXPECT_EQ(ReadTestFile(P("t/new.txt")), "src-new");
    EXPECT_EQ(op.FileCount(), 1);

    op.SetCopyMode(TssFileCopyMode::cmOverwrite);
    ASSERT_TRUE(op.CopyFile(P("s/*.txt"), P("t/")));
    EXPECT_EQ(ReadTestFile(P("t/old.txt")), "src-old");
    EXPECT_EQ(op.FileCount(), 2);
}

TEST_F(FileOperationTest, SingleFileOntoNewerTargetCopiesNothing)
{
    TouchTestFile(P("s/f.txt"), "src", 500);
    TouchTestFile(P("t/f.txt"), "dst", 10);
    EXPECT_TRUE(op.CopyFile(P("s/f.txt"), P("t/f.txt")));
    EXPECT_EQ(ReadTestFile(P("t/f.txt")), "dst");
    EXPECT_EQ(op.FileCount(), 0);
}

TEST_F(FileOperationTest, SyncModeTable)
{
    struct Case {
        TssSyncMode mode;
        bool recursive;
        QStringList tree;  // of the target afterwards
        QByteArray b;      // content of b.txt afterwards
        int count;
        const char* source = ""; // below the source folder
    } cases[] = {
        // Every source file; the target's own files stay.
        {TssSyncMode::smAllFiles, false, {"b.txt", "c.txt", "keep/", "keep/k.txt", "new.txt", "s1/", "s1/old.txt"}, "new-b", 2},
        // Only files that exist in the target.
        {TssSyncMode::smExistFiles, false, {"b.txt", "c.txt", "keep/", "keep/k.txt", "s1/", "s1/old.txt"}, "new-b", 1},
        // Only files that do not.
        {TssSyncMode::smNotExistFiles, false, {"b.txt", "c.txt", "keep/", "keep/k.txt", "new.txt", "s1/", "s1/old.txt"}, "old-b", 1},
        // A mirror: the target's other files go; a mirror that copies no
        // folders removes every subfolder of the target, also one whose
        // name the source has.
        {TssSyncMode::smRestFilesDelete, false, {"b.txt", "new.txt"}, "new-b", 2},
        // A mirror that copies folders removes the ones the source lacks.
        {TssSyncMode::smRestFilesDelete, true, {"b.txt", "new.txt", "s1/", "s1/x.txt"}, "new-b", 3},
        // Folders take part, but the one file named produces no folder:
        // the target keeps that file alone.
        {TssSyncMode::smRestFilesDelete, true, {"b.txt"}, "new-b", 1, "b.txt"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString s = P(QStringLiteral("src%1").arg(n));
        const QString t = P(QStringLiteral("dst%1").arg(n));
        ++n;
        TouchTestFile(s + "/new.txt", "new");
        TouchTestFile(s + "/b.txt", "new-b", 10);
        TouchTestFile(s + "/s1/x.txt");
        TouchTestFile(t + "/b.txt", "old-b", 1000);
        TouchTestFile(t + "/c.txt");
        TouchTestFile(t + "/keep/k.txt");
        TouchTestFile(t + "/s1/old.txt");
        TssFileOperation o;
        o.SetSyncMode(c.mode);
        o.SetRecursive(c.recursive);
        ASSERT_TRUE(o.CopyFile(s + "/" + c.source, t + "/")) << n;
        EXPECT_EQ(TestFileTree(t), c.tree) << "case " << n;
        EXPECT_EQ(ReadTestFile(t + "/b.txt"), c.b) << "case " << n;
        EXPECT_EQ(o.FileCount(), c.count) << "case " << n;
    }
}

TEST_F(FileOperationTest, ExistFilesModeDoesNotMakeTheTarget)
{
    TouchTestFile(P("s/a.txt"));
    op.SetSyncMode(TssSyncMode::smExistFiles);
    EXPECT_TRUE(op.CopyFile(P("s/"), P("t/")));
    EXPECT_FALSE(QFileInfo::exists(P("t")));
}

TEST_F(FileOperationTest, RenamingMaskAndTargetCreation)
{
    TouchTestFile(P("a/x.txt"), "x");
    TouchTestFile(P("a/y.TXT"), "y");
    TouchTestFile(P("a/z.csv"));
    ASSERT_TRUE(op.CopyFile(P("a/*.txt"), P("b/deep/*.bak")));
    EXPECT_EQ(TestFileTree(P("b/deep")), (QStringList{"x.bak", "y.bak"}));
    EXPECT_EQ(ReadTestFile(P("b/deep/y.bak")), "y");
    // No match: true, and the target is not made.
    EXPECT_TRUE(op.CopyFile(P("a/*.doc"), P("c/")));
    EXPECT_FALSE(QFileInfo::exists(P("c")));
}

TEST_F(FileOperationTest, WildcardFolderLevels)
{
    TouchTestFile(P("data/A/x.txt"), "A");
    TouchTestFile(P("data/B/x.txt"), "B");
    TouchTestFile(P("data/B/y.txt"));
    TouchTestFile(P("data/v1.2/x.txt"), "v");
    TouchTestFile(P("data/C/other.txt"));
    // Source and target wildcards: the target level follows the source
    // through the renaming rule ("*" has no extension, so "v1.2" gives "v1").
    ASSERT_TRUE(op.CopyFile(P("data/*/x.txt"), P("save/*/")));
    EXPECT_EQ(TestFileTree(P("save")), (QStringList{"A/", "A/x.txt", "B/", "B/x.txt", "v1/", "v1/x.txt"}));
    EXPECT_EQ(ReadTestFile(P("save/B/x.txt")), "B");
    // Target wildcards only: filled from the source folder's name.
    ASSERT_TRUE(op.CopyFile(P("data/B/y.txt"), P("mirror/*/")));
    EXPECT_EQ(TestFileTree(P("mirror")), (QStringList{"B/", "B/y.txt"}));
    // Fewer target wildcards: everything into the one target.
    ASSERT_TRUE(op.CopyFile(P("data/*/x.txt"), P("flat/")));
    EXPECT_EQ(TestFileTree(P("flat")), (QStringList{"x.txt"}));
}

TEST_F(FileOperationTest, AttributesDecideWhatTakesPart)
{
    TouchTestFile(P("s/ro.txt"));
    FoSetReadOnly(P("s/ro.txt"));
    TouchTestFile(P("s/.hid"));
    TouchTestFile(P("s/plain.txt"));
    op.SetAttribute({});
    ASSERT_TRUE(op.CopyFile(P("s/"), P("t/")));
    EXPECT_EQ(TestFileTree(P("t")), (QStringList{"plain.txt"}));

    op.SetAttribute({TssFileAttribute::atHidden});
    EXPECT_FALSE(op.DeleteFile(P("s/"))); // the read-only file stays, so the folder does
    EXPECT_EQ(TestFileTree(P("s")), (QStringList{"ro.txt"}));
}

TEST_F(FileOperationTest, RecursiveFlagFollowsAttribute)
{
    op.SetRecursive(true);
    EXPECT_TRUE(op.Attribute().Contains(TssFileAttribute::atDirectory));
    op.SetRecursive(false);
    EXPECT_FALSE(op.Attribute().Contains(TssFileAttribute::atDirectory));
    EXPECT_TRUE(op.Attribute().Contains(TssFileAttribute::atReadOnly));
}

class FoHookCounter : public TssFileOperation {
public:
    int beginCopy = 0, endCopy = 0, beginDelete = 0, endDelete = 0;
    int countAtEnd = -1;

protected:
    void DoBeginCopy() override { ++beginCopy; }
    void DoEndCopy() override
    {
        ++endCopy;
        countAtEnd = FileCount();
    }
    void DoBeginDelete() override { ++beginDelete; }
    void DoEndDelete() override { ++endDelete; }
};

TEST_F(FileOperationTest, HooksRunOncePerTopLevelCall)
{
    TouchTestFile(P("data/A/x.txt"));
    TouchTestFile(P("data/B/x.txt"));
    TouchTestFile(P("save/B/stale.txt"));
    FoHookCounter h;
    h.SetSyncMode(TssSyncMode::smRestFilesDelete);
    ASSERT_TRUE(h.CopyFile(P("data/*/x.txt"), P("save/*/")));
    EXPECT_EQ(h.beginCopy, 1);
    EXPECT_EQ(h.endCopy, 1);
    EXPECT_EQ(h.countAtEnd, 2); // both folders' copies in the one count
    ASSERT_TRUE(h.DeleteFile(P("save/*/*.*")));
    EXPECT_EQ(h.beginDelete, 1);
    EXPECT_EQ(h.endDelete, 1);
}

TEST_F(FileOperationTest, CopyIntoOwnSubfolderEnds)
{
    TouchTestFile(P("s/a.txt"));
    TouchTestFile(P("s/sub/b.txt"));
    op.SetRecursive(true);
    ASSERT_TRUE(op.CopyFile(P("s/*.*"), P("s/backup/")));
    EXPECT_EQ(TestFileTree(P("s/backup")), (QStringList{"a.txt", "sub/", "sub/b.txt"}));
}

TEST_F(FileOperationTest, FailureStopsAndReports)
{
    TouchTestFile(P("s/a.txt"));
    TouchTestFile(P("s/b.txt"));
    TouchTestFile(P("s/c.txt"));
    QDir().mkpath(P("t/b.txt")); // a folder where the copy of b.txt must go
    int errors = 0;
    QStringList ended;
    op.OnError = [&](TObject* sender) {
        EXPECT_EQ(sender, &op);
        ++errors;
    };
    op.OnEndFile = [&](const QString& f) { ended << QFileInfo(f).fileName(); };
    op.SetCopyMode(TssFileCopyMode::cmOverwrite);
    EXPECT_FALSE(op.CopyFile(P("s/"), P("t/")));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(op.ErrorFile(), P("s/b.txt"));
    EXPECT_NE(op.ErrorCode(), 0);
    EXPECT_EQ(ended, QStringList{"a.txt"});     // a.txt stays copied
    EXPECT_FALSE(QFileInfo::exists(P("t/c.txt"))); // the walk stopped
    // The next call starts clean.
    EXPECT_TRUE(op.CopyFile(P("s/a.txt"), P("t2/")));
    EXPECT_EQ(op.ErrorCode(), 0);
    EXPECT_TRUE(op.ErrorFile().isEmpty());
}

TEST_F(FileOperationTest, UnsupportedCallsAnswer50)
{
    int errors = 0;
    op.OnError = [&](TObject*) { ++errors; };
    TouchTestFile(P("s/a.txt"));
    struct Case {
        QString src, dst;
    } cases[] = {{"", P("t/")}, {P("s/"), ""}, {P("s/"), P("t/file.txt")}};
    for (const Case& c : cases) {
        EXPECT_FALSE(op.CopyFile(c.src, c.dst));
        EXPECT_EQ(op.ErrorCode(), 50);
    }
    EXPECT_FALSE(op.DeleteFile(QString()));
    EXPECT_EQ(op.ErrorCode(), 50);
    EXPECT_EQ(errors, 4);
}

TEST_F(FileOperationTest, DriveLettersGoThroughTheDriveTable)
{
    // C: is the user's own root here; a letter without a drive is not ready.
    const QString rel = QDir(qEnvironmentVariable("QB_USER_ROOT")).relativeFilePath(root);
    const QString win = QStringLiteral("C:\\") + QString(rel).replace(u'/', u'\\');
    TouchTestFile(P("a/report.txt"), "r");
    ASSERT_TRUE(op.CopyFile(win + QStringLiteral("\\A\\*.TXT"), win + QStringLiteral("\\b\\*.bak"))) << op.ErrorCode();
    EXPECT_EQ(ReadTestFile(P("b/report.bak")), "r");

    EXPECT_FALSE(op.CopyFile(QStringLiteral("Q:\\x\\*.txt"), win + QStringLiteral("\\b\\")));
    EXPECT_EQ(op.ErrorCode(), 21);
    EXPECT_FALSE(op.DeleteFile(QStringLiteral("Q:\\x\\*.txt")));
    EXPECT_NE(op.ErrorCode(), 0);

    // A network share through its folder; one that is not known answers 53.
    ASSERT_TRUE(SetShareMapping(QStringLiteral("\\\\srv\\share"), P("net")));
    TouchTestFile(P("net/in/n.txt"), "n");
    ASSERT_TRUE(op.CopyFile(QStringLiteral("\\\\srv\\share\\in\\"), P("fromnet/")));
    EXPECT_EQ(ReadTestFile(P("fromnet/n.txt")), "n");
    EXPECT_FALSE(op.CopyFile(QStringLiteral("\\\\other\\share\\in\\"), P("fromnet/")));
    EXPECT_EQ(op.ErrorCode(), 53);
    RemoveShareMapping(QStringLiteral("\\\\srv\\share"));
}

// A target drive that fails its check answers with the system's reason:
// a write-protected card 19, a letter whose root is no volume 1005.
TEST_F(FileOperationTest, FailedTargetDriveAnswersTheSystemsError)
{
    const QString canon = QFileInfo(root).canonicalFilePath();
    const QString mountinfo = P("mountinfo");
    {
        QFile f(mountinfo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                               "11 1 8:9 / %1/F ro - vfat /dev/sdz1 ro\n")
                    .arg(canon)
                    .toUtf8());
    }
    SetMountTableFile(mountinfo);
    for (QChar l : {u'F', u'G'}) {
        QDir().mkpath(canon + u'/' + l);
        TDriveMapping m;
        m.Letter = l;
        m.Folder = canon + u'/' + l;
        m.Type = l == u'F' ? DRIVE_REMOVABLE : DRIVE_FIXED;
        ASSERT_TRUE(SetDriveMapping(m));
    }
    QDir(canon + QStringLiteral("/G")).removeRecursively();
    QFile(canon + QStringLiteral("/G")).open(QIODevice::WriteOnly);
    TouchTestFile(P("s/a.txt"));

    struct Case {
        const char* path;
        int code;
    } cases[] = {{"F:\\x\\", 19}, {"G:\\x\\", 1005}};
    for (const Case& c : cases) {
        int errors = 0;
        op.OnError = [&](TObject*) { ++errors; };
        const QString path = QString::fromLatin1(c.path);
        EXPECT_FALSE(op.CopyFile(P("s/a.txt"), path));
        EXPECT_EQ(op.ErrorCode(), c.code) << c.path;
        EXPECT_FALSE(op.DeleteFile(path + QStringLiteral("a.txt")));
        EXPECT_EQ(op.ErrorCode(), c.code) << c.path;
        EXPECT_EQ(errors, 2) << c.path;
    }
    RemoveDriveMapping(u'F');
    RemoveDriveMapping(u'G');
    SetMountTableFile(QString());
}

// ---- deleting ----

TEST_F(FileOperationTest, DeleteFolderWithAndWithoutRecursive)
{
    TouchTestFile(P("x/a.txt"));
    TouchTestFile(P("x/sub/b.txt"));
    TouchTestFile(P("x/sub/ro.txt"));
    FoSetReadOnly(P("x/sub/ro.txt"));
    QFile::setPermissions(P("x/sub"), QFileDevice::ReadOwner | QFileDevice::ExeOwner); // a read-only folder

    // Without Recursive the subfolder stays and the folder cannot go.
    EXPECT_FALSE(op.DeleteFile(P("x/")));
    EXPECT_EQ(op.ErrorCode(), 145);
    EXPECT_EQ(TestFileTree(P("x")), (QStringList{"sub/", "sub/b.txt", "sub/ro.txt"}));

    QStringList deleted;
    op.OnEndFile = [&](const QString& f) { deleted << QFileInfo(f).fileName(); };
    op.SetRecursive(true);
    ASSERT_TRUE(op.DeleteFile(P("x/"))) << op.ErrorCode() << " " << op.ErrorFile().toStdString();
    EXPECT_FALSE(QFileInfo::exists(P("x")));
    EXPECT_EQ(op.FileCount(), 2);
    EXPECT_EQ(deleted, (QStringList{"b.txt", "ro.txt"}));
}

TEST_F(FileOperationTest, DeleteByMaskKeepsOthers)
{
    TouchTestFile(P("x/a.log"));
    TouchTestFile(P("x/b.LOG"));
    TouchTestFile(P("x/c.txt"));
    TouchTestFile(P("x/ro.log"));
    FoSetReadOnly(P("x/ro.log"));
    op.SetAttribute({TssFileAttribute::atHidden});
    ASSERT_TRUE(op.DeleteFile(P("x/*.log")));
    EXPECT_EQ(TestFileTree(P("x")), (QStringList{"c.txt", "ro.log"}));
    EXPECT_EQ(op.FileCount(), 2);
}

TEST_F(FileOperationTest, DeleteThroughWildcardFolders)
{
    TouchTestFile(P("logs/2024/a.log"));
    TouchTestFile(P("logs/2025/b.log"));
    TouchTestFile(P("logs/2025/keep.txt"));
    ASSERT_TRUE(op.DeleteFile(P("logs/*/*.log")));
    EXPECT_EQ(TestFileTree(P("logs")), (QStringList{"2024/", "2025/", "2025/keep.txt"}));
}

TEST_F(FileOperationTest, RecursiveDeleteOnlyInsideTheRoots)
{
    // A folder outside the data and temporary roots.
    QTemporaryDir outside(QDir::tempPath() + QStringLiteral("/fo-outside-XXXXXX"));
    ASSERT_TRUE(outside.isValid());
    TouchTestFile(outside.filePath("f.txt"));
    TouchTestFile(outside.filePath("sub/g.txt"));
    int errors = 0;
    op.OnError = [&](TObject*) { ++errors; };
    op.SetRecursive(true);
    EXPECT_FALSE(op.DeleteFile(outside.path() + QStringLiteral("/")));
    EXPECT_EQ(op.ErrorCode(), 5);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(op.DeleteFile(outside.path() + QStringLiteral("/*.*")));
    EXPECT_EQ(TestFileTree(outside.path()), (QStringList{"f.txt", "sub/", "sub/g.txt"}));
    // The roots themselves are never removed, only emptied.
    EXPECT_FALSE(op.DeleteFile(UserTempFolder() + QStringLiteral("/")));
    EXPECT_TRUE(QFileInfo(root).isDir());

    // Deleting files without folders works anywhere.
    op.SetRecursive(false);
    EXPECT_TRUE(op.DeleteFile(outside.filePath("f.txt")));
    EXPECT_FALSE(QFileInfo::exists(outside.filePath("f.txt")));
}

TEST_F(FileOperationTest, RecursiveDeleteNeverFollowsLinks)
{
    QTemporaryDir outside(QDir::tempPath() + QStringLiteral("/fo-outside-XXXXXX"));
    ASSERT_TRUE(outside.isValid());
    TouchTestFile(outside.filePath("precious.txt"));
    TouchTestFile(P("x/a.txt"));
    TouchTestFile(P("target/t.txt"));
    ASSERT_TRUE(QFile::link(outside.path(), P("x/out")));
    ASSERT_TRUE(QFile::link(outside.filePath("precious.txt"), P("x/file-link")));
    ASSERT_TRUE(QFile::link(P("target"), P("inlink")));
    op.SetRecursive(true);

    // A path that passes through a link is refused, even to a folder inside.
    EXPECT_FALSE(op.DeleteFile(P("inlink/")));
    EXPECT_EQ(op.ErrorCode(), 5);
    EXPECT_TRUE(QFileInfo::exists(P("target/t.txt")));

    // Links inside the tree go as links; what they point to stays.
    ASSERT_TRUE(op.DeleteFile(P("x/")));
    EXPECT_FALSE(QFileInfo::exists(P("x")));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("precious.txt")));
}

TEST_F(FileOperationTest, MirrorRemovesStaleFilesAndCountsCopies)
{
    TouchTestFile(P("s/a.txt"));
    TouchTestFile(P("t/stale.txt"));
    TouchTestFile(P("t/.stale"));
    op.SetSyncMode(TssSyncMode::smRestFilesDelete);
    QStringList ended;
    op.OnEndFile = [&](const QString& f) { ended << QFileInfo(f).fileName(); };
    ASSERT_TRUE(op.CopyFile(P("s/"), P("t/")));
    EXPECT_EQ(TestFileTree(P("t")), (QStringList{"a.txt"}));
    EXPECT_EQ(op.FileCount(), 1);
    EXPECT_EQ(ended, (QStringList{"a.txt", ".stale", "stale.txt"})); // the deletes fire their events too
}

// ---- access rights ----

TEST_F(FileOperationTest, AccessRightsTable)
{
    const TssAccessAuthority R{TssAccessRight::auRead}, W{TssAccessRight::auWrite}, X{TssAccessRight::auExecute},
        D{TssAccessRight::auDelete};
    auto all = [](std::initializer_list<TssAccessAuthority> l) {
        std::uint8_t b = 0;
        for (auto a : l)
            b |= a.Bits();
        return TssAccessAuthority::FromBits(b);
    };
    TouchTestFile(P("rw.txt"));
    TouchTestFile(P("ro.txt"));
    FoSetReadOnly(P("ro.txt"));
    TouchTestFile(P("tool"));
    QFile::setPermissions(P("tool"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(P("dir"));
    QDir().mkpath(P("locked/in"));
    TouchTestFile(P("locked/f.txt"));
    QFile::setPermissions(P("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    struct Case {
        QString path;
        TssAccessAuthority expected;
        bool asUserOnly; // root may do more
    } cases[] = {
        {P("missing"), {}, false},
        {P("rw.txt"), all({R, W, D}), false},
        {P("tool"), all({R, W, D, X}), false},
        {P("dir"), all({R, W, D}), false}, // a folder never answers execute
        {P("dir/"), all({R, W, D}), false},
        {P("ro.txt"), all({R, D}), true},
        {P("locked"), all({R, D}), true},
        {P("locked/in"), all({R, W}), true}, // its folder does not let it go
        {P("locked/f.txt"), all({R, W}), true},
    };
    for (const Case& c : cases) {
        if (c.asUserOnly && FoIsRoot())
            continue;
        EXPECT_EQ(TssFileOperation::GetFileSecurity(c.path).Bits(), c.expected.Bits()) << c.path.toStdString();
    }
    EXPECT_TRUE(TssFileOperation::IsIncludeSecurity(P("dir"), W));
    EXPECT_TRUE(TssFileOperation::IsIncludeSecurity(P("dir"), {}));
    EXPECT_FALSE(TssFileOperation::IsIncludeSecurity(P("missing"), R));
    if (!FoIsRoot()) {
        EXPECT_FALSE(TssFileOperation::IsIncludeSecurity(P("locked"), W));
    }
    QFile::setPermissions(P("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FileOperationTest, NormalPermissionsFromTheFolder)
{
    const mode_t saved = ::umask(022);
    QDir().mkpath(P("shared"));
    ::chmod(QFile::encodeName(P("shared")).constData(), 0750);
    TouchTestFile(P("shared/a.lzh"));
    ::chmod(QFile::encodeName(P("shared/a.lzh")).constData(), 0777);
    EXPECT_TRUE(TssFileOperation::SetflNormalSD(P("shared/a.lzh")));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(P("shared/a.lzh")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A folder open to everybody gives no more than the creation mask.
    QDir().mkpath(P("open"));
    ::chmod(QFile::encodeName(P("open")).constData(), 0777);
    TouchTestFile(P("open/b.lzh"));
    ::umask(077);
    EXPECT_TRUE(TssFileOperation::SetflNormalSD(P("open/b.lzh")));
    ASSERT_EQ(::stat(QFile::encodeName(P("open/b.lzh")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ::umask(saved);

    EXPECT_FALSE(TssFileOperation::SetflNormalSD(QString()));
    EXPECT_FALSE(TssFileOperation::SetflNormalSD(P("missing.lzh")));
}
