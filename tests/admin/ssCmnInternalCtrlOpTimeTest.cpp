// Operating hours and the operation log in memory.
#include "ssCmnInternalCtrlTestStore.h"

#include <gtest/gtest.h>

// Checks whether work is allowed at a given moment, and how log lines are kept in memory. The
// fixture gives all seven weekdays the same two ranges, 09:00-12:00 and 13:00-18:00, so a test
// changes just the day it is about. Moments are passed to IsOperationTimeOK, which answers by its
// return value and by events recorded in ev. The log tests build a store of their own and do not
// use the fixture.
class CicOpTimeTest : public ::testing::Test {
protected:
    CicTestStore st;
    CicTestEvents ev;
    TCICUser user;
    void SetUp() override
    {
        ev.Bind(st.Mgr);
        for (int d = 0; d < 7; ++d)
            SetDay(st.Mgr.TimeCtrl()->_GetStdData(static_cast<CicWeek>(d)), "0900", "1200", "1300", "1800");
        st.Mgr.TimeCtrl()->Func_SpcDataWrite = [](TCICOperationTimeCtrl*, TCICOperationTime_Spc*) { return true; };
        // The false answer lets WeekdaysAndSpecialDates tell the store's result apart from the
        // removal in the list, which happens either way.
        st.Mgr.TimeCtrl()->Func_SpcDataDelete = [](TCICOperationTimeCtrl*, TDateTime) { return false; };
    }
    // Bounds are four-digit HHMM texts. An empty text leaves the bound unset, so a day with one
    // range passes "" for the second pair; a malformed text makes the setter throw EConvertError.
    static void SetDay(TCICOperationTime* D, const char* S1, const char* E1, const char* S2, const char* E2)
    {
        D->SetStart1_HHMM(QString::fromLatin1(S1));
        D->SetEnd1_HHMM(QString::fromLatin1(E1));
        D->SetStart2_HHMM(QString::fromLatin1(S2));
        D->SetEnd2_HHMM(QString::fromLatin1(E2));
    }
};

TEST_F(CicOpTimeTest, InsideAndOutsideTheRanges)
{
    // Both ends belong to a range, to the minute: 18:00 is inside and 18:01 outside, and 12:30
    // falls into the gap between the ranges.
    struct {
        int H, M;
        bool Inside;
    } cases[] = {{8, 59, false}, {9, 0, true}, {12, 0, true}, {12, 30, false}, {13, 0, true}, {18, 0, true}, {18, 1, false}};
    for (const auto& c : cases) {
        ev.Seen.clear();
        EXPECT_EQ(st.Mgr.IsOperationTimeOK(&user, CicTestDt(2026, 12, 17, c.H, c.M)), c.Inside) << c.H << ":" << c.M;
        EXPECT_EQ(ev.Last(), c.Inside ? QString() : QStringLiteral("TimeOut"));
    }
    user.WithoutUsetime = true;
    EXPECT_TRUE(st.Mgr.IsOperationTimeOK(&user, CicTestDt(2026, 12, 17, 3, 0)));
}

