// The invoice engine: cancellation of an issued invoice and its reissue
// from the history runs.
#include "documents/invoices/QBDMSEIKYU.h"

#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "documents/invoices/QBDMSEIKYU_Util.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"

using namespace seikyu;

// Takes an issued invoice back to its state before printing, and records an invoice again under a
// new number. A cancellation passes from the question to the user, through the check of history
// and customer rows, into one transaction that resets slips, history and customer; the list entry
// changes only after the commit. The reissue runs inside the transaction of the issue loop, which
// has already drawn its number. CancelOne and ReissueOne neither open nor commit a transaction
// themselves.
bool TDMQBDMSEIKYU::CanCancel(const TBilList_Rec& BRec)
{
    if (!CanKwConv(BRec.iBilDateNew))
        return false;
    // The print date must equal the customer's last one, so only the latest invoice qualifies:
    // with a last date of 20240331, the invoice of 20240229 counts 0.
    const int n = Conn()->ExecSQLScalar(
                             QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI B INNER JOIN QB_TOKUMSTR T ON "
                                            "B.BIL_CSTM_CD = T.CSTM_CD WHERE B.BIL_SEQ = :P_BIL_SEQ AND B.BIL_PRT_YMD = "
                                            "T.BIL_LAST_PRT_YMD AND B.BIL_PRT_YMD >= :P_ST_PROC_YMD AND "
                                            "B.IS_CAN_CANCEL = 1 AND B.KND_NEED_PRT = 0"),
                             {BRec.iBilSeqNo, iMos60StYMD})
                      .toInt();
    return n > 0;
}

bool TDMQBDMSEIKYU::ExecuteCancel()
{
    const QString msg = QStringLiteral("この得意先の情報を請求書印刷前の状態に戻します。");
    bool ok = false;
    // A handler, when set, decides alone; the dialog appears only without one.
    if (OnAskCancel)
        ok = OnAskCancel(msg);
    else
        ok = ConfirmMessage(msg, {dbkOk, dbkCancel}, dbkCancel) == dmrOk;
    if (!ok)
        return false;
    return ExecuteCancel_NoMsg(iBilIndex);
}

bool TDMQBDMSEIKYU::ExecuteCancel_NoMsg(int Index)
{
    if (Index < 0 || Index >= BilList->Count())
        return false;
    // This copy outlives the sort: it restores the entry after an error and identifies it after
    // the commit, when Index may point elsewhere.
    const TBilList_Rec R = BilList->Item<TBilList_Rec>(Index);
    // Only what may be cancelled is cancelled, whoever asks.
    if (!CanCancel(R))
        return false;
    TFDConnection* C = Conn();
    try {
        C->StartTransaction();
        // A serialising row another workstation holds undoes the transaction
        // and asks to try again; giving up leaves the invoice as it was.
        if (DMQB_LOCK
            && !DMQB_LOCK->TakeDummyOrAsk(C, 1, MenuString(), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID,
                                          QStringLiteral("他のクライアントが請求書を更新中です。再試行しますか？")))
            return false;
        // Must run before the sort, because CancelOne reads the entry at Index.
        CancelOne(Index);
        SortBilList();
        C->Commit();
    } catch (const std::exception& E) {
        // The sort may have moved the entry: it is put back where it stands
        // now, never over another one.
        BilList->Update(IndexOfBil(R, Index), R);
        if (DMQB_MASTER)
            DMQB_MASTER->Exception_Transaction(E, C);
        else
            C->Rollback();
        return false;
    }
    // The entry moved with the sort: find it again by its number.
    for (int i = 0; i < BilList->Count(); ++i) {
        TBilList_Rec X = BilList->Item<TBilList_Rec>(i);
        if (X.iBilSeqNo != R.iBilSeqNo)
            continue;
        if (bValidOnly) {
            BilList->Delete(i);
            // The entry is already deleted, so -1 excludes none: the lock stays if any remaining
            // entry has this customer.
            UnLock_BilCstm(-1, X);
        } else {
            X.iIsYuko = 0;
            X.iIsCanCancel = 0;
            BilList->Update(i, X);
        }
        break;
    }
    return true;
}

