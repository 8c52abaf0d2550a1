/*
 * Builds the plan screens' data for one side, 1 or 0, in three hidden grids: a month with one row
 * per day, the partners of one day, and the slip lines of one partner on one day. Each Make method
 * reads through its own query, adds up the totals while filling the rows and returns a grid the
 * module keeps, so the next call overwrites the earlier result. LinkCond and BindLink limit these
 * reads to the menu's data group and have to be used as a pair. Approvals are written through
 * RunPlanWrite, which owns the transaction, while the plan date functions take and release the
 * lock on a partner's date.
 */
#include "links/QBDMRvPayPlan.h"

#include "admin/QBDMInternalControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBDMBank.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDRowReader.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QRegularExpression>

namespace {

const QString kTotalCaption = QStringLiteral("合　計");

bool IsYmd(int Ymd)
{
    // The number is split as yyyymmdd: 20240230 gives 2024, 2 and 30, which QDate rejects. Zero
    // and negative numbers fail before the split.
    return Ymd > 0 && QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid();
}

QString PartnerTable(int Side)
{
    // Side 1 has its own table and every other value gets the second one. The name goes into the
    // SQL text because a table name cannot be bound as a parameter; LinkTable and SlipTable work
    // the same way.
    return Side == 1 ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR");
}

QString LinkTable(int Side)
{
    return Side == 1 ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK");
}

QString SlipTable(int Side)
{
    return Side == 1 ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO");
}

// The grids are never shown: while one is filled, no cell is repainted.
class TPlanGridFill {
public:
    // The update is ended in the destructor, so it also ends when a query throws halfway through a
    // fill. The guard keeps a reference into the grid and must not outlive it.
    explicit TPlanGridFill(TssStringGrid* G) : FRows(G->Rows(0)) { FRows.BeginUpdate(); }
    ~TPlanGridFill() { FRows.EndUpdate(); }
    // A copy would call EndUpdate a second time for a single BeginUpdate.
    TPlanGridFill(const TPlanGridFill&) = delete;
    TPlanGridFill& operator=(const TPlanGridFill&) = delete;

private:
    TssStringGridStrings& FRows;
};

// Every cell emptied (rows dropped by a smaller count keep their texts in
// the grid, so they are emptied first), then the new size.
void ResetGrid(TssStringGrid* G, int Cols, int Rows)
{
    for (int r = 0; r < G->RowCount(); ++r)
        G->Rows(r).Clear();
    G->SetColCount(Cols);
    G->SetRowCount(Rows);
}

} // namespace

// The amounts are tested before the flag: with all three at zero the state is "9" even if IsAdmit
// is 1. With Yokin at 500 and the others zero, IsAdmit 1 gives "1" and any other value gives "0".
QString PlanApprovalState(Currency Cash, Currency Yokin, Currency Drft, int IsAdmit)
{
    if (Cash == Currency() && Yokin == Currency() && Drft == Currency())
        return QStringLiteral("9");
    return IsAdmit == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

// Takes the day's counts from MakeCalendarGrid. 3 approved and 0 waiting give the circle, 3 and 1
// the triangle; 0 approved, 0 waiting and 2 with nothing to approve give the dash. A day with
// waiting plans and no approval stays blank, as does a day without plans.
QString PlanDayMark(int Approved, int Waiting, int Nothing)
{
    if (Approved > 0)
        return Waiting == 0 ? QStringLiteral("○") : QStringLiteral("△");
    if (Waiting == 0 && Nothing > 0)
        return QStringLiteral("－");
    return QString();
}

Currency PlanLineNet(Currency PrevHoryu, Currency Yotei, Currency Nebiki, Currency Waribiki, Currency Sosai,
                     Currency NextHoryu)
{
    // Only the amount carried in and the planned amount add; the rest is taken off. 100 + 1000 -
    // 50 - 0 - 200 - 300 gives 550.
    return PrevHoryu + Yotei - Nebiki - Waribiki - Sosai - NextHoryu;
}

qint64 PlanYenValue(Currency Value)
{
    const std::int64_t raw = Value.Raw();
    const std::int64_t half = Currency::Scale / 2;
    // Rounds half away from zero: 1.5 gives 2 and -1.5 gives -2. A negative value is turned
    // positive for the division because integer division cuts towards zero; adding the half
    // directly would turn -1.5 into -1.
    return raw >= 0 ? (raw + half) / Currency::Scale : -((-raw + half) / Currency::Scale);
}

QString PlanYen(Currency Value)
{
    return PlanYenText(PlanYenValue(Value));
}

QString PlanDotDate(int Ymd)
{
    // A date of 0, such as a line without a next date, becomes an empty cell instead of reaching
    // YmdToDate.
    if (!IsYmd(Ymd))
        return QString();
    return FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), YmdToDate(Ymd));
}