TEST_F(CicOpTimeTest, WeekdaysAndSpecialDates)
{
    TCICOperationTimeCtrl* tc = st.Mgr.TimeCtrl();
    // 2026-12-17 is a Thursday, 2026-12-20 a Sunday.
    EXPECT_EQ(TCICOperationTimeCtrl::WeekOf(CicTestDt(2026, 12, 17, 23, 59)), cwThursday);
    EXPECT_EQ(TCICOperationTimeCtrl::WeekOf(CicTestDt(2026, 12, 20)), cwSunday);
    EXPECT_EQ(TCICOperationTimeCtrl::WeekOf(CicTestDt(2026, 12, 21)), cwMonday);
    // Clearing removes the bounds, and a day without bounds counts as closed, not as open all day.
    tc->_GetStdData(cwSunday)->ClearData();
    EXPECT_EQ(tc->GetTargetYMDData(CicTestDt(2026, 12, 20, 10, 0))->OparetionDayStat(), cosStop);
    EXPECT_FALSE(st.Mgr.IsOperationTimeOK(&user, CicTestDt(2026, 12, 20, 10, 0)));

    // A special date with no bounds stops work although its weekday has hours.
    TCICOperationTime_Spc spc;
    spc.SetTargetYMD(CicTestDt(2026, 12, 18));
    spc.SetComment(QStringLiteral("棚卸"));
    EXPECT_TRUE(tc->UpsertSpcData(&spc));
    EXPECT_EQ(tc->SpcDataCnt(), 1);
    // Lookup goes by date alone: the entry set for midnight is found with 10:00, and further down
    // with 23:00.
    TCICOperationTime* day = tc->GetTargetYMDData(CicTestDt(2026, 12, 18, 10, 0));
    EXPECT_NE(day, &spc); // a copy is listed
    EXPECT_EQ(day->OparetionDayStat(), cosStop);
    EXPECT_EQ(day->_GetOparetionTimeStat(QStringLiteral("1000")), cosStop);
    EXPECT_FALSE(st.Mgr.IsOperationTimeOK(&user, CicTestDt(2026, 12, 18, 10, 0)));
    // Storing the same date again replaces the listed one.
    spc.SetStart1_HHMM(QStringLiteral("1000"));
    spc.SetEnd1_HHMM(QStringLiteral("1100"));
    tc->UpsertSpcData(&spc);
    EXPECT_EQ(tc->SpcDataCnt(), 1);
    EXPECT_EQ(tc->GetTargetYMDData(CicTestDt(2026, 12, 18))->OparetionDayStat(), cosSpcStart);
    EXPECT_EQ(tc->GetTargetYMDData(CicTestDt(2026, 12, 18))->_GetOparetionTimeStat(QStringLiteral("1030")), cosSpcStart);
    EXPECT_EQ(tc->GetTargetYMDData(CicTestDt(2026, 12, 17))->_GetOparetionTimeStat(QStringLiteral("1030")), cosStdStart);
    // The cast is unchecked and relies on the special list holding TCICOperationTime_Spc entries.
    // The comment is still there because the upsert copies it along with the bounds.
    EXPECT_EQ(static_cast<TCICOperationTime_Spc*>(tc->FindSpcData(CicTestDt(2026, 12, 18, 23, 0)))->Comment(),
              QStringLiteral("棚卸"));
    // Deleting answers the store and removes the date anyway.
    EXPECT_FALSE(tc->DeleteSpcData(CicTestDt(2026, 12, 18)));
    EXPECT_EQ(tc->SpcDataCnt(), 0);
}

TEST_F(CicOpTimeTest, EndOfHoursNotice)
{
    TCICOperationTimeCtrl* tc = st.Mgr.TimeCtrl();
    tc->SetIsOpEndNotify(true);
    tc->SetOpEndNotifyMinute(15);
    // At 17:50 ten minutes remain, under the limit of 15, so work is still allowed and the notice
    // carries the end, 18:00.
    EXPECT_TRUE(st.Mgr.IsOperationTimeOK(&user, CicTestDt(2026, 12, 17, 17, 50)));
    ASSERT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("TimeOutNotify")});
    // TDateTime counts days as a floating-point number, so 1e-9 allows for rounding of less than a
    // tenth of a millisecond.
    EXPECT_NEAR(ev.Times.back(), CicTestDt(2026, 12, 17, 18, 0), 1e-9);
    // 20 and exactly 15 minutes before the end: neither gives a notice, so the remaining time must
    // be strictly below the limit.
    for (int m : {40, 45}) {
        ev.Seen.clear();
        EXPECT_TRUE(st.Mgr.IsOperationTimeOK(&user, CicTestDt(2026, 12, 17, 17, m)));
        EXPECT_TRUE(ev.Seen.empty()) << m;
    }
    // The first range's end.
    ev.Seen.clear();
    EXPECT_TRUE(st.Mgr.IsOperationTimeOK(&user, CicTestDt(2026, 12, 17, 11, 50)));
    // Times is not emptied between the checks; without a new notice its last entry would still be
    // 18:00 and this would fail.
    EXPECT_NEAR(ev.Times.back(), CicTestDt(2026, 12, 17, 12, 0), 1e-9);
}

