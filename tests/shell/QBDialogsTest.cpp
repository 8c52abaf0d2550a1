// The dialog and outside-program helpers, answered through their hooks:
// what each dialog asks and what the helper makes of the answer, the
// shell's open refusing what is no existing file or web address, the absent
// corporate-number search, and the backup-medium texts.
#include "controls/ssDriveSelect.h"
#include "platform/win/Drives.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"
#include "util/ssOfficeInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

// Drives the dialog helpers without a user: hooks take the place of the desktop, the message boxes
// and the dialogs, and the tests check what a helper asked and what it made of the answer. SetUp
// installs recorders that fill Opened and Boxes, and a test adds the hooks for the dialogs it
// needs. Files are made in the temporary folder Tmp. The system ini file is not wiped between
// tests, so a test that depends on a remembered folder or setting blanks the key itself.
class QBDialogsTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The reset has to come before the recorder is set, or it would take the recorder away
        // again.
        ResetQBDialogHooks();
        QBDialogHooks().OpenUrl = [this](const QUrl& u) {
            Opened.push_back(u);
            return true;
        };
        // Each box is answered at once with dmrOk, so no test waits for a click. A test reads the
        // title, text and error code from Boxes.
        SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Boxes.push_back(r);
            return dmrOk;
        });
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use Tmp.path() without checking it.
        ASSERT_TRUE(Tmp.isValid());
    }
    void TearDown() override
    {
        // The hooks hold this fixture's address; they must be gone before it is destroyed, or a
        // later call would reach a dead object.
        ResetQBDialogHooks();
        SetMessageDialogHook({});
        WidgetFixture::TearDown();
    }
    // Creates a one-byte file in Tmp and answers its full path. The file is closed when f goes out
    // of scope, so its content is written before the caller uses the path. It checks with EXPECT
    // because ASSERT works only in functions that return nothing.
    QString MakeFile(const QString& Name)
    {
        const QString path = QDir(Tmp.path()).filePath(Name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return path;
    }
    // Each test gets a new folder, deleted with its content when the fixture goes.
    QTemporaryDir Tmp;
    // Filled only while SetUp's OpenUrl hook is in place; a test that sets its own records nothing
    // here.
    std::vector<QUrl> Opened;
    std::vector<TQBMessageRequest> Boxes;
};

TEST_F(QBDialogsTest, ShellOpenRefusesWhatIsNoExistingFileOrWebAddress)
{
    // The file really exists, so its bare name in the list below is refused for lack of a folder
    // and not for lack of a file.
    const QString file = MakeFile(QStringLiteral("見積.eml"));
    const std::vector<QString> refused = {
        QString(),
        QDir(Tmp.path()).filePath(QStringLiteral("ない.pdf")),
        Tmp.path(), // a folder
        QStringLiteral("ftp://example.com/a.pdf"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("http://"),
        QStringLiteral("見積.eml"), // relative, no default folder
        QStringLiteral("Q:\\nowhere\\a.pdf"),
    };
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(ShellOpen(nullptr, name));
    }
    // Refused names must not get as far as the desktop hook.
    EXPECT_TRUE(Opened.empty());

    EXPECT_TRUE(ShellOpen(nullptr, file));
    // The same bare name is now completed with the folder in the third argument and opens the same
    // URL as the full path.
    EXPECT_TRUE(ShellOpen(nullptr, QStringLiteral("見積.eml"), Tmp.path(), 0, false));
    EXPECT_TRUE(ShellOpen(nullptr, QStringLiteral("https://www.example.jp/help")));
    ASSERT_EQ(Opened.size(), 3u);
    EXPECT_EQ(Opened[0], QUrl::fromLocalFile(file));
    EXPECT_EQ(Opened[1], QUrl::fromLocalFile(file));
    EXPECT_EQ(Opened[2].scheme(), QStringLiteral("https"));

    // The desktop's answer is the result.
    QBDialogHooks().OpenUrl = [](const QUrl&) { return false; };
    // This file opened above, so the false can only come from the hook.
    EXPECT_FALSE(ShellOpen(nullptr, file));
}

