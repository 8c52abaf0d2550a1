// Cost of posting beside the bare rows: credit sales of 10 lines stored
// through the posting frame one store each (transaction, lock row, ids,
// rows, totals, stock, balances, due-date bucket, counters, commit) against
// inserting the same head and line rows alone, one transaction per slip.
// The ratio of the two is what posting adds per slip.
#include "BenchCompany.h"
#include "PostingCase.h"
#include "SlipBench.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBRNSLIP.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

TDMQBPRMSLIP* postingBenchModel = nullptr;
TFDConnection* postingBenchConn = nullptr;
int postingBenchRawId = 900000000;

void BM_PostSlips(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            PostingCase_Slip(postingBenchModel);
            TDMQBRNSLIP F;
            if (!F.ExecuteRN(postingBenchModel)) {
                state.SkipWithError("a store failed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_PostSlips)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RawInsertRows(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    TDMQBRNSLIP F;
    F.DMQBPRMSLIP = postingBenchModel;
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            PostingCase_Slip(postingBenchModel);
            F.Slip_Rec = postingBenchModel->GetSlipRec(0);
            StrToFixed(F.Slip_Rec.DENPYO_ID, 17, QStringLiteral("%1").arg(++postingBenchRawId, 15, 10, QLatin1Char('0')));
            F.Slip_Rec.DENPYO_SEQ = postingBenchRawId;
            postingBenchConn->StartTransaction();
            F.InsertSlipRows();
            postingBenchConn->Commit();
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_RawInsertRows)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 0, 202404);
        PostingCase_Fill(c);
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    SlipBench_SetUser();
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBPRMSLIP model(nullptr);
    model.FIsNeedLog = false;
    postingBenchModel = &model;
    postingBenchConn = &conn;
    BenchRunAll(argc, argv);
    postingBenchModel = nullptr;
    postingBenchConn = nullptr;
    DMQB_MASTER = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
