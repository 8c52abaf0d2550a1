// PDF output of a report: the file name question, the overwrite loop, and
// the written file (page count, page range, several reports in one file).
#include "platform/db/FDMemTable.h"
#include "report/QBPR_001.h"
#include "report/ssqrexport.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprintables.h"
#include "report/ssqrprntr.h"
#include "report/ssquickrpt.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBPdfNames.h"
#include "shell/QBPrintState.h"
#include "shell/TFMWGPR_001.h"
#include "shell/TLK_EXEINFO.h"
#include "support/SmallDisk.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// Pages of a PDF file: pdfinfo's count, else the page objects in the file.
int PdfoutPageCount(const QString& File)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdfinfo"), {File});
    if (p.waitForFinished(20000) && p.exitCode() == 0) {
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// A list with 5 rows a page.
struct PdfoutReport {
    std::unique_ptr<TComponent> Form = std::make_unique<TComponent>();
    TFDMemTable* Data;
    TssQuickRep* Rep;
    explicit PdfoutReport(int rows)
    {
        Data = new TFDMemTable(Form.get());
        Data->FieldDefs << QStringLiteral("NAME");
        Data->CreateDataSet();
        for (int i = 0; i < rows; ++i) {
            Data->Append();
            Data->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("得意先 髙橋商店 %1").arg(i + 1));
            Data->Post();
        }
        Rep = new TssQuickRep(Form.get());
        Rep->SetUnits(TssQRUnit::MM);
        Rep->Page()->SetPaperSize(TssQRPaperSize::A4);
        Rep->SetDataSet(Data);
        Rep->ShowProgress = false;
        Rep->ReportTitle = QStringLiteral("得意先一覧");
        TssQRBand* d = Rep->CreateBand(TssQRBandType::rbDetail);
        d->Size()->SetHeight(50);
        d->Frame()->DrawBottom = true;
        auto* t = new TssQRDBText(Form.get());
        t->SetParent(d);
        t->SetAutoSize(false);
        t->SetDataSet(Data);
        t->SetDataField(QStringLiteral("NAME"));
        TFont f;
        f.SetSize(16);
        t->SetFont(f);
        t->Size()->SetLeft(10);
        t->Size()->SetTop(5);
        t->Size()->SetWidth(150);
        t->Size()->SetHeight(12);
    }
};

class PdfoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        SetSelPDFFileFunc([this](QString& Path, int& Flag) {
            Proposed << Path;
            ProposedFlags << Flag;
            if (Answers.isEmpty())
                return 0;
            Path = Answers.takeFirst();
            Flag = AnswerFlag;
            return 1;
        });
        SetPdfOverwriteQuestionFunc([this](const QString& Caption, const QString& Text) {
            Questions << Caption + QLatin1Char('|') + Text;
            return Overwrite.isEmpty() ? false : Overwrite.takeFirst();
        });
        SetPdfWarningFunc([this](const QString&, const QString& Text) { Warnings << Text; });
    }
    void TearDown() override
    {
        SetSelPDFFileFunc(nullptr);
        SetPdfOverwriteQuestionFunc(nullptr);
        SetPdfWarningFunc(nullptr);
        TssQRPrinter::EndHeldPdfJob();
    }
    QString File(const QString& n) const { return Dir.filePath(n); }

    QTemporaryDir Dir;
    QStringList Proposed;
    QList<int> ProposedFlags;
    QStringList Answers;
    int AnswerFlag = 0;
    QList<bool> Overwrite;
    QStringList Questions;
    QStringList Warnings;
};

