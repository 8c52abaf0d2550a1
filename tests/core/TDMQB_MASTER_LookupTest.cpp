// TDMQB_MASTER: names of master rows within the access group, the typed
// goods code, the input-user list, access-group link rows and stock.
#include "support/TDMQB_MASTER_LookupFixture.h"

#include "core/TDM_MOSINFO.h"
#include "platform/vcl/Classes.h"
#include "shell/QBSystemIni.h"

#include <functional>

// ---- names -------------------------------------------------------------------

namespace {

// One look-up: the statements that make the row "code 123 named N" visible
// only to the groups the link rows name, and the call.
struct LkTestNameCase {
    const char* Name;
    // Each entry is one complete SQL statement, run in list order before the link row is added.
    QStringList MakeRow;   // the master row
    const char* LinkTable; // link table and its key column
    const char* LinkKey;
    // The key of the link row, which need not be the code that is looked up. Goods are looked up
    // by the typed code '123' but linked by GOODS_SEQ, so their case holds 77 here while the
    // others hold 123.
    int LinkValue; // key value of the link row
    // Calls the look-up; answers found and writes the name found.
    std::function<bool(TDMQB_MASTER*, bool Check, QString& Name)> Call;
};

// Every case is built so that its look-up yields the name N, which lets the tests below run them
// through one loop. Outputs that just some look-ups have, such as the branch name or the goods
// type, are checked inside the lambda, because the common signature has no room for them.
QList<LkTestNameCase> LkTestNameCases()
{
    return {
        {"TOKUMSTR",
         {QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (123, 'N', 'B')")},
         "QB_TOKULINK", "CSTM_CD", 123,
         [](TDMQB_MASTER* m, bool c, QString& n) {
             // Filled beforehand so that the check below also proves something on a miss: the
             // look-up has to empty the branch name, not just leave it alone.
             QString b = QStringLiteral("x");
             const bool f = m->GetName_TOKUMSTR(123, n, b, c);
             EXPECT_EQ(b, f ? QStringLiteral("B") : QString());
             return f;
         }},
        {"SIREMSTR",
         {QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (123, 'N', 'B')")},
         "QB_SIRELINK", "CSTM_CD", 123,
         [](TDMQB_MASTER* m, bool c, QString& n) {
             QString b = QStringLiteral("x");
             const bool f = m->GetName_SIREMSTR(123, n, b, c);
             EXPECT_EQ(b, f ? QStringLiteral("B") : QString());
             return f;
         }},
        {"GODSMSTR",
         {QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_TYPE) VALUES (77, '123', 'N', 'T')")},
         "QB_GODSLINK", "GOODS_SEQ", 77,
         [](TDMQB_MASTER* m, bool c, QString& n) {
             // A value that is neither the stored 77 nor the 0 expected on a miss, so an output
             // left untouched fails in both cases.
             int seq = -5;
             QString t = QStringLiteral("x");
             const bool f = m->GetName_GODSMSTR(QStringLiteral("123"), seq, n, t, c);
             EXPECT_EQ(seq, f ? 77 : 0);
             EXPECT_EQ(t, f ? QStringLiteral("T") : QString());
             return f;
         }},
        {"GODSGRUP", {QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (123, 'N')")}, "QB_GDGRLINK",
         "GOODS_GR", 123, [](TDMQB_MASTER* m, bool c, QString& n) { return m->GetName_GODSGRUP(123, n, c); }},
        {"TANTMSTR", {QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) VALUES (123, 'N')")}, "QB_TANTLINK",
         "TANTO_CD", 123, [](TDMQB_MASTER* m, bool c, QString& n) { return m->GetName_TANTMSTR(123, n, c); }},
        {"CLSSMSTR", {QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (123, 'N')")}, "QB_CLSSLINK",
         "CLSS_CD", 123, [](TDMQB_MASTER* m, bool c, QString& n) { return m->GetName_CLSSMSTR(123, n, c); }},
        {"CATEMSTR", {QStringLiteral("INSERT INTO QB_CATEMSTR (CSTM_CAT, CSTM_CAT_NM) VALUES (123, 'N')")}, "QB_CATELINK",
         "CSTM_CAT", 123, [](TDMQB_MASTER* m, bool c, QString& n) { return m->GetName_CATEMSTR(123, n, c); }},
    };
}

} // namespace

class MasterNames : public LookupMasterDb {};

// A row linked to group 5 only: found by users of group 5 and -1, not by a
// user of group 7 unless the check is off.
TEST_F(MasterNames, AccessGroupDecidesWhatIsFound)
{
    // The rows of earlier cases stay in the database while later ones run. That does no harm as
    // long as each case has its own master and link table; a new case sharing a table would need
    // its own clean-up.
    for (const LkTestNameCase& c : LkTestNameCases()) {
        SCOPED_TRACE(c.Name);
        for (const QString& sql : c.MakeRow)
            Exec(sql);
        // Table and column names cannot be bound as SQL parameters, so they are put into the text,
        // while the key value is bound.
        Exec(QStringLiteral("INSERT INTO %1 (LINK_CD, %2) VALUES (5, :V)").arg(QLatin1String(c.LinkTable), QLatin1String(c.LinkKey)),
             {c.LinkValue});
        // The single link row names group 5. Group 5 matches it, -1 finds the row without a link
        // row of its own, and 7 misses it with the check on but finds it with the check off.
        struct {
            int LinkCd;
            bool Check;
            bool Found;
        } const rows[] = {{5, true, true}, {-1, true, true}, {7, true, false}, {7, false, true}};
        for (const auto& r : rows) {
            SCOPED_TRACE(r.LinkCd);
            // The group is not an argument of the look-up but shared state read from TLK_EXEINFO,
            // so it has to be set before the call.
            TLK_EXEINFO.LinkCd = r.LinkCd;
            QString name = QStringLiteral("stale");
            EXPECT_EQ(c.Call(M(), r.Check, name), r.Found);
            EXPECT_EQ(name, r.Found ? QStringLiteral("N") : QString());
        }
    }
}

// Runs with no master rows inserted, so the miss comes from the master table and not from the
// access group; that is why both settings of the check must give the same answer. The warehouse
// look-up takes no check flag and has a kind output, so it is called separately.
TEST_F(MasterNames, MissingRowsAnswerFalseWithEmptyOutputs)
{
    for (const LkTestNameCase& c : LkTestNameCases()) {
        SCOPED_TRACE(c.Name);
        for (bool check : {false, true}) {
            QString name = QStringLiteral("stale");
            EXPECT_FALSE(c.Call(M(), check, name));
            EXPECT_TRUE(name.isEmpty());
        }
    }
    QString name = QStringLiteral("stale");
    int kind = 9;
    EXPECT_FALSE(M()->GetName_SOKOMSTR(4, name, kind));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(kind, 0);
}

TEST_F(MasterNames, WarehouseNameAndKind)
{
    Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (12, '預り倉庫', 2)"));
    QString name;
    int kind = 0;
    TLK_EXEINFO.LinkCd = 7; // warehouses have no access groups
    ASSERT_TRUE(M()->GetName_SOKOMSTR(12, name, kind));
    EXPECT_EQ(name, QStringLiteral("預り倉庫"));
    EXPECT_EQ(kind, 2);
}

TEST_F(MasterNames, BankAndBranchNameWithReading)
{
    // The bank tables come with the bank masters; make them when the schema
    // of this build has none yet.
    if (!HasTable(QStringLiteral("QB_BANKCPNY")))
        Exec(QStringLiteral("CREATE TABLE QB_BANKCPNY (BANK_CD INTEGER NOT NULL PRIMARY KEY, BANK_CO_NM VARCHAR(30) "
                            "DEFAULT '' NOT NULL, BANK_CO_KANA VARCHAR(30) DEFAULT '' NOT NULL)"));
    if (!HasTable(QStringLiteral("QB_BANKBROF")))
        Exec(QStringLiteral("CREATE TABLE QB_BANKBROF (BANK_CD INTEGER NOT NULL, BANK_BO_CD INTEGER NOT NULL, BANK_BO_NM "
                            "VARCHAR(30) DEFAULT '' NOT NULL, BANK_BO_KANA VARCHAR(30) DEFAULT '' NOT NULL, PRIMARY KEY "
                            "(BANK_CD, BANK_BO_CD))"));
    Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (9, 'みらい銀行', 'ﾐﾗｲ')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (9, 1, '本店', 'ﾎﾝﾃﾝ')"));
    QString name, kana;
    ASSERT_TRUE(M()->GetName_BANKCPNY(9, name, kana));
    EXPECT_EQ(name, QStringLiteral("みらい銀行"));
    EXPECT_EQ(kana, QStringLiteral("ﾐﾗｲ"));
    // The same two strings are used for all four calls. Here they still hold the bank's values,
    // and at the first miss below they hold those of branch 1, so each result shows that the call
    // wrote both outputs.
    ASSERT_TRUE(M()->GetName_BANKBROF(9, 1, name, kana));
    EXPECT_EQ(name, QStringLiteral("本店"));
    EXPECT_EQ(kana, QStringLiteral("ﾎﾝﾃﾝ"));
    // Bank 9 exists but has no branch 2, so a match on the bank code alone must not count as
    // found.
    EXPECT_FALSE(M()->GetName_BANKBROF(9, 2, name, kana));
    EXPECT_TRUE(name.isEmpty() && kana.isEmpty());
    EXPECT_FALSE(M()->GetName_BANKCPNY(10, name, kana));
    EXPECT_TRUE(name.isEmpty() && kana.isEmpty());
}

// ---- typed goods codes ---------------------------------------------------------

class TypedGoodsCode : public LookupMasterDb {
protected:
    // Stores the codes with GOODS_SEQ 1, 2, 3 and so on in list order. The numbering restarts at
    // each call, so a second call in one test needs the goods table emptied first. The default -99
    // means that no link rows are written; -1 could not serve for that because it is a group used
    // in these tests.
    void StoreGoods(const QStringList& Codes, int LinkCd = -99)
    {
        int seq = 1;
        for (const QString& code : Codes) {
            Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD) VALUES (:S, :C)"), {seq, code});
            if (LinkCd != -99)
                Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (:L, :S)"), {LinkCd, seq});
            ++seq;
        }
    }
};

TEST_F(TypedGoodsCode, CompletesToTheStoredCode)
{
    // All lists the matches from fewest to most leading zeros, with a comma after each one, the
    // last included. Where there are matches, Result is the first of them; otherwise the typed
    // text comes back unchanged. Typed 12 against 012, 0012 and 00012 gives 012.
    struct {
        QStringList Stored;
        QString Typed;
        QString Result;
        QString All;
    } const cases[] = {
        {{"0012"}, "12", "0012", "0012,"},
        {{"012", "0012", "00012"}, "12", "012", "012,0012,00012,"}, // fewest zeros wins
        {{"12", "0012"}, "12", "12", "12,0012,"},                    // stored as typed
        {{"0013", "120"}, "12", "12", ""},                           // no match
        {{"0000000000000012"}, "12", "0000000000000012", "0000000000000012,"},
        {{"0A12"}, "A12", "A12", ""},                                // not digits: no search
        {{"0012"}, "", "", ""},
        {{"0012"}, "１２", "１２", ""},                              // full-width digits are not digits here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString() + " in " + c.Stored.join(QLatin1Char(' ')).toStdString());
        // Without this the codes of the previous case would still match, and the numbering from 1
        // would meet rows that already exist.
        Exec(QStringLiteral("DELETE FROM QB_GODSMSTR"));
        StoreGoods(c.Stored);
        QString all = QStringLiteral("stale");
        EXPECT_EQ(M()->ChangeAutoGoodsCD(c.Typed, all), c.Result);
        EXPECT_EQ(all, c.All);
    }
}

// The same stored code is asked for twice and just the user's group changes. For group 7 the goods
// item counts as not there, so the typed 12 comes back with an empty list; for group 5 it is
// completed to 0012.
TEST_F(TypedGoodsCode, OnlyGoodsOfTheUsersGroup)
{
    StoreGoods({QStringLiteral("0012")}, 5);
    QString all;
    TLK_EXEINFO.LinkCd = 7;
    EXPECT_EQ(M()->ChangeAutoGoodsCD(QStringLiteral("12"), all), QStringLiteral("12"));
    EXPECT_TRUE(all.isEmpty());
    TLK_EXEINFO.LinkCd = 5;
    EXPECT_EQ(M()->ChangeAutoGoodsCD(QStringLiteral("12"), all), QStringLiteral("0012"));
    EXPECT_EQ(all, QStringLiteral("0012,"));
}

// ---- input users -------------------------------------------------------------

TEST_F(LookupMasterDb, InputUsersInDisplayOrder)
{
    // The columns are USER_SEQ, USER_ID and AUTH_SEQ. User 2 has an empty ID and is left out of
    // both results below; users 3 and 4 have the negative roles whose treatment depends on the
    // edition setting.
    const char* rows[][3] = {{"1", "SATO", "0"},    {"2", "", "0"},       {"3", "ADMIN", "-1"},
                             {"4", "CLOUD", "-2"},  {"5", "AOKI", "3"}};
    // DSP_ORDER for the rows above, by position. Sorted by it the users run ADMIN 1, AOKI 2, SATO
    // 3, CLOUD 4 and the empty ID 9, which differs from both the USER_SEQ order and the alphabet.
    const int order[] = {3, 9, 1, 4, 2};
    for (int i = 0; i < 5; ++i)
        Exec(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, AUTH_SEQ, DSP_ORDER) VALUES (:S, :U, :A, :O)"),
             {QString::fromUtf8(rows[i][0]).toInt(), QString::fromUtf8(rows[i][1]), QString::fromUtf8(rows[i][2]).toInt(),
              order[i]});
    TStringList items;
    // Both lists start with an old entry to show that the call replaces their contents and does
    // not append.
    items.Add(QStringLiteral("old"));
    QStringList users{QStringLiteral("old")};
    M()->MakeInpTanto(&items, users);
    // The two lists run in parallel: the entry for all users stands first and pairs with an empty
    // ID, so an index in one is valid in the other. ADMIN, with role -1, is missing although its
    // display order is the lowest.
    EXPECT_EQ(items.ToStringList(), (QStringList{"全ての入力担当", "AOKI", "SATO", "CLOUD"}));
    EXPECT_EQ(users, (QStringList{"", "AOKI", "SATO", "CLOUD"}));

    // The cloud edition keeps role -1 and leaves out the roles below it.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    M()->MakeInpTanto(&items, users);
    // Emptied before the checks so that later tests do not find the value 1. The EXPECT macros go
    // on after a failure, so nothing between the two writes leaves the test early.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
    EXPECT_EQ(users, (QStringList{"", "ADMIN", "AOKI", "SATO"}));
    EXPECT_EQ(items.Count(), 4);
}

// ---- link rows -----------------------------------------------------------------

class LinkRows : public LookupMasterDb {
protected:
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be asked for here before the database is used.
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        // Group 3 limits nothing, group 4 limits everything, group 8 limits
        // everything; the user is in group 6.
        Exec(QStringLiteral("INSERT INTO QB_LINKMSTR (LINK_CD, LINK_NM) VALUES (3, 'OPEN')"));
        for (int g : {4, 8})
            Exec(QStringLiteral("INSERT INTO QB_LINKMSTR (LINK_CD, LINK_NM, IS_LIMIT_TOKU, IS_LIMIT_SIRE, IS_LIMIT_TANTO, "
                                "IS_LIMIT_CLSS, IS_LIMIT_CATE, IS_LIMIT_GOODSGR, IS_LIMIT_GOODS) VALUES (:G, 'LIMIT', 1, 1, "
                                "1, 1, 1, 1, 1)"),
                 {g});
        TLK_EXEINFO.LinkCd = 6;
    }
    // Gives the groups linked to one code, in ascending order and as text, so -1 comes first.
    // There is no DISTINCT, so a group linked twice appears twice and fails the comparison.
    QStringList Groups(const QString& Table, const QString& Key, int Code)
    {
        return Column(QStringLiteral("SELECT LINK_CD FROM %1 WHERE %2 = :C ORDER BY LINK_CD").arg(Table, Key), {Code});
    }
};

TEST_F(LinkRows, PartnerGetsEveryGroupOnceAndKeepsItsRows)
{
    for (const char* table : {"QB_TOKULINK", "QB_SIRELINK"}) {
        SCOPED_TRACE(table);
        const QString t = QLatin1String(table);
        // Both rounds of the loop use the same staff links. Without this the second round would
        // insert the rows of staff 100 again and start with the 999999 row of the first.
        Exec(QStringLiteral("DELETE FROM QB_TANTLINK"));
        // Staff 100 is seen by groups 4 and 3; the partner was hidden in group 3.
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (4, 100)"));
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (3, 100)"));
        Exec(QStringLiteral("INSERT INTO %1 (LINK_CD, CSTM_CD, IS_DSP) VALUES (3, 10, 0)").arg(t));
        // The second call meets the rows made by the first and must add none.
        for (int round = 0; round < 2; ++round) {
            if (t == QLatin1String("QB_TOKULINK"))
                M()->InsTOKULINK(10, 100);
            else
                M()->InsSIRELINK(10, 100);
        }
        // Group 3 is open, 4 comes from staff 100, 6 is the user's own, and -1 is added as well.
        // Group 8 is missing because it limits partners and staff 100 is not linked to it.
        EXPECT_EQ(Groups(t, QStringLiteral("CSTM_CD"), 10), (QStringList{"-1", "3", "4", "6"}));
        EXPECT_EQ(Int(QStringLiteral("SELECT IS_DSP FROM %1 WHERE CSTM_CD = 10 AND LINK_CD = 3").arg(t)), 0);
        // The three new rows, for -1, 4 and 6, are visible; the row of group 3 was there before
        // and stays hidden.
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CSTM_CD = 10 AND IS_DSP = 1").arg(t)), 3);

        // Staff code 999999 is "no staff member": its groups do not count.
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (4, 999999)"));
        if (t == QLatin1String("QB_TOKULINK"))
            M()->InsTOKULINK(11, 999999);
        else
            M()->InsSIRELINK(11, 999999);
        // Group 4 would be here if the link row of 999999 were followed as it is for staff 100.
        EXPECT_EQ(Groups(t, QStringLiteral("CSTM_CD"), 11), (QStringList{"-1", "3", "6"}));

        if (t == QLatin1String("QB_TOKULINK"))
            M()->DelTOKULINK(10);
        else
            M()->DelSIRELINK(10);
        // The delete goes by partner code, so the three rows of partner 11 must remain.
        EXPECT_TRUE(Groups(t, QStringLiteral("CSTM_CD"), 10).isEmpty());
        EXPECT_EQ(Groups(t, QStringLiteral("CSTM_CD"), 11).size(), 3);
    }
}

// The user's own group and the -1 row are the same here, so they must result in one row and not
// two.
TEST_F(LinkRows, UserOfGroupMinusOneAddsOnlyTheOpenGroups)
{
    TLK_EXEINFO.LinkCd = -1;
    M()->InsCLSSLINK(20);
    EXPECT_EQ(Groups(QStringLiteral("QB_CLSSLINK"), QStringLiteral("CLSS_CD"), 20), (QStringList{"-1", "3"}));
}

// Group 8 limits goods but is linked to goods group 2, so goods item 55 gets it through that link.
// Group 4 limits goods too and has no such link, so it stays out.
TEST_F(LinkRows, GoodsGetTheGroupsOfTheirGoodsGroup)
{
    Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (8, 2)"));
    M()->InsGODSLINK(55, 2);
    M()->InsGODSLINK(55, 2);
    EXPECT_EQ(Groups(QStringLiteral("QB_GODSLINK"), QStringLiteral("GOODS_SEQ"), 55), (QStringList{"-1", "3", "6", "8"}));
    M()->DelGODSLINK(55);
    EXPECT_TRUE(Groups(QStringLiteral("QB_GODSLINK"), QStringLiteral("GOODS_SEQ"), 55).isEmpty());
}

// A staff member new to a group brings the partners in his charge along;
// groups he had before bring nobody.
TEST_F(LinkRows, StaffBringsHisPartnersIntoNewGroups)
{
    // Staff 100 is stored below with class 30, so this row is what leads him to group 8 although
    // that group limits staff.
    Exec(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (8, 30)"));
    Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 100)"));
    Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (4, 100)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, TANTO_CD) VALUES (1, 100)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, TANTO_CD) VALUES (2, 100)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, TANTO_CD) VALUES (3, 200)"));
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, TANTO_CD) VALUES (1, 100)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (3, 2, 0)")); // already in group 3

    M()->InsTANTLINK(100, 30);
    // Groups -1 and 4 were there before. New are 3 as the open group, 6 as the user's and 8
    // through class 30, and just these three are passed on to the partners below.
    EXPECT_EQ(Groups(QStringLiteral("QB_TANTLINK"), QStringLiteral("TANTO_CD"), 100), (QStringList{"-1", "3", "4", "6", "8"}));
    EXPECT_EQ(Groups(QStringLiteral("QB_TOKULINK"), QStringLiteral("CSTM_CD"), 1), (QStringList{"3", "6", "8"}));
    EXPECT_EQ(Groups(QStringLiteral("QB_TOKULINK"), QStringLiteral("CSTM_CD"), 2), (QStringList{"3", "6", "8"}));
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_DSP FROM QB_TOKULINK WHERE CSTM_CD = 2 AND LINK_CD = 3")), 0);
    // Partner 3 is in the charge of staff 200 and must not be touched.
    EXPECT_TRUE(Groups(QStringLiteral("QB_TOKULINK"), QStringLiteral("CSTM_CD"), 3).isEmpty());
    EXPECT_EQ(Groups(QStringLiteral("QB_SIRELINK"), QStringLiteral("CSTM_CD"), 1), (QStringList{"3", "6", "8"}));

    // Nothing new the second time.
    M()->InsTANTLINK(100, 30);
    // Partners 1 and 2 with three groups each make 6. All groups of staff 100 are old by now, so
    // the second call has nothing to pass on.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKULINK")), 6);
}

