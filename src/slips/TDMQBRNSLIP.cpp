// TDMQBRNSLIP: the posting frame - transactions, locks, checks and log.
#include "slips/TDMQBRNSLIP.h"

#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBRNSLIPPost.h"
#include "slips/TDMQBRNSLIPSI.h"
#include "slips/TDMQBRNSLIPRecv.h"
#include "slips/TDMQBRNSLIPPay.h"
#include "slips/TDMQBRNSLIPUR.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <utility>

namespace {

// The silent end of a store whose slip was changed by someone else.
struct ERnSlipAbort {};

QString RnSlip_User() { return TLK_EXEINFO.UserID.left(20); }
QString RnSlip_Computer() { return TLK_EXEINFO.ComputerName().left(20); }

QString RnSlip_KindMenu(int Kind)
{
    switch (Kind) {
    case 1:
    case 2:
        return QStringLiteral("DENURMN");
    case 4:
        return QStringLiteral("DENRCVMN");
    case 5:
    case 6:
        return QStringLiteral("DENSIMN");
    case 8:
        return QStringLiteral("DENPAYMN");
    default:
        return QStringLiteral("DENMN");
    }
}

} // namespace

TDMQBRNSLIP::TDMQBRNSLIP(TComponent* AOwner) : TDM_001(AOwner)
{
    FLock = new TDMQB_LOCK(this);
    DataModuleCreate(this);
    MenuID = FMenuString;
}

TDMQBRNSLIP::~TDMQBRNSLIP() = default;

void TDMQBRNSLIP::SetSlipLogWriter(TSlipLogWriter Writer) { SetQBSlipLogWriter(std::move(Writer)); }
const TDMQBRNSLIP::TSlipLogWriter& TDMQBRNSLIP::SlipLogWriter() { return QBSlipLogWriter(); }

TFDConnection* TDMQBRNSLIP::Connection() const
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        throw Exception(QStringLiteral("Connection [%1] does not exist").arg(DMConnectionName()));
    return C;
}

QString TDMQBRNSLIP::SlipLogNote(int Kind)
{
    switch (Kind) {
    case 1:
    case 2:
        return QStringLiteral("売上伝票");
    case 4:
        return QStringLiteral("入金伝票");
    case 5:
    case 6:
        return QStringLiteral("仕入伝票");
    case 8:
        return QStringLiteral("支払伝票");
    case 11:
    case 12:
        return QStringLiteral("出庫伝票");
    case 13:
    case 14:
        return QStringLiteral("入庫伝票");
    case 15:
    case 16:
    case 17:
        return QStringLiteral("倉庫間振替伝票");
    default:
        return QString();
    }
}

void TDMQBRNSLIP::ResetCounters()
{
    UR_ID.clear();
    SI_ID.clear();
    UR_Seq = SI_Seq = DR_Seq = 0;
    Last_RSeqNo = 0;
}

TRnCtrlRow& TDMQBRNSLIP::CtrlRow()
{
    if (!FCtrlRow)
        FCtrlRow = std::make_unique<TRnCtrlRow>(Connection());
    return *FCtrlRow;
}

void TDMQBRNSLIP::FlushCtrlRow()
{
    if (FCtrlRow)
        FCtrlRow->Flush();
}

void TDMQBRNSLIP::StartStore()
{
    // Each store reads the control row afresh inside its own transaction.
    FCtrlRow.reset();
    ResetCounters();
    if (DMQBPRMSLIP->RN_URIDList)
        DMQBPRMSLIP->RN_URIDList->Clear();
    if (DMQBPRMSLIP->RN_SIIDList)
        DMQBPRMSLIP->RN_SIIDList->Clear();
    if (MenuID.isEmpty() && DMQBPRMSLIP->GetSlipCount() > 0)
        MenuID = RnSlip_KindMenu(DMQBPRMSLIP->GetSlipRec(0).KND_DENPYO_INP);
}

void TDMQBRNSLIP::FillIDLists()
{
    if (!DMQBPRMSLIP->RN_URIDList || !DMQBPRMSLIP->RN_SIIDList)
        return;
    DMQBPRMSLIP->RN_URIDList->Clear();
    DMQBPRMSLIP->RN_SIIDList->Clear();
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i) {
        const TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(i);
        (S.KND_DENPYO_INP <= 4 ? DMQBPRMSLIP->RN_URIDList : DMQBPRMSLIP->RN_SIIDList)->Add(FixedToStr(S.DENPYO_ID));
    }
}

