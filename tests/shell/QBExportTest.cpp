// Saving grids as tab-separated text: the bytes written, the refusals,
// the overwrite question, the remembered folder and the operation-log
// line; the data grid's export on a real dataset.
#include "controls/ssStringGrid.h"
#include "controls/ssVirDBGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Forms.h"
#include "shell/QBExport.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/DbFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// Runs the grid exports and the date normaliser against scripted answers and compares the
// resulting file bytes, messages and log entries. A test queues file names in the hooks, calls an
// export, then reads back what the hooks recorded and what is on disk. The installed hooks are
// shared by the whole process and point into the fixture, so they have to be removed before the
// fixture goes away. The system ini file and TLK_EXEINFO are shared too, which is why both are
// reset around each fixture test. A second fixture repeats the setup over a real table and query.
struct QBExportLogLine {
    int Kind;
    QString MenuId;
    QString Note;
    bool ControlLog;
};

// The hooks of the export answered by the test: file names handed out in
// turn (an empty list cancels), the overwrite answer, and what was shown
// or logged.
struct QBExportHooks {
    QStringList Files;
    // Counted before the list is looked at, so a cancelled call counts as well.
    int DialogCalls = 0;
    // Holds the proposal of the latest dialog call only.
    QString DefaultName;
    bool AnswerYes = true;
    QStringList Questions;
    QStringList Messages;
    // Filled in step with Messages: entry i is the code of message i, so a test that clears one
    // has to clear the other.
    QList<int> Codes;
    QList<QBExportLogLine> Log;

    // The lambdas keep a pointer to this object. It must stay alive, and at the same address,
    // until Remove() has run.
    void Install()
    {
        SetExportFileDialogFunc([this](const QString&, const QString& DefaultName_, QString& FileName) {
            ++DialogCalls;
            DefaultName = DefaultName_;
            if (Files.isEmpty())
                return false;
            FileName = Files.takeFirst();
            return true;
        });
        SetExportQuestionFunc([this](const QString& Text) {
            Questions << Text;
            return AnswerYes;
        });
        SetExportMessageFunc([this](const QString& Text, int Code) {
            Messages << Text;
            Codes << Code;
        });
        // Folder messages go into the same lists as the export's own, so a refused folder shows up
        // in Messages and Codes like any other message.
        SetFolderMessageProc([this](const QString& Text, int Code) {
            Messages << Text;
            Codes << Code;
        });
        SetExportLogFunc([this](int Kind, const QString& MenuId, const QString& Note, bool ControlLog) {
            Log << QBExportLogLine{Kind, MenuId, Note, ControlLog};
        });
    }
    // Needs no object: empty functions replace the lambdas, and with them the pointers to the
    // hooks object.
    static void Remove()
    {
        SetExportFileDialogFunc({});
        SetExportQuestionFunc({});
        SetExportMessageFunc({});
        SetFolderMessageProc({});
        SetExportLogFunc({});
    }
};

// windows-31j rather than plain Shift_JIS, because the test names use 髙 and 﨑, which the basic JIS
// character set lacks. The encoder's result is turned into bytes in the return, while enc still
// exists.
QByteArray QBExportTestSjis(const QString& Text)
{
    QStringEncoder enc("windows-31j");
    return enc.encode(Text);
}

// Opened without text mode, so the CR LF pairs arrive unchanged. The marker keeps a file that
// cannot be opened apart from an empty one.
QByteArray QBExportTestRead(const QString& File)
{
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

class QBExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // A folder remembered by an earlier test would change the proposed file name.
        QFile::remove(SystemIniFileName());
        TLK_EXEINFO.Clear();
        Hooks.Install();
        Form = std::make_unique<TForm>();
        Form->SetCaption(QStringLiteral("得意先一覧"));
        Grid = new TssStringGrid(Form.get(), Form.get());
        Grid->SetColCount(3);
        Grid->SetRowCount(3);
        const QStringList cells{"コード", "名前", "",                     // row 0
                                "001", "髙﨑 商店", "令和 6年 4月",       // row 1
                                "002", "株式会社テスト", "令和 6年 4月 1日"};
        // The flat list fills the grid row by row, column index first: item 5 goes to column 5 % 3
        // = 2, row 5 / 3 = 1.
        for (int i = 0; i < cells.size(); ++i)
            Grid->SetCells(i % 3, i / 3, cells[i]);
    }
    void TearDown() override
    {
        // Hooks go first, so nothing that happens while the form is destroyed can reach them.
        QBExportHooks::Remove();
        Form.reset();
        TLK_EXEINFO.Clear();
        QFile::remove(SystemIniFileName());
    }
    QString Path(const QString& Name) const { return Dir.filePath(Name); }

    QTemporaryDir Dir;
    QBExportHooks Hooks;
    std::unique_ptr<TForm> Form;
    // Created with the form as owner and parent; the fixture does not delete it itself.
    TssStringGrid* Grid = nullptr;
};