TEST_F(LinkRows, SimpleMastersFollowTheirOwnLimit)
{
    // Limit is the QB_LINKMSTR column that decides whether a group is open for this master. The
    // staff case passes class 999, which has no link rows here and so adds no groups.
    struct {
        const char* Table;
        const char* Key;
        const char* Limit;
        std::function<void(TDMQB_MASTER*, int)> Ins;
        std::function<void(TDMQB_MASTER*, int)> Del;
    } const cases[] = {
        {"QB_CLSSLINK", "CLSS_CD", "IS_LIMIT_CLSS", [](TDMQB_MASTER* m, int c) { m->InsCLSSLINK(c); },
         [](TDMQB_MASTER* m, int c) { m->DelCLSSLINK(c); }},
        {"QB_CATELINK", "CSTM_CAT", "IS_LIMIT_CATE", [](TDMQB_MASTER* m, int c) { m->InsCATELINK(c); },
         [](TDMQB_MASTER* m, int c) { m->DelCATELINK(c); }},
        {"QB_GDGRLINK", "GOODS_GR", "IS_LIMIT_GOODSGR", [](TDMQB_MASTER* m, int c) { m->InsGDGRLINK(c); },
         [](TDMQB_MASTER* m, int c) { m->DelGDGRLINK(c); }},
        {"QB_TANTLINK", "TANTO_CD", "IS_LIMIT_TANTO", [](TDMQB_MASTER* m, int c) { m->InsTANTLINK(c, 999); },
         [](TDMQB_MASTER* m, int c) { m->DelTANTLINK(c); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table);
        const QString t = QLatin1String(c.Table), key = QLatin1String(c.Key);
        // Group 8 opens this master only.
        Exec(QStringLiteral("UPDATE QB_LINKMSTR SET %1 = 0 WHERE LINK_CD = 8").arg(QLatin1String(c.Limit)));
        c.Ins(M(), 40);
        c.Ins(M(), 40);
        c.Ins(M(), 41);
        // Closed again so that in the next round group 8 is open for that round's master alone. A
        // writer that looked at another master's limit column would then miss group 8.
        Exec(QStringLiteral("UPDATE QB_LINKMSTR SET %1 = 1 WHERE LINK_CD = 8").arg(QLatin1String(c.Limit)));
        EXPECT_EQ(Groups(t, key, 40), (QStringList{"-1", "3", "6", "8"}));
        c.Del(M(), 40);
        EXPECT_TRUE(Groups(t, key, 40).isEmpty());
        EXPECT_EQ(Groups(t, key, 41).size(), 4);
    }
}

// The writer must leave the commit to its caller. If it committed by itself, the transaction would
// be over after the call and the rows would survive the rollback.
TEST_F(LinkRows, WritersStayInTheCallersTransaction)
{
    Conn()->StartTransaction();
    M()->InsCATELINK(9);
    EXPECT_TRUE(Conn()->InTransaction());
    Conn()->Rollback();
    EXPECT_TRUE(Groups(QStringLiteral("QB_CATELINK"), QStringLiteral("CSTM_CAT"), 9).isEmpty());
}

// ---- stock ---------------------------------------------------------------------

class StockFigures : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        // The three kinds of warehouse, 1, 2 and 3, match the codes here; the stock figure counts
        // kind 1 and leaves out the other two.
        Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (1, 'OWN', 1)"));
        Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (2, 'CUSTOMER', 2)"));
        Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (3, 'SUPPLIER', 3)"));
        // Warehouse 999999 (the collecting warehouse) comes with the schema.
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD) VALUES (1, 'A')"));
    }
    // Raw is the quantity in ten-thousandths, as the column stores it: 25000 stands for 2.5.
    void Stock(int Goods, int Soko, int Ym, qint64 Raw)
    {
        Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (:G, :S, :Y, :Q)"),
             {Goods, Soko, Ym, Raw});
    }
};

