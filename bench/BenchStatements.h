#pragma once
// Which statements a piece of work runs on a connection: a snapshot of the
// connection's statement runs by text before the work, and with
// QB_BENCH_STATEMENTS set, each statement the work ran since, with its runs
// per unit of work, on stderr.
#include "platform/db/FDConnection.h"
#include "platform/db/FDStatementCache.h"

#include <QString>
#include <cstdio>
#include <map>

inline std::map<QString, unsigned> BenchRunsByText(TFDConnection& C)
{
    std::map<QString, unsigned> r;
    for (const auto& [text, runs] : C.StatementCache().RunsByText())
        r[text] = runs;
    return r;
}

inline void BenchPrintStatements(TFDConnection& C, const std::map<QString, unsigned>& Before, double Units)
{
    if (qEnvironmentVariableIsEmpty("QB_BENCH_STATEMENTS"))
        return;
    for (const auto& [text, runs] : BenchRunsByText(C)) {
        const auto it = Before.find(text);
        const unsigned grew = runs - (it == Before.end() ? 0 : it->second);
        if (grew > 0)
            std::fprintf(stderr, "%6.2f  %s\n", grew / Units, qPrintable(text.left(160)));
    }
}
