// The message boxes: each wrapper's title, icon kind, buttons, default and
// answer; the button word of ConfirmMessageW; the real dialog answered by
// key; the wait window out of the way while a box shows.
#include "controls/ssButtons.h"
#include "controls/ssLabel.h"
#include "shell/QBDBErrors.h"
#include "shell/QBMessage.h"
#include "shell/QBHeldMessages.h"
#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

// The hook stands in for the dialog: it records the request and returns Answer, so a wrapper can
// be tested without a window or a modal loop. Tests set Answer before the call and read Requests
// after it.
class QBMessageTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Requests.push_back(r);
            return Answer;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture and would outlive it, so it is taken out before the
        // object goes. The wait window is closed too, since a test may leave it open.
        SetMessageDialogHook({});
        SetMessageDialogShowHook({});
        CloseWaitMessage();
        WidgetFixture::TearDown();
    }
    std::vector<TQBMessageRequest> Requests;
    TssMDialogModalResult Answer = dmrOk;
};

// One row of the table: Call makes the box, Answer is what the hook returns and so what Call must
// return, and the other fields are the request expected.
struct QBMessageWrapperCase {
    const char* Name;
    std::function<TssMDialogModalResult()> Call;
    QString Title;
    TMsgDlgType Kind;
    TssMDialogBtnKinds Buttons;
    TssMDialogBtnKind Default;
    int ErrorCode;
    // Notice and information boxes have the same kind and buttons; this flag and the title tell
    // them apart.
    bool Notice;
    TssMDialogModalResult Answer;
};