// ---- locks -------------------------------------------------------------

bool TDMQBRNSLIP::LockCstmAll(TLOCK_CSTM& Holder)
{
    const QString me = RnSlip_User();
    auto lockOne = [&](int IsToku, int Cd) {
        TLOCK_CSTM R;
        R.IS_TOKUISAKI = IsToku;
        R.CSTM_CD = Cd;
        SetLockText(R.COMPUTER_NM, RnSlip_Computer());
        SetLockText(R.USER_ID, me);
        SetLockText(R.LOCK_MENU, QStringLiteral("DENMN"));
        TLOCK_CSTM H;
        if (FLock->LockCstm(R, H)) {
            FTakenCstm << R;
            return true;
        }
        // LockCstm grants this workstation's own rows; any other holder, the
        // same user's other workstation included, refuses.
        Holder = H;
        return false;
    };
    auto lockSlip = [&](const TSlip_Rec& S) {
        const int isToku = (S.KND_DENPYO_INP == 1 || S.KND_DENPYO_INP == 2 || S.KND_DENPYO_INP == 4) ? 1 : 0;
        if (!lockOne(isToku, S.CSTM_CD))
            return false;
        if (isToku == 1 && S.BIL_CSTM_CD != S.CSTM_CD && !lockOne(1, S.BIL_CSTM_CD))
            return false;
        return true;
    };
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i)
        if (!lockSlip(DMQBPRMSLIP->GetSlipRec(i)))
            return false;
    for (int i = 0; i < DMQBPRMSLIP->Get_OldCount(); ++i)
        if (!lockSlip(DMQBPRMSLIP->Get_OldRec(i)))
            return false;
    return true;
}

bool TDMQBRNSLIP::LockAgeAll(TLOCK_AGE& Holder)
{
    if (!TDMQB_LOCK::IsLockActive())
        return true;
    const QString me = RnSlip_User();
    TFDConnection* C = Connection();
    auto lockOne = [&](const TSlip_Rec& S, int Ymd) {
        TLOCK_AGE R;
        R.IS_TOKUISAKI = 0;
        R.CSTM_CD = S.BIL_CSTM_CD;
        R.RCV_PAY_YOTEI_YMD = Ymd;
        SetLockText(R.COMPUTER_NM, RnSlip_Computer());
        SetLockText(R.USER_ID, me);
        SetLockText(R.LOCK_MENU, RnSlip_KindMenu(S.KND_DENPYO_INP));
        TLOCK_AGE H;
        FAgeTried = true;
        if (FLock->LockAge(R, H))
            return true;
        // This workstation's own row of another slip kind; the same user's
        // other workstation is another holder.
        if (H.IS_OWN)
            return true;
        Holder = H;
        return false;
    };
    auto lockSlip = [&](const TSlip_Rec& S) {
        if (S.KND_DENPYO_INP != 6)
            return true;
        const int u = S.KND_UPD_DEL;
        // The slip's own due date, 0 included: purchases without one still
        // meet each other's stores for the same payee.
        if (u == 0 || u == 3 || u == 5 || u == 6)
            return lockOne(S, S.RCV_PAY_YOTEI_YMD);
        QList<int> dates;
        TFDQuery Q;
        Q.Connection = C;
        Q.SQL->SetText(QStringLiteral("SELECT DISTINCT YOTEI_YMD FROM QB_AGMEISAI WHERE IS_TOKUISAKI = 0 AND "
                                      "CSTM_CD = :C AND DENPYO_SEQ = :S ORDER BY YOTEI_YMD"));
        Q.ParamByName(QStringLiteral("C"))->SetAsInteger(S.BIL_CSTM_CD);
        Q.ParamByName(QStringLiteral("S"))->SetAsInteger(S.DENPYO_SEQ);
        Q.Open();
        for (; !Q.Eof(); Q.Next())
            dates << Q.Fields(0)->GetAsInteger();
        Q.Close();
        for (int d : dates)
            if (!lockOne(S, d))
                return false;
        return true;
    };
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i)
        if (!lockSlip(DMQBPRMSLIP->GetSlipRec(i)))
            return false;
    for (int i = 0; i < DMQBPRMSLIP->Get_OldCount(); ++i)
        if (!lockSlip(DMQBPRMSLIP->Get_OldRec(i)))
            return false;
    return true;
}