TEST_F(QBExportTest, WritesTabSeparatedShiftJisLines)
{
    const QString file = Path("out.TXT");
    // The proposed name: the export folder and the form's caption.
    const QString proposed = GetExportFolder() + QStringLiteral("/得意先一覧.TXT");
    Hooks.Files << file;
    ASSERT_TRUE(ExportGridText(Grid, "B3_1", false, false));
    // The expected name was built before the export, because a successful export changes what
    // GetExportFolder() returns.
    EXPECT_EQ(Hooks.DefaultName, proposed);
    // Tabs stand between the cells, so the empty third title leaves its line ending in a tab while
    // the other lines end in text. Only the dates lose their blanks; the one inside the shop name
    // stays.
    const QByteArray expected = QBExportTestSjis(QStringLiteral("コード\t名前\t\r\n"
                                                                "001\t髙﨑 商店\t令和6年4月\r\n"
                                                                "002\t株式会社テスト\t令和6年4月1日\r\n"));
    EXPECT_EQ(QBExportTestRead(file), expected);
    EXPECT_TRUE(Hooks.Messages.isEmpty());
    // The folder is remembered for the next export; nothing was logged.
    EXPECT_EQ(GetExportFolder(), QDir(Dir.path()).absolutePath());
    EXPECT_TRUE(Hooks.Log.isEmpty());

    // The next export proposes the remembered folder and the caption.
    Hooks.Files << Path("second.TXT");
    ASSERT_TRUE(ExportGridText(Grid, "B3_1", false, false));
    EXPECT_EQ(Hooks.DefaultName, QDir(Dir.path()).absolutePath() + QStringLiteral("/得意先一覧.TXT"));
}

TEST_F(QBExportTest, MultiLineCellIsRefused)
{
    Grid->SetCells(1, 2, QStringLiteral("一行目\r\n二行目"));
    Hooks.Files << Path("multi.TXT");
    EXPECT_FALSE(ExportGridText(Grid, "B3_1", true, true));
    EXPECT_EQ(Hooks.Messages, QStringList{QStringLiteral("Multi Lineは切り出せません。")});
    // The refusal comes before the dialog, so the queued name is still there for ExportGridText2
    // below.
    EXPECT_EQ(Hooks.DialogCalls, 0);
    EXPECT_FALSE(QFile::exists(Path("multi.TXT")));
    EXPECT_TRUE(Hooks.Log.isEmpty());

    // The second form spreads the cell over two lines.
    ASSERT_TRUE(ExportGridText2(Grid, "B3_1", false));
    // The row becomes as many lines as its tallest cell has. Here that is two: the first carries
    // 002, 一行目 and the date, the second only 二行目 between two tabs, so the columns still line up.
    const QByteArray expected = QBExportTestSjis(QStringLiteral("コード\t名前\t\r\n"
                                                                "001\t髙﨑 商店\t令和6年4月\r\n"
                                                                "002\t一行目\t令和6年4月1日\r\n"
                                                                "\t二行目\t\r\n"));
    EXPECT_EQ(QBExportTestRead(Path("multi.TXT")), expected);
}

