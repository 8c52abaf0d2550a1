// The print dialog of the engine and the report's printer set-up, driven
// offscreen the way a user fills the dialog.
#include "support/WidgetFixture.h"
#include "controls/ssButtons.h"
#include "platform/db/FDMemTable.h"
#include "report/ssqrprintables.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprnsu.h"
#include "report/ssquickrpt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

namespace {

// Two printers: A keeps copies and collation in its device mode (as most
// drivers do), B does not; a third is the remote-print printer.
class PrndlgTest : public WidgetFixture {
protected:
    // The list callback has to be in place before the new TPrinter is made. A test that changes
    // the list later makes another TPrinter for the same reason.
    void SetUp() override
    {
        SetPrinterListFunc([this] {
            QList<TPrinterDescription> list;
            auto add = [&](const QString& name, const QString& driver, unsigned fields, bool def) {
                TPrinterDescription d;
                d.Name = name;
                d.Driver = driver;
                d.Port = QStringLiteral("prndlg:");
                d.IsDefault = def;
                d.Resolution = 300;
                d.PaperCodes = {9, 8, 11};
                // Both orientation and paper size are marked valid for every printer here, so the
                // fields passed in decide solely whether copies and collation live in the device
                // mode.
                d.DevMode.dmFields = fields | DM_ORIENTATION | DM_PAPERSIZE;
                d.DevMode.dmPaperSize = 9;
                list << d;
            };
            // The order of these calls fixes the indexes the tests use: PrndlgA is 0, PrndlgB is
            // 1, the remote printer is 2 and the optional overlay printer is 3.
            add(QStringLiteral("PrndlgA"), QStringLiteral("Driver A"), DM_COPIES | DM_COLLATE, true);
            add(QStringLiteral("PrndlgB"), QStringLiteral("Driver B"), 0, false);
            add(QStringLiteral("SkyPDF RemotePrint (リダイレクト 3)"), QStringLiteral("SkyPDF RemotePrint"), 0, false);
            // The flag is read when the list is asked for, not when the callback is installed, so
            // a test can switch it on after SetUp.
            if (WithOverlayPrinter)
                add(QStringLiteral("PrndlgOvl"), QStringLiteral("CAS31_30.DRV"), 0, false);
            return list;
        });
        // SetPrinter hands back the printer it replaces; it is kept here so that TearDown can put
        // it back.
        Saved = SetPrinter(std::make_unique<TPrinter>());
        // Messages are collected instead of shown, so a refusal cannot block a test and its exact
        // text can be compared.
        TssQRPrintDialog::MessageFunc = [this](const QString& t) { Messages << t; };
    }
    void TearDown() override
    {
        // These hooks are static and hold references to the fixture or to locals of a test, so
        // they must be cleared before the next test starts.
        TssQRPrintDialog::MessageFunc = nullptr;
        TssQRPrintDialog::TaskDialogFunc = nullptr;
        SetPrinterListFunc(nullptr);
        SetPrinter(std::move(Saved));
        WidgetFixture::TearDown();
    }
    template <class T>
    static T* Find(QWidget* dlg, const char* name)
    {
        // The lookup needs both the object name and the widget type to match. EXPECT is used
        // because gtest's ASSERT macros work only in functions returning void; the name is added
        // so a failure tells which child was missing.
        T* w = dlg->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Runs Action on the modal dialog as soon as it shows (for dialogs
    // made inside the report's set-up).
    static void OnModal(std::function<void(QWidget*)> Action)
    {
        // The zero timer fires once an event loop runs, which is the loop of the modal dialog
        // itself. OnModal must therefore be called before the blocking call that opens the dialog.
        // Action is captured by value because OnModal has returned by then, while the locals it
        // refers to are still alive in the waiting test.
        QTimer::singleShot(0, [Action] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            Action(w);
        });
    }
    static void Click(QWidget* dlg, const char* name) { Find<QPushButton>(dlg, name)->click(); }

    std::unique_ptr<TPrinter> Saved;
    QStringList Messages;
    // Adds the overlay printer as the fourth entry. It takes effect at the next listing, so set it
    // before making a new TPrinter.
    bool WithOverlayPrinter = false;
};

TEST_F(PrndlgTest, OptionsShowOnlyTheChoicesAskedForAndTheDialogSitsCentredOneThirdDown)
{
    TssQRPrintDialog dlg;
    dlg.Options = {poPageNums, poWarning};
    dlg.MinPage = 1;
    dlg.MaxPage = 12;
    dlg.FromPage = 1;
    dlg.ToPage = 12;
    // Shows that OnShow really ran; otherwise the expectations inside it could be skipped without
    // a failure.
    bool shown = false;
    // Execute blocks until the dialog closes, so the checks are made from OnShow, while Handle
    // still gives the window. The Cancel click at the end is what lets Execute return false.
    dlg.OnShow = [&](TObject*) {
        shown = true;
        QWidget* h = dlg.Handle();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->windowTitle(), QStringLiteral("印刷"));
        // A choice that is not offered is treated in two ways: the print-to-file box is hidden,
        // while the selection button stays in view but is disabled.
        EXPECT_FALSE(Find<QCheckBox>(h, TssQRPrintDialog::PrintToFileName)->isVisible());
        EXPECT_FALSE(Find<QRadioButton>(h, TssQRPrintDialog::SelectionName)->isEnabled());
        EXPECT_TRUE(Find<QRadioButton>(h, TssQRPrintDialog::PageNumsName)->isEnabled());
        EXPECT_EQ(Find<QSpinBox>(h, TssQRPrintDialog::ToPageName)->maximum(), 12);
        EXPECT_EQ(Find<QComboBox>(h, TssQRPrintDialog::PrinterComboName)->currentText(), QStringLiteral("PrndlgA"));
        const QRect scr = h->screen()->geometry();
        const QSize sz = h->frameGeometry().size();
        // The frame, title bar included, is what gets centred. With a screen 1000 high and a frame
        // 400 high, the top sits at (1000 - 400) / 3 = 200. Two pixels of slack absorb rounding.
        EXPECT_NEAR(h->frameGeometry().x(), scr.x() + (scr.width() - sz.width()) / 2, 2);
        EXPECT_NEAR(h->frameGeometry().y(), scr.y() + (scr.height() - sz.height()) / 3, 2);
        Click(h, TssQRPrintDialog::CancelButtonName);
    };
    EXPECT_FALSE(dlg.Execute());
    EXPECT_TRUE(shown);
    // The window exists only during Execute, so Handle is null again afterwards.
    EXPECT_EQ(dlg.Handle(), nullptr);
}

// With poHelp the dialog offers a help button, which opens the dialog's
// help topic through the program's help; without it there is none.
TEST_F(PrndlgTest, TheHelpButtonComesWithItsOptionAndOpensTheHelpTopic)
{
    // Gathers the help calls of both rounds. A single 4711 at the end proves that the round
    // without the option asked for nothing and the other asked once.
    QList<int> asked;
    SetApplicationHelpHandler([&](int Context) { asked << Context; });
    for (const bool help : {false, true}) {
        SCOPED_TRACE(help);
        TssQRPrintDialog dlg;
        if (help)
            dlg.Options = {poHelp};
        // The topic is set in both rounds, so the option alone makes the difference.
        dlg.HelpContext = 4711;
        dlg.OnShow = [&](TObject*) {
            QWidget* h = dlg.Handle();
            ASSERT_NE(h, nullptr);
            auto* b = Find<QPushButton>(h, TssQRPrintDialog::HelpButtonName);
            EXPECT_EQ(b->isVisible(), help);
            if (help)
                Click(h, TssQRPrintDialog::HelpButtonName);
            Click(h, TssQRPrintDialog::CancelButtonName);
        };
        EXPECT_FALSE(dlg.Execute());
    }
    // The handler refers to the local list and has to be removed before that list goes out of
    // scope.
    SetApplicationHelpHandler(nullptr);
    EXPECT_EQ(asked, QList<int>{4711});
}

TEST_F(PrndlgTest, ConfirmedChoicesComeBackAndTheChosenPrinterBecomesCurrent)
{
    // WantCopies is what the dialog reports and WantDevModeCopies what the printer's device mode
    // holds. Typing 3 for A gives 3 in both; typing 4 for B gives 4 from the dialog, while the
    // device mode stays at 1.
    struct Case {
        const char* Printer;
        int Typed;
        int WantCopies;
        int WantDevModeCopies;
    };
    // A keeps the copies in its device mode (the dialog answers one copy,
    // Copies is read from the device mode); B gets the dialog's number.
    const Case cases[] = {{"PrndlgA", 3, 3, 3}, {"PrndlgB", 4, 4, 1}};
    for (const Case& c : cases) {
        // A fresh printer object for each case keeps the selection and the device mode of the
        // previous round from leaking into this one.
        SetPrinter(std::make_unique<TPrinter>());
        TssQRPrintDialog dlg;
        dlg.Options = {poPageNums, poWarning, poPrintToFile};
        dlg.MinPage = 1;
        dlg.MaxPage = 9;
        dlg.FromPage = 1;
        dlg.ToPage = 9;
        dlg.OnShow = [&](TObject*) {
            QWidget* h = dlg.Handle();
            Find<QComboBox>(h, TssQRPrintDialog::PrinterComboName)->setCurrentText(QLatin1String(c.Printer));
            Find<QSpinBox>(h, TssQRPrintDialog::CopiesName)->setValue(c.Typed);
            Find<QCheckBox>(h, TssQRPrintDialog::CollateName)->setChecked(true);
            Find<QSpinBox>(h, TssQRPrintDialog::FromPageName)->setValue(2);
            Find<QSpinBox>(h, TssQRPrintDialog::ToPageName)->setValue(4);
            Click(h, TssQRPrintDialog::OkButtonName);
        };
        ASSERT_TRUE(dlg.Execute()) << c.Printer;
        EXPECT_EQ(Printer()->Current()->Name, QLatin1String(c.Printer));
        EXPECT_EQ(dlg.Copies(), c.WantCopies) << c.Printer;
        EXPECT_EQ(Printer()->DevMode().dmCopies, c.WantDevModeCopies) << c.Printer;
        EXPECT_TRUE(dlg.Collate);
        // No radio button is touched in this test, yet the page range is expected back together
        // with its bounds 2 and 4.
        EXPECT_EQ(dlg.PrintRange, prPageNums);
        EXPECT_EQ(dlg.FromPage, 2);
        EXPECT_EQ(dlg.ToPage, 4);
    }
}

// The print-to-file box comes back as the user left it when it is offered;
// not offered, nothing is printed to a file whatever the caller preset.
TEST_F(PrndlgTest, PrintToFileComesBackAsTicked)
{
    struct Case {
        bool Offered;
        bool Preset;
        bool Tick;
        bool Want;
    };
    // The fifth row is the telling one: the box is not offered, but it is preset and also ticked,
    // and the answer must still be false. The second row shows that the user's untick beats the
    // caller's preset.
    const Case cases[] = {
        {true, false, true, true}, {true, true, false, false}, {true, false, false, false},
        {true, true, true, true}, {false, true, true, false}, {false, false, false, false},
    };
    for (const Case& c : cases) {
        TssQRPrintDialog dlg;
        dlg.Options = {poPageNums};
        if (c.Offered)
            dlg.Options << poPrintToFile;
        dlg.PrintToFile = c.Preset;
        dlg.OnShow = [&](TObject*) {
            QWidget* h = dlg.Handle();
            // The box is found and ticked even when it is not offered, so it has to exist as a
            // child of the dialog in both situations.
            Find<QCheckBox>(h, TssQRPrintDialog::PrintToFileName)->setChecked(c.Tick);
            Click(h, TssQRPrintDialog::OkButtonName);
        };
        const QString how = QStringLiteral("offered %1 preset %2 ticked %3").arg(c.Offered).arg(c.Preset).arg(c.Tick);
        ASSERT_TRUE(dlg.Execute()) << qPrintable(how);
        EXPECT_EQ(dlg.PrintToFile, c.Want) << qPrintable(how);
    }
}

TEST_F(PrndlgTest, CancelAndARefusedRemotePrinterChangeNothing)
{
    // Starting from index 1 makes a wrongly applied choice visible, since the two blocks below
    // pick index 0 and index 2.
    Printer()->SetPrinterIndex(1);
    {
        TssQRPrintDialog dlg;
        dlg.FromPage = 5;
        dlg.OnShow = [&](TObject*) {
            Find<QComboBox>(dlg.Handle(), TssQRPrintDialog::PrinterComboName)->setCurrentIndex(0);
            Click(dlg.Handle(), TssQRPrintDialog::CancelButtonName);
        };
        EXPECT_FALSE(dlg.Execute());
        EXPECT_EQ(Printer()->PrinterIndex(), 1);
        // FromPage keeps the caller's 5 because a cancelled dialog must not write its controls
        // back.
        EXPECT_EQ(dlg.FromPage, 5);
    }
    {
        TssQRPrintDialog dlg;
        // With this flag the remote printer may not be chosen. Confirming index 2 gives a message
        // and ends Execute with false; no Cancel click is needed, unlike a bad page range, which
        // leaves the dialog open.
        dlg.OutSetupSkyRemote = true;
        dlg.OnShow = [&](TObject*) {
            Find<QComboBox>(dlg.Handle(), TssQRPrintDialog::PrinterComboName)->setCurrentIndex(2);
            Click(dlg.Handle(), TssQRPrintDialog::OkButtonName);
        };
        EXPECT_FALSE(dlg.Execute());
        EXPECT_EQ(Messages, QStringList{QStringLiteral("SkyPDF RemotePrintを選択することはできません。")});
        EXPECT_EQ(Printer()->PrinterIndex(), 1);
    }
}

TEST_F(PrndlgTest, AReversedPageRangeIsRefusedAndTheDialogStaysOpen)
{
    TssQRPrintDialog dlg;
    dlg.Options = {poPageNums};
    dlg.MinPage = 1;
    dlg.MaxPage = 10;
    // Set between the two OK clicks. The first click is handled before it returns, so the
    // visibility read right after it tells whether the range 7 to 3 closed the dialog.
    bool stillOpen = false;
    dlg.OnShow = [&](TObject*) {
        QWidget* h = dlg.Handle();
        Find<QSpinBox>(h, TssQRPrintDialog::FromPageName)->setValue(7);
        Find<QSpinBox>(h, TssQRPrintDialog::ToPageName)->setValue(3);
        Click(h, TssQRPrintDialog::OkButtonName);
        stillOpen = h->isVisible();
        // Correcting only the upper bound is enough: 7 to 8 lies within 1 to 10, and the second OK
        // is accepted.
        Find<QSpinBox>(h, TssQRPrintDialog::ToPageName)->setValue(8);
        Click(h, TssQRPrintDialog::OkButtonName);
    };
    EXPECT_TRUE(dlg.Execute());
    EXPECT_TRUE(stillOpen);
    // One message means the second OK raised none. Its text names the limits from MinPage and
    // MaxPage, not the numbers typed.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("ページ範囲は 1 から 10")));
    EXPECT_EQ(dlg.FromPage, 7);
    EXPECT_EQ(dlg.ToPage, 8);
}

TEST_F(PrndlgTest, TaskDialogHandsTheRequestBlockAndReadsTheAnswers)
{
    // Must come before TaskDialogFunc is set below: with no function installed, the task dialog
    // reports a missing library and returns false.
    TssQRPrintDialog missing;
    EXPECT_FALSE(missing.Execute(TssQRPrintDlgKind::qrTask));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("ＤＬＬファイルが見つかりません。126")});

    TssQRPrintDialog dlg;
    // A reference into the dialog's own data, so the answers written back by Execute can be read
    // through t at the end of the test.
    TccTaskPrintDlgOptions& t = dlg.luCustData()->Task;
    t.FormCode = QStringLiteral("F01");
    t.Alter = 2;
    t.DlgNo = 5;
    t.nDefault = 7;
    t.Muryou = true;
    t.MotionKind = 1;
    QByteArray seen;
    // Stands in for the task dialog library: one block carries the request in and the answers out,
    // at fixed byte offsets. Returning true confirms the dialog.
    TssQRPrintDialog::TaskDialogFunc = [&](int Kind, QByteArray& Req) {
        EXPECT_EQ(Kind, 1);
        // Taken before the block is changed. QByteArray shares its data until one side writes, and
        // the first Req.data() call detaches, so seen keeps the request as it was sent.
        seen = Req;
        // Writes UTF-16 units, two bytes each, without a terminator. "PRN1" at offset 20 fills
        // bytes 20 to 27; the request's integers begin at 36, so a text there has room for at most
        // 8 units.
        auto putText = [&](int off, const QString& s) {
            for (int i = 0; i < s.size(); ++i) {
                const char16_t c = s.at(i).unicode();
                std::memcpy(Req.data() + off + 2 * i, &c, 2);
            }
        };
        putText(20, QStringLiteral("PRN1"));
        putText(52, QStringLiteral("東京都港区"));
        putText(136, QStringLiteral("03-1234-5678"));
        // Three 4-byte integers at 180, 184 and 188, ending just where the offsets begin at 192.
        // The first comes back as FormAlter and the third as PrinterNo.
        const int ints[3] = {1, 0, 4};
        std::memcpy(Req.data() + 180, ints, sizeof ints);
        // Both offsets come back multiplied by ten: 1.5 becomes 15 and -2.25 becomes -22.5.
        const double offs[2] = {1.5, -2.25};
        std::memcpy(Req.data() + 192, offs, sizeof offs);
        return true;
    };
    ASSERT_TRUE(dlg.Execute(TssQRPrintDlgKind::qrTask));
    // Asserted first because the checks below read raw bytes at fixed positions.
    ASSERT_EQ(seen.size(), ccTaskRequestSize);
    // "F01" as little-endian UTF-16. The literal is split because "\0" followed directly by the
    // digit 0 or 1 would be read as one longer octal escape, and the length is given because the
    // text contains zero bytes.
    EXPECT_EQ(seen.mid(0, 6), QByteArray("F\0" "0\0" "1\0", 6));
    int v[4];
    // The four integers occupy bytes 36 to 51. Note that Muryou is set to true but travels as -1,
    // not 1.
    std::memcpy(v, seen.constData() + 36, sizeof v);
    EXPECT_EQ(v[0], 2);  // Alter
    EXPECT_EQ(v[1], 5);  // DlgNo
    EXPECT_EQ(v[2], 7);  // nDefault
    EXPECT_EQ(v[3], -1); // Muryou
    EXPECT_EQ(t.PrinterName, QStringLiteral("PRN1"));
    EXPECT_EQ(t.Position, QStringLiteral("東京都港区"));
    EXPECT_EQ(t.Tel, QStringLiteral("03-1234-5678"));
    EXPECT_EQ(t.FormAlter, 1);
    EXPECT_EQ(t.PrinterNo, 4);
    EXPECT_DOUBLE_EQ(t.LeftOffset, 15);
    EXPECT_DOUBLE_EQ(t.TopOffset, -22.5);
}

