// The invoice engine: the history rows (reading and writing), customer
// locks, the date guards and the issue of a run.
#include "documents/invoices/QBDMSEIKYU.h"

#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/TDMQBSTFURIKOMI.h"
#include "documents/invoices/QBDMSEIKYU_Util.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssAppDate.h"

#include <memory>

using namespace seikyu;

namespace {

// Print settings stored with the invoice and read back with it: the same
// columns in QB_BLSTYLE and QB_BLRIREKI.
struct TFlagCol {
    // The name serves both directions: as the field name when reading and as the map key when
    // writing, so it must match the insert's parameter name in upper case.
    const char* Column;
    // A member pointer of this type accepts int fields only; texts go through TTextCol.
    int TBilList_Rec::*Field;
};
// One entry here makes a setting both loaded by ReadHistoryRow and stored by HistoryColumns. A
// column that is no parameter of the insert is left out of the stored row without an error.
const TFlagCol kFlagCols[] = {
    {"IS_PRT_JISYA_WITH_OVL", &TBilList_Rec::IS_PRT_JISYA_WITH_OVL},
    {"IS_PRT_JISYA_ADDRESS", &TBilList_Rec::iIsPrt_Address},
    {"IS_PRT_JISYA_DAIHYO_NM", &TBilList_Rec::iIsPrt_DaihyoNM},
    {"IS_PRT_KOUZA", &TBilList_Rec::iIsPrt_Koza},
    {"IS_PRT_TANTO", &TBilList_Rec::iIsPrt_Tanto},
    {"IS_PRT_PHONENO", &TBilList_Rec::iIsPrt_TelNo},
    {"IS_PRT_TRADE_NM", &TBilList_Rec::iIsPrt_TradeNM},
    {"IS_PRT_GOODS_CD", &TBilList_Rec::iIsPrt_GoodsCD},
    {"IS_PRT_RCV_NE", &TBilList_Rec::iIsPrt_RcvNeb},
    {"IS_PRT_RCV_DETAIL", &TBilList_Rec::iIsPrt_RcvDetail},
    {"IS_PRT_RCV_MINUS", &TBilList_Rec::iIsPrt_RcvMinus},
    {"IS_PRT_MAISU", &TBilList_Rec::iIsPrt_Maisu},
    {"IS_PRT_MEISAI_CMTX", &TBilList_Rec::iIsPrt_MeisaiCmtx},
    {"IS_PRT_KOTOKUI_KEI", &TBilList_Rec::iIsPrt_KotokuiKei},
    {"IS_PRT_CMTX_BETU", &TBilList_Rec::iIsPrt_CmtxBetu},
    {"IS_PRT_BIL_TERM", &TBilList_Rec::iIsPrt_Bil_Term},
    {"IS_PRT_MEISAI_OTLN", &TBilList_Rec::iIsPrt_MeisaiOtln},
    {"IS_PRT_SET_GOODS", &TBilList_Rec::iIsPrt_SetGoods},
    {"IS_PRT_SHOHYO", &TBilList_Rec::iIsPrt_Shohyo},
    {"IS_PRT_UTI_SOTO", &TBilList_Rec::iIsPrt_UtiSoto},
    {"IS_PRT_TANTO_INKAN", &TBilList_Rec::iIsPrt_TantoInkan},
    {"IS_PRT_UNIT", &TBilList_Rec::iIsPrt_Unit},
    {"IS_PRT_POST_MARK", &TBilList_Rec::iIsPrt_PostMark},
    {"IS_PRT_SLIP_NO", &TBilList_Rec::iIsPrt_SlipNo},
    {"IS_PRT_ZERO", &TBilList_Rec::iIsPrt_Zero},
    {"IS_ZERO_SUP", &TBilList_Rec::iIs_ZeroSup},
    {"IS_KOTOKUI_KAIPAGE", &TBilList_Rec::iIs_Kotokui_KaiPage},
    {"KND_PRT_DENPYO_KEI", &TBilList_Rec::iKndPrt_DenpyoKei},
    {"KND_BIL_STYLE", &TBilList_Rec::iKnd_Bil_Style},
    {"KND_GOODS_NM_POS", &TBilList_Rec::KND_GOODS_NM_POS},
    {"TRD_GR_SEQ", &TBilList_Rec::TRD_GR_SEQ},
    {"KAGAMI_FONT_SIZE", &TBilList_Rec::iKagami_FontSize},
    {"MEISAI_OTLN_FONT_SIZE", &TBilList_Rec::iMeisaiOtln_FontSize},
    {"OTH_FONT_SIZE", &TBilList_Rec::iOth_FontSize},
    {"NUM_FONT_SIZE", &TBilList_Rec::iNum_FontSize},
    {"GOODS_CD_KETA", &TBilList_Rec::iGoodsCD_Keta},
    {"UR_SU_KETA", &TBilList_Rec::iSu_Keta},
    {"UR_PRC_KETA", &TBilList_Rec::iPrc_Keta},
    {"BANK_SEQ1", &TBilList_Rec::iBank1},
    {"BANK_SEQ2", &TBilList_Rec::iBank2},
    {"BANK_SEQ3", &TBilList_Rec::iBank3},
    {"BANK_HIST_SEQ1", &TBilList_Rec::BANK_HIST_SEQ1},
    {"BANK_HIST_SEQ2", &TBilList_Rec::BANK_HIST_SEQ2},
    {"BANK_HIST_SEQ3", &TBilList_Rec::BANK_HIST_SEQ3},
    {"TANTO_CD", &TBilList_Rec::iTantoCD},
    {"KND_KEISHO", &TBilList_Rec::iKnd_Keisho},
};

// Texts stored with the invoice: column, field, width.
struct TTextCol {
    const char* Column;
    // A function instead of a member pointer, because arrays of different lengths have different
    // member pointer types and could not share one table.
    char16_t* (*Field)(TBilList_Rec&);
    // The width handed to StrToFixedBuf and FixedToStr; it must not exceed the length of the array
    // behind Field.
    int Len;
};
// The lambda captures nothing, so it converts to the plain function pointer that Field needs.
#define QB_TEXTCOL(col, fld, len) {col, [](TBilList_Rec& R) -> char16_t* { return R.fld; }, len}
// These texts are read from style and history rows alike, while the customer texts below are read
// from history rows only.
const TTextCol kTextCols[] = {
    QB_TEXTCOL("JISYA_NM1", sShogo1, 60),
    QB_TEXTCOL("JISYA_NM2", sShogo2, 60),
    QB_TEXTCOL("JISYA_DAIHYO_POST_NM", sDaihyoPostNM, 20),
    QB_TEXTCOL("JISYA_DAIHYO_NM", sDaihyoNM, 24),
    QB_TEXTCOL("JISYA_POSTNO", sJisPostCD, 10),
    QB_TEXTCOL("JISYA_ADDRESS1", sJisAddress1, 40),
    QB_TEXTCOL("JISYA_ADDRESS2", sJisAddress2, 40),
    QB_TEXTCOL("JISYA_PHONENO", sJisTelNo, 20),
    QB_TEXTCOL("JISYA_FAXNO", sJisFAXNo, 20),
    QB_TEXTCOL("KAGAMI_MSG", sKagami_Msg, 90),
    QB_TEXTCOL("BIL_MSG", sBil_Msg, 90),
    QB_TEXTCOL("DSP_NM_URI", DSP_NM_URI, 12),
    QB_TEXTCOL("DSP_NM_NYU", DSP_NM_NYU, 12),
    QB_TEXTCOL("SOTO_CMTX_TITLE", sSotoCmtx_Title, 28),
    QB_TEXTCOL("UTI_CMTX_TITLE", sUtiCmtx_Title, 28),
    QB_TEXTCOL("KAGAMI_TITLE", sKAGAMI_Title, 50),
    QB_TEXTCOL("DLV_YMD_TITLE", sDlvYMD_Title, 20),
    QB_TEXTCOL("GOODS_NM_TITLE", sGoodsNM_Title, 20),
    QB_TEXTCOL("MEISAI_OKAIAGE_TITLE", sOkaiage_Title, 20),
    QB_TEXTCOL("FURIKOMI_MSG", sFurikomiMsg, 46),
    QB_TEXTCOL("BIL_FONT", sBil_Font, 32),
};
// Customer texts of a history row.
const TTextCol kCstmCols[] = {
    QB_TEXTCOL("CSTM_NM", sBilCstmNM, 32),
    QB_TEXTCOL("POSTNO", sPostCD, 10),
    QB_TEXTCOL("ADDRESS1", sAddress1, 40),
    QB_TEXTCOL("ADDRESS2", sAddress2, 40),
    QB_TEXTCOL("ADDRESS3", sAddress3, 40),
    QB_TEXTCOL("BRANCH_NM", sBranchNM, 32),
    QB_TEXTCOL("PHONENO", sTelNo, 20),
    QB_TEXTCOL("TANTO_NM", sTantoNM, 24),
    QB_TEXTCOL("JISYA_URL", JISYA_URL, 128),
    QB_TEXTCOL("JISYA_EMAIL", JISYA_EMAIL, 128),
};
#undef QB_TEXTCOL

// Under these menus Lock_BilCstm_ALL takes no locks and reports success.
const QStringList kSkipMenus = {QStringLiteral("A4_2"), QStringLiteral("A4_4"), QStringLiteral("A4_5"),
                                QStringLiteral("G4_1"), QStringLiteral("G4_2")};

} // namespace

