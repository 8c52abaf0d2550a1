// The vocabulary of the invoice data document: the value of every item a
// designed invoice layout can name, its print condition, and which items
// are filled once per document.
#include "core/TDMQB_MASTER.h"
#include "documents/invoices/QBSeikyuPrintLists.h"
#include "documents/QBMkNohinDom.h"
#include "documents/invoices/QBMkSeikyuDom.h"

#include <QHash>
#include <QSet>

namespace {
using seikyuprint::F;
using seikyuprint::Txt;

// These items hold one value for a whole invoice document, whichever page or line is being
// written. An item that changes with the page or line must stay out of the list: NOW_PAGE is
// absent for that reason, while TOTAL_PAGE does not vary from page to page. The list supplies no
// values, so a name added here also needs its branch in GetItemValue or CstmItem.
const QStringList& DocLevelNames()
{
    static const QStringList names = {
        "BL_BIL_POSTNO", "BL_BIL_ADDRESS1", "BL_BIL_ADDRESS2", "BL_BIL_ADDRESS3", "BL_BIL_CSTM_CD", "BL_BIL_CSTM_NM",
        "BL_BIL_BRANCH_NM", "BL_BIL_KEISHO_NM", "BL_BIL_KEISHO_BRN", "BL_BIL_PHONENO", "BL_BIL_CSTM_KANA",
        "BL_BIL_BRANCH_KANA", "BL_BIL_PHONENO2", "BL_BIL_FAXNO", "BL_BIL_DAIHYO_POST_NM", "BL_BIL_DAIHYO_NM",
        "BL_BIL_EMAIL", "BL_BIL_URL", "BL_BIL_AITE_NM", "BL_BIL_AITE_POST_NM", "BL_BIL_AITE_TEL1", "BL_BIL_AITE_TEL2",
        "BL_BIL_AITE_EMAIL", "BL_BIL_MEMO1", "BL_BIL_MEMO2", "BL_BIL_MEMO3", "BL_BIL_BIL_DAY1", "BL_BIL_BIL_DAY2",
        "BL_BIL_SIGHT1", "BL_BIL_RCV_PAY_DAY1", "BL_BIL_SIGHT2", "BL_BIL_RCV_PAY_DAY2", "BL_BIL_DRF_SIGHT",
        "BL_JIS_NM1", "BL_JIS_NM2", "BL_JIS_ADDRESS1", "BL_JIS_ADDRESS2", "BL_JIS_PHONENO", "BL_JIS_FAXNO",
        "BL_TANTO_NM", "BL_JIS_POSTNO", "BL_JIS_DAIHYO_POST", "BL_JIS_DAIHYO_NM", "BL_JIS_EMAIL", "BL_JIS_URL",
        "BL_BIL_LAST_PRT_GAK", "BL_RCV_GAK", "BL_RCV_NE_GAK", "BL_SOTO_CMTX_GAK", "BL_UTI_CMTX_GAK",
        "BL_BIL_NOW_PRT_GAK", "BL_BANK_NM1", "BL_BANK_NM2", "BL_BANK_NM3", "BL_YOKIN_NM1", "BL_YOKIN_NM2",
        "BL_YOKIN_NM3", "BL_KOUZA_NO1", "BL_KOUZA_NO2", "BL_KOUZA_NO3", "BL_UKETORI_KANA1", "BL_UKETORI_KANA2",
        "BL_UKETORI_KANA3", "BL_UR_GAK1", "BL_UR_GAK2", "BL_UR_GAK3", "BL_URNM_GAK1", "BL_URNM_GAK2", "BL_URNM_GAK3",
        "BL_SOTO_CMTX_GAK1", "BL_SOTO_CMTX_GAK2", "BL_SOTO_CMTX_GAK3", "BL_UTI_CMTX_GAK1", "BL_UTI_CMTX_GAK2",
        "BL_UTI_CMTX_GAK3", "BL_SOTO_CMTX_GAK1_ANY", "BL_SOTO_CMTX_GAK2_ANY", "BL_SOTO_CMTX_GAK3_ANY",
        "BL_UTI_CMTX_GAK1_ANY", "BL_UTI_CMTX_GAK2_ANY", "BL_UTI_CMTX_GAK3_ANY", "BL_KAGAMI_MSG", "BL_BIL_MSG",
        "BL_KAGAMI_TITLE", "BL_DLV_YMD_TITLE", "BL_GOODS_NM_TITLE", "BL_CMTX_RIT_MSG", "BL_CMTX_RIT_MSG_RCV_NE_NASI",
        "BL_CMTX_RIT_MSG_RCV_NE_ARI", "BL_FURIKOMI_MSG", "BL_MEISAI_OKAIAGE_TITLE", "BL_SOTO_CMTX_TITLE",
        "BL_UTI_CMTX_TITLE", "CLC_KGM_KURIKOSI", "CLC_KGM_SHOKEI1", "CLC_KGM_SHOKEI2", "CLC_KGM_SHOKEI3",
        "CLC_KGM_GOKEI", "CLC_KGM_GOKEI1", "CLC_KGM_GOKEI2", "CLC_KGM_GOKEI3", "BL_TITLE", "BL_RCV_NE_MSG",
        "DV_MAISU", "BL_BIL_ST_YMD", "BL_BIL_ED_YMD", "BL_BIL_PRT_YMD_KIKAN_NASI", "BL_BIL_PRT_YMD_KIKAN_ARI",
        "BL_BIL_PRT_YMD", "TOTAL_PAGE"};
    return names;
}

// Items written only while their own print condition holds.
const QSet<QString>& ConditionalNames()
{
    // GetItemValue asks IsItemPrintable before it fills one of these names and returns an empty
    // text when the answer is no. A new rule in IsItemPrintable therefore blanks the value only if
    // the name is listed here as well. BL_RCV_NE_MSG is absent because RcvNeMsg makes the test
    // itself and can still return text when the test fails.
    static const QSet<QString> names = {
        "BL_BIL_KEISHO_NM", "BL_BIL_KEISHO_BRN", "BK_KEISHO_NM", "BK_KEISHO_BRN", "BL_BIL_PHONENO", "BL_TANTO_NM",
        "BL_RCV_NE_GAK", "BL_UR_GAK1", "BL_UR_GAK2", "BL_UR_GAK3", "BL_URNM_GAK1", "BL_URNM_GAK2", "BL_URNM_GAK3",
        "BL_SOTO_CMTX_GAK1", "BL_SOTO_CMTX_GAK2", "BL_SOTO_CMTX_GAK3", "BL_SOTO_CMTX_GAK1_ANY",
        "BL_SOTO_CMTX_GAK2_ANY", "BL_SOTO_CMTX_GAK3_ANY", "BL_UTI_CMTX_GAK1", "BL_UTI_CMTX_GAK2", "BL_UTI_CMTX_GAK3",
        "BL_UTI_CMTX_GAK1_ANY", "BL_UTI_CMTX_GAK2_ANY", "BL_UTI_CMTX_GAK3_ANY", "CLC_KGM_SHOKEI1", "CLC_KGM_SHOKEI2",
        "CLC_KGM_SHOKEI3", "CLC_KGM_GOKEI", "CLC_KGM_GOKEI1", "CLC_KGM_GOKEI2", "CLC_KGM_GOKEI3", "BL_BANK_NM1",
        "BL_BANK_NM2", "BL_BANK_NM3", "BL_YOKIN_NM1", "BL_YOKIN_NM2", "BL_YOKIN_NM3", "BL_KOUZA_NO1", "BL_KOUZA_NO2",
        "BL_KOUZA_NO3", "BL_UKETORI_KANA1", "BL_UKETORI_KANA2", "BL_UKETORI_KANA3", "BL_NOHINBI_TITLE",
        "BL_SOTO_CMTX_TITLE", "BL_CMTX_RIT_MSG", "BL_CMTX_RIT_MSG_RCV_NE_NASI", "BL_CMTX_RIT_MSG_RCV_NE_ARI",
        "BL_FURIKOMI_MSG", "BL_BIL_ST_YMD", "BL_BIL_ED_YMD", "BL_BIL_PRT_YMD_KIKAN_NASI", "BL_BIL_PRT_YMD_KIKAN_ARI",
        "DV_MAISU", "NY_DSP_NM_1", "NY_DSP_NM_2", "UD_TRD_YMD_1", "UD_TRD_YMD_2", "UD_SLIP_NO_1", "UD_SLIP_NO_2",
        "UD_TRD_GAK_1", "UD_TRD_GAK_2", "UD_CMTX_GAK", "UD_SOTO_CMTX_GAK", "CLC_SOTO_TRD_GAK",
        "CLC_SOTO_TRD_GAK_ANY", "UD_UTI_TRD_GAK", "UD_UTI_TRD_GAK_ANY", "UD_UTI_CMTX_GAK", "UD_UTI_CMTX_GAK_ANY",
        "BL_TRADE_NM_1", "BL_TRADE_NM_2", "NY_TRADE_NM", "NY_TRD_GAK", "CLC_ZANDAKA", "UM_GOODS_CD_1_9",
        "UD_TRD_YMD", "UD_SLIP_NO", "UD_TRD_GAK", "BL_TRADE_NM", "UM_GOODS_CD",
        "UM_GOODS_CD_2_9", "UM_GOODS_CD_1_16", "UM_GOODS_CD_2_16", "UM_GOODS_NM_1", "UM_GOODS_NM_2",
        "UM_GOODS_TYPE_1_CD_ARI", "UM_GOODS_TYPE_2_CD_ARI", "UM_GOODS_TYPE_1_CD_NASI", "UM_GOODS_TYPE_2_CD_NASI",
        "UM_TRD_SU", "UM_IRI_SU", "UM_CASE_SU", "UM_BARA_SU", "UM_GOODS_UNIT_1", "UM_GOODS_UNIT_2", "UM_TRD_PRC1",
        "UM_TRD_GAK", "UM_CMTX_SHIFT", "UM_CMTX_RITU", "UM_QB_WTAX", "UM_OTLN"};
    return names;
}
} // namespace

