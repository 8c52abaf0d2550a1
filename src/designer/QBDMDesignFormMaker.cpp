// The maker's supplied layouts hold every item any print style can need;
// opened for a user, they become what their style prints: the items the
// style hides are dropped, the fonts follow the style, and the post-code
// frames and own-company overlay flags follow the style's switches.
#include "designer/QBDMDesignForm.h"

#include "designer/QBDesignStyleRows.h"
#include "documents/QBLayoutXml.h"
#include "platform/db/FDQuery.h"

#include <vector>

namespace {

// Everything here hangs on one style row, which StyleField picks by layout kind and LAYOUT_SEQ,
// and which StyleValue and StyleText read column by column. The rule tables pair item names with
// tests on those columns. IsHiddenByStyle evaluates them, and RemoveHiddenItems acts on its answer
// by cutting nodes out of the layout document. ApplyStyleFonts and ApplyStyleToControl read the
// same row, but change fonts and control properties instead of the document.
enum class TCmp { Eq, Ne };

// One integer test on a style column. A column that cannot be read counts as 0, so "Eq 0" holds
// for it, and so does "Ne 9".
struct TCond {
    const char* Column;
    TCmp Cmp;
    int Value;
};

// The items hidden when the condition (and the second one, when given)
// holds.
struct THideRule {
    // Names match whole and case-sensitively. An item may stand in several rules, and one rule
    // that holds is enough to hide it, so the order of rules does not matter.
    std::vector<const char*> Names;
    TCond When;
    // A null Column means there is no second condition.
    TCond And = {nullptr, TCmp::Eq, 0};
};

// Variants of an item are narrowed down by several rules together. With IS_PRT_GOODS_CD 1 and
// GOODS_CD_KETA 9, the "_16" items and the two "_CD_NASI" items go, while UM_GOODS_CD_9,
// UM_GOODS_NM_9 and UM_GOODS_TYPE_9 stay. With IS_PRT_GOODS_CD 0 it is the "_CD_NASI" pair that
// stays, whatever GOODS_CD_KETA says.
const THideRule kDeliveryRules[] = {
    {{"DV_PHONENO"}, {"IS_PRT_PHONENO", TCmp::Eq, 0}},
    {{"DV_TANTO_NM"}, {"IS_PRT_TANTO", TCmp::Eq, 0}},
    {{"DV_TRADE_NM"}, {"IS_PRT_TRADE", TCmp::Eq, 0}},
    {{"UM_GOODS_CD", "UM_GOODS_CD_9", "UM_GOODS_CD_16", "UM_GOODS_NM_9", "UM_GOODS_NM_16", "UM_GOODS_TYPE_9",
      "UM_GOODS_TYPE_16"},
     {"IS_PRT_GOODS_CD", TCmp::Eq, 0}},
    {{"UM_GOODS_NM_CD_NASI", "UM_GOODS_TYPE_CD_NASI"}, {"IS_PRT_GOODS_CD", TCmp::Eq, 1}},
    {{"UM_GOODS_CD_9", "UM_GOODS_NM_9", "UM_GOODS_TYPE_9"}, {"GOODS_CD_KETA", TCmp::Ne, 9}},
    {{"UM_GOODS_CD_16", "UM_GOODS_NM_16", "UM_GOODS_TYPE_16"}, {"GOODS_CD_KETA", TCmp::Ne, 16}},
    {{"UM_CMTX_SHIFT"}, {"IS_PRT_UTI_SOTO", TCmp::Eq, 0}},
    {{"UM_TRD_SU_2", "UM_GOODS_UNIT_LOW", "UM_TRD_PRC1_2", "UM_TRD_GAK_2", "UM_OTLN_2", "UM_CMTX_RITU_2", "UM_QB_WTAX_2",
      "UM_CMTX_SHIFT"},
     {"KND_SURYO_POS", TCmp::Eq, 1}},
    {{"UM_TRD_SU_1", "UM_GOODS_UNIT_UP", "UM_TRD_PRC1_1", "UM_TRD_GAK_1", "UM_OTLN_1", "UM_CMTX_RITU_1", "UM_QB_WTAX_1"},
     {"KND_SURYO_POS", TCmp::Eq, 2}},
    {{"UM_GOODS_UNIT_1"}, {"KND_SP_UNIT", TCmp::Ne, 1}},
    {{"UM_GOODS_UNIT_2"}, {"KND_SP_UNIT", TCmp::Ne, 2}},
    {{"UM_CMTX_RITU", "UM_CMTX_RITU_1", "UM_CMTX_RITU_2"}, {"IS_PRT_MEISAI_CMTX", TCmp::Eq, 0}},
    {{"UM_OTLN", "UM_OTLN_1", "UM_OTLN_2"}, {"IS_PRT_MEISAI_OTLN", TCmp::Eq, 0}},
    {{"CLC_SOTO_TRD_GAK_1"}, {"IS_PRT_SHOKEI", TCmp::Ne, 1}},
    {{"CLC_SOTO_TRD_GAK_2"}, {"IS_PRT_SHOKEI", TCmp::Ne, 2}},
    {{"IS_PRT_TANTO_INKAN"}, {"IS_PRT_TANTO_INKAN", TCmp::Eq, 0}},
    {{"IS_PRT_SHOHYO"}, {"IS_PRT_SHOHYO", TCmp::Eq, 0}},
};

// Unlike the delivery rules, GOODS_CD_KETA is tested with Eq here, so a value other than 9 or 16
// drops neither width. The UD_TRD_GAK rules need both conditions: with KND_BIL_STYLE 2 and
// KND_PRT_DENPYO_KEI 1 only UD_TRD_GAK_2 goes, with 3 all three go, and with another KND_BIL_STYLE
// none of them does.
const THideRule kInvoiceRules[] = {
    {{"BL_BIL_PRT_YMD_KIKAN_NASI"}, {"IS_PRT_BIL_TERM", TCmp::Ne, 0}},
    {{"BL_BIL_ST_YMD", "BL_BIL_ED_YMD", "BL_BIL_PRT_YMD_KIKAN_ARI"}, {"IS_PRT_BIL_TERM", TCmp::Eq, 0}},
    {{"BL_BIL_PHONENO"}, {"IS_PRT_PHONENO", TCmp::Eq, 0}},
    {{"BL_TANTO_NM"}, {"IS_PRT_TANTO", TCmp::Eq, 0}},
    {{"BL_RCV_NE_GAK", "BL_RCV_NE_MSG", "BL_CMTX_RIT_MSG_RCV_NE_ARI"}, {"IS_PRT_RCV_NE", TCmp::Eq, 0}},
    {{"BL_CMTX_RIT_MSG_RCV_NE_NASI"}, {"IS_PRT_RCV_NE", TCmp::Eq, 1}},
    {{"BL_UR_GAK1", "BL_UR_GAK3", "BL_URNM_GAK1", "BL_URNM_GAK3", "CLC_KGM_SHOKEI1", "CLC_KGM_SHOKEI3", "CLC_KGM_GOKEI1",
      "CLC_KGM_GOKEI3", "BL_SOTO_CMTX_GAK1", "BL_SOTO_CMTX_GAK3", "BL_UTI_CMTX_GAK1", "BL_UTI_CMTX_GAK3", "BL_CMTX_RIT_MSG",
      "BL_CMTX_RIT_MSG_RCV_NE_NASI", "BL_CMTX_RIT_MSG_RCV_NE_ARI"},
     {"IS_PRT_CMTX_BETU", TCmp::Eq, 0}},
    {{"DV_MAISU"}, {"IS_PRT_MAISU", TCmp::Eq, 0}},
    {{"UD_TRD_YMD_2", "UD_SLIP_NO_2", "BL_TRADE_NM_2", "NY_DSP_NM_2", "UM_GOODS_CD_2_9", "UM_GOODS_CD_2_16", "UM_GOODS_NM_2",
      "UM_GOODS_TYPE_2_CD_ARI", "UM_GOODS_TYPE_2_CD_NASI"},
     {"KND_GOODS_NM_POS", TCmp::Eq, 1}},
    {{"UD_TRD_YMD_1", "UD_SLIP_NO_1", "BL_TRADE_NM_1", "NY_DSP_NM_1", "UM_GOODS_CD_1_9", "UM_GOODS_CD_1_16", "UM_GOODS_NM_1",
      "UM_GOODS_TYPE_1_CD_ARI", "UM_GOODS_TYPE_1_CD_NASI"},
     {"KND_GOODS_NM_POS", TCmp::Ne, 1}},
    {{"UD_SLIP_NO", "UD_SLIP_NO_1", "UD_SLIP_NO_2"}, {"IS_PRT_SLIP_NO", TCmp::Eq, 0}},
    {{"BL_TRADE_NM", "BL_TRADE_NM_1", "BL_TRADE_NM_2"}, {"IS_PRT_TRADE_NM", TCmp::Eq, 0}},
    {{"UM_GOODS_CD", "UM_GOODS_CD_1_9", "UM_GOODS_CD_2_9", "UM_GOODS_CD_1_16", "UM_GOODS_CD_2_16", "UM_GOODS_TYPE_1_CD_ARI",
      "UM_GOODS_TYPE_2_CD_ARI"},
     {"IS_PRT_GOODS_CD", TCmp::Eq, 0}},
    {{"UM_GOODS_TYPE_1_CD_NASI", "UM_GOODS_TYPE_2_CD_NASI"}, {"IS_PRT_GOODS_CD", TCmp::Ne, 0}},
    {{"UM_GOODS_CD_1_16", "UM_GOODS_CD_2_16"}, {"GOODS_CD_KETA", TCmp::Eq, 9}},
    {{"UM_GOODS_CD_1_9", "UM_GOODS_CD_2_9"}, {"GOODS_CD_KETA", TCmp::Eq, 16}},
    {{"UM_GOODS_UNIT", "UM_GOODS_UNIT_1", "UM_GOODS_UNIT_2"}, {"IS_PRT_UNIT", TCmp::Eq, 0}},
    {{"UM_GOODS_UNIT_1"}, {"IS_PRT_UNIT", TCmp::Ne, 1}},
    {{"UM_GOODS_UNIT_2"}, {"IS_PRT_UNIT", TCmp::Ne, 2}},
    {{"UM_CMTX_RITU"}, {"IS_PRT_MEISAI_CMTX", TCmp::Eq, 0}},
    {{"UM_OTLN"}, {"IS_PRT_MEISAI_OTLN", TCmp::Eq, 0}},
    {{"NY_TRADE_NM"}, {"IS_PRT_RCV_DETAIL", TCmp::Eq, 0}},
    {{"UD_TRD_GAK"}, {"KND_BIL_STYLE", TCmp::Eq, 2}, {"KND_PRT_DENPYO_KEI", TCmp::Eq, 3}},
    {{"UD_TRD_GAK_1"}, {"KND_BIL_STYLE", TCmp::Eq, 2}, {"KND_PRT_DENPYO_KEI", TCmp::Ne, 1}},
    {{"UD_TRD_GAK_2"}, {"KND_BIL_STYLE", TCmp::Eq, 2}, {"KND_PRT_DENPYO_KEI", TCmp::Ne, 2}},
    {{"BL_BANK_NM1", "BL_BANK_NM2", "BL_BANK_NM3", "BL_YOKIN_NM1", "BL_YOKIN_NM2", "BL_YOKIN_NM3", "BL_KOUZA_NO1",
      "BL_KOUZA_NO2", "BL_KOUZA_NO3", "BL_FURIKOMI_MSG"},
     {"IS_PRT_KOUZA", TCmp::Eq, 0}},
    {{"UM_CMTX_SHIFT"}, {"IS_PRT_UTI_SOTO", TCmp::Eq, 0}},
    {{"IS_PRT_TANTO_INKAN"}, {"IS_PRT_TANTO_INKAN", TCmp::Eq, 0}},
    {{"IS_PRT_SHOHYO"}, {"IS_PRT_SHOHYO", TCmp::Eq, 0}},
};

// The own-company items that may print only with the overlay.
bool IsOwnCompanyItem(const QString& DataName)
{
    // Stored without prefix, since each tail is tried with both "DV_" and "BL_"; a new entry
    // therefore covers delivery and invoice names at once.
    static const char* const tails[] = {"JIS_NM1",     "JIS_NM2",    "JIS_ADDRESS1",     "JIS_ADDRESS2",   "JIS_PHONENO",
                                        "JIS_FAXNO",   "JIS_POSTNO", "JIS_DAIHYO_POST", "JIS_DAIHYO_NM"};
    for (const char* t : tails)
        if (DataName == QStringLiteral("DV_") + QLatin1String(t) || DataName == QStringLiteral("BL_") + QLatin1String(t))
            return true;
    return false;
}

} // namespace

