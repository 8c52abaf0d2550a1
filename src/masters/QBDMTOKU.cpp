/*
 * Checks and announces changes of a customer's billing party, and carries a changed opening
 * balance through the histories and monthly totals. TokuiZanChange handles the invoice history
 * itself and leaves ledger, plan and totals to QBMovePartnerBalance, which suppliers use as well.
 * Both rely on one pattern: an INSERT that writes only when the partner has no row, whose
 * affected-row count decides whether existing rows are adjusted instead. Nothing here commits or
 * rolls back, so the steps hold together only within a transaction of the caller. The log writer
 * is shared by the whole program, while bIsMoto belongs to each module.
 */
#include "masters/QBDMTOKU.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "util/ssAppDate.h"

#include <QStringList>
#include <utility>

namespace {

// An amount as the parameters send it: whole yen as an integer.
QVariant dmtokuAmount(Currency v)
{
    // The amount is sent unscaled, not raw: -1,500 yen has raw -15,000,000, remainder 0, and goes
    // as -1500. An amount with a fraction, such as 0.5 with raw 5,000, goes as a double.
    if (v.Raw() % Currency::Scale == 0)
        return QVariant::fromValue(static_cast<qlonglong>(v.Raw() / Currency::Scale));
    return v.ToDouble();
}

TFDConnection* dmtokuConnection()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

// The processing month of an index.
int dmtokuProcYm(int Idx)
{
    return DM_MOSINFO->AsInteger(Idx, QStringLiteral("PROC_YM"));
}

// The opening month: the month before the system start month, its PROC_YM
// and its end date.
void dmtokuOpeningMonth(int& Ym, int& EndYmd)
{
    // Uses TDMQB_MASTER when it exists; otherwise the month is derived from the control record.
    if (DMQB_MASTER) {
        Ym = DMQB_MASTER->GetQBYetYMD(false);
        EndYmd = DMQB_MASTER->GetQBYetYMD(true);
        return;
    }
    // Steps back by processing index, not by subtracting 1 from yyyymm, which would fail in
    // January. If the start month has index 20, row 19 supplies both values.
    const int idx = DM_MOSINFO->YMToProcIdx(DM_CTRLINFO->AsInteger(QStringLiteral("QB_START_YM"))) - 1;
    Ym = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
    EndYmd = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
}

// Created on first use and empty until SetPartnerLogWriter fills it.
TQBPartnerLogWriter& dmtokuLogWriter()
{
    static TQBPartnerLogWriter writer;
    return writer;
}

} // namespace

// Hands back the previous writer, so a caller can restore it later. Setting an empty one switches
// the log off.
TQBPartnerLogWriter SetPartnerLogWriter(TQBPartnerLogWriter Writer)
{
    return std::exchange(dmtokuLogWriter(), std::move(Writer));
}

void WritePartnerLog(const QString& MenuId, const QString& Note)
{
    // Without a writer the note is dropped silently.
    if (dmtokuLogWriter())
        dmtokuLogWriter()(MenuId, 7, Note);
}

TDMQBDMTOKU::TDMQBDMTOKU(TComponent* AOwner) : TDM_001(AOwner)
{
    DataModuleCreate(this);
    // The setting is read once, at construction; a module that already exists does not notice a
    // later change.
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        bIsMoto = DM_CTRLINFO->AsInteger(QStringLiteral("IS_PRT_MT_TOKU")) == 1;
    }
}

TDMQBDMTOKU::~TDMQBDMTOKU() = default;

TFDConnection* TDMQBDMTOKU::Conn() const
{
    return dmtokuConnection();
}

// A null result counts as 0.
int TDMQBDMTOKU::Count(const QString& Sql, const QVariantList& Params) const
{
    return Conn()->ExecSQLScalar(Sql, Params).toInt();
}

// Looks only at the latest invoice. KND_NEED_PRT 1 is the mark TokuiZanChange puts on printed
// invoices; the opening row it inserts carries 2 and does not count.
bool TDMQBDMTOKU::HasReprintInvoice(int CstmCD)
{
    return Count(QStringLiteral("SELECT COUNT(BIL_SEQ) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :PBIL_CSTM_CD"
                                " AND KND_NEED_PRT = 1 AND IS_LAST_BIL = 1"),
                 {CstmCD})
           > 0;
}

