#pragma once
// TDMQBSTESTM: the estimate data module. This unit carries the estimate
// writer: MakeESDen stores, replaces or removes one estimate (QB_ESDENPYO
// header, QB_ESMEISAI lines, the monthly estimate totals QB_ESTMAMNT and the
// numbering state), and UpdateWKES marks an estimate read from a peer PC as
// taken over in the work tables QB_WKESDEN / QB_WKESMEI.
//
// Both run inside the caller's transaction after the serialising lock row
// (the slip model's estimate store does both); they show nothing and catch
// nothing: a database error, or a correction or deletion of an estimate that
// no longer exists, raises so that the caller rolls everything back.
#include "core/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "slips/QBSlipRecords.h"

#include <QString>

class TDMQBPRMSLIP;
class TFDConnection;

class TDMQBSTESTM : public TDM_001 {
public:
    explicit TDMQBSTESTM(TComponent* AOwner = nullptr);
    ~TDMQBSTESTM() override;

    // LK_Mode "ADD", "CR" or "DEL"; any other text writes nothing.
    // LK_PRMSLIP is used only to draw an estimate number.
    void MakeESDen(TDMQBPRMSLIP* LK_PRMSLIP, TSlip_Rec& LK_Denpyo, const QString& LK_Mode);
    void UpdateWKES(const TSlip_Rec& LK_Denpyo);

    // The mode of the current MakeESDen call.
    const QString& Mode() const { return FMode; }

    // Installs MakeESDen and UpdateWKES as the slip model's estimate writer.
    static void InstallEstmWriter();

private:
    QString FMode;
    TFDConnection* Connection() const;
    // Adds (Sign 1) or removes (Sign -1) one estimate of net amount Gak in
    // the totals row of the month of Ymd, record kind KndRec and key KeyCd.
    void PostAmount(int Ymd, int KndRec, int KeyCd, Currency Gak, int Sign);
    void PostTotals(int Ymd, int CstmCd, int TantoCd, Currency Gak, int Sign);
    void InsertHeader(const QString& Table, const TSlip_Rec& S, bool Work);
    void InsertLines(const QString& Table, const TSlip_Rec& S, bool Work);
    void UpdateNumbering(const TSlip_Rec& S, int NewSeq);
};

// Whether a number counts as a six-digit estimate number (six half-width
// digits 0-9).
bool EstmIsSixDigitNo(const QString& No);
