/*
 * Scales graph axes and supplies small texts, settings and event wiring to the analysis screens.
 * For a graph, SetValueAxis passes the data range to CalcAxisRange, which has CalcAxisTop size
 * each side of zero; that in turn lets NextAxisTop pick a round leading number and the count of
 * steps it divides into. The stock helpers turn one TAPStockRec into month counts, sort numbers
 * and captions. The functions keep no state between calls, but the Wire helpers install handlers
 * that go on using the form, key variable or grid they were given, so these must outlive the
 * handlers.
 */
#include "reports/F_Senryaku.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/chart/Chart.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Keys.h"
#include "report/QBReportConds.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssRound.h"

#include <cstdlib>
#include <memory>

namespace {

// 10^e as an amount; e may be -1 (a tenth).
Currency PowerOfTen(int e)
{
    if (e < 0)
        return Currency::FromRaw(Currency::Scale / 10);
    Currency r = 1;
    for (int i = 0; i < e; ++i)
        r = r * Currency(10);
    return r;
}

// Integer part toward zero.
Currency TruncCur(Currency V)
{
    return Currency::FromRaw(V.Raw() / Currency::Scale * Currency::Scale);
}

// Number of decimal digits of a whole amount (its text length).
int DigitCount(Currency WholeValue)
{
    // The sign is dropped and zero counts as one digit, so the result is at least 1 and the
    // exponent CalcAxisTop derives from it cannot fall below 0.
    const long long n = std::llabs(WholeValue.Raw() / Currency::Scale);
    return static_cast<int>(QString::number(n).size());
}

// Rounded away from zero to an integer.
Currency RoundUpWhole(Currency V)
{
    return Currency(RoundUp(-1, V.ToDouble()));
}

} // namespace

// Tries the whole numbers after Lead in turn and stops at the first that 5, 6, 7 or 8 divides.
// Nine consecutive numbers contain a multiple of 5, so the loop finds one. Lead 12 skips 13 and
// gives 14 with divisor 7.
void NextAxisTop(Currency& Lead, Currency& Divisor)
{
    const Currency n = TruncCur(Lead);
    for (int i = 1; i <= 9; ++i) {
        const long long c = (n.Raw() / Currency::Scale) + i;
        if (c % 5 == 0) {
            // Multiples of 5 from 90 up are pushed on by 10, so 88 leads to 90 and gives 100,
            // still divisible by 5.
            Lead = c <= 89 ? c : c + 10;
            Divisor = 5;
            return;
        }
        for (int d : {6, 7, 8}) {
            if (c % d == 0) {
                Lead = c;
                Divisor = d;
                return;
            }
        }
    }
}

// Works on the two leading digits of V. For 1234, e is 3 and m becomes 10 + 2 = 12; NextAxisTop
// turns that into 14 with divisor 7, so Top is 1400 and Step 200. NextAxisTop moves at least one
// up, which keeps Top above V even where the second digit was rounded down.
void CalcAxisTop(Currency V, Currency& Top, Currency& Step)
{
    if (V == Currency(0)) {
        Top = 1000;
        Step = 200;
        return;
    }
    // Handled apart, since the scaling below needs a second whole digit: from 10 on, e is at least
    // 1 and e - 1 is a valid exponent.
    if (V < Currency(10)) {
        Top = 11;
        Step = 2;
        return;
    }
    const int e = DigitCount(Currency(RoundOff(-1, V.ToDouble()))) - 1;
    const Currency p = PowerOfTen(e);
    Currency m = TruncCur(V / p);
    const Currency rem = V - m * p;
    m = m * Currency(10);
    // A V that is exactly a leading digit times a power of ten takes 1 as its second digit: 1000
    // gives 11, then 12 with divisor 6, so Top is 1200 and Step 200.
    if (rem != Currency(0))
        m = m + Currency(RoundOff(-1, (rem / PowerOfTen(e - 1)).ToDouble()));
    else
        m = m + Currency(1);
    Currency d = 1;
    NextAxisTop(m, d);
    Top = PowerOfTen(e - 1) * m;
    Step = Top / d;
}

Currency RoundUpTo2Digits(Currency V)
{
    // The digits are counted on the value already rounded up, so 99.5 counts as three digits, like
    // the 100 it becomes.
    const Currency b = RoundUpWhole(V);
    const int n = DigitCount(b);
    return Currency(RoundUp(n - 2, V.ToDouble()));
}

