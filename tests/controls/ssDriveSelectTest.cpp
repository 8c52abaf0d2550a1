/*
 * Runs the drive combo box, the drive status checks and the drive dialog against drives that exist
 * only as folders of a temporary directory. The fixture writes a drive table and a mount table
 * before each test, and tests simulate media coming and going by rewriting the mount table and
 * calling CheckDeviceChanges(). Modal dialogs block their caller, so their answers are queued as
 * timers before the call that opens them. The status checks run partly on a subclass with scripted
 * results and answers, partly on the fixture's drives. The maker's library is replaced by
 * functions installed under its export names, which record how they were called.
 */
#include "controls/ssDriveSelect.h"

#include "controls/ssButtons.h"
#include "controls/ssFormBase.h"
#include "controls/ssLabel.h"
#include "controls/ssMessageDialog.h"

#include "platform/maker/Library.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "support/WidgetFixture.h"
#include "util/ssCommonFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QLineEdit>
#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

// C: fixed, D: a card reader, E: a CD drive, N: a network drive; each a
// folder of a temporary root, with a mount table of the test's own.
class ssDriveSelectTest : public WidgetFixture {
protected:
    // Owns the folder tree and deletes it when the test object is destroyed, which is after
    // TearDown() has left it as the current directory.
    QTemporaryDir tmp;
    // Canonical path without symbolic links, because the tests compare folder names as plain text.
    QString root;
    // The lines of the mount table. Tests change this list, but nothing takes effect until
    // WriteMounts() has written it out.
    QStringList mounts;

    // The order matters: the folders come first, then the drive table that names them, then the
    // mounts, and only then the change to C:\Work, a path that has a meaning only through that
    // table.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = QFileInfo(tmp.path()).canonicalFilePath();
        for (const char* d : {"C", "D", "E", "share"})
            QDir().mkpath(root + u'/' + QLatin1String(d));
        QDir().mkpath(root + QStringLiteral("/C/Work/Sub"));
        QDir().mkpath(QFileInfo(DriveTableFileName()).path());
        QFile t(DriveTableFileName());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Every %1 becomes root. Drive N has no folder of its own: it names the share \\srv\data,
        // and the share's section gives the folder, so N ends up at root/share.
        t.write(QStringLiteral("[Drive C]\nFolder=%1/C\nType=fixed\n[Drive D]\nFolder=%1/D\nType=removable\n"
                               "[Drive E]\nFolder=%1/E\nType=cdrom\n[Drive N]\nShare=\\\\srv\\data\n"
                               "[Share \\\\srv\\data]\nFolder=%1/share\n")
                    .arg(root)
                    .toUtf8());
        t.close();
        // One line in the layout of Linux's mountinfo, with the root file system as the only
        // mount. None of the drive folders is a mount point at the start.
        mounts = {QStringLiteral("1 0 8:1 / / rw - ext4 /dev/sda1 rw")};
        WriteMounts();
        // Must be read before the next line changes the current directory, since TearDown()
        // returns to it.
        saved = QDir::currentPath();
        SetCurrentDir(QStringLiteral("C:\\Work"));
    }
    void TearDown() override
    {
        // Leaves the temporary tree before it is deleted, so that the process does not keep a
        // vanished current directory for the next test.
        QDir::setCurrent(saved);
        SetMountTableFile(QString());
        QFile::remove(DriveTableFileName());
        // Several tests install a library of this name into the program folder. It is removed
        // after every test, whether or not that test installed one, so that no test finds
        // another's exports.
        UninstallLibrary(ProgramFolder(), QString::fromLatin1(HadrimelFileName));
        WidgetFixture::TearDown();
    }
    QString saved;

    void WriteMounts()
    {
        // Rewrites the whole file from the list, so removing an entry from mounts and calling this
        // is an unmount. The file is closed before its name is passed on, so that a reader finds
        // the complete table.
        QFile f(root + QStringLiteral("/mountinfo"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((mounts.join(u'\n') + u'\n').toUtf8());
        f.close();
        SetMountTableFile(f.fileName());
    }
    void Mount(const QString& folder, const QString& fs)
    {
        // The id is taken from the list's size before the line is appended: with one line present
        // the new one gets 1 + 10 = 11. A space in the folder is written as \040, as mountinfo
        // does, because spaces separate the fields there. Folder and file system are filled in by
        // one arg() call, so a percent sign in the folder is not taken for a placeholder.
        mounts << QStringLiteral("%1 1 8:9 / %2 rw - %3 /dev/sdz1 rw").arg(mounts.size() + 10).arg(QString(folder).replace(u' ', QStringLiteral("\\040")), fs);
        WriteMounts();
    }
    static QString Login()
    {
        // Looks up the effective user, whose name forms part of the folder under /media. An
        // unknown user gives a null string.
        const passwd* pw = ::getpwuid(::geteuid());
        return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
    }
    // Answers the next modal dialog with a key, once it is up.
    static void AnswerModal(int key, QString* caption = nullptr, QStringList* labels = nullptr)
    {
        // Call this before opening the dialog: the timer fires only when an event loop runs, which
        // is the dialog's own loop while the caller is blocked in it. The pointers are copied into
        // the timer, so the strings they point to must live until the dialog has closed.
        QTimer::singleShot(0, [=] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) {
                // The loop may turn before the dialog is shown, so the same request is queued
                // again until a modal widget exists.
                AnswerModal(key, caption, labels);
                return;
            }
            // Without an active window there may be no focus widget, and the key would then go to
            // the window instead of the control under test.
            QApplication::setActiveWindow(w);
            Process();
            // Caption and labels are read before the key is sent, because the key is expected to
            // close the dialog.
            if (caption)
                *caption = w->windowTitle();
            if (labels)
                for (QLabel* l : w->findChildren<QLabel*>())
                    if (!l->text().isEmpty())
                        *labels << l->text();
            Key(key, Qt::NoModifier, w->focusWidget() ? w->focusWidget() : w);
        });
    }
    // Sends keys to the modal dialog once it is up.
    static void KeysToModal(const QList<int>& keys)
    {
        // Works like AnswerModal(), and must likewise be queued before the dialog opens.
        QTimer::singleShot(0, [=] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) {
                KeysToModal(keys);
                return;
            }
            QApplication::setActiveWindow(w);
            Process();
            // The focus widget is asked for anew for each key, since a Tab moves the focus and the
            // next key has to reach the control it moved to.
            for (int k : keys)
                Key(k, Qt::NoModifier, QApplication::focusWidget() ? QApplication::focusWidget() : w);
        });
    }
};

