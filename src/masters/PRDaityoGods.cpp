/*
 * Prints the goods list, turning each stored record into finished texts just before its band is
 * printed. Execute loads the trade names and the rows and starts the report; OnNeedData then
 * advances FIndex, DetailBeforePrint fills the main band and SpecialBeforePrint the child band
 * below it. Both bands get their texts from MakeLine, which holds the rules for blanks, tax and
 * profit. MakeLine relies on the trade names being loaded and on RateOf for the tax rates. Labels
 * are found by the key under which the constructor registered them.
 */
#include "masters/PRDaityoGods.h"

#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "report/QBReportConds.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssRound.h"

#include <QVariant>

namespace {

const auto L = TAlignment::taLeftJustify;
const auto R = TAlignment::taRightJustify;
const auto C = TAlignment::taCenter;

// The range check guards the table index; a number outside 0 to 4 gives an empty text.
QString KetaText(int Keta)
{
    static const char16_t* const t[5] = {u"なし", u"１桁", u"２桁", u"３桁", u"４桁"};
    return Keta >= 0 && Keta <= 4 ? QString::fromUtf16(t[Keta]) : QString();
}

QString Price(int Keta, qint64 Stored)
{
    QString s;
    FormatQtyByKeta(Keta, Currency(Stored), s);
    return s;
}

// Undoes the x 10,000 scale for the profit arithmetic: 1234500 becomes 123.45. Printed prices do
// not pass through here but through Price, which takes the stored integer.
double Val(qint64 Stored)
{
    return double(Stored) / 10000.0;
}

} // namespace