TField* TFmQBDMDesignForm::StyleField(const QString& Column)
{
    if (!StyleRows)
        return nullptr;
    // Starts as null so that the final check can tell whether a lookup supplied a query; a layout
    // kind outside the three leaves it null.
    TFDQuery* q = nullptr;
    bool has = false;
    if (LayoutRec.KND_LAYOUT == dlkDelivery)
        has = StyleRows->GetQuery_DVSTYLE(LayoutRec.LAYOUT_SEQ, q);
    else if (LayoutRec.KND_LAYOUT == dlkInvoice)
        has = StyleRows->GetQuery_BLSTYLE(LayoutRec.LAYOUT_SEQ, q);
    else if (LayoutRec.KND_LAYOUT == dlkEstimate)
        has = StyleRows->GetQuery_ESSTYLE(LayoutRec.LAYOUT_SEQ, q);
    // Null covers a missing row as well as a missing column, so callers must test the result
    // before reading it.
    return has && q ? q->FindField(Column) : nullptr;
}

int TFmQBDMDesignForm::StyleValue(const QString& Column)
{
    // Without a style row every value counts as 0.
    TField* f = StyleField(Column);
    return f ? f->GetAsInteger() : 0;
}

QString TFmQBDMDesignForm::StyleText(const QString& Column)
{
    TField* f = StyleField(Column);
    return f ? f->GetAsString() : QString();
}