// ---- history and style rows ------------------------------------------------------

void TDMQBDMSEIKYU::ReadHistoryRow(TFDQuery* Q, TBilList_Rec& R, bool IsStyle)
{
    // Only a style starts from an empty record. A history row overwrites R field by field, so
    // whatever is not read below keeps its earlier value.
    if (IsStyle) {
        R = TBilList_Rec();
        // Every invoice made from a style (new invoices, the advance run,
        // the style's test print) prints its totals by tax rate, as the
        // history row of its issue records.
        R.iIsPrt_CmtxBetuGoukei = 1;
    }
    R.iBilSeqNo = ColInt(Q, "BIL_SEQ");
    R.iBilDateNew = ColInt(Q, "BIL_PRT_YMD");
    R.iBilCstmCD = ColInt(Q, "BIL_CSTM_CD");
    R.iBilStartYMD = ColInt(Q, "ST_BIL_PRT_YMD");
    R.iIsCanCancel = ColInt(Q, "IS_CAN_CANCEL");
    // The previous invoice date is the day before this one's start: 20240401 gives 20240331. A
    // start of 0 means there was none, and stays 0.
    R.iBilDateOld = R.iBilStartYMD < 1 ? 0 : AddDaysYmd(R.iBilStartYMD, -1);
    R.iMinYMD = ColInt(Q, "ST_DENPYO_YMD");
    R.iMaxYMD = ColInt(Q, "ED_DENPYO_YMD");
    R.cBilGakOld = ColGak(Q, "BIL_LAST_PRT_GAK");
    R.cRcvGak = ColGak(Q, "RCV_GAK");
    R.cRcvNebGak = ColGak(Q, "RCV_NE_GAK");
    R.cCmtxGakUti = ColGak(Q, "UTI_CMTX_GAK");
    R.cBilGakNew = ColGak(Q, "BIL_NOW_PRT_GAK");
    R.iDlv_Page = ColInt(Q, "BIL_PAGE");
    R.cUrGak1 = ColGak(Q, "UR_GAK1");
    R.cUrGak2 = ColGak(Q, "UR_GAK2");
    R.cUrGak3 = ColGak(Q, "UR_GAK3");
    R.cUrNmGak1 = ColGak(Q, "URNM_GAK1");
    R.cUrNmGak2 = ColGak(Q, "URNM_GAK2");
    R.cUrNmGak3 = ColGak(Q, "URNM_GAK3");
    // The totals are added up from the three rate groups instead of being read from a column.
    R.cUrGak = R.cUrGak1 + R.cUrGak2 + R.cUrGak3;
    R.cUrNmGak = R.cUrNmGak1 + R.cUrNmGak2 + R.cUrNmGak3;
    R.cCmtxGakSoto1 = ColGak(Q, "SOTO_CMTX_GAK1");
    R.cCmtxGakSoto2 = ColGak(Q, "SOTO_CMTX_GAK2");
    R.cCmtxGakSoto3 = ColGak(Q, "SOTO_CMTX_GAK3");
    R.cCmtxGakUti1 = ColGak(Q, "UTI_CMTX_GAK1");
    R.cCmtxGakUti2 = ColGak(Q, "UTI_CMTX_GAK2");
    R.cCmtxGakUti3 = ColGak(Q, "UTI_CMTX_GAK3");
    // The flags must be loaded before the three assignments below, which use them to pick the
    // field that CMTX_GAKn overwrites. With IS_UTIZEI1 = 1 and CMTX_GAK1 = 100, cCmtxGakUti1
    // becomes 100 and cCmtxGakSoto1 keeps what SOTO_CMTX_GAK1 gave.
    R.iIs_Utizei1 = ColInt(Q, "IS_UTIZEI1");
    R.iIs_Utizei2 = ColInt(Q, "IS_UTIZEI2");
    R.iIs_Utizei3 = ColInt(Q, "IS_UTIZEI3");
    (R.iIs_Utizei1 == 1 ? R.cCmtxGakUti1 : R.cCmtxGakSoto1) = ColGak(Q, "CMTX_GAK1");
    (R.iIs_Utizei2 == 1 ? R.cCmtxGakUti2 : R.cCmtxGakSoto2) = ColGak(Q, "CMTX_GAK2");
    (R.iIs_Utizei3 == 1 ? R.cCmtxGakUti3 : R.cCmtxGakSoto3) = ColGak(Q, "CMTX_GAK3");
    // Summed only now, since the assignments above may have replaced any of the three parts.
    R.cCmtxGakSoto = R.cCmtxGakSoto1 + R.cCmtxGakSoto2 + R.cCmtxGakSoto3;
    R.iKndCmtx1 = ColInt(Q, "KND_CMTX1");
    R.iKndCmtx2 = ColInt(Q, "KND_CMTX2");
    R.iKndCmtx3 = ColInt(Q, "KND_CMTX3");
    R.iCmtxRit1 = ColInt(Q, "CMTX_RIT1");
    R.iCmtxRit2 = ColInt(Q, "CMTX_RIT2");
    R.iCmtxRit3 = ColInt(Q, "CMTX_RIT3");
    R.iIs_Seikyuji_Ari = ColInt(Q, "IS_SEIKYUJI_ARI");
    SetT(R.sCmtxRit_Msg, ColStr(Q, "CMTX_RIT_MSG"));
    // For a plain list the amounts suffice. Print settings, texts, banks and layout are loaded
    // only for a style or while bInspect is set, so elsewhere those fields must not be taken as
    // read from the row.
    if (!(IsStyle || bInspect))
        return;
    for (const TFlagCol& F : kFlagCols)
        R.*(F.Field) = ColInt(Q, F.Column);
    for (const TTextCol& F : kTextCols)
        StrToFixedBuf(F.Field(R), F.Len, ColStr(Q, F.Column));
    if (!IsStyle)
        for (const TTextCol& F : kCstmCols)
            StrToFixedBuf(F.Field(R), F.Len, ColStr(Q, F.Column));
    R.iIsPrt_Bil_Sofu = ColInt(Q, "IS_PRT_BIL_SOFU");
    R.iIsPrt_Bil_Hikae = ColInt(Q, "IS_PRT_BIL_HIKAE");
    // A reprint shows the totals as the invoice printed them: rows issued
    // before the totals by rate keep their single total.
    if (!IsStyle)
        R.iIsPrt_CmtxBetuGoukei = ColInt(Q, "IS_PRT_CMTX_BETU_GOUKEI");
    char16_t* nm[3] = {R.sBankNM1, R.sBankNM2, R.sBankNM3};
    char16_t* yk[3] = {R.sYokinNM1, R.sYokinNM2, R.sYokinNM3};
    char16_t* no[3] = {R.sKozaNo1, R.sKozaNo2, R.sKozaNo3};
    char16_t* kn[3] = {R.UKETORI_KANA1, R.UKETORI_KANA2, R.UKETORI_KANA3};
    for (int k = 0; k < 3; ++k) {
        // The digit completes the column names, BANK_NM1 to BANK_NM3 for instance. The joined name
        // is a temporary that lives until the end of its call, so its constData pointer must not
        // be kept.
        const QByteArray n = QByteArray::number(k + 1);
        StrToFixedBuf(nm[k], 42, ColStr(Q, ("BANK_NM" + n).constData()));
        StrToFixedBuf(no[k], 15, ColStr(Q, ("KOUZA_NO" + n).constData()));
        StrToFixedBuf(kn[k], 40, ColStr(Q, ("UKETORI_KANA" + n).constData()));
        const int kind = ColInt(Q, ("KND_YOKIN" + n).constData());
        // A kind of 0, or a missing master module, leaves the account kind text empty.
        StrToFixedBuf(yk[k], 8, (DMQB_MASTER && kind != 0) ? DMQB_MASTER->KouzaNameSeikyu(kind) : QString());
    }
    R.LAYOUT_SEQ = ColInt(Q, "LAYOUT_SEQ");
    // A row without a layout takes the usual one, and this must be settled before the name is
    // looked up below.
    if (R.LAYOUT_SEQ == 0)
        R.LAYOUT_SEQ = USUAL_LAYOUT_SEQ;
    // When no layout in the list has this number, LAYOUT_NM keeps the value it had.
    for (int i = 0; i < LayoutList->Count(); ++i) {
        const auto* L = static_cast<const TLayoutRec*>(LayoutList->ItemPtr(i));
        if (L->LAYOUT_SEQ == R.LAYOUT_SEQ)
            SetT(R.LAYOUT_NM, FixedToStr(L->LAYOUT_NM));
    }
    R.RCV_YOTEI_YMD = ColInt(Q, "RCV_YOTEI_YMD");
}

