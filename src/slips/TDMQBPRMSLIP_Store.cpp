// TDMQBPRMSLIP_Store: storing, printing and read-data calls of the slip model.
#include "slips/TDMQBPRMSLIP_Store.h"

#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Prepare.h"
#include "slips/TDMQBRNSLIP.h"
#include "slips/TDMQBRNSLIPNS.h"

#include <memory>
#include <utility>

namespace {

// Carries a slip model's records to the database by two routes and hands stored slip IDs to print
// hooks. Slips and stock movements go through RunSlipStore, which prepares the model, closes its
// datasets and then runs a posting object made for that call, or an installed poster for stock
// movements. Estimates go through RunEstmStore, which opens the transaction, takes the lock, calls
// the installed writer and commits by itself. Writer, poster and print hooks are function-local
// statics shared by the whole process, so they must be installed before the calls that need them.
TEstmWriterHooks& SlipStore_EstmWriter()
{
    static TEstmWriterHooks H;
    return H;
}
// Empty until SetNyuSyuPoster fills it; RunNyuSyu tests for that on every call, so a poster
// installed later takes effect from the next call on.
TNyuSyuPoster& SlipStore_NyuSyu()
{
    static TNyuSyuPoster P;
    return P;
}
// The two hooks in here are tested one by one before use, so a program may install only one of
// them.
TSlipPrintHooks& SlipStore_Print()
{
    static TSlipPrintHooks H;
    return H;
}

// Throws instead of answering null. RunEstmStore calls it inside its try block, so an unknown
// connection name ends as an error message and a false result.
TFDConnection* SlipStore_Connection()
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        throw Exception(QStringLiteral("Connection [%1] does not exist").arg(DMConnectionName()));
    return C;
}

// Rolls back, writes the trace log and shows the error; raises nothing.
void SlipStore_Fail(TDMQBPRMSLIP* M, const std::exception& E, TFDConnection* C)
{
    // The message is shown here only when FailTransaction answers false. C is still null when the
    // connection lookup itself was what failed.
    if (!TDMQBRNSLIP::FailTransaction(M, E, C))
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
}

// A service of a unit above this library that the program did not install.
void SlipStore_Missing(const QString& What)
{
    // What is a noun phrase placed in front of が, so it must read as the subject of the Japanese
    // sentence.
    ErrorMessage(QStringLiteral("%1が利用できないため、登録できませんでした。").arg(What), {dbkOk}, dbkOk, 0);
}

} // namespace

// Hands back the writer that was installed before, so a caller can replace it for a while and put
// it back afterwards.
TEstmWriterHooks TDMQBPRMSLIP_Store::SetEstmWriter(TEstmWriterHooks Hooks)
{
    return std::exchange(SlipStore_EstmWriter(), std::move(Hooks));
}
// Replaces both hooks at once. To change one, take the copy from PrintHooks, set the member and
// pass the whole struct back.
void TDMQBPRMSLIP_Store::SetPrintHooks(TSlipPrintHooks Hooks) { SlipStore_Print() = std::move(Hooks); }
TSlipPrintHooks TDMQBPRMSLIP_Store::PrintHooks() { return SlipStore_Print(); }
void TDMQBPRMSLIP_Store::SetNyuSyuPoster(TNyuSyuPoster Poster) { SlipStore_NyuSyu() = std::move(Poster); }

// Kbn goes straight to SetSlipInfo; the switch to PreparePastCorrection for "PAST" exists only in
// RunSlipStore.
void TDMQBPRMSLIP_Store::SetSlipInfo_PUB(const QString& Kbn) { TDMQBPRMSLIP_Prepare(DMQBPRMSLIP).SetSlipInfo(Kbn); }

// ---- slips through the posting frame --------------------------------------