TEST_F(QBMessageTest, EachWrapperAsksItsBoxAndAnswersThePressedButton)
{
    const std::vector<QBMessageWrapperCase> cases = {
        {"error", [] { return ErrorMessage(QStringLiteral("e"), {dbkOk}, dbkOk, 705); }, QStringLiteral("エラー"), mtError,
         {dbkOk}, dbkOk, 705, false, dmrOk},
        {"error defaults", [] { return ErrorMessage(QStringLiteral("e")); }, QStringLiteral("エラー"), mtError, {dbkOk},
         dbkOk, 0, false, dmrOk},
        {"warning", [] { return WarningMessage(QStringLiteral("w"), {dbkOk, dbkCancel}, dbkCancel); },
         QStringLiteral("警告"), mtWarning, {dbkOk, dbkCancel}, dbkCancel, 0, false, dmrCancel},
        {"info", [] { return InfoMessage(QStringLiteral("i")); }, QStringLiteral("情報"), mtInformation, {dbkOk}, dbkOk,
         0, false, dmrOk},
        {"confirm yes/no", [] { return ConfirmMessage(QStringLiteral("c"), {dbkYes, dbkNo}, dbkNo); },
         QStringLiteral("確認"), mtConfirmation, {dbkYes, dbkNo}, dbkNo, 0, false, dmrNo},
        {"confirm yes", [] { return ConfirmMessage(QStringLiteral("c"), {dbkYes, dbkNo}, dbkYes); },
         QStringLiteral("確認"), mtConfirmation, {dbkYes, dbkNo}, dbkYes, 0, false, dmrYes},
        {"abort/continue", [] { return ConfirmMessage(QStringLiteral("c"), {dbkAbort, dbkContinue}, dbkContinue); },
         QStringLiteral("確認"), mtConfirmation, {dbkAbort, dbkContinue}, dbkContinue, 0, false, dmrContinue},
        {"notice", [] { return NoticeMessage(QStringLiteral("n")); }, QStringLiteral("お知らせ"), mtInformation, {dbkOk},
         dbkOk, 0, true, dmrOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied for each case so that exactly one request per call can be checked.
        Requests.clear();
        Answer = c.Answer;
        EXPECT_EQ(c.Call(), c.Answer);
        // Fatal on purpose, since front() on an empty vector is undefined.
        ASSERT_EQ(Requests.size(), 1u);
        const TQBMessageRequest& r = Requests.front();
        EXPECT_EQ(r.Title, c.Title);
        EXPECT_EQ(r.Kind, c.Kind);
        EXPECT_EQ(r.Buttons, c.Buttons);
        EXPECT_EQ(r.DefaultButton, c.Default);
        EXPECT_EQ(r.ErrorCode, c.ErrorCode);
        EXPECT_EQ(r.Notice, c.Notice);
        EXPECT_EQ(r.SystemName, QStringLiteral("QB2"));
    }
}

TEST_F(QBMessageTest, ResultsHaveTheSystemsValues)
{
    // These are the numbers of IDOK, IDCANCEL, IDYES, IDNO and IDCONTINUE in the Windows message
    // box, so code that compares plain integers keeps working.
    EXPECT_EQ(int(dmrOk), 1);
    EXPECT_EQ(int(dmrCancel), 2);
    EXPECT_EQ(int(dmrYes), 6);
    EXPECT_EQ(int(dmrNo), 7);
    EXPECT_EQ(int(dmrContinue), 11);
}

TEST_F(QBMessageTest, ConfirmMessageWReadsTheButtonWordAndTheDefaultOrdinal)
{
    struct Case {
        Word Buttons;
        Word Default;
        TssMDialogBtnKinds Kinds;
        TssMDialogBtnKind Kind;
    };
    // In the button word bit 0 is Yes, bit 1 OK, bit 2 No and bit 3 Cancel: 5 = 1 + 4 gives Yes
    // and No, 10 = 2 + 8 gives OK and Cancel. The default is the bit's number and not its value,
    // so 2 means No.
    const std::vector<Case> cases = {
        {2, 1, {dbkOk}, dbkOk},
        {5, 0, {dbkYes, dbkNo}, dbkYes},
        {5, 2, {dbkYes, dbkNo}, dbkNo},
        {10, 1, {dbkOk, dbkCancel}, dbkOk},
        {10, 3, {dbkOk, dbkCancel}, dbkCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Buttons);
        Requests.clear();
        Answer = dmrOk;
        EXPECT_EQ(ConfirmMessageW(QStringLiteral("w"), c.Buttons, c.Default), dmrOk);
        ASSERT_EQ(Requests.size(), 1u);
        EXPECT_EQ(Requests[0].Title, QStringLiteral("確認"));
        EXPECT_EQ(Requests[0].Kind, mtConfirmation);
        EXPECT_EQ(Requests[0].Buttons, c.Kinds);
        EXPECT_EQ(Requests[0].DefaultButton, c.Kind);
        // The set turns back into the same word, so no bit is lost or added on the way.
        EXPECT_EQ(BtnKindsFromWord(c.Buttons).Bits(), c.Buttons);
    }
    // An ordinal that names no button falls back to OK.
    EXPECT_EQ(BtnKindFromOrdinal(99), dbkOk);
}

TEST_F(QBMessageTest, EditionFourShowsItsOwnSystemName)
{
    const int saved = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 4;
    ErrorMessage(QStringLiteral("e"), {dbkOk}, dbkOk, 3);
    // Edition is global, so it is restored before the ASSERT, which could leave the test early.
    TLK_EXEINFO.Edition = saved;
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].SystemName, QStringLiteral("QB4"));
}

// A hold keeps the telling boxes (one OK button, and the data layer's
// error box) back until it is released and shows them in their order; a
// question is asked at once; a hold inside another hands its boxes to the
// outer one.
TEST_F(QBMessageTest, AHoldShowsItsTellingBoxesOnReleaseAndAsksQuestionsAtOnce)
{
    QStringList dbBoxes;
    // The data layer's box does not pass through the dialog hook. This replacement also adds its
    // text to Requests, so both kinds of box appear in one order.
    const auto oldBox = SetQBErrorBoxFunc([&dbBoxes, this](const QString& Msg) {
        dbBoxes << Msg;
        TQBMessageRequest r;
        r.Text = Msg;
        Requests.push_back(r);
    });
    auto texts = [this] {
        QStringList t;
        for (const auto& r : Requests)
            t << r.Text;
        return t;
    };
    {
        TQBHeldMessages outer;
        // A held box returns OK at once, so the caller runs on before the user has seen the text.
        EXPECT_EQ(ErrorMessage(QStringLiteral("e1"), {dbkOk}, dbkOk, 703), dmrOk);
        // A No that comes back from the question proves that it was really asked and not answered
        // by the hold.
        Answer = dmrNo;
        EXPECT_EQ(ConfirmMessage(QStringLiteral("q"), {dbkYes, dbkNo}, dbkYes), dmrNo);
        {
            TQBHeldMessages inner;
            InfoMessage(QStringLiteral("i1"));
            QBErrorBox(QStringLiteral("db1"));
        }
        EXPECT_EQ(texts(), QStringList({QStringLiteral("q")}));
        // One box of its own and the two the inner hold handed over when its scope ended.
        EXPECT_EQ(outer.Count(), 3);
        Answer = dmrOk;
        outer.Release();
        EXPECT_EQ(texts(), QStringList({QStringLiteral("q"), QStringLiteral("e1"), QStringLiteral("i1"),
                                        QStringLiteral("db1")}));
        // The question is request 0. The held boxes follow with their own error code and kind, so
        // more than the text is kept.
        EXPECT_EQ(Requests[1].ErrorCode, 703);
        EXPECT_EQ(Requests[1].Kind, mtError);
        EXPECT_EQ(Requests[2].Kind, mtInformation);
        // Released, the hold keeps nothing back.
        WarningMessage(QStringLiteral("w"));
        // The hold object still exists here, but after Release it lets boxes through directly.
        EXPECT_EQ(texts().last(), QStringLiteral("w"));
    }
    EXPECT_EQ(dbBoxes, QStringList({QStringLiteral("db1")}));
    // The box function is global, and the current one captures locals of this test, so the old one
    // has to go back in.
    SetQBErrorBoxFunc(oldBox);
}

