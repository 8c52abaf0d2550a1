/*
 * Exercises the base screen TFMWGPR_001 through small descendants: key and mouse tracking,
 * activation, closing, print checks, menu ids, button locking, placement, grid helpers and PDF
 * output, then the trace and lock rows of main menu screens. Wgpr001Screens works without a
 * connection and collects refusals in Messages through the message function. Wgpr001MainMenu adds
 * a database connection, a temporary log folder and a form registered as the main menu. Hooks,
 * print state and TLK_EXEINFO are program-wide, so the fixtures and tests put them back; whatever
 * stays set reaches the next test.
 */
#include "shell/TFMWGPR_001.h"

#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "util/TDM_001.h"
#include "controls/ssStringGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "util/ssSystemInfo.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_FormControl.h"
#include "support/DbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QPointer>
#include <QStringDecoder>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#include <vector>

namespace {

// A screen as a descendant builds it: controls in the constructor, then
// DoCreate; its own activation handler counts.
class Wgpr001TestScreen : public TFMWGPR_001 {
public:
    // DoCreate comes last because FormCreate should find the controls in place. Called from this
    // constructor's body, it reaches the overrides below, and the counters already hold their
    // zeros by then.
    explicit Wgpr001TestScreen(TComponent* AOwner, bool WithF10 = false) : TFMWGPR_001(AOwner)
    {
        SetCaption(QStringLiteral("テスト画面"));
        resize(400, 200);
        edtA = new TEdit(this, this);
        edtA->SetName(QStringLiteral("edtA"));
        edtA->setGeometry(10, 10, 100, 24);
        edtB = new TEdit(this, this);
        edtB->SetName(QStringLiteral("edtB"));
        edtB->setGeometry(10, 40, 100, 24);
        btnCancel = new TButton(this, this);
        btnCancel->SetName(QStringLiteral("btnCancel"));
        btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
        btnCancel->setGeometry(10, 80, 80, 24);
        btnCancel->OnClick = [this](TObject*) { ++CancelClicks; };
        if (WithF10) {
            auto* f10 = new TButton(this, this);
            f10->SetName(QStringLiteral("btnF10"));
            f10->SetCaption(QStringLiteral("F10 終了"));
            f10->setGeometry(100, 80, 80, 24);
        }
        // Records what arrives at the field itself. Comparing it with FLastKey shows whether the
        // form swallowed a key or merely remembered it.
        edtA->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { EditKeys.push_back(Key); };
        DoCreate();
    }
    // Called here, while the object is still a full descendant; from the base destructor virtual
    // calls would no longer reach this class.
    ~Wgpr001TestScreen() override { DoDestroy(); }

    void FormCreate(TObject* Sender) override
    {
        TFMWGPR_001::FormCreate(Sender);
        ++Creates;
    }
    // Counts runs of the handler, not window activations; the difference is what the activation
    // test measures.
    void FormActivate(TObject* Sender) override
    {
        TFMWGPR_001::FormActivate(Sender);
        ++Activations;
    }

    TEdit* edtA;
    TEdit* edtB;
    TButton* btnCancel;
    int CancelClicks = 0;
    int Activations = 0;
    int Creates = 0;
    std::vector<Word> EditKeys;
};

} // namespace

// One refusal as the message function received it, for example the printing text with number 705.
struct Wgpr001Message {
    QString Text;
    int ErrorNo;
};

class Wgpr001Screens : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The lambda holds this fixture, so TearDown has to take it off before the fixture is
        // destroyed.
        TFMWGPR_001::SetMessageFunc([this](const QString& Text, int ErrorNo) { Messages.push_back({Text, ErrorNo}); });
    }
    // The functions set by tests mostly refer to locals of the test body, which are gone by now,
    // so they are dropped before the base cleans up its widgets.
    void TearDown() override
    {
        TFMWGPR_001::SetMessageFunc(nullptr);
        SetReportPrintingFunc(nullptr);
        SetPrinterNamesFunc(nullptr);
        SetPdfOpenFunc(nullptr);
        ResetPrintState();
        WidgetFixture::TearDown();
    }
    std::vector<Wgpr001Message> Messages;
};

// The count follows showings: 1 after the first, still 1 after a trip to the other window, 2 after
// Hide and a new show.
TEST_F(Wgpr001Screens, ActivationHandlerRunsOncePerShowing)
{
    Wgpr001TestScreen screen(nullptr);
    TForm other;
    other.resize(100, 100);
    EXPECT_EQ(screen.Creates, 1);

    ShowActive(&screen);
    EXPECT_EQ(screen.Activations, 1);
    // Another window (as a message box would) and back: no second run.
    ShowActive(&other);
    ShowActive(&screen);
    EXPECT_EQ(screen.Activations, 1);
    // Hidden and shown again: the handler runs once more.
    screen.Hide();
    Process();
    ShowActive(&screen);
    EXPECT_EQ(screen.Activations, 2);
    ShowActive(&other);
    ShowActive(&screen);
    EXPECT_EQ(screen.Activations, 2);
}

