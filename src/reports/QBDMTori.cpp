/*
 * Builds the figures of the report by trade class: it reads voucher lines already summed by the
 * database and spreads them over a table of days by columns. TDMTori::ReadRows runs the SQL from
 * LineSql and returns plain TRow records, which the QBTori functions then distribute in memory.
 * Two routes follow: CalcCategory fills fixed columns, while LayoutKindGrid, FillKindGrids and
 * CleanKindGrid, in that order, work on a grid whose columns come from ReadKindCols. The class
 * number Kbn, 1 to 10, steers both routes. The three query members are reused from call to call,
 * so the methods read out their rows and close the query before returning.
 */
#include "reports/QBDMTori.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace QBTori {

// Decides in LineSql which pair of voucher tables is read: classes 1 to 5 use the QB_UR tables,
// any other number the QB_SI tables.
bool IsSalesClass(int Kbn)
{
    return Kbn >= 1 && Kbn <= 5;
}

bool IsGoodsClass(int Kbn)
{
    return (Kbn >= 1 && Kbn <= 3) || (Kbn >= 6 && Kbn <= 8);
}

// Has to agree with CategoryColumn, which puts the same endings 10 and 20 into columns 3 and 4.
// FillKindGrids turns the sign by this test, ShownCategoryValue by those column numbers, so a type
// added in one place only would show different signs in the two layouts.
bool IsDiscountType(int TradeType)
{
    switch (TradeType) {
    case 110: case 120: case 210: case 220: case 510: case 520: case 610: case 620:
        return true;
    default:
        return false;
    }
}

// Classes 1 and 2 (and 6 and 7) share their trade types except for 290 and 690; ShiftCodes tells
// the shared ones apart. An unknown class gives an empty list, which LineSql would turn into "IN
// ()", so its callers must pass 1 to 10.
QList<int> TradeTypes(int Kbn)
{
    switch (Kbn) {
    case 1: return {201, 202, 203, 210, 220, 230};
    case 2: return {201, 202, 203, 210, 220, 230, 290};
    case 3: return {101, 102, 103, 110, 120, 130};
    case 4: return {401, 402};
    case 5: return {410, 411, 421, 422, 423, 424, 425};
    case 6: return {601, 602, 603, 610, 620, 630};
    case 7: return {601, 602, 603, 610, 620, 630, 690};
    case 8: return {501, 502, 503, 510, 520, 530};
    case 9: return {801, 802};
    case 10: return {810, 811, 821, 822, 823, 824, 826, 827, 828};
    default: return {};
    }
}

// The codes for 1 and 2, and for 6 and 7, do not overlap, so a line of a shared trade type is
// counted in one class of the pair and not in both.
QList<int> ShiftCodes(int Kbn)
{
    switch (Kbn) {
    case 1: return {1, 2, 4};
    case 2: case 7: return {0, 3};
    case 6: return {1, 2};
    default: return {};
    }
}

// Kbn counts from 1 and the table from 0, hence Kbn - 1. The two suffix tables below follow the
// same class order; a number outside 1 to 10 gives an empty string.
QString ClassCaption(int Kbn)
{
    static const char16_t* t[10] = {u"掛売上（外税納品時転嫁・内税)", u"掛売上（外税請求時転嫁)", u"現金売上",
                                    u"現金預金入金", u"現金預金入金以外", u"掛仕入（外税納品時転嫁・内税)",
                                    u"掛仕入（外税請求時転嫁)", u"現金仕入", u"現金預金支払", u"現金預金支払以外"};
    return Kbn >= 1 && Kbn <= 10 ? QString::fromUtf16(t[Kbn - 1]) : QString();
}

QString InquirySuffix(int Kbn)
{
    static const char16_t* t[10] = {u" [掛売上(外税納品時転嫁･内税)]", u" [掛売上(外税請求時転嫁)]", u"(現金売上)",
                                    u"(現金預金入金)", u"(現金預金入金以外)", u" [掛仕入(外税納品時転嫁･内税)]",
                                    u" [掛仕入(外税請求時転嫁)]", u"(現金仕入)", u"(現金預金支払)", u"(現金預金支払以外)"};
    return Kbn >= 1 && Kbn <= 10 ? QString::fromUtf16(t[Kbn - 1]) : QString();
}

QString ReportSuffix(int Kbn)
{
    static const char16_t* t[10] = {u"(掛売上)", u"(掛売上)", u"(現金売上)", u"(現金預金入金)", u"(現金預金入金以外)",
                                    u"(掛仕入)", u"(掛仕入)", u"(現金仕入)", u"(現金預金支払)", u"(現金預金支払以外)"};
    return Kbn >= 1 && Kbn <= 10 ? QString::fromUtf16(t[Kbn - 1]) : QString();
}

QString ReportNote(int Kbn)
{
    switch (Kbn) {
    case 1: return QStringLiteral("●外税(納品時転嫁)と内税の掛売上");
    case 2: return QStringLiteral("●外税(請求時転嫁)の掛売上");
    case 6: return QStringLiteral("●外税(納品時転嫁)と内税の掛仕入");
    case 7: return QStringLiteral("●外税(請求時転嫁)の掛仕入");
    default: return QString();
    }
}

// CalcCategory sizes its rows with this number and then writes at the indexes from CategoryColumn
// and CategoryTaxColumn without a range check. It must therefore stay above the highest index
// those two return and equal the number of CategoryHeadings. Classes 4 and 9 have 12: cash, ten
// banks and the rest.
int CategoryColumns(int Kbn, bool PayFriTax)
{
    switch (Kbn) {
    case 1: case 2: case 3: case 6: case 7: case 8: return 7;
    case 4: case 9: return 12;
    case 5: return 10;
    case 10: return PayFriTax ? 12 : 11;
    default: return 0;
    }
}

