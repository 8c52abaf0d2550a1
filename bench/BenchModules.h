#pragma once
// What the report benchmarks share beyond the company database: the
// application's data modules made over it, and the run that frees them.
#include "BenchCompany.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"

#include <QApplication>
#include <QTemporaryDir>
#include <functional>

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
