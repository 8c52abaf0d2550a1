// The output choice dialog: the captions of both entries' modes, which
// button closes with which key, and a real PDF output of a list through it.
#include "admin/QBDLGPrtPre.h"
#include "AdmListsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssLabel.h"

#include <QTest>

namespace {

struct DlgPrtPreRun {
    TFMQBDLGPrtPre::TMode Proc;
    int Mode;
    bool Preview;
};

class OutputChoice : public AdmListsFixture {
protected:
    void SetUp() override
    {
        AdmListsFixture::SetUp();
        TFMQBDLGPrtPre::SetRunHook([this](TFMQBDLGPrtPre::TMode Proc, int Mode) {
            Runs.push_back({Proc, Mode, IsPreviewMode()});
        });
    }
    void TearDown() override
    {
        TFMQBDLGPrtPre::SetRunHook(nullptr);
        AdmListsFixture::TearDown();
    }
    // Runs the dialog (Kinou: the function-list entry), doing Step while it
    // is shown; answers the result; Caption and Name receive what it showed.
    Word RunDialog(bool Kinou, int Mode, const std::function<void(TFMQBDLGPrtPre*)>& Step)
    {
        WhenModal([this, Step]() {
            auto* d = OpenWindow<TFMQBDLGPrtPre>();
            if (!d)
                return;
            Caption = d->Caption();
            Name = d->pnlTyohyoNM->Caption();
            Step(d);
            // A closing modal dialog has its result set; it hides when the
            // modal loop ends.
            StayedOpen = d->isVisible() && d->ModalResult() == mrNone;
            if (StayedOpen)
                d->btnCancel->Click();
        });
        std::unique_ptr<TFMQBDLGPrtPre> dlg(new TFMQBDLGPrtPre());
        return Kinou ? dlg->ExecuteKinou(Mode) : dlg->Execute(Mode);
    }
    std::vector<DlgPrtPreRun> Runs;
    QString Caption, Name;
    bool StayedOpen = false;
};

TEST_F(OutputChoice, CaptionsOfEveryMode)
{
    struct Case {
        bool Kinou;
        int Mode;
        const char* Caption;
    };
    const Case cases[] = {
        {false, 100, "自社情報一覧表"},        {false, 200, "自社銀行口座情報一覧表"},
        {false, 300, "システム制御情報一覧表"}, {false, 400, "消費税情報一覧表"},
        {false, 500, "セキュリティポリシー一覧表"}, {false, 600, "業務範囲別ユーザ情報一覧表"},
        {false, 700, "担当部門別ユーザ情報一覧表"}, {false, 800, "ユーザ情報一覧表"},
        {true, 100, "機能範囲一覧表"},         {true, 200, "電子帳簿保存機能一覧表"},
        {true, 300, "ＫＷ連動機能一覧表"},      {true, 400, "勘定科目設定一覧表"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunDialog(c.Kinou, c.Mode, [](TFMQBDLGPrtPre*) {}), 3) << c.Mode;
        EXPECT_EQ(Caption, QString::fromUtf8(c.Caption)) << c.Mode;
        EXPECT_EQ(Name, QString::fromUtf8(c.Caption)) << c.Mode;
    }
    // A mode the tables do not name keeps the form's caption.
    RunDialog(true, 900, [](TFMQBDLGPrtPre*) {});
    EXPECT_EQ(Caption, QStringLiteral("印刷"));
    EXPECT_TRUE(Runs.empty());
}

TEST_F(OutputChoice, PreviewStaysOpenPrintPdfAndCancelClose)
{
    // Preview: the list runs in preview mode, the dialog stays open.
    Word ret = RunDialog(true, 100, [](TFMQBDLGPrtPre* d) {
        EXPECT_EQ(d->btnPreview->Caption(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
        d->btnPreview->Click();
    });
    EXPECT_TRUE(StayedOpen);
    EXPECT_EQ(ret, 3);
    ASSERT_EQ(Runs.size(), 1u);
    EXPECT_EQ(Runs[0].Proc, TFMQBDLGPrtPre::IsKinou);
    EXPECT_EQ(Runs[0].Mode, 100);
    EXPECT_TRUE(Runs[0].Preview);
    EXPECT_FALSE(IsPreviewMode());
    // Print closes with 13.
    Runs.clear();
    ret = RunDialog(false, 700, [](TFMQBDLGPrtPre* d) { d->btnPrint->Click(); });
    EXPECT_EQ(ret, 13);
    EXPECT_FALSE(StayedOpen);
    ASSERT_EQ(Runs.size(), 1u);
    EXPECT_EQ(Runs[0].Proc, TFMQBDLGPrtPre::IsDaicho);
    EXPECT_FALSE(Runs[0].Preview);
    // Cancel: 3 and nothing printed; Esc presses it.
    Runs.clear();
    EXPECT_EQ(RunDialog(false, 700, [](TFMQBDLGPrtPre* d) { d->btnCancel->Click(); }), 3);
    EXPECT_EQ(RunDialog(false, 700, [](TFMQBDLGPrtPre* d) { QTest::keyClick(d, Qt::Key_Escape); }), 3);
    EXPECT_TRUE(Runs.empty());
    // After ExecuteKinou a new dialog's Execute runs the basic lists again.
    RunDialog(false, 300, [](TFMQBDLGPrtPre* d) { d->btnPrint->Click(); });
    ASSERT_EQ(Runs.size(), 1u);
    EXPECT_EQ(Runs[0].Proc, TFMQBDLGPrtPre::IsDaicho);
    EXPECT_EQ(Runs[0].Mode, 300);
}

TEST_F(OutputChoice, PdfButtonWritesTheUserListByAccessGroup)
{
    TFMQBDLGPrtPre::SetRunHook(nullptr);
    TLK_EXEINFO.Edition = 4;
    AddRole(1, QStringLiteral("全業務"), 1);
    AddGroup(0, QStringLiteral("本社"), 1);
    AddGroup(5, QStringLiteral("大阪支店"), 2);
    AddUser(1, QStringLiteral("TANAKA"), QStringLiteral("pw"), 1, 0);
    AddUser(2, QStringLiteral("SUZUKI"), QStringLiteral("pw"), 1, 5);
    PdfPath = FDir.filePath(QStringLiteral("users.pdf"));
    const Word ret = RunDialog(false, 700, [](TFMQBDLGPrtPre* d) {
        EXPECT_TRUE(d->btnSkyPDF->isVisible());
        d->btnSkyPDF->Click();
    });
    TssQRPrinter::EndHeldPdfJob();
    EXPECT_EQ(ret, 13);
    EXPECT_FALSE(StayedOpen);
    EXPECT_FALSE(IsPdfOutputMode());
    ASSERT_TRUE(QFileInfo::exists(PdfPath));
    EXPECT_EQ(PdfPages(PdfPath), 2);
    const QString p1 = PdfText(PdfPath, 1);
    EXPECT_TRUE(p1.contains(Nk(QStringLiteral("担当部門別ユーザ情報一覧表"))));
    EXPECT_TRUE(p1.contains(Nk(QStringLiteral("担当部門：本社"))));
    EXPECT_TRUE(p1.contains(Nk(QStringLiteral("TANAKA"))));
    EXPECT_TRUE(PdfText(PdfPath, 2).contains(Nk(QStringLiteral("SUZUKI"))));
}

// The office printer has no queue: it only writes files. "印刷開始" on it
// asks for the file with the PDF output's question, proposing the name the
// dialog's "PDF" gives (company code, the list's caption, the time of day),
// and writes the list there; a cancelled question prints nothing and says
// nothing.
TEST_F(OutputChoice, PrintOnAPrinterThatOnlyWritesFilesAsksForTheFile)
{
    TFMQBDLGPrtPre::SetRunHook(nullptr);
    TLK_EXEINFO.Edition = 4;
    AddRole(1, QStringLiteral("全業務"), 1);
    AddGroup(0, QStringLiteral("本社"), 1);
    AddUser(1, QStringLiteral("TANAKA"), QStringLiteral("pw"), 1, 0);
    ASSERT_FALSE(Printer()->Current()->HasQueue) << "the test printer only writes files";
    // What the print run says (a refusal would stand here).
    QStringList said;
    TssQRPrinter::MessageFunc = [&](const QString& Text) { said << Text; };
    struct Restore {
        ~Restore() { TssQRPrinter::MessageFunc = nullptr; }
    } restore;
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "file chosen" : "cancelled");
        QStringList proposed;
        const QString file = FDir.filePath(QStringLiteral("printed.pdf"));
        SetSelPDFFileFunc([&](QString& Path, int& Flag) {
            proposed << Path;
            Path = file;
            Flag = 0;
            return answer ? 1 : 0;
        });
        Boxes.clear();
        said.clear();
        const Word ret = RunDialog(false, 700, [](TFMQBDLGPrtPre* d) { d->btnPrint->Click(); });
        EXPECT_EQ(ret, 13);
        EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(proposed.size(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^007_担当部門別ユーザ情報一覧表\\d{14}\\.pdf$"))
                        .match(QFileInfo(proposed[0]).fileName())
                        .hasMatch())
            << proposed[0].toStdString();
        EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
        EXPECT_EQ(QFileInfo::exists(file), answer);
        if (answer) {
            EXPECT_EQ(PdfPages(file), 1);
            EXPECT_TRUE(PdfText(file, 1).contains(Nk(QStringLiteral("TANAKA"))));
        }
    }
}

} // namespace