QStringList CategoryHeadings(int Kbn, const QStringList& Banks, const QString& EmptyBank, bool PayFriTax)
{
    const QString tax = QStringLiteral("内消費税等");
    switch (Kbn) {
    case 1: case 3:
        return {QStringLiteral("売上１"), QStringLiteral("売上２"), QStringLiteral("売上３"), QStringLiteral("値引"),
                QStringLiteral("返品"), QStringLiteral("諸掛"), tax};
    case 2:
        return {QStringLiteral("売上１"), QStringLiteral("売上２"), QStringLiteral("売上３"), QStringLiteral("値引"),
                QStringLiteral("返品"), QStringLiteral("諸掛"), QStringLiteral("消費税等")};
    case 6: case 8:
        return {QStringLiteral("仕入１"), QStringLiteral("仕入２"), QStringLiteral("仕入３"), QStringLiteral("値引"),
                QStringLiteral("返品"), QStringLiteral("諸掛"), tax};
    case 7:
        return {QStringLiteral("仕入１"), QStringLiteral("仕入２"), QStringLiteral("仕入３"), QStringLiteral("値引"),
                QStringLiteral("返品"), QStringLiteral("諸掛"), QStringLiteral("消費税等")};
    case 4: case 9: {
        QStringList h{Kbn == 4 ? QStringLiteral("現金入金") : QStringLiteral("現金支払")};
        // The ten bank columns exist whatever the number of accounts, so that the last heading
        // stays at index 11, where CategoryColumn sends the remaining rows.
        for (int i = 0; i < 10; ++i)
            h << (i < Banks.size() ? Banks.at(i) : EmptyBank);
        h << QStringLiteral("その他");
        return h;
    }
    case 5:
        return {QStringLiteral("受取手形"), QStringLiteral("電債受入"), QStringLiteral("振込料"), tax,
                QStringLiteral("売上値引"), tax, QStringLiteral("売上割引"), tax, QStringLiteral("諸口"),
                QStringLiteral("相殺")};
    case 10:
        if (PayFriTax)
            return {QStringLiteral("支払手形"), QStringLiteral("電債振出"), QStringLiteral("振込料"), tax,
                    QStringLiteral("仕入値引"), tax, QStringLiteral("仕入割引"), tax, QStringLiteral("裏書手形"),
                    QStringLiteral("電債譲渡"), QStringLiteral("諸口"), QStringLiteral("相殺")};
        return {QStringLiteral("支払手形"), QStringLiteral("電債振出"), QStringLiteral("振込料"), QStringLiteral("仕入値引"),
                tax, QStringLiteral("仕入割引"), tax, QStringLiteral("裏書手形"), QStringLiteral("電債譲渡"),
                QStringLiteral("諸口"), QStringLiteral("相殺")};
    default:
        return {};
    }
}

// Goods classes go by the last two digits, so one table serves the 100, 200, 500 and 600 families:
// 210 and 610 both give 10 and land in column 3. The other classes go by the full type. PayFriTax
// must be the value given to CategoryColumns and CategoryHeadings, as class 10 shifts by one
// column behind the transfer fee.
int CategoryColumn(int Kbn, int TradeType, int Bank, const QList<int>& Banks, bool PayFriTax)
{
    if (IsGoodsClass(Kbn)) {
        if (TradeType / 100 < 1)
            return -1;
        switch (TradeType % 100) {
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 10: return 3;
        case 20: return 4;
        case 30: return 5;
        // Only classes 2 and 7 have tax as a trade type of its own (290, 690). In the other goods
        // classes column 6 is filled by CalcCategory from the tax of the lines.
        case 90: return (Kbn == 2 || Kbn == 7) ? 6 : -1;
        default: return -1;
        }
    }
    switch (TradeType) {
    case 401: return Kbn == 4 ? 0 : -1;
    case 801: return Kbn == 9 ? 0 : -1;
    case 402: case 802: {
        // Type 402 belongs to class 4 and 802 to class 9; a mixed pair, such as 402 in class 9,
        // has no column.
        if ((Kbn == 4) != (TradeType == 402) || (Kbn != 4 && Kbn != 9))
            return -1;
        const int n = std::min<int>(Banks.size(), 10);
        for (int i = 0; i < n; ++i)
            if (Banks.at(i) == Bank)
                return 1 + i;
        // Reached by a bank that is not in the list and also by the eleventh and later banks. With
        // three banks listed, the third one gives column 3, and an unknown one gives 11, leaving 4
        // to 10 empty.
        return 11;
    }
    default: break;
    }
    if (Kbn == 5) {
        switch (TradeType) {
        case 410: return 0;
        case 411: return 1;
        case 421: return 2;
        case 422: return 4;
        case 423: return 6;
        case 424: return 8;
        case 425: return 9;
        default: return -1;
        }
    }
    if (Kbn == 10) {
        if (PayFriTax) {
            switch (TradeType) {
            case 810: return 0;
            case 811: return 1;
            case 826: return 2;
            case 821: return 4;
            case 827: return 6;
            case 822: return 8;
            case 828: return 9;
            case 823: return 10;
            case 824: return 11;
            default: return -1;
            }
        }
        switch (TradeType) {
        case 810: return 0;
        case 811: return 1;
        case 826: return 2;
        case 821: return 3;
        case 827: return 5;
        case 822: return 7;
        case 828: return 8;
        case 823: return 9;
        case 824: return 10;
        default: return -1;
        }
    }
    return -1;
}

