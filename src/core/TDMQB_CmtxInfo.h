#pragma once
// TDMQB_CmtxInfo: the consumption-tax rates of the company for one screen.
// A screen (or a routine) creates its own module, calls Refresh, which
// re-reads the two rate tables of the control row, and then asks it for the
// rate of a goods' tax number on a date.
//
// Rates are hundredths of a percent (800 = 8 %); a slot holding 10000 is not
// in use. Table 1 (OLD_) applies from OLD_CMTX_YMD, table 2 (NEW_) from
// NEW_CMTX_YMD; on a date the table with the latest start date not after it
// applies (0 = a table without a date, never applies).
#include "util/TDM_001.h"

#include <QString>
#include <array>

class TFDQuery;
class TStrings;

class TDMQB_CmtxInfo : public TDM_001 {
public:
    explicit TDMQB_CmtxInfo(TComponent* AOwner = nullptr);
    ~TDMQB_CmtxInfo() override;

    // Re-reads OLD_CMTX_YMD, OLD_CMTX_RIT1..5, NEW_CMTX_YMD, NEW_CMTX_RIT1..5
    // of the control row. Raises the database error.
    void Refresh();

    // CmtxNo: tax number 1..5; TargetYmd: yyyymmdd; CmtxRit: the rate found.
    // False when the number has no rate on the date or the date precedes
    // both start dates; raises "消費税情報が設定されていません。" when
    // neither date is set.
    bool Check_GoodsCmtxNo(int CmtxNo, int TargetYmd, int& CmtxRit);
    // The same; tax number 0 gives rate 0 and True.
    bool Check_GoodsCmtxNo_Ex(int CmtxNo, int TargetYmd, int& CmtxRit);
    // AList: display texts, DBValues: the rates as text (hundredths). With
    // AddAutoJudge "日付判定" / "10000" first; then the distinct rates of
    // both tables, highest first, as a percent with one decimal
    // right-aligned in six characters. Both lists are cleared first.
    void Make_CmtxRitList(TStrings* AList, TStrings* DBValues, bool AddAutoJudge);
    // True when CmtxRit is one of the rates valid on TargetYmd (raises like
    // Check_GoodsCmtxNo when no date is set).
    bool Check_CmtxRit(int CmtxRit, int TargetYmd);
    // True when CmtxRit is one of the ten stored rates.
    bool IsExist(int CmtxRit);

    // What Refresh read.
    int OldCmtxYmd() const { return FOldYmd; }
    int NewCmtxYmd() const { return FNewYmd; }

    TFDQuery* qryCtrl = nullptr;

private:
    int FOldYmd = 0;
    int FNewYmd = 0;
    std::array<int, 5> FOldRit{{10000, 10000, 10000, 10000, 10000}};
    std::array<int, 5> FNewRit{{10000, 10000, 10000, 10000, 10000}};

    // The table valid on the date; nullptr when none applies. Raises when
    // neither date is set.
    const std::array<int, 5>* TableAt(int TargetYmd) const;
};
