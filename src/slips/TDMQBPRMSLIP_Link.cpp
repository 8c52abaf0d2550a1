// TDMQBPRMSLIP: the accounting-link checks (is a slip handed to the
// accounting product, may its date still be used there) and the staleness
// checks that guard corrections and deletions against changes another
// workstation made since the slip was read.
#include "slips/TDMQBPRMSLIP.h"

#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"

namespace {

// The accounting link's switch of each slip kind in the control row; other
// kinds (stock movements, estimates) are never handed on.
const char* SlipLinkKindSwitch(int Kind)
{
    switch (Kind) {
    case 1: return "KND_UR_CAS_SLIP";
    case 2: return "KND_UR_URK_SLIP";
    case 4: return "KND_UR_RCV_SLIP";
    case 5: return "KND_SI_CAS_SLIP";
    case 6: return "KND_SI_KAK_SLIP";
    case 8: return "KND_SI_PAY_SLIP";
    default: return nullptr;
    }
}

// Closes the work query whatever way the check ends.
struct SlipLinkCloser {
    TFDQuery* Q;
    ~SlipLinkCloser()
    {
        if (Q)
            Q->Close();
    }
};

// Restores NoDispMessage after a silent check.
struct SlipLinkQuiet {
    bool& Flag;
    bool Saved;
    explicit SlipLinkQuiet(bool& F) : Flag(F), Saved(F) { Flag = true; }
    ~SlipLinkQuiet() { Flag = Saved; }
};

void SlipLinkStaleMessage()
{
    InfoMessage(QStringLiteral("この伝票はすでに訂正／削除されています。"), {dbkOk}, dbkOk);
}

} // namespace

bool TDMQBPRMSLIP::CheckKWConvert(const TSlip_Rec& SRec)
{
    const int start = CtrlInteger(QStringLiteral("RENDO_START_YMD"));
    if (start <= 0 || SRec.TRD_YMD < start)
        return false;
    const char* column = SlipLinkKindSwitch(SRec.KND_DENPYO_INP);
    if (!column)
        return false;
    return CtrlInteger(QString::fromLatin1(column)) != 0;
}

bool TDMQBPRMSLIP::CheckKWDate(const TSlip_Rec& SRec)
{
    if (!CheckKWConvert(SRec) || CtrlInteger(QStringLiteral("KND_RENDO")) != 1)
        return true;
    bool result = true;
    if (SRec.TRD_YMD < TLK_EXEINFO.KwStInpYmd) {
        if (!NoDispMessage)
            ErrorMessage(QStringLiteral("当伝票日付は既に「ＫＷ２」では入力できません。"), {dbkOk}, dbkOk, 335);
        result = false;
    }
    // Receipts and payments converted at once: a date after the accounting
    // product's input end would have no period to go to. An input end of 0
    // is no date (the link record was not read) and refuses nothing.
    const int kind = SRec.KND_DENPYO_INP;
    if ((kind == 4 || kind == 8) && KwNowConvert && TLK_EXEINFO.KwEdInpYmd > 0 &&
        SRec.TRD_YMD > TLK_EXEINFO.KwEdInpYmd) {
        if (!NoDispMessage)
            ErrorMessage(QStringLiteral("将来の日付は入力できません。"), {dbkOk}, dbkOk, 336);
        result = false;
    }
    return result;
}

bool TDMQBPRMSLIP::CheckKWDateForBillPrtYmd(const TSlip_Rec& SlipRec, int BilPrtYmd)
{
    // A plain copy is enough: only the date changes and no list is touched.
    TSlip_Rec rec = SlipRec;
    rec.TRD_YMD = BilPrtYmd;
    // Silent, and the caller's setting comes back afterwards (a storing run
    // that suppresses messages keeps suppressing them).
    SlipLinkQuiet quiet(NoDispMessage);
    return CheckKWDate(rec);
}