TEST_F(CicOpTimeTest, NoticeAcrossMidnightAndTheAllDayHours)
{
    TCICOperationTimeCtrl* tc = st.Mgr.TimeCtrl();
    tc->SetIsOpEndNotify(true);
    tc->SetOpEndNotifyMinute(30);
    // The hours of this system: every time inside, no notice.
    for (int d = 0; d < 7; ++d)
        SetDay(tc->_GetStdData(static_cast<CicWeek>(d)), "0000", "2400", "", "");
    // hm packs hour and minute: 2350 splits into 23 and 50. At that time 24:00 is only ten minutes
    // off, yet no notice comes because the next day is open from 00:00.
    for (int hm : {0, 1, 1200, 2350, 2359}) {
        ev.Seen.clear();
        EXPECT_TRUE(st.Mgr.IsOperationTimeOK(&user, CicTestDt(2026, 12, 17, hm / 100, hm % 100))) << hm;
        EXPECT_TRUE(ev.Seen.empty()) << hm;
    }
    // Friday's hours end at 00:10: seen from Thursday 23:50.
    SetDay(tc->_GetStdData(cwFriday), "0000", "0010", "", "");
    ev.Seen.clear();
    // Thursday's range runs on into Friday's, so the end is 20 minutes away, below the limit of
    // 30, and the notice is dated the 18th.
    EXPECT_TRUE(st.Mgr.IsOperationTimeOK(&user, CicTestDt(2026, 12, 17, 23, 50)));
    ASSERT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("TimeOutNotify")});
    EXPECT_NEAR(ev.Times.back(), CicTestDt(2026, 12, 18, 0, 10), 1e-9);
}

TEST_F(CicOpTimeTest, BoundValidation)
{
    TCICOperationTime_Std d;
    d.SetStart1_HHMM(QString());
    d.SetEnd1_HHMM(QStringLiteral("2400"));
    try {
        d.SetStart1_HHMM(QStringLiteral("900"));
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("4ﾊﾞｲﾄの整数をセットしてください。"));
    }
    try {
        d.SetEnd2_HHMM(QStringLiteral("09a0"));
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("09a0は整数ではありません。"));
    }
    EXPECT_EQ(d.End2_HHMM(), QString()); // refused values are not stored
    EXPECT_EQ(d.End1_HHMM(), QStringLiteral("2400"));
    // An empty range holds no time; an empty start counts as -1.
    TCICOperationTime_Std none;
    EXPECT_FALSE(none.IsInOperationTime(QStringLiteral("0000")));
    // d has no start and ends at 2400, so 0000 lies between -1 and 2400, while 2401 is past the
    // end.
    EXPECT_TRUE(d.IsInOperationTime(QStringLiteral("0000")));
    EXPECT_FALSE(d.IsInOperationTime(QStringLiteral("2401")));
}

