// Login rules of the internal-control model: the order of the checks,
// counting to the lock-out, the lock-out windows (also across midnight),
// password ageing, forced changes, stopped users and operating hours.
#include "ssCmnInternalCtrlTestStore.h"

#include <gtest/gtest.h>

namespace {

// One login attempt and what must hold right after it. The steps of a case run on the same user,
// so each one builds on the count and times left by those before.
struct CicLoginStep {
    const char* Password;
    // TDateTime counts in days, so one minute is 1/1440.
    TDateTime At;
    bool Expect;
    const char* Event; // the last event fired, "" for none
    // The total count after the step, not the increase. A refused lock-out leaves it unchanged, a
    // success makes it 0.
    int CntAfter;
};

// A lock-out policy with the attempts to replay under it. The limit is not part of the case: the
// test sets it to 5 for all of them.
struct CicLockCase {
    const char* Name;
    bool LockoutExec;
    bool AutoRelease;
    // The minute values matter only while the switch before them is on; cases with the switch off
    // pass 0.
    int ReleaseMin;
    bool AutoClear;
    int ClearMin;
    std::vector<CicLoginStep> Steps;
};

// Builds a run of wrong passwords. The expected count starts at 1, so the run fits only where the
// user's count is 0 beforehand. For 5 failures from 10:00, one minute apart, the last falls at
// 10:04 with a count of 5. An interval of 0 puts them all at the same time.
std::vector<CicLoginStep> CicFailures(int Count, TDateTime From, int EveryMinutes)
{
    std::vector<CicLoginStep> r;
    for (int i = 0; i < Count; ++i)
        r.push_back({"wrong", From + i * EveryMinutes / 1440.0, false, "PWWrong", i + 1});
    return r;
}

// A is taken by value, so the caller's list is not changed. B goes behind it, and the steps are
// replayed in that order.
std::vector<CicLoginStep> CicJoin(std::vector<CicLoginStep> A, const std::vector<CicLoginStep>& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

} // namespace

// GoogleTest builds a new fixture for each test, so the counts, the stored writes and the recorded
// events start fresh every time.
class CicLoginTest : public ::testing::Test {
protected:
    CicTestStore st;
    CicTestEvents ev;
    TCICUser* user = nullptr;
    void SetUp() override
    {
        user = st.AddUser(QStringLiteral("tanaka"), QStringLiteral("secret"), 7);
        // A real date is needed for the tests that turn on password ageing: with 0 the password
        // would count as expired at once.
        user->LastPWChange = CicTestDt(2026, 12, 1, 9, 0);
        ev.Bind(st.Mgr);
    }
    TCICSecurityPolicy& pol() { return *st.Mgr.SecurityPol(); }
};

TEST_F(CicLoginTest, SuccessResetsCountSetsLoginUserAndStoresOnce)
{
    // A count and a failure time are set beforehand, otherwise the reset could not be told from
    // the initial state.
    user->LoginFailCnt = 3;
    user->LastLoginFail = CicTestDt(2026, 12, 16, 9, 0);
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), CicTestDt(2026, 12, 17, 9, 0)));
    EXPECT_TRUE(ev.Seen.empty());
    EXPECT_EQ(st.Mgr.LoginUser(), user);
    EXPECT_EQ(user->LoginFailCnt, 0);
    EXPECT_EQ(user->LastLoginFail, 0.0);
    // Resetting the count and the time takes one write together, not one each.
    ASSERT_EQ(st.UserWrites.size(), 1u);
    EXPECT_EQ(st.UserWrites[0].LoginFailCnt, 0);
    EXPECT_FALSE(st.UserWrites[0].PWHistInst);
}

