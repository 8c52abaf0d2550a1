// Costs of the slip model on 10,000 slips of 10 lines: filling the slip
// list (new slips, lines, rounded amounts), checking every slip as an
// imported slip is checked (masters, open period, lines) and numbering them
// as a storing run numbers slips stored together.
#include "BenchCompany.h"
#include "SlipBench.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Shared by all the benchmarks: main points it at a model on its own stack just before BenchRunAll
// and clears it afterwards, so the bodies may use it unchecked during that run only.
TDMQBPRMSLIP* slipsBenchModel = nullptr;
constexpr int slipsBenchLines = 10;

// Appends Count credit-sales slips of ten lines with rounded amounts.
void SlipsBenchFill(TDMQBPRMSLIP* M, int Count)
{
    M->Menu = SMenu_KakeUri;
    M->Init_YMD = 20240415;
    for (int i = 0; i < Count; ++i) {
        M->SetDefaultData();
        // The slip just added stands at the end of the list, so its index is the count less one,
        // even if the list held slips before the call.
        const int Idx = M->GetSlipCount() - 1;
        TSlip_Rec S = M->GetSlipRec(Idx);
        S.CSTM_CD = 10;
        S.BIL_CSTM_CD = 10;
        S.KND_MEISAI_INP = 1;
        Currency Total;
        for (int n = 1; n <= slipsBenchLines; ++n) {
            TMeisai_Rec L{};
            L.MEISAI_NO = n;
            L.TRADE_TYPE = 101;
            StrToFixed(L.INP_GOODS_CD, 16, QStringLiteral("G%1").arg(n));
            StrToFixed(L.GOODS_CD, 16, QStringLiteral("G%1").arg(n));
            L.TRD_SU = M->ProcHasuu_Suu(2, 1.5 + n);
            L.TRD_PRC1 = M->ProcHasuu_Tanka(2, 123.456 * n);
            L.TRD_GAK = M->ProcHasuu_GAK(0, L.TRD_SU.ToDouble() * L.TRD_PRC1.ToDouble());
            L.CMTX_GAK = M->ProcHasuu_CMTX_GAK(0, L.TRD_GAK.ToDouble() * 0.1);
            Total += L.TRD_GAK;
            MeisaiList_Add(S.Meisai_List, L);
        }
        // The sum of the rounded line amounts, not rounded again, so head and lines agree exactly.
        S.TRD_GAK = Total;
        M->UpdateSlipRec(Idx, S);
    }
}

void BM_FillSlips(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Initialize is inside the timed loop, so its cost counts as part of filling.
        slipsBenchModel->Initialize();
        SlipsBenchFill(slipsBenchModel, Count);
        benchmark::DoNotOptimize(slipsBenchModel->GetSlipCount());
    }
    // Items are slips, not lines: three iterations of 10,000 slips count as 30,000 items, although
    // 300,000 lines were built.
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_FillSlips)->Arg(BenchSize(10000))->Unit(benchmark::kMillisecond);

void BM_CheckSlips(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    slipsBenchModel->Initialize();
    // Filled once before the loop, so only reading and checking the slips is timed.
    SlipsBenchFill(slipsBenchModel, Count);
    for (auto _ : state) {
        int Errors = 0;
        for (int i = 0; i < Count; ++i) {
            TErrorTypes E;
            // The comparison gives 0 or 1, so Errors counts the slips that failed instead of
            // adding up their result codes.
            Errors += slipsBenchModel->CheckErrorSlipRec(slipsBenchModel->GetSlipRec(i), E) != 0;
        }
        if (Errors != 0)
            state.SkipWithError("a benchmark slip failed its check");
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_CheckSlips)->Arg(BenchSize(10000))->Unit(benchmark::kMillisecond);

void BM_NumberSlips(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    slipsBenchModel->Initialize();
    SlipsBenchFill(slipsBenchModel, Count);
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            TSlip_Rec S = slipsBenchModel->GetSlipRec(i);
            // The last argument is the slip's position from 1: index 0 passes 1, index 9999 passes
            // 10000. Later iterations pass the same positions again.
            StrToFixed(S.SLIP_NO, 6, slipsBenchModel->GetSlipNoRN(QString(), 1, i + 1));
            slipsBenchModel->UpdateSlipRec(i, S);
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_NumberSlips)->Arg(BenchSize(10000))->Unit(benchmark::kMillisecond);

void BM_FillCheckNumberSlips(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        slipsBenchModel->Initialize();
        SlipsBenchFill(slipsBenchModel, Count);
        for (int i = 0; i < Count; ++i) {
            TSlip_Rec S = slipsBenchModel->GetSlipRec(i);
            TErrorTypes E;
            // The result is only kept from being optimised away; BM_CheckSlips is the benchmark
            // that reports failed checks.
            benchmark::DoNotOptimize(slipsBenchModel->CheckErrorSlipRec(S, E));
            StrToFixed(S.SLIP_NO, 6, slipsBenchModel->GetSlipNoRN(QString(), 1, i + 1));
            slipsBenchModel->UpdateSlipRec(i, S);
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_FillCheckNumberSlips)->Arg(BenchSize(10000))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before conn, so it is destroyed after it and the folder is removed only once the
    // connection object is gone.
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 0, 202404);
        c.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_UR_SLIPNO = 1, UR_SLIPNO = '000100' WHERE REC_NO = 1"));
        // Code 10 is the one SlipsBenchFill writes into every slip; change both together.
        c.ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD) VALUES (10, 'A', 10)"));
        SlipBench_AddGoods(c, slipsBenchLines);
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    SlipBench_SetUser();
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBPRMSLIP model(nullptr);
    slipsBenchModel = &model;
    BenchRunAll(argc, argv);
    // master and model are locals of main, so the global pointers to them are cleared before they
    // go out of scope.
    slipsBenchModel = nullptr;
    DMQB_MASTER = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
