/*
 * Drives the shell's process-wide print state through its hook setters, so that printer lists,
 * waits, messages and the report engine are answered by lambdas. A test sets its hooks and the
 * [Control] settings first, calls the print function, then compares the result with what the
 * fixture gathered in Messages and Waits. State and hooks outlive a single test, so the fixture
 * resets the state before and after and takes its hooks away again. Hooks that TearDown does not
 * know are cleared inside the test that set them.
 */
#include "shell/QBPrintState.h"

#include "shell/QBDialogs.h"
#include "shell/QBSystemIni.h"
#include "platform/print/Printers.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

class PrintStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPrintState();
        // The hook's second argument is dropped: the tests compare the message text alone.
        SetPrintStateMessageFunc([this](const QString& Text, int) { Messages.push_back(Text); });
        // Noting the wait instead of sleeping keeps the suite fast: the 100 default rounds further
        // down would otherwise take 300 seconds.
        SetPrinterWaitFunc([this](int ms) { Waits.push_back(ms); });
    }
    void TearDown() override
    {
        // The message and wait hooks captured this fixture, so they have to go before the object
        // is destroyed.
        SetPrintStateMessageFunc(nullptr);
        SetPrinterWaitFunc(nullptr);
        SetPrinterNamesFunc(nullptr);
        SetReportPrintingFunc(nullptr);
        SetReportOverlayColorFunc(nullptr);
        // An empty value counts as not set: DEMOENV then reads as off and WAIT_PRINTER falls back
        // to its default.
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("WAIT_PRINTER"), QString());
        ResetPrintState();
    }
    std::vector<QString> Messages;
    std::vector<int> Waits;
};

namespace {

// The tests compare these texts whole, line breaks included, so a change of wording in the print
// state has to be made here too.
const QString kRemoteRefused = QStringLiteral("SkyPDF RemotePrintは選択できません。\r\n印刷するプリンタをSkyPDF RemotePrint以外に変更してください。");
const QString kRemoteMissing = QStringLiteral(
    "SkyPDF RemotePrintが見つかりません。\r\nご利用のパソコンにSkyPDF RemotePrintのドライバが登録\r\nされているかご確認ください。\r\n"
    "すでにドライバが登録されている場合は、他のプリンタ\r\nドライバをいったん削除してください。");
const QString kDriverLoading = QStringLiteral("プリンタドライバを読み込み中のため、印刷処理を中断します。\r\nしばらくしてから印刷処理を再度行ってください。");

} // namespace

TEST_F(PrintStateTest, ReportPositionsThroughAMultiReportPdf)
{
    // Outside PDF output, and an output of one report: single. The end of
    // an output finishes a file left open for a report that never came.
    int ends = 0;
    // TearDown does not clear this hook, and it holds the local counter by reference, so the test
    // itself removes it before returning.
    SetPdfOutputEndFunc([&ends] { ++ends; });
    EXPECT_EQ(GetPdfReportPosition(), jsSingle);
    EndPdfOutputState();
    EXPECT_EQ(ends, 0) << "no output, nothing to finish";
    BeginPdfOutputState(QStringLiteral("/tmp/x.pdf"));
    EXPECT_EQ(GetPdfReportPosition(), jsSingle);
    // With no report count set, moving the index on does not leave the single position.
    IncPdfReportIndex();
    EXPECT_EQ(GetPdfReportPosition(), jsSingle);

    // Setting the count also puts the index back to the first report: it stood at 1 after the step
    // above, yet the first answer is jsMultiStart. Indexes 0, 1 and 2 of three reports then give
    // start, continue and end.
    SetPdfReportCount(3);
    const TPdfReportPosition expected[] = {jsMultiStart, jsMultiContinue, jsMultiEnd};
    for (TPdfReportPosition p : expected) {
        EXPECT_EQ(GetPdfReportPosition(), p);
        IncPdfReportIndex();
    }
    // The index is 3 after the loop and starts again at 0 here. With two reports there is no
    // middle one, so the end follows the start directly.
    SetPdfReportCount(2);
    EXPECT_EQ(GetPdfReportPosition(), jsMultiStart);
    IncPdfReportIndex();
    EXPECT_EQ(GetPdfReportPosition(), jsMultiEnd);

    EndPdfOutputState();
    EXPECT_EQ(ends, 1);
    SetPdfOutputEndFunc(nullptr);
    EXPECT_FALSE(IsPdfOutputMode());
    EXPECT_EQ(GetPdfReportPosition(), jsSingle);
}