TEST_F(CicLoginTest, UnknownOrCaseDifferentUserIsAWrongPasswordWithoutStore)
{
    // User IDs are compared with their case. A wrong ID gives the same event as a wrong password,
    // so the caller cannot tell which of the two was wrong.
    for (const char* id : {"TANAKA", "nobody", ""}) {
        ev.Seen.clear();
        EXPECT_FALSE(st.Mgr.UserLogin(QString::fromLatin1(id), QStringLiteral("secret"), CicTestDt(2026, 12, 17, 9, 0)));
        EXPECT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("PWWrong")}) << id;
    }
    // There is no user to count the failure on, so nothing reaches the store.
    EXPECT_TRUE(st.UserWrites.empty());
    EXPECT_EQ(st.Mgr.LoginUser(), nullptr);
}

TEST_F(CicLoginTest, StoppedUserWithTheRightPasswordFailsAndIsCounted)
{
    user->LoginOK = false;
    EXPECT_FALSE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), CicTestDt(2026, 12, 17, 9, 0)));
    EXPECT_EQ(ev.Last(), QStringLiteral("PWWrong"));
    // The right password does not spare a stopped user the count, so repeated attempts can lead to
    // a lock-out like wrong passwords do.
    EXPECT_EQ(user->LoginFailCnt, 1);
    EXPECT_EQ(user->LastLoginFail, CicTestDt(2026, 12, 17, 9, 0));
    EXPECT_EQ(st.UserWrites.size(), 1u);
    EXPECT_EQ(st.Mgr.LoginUser(), nullptr);
}

TEST_F(CicLoginTest, FailedStoreIsIgnoredAndTheCountStaysInMemory)
{
    // The store goes on failing for the whole test, so the successful login at the end does not
    // depend on a write either.
    st.StoreResult = false;
    EXPECT_FALSE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("bad"), CicTestDt(2026, 12, 17, 9, 0)));
    EXPECT_EQ(user->LoginFailCnt, 1);
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), CicTestDt(2026, 12, 17, 9, 1)));
}

