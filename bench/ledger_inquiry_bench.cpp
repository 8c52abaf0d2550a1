// The ledger inquiry of one customer with 10,000 slips of 10 lines, as the
// transaction list (kind 3): the builder's lists turned into the screen's
// rows and grid, against one plain SQL pass over the same joined rows and
// columns (the goal: at most three times its time).
#include "BenchCompany.h"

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

constexpr int kSlips = 10000;
constexpr int kLines = 10;

TFDConnection* gConn = nullptr;

void FillLedger(TFDConnection& C)
{
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9001, 101, '掛売上', 1)"));
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, INITIAL_WORD) VALUES (101, '甲商事', 101, '甲')"));
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 101, 1)"));
    C.StartTransaction();
    TFDQuery head;
    head.Connection = &C;
    head.SQL->Text = QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, SLIP_NO, CSTM_CD, "
                                    "BIL_CSTM_CD, KND_DENPYO_INP, KW_TRD_GAK) VALUES (:I, :S, :Y, 202404, :N, 101, 101, 2, :G)");
    TFDQuery line;
    line.Connection = &C;
    line.SQL->Text = QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, GOODS_NM, TRD_SU, "
                                    "TRD_PRC1, KW_TRD_GAK, QB_WTAX) VALUES (:I, :M, 9001, 101, '商品', 10000, 1000000, 100, 1)");
    for (int s = 1; s <= kSlips; ++s) {
        const QString id = QStringLiteral("L%1").arg(s, 8, 10, QLatin1Char('0'));
        head.ParamByName(QStringLiteral("I"))->SetAsString(id);
        head.ParamByName(QStringLiteral("S"))->SetAsInteger(s);
        head.ParamByName(QStringLiteral("Y"))->SetAsInteger(20240401 + (s % 28));
        head.ParamByName(QStringLiteral("N"))->SetAsString(QString::number(s));
        head.ParamByName(QStringLiteral("G"))->SetAsFloat(100.0 * kLines);
        head.ExecSQL();
        for (int m = 1; m <= kLines; ++m) {
            line.ParamByName(QStringLiteral("I"))->SetAsString(id);
            line.ParamByName(QStringLiteral("M"))->SetAsInteger(m);
            line.ExecSQL();
        }
    }
    C.Commit();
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
