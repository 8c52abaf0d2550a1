#pragma once
// TDMQBDMRvPayPlan: the payment (and collection) plans as the plan screens
// read and approve them. A plan header is one QB_AGEAMNT row with
// IS_KAISHU 0 per side, partner and due date: the planned total and its
// split into cash, deposit transfer, automatic debit and bills, with the
// cashier's approval. Its lines are the QB_AGMEISAI rows of the same side,
// partner and date, one per slip, with the adjustments made before paying.
//
// The module keeps the day the screens show (DspYMD) and builds three
// hidden grids the screens copy from: the days of a month (sgrCalendar),
// the partners of a day (sgrMain) and the lines of a partner and day
// (sgrDetail). It writes approvals and the operation log.
//
// The plan writers of the line maintenance and the split input share the
// frame RunPlanWrite and the due-date lock helpers below.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <functional>
#include <stdexcept>

class TFDConnection;
class TFDQuery;
class TssStringGrid;
struct TLOCK_AGE;

// The approval state of a header: "9" nothing to approve (cash, deposit and
// bills all 0), "1" approved, "0" waiting.
QString PlanApprovalState(Currency Cash, Currency Yokin, Currency Drft, int IsAdmit);
// The calendar's mark of a day from the count of its approved, waiting and
// nothing-to-approve headers: "○", "△", "－" or empty.
QString PlanDayMark(int Approved, int Waiting, int Nothing);
// The net planned amount of a line.
Currency PlanLineNet(Currency PrevHoryu, Currency Yotei, Currency Nebiki, Currency Waribiki, Currency Sosai,
                     Currency NextHoryu);
// Whole yen ("#,0"); Currency rounded to the yen.
QString PlanYen(Currency Value);
qint64 PlanYenValue(Currency Value);
// An era date 'ze"."zm"."zd' (empty for 0 or no date).
QString PlanDotDate(int Ymd);
// A partner name with trailing blanks (also full-width ones) removed, and
// "／" + branch when the branch is not empty.
QString PlanPartnerName(const QString& Name, const QString& Branch);

// A store refused for a reason the user is told after the rollback (a
// changed row, an approval made elsewhere, a refused lock). Show tells it.
class EPlanRefused : public std::runtime_error {
public:
    explicit EPlanRefused(std::function<void()> Show) : std::runtime_error("plan refused"), Show(std::move(Show)) {}
    std::function<void()> Show;
};
// Raises EPlanRefused with an information box of Text.
[[noreturn]] void PlanRefuse(const QString& Text);

// The frame of a plan store: a transaction of the company connection, the
// serialising lock row, Work, the operation-log entry (process kind 7, empty
// note) when Log, the commit. An EPlanRefused rolls back and then tells its
// reason; any other failure rolls back and goes to
// TDMQB_MASTER::Exception_Transaction. True when committed.
bool RunPlanWrite(const QString& MenuId, bool Log, const std::function<void(TFDConnection* Conn)>& Work);

// An amount typed in a plan dialog: blanks (also full-width) trimmed,
// commas allowed, whole yen; an empty text is 0. False for any other text
// or more than Digits integer digits.
bool PlanParseYen(const QString& Text, int Digits, qint64& Value);
QString PlanYenText(qint64 Value);
// 0 <= V <= Limit, or Limit <= V <= 0 for a negative limit.
bool PlanInRange(qint64 V, qint64 Limit);

// The due-date lock without a message: 1 taken by this call, 2 held
// already by this computer and user (and MenuId when SameMenu), 0 refused
// with the holder. Date 0 answers 2.
int TryLockPlanDate(int Side, int CstmCD, int Ymd, const QString& MenuId, bool SameMenu, TLOCK_AGE& Holder);
// The due-date lock of side, partner and date for this computer, the login
// user and MenuId. SameMenu: a row held by this computer and user counts as
// granted only when it is of MenuId too (line maintenance, split input);
// otherwise any row of this computer and user counts (the plan screen).
// Granted: true; Taken tells whether this call wrote the row (to be
// released by UnlockPlanDate). A refusal shows the holder's message with
// ProcName and answers false. Date 0 is granted without a row.
bool LockPlanDate(int Side, int CstmCD, int Ymd, const QString& MenuId, bool SameMenu, const QString& ProcName,
                  bool& Taken);