TEST_F(QBDialogsTest, AbsentCorporateNumberSearchFailsWithItsMessage)
{
    // The failure expected next needs the program to be absent; on a machine that has it the test
    // stops here.
    ASSERT_FALSE(QFile::exists(CorpNumberSearchProgram()));
    EXPECT_FALSE(RunCorpNumberSearch(nullptr, QStringLiteral("\"S3\" ")));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Title, QStringLiteral("エラー"));
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("法人番号検索プログラムの起動に失敗しました。"));
    EXPECT_EQ(Boxes[0].ErrorCode, 1025);
}

TEST_F(QBDialogsTest, CorporateNumberSearchGetsTheLaunchParametersAsArguments)
{
    QString program;
    QStringList args;
    int exitCode = 0;
    // Captures by reference, so setting exitCode further down changes the answer of this same
    // hook.
    QBDialogHooks().RunProgram = [&](const QString& p, const QStringList& a) {
        program = p;
        args = a;
        return exitCode;
    };
    // No login user: its empty value keeps its place.
    const QString params = BuildLaunchParams(QStringLiteral("S3"), QStringLiteral("/tmp/作業 フォルダ"), true);
    EXPECT_TRUE(RunCorpNumberSearch(nullptr, params));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(program.endsWith(QStringLiteral("/VRMCNM/VRMCNM_SA.exe")));
    // One argument for each quoted value. The empty user at position 4 must be kept: dropped, it
    // would move "$00000000" from 8 to 7. The folder at position 1 contains a space and still
    // arrives whole, so the string is split at its quotes.
    ASSERT_EQ(args.size(), 11);
    EXPECT_EQ(args[0], QStringLiteral("S3"));
    EXPECT_EQ(args[1], QStringLiteral("/tmp/作業 フォルダ"));
    EXPECT_EQ(args[8], QStringLiteral("$00000000"));
    EXPECT_EQ(args[10], QStringLiteral("1"));

    // An exit code other than 0 counts as a failed start and shows the same box as a missing
    // program.
    exitCode = 3;
    EXPECT_FALSE(RunCorpNumberSearch(nullptr, params));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 1025);
}

TEST_F(QBDialogsTest, ChooseTextExportFileAsksItsDialogAndSplitsTheAnswer)
{
    TQBSaveFileRequest asked;
    QString answer = QDir(Tmp.path()).filePath(QStringLiteral("得意先一覧"));
    bool confirm = true;
    QBDialogHooks().SaveFile = [&](TQBSaveFileRequest& r) {
        // Copied before the answer overwrites FileName, so asked keeps what the helper offered.
        asked = r;
        r.FileName = answer;
        return confirm;
    };
    const QString start = QDir(Tmp.path()).filePath(QStringLiteral("start"));
    QDir().mkpath(start);
    QString folder = start;
    QString name = QStringLiteral("売上");
    ASSERT_TRUE(ChooseTextExportFile(folder, name));
    EXPECT_EQ(asked.Title, QStringLiteral("ファイル名と切り出し先ディレクトリの指定"));
    EXPECT_EQ(asked.Filter, QStringLiteral("テキスト文書 (*.txt)|*.txt"));
    EXPECT_EQ(asked.DefaultExt, QStringLiteral("txt"));
    EXPECT_EQ(asked.InitialDir, start);
    EXPECT_EQ(asked.FileName, QStringLiteral("売上"));
    // Both arguments go in as the proposal and come back as the answer: the folder moves from
    // start to Tmp, where the answered file lies.
    EXPECT_EQ(folder, Tmp.path());
    EXPECT_EQ(name, QStringLiteral("得意先一覧"));

    // Only the last extension is cut off: a.b.txt comes back as a.b.
    answer = QDir(Tmp.path()).filePath(QStringLiteral("a.b.txt"));
    ASSERT_TRUE(ChooseTextExportFile(folder, name));
    EXPECT_EQ(name, QStringLiteral("a.b"));

    // The hook still writes its answer into the request when it cancels, so the unchanged values
    // show that the helper ignores it.
    confirm = false;
    folder = QStringLiteral("/keep");
    name = QStringLiteral("keep");
    EXPECT_FALSE(ChooseTextExportFile(folder, name));
    EXPECT_EQ(folder, QStringLiteral("/keep"));
    EXPECT_EQ(name, QStringLiteral("keep"));
}

