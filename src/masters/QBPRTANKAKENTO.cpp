/*
 * Prints the price study list: a line per goods with tax rates, selling and purchase price, profit
 * and an optional provisional price, plus ten special price lines where the goods use them.
 * Execute fixes the date for the tax rates, loads the rows and starts the print. OnNeedData moves
 * FIndex and sizes the detail band for the coming row, then DetailBeforePrint works out the
 * figures and fills the labels. FOnKariTanka, FHiritsu, FHasuu and FSortTitle are only read here,
 * so the caller has to set them before Execute.
 */
#include "masters/QBPRTANKAKENTO.h"

#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "report/QBReportConds.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssRound.h"

#include <QDate>

namespace {

const auto kTkL = TAlignment::taLeftJustify;
const auto kTkC = TAlignment::taCenter;
const auto kTkR = TAlignment::taRightJustify;
constexpr int kTkWidth = 1360;
// Height of a row without special prices. The special lines start at this offset, so they lie
// wholly below the ordinary part of the band.
constexpr int kTkBand = 38;
// Has to hold ten lines of 13 below the ordinary part: 38 + 130 = 168.
constexpr int kTkBandSpecial = 170;

// Place and heading of a column, shared by the heading and detail bands so that they stay aligned.
// The constructor picks columns by their index, so inserting one in the middle means renumbering
// those uses.
struct TTkCol {
    const char16_t* Head;
    int X, W;
};
// 組, コード, 頭文字, 商品名, 規格, 単位, 売上税率, 仕入税率, 売上単価, 仕入単価,
// 粗利益額, 売上単価（仮）, 売上単価（記入欄）
const TTkCol kTkCols[] = {{u"組", 16, 34},           {u"コード", 54, 130},          {u"頭文字", 188, 44},
                      {u"商　　品　　名", 236, 250}, {u"規　　格", 490, 150},       {u"単　位", 644, 50},
                      {u"売上税率", 698, 64},       {u"仕入税率", 766, 64},        {u"売 上 単 価", 834, 100},
                      {u"仕 入 単 価", 938, 100},   {u"粗 利 益 額", 1042, 100},   {u"売上単価（仮）", 1146, 100},
                      {u"売上単価（記入欄）", 1250, 104}};

// Builds the number pattern for a count of decimals: 0 or less gives "#,##0", 2 gives "#,##0.00",
// and more than 4 is cut to 4.
QString TkPattern(int Keta)
{
    return Keta <= 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(std::min(Keta, 4), QLatin1Char('0'));
}

} // namespace