// QB_MTRIREKI holds customers and suppliers together, so IS_TOKUISAKI 1 keeps out a supplier with
// the same code.
bool TDMQBDMTOKU::HasReprintLedger(int CstmCD)
{
    return Count(QStringLiteral("SELECT COUNT(MOTO_SEQ) FROM QB_MTRIREKI WHERE CSTM_CD = :PCSTM_CD"
                                " AND KND_NEED_PRT = 1 AND IS_TOKUISAKI = 1"),
                 {CstmCD})
           > 0;
}

// A slip counts only when it has a planned invoice date and no print date yet; one with planned
// date 0 is passed over.
bool TDMQBDMTOKU::HasUninvoicedSlips(int CstmCD)
{
    return Count(QStringLiteral("SELECT COUNT(DENPYO_ID) FROM QB_URDENPYO WHERE BIL_CSTM_CD = :PBIL_CSTM_CD"
                                " AND IS_MUKO = 0 AND KND_DENPYO_INP IN (2, 4) AND BIL_PRT_YOTEI_YMD <> 0"
                                " AND BIL_PRT_YMD = 0"),
                 {CstmCD})
           > 0;
}

// MOTO_SEQ 0 is also what QBMovePartnerBalance writes after it removes ledgers, so such slips can
// count here again.
bool TDMQBDMTOKU::HasUnledgeredSlips(int CstmCD)
{
    return Count(QStringLiteral("SELECT COUNT(DENPYO_ID) FROM QB_URDENPYO WHERE BIL_CSTM_CD = :PBIL_CSTM_CD"
                                " AND IS_MUKO = 0 AND KND_DENPYO_INP IN (2, 4) AND MOTO_SEQ = 0"),
                 {CstmCD})
           > 0;
}

// Keeps billing to two levels: parents and their children. Only the two structural tests refuse;
// pending invoices or ledgers merely add text to the message, and the answer is still true.
bool TDMQBDMTOKU::CheckOyako1(int LK_MstToku, int LK_NewSeikyu, Currency /*LK_NewKakezan*/, bool IsChange)
{
    // A customer billing to itself is no child, hence the <> condition. Example: 101 bills to 100,
    // so 100 has a child and cannot become a child itself.
    if (Count(QStringLiteral("SELECT COUNT(CSTM_CD) AS CNTCD FROM QB_TOKUMSTR WHERE BIL_CSTM_CD =:PBIL_CSTM_CD"
                             " AND CSTM_CD <> BIL_CSTM_CD"),
              {LK_MstToku})
        > 0) {
        ErrorMessage(QStringLiteral("親得意先（請求先）を子得意先（納品先）にすることはできません。"), {dbkOk}, dbkOk, 201);
        return false;
    }
    // The reverse test: a customer that already bills to another cannot serve as billing party.
    if (Count(QStringLiteral("SELECT COUNT(CSTM_CD) AS CNTCD FROM QB_TOKUMSTR WHERE CSTM_CD =:PCSTM_CD"
                             " AND CSTM_CD <> BIL_CSTM_CD"),
              {LK_NewSeikyu})
        > 0) {
        ErrorMessage(QStringLiteral("子得意先（納品先）を親得意先（請求先）にすることはできません。"), {dbkOk}, dbkOk, 202);
        return false;
    }

    // The four stay false when an existing parent is merely exchanged, so that case shows only the
    // note on balances.
    bool a = false, b = false, c = false, d = false;
    if (!IsChange) {
        a = HasReprintInvoice(LK_MstToku);
        // With bIsMoto false the ledger query is not even run.
        b = bIsMoto && HasReprintLedger(LK_MstToku);
        c = HasUninvoicedSlips(LK_MstToku);
        d = bIsMoto && HasUnledgeredSlips(LK_MstToku);
    }

    QStringList parts;
    if (IsChange) {
        parts << QStringLiteral("  親得意先（請求先）を変更しても、変更前に入力・計上した\n売掛残高・請求残高・元帳残高は変更後の親得意先（請求先）\n"
                                "に自動的に振り替えられません。必要に応じて伝票入力等で残\n高を振り替えてください。");
    } else {
        parts << QStringLiteral("  当得意先は子得意先（納品先）になり、今後入力され")
              << QStringLiteral("る売上取引の請求書は親得意先（請求先）宛に発行され") << QStringLiteral("ます。");
    }
    // At most one notice for invoices and one for ledgers: a pending reprint takes precedence over
    // slips not yet printed.
    if (a)
        parts << QStringLiteral("  当得意先で前回請求書印刷後に追加／訂正／削除され\nた取引があります。当得意先で請求書を差し替え印刷し\nてください。");
    else if (c)
        parts << QStringLiteral("  当得意先で請求書未印刷の取引があります。当得意先\nで請求書を印刷してください。");
    if (b)
        parts << QStringLiteral("  当得意先で前回元帳印刷後に訂正／削除された取引\nがあります。当得意先で元帳を再印刷してください。");
    else if (d)
        parts << QStringLiteral("  当得意先で元帳未印刷の取引があります。当得意先で\n元帳を印刷してください。");
    // The lines are joined by a line break, as the box shows them.
    InfoMessage(parts.join(QLatin1Char('\n')), {dbkOk}, dbkOk);
    return true;
}