TEST_F(QBDialogsTest, SelectExportFolderStoresTheChosenFolder)
{
    QString offered;
    QString answer;
    bool choose = true;
    // Writes a folder even when it answers false, so the cancelled call below also tests that this
    // folder is dropped.
    QBDialogHooks().SelectFolder = [&](const QString& start, QString& folder, const QString&) {
        offered = start;
        folder = answer;
        return choose;
    };
    const QString chosen = QDir(Tmp.path()).filePath(QStringLiteral("切り出し"));
    ASSERT_TRUE(QDir().mkpath(chosen));

    // A start folder that is missing: the documents folder is offered.
    answer = chosen + u'/';
    QString folder;
    ASSERT_TRUE(SelectExportFolder(QStringLiteral("/no/such/folder"), folder));
    EXPECT_EQ(offered, GetMyDocumentsFolder());
    // The answer ended in a slash; the folder comes back, and is stored, without it.
    EXPECT_EQ(folder, chosen);
    EXPECT_EQ(GetExportFolder(), chosen);

    // Cancelled: the start folder comes back, nothing is stored.
    choose = false;
    EXPECT_FALSE(SelectExportFolder(Tmp.path(), folder));
    EXPECT_EQ(offered, Tmp.path());
    // Here folder held the earlier choice and the hook wrote a folder again; the start folder
    // replaces both.
    EXPECT_EQ(folder, Tmp.path());
    EXPECT_EQ(GetExportFolder(), chosen);
}

TEST_F(QBDialogsTest, SampleThatCannotBeCopiedShowsError937AndIsNotRemembered)
{
    TQBSaveFileRequest asked;
    // Has no extension, so the check for a file looks for the name with .bmp added.
    const QString target = QDir(Tmp.path()).filePath(QStringLiteral("QB納品書"));
    QBDialogHooks().SaveFile = [&](TQBSaveFileRequest& r) {
        asked = r;
        r.FileName = target;
        return true;
    };
    // Nothing here provides Nou_L.bmp, so the copy fails although the dialog was confirmed.
    EXPECT_FALSE(SaveSampleFile(QStringLiteral("Nou_L.bmp"), QStringLiteral("QB納品書：5行･8行･10行.bmp")));
    EXPECT_EQ(asked.Filter, QStringLiteral("ビットマップ (*.bmp)|*.bmp"));
    EXPECT_EQ(asked.DefaultExt, QStringLiteral("bmp"));
    EXPECT_EQ(asked.FileName, QStringLiteral("QB納品書：5行･8行･10行.bmp"));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Title, QStringLiteral("エラー"));
    EXPECT_EQ(Boxes[0].ErrorCode, 937);
    EXPECT_FALSE(Boxes[0].Text.isEmpty());
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".bmp")));
    // The samples have their own key, SampleFolder. Only a copy that worked may store its folder
    // there.
    EXPECT_NE(GetExportFolder(QStringLiteral("SampleFolder")), Tmp.path());

    // Cancelled: no copy, no box.
    Boxes.clear();
    QBDialogHooks().SaveFile = [](TQBSaveFileRequest&) { return false; };
    EXPECT_FALSE(SaveSampleFile(QStringLiteral("Nou_L.bmp"), QStringLiteral("x.bmp")));
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(QBDialogsTest, HelpDocumentThatIsNotInstalledDoesNotOpen)
{
    TQBSaveFileRequest asked;
    QBDialogHooks().SaveFile = [&](TQBSaveFileRequest& r) {
        asked = r;
        r.FileName = QDir(Tmp.path()).filePath(QStringLiteral("虎の巻"));
        return true;
    };
    EXPECT_FALSE(SaveHelpFile(QStringLiteral("QBCC.pdf"), QStringLiteral("虎の巻.pdf")));
    EXPECT_EQ(asked.FileName, QStringLiteral("虎の巻.pdf"));
    EXPECT_EQ(asked.DefaultExt, QStringLiteral("pdf"));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("ファイルの保存に失敗しました。"));

    // A manual that is not installed is named with the system's text for a
    // missing file, in every edition; the cloud edition offers no save of
    // a file it does not have.
    const QString missing = QStringLiteral("総合振込マニュアル.pdf\n指定されたファイルが見つかりません。");
    // The SaveFile hook set above is still in place. The request is emptied on each pass, so a
    // FileName that stays empty proves that no save dialog was asked for in either edition.
    for (const bool cloud : {true, false}) {
        Boxes.clear();
        asked = TQBSaveFileRequest();
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), cloud ? QStringLiteral("1") : QString());
        EXPECT_FALSE(OpenHelpDocument(QStringLiteral("総合振込マニュアル.pdf")));
        // Blanked before the checks, because a failed ASSERT leaves the test at once and the cloud
        // setting would stay in the ini file for the tests that follow.
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
        EXPECT_TRUE(asked.FileName.isEmpty()) << cloud;
        EXPECT_TRUE(Opened.empty());
        ASSERT_EQ(Boxes.size(), 1u) << cloud;
        EXPECT_EQ(Boxes[0].Text, missing);
        EXPECT_EQ(Boxes[0].Title, QStringLiteral("エラー"));
    }
    // A name cannot leave the help folder.
    Boxes.clear();
    // The message names only passwd: the folders in front of the name are cut off before the file
    // is looked for.
    EXPECT_FALSE(OpenHelpDocument(QStringLiteral("../../etc/passwd")));
    EXPECT_TRUE(Opened.empty());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("passwd\n指定されたファイルが見つかりません。"));
}