// Every screen asks the resource warning before it opens, with the
// threshold of the system settings ("CheckRes"): without an address-space
// limit 100 percent are free, so only a threshold above 100 warns.
TEST_F(Wgpr001Screens, EveryScreenAsksTheResourceWarningByTheProgramsThreshold)
{
    // One program-wide object shared by all screens, which is why its handler is removed at the
    // end of the test.
    TssSystemResourceWarning* w = ssSystemResourceWarning();
    std::vector<int> warned;
    w->OnWarning = [&](TObject*, std::uint16_t Free, bool& DefaultDialog) {
        warned.push_back(Free);
        DefaultDialog = false;
    };
    struct Case {
        const char* CheckRes;
        size_t Warnings;
    };
    // The comparison is strict: with 100 percent free, a threshold of 101 warns once and 100 does
    // not.
    for (const Case& c : {Case{"101", 1}, Case{"100", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.CheckRes);
        warned.clear();
        // Written before the screen is built, because the check runs during construction; the
        // screen is not shown at all here.
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("CheckRes"), QString::fromLatin1(c.CheckRes));
        Wgpr001TestScreen screen(nullptr);
        EXPECT_EQ(warned.size(), c.Warnings);
        EXPECT_EQ(w->MinFreeSystemResource(), *c.CheckRes ? QByteArray(c.CheckRes).toInt() : 10);
    }
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("CheckRes"), QString());
    // The handler refers to the local vector, and the warning object outlives this test.
    w->OnWarning = nullptr;
}

// A new showing resets the last key, a mere activation does not: 13 survives the trip to the other
// window and becomes 0 after hide and show.
TEST_F(Wgpr001Screens, ShowingClearsTheLastKeyAndComingBackKeepsIt)
{
    Wgpr001TestScreen screen(nullptr);
    TForm other;
    ShowActive(&screen);
    screen.edtA->SetFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(screen.FLastKey, 13);
    // Another window (a message box, a click elsewhere) and back.
    ShowActive(&other);
    ShowActive(&screen);
    EXPECT_EQ(screen.FLastKey, 13);
    // Shown anew.
    screen.hide();
    ShowActive(&screen);
    EXPECT_EQ(screen.FLastKey, 0);
}

TEST_F(Wgpr001Screens, LastKeyHoldsEveryKeyPressed)
{
    Wgpr001TestScreen screen(nullptr, true);
    ShowActive(&screen);
    screen.edtA->SetFocus();
    // FLastKey holds Windows virtual key codes, not Qt's: F1 is 112, so F4 is 115 and F10 is 121,
    // and a letter key has the code of its capital.
    const struct {
        int QtKey;
        Word Expected;
    } cases[] = {{Qt::Key_Return, 13}, {Qt::Key_F1, 112}, {Qt::Key_F4, 115}, {Qt::Key_F10, 121}, {Qt::Key_A, 'A'}};
    for (const auto& c : cases) {
        Key(c.QtKey);
        EXPECT_EQ(screen.FLastKey, c.Expected) << c.QtKey;
        EXPECT_EQ(screen.LastKey(), c.Expected);
    }
}