TFMPRDaityoGods::TFMPRDaityoGods(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMPRDaityoGods"));
    qlaSortTtl = MakeLabel(PageHeaderBand1, QStringLiteral("qlaSortTtl"), QString(), 541, 112, 294, 16, 10, C);

    // The price columns stand in two groups, tax excluded and tax included,
    // each with its sales and purchase price on the goods' first line and
    // the profit and its ratio on the second: a third heading row names the
    // second line.
    qrbColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qrbColHead"), 1376, 58);
    // Left, Top and Width are matched by hand to the detail labels further down, so moving a
    // column means changing both places. Names are plain ASCII and captions UTF-8, hence the two
    // different conversions in the loop.
    const struct {
        const char* Name;
        const char* Caption;
        int Left, Top, Width;
        TAlignment A;
    } heads[] = {
        {"hGr", "組", 20, 2, 30, C},         {"hCode", "コード", 52, 2, 120, C},
        {"hName", "商　　品　　名", 174, 2, 220, C}, {"hType", "規　　格", 174, 20, 160, C},
        {"hIni", "頭文字", 396, 2, 40, C},   {"hUnit", "単位", 396, 20, 40, C},
        {"hSire", "仕入先", 438, 2, 50, C},  {"hRank", "ABCﾗﾝｸ", 438, 20, 50, C},
        {"hTrade", "取引区分", 490, 2, 90, C}, {"hStock", "在庫管理", 582, 2, 70, C},
        {"hMsg", "警告ﾒｯｾｰｼﾞ", 582, 20, 70, C}, {"hKind", "事業区分", 654, 2, 80, C},
        {"hRate", "税率", 736, 2, 50, C},    {"hKeta", "《小数の表示》", 788, 2, 120, C},
        {"hIri", "入数", 910, 2, 60, C},
        {"hNuki", "《　　　　外　　  　　税  　　 　》", 960, 2, 176, C},
        {"hKomi", "《  　　　内　　  　　税　 　　  》", 1140, 2, 176, C},
        {"hUr", "売上単価", 960, 20, 86, C},      {"hSi", "仕入単価", 1050, 20, 86, C},
        {"hUrKomi", "売上単価", 1140, 20, 86, C}, {"hSiKomi", "仕入単価", 1230, 20, 86, C},
        {"hProfit", "粗利益額", 960, 38, 86, C},  {"hRatio", "粗利率", 1050, 38, 86, C},
        {"hKomiProfit", "粗利益額", 1140, 38, 86, C}, {"hKomiRatio", "粗利率", 1230, 38, 86, C},
    };
    for (const auto& h : heads) {
        TssQRLabel* l = MakeLabel(qrbColHead, QString::fromLatin1(h.Name), QString::fromUtf8(h.Caption), h.Left, h.Top,
                                  h.Width, 14, 8, h.A);
        // The group head is the one heading kept, because qrpBaseBeforePrint shows or hides it
        // with its column. Wrapping both sides in QLatin1String compares the characters, not the
        // pointers.
        if (QLatin1String(h.Name) == QLatin1String("hGr"))
            FGrHead = l;
    }

    // The second argument is also the key by which DetailBeforePrint finds the label. A key that
    // differs between the two places raises no error: the lookup gives null and the label stays
    // empty.
    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), 1376, 40);
    Label(qrbDetail, QStringLiteral("Gr"), 20, 2, 30, C);
    Label(qrbDetail, QStringLiteral("Code"), 52, 2, 120, L);
    Label(qrbDetail, QStringLiteral("Name"), 174, 2, 220, L);
    Label(qrbDetail, QStringLiteral("Type"), 174, 20, 160, L);
    Label(qrbDetail, QStringLiteral("Ini"), 396, 2, 40, C);
    Label(qrbDetail, QStringLiteral("Unit"), 396, 20, 40, C);
    Label(qrbDetail, QStringLiteral("Sire"), 438, 2, 50, C);
    Label(qrbDetail, QStringLiteral("Rank"), 438, 20, 50, C);
    // For trade kind and tax rate the upper line is the sales side and the lower line the purchase
    // side.
    Label(qrbDetail, QStringLiteral("UrTrade"), 490, 2, 90, L);
    Label(qrbDetail, QStringLiteral("SiTrade"), 490, 20, 90, L);
    Label(qrbDetail, QStringLiteral("Stock"), 582, 2, 70, C);
    Label(qrbDetail, QStringLiteral("Message"), 582, 20, 70, C);
    Label(qrbDetail, QStringLiteral("Kind"), 654, 2, 80, C);
    Label(qrbDetail, QStringLiteral("UrRate"), 736, 2, 50, R);
    Label(qrbDetail, QStringLiteral("SiRate"), 736, 20, 50, R);
    // In the decimals block the lines are quantity and unit price, and the two columns are sales
    // and purchase. The captions "数量" and "単価" are fixed here and not touched per row.
    Label(qrbDetail, QStringLiteral("SuT"), 788, 2, 30, L, QStringLiteral("数量"));
    Label(qrbDetail, QStringLiteral("UrSuKeta"), 820, 2, 40, C);
    Label(qrbDetail, QStringLiteral("SiSuKeta"), 862, 2, 40, C);
    Label(qrbDetail, QStringLiteral("PrcT"), 788, 20, 30, L, QStringLiteral("単価"));
    Label(qrbDetail, QStringLiteral("UrPrcKeta"), 820, 20, 40, C);
    Label(qrbDetail, QStringLiteral("SiPrcKeta"), 862, 20, 40, C);
    Label(qrbDetail, QStringLiteral("IriSu"), 910, 2, 60, R);
    Label(qrbDetail, QStringLiteral("UrNuki"), 960, 2, 86, R);
    Label(qrbDetail, QStringLiteral("SiNuki"), 1050, 2, 86, R);
    Label(qrbDetail, QStringLiteral("UrKomi"), 1140, 2, 86, R);
    Label(qrbDetail, QStringLiteral("SiKomi"), 1230, 2, 86, R);
    Label(qrbDetail, QStringLiteral("NukiProfit"), 960, 20, 86, R);
    Label(qrbDetail, QStringLiteral("NukiRatio"), 1050, 20, 86, R);
    Label(qrbDetail, QStringLiteral("KomiProfit"), 1140, 20, 86, R);
    Label(qrbDetail, QStringLiteral("KomiRatio"), 1230, 20, 86, R);
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { DetailBeforePrint(PrintBand); };

    // The child band is requested first and fetched afterwards. If the cast gives null, the
    // special price labels stay null, and SpecialBeforePrint, which uses them unchecked, is not
    // connected either.
    qrbDetail->SetHasChild(true);
    qrbSpecial = dynamic_cast<TssQRChildBand*>(qrbDetail->ChildBand());
    if (qrbSpecial) {
        qrbSpecial->SetName(QStringLiteral("qrbSpecial"));
        SizeBand96(qrbSpecial, 1376, 58);
        MakeLabel(qrbSpecial, QStringLiteral("qlaSpTitle"), QStringLiteral("特別単価"), 52, 2, 100, 14, 8, L);
        for (int i = 0; i < 9; ++i) {
            // Five prices in the first row and four in the second. Index 6 is price 8: column 1,
            // row 1, so left is 174 + 226 = 400 and top is 2 + 28 = 30. The number is padded to
            // two places, "( 8)" beside "(10)".
            const int col = i % 5, row = i / 5;
            const int left = 174 + col * 226, top = 2 + row * 28;
            FSpNo[i] = MakeLabel(qrbSpecial, QStringLiteral("qlaSpNo%1").arg(i + 2), QStringLiteral("(%1)").arg(i + 2, 2),
                                 left, top, 30, 14, 8, L);
            FSpNuki[i] = MakeLabel(qrbSpecial, QStringLiteral("qlaSpNuki%1").arg(i + 2), QString(), left + 30, top, 90, 14,
                                   8, R);
            FSpKomi[i] = MakeLabel(qrbSpecial, QStringLiteral("qlaSpKomi%1").arg(i + 2), QString(), left + 122, top, 90, 14,
                                   8, R);
            FSpOtln[i] = MakeLabel(qrbSpecial, QStringLiteral("qlaSpOtln%1").arg(i + 2), QString(), left + 30, top + 14, 200,
                                   14, 8, L);
        }
        qrbSpecial->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { SpecialBeforePrint(PrintBand); };
    }
    // Raised before the test, so a run starts from -1 and row 0 is the first one printed. With no
    // rows the first call already ends the list.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        ++FIndex;
        MoreData = FIndex < Rows.size();
    };
    // Created with this form as its owner, so the destructor does not delete it.
    FCmtx = new TDMQB_CmtxInfo(this);
    // The rates of the working date the header prints as today, so that a
    // rate never belongs to another day than the list's date.
    RateOf = [this](int CmtxNo, int& Rit) {
        const int today = TLK_EXEINFO.WorkYmd > 0 ? TLK_EXEINFO.WorkYmd : DateToYmd(GetPcDate());
        // An Exception from the lookup counts as "no valid rate": MakeLine then prints "*" for
        // that side and the list goes on.
        try {
            return FCmtx->Check_GoodsCmtxNo(CmtxNo, today, Rit);
        } catch (const Exception&) {
            return false;
        }
    };
}