bool TFmQBDMDesignForm::IsHiddenByStyle(const QString& DataName)
{
    // Estimates use no table: StyleRows itself decides, and without StyleRows nothing is hidden.
    // Delivery and invoice layouts without a style row still run through their rules with every
    // value 0, so DV_PHONENO is hidden there (0 equals 0), and so is UM_GOODS_CD_9 (0 is not 9).
    if (LayoutRec.KND_LAYOUT == dlkEstimate)
        return StyleRows && !StyleRows->EstimateItemKept(DataName);
    auto holds = [this](const TCond& C) {
        const int v = StyleValue(QLatin1String(C.Column));
        return C.Cmp == TCmp::Eq ? v == C.Value : v != C.Value;
    };
    // Generic because the two tables are arrays of different length. The name is compared first,
    // so style columns are read only for items that a rule names.
    auto hidden = [&](const auto& Rules) {
        for (const THideRule& r : Rules)
            for (const char* n : r.Names)
                if (DataName == QLatin1String(n) && holds(r.When) && (!r.And.Column || holds(r.And)))
                    return true;
        return false;
    };
    if (LayoutRec.KND_LAYOUT == dlkDelivery)
        return hidden(kDeliveryRules);
    if (LayoutRec.KND_LAYOUT == dlkInvoice)
        return hidden(kInvoiceRules);
    return false;
}

