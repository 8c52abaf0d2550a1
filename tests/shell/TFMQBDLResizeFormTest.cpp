// The size dialog of the main menu: 13 only when a new size or font was
// stored, with FScale holding the size.
#include "controls/ssButtons.h"
#include "controls/ssFormBase.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMQBDLResizeForm.h"
#include "support/WidgetFixture.h"

#include <QTimer>

// Each test drives the dialog through its real controls, then compares the word Execute returns,
// FScale and the settings read back by ReadSystemIni. SetUp pins the screen to 1920 by 1080 and
// stores scale 1024 with bold off, so it is known which choice counts as a change. RunDialog
// queues the test's clicks before Execute blocks, and those clicks have to end the dialog or
// Execute does not return.
class TFMQBDLResizeFormTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        TssScreenInfo::SetOverride(1920, 1080);
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale"), QStringLiteral("1024"));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Font.FsBold"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        TssScreenInfo::ClearOverride();
        WidgetFixture::TearDown();
    }
    // Runs Execute; Act runs once the dialog is up.
    static Word RunDialog(TFMQBDLResizeForm& Dlg, const std::function<void()>& Act)
    {
        // Has to be queued before Execute, whose event loop fires it. The lambda may hold
        // references because Execute runs inside this frame.
        QTimer::singleShot(0, &Dlg, [&] {
            Process();
            Act();
        });
        return Dlg.Execute();
    }
};

TEST_F(TFMQBDLResizeFormTest, NewScaleIsStoredAndAnswered13)
{
    TFMQBDLResizeForm dlg;
    const Word ret = RunDialog(dlg, [&] {
        EXPECT_TRUE(dlg.rabSize1024->Checked());
        dlg.rabSize1280->SetChecked(true);
        dlg.btnOK->Click();
    });
    EXPECT_EQ(ret, 13);
    EXPECT_EQ(dlg.FScale, 1280);
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale")), QStringLiteral("1280"));
}

TEST_F(TFMQBDLResizeFormTest, UnchangedOrCancelledAnswers3AndStoresNothing)
{
    {
        TFMQBDLResizeForm dlg;
        // OK with nothing changed gives the same answer as Cancel.
        EXPECT_EQ(RunDialog(dlg, [&] { dlg.btnOK->Click(); }), 3);
    }
    {
        TFMQBDLResizeForm dlg;
        const Word ret = RunDialog(dlg, [&] {
            dlg.rabSize1536->SetChecked(true);
            dlg.chkBold->SetChecked(true);
            dlg.btnCancel->Click();
        });
        EXPECT_EQ(ret, 3);
    }
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale")), QStringLiteral("1024"));
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Font.FsBold")), QStringLiteral("0"));
}

TEST_F(TFMQBDLResizeFormTest, BoldAloneIsANewFontAndWideSizesNeedAWideScreen)
{
    // Replaces the wide screen of SetUp before the dialog is built: 1280 just fits, 1536 does not.
    TssScreenInfo::SetOverride(1280, 1024);
    TFMQBDLResizeForm dlg;
    const Word ret = RunDialog(dlg, [&] {
        EXPECT_TRUE(dlg.rabSize1280->isEnabled());
        EXPECT_FALSE(dlg.rabSize1536->isEnabled());
        dlg.chkBold->SetChecked(true);
        dlg.btnOK->Click();
    });
    EXPECT_EQ(ret, 13);
    // The scale is still 1024, so the 13 comes from bold going from 0 to 1.
    EXPECT_EQ(dlg.FScale, 1024);
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Font.FsBold")), QStringLiteral("1"));
}
