/*
 * Runs TssFileControl on real files in a temporary folder and checks what is left on disk,
 * together with the result, ErrorCode, FileCount and the OnError calls. The tests build a small
 * tree, call a copy, move, delete or recycle method with Windows or local paths, and compare the
 * tree afterwards. FcScripted overrides the control's virtual hooks, so drive errors and answers
 * come from queues and no box blocks the run. The dialog and progress tests use the real windows
 * instead and inspect them from a timer, because the calls under test return only when the window
 * has gone.
 */
#include "controls/ssFileControl.h"
#include "controls/ssButtons.h"
#include "controls/ssMessageDialog.h"

#include "controls/ssSysWrappers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "support/TestFiles.h"
#include "support/WidgetFixture.h"
#include "util/ssCommonFolder.h"
#include "util/ssDate.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <unistd.h>

namespace {

// The Windows form of a local folder below the user's root (drive C:).
QString FcWin(const QString& Local)
{
    return ToWindowsPath(Local);
}

// Answers the drive questions and the protected-folder box from a script
// and keeps what they said.
class FcScripted : public TssFileControl {
public:
    using TssFileControl::TssFileControl;
    // Used up from the front, one per question. Once empty, the answer is mrCancel, so a test that
    // scripts nothing cannot get caught in a retry loop.
    std::deque<int> answers;
    QStringList questions;
    QStringList boxes;
    // One code per probe, in call order and not keyed by drive. An empty queue answers 0, meaning
    // no error, so {21} describes a drive that fails once and is ready at the second probe.
    std::deque<Cardinal> readErrors;
    std::deque<Cardinal> writeErrors;
    // While false, both probes go to the real checks of the base class and the two queues are
    // ignored.
    bool scriptDrives = false;
    QString fileSystem;

protected:
    int DriveQuestion(const QString& Text) override
    {
        // Recorded before the queue is looked at, so a question without a scripted answer is still
        // counted.
        questions << Text;
        if (answers.empty())
            return mrCancel;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowProtectedMessage(const QString& Text) override { boxes << Text; }
    Cardinal DriveReadError(QChar Drive) override
    {
        if (!scriptDrives)
            return TssFileControl::DriveReadError(Drive);
        const Cardinal e = readErrors.empty() ? 0 : readErrors.front();
        if (!readErrors.empty())
            readErrors.pop_front();
        return e;
    }
    Cardinal DriveWriteError(QChar Drive) override
    {
        if (!scriptDrives)
            return TssFileControl::DriveWriteError(Drive);
        const Cardinal e = writeErrors.empty() ? 0 : writeErrors.front();
        if (!writeErrors.empty())
            writeErrors.pop_front();
        return e;
    }
};

} // namespace

// The test framework builds a new fixture object for every test, so each one starts with an empty
// folder, which QTemporaryDir removes when the fixture is destroyed.
class FileControlTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The folder must lie below the user's own root: there it has a C: form for W(), and
        // deleting is permitted. A folder directly under QDir::tempPath() is refused, as
        // RecursiveDeleteStaysInsideTheRootsAndOffLinks shows.
        tmp = std::make_unique<QTemporaryDir>(UserTempFolder() + QStringLiteral("/fc-XXXXXX"));
        // A fatal failure in SetUp makes the framework skip the test body, so no test works with
        // an empty root.
        ASSERT_TRUE(tmp->isValid());
        root = tmp->path();
    }
    QString P(const QString& rel) const { return root + u'/' + rel; }
    // The same place in the Windows form the callers write.
    QString W(const QString& rel) const { return FcWin(P(rel)).replace(u'/', u'\\'); }

    std::unique_ptr<QTemporaryDir> tmp;
    QString root;
};

// ---- copying and moving ----

TEST_F(FileControlTest, FolderToFolderCopiesFilesNotSubfolders)
{
    TouchTestFile(P("a/one.txt"), "1");
    TouchTestFile(P("a/.hidden"));
    TouchTestFile(P("a/ro.txt"));
    // A source without write permission must still be copied and counted.
    QFile::setPermissions(P("a/ro.txt"), QFileDevice::ReadOwner);
    TouchTestFile(P("a/sub/deep.txt"));
    FcScripted fc;
    ASSERT_TRUE(W("a\\").startsWith(QStringLiteral("C:\\")));
    // The trailing separator names the folder's contents as the source. The target folder does not
    // exist yet and is created by the copy.
    ASSERT_TRUE(fc.ssCopyFile(W("a\\"), W("b\\"))) << fc.ErrorCode();
    EXPECT_EQ(TestFileTree(P("b")), (QStringList{".hidden", "one.txt", "ro.txt"}));
    EXPECT_EQ(fc.FileCount(), 3);
    EXPECT_TRUE(fc.questions.isEmpty());
}

