// The invoiced-period choice dialogs, driven offscreen the way a user does:
// the choices, the cancel, the messages with and without a row number.
#include "slips/TFMQBMsgCheckBil.h"
#include "slips/TFMQBMsgCheckBil2.h"

#include "controls/ssMsgBar.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <QTimer>
#include <functional>

struct MsgCheckBilKeys : WidgetFixture {
    using WidgetFixture::Key;
    using WidgetFixture::Process;
};

class MsgCheckBilDialogs : public CoreDbFixture {
protected:
    QStringList Messages;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (5, :N)"), {QStringLiteral("山田商店")});
        SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            return dmrOk;
        });
    }
    void TearDown() override
    {
        SetMessageDialogHook({});
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        CoreDbFixture::TearDown();
    }
    // User acts once the dialog is active; the modal loop ends in any case.
    template <class D>
    static void Act(D& Dialog, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&Dialog, User] {
            EXPECT_TRUE(WaitForWindowActive(&Dialog));
            MsgCheckBilKeys::Process();
            User();
            if (Dialog.ModalResult() == mrNone)
                Dialog.btnCancel->Click();
        });
    }
};

// Two-way dialog: each button answers its pattern; cancel (button or Esc)
// answers 0 and leaves the caller's pattern alone.
TEST_F(MsgCheckBilDialogs, TwoWayChoicesAndCancel)
{
    const struct {
        const char* Name;
        int Ret;
        int Pattern;
    } Cases[] = {{"btnChange", 13, 1}, {"btnNext", 13, 2}, {"btnCancel", 0, 99}, {"escape", 0, 99}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TFMQBMsgCheckBil D;
        int pattern = 99;
        Act(D, [&] {
            if (QString::fromLatin1(C.Name) == QLatin1String("escape"))
                MsgCheckBilKeys::Key(Qt::Key_Escape);
            else
                (QString::fromLatin1(C.Name) == QLatin1String("btnChange") ? D.btnChange
                 : QString::fromLatin1(C.Name) == QLatin1String("btnNext") ? D.btnNext
                                                                           : D.btnCancel)
                    ->Click();
        });
        EXPECT_EQ(D.Execute1(QStringLiteral("UR"), 20240415, 5, pattern), C.Ret);
        EXPECT_EQ(pattern, C.Pattern);
    }
}

// The label before the era date follows the mode; Execute2 names the
// customer and the row, Execute1 names no row.
TEST_F(MsgCheckBilDialogs, TwoWayMessages)
{
    TFMQBMsgCheckBil D;
    int pattern = 0;
    QString msg;
    Act(D, [&] { msg = D.MessageText(); });
    D.Execute1(QStringLiteral("UR"), 20240415, 5, pattern);
    EXPECT_EQ(msg, QStringLiteral("納品日：令和 6年 4月15日分の請求書が出力済みです。\n処理を選択してください。"));
    EXPECT_EQ(D.btnChange->Caption(), QStringLiteral("請求書を差し替え"));

    Act(D, [&] { msg = D.MessageText(); });
    D.Execute2(QStringLiteral("NY"), 20240415, 5, 3, pattern);
    EXPECT_EQ(msg, QStringLiteral("請求先：山田商店\n入金日：令和 6年 4月15日分の請求書が出力済みです。\n\n"
                                  "3行目の入金伝票の処理を選択してください。"));
    EXPECT_EQ(D.FGyoNo, 3);
    Act(D, [&] { msg = D.MessageText(); });
    D.Execute1(QStringLiteral("NY"), 20240415, 5, pattern);
    EXPECT_FALSE(msg.contains(QStringLiteral("行目")));
    EXPECT_EQ(D.FGyoNo, 0);
}

// Three-way dialog: confirmed at once it answers the preselected next
// invoice; the other answers by their radio buttons; cancel answers 0.
TEST_F(MsgCheckBilDialogs, ThreeWayChoices)
{
    const struct {
        const char* Radio;
        int Ret;
        int Pattern;
    } Cases[] = {{"", 13, 2}, {"rbtChange", 13, 1}, {"rbtOld", 13, 3}, {"cancel", 0, 99}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Radio);
        TFMQBMsgCheckBil2 D;
        int pattern = 99;
        Act(D, [&] {
            EXPECT_EQ(QApplication::focusWidget(), D.rbtNext);
            const QString r = QString::fromLatin1(C.Radio);
            if (r == QLatin1String("cancel"))
                return;
            if (!r.isEmpty())
                (r == QLatin1String("rbtOld") ? D.rbtOld : D.rbtChange)->SetChecked(true);
            D.btnOK->Click();
        });
        EXPECT_EQ(D.Execute1(QStringLiteral("UR"), 20240415, 20240430, 20240531, 5, pattern), C.Ret);
        EXPECT_EQ(pattern, C.Pattern);
    }
}

