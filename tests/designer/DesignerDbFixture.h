/*
 * Wraps a derived test in shared program state that it later puts back. SetUp starts from the base
 * fixture, then creates the lock module, takes over both message outlets, grants menu rights and
 * sets a fixed version. TearDown undoes this before the base's own. Both hooks write into this
 * object's Messages, so they have to be taken off while it still exists.
 */
#pragma once
// A company database for the designer's tests: the lock module, every box
// taken as "number:text" into Messages, and the user's use, update and
// output rights on the designer's menu.
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/TDMQB_MASTER_LookupFixture.h"

#include <QStringList>

class DesignerDb : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        // Answering dmrOk at once keeps a test from waiting on a box.
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return dmrOk;
        });
        // These entries carry no number: "box:" stands where the code would be.
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Messages << QStringLiteral("box:") + Msg; });
        for (TStringList* l : {TLK_EXEINFO.UseMenuIdList, TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.OutputMenuIdList})
            l->Add(QStringLiteral("I8_1"));
        // Read before the overwrite, so that TearDown can write the former value back.
        FOldVersion = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Version"));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Version"), QStringLiteral("20240101"));
    }
    void TearDown() override
    {
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Version"), FOldVersion);
        SetMessageDialogHook(FOldHook);
        SetQBErrorBoxFunc(FOldErrorBox);
        for (TStringList* l : {TLK_EXEINFO.UseMenuIdList, TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.OutputMenuIdList})
            l->Clear();
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        LookupMasterDb::TearDown();
    }

    QStringList Messages;

private:
    TQBMessageDialogHook FOldHook;
    TQBErrorBoxFunc FOldErrorBox;
    QString FOldVersion;
};