TEST_F(FileControlTest, RenamingCopyWithUpdateMode)
{
    // The third argument of TouchTestFile is an age: the larger the number, the older the file.
    // With no age given, the test does not depend on the file's time.
    TouchTestFile(P("a/x.txt"), "new-x", 500);
    TouchTestFile(P("a/y.txt"), "new-y", 10);
    TouchTestFile(P("b/x.bak"), "kept", 100); // newer than its source
    TouchTestFile(P("b/y.bak"), "old", 1000);
    FcScripted fc;
    // The star carries the base name across, so x.txt is paired with x.bak and y.txt with y.bak.
    // x.txt (age 500) is older than x.bak (100) and is skipped; y.txt (10) is newer than y.bak
    // (1000) and replaces it. That gives a FileCount of 1.
    ASSERT_TRUE(fc.ssCopyFile(W("a\\*.txt"), W("b\\*.bak")));
    EXPECT_EQ(ReadTestFile(P("b/x.bak")), "kept");
    EXPECT_EQ(ReadTestFile(P("b/y.bak")), "new-y");
    EXPECT_EQ(fc.FileCount(), 1);
}

TEST_F(FileControlTest, CopyFilesModeTable)
{
    // One row is one run: the mode, whether folders take part, the expected target tree, the
    // expected content of b.txt and the expected FileCount.
    struct Case {
        TssCopyFiles mode;
        bool withDirs;
        QStringList tree;
        QByteArray b;
        int count;
        // Left empty, the path ends in the separator and means the whole folder; the last row
        // narrows it to a single file.
        const char* source = ""; // below the source folder
    } cases[] = {
        {TssCopyFiles::cfAllFiles, false, {"b.txt", "c.txt", "keep/", "keep/k.txt", "new.txt", "s1/", "s1/old.txt"}, "new-b", 2},
        {TssCopyFiles::cfExistFiles, false, {"b.txt", "c.txt", "keep/", "keep/k.txt", "s1/", "s1/old.txt"}, "new-b", 1},
        {TssCopyFiles::cfNotExistFiles, false, {"b.txt", "c.txt", "keep/", "keep/k.txt", "new.txt", "s1/", "s1/old.txt"}, "old-b", 1},
        // The mirror counts only its copies and, copying no folders,
        // removes every subfolder of the target, also one whose name the
        // source has.
        {TssCopyFiles::cfRestFilesDelete, false, {"b.txt", "new.txt"}, "new-b", 2},
        {TssCopyFiles::cfRestFilesDelete, true, {"b.txt", "new.txt", "s1/", "s1/x.txt"}, "new-b", 3},
        // With folders, one named file produces no folder: only it stays.
        {TssCopyFiles::cfRestFilesDelete, true, {"b.txt"}, "new-b", 1, "b.txt"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString s = P(QStringLiteral("src%1").arg(n));
        const QString t = P(QStringLiteral("dst%1").arg(n));
        // Incremented after the folder names are built, so failure messages count from 1 while the
        // folders count from 0: "case 1" worked in src0 and dst0.
        ++n;
        // The two trees cover the possible pairings: new.txt exists only in the source, b.txt on
        // both sides with the older copy in the target, c.txt and keep only in the target, and s1
        // on both sides with different files. So cfAllFiles copies new.txt and b.txt (2),
        // cfExistFiles just b.txt (1) and cfNotExistFiles just new.txt (1).
        TouchTestFile(s + "/new.txt", "new");
        TouchTestFile(s + "/b.txt", "new-b", 10);
        TouchTestFile(s + "/s1/x.txt");
        TouchTestFile(t + "/b.txt", "old-b", 1000);
        TouchTestFile(t + "/c.txt");
        TouchTestFile(t + "/keep/k.txt");
        TouchTestFile(t + "/s1/old.txt");
        FcScripted fc;
        fc.CopyFiles = c.mode;
        // Folders take part only with this attribute. In the mirror row that sets it for the whole
        // folder, s1/x.txt becomes the third copy and s1/old.txt is removed as a leftover.
        if (c.withDirs)
            fc.Attribute << TssFileAttr::atDirectory;
        ASSERT_TRUE(fc.ssCopyFile(s + "/" + c.source, t + "/")) << n << " " << fc.ErrorCode();
        EXPECT_EQ(TestFileTree(t), c.tree) << "case " << n;
        EXPECT_EQ(ReadTestFile(t + "/b.txt"), c.b) << "case " << n;
        EXPECT_EQ(fc.FileCount(), c.count) << "case " << n;
    }
}

TEST_F(FileControlTest, WildcardFoldersOnBothSides)
{
    TouchTestFile(P("data/A/x.txt"), "A");
    TouchTestFile(P("data/B/x.txt"), "B");
    TouchTestFile(P("data/C/y.txt"));
    FcScripted fc;
    // The star in the folder part matches A, B and C, and the matched name fills the star of the
    // target. C holds no x.txt, so no empty save/C may appear.
    ASSERT_TRUE(fc.ssCopyFile(W("data\\*\\x.txt"), W("save\\*\\")));
    EXPECT_EQ(TestFileTree(P("save")), (QStringList{"A/", "A/x.txt", "B/", "B/x.txt"}));
    EXPECT_EQ(ReadTestFile(P("save/B/x.txt")), "B");
}

// A target subfolder that exists already takes the source folder's
// attributes, as a folder the copy creates does.
TEST_F(FileControlTest, ACopiedFolderTakesTheSourceFoldersAttributesAlsoWhenItExists)
{
    TouchTestFile(P("data/A/x.txt"), "A");
    TouchTestFile(P("data/B/x.txt"), "B");
    // Makes save/A exist before the copy, while save/B has to be created, so both ways of setting
    // the attributes are run.
    TouchTestFile(P("save/A/old.txt"));
    // Corresponds to mode 0750. QFile::permissions also reports the User flags for the current
    // user, so they must be part of the value compared below.
    const auto srcPerm = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                         | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
                         | QFileDevice::ReadGroup | QFileDevice::ExeGroup;
    const auto openPerm = srcPerm | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
                          | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(P("data/A"), srcPerm));
    ASSERT_TRUE(QFile::setPermissions(P("data/B"), srcPerm));
    // Starts the existing folder at 0777, which differs from the source, so the later comparison
    // fails if the copy leaves its permissions alone.
    ASSERT_TRUE(QFile::setPermissions(P("save/A"), openPerm));
    FcScripted fc;
    fc.Attribute << TssFileAttr::atDirectory;
    ASSERT_TRUE(fc.ssCopyFile(W("data\\*.*"), W("save\\"))) << fc.ErrorCode();
    EXPECT_EQ(ReadTestFile(P("save/A/x.txt")), "A");
    EXPECT_EQ(QFile::permissions(P("save/A")), srcPerm) << "the existing folder";
    EXPECT_EQ(QFile::permissions(P("save/B")), srcPerm) << "the created folder";
}

