/*
 * Reads and writes the goods-level stock, price and set rows with direct SQL on the company
 * connection. Rows copies a whole result into memory and Exec runs one statement; both fetch the
 * connection through GoodsConn on each call, and the class adds no state of its own. Methods that
 * work by month take the four months from StockMonthsYm, and amounts go through StockValue before
 * they are bound. In a stocktaking the warehouse rows of QB_SOKOAMNT are settled first and the
 * values in QB_GODSAMNT follow from them. Several methods run a series of statements, so a failure
 * halfway is undone only by the caller's rollback.
 */
#include "masters/QBDMGOODS.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBSlipRecords.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"

#include <QList>
#include <QVariant>
#include <algorithm>

namespace {

// Used by SokoAmntRecUpdForText alone; the other methods take the warehouse from their arguments
// or from QB_SOKOMSTR.
constexpr int kCollectSokoCD = 999999;

// Looked up by name on each call rather than kept, and never null for the callers: without a
// connection it raises.
TFDConnection* GoodsConn()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

// Turns a stored x 10,000 number into the raw value for Currency::FromRaw. Null gives 0, and a
// value that does not convert to an integer directly is rounded from its double.
qint64 RawOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : qRound64(v.toDouble());
}

// Params are bound by position, so their order must match the placeholders in Sql. The result is
// complete in memory before it returns, which lets callers update the same table while they walk
// through the list.
QList<QVariantList> Rows(const QString& Sql, const QVariantList& Params)
{
    TFDQuery q;
    q.Connection = GoodsConn();
    q.SQL->SetText(Sql);
    q.Prepare();
    for (int i = 0; i < Params.size(); ++i)
        q.Params()->Items(i)->Value = Params.at(i);
    q.Open();
    QList<QVariantList> rows;
    while (!q.Eof()) {
        QVariantList r;
        for (int f = 0; f < q.FieldCount(); ++f)
            r << q.Fields(f)->GetValue();
        rows << r;
        q.Next();
    }
    q.Close();
    return rows;
}

int Exec(const QString& Sql, const QVariantList& Params)
{
    return GoodsConn()->ExecSQL(Sql, Params);
}

// Refreshes the control record before reading, so a setting changed since the last read takes
// effect at once.
int StockPrcKind()
{
    if (!DM_CTRLINFO)
        throw Exception(QStringLiteral("TDM_CTRLINFO is not created"));
    DM_CTRLINFO->Refresh();
    return DM_CTRLINFO->AsInteger(QStringLiteral("KND_STOCK_PRC"));
}

} // namespace

TDMQBDMGOODS::TDMQBDMGOODS(TComponent* AOwner) : TDM_001(AOwner)
{
    SetName(QStringLiteral("DMQBDMGOODS"));
    DataModuleCreate(this);
}

TDMQBDMGOODS::~TDMQBDMGOODS() = default;

// Element 0 is processing month 59 and element 3 is month 62, which is why the reads below use
// [3].
std::array<int, 4> TDMQBDMGOODS::StockMonthsYm() const
{
    if (!DM_MOSINFO)
        throw Exception(QStringLiteral("TDM_MOSINFO is not created"));
    std::array<int, 4> ym{};
    for (int i = 0; i < 4; ++i)
        ym[i] = DM_MOSINFO->AsInteger(59 + i, QStringLiteral("PROC_YM"));
    return ym;
}

std::int64_t TDMQBDMGOODS::StockValue(Currency Qty, Currency Price)
{
    // NUMERIC(18,4) holds whole yen up to 922,337,203,685,477.
    constexpr qint64 kMaxGak = 922337203685477LL;
    // Two separate limits: ok reports that the calculation itself failed, the comparison that the
    // result does not fit the column. Example: 1.5 pieces at 3 yen make 4.5 and give 5.
    bool ok = true;
    const qint64 yen = Calc_StockGak(Qty, Price, ok);
    if (!ok || yen > kMaxGak || yen < -kMaxGak)
        throw Exception(QStringLiteral("在庫金額が計算できる範囲を超えています。"));
    return yen;
}

// ---- deletion ------------------------------------------------------------

