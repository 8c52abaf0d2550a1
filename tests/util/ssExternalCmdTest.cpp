#include "util/ssExternalCmd.h"

#include "platform/vcl/Forms.h"
#include "util/ssOSVer.h"
#include "util/ssSystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

void ExtCmdTestWrite(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

QByteArray ExtCmdTestRead(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ExtCmdTestLink(const QString& target, const QString& link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    QFile::remove(link);
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// What OnError saw.
struct ExtCmdTestErrors {
    int Calls = 0;
    int Code = 0;
    QString Message;
};

} // namespace

// An environment variable set for one test and put back afterwards.
class ExtCmdTestEnv {
public:
    ExtCmdTestEnv(const char* name, const QByteArray& value) : FName(name), FHad(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ExtCmdTestEnv()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    ExtCmdTestEnv(const ExtCmdTestEnv&) = delete;
    ExtCmdTestEnv& operator=(const ExtCmdTestEnv&) = delete;

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

// Every test runs with desktop associations of its own: the XDG folders
// point into the test's folder (the system's type database stays readable
// through a link), so no association of the machine decides anything.
class ssExternalCmdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTmp.isValid());
        const QByteArray t = QFile::encodeName(FTmp.path());
        FEnv.emplace_back(std::make_unique<ExtCmdTestEnv>("XDG_CONFIG_HOME", t + "/cfg"));
        FEnv.emplace_back(std::make_unique<ExtCmdTestEnv>("XDG_CONFIG_DIRS", t + "/cfgdirs"));
        FEnv.emplace_back(std::make_unique<ExtCmdTestEnv>("XDG_DATA_HOME", t + "/data"));
        FEnv.emplace_back(std::make_unique<ExtCmdTestEnv>("XDG_DATA_DIRS", t + "/datadirs"));
        QDir().mkpath(Path(QStringLiteral("data/applications")));
        if (QFileInfo::exists(QStringLiteral("/usr/share/mime")))
            ExtCmdTestLink(QStringLiteral("/usr/share/mime"), Path(QStringLiteral("data/mime")));
        // The text viewer: a program of the test's own.
        Notepad = Path(QStringLiteral("bin/textviewer"));
        QDir().mkpath(Path(QStringLiteral("bin")));
        TssExternalCmd::SetTextViewers({Path(QStringLiteral("bin/missing-editor")), Notepad});
    }
    void TearDown() override
    {
        TssExternalCmd::SetTextViewers({});
        FEnv.clear();
    }

    QString Path(const QString& rel) const { return FTmp.filePath(rel); }

    // The desktop's default application for a type: a desktop entry with
    // this Exec line.
    void Associate(const QString& mime, const QString& exec, bool terminal = false)
    {
        const QString id = QStringLiteral("qbtest%1.desktop").arg(++FApps);
        ExtCmdTestWrite(Path(QStringLiteral("data/applications/") + id),
                        QStringLiteral("[Desktop Entry]\nType=Application\nName=Test\nExec=%1\nTerminal=%2\n")
                            .arg(exec, terminal ? QStringLiteral("true") : QStringLiteral("false"))
                            .toUtf8());
        FMimeApps += mime + u'=' + id + u';' + u'\n';
        ExtCmdTestWrite(Path(QStringLiteral("cfg/mimeapps.list")), ("[Default Applications]\n" + FMimeApps).toUtf8());
    }

    static void Capture(TssExternalCmd& cmd, ExtCmdTestErrors& e)
    {
        cmd.OnError = [&cmd, &e](TObject*) {
            ++e.Calls;
            e.Code = cmd.ErrCode();
            e.Message = cmd.ErrorMessage();
        };
    }

    QTemporaryDir FTmp;
    std::vector<std::unique_ptr<ExtCmdTestEnv>> FEnv;
    QString FMimeApps;
    int FApps = 0;
    QString Notepad;
};

// The name routines.
TEST(ssExternalCmdNames, QuotingAndKinds)
{
    EXPECT_EQ(QuoteName(QStringLiteral("a b")), QStringLiteral("\"a b\""));
    EXPECT_EQ(QuoteName(QStringLiteral("\"x\"")), QStringLiteral("\"x\""));
    EXPECT_EQ(QuoteName(QString()), QString());
    EXPECT_EQ(UnquoteName(QStringLiteral("\"a b\"")), QStringLiteral("a b"));
    EXPECT_EQ(UnquoteName(QStringLiteral("\"a b")), QStringLiteral("\"a b"));
    EXPECT_EQ(UnquoteName(QStringLiteral("\"")), QStringLiteral("\""));
    EXPECT_TRUE(IsExecutableName(QStringLiteral("C:\\Vendor\\wastrond.exe")));
    EXPECT_TRUE(IsExecutableName(QStringLiteral("setup.Bat")));
    EXPECT_FALSE(IsExecutableName(QStringLiteral("/usr/bin/true")));
    EXPECT_TRUE(IsShortcutName(QStringLiteral("Help.lnk")));
    EXPECT_FALSE(IsShortcutName(QStringLiteral("help.pdf")));
}

// A command line splits into the words the started program receives, and
// a quoted argument comes back as it was.
TEST(ssExternalCmdNames, CommandLineWords)
{
    struct Row {
        QString Line;
        QStringList Words;
    };
    const Row rows[] = {
        {QStringLiteral("\"C:\\Program Files\\x.exe\" a b"), {QStringLiteral("C:\\Program Files\\x.exe"), "a", "b"}},
        {QStringLiteral("\"/bin/true\" "), {QStringLiteral("/bin/true")}},
        {QStringLiteral("p \"a b\"  c"), {"p", "a b", "c"}},
        {QStringLiteral("p a\\\\b \"c\\\\\" d"), {"p", "a\\\\b", "c\\", "d"}},
        {QStringLiteral("p \\\"x\\\" \"q\\\"q\""), {"p", "\"x\"", "q\"q"}},
        {QStringLiteral("p \"\" \"a\"\"b\""), {"p", "", "a\"b"}},
        {QStringLiteral("p C:\\dir\\ end"), {"p", "C:\\dir\\", "end"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SplitCommandLine(r.Line), r.Words) << r.Line.toStdString();

    const QStringList args = {QStringLiteral("plain"), QStringLiteral("two words"), QStringLiteral("quote\"inside"),
                              QStringLiteral("C:\\trailing\\"), QString(), QStringLiteral("\\\\server\\share x\\"),
                              QStringLiteral("帳票 一覧.csv")};
    QString line = QStringLiteral("prog");
    for (const QString& a : args)
        line += u' ' + QuoteArgument(a);
    EXPECT_EQ(SplitCommandLine(line).mid(1), args);
}

// A bare name is looked for in the absolute entries of PATH, in order; the
// current folder and empty or relative entries are never taken, and a name
// with a folder stays as it is.
TEST_F(ssExternalCmdTest, BareNamesFromTheAbsoluteEntriesOfPath)
{
    const QString cwd = QDir::currentPath();
    const QString a = Path(QStringLiteral("pa"));
    const QString b = Path(QStringLiteral("pb"));
    // In the current folder and in a relative entry below it: /bin/false.
    ASSERT_TRUE(ExtCmdTestLink(QStringLiteral("/bin/false"), Path(QStringLiteral("cwd/qbcwdonly"))));
    ASSERT_TRUE(ExtCmdTestLink(QStringLiteral("/bin/false"), Path(QStringLiteral("cwd/qbinboth"))));
    ASSERT_TRUE(ExtCmdTestLink(QStringLiteral("/bin/false"), Path(QStringLiteral("cwd/rel/qbrelonly"))));
    ASSERT_TRUE(ExtCmdTestLink(QStringLiteral("/bin/true"), a + QStringLiteral("/qbinboth")));
    ASSERT_TRUE(ExtCmdTestLink(QStringLiteral("/bin/true"), a + QStringLiteral("/qbfirst")));
    ASSERT_TRUE(ExtCmdTestLink(QStringLiteral("/bin/false"), b + QStringLiteral("/qbfirst")));
    ASSERT_TRUE(QDir().mkpath(a + QStringLiteral("/qbdir")));
    ASSERT_TRUE(ExtCmdTestLink(QStringLiteral("/bin/true"), b + QStringLiteral("/qbdir")));
    ASSERT_TRUE(ExtCmdTestLink(QStringLiteral("/bin/true"), b + QStringLiteral("/qbonlyb")));
    ExtCmdTestEnv path("PATH", QFile::encodeName(QStringLiteral("rel::.:") + a + QStringLiteral("//:") + b + QStringLiteral(":") + a));
    ASSERT_TRUE(QDir::setCurrent(Path(QStringLiteral("cwd"))));

    EXPECT_EQ(ProgramSearchFolders(), (QStringList{a, b}));
    struct Row {
        const char* Name;
        QString Expect;
    };
    const Row rows[] = {
        {"qbinboth", a + QStringLiteral("/qbinboth")}, // not the one of the current folder
        {"qbfirst", a + QStringLiteral("/qbfirst")},   // the first entry that holds it
        {"qbdir", b + QStringLiteral("/qbdir")},       // a folder of the name is no file
        {"qbonlyb", b + QStringLiteral("/qbonlyb")},
        {"qbcwdonly", QStringLiteral("qbcwdonly")},
        {"qbrelonly", QStringLiteral("qbrelonly")},
        {"qbnowhere", QStringLiteral("qbnowhere")},
        {"rel/qbrelonly", QStringLiteral("rel/qbrelonly")},
        {"", QString()},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SearchInPath(QString::fromLatin1(r.Name)), r.Expect) << r.Name;

    TssExternalCmd cmd;
    ExtCmdTestErrors e;
    Capture(cmd, e);
    cmd.SetExeName(QStringLiteral("qbinboth"));
    EXPECT_TRUE(cmd.Execute());
    EXPECT_EQ(cmd.ExitCode(), 0u); // /bin/false of the current folder would answer 1
    for (const char* name : {"qbcwdonly", "qbrelonly", "./qbcwdonly"}) {
        e = {};
        cmd.SetExeName(QString::fromLatin1(name));
        EXPECT_FALSE(cmd.Execute()) << name;
        EXPECT_EQ(e.Code, EC_ERROR_FILE_NOT_FOUND) << name;
    }
    QDir::setCurrent(cwd);
}

// A waited start disables the owner while the program runs, gives the exit
// code, and hands the arguments over as the command line splits them; an
// empty Param still ends the command line with a blank.
TEST_F(ssExternalCmdTest, WaitExitCodeAndArguments)
{
    TForm form;
    auto* cmd = new TssExternalCmd(&form);
    cmd->SetExeName(QStringLiteral("/bin/sh"));
    cmd->SetParam(QStringLiteral("-c \"sleep 0.3; exit 7\""));
    bool enabledDuring = true;
    QTimer::singleShot(50, [&] { enabledDuring = form.Enabled(); });
    ASSERT_TRUE(cmd->Execute());
    EXPECT_EQ(cmd->ExitCode(), 7u);
    EXPECT_EQ(cmd->ErrCode(), 0);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(form.Enabled());
    EXPECT_EQ(cmd->CommandLine(), QStringLiteral("\"/bin/sh\" -c \"sleep 0.3; exit 7\""));

    const QString out = Path(QStringLiteral("args.txt"));
    cmd->SetParam(QStringLiteral("-c \"printf '%s|' \\\"$@\\\" > '%1'\" sh \"a b\" c\\\"d 帳票").arg(out));
    ASSERT_TRUE(cmd->Execute());
    EXPECT_EQ(QString::fromUtf8(ExtCmdTestRead(out)), QStringLiteral("a b|c\"d|帳票|"));

    cmd->SetExeName(QStringLiteral("/bin/true"));
    cmd->SetParam(QString());
    ASSERT_TRUE(cmd->Execute());
    EXPECT_EQ(cmd->CommandLine(), QStringLiteral("\"/bin/true\" "));

    // The working folder.
    cmd->SetExeName(QStringLiteral("/bin/sh"));
    cmd->SetParam(QStringLiteral("-c \"pwd > here.txt\""));
    cmd->SetDefDir(Path(QStringLiteral("work")));
    QDir().mkpath(Path(QStringLiteral("work")));
    ASSERT_TRUE(cmd->Execute());
    EXPECT_EQ(ExtCmdTestRead(Path(QStringLiteral("work/here.txt"))).trimmed(), QFile::encodeName(Path(QStringLiteral("work"))));
}

// A waited program run without an owner: once it ends, the window that was
// in front when it started comes back to the front, whatever window (or
// none) this program had active meanwhile.
TEST_F(ssExternalCmdTest, AWaitedProgramGivesTheFrontBackToTheWindowActiveAtItsStart)
{
    TForm form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    TssExternalCmd cmd(nullptr);
    cmd.SetExeName(QStringLiteral("/bin/sh"));
    cmd.SetParam(QStringLiteral("-c \"sleep 0.4\""));
    QTimer::singleShot(50, [&] {
        other.show();
        other.activateWindow();
    });
    ASSERT_TRUE(cmd.Execute());
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &form);
}

// Starts that fail: the code, OnError instead of the box, and its text.
TEST_F(ssExternalCmdTest, StartErrors)
{
    ExtCmdTestWrite(Path(QStringLiteral("fake.exe")), "MZ not for this system");
    ExtCmdTestWrite(Path(QStringLiteral("data.qbx")), "no program for this");
    const QString root = QString::fromLocal8Bit(qgetenv("QB_USER_ROOT"));
    QDir().mkpath(root + QStringLiteral("/Vendor"));
    struct Row {
        QString Exe;
        QString File;
        QString Dir;
        int Code;
        QString Message;
    };
    const QString fail = QStringLiteral("の起動に失敗しました\r処理を中止します");
    const Row rows[] = {
        {QString(), QString(), QString(), EC_ERROR_BAD_PATHNAME, QStringLiteral("起動するファイル名を指定してください")},
        {QStringLiteral("C:\\Vendor\\Wastrond.EXE"), QString(), QString(), EC_ERROR_FILE_NOT_FOUND, QStringLiteral("C:\\Vendor\\Wastrond.EXE") + fail},
        {QStringLiteral("C:\\NoFolder\\Wastrond.EXE"), QString(), QString(), EC_ERROR_PATH_NOT_FOUND, QStringLiteral("C:\\NoFolder\\Wastrond.EXE") + fail},
        {QStringLiteral("Q:\\Wastrond.EXE"), QString(), QString(), EC_ERROR_PATH_NOT_FOUND, QStringLiteral("Q:\\Wastrond.EXE") + fail},
        {Path(QStringLiteral("fake.exe")), QString(), QString(), EC_ERROR_BAD_EXE_FORMAT, Path(QStringLiteral("fake.exe")) + fail},
        {QStringLiteral("/bin/true"), QString(), Path(QStringLiteral("nowhere")), EC_ERROR_DIRECTORY, QStringLiteral("/bin/true") + fail},
        {QString(), Path(QStringLiteral("data.qbx")), QString(), EC_ERROR_INVALID_PARAMETER,
         Path(QStringLiteral("data.qbx")) + QStringLiteral("を表示できません\r処理を中止します")},
    };
    for (const Row& r : rows) {
        TssExternalCmd cmd;
        ExtCmdTestErrors e;
        Capture(cmd, e);
        cmd.SetExeName(r.Exe);
        cmd.SetParamFile(r.File);
        cmd.SetDefDir(r.Dir);
        EXPECT_FALSE(cmd.Execute()) << r.Exe.toStdString();
        EXPECT_EQ(e.Calls, 1);
        EXPECT_EQ(cmd.ErrCode(), r.Code) << r.Exe.toStdString() << r.File.toStdString();
        EXPECT_EQ(e.Message, r.Message);
    }
}

// Both window options at run time: error 87 and the box for the program,
// system-modal, captioned "エラー". At design time adding one drops the
// other.
TEST_F(ssExternalCmdTest, BothOptionsShowTheBox)
{
    TssExternalCmd cmd;
    cmd.SetExeName(QStringLiteral("/bin/true"));
    cmd.SetOptions({TssExtCmdOption::ecMaximize, TssExtCmdOption::ecMinimize});
    QString title;
    QString text;
    Qt::WindowModality modality = Qt::NonModal;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::function<void()> closeBox = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(20, closeBox);
            return;
        }
        title = box->windowTitle();
        text = box->text();
        modality = box->windowModality();
        icon = box->icon();
        box->accept();
    };
    QTimer::singleShot(20, closeBox);
    EXPECT_FALSE(cmd.Execute());
    EXPECT_EQ(cmd.ErrCode(), EC_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(title, QStringLiteral("エラー"));
    EXPECT_EQ(text, QStringLiteral("/bin/trueの起動に失敗しました\n処理を中止します"));
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(icon, QMessageBox::Warning);

    cmd.SetOptions({});
    cmd.SetOptionsDesign({TssExtCmdOption::ecMaximize});
    cmd.SetOptionsDesign({TssExtCmdOption::ecMaximize, TssExtCmdOption::ecMinimize});
    EXPECT_EQ(cmd.Options(), TssExtCmdOptions({TssExtCmdOption::ecMinimize}));
}

// Without Wait: a program that stays busy past the input-idle time-out
// gives false and 258; one that waits for something is idle at once.
TEST_F(ssExternalCmdTest, InputIdleTimeOut)
{
    TssExternalCmd cmd;
    ExtCmdTestErrors e;
    Capture(cmd, e);
    cmd.SetWait(false);
    cmd.SetTimeOut(300);
    cmd.SetExeName(QStringLiteral("/bin/sh"));
    cmd.SetParam(QStringLiteral("-c \"while :; do :; done\""));
    EXPECT_FALSE(cmd.Execute());
    EXPECT_EQ(cmd.ErrCode(), EC_WAIT_TIMEOUT);
    EXPECT_EQ(e.Calls, 1);
    ASSERT_GT(cmd.ProcessId(), 0);
    ::kill(pid_t(cmd.ProcessId()), SIGKILL);

    cmd.SetTimeOut(10000);
    cmd.SetExeName(QStringLiteral("/bin/sleep"));
    cmd.SetParam(QStringLiteral("30"));
    EXPECT_TRUE(cmd.Execute());
    EXPECT_EQ(cmd.ErrCode(), 0);
    ASSERT_GT(cmd.ProcessId(), 0);
    ::kill(pid_t(cmd.ProcessId()), SIGKILL);
}

// A shortcut to a document makes it the ParamFile of this start only; a
// shortcut to a program starts it with the shortcut's arguments; after
// each start the caller's names are back.
TEST_F(ssExternalCmdTest, Shortcuts)
{
    const QString copied = Path(QStringLiteral("copied.csv"));
    Associate(QStringLiteral("text/csv"), QStringLiteral("/bin/cp %f ") + copied);
    ExtCmdTestWrite(Path(QStringLiteral("report.csv")), "code,name\r\n");
    ASSERT_TRUE(ExtCmdTestLink(Path(QStringLiteral("report.csv")), Path(QStringLiteral("Report.lnk"))));

    TssExternalCmd cmd;
    cmd.SetExeName(Path(QStringLiteral("Report.lnk")));
    ASSERT_TRUE(cmd.Execute());
    EXPECT_EQ(ExtCmdTestRead(copied), QByteArray("code,name\r\n"));
    EXPECT_EQ(cmd.ExeName(), Path(QStringLiteral("Report.lnk")));
    EXPECT_EQ(cmd.ParamFile(), QString());
    EXPECT_EQ(cmd.Param(), QString());
    EXPECT_TRUE(cmd.CommandLine().startsWith(QStringLiteral("\"/bin/cp\" \"") + Path(QStringLiteral("report.csv")) + u'"'));

    ASSERT_TRUE(ExtCmdTestLink(QStringLiteral("/bin/sh"), Path(QStringLiteral("Tool.lnk"))));
    cmd.SetExeName(Path(QStringLiteral("Tool.lnk")));
    cmd.SetParam(QStringLiteral("-c \"exit 4\""));
    ASSERT_TRUE(cmd.Execute());
    EXPECT_EQ(cmd.ExitCode(), 4u);
    EXPECT_EQ(cmd.ExeName(), Path(QStringLiteral("Tool.lnk")));
    EXPECT_EQ(cmd.Param(), QStringLiteral("-c \"exit 4\""));
}

// A Windows shortcut file: the target (relative to the shortcut here), the
// working folder through the drive table, the arguments.
TEST_F(ssExternalCmdTest, WindowsShortcutFile)
{
    auto u16 = [](QByteArray& b, int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    auto str = [&](QByteArray& b, const QString& s) {
        u16(b, int(s.size()));
        for (QChar c : s)
            u16(b, c.unicode());
    };
    QByteArray lnk(0x4C, '\0');
    lnk[0] = 0x4C;
    const char clsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, char(0xC0), 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    lnk.replace(4, 16, QByteArray(clsid, 16));
    lnk[0x14] = char(0x08 | 0x10 | 0x20 | 0x80); // relative path, working folder, arguments, Unicode
    str(lnk, QStringLiteral(".\\bin\\集計.exe"));
    str(lnk, QStringLiteral("C:\\work"));
    str(lnk, QStringLiteral("/mode:1 \"帳票 一覧\""));
    ExtCmdTestWrite(Path(QStringLiteral("menu/集計.lnk")), lnk);

    TShellOptions o;
    ASSERT_TRUE(ReadShortcut(Path(QStringLiteral("menu/集計.lnk")), o));
    EXPECT_EQ(o.Path, Path(QStringLiteral("menu/bin/集計.exe")));
    EXPECT_EQ(o.WorkDir, QDir::cleanPath(QString::fromLocal8Bit(qgetenv("QB_USER_ROOT")) + QStringLiteral("/work")));
    EXPECT_EQ(o.Arguments, QStringLiteral("/mode:1 \"帳票 一覧\""));
    ExtCmdTestWrite(Path(QStringLiteral("menu/broken.lnk")), "not a shortcut");
    EXPECT_FALSE(ReadShortcut(Path(QStringLiteral("menu/broken.lnk")), o));
}

// A ".csv" with no usable association opens in the first text viewer that
// exists, the document quoted, then Param; a usable association opens it
// itself. Without any viewer the start fails as a missing program does.
TEST_F(ssExternalCmdTest, CsvViewerChoice)
{
    Associate(QStringLiteral("text/csv"), QStringLiteral("/nonexistent/editor %f"));
    Associate(QStringLiteral("text/plain"), QStringLiteral("/bin/cp %f /dev/null"), true); // a terminal program
    ASSERT_TRUE(ExtCmdTestLink(QStringLiteral("/bin/cp"), Notepad));
    const QString doc = Path(QStringLiteral("export 1.csv"));
    ExtCmdTestWrite(doc, "1,2\r\n");
    const QString copy = Path(QStringLiteral("np-copy.csv"));

    TssExternalCmd cmd;
    cmd.SetParamFile(doc);
    cmd.SetParam(copy);
    ASSERT_TRUE(cmd.Execute());
    EXPECT_EQ(cmd.CommandLine(), QuoteName(Notepad) + u' ' + QuoteName(doc) + u' ' + copy);
    EXPECT_EQ(ExtCmdTestRead(copy), QByteArray("1,2\r\n"));

    // With the choice turned off, the document needs its association.
    ExtCmdTestErrors e;
    Capture(cmd, e);
    cmd.EnableFileAssocProc = false;
    EXPECT_FALSE(cmd.Execute());
    EXPECT_EQ(e.Code, EC_ERROR_INVALID_PARAMETER);

    // A usable association wins over notepad.
    FMimeApps.clear();
    const QString assocCopy = Path(QStringLiteral("assoc-copy.csv"));
    Associate(QStringLiteral("text/csv"), QStringLiteral("/bin/cp %f ") + assocCopy);
    cmd.EnableFileAssocProc = true;
    cmd.SetParam(QString());
    ASSERT_TRUE(cmd.Execute());
    EXPECT_EQ(ExtCmdTestRead(assocCopy), QByteArray("1,2\r\n"));

    // The stand-ins are programs of this desktop, never a Windows folder.
    TssExternalCmd::SetTextViewers({});
    for (const QString& viewer : TssExternalCmd::TextViewers())
        EXPECT_TRUE(viewer.startsWith(QStringLiteral("/usr/bin/"))) << viewer.toStdString();
    EXPECT_TRUE(TssExternalCmd::TextViewers().contains(QStringLiteral("/usr/bin/xdg-open")));
}

// Shell starts: a document through its association (waited), an address
// through its scheme's handler, the shell's errors, and a web page that
// needs Internet Explorer when nothing else takes it. The caller's names
// are back afterwards.
TEST_F(ssExternalCmdTest, ShellStarts)
{
    const QString copied = Path(QStringLiteral("opened.pdf"));
    Associate(QStringLiteral("application/pdf"), QStringLiteral("/bin/cp %f ") + copied);
    Associate(QStringLiteral("x-scheme-handler/qbtest"), QStringLiteral("/bin/sh -c \"exit 5\""));
    ExtCmdTestWrite(Path(QStringLiteral("見積書.pdf")), "%PDF-1.4");

    TssExternalCmd cmd;
    ExtCmdTestErrors e;
    Capture(cmd, e);
    cmd.SetParamFile(Path(QStringLiteral("見積書.pdf")));
    ASSERT_TRUE(cmd.ShellExecuteEx());
    EXPECT_EQ(ExtCmdTestRead(copied), QByteArray("%PDF-1.4"));
    EXPECT_EQ(cmd.ExeName(), QString());
    EXPECT_EQ(cmd.ParamFile(), Path(QStringLiteral("見積書.pdf")));

    cmd.SetParamFile(QString());
    cmd.SetExeName(QStringLiteral("qbtest://open/page"));
    ASSERT_TRUE(cmd.ShellExecuteEx());
    EXPECT_EQ(cmd.ExitCode(), 5u);

    cmd.SetExeName(Path(QStringLiteral("missing.pdf")));
    EXPECT_FALSE(cmd.ShellExecute());
    EXPECT_EQ(e.Code, EC_ERROR_FILE_NOT_FOUND);
    ExtCmdTestWrite(Path(QStringLiteral("data.qbx")), "x");
    cmd.SetExeName(Path(QStringLiteral("data.qbx")));
    EXPECT_FALSE(cmd.ShellExecute());
    EXPECT_EQ(e.Code, EC_SE_ERR_NOASSOC);

    ExtCmdTestWrite(Path(QStringLiteral("help.html")), "<html/>");
    cmd.SetExeName(Path(QStringLiteral("help.html")));
    EXPECT_FALSE(cmd.ShellExecuteEx());
    EXPECT_EQ(e.Code, EC_ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(cmd.IENotFoundError());
    EXPECT_EQ(e.Message, QStringLiteral("Internet Explorer が登録されていません\r処理を中止します"));
    EXPECT_EQ(cmd.ExeName(), Path(QStringLiteral("help.html")));
}

// The program's own windows as a process list, and the text match of the
// document window search.
TEST_F(ssExternalCmdTest, WindowList)
{
    TForm form;
    form.SetCaption(QStringLiteral("集計表.xlsx - 売上"));
    form.Show();
    TProcInfoArray list;
    EnumTopLevelWindows({TssWinApi::WindowClassName(&form)}, list);
    TProcInfo* mine = nullptr;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->WinHndl() == &form)
            mine = list.Items(i);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->ProcID(), Cardinal(::getpid()));
    EXPECT_EQ(mine->Path(), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(mine->TextContains(QStringLiteral("集計表.XLSX")));
    EXPECT_TRUE(mine->TextContains(QStringLiteral("集計表.csv")));
    EXPECT_FALSE(mine->TextContains(QStringLiteral("別表.xlsx")));
    EXPECT_TRUE(mine->IsTarget(TCheckMethod::cmPID, Cardinal(::getpid()), QString()));
    EXPECT_FALSE(mine->IsTarget(TCheckMethod::cmText, 0, QStringLiteral("別表.xlsx")));
    EXPECT_EQ(ProcessImageName(Cardinal(::getpid())), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    TProcInfoArray none;
    EnumTopLevelWindows({QStringLiteral("XLMAIN")}, none);
    EXPECT_EQ(none.Count(), 0);
}