QString PlanPartnerName(const QString& Name, const QString& Branch)
{
    const QString n = TrimRightZen(Name);
    const QString b = TrimRightZen(Branch);
    // The separator appears only with a branch, so a branch that is empty after trimming leaves
    // the bare name.
    return b.isEmpty() ? n : n + QStringLiteral("／") + b;
}

void PlanRefuse(const QString& Text)
{
    // The message is only packed here and shown by RunPlanWrite after its rollback. Text is
    // captured by value because the caller's string may be gone by then.
    throw EPlanRefused([Text] { InfoMessage(Text); });
}

// Runs Work between StartTransaction and Commit and returns true only once the commit has
// succeeded. Work ends the write by throwing: PlanRefuse for a refusal with its own message, any
// std::exception for an error. Callers must not commit or roll back inside Work.
bool RunPlanWrite(const QString& MenuId, bool Log, const std::function<void(TFDConnection* Conn)>& Work)
{
    // Declared outside the try so that the handlers can reach it; it is still null if getting the
    // connection itself throws.
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        BankLockDummy(MenuId);
        Work(conn);
        // The entry is written before the commit. Work that writes its own entry passes Log as
        // false, or there would be two.
        if (Log)
            WriteMasterLog(MenuId, QString());
        conn->Commit();
    } catch (const EPlanRefused& R) {
        // The refusal may come before the transaction was started, so both the pointer and its
        // state are tested.
        if (conn && conn->InTransaction())
            conn->RollbackAll();
        // Shown after the rollback, so the transaction is not held open while the message waits
        // for the user.
        if (R.Show)
            R.Show();
        return false;
    } catch (const std::exception& E) {
        if (DMQB_MASTER)
            DMQB_MASTER->Exception_Transaction(E, conn);
        else
            ShowMasterDbError(conn, E, 0, 0);
        return false;
    }
    return true;
}

namespace {

// Builds the record for both taking and releasing a lock. Both must describe the same side,
// partner, date, computer, user and menu, so a new key field belongs here and not in one of the
// callers.
TLOCK_AGE PlanLockRec(int Side, int CstmCD, int Ymd, const QString& MenuId)
{
    TLOCK_AGE r;
    r.IS_TOKUISAKI = Side;
    r.CSTM_CD = CstmCD;
    r.RCV_PAY_YOTEI_YMD = Ymd;
    SetLockText(r.COMPUTER_NM, TLK_EXEINFO.ComputerName());
    SetLockText(r.USER_ID, TLK_EXEINFO.UserID);
    SetLockText(r.LOCK_MENU, MenuId);
    return r;
}

} // namespace

// Returns 1 when this call took the lock, 2 when the caller may go on without having taken one,
// and 0 when another holder has the date. Holder is meaningful only for 0, where LockPlanDate
// shows it.
int TryLockPlanDate(int Side, int CstmCD, int Ymd, const QString& MenuId, bool SameMenu, TLOCK_AGE& Holder)
{
    // Without a date or a lock module there is nothing to lock, and the caller goes on.
    if (Ymd == 0 || !DMQB_LOCK)
        return 2;
    const TLOCK_AGE rec = PlanLockRec(Side, CstmCD, Ymd, MenuId);
    // A successful LockAge counts as taken only while locking is active; otherwise there is no
    // lock for the caller to release.
    if (DMQB_LOCK->LockAge(rec, Holder))
        return TDMQB_LOCK::IsLockActive() ? 1 : 2;
    // Only this workstation's own row: the same user's other workstation
    // is another holder.
    const bool mine = Holder.IS_OWN
                      && (!SameMenu || LockTextToStr(Holder.LOCK_MENU) == LockTextToStr(rec.LOCK_MENU));
    // With SameMenu set, a row of this workstation taken from another menu gives 0; without it the
    // same row gives 2.
    return mine ? 2 : 0;
}

bool LockPlanDate(int Side, int CstmCD, int Ymd, const QString& MenuId, bool SameMenu, const QString& ProcName,
                  bool& Taken)
{
    TLOCK_AGE holder;
    const int r = TryLockPlanDate(Side, CstmCD, Ymd, MenuId, SameMenu, holder);
    // Taken tells the caller whether it has to unlock later. It stays false for result 2, because
    // releasing there would drop a lock that an earlier step still relies on.
    Taken = r == 1;
    if (r != 0)
        return true;
    // DMQB_LOCK needs no test here: without it the result is 2, and the method has already
    // returned.
    DMQB_LOCK->LockErrorMessage_Age(holder, ProcName);
    return false;
}