// The drive status with its checks and questions played by the test.
class ssDriveSelectTestStatus : public TssDriveStatus {
public:
    QList<Cardinal> Results; // what the checks answer, in turn (0 when used up)
    // Each question text in the order asked. An empty list proves that the user was not disturbed.
    QStringList Asked;
    QList<int> Answers;      // what the user answers, in turn
    // Counts read and write checks together, including those made after Results has run out.
    int Checks = 0;
    Cardinal CheckMedia(QChar) override { return Next(); }
    Cardinal CheckMediaWrite(QChar) override { return Next(); }
    // With no answer left it returns 2, which is Cancel, so a test that scripts no answer ends the
    // check after one question instead of retrying.
    int AskDrive(const QString& text) override
    {
        Asked << text;
        return Answers.isEmpty() ? 2 : Answers.takeFirst();
    }

private:
    Cardinal Next()
    {
        ++Checks;
        return Results.isEmpty() ? 0 : Results.takeFirst();
    }
};

// The library's exports are plain functions without a context pointer, so they record their calls
// in this one shared list. It lives as long as the process, and a test must clear it before
// counting on its content.
static QStringList& ssDriveSelectTestCalls()
{
    static QStringList calls;
    return calls;
}

// Plays the newer export. The monitor is recorded only as present or not, because its address
// differs from run to run. The returned 0 stands for Cancel, which Execute() reports as 2.
static int ssDriveSelectTestEX4MD(QScreen* monitor, const char* title, const char* msg, const char* cmb, int types, int rewrite,
                           const char* initial)
{
    ssDriveSelectTestCalls() << QStringLiteral("EX4MD %1 %2 %3 %4 %5 %6 %7")
                                    .arg(monitor ? 1 : 0)
                                    .arg(QString::fromUtf8(title), QString::fromUtf8(msg), QString::fromUtf8(cmb))
                                    .arg(types)
                                    .arg(rewrite)
                                    .arg(QString::fromUtf8(initial));
    return 0;
}

// Plays the older export and records just the title and the drive types. Its answer 3 has to come
// out of the dialog as the letter C.
static int ssDriveSelectTestEX(const char* title, const char*, const char*, int types, int, const char*)
{
    ssDriveSelectTestCalls() << QStringLiteral("EX %1 %2").arg(QString::fromUtf8(title)).arg(types);
    return 3;
}

TEST_F(ssDriveSelectTest, ListsRemovableFixedAndCdDrivesButNoNetworkDrives)
{
    TssDriveComboBox combo;
    // Counts all drives, the hidden network drive included, while Items() holds only the three
    // visible ones.
    EXPECT_EQ(combo.DriveCount(), 4);
    // Each drive by the folder it stands for: no drive letter, no name of
    // another system's disks.
    EXPECT_EQ(combo.Items(), (QStringList{root + QStringLiteral("/C"), root + QStringLiteral("/D"), root + QStringLiteral("/E")}));
    EXPECT_EQ(combo.Drive(), QChar(u'C')) << "the current folder's drive";
    EXPECT_EQ(combo.DriveIndex(), 0);
    combo.SetVisibleDriveType(dcvAllTypes);
    EXPECT_EQ(combo.Items().last(), root + QStringLiteral("/share"));
    combo.SetVisibleDriveType(4); // network drives only
    EXPECT_EQ(combo.Items(), QStringList{root + QStringLiteral("/share")});
    EXPECT_EQ(combo.Drive(), QChar(u'N')) << "the first visible drive when the current one is hidden";
    // With no type visible there is no entry to fall back on, so the index becomes -1 rather than
    // 0.
    combo.SetVisibleDriveType(0);
    EXPECT_TRUE(combo.Items().isEmpty());
    EXPECT_EQ(combo.DriveIndex(), -1);
    // Drives() counts over all drives whether visible or not: N is still at index 3 although the
    // list is empty at this point. An index past the end, such as 4, gives null.
    TssDrvComboInfo* n = combo.Drives(3);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->DriveLetter(), QChar(u'N'));
    // The Windows value DRIVE_REMOTE.
    EXPECT_EQ(n->DriveType(), 4);
    EXPECT_EQ(combo.Drives(4), nullptr);
}