// A field left by a mouse press was not left with the key pressed before:
// its exit handler sees no last key, whichever button and whichever way the
// press arrives (through the window as the window system delivers it, or
// straight at the control). F1 stays remembered: the field left after it
// takes back its value on entering, however it is left.
TEST_F(Wgpr001Screens, AMousePressForgetsTheLastKeyBeforeTheFieldIsLeft)
{
    // ThroughWindow hands the press to the QWindow, and Qt then finds the control under it.
    // AtControl sends it to the widget directly and skips that step, so the two routes pass
    // through different event handling.
    enum Route { NoPress, ThroughWindow, AtControl };
    const struct {
        const char* Name;
        Route Way;
        int QtKey;
        Qt::MouseButton Button;
        bool DoubleClick;
        Word Expected;
    } cases[] = {
        {"Enter alone", NoPress, Qt::Key_Return, Qt::LeftButton, false, 13},
        {"left press through the window", ThroughWindow, Qt::Key_Return, Qt::LeftButton, false, 0},
        {"right press through the window", ThroughWindow, Qt::Key_Return, Qt::RightButton, false, 0},
        {"double click through the window", ThroughWindow, Qt::Key_Return, Qt::LeftButton, true, 0},
        {"left press at the control", AtControl, Qt::Key_Return, Qt::LeftButton, false, 0},
        {"F4, then a press", ThroughWindow, Qt::Key_F4, Qt::LeftButton, false, 0},
        {"F1, then a press", ThroughWindow, Qt::Key_F1, Qt::LeftButton, false, 112},
    };
    for (const auto& c : cases) {
        Wgpr001TestScreen screen(nullptr);
        // Stays empty when the exit handler did not run, which a plain 0 could not be told apart
        // from.
        std::optional<Word> seenOnExit;
        screen.edtA->OnExit = [&](TObject*) { seenOnExit = screen.FLastKey; };
        ShowActive(&screen);
        screen.edtA->SetFocus();
        Process();
        Key(c.QtKey);
        // The key itself must leave the focus in edtA and a nonzero last key behind; otherwise a
        // later 0 would prove nothing about the press.
        ASSERT_EQ(Focus(), screen.edtA) << c.Name;
        ASSERT_NE(screen.FLastKey, 0) << c.Name;
        const QPoint at = screen.edtB->rect().center();
        if (c.Way == ThroughWindow) {
            // The window route takes window coordinates, so the middle of edtB is mapped to the
            // screen; the direct route uses the control's own.
            const QPoint inWindow = screen.edtB->mapTo(&screen, at);
            if (c.DoubleClick)
                QTest::mouseDClick(screen.windowHandle(), c.Button, {}, inWindow);
            else
                QTest::mouseClick(screen.windowHandle(), c.Button, {}, inWindow);
        } else if (c.Way == AtControl) {
            QTest::mouseClick(screen.edtB, c.Button, {}, at);
        }
        Process();
        EXPECT_EQ(screen.FLastKey, c.Expected) << c.Name;
        if (c.Way != NoPress) {
            EXPECT_EQ(Focus(), screen.edtB) << c.Name;
            ASSERT_TRUE(seenOnExit.has_value()) << c.Name;
            // Checks the order, not just the result. With Enter and then a press, FLastKey goes
            // from 13 to 0 before OnExit runs; clearing it afterwards would pass the check on the
            // final value but fail here.
            EXPECT_EQ(*seenOnExit, c.Expected) << c.Name << ": what the exit handler sees";
        }
    }
}

TEST_F(Wgpr001Screens, EscPressesTheVisibleEnabledCancelButton)
{
    // A bar button (it never takes the focus) captioned the same is not
    // pressed by Esc.
    const struct {
        bool Visible;
        bool Enabled;
        bool BarButton;
        int Clicks;
    } cases[] = {{true, true, false, 1}, {true, false, false, 0}, {false, true, false, 0}, {true, true, true, 0}};
    for (const auto& c : cases) {
        Wgpr001TestScreen screen(nullptr);
        ShowActive(&screen);
        screen.edtA->SetFocus();
        // Changed after the showing, so Esc has to judge the button by its state at the moment of
        // the key.
        screen.btnCancel->setVisible(c.Visible);
        screen.btnCancel->setEnabled(c.Enabled);
        // The focus policy alone makes it a bar button; it is still visible, enabled and captioned
        // as before.
        if (c.BarButton)
            screen.btnCancel->setFocusPolicy(Qt::NoFocus);
        Key(Qt::Key_Escape);
        EXPECT_EQ(screen.CancelClicks, c.Clicks) << c.Visible << c.Enabled << c.BarButton;
        // Esc is remembered in all four cases, also when no button was pressed.
        EXPECT_EQ(screen.FLastKey, VK_ESCAPE);
        screen.Hide();
    }
}

TEST_F(Wgpr001Screens, F10IsSwallowedWithoutF10Button)
{
    for (bool withF10 : {false, true}) {
        Wgpr001TestScreen screen(nullptr, withF10);
        ShowActive(&screen);
        screen.edtA->SetFocus();
        Key(Qt::Key_F10);
        // The field sees F10 only on a screen that has the key.
        const bool seen = std::find(screen.EditKeys.begin(), screen.EditKeys.end(), VK_F10) != screen.EditKeys.end();
        EXPECT_EQ(seen, withF10);
        // Remembering does not depend on swallowing: without the F10 button the field sees
        // nothing, yet the last key is still F10.
        EXPECT_EQ(screen.FLastKey, VK_F10);
        // Ctrl+F10 is the tool bar's: never swallowed here.
        screen.EditKeys.clear();
        // EditKeys was emptied first, or the plain F10 recorded on the screen with the button
        // would satisfy this check.
        Key(Qt::Key_F10, Qt::ControlModifier);
        EXPECT_NE(std::find(screen.EditKeys.begin(), screen.EditKeys.end(), VK_F10), screen.EditKeys.end());
        screen.Hide();
    }
}

