// Reading a peer's data set of 10,000 credit sales of 10 lines (the
// posting benchmarks' slip):
//
//   BM_ReadFill: the read of the set into the work tables with every check
//   (address, schema, version, codes, the slip model's check of each
//   header), against BM_PlainFill, the same rows selected from the peer
//   file and inserted into the work tables through statements prepared once
//   straight on the Firebird client;
//   BM_PostRead: posting the 10,000 work slips one by one as the read-data
//   screen does, against BM_PostFrame, the same slips stored through the
//   posting frame as bench/posting_bench.cpp stores them.
#include "BenchCompany.h"
#include "BenchPlainCopy.h"
#include "BenchRun.h"
#include "PostingCase.h"
#include "SlipBench.h"

#include "core/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "peer/QBMCRDSlip.h"
#include "peer/QBReadData.h"
#include "peer/QB_PtoP.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatement.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "slips/TDMQBRNSLIP.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

constexpr int kReadBenchSlips = 10000;

QTemporaryDir* readBenchRoot = nullptr;
TFDConnection* readBenchConn = nullptr;
TDMQBPRMSLIP* readBenchModel = nullptr;
QString readBenchPack; // the pristine set: <folder>/QBPC0001.WFB and .INI

QString readBenchCompanyDb() { return readBenchRoot->filePath(QStringLiteral("BENCH.FDB")); }

