#pragma once
#include <functional>
// The trade CSV files that other firms' systems hand in: their text form
// (Shift-JIS lines split by the system's CSV field reader), the kind codes
// and families, the value forms of the columns, the error mask of a slip
// read with the text that names its bits, and the name under which a read
// file is archived. The meaning of the fields is the engine's
// (QBDMImpTrade_Lines.cpp).
#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The error kinds of a slip read; bit number = ordinal.
enum TImpErr_Type {
    ietCSTM_CD,
    ietCMTX_SHIFT,
    ietAREA,
    ietTanto_CD,
    ietCLSS_CD,
    ietSLIP_NO,
    ietDATE,
    ietCMTX_GAK,
    ietTRADE_TYPE,
    ietKND_KAZEI,
    ietGOODS_CD,
    ietSURYO,
    ietIRISU,
    ietCASESU,
    ietBARASU,
    ietSOKO_CD,
    ietURTANKA,
    ietSITANKA,
    ietTRD_GAK,
    ietRIT,
    ietJIGYO,
    ietIMP_CMTX,
    ietFURI_GAK,
    ietBANK_SEQ,
    ietDRFT_NO,
    ietDRFT_YMD,
    ietTOTAL_GAK,
    ietRITUTIZEI
};
constexpr int kImpErrTypeCount = 28;

class TImpErr_Types {
public:
    bool Contains(TImpErr_Type E) const { return (FBits >> unsigned(E)) & 1u; }
    TImpErr_Types& operator<<(TImpErr_Type E)
    {
        FBits |= std::uint32_t(1) << unsigned(E);
        return *this;
    }
    bool Empty() const { return FBits == 0; }
    void Clear() { FBits = 0; }
    std::uint32_t Bits() const { return FBits; }

private:
    std::uint32_t FBits = 0;
};

// The result record of one slip read.
struct TTrade_Rec {
    int IS_DATA_UPDATE = 0;
    int INDEX = 0;
    int KND_DENPYO = 0;
    int PR_KBN = 0;
    int CODE = 0;
    char16_t DispKind[13] = {};
    char16_t FILE_NM[241] = {};
    int GYO_NO = 0;
    int ERR_NO = 0; // 0 none, 1 field errors, 2 kind switched off, 3 unknown kind
    TImpErr_Types ERR_TYPES;
};

// What the counting pass found.
struct TCount_Rec {
    int CntTotal = 0, CntUR = 0, CntSI = 0, CntRCV = 0, CntPAY = 0;
    int SD_UR = 0, SD_SI = 0, SD_RCV = 0, SD_PAY = 0;
    int ED_UR = 0, ED_SI = 0, ED_RCV = 0, ED_PAY = 0;
};

enum TTradeFamily { tfUnknown, tfSales, tfPurchase, tfReceipt, tfPayment };

// Family of a kind code (11, 12, 21 ...); tfUnknown for any other value.
TTradeFamily TradeFamilyOfKind(int KindCode);
// The slip model's slip kind of a known kind code (0 for an unknown one).
int TradeSlipKindOfKind(int KindCode);
// The kind text of the import list ("掛売上" ...); empty for kinds 34 and 44
// (their trade kind's name) and unknown codes.
QString TradeKindCaption(int KindCode);
// Column count of a family (sales 30, purchase 29, receipt 13, payment 14).
int TradeFamilyColumns(TTradeFamily F);
// The kind code of column 2, or -1 when it is no integer.
int TradeKindCodeOf(const QString& Field);
// PR_KBN of a slip kind.
int TradePrKbnOfSlipKind(int SlipKind);

// ---- value forms ----
// int: optional sign and decimal digits within Min..Max.
bool TradeParseInt(const QString& Text, qint64 Min, qint64 Max, qint64& Value);
// dec: optional sign, digits, optionally "." and digits; at most MaxDecimals
// decimals that are not zero (four at most count at all).
bool TradeParseDec(const QString& Text, int MaxDecimals, Currency& Value);
// date: eight digits of a real calendar date.
bool TradeParseDate(const QString& Text, int& Ymd);
// text(n): the first Width display columns.
QString TradeCutText(const QString& Text, int Width);
// code(n): quotes removed; false when longer than MaxLen or not half-width.
bool TradeParseCode(const QString& Text, int MaxLen, QString& Code);

// ---- lines ----
// A file read into its lines of fields (each field cut of trailing spaces,
// ASCII and full-width). False with the line number reached when the file
// cannot be taken as text: unreadable, NUL bytes, bytes that are no
// Shift-JIS, a line longer than kTradeMaxLineChars, or a quote left open.
constexpr int kTradeMaxLineChars = 65536;
constexpr qint64 kTradeMaxFileBytes = qint64(256) * 1024 * 1024;
bool LoadTradeCsvLines(const QString& FileName, QList<QStringList>& Lines, int& BadLine);
// The same file line by line without keeping its lines: the whole file is
// checked first (false with BadLine as above, Fn not called), then Fn gets
// each line's number (from 1) and fields in order; Fn answers false to stop.
bool ForEachTradeCsvLine(const QString& FileName, int& BadLine,
                         const std::function<bool(int LineNo, const QStringList& Fields)>& Fn);
// One line split into fields as the loader splits it.
QStringList SplitTradeCsvLine(const QString& Line);
// All fields empty.
bool IsBlankTradeLine(const QStringList& Fields);

// ---- results ----
// The name of error bit E in the result text; Sales: slip kinds 1, 2, 4.
QString ImpErrName(TImpErr_Type E, bool Sales);
// The "読み込み結果" text of a result record.
QString TradeResultText(const TTrade_Rec& Rec);

// ---- slips already stored ----
// The key under which the slips stored from a file are recorded until the
// file is archived: a digest of its name and bytes (15 characters), empty
// when the file cannot be read. The same file read again after a store
// that stopped half-way has the same key; a changed or renamed file has
// another.
QString TradeFileKey(const QString& FileName);
// The record kind of those slips among the read-slip records.
constexpr int kTradeReadSlipKind = 11;

// ---- archive ----
// The name a read file takes in Archive: "<base>_<yyyymmdd>-<nnn>.csv" with
// the first sequence number from 001 that is free there; empty when all
// 999 are taken.
QString TradeArchiveName(const QString& Archive, const QString& FileName, int Ymd);