TEST_F(Wgpr001Screens, SendKeyHoldsBackTheFormsKeyHandling)
{
    Wgpr001TestScreen screen(nullptr);
    ShowActive(&screen);
    screen.edtA->SetFocus();
    Key(Qt::Key_Return);
    ASSERT_EQ(screen.FLastKey, 13);
    screen.SendKey(screen.edtA, VK_F4, TShiftState());
    // F4 would have put 115 here. The sent key reaches the field's OnKeyDown, as the next checks
    // show, but passes by the form's own bookkeeping.
    EXPECT_EQ(screen.FLastKey, 13);
    ASSERT_FALSE(screen.EditKeys.empty());
    EXPECT_EQ(screen.EditKeys.back(), VK_F4);
}

TEST_F(Wgpr001Screens, CanChangeFocusRunsTheExitChecks)
{
    Wgpr001TestScreen screen(nullptr);
    bool refuse = true;
    // Refuses in the way a field check does: by taking the focus back while it is being left.
    screen.edtA->OnExit = [&](TObject*) {
        if (refuse)
            screen.edtA->SetFocus();
    };
    ShowActive(&screen);
    screen.edtA->SetFocus();
    Process();
    ASSERT_EQ(Focus(), screen.edtA);
    // The focus is moved off the field so that OnExit runs, and the answer depends on whether the
    // handler pulled it back. With refuse set the answer is false; without it the answer is true
    // and the focus is still returned, so callers can use this purely as a check.
    EXPECT_FALSE(screen.CanChangeFocus());
    EXPECT_EQ(Focus(), screen.edtA);
    refuse = false;
    EXPECT_TRUE(screen.CanChangeFocus());
    // The focus comes back to the field it left.
    EXPECT_EQ(Focus(), screen.edtA);
}

TEST_F(Wgpr001Screens, CloseIsRefusedWhileAnOwnedReportPrints)
{
    Wgpr001TestScreen screen(nullptr);
    Wgpr001TestScreen otherScreen(nullptr);
    bool printing = true;
    // Answers by owner, so the same running report holds this screen and lets otherScreen close.
    SetReportPrintingFunc([&](TComponent* Owner) { return printing && Owner == &screen; });
    ShowActive(&screen);
    screen.Close();
    Process();
    EXPECT_TRUE(screen.isVisible());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("印刷処理中です。終了できません。"));
    EXPECT_EQ(Messages[0].ErrorNo, 705);
    // Another screen's report does not hold this one.
    ShowActive(&otherScreen);
    otherScreen.Close();
    EXPECT_FALSE(otherScreen.isVisible());
    // The function above reads this variable by reference, so the next Close sees the report as
    // finished.
    printing = false;
    screen.Close();
    EXPECT_FALSE(screen.isVisible());
    // Still the one message from the refused attempt; the two closes that went through added none.
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(Wgpr001Screens, RefusalGoesToTheErrorBoxByDefault)
{
    // Takes off the collector of the fixture so that the refusal goes down its default path.
    TFMWGPR_001::SetMessageFunc(nullptr);
    std::vector<TQBMessageRequest> boxes;
    // Answers in place of the message box, which would otherwise wait for a user.
    const auto previous = SetMessageDialogHook([&](const TQBMessageRequest& r) {
        boxes.push_back(r);
        return dmrOk;
    });
    Wgpr001TestScreen screen(nullptr);
    SetReportPrintingFunc([&](TComponent* Owner) { return Owner == &screen; });
    ShowActive(&screen);
    screen.Close();
    // Put back before the assertions, because a failing ASSERT leaves the function at once and
    // would keep a hook that refers to the local vector.
    SetMessageDialogHook(previous);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Title, QStringLiteral("エラー"));
    EXPECT_EQ(boxes[0].Text, QStringLiteral("印刷処理中です。終了できません。"));
    EXPECT_EQ(boxes[0].ErrorCode, 705);
    EXPECT_EQ(boxes[0].Kind, mtError);
    // The function refers to the local screen, so it is removed while that screen still exists.
    SetReportPrintingFunc(nullptr);
}