void TFmQBDMDesignForm::RemoveHiddenItems()
{
    // The loop copies the element handles, but QDomElement copies share the same node, so a
    // removal changes the form's own document.
    for (QDomElement group : {ndLabelGr, ndShapeGr}) {
        if (group.isNull())
            continue;
        for (QDomNode n = group.lastChild(); !n.isNull();) {
            // Fetched before the removal, because a removed node no longer has siblings to step
            // to.
            const QDomNode prev = n.previousSibling();
            const QDomElement e = n.toElement();
            if (!e.isNull()) {
                // The last "DataName" or "LinkData" child decides.
                QString name;
                // Keeps an element without either child apart from one whose name is empty; the
                // former is never tested and always stays.
                bool has = false;
                for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                    if (c.tagName() == QLatin1String("DataName") || c.tagName() == QLatin1String("LinkData")) {
                        name = LayoutFormat::Text(c);
                        has = true;
                    }
                if (has && IsHiddenByStyle(name))
                    group.removeChild(n);
            }
            n = prev;
        }
    }
    // Indexes into both lists count only the remaining items from here on, so an index taken
    // before the removal may point to another item.
    nlLabel = ndLabelGr.childNodes();
    nlShape = ndShapeGr.childNodes();
}

void TFmQBDMDesignForm::ApplyStyleFonts()
{
    if (LayoutRec.KND_LAYOUT == dlkEstimate) {
        if (StyleRows)
            for (TFontRec& f : FontList)
                StyleRows->ApplyEstimateFont(f.ID, f.Font, f.IsFixed);
        return;
    }
    const bool delivery = LayoutRec.KND_LAYOUT == dlkDelivery;
    if (!delivery && LayoutRec.KND_LAYOUT != dlkInvoice)
        return;
    // Without a style row the fonts stay as stored.
    if (!StyleField(QStringLiteral("LAYOUT_SEQ")))
        return;
    const QString face = StyleText(delivery ? QStringLiteral("DLV_FONT") : QStringLiteral("BIL_FONT"));
    // Position decides: the entry at index i serves the font with ID i + 1, so the order must
    // follow the font IDs.
    const QStringList sizes = delivery ? QStringList{QStringLiteral("OTH_FONT_SIZE"), QStringLiteral("SURYO_FONT_SIZE"),
                                                     QStringLiteral("MEISAI_OTLN_FONT_SIZE")}
                                       : QStringList{QStringLiteral("OTH_FONT_SIZE"), QStringLiteral("NUM_FONT_SIZE"),
                                                     QStringLiteral("MEISAI_OTLN_FONT_SIZE"), QStringLiteral("KAGAMI_FONT_SIZE")};
    // On a delivery layout, ID 2 reads index 1, SURYO_FONT_SIZE. ID 4 lies beyond the three
    // delivery sizes and passes size 0 along with the face, while on an invoice it reads
    // KAGAMI_FONT_SIZE.
    for (TFontRec& f : FontList)
        TDesignStyleRows::ApplyStyleFont(f.Font, f.IsFixed, face,
                                         f.ID >= 1 && f.ID <= sizes.size() ? StyleValue(sizes.at(f.ID - 1)) : 0);
}