// Reads a typed amount, with or without commas, into Value. On false, Value keeps what it held
// before, so the caller has to look at the result first.
bool PlanParseYen(const QString& Text, int Digits, qint64& Value)
{
    const QString t = RemoveCommas(TrimZen(Text));
    // A blank entry is a valid 0, not an error.
    if (t.isEmpty()) {
        Value = 0;
        return true;
    }
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+$"));
    if (!re.match(t).hasMatch())
        return false;
    // Neither the sign nor leading zeros count towards the limit: "-00123" is measured as "123"
    // and passes with Digits 3. One digit is kept, so "000" is measured as "0".
    QString digits = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > Digits)
        return false;
    // The conversion cannot overflow while Digits is at most 18; some 19-digit numbers exceed a
    // qint64, and toLongLong would return 0 for them.
    Value = t.toLongLong();
    return true;
}

bool PlanInRange(qint64 V, qint64 Limit)
{
    // The sign of the limit chooses the permitted side: 500 admits 0 to 500, -500 admits -500 to
    // 0, and 0 admits only 0.
    return Limit >= 0 ? V >= 0 && V <= Limit : V <= 0 && V >= Limit;
}

QString PlanYenText(qint64 Value)
{
    // "#,0" of whole yen, written directly: the grids format tens of
    // thousands of amounts.
    char buf[32];
    // The digits are stored last one first. The longest qint64 needs 19 digits, 6 commas and a
    // sign, 26 characters in all, which the buffer holds.
    int n = 0;
    // The smallest qint64 has no positive counterpart, so 1 is added before negating and again
    // afterwards as unsigned: -5 becomes -4, then 4, then 5.
    quint64 v = Value < 0 ? quint64(-(Value + 1)) + 1 : quint64(Value);
    int digits = 0;
    // The body runs at least once, so that 0 is written as "0" and not as an empty text.
    do {
        // The comma goes in before the 4th, 7th and later digits, never after the last: 1234567 is
        // stored as "765,432,1", and 123 gets no comma.
        if (digits > 0 && digits % 3 == 0)
            buf[n++] = ',';
        buf[n++] = char('0' + v % 10);
        v /= 10;
        ++digits;
    } while (v != 0);
    if (Value < 0)
        buf[n++] = '-';
    QString r(n, Qt::Uninitialized);
    // Turns the stored characters round, which brings the sign to the front.
    for (int i = 0; i < n; ++i)
        r[i] = QLatin1Char(buf[n - 1 - i]);
    return r;
}

void UnlockPlanDate(int Side, int CstmCD, int Ymd, const QString& MenuId)
{
    // The same two cases in which TryLockPlanDate takes no lock. Otherwise call this only when
    // Taken was set, and with the menu the lock was taken under.
    if (Ymd == 0 || !DMQB_LOCK)
        return;
    DMQB_LOCK->UnLockAge(PlanLockRec(Side, CstmCD, Ymd, MenuId));
}

TDMQBDMRvPayPlan::TDMQBDMRvPayPlan(TComponent* AOwner) : TDM_001(AOwner)
{
    SetName(QStringLiteral("DMQBDMRvPayPlan"));
    auto query = [this](const char* Name) {
        auto* q = new TFDQuery(this);
        q->SetName(QString::fromLatin1(Name));
        return q;
    };
    qryCalendar = query("qryCalendar");
    qryPlan = query("qryPlan");
    qryDetail = query("qryDetail");
    qryGetMaxProcYMD = query("qryGetMaxProcYMD");
    qryUpdAgeAmnt = query("qryUpdAgeAmnt");
    qryUpdAgMeisai = query("qryUpdAgMeisai");
    qryGetCstmNM = query("qryGetCstmNM");
    qryGetTodayZan = query("qryGetTodayZan");
    sgrCalendar = new TssStringGrid(this, nullptr);
    sgrCalendar->SetName(QStringLiteral("sgrCalendar"));
    sgrMain = new TssStringGrid(this, nullptr);
    sgrMain->SetName(QStringLiteral("sgrMain"));
    sgrDetail = new TssStringGrid(this, nullptr);
    sgrDetail->SetName(QStringLiteral("sgrDetail"));
    // With no fixed rows or columns, the heading and totals rows are ordinary cells and count in
    // every row number used below.
    for (TssStringGrid* g : {sgrCalendar, sgrMain, sgrDetail}) {
        g->SetFixedCols(0);
        g->SetFixedRows(0);
        g->hide();
    }
    DataModuleCreate(this);
    // The working date, but not before the month of the current processing
    // month's end.
    int first = 0;
    // An ED_YMD of 20240331 gives 20240301, so a working date of 20240215 is moved up to 20240301
    // and one of 20240410 stays. Without DM_MOSINFO the working date is used as it is.
    if (DM_MOSINFO)
        first = FirstOfMonthYmd(DM_MOSINFO->AsInteger(60, QStringLiteral("ED_YMD")));
    FDspYMD = std::max(TLK_EXEINFO.WorkYmd, first);
}

TDMQBDMRvPayPlan::~TDMQBDMRvPayPlan()
{
    DataModuleDestroy(this);
}