TFMQBPRTANKAKENTO::TFMQBPRTANKAKENTO(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBPRTANKAKENTO"));
    qrbColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qrbColHead"), kTkWidth, 60);
    Items.insert(QStringLiteral("Sort"), MakeLabel(qrbColHead, QStringLiteral("qlaSort"), QString(), 16, 0, 300, 14, 9, kTkL));
    int i = 0;
    for (const TTkCol& c : kTkCols) {
        Items.insert(QStringLiteral("H%1").arg(i),
                     MakeLabel(qrbColHead, QStringLiteral("qlaH%1").arg(i), QString::fromUtf16(c.Head), c.X, 20, c.W, 14,
                               8, kTkC));
        ++i;
    }
    // From here on a second line of headings is placed at 36, below the first at 20. It takes its
    // places from the columns above it, and none of these labels is needed again, so they are not
    // put into Items.
    MakeLabel(qrbColHead, QStringLiteral("qlaHRatio"), QStringLiteral("（粗 利 益 率）"), kTkCols[10].X, 36, kTkCols[10].W, 14,
              8, kTkC);
    MakeLabel(qrbColHead, QStringLiteral("qlaHSp"), QStringLiteral("特 別 単 価"), kTkCols[8].X, 36, kTkCols[8].W, 14, 8, kTkC);
    MakeLabel(qrbColHead, QStringLiteral("qlaHBiko"), QStringLiteral("備　　考"), kTkCols[3].X, 36, kTkCols[3].W, 14, 8, kTkC);
    MakeLabel(qrbColHead, QStringLiteral("qlaHSpKari"), QStringLiteral("特別単価（仮）"), kTkCols[11].X, 36, kTkCols[11].W, 14, 8,
              kTkC);
    MakeLabel(qrbColHead, QStringLiteral("qlaHSpBox"), QStringLiteral("特別単価（記入欄）"), kTkCols[12].X, 36, kTkCols[12].W,
              14, 8, kTkC);
    MakeShape(qrbColHead, QStringLiteral("qshpHead"), TssQRShapeType::qrsHorLine, 16, 57, kTkWidth - 20, 1);

    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kTkWidth, kTkBand);
    Item(QStringLiteral("Gr"), kTkCols[0].X, 4, kTkCols[0].W, kTkC);
    Item(QStringLiteral("Cd"), kTkCols[1].X, 4, kTkCols[1].W, kTkL);
    Item(QStringLiteral("Ini"), kTkCols[2].X, 4, kTkCols[2].W, kTkC);
    Item(QStringLiteral("Nm"), kTkCols[3].X, 4, kTkCols[3].W, kTkL);
    Item(QStringLiteral("Type"), kTkCols[4].X, 4, kTkCols[4].W, kTkL);
    Item(QStringLiteral("Unit"), kTkCols[5].X, 4, kTkCols[5].W, kTkC);
    Item(QStringLiteral("UrRit"), kTkCols[6].X, 4, kTkCols[6].W, kTkR);
    Item(QStringLiteral("SiRit"), kTkCols[7].X, 4, kTkCols[7].W, kTkR);
    Item(QStringLiteral("UrPrc"), kTkCols[8].X, 4, kTkCols[8].W, kTkR);
    Item(QStringLiteral("SiPrc"), kTkCols[9].X, 4, kTkCols[9].W, kTkR);
    Item(QStringLiteral("Profit"), kTkCols[10].X, 4, kTkCols[10].W, kTkR);
    // Shares the column of the profit and sits 16 below it, matching the two-line heading.
    Item(QStringLiteral("Ratio"), kTkCols[10].X, 20, kTkCols[10].W, kTkR);
    Item(QStringLiteral("Kari"), kTkCols[11].X, 4, kTkCols[11].W, kTkR);
    Item(QStringLiteral("Box"), kTkCols[12].X, 4, kTkCols[12].W, kTkC);
    // The ten special lines are created for all goods and left blank where they are not used. The
    // last starts at 38 + 9 * 13 = 155 and ends at 168, within the larger band height.
    for (int n = 0; n < 10; ++n) {
        const int y = kTkBand + n * 13;
        Item(QStringLiteral("SpNo%1").arg(n), kTkCols[2].X, y, 44, kTkR);
        Item(QStringLiteral("SpMark%1").arg(n), kTkCols[3].X - 2, y, 30, kTkL);
        // Spans the name and type columns less the 30 taken by the mark: from 266 with a width of
        // 250 + 150 - 30 = 370, ending at 636.
        Item(QStringLiteral("SpOtln%1").arg(n), kTkCols[3].X + 30, y, kTkCols[3].W + kTkCols[4].W - 30, kTkL);
        Item(QStringLiteral("SpPrc%1").arg(n), kTkCols[8].X, y, kTkCols[8].W, kTkR);
        Item(QStringLiteral("SpKari%1").arg(n), kTkCols[11].X, y, kTkCols[11].W, kTkR);
        Item(QStringLiteral("SpBox%1").arg(n), kTkCols[12].X, y, kTkCols[12].W, kTkC);
    }
    // The separator lies on the top edge, so it stays right whichever height the band has.
    MakeShape(qrbDetail, QStringLiteral("qshpLine"), TssQRShapeType::qrsHorLine, 16, 0, kTkWidth - 20, 1);
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool&) { DetailBeforePrint(); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        ++FIndex;
        MoreData = FIndex < Rows.size();
        // The height is set when the row is chosen, before its band is filled. It is set for both
        // kinds of row, so an ordinary row after a special one shrinks back to 38.
        if (MoreData)
            SizeBand96(qrbDetail, kTkWidth, Rows.at(FIndex).IS_USE_SPECIAL_PRC == 1 ? kTkBandSpecial : kTkBand);
    };
}

TFMQBPRTANKAKENTO::~TFMQBPRTANKAKENTO()
{
    DoDestroy();
    // The handler captures this and uses Rows and qrbDetail, so it is detached before the members
    // are destroyed.
    qrpBase->OnNeedData = nullptr;
}

// The fixed height of 13 equals the step between the special price lines, so they touch without
// overlapping.
TssQRLabel* TFMQBPRTANKAKENTO::Item(const QString& Name, int X, int Y, int W, TAlignment A)
{
    TssQRLabel* l = MakeLabel(qrbDetail, QStringLiteral("qla") + Name, QString(), X, Y, W, 13, 8, A);
    Items.insert(Name, l);
    return l;
}