// A document printed to PDF is proposed under the rule of every
// document's PDF file, a screen's PDF output's too: the company code in
// three digits, "_", the document's name (made fit for a file name) and one
// time stamp, which the question adds.
TEST_F(PdfoutTest, ADocumentsPdfNameCarriesTheCompanyAndOneTimeStamp)
{
    const int company = TLK_EXEINFO.CompanyCd;
    struct Restore {
        int Company;
        ~Restore() { TLK_EXEINFO.CompanyCd = Company; }
    } restore{company};
    TLK_EXEINFO.CompanyCd = 7;
    EXPECT_FALSE(PrintToPdfFile(QStringLiteral("NOHIN"), QStringLiteral("納品書"), [] { return AskPdfFileBeforeOutput(); }));
    ASSERT_EQ(Proposed.size(), 1);
    const QString name = QFileInfo(Proposed[0]).fileName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^007_納品書[0-9]{14}\\.pdf$")).match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(QFileInfo(TFMWGPR_001::PdfOutputFileName(QStringLiteral("得意先元帳の印刷"))).fileName(),
              QStringLiteral("007_得意先元帳の印刷.pdf"));
    EXPECT_EQ(PdfDocumentBaseName(QStringLiteral(" 請求書/控え ")), QStringLiteral("007_請求書_控え"));
}

// The file question names the document it is asked for while one is
// named; a nested name gives the outer one back when it ends.
TEST(PdfoutDialog, TheQuestionsTitleNamesItsDocument)
{
    const QString plain = QStringLiteral("PDFファイルに名前を付けて保存");
    EXPECT_EQ(PdfFileQuestionCaption(), plain);
    QStringList titles;
    auto answer = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            titles << w->windowTitle();
            w->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        QString path = QStringLiteral("/tmp/x.pdf");
        int flag = 0;
        return SelPDFFile(path, flag);
    };
    {
        const TPdfQuestionDocument outer(QStringLiteral("売上取引明細表"));
        EXPECT_EQ(answer(), 0);
        {
            const TPdfQuestionDocument inner(QStringLiteral("取引区分別日計表"));
            EXPECT_EQ(answer(), 0);
            const TPdfQuestionDocument none{QString()};
            EXPECT_EQ(answer(), 0);
        }
        EXPECT_EQ(answer(), 0);
    }
    EXPECT_EQ(answer(), 0);
    EXPECT_EQ(titles, (QStringList{plain + QStringLiteral(" - 売上取引明細表"), plain + QStringLiteral(" - 取引区分別日計表"),
                                   plain, plain + QStringLiteral(" - 売上取引明細表"), plain}));
}

TEST(PdfoutNames, ProposalAndExtensionRules)
{
    const QDateTime now(QDate(2026, 12, 17), QTime(9, 30, 5));
    struct Case {
        QString Name;
        QString Want;
    };
    const Case cases[] = {
        {QStringLiteral("Report"), QStringLiteral("/home/u/SkyPDF/Report20261217093005.pdf")},
        {QStringLiteral("sub/Report.pdf"), QStringLiteral("/home/u/SkyPDF/sub/Report20261217093005.pdf")},
        {QStringLiteral("sub\\Report.pdf"), QStringLiteral("/home/u/SkyPDF/sub/Report20261217093005.pdf")},
        {QStringLiteral("/data/out/月次.PDF"), QStringLiteral("/data/out/月次20261217093005.PDF")},
        {QString(), QStringLiteral("/home/u/SkyPDF/20261217093005.pdf")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QrPdfProposedPath(c.Name, QStringLiteral("/home/u/SkyPDF"), now), c.Want) << c.Name.toStdString();
    EXPECT_EQ(QrPdfWithExtension(QStringLiteral("/x/a.txt")), QStringLiteral("/x/a.txt.pdf"));
    EXPECT_EQ(QrPdfWithExtension(QStringLiteral("/x/A.PDF")), QStringLiteral("/x/A.PDF"));
    EXPECT_EQ(QrPdfWithExtension(QStringLiteral("/x/b")), QStringLiteral("/x/b.pdf"));
}

// The file dialog that stands in for the maker's library, as a user fills it.
TEST(PdfoutDialog, AsksTheFileAndTheOpenChoice)
{
    QBDialogHooks().CanOpenKind = [](const QString& Kind) { return Kind == u"pdf"; };
    QString typed;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("PDFファイルに名前を付けて保存"));
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("edtFileName"));
        auto* open = w->findChild<QCheckBox*>(QStringLiteral("chkOpenPdf"));
        ASSERT_TRUE(edit && open);
        typed = edit->text();
        EXPECT_TRUE(open->isChecked());
        edit->setText(QStringLiteral("/tmp/月次.pdf"));
        open->setChecked(false);
        w->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    });
    QString path = QStringLiteral("/tmp/proposed.pdf");
    int flag = -1;
    EXPECT_EQ(SelPDFFile(path, flag), 1);
    EXPECT_EQ(typed, QStringLiteral("/tmp/proposed.pdf"));
    EXPECT_EQ(path, QStringLiteral("/tmp/月次.pdf"));
    EXPECT_EQ(flag, 0);

    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        w->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    QString again = QStringLiteral("/tmp/x.pdf");
    EXPECT_EQ(SelPDFFile(again, flag), 0);
    EXPECT_EQ(again, QStringLiteral("/tmp/x.pdf"));
    ResetQBDialogHooks();
}