// Each result is the column directly behind the amount column of the same type, for instance 422
// with its amount in 4 and its tax in 5. Without PayFriTax, type 826 has no entry: its tax then
// shows in no cell, though CalcCategory still adds it to SumTax.
int CategoryTaxColumn(int Kbn, int TradeType, bool PayFriTax)
{
    if (Kbn == 5) {
        switch (TradeType) {
        case 421: return 3;
        case 422: return 5;
        case 423: return 7;
        default: return -1;
        }
    }
    if (Kbn == 10) {
        if (PayFriTax) {
            switch (TradeType) {
            case 826: return 3;
            case 821: return 5;
            case 827: return 7;
            default: return -1;
            }
        }
        switch (TradeType) {
        case 821: return 4;
        case 827: return 6;
        default: return -1;
        }
    }
    return -1;
}

QList<int> MakeDateTbl(int StYmd, int EdYmd)
{
    QList<int> t;
    // The yyyymmdd number is split by division: 20240421 gives 2024, 4 and 21. Zero or an
    // impossible date makes the QDate invalid, and the table stays empty.
    const QDate st(StYmd / 10000, StYmd / 100 % 100, StYmd % 100);
    const QDate ed(EdYmd / 10000, EdYmd / 100 % 100, EdYmd % 100);
    if (!st.isValid() || !ed.isValid() || ed < st)
        return t;
    // A processing month is at most a little over a calendar month.
    for (QDate d = st; d <= ed && t.size() < 400; d = d.addDays(1))
        t << d.year() * 10000 + d.month() * 100 + d.day();
    return t;
}