TFMPRDaityoGods::~TFMPRDaityoGods()
{
    DoDestroy();
    // The handler captures this, so it is cleared before the base class destructor runs.
    qrpBase->OnNeedData = nullptr;
}

// Creates a detail label and registers it under the bare name: "Code" is the key in FLabels, while
// the control itself is called qlaCode. Names must be unique, since a second insert under the same
// key replaces the first label.
TssQRLabel* TFMPRDaityoGods::Label(TssQRControl* Band, const QString& Name, int Left, int Top, int Width, TAlignment A,
                                   const QString& Caption)
{
    TssQRLabel* l = MakeLabel(Band, QStringLiteral("qla") + Name, Caption, Left, Top, Width, 14, 8, A);
    FLabels.insert(Name, l);
    return l;
}

void TFMPRDaityoGods::FormCreate(TObject* Sender)
{
    // The base runs first, so the captions set below are the ones that remain.
    TFMQBPR_011::FormCreate(Sender);
    SetCaption(QStringLiteral("商品一覧表"));
    qlaTitle->SetCaption(QStringLiteral("商　品　一　覧　表"));
    SetReportTitle(QStringLiteral("商品一覧表"));
}

void TFMPRDaityoGods::LoadTrades()
{
    // Cleared first, so trade kinds that are gone from the table do not survive from an earlier
    // run.
    UrTrades.clear();
    SiTrades.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT TRADE_NO, TRADE_SNM2, KND_SEL_TRADE FROM QB_TRADKIND WHERE KND_SEL_TRADE IN (1, 5)"));
    q.Open();
    while (!q.Eof()) {
        // Fields are read by position, so the order of the SELECT list matters. The WHERE clause
        // admits kinds 1 and 5, which is why whatever is not 1 goes to SiTrades.
        const int no = q.Fields(0)->GetAsInteger();
        const QString nm = q.Fields(1)->GetAsString();
        (q.Fields(2)->GetAsInteger() == 1 ? UrTrades : SiTrades).insert(no, nm);
        q.Next();
    }
    q.Close();
}