void UnlockPlanDate(int Side, int CstmCD, int Ymd, const QString& MenuId);

class TDMQBDMRvPayPlan : public TDM_001 {
public:
    explicit TDMQBDMRvPayPlan(TComponent* AOwner = nullptr);
    ~TDMQBDMRvPayPlan() override;

    // The day the plan screens show.
    int DspYMD() const { return FDspYMD; }
    void SetDspYMD(int Value) { FDspYMD = Value; }

    // The range of days the plan screens may show: from the first day of
    // processing month 60's month to the later of month 62's end and the
    // latest supplier plan date of the user's link group.
    void GetYoteiStEdYMD(int& LK_StYMD, int& LK_EdYMD);
    // The days of the month that ends on LK_ENDYMD: 10 columns, headings in
    // rows 0 and 1, the totals in row 2, day d in row d + 2.
    TssStringGrid* MakeCalendarGrid(int LK_ENDYMD, int LK_IsTokuisaki);
    // The partners with a plan on LK_YMD: 11 columns (+ the approver as
    // read in column 11), totals in row 2, one row per header from row 3.
    TssStringGrid* MakeMainGrid(int LK_IsTokuisaki, int LK_YMD);
    // One partner's approval of the day, header and lines, in one
    // transaction with the operation log. False when it failed (told).
    bool UpdAgeAmntMeisai(int LK_IsTokuisaki, int LK_CstmCD, int LK_IsAdmit, int LK_YMD, const QString& LK_AdmitUserID);
    // The lines of a partner and day: 18 columns, heading row 0, totals row
    // 1, lines from row 2 in TRD_YMD, DENPYO_SEQ, IS_MINUS order.
    TssStringGrid* MakeDetailGrid(int LK_IsTokuisaki, int LK_CstmCD, int LK_YMD);
    // The partner's name ("／" branch); empty when it does not exist.
    QString GetCstmNM(int LK_IsTokuisaki, int LK_CstmCD);
    // The partner's balance TODAY_ZAN "#,0"; empty when it does not exist.
    QString GetTodayZan(int LK_IsTokuisaki, int LK_CstmCD);
    // One operation-log record (process kind 7, empty note), inside the
    // caller's transaction.
    void SetLog();

    // Side of a menu id: 0 for the payment menus "D2_1" and "D2_2", else 1.
    static int SideOfMenu(const QString& MenuId);

    TssStringGrid* sgrCalendar = nullptr;
    TssStringGrid* sgrMain = nullptr;
    TssStringGrid* sgrDetail = nullptr;
    TFDQuery* qryCalendar = nullptr;
    TFDQuery* qryPlan = nullptr;
    TFDQuery* qryDetail = nullptr;
    TFDQuery* qryGetMaxProcYMD = nullptr;
    TFDQuery* qryUpdAgeAmnt = nullptr;
    TFDQuery* qryUpdAgMeisai = nullptr;
    TFDQuery* qryGetCstmNM = nullptr;
    TFDQuery* qryGetTodayZan = nullptr;

    // Column indexes of the grids.
    enum { cdDate, cdWeek, cdCount, cdSum, cdWithdrow, cdCash, cdYokin, cdDrft, cdMark, cdHoliday, kCalendarCols };
    enum { mnNo, mnCode, mnName, mnUser, mnTotal, mnWithdrow, mnCash, mnYokin, mnDrft, mnState, mnOldState, mnOldUser,
           kMainCols };
    enum { dtDate, dtSlipNo, dtClss, dtTanto, dtOtln, dtNet, dtUpdDel, dtFbSeq, dtDenSeq, dtMinus, dtDenId, dtPrevHoryu,
           dtYotei, dtSosai, dtNebiki, dtWaribiki, dtNextHoryu, dtNextYmd, kDetailCols };

private:
    int FDspYMD = 0;
    // " AND <Alias>.CSTM_CD IN (the user's link group)" for the side, with
    // :LINK_CD bound by BindLink; empty when the user sees every partner.
    QString LinkCond(int Side, const QString& Alias) const;
    void BindLink(TFDQuery* Q) const;
};