TEST_F(PrintStateTest, PdfStateAndPreviewMarks)
{
    EXPECT_FALSE(IsPdfOutputMode());
    BeginPdfOutputState(QStringLiteral("a.pdf"));
    EXPECT_TRUE(IsPdfOutputMode());
    EXPECT_EQ(GetPdfFileName(), QStringLiteral("a.pdf"));
    SetPdfFileName(QStringLiteral("b.pdf"));
    EXPECT_EQ(GetPdfFileName(), QStringLiteral("b.pdf"));
    EXPECT_EQ(GetPdfOutputState(), 0);
    // This 1 must not leak into the next output: after the end and a new begin the state reads 0
    // again.
    SetPdfOutputState(1);
    EXPECT_EQ(GetPdfOutputState(), 1);
    EndPdfOutputState();
    // A new bracket starts with the file opened at its end.
    BeginPdfOutputState(QStringLiteral("c.pdf"));
    EXPECT_EQ(GetPdfOutputState(), 0);
    EndPdfOutputState();

    EXPECT_FALSE(IsPreviewMode());
    BeginPreview();
    EXPECT_TRUE(IsPreviewMode());
    EndPreview();
    EXPECT_FALSE(IsPreviewMode());
    EndPreview(); // unbalanced: stays off
    EXPECT_FALSE(IsPreviewMode());
    EXPECT_TRUE(IsPdfWriterAvailable());
}

// A written PDF goes to the desktop's program; where none takes it the user
// learns that, and where the file lies.
TEST_F(PrintStateTest, APdfThatDoesNotOpenIsReportedWithItsPlace)
{
    // The hook is set anew in both rounds because it refers to that round's opened and takes; the
    // reset after the loop removes the last one.
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes);
        Messages.clear();
        QStringList opened;
        QBDialogHooks().OpenUrl = [&](const QUrl& U) {
            opened << U.toLocalFile();
            return takes;
        };
        // The Japanese file name also proves that the path survives the way into a QUrl and back.
        // Qt replaces the XXXXXX with a unique part.
        QTemporaryFile pdf(QDir::temp().filePath(QStringLiteral("納品書XXXXXX.pdf")));
        // The final name exists only once the file has been opened, so the path is read after
        // this.
        ASSERT_TRUE(pdf.open());
        const QString file = QFileInfo(pdf.fileName()).absoluteFilePath();
        OpenPdfFile(file);
        EXPECT_EQ(opened, QStringList{file});
        if (takes) {
            EXPECT_TRUE(Messages.empty());
        } else {
            // A fatal check, since Messages[0] is read next and would lie outside an empty vector.
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("PDFファイルを開くプログラムが見つかりません。")));
            EXPECT_TRUE(Messages[0].endsWith(QDir::toNativeSeparators(file)));
        }
    }
    ResetQBDialogHooks();
}

TEST_F(PrintStateTest, WaitForPrinterDriverUntilTheCountSettles)
{
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("WAIT_PRINTER"), QStringLiteral("250"));
    // Four readings give 1, 2, 3 and 3 printers. The last two agree, which ends the waiting, and
    // three waits fit between them.
    std::vector<int> counts = {1, 2, 3, 3};
    std::size_t call = 0;
    SetPrinterNamesFunc([&] {
        // The index stops at the last entry, so further calls keep answering 3 instead of reading
        // past the vector.
        const int n = counts[std::min(call++, counts.size() - 1)];
        QStringList names;
        for (int i = 0; i < n; ++i)
            names << QStringLiteral("PRN%1").arg(i);
        return names;
    });
    EXPECT_TRUE(WaitForPrinterDriver());
    EXPECT_EQ(Waits, (std::vector<int>{250, 250, 250}));
    EXPECT_TRUE(Messages.empty());

    // Never settles: 100 rounds of the default 3000 ms, then the message.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("WAIT_PRINTER"), QString());
    Waits.clear();
    int n = 0;
    SetPrinterNamesFunc([&] {
        QStringList names;
        // n % 2 makes the list hold one name, then two, then one again, so two readings in a row
        // never agree.
        for (int i = 0; i <= n % 2; ++i)
            names << QStringLiteral("PRN%1").arg(i);
        ++n;
        return names;
    });
    EXPECT_FALSE(WaitForPrinterDriver());
    EXPECT_EQ(Waits.size(), 100u);
    EXPECT_EQ(Waits.front(), 3000);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], kDriverLoading);

    // The demo environment does not wait at all.
    Waits.clear();
    // The hook still alternates between one and two names, so the true result can only come from
    // the demo setting and not from a settled count.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QStringLiteral("1"));
    EXPECT_TRUE(WaitForPrinterDriver());
    EXPECT_TRUE(Waits.empty());
}

