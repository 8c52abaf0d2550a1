/*
 * Builds the XML data document of an estimate and prints it with the chosen layout. Execute stores
 * the caller's records, BuildDocument reads layout and band ids, and MakeDataDom gathers the
 * printable lines and sums before MakeDocNode writes document, pages and bands. Item values are
 * looked up by name in GetItemValue, which takes the current line and page from members. Those
 * members must therefore be set before MakeDataGr is called for a node.
 */
#include "documents/estimates/QBMkEstmDom.h"

#include "core/TDMQB_MASTER.h"
#include "documents/QBMkNohinDom.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <QHash>
#include <QSet>

namespace {

// Taking the array by reference keeps its length N, which a plain pointer would lose.
template <std::size_t N>
QString EsF(const char16_t (&Field)[N])
{
    return QBFixedText(Field);
}

QString EsAmount(Currency V) { return TfmQBMkNohinDom::PlainNumber(V.ToDouble()); }

// The items filled once per document.
const QSet<QString>& EsDocLevelNames()
{
    // These items are filled while no line or page is current, so a name belongs here only if its
    // value depends on neither.
    static const QSet<QString> names = {
        "ES_CSTM_POST_NO", "ES_CSTM_ADDRESS1", "ES_CSTM_ADDRESS2", "ES_CSTM_ADDRESS3", "ES_CSTM_CD", "ES_CSTM_NM",
        "ES_CSTM_BRANCH_NM", "ES_CSTM_KEISHO", "ES_CSTM_BRANCH_KEISHO", "ES_CSTM_TEL1", "ES_CSTM_NM_KANA",
        "ES_CSTM_BRANCH_NM_KANA", "ES_CSTM_TEL2", "ES_CSTM_FAX", "ES_CSTM_DAIHYO_POST", "ES_CSTM_DAIHYO_NM",
        "ES_CSTM_EMAIL", "ES_CSTM_URL", "ES_CSTM_AITE_NM", "ES_CSTM_AITE_POST_NM", "ES_CSTM_AITE_TEL1",
        "ES_CSTM_AITE_TEL2", "ES_CSTM_AITE_EMAIL", "ES_CSTM_MEMO1", "ES_CSTM_MEMO2", "ES_CSTM_MEMO3", "ES_BIL_DAY1",
        "ES_BIL_DAY2", "ES_SIGHT1", "ES_RCV_PAY_DAY1", "ES_SIGHT2", "ES_RCV_PAY_DAY2", "ES_DRF_SIGHT", "ES_JIS_NM1",
        "ES_JIS_NM2", "ES_JIS_ADDRESS1", "ES_JIS_ADDRESS2", "ES_JIS_TEL", "ES_JIS_FAX", "ES_JIS_TANTO_NM",
        "ES_JIS_POST_NO", "ES_JIS_DAIHYO_POST_NM", "ES_JIS_DAIHYO_NM", "ES_JIS_EMAIL", "ES_JIS_URL", "ES_EST_YMD",
        "ES_EST_NO", "ES_EST_GAK", "ES_EST_UTI_GAK_QB", "ES_EST_UTI_GAK", "ES_EST_UTI_CMTX_GAK_QB",
        "ES_EST_UTI_CMTX_GAK", "ES_EST_SOTO_SUB_TOTAL_GAK_QB", "ES_EST_SOTO_SUB_TOTAL_GAK", "ES_EST_AITE_NM",
        "ES_EST_AITE_KEISHO"};
    return names;
}

// Items that take their value only while their print condition holds.
const QSet<QString>& EsConditionalNames()
{
    // GetItemValue asks IsItemPrintable only about the names in this set. A new print rule
    // therefore blanks an item's value only if the name is added here as well. Listed names
    // without a rule of their own count as printable.
    static const QSet<QString> names = {
        "ES_CSTM_KEISHO", "ES_CSTM_BRANCH_KEISHO", "ES_EST_AITE_KEISHO", "ES_EST_GAK", "ES_EST_NUKI_GAK",
        "ES_EST_CMTX_GAK", "ES_EST_SOTO_NUKI_GAK", "ES_EST_SOTO_SUB_TOTAL_GAK", "ES_EST_SOTO_SUB_TOTAL_GAK_QB",
        "ES_EST_SOTO_CMTX_GAK", "ES_EST_UTI_GAK", "ES_EST_UTI_GAK_QB", "ES_EST_UTI_CMTX_GAK",
        "ES_EST_UTI_CMTX_GAK_QB", "ES_TRD_SU", "ES_IRI_SU", "ES_CASE_SU", "ES_BARA_SU", "ES_TANKA", "ES_MEI_TRD_GAK",
        "ES_CMTX_RITSU"};
    return names;
}

// Cases of a line: the quantity divided by the pieces per case, truncated
// toward zero; the loose pieces are what is left.
Currency EsCaseSu(const TMeisai_Rec& L)
{
    // Without pieces per case there is nothing to divide by, so the result is zero. Otherwise 25
    // pieces at 10 a case give 2 cases with 5 left over, and -25 gives -2 cases.
    if (L.IRI_SU == Currency())
        return Currency();
    return Currency(Currency::WholeTimes(L.TRD_SU, L.IRI_SU));
}

} // namespace

