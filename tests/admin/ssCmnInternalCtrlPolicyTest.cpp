// Password policy, password change with history, the policy texts, the
// user list rules and the texts of unassigned callbacks.
#include "ssCmnInternalCtrlTestStore.h"

#include <gtest/gtest.h>

// Checks the password rules, the texts that describe them, and the user list with its writes to
// the store. Tests set the policy through pol(), and the manager reads that same object at its
// next call, so a rule switched on stays on until the test changes it. A password change passes
// the policy, then the old password, and only then reaches the store; ev records the refusals and
// st the writes. Other tests cover a store that answers false and a manager without callbacks.
class CicPolicyTest : public ::testing::Test {
protected:
    CicTestStore st;
    CicTestEvents ev;
    void SetUp() override { ev.Bind(st.Mgr); }
    TCICSecurityPolicy& pol() { return *st.Mgr.SecurityPol(); }
};

TEST_F(CicPolicyTest, DefaultSymbolsAreTheFortyInOrder)
{
    const QStringList s = TCICSecurityPolicy::DefaultSymbols();
    ASSERT_EQ(s.size(), 40);
    EXPECT_EQ(s.at(0), QStringLiteral(" "));
    EXPECT_EQ(s.at(15), QStringLiteral("/"));
    EXPECT_EQ(s.at(16), QStringLiteral(";"));
    EXPECT_EQ(s.at(17), QStringLiteral(":"));
    EXPECT_EQ(s.at(18), QStringLiteral("<"));
    EXPECT_EQ(s.at(39), QString(QChar(0xFF9F)));
    EXPECT_EQ(pol().CharSet_Symbol.Count(), 40);
    // The user-id characters: letters, digits, then the same symbols.
    TCICUserCtrl* uc = st.Mgr.UserCtrl();
    EXPECT_EQ(uc->AllowUserIDChar().Count(), 26 + 26 + 10 + 40);
    EXPECT_TRUE(uc->IsUserIDCharOK(QStringLiteral("Abc_09-x")));
    // An empty ID has no character to refuse; emptiness is caught separately by Validate, as
    // uvUserIDEmpty.
    EXPECT_TRUE(uc->IsUserIDCharOK(QString()));
    EXPECT_FALSE(uc->IsUserIDCharOK(QStringLiteral("田中")));
    EXPECT_FALSE(uc->IsUserIDCharOK(QStringLiteral("ＡＢ")));
}

// One row of the table below: four policy settings, the password and the answer expected from
// IsSatisfyPWPol_CharKind. Length is compared before kinds, so a row failing both expects
// cpeLength. Every required kind must occur at least once, while characters of other kinds are
// allowed: "abc " satisfies a rule that asks for symbols alone.
struct CicCharKindCase {
    bool MinOn;
    int MinLen;
    bool KindOn;
    CicPwKinds Kinds;
    const char16_t* Password;
    CicPWErr Expect;
};

TEST_F(CicPolicyTest, CharKindAndLengthTable)
{
    const CicPwKinds all{pkAlphabetCap, pkAlphabetSmall, pkNumeral, pkSymbol};
    const std::vector<CicCharKindCase> cases = {
        {false, 8, true, all, u"a", cpeCharKind},
        {true, 8, false, {}, u"abcdefg", cpeLength},
        {true, 8, false, {}, u"abcdefgh", cpeNoErr},
        {true, 8, true, all, u"Ab1!", cpeLength},           // length first
        {true, 4, true, all, u"Ab1!", cpeNoErr},
        {true, 4, true, all, u"Ab1x", cpeCharKind},          // no symbol
        {false, 1, true, {pkAlphabetCap}, u"abc", cpeCharKind},
        {false, 1, true, {pkAlphabetSmall, pkNumeral}, u"abc9", cpeNoErr},
        {false, 1, true, {pkNumeral}, u"ａｂ１２", cpeCharKind}, // full-width digits are no digits
        {false, 1, true, {pkAlphabetCap}, u"ＡＢＣ", cpeCharKind},
        {false, 1, true, {pkSymbol}, u"abc ", cpeNoErr},     // the blank is a symbol
        {false, 1, true, {pkSymbol}, u"abc\xFF64", cpeNoErr}, // half-width comma
        {false, 1, true, {pkSymbol}, u"abc\x3001", cpeCharKind},
        {false, 1, false, all, u"", cpeNoErr},               // kinds off: anything
        {true, 3, true, {}, u"xyz", cpeNoErr},               // kinds on, none required
    };
    int i = 0;
    for (const CicCharKindCase& c : cases) {
        // All four settings are written for every row, so nothing carries over from the row
        // before. PwKinds has no effect while IsPwKindRestriction is false.
        pol().IsPwMinlengthRestriction = c.MinOn;
        pol().PwMinlength = c.MinLen;
        pol().IsPwKindRestriction = c.KindOn;
        pol().PwKinds = c.Kinds;
        EXPECT_EQ(st.Mgr.IsSatisfyPWPol_CharKind(QString::fromUtf16(c.Password)), c.Expect) << "case " << i;
        ++i;
    }
}