QList<int> MakeDateTbl(int YYYYMM)
{
    if (!DM_MOSINFO)
        return {};
    // The first of the calendar month, 202404 becoming 20240401, is the date that selects the
    // month record. The range itself comes from that record and need not start on the first.
    const int idx = DM_MOSINFO->DateToProcIdx(YYYYMM * 100 + 1);
    return MakeDateTbl(DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD")),
                       DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD")));
}

QString DayText(int Ymd, bool First)
{
    // Month and day with a blank for a leading zero, as the era formats
    // print them.
    const TDateTime d = YmdToDate(Ymd);
    if (First || Ymd % 100 == 1)
        return FormatWareki(QStringLiteral("zm\"/\"zd"), d);
    // Five characters match the width of "zm/zd", so the days stand under each other: " 4/21" is
    // followed by "   22".
    return FormatWareki(QStringLiteral("zd"), d).rightJustified(5, QLatin1Char(' '));
}

QString DayText(const QList<int>& DateTbl, int Index)
{
    if (Index < 0 || Index >= DateTbl.size())
        return QString();
    return DayText(DateTbl.at(Index), Index == 0);
}

// Rounding matters because a product such as 1.15 * 100 can come out just below 115 in binary, and
// cutting it off would give 114. The result is compared for equality with CMTX_RIT, so one unit
// off would find no lines.
int ZeiToRit(Currency Zei)
{
    return static_cast<int>(std::lround(Zei.ToDouble() * 100.0));
}

namespace {

int DayIndex(const QList<int>& DateTbl, int Ymd)
{
    // Dates are in order: the position is the distance from the first day
    // when the table runs without gaps.
    if (DateTbl.isEmpty())
        return -1;
    const int i = DateTbl.indexOf(Ymd);
    return i;
}

} // namespace

// Walks through the rows once, gathers a run of equal dates in a scratch row and adds that to the
// table when the date changes. Last is exclusive, so a batch print can pass the slice of one tax
// group. Amounts keep their stored sign; ShownCategoryValue turns it for display only.
void CalcCategory(int Kbn, const QList<TRow>& Rows, int First, int Last, const QList<int>& DateTbl,
                  const QList<int>& Banks, bool PayFriTax, TCategory& Cat)
{
    const int n = CategoryColumns(Kbn, PayFriTax);
    const int days = static_cast<int>(DateTbl.size());
    Cat.Data = QVector<QVector<double>>(days + 1, QVector<double>(n, 0.0));
    Cat.SumTax = QVector<double>(n, 0.0);
    // These goods classes show one tax figure per day in column 6, collected from all their lines.
    // Classes 5 and 10 place tax behind the individual amounts instead, and only these six classes
    // fill SumTax.
    const bool dayTax = Kbn == 1 || Kbn == 3 || Kbn == 6 || Kbn == 8;
    const bool vecTax = dayTax || Kbn == 5 || Kbn == 10;
    QVector<double> day(n, 0.0);
    double dayTaxSum = 0;
    int curDate = 0;
    bool open = false;
    // Finishes the current run. It does nothing before the first row, and it must run once more
    // after the loop, or the last date would be lost.
    auto close = [&] {
        if (!open)
            return;
        if (dayTax)
            day[6] = dayTaxSum;
        int r = days > 0 ? DayIndex(DateTbl, curDate) : -1;
        if (r < 0)
            r = 0; // a date outside the month goes to the first row
        // The run is added and not assigned, because a day row can be hit more than once:
        // out-of-month dates share row 0, and rows read with SplitTax start again at the first
        // date for each QB_WTAX and CMTX_RIT pair.
        if (days > 0)
            for (int c = 0; c < n; ++c)
                Cat.Data[r][c] += day[c];
    };
    // Clamping lets a caller pass a range beyond the list; an empty range leaves the table at
    // zero.
    First = std::max(First, 0);
    Last = std::min<int>(Last, Rows.size());
    for (int i = First; i < Last; ++i) {
        const TRow& row = Rows.at(i);
        if (!open || row.Date != curDate) {
            close();
            day.fill(0.0);
            dayTaxSum = 0;
            curDate = row.Date;
            open = true;
        }
        const int c = CategoryColumn(Kbn, row.TradeType, row.Bank, Banks, PayFriTax);
        if (c >= 0)
            day[c] += row.Gak;
        if (dayTax)
            dayTaxSum += row.Tax;
        const int tc = CategoryTaxColumn(Kbn, row.TradeType, PayFriTax);
        if (tc >= 0)
            day[tc] += row.Tax;
        if (vecTax && c >= 0)
            Cat.SumTax[c] += row.Tax;
    }
    close();
    // Data[days] is the extra row allocated above, so the month total is the sum of the day rows
    // and includes what was moved to the first of them.
    for (int r = 0; r < days; ++r)
        for (int c = 0; c < n; ++c)
            Cat.Data[days][c] += Cat.Data[r][c];
}

// A discount held as -500 is shown as 500 under its own heading. The calculated table is left
// alone, so adding up a row's columns there still gives the net amount.
double ShownCategoryValue(int Kbn, int Col, double Value)
{
    if (IsGoodsClass(Kbn) && (Col == 3 || Col == 4))
        return -Value;
    return Value;
}

QString TaxableLabel(double Rate)
{
    return QStringLiteral("課税 ") + FormatFloat(QStringLiteral("##0.0"), Rate) + QStringLiteral(" %");
}

QString GroupLabel(int QbWtax, int CmtxRit, bool IsTokui)
{
    switch (QbWtax) {
    case 1: return TaxableLabel(CmtxRit / 100.0);
    case 2: return IsTokui ? QStringLiteral("輸出") : QStringLiteral("輸入");
    case 3: case 4: return QStringLiteral("非課税");
    case 5: case 6: return QStringLiteral("不課税");
    default: return QString();
    }
}

// Relies on the order built by TaxGroups: the rates first, then exactly three fixed groups. With 8
// % and 10 % there are five groups, so rate 1000 gives 1, class 2 gives 2, classes 3 and 4 give 3,
// and classes 5 and 6 give 4. A rate missing from the list gives -1, and FillKindGrids then leaves
// the row out.
int FindGroup(const QList<TTaxGroup>& Groups, int QbWtax, int CmtxRit)
{
    const int n = static_cast<int>(Groups.size());
    if (n < 3)
        return -1;
    switch (QbWtax) {
    case 2: return n - 3;
    case 3: case 4: return n - 2;
    case 5: case 6: return n - 1;
    case 1:
        for (int g = 0; g < n - 3; ++g)
            if (Groups.at(g).Rit == CmtxRit)
                return g;
        return -1;
    default:
        return -1;
    }
}

namespace {

// Classes 2 and 7 carry tax as a column of its own trade type, so they have no tax row below the
// total. This shifts the working rows up by one; code that finds rows by number has to ask here
// first.
bool HasTaxRow(int Kbn)
{
    return Kbn != 2 && Kbn != 7;
}

bool IsMoneyClass(int Kbn)
{
    return Kbn == 4 || Kbn == 5 || Kbn == 9 || Kbn == 10;
}

} // namespace

void LayoutKindGrid(int Kbn, const TKindCols& Cols, const QStringList& DayTexts, TQBWorkGrid& Grid)
{
    const int days = static_cast<int>(DayTexts.size());
    const int cols = static_cast<int>(Cols.Titles.size());
    // One heading row, the days, the total, the optional tax row and three working rows. For 30
    // days with tax this makes 36 rows: total in 31, tax in 32 and working rows 33 to 35.
    const int rows = days + (HasTaxRow(Kbn) ? 6 : 5);
    Grid.Clear(cols, rows);
    for (int c = 0; c < cols; ++c)
        Grid.SetCells(c, 0, Cols.Titles.at(c));
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < cols; ++c)
            Grid.SetCells(c, r, QStringLiteral("0"));
    for (int d = 0; d < days; ++d)
        Grid.SetCells(0, d + 1, DayTexts.at(d));
    Grid.SetCells(0, days + 1, QStringLiteral("   計"));
    int w = days + 2;
    if (HasTaxRow(Kbn))
        Grid.SetCells(0, w++, QStringLiteral("内消費税等"));
    // The working rows hold trade type, void flag and TRADE_SEQ per column. They travel inside the
    // grid so that CleanKindGrid still finds them beside the right column after others were
    // deleted. Void and untaxed together read "1N".
    for (int c = 0; c < cols; ++c) {
        Grid.SetCells(c, w, QString::number(Cols.Types.value(c)));
        QString muko = Cols.Muko.value(c, QStringLiteral("0"));
        if (Cols.Types.value(c) != 0 && !IsValidTaxCode(Cols.WTax.value(c)))
            muko += QLatin1Char('N');
        Grid.SetCells(c, w + 1, muko);
        Grid.SetCells(c, w + 2, QString::number(Cols.Seqs.value(c)));
    }
}