TEST_F(CicLoginTest, LockOutTable)
{
    const TDateTime d1 = CicTestDt(2026, 12, 16);
    const TDateTime d2 = CicTestDt(2026, 12, 17);
    // One minute in TDateTime days. In the table 600 * min is 10:00, and 605 * min is 10:05.
    const double min = 1.0 / 1440.0;
    // Windows run from the last counted failure. In the midnight case the failures end at 23:50,
    // so 30 minutes lead to 00:20: 00:10 and 00:19 are refused, 00:21 passes, and the refused
    // attempts do not extend the window. Auto-release keeps the count, so a wrong password at
    // 10:30 makes it 6. Auto-clear acts only on a count at the limit: three failures stay at 3
    // after 38 minutes, and the next makes 4.
    const std::vector<CicLockCase> cases = {
        {"sixth attempt at limit 5 is refused, not counted, even days later", true, false, 0, false, 0,
         CicJoin(CicFailures(5, d1 + 600 * min, 1),
                 {{"secret", d1 + 605 * min, false, "LockOut", 5}, {"secret", d2 + 600 * min, false, "LockOut", 5}})},
        {"auto-release of 30 minutes across midnight", true, true, 30, false, 0,
         CicJoin(CicFailures(5, d1 + (23 * 60 + 46) * min, 1),
                 {{"secret", d2 + 10 * min, false, "LockOut", 5},
                  {"secret", d2 + 19 * min, false, "LockOut", 5},
                  {"secret", d2 + 21 * min, true, "", 0}})},
        {"auto-release ends exactly at the minute", true, true, 30, false, 0,
         CicJoin(CicFailures(5, d1 + 600 * min, 0),
                 {{"secret", d1 + 629 * min + 59.999 / 86400.0, false, "LockOut", 5},
                  {"wrong", d1 + 630 * min, false, "PWWrong", 6}})},
        {"auto-clear after 31 minutes clears the count, then judges the password", true, false, 0, true, 30,
         CicJoin(CicFailures(5, d1 + 600 * min, 1),
                 {{"secret", d1 + 620 * min, false, "LockOut", 5}, {"secret", d1 + 635 * min, true, "", 0}})},
        {"auto-clear does not reset a count below the limit", true, false, 0, true, 30,
         CicJoin(CicFailures(3, d1 + 600 * min, 1),
                 {{"wrong", d1 + 640 * min, false, "PWWrong", 4},
                  {"wrong", d1 + 700 * min, false, "PWWrong", 5},
                  {"secret", d1 + 729 * min, false, "LockOut", 5},
                  {"secret", d1 + 730 * min, true, "", 0}})},
        {"success in between resets the count", true, false, 0, false, 0,
         CicJoin(CicJoin(CicFailures(4, d1 + 600 * min, 1), {{"secret", d1 + 610 * min, true, "", 0}}),
                 CicJoin(CicFailures(5, d1 + 620 * min, 1), {{"secret", d1 + 630 * min, false, "LockOut", 5}}))},
        {"lock-out off never locks", false, false, 0, false, 0,
         CicJoin(CicFailures(7, d1 + 600 * min, 1), {{"secret", d1 + 610 * min, true, "", 0}})},
    };
    for (const CicLockCase& c : cases) {
        // Each case gets its own store and user, because the fixture's user would carry a count
        // from one case into the next.
        CicTestStore s;
        CicTestEvents e;
        e.Bind(s.Mgr);
        TCICUser* u = s.AddUser(QStringLiteral("sato"), QStringLiteral("secret"), 3);
        u->LastPWChange = d1;
        TCICSecurityPolicy& p = *s.Mgr.SecurityPol();
        p.IsLockoutExec = c.LockoutExec;
        // The failure runs in the table are built around this limit; changing it would invalidate
        // their expected counts.
        p.LockoutStartCnt = 5;
        p.IsLockoutAutoRelease = c.AutoRelease;
        p.LockoutAutoReleaseMinute = c.ReleaseMin;
        p.IsLockoutStartCntAutoClear = c.AutoClear;
        p.LockoutStartCntAutoClearMinute = c.ClearMin;
        int step = 0;
        for (const CicLoginStep& st1 : c.Steps) {
            ++step;
            // Clearing first makes Last() speak of this step alone, so an expected "" really means
            // that no event fired.
            e.Seen.clear();
            // The size before the attempt is kept because the list grows over the whole case and
            // only the increase is checked.
            const size_t writes = s.UserWrites.size();
            const bool r = s.Mgr.UserLogin(QStringLiteral("sato"), QString::fromLatin1(st1.Password), st1.At);
            EXPECT_EQ(r, st1.Expect) << c.Name << " step " << step;
            EXPECT_EQ(e.Last(), QString::fromLatin1(st1.Event)) << c.Name << " step " << step;
            EXPECT_EQ(u->LoginFailCnt, st1.CntAfter) << c.Name << " step " << step;
            // A refused lock-out stores nothing; every judged attempt stores once.
            EXPECT_EQ(s.UserWrites.size(), writes + (QString::fromLatin1(st1.Event) == QStringLiteral("LockOut") ? 0u : 1u))
                << c.Name << " step " << step;
        }
    }
}

TEST_F(CicLoginTest, ForceReleaseClearsTheCountAndStores)
{
    pol().IsLockoutExec = true;
    pol().LockoutStartCnt = 2;
    const TDateTime t = CicTestDt(2026, 12, 17, 10, 0);
    st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("x"), t);
    st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("x"), t);
    // The two failures must really have locked the user; otherwise the release below would prove
    // nothing.
    ASSERT_TRUE(st.Mgr.IsLockOutNow(user, t));
    const size_t writes = st.UserWrites.size();
    EXPECT_TRUE(st.Mgr.LockOutForceRelease(user));
    EXPECT_EQ(st.UserWrites.size(), writes + 1);
    EXPECT_EQ(user->LoginFailCnt, 0);
    // The failure time survives the release, so it is the count of 0 that lifts the lock and not a
    // missing time.
    EXPECT_EQ(user->LastLoginFail, t); // kept
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), t));
}

