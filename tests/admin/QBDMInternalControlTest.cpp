// The internal-control store on a company database: policy, users with
// their password history, menus and the menu-id conversions, per-user
// options, and the rollback of a failed store.
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Graphics.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "support/CoreDbFixture.h"

#include <memory>

// Gives each test a fresh data module on the company database. Unlike the log tests it builds no
// manager in SetUp, because several tests must change the tables first or see how the module
// behaves while no manager exists.
class InternalControlStore : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Dm = std::make_unique<TDMInternalControl>(nullptr);
        // The constructor registers the new module in the global DMInternalControl. A different
        // pointer here would mean that code using the global works on another module than the test
        // does.
        ASSERT_EQ(DMInternalControl, Dm.get());
    }
    void TearDown() override
    {
        // The managers reach the tables through the module, so they are freed while it still
        // exists. The calls are made even when a test built no manager.
        TSingleton::FreeCICManager();
        TSingleton::FreeCICManagerCOM();
        Dm.reset();
        CoreDbFixture::TearDown();
    }

    QVariant Scalar(const QString& Sql, const QVariantList& Params = {}) { return Conn()->ExecSQLScalar(Sql, Params); }
    // A NULL also comes out as 0, so checks that expect 0 on a single column rely on the row being
    // there.
    int Count(const QString& Sql, const QVariantList& Params = {}) { return Scalar(Sql, Params).toInt(); }

    // A new user stored through the data module.
    std::unique_ptr<TCICUser> NewUser(const QString& Id, const QString& Hash = QStringLiteral("pbkdf2$1000$00112233445566778899aabbccddeeff$0f"))
    {
        auto u = std::make_unique<TCICUser>();
        u->UserID = Id;
        u->PWHash = Hash;
        u->RoleUCD = 0;
        // A plain expectation, because the fatal form returns without a value and cannot be used
        // in a function that returns one. On success the object carries its new number in Ucd,
        // which makes later stores of it updates.
        EXPECT_TRUE(Dm->UpsertUserData(u.get(), false)) << Id.toStdString();
        return u;
    }

    std::unique_ptr<TDMInternalControl> Dm;
};


// ---- policy ------------------------------------------------------------------------