// Texts of the three-way dialog: the row head of Execute2, the group caption
// by mode, the last invoice's date on its choice.
TEST_F(MsgCheckBilDialogs, ThreeWayTexts)
{
    TFMQBMsgCheckBil2 D;
    int pattern = 0;
    QString msg, group, change;
    Act(D, [&] {
        msg = D.MessageText();
        group = D.SelectCaption();
        change = D.rbtChange->Caption();
    });
    D.Execute2(QStringLiteral("NY"), 20240415, 20240430, 20240531, 5, 3, pattern);
    EXPECT_EQ(msg, QStringLiteral("3行目の入金伝票\n請求先：山田商店\n\n当得意先については、入金日：令和 6年 4月15日以降で\n"
                                  "請求書を複数回出力済みです。\nついては、次のいずれかを選択してください。"));
    EXPECT_EQ(group, QStringLiteral("当該入金伝票の請求処理"));
    EXPECT_EQ(change, QStringLiteral("前回（令和 6年 5月31日）分の請求書に印刷する"));

    Act(D, [&] { group = D.SelectCaption(); msg = D.MessageText(); });
    D.Execute1(QStringLiteral("UR"), 20240415, 20240430, 20240531, 5, pattern);
    EXPECT_EQ(group, QStringLiteral("当該売上伝票の請求処理"));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("請求先：山田商店")));
}

// The three answers stand in a framed group titled by the slip's kind, the
// frame holding the answers and their explanations.
TEST_F(MsgCheckBilDialogs, ThreeWayAnswersStandInATitledGroupBox)
{
    TFMQBMsgCheckBil2 D;
    int pattern = 0;
    QString title;
    bool holdsAnswers = false;
    Act(D, [&] {
        auto* group = D.findChild<QGroupBox*>(QStringLiteral("grbSelect"));
        if (!group)
            return;
        title = group->title();
        holdsAnswers = group->isAncestorOf(D.rbtOld) && group->isAncestorOf(D.rbtChange)
                       && group->isAncestorOf(D.rbtNext) && group->isAncestorOf(D.msgOld)
                       && group->isAncestorOf(D.msgChange);
    });
    D.Execute1(QStringLiteral("UR"), 20240415, 20240430, 20240531, 5, pattern);
    EXPECT_EQ(title, QStringLiteral("当該売上伝票の請求処理"));
    EXPECT_TRUE(holdsAnswers);
}

// With no answer checked "ＯＫ" is refused with the group's caption and the
// dialog stays open; F1 on "ＯＫ" goes back to the checked answer.
TEST_F(MsgCheckBilDialogs, ThreeWayRefusesNoChoiceAndF1GoesToTheAnswer)
{
    TFMQBMsgCheckBil2 D;
    int pattern = 7;
    bool stayed = false;
    QWidget* afterF1 = nullptr;
    Act(D, [&] {
        D.rbtChange->SetChecked(true);
        D.btnOK->setFocus();
        MsgCheckBilKeys::Process();
        MsgCheckBilKeys::Key(Qt::Key_F1);
        afterF1 = QApplication::focusWidget();
        for (TRadioButton* r : {D.rbtOld, D.rbtChange, D.rbtNext}) {
            r->setAutoExclusive(false);
            r->SetChecked(false);
        }
        D.btnOK->Click();
        MsgCheckBilKeys::Process();
        stayed = D.ModalResult() == mrNone;
    });
    EXPECT_EQ(D.Execute1(QStringLiteral("UR"), 20240415, 20240430, 20240531, 5, pattern), 0);
    EXPECT_EQ(afterF1, D.rbtChange);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("当該売上伝票の請求処理を選択してください。")});
    EXPECT_EQ(pattern, 7);
}

// Enter walks on from each control, the buttons included, and presses
// none of them: the answer is confirmed by a click.
TEST_F(MsgCheckBilDialogs, ThreeWayEnterMovesOnWithoutPressing)
{
    TFMQBMsgCheckBil2 D;
    int pattern = 7;
    QWidget* afterRadio = nullptr;
    QWidget* afterOk = nullptr;
    bool openAfterOk = false;
    bool openAfterCancel = false;
    Act(D, [&] {
        MsgCheckBilKeys::Key(Qt::Key_Return);
        afterRadio = QApplication::focusWidget();
        D.btnOK->setFocus();
        MsgCheckBilKeys::Process();
        MsgCheckBilKeys::Key(Qt::Key_Return);
        afterOk = QApplication::focusWidget();
        openAfterOk = D.ModalResult() == mrNone;
        D.btnCancel->setFocus();
        MsgCheckBilKeys::Process();
        MsgCheckBilKeys::Key(Qt::Key_Return);
        openAfterCancel = D.ModalResult() == mrNone;
        D.btnOK->Click();
    });
    EXPECT_EQ(D.Execute1(QStringLiteral("UR"), 20240415, 20240430, 20240531, 5, pattern), 13);
    EXPECT_EQ(afterRadio, D.btnOK);
    EXPECT_EQ(afterOk, D.btnCancel);
    EXPECT_TRUE(openAfterOk);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(pattern, 2);
}