TEST_F(CicLoginTest, PasswordAgeingNoticeAndExpiry)
{
    pol().IsPwRegularChange = true;
    pol().PwRegularChangeDay = 30;
    pol().IsPwRegularChangeNotify = true;
    // Notices start 30 - 7 = 23 days after the change. Changed on 1 November at 15:00, that is 24
    // November at 15:00, and the password expires on 1 December at 15:00. Both limits count from
    // the time of day, not from midnight.
    pol().PwRegularChangeNotifiDay = 7;
    const TDateTime changed = CicTestDt(2026, 11, 1, 15, 0);
    user->LastPWChange = changed;

    // Day 22 at 14:59: nothing yet.
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), changed + 23 - 1.0 / 1440.0));
    EXPECT_TRUE(ev.Seen.empty());
    // Day 23: the notice, with the day-30 time; the login goes on.
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), changed + 23));
    ASSERT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("Notify")});
    // The event carries the time of expiry, not the time of the login.
    EXPECT_DOUBLE_EQ(ev.Times.back(), changed + 30);
    // Day 30 at 15:00: the change is demanded; refused change fails the login
    // but the user counts as logged in (for the change screen).
    ev.Seen.clear();
    ev.ChangeAnswer = false;
    EXPECT_FALSE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), changed + 30));
    EXPECT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("TimeLimit")});
    EXPECT_EQ(ev.ChgStats.back(), cpsPWTimeLimit);
    EXPECT_EQ(st.Mgr.LoginUser(), user);
    // A handler that changed the password lets the login through.
    ev.Seen.clear();
    ev.ChangeAnswer = true;
    // The handler's yes is enough. LastPWChange is still the old one, as the login a day later
    // shows by needing a change again.
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), changed + 30));
    // Without a handler a login that needs a change fails.
    st.Mgr.OnLoginPWTimeLimit = nullptr;
    EXPECT_FALSE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), changed + 31));
    // An exempt user sees neither notice nor expiry.
    user->WithoutPWTimelimit = true;
    ev.Seen.clear();
    // Day 400 is far beyond the 30 days, so only the exemption can explain the silence.
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), changed + 400));
    EXPECT_TRUE(ev.Seen.empty());
}

TEST_F(CicLoginTest, NeverChangedPasswordCountsAsExpired)
{
    pol().IsPwRegularChange = true;
    pol().PwRegularChangeDay = 90;
    user->LastPWChange = 0;
    EXPECT_FALSE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), CicTestDt(2026, 12, 17, 9, 0)));
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(ev.ChgStats.size(), 1u);
    EXPECT_EQ(ev.ChgStats[0], cpsPWTimeLimit);
}

TEST_F(CicLoginTest, ForcedChangeComesBeforeExpiryAndSkipsTheNotice)
{
    pol().IsPwRegularChange = true;
    // With a limit of one day the password of 1 December is long expired on the 17th. Both reasons
    // for a change apply at once, and the state passed on shows which one wins.
    pol().PwRegularChangeDay = 1;
    pol().IsPwRegularChangeNotify = true;
    for (CicPWResetStat s : {cprFirstChg, cprForceChg}) {
        // The new object drops the recorded events and states, so ChgStats[0] belongs to this
        // round. It has to be bound to the manager again.
        ev = CicTestEvents();
        ev.Bind(st.Mgr);
        user->PwResetComplsion = s;
        ev.ChangeAnswer = true;
        EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), CicTestDt(2026, 12, 17, 9, 0)));
        EXPECT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("TimeLimit")});
        EXPECT_EQ(ev.ChgStats[0], cpsNextChg);
    }
}