// Expects grids already sized by LayoutKindGrid with the same Cols and number of days, since it
// computes cell positions and does not create them. Amounts are added to what a cell holds, so
// several database rows for one day and column sum up.
void FillKindGrids(int Kbn, const TKindCols& Cols, const QList<int>& DateTbl, const QList<TRow>& Rows,
                   const QList<TTaxGroup>& Groups, QVector<TQBWorkGrid>& Grids, QVector<bool>& Reached)
{
    const int days = static_cast<int>(DateTbl.size());
    const int cols = static_cast<int>(Cols.Titles.size());
    const int totalRow = days + 1;
    const int taxRow = days + 2;
    const bool money = IsMoneyClass(Kbn);
    const bool dayTax = Kbn == 1 || Kbn == 3 || Kbn == 6 || Kbn == 8;
    const bool monthTax = HasTaxRow(Kbn);
    const bool split = !Groups.isEmpty();
    // The list only grows here, and flags are set but not reset, so marks from an earlier call
    // remain unless the caller clears them.
    if (Reached.size() < Grids.size())
        Reached.resize(Grids.size());
    for (const TRow& row : Rows) {
        int g = 0;
        if (split) {
            g = FindGroup(Groups, row.QbWtax, row.CmtxRit);
            if (g < 0)
                continue;
        }
        if (g >= Grids.size())
            continue;
        TQBWorkGrid& grid = Grids[g];
        const int r = DateTbl.indexOf(row.Date);
        // A date outside the table is dropped here, unlike in CalcCategory, which books it on the
        // first day.
        if (r < 0)
            continue;
        int c = -1;
        if (Kbn == 4 || Kbn == 9) {
            // Columns that are no bank have key 0 too. A row with bank 0 thus takes the first such
            // column from the left, and the title test keeps it out of the tax columns.
            for (int k = 1; k < cols && c < 0; ++k)
                if (Cols.BankKeys.value(k, -1) == row.Bank && Cols.Titles.at(k) != QStringLiteral("内消費税等"))
                    c = k;
            // Depends on ReadKindCols adding this column last for classes 4 and 9.
            if (c < 0)
                c = cols - 1; // "その他"
        } else {
            for (int k = 1; k < cols && c < 0; ++k)
                if (Cols.Seqs.value(k) != 0 && Cols.Seqs.value(k) == row.TradeSeq)
                    c = k;
        }
        if (c < 0)
            continue;
        const bool minus = !money && IsDiscountType(row.TradeType);
        grid.Add(c, r + 1, minus ? -row.Gak : row.Gak);
        Reached[g] = true;
        // In the money classes the tax column stands directly right of its trade kind: a kind in
        // column 3 has its tax in 4. Types 402 and 802 are left out because their bank columns
        // have no such neighbour, and the tax would be added to the next bank.
        if (money && row.TradeType != 402 && row.TradeType != 802 && c + 1 < cols)
            grid.Add(c + 1, r + 1, row.Tax);
        // The tax column of these classes is the last one. It takes the tax with its stored sign,
        // so a return lowers the day's figure, while the tax row below turns the sign to match the
        // amount shown above it.
        if (dayTax && row.Tax != 0)
            grid.Add(cols - 1, r + 1, row.Tax);
        if (monthTax && row.Tax != 0)
            grid.Add(c, taxRow, minus ? -row.Tax : row.Tax);
    }
    // Totals are computed afresh from the day rows, after all rows are in. The tax row is not part
    // of them, and a zero sum keeps the "0" from the layout.
    for (TQBWorkGrid& grid : Grids) {
        if (grid.RowCount() <= totalRow)
            continue;
        for (int c = 1; c < grid.ColCount(); ++c) {
            double sum = 0;
            for (int r = 1; r <= days; ++r)
                sum += grid.Number(c, r);
            if (sum != 0)
                grid.SetCells(c, totalRow, TQBWorkGrid::NumberText(sum));
        }
    }
}

// Must run after FillKindGrids, because it judges a column by its total, and only once per grid,
// because it removes the working rows it steers by. Those are found from the bottom, which needs
// no number of days.
void CleanKindGrid(int Kbn, TQBWorkGrid& Grid)
{
    const int workRows = 3;
    const int typeRow = Grid.RowCount() - workRows;
    if (typeRow < 2)
        return;
    const int mukoRow = typeRow + 1;
    const int taxRow = HasTaxRow(Kbn) ? typeRow - 1 : -1;
    const int totalRow = HasTaxRow(Kbn) ? typeRow - 2 : typeRow - 1;
    const bool money = IsMoneyClass(Kbn);
    auto zero = [&](int c) { return Grid.Number(c, totalRow) == 0; };
    // Runs from right to left so that a deletion moves only columns already dealt with.
    for (int c = Grid.ColCount() - 1; c >= 1; --c) {
        const bool voidKind = Grid.Cells(c, mukoRow).startsWith(QLatin1Char('1'));
        if (!money) {
            // A void kind that still has a total this month keeps its column; otherwise its
            // amounts would vanish from the print.
            if (voidKind && zero(c))
                Grid.DeleteCol(c);
            continue;
        }
        const bool kindCol = Grid.Cells(c, typeRow) != QStringLiteral("0");
        // Type "0" marks bank, tax and remainder columns. Their cell in the tax row is blanked, as
        // the tax of a money class is given only under the trade kinds.
        if (!kindCol) {
            if (taxRow >= 0)
                Grid.SetCells(c, taxRow, QString());
            continue;
        }
        const bool hasTaxCol = c + 1 < Grid.ColCount() && Grid.Cells(c + 1, typeRow) == QStringLiteral("0") &&
                               Grid.Cells(c + 1, 0) == QStringLiteral("内消費税等");
        const bool taxZero = !hasTaxCol || zero(c + 1);
        // Kind and tax column go together, and only when both totals are zero. The right one is
        // deleted first, while c still points to the kind.
        if (zero(c) && voidKind && taxZero) {
            if (hasTaxCol)
                Grid.DeleteCol(c + 1);
            Grid.DeleteCol(c);
            continue;
        }
        // LayoutKindGrid marks a trade kind whose tax kind is not taxable
        // with "N" behind its void flag.
        const bool taxable = Grid.Cells(c, mukoRow).mid(1) != QStringLiteral("N");
        // An untaxed kind loses its tax column, but tax that was posted all the same keeps the
        // column in place.
        if (!taxable && taxZero && hasTaxCol) {
            Grid.DeleteCol(c + 1);
            if (taxRow >= 0)
                Grid.SetCells(c, taxRow, QString());
        }
    }
    // Emptiness is tested before the working rows go, and it means blank text: a remaining "0"
    // counts as content. The working rows lie below taxRow, so removing them from the bottom
    // leaves that index valid.
    if (taxRow >= 0) {
        bool empty = true;
        for (int c = 1; c < Grid.ColCount() && empty; ++c)
            if (!Grid.Cells(c, taxRow).isEmpty())
                empty = false;
        int rows = Grid.RowCount();
        for (int i = 0; i < workRows; ++i)
            Grid.DeleteRow(--rows);
        if (empty)
            Grid.DeleteRow(taxRow);
    } else {
        int rows = Grid.RowCount();
        for (int i = 0; i < workRows; ++i)
            Grid.DeleteRow(--rows);
    }
    // The last row is now the tax row and the last column the tax column. Their crossing would be
    // the tax of the tax, so it is left blank.
    if (Kbn == 1 || Kbn == 3 || Kbn == 6 || Kbn == 8)
        Grid.SetCells(Grid.ColCount() - 1, Grid.RowCount() - 1, QString());
}

} // namespace QBTori