void TDMQBDMGOODS::DelGoods(int GoodsSEQ)
{
    Exec(QStringLiteral("DELETE FROM QB_GODSPRCE WHERE GOODS_SEQ = :G"), {GoodsSEQ});
    Exec(QStringLiteral("DELETE FROM QB_GODSRSVT WHERE GOODS_SEQ = :G"), {GoodsSEQ});
    Exec(QStringLiteral("DELETE FROM QB_GODSRSVU WHERE GOODS_SEQ = :G"), {GoodsSEQ});
    Exec(QStringLiteral("DELETE FROM QB_CSTMTRAD WHERE GOODS_SEQ = :G"), {GoodsSEQ});
    // Removes the item's own composition before its places in other sets are collected, so those
    // rows need no renumbering below.
    Exec(QStringLiteral("DELETE FROM QB_GODSSET WHERE SET_GOODS_SEQ = :G"), {GoodsSEQ});
    // Within each set the places of the item from the highest down, so that
    // closing one gap never moves a place still to be closed.
    const QList<QVariantList> places =
        Rows(QStringLiteral("SELECT SET_GOODS_SEQ, SET_EDA_NO FROM QB_GODSSET WHERE GOODS_SEQ = :G "
                            "ORDER BY SET_GOODS_SEQ, SET_EDA_NO DESC"),
             {GoodsSEQ});
    // The places must be read before this delete, since the renumbering needs the branch numbers
    // that vanish here.
    Exec(QStringLiteral("DELETE FROM QB_GODSSET WHERE GOODS_SEQ = :G"), {GoodsSEQ});
    // Example: a set of five has the item at 2 and 4. Closing 4 moves 5 to 4, then closing 2 moves
    // 3 to 2 and 4 to 3, leaving 1, 2, 3. Starting with 2 would leave 1, 2, 4.
    for (const QVariantList& p : places) {
        // Row by row from the gap upward: each moves into the place just
        // freed, so the key (set, branch) never meets a row still there.
        Exec(QStringLiteral("UPDATE QB_GODSSET SET SET_EDA_NO = SET_EDA_NO - 1 WHERE SET_GOODS_SEQ = :S AND "
                            "SET_EDA_NO > :E ORDER BY SET_EDA_NO"),
             {p.at(0), p.at(1)});
    }
}

// ---- a new item's stock rows -------------------------------------------------

void TDMQBDMGOODS::SokoAmntRecIns(const TStock_Rec& LK_Rec)
{
    for (int ym : StockMonthsYm())
        Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (:G, :S, :M, :Q)"),
             {LK_Rec.GOODS_SEQ, LK_Rec.SOKO_CD, ym, qint64(LK_Rec.STOCK_SU.Raw())});
}

void TDMQBDMGOODS::SokoAmntRecInsForText(const TStock_Rec& LK_Rec)
{
    // One statement covers warehouses times months: 3 warehouses give 12 rows. The CAST is needed
    // because Firebird cannot derive the type of a bare parameter in a select list.
    Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) SELECT CAST(:G AS INTEGER), "
                        "S.SOKO_CD, M.PROC_YM, 0 FROM QB_SOKOMSTR S CROSS JOIN QB_MOSINFO M WHERE M.PROC_IDX BETWEEN 59 "
                        "AND 62"),
         {LK_Rec.GOODS_SEQ});
}

void TDMQBDMGOODS::SokoAmntRecUpdForText(const TStock_Rec& LK_Rec)
{
    // There is no month condition, so the same quantity goes into every month row the item has in
    // that warehouse. It creates no row; SokoAmntRecInsForText can supply them.
    Exec(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = :Q WHERE GOODS_SEQ = :G AND SOKO_CD = :S"),
         {qint64(LK_Rec.STOCK_SU.Raw()), LK_Rec.GOODS_SEQ, kCollectSokoCD});
}

void TDMQBDMGOODS::GodsAmntRecIns(const TStock_Rec& LK_Rec)
{
    // Both values are worked out before the loop, so an amount out of range raises before any row
    // is written. Binding them as double loses nothing, because whole numbers up to StockValue's
    // limit are below 2^53 and exact.
    const qint64 gNuki = StockValue(LK_Rec.STOCK_SU, LK_Rec.SI_NUKI_PRC);
    const qint64 gKomi = StockValue(LK_Rec.STOCK_SU, LK_Rec.SI_KOMI_PRC);
    for (int ym : StockMonthsYm())
        Exec(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, KND_SI_LAST_CMTX, SI_LAST_PRC_NUKI, "
                            "SI_LAST_PRC_KOMI, STOCK_GAK_NUKI, STOCK_GAK_KOMI) VALUES (:G, :M, 1, :N, :K, :GN, :GK)"),
             {LK_Rec.GOODS_SEQ, ym, qint64(LK_Rec.SI_NUKI_PRC.Raw()), qint64(LK_Rec.SI_KOMI_PRC.Raw()), double(gNuki),
              double(gKomi)});
}