TfmQBMkEstmDom::TfmQBMkEstmDom(TComponent* AOwner) : TfmQBMkDataDom(AOwner)
{
    SetName(QStringLiteral("fmQBMkEstmDom"));
}

TfmQBMkEstmDom::~TfmQBMkEstmDom() = default;

// Keeps the caller's records in members, since the value hooks read them while the document is
// built, then builds and prints. Returns 3 without an estimate or after an error box, otherwise
// what PrintFromDom reports.
Word TfmQBMkEstmDom::Execute(int LK_IS_PRT_OVERLAY, int LK_LayoutSeq, const TTKRIREKI_Rec& LK_Cstm_Rec,
                             const estm::TJisha_Rec& LK_Jisha_Rec, const estm::TEsStyle_Rec& LK_Style_Rec,
                             const estm::TBank_Rec& LK_Bank_Rec, TDMQBPRMSLIP* LK_PRMSLIP, bool LK_Is_Hyosi)
{
    Cstm_Rec = LK_Cstm_Rec;
    Jisha_Rec = LK_Jisha_Rec;
    Style_Rec = LK_Style_Rec;
    Bank_Rec = LK_Bank_Rec;
    PRMSLIP = LK_PRMSLIP;
    Is_Hyosi = LK_Is_Hyosi;
    F_IS_PRT_OVERLAY = LK_IS_PRT_OVERLAY;
    F_QrpInfo.poPrintBtn = F_QrpInfo.poPrintSetupBtn = F_QrpInfo.poSaveBtn = F_QrpInfo.poLoadBtn = true;
    // Set before the try block, so an exception that is caught below still returns 3.
    wReturn = 3;
    if (!PRMSLIP || PRMSLIP->GetSlipCount() == 0)
        return 3;
    try {
        // This must come before the layout is made for printing, because it loads the print style
        // of LK_LayoutSeq into PrtInfo, which PrintFromDom then receives.
        const QDomDocument data = BuildDocument(LK_LayoutSeq);
        if (data.isNull())
            return 3;
        const QDomDocument layout = MakeLayoutDom();
        wReturn = PrintFromDom(layout, data, PrtInfo);
    } catch (const Exception& E) {
        ErrorMessage(E.Message(), {dbkOk}, dbkOk, 322);
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 322);
    }
    return wReturn;
}

// The order matters: the print style supplies the line count that is checked next, and the band
// ids must be known before MakeDataDom writes them into the bands. A missing model or estimate
// gives a null document, which Execute turns into 3.
QDomDocument TfmQBMkEstmDom::BuildDocument(int LayoutSeq)
{
    if (!PRMSLIP || PRMSLIP->GetSlipCount() == 0)
        return QDomDocument();
    GetPrtStyle(LayoutSeq, true, PrtInfo);
    // The pages divide the lines by the line count: a layout without one
    // cannot print an estimate's pages.
    if (!Is_Hyosi && F_GyoSu <= 0)
        throw Exception(QStringLiteral("印刷フォーム「%1」の明細行数が0行のため印刷できません。").arg(PrtInfo.LAYOUT_NM));
    const QDomDocument layout = MakeLayoutDom();
    ReadLayoutDom(layout);
    MakeDataLinkDom(layout);
    ReadBandIDs();
    return MakeDataDom();
}

