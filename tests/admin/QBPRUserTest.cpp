// The user lists: all users, by role and by access group, with a new page
// for every group, the row numbers restarting per group, the edition's
// columns and the login-state marks.
#include "admin/QBPRUser.h"
#include "AdmListsTestFixture.h"

namespace {

// Adds seeding and row-reading helpers to the shared fixture. Each test fills the tables first,
// then creates the report, prints it, and checks both the report's own row list and the text of
// the resulting PDF.
class UserList : public AdmListsFixture {
protected:
    // Adds PerRole users to each of three roles, with one sequence running across the roles. With
    // PerRole = 2, role 1 gets 1 and 2, role 2 gets 3 and 4, role 3 gets 5 and 6.
    void SeedUsers(int PerRole)
    {
        // The last argument is the display order. It deliberately differs from the role number, so
        // a list sorted by number instead of order fails: orders 3, 1, 2 give roles 2, 3, 1.
        AddRole(1, QStringLiteral("営業部門"), 3);
        AddRole(2, QStringLiteral("経理部門"), 1);
        AddRole(3, QStringLiteral("管理部門"), 2);
        AddGroup(0, QStringLiteral("本社"), 1);
        AddGroup(5, QStringLiteral("大阪支店"), 2);
        // Even sequence numbers go to access group 5 and odd ones to group 0, so the members of an
        // access group cut across the roles.
        int seq = 1;
        for (int role = 1; role <= 3; ++role)
            for (int i = 0; i < PerRole; ++i, ++seq)
                AddUser(seq, QStringLiteral("U%1_%2").arg(role).arg(i + 1, 2, 10, QLatin1Char('0')),
                        QStringLiteral("pw"), role, seq % 2 == 0 ? 5 : 0);
    }
    // The printed rows' "group|no" in order.
    static QStringList Numbers(const TFMQBPRUser& r)
    {
        QStringList out;
        // Keeps only the first two fields of a row, so tests can compare grouping and numbering
        // without depending on the other columns.
        for (const QString& row : r.PrintedRows)
            out << row.section(QLatin1Char('|'), 0, 1);
        return out;
    }
};

TEST_F(UserList, ByRoleStartsAPageForEveryRoleAndNumbersAnew)
{
    // Two users per role are enough to show the number counting up inside a group and returning to
    // 1 at the next.
    SeedUsers(2);
    std::unique_ptr<TFMQBPRUser> r(TFMQBPR_001::Create<TFMQBPRUser>(nullptr));
    Word ret = 0;
    const QString pdf = PrintToPdf(QStringLiteral("byauth"), [&] { ret = r->Execute(kpuByAuth); });
    EXPECT_EQ(ret, 13);
    // Roles in display order: 経理 (2), 管理 (3), 営業 (1).
    EXPECT_EQ(Numbers(*r), (QStringList{"2|1", "2|2", "3|1", "3|2", "1|1", "1|2"}));
    // Six rows would not need three pages by themselves; the count comes from the break at each
    // role.
    EXPECT_EQ(PdfPages(pdf), 3);
    EXPECT_TRUE(RenderFirstPage(pdf, QStringLiteral("/tmp/admlists_userbyrole")));
    EXPECT_TRUE(PdfText(pdf, 1).contains(Nk(QStringLiteral("業務範囲：経理部門"))));
    EXPECT_TRUE(PdfText(pdf, 2).contains(Nk(QStringLiteral("業務範囲：管理部門"))));
    const QString p3 = PdfText(pdf, 3);
    EXPECT_TRUE(p3.contains(Nk(QStringLiteral("業務範囲：営業部門"))));
    EXPECT_TRUE(p3.contains(Nk(QStringLiteral("U1_02"))));
    EXPECT_TRUE(p3.contains(Nk(QStringLiteral("業務範囲別ユーザ情報一覧表"))));
}

// A group that fills its pages exactly: the next group starts on the very
// next page, with no page of heads alone between them.
TEST_F(UserList, AGroupEndingAtThePageFootStartsTheNextOnTheNextPage)
{
    AddRole(2, QStringLiteral("経理部門"), 1);
    AddRole(3, QStringLiteral("管理部門"), 2);
    AddGroup(0, QStringLiteral("本社"), 1);
    for (int i = 1; i <= 80; ++i)
        AddUser(i, QStringLiteral("U2_%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("pw"), 2);
    // The page capacity is measured from a first print rather than written down, so the test still
    // holds when the layout's row height or margins change.
    int perPage = 0;
    {
        std::unique_ptr<TFMQBPRUser> r(TFMQBPR_001::Create<TFMQBPRUser>(nullptr));
        const QString pdf = PrintToPdf(QStringLiteral("bypage"), [&] { r->Execute(kpuByAuth); });
        perPage = int(PdfText(pdf, 1).count(QStringLiteral("U2_")));
    }
    // Guards the measurement. A count of 80 would mean the page never filled, so the real capacity
    // would stay unknown; zero would make the DELETE below remove every user.
    ASSERT_GT(perPage, 1);
    ASSERT_LT(perPage, 80);
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_PSWDMSTR WHERE USER_SEQ > :N"), {perPage});
    // Takes the sequence number just freed by the DELETE. Role 2 now fills one page exactly and
    // role 3 has a single row, which has to open page 2.
    AddUser(perPage + 1, QStringLiteral("U3_01"), QStringLiteral("pw"), 3);
    // Comes after the direct table changes and before the next report is created; keep that order
    // when adding steps.
    TSingleton::FreeCICManager();
    std::unique_ptr<TFMQBPRUser> r(TFMQBPR_001::Create<TFMQBPRUser>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("bypagefull"), [&] { r->Execute(kpuByAuth); });
    ASSERT_EQ(r->PrintedRows.size(), perPage + 1);
    // A page break for the full page plus another for the new role would give 3 pages here.
    EXPECT_EQ(PdfPages(pdf), 2);
    const QString p2 = PdfText(pdf, 2);
    EXPECT_TRUE(p2.contains(Nk(QStringLiteral("業務範囲：管理部門")))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("U3_01"))) << p2.toStdString();
}

TEST_F(UserList, PlainListBreaksOnlyWhenThePageIsFullAndRunsOnANewRun)
{
    SeedUsers(20);
    std::unique_ptr<TFMQBPRUser> r(TFMQBPR_001::Create<TFMQBPRUser>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("plain"), [&] { r->Execute(kpuNomal); });
    ASSERT_EQ(r->PrintedRows.size(), 60);
    // Field 1 is the row number. It reaches 60 over three roles of 20 users, so neither a role
    // change nor a page break resets it.
    EXPECT_EQ(r->PrintedRows.last().section(QLatin1Char('|'), 1, 1), QStringLiteral("60"));
    const int pages = PdfPages(pdf);
    EXPECT_GE(pages, 2);
    const QString p1 = PdfText(pdf, 1);
    EXPECT_TRUE(p1.contains(Nk(QStringLiteral("ユーザ情報一覧表"))));
    EXPECT_FALSE(p1.contains(Nk(QStringLiteral("業務範囲："))));
    EXPECT_TRUE(p1.contains(Nk(QStringLiteral("U1_01"))));
    EXPECT_TRUE(PdfText(pdf, pages).contains(Nk(QStringLiteral("U3_20"))));
    // Edition 2: no access-group and lock-out columns.
    EXPECT_FALSE(p1.contains(Nk(QStringLiteral("所属する担当部門"))));
    EXPECT_FALSE(p1.contains(Nk(QStringLiteral("ﾛｯｸｱｳﾄ中"))));
    EXPECT_TRUE(p1.contains(Nk(QStringLiteral("ﾛｸﾞｲﾝ禁止"))));
}

TEST_F(UserList, ByAccessGroupInEditionFourShowsGroupAndLockColumns)
{
    // The edition is set before the report is created and run, since the columns checked below
    // depend on it.
    TLK_EXEINFO.Edition = 4;
    SeedUsers(1);
    std::unique_ptr<TFMQBPRUser> r(TFMQBPR_001::Create<TFMQBPRUser>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("bylink"), [&] { r->Execute(kpuByLink); });
    // Group 0 (本社) holds users 1 and 3, group 5 user 2.
    EXPECT_EQ(Numbers(*r), (QStringList{"0|1", "0|2", "5|1"}));
    EXPECT_EQ(PdfPages(pdf), 2);
    const QString p1 = PdfText(pdf, 1);
    EXPECT_TRUE(p1.contains(Nk(QStringLiteral("担当部門：本社"))));
    EXPECT_TRUE(p1.contains(Nk(QStringLiteral("所属する担当部門"))));
    EXPECT_TRUE(PdfText(pdf, 2).contains(Nk(QStringLiteral("担当部門：大阪支店"))));
}

TEST_F(UserList, MarksAndPasswordChangeText)
{
    AddRole(1, QStringLiteral("全業務"), 1);
    AddGroup(0, QStringLiteral("本社"), 1);
    AddUser(1, QStringLiteral("STOPPED"), QStringLiteral("pw"), 1);
    AddUser(2, QStringLiteral("NEVER"), QStringLiteral("pw"), 1);
    // Without a role row the user is not listed (inner join).
    AddUser(3, QStringLiteral("NOROLE"), QStringLiteral("pw"), 9);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET IS_STOP_LOGIN = 1, IS_NEED_NEW_PSWD_NEXT = 1, "
                                   "PSWD_UPD_DATE = 20240315, PSWD_UPD_TIME = 9051200 WHERE USER_ID = 'STOPPED'"));
    // An update date of 0 stands for no password change and must print as empty text, not as a
    // formatted zero date.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET PSWD_UPD_DATE = 0 WHERE USER_ID = 'NEVER'"));
    TSingleton::FreeCICManager();
    std::unique_ptr<TFMQBPRUser> r(TFMQBPR_001::Create<TFMQBPRUser>(nullptr));
    PrintToPdf(QStringLiteral("marks"), [&] { r->Execute(kpuNomal); });
    ASSERT_EQ(r->PrintedRows.size(), 2);
    const QStringList a = r->PrintedRows[0].split(QLatin1Char('|'));
    const QStringList b = r->PrintedRows[1].split(QLatin1Char('|'));
    // The fields are addressed by position, so adding or moving a column in the printed rows
    // shifts these indexes. The two flags set on this user appear as marks in fields 5 and 8,
    // while field 6 stays empty.
    EXPECT_EQ(a[2], QStringLiteral("STOPPED"));
    EXPECT_EQ(a[5], QStringLiteral("○"));
    EXPECT_EQ(a[6], QString());
    EXPECT_EQ(a[8], QStringLiteral("○"));
    EXPECT_EQ(a[7], TFMQBPRUser::PasswordChangeText(20240315, 9051200));
    // 2024 is year 6 of the Japanese era, and single digits are padded with a blank. The time
    // 9051200 reads as hour 9, minute 05, with the remaining digits dropped. Only the ending is
    // compared, which leaves the era's name open.
    EXPECT_TRUE(a[7].endsWith(QStringLiteral(" 6. 3.15 (09:05)"))) << a[7].toStdString();
    EXPECT_EQ(b[2], QStringLiteral("NEVER"));
    EXPECT_EQ(b[5], QString());
    EXPECT_EQ(b[7], QString());
}

TEST_F(UserList, NoUsersPrintsTheHeadingPage)
{
    // Nothing is seeded, so the report runs on no rows. It still returns 13, as the filled role
    // list does, and prints one page with the title.
    std::unique_ptr<TFMQBPRUser> r(TFMQBPR_001::Create<TFMQBPRUser>(nullptr));
    Word ret = 0;
    const QString pdf = PrintToPdf(QStringLiteral("empty"), [&] { ret = r->Execute(kpuByAuth); });
    EXPECT_EQ(ret, 13);
    EXPECT_TRUE(r->PrintedRows.isEmpty());
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(PdfText(pdf).contains(Nk(QStringLiteral("業務範囲別ユーザ情報一覧表"))));
}

} // namespace