TEST_F(CicPolicyTest, SymbolSetCanBeReplaced)
{
    pol().IsPwKindRestriction = true;
    pol().PwKinds = {pkSymbol};
    TStringList only;
    only.Add(QStringLiteral("#"));
    // The new set replaces the default instead of extending it: "!" passes as a symbol in the
    // table above but is refused here.
    pol().SetCharSet_Symbol(only);
    EXPECT_EQ(st.Mgr.IsSatisfyPWPol_CharKind(QStringLiteral("ab!")), cpeCharKind);
    EXPECT_EQ(st.Mgr.IsSatisfyPWPol_CharKind(QStringLiteral("ab#")), cpeNoErr);
    // ClearData brings back the 40 default symbols, so a custom set must be assigned after it.
    pol().ClearData();
    EXPECT_EQ(pol().CharSet_Symbol.Count(), 40);
}

TEST_F(CicPolicyTest, ReuseComparesTheNewestEntriesInEveryStoredForm)
{
    TCICUser u;
    // Index 0 is the current password and older ones follow; the reuse count runs from that end.
    // Each entry is matched according to its own stored form, so older forms stay comparable
    // without conversion.
    u.PWHashHist.Add(TCICManager::MakePWHash(QStringLiteral("third")));  // newest = current
    // An entry of the earlier PBKDF2 form ("second", 1000 iterations).
    u.PWHashHist.Add(QStringLiteral("pbkdf2$1000$00112233445566778899aabbccddeeff$"
                                    "f25fdd20988fbf0ef3bf9dad4b9f9f18fe1fd48567493647815892adebd7025b"));
    u.PWHashHist.Add(TCICManager::GetHash(QStringLiteral("first")));     // legacy entry
    pol().IsPwNotReuse = false;
    EXPECT_EQ(st.Mgr.IsSatisfyPWPol_OldPW(&u, QStringLiteral("third")), cpeNoErr);
    pol().IsPwNotReuse = true;
    // A count of 4 with three entries must stop at the end of the list.
    pol().PwNotReuseCnt = 4; // more than the history: all compared
    EXPECT_EQ(st.Mgr.IsSatisfyPWPol_OldPW(&u, QStringLiteral("third")), cpeReUse);
    EXPECT_EQ(st.Mgr.IsSatisfyPWPol_OldPW(&u, QStringLiteral("second")), cpeReUse);
    EXPECT_EQ(st.Mgr.IsSatisfyPWPol_OldPW(&u, QStringLiteral("first")), cpeReUse);
    EXPECT_EQ(st.Mgr.IsSatisfyPWPol_OldPW(&u, QStringLiteral("zeroth")), cpeNoErr);
    pol().PwNotReuseCnt = 1; // only the current password
    EXPECT_EQ(st.Mgr.IsSatisfyPWPol_OldPW(&u, QStringLiteral("second")), cpeNoErr);
    EXPECT_EQ(st.Mgr.IsSatisfyPWPol_OldPW(&u, QStringLiteral("third")), cpeReUse);
    EXPECT_EQ(st.Mgr.IsSatisfyPWPol_OldPW(nullptr, QStringLiteral("third")), cpeNoErr);
}

