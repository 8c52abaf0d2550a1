#pragma once
// The small dialogs of slip entry on a company database with DMQB_MASTER:
// every message box and error box is recorded and answered, the windows of
// other parts are answered by the test (QBSlipDialogHooks), and Run shows a
// dialog modally and acts once it is active, closing it when the test did
// not.
#include "shell/QBDBErrors.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBSlipDialogHooks.h"
#include "support/TDMQB_MASTER_LookupFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTimer>
#include <functional>

struct SlipDialogKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class SlipDialogDb : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return dmrOk;
        });
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Messages << QStringLiteral("box:") + Msg; });
        SetRights({}, {});
    }
    void TearDown() override
    {
        SetMessageDialogHook({});
        SetQBErrorBoxFunc(FOldErrorBox);
        ResetQBSlipDialogHooks();
        SetRights({}, {});
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        LookupMasterDb::TearDown();
    }
    // The role's update and output rights.
    static void SetRights(const QStringList& Update, const QStringList& Output, const QStringList& Use = {})
    {
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        TLK_EXEINFO.UseMenuIdList->Clear();
        for (const QString& m : Update)
            TLK_EXEINFO.UpdateMenuIdList->Add(m);
        for (const QString& m : Output)
            TLK_EXEINFO.OutputMenuIdList->Add(m);
        for (const QString& m : Use)
            TLK_EXEINFO.UseMenuIdList->Add(m);
    }
    // Shows Form through Call; User acts once it is active; the window is
    // closed afterwards when still open. Answers what Call answers.
    template <class F, class C>
    static auto Run(F& Form, C&& Call, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&Form, User] {
            EXPECT_TRUE(WaitForWindowActive(&Form));
            SlipDialogKeys::Process();
            User();
            SlipDialogKeys::Process();
            if (Form.isVisible())
                Form.Close();
        });
        return Call();
    }

    QStringList Messages;

private:
    TQBErrorBoxFunc FOldErrorBox;
};