// Where no program here opens a PDF file the dialog says so; its box is
// unticked and cannot be ticked, whatever the proposed answer was.
TEST(PdfoutDialog, WithoutAPdfProgramTheDialogSaysSo)
{
    QBDialogHooks().CanOpenKind = [](const QString&) { return false; };
    bool offered = true;
    bool ticked = true;
    bool tickedAfterKey = true;
    QString note, typed;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        auto* open = w->findChild<QCheckBox*>(QStringLiteral("chkOpenPdf"));
        auto* label = w->findChild<QLabel*>(QStringLiteral("lblNoPdfViewer"));
        ASSERT_TRUE(open && label);
        offered = open->isEnabled();
        ticked = open->isChecked();
        note = label->text();
        // The box's key, pressed in the file name, neither ticks the box nor
        // types its letter.
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("edtFileName"));
        w->activateWindow();
        QApplication::setActiveWindow(w);
        edit->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
        QCoreApplication::processEvents();
        typed = edit->text();
        tickedAfterKey = open->isChecked();
        w->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    });
    QString path = QStringLiteral("/tmp/納品書.pdf");
    int flag = -1;
    EXPECT_EQ(SelPDFFile(path, flag), 1);
    EXPECT_FALSE(offered);
    EXPECT_FALSE(ticked);
    EXPECT_TRUE(note.startsWith(QStringLiteral("このコンピュータにはPDFファイルを開くプログラムがありません"))) << note.toStdString();
    EXPECT_EQ(flag, 0) << "nothing is opened after saving";
    EXPECT_FALSE(tickedAfterKey);
    EXPECT_EQ(typed, QStringLiteral("/tmp/納品書.pdf"));
    EXPECT_EQ(path, QStringLiteral("/tmp/納品書.pdf"));
    ResetQBDialogHooks();
}