bool TDMQBPRMSLIP_Store::RunSlipStore(const QString& Kbn, bool Read, const std::function<bool()>& Post)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    // Switched on before the preparation so that preparation and posting both run with it set.
    // This function never switches it off.
    if (Read)
        M->IsReadMode = true;
    // An empty Kbn also skips closing the datasets and the DM_MOSINFO refresh below; only the read
    // mode has been set by then.
    if (Kbn.isEmpty())
        return Post(); // read-data calls without preparation
    if (Kbn == QLatin1String("PAST"))
        TDMQBPRMSLIP_Prepare(M).PreparePastCorrection();
    else
        TDMQBPRMSLIP_Prepare(M).SetSlipInfo(Kbn);
    // The frame and every later read see the rows as the database holds them.
    M->CloseDataSets();
    // Cleared after the preparation and just before posting, so a true value afterwards was set
    // during Post.
    M->FLG_MosInfo = false;
    const bool ok = Post();
    // The refresh depends on the flag alone, not on ok, so it also runs after a Post that answered
    // false. An exception from Post skips it.
    if (M->FLG_MosInfo && DM_MOSINFO)
        DM_MOSINFO->Refresh();
    return ok;
}

namespace {
// One posting frame for one call, owned by the model and freed however the
// call ends.
bool SlipStore_Frame(TDMQBPRMSLIP* M, bool (TDMQBRNSLIP::*Op)(TDMQBPRMSLIP*))
{
    // unique_ptr has no ->* operator, so the member pointer is applied to the raw pointer from
    // get().
    std::unique_ptr<TDMQBRNSLIP> F(new TDMQBRNSLIP(M));
    return (F.get()->*Op)(M);
}
} // namespace

bool TDMQBPRMSLIP_Store::Call_SlipRN()
{
    return RunSlipStore(QStringLiteral("NEW"), false,
                        [this] { return SlipStore_Frame(DMQBPRMSLIP, &TDMQBRNSLIP::ExecuteRN); });
}
bool TDMQBPRMSLIP_Store::Call_SlipCR()
{
    return RunSlipStore(QStringLiteral("CR"), false,
                        [this] { return SlipStore_Frame(DMQBPRMSLIP, &TDMQBRNSLIP::ExecuteCR); });
}
bool TDMQBPRMSLIP_Store::Call_SlipDL()
{
    return RunSlipStore(QStringLiteral("DL"), false,
                        [this] { return SlipStore_Frame(DMQBPRMSLIP, &TDMQBRNSLIP::ExecuteDL); });
}
bool TDMQBPRMSLIP_Store::Call_PastRN()
{
    return RunSlipStore(QStringLiteral("PAST"), false,
                        [this] { return SlipStore_Frame(DMQBPRMSLIP, &TDMQBRNSLIP::ExecutePastCR); });
}
void TDMQBPRMSLIP_Store::Call_BilRN()
{
    // Invoice runs write no operation log entry for the slips they create.
    DMQBPRMSLIP->FIsNeedLog = false;
    // The lambda answers a constant true and the result is dropped: failure shows only as an
    // exception, which passes through RunSlipStore to the caller.
    RunSlipStore(QStringLiteral("NEW"), false, [this] {
        std::unique_ptr<TDMQBRNSLIP> F(new TDMQBRNSLIP(DMQBPRMSLIP));
        F->ExecuteBilRN(DMQBPRMSLIP);
        return true;
    });
}
bool TDMQBPRMSLIP_Store::Call_ReadSlipRN()
{
    return RunSlipStore(QStringLiteral("NEW"), true,
                        [this] { return SlipStore_Frame(DMQBPRMSLIP, &TDMQBRNSLIP::ExecuteReadRN); });
}
bool TDMQBPRMSLIP_Store::Call_ReadSlipCR()
{
    return RunSlipStore(QStringLiteral("CR"), true,
                        [this] { return SlipStore_Frame(DMQBPRMSLIP, &TDMQBRNSLIP::ExecuteReadCR); });
}
bool TDMQBPRMSLIP_Store::Call_ReadSlipMukoRN()
{
    return RunSlipStore(QString(), true,
                        [this] { return SlipStore_Frame(DMQBPRMSLIP, &TDMQBRNSLIP::ExecuteReadMukoRN); });
}

// ---- stock movement slips --------------------------------------------------