int TDMQBDMRvPayPlan::SideOfMenu(const QString& MenuId)
{
    // Every menu other than these two counts as side 1, so a new menu for side 0 has to be added
    // here.
    return MenuId == QLatin1String("D2_1") || MenuId == QLatin1String("D2_2") ? 0 : 1;
}

QString TDMQBDMRvPayPlan::LinkCond(int Side, const QString& Alias) const
{
    // A negative link code means no restriction: the condition is empty and the statement has no
    // LINK_CD parameter.
    if (GetMenuLinkCode(MenuString()) < 0)
        return QString();
    // EXISTS tests the partner without joining the link table, so link rows can never repeat a
    // plan row and inflate the sums. Alias must name a table with a CSTM_CD column.
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 LG WHERE LG.CSTM_CD = %2.CSTM_CD AND LG.LINK_CD = :LINK_CD)")
        .arg(LinkTable(Side), Alias);
}

void TDMQBDMRvPayPlan::BindLink(TFDQuery* Q) const
{
    const int link = GetMenuLinkCode(MenuString());
    // The same test as in LinkCond, since the parameter exists only when the condition was added.
    // Call this after SetText, which puts the parameter into the statement.
    if (link >= 0)
        Q->ParamByName(QStringLiteral("LINK_CD"))->AsInteger = link;
}

// Gives the range of dates that can be shown. It runs from the first day of the processing month
// to the period's end, or to the latest open plan of side 0 when that is later.
void TDMQBDMRvPayPlan::GetYoteiStEdYMD(int& LK_StYMD, int& LK_EdYMD)
{
    LK_StYMD = 0;
    LK_EdYMD = 0;
    int ed62 = 0;
    if (DM_MOSINFO) {
        // Appends day 01 to the year and month: 202404 becomes 20240401.
        LK_StYMD = DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM")) * 100 + 1;
        ed62 = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    TFDQuery* q = qryGetMaxProcYMD;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT MAX(A.PROC_YMD) AS MAX_YMD FROM QB_AGEAMNT A WHERE A.IS_TOKUISAKI = 0 AND "
                                   "A.IS_KAISHU = 0")
                    + LinkCond(0, QStringLiteral("A")));
    BindLink(q);
    q->Open();
    const int maxYmd = q->Eof() ? 0 : q->FieldByName(QStringLiteral("MAX_YMD"))->AsInteger;
    q->Close();
    // A plan dated after the period's end extends the range and so stays reachable. With no plan
    // found, the period's end decides.
    LK_EdYMD = std::max(ed62, maxYmd);
}