void TfmQBMkEstmDom::ReadBandIDs()
{
    // A band the layout does not have keeps the id -2. MakeDocNode relies on that when it decides
    // whether to add the filler band.
    ID_Meisai = ID_Yohaku = -2;
    QDomElement group;
    // The detail group is looked for in the band list first and under ndBandGr only if it is not
    // there. If neither has it, the loop below finds no children and both ids stay at -2.
    for (int i = 0; i < nlBand.count() && group.isNull(); ++i)
        if (nlBand.at(i).nodeName() == QLatin1String("DetailBandGr"))
            group = nlBand.at(i).toElement();
    if (group.isNull() && !ndBandGr.isNull())
        group = ndBandGr.firstChildElement(QStringLiteral("DetailBandGr"));
    for (QDomElement b = group.firstChildElement(); !b.isNull(); b = b.nextSiblingElement()) {
        const QString name = GetNodeValueOfChildNode(b.firstChildElement(QStringLiteral("Name")));
        bool ok = false;
        const int id = GetNodeValueOfChildNode(b.firstChildElement(QStringLiteral("BandID"))).trimmed().toInt(&ok);
        // A band with an empty or non-numeric id is skipped, since toInt would otherwise hand over
        // 0 as if it were a real id.
        if (!ok)
            continue;
        if (name == QLatin1String("BND_ES_MEI"))
            ID_Meisai = id;
        else if (name == QLatin1String("BND_ES_IKA_YOHAKU"))
            ID_Yohaku = id;
    }
}

QDomDocument TfmQBMkEstmDom::MakeDataDom()
{
    QDomDocument D;
    QDomElement root = D.createElement(QStringLiteral("Data"));
    D.appendChild(root);
    QDomElement docGr = DomElementNodeCreate(D, root, QStringLiteral("DocGr"));
    // The print paths hand over a model holding exactly one estimate.
    Slip_Rec = PRMSLIP->GetSlipRec(0);
    // Cleared first, so that a second run on the same object does not add to the lines of the
    // first.
    Meisai_List.clear();
    const int n = Slip_Rec.Meisai_List ? Slip_Rec.Meisai_List->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const TMeisai_Rec L = MeisaiList_Get(Slip_Rec.Meisai_List, i);
        // With set printing off, a line of set kind 2 is dropped only if both its price and its
        // amount are zero. One that carries an amount stays, so the printed lines still account
        // for it.
        if (!Style_Rec.IS_EST_PRT_SET_GOODS && L.KND_SET_GOODS == 2 && L.TRD_PRC1 == Currency()
            && L.TRD_GAK == Currency())
            continue;
        Meisai_List << L;
    }
    // Counted over the filtered lines, so a dropped line cannot make the included-tax items
    // appear.
    Uti_Mei_Cnt = 0;
    for (const TMeisai_Rec& L : Meisai_List)
        if (L.KND_CMTX_SHIFT == 2 || L.KND_CMTX_SHIFT == 4)
            ++Uti_Mei_Cnt;
    // With a total of 2,180, tax on top of 100 and included tax of 80, wk_Cmtx_Gak is 180 and
    // wk_Hontai_Gak is 2,000.
    wk_Cmtx_Gak = Slip_Rec.SOTO_CMTX_GAK + Slip_Rec.UTI_CMTX_GAK;
    wk_Hontai_Gak = Slip_Rec.EST_GOKEI_GAK - wk_Cmtx_Gak;
    wk_Soto_Nuki_Gak = Slip_Rec.SOTO_TRD_GAK + Slip_Rec.UTI_TRD_GAK;
    MakeDocNode(D, docGr);
    return D;
}

void TfmQBMkEstmDom::MakeDocNode(QDomDocument& D, QDomElement DocGr)
{
    // The page count is rounded up: 23 lines at 10 a page give (23 + 9) / 10 = 3, 20 lines give 2
    // and no lines give 0. A line count of zero gets this far only for a cover sheet, because
    // BuildDocument refuses it otherwise, and then the total is 1.
    const int lines = F_GyoSu;
    const int n = int(Meisai_List.size());
    // No printable line gives no line page, and the cover sheet says so.
    F_TotalPage = lines <= 0 ? 1 : (n + lines - 1) / lines;
    QDomElement doc = DomElementNodeCreate(D, DocGr, QStringLiteral("Doc"));
    // The document's own data is built before any line is current.
    CurrIdx = -1;
    Meisai_Rec = TMeisai_Rec{};
    Now_PageCnt = 0;
    MakeDataGr(D, doc, 0, 0);
    QDomElement pageGr = DomElementNodeCreate(D, doc, QStringLiteral("PageGr"));
    // Id is written as the band's own number, while DataBand selects the band whose items
    // MakeDataGr fills. They differ only on the cover sheet, which passes -1 for the second.
    auto addBand = [&](QDomElement BandGr, int Id, int DataBand) {
        QDomElement band = DomElementNodeCreate(D, BandGr, QStringLiteral("Band"));
        CreateNodeProperty(D, band, QString::number(Id), QStringLiteral("BandID"));
        MakeDataGr(D, band, 2, DataBand);
    };
    // The cover sheet is a single page with one band. The first line is made current so that line
    // items have something to show, but CurrIdx stays -1, so ES_LINE_NO would read 0.
    if (Is_Hyosi) {
        CurrIdx = -1;
        Meisai_Rec = Meisai_List.isEmpty() ? TMeisai_Rec{} : Meisai_List.first();
        Now_PageCnt = 1;
        QDomElement page = DomElementNodeCreate(D, pageGr, QStringLiteral("Page"));
        MakeDataGr(D, page, 1, 0);
        QDomElement bandGr = DomElementNodeCreate(D, page, QStringLiteral("BandGr"));
        addBand(bandGr, ID_Meisai, -1);
        return;
    }
    QDomElement bandGr;
    for (int i = 0; i < n; ++i) {
        CurrIdx = i;
        Meisai_Rec = Meisai_List[i];
        if (lines <= 0 || i % lines == 0) {
            ++Now_PageCnt;
            QDomElement page = DomElementNodeCreate(D, pageGr, QStringLiteral("Page"));
            MakeDataGr(D, page, 1, 0);
            bandGr = DomElementNodeCreate(D, page, QStringLiteral("BandGr"));
        }
        addBand(bandGr, ID_Meisai, ID_Meisai);
    }
    // Added once, after a last page that is not full: 23 lines at 10 a page leave 3 and get the
    // filler band, 20 lines leave none and do not.
    if (ID_Yohaku > -1 && lines > 0 && n % lines != 0 && !bandGr.isNull())
        addBand(bandGr, ID_Yohaku, ID_Yohaku);
}

