// The two transfers of the peer exchange that carry a company's data:
//
//   PACK of a company of 100,000 slip lines, against a plain backup of the
//   same file through the engine's services;
//   SEND of 1,000 unsent slips (3 lines each), against the same rows read
//   and inserted into an empty pack database through statements prepared
//   once straight on the Firebird client.
#include "BenchCompany.h"

#include "peer/QBCPPtoP.h"
#include "peer/QB_PtoP.h"

#include "core/TDM_MOSINFO.h"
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

void Fill(TFDConnection& C, int Slips, int LinesPerSlip, int Unsent)
{
    // Numbers of this file only, put into the block's text.
    C.ExecSQL(QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE J INTEGER; "
                  "BEGIN WHILE (I < %1) DO BEGIN "
                  "INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, SLIP_NO, TRD_YMD, CSTM_CD, KND_TEMPDATA) "
                  "VALUES (LPAD(I, 17, '0'), I + 1, LPAD(MOD(I, 999999), 6, '0'), 20240410, MOD(I, 50) + 1, "
                  "IIF(I < %3, 1, 0)); "
                  "J = 1; WHILE (J <= %2) DO BEGIN "
                  "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO) VALUES (LPAD(I, 17, '0'), J); J = J + 1; END "
                  "I = I + 1; END END")
                  .arg(Slips)
                  .arg(LinesPerSlip)
                  .arg(Unsent));
}

void Check(const ISC_STATUS* S, const char* What)
{
    if (S[0] == 1 && S[1])
        throw std::runtime_error(std::string("firebird: ") + What);
}

// One attachment and one prepared statement straight on the client.
struct TPlainAttach {
    ISC_STATUS_ARRAY S = {};
    isc_db_handle Db = 0;
    explicit TPlainAttach(const QString& Path)
    {
        const QByteArray p = QFile::encodeName(Path);
        std::string dpb;
        dpb += char(isc_dpb_version1);
        dpb += char(isc_dpb_user_name);
        dpb += char(6);
        dpb += "SYSDBA";
        dpb += char(isc_dpb_lc_ctype);
        dpb += char(4);
        dpb += "UTF8";
        Check(isc_attach_database(S, 0, p.constData(), &Db, short(dpb.size()), dpb.data()), "attach");
    }
    ~TPlainAttach() { isc_detach_database(S, &Db); }
};

XSQLDA* Describe(ISC_STATUS* S, isc_stmt_handle* St, bool Input)
{
    XSQLDA* d = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(1)));
    d->version = SQLDA_VERSION1;
    d->sqln = 1;
    Check(Input ? isc_dsql_describe_bind(S, St, 1, d) : isc_dsql_describe(S, St, 1, d), "describe");
    if (d->sqld > d->sqln) {
        const short n = d->sqld;
        std::free(d);
        d = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        d->version = SQLDA_VERSION1;
        d->sqln = n;
        Check(Input ? isc_dsql_describe_bind(S, St, 1, d) : isc_dsql_describe(S, St, 1, d), "describe");
    }
    return d;
}

// Copies the rows of Select from Src into Table of Dst: the select's row
// buffers are the insert's parameters, so every value is fetched once and
// sent once.
int PlainCopy(TPlainAttach& Src, TPlainAttach& Dst, const char* Select, const char* Table)
{
    ISC_STATUS_ARRAY s = {};
    isc_tr_handle trS = 0;
    isc_tr_handle trD = 0;
    Check(isc_start_transaction(s, &trS, 1, &Src.Db, 0, nullptr), "start");
    Check(isc_start_transaction(s, &trD, 1, &Dst.Db, 0, nullptr), "start");
    isc_stmt_handle sel = 0;
    isc_stmt_handle ins = 0;
    Check(isc_dsql_allocate_statement(s, &Src.Db, &sel), "allocate");
    Check(isc_dsql_allocate_statement(s, &Dst.Db, &ins), "allocate");
    Check(isc_dsql_prepare(s, &trS, &sel, 0, Select, 3, nullptr), "prepare select");
    XSQLDA* out = Describe(s, &sel, false);
    std::string cols;
    std::string marks;
    for (int i = 0; i < out->sqld; ++i) {
        cols += (i ? "," : "") + std::string(out->sqlvar[i].sqlname, size_t(out->sqlvar[i].sqlname_length));
        marks += i ? ",?" : "?";
    }
    const std::string insert = std::string("INSERT INTO ") + Table + " (" + cols + ") VALUES (" + marks + ")";
    Check(isc_dsql_prepare(s, &trD, &ins, 0, insert.c_str(), 3, nullptr), "prepare insert");
    std::vector<std::vector<char>> bufs(size_t(out->sqld));
    std::vector<short> nulls(size_t(out->sqld));
    for (int i = 0; i < out->sqld; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        bufs[size_t(i)].resize(size_t(v.sqllen) + 2);
        v.sqldata = bufs[size_t(i)].data();
        v.sqlind = &nulls[size_t(i)];
        v.sqltype |= 1;
    }
    Check(isc_dsql_execute(s, &trS, &sel, 1, nullptr), "execute select");
    int rows = 0;
    while (isc_dsql_fetch(s, &sel, 1, out) == 0) {
        Check(isc_dsql_execute(s, &trD, &ins, 1, out), "insert");
        ++rows;
    }
    isc_dsql_free_statement(s, &sel, DSQL_drop);
    isc_dsql_free_statement(s, &ins, DSQL_drop);
    std::free(out);
    Check(isc_commit_transaction(s, &trD), "commit");
    Check(isc_commit_transaction(s, &trS), "commit");
    return rows;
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

void BM_Pack(benchmark::State& State)
{
    TPeerBench b(20000, 5, 0);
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
    TPeerBench b(20000, 5, 0);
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
    TSendBench() : TPeerBench(1000, 3, 1000)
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

void BM_Send1000(benchmark::State& State)
{
    TSendBench b;
    if (!b.Ok) {
        State.SkipWithError("no company");
        return;
    }
    for (auto _ : State) {
        State.PauseTiming();
        b.Reset();
        State.ResumeTiming();
        TDMCPPtoP send;
        if (!send.SendMSTDATA() || send.FDenCnt != 1000)
            State.SkipWithError("send failed");
    }
}

void BM_PlainInsert1000(benchmark::State& State)
{
    TSendBench b;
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
        if (n != 1000)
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