TEST_F(InternalControlStore, PolicyIsStoredInTheControlRowAndReadBack)
{
    TCICSecurityPolicy pol;
    pol.IsPwKindRestriction = true;
    // The lower-case kind is left out on purpose, so that one of the kind columns is expected to
    // be 0.
    pol.PwKinds = CicPwKinds{pkAlphabetCap, pkNumeral, pkSymbol};
    pol.IsPwMinlengthRestriction = true;
    // The numbers in this policy all differ (8, 90, 7, 3, 2, 5, 30, 15), so two columns mixed up
    // in the write or the read would show in the comparison below.
    pol.PwMinlength = 8;
    pol.IsPwRegularChange = true;
    pol.PwRegularChangeDay = 90;
    pol.IsPwRegularChangeNotify = true;
    pol.PwRegularChangeNotifiDay = 7;
    pol.IsPwNotReuse = true;
    pol.PwNotReuseCnt = 3;
    pol.IsPwNotChange = true;
    pol.PwNotChangeDay = 2;
    pol.IsPwFirstChange = true;
    pol.IsLockoutExec = true;
    pol.LockoutStartCnt = 5;
    pol.IsLockoutAutoRelease = true;
    pol.LockoutAutoReleaseMinute = 30;
    pol.IsLockoutStartCntAutoClear = true;
    pol.LockoutStartCntAutoClearMinute = 15;
    ASSERT_TRUE(Dm->UpsertSecPolData(&pol));
    EXPECT_EQ(Count(QStringLiteral("SELECT IS_NEED_PSWD_LOWERCASE FROM QB_CTRLINFO")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT IS_NEED_PSWD_SYMBOL FROM QB_CTRLINFO")), 1);

    TCICSecurityPolicy back;
    // Empties the symbol set so that the count checked after the read proves it was filled again
    // and did not just keep its initial content.
    back.CharSet_Symbol.Clear();
    ASSERT_TRUE(Dm->ReadSecPolData(&back));
    EXPECT_TRUE(back.PwKinds == pol.PwKinds);
    EXPECT_TRUE(back.IsPwKindRestriction);
    EXPECT_TRUE(back.IsPwMinlengthRestriction);
    EXPECT_EQ(back.PwMinlength, 8);
    EXPECT_TRUE(back.IsPwRegularChange);
    EXPECT_EQ(back.PwRegularChangeDay, 90);
    EXPECT_TRUE(back.IsPwRegularChangeNotify);
    EXPECT_EQ(back.PwRegularChangeNotifiDay, 7);
    EXPECT_TRUE(back.IsPwNotReuse);
    EXPECT_EQ(back.PwNotReuseCnt, 3);
    EXPECT_TRUE(back.IsPwNotChange);
    EXPECT_EQ(back.PwNotChangeDay, 2);
    EXPECT_TRUE(back.IsPwFirstChange);
    EXPECT_TRUE(back.IsLockoutExec);
    EXPECT_EQ(back.LockoutStartCnt, 5);
    EXPECT_TRUE(back.IsLockoutAutoRelease);
    EXPECT_EQ(back.LockoutAutoReleaseMinute, 30);
    EXPECT_TRUE(back.IsLockoutStartCntAutoClear);
    EXPECT_EQ(back.LockoutStartCntAutoClearMinute, 15);
    // Reading clears first, which refills the symbol set.
    EXPECT_EQ(back.CharSet_Symbol.Count(), 40);

    // Flags are 1 only for the value 1.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_LOCKOUT = 2"));
    ASSERT_TRUE(Dm->ReadSecPolData(&back));
    // The flag was true after the first read, so this also shows that a second read into the same
    // object overwrites it.
    EXPECT_FALSE(back.IsLockoutExec);
}

TEST_F(InternalControlStore, PolicyWithoutControlRowIsAFailure)
{
    // The policy has no table of its own and lives in the one control row. Without that row the
    // store reports failure and does not create it.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_CTRLINFO"));
    TCICSecurityPolicy pol;
    EXPECT_FALSE(Dm->ReadSecPolData(&pol));
    EXPECT_FALSE(Dm->UpsertSecPolData(&pol));
}

// ---- users -------------------------------------------------------------------------

TEST_F(InternalControlStore, NewUserGetsItsNumberAndIsUpdatedOnTheNextStore)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET MAX_USER_SEQ = 7"));
    auto u = NewUser(QStringLiteral("TANAKA"));
    // The number is the counter plus one: 7 gives 8, and the counter is moved along to 8.
    EXPECT_EQ(u->Ucd, 8);
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX_USER_SEQ FROM QB_CTRLINFO")), 8);
    // The object's DispOrder is not changed; the row takes the next order.
    EXPECT_EQ(u->DispOrder, -1);
    // The table was empty, so the next display order is 1.
    EXPECT_EQ(Count(QStringLiteral("SELECT DSP_ORDER FROM QB_PSWDMSTR WHERE USER_SEQ = 8")), 1);

    // From now on the object has an order of its own, and the update writes 4 over the 1 chosen at
    // the insert.
    u->DispOrder = 4;
    u->LoginFailCnt = 2;
    ASSERT_TRUE(Dm->UpsertUserData(u.get(), false));
    EXPECT_EQ(u->Ucd, 8);
    // Ucd is set by now, so the store changes the existing row instead of adding a second one.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDMSTR")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT LOGIN_NG_CNT FROM QB_PSWDMSTR WHERE USER_SEQ = 8")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT DSP_ORDER FROM QB_PSWDMSTR WHERE USER_SEQ = 8")), 4);

    // The counter never hands out a number a row already has.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET MAX_USER_SEQ = 0"));
    auto v = NewUser(QStringLiteral("SATO"));
    // Counter 0 would lead to 1, but the highest number in the table is 8, so the new user gets 9.
    EXPECT_EQ(v->Ucd, 9);
}

TEST_F(InternalControlStore, UserIsReadBackWithAllItsValues)
{
    // A hash of realistic length, 111 characters, so that a column or parameter that cuts the text
    // would fail the comparison.
    const QString hash = QStringLiteral("pbkdf2$100000$0123456789abcdef0123456789abcdef$"
                                        "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    auto u = NewUser(QStringLiteral("SUZUKI"), hash);
    // The user was already inserted with default values; the changes made here reach the row
    // through the second store, an update.
    u->LoginOK = false;
    u->LoginFailCnt = 3;
    u->LastLoginFail = YmdHmsToDateTime(20240410, 23500000);
    u->LastPWChange = YmdHmsToDateTime(20240101, 15000000);
    u->RoleUCD = 4;
    u->DispOrder = 9;
    u->PwResetComplsion = cprForceChg;
    ASSERT_TRUE(Dm->UpsertUserData(u.get(), false));
    // The hash text goes in as given; the plain-password column stays empty.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PSWD_HASH FROM QB_PSWDMSTR WHERE USER_ID = 'SUZUKI'")).toString(), hash);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PASS_WORD FROM QB_PSWDMSTR WHERE USER_ID = 'SUZUKI'")).toString(), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT LOGIN_NG_TIME FROM QB_PSWDMSTR WHERE USER_ID = 'SUZUKI'")), 23500000);

    TCICUserCtrl ctrl;
    // Fills the control's own array, so the users read belong to ctrl and the pointers taken from
    // it are good until the next read.
    ASSERT_TRUE(Dm->ReadUserListData(&ctrl, ctrl.AryUser()));
    ASSERT_EQ(ctrl.UserCnt(), 1);
    TCICUser* b = ctrl._GetUserDataFromIdx(0);
    EXPECT_EQ(b->Ucd, u->Ucd);
    EXPECT_EQ(b->UserID, QStringLiteral("SUZUKI"));
    EXPECT_EQ(b->PWHash, hash);
    EXPECT_FALSE(b->LoginOK);
    EXPECT_EQ(b->LoginFailCnt, 3);
    // The moment is stored as separate date and time numbers and put together again, so it is
    // compared as a floating-point value.
    EXPECT_DOUBLE_EQ(b->LastLoginFail, u->LastLoginFail);
    EXPECT_DOUBLE_EQ(b->LastPWChange, u->LastPWChange);
    EXPECT_EQ(b->RoleUCD, 4);
    EXPECT_EQ(b->DispOrder, 9);
    EXPECT_EQ(b->PwResetComplsion, cprForceChg);
    EXPECT_FALSE(b->WithoutUsetime);
    EXPECT_FALSE(b->WithoutPWTimelimit);

    // A zero failure date is no failure, whatever the time holds; rows of
    // the reserved negative numbers are not users.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET LOGIN_NG_DATE = 0, LOGIN_NG_TIME = 12000000"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID) VALUES (-1, 'HIDDEN')"));
    ASSERT_TRUE(Dm->ReadUserListData(&ctrl, ctrl.AryUser()));
    // Still one user after reading into the same control: the read replaces the list, and the row
    // numbered -1 is skipped.
    ASSERT_EQ(ctrl.UserCnt(), 1);
    EXPECT_EQ(ctrl._GetUserDataFromIdx(0)->LastLoginFail, 0.0);
}

TEST_F(InternalControlStore, ForcedChangeMarksMapBothWays)
{
    struct Case {
        int firstRule, noLogin, needNext;
        CicPWResetStat expected;
    };
    // IS_NO_LOGIN counts only while the first-change rule is on: 1,1,0 is a first change, but
    // 0,1,0 is nothing. In the other cases IS_NEED_NEW_PSWD_NEXT alone decides, so 0,1,1 and 1,0,1
    // are both a forced change.
    const Case cases[] = {
        {1, 1, 1, cprFirstChg}, {1, 1, 0, cprFirstChg}, {0, 1, 0, cprNone},
        {0, 1, 1, cprForceChg}, {1, 0, 1, cprForceChg}, {1, 0, 0, cprNone},
    };
    auto u = NewUser(QStringLiteral("U1"));
    for (const Case& c : cases) {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_NEED_NEW_PSWD_FIRST = :F"), {c.firstRule});
        // No WHERE is needed because U1 is the one user in the table at this point.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET IS_NO_LOGIN = :A, IS_NEED_NEW_PSWD_NEXT = :B"), {c.noLogin, c.needNext});
        // A new control for every case, so no state read in the case before can carry over.
        TCICUserCtrl ctrl;
        ASSERT_TRUE(Dm->ReadUserListData(&ctrl, ctrl.AryUser()));
        ASSERT_EQ(ctrl.UserCnt(), 1);
        EXPECT_EQ(ctrl._GetUserDataFromIdx(0)->PwResetComplsion, c.expected) << c.firstRule << c.noLogin << c.needNext;
    }

    // Written: (IS_NEED_NEW_PSWD_NEXT, IS_NO_LOGIN).
    const struct {
        CicPWResetStat stat;
        int needNext, noLogin;
    } writes[] = {{cprNone, 0, 0}, {cprFirstChg, 1, 1}, {cprForceChg, 1, 0}};
    // The same user is stored three times, and as it already has a number these are updates. A
    // forced change then leaves IS_NO_LOGIN at 0, unlike the insert below.
    for (const auto& w : writes) {
        u->PwResetComplsion = w.stat;
        ASSERT_TRUE(Dm->UpsertUserData(u.get(), false));
        EXPECT_EQ(Count(QStringLiteral("SELECT IS_NEED_NEW_PSWD_NEXT FROM QB_PSWDMSTR")), w.needNext) << w.stat;
        EXPECT_EQ(Count(QStringLiteral("SELECT IS_NO_LOGIN FROM QB_PSWDMSTR")), w.noLogin) << w.stat;
    }

    // A new user with a forced change waits for its first login.
    auto n = std::make_unique<TCICUser>();
    n->UserID = QStringLiteral("NEWBIE");
    n->PwResetComplsion = cprForceChg;
    ASSERT_TRUE(Dm->UpsertUserData(n.get(), false));
    // Both flags packed into one number: 1 + 10 * 1 = 11. Updating an existing user with the same
    // state would give 10.
    EXPECT_EQ(Count(QStringLiteral("SELECT IS_NO_LOGIN + 10 * IS_NEED_NEW_PSWD_NEXT FROM QB_PSWDMSTR WHERE USER_ID = 'NEWBIE'")), 11);
}

TEST_F(InternalControlStore, PasswordHistoryKeepsTheNewest24)
{
    auto u = NewUser(QStringLiteral("HIST"));
    // One store more than the history holds, so exactly one entry must drop out. NewUser stored
    // without the history mark, so the count starts at zero.
    for (int i = 1; i <= 25; ++i) {
        u->PWHash = QStringLiteral("hash%1").arg(i);
        // Adding i to 20240100 gives the dates 20240101 to 20240125, one day apart, so an entry
        // can be recognised by its date.
        u->LastPWChange = YmdHmsToDateTime(20240100 + i, 9000000);
        ASSERT_TRUE(Dm->UpsertUserData(u.get(), true)) << i;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDHIST WHERE USER_SEQ = :S"), {u->Ucd}), 24);
    // HIST_NO counts from the newest entry, so the latest password is number 1 and older ones move
    // up with each store.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PSWD_HASH FROM QB_PSWDHIST WHERE USER_SEQ = :S AND HIST_NO = 1"), {u->Ucd}).toString(),
              QStringLiteral("hash25"));
    EXPECT_EQ(Count(QStringLiteral("SELECT PSWD_UPD_DATE FROM QB_PSWDHIST WHERE USER_SEQ = :S AND HIST_NO = 1"), {u->Ucd}), 20240125);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT USER_ID FROM QB_PSWDHIST WHERE USER_SEQ = :S AND HIST_NO = 1"), {u->Ucd}).toString(),
              QStringLiteral("HIST"));
    // hash1 was the oldest entry and is the one that gave way to hash25.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDHIST WHERE PSWD_HASH = 'hash1'")), 0);

    // A store without the history mark leaves the history alone.
    u->PWHash = QStringLiteral("other");
    ASSERT_TRUE(Dm->UpsertUserData(u.get(), false));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDHIST")), 24);

    TCICUserCtrl ctrl;
    ASSERT_TRUE(Dm->ReadUserListData(&ctrl, ctrl.AryUser()));
    TCICUser* b = ctrl._GetUserDataFromUCD(u->Ucd);
    ASSERT_NE(b, nullptr);
    // Fatal, because the next lines index up to 23.
    ASSERT_EQ(b->PWHashHist.Count(), 24);
    EXPECT_EQ(b->PWHashHist[0], QStringLiteral("hash25"));
    // The list runs in HIST_NO order from index 0, so index 23 is number 24, the oldest one kept.
    EXPECT_EQ(b->PWHashHist[23], QStringLiteral("hash2"));
}

TEST_F(InternalControlStore, FailedUserStoreLeavesNothingBehind)
{
    auto a = NewUser(QStringLiteral("SAME"));
    // Read after the first user is stored; it is the value the counter must still have after both
    // failed attempts.
    const int counter = Count(QStringLiteral("SELECT MAX_USER_SEQ FROM QB_CTRLINFO"));
    auto dup = std::make_unique<TCICUser>();
    dup->UserID = QStringLiteral("SAME");
    dup->PWHash = QStringLiteral("h");
    // The second row with the same user id is refused, and the store answers with false instead of
    // letting an exception out, unlike the operation log's write.
    EXPECT_FALSE(Dm->UpsertUserData(dup.get(), true));
    // The counter step before the failed insert is undone, the object stays
    // new, and no history row was written.
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX_USER_SEQ FROM QB_CTRLINFO")), counter);
    // Had the object kept the number drawn for the failed insert, the next store would take it for
    // an existing user and try to update a row that is not there.
    EXPECT_EQ(dup->Ucd, -1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDMSTR")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDHIST")), 0);

    // Inside a caller's transaction only the store's own work goes back.
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_INP_USER_NM = 5"));
    EXPECT_FALSE(Dm->UpsertUserData(dup.get(), false));
    // The failed store must neither commit nor roll back the transaction it was called in.
    EXPECT_TRUE(Conn()->InTransaction());
    Conn()->Commit();
    // The change made before the failed store survives the commit, so the rollback went back to
    // the start of the store and no further.
    EXPECT_EQ(Count(QStringLiteral("SELECT KND_INP_USER_NM FROM QB_CTRLINFO")), 5);
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX_USER_SEQ FROM QB_CTRLINFO")), counter);

    // A row deleted meanwhile is not reported as stored.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_PSWDMSTR"));
    a->LoginFailCnt = 1;
    // The user has a number, so this is an update, and it matches no row. That has to count as a
    // failure, and no history may be written for a user that is gone.
    EXPECT_FALSE(Dm->UpsertUserData(a.get(), true));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDHIST")), 0);
}

