/*
 * Moves reserved prices into the goods and customer price tables once the work date reaches the
 * revision date held in QB_CTRLINFO. Execute checks the menu right and the due date, asks the
 * user, and only then calls Apply, which does all its writes in one transaction and throws when it
 * cannot finish. Inside Apply the goods must come before the customers, because a customer's kept
 * price may be read from the goods just updated. Prices travel as integers holding the price times
 * 10000. Messages and the log line pass through functions that a caller can replace.
 */
#include "core/TDMQBSTPriceRevision.h"

#include "shell/QBTraceLog.h"
#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_LOCK.h"
#include "controls/ssMessageDialog.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/SysUtils.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <utility>

namespace {

// These narrow literals hold Japanese text and must go through QString::fromUtf8 when used;
// QLatin1String, which is enough for the plain menu id below, would garble them.
const char* const kPrcRevQuestion =
    "「単価の改定日」が到来しました。\n予約した単価に更新しますか？\n\n【ご注意】\n"
    "　更新すると前の単価に戻すことはできません。\n"
    "　更新前の単価での売上伝票の入力漏れがないことを確認してから\n　更新してください。";
const char* const kPrcRevLater = "単価改定の確認メッセージは、次回「本日の日付」入力後に\n再度表示されます。";
const char* const kPrcRevDone = "単価を更新しました。";
const char* const kPrcRevFailed = "単価の更新に失敗しました。";
// The menu id the serialising lock row is taken under.
const char* const kPrcRevLockMenu = "H3_1";

// Returns a reference to a static made on first use, so the setter can assign through it and may
// run before other globals of the program are ready.
TPriceRevisionMessageFunc& prcRevMessageFunc()
{
    static TPriceRevisionMessageFunc f;
    return f;
}

TPriceRevisionLogFunc& prcRevLogFunc()
{
    static TPriceRevisionLogFunc f;
    return f;
}

// A function that has been set replaces the boxes for all three kinds. Execute uses the answer
// only for Question; for Info and Error it is ignored.
bool prcRevTell(TPriceRevisionMsgKind Kind, const QString& Msg)
{
    if (const auto& f = prcRevMessageFunc())
        return f(Kind, Msg);
    switch (Kind) {
    case TPriceRevisionMsgKind::Question:
        // No preselected: the storing cannot be undone.
        return ConfirmMessage(Msg, {dbkYes, dbkNo}, dbkNo) == dmrYes;
    case TPriceRevisionMsgKind::Info:
        InfoMessage(Msg);
        return true;
    case TPriceRevisionMsgKind::Error:
        ErrorMessage(Msg);
        return true;
    }
    // Reached only by a Kind outside the three cases, which then counts as "no", so nothing is
    // stored on an unknown question.
    return false;
}

// Throws instead of returning null, so callers may use the result without a check. The connection
// stays owned by the manager and must not be deleted here.
TFDConnection* prcRevConnection()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社ＤＢに接続されていません。"));
    return c;
}

// A stored price (times 10000) cut toward zero to Keta decimals.
qint64 prcRevCut(qint64 Value, int Keta)
{
    // Keta outside 0 to 4 is pulled into that range, so the step lies between 10000 (whole units)
    // and 1 (all four stored decimals kept).
    Keta = std::clamp(Keta, 0, 4);
    qint64 step = 1;
    for (int i = Keta; i < 4; ++i)
        step *= 10;
    // Integer division drops the remainder toward zero. With Keta 2 the step is 100, so 1234567
    // (123.4567) becomes 1234500 (123.45), and -1234567 becomes -1234500.
    return Value / step * step;
}

// The goods columns the storing needs.
struct TPrcRevGoods {
    // 1 means taxed on sales; with any other value the tax-included price is set equal to the
    // tax-excluded one.
    int KND_UR_KAZEI = 1;
    int IS_UTIZEI = 0;
    int IS_USE_UR_CMTX_NO = 1;
    int UR_CMTX_NO = 1;
    // In hundredths of a percent: 800 stands for 8 percent. Used only when IS_USE_UR_CMTX_NO is
    // not 1.
    int UR_FIX_CMTX_RIT = 0;
    int UR_PRICE_KETA = 0;
};

