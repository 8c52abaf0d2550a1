#pragma once
// A company with a large stock: Goods goods items (sequence numbers 1 up,
// codes "G000001" up, kana initials "ｱ" to "ﾜ" in turn, groups 1 to 20), all
// kept in stock and visible to access group LinkCd, with stock rows in
// Warehouses own-company warehouses (codes 1 up) for each of the four
// processing months from index 59 to 62 (index 60, the first open month, is
// April 2024). Stock is kept per warehouse. Every thirteenth item has neither
// stock nor movements; the month-end stock differs from item to item
// (quarter units included), the movements repeat a few small quantities.
// The data modules the screens need (DM_CTRLINFO, DM_MOSINFO, DMQB_MASTER)
// are made over the company, so a benchmark's main can pass this to
// BenchMainWithModules.
#include "BenchModules.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

#include <array>

struct TStockBenchCompany {
    int Goods = BenchSize(10000);
    int Warehouses = 5;
    int LinkCd = -1;
    static constexpr int kFirstOpenYm = 202404;
    // PROC_YM of the processing indexes 59 to 62.
    static constexpr std::array<int, 4> kMonths{202403, 202404, 202405, 202406};
};

inline void FillStockBenchCompany(TFDConnection& C, const TStockBenchCompany& P = {})
{
    MakeMosInfoRows(&C, 3, 0, TStockBenchCompany::kFirstOpenYm);
    C.StartTransaction();
    C.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_SOKO_STOCK = 1"));
    for (int w = 1; w <= P.Warehouses; ++w)
        C.ExecSQL(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (%1, '倉庫%1', 1)").arg(w));
    TFDQuery q(nullptr);
    q.Connection = &C;
    q.ResourceOptions.ParamCreate = false;
    // Month m (1..4) of item i in warehouse w: bought, sold and returned
    // quantities, a transfer from warehouse 1 to 2, a small loss, and the
    // month-end stock that these give from the previous month's.
    q.SQL->SetText(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE W INTEGER; DECLARE M INTEGER; DECLARE YM INTEGER;"
            " DECLARE Z INTEGER; BEGIN WHILE (I <= %1) DO BEGIN"
            " INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_INI, GOODS_GR, GOODS_TYPE, GOODS_UNIT,"
            " IS_STOCK_SU, SI_NUKI_PRC, SI_KOMI_PRC, UR_NUKI_PRC1, UR_KOMI_PRC1, UR_SURYO_KETA, SI_SURYO_KETA,"
            " SI_PRICE_KETA, MAX_STOCK_SU, HATTYU_STOCK_SU, LAST_TRADE_YMD) VALUES (:I, 'G' || LPAD(CAST(:I AS VARCHAR(6)), 6, '0'),"
            " '商品' || :I, SUBSTRING('ｱｶｻﾀﾅﾊﾏﾔﾗﾜ' FROM MOD(:I, 10) + 1 FOR 1), MOD(:I, 20) + 1, '型式', '個', 1,"
            " MOD(:I, 9) * 10000 + 1002500, MOD(:I, 9) * 11000 + 1102750, MOD(:I, 9) * 15000 + 1505000,"
            " MOD(:I, 9) * 16500 + 1655500, MOD(:I, 3), 1, 2, 2000000, 100000, 20240401 + MOD(:I, 28));"
            " INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (%3, :I);"
            " Z = IIF(MOD(I, 13) = 0, 0, 1);"
            " M = 1; WHILE (M <= 4) DO BEGIN"
            " YM = DECODE(M, 1, %4, 2, %5, 3, %6, %7);"
            " INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, SI_LAST_YMD, SI_LAST_PRC_NUKI, SI_LAST_PRC_KOMI,"
            " STOCK_GAK_NUKI, STOCK_GAK_KOMI) VALUES (:I, :YM, IIF(:Z = 1, :YM * 100 + 10, 0), 1000000 + MOD(:I, 7) * 100,"
            " 1100000 + MOD(:I, 7) * 110, :Z * 12345.5 * MOD(:I, 50), :Z * 13580 * MOD(:I, 50));"
            " W = 1; WHILE (W <= %2) DO BEGIN"
            " INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, SI_SOU_SU, SI_MO_SU, UR_SOU_SU, UR_MO_SU,"
            " SIRE_NYU_SOU_SU, TOKU_SYU_SOU_SU, JISOKO_NYU_SU, JISOKO_SYU_SU, TASOKO_NYU_SU, LOSS_SU, STOCK_SU) VALUES"
            " (:I, :W, :YM, :Z * 10000 * (MOD(:I, 7) + 2), :Z * 10000 * MOD(:I, 2), :Z * 10000 * (MOD(:I, 5) + 1),"
            " :Z * 5000 * MOD(:I, 3), :Z * 2500 * MOD(:I, 4), :Z * 10000 * MOD(:I, 2), IIF(:W = 2, :Z * 30000, 0),"
            " IIF(:W = 1, :Z * 30000, 0), :Z * 10000 * MOD(:I + :W, 3), :Z * 10000 * MOD(:I, 11 * :M) / 10,"
            " :Z * (10000 * (MOD(:I * 7919, 5000) + 5 * :M + :W) + 2500 * MOD(:I, 4)));"
            " W = W + 1; END M = M + 1; END I = I + 1; END END")
            .arg(P.Goods)
            .arg(P.Warehouses)
            .arg(P.LinkCd)
            .arg(TStockBenchCompany::kMonths[0])
            .arg(TStockBenchCompany::kMonths[1])
            .arg(TStockBenchCompany::kMonths[2])
            .arg(TStockBenchCompany::kMonths[3]));
    q.ExecSQL();
    C.Commit();
    DM_CTRLINFO = new TDM_CTRLINFO(nullptr);
    DM_CTRLINFO->Refresh();
    DM_MOSINFO = new TDM_MOSINFO(nullptr);
    DM_MOSINFO->Refresh();
    DMQB_MASTER = new TDMQB_MASTER(nullptr);
    TLK_EXEINFO.WorkYmd = 20240415;
    TLK_EXEINFO.LinkCd = P.LinkCd;
}