// Builds the values of a new history row, keyed by upper-case column name. TR_SEQ is not among
// them: WriteHistory adds it, as drawing it may need the master module.
QVariantMap TDMQBDMSEIKYU::HistoryColumns(const TBilList_Rec& In) const
{
    // The text accessors take a non-const record, so they need a copy that may be changed.
    TBilList_Rec R = In;
    QVariantMap m;
    m.insert(QStringLiteral("BIL_SEQ"), R.iBilSeqNo);
    m.insert(QStringLiteral("BIL_PRT_YMD"), R.iBilDateNew);
    m.insert(QStringLiteral("BIL_CSTM_CD"), R.iBilCstmCD);
    m.insert(QStringLiteral("ST_BIL_PRT_YMD"), R.iBilStartYMD);
    m.insert(QStringLiteral("ST_DENPYO_YMD"), R.iMinYMD);
    m.insert(QStringLiteral("ED_DENPYO_YMD"), R.iMaxYMD);
    // A recorded invoice counts as printed; CanCancel accepts only rows with 0 here.
    m.insert(QStringLiteral("KND_NEED_PRT"), 0);
    m.insert(QStringLiteral("UPD_DATE"), DateToYmd(GetPcDate()));
    // TimeToHms already gives hhmmss00.
    m.insert(QStringLiteral("UPD_TIME"), TimeToHms(GetPcTime()));
    for (const TTextCol& F : kCstmCols)
        m.insert(QString::fromLatin1(F.Column), FixedToStr(F.Field(R), F.Len));
    for (const TTextCol& F : kTextCols)
        m.insert(QString::fromLatin1(F.Column), FixedToStr(F.Field(R), F.Len));
    for (const TFlagCol& F : kFlagCols)
        m.insert(QString::fromLatin1(F.Column), R.*(F.Field));
    m.insert(QStringLiteral("BIL_LAST_PRT_GAK"), GakValue(R.cBilGakOld));
    m.insert(QStringLiteral("RCV_GAK"), GakValue(R.cRcvGak));
    m.insert(QStringLiteral("RCV_NE_GAK"), GakValue(R.cRcvNebGak));
    m.insert(QStringLiteral("SOTO_CMTX_GAK"), GakValue(R.cCmtxGakSoto));
    m.insert(QStringLiteral("UTI_CMTX_GAK"), GakValue(R.cCmtxGakUti));
    m.insert(QStringLiteral("BIL_NOW_PRT_GAK"), GakValue(R.cBilGakNew));
    m.insert(QStringLiteral("BIL_PAGE"), R.iDlv_Page);
    const Currency ur[3] = {R.cUrGak1, R.cUrGak2, R.cUrGak3};
    const Currency nm[3] = {R.cUrNmGak1, R.cUrNmGak2, R.cUrNmGak3};
    const Currency so[3] = {R.cCmtxGakSoto1, R.cCmtxGakSoto2, R.cCmtxGakSoto3};
    const Currency ut[3] = {R.cCmtxGakUti1, R.cCmtxGakUti2, R.cCmtxGakUti3};
    const int uz[3] = {R.iIs_Utizei1, R.iIs_Utizei2, R.iIs_Utizei3};
    const int kc[3] = {R.iKndCmtx1, R.iKndCmtx2, R.iKndCmtx3};
    const int rt[3] = {R.iCmtxRit1, R.iCmtxRit2, R.iCmtxRit3};
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        m.insert(QStringLiteral("UR_GAK") + n, GakValue(ur[k]));
        m.insert(QStringLiteral("URNM_GAK") + n, GakValue(nm[k]));
        // CMTX_GAKn repeats the amount its flag selects, the same choice ReadHistoryRow makes, so
        // a row reads back as it was written. With uz = 0, ut = 50 and so = 80 it stores 80.
        m.insert(QStringLiteral("CMTX_GAK") + n, GakValue(uz[k] == 1 ? ut[k] : so[k]));
        m.insert(QStringLiteral("SOTO_CMTX_GAK") + n, GakValue(so[k]));
        m.insert(QStringLiteral("UTI_CMTX_GAK") + n, GakValue(ut[k]));
        m.insert(QStringLiteral("KND_CMTX") + n, kc[k]);
        m.insert(QStringLiteral("IS_UTIZEI") + n, uz[k]);
        m.insert(QStringLiteral("CMTX_RIT") + n, rt[k]);
    }
    m.insert(QStringLiteral("LAYOUT_SEQ"), R.LAYOUT_SEQ);
    m.insert(QStringLiteral("IS_SEIKYUJI_ARI"), R.iIs_Seikyuji_Ari);
    // True for a nonzero amount, or for a zero amount when the invoice has trades and zero
    // invoices are to be printed. An amount of 0 without trades gives false, and the two enclosure
    // flags below are then stored as 0.
    const bool something = R.cBilGakNew != Currency() || (!R.bIsNoTrade && R.iIsPrt_Zero == 1);
    m.insert(QStringLiteral("IS_PRT_BIL_SOFU"), (IsPrtNow_Sofu && something) ? R.iIsPrt_Bil_Sofu : 0);
    m.insert(QStringLiteral("IS_PRT_BIL_HIKAE"), (IsPrtNow_Hikae && something) ? R.iIsPrt_Bil_Hikae : 0);
    m.insert(QStringLiteral("CMTX_RIT_MSG"), FixedToStr(R.sCmtxRit_Msg));
    m.insert(QStringLiteral("IS_CAN_CANCEL"), R.iIsCanCancel);
    // The new row becomes the latest one, so older rows of the same customer and date must have
    // lost this flag before the insert.
    m.insert(QStringLiteral("IS_LAST_BIL"), 1);
    m.insert(QStringLiteral("RCV_YOTEI_YMD"), R.RCV_YOTEI_YMD);
    // Stored as 1 whatever the record holds, so a later reprint of this row shows totals by rate.
    m.insert(QStringLiteral("IS_PRT_CMTX_BETU_GOUKEI"), 1);
    return m;
}