TEST_F(ssDriveSelectTest, HidingAnEntryKeepsTheCurrentDrive)
{
    TssDriveComboBox combo;
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    // A lower-case letter is accepted and comes back in upper case.
    combo.SetDrive(u'e');
    EXPECT_EQ(combo.Drive(), QChar(u'E'));
    EXPECT_EQ(changes, 1);
    combo.SetDrive(u'E');
    EXPECT_EQ(changes, 1) << "the current drive again changes nothing";
    // Index 1 is drive D. Hiding it moves E from row 1 + 1 = 2 to row 1 of the list, so the combo
    // has to follow the drive and not the row number.
    combo.Drives(1)->SetVisible(false);
    EXPECT_EQ(combo.Items(), (QStringList{root + QStringLiteral("/C"), root + QStringLiteral("/E")}));
    EXPECT_EQ(combo.Drive(), QChar(u'E'));
    EXPECT_EQ(combo.currentText(), root + QStringLiteral("/E"));
    // E keeps index 2 here, although it is now the second visible row. The new text must show at
    // once, as E is the current entry.
    combo.Drives(2)->SetText(QStringLiteral("ディスク"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("ディスク"));
    // A replacement entry takes over the letter and type.
    auto* mine = new TssDrvComboInfo;
    // Only the text is set. The letter C and the type 3 (fixed) expected below must therefore come
    // from the entry that is replaced.
    mine->SetText(QStringLiteral("バックアップ先"));
    combo.SetDrives(0, mine);
    EXPECT_EQ(combo.Drives(0)->DriveLetter(), QChar(u'C'));
    EXPECT_EQ(combo.Drives(0)->DriveType(), 3);
    EXPECT_EQ(combo.Items().first(), QStringLiteral("バックアップ先"));
    // A null character deselects: no row is current and Drive() is null as well.
    combo.SetDrive(QChar());
    EXPECT_EQ(combo.DriveIndex(), -1);
    EXPECT_TRUE(combo.Drive().isNull());
}

// Choosing drive D moves the list to D's root; changing the list's folder
// to another drive changes the combo's drive without OnChange.
TEST_F(ssDriveSelectTest, LinkedDirectoryList)
{
    TForm form;
    form.SetClientSize(300, 260);
    auto* combo = new TssDriveComboBox(&form, &form);
    combo->SetBounds(8, 8, 200, 24);
    auto* list = new TssDirectoryListBox(&form, &form);
    list->SetBounds(8, 40, 200, 200);
    // Linking alone brings the list to the current directory C:\Work. OnChange is attached later,
    // so the counter starts with the user's own choices.
    combo->SetDirList(list);
    EXPECT_EQ(list->Directory(), QStringLiteral("C:\\Work"));
    EXPECT_EQ(list->count(), 3) << "C:\\, Work and Sub";
    // The form has to be shown and active, or the keys sent below would not reach the focused
    // control.
    ShowActive(&form);
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };

    combo->setFocus();
    Process();
    // Goes from C to the next row, D. The choice runs from the combo to the list and counts as one
    // change.
    Key(Qt::Key_Down); // the user picks the next drive
    EXPECT_EQ(combo->Drive(), QChar(u'D'));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list->Directory(), QStringLiteral("D:\\"));

    // The opposite direction: the list moves the combo. The counter must stay at 1, since the user
    // did not choose in the combo.
    list->SetDirectory(QStringLiteral("C:\\Work\\Sub"));
    EXPECT_EQ(combo->Drive(), QChar(u'C'));
    EXPECT_EQ(combo->currentText(), root + QStringLiteral("/C"));
    EXPECT_EQ(changes, 1);

    // Enter on a level opens it.
    list->setFocus();
    list->setCurrentRow(1);
    Key(Qt::Key_Return);
    EXPECT_EQ(list->Directory(), QStringLiteral("C:\\Work"));

    // Deletes the list while the combo is still linked to it. The SetDrive() that follows would
    // use a dangling pointer if the combo had not dropped the link.
    delete list;
    EXPECT_EQ(combo->DirList(), nullptr) << "the combo hears that the list is gone";
    combo->SetDrive(u'E');
    EXPECT_EQ(combo->Drive(), QChar(u'E'));
}