// ---- the report's printer set-up ----

struct PrndlgReport {
    // Owner of the table, the report and the text field, which are held by plain pointers and
    // never deleted here. They are valid as long as Form is.
    std::unique_ptr<TComponent> Form = std::make_unique<TComponent>();
    TFDMemTable* Data;
    TssQuickRep* Rep;
    // The number of rows decides the number of pages at five rows each: 60 rows give 12 pages, 23
    // give 5 and 3 give 1.
    explicit PrndlgReport(int rows)
    {
        Data = new TFDMemTable(Form.get());
        Data->FieldDefs << QStringLiteral("NAME");
        Data->CreateDataSet();
        for (int i = 0; i < rows; ++i) {
            Data->Append();
            Data->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("行 %1").arg(i + 1));
            Data->Post();
        }
        Rep = new TssQuickRep(Form.get());
        // The units are set before the sizes, so the numbers below are millimetres. A4 is 297 mm
        // high, which leaves room for five whole bands of 50.
        Rep->SetUnits(TssQRUnit::MM);
        Rep->Page()->SetPaperSize(TssQRPaperSize::A4);
        Rep->SetDataSet(Data);
        Rep->ShowProgress = false;
        TssQRBand* d = Rep->CreateBand(TssQRBandType::rbDetail);
        d->Size()->SetHeight(50); // 5 rows a page
        auto* t = new TssQRDBText(Form.get());
        t->SetParent(d);
        t->SetAutoSize(false);
        t->SetDataSet(Data);
        t->SetDataField(QStringLiteral("NAME"));
        t->Size()->SetLeft(10);
        t->Size()->SetTop(5);
        t->Size()->SetWidth(80);
        t->Size()->SetHeight(8);
    }
};