void TFMPRDaityoGods::LoadRows(const TQBSqlText& LK_SetSQL)
{
    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(LK_SetSQL.Text);
    for (const auto& p : LK_SetSQL.Params)
        q.ParamByName(p.first)->Value = p.second;
    q.Open();
    auto I = [&q](const QString& n) { return q.FieldByName(n)->GetAsInteger(); };
    auto S = [&q](const QString& n) { return q.FieldByName(n)->GetAsString(); };
    // Prices and quantities need 64 bits: at x 10,000 a 32-bit integer would end at 214,748.3647.
    auto B = [&q](const QString& n) { return q.FieldByName(n)->GetAsLargeInt(); };
    while (!q.Eof()) {
        TDaityoGods_Rec r;
        r.GOODS_SEQ = I(QStringLiteral("GOODS_SEQ"));
        r.GOODS_CD = S(QStringLiteral("GOODS_CD"));
        r.GOODS_GR = I(QStringLiteral("GOODS_GR"));
        r.GOODS_INI = S(QStringLiteral("GOODS_INI"));
        r.GOODS_NM = S(QStringLiteral("GOODS_NM"));
        r.GOODS_TYPE = S(QStringLiteral("GOODS_TYPE"));
        r.GOODS_UNIT = S(QStringLiteral("GOODS_UNIT"));
        r.CSTM_CD = I(QStringLiteral("CSTM_CD"));
        r.KIND = I(QStringLiteral("KIND"));
        r.IS_USE_SPECIAL_PRC = I(QStringLiteral("IS_USE_SPECIAL_PRC"));
        r.IS_UTIZEI = I(QStringLiteral("IS_UTIZEI"));
        // Column names count from 1 and the arrays from 0: index 0 holds UR_NUKI_PRC1, the normal
        // price, and indexes 1 to 9 hold the special prices 2 to 10.
        for (int i = 0; i < 10; ++i) {
            r.UR_NUKI_PRC[i] = B(QStringLiteral("UR_NUKI_PRC%1").arg(i + 1));
            r.UR_KOMI_PRC[i] = B(QStringLiteral("UR_KOMI_PRC%1").arg(i + 1));
            r.SPECIAL_PRC_OTLN[i] = S(QStringLiteral("SPECIAL_PRC_OTLN%1").arg(i + 1));
        }
        r.SI_NUKI_PRC = B(QStringLiteral("SI_NUKI_PRC"));
        r.SI_KOMI_PRC = B(QStringLiteral("SI_KOMI_PRC"));
        r.IS_STOCK_SU = I(QStringLiteral("IS_STOCK_SU"));
        r.IS_STOCK_MESSAGE = I(QStringLiteral("IS_STOCK_MESSAGE"));
        r.UR_TRADE_NO = I(QStringLiteral("UR_TRADE_NO"));
        r.SI_TRADE_NO = I(QStringLiteral("SI_TRADE_NO"));
        r.ABCRANK = S(QStringLiteral("ABCRANK"));
        r.UR_SURYO_KETA = I(QStringLiteral("UR_SURYO_KETA"));
        r.SI_SURYO_KETA = I(QStringLiteral("SI_SURYO_KETA"));
        r.UR_PRICE_KETA = I(QStringLiteral("UR_PRICE_KETA"));
        r.SI_PRICE_KETA = I(QStringLiteral("SI_PRICE_KETA"));
        r.KND_UR_KAZEI = I(QStringLiteral("KND_UR_KAZEI"));
        r.KND_SI_KAZEI = I(QStringLiteral("KND_SI_KAZEI"));
        r.UR_CMTX_NO = I(QStringLiteral("UR_CMTX_NO"));
        r.SI_CMTX_NO = I(QStringLiteral("SI_CMTX_NO"));
        r.IRI_SU = B(QStringLiteral("IRI_SU"));
        r.IS_USE_UR_CMTX_NO = I(QStringLiteral("IS_USE_UR_CMTX_NO"));
        r.IS_USE_SI_CMTX_NO = I(QStringLiteral("IS_USE_SI_CMTX_NO"));
        r.UR_FIX_CMTX_RIT = I(QStringLiteral("UR_FIX_CMTX_RIT"));
        r.SI_FIX_CMTX_RIT = I(QStringLiteral("SI_FIX_CMTX_RIT"));
        Rows << r;
        q.Next();
    }
    q.Close();
}