TEST_F(QBDialogsTest, SelectDriveAnswersTheCheckedChoice)
{
    // One row is the caller's wish for a write check, the two hook answers and the drive expected.
    // An empty Expected means that SelectDrive answers false and empties the drive.
    struct Case {
        bool WriteCheck;
        bool Chosen;
        bool Writable;
        QString Expected;
    };
    const std::vector<Case> cases = {
        {true, true, true, QStringLiteral("E")},
        {true, true, false, QString()},
        {true, false, true, QString()},
        {false, true, false, QStringLiteral("E")}, // no check asked
    };
    for (const Case& c : cases) {
        // Shows the three flags as digits: 110 is the row with a check, a chosen drive and no
        // write access.
        SCOPED_TRACE(c.WriteCheck * 100 + c.Chosen * 10 + c.Writable);
        TssVisibleDriveTypes2 types = 0;
        QString title, initial;
        bool checked = false;
        // Answers a small "e" while the rows expect "E", so the helper must change it to a
        // capital. The letter is set on a cancel too, and the third row shows that it is then
        // dropped.
        QBDialogHooks().SelectDrive = [&](const QString& t, const QString&, unsigned ty, const QString& i,
                                          QString& d) {
            title = t;
            types = ty;
            initial = i;
            d = QStringLiteral("e");
            return c.Chosen;
        };
        QBDialogHooks().DriveWriteCheck = [&](const QString&) {
            checked = true;
            return c.Writable;
        };
        // The caller's drive carries a colon, but the dialog gets the bare letter "D" to start
        // with.
        QString drive = QStringLiteral("D:");
        EXPECT_EQ(SelectDrive(QStringLiteral("共有設定"), QStringLiteral("ＵＳＢメモリ等をセットしてください。"), c.WriteCheck,
                              drive),
                  !c.Expected.isEmpty());
        EXPECT_EQ(drive, c.Expected);
        EXPECT_EQ(title, QStringLiteral("共有設定"));
        EXPECT_EQ(initial, QStringLiteral("D"));
        // Asking for the write check also narrows the drives on offer, from all types to the
        // default ones.
        EXPECT_EQ(types, c.WriteCheck ? TssVisibleDriveTypes2(dcvDefaultTypes) : TssVisibleDriveTypes2(dcvAllTypes));
        // The write check runs only after a drive was chosen; a cancelled dialog must not touch
        // the medium.
        EXPECT_EQ(checked, c.WriteCheck && c.Chosen);
    }
}

TEST_F(QBDialogsTest, BackupDeviceProblemsSpeakOfBackupAndDevice)
{
    // The start values are ones that no result has, so it shows if a call leaves folder or code
    // unset.
    QString folder = QStringLiteral("stale"), message;
    int code = -1;
    // A drive that does not exist.
    EXPECT_FALSE(CheckBackupDevice(QStringLiteral("Q"), 1, true, folder, message, code));
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(message, QStringLiteral("指定された装置は存在しません。\r\n指定内容を確認してください。"));

    // Reading where no backup was made.
    EXPECT_FALSE(CheckBackupDevice(QStringLiteral("C"), 7, false, folder, message, code));
    // This needs company 7 to have no backup folder yet, which is why the test deletes the one it
    // makes below.
    EXPECT_EQ(code, 10);
    EXPECT_EQ(message, QStringLiteral("指定された装置にはバックアップデータがありません。\r\n内容を確認してください。"));
    EXPECT_FALSE(message.contains(QStringLiteral("退避")));

    // Writing prepares the company's folder; reading then finds it.
    ASSERT_TRUE(CheckBackupDevice(QStringLiteral("C"), 7, true, folder, message, code)) << message.toStdString();
    // Success also clears the code 10 and the text that the failed call before it left behind.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(message.isEmpty());
    // The company number is padded to three digits, 7 to DATA007. The path has the Windows form,
    // so it goes through ToLocalPath before QDir can use it.
    EXPECT_TRUE(folder.endsWith(QStringLiteral("WGN_Q2DT\\DATA007"))) << folder.toStdString();
    QString again;
    EXPECT_TRUE(CheckBackupDevice(QStringLiteral("C"), 7, false, again, message, code));
    EXPECT_EQ(again, folder);
    const QString local = ToLocalPath(folder);
    // An empty path would make QDir mean the current folder, and the next line would delete that
    // with everything in it.
    ASSERT_FALSE(local.isEmpty());
    EXPECT_TRUE(QDir(local).removeRecursively());
}

