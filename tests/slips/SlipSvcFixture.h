#pragma once
// A company database with DMQB_MASTER and one slip model on it, for the
// tests of the model's services (dates, numbering, tax, accounting link)
// that change the control row and call the model directly.
#include "support/CoreDbFixture.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

class SlipSvcDb : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        FMaster = std::make_unique<TDMQB_MASTER>(nullptr);
        DMQB_MASTER = FMaster.get();
        FModel = std::make_unique<TDMQBPRMSLIP>(nullptr);
    }
    void TearDown() override
    {
        FModel.reset();
        DMQB_MASTER = nullptr;
        FMaster.reset();
        CoreDbFixture::TearDown();
    }
    TDMQBPRMSLIP* M() const { return FModel.get(); }

    // Columns: names from the test's own literals. Both caches of the
    // control row (the core's and the model's query) read it anew.
    void SetCtrl(const QStringList& Columns, const QVariantList& Values)
    {
        QStringList sets;
        for (const QString& c : Columns)
            sets << c + QStringLiteral(" = :") + c;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE REC_NO = 1"),
                        Values);
        DM_CTRLINFO->Refresh();
        M()->CloseDataSets();
    }

private:
    std::unique_ptr<TDMQB_MASTER> FMaster;
    std::unique_ptr<TDMQBPRMSLIP> FModel;
};

// SlipSvcDb with the message boxes recorded (texts and error numbers)
// instead of shown, each answered OK.
class SlipSvcMsgDb : public SlipSvcDb {
protected:
    void SetUp() override
    {
        SlipSvcDb::SetUp();
        if (HasFatalFailure())
            return;
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Shown << r.Text;
            Codes << r.ErrorCode;
            return dmrOk;
        });
    }
    void TearDown() override
    {
        SetMessageDialogHook(FOldHook);
        SlipSvcDb::TearDown();
    }

    QStringList Shown;
    QList<int> Codes;

private:
    TQBMessageDialogHook FOldHook;
};
