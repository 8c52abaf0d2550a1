#include "core/TFMQBIPSLIPDATE.h"

#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "support/CoreDbFixture.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The key helpers of the widget tests, for a fixture that is a database
// fixture.
struct SlipDateKeys : WidgetFixture {
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

} // namespace

// The company of CoreDbFixture: months 60..62 are April..June 2024, the
// working date 2024-04-15.
class SlipDateDialog : public CoreDbFixture {
protected:
    QStringList Messages;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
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

    // Runs the dialog; User acts once it is active.
    int Run(TFMQBIPSLIPDATE& Dialog, int& Date, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&Dialog, User] {
            EXPECT_TRUE(WaitForWindowActive(&Dialog));
            User();
            // Whatever happened, the modal loop must end.
            if (Dialog.ModalResult() == mrNone)
                SlipDateKeys::Key(Qt::Key_Escape);
        });
        return Dialog.ExecuteSystem(Date);
    }

    // Overtypes one part of the date the way a user selects it and types.
    static void TypePart(TssEdit* Part, const QString& Text)
    {
        Part->setFocus();
        SlipDateKeys::Process();
        Part->selectAll();
        SlipDateKeys::Type(Text);
    }
    // Enter from the day part goes on to "ＯＫ", Enter there presses it.
    static void Confirm(TFMQBIPSLIPDATE& Dialog)
    {
        Dialog.idtYMD->DayEdit()->setFocus();
        SlipDateKeys::Process();
        SlipDateKeys::Key(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), Dialog.btnOK);
        SlipDateKeys::Key(Qt::Key_Return);
    }
};

TEST_F(SlipDateDialog, OpensOnTheWorkingDateAndShowsTheOpenMonths)
{
    TFMQBIPSLIPDATE dialog;
    int date = 0; // 0: the session's working date
    const int r = Run(dialog, date, [&] {
        EXPECT_EQ(dialog.idtYMD->Date()->SeirekiINT(), kWorkYmd);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("本日の日付入力"));
        EXPECT_EQ(dialog.OpenStartYmd(), 20240401);
        EXPECT_EQ(dialog.OpenEndYmd(), 20240630);
        EXPECT_EQ(dialog.lblRange->Caption(), QStringLiteral("入力できる日付：令和6年4月1日～令和6年6月30日"));
        EXPECT_EQ(dialog.lblYoubi->Caption(), QStringLiteral("（月）"));
        Confirm(dialog);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(date, kWorkYmd);
    EXPECT_TRUE(Messages.isEmpty());
}

// Dates typed into the dialog: the first and last open day pass, the days
// just outside are refused with the message while the dialog stays open.
TEST_F(SlipDateDialog, AcceptsOnlyDatesWithinTheOpenMonths)
{
    struct Case {
        const char* Month;
        const char* Day;
        int Expected; // 0: refused
    };
    const Case cases[] = {
        {"4", "1", 20240401}, {"6", "30", 20240630}, {"5", "20", 20240520},
        {"3", "31", 0},       {"7", "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Month) + "/" + c.Day);
        Messages.clear();
        TFMQBIPSLIPDATE dialog;
        int date = kWorkYmd;
        bool stayedOpen = false;
        const int r = Run(dialog, date, [&] {
            TypePart(dialog.idtYMD->MonthEdit(), QString::fromLatin1(c.Month));
            TypePart(dialog.idtYMD->DayEdit(), QString::fromLatin1(c.Day));
            Confirm(dialog);
            stayedOpen = dialog.ModalResult() == mrNone;
        });
        if (c.Expected) {
            EXPECT_EQ(r, 13);
            EXPECT_EQ(date, c.Expected);
            EXPECT_TRUE(Messages.isEmpty());
        } else {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(Messages, QStringList{QStringLiteral("無効な日付が入力されています。")});
            EXPECT_EQ(r, 3) << "closed by Esc afterwards";
            EXPECT_EQ(date, kWorkYmd) << "a refused date is not handed out";
        }
    }
}

TEST_F(SlipDateDialog, RefusedDateStaysForCorrectionAndEscCancels)
{
    TFMQBIPSLIPDATE dialog;
    int date = kWorkYmd;
    const int r = Run(dialog, date, [&] {
        TypePart(dialog.idtYMD->MonthEdit(), QStringLiteral("8"));
        Confirm(dialog);
        ASSERT_EQ(dialog.ModalResult(), mrNone);
        // The typed date is still there to be corrected.
        EXPECT_EQ(dialog.idtYMD->Date()->SeirekiINT(), 20240815);
        TypePart(dialog.idtYMD->MonthEdit(), QStringLiteral("6"));
        Confirm(dialog);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(date, 20240615);
    EXPECT_EQ(Messages.size(), 1);

    TFMQBIPSLIPDATE again;
    int kept = 20240501;
    EXPECT_EQ(Run(again, kept, [&] { SlipDateKeys::Key(Qt::Key_Escape); }), 3);
    EXPECT_EQ(kept, 20240501);
}

// A day past the month's end (June has 30 days) or an emptied part is
// refused by the date control itself on Enter: the dialog says why, the
// focus stays on the part, and the corrected date goes through.
TEST_F(SlipDateDialog, APartTheDateRefusesIsExplained)
{
    for (const char* bad : {"31", ""}) {
        SCOPED_TRACE(std::string("day \"") + bad + "\"");
        Messages.clear();
        TFMQBIPSLIPDATE dialog;
        int date = kWorkYmd;
        const int r = Run(dialog, date, [&] {
            TypePart(dialog.idtYMD->MonthEdit(), QStringLiteral("6"));
            TypePart(dialog.idtYMD->DayEdit(), QString::fromLatin1(bad));
            if (!*bad)
                SlipDateKeys::Key(Qt::Key_Backspace);
            SlipDateKeys::Key(Qt::Key_Return);
            EXPECT_EQ(Messages, QStringList{QStringLiteral("無効な日付が入力されています。")});
            EXPECT_EQ(QApplication::focusWidget(), dialog.idtYMD->DayEdit());
            EXPECT_EQ(dialog.ModalResult(), mrNone);
            TypePart(dialog.idtYMD->DayEdit(), QStringLiteral("30"));
            Confirm(dialog);
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(date, 20240630);
        EXPECT_EQ(Messages.size(), 1);
    }
}
