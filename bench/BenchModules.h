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