// A medium mounted by the desktop arrives as a new drive: the list is
// rebuilt and OnDriveChange fires with its letter; taken out, it leaves.
TEST_F(ssDriveSelectTest, MediumArrivesAndLeaves)
{
    TssDriveComboBox combo;
    QList<QChar> changed;
    combo.OnDriveChange = [&](QChar d) { changed << d; };
    // The name contains a space on purpose, so that the encoding in the mount table has to be
    // undone on reading.
    const QString stick = QStringLiteral("/media/") + Login() + QStringLiteral("/USB STICK");
    // Only the mount table names this folder; the test does not create it on disk.
    Mount(stick, QStringLiteral("vfat"));
    // Called by hand in place of a system notification. It notes the changed letter and starts the
    // combo's timer, but the list is not rebuilt yet.
    CheckDeviceChanges();
    // C, D, E and N are taken by the drive table, so the new medium gets F.
    EXPECT_EQ(combo.cChgDrive, QChar(u'F'));
    EXPECT_TRUE(combo.tmChangeDrive->Enabled());
    // The timer handler is called directly, so the test does not wait for real time. It takes two
    // calls: the first goes from 4 drives to 5 without reporting, the second reports F and stops
    // the timer.
    combo.DriveChangeTimer(); // the new drive: the list is built anew
    EXPECT_EQ(combo.DriveCount(), 5);
    EXPECT_EQ(combo.Items().last(), stick) << "the medium by its folder";
    EXPECT_TRUE(changed.isEmpty());
    combo.DriveChangeTimer(); // now known, with a new name: reported
    EXPECT_EQ(changed, QList<QChar>{QChar(u'F')});
    EXPECT_FALSE(combo.tmChangeDrive->Enabled());

    changed.clear();
    // Makes the medium the current drive, so that its removal also has to clear the selection.
    combo.SetDrive(u'F');
    mounts.removeLast();
    WriteMounts();
    CheckDeviceChanges();
    combo.DriveChangeTimer();
    EXPECT_EQ(combo.DriveCount(), 4);
    EXPECT_NE(combo.Items().last(), stick);
    EXPECT_TRUE(combo.Drive().isNull()) << "the number of drives changed";
    combo.DriveChangeTimer();
    EXPECT_TRUE(changed.isEmpty()) << "a removal is reported when the deadline has passed";
    // Puts the deadline in the past, which lets the next timer call report without a wait.
    combo.EndTime = 0;
    combo.DriveChangeTimer();
    EXPECT_EQ(changed, QList<QChar>{QChar(u'F')});
}

// A card put into the reader D: keeps the list and its entries.
TEST_F(ssDriveSelectTest, MediumInAKnownDrive)
{
    TssDriveComboBox combo;
    // A marker: a rebuilt list would have new entries with their default texts, so finding this
    // text at the end proves that the entries were kept.
    combo.Drives(0)->SetText(QStringLiteral("システム"));
    QList<QChar> changed;
    combo.OnDriveChange = [&](QChar d) { changed << d; };
    // Mounts on the folder drive D already has, so the number of drives and the letters stay as
    // they were.
    Mount(root + QStringLiteral("/D"), QStringLiteral("vfat"));
    CheckDeviceChanges();
    EXPECT_EQ(combo.cChgDrive, QChar(u'D'));
    // The name before the change. The handler compares with it, and as D still goes by the same
    // folder it sees no difference and waits for the deadline.
    EXPECT_EQ(combo.PrevText, root + QStringLiteral("/D"));
    combo.DriveChangeTimer();
    EXPECT_TRUE(changed.isEmpty()) << "the name is the same: wait";
    combo.EndTime = 0;
    combo.DriveChangeTimer();
    EXPECT_EQ(changed, QList<QChar>{QChar(u'D')});
    EXPECT_EQ(combo.Drives(0)->Text(), QStringLiteral("システム"));
}

// Which question each error asks, reading and writing.
TEST_F(ssDriveSelectTest, DriveStatusQuestions)
{
    // The beginning shared by questions that have no text function of their own: the drive in
    // upper case, followed by the system's message for the error.
    const QString general = QStringLiteral("装置 A: \r");
    // The errors are Windows error codes. Mode 0 reads, 1 and 2 write, and the mode can change the
    // question: error 19 gives the write-protect question in mode 2, but the general text in mode
    // 0.
    struct Row {
        Cardinal error;
        int mode;
        QString question;
    } rows[] = {
        {21, 0, TssDriveStatus::NotReadyText(u'a')},
        {19, 2, TssDriveStatus::ProtectedText(u'a')},
        {5, 1, TssDriveStatus::ProtectedText(u'a')},
        {65, 1, TssDriveStatus::ProtectedText(u'a')},
        {19, 0, general + QStringLiteral("メディアは書き込み禁止になっています。")},
        {31, 0, TssDriveStatus::NotFormatText(u'a')},
        {1005, 1, TssDriveStatus::NotFormatText(u'a')},
        {1785, 0, TssDriveStatus::NotFormatText(u'a')},
        {15, 0, general + QStringLiteral("指定されたドライブが見つかりません。")},
    };
    // A fresh status for each row, so that no error or question is carried over. One attempt
    // yields the row's error, the unscripted answer is Cancel, and so exactly one question is
    // asked and the check fails.
    for (const Row& r : rows) {
        ssDriveSelectTestStatus s;
        s.RetryCount = 1;
        s.Results = {r.error};
        EXPECT_FALSE(s.DrvCheck(u'a', r.mode)) << r.error;
        EXPECT_EQ(s.ErrorCode, r.error);
        EXPECT_EQ(s.Asked, QStringList{r.question}) << r.error << " " << r.mode;
    }
    EXPECT_EQ(TssDriveStatus::NotReadyText(u'a'), QStringLiteral("装置 A: の準備が出来ていません。\r確認してください。"));
    EXPECT_EQ(TssDriveStatus::ErrorText(u'b'), QStringLiteral("装置 B: のエラーです。\r確認してください。"));
}