// The kind is tested before the rate, so a rate passed for untaxed goods is ignored. For the other
// kinds a negative rate means that none was found and prints "*"; 1000 prints "10.0 %".
QString TFMQBPRTANKAKENTO::RateText(int Kazei, int Rate)
{
    if (Kazei == 0)
        return QStringLiteral("非課税");
    if (Kazei == 2)
        return QStringLiteral("不課税");
    if (Rate < 0)
        return QStringLiteral("*");
    return FormatFloat(QStringLiteral("0.0"), Rate / 100.0) + QStringLiteral(" %");
}

QString TFMQBPRTANKAKENTO::PriceText(Currency Price, int Keta)
{
    return FormatFloat(TkPattern(Keta), Price.ToDouble());
}

// Works out the profit and its ratio to the selling price with the tax taken out on both sides.
// PurchaseRate is in percent, not hundredths, and only counts when the sale is taxed, IS_UTIZEI is
// 1 and the purchase is taxed too.
void TFMQBPRTANKAKENTO::Profit(const TTankaKento_Rec& R, Currency PurchaseRate, QString& ProfitText, QString& RatioText)
{
    Currency profit, base;
    bool ratioZero = false;
    // Here the NUKI prices can be used as they are: a sale at 1000 and a purchase at 800 give a
    // profit of 200 and a ratio of "20.0 %".
    if (R.KND_UR_KAZEI != 1 || R.IS_UTIZEI != 1) {
        profit = R.UR_NUKI_PRC[0] - R.SI_NUKI_PRC;
        base = R.UR_NUKI_PRC[0];
    } else if (R.UR_KOMI_PRC1 != Currency()) {
        // The sale's tax is subtracted as a stored amount, while the purchase's tax is removed by
        // its rate. With 1100 less 100 the net sale is 1000; a purchase at 880 and 10 percent
        // gives 880 * 100 / 110 = 800, so the profit is 200.
        const Currency net = R.UR_KOMI_PRC1 - R.UR_PRC_CMTX;
        if (R.KND_SI_KAZEI != 1)
            profit = net - R.SI_NUKI_PRC;
        else
            profit = net - Currency(R.SI_KOMI_PRC.ToDouble() * 100.0 / (100.0 + PurchaseRate.ToDouble()));
        base = net;
    } else {
        // Without a selling price the whole purchase price is the loss, and there is nothing to
        // relate a ratio to.
        profit = -R.SI_NUKI_PRC;
        ratioZero = true;
    }
    // The finer of the two prices decides the decimals, so a purchase price with two decimals is
    // not rounded away by a selling price with none.
    ProfitText = PriceText(profit, std::max(R.UR_PRICE_KETA, R.SI_PRICE_KETA));
    // Also catches a zero selling price from the first branch and a net price of zero, either of
    // which would mean a division by zero below. The text is a bare "0" without a percent sign.
    if (ratioZero || base == Currency()) {
        RatioText = QStringLiteral("0");
        return;
    }
    // Position -2 rounds at the second decimal and leaves one: 250 of 750 is 33.333 and prints
    // "33.3 %".
    const double ratio = RoundOff(-2, profit.ToDouble() * 100.0 / base.ToDouble());
    RatioText = QString::asprintf("%.1f", ratio) + QStringLiteral(" %");
}

// Applies the percentage Hiritsu to the price and rounds it to the goods' decimals. Hasuu 1 rounds
// to the nearest, 2 rounds up and any other value rounds down.
QString TFMQBPRTANKAKENTO::Provisional(Currency Price, int Keta, Currency Hiritsu, int Hasuu)
{
    const double v = (Price * Hiritsu / Currency(100)).ToDouble();
    // The position names the first decimal to be dropped: no decimals give -1, two give -3. For
    // 1234 at 85 percent, 1048.9 becomes 1049 with Hasuu 1 or 2 and 1048 otherwise.
    const int pos = -(std::clamp(Keta, 0, 4) + 1);
    const double r = Hasuu == 1 ? RoundOff(pos, v) : Hasuu == 2 ? RoundUp(pos, v) : RoundDown(pos, v);
    QString t = FormatFloat(TkPattern(Keta), r);
    // Long figures lose their separators: "1,234,567.8900" has 14 characters and becomes
    // "1234567.8900" with 12, while "1,234,567.89" with 12 is left alone.
    if (t.size() >= 13)
        t.remove(QLatin1Char(','));
    return t;
}