using namespace QBTori;

TDMTori::TDMTori(TComponent* AOwner) : TDM_001(AOwner)
{
    qryTrhkKbn = new TFDQuery(this);
    qryTrhkKbn->SetName(QStringLiteral("qryTrhkKbn"));
    qryBank = new TFDQuery(this);
    qryBank->SetName(QStringLiteral("qryBank"));
    qryMei = new TFDQuery(this);
    qryMei->SetName(QStringLiteral("qryMei"));
    DataModuleCreate(this);
}

TDMTori::~TDMTori() = default;

namespace {

// The numbers go straight into the SQL text of an IN list, which a single bound parameter could
// not fill.
QString IntList(const QList<int>& L)
{
    QStringList s;
    for (int v : L)
        s << QString::number(v);
    return s.join(QStringLiteral(", "));
}

// The query is closed before its text changes, which ends any result still being read from it.
// Params may hold only names that occur in Sql, since each one is looked up by name.
void OpenWith(TFDQuery* Q, const QString& Sql, const QVariantMap& Params)
{
    Q->Close();
    Q->SQL->SetText(Sql);
    for (auto it = Params.cbegin(); it != Params.cend(); ++it)
        Q->ParamByName(it.key())->Value = it.value();
    Q->Open();
}

} // namespace

// Puts the select, group and order lists together in step: a plain column added to sel also has to
// go into grp, or the grouping is no longer valid. Params receives exactly the parameters the text
// uses.
QString TDMTori::LineSql(int Kbn, bool KindLayout, bool SplitTax, Currency Zei, QVariantMap& Params, int YYYYMM)
{
    const bool sales = IsSalesClass(Kbn);
    const QString head = sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO");
    const QString line = sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI");
    const bool bank = Kbn == 4 || Kbn == 9;
    const QString side = Kbn == 4 ? QStringLiteral("DC") : QStringLiteral("CC");
    // The trade-kind layout takes the type stored on the line, the category layout the one of the
    // trade kind master, for which the join on K is added below.
    const QString type = KindLayout ? QStringLiteral("M.TRADE_TYPE") : QStringLiteral("K.TRADE_TYPE");
    QStringList sel, grp, ord;
    // The tax columns lead the order so that rows of equal class and rate lie together and can be
    // passed on as one range. Dates therefore ascend only within such a block.
    if (SplitTax) {
        sel << QStringLiteral("M.QB_WTAX") << QStringLiteral("M.CMTX_RIT");
        grp << QStringLiteral("M.QB_WTAX") << QStringLiteral("M.CMTX_RIT");
        ord << QStringLiteral("M.QB_WTAX") << QStringLiteral("M.CMTX_RIT");
    }
    sel << QStringLiteral("D.TRD_YMD") << type + QStringLiteral(" AS TRADE_TYPE");
    grp << QStringLiteral("D.TRD_YMD") << type;
    ord << QStringLiteral("D.TRD_YMD");
    if (KindLayout) {
        sel << QStringLiteral("M.TRADE_SEQ");
        grp << QStringLiteral("M.TRADE_SEQ");
        ord << QStringLiteral("M.TRADE_SEQ");
    } else {
        ord << type;
    }
    if (bank) {
        // Grouping also by item codes can give several rows for one day and bank. ReadRows does
        // not pass the codes on; the rows are simply added up later.
        sel << QStringLiteral("M.%1_ITEM_CD AS ITEM_CD").arg(side) << QStringLiteral("M.%1_SITM_CD AS SITM_CD").arg(side)
            << QStringLiteral("D.BANK_SEQ AS BANK");
        grp << QStringLiteral("D.BANK_SEQ") << QStringLiteral("M.%1_ITEM_CD").arg(side)
            << QStringLiteral("M.%1_SITM_CD").arg(side);
        ord << QStringLiteral("M.%1_ITEM_CD").arg(side) << QStringLiteral("M.%1_SITM_CD").arg(side);
    }
    sel << QStringLiteral("SUM(M.KW_TRD_GAK) AS TRADE_GAK") << QStringLiteral("SUM(M.KW_CMTX_GAK) AS KW_CMTX_GAK");
    QString sql = QStringLiteral("SELECT ") + sel.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + head +
                  QStringLiteral(" D INNER JOIN ") + line + QStringLiteral(" M ON (M.DENPYO_ID = D.DENPYO_ID)");
    if (!KindLayout)
        sql += QStringLiteral(" INNER JOIN QB_TRADKIND K ON (K.TRADE_SEQ = M.TRADE_SEQ)");
    sql += QStringLiteral(" WHERE D.IS_MUKO = 0 AND D.PROC_YM = :PROC_YM AND ") + type + QStringLiteral(" IN (") +
           IntList(TradeTypes(Kbn)) + QStringLiteral(")");
    Params.insert(QStringLiteral("PROC_YM"), YYYYMM);
    const QList<int> shift = ShiftCodes(Kbn);
    if (!shift.isEmpty())
        sql += QStringLiteral(" AND M.KND_CMTX_SHIFT IN (") + IntList(shift) + QStringLiteral(")");
    if (IsGoodsClass(Kbn) && !SplitTax) {
        // Zero or more is a rate, so 8 selects CMTX_RIT 800. Negative values are choices without a
        // rate: -1 selects class 2, -2 classes 3 and 4, and -3 classes 5 and 6. The limits lie
        // halfway between, so the comparison does not depend on an exact value.
        const double z = Zei.ToDouble();
        if (z >= 0) {
            sql += QStringLiteral(" AND M.QB_WTAX = 1 AND M.CMTX_RIT = :CMTX_RIT");
            Params.insert(QStringLiteral("CMTX_RIT"), ZeiToRit(Zei));
        } else if (z > -1.5) {
            sql += QStringLiteral(" AND M.QB_WTAX = 2");
        } else if (z > -2.5) {
            sql += QStringLiteral(" AND M.QB_WTAX IN (3, 4)");
        } else {
            sql += QStringLiteral(" AND M.QB_WTAX IN (5, 6)");
        }
    }
    sql += QStringLiteral(" GROUP BY ") + grp.join(QStringLiteral(", ")) + QStringLiteral(" ORDER BY ") +
           ord.join(QStringLiteral(", "));
    return sql;
}