bool TfmQBMkSeikyuDom::IsDocLevelItem(const QString& Name)
{
    // Both calls return a reference to the same static list, so the two iterators belong to one
    // container; a DocLevelNames that returned its list by value would break this line. The set is
    // built on the first call and reused afterwards.
    static const QSet<QString> set(DocLevelNames().begin(), DocLevelNames().end());
    return !Name.isEmpty() && set.contains(Name);
}

QString TfmQBMkSeikyuDom::Amount(Currency V) const
{
    return TfmQBMkNohinDom::PlainNumber(V.ToDouble());
}

// On an IS_VRM_FORM layout the master data formats the number to Keta digits, with separate rules
// for unit prices and quantities. On other layouts, or while DMQB_MASTER is null, Keta and Price
// have no effect and the number is written like an amount.
QString TfmQBMkSeikyuDom::Quantity(Currency V, int Keta, bool Price) const
{
    if (IsVrm() && DMQB_MASTER)
        return Price ? DMQB_MASTER->TankaDisp(Keta, V.ToDouble()) : DMQB_MASTER->SuryoDisp(Keta, V.ToDouble());
    return Amount(V);
}

// Builds the note from two independent parts. The first follows the print condition of
// BL_RCV_NE_MSG, the second the test on F_Version, layout and style, so either part can appear
// without the other.
QString TfmQBMkSeikyuDom::RcvNeMsg() const
{
    QString s;
    if (IsItemPrintable(QStringLiteral("BL_RCV_NE_MSG")))
        s = F_Version > 20021199 ? Txt(u"( )内は入金値引分です。") : Txt(u"　　　　( )内は入金値引分です。　");
    // This test uses the same boundary as the choice of text above: from 20021200 on the short
    // wording stands alone, below it the padded wording is used and the tax rate message may
    // follow. Move both limits together, or a value in between would get the wrong mixture.
    if (F_Version < 20021200 && IsVrm() && Style() != 1)
        s += F(BRec.sCmtxRit_Msg);
    return s;
}