TEST_F(PrndlgTest, PrinterDialogOffersThePagesOfTheLastRunAndStoresTheChoice)
{
    QTemporaryDir dir;
    PrndlgReport r(60);
    r.Rep->PrinterSettings.OutputFileName = dir.filePath(QStringLiteral("run.pdf"));
    // The run comes first because the dialog takes its page limits from it; before a run there
    // would be no 12 to offer.
    r.Rep->Print();
    ASSERT_EQ(r.Rep->PageNumber(), 12);

    // Pages 1 to 12 offered; then the range 3-5 of the settings preselected.
    int from = -1, to = -1, max = -1;
    bool pagesChecked = true;
    // Armed before PrinterDialog, which blocks. This round only reads the controls and cancels, so
    // the settings reach the next round unchanged.
    OnModal([&](QWidget* h) {
        from = Find<QSpinBox>(h, TssQRPrintDialog::FromPageName)->value();
        to = Find<QSpinBox>(h, TssQRPrintDialog::ToPageName)->value();
        max = Find<QSpinBox>(h, TssQRPrintDialog::ToPageName)->maximum();
        pagesChecked = Find<QRadioButton>(h, TssQRPrintDialog::PageNumsName)->isChecked();
        Click(h, TssQRPrintDialog::CancelButtonName);
    });
    EXPECT_FALSE(r.Rep->PrinterDialog());
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 12);
    EXPECT_EQ(max, 12);
    // The page boxes are filled with the whole run, but the range itself is not selected as long
    // as the settings name no pages.
    EXPECT_FALSE(pagesChecked);

    r.Rep->PrinterSettings.FirstPage = 3;
    r.Rep->PrinterSettings.LastPage = 5;
    r.Rep->PrinterSettings.Copies = 2;
    int copies = 0;
    OnModal([&](QWidget* h) {
        from = Find<QSpinBox>(h, TssQRPrintDialog::FromPageName)->value();
        to = Find<QSpinBox>(h, TssQRPrintDialog::ToPageName)->value();
        pagesChecked = Find<QRadioButton>(h, TssQRPrintDialog::PageNumsName)->isChecked();
        copies = Find<QSpinBox>(h, TssQRPrintDialog::CopiesName)->value();
        Find<QComboBox>(h, TssQRPrintDialog::PrinterComboName)->setCurrentIndex(1);
        Find<QSpinBox>(h, TssQRPrintDialog::ToPageName)->setValue(7);
        Find<QSpinBox>(h, TssQRPrintDialog::CopiesName)->setValue(3);
        Click(h, TssQRPrintDialog::OkButtonName);
    });
    // PrintSetup answers through its reference argument. Starting with false makes sure the true
    // comes from the call.
    bool ret = false;
    r.Rep->PrintSetup(ret);
    EXPECT_TRUE(ret);
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 5);
    EXPECT_TRUE(pagesChecked);
    EXPECT_EQ(copies, 2);
    // The lower bound was left alone and stays 3, while the edits move the upper bound from 5 to
    // 7, the copies from 2 to 3 and the printer to index 1.
    EXPECT_EQ(r.Rep->PrinterSettings.FirstPage, 3);
    EXPECT_EQ(r.Rep->PrinterSettings.LastPage, 7);
    EXPECT_EQ(r.Rep->PrinterSettings.Copies, 3);
    EXPECT_EQ(r.Rep->PrinterSettings.PrinterIndex, 1);
    EXPECT_TRUE(r.Rep->Available());

    // "All pages" clears the range.
    OnModal([&](QWidget* h) {
        Find<QRadioButton>(h, TssQRPrintDialog::AllPagesName)->setChecked(true);
        Click(h, TssQRPrintDialog::OkButtonName);
    });
    EXPECT_TRUE(r.Rep->PrinterDialog());
    // The settings still held 3 to 7 from the previous dialog, so the zeros show a real reset.
    // Zero in both stands for no page limit.
    EXPECT_EQ(r.Rep->PrinterSettings.FirstPage, 0);
    EXPECT_EQ(r.Rep->PrinterSettings.LastPage, 0);
}