QList<TRow> TDMTori::ReadRows(int Kbn, int YYYYMM, bool KindLayout, bool SplitTax, Currency Zei)
{
    QVariantMap p;
    const QString sql = LineSql(Kbn, KindLayout, SplitTax, Zei, p, YYYYMM);
    QList<TRow> rows;
    OpenWith(qryTrhkKbn, sql, p);
    TFDQuery* q = qryTrhkKbn;
    TField* fDate = q->FieldByName(QStringLiteral("TRD_YMD"));
    TField* fType = q->FieldByName(QStringLiteral("TRADE_TYPE"));
    TField* fGak = q->FieldByName(QStringLiteral("TRADE_GAK"));
    TField* fTax = q->FieldByName(QStringLiteral("KW_CMTX_GAK"));
    // A field is looked up only if LineSql put it into the select list under the same condition.
    // For the others the pointer is null and the row keeps the default 0.
    TField* fSeq = KindLayout ? q->FieldByName(QStringLiteral("TRADE_SEQ")) : nullptr;
    TField* fBank = (Kbn == 4 || Kbn == 9) ? q->FieldByName(QStringLiteral("BANK")) : nullptr;
    TField* fWtax = SplitTax ? q->FieldByName(QStringLiteral("QB_WTAX")) : nullptr;
    TField* fRit = SplitTax ? q->FieldByName(QStringLiteral("CMTX_RIT")) : nullptr;
    for (; !q->Eof(); q->Next()) {
        TRow r;
        r.Date = fDate->GetAsInteger();
        r.TradeType = fType->GetAsInteger();
        r.Gak = fGak->GetAsFloat();
        r.Tax = fTax->GetAsFloat();
        if (fSeq)
            r.TradeSeq = fSeq->GetAsInteger();
        if (fBank)
            r.Bank = fBank->GetAsInteger();
        if (fWtax)
            r.QbWtax = fWtax->GetAsInteger();
        if (fRit)
            r.CmtxRit = fRit->GetAsInteger();
        rows << r;
    }
    q->Close();
    return rows;
}

// The two lists stay parallel: Seqs matches rows to bank columns, Headings labels the same
// columns. Without the master module the kind name is empty and only the codes in brackets remain.
void TDMTori::ReadBanks(QList<int>& Seqs, QStringList& Headings)
{
    Seqs.clear();
    Headings.clear();
    OpenWith(qryBank,
             QStringLiteral("SELECT BANK_SEQ, ITEM_CD, SITM_CD, KND_YOKIN FROM QB_BANKMSTR ORDER BY BANK_SEQ"), {});
    for (; !qryBank->Eof(); qryBank->Next()) {
        Seqs << qryBank->FieldByName(QStringLiteral("BANK_SEQ"))->GetAsInteger();
        const QString kind =
            DMQB_MASTER ? DMQB_MASTER->KouzaName(qryBank->FieldByName(QStringLiteral("KND_YOKIN"))->GetAsInteger())
                        : QString();
        Headings << kind + QStringLiteral("(") + qryBank->FieldByName(QStringLiteral("ITEM_CD"))->GetAsString() +
                        qryBank->FieldByName(QStringLiteral("SITM_CD"))->GetAsString().trimmed() + QStringLiteral(")");
    }
    qryBank->Close();
}

// Two questions in turn: is the first trade kind of type 826 taxable now, and if not, does the
// month hold lines of that type with tax class 1 or 2. The second keeps the column for months
// posted with such lines although the master entry is not taxable.
bool TDMTori::IsPrtPayFri(int YYYYMM)
{
    OpenWith(qryMei,
             QStringLiteral("SELECT WTAX FROM QB_TRADKIND WHERE TRADE_TYPE = 826 ORDER BY DSP_ORDER, TRADE_SEQ"), {});
    bool taxable = false;
    if (!qryMei->Eof())
        taxable = IsValidTaxCode(qryMei->FieldByName(QStringLiteral("WTAX"))->GetAsString());
    qryMei->Close();
    if (taxable)
        return true;
    OpenWith(qryMei,
             QStringLiteral("SELECT COUNT(*) AS CNT FROM QB_SIDENPYO D INNER JOIN QB_SIMEISAI M ON (M.DENPYO_ID = "
                            "D.DENPYO_ID) WHERE D.IS_MUKO <> 1 AND D.PROC_YM = :PROC_YM AND M.TRADE_TYPE = 826 AND "
                            "M.QB_WTAX IN (1, 2)"),
             {{QStringLiteral("PROC_YM"), YYYYMM}});
    // COUNT without grouping returns one row even when nothing matches, so no end test is needed.
    const int n = qryMei->FieldByName(QStringLiteral("CNT"))->GetAsInteger();
    qryMei->Close();
    return n > 0;
}

