#pragma once
// TDMQBPRMSLIP_Prepare: the preparation of the slip model's records before
// the posting frame writes them - processing month, tax accounting,
// placeholder codes of unused masters, summary flags, accounting-link
// state, time stamps and user ids, history flags, print states, line
// numbers, warehouse lines and the bill record of a bill receipt or
// payment. Nothing reaches the database here; the model's lists are
// changed in place. The store calls run it; SetSlipInfo_PUB runs it alone.
//
// It works on one model: TDMQBPRMSLIP_Prepare(Model).SetSlipInfo("NEW").
#include "masters/QBSlipRecords.h"

#include <QString>
#include <functional>

class TDMQBPRMSLIP;

class TDMQBPRMSLIP_Prepare {
public:
    explicit TDMQBPRMSLIP_Prepare(TDMQBPRMSLIP* Model) : DMQBPRMSLIP(Model) {}

    // Kbn: "NEW", "CR" or "DL"; any other value only sets SlipTime.
    void SetSlipInfo(const QString& Kbn);
    void SetSlipInfo_PUB(const QString& Kbn) { SetSlipInfo(Kbn); }
    void PreparePastCorrection();
    void SetEstmInfo();
    // Code: customer (IsTokuisaki) or supplier; SRec receives WK_RCVPAYINFO.
    void SetInfo_RcvPayInfo(int Code, bool IsTokuisaki, TSlip_Rec& SRec);
    void SetSokoMeisaiInfo(TSlip_Rec& SRec);
    void MakeBillRecord(TSlip_Rec& SRec);
    void ClearBillInput(TSlip_Rec& SRec);

    void PrepareCommon(TSlip_Rec& SRec);
    void PrepareLines(TSlip_Rec& SRec);
    void RenumberLines(TSlip_Rec& SRec);
    void PrepareNewSlip(TSlip_Rec& SRec);
    void PrepareCorrectedSlip(TSlip_Rec& SRec);
    void PrepareOldSlip(TSlip_Rec& SRec);
    void PrepareDeletedSlip(TSlip_Rec& SRec);

    // The PC's local IP address written into PC_ID on a peer PC; the
    // program installs the network layer's answer (empty without one).
    using TLocalIPFunc = std::function<QString()>;
    static TLocalIPFunc SetLocalIPAddressFunc(TLocalIPFunc Func);

private:
    TDMQBPRMSLIP* DMQBPRMSLIP;
    int FDate = 0; // SlipTime as yyyymmdd
    int FTime = 0; // and hhmmss
    void TakeSlipTime();
    // The history flags of a removed image: replaced (4) or deleted (1).
    void RemovedFlags(TSlip_Rec& SRec, int HistoryKind);
};