// The refusal of a protected folder is told in the platform's plain box: no
// icon, one OK button.
TEST_F(FileControlTest, TheProtectedFolderRefusalIsAPlainBox)
{
    // FcScripted replaces the message method, so this class re-exports the real one to make it
    // callable from the test.
    class FcPlainBox : public TssFileControl {
    public:
        using TssFileControl::ShowProtectedMessage;
    };
    FcPlainBox fc;
    // Starts with an icon the box must not have; the final check can pass only if the timer really
    // read the box.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString text;
    // Must be queued before the blocking call, since it runs from the event loop of the box. It
    // keeps pumping events until the box is the active modal widget, for at most 400 rounds, then
    // reads it and presses OK so that the call can return.
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 400 && text.isEmpty(); ++i) {
            QApplication::processEvents();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                icon = box->icon();
                text = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    fc.ShowProtectedMessage(TssFileControl::ProtectedText(QStringLiteral("C:\\")));
    EXPECT_EQ(text, TssFileControl::ProtectedText(QStringLiteral("C:\\")));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
}

TEST_F(FileControlTest, MoveFilesAndFolders)
{
    TouchTestFile(P("out/a.txt"), "a");
    TouchTestFile(P("out/sub/b.txt"), "b");
    TouchTestFile(P("out/keep.txt"), "src", 1000);
    TouchTestFile(P("in/keep.txt"), "dst", 10); // newer: not replaced with cmUpdate
    FcScripted fc;
    fc.Attribute << TssFileAttr::atDirectory;
    // The target has no trailing separator, yet the files land inside it. The source pattern *.*
    // also matches names without a dot, such as sub.
    ASSERT_TRUE(fc.ssMoveFile(W("out\\*.*"), W("in"))) << fc.ErrorCode();
    EXPECT_EQ(TestFileTree(P("in")), (QStringList{"a.txt", "keep.txt", "sub/", "sub/b.txt"}));
    EXPECT_EQ(ReadTestFile(P("in/keep.txt")), "dst");
    // The emptied subfolder went; the file that was not to move stays.
    EXPECT_EQ(TestFileTree(P("out")), (QStringList{"keep.txt"}));
    // a.txt and sub/b.txt were moved. The skipped keep.txt and the folder itself do not count.
    EXPECT_EQ(fc.FileCount(), 2);

    // Overwriting ignores the ages, so the same older file that was just left behind now replaces
    // the newer one.
    fc.CopyMode = TssCopyMode::cmOverwrite;
    ASSERT_TRUE(fc.ssMoveFile(P("out/keep.txt"), P("in/")));
    EXPECT_EQ(ReadTestFile(P("in/keep.txt")), "src");
    EXPECT_FALSE(QFileInfo::exists(P("out/keep.txt")));
}