// Brings the entry up to date with the customer's latest history row. The result says only that
// the index was valid: true is also returned when no row matched.
bool TDMQBDMSEIKYU::CheckNeedPrt(int iIdx)
{
    TObj_List* L = WorkList();
    if (iIdx < 0 || iIdx >= L->Count())
        return false;
    CurrBilRec = L->Item<TBilList_Rec>(iIdx);
    auto Q = OpenQuery(QStringLiteral("SELECT BIL_PRT_YMD, KND_NEED_PRT FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :C AND "
                                      "IS_LAST_BIL = 1 ORDER BY BIL_PRT_YMD DESC"),
                       {{QStringLiteral("C"), CurrBilRec.iBilCstmCD}});
    // The newest row comes first. It counts only if it has the entry's own date; otherwise the
    // entry keeps its current print state.
    if (!Q->IsEmpty() && ColInt(Q.get(), "BIL_PRT_YMD") == CurrBilRec.iBilDateNew) {
        CurrBilRec.iKnd_NeedPrt = ColInt(Q.get(), "KND_NEED_PRT");
        // An invoice waiting to be printed again is treated as a preview, except during
        // inspection, where the recorded invoice is to be shown as it is.
        if (CurrBilRec.iKnd_NeedPrt == 1 && !bInspect)
            CurrBilRec.iDenMode = IsPreView;
    }
    L->Update(iIdx, CurrBilRec);
    return true;
}