TEST_F(PdfoutTest, ExistingFileIsOverwrittenOnlyAfterYes)
{
    QFile old(File(QStringLiteral("old.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("x");
    old.close();
    // No: asked again; the second answer exists too, Yes: taken. The old
    // file stays until the new one replaces it whole.
    Answers << File(QStringLiteral("old")) << File(QStringLiteral("old.pdf"));
    Overwrite << false << true;
    QString path = File(QStringLiteral("start.pdf"));
    int flag = 0;
    ASSERT_TRUE(QrAskPdfFile(path, flag));
    EXPECT_EQ(path, File(QStringLiteral("old.pdf")));
    EXPECT_EQ(QFileInfo(path).size(), 1);
    ASSERT_EQ(Questions.size(), 2);
    EXPECT_EQ(Questions[0], QStringLiteral("PDFファイルに名前を付けて保存|") + QDir::toNativeSeparators(path) +
                                QStringLiteral(" は既に存在します。\n上書きしますか？"));
    EXPECT_EQ(Proposed.size(), 2);
}

// Left to the program, the overwrite question is its own confirmation
// box: the message hook that answers the program's other questions
// answers it (a box of its own would wait where nobody answers). Only Yes
// takes the existing file; any other answer asks for the file again.
TEST_F(PdfoutTest, TheOverwriteQuestionIsAnsweredThroughTheMessageHook)
{
    SetPdfOverwriteQuestionFunc(nullptr);
    QFile old(File(QStringLiteral("old.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("x");
    old.close();
    struct Case {
        TssMDialogModalResult Answer;
        QString Taken;
        int Asked;
    };
    const Case cases[] = {
        {dmrYes, QStringLiteral("old.pdf"), 1},
        {dmrNo, QStringLiteral("new.pdf"), 2},
        {dmrOk, QStringLiteral("new.pdf"), 2},
    };
    for (const Case& c : cases) {
        QList<TQBMessageRequest> asked;
        const auto oldHook = SetMessageDialogHook([&](const TQBMessageRequest& R) {
            asked << R;
            return c.Answer;
        });
        Proposed.clear();
        Answers = {File(QStringLiteral("old.pdf")), File(QStringLiteral("new.pdf"))};
        QString path = File(QStringLiteral("start.pdf"));
        int flag = 0;
        const bool taken = QrAskPdfFile(path, flag);
        SetMessageDialogHook(oldHook);
        SCOPED_TRACE(int(c.Answer));
        ASSERT_TRUE(taken);
        EXPECT_EQ(path, File(c.Taken));
        EXPECT_EQ(Proposed.size(), c.Asked);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].Text, QDir::toNativeSeparators(File(QStringLiteral("old.pdf"))) +
                                     QStringLiteral(" は既に存在します。\n上書きしますか？"));
        EXPECT_EQ(asked[0].Buttons.Bits(), (TssMDialogBtnKinds{dbkYes, dbkNo}).Bits());
        EXPECT_EQ(asked[0].DefaultButton, dbkNo);
        // A warning with the save dialog's caption.
        EXPECT_EQ(asked[0].Kind, mtWarning);
        EXPECT_EQ(asked[0].Title, QStringLiteral("PDFファイルに名前を付けて保存"));
    }
}

// The whole question as the program asks it, its own file dialog and its
// message box (answered through the message hook, which stands in for the
// box alone): Yes takes the existing file; No shows the file dialog again
// with the refused name, where the user may cancel.
TEST(PdfoutDialog, TheOverwriteQuestionEndsAtYesOrGoesBackToTheFileDialog)
{
    QBDialogHooks().CanOpenKind = [](const QString&) { return false; };
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.pdf"));
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    struct Case {
        TssMDialogModalResult Answer;
        bool Taken;
        int Dialogs;
    };
    for (const Case& c : {Case{dmrYes, true, 1}, Case{dmrNo, false, 2}}) {
        SCOPED_TRACE(int(c.Answer));
        QStringList shown; // the name each file dialog showed
        int asked = 0;
        const auto oldHook = SetMessageDialogHook([&](const TQBMessageRequest& R) {
            ++asked;
            EXPECT_TRUE(R.Text.endsWith(QStringLiteral(" は既に存在します。\n上書きしますか？")));
            return c.Answer;
        });
        // The user: the existing file in the first dialog, cancel in any
        // later one (and a stop, should the question not end).
        QTimer user;
        user.setInterval(5);
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->objectName() != QLatin1String("TssQRSelPDFFileDialog") || w->property("answered").toBool())
                return;
            w->setProperty("answered", true);
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("edtFileName"));
            shown << edit->text();
            if (shown.size() == 1)
                edit->setText(QDir::toNativeSeparators(old));
            w->findChild<QPushButton*>(shown.size() == 1 ? QStringLiteral("btnSave") : QStringLiteral("btnCancel"))->click();
        });
        user.start();
        QString path = dir.filePath(QStringLiteral("start.pdf"));
        int flag = 0;
        const bool taken = QrAskPdfFile(path, flag);
        user.stop();
        SetMessageDialogHook(oldHook);
        EXPECT_EQ(taken, c.Taken);
        EXPECT_EQ(asked, 1);
        ASSERT_EQ(shown.size(), c.Dialogs);
        if (c.Dialogs == 2) {
            EXPECT_EQ(shown[1], QDir::toNativeSeparators(old)) << "the refused name is offered again";
        }
        if (c.Taken) {
            EXPECT_EQ(path, old);
        }
        EXPECT_EQ(QFileInfo(old).size(), 1) << "the old file stays until a new one is written";
    }
    ResetQBDialogHooks();
}

