// Key lookups and the menu caption tables, the program variants, edition
// names, the form scale and the outside programs' command line.
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the lookups of QBCommon against tables of inputs and expected results. They answer from two
// shared states, the system ini file and the session record TLK_EXEINFO, so the fixture wipes both
// before and after each test. Within a test nothing is wiped: a setting written with
// WriteSystemIni or an Edition assigned stays in force for the lines below it, and several
// expectations build on what came before. Moving such a line changes the results.
class QBCommonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ini file left by a run that broke off would otherwise decide editions and scales
        // here.
        QFile::remove(SystemIniFileName());
        TLK_EXEINFO.Clear();
    }
    void TearDown() override
    {
        QFile::remove(SystemIniFileName());
        TLK_EXEINFO.Clear();
    }
};

TEST_F(QBCommonTest, LookupByKeyAnswersTheFirstEqualKey)
{
    // "A" stands at positions 0 and 2, so 1 and not 3 proves that the first match wins. "C" at
    // position 3 has no partner among the three values and gives 0, like a key that is not found.
    const QStringList keys = {"A", "B", "A", "C"};
    const QList<int> values = {1, 2, 3};
    EXPECT_EQ(LookupByKey("A", keys, values), 1);
    EXPECT_EQ(LookupByKey("B", keys, values), 2);
    EXPECT_EQ(LookupByKey("a", keys, values), 0);  // equal means equal
    EXPECT_EQ(LookupByKey("Z", keys, values), 0);
    EXPECT_EQ(LookupByKey("C", keys, values), 0);  // no value paired
    EXPECT_EQ(LookupByKey("", {}, {}), 0);

    // The basic-information table by edition.
    const struct {
        const char* Id;
        int Edition2, Edition4;
    } cases[] = {{"H5_1", 41, 51}, {"H5_2", 42, 52}, {"H5_3", 43, 53}, {"H5_4", 44, 54}, {"H6_1", 0, 0}};
    // Both editions share one id list and differ in the number list: H5_1 is 41 in edition 2 and
    // 51 in edition 4. H6_1 is not in this table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(LookupByKey(c.Id, BasicInfoMenuIds(), BasicInfoMenuNos(2)), c.Edition2);
        EXPECT_EQ(LookupByKey(c.Id, BasicInfoMenuIds(), BasicInfoMenuNos(4)), c.Edition4);
    }
}

TEST_F(QBCommonTest, MenuCaptionNumbersByEdition)
{
    const struct {
        const char* Id;
        int Edition2, Edition4;
    } cases[] = {
        {"H1_1", 1, 1},   {"H3_1", 21, 21}, {"H2_3", 15, 15}, {"H5_1", 41, 51}, {"H5_4", 44, 54},
        {"H6_1", 51, 61}, {"H6_3", 53, 63}, {"H7_1", 61, 71}, {"H8_1", 0, 41}, {"B2_1", 11, 21},
        {"B3_2", 22, 32}, {"B4_1", 0, 11},  {"I5_1", 72, 81}, {"I7_1", 11, 0}, {"I7_2", 12, 11},
        {"I6_1", 99, 0},  {"A2_1", 11, 11}, {"G5_1", 41, 41}, {"I9_2", 52, 52}, {"Z9_9", 0, 0},
    };
    // The edition is passed in, so this loop does not depend on TLK_EXEINFO. A 0 in one column
    // marks an id that has no number in that edition, such as H8_1 in edition 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(GetMenuCaptionNo(c.Id, 2), c.Edition2);
        EXPECT_EQ(GetMenuCaptionNo(c.Id, 4), c.Edition4);
    }
    // Without a second argument the number follows TLK_EXEINFO.Edition: H5_4 gives 54 now and 44
    // once the edition is 2.
    TLK_EXEINFO.Edition = 4;
    EXPECT_EQ(GetMenuCaptionNo("H5_4"), 54);
    // SysKnd 3 gives I5_1 a number of its own, 71, where the table above has 72 and 81.
    WriteSystemIni("Control", "SysKnd", "3");
    EXPECT_EQ(GetMenuCaptionNo("I5_1"), 71);
    TLK_EXEINFO.Edition = 2;
    EXPECT_EQ(GetMenuCaptionNo("H5_4"), 44);

    EXPECT_EQ(GetMenuCaptionText("H1_1"), QStringLiteral("得意先の確認･登録･削除"));
    EXPECT_EQ(GetMenuCaptionText("H3_1"), QStringLiteral("商品の確認･登録･削除"));
    EXPECT_EQ(GetMenuCaptionText("H5_4"), QStringLiteral("消費税情報"));
    // The %S stays in the text; the lookup does not fill it in.
    EXPECT_EQ(GetMenuCaptionText("H6_3"), QStringLiteral("%Sの確認･登録･削除"));
    EXPECT_EQ(GetMenuCaptionText("Z9_9"), "");
}

TEST_F(QBCommonTest, ProgramVariantByFileName)
{
    // Folder, extension and letter case do not count, but the whole name must match: qbmainX and
    // qbmainOS stay 0.
    const struct {
        const char* File;
        int Kind;
    } cases[] = {
        {"qbmain", 0},     {"qbpeer", 0},          {"/opt/qb/qbmainO", 1}, {"qbmainS.exe", 2},
        {"QBMAINU", 3},    {"C:\\QB\\WGN_KT.EXE", 4}, {"WGN_QB4S", 5},     {"QBSVEXEC.exe", 6},
        {"qbsvalbk", 6},   {"qbmainX", 0},         {"qbmainOS", 0},        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        EXPECT_EQ(GetProgramVariantOf(QString::fromLatin1(c.File).replace('\\', '/')), c.Kind);
    }
    // The test program is none of the variants: menu ids stay.
    EXPECT_EQ(GetProgramVariant(), 0);
    EXPECT_EQ(GetVariantMenuId("H6_3"), "H6_3");
}