// True as soon as one reason is found, the tests without a query first: the customer bills to
// itself, has a balance, has invoices to print or reprint, or has slips from processing month 60
// on.
bool TDMQBDMTOKU::CheckBilTarget(int LK_MstToku, int LK_NewSeikyu, Currency LK_NewKakezan)
{
    if (LK_MstToku == LK_NewSeikyu)
        return true;
    if (LK_NewKakezan != Currency())
        return true;
    if (HasReprintInvoice(LK_MstToku) || HasUninvoicedSlips(LK_MstToku))
        return true;
    // If month 60 is 202404, a slip of 202404 counts and one of 202403 does not.
    const int procYm = dmtokuProcYm(60);
    return Count(QStringLiteral("SELECT COUNT(DENPYO_ID) AS CNTID FROM QB_URDENPYO WHERE (BIL_CSTM_CD =:PBIL_CSTM_CD)"
                                " AND (IS_MUKO = 0) AND ((KND_DENPYO_INP in (2, 4)) AND (PROC_YM >= :PROC_YM)) "),
                 {LK_MstToku, procYm})
           > 0;
}

// Only informs: no balance is moved and no row is changed here.
void TDMQBDMTOKU::MessageOyakoCancel()
{
    InfoMessage(QStringLiteral("  当得意先は請求先になり、今後入力される売上取引の請求書\nは当得意先宛てに発行されます。") + QLatin1Char('\n')
                    + QStringLiteral("  なお、親得意先（請求先）を解除しても、解除前に入力・計\n上した売掛残高・請求残高・元帳残高は当得意先に自動的に振\n"
                                     "り替えられません。必要に応じて伝票入力等で残高を振り替え\nてください。"),
                {dbkOk}, dbkOk);
}

void TDMQBDMTOKU::UpdateIsBilTarget(int LK_CSTMCD, bool LK_IsBilTarget)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_BIL_TARGET =:PIS_BIL_TARGET WHERE CSTM_CD =:PCSTM_CD"),
                    {LK_IsBilTarget ? 1 : 0, LK_CSTMCD});
}

// LK_GapKakezan is the difference, not the new balance: correcting 10,000 to 12,000 passes 2,000.
// For a customer without history the difference becomes the opening balance itself, and the
// opening rows are written even when it is 0.
void TDMQBDMTOKU::TokuiZanChange(int LK_MstTokui, Currency LK_GapKakezan, bool& LK_IsMotRoleBack, bool& LK_IsSeiRePrt)
{
    TFDConnection* c = Conn();
    const int cd = LK_MstTokui;
    const Currency d = LK_GapKakezan;
    const bool zero = d == Currency();

    // 1. The invoice history. The first row is counted, numbered and written
    // in one statement: it inserts nothing when the customer has one.
    LK_IsSeiRePrt = false;
    // RDB$DATABASE has exactly one row, so the SELECT yields one row or none. The values follow
    // the first appearance of each name; the repeated :BIL_CSTM_CD is given once.
    const bool first =
        c->ExecSQL(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, UPD_DATE, UPD_TIME,"
                                  " BIL_NOW_PRT_GAK, IS_LAST_BIL, IS_CAN_CANCEL, KND_NEED_PRT)"
                                  " SELECT (SELECT COALESCE(MAX(BIL_SEQ), 0) + 1 FROM QB_BLRIREKI), CAST(:BIL_CSTM_CD AS INTEGER), 0,"
                                  " CAST(:UPD_DATE AS INTEGER), CAST(:UPD_TIME AS INTEGER), CAST(:GAK AS NUMERIC(18,4)), 1, 0, 2"
                                  " FROM RDB$DATABASE WHERE NOT EXISTS"
                                  " (SELECT 1 FROM QB_BLRIREKI WHERE BIL_CSTM_CD = CAST(:BIL_CSTM_CD AS INTEGER))"),
                   {cd, DateToYmd(GetPcDate()), TimeToHms(GetPcTime()), dmtokuAmount(d)})
        > 0;
    // Skipped after a first insert, which already contains the amount; adding it again would
    // double it.
    if (!first && !zero) {
        // BIL_PRT_YMD 0 identifies the opening row. Only that row takes the difference; printed
        // invoices keep their amounts and are marked for reprinting instead.
        c->ExecSQL(QStringLiteral("UPDATE QB_BLRIREKI SET BIL_NOW_PRT_GAK = BIL_NOW_PRT_GAK + :GAK"
                                  " WHERE BIL_CSTM_CD = :PBIL_CSTM_CD AND BIL_PRT_YMD = 0"),
                   {dmtokuAmount(d), cd});
        // The flag becomes true only when at least one printed invoice was marked.
        LK_IsSeiRePrt = c->ExecSQL(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1"
                                                  " WHERE BIL_CSTM_CD = :PBIL_CSTM_CD AND BIL_PRT_YMD > 0"),
                                   {cd})
                        > 0;
    }

    // 2 to 4. The ledger history, the plan and the totals.
    LK_IsMotRoleBack = QBMovePartnerBalance(c, true, cd, d);
}

