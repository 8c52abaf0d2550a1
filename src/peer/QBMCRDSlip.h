#pragma once
#include <functional>
// TFMQBMCRDSlip: posts one slip or estimate header of the peer work tables
// by its read error number: 0 and 101..200 are posted by the slip model
// (with its substitutions for the references it found unusable), 1..100
// open the slip's input form so that the user completes it, and the others
// are set aside (IS_DATA_UPDATE 1, the number kept). It also opens a work
// slip or estimate in its input form for the read-data screen.
#include "shell/TFMWGPR_041.h"
#include "masters/QBSlipRecords.h"

#include <QString>

class TDMQBPRMSLIP;
class TFMQBMCSLIPDISP;
class TFMQBMCESTMDISP;
class TFDQuery;

class TFMQBMCRDSlip : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCRDSlip(TComponent* AOwner = nullptr);
    ~TFMQBMCRDSlip() override;

    TFDQuery* qryWork = nullptr;
    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;
    TFMQBMCSLIPDISP* FMQBMCSLIPDISP = nullptr;
    TFMQBMCESTMDISP* FMQBMCESTMDISP = nullptr;

    // Post one header; false means the caller stops its batch (a store
    // failed or the user did not store the slip).
    bool Call_ReadSlipRN(int DataSeq, const QString& Denpyo_ID, int AKind);
    bool Call_ReadEstmRN(int DataSeq, int EstSeq);
    // Posts a void work slip as it stands.
    bool Call_ReadSlipMukoRN(int DataSeq, const QString& Denpyo_ID, bool IsUR);
    // Runs before a header that needs completing opens its input form (a
    // bulk posting commits what it holds: no transaction stays open while
    // the user works on the form).
    std::function<void()> BeforeScreen;

    // The work slip in its input form; LK_OnTermSlip is called when the
    // form closes, and ReturnSlip then tells whether it was posted.
    void ExecuteReadDataSlip(int LK_Seq, const QString& LK_ID, int LK_Kind, int LK_Modify, int LK_Print,
                             TWKSlip_ChangeEvent LK_OnPrevSlipWK, TWKSlip_ChangeEvent LK_OnNextSlipWK,
                             TNotifyEvent LK_OnTermSlip);
    Word ReturnSlip(bool& IsRN);
    void ExecuteReadDataEstm(int LK_DataSeq, int LK_SeqNo, TWKEstm_ChangeEvent LK_OnPrevSlipWK,
                             TWKEstm_ChangeEvent LK_OnNextSlipWK, TNotifyEvent LK_OnTermSlip);
    Word ReturnEstm(bool& IsRN);

private:
    // The set-aside update of one header: IS_DATA_UPDATE 1 and ERROR_NO
    // Code, in a transaction of its own (a database error is rolled back,
    // logged and shown). Table: QB_WKURDEN, QB_WKSIDEN or QB_WKESDEN.
    void SetAside(int DataSeq, const QString& Denpyo_ID, int EstSeq, int AKind, int Code);
};