TEST_F(QBCommonTest, EditionNamesAndTitles)
{
    // Holds the full-width and the half-width name, so one call shows that both are replaced.
    const QString text = QStringLiteral("ＱＢ２の設定 (QB2)");
    EXPECT_EQ(ApplyEditionName(text), text);
    EXPECT_EQ(GetRevisionNoticeTitle(), QStringLiteral("ＱＢ２・ＱＢ３の改訂内容"));

    TLK_EXEINFO.Edition = 4;
    EXPECT_EQ(ApplyEditionName(text), QStringLiteral("ＱＢ４の設定 (QB4)"));
    EXPECT_EQ(GetRevisionNoticeTitle(), QStringLiteral("ＱＢ４の改訂内容"));
    WriteSystemIni("Control", "SysKnd", "3");
    EXPECT_EQ(ApplyEditionName(text), QStringLiteral("ＱＢ３の設定 (QB3)"));
    // SysKnd is still 3 here, yet the title is the cloud one: the cloud setting goes first.
    WriteSystemIni("Control", "ISQB4CLOUD", "1");
    EXPECT_EQ(GetRevisionNoticeTitle(), QStringLiteral("ＱＢ４クラウドの改訂内容"));
}

TEST_F(QBCommonTest, ScaleByFormScale)
{
    // The scale is taken relative to 1024 and the result rounded: 101 * 1536 / 1024 = 151.5 gives
    // 152. Text, zero and negative scales count as unscaled. The nullptr row must stay first,
    // because no row removes the key again.
    const struct {
        const char* Scale;  // nullptr: not written
        int Value, Expected;
    } cases[] = {
        {nullptr, 100, 100}, {"1024", 100, 100}, {"1280", 100, 125}, {"1536", 101, 152},
        {"1280", -100, -125}, {"abc", 100, 100}, {"0", 100, 100},     {"-5", 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scale ? c.Scale : "(none)");
        if (c.Scale)
            WriteSystemIni("Control", "Form.Scale", c.Scale);
        EXPECT_EQ(ScaleByFormScale(c.Value), c.Expected);
    }
    EXPECT_EQ(GetCheckResThreshold(), 10);
    WriteSystemIni("Control", "CheckRes", "25");
    EXPECT_EQ(GetCheckResThreshold(), 25);
    WriteSystemIni("Control", "CheckRes", "x");
    EXPECT_EQ(GetCheckResThreshold(), 10);
}

TEST_F(QBCommonTest, BuildLaunchParamsString)
{
    // Codes are padded with zeros, 42 to five digits and 7 to three. Each value is quoted and
    // followed by a space, the last one too.
    TLK_EXEINFO.OfficeCd = 42;
    TLK_EXEINFO.CompanyCd = 7;
    TLK_EXEINFO.UserID = "USER1";
    EXPECT_EQ(BuildLaunchParams("QB", "/home/u/work", true),
              "\"QB\" \"/home/u/work\" \"00042\" \"007\" \"USER1\" \"1\" \"1\" \"1\" \"$00000000\" \"UTF8\" \"1\" ");

    // The sixth value follows the scale: "1" without one, "2" for 1280, "3" for 1536.
    WriteSystemIni("Control", "Form.Scale", "1536");
    WriteSystemIni("Control", "Font.FsBold", "1");
    WriteSystemIni("Control", "WindowState", "wsMaximized");
    EXPECT_EQ(BuildLaunchParams("KW", "", false),
              "\"KW\" \"\" \"00042\" \"007\" \"USER1\" \"3\" \"2\" \"2\" \"$00000000\" \"UTF8\" \"0\" ");
    WriteSystemIni("Control", "Form.Scale", "1280");
    WriteSystemIni("Control", "Font.FsBold", "0");
    WriteSystemIni("Control", "WindowState", "wsNormal");
    EXPECT_EQ(BuildLaunchParams("KW", "w", false),
              "\"KW\" \"w\" \"00042\" \"007\" \"USER1\" \"2\" \"1\" \"1\" \"$00000000\" \"UTF8\" \"0\" ");
}

TEST_F(QBCommonTest, GlobalsAreTheSessionRecordsFields)
{
    // The list's first entry becomes LaunchParam(1), and an index past its end answers an empty
    // text.
    InitExeInfo({"CL", "x", "y", "001", "USER1", "HASH"});
    EXPECT_EQ(EditionNo(), 2);
    EXPECT_EQ(ProgramPhase(), "MN");
    EXPECT_EQ(LaunchParam(1), "CL");
    EXPECT_EQ(LaunchParam(6), "HASH");
    EXPECT_EQ(LaunchParam(7), "");
    LaunchParam(0) = "garbage";  // never reaches the record
    EXPECT_EQ(ProgramPhase(), "MN");
    ProgramPhase() = "QB2";
    EXPECT_EQ(TLK_EXEINFO.ExecParams[0], "QB2");
    ProcessingDate() = 20240415;
    EXPECT_EQ(TLK_EXEINFO.WorkYmd, 20240415);
    CompanyCode() = 3;
    EXPECT_EQ(TLK_EXEINFO.CompanyCd, 3);
    // Compares pointers: it must be the same list, not an equal copy.
    EXPECT_EQ(UsableMenuList(), TLK_EXEINFO.UseMenuIdList);
    EXPECT_EQ(IsNormalRun(), 1);
    // The system runs as a current workstation.
    EXPECT_TRUE(IsWin2000OrLater());
    EXPECT_TRUE(IsAboveWinXP());
    EXPECT_FALSE(IsNTServer());
    EXPECT_FALSE(IsNT5Workstation());
}

}  // namespace
