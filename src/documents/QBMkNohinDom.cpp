/*
 * Builds the print data of delivery notes and their companion slips from a list of notes and
 * prints it. Execute loads the layout through the base class, BuildDataDom runs through the list
 * once per document kind, and MakeDocument writes one Doc with its pages and bands for each note
 * and kind. WriteItems asks GetItemValue and IsItemShown for each layout control, and both answer
 * from the current state: KndShorui, Now_Denpyo, Now_Meisai, the page counters and the wk_ totals.
 * That state must therefore be set before any item is written. For some layouts RepackByPrintOrder
 * finally rearranges the pages so that the copies of one note follow each other.
 */
#include "documents/QBMkNohinDom.h"

#include "core/TDMQB_MASTER.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"

#include <QLocale>
#include <cmath>

namespace {

// The names by which ReadDetailBands recognises the two bands it needs: the first takes one row
// per sales line, the second the extra tax row after the lines.
const QString kNohinDomUriMei = QStringLiteral("BND_D_URI_MEI");
const QString kNohinDomCmtx = QStringLiteral("BND_D_CMTX");

// Reads a fixed-length field that may fill its array completely and then has no closing zero. The
// scan stops at the first zero or at N, whichever comes first, so an array of 4 with 4 characters
// gives all 4.
QString NohinDomFx(const char16_t* S, int N)
{
    int n = 0;
    while (n < N && S[n])
        ++n;
    return QString::fromUtf16(S, n);
}
// Takes the length from the array type, so a call cannot pass a wrong one. It works on real arrays
// only; a pointer has to use the form above.
template <std::size_t N>
QString NohinDomFx(const char16_t (&S)[N])
{
    return NohinDomFx(S, int(N));
}

QString NohinDomDayText(int Day)
{
    if (Day == 0)
        return QString();
    if (Day == 99)
        return QStringLiteral("末");
    return QString::number(Day);
}

QString NohinDomSightText(int Sight)
{
    // Knows nothing of the closing day. GetItemValue tests that first, since a sight of 0 would
    // otherwise print "当月" for a customer without a closing day.
    static const char16_t* const t[] = {u"当月", u"翌月", u"２ヵ月後", u"３ヵ月後", u"４ヵ月後", u"５ヵ月後", u"６ヵ月後"};
    if (Sight < 0 || Sight > 6)
        return QString();
    return QString::fromUtf16(t[Sight]);
}

} // namespace

TfmQBMkNohinDom::TfmQBMkNohinDom(TComponent* AOwner) : TfmQBMkDataDom(AOwner)
{
    SetName(QStringLiteral("fmQBMkNohinDom"));
}

TfmQBMkNohinDom::~TfmQBMkNohinDom() = default;

