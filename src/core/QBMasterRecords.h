#pragma once
// Records that TDMQB_MASTER hands to its callers: printer choices, customer
// history snapshots, the slip inquiry condition, the due-date split and the
// payment terms, the estimate titles and the accounting-link record.
//
// Text fields are fixed arrays of wide characters with room for N
// characters and a terminating zero (capacity N + 1), zero-filled behind the
// text, so a record is copied as one block. QBSetFixed / QBFixedText write
// and read them (StrToFixed / FixedToStr at the array's capacity).
#include "platform/rtl/Currency.h"
#include "shell/QBTextUtils.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <cstdint>

// StrToFixed with the array's own capacity: at most N - 1 characters, the
// rest zero-filled, so the last element is always zero.
template <std::size_t N>
inline void QBSetFixed(char16_t (&Dest)[N], const QString& Text)
{
    StrToFixed(Dest, int(N) - 1, Text);
}

// The text of the array up to its first zero.
template <std::size_t N>
inline QString QBFixedText(const char16_t (&Src)[N])
{
    return FixedToStr(Src, int(N) - 1);
}

class TFDQuery;

// SQL text with :NAME placeholders and the values that belong to them. The
// builders of TDMQB_MASTER never put a value into Text; the caller adds its
// own fixed text around it and binds Params:
//
//   TQBSqlText w = DMQB_MASTER->MakeSlipSql(1, 1, cond, true);
//   Q->SQL->Text = "SELECT D.DENPYO_ID" + w.Text + " ORDER BY D.DENPYO_ID";
//   w.BindTo(Q);
//
// Params are in the order of their placeholders in Text (each name once), so
// Values() also suits TFDConnection::ExecSQL(sql, values).
struct TQBSqlText {
    QString Text;
    QList<QPair<QString, QVariant>> Params;

    // Records a value under a name not used before and answers its
    // placeholder (":" + Name) for the text.
    QString AddParam(const QString& Name, const QVariant& Value)
    {
        Params.append(qMakePair(Name, Value));
        return QStringLiteral(":") + Name;
    }
    QVariant Param(const QString& Name) const
    {
        for (const auto& p : Params)
            if (p.first == Name)
                return p.second;
        return {};
    }
    QVariantList Values() const
    {
        QVariantList v;
        for (const auto& p : Params)
            v.append(p.second);
        return v;
    }
    // Sets every value into the query's parameter of the same name.
    void BindTo(TFDQuery* Q) const;
};

// ---- printers -----------------------------------------------------------

// The printer choice of this computer for one form kind and layout.
struct TPrinter_Rec {
    char16_t COMPUTER_NM[16] = {};
    // 1 delivery note, 2 invoice, 3 transfer request form, 4 payment form,
    // 5 address labels, 6 estimate.
    int KND_FORM = 0;
    int LAYOUT_SEQ = 0;
    // Printers of the sent copy and of the office copy.
    char16_t SOFU_PRINTER[65] = {};
    char16_t HIKAE_PRINTER[65] = {};
    // Print the layout's overlay (blank paper).
    int IS_PRT_OVL_SOFU = 0;
    int IS_PRT_OVL_HIKAE = 0;
    // Offsets and stretch in tenths of a millimetre.
    int POSITION_X = 0;
    int POSITION_Y = 0;
    int STRETCH_H = 0;
    int STRETCH_V = 0;
    // QB_PRTSTYLE.REC_NO of form kinds 3..5 (0 settings in force, -1 test).
    int WK_REC_NO = 0;
};

// ---- customer history -----------------------------------------------------

// A customer's printed data: the current master row or a history row of
// QB_TKRIREKI.
struct TTKRIREKI_Rec {
    int TR_SEQ = 0;
    int Cstm_CD = 0;
    char16_t Cstm_Nm[33] = {};
    char16_t CSTM_KANA[41] = {};
    char16_t BRANCH_NM[33] = {};
    char16_t BRANCH_KANA[41] = {};
    char16_t INITIAL_WORD[3] = {};
    char16_t CSTM_NM2[21] = {};
    char16_t POSTNO[11] = {};
    char16_t ADDRESS1[41] = {};
    char16_t ADDRESS2[41] = {};
    char16_t ADDRESS3[41] = {};
    char16_t PHONENO[21] = {};
    char16_t PHONENO2[21] = {};
    char16_t FAXNO[21] = {};
    char16_t DAIHYO_POST_NM[21] = {};
    char16_t DAIHYO_NM[25] = {};
    char16_t DAIHYO_KANA[41] = {};
    int DAIHYO_BIRTH_YMD = 0;
    int IS_MAN = 0;
    char16_t EMAIL[129] = {};
    char16_t URL[129] = {};
    char16_t AITE_NM[25] = {};
    char16_t AITE_POST_NM[21] = {};
    char16_t AITE_TEL1[21] = {};
    char16_t AITE_TEL2[21] = {};
    char16_t AITE_EMAIL[129] = {};
    char16_t MEMO1[25] = {};
    char16_t MEMO2[25] = {};
    char16_t MEMO3[25] = {};
    int BIL_DAY1 = 0;
    int BIL_DAY2 = 0;
    int SIGHT1 = 0;
    int RCV_PAY_DAY1 = 0;
    int SIGHT2 = 0;
    int RCV_PAY_DAY2 = 0;
    int DRF_SIGHT = 0;
    int Tanto_CD = 0;
    int Cstm_Cat = 0;
    int KND_KEISHO = 0;
    // Delivery-note and invoice layouts chosen for the customer (current
    // records only; history rows carry 0).
    int WK_DLV_LAYOUT_SEQ = 0;
    int WK_BIL_LAYOUT_SEQ = 0;
};