TEST_F(CicPolicyTest, PasswordChangeChecksPolicyFirstThenOldPasswordThenStores)
{
    TCICUser* u = st.AddUser(QStringLiteral("suzuki"), QStringLiteral("Old1pass"), 5);
    u->PwResetComplsion = cprForceChg;
    pol().IsPwMinlengthRestriction = true;
    pol().PwMinlength = 6;
    pol().IsPwNotReuse = true;
    pol().PwNotReuseCnt = 5;
    const TDateTime now = CicTestDt(2026, 12, 17, 11, 30);

    // Policy errors win over a wrong old password.
    EXPECT_FALSE(st.Mgr.UserPWChange(u, QStringLiteral("WRONG"), QStringLiteral("abc"), now));
    EXPECT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("NotPolicy")});
    EXPECT_EQ(ev.PWErrs.back(), cpeLength);
    EXPECT_FALSE(st.Mgr.UserPWChange(u, QStringLiteral("Old1pass"), QStringLiteral("Old1pass"), now));
    EXPECT_EQ(ev.PWErrs.back(), cpeReUse);
    ev.Seen.clear();
    EXPECT_FALSE(st.Mgr.UserPWChange(u, QStringLiteral("WRONG"), QStringLiteral("New2pass"), now));
    EXPECT_EQ(ev.Seen, std::vector<QString>{QStringLiteral("OldPWWrong")});
    EXPECT_TRUE(st.UserWrites.empty());

    ev.Seen.clear();
    EXPECT_TRUE(st.Mgr.UserPWChange(u, QStringLiteral("Old1pass"), QStringLiteral("New2pass"), now));
    EXPECT_TRUE(ev.Seen.empty());
    ASSERT_EQ(st.UserWrites.size(), 1u);
    // The flag is set while the store is called and lowered afterwards, so a store has to read it
    // during the write.
    EXPECT_TRUE(st.UserWrites[0].PWHistInst);
    EXPECT_FALSE(u->PWHistInsert()); // reset after the store
    EXPECT_EQ(st.UserWrites[0].PWHash, u->PWHash);
    EXPECT_TRUE(u->PWHash.startsWith(QStringLiteral("$argon2id$")));
    // Argon2id hashes carry a salt, so the password is checked with IsPWMatch; hashing it again
    // with a new salt would give a different text.
    EXPECT_TRUE(TCICManager::IsPWMatch(u->PWHash, QStringLiteral("New2pass")));
    ASSERT_EQ(u->PWHashHist.Count(), 2);
    EXPECT_EQ(u->PWHashHist[0], u->PWHash);
    EXPECT_EQ(u->LastPWChange, now);
    // A successful change also lifts the forced change set above.
    EXPECT_EQ(u->PwResetComplsion, cprNone);
    // The old password is now history and refused again.
    EXPECT_FALSE(st.Mgr.UserPWChange(u, QStringLiteral("New2pass"), QStringLiteral("Old1pass"), now));
    EXPECT_EQ(ev.PWErrs.back(), cpeReUse);
}

TEST_F(CicPolicyTest, PasswordChangeAnswersTheStoreResult)
{
    TCICUser* u = st.AddUser(QStringLiteral("suzuki"), QStringLiteral("a"), 5);
    st.StoreResult = false;
    EXPECT_FALSE(st.Mgr.UserPWChange(u, QStringLiteral("a"), QStringLiteral("b"), CicTestDt(2026, 12, 17)));
    // The flag is lowered after a failed write too; left up, it would still be set at the next
    // write of this user.
    EXPECT_FALSE(u->PWHistInsert());
}

TEST_F(CicPolicyTest, PolicyTexts)
{
    EXPECT_EQ(st.Mgr.GetPWPolDispStr_CharKind(), QString());
    pol().IsPwKindRestriction = true;
    // The text order is fixed: small letters before capitals, then digits, then symbols, whatever
    // order the set is written in. Brackets name the letter cases required, and an empty set gives
    // an empty text.
    struct {
        CicPwKinds Kinds;
        const char16_t* Text;
    } kinds[] = {
        {{pkAlphabetCap, pkAlphabetSmall, pkNumeral, pkSymbol}, u"英字(小文字・大文字)、数字、記号"},
        {{pkAlphabetCap}, u"英字(大文字)"},
        {{pkAlphabetSmall, pkSymbol}, u"英字(小文字)、記号"},
        {{pkNumeral, pkSymbol}, u"数字、記号"},
        {{}, u""},
    };
    for (const auto& k : kinds) {
        pol().PwKinds = k.Kinds;
        EXPECT_EQ(st.Mgr.GetPWPolDispStr_CharKind(), QString::fromUtf16(k.Text));
    }

    pol().IsPwKindRestriction = false;
    pol().IsPwNotReuse = true;
    pol().PwNotReuseCnt = 3;
    // The caller owns the returned list, hence the unique_ptr.
    std::unique_ptr<TStringList> one(st.Mgr.GetPWPolDispStrings());
    ASSERT_EQ(one->Count(), 1);
    // Numbers go to the rules in force, not to fixed rules: reuse is １ while it stands alone and
    // becomes ３ once length and kinds come before it.
    EXPECT_EQ((*one)[0], QStringLiteral("１．過去に使用したパスワード(3回分)は使用できません。"));

    pol().IsPwMinlengthRestriction = true;
    pol().PwMinlength = 8;
    pol().IsPwKindRestriction = true;
    pol().PwKinds = {pkAlphabetSmall, pkNumeral};
    std::unique_ptr<TStringList> three(st.Mgr.GetPWPolDispStrings());
    ASSERT_EQ(three->Count(), 3);
    EXPECT_EQ((*three)[0], QStringLiteral("１．文字数は8文字以上としてください。"));
    EXPECT_EQ((*three)[1], QStringLiteral("２．英字(小文字)、数字が混在している必要があります。"));
    EXPECT_EQ((*three)[2], QStringLiteral("３．過去に使用したパスワード(3回分)は使用できません。"));
}