// Fills row 2 with the month's totals and the rows from 3 on with one day each, up to LK_ENDYMD.
// The day rows are written before the query runs, so a day without plans still has its date.
TssStringGrid* TDMQBDMRvPayPlan::MakeCalendarGrid(int LK_ENDYMD, int LK_IsTokuisaki)
{
    TssStringGrid* g = sgrCalendar;
    TPlanGridFill fill(g);
    const int first = FirstOfMonthYmd(LK_ENDYMD);
    // Plain subtraction works because both dates lie in the same month: 20240430 - 20240401 + 1 is
    // 30.
    const int days = LK_ENDYMD - first + 1;
    ResetGrid(g, kCalendarCols, days + 3);
    const TDateTime d1 = YmdToDate(first);
    for (int d = 0; d < days; ++d) {
        const TDateTime dt = d1 + d;
        const int row = 3 + d;
        // Only the first day carries the year; the others get blanks in its place so that the
        // month and day line up.
        g->SetCells(cdDate, row,
                    FormatWareki(d == 0 ? QStringLiteral("ze\".\"zm\".\"zd") : QStringLiteral("\"   \"zm\".\"zd"), dt));
        const QString week = GetYoubiText(dt);
        g->SetCells(cdWeek, row, week);
        // A holiday is tested before Saturday, so a Saturday holiday gets "2". Other days stay
        // empty, a Sunday too unless IsHolidayDate reports it.
        g->SetCells(cdHoliday, row, IsHolidayDate(dt) ? QStringLiteral("2")
                                     : week == QStringLiteral("土") ? QStringLiteral("1")
                                                                    : QString());
    }
    g->SetCells(cdDate, 2, kTotalCaption);

    // Every day's sums and approval counts in one pass over the month.
    TFDQuery* q = qryCalendar;
    q->Close();
    // N_ADMIT and N_WAIT cannot overlap: the first needs IS_ADMIT = 1, the second excludes it and
    // asks for an amount other than zero. LinkCond must come before GROUP BY, as it extends the
    // WHERE clause.
    q->SQL->SetText(
        QStringLiteral(
            "SELECT A.PROC_YMD, COUNT(*) AS CNT, SUM(A.WITHDROW_GAK) AS WITHDROW_GAK, SUM(A.CASH_GAK) AS CASH_GAK, "
            "SUM(A.YOKIN_GAK) AS YOKIN_GAK, SUM(A.DRFT_GAK) AS DRFT_GAK, "
            "SUM(CASE WHEN A.IS_ADMIT = 1 THEN 1 ELSE 0 END) AS N_ADMIT, "
            "SUM(CASE WHEN A.IS_ADMIT <> 1 AND (A.CASH_GAK <> 0 OR A.YOKIN_GAK <> 0 OR A.DRFT_GAK <> 0) THEN 1 ELSE 0 "
            "END) AS N_WAIT FROM QB_AGEAMNT A WHERE A.IS_TOKUISAKI = :SIDE AND A.IS_KAISHU = 0 AND A.PROC_YMD "
            "BETWEEN :ST AND :ED")
        + LinkCond(LK_IsTokuisaki, QStringLiteral("A")) + QStringLiteral(" GROUP BY A.PROC_YMD ORDER BY A.PROC_YMD"));
    q->ParamByName(QStringLiteral("SIDE"))->AsInteger = LK_IsTokuisaki;
    q->ParamByName(QStringLiteral("ST"))->AsInteger = first;
    q->ParamByName(QStringLiteral("ED"))->AsInteger = LK_ENDYMD;
    BindLink(q);
    Currency tw, tc, ty, td;
    for (q->Open(); !q->Eof(); q->Next()) {
        const int ymd = q->FieldByName(QStringLiteral("PROC_YMD"))->AsInteger;
        // 20240405 in a month starting at 20240401 goes to row 7. The check below keeps a date
        // outside the day rows from being written over the totals or past the grid.
        const int row = 3 + (ymd - first);
        if (row < 3 || row >= g->RowCount())
            continue;
        const int cnt = q->FieldByName(QStringLiteral("CNT"))->AsInteger;
        const Currency w = q->FieldByName(QStringLiteral("WITHDROW_GAK"))->AsCurrency;
        const Currency c = q->FieldByName(QStringLiteral("CASH_GAK"))->AsCurrency;
        const Currency y = q->FieldByName(QStringLiteral("YOKIN_GAK"))->AsCurrency;
        const Currency dr = q->FieldByName(QStringLiteral("DRFT_GAK"))->AsCurrency;
        const int admit = q->FieldByName(QStringLiteral("N_ADMIT"))->AsInteger;
        const int wait = q->FieldByName(QStringLiteral("N_WAIT"))->AsInteger;
        tw += w;
        tc += c;
        ty += y;
        td += dr;
        g->SetCells(cdCount, row, cnt > 0 ? QString::number(cnt) : QString());
        // The sum takes w, c and y; dr appears only in its own column. MakeMainGrid's total also
        // includes the fourth amount.
        g->SetCells(cdSum, row, PlanYen(w + c + y));
        // The test uses the rounded yen, so 0.4 leaves the cell blank instead of showing "0".
        auto opt = [](Currency v) { return PlanYenValue(v) == 0 ? QString() : PlanYen(v); };
        g->SetCells(cdWithdrow, row, opt(w));
        g->SetCells(cdCash, row, opt(c));
        g->SetCells(cdYokin, row, opt(y));
        g->SetCells(cdDrft, row, opt(dr));
        // What is neither approved nor waiting has nothing to approve: 5 plans with 2 approved and
        // 1 waiting leave 2.
        g->SetCells(cdMark, row, PlanDayMark(admit, wait, cnt - admit - wait));
    }
    q->Close();
    // The sum of the ways shows on every day, also on one without plans.
    for (int row = 3; row < g->RowCount(); ++row)
        if (g->Cells(cdSum, row).isEmpty())
            g->SetCells(cdSum, row, PlanYen(Currency()));
    g->SetCells(cdSum, 2, PlanYen(tw + tc + ty));
    g->SetCells(cdWithdrow, 2, PlanYen(tw));
    g->SetCells(cdCash, 2, PlanYen(tc));
    g->SetCells(cdYokin, 2, PlanYen(ty));
    g->SetCells(cdDrft, 2, PlanYen(td));
    return g;
}

