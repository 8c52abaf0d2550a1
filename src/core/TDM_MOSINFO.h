#pragma once
// TDM_MOSINFO: the company's 84 processing months (QB_MOSINFO, PROC_IDX
// 1..84), read once and kept in memory. Whoever changes the rows calls
// Refresh.
//
// Index meaning: 59 is the last closed month (its ED_YMD is the
// opening-balance date), 60 to 62 are open for slips (ST_YMD(60) ..
// ED_YMD(62)), 60 is the month closed next, 48 = 60 - 12 the same month a
// year before.
//
// DateToProcIdx answers an index for any real date: a date outside the
// stored months gets the index the 12-month cycle gives it (below 1 or above
// 84). The writers take PROC_YM of that index for the totals of a slip or an
// estimate dated anywhere, so an answer 0 for "none" would file them under
// the month of index 0. Only a value that is no date (0 included) answers 0,
// which the month lists of the reports test for; they also range-check the
// index against their own list.
#include "util/TDM_001.h"

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

class TFDConnection;
class TFDQuery;
class TStrings;

class TDM_MOSINFO : public TDM_001 {
public:
    explicit TDM_MOSINFO(TComponent* AOwner = nullptr);
    ~TDM_MOSINFO() override;

    // Re-reads the rows in PROC_YM order and recomputes KessanTuki, Simebi1
    // and Simebi2. A failure shows message 698 through the error hook and
    // raises the error again.
    void Refresh();
    bool GetActive() const { return FActive; }
    // Number of rows read (84 for a complete company).
    int Count() const { return static_cast<int>(FRows.size()); }

    // A column of processing month ProcIdx (name case-insensitive; an
    // unknown column raises). Outside the stored rows PROC_IDX, PROC_YM,
    // ST_YMD and ED_YMD follow the 12-month cycle; the others read 0.
    int AsInteger(int ProcIdx, const QString& Column) const;
    QString AsString(int ProcIdx, const QString& Column) const;

    // The current processing month: the first month open for slips, always
    // 60 (the rows move with every monthly update). Not "the last month with
    // KND_DECISION 0": every month after the current one is undecided too.
    int Tougetu() const;
    int GetTougetu() const { return Tougetu(); }
    // Index of the month containing a date (yyyymmdd) / of a month (yyyymm);
    // extrapolated outside the stored months (see above).
    int DateToProcIdx(int Ymd) const;
    int YMToProcIdx(int Ym) const;
    // ProcIdx: any processing month. First index, first day, last index and
    // last day of the fiscal year that holds it.
    int GetKisyuIndex(int ProcIdx) const;
    int GetKisyuYMD(int ProcIdx) const;
    int GetKessanIndex(int ProcIdx) const;
    int GetKessanYMD(int ProcIdx) const;
    // First, Last: processing indexes (either order); List gets one line
    // per month, oldest first, as era year and month ("令和6年4月").
    void SetProcYMList(int First, int Last, TStrings* List) const;
    // The processing month (PROC_YM, not the first day, which falls in the
    // month before when the closing day is not the month end) of ProcIdx as
    // era year and month ("令和6年4月"); empty for a month that is no date.
    QString ProcYMText(int ProcIdx) const;

    // Month (1..12) of the fiscal year's last month.
    int KessanTuki() const { return FKessanTuki; }
    // Closing day of an ordinary month / of the fiscal year's last month
    // (0 = month end).
    int Simebi1() const { return FSimebi1; }
    int Simebi2() const { return FSimebi2; }

private:
    // Every column the cache keeps is an integer (a missing value 0): read
    // once here, as the posting asks for months many times a store.
    struct TMosRow {
        std::array<int, 11> Ints{}; // in the order of the column list
    };
    TFDQuery* qryMosInfo = nullptr;
    std::vector<TMosRow> FRows;       // PROC_YM order
    std::vector<int> FIdxToRow;       // PROC_IDX -> row, -1 when absent
    int FMinIdx = 0;
    int FMaxIdx = 0;
    bool FActive = false;
    int FKessanTuki = 0;
    int FSimebi1 = 0;
    int FSimebi2 = 0;

    const TMosRow* RowOf(int ProcIdx) const;
    int RowInt(const TMosRow& Row, int Col) const;
    int ExtrapolatedInt(int ProcIdx, int Col) const;
};

// The program's instance; whoever creates it sets and clears it - the
// constructor does not.
extern TDM_MOSINFO* DM_MOSINFO;

// Error message 698 of Refresh: the default shows an error box and closes
// the main window; tests and the main program install their own.
using TMosInfoErrorHook = std::function<void(const QString& Msg, int ErrorCode)>;
void SetMosInfoErrorHook(TMosInfoErrorHook Hook);

// The 84 rows of a new company: PROC_IDX 60 is the month FirstOpenYm
// (yyyymm), 59 the month before it (closed; its ED_YMD is the opening-balance
// date). KessanTuki: month 1..12 of the fiscal year's last month. CloseDay:
// closing day of an ordinary month (0 = month end, else 1..28).
// YearEndCloseDay: closing day of the fiscal year's last month (-1 = same as
// CloseDay). Months up to 59 are decided (KND_DECISION 1), every month is
// tax excluded (KND_CMTXACC, KND_CMTXRPT 1); the rows of QB_MOSINFO present
// before are replaced, and QB_START_YM of the control row becomes
// FirstOpenYm when it is not set. Runs in the connection's transaction, or
// in one of its own. Raises on a database error or a value out of range.
void MakeMosInfoRows(TFDConnection* Conn, int KessanTuki, int CloseDay, int FirstOpenYm,
                     int YearEndCloseDay = -1);
