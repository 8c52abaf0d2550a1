#pragma once
// What the report benchmarks share beyond the company database: the
// application's data modules made over it, and the run that frees them.
#include "BenchCompany.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <functional>

// The data modules the monthly reports read, over the months of a company
// whose first open month is Ym (fiscal year ending in March), with the
// work date and the user's access group set.
inline void BenchMakeMonthModules(TFDConnection& C, int Ym, int WorkYmd, int LinkCd)
{
    MakeMosInfoRows(&C, 3, 0, Ym);
    DM_CTRLINFO = new TDM_CTRLINFO(nullptr);
    DM_CTRLINFO->Refresh();
    DM_MOSINFO = new TDM_MOSINFO(nullptr);
    DM_MOSINFO->Refresh();
    DMQB_MASTER = new TDMQB_MASTER(nullptr);
    TLK_EXEINFO.WorkYmd = WorkYmd;
    TLK_EXEINFO.LinkCd = LinkCd;
}

// Runs one block of SQL that fills the tables (its variables are not
// parameters) in a transaction of its own.
inline void BenchExecBlock(TFDConnection& C, const QString& Sql)
{
    TFDQuery q(nullptr);
    q.Connection = &C;
    q.ResourceOptions.ParamCreate = false;
    q.SQL->SetText(Sql);
    C.StartTransaction();
    q.ExecSQL();
    C.Commit();
}

// The masters of a sales year: customers 1..Customers (staff 999999) and
// stock-managed goods 1..Goods (group 999), each with its link row of access
// group 1. GoodsExtra, SQL of the block's loop, adds more rows for goods :I.
inline void BenchFillSalesMasters(TFDConnection& C, int Customers, int Goods, const QString& GoodsExtra = QString())
{
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "IF (I <= %2) THEN BEGIN "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, CSTM_NM2, TANTO_CD) VALUES (:I, '得意先' || :I, '略' || :I, 999999); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, 1); END "
        "IF (I <= %3) THEN BEGIN "
        "INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR, IS_STOCK_SU, UR_NUKI_PRC1) "
        "VALUES (:I, 'G' || :I, '商品' || :I, 999, 1, 1000000); "
        "INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (1, :I); %4 END "
        "I = I + 1; END END")
                          .arg(std::max(Customers, Goods))
                          .arg(Customers)
                          .arg(Goods)
                          .arg(GoodsExtra));
}

// Lines sales slip lines of the Months months from April 2023, as the
// monthly totals they leave: line n sells goods 1 + (7 n) mod Goods to
// customer 1 + n mod Customers in month n mod Months; the totals of a
// customer, goods and month gather its lines.
inline void BenchFillSalesLines(TFDConnection& C, int Lines, int Customers, int Goods, int Months)
{
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 0; DECLARE CS INTEGER; DECLARE G INTEGER; DECLARE YM INTEGER; "
        "DECLARE M INTEGER; BEGIN WHILE (N < %1) DO BEGIN CS = 1 + MOD(N, %2); G = 1 + MOD(N * 7, %3); "
        "M = MOD(N, %4); YM = IIF(M < 9, 202304 + M, 202401 + M - 9); "
        "UPDATE OR INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, "
        "PROC_YM, JUN_GAK, ARARI_GAK, JUN_SU) VALUES (1, :CS, 999999, 999, 999, :G, 999, :YM, "
        "1000 + MOD(:N, 97) * 10, 200, 10000) MATCHING (IS_TOKUISAKI, CSTM_CD, TANTO_CD, "
        "CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, PROC_YM); "
        "N = N + 1; END END")
                          .arg(Lines)
                          .arg(Customers)
                          .arg(Goods)
                          .arg(Months));
}

// Every column's text of every row, as a grid, a print or an export reads
// them (the display texts or the plain values); the total length.
inline std::size_t BenchReadAll(TFDQuery* Q, bool DisplayTexts)
{
    std::size_t n = 0;
    const int cols = Q->FieldCount();
    for (Q->First(); !Q->Eof(); Q->Next())
        for (int c = 0; c < cols; ++c)
            n += static_cast<std::size_t>((DisplayTexts ? FieldDisplayText(Q->Fields(c)) : Q->Fields(c)->GetAsString()).size());
    return n;
}

// Makes the company database, fills it with Fill (which makes the data
// modules it needs), runs the registered benchmarks and frees the modules.
inline int BenchMainWithModules(int argc, char** argv, const std::function<void(TFDConnection&)>& Fill)
{
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    if (!BenchOpenCompany(root, conn, true, Fill))
        return 1;
    BenchRunAll(argc, argv);
    delete DMQB_MASTER;
    DMQB_MASTER = nullptr;
    delete DM_MOSINFO;
    DM_MOSINFO = nullptr;
    delete DM_CTRLINFO;
    DM_CTRLINFO = nullptr;
    return 0;
}