TEST_F(ssDriveSelectTest, DriveStatusRetriesWhileNotReady)
{
    // Not ready three times, then ready: one check of RetryCount attempts,
    // the question, Retry, and the check again.
    ssDriveSelectTestStatus s;
    s.RetryCount = 2;
    // No pause between attempts, so the test runs without waiting.
    s.RetryInterval = 0;
    // The first round uses up 21 and 21, its two attempts. Answer 4 (Retry) starts a second round,
    // which gets 21 and then 0: four checks and one question in all.
    s.Results = {21, 21, 21, 0};
    s.Answers = {4};
    EXPECT_TRUE(s.DrvCheck(u'A', 0));
    EXPECT_EQ(s.Checks, 4);
    EXPECT_EQ(s.Asked, QStringList{TssDriveStatus::NotReadyText(u'A')});
    // Success clears the error left by the failed attempts.
    EXPECT_EQ(s.ErrorCode, 0u);

    // Quiet asks nothing; RetryCount 0 still checks once.
    ssDriveSelectTestStatus q;
    q.Quiet = true;
    q.RetryCount = 0;
    // Two results are supplied but only one may be taken, which shows that a RetryCount of 0 does
    // not repeat the check.
    q.Results = {21, 21};
    EXPECT_FALSE(q.DrvReadCheck(u'A'));
    EXPECT_EQ(q.Checks, 1);
    EXPECT_TRUE(q.Asked.isEmpty());
    EXPECT_EQ(q.ErrorMsgString(), QStringLiteral("デバイスの準備ができていません。"));
}

// The real checks on the test's drives.
TEST_F(ssDriveSelectTest, DriveStatusOnRealDrives)
{
    TssDriveStatus s;
    // Without this a failing check would open a modal question, and nothing here is queued to
    // answer it.
    s.Quiet = true;
    s.RetryCount = 1;
    EXPECT_TRUE(s.DrvCheck(u'C', 1));
    EXPECT_FALSE(s.DrvCheck(u'E', 0)); // no disc
    EXPECT_EQ(s.ErrorCode, 21u);
    // Q is not in the drive table, so the error is 15, no such drive, and not 21, not ready.
    EXPECT_FALSE(s.DrvCheck(u'Q', 0));
    EXPECT_EQ(s.ErrorCode, 15u);
}

// The question box, answered with keys: Enter takes Retry, Escape Cancel.
TEST_F(ssDriveSelectTest, QuestionBoxByKeys)
{
    TssDriveStatus s;
    QString caption;
    QStringList labels;
    // Queued before the question opens; the next line returns only after the key has been handled.
    // The results are the Windows button ids: 4 for Retry, 2 for Cancel.
    AnswerModal(Qt::Key_Return, &caption, &labels);
    EXPECT_EQ(s.DrvNotReadyDlg(u'd'), 4);
    EXPECT_EQ(caption, QStringLiteral("確認"));
    // The message label breaks its lines at the carriage return.
    EXPECT_TRUE(labels.contains(QStringLiteral("装置 D: の準備が出来ていません。\r確認してください。"))) << qPrintable(labels.join(u'|'));
    AnswerModal(Qt::Key_Escape);
    EXPECT_EQ(s.DrvProtectedDlg(u'd'), 2);
    // Tab to Cancel and Enter presses it.
    KeysToModal({Qt::Key_Tab, Qt::Key_Return});
    EXPECT_EQ(s.DrvErrorDlg(u'd'), 2);
    // Not quiet: the not-ready question, cancelled.
    s.RetryCount = 1;
    // The single attempt fails with 21, the real question opens, and Escape ends the check instead
    // of starting another round. The error code remains readable afterwards.
    AnswerModal(Qt::Key_Escape);
    EXPECT_FALSE(s.DrvCheck(u'E', 0));
    EXPECT_EQ(s.ErrorCode, 21u);
}

