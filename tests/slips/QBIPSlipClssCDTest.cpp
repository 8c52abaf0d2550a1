// The department of a receipt or payment row: an emptied code is no
// department (999), a typed 999 is refused, a department hidden from the
// user's group only when it is already the row's, and F1 answers 112; the
// dialog stands beside the edit it follows, on the screen.
#include "slips/QBIPSlipClssCD.h"

#include "TDMQBPRMSLIP_Fixture.h"
#include "controls/ssEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "support/KeyCaps.h"
#include "support/WidgetFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

struct ClssKeys : WidgetFixture {
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class ClssDialog : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        for (int c : {0, 4, 8}) {
            Row("QB_CLSSMSTR", {{"CLSS_CD", c}, {"CLSS_NM", QStringLiteral("部門%1").arg(c)}});
            if (c != 8)
                Row("QB_CLSSLINK", {{"CLSS_CD", c}, {"LINK_CD", -1}});
        }
    }
    // Types Text into the code and presses Enter; answers the dialog's result.
    Word Type(int Present, const QString& Text, TSlipRcv_Rec& Rec, bool F1 = false)
    {
        TFMQBIPSlipClssCD d;
        Rec.CLSS_CD = Present;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            d.edtClssCD->selectAll();
            if (F1) {
                ClssKeys::Key(Qt::Key_F1, Qt::NoModifier, d.edtClssCD);
            } else {
                if (Text.isEmpty())
                    d.edtClssCD->SetText(QString());
                else
                    ClssKeys::Type(Text, d.edtClssCD);
                ClssKeys::Key(Qt::Key_Return, Qt::NoModifier, d.edtClssCD);
            }
            ClssKeys::Process();
            if (d.isVisible()) {
                Refused = d.RetKey == 0;
                d.Close();
            }
        });
        Refused = false;
        return d.Execute(QStringLiteral("T"), QPoint(), M, Rec);
    }
    bool Refused = false;
};

TEST_F(ClssDialog, CodeRules)
{
    struct Case {
        int Present;
        const char* Typed;
        Word Result;
        int Clss;
    } cases[] = {{4, "", 13, 999}, {4, "999", 0, 4}, {4, "0", 13, 0}, {999, "4", 13, 4},
                 {4, "8", 0, 4},   {8, "8", 13, 8},  {4, "5", 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " over " + std::to_string(c.Present));
        TSlipRcv_Rec rec{};
        const Word r = Type(c.Present, QString::fromLatin1(c.Typed), rec);
        EXPECT_EQ(r, c.Result);
        EXPECT_EQ(Refused, c.Result != 13) << "a refused code keeps the dialog open";
        EXPECT_EQ(rec.CLSS_CD, c.Clss);
    }
    TSlipRcv_Rec rec{};
    EXPECT_EQ(Type(4, QString(), rec, true), 112);
    EXPECT_EQ(rec.CLSS_CD, 4);
}

// The code's panel takes the control set's active colour while the code is
// edited, and white again when it is left.
TEST_F(ClssDialog, CodePanelTakesTheActiveEditColour)
{
    TssUIConfig* ui = TssUIConfig::GetInstance();
    const TColor before = ui->ActiveEditBackColor();
    ui->SetActiveEditBackColor(RGB(10, 20, 30));
    TFMQBIPSlipClssCD d;
    TSlipRcv_Rec rec{};
    rec.CLSS_CD = 4;
    TColor whileEdited = clWhite;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        ClssKeys::Process();
        whileEdited = d.pnlClssCD->Color();
        ClssKeys::Key(Qt::Key_Return, Qt::NoModifier, d.edtClssCD);
        ClssKeys::Process();
        if (d.isVisible())
            d.Close();
    });
    const Word r = d.Execute(QStringLiteral("T"), QPoint(), M, rec);
    ui->SetActiveEditBackColor(before);
    EXPECT_EQ(r, 13);
    EXPECT_EQ(whileEdited, RGB(10, 20, 30));
    EXPECT_EQ(d.pnlClssCD->Color(), clWhite);
}

// The dialog stands beside the edit the department follows: left of it,
// its code level with it, so the amount stays in sight; near the screen's
// edge it is kept on the screen.
TEST_F(ClssDialog, StandsLeftOfTheCallingEditOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint At;
        bool Beside;
    };
    const Case cases[] = {
        {screen.topLeft() + QPoint(screen.width() - 100, screen.height() / 2), true},
        {screen.topLeft() + QPoint(40, screen.height() - 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.At.x()) + "," + std::to_string(c.At.y()));
        TFMQBIPSlipClssCD d;
        TSlipRcv_Rec rec{};
        rec.CLSS_CD = 4;
        QRect frame;
        QPoint code, ref;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            ClssKeys::Process();
            frame = d.frameGeometry();
            code = d.edtClssCD->mapToGlobal(QPoint(0, 0));
            ref = d.pnlClssCD->mapToGlobal(
                QPoint(4 * (d.edtClssCD->x() + d.edtClssCD->width()), d.edtClssCD->y()));
            ClssKeys::Key(Qt::Key_F1, Qt::NoModifier, d.edtClssCD);
            ClssKeys::Process();
        });
        EXPECT_EQ(d.Execute(QStringLiteral("T"), c.At, M, rec), 112);
        EXPECT_TRUE(screen.contains(frame)) << "on the screen";
        if (c.Beside) {
            EXPECT_EQ(ref, c.At) << "the code edit's reference point on the calling edit";
            EXPECT_EQ(code.y(), c.At.y()) << "the code level with the calling edit";
        }
    }
}

// 前項目 and 一覧 are pressed by F1 and F2: both buttons name their key, and
// their captions show whole beside it.
TEST_F(ClssDialog, TheButtonsNameTheirKeys)
{
    TFMQBIPSlipClssCD d;
    ExpectKeysShown(&d);
    for (TssButton* b : {d.btnF1, d.btnF2})
        EXPECT_TRUE(CaptionFitsButton(b)) << b->Caption().toStdString();
}