TEST_F(PrndlgTest, TaskRoutesRunOnlyWithATaskDialog)
{
    PrndlgReport r(3);
    int calls = 0;
    int kind = 0;
    // Fills in nothing but the two offsets at byte 192, and counts the calls so that the silent
    // routes can be told from the working ones.
    TssQRPrintDialog::TaskDialogFunc = [&](int Kind, QByteArray& Req) {
        ++calls;
        kind = Kind;
        const double offs[2] = {2.0, 3.5};
        std::memcpy(Req.data() + 192, offs, sizeof offs);
        return true;
    };
    // The normal kind: nothing happens (no dialog, no library call).
    r.Rep->ccPrintSetup();
    r.Rep->ccPrintOffset();
    EXPECT_FALSE(r.Rep->ccPrintSetupDlg());
    EXPECT_FALSE(r.Rep->ccPrintOffsetDlg());
    EXPECT_EQ(calls, 0);

    // This switch alone opens the task routes; the same calls did nothing a moment ago.
    r.Rep->PrintDlgOptions.Kind = TssQRPrintDlgKind::qrTask;
    r.Rep->PrintDlgOptions.DialogCaption = QStringLiteral("納品書");
    EXPECT_TRUE(r.Rep->ccPrintOffsetDlg());
    EXPECT_EQ(calls, 1);
    // The offset dialog is asked for with kind 3 and the set-up further down with kind 2.
    // MotionKind in the options must nevertheless read 1 afterwards, and the caption must be
    // unchanged.
    EXPECT_EQ(kind, 3);
    // The same factor of ten as in the task dialog: 2.0 becomes 20 and 3.5 becomes 35.
    EXPECT_DOUBLE_EQ(r.Rep->PrintOffsetLeft, 20);
    EXPECT_DOUBLE_EQ(r.Rep->PrintOffsetTop, 35);
    EXPECT_EQ(r.Rep->PrintDlgOptions.Task.MotionKind, 1);
    EXPECT_EQ(r.Rep->PrintDlgOptions.DialogCaption, QStringLiteral("納品書"));
    r.Rep->ccPrintSetup();
    EXPECT_EQ(kind, 2);
}