namespace {

// The serialising row; a failure rolls back and asks whether to try again
// (no question while a transaction is open). False: the user gave up, no
// transaction is open.
bool RnSlip_TakeLockDummy(TDMQB_LOCK* Lock, TFDConnection* C, const QString& MenuID)
{
    return Lock->TakeDummyOrAsk(C, 1, MenuID, RnSlip_Computer(), RnSlip_User(),
                                QStringLiteral("他のユーザが伝票を登録中です。再試行しますか？"));
}

} // namespace

bool TDMQBRNSLIP::LockCstmAge()
{
    TFDConnection* C = Connection();
    for (;;) {
        // What a rolled-back attempt took is gone with it.
        FTakenCstm.clear();
        FAgeTried = false;
        TLOCK_CSTM HC;
        TLOCK_AGE HA;
        bool retry = false;
        if (!LockCstmAll(HC)) {
            C->RollbackForQuestion();
            retry = FLock->LockRetryMessage(HC);
        } else if (!LockAgeAll(HA)) {
            C->RollbackForQuestion();
            retry = FLock->LockRetryMessage_Age(
                HA, DMQB_MASTER ? DMQB_MASTER->GetMenuName(QStringLiteral("DENMN")) : QStringLiteral("伝票入力"));
        } else {
            return true;
        }
        FTakenCstm.clear();
        FAgeTried = false;
        if (!retry)
            return false;
        C->StartTransaction();
        if (!RnSlip_TakeLockDummy(FLock, C, MenuID))
            return false;
    }
}

void TDMQBRNSLIP::UnLockMenus()
{
    // The partner rows this store took are freed in place, by their keys;
    // the due-date rows go only when the store tried to take one (no other
    // work holds rows under the slip menus).
    const QList<TLOCK_CSTM> taken = std::exchange(FTakenCstm, {});
    FLock->FreeCstmLocks(taken);
    if (!std::exchange(FAgeTried, false))
        return;
    FLock->UnLockAge_Menus({QStringLiteral("DENURMN"), QStringLiteral("DENSIMN"), QStringLiteral("DENRCVMN"),
                            QStringLiteral("DENPAYMN"), QStringLiteral("DENMN")},
                           RnSlip_Computer(), RnSlip_User());
}

bool TDMQBRNSLIP::WaitKWSlip()
{
    TFDConnection* C = Connection();
    while (FLock->IsNowKWSlip(RnSlip_Computer(), RnSlip_User())) {
        C->RollbackForQuestion();
        if (ConfirmMessage(QStringLiteral("他のユーザが仕訳データを作成中です。再試行しますか？"), {dbkOk, dbkCancel},
                           dbkOk)
            != dmrOk)
            return false;
        C->StartTransaction();
    }
    return true;
}

bool TDMQBRNSLIP::CheckOldSlip()
{
    const bool ok = IsOldSlipUnchanged();
    if (!ok)
        InfoMessage(QStringLiteral("この伝票はすでに訂正／削除されています。"));
    return ok;
}

bool TDMQBRNSLIP::IsOldSlipUnchanged()
{
    if (DMQBPRMSLIP->Get_OldCount() == 0)
        return true;
    const TSlip_Rec O = DMQBPRMSLIP->Get_OldRec(0);
    TFDConnection* C = Connection();
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT KND_UPD_DEL, DENPYO_SEQ, IS_MUKO, KND_KW_CNV, KND_PRT_DLV, KND_PRT_RCT, "
                                  "BIL_PRT_YMD, MOTO_SEQ FROM %1 WHERE DENPYO_ID = :ID")
                       .arg(O.KND_DENPYO_INP > 4 ? QStringLiteral("QB_SIDENPYO") : QStringLiteral("QB_URDENPYO")));
    Q.ParamByName(QStringLiteral("ID"))->SetAsString(FixedToStr(O.DENPYO_ID));
    Q.Open();
    auto I = [&Q](const char* N) { return Q.FieldByName(QString::fromLatin1(N))->GetAsInteger(); };
    bool ok = !Q.Eof();
    if (ok) {
        const int upd = I("KND_UPD_DEL");
        ok = upd != 2 && upd != 4 && I("DENPYO_SEQ") == O.DENPYO_SEQ && I("IS_MUKO") == 0
             && I("KND_KW_CNV") == O.KND_KW_CNV && (O.KND_PRT_DLV == 1 || I("KND_PRT_DLV") != 1)
             && (O.KND_PRT_RCT == 1 || I("KND_PRT_RCT") != 1) && I("BIL_PRT_YMD") == O.BIL_PRT_YMD
             && I("MOTO_SEQ") == O.MOTO_SEQ;
    }
    Q.Close();
    if (ok && TLK_EXEINFO.Edition == 4) {
        for (int i = 0; ok && O.Tegata_List && i < O.Tegata_List->Count(); ++i) {
            const auto* T = static_cast<const TTegata_Rec*>(O.Tegata_List->ItemPtr(i));
            ok = C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_DRFTMSTR WHERE DRFT_SEQ = :S AND KND_STL = :K "
                                                 "AND KND_DRW = :W AND DRFT_AMNT = :A"),
                                  {T->DRFT_SEQ, T->KND_STL, T->KND_DRW, T->DRFT_AMNT.ToDouble()})
                     .toInt()
                 > 0;
        }
    }
    return ok;
}

