// The payment plans between two workstations on a server: the approval
// screen locks every partner of the day it shows; a partner held by another
// workstation refuses the day, names the holder and releases the locks
// already taken; the split input and the line maintenance opened from the
// approval screen pass its locks, those of another workstation stop them.
#include "ServerWorkstationsFixture.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBCFRvPayPlan.h"
#include "links/QBDMRvPayPlan.h"
#include "links/QBIPPayDetail.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include "controls/ssMessageDialog.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

class ServerPayPlanLocks : public ServerWorkstations {
protected:
    void SetUp() override
    {
        if (!StartWorkstations({"D2_1", "D2_2"}, dmrOk))
            return;
        for (int cd : {1, 2, 3}) {
            Own->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, KND_PAY1, KND_PAY2) VALUES (:C, :N, 2, 2)"),
                         {cd, QStringLiteral("仕入先%1").arg(cd)});
            Own->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK, "
                                        "YOKIN_GAK) VALUES (0, :C, 0, 202405, 20240510, 1000, 1000)"),
                         {cd});
        }
    }
    static TLOCK_AGE Rec(int Cstm, const char* Pc, const char* User, const char* Menu)
    {
        TLOCK_AGE r;
        r.CSTM_CD = Cstm;
        r.RCV_PAY_YOTEI_YMD = 20240510;
        SetLockText(r.COMPUTER_NM, QString::fromLatin1(Pc));
        SetLockText(r.USER_ID, QString::fromLatin1(User));
        SetLockText(r.LOCK_MENU, QString::fromLatin1(Menu));
        return r;
    }
    // The due-date locks of this workstation as the other one reads them.
    int OwnLocks()
    {
        return Other->Connection()
            ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKAGE WHERE COMPUTER_NM = 'PC01' AND USER_ID = 'USER1'"))
            .toInt();
    }

};

TEST_F(ServerPayPlanLocks, ADayLockedElsewhereReleasesTheEarlierLocks)
{
    TLOCK_AGE holder;
    ASSERT_TRUE(Other->LockAge(Rec(3, "PC02", "USER2", "D2_2"), holder));
    TDMQBDMRvPayPlan dm(nullptr);
    dm.SetDspYMD(20240510);
    TFMQBCFRvPayPlan plan(nullptr);
    plan.SetMenuString(QStringLiteral("D2_2"));
    plan.DMQBDMRvPayPlan = &dm;
    plan.FDataGrid = dm.MakeMainGrid(0, 20240510);
    ASSERT_EQ(plan.FDataGrid->RowCount(), 3 + 3);
    EXPECT_FALSE(plan.LockDay(20240510));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("USER2")) && Messages[0].contains(QStringLiteral("PC02")))
        << Messages[0].toStdString();
    EXPECT_EQ(OwnLocks(), 0) << "the locks of suppliers 1 and 2 were released";

    // Once the other workstation lets go, the whole day is held here; a
    // second showing of the same day by this screen passes its own rows.
    ASSERT_TRUE(Other->UnLockAge(Rec(3, "PC02", "USER2", "D2_2")));
    Messages.clear();
    EXPECT_TRUE(plan.LockDay(20240510));
    EXPECT_EQ(OwnLocks(), 3);
    EXPECT_TRUE(plan.LockDay(20240510));
    EXPECT_TRUE(Messages.isEmpty());
    // The split input opened from the approval screen passes its locks; the
    // same workstation under another menu does not.
    EXPECT_EQ(TryLockPlanDate(0, 1, 20240510, QStringLiteral("D2_2"), true, holder), 2);
    EXPECT_EQ(TryLockPlanDate(0, 1, 20240510, QStringLiteral("D2_1"), true, holder), 0);
    // Another workstation cannot take a partner of the shown day.
    EXPECT_FALSE(Other->LockAge(Rec(1, "PC02", "USER2", "D2_1"), holder));
    EXPECT_EQ(LockTextToStr(holder.COMPUTER_NM), QStringLiteral("PC01"));
    ASSERT_TRUE(Lock->UnLockAge_YMD(QStringLiteral("D2_2"), 20240510, QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_EQ(OwnLocks(), 0);
}

// A day refused on showing names its holder once: the box, closing, gives
// the activation back to the screen, which then goes back to the calendar
// instead of showing (and refusing) the day again.
TEST_F(ServerPayPlanLocks, ADayRefusedOnShowingIsToldOnceAndGoesBack)
{
    TLOCK_AGE holder;
    ASSERT_TRUE(Other->LockAge(Rec(3, "PC02", "USER2", "D2_2"), holder));
    TDMQBDMRvPayPlan dm(nullptr);
    dm.SetDspYMD(20240510);
    SetLockMessageFunc(nullptr); // the box itself
    QStringList boxes;
    QObject context;
    QPointer<TFMQBCFRvPayPlan> plan = TFMWGPR_001::Create<TFMQBCFRvPayPlan>(nullptr);
    PollUntil(
        &context,
        [&] {
            auto* d = dynamic_cast<TfmMDialog*>(QApplication::activeModalWidget());
            if (d && d->isVisible() && !d->property("answered").toBool()) {
                d->setProperty("answered", true);
                boxes << d->Msg();
                // as the window system does: the window under the box is
                // active again as soon as the box is gone
                QObject::connect(d, &QObject::destroyed, &context, [&] {
                    if (plan && plan->isVisible()) {
                        plan->activateWindow();
                        QApplication::setActiveWindow(plan);
                    }
                });
                d->SetModalResult(mrOk);
            }
            return false;
        },
        100);
    plan->SetMenuString(QStringLiteral("D2_2"));
    plan->Execute(&dm);
    for (int i = 0; i < 100 && boxes.size() < 3; ++i)
        QTest::qWait(20);
    FlushScreenEvents();
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("USER2"))) << boxes[0].toStdString();
    EXPECT_TRUE(!plan || !plan->isVisible()) << "back to the calendar";
    if (plan) {
        EXPECT_EQ(plan->Return(), 115);
        delete plan.data();
    }
    EXPECT_EQ(OwnLocks(), 0);
}

TEST_F(ServerPayPlanLocks, SplitOfADayHeldElsewhereStoresNothing)
{
    TLOCK_AGE holder;
    ASSERT_TRUE(Other->LockAge(Rec(1, "PC02", "USER2", "D2_2"), holder));
    TFMQBIPPayDetail f;
    f.SetMenuString(QStringLiteral("D2_1"));
    Word r = 0;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&f));
        f.edtCash->SetText(QStringLiteral("400"));
        f.edtYokin->SetText(QStringLiteral("600"));
        f.OKClick();
        EXPECT_TRUE(f.isVisible());
        if (f.isVisible())
            f.Close();
    });
    r = f.Execute(false, 1, 20240510);
    EXPECT_NE(r, 13);
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("USER2")));
    EXPECT_EQ(Own->ExecSQLScalar(QStringLiteral("SELECT CASH_GAK FROM QB_AGEAMNT WHERE CSTM_CD = 1")).toInt(), 0);
    EXPECT_EQ(OwnLocks(), 0) << "the refused store left no lock behind";
}