// Works from the record, the trade names and RateOf and stores nothing in the form, so both bands
// can call it for the same goods and get matching texts.
TDaityoGodsLine TFMPRDaityoGods::MakeLine(const TDaityoGods_Rec& G) const
{
    TDaityoGodsLine t;
    // 999 stands for "no group" and prints blank; group 12 prints as "012". The supplier below
    // follows the same pattern with 999999 and six digits.
    t.Gr = G.GOODS_GR == 999 ? QString() : QStringLiteral("%1").arg(G.GOODS_GR, 3, 10, QLatin1Char('0'));
    t.Code = G.GOODS_CD;
    t.Name = G.GOODS_NM;
    t.Type = G.GOODS_TYPE;
    t.Ini = G.GOODS_INI;
    t.Unit = G.GOODS_UNIT;
    t.Sire = G.CSTM_CD == 999999 ? QString() : QStringLiteral("%1").arg(G.CSTM_CD, 6, 10, QLatin1Char('0'));
    t.Rank = G.ABCRANK;
    // A trade number that LoadTrades did not find gives an empty text.
    t.UrTrade = UrTrades.value(G.UR_TRADE_NO);
    t.SiTrade = SiTrades.value(G.SI_TRADE_NO);
    t.Stock = G.IS_STOCK_SU == 1 ? QStringLiteral("管理する") : QStringLiteral("管理しない");
    t.Message = G.IS_STOCK_MESSAGE == 1 ? QStringLiteral("警告する") : QStringLiteral("警告しない");
    {
        // The fallback text covers both a missing DMQB_MASTER and a KIND whose name is not found.
        QString nm, snm1, snm2;
        if (DMQB_MASTER && DMQB_MASTER->GetName_KINDNAME(G.KIND, nm, snm1, snm2))
            t.Kind = nm;
        else
            t.Kind = QStringLiteral("得意先に従う");
    }
    // The rate of one side in percent; "*" for a number without a valid rate
    // (which counts as 0).
    auto rate = [this](int Kazei, int UseNo, int CmtxNo, int FixRit, QString& Text) {
        // 0 and 2 are the two untaxed kinds; each has its own text and counts as 0 percent. Any
        // other value is treated as taxable.
        if (Kazei == 0) {
            Text = QStringLiteral("非課税");
            return 0.0;
        }
        if (Kazei == 2) {
            Text = QStringLiteral("不課税");
            return 0.0;
        }
        // The fixed rate applies unless the goods uses a tax number, in which case RateOf replaces
        // it.
        int rit = FixRit;
        if (UseNo == 1) {
            if (!RateOf || !RateOf(CmtxNo, rit)) {
                Text = QStringLiteral("*");
                return 0.0;
            }
        }
        // Rates are in hundredths of a percent: 1000 gives 10.0 and the text "10.0%", while 800 is
        // padded to " 8.0%".
        const double pct = rit / 100.0;
        Text = QString::asprintf("%4.1f", pct) + QLatin1Char('%');
        return pct;
    };
    const double r = rate(G.KND_UR_KAZEI, G.IS_USE_UR_CMTX_NO, G.UR_CMTX_NO, G.UR_FIX_CMTX_RIT, t.UrRate);
    const double s = rate(G.KND_SI_KAZEI, G.IS_USE_SI_CMTX_NO, G.SI_CMTX_NO, G.SI_FIX_CMTX_RIT, t.SiRate);
    t.UrSuKeta = KetaText(G.UR_SURYO_KETA);
    t.SiSuKeta = KetaText(G.SI_SURYO_KETA);
    t.UrPrcKeta = KetaText(G.UR_PRICE_KETA);
    t.SiPrcKeta = KetaText(G.SI_PRICE_KETA);
    // A quantity of 0 prints blank. Otherwise the smaller number of decimals applies: with 2 for
    // sales and 0 for purchases it is printed with none.
    if (G.IRI_SU != 0)
        t.IriSu = Price(std::min(G.UR_SURYO_KETA, G.SI_SURYO_KETA), G.IRI_SU);

    // With IS_UTIZEI at 1 the tax-excluded sales price stays blank, and the profit below works
    // from the tax-included price. The tax-included texts appear for the sides whose tax kind is
    // 1.
    t.UrNuki = G.IS_UTIZEI == 1 ? QString() : Price(G.UR_PRICE_KETA, G.UR_NUKI_PRC[0]);
    t.UrKomi = G.KND_UR_KAZEI == 1 ? Price(G.UR_PRICE_KETA, G.UR_KOMI_PRC[0]) : QString();
    t.SiNuki = Price(G.SI_PRICE_KETA, G.SI_NUKI_PRC);
    t.SiKomi = G.KND_SI_KAZEI == 1 ? Price(G.SI_PRICE_KETA, G.SI_KOMI_PRC) : QString();

    // Whole-number profits need both sides to be without decimals; if either price has some, both
    // profits show two.
    const bool intPrices = G.UR_PRICE_KETA == 0 && G.SI_PRICE_KETA == 0;
    const QString profitFmt = intPrices ? QStringLiteral("###,###,#0") : QStringLiteral("###,###,#0.00");
    // Takes the tax out of the first tax-included price: 1,100 at 10 percent gives 1,000. When r
    // is 0, for untaxed goods or a "*" rate, the price stays as it is.
    const double p = Val(G.UR_KOMI_PRC[0]) * 100.0 / (100.0 + r);
    // Profit on the tax-excluded side: 1,000 less a purchase price of 700 gives 300, with the
    // ratio taken against 1,000. When IS_UTIZEI is 1, it is worked out just for purchases of tax
    // kind 0, and then p is the base; otherwise both texts stay blank.
    if (G.IS_UTIZEI != 1 || G.KND_SI_KAZEI == 0) {
        const double base = G.IS_UTIZEI == 1 ? p : Val(G.UR_NUKI_PRC[0]);
        const double profit = base - Val(G.SI_NUKI_PRC);
        t.NukiProfit = FormatFloat(profitFmt, profit);
        FormatRatio(0, t.NukiRatio, profit, base);
        // "*" is the text FormatRatio can leave in place of a number, so it gets no percent sign.
        if (t.NukiRatio != QLatin1String("*"))
            t.NukiRatio += QLatin1Char('%');
    }
    // Needs both sides taxable. Tax is removed from each price at its own rate before subtracting:
    // 1,100 and 770, both at 10 percent, give 1,000 - 700 = 300.
    if (G.KND_UR_KAZEI == 1 && G.KND_SI_KAZEI == 1) {
        // The rounding position goes with profitFmt, -1 with the whole-number format and -3 with
        // two decimals. Profit and base are rounded separately, and the ratio is taken from the
        // rounded values.
        const int pos = intPrices ? -1 : -3;
        const double profit = RoundOff(pos, p - Val(G.SI_KOMI_PRC) * 100.0 / (100.0 + s));
        const double pr = RoundOff(pos, p);
        t.KomiProfit = FormatFloat(profitFmt, profit);
        FormatRatio(0, t.KomiRatio, profit, pr);
        if (t.KomiRatio != QLatin1String("*"))
            t.KomiRatio += QLatin1Char('%');
    }
    t.HasSpecial = G.IS_USE_SPECIAL_PRC != 0;
    // Entry i belongs to price i + 2, which sits at index i + 1 of the record. The texts are
    // filled even when HasSpecial is false; SpecialBeforePrint decides whether they print.
    for (int i = 0; i < 9; ++i) {
        t.SpNuki[i] = Price(G.UR_PRICE_KETA, G.UR_NUKI_PRC[i + 1]);
        t.SpKomi[i] = G.KND_UR_KAZEI == 1 ? Price(G.UR_PRICE_KETA, G.UR_KOMI_PRC[i + 1]) : QString();
        t.SpOtln[i] = G.SPECIAL_PRC_OTLN[i + 1];
    }
    return t;
}

