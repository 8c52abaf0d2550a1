/*
 * Drives the exchange dialog through its modes as a user would and checks what it shows and
 * answers. RunDialog opens it modally, records its state in a Shown while it is up, then lets the
 * test press a key or close it. The versions in the texts come from the system settings and
 * MSTPC.INI, which the test writes first, so its steps depend on their order.
 */
#include "peer/QBMSGPtoP.h"
#include "peer/QB_PtoP.h"

#include "controls/ssMsgBar.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/ModalRun.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The key goes to whichever widget has the focus, so the result also proves which button the
// dialog chose as its default.
void PressOnFocus(Qt::Key Key)
{
    QTest::keyClick(QApplication::focusWidget(), Key);
    QCoreApplication::processEvents();
}

struct Shown {
    // 13 for going on, 3 for cancelling, 0 for the close box.
    Word Result = 0;
    QString Caption;
    QString Text;
    // Stays empty when none of the four known buttons has the focus.
    QString Focus;
    bool ContinueEnabled = false;
};

Shown RunDialog(bool DspBtn, const QString& Mode, const std::function<void(TFMMSGPtoP&)>& User)
{
    TFMMSGPtoP dlg;
    Shown s;
    // The first callback runs while the dialog is open, the second opens it and stores its answer
    // once it has closed.
    RunModal(
        &dlg,
        [&] {
            s.Caption = dlg.Caption();
            const QWidget* f = QApplication::focusWidget();
            s.Focus = f == dlg.BtnCancel ? QStringLiteral("BtnCancel")
                      : f == dlg.BtnContinue ? QStringLiteral("BtnContinue")
                      : f == dlg.BtnOK       ? QStringLiteral("BtnOK")
                      : f == dlg.Btn1        ? QStringLiteral("Btn1")
                                             : QString();
            s.ContinueEnabled = dlg.BtnContinue->Enabled();
            // Takes the text from the message bar of the visible panel. With several visible the
            // last in this order would win, and with none Text stays empty.
            for (TPanel* p : {dlg.pnlPiaOld, dlg.pnlMasterOld, dlg.pnlGetSend}) {
                if (p->Visible())
                    s.Text = (p == dlg.pnlPiaOld ? dlg.msgbPIA : p == dlg.pnlMasterOld ? dlg.MsgbMst : dlg.MsgbGetSend)
                                 ->Caption();
            }
            // Must come last, since the action usually closes the dialog and the state above would
            // be gone.
            User(dlg);
        },
        [&] { s.Result = dlg.Execute(DspBtn, Mode); });
    return s;
}

} // namespace

TEST(ExchangeDialog, ModesCaptionsFocusAndResults)
{
    TLK_EXEINFO.PcRole = 0;
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DISPVERSION"), QStringLiteral("202405A"));
    ForceP2PFolder(true);
    WriteMstPcIniString(QStringLiteral("Control"), QStringLiteral("DISPVERSION"), QStringLiteral("202410B"));
    // 202410B was written for the master and 202405A for this PC, hence October B and May A.
    const QString line = QStringLiteral("　　　　マスタＰＣの版数：[2024年10月版B]　　当ピアＰＣの版数：[2024年05月版A]\r\n");

    // An old peer without the continue button: focus on "処理中止", Enter gives 3.
    Shown s = RunDialog(false, QStringLiteral("POLD"), [](TFMMSGPtoP&) { PressOnFocus(Qt::Key_Return); });
    EXPECT_EQ(s.Caption, QStringLiteral("バージョンチェック"));
    EXPECT_EQ(s.Focus, QStringLiteral("BtnCancel"));
    EXPECT_FALSE(s.ContinueEnabled);
    EXPECT_TRUE(s.Text.startsWith(QStringLiteral("当ピアＰＣメニューは旧版です。")));
    EXPECT_TRUE(s.Text.endsWith(line)) << s.Text.toStdString();
    EXPECT_EQ(s.Result, 3);

    // With DspBtn true the same mode starts on the continue button, so the same Enter now gives 13
    // instead of 3.
    s = RunDialog(true, QStringLiteral("POLD"), [](TFMMSGPtoP&) { PressOnFocus(Qt::Key_Return); });
    EXPECT_EQ(s.Focus, QStringLiteral("BtnContinue"));
    EXPECT_EQ(s.Result, 13);

    s = RunDialog(false, QStringLiteral("MOLD"), [](TFMMSGPtoP&) { PressOnFocus(Qt::Key_Return); });
    EXPECT_EQ(s.Focus, QStringLiteral("BtnOK"));
    EXPECT_TRUE(s.Text.startsWith(QStringLiteral("マスターＰＣが当ピアＰＣメニューより旧版です。")));
    EXPECT_EQ(s.Result, 13);

    s = RunDialog(false, QStringLiteral("SEND"), [](TFMMSGPtoP&) { PressOnFocus(Qt::Key_Escape); });
    EXPECT_EQ(s.Caption, QStringLiteral("送信確認"));
    EXPECT_EQ(s.Text, QStringLiteral("未送信取引データを送信します。ＯＫですか？\r\n"));
    EXPECT_EQ(s.Focus, QStringLiteral("Btn1"));
    EXPECT_EQ(s.Result, 3);

    // "GET" and any unknown mode ask for the copy; the close box answers 0.
    for (const char* mode : {"GET", "whatever"}) {
        s = RunDialog(false, QString::fromLatin1(mode), [](TFMMSGPtoP& d) { d.Close(); });
        EXPECT_EQ(s.Caption, QStringLiteral("複写確認")) << mode;
        EXPECT_EQ(s.Text, QStringLiteral("マスターＰＣからＱＢ２の最新マスターを複写します。ＯＫですか？\r\n"));
        EXPECT_EQ(s.Result, 0);
    }
    s = RunDialog(false, QStringLiteral("GET"), [](TFMMSGPtoP&) { PressOnFocus(Qt::Key_Return); });
    EXPECT_EQ(s.Result, 13);

    // An unreachable master (no MSTPC.INI): its brackets hold 年 and 月版 only.
    QDir(GetP2PFolder(true)).removeRecursively();
    EXPECT_EQ(TFMMSGPtoP::VersionLine(),
              QStringLiteral("　　　　マスタＰＣの版数：[年月版]　　当ピアＰＣの版数：[2024年05月版A]\r\n"));
    // The text is cut by position: four characters of year, up to two of month, then the suffix.
    // 20241 therefore gives month 1 without padding, and an empty version leaves just the fixed
    // characters.
    EXPECT_EQ(TFMMSGPtoP::FormatDispVersion(QStringLiteral("20241")), QStringLiteral("2024年1月版"));
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DISPVERSION"), QString());
    TLK_EXEINFO.PcRole = 2;
}