// Remembers the answer for the last date only. A run whose invoices share one date therefore asks
// CheckKWDate once, and a change of date asks again.
bool TDMQBDMSEIKYU::CanKwConv(int iYMD)
{
    if (FKwDate != iYMD) {
        FKwResult = CheckKWDate(iYMD);
        FKwDate = iYMD;
    }
    return FKwResult;
}

// Lets the slip module judge the date, using a throwaway slip that carries only an input kind and
// the trade date.
bool TDMQBDMSEIKYU::CheckKWDate(int iYMD)
{
    TDMQBPRMSLIP M(nullptr);
    M.NoDispMessage = true;
    TSlip_Rec S{};
    S.KND_DENPYO_INP = 2;
    S.TRD_YMD = iYMD;
    return M.CheckKWDate(S);
}

// ---- customer locks ----------------------------------------------------------------------

bool TDMQBDMSEIKYU::Lock_BilCstm_ALL()
{
    // Having nothing to lock counts as success, so callers can go on without knowing the reason.
    if (Is_Need_Not_Lock || TLK_EXEINFO.EBookEdition != 0 || kSkipMenus.contains(MenuString()) ||
        BilList->Count() == 0 || !DMQB_LOCK)
        return true;
    ShowProgressMessage(Owner(), QStringLiteral("請求書"), QStringLiteral("請求先のチェック中"));
    SetProgressMax(BilList->Count());
    bool ok = true;
    for (int i = 0; i < BilList->Count(); ++i) {
        StepProgress();
        TLOCK_CSTM rec;
        rec.IS_TOKUISAKI = 1;
        rec.CSTM_CD = BilList->Item<TBilList_Rec>(i).iBilCstmCD;
        SetLockText(rec.COMPUTER_NM, TLK_EXEINFO.ComputerName());
        SetLockText(rec.USER_ID, TLK_EXEINFO.UserID);
        // The same menu text is used for locking, for unlocking one customer and for the release
        // of the whole run. If one of them differed, locks would stay behind.
        SetLockText(rec.LOCK_MENU, QStringLiteral("SEIMN"));
        TLOCK_CSTM holder;
        // One refused customer fails the whole run. The locks gained so far are given back, so the
        // run holds either all of its customers or none.
        if (!DMQB_LOCK->LockCstm(rec, holder)) {
            CloseProgressMessage();
            DMQB_LOCK->LockErrorMessage(holder);
            // Only the run's own customer locks go: a slip of this
            // workstation keeps the partner it holds while typed.
            DMQB_LOCK->UnLockCstm_MENU(QStringLiteral("SEIMN"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
            ok = false;
            break;
        }
    }
    // After a refusal the progress window is already closed, before the error message.
    if (ok)
        CloseProgressMessage();
    return ok;
}

// Frees the customer only when no other entry needs the lock. Idx names the entry to leave out:
// with customer 100 at positions 0 and 3, leaving out 0 still finds 3 and the lock stays. The
// result is true in either case.
bool TDMQBDMSEIKYU::UnLock_BilCstm(int Idx, const TBilList_Rec& BRec)
{
    for (int i = 0; i < BilList->Count(); ++i)
        if (i != Idx && static_cast<const TBilList_Rec*>(BilList->ItemPtr(i))->iBilCstmCD == BRec.iBilCstmCD)
            return true;
    if (DMQB_LOCK && !Is_Need_Not_Lock) {
        TLOCK_CSTM rec;
        rec.IS_TOKUISAKI = 1;
        rec.CSTM_CD = BRec.iBilCstmCD;
        SetLockText(rec.COMPUTER_NM, TLK_EXEINFO.ComputerName());
        SetLockText(rec.USER_ID, TLK_EXEINFO.UserID);
        SetLockText(rec.LOCK_MENU, QStringLiteral("SEIMN"));
        DMQB_LOCK->UnLockCstm(rec);
    }
    return true;
}

// ---- numbers -------------------------------------------------------------------------------

void TDMQBDMSEIKYU::ResyncCounters()
{
    TFDConnection* C = Conn();
    // This is a transaction of its own, so the method has to be called before the issue opens one.
    C->StartTransaction();
    try {
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate();
        // The counters are set to the highest numbers really in use. An empty table gives 0, and
        // DrawBilSeq then hands out 1.
        C->ExecSQL(QStringLiteral(
            "UPDATE QB_CTRLINFO SET MAX_BIL_SEQ = (SELECT COALESCE(MAX(BIL_SEQ), 0) FROM QB_BLRIREKI), "
            "MAX_TR_SEQ = (SELECT COALESCE(MAX(TR_SEQ), 0) FROM QB_TKRIREKI)"));
        C->Commit();
    } catch (...) {
        C->Rollback();
        // The caller has to learn of the failure: ExecuteIssue stops before any number is drawn.
        throw;
    }
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

// Reads the counter, adds one and stores it: 41 returns 42 and leaves 42 behind. The two
// statements are not atomic by themselves, so the caller must hold the serialising row. A rollback
// takes the number back as well.
int TDMQBDMSEIKYU::DrawBilSeq()
{
    TFDConnection* C = Conn();
    const int seq = C->ExecSQLScalar(QStringLiteral("SELECT MAX_BIL_SEQ FROM QB_CTRLINFO")).toInt() + 1;
    C->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET MAX_BIL_SEQ = :S"), {seq});
    return seq;
}

// Only layouts from 21 to 900000 refer to a customer history number; 20 or 900001 give 0, as does
// a missing master module.
int TDMQBDMSEIKYU::TrSeqFor(const TBilList_Rec& R, int CstmCD)
{
    if (R.LAYOUT_SEQ > 20 && R.LAYOUT_SEQ <= 900000 && DMQB_MASTER)
        return DMQB_MASTER->GetSeqNo_TKRIREKI_withInsert(TK_RIREKI_List, TOKU_MSTR_List, CstmCD);
    return 0;
}

// ---- writing the history -------------------------------------------------------------------

void TDMQBDMSEIKYU::MarkSlips(int CstmCD, int Ymd, int NewValue, int OldValue)
{
    // One statement serves both directions: the issue turns 0 into the invoice date, the
    // cancellation turns that date back into 0. Slips with a planned date of 0, or one after Ymd,
    // are not touched, nor are those whose present value differs from OldValue.
    QString s = QStringLiteral(
        "UPDATE QB_URDENPYO SET DEN.BIL_PRT_YMD = :P_YMD_NEW_VALUE WHERE DEN.IS_MUKO = 0 AND DEN.BIL_PRT_YOTEI_YMD <> 0 "
        "AND DEN.BIL_PRT_YOTEI_YMD <= :P_BIL_PRT_YMD AND DEN.BIL_CSTM_CD =:P_BIL_CSTM_CD AND DEN.BIL_PRT_YMD = "
        ":P_YMD_OLD_VALUE");
    // The update names no DEN alias for the table, so the prefixes have to go before it is run.
    s.remove(QStringLiteral("DEN."));
    // The values follow the order of the placeholders in the text, not that of this method's
    // arguments.
    Conn()->ExecSQL(s, {NewValue, Ymd, CstmCD, OldValue});
}

// Keeps the rows and clears only their flags; without a matching row nothing happens. Since it
// works by customer and date, it has to run before the replacing row is inserted.
void TDMQBDMSEIKYU::InvalidateHistory(int CstmCD, int Ymd)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_BLRIREKI SET IS_LAST_BIL = 0, IS_CAN_CANCEL = 0 WHERE BIL_CSTM_CD = :C "
                                   "AND BIL_PRT_YMD = :Y"),
                    {CstmCD, Ymd});
}