// Reads the row the query stands on. The query must be open, not at its end, and must have
// selected kPrcRevGoodsCols.
TPrcRevGoods prcRevReadGoods(TFDQuery& q)
{
    TPrcRevGoods g;
    g.KND_UR_KAZEI = q.FieldByName(QStringLiteral("KND_UR_KAZEI"))->AsInteger;
    g.IS_UTIZEI = q.FieldByName(QStringLiteral("IS_UTIZEI"))->AsInteger;
    g.IS_USE_UR_CMTX_NO = q.FieldByName(QStringLiteral("IS_USE_UR_CMTX_NO"))->AsInteger;
    g.UR_CMTX_NO = q.FieldByName(QStringLiteral("UR_CMTX_NO"))->AsInteger;
    g.UR_FIX_CMTX_RIT = q.FieldByName(QStringLiteral("UR_FIX_CMTX_RIT"))->AsInteger;
    g.UR_PRICE_KETA = q.FieldByName(QStringLiteral("UR_PRICE_KETA"))->AsInteger;
    return g;
}

// Shared by both reservation queries, so each must give QB_GODSMSTR the alias G. A column added
// here also needs its line in prcRevReadGoods.
const QString kPrcRevGoodsCols = QStringLiteral(
    "G.KND_UR_KAZEI, G.IS_UTIZEI, G.IS_USE_UR_CMTX_NO, G.UR_CMTX_NO, G.UR_FIX_CMTX_RIT, G.UR_PRICE_KETA");

// The sales tax rate of a goods on a date, in percent: 0 for goods not
// taxed on sales, the fixed rate when the goods does not use a tax number,
// else the rate of its tax number valid on the date (0 when none).
Currency prcRevRate(TDMQB_CmtxInfo& Cmtx, const TPrcRevGoods& g, int Ymd)
{
    if (g.KND_UR_KAZEI != 1)
        return Currency();
    // Rates are held in hundredths of a percent.
    if (g.IS_USE_UR_CMTX_NO != 1)
        return Currency(g.UR_FIX_CMTX_RIT) / Currency(100);
    int rit = 0;
    // rit is filled by the call, in the same hundredths of a percent as the fixed rate, so 1000
    // leaves here as 10.
    if (!Cmtx.Check_GoodsCmtxNo_Ex(g.UR_CMTX_NO, Ymd, rit))
        return Currency();
    return Currency(rit) / Currency(100);
}

// One reserved price of one goods, together with the price now stored under the same number.
// PRC_NO runs from 1 to 10 and picks the numbered columns of the goods master.
struct TPrcRevGoodsRow {
    int GOODS_SEQ = 0;
    int PRC_NO = 0;
    int IS_KEEP_NUKI_PRC = 0;
    int IS_KEEP_KOMI_PRC = 0;
    int IS_UTIZEI_PRC = 0;
    qint64 UR_NUKI_PRC = 0;
    qint64 UR_KOMI_PRC = 0;
    qint64 UR_HONTAI_PRC = 0;
    qint64 UR_PRC_CMTX = 0;
    QString SPECIAL_PRC_OTLN;
    qint64 CurNuki = 0;
    qint64 CurKomi = 0;
    TPrcRevGoods Goods;
};

// One reserved price of one customer for one goods. CurNuki and CurKomi come from the customer's
// own price row when HasCurrent is true, otherwise from price 1 of the goods.
struct TPrcRevCstmRow {
    int CSTM_CD = 0;
    int GOODS_SEQ = 0;
    int IS_KEEP_NUKI_PRC = 0;
    int IS_KEEP_KOMI_PRC = 0;
    qint64 NUKI_PRC = 0;
    qint64 KOMI_PRC = 0;
    bool HasCurrent = false;
    qint64 CurNuki = 0;
    qint64 CurKomi = 0;
    TPrcRevGoods Goods;
};

} // namespace

// Returns nothing, unlike the log setter below, so a caller cannot get the earlier function back
// from here. An empty function brings the standard boxes back.
void SetPriceRevisionMessageFunc(TPriceRevisionMessageFunc Func)
{
    prcRevMessageFunc() = std::move(Func);
}