// ---- revaluation ------------------------------------------------------------

void TDMQBDMGOODS::GodsAmntRecUpd(const TStock_Rec& LK_Rec)
{
    // Valued at the month's last purchase price and purchased at least
    // once: the purchases decide the value, not the master's price.
    if (StockPrcKind() != 1 && Get_SiLastYMD(LK_Rec.GOODS_SEQ) != 0)
        return;
    if (!DMQB_MASTER)
        throw Exception(QStringLiteral("TDMQB_MASTER is not created"));
    // Each month is valued with its own stock: 10, 12, 8 and 8 pieces at 100 yen give 1,000,
    // 1,200, 800 and 800.
    for (int ym : StockMonthsYm()) {
        const Currency stock = DMQB_MASTER->Get_StockSu(LK_Rec.GOODS_SEQ, ym);
        const qint64 gNuki = StockValue(stock, LK_Rec.SI_NUKI_PRC);
        const qint64 gKomi = StockValue(stock, LK_Rec.SI_KOMI_PRC);
        Exec(QStringLiteral("UPDATE QB_GODSAMNT SET SI_LAST_PRC_NUKI = :N, SI_LAST_PRC_KOMI = :K, STOCK_GAK_NUKI = :GN, "
                            "STOCK_GAK_KOMI = :GK WHERE GOODS_SEQ = :G AND PROC_YM = :M"),
             {qint64(LK_Rec.SI_NUKI_PRC.Raw()), qint64(LK_Rec.SI_KOMI_PRC.Raw()), double(gNuki), double(gKomi),
              LK_Rec.GOODS_SEQ, ym});
    }
}

// ---- stocktaking ------------------------------------------------------------

void TDMQBDMGOODS::StockRecUpd_Tana(int LK_Seq, int LK_YM, Currency LK_StockSu, int LK_SOKO_CD)
{
    const int kndStockPrc = StockPrcKind();
    Currency mNuki, mKomi;
    {
        // An item without a master row keeps both prices at 0.
        const QList<QVariantList> g =
            Rows(QStringLiteral("SELECT SI_NUKI_PRC, SI_KOMI_PRC FROM QB_GODSMSTR WHERE GOODS_SEQ = :G"), {LK_Seq});
        if (!g.isEmpty()) {
            mNuki = Currency::FromRaw(RawOf(g.first().at(0)));
            mKomi = Currency::FromRaw(RawOf(g.first().at(1)));
        }
    }

    // The column order matters: the formula below addresses these columns by index, 0 being the
    // month and 14 the last movement. Ascending months are needed because each closing stock
    // builds on the one before.
    const QList<QVariantList> rows = Rows(
        QStringLiteral("SELECT PROC_YM, STOCK_SU, LOSS_SU, SI_SOU_SU, SI_MO_SU, UR_SOU_SU, UR_MO_SU, SIRE_NYU_SOU_SU, "
                       "SIRE_NYU_MO_SU, TOKU_SYU_SOU_SU, TOKU_SYU_MO_SU, JISOKO_NYU_SU, JISOKO_SYU_SU, TASOKO_NYU_SU, "
                       "TASOKO_SYU_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND SOKO_CD = :S AND PROC_YM >= :M ORDER BY "
                       "PROC_YM"),
        {LK_Seq, LK_SOKO_CD, LK_YM});
    Currency prev;
    bool first = true;
    for (const QVariantList& r : rows) {
        auto c = [&r](int i) { return Currency::FromRaw(RawOf(r.at(i))); };
        Currency stock, loss;
        // Example: book 10, loss 0, count 8 stores loss 2 and stock 8. A second count of 9 then
        // gives loss 2 + (8 - 9) = 1 and stock 9.
        if (first) {
            // Repeated counts of one month add up their losses.
            loss = c(2) + (c(1) - LK_StockSu);
            stock = LK_StockSu;
            first = false;
        } else {
            // A later month keeps its own stocktaking loss: a recount of an
            // earlier month must not undo a count made since.
            loss = c(2);
            // Columns 3 to 10 are pairs whose second is taken off the first. Example: previous 9,
            // pairs 5/1, 3/0, 0/0, 0/0, then 2, 1, 0, 0 and loss 1 give 9 + 4 - 3 + 2 - 1 - 1 =
            // 10.
            stock = prev + (c(3) - c(4)) - (c(5) - c(6)) + (c(7) - c(8)) - (c(9) - c(10)) + c(11) - c(12) + c(13) - c(14)
                - loss;
        }
        Exec(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = :Q, LOSS_SU = :L WHERE GOODS_SEQ = :G AND PROC_YM = :M AND "
                            "SOKO_CD = :S"),
             {qint64(stock.Raw()), qint64(loss.Raw()), LK_Seq, r.at(0), LK_SOKO_CD});
        // Carries the recomputed stock, not the stored one, so the count reaches every later
        // month.
        prev = stock;
    }

    if (!DMQB_MASTER)
        throw Exception(QStringLiteral("TDMQB_MASTER is not created"));
    QString sokoNm;
    int kndSoko = 0;
    DMQB_MASTER->GetName_SOKOMSTR(LK_SOKO_CD, sokoNm, kndSoko);
    // Only a warehouse of kind 1 goes on to the valuation; for other kinds the QB_GODSAMNT values
    // stay untouched.
    if (kndSoko != 1)
        return;

    const QList<QVariantList> months =
        Rows(QStringLiteral("SELECT PROC_YM, SI_LAST_PRC_NUKI, SI_LAST_PRC_KOMI FROM QB_GODSAMNT WHERE GOODS_SEQ = :G "
                            "AND PROC_YM >= :M ORDER BY PROC_YM"),
             {LK_Seq, LK_YM});
    for (const QVariantList& m : months) {
        const int ym = m.at(0).toInt();
        const Currency stock = DMQB_MASTER->Get_StockSu(LK_Seq, ym);
        // Kind 1 values every month at the master's current price, otherwise each month uses its
        // own last purchase price. With stock 8, master price 120 and month price 100, that is 960
        // or 800.
        const Currency nuki = kndStockPrc == 1 ? mNuki : Currency::FromRaw(RawOf(m.at(1)));
        const Currency komi = kndStockPrc == 1 ? mKomi : Currency::FromRaw(RawOf(m.at(2)));
        Exec(QStringLiteral("UPDATE QB_GODSAMNT SET STOCK_GAK_NUKI = :GN, STOCK_GAK_KOMI = :GK WHERE GOODS_SEQ = :G AND "
                            "PROC_YM = :M"),
             {double(StockValue(stock, nuki)), double(StockValue(stock, komi)), LK_Seq, ym});
    }
}