TEST_F(Wgpr001Screens, CheckPrintStartRefusesWithoutPrinterOrWhileAnotherPrints)
{
    Wgpr001TestScreen screen(nullptr);
    auto* source = new TDataSource(&screen);
    TFDQuery query;
    // How the output is asked for: a print on paper, a preview by the
    // check's argument, under the preview mark, into a PDF file.
    enum Road { Paper, PreviewArg, PreviewMark, Pdf };
    // The table also fixes the order of the checks. The second row has neither a printer nor a
    // free print and gets 703, so printers are looked at first. The last row has no printer
    // either, but a preview skips that check and ends at 704.
    const struct {
        QStringList Printers;
        bool OtherPrinting;
        Road Output;
        bool Refused;
        QString Text;
        int ErrorNo;
    } cases[] = {
        {{}, false, Paper, true, QStringLiteral("印刷可能なプリンタが登録されていません。"), 703},
        {{}, true, Paper, true, QStringLiteral("印刷可能なプリンタが登録されていません。"), 703},
        {{QStringLiteral("PRN1")}, true, Paper, true, QStringLiteral("他の印刷処理が行われています。"), 704},
        {{QStringLiteral("PRN1")}, false, Paper, false, QString(), 0},
        // A preview and a PDF file need no printer; another print still
        // stops them.
        {{}, false, PreviewArg, false, QString(), 0},
        {{}, false, PreviewMark, false, QString(), 0},
        {{}, false, Pdf, false, QString(), 0},
        {{}, true, PreviewArg, true, QStringLiteral("他の印刷処理が行われています。"), 704},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        Messages.clear();
        // Attached anew in each round, because an allowed start sets it to null.
        source->SetDataSet(&query);
        SetPrinterNamesFunc([&] { return c.Printers; });
        SetReportPrintingFunc([&](TComponent*) { return c.OtherPrinting; });
        // The mark lasts as long as the object does. The optional creates it for the one case that
        // needs it and lets reset end it before the next round.
        std::optional<TPreviewMark> mark;
        if (c.Output == PreviewMark)
            mark.emplace();
        // The PDF state is opened and closed around the single call, so it does not leak into the
        // following cases.
        if (c.Output == Pdf)
            BeginPdfOutputState(QStringLiteral("/tmp/unused.pdf"));
        const int result = screen.CheckPrintStart(c.Output == PreviewArg);
        if (c.Output == Pdf)
            EndPdfOutputState();
        mark.reset();
        // A nonzero result means refused.
        EXPECT_EQ(result != 0, c.Refused);
        if (c.Refused) {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].Text, c.Text);
            EXPECT_EQ(Messages[0].ErrorNo, c.ErrorNo);
            // A refused start leaves the dataset attached, so the screen keeps showing its data.
            EXPECT_EQ(source->DataSet(), &query);
        } else {
            EXPECT_TRUE(Messages.empty());
            // Allowed: the screen's data sources let go of their datasets.
            EXPECT_EQ(source->DataSet(), nullptr);
        }
    }
}

TEST_F(Wgpr001Screens, MenuIdPassesToOwnedScreensAndDataModules)
{
    Wgpr001TestScreen menuScreen(nullptr);
    menuScreen.FMenuString = QStringLiteral("A2_1");
    menuScreen.FHelpString = QStringLiteral("help01");
    // Create takes the menu and help ids over from the owning screen, so they must be set on the
    // owner beforehand.
    auto* child = TFMWGPR_001::Create<Wgpr001TestScreen>(&menuScreen);
    EXPECT_EQ(child->MenuString(), QStringLiteral("A2_1"));
    EXPECT_EQ(child->HelpString(), QStringLiteral("help01"));
    // Finds the screen that owns the given one; the outermost screen has none and gets null.
    EXPECT_EQ(TObj_FormControl::Instance().GetOwnerWGPR001(child), &menuScreen);
    EXPECT_EQ(TObj_FormControl::Instance().GetOwnerWGPR001(&menuScreen), nullptr);

    // A data module two levels below the screen, and one of no screen.
    TComponent holder(child);
    TDM_001 dm(&holder);
    // Called by hand, as nothing else creates the module here. The search climbs from dm over
    // holder, which is no screen, to child and finds A2_1 there.
    dm.DataModuleCreate(&dm);
    EXPECT_EQ(dm.MenuString(), QStringLiteral("A2_1"));
    TComponent loose;
    TDM_001 dmLoose(&loose);
    dmLoose.DataModuleCreate(&dmLoose);
    EXPECT_TRUE(dmLoose.MenuString().isEmpty());

    TComponent notAScreen;
    // It has an owner, but no screen among its owners, so the id stays empty.
    Wgpr001TestScreen orphan(&notAScreen);
    EXPECT_TRUE(orphan.MenuString().isEmpty());
}

