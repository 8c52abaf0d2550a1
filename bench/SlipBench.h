#pragma once
// Set-up the slip benchmarks share: goods masters, the month and control
// caches, the signed-in user and the clean-up after the run.
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/TLK_EXEINFO.h"

#include <QString>

// Goods 1..Count (GOODS_CD "G<n>").
inline void SlipBench_AddGoods(TFDConnection& c, int Count)
{
    for (int n = 1; n <= Count; ++n)
        c.ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD) VALUES (:S, :C)"),
                  {n, QStringLiteral("G%1").arg(n)});
}

// The month and control caches, read after the company rows are in.
inline void SlipBench_OpenCaches()
{
    DM_MOSINFO = new TDM_MOSINFO(nullptr);
    DM_MOSINFO->Refresh();
    DM_CTRLINFO = new TDM_CTRLINFO(nullptr);
    DM_CTRLINFO->Refresh();
}

inline void SlipBench_CloseCaches()
{
    delete DM_CTRLINFO;
    DM_CTRLINFO = nullptr;
    delete DM_MOSINFO;
    DM_MOSINFO = nullptr;
}

// Standard edition, user USER1, working date 2024-04-15.
inline void SlipBench_SetUser()
{
    TLK_EXEINFO.Edition = 2;
    TLK_EXEINFO.UserID = QStringLiteral("USER1");
    TLK_EXEINFO.WorkYmd = 20240415;
}
