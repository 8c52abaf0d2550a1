/*
 * Posts one received slip or estimate header at a time, choosing the route from the read error
 * number that the slip model returns while it builds the header from the work rows. Both posting
 * calls run alike: build through rdMakeStep, classify with RDSlipWayOf, then post, open the input
 * form, or mark the work row through SetAside. They share one model object, so a build initializes
 * it again and the posting that follows takes no arguments but works on what the build left there.
 * The other methods post a void slip directly or pass work rows to the input forms and return how
 * the form ended.
 */
#include "peer/QBMCRDSlip.h"

#include "shell/QBTraceLog.h"
#include "documents/estimates/QBMCESTMDISP.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBHeldMessages.h"
#include "shell/QBMessage.h"
#include "slips/QBMCSLIPDISP.h"
#include "slips/TDMQBPRMSLIP.h"

namespace {

// A step of a header's posting whose boxes (an unreadable work slip, a
// refused store) come with no transaction open: inside the bulk update the
// batch commits the headers before it first.
bool rdPostingStep(const std::function<bool()>& Step)
{
    return RunHoldingBoxesInUnit(FDManager()->FindConnection(QStringLiteral("DB_QB2")), Step);
}

// What a read error number asks of the posting.
enum class TRDSlipWay { Post, Complete, SetAside };

// Both ends of a range belong to it: 100 still opens the form, 101 and 200 are posted, and 201 or
// a negative number is set aside.
TRDSlipWay RDSlipWayOf(int Code)
{
    if (Code == 0 || (Code >= 101 && Code <= 200))
        return TRDSlipWay::Post;
    if (Code >= 1 && Code <= 100)
        return TRDSlipWay::Complete;
    return TRDSlipWay::SetAside;
}

// The slip or estimate of a header made from the work rows (Make answers
// the read error number): false, after saying why, when that failed.
bool rdMakeStep(TObject* Owner, TDMQBPRMSLIP* Model, const std::function<int(TErrorTypes&)>& Make, int& Code)
{
    TErrorTypes types;
    return rdPostingStep([&] {
        try {
            Model->Initialize();
            Model->IsReadMode = true;
            // Code is assigned only when Make returns. After an exception it still holds the
            // caller's 0, which would classify as Post, so the callers test the returned bool
            // before they look at Code.
            Code = Make(types);
        } catch (const std::exception& E) {
            WriteErrorLog(Owner, E);
            ErrorMessage(QString::fromUtf8(E.what()), {dbkOk});
            return false;
        }
        return true;
    });
}

} // namespace

TFMQBMCRDSlip::TFMQBMCRDSlip(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCRDSlip"));
    qryWork = new TFDQuery(this);
    qryWork->SetName(QStringLiteral("qryWork"));
    // The model and both forms get this object as their owner, which is why the destructor does
    // not delete them itself.
    DMQBPRMSLIP = new TDMQBPRMSLIP(this);
    DMQBPRMSLIP->Initialize();
    DMQBPRMSLIP->IsReadMode = true;
    FMQBMCSLIPDISP = new TFMQBMCSLIPDISP(this);
    FMQBMCESTMDISP = new TFMQBMCESTMDISP(this);
    DoCreate();
}

TFMQBMCRDSlip::~TFMQBMCRDSlip() { DoDestroy(); }

bool TFMQBMCRDSlip::Call_ReadSlipRN(int DataSeq, const QString& Denpyo_ID, int AKind)
{
    int code = 0;
    // Kinds up to 4 are passed as true and higher ones as false. SetAside splits at the same value
    // to choose its table, so the two conditions must stay in step.
    if (!rdMakeStep(this, DMQBPRMSLIP, [&](TErrorTypes& Types) {
            return DMQBPRMSLIP->MakeReadDataSlip(DataSeq, Denpyo_ID, AKind <= 4, Types);
        }, code))
        return false;
    switch (RDSlipWayOf(code)) {
    case TRDSlipWay::Post: return rdPostingStep([this] { return DMQBPRMSLIP->Call_ReadSlipRN(); });
    case TRDSlipWay::Complete:
        if (BeforeScreen)
            BeforeScreen();
        return FMQBMCSLIPDISP->ExecuteReadDataAuto(DataSeq, Denpyo_ID, AKind, 0, 2);
    case TRDSlipWay::SetAside: break;
    }
    // A header set aside counts as handled: true lets the caller's batch go on to the next one.
    SetAside(DataSeq, Denpyo_ID, 0, AKind, code);
    return true;
}