bool TFMPRDaityoGods::Execute(const TQBSqlText& LK_SetSQL, const QString& LK_SortTtl, bool LK_Special)
{
    FSpecial = LK_Special;
    qlaSortTtl->SetCaption(LK_SortTtl);
    // Everything MakeLine and the bands read has to be in place before PrintReport, since the
    // texts are made while printing. FUseGr is just noted here and applied in qrpBaseBeforePrint.
    FCmtx->Refresh();
    FUseGr = IsUseGoodsGr();
    LoadTrades();
    LoadRows(LK_SetSQL);
    FIndex = -1;
    return PrintReport();
}

void TFMPRDaityoGods::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // Set again here, so a run that begins without a new Execute also starts at the first row.
    FIndex = -1;
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
    // Without goods groups the group column goes.
    ShowPrintable(FLabels.value(QStringLiteral("Gr")), FUseGr);
    if (FGrHead)
        ShowPrintable(FGrHead, FUseGr);
}

void TFMPRDaityoGods::DetailBeforePrint(bool& PrintBand)
{
    // Outside the rows the band is suppressed, so no captions left from an earlier goods are
    // printed.
    if (FIndex < 0 || FIndex >= Rows.size()) {
        PrintBand = false;
        return;
    }
    const TDaityoGodsLine t = MakeLine(Rows.at(FIndex));
    const QList<QPair<const char*, QString>> values = {
        {"Gr", t.Gr},           {"Code", t.Code},         {"Name", t.Name},       {"Type", t.Type},
        {"Ini", t.Ini},         {"Unit", t.Unit},         {"Sire", t.Sire},       {"Rank", t.Rank},
        {"UrTrade", t.UrTrade}, {"SiTrade", t.SiTrade},   {"Stock", t.Stock},     {"Message", t.Message},
        {"Kind", t.Kind},       {"UrRate", t.UrRate},     {"SiRate", t.SiRate},   {"UrSuKeta", t.UrSuKeta},
        {"SiSuKeta", t.SiSuKeta}, {"UrPrcKeta", t.UrPrcKeta}, {"SiPrcKeta", t.SiPrcKeta}, {"IriSu", t.IriSu},
        {"UrNuki", t.UrNuki},   {"UrKomi", t.UrKomi},     {"SiNuki", t.SiNuki},   {"SiKomi", t.SiKomi},
        {"NukiProfit", t.NukiProfit}, {"NukiRatio", t.NukiRatio}, {"KomiProfit", t.KomiProfit},
        {"KomiRatio", t.KomiRatio}};
    // Labels missing from FLabels are skipped. Empty texts are written too, which clears what the
    // previous goods left behind.
    for (const auto& v : values)
        if (TssQRLabel* l = FLabels.value(QLatin1String(v.first)))
            l->SetCaption(v.second);
}

// The child band follows the detail band of the same goods; OnNeedData has not moved FIndex in
// between, so both read the same row. It prints if the user asked for special prices and the goods
// has them switched on. The request is tested first, which spares a second MakeLine call per goods
// on a list without special prices.
void TFMPRDaityoGods::SpecialBeforePrint(bool& PrintBand)
{
    if (!FSpecial || FIndex < 0 || FIndex >= Rows.size()) {
        PrintBand = false;
        return;
    }
    const TDaityoGodsLine t = MakeLine(Rows.at(FIndex));
    if (!t.HasSpecial) {
        PrintBand = false;
        return;
    }
    for (int i = 0; i < 9; ++i) {
        FSpNuki[i]->SetCaption(t.SpNuki[i]);
        FSpKomi[i]->SetCaption(t.SpKomi[i]);
        FSpOtln[i]->SetCaption(t.SpOtln[i]);
    }
}