// Each question is the control library's message dialog: over the menu (a
// library form, the main form) it takes the menu's font and the program's
// zoom; Retry (default) and Cancel, and the answer each gives.
TEST_F(ssDriveSelectTest, QuestionIsTheLibrarysMessageDialog)
{
    // Gives the library a fixed screen size, so the expected widths do not depend on the display
    // the test runs on.
    TssScreenInfo::SetOverride(1600, 1200);
    TssFormFmBase menu;
    TFont mf = menu.Font();
    mf.SetSize(10);
    mf.Name = QStringLiteral("ＭＳ 明朝");
    menu.SetFont(mf);
    TssButton::SetMainForm(&menu);
    // Undoes the global settings even when an ASSERT leaves the test early. It is declared after
    // menu and therefore destroyed first, so the main form is unset while menu still exists.
    struct Reset {
        ~Reset()
        {
            TssButton::SetMainForm(nullptr);
            TssFormSizeMem::FreeInstance();
            TssScreenInfo::ClearOverride();
        }
    } reset;

    enum Answer { ClickRetry, ClickCancel, Enter, Escape };
    struct Row {
        // A member pointer, so one loop can call all four questions. The rows cover both buttons
        // by mouse and both keys, two without zoom and two with it.
        int (TssDriveStatus::*ask)(QChar);
        const char16_t* text;
        Answer answer;
        int result;
        int zoomWidth; // the program's remembered width (800: no zoom)
    } rows[] = {
        {&TssDriveStatus::DrvNotReadyDlg, u"装置 D: の準備が出来ていません。\r確認してください。", ClickRetry, 4, 800},
        {&TssDriveStatus::DrvProtectedDlg, u"装置 D: に書き込みが出来ません。\r書き込み可の状態にしてください。", ClickCancel, 2, 800},
        {&TssDriveStatus::DrvNotFormatDlg, u"装置 D: はフォーマットされていません。\r確認してください。", Enter, 4, 1024},
        {&TssDriveStatus::DrvErrorDlg, u"装置 D: のエラーです。\r確認してください。", Escape, 2, 1024},
    };
    const int ppi = TssScreenInfo::PixelsPerInch();
    for (const Row& r : rows) {
        SCOPED_TRACE(QString::fromUtf16(r.text).toStdString());
        // Drops the size remembered from the previous row before this row's width is stored, so
        // that the zoom is worked out from the new value.
        TssFormSizeMem::FreeInstance();
        {
            TssFormSizeMem mem;
            mem.SetWidth(r.zoomWidth);
            mem.Put();
        }
        const bool zoomed = r.zoomWidth != 800;
        bool seen = false;
        QString name, caption, msg, retryName, retryCaption, cancelName, cancelCaption, btnFont;
        TssFormBaseKind kind = fbkNONE;
        bool icon = false, retryFocused = false, retryLeft = false;
        int formPt = 0, msgPt = 0, btnPt = 0, retryPx = 0, cancelPx = 0, retryWidth = 0;
        QString formFont;
        // Starts as something other than null, so that the later check for null proves the
        // dialog's parent was really read.
        QWidget* parent = &menu;
        TssDriveStatus s;
        // The lambda works on the loop's locals by reference. They stay alive because the question
        // called below blocks until the dialog is closed.
        QTimer::singleShot(0, [&] {
            std::function<void()> look;
            look = [&] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w) {
                    QTimer::singleShot(10, look);
                    return;
                }
                auto* f = dynamic_cast<TfmMDialog*>(w);
                if (!f) {
                    // A box of another kind: closed unseen, so the test fails
                    // instead of waiting.
                    if (auto* other = dynamic_cast<TForm*>(w))
                        other->SetModalResult(mrCancel);
                    else
                        w->close();
                    return;
                }
                (void)WaitForWindowActive(f);
                Process();
                seen = true;
                name = f->Name();
                caption = f->windowTitle();
                kind = f->FormKind();
                parent = f->parentWidget();
                formFont = f->Font().Name;
                formPt = f->Font().Size();
                msg = f->Msg();
                msgPt = f->MsgLabel()->Font().Size();
                icon = f->IconImage() != nullptr;
                TssOrgButton3* retry = f->Button(dbkRetry);
                TssOrgButton3* cancel = f->Button(dbkCancel);
                int others = 0;
                // Goes through every button kind and counts those present besides Retry and
                // Cancel. The sum must be 0.
                for (int k = dbkYes; k <= dbkContinue; ++k)
                    others += k != dbkRetry && k != dbkCancel && f->Button(TssMDialogBtnKind(k));
                EXPECT_EQ(others, 0);
                // A missing button could not be pressed, so the dialog is closed with 99, a result
                // no row expects, and the row fails instead of hanging.
                if (!retry || !cancel) {
                    f->SetModalResult(99);
                    return;
                }
                retryName = retry->Name();
                retryCaption = retry->Caption();
                cancelName = cancel->Name();
                cancelCaption = cancel->Caption();
                btnFont = retry->Font().Name;
                btnPt = retry->Font().Size();
                retryPx = retry->font().pixelSize();
                cancelPx = cancel->font().pixelSize();
                retryWidth = retry->width();
                retryFocused = Focus() == retry;
                retryLeft = retry->x() < cancel->x();
                // The answer comes last because it closes the dialog. Everything checked after the
                // call has been copied into locals by then.
                switch (r.answer) {
                case ClickRetry: QTest::mouseClick(retry, Qt::LeftButton); break;
                case ClickCancel: QTest::mouseClick(cancel, Qt::LeftButton); break;
                case Enter: Key(Qt::Key_Return); break;
                case Escape: Key(Qt::Key_Escape); break;
                }
            };
            look();
        });
        // Blocks until the queued lambda has answered the dialog.
        EXPECT_EQ((s.*r.ask)(u'd'), r.result);
        // If the expected dialog never appeared the copied values are only their initial ones, so
        // the test stops here.
        ASSERT_TRUE(seen);
        EXPECT_EQ(name, QStringLiteral("fmMDialog"));
        EXPECT_EQ(caption, QStringLiteral("確認"));
        EXPECT_EQ(parent, nullptr); // no owner
        EXPECT_EQ(kind, fbkVRM);
        EXPECT_EQ(formFont, QStringLiteral("ＭＳ 明朝"));
        EXPECT_EQ(msg, QString::fromUtf16(r.text));
        EXPECT_TRUE(icon);
        EXPECT_EQ(retryName, QStringLiteral("btnRetry"));
        EXPECT_EQ(retryCaption, QStringLiteral("再試行(&R)"));
        EXPECT_EQ(cancelName, QStringLiteral("btnCancel"));
        EXPECT_EQ(cancelCaption, QStringLiteral("ｷｬﾝｾﾙ"));
        EXPECT_EQ(btnFont, QStringLiteral("ＭＳ Ｐゴシック"));
        if (zoomed) {
            // Everything grows with the program's width: 90 at 800 is 115
            // at 1024, and the fonts with it.
            EXPECT_EQ(retryWidth, 115);
            EXPECT_GT(formPt, 10);
            EXPECT_GT(msgPt, int(std::lround(1152.0 / ppi)));
            EXPECT_GT(btnPt, int(std::lround(1056.0 / ppi)));
        } else {
            // The menu's font for the form, 12 points of 96 per inch for
            // the message, 11 for the buttons, Cancel a pixel smaller.
            EXPECT_EQ(retryWidth, 90);
            EXPECT_EQ(formPt, 10);
            // A point size is the pixel height times 72 over the pixels per inch, and 12 points at
            // 96 per inch give 12 * 96 = 1152. At 96 this comes to 12 points, at 120 to 9.6,
            // rounded to 10. The buttons use 11 * 96 = 1056 in the same way.
            EXPECT_EQ(msgPt, int(std::lround(1152.0 / ppi)));
            EXPECT_EQ(btnPt, int(std::lround(1056.0 / ppi)));
            EXPECT_EQ(cancelPx, retryPx - 1);
        }
        EXPECT_TRUE(retryFocused);
        EXPECT_TRUE(retryLeft);
    }
}