TEST(CicLog, WriteLogHandsTheRecordToTheStoreAndKeepsACopyInTheLoadedList)
{
    CicTestStore st;
    st.Mgr.ComputerName = QStringLiteral("PC01");
    const TDateTime t = CicTestDt(2026, 12, 17, 9, 30);
    EXPECT_TRUE(st.Mgr.WriteLog(QStringLiteral("tanaka"), 12, 6, QStringLiteral("得意先"), t, 7));
    ASSERT_EQ(st.LogWrites.size(), 1u);
    const TCICLog& w = st.LogWrites[0];
    EXPECT_EQ(w.UserID, QStringLiteral("tanaka"));
    EXPECT_EQ(w.MenuUCD, 12);
    EXPECT_EQ(w.ProcUCD, 6);
    EXPECT_EQ(w.Note, QStringLiteral("得意先"));
    EXPECT_EQ(w.DateTime, t);
    EXPECT_EQ(w.Tag, 7);
    EXPECT_EQ(w.ComputerName, QStringLiteral("PC01"));
    TCICLogCtrl* lc = st.Mgr.LogCtrl();
    // The loaded list holds a copy of the line; the display list is only
    // filled by a filter run.
    ASSERT_EQ(lc->AllLogCnt(), 1);
    EXPECT_EQ(lc->_GetAllLogData(0)->Note, QStringLiteral("得意先"));
    EXPECT_EQ(lc->_GetAllLogData(0)->Tag, 7);
    EXPECT_EQ(lc->LogCnt(), 0);
    // A failed write answers false.
    st.StoreResult = false;
    EXPECT_FALSE(st.Mgr.WriteLog(QStringLiteral("tanaka"), 0, 3, QString(), t, 0));
    // The failed line is listed as well, so the loaded list can hold lines the store did not
    // accept.
    EXPECT_EQ(lc->AllLogCnt(), 2);
    // Without a computer name of its own the manager writes the system's.
    st.Mgr.ComputerName.clear();
    st.Mgr.WriteLog(QStringLiteral("tanaka"), 0, 1, QString(), t, 0);
    EXPECT_FALSE(st.LogWrites.back().ComputerName.isEmpty());
}

TEST(CicLog, RefreshEmptiesTheListsAndPassesTheArguments)
{
    CicTestStore st;
    TCICLogCtrl* lc = st.Mgr.LogCtrl();
    auto* held = new TCICLog;
    lc->LstAllLog()->Add(held);
    // One record sits in both lists and the test never deletes it, so emptying them must not free
    // it twice.
    lc->AryDspLog()->Add(held);
    ASSERT_EQ(lc->LogCnt(), 1);
    TDateTime gotStart = 0, gotEnd = 0;
    CICLogDispOrder gotOrder = ldoLogDtAsc;
    // A count cannot be -1, so the 0 expected below also proves that the callback ran.
    int gotTag = 0, countAtCall = -1;
    // Runs after both lists are emptied. Its records go into the list it is given, which is the
    // loaded one; the display list stays empty.
    lc->Func_LogListRead = [&](TCICLogCtrl* C, TssList* L, TDateTime S, TDateTime E, CICLogDispOrder O, int Tag) {
        countAtCall = C->AllLogCnt() + C->LogCnt();
        gotStart = S;
        gotEnd = E;
        gotOrder = O;
        gotTag = Tag;
        for (int i = 0; i < 3; ++i) {
            auto* r = new TCICLog;
            r->UCD = i + 1;
            r->UserUCD = 9;
            L->Add(r);
        }
        return true;
    };
    EXPECT_TRUE(lc->RefreshLogData(10, 20, ldoNoteDsc, 4));
    EXPECT_EQ(countAtCall, 0);
    EXPECT_EQ(gotStart, 10);
    EXPECT_EQ(gotEnd, 20);
    EXPECT_EQ(gotOrder, ldoNoteDsc);
    EXPECT_EQ(gotTag, 4);
    EXPECT_EQ(lc->AllLogCnt(), 3);
    EXPECT_EQ(lc->LogCnt(), 0);
    // The display list sorts its own order.
    for (int i = 0; i < 3; ++i)
        lc->AryDspLog()->Add(lc->_GetAllLogData(i));
    // B minus A puts larger numbers first: for 1 and 3 it gives 2, so 1 goes after 3.
    lc->SortLogList([](TObject* A, TObject* B) {
        return static_cast<int>(static_cast<TCICLog*>(B)->UCD - static_cast<TCICLog*>(A)->UCD);
    });
    EXPECT_EQ(lc->_GetLogData(0)->UCD, 3);
    TCICLog copy;
    copy.Assign(lc->_GetLogData(0));
    EXPECT_EQ(copy.UCD, 3);
    EXPECT_EQ(copy.UserUCD, 0); // not copied
    lc->ClearData();
    EXPECT_EQ(lc->AllLogCnt(), 0);
    EXPECT_EQ(lc->LogCnt(), 0);
}