void TFmQBDMDesignForm::ApplyStyleToControl(TPropertyClass& P)
{
    const QString mark = QStringLiteral("〒%S");
    // The post-code items are assigned in either case, so a stored EditStyle is cleared when the
    // switch is off or the layout is of another kind. IsVrmMode suppresses the mark for delivery
    // and invoice items, but not for the estimate item.
    if (P.DataName == QLatin1String("DV_POSTNO") || P.DataName == QLatin1String("DV_BIL_POSTNO"))
        P.EditStyle = !IsVrmMode && LayoutRec.KND_LAYOUT == dlkDelivery && StyleValue(QStringLiteral("IS_PRT_POST")) == 1
                          ? mark
                          : QString();
    else if (P.DataName == QLatin1String("BL_BIL_POSTNO"))
        P.EditStyle = !IsVrmMode && LayoutRec.KND_LAYOUT == dlkInvoice && StyleValue(QStringLiteral("IS_PRT_POST_MARK")) == 1
                          ? mark
                          : QString();
    else if (P.DataName == QLatin1String("ES_CSTM_POST_NO"))
        P.EditStyle = LayoutRec.KND_LAYOUT == dlkEstimate && StyleValue(QStringLiteral("IS_EST_PRT_POST_MARK")) == 1
                          ? mark
                          : QString();
    // Other layout kinds and other items keep the OnOverlay they came with. For own-company items
    // only the value 1 sets it, so a missing style row clears it.
    if ((LayoutRec.KND_LAYOUT == dlkDelivery || LayoutRec.KND_LAYOUT == dlkInvoice) && IsOwnCompanyItem(P.DataName))
        P.OnOverlay = StyleValue(QStringLiteral("IS_PRT_JISYA_WITH_OVL")) == 1;
}