// The results are zeroed before the range is checked, so they hold 0 when the exception leaves.
// Zero is part of the axis in each branch, even if the data lie wholly above or below it.
void CalcAxisRange(Currency DataMax, Currency DataMin, Currency& AxisMax, Currency& AxisMin, Currency& Step)
{
    AxisMax = 0;
    AxisMin = 0;
    Step = 0;
    if (DataMin > DataMax)
        throw ENoRangeError(QStringLiteral("最大値と最小値の範囲が不正です。"));
    Currency dummy;
    // With data on both sides each side gets its own top, and one step is taken from the combined
    // height. For 1234 and -50 the tops are 1400 and 54, and their sum 1454 gives a step of 200.
    // The negative side is then widened to 100, after the step has been fixed.
    if (DataMax > Currency(0) && DataMin < Currency(0)) {
        CalcAxisTop(DataMax, AxisMax, dummy);
        CalcAxisTop(-DataMin, AxisMin, dummy);
        CalcAxisTop(AxisMax + AxisMin, dummy, Step);
        if (AxisMin < Currency(101))
            AxisMin = 100;
        AxisMin = -AxisMin;
    } else if (DataMin < Currency(0)) {
        Currency top;
        CalcAxisTop(-DataMin, top, Step);
        AxisMin = -top;
        AxisMax = 0;
    } else {
        CalcAxisTop(DataMax, AxisMax, Step);
        AxisMin = 0;
    }
    AxisMax = RoundUpTo2Digits(RoundUpWhole(AxisMax));
    AxisMin = RoundUpTo2Digits(RoundUpWhole(AxisMin));
}

void SetValueAxis(TChartAxis* Axis, double DataMin, double DataMax)
{
    // CalcAxisRange takes the maximum first, the reverse of this function's order. An inverted
    // range throws here, before the axis has been touched.
    Currency top, bottom, step;
    CalcAxisRange(Currency(DataMax), Currency(DataMin), top, bottom, step);
    Axis->SetMinMax(bottom.ToDouble(), top.ToDouble());
    Axis->Increment = step.ToDouble();
    if (!Axis->Horizontal())
        Axis->Grid = true;
}

QString FormatAmount(Currency V)
{
    return FormatFloat(QStringLiteral("#,##0"), V.ToDouble());
}

QString FormatThousandCell(Currency V)
{
    return FormatFloat(QStringLiteral("#,###"), V.ToDouble());
}

int GetKisyuYM()
{
    if (!DM_MOSINFO)
        return 0;
    const int idx = DM_MOSINFO->GetKisyuIndex(DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd));
    return DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
}

QString AddLeadingBlank(const QString& Text)
{
    return QLatin1Char(' ') + Text;
}

TAPStockRec InitAPStockRec()
{
    // Repeats the member defaults of TAPStockRec, so a changed default has to be changed in both
    // places.
    return TAPStockRec{TStockMonth::smThreeMonth, TStockSortMode::ssmPrice, F_Senryaku::TDecimalFormat::dfNoDecimal};
}

int StockMonthCount(const TAPStockRec& Rec)
{
    switch (Rec.Month) {
    case TStockMonth::smOneMonth:
        return 1;
    case TStockMonth::smThreeMonth:
        return 3;
    case TStockMonth::smSixMonth:
        return 6;
    }
    // Reached for a value outside the enumeration; three months is also what StockMonthCaption
    // falls back to, so count and caption agree.
    return 3;
}

QString StockMonthCaption(const TAPStockRec& Rec)
{
    static const QString Captions[] = {QStringLiteral("過去１か月間出荷実績のない商品"),
                                       QStringLiteral("過去３か月間出荷実績のない商品"),
                                       QStringLiteral("過去６か月間出荷実績のない商品")};
    const int i = static_cast<int>(Rec.Month);
    return AddLeadingBlank(i >= 0 && i < 3 ? Captions[i] : Captions[1]);
}

int StockSortIndex(const TAPStockRec& Rec)
{
    // Numbers the orders from 1, and IsSortByQuantity reads the same numbering back; the two must
    // change together.
    return Rec.SortMode == TStockSortMode::ssmQuantity ? 2 : 1;
}

bool IsSortByQuantity(int Index)
{
    return Index == 2;
}