TEST_F(CicPolicyTest, WeekdayKanji)
{
    QString all;
    for (int d = 0; d < 7; ++d)
        all += TCICManager::CicWeekToStr(static_cast<CicWeek>(d));
    // The order shows that CicWeek counts from Monday at 0 to Sunday at 6, unlike calendars that
    // begin with Sunday.
    EXPECT_EQ(all, QStringLiteral("月火水木金土日"));
}

TEST_F(CicPolicyTest, UnassignedCallbacksRaiseTheirTexts)
{
    // A bare manager is used instead of st.Mgr, so none of its callbacks is assigned. A call
    // without its callback must throw; a plain false would look like a failed store.
    TCICManager m;
    TCICRole role;
    TCICOperationTime_Spc spc;
    TCICUser u;
    TCICLog log;
    // Texts are compared in full, so the callback names must match letter by letter, as in
    // Func_USerDataWrite. WriteLog raises the log control's text because it depends on the same
    // Func_LogWrite.
    struct {
        std::function<void()> Call;
        const char16_t* Text;
    } cases[] = {
        {[&] { m.SecurityPol()->RefreshData(); }, u"TCICSecurityPolicyクラス:Func_DataReadが割り当てられていません。"},
        {[&] { m.SecurityPol()->UpsertData(); }, u"TCICSecurityPolicyクラス:Func_DataWriteが割り当てられていません。"},
        {[&] { m.UserCtrl()->RefreshUserData(); }, u"TCICUserCtrlクラス:Func_UserListReadが割り当てられていません。"},
        {[&] { m.UserCtrl()->UpsertUserData(&u); }, u"TCICUserCtrlクラス:Func_USerDataWriteが割り当てられていません。"},
        {[&] { m.UserCtrl()->DeleteUserData(1); }, u"TCICUserCtrlクラス:Func_UserDeleteが割り当てられていません。"},
        {[&] { m.TimeCtrl()->RefreshOptData(); }, u"TCICOperationTimeCtrlクラス:Func_OptDataReadが割り当てられていません。"},
        {[&] { m.TimeCtrl()->UpsertStdData(); }, u"TCICOperationTimeCtrlクラス:Func_StdDataWriteが割り当てられていません。"},
        {[&] { m.TimeCtrl()->UpsertSpcData(&spc); }, u"TCICOperationTimeCtrlクラス:Func_SpcDataWriteが割り当てられていません。"},
        {[&] { m.TimeCtrl()->DeleteSpcData(0); }, u"TCICOperationTimeCtrlクラス:Func_SpcDataDeleteが割り当てられていません。"},
        {[&] { m.MenuCtrl()->RefreshMenuData(); }, u"TCICMenuCtrlクラス:Func_MenuListReadが割り当てられていません。"},
        {[&] { m.RoleCtrl()->RefreshRoleData(); }, u"TCICRoleCtrlクラス:Func_RoleListReadが割り当てられていません。"},
        {[&] { m.RoleCtrl()->UpsertRoleData(&role); }, u"TCICRoleCtrlクラス:Func_RoleWriteが割り当てられていません。"},
        {[&] { m.RoleCtrl()->DeleteRoleData(1); }, u"TCICRoleCtrlクラス:Func_DeleteRoleが割り当てられていません。"},
        {[&] { m.RoleCtrl()->CopyDefaultRoleInf(&role); }, u"TCICRoleCtrlクラス:Func_DefaultRoleMenuReadが割り当てられていません。"},
        {[&] { m.LogCtrl()->InsertLogData(&log); }, u"TCICLogCtrlクラス:Func_LogWriteが割り当てられていません。"},
        {[&] { m.LogCtrl()->RefreshLogData(0, 1, ldoLogDtAsc, 0); }, u"TCICLogCtrlクラス:Func_LogListReadが割り当てられていません。"},
        {[&] { m.WriteLog(QStringLiteral("u"), 0, 1, QString(), 0, 0); }, u"TCICLogCtrlクラス:Func_LogWriteが割り当てられていません。"},
    };
    for (const auto& c : cases) {
        try {
            c.Call();
            ADD_FAILURE() << "no exception for " << QString::fromUtf16(c.Text).toStdString();
        } catch (const ECICMethodNoErr& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf16(c.Text));
            EXPECT_EQ(e.ClassName(), QStringLiteral("ECICMethodNoErr"));
        }
    }
}