void TDMQBDMSEIKYU::CancelOne(int Index)
{
    TFDConnection* C = Conn();
    if (DMQB_MASTER)
        DMQB_MASTER->SetMasterUpdate();
    CurrBilRec = BilList->Item<TBilList_Rec>(Index);
    const TBilList_Rec R = CurrBilRec;
    iCurrBilCD = R.iBilCstmCD;
    iCurrBilDate = R.iBilDateNew;
    iCurrBilSeq = R.iBilSeqNo;
    LoadTaxSettings(R.iBilDateNew);
    ReverseInvoiceTax();
    // The reverse of the marking at issue: slips stamped with this invoice's date go back to 0.
    MarkSlips(R.iBilCstmCD, R.iBilDateNew, 0, R.iBilDateNew);
    {
        // Finds linked slip pairs that are both unprinted but still planned. It has to follow
        // MarkSlips, which has just set the print dates to 0.
        auto Q = OpenQuery(QStringLiteral(
                               "SELECT GD.DENPYO_ID AS G_DEN_ID,        ZD.DENPYO_ID AS Z_DEN_ID   FROM QB_URDENPYO GD  "
                               "INNER JOIN QB_URDENPYO ZD     ON GD.BEFORE_DENPYO_ID = ZD.DENPYO_ID  WHERE "
                               "GD.BIL_CSTM_CD = :BIL_CD    AND GD.KND_DENPYO_INP IN (2, 4)    AND GD.KND_UPD_DEL IN (3, "
                               "5)    AND GD.BIL_PRT_YMD = 0    AND GD.BIL_PRT_YOTEI_YMD <> 0    AND ZD.KND_UPD_DEL IN (2, "
                               "4)    AND ZD.BIL_PRT_YMD = 0    AND ZD.BIL_PRT_YOTEI_YMD <> 0 "),
                           {{QStringLiteral("BIL_CD"), R.iBilCstmCD}});
        QList<QPair<QString, QString>> pairs;
        for (Q->First(); !Q->Eof(); Q->Next())
            pairs << qMakePair(ColStr(Q.get(), "G_DEN_ID"), ColStr(Q.get(), "Z_DEN_ID"));
        // With a planned date of 0, MarkSlips passes over both slips of the pair from now on.
        for (const auto& p : pairs)
            C->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO  SET BIL_PRT_YOTEI_YMD = 0  WHERE DENPYO_ID IN (:G_ID , :Z_ID) "),
                       {p.first, p.second});
    }
    InvalidateHistory(R.iBilCstmCD, R.iBilDateNew);
    // The old date is the day before this invoice's start, so a start of 20240401 restores
    // 20240331. CanCancel compares against this value.
    C->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = :Y, BIL_LAST_PRT_GAK = :G WHERE CSTM_CD = :C"),
               {R.iBilDateOld, GakValue(R.cBilGakOld), R.iBilCstmCD});
    iCurrBilDate = R.iBilDateOld;
    C->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_BIL_TARGET = 1 WHERE CSTM_CD = :C"), {R.iBilCstmCD});
}

void TDMQBDMSEIKYU::ReissueOne(int Idx, TBilList_Rec& R, int Seq)
{
    // Both queries below read the rows of the old number after R has taken the new one.
    const int oldSeq = R.iBilSeqNo;
    // When superseded invoices are shown too, the old one stays as an invalid copy. It goes to the
    // end of the list, beyond the range the issue loop walks.
    if (!bValidOnly) {
        TBilList_Rec copy = R;
        copy.iIsYuko = 0;
        BilList->Add(copy);
    }
    R.iBilSeqNo = Seq;
    R.iDenMode = IsRePlay;
    R.iIsYuko = 1;
    QList<TBmList_Rec> links;
    {
        auto Q = OpenQuery(QStringLiteral("SELECT DENPYO_SEQ, TRD_YMD FROM QB_BLMEISAI WHERE BIL_SEQ = :S"),
                           {{QStringLiteral("S"), oldSeq}});
        for (Q->First(); !Q->Eof(); Q->Next()) {
            TBmList_Rec B;
            B.iBilSeq = Seq;
            B.iDenpyoSeq = ColInt(Q.get(), "DENPYO_SEQ");
            B.iTrdYmd = ColInt(Q.get(), "TRD_YMD");
            links << B;
        }
    }
    BmList->Clear();
    for (const TBmList_Rec& B : links)
        BmList->Add(B);
    R.bIsNoTrade = links.isEmpty();
    SetBilRec(Idx, R);
    CurrBilRec = R;
    QList<TKotokuList_Rec> kotoku;
    {
        auto Q = OpenQuery(QStringLiteral("SELECT CSTM_CD FROM QB_BLKOTOKU WHERE BIL_SEQ = :S ORDER BY CSTM_CD"),
                           {{QStringLiteral("S"), oldSeq}});
        for (Q->First(); !Q->Eof(); Q->Next()) {
            TKotokuList_Rec K;
            K.iCstmCD = ColInt(Q.get(), "CSTM_CD");
            if (DMQB_MASTER)
                K.Cstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_Mst_byCD(TOKU_MSTR_List, K.iCstmCD);
            SetT(K.sCstmNM, FixedToStr(K.Cstm_Rec.Cstm_Nm));
            SetT(K.sBranchNM, FixedToStr(K.Cstm_Rec.BRANCH_NM));
            // Only 5 is kept; other values become 2, so 3 gives 2.
            K.iKndKeisho = K.Cstm_Rec.KND_KEISHO == 5 ? 5 : 2;
            kotoku << K;
        }
    }
    // Has to come before the insert: the new row has the same customer and date, and would lose
    // its own flags if this ran afterwards.
    InvalidateHistory(R.iBilCstmCD, R.iBilDateNew);
    WriteHistory(R, links, kotoku);
}