// Inserts the history row, then its slip links and its individual customers, all under the number
// in R. It relies on the caller's transaction: an error halfway must undo the rows already
// written.
void TDMQBDMSEIKYU::WriteHistory(const TBilList_Rec& R, const QList<TBmList_Rec>& Links,
                                 const QList<TKotokuList_Rec>& Kotoku)
{
    QVariantMap cols = HistoryColumns(R);
    cols.insert(QStringLiteral("TR_SEQ"), TrSeqFor(R, R.iBilCstmCD));
    TFDParams* P = qryInsBLRIREKI->Params();
    // The parameters are filled by name, so the map may hold more columns than the statement. A
    // parameter the map does not know is set to 0 instead of keeping the value of the previous
    // invoice.
    for (int i = 0; i < P->Count(); ++i) {
        TParam* p = P->Items(i);
        const QString n = p->GetName().toUpper();
        if (cols.contains(n))
            p->SetValue(cols.value(n));
        else
            p->SetValue(0);
    }
    qryInsBLRIREKI->ExecSQL();
    for (const TBmList_Rec& B : Links)
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BLMEISAI (BIL_SEQ, DENPYO_SEQ, TRD_YMD) VALUES (:P_BIL_SEQ, "
                                       ":P_DENPYO_SEQ, :P_TRD_YMD)"),
                        {R.iBilSeqNo, B.iDenpyoSeq, B.iTrdYmd});
    for (const TKotokuList_Rec& K : Kotoku)
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BLKOTOKU (BIL_SEQ, CSTM_CD, CSTM_NM, BRANCH_NM, KND_KEISHO, "
                                       "TR_SEQ) VALUES (:P_BIL_SEQ, :P_CSTM_CD, :P_CSTM_NM, :P_BRANCH_NM, "
                                       ":P_KND_KEISHO, :P_TR_SEQ)"),
                        {R.iBilSeqNo, K.iCstmCD, FixedToStr(K.sCstmNM), FixedToStr(K.sBranchNM),
                         K.iKndKeisho == 5 ? 5 : 2, TrSeqFor(R, K.iCstmCD)});
}

// WriteHistory takes Qt lists, because a reissue builds its links from a query; this turns the
// working list into the same form.
static QList<TBmList_Rec> ListOf(TObj_List* L)
{
    QList<TBmList_Rec> out;
    for (int i = 0; i < L->Count(); ++i)
        out << L->Item<TBmList_Rec>(i);
    return out;
}

// Calculates one invoice afresh and records it under the number already in R. It works through
// CurrBilRec and the working lists, and hands the calculated record back through R. The caller
// supplies the transaction and the tax settings.
void TDMQBDMSEIKYU::IssueOne(int Idx, TBilList_Rec& R)
{
    const int seq = R.iBilSeqNo;
    CurrBilRec = R;
    iCurrBilCD = R.iBilCstmCD;
    iCurrBilDate = R.iBilDateNew;
    // An invoice that is to be printed again has its earlier tax taken back first, before
    // BookInvoiceTax books it anew.
    if (R.iKnd_NeedPrt == 1)
        ReverseInvoiceTax();
    // The slips are collected for a preview without a number; the drawn number waits in seq and
    // returns below.
    R.iBilSeqNo = 0;
    R.iDenMode = IsPreView;
    SetBilRec(Idx, R);
    bRefreshDen = true;
    MakeDenpyoList(Idx);
    BookInvoiceTax();
    // Stamps the slips that are still at 0 with the invoice date, which is the mark CancelOne
    // later looks for.
    MarkSlips(R.iBilCstmCD, R.iBilDateNew, R.iBilDateNew, 0);
    // From here R is the calculated record, no longer the one passed in.
    R = CurrBilRec;
    // Here 0 means no date yet. Trade dates 20240410, 20240402 and 20240425 give 20240402 and
    // 20240425; without slips both stay 0.
    R.iMinYMD = R.iMaxYMD = 0;
    for (int i = 0; i < BmList->Count(); ++i) {
        const TBmList_Rec B = BmList->Item<TBmList_Rec>(i);
        if (R.iMinYMD == 0 || B.iTrdYmd < R.iMinYMD)
            R.iMinYMD = B.iTrdYmd;
        if (B.iTrdYmd > R.iMaxYMD)
            R.iMaxYMD = B.iTrdYmd;
    }
    R.iBilSeqNo = seq;
    R.iKnd_NeedPrt = 0;
    R.iDenMode = IsRePlay;
    R.iIsYuko = 1;
    R.bIsNoTrade = BmList->Count() == 0;
    SetBilRec(Idx, R);
    CurrBilRec = R;
    // Has to precede WriteHistory, or the new row would lose its latest and cancellable flags too.
    InvalidateHistory(R.iBilCstmCD, R.iBilDateNew);
    QList<TKotokuList_Rec> kotoku;
    for (int i = 0; i < KotokuList->Count(); ++i)
        kotoku << KotokuList->Item<TKotokuList_Rec>(i);
    WriteHistory(R, ListOf(BmList), kotoku);
    // The customer's last date now equals the new row's date, as CanCancel requires. CancelOne
    // puts the previous date and amount back.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = :P_BIL_LAST_PRT_YMD, BIL_LAST_PRT_GAK = "
                                   ":P_BIL_LAST_PRT_GAK WHERE CSTM_CD = :P_CSTM_CD"),
                    {R.iBilDateNew, GakValue(R.cBilGakNew), R.iBilCstmCD});
}

