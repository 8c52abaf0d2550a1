// Which placed items the designer shows under its document, page and
// maker-mode view options, and the copy-title item.
#include "designer/QBDesignDataNames.h"
#include "designer/QBDesignFilters.h"

#include <gtest/gtest.h>

using namespace DesignFilters;

namespace {

// Sets only the three fields the filters under test look at and leaves the rest at their defaults.
// An empty LinkDoc means the item belongs to every document.
TPropertyClass Item(const char* LinkDoc, TKndPrtPage Page = TKndPrtPage::kpAll, const char* Data = "")
{
    TPropertyClass p;
    p.LinkDoc = QLatin1String(LinkDoc);
    p.KndPrt = Page;
    p.DataName = QLatin1String(Data);
    return p;
}

} // namespace

TEST(DesignFilters, DocumentViews)
{
    // The six switches one at a time: nohin, juryo, hikae (delivery), seimei,
    // seikyu, hikae (invoice).
    struct Case {
        const char* LinkDoc;
        bool Expect[6];
    };
    // The names without a document kind work on both sides: DOC_HIKAE accepts switches 2 and 5,
    // the delivery and invoice copies. An exclusion that names a document stays within its own
    // kind, so DOC_NOT_NOHIN takes switches 1 to 3 but refuses both invoice switches.
    const Case cases[] = {
        {"", {true, true, true, true, true, true}},
        {"DOC_NOT_HIKAE", {true, true, false, true, true, false}},
        {"DOC_NOHIN", {true, false, false, false, false, false}},
        {"DOC_NOT_NOHIN", {false, true, true, true, false, false}},
        {"DOC_HIKAE", {false, false, true, false, false, true}},
        {"DOC_NOT_SEIKYU", {false, false, false, false, false, true}},
        {"DOC_SEIKYU", {false, false, false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LinkDoc);
        const TPropertyClass p = Item(c.LinkDoc);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(IsVisibleControl_Doc(p, i == 0, i == 1, i == 2, i == 3, i == 4, i == 5), c.Expect[i]) << i;
        // No switch on: nothing to refuse.
        EXPECT_TRUE(IsVisibleControl_Doc(p, false, false, false, false, false, false));
    }
    // Every switched-on document must take it.
    EXPECT_FALSE(IsVisibleControl_Doc(Item("DOC_NOT_HIKAE"), true, false, true, false, false, false));
    EXPECT_TRUE(IsVisibleControl_Doc(Item("DOC_NOT_HIKAE"), true, true, false, true, true, false));
}

TEST(DesignFilters, PageViews)
{
    using K = TKndPrtPage;
    struct Case {
        K Page;
        bool First, Middle, Last;
    };
    // The OnPl values give the same answers as their plain counterparts. The middle page separates
    // kpNotFirst from kpLast and kpNotLast from kpFirst, since only the exclusions accept it.
    const Case cases[] = {
        {K::kpAll, true, true, true},          {K::kpAllOnPl, true, true, true},
        {K::kpFirst, true, false, false},      {K::kpLast, false, false, true},
        {K::kpNotFirst, false, true, true},    {K::kpNotLast, true, true, false},
        {K::kpFirstOnPl, true, false, false},  {K::kpLastOnPl, false, false, true},
        {K::kpNotFirstOnPl, false, true, true}, {K::kpNotLastOnPl, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Page));
        const TPropertyClass p = Item("", c.Page);
        EXPECT_EQ(IsVisibleControl_Page(p, true, false, false), c.First);
        EXPECT_EQ(IsVisibleControl_Page(p, false, true, false), c.Middle);
        EXPECT_EQ(IsVisibleControl_Page(p, false, false, true), c.Last);
        // With three views on, an item must suit each of them. kpNotFirst gives false, true, true
        // and is therefore hidden, which leaves only kpAll and kpAllOnPl visible.
        EXPECT_EQ(IsVisibleControl_Page(p, true, true, true), c.First && c.Middle && c.Last);
    }
}

TEST(DesignFilters, MakerModeViews)
{
    // The first flag is maker mode and six view flags follow. This name is shown under the second
    // view flag and hidden under the first. It is also hidden when neither is on, even though the
    // fourth is.
    const TPropertyClass cd16 = Item("", TKndPrtPage::kpAll, "UM_GOODS_CD_16");
    EXPECT_TRUE(IsVisibleControl_VRM(cd16, false, true, false, false, true, false, false)) << "outside maker mode";
    EXPECT_FALSE(IsVisibleControl_VRM(cd16, true, true, false, false, false, false, false));
    EXPECT_TRUE(IsVisibleControl_VRM(cd16, true, false, true, false, false, false, false));
    EXPECT_FALSE(IsVisibleControl_VRM(cd16, true, false, false, false, true, false, false));
    // LinkData counts as the data name does.
    TPropertyClass linked = Item("");
    // DataName is empty here, so the result can come only from LinkData. The item is hidden under
    // the fifth view flag and shown under the sixth.
    linked.LinkData = QStringLiteral("UM_OTLN_2");
    EXPECT_FALSE(IsVisibleControl_VRM(linked, true, false, false, false, false, true, false));
    EXPECT_TRUE(IsVisibleControl_VRM(linked, true, false, false, false, false, false, true));
    const TPropertyClass up = Item("", TKndPrtPage::kpAll, "UM_GOODS_UNIT_UP");
    // The sixth view flag, which showed the linked item above, does not show this name, so the two
    // variants must not be treated alike.
    EXPECT_FALSE(IsVisibleControl_VRM(up, true, false, false, false, false, false, true));
    const TPropertyClass nasi = Item("", TKndPrtPage::kpAll, "UM_GOODS_NM_CD_NASI");
    EXPECT_FALSE(IsVisibleControl_VRM(nasi, true, false, false, true, false, false, false));
    EXPECT_TRUE(IsVisibleControl_VRM(nasi, true, false, false, false, true, false, false));
}