TEST_F(InternalControlStore, DeletingAUserRemovesItsHistory)
{
    auto a = NewUser(QStringLiteral("A"));
    // A second user with a history of its own, so that a delete without the right key would be
    // noticed.
    auto b = NewUser(QStringLiteral("B"));
    ASSERT_TRUE(Dm->UpsertUserData(a.get(), true));
    ASSERT_TRUE(Dm->UpsertUserData(b.get(), true));
    ASSERT_TRUE(Dm->DeleteUserData(a->Ucd));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDMSTR")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDHIST")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT USER_SEQ FROM QB_PSWDHIST")), b->Ucd);
}

TEST_F(InternalControlStore, ManagerStoresAndReloadsUsersThroughItsCallbacks)
{
    TCICManager* mgr = TSingleton::GetCICManager();
    ASSERT_NE(mgr, nullptr);
    // Repeated calls return the same manager until it is freed.
    EXPECT_EQ(TSingleton::GetCICManager(), mgr);
    // The user lives on the stack and is still in scope when the manager is freed below, so the
    // test relies on the control not taking ownership of it.
    TCICUser u;
    u.UserID = QStringLiteral("MGR");
    u.PWHash = TCICManager::MakePWHash(QStringLiteral("secret-1"));
    ASSERT_TRUE(mgr->UserCtrl()->UpsertUserData(&u));
    EXPECT_GE(u.Ucd, 1);
    // Neither the password nor its plain digest reaches the table.
    const QString stored = Scalar(QStringLiteral("SELECT PSWD_HASH FROM QB_PSWDMSTR WHERE USER_ID = 'MGR'")).toString();
    // Three checks on the stored text: it does not contain the password, it is not the plain
    // digest that GetHash makes, and yet IsPWMatch accepts the password against it.
    EXPECT_FALSE(stored.contains(QStringLiteral("secret-1")));
    EXPECT_NE(stored, TCICManager::GetHash(QStringLiteral("secret-1")));
    EXPECT_TRUE(TCICManager::IsPWMatch(stored, QStringLiteral("secret-1")));

    // Freeing the manager drops its lists, so the next one has to read the user from the table and
    // cannot return the object from memory.
    TSingleton::FreeCICManager();
    TCICManager* again = TSingleton::GetCICManager();
    TCICUser* loaded = again->UserCtrl()->_GetUserDataFromUserID(QStringLiteral("MGR"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->PWHash, stored);
    // Operating hours: every day open all day.
    EXPECT_EQ(again->TimeCtrl()->_GetStdData(cwSunday)->Start1_HHMM(), QStringLiteral("0000"));
    // The end of the day is written as 2400, not 0000, so the period from start to end is a full
    // day and not empty.
    EXPECT_EQ(again->TimeCtrl()->_GetStdData(cwSunday)->End1_HHMM(), QStringLiteral("2400"));
    EXPECT_EQ(again->TimeCtrl()->SpcDataCnt(), 0);
}

TEST_F(InternalControlStore, LoginAndPasswordChangeThroughTheManagerReachTheTables)
{
    // Must be set before the manager is built, because the policy is read at that point and the
    // manager keeps its copy.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_LOCKOUT = 1, LOCKOUT_LOGIN_NG_CNT = 5"));
    // An existing user with the older unsalted digest.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, PSWD_HASH, DSP_ORDER, PSWD_UPD_DATE, PSWD_UPD_TIME) "
                                   "VALUES (3, 'OLD', :H, 1, 20240401, 9000000)"),
                    {TCICManager::GetHash(QStringLiteral("pw-1"))});
    TCICManager* mgr = TSingleton::GetCICManager();
    EXPECT_TRUE(mgr->SecurityPol()->IsLockoutExec);
    EXPECT_EQ(mgr->SecurityPol()->LockoutStartCnt, 5);
    // The login takes the current time as an argument, so the stored failure time can be checked
    // exactly.
    const TDateTime now = YmdHmsToDateTime(20240415, 10000000);

    EXPECT_FALSE(mgr->UserLogin(QStringLiteral("OLD"), QStringLiteral("wrong"), now));
    // A failed login is written to the table at once, count and time together, so the count
    // towards a lockout does not depend on this manager staying alive.
    EXPECT_EQ(Count(QStringLiteral("SELECT LOGIN_NG_CNT FROM QB_PSWDMSTR WHERE USER_SEQ = 3")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT LOGIN_NG_DATE FROM QB_PSWDMSTR WHERE USER_SEQ = 3")), 20240415);
    EXPECT_EQ(Count(QStringLiteral("SELECT LOGIN_NG_TIME FROM QB_PSWDMSTR WHERE USER_SEQ = 3")), 10000000);

    ASSERT_TRUE(mgr->UserLogin(QStringLiteral("OLD"), QStringLiteral("pw-1"), now));
    EXPECT_EQ(Count(QStringLiteral("SELECT LOGIN_NG_CNT FROM QB_PSWDMSTR WHERE USER_SEQ = 3")), 0);
    // A successful login clears the failure date as well as the count; a date of 0 reads back as
    // no failure.
    EXPECT_EQ(Count(QStringLiteral("SELECT LOGIN_NG_DATE FROM QB_PSWDMSTR WHERE USER_SEQ = 3")), 0);
    // The old digest was replaced by a salted hash at this login.
    const QString upgraded = Scalar(QStringLiteral("SELECT PSWD_HASH FROM QB_PSWDMSTR WHERE USER_SEQ = 3")).toString();
    // The digest can be replaced here because a login is the moment when the password itself is at
    // hand. The new text names its method in the prefix, and the same password must still match
    // it.
    EXPECT_TRUE(upgraded.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(TCICManager::IsPWMatch(upgraded, QStringLiteral("pw-1")));

    // A password change adds the new hash to the stored history.
    ASSERT_TRUE(mgr->UserPWChange(mgr->LoginUser(), QStringLiteral("pw-1"), QStringLiteral("pw-2"), now));
    const QString changed = Scalar(QStringLiteral("SELECT PSWD_HASH FROM QB_PSWDMSTR WHERE USER_SEQ = 3")).toString();
    EXPECT_TRUE(TCICManager::IsPWMatch(changed, QStringLiteral("pw-2")));
    // The history entry is the new hash, not the one it replaced, so number 1 equals the hash now
    // in the user row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PSWD_HASH FROM QB_PSWDHIST WHERE USER_SEQ = 3 AND HIST_NO = 1")).toString(), changed);
    EXPECT_EQ(Count(QStringLiteral("SELECT PSWD_UPD_DATE FROM QB_PSWDMSTR WHERE USER_SEQ = 3")), 20240415);
}

// ---- menus -------------------------------------------------------------------------

TEST_F(InternalControlStore, MenuIdsAndSequencesConvertBothWays)
{
    const int seqA21 = Count(QStringLiteral("SELECT MENU_SEQ FROM QB_MENUMSTR WHERE MENU_ID = 'A2_1'"));
    // 0 is also the answer for an unknown id, so without this check the comparisons below could
    // pass with no menu at all.
    ASSERT_GT(seqA21, 0);
    // Before the menus are loaded the menu master answers.
    EXPECT_EQ(Dm->MenuIDtoSeq(QStringLiteral("A2_1")), seqA21);
    // The way back from number to id has no such fallback on the master and gives an empty text
    // until the menus are loaded.
    EXPECT_EQ(Dm->MenuSeqtoID(seqA21), QString());

    // Building the manager loads the menus, so the conversions below are answered with the lists
    // in place.
    TCICManager* mgr = TSingleton::GetCICManager();
    EXPECT_GT(mgr->MenuCtrl()->CICMenuCnt(), 150);
    EXPECT_EQ(Dm->MenuIDtoSeq(QStringLiteral("A2_1")), seqA21);
    // Menu ids are matched without regard to case, unlike user ids.
    EXPECT_EQ(Dm->MenuIDtoSeq(QStringLiteral("a2_1")), seqA21);
    EXPECT_EQ(Dm->MenuSeqtoID(seqA21), QStringLiteral("A2_1"));
    // The ids include I10_1 and I10_2, whose group part has two digits, so the conversion may not
    // rely on a fixed length.
    for (const char* id : {"A1_1", "H5_4", "H7_1", "I10_1", "I10_2", "G3_1"}) {
        const QString menuId = QLatin1String(id);
        const int seq = Dm->MenuIDtoSeq(menuId);
        EXPECT_GT(seq, 0) << id;
        EXPECT_EQ(Dm->MenuSeqtoID(seq), menuId) << id;
    }
    // Unknown input is no error in either direction: an unknown id gives 0, and an unknown number
    // gives an empty text.
    EXPECT_EQ(Dm->MenuIDtoSeq(QStringLiteral("NO_SUCH")), 0);
    EXPECT_EQ(Dm->MenuSeqtoID(0), QString());
    EXPECT_EQ(Dm->MenuSeqtoID(99999), QString());

    // A menu edition 2 does not show: in the master, not in the lists.
    const int seqB41 = Dm->MenuIDtoSeq(QStringLiteral("B4_1"));
    EXPECT_GT(seqB41, 0);
    // Id to number still works through the master, but the way back uses the loaded lists, so a
    // hidden menu does not survive the round trip.
    EXPECT_EQ(Dm->MenuSeqtoID(seqB41), QString());
    EXPECT_EQ(mgr->MenuCtrl()->_GetCICMenuByUCD(seqB41), nullptr);
}

// The menu master cannot be read: the manager is not kept half-built with no
// menus; the error reaches the caller, and once the master reads again the
// next call builds a manager with its menus.
TEST_F(InternalControlStore, AMenuReadErrorReachesTheCallerAndKeepsNoManager)
{
    // Renaming a column makes the menu query fail with a database error, which is different from a
    // master that is merely empty.
    Conn()->ExecSQL(QStringLiteral("ALTER TABLE QB_MENUMSTR ALTER COLUMN DSP_ORDER TO DSP_ORDER_X"));
    EXPECT_ANY_THROW(TSingleton::GetCICManager());
    Conn()->ExecSQL(QStringLiteral("ALTER TABLE QB_MENUMSTR ALTER COLUMN DSP_ORDER_X TO DSP_ORDER"));
    TCICManager* mgr = nullptr;
    // The assignment sits inside the assertion and the pointer outside it, so the manager can be
    // used afterwards.
    ASSERT_NO_THROW(mgr = TSingleton::GetCICManager());
    EXPECT_GT(mgr->MenuCtrl()->CICMenuCnt(), 0);
}

TEST_F(InternalControlStore, MenusAreBuiltFromTheMaster)
{
    TssArray menus;
    // The read creates menu objects in the array; as owner the array frees them when it is read
    // again or goes out of scope.
    menus.SetIsOwner(true);
    ASSERT_TRUE(Dm->ReadMenuListData(&menus));
    ASSERT_GT(menus.Count(), 0);
    // Looks a menu up by its number and gives null if it is not listed. The pointers belong to the
    // array, so a menu has to be found again after a new read.
    const auto find = [&](int seq) -> TCICMenu* {
        for (int i = 0; i < menus.Count(); ++i)
            if (auto* m = static_cast<TCICMenu*>(menus[i]); m->MenuUCD == seq)
                return m;
        return nullptr;
    };
    // Edition 2 numbers the company group 41..44; depth 6 x 100 + number.
    TCICMenu* h51 = find(Dm->MenuIDtoSeq(QStringLiteral("H5_1")));
    ASSERT_NE(h51, nullptr);
    EXPECT_EQ(h51->Tag, 641);
    // Number and indent are taken from the Tag: 641 divided by 100 gives indent 6, and the
    // remainder 41 is the number.
    EXPECT_EQ(Dm->Get_MenuNo(h51), 41);
    EXPECT_EQ(Dm->Get_MenuIndentCnt(h51), 6);
    EXPECT_EQ(h51->MenuName, QStringLiteral("自社情報"));
    // Follows the tree upwards from the menu to its group and on to the page, which is the root
    // and has parent -1. Colours are in blue-green-red order, so both are light blues, the page
    // being the stronger one.
    TCICMenu* parent = find(h51->ParentMenuUCD);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->MenuColor, static_cast<TColor>(0xFFCC90));
    TCICMenu* page = find(parent->ParentMenuUCD);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ParentMenuUCD, -1);
    EXPECT_EQ(page->MenuColor, static_cast<TColor>(0xFFB060));

    // The category menu takes the category name, trimmed.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = '　地域 '"));
    ASSERT_TRUE(Dm->ReadMenuListData(&menus));
    TCICMenu* h63 = find(Dm->MenuIDtoSeq(QStringLiteral("H6_3")));
    ASSERT_NE(h63, nullptr);
    // The name was stored with a full-width blank in front and a half-width one behind; both are
    // gone before it is joined to the rest of the text.
    EXPECT_EQ(h63->MenuName, QStringLiteral("地域の確認･登録･削除"));
    // The system name comes from the edition, here 2. The second argument does not appear in the
    // result.
    EXPECT_EQ(Dm->MakeMenuName(QStringLiteral("%SYSTEM_NM%の設定"), QStringLiteral("X")), QStringLiteral("ＱＢ２の設定"));

    // Kind and rights columns; retired menus.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MENUMSTR SET IS_NEED_UPDATE = 1, IS_NEED_OUTPUT = 0, IS_UPDATE_MENU = 0, "
                                   "IS_OUTPUT_MENU = 1, IS_MUKO = 1, KND_DSP_COLOR = 9 WHERE MENU_ID = 'H5_1'"));
    ASSERT_TRUE(Dm->ReadMenuListData(&menus));
    // Found again, because the earlier pointer belongs to the list before this read.
    h51 = find(Dm->MenuIDtoSeq(QStringLiteral("H5_1")));
    ASSERT_NE(h51, nullptr);
    // The needs-update and needs-output columns decide the kind, 1 and 0 giving an input menu. The
    // two columns after them set DispWrite and DispOutput independently.
    EXPECT_EQ(h51->MenuKind, cmkInput);
    EXPECT_FALSE(h51->DispWrite);
    EXPECT_TRUE(h51->DispOutput);
    // A retired menu stays in the list and is just marked, so callers have to look at this flag
    // themselves.
    EXPECT_TRUE(h51->DeletedMenu);
    // Colour kind 9 leads to the plain window colour.
    EXPECT_EQ(h51->MenuColor, clWindow);
}