QString StockSortCaption(const TAPStockRec& Rec)
{
    return AddLeadingBlank(Rec.SortMode == TStockSortMode::ssmQuantity ? QStringLiteral("在庫数量の多い順")
                                                                       : QStringLiteral("在庫金額の多い順"));
}

QString FormatStockPrice(const TAPStockRec& Rec, double StoredPrice)
{
    // A stored 12345678 stands for 1234.5678; the record decides whether four decimals or none are
    // shown.
    const int keta = Rec.Decimal == F_Senryaku::TDecimalFormat::dfDecimal ? 4 : 0;
    return DMQB_MASTER->SyousuDisp(keta, StoredPrice / 10000.0);
}

void WidenRange(double& Min, double& Max)
{
    // Scaling comes before the clamping, which brings zero into the range: 20 to 80 becomes 0 to
    // 88, and -100 to 50 becomes -110 to 55.
    Min *= 1.1;
    Max *= 1.1;
    if (Min > 0)
        Min = 0;
    if (Max < 0)
        Max = 0;
}

QString FormatCloseTerms(int CloseDay, int MonthIndex, int PayDay)
{
    static const QString Months[] = {QStringLiteral("当"), QStringLiteral("翌"), QStringLiteral("２"),
                                     QStringLiteral("３"), QStringLiteral("４"), QStringLiteral("５"),
                                     QStringLiteral("６")};
    auto day = [](int d) {
        return PadText(d == 0 || d == 99 ? QStringLiteral("末") : QString::number(d), 2, false);
    };
    // An index outside 0 to 6 leaves the month word empty, while the blanks around it stay.
    const QString month = MonthIndex >= 0 && MonthIndex < 7 ? Months[MonthIndex] : QString();
    return QStringLiteral("%1 %2 %3").arg(day(CloseDay), month, day(PayDay));
}

bool GetGoodsGrName(int Code, QString& Name)
{
    return GetGoodsGrNameOrClear(Code, Name, true);
}

bool GetTantoName(int Code, QString& Name)
{
    return GetTantoNameOrClear(Code, Name, true);
}

bool UseTanto()
{
    return IsUseTanto();
}

bool UseGoodsGr()
{
    return IsUseGoodsGr();
}

void WireCloseButtons(TForm* Form, Word& RetKey, std::initializer_list<std::pair<TssButton*, Word>> Buttons)
{
    for (const auto& [button, key] : Buttons) {
        // The handler keeps the address of RetKey but its own copy of the key, because the button
        // list is gone once this function returns. The key is stored before Close, so it is in
        // place when the form's caller reads it.
        Word* ret = &RetKey;
        button->OnClick = [Form, ret, k = key](TObject*) {
            *ret = k;
            Form->Close();
        };
    }
}

void SetRankingKeys(TFMWGPR_011* Form)
{
    Form->BeginFunctionButtonUpdate();
    Form->ClearFunctionButtons();
    Form->SetFunctionButton(2, 536);
    Form->SetFunctionButton(3, 560);
    Form->SetFunctionButton(4, 586);
    Form->SetFunctionButton(5, 3616);
    Form->SetFunctionButton(10, 728);
    Form->EndFunctionButtonUpdate();
}

bool SendPageKeyToGrid(TFMWGPR_011* Form, TssStringGrid* Grid, Word& Key, TShiftState Shift)
{
    // A grid that has the focus gets the key by itself, so Key is left as it is and false is
    // returned.
    if ((Key != VK_PRIOR && Key != VK_NEXT && Key != VK_HOME && Key != VK_END) || Form->focusWidget() == Grid)
        return false;
    Form->SendKey(Grid, Key, Shift);
    Key = 0;
    return true;
}

void WireDblClickCell(TssStringGrid* Grid, std::function<void(int Col, int Row)> Choose)
{
    // A double click brings no position, so the last mouse press is remembered for it. Both
    // handlers share the point, which lives as long as either of them. They replace whatever
    // OnMouseDown and OnDblClick held before.
    auto press = std::make_shared<QPoint>(-1, -1);
    Grid->OnMouseDown = [press](TObject*, TMouseButton, TShiftState, int X, int Y) { *press = QPoint(X, Y); };
    Grid->OnDblClick = [Grid, press, Choose = std::move(Choose)](TObject*) {
        int col = -1;
        int row = -1;
        Grid->MouseToCell(press->x(), press->y(), col, row);
        Choose(col, row);
    };
}
