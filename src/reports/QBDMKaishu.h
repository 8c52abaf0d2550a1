#pragma once
// Collection management ("売掛金回収管理表", mode 100) and payment
// management ("買掛金支払管理表", mode 200) of one processing month: per
// partner what fell due in the month, what was collected (paid), the ratio
// of the two, the overdue amounts (older, and of the month itself) and what
// falls due in each of the next six months, all from the due-month buckets
// QB_AGEAMNT. TDMKaishu runs the one query; the inquiry and the printed
// report each own one and compose the rows their own way.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "report/QBReportConds.h"

#include <QList>
#include <QString>

class TFDQuery;

// One partner, or a total row. Total rows are told apart by CstmCd: 999999
// subtotal, others row and total; -1 the report's staff subtotal, -2 its
// due-term subtotal; the inquiry's others row holds its partner count.
struct TKaishuRec {
    int CstmCd;
    char16_t CstmNm[33];
    int TantoCd;
    char16_t InitialWord[3];
    char16_t BranchNm[33];
    // Due in the month, after an earlier surplus was used up against it.
    Currency Togetu;
    // To collect in the month: the open amount before it plus its own.
    Currency Yokaishu;
    // Collected in the month.
    Currency Jisseki;
    char16_t Ratio[8];
    // Net open amount of the months before.
    Currency Kurikoshi;
    // Overdue: the open part of the month's schedule, and of the months before.
    Currency Tairyu1;
    Currency Tairyu2;
    int CloseDay;
    int Sight;
    int RcvPayDay;
    // Due 1..5 months after the month, and 6 months or more after it.
    Currency Yoteigak[6];
    Currency TodayZan;
    int IsDsp;
};

// A zero-filled row.
TKaishuRec EmptyKaishuRec();

// Who tests the rows: the report from the menu's print dialog (staff range),
// the report from the inquiry, or the inquiry itself.
enum class TKaishuCaller { ReportFromMenu, Report, Inquiry };

namespace QBKaishu {

constexpr int kKaishuSundryCd = 999999;
constexpr int kKaishuStaffSubtotalCd = -1;
constexpr int kKaishuTermSubtotalCd = -2;

// One bucket into its partner row. Month: the selected yyyymm; Ahead: how
// many processing months after the selected one the bucket's month lies
// (only read for a later month). Before the month an amount due adds to the
// carried-over amount and a collection takes from it; in the month they go
// to Togetu and Jisseki; later only amounts due count, the sixth slot
// taking everything six or more months ahead.
void AddKaishuBucket(TKaishuRec& Row, int IsKaishu, int ProcYm, Currency Gak, int Month, int Ahead);
// Works out what is to collect and what is overdue once every bucket of
// the partner is in: a collection settles the older overdue first, only its
// excess reduces the month's own schedule; an earlier surplus is used up
// against the month's schedule.
void FinishKaishuRow(TKaishuRec& Row);
// Jisseki x 100 / Yokaishu into Ratio ("*" without Yokaishu, "****" past
// six characters).
QString KaishuRatioText(const TKaishuRec& Row);
void SetKaishuRatio(TKaishuRec& Row);
// The due term: closing day, sight and collection day.
QString KaishuTermText(const TKaishuRec& Row);

// True when the row belongs to the others row. TairyuMsg is set when the
// row's Yokaishu is negative, whatever the answer.
bool IsOutOfTarget(const TKaishuRec& Row, const TAPKaishuRec& Cond, TKaishuCaller Caller, bool IsDspGepo,
                   bool& TairyuMsg);
// Sorts by SortMode and AscendSort; equal keys by code ascending; TantoFirst
// (the report by staff from the menu) puts the staff code first.
void SortKaishuList(QList<TKaishuRec>& List, const TAPKaishuRec& Cond, bool TantoFirst);
// Adds the amounts of Row into Total (Togetu only with WithTogetu, the
// inquiry's variant); codes, names and days stay.
void AddKaishuRec(TKaishuRec& Total, const TKaishuRec& Row, bool WithTogetu = false);

// "得意先" or "仕入先".
QString KaishuPartnerWord(int Mode);
// "売掛金回収管理表" or "買掛金支払管理表".
QString KaishuTitle(int Mode);
// "得意先コード順", "頭文字順", "約定順".
QString KaishuSortCaption(int Mode, int SortMode);
// The caption of a due-term subtotal of the report, e.g.
// "   翌月10日回収  小計".
QString GetYakujoCaption(int Mode, int Sight, int RcvPayDay);
// The closing-day condition as the headings show it: "末" for 99, else
// the day padded to two columns.
QString BilDayText(int BilDay);

// The report's list, in place: the kept rows in order with staff and
// due-term subtotals as due, then the closing rows. List must be sorted.
struct TKaishuReportInfo {
    bool ExistTarget = false;
    bool TairyuMsg = false;
};
TKaishuReportInfo MakeReportSubTotal(QList<TKaishuRec>& List, int Mode, const TAPKaishuRec& Cond, bool FromMenu,
                                     bool IsDspGepo);

// The inquiry's three total rows, kept apart from the list.
struct TKaishuSummary {
    TKaishuRec Subtotal;
    TKaishuRec Others;
    TKaishuRec Total;
    int OtherCount = 0;
    bool OthersExist = false;
    bool TairyuMsg = false;
    // The rows shown below the partner rows.
    QList<TKaishuRec> Shown(bool HasRows) const;
};
// Moves the others out of List and sums the rest.
TKaishuSummary MakeInquirySubTotal(QList<TKaishuRec>& List, int Mode, const TAPKaishuRec& Cond, bool IsDspGepo);

// The remembered conditions of a section of QBKANYO.INI. Missing or
// unreadable values take the defaults; the closing day is written only and
// always read as 0; the month is not kept.
void ReadKaishuConditions(const QString& Section, TAPKaishuRec& Rec);
void WriteKaishuConditions(const QString& Section, const TAPKaishuRec& Rec);

} // namespace QBKaishu

class TDMKaishu : public TDM_001 {
public:
    explicit TDMKaishu(TComponent* AOwner = nullptr);
    ~TDMKaishu() override;

    TFDQuery* qryAgeamnt = nullptr;

    // The statement of the mode: every partner visible to the user's access
    // group with all its buckets of the side, by code. The link code is
    // bound here; the caller binds "得意先フラグ" (1 customers, 0 suppliers).
    void SetSQL(int LK_Mode, const TAPKaishuRec& LK_APKaishuRec);
    // One row per partner for processing month ProcIdx; the query is closed
    // also when reading fails (the rows built so far stay).
    void MakeKaishuList(QList<TKaishuRec>& List, TFDQuery* Query, int ProcIdx);
    // SetSQL, the side flag and MakeKaishuList.
    QList<TKaishuRec> LoadKaishuRows(int Mode, const TAPKaishuRec& Cond, int ProcIdx);

    // IS_DSP_TOKU_GEPO or IS_DSP_SIRE_GEPO of the refreshed control row.
    static bool IsDspGepo(int Mode);

    int FMode = 100;
};