TEST_F(Wgpr001Screens, ChangeButtonsActsOnTheOutermostPair)
{
    Wgpr001TestScreen screen(nullptr);
    auto* disabled = new TButton(&screen, &screen);
    disabled->setEnabled(false);
    ShowActive(&screen);
    screen.edtB->SetFocus();
    Process();
    screen.ChangeButtons(false);
    // Second level of nesting. The count goes 1, 2 with the two offs and 1, 0 with the two ons,
    // and the buttons come back at 0.
    screen.ChangeButtons(false);
    EXPECT_FALSE(screen.btnCancel->isEnabled());
    screen.ChangeButtons(true);
    EXPECT_FALSE(screen.btnCancel->isEnabled());
    // Moves the focus away between the calls, so that finding it in edtB afterwards shows it was
    // saved at the outermost off and restored.
    screen.edtA->SetFocus();
    screen.ChangeButtons(true);
    EXPECT_TRUE(screen.btnCancel->isEnabled());
    // A button that was off before stays off; the focus goes back.
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_EQ(Focus(), screen.edtB);
    // An unbalanced "on" does not disturb the count.
    screen.ChangeButtons(true);
    // Had the extra "on" taken the count to -1, this call would bring it just to 0 and the button
    // would stay enabled.
    screen.ChangeButtons(false);
    EXPECT_FALSE(screen.btnCancel->isEnabled());
    screen.ChangeButtons(true);
    EXPECT_TRUE(screen.btnCancel->isEnabled());
}

TEST_F(Wgpr001Screens, ExitFormAndChildRelease)
{
    Wgpr001TestScreen screen(nullptr);
    int exits = 0;
    screen.OnExitForm = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &screen);
        ++exits;
    };
    screen.DoExitForm();
    EXPECT_EQ(exits, 1);

    auto* child = new Wgpr001TestScreen(&screen);
    // Being owned is not enough: a child counts as alive from WatchChildForm until its release.
    EXPECT_FALSE(screen.IsChildAlive(child));
    screen.WatchChildForm(child);
    EXPECT_TRUE(screen.IsChildAlive(child));
    EXPECT_FALSE(screen.ReleaseChildForm(child, 0));
    // After the release the pointer serves as a value to look up; the test does not reach through
    // it any more.
    EXPECT_FALSE(screen.IsChildAlive(child));
}

TEST_F(Wgpr001Screens, CascadedScreensStayInsideTheWorkArea)
{
    Wgpr001TestScreen screen(nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TLK_EXEINFO.WinLeft = area.left() + 100;
    TLK_EXEINFO.WinTop = area.top() + 50;
    // Each placement goes 20 to the right and 20 down from the stored position, here 100 to 120
    // and 50 to 70, and stores the result so that the next screen continues from there.
    screen.PlaceCascaded();
    EXPECT_EQ(screen.x(), area.left() + 120);
    EXPECT_EQ(screen.y(), area.top() + 70);
    EXPECT_EQ(TLK_EXEINFO.WinLeft, area.left() + 120);
    // Near the corner: pushed back so the whole screen shows.
    TLK_EXEINFO.WinLeft = area.right() - 10;
    TLK_EXEINFO.WinTop = area.bottom() - 10;
    screen.PlaceCascaded();
    // QRect::right() is the last pixel inside the area, so a screen that ends flush with it has x
    // plus width one higher. The same holds for bottom().
    EXPECT_EQ(screen.x() + screen.width(), area.right() + 1);
    EXPECT_EQ(screen.y() + screen.height(), area.bottom() + 1);
    // The cascade position is program-wide, so it is set back for later tests.
    TLK_EXEINFO.WinLeft = 0;
    TLK_EXEINFO.WinTop = 0;
}

TEST_F(Wgpr001Screens, FitGridRowHeightFillsTheGridWithTagRows)
{
    TssStringGrid grid(nullptr);
    grid.resize(200, 130);
    grid.show();
    Process();
    // Tag carries the number of rows the grid should show.
    grid.Tag = 5;
    TFMWGPR_001::FitGridRowHeight(&grid);
    const int h = grid.DefaultRowHeight();
    // Each row takes its height plus one grid line. With a client height of 130 and a line of 1,
    // 130 / 5 - 1 gives 25: five rows need 130 and fit, a sixth would need 156.
    EXPECT_EQ(h, grid.ClientHeight() / 5 - grid.GridLineWidth());
    EXPECT_LE(5 * (h + grid.GridLineWidth()), grid.ClientHeight());
    EXPECT_GT(6 * (h + grid.GridLineWidth()), grid.ClientHeight());
    // No rows asked for: left alone.
    grid.Tag = 0;
    // With Tag 0 there is nothing to divide by, so an arbitrary height has to survive the call.
    grid.SetDefaultRowHeight(17);
    TFMWGPR_001::FitGridRowHeight(&grid);
    EXPECT_EQ(grid.DefaultRowHeight(), 17);
}

TEST_F(Wgpr001Screens, RowBorderRightBottomLeftInGrey)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        TCanvas canvas(&painter);
        // The right and bottom edges of a TRect lie outside it, so for 2, 2, 12, 8 the lines fall
        // on x 11 and y 7, while the left one is on x 2 itself.
        TFMWGPR_001::DrawRowBorder(&canvas, TRect(2, 2, 12, 8));
    }
    const QRgb grey = qRgb(187, 187, 187);
    EXPECT_EQ(image.pixel(11, 4), grey); // right
    EXPECT_EQ(image.pixel(6, 7), grey);  // bottom
    EXPECT_EQ(image.pixel(2, 4), grey);  // left
    EXPECT_EQ(image.pixel(6, 2), qRgb(255, 255, 255)); // no top line
    EXPECT_EQ(image.pixel(6, 4), qRgb(255, 255, 255));
}