// Serves the BL_BIL_ and BK_ items with one set of suffixes. Billing selects the billing customer
// of the invoice, otherwise the sub-customer in KRec is read. Name, address and similar fields of
// the billing customer come from the invoice record itself, the remaining ones from its Cstm_Rec,
// so the two sources are not interchangeable. An unknown suffix gives an empty text.
QString TfmQBMkSeikyuDom::CstmItem(const QString& S, bool Billing) const
{
    const TTKRIREKI_Rec& M = Billing ? BRec.Cstm_Rec : KRec.Cstm_Rec;
    if (S == QLatin1String("POSTNO")) {
        if (!Billing)
            return F(M.POSTNO);
        // The postal mark is put in front only for a code that is not empty, so that a customer
        // without one does not get a lone mark. The sub-customer's code, returned above, does not
        // carry the mark.
        const QString post = F(BRec.sPostCD);
        return IsVrm() && BRec.iIsPrt_PostMark == 1 && !post.isEmpty() ? Txt(u"〒") + post : post;
    }
    if (S == QLatin1String("ADDRESS1"))
        return Billing ? F(BRec.sAddress1) : F(M.ADDRESS1);
    if (S == QLatin1String("ADDRESS2"))
        return Billing ? F(BRec.sAddress2) : F(M.ADDRESS2);
    if (S == QLatin1String("ADDRESS3"))
        return Billing ? F(BRec.sAddress3) : F(M.ADDRESS3);
    if (S == QLatin1String("CSTM_CD"))
        return QString::number(Billing ? BRec.iBilCstmCD : KRec.iCstmCD);
    if (S == QLatin1String("CSTM_NM"))
        return Billing ? F(BRec.sBilCstmNM) : F(KRec.sCstmNM);
    if (S == QLatin1String("BRANCH_NM"))
        return Billing ? F(BRec.sBranchNM) : F(KRec.sBranchNM);
    // Both suffixes give the same text. IsItemPrintable passes the _NM item when the branch name
    // is empty and the _BRN item when it is not, so a layout holding both prints the text once, in
    // the place that fits.
    if (S == QLatin1String("KEISHO_NM") || S == QLatin1String("KEISHO_BRN"))
        return DMQB_MASTER ? DMQB_MASTER->GetKeisyou(Billing ? BRec.iKnd_Keisho : KRec.iKndKeisho) : QString();
    if (S == QLatin1String("PHONENO"))
        return Billing ? F(BRec.sTelNo) : F(M.PHONENO);
    // The numbers only tie this table to the switch below, so an entry and its case must be added
    // or changed together. Because 0 is a valid entry, a suffix that is not found is given -1 and
    // falls through to the tests after the switch.
    static const QHash<QString, int> texts = {
        {"CSTM_KANA", 0}, {"BRANCH_KANA", 1}, {"PHONENO2", 2},  {"FAXNO", 3},       {"DAIHYO_POST_NM", 4},
        {"DAIHYO_NM", 5}, {"EMAIL", 6},       {"URL", 7},       {"AITE_NM", 8},     {"AITE_POST_NM", 9},
        {"AITE_TEL1", 10}, {"AITE_TEL2", 11}, {"AITE_EMAIL", 12}, {"MEMO1", 13},    {"MEMO2", 14},
        {"MEMO3", 15}};
    switch (texts.value(S, -1)) {
    case 0: return F(M.CSTM_KANA);
    case 1: return F(M.BRANCH_KANA);
    case 2: return F(M.PHONENO2);
    case 3: return F(M.FAXNO);
    case 4: return F(M.DAIHYO_POST_NM);
    case 5: return F(M.DAIHYO_NM);
    case 6: return F(M.EMAIL);
    case 7: return F(M.URL);
    case 8: return F(M.AITE_NM);
    case 9: return F(M.AITE_POST_NM);
    case 10: return F(M.AITE_TEL1);
    case 11: return F(M.AITE_TEL2);
    case 12: return F(M.AITE_EMAIL);
    case 13: return F(M.MEMO1);
    case 14: return F(M.MEMO2);
    case 15: return F(M.MEMO3);
    default: break;
    }
    if (S == QLatin1String("BIL_DAY1"))
        return DayText(M.BIL_DAY1);
    if (S == QLatin1String("BIL_DAY2"))
        return DayText(M.BIL_DAY2);
    if (S == QLatin1String("RCV_PAY_DAY1"))
        return DayText(M.RCV_PAY_DAY1);
    if (S == QLatin1String("RCV_PAY_DAY2"))
        return DayText(M.RCV_PAY_DAY2);
    // SightText needs the day of the same pair: SIGHT1 goes with BIL_DAY1 and SIGHT2 with
    // BIL_DAY2.
    if (S == QLatin1String("SIGHT1"))
        return SightText(M.SIGHT1, M.BIL_DAY1);
    if (S == QLatin1String("SIGHT2"))
        return SightText(M.SIGHT2, M.BIL_DAY2);
    if (S == QLatin1String("DRF_SIGHT"))
        return QString::number(M.DRF_SIGHT);
    return QString();
}

