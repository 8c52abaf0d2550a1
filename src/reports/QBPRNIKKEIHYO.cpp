/*
 * Prints one page per day to print: a day band with that day's figures, then a month band with the
 * sums up to it. Execute gets the day list from the slip-inquiry module, makes sure at least one
 * day is to be printed and starts the print run. qrpBaseBeforePrint then rewinds the walk, and
 * qrpBaseNeedData fills the single detail band twice per day, using the parity of iCnt to tell day
 * from month. iRec, recDay and recMon carry the walk between those calls, so a day must be added
 * to recMon exactly once and before the next record is read. The static text functions turn a
 * record into rows of strings, which SetLabels copies cell by cell into the labels made by the
 * constructor.
 */
#include "reports/QBPRNIKKEIHYO.h"

#include "core/TDMQB_MASTER.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssRound.h"
#include "util/ssWareki.h"

#include <QDate>

namespace {

// Design sizes in pixels at 96 per inch: header 41.0 mm, one detail band
// 99.7 mm, footer 15.9 mm of the 257 mm page, so that a day band and its
// month band fill a page.
constexpr int kNkWidth = 1376;
constexpr int kNkHeadH = 155;
// The heights add up to 155 + 2 x 377 + 60 = 969 pixels, while 257 mm is about 971 at 96 per inch.
// Even a few pixels more per band would no longer let both bands of a day fit on one page.
constexpr int kNkBandH = 377;
constexpr int kNkFootH = 60;
// One half of a band: its top, the caption rows and the figure rows.
constexpr int kNkHalfTop[2] = {4, 190};
// The ninth money row is the tightest fit: in the upper half it ends at 4 + 50 + 8 x 15 + 14 =
// 188, just above the lower half's top at 190. In the lower half it ends at 374 of the band's 377.
constexpr int kNkRowH = 15;
constexpr int kNkRowsTop = 50;
// Columns: row caption, then three count/amount pairs, gross profit, the
// money block's caption, count and amount.
constexpr int kNkCapX = 66, kNkCapW = 110;
// Each pair is 180 wide and repeats every 190: count 184 to 240, amount 244 to 364, next pair from
// 374.
constexpr int kNkCntX[3] = {184, 374, 564};
constexpr int kNkCntW = 56;
constexpr int kNkGakX[3] = {244, 434, 624};
constexpr int kNkGakW = 120;
constexpr int kNkAraX = 770, kNkAraW = 130;
constexpr int kNkMonCapX = 930, kNkMonCapW = 84;
constexpr int kNkMonCntX = 1018, kNkMonCntW = 56;
constexpr int kNkMonGakX = 1078, kNkMonGakW = 130;

constexpr TAlignment kNkL = TAlignment::taLeftJustify;
constexpr TAlignment kNkC = TAlignment::taCenter;
constexpr TAlignment kNkR = TAlignment::taRightJustify;

// Whole numbers with thousands separators, so 1234567 gives "1,234,567" and zero gives "0" rather
// than a blank.
QString NkNum(double V)
{
    return FormatFloat(QStringLiteral("#,0"), V);
}

QString NkNum(Currency V)
{
    return NkNum(V.ToDouble());
}

QString NkNum(int V)
{
    // The cast selects the double overload; passing V as it is would call this same function
    // without end.
    return NkNum(double(V));
}

// One goods group of a day record in row order: the proper line kind,
// discounts, returns, charges (count and amount each), outside tax, all
// lines, inside tax, slips.
struct TNkGoods {
    int Cnt[4];
    Currency Gak[4];
    Currency Cmtx;
    int TtlCnt;
    Currency TtlGak;
    Currency Uti;
    int Den;
};

// Pastes the prefix P and line kind S into field names: (R, Ucs, Ur) reads R.Ucs_Ur_Cnt,
// R.Ucs_Ne_Cnt and so on. The initializer is positional, so its order must follow the members of
// TNkGoods, and the order of the first four entries is also the order of the printed rows.
#define QB_NK_GOODS(R, P, S)                                                                                           \
    TNkGoods{{R.P##_##S##_Cnt, R.P##_Ne_Cnt, R.P##_Mo_Cnt, R.P##_Cost_Cnt},                                          \
             {R.P##_##S##_Gak, R.P##_Ne_Gak, R.P##_Mo_Gak, R.P##_Cost_Gak},                                          \
             R.P##_Cmtx_Gak,                                                                                           \
             R.P##_Ttl_Cnt,                                                                                            \
             R.P##_Ttl_Gak,                                                                                            \
             R.P##_Uti_Cmtx_Gak,                                                                                       \
             R.P##_Den_Cnt}

// Expands to eight count and amount pairs for a TPair array. Their order must match the first
// eight entries of kNkMoneyCaps, because captions and figures meet only by row index.
#define QB_NK_MONEY(R, P)                                                                                              \
    {{R.P##_Cas_Cnt, R.P##_Cas_Gak},     {R.P##_Touza_Cnt, R.P##_Touza_Gak}, {R.P##_Futu_Cnt, R.P##_Futu_Gak},         \
     {R.P##_Yubin_Cnt, R.P##_Yubin_Gak}, {R.P##_Tyotiku_Cnt, R.P##_Tyotiku_Gak},                                        \
     {R.P##_Drf_Cnt, R.P##_Drf_Gak},     {R.P##_Densai_Cnt, R.P##_Densai_Gak}, {R.P##_Else_Cnt, R.P##_Else_Gak}}

// Entry 0 is not used, since the first row's caption differs between sales and purchases and comes
// from rowCap0 in the constructor.
const char* const kNkRowCaps[8] = {"", "値　　引", "返　　品", "諸　　掛", "消費税等", "合　　計", "（内､消費税等）", "伝票枚数"};
// First index 0 is receipts and 1 is payments, the same half numbering as in qlblMoney. The ninth
// caption belongs to the sum that MoneyTexts appends.
const char* const kNkMoneyCaps[2][9] = {
    {"現　　金", "当座預金", "普通預金", "貯　　金", "貯蓄・他", "受取手形", "電債受入", "そ の 他", "合　　計"},
    {"現　　金", "当座預金", "普通預金", "貯　　金", "貯蓄・他", "支払手形", "電債振出", "そ の 他", "合　　計"}};

} // namespace

TFMQBPRNIKKEIHYO::TFMQBPRNIKKEIHYO(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBPRNIKKEIHYO"));
    SizeBand96(PageHeaderBand1, kNkWidth, kNkHeadH);
    SizeBand96(PageFooterBand1, kNkWidth, kNkFootH);
    // The frame runs from under the heading over both bands.
    PlaceAt96(ssQRShape1, 56, kNkHeadH - 6, 1280, 2 * kNkBandH + 8);
    TssQRBand* h = PageHeaderBand1;
    qlblNmClass = MakeLabel(h, QStringLiteral("qlblNmClass"), QString(), 66, 100, 260, 14, 9, kNkL);
    qlblCdClass = MakeLabel(h, QStringLiteral("qlblCdClass"), QString(), 330, 100, 50, 14, 9, kNkL);
    qlblTanto = MakeLabel(h, QStringLiteral("qlblTanto"), QString(), 66, 119, 300, 14, 9, kNkL);
    qlblKikan = MakeLabel(h, QStringLiteral("qlblKikan"), QString(), 541, 136, 294, 14, 10, kNkC);
    // The line between the day band and the month band lies on the report.
    qshpKugiri = MakeShape(qrpBase, QStringLiteral("qshpKugiri"), TssQRShapeType::qrsHorLine, 56, kNkHeadH + kNkBandH,
                           1280, 1);

    // One detail band serves as both day and month band; the captions left empty here are filled
    // again before each printing of it.
    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kNkWidth, kNkBandH);
    TssQRBand* d = qrbDetail;
    qlblDTitle = MakeLabel(d, QStringLiteral("qlblDTitle"), QString(), 66, kNkHalfTop[0], 90, 18, 12, kNkL);
    qlblEndDate = MakeLabel(d, QStringLiteral("qlblEndDate"), QString(), 160, kNkHalfTop[0] + 3, 200, 14, 9, kNkL);
    const char* const halfTitle[2] = {"売　　　　　　　　　　　　上", "仕　　　　　　　　　　　　入"};
    const char* const credit[2] = {"掛　　売　　上", "掛　　仕　　入"};
    const char* const moneyTitle[2] = {"入　　　　　金", "支　　　　　払"};
    const char* const rowCap0[2] = {"売　　上", "仕　　入"};
    for (int half = 0; half < 2; ++half) {
        const int top = kNkHalfTop[half];
        const QString hs = QString::number(half);
        MakeLabel(d, QStringLiteral("qlblHalf") + hs, QString::fromUtf8(halfTitle[half]), kNkCntX[0], top, 560, 18, 12,
                  kNkC);
        MakeLabel(d, QStringLiteral("qlblMoneyTitle") + hs, QString::fromUtf8(moneyTitle[half]), kNkMonCapX, top, 278,
                  18, 12, kNkC);
        const QString pairs[3] = {QStringLiteral("現　　 　　金"), QString::fromUtf8(credit[half]),
                                  QStringLiteral("合　　 　　計")};
        for (int p = 0; p < 3; ++p) {
            // The heading spans its count and amount columns: 244 + 120 - 184 = 180 pixels for the
            // first pair.
            MakeLabel(d, QStringLiteral("qlblPair%1_%2").arg(half).arg(p), pairs[p], kNkCntX[p], top + 20,
                      kNkGakX[p] + kNkGakW - kNkCntX[p], 14, 9, kNkC);
            MakeLabel(d, QStringLiteral("qlblCntCap%1_%2").arg(half).arg(p), QStringLiteral("件　数"), kNkCntX[p],
                      top + 35, kNkCntW, 14, 9, kNkC);
            MakeLabel(d, QStringLiteral("qlblGakCap%1_%2").arg(half).arg(p), QStringLiteral("金　額"), kNkGakX[p],
                      top + 35, kNkGakW, 14, 9, kNkC);
        }
        MakeLabel(d, QStringLiteral("qlblMonCnt") + hs, QStringLiteral("件　数"), kNkMonCntX, top + 35, kNkMonCntW, 14,
                  9, kNkC);
        MakeLabel(d, QStringLiteral("qlblMonGak") + hs, QStringLiteral("金　額"), kNkMonGakX, top + 35, kNkMonGakW, 14,
                  9, kNkC);
        MakeShape(d, QStringLiteral("qshpCap") + hs, TssQRShapeType::qrsHorLine, 60, top + kNkRowsTop - 2, 1150, 1);
        for (int r = 0; r < 8; ++r) {
            const int y = top + kNkRowsTop + r * kNkRowH;
            const QString cap = r == 0 ? QString::fromUtf8(rowCap0[half]) : QString::fromUtf8(kNkRowCaps[r]);
            MakeLabel(d, QStringLiteral("qlblRow%1_%2").arg(half).arg(r), cap, kNkCapX, y, kNkCapW, 14, 9, kNkL);
            // Even cells are counts and odd cells amounts, with c / 2 as the pair. Cell 3, for
            // example, is the credit amount at kNkGakX[1] = 434. HalfTexts returns its cells in
            // this same order.
            for (int c = 0; c < 6; ++c) {
                const int x = c % 2 == 0 ? kNkCntX[c / 2] : kNkGakX[c / 2];
                const int w = c % 2 == 0 ? kNkCntW : kNkGakW;
                qlblFig[half][r][c] =
                    MakeLabel(d, QStringLiteral("qlblFig%1_%2_%3").arg(half).arg(r).arg(c), QString(), x, y, w, 14, 9, kNkR);
            }
        }
        // Nine rows against the eight on the left: eight means of payment and their total.
        for (int r = 0; r < 9; ++r) {
            const int y = top + kNkRowsTop + r * kNkRowH;
            MakeLabel(d, QStringLiteral("qlblMonRow%1_%2").arg(half).arg(r), QString::fromUtf8(kNkMoneyCaps[half][r]),
                      kNkMonCapX, y, kNkMonCapW, 14, 9, kNkL);
            qlblMoney[half][r][0] = MakeLabel(d, QStringLiteral("qlblMon%1_%2_0").arg(half).arg(r), QString(),
                                              kNkMonCntX, y, kNkMonCntW, 14, 9, kNkR);
            qlblMoney[half][r][1] = MakeLabel(d, QStringLiteral("qlblMon%1_%2_1").arg(half).arg(r), QString(),
                                              kNkMonGakX, y, kNkMonGakW, 14, 9, kNkR);
        }
    }
    // The gross-profit column of the upper half.
    const int top = kNkHalfTop[0];
    MakeLabel(d, QStringLiteral("qlblAraCap"), QStringLiteral("粗 利 益 額"), kNkAraX, top + 20, kNkAraW, 14, 9, kNkC);
    MakeLabel(d, QStringLiteral("qlblRitCap"), QStringLiteral("（粗 利 益 率）"), kNkAraX, top + 35, kNkAraW, 14, 9,
              kNkC);
    // Profit and rate stand level with the last two of the eight figure rows, at y 144 and 159.
    qlblAraGak = MakeLabel(d, QStringLiteral("qlblAraGak"), QString(), kNkAraX, top + kNkRowsTop + 6 * kNkRowH,
                           kNkAraW, 14, 9, kNkR);
    const int ritY = top + kNkRowsTop + 7 * kNkRowH;
    MakeLabel(d, QStringLiteral("qlblRitOpen"), QStringLiteral("("), kNkAraX + 52, ritY, 10, 14, 9, kNkL);
    qlblAraRit = MakeLabel(d, QStringLiteral("qlblAraRit"), QString(), kNkAraX + 60, ritY, 46, 14, 9, kNkR);
    MakeLabel(d, QStringLiteral("qlblRitClose"), QStringLiteral("%)"), kNkAraX + 108, ritY, 22, 14, 9, kNkL);

    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { qrpBaseNeedData(MoreData); };
    // A preview is for looking only: printing is a run of its own, after
    // which the caller marks the slips.
    qrpBase->PreviewOptions.PrintBtn = false;
    qrpBase->PreviewOptions.PrintSetupBtn = false;
    qrpBase->PreviewOptions.LoadBtn = false;
    qrpBase->PreviewOptions.SaveBtn = false;
}

TFMQBPRNIKKEIHYO::~TFMQBPRNIKKEIHYO()
{
    DoDestroy();
    // The handler captures this, so it is detached before the object goes away.
    qrpBase->OnNeedData = nullptr;
}

// Net sales are the cash and credit sales, discount and return amounts added together, so
// discounts and returns lower the net only when they are stored as negative amounts. Charges and
// tax stay out of it. A profit of 1,234 on net sales of 10,000 is 12.34 percent and gives "12.3".
QString TFMQBPRNIKKEIHYO::ArariRitText(const TDay_Rec& R)
{
    const Currency net =
        R.Ucs_Ur_Gak + R.Ucs_Ne_Gak + R.Ucs_Mo_Gak + R.Urk_Ur_Gak + R.Urk_Ne_Gak + R.Urk_Mo_Gak;
    // Keeps the division below from dividing by zero, for instance on a day with purchases only.
    if (net == Currency())
        return QStringLiteral("0.0");
    const double rate = RoundOff(-2, R.Ara_Gak.ToDouble() * 100.0 / net.ToDouble());
    // A tiny loss can round to negative zero, which would print as "-0.0"; the comparison treats
    // it as equal to zero and puts a plain 0.0 in its place.
    return QString::number(rate == 0.0 ? 0.0 : rate, 'f', 1);
}

// g[0] is the cash group and g[1] the credit group; the last two cells of a row are their sum, so
// 3 cash and 5 credit lines give "8". Each row must have six cells and the list eight rows,
// because SetLabels reads them by fixed index.
QList<QStringList> TFMQBPRNIKKEIHYO::HalfTexts(const TDay_Rec& R, bool Sales)
{
    const TNkGoods g[2] = {Sales ? QB_NK_GOODS(R, Ucs, Ur) : QB_NK_GOODS(R, Scs, Si),
                           Sales ? QB_NK_GOODS(R, Urk, Ur) : QB_NK_GOODS(R, Kak, Si)};
    QList<QStringList> rows;
    for (int k = 0; k < 4; ++k) {
        QStringList row;
        for (int i = 0; i < 2; ++i)
            row << NkNum(g[i].Cnt[k]) << NkNum(g[i].Gak[k]);
        row << NkNum(g[0].Cnt[k] + g[1].Cnt[k]) << NkNum(g[0].Gak[k] + g[1].Gak[k]);
        rows << row;
    }
    rows << QStringList{QString(), NkNum(g[0].Cmtx), QString(), NkNum(g[1].Cmtx), QString(), NkNum(g[0].Cmtx + g[1].Cmtx)};
    // The totals come from the record's own total fields and are not added up from the rows above.
    rows << QStringList{NkNum(g[0].TtlCnt), NkNum(g[0].TtlGak), NkNum(g[1].TtlCnt),
                        NkNum(g[1].TtlGak), NkNum(g[0].TtlCnt + g[1].TtlCnt), NkNum(g[0].TtlGak + g[1].TtlGak)};
    rows << QStringList{QString(), NkNum(g[0].Uti), QString(), NkNum(g[1].Uti), QString(), NkNum(g[0].Uti + g[1].Uti)};
    rows << QStringList{NkNum(g[0].Den), QString(), NkNum(g[1].Den), QString(), NkNum(g[0].Den + g[1].Den), QString()};
    return rows;
}

// Unlike the goods total, the ninth row is summed here from the eight pairs.
QList<QStringList> TFMQBPRNIKKEIHYO::MoneyTexts(const TDay_Rec& R, bool Sales)
{
    struct TPair {
        int Cnt;
        Currency Gak;
    };
    const TPair nyu[8] = QB_NK_MONEY(R, Nyu);
    const TPair sih[8] = QB_NK_MONEY(R, Sih);
    const TPair* m = Sales ? nyu : sih;
    QList<QStringList> rows;
    int cnt = 0;
    Currency gak;
    for (int i = 0; i < 8; ++i) {
        rows << QStringList{NkNum(m[i].Cnt), NkNum(m[i].Gak)};
        cnt += m[i].Cnt;
        gak += m[i].Gak;
    }
    rows << QStringList{NkNum(cnt), NkNum(gak)};
    return rows;
}

// Also true without a list, so callers need no null test of their own.
bool TFMQBPRNIKKEIHYO::AtEnd() const
{
    return !lstDay || iRec >= lstDay->size();
}

// Requires AtEnd() to be false. recDay is a copy and keeps the last day read after iRec has moved
// past the end.
void TFMQBPRNIKKEIHYO::ReadRec()
{
    recDay = lstDay->at(iRec);
}

// lstDay is read throughout the print run, so the list it points to must stay alive until
// PrintReport returns.
Word TFMQBPRNIKKEIHYO::Execute(const QString& Lk_Title, const TLK_APIPDT& pLK_APIPDT, TFMQBSTSLIP* LK_FMQBSTSLIP)
{
    DoCreate();
    stTitle = Lk_Title;
    LK_APIPDT = pLK_APIPDT;
    FMQBSTSLIP = LK_FMQBSTSLIP;
    // Success is assumed up front; a cancel during the run changes it to 3 through
    // qrpBaseCancelPrint.
    wKey = 13;
    lstDay = nullptr;
    if (!FMQBSTSLIP)
        return 121;
    if (MenuString().isEmpty())
        SetMenuString(FMQBSTSLIP->MenuString());
    FMQBSTSLIP->ExecuteNikeihyo(LK_APIPDT, lstDay);
    // Only looks for a day to print. The position found is not kept for the run:
    // qrpBaseBeforePrint goes back to record 0 so that the days passed over here still reach the
    // month sums.
    iRec = 0;
    while (!AtEnd() && lstDay->at(iRec).Is_Prt == 0)
        ++iRec;
    if (AtEnd())
        return 121;
    SetReportTitle(stTitle);
    SetCaption(stTitle);
    if (!PrintReport())
        wKey = 3;
    return wKey;
}

// Splits a yyyymmdd number: 20240315 gives 2024, 3 and 15. A number that is no real date, such as
// 0, gives an empty text and is not converted.
QString TFMQBPRNIKKEIHYO::DayText() const
{
    const int ymd = recDay.Proc_YMD;
    if (!QDate(ymd / 10000, ymd / 100 % 100, ymd % 100).isValid())
        return QString();
    return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日分\""), YmdToDate(ymd));
}

// Compares the processing month Proc_YM, not the month within Proc_YMD. A second call for the same
// day changes nothing, so it can be called freely before adding. The sums rely on the days of a
// month standing together in the list, as any change of month starts again from zero.
void TFMQBPRNIKKEIHYO::CheckMonth()
{
    if (recDay.Proc_YM != iProcYM) {
        iProcYM = recDay.Proc_YM;
        recMon = TDay_Rec();
    }
}

// Adds without any check for repeats, so a second call for the same day would count it twice.
void TFMQBPRNIKKEIHYO::AddDayToMonth()
{
    AddDayRec(recMon, recDay);
}

// Stops with the next day to print loaded in recDay but not yet added; its month band does that.
// With days 1 and 2 unprinted and day 3 printed, it leaves iRec at 2 and recMon holding days 1 and
// 2.
void TFMQBPRNIKKEIHYO::SkipUnprinted()
{
    while (recDay.Is_Prt == 0) {
        CheckMonth();
        AddDayToMonth();
        ++iRec;
        // When no printed day follows, iRec stays at the list size and recDay holds the last
        // unprinted day. AtEnd() then keeps qrpBaseNeedData from showing it.
        if (AtEnd())
            break;
        ReadRec();
        CheckMonth();
    }
}

void TFMQBPRNIKKEIHYO::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    const int work = TLK_EXEINFO.WorkYmd;
    qlaDate->SetCaption(QDate(work / 10000, work / 100 % 100, work % 100).isValid()
                            ? FormatWareki(QStringLiteral("ze\"年\"zm\"月\"zd\"日\""), YmdToDate(work))
                            : QString());
    // Clears what an earlier run or the search in Execute left behind; leftover sums in recMon
    // would otherwise enter the first month band.
    iCnt = iRec = iProcYM = 0;
    recMon = TDay_Rec();
    if (AtEnd())
        return;
    ReadRec();
    iProcYM = recDay.Proc_YM;
    // Days before the first printed day still count in its month band.
    SkipUnprinted();
    // Puts the first printed day into the page heading before any detail band is filled.
    qlblKikan->SetCaption(DayText());
}

// iRec moves only in the month step, so both bands of a day see the same recDay. With one day to
// print, the first call fills the day band, the second the month band, and the third finds the end
// with iCnt at 2 and stops.
void TFMQBPRNIKKEIHYO::qrpBaseNeedData(bool& MoreData)
{
    MoreData = true;
    if (AtEnd() && iCnt % 2 == 0) {
        MoreData = false;
        return;
    }
    if (iCnt % 2 == 0) {
        qlblDTitle->SetCaption(QStringLiteral("日　計"));
        SetDayLabels();
    } else {
        qlblDTitle->SetCaption(QStringLiteral("月　計"));
        // The order matters: clear on a new month, add the day, then set the captions, which still
        // need this day's date from recDay. Only after that may the next record replace it.
        CheckMonth();
        AddDayToMonth();
        SetMonthLabels();
        ++iRec;
        if (!AtEnd()) {
            // Reads ahead to the next printed day now, so that the following call can tell at once
            // whether another page is due.
            ReadRec();
            CheckMonth();
            SkipUnprinted();
        }
    }
    ++iCnt;
}

void TFMQBPRNIKKEIHYO::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_011::qrpBaseCancelPrint(Sender);
    // Makes Execute return 3 even if PrintReport itself reports success.
    wKey = 3;
}

void TFMQBPRNIKKEIHYO::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_011::PageHeaderBand1BeforePrint(Sender, PrintBand);
    qlaTitle->SetCaption(stTitle);
    // A code of -1 leaves the department captions blank. Otherwise the code is padded to three
    // digits, so 7 prints as "(007)".
    if (LK_APIPDT.Clss_CD == -1) {
        qlblNmClass->SetCaption(QString());
        qlblCdClass->SetCaption(QString());
    } else {
        QString name;
        if (DMQB_MASTER && DMQB_MASTER->GetName_CLSSMSTR(LK_APIPDT.Clss_CD, name, true)) {
            qlblNmClass->SetCaption(QStringLiteral("部門 : %1").arg(name));
            qlblCdClass->SetCaption(QString::asprintf("(%.3d)", LK_APIPDT.Clss_CD));
        }
    }
    const QString user = QBFixedText(LK_APIPDT.User_ID);
    qlblTanto->SetCaption(user.isEmpty() ? QString() : QStringLiteral("担当者：") + user);
}

// Serves both bands and rewrites every figure label, so nothing of the previous band stays
// visible. Half 0 is sales with receipts, half 1 purchases with payments.
void TFMQBPRNIKKEIHYO::SetLabels(const TDay_Rec& R)
{
    for (int half = 0; half < 2; ++half) {
        const QList<QStringList> rows = HalfTexts(R, half == 0);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c)
                qlblFig[half][r][c]->SetCaption(rows.at(r).at(c));
        const QList<QStringList> money = MoneyTexts(R, half == 0);
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 2; ++c)
                qlblMoney[half][r][c]->SetCaption(money.at(r).at(c));
    }
    qlblAraGak->SetCaption(NkNum(R.Ara_Gak));
    // For the month band the rate comes from the summed record and is not a mean of daily rates:
    // 100 on 1,000 and 900 on 3,000 give 1,000 on 4,000, that is "25.0", not 20.0.
    qlblAraRit->SetCaption(ArariRitText(R));
}

void TFMQBPRNIKKEIHYO::SetDayLabels()
{
    qlblKikan->SetCaption(DayText());
    // The label is shared with the month band, whose "up to" date would otherwise remain on the
    // next day band.
    qlblEndDate->SetCaption(QString());
    SetLabels(recDay);
}

// Mixes two records: the closing date is that of recDay, the day just added, while the figures
// come from recMon.
void TFMQBPRNIKKEIHYO::SetMonthLabels()
{
    const int ymd = recDay.Proc_YMD;
    qlblEndDate->SetCaption(QDate(ymd / 10000, ymd / 100 % 100, ymd % 100).isValid()
                                ? FormatWareki(QStringLiteral("\"（\"zm\"月\"zd\"日まで）\""), YmdToDate(ymd))
                                : QString());
    SetLabels(recMon);
}