TEST_F(StockFigures, OwnWarehousesOnly)
{
    // The current month is taken from entry 62 of DM_MOSINFO and not from the clock, since
    // Get_NowStockSu is expected to give the figure of this same month.
    const int now = DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
    Stock(1, 1, now, 25000);      // 2.5
    Stock(1, 999999, now, 10000); // 1
    Stock(1, 2, now, 70000);      // held for a customer: not own stock
    Stock(1, 3, now, 80000);
    // Plain integer arithmetic: the value just has to differ from the current one, it need not be
    // a real month.
    Stock(1, 1, now - 1, 990000); // another month
    Stock(2, 1, now, 50000);      // another goods item
    // 25000 from warehouse 1 and 10000 from warehouse 999999 make 35000, that is 3.5.
    EXPECT_EQ(M()->Get_StockSu(1, now), Currency(3.5));
    EXPECT_EQ(M()->Get_StockSu(1, now - 1), Currency(99));
    // A month without rows, like an unknown goods item below, gives 0 and not an error.
    EXPECT_EQ(M()->Get_StockSu(1, now - 2), Currency(0));
    EXPECT_EQ(M()->Get_StockSu(9, now), Currency(0));
    EXPECT_EQ(M()->Get_NowStockSu(1), Currency(3.5));

    M()->UpdGODSMSTR_StockSu(1);
    // The master row receives the same own stock in the stored scale, 35000 and not 3.5.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_SEQ = 1")).toLongLong(), 35000);
}

