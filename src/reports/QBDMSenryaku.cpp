#include "reports/QBDMSenryaku.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDRowReader.h"
#include "shell/TLK_EXEINFO.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

struct TSenryakuCloser {
    TFDQuery* Q;
    ~TSenryakuCloser() { Q->Close(); }
};

// What the warehouse rows of the period say of one goods item.
struct TSokoTotals {
    // The own warehouses' stock of the end month and their shipments.
    qint64 StockSu = 0;
    qint64 ShipSu = 0;
    // An own warehouse has a row of the end month.
    bool HeldOwn = false;
};

} // namespace

TDMSenryaku::TDMSenryaku(TComponent* AOwner) : TDM_001(AOwner)
{
    qryStock = new TFDQuery(this);
    qryStock->SetName(QStringLiteral("qryStock"));
    qryStockOld = new TFDQuery(this);
    qryStockOld->SetName(QStringLiteral("qryStockOld"));
    qryOwnSoko = new TFDQuery(this);
    qryOwnSoko->SetName(QStringLiteral("qryOwnSoko"));
    DataModuleCreate(this);
}

TDMSenryaku::~TDMSenryaku() = default;

void TDMSenryaku::OpenStock(int BeginYM, int EndYM, bool MasterPrice, bool WithTax)
{
    FRows.clear();
    FShipped.clear();
    FOpen = false;

    // Each statement reads its table once, straight through; the goods and
    // their warehouse rows meet here. (Joined in the engine, every goods
    // item looked its warehouse rows up on its own, which cost several
    // times the whole pass.)
    // The three reads in one transaction: one end instead of one per
    // statement.
    TFDOwnTransaction tr(qryStock->Connection ? qryStock->Connection
                                              : FDManager()->FindConnection(qryStock->ConnectionName));
    QSet<int> own;
    {
        TFDQuery* q = qryOwnSoko;
        q->Close();
        q->SQL->SetText(QStringLiteral("SELECT SOKO_CD FROM QB_SOKOMSTR WHERE KND_SOKO = 1"));
        TSenryakuCloser closer{q};
        q->Open();
        for (; !q->Eof(); q->Next())
            own.insert(q->Fields(0)->GetAsInteger());
    }

    // Per goods and own warehouse: the end month's stock and the
    // period's shipments; groups that say nothing are left out.
    QHash<int, TSokoTotals> totals;
    // Goods with a row of the end month in any warehouse.
    QSet<int> held;
    {
        TFDQuery* q = qryStockOld;
        q->Close();
        q->SQL->SetText(QStringLiteral(
            "SELECT GOODS_SEQ, SOKO_CD, SUM(IIF(PROC_YM = :END_YM, STOCK_SU, 0)) AS STOCK_SU, "
            "SUM(UR_SOU_SU) AS SHIP_SU, COUNT(IIF(PROC_YM = :END_YM, 1, NULL)) AS END_ROWS FROM QB_SOKOAMNT "
            "WHERE PROC_YM BETWEEN :BEGIN_YM AND :END_YM GROUP BY GOODS_SEQ, SOKO_CD "
            "HAVING COUNT(IIF(PROC_YM = :END_YM, 1, NULL)) > 0 OR SUM(UR_SOU_SU) <> 0"));
        q->ParamByName(QStringLiteral("BEGIN_YM"))->SetAsInteger(BeginYM);
        q->ParamByName(QStringLiteral("END_YM"))->SetAsInteger(EndYM);
        // Each row goes from the engine's buffers into the totals (none kept
        // in the query).
        q->ForEachRow([&](const TFDFetchedRow& R) {
            const bool endRow = FDRowInteger(R, 4) > 0;
            if (endRow)
                held.insert(FDRowInteger(R, 0));
            if (!own.contains(FDRowInteger(R, 1)))
                return;
            TSokoTotals& t = totals[FDRowInteger(R, 0)];
            t.StockSu += FDRowLargeInt(R, 2);
            t.ShipSu += FDRowLargeInt(R, 3);
            t.HeldOwn = t.HeldOwn || endRow;
        });
    }

    // The price and amount columns come from this fixed choice only.
    const QString price = MasterPrice ? (WithTax ? QStringLiteral("G.SI_KOMI_PRC") : QStringLiteral("G.SI_NUKI_PRC"))
                                      : (WithTax ? QStringLiteral("A.SI_LAST_PRC_KOMI") : QStringLiteral("A.SI_LAST_PRC_NUKI"));
    const QString amount = WithTax ? QStringLiteral("A.STOCK_GAK_KOMI") : QStringLiteral("A.STOCK_GAK_NUKI");
    TFDQuery* q = qryStock;
    q->Close();
    q->SQL->SetText(QStringLiteral(
        "SELECT G.GOODS_SEQ, G.GOODS_GR, G.GOODS_CD, G.GOODS_NM, G.LAST_TRADE_YMD, %1 AS DSP_SI_PRC, "
        "%2 AS DSP_STOCK_GAK FROM QB_GODSMSTR G "
        "INNER JOIN QB_GODSLINK L ON L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = :LINK_CD "
        "INNER JOIN QB_GODSAMNT A ON A.GOODS_SEQ = G.GOODS_SEQ AND A.PROC_YM = :END_YM "
        "WHERE G.GOODS_SEQ > 0 AND G.IS_STOCK_SU = 1")
                        .arg(price, amount));
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    q->ParamByName(QStringLiteral("END_YM"))->SetAsInteger(EndYM);
    // The columns in the order of the statement; each goods row is matched
    // with its totals as it is fetched.
    q->ForEachRow([&](const TFDFetchedRow& R) {
        const int seq = FDRowInteger(R, 0);
        const TSokoTotals t = totals.value(seq);
        if (t.ShipSu != 0) {
            FShipped.push_back(seq);
            return;
        }
        // A goods item held this month only in warehouses of another kind
        // is not the company's own stock and stays out; one without any
        // warehouse row is listed with 0.
        if (held.contains(seq) && !t.HeldOwn)
            return;
        TSenryakuStockRow r;
        r.GoodsSeq = seq;
        r.GoodsGr = FDRowInteger(R, 1);
        r.GoodsCd = FDRowString(R, 2);
        r.GoodsNm = FDRowString(R, 3);
        r.LastTradeYmd = FDRowInteger(R, 4);
        r.DspSiPrc = Currency(FDRowLargeInt(R, 5));
        r.DspStockGak = FDRowCurrency(R, 6);
        r.StockSu = Currency::FromRaw(t.StockSu);
        FRows.push_back(std::move(r));
    });
    tr.Commit();
    std::sort(FShipped.begin(), FShipped.end());
    FOpen = true;
}
