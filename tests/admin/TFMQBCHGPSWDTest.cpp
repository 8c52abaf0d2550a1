// The password change: refusals 840-845 keep the password, a good change
// stores the salted hash and its history and logs process kind 5.
#include "admin/TFMQBCHGPSWD.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEditBase.h"
#include "controls/ssLabel.h"
#include "controls/ssMemo.h"
#include "LoginTestFixture.h"

#include "support/TestClock.h"

#include <cmath>
#include <memory>

namespace {

// The password USER_C is stored with, and the one typed as the old password wherever a change
// should get past that check.
const QString chgpswdTestOld = QStringLiteral("Old12345");

// Runs the change dialog for USER_C. User is the record in the manager's memory and StoredHash
// reads the database, so a test can check that both changed or both stayed.
class PasswordChange : public LoginTestFixture {
protected:
    void SetUp() override
    {
        LoginTestFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        AddUser(1, QStringLiteral("USER_C"), chgpswdTestOld, 1);
        User = TSingleton::GetCICManager()->UserCtrl()->_GetUserDataFromUserID(QStringLiteral("USER_C"));
        ASSERT_NE(User, nullptr);
    }
    // Runs the dialog with the three texts; answers Execute's result and
    // whether the dialog was still open after OK.
    bool Change(const QString& Old, const QString& New1, const QString& New2, bool FullMenu, bool* StayedOpen = nullptr)
    {
        // Registered before Execute, which does not return while the dialog is up. The texts are
        // captured by value.
        WhenModal([=]() {
            auto* d = OpenWindow<TFMQBCHGPSWD>();
            if (!d)
                return;
            d->medOldPswd->SetText(Old);
            d->medNewPswd1->SetText(New1);
            d->medNewPswd2->SetText(New2);
            d->btnOKClick();
            // Read before the cancel below, which would otherwise hide the difference between a
            // refusal and a good change.
            if (StayedOpen)
                *StayedOpen = d->isVisible();
            // A refused change leaves the dialog open; cancelling it lets Execute return.
            if (d->isVisible())
                d->btnCancel->Click();
        });
        std::unique_ptr<TFMQBCHGPSWD> dlg(new TFMQBCHGPSWD());
        return dlg->Execute(User, FullMenu);
    }
    QString StoredHash() { return UserValue(QStringLiteral("USER_C"), QStringLiteral("PSWD_HASH")).toString(); }
    // Not owned: it points into the manager's user list, so it has to be fetched again after each
    // FreeCICManager.
    TCICUser* User = nullptr;
};

// Each case breaks one rule and satisfies those checked before it, so the error code tells which
// check refused it.
TEST_F(PasswordChange, RefusalsKeepTheDialogOpenAndThePassword)
{
    SetCtrl(QStringLiteral("IS_LIMIT_PSWD_MIN_LEN = 1, PSWD_MIN_LEN = 8, IS_LIMIT_PSWD_CHAR = 1, IS_NEED_PSWD_NUMERIC = 1, "
                           "IS_LIMIT_PAST_PSWD_REUSE = 1, PSWD_REUSE_NG_CNT = 3"));
    // The manager is dropped so that a new one is built under the settings just written. The old
    // User pointer goes with it.
    TSingleton::FreeCICManager();
    User = TSingleton::GetCICManager()->UserCtrl()->_GetUserDataFromUserID(QStringLiteral("USER_C"));
    // Puts the current password into the history in memory, so that the reuse case has something
    // to match.
    User->PWHashHist.Add(User->PWHash);
    struct Case {
        const char* Old;
        const char* New1;
        const char* New2;
        int Error;
        const char* Text;
    };
    // "newpass1" differs from "Newpass1" in case alone, "Ab1" has 3 characters of the 8 needed,
    // "Abcdefghi" is long enough but has no digit, and "Old12345" passes both rules and fails only
    // on the history. The last case has a good new password and a wrong old one.
    const Case cases[] = {
        {"Old12345", "Newpass1", "newpass1", 841, "新しいパスワードの確認入力に誤りがあります。"},
        {"Old12345", "Ab1", "Ab1", 842, "パスワードが8文字以上ではありません。"},
        {"Old12345", "Abcdefghi", "Abcdefghi", 843, "数字が混在したパスワードでは\nありません。"},
        {"Old12345", "Old12345", "Old12345", 844, "過去に使用したパスワードであるため、\n使用できません。"},
        {"Wrong999", "Newpass1", "Newpass1", 845, "現在のパスワードが違います。"},
    };
    const QString before = StoredHash();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Error);
        // Each case expects exactly one box, so those of the case before must go.
        Boxes.clear();
        bool open = false;
        EXPECT_FALSE(Change(QString::fromUtf8(c.Old), QString::fromUtf8(c.New1), QString::fromUtf8(c.New2), false, &open));
        EXPECT_TRUE(open);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].ErrorCode, c.Error);
        EXPECT_EQ(Boxes[0].Text, QString::fromUtf8(c.Text));
    }
    EXPECT_EQ(StoredHash(), before);
    EXPECT_TRUE(LogKinds(QStringLiteral("USER_C")).isEmpty());
}

TEST_F(PasswordChange, AGoodChangeIsStoredAndLogged)
{
    // Trailing blanks are not part of a password.
    EXPECT_TRUE(Change(chgpswdTestOld + QStringLiteral("  "), QStringLiteral("Brand9new "), QStringLiteral("Brand9new"), true));
    EXPECT_TRUE(Boxes.empty());
    const QString stored = StoredHash();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    // The hash is salted, so it can't be compared with an expected text; it is checked by matching
    // the password against it.
    EXPECT_TRUE(TCICManager::IsPWMatch(stored, QStringLiteral("Brand9new")));
    EXPECT_EQ(LogKinds(QStringLiteral("USER_C")), QList<int>({5}));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDHIST WHERE USER_ID = 'USER_C'")).toInt() >= 1, true);
}