// Returns the text of one named item for the line being written. It drops items whose print
// condition fails, sends customer items to CstmItem, and finds the rest through a table of ids. It
// reads BRec, DRec, MRec, KRec and dtRec as they stand, so these must already hold the invoice,
// slip, detail and sub-customer of the current line. An unknown name gives an empty text.
QString TfmQBMkSeikyuDom::GetItemValue(const QString& Name) const
{
    if (Name.isEmpty())
        return QString();
    if (ConditionalNames().contains(Name) && !IsItemPrintable(Name))
        return QString();
    // The BL_BIL_ prefix covers both customer fields and items of the invoice itself. The names
    // excluded here are invoice amounts, the message and the dates, which the table below
    // resolves. A new BL_BIL_ item that is not a customer field needs an exclusion too; without it
    // CstmItem would not know the suffix and the item would come out empty.
    if (Name.startsWith(QLatin1String("BL_BIL_")) && Name != QLatin1String("BL_BIL_LAST_PRT_GAK")
        && Name != QLatin1String("BL_BIL_NOW_PRT_GAK") && Name != QLatin1String("BL_BIL_MSG")
        && !Name.startsWith(QLatin1String("BL_BIL_ST_")) && !Name.startsWith(QLatin1String("BL_BIL_ED_"))
        && !Name.startsWith(QLatin1String("BL_BIL_PRT_YMD"))) {
        // Cuts off the seven characters of the prefix: BL_BIL_ADDRESS1 becomes ADDRESS1. For BK_
        // below it is three, so BK_ADDRESS1 arrives as the same suffix.
        return CstmItem(Name.mid(7), true);
    }
    if (Name.startsWith(QLatin1String("BK_")))
        return CstmItem(Name.mid(3), false);

    const TBilList_Rec& B = BRec;
    // Several names share an id when they differ in position, width or print condition but not in
    // value: UM_GOODS_CD_1_9 and UM_GOODS_CD_2_16 both lead to 120. Which of them appears is
    // settled by IsItemPrintable. The ids have no meaning outside this method, and 0 must stay
    // unused because it stands for a name that was not found.
    static const QHash<QString, int> ids = {
        // own company and staff
        {"BL_JIS_NM1", 1}, {"BL_JIS_NM2", 2}, {"BL_JIS_POSTNO", 3}, {"BL_JIS_ADDRESS1", 4}, {"BL_JIS_ADDRESS2", 5},
        {"BL_JIS_PHONENO", 6}, {"BL_JIS_FAXNO", 7}, {"BL_JIS_DAIHYO_POST", 8}, {"BL_JIS_DAIHYO_NM", 9},
        {"BL_JIS_EMAIL", 10}, {"BL_JIS_URL", 11}, {"BL_TANTO_NM", 12},
        // amounts
        {"BL_BIL_LAST_PRT_GAK", 20}, {"BL_RCV_GAK", 21}, {"BL_RCV_NE_GAK", 22}, {"BL_SOTO_CMTX_GAK", 23},
        {"BL_UTI_CMTX_GAK", 24}, {"BL_BIL_NOW_PRT_GAK", 25}, {"BL_UR_GAK1", 26}, {"BL_UR_GAK2", 27},
        {"BL_UR_GAK3", 28}, {"BL_URNM_GAK1", 29}, {"BL_URNM_GAK2", 30}, {"BL_URNM_GAK3", 31},
        {"BL_SOTO_CMTX_GAK1", 32}, {"BL_SOTO_CMTX_GAK2", 33}, {"BL_SOTO_CMTX_GAK3", 34},
        {"BL_SOTO_CMTX_GAK1_ANY", 32}, {"BL_SOTO_CMTX_GAK2_ANY", 33}, {"BL_SOTO_CMTX_GAK3_ANY", 34},
        {"BL_UTI_CMTX_GAK1", 35}, {"BL_UTI_CMTX_GAK2", 36}, {"BL_UTI_CMTX_GAK3", 37}, {"BL_UTI_CMTX_GAK1_ANY", 35},
        {"BL_UTI_CMTX_GAK2_ANY", 36}, {"BL_UTI_CMTX_GAK3_ANY", 37}, {"CLC_KGM_KURIKOSI", 38},
        {"CLC_KGM_SHOKEI1", 39}, {"CLC_KGM_SHOKEI2", 40}, {"CLC_KGM_SHOKEI3", 41}, {"CLC_KGM_GOKEI", 42},
        {"CLC_KGM_GOKEI1", 43}, {"CLC_KGM_GOKEI2", 44}, {"CLC_KGM_GOKEI3", 45},
        // banks
        {"BL_BANK_NM1", 50}, {"BL_BANK_NM2", 51}, {"BL_BANK_NM3", 52}, {"BL_YOKIN_NM1", 53}, {"BL_YOKIN_NM2", 54},
        {"BL_YOKIN_NM3", 55}, {"BL_KOUZA_NO1", 56}, {"BL_KOUZA_NO2", 57}, {"BL_KOUZA_NO3", 58},
        {"BL_UKETORI_KANA1", 59}, {"BL_UKETORI_KANA2", 60}, {"BL_UKETORI_KANA3", 61},
        // titles and messages
        {"BL_KAGAMI_TITLE", 70}, {"BL_KAGAMI_MSG", 71}, {"BL_BIL_MSG", 72}, {"BL_DLV_YMD_TITLE", 73},
        {"BL_NOHINBI_TITLE", 73}, {"BL_GOODS_NM_TITLE", 74}, {"BL_MEISAI_OKAIAGE_TITLE", 75},
        {"BL_SOTO_CMTX_TITLE", 76}, {"BL_UTI_CMTX_TITLE", 77}, {"BL_CMTX_RIT_MSG", 78},
        {"BL_CMTX_RIT_MSG_RCV_NE_NASI", 78}, {"BL_CMTX_RIT_MSG_RCV_NE_ARI", 78}, {"BL_FURIKOMI_MSG", 79},
        {"BL_TITLE", 80}, {"BL_RCV_NE_MSG", 81},
        // dates and counts
        {"BL_BIL_ST_YMD", 90}, {"BL_BIL_ED_YMD", 91}, {"BL_BIL_PRT_YMD_KIKAN_NASI", 91},
        {"BL_BIL_PRT_YMD_KIKAN_ARI", 91}, {"BL_BIL_PRT_YMD", 91}, {"BL_RCV_YOTEI_YMD", 92}, {"DV_MAISU", 93},
        {"NOW_PAGE", 94}, {"TOTAL_PAGE", 95},
        // slips, receipts, balances
        {"UD_DSP_NM", 100}, {"NY_DSP_NM", 101}, {"NY_DSP_NM_1", 101}, {"NY_DSP_NM_2", 101}, {"UD_TRD_YMD", 102},
        {"UD_TRD_YMD_1", 102}, {"UD_TRD_YMD_2", 102}, {"UD_SLIP_NO", 103}, {"UD_SLIP_NO_1", 103},
        {"UD_SLIP_NO_2", 103}, {"UD_OTLN", 104}, {"UD_TRD_GAK", 105}, {"UD_TRD_GAK_1", 105}, {"UD_TRD_GAK_2", 105},
        {"UD_CMTX_GAK", 106}, {"UD_SOTO_CMTX_GAK", 107}, {"CLC_CMTX_NUKI_GAK", 108}, {"CLC_SOTO_CMTX_NUKI_GAK", 109},
        {"CLC_SOTO_TRD_GAK", 110}, {"CLC_SOTO_TRD_GAK_ANY", 110}, {"UD_UTI_TRD_GAK", 111},
        {"UD_UTI_TRD_GAK_ANY", 111}, {"UD_UTI_CMTX_GAK", 112}, {"UD_UTI_CMTX_GAK_ANY", 112}, {"UD_QB_WTAX", 113},
        {"BL_TRADE_NM", 114}, {"BL_TRADE_NM_1", 114}, {"BL_TRADE_NM_2", 114}, {"NY_TRADE_NM", 114},
        {"NY_TRD_GAK", 115}, {"CLC_ZANDAKA", 116}, {"CLC_KOTO_SHOKEI", 117},
        // goods lines
        {"UM_GOODS_CD", 120}, {"UM_GOODS_CD_1_9", 120}, {"UM_GOODS_CD_2_9", 120}, {"UM_GOODS_CD_1_16", 120},
        {"UM_GOODS_CD_2_16", 120}, {"UM_GOODS_NM", 121}, {"UM_GOODS_NM_1", 121}, {"UM_GOODS_NM_2", 121},
        {"UM_GOODS_TYPE", 122}, {"UM_GOODS_TYPE_1_CD_ARI", 122}, {"UM_GOODS_TYPE_2_CD_ARI", 122},
        {"UM_GOODS_TYPE_1_CD_NASI", 122}, {"UM_GOODS_TYPE_2_CD_NASI", 122}, {"UM_TRD_SU", 123}, {"UM_IRI_SU", 124},
        {"UM_CASE_SU", 125}, {"UM_BARA_SU", 126}, {"UM_GOODS_UNIT", 127}, {"UM_GOODS_UNIT_1", 127},
        {"UM_GOODS_UNIT_2", 127}, {"UM_TRD_PRC1", 128}, {"UM_TRD_GAK", 129}, {"UM_CMTX_SHIFT", 130},
        {"UM_CMTX_RITU", 131}, {"UM_QB_WTAX", 132}, {"UM_OTLN", 133}};
    const int id = ids.value(Name, 0);
    const TDenInfoRec& C = dtRec.DenClc;
    switch (id) {
    case 1: return F(B.sShogo1);
    case 2: return F(B.sShogo2);
    case 3: return F(B.sJisPostCD);
    case 4: return F(B.sJisAddress1);
    case 5: return F(B.sJisAddress2);
    case 6: return F(B.sJisTelNo);
    case 7: return F(B.sJisFAXNo);
    case 8: return F(B.sDaihyoPostNM);
    case 9: return F(B.sDaihyoNM);
    case 10: return F(B.JISYA_EMAIL);
    case 11: return F(B.JISYA_URL);
    case 12: return F(B.sTantoNM);
    case 20: return Amount(B.cBilGakOld);
    case 21: return Amount(B.cRcvGak);
    case 22: return Amount(B.cRcvNebGak);
    case 23: return Amount(B.cCmtxGakSoto);
    case 24: return Amount(B.cCmtxGakUti);
    case 25: return Amount(B.cBilGakNew);
    case 26: return Amount(B.cUrGak1);
    case 27: return Amount(B.cUrGak2);
    case 28: return Amount(B.cUrGak3);
    case 29: return Amount(B.cUrNmGak1);
    case 30: return Amount(B.cUrNmGak2);
    case 31: return Amount(B.cUrNmGak3);
    case 32: return Amount(B.cCmtxGakSoto1);
    case 33: return Amount(B.cCmtxGakSoto2);
    case 34: return Amount(B.cCmtxGakSoto3);
    case 35: return Amount(B.cCmtxGakUti1);
    case 36: return Amount(B.cCmtxGakUti2);
    case 37: return Amount(B.cCmtxGakUti3);
    case 38: return Amount(cKgmKurikosi);
    case 39: return Amount(cKgmShokei1);
    case 40: return Amount(cKgmShokei2);
    case 41: return Amount(cKgmShokei3);
    case 42: return Amount(cKgmGoukei);
    case 43: return Amount(cKgmGoukei1);
    case 44: return Amount(cKgmGoukei2);
    case 45: return Amount(cKgmGoukei3);
    case 50: return F(B.sBankNM1);
    case 51: return F(B.sBankNM2);
    case 52: return F(B.sBankNM3);
    case 53: return F(B.sYokinNM1);
    case 54: return F(B.sYokinNM2);
    case 55: return F(B.sYokinNM3);
    case 56: return F(B.sKozaNo1);
    case 57: return F(B.sKozaNo2);
    case 58: return F(B.sKozaNo3);
    case 59: return F(B.UKETORI_KANA1);
    case 60: return F(B.UKETORI_KANA2);
    case 61: return F(B.UKETORI_KANA3);
    case 70: return F(B.sKAGAMI_Title);
    case 71: return F(B.sKagami_Msg);
    case 72: return F(B.sBil_Msg);
    case 73: return F(B.sDlvYMD_Title);
    case 74: return F(B.sGoodsNM_Title);
    case 75: return F(B.sOkaiage_Title);
    case 76: return F(B.sSotoCmtx_Title);
    case 77: return F(B.sUtiCmtx_Title);
    case 78: return F(B.sCmtxRit_Msg);
    case 79: return F(B.sFurikomiMsg);
    // Only the copy and the provisional invoice get a mark; an ordinary invoice leaves the item
    // empty.
    case 80:
        return KndShorui == IsSeiHikae ? Txt(u"（控）") : KndShorui == IsSeiKari ? Txt(u"（仮）") : QString();
    case 81: return RcvNeMsg();
    case 90: return DateText(B.iBilStartYMD);
    // The end of the period and the print date are the same value, iBilDateNew. The names ending
    // in KIKAN_ARI and KIKAN_NASI differ from BL_BIL_PRT_YMD only in when they may be printed.
    case 91: return DateText(B.iBilDateNew);
    case 92: return DateText(B.RCV_YOTEI_YMD);
    case 93: return QString::number(B.iDlv_Page);
    case 94: return QString::number(Now_PageCnt);
    case 95: return QString::number(F_TotalPage);
    case 100: return F(B.DSP_NM_URI);
    // When tax is charged on the invoice as a whole, the slip's external tax is taken out of its
    // amount. A slip of 1100 with 100 in cCmtxGakSoto prints 1000; without invoice-time tax it
    // prints 1100.
    case 101: return F(B.DSP_NM_NYU);
    case 102: return DateText(DRec.iTradeYMD);
    case 103: return F(DRec.sSlipNo);
    case 104: return F(DRec.sDenpyoOtln);
    case 105: return Amount(B.iIs_Seikyuji_Ari == 1 ? DRec.cTrdGak - DRec.cCmtxGakSoto : DRec.cTrdGak);
    case 106: return Amount(DRec.cCmtxGak);
    case 107: return Amount(DRec.cCmtxGakSoto);
    // Takes off all of the slip's tax, while the next case takes off the external part only. For a
    // slip of 3180 with 180 in cCmtxGak and 100 in cCmtxGakSoto, this gives 3000 and the next
    // gives 3080.
    case 108: return Amount(DRec.cTrdGak - DRec.cCmtxGak);
    case 109: return Amount(DRec.cTrdGak - DRec.cCmtxGakSoto);
    case 110: return Amount(C.cSotoKei);
    case 111: return Amount(C.cUtiKei);
    case 112: return Amount(C.cUtiZei);
    // The mark describes the slip as a whole, so bkazei or bFukazei is enough to leave it empty.
    // After that the tax-free mark comes before the non-taxable one, and the latter is written in
    // style 3 only.
    case 113:
        if (C.bkazei || C.bFukazei)
            return QString();
        if (C.bKaigai)
            return Txt(u"免税");
        if (C.bHikazei && Style() == 3)
            return Txt(u"非課税");
        return QString();
    case 114: return F(MRec.DSP_NM);
    // Receipts change sign unless iIsPrt_RcvMinus is 1: a stored amount of -5000 prints as 5000,
    // or as -5000 with the switch on.
    case 115: return Amount(B.iIsPrt_RcvMinus == 1 ? DRec.cTrdGak : -DRec.cTrdGak);
    case 116: return Amount(dtRec.Zandaka);
    case 117: return Amount(dtRec.Kotkei);
    case 120: {
        const QString code = F(MRec.sInpGoodsCD);
        // Pads the code with spaces on the right to the width of its column, 9 or else 16. A
        // three-character code gets six spaces at width 9. A longer code is not cut.
        return code.leftJustified(B.iGoodsCD_Keta == 9 ? 9 : 16, QLatin1Char(' '));
    }
    case 121: return F(MRec.sGoodsNM);
    case 122: return F(MRec.sGoodsType);
    case 123: return Quantity(MRec.cTrdSu, B.iSu_Keta, false);
    case 124: return Quantity(MRec.cIriSu, B.iSu_Keta, false);
    case 125: return QString::number(MRec.cCaSeSu);
    case 126: return Quantity(MRec.cBarasu, B.iSu_Keta, false);
    case 127: return F(MRec.sGoodsUnit);
    case 128: return Quantity(MRec.cTrdPrc1, B.iPrc_Keta, true);
    case 129: return Amount(MRec.cTrdGak);
    // Names the kind of tax for taxable lines, those with iQbWtax 1: shifts 1 and 3 are external,
    // 2 and 4 included in the price. Any other shift leaves the item empty.
    case 130:
        if (MRec.iQbWtax != 1)
            return QString();
        if (MRec.iKndCmtxShift == 1 || MRec.iKndCmtxShift == 3)
            return Txt(u"外税");
        if (MRec.iKndCmtxShift == 2 || MRec.iKndCmtxShift == 4)
            return Txt(u"内税");
        return QString();
    case 131: return Amount(MRec.cCmtxRit);
    case 132: return MRec.iQbWtax == 3 ? Txt(u"非課税") : QString();
    case 133: return F(MRec.sMeisaiOtln);
    default: return QString();
    }
}