bool TDMQBPRMSLIP_Store::RunNyuSyu(const QString& Kbn, bool Read, bool (TDMQBRNSLIPNS::*Op)(TDMQBPRMSLIP*),
                                   const char* OpName)
{
    // The lambda runs before RunSlipStore returns, so capturing this and the OpName pointer is
    // enough. An installed poster is called after the same preparation as the built-in module and
    // replaces it completely; Op is then unused.
    return RunSlipStore(Kbn, Read, [this, Op, OpName] {
        if (const TNyuSyuPoster& P = SlipStore_NyuSyu())
            return P(DMQBPRMSLIP, QString::fromLatin1(OpName));
        std::unique_ptr<TDMQBRNSLIPNS> F(new TDMQBRNSLIPNS(DMQBPRMSLIP));
        return (F.get()->*Op)(DMQBPRMSLIP);
    });
}
// The member pointer and the string must name the same operation, because which of them is used
// depends on whether a poster is installed.
bool TDMQBPRMSLIP_Store::Call_NyuSyuRN() { return RunNyuSyu(QStringLiteral("NEW"), false, &TDMQBRNSLIPNS::ExecuteRN, "RN"); }
bool TDMQBPRMSLIP_Store::Call_NyuSyuCR() { return RunNyuSyu(QStringLiteral("CR"), false, &TDMQBRNSLIPNS::ExecuteCR, "CR"); }
bool TDMQBPRMSLIP_Store::Call_NyuSyuDL() { return RunNyuSyu(QStringLiteral("DL"), false, &TDMQBRNSLIPNS::ExecuteDL, "DL"); }
bool TDMQBPRMSLIP_Store::Call_ReadNyuSyuRN()
{
    return RunNyuSyu(QStringLiteral("NEW"), true, &TDMQBRNSLIPNS::ExecuteReadRN, "ReadRN");
}
bool TDMQBPRMSLIP_Store::Call_ReadNyuSyuCR()
{
    return RunNyuSyu(QStringLiteral("CR"), true, &TDMQBRNSLIPNS::ExecuteReadCR, "ReadCR");
}
bool TDMQBPRMSLIP_Store::Call_ReadNyuSyuChangeRN()
{
    return RunNyuSyu(QString(), true, &TDMQBRNSLIPNS::ExecuteReadChangeRN, "ReadChangeRN");
}
bool TDMQBPRMSLIP_Store::Call_ReadNyuSyuMukoRN()
{
    return RunNyuSyu(QString(), true, &TDMQBRNSLIPNS::ExecuteReadMukoRN, "ReadMukoRN");
}

// ---- estimates -------------------------------------------------------------