TEST_F(FileControlTest, BadArgumentsAnswer50WithOnError)
{
    FcScripted fc;
    int errors = 0;
    // The control passes itself as the sender. Four refused calls follow, and each must raise the
    // event exactly once.
    fc.OnError = [&](TObject* s) {
        EXPECT_EQ(s, &fc);
        ++errors;
    };
    EXPECT_FALSE(fc.ssCopyFile(QString(), P("b/")));
    EXPECT_EQ(fc.ErrorCode(), 50u);
    // A whole folder cannot be copied onto a single file name. Nothing was created for this test,
    // so the code 50 comes from the form of the arguments and not from a search on disk.
    EXPECT_FALSE(fc.ssCopyFile(P("a/"), P("b/x.txt")));
    EXPECT_EQ(fc.ErrorCode(), 50u);
    EXPECT_FALSE(fc.ssMoveFile(P("a/x.txt"), QString()));
    EXPECT_FALSE(fc.ssDeleteFile(QString()));
    EXPECT_EQ(fc.ErrorCode(), 50u);
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(fc.FileCount(), 0);
}

// ---- deleting ----

TEST_F(FileControlTest, DeleteFolderPath)
{
    TouchTestFile(P("x/a.txt"));
    TouchTestFile(P("x/sub/b.txt"));
    FcScripted fc;
    // Without folders taking part the subfolder keeps the folder.
    EXPECT_FALSE(fc.ssDeleteFile(W("x\\")));
    EXPECT_EQ(fc.ErrorCode(), 145u);
    // The error file is reported in local form with its trailing slash, although the call used the
    // Windows form.
    EXPECT_EQ(fc.ErrorFile(), P("x/"));
    // A failed delete is not undone: a.txt had already gone when the folder itself could not be
    // removed.
    EXPECT_EQ(TestFileTree(P("x")), (QStringList{"sub/", "sub/b.txt"}));
    fc.Attribute << TssFileAttr::atDirectory;
    ASSERT_TRUE(fc.ssDeleteFile(W("x\\")));
    EXPECT_FALSE(QFileInfo::exists(P("x")));
    // Only sub/b.txt was left to delete, and folders are not counted. The a.txt of the first call
    // is not included, so the count starts again with every call.
    EXPECT_EQ(fc.FileCount(), 1);
    // A name without the separator is a file name, never the folder.
    TouchTestFile(P("y/a.txt"));
    // No file has the name y, and finding nothing to delete counts as success.
    ASSERT_TRUE(fc.ssDeleteFile(P("y")));
    EXPECT_TRUE(QFileInfo::exists(P("y/a.txt")));
}

TEST_F(FileControlTest, ProtectedFoldersAreRefused)
{
    TouchTestFile(P("bin/prog.dat"));
    TouchTestFile(P("cdata/shared.dat"));
    TssCommonFolder* cf = GetCommonFolderObject();
    cf->SetBinFolder(P("bin"));
    cf->SetDataFolder(P("cdata"));
    // Puts a file into the folder that must be refused, so that the check at the end can prove its
    // contents survived.
    TouchTestFile(UserConfigFolder() + QStringLiteral("/fc-probe.txt"));
    // The last field is the folder named in the box. A wildcard is cut off before it is shown, so
    // C:\* appears as C:\, and local paths below the root appear in Windows form.
    struct Case {
        QString path;
        Cardinal code;
        QString shown;
    } cases[] = {
        {QStringLiteral("C:\\"), 5, QStringLiteral("C:\\")},             // the root of a fixed drive
        {QStringLiteral("C:\\*"), 5, QStringLiteral("C:\\")},
        {QStringLiteral("/"), 5, QStringLiteral("/")},
        {UserConfigFolder() + QStringLiteral("/"), 19, FcWin(UserConfigFolder() + "/")}, // the Windows folder
        {W("bin\\*.*"), 19, W("bin\\")},                                   // the common program folder
        {P("cdata/"), 19, W("cdata\\")},
    };
    for (const Case& c : cases) {
        // A new control per row starts with no recorded boxes, so the comparison below also proves
        // that exactly one was shown.
        FcScripted fc;
        int errors = 0;
        fc.OnError = [&](TObject*) { ++errors; };
        EXPECT_FALSE(fc.ssDeleteFile(c.path)) << c.path.toStdString();
        EXPECT_EQ(fc.ErrorCode(), c.code) << c.path.toStdString();
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(fc.boxes, QStringList{TssFileControl::ProtectedText(c.shown)}) << c.path.toStdString();
    }
    // The folder object comes from a global getter and outlives this test, so the two folders are
    // cleared before other tests can meet them.
    cf->SetBinFolder(QString());
    cf->SetDataFolder(QString());
    EXPECT_TRUE(QFileInfo::exists(P("bin/prog.dat")));
    EXPECT_TRUE(QFileInfo::exists(P("cdata/shared.dat")));
    EXPECT_TRUE(QFileInfo::exists(UserConfigFolder() + QStringLiteral("/fc-probe.txt")));
    EXPECT_EQ(TssFileControl::ProtectedText(QStringLiteral("C:\\")),
              QStringLiteral("C:\\フォルダの削除に失敗しました。\n処理を中止します。"));
}