TEST_F(ssDriveSelectTest, DriveDialogNeedsTheMakersLibrary)
{
    TssDriveDialog dlg;
    // Comes before the uninstall, so that the program's libraries are already set up when
    // HADRIMEL.DLL is taken away and the removal lasts.
    LoadLibrary(QStringLiteral("NoSuchLibrary.DLL")); // the program's own libraries are in place
    UninstallLibrary(ProgramFolder(), QString::fromLatin1(HadrimelFileName));
    try {
        dlg.Execute();
        ADD_FAILURE() << "no ErrRaise";
    } catch (const ErrRaise& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("(HADRIMEL.DLL) ファイルが存在しないか、もしくは壊れています。"));
    }
    // The file now exists but exports an unrelated name, so loading succeeds and the lookup of the
    // function fails. That has a message of its own.
    InstallLibrary(ProgramFolder(), QString::fromLatin1(HadrimelFileName), {{"Other", reinterpret_cast<FARPROC>(&ssDriveSelectTestEX)}});
    try {
        dlg.Execute();
        ADD_FAILURE() << "no ErrRaise";
    } catch (const ErrRaise& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("(HADRIMEL.DLL) 関数の取得に失敗しました。"));
    }
    // The older export alone: its answer 3 is drive C.
    ssDriveSelectTestCalls().clear();
    InstallLibrary(ProgramFolder(), QString::fromLatin1(HadrimelFileName), {{"SelDiskComboEX", reinterpret_cast<FARPROC>(&ssDriveSelectTestEX)}});
    dlg.Title = QStringLiteral("退避先");
    // More bits than there are drive types. The library receives 15, so only the low four are
    // passed on.
    dlg.VisibleDriveTypes = 0xFF;
    EXPECT_EQ(dlg.Execute(), 1);
    EXPECT_EQ(dlg.SelectDRV(), QStringLiteral("C"));
    // Both: the newer one is taken; 0 is Cancel.
    InstallLibrary(ProgramFolder(), QString::fromLatin1(HadrimelFileName),
                   {{"SelDiskComboEX", reinterpret_cast<FARPROC>(&ssDriveSelectTestEX)},
                    {"SelDiskComboEX4MD", reinterpret_cast<FARPROC>(&ssDriveSelectTestEX4MD)}});
    // Message, combo title and initial drive matter just for the newer export; the recorded call
    // of the older one holds only title and types.
    dlg.Msg = QStringLiteral("装置を選んでください。");
    dlg.DRVCmbTitle = QStringLiteral("装置：");
    dlg.InitialDRV = QStringLiteral("D");
    EXPECT_EQ(dlg.Execute(), 2);
    EXPECT_TRUE(dlg.SelectDRV().isEmpty());
    // Exactly two calls: the failed attempts above reached no export, and with both exports
    // present the older one is not called as well.
    EXPECT_EQ(ssDriveSelectTestCalls(), (QStringList{QStringLiteral("EX 退避先 15"),
                                                     QStringLiteral("EX4MD 1 退避先 装置を選んでください。 装置： 15 0 D")}));
}