TEST_F(PrndlgTest, TaskOrderSettingsReachTheRun)
{
    QTemporaryDir dir;
    // Twelve rows make three pages, so the order's range 2 to 3 exists.
    PrndlgReport r(12);
    TXMLPrintInfo info;
    const QString place = QStringLiteral("本社");
    for (int i = 0; i < place.size(); ++i)
        info.Place[i] = place.at(i).unicode();
    info.Copies = 4;
    info.FromPage = 2;
    info.ToPage = 3;
    info.Muryou = 1;
    info.TypeNo = 9;
    info.XOffSet = 1.5;
    info.YOffSet = -0.5;
    TDevMode mode;
    // The driver data asks for one copy while the order asks for four. The check after the run
    // shows that the order's number wins.
    mode.dmFields = DM_COPIES | DM_PAPERSIZE;
    mode.dmCopies = 1;
    // Only a pointer is handed over; mode is a local that outlives the Print call below.
    info.DriverData = &mode;
    info.OutputFileName = dir.filePath(QStringLiteral("order.pdf"));
    r.Rep->ccApplySettings(info);
    EXPECT_TRUE(r.Rep->SettingsFromTask());
    EXPECT_EQ(r.Rep->PrintDlgOptions.Task.Position, place);
    EXPECT_TRUE(r.Rep->PrintDlgOptions.Task.Muryou);
    EXPECT_EQ(r.Rep->PrintDlgOptions.Task.PrinterNo, 9);
    EXPECT_DOUBLE_EQ(r.Rep->PrintOffsetLeft, 15);
    EXPECT_DOUBLE_EQ(r.Rep->PrintOffsetTop, -5);
    EXPECT_EQ(r.Rep->PrinterSettings.FirstPage, 2);
    EXPECT_EQ(r.Rep->PrinterSettings.LastPage, 3);

    int runCopies = 0;
    // The device mode is looked at during the run. If no page starts or there is no device mode,
    // runCopies stays 0 and the check fails.
    r.Rep->OnStartPage = [&](TssQuickRep* Sender) {
        if (Sender->QRPrinter() && Sender->QRPrinter()->DevMode)
            runCopies = Sender->QRPrinter()->DevMode->dmCopies;
    };
    r.Rep->Print();
    EXPECT_EQ(runCopies, 4);
    // The file name was given only in the order, so its existence proves that ccApplySettings
    // passed it on to the run.
    EXPECT_TRUE(QFile::exists(info.OutputFileName));
}

