#pragma once
// The collection schedule ("入金予定表", mode 100) and the payment schedule
// ("支払予定表", mode 200) of one month: each partner's current balance,
// the overdue part of it and what falls due in six day ranges of the
// month, built from the due-date buckets QB_AGEAMNT. TDMYotei runs the one
// query; the inquiry and the printed report each own one, build their own
// row list and compose it their own way (others row, subtotals, total).
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "report/QBReportConds.h"

#include <QList>
#include <QString>

class TFDQuery;

// One partner of the schedule, or a summary row.
struct TCFYoteiRec {
    // The partner; -1 on a staff subtotal of the report, 999999 on the
    // report's closing rows; the inquiry's summary rows hold 0 (its others
    // row the number of partners gathered).
    int cstm_cd;
    char16_t cstm_nm[33];
    int tanto_cd;
    char16_t tanto_nm[33];
    char16_t initial[3];
    char16_t branch_nm[33];
    Currency kake_zan;
    Currency tairyu_gak;
    // Due on days 1-5, 6-10, 11-15, 16-20, 21-25 and 26 to month end.
    Currency yotei_gak[6];
    Currency seikyu_zan;
    int seikyu_ymd;
    int close_day;
    int sight;
    int rcv_pay_day;
    char16_t phone_no[21];
    int is_dsp;
};

// A zero-filled row.
TCFYoteiRec EmptyYoteiRec();

// Who composes: the inquiry, the report started from the inquiry, or the
// report started from the menu (the staff range and staff subtotals).
enum class TYoteiCaller { Inquiry, Report, ReportFromMenu };

namespace QBYotei {

constexpr int kSundryCd = 999999;

// The bucket (0..5) of a date of the month; FirstDay = yyyymm x 100 + 1.
int YoteiBucket(int ProcYmd, int FirstDay);
// One bucket row into its partner row: before the month the overdue amount
// (scheduled adds, settled subtracts), inside the month the scheduled
// amounts into their bucket; settlements inside the month count nowhere.
void AddAgeAmount(TCFYoteiRec& Row, int IsKaishu, int ProcYmd, Currency Gak, int FirstDay);
// Uses an amount paid in advance (a negative overdue amount) up against
// the month's buckets in date order; what is left over is dropped.
void FoldAdvance(TCFYoteiRec& Row);

// Sorts by SortMode and AscendSort, equal keys in ascending code; TantoFirst
// puts the staff code in front of every key (the report from the menu).
void SortYoteiRows(QList<TCFYoteiRec>& List, const TAPYoteiRec& Cond, bool TantoFirst);

// True when the row is summed into the others row instead of listed.
bool IsOtherPartner(const TCFYoteiRec& Row, const TAPYoteiRec& Cond, TYoteiCaller Caller, bool IsDspGepo);

// Adds the nine amounts (balance, overdue, six buckets, last invoice).
void AddYoteiAmounts(TCFYoteiRec& Target, const TCFYoteiRec& Row);
bool HasYoteiAmounts(const TCFYoteiRec& Row);

// The partner word: "得意先" or "仕入先".
QString YoteiPartnerWord(int Mode);
// The sort name of the titles: "得意先コード順", "頭文字順", "約定順".
QString YoteiSortName(int Mode, TYoteiSortMode SortMode);
// The schedule's name: "入金予定表" or "支払予定表".
QString YoteiTitle(int Mode);

// The report's list: the kept rows in sort order (staff subtotals in
// staff mode from the menu), then subtotal, others and total as due.
// List must be sorted; it is rewritten in place.
void ComposeYoteiReport(QList<TCFYoteiRec>& List, int Mode, const TAPYoteiRec& Cond, bool FromMenu, bool IsDspGepo);

// The inquiry's three summary rows, held apart from the list.
struct TYoteiSummary {
    TCFYoteiRec Subtotal;
    TCFYoteiRec Others;
    TCFYoteiRec Total;
    int OtherCount = 0;
    bool OthersNonEmpty = false;
    // The rows the screen shows below the listed ones.
    QList<TCFYoteiRec> Shown(bool HasRows) const;
};
// Moves the others out of List (any order) and sums the rest.
TYoteiSummary ComposeYoteiInquiry(QList<TCFYoteiRec>& List, int Mode, const TAPYoteiRec& Cond, bool IsDspGepo);

// The remembered conditions of a section of QBKANYO.INI (the month is not
// kept). Missing or unreadable values take the defaults, a sort order out
// of range the code order, a code bound below -1 the open bound.
bool HasYoteiConditions(const QString& Section);
void ReadYoteiConditions(const QString& Section, TAPYoteiRec& Rec);
void WriteYoteiConditions(const QString& Section, const TAPYoteiRec& Rec);

} // namespace QBYotei

class TDMYotei : public TDM_001 {
public:
    explicit TDMYotei(TComponent* AOwner = nullptr);
    ~TDMYotei() override;

    TFDQuery* qryAgeamnt = nullptr;

    // Rebuilds the query of the mode; LK_TantoBreak also reads staff names
    // and orders by staff first. The link code is bound here.
    void SetSQL(int LK_Mode, bool LK_TantoBreak);
    // Binds the side flag (1 customers, 0 suppliers) and the last day of
    // YYYYMM.
    void SetParams(int YYYYMM);
    // Clears List, runs the query and builds one row per partner (per
    // staff and partner in staff-break mode); the query is closed also when
    // reading fails.
    void BuildYoteiRows(QList<TCFYoteiRec>& List, int FirstDay);
    // SetSQL, SetParams and BuildYoteiRows for the month.
    QList<TCFYoteiRec> LoadYoteiRows(int Mode, int YYYYMM, bool TantoBreak);

    // The switch that lists partners hidden in the user's group.
    static bool IsDspGepo(int Mode);

    int FMode = 100;
    bool FTantoBreak = false;
};
