// Password hashes: the legacy digest, PBKDF2, verification of both stored
// forms, the upgrade at login and the built-in administrator password.
#include "ssCmnInternalCtrlTestStore.h"

#include <gtest/gtest.h>

TEST(CicHash, LegacyDigestIsMd5OfShiftJisInLowerCase)
{
    EXPECT_EQ(TCICManager::GetHash(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(TCICManager::GetHash(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // Bytes of code page 932, not UTF-8.
    EXPECT_EQ(TCICManager::GetHash(QStringLiteral("あいう")), QStringLiteral("d3d06b325cffad47245d2c2c5e1173db"));
}

TEST(CicHash, Pbkdf2MatchesTheStandardVectors)
{
    struct {
        int Iterations;
        const char* Hex;
    } v[] = {
        {1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const auto& c : v)
        EXPECT_EQ(TCICManager::Pbkdf2Sha256("password", "salt", c.Iterations, 32).toHex(), QByteArray(c.Hex))
            << c.Iterations;
    // More than one block.
    EXPECT_EQ(TCICManager::Pbkdf2Sha256("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40).toHex(),
              QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"));
}

TEST(CicHash, SaltedFormVerifiesAndDiffersEachTime)
{
    CicFastHash fast;
    const QString h1 = TCICManager::MakePWHash(QStringLiteral("Pass1234"));
    const QString h2 = TCICManager::MakePWHash(QStringLiteral("Pass1234"));
    EXPECT_NE(h1, h2);
    const QStringList f = h1.split(QLatin1Char('$'));
    ASSERT_EQ(f.size(), 4);
    EXPECT_EQ(f[0], QStringLiteral("pbkdf2"));
    EXPECT_EQ(f[1], QStringLiteral("500"));
    EXPECT_EQ(f[2].size(), 32);
    EXPECT_EQ(f[3].size(), 64);
    EXPECT_LE(h1.size(), 128);
    EXPECT_TRUE(TCICManager::IsPWMatch(h1, QStringLiteral("Pass1234")));
    EXPECT_TRUE(TCICManager::IsPWMatch(h2, QStringLiteral("Pass1234")));
    EXPECT_FALSE(TCICManager::IsPWMatch(h1, QStringLiteral("pass1234")));
    EXPECT_TRUE(TCICManager::IsDigestMatch(h1, TCICManager::GetHash(QStringLiteral("Pass1234"))));
    EXPECT_TRUE(TCICManager::IsPWDigestMatch(h1, QStringLiteral("823da4223e46ec671a10ea13d7823534")));
    EXPECT_FALSE(TCICManager::IsPWHashUpgradeNeeded(h1));
    // Made with fewer iterations than now used: to be upgraded.
    TCICManager::SetPWHashIterations(600);
    EXPECT_TRUE(TCICManager::IsPWHashUpgradeNeeded(h1));
    EXPECT_TRUE(TCICManager::IsPWMatch(h1, QStringLiteral("Pass1234")));
}

TEST(CicHash, DefaultIterationCount)
{
    TCICManager::SetPWHashIterations(TCICManager::DefaultPWHashIterations);
    const QString h = TCICManager::MakePWHash(QStringLiteral("x"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("pbkdf2$%1$").arg(TCICManager::DefaultPWHashIterations)));
    EXPECT_TRUE(TCICManager::IsPWMatch(h, QStringLiteral("x")));
}

TEST(CicHash, LegacyAndMalformedStoredValues)
{
    CicFastHash fast;
    const QString legacy = TCICManager::GetHash(QStringLiteral("Pass1234"));
    EXPECT_TRUE(TCICManager::IsLegacyHash(legacy));
    EXPECT_TRUE(TCICManager::IsPWMatch(legacy, QStringLiteral("Pass1234")));
    EXPECT_FALSE(TCICManager::IsPWMatch(legacy, QStringLiteral("Pass12345")));
    EXPECT_TRUE(TCICManager::IsPWHashUpgradeNeeded(legacy));
    // The comparison of the legacy form is exact, as before.
    EXPECT_FALSE(TCICManager::IsPWMatch(legacy.toUpper(), QStringLiteral("Pass1234")));
    const QString good = TCICManager::MakePWHash(QStringLiteral("x"));
    for (const QString& bad : {QString(), QStringLiteral("x"), QStringLiteral("pbkdf2$0$00$") + QString(64, QLatin1Char('0')),
                               QStringLiteral("pbkdf2$99999999$00$") + QString(64, QLatin1Char('0')),
                               QStringLiteral("pbkdf2$10$zz$") + QString(64, QLatin1Char('0')),
                               QString(good).replace(QStringLiteral("pbkdf2"), QStringLiteral("sha1")),
                               good.left(good.size() - 2)}) {
        EXPECT_FALSE(TCICManager::IsPWMatch(bad, QStringLiteral("x"))) << bad.toStdString();
        EXPECT_FALSE(TCICManager::IsDigestMatch(bad, TCICManager::GetHash(QStringLiteral("x")))) << bad.toStdString();
        EXPECT_FALSE(TCICManager::IsPWHashUpgradeNeeded(bad)) << bad.toStdString();
    }
    // An empty stored hash is never the empty password.
    EXPECT_FALSE(TCICManager::IsPWMatch(QString(), QString()));
}

TEST(CicHash, SuccessfulLoginUpgradesALegacyHashFailedDoesNot)
{
    CicFastHash fast;
    CicTestStore st;
    TCICUser* u = st.AddUser(QStringLiteral("old"), QStringLiteral("pw"), 1);
    const QString legacy = u->PWHash;
    const TDateTime t = CicTestDt(2026, 12, 17, 9, 0);
    EXPECT_FALSE(st.Mgr.UserLogin(QStringLiteral("old"), QStringLiteral("nope"), t));
    EXPECT_FALSE(st.Mgr.LoginHashUpgraded());
    EXPECT_EQ(u->PWHash, legacy);
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("old"), QStringLiteral("pw"), t));
    EXPECT_TRUE(st.Mgr.LoginHashUpgraded());
    EXPECT_TRUE(u->PWHash.startsWith(QStringLiteral("pbkdf2$")));
    ASSERT_FALSE(st.UserWrites.empty());
    EXPECT_EQ(st.UserWrites.back().PWHash, u->PWHash); // handed to the store
    EXPECT_FALSE(st.UserWrites.back().PWHistInst);
    // The next login finds nothing to upgrade.
    const QString salted = u->PWHash;
    EXPECT_TRUE(st.Mgr.UserLogin(QStringLiteral("old"), QStringLiteral("pw"), t));
    EXPECT_FALSE(st.Mgr.LoginHashUpgraded());
    EXPECT_EQ(u->PWHash, salted);
    // The handed-over digest upgrades as well.
    TCICUser* v = st.AddUser(QStringLiteral("old2"), QStringLiteral("pw2"), 2);
    EXPECT_TRUE(st.Mgr.UserLoginHash(QStringLiteral("old2"), TCICManager::GetHash(QStringLiteral("pw2")), t));
    EXPECT_TRUE(st.Mgr.LoginHashUpgraded());
    EXPECT_TRUE(TCICManager::IsPWMatch(v->PWHash, QStringLiteral("pw2")));
}

TEST(CicHash, BuiltInAdministratorMustChangeTheDeliveredPassword)
{
    CicFastHash fast;
    CicTestStore st;
    CicTestEvents ev;
    ev.Bind(st.Mgr);
    const TDateTime t = CicTestDt(2026, 12, 17, 9, 0);
    EXPECT_TRUE(st.Mgr.RefreshBuiltInAdmin()); // never written: the delivered value
    EXPECT_TRUE(st.Mgr.IsBuiltInAdminPWDefault());
    EXPECT_EQ(st.Mgr.BuiltInAdmin()->UserID, QStringLiteral("QBADMIN"));

    EXPECT_FALSE(st.Mgr.BuiltInAdminLogin(QStringLiteral("wrong"), t));
    EXPECT_EQ(ev.Last(), QStringLiteral("PWWrong"));
    EXPECT_EQ(st.BuiltInWrites, 0);

    // The delivered password is accepted only together with a change.
    ev.Seen.clear();
    ev.ChangeAnswer = false;
    EXPECT_FALSE(st.Mgr.BuiltInAdminLogin(QStringLiteral("MOLDA"), t));
    EXPECT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("TimeLimit")});
    EXPECT_EQ(ev.ChgStats.back(), cpsNextChg);
    EXPECT_EQ(st.Mgr.LoginUser(), st.Mgr.BuiltInAdmin());

    // The change may not keep the delivered value.
    EXPECT_FALSE(st.Mgr.UserPWChange(st.Mgr.LoginUser(), QStringLiteral("MOLDA"), QStringLiteral("MOLDA"), t));
    EXPECT_EQ(ev.PWErrs.back(), cpeReUse);

    ev.OnChange = [&]() {
        return st.Mgr.UserPWChange(st.Mgr.LoginUser(), QStringLiteral("MOLDA"), QStringLiteral("Adm1n#x"), t);
    };
    ev.Seen.clear();
    EXPECT_TRUE(st.Mgr.BuiltInAdminLogin(QStringLiteral("MOLDA"), t));
    EXPECT_TRUE(st.BuiltInSetting.startsWith(QStringLiteral("pbkdf2$")));
    EXPECT_TRUE(TCICManager::IsPWMatch(st.BuiltInSetting, QStringLiteral("Adm1n#x")));
    EXPECT_FALSE(st.Mgr.IsBuiltInAdminPWDefault());

    // A new manager reads the setting: no change demanded, the old value refused.
    CicTestStore st2;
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
    st2.Mgr.SecurityPol()->LockoutStartCnt = 2;
    st2.Mgr.BuiltInAdminLogin(QStringLiteral("a"), t);
    st2.Mgr.BuiltInAdminLogin(QStringLiteral("b"), t);
    ev2.Seen.clear();
    EXPECT_FALSE(st2.Mgr.BuiltInAdminLogin(QStringLiteral("Adm1n#x"), t));
    EXPECT_EQ(ev2.Seen, std::vector<QString>{QStringLiteral("LockOut")});
}