TEST_F(PrndlgTest, OverlayAndRemoteSettings)
{
    PrndlgReport r(1);
    // The current printer is still the default PrndlgA, which is not an overlay printer.
    EXPECT_FALSE(r.Rep->IsCappl30());
    // The order matters: flag first, then a new TPrinter that sees the longer list, then index 3,
    // which exists only in that list.
    WithOverlayPrinter = true;
    SetPrinter(std::make_unique<TPrinter>());
    Printer()->SetPrinterIndex(3);
    EXPECT_TRUE(r.Rep->IsCappl30());
    r.Rep->SetOverlay(QStringLiteral("FORM01"));
    EXPECT_EQ(r.Rep->PrinterSettings.HardOverlay, QStringLiteral("FORM01"));
    r.Rep->ResetOverlay();
    EXPECT_TRUE(r.Rep->PrinterSettings.HardOverlay.isEmpty());

    // Starts with the value that would fail, so OnStartPage has to run and find IsPrintOverlay
    // set. After the run the flag must be down again.
    bool printableDuring = true;
    r.Rep->OnStartPage = [&](TssQuickRep* Sender) { printableDuring = !Sender->IsPrintOverlay; };
    QTemporaryDir dir;
    r.Rep->PrinterSettings.OutputFileName = dir.filePath(QStringLiteral("ovl.pdf"));
    r.Rep->PrintOverlay();
    EXPECT_FALSE(printableDuring);
    EXPECT_FALSE(r.Rep->IsPrintOverlay);

    r.Rep->PrinterSettings.SetRemoteSaveDoc(1, QStringLiteral("C:\\out"), QStringLiteral("a.pdf"), 2, 3);
    EXPECT_TRUE(r.Rep->PrinterSettings.DoSetRemotePrinterInfo);
    EXPECT_EQ(r.Rep->PrinterSettings.SrpiSaveFlag, 1);
    EXPECT_EQ(r.Rep->PrinterSettings.SrpiFolderPath, QStringLiteral("C:\\out"));
    EXPECT_EQ(r.Rep->PrinterSettings.SrpiFileName, QStringLiteral("a.pdf"));
    EXPECT_EQ(r.Rep->PrinterSettings.SrpiOptionFlag, 2);
    EXPECT_EQ(r.Rep->PrinterSettings.SrpiFontAll, 3);
    // The server variant keeps its values in fields of its own, so this call and the one above do
    // not share a folder or file name.
    r.Rep->PrinterSettings.SetRemoteSaveDocServer(QStringLiteral("D:\\srv"), QStringLiteral("b.pdf"), 1);
    EXPECT_TRUE(r.Rep->PrinterSettings.DoSetRemoteServer);
    EXPECT_EQ(r.Rep->PrinterSettings.SrsdsFolderPath, QStringLiteral("D:\\srv"));
    EXPECT_EQ(r.Rep->PrinterSettings.SrsdsFileName, QStringLiteral("b.pdf"));
    EXPECT_EQ(r.Rep->PrinterSettings.SrsdsFontAll, 1);
}