// Issues one invoice or the whole list, and returns true once the run is committed or held. A
// single skipped invoice does not make it fail.
bool TDMQBDMSEIKYU::ExecuteIssue()
{
    // A held issue still has its transaction open, so another one cannot start before
    // EndHeldIssue.
    if (!bNeedUpdate || FIssueHeld)
        return false;
    TFDConnection* C = Conn();
    try {
        // Commits by itself, hence its place ahead of the run's own transaction.
        ResyncCounters();
    } catch (const std::exception& E) {
        if (DMQB_MASTER)
            DMQB_MASTER->Exception_Transaction(E, C);
        return false;
    }
    // A held issue is one transaction in both editions: its output decides
    // on all of it.
    const bool hold = bHoldIssue;
    // Edition 4 commits each invoice separately, so an error loses only the current one. In other
    // editions the run succeeds or fails as a whole.
    const bool ed4 = TLK_EXEINFO.Edition == 4 && !hold;
    // The invoices hidden by the check run are recorded too.
    for (int i = 0; i < UnDisp_BilList->Count(); ++i)
        BilList->Add(UnDisp_BilList->Item<TBilList_Rec>(i));
    UnDisp_BilList->Clear();
    int first = 0;
    int last = BilList->Count() - 1;
    // An iPrtIdx of -1 means the whole list; any other value selects that single entry.
    if (iPrtIdx != -1) {
        if (iPrtIdx < 0 || iPrtIdx >= BilList->Count())
            return false;
        first = last = iPrtIdx;
    }
    // What the list held before: an undone transaction puts it back.
    TObj_List before(sizeof(TBilList_Rec));
    // Taken after the hidden invoices have joined the list, so an undo does not lose them.
    before.Assign(BilList);
    const int prtBefore = iPrtIdx, shownBefore = iBilIndex;
    auto restoreIndexes = [&] {
        iPrtIdx = prtBefore;
        iBilIndex = shownBefore;
    };

    ShowCancelMessage(Owner(), QStringLiteral("請求書"), QStringLiteral("請求情報の更新中"), false, false);
    if (TFMQB_WaitMsg* W = CancelMessageWindow()) {
        W->SetupProgress(1);
        W->SetProgressMax(0, last - first + 1);
    }
    const QString menu = MenuString();
    // A transaction of the issue starts behind the serialising row, so that
    // numbers are drawn only there and two runs never take the same one. A
    // row another workstation holds undoes the transaction and asks to try
    // again; false when the user gives up.
    auto begin = [&] {
        C->StartTransaction();
        if (DMQB_LOCK
            && !DMQB_LOCK->TakeDummyOrAsk(C, 1, menu, TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID,
                                          QStringLiteral("他のクライアントが請求書を更新中です。再試行しますか？")))
            return false;
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate();
        return true;
    };
    bool given = false;
    try {
        if (!ed4 && !begin())
            given = true;
        // The count is fixed before the loop, so copies appended by ReissueOne are not issued in
        // their turn. Giving up makes it 0 and skips the loop.
        const int total = given ? 0 : BilList->Count();
        for (int i = first; i <= last && i < total; ++i) {
            if (TFMQB_WaitMsg* W = CancelMessageWindow())
                W->StepProgress(0);
            TBilList_Rec R = BilList->Item<TBilList_Rec>(i);
            CurrBilRec = R;
            iCurrIdx = i;
            iCurrBilCD = R.iBilCstmCD;
            iCurrBilDate = R.iBilDateNew;
            iCurrBilSeq = R.iBilSeqNo;
            // Passes over invalid entries, those awaiting a reprint unless that is the mode of
            // this run, and dates that MoBookYet refuses.
            if (R.iIsYuko == 0 || (iPrtMode != IsNeed && R.iKnd_NeedPrt == 1) || !MoBookYet(R.iBilDateNew))
                continue;
            if (IssueFilter && !IssueFilter(R))
                continue;
            const bool reissue = iProcMode == IsRePlay;
            // A reissue changes neither amounts nor slips, so the date guard applies to first
            // issues only.
            if (!reissue && !CanKwConv(R.iBilDateNew))
                continue;
            // Opened only after all the skips, so a skipped invoice starts no transaction and uses
            // up no number.
            if (ed4 && !begin()) {
                given = true;
                break;
            }
            const int seq = DrawBilSeq();
            LoadTaxSettings(R.iBilDateNew);
            if (reissue) {
                ReissueOne(i, R, seq);
            } else {
                R.iBilSeqNo = seq;
                IssueOne(i, R);
            }
            if (ed4) {
                C->Commit();
                // The committed state becomes the one to return to. If the third invoice fails,
                // the first two still show as issued.
                before.Update(i, BilList->Item<TBilList_Rec>(i));
            }
        }
        // Given up at the serialising row: nothing of it is open any more
        // (in edition 4 the invoices committed before stay issued).
        if (given) {
            BilList->Assign(before);
            SortBilList();
            restoreIndexes();
            CloseCancelMessage();
            return false;
        }
        // The entries as they stand after the issue (a superseded copy is
        // appended at the end), found again after the sort.
        const int n = BilList->Count();
        // The entries are copied before the sort, because afterwards their indexes may point to
        // other invoices. An index of -1 is left alone.
        const bool printedKnown = iPrtIdx >= 0 && iPrtIdx < n, shownKnown = iBilIndex >= 0 && iBilIndex < n;
        const TBilList_Rec printed = printedKnown ? BilList->Item<TBilList_Rec>(iPrtIdx) : TBilList_Rec();
        const TBilList_Rec shown = shownKnown ? BilList->Item<TBilList_Rec>(iBilIndex) : TBilList_Rec();
        SortBilList();
        if (printedKnown)
            iPrtIdx = IndexOfBil(printed, iPrtIdx);
        if (shownKnown)
            iBilIndex = IndexOfBil(shown, iBilIndex);
        if (hold) {
            // The transaction stays open, and what is needed to undo the list is kept until
            // EndHeldIssue decides.
            FHeldBefore->Assign(&before);
            FHeldPrtIdx = prtBefore;
            FHeldBilIndex = shownBefore;
            FIssueHeld = true;
        } else if (!ed4) {
            C->Commit();
        }
    } catch (const std::exception& E) {
        BilList->Assign(before);
        restoreIndexes();
        CloseCancelMessage();
        if (DMQB_MASTER)
            DMQB_MASTER->Exception_Transaction(E, C);
        else
            C->Rollback();
        SortBilList();
        return false;
    }
    CloseCancelMessage();
    // For a held issue nothing is final yet; EndHeldIssue sets this after its commit.
    if (!hold)
        bUpdateOK = true;
    return true;
}