// Decides whether an item may appear on the current line. The rules run from top to bottom. A rule
// that returns its condition settles the item at once, while one that returns false only on a
// match lets the name go on to later rules. UM_CMTX_RITU, for example, must pass the taxable test
// in the first half and the iIsPrt_MeisaiCmtx switch in the second. The order is therefore part of
// the logic, and a name that no rule stops is printable.
bool TfmQBMkSeikyuDom::IsItemPrintable(const QString& N) const
{
    const TBilList_Rec& B = BRec;
    auto is = [&N](std::initializer_list<const char*> L) {
        for (const char* s : L)
            if (N == QLatin1String(s))
                return true;
        return false;
    };
    // every layout
    if (N == QLatin1String("BL_BIL_KEISHO_NM"))
        return F(B.sBranchNM).isEmpty();
    if (N == QLatin1String("BL_BIL_KEISHO_BRN"))
        return !F(B.sBranchNM).isEmpty();
    if (N == QLatin1String("BK_KEISHO_NM"))
        return F(KRec.sBranchNM).isEmpty();
    if (N == QLatin1String("BK_KEISHO_BRN"))
        return !F(KRec.sBranchNM).isEmpty();
    // An iKndCmtx1 of -1 takes the whole first tax group off the invoice, its sales, totals and
    // both kinds of tax, including the _ANY items. The next test does the same for the third
    // group; there is none for the second.
    if (B.iKndCmtx1 == -1 && is({"BL_UR_GAK1", "BL_URNM_GAK1", "CLC_KGM_SHOKEI1", "CLC_KGM_GOKEI1",
                                  "BL_SOTO_CMTX_GAK1", "BL_UTI_CMTX_GAK1", "BL_SOTO_CMTX_GAK1_ANY",
                                  "BL_UTI_CMTX_GAK1_ANY"}))
        return false;
    if (B.iKndCmtx3 == -1 && is({"BL_UR_GAK3", "BL_URNM_GAK3", "CLC_KGM_SHOKEI3", "CLC_KGM_GOKEI3",
                                  "BL_SOTO_CMTX_GAK3", "BL_UTI_CMTX_GAK3", "BL_SOTO_CMTX_GAK3_ANY",
                                  "BL_UTI_CMTX_GAK3_ANY"}))
        return false;
    // For each tax group one of the two plain items is dropped: with the flag at 1 the external
    // tax goes and the included tax stays, otherwise the reverse. The comparison is with the exact
    // name, so the _ANY items pass through and can show their value in either case.
    const int utizei[3] = {B.iIs_Utizei1, B.iIs_Utizei2, B.iIs_Utizei3};
    for (int s = 0; s < 3; ++s) {
        if (N == QStringLiteral("BL_SOTO_CMTX_GAK%1").arg(s + 1) && utizei[s] == 1)
            return false;
        if (N == QStringLiteral("BL_UTI_CMTX_GAK%1").arg(s + 1) && utizei[s] != 1)
            return false;
    }
    if (N == QLatin1String("UM_CMTX_SHIFT"))
        return MRec.iQbWtax == 1 && MRec.iKndKazei == 1;
    if (N == QLatin1String("UM_CMTX_RITU") && MRec.iQbWtax != 1)
        return false;
    if (N == QLatin1String("UM_TRD_PRC1"))
        return MRec.cTrdPrc1 != Currency();
    if (N == QLatin1String("UM_TRD_SU"))
        return MRec.cTrdSu != Currency();
    // Pack size, cases and loose pieces need both a quantity and a pack size; a line with 12 in
    // cTrdSu and 0 in cIriSu shows the quantity alone.
    if (is({"UM_IRI_SU", "UM_CASE_SU", "UM_BARA_SU"}))
        return MRec.cTrdSu != Currency() && MRec.cIriSu != Currency();
    const bool P = B.iIs_Seikyuji_Ari == 1;
    // External tax per slip belongs on the invoice only if tax was charged on delivery and not on
    // the invoice as a whole. The title is let through on the ID_Ikkatu band regardless, while
    // UD_SOTO_CMTX_GAK below has no such exception.
    if (N == QLatin1String("BL_SOTO_CMTX_TITLE") && dtRec.BandID != ID_Ikkatu
        && (P || DRec.iIsNohinJiAri != 1))
        return false;
    if (N == QLatin1String("UD_SOTO_CMTX_GAK") && (P || DRec.iIsNohinJiAri != 1))
        return false;
    // Here either way of charging tax will do, on delivery or on the invoice. CLC_SOTO_TRD_GAK_ANY
    // has the same value and is not held back by this rule.
    if (N == QLatin1String("CLC_SOTO_TRD_GAK") && DRec.iIsSeikyuJiAri != 1 && DRec.iIsNohinJiAri != 1)
        return false;
    // In style 3 the slip amount needs a slip with taxable lines on an invoice without
    // invoice-time tax.
    if (N == QLatin1String("UD_TRD_GAK") && Style() == 3 && (P || !dtRec.DenClc.bkazei))
        return false;
    if (is({"UD_UTI_TRD_GAK", "UD_UTI_CMTX_GAK"}) && DRec.iIsUtizeiAri == 0)
        return false;
    // With zero suppression in style 2, a detail line whose amount is zero loses its trade name
    // and its amount; its other items are not touched.
    if (Style() == 2 && B.iIs_ZeroSup == 1 && MRec.cTrdGak == Currency()
        && is({"BL_TRADE_NM", "BL_TRADE_NM_1", "BL_TRADE_NM_2", "UM_TRD_GAK"}))
        return false;
    // In style 2 the date and number of a slip stand on its first detail line only. A slip with
    // three lines shows them at iMeisaiNO 1 and leaves them blank at 2 and 3.
    if (Style() == 2 && MRec.iMeisaiNO != 1
        && is({"UD_TRD_YMD", "UD_TRD_YMD_1", "UD_TRD_YMD_2", "UD_SLIP_NO", "UD_SLIP_NO_1", "UD_SLIP_NO_2"}))
        return false;
    // The print switches from here on apply to IS_VRM_FORM layouts alone. On any other layout an
    // item that has passed the rules above is printed whatever the switches say, so a rule meant
    // for both kinds belongs above this line.
    if (!IsVrm())
        return true;
    // maker-supplied layouts
    if (B.iIsPrt_Bil_Term != 0) {
        // With the period switched on, the start date, the end date and the KIKAN_ARI date remain;
        // with it off, only the KIKAN_NASI date does. A layout that holds both print dates thus
        // shows one of them.
        if (N == QLatin1String("BL_BIL_PRT_YMD_KIKAN_NASI"))
            return false;
    } else if (is({"BL_BIL_ST_YMD", "BL_BIL_ED_YMD", "BL_BIL_PRT_YMD_KIKAN_ARI"})) {
        return false;
    }
    // The title has the same text as BL_DLV_YMD_TITLE, but unlike that item it is dropped when
    // IS_DOT is 1.
    if (N == QLatin1String("BL_NOHINBI_TITLE"))
        return PrtInfo.IS_DOT != 1;
    if (N == QLatin1String("BL_BIL_PHONENO"))
        return B.iIsPrt_TelNo != 0;
    if (N == QLatin1String("BL_TANTO_NM"))
        return B.iIsPrt_Tanto != 0;
    if (N == QLatin1String("DV_MAISU"))
        return B.iIsPrt_Maisu != 0;
    if (is({"BL_RCV_NE_GAK", "BL_RCV_NE_MSG", "BL_CMTX_RIT_MSG_RCV_NE_ARI"}))
        return B.iIsPrt_RcvNeb != 0;
    // Counterpart of the _ARI message above: with iIsPrt_RcvNeb at 0 this one is printed, at 1 the
    // other.
    if (N == QLatin1String("BL_CMTX_RIT_MSG_RCV_NE_NASI"))
        return B.iIsPrt_RcvNeb != 1;
    if (B.iIsPrt_CmtxBetuGoukei == 0 && is({"CLC_KGM_GOKEI1", "CLC_KGM_GOKEI3"}))
        return false;
    if (Style() == 2) {
        // A style 2 layout can carry the same columns in two positions, with names marked 1 and 2.
        // KND_GOODS_NM_POS 1 keeps the first set, any other value the second; a column added to
        // one list needs its twin in the other, or both copies would print over the line.
        if (B.KND_GOODS_NM_POS == 1) {
            if (is({"UD_TRD_YMD_2", "UD_SLIP_NO_2", "BL_TRADE_NM_2", "NY_DSP_NM_2", "UM_GOODS_CD_2_9",
                    "UM_GOODS_CD_2_16", "UM_GOODS_NM_2", "UM_GOODS_TYPE_2_CD_ARI", "UM_GOODS_TYPE_2_CD_NASI"}))
                return false;
        } else if (is({"UD_TRD_YMD_1", "UD_SLIP_NO_1", "BL_TRADE_NM_1", "NY_DSP_NM_1", "UM_GOODS_CD_1_9",
                       "UM_GOODS_CD_1_16", "UM_GOODS_NM_1", "UM_GOODS_TYPE_1_CD_ARI", "UM_GOODS_TYPE_1_CD_NASI"})) {
            return false;
        }
    }
    if (B.iIsPrt_SlipNo == 0 && is({"UD_SLIP_NO", "UD_SLIP_NO_1", "UD_SLIP_NO_2"}))
        return false;
    if (B.iIsPrt_TradeNM == 0 && is({"BL_TRADE_NM", "BL_TRADE_NM_1", "BL_TRADE_NM_2"}))
        return false;
    // The goods type has one place beside a goods code and another for lines without it. Printing
    // the code keeps the CD_ARI items; leaving it out removes the code items and keeps the CD_NASI
    // ones.
    if (B.iIsPrt_GoodsCD != 0) {
        if (is({"UM_GOODS_TYPE_1_CD_NASI", "UM_GOODS_TYPE_2_CD_NASI"}))
            return false;
    } else if (is({"UM_GOODS_CD", "UM_GOODS_CD_1_9", "UM_GOODS_CD_2_9", "UM_GOODS_CD_1_16", "UM_GOODS_CD_2_16",
                   "UM_GOODS_TYPE_1_CD_ARI", "UM_GOODS_TYPE_2_CD_ARI"})) {
        return false;
    }
    // Together with the position rule for style 2, this leaves one of the four code fields:
    // position 1 and width 9 keep UM_GOODS_CD_1_9. A width other than 9 or 16 removes neither
    // size.
    if (B.iGoodsCD_Keta == 9 && is({"UM_GOODS_CD_1_16", "UM_GOODS_CD_2_16"}))
        return false;
    if (B.iGoodsCD_Keta == 16 && is({"UM_GOODS_CD_1_9", "UM_GOODS_CD_2_9"}))
        return false;
    // iIsPrt_Unit is a choice of place, not a plain switch: 0 prints no unit, 1 uses
    // UM_GOODS_UNIT_1 and 2 uses UM_GOODS_UNIT_2.
    if (is({"UM_GOODS_UNIT", "UM_GOODS_UNIT_1", "UM_GOODS_UNIT_2"}) && B.iIsPrt_Unit == 0)
        return false;
    if (N == QLatin1String("UM_GOODS_UNIT_1"))
        return B.iIsPrt_Unit == 1;
    if (N == QLatin1String("UM_GOODS_UNIT_2"))
        return B.iIsPrt_Unit == 2;
    if (N == QLatin1String("UM_CMTX_RITU"))
        return B.iIsPrt_MeisaiCmtx != 0;
    if (N == QLatin1String("UM_OTLN"))
        return B.iIsPrt_MeisaiOtln != 0;
    if (N == QLatin1String("NY_TRADE_NM"))
        return B.iIsPrt_RcvDetail != 0;
    if (Style() == 2 && N == QLatin1String("CLC_ZANDAKA")) {
        // The band of the line decides where the running balance stands in style 2. Receipt,
        // invoice tax, closing and sub-customer bands show it unconditionally. For sales it
        // depends on the slip total setting: with k at 3 and invoice-time tax it goes on the
        // detail band and not on the slip total band, and with k at 1 or 2 on the slip total band
        // and not on the detail band.
        const int b = dtRec.BandID, k = B.iKndPrt_DenpyoKei;
        if (b == ID_NyuKin || b == ID_Ikkatu || b == ID_IkaYohaku || b == ID_KotTitle || b == ID_KotKei)
            return true;
        if (b == ID_UriMei)
            return k == 3 && P;
        if (b == ID_UriDenKei)
            return !(k == 3 && P);
        // Reached by the remaining bands, which carry the balance only when slip totals are set to
        // 3, there is no invoice-time tax and the slip has no note.
        return k == 3 && !P && F(DRec.sDenpyoOtln).isEmpty();
    }
    // Value 3 drops the plain slip amount, while 1 and 2 choose between the two positioned ones,
    // so at 3 none of the three is printed.
    if (Style() == 2 && N == QLatin1String("UD_TRD_GAK"))
        return B.iKndPrt_DenpyoKei != 3;
    if (Style() == 2 && N == QLatin1String("UD_TRD_GAK_1"))
        return B.iKndPrt_DenpyoKei == 1;
    if (Style() == 2 && N == QLatin1String("UD_TRD_GAK_2"))
        return B.iKndPrt_DenpyoKei == 2;
    // One switch covers the bank data and the transfer message together, so the message does not
    // appear without the accounts it refers to.
    if (is({"BL_BANK_NM1", "BL_BANK_NM2", "BL_BANK_NM3", "BL_YOKIN_NM1", "BL_YOKIN_NM2", "BL_YOKIN_NM3",
            "BL_KOUZA_NO1", "BL_KOUZA_NO2", "BL_KOUZA_NO3", "BL_FURIKOMI_MSG"}))
        return B.iIsPrt_Koza != 0;
    return true;
}