// ---- due dates ------------------------------------------------------------

// A planned amount split into the payment ways.
struct TAgeUtiwake {
    Currency CASH_GAK;
    Currency YOKIN_GAK;
    Currency WITHDROW_GAK;
    Currency DRFT_GAK;
};

// A partner's collection or payment terms. The rates are percent (the
// columns hold hundredths of a percent).
struct TRcvPayInfo {
    int IS_RATE = 0;
    Currency MAX_GAK;
    // Ways: 1 cash, 2 deposit transfer, 3 automatic debit, others bills.
    int KND_1 = 0;
    int KND_2 = 0;
    int OVERPAYSELKND = 0;
    Currency CASH_RIT;
    Currency YOKIN_RIT;
    Currency AUTO_RIT;
    Currency DRFT_RIT;
};

// The stored plan row of a partner and due date (QB_AGEAMNT, IS_KAISHU 0).
struct TAgeAmnt {
    Currency CASH_GAK;
    Currency YOKIN_GAK;
    Currency WITHDROW_GAK;
    Currency DRFT_GAK;
    Currency FB_PAY_GAK;
    int IS_ADMIT = 0;
    char16_t ADMIT_USER_ID[21] = {};
    int UPD_SEQNO = 0;
};

// ---- estimates --------------------------------------------------------------

struct TEstTitles {
    char16_t EST_TITLE1[13] = {};
    char16_t EST_TITLE2[13] = {};
    char16_t EST_TITLE3[13] = {};
    char16_t EST_TITLE4[13] = {};
};

// The caption of estimate condition Index (0..3) under the style's Title:
// the title (at most 12 characters), or the default caption of the
// condition when the style leaves it empty.
inline QString EstConditionTitle(int Index, const QString& Title)
{
    static const char16_t* const defaults[4] = {u"受渡期日", u"受渡場所", u"お支払い方法", u"有効期限"};
    if (!Title.trimmed().isEmpty())
        return Title.left(12);
    return Index >= 0 && Index < 4 ? QString::fromUtf16(defaults[Index]) : QString();
}

// ---- accounting link ---------------------------------------------------------

// The accounting product's link record of a client. The product is not part
// of this installation, so the record only travels empty.
struct TWGNRec {
    int RENDO_START_YMD = 0;
    int KND_RENDO = 0;
    int LAST_PROC_YMD = 0;
    int KW_ST_INP_YMD = 0;
    int KW_ED_INP_YMD = 0;
    int KW_ZENGETU_YMD = 0;
    int KW_TAIRYU_YMD = 0;
};

// ---- slip inquiry condition -----------------------------------------------------

// Display names of the chosen codes; no condition.
struct TLK_MSTRNM {
    char16_t Bil_Cstm_Nm[33] = {};
    char16_t Tanto_Nm[25] = {};
    char16_t Clss_Nm[25] = {};
    char16_t Cstm_Cat_Nm[25] = {};
    char16_t Goods_Gr_Nm[25] = {};
    char16_t Item_Nm[25] = {};
};

// Blank searches: bit n for member n, one byte.
enum TBlankItem : std::uint8_t {
    blkCstmNm = 0,
    blkSlipNo = 1,
    blkDenpyoOtln = 2,
    blkGoodsNm = 3,
    blkGoodsType = 4,
    blkMeisaiOtln = 5
};
struct TBlankItems {
    std::uint8_t Bits = 0;
    bool Contains(TBlankItem I) const { return (Bits >> I) & 1u; }
    void Include(TBlankItem I) { Bits = static_cast<std::uint8_t>(Bits | (1u << I)); }
    void Exclude(TBlankItem I) { Bits = static_cast<std::uint8_t>(Bits & ~(1u << I)); }
    bool Empty() const { return Bits == 0; }
};

// The amount that stands for an open end of an amount range.
inline constexpr Currency kAPIPDT_NoAmount = Currency::FromRaw(-10000000000000LL * Currency::Scale);