void TDMQBRNSLIP::PostModules(const QString& Mode)
{
    bool ur = false, si = false, rcv = false, pay = false;
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i) {
        const int k = DMQBPRMSLIP->GetSlipRec(i).KND_DENPYO_INP;
        ur |= k == 1 || k == 2;
        si |= k == 5 || k == 6;
        rcv |= k == 4;
        pay |= k == 8;
    }
    auto run = [&](auto* Module) {
        Module->CtrlRow = &CtrlRow();
        if (Mode == QLatin1String("CR"))
            Module->ExecuteCR(DMQBPRMSLIP);
        else if (Mode == QLatin1String("DL"))
            Module->ExecuteDL(DMQBPRMSLIP);
        else if (Mode == QLatin1String("PAST"))
            Module->ExecutePastCR(DMQBPRMSLIP);
        else
            Module->ExecuteRN(DMQBPRMSLIP);
    };
    if (ur) {
        TDMQBRNSLIPUR M(nullptr);
        M.MenuID = MenuID;
        run(&M);
    }
    if (si) {
        TDMQBRNSLIPSI M(nullptr);
        M.MenuID = MenuID;
        run(&M);
    }
    if (rcv) {
        TDMQBRNSLIPRecv M(nullptr);
        M.MenuID = MenuID;
        run(&M);
    }
    if (pay) {
        TDMQBRNSLIPPay M(nullptr);
        M.MenuID = MenuID;
        run(&M);
    }
}

void TDMQBRNSLIP::WriteSlipLog()
{
    if (!DMQBPRMSLIP->FIsNeedLog || DMQBPRMSLIP->GetSlipCount() == 0)
        return;
    const QString note = SlipLogNote(DMQBPRMSLIP->GetSlipRec(0).KND_DENPYO_INP);
    if (note.isEmpty() || !SlipLogWriter())
        return;
    SlipLogWriter()(TLK_EXEINFO.UserID, MenuID, 0, note, 8);
}

void TDMQBRNSLIP::SetKWTairyuYMD()
{
    int d = 0;
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i) {
        const TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(i);
        if (S.KND_KW_CNV == 0 && S.TRD_YMD > 0)
            d = d == 0 ? S.TRD_YMD : std::min(d, S.TRD_YMD);
    }
    if (d == 0)
        return;
    // The engine keeps the smaller date when the row is written, so two
    // stores never lose each other's date between a read and a write.
    CtrlRow().MinPositive(QStringLiteral("KW_TAIRYU_YMD"), d);
}

void TDMQBRNSLIP::MarkMastersUpdated()
{
    if (!DMQB_MASTER)
        return;
    CtrlRow().Set(QStringLiteral("IS_MASTER_UPDATE"), 1);
    // The peer PC's own mark, as the master data module sets it.
    if (TLK_EXEINFO.PcRole == 1)
        WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("1"));
}

void TDMQBRNSLIP::HandleFailure(const std::exception& E)
{
    TFDConnection* C = nullptr;
    try {
        C = Connection();
    } catch (...) {
    }
    FailTransaction(this, E, C);
}

bool TDMQBRNSLIP::FailTransaction(TObject* Owner, const std::exception& E, TFDConnection* C)
{
    try {
        if (C && FDManager()->IsAlive(C) && C->InTransaction())
            C->Rollback();
    } catch (...) {
        // A connection that cannot roll back has lost its transaction
        // already; the error to report is E.
    }
    // The store that found its slip unchanged gives up without a word.
    if (dynamic_cast<const EAbort*>(&E))
        return true;
    // The trace log names the frame that failed. The user reads the
    // error's own text, a duplicate record or a row changed by another
    // client in the words every writer of the program uses for them (a
    // slip read again from a peer collides with its record so).
    WriteErrorLog(Owner, E);
    if (!DMQB_MASTER)
        return false;
    try {
        QBErrorBox(TDMQB_MASTER::ExceptionTransactionMessage(E));
    } catch (...) {
        // the report of an error must not raise another
    }
    return true;
}

