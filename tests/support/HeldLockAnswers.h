#pragma once
// The answers to the questions a lock row held by another writer makes the
// program ask: every question's text goes into Asked; a Yes/No question is
// asked with no transaction open on Db, and is answered No, or, with Retry
// set, Yes once the other writer has ended (Lock's connection taken back).
// Other boxes are closed with OK. Answers the hook it replaced.
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"

#include <QStringList>
#include <gtest/gtest.h>

inline TQBMessageDialogHook AnswerHeldLockQuestions(TDMQB_LOCK& Lock, TFDConnection* Db, const bool& Retry,
                                                    QStringList& Asked)
{
    return SetMessageDialogHook([&Lock, Db, &Retry, &Asked](const TQBMessageRequest& R) {
        Asked << R.Text;
        if (!R.Buttons.Contains(dbkYes))
            return dmrOk;
        EXPECT_FALSE(Db->InTransaction()) << "no question while the transaction is open";
        if (!Retry)
            return dmrNo;
        Lock.SetConnection(nullptr); // the other writer ended
        return dmrYes;
    });
}