bool TDMQBPRMSLIP_Store::RunEstmStore(const QString& Mode, bool Read)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    if (Read)
        M->IsReadMode = true;
    // An empty slip list answers false without any message, and record 0 is not touched.
    if (M->GetSlipCount() == 0)
        return false;
    const TEstmWriterHooks& W = SlipStore_EstmWriter();
    // Tested before the preparation and the transaction, so a missing writer changes no record.
    // UpdateWKES is required only for estimates read in.
    if (!W.MakeESDen || (Read && !W.UpdateWKES)) {
        SlipStore_Missing(QStringLiteral("見積書の更新処理"));
        return false;
    }
    // A deletion skips SetEstmInfo here and the write-back of record 0 after the commit.
    const bool del = Mode == QLatin1String("DEL");
    if (!del)
        TDMQBPRMSLIP_Prepare(M).SetEstmInfo();
    M->CloseDataSets();

    // Record 0 is worked on as a copy and written back to the list only
    // after the commit: a failed store leaves the list as it was.
    TSlip_Rec S = M->GetSlipRec(0);
    // Declared outside the try block so that the handler can pass the connection on for the
    // rollback.
    TFDConnection* C = nullptr;
    bool ok = false;
    try {
        C = SlipStore_Connection();
        TDMQB_LOCK Lock(nullptr);
        C->StartTransaction();
        // Row 1, as for slips: both move the numbers of the control row.
        if (!Lock.TakeDummyOrAsk(C, 1, M->MenuString(), TLK_EXEINFO.ComputerName().left(20),
                                 TLK_EXEINFO.UserID.left(20),
                                 QStringLiteral("他のユーザが見積書を登録中です。再試行しますか？"))) {
            M->CloseDataSets();
            return false;
        }
        if (Read) {
            // The writer sees KND_TEMPDATA as 0; the old value is kept because the QB_PCREADSLIP
            // insert below depends on it.
            const int tempData = S.KND_TEMPDATA;
            S.KND_TEMPDATA = 0;
            try {
                W.MakeESDen(M, S, Mode);
            } catch (...) {
                S.KND_TEMPDATA = tempData;
                throw;
            }
            S.KND_TEMPDATA = tempData;
            // The order matters: the number given by MakeESDen must be saved before EST_SEQ is
            // overwritten. With a new number 812 and WK_READ_EST_SEQ 35, REAL_EST_SEQ becomes 812
            // and EST_SEQ 35; the insert below then stores 35 as PEER_ID and 812 as REAL_ID.
            S.REAL_EST_SEQ = S.EST_SEQ;
            S.EST_SEQ = S.WK_READ_EST_SEQ;
            S.IS_DATA_UPDATE = 1;
            S.ERROR_NO = 0;
            W.UpdateWKES(S);
            // A new estimate of a peer PC is stored once (see the slips').
            if (tempData == 1 && !FixedToStr(S.PC_ID).isEmpty())
                C->ExecSQL(QStringLiteral("INSERT INTO QB_PCREADSLIP (PC_ID, KND_SLIP, PEER_ID, REAL_ID, DATA_SEQ, "
                                          "READ_DATE) VALUES (:P1, 3, :P2, :P3, :P4, :P5)"),
                           {FixedToStr(S.PC_ID), QString::number(S.EST_SEQ), QString::number(S.REAL_EST_SEQ),
                            S.DATA_SEQ, S.INP_DATE});
        } else {
            W.MakeESDen(M, S, Mode);
        }
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate(false);
        // Runs before the commit, so an exception from the log makes the whole store fail.
        if (!Read)
            M->WriteEstmLog();
        C->Commit();
        if (!del)
            M->UpdateSlipRec(0, S);
        ok = true;
    } catch (const std::exception& E) {
        SlipStore_Fail(M, E, C);
    }
    // Reached after success and after a reported error alike, so later reads open the datasets
    // anew.
    M->CloseDataSets();
    return ok;
}

bool TDMQBPRMSLIP_Store::Call_EstmRN() { return RunEstmStore(QStringLiteral("ADD"), false); }
bool TDMQBPRMSLIP_Store::Call_EstmCR() { return RunEstmStore(QStringLiteral("CR"), false); }
bool TDMQBPRMSLIP_Store::Call_EstmDL() { return RunEstmStore(QStringLiteral("DEL"), false); }
bool TDMQBPRMSLIP_Store::Call_ReadEstmRN() { return RunEstmStore(QStringLiteral("ADD"), true); }

// ---- printing --------------------------------------------------------------

void TDMQBPRMSLIP_Store::Call_Print(int APattern)
{
    // The IDs come from the model's RN_URIDList, not from the caller. With pattern 3 and the IDs A
    // and B, the delivery note is printed for A only, the receipts for A and B.
    TStringList* L = DMQBPRMSLIP->RN_URIDList;
    if (APattern == 0 || !L || L->Count() == 0)
        return;
    if (APattern == 1 || APattern == 3)
        Call_PrintDLV(L->Strings(0));
    if (APattern == 2 || APattern == 3)
        Call_PrintRCT(L);
}

void TDMQBPRMSLIP_Store::Call_PrintDLV(const QString& ID)
{
    if (const auto& P = SlipStore_Print().PrintDLV)
        P(DMQBPRMSLIP, ID);
}

void TDMQBPRMSLIP_Store::Call_PrintRCT(TStringList* IDList)
{
    if (!IDList)
        return;
    // The hook receives a copy of the IDs, so it does not depend on how long the TStringList
    // lives; Call_PrintRCT2 relies on this with its local list.
    QStringList Ids;
    for (int i = 0; i < IDList->Count(); ++i)
        Ids << IDList->Strings(i);
    if (const auto& P = SlipStore_Print().PrintRCT)
        P(DMQBPRMSLIP, Ids);
}