TEST(DesignFilters, CopyTitleItem)
{
    EXPECT_EQ(GetDataName_Hikae(dlkDelivery), QStringLiteral("STR_HIKAE"));
    EXPECT_EQ(GetDataName_Hikae(dlkInvoice), QStringLiteral("BL_TITLE"));
    EXPECT_TRUE(GetDataName_Hikae(dlkEstimate).isEmpty());
    // An estimate has no copy-title name, so there is nothing to require and even an empty list
    // passes.
    EXPECT_TRUE(Check_Hikae(dlkEstimate, {}));
    TPropertyClass other = Item("", TKndPrtPage::kpAll, "DV_TITLE");
    TPropertyClass hikae = Item("", TKndPrtPage::kpAll, "STR_HIKAE");
    EXPECT_FALSE(Check_Hikae(dlkDelivery, {&other}));
    EXPECT_TRUE(Check_Hikae(dlkDelivery, {&other, &hikae}));
    // The name must fit the kind of layout: an invoice looks for BL_TITLE, so the delivery note's
    // STR_HIKAE does not count.
    EXPECT_FALSE(Check_Hikae(dlkInvoice, {&hikae}));

    // Fields are given values that differ from the ones expected after the reset, so a field the
    // function forgets would be noticed. SizeLeft and FontID are set for the opposite reason:
    // position and font must survive.
    TPropertyClass p = Item("DOC_HIKAE", TKndPrtPage::kpLast, "STR_HIKAE");
    p.ParentType = QStringLiteral("rbDetail");
    p.BandID = 3;
    p.ProCaption = QStringLiteral("x");
    p.ProPitch = 4;
    p.ProFontColor = 255;
    p.DataFormat = QStringLiteral("#,0");
    p.EditStyle = QStringLiteral("(%S)");
    p.Zenkaku = p.Hankaku = p.OnOverlay = true;
    p.SizeLeft = 12.5;
    p.FontID = 2;
    Clear_PropertyOfHikae(p);
    // A copy title in a detail line moves to the page header, and its band 3 becomes 0 because the
    // header is not one of the detail bands.
    EXPECT_EQ(p.ParentType, QStringLiteral("rbPageHeader"));
    EXPECT_EQ(p.BandID, 0);
    EXPECT_TRUE(p.ProCaption.isEmpty());
    EXPECT_TRUE(p.ProAutoSize);
    EXPECT_EQ(p.ProPitch, 0);
    EXPECT_EQ(p.ProFontColor, 0);
    EXPECT_TRUE(p.DataFormat.isEmpty() && p.EditStyle.isEmpty() && p.LinkDoc.isEmpty());
    EXPECT_EQ(p.KndPrt, TKndPrtPage::kpAll);
    EXPECT_FALSE(p.Zenkaku || p.Hankaku || p.OnOverlay);
    EXPECT_EQ(p.SampleData, QStringLiteral("（控）"));
    EXPECT_EQ(p.SizeLeft, 12.5);
    EXPECT_EQ(p.FontID, 2);
    // An item already in the page footer stays there and keeps its BandID, so the move to the
    // header is not applied to every parent.
    TPropertyClass foot;
    foot.ParentType = QStringLiteral("rbPageFooter");
    foot.BandID = 1;
    Clear_PropertyOfHikae(foot);
    EXPECT_EQ(foot.ParentType, QStringLiteral("rbPageFooter"));
    EXPECT_EQ(foot.BandID, 1);
}

TEST(DesignFilters, DocumentNameLists)
{
    QStringList names, dsp;
    // The same two lists serve all three calls. The delivery note leaves 9 entries and the invoice
    // must then give exactly 3, so each call has to replace the old contents rather than append.
    MakeDocNameList(dlkDelivery, names, dsp);
    // Both sizes are asserted before entries are read by index. The lists run in parallel: entry 6
    // of one is the display name of entry 6 of the other.
    ASSERT_EQ(names.size(), 9);
    ASSERT_EQ(dsp.size(), 9);
    EXPECT_TRUE(names[0].isEmpty());
    EXPECT_EQ(dsp[0], QStringLiteral("すべての文書"));
    EXPECT_EQ(names[6], QStringLiteral("DOC_NOT_JURYO"));
    EXPECT_EQ(dsp[6], QStringLiteral("受領書以外"));
    MakeDocNameList(dlkInvoice, names, dsp);
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("DOC_SEIKYU"), QStringLiteral("DOC_HIKAE")}));
    EXPECT_EQ(dsp[2], QStringLiteral("請求書(控)のみ"));
    MakeDocNameList(dlkEstimate, names, dsp);
    // One empty name, not an empty list: the entry for every document remains even when a kind has
    // no separate documents to choose from.
    EXPECT_EQ(names, QStringList{QString()});
}