TEST_F(QBMessageTest, WaitWindowIsHiddenWhileABoxShowsAndBackAfter)
{
    ShowWaitMessage(nullptr, QStringLiteral("伝票"), QStringLiteral("伝票更新中"));
    ASSERT_NE(WaitMessageWindow(), nullptr);
    ASSERT_TRUE(WaitMessageWindow()->isVisible());
    // Starts as true, so the check fails as well if the hook never runs.
    bool visibleDuringBox = true;
    SetMessageDialogHook([&](const TQBMessageRequest&) {
        visibleDuringBox = WaitMessageWindow()->isVisible();
        return dmrOk;
    });
    ErrorMessage(QStringLiteral("x"), {dbkOk}, dbkOk, 1);
    EXPECT_FALSE(visibleDuringBox);
    EXPECT_TRUE(WaitMessageWindow()->isVisible());

    // A box that raises still gives the window back.
    SetMessageDialogHook([](const TQBMessageRequest&) -> TssMDialogModalResult { throw std::runtime_error("box"); });
    EXPECT_THROW(InfoMessage(QStringLiteral("x")), std::runtime_error);
    EXPECT_TRUE(WaitMessageWindow()->isVisible());

    // A window closed while the box showed stays closed.
    SetMessageDialogHook([](const TQBMessageRequest&) {
        // After this call the window is gone, so the code that follows the box must not assume
        // that the window it hid still exists.
        CloseWaitMessage();
        return dmrOk;
    });
    InfoMessage(QStringLiteral("x"));
    EXPECT_EQ(WaitMessageWindow(), nullptr);
}

// The real dialog: the test presses its keys once it shows.
class QBMessageRealDialogTest : public QBMessageTest {
protected:
    // Clears the recording hook instead of setting one, so the wrappers open the real dialog.
    void SetUp() override { SetMessageDialogHook({}); }

    // Runs Action on the dialog form once its modal loop runs; records the
    // captions of the dialog first.
    void PressWhenShown(std::function<void(TfmMDialog*)> Action)
    {
        SetMessageDialogShowHook([this, Action](TfmMDialog* d) {
            // The box call blocks until the dialog closes, so the keys must come from inside its
            // modal loop. A zero timer fires once that loop runs, and with the dialog as its
            // context it is dropped if the dialog goes first.
            QTimer::singleShot(0, d, [this, d, Action] {
                // Copied here because the tests read these values only after the box call has
                // returned.
                Title = d->Caption();
                SubMsg = d->SubMsg();
                Msg = d->Msg();
                Captions.clear();
                // This order fixes the indexes the tests use: 0 Yes, 1 OK, 2 No, 3 Cancel. A
                // button the box lacks gives an empty string.
                for (TssMDialogBtnKind k : {dbkYes, dbkOk, dbkNo, dbkCancel})
                    Captions.push_back(d->Button(k) ? d->Button(k)->Caption() : QString());
                IconShown = d->IconImage() != nullptr;
                Action(d);
            });
            // A key that went astray must not leave the test waiting: the
            // box then ends with an answer no button gives.
            QTimer::singleShot(10000, d, [d] { d->SetModalResult(mrIgnore); });
        });
    }
    QString Title, SubMsg, Msg;
    std::vector<QString> Captions;
    bool IconShown = false;
};