TEST_F(QBExportTest, OverwriteOnlyAfterYes)
{
    const QString file = Path("exists.TXT");
    {
        // The inner block closes the file, so its content is on disk before the export looks at
        // it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // No: the dialog comes again, the user cancels; the old file stays.
    Hooks.AnswerYes = false;
    Hooks.Files << file;
    EXPECT_FALSE(ExportGridText(Grid, "B3_1", true, true));
    EXPECT_EQ(Hooks.Questions, QStringList{"'" + file + "'\nこのファイルは既に存在します。\n上書きしますか？"});
    // One name was queued. The first call returns it and the question is answered no; the second
    // finds the list empty and cancels.
    EXPECT_EQ(Hooks.DialogCalls, 2);
    EXPECT_EQ(QBExportTestRead(file), QByteArray("old"));
    EXPECT_TRUE(Hooks.Log.isEmpty());

    Hooks.AnswerYes = true;
    Hooks.Files << file;
    EXPECT_TRUE(ExportGridText(Grid, "B3_1", false, false));
    EXPECT_TRUE(QBExportTestRead(file).startsWith(QBExportTestSjis(QStringLiteral("コード\t"))));
}

TEST_F(QBExportTest, UnwritableFolderAsksAgainAndFileErrorsAreReported)
{
    // A folder that does not exist cannot be written: refused, asked again.
    Hooks.Files << Path("no/such/folder/x.TXT") << Path("ok.TXT");
    EXPECT_TRUE(ExportGridText(Grid, "B3_1", false, false));
    EXPECT_EQ(Hooks.DialogCalls, 2);
    // Exactly one refusal, for the first name. The second name is accepted, so the export as a
    // whole still succeeds.
    ASSERT_EQ(Hooks.Codes, QList<int>{676});
    EXPECT_TRUE(QFile::exists(Path("ok.TXT")));

    // A name that is a folder: the file cannot be made; reported, false.
    Hooks.Messages.clear();
    Hooks.Codes.clear();
    ASSERT_TRUE(QDir(Dir.path()).mkdir("sub"));
    // The parent folder exists and can be written, so the failure concerns the name itself. The
    // wording of the message is left open; it only has to be present.
    Hooks.Files << Path("sub");
    EXPECT_FALSE(ExportGridText(Grid, "B3_1", true, true));
    EXPECT_EQ(Hooks.Messages.size(), 1);
    EXPECT_FALSE(Hooks.Messages.value(0).isEmpty());
    // Logging was requested, but an export that fails leaves no log line.
    EXPECT_TRUE(Hooks.Log.isEmpty());
}

TEST_F(QBExportTest, OperationLogKinds)
{
    struct Case {
        bool Log, Control;
        int EBook;
        int ExpectedKind;  // 0: no line
        // Compared only when a log line is expected.
        const char* ExpectedMenu;
    };
    // With logging on, the control flag selects kind 17 with the menu id; without it the kind is
    // 13 and the menu id is empty. A nonzero EBookEdition suppresses both, and so does logging
    // switched off.
    const Case cases[] = {
        {true, true, 0, 17, "B3_1"},
        {true, false, 0, 13, ""},
        {false, true, 0, 0, ""},
        {true, true, 1, 0, ""},
        {true, false, 1, 0, ""},
    };
    for (const Case& c : cases) {
        Hooks.Log.clear();
        TLK_EXEINFO.EBookEdition = c.EBook;
        // Each case gets its own file, the first one log110.TXT, so the overwrite question does
        // not come up.
        const QString file = Path(QStringLiteral("log%1%2%3.TXT").arg(c.Log).arg(c.Control).arg(c.EBook));
        Hooks.Files << file;
        ASSERT_TRUE(ExportGridText(Grid, "B3_1", c.Log, c.Control));
        if (c.ExpectedKind == 0) {
            EXPECT_TRUE(Hooks.Log.isEmpty()) << c.Log << c.Control << c.EBook;
            continue;
        }
        ASSERT_EQ(Hooks.Log.size(), 1);
        EXPECT_EQ(Hooks.Log[0].Kind, c.ExpectedKind);
        EXPECT_EQ(Hooks.Log[0].MenuId, QString::fromLatin1(c.ExpectedMenu));
        // The note is the full path the dialog returned, not just the file name.
        EXPECT_EQ(Hooks.Log[0].Note, file);
        EXPECT_EQ(Hooks.Log[0].ControlLog, c.Control);
    }
    // The second form always records in the internal-control log.
    TLK_EXEINFO.EBookEdition = 0;
    Hooks.Log.clear();
    Hooks.Files << Path("two.TXT");
    ASSERT_TRUE(ExportGridText2(Grid, "C1_2", true));
    ASSERT_EQ(Hooks.Log.size(), 1);
    EXPECT_EQ(Hooks.Log[0].Kind, 17);
    EXPECT_EQ(Hooks.Log[0].MenuId, "C1_2");
}

TEST(QBExportNormalize, EraDatesLoseTheirPadding)
{
    // The blanks go only when the whole text is an era date, with or without a day, and 元 counts
    // as a year. One extra character, as in 令和 6年 4月分, leaves the text as it was, and so do
    // numbers and western dates.
    const std::pair<QString, QString> cases[] = {
        {"令和 6年 4月", "令和6年4月"},
        {"平成31年 4月30日", "平成31年4月30日"},
        {"令和 元年 5月 1日", "令和元年5月1日"},
        {"令和 6年12月 1日", "令和6年12月1日"},
        {"令和6年4月", "令和6年4月"},
        {"髙﨑 商店", "髙﨑 商店"},
        {"2024/04/01", "2024/04/01"},
        {" 1,234", " 1,234"},
        {"令和 6年 4月分", "令和 6年 4月分"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NormalizeEraDateText(in), out) << in.toStdString();
}

// The save dialog a user sees speaks the screens' language, its title too.
TEST(QBExportDialog, TheSaveDialogHasAJapaneseTitle)
{
    QTemporaryDir dir;
    QString title;
    // The timer can fire only once ChooseExportFile runs its event loop, when the dialog is
    // already the active modal window. Closing it there acts as a cancel and lets the call return
    // false; otherwise it would wait for a user.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        title = w->windowTitle();
        w->close();
    });
    QString chosen;
    EXPECT_FALSE(ChooseExportFile(dir.path(), QStringLiteral("一覧.TXT"), QStringLiteral("テキスト文書 (*.txt)|*.txt"),
                                  QStringLiteral("TXT"), chosen));
    EXPECT_EQ(title, QStringLiteral("名前を付けて保存"));
}

class QBExportDBTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before the connection is used.
        if (HasFatalFailure())
            return;
        QFile::remove(SystemIniFileName());
        TLK_EXEINFO.Clear();
        Hooks.Install();
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_EXPORT (CODE INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40))"));
        // The names contain a tab on purpose, the character that separates the columns in the
        // export.
        for (int i = 1; i <= 3; ++i)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO T_EXPORT (CODE, NAME) VALUES (:C, :N)"),
                            {i, QStringLiteral("品目\t%1").arg(i)});
        Form = std::make_unique<TForm>();
        Form->SetCaption(QStringLiteral("商品一覧"));
        Q = std::make_unique<TFDQuery>();
        Q->Connection = Conn();
        Q->SQL->SetText(QStringLiteral("SELECT CODE, NAME FROM T_EXPORT ORDER BY CODE"));
        DS = std::make_unique<TDataSource>();
        DS->SetDataSet(Q.get());
        Grid = new TssVirtualDBGrid(Form.get(), Form.get());
        TssColumn* code = Grid->Columns()->Add();
        code->SetFieldName(QStringLiteral("CODE"));
        code->Title()->SetCaption(QStringLiteral("コード"));
        TssColumn* name = Grid->Columns()->Add();
        name->SetFieldName(QStringLiteral("NAME"));
        name->Title()->SetCaption(QStringLiteral("名称"));
        // The grid is bound while the query is still closed; Open() then supplies the records.
        Grid->SetDataSource(DS.get());
        Q->Open();
    }
    void TearDown() override
    {
        QBExportHooks::Remove();
        // Taken down from user to used: the form with its grid, the data source, the query, and
        // last the base fixture whose connection the query holds.
        Form.reset();
        DS.reset();
        Q.reset();
        TLK_EXEINFO.Clear();
        QFile::remove(SystemIniFileName());
        DbFixture::TearDown();
    }

    QTemporaryDir Dir;
    QBExportHooks Hooks;
    std::unique_ptr<TForm> Form;
    std::unique_ptr<TFDQuery> Q;
    std::unique_ptr<TDataSource> DS;
    TssVirtualDBGrid* Grid = nullptr;
};

TEST_F(QBExportDBTest, TitlesThenEveryRecordAndThePositionStays)
{
    // Starts on the second record, since on the first a query merely rewound after the export
    // would look the same as one put back in place.
    Q->Next();
    ASSERT_EQ(Q->RecNo(), 2);
    const QString file = Dir.filePath("db.TXT");
    Hooks.Files << file;
    ASSERT_TRUE(ExportDBGridText(Grid, Q.get(), "H6_1", true));
    // Unlike the string grid, a tab follows the last column too. The tab inside each name comes
    // out as a blank, so 品目 1 stays one column.
    const QByteArray expected = QBExportTestSjis(QStringLiteral("コード\t名称\t\r\n"
                                                                "1\t品目 1\t\r\n"
                                                                "2\t品目 2\t\r\n"
                                                                "3\t品目 3\t\r\n"));
    EXPECT_EQ(QBExportTestRead(file), expected);
    // Record number and field value are both compared, so the cursor and the data it shows must
    // agree.
    EXPECT_EQ(Q->RecNo(), 2);
    EXPECT_EQ(QString(Q->FieldByName("CODE")->AsString), "2");
    ASSERT_EQ(Hooks.Log.size(), 1);
    EXPECT_EQ(Hooks.Log[0].Kind, 17);
    EXPECT_EQ(Hooks.Log[0].MenuId, "H6_1");
}

