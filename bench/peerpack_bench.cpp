// The two transfers of the peer exchange that carry a company's data:
//
//   PACK of a company of 100,000 slip lines, against a plain backup of the
//   same file through the engine's services;
//   SEND of 1,000 unsent slips (3 lines each), against the same rows read
//   and inserted into an empty pack database through statements prepared
//   once straight on the Firebird client.
#include "BenchCompany.h"
#include "BenchPlainCopy.h"

#include "peer/QBCPPtoP.h"
#include "peer/QB_PtoP.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FbServer.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The slips the send carries.
const int kSendSlips = BenchSize(1000);

void Fill(TFDConnection& C, int Slips, int LinesPerSlip, int Unsent)
{
    // Numbers of this file only, put into the block's text, which goes to
    // the engine as it stands (its variables carry colons).
    TFDQuery q;
    q.Connection = &C;
    q.ResourceOptions.ParamCreate = false;
    q.SQL->Text = QStringLiteral(
                      "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE J INTEGER; "
                      "BEGIN WHILE (I < %1) DO BEGIN "
                      "INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, SLIP_NO, TRD_YMD, CSTM_CD, KND_TEMPDATA) "
                      "VALUES (LPAD(:I, 17, '0'), :I + 1, LPAD(MOD(:I, 999999), 6, '0'), 20240410, MOD(:I, 50) + 1, "
                      "IIF(:I < %3, 1, 0)); "
                      "J = 1; WHILE (J <= %2) DO BEGIN "
                      "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO) VALUES (LPAD(:I, 17, '0'), :J); J = J + 1; END "
                      "I = I + 1; END END")
                      .arg(Slips)
                      .arg(LinesPerSlip)
                      .arg(Unsent);
    q.ExecSQL();
}

struct TPeerBench {
    QTemporaryDir Root;
    TFDConnection Conn;
    bool Ok = false;
    QString Db;

    TPeerBench(int Slips, int Lines, int Unsent)
    {
        Ok = BenchOpenCompany(Root, Conn, true, [&](TFDConnection& C) {
            MakeMosInfoRows(&C, 3, 0, 202404);
            Fill(C, Slips, Lines, Unsent);
        });
        Db = Root.filePath(QStringLiteral("BENCH.FDB"));
        TLK_EXEINFO.CompanyCd = 7;
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.UserID = QStringLiteral("USER1");
        SetCompanyIniFolder(Root.path());
        SetLocalIPAddressOverride(QStringLiteral("192.168.0.5"));
        SetMessageDialogHook([](const TQBMessageRequest&) { return dmrOk; });
    }
};

// The companies live to the end of the run: the database engine keeps the
// lock folder of the first one.
TPeerBench& PackCompany()
{
    static TPeerBench* b = new TPeerBench(BenchSize(20000), 5, 0);
    return *b;
}

void BM_Pack(benchmark::State& State)
{
    TPeerBench& b = PackCompany();
    if (!b.Ok) {
        State.SkipWithError("no company");
        return;
    }
    TLK_EXEINFO.PcRole = 0;
    for (auto _ : State) {
        if (!TDMCPPtoP().PackMSTDATA(true))
            State.SkipWithError("pack failed");
    }
}

void BM_PlainBackup(benchmark::State& State)
{
    TPeerBench& b = PackCompany();
    if (!b.Ok) {
        State.SkipWithError("no company");
        return;
    }
    const QString fbk = b.Root.filePath(QStringLiteral("plain.fbk"));
    for (auto _ : State) {
        QFile::remove(fbk);
        FbLocalServiceBackup(b.Db, fbk);
    }
}

// A peer with 1,000 unsent slips registered on a master of its own tree.
struct TSendBench : TPeerBench {
    QString MasterP2P;
    TSendBench() : TPeerBench(kSendSlips, 3, kSendSlips)
    {
        TLK_EXEINFO.PcRole = 0;
        MasterP2P = GetP2PFolder(true);
        QDir().mkpath(MasterP2P + QStringLiteral("/DATA007"));
        QFile f(MasterP2P + QStringLiteral("/MSTPC.INI"));
        if (f.open(QIODevice::WriteOnly))
            f.write("[INFO]\r\nSETUP=1\r\n[PC]\r\nPC001=192.168.0.5\r\n");
        f.close();
        WriteCompanyListIni(QStringLiteral("007"), QStringLiteral("DBFolder"), Root.path());
        DM_MOSINFO = new TDM_MOSINFO(nullptr);
        DM_MOSINFO->Refresh();
        TDMCPPtoP::PeerPackTemplate();
    }
    void Reset()
    {
        QDir(MasterP2P + QStringLiteral("/DATA007")).removeRecursively();
        QDir().mkpath(MasterP2P + QStringLiteral("/DATA007"));
        Conn.ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET KND_TEMPDATA = 1"));
    }
};

TSendBench& SendCompany()
{
    // The sending company is the open one ("DB_QB2") from here on.
    PackCompany().Conn.Close();
    PackCompany().Conn.SetConnectionName(QStringLiteral("BENCH_PACK"));
    static TSendBench* b = new TSendBench();
    return *b;
}

void BM_Send1000(benchmark::State& State)
{
    TSendBench& b = SendCompany();
    if (!b.Ok) {
        State.SkipWithError("no company");
        return;
    }
    for (auto _ : State) {
        State.PauseTiming();
        b.Reset();
        State.ResumeTiming();
        TDMCPPtoP send;
        if (!send.SendMSTDATA() || send.FDenCnt != kSendSlips)
            State.SkipWithError("send failed");
    }
}

void BM_PlainInsert1000(benchmark::State& State)
{
    TSendBench& b = SendCompany();
    if (!b.Ok) {
        State.SkipWithError("no company");
        return;
    }
    const QString pack = b.Root.filePath(QStringLiteral("plain.WFB"));
    for (auto _ : State) {
        State.PauseTiming();
        b.Reset();
        QFile::remove(pack);
        QFile::copy(TDMCPPtoP::PeerPackTemplate(), pack);
        State.ResumeTiming();
        TPlainAttach src(b.Db);
        TPlainAttach dst(pack);
        const int n = PlainCopy(src, dst, "SELECT * FROM QB_URDENPYO WHERE TRD_YMD >= 20240401 AND KND_TEMPDATA <> 0",
                                "QB_URDENPYO");
        PlainCopy(src, dst,
                  "SELECT M.* FROM QB_URMEISAI M JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID"
                  " WHERE D.TRD_YMD >= 20240401 AND D.KND_TEMPDATA <> 0",
                  "QB_URMEISAI");
        if (n != kSendSlips)
            State.SkipWithError("plain copy failed");
    }
}

} // namespace

BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);
BENCHMARK(BM_PlainBackup)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);
BENCHMARK(BM_Send1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_PlainInsert1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchRunAll(argc, argv);
    return 0;
}
