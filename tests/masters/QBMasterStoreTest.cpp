// The masters' serialising row: held by another store, the transaction is
// rolled back and the user asked to try again; Yes tries again and stores,
// No ends the store without a further message.
#include "masters/QBMasterStore.h"

#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"

#include <gtest/gtest.h>

namespace {

class MasterStoreLock : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        FEdition = TLK_EXEINFO.Edition;
        TLK_EXEINFO.Edition = 4;
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        // A connection that was never opened: the row cannot be taken, as
        // while another store holds it.
        DMQB_LOCK->SetConnection(&FHeld);
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Texts << R.Text;
            if (!R.Buttons.Contains(dbkYes))
                return dmrOk;
            EXPECT_FALSE(Conn()->InTransaction()) << "no question while the transaction is open";
            if (!RetryYes)
                return dmrNo;
            DMQB_LOCK->SetConnection(nullptr); // the other store ended
            return dmrYes;
        });
    }
    void TearDown() override
    {
        SetMessageDialogHook(FOldHook);
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        TLK_EXEINFO.Edition = FEdition;
        CoreDbFixture::TearDown();
    }
    // One store as the master screens write: the row first, then the work.
    bool Store()
    {
        TFDConnection* conn = MasterStoreConn();
        try {
            conn->StartTransaction();
            LockMasterStore(QStringLiteral("H3_1"));
            conn->ExecSQL(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (77, 'X', 1)"));
            conn->Commit();
        } catch (const std::exception& E) {
            ShowMasterDbError(conn, E, 0, 0, false);
            return false;
        }
        return true;
    }
    int Stored() { return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOMSTR WHERE SOKO_CD = 77")).toInt(); }

    TFDConnection FHeld;
    TQBMessageDialogHook FOldHook;
    int FEdition = 0;
    bool RetryYes = false;
    QStringList Texts;
};

TEST_F(MasterStoreLock, AHeldRowAsksToTryAgain)
{
    const QString question = QStringLiteral("他のユーザが更新中です。再試行しますか？");
    RetryYes = false;
    EXPECT_FALSE(Store());
    EXPECT_EQ(Texts, QStringList{question}) << "giving up says nothing more";
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Stored(), 0);

    Texts.clear();
    RetryYes = true;
    EXPECT_TRUE(Store());
    EXPECT_EQ(Texts, QStringList{question});
    EXPECT_EQ(Stored(), 1);
}

} // namespace
