// The session record: its length-checked texts and the rights tests.
#include "platform/vcl/SysUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// TLK_EXEINFO is one global record shared by all these tests, so it is cleared after each one to
// keep values from leaking into the next.
class TLK_EXEINFOTest : public ::testing::Test {
protected:
    void TearDown() override { TLK_EXEINFO.Clear(); }
};

// Returns the message of the Exception that Call raises, or an empty string when it raises none.
// Exceptions of another type are not caught here.
QString ExeInfoRaised(const std::function<void()>& Call)
{
    try {
        Call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

TEST_F(TLK_EXEINFOTest, TradeNameHoldsAtMost64ShiftJisBytes)
{
    const QString name64 = QString(32, QChar(0x5546));  // 32 x 商 = 64 bytes
    TLK_EXEINFO.SetTradeName(name64);
    EXPECT_EQ(TLK_EXEINFO.TradeName(), name64);

    // One ASCII letter brings the text to 65 bytes but only 33 characters, so the limit is seen to
    // count bytes. The check comes before the assignment, which is why the old name survives.
    const QString msg = ExeInfoRaised([&] { TLK_EXEINFO.SetTradeName(name64 + "A"); });
    EXPECT_EQ(msg, QStringLiteral("商号に代入する文字列が長すぎます（最大64バイト、文字列65バイト）"));
    EXPECT_EQ(TLK_EXEINFO.TradeName(), name64);  // unchanged

    // Half-width kana count one byte each.
    const QString kana64 = QString(64, QChar(0xFF71));
    TLK_EXEINFO.SetTradeName(kana64);
    EXPECT_EQ(TLK_EXEINFO.TradeName(), kana64);

    // Trailing half- and full-width blanks go; leading ones stay.
    TLK_EXEINFO.SetTradeName(QStringLiteral(" 株式会社ＡＢＣ　 　"));
    EXPECT_EQ(TLK_EXEINFO.TradeName(), QStringLiteral(" 株式会社ＡＢＣ"));
}

TEST_F(TLK_EXEINFOTest, ComputerNameHoldsAtMost15Bytes)
{
    TLK_EXEINFO.SetComputerName("ABCDEFGHIJKLMNO");
    EXPECT_EQ(TLK_EXEINFO.ComputerName(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(ExeInfoRaised([] { TLK_EXEINFO.SetComputerName("ABCDEFGHIJKLMNOP"); }),
              QStringLiteral("コンピュータ名に代入する文字列が長すぎます（最大15バイト、文字列16バイト）"));
    // The length counts before the blanks are trimmed.
    EXPECT_FALSE(ExeInfoRaised([] { TLK_EXEINFO.SetComputerName("ABCDEFGHIJKLMN  "); }).isEmpty());
    // These 6 bytes pass the limit and are then trimmed to 4, while the 14 letters with two blanks
    // above made 16 bytes and were refused.
    TLK_EXEINFO.SetComputerName("PC01  ");
    EXPECT_EQ(TLK_EXEINFO.ComputerName(), "PC01");
    TLK_EXEINFO.Clear();
    EXPECT_EQ(TLK_EXEINFO.ComputerName(), "");
    // A cleared link code is -1, not 0.
    EXPECT_EQ(TLK_EXEINFO.LinkCd, -1);
}

TEST_F(TLK_EXEINFOTest, RightsFollowTheListsUnlessEBookEdition)
{
    // The three lists are independent: H1_1 may be used and output but not updated, and Z1_1,
    // which is in no list, may do nothing.
    TLK_EXEINFO.UseMenuIdList->Add("A2_1");
    TLK_EXEINFO.UseMenuIdList->Add("H1_1");
    TLK_EXEINFO.UpdateMenuIdList->Add("A2_1");
    TLK_EXEINFO.OutputMenuIdList->Add("H1_1");

    const struct {
        const char* Id;
        bool Use, Update, Output;
    } cases[] = {{"A2_1", true, true, false}, {"H1_1", true, false, true}, {"Z1_1", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(CanUseMenu(c.Id), c.Use);
        EXPECT_EQ(CanUpdateMenu(c.Id), c.Update);
        EXPECT_EQ(CanOutputMenu(c.Id), c.Output);
    }
    // The electronic-books viewer: everything usable and outputtable,
    // nothing updatable.
    TLK_EXEINFO.EBookEdition = 1;
    // The lists no longer count: Z1_1 becomes usable, and A2_1 loses its update right although it
    // is still listed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_TRUE(CanUseMenu(c.Id));
        EXPECT_FALSE(CanUpdateMenu(c.Id));
        EXPECT_TRUE(CanOutputMenu(c.Id));
    }
}

TEST_F(TLK_EXEINFOTest, EBookMenusAndLinkCodes)
{
    // A value other than -1 shows which answer is given: e-book menus yield -1, the others this
    // session code.
    TLK_EXEINFO.LinkCd = 3;
    for (const char* id : {"G1_1", "G1_2", "G1_3", "G2_1", "G2_2", "G2_3", "G3_1", "G3_2", "G4_1", "G4_2", "G5_1"}) {
        EXPECT_TRUE(IsEBookMenu(id)) << id;
        EXPECT_EQ(GetMenuLinkCode(id), -1) << id;
    }
    // The match is on the whole id and its case: G5_2 fails although G5_1 is in the set, and so
    // does g1_1.
    for (const char* id : {"G5_2", "E1_1", "g1_1", ""}) {
        EXPECT_FALSE(IsEBookMenu(id)) << id;
        EXPECT_EQ(GetMenuLinkCode(id), 3) << id;
    }
}

TEST_F(TLK_EXEINFOTest, StartParameters)
{
    // The given parameters land one slot further on, behind a fixed "MN" in slot 0: "Q" in slot 1
    // and "USER1" in slot 3.
    InitExeInfo({"Q", "001", "USER1"});
    EXPECT_EQ(TLK_EXEINFO.Edition, 4);
    EXPECT_EQ(TLK_EXEINFO.ExecParams[0], "MN");
    EXPECT_EQ(TLK_EXEINFO.ExecParams[1], "Q");
    EXPECT_EQ(TLK_EXEINFO.ExecParams[3], "USER1");
    // A second call starts afresh: slot 2 is empty and keeps nothing of the "001" passed before.
    InitExeInfo({"MN"});
    EXPECT_EQ(TLK_EXEINFO.Edition, 2);
    EXPECT_EQ(TLK_EXEINFO.ExecParams[2], "");
}

}  // namespace