// Hands back the function set before, so a caller can put it back later. With an empty one, Apply
// writes no log line.
TPriceRevisionLogFunc SetPriceRevisionLogFunc(TPriceRevisionLogFunc Func)
{
    return std::exchange(prcRevLogFunc(), std::move(Func));
}

TDMQBSTPriceRevision::TDMQBSTPriceRevision(TComponent* AOwner) : TDM_001(AOwner)
{
    DataModuleCreate(this);
}

TDMQBSTPriceRevision::~TDMQBSTPriceRevision() = default;

// The right to update any one of the four menus is enough.
bool TDMQBSTPriceRevision::CanExecute()
{
    for (const char* id : {"H3_1", "H3_3", "H3_4", "H3_7"})
        if (CanUpdateMenu(QLatin1String(id)))
            return true;
    return false;
}

// Dates are yyyymmdd integers, so comparing numbers compares days. For a revision date of
// 20240401, a work date of 20240331 gives 0 and 20240401 or later gives 20240401. A null, zero or
// negative date means no revision is planned. The work date decides, not the PC's clock.
int TDMQBSTPriceRevision::DueRevisionYmd()
{
    const QVariant v = prcRevConnection()->ExecSQLScalar(
        QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO WHERE REC_NO = 1"));
    const int ymd = v.isNull() ? 0 : v.toInt();
    if (ymd <= 0 || TLK_EXEINFO.WorkYmd < ymd)
        return 0;
    return ymd;
}

// True only when the new prices were stored. False covers a missing right, no due date, a "no" and
// a failure alike; the first two end without a message.
bool TDMQBSTPriceRevision::Execute()
{
    if (!CanExecute())
        return false;
    int revisionYmd = 0;
    try {
        revisionYmd = DueRevisionYmd();
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        prcRevTell(TPriceRevisionMsgKind::Error, QString::fromUtf8(kPrcRevFailed) + QStringLiteral("\n") +
                                                     QString::fromUtf8(E.what()));
        return false;
    }
    if (revisionYmd == 0)
        return false;
    // Ask first, then write: no box while the transaction is open.
    if (!prcRevTell(TPriceRevisionMsgKind::Question, QString::fromUtf8(kPrcRevQuestion))) {
        // A "no" changes neither the date nor the reservations, so the revision is still due and
        // the next call asks again.
        prcRevTell(TPriceRevisionMsgKind::Info, QString::fromUtf8(kPrcRevLater));
        return false;
    }
    try {
        // The date the user was asked about goes along, so that Apply can compare it with the
        // stored one under the lock.
        Apply(revisionYmd);
    } catch (const Exception& E) {
        // This handler stands before the std::exception one so that the text comes from Message()
        // as a QString, with no conversion from what().
        WriteErrorLog(this, E);
        prcRevTell(TPriceRevisionMsgKind::Error, QString::fromUtf8(kPrcRevFailed) + QStringLiteral("\n") + E.Message());
        return false;
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        prcRevTell(TPriceRevisionMsgKind::Error, QString::fromUtf8(kPrcRevFailed) + QStringLiteral("\n") +
                                                     QString::fromUtf8(E.what()));
        return false;
    }
    prcRevTell(TPriceRevisionMsgKind::Info, QString::fromUtf8(kPrcRevDone));
    return true;
}

// Stores everything or nothing: any exception rolls the transaction back and is passed on to the
// caller. RevisionYmd must be the date now in QB_CTRLINFO; it also selects the tax rates.
void TDMQBSTPriceRevision::Apply(int RevisionYmd)
{
    TFDConnection* conn = prcRevConnection();
    TDMQB_CmtxInfo cmtx(nullptr);
    // The tax rates are loaded before the transaction starts, so a failure here has nothing to
    // roll back.
    cmtx.Refresh();

    conn->StartTransaction();
    try {
        // The serialising row keeps slip posting and master stores of other
        // workstations out while prices move.
        std::unique_ptr<TDMQB_LOCK> ownLock;
        // Uses the program's lock module when there is one, otherwise a private one. The private
        // one lives to the end of the try block: it is destroyed after Commit on success, but
        // before the handler's Rollback when something throws.
        TDMQB_LOCK* lock = DMQB_LOCK;
        if (!lock) {
            ownLock = std::make_unique<TDMQB_LOCK>(nullptr);
            lock = ownLock.get();
        }
        // Must come before the date is read again; a check made before the lock could be outdated
        // by the time the prices are written.
        if (!lock->LockDummy(1, QLatin1String(kPrcRevLockMenu), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID))
            throw Exception(QStringLiteral("他のユーザが更新中のため、単価を更新できませんでした。"));

        // Another workstation may have stored the revision (or changed its
        // date) since the question.
        const QVariant dateNow = conn->ExecSQLScalar(
            QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO WHERE REC_NO = 1"));
        // If another workstation has finished the same revision, the date is already 0, which
        // differs from, say, 20240401, and this run stops before it touches a price.
        if (dateNow.isNull() || dateNow.toInt() != RevisionYmd)
            throw Exception(QStringLiteral("「単価の改定日」が変更されています。"));
        const QVariant intTaxV =
            conn->ExecSQLScalar(QStringLiteral("SELECT IS_INT_PRC_CMTX FROM QB_CTRLINFO WHERE REC_NO = 1"));
        const bool intTax = !intTaxV.isNull() && intTaxV.toInt() == 1;

        // --- goods prices ---
        std::vector<TPrcRevGoodsRow> goodsRows;
        {
            TFDQuery q;
            q.Connection = conn;
            // Builds "CASE R.PRC_NO WHEN 1 THEN G.UR_NUKI_PRC1 WHEN 2 THEN G.UR_NUKI_PRC2 ..." up
            // to 10, so each reservation row brings the current price of its own number. arg(n)
            // fills both %1 places.
            QString cur = QStringLiteral("CASE R.PRC_NO");
            QString curKomi = QStringLiteral("CASE R.PRC_NO");
            for (int n = 1; n <= 10; ++n) {
                cur += QStringLiteral(" WHEN %1 THEN G.UR_NUKI_PRC%1").arg(n);
                curKomi += QStringLiteral(" WHEN %1 THEN G.UR_KOMI_PRC%1").arg(n);
            }
            cur += QStringLiteral(" ELSE 0 END");
            curKomi += QStringLiteral(" ELSE 0 END");
            // The PRC_NO range is a precondition for the update below, which puts the number into
            // column names. The inner join leaves out reservations whose goods no longer exists.
            q.SQL->SetText(QStringLiteral("SELECT R.GOODS_SEQ, R.PRC_NO, R.IS_KEEP_NUKI_PRC, R.IS_KEEP_KOMI_PRC, "
                                          "R.IS_UTIZEI_PRC, R.UR_NUKI_PRC, R.UR_KOMI_PRC, R.UR_HONTAI_PRC, "
                                          "R.UR_PRC_CMTX, R.SPECIAL_PRC_OTLN, ") +
                           cur + QStringLiteral(" AS CUR_NUKI, ") + curKomi + QStringLiteral(" AS CUR_KOMI, ") +
                           kPrcRevGoodsCols +
                           QStringLiteral(" FROM QB_GODSRSVU R JOIN QB_GODSMSTR G ON G.GOODS_SEQ = R.GOODS_SEQ "
                                          "WHERE R.PRC_NO BETWEEN 1 AND 10 ORDER BY R.GOODS_SEQ, R.PRC_NO"));
            q.Open();
            // All rows are collected and the query closed before the first update, so the goods
            // master is not changed under an open read of it.
            for (q.First(); !q.Eof(); q.Next()) {
                TPrcRevGoodsRow r;
                r.GOODS_SEQ = q.FieldByName(QStringLiteral("GOODS_SEQ"))->AsInteger;
                r.PRC_NO = q.FieldByName(QStringLiteral("PRC_NO"))->AsInteger;
                r.IS_KEEP_NUKI_PRC = q.FieldByName(QStringLiteral("IS_KEEP_NUKI_PRC"))->AsInteger;
                r.IS_KEEP_KOMI_PRC = q.FieldByName(QStringLiteral("IS_KEEP_KOMI_PRC"))->AsInteger;
                r.IS_UTIZEI_PRC = q.FieldByName(QStringLiteral("IS_UTIZEI_PRC"))->AsInteger;
                r.UR_NUKI_PRC = q.FieldByName(QStringLiteral("UR_NUKI_PRC"))->AsLargeInt;
                r.UR_KOMI_PRC = q.FieldByName(QStringLiteral("UR_KOMI_PRC"))->AsLargeInt;
                r.UR_HONTAI_PRC = q.FieldByName(QStringLiteral("UR_HONTAI_PRC"))->AsLargeInt;
                r.UR_PRC_CMTX = q.FieldByName(QStringLiteral("UR_PRC_CMTX"))->AsLargeInt;
                r.SPECIAL_PRC_OTLN = q.FieldByName(QStringLiteral("SPECIAL_PRC_OTLN"))->AsString;
                r.CurNuki = q.FieldByName(QStringLiteral("CUR_NUKI"))->AsLargeInt;
                r.CurKomi = q.FieldByName(QStringLiteral("CUR_KOMI"))->AsLargeInt;
                r.Goods = prcRevReadGoods(q);
                goodsRows.push_back(r);
            }
            q.Close();
        }
        for (const TPrcRevGoodsRow& r : goodsRows) {
            const int keta = r.Goods.UR_PRICE_KETA;
            const int n = r.PRC_NO;
            // Starts from the stored prices, so a price marked as kept passes through unchanged
            // and is not cut to the goods' decimals.
            qint64 nuki = r.CurNuki;
            qint64 komi = r.CurKomi;
            // Body price and tax of price 1 (the goods keeps one pair).
            bool setPair = false;
            qint64 hontai = 0;
            qint64 tax = 0;
            if (r.IS_UTIZEI_PRC == 1) {
                // Always tax-included: the reservation is a body price and
                // its tax, both computed at the revision date's rate by the
                // screens that reserved them.
                if (r.IS_KEEP_KOMI_PRC != 1) {
                    // Body and tax are cut separately and then added, so the total always equals
                    // its parts. With 0 decimals, 10005000 and 1000500 become 10000000 and
                    // 1000000, and komi is 11000000. When the price is kept, this block is skipped
                    // and the stored pair stays too.
                    hontai = prcRevCut(r.UR_HONTAI_PRC, keta);
                    tax = prcRevCut(r.UR_PRC_CMTX, keta);
                    komi = hontai + tax;
                    nuki = hontai;
                    setPair = n == 1;
                }
            } else {
                // The two keep flags are independent: one price can be replaced while the other
                // stays.
                if (r.IS_KEEP_NUKI_PRC != 1)
                    nuki = prcRevCut(r.UR_NUKI_PRC, keta);
                if (r.IS_KEEP_KOMI_PRC != 1)
                    komi = prcRevCut(r.UR_KOMI_PRC, keta);
                // Not taxed on sales: the tax-included price is the
                // tax-excluded one.
                if (r.Goods.KND_UR_KAZEI != 1)
                    komi = nuki;
                if (n == 1) {
                    // Price 1 rewrites the pair even when both prices are kept, because the tax
                    // share is worked out again at the rate valid on the revision date.
                    setPair = true;
                    if (r.Goods.KND_UR_KAZEI == 1) {
                        const Currency rate = prcRevRate(cmtx, r.Goods, RevisionYmd);
                        tax = CalcTaxInclusive(keta, intTax, Currency::FromRaw(komi), rate).Raw();
                        // The body is what remains after the tax, so both add up to komi exactly:
                        // 11000000 with a tax of 1000000 leaves 10000000.
                        hontai = komi - tax;
                    }
                    if (r.Goods.IS_UTIZEI == 1)
                        nuki = hontai;
                }
            }
            // Column names cannot be bound as parameters, so the price number is written into the
            // text; the query above has limited it to 1 to 10.
            const QString sql =
                QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC%1 = :NUKI, UR_KOMI_PRC%1 = :KOMI, "
                               "SPECIAL_PRC_OTLN%1 = :OTLN")
                    .arg(n) +
                (setPair ? QStringLiteral(", UR_HONTAI_PRC = :HONTAI, UR_PRC_CMTX = :CMTX") : QString()) +
                QStringLiteral(" WHERE GOODS_SEQ = :GOODS_SEQ");
            // Values must follow the order of the placeholders in the text: the optional pair goes
            // after the special price text and before GOODS_SEQ.
            QVariantList params{nuki, komi, r.SPECIAL_PRC_OTLN};
            if (setPair)
                params << hontai << tax;
            params << r.GOODS_SEQ;
            conn->ExecSQL(sql, params);
        }

        // --- customer prices (after the goods, so that a kept price of a
        // customer without a price row takes the revised price 1) ---
        std::vector<TPrcRevCstmRow> cstmRows;
        {
            TFDQuery q;
            q.Connection = conn;
            // Runs on the same connection and transaction as the updates above, so UR_NUKI_PRC1
            // and UR_KOMI_PRC1 already hold the revised values. The left join keeps reservations
            // of customers who have no price row yet.
            q.SQL->SetText(QStringLiteral("SELECT R.CSTM_CD, R.GOODS_SEQ, R.IS_KEEP_NUKI_PRC, R.IS_KEEP_KOMI_PRC, "
                                          "R.NUKI_PRC, R.KOMI_PRC, P.GOODS_SEQ AS P_SEQ, P.NUKI_PRC AS P_NUKI, "
                                          "P.KOMI_PRC AS P_KOMI, G.UR_NUKI_PRC1, G.UR_KOMI_PRC1, ") +
                           kPrcRevGoodsCols +
                           QStringLiteral(" FROM QB_GODSRSVT R JOIN QB_GODSMSTR G ON G.GOODS_SEQ = R.GOODS_SEQ "
                                          "LEFT JOIN QB_GODSPRCE P ON P.CSTM_CD = R.CSTM_CD AND "
                                          "P.GOODS_SEQ = R.GOODS_SEQ ORDER BY R.CSTM_CD, R.GOODS_SEQ"));
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                TPrcRevCstmRow r;
                r.CSTM_CD = q.FieldByName(QStringLiteral("CSTM_CD"))->AsInteger;
                r.GOODS_SEQ = q.FieldByName(QStringLiteral("GOODS_SEQ"))->AsInteger;
                r.IS_KEEP_NUKI_PRC = q.FieldByName(QStringLiteral("IS_KEEP_NUKI_PRC"))->AsInteger;
                r.IS_KEEP_KOMI_PRC = q.FieldByName(QStringLiteral("IS_KEEP_KOMI_PRC"))->AsInteger;
                r.NUKI_PRC = q.FieldByName(QStringLiteral("NUKI_PRC"))->AsLargeInt;
                r.KOMI_PRC = q.FieldByName(QStringLiteral("KOMI_PRC"))->AsLargeInt;
                // The join matches on GOODS_SEQ, so a found row cannot have it null; null here
                // means that no price row exists. A null price column would not tell the two cases
                // apart.
                r.HasCurrent = !q.FieldByName(QStringLiteral("P_SEQ"))->IsNull;
                r.CurNuki = r.HasCurrent ? q.FieldByName(QStringLiteral("P_NUKI"))->AsLargeInt
                                         : q.FieldByName(QStringLiteral("UR_NUKI_PRC1"))->AsLargeInt;
                r.CurKomi = r.HasCurrent ? q.FieldByName(QStringLiteral("P_KOMI"))->AsLargeInt
                                         : q.FieldByName(QStringLiteral("UR_KOMI_PRC1"))->AsLargeInt;
                r.Goods = prcRevReadGoods(q);
                cstmRows.push_back(r);
            }
            q.Close();
        }
        for (const TPrcRevCstmRow& r : cstmRows) {
            if (r.Goods.IS_UTIZEI == 1) {
                // Goods always sold tax-included have no customer prices.
                conn->ExecSQL(QStringLiteral("DELETE FROM QB_GODSPRCE WHERE CSTM_CD = :CSTM_CD AND "
                                             "GOODS_SEQ = :GOODS_SEQ"),
                              {r.CSTM_CD, r.GOODS_SEQ});
                // Skips the update and insert below, which would otherwise bring the deleted row
                // back.
                continue;
            }
            const int keta = r.Goods.UR_PRICE_KETA;
            // For a customer without a price row, a kept price becomes the goods' revised price 1:
            // if that is now 12000000, this value is stored uncut in the row inserted below.
            const qint64 nuki = r.IS_KEEP_NUKI_PRC == 1 ? r.CurNuki : prcRevCut(r.NUKI_PRC, keta);
            qint64 komi = r.IS_KEEP_KOMI_PRC == 1 ? r.CurKomi : prcRevCut(r.KOMI_PRC, keta);
            if (r.Goods.KND_UR_KAZEI != 1)
                komi = nuki;
            const int n = conn->ExecSQL(QStringLiteral("UPDATE QB_GODSPRCE SET KOMI_PRC = :KOMI_PRC, "
                                                       "NUKI_PRC = :NUKI_PRC WHERE CSTM_CD = :CSTM_CD AND "
                                                       "GOODS_SEQ = :GOODS_SEQ"),
                                        {komi, nuki, r.CSTM_CD, r.GOODS_SEQ});
            // No row updated means the customer had no price for this goods, so one is created.
            // Trying the update first avoids a second row for the same customer and goods.
            if (n == 0)
                conn->ExecSQL(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, KOMI_PRC, NUKI_PRC, "
                                             "UPD_YMD) VALUES (:CSTM_CD, :GOODS_SEQ, :KOMI_PRC, :NUKI_PRC, 0)"),
                              {r.CSTM_CD, r.GOODS_SEQ, komi, nuki});
        }

        // --- the applied reservations, the history row, the date ---
        conn->ExecSQL(QStringLiteral("DELETE FROM QB_GODSRSVU"));
        // Both reservation tables are emptied completely, including rows the queries above did not
        // pick up, so nothing is left over for a later revision date.
        conn->ExecSQL(QStringLiteral("DELETE FROM QB_GODSRSVT"));
        const QVariant maxSeq = conn->ExecSQLScalar(QStringLiteral("SELECT MAX(REVISION_SEQ) FROM QB_GODSPREV"));
        // MAX gives null on an empty table, so the first history row gets number 1.
        const int seq = (maxSeq.isNull() ? 0 : maxSeq.toInt()) + 1;
        const QDate today = QDate::currentDate();
        const QTime now = QTime::currentTime();
        conn->ExecSQL(QStringLiteral("INSERT INTO QB_GODSPREV (REVISION_SEQ, REVISION_YMD, UPD_DATE, UPD_TIME, "
                                     "USER_ID) VALUES (:REVISION_SEQ, :REVISION_YMD, :UPD_DATE, :UPD_TIME, "
                                     ":USER_ID)"),
                      {seq, RevisionYmd, today.year() * 10000 + today.month() * 100 + today.day(),
                       now.hour() * 10000 + now.minute() * 100 + now.second(), TLK_EXEINFO.UserID.left(20)});
        // The masters changed: peer PCs take the new prices with their next
        // master copy.
        conn->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 0, IS_MASTER_UPDATE = 1 "
                                     "WHERE REC_NO = 1"));

        // Called before Commit, so an exception from the log function undoes the whole revision.
        if (const auto& log = prcRevLogFunc()) {
            // Splits yyyymmdd: 20240401 gives 2024, 4 and 1. A number that is no real day is
            // logged as plain digits instead.
            const QDate d(RevisionYmd / 10000, RevisionYmd / 100 % 100, RevisionYmd % 100);
            const QString dateText = d.isValid()
                ? FormatWareki(QStringLiteral("ggge\"年\"m\"月\"d\"日\""), ssQDateToDateTime(d))
                : QString::number(RevisionYmd);
            log(QStringLiteral("単価改定(%1分)").arg(dateText));
        }
        // Inside the try block, so a failing commit also ends in the rollback below.
        conn->Commit();
    } catch (...) {
        conn->Rollback();
        // Passes the original exception on, so that Execute can log it and show its text.
        throw;
    }
    // The cached control row still holds the old date.
    if (DM_CTRLINFO) {
        // The prices are already committed, so a failed refresh is only logged; letting it out
        // would make Execute report the stored revision as failed.
        try {
            DM_CTRLINFO->Refresh();
        } catch (const std::exception& E) {
            WriteErrorLog(this, E);
        }
    }
}