TEST_F(QBDialogsTest, ProgramNameAndOfficeCodeWithoutTheMakersRegistries)
{
    // Holds only while no office information file exists, so a test that writes one has to remove
    // it.
    EXPECT_EQ(GetProgramName(), QStringLiteral("ＱＢ２"));
    EXPECT_EQ(GetOfficeCode(), 0);
}

TEST_F(QBDialogsTest, OfficeCodeComesFromTheMakersOfficeInformation)
{
    TaaVrmusrInf inf;
    inf.SetJimsyoCode(123);
    ASSERT_TRUE(inf.Write());
    EXPECT_EQ(GetOfficeCode(), 123);
    // The code is read from the file on each call: it is 0 again as soon as the file is gone.
    // Leaving the file would also break the test above in a later run.
    EXPECT_TRUE(QFile::remove(ToLocalPath(inf.FileName())));
    EXPECT_EQ(GetOfficeCode(), 0);
}


// A save dialog without a folder of its own starts where the user saved
// that kind of file last, else in the home folder; a folder of the
// caller's stands.
TEST_F(QBDialogsTest, SaveDialogStartsInTheLastFolderOfItsKindElseHome)
{
    const QString csvDir = QDir(Tmp.path()).filePath(QStringLiteral("csv"));
    const QString own = QDir(Tmp.path()).filePath(QStringLiteral("own"));
    QDir().mkpath(csvDir);
    QDir().mkpath(own);
    // A save in another test or an earlier run may have left a folder under these keys, and home
    // would then not be offered.
    WriteSystemIni(QStringLiteral("SaveFolders"), QStringLiteral("csv"), QString());
    WriteSystemIni(QStringLiteral("SaveFolders"), QStringLiteral("txt"), QString());
    QString started, answer;
    // An empty answer stands for a cancelled dialog.
    QBDialogHooks().SaveFile = [&](TQBSaveFileRequest& r) {
        started = r.InitialDir;
        r.FileName = answer;
        return !answer.isEmpty();
    };
    // Answers the folder in which the dialog started, not whether the file was saved. The answer
    // has to be set before the dialog runs, because the hook reads it during that call.
    auto save = [&](const QString& Ext, const QString& InitialDir, const QString& Answer) {
        TQBSaveFileRequest r;
        r.Title = QStringLiteral("保存");
        r.Filter = Ext.toUpper() + QStringLiteral("ファイル|*.") + Ext;
        r.DefaultExt = Ext;
        r.InitialDir = InitialDir;
        r.FileName = QStringLiteral("SIWAKE.") + Ext;
        answer = Answer;
        RunSaveFileDialog(r);
        return started;
    };
    // Never saved: home; cancelled: nothing remembered.
    EXPECT_EQ(save(QStringLiteral("csv"), QString(), QString()), QDir::homePath());
    EXPECT_EQ(save(QStringLiteral("csv"), QString(), QString()), QDir::homePath());
    // Saved into csvDir: the next csv dialog starts there, a txt one at home.
    save(QStringLiteral("csv"), QString(), QDir(csvDir).filePath(QStringLiteral("a.csv")));
    // The csv save just made is remembered under its own extension, so the txt dialog on the next
    // line still starts at home.
    EXPECT_EQ(save(QStringLiteral("csv"), QString(), QString()), csvDir);
    EXPECT_EQ(save(QStringLiteral("txt"), QString(), QString()), QDir::homePath());
    // The caller's own folder wins.
    EXPECT_EQ(save(QStringLiteral("csv"), own, QString()), own);
    // A remembered folder that is gone: home again.
    QDir(csvDir).removeRecursively();
    // The ini file still names csvDir here, since nothing was saved after the deletion; the folder
    // is tested for existence when the dialog starts.
    EXPECT_EQ(save(QStringLiteral("csv"), QString(), QString()), QDir::homePath());
}

