#pragma once
// The pending slip lines of one side of journal making, in the order the
// entries are grouped in. Read as two narrow selections, the slip heads of
// the period (with the department-group restriction and the bank name) and
// the slip lines of the pending heads, and the trade kinds as a small map;
// the three are joined and ordered here. One selection of every column of
// every line, joined and sorted by the engine, costs several times as much:
// the engine sorts the whole wide row.
//
// The join keeps what the inner joins kept: a line without a selected head
// or without its trade kind is left out, a head without lines gives
// nothing. The order is the journal order
//   TRD_YMD, KND_DENPYO_INP, TRADE_SEQ, DC_ITEM_CD, CC_ITEM_CD, DC_SITM_CD,
//   CC_SITM_CD, WTAX, KIND, CMTX_RIT, KND_CMTXACC, CSTM_CD, DENPYO_ID,
//   MEISAI_NO
// with texts compared as the database compares them (KwTextCompare).
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringView>
#include <unordered_map>
#include <vector>

struct TKwHead {
    QString DenpyoId;
    int TrdYmd = 0;
    int Inp = 0;
    QString DenpyoOtln;
    int Cstm = 0;
    QString CstmNm;
    QString SlipNo;
    int CstmCat = 0;
    int Clss = 0;
    int Tanto = 0;
    int ClssSlip = 0;
    QString BankNm;
    int CmtxAcc = 0;
    int UpdDel = 0;
    int KwCnv = 0;
    int BilCstm = 0;
    int RcvPayYmd = 0;
};

struct TKwTradeKind {
    int DspOrder = 0;
    QString Otln;
    QString TradeNm;
};

struct TKwLine {
    const TKwHead* Head = nullptr;
    const TKwTradeKind* Kind = nullptr;
    int MeisaiNo = 0;
    int TradeSeq = 0;
    int TradeType = 0;
    Currency Gak;
    Currency Zei;
    Currency Rit;
    QString WTax;
    int KindCd = 0;
    QString DcItemNm;
    int DcItemCd = 0;
    QString CcItemNm;
    int CcItemCd = 0;
    QString MeisaiOtln;
    QString DcSitm;
    QString CcSitm;
    int QbWtax = 0;
    int DcReal = 0;
    int CcReal = 0;
};

// Compares two texts as the database orders and matches them: by code
// point, the shorter one padded with blanks (trailing blanks do not count).
int KwTextCompare(QStringView A, QStringView B);

class TKwPendingLines {
public:
    // The two selections of one side (parameters ST_YMD and ED_YMD; the
    // heads' also those of Restriction).
    static QString HeadsSql(bool Sales, const QString& Restriction);
    static QString LinesSql(bool Sales);

    // Reads the pending lines of one side dated StYmd..EdYmd on the
    // connection ConnectionName, both selections in one transaction (a
    // transaction already open is used as it is); LinkCd fills :CD of the
    // restriction.
    void Read(const QString& ConnectionName, bool Sales, int StYmd, int EdYmd, const QString& Restriction, int LinkCd);

    // Orders Lines in the journal order (Read does it).
    void Sort();

    std::vector<TKwHead> Heads;
    std::unordered_map<int, TKwTradeKind> Kinds;
    // The lines in the journal order.
    std::vector<TKwLine> Lines;
};
