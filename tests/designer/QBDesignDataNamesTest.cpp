// The data names offered for a designed layout, the kinds of its detail
// lines and the names kept when a layout is read.
#include "designer/QBDesignDataNames.h"

#include <gtest/gtest.h>

namespace {

// Braces fill Build's argument in the order kind, invoice style, cover-page flag, maker mode, so
// that order must match the argument's fields. The defaults give style 1, no cover page and no
// maker mode. The object is returned by value, so each test works on its own tables.
TDesignDataNames Built(int Kind, int BilStyle = 1, int Hyosi = 0, bool Maker = false)
{
    TDesignDataNames n;
    n.Build({Kind, BilStyle, Hyosi, Maker});
    return n;
}

// A miss is recognised by the empty DataName of the returned record, a rule that
// LookupsAndTheirMisses checks directly.
bool Offers(const TDesignDataNames& N, const char* Name)
{
    return !N.GetDataNameRec(QString::fromLatin1(Name), false).DataName.isEmpty();
}

// Gives the first position in table order, or -1 for a name that is not offered. Since -1 is below
// every real position, an order check with EXPECT_LT can pass only if its right-hand name is
// present.
int IndexOf(const TDesignDataNames& N, const char* Name)
{
    const auto& l = N.DataNameList();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].DataName == QLatin1String(Name))
            return int(i);
    return -1;
}

} // namespace

// What each kind of layout offers, in which order, with and without maker
// mode.
TEST(DesignDataNames, TablesByKindStyleAndMode)
{
    const TDesignDataNames dv = Built(dlkDelivery);
    // The blocks in their order, their display names composed.
    EXPECT_EQ(dv.DataNameList().front().DataName, QStringLiteral("DV_POSTNO"));
    EXPECT_EQ(dv.DataNameList().front().Dsp_NM, QStringLiteral("得意先郵便番号"));
    EXPECT_EQ(dv.GetDspDataName(QStringLiteral("DV_BIL_CSTM_NM")), QStringLiteral("請求先名"));
    EXPECT_EQ(dv.GetDspDataName(QStringLiteral("DV_BIL_DRF_SIGHT")), QStringLiteral("約定手形日数"));
    EXPECT_EQ(dv.GetDspDataName(QStringLiteral("DV_JIS_URL")), QStringLiteral("自社ホームページ"));
    EXPECT_LT(IndexOf(dv, "DV_MEMO3"), IndexOf(dv, "DV_BIL_POSTNO"));
    EXPECT_LT(IndexOf(dv, "DV_TRADE_NM"), IndexOf(dv, "NOW_PAGE"));
    EXPECT_LT(IndexOf(dv, "TOTAL_PAGE"), IndexOf(dv, "UD_TRD_YMD"));
    // 26 + 26 + 7 + 12 + 12 + 2 + 29 without maker mode.
    EXPECT_EQ(dv.DataNameList().size(), 114u);
    EXPECT_TRUE(Offers(dv, "CLC_GOU_SU"));
    EXPECT_FALSE(Offers(dv, "IS_PRT_SHOHYO"));
    // A maker-only variant must be absent here. The size check alone would not tell which names
    // make up the 114.
    EXPECT_FALSE(Offers(dv, "UM_GOODS_NM_9"));
    const TDesignDataNames dvMaker = Built(dlkDelivery, 1, 0, true);
    // Maker mode only adds to the count: 114 + 2 + 26 = 142. The variants come at the end of the
    // list, which is why the last entry checked below is one of them.
    EXPECT_EQ(dvMaker.DataNameList().size(), 114u + 2 + 26);
    EXPECT_TRUE(Offers(dvMaker, "IS_PRT_SHOHYO"));
    EXPECT_EQ(dvMaker.DataNameList().back().DataName, QStringLiteral("CLC_SOTO_TRD_GAK_2"));

    const TDesignDataNames bl1 = Built(dlkInvoice, 1);
    EXPECT_EQ(bl1.DataNameList().front().DataName, QStringLiteral("BL_BIL_POSTNO"));
    EXPECT_EQ(bl1.GetDspDataName(QStringLiteral("BK_CSTM_NM")), QStringLiteral("得意先名"));
    // Style 1 has no detail lines, so neither the detail names nor any bands may appear.
    EXPECT_FALSE(Offers(bl1, "CLC_GOU_SU"));
    EXPECT_FALSE(Offers(bl1, "UD_DSP_NM"));
    EXPECT_TRUE(bl1.BandList().empty());
    // One name for each of the three data types, since the type is stored per entry and does not
    // follow from the kind of layout.
    EXPECT_EQ(bl1.GetDataNameRec(QStringLiteral("BL_BIL_PRT_YMD"), false).DataType, TDataType::tdtDate);
    EXPECT_EQ(bl1.GetDataNameRec(QStringLiteral("DV_MAISU"), false).DataType, TDataType::tdtNumeric);
    EXPECT_EQ(bl1.GetDataNameRec(QStringLiteral("BL_BANK_NM1"), false).DataType, TDataType::tdtString);
    const TDesignDataNames bl2 = Built(dlkInvoice, 2);
    EXPECT_TRUE(Offers(bl2, "UD_DSP_NM"));
    EXPECT_FALSE(Offers(bl2, "BL_TRADE_NM_1"));
    // Here a detail name precedes the page numbers, the reverse of the delivery note, where
    // TOTAL_PAGE comes before UD_TRD_YMD. Block order therefore depends on the kind of layout.
    EXPECT_LT(IndexOf(bl2, "UD_QB_WTAX"), IndexOf(bl2, "NOW_PAGE"));
    const TDesignDataNames bl3Maker = Built(dlkInvoice, 3, 0, true);
    EXPECT_TRUE(Offers(bl3Maker, "NY_DSP_NM_2"));
    EXPECT_TRUE(Offers(bl3Maker, "BL_CMTX_RIT_MSG_RCV_NE_ARI"));
    EXPECT_EQ(bl3Maker.DataNameList().back().DataName, QStringLiteral("UD_TRD_GAK_2"));
    // Maker variants differ by kind: this one belongs to the delivery note, so maker mode on an
    // invoice must not bring it in.
    EXPECT_FALSE(Offers(bl3Maker, "UM_GOODS_NM_9"));

    const TDesignDataNames es = Built(dlkEstimate);
    EXPECT_EQ(es.DataNameList().size(), 98u);
    EXPECT_FALSE(Offers(es, "NOW_PAGE"));
    // Adding 1 on the left or right demands direct neighbours, not just the right order. The
    // addressee names must sit between ES_CSTM_URL and ES_CSTM_AITE_POST_NM with nothing else at
    // either join.
    EXPECT_EQ(IndexOf(es, "ES_EST_AITE_NM"), IndexOf(es, "ES_CSTM_URL") + 1);
    EXPECT_EQ(IndexOf(es, "ES_EST_AITE_KEISHO") + 1, IndexOf(es, "ES_CSTM_AITE_POST_NM"));
    EXPECT_EQ(es.GetDspDataName(QStringLiteral("ES_JOKEN_TITLE3")), QStringLiteral("条件欄の見出し３行目"));
    EXPECT_EQ(es.GetDataNameRec(QStringLiteral("ES_YUKO"), false).DataType, TDataType::tdtDate);

    // Building again starts afresh.
    TDesignDataNames again = Built(dlkEstimate);
    // The second build goes to a layout without bands, so names or bands left over from the
    // estimate would show up in the two checks below.
    again.Build({dlkInvoice, 1, 0, false});
    EXPECT_EQ(again.DataNameList().size(), bl1.DataNameList().size());
    EXPECT_TRUE(again.BandList().empty());
}