// Level 0 is used for the document, 1 for a page and 2 for a band. The hooks hold no values of
// their own but read the members at the moment they are called.
void TfmQBMkEstmDom::MakeDataGr(QDomDocument& D, QDomNode Parent, int Level, int BandID)
{
    TItemHooks h;
    h.Value = [this](const QString& N) { return GetItemValue(N); };
    h.Printable = [this](const QString& N) { return IsItemPrintable(N); };
    h.DocLevel = [](const QString& N) { return IsDocLevelItem(N); };
    // An estimate has no document kinds: every kind passes.
    MakeControlDataGr(D, Parent, Level, BandID, h);
}

bool TfmQBMkEstmDom::IsDocLevelItem(const QString& Name) { return EsDocLevelNames().contains(Name); }

bool TfmQBMkEstmDom::HasBranch() const { return !EsF(Slip_Rec.BRANCH_NM).trimmed().isEmpty(); }

// True when the contact alone carries an honorific: a contact is named, its kind is not 5 and the
// style does not ask for the customer's honorific as well. Both the customer's and the branch's
// honorific are then held back.
bool TfmQBMkEstmDom::ContactRule() const
{
    return !EsF(Slip_Rec.AITE_TANTO).trimmed().isEmpty() && Slip_Rec.AITE_KEISHO != 5 && !Style_Rec.IS_EST_PRT_KEISHO;
}

// Decides by item name whether a value may appear, using the current line for line items and the
// document sums for totals. A name without a rule is printable.
bool TfmQBMkEstmDom::IsItemPrintable(const QString& N) const
{
    const TMeisai_Rec& L = Meisai_Rec;
    const bool zero = Style_Rec.IS_EST_ZERO_SUP;
    const bool totalZero = Style_Rec.IS_EST_TOTAL_ZERO_SUP;
    // On ordinary pages a branch takes the honorific over from the customer, so it is not printed
    // twice. On the cover sheet a branch does not suppress the customer's honorific; only the
    // contact rule does.
    if (N == QLatin1String("ES_CSTM_KEISHO"))
        return Is_Hyosi ? !ContactRule() : !(HasBranch() || ContactRule());
    if (N == QLatin1String("ES_CSTM_BRANCH_KEISHO"))
        return HasBranch() && !ContactRule();
    if (N == QLatin1String("ES_EST_AITE_KEISHO"))
        return !EsF(Slip_Rec.AITE_TANTO).trimmed().isEmpty();
    if (N == QLatin1String("ES_EST_SOTO_CMTX_GAK"))
        return Slip_Rec.SOTO_CMTX_GAK != Currency();
    if (N == QLatin1String("ES_CMTX_RITSU"))
        return L.KND_KAZEI == 1;
    // A zero price or quantity is blank whatever the style says; only the line amount further down
    // depends on IS_EST_ZERO_SUP.
    if (N == QLatin1String("ES_TANKA"))
        return L.TRD_PRC1 != Currency();
    if (N == QLatin1String("ES_TRD_SU"))
        return L.TRD_SU != Currency();
    // Case figures need both a quantity and a number of pieces per case; without the latter cases
    // and loose pieces could not be worked out.
    if (N == QLatin1String("ES_IRI_SU") || N == QLatin1String("ES_CASE_SU") || N == QLatin1String("ES_BARA_SU"))
        return L.TRD_SU != Currency() && L.IRI_SU != Currency();
    if (N == QLatin1String("ES_MEI_TRD_GAK"))
        return !(zero && L.TRD_GAK == Currency());
    if (N == QLatin1String("ES_EST_GAK"))
        return !(totalZero && Slip_Rec.EST_GOKEI_GAK == Currency());
    // Needs at least one printed line with included tax. A zero tax amount is then still shown
    // unless totals suppress zeros.
    if (N == QLatin1String("ES_EST_UTI_CMTX_GAK") || N == QLatin1String("ES_EST_UTI_CMTX_GAK_QB"))
        return Uti_Mei_Cnt > 0 && !(totalZero && Slip_Rec.UTI_CMTX_GAK == Currency());
    if (N == QLatin1String("ES_EST_SOTO_NUKI_GAK"))
        return !(totalZero && wk_Soto_Nuki_Gak == Currency());
    if (N == QLatin1String("ES_EST_NUKI_GAK"))
        return !(totalZero && wk_Hontai_Gak == Currency());
    if (N == QLatin1String("ES_EST_CMTX_GAK"))
        return !(totalZero && wk_Cmtx_Gak == Currency());
    return true;
}