// Customer, date, number and validity must all agree, and the first match wins. Without a match
// the caller gets its own index back.
int TDMQBDMSEIKYU::IndexOfBil(const TBilList_Rec& Key, int Fallback) const
{
    for (int i = 0; i < BilList->Count(); ++i) {
        const TBilList_Rec R = BilList->Item<TBilList_Rec>(i);
        if (R.iBilCstmCD == Key.iBilCstmCD && R.iBilDateNew == Key.iBilDateNew && R.iBilSeqNo == Key.iBilSeqNo
            && R.iIsYuko == Key.iIsYuko)
            return i;
    }
    return Fallback;
}

// Ends a held issue: Output true commits it, false undoes it. Only a successful commit returns
// true, so false covers a refused output, a failed commit and the case that nothing was held.
bool TDMQBDMSEIKYU::EndHeldIssue(bool Output)
{
    if (!FIssueHeld)
        return false;
    // Cleared before the outcome is known, so a second call does nothing and a new issue can start
    // even after an error.
    FIssueHeld = false;
    TFDConnection* C = Conn();
    auto putBack = [this] {
        BilList->Assign(FHeldBefore);
        FHeldBefore->Clear();
        SortBilList();
        // After a whole-list run the saved value is -1, and iPrtIdx then keeps what it has now.
        if (FHeldPrtIdx != -1)
            iPrtIdx = FHeldPrtIdx;
        iBilIndex = FHeldBilIndex;
    };
    if (!Output) {
        // The database goes back first, then the list is made to agree with it.
        C->Rollback();
        putBack();
        return false;
    }
    try {
        C->Commit();
    } catch (const std::exception& E) {
        putBack();
        if (DMQB_MASTER)
            DMQB_MASTER->Exception_Transaction(E, C);
        else
            C->Rollback();
        return false;
    }
    FHeldBefore->Clear();
    bUpdateOK = true;
    return true;
}

// Sets the no-trade mark from the slip links stored in the history. The range follows the same
// rule as the issue: the entry at iPrtIdx, or the whole list for -1.
bool TDMQBDMSEIKYU::RefreshNoTrade()
{
    int first = 0;
    int last = BilList->Count() - 1;
    if (iPrtIdx != -1) {
        if (iPrtIdx < 0 || iPrtIdx >= BilList->Count())
            return false;
        first = last = iPrtIdx;
    }
    ShowCancelMessage(Owner(), QStringLiteral("請求書"), QStringLiteral("取引データのチェック中"), false, false);
    if (TFMQB_WaitMsg* W = CancelMessageWindow()) {
        W->SetupProgress(1);
        W->SetProgressMax(0, last - first + 1);
    }
    try {
        for (int i = first; i <= last; ++i) {
            if (TFMQB_WaitMsg* W = CancelMessageWindow())
                W->StepProgress(0);
            TBilList_Rec R = BilList->Item<TBilList_Rec>(i);
            auto Q = OpenQuery(QStringLiteral("SELECT COUNT(*) AS CNT FROM QB_BLMEISAI WHERE BIL_SEQ = :S"),
                               {{QStringLiteral("S"), R.iBilSeqNo}});
            // An invoice without stored links counts as one without trades, as does a query that
            // returns no row.
            R.bIsNoTrade = Q->Eof() || ColInt(Q.get(), "CNT") == 0;
            BilList->Update(i, R);
        }
    } catch (const std::exception& E) {
        // Entries handled before the error keep their new mark; only the rest are unchanged.
        CloseCancelMessage();
        WriteTraceLog(QStringLiteral("取引データのチェック: ") + QString::fromUtf8(E.what()), tlkText);
        ErrorMessage(QString::fromUtf8(E.what()));
        return false;
    }
    CloseCancelMessage();
    return true;
}

void TDMQBDMSEIKYU::FillFurikomiRun(TFurikomiBilRun& Run) const
{
    // While invoices are being printed the transfer slips follow the print list, otherwise the
    // full list.
    const TObj_List* L = bBilPrinting ? BilPrtList : BilList;
    // Emptied first, so a run object used before does not keep old entries. The order of the
    // source list is preserved.
    Run.BilList.clear();
    for (int i = 0; i < L->Count(); ++i) {
        const auto* R = static_cast<const TBilList_Rec*>(L->ItemPtr(i));
        TFurikomiBilItem I;
        I.iBilSeqNo = R->iBilSeqNo;
        I.iKnd_NeedPrt = R->iKnd_NeedPrt;
        Run.BilList.push_back(I);
    }
    Run.iPrtFuriIdx = iPrtFuriIdx;
    Run.iKbnOdr = iKbnOdr;
}