void TFMQBPRTANKAKENTO::LoadRows(const TQBSqlText& Sql)
{
    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(Sql.Text);
    for (const auto& p : Sql.Params)
        q.ParamByName(p.first)->Value = p.second;
    q.Open();
    auto i = [&q](const QString& F) { return q.FieldByName(F)->GetAsInteger(); };
    auto s = [&q](const QString& F) { return q.FieldByName(F)->GetAsString(); };
    // Prices arrive as raw Currency integers scaled by 10,000, so 1250000 is 125.
    auto p = [&q](const QString& F) { return Currency::FromRaw(q.FieldByName(F)->GetAsLargeInt()); };
    for (; !q.Eof(); q.Next()) {
        TTankaKento_Rec r;
        r.GOODS_GR = i(QStringLiteral("GOODS_GR"));
        r.GOODS_CD = s(QStringLiteral("GOODS_CD"));
        r.GOODS_INI = s(QStringLiteral("GOODS_INI"));
        r.GOODS_NM = s(QStringLiteral("GOODS_NM"));
        r.GOODS_TYPE = s(QStringLiteral("GOODS_TYPE"));
        r.GOODS_UNIT = s(QStringLiteral("GOODS_UNIT"));
        r.UR_CMTX_NO = i(QStringLiteral("UR_CMTX_NO"));
        r.SI_CMTX_NO = i(QStringLiteral("SI_CMTX_NO"));
        r.IS_USE_UR_CMTX_NO = i(QStringLiteral("IS_USE_UR_CMTX_NO"));
        r.IS_USE_SI_CMTX_NO = i(QStringLiteral("IS_USE_SI_CMTX_NO"));
        r.UR_FIX_CMTX_RIT = i(QStringLiteral("UR_FIX_CMTX_RIT"));
        r.SI_FIX_CMTX_RIT = i(QStringLiteral("SI_FIX_CMTX_RIT"));
        // The columns are numbered from 1 and the arrays from 0. Index 0 is the ordinary selling
        // price as well as the first special line.
        for (int n = 0; n < 10; ++n) {
            r.UR_NUKI_PRC[n] = p(QStringLiteral("UR_NUKI_PRC%1").arg(n + 1));
            r.SPECIAL_PRC_OTLN[n] = s(QStringLiteral("SPECIAL_PRC_OTLN%1").arg(n + 1));
        }
        r.SI_NUKI_PRC = p(QStringLiteral("SI_NUKI_PRC"));
        r.SI_KOMI_PRC = p(QStringLiteral("SI_KOMI_PRC"));
        r.UR_KOMI_PRC1 = p(QStringLiteral("UR_KOMI_PRC1"));
        r.UR_PRC_CMTX = p(QStringLiteral("UR_PRC_CMTX"));
        r.IS_USE_SPECIAL_PRC = i(QStringLiteral("IS_USE_SPECIAL_PRC"));
        r.KND_UR_KAZEI = i(QStringLiteral("KND_UR_KAZEI"));
        r.KND_SI_KAZEI = i(QStringLiteral("KND_SI_KAZEI"));
        r.UR_PRICE_KETA = i(QStringLiteral("UR_PRICE_KETA"));
        r.SI_PRICE_KETA = i(QStringLiteral("SI_PRICE_KETA"));
        r.IS_UTIZEI = i(QStringLiteral("IS_UTIZEI"));
        Rows << r;
    }
    q.Close();
}

bool TFMQBPRTANKAKENTO::Execute(const TQBSqlText& sSetSQL)
{
    SetCaption(QStringLiteral("商品単価検討表"));
    qlaTitle->SetCaption(QStringLiteral("商 品 単 価 検 討 表"));
    SetReportTitle(QStringLiteral("商品単価検討表"));
    Items.value(QStringLiteral("Sort"))->SetCaption(FSortTitle);
    FUseGr = IsUseGoodsGr();
    ShowPrintable(Items.value(QStringLiteral("H0")), FUseGr);
    ShowPrintable(Items.value(QStringLiteral("Gr")), FUseGr);
    // The working date comes first and the system date is used only when none is set. Both are
    // yyyymmdd integers, the form handed to the tax lookup for each row.
    FToday = TLK_EXEINFO.WorkYmd > 0 ? TLK_EXEINFO.WorkYmd : QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt();
    LoadRows(sSetSQL);
    // Set after loading and again at the start of each run, because OnNeedData counts up from -1.
    FIndex = -1;
    return PrintReport();
}

void TFMQBPRTANKAKENTO::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // The base handler goes first; the cursor and the date caption set below then hold for the
    // run.
    FIndex = -1;
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
}