TEST_F(PasswordChange, TheReChangeStopAppliesOnTheMenuRouteOnly)
{
    SetCtrl(QStringLiteral("IS_LIMIT_PSWD_RECHG = 1, PSWD_RECHG_STOP_DAYS = 3"));
    TSingleton::FreeCICManager();
    User = TSingleton::GetCICManager()->UserCtrl()->_GetUserDataFromUserID(QStringLiteral("USER_C"));
    // Dates count in days, so this is one day ago, inside the stop of three.
    User->LastPWChange = GetNow() - 1;
    // Menu route: refused before the dialog opens.
    std::unique_ptr<TFMQBCHGPSWD> dlg(new TFMQBCHGPSWD());
    // No handler waits for a dialog here, because the refusal comes before one is shown.
    EXPECT_FALSE(dlg->Execute(User, true));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 840);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("パスワードを変更してから3日間は、\nパスワードの再変更はできません。"));
    // Login route: the change goes through.
    Boxes.clear();
    EXPECT_TRUE(Change(chgpswdTestOld, QStringLiteral("Second22"), QStringLiteral("Second22"), false));
    EXPECT_TRUE(Boxes.empty());
}

// The stop counts whole days: it ends at the start of the third day after
// the day of the change, whatever the hour of the change or of now.
TEST_F(PasswordChange, TheReChangeStopEndsAtTheStartOfADay)
{
    SetCtrl(QStringLiteral("IS_LIMIT_PSWD_RECHG = 1, PSWD_RECHG_STOP_DAYS = 3"));
    TSingleton::FreeCICManager();
    User = TSingleton::GetCICManager()->UserCtrl()->_GetUserDataFromUserID(QStringLiteral("USER_C"));
    // The cases are worked out from today's date, so the date must not change before the last
    // Execute.
    WaitUnlessTheDayLasts();
    const TDateTime now = GetNow();
    // The whole part is the day and the fraction the time. At 18:00 the fraction is 0.75 and later
    // becomes (0.75 + 1) / 2 = 0.875, which is 21:00.
    const double today = std::floor(now);
    // An hour of the day later than now's, before midnight.
    const double later = ((now - today) + 1.0) / 2.0;
    struct Case {
        double DaysBack;
        bool Refused;
    };
    // At 18:00 the first change is only 2.875 days old and is still allowed, which a count of
    // elapsed hours would refuse. This case comes first because it really changes the password;
    // the refused ones end before an old password is asked for.
    const Case cases[] = {
        {3, false}, // three days ago, later in the day than now: free from today's start
        {2, true},  // two days ago: the stop lasts until tomorrow's start
        {0, true},  // today
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DaysBack);
        Boxes.clear();
        User->LastPWChange = today - c.DaysBack + later;
        std::unique_ptr<TFMQBCHGPSWD> dlg(new TFMQBCHGPSWD());
        if (c.Refused) {
            EXPECT_FALSE(dlg->Execute(User, true));
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].ErrorCode, 840);
        } else {
            EXPECT_TRUE(Change(chgpswdTestOld, QStringLiteral("Fourth44"), QStringLiteral("Fourth44"), true));
            EXPECT_TRUE(Boxes.empty());
        }
    }
}

TEST_F(PasswordChange, AFailedStoreRollsBackAndKeepsTheOldPasswordInMemory)
{
    // The history table is gone: the store of the change fails.
    Conn()->ExecSQL(QStringLiteral("DROP TABLE QB_PSWDHIST"));
    const QString before = StoredHash();
    // The hash in memory is compared as well, since a change that failed in the database must not
    // leave the new password valid in the running program.
    const QString memBefore = User->PWHash;
    bool open = false;
    EXPECT_FALSE(Change(chgpswdTestOld, QStringLiteral("Third333"), QStringLiteral("Third333"), false, &open));
    EXPECT_TRUE(open);
    EXPECT_EQ(StoredHash(), before);
    EXPECT_EQ(User->PWHash, memBefore);
    // The database failure is recorded in PlainBoxes, apart from the coded refusals in Boxes.
    EXPECT_EQ(PlainBoxes.size(), 1);
    EXPECT_TRUE(LogKinds(QStringLiteral("USER_C")).isEmpty());
}

TEST_F(PasswordChange, PolicyLinesAndFieldLimits)
{
    SetCtrl(QStringLiteral("IS_LIMIT_PSWD_MIN_LEN = 1, PSWD_MIN_LEN = 8"));
    TSingleton::FreeCICManager();
    User = TSingleton::GetCICManager()->UserCtrl()->_GetUserDataFromUserID(QStringLiteral("USER_C"));
    QString memo;
    int maxLen = 0;
    // The texts are copied out while the dialog is open and checked after it has closed. Capturing
    // by reference works because Execute returns before these locals end.
    WhenModal([&]() {
        auto* d = OpenWindow<TFMQBCHGPSWD>();
        ASSERT_NE(d, nullptr);
        memo = d->memWarn->Text();
        maxLen = d->medNewPswd1->MaxLength();
        d->btnCancel->Click();
    });
    std::unique_ptr<TFMQBCHGPSWD> dlg(new TFMQBCHGPSWD());
    EXPECT_FALSE(dlg->Execute(User, false));
    // The 8 in the line is the PSWD_MIN_LEN set above.
    EXPECT_TRUE(memo.contains(QStringLiteral("１．文字数は8文字以上としてください。"))) << memo.toStdString();
    EXPECT_EQ(maxLen, QB_PASSWORD_MAXLEN);
}

} // namespace