TEST_F(QBMessageRealDialogTest, YesByKeyAnswersSixWithTheSystemsCaptions)
{
    PressWhenShown([](TfmMDialog* d) {
        QApplication::setActiveWindow(d);
        // The default button has the focus: Enter presses it.
        ASSERT_EQ(Focus(), d->Button(dbkYes));
        Key(Qt::Key_Return);
    });
    const TssMDialogModalResult r = ConfirmMessage(QStringLiteral("削除しますか？"), {dbkYes, dbkNo}, dbkYes);
    EXPECT_EQ(r, dmrYes);
    EXPECT_EQ(int(r), 6);
    EXPECT_EQ(Title, QStringLiteral("確認"));
    EXPECT_EQ(Msg, QStringLiteral("削除しますか？"));
    EXPECT_EQ(Captions[0], QStringLiteral("はい(&Y)"));
    EXPECT_EQ(Captions[1], QString());
    EXPECT_EQ(Captions[2], QStringLiteral("いいえ(&N)"));
    EXPECT_TRUE(IconShown);
    // Without an error number only the system name.
    EXPECT_EQ(SubMsg, QStringLiteral("[QB2]"));
}

TEST_F(QBMessageRealDialogTest, YesByItsAcceleratorWhileNoHasTheFocus)
{
    PressWhenShown([](TfmMDialog* d) {
        QApplication::setActiveWindow(d);
        // The key goes to the No button, which is the default here (ordinal 2). Alt+Y must still
        // reach Yes, through the &Y in its caption.
        Key(Qt::Key_Y, Qt::AltModifier, d->Button(dbkNo));
    });
    EXPECT_EQ(ConfirmMessageW(QStringLiteral("q"), 5, 2), dmrYes);
}

TEST_F(QBMessageRealDialogTest, NoByF9AnswersSeven)
{
    // F9 means No wherever the focus is: the key is sent to the Yes button, which is also the
    // default.
    PressWhenShown([](TfmMDialog* d) { Key(Qt::Key_F9, Qt::NoModifier, d->Button(dbkYes)); });
    EXPECT_EQ(ConfirmMessageW(QStringLiteral("q"), 5, 0), dmrNo);
}

TEST_F(QBMessageRealDialogTest, ErrorNumberIsShownBesideTheSystemName)
{
    PressWhenShown([](TfmMDialog* d) { Key(Qt::Key_Return, Qt::NoModifier, d->Button(dbkOk)); });
    EXPECT_EQ(ErrorMessage(QStringLiteral("印刷処理中です。終了できません。"), {dbkOk}, dbkOk, 705), dmrOk);
    EXPECT_EQ(Title, QStringLiteral("エラー"));
    // The error number is padded to four digits, so 705 appears as 0705.
    EXPECT_EQ(SubMsg, QStringLiteral("[QB2] エラーコード：0705"));
    EXPECT_EQ(Captions[1], QStringLiteral("OK"));
}

TEST_F(QBMessageRealDialogTest, CancelByKeyAnswersTwo)
{
    PressWhenShown([](TfmMDialog* d) { Key(Qt::Key_Return, Qt::NoModifier, d->Button(dbkCancel)); });
    // Cancel is made the default and Enter is sent to it, so the answer differs from the OK that a
    // one-button box would give.
    EXPECT_EQ(ConfirmMessage(QStringLiteral("q"), {dbkOk, dbkCancel}, dbkCancel), dmrCancel);
    EXPECT_EQ(Captions[3], QStringLiteral("ｷｬﾝｾﾙ"));
}

TEST_F(QBMessageRealDialogTest, WaitWindowIsHiddenBehindTheRealDialog)
{
    ShowWaitMessage(nullptr, QStringLiteral("c"), QStringLiteral("m"));
    bool visible = true;
    PressWhenShown([&visible](TfmMDialog* d) {
        // Read inside the dialog's own loop, so this checks the hiding with a window really on
        // screen and not just around the hook.
        visible = WaitMessageWindow()->isVisible();
        Key(Qt::Key_Return, Qt::NoModifier, d->Button(dbkOk));
    });
    InfoMessage(QStringLiteral("i"));
    EXPECT_FALSE(visible);
    EXPECT_TRUE(WaitMessageWindow()->isVisible());
}

} // namespace