TEST_F(FileControlTest, RecursiveDeleteStaysInsideTheRootsAndOffLinks)
{
    // Lies beside the user's folders, not below them, so its path is outside the roots in which a
    // recursive delete may work.
    QTemporaryDir outside(QDir::tempPath() + QStringLiteral("/fc-outside-XXXXXX"));
    ASSERT_TRUE(outside.isValid());
    TouchTestFile(outside.filePath("sub/keep.txt"));
    FcScripted fc;
    fc.Attribute << TssFileAttr::atDirectory;
    EXPECT_FALSE(fc.ssDeleteFile(outside.path() + QStringLiteral("/")));
    EXPECT_EQ(fc.ErrorCode(), 5u);
    EXPECT_EQ(fc.boxes.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("sub/keep.txt")));

    TouchTestFile(P("x/a.txt"));
    // The link sits inside a permitted folder but points outside. The delete has to remove the
    // link itself; following it would take keep.txt with it.
    ASSERT_TRUE(QFile::link(outside.path(), P("x/link")));
    ASSERT_TRUE(fc.ssDeleteFile(P("x/")));
    EXPECT_FALSE(QFileInfo::exists(P("x")));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("sub/keep.txt")));
}

// ---- drive checks ----

TEST_F(FileControlTest, DriveCheckQuestionsTable)
{
    // The read and write codes feed the queues, the mode goes to DrvCheck, and the last field is
    // the ErrorCode expected afterwards. With mode 0 a write error is ignored: write code 19
    // passes without a question, while modes 1 and 2 ask.
    struct Case {
        Cardinal read, write;
        Word mode;
        std::deque<int> answers;
        bool result;
        QStringList questions;
        Cardinal code;
    } cases[] = {
        {0, 0, 1, {}, true, {}, 0},
        // A protected medium: asked about for writing only.
        {0, 19, 1, {mrCancel}, false, {"装置 E: に書き込みが出来ません\r書き込み可の状態にしてください"}, 19},
        {0, 19, 0, {}, true, {}, 0},
        {0, 5, 2, {mrCancel}, false, {"装置 E: に書き込みが出来ません\r書き込み可の状態にしてください"}, 5},
        {21, 0, 0, {mrCancel}, false, {"装置 E: の準備が出来ていません\r確認してください"}, 21},
        {31, 0, 0, {mrCancel}, false, {"装置 E: はフォーマットされていません\r確認してください"}, 31},
        {3, 0, 0, {mrCancel}, false, {"装置 E: のエラーです\r確認してください"}, 3},
        // Retry after the medium went in.
        {21, 0, 0, {mrRetry}, true, {"装置 E: の準備が出来ていません\r確認してください"}, 0},
    };
    for (const Case& c : cases) {
        FcScripted fc;
        fc.scriptDrives = true;
        // Each queue holds a single code, which is what lets the retry row succeed: the first
        // probe gives 21, the question is answered with mrRetry, the second probe finds the queue
        // empty and gives 0.
        fc.readErrors = {c.read};
        fc.writeErrors = {c.write};
        fc.answers = c.answers;
        // The letter is passed in lower case, while the expected texts name the drive in upper
        // case.
        EXPECT_EQ(fc.DrvCheck(u'e', c.mode), c.result) << c.read << "/" << c.write;
        EXPECT_EQ(fc.questions, c.questions) << c.read << "/" << c.write;
        EXPECT_EQ(fc.ErrorCode(), c.code);
    }
}