// Gives an item's text in three steps: names without the ES_ prefix and items whose print
// condition fails are empty, the table turns the name into a number, and the switch picks the
// field. An unknown name gets 0 and ends in the empty default.
QString TfmQBMkEstmDom::GetItemValue(const QString& N) const
{
    if (N.isEmpty() || !N.startsWith(QLatin1String("ES_")))
        return QString();
    if (EsConditionalNames().contains(N) && !IsItemPrintable(N))
        return QString();
    const TTKRIREKI_Rec& C = Cstm_Rec;
    const TSlip_Rec& S = Slip_Rec;
    const TMeisai_Rec& L = Meisai_Rec;
    const estm::TJisha_Rec& J = Jisha_Rec;
    const estm::TBank_Rec& B = Bank_Rec;
    // Without DMQB_MASTER the honorifics and account kinds are left empty.
    auto keisho = [](int Kind) { return DMQB_MASTER ? DMQB_MASTER->GetKeisyou(Kind) : QString(); };
    auto yokin = [](int Kind) { return DMQB_MASTER ? DMQB_MASTER->KouzaNameSeikyu(Kind) : QString(); };
    // Built once, on the first call. Names that share a number share a value, such as the pairs
    // with and without _QB. A new item needs an entry here and, unless it reuses a number, a case
    // below.
    static const QHash<QString, int> ids = {
        {"ES_CSTM_CD", 1}, {"ES_CSTM_NM", 2}, {"ES_CSTM_BRANCH_NM", 3}, {"ES_CSTM_KEISHO", 4},
        {"ES_CSTM_BRANCH_KEISHO", 4}, {"ES_CSTM_POST_NO", 5}, {"ES_CSTM_ADDRESS1", 6}, {"ES_CSTM_ADDRESS2", 7},
        {"ES_CSTM_ADDRESS3", 8}, {"ES_CSTM_TEL1", 9}, {"ES_CSTM_TEL2", 10}, {"ES_CSTM_FAX", 11},
        {"ES_CSTM_NM_KANA", 12}, {"ES_CSTM_BRANCH_NM_KANA", 13}, {"ES_CSTM_DAIHYO_POST", 14},
        {"ES_CSTM_DAIHYO_NM", 15}, {"ES_CSTM_EMAIL", 16}, {"ES_CSTM_URL", 17}, {"ES_CSTM_AITE_NM", 18},
        {"ES_CSTM_AITE_POST_NM", 19}, {"ES_CSTM_AITE_TEL1", 20}, {"ES_CSTM_AITE_TEL2", 21},
        {"ES_CSTM_AITE_EMAIL", 22}, {"ES_CSTM_MEMO1", 23}, {"ES_CSTM_MEMO2", 24}, {"ES_CSTM_MEMO3", 25},
        {"ES_BIL_DAY1", 26}, {"ES_BIL_DAY2", 27}, {"ES_RCV_PAY_DAY1", 28}, {"ES_RCV_PAY_DAY2", 29},
        {"ES_SIGHT1", 30}, {"ES_SIGHT2", 31}, {"ES_DRF_SIGHT", 32},
        {"ES_JIS_NM1", 40}, {"ES_JIS_NM2", 41}, {"ES_JIS_POST_NO", 42}, {"ES_JIS_ADDRESS1", 43},
        {"ES_JIS_ADDRESS2", 44}, {"ES_JIS_TEL", 45}, {"ES_JIS_FAX", 46}, {"ES_JIS_DAIHYO_POST_NM", 47},
        {"ES_JIS_DAIHYO_NM", 48}, {"ES_JIS_EMAIL", 49}, {"ES_JIS_URL", 50}, {"ES_JIS_TANTO_NM", 51},
        {"ES_EST_NO", 60}, {"ES_EST_YMD", 61}, {"ES_EST_SUBJECT", 62}, {"ES_EST_AITE_NM", 63},
        {"ES_EST_AITE_KEISHO", 64}, {"ES_KIJITSU", 65}, {"ES_KIJITSU_STR", 66}, {"ES_NOHIN", 67},
        {"ES_SHIHARAI", 68}, {"ES_YUKO", 69}, {"ES_YUKO_STR", 70},
        {"ES_EST_GAK", 80}, {"ES_EST_NUKI_GAK", 81}, {"ES_EST_CMTX_GAK", 82}, {"ES_EST_SOTO_NUKI_GAK", 83},
        {"ES_EST_SOTO_SUB_TOTAL_GAK", 84}, {"ES_EST_SOTO_SUB_TOTAL_GAK_QB", 84}, {"ES_EST_SOTO_CMTX_GAK", 85},
        {"ES_EST_UTI_GAK", 86}, {"ES_EST_UTI_GAK_QB", 86}, {"ES_EST_UTI_CMTX_GAK", 87},
        {"ES_EST_UTI_CMTX_GAK_QB", 87},
        {"ES_LINE_NO", 100}, {"ES_GOODS_CD", 101}, {"ES_GOODS_NM", 102}, {"ES_GOODS_TYPE", 103}, {"ES_UNIT", 104},
        {"ES_OTLN", 105}, {"ES_TRD_SU", 106}, {"ES_IRI_SU", 107}, {"ES_CASE_SU", 108}, {"ES_BARA_SU", 109},
        {"ES_TANKA", 110}, {"ES_MEI_TRD_GAK", 111}, {"ES_CMTX_RITSU", 112}, {"ES_CMTX_SHIFT", 113},
        {"ES_CMTX_CAT", 114}, {"ES_DISP_NONCMTX", 115}, {"ES_NOW_PAGE", 116}, {"ES_TOTAL_PAGE", 117},
        {"ES_JOKEN_TITLE1", 120}, {"ES_JOKEN_TITLE2", 121}, {"ES_JOKEN_TITLE3", 122}, {"ES_JOKEN_TITLE4", 123},
        {"ES_GOODS_TITLE", 124},
        {"ES_BANK_NM1", 130}, {"ES_BANK_NM2", 131}, {"ES_BANK_NM3", 132}, {"ES_YOKIN_NM1", 133},
        {"ES_YOKIN_NM2", 134}, {"ES_YOKIN_NM3", 135}, {"ES_KOUZA_NO1", 136}, {"ES_KOUZA_NO2", 137},
        {"ES_KOUZA_NO3", 138}, {"ES_UKETORI_KANA1", 139}, {"ES_UKETORI_KANA2", 140}, {"ES_UKETORI_KANA3", 141}};
    switch (ids.value(N, 0)) {
    case 1: return QString::number(C.Cstm_CD);
    // The customer and branch names come from the slip itself, whereas the address and the other
    // customer items come from Cstm_Rec.
    case 2: return EsF(S.CSTM_NM);
    case 3: return EsF(S.BRANCH_NM);
    case 4: return keisho(C.KND_KEISHO);
    case 5: return EsF(C.POSTNO);
    case 6: return EsF(C.ADDRESS1);
    case 7: return EsF(C.ADDRESS2);
    case 8: return EsF(C.ADDRESS3);
    case 9: return EsF(C.PHONENO);
    case 10: return EsF(C.PHONENO2);
    case 11: return EsF(C.FAXNO);
    case 12: return EsF(C.CSTM_KANA);
    case 13: return EsF(C.BRANCH_KANA);
    case 14: return EsF(C.DAIHYO_POST_NM);
    case 15: return EsF(C.DAIHYO_NM);
    case 16: return EsF(C.EMAIL);
    case 17: return EsF(C.URL);
    case 18: return EsF(C.AITE_NM);
    case 19: return EsF(C.AITE_POST_NM);
    case 20: return EsF(C.AITE_TEL1);
    case 21: return EsF(C.AITE_TEL2);
    case 22: return EsF(C.AITE_EMAIL);
    case 23: return EsF(C.MEMO1);
    case 24: return EsF(C.MEMO2);
    case 25: return EsF(C.MEMO3);
    case 26: return DayText(C.BIL_DAY1);
    case 27: return DayText(C.BIL_DAY2);
    case 28: return DayText(C.RCV_PAY_DAY1);
    case 29: return DayText(C.RCV_PAY_DAY2);
    case 30: return SightText(C.SIGHT1, C.BIL_DAY1);
    case 31: return SightText(C.SIGHT2, C.BIL_DAY2);
    case 32: return QString::number(C.DRF_SIGHT);
    case 40: return EsF(J.JIS_NM1);
    case 41: return EsF(J.JIS_NM2);
    case 42: return EsF(J.JIS_POST_NO);
    case 43: return EsF(J.JIS_ADDRESS1);
    case 44: return EsF(J.JIS_ADDRESS2);
    case 45: return EsF(J.JIS_TEL);
    case 46: return EsF(J.JIS_FAX);
    case 47: return EsF(J.JIS_DAIHYO_POST_NM);
    case 48: return EsF(J.JIS_DAIHYO_NM);
    case 49: return EsF(J.JIS_EMAIL);
    case 50: return EsF(J.JIS_URL);
    case 51: return EsF(S.TANTO_NM);
    case 60: return EsF(S.EST_NO);
    case 61: return DateText(S.EST_YMD);
    case 62: return EsF(S.EST_KENMEI);
    case 63: return EsF(S.AITE_TANTO);
    case 64: return keisho(S.AITE_KEISHO);
    case 65: return DateText(S.DLV_YMD);
    case 66: return EsF(S.DLV_YMD_STR);
    case 67: return EsF(S.DLV_PLACE);
    case 68: return EsF(S.PAY_STYLE);
    case 69: {
        // Text that YukoYmd cannot read as a date leaves this item empty; ES_YUKO_STR still prints
        // it as typed.
        const int ymd = YukoYmd(EsF(S.YUKO_YMD));
        return ymd > 0 ? QString::number(ymd) : QString();
    }
    case 70: return EsF(S.YUKO_YMD);
    case 80: return EsAmount(S.EST_GOKEI_GAK);
    case 81: return EsAmount(wk_Hontai_Gak);
    case 82: return EsAmount(wk_Cmtx_Gak);
    case 83: return EsAmount(wk_Soto_Nuki_Gak);
    case 84: return EsAmount(S.SOTO_TRD_GAK);
    case 85: return EsAmount(S.SOTO_CMTX_GAK);
    case 86: return EsAmount(S.UTI_TRD_GAK);
    case 87: return EsAmount(S.UTI_CMTX_GAK);
    // CurrIdx counts from 0, so the first line prints as 1. The number runs on over page breaks.
    case 100: return QString::number(CurrIdx + 1);
    case 101: return EsF(L.INP_GOODS_CD);
    case 102: return EsF(L.GOODS_NM);
    case 103: return EsF(L.GOODS_TYPE);
    case 104: return EsF(L.GOODS_UNIT);
    case 105: return EsF(L.MEISAI_OTLN);
    case 106: return EsAmount(L.TRD_SU);
    case 107: return EsAmount(L.IRI_SU);
    case 108: return EsAmount(EsCaseSu(L));
    // The zero test matches the one in EsCaseSu, so cases and loose pieces are worked out under
    // the same condition.
    case 109: return EsAmount(L.IRI_SU == Currency() ? Currency() : Currency::RestAfterWholeTimes(L.TRD_SU, L.IRI_SU));
    case 110: return EsAmount(L.TRD_PRC1);
    case 111: return EsAmount(L.TRD_GAK);
    case 112: return EsAmount(L.CMTX_RIT);
    case 113:
        // Tax on top or included has meaning only for taxable lines; the others print nothing
        // here.
        if (L.KND_KAZEI != 1)
            return QString();
        if (L.KND_CMTX_SHIFT == 1 || L.KND_CMTX_SHIFT == 3)
            return QStringLiteral("外税");
        if (L.KND_CMTX_SHIFT == 2 || L.KND_CMTX_SHIFT == 4)
            return QStringLiteral("内税");
        return QString();
    case 114:
        switch (L.KND_KAZEI) {
        case 0: return QStringLiteral("非課税");
        case 1: return QStringLiteral("課税");
        case 2: return QStringLiteral("不課税");
        default: return QString();
        }
    // Like ES_CMTX_CAT, but empty for taxable lines, so only the exceptions are marked.
    case 115:
        switch (L.KND_KAZEI) {
        case 0: return QStringLiteral("非課税");
        case 2: return QStringLiteral("不課税");
        default: return QString();
        }
    case 116: return QString::number(Now_PageCnt);
    case 117: return QString::number(F_TotalPage);
    case 120: return EsF(Style_Rec.EST_TITLE1);
    case 121: return EsF(Style_Rec.EST_TITLE2);
    case 122: return EsF(Style_Rec.EST_TITLE3);
    case 123: return EsF(Style_Rec.EST_TITLE4);
    case 124: return EsF(Style_Rec.EST_GOODS_NM_TITLE);
    case 130: return EsF(B.BANK_NM1);
    case 131: return EsF(B.BANK_NM2);
    case 132: return EsF(B.BANK_NM3);
    case 133: return yokin(B.KND_YOKIN1);
    case 134: return yokin(B.KND_YOKIN2);
    case 135: return yokin(B.KND_YOKIN3);
    case 136: return EsF(B.KOUZA_NO1);
    case 137: return EsF(B.KOUZA_NO2);
    case 138: return EsF(B.KOUZA_NO3);
    case 139: return EsF(B.UKETORI_KANA1);
    case 140: return EsF(B.UKETORI_KANA2);
    case 141: return EsF(B.UKETORI_KANA3);
    default: return QString();
    }
}

