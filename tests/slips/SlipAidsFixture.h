#pragma once
// A company database with DMQB_MASTER for the selection lists and small
// dialogs of slip entry: goods, customers and suppliers of the login user's
// access group (-1), every message box recorded ("<error no>:<text>") and
// answered with FAnswer, and Run() that works a modal window once it is
// active.
#include "shell/QBDBErrors.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/TDMQB_MASTER_LookupFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTimer>
#include <functional>

struct SlipAidKeys : WidgetFixture {
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class SlipAidsDb : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        SetMessageDialogHook([this](const TQBMessageRequest& R) {
            FMessages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return FAnswer;
        });
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { FMessages << QStringLiteral("box:") + Msg; });
    }
    void TearDown() override
    {
        SetMessageDialogHook({});
        SetQBErrorBoxFunc(FOldErrorBox);
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        LookupMasterDb::TearDown();
    }
    // Rights of the login user on menu ids.
    static void GrantUpdate(const QStringList& Ids)
    {
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        for (const QString& id : Ids)
            TLK_EXEINFO.UpdateMenuIdList->Add(id);
    }
    void AddGoods(int Seq, const QString& Code, const QString& Ini, const QString& Name)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_INI, GOODS_NM) VALUES (:S, :C, :I, :N)"),
             {Seq, Code, Ini, Name});
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {Seq});
    }
    void AddCustomer(int Code, const QString& Initial, const QString& Name, int IsDsp = 1)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM, BIL_CSTM_CD) VALUES (:C, :I, :N, :C2)"),
             {Code, Initial, Name, Code});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, :C, :D)"), {Code, IsDsp});
    }
    // Runs a modal window; User acts once it is active. A window still open
    // afterwards is closed (the test then sees its result).
    template <class W, class F>
    auto Run(W& Window, F&& Call, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&Window, User] {
            EXPECT_TRUE(WaitForWindowActive(&Window));
            User();
            if (Window.isVisible())
                Window.Close();
        });
        return Call();
    }
    QStringList FMessages;
    TssMDialogModalResult FAnswer = dmrYes;
    TQBErrorBoxFunc FOldErrorBox;
};
