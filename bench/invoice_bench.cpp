// The invoice run of a closing date on a company of 1,000 billing customers
// with 100,000 open slip lines (a tenth of them with tax billed at invoice
// time): the list with its amounts, then the issue of every invoice, each
// beside one grouped SQL pass over the same lines. Goal: the list with its
// amounts within three times that pass.
#include "BenchCompany.h"
#include "SlipBench.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"

#include <QApplication>
#include <memory>

namespace {

const int kCustomers = BenchSize(1000);
constexpr int kSlipsPerCustomer = 10;
constexpr int kLinesPerSlip = 10;
constexpr int kClose = 20240420;

void FillCompany(TFDConnection& C)
{
    C.StartTransaction();
    C.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_CMTX_HASU = 1, NEW_CMTX_RIT1 = 1000, OLD_CMTX_RIT1 = 800"));
    // The bench's own trade kinds in place of the company's standard ones.
    C.ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND"));
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, KND_SEL_TRADE, TRADE_SNM2, WTAX) VALUES "
                             "(10, 201, 2, '掛売上', '11')"));
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, KND_SEL_TRADE, TRADE_SNM2, WTAX) VALUES "
                             "(30, 290, 2, '消費税', '11')"));
    C.ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, CNT_LINES) VALUES "
                             "(21, 2, '請求書', 1, 10)"));
    // Its own invoice styles too: the usual one (row 0) and one more, both
    // on its layout, in place of the standard sheets' rows the schema seeds.
    C.ExecSQL(QStringLiteral("DELETE FROM QB_BLSTYLE"));
    C.ExecSQL(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ) VALUES (0, 21)"));
    C.ExecSQL(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ) VALUES (1, 21)"));
    int den = 0;
    for (int c = 1; c <= kCustomers; ++c) {
        const int cd = 1000 + c;
        const int shift = c % 10 == 0 ? 3 : 1;
        C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, BIL_DAY1, IS_BIL_PRT, "
                                 "BIL_LAST_PRT_YMD, BIL_LAST_PRT_GAK, BIL_LAYOUT_SEQ) VALUES (:C, :N, :B, 20, 1, "
                                 "20240320, 1000, 21)"),
                  {cd, QStringLiteral("得意先%1").arg(cd), cd});
        C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {cd});
        C.ExecSQL(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_PRT_YMD, BIL_CSTM_CD, BIL_NOW_PRT_GAK, "
                                 "IS_LAST_BIL, KND_NEED_PRT) VALUES (:S, 20240320, :C, 1000, 1, 0)"),
                  {c, cd});
        for (int s = 0; s < kSlipsPerCustomer; ++s) {
            ++den;
            const QString id = QStringLiteral("B%1").arg(den, 9, 10, QLatin1Char('0'));
            C.ExecSQL(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, CSTM_CD, "
                                     "BIL_CSTM_CD, KND_DENPYO_INP, TRD_GAK, KND_CMTX_SHIFT, BIL_PRT_YOTEI_YMD) VALUES "
                                     "(:I, :S, 20240410, 202404, :C, :B, 2, :G, :SH, :Y)"),
                      {id, den, cd, cd, kLinesPerSlip * 1000, shift, kClose});
            for (int l = 1; l <= kLinesPerSlip; ++l)
                C.ExecSQL(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, "
                                         "TRD_GAK, CMTX_GAK, CMTX_RIT, KND_CMTX_SHIFT, QB_WTAX, KND_REC, WTAX) VALUES "
                                         "(:I, :M, 10, 201, 1000, :T, 1000, :SH, 1, 1, '11')"),
                          {id, l, shift == 3 ? 0 : 100, shift});
        }
    }
    C.Commit();
}

TFDConnection* benchConn = nullptr;

TDMQBDMSEIKYU* NewRun(std::unique_ptr<TDMQBDMSEIKYU>& E)
{
    E = std::make_unique<TDMQBDMSEIKYU>(nullptr);
    E->sSeikyuMenu = QStringLiteral("KOUSIN");
    E->iPrtKbn = 1;
    E->iSeikyuDate = kClose;
    E->iSimebiKbn = 1;
    E->iSimebi = 20;
    E->OnCancelPoll = [] { return false; };
    return E.get();
}

// The yardstick: one grouped pass over the open lines of the closing date.
void BM_AggregatePass(benchmark::State& state)
{
    for (auto _ : state) {
        TFDQuery Q;
        Q.ConnectionName = QStringLiteral("DB_QB2");
        Q.SQL->SetText(QStringLiteral(
            "SELECT DEN.BIL_CSTM_CD,MEI.KND_REC,MEI.TRADE_TYPE,MEI.QB_WTAX,MEI.CMTX_RIT,MEI.KND_CMTX_SHIFT,"
            "SUM(MEI.TRD_GAK) AS TRD_GAK_KEI,SUM(MEI.CMTX_GAK) AS CMTX_GAK_KEI FROM QB_URDENPYO DEN,QB_URMEISAI MEI "
            "WHERE DEN.IS_MUKO = 0 AND DEN.BIL_PRT_YOTEI_YMD <> 0 AND DEN.BIL_PRT_YOTEI_YMD <= :Y AND "
            "DEN.DENPYO_ID = MEI.DENPYO_ID AND DEN.KND_DENPYO_INP IN (2,4) AND DEN.BIL_PRT_YMD IN (0,:Y2) "
            "GROUP BY DEN.BIL_CSTM_CD,MEI.KND_REC,MEI.QB_WTAX,MEI.CMTX_RIT,MEI.TRADE_TYPE,MEI.KND_CMTX_SHIFT "
            "ORDER BY DEN.BIL_CSTM_CD"));
        Q.ParamByName(QStringLiteral("Y"))->SetValue(kClose);
        Q.ParamByName(QStringLiteral("Y2"))->SetValue(kClose);
        Q.Open();
        benchmark::DoNotOptimize(Q.RecordCount());
    }
}
BENCHMARK(BM_AggregatePass)->Iterations(3)->Unit(benchmark::kMillisecond);

// The list of the run with the amounts of every invoice.
void BM_InvoiceList(benchmark::State& state)
{
    std::unique_ptr<TDMQBDMSEIKYU> E;
    for (auto _ : state) {
        NewRun(E)->MakeBilList();
        if (E->BilList->Count() != kCustomers)
            state.SkipWithError("not every customer listed");
    }
}
BENCHMARK(BM_InvoiceList)->Iterations(3)->Unit(benchmark::kMillisecond);

// The issue of every invoice of the run (once: it bills the slips).
void BM_InvoiceIssue(benchmark::State& state)
{
    std::unique_ptr<TDMQBDMSEIKYU> E;
    for (auto _ : state) {
        state.PauseTiming();
        NewRun(E)->MakeBilList();
        state.ResumeTiming();
        if (!E->ExecuteIssue())
            state.SkipWithError("issue failed");
    }
}
BENCHMARK(BM_InvoiceIssue)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 0, 202404);
        FillCompany(c);
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    SlipBench_SetUser();
    TLK_EXEINFO.LinkCd = -1;
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    benchConn = &conn;
    BenchRunAll(argc, argv);
    benchConn = nullptr;
    DMQB_MASTER = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