void TFMQBPRTANKAKENTO::DetailBeforePrint()
{
    if (FIndex < 0 || FIndex >= Rows.size())
        return;
    const TTankaKento_Rec& r = Rows.at(FIndex);
    // The name must have been registered by the constructor, since the label found is used without
    // a test.
    auto set = [this](const QString& N, const QString& T) { Items.value(N)->SetCaption(T); };
    set(QStringLiteral("Gr"), r.GOODS_GR == 999 ? QString() : QStringLiteral("%1").arg(r.GOODS_GR, 3, 10, QLatin1Char('0')));
    set(QStringLiteral("Cd"), r.GOODS_CD);
    set(QStringLiteral("Ini"), r.GOODS_INI);
    set(QStringLiteral("Nm"), r.GOODS_NM);
    set(QStringLiteral("Type"), r.GOODS_TYPE);
    set(QStringLiteral("Unit"), r.GOODS_UNIT);
    // The rates valid today (hundredths of a percent; -1 none).
    TDMQB_CmtxInfo cmtx(nullptr);
    cmtx.Refresh();
    // Finds the rate in three steps: goods that are not taxed give 0, goods without a tax number
    // use their fixed rate, and the others are looked up by number for FToday. A failed lookup
    // gives -1, which RateText prints as "*".
    auto rate = [&](int Kazei, int UseNo, int Fix, int No) {
        if (Kazei != 1)
            return 0;
        if (UseNo != 1)
            return Fix;
        int rit = 0;
        try {
            return cmtx.Check_GoodsCmtxNo_Ex(No, FToday, rit) ? rit : -1;
        } catch (const std::exception&) {
            return -1; // no tax table: printed as a number without a rate
        }
    };
    const int urRit = rate(r.KND_UR_KAZEI, r.IS_USE_UR_CMTX_NO, r.UR_FIX_CMTX_RIT, r.UR_CMTX_NO);
    const int siRit = rate(r.KND_SI_KAZEI, r.IS_USE_SI_CMTX_NO, r.SI_FIX_CMTX_RIT, r.SI_CMTX_NO);
    set(QStringLiteral("UrRit"), RateText(r.KND_UR_KAZEI, urRit));
    set(QStringLiteral("SiRit"), RateText(r.KND_SI_KAZEI, siRit));
    // The printed price follows IS_UTIZEI alone, for the sale here and the purchase below. The
    // provisional price starts from the same value.
    const Currency urPrc = r.IS_UTIZEI == 1 ? r.UR_KOMI_PRC1 : r.UR_NUKI_PRC[0];
    const Currency siPrc = r.IS_UTIZEI == 1 ? r.SI_KOMI_PRC : r.SI_NUKI_PRC;
    set(QStringLiteral("UrPrc"), PriceText(urPrc, r.UR_PRICE_KETA));
    set(QStringLiteral("SiPrc"), PriceText(siPrc, r.SI_PRICE_KETA));
    QString profit, ratio;
    // A rate of -1 is raised to 0, so a purchase without a known rate keeps its full price in the
    // division. The hundredths are then turned into percent: 1000 becomes 10.
    Profit(r, Currency(std::max(siRit, 0)) / Currency(100), profit, ratio);
    set(QStringLiteral("Profit"), profit);
    // The brackets belong to the column's heading; the figure prints bare.
    set(QStringLiteral("Ratio"), ratio);
    set(QStringLiteral("Kari"), FOnKariTanka ? Provisional(urPrc, r.UR_PRICE_KETA, FHiritsu, FHasuu) : QString());
    set(QStringLiteral("Box"), QStringLiteral("（　　　　　　　）"));
    // Both cases write all the special labels. The blanks for ordinary goods are needed because
    // the same labels still hold the texts of the row before.
    const bool sp = r.IS_USE_SPECIAL_PRC == 1;
    for (int n = 0; n < 10; ++n) {
        set(QStringLiteral("SpNo%1").arg(n), sp ? QString::number(n + 1) : QString());
        set(QStringLiteral("SpMark%1").arg(n), sp ? QStringLiteral("（　）") : QString());
        set(QStringLiteral("SpOtln%1").arg(n), sp ? r.SPECIAL_PRC_OTLN[n] : QString());
        set(QStringLiteral("SpPrc%1").arg(n), sp ? PriceText(r.UR_NUKI_PRC[n], r.UR_PRICE_KETA) : QString());
        set(QStringLiteral("SpKari%1").arg(n),
            sp && FOnKariTanka ? Provisional(r.UR_NUKI_PRC[n], r.UR_PRICE_KETA, FHiritsu, FHasuu) : QString());
        set(QStringLiteral("SpBox%1").arg(n), sp ? QStringLiteral("（　　　　　　　）") : QString());
    }
}