TEST_F(PrndlgTest, SkyPDFResolutionNeedsThePdfRoute)
{
    PrndlgReport r(1);
    try {
        // Reading the resolution throws as long as UseSkyPDFPrint is off; FAIL is reached only if
        // it does not. Once the flag is on, 300 is the value before one is set.
        r.Rep->SkyPDFResolution();
        FAIL() << "no error";
    } catch (const ESkyPDFError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("UseSKYPDFPrint = false の場合、SkyPDFResolutionは参照できません。"));
    }
    r.Rep->UseSkyPDFPrint = true;
    EXPECT_EQ(r.Rep->SkyPDFResolution(), 300);
    r.Rep->SetSkyPDFResolution(600);
    EXPECT_EQ(r.Rep->SkyPDFResolution(), 600);
}

TEST_F(PrndlgTest, RemotePrintRunSwitchesToTheRemotePrinterAndKeepsTheUsersOne)
{
    PrndlgReport r(3);
    r.Rep->PrinterSettings.UseSkyRemote = true;
    r.Rep->PrinterSettings.PrinterIndex = 1;
    r.Rep->PrinterSettings.SetRemoteSaveDoc(1, QStringLiteral("/out"), QStringLiteral("r.pdf"), 0, 0);
    // The report's own page goes to the remote printer too.
    r.Rep->Page()->SetOrientation(TPrinterOrientation::poLandscape);
    // The starting values all differ from the expected ones, so the test fails if the cancel
    // handler never runs.
    int runIndex = -1;
    bool savedMode = false;
    int savedDpi = 0;
    bool saveRequest = false;
    TPrinterOrientation runOrientation = TPrinterOrientation::poPortrait;
    // No remote output opens here (the driver's device context is the
    // writer's): the run is cancelled at its first page, and the printer
    // is looked at then.
    r.Rep->CancelPrint = [&](TObject*) {
        TssQRPrinter* p = r.Rep->QRPrinter();
        runIndex = p->PrinterIndex();
        // The run stores a device mode and a vertical resolution for the remote switch; 300 is the
        // Resolution given in the fixture's list.
        savedMode = p->SvDevmodeRemote != nullptr;
        savedDpi = p->SvPixelsPerYRemote;
        saveRequest = p->DoSetRemotePrinterInfo && p->SrpiFileName == QStringLiteral("r.pdf");
        runOrientation = p->Orientation();
    };
    r.Rep->Print();
    EXPECT_EQ(runIndex, 2);
    EXPECT_EQ(runOrientation, TPrinterOrientation::poLandscape);
    // The run itself uses index 2, the remote printer, while the user's index 1 is remembered
    // here.
    EXPECT_EQ(r.Rep->PrinterSettings.SvPrtIdxForSkyRemote, 1);
    EXPECT_TRUE(savedMode);
    EXPECT_EQ(savedDpi, 300);
    EXPECT_TRUE(saveRequest);
}

TEST_F(PrndlgTest, PrintSetupFromThePreviewOffersItsPagesAndSetsItsPrinter)
{
    PrndlgReport r(23);
    int max = -1, firstPage = -1, lastPage = -1, copies = -1;
    // Preview blocks until its window is closed, so the window is driven by a timer started
    // beforehand.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!r.Rep->Available())
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* pv = dynamic_cast<TssQRStandardPreview*>(w);
            // Waits for a visible preview whose printer has finished, because the number of pages
            // is not final before that.
            if (!pv || !pv->isVisible() || !pv->QRPrinter() || pv->QRPrinter()->Status() != mpFinished)
                continue;
            // Stopped before the dialog opens: the dialog runs its own event loop, in which the
            // timer would fire again and enter this code a second time.
            poll.stop();
            OnModal([&](QWidget* h) {
                max = Find<QSpinBox>(h, TssQRPrintDialog::ToPageName)->maximum();
                Find<QRadioButton>(h, TssQRPrintDialog::PageNumsName)->setChecked(true);
                Find<QSpinBox>(h, TssQRPrintDialog::FromPageName)->setValue(2);
                Find<QSpinBox>(h, TssQRPrintDialog::ToPageName)->setValue(3);
                Find<QSpinBox>(h, TssQRPrintDialog::CopiesName)->setValue(2);
                Click(h, TssQRPrintDialog::OkButtonName);
            });
            pv->PrintSetupClick(nullptr);
            // The results are read before the exit click, which closes the preview and lets
            // Preview return.
            firstPage = pv->QRPrinter()->FirstPage;
            lastPage = pv->QRPrinter()->LastPage;
            copies = pv->QRPrinter()->Copies();
            pv->btbExitClick(nullptr);
            return;
        }
    });
    poll.start(10);
    r.Rep->Preview();
    // 23 rows fill four pages of five and put the last three on a fifth.
    EXPECT_EQ(max, 5);
    EXPECT_EQ(firstPage, 2);
    EXPECT_EQ(lastPage, 3);
    EXPECT_EQ(copies, 2);
    EXPECT_TRUE(r.Rep->Available());
}