bool TFMQBMCRDSlip::Call_ReadEstmRN(int DataSeq, int EstSeq)
{
    int code = 0;
    if (!rdMakeStep(this, DMQBPRMSLIP, [&](TErrorTypes& Types) { return DMQBPRMSLIP->MakeReadDataEstm(DataSeq, EstSeq, Types); },
                    code))
        return false;
    switch (RDSlipWayOf(code)) {
    case TRDSlipWay::Post: return rdPostingStep([this] { return DMQBPRMSLIP->Call_ReadEstmRN(); });
    case TRDSlipWay::Complete:
        if (BeforeScreen)
            BeforeScreen();
        return FMQBMCESTMDISP->ExecuteReadDataAuto(DataSeq, EstSeq);
    case TRDSlipWay::SetAside: break;
    }
    // The empty slip id together with kind 0 is what makes SetAside address the estimate table by
    // EstSeq.
    SetAside(DataSeq, QString(), EstSeq, 0, code);
    return true;
}

// No read error number is consulted here, so a void slip neither opens a form nor is set aside. A
// failed read is logged, shown and answered with false before the posting starts.
bool TFMQBMCRDSlip::Call_ReadSlipMukoRN(int DataSeq, const QString& Denpyo_ID, bool IsUR)
{
    try {
        DMQBPRMSLIP->ClearSlipList();
        DMQBPRMSLIP->IsReadMode = true;
        DMQBPRMSLIP->ReadSlipDataWK(DataSeq, Denpyo_ID, IsUR);
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk});
        return false;
    }
    return DMQBPRMSLIP->Call_ReadSlipMukoRN();
}

void TFMQBMCRDSlip::ExecuteReadDataSlip(int LK_Seq, const QString& LK_ID, int LK_Kind, int LK_Modify, int LK_Print,
                                        TWKSlip_ChangeEvent LK_OnPrevSlipWK, TWKSlip_ChangeEvent LK_OnNextSlipWK,
                                        TNotifyEvent LK_OnTermSlip)
{
    FMQBMCSLIPDISP->ExecuteReadData(LK_Seq, LK_ID, LK_Kind, LK_Modify, LK_Print, std::move(LK_OnPrevSlipWK),
                                    std::move(LK_OnNextSlipWK), std::move(LK_OnTermSlip));
}

Word TFMQBMCRDSlip::ReturnSlip(bool& IsRN) { return FMQBMCSLIPDISP->Return(IsRN); }

void TFMQBMCRDSlip::ExecuteReadDataEstm(int LK_DataSeq, int LK_SeqNo, TWKEstm_ChangeEvent LK_OnPrevSlipWK,
                                        TWKEstm_ChangeEvent LK_OnNextSlipWK, TNotifyEvent LK_OnTermSlip)
{
    FMQBMCESTMDISP->ExecuteReadData(LK_DataSeq, LK_SeqNo, std::move(LK_OnPrevSlipWK), std::move(LK_OnNextSlipWK),
                                    std::move(LK_OnTermSlip));
}

// The form reports through IsRN, which is turned into the usual dialog results, 13 for true and 3
// for false. ReturnSlip passes on the form's own result instead.
Word TFMQBMCRDSlip::ReturnEstm(bool& IsRN)
{
    FMQBMCESTMDISP->Return(IsRN);
    return IsRN ? 13 : 3;
}

void TFMQBMCRDSlip::SetAside(int DataSeq, const QString& Denpyo_ID, int EstSeq, int AKind, int Code)
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    try {
        // Thrown inside the try so that a missing connection takes the same path of log and
        // message as a database error. The handler then skips the rollback, as there is no
        // connection to roll back.
        if (!C)
            throw Exception(QStringLiteral("ＤＢの接続に失敗しました。"));
        C->StartTransaction();
        // Only the table name is put into the slip statement's text, and it is one of two fixed
        // names; the values are bound. Kind 6 updates QB_WKSIDEN, kind 2 updates QB_WKURDEN.
        if (Denpyo_ID.isEmpty() && AKind == 0)
            C->ExecSQL(QStringLiteral("UPDATE QB_WKESDEN SET IS_DATA_UPDATE = 1, ERROR_NO = :P1 "
                                      "WHERE DATA_SEQ = :P2 AND EST_SEQ = :P3"),
                       {Code, DataSeq, EstSeq});
        else
            C->ExecSQL(QStringLiteral("UPDATE %1 SET IS_DATA_UPDATE = 1, ERROR_NO = :P1 WHERE DATA_SEQ = :P2 AND "
                                      "DENPYO_ID = :P3")
                           .arg(AKind > 4 ? QStringLiteral("QB_WKSIDEN") : QStringLiteral("QB_WKURDEN")),
                       {Code, DataSeq, Denpyo_ID});
        C->Commit();
    } catch (const std::exception& E) {
        if (C)
            C->RollbackAll();
        WriteErrorLog(this, E);
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk});
    }
}