QString TfmQBMkNohinDom::PlainNumber(double Value)
{
    // Rounds to four decimals and writes all four, so the trimming below has a known form to work
    // on. The C locale keeps "." as the decimal point whatever the user's settings are.
    QString s = QLocale::c().toString(std::round(Value * 10000.0) / 10000.0, 'f', 4);
    // The zeros stop at the point, so whole numbers keep theirs: 100 goes "100.0000", "100.",
    // "100", and 12.5 goes "12.5000", "12.5".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A tiny negative such as -0.00001 rounds to a negative zero; its sign must not reach the
    // paper.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

bool TfmQBMkNohinDom::IsDocumentLevelName(const QString& Name)
{
    // Decides whether an item is filled once per document or anew on each page. Line items (UM_)
    // are refused at once, so one placed outside the detail band becomes a page item and shows the
    // line that is current when the page opens.
    if (Name.isEmpty() || Name.startsWith(QLatin1String("UM_")))
        return false;
    static const QSet<QString> notDoc = {QStringLiteral("NOW_PAGE"), QStringLiteral("STR_HIKAE"),
                                         QStringLiteral("DV_TRADE_NM"), QStringLiteral("CLC_CMTX_NUKI_GAK")};
    // This test has to come before the DV_ prefix test: DV_TRADE_NM starts with DV_ but is taken
    // from the line. NOW_PAGE changes with each page and so cannot be written once per document
    // either.
    if (notDoc.contains(Name))
        return false;
    static const QSet<QString> others = {
        QStringLiteral("UD_TRD_YMD"), QStringLiteral("UD_SLIP_NO"), QStringLiteral("UD_TRD_GAK"),
        QStringLiteral("UD_CMTX_GAK"), QStringLiteral("UD_SOTO_CMTX_GAK"), QStringLiteral("UD_UTI_TRD_GAK"),
        QStringLiteral("UD_UTI_TRD_GAK_ANY"), QStringLiteral("UD_UTI_CMTX_GAK"), QStringLiteral("UD_UTI_CMTX_GAK_ANY"),
        QStringLiteral("UD_OTLN"), QStringLiteral("CLC_SOTO_TRD_GAK"), QStringLiteral("CLC_SOTO_TRD_GAK_1"),
        QStringLiteral("CLC_SOTO_TRD_GAK_2"), QStringLiteral("CLC_SOTO_TRD_GAK_ANY"), QStringLiteral("CLC_GOU_SU"),
        QStringLiteral("CLC_SOTO_CMTX_NUKI_GAK"), QStringLiteral("TOTAL_PAGE")};
    return Name.startsWith(QLatin1String("DV_")) || others.contains(Name);
}

QList<TKndShorui> TfmQBMkNohinDom::Passes(const TNohin_Denpyo& First) const
{
    // The first note decides for the whole list, and the tests are ranked: Is_DenTyo wins over the
    // IS_DOT setting, and that over Knd_Dlv_Set. The place in the returned list matters too, as it
    // becomes Now_DocCnt and picks the title: with set 2, IsHikae is second and takes
    // Denpyo_Title2.
    if (First.Is_DenTyo)
        return {TKndShorui::IsHikae};
    if (PrtInfo.IS_DOT == 1)
        return {TKndShorui::IsNohin};
    if (First.Knd_Dlv_Set == 2)
        return {TKndShorui::IsNohin, TKndShorui::IsHikae};
    if (First.Knd_Dlv_Set == 3)
        return {TKndShorui::IsNohin, TKndShorui::IsJuryo};
    return {TKndShorui::IsNohin, TKndShorui::IsJuryo, TKndShorui::IsHikae, TKndShorui::IsSeikyuMeisai};
}

bool TfmQBMkNohinDom::IsKindMatched(const QString& LinkDoc) const
{
    static const struct {
        const char* Name;
        TKndShorui Kind;
        bool Not;
    } kinds[] = {
        {"DOC_NOHIN", TKndShorui::IsNohin, false},          {"DOC_JURYO", TKndShorui::IsJuryo, false},
        {"DOC_HIKAE", TKndShorui::IsHikae, false},          {"DOC_SEI_MEI", TKndShorui::IsSeikyuMeisai, false},
        {"DOC_NOT_NOHIN", TKndShorui::IsNohin, true},       {"DOC_NOT_JURYO", TKndShorui::IsJuryo, true},
        {"DOC_NOT_HIKAE", TKndShorui::IsHikae, true},       {"DOC_NOT_SEI_MEI", TKndShorui::IsSeikyuMeisai, true},
    };
    // While IsNohin is built, DOC_NOHIN and DOC_NOT_HIKAE match and DOC_JURYO does not. An empty
    // or unknown name matches every kind, so controls without a LinkDoc always pass.
    for (const auto& k : kinds)
        if (LinkDoc == QLatin1String(k.Name))
            return k.Not ? KndShorui != k.Kind : KndShorui == k.Kind;
    return true;
}

bool TfmQBMkNohinDom::IsItemShown(const QString& Name)
{
    // Answers by exclusion: each rule below can only refuse, and a name that no rule refuses is
    // shown. It serves both the LinkData conditions in WriteItems and the values that GetItemValue
    // gates, so a change here affects both.
    const TNohin_Denpyo& D = Now_Denpyo;
    const TNohin_Meisai& M = Now_Meisai;
    // 1. honorifics by the branch name
    if (Name == QLatin1String("DV_KEISHO_NM") && !D.Branch_Nm.isEmpty())
        return false;
    // The two honorific items complement each other. With a branch name only DV_KEISHO_BRN passes,
    // without one only DV_KEISHO_NM, so a layout can place both and print one. The billing pair
    // below works the same way.
    if (Name == QLatin1String("DV_KEISHO_BRN") && D.Branch_Nm.isEmpty())
        return false;
    if (Name == QLatin1String("DV_BIL_KEISHO_NM") && !D.Bil_Branch_Nm.isEmpty())
        return false;
    if (Name == QLatin1String("DV_BIL_KEISHO_BRN") && D.Bil_Branch_Nm.isEmpty())
        return false;
    // 2. the line
    const bool su = M.Trd_Su != Currency();
    // Names the tax treatment only on a line that has a price and whose Qb_Wtax is 1. On
    // maker-supplied forms a further test under 7 must pass as well.
    if (Name == QLatin1String("UM_CMTX_SHIFT") && !(M.Trd_Prc1 != Currency() && M.Qb_Wtax == 1))
        return false;
    if (Name == QLatin1String("UM_TRD_PRC1") && M.Trd_Prc1 == Currency())
        return false;
    if (Name == QLatin1String("UM_TRD_SU") && !su)
        return false;
    // Case figures need both a quantity and a pack size. A line with quantity 10 and Iri_Su 0
    // shows UM_TRD_SU but none of these three.
    if ((Name == QLatin1String("UM_IRI_SU") || Name == QLatin1String("UM_CASE_SU") || Name == QLatin1String("UM_BARA_SU"))
        && !(su && M.Iri_Su != Currency()))
        return false;
    if (Name == QLatin1String("UM_CMTX_RITU") && M.Qb_Wtax != 1)
        return false;
    // 3. the note's tax
    if ((Name == QLatin1String("CLC_SOTO_TRD_GAK") || Name == QLatin1String("CLC_SOTO_TRD_GAK_1")
         || Name == QLatin1String("CLC_SOTO_TRD_GAK_2"))
        && D.Is_Nohinji_Ari != 1)
        return false;
    if (Name == QLatin1String("DV_SEIKYU_IKKATU_MSG") && D.Is_Seikyuji_Ari != 1)
        return false;
    if (Name == QLatin1String("UD_UTI_TRD_GAK")) {
        if (D.Is_Utizei_Ari != 1)
            return false;
        // With Is_Utizei_Ari at 1 and the other three flags at 0 the amount is hidden; setting any
        // one of them to 1 shows it. UD_UTI_TRD_GAK_ANY is not tested here, so it appears in both
        // cases unless the price rule below refuses it.
        if (D.Is_Seikyuji_Ari == 0 && D.Is_Nohinji_Ari == 0 && D.Is_Hikazei_Ari != 1)
            return false;
    }
    if (Name == QLatin1String("UD_UTI_CMTX_GAK") && D.Is_Utizei_Ari != 1)
        return false;
    // 4. zero amounts
    if (D.Is_Zero_Sup == 1 && HasMeisai && M.Trd_Gak == Currency()
        && (Name == QLatin1String("DV_TRADE_NM") || Name == QLatin1String("UM_TRD_GAK")))
        return false;
    // 5. and 6. prices on the delivery note and the receipt
    static const QSet<QString> prices = {
        QStringLiteral("UM_TRD_PRC1"),        QStringLiteral("UM_TRD_GAK"),         QStringLiteral("UM_CMTX_SHIFT"),
        QStringLiteral("DV_CMTX_TITLE"),      QStringLiteral("UD_SOTO_CMTX_GAK"),   QStringLiteral("CLC_SOTO_TRD_GAK"),
        QStringLiteral("CLC_SOTO_TRD_GAK_ANY"), QStringLiteral("CLC_SOTO_TRD_GAK_1"), QStringLiteral("CLC_SOTO_TRD_GAK_2"),
        QStringLiteral("DV_SEIKYU_IKKATU_MSG"), QStringLiteral("UD_TRD_GAK"),       QStringLiteral("UD_UTI_CMTX_GAK"),
        QStringLiteral("UD_UTI_CMTX_GAK_ANY"), QStringLiteral("UD_UTI_TRD_GAK"),    QStringLiteral("UD_UTI_TRD_GAK_ANY")};
    // F_Version comes from ReadLayoutDom and is 0 when the layout names no version, so a receipt
    // from such a layout follows the old rule.
    const bool oldReceipt = KndShorui == TKndShorui::IsJuryo && F_Version < 20021200;
    // Is_Prt_Prc affects the delivery note alone; the IsHikae and IsSeikyuMeisai passes keep their
    // prices. An old receipt loses them whatever Is_Prt_Prc says.
    if (((KndShorui == TKndShorui::IsNohin && D.Is_Prt_Prc == 0) || oldReceipt) && prices.contains(Name))
        return false;
    if (oldReceipt
        && (Name == QLatin1String("UM_OTLN") || Name == QLatin1String("UM_CMTX_RITU") || Name == QLatin1String("UM_QB_WTAX")))
        return false;
    // 7. the style's switches on maker-supplied forms
    if (IsVrm()) {
        if (Name == QLatin1String("DV_PHONENO") && D.Is_Prt_PhonNo != 1)
            return false;
        if (Name == QLatin1String("DV_TANTO_NM") && D.Is_Prt_Tanto != 1)
            return false;
        if (Name == QLatin1String("DV_TRADE_NM") && D.Is_Prt_Trade != 1)
            return false;
        // The prefix covers the plain item and its two width variants. The switch can hide all of
        // them; after that the digit setting leaves at most one variant, so with Goods_Cd_Keta 9
        // UM_GOODS_CD_16 is refused.
        if (Name.startsWith(QLatin1String("UM_GOODS_CD"))) {
            if (D.Is_Prt_Goods_Cd != 1)
                return false;
            if (Name == QLatin1String("UM_GOODS_CD_9") && D.Goods_Cd_Keta != 9)
                return false;
            if (Name == QLatin1String("UM_GOODS_CD_16") && D.Goods_Cd_Keta != 16)
                return false;
        }
        if (Name == QLatin1String("UM_CMTX_SHIFT") && !(D.Is_Prt_Uti_Soto == 1 && D.Knd_Suryo_Pos == 2))
            return false;
        if (Name == QLatin1String("UM_GOODS_UNIT_1") && D.R_KND_SP_UNIT != 1)
            return false;
        if (Name == QLatin1String("UM_GOODS_UNIT_2") && D.R_KND_SP_UNIT != 2)
            return false;
        if (Name == QLatin1String("UM_CMTX_RITU") && D.Is_Prt_Meisai_Cmtx != 1)
            return false;
        if (Name == QLatin1String("UM_OTLN") && D.Is_Prt_Meisai_Otln != 1)
            return false;
        // Is_Prt_Shokei holds a choice, not a yes or no: 1 lets the first subtotal item through, 2
        // the second, and any other number neither.
        if (Name == QLatin1String("CLC_SOTO_TRD_GAK_1") && D.Is_Prt_Shokei != 1)
            return false;
        if (Name == QLatin1String("CLC_SOTO_TRD_GAK_2") && D.Is_Prt_Shokei != 2)
            return false;
    }
    return true;
}

QString TfmQBMkNohinDom::TitleValue(int No) const
{
    const TNohin_Denpyo& D = Now_Denpyo;
    // For an Is_DenTyo note the number asked for does not matter: the first title is used for
    // every title item. The mark "(控)" is appended only if no label prints STR_HIKAE, because that
    // item would print it a second time. FLayoutDataNames must be filled before this, which
    // BuildDataDom does first.
    if (D.Is_DenTyo) {
        const QString t = PrtInfo.IS_DOT == 1 ? QString() : D.Denpyo_Title1;
        return FLayoutDataNames.contains(QStringLiteral("STR_HIKAE")) ? t : t + QStringLiteral("(控)");
    }
    if (PrtInfo.IS_DOT == 1)
        return QString();
    // No is either the digit in the item's name or the number of the pass, from 1 up. Other
    // numbers give an empty title.
    switch (No) {
    case 1:
        return D.Denpyo_Title1;
    case 2:
        return D.Denpyo_Title2;
    case 3:
        return D.Denpyo_Title3;
    case 4:
        return D.Denpyo_Title4;
    default:
        return QString();
    }
}

QString TfmQBMkNohinDom::GetItemValue(const QString& Name)
{
    const TNohin_Denpyo& D = Now_Denpyo;
    const TNohin_Meisai& M = Now_Meisai;
    // Uses the full item name, not the shortened field name, so the rules of IsItemShown apply to
    // the item as the layout names it. A refused item comes back empty, and WriteItems then writes
    // no entry.
    auto gated = [&](const QString& V) { return IsItemShown(Name) ? V : QString(); };
    // Quantities and prices are held in ten-thousandths: 25000 stands for 2.5. Maker-supplied
    // forms let DMQB_MASTER format them with the note's digit settings; other forms get the plain
    // number, as does any form when DMQB_MASTER is null.
    auto quantity = [&](Currency V) {
        const double v = V.ToDouble() / 10000.0;
        return IsVrm() && DMQB_MASTER ? DMQB_MASTER->SuryoDisp(D.Ur_Su_Keta, v) : PlainNumber(v);
    };
    auto price = [&](Currency V) {
        const double v = V.ToDouble() / 10000.0;
        return IsVrm() && DMQB_MASTER ? DMQB_MASTER->TankaDisp(D.Ur_Prc_Keta, v) : PlainNumber(v);
    };
    // Unlike quantities and prices, amounts are not scaled: 1500 prints as 1500.
    auto amount = [](Currency V) { return PlainNumber(V.ToDouble()); };
    auto keisho = [](int K) { return DMQB_MASTER ? DMQB_MASTER->GetKeisyou(K) : QString(); };

    // The billing customer stands in for the customer on the invoice detail
    // when the style sends it there.
    const bool bil = KndShorui == TKndShorui::IsSeikyuMeisai && D.Bil_Cstm_Cd != D.Cstm_CD && D.Is_Prt_Bil_Cstm == 1;
    QString n = Name;
    // DV_BIL_DAY1 and DV_BIL_DAY2 are the customer's own closing days (its
    // BIL_DAY1/BIL_DAY2), not billing-customer items: the billing customer's
    // closing days are DV_BIL_BIL_DAY1/DV_BIL_BIL_DAY2.
    const bool ownClosingDay = n == QLatin1String("DV_BIL_DAY1") || n == QLatin1String("DV_BIL_DAY2");
    // Splits the name into owner and field. DV_BIL_BIL_DAY1 is a billing item with field BIL_DAY1
    // and reads D.BilCstm_Rec. DV_BIL_DAY1 is held back by ownClosingDay, counts as a customer
    // item and, with bil false, reads the same field from D.Cstm_Rec.
    const bool bilItem = !ownClosingDay && n.startsWith(QLatin1String("DV_BIL_"));
    const bool cstmItem = !bilItem && n.startsWith(QLatin1String("DV_"));
    const bool useBil = bilItem || (cstmItem && bil);
    const TTKRIREKI_Rec& R = useBil ? D.BilCstm_Rec : D.Cstm_Rec;
    // The field part of a customer item: DV_BIL_X and DV_X name field X.
    const QString f = bilItem ? n.mid(7) : cstmItem ? n.mid(3) : QString();

    // Only exact field names return here. Other DV_ items, such as DV_TRADE_NM with field TRADE_NM
    // or DV_TITLE, match nothing in this block and fall through to the tests further down.
    if (bilItem || cstmItem) {
        if (f == QLatin1String("POSTNO")) {
            const QString pc = useBil ? D.Bil_Cstm_PostNo : D.Cstm_PostNo;
            // The billing customer's code takes the mark as the customer's.
            if (IsVrm() && D.Is_Prt_Post == 1 && !pc.isEmpty())
                return QStringLiteral("〒") + pc;
            return pc;
        }
        if (f == QLatin1String("ADDRESS1"))
            return useBil ? D.Bil_Cstm_Address1 : D.Cstm_Address1;
        if (f == QLatin1String("ADDRESS2"))
            return useBil ? D.Bil_Cstm_Address2 : D.Cstm_Address2;
        if (f == QLatin1String("ADDRESS3"))
            return useBil ? D.Bil_Cstm_Address3 : D.Cstm_Address3;
        if (f == QLatin1String("CSTM_CD"))
            return QString::number(useBil ? D.Bil_Cstm_Cd : D.Cstm_CD);
        if (f == QLatin1String("CSTM_NM"))
            return useBil ? D.Bil_Cstm_Nm : D.Cstm_Nm;
        if (f == QLatin1String("BRANCH_NM"))
            return useBil ? D.Bil_Branch_Nm : D.Branch_Nm;
        if (f == QLatin1String("KEISHO_NM") || f == QLatin1String("KEISHO_BRN"))
            return gated(keisho(useBil ? D.Bil_Knd_Keisho : D.Knd_Keisho));
        if (f == QLatin1String("PHONENO")) {
            // When bil redirects DV_PHONENO to the billing customer, the rules are asked about
            // DV_BIL_PHONENO. The Is_Prt_PhonNo switch is tied to the name DV_PHONENO and so does
            // not act on the redirected number.
            if (useBil && cstmItem)
                return IsItemShown(QStringLiteral("DV_BIL_PHONENO")) ? D.Bil_Cstm_TelNo : QString();
            return gated(useBil ? D.Bil_Cstm_TelNo : D.Cstm_TelNo);
        }
        if (f == QLatin1String("CSTM_KANA"))
            return NohinDomFx(R.CSTM_KANA);
        if (f == QLatin1String("BRANCH_KANA"))
            return NohinDomFx(R.BRANCH_KANA);
        if (f == QLatin1String("PHONENO2"))
            return NohinDomFx(R.PHONENO2);
        if (f == QLatin1String("FAXNO"))
            return NohinDomFx(R.FAXNO);
        if (f == QLatin1String("DAIHYO_POST_NM"))
            return NohinDomFx(R.DAIHYO_POST_NM);
        if (f == QLatin1String("DAIHYO_NM"))
            return NohinDomFx(R.DAIHYO_NM);
        if (f == QLatin1String("EMAIL"))
            return NohinDomFx(R.EMAIL);
        if (f == QLatin1String("URL"))
            return NohinDomFx(R.URL);
        if (f == QLatin1String("AITE_NM"))
            return NohinDomFx(R.AITE_NM);
        if (f == QLatin1String("AITE_POST_NM"))
            return NohinDomFx(R.AITE_POST_NM);
        if (f == QLatin1String("AITE_TEL1"))
            return NohinDomFx(R.AITE_TEL1);
        if (f == QLatin1String("AITE_TEL2"))
            return NohinDomFx(R.AITE_TEL2);
        if (f == QLatin1String("AITE_EMAIL"))
            return NohinDomFx(R.AITE_EMAIL);
        if (f == QLatin1String("MEMO1"))
            return NohinDomFx(R.MEMO1);
        if (f == QLatin1String("MEMO2"))
            return NohinDomFx(R.MEMO2);
        if (f == QLatin1String("MEMO3"))
            return NohinDomFx(R.MEMO3);
        if (f == QLatin1String("BIL_DAY1"))
            return NohinDomDayText(R.BIL_DAY1);
        if (f == QLatin1String("BIL_DAY2"))
            return NohinDomDayText(R.BIL_DAY2);
        if (f == QLatin1String("RCV_PAY_DAY1"))
            return NohinDomDayText(R.RCV_PAY_DAY1);
        if (f == QLatin1String("RCV_PAY_DAY2"))
            return NohinDomDayText(R.RCV_PAY_DAY2);
        // The payment month has a meaning only with its closing day. With BIL_DAY1 at 0 the item
        // stays empty, even though a SIGHT1 of 0 would give "当月".
        if (f == QLatin1String("SIGHT1"))
            return R.BIL_DAY1 != 0 ? NohinDomSightText(R.SIGHT1) : QString();
        if (f == QLatin1String("SIGHT2"))
            return R.BIL_DAY2 != 0 ? NohinDomSightText(R.SIGHT2) : QString();
        if (f == QLatin1String("DRF_SIGHT"))
            return QString::number(R.DRF_SIGHT);
    }
    // own company, staff, titles and messages
    static const QHash<QString, int> jis = {
        {QStringLiteral("DV_JIS_NM1"), 1},      {QStringLiteral("DV_JIS_NM2"), 2},
        {QStringLiteral("DV_JIS_ADDRESS1"), 3}, {QStringLiteral("DV_JIS_ADDRESS2"), 4},
        {QStringLiteral("DV_JIS_POSTNO"), 5},   {QStringLiteral("DV_JIS_PHONENO"), 6},
        {QStringLiteral("DV_JIS_FAXNO"), 7},    {QStringLiteral("DV_JIS_DAIHYO_POST"), 8},
        {QStringLiteral("DV_JIS_DAIHYO_NM"), 9}, {QStringLiteral("DV_JIS_EMAIL"), 10},
        {QStringLiteral("DV_JIS_URL"), 11}};
    // A name that is not in the table yields 0, which no case uses, so the search goes on below.
    switch (jis.value(n, 0)) {
    case 1:
        return D.Jisya_Nm1;
    case 2:
        return D.Jisya_Nm2;
    case 3:
        return D.Jisya_Add1;
    case 4:
        return D.Jisya_Add2;
    case 5:
        return D.Jisya_PostNo;
    case 6:
        return D.Jisya_TelNo;
    case 7:
        return D.Jisya_FaxNo;
    case 8:
        return D.Jisya_Daihyo_PostNm;
    case 9:
        return D.Jisya_Daihyo_Nm;
    case 10:
        return D.JISYA_EMAIL;
    case 11:
        return D.JISYA_URL;
    default:
        break;
    }
    if (n == QLatin1String("DV_TANTO_NM"))
        return gated(D.Tanto_Nm);
    if (n == QLatin1String("UD_TRD_YMD"))
        return QString::number(D.Trd_Ymd);
    if (n == QLatin1String("UD_SLIP_NO"))
        return D.Slip_No;
    if (n == QLatin1String("UD_TRD_GAK"))
        return gated(amount(D.Trd_Gak));
    if (n == QLatin1String("UD_CMTX_GAK"))
        return gated(amount(D.Soto_Cmtx_Gak + D.Uti_Cmtx_Gak));
    if (n == QLatin1String("UD_SOTO_CMTX_GAK"))
        return gated(amount(D.Soto_Cmtx_Gak));
    if (n == QLatin1String("UD_UTI_TRD_GAK") || n == QLatin1String("UD_UTI_TRD_GAK_ANY"))
        return gated(amount(D.Uti_Trd_Gak));
    if (n == QLatin1String("UD_UTI_CMTX_GAK") || n == QLatin1String("UD_UTI_CMTX_GAK_ANY"))
        return gated(amount(D.Uti_Cmtx_Gak));
    if (n == QLatin1String("UD_OTLN"))
        return D.Denpyo_Otln;
    // The prefix takes in the _1, _2 and _ANY variants, which share one total and differ only in
    // when they are shown. MakeDocument must have summed wk_Soto_Trd_Gak for the current note.
    if (n.startsWith(QLatin1String("CLC_SOTO_TRD_GAK")))
        return gated(amount(wk_Soto_Trd_Gak));
    if (n == QLatin1String("CLC_GOU_SU"))
        return gated(quantity(wk_Goukei_Su));
    // Takes both taxes off the total, while CLC_SOTO_CMTX_NUKI_GAK below takes off only
    // Soto_Cmtx_Gak. With a total of 2200, Soto_Cmtx_Gak 100 and Uti_Cmtx_Gak 100, this gives 2000
    // and the other 2100.
    if (n == QLatin1String("CLC_CMTX_NUKI_GAK"))
        return amount(D.Trd_Gak - D.Soto_Cmtx_Gak - D.Uti_Cmtx_Gak);
    if (n == QLatin1String("CLC_SOTO_CMTX_NUKI_GAK"))
        return gated(amount(D.Trd_Gak - D.Soto_Cmtx_Gak));
    if (n == QLatin1String("DV_SEIKYU_IKKATU_MSG"))
        return gated(D.Seikyu_Ikkatu_Msg);
    if (n == QLatin1String("DV_CMTX_TITLE"))
        return gated(D.Cmtx_Title);
    if (n == QLatin1String("DV_DLV_MSG"))
        return D.Dlv_Msg;
    if (n == QLatin1String("DV_NOHINBI_TITLE"))
        return gated(D.Nohinbi_Title);
    if (n == QLatin1String("DV_GOODS_NM_TITLE"))
        return D.Goods_CD_Title;
    // "DV_TITLE" has 8 characters, so a length of 9 means one character follows: DV_TITLE3 asks
    // for title 3. If it is no digit, toInt gives 0 and the title is empty.
    if (n.startsWith(QLatin1String("DV_TITLE")) && n.size() == 9)
        return TitleValue(n.right(1).toInt());
    // Without a digit the title follows the pass, so one layout prints the fitting title on each
    // kind of copy.
    if (n == QLatin1String("DV_TITLE"))
        return TitleValue(Now_DocCnt);
    if (n == QLatin1String("STR_HIKAE"))
        return D.Is_DenTyo ? QStringLiteral("(控)") : QString();
    if (n == QLatin1String("NOW_PAGE"))
        return QString::number(Now_PageCnt);
    if (n == QLatin1String("TOTAL_PAGE"))
        return QString::number(F_TotalPage);
    // the line
    if (n == QLatin1String("DV_TRADE_NM"))
        return gated(M.DSP_NM);
    if (n.startsWith(QLatin1String("UM_GOODS_CD"))) {
        QString c = M.Inp_Goods_Cd;
        // Pads to 9 places when Goods_Cd_Keta is 9 and to 16 for any other setting: "123" gets six
        // blanks at 9. A longer code is not cut.
        if (IsVrm())
            c = c.leftJustified(D.Goods_Cd_Keta == 9 ? 9 : 16, QLatin1Char(' '));
        return gated(c);
    }
    if (n == QLatin1String("UM_GOODS_NM"))
        return M.Goods_Nm;
    if (n == QLatin1String("UM_GOODS_TYPE"))
        return M.Goods_Type;
    if (n.startsWith(QLatin1String("UM_GOODS_UNIT")))
        return gated(M.Goods_Unit);
    if (n == QLatin1String("UM_TRD_SU"))
        return gated(quantity(M.Trd_Su));
    if (n == QLatin1String("UM_IRI_SU"))
        return gated(quantity(M.Iri_Su));
    if (n == QLatin1String("UM_BARA_SU"))
        return gated(quantity(M.Bara_Su));
    if (n == QLatin1String("UM_CASE_SU"))
        return gated(QString::number(M.Case_Su));
    if (n == QLatin1String("UM_TRD_PRC1"))
        return gated(price(M.Trd_Prc1));
    if (n == QLatin1String("UM_TRD_GAK"))
        return gated(amount(M.Trd_Gak));
    if (n == QLatin1String("UM_CMTX_SHIFT")) {
        // Of the shift codes, 1 and 3 give "外税", 2 and 4 give "内税"; any other gives nothing.
        // MakeDocument uses the same pair 1 and 3 to sum wk_Soto_Trd_Gak, so the two places have
        // to agree.
        if (M.Qb_Wtax != 1)
            return QString();
        const QString s = (M.Knd_Cmtx_Shift == 1 || M.Knd_Cmtx_Shift == 3)   ? QStringLiteral("外税")
                          : (M.Knd_Cmtx_Shift == 2 || M.Knd_Cmtx_Shift == 4) ? QStringLiteral("内税")
                                                                             : QString();
        return gated(s);
    }
    // The rate is held in hundredths of a percent: 1000 prints as 10 and 850 as 8.5.
    if (n == QLatin1String("UM_CMTX_RITU"))
        return gated(PlainNumber(M.Cmtx_Rit.ToDouble() / 100.0));
    if (n == QLatin1String("UM_QB_WTAX"))
        return M.Qb_Wtax == 3 ? QStringLiteral("非課税") : QString();
    if (n == QLatin1String("UM_OTLN"))
        return gated(M.Meisai_Otln);
    // An unknown or empty name has no value, and WriteItems then adds no entry for the control.
    return QString();
}

// ---- the document ----------------------------------------------------------------

void TfmQBMkNohinDom::ReadDetailBands()
{
    // -2 marks a band the layout does not have. Both ids are reset for each build, and
    // MakeDocument tests them for 0 or more before it relies on them.
    ID_Uriage = ID_SotoCmtx = -2;
    if (ndBandGr.isNull())
        return;
    const QDomElement grp = ndBandGr.firstChildElement(QStringLiteral("DetailBandGr"));
    for (QDomElement c = grp.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString name = GetNodeValueOfChildNode(c.firstChildElement(QStringLiteral("Name")));
        const int id = LayoutIntegerOrRaise(GetNodeValueOfChildNode(c.firstChildElement(QStringLiteral("BandID"))),
                                            QStringLiteral("BandID"));
        if (name == kNohinDomUriMei)
            ID_Uriage = id;
        else if (name == kNohinDomCmtx)
            ID_SotoCmtx = id;
    }
}

void TfmQBMkNohinDom::WriteItems(QDomDocument& D, QDomElement DataGr, TLevel Level, int BandID)
{
    // DataGr receives only the entries of the asked level. Values come from the current note, line
    // and page, so the caller sets these first.
    for (const QDomNodeList* list : {&nlLabel, &nlShape, &nlImage}) {
        const bool isLabel = list == &nlLabel;
        for (int i = 0; i < list->count(); ++i) {
            const QDomElement c = list->at(i).toElement();
            if (c.isNull())
                continue;
            auto val = [&c](const char* n) {
                return GetNodeValueOfChildNode(c.firstChildElement(QString::fromLatin1(n)));
            };
            const QString name = val("Name");
            const QString parent = val("Parent");
            const QString dataName = val("DataName");
            const QString linkData = val("LinkData");
            const QString linkDoc = val("LinkDoc");
            const bool detail = parent == QLatin1String("rbDetail");
            // Either binding can make a control a document item: a label tied through LinkData to
            // a document condition is decided once, even if its DataName is empty.
            const bool docName = IsDocumentLevelName(dataName) || IsDocumentLevelName(linkData);
            bool mine = false;
            switch (Level) {
            case lvDoc:
                mine = !detail && docName;
                break;
            case lvPage:
                mine = !detail && !docName;
                break;
            case lvBand:
                // A missing band id reads as 0 here, so such a detail control goes with band 0,
                // whereas MakeControlDataGr counts it as -1.
                mine = detail && val("BandID").trimmed().toInt() == BandID;
                break;
            }
            // A shape or image tied to a document kind gets an explicit 1 or 0 once per document,
            // whether or not its items are document items.
            if (Level == lvDoc && !isLabel && !linkDoc.isEmpty() && !detail) {
                QDomElement it = DomElementNodeCreate(D, DataGr, name);
                CreateNodeProperty(D, it, IsKindMatched(linkDoc) ? QStringLiteral("1") : QStringLiteral("0"),
                                   QStringLiteral("Visible"));
            }
            if (!mine || name.isEmpty())
                continue;
            // The kind is tested before value and condition, so a control meant for another copy
            // is hidden and its value is never asked for.
            if (!IsKindMatched(linkDoc)) {
                QDomElement it = DomElementNodeCreate(D, DataGr, name);
                CreateNodeProperty(D, it, QStringLiteral("0"), QStringLiteral("Visible"));
                continue;
            }
            // A control either shows a value or follows a condition. With LinkData set its
            // DataName gets no value here, and an entry is written only to hide it.
            if (linkData.isEmpty()) {
                const QString v = GetItemValue(dataName);
                if (!v.isEmpty()) {
                    QDomElement it = DomElementNodeCreate(D, DataGr, name);
                    CreateNodeProperty(D, it, v, QStringLiteral("DataValue"));
                }
            } else if (!IsItemShown(linkData)) {
                QDomElement it = DomElementNodeCreate(D, DataGr, name);
                CreateNodeProperty(D, it, QStringLiteral("0"), QStringLiteral("Visible"));
            }
        }
    }
}

void TfmQBMkNohinDom::AddPage(QDomDocument& D, QDomElement PageGr, QDomElement& BandGr)
{
    // Counted before the page's items are written, since NOW_PAGE reads it. BandGr is handed back
    // so that the caller can add rows to this page until it opens the next.
    ++Now_PageCnt;
    QDomElement page = DomElementNodeCreate(D, PageGr, QStringLiteral("Page"));
    QDomElement dg = DomElementNodeCreate(D, page, QStringLiteral("DataGr"));
    WriteItems(D, dg, lvPage, 0);
    BandGr = DomElementNodeCreate(D, page, QStringLiteral("BandGr"));
}

void TfmQBMkNohinDom::AddBand(QDomDocument& D, QDomElement BandGr, int BandID)
{
    QDomElement band = DomElementNodeCreate(D, BandGr, QStringLiteral("Band"));
    CreateNodeProperty(D, band, QString::number(BandID), QStringLiteral("BandID"));
    QDomElement dg = DomElementNodeCreate(D, band, QStringLiteral("DataGr"));
    // The row's texts come from Now_Meisai, which the caller must have set to the line being
    // written.
    WriteItems(D, dg, lvBand, BandID);
}

void TfmQBMkNohinDom::MakeDocument(QDomDocument& D, QDomElement DocGr)
{
    const TNohin_MeisaiList& lines = Now_Denpyo.Lines();
    // The totals are summed over all lines before the first WriteItems, because document items
    // such as CLC_GOU_SU and TOTAL_PAGE are written ahead of the lines.
    wk_Soto_Trd_Gak = Currency();
    wk_Goukei_Su = Currency();
    for (const TNohin_Meisai& m : lines) {
        if (m.Qb_Wtax == 1 && (m.Knd_Cmtx_Shift == 1 || m.Knd_Cmtx_Shift == 3))
            wk_Soto_Trd_Gak = wk_Soto_Trd_Gak + m.Trd_Gak;
        wk_Goukei_Su = wk_Goukei_Su + m.Trd_Su;
    }
    // The tax row needs a band in the layout to print it, and the note's own settings must call
    // for it. It counts as a row of its own in the page count below.
    const bool taxRow = ID_SotoCmtx >= 0 && Now_Denpyo.Knd_Cmtx_Shift != 3 && Now_Denpyo.Is_Nohinji_Ari == 1;
    const int rows = int(lines.size()) + (taxRow ? 1 : 0);
    // Rounds up: 10 lines and a tax row with 5 rows per page give (11 + 4) / 5 = 3 pages. The test
    // for 0 or less also guards the division.
    F_TotalPage = F_GyoSu <= 0 ? 1 : std::max(1, (rows + F_GyoSu - 1) / F_GyoSu);

    QDomElement doc = DomElementNodeCreate(D, DocGr, QStringLiteral("Doc"));
    if (IsVrm() && !ndFontGr.isNull()) {
        QDomElement fg = DomElementNodeCreate(D, doc, QStringLiteral("FontGr"));
        int id = 0;
        // The id is the position of the Font element in the layout. It advances in the loop
        // header, so skipping number 5 does not shift the ids of the fonts after it.
        for (QDomElement f = ndFontGr.firstChildElement(QStringLiteral("Font")); !f.isNull();
             f = f.nextSiblingElement(QStringLiteral("Font")), ++id) {
            if (id == 5)
                continue;
            QDomElement fe = DomElementNodeCreate(D, fg, QStringLiteral("Font"));
            CreateNodeProperty(D, fe, QString::number(id), QStringLiteral("FontID"));
            CreateNodeProperty(D, fe, Now_Denpyo.Dlv_Font, QStringLiteral("Name"));
            // Only fonts 1, 2 and 3 have a size setting in the note. The others, and a setting of
            // 0, get no Size entry.
            const int size = id == 1 ? Now_Denpyo.Oth_Font_Size
                             : id == 2 ? Now_Denpyo.Suryo_Font_Size
                             : id == 3 ? Now_Denpyo.Meisai_Font_Size
                                       : 0;
            if (size > 0)
                CreateNodeProperty(D, fe, QString::number(size), QStringLiteral("Size"));
        }
    }
    // Document items are written without a line. Emptying Now_Meisai keeps the last line of the
    // previous note out of them, and HasMeisai false keeps the rule for zero amounts from taking
    // the empty line for a line of amount 0.
    HasMeisai = false;
    Now_Meisai = TNohin_Meisai();
    Now_PageCnt = 0;
    WriteItems(D, DomElementNodeCreate(D, doc, QStringLiteral("DataGr")), lvDoc, 0);
    QDomElement pageGr = DomElementNodeCreate(D, doc, QStringLiteral("PageGr"));
    QDomElement bandGr;
    const int uriId = ID_Uriage >= 0 ? ID_Uriage : -2;
    for (int i = 0; i < int(lines.size()); ++i) {
        Now_Meisai = lines[std::size_t(i)];
        HasMeisai = true;
        if (F_GyoSu <= 0 || i % F_GyoSu == 0)
            AddPage(D, pageGr, bandGr);
        AddBand(D, bandGr, uriId);
    }
    if (taxRow) {
        const int n = int(lines.size());
        // The last line stays current for the tax row and for a page opened for it alone. A note
        // without lines keeps the empty line.
        if (n > 0) {
            Now_Meisai = lines.back();
            HasMeisai = true;
        }
        // A remainder of 0 means the last page is full: after 10 lines at 5 per page the tax row
        // opens a third page, after 11 it still fits. Without lines bandGr is null and the first
        // page is made here.
        if (bandGr.isNull() || F_GyoSu <= 0 || n % F_GyoSu == 0)
            AddPage(D, pageGr, bandGr);
        AddBand(D, bandGr, ID_SotoCmtx);
    }
}

QDomDocument TfmQBMkNohinDom::BuildDataDom(const QDomDocument& Layout, const TNohin_DenpyoList& List)
{
    // Collected from nlLabel, so MakeDataLinkDom must have run on the layout. TitleValue looks in
    // this set for STR_HIKAE.
    FLayoutDataNames.clear();
    for (int i = 0; i < nlLabel.count(); ++i)
        FLayoutDataNames << GetNodeValueOfChildNode(nlLabel.at(i).firstChildElement(QStringLiteral("DataName")));
    (void)Layout;
    ReadDetailBands();
    QDomDocument D;
    QDomElement root = D.createElement(QStringLiteral("Data"));
    D.appendChild(root);
    QDomElement docGr = DomElementNodeCreate(D, root, QStringLiteral("DocGr"));
    // An empty list gives a document with an empty DocGr; returning here also protects the calls
    // of front() below.
    if (List.empty())
        return D;
    // Passes form the outer loop and notes the inner one: notes A, B and C in two passes give A1
    // B1 C1 A2 B2 C2. RepackByPrintOrder finds the copies of a note by this order.
    const QList<TKndShorui> passes = Passes(List.front());
    for (int p = 0; p < passes.size(); ++p) {
        KndShorui = passes[p];
        Now_DocCnt = p + 1;
        for (const TNohin_Denpyo& note : List) {
            Now_Denpyo = note;
            MakeDocument(D, docGr);
        }
    }
    // Reset for each job, as the renderer receives this count. Repacking raises it, and is left
    // out for Is_DenTyo and IS_DOT, where Passes gives a single kind and there is nothing to
    // interleave.
    FPackDocCnt = 1;
    if (PrtInfo.KND_PRT_ORDER == 1 && !List.front().Is_DenTyo && PrtInfo.IS_DOT != 1)
        return RepackByPrintOrder(D);
    return D;
}

QDomDocument TfmQBMkNohinDom::RepackByPrintOrder(const QDomDocument& Src)
{
    // After the loops of BuildDataDom, Now_Denpyo holds the last note of the list. The count
    // derived here, 2 or 4, has to equal the number of passes, so a change in Passes needs the
    // same change here.
    const int set = Now_Denpyo.Knd_Dlv_Set;
    FPackDocCnt = (set == 2 || set == 3) ? 2 : 4;
    const QDomElement srcGr = Src.documentElement().firstChildElement();
    QList<QDomElement> docs;
    for (QDomElement c = srcGr.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        docs << c;
    // The number of notes: 6 documents in packs of 2 are 3 notes.
    const int n = docs.size() / FPackDocCnt;
    QDomDocument D;
    QDomElement root = D.createElement(QStringLiteral("Data"));
    D.appendChild(root);
    QDomElement docGr = DomElementNodeCreate(D, root, QStringLiteral("DocGr"));
    for (int i = 0; i < n; ++i) {
        QDomElement doc = DomElementNodeCreate(D, docGr, QStringLiteral("Doc"));
        QDomElement pageGr = DomElementNodeCreate(D, doc, QStringLiteral("PageGr"));
        QDomElement font0, page0, data0;
        GetDocGroupNodes(srcGr, i, font0, page0, data0);
        QList<QDomElement> firstPages;
        for (QDomElement pg = page0.firstChildElement(); !pg.isNull(); pg = pg.nextSiblingElement())
            firstPages << pg;
        // The pages of the first copy set the pace: page 1 of every copy, then page 2 of every
        // copy, and so on.
        for (int p = 0; p < firstPages.size(); ++p) {
            for (int k = 0; k < FPackDocCnt; ++k) {
                // Copies of one note lie n documents apart. With 3 notes, note 1 has its copies at
                // 1 and 4, counted from 0.
                const int idx = i + k * n;
                if (idx >= docs.size())
                    continue;
                QDomElement f, pg, dg;
                GetDocGroupNodes(srcGr, idx, f, pg, dg);
                QDomElement page;
                int j = 0;
                for (QDomElement e = pg.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++j)
                    if (j == p) {
                        page = e;
                        break;
                    }
                // A packed Doc gets no DataGr of its own, since its pages come from documents of
                // different kinds. Each page therefore takes the data of its source document
                // along, and its title and visibility entries stay right for that kind.
                if (!page.isNull())
                    CopyWithDataGr(D, pageGr, dg, page);
            }
        }
        // One FontGr serves the whole pack and is taken from the first copy; the copies belong to
        // the same note, from which the font settings come.
        if (!font0.isNull())
            CopyElementTree(D, doc, font0);
    }
    return D;
}

Word TfmQBMkNohinDom::Execute(int LK_LayoutSeq, int LK_IS_PRT_OVERLAY, const TNohin_DenpyoList& LK_DenpyoList,
                              TssQRPreview* LK_QRPreview, const TQrpInfoRec& LK_QrpInfo)
{
    // 3 is the answer for every way out that prints nothing, including an empty list, which
    // returns before the database is asked.
    wReturn = 3;
    F_IS_PRT_OVERLAY = LK_IS_PRT_OVERLAY;
    F_QRPreview = LK_QRPreview;
    F_QrpInfo = LK_QrpInfo;
    if (LK_DenpyoList.empty())
        return 3;
    try {
        // Each step feeds the next: GetPrtStyle needs F_IS_PRT_OVERLAY from above and loads the
        // XML, ReadLayoutDom sets the F_Version that IsItemShown compares, and MakeDataLinkDom
        // fills the lists that BuildDataDom walks. The value true selects the printer of the sent
        // copy.
        GetPrtStyle(LK_LayoutSeq, true, PrtInfo);
        const QDomDocument layout = MakeLayoutDom();
        ReadLayoutDom(layout);
        MakeDataLinkDom(layout);
        const QDomDocument data = BuildDataDom(layout, LK_DenpyoList);
        wReturn = PrintFromDom(layout, data, PrtInfo);
    } catch (const std::exception& E) {
        // An error raised in any of the steps is shown here and goes no further. The caller sees
        // the same 3 as after a cancel.
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 324);
        wReturn = 3;
    }
    return wReturn;
}