// Without a hook the save dialog itself opens on the filter the caller
// names and, when asked to, questions a file that already exists.
TEST_F(QBDialogsTest, TheSaveDialogOpensOnTheAskedFilterAndAsksBeforeOverwriting)
{
    // Takes the hook away so that the real dialog opens. It is modal and holds RunSaveFileDialog
    // until it is closed, so the code that inspects it has to be on a timer first.
    QBDialogHooks().SaveFile = nullptr;
    for (const bool prompt : {true, false}) {
        TQBSaveFileRequest r;
        r.Title = QStringLiteral("ファイル名の変更");
        r.Filter = QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|CSVﾌｧｲﾙ(*.csv)|*.csv|すべてのﾌｧｲﾙ(*.*)|*.*");
        // Counts from one: 2 is the csv pair, the second of the three.
        r.FilterIndex = 2;
        r.OverwritePrompt = prompt;
        r.InitialDir = Tmp.path();
        QString filter;
        bool confirms = false;
        bool seen = false;
        // Tries again through a zero timer until the dialog is the active modal window. It is a
        // std::function so that it can name itself in its own body. The locals it captures by
        // reference are still alive when it finds the dialog, because RunSaveFileDialog has not
        // returned by then.
        std::function<void()> look = [&] {
            auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!fd) {
                QTimer::singleShot(0, look);
                return;
            }
            seen = true;
            filter = fd->selectedNameFilter();
            // Qt's option is the negative one, so it is turned round to compare with prompt.
            confirms = !fd->testOption(QFileDialog::DontConfirmOverwrite);
            // Closes the dialog and lets RunSaveFileDialog return false; without it the test would
            // hang here.
            fd->reject();
        };
        QTimer::singleShot(0, look);
        EXPECT_FALSE(RunSaveFileDialog(r));
        // Without this a dialog that never appeared would show up only as a wrong filter.
        ASSERT_TRUE(seen);
        EXPECT_TRUE(filter.contains(QStringLiteral("*.csv"))) << filter.toStdString();
        EXPECT_EQ(confirms, prompt);
    }
}

// The medium dialog offers the folder named last for a medium when the
// caller has no drive of its own.
TEST_F(QBDialogsTest, SelectDriveOffersTheLastMediumFolder)
{
    const QString medium = QDir(Tmp.path()).filePath(QStringLiteral("medium"));
    QDir().mkpath(medium);
    // A folder remembered from before would be offered in the first dialog, which has to start
    // with none.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MediumFolder"), QString());
    QString initial;
    QChar answer;
    QBDialogHooks().SelectDrive = [&](const QString&, const QString&, unsigned, const QString& i, QString& d) {
        initial = i;
        d = QString(answer);
        return !answer.isNull();
    };
    // Gives the folder a drive letter, the only form in which the dialog can answer it. A null
    // letter would count as a cancel in the hook, hence the check that follows.
    answer = AssignFolderDrive(medium);
    ASSERT_FALSE(answer.isNull());
    QString drive;
    ASSERT_TRUE(SelectDrive(QStringLiteral("共有設定"), QStringLiteral("ＵＳＢメモリ等をセットしてください。"), false, drive));
    EXPECT_TRUE(initial.isEmpty());
    answer = QChar();
    // The variable still holds the letter chosen above; left in place, it would be offered as the
    // caller's own drive and hide the remembered folder.
    drive.clear();
    EXPECT_FALSE(SelectDrive(QStringLiteral("共有設定"), QStringLiteral("ＵＳＢメモリ等をセットしてください。"), false, drive));
    ASSERT_FALSE(initial.isEmpty());
    // Compares the folders behind the letter and not the letters, so the folder may come back
    // under another one. The letter becomes a root path first, and cleanPath removes differences
    // such as a slash at the end.
    EXPECT_EQ(QDir::cleanPath(ToLocalPath(initial + QStringLiteral(":\\"))), QDir::cleanPath(medium));
}

} // namespace
