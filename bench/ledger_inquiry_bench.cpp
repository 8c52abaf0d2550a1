// The ledger inquiry of one customer with 10,000 slips of 10 lines, as the
// transaction list (kind 3): the builder's lists turned into the screen's
// rows and grid, against one plain SQL pass over the same joined rows and
// columns (the goal: at most three times its time).
#include "BenchCompany.h"
#include "LedgerBenchCase.h"

#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBCFMOTOSLIP.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <memory>

namespace {

const int kSlips = BenchSize(10000);
constexpr int kLines = 10;

TFDConnection* gConn = nullptr;

void FillLedger(TFDConnection& C)
{
    FillCustomerLedger(C, kSlips, kLines);
}

// The conditions the controller hands the customer's transaction list.
TLK_APIPDT ListConditions()
{
    TLK_APIPDT c;
    DMQB_MASTER->InitializeLK_APIPDT(c);
    StrToFixed(c.Menu, 2, QStringLiteral("UR"));
    c.Is_Kakeuri = true;
    c.Is_Nyukin = true;
    c.Is_Genuri = true;
    c.St_Trd_YMD = 20240401;
    c.Ed_Trd_YMD = 20240430;
    return c;
}

void BM_LedgerInquiryKind3(benchmark::State& state)
{
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBSTMOTO dm(nullptr);
    dm.SetMenuString(QStringLiteral("E1_1"));
    TFMQBCFMOTOSLIP screen(nullptr);
    screen.SetMenuString(QStringLiteral("E1_1"));
    const TLK_APIPDT c = ListConditions();
    screen.iCstmCD = 101;
    screen.LK_APIPDT = c;
    screen.IN_APIPDT = c;
    screen.iMin_Trd_Ymd = 20190501;
    screen.iMax_Trd_Ymd = 20240630;
    screen.DMQBSTMOTO = &dm;
    screen.stKind = QStringLiteral("3");
    screen.ApplyKindLayout();
    screen.ipdStDen->Date()->SetSeirekiINT(20240401);
    screen.ipdEdDen->Date()->SetSeirekiINT(20240430);
    for (auto _ : state) {
        screen.LoadLedger();
        benchmark::DoNotOptimize(screen.grdMoto->RowCount());
    }
    state.counters["rows"] = double(screen.RowCount());
    DMQB_MASTER = nullptr;
}

void BM_PlainPass(benchmark::State& state)
{
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBSTMOTO dm(nullptr);
    dm.SetMenuString(QStringLiteral("E1_1"));
    TLK_APIPDT c = ListConditions();
    c.Cstm_CD = 101;
    const TQBSqlText w = master.MakeSlipSql(2, 1, c, false);
    // The statement the builder runs, every column of every row read once.
    const QString sql = dm.SlipColumns() + w.Text + QStringLiteral(" ORDER BY D.TRD_YMD, D.DENPYO_ID, M.MEISAI_NO");
    for (auto _ : state) {
        TFDQuery q;
        q.Connection = gConn;
        q.SQL->Text = sql;
        w.BindTo(&q);
        q.Open();
        std::size_t n = 0;
        const int cols = q.FieldCount();
        for (; !q.Eof(); q.Next())
            for (int col = 0; col < cols; ++col)
                n += q.Fields(col)->GetValue().isNull() ? 0 : 1;
        benchmark::DoNotOptimize(n);
    }
    DMQB_MASTER = nullptr;
}

} // namespace

BENCHMARK(BM_LedgerInquiryKind3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    if (!BenchOpenCompany(root, conn, true, FillLedger))
        return 1;
    gConn = &conn;
    TLK_EXEINFO.LinkCd = -1;
    SetMessageDialogHook([](const TQBMessageRequest&) { return TssMDialogModalResult(1); });
    BenchRunAll(argc, argv);
    return 0;
}