TEST_F(Wgpr001Screens, TitleClickOnlyOnFixedRowsAndNotAfterAColumnMove)
{
    Wgpr001TestScreen screen(nullptr);
    auto* grid = new TssStringGrid(&screen, &screen);
    grid->setGeometry(10, 100, 300, 90);
    grid->SetRowCount(3);
    grid->SetColCount(2);
    ShowActive(&screen);
    // y0 is the middle of the title row and y1 the middle of the first data row.
    const int y0 = grid->DefaultRowHeight() / 2;
    const int y1 = grid->DefaultRowHeight() + grid->DefaultRowHeight() / 2;
    EXPECT_TRUE(screen.IsTitleClick(grid, 0, TShiftState(), 5, y0));
    EXPECT_FALSE(screen.IsTitleClick(grid, 0, TShiftState(), 5, y1));
    EXPECT_FALSE(screen.IsTitleClick(grid, 1, TShiftState(), 5, y0)); // right button
    screen.NoteColumnMoved();
    // The click after a column move is refused once, and asking uses the note up: the same click
    // is accepted on the next line. A caller should therefore ask once per click.
    EXPECT_FALSE(screen.IsTitleClick(grid, 0, TShiftState(), 5, y0));
    EXPECT_TRUE(screen.IsTitleClick(grid, 0, TShiftState(), 5, y0));
    screen.NoteColumnMoved();
    // The database grid's check shares that note with the string grid's, and it too clears it on
    // the first question.
    EXPECT_FALSE(screen.IsDBTitleClick(nullptr));
    EXPECT_TRUE(screen.IsDBTitleClick(nullptr));
}

TEST_F(Wgpr001Screens, IsSameAsButtonCaptionTrims)
{
    EXPECT_TRUE(TFMWGPR_001::IsSameAsButtonCaption(QStringLiteral(" 印刷開始 "), QStringLiteral("印刷開始")));
    // Blanks around the text are ignored, but the rest has to match in full; a common beginning is
    // not enough.
    EXPECT_FALSE(TFMWGPR_001::IsSameAsButtonCaption(QStringLiteral("印刷開始"), QStringLiteral("印刷")));
}

TEST_F(Wgpr001Screens, PdfBracketNamesTheFileAndOpensItOnlyWhenWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Wgpr001TestScreen screen(nullptr);
    // The slash cannot stand in a file name and becomes an underscore. With company 7 padded to
    // three digits the name is 007_売上_一覧.pdf.
    screen.SetCaption(QStringLiteral("売上/一覧"));
    std::vector<QString> opened;
    // Records the file instead of starting a viewer.
    SetPdfOpenFunc([&](const QString& f) { opened.push_back(f); });
    TLK_EXEINFO.CompanyCd = 7;

    screen.BeginPdfOutput();
    EXPECT_TRUE(IsPdfOutputMode());
    const QString own = GetPdfFileName();
    EXPECT_TRUE(own.endsWith(QStringLiteral("/007_売上_一覧.pdf"))) << own.toStdString();
    screen.EndPdfOutput();
    EXPECT_FALSE(IsPdfOutputMode());
    EXPECT_TRUE(opened.empty()); // nothing was written

    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    screen.BeginPdfOutput(file);
    EXPECT_EQ(GetPdfFileName(), file);
    QFile f(file);
    // The test writes the file itself, since no report runs here; its existence is what makes the
    // end of the bracket open it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    screen.EndPdfOutput();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], file);

    // State 1: the caller does not want the file opened.
    screen.BeginPdfOutput(file);
    // Set after the bracket has begun. The file from the round before still exists and a report
    // has been counted, so state 1 is what keeps it closed, and the number of opened files stays
    // at 1.
    SetPdfOutputState(1);
    IncPdfReportIndex();
    screen.EndPdfOutput();
    EXPECT_EQ(opened.size(), 1u);
    TLK_EXEINFO.CompanyCd = 0;
}