TEST_F(StockFigures, NewWarehouseGetsZeroRowsForTheOpenMonths)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD) VALUES (2, 'B')"));
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD) VALUES (1500, 'C')")); // the second slice
    const int m59 = DM_MOSINFO->AsInteger(59, QStringLiteral("PROC_YM"));
    Stock(1, 5, m59, 40000); // already there: kept
    M()->AddSokoRec(5);
    // Three goods items, 1 from SetUp and the two above, times four months make 12. The row stored
    // beforehand is one of them, so it was not doubled.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT WHERE SOKO_CD = 5")), 3 * 4);
    EXPECT_EQ(Column(QStringLiteral("SELECT DISTINCT PROC_YM FROM QB_SOKOAMNT WHERE SOKO_CD = 5 ORDER BY 1")),
              (QStringList{QString::number(m59), QString::number(DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM"))),
                           QString::number(DM_MOSINFO->AsInteger(61, QStringLiteral("PROC_YM"))),
                           QString::number(DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM")))}));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT WHERE SOKO_CD = 5 AND GOODS_SEQ = 1500")), 4);
    // The sum shows both that the earlier 40000 was kept and that the added rows hold zero.
    EXPECT_EQ(Int(QStringLiteral("SELECT SUM(STOCK_SU) FROM QB_SOKOAMNT WHERE SOKO_CD = 5")), 40000);
}

// SetUp stores one goods item, so it is removed first. With no goods there is no highest number to
// work up to, and the call must simply add nothing.
TEST_F(StockFigures, NewWarehouseWithoutGoods)
{
    Exec(QStringLiteral("DELETE FROM QB_GODSMSTR"));
    M()->AddSokoRec(5);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT")), 0);
}