// Lists the partners with an open plan on one day, one per row from row 3, with the totals in row
// 2. The grid is reused without emptying it first, so a column added to the grid must also be
// written in fillRow, or texts of the previous day show through.
TssStringGrid* TDMQBDMRvPayPlan::MakeMainGrid(int LK_IsTokuisaki, int LK_YMD)
{
    TssStringGrid* g = sgrMain;
    TPlanGridFill fill(g);
    // Every cell of a partner's row is written below, so the rows are
    // written over in place; only the heading and totals rows, and the rows
    // the day no longer fills, are emptied.
    for (int r = 0; r < std::min(3, g->RowCount()); ++r)
        g->Rows(r).Clear();
    g->SetColCount(kMainCols);
    g->SetRowCount(std::max(3, g->RowCount()));
    // Remembers how far down old or new texts may reach, so that cutAt can empty those rows before
    // they are dropped.
    int highRows = g->RowCount();
    TFDQuery* q = qryPlan;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT A.CSTM_CD, M.CSTM_NM, M.BRANCH_NM, A.ADMIT_USER_ID, A.WITHDROW_GAK, "
                                   "A.CASH_GAK, A.YOKIN_GAK, A.DRFT_GAK, A.IS_ADMIT FROM QB_AGEAMNT A INNER JOIN %1 M ON "
                                   "M.CSTM_CD = A.CSTM_CD WHERE A.IS_TOKUISAKI = :SIDE AND A.IS_KAISHU = 0 AND "
                                   "A.PROC_YMD = :YMD")
                        .arg(PartnerTable(LK_IsTokuisaki))
                    + LinkCond(LK_IsTokuisaki, QStringLiteral("A")) + QStringLiteral(" ORDER BY A.CSTM_CD"));
    q->ParamByName(QStringLiteral("SIDE"))->AsInteger = LK_IsTokuisaki;
    q->ParamByName(QStringLiteral("YMD"))->AsInteger = LK_YMD;
    BindLink(q);
    Currency tt, tw, tc, ty, td;
    int row = 3;
    // The rows go from the engine straight into the grid, in the order of
    // the statement's columns.
    auto fillRow = [&](const TFDFetchedRow& R) {
        // The numbers are positions in the SELECT list, counted from 0. A column inserted there
        // shifts every position after it, here and in the cells below.
        const Currency w = FDRowCurrency(R, 4);
        const Currency c = FDRowCurrency(R, 5);
        const Currency y = FDRowCurrency(R, 6);
        const Currency d = FDRowCurrency(R, 7);
        const QString user = FDRowString(R, 3);
        const QString state = PlanApprovalState(c, y, d, FDRowInteger(R, 8));
        tt += w + c + y + d;
        tw += w;
        tc += c;
        ty += y;
        td += d;
        // The row count grows in steps; the surplus is cut at the end.
        if (row >= g->RowCount()) {
            // From 3 rows the grid goes to 64, then 128, 256 and so on, so a long day resizes it
            // only a few times.
            g->SetRowCount(std::max(64, g->RowCount() * 2));
            highRows = g->RowCount();
        }
        g->SetCells(mnNo, row, QString::number(row - 2));
        g->SetCells(mnCode, row, ZeroPadNumber(FDRowInteger(R, 0), 6));
        g->SetCells(mnName, row, PlanPartnerName(FDRowString(R, 1), FDRowString(R, 2)));
        g->SetCells(mnUser, row, user);
        g->SetCells(mnTotal, row, PlanYen(w + c + y + d));
        g->SetCells(mnWithdrow, row, PlanYen(w));
        g->SetCells(mnCash, row, PlanYen(c));
        g->SetCells(mnYokin, row, PlanYen(y));
        g->SetCells(mnDrft, row, PlanYen(d));
        g->SetCells(mnState, row, state);
        // State and user are written twice; the second pair keeps the values as read, against
        // which a change in the first can be compared.
        g->SetCells(mnOldState, row, state);
        g->SetCells(mnOldUser, row, user);
        ++row;
    };
    // The rows from Rows on emptied and cut.
    auto cutAt = [&](int Rows) {
        for (int r = Rows; r < highRows; ++r)
            g->Rows(r).Clear();
        g->SetRowCount(Rows);
    };
    try {
        q->ForEachRow(fillRow);
    } catch (...) {
        // A failed read leaves no partner.
        cutAt(3);
        throw;
    }
    // Without partners row is still 3, so the grid ends with its totals row. The totals are
    // written only now, after a complete read.
    cutAt(row);
    g->SetCells(mnName, 2, kTotalCaption);
    g->SetCells(mnTotal, 2, PlanYen(tt));
    g->SetCells(mnWithdrow, 2, PlanYen(tw));
    g->SetCells(mnCash, 2, PlanYen(tc));
    g->SetCells(mnYokin, 2, PlanYen(ty));
    g->SetCells(mnDrft, 2, PlanYen(td));
    return g;
}