TEST_F(FileControlTest, CopyToProtectedDriveAsksAndCancels)
{
    TouchTestFile(P("a/x.txt"));
    FcScripted fc;
    fc.scriptDrives = true;
    // The first entry of both queues serves the source drive C: and the second the target E:, so
    // the order of the checks matters. No answer is scripted, so the single question is cancelled
    // and the code 19 stays.
    fc.readErrors = {0, 0};
    fc.writeErrors = {0, 19}; // the source reads; the target is protected
    int errors = 0;
    fc.OnError = [&](TObject*) { ++errors; };
    EXPECT_FALSE(fc.ssCopyFile(QStringLiteral("C:\\a\\x.txt"), QStringLiteral("E:\\b\\")));
    EXPECT_EQ(fc.ErrorCode(), 19u);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(fc.questions.size(), 1);
    // Without the drive check no question comes.
    fc.EnableDrvCheck = false;
    // The control is used again, so the question from the first call must be dropped before
    // checking that none was added.
    fc.questions.clear();
    EXPECT_FALSE(fc.ssCopyFile(QStringLiteral("E:\\b\\x.txt"), W("c\\")));
    EXPECT_TRUE(fc.questions.isEmpty());
}

TEST_F(FileControlTest, RealDriveTests)
{
    // C: is the user's own root: readable and writable, and the write test
    // leaves nothing behind.
    FcScripted fc;
    // Taken before the write test, to be compared by name with the listing after it.
    const QStringList before = QDir(ToLocalPath(QStringLiteral("C:\\"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(fc.DrvStatus(u'c'), 0u);
    EXPECT_TRUE(fc.DrvCheck(u'C', 1));
    EXPECT_EQ(QDir(ToLocalPath(QStringLiteral("C:\\"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    // A removable drive whose folder is missing is not ready.
    TDriveMapping m;
    m.Letter = u'R';
    // Not created yet; the mapping is accepted, but the drive reports 21 because its folder is
    // missing.
    m.Folder = P("no-medium");
    m.Type = DRIVE_REMOVABLE;
    ASSERT_TRUE(SetDriveMapping(m));
    EXPECT_EQ(fc.DrvStatus(u'R'), 21u);
    EXPECT_FALSE(fc.DrvCheck(u'R', 0));
    EXPECT_EQ(fc.questions, QStringList{TssFileControl::DriveQuestionText(u'R', QStringLiteral("の準備が出来ていません"),
                                                                           QStringLiteral("確認してください"))});
    // Permission bits do not stop root from writing, so the refusal below could not be produced
    // for that user.
    if (::geteuid() != 0) {
        // A drive the user may not write to.
        QDir().mkpath(P("no-medium"));
        // Read and execute let the owner list and enter the folder, but not create a file in it,
        // which is what the write test needs.
        QFile::setPermissions(P("no-medium"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        m.Type = DRIVE_FIXED;
        ASSERT_TRUE(SetDriveMapping(m));
        // The status includes the write test and so reports 5, whereas the check with mode 0 right
        // after it looks at reading alone and succeeds.
        EXPECT_EQ(fc.DrvStatus(u'R'), 5u);
        fc.questions.clear();
        EXPECT_TRUE(fc.DrvCheck(u'R', 0)); // reading asks nothing
        EXPECT_TRUE(fc.questions.isEmpty());
        QFile::setPermissions(P("no-medium"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The mapping is not tied to the control and would otherwise remain for later tests.
    RemoveDriveMapping(u'R');
}

TEST_F(FileControlTest, DriveQuestionDialog)
{
    // The plain class is needed here, since FcScripted would answer the question without opening a
    // dialog.
    TssFileControl fc;
    QString caption, text, retry, cancel;
    bool retryFocused = false, libraryDialog = false;
    TMsgDlgType icon = mtCustom;
    // Queued first, because DrvNotReadyDlg blocks in its modal loop. The lambda copies what it
    // sees into the locals, which are checked after the dialog has closed.
    QTimer::singleShot(50, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        caption = dlg->windowTitle();
        // The control set's own message dialog, with its warning icon.
        auto* md = dynamic_cast<TfmMDialog*>(dlg);
        // Kept as a flag instead of stopping here, so that for any other dialog the text and
        // buttons are still found by object name and the later checks say what differed.
        libraryDialog = md != nullptr;
        if (md) {
            icon = md->IconType();
            text = md->Msg();
        } else if (auto* l = dlg->findChild<QLabel*>(QStringLiteral("lblMsg"))) {
            text = l->text();
        }
        QPushButton* r = md ? md->Button(dbkRetry) : dlg->findChild<QPushButton*>(QStringLiteral("btnRetry"));
        QPushButton* c = md ? md->Button(dbkCancel) : dlg->findChild<QPushButton*>(QStringLiteral("btnCancel"));
        ASSERT_NE(r, nullptr);
        ASSERT_NE(c, nullptr);
        retry = r->text();
        cancel = c->text();
        // The first focus follows the activation, which a loaded machine
        // delivers late.
        EXPECT_TRUE(WaitForWindowActive(dlg));
        retryFocused = QTest::qWaitFor([r] { return r->hasFocus() || QApplication::focusWidget() == r; }, 2000);
        // Must come last: the click ends the dialog, and its buttons and texts may not be read
        // after that.
        r->click();
    });
    EXPECT_EQ(fc.DrvNotReadyDlg(u'f'), mrRetry);
    EXPECT_TRUE(libraryDialog);
    EXPECT_EQ(icon, mtWarning);
    EXPECT_EQ(caption, QStringLiteral("確認"));
    // The line break is normalised first, so the comparison holds whether the dialog kept the
    // carriage return or turned it into a line feed.
    EXPECT_EQ(text.replace(u'\r', u'\n'), QStringLiteral("装置 F: の準備が出来ていません\n確認してください"));
    EXPECT_EQ(retry, QStringLiteral("再試行(&R)"));
    EXPECT_EQ(cancel, QStringLiteral("ｷｬﾝｾﾙ"));
    EXPECT_TRUE(retryFocused);

    // Escape is Cancel.
    QTimer::singleShot(50, [] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(fc.DrvProtectedDlg(u'f'), mrCancel);
}

// ---- progress window ----

TEST_F(FileControlTest, ProgressWindowDuringTheWork)
{
    TouchTestFile(P("a/x.txt"));
    TouchTestFile(P("a/y.txt"));
    TForm owner;
    // The caption has to be set before the control is constructed, as the check right after
    // construction expects to find it already taken over as the dialog's title.
    owner.SetCaption(QStringLiteral("バックアップ"));
    TssFileControl fc(&owner);
    EXPECT_EQ(fc.Dialog()->Title, QStringLiteral("バックアップ"));
    fc.EnabledDialog = true;
    fc.Dialog()->Caption = QStringLiteral("コピーしています");
    bool seen = false;
    QString title, caption;
    bool copyAnim = false;
    // The window exists only while the copy runs, so it is inspected by a timer that fires when
    // the copy processes events. The values are copied out because the pointer is of no use
    // afterwards; without a window, seen stays false.
    QTimer::singleShot(0, [&] {
        if (TfmFileControl* w = fc.ProgressWindow()) {
            seen = w->isVisible();
            title = w->Caption();
            caption = w->CaptionStr();
            copyAnim = w->isCopy() && w->ani->CommonAVI() == TCommonAVI::aviCopyFiles;
        }
    });
    ASSERT_TRUE(fc.ssCopyFile(P("a/"), P("b/")));
    EXPECT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("バックアップ"));
    EXPECT_EQ(caption, QStringLiteral("コピーしています"));
    EXPECT_TRUE(copyAnim);
    EXPECT_EQ(fc.ProgressWindow(), nullptr);
}

// Work of several steps keeps one progress window for all of them; the
// component's own calls inside do not close it. Without the dialog there
// is none.
TEST_F(FileControlTest, AProgressScopeKeepsTheWindowOverSeveralSteps)
{
    TouchTestFile(P("a/x.txt"));
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        TForm owner;
        TssFileControl fc(&owner);
        fc.EnabledDialog = enabled;
        fc.Dialog()->Title = QStringLiteral("データのバックアップ");
        {
            // The lifetime of this object is what keeps the window open: the inner block ends it,
            // and the check after the block expects no window.
            TssFileControl::TProgressScope scope(&fc, true);
            TfmFileControl* w = fc.ProgressWindow();
            EXPECT_EQ(w != nullptr, enabled);
            if (w) {
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(w->Caption(), QStringLiteral("データのバックアップ"));
            }
            ASSERT_TRUE(fc.ssCopyFile(P("a/"), P("b/")));
            // Compares the pointer, so closing the window and opening a new one between the steps
            // would be noticed. With the dialog disabled both sides are null and the same line
            // proves that no window appeared.
            EXPECT_EQ(fc.ProgressWindow(), w);
            ASSERT_TRUE(fc.ssDeleteFile(P("b/x.txt")));
            EXPECT_EQ(fc.ProgressWindow(), w);
            EXPECT_TRUE(!w || w->isVisible());
        }
        EXPECT_EQ(fc.ProgressWindow(), nullptr);
    }
}

TEST_F(FileControlTest, ProgressWindowLayout)
{
    TfmFileControl w;
    w.SetCaptionStr(QStringLiteral("削除しています"));
    EXPECT_EQ(w.width(), 325);
    EXPECT_EQ(w.ani->Top(), w.lblCaption->y() + 20);
    // With a caption the fixed share of the height is 30, without one 20. For a label 12 high and
    // an animation 60 high that makes 102, and 80 once the caption is empty.
    EXPECT_EQ(w.height(), w.lblCaption->height() + w.ani->Height() + 30);
    // Centred with integer division: an animation 272 wide would start at 26, since half of 53 is
    // rounded down.
    EXPECT_EQ(w.ani->Left(), (325 - w.ani->Width()) / 2);
    w.SetCaptionStr(QString());
    EXPECT_EQ(w.ani->Top(), 10);
    EXPECT_EQ(w.height(), w.ani->Height() + 20);
    w.SetIsCopy(false);
    EXPECT_EQ(w.ani->CommonAVI(), TCommonAVI::aviDeleteFile);
}

// ---- trash ----

TEST_F(FileControlTest, RecycleDeleteMovesAndPurges)
{
    TouchTestFile(P("work/a.txt"), "a");
    TouchTestFile(P("work/sub/b.txt"));
    const QString base = P("save");
    // The two dates lie on either side of the age limit: a folder 11 days old must be purged and
    // one 9 days old kept. Folder names are the digits of the date followed by 1200.
    TssDate old = TssDate::CreateToday();
    old.AddD(-11);
    TssDate recent = TssDate::CreateToday();
    recent.AddD(-9);
    const QString oldName = QString::number(old.GetSeirekiINT()) + QStringLiteral("1200");
    const QString recentName = QString::number(recent.GetSeirekiINT()) + QStringLiteral("1200");
    TouchTestFile(base + "/Recycle/" + oldName + "/old.txt");
    TouchTestFile(base + "/Recycle/" + recentName + "/recent.txt");
    // Its name is not a date, so the purge must leave it alone.
    TouchTestFile(base + "/Recycle/notes/n.txt");

    FcScripted fc;
    // Settings that the call must put back afterwards. atDirectory is not set either, yet work/sub
    // has to go too, and the attribute must still be absent at the end.
    fc.CopyFiles = TssCopyFiles::cfNotExistFiles;
    fc.CopyMode = TssCopyMode::cmUpdate;
    ASSERT_TRUE(fc.ssRecycleDelete(W("work\\"), FcWin(base))) << fc.ErrorCode() << " " << fc.ErrorFile().toStdString();
    EXPECT_FALSE(QFileInfo::exists(P("work")));
    const QString trash = ToLocalPath(fc.RecycleRootPath());
    ASSERT_FALSE(trash.isEmpty());
    EXPECT_TRUE(trash.startsWith(base + "/Recycle/")) << trash.toStdString();
    const QStringList moved = TestFileTree(trash);
    // Accepts a.txt directly in the trash folder or in a folder below it, so the depth of the kept
    // path is not fixed by this test.
    EXPECT_TRUE(moved.contains(QStringLiteral("a.txt")) || moved.join(u' ').contains(QStringLiteral("/a.txt")))
        << moved.join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(base + "/Recycle/" + oldName));
    EXPECT_TRUE(QFileInfo::exists(base + "/Recycle/" + recentName + "/recent.txt"));
    EXPECT_TRUE(QFileInfo::exists(base + "/Recycle/notes/n.txt"));
    // The caller's settings are back.
    EXPECT_EQ(fc.CopyFiles, TssCopyFiles::cfNotExistFiles);
    EXPECT_EQ(fc.CopyMode, TssCopyMode::cmUpdate);
    EXPECT_FALSE(fc.Attribute.Contains(TssFileAttr::atDirectory));
}

TEST_F(FileControlTest, RecycleDeleteRestoresSettingsOnFailure)
{
    FcScripted fc;
    fc.CopyFiles = TssCopyFiles::cfExistFiles;
    // Replaces the whole set, so the equality check at the end would also reveal an attribute that
    // a failed call left behind.
    fc.Attribute = TssFileType{TssFileAttr::atHidden};
    EXPECT_FALSE(fc.ssRecycleDelete(QString(), P("save")));
    EXPECT_FALSE(fc.ssRecycleDelete(P("missing/x.txt"), QStringLiteral("E:\\"))); // a drive root as the base
    EXPECT_EQ(fc.CopyFiles, TssCopyFiles::cfExistFiles);
    // This test never sets CopyMode, so the value expected here is the control's default.
    EXPECT_EQ(fc.CopyMode, TssCopyMode::cmUpdate);
    EXPECT_EQ(fc.Attribute, TssFileType{TssFileAttr::atHidden});
}