// The peer's set: the company's masters and 10,000 new slips of the
// posting case, made once.
bool readBenchMakePack()
{
    const QString folder = readBenchRoot->filePath(QStringLiteral("pristine"));
    QDir().mkpath(folder);
    readBenchPack = folder + QStringLiteral("/QBPC0001");
    try {
        CreateCompanyDatabase(readBenchPack + QStringLiteral(".WFB"));
        TFDConnection p;
        p.Params->SetDatabase(readBenchPack + QStringLiteral(".WFB"));
        p.Open();
        p.StartTransaction();
        PostingCase_Fill(p);
        TFDQuery q;
        q.Connection = &p;
        q.ResourceOptions.ParamCreate = false;
        // The numbers of this file only, put into the block's text.
        q.SQL->Text = QStringLiteral(
                          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE J INTEGER; "
                          "BEGIN WHILE (I < %1) DO BEGIN "
                          "INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, KND_DENPYO_INP, CSTM_CD, BIL_CSTM_CD, "
                          "DSP_CSTM_CD, TRD_YMD, PROC_YM, KND_MEISAI_INP, TANTO_CD, CLSS_CD, CSTM_CAT, "
                          "RCV_PAY_YOTEI_YMD, KND_KW_CNV, TRD_GAK, KW_TRD_GAK, KND_TEMPDATA) VALUES "
                          "(LPAD(:I, 17, '0'), :I + 1, 2, 10, 10, 10, 20240415, 202404, 1, 999999, 999, 999, "
                          "20240531, 3, 11000, 11000, 1); "
                          "J = 1; WHILE (J <= 10) DO BEGIN "
                          "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_TYPE, GOODS_SEQ, GOODS_CD, "
                          "INP_GOODS_CD, GOODS_GR, KND_CMTX_SHIFT, CMTX_RIT, TRD_SU, TRD_PRC1, TRD_GAK, CMTX_GAK, "
                          "KW_TRD_GAK, KW_CMTX_GAK, ARARI_GAK) VALUES (LPAD(:I, 17, '0'), :J, 201, :J, 'G' || :J, "
                          "'G' || :J, 999, 1, 10, 20000, 5000000, 1000, 100, 1100, 100, 300); J = J + 1; END "
                          "I = I + 1; END END")
                          .arg(kReadBenchSlips);
        q.ExecSQL();
        p.Commit();
        p.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pack: %s\n", e.what());
        return false;
    }
    QFile ini(readBenchPack + QStringLiteral(".INI"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[QBPC]\r\nIP=192.168.0.5\r\nUSERNAME=BENCH\r\nPCNAME=PC05\r\n");
    return true;
}

void readBenchEmptyWork()
{
    readBenchConn->StartTransaction();
    for (const char* t : kPeerWorkTables)
        readBenchConn->ExecSQL(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    readBenchConn->Commit();
}

// The set copied into the company data folder, as CopyQBPC leaves it.
void readBenchCopySet()
{
    const QDir data(GetDataFolder());
    for (const QString& ext : {QStringLiteral(".WFB"), QStringLiteral(".INI")}) {
        QFile::remove(data.filePath(QStringLiteral("QBPC0001") + ext));
        QFile::copy(readBenchPack + ext, data.filePath(QStringLiteral("QBPC0001") + ext));
    }
}

void readBenchFill()
{
    TDMQBReadData rd(nullptr);
    int est = 0, den = 0;
    if (!rd.MakeWKDB(est, den, nullptr) || den != kReadBenchSlips)
        throw std::runtime_error("the read failed: " + rd.LastError().toStdString());
}

void BM_ReadFill(benchmark::State& state)
{
    BenchRunWarmed(
        state,
        [] {
            readBenchEmptyWork();
            readBenchCopySet();
        },
        readBenchFill);
    state.counters["rows"] = kReadBenchSlips * 11;
}

void BM_PlainFill(benchmark::State& state)
{
    BenchRunWarmed(
        state,
        [] {
            readBenchEmptyWork();
            readBenchCopySet();
        },
        [] {
            TPlainAttach src(GetDataFolder() + QStringLiteral("/QBPC0001.WFB"));
            TPlainAttach dst(readBenchCompanyDb());
            const int n = PlainCopy(src, dst,
                                    "SELECT M.*, 1 AS DATA_SEQ, 0 AS ERROR_NO, 0 AS IS_DATA_UPDATE, '' AS "
                                    "REAL_DENPYO_ID, 0 AS REAL_DENPYO_SEQ FROM QB_URDENPYO M WHERE M.KND_TEMPDATA <> 0 "
                                    "ORDER BY M.DENPYO_ID",
                                    "QB_WKURDEN");
            PlainCopy(src, dst,
                      "SELECT M.*, 1 AS DATA_SEQ FROM QB_URMEISAI M JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID "
                      "WHERE D.KND_TEMPDATA <> 0 ORDER BY M.DENPYO_ID, M.MEISAI_NO",
                      "QB_WKURMEI");
            if (n != kReadBenchSlips)
                throw std::runtime_error("plain copy failed");
        });
    state.counters["rows"] = kReadBenchSlips * 11;
}

// The work slips of the last read, posted one by one.
void readBenchPostAll(int Count)
{
    QStringList ids;
    TFDQuery q;
    q.Connection = readBenchConn;
    q.SQL->SetText(QStringLiteral("SELECT DENPYO_ID FROM QB_WKURDEN WHERE IS_DATA_UPDATE = 0 ORDER BY DENPYO_ID"));
    q.ForEachRow([&ids](const TFDFetchedRow& R) { ids << R.Value(0).toString(); });
    if (ids.size() < Count)
        throw std::runtime_error("no work slips");
    TFMQBMCRDSlip post(nullptr);
    for (int i = 0; i < Count; ++i)
        if (!post.Call_ReadSlipRN(1, ids[i], 2))
            throw std::runtime_error("a post failed");
}

void BM_PostRead(benchmark::State& state)
{
    const int n = int(state.range(0));
    // The posted records of earlier runs go with them: each run posts the
    // set as new.
    BenchRunWarmed(
        state,
        [] {
            readBenchConn->ExecSQL(QStringLiteral("DELETE FROM QB_PCREADSLIP"));
            readBenchEmptyWork();
            readBenchCopySet();
            readBenchFill();
        },
        [n] { readBenchPostAll(n); });
    state.counters["ms_per_slip"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
}

void BM_PostFrame(benchmark::State& state)
{
    const int n = int(state.range(0));
    BenchRunWarmed(state, {}, [n] {
        for (int i = 0; i < n; ++i) {
            PostingCase_Slip(readBenchModel);
            TDMQBRNSLIP F;
            F.MenuID = QStringLiteral("A2_1");
            if (!F.ExecuteRN(readBenchModel))
                throw std::runtime_error("a store failed");
        }
    });
    state.counters["ms_per_slip"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ReadFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_PostRead)->Arg(kReadBenchSlips)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PostFrame)->Arg(kReadBenchSlips)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    readBenchRoot = &root;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 0, 202404);
        PostingCase_Fill(c);
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    SlipBench_SetUser();
    TLK_EXEINFO.CompanyCd = 7;
    TLK_EXEINFO.PcRole = 0;
    SetCompanyIniFolder(root.path());
    SetQBErrorBoxFunc([](const QString& Msg) { std::fprintf(stderr, "store failed: %s\n", qPrintable(Msg)); });
    SetMessageDialogHook([](const TQBMessageRequest& R) {
        std::fprintf(stderr, "message: %s\n", qPrintable(R.Text));
        return dmrOk;
    });
    QDir().mkpath(GetP2PFolder(true));
    {
        QFile f(GetP2PFolder(true) + QStringLiteral("/MSTPC.INI"));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("[PC]\r\nPC001=192.168.0.5\r\n");
    }
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBPRMSLIP model(nullptr);
    model.FIsNeedLog = false;
    readBenchModel = &model;
    readBenchConn = &conn;
    if (!readBenchMakePack())
        return 1;
    BenchRunAll(argc, argv);
    readBenchModel = nullptr;
    readBenchConn = nullptr;
    DMQB_MASTER = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