TEST_F(PrintStateTest, CheckRemotePrinterCases)
{
    // The suffix shows that the remote printer is recognised without its name being exactly
    // "SkyPDF RemotePrint".
    const QString remote = QStringLiteral("SkyPDF RemotePrint (1)");
    const QString plain = QStringLiteral("Office Printer");
    // The remote printer must be installed but not chosen for ordinary printing. During PDF output
    // choosing it is accepted, and the demo environment passes even where it is not installed.
    const struct {
        QStringList Printers;
        QString Current;
        bool Pdf;
        bool Demo;
        bool Result;
        QString Message;
    } cases[] = {
        {{plain, remote}, plain, false, false, true, QString()},
        {{plain, remote}, remote, false, false, false, kRemoteRefused},
        {{plain, remote}, remote, true, false, true, QString()},
        {{plain}, plain, false, false, false, kRemoteMissing},
        {{plain}, plain, false, true, true, QString()},
    };
    for (const auto& c : cases) {
        // The third row leaves its PDF output open, so every row has to start from a reset state.
        ResetPrintState();
        Messages.clear();
        SetPrinterNamesFunc([&] { return c.Printers; });
        int index = -1;
        ASSERT_TRUE(SelectPrinter(c.Current, index));
        EXPECT_EQ(index, c.Printers.indexOf(c.Current));
        if (c.Pdf)
            BeginPdfOutputState(QStringLiteral("x.pdf"));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), c.Demo ? QStringLiteral("1") : QString());
        EXPECT_EQ(CheckRemotePrinter(), c.Result) << c.Current.toStdString();
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(Messages.empty());
        } else {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0], c.Message);
        }
    }
}

// Before anything is selected the first name is the current printer. A failed selection reports
// index -1 and leaves the current printer as it was.
TEST_F(PrintStateTest, PrinterSelectionAndEngineHooks)
{
    SetPrinterNamesFunc([] { return QStringList{QStringLiteral("A"), QStringLiteral("B")}; });
    EXPECT_EQ(GetCurrentPrinterName(), QStringLiteral("A"));
    int index = 0;
    EXPECT_FALSE(SelectPrinter(QStringLiteral("Z"), index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GetCurrentPrinterName(), QStringLiteral("A"));
    EXPECT_TRUE(SelectPrinter(QStringLiteral("B"), index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(GetCurrentPrinterName(), QStringLiteral("B"));

    EXPECT_FALSE(IsPrinterReset());
    SetPrinterReset(true);
    EXPECT_TRUE(IsPrinterReset());

    // Without the report engine nothing prints and the overlay call is a
    // no-op; with it, both reach the engine.
    EXPECT_FALSE(IsReportPrinting(nullptr));
    SetReportOverlayColor(nullptr, true, clRed);
    // Both start values differ from the expected ones, so the checks pass only if the hook was
    // really called.
    TColor got = clNone;
    bool printable = false;
    SetReportOverlayColorFunc([&](TObject*, bool p, TColor c) {
        printable = p;
        got = c;
    });
    SetReportOverlayColor(nullptr, true, clRed);
    EXPECT_EQ(got, clRed);
    EXPECT_TRUE(printable);
}

// The screens' printer checks and the print dialogs give one answer: the
// installed printers of the platform layer, the file printers among them
// where the system has no queue, the default one first chosen.
TEST_F(PrintStateTest, TheScreensKnowThePrintersThePrintDialogsList)
{
    auto printer = [](const char* Name, bool Default) {
        TPrinterDescription d;
        d.Name = QString::fromLatin1(Name);
        d.IsDefault = Default;
        return d;
    };
    // No names hook is set here, so the names come from the platform list. The current printer is
    // Q2, the one marked default, although Q1 stands first.
    SetPrinterListFunc([&] { return QList<TPrinterDescription>{printer("Q1", false), printer("Q2", true)}; });
    EXPECT_EQ(GetPrinterNames(), (QStringList{QStringLiteral("Q1"), QStringLiteral("Q2")}));
    EXPECT_EQ(GetCurrentPrinterName(), QStringLiteral("Q2"));
    SetPrinterListFunc([&] { return QList<TPrinterDescription>{}; });
    EXPECT_TRUE(GetPrinterNames().isEmpty());
    EXPECT_TRUE(GetCurrentPrinterName().isEmpty());
    // TearDown does not reset the list hook, so it is cleared here; the rest of the test also
    // needs the real list.
    SetPrinterListFunc(nullptr);

    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has print queues: the file printers are not offered beside them";
    const QByteArray saved = qgetenv("QB_FILE_PRINTERS");
    qputenv("QB_FILE_PRINTERS", "PDF");
    EXPECT_EQ(GetPrinterNames(), QStringList{QStringLiteral("PDF")});
    EXPECT_EQ(GetCurrentPrinterName(), QStringLiteral("PDF"));
    // A null array means the variable was not set, an empty one that it was set to nothing; each
    // is put back as it was.
    if (saved.isNull())
        qunsetenv("QB_FILE_PRINTERS");
    else
        qputenv("QB_FILE_PRINTERS", saved);
}
