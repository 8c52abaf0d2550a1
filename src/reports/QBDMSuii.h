#pragma once
// The twelve-month trend reports ("売上推移表", "粗利推移表"): one row per
// key (customer, goods, goods group, staff member, department or customer
// category), or per key within a group, with the twelve months of the
// period, the two half-year totals and the year total. The sales trends
// set each month beside the same month a year before with the cumulative
// ratio; the gross-profit trends set the sales beside the gross profit
// with its ratio.
//
// TDMSuii reads the base rows once for a mode, a month and a period
// choice (MakeBaseSuiiList) and builds the shown list from them as often
// as the other conditions change (ReConstSuiiList). The inquiry screen and
// the printed report each own one.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "report/QBReportConds.h"

#include <QList>
#include <QString>
#include <QStringList>

class TFDQuery;

// One row of a trend list, also the accumulator of a summary row. Amounts
// are yen while the list is built and thousands of yen in the shown list.
struct TCFSuiiRec {
    int SEQ;             // key sequence in two-key modes, else 0
    char16_t CD1[17];    // key code: six digits (staff, customers), three (others), goods as stored
    char16_t Name1[33];  // key name, or the caption of a summary row
    char16_t CD2[17];    // group code (two-key modes)
    char16_t Name2[25];  // group name
    int CD3;             // parent: the staff's department, the customer's staff, the goods' group
    char16_t Name3[25];
    char16_t SubName1[33]; // branch name (customers) or goods type
    char16_t Initial[3];
    int Dsp;             // 1 shown to the user's group (customers), else 1
    int Rank;
    Currency Month_Gak1[12];
    Currency Month_Gak2[12];
    Currency Month_Rate[12];
    bool Dsp_Rate[12];
    Currency Total_Gak1[3]; // first half, second half, year
    Currency Total_Gak2[3];
    Currency Total_Rate[3];
    bool Total_Dsp_Rate[3];
    bool IsSubTotal;
    bool IsOther;
    bool IsTotal;
    bool IsBreak;
    bool IsSubTotal_Last;
    bool IsOther_Last;
    bool IsTotal_Last;
};

// A zero-filled row.
TCFSuiiRec EmptySuiiRec();

namespace QBSuii {

// The "none" code of a key kind (TMasterKind order), whose figures always
// go into the others row.
QString OtherCode(int KeyKind);
// A code as the lists show and compare it: six digits for staff and
// customers, three for departments, categories and goods groups, goods
// codes as they are. A numeric kind's text that is no number stays as it is.
QString FormatKeyCode(int KeyKind, const QString& Code);
// A group code of a two-key mode: six digits for a staff group, else three.
QString FormatGroupCode(int GroupKind, int Code);

// The shape of a build: what ReConst needs beside the rows.
struct TSuiiShape {
    int Mode = 151;
    bool IsUriage = true;
    bool IsOneDimension = true;
    int KeyKind = 1;   // the row key
    int GroupKind = 0; // two-key modes
    int DspIdx = 11;   // the selected month among the twelve
    bool DspToku = false;
    bool PrintMenu = false;
};

// numerator x 100 / denominator to one decimal (halves away from zero)
// when the denominator is above 0 and the numerator not negative, else 0.
Currency CalcRate(Currency Denominator, Currency Numerator);
bool CanShowRate(Currency Denominator, Currency Numerator);
void CalcMonthRates(const TSuiiShape& S, TCFSuiiRec& R);
void CalcTotals(const TSuiiShape& S, TCFSuiiRec& R);
void AddAmounts(const TCFSuiiRec& From, TCFSuiiRec& To);
bool IsAllZero(const TSuiiShape& S, const TCFSuiiRec& R);
// A ratio in percent as the trend reports show it: "#,##0.0".
QString RateText(Currency Rate);
// Yen to thousands of yen, cut toward zero.
Currency ToThousandYen(Currency Value);
void ConvertToThousandYen(QList<TCFSuiiRec>& List);
// True when Code lies outside Start .. End by the rules of the code ranges
// (empty bounds are open; equal bounds select that code alone).
bool IsOutsideRange(const QString& Code, const QString& Start, const QString& End);
// Orders rows by the condition's sort mode and direction; ties by code.
void SortRows(QList<TCFSuiiRec>& Rows, TSuiiSortMode Mode, bool Ascend);

// The shown list from base rows (statement order) and the conditions.
// SonotaCnt: keys folded into the others row of the last list or group.
QList<TCFSuiiRec> BuildSuiiList(const TSuiiShape& S, const TAPSuiiRec& Cond, const QList<TCFSuiiRec>& Base,
                                int& SonotaCnt);

} // namespace QBSuii

class TDMSuii : public TDM_001 {
public:
    explicit TDMSuii(TComponent* AOwner = nullptr);
    ~TDMSuii() override;

    TFDQuery* qryOneDimension = nullptr;
    TFDQuery* qryOneHalfDimension = nullptr;
    TFDQuery* qryGetGoodsSeq = nullptr;

    // Reads the base rows of a mode for the month and the period choice of
    // the record. Database errors pass out (the query is closed).
    void MakeBaseSuiiList(int LK_ModeEx, const TAPSuiiRec& LK_APRec);
    // The shown list from the base rows; LK_IsPrint for printed reports.
    void ReConstSuiiList(const TAPSuiiRec& LK_APSuiiRec, bool LK_IsPrint);
    // A ratio (percent) below the lower or at or above the upper threshold.
    static bool IsAbnormalValue(const TAPSuiiRec& LK_APRec, Currency LK_Value);
    // The goods sequence of a goods code; 0 when there is no such goods.
    int GetGoodsSeq(const QString& LK_GoodsCD);

    const QList<TCFSuiiRec>& SuiiList() const { return FSuiiList; }
    const QList<TCFSuiiRec>& BaseList() const { return FBaseList; }
    // The twelve period months as yyyymm texts, oldest first.
    const QStringList& SuiiTitleList() const { return FSuiiTitleList; }
    const QStringList& SubSuiiTitleList() const { return FSubSuiiTitleList; }
    int SuiiDspIdx() const { return FSuiiDspIdx; }
    int StartIdx() const { return FStartIdx; }
    int StartYM() const { return FStartYM; }
    int EndYM() const { return FEndYM; }
    int SonotaCnt() const { return FSonotaCnt; }
    int ModeEx() const { return FModeEx; }
    bool IsUriage() const { return FIsUriage; }
    bool IsOneDimension() const { return FIsOneDimension; }
    // The screen that owns the module may get its menu id after creation.
    void SetMenuString(const QString& Value) { FMenuString = Value; }

private:
    int FModeEx = 151;
    bool FIsUriage = true;
    bool FIsOneDimension = true;
    int FStartIdx = 0;
    int FStartYM = 0;
    int FEndYM = 0;
    QStringList FSuiiTitleList;
    QStringList FSubSuiiTitleList;
    int FSuiiDspIdx = 0;
    QList<TCFSuiiRec> FBaseList;
    QList<TCFSuiiRec> FSuiiList;
    int FSonotaCnt = 0;
    void SetSuiiPeriod(const TAPSuiiRec& Rec);
    void ReadBaseRows(TFDQuery* Q);
};
