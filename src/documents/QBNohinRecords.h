#pragma once
// The records of delivery-note printing: one note to print (TNohin_Denpyo)
// with its printed lines (TNohin_Meisai), the print settings of one layout
// (TPRT_INFO) and one delivery-note layout of the form list (TNohin_Form).
//
// Texts are QStrings cut to the width their columns allow when the record is
// built. A note's lines live in a list shared between the copies of the
// record: the issue module's list of every prepared note and its list of
// the notes of the form being printed hold the same lines.
#include "core/QBMasterRecords.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <memory>
#include <vector>

struct TNohin_Meisai {
    QString Denpyo_Id;
    int Trade_Type = 0;
    // Printed trade name of the line's trade kind (empty without one).
    QString DSP_NM;
    QString Inp_Goods_Cd;
    QString Goods_Nm;
    QString Goods_Type;
    QString Goods_Unit;
    // Quantity, unit price and units per case with four implied decimals
    // (30000 is 3), as the slip tables store them.
    Currency Trd_Su;
    Currency Trd_Prc1;
    // 1, 3 tax-exclusive; 2, 4 tax-inclusive.
    int Knd_Cmtx_Shift = 0;
    Currency Trd_Gak;
    Currency Iri_Su;
    // Trunc(Trd_Su / Iri_Su); 0 without a case size.
    int Case_Su = 0;
    // Trd_Su - Case_Su * Iri_Su (same scale); Trd_Su without a case size.
    Currency Bara_Su;
    // Hundredths of a percent (800 is 8 %).
    Currency Cmtx_Rit;
    QString Meisai_Otln;
    // 2: component of a set.
    int Knd_Set_Goods = 0;
    // 1 taxable, 3 not taxable.
    int Qb_Wtax = 0;
    int Knd_Rec = 0;
};

using TNohin_MeisaiList = std::vector<TNohin_Meisai>;

struct TNohin_Denpyo {
    // A record rebuilt from the issue history (prints as the kept copy).
    bool Is_DenTyo = false;
    int Denpyo_FormNo = 0;
    QString Denpyo_Id;
    int Denpyo_Seq = 0;
    QString Denpyo_Title1, Denpyo_Title2, Denpyo_Title3, Denpyo_Title4;
    QString Nohinbi_Title;
    int Trd_Ymd = 0;
    QString Slip_No;
    int R_SeqNo = 0;
    int Inp_Date = 0;
    QString Jisya_Nm1, Jisya_Nm2;
    QString Jisya_Daihyo_PostNm;
    QString Jisya_Daihyo_Nm;
    QString Jisya_PostNo;
    QString Jisya_Add1, Jisya_Add2;
    QString Jisya_TelNo, Jisya_FaxNo;
    QString Tanto_Nm;
    int Tanto_CD = 0;
    QString Cstm_Word;
    QString Cstm_PostNo;
    QString Cstm_Address1, Cstm_Address2, Cstm_Address3;
    QString Cstm_Nm, Branch_Nm;
    int Knd_Keisho = 0;
    QString Cstm_TelNo;
    int Cstm_CD = 0;
    int Bil_Cstm_Cd = 0;
    QString Bil_Cstm_PostNo;
    QString Bil_Cstm_Address1, Bil_Cstm_Address2, Bil_Cstm_Address3;
    QString Bil_Cstm_Nm, Bil_Branch_Nm;
    int Bil_Knd_Keisho = 0;
    QString Bil_Cstm_TelNo;
    QString Goods_CD_Title;
    QString Denpyo_Otln;
    Currency Trd_Gak;
    Currency Soto_Cmtx_Gak;
    Currency Uti_Trd_Gak, Uti_Cmtx_Gak;
    // 3: no tax line on the note.
    int Knd_Cmtx_Shift = 0;
    int Is_Nohinji_Ari = 0, Is_Seikyuji_Ari = 0, Is_Utizei_Ari = 0, Is_Hikazei_Ari = 0;
    // 9 selects the 9-digit goods-code layout.
    int Goods_Cd_Keta = 0;
    int Ur_Su_Keta = 0, Ur_Prc_Keta = 0;
    // Lines per page kind (1: 5 slots, 2: 8 slots, other: 10 slots).
    int Knd_Gyo_Su = 0;
    // Copies of a set: 1 four copies, 2 note and kept copy, 3 note and receipt.
    int Knd_Dlv_Set = 0;
    // 1 quantity, price and amount on the name row, 2 on the lower row.
    int Knd_Suryo_Pos = 0;
    int Is_Prt_Post = 0, Is_Prt_PhonNo = 0, Is_Prt_Tanto = 0, Is_Prt_Goods_Cd = 0, Is_Prt_Trade = 0,
        Is_Prt_Prc = 0, Is_Prt_Uti_Soto = 0, Is_Prt_Set_Goods = 0, Is_Prt_Meisai_Cmtx = 0, Is_Prt_Shokei = 0,
        Is_Zero_Sup = 0, Is_Prt_Meisai_Otln = 0, Is_Prt_Shohyo = 0, Is_Prt_Tanto_Inkan = 0;
    QString Dlv_Font;
    int Suryo_Font_Size = 0, Meisai_Font_Size = 0, Oth_Font_Size = 0;
    int TRD_GR_SEQ = 0;
    QString Cmtx_Title;
    QString Dlv_Msg;
    QString Seikyu_Ikkatu_Msg;
    int Is_Prt_Bil_Cstm = 0;
    // Shared with the copies of the record in the list of one form.
    std::shared_ptr<TNohin_MeisaiList> D_MeisaiList;
    int R_KND_SP_UNIT = 0, R_MEISAI_NO = 0, R_IS_TEISEI_SAKUJO = 0, R_UPD_DATE = 0, R_UPD_TIME = 0;
    int R_KND_DENPYO_INP = 0;
    QString JISYA_URL, JISYA_EMAIL;
    TTKRIREKI_Rec Cstm_Rec, BilCstm_Rec;
    int IS_PRT_JISYA_WITH_OVL = 0;

    // The lines (an empty list when none were given).
    const TNohin_MeisaiList& Lines() const
    {
        static const TNohin_MeisaiList none;
        return D_MeisaiList ? *D_MeisaiList : none;
    }
};

using TNohin_DenpyoList = std::vector<TNohin_Denpyo>;

struct TPRT_INFO {
    int Is_Prt_Overlay = 0;
    // Tenths of a millimetre, applied when the overlay is not printed.
    int Position_X = 0, Position_Y = 0;
    int Stretch_H = 0, Stretch_V = 0;
    QString Printer;
    QString stLayoutNm;
    int IS_COLOR_OVL = 0;
    int OVL_COLOR = 0;
};

struct TNohin_Form {
    int LayoutSeq = 0;
    bool IsUsed = false;
    // IS_DOT 0 and IS_VRM_FORM 1: a fixed pre-printed form.
    bool IsVrmForm = false;
    QString LayoutNm;
};