// The shown preview's two printer buttons on printers that only write
// files: the set-up's OK chooses the printer and prints nothing (no file
// is asked for); the print button then prints the stored pages on the
// printer chosen, asking for its file once and writing every page there.
TEST_F(PrndlgTest, PreviewPrintsItsStoredPagesOnThePrinterTheSetUpChose)
{
    PrndlgReport r(23);
    r.Rep->ReportTitle = QStringLiteral("見積書");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sample.pdf"));
    QStringList asked;
    // Replaces the question for a file name. It notes which printer is current at the time of
    // asking, then answers with the temporary path.
    SetSelPDFFileFunc([&](QString& Path, int& Flag) {
        asked << Printer()->Printers().value(Printer()->PrinterIndex());
        Path = pdf;
        Flag = 0;
        return 1;
    });
    // Clears the hook even if an ASSERT leaves the test early. Declared after the list and the
    // path that the hook refers to, it is destroyed before them.
    struct Restore {
        ~Restore() { SetSelPDFFileFunc(nullptr); }
    } restore;
    // Both start with values that fail the checks, so a preview that was never driven cannot pass.
    int askedAfterSetUp = -1;
    bool writtenAfterSetUp = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* pv = dynamic_cast<TssQRStandardPreview*>(w);
            if (!pv || !pv->isVisible() || !pv->QRPrinter() || pv->QRPrinter()->Status() != mpFinished)
                continue;
            poll.stop();
            OnModal([&](QWidget* h) {
                Find<QComboBox>(h, TssQRPrintDialog::PrinterComboName)->setCurrentText(QStringLiteral("PrndlgB"));
                Click(h, TssQRPrintDialog::OkButtonName);
            });
            // Goes through the real buttons, not the handlers, and returns once the dialog armed
            // above is confirmed. The count and the file check directly after it catch a set-up
            // that prints.
            pv->PrintSetup->Click();
            askedAfterSetUp = int(asked.size());
            writtenAfterSetUp = QFileInfo::exists(pdf);
            pv->Print->Click();
            pv->btbExitClick(nullptr);
            return;
        }
    });
    poll.start(10);
    r.Rep->Preview();
    EXPECT_EQ(askedAfterSetUp, 0);
    EXPECT_FALSE(writtenAfterSetUp);
    EXPECT_EQ(asked, QStringList{QStringLiteral("PrndlgB")});
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The character after "/Page" is part of each pattern so that the page tree's "/Type /Pages"
    // is not counted. The 23 rows give five page objects.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 5);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(PrndlgTest, OrientationChosenInTheDialogTurnsThePage)
{
    PrndlgReport r(3);
    // A page that was already landscape would make the final check meaningless.
    ASSERT_EQ(r.Rep->Page()->Orientation(), poPortrait);
    bool portraitShown = false;
    OnModal([&](QWidget* h) {
        portraitShown = Find<QRadioButton>(h, TssQRPrintDialog::PortraitName)->isChecked();
        Find<QRadioButton>(h, TssQRPrintDialog::LandscapeName)->setChecked(true);
        Click(h, TssQRPrintDialog::OkButtonName);
    });
    // The dialog has to start from the page's orientation and write the new one back to the
    // report's page, not just to the printer.
    EXPECT_TRUE(r.Rep->PrinterDialog());
    EXPECT_TRUE(portraitShown);
    EXPECT_EQ(r.Rep->Page()->Orientation(), poLandscape);
}

TEST(PrndlgOptions, AssigningPreviewOptionsTakesTheFourButtonFlags)
{
    TssQRPreviewOptions a, b;
    // Every value given to b differs from the default, so a plain member-by-member copy would show
    // up in LargeCaption and DoubleBuffered, which must keep a's own values.
    b.LoadBtn = b.SaveBtn = b.PrintBtn = b.PrintSetupBtn = false;
    b.LargeCaption = false;
    b.DoubleBuffered = true;
    a = b;
    EXPECT_FALSE(a.LoadBtn || a.SaveBtn || a.PrintBtn || a.PrintSetupBtn);
    EXPECT_TRUE(a.LargeCaption);
    EXPECT_FALSE(a.DoubleBuffered);
}

TEST(PrndlgOptions, ExportFilterBaseDescribesTheAbstractFilter)
{
    // The base filter can be created directly with just a file name; the owner is then null, and
    // the texts are placeholders for derived filters to replace.
    TssQRExportFilter f(QStringLiteral("out.x"));
    EXPECT_EQ(f.Filename, QStringLiteral("out.x"));
    EXPECT_EQ(f.Owner, nullptr);
    EXPECT_EQ(f.Description(), QStringLiteral("Abstract non-working export filter"));
    EXPECT_EQ(f.Name(), QStringLiteral("Abstract filter"));
    EXPECT_TRUE(f.FileExtension().isEmpty());
    EXPECT_EQ(f.Vendor(), QRExportVendor());
}

} // namespace