TEST_F(CicLoginTest, ExpiredPasswordChangedInTheHandlerThroughUserPWChange)
{
    pol().IsPwRegularChange = true;
    pol().PwRegularChangeDay = 30;
    const TDateTime now = CicTestDt(2026, 12, 17, 9, 0);
    // 45 days is past the limit of 30, so the login has to ask for a change.
    user->LastPWChange = now - 45;
    // The handler runs in the middle of UserLogin and takes its user from LoginUser(), so the
    // manager must set that before it fires the event.
    ev.OnChange = [&]() {
        return st.Mgr.UserPWChange(st.Mgr.LoginUser(), QStringLiteral("secret"), QStringLiteral("newpass"), now);
    };
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), now));
    // Exactly one request: after the change the same login does not ask a second time.
    EXPECT_EQ(ev.ChgStats, std::vector<CicPWChgStat>{cpsPWTimeLimit});
    EXPECT_EQ(user->LastPWChange, now);
    EXPECT_TRUE(TCICManager::IsPWMatch(user->PWHash, QStringLiteral("newpass")));
    // The next login needs nothing.
    ev.Seen.clear();
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("newpass"), now + 1));
    EXPECT_TRUE(ev.Seen.empty());
}

TEST_F(CicLoginTest, OutsideOperatingHoursRefusedAfterThePasswordChecks)
{
    TCICOperationTimeCtrl* tc = st.Mgr.TimeCtrl();
    // All seven weekdays get the same hours, so the weekday of the test date does not matter. The
    // break from 12:00 to 13:00 is where the first login falls.
    for (int d = 0; d < 7; ++d) {
        TCICOperationTime_Std* day = tc->_GetStdData(static_cast<CicWeek>(d));
        day->SetStart1_HHMM(QStringLiteral("0900"));
        day->SetEnd1_HHMM(QStringLiteral("1200"));
        day->SetStart2_HHMM(QStringLiteral("1300"));
        day->SetEnd2_HHMM(QStringLiteral("1800"));
    }
    EXPECT_FALSE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), CicTestDt(2026, 12, 17, 12, 30)));
    EXPECT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("TimeOut")});
    EXPECT_EQ(user->LoginFailCnt, 0); // not a failed attempt
    // As with a refused change, the user is already set as login user although the login fails.
    EXPECT_EQ(st.Mgr.LoginUser(), user);
    ev.Seen.clear();
    // 18:00 is the end of the second window and still inside it.
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), CicTestDt(2026, 12, 17, 18, 0)));
    // The exemption lifts the hours altogether: 23:00 lies outside both windows.
    user->WithoutUsetime = true;
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("tanaka"), QStringLiteral("secret"), CicTestDt(2026, 12, 17, 23, 0)));
    EXPECT_TRUE(ev.Seen.empty());
}

TEST_F(CicLoginTest, DigestLoginRunsTheSameChecksAndCounts)
{
    pol().IsLockoutExec = true;
    pol().LockoutStartCnt = 2;
    const TDateTime t = CicTestDt(2026, 12, 17, 9, 0);
    const QString good = TCICManager::GetHash(QStringLiteral("secret"));
    EXPECT_TRUE(st.Mgr.UserLoginHash(QStringLiteral("tanaka"), good, t));
    // Now the stored form is salted: the digest still verifies.
    ASSERT_FALSE(TCICManager::IsLegacyHash(user->PWHash));
    EXPECT_TRUE(st.Mgr.UserLoginByDigest(QStringLiteral("tanaka"), good, t));
    // The password text itself is not a digest.
    EXPECT_FALSE(st.Mgr.UserLoginByDigest(QStringLiteral("tanaka"), QStringLiteral("secret"), t));
    EXPECT_FALSE(st.Mgr.UserLoginByDigest(QStringLiteral("tanaka"), TCICManager::GetHash(QStringLiteral("x")), t));
    // Both failures count, the text passed in place of a digest as well as the wrong digest.
    // Together they reach the limit of 2.
    EXPECT_EQ(user->LoginFailCnt, 2);
    ev.Seen.clear();
    EXPECT_FALSE(st.Mgr.UserLoginByDigest(QStringLiteral("tanaka"), good, t));
    EXPECT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("LockOut")});
    // A stopped user is refused by digest too.
    user->LoginFailCnt = 0;
    // The count was put back to 0 first, so the refusal below comes from the stopped user and not
    // from the lock-out.
    user->LoginOK = false;
    EXPECT_FALSE(st.Mgr.UserLoginByDigest(QStringLiteral("tanaka"), good, t));
}