void TDMQBPRMSLIP_Store::Call_PrintRCT2(const QString& ID)
{
    TStringList L;
    L.Add(ID);
    Call_PrintRCT(&L);
}

// ---- the model's own store calls -------------------------------------------

bool TDMQBPRMSLIP::Call_SlipRN() { return TDMQBPRMSLIP_Store(this).Call_SlipRN(); }
// Each of these calls builds a temporary TDMQBPRMSLIP_Store that holds nothing but the model
// pointer. Whatever must last between calls therefore belongs in the model or in the installed
// services.
bool TDMQBPRMSLIP::Call_SlipCR() { return TDMQBPRMSLIP_Store(this).Call_SlipCR(); }
bool TDMQBPRMSLIP::Call_SlipDL() { return TDMQBPRMSLIP_Store(this).Call_SlipDL(); }
bool TDMQBPRMSLIP::Call_PastRN() { return TDMQBPRMSLIP_Store(this).Call_PastRN(); }
void TDMQBPRMSLIP::Call_BilRN() { TDMQBPRMSLIP_Store(this).Call_BilRN(); }
bool TDMQBPRMSLIP::Call_NyuSyuRN() { return TDMQBPRMSLIP_Store(this).Call_NyuSyuRN(); }
bool TDMQBPRMSLIP::Call_NyuSyuCR() { return TDMQBPRMSLIP_Store(this).Call_NyuSyuCR(); }
bool TDMQBPRMSLIP::Call_NyuSyuDL() { return TDMQBPRMSLIP_Store(this).Call_NyuSyuDL(); }
bool TDMQBPRMSLIP::Call_ReadSlipRN() { return TDMQBPRMSLIP_Store(this).Call_ReadSlipRN(); }
bool TDMQBPRMSLIP::Call_ReadSlipCR() { return TDMQBPRMSLIP_Store(this).Call_ReadSlipCR(); }
bool TDMQBPRMSLIP::Call_ReadSlipMukoRN() { return TDMQBPRMSLIP_Store(this).Call_ReadSlipMukoRN(); }
bool TDMQBPRMSLIP::Call_ReadNyuSyuRN() { return TDMQBPRMSLIP_Store(this).Call_ReadNyuSyuRN(); }
bool TDMQBPRMSLIP::Call_ReadNyuSyuCR() { return TDMQBPRMSLIP_Store(this).Call_ReadNyuSyuCR(); }
bool TDMQBPRMSLIP::Call_ReadNyuSyuChangeRN() { return TDMQBPRMSLIP_Store(this).Call_ReadNyuSyuChangeRN(); }
bool TDMQBPRMSLIP::Call_ReadNyuSyuMukoRN() { return TDMQBPRMSLIP_Store(this).Call_ReadNyuSyuMukoRN(); }
bool TDMQBPRMSLIP::Call_EstmRN() { return TDMQBPRMSLIP_Store(this).Call_EstmRN(); }
bool TDMQBPRMSLIP::Call_EstmCR() { return TDMQBPRMSLIP_Store(this).Call_EstmCR(); }
bool TDMQBPRMSLIP::Call_EstmDL() { return TDMQBPRMSLIP_Store(this).Call_EstmDL(); }
bool TDMQBPRMSLIP::Call_ReadEstmRN() { return TDMQBPRMSLIP_Store(this).Call_ReadEstmRN(); }
void TDMQBPRMSLIP::SetSlipInfo_PUB(const QString& Kbn) { TDMQBPRMSLIP_Store(this).SetSlipInfo_PUB(Kbn); }
void TDMQBPRMSLIP::Call_Print(int APattern) { TDMQBPRMSLIP_Store(this).Call_Print(APattern); }
void TDMQBPRMSLIP::Call_PrintDLV(const QString& ID) { TDMQBPRMSLIP_Store(this).Call_PrintDLV(ID); }
void TDMQBPRMSLIP::Call_PrintRCT(TStringList* IDList) { TDMQBPRMSLIP_Store(this).Call_PrintRCT(IDList); }
void TDMQBPRMSLIP::Call_PrintRCT2(const QString& ID) { TDMQBPRMSLIP_Store(this).Call_PrintRCT2(ID); }