// The slip inquiry condition record (open values: -1 for codes, numbers and
// dates, empty texts, kAPIPDT_NoAmount for amounts, 9999 for every trade
// kind). TDMQB_MASTER::InitializeLK_APIPDT gives the defaults.
struct TLK_APIPDT {
    char16_t Menu[3] = {};
    bool Is_KakeDsp = true;
    bool Is_GenDsp = true;
    bool Is_NyuSiDsp = true;
    bool Is_Kakeuri = false;
    int Kakeuri_Trade_Seq = 9999;
    bool Is_Genuri = false;
    int Genuri_Trade_Seq = 9999;
    bool Is_Nyukin = false;
    int Nyukin_Trade_Seq = 9999;
    bool Is_Kakesi = false;
    int Kakesi_Trade_Seq = 9999;
    bool Is_Gensi = false;
    int Gensi_Trade_Seq = 9999;
    bool Is_Siharai = false;
    int Siharai_Trade_Seq = 9999;
    int Proc_YM = -1;
    int St_Trd_YMD = -1;
    int Ed_Trd_YMD = -1;
    int St_Inp_YMD = -1;
    int Ed_Inp_YMD = -1;
    int St_R_SeqNo = -1;
    int Ed_R_SeqNo = -1;
    int St_Jido_Siwake_No = -1;
    int Ed_Jido_Siwake_No = -1;
    char16_t User_ID[21] = {};
    char16_t St_Slip_No[7] = {};
    char16_t Ed_Slip_No[7] = {};
    Currency St_Trd_Gak = kAPIPDT_NoAmount;
    Currency Ed_Trd_Gak = kAPIPDT_NoAmount;
    bool Is_Need_Cstm = false;
    int Knd_Cstm = 1;
    int Cstm_CD = -1;
    char16_t Cstm_Nm[33] = {};
    int St_Cstm_CD = -1;
    int Ed_Cstm_CD = -1;
    int Bil_Cstm_CD = -1;
    int Cstm_Cat = -1;
    int Tanto_CD = -1;
    int Clss_CD = -1;
    char16_t Otln[53] = {};
    int Bank_Seq = -1;
    int Real_CD = -1;
    char16_t Sitm_CD[9] = {};
    char16_t Kouza_NO[16] = {};
    char16_t Bank_CO_NM[21] = {};
    char16_t Bank_BO_NM[21] = {};
    char16_t Goods_CD[17] = {};
    char16_t Goods_Nm[33] = {};
    int Goods_Gr = -1;
    int Cmtx_Rit = -1;
    int QB_Wtax = 0;
    int Kind = -1;
    int Rcv_Pay_Close_YMD = -1;
    int Bil_Prt_YMD = -1;
    int Rcv_Pay_YMD = -1;
    int Prt_Moni = -1;
    int Moto_Seq = -1;
    int Prt_Dlv = -1;
    int Prt_Rct = -1;
    int Prt_Nikkei = -1;
    int Prt_Torihiki_Meisai = -1;
    int Last_History = -1;
    bool Is_Need_Del = false;
    bool Is_Dsp_Muko = false;
    char16_t Order[13] = {u'I', u'N', u'P', u'_', u'Y', u'M', u'D'};
    bool Is_Asc = true;
    bool Is_Order = true;
    char16_t PC_IP[16] = {};
    bool Is_QBPC = false;
    TLK_MSTRNM MstrNmRec;
    char16_t Goods_Type[21] = {};
    char16_t Meisai_OTLN[41] = {};
    bool Is_From_CSV = false;
    TBlankItems BlankItems;
};

// ---- stock slip inquiry condition ----------------------------------------------

// The stock slip inquiry conditions (open values: false, -1, empty,
// kAPIPDT_NoAmount for the quantity bounds).
struct TLK_APNSIPDT {
    bool Is_Syuko = false;    // kind 12, issue to a customer
    bool Is_Syuko_Mo = false; // kind 11, issue return
    bool Is_Nyuko = false;    // kind 13, receipt from a supplier
    bool Is_Nyuko_Mo = false; // kind 14, receipt return
    bool Is_Frikae = false;   // kinds 15, 16, 17, transfers
    int St_Trd_YMD = -1;
    int Ed_Trd_YMD = -1;
    char16_t User_ID[21] = {};
    char16_t St_Slip_No[7] = {};
    char16_t Ed_Slip_No[7] = {};
    Currency St_Trd_Su = kAPIPDT_NoAmount;
    Currency Ed_Trd_Su = kAPIPDT_NoAmount;
    int Toku_CD = -1;
    char16_t Toku_Nm[33] = {};
    int Sire_CD = -1;
    char16_t Sire_Nm[33] = {};
    int Tanto_CD = -1;
    char16_t MstrTanto_Nm[25] = {};
    int Clss_CD = -1;
    char16_t MstrClss_Nm[25] = {};
    char16_t Otln[53] = {};
    char16_t Goods_CD[17] = {};
    char16_t Goods_Nm[33] = {};
    int FSoko_CD = -1;
    char16_t MstrFSoko_NM[25] = {};
    int USoko_CD = -1;
    char16_t MstrUSoko_NM[25] = {};
    // Dates ascending.
    bool Order = true;
    bool Is_Dsp_Muko = false;
};
