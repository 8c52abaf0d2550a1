// Password hashes: the legacy digest, Argon2id, verification of every stored
// form, the upgrade at login and the built-in administrator password.
#include "ssCmnInternalCtrlTestStore.h"

#include <gtest/gtest.h>

TEST(CicHash, LegacyDigestIsMd5OfShiftJisInLowerCase)
{
    // Empty and pure ASCII input give the same bytes in Shift-JIS and in UTF-8, so these two lines
    // fix only the digest itself and its lower-case hex. The Japanese text below is the input that
    // tells the two encodings apart.
    EXPECT_EQ(TCICManager::GetHash(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(TCICManager::GetHash(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // Bytes of code page 932, not UTF-8.
    EXPECT_EQ(TCICManager::GetHash(QStringLiteral("あいう")), QStringLiteral("d3d06b325cffad47245d2c2c5e1173db"));
}

namespace {

// "Pass1234" as this system stored it before Argon2id: PBKDF2-HMAC-SHA256
// over the legacy digest, 100000 iterations.
const char* const cicPbkdf2Pass1234 = "pbkdf2$100000$5f3c9a1e7b2d4c6e8a0b1c2d3e4f5061$"
                                      "eb3260effa9d6e7f10edf7259962494b75bf9a19a888dfbf4976b7009aeb95a2";
// "pw" in the same form with 1000 iterations.
const char* const cicPbkdf2Pw = "pbkdf2$1000$a1a2a3a4a5a6a7a8$"
                                "83b71b5b358a90131510099621309d91b261ef312daeaf98bef9ed9f6507bbfa";

} // namespace

TEST(CicHash, NewHashesAreArgon2idWithTheStandardLimits)
{
    // The scope object keeps the standard limits in force until it is destroyed; elsewhere this
    // program runs with the smallest ones. Each hash made or checked here therefore works on 65536
    // KiB, which is 64 MiB.
    PWHashLimitsScope standard(TCICManager::TPWHashLimits::Standard);
    const QString h1 = TCICManager::MakePWHash(QStringLiteral("Pass1234"));
    const QString h2 = TCICManager::MakePWHash(QStringLiteral("Pass1234"));
    EXPECT_NE(h1, h2); // a salt of its own each time
    // The prefix carries the limits inside the stored string, so a hash can still be checked after
    // the limits in force have changed.
    EXPECT_TRUE(h1.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=3,p=1$"))) << h1.toStdString();
    EXPECT_LE(h1.size(), 255); // the stored column
    EXPECT_TRUE(TCICManager::IsPWMatch(h1, QStringLiteral("Pass1234")));
    EXPECT_TRUE(TCICManager::IsPWMatch(h2, QStringLiteral("Pass1234")));
    EXPECT_FALSE(TCICManager::IsPWMatch(h1, QStringLiteral("pass1234")));
    // The launcher hands over only the digest: it checks against the hash.
    EXPECT_TRUE(TCICManager::IsPWDigestMatch(h1, QStringLiteral("823da4223e46ec671a10ea13d7823534")));
    // The answer depends on the limits in force, so this has to be asked while the standard scope
    // is still alive.
    EXPECT_FALSE(TCICManager::IsPWHashUpgradeNeeded(h1));
}

TEST(CicHash, HashesWithOtherLimitsAreUpgraded)
{
    // This test program makes hashes with the smallest limits.
    ASSERT_EQ(TCICManager::PWHashLimits(), TCICManager::TPWHashLimits::SmallestForTests);
    // The hash is made before the scope below begins, so it keeps m=8 and t=1 while the limits
    // around it change.
    const QString small = TCICManager::MakePWHash(QStringLiteral("x"));
    EXPECT_TRUE(small.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$"))) << small.toStdString();
    EXPECT_FALSE(TCICManager::IsPWHashUpgradeNeeded(small));
    PWHashLimitsScope standard(TCICManager::TPWHashLimits::Standard);
    // The same string needed no upgrade three lines earlier. Only the limits in force have
    // changed, so the decision compares them with the ones in the hash. Matching is not affected
    // by the difference.
    EXPECT_TRUE(TCICManager::IsPWHashUpgradeNeeded(small));
    EXPECT_TRUE(TCICManager::IsPWMatch(small, QStringLiteral("x")));
}

TEST(CicHash, EarlierPbkdf2HashStillChecksAndIsUpgraded)
{
    const QString stored = QString::fromLatin1(cicPbkdf2Pass1234);
    EXPECT_TRUE(TCICManager::IsPWMatch(stored, QStringLiteral("Pass1234")));
    // PBKDF2 ran over the legacy digest and not over the text, so a caller that holds only the
    // digest can still be checked against this form.
    EXPECT_TRUE(TCICManager::IsDigestMatch(stored, TCICManager::GetHash(QStringLiteral("Pass1234"))));
    EXPECT_FALSE(TCICManager::IsPWMatch(stored, QStringLiteral("pass1234")));
    // "Legacy" means the bare digest alone. This form is not legacy and still needs an upgrade, so
    // the two questions must not be merged into one.
    EXPECT_FALSE(TCICManager::IsLegacyHash(stored));
    EXPECT_TRUE(TCICManager::IsPWHashUpgradeNeeded(stored));
}

TEST(CicHash, LegacyAndMalformedStoredValues)
{
    const QString legacy = TCICManager::GetHash(QStringLiteral("Pass1234"));
    EXPECT_TRUE(TCICManager::IsLegacyHash(legacy));
    EXPECT_TRUE(TCICManager::IsPWMatch(legacy, QStringLiteral("Pass1234")));
    EXPECT_FALSE(TCICManager::IsPWMatch(legacy, QStringLiteral("Pass12345")));
    // A bare digest still logs the user in, but it is always due for replacement.
    EXPECT_TRUE(TCICManager::IsPWHashUpgradeNeeded(legacy));
    // The comparison of the legacy form is exact, as before.
    EXPECT_FALSE(TCICManager::IsPWMatch(legacy.toUpper(), QStringLiteral("Pass1234")));

    // Damaged values match nothing and are not "upgraded" - among them
    // limits that would make one check take minutes or gigabytes.
    const QString good = TCICManager::MakePWHash(QStringLiteral("x"));
    const QString pbkdf2 = QString::fromLatin1(cicPbkdf2Pw);
    // Each copy below spoils one field of a valid hash of "x", so the field under test is the only
    // reason for the refusal. 4194304 KiB would be 4 GiB for one check.
    QString hugeMem = good;
    // The replacement finds "m=8," only because this program hashes with the smallest limits. With
    // other limits nothing would be replaced and the value would stay valid; the same holds for
    // "t=1,".
    hugeMem.replace(QStringLiteral("m=8,"), QStringLiteral("m=4194304,"));
    QString manyOps = good;
    manyOps.replace(QStringLiteral("t=1,"), QStringLiteral("t=100000,"));
    QString otherKind = good;
    otherKind.replace(QStringLiteral("$argon2id$"), QStringLiteral("$argon2i$"));
    QString wideChar = good;
    // A character outside Latin-1 in the last place keeps the length right, so a length check
    // alone would not catch it.
    wideChar[wideChar.size() - 1] = QChar(0x3042);
    // The list covers an empty and a far too short value, hashes cut by two characters or extended
    // by two, limits of zero or far too high, a salt that is not hex, and other algorithm names.
    for (const QString& bad :
         {QString(), QStringLiteral("x"), good.left(good.size() - 2), good + QStringLiteral("AA"), hugeMem, manyOps,
          otherKind, wideChar, QString(good).replace(QStringLiteral("p=1"), QStringLiteral("p=4")),
          QStringLiteral("pbkdf2$0$00$") + QString(64, QLatin1Char('0')),
          QStringLiteral("pbkdf2$99999999$00$") + QString(64, QLatin1Char('0')),
          QStringLiteral("pbkdf2$10$zz$") + QString(64, QLatin1Char('0')),
          QString(pbkdf2).replace(QStringLiteral("pbkdf2"), QStringLiteral("sha1")), pbkdf2.left(pbkdf2.size() - 2)}) {
        EXPECT_FALSE(TCICManager::IsPWMatch(bad, QStringLiteral("x"))) << bad.toStdString();
        EXPECT_FALSE(TCICManager::IsDigestMatch(bad, TCICManager::GetHash(QStringLiteral("x")))) << bad.toStdString();
        // A damaged value must not count as an old form: a login could not verify it and so has
        // nothing to build a new hash from.
        EXPECT_FALSE(TCICManager::IsPWHashUpgradeNeeded(bad)) << bad.toStdString();
    }
    // An empty stored hash is never the empty password.
    EXPECT_FALSE(TCICManager::IsPWMatch(QString(), QString()));
}

TEST(CicHash, SuccessfulLoginUpgradesEveryOlderFormFailedDoesNot)
{
    QString otherLimits;
    {
        // The inner block ends the standard scope before any login runs. The logins then work with
        // the smallest limits again, and this hash counts as outdated although its own limits are
        // the higher ones.
        PWHashLimitsScope standard(TCICManager::TPWHashLimits::Standard);
        otherLimits = TCICManager::MakePWHash(QStringLiteral("pw"));
    }
    const struct {
        const char* Form;
        QString Stored;
    } cases[] = {
        {"legacy digest", TCICManager::GetHash(QStringLiteral("pw"))},
        {"pbkdf2", QString::fromLatin1(cicPbkdf2Pw)},
        {"argon2id with other limits", otherLimits},
    };
    const TDateTime t = CicTestDt(2026, 12, 17, 9, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Form);
        // Every form gets its own store and manager, so neither the list of writes nor the upgrade
        // flag carries over from the form before.
        CicTestStore st;
        TCICUser* u = st.AddUser(QStringLiteral("old"), QStringLiteral("pw"), 1);
        // This overwrites the hash that AddUser set, so the login meets exactly the form under
        // test.
        u->PWHash = c.Stored;
        EXPECT_FALSE(st.Mgr.UserLogin(QStringLiteral("old"), QStringLiteral("nope"), t));
        // The flag speaks of the latest login only: false after this failure, true after the
        // upgrade, and false again after the repeated login.
        EXPECT_FALSE(st.Mgr.LoginHashUpgraded());
        EXPECT_EQ(u->PWHash, c.Stored);
        EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("old"), QStringLiteral("pw"), t));
        EXPECT_TRUE(st.Mgr.LoginHashUpgraded());
        EXPECT_TRUE(u->PWHash.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$"))) << u->PWHash.toStdString();
        EXPECT_FALSE(TCICManager::IsPWHashUpgradeNeeded(u->PWHash));
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // written.
        ASSERT_FALSE(st.UserWrites.empty());
        EXPECT_EQ(st.UserWrites.back().PWHash, u->PWHash); // handed to the store
        // PWHistInst stays false because the user keeps the same password and only its stored form
        // changes.
        EXPECT_FALSE(st.UserWrites.back().PWHistInst);
        // The next login finds nothing to upgrade.
        const QString upgraded = u->PWHash;
        EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("old"), QStringLiteral("pw"), t));
        EXPECT_FALSE(st.Mgr.LoginHashUpgraded());
        // A second hashing would draw a new salt and give a different string, so equality shows
        // that nothing was hashed again.
        EXPECT_EQ(u->PWHash, upgraded);
        // The handed-over digest upgrades as well.
        TCICUser* v = st.AddUser(QStringLiteral("old2"), QStringLiteral("pw"), 2);
        v->PWHash = c.Stored;
        // No password text is at hand here. The upgrade still works because the new hash is built
        // over the digest, and the text matches it afterwards.
        EXPECT_TRUE(st.Mgr.UserLoginHash(QStringLiteral("old2"), TCICManager::GetHash(QStringLiteral("pw")), t));
        EXPECT_TRUE(st.Mgr.LoginHashUpgraded());
        EXPECT_TRUE(TCICManager::IsPWMatch(v->PWHash, QStringLiteral("pw")));
        EXPECT_FALSE(TCICManager::IsPWHashUpgradeNeeded(v->PWHash));
    }
}

TEST(CicHash, BuiltInAdministratorMustChangeTheDeliveredPassword)
{
    CicTestStore st;
    CicTestEvents ev;
    ev.Bind(st.Mgr);
    const TDateTime t = CicTestDt(2026, 12, 17, 9, 0);
    EXPECT_TRUE(st.Mgr.RefreshBuiltInAdmin()); // never written: the delivered value
    EXPECT_TRUE(st.Mgr.IsBuiltInAdminPWDefault());
    EXPECT_EQ(st.Mgr.BuiltInAdmin()->UserID, QStringLiteral("QBADMIN"));

    EXPECT_FALSE(st.Mgr.BuiltInAdminLogin(QStringLiteral("wrong"), t));
    EXPECT_EQ(ev.Last(), QStringLiteral("PWWrong"));
    // For an ordinary user a wrong password is stored with its count; for the built-in
    // administrator nothing is written.
    EXPECT_EQ(st.BuiltInWrites, 0);

    // The delivered password is accepted only together with a change.
    ev.Seen.clear();
    // The change handler will answer no, which is why the login below fails although the password
    // is right.
    ev.ChangeAnswer = false;
    EXPECT_FALSE(st.Mgr.BuiltInAdminLogin(QStringLiteral("MOLDA"), t));
    EXPECT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("TimeLimit")});
    // The state is the one for a forced change, not cpsPWTimeLimit for an expired password.
    EXPECT_EQ(ev.ChgStats.back(), cpsNextChg);
    // The login user is set although the login failed. The password changes below depend on it,
    // since they take their user from LoginUser().
    EXPECT_EQ(st.Mgr.LoginUser(), st.Mgr.BuiltInAdmin());

    // The change may not keep the delivered value.
    EXPECT_FALSE(st.Mgr.UserPWChange(st.Mgr.LoginUser(), QStringLiteral("MOLDA"), QStringLiteral("MOLDA"), t));
    EXPECT_EQ(ev.PWErrs.back(), cpeReUse);

    // The handler runs inside BuiltInAdminLogin, after the login user is set. Its successful
    // change is what turns the login into a success.
    ev.OnChange = [&]() {
        return st.Mgr.UserPWChange(st.Mgr.LoginUser(), QStringLiteral("MOLDA"), QStringLiteral("Adm1n#x"), t);
    };
    ev.Seen.clear();
    EXPECT_TRUE(st.Mgr.BuiltInAdminLogin(QStringLiteral("MOLDA"), t));
    EXPECT_TRUE(st.BuiltInSetting.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(TCICManager::IsPWMatch(st.BuiltInSetting, QStringLiteral("Adm1n#x")));
    EXPECT_FALSE(st.Mgr.IsBuiltInAdminPWDefault());

    // A new manager reads the setting: no change demanded, the old value refused.
    CicTestStore st2;
    // The setting is copied in before RefreshBuiltInAdmin runs, so the second manager starts from
    // the changed hash as after a restart.
    st2.BuiltInSetting = st.BuiltInSetting;
    CicTestEvents ev2;
    ev2.Bind(st2.Mgr);
    st2.Mgr.RefreshBuiltInAdmin();
    EXPECT_FALSE(st2.Mgr.IsBuiltInAdminPWDefault());
    EXPECT_FALSE(st2.Mgr.BuiltInAdminLogin(QStringLiteral("MOLDA"), t));
    EXPECT_EQ(ev2.Last(), QStringLiteral("PWWrong"));
    ev2.Seen.clear();
    EXPECT_TRUE(st2.Mgr.BuiltInAdminLogin(QStringLiteral("Adm1n#x"), t));
    EXPECT_TRUE(ev2.Seen.empty());
    EXPECT_EQ(st2.BuiltInWrites, 0); // nothing to store

    // The administrator is locked out like any user.
    st2.Mgr.SecurityPol()->IsLockoutExec = true;
    // With a limit of 2, the attempts "a" and "b" fill the count. The third brings the right
    // password and is still refused with LockOut alone, so the lock is judged before the password.
    st2.Mgr.SecurityPol()->LockoutStartCnt = 2;
    st2.Mgr.BuiltInAdminLogin(QStringLiteral("a"), t);
    st2.Mgr.BuiltInAdminLogin(QStringLiteral("b"), t);
    ev2.Seen.clear();
    EXPECT_FALSE(st2.Mgr.BuiltInAdminLogin(QStringLiteral("Adm1n#x"), t));
    EXPECT_EQ(ev2.Seen, std::vector<QString>{QStringLiteral("LockOut")});
}