// ---- reads -------------------------------------------------------------------

TStocks TDMQBDMGOODS::Get_AllStockSu(int GoodsSeq)
{
    TStocks s{};
    const int ym = StockMonthsYm()[3];
    const QList<QVariantList> rows =
        Rows(QStringLiteral("SELECT S.KND_SOKO, SUM(A.STOCK_SU) FROM QB_SOKOAMNT A JOIN QB_SOKOMSTR S ON S.SOKO_CD = "
                            "A.SOKO_CD WHERE A.GOODS_SEQ = :G AND A.PROC_YM = :M GROUP BY S.KND_SOKO"),
             {GoodsSeq, ym});
    for (const QVariantList& r : rows) {
        const int knd = r.at(0).toInt();
        // Guards the array index; a warehouse of another kind is left out of the total as well.
        if (knd < 1 || knd > 3)
            continue;
        s[knd] += Currency::FromRaw(RawOf(r.at(1)));
    }
    s[0] = s[1] + s[2] + s[3];
    return s;
}

// A null date also reads as 0. GodsAmntRecUpd takes 0 as never purchased and then revalues under
// either price setting.
int TDMQBDMGOODS::Get_SiLastYMD(int GOODS_SEQ)
{
    const QList<QVariantList> r = Rows(
        QStringLiteral("SELECT SI_LAST_YMD FROM QB_GODSAMNT WHERE GOODS_SEQ = :G AND PROC_YM = :M"),
        {GOODS_SEQ, StockMonthsYm()[3]});
    return r.isEmpty() ? 0 : r.first().at(0).toInt();
}

// The column holds the raw value, so 1234500 comes back as 123.45.
Currency TDMQBDMGOODS::Get_SiLastPrcNuki(int GOODS_SEQ)
{
    const QList<QVariantList> r = Rows(
        QStringLiteral("SELECT SI_LAST_PRC_NUKI FROM QB_GODSAMNT WHERE GOODS_SEQ = :G AND PROC_YM = :M"),
        {GOODS_SEQ, StockMonthsYm()[3]});
    return r.isEmpty() ? Currency() : Currency::FromRaw(RawOf(r.first().at(0)));
}