TKindCols TDMTori::ReadKindCols(int Kbn)
{
    TKindCols k;
    // The lists are read by a common column index, so this is the only place that appends, one
    // entry to each.
    auto add = [&k](const QString& Title, int Seq, const QString& Muko, int Type, int Bank, const QString& WTax) {
        k.Titles << Title;
        k.Seqs << Seq;
        k.Muko << Muko;
        k.Types << Type;
        k.BankKeys << Bank;
        k.WTax << WTax;
    };
    const QString tax = QStringLiteral("内消費税等");
    add(QStringLiteral("日付"), 0, QStringLiteral("0"), 0, 0, QString());
    // Void kinds are read as well, because the month may still hold amounts for them;
    // CleanKindGrid removes those that stay at zero.
    auto kinds = [this](const QList<int>& Types, auto&& Each) {
        OpenWith(qryMei,
                 QStringLiteral("SELECT TRADE_SEQ, TRADE_TYPE, TRADE_SNM2, IS_MUKO, WTAX FROM QB_TRADKIND WHERE "
                                "TRADE_TYPE IN (") +
                     IntList(Types) + QStringLiteral(") ORDER BY DSP_ORDER, TRADE_SEQ"),
                 {});
        for (; !qryMei->Eof(); qryMei->Next())
            Each(qryMei->FieldByName(QStringLiteral("TRADE_SNM2"))->GetAsString(),
                 qryMei->FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsInteger(),
                 QString::number(qryMei->FieldByName(QStringLiteral("IS_MUKO"))->GetAsInteger()),
                 qryMei->FieldByName(QStringLiteral("TRADE_TYPE"))->GetAsInteger(),
                 qryMei->FieldByName(QStringLiteral("WTAX"))->GetAsString());
        qryMei->Close();
    };
    if (IsGoodsClass(Kbn)) {
        kinds(TradeTypes(Kbn), [&](const QString& T, int S, const QString& M, int Ty, const QString& W) {
            add(T, S, M, Ty, 0, W);
        });
        // Has to come after all trade kinds, as FillKindGrids writes the daily tax into the last
        // column.
        if (Kbn == 1 || Kbn == 3 || Kbn == 6 || Kbn == 8)
            add(tax, 0, QStringLiteral("0"), 0, 0, QString());
    } else if (Kbn == 5 || Kbn == 10) {
        kinds(TradeTypes(Kbn), [&](const QString& T, int S, const QString& M, int Ty, const QString& W) {
            add(T, S, M, Ty, 0, W);
            add(tax, 0, M, 0, 0, QString());
        });
    } else if (Kbn == 4 || Kbn == 9) {
        // Only the cash type becomes a trade kind column here. Types 402 and 802 are split by
        // account, so each bank of ReadBanks gets a column with its BANK_SEQ as key.
        kinds({Kbn == 4 ? 401 : 801}, [&](const QString& T, int S, const QString& M, int Ty, const QString& W) {
            add(T, S, M, Ty, 0, W);
            add(tax, 0, QStringLiteral("0"), 0, 0, QString());
        });
        QList<int> seqs;
        QStringList heads;
        ReadBanks(seqs, heads);
        for (int i = 0; i < seqs.size(); ++i)
            add(heads.at(i), 0, QStringLiteral("0"), 0, seqs.at(i), QString());
        add(QStringLiteral("その他"), 0, QStringLiteral("0"), 0, 0, QString());
    }
    return k;
}

// Rates come first in ascending order, followed by the three fixed groups; FindGroup counts from
// the end and depends on this. Without the master module only the fixed three are returned.
QList<TTaxGroup> TDMTori::TaxGroups(bool IsTokui, int Today)
{
    QList<TTaxGroup> g;
    if (DMQB_MASTER) {
        TStringList texts;
        QList<Currency> ary(13);
        int syoki = 0;
        DMQB_MASTER->SortZeiList(Today, &texts, ary, syoki, IsTokui);
        QList<double> rates;
        // Negative entries are no rates and are skipped. Duplicates are dropped because FindGroup
        // stops at the first match, which would leave a second group with the same rate empty.
        for (const Currency& c : ary)
            if (c.ToDouble() >= 0 && !rates.contains(c.ToDouble()) && rates.size() < texts.Count() - 3)
                rates << c.ToDouble();
        std::sort(rates.begin(), rates.end());
        for (double r : rates) {
            TTaxGroup t;
            t.Label = TaxableLabel(r);
            t.Kind = 1;
            // Same scale as CMTX_RIT of the lines, 8.0 becoming 800, so FindGroup can compare
            // whole numbers.
            t.Rit = static_cast<int>(std::lround(r * 100.0));
            g << t;
        }
    }
    g << TTaxGroup{IsTokui ? QStringLiteral("輸出") : QStringLiteral("輸入"), 2, 0};
    g << TTaxGroup{QStringLiteral("非課税"), 3, 0};
    g << TTaxGroup{QStringLiteral("不課税"), 5, 0};
    return g;
}