// The stand-in dialog, driven by keys: a folder field that starts in the
// folder of the drive offered first, else the home folder, and answers the
// letter the named folder gets; no drive list, no drive letter shown.
TEST_F(ssDriveSelectTest, StandInDriveDialogOffersFolders)
{
    InstallLibrary(ProgramFolder(), QString::fromLatin1(HadrimelFileName), HadrimelExports());
    TssDriveDialog dlg;
    dlg.Title = QStringLiteral("ドライブの選択");
    dlg.Msg = QStringLiteral("作成先装置を選択してください。");
    dlg.DRVCmbTitle = QStringLiteral("装置：");
    // Lower case on purpose: the answer has to come back as E.
    dlg.InitialDRV = QStringLiteral("e");
    QString caption;
    QStringList labels, fields;
    // What the dialog shows, read once it is up.
    std::function<void()> look = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) {
                look();
                return;
            }
            for (QLineEdit* e : w->findChildren<QLineEdit*>())
                fields << e->text();
            EXPECT_TRUE(w->findChildren<QComboBox*>().isEmpty());
        });
    };
    // The folder of the drive offered first, as it is.
    look();
    AnswerModal(Qt::Key_Return, &caption, &labels);
    EXPECT_EQ(dlg.Execute(), 1);
    EXPECT_EQ(dlg.SelectDRV(), QStringLiteral("E"));
    EXPECT_EQ(caption, QStringLiteral("ドライブの選択"));
    EXPECT_TRUE(labels.contains(QStringLiteral("作成先装置を選択してください。")));
    EXPECT_EQ(fields, QStringList{root + QStringLiteral("/E")});
    // Neither a path with a drive letter nor a disk name may appear in what the user sees.
    for (const QString& l : labels + fields)
        EXPECT_FALSE(l.contains(QStringLiteral(":\\")) || l.contains(QStringLiteral("ディスク"))) << l.toStdString();

    // Without a drive offered: the home folder.
    dlg.InitialDRV.clear();
    // The reader appends, so the text of the first dialog has to go before the second is read.
    fields.clear();
    look();
    AnswerModal(Qt::Key_Escape);
    EXPECT_EQ(dlg.Execute(), 2);
    EXPECT_TRUE(dlg.SelectDRV().isEmpty());
    EXPECT_EQ(fields, QStringList{QDir::cleanPath(QDir::homePath())});

    // A folder typed over it gets a letter of its own, which comes back.
    const QString medium = root + QStringLiteral("/medium");
    QDir().mkpath(medium);
    std::function<void()> typeFolder = [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            QTimer::singleShot(0, typeFolder);
            return;
        }
        QApplication::setActiveWindow(w);
        Process();
        QLineEdit* e = w->findChildren<QLineEdit*>().value(0);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), e);
        // Selects the offered folder so that typing replaces it instead of adding to it.
        e->selectAll();
        Type(medium);
        Key(Qt::Key_Return, Qt::NoModifier, e);
    };
    QTimer::singleShot(0, typeFolder);
    EXPECT_EQ(dlg.Execute(), 1);
    ASSERT_EQ(dlg.SelectDRV().size(), 1);
    // Which letter is given out is left open. The test translates it back to a path and expects
    // the typed folder.
    EXPECT_EQ(QDir::cleanPath(ToLocalPath(dlg.SelectDRV() + QStringLiteral(":\\"))), medium);
}

// A folder picked in the folder dialog of 参照... fills the field and puts
// the focus on OK, so that Enter takes it.
TEST_F(ssDriveSelectTest, AFolderPickedByBrowsingLeavesTheFocusOnOk)
{
    InstallLibrary(ProgramFolder(), QString::fromLatin1(HadrimelFileName), HadrimelExports());
    const QString medium = root + QStringLiteral("/browsed");
    QDir().mkpath(medium);
    TssDriveDialog dlg;
    dlg.Title = QStringLiteral("ドライブの選択");
    dlg.Msg = QStringLiteral("作成先装置を選択してください。");
    QString focusAfter;
    bool browsed = false;
    // Queues itself again until the active modal widget is the folder dialog, because until then
    // the drive dialog is still the active one.
    std::function<void()> pickInBrowser = [&] {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!fd) {
            QTimer::singleShot(0, pickInBrowser);
            return;
        }
        browsed = true;
        fd->setDirectory(root);
        fd->selectFile(medium);
        // Called through QDialog, where accept() is public, as QFileDialog declares it protected.
        // The call is virtual, so the file dialog's own version runs.
        static_cast<QDialog*>(fd)->accept();
    };
    std::function<void()> browse = [&] {
        QWidget* w = QApplication::activeModalWidget();
        // Waits for the drive dialog itself and passes over a folder dialog.
        if (!w || qobject_cast<QFileDialog*>(w)) {
            QTimer::singleShot(0, browse);
            return;
        }
        QApplication::setActiveWindow(w);
        Process();
        QPushButton* btn = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("参照..."))
                btn = b;
        if (!btn) {
            ADD_FAILURE() << "no 参照... button";
            // Closes the dialog so that Execute() returns and the test ends with the failure just
            // recorded.
            Key(Qt::Key_Escape, Qt::NoModifier, w);
            return;
        }
        // Must be queued before the click, which does not return until the folder dialog has been
        // closed.
        QTimer::singleShot(0, pickInBrowser);
        btn->click();
        Process();
        // (The window's own focus: the folder dialog has just given the
        // window back.)
        QWidget* f = w->focusWidget();
        // Stays empty when the focus is on something other than a button, so the comparison with
        // OK then fails.
        focusAfter = f && qobject_cast<QPushButton*>(f) ? static_cast<QPushButton*>(f)->text() : QString();
        QApplication::setActiveWindow(w);
        Process();
        // Sent to the widget that had the focus after browsing. The result 1 from Execute() thus
        // shows that Enter alone accepts the picked folder.
        Key(Qt::Key_Return, Qt::NoModifier, f ? f : w);
    };
    QTimer::singleShot(0, browse);
    EXPECT_EQ(dlg.Execute(), 1);
    EXPECT_TRUE(browsed);
    EXPECT_EQ(focusAfter, QStringLiteral("OK"));
    ASSERT_EQ(dlg.SelectDRV().size(), 1);
    EXPECT_EQ(QDir::cleanPath(ToLocalPath(dlg.SelectDRV() + QStringLiteral(":\\"))), medium);
}