bool TDMQBRNSLIP::RunStore(const std::function<void()>& Body, bool WaitKW, bool CheckOld)
{
    const TDMQB_LOCK::TActiveScope lockScope;
    StartStore();
    TFDConnection* C = nullptr;
    try {
        C = Connection();
        C->StartTransaction();
        if (WaitKW && !WaitKWSlip())
            return false;
        if (!RnSlip_TakeLockDummy(FLock, C, MenuID))
            return false;
        if (!LockCstmAge()) {
            UnLockMenus();
            return false;
        }
        if (CheckOld && !IsOldSlipUnchanged())
            throw ERnSlipAbort();
        // The locks are taken (their failures are answered one by one);
        // from here any failure ends the store, which rolls back: the writes
        // whose outcome nobody reads go to the engine together.
        const TFDQueueScope queued(C);
        Body();
        MarkMastersUpdated();
        SetKWTairyuYMD();
        FlushCtrlRow();
        UnLockMenus();
        WriteSlipLog();
        C->Commit();
        return true;
    } catch (const ERnSlipAbort&) {
        // No question box while a transaction is open: roll back, then say why.
        if (C && C->InTransaction())
            C->Rollback();
        InfoMessage(QStringLiteral("この伝票はすでに訂正／削除されています。"));
    } catch (const std::exception& E) {
        HandleFailure(E);
    }
    return false;
}

bool TDMQBRNSLIP::RunReadStore(const std::function<void()>& Body)
{
    StartStore();
    try {
        TFDConnection* C = Connection();
        C->StartTransaction();
        Body();
        MarkMastersUpdated();
        SetKWTairyuYMD();
        FlushCtrlRow();
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        HandleFailure(E);
    }
    return false;
}

// ---- steps shared by the read stores ---------------------------------------

void TDMQBRNSLIP::InsertReadSlipRows(bool WithBills)
{
    for (Slip_Idx = 0; Slip_Idx < DMQBPRMSLIP->GetSlipCount(); ++Slip_Idx) {
        Slip_Rec = DMQBPRMSLIP->GetSlipRec(Slip_Idx);
        Slip_Rec.KND_TEMPDATA = 0;
        InsertSlipRows(WithBills);
    }
}

void TDMQBRNSLIP::WriteBackAllWorkRows(bool HeadOnly)
{
    for (Slip_Idx = 0; Slip_Idx < DMQBPRMSLIP->GetSlipCount(); ++Slip_Idx) {
        Slip_Rec = DMQBPRMSLIP->GetSlipRec(Slip_Idx);
        WriteBackWorkRows(HeadOnly);
    }
}

void TDMQBRNSLIP::CopyDeliveryHistories(bool OldList)
{
    const int n = OldList ? DMQBPRMSLIP->Get_OldCount() : DMQBPRMSLIP->GetSlipCount();
    for (int i = 0; i < n; ++i) {
        const TSlip_Rec S = OldList ? DMQBPRMSLIP->Get_OldRec(i) : DMQBPRMSLIP->GetSlipRec(i);
        if (S.KND_DENPYO_INP == 1 || S.KND_DENPYO_INP == 2)
            CopyDeliveryHistory(S);
    }
}

// ---- store operations ----------------------------------------------------

bool TDMQBRNSLIP::ExecuteRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    const bool ok = RunStore(
        [this] {
            SetDenpyoID_RN();
            for (Slip_Idx = 0; Slip_Idx < DMQBPRMSLIP->GetSlipCount(); ++Slip_Idx) {
                Slip_Rec = DMQBPRMSLIP->GetSlipRec(Slip_Idx);
                InsertSlipRows();
            }
            PostModules(QStringLiteral("RN"));
            UpdCtrlDenpyoID();
        },
        false, false);
    if (ok)
        FillIDLists();
    return ok;
}

