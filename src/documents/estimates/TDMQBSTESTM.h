#pragma once
// TDMQBSTESTM: the estimate data module. This unit carries the estimate
// writer: MakeESDen stores, replaces or removes one estimate (QB_ESDENPYO
// header, QB_ESMEISAI lines, the monthly estimate totals QB_ESTMAMNT and the
// numbering state), and UpdateWKES marks an estimate read from a peer PC as
// taken over in the work tables QB_WKESDEN / QB_WKESMEI.
//
// The search (Execute) lists stored estimates by the AP_ conditions in the
// query qryDen, within the logged-in user's access group.
//
// Both writers run inside the caller's transaction after the serialising lock row
// (the slip model's estimate store does both); they show nothing and catch
// nothing: a database error, or a correction or deletion of an estimate that
// no longer exists, raises so that the caller rolls everything back.
#include "core/QBMasterRecords.h"
#include "util/TDM_001.h"
#include "documents/estimates/QBEstmPrintRecs.h"
#include "platform/rtl/Currency.h"
#include "masters/QBSlipRecords.h"

#include <QString>
#include <QVariantList>

class TDMQBPRMSLIP;
class TFDConnection;
class TFDQuery;
class TField;

// The not-given amount of the search's amount range.
inline const Currency EstmNoGak = Currency(-10000000000000LL);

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

    // ---- printing ----
    // Prints the estimate of slip record 0 of LK_PRMSLIP: the cover sheet
    // first when the style in force (row 0) asks for one, then the
    // estimate, each on the fixed form or in its designed layout. RetKey:
    // 13 printed, 3 cancelled (a cancelled cover sheet prints nothing
    // further), 0 not printed.
    void PrtEstm(TDMQBPRMSLIP* LK_PRMSLIP, int IsHyosi = 1);
    Word RetKey = 0;
    // Prints a made-up sample estimate (IsHyosi: its cover sheet) in the
    // style row Est_Seq and layout row Layout_Seq (the style screen's
    // preview and the designer's test print pass the work rows -1); stored
    // estimates are never touched. Always 13; RetKey tells what happened.
    Word TestPrint(bool IsHyosi, int Est_Seq, int Layout_Seq);

    // ---- print state ----
    using TEsStyle_Rec = estm::TEsStyle_Rec;
    using TJisha_Rec = estm::TJisha_Rec;
    using TBank_Rec = estm::TBank_Rec;
    TSlip_Rec Slip_Rec{};
    TTKRIREKI_Rec Cstm_Rec{};
    TJisha_Rec Jisha_Rec{};
    TBank_Rec Bank_Rec{};
    TEsStyle_Rec Style_Rec{};
    // The layout in use is one of the maker's fixed forms.
    bool IS_VRM_FORM = false;
    // Print the layout's background form (its IS_PRT_OVERLAY_SOFU).
    int IS_PRT_OVERLAY = 0;
    // Reads style row Est_Seq into Style_Rec and Jisha_Rec (own company with
    // the control row's e-mail and web address) and the accounts of
    // Slip_Rec's customer into Bank_Rec. A missing row gives empty texts,
    // zeros and false flags.
    void LoadStyle(int Est_Seq);
    // Reads IS_VRM_FORM and IS_PRT_OVERLAY of layout Layout_Seq; a layout
    // without a row counts as a designed layout (false flag, overlay 0).
    void LoadLayoutKind(int Layout_Seq);

    // ---- the search ----
    QString AP_St_Estm_No, AP_Ed_Estm_No;
    int AP_St_Inp_YMD = -1, AP_Ed_Inp_YMD = -1;
    int AP_St_Yotei_YMD = -1, AP_Ed_Yotei_YMD = -1;
    int AP_Cstm_CD = -1;
    QString AP_Cstm_NM;
    int AP_Tanto_CD = -1;
    Currency AP_St_Estm_Gak = EstmNoGak, AP_Ed_Estm_Gak = EstmNoGak;
    bool AP_IS_HYOJI_ZEN = true;
    int AP_Clss_CD = -1;
    int AP_Cstm_Cat = -1;
    QString AP_Goods_CD; // at most 16
    int AP_Goods_Gr = -1;
    int AP_Trade_Seq = 0;
    QString AP_PC_IP; // at most 15
    bool AP_IS_QBPC = false;
    QString AP_ORDER = QStringLiteral("DLV_YMD");
    bool AP_Is_Asc = true;
    // The listed estimates: EST_NO, EST_YMD, DLV_YMD, CSTM_NM, TANTO_NM,
    // EST_SEQ, EST_GOKEI_GAK, IS_TASSEI, BRANCH_NM, EST_KENMEI, TANTO_CD,
    // KND_INP_DLV_YMD, DLV_YMD_STR, KND_TEMPDATA.
    TFDQuery* qryDen = nullptr;
    // Runs the search by the AP_ conditions; qryDen is on its first row.
    // Database errors raise.
    void Execute();
    // The statement Execute runs (for the tests) and its values.
    QString SearchSql(QVariantList* Values = nullptr) const;
    // The text the list shows for a field of qryDen.
    static QString DenText(TField* Field);
    static QString DenText(const QString& FieldName, TFDQuery* Q);

private:
    QString FMode;
    TFDConnection* Connection() const;
    // Adds (Sign 1) or removes (Sign -1) one estimate of net amount Gak in
    // the totals row of the month of Ymd, record kind KndRec and key KeyCd.
    void PostAmount(int Ymd, int KndRec, int KeyCd, Currency Gak, int Sign);
    void PostTotals(int Ymd, int CstmCd, int TantoCd, Currency Gak, int Sign);
    void InsertHeader(const QString& Table, const TSlip_Rec& S, bool Work);
    void InsertLines(const QString& Table, const TSlip_Rec& S, bool Work);
    // Current and Kind: the control row's EST_NO and KND_EST_SLIPNO as
    // stored now.
    void UpdateNumbering(const TSlip_Rec& S, int NewSeq, const QString& Current, int Kind);
};

// Whether a number counts as a six-digit estimate number (six half-width
// digits 0-9).
bool EstmIsSixDigitNo(const QString& No);