// Sets the approval of one partner's day in the plan row and in all its detail lines. Both updates
// share a transaction, so the two tables cannot end up with different flags when one statement
// fails.
bool TDMQBDMRvPayPlan::UpdAgeAmntMeisai(int LK_IsTokuisaki, int LK_CstmCD, int LK_IsAdmit, int LK_YMD,
                                        const QString& LK_AdmitUserID)
{
    return RunPlanWrite(MenuString(), false, [&](TFDConnection* Conn) {
        // The query has to use the connection on which the transaction was started, or its update
        // would not be part of it.
        qryUpdAgeAmnt->Connection = Conn;
        qryUpdAgeAmnt->SQL->SetText(QStringLiteral(
            "UPDATE QB_AGEAMNT SET IS_ADMIT = :ADMIT, ADMIT_USER_ID = :USR, UPD_SEQNO = UPD_SEQNO + 1 WHERE "
            "IS_TOKUISAKI = :SIDE AND CSTM_CD = :CSTM AND IS_KAISHU = 0 AND PROC_YMD = :YMD"));
        qryUpdAgeAmnt->ParamByName(QStringLiteral("ADMIT"))->AsInteger = LK_IsAdmit;
        // The user ID is cut to its first 20 characters.
        qryUpdAgeAmnt->ParamByName(QStringLiteral("USR"))->AsString = LK_AdmitUserID.left(20);
        qryUpdAgeAmnt->ParamByName(QStringLiteral("SIDE"))->AsInteger = LK_IsTokuisaki;
        qryUpdAgeAmnt->ParamByName(QStringLiteral("CSTM"))->AsInteger = LK_CstmCD;
        qryUpdAgeAmnt->ParamByName(QStringLiteral("YMD"))->AsInteger = LK_YMD;
        qryUpdAgeAmnt->ExecSQL();
        qryUpdAgMeisai->Connection = Conn;
        // The detail lines carry the day as YOTEI_YMD, matched here with the value used for
        // PROC_YMD above. They take only the flag, not the approving user.
        qryUpdAgMeisai->SQL->SetText(QStringLiteral("UPDATE QB_AGMEISAI SET IS_ADMIT = :ADMIT, UPD_SEQNO = UPD_SEQNO + "
                                                    "1 WHERE IS_TOKUISAKI = :SIDE AND CSTM_CD = :CSTM AND YOTEI_YMD = "
                                                    ":YMD"));
        qryUpdAgMeisai->ParamByName(QStringLiteral("ADMIT"))->AsInteger = LK_IsAdmit;
        qryUpdAgMeisai->ParamByName(QStringLiteral("SIDE"))->AsInteger = LK_IsTokuisaki;
        qryUpdAgMeisai->ParamByName(QStringLiteral("CSTM"))->AsInteger = LK_CstmCD;
        qryUpdAgMeisai->ParamByName(QStringLiteral("YMD"))->AsInteger = LK_YMD;
        qryUpdAgMeisai->ExecSQL();
        // The log entry is written here, within the work, which is why RunPlanWrite is called with
        // Log false.
        SetLog();
    });
}