TEST_F(PdfoutTest, AFileThatCannotBeReplacedWarnsAndAsksAgain)
{
    // A file in a folder the user may not write, or (for root, who may
    // write anywhere) on a read-only disk.
    std::unique_ptr<TSmallDisk> disk;
    QString locked;
    if (geteuid() == 0) {
        disk = std::make_unique<TSmallDisk>(64);
        QB_REQUIRE_SMALL_DISK(*disk);
        ASSERT_TRUE(disk->Put(QStringLiteral("locked.pdf"), "%PDF-1.4"));
        ASSERT_TRUE(disk->SetReadOnly(true));
        locked = disk->FilePath(QStringLiteral("locked.pdf"));
    } else {
        QDir(Dir.path()).mkdir(QStringLiteral("ro"));
        locked = File(QStringLiteral("ro/locked.pdf"));
        QFile f(locked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        QFile::setPermissions(File(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    Answers << locked;
    Overwrite << true;
    QString path = locked;
    int flag = -1;
    EXPECT_FALSE(QrAskPdfFile(path, flag)); // cancelled at the second question
    QFile::setPermissions(File(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(Warnings.size(), 1);
    EXPECT_EQ(Warnings[0], QDir::toNativeSeparators(locked) +
                               QStringLiteral("\nこのファイルは他の人またはプログラムによって使用されています。\n"
                                              "他のプログラムで使用中の場合は、プログラムを終了してください。"));
    EXPECT_EQ(Proposed.size(), 2);
}

TEST_F(PdfoutTest, PdfPrintAsksTheFileAndWritesEveryPage)
{
    PdfoutReport r(12);
    r.Rep->UseSkyPDFPrint = true;
    r.Rep->SkyPDFFileName = File(QStringLiteral("list"));
    Answers << File(QStringLiteral("chosen"));
    AnswerFlag = -1;
    r.Rep->Print();
    ASSERT_EQ(Proposed.size(), 1);
    EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(File(QStringLiteral("list"))) +
                                   QStringLiteral("\\d{14}\\.pdf$"))
                    .match(Proposed[0])
                    .hasMatch())
        << Proposed[0].toStdString();
    EXPECT_EQ(ProposedFlags[0], 0); // the writer's default here: do not open
    const QString pdf = File(QStringLiteral("chosen.pdf"));
    EXPECT_EQ(r.Rep->SkyPDFFileName, pdf);
    EXPECT_EQ(r.Rep->SkyPDFPreview, TPDFPreview::ppPreviewOn);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(PdfoutPageCount(pdf), 3);
    EXPECT_TRUE(r.Rep->Available());
}

// The PDF file question never stands under a print's progress window
// (which stays on top of every window and would cover its 保存): by every
// road that asks for the file, the report's own PDF print, a form's print
// asked before its output, the windows that were up are out of the way
// while it is asked and back afterwards.
TEST_F(PdfoutTest, TheFileQuestionIsAskedWithTheProgressWindowsOutOfTheWay)
{
    struct Road {
        const char* Name;
        std::function<void()> Ask;
    };
    PdfoutReport r(2);
    const Road roads[] = {
        {"the report's PDF print",
         [&] {
             r.Rep->UseSkyPDFPrint = true;
             r.Rep->SkyPDFFileName = File(QStringLiteral("list"));
             r.Rep->Print();
         }},
        {"asked before a form's output", [&] {
             QString name = File(QStringLiteral("form"));
             TPDFPreview preview = TPDFPreview::ppPreviewOff;
             QrSelectPdfFile(name, preview, false);
         }},
    };
    int roadNo = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        ++roadNo;
        TssQRProgressForm reports;
        reports.Show();
        QWidget forms;
        MarkPrintProgressWindow(&forms);
        forms.show();
        bool upWhileAsked = true;
        int asked = 0;
        SetSelPDFFileFunc([&](QString& Path, int& Flag) {
            ++asked;
            upWhileAsked = reports.isVisible() || forms.isVisible();
            // A file of its own for each road: none is there yet.
            Path = File(QStringLiteral("chosen%1_%2").arg(roadNo).arg(asked));
            Flag = 0;
            return 1;
        });
        road.Ask();
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(upWhileAsked);
        EXPECT_TRUE(reports.isVisible());
        EXPECT_TRUE(forms.isVisible());
    }
}

// A PDF that cannot be written is reported, the run counts as cancelled,
// and the file it was to replace stays whole.
TEST_F(PdfoutTest, APdfThatCannotBeWrittenIsReportedAndTheOldFileStays)
{
    TSmallDisk disk(1024);
    QB_REQUIRE_SMALL_DISK(disk);
    const QString name = QStringLiteral("list.pdf");
    const QByteArray before = "%PDF-1.4 an earlier document";
    ASSERT_TRUE(disk.Put(name, before));
    disk.Fill();
    QStringList shown;
    TssQRPrinter::MessageFunc = [&](const QString& Text) { shown << Text; };
    PdfoutReport r(12);
    r.Rep->UseSkyPDFPrint = true;
    r.Rep->SkyPDFFileName = disk.FilePath(name);
    Answers << disk.FilePath(name);
    Overwrite << true;
    int cancelled = 0, printed = 0;
    r.Rep->CancelPrint = [&](TObject*) { ++cancelled; };
    r.Rep->AfterPrint = [&](TObject*) { printed += cancelled == 0; };
    r.Rep->Print();
    TssQRPrinter::MessageFunc = nullptr;
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(printed, 0) << "nothing may take the run as printed";
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("PDFファイル「%1」に書き込めませんでした。\n")
                                        .arg(QDir::toNativeSeparators(disk.FilePath(name)))))
        << shown[0].toStdString();
    EXPECT_EQ(disk.Get(name), before);
    EXPECT_TRUE(r.Rep->Available());
}

TEST_F(PdfoutTest, CancelledQuestionWritesNothing)
{
    PdfoutReport r(3);
    r.Rep->UseSkyPDFPrint = true;
    r.Rep->SkyPDFPreview = TPDFPreview::ppPreviewDefault;
    r.Rep->SkyPDFFileName = File(QStringLiteral("none.pdf"));
    int cancelled = 0;
    r.Rep->CancelPrint = [&](TObject*) { ++cancelled; };
    r.Rep->Print();
    EXPECT_EQ(Proposed.size(), 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(r.Rep->SkyPDFPreview, TPDFPreview::ppPreviewDefault);
    EXPECT_EQ(r.Rep->SkyPDFFileName, File(QStringLiteral("none.pdf")));
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(r.Rep->Available());
}

TEST_F(PdfoutTest, PageRangeOfTheSettingsIsHonoured)
{
    PdfoutReport r(12);
    r.Rep->UseSkyPDFPrint = true;
    r.Rep->SkyPDFFileName = File(QStringLiteral("range.pdf"));
    r.Rep->PrinterSettings.FirstPage = 2;
    r.Rep->PrinterSettings.LastPage = 2;
    Answers << File(QStringLiteral("range.pdf"));
    r.Rep->Print();
    EXPECT_EQ(r.Rep->PageNumber(), 3);
    EXPECT_EQ(PdfoutPageCount(File(QStringLiteral("range.pdf"))), 1);
}

TEST_F(PdfoutTest, SeveralReportsGoIntoOneFileAskedOnce)
{
    PdfoutReport a(12), b(5), c(7);
    const TJobStatus steps[] = {TJobStatus::jsMultiStart, TJobStatus::jsMultiContinue, TJobStatus::jsMultiEnd};
    PdfoutReport* reps[] = {&a, &b, &c};
    Answers << File(QStringLiteral("all.pdf"));
    QString name = File(QStringLiteral("all"));
    for (int i = 0; i < 3; ++i) {
        reps[i]->Rep->UseSkyPDFPrint = true;
        reps[i]->Rep->SkyPDFJobStatus = steps[i];
        reps[i]->Rep->SkyPDFFileName = name;
        reps[i]->Rep->Print();
        // The chosen name goes on to the next report (the base form's
        // route hands it on the same way).
        name = reps[i]->Rep->SkyPDFFileName;
    }
    EXPECT_EQ(Proposed.size(), 1);
    EXPECT_EQ(PdfoutPageCount(File(QStringLiteral("all.pdf"))), 3 + 1 + 2);
}

// Without any installed printer the PDF takes the report's own paper: a B4
// landscape list is not cut on A4.
TEST_F(PdfoutTest, PdfWithoutPrintersKeepsTheReportsPaper)
{
    SetPrinterListFunc([] { return QList<TPrinterDescription>(); });
    auto saved = SetPrinter(std::make_unique<TPrinter>());
    PdfoutReport r(12);
    r.Rep->Page()->SetPaperSize(TssQRPaperSize::B4);
    r.Rep->Page()->SetOrientation(poLandscape);
    r.Rep->UseSkyPDFPrint = true;
    r.Rep->SkyPDFFileName = File(QStringLiteral("b4.pdf"));
    Answers << File(QStringLiteral("b4.pdf"));
    r.Rep->Print();
    SetPrinterListFunc(nullptr);
    SetPrinter(std::move(saved));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdfinfo"), {File(QStringLiteral("b4.pdf"))});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    // B4 is 364 x 257 mm turned: 1031.8 x 728.5 points.
    EXPECT_NEAR(m.captured(1).toDouble(), 1031.8, 2);
    EXPECT_NEAR(m.captured(2).toDouble(), 728.5, 2);
}

// The text export from the preview window once the run has finished: the
// run's end must leave the window's export route in place.
TEST(PdfoutPreviewSave, TextExportFromTheShownPreviewAfterTheRun)
{
    QTemporaryDir dir;
    PdfoutReport r(12);
    const QString txt = dir.filePath(QStringLiteral("list.TXT"));
    TssQRStandardPreview::FileDialogFunc = [&](TssQRStandardPreview*, bool Save, int& Filter) {
        Filter = 2;
        return Save ? txt : QString();
    };
    bool exported = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!r.Rep->Available())
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* pv = dynamic_cast<TssQRStandardPreview*>(w);
            if (!pv || !pv->isVisible() || !pv->QRPrinter() || pv->QRPrinter()->Status() != mpFinished)
                continue;
            poll.stop();
            pv->SaveClick(nullptr);
            exported = true;
            pv->btbExitClick(nullptr);
            return;
        }
    });
    poll.start(10);
    r.Rep->Preview();
    TssQRStandardPreview::FileDialogFunc = nullptr;
    ASSERT_TRUE(exported);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_EQ(all.count("\r\n"), 12);
    EXPECT_TRUE(r.Rep->Available());
}

} // namespace