TEST(DesignDataNames, DetailBandKinds)
{
    // First is null for layouts without bands, which skips the checks on element 0. FirstDspOrder
    // can be -1, as for the first band of invoice style 3.
    struct Case {
        const char* Name;
        int Kind, BilStyle, Hyosi;
        size_t Count;
        const char* First;
        int FirstDspOrder;
    };
    const Case cases[] = {
        {"delivery note", dlkDelivery, 1, 0, 2, "BND_D_URI_MEI", 1},
        {"invoice style 1", dlkInvoice, 1, 0, 0, nullptr, 0},
        {"invoice style 2", dlkInvoice, 2, 0, 10, "BND_BM_URI_MEI", 1},
        {"invoice style 3", dlkInvoice, 3, 0, 9, "BND_BG_URI_KONZAI_0", -1},
        {"estimate", dlkEstimate, 0, 0, 2, "BND_ES_MEI", 1},
        {"estimate cover page", dlkEstimate, 0, 1, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDesignDataNames n = Built(c.Kind, c.BilStyle, c.Hyosi);
        // ASSERT rather than EXPECT, because the code below reads element 0 and relies on the
        // count being right.
        ASSERT_EQ(n.BandList().size(), c.Count);
        for (size_t i = 0; i < n.BandList().size(); ++i) {
            // BandID equals the position in the list. With 10 bands the ids run from 0 to 9.
            EXPECT_EQ(n.BandList()[i].BandID, int(i));
            EXPECT_TRUE(n.BandList()[i].IsYuko);
        }
        if (c.First) {
            EXPECT_EQ(n.BandList()[0].BandNM, QString::fromLatin1(c.First));
            EXPECT_EQ(n.BandList()[0].DspOrder, c.FirstDspOrder);
        }
        // The count is the first id past the end, so BandOf must return null: BandOf(10) for
        // invoice style 2, BandOf(0) for a layout without bands.
        EXPECT_EQ(n.BandOf(int(c.Count)), nullptr);
    }
    TDesignDataNames bl3 = Built(dlkInvoice, 3);
    // Stops the test before the pointer is followed. The display order is separate from the id:
    // band 2 has order 1 here, while band 0 has -1.
    ASSERT_NE(bl3.BandOf(2), nullptr);
    EXPECT_EQ(bl3.BandOf(2)->DspNM, QStringLiteral("売上外税"));
    EXPECT_EQ(bl3.BandOf(2)->DspOrder, 1);
    EXPECT_EQ(bl3.BandOf(5)->BandNM, QStringLiteral("BND_BG_IKKATU"));
}

TEST(DesignDataNames, LookupsAndTheirMisses)
{
    const TDesignDataNames dv = Built(dlkDelivery);
    // The two directions fail differently. An unknown data name comes back unchanged as its own
    // display name, whereas an unknown display name gives the fixed error text.
    EXPECT_EQ(dv.GetDspDataName(QStringLiteral("XYZ")), QStringLiteral("XYZ"));
    EXPECT_EQ(dv.GetDataName(QStringLiteral("ない項目")), QStringLiteral("Ｅｒｒｏｒ"));
    EXPECT_EQ(dv.GetDataName(QStringLiteral("請求先郵便番号")), QStringLiteral("DV_BIL_POSTNO"));
    const TDataNameRec none = dv.GetDataNameRec(QStringLiteral("XYZ"), false);
    EXPECT_TRUE(none.DataName.isEmpty());
    EXPECT_TRUE(none.Dsp_NM.isEmpty());
    EXPECT_EQ(none.DataType, TDataType::tdtString);
    // A display name shared by two entries finds the first in table order.
    EXPECT_EQ(dv.GetDataName(QStringLiteral("（控）")), QStringLiteral("STR_HIKAE"));
    // Keys are compared by their first 32 characters.
    EXPECT_EQ(dv.GetDataName(QStringLiteral("得意先先方担当者Ｅメール") + QString(20, QLatin1Char('x'))),
              QStringLiteral("Ｅｒｒｏｒ"));
    // The name has 16 characters and 17 underscores follow, 33 in all. Cutting to 32 still leaves
    // 16 underscores, so nothing matches, and the miss returns the key at its full length.
    const QString long33 = QStringLiteral("DV_NOHINBI_TITLE") + QString(17, QLatin1Char('_'));
    EXPECT_EQ(dv.GetDspDataName(long33), long33);
}

TEST(DesignDataNames, MakerOnlyNamesBecomeGeneralOutsideMakerMode)
{
    struct Case {
        int Kind;
        bool Maker;
        const char* Read;
        const char* Kept;
    };
    // Outside maker mode a variant falls back to its general name and a maker-only switch becomes
    // empty. The fallback is not a matter of cutting one suffix: UM_GOODS_CD_2_16 loses two parts.
    // Names outside the kind's own variants pass unchanged, as the estimate row shows.
    const Case cases[] = {
        {dlkDelivery, false, "UM_GOODS_NM_9", "UM_GOODS_NM"},
        {dlkDelivery, true, "UM_GOODS_NM_9", "UM_GOODS_NM_9"},
        {dlkDelivery, false, "UM_GOODS_UNIT_LOW", "UM_GOODS_UNIT"},
        {dlkDelivery, false, "CLC_SOTO_TRD_GAK_2", "CLC_SOTO_TRD_GAK"},
        {dlkDelivery, false, "IS_PRT_TANTO_INKAN", ""},
        {dlkDelivery, false, "UD_TRD_YMD_1", "UD_TRD_YMD_1"},  // an invoice variant only
        {dlkInvoice, false, "UM_GOODS_CD_2_16", "UM_GOODS_CD"},
        {dlkInvoice, false, "BL_BIL_PRT_YMD_KIKAN_ARI", "BL_BIL_PRT_YMD"},
        {dlkInvoice, false, "IS_PRT_SHOHYO", ""},
        {dlkInvoice, false, "UM_GOODS_NM_9", "UM_GOODS_NM_9"},  // a delivery-note variant only
        {dlkInvoice, true, "NY_DSP_NM_1", "NY_DSP_NM_1"},
        {dlkEstimate, false, "IS_PRT_SHOHYO", "IS_PRT_SHOHYO"},
        {dlkDelivery, false, "DV_TITLE", "DV_TITLE"},
    };
    for (const Case& c : cases) {
        // The mode is part of the trace because UM_GOODS_NM_9 is read twice for the delivery note,
        // with different results. The std::string is needed to join the two character pointers.
        SCOPED_TRACE(std::string(c.Read) + (c.Maker ? " maker" : ""));
        const TDesignDataNames n = Built(c.Kind, 2, 0, c.Maker);
        EXPECT_EQ(n.AdjustDataName(QString::fromLatin1(c.Read)), QString::fromLatin1(c.Kept));
    }
}