// Lists the slip lines behind one partner's plan on one day. Unlike the other two grids, the
// totals stand in row 1 and the lines begin at row 2.
TssStringGrid* TDMQBDMRvPayPlan::MakeDetailGrid(int LK_IsTokuisaki, int LK_CstmCD, int LK_YMD)
{
    TssStringGrid* g = sgrDetail;
    TPlanGridFill fill(g);
    ResetGrid(g, kDetailCols, 3);
    TFDQuery* q = qryDetail;
    q->Close();
    // The inner join leaves out a plan line whose slip is not in the side's table. Sorting by
    // DENPYO_SEQ and IS_MINUS keeps the lines of one slip together in a fixed order.
    q->SQL->SetText(QStringLiteral("SELECT D.TRD_YMD, D.SLIP_NO, D.CLSS_NM, D.TANTO_NM, D.DENPYO_OTLN, D.KND_UPD_DEL, "
                                   "D.DENPYO_ID, L.FB_SEQ, L.DENPYO_SEQ, L.IS_MINUS, L.PREV_HORYU_GAK, L.YOTEI_GAK, "
                                   "L.SOSAI_GAK, L.NEBIKI_GAK, L.WARIBIKI_GAK, L.NEXT_HORYU_GAK, L.NEXT_YOTEI_YMD FROM "
                                   "QB_AGMEISAI L INNER JOIN %1 D ON D.DENPYO_SEQ = L.DENPYO_SEQ WHERE L.IS_TOKUISAKI = "
                                   ":SIDE AND L.CSTM_CD = :CSTM AND L.YOTEI_YMD = :YMD")
                        .arg(SlipTable(LK_IsTokuisaki))
                    + LinkCond(LK_IsTokuisaki, QStringLiteral("D"))
                    + QStringLiteral(" ORDER BY D.TRD_YMD, L.DENPYO_SEQ, L.IS_MINUS"));
    q->ParamByName(QStringLiteral("SIDE"))->AsInteger = LK_IsTokuisaki;
    q->ParamByName(QStringLiteral("CSTM"))->AsInteger = LK_CstmCD;
    q->ParamByName(QStringLiteral("YMD"))->AsInteger = LK_YMD;
    BindLink(q);
    Currency tNet, tPrev, tYotei, tSosai, tNebiki, tWari, tNext;
    // The lines are gathered first, so the grid can be given its final size once.
    QList<QStringList> rows;
    for (q->Open(); !q->Eof(); q->Next()) {
        auto cur = [q](const char* F) { return q->FieldByName(QString::fromLatin1(F))->AsCurrency(); };
        const Currency prev = cur("PREV_HORYU_GAK"), yotei = cur("YOTEI_GAK"), sosai = cur("SOSAI_GAK"),
                       nebiki = cur("NEBIKI_GAK"), wari = cur("WARIBIKI_GAK"), next = cur("NEXT_HORYU_GAK");
        const Currency net = PlanLineNet(prev, yotei, nebiki, wari, sosai, next);
        tNet += net;
        tPrev += prev;
        tYotei += yotei;
        tSosai += sosai;
        tNebiki += nebiki;
        tWari += wari;
        tNext += next;
        // The order of these 18 texts is the order of the grid's columns, and the copy loop reads
        // kDetailCols of them from each line. Change the list and the column constants together.
        rows << QStringList{PlanDotDate(q->FieldByName(QStringLiteral("TRD_YMD"))->AsInteger),
                            q->FieldByName(QStringLiteral("SLIP_NO"))->AsString,
                            q->FieldByName(QStringLiteral("CLSS_NM"))->AsString,
                            q->FieldByName(QStringLiteral("TANTO_NM"))->AsString,
                            q->FieldByName(QStringLiteral("DENPYO_OTLN"))->AsString,
                            PlanYen(net),
                            QString::number(q->FieldByName(QStringLiteral("KND_UPD_DEL"))->AsInteger),
                            QString::number(q->FieldByName(QStringLiteral("FB_SEQ"))->AsInteger),
                            QString::number(q->FieldByName(QStringLiteral("DENPYO_SEQ"))->AsInteger),
                            QString::number(q->FieldByName(QStringLiteral("IS_MINUS"))->AsInteger),
                            q->FieldByName(QStringLiteral("DENPYO_ID"))->AsString,
                            PlanYen(prev),
                            PlanYen(yotei),
                            PlanYen(sosai),
                            PlanYen(nebiki),
                            PlanYen(wari),
                            PlanYen(next),
                            PlanDotDate(q->FieldByName(QStringLiteral("NEXT_YOTEI_YMD"))->AsInteger)};
    }
    q->Close();
    // At least one line row remains: 5 lines give 7 rows, none gives 3.
    g->SetRowCount(2 + std::max<qsizetype>(rows.size(), 1));
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < kDetailCols; ++c)
            g->SetCells(c, 2 + i, rows[i][c]);
    if (rows.isEmpty())
        g->SetRowCount(3);
    g->SetCells(dtOtln, 1, kTotalCaption);
    // The totals add the exact amounts and are rounded only for display, so they can differ from
    // the sum of the visible cells: two lines of 0.5 each show 1, and their total also shows 1.
    g->SetCells(dtNet, 1, PlanYen(tNet));
    g->SetCells(dtPrevHoryu, 1, PlanYen(tPrev));
    g->SetCells(dtYotei, 1, PlanYen(tYotei));
    g->SetCells(dtSosai, 1, PlanYen(tSosai));
    g->SetCells(dtNebiki, 1, PlanYen(tNebiki));
    g->SetCells(dtWaribiki, 1, PlanYen(tWari));
    g->SetCells(dtNextHoryu, 1, PlanYen(tNext));
    return g;
}

QString TDMQBDMRvPayPlan::GetCstmNM(int LK_IsTokuisaki, int LK_CstmCD)
{
    TFDQuery* q = qryGetCstmNM;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT CSTM_NM, BRANCH_NM FROM %1 WHERE CSTM_CD = :CSTM").arg(PartnerTable(LK_IsTokuisaki)));
    q->ParamByName(QStringLiteral("CSTM"))->AsInteger = LK_CstmCD;
    q->Open();
    // Stays empty when the partner code does not exist. The data group is not applied to this
    // lookup.
    QString r;
    if (!q->Eof())
        r = PlanPartnerName(q->FieldByName(QStringLiteral("CSTM_NM"))->AsString,
                            q->FieldByName(QStringLiteral("BRANCH_NM"))->AsString);
    q->Close();
    return r;
}

QString TDMQBDMRvPayPlan::GetTodayZan(int LK_IsTokuisaki, int LK_CstmCD)
{
    TFDQuery* q = qryGetTodayZan;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT TODAY_ZAN FROM %1 WHERE CSTM_CD = :CSTM").arg(PartnerTable(LK_IsTokuisaki)));
    q->ParamByName(QStringLiteral("CSTM"))->AsInteger = LK_CstmCD;
    q->Open();
    // An empty result means that the partner was not found; an existing partner with a zero
    // balance gives "0".
    QString r;
    if (!q->Eof())
        r = PlanYen(q->FieldByName(QStringLiteral("TODAY_ZAN"))->AsCurrency);
    q->Close();
    return r;
}

void TDMQBDMRvPayPlan::SetLog()
{
    WriteMasterLog(MenuString(), QString());
}
