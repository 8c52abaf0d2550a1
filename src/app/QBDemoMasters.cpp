#include "app/QBDemoMasters.h"

#include "platform/db/FDConnection.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace {

// Quantities and unit prices are stored x 10,000.
constexpr qint64 kScale = 10000;
// Every master row is seen by the unrestricted group -1 and by the demo
// administrator's access group 0.
constexpr int kLinkCds[] = {-1, 0};
// The demo's one warehouse, and the collecting warehouse every company has.
constexpr int kDemoSokoCd = 1;
constexpr int kCollectSokoCd = 999999;
constexpr int kDemoGoodsGr = 1;

struct TDemoCustomer {
    int Code;
    const char* Name;
    const char* Kana;
    int BilDay; // closing day (99: month end)
    int Kake;
};

const TDemoCustomer kCustomers[] = {
    {1, "株式会社青空商事", "ｱｵｿﾞﾗｼｮｳｼﾞ", 20, 1},
    {2, "緑山工業株式会社", "ﾐﾄﾞﾘﾔﾏｺｳｷﾞｮｳ", 99, 1},
    {3, "店頭のお客様", "ﾃﾝﾄｳﾉｵｷｬｸｻﾏ", 99, 0},
};

struct TDemoGoods {
    int Seq;
    const char* Code;
    const char* Name;
    const char* Unit;
    int Price, Cost, Stock;
};

const TDemoGoods kGoods[] = {
    {1, "1", "事務用ボールペン（黒）", "本", 120, 70, 500},
    {2, "2", "A4コピー用紙 500枚", "冊", 480, 330, 200},
    {3, "3", "ファイルボックス", "個", 650, 400, 80},
};

} // namespace

void FillDemoMasters(TFDConnection* Db)
{
    QList<int> months;
    {
        // The open months and the month before: the posting adds to their rows.
        for (int idx = 59; idx <= 62; ++idx)
            months << Db->ExecSQLScalar(QStringLiteral("SELECT PROC_YM FROM QB_MOSINFO WHERE PROC_IDX = :I"), {idx}).toInt();
    }
    for (const TDemoCustomer& c : kCustomers) {
        Db->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, CSTM_KANA, BIL_DAY1, IS_USE_KAKE, "
                                   "IS_USE_GENKIN) VALUES (:C, :N, :K, :B, :KK, 1)"),
                    {c.Code, QString::fromUtf8(c.Name), QString::fromUtf8(c.Kana), c.BilDay, c.Kake});
        for (int link : kLinkCds)
            Db->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (:L, :C)"), {link, c.Code});
        for (int ym : months)
            if (ym > 0)
                Db->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM) VALUES (:C, :Y)"), {c.Code, ym});
    }
    const QList<QPair<int, QString>> suppliers = {{1, QStringLiteral("東都文具卸株式会社")},
                                                  {2, QStringLiteral("有限会社紙の森")}};
    for (const auto& s : suppliers) {
        Db->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, IS_USE_KAKE, IS_USE_GENKIN) "
                                   "VALUES (:C, :N, 1, 1)"),
                    {s.first, s.second});
        for (int link : kLinkCds)
            Db->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (:L, :C)"), {link, s.first});
        for (int ym : months)
            if (ym > 0)
                Db->ExecSQL(QStringLiteral("INSERT INTO QB_SIREAMNT (CSTM_CD, PROC_YM) VALUES (:C, :Y)"), {s.first, ym});
    }
    const QList<QPair<int, QString>> staff = {{1, QStringLiteral("山田 太郎")}, {2, QStringLiteral("佐藤 花子")}};
    for (const auto& t : staff) {
        Db->ExecSQL(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) VALUES (:C, :N)"), {t.first, t.second});
        for (int link : kLinkCds)
            Db->ExecSQL(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, :C)"), {link, t.first});
    }
    Db->ExecSQL(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO, DSP_ORDER) VALUES (:C, :N, 1, 1)"),
                {kDemoSokoCd, QStringLiteral("本社倉庫")});
    // The opening stock stands where the stock postings of this company look
    // for it: in the warehouse when stock is kept per warehouse, otherwise in
    // the collecting warehouse that slips without a warehouse breakdown and
    // the company-wide stocktaking write to. The other warehouse gets zero
    // rows, as a warehouse added after the goods would.
    const bool perSoko =
        Db->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(IS_SOKO_STOCK), 0) FROM QB_CTRLINFO")).toInt() == 1;
    const int stockSoko = perSoko ? kDemoSokoCd : kCollectSokoCd;
    // The goods belong to a group of their own: the monthly goods stock
    // report lists only goods of an existing group.
    Db->ExecSQL(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM, DSP_ORDER) VALUES (:G, :N, 1)"),
                {kDemoGoodsGr, QStringLiteral("事務用品")});
    for (int link : kLinkCds)
        Db->ExecSQL(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (:L, :G)"), {link, kDemoGoodsGr});
    for (const TDemoGoods& g : kGoods) {
        Db->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, DSP_ORDER, GOODS_NM, GOODS_UNIT, "
                                   "GOODS_GR, KND_UR_KAZEI, UR_NUKI_PRC1, SI_NUKI_PRC, UR_TRADE_NO, IS_STOCK_SU, "
                                   "JI_STOCK_SU) VALUES (:S, :C, :O, :N, :U, :GR, 1, :P, :SP, 1, 1, :J)"),
                    {g.Seq, QString::fromUtf8(g.Code), g.Seq, QString::fromUtf8(g.Name), QString::fromUtf8(g.Unit),
                     kDemoGoodsGr, qint64(g.Price) * kScale, qint64(g.Cost) * kScale, qint64(g.Stock) * kScale});
        for (int link : kLinkCds)
            Db->ExecSQL(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (:L, :S)"), {link, g.Seq});
        for (int ym : months) {
            if (ym <= 0)
                continue;
            // Valued at the purchase price as a newly registered item is:
            // its last purchase price is the master's until it is bought,
            // so a count revalues the stock at that price.
            Db->ExecSQL(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, KND_SI_LAST_CMTX, SI_LAST_PRC_NUKI, "
                                       "STOCK_GAK_NUKI) VALUES (:S, :Y, 1, :P, :G)"),
                        {g.Seq, ym, qint64(g.Cost) * kScale, double(qint64(g.Stock) * g.Cost)});
            for (int soko : {kDemoSokoCd, kCollectSokoCd})
                Db->ExecSQL(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (:S, :K, :Y, :Q)"),
                            {g.Seq, soko, ym, soko == stockSoko ? qint64(g.Stock) * kScale : qint64(0)});
        }
    }
}
