#pragma once
// TDMQBPRMSLIP_Store: the storing, printing and read-data calls of the slip
// model. A store call prepares the model's records, closes the model's
// datasets, creates the posting frame for this one call, hands the model to
// it and frees it again; the frame owns the transaction, the locks and the
// messages. Estimates are written by the model itself in one transaction of
// its own through the estimate writer. Every store answers whether it
// committed, so a screen whose store failed keeps the user's input.
//
// It works on one model: TDMQBPRMSLIP_Store(Model).Call_SlipRN().
//
// The estimate writer and the slip documents belong to units above this
// library: the program installs them here (SetEstmWriter, SetPrintHooks). An
// estimate store without a writer fails like a failed store (message,
// false), never as success; a print without its hook prints nothing.
#include "masters/QBSlipRecords.h"

#include <QString>
#include <QStringList>
#include <functional>

class TDMQBPRMSLIP;
class TDMQBRNSLIPNS;
class TStringList;

// The estimate writer of the estimates business. MakeESDen writes record SRec
// of the model in Mode "ADD", "CR" or "DEL" inside the caller's transaction
// and gives it its EST_SEQ and number; UpdateWKES rewrites the work-table
// copy of an imported estimate (REAL_EST_SEQ, EST_SEQ, IS_DATA_UPDATE,
// ERROR_NO). Both raise on a database error.
struct TEstmWriterHooks {
    std::function<void(TDMQBPRMSLIP* Model, TSlip_Rec& SRec, const QString& Mode)> MakeESDen;
    std::function<void(const TSlip_Rec& SRec)> UpdateWKES;
};

// The slip documents: the delivery note of one stored slip (TFMMCNOHIN
// Execute_Denpyo) and the receipts of stored slips (TFMQBMCRYOSHU
// Execute_DENPYO); Owner is the model.
// The stock-movement posting as the program may install it: one function
// per operation, each answering whether it committed. Op is "RN", "CR",
// "DL", "ReadRN", "ReadCR", "ReadChangeRN" or "ReadMukoRN". Without one the
// calls create TDMQBRNSLIPNS themselves.
using TNyuSyuPoster = std::function<bool(TDMQBPRMSLIP* Model, const QString& Op)>;

struct TSlipPrintHooks {
    std::function<void(TDMQBPRMSLIP* Owner, const QString& ID)> PrintDLV;
    std::function<void(TDMQBPRMSLIP* Owner, const QStringList& IDList)> PrintRCT;
};

class TDMQBPRMSLIP_Store {
public:
    explicit TDMQBPRMSLIP_Store(TDMQBPRMSLIP* Model) : DMQBPRMSLIP(Model) {}

    // ==== Sales, purchase, receipt and payment slips (posting frame)
    bool Call_SlipRN();
    bool Call_SlipCR();
    bool Call_SlipDL();
    bool Call_PastRN();
    // Inside the invoice run's transaction: no log entry; a database error
    // reaches the caller, whose transaction it is.
    void Call_BilRN();
    // ==== Stock movement slips
    bool Call_NyuSyuRN();
    bool Call_NyuSyuCR();
    bool Call_NyuSyuDL();
    // ==== Slips read in from a peer PC
    bool Call_ReadSlipRN();
    bool Call_ReadSlipCR();
    bool Call_ReadSlipMukoRN();
    bool Call_ReadNyuSyuRN();
    bool Call_ReadNyuSyuCR();
    bool Call_ReadNyuSyuChangeRN();
    bool Call_ReadNyuSyuMukoRN();

    // ==== Estimates (record 0 of the slip list)
    bool Call_EstmRN();
    bool Call_EstmCR();
    bool Call_EstmDL();
    bool Call_ReadEstmRN();

    // Kbn: "NEW", "CR" or "DL": the preparation alone, nothing stored.
    void SetSlipInfo_PUB(const QString& Kbn);

    // ==== Printing the slips just stored
    // APattern: 0 nothing, 1 delivery note, 2 receipt, 3 both.
    void Call_Print(int APattern);
    void Call_PrintDLV(const QString& ID);
    void Call_PrintRCT(TStringList* IDList);
    void Call_PrintRCT2(const QString& ID);

    // ==== Services installed by the program (empty: not available)
    static TEstmWriterHooks SetEstmWriter(TEstmWriterHooks Hooks);
    static void SetPrintHooks(TSlipPrintHooks Hooks);
    // The hooks installed so far (to add one without dropping the others).
    static TSlipPrintHooks PrintHooks();
    static void SetNyuSyuPoster(TNyuSyuPoster Poster);

private:
    TDMQBPRMSLIP* DMQBPRMSLIP;
    // Kbn: preparation ("NEW", "CR", "DL", "PAST"; empty: none); Post: the
    // posting call; Read: the slips come from a peer PC.
    bool RunSlipStore(const QString& Kbn, bool Read, const std::function<bool()>& Post);
    // Op: the operation of the stock-movement posting module.
    // OpName: the same operation's name for an installed poster.
    bool RunNyuSyu(const QString& Kbn, bool Read, bool (TDMQBRNSLIPNS::*Op)(TDMQBPRMSLIP*), const char* OpName);
    // Mode: "ADD", "CR" or "DEL"; Read: an estimate read in (no log, work
    // table rewritten).
    bool RunEstmStore(const QString& Mode, bool Read);
};