// ---- screens of the main menu: trace and lock row ----

class Wgpr001MainMenu : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would go on to use a connection that may not be there.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FLogDir.isValid());
        // Sends the trace to a temporary folder, so the tests read a log that holds just their own
        // lines.
        SetTraceLogFolder(FLogDir.path());
        TLK_EXEINFO.Clear();
        TLK_EXEINFO.SetComputerName(QStringLiteral("PC01"));
        TLK_EXEINFO.UserID = QStringLiteral("USER1");
        FMenu = new TForm(nullptr);
        // Screens owned by this form count as opened from the main menu; that ownership decides
        // about trace and lock row.
        TFMWGPR_001::SetMainMenuForm(FMenu);
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        // The lock rows are written through this global module, so it needs its connection before
        // the first screen is made.
        DMQB_LOCK->SetConnection(Conn());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the lock module goes before the base takes down the connection,
        // and the menu form is unregistered before it is deleted.
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        TFMWGPR_001::SetMainMenuForm(nullptr);
        delete FMenu;
        SetTraceLogFolder(QString());
        TLK_EXEINFO.Clear();
        DbFixture::TearDown();
    }
    // Counts the rows for this menu under the computer and user given in SetUp. The values are
    // bound by position, so their order has to follow the parameters in the statement.
    int LockRows(const QString& Menu)
    {
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKMENU WHERE MENU_ID = :MENU_ID AND COMPUTER_NM = :C AND USER_ID = :U"),
                            {Menu, QStringLiteral("PC01"), QStringLiteral("USER1")})
            .toInt();
    }
    QString TraceText()
    {
        QFile f(TraceLogFileName());
        // A log that was not written reads as empty text, which the check for screens that write
        // nothing relies on.
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        // The log is in the Japanese Windows code page, not UTF-8.
        QStringDecoder dec("windows-31j");
        return dec(f.readAll());
    }

    QTemporaryDir FLogDir;
    TForm* FMenu = nullptr;
};

namespace {

// A screen the menu dispatch makes: the menu id is set before creation
// finishes, as the dispatch hands it over.
class Wgpr001MenuScreen : public TFMWGPR_001 {
public:
    Wgpr001MenuScreen(TComponent* AOwner, const QString& Menu) : TFMWGPR_001(AOwner)
    {
        // Has to come before DoCreate, because the trace line and the lock row written during
        // creation carry this id.
        FMenuString = Menu;
        DoCreate();
    }
    // DoDestroy is where the end line is written and the lock row removed, so leaving a scope is
    // enough to test both.
    ~Wgpr001MenuScreen() override { DoDestroy(); }
};

} // namespace

TEST_F(Wgpr001MainMenu, TraceStartAndEndOfMainMenuScreens)
{
    TLK_EXEINFO.Edition = 2;
    {
        Wgpr001MenuScreen screen(FMenu, QStringLiteral("B1_1"));
        // Read while the screen is alive: the start line must already be in the file, the end line
        // not yet.
        const QString text = TraceText();
        EXPECT_TRUE(text.contains(QStringLiteral("Start"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("B1_1")));
        EXPECT_FALSE(text.contains(QStringLiteral("End")));
    }
    EXPECT_TRUE(TraceText().contains(QStringLiteral("End")));
    // A screen another screen owns writes nothing.
    QFile::remove(TraceLogFileName());
    {
        // The parent has no owner and so is not a main menu screen either; the empty log
        // afterwards covers both screens.
        Wgpr001MenuScreen parent(nullptr, QStringLiteral("B1_2"));
        Wgpr001MenuScreen child(&parent, QStringLiteral("B1_2"));
    }
    EXPECT_TRUE(TraceText().isEmpty());
}

TEST_F(Wgpr001MainMenu, LockRowWhileTheScreenLivesInEdition4)
{
    // The trace test runs with edition 2; the lock row is tested under 4.
    TLK_EXEINFO.Edition = 4;
    {
        Wgpr001MenuScreen screen(FMenu, QStringLiteral("A2_1"));
        EXPECT_EQ(LockRows(QStringLiteral("A2_1")), 1);
        // Differs from the first screen in having no owner: same edition, but no row for its menu
        // id.
        Wgpr001MenuScreen notOfTheMenu(nullptr, QStringLiteral("A2_2"));
        EXPECT_EQ(LockRows(QStringLiteral("A2_2")), 0);
    }
    // Both screens are destroyed at the end of the block, and the row goes with its screen.
    EXPECT_EQ(LockRows(QStringLiteral("A2_1")), 0);
}