bool TDMQBPRMSLIP::CheckUpdDel(const TSlip_Rec& SRec)
{
    const bool si = SRec.KND_DENPYO_INP > 4;
    bool same = false;
    {
        SlipLinkCloser closer{qryWork};
        qryWork->Close();
        qryWork->SQL->Text = si ? QStringLiteral(
                                      "SELECT DENPYO_SEQ, IS_MUKO, KND_UPD_DEL, KND_KW_CNV, KND_PRT_DLV, KND_PRT_RCT, "
                                      "BIL_PRT_YMD, MOTO_SEQ FROM QB_SIDENPYO WHERE DENPYO_ID = :PRM_ID")
                                : QStringLiteral(
                                      "SELECT DENPYO_SEQ, IS_MUKO, KND_UPD_DEL, KND_KW_CNV, KND_PRT_DLV, KND_PRT_RCT, "
                                      "BIL_PRT_YMD, MOTO_SEQ FROM QB_URDENPYO WHERE DENPYO_ID = :PRM_ID");
        qryWork->ParamByName(QStringLiteral("PRM_ID"))->AsString = FixedToStr(SRec.DENPYO_ID);
        qryWork->Open();
        auto col = [&](const char* name) { return static_cast<int>(qryWork->FieldByName(QString::fromLatin1(name))->AsInteger); };
        // No row at all: deleted for good, never "unchanged".
        if (!qryWork->IsEmpty()) {
            const int updDel = col("KND_UPD_DEL");
            same = col("DENPYO_SEQ") == SRec.DENPYO_SEQ && col("IS_MUKO") == 0 && updDel != 2 && updDel != 4 &&
                   col("KND_KW_CNV") == SRec.KND_KW_CNV && (SRec.KND_PRT_DLV == 1 || col("KND_PRT_DLV") != 1) &&
                   (SRec.KND_PRT_RCT == 1 || col("KND_PRT_RCT") != 1) && col("BIL_PRT_YMD") == SRec.BIL_PRT_YMD &&
                   col("MOTO_SEQ") == SRec.MOTO_SEQ;
        }
    }
    // Edition 4: the bills must still stand as read - not settled, passed on
    // or changed by another workstation.
    if (same && TLK_EXEINFO.Edition == 4 && SRec.Tegata_List) {
        SlipLinkCloser closer{qryGettegata};
        for (int i = 0; same && i < SRec.Tegata_List->Count(); ++i) {
            TTegata_Rec bill;
            SRec.Tegata_List->ItemByIndex(i, bill);
            qryGettegata->Close();
            qryGettegata->ParamByName(QStringLiteral("PDRFT_SEQ"))->AsInteger = bill.DRFT_SEQ;
            qryGettegata->ParamByName(QStringLiteral("PKND_STL"))->AsInteger = bill.KND_STL;
            qryGettegata->ParamByName(QStringLiteral("PKND_DRW"))->AsInteger = bill.KND_DRW;
            qryGettegata->ParamByName(QStringLiteral("PDRFT_AMNT"))->AsCurrency = bill.DRFT_AMNT;
            qryGettegata->Open();
            same = !qryGettegata->IsEmpty();
        }
    }
    if (!same)
        SlipLinkStaleMessage();
    return same;
}

bool TDMQBPRMSLIP::CheckUpdDelNS(const TSlip_Rec& SRec)
{
    bool same = false;
    {
        SlipLinkCloser closer{qryWork};
        qryWork->Close();
        qryWork->SQL->Text =
            QStringLiteral("SELECT DENPYO_SEQ, IS_MUKO FROM QB_NSDENPYO WHERE DENPYO_ID = :PRM_ID");
        qryWork->ParamByName(QStringLiteral("PRM_ID"))->AsString = FixedToStr(SRec.DENPYO_ID);
        qryWork->Open();
        if (!qryWork->IsEmpty())
            same = static_cast<int>(qryWork->FieldByName(QStringLiteral("DENPYO_SEQ"))->AsInteger) == SRec.DENPYO_SEQ &&
                   static_cast<int>(qryWork->FieldByName(QStringLiteral("IS_MUKO"))->AsInteger) == 0;
    }
    if (!same)
        SlipLinkStaleMessage();
    return same;
}