bool TDMQBRNSLIP::ExecuteCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    return RunStore(
        [this] {
            SetDenpyoID_CR();
            // The version as read stays as a row of its own under a new id.
            Slip_Idx = 0;
            Slip_Rec = DMQBPRMSLIP->Get_OldRec(0);
            InsertSlipRows(false);
            DeleteBills();
            Slip_Rec.KND_UPD_DEL = 4;
            DMQBPRMSLIP->Update_OldRec(0, Slip_Rec);
            Slip_Rec = DMQBPRMSLIP->GetSlipRec(0);
            DeleteSlipRows();
            InsertSlipRows();
            Slip_Rec.KND_UPD_DEL = 6;
            DMQBPRMSLIP->UpdateSlipRec(0, Slip_Rec);
            PostModules(QStringLiteral("CR"));
            UpdCtrlDenpyoID();
        },
        true, true);
}

bool TDMQBRNSLIP::ExecuteDL(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    return RunStore(
        [this] {
            Slip_Idx = 0;
            Slip_Rec = DMQBPRMSLIP->GetSlipRec(0);
            UpdateSlipRows();
            Slip_Rec.KND_UPD_DEL = 1;
            DMQBPRMSLIP->UpdateSlipRec(0, Slip_Rec);
            PostModules(QStringLiteral("DL"));
        },
        true, true);
}

bool TDMQBRNSLIP::ExecutePastCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    return RunStore(
        [this] {
            SetDenpyoID_Past();
            Slip_Idx = 0;
            Slip_Rec = DMQBPRMSLIP->Get_OldRec(0);
            UpdateSlipRows();
            for (Slip_Idx = 0; Slip_Idx < DMQBPRMSLIP->GetSlipCount(); ++Slip_Idx) {
                Slip_Rec = DMQBPRMSLIP->GetSlipRec(Slip_Idx);
                InsertSlipRows();
            }
            PostModules(QStringLiteral("PAST"));
            UpdCtrlDenpyoID();
        },
        false, true);
}

void TDMQBRNSLIP::ExecuteBilRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    StartStore();
    SetDenpyoID_RN();
    for (Slip_Idx = 0; Slip_Idx < DMQBPRMSLIP->GetSlipCount(); ++Slip_Idx) {
        Slip_Rec = DMQBPRMSLIP->GetSlipRec(Slip_Idx);
        InsertSlipRows();
    }
    PostModules(QStringLiteral("RN"));
    UpdCtrlDenpyoID();
    SetKWTairyuYMD();
    FlushCtrlRow();
}

bool TDMQBRNSLIP::ExecuteReadRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    return RunReadStore([this] {
        SetDenpyoID_RN();
        InsertReadSlipRows(true);
        PostModules(QStringLiteral("RN"));
        UpdCtrlDenpyoID();
        WriteBackAllWorkRows();
        CopyDeliveryHistories(false);
    });
}

bool TDMQBRNSLIP::ExecuteReadCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    // Slips entered new on a peer PC (KND_TEMPDATA 1) have no earlier version
    // on this company: the slip as the peer sent it (the old record the read
    // made) is no row to keep beside the completed one, which takes the
    // peer's delivery-note history itself.
    bool newOnPeer = Model->GetSlipCount() > 0;
    for (int i = 0; i < Model->GetSlipCount(); ++i)
        newOnPeer = newOnPeer && Model->GetSlipRec(i).KND_TEMPDATA == 1;
    if (newOnPeer)
        Model->Clear_OldList();
    return RunReadStore([this, newOnPeer] {
        SetDenpyoID_ReadCR();
        for (Slip_Idx = 0; Slip_Idx < DMQBPRMSLIP->GetSlipCount(); ++Slip_Idx) {
            Slip_Rec = DMQBPRMSLIP->GetSlipRec(Slip_Idx);
            Slip_Rec.KND_TEMPDATA = 0;
            InsertSlipRows();
            if (Slip_Idx < DMQBPRMSLIP->Get_OldCount()) {
                Slip_Rec = DMQBPRMSLIP->Get_OldRec(Slip_Idx);
                Slip_Rec.KND_TEMPDATA = 0;
                InsertSlipRows(false);
            }
        }
        // Only the slip list is posted: the old records are not reversed.
        PostModules(QStringLiteral("RN"));
        UpdCtrlDenpyoID();
        WriteBackAllWorkRows();
        CopyDeliveryHistories(!newOnPeer);
    });
}

bool TDMQBRNSLIP::ExecuteReadMukoRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    return RunReadStore([this] {
        SetDenpyoID_RN();
        InsertReadSlipRows(false);
        UpdCtrlDenpyoID(true);
        WriteBackAllWorkRows(true);
        CopyDeliveryHistories(false);
    });
}

bool TDMQBRNSLIP::ExecuteReadChangeRN(TDMQBPRMSLIP* /*Model*/) { return true; }