TEST_F(InternalControlStore, ServerEditionNumbersAndHidesItsOwnMenus)
{
    // Set before the menus are read, because the edition decides which of them are listed and how
    // they are numbered.
    TLK_EXEINFO.Edition = 4;
    EXPECT_EQ(Dm->Get_SysNm(), QStringLiteral("ＱＢ４"));
    TssArray menus;
    menus.SetIsOwner(true);
    ASSERT_TRUE(Dm->ReadMenuListData(&menus));
    // B4_1, which edition 2 does not list, converts both ways here. Reading the menus through the
    // module is enough for this; no manager is built.
    EXPECT_GT(Dm->MenuSeqtoID(Dm->MenuIDtoSeq(QStringLiteral("B4_1"))).size(), 0);
    EXPECT_EQ(Dm->MenuSeqtoID(Dm->MenuIDtoSeq(QStringLiteral("I6_1"))), QString());
}

// ---- options and switches ----------------------------------------------------------

TEST_F(InternalControlStore, PerUserOptionsGroupsAndSwitches)
{
    auto u = NewUser(QStringLiteral("OPT"));
    TUser rec = Dm->Func_UserListRead_QB(u->Ucd);
    EXPECT_EQ(rec.USER_SEQ, u->Ucd);
    // Three different values, so a mix-up between the columns would be seen on reading back.
    rec.LINK_CD = 3;
    rec.KND_ITIRAN_ENTER = 2;
    rec.KND_ITIRAN_SELECT = 1;
    ASSERT_TRUE(Dm->Func_UserDateWrite_QB(rec));
    const TUser back = Dm->Func_UserListRead_QB(u->Ucd);
    EXPECT_EQ(back.LINK_CD, 3);
    EXPECT_EQ(back.KND_ITIRAN_ENTER, 2);
    EXPECT_EQ(back.KND_ITIRAN_SELECT, 1);
    const TUser missing = Dm->Func_UserListRead_QB(777);
    // For an unknown user the read returns a record with the requested number and zero options, so
    // the result alone does not tell that the row is missing.
    EXPECT_EQ(missing.USER_SEQ, 777);
    EXPECT_EQ(missing.LINK_CD, 0);
    rec.USER_SEQ = 777;
    // The write does report it: with no row for number 777 it returns false and does not add one.
    EXPECT_FALSE(Dm->Func_UserDateWrite_QB(rec));

    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_LINKMSTR (LINK_CD, LINK_NM, DSP_ORDER) VALUES (2, '営業部', 2)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_LINKMSTR (LINK_CD, LINK_NM, DSP_ORDER) VALUES (5, '本社', 1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_LINKMSTR (LINK_CD, LINK_NM, DSP_ORDER) VALUES (-1, '全て', 0)"));
    ASSERT_TRUE(Dm->Func_LinkListRead_QB());
    // Three groups were inserted, but the one with the negative code is not offered as a choice.
    ASSERT_EQ(Dm->LinkList()->Count(), 2);
    const auto first = Dm->LinkList()->Item<TLinkListRec>(0);
    // Group 5 comes first because its DSP_ORDER is 1, although it was inserted later and has the
    // higher code.
    EXPECT_EQ(first.LINK_CD, 5);
    EXPECT_EQ(FixedToStr(first.LINK_NM, 32), QStringLiteral("本社"));

    ASSERT_TRUE(Dm->SetIS_USE_PASS(true));
    EXPECT_TRUE(Dm->IS_USE_PASS());
    // Switched both ways, so the check cannot pass merely because the column already held the
    // expected value.
    ASSERT_TRUE(Dm->SetIS_USE_PASS(false));
    EXPECT_FALSE(Dm->IS_USE_PASS());
    ASSERT_TRUE(Dm->SetKND_INP_USER_NM(2));
    EXPECT_EQ(Dm->KND_INP_USER_NM(), 2);
}

TEST_F(InternalControlStore, BuiltInAdministratorPasswordSetting)
{
    // Starts with some text, so that the empty result shows the read cleared the variable and did
    // not leave it alone.
    QString hash = QStringLiteral("x");
    ASSERT_TRUE(Dm->ReadBuiltInPW(hash));
    // A password that has not been set yet is no failure: the read succeeds and gives an empty
    // hash.
    EXPECT_TRUE(hash.isEmpty());
    ASSERT_TRUE(Dm->WriteBuiltInPW(QStringLiteral("pbkdf2$1$aa$bb")));
    ASSERT_TRUE(Dm->WriteBuiltInPW(QStringLiteral("pbkdf2$1$cc$dd")));
    ASSERT_TRUE(Dm->ReadBuiltInPW(hash));
    EXPECT_EQ(hash, QStringLiteral("pbkdf2$1$cc$dd"));
    // The second write replaced the first, so the table keeps a single row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_ADMINPSWD")), 1);
}