bool TDMQBDMTOKU::Exist_UrDenpyo_Tokui(int LK_MstToku)
{
    // One value serves both uses of :C, so a customer is also found when it is only the billing
    // party of a slip.
    const QVariantList p{LK_MstToku};
    return Count(QStringLiteral("SELECT COUNT(DENPYO_ID) FROM QB_URDENPYO WHERE CSTM_CD = :C OR BIL_CSTM_CD = :C"), p) > 0
           || Count(QStringLiteral("SELECT COUNT(*) FROM QB_DRFTMSTR WHERE CSTM_CD = :C AND KND_DRFT = 1"), p) > 0
           || Count(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO WHERE CSTM_CD = :C"), p) > 0
           || Count(QStringLiteral("SELECT COUNT(*) FROM QB_NSDENPYO WHERE CSTM_CD = :C AND KND_DENPYO_INP IN (11, 12)"), p) > 0;
}

bool TDMQBDMTOKU::Exist_Child(int LK_MstToku)
{
    // More than 1, because a customer billing to itself is among the rows counted: 100 alone gives
    // 1, 100 with child 101 gives 2.
    return Count(QStringLiteral("SELECT COUNT(CSTM_CD) FROM QB_TOKUMSTR WHERE BIL_CSTM_CD = :C"), {LK_MstToku}) > 1;
}

// Answers whether issued ledgers were deleted, which is never so for a zero difference or a first
// ledger row. Ledger, plan and totals each test for existing rows on their own, so a partner
// lacking only one of them gets just that one created.
bool QBMovePartnerBalance(TFDConnection* Conn, bool IsToku, int CstmCD, Currency Gap)
{
    // Customer and supplier codes can coincide in the shared tables, so each condition there needs
    // the side as well as the code.
    const int side = IsToku ? 1 : 0;
    const QVariant gap = dmtokuAmount(Gap);
    const bool zero = Gap == Currency();
    bool removed = false;

    // 2. The ledger history (a first row counted, numbered and written in
    // one statement, as the invoice history's).
    const bool firstLedger =
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD, PRT_YMD, TOU_ZAN,"
                                     " KND_NEED_PRT) SELECT (SELECT COALESCE(MAX(MOTO_SEQ), 0) + 1 FROM QB_MTRIREKI), CAST(:S AS INTEGER),"
                                     " CAST(:C AS INTEGER), 0, CAST(:PRT_YMD AS INTEGER), CAST(:GAK AS NUMERIC(18,4)), 2"
                                     " FROM RDB$DATABASE WHERE NOT EXISTS"
                                     " (SELECT 1 FROM QB_MTRIREKI WHERE IS_TOKUISAKI = CAST(:S AS INTEGER) AND CSTM_CD = CAST(:C AS INTEGER))"),
                      {side, CstmCD, DateToYmd(GetPcDate()), gap})
        > 0;
    // A zero difference leaves issued ledgers and slip numbers alone.
    if (!firstLedger && !zero) {
        // CLOSE_YMD 0 is the opening row and takes the difference. The closed ledgers are deleted
        // next, as their balances were built on the old opening amount.
        Conn->ExecSQL(QStringLiteral("UPDATE QB_MTRIREKI SET TOU_ZAN = TOU_ZAN + :GAK"
                                     " WHERE IS_TOKUISAKI = :S AND CSTM_CD = :C AND CLOSE_YMD = 0"),
                      {gap, side, CstmCD});
        removed = Conn->ExecSQL(QStringLiteral("DELETE FROM QB_MTRIREKI WHERE IS_TOKUISAKI = :S AND CSTM_CD = :C"
                                               " AND CLOSE_YMD <> 0"),
                                {side, CstmCD})
                  > 0;
        // The slips print again in the next ledger.
        Conn->ExecSQL(IsToku ? QStringLiteral("UPDATE QB_URDENPYO SET MOTO_SEQ = 0 WHERE CSTM_CD = :C")
                             : QStringLiteral("UPDATE QB_SIDENPYO SET MOTO_SEQ = 0 WHERE CSTM_CD = :C"),
                      {CstmCD});
    }

    // 3. The collection or payment plan of the opening month.
    int openYm = 0, openEnd = 0;
    dmtokuOpeningMonth(openYm, openEnd);
    const bool firstPlan =
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK)"
                                     " SELECT CAST(:S AS INTEGER), CAST(:C AS INTEGER), 0, CAST(:YM AS INTEGER), CAST(:YMD AS INTEGER),"
                                     " CAST(:GAK AS NUMERIC(18,4)) FROM RDB$DATABASE WHERE NOT EXISTS"
                                     " (SELECT 1 FROM QB_AGEAMNT WHERE IS_TOKUISAKI = CAST(:S AS INTEGER) AND CSTM_CD = CAST(:C AS INTEGER))"),
                      {side, CstmCD, openYm, openEnd, gap})
        > 0;
    // With a zero difference this adds 0. After a first insert it must not run, as the new row
    // already holds the amount.
    if (!firstPlan) {
        Conn->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET TRD_GAK = TRD_GAK + :GAK WHERE IS_TOKUISAKI = :S AND CSTM_CD = :C"
                                     " AND IS_KAISHU = 0 AND PROC_YMD = :YMD"),
                      {gap, side, CstmCD, openEnd});
    }

    // 4. The month-end balances of the last closed month and the three open
    // ones.
    const QString table = IsToku ? QStringLiteral("QB_TOKUAMNT") : QStringLiteral("QB_SIREAMNT");
    // Table and column names cannot be bound as parameters, so they are joined into the SQL text;
    // both come only from the literals chosen here.
    const QString column = IsToku ? QStringLiteral("URK_TOU_ZAN") : QStringLiteral("KAK_TOU_ZAN");
    // The first month's row is written only when the partner has none, and
    // so tells whether the others are new too.
    const bool none =
        Conn->ExecSQL(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (CSTM_CD, PROC_YM, ") + column
                          + QStringLiteral(") SELECT CAST(:C AS INTEGER), CAST(:YM AS INTEGER), CAST(:GAK AS NUMERIC(18,4))"
                                           " FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM ")
                          + table + QStringLiteral(" WHERE CSTM_CD = CAST(:C AS INTEGER))"),
                      {CstmCD, dmtokuProcYm(59), gap})
        > 0;
    // Example: a new partner with 5,000 gets 5,000 in each of the four months, since nothing has
    // moved yet.
    if (none) {
        // The three open months are new as well: written by one statement.
        Conn->ExecSQL(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (CSTM_CD, PROC_YM, ") + column
                          + QStringLiteral(") SELECT CAST(:C AS INTEGER), M.YM, CAST(:GAK AS NUMERIC(18,4)) FROM"
                                           " (SELECT CAST(:YM1 AS INTEGER) AS YM FROM RDB$DATABASE"
                                           " UNION ALL SELECT CAST(:YM2 AS INTEGER) FROM RDB$DATABASE"
                                           " UNION ALL SELECT CAST(:YM3 AS INTEGER) FROM RDB$DATABASE) M"),
                      {CstmCD, gap, dmtokuProcYm(60), dmtokuProcYm(61), dmtokuProcYm(62)});
        // Leaves before the loop, which would add the amount to the new rows a second time.
        return removed;
    }
    // These are month-end balances, not movements, so each month takes the full difference: 3,000,
    // 4,000, 4,000, 4,500 with a difference of 2,000 become 5,000, 6,000, 6,000, 6,500.
    for (int idx = 59; idx <= 62; ++idx)
        Conn->ExecSQL(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = ") + column
                          + QStringLiteral(" + :GAK WHERE CSTM_CD = :C AND PROC_YM = :YM"),
                      {gap, CstmCD, dmtokuProcYm(idx)});
    return removed;
}