// Reads a validity text written as era, year, month and day and returns the date as the number
// yyyymmdd. Free text or an impossible date returns 0, never a partial date.
int TfmQBMkEstmDom::YukoYmd(const QString& Text)
{
    QString rest = Text;
    int era = 0;
    const int eras = GetEraCount();
    for (int k = 1; k <= eras; ++k) {
        const QString name = GetEraLongName(k);
        if (name.isEmpty())
            continue;
        const int at = rest.indexOf(name);
        if (at < 0)
            continue;
        // An era name further inside the text means it is not a plain date, so it is refused
        // rather than read from the middle.
        if (at != 0)
            return 0;
        era = k;
        rest = rest.mid(name.size());
        break;
    }
    // A text without an era name is read in era number 1; if no eras are known there is nothing to
    // read it in.
    if (era == 0) {
        if (eras < 1)
            return 0;
        era = 1;
    }
    // Six pieces of two display columns each.
    QStringList pieces;
    // After the era, " 6年 4月 1日" splits into " 6", "年", " 4", "月", " 1" and "日". The numbers must
    // fill two columns: in "6年" the digit and the sign fall into one piece, the check below fails
    // and the result is 0. Anything after the sixth piece is ignored.
    QString cur;
    int cols = 0;
    for (const QChar ch : rest) {
        if (pieces.size() == 6)
            break;
        cur += ch;
        // A character of two or more bytes counts as two columns, others as one, so two digits or
        // one kanji complete a piece.
        cols += ByteLength(QString(ch)) >= 2 ? 2 : 1;
        if (cols >= 2) {
            pieces << cur;
            cur.clear();
            cols = 0;
        }
    }
    if (pieces.size() < 6 || pieces[1] != QStringLiteral("年") || pieces[3] != QStringLiteral("月")
        || pieces[5] != QStringLiteral("日"))
        return 0;
    // Drops leading blanks of either width and then accepts the digits 0 to 9 only. A blank piece,
    // a full-width digit or a year written as 元 fails, and the whole text gives 0.
    auto number = [](QString P, int& V) {
        while (!P.isEmpty() && (P.front() == QLatin1Char(' ') || P.front() == QChar(0x3000)))
            P.remove(0, 1);
        if (P.isEmpty())
            return false;
        for (const QChar c : P)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        V = P.toInt();
        return true;
    };
    int y = 0, m = 0, d = 0;
    if (!number(pieces[0], y) || !number(pieces[2], m) || !number(pieces[4], d))
        return 0;
    // Read as the date entry reads era, year, month and day: an era's days
    // in the month the next era began still count (昭和64年1月10日 is
    // 1989-01-10), so an old estimate's text keeps its date; a later month
    // of that year (昭和64年2月1日) the entry refuses, and so does this.
    TDateTime dt = 0;
    if (BrokenEraLimits(era, y, m) != 0 || !WarekiToDateLoose(era, y, m, d, dt))
        return 0;
    // Day 0 of a TDateTime is 1899-12-30, so the day count is added to that date. Day 32518 is
    // 1989-01-10 and returns 19890110.
    const QDate q = QDate(1899, 12, 30).addDays(qint64(dt));
    return q.year() * 10000 + q.month() * 100 + q.day();
}