TEST_F(CicPolicyTest, UserListStoreValidateAndOrder)
{
    TCICUserCtrl* uc = st.Mgr.UserCtrl();
    TCICUser* a = st.AddUser(QStringLiteral("a"), QStringLiteral("p"), 1);
    TCICUser* b = st.AddUser(QStringLiteral("b"), QStringLiteral("p"), 2);
    TCICUser* c = st.AddUser(QStringLiteral("c"), QStringLiteral("p"), 3);
    a->DispOrder = 5;
    b->DispOrder = 2;
    c->DispOrder = 9;
    // Sorts by the present order and renumbers from 1 without gaps. The list itself is re-sorted
    // too, which is why b is found at index 0 below.
    EXPECT_TRUE(uc->ReMakeDispOrder());
    // 2 -> 1, 5 -> 2, 9 -> 3, each stored.
    EXPECT_EQ(st.UserWriteUcds, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(b->DispOrder, 1);
    EXPECT_EQ(a->DispOrder, 2);
    EXPECT_EQ(c->DispOrder, 3);
    EXPECT_EQ(uc->_GetUserDataFromIdx(0), b);

    TCICUser fresh;
    fresh.UserID = QStringLiteral("b");
    EXPECT_EQ(uc->Validate(&fresh), uvUserIDOverlap);
    // The user being checked is left out of the comparison; otherwise b would report an overlap
    // with its own ID.
    EXPECT_EQ(uc->Validate(b), uvNoErr); // itself
    fresh.UserID.clear();
    EXPECT_EQ(uc->Validate(&fresh), uvUserIDEmpty);

    // A new user gets its number from the store and is added as a copy.
    fresh.UserID = QStringLiteral("d");
    st.StoreResult = false;
    EXPECT_FALSE(uc->UpsertUserData(&fresh)); // the store's answer...
    EXPECT_EQ(uc->UserCnt(), 4);              // ...and the list is updated anyway
    TCICUser* d = uc->_GetUserDataFromUserID(QStringLiteral("d"));
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d, &fresh);
    // The number is also written back into the passed object, so fresh and the listed copy carry
    // the same one.
    EXPECT_EQ(d->Ucd, fresh.Ucd);
    // As with the upsert, the list changes although the store answers false. d is not used after
    // this; the check looks up the ID afresh.
    EXPECT_TRUE(uc->DeleteUserData(d->Ucd) == false);
    EXPECT_EQ(uc->UserCnt(), 3);
    EXPECT_EQ(uc->_GetUserDataFromUserID(QStringLiteral("d")), nullptr);

    // Swapping two orders stores both.
    st.StoreResult = true;
    st.UserWriteUcds.clear();
    // a goes from 2 to 3 and c from 3 to 2, written in argument order.
    EXPECT_TRUE(uc->ChageDispOrder(a, c));
    EXPECT_EQ(a->DispOrder, 3);
    EXPECT_EQ(c->DispOrder, 2);
    EXPECT_EQ(st.UserWriteUcds, (std::vector<int>{1, 3}));
}

TEST_F(CicPolicyTest, UserAssignCopiesEverythingAndIgnoresItself)
{
    TCICUser a;
    a.Ucd = 4;
    a.UserID = QStringLiteral("x");
    a.PWHash = QStringLiteral("h");
    a.PWHashHist.Add(QStringLiteral("h"));
    a.PWHashHist.Add(QStringLiteral("g"));
    a.LoginFailCnt = 2;
    a.PwResetComplsion = cprForceChg;
    a.RoleUCD = 8;
    a.LoginOK = false;
    a.WithoutUsetime = true;
    // An Assign that cleared the history before copying would empty it here; the count of 2 shows
    // that it survives.
    a.Assign(&a);
    EXPECT_EQ(a.PWHashHist.Count(), 2);
    TCICUser b;
    b.Assign(&a);
    EXPECT_EQ(b.Ucd, 4);
    EXPECT_EQ(b.UserID, QStringLiteral("x"));
    EXPECT_EQ(b.PWHashHist.Count(), 2);
    // The history keeps its order, which the reuse rule relies on to find the newest entries.
    EXPECT_EQ(b.PWHashHist[1], QStringLiteral("g"));
    EXPECT_EQ(b.LoginFailCnt, 2);
    EXPECT_EQ(b.PwResetComplsion, cprForceChg);
    EXPECT_EQ(b.RoleUCD, 8);
    EXPECT_FALSE(b.LoginOK);
    EXPECT_TRUE(b.WithoutUsetime);
}
