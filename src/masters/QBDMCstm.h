#pragma once
// TDMQBRcCstm: the data module each customer or supplier maintenance screen
// makes for itself (owner: the screen; kept in its DMRCCstm). New-record
// defaults, the notes update, the collection and payment ratio check, the
// duplicate-name check, the staff and region look-ups, the corporate-number
// check and the exchange with the corporate-number search program.
// The customer and supplier forms of an operation behave alike.
#include "util/TDM_001.h"
#include "masters/QBCstmRecords.h"

#include <functional>

class TFDQuery;
class TObj_List;

class TDMQBRcCstm : public TDM_001 {
public:
    explicit TDMQBRcCstm(TComponent* AOwner = nullptr);
    ~TDMQBRcCstm() override;

    TFDQuery* qryCmn = nullptr;
    TFDQuery* qryUpdText = nullptr;
    // Set by the host screen; the tab pages change nothing in IsDsp.
    TMode_RcCstm iMode = IsNew;

    // The record cleared and given the defaults of a new partner (customer:
    // also the standard invoice style's three own bank accounts).
    void MakeInitCstmRec(TLK_TokuRec& Rec);
    void MakeInitCstmRec2(TLK_SiireRec& Rec);

    // Writes the notes lines, joined, to CSTM_TEXT of the record's row,
    // inside the caller's transaction.
    void UpdateCstmText(const TQB_Toku_Rec& Rec);
    void UpdateCstmText2(const TQB_Siire_Rec& Rec);

    // LK_KND: the share just entered as LK_RIT (whole percent): 1 cash,
    // 2 deposit, 3 automatic. LK_RCV_RIT / LK_PAY_RIT: what is left for
    // bills (whole percent) - 100 minus LK_RIT minus the other two stored
    // shares, each cut to whole percent. False (and 0) when that is
    // negative; another kind gives True and 0.
    bool CheckWariai(int LK_Mode, int LK_KND, int LK_RIT, const TLK_TokuRec& FRec, int& LK_RCV_RIT);
    bool CheckWariai2(int LK_Mode, int LK_KND, int LK_RIT, const TLK_SiireRec& FRec, int& LK_PAY_RIT);

    // True when another partner of the side has exactly this name and
    // branch name; iCode in: a code to leave out; out: the other's code, 0.
    bool ExistToriName(const QString& sName, const QString& sEigyo, int& iCode);
    bool ExistToriName2(const QString& sName, const QString& sEigyo, int& iCode);

    // Staff code: sTNM / sBNM get " " + staff name and " " + department, or
    // are cleared. 999999 (none) is False without a read. DoCheckLinkCD:
    // within the login user's access group, else the group of all.
    bool ExistTanCode(int iCode, QString& sTNM, QString& sBNM, bool DoCheckLinkCD);
    // Region code: sNM gets " " + region name or is cleared; 999 is False
    // without a read.
    bool ExistTiikiCode(int iCode, QString& sNM, bool DoCheckLinkCD);

    // True for a valid corporate number; else an error box was shown (1029
    // not 13 characters, 1030 wrong check digit).
    bool CheckCorporateNo(const QString& ACorporateNo);

    // The exchange with the corporate-number search program, AEXECUTE_MODE
    // "S1" (by number) or "S2" (by name and address). False when the
    // program did not run or ended abnormally (record unchanged); True
    // otherwise, the record taken over from the first result for this
    // partner.
    bool SetCorporateInfo_Toku(TLK_TokuRec& Rec, const QString& AEXECUTE_MODE, bool AIsCanOutput);
    bool SetCorporateInfo_Sire(TLK_SiireRec& Rec, const QString& AEXECUTE_MODE, bool AIsCanOutput);

    // InputCorporateInfo.csv of APath for one partner. True once written.
    bool WriteInputCoporateInfoCsv(const TINPUT_CORPORATENO_Rec& AInputRec, const QString& APath,
                                   const QString& AExecuteMode);
    // OutputCorporateInfo.csv of APath into AList (TOUTPUT_CORPORATENO_Rec);
    // empty when the file is missing. Raises EConvertError for a line of
    // fewer than eight fields or a code or flag that is not an integer.
    void ReadOutputCoporateInfoCsv(const QString& APath, TObj_List* AList);

    // The work folder of one exchange; by default a fresh folder below
    // GetTempFolder, removed after the exchange. Tests replace it.
    std::function<QString()> OnMakeWorkFolder;
    // The reading of a name in half-width katakana (the input method's
    // converter by default).
    std::function<QString(const QString&)> OnGetFurigana;

private:
    template <class TRec>
    bool SetCorporateInfo(TRec& Rec, int Code, const QString& Mode, bool CanOutput);
};
