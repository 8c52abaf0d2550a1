/*
 * Decides which controls of a layout the designer shows under its document, page and detail
 * display switches, and supplies the rules for the copy-mark label and the list of document
 * conditions. The three visibility tests are independent: each reads only the control's properties
 * and the switches passed in, and answers true unless a set switch rules the control out. The
 * copy-mark functions share one data name per layout kind, taken from GetDataName_Hikae. No state
 * is kept between calls.
 */
#include "designer/QBDesignFilters.h"

#include "designer/QBDesignDataNames.h"

#include <initializer_list>

namespace DesignFilters {

namespace {

// Exact, case-sensitive comparison; an empty value matches none of the names used here.
bool In(const QString& Value, std::initializer_list<const char*> Names)
{
    for (const char* n : Names)
        if (Value == QLatin1String(n))
            return true;
    return false;
}

// A control is ruled out by the data it prints or by the data it is linked to; one match is
// enough.
bool HiddenBy(const TPropertyClass& P, std::initializer_list<const char*> Names)
{
    return In(P.DataName, Names) || In(P.LinkData, Names);
}

} // namespace

// Each set switch must accept the control's LinkDoc, so several switches narrow the result. With
// IsDsp_Nohin and IsDsp_Juryo both set, "DOC_NOHIN" fails the second test, while "DOC_NOT_HIKAE"
// passes both. A control without a condition is visible under every switch, and with no switch set
// everything is visible.
bool IsVisibleControl_Doc(const TPropertyClass& P, bool IsDsp_Nohin, bool IsDsp_Juryo, bool IsDsp_HikaeNou,
                          bool IsDsp_SeiMei, bool IsDsp_Seikyu, bool IsDsp_HikaeSei)
{
    const QString& d = P.LinkDoc;
    if (d.isEmpty())
        return true;
    if (IsDsp_Nohin && !In(d, {"DOC_NOHIN", "DOC_NOT_JURYO", "DOC_NOT_HIKAE", "DOC_NOT_SEI_MEI"}))
        return false;
    if (IsDsp_Juryo && !In(d, {"DOC_NOT_NOHIN", "DOC_JURYO", "DOC_NOT_HIKAE", "DOC_NOT_SEI_MEI"}))
        return false;
    if (IsDsp_HikaeNou && !In(d, {"DOC_NOT_NOHIN", "DOC_NOT_JURYO", "DOC_HIKAE", "DOC_NOT_SEI_MEI"}))
        return false;
    if (IsDsp_SeiMei && !In(d, {"DOC_NOT_NOHIN", "DOC_NOT_JURYO", "DOC_NOT_HIKAE", "DOC_SEI_MEI"}))
        return false;
    if (IsDsp_Seikyu && !In(d, {"DOC_SEIKYU", "DOC_NOT_HIKAE"}))
        return false;
    if (IsDsp_HikaeSei && !In(d, {"DOC_NOT_SEIKYU", "DOC_HIKAE"}))
        return false;
    return true;
}

// The OnPl kinds are treated like their plain counterparts. With first and last page both set,
// only kpAll and kpAllOnPl remain: kpFirst fails the last-page test and kpNotFirst the first-page
// test.
bool IsVisibleControl_Page(const TPropertyClass& P, bool IsDsp_FirstPage, bool IsDsp_MiddlePage, bool IsDsp_LastPage)
{
    using K = TKndPrtPage;
    const K k = P.KndPrt;
    if (k == K::kpAll || k == K::kpAllOnPl)
        return true;
    auto any = [k](std::initializer_list<K> Ks) {
        for (K x : Ks)
            if (x == k)
                return true;
        return false;
    };
    if (IsDsp_FirstPage && !any({K::kpFirst, K::kpNotLast, K::kpFirstOnPl, K::kpNotLastOnPl}))
        return false;
    if (IsDsp_LastPage && !any({K::kpLast, K::kpNotFirst, K::kpLastOnPl, K::kpNotFirstOnPl}))
        return false;
    // Unlike the two tests above, this one lists what is hidden, so kpNotFirst and kpNotLast stay
    // visible on a middle page.
    if (IsDsp_MiddlePage && any({K::kpFirst, K::kpLast, K::kpFirstOnPl, K::kpLastOnPl}))
        return false;
    return true;
}

// The switches apply in VRM mode only. Each one hides the names belonging to the alternatives of
// what it shows, so a name found in no list is always visible, and a new variant has to be added
// to the list of every switch that should hide it.
bool IsVisibleControl_VRM(const TPropertyClass& P, bool IsVrmMode, bool IsDsp_GoodsCD_9, bool IsDsp_GoodsCD_16,
                          bool IsDsp_GoodsCD_Prt, bool IsDsp_GoodsCD_Nop, bool IsDsp_Meisai_Ue, bool IsDsp_Meisai_Sita)
{
    if (!IsVrmMode)
        return true;
    if (IsDsp_GoodsCD_9
        && HiddenBy(P, {"UM_GOODS_CD_16", "UM_GOODS_CD_1_16", "UM_GOODS_CD_2_16", "UM_GOODS_NM_16", "UM_GOODS_TYPE_16"}))
        return false;
    if (IsDsp_GoodsCD_16
        && HiddenBy(P, {"UM_GOODS_CD_9", "UM_GOODS_CD_1_9", "UM_GOODS_CD_2_9", "UM_GOODS_NM_9", "UM_GOODS_TYPE_9"}))
        return false;
    if (IsDsp_GoodsCD_Prt
        && HiddenBy(P, {"UM_GOODS_NM_CD_NASI", "UM_GOODS_TYPE_CD_NASI", "UM_GOODS_TYPE_1_CD_NASI", "UM_GOODS_TYPE_2_CD_NASI"}))
        return false;
    // Covers both the 9 and the 16 variants as well as the CD_ARI types, so it hides everything
    // the first two switches hide between them.
    if (IsDsp_GoodsCD_Nop
        && HiddenBy(P, {"UM_GOODS_CD_9", "UM_GOODS_CD_1_9", "UM_GOODS_CD_2_9", "UM_GOODS_CD_16", "UM_GOODS_CD_1_16",
                        "UM_GOODS_CD_2_16", "UM_GOODS_TYPE_1_CD_ARI", "UM_GOODS_TYPE_2_CD_ARI", "UM_GOODS_NM_9",
                        "UM_GOODS_NM_16", "UM_GOODS_TYPE_9", "UM_GOODS_TYPE_16"}))
        return false;
    // This list and the next are counterparts, mostly _2 names against _1 names; UM_GOODS_UNIT_LOW
    // pairs with UM_GOODS_UNIT_UP, and UM_CMTX_SHIFT appears only here. With both switches set,
    // both groups disappear.
    if (IsDsp_Meisai_Ue
        && HiddenBy(P, {"UD_TRD_YMD_2", "UD_SLIP_NO_2", "BL_TRADE_NM_2", "NY_DSP_NM_2", "UM_GOODS_CD_2_9",
                        "UM_GOODS_CD_2_16", "UM_GOODS_NM_2", "UM_GOODS_TYPE_2_CD_ARI", "UM_GOODS_TYPE_2_CD_NASI",
                        "UM_CMTX_SHIFT", "UM_TRD_SU_2", "UM_GOODS_UNIT_LOW", "UM_TRD_PRC1_2", "UM_TRD_GAK_2", "UM_OTLN_2",
                        "UM_CMTX_RITU_2", "UM_QB_WTAX_2"}))
        return false;
    if (IsDsp_Meisai_Sita
        && HiddenBy(P, {"UD_TRD_YMD_1", "UD_SLIP_NO_1", "BL_TRADE_NM_1", "NY_DSP_NM_1", "UM_GOODS_CD_1_9",
                        "UM_GOODS_CD_1_16", "UM_GOODS_NM_1", "UM_GOODS_TYPE_1_CD_ARI", "UM_GOODS_TYPE_1_CD_NASI",
                        "UM_TRD_SU_1", "UM_GOODS_UNIT_UP", "UM_TRD_PRC1_1", "UM_TRD_GAK_1", "UM_OTLN_1",
                        "UM_CMTX_RITU_1", "UM_QB_WTAX_1"}))
        return false;
    return true;
}

// An empty result means the layout kind has no such label, which Check_Hikae takes as nothing to
// require.
QString GetDataName_Hikae(int KndLayout)
{
    if (KndLayout == dlkDelivery)
        return QStringLiteral("STR_HIKAE");
    if (KndLayout == dlkInvoice)
        return QStringLiteral("BL_TITLE");
    return {};
}

// Tells whether the layout has the label its kind requires. One match suffices and null entries
// are skipped; for deliveries and invoices an empty list gives false.
bool Check_Hikae(int KndLayout, const std::vector<const TPropertyClass*>& Labels)
{
    const QString name = GetDataName_Hikae(KndLayout);
    if (name.isEmpty())
        return true;
    for (const TPropertyClass* p : Labels)
        if (p && p->DataName == name)
            return true;
    return false;
}

// Resets the label's formatting and print conditions so that it prints on all pages and for all
// documents. DataName is left alone, as Check_Hikae finds the label by it.
void Clear_PropertyOfHikae(TPropertyClass& AClass)
{
    AClass.ProCaption.clear();
    AClass.ProAutoSize = true;
    AClass.ProFontColor = 0;
    AClass.ProPitch = 0;
    AClass.DataFormat.clear();
    AClass.EditStyle.clear();
    // A label already in the page header or footer keeps its place and BandID; from any other band
    // it moves to the header, and its BandID is cleared because it names a kind of detail line.
    if (AClass.ParentType != QLatin1String("rbPageHeader") && AClass.ParentType != QLatin1String("rbPageFooter")) {
        AClass.ParentType = QStringLiteral("rbPageHeader");
        AClass.BandID = 0;
    }
    AClass.KndPrt = TKndPrtPage::kpAll;
    AClass.Zenkaku = false;
    AClass.Hankaku = false;
    AClass.LinkDoc.clear();
    AClass.OnOverlay = false;
    AClass.SampleData = QStringLiteral("（控）");
}

// Fills two parallel lists: the same index gives the LinkDoc value and its display text. Earlier
// contents are replaced. The first value is empty, which IsVisibleControl_Doc reads as no
// condition; layout kinds other than delivery and invoice get that entry alone.
void MakeDocNameList(int KndLayout, QStringList& slDocName, QStringList& slDocDspName)
{
    slDocName = {QString()};
    slDocDspName = {QStringLiteral("すべての文書")};
    // Appends to both lists at once, which keeps their indexes in step.
    auto add = [&](const char* Value, const QString& Dsp) {
        slDocName << QLatin1String(Value);
        slDocDspName << Dsp;
    };
    if (KndLayout == dlkDelivery) {
        add("DOC_NOHIN", QStringLiteral("納品書のみ"));
        add("DOC_JURYO", QStringLiteral("受領書のみ"));
        add("DOC_HIKAE", QStringLiteral("納品書(控)のみ"));
        add("DOC_SEI_MEI", QStringLiteral("請求明細書のみ"));
        add("DOC_NOT_NOHIN", QStringLiteral("納品書以外"));
        add("DOC_NOT_JURYO", QStringLiteral("受領書以外"));
        add("DOC_NOT_HIKAE", QStringLiteral("納品書(控)以外"));
        add("DOC_NOT_SEI_MEI", QStringLiteral("請求明細書以外"));
    } else if (KndLayout == dlkInvoice) {
        add("DOC_SEIKYU", QStringLiteral("請求書のみ"));
        add("DOC_HIKAE", QStringLiteral("請求書(控)のみ"));
    }
}

} // namespace DesignFilters
