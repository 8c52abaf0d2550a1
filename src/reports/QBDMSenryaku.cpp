#include "reports/QBDMSenryaku.h"

#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>

namespace {

struct TSenryakuCloser {
    TFDQuery* Q;
    ~TSenryakuCloser() { Q->Close(); }
};

} // namespace

TDMSenryaku::TDMSenryaku(TComponent* AOwner) : TDM_001(AOwner)
{
    qryStock = new TFDQuery(this);
    qryStock->SetName(QStringLiteral("qryStock"));
    qryStockOld = new TFDQuery(this);
    qryStockOld->SetName(QStringLiteral("qryStockOld"));
    DataModuleCreate(this);
}

TDMSenryaku::~TDMSenryaku() = default;

void TDMSenryaku::OpenStockOld(int BeginYM, int EndYM)
{
    FShipped.clear();
    TFDQuery* q = qryStockOld;
    q->Close();
    q->SQL->SetText(QStringLiteral(
        "SELECT S.GOODS_SEQ FROM QB_SOKOAMNT S "
        "INNER JOIN QB_SOKOMSTR K ON K.SOKO_CD = S.SOKO_CD AND K.KND_SOKO = 1 "
        "INNER JOIN QB_GODSLINK L ON L.GOODS_SEQ = S.GOODS_SEQ AND L.LINK_CD = :LINK_CD "
        "WHERE S.PROC_YM BETWEEN :BEGIN_YM AND :END_YM "
        "GROUP BY S.GOODS_SEQ HAVING SUM(S.UR_SOU_SU) <> 0 ORDER BY S.GOODS_SEQ"));
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    q->ParamByName(QStringLiteral("BEGIN_YM"))->SetAsInteger(BeginYM);
    q->ParamByName(QStringLiteral("END_YM"))->SetAsInteger(EndYM);
    TSenryakuCloser closer{q};
    q->Open();
    for (; !q->Eof(); q->Next())
        FShipped.push_back(q->FieldByName(QStringLiteral("GOODS_SEQ"))->GetAsInteger());
    std::sort(FShipped.begin(), FShipped.end());
}

void TDMSenryaku::OpenStock(int EndYM, bool MasterPrice, bool WithTax)
{
    FRows.clear();
    FOpen = false;
    // The price and amount columns come from this fixed choice only.
    const QString price = MasterPrice ? (WithTax ? QStringLiteral("G.SI_KOMI_PRC") : QStringLiteral("G.SI_NUKI_PRC"))
                                      : (WithTax ? QStringLiteral("A.SI_LAST_PRC_KOMI") : QStringLiteral("A.SI_LAST_PRC_NUKI"));
    const QString amount = WithTax ? QStringLiteral("A.STOCK_GAK_KOMI") : QStringLiteral("A.STOCK_GAK_NUKI");
    TFDQuery* q = qryStock;
    q->Close();
    q->SQL->SetText(QStringLiteral(
        "SELECT G.GOODS_SEQ, G.GOODS_GR, G.GOODS_CD, G.GOODS_NM, G.LAST_TRADE_YMD, %1 AS DSP_SI_PRC, "
        "%2 AS DSP_STOCK_GAK, SUM(S.STOCK_SU) AS STOCK_SU FROM QB_GODSMSTR G "
        "INNER JOIN QB_GODSLINK L ON L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = :LINK_CD "
        "INNER JOIN QB_GODSAMNT A ON A.GOODS_SEQ = G.GOODS_SEQ AND A.PROC_YM = :END_YM "
        "LEFT JOIN QB_SOKOAMNT S ON S.GOODS_SEQ = G.GOODS_SEQ AND S.PROC_YM = A.PROC_YM "
        "LEFT JOIN QB_SOKOMSTR K ON K.SOKO_CD = S.SOKO_CD AND K.KND_SOKO = 1 "
        "WHERE G.GOODS_SEQ > 0 AND G.IS_STOCK_SU = 1 AND (K.SOKO_CD IS NOT NULL OR S.SOKO_CD IS NULL) "
        "GROUP BY G.GOODS_SEQ, G.GOODS_GR, G.GOODS_CD, G.GOODS_NM, G.LAST_TRADE_YMD, %1, %2")
                        .arg(price, amount));
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    q->ParamByName(QStringLiteral("END_YM"))->SetAsInteger(EndYM);
    TSenryakuCloser closer{q};
    q->Open();
    for (; !q->Eof(); q->Next()) {
        TSenryakuStockRow r;
        r.GoodsSeq = q->FieldByName(QStringLiteral("GOODS_SEQ"))->GetAsInteger();
        r.GoodsGr = q->FieldByName(QStringLiteral("GOODS_GR"))->GetAsInteger();
        r.GoodsCd = q->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString();
        r.GoodsNm = q->FieldByName(QStringLiteral("GOODS_NM"))->GetAsString();
        r.LastTradeYmd = q->FieldByName(QStringLiteral("LAST_TRADE_YMD"))->GetAsInteger();
        r.DspSiPrc = Currency(q->FieldByName(QStringLiteral("DSP_SI_PRC"))->GetAsLargeInt());
        r.DspStockGak = q->FieldByName(QStringLiteral("DSP_STOCK_GAK"))->GetAsCurrency();
        r.StockSu = Currency::FromRaw(q->FieldByName(QStringLiteral("STOCK_SU"))->GetAsLargeInt());
        FRows.push_back(std::move(r));
    }
    FOpen = true;
}
