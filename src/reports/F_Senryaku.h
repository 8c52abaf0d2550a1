#pragma once
// What the screens of the management-analysis menu share: the scaling of a
// graph's amount axis, thousand-yen conversion and formatting, the first
// month of the fiscal year, the condition records of the distribution,
// ranking and slow-moving-stock screens with their captions, the caption of
// a partner's closing and payment terms, a few forwarding helpers, and the
// colours and value-axis set-up of the graph screens.
#include "platform/rtl/Currency.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"
#include "reports/QBDMSuii.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

class TChartAxis;
class TForm;
class TFMWGPR_011;
class TssButton;
class TssStringGrid;

// Raised by CalcAxisRange for an inverted range.
class ENoRangeError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ENoRangeError"); }
};

// Scale boundaries of the distribution screens.
struct TAPMemoriRec {
    Currency Gessyo[3];
    Currency Ritsu[3];
};

// Condition of the distribution and ranking screens.
struct TAPBunpuRec {
    int Origin = 0;
    int Months = 0;
    bool ExZero = false;
};

enum class TStockMonth : std::uint8_t { smOneMonth, smThreeMonth, smSixMonth };
enum class TStockSortMode : std::uint8_t { ssmPrice, ssmQuantity };
// Qualified by the unit's name: the report conditions have a
// TDecimalFormat of their own (the decimals of quantities).
namespace F_Senryaku {
enum class TDecimalFormat : std::uint8_t { dfNoDecimal, dfDecimal };
}

// Condition of the slow-moving stock ranking.
struct TAPStockRec {
    TStockMonth Month = TStockMonth::smThreeMonth;
    TStockSortMode SortMode = TStockSortMode::ssmPrice;
    F_Senryaku::TDecimalFormat Decimal = F_Senryaku::TDecimalFormat::dfNoDecimal;
};

// ---- colours of the graph screens --------------------------------------
// Previous period, previous year.
constexpr TColor clSenryakuPrev = static_cast<TColor>(9474192);
// Current period, current year.
constexpr TColor clSenryakuCur = static_cast<TColor>(15045957);
// Running total of the shown month.
constexpr TColor clSenryakuRuikei = static_cast<TColor>(11624721);
// Daily amounts of the previous year.
constexpr TColor clSenryakuPrevDay = static_cast<TColor>(12895428);
// Forecast.
constexpr TColor clSenryakuYosoku = static_cast<TColor>(1539814);

// The unit label of the analysis screens.
inline const QString SenryakuUnitCaption = QStringLiteral("(単位千円)");

// ---- value axis -----------------------------------------------------------
// Value-axis range and step for data between DataMin and DataMax (thousand
// yen); an inverted range raises ENoRangeError.
void CalcAxisRange(Currency DataMax, Currency DataMin, Currency& AxisMax, Currency& AxisMin, Currency& Step);
// One side of an axis for V >= 0: its top and step.
void CalcAxisTop(Currency V, Currency& Top, Currency& Step);
// The next leading value after Lead that suits an axis, and its divisor.
void NextAxisTop(Currency& Lead, Currency& Divisor);
// Keeps the two leading digits, rounding away from zero.
Currency RoundUpTo2Digits(Currency V);
// Manual value axis of a graph screen: automatic scaling off, range and
// increment from CalcAxisRange of the smallest and largest value plotted.
// Grid lines on vertical charts (the left axis).
void SetValueAxis(TChartAxis* Axis, double DataMin, double DataMax);

// ---- amounts ---------------------------------------------------------------
// V / 1000 truncated toward zero to an integer: the trend reports' own.
using QBSuii::ToThousandYen;
// "#,##0".
QString FormatAmount(Currency V);
// A thousand-yen grid cell: "#,###", empty for 0.
QString FormatThousandCell(Currency V);

// ---- dates -----------------------------------------------------------------
// PROC_YM of the first month of the fiscal year that holds the working date.
int GetKisyuYM();

// ---- texts and condition records ------------------------------------------
QString AddLeadingBlank(const QString& Text);
TAPStockRec InitAPStockRec();
int StockMonthCount(const TAPStockRec& Rec);
QString StockMonthCaption(const TAPStockRec& Rec);
int StockSortIndex(const TAPStockRec& Rec);
bool IsSortByQuantity(int Index);
QString StockSortCaption(const TAPStockRec& Rec);
// A stored price (four implied decimals) with 4 decimals for dfDecimal,
// none for dfNoDecimal.
QString FormatStockPrice(const TAPStockRec& Rec, double StoredPrice);
// Both multiplied by 1.1; a Min above 0 becomes 0, a Max below 0 becomes 0.
void WidenRange(double& Min, double& Max);
// Closing day, month word and payment day separated by single blanks; a day
// of 0 or 99 is "末".
QString FormatCloseTerms(int CloseDay, int MonthIndex, int PayDay);

// ---- forwarding helpers ---------------------------------------------------
bool GetGoodsGrName(int Code, QString& Name);
bool GetTantoName(int Code, QString& Name);
bool UseTanto();
bool UseGoodsGr();

// The buttons that end an analysis screen: each stores its return key in
// RetKey (a member of Form) and closes Form, whose controller reads the key.
void WireCloseButtons(TForm* Form, Word& RetKey, std::initializer_list<std::pair<TssButton*, Word>> Buttons);

// The function keys of a ranking list: F2 and F3 page, F4 ends, F5 the
// conditions, F10 the full menu.
void SetRankingKeys(TFMWGPR_011* Form);

// Page Up, Page Down, Home and End move the rows of an analysis list
// wherever the focus is: sent to Grid when the focus is elsewhere. True,
// Key cleared, when the key was taken.
bool SendPageKeyToGrid(TFMWGPR_011* Form, TssStringGrid* Grid, Word& Key, TShiftState Shift);

// A double click on an analysis grid hands Choose the cell under the mouse
// (-1 off the cells), so that one on a header or a total is told from one
// on the cell it means.
void WireDblClickCell(TssStringGrid* Grid, std::function<void(int Col, int Row)> Choose);
