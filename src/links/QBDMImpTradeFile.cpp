/*
 * Turns the bytes of a trade file into lines of trimmed fields, and converts field texts and kind
 * codes into checked values. A file is read whole, cut into lines at the bytes, then decoded and
 * split line by line; ForEachTradeCsvLine walks the buffer once to check it and once more to call
 * back, so a callback sees nothing of a file with a bad line. The value parsers write their out
 * parameter only on success, which lets a caller keep a default. Result texts are built from the
 * error mask of a record, while file keys and archive names are derived from the file itself. No
 * state is held between calls.
 */
#include "links/QBDMImpTradeFile.h"

#include "util/ssCSV.h"
#include "util/ssStrUtils.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

TTradeFamily TradeFamilyOfKind(int KindCode)
{
    switch (KindCode) {
    case 11:
    case 12: return tfSales;
    case 21:
    case 22:
    case 23: return tfPurchase;
    case 31:
    case 32:
    case 33:
    case 34:
    case 35: return tfReceipt;
    case 41:
    case 42:
    case 43:
    case 44:
    case 45: return tfPayment;
    default: return tfUnknown;
    }
}

// Sales and purchase codes are mapped one by one because cash and credit differ in slip kind.
// Receipts and payments have one slip kind per family: code 34 leaves the first switch, is found
// to be tfReceipt and gives 4.
int TradeSlipKindOfKind(int KindCode)
{
    switch (KindCode) {
    case 11: return 1;
    case 12: return 2;
    case 21: return 5;
    case 22:
    case 23: return 6;
    default: break;
    }
    switch (TradeFamilyOfKind(KindCode)) {
    case tfReceipt: return 4;
    case tfPayment: return 8;
    default: return 0;
    }
}

QString TradeKindCaption(int KindCode)
{
    switch (KindCode) {
    case 11: return QStringLiteral("現金売上");
    case 12: return QStringLiteral("掛売上");
    case 21: return QStringLiteral("現金仕入");
    case 22:
    case 23: return QStringLiteral("掛仕入");
    case 31: return QStringLiteral("現金入金");
    case 32: return QStringLiteral("預金入金");
    case 33: return QStringLiteral("手形受入");
    case 35: return QStringLiteral("電債受入");
    case 41: return QStringLiteral("現金支払");
    case 42: return QStringLiteral("預金支払");
    case 43: return QStringLiteral("手形振出");
    case 45: return QStringLiteral("電債振出");
    default: return QString();
    }
}

int TradeFamilyColumns(TTradeFamily F)
{
    switch (F) {
    case tfSales: return 30;
    case tfPurchase: return 29;
    case tfReceipt: return 13;
    case tfPayment: return 14;
    default: return 3;
    }
}

// The range merely keeps the value inside an int; it does not test for a known kind. A code such
// as 99 comes back as 99 and is sorted out by TradeFamilyOfKind. The text "-1" gives -1 just as a
// non-number does, and both end as tfUnknown.
int TradeKindCodeOf(const QString& Field)
{
    qint64 v = 0;
    return TradeParseInt(Field, -999999999, 999999999, v) ? int(v) : -1;
}

// 99 also covers slip kind 0, which TradeSlipKindOfKind gives for an unknown kind code.
int TradePrKbnOfSlipKind(int SlipKind)
{
    switch (SlipKind) {
    case 1:
    case 2: return 1;
    case 4: return 2;
    case 5:
    case 6: return 3;
    case 8: return 4;
    default: return 99;
    }
}

// ---- value forms ---------------------------------------------------------------------

bool TradeParseInt(const QString& Text, qint64 Min, qint64 Max, qint64& Value)
{
    int i = 0;
    const int n = int(Text.size());
    bool neg = false;
    if (i < n && (Text[i] == u'-' || Text[i] == u'+')) {
        neg = Text[i] == u'-';
        ++i;
    }
    // An empty text or a lone sign ends here. The limit of 12 digits keeps the sum below far from
    // overflowing 64 bits; leading zeros count, so thirteen digits are refused even when their
    // value is 1.
    if (i >= n || n - i > 12)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = Text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    if (neg)
        v = -v;
    // The range is tested after the sign is applied, so Min may be negative. Value is left
    // untouched on failure.
    if (v < Min || v > Max)
        return false;
    Value = v;
    return true;
}

bool TradeParseDec(const QString& Text, int MaxDecimals, Currency& Value)
{
    // Both parts are gathered as integers and joined at four decimals, so no binary rounding comes
    // in. "-12.5" with two decimals allowed gives whole 12 and frac 5, which is scaled to 5000,
    // and the raw value is -125000.
    int i = 0;
    const int n = int(Text.size());
    bool neg = false;
    if (i < n && (Text[i] == u'-' || Text[i] == u'+')) {
        neg = Text[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    int digits = 0;
    for (; i < n && Text[i] >= u'0' && Text[i] <= u'9'; ++i) {
        if (++digits > 14)
            return false; // beyond every range of the columns
        whole = whole * 10 + (Text[i].unicode() - u'0');
    }
    qint64 frac = 0;
    int fracDigits = 0;
    if (i < n && Text[i] == u'.') {
        ++i;
        for (; i < n && Text[i] >= u'0' && Text[i] <= u'9'; ++i) {
            const int d = Text[i].unicode() - u'0';
            ++fracDigits;
            // Surplus decimals pass as long as they are zeros: with MaxDecimals 0, "100.00" is
            // read as 100 and "100.50" is refused. The zeros are counted in fracDigits but not
            // added to frac.
            if (fracDigits > MaxDecimals || fracDigits > 4) {
                if (d != 0)
                    return false; // a decimal that counts beyond those allowed
                continue;
            }
            frac = frac * 10 + d;
        }
        // Digits on both sides of the point: ".5" and "5." are no numbers
        // of the file's form.
        if (digits == 0 || fracDigits == 0)
            return false;
    } else if (digits == 0) {
        return false;
    }
    // Leftover characters, such as a thousands separator or a blank, make the text no number.
    if (i != n)
        return false;
    // fracDigits includes the dropped zeros, hence the minimum. "1.2300" with two decimals allowed
    // has frac 23, so k starts at 2 and frac becomes 2300.
    for (int k = std::min(fracDigits, std::min(MaxDecimals, 4)); k < 4; ++k)
        frac *= 10;
    qint64 raw = whole * 10000 + frac;
    Value = Currency::FromRaw(neg ? -raw : raw);
    return true;
}

bool TradeParseDate(const QString& Text, int& Ymd)
{
    if (Text.size() != 8)
        return false;
    qint64 v = 0;
    if (!TradeParseInt(Text, 10000101, 99991231, v) || Text[0] == u'+' || Text[0] == u'-')
        return false;
    // The range test lets numbers like 20230229 through; cut into 2023, 2 and 29 they fail here as
    // no calendar date.
    if (!QDate(int(v / 10000), int(v / 100 % 100), int(v % 100)).isValid())
        return false;
    Ymd = int(v);
    return true;
}

QString TradeCutText(const QString& Text, int Width)
{
    return CopyByWidth(Text, 1, Width);
}

bool TradeParseCode(const QString& Text, int MaxLen, QString& Code)
{
    QString s = Text;
    // Quotes go before the length is measured, so six characters between quotes still fit a MaxLen
    // of 6.
    s.remove(QLatin1Char('"'));
    if (s.size() > MaxLen || !IsHankakuString(s))
        return false;
    Code = s;
    return true;
}

// ---- lines ---------------------------------------------------------------------------

namespace {

// Leading and inner spaces stay. A field made up of spaces becomes empty, which is what lets
// IsBlankTradeLine recognise a line of blanks.
QString TradeTrimRight(const QString& S)
{
    int n = int(S.size());
    while (n > 0 && (S[n - 1] == u' ' || S[n - 1] == QChar(0x3000)))
        --n;
    return S.left(n);
}

} // namespace

QStringList SplitTradeCsvLine(const QString& Line)
{
    TssCSVData csv;
    csv.SetLineText(Line);
    QStringList f = csv.Strings()->ToStringList();
    for (QString& s : f)
        s = TradeTrimRight(s);
    return f;
}

// A line without fields counts as blank too.
bool IsBlankTradeLine(const QStringList& Fields)
{
    for (const QString& f : Fields)
        if (!f.isEmpty())
            return false;
    return true;
}

namespace {

// Walks the lines of Bytes: each is checked, and when Fn is set split and
// handed to it. False with BadLine at the first line that is not text;
// true also when Fn stopped the walk.
bool WalkTradeCsvBytes(const QByteArray& Bytes, int& BadLine,
                       const std::function<bool(int LineNo, const QStringList& Fields)>& Fn)
{
    // Lines are cut at the bytes first, so that the line of a fault can be
    // named; CR LF, LF and CR end a line.
    qsizetype start = 0;
    const qsizetype n = Bytes.size();
    int lineNo = 0;
    // Stateless decoding treats a half character at a line's end as an error of that line instead
    // of carrying it over into the next one.
    QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
    while (start < n) {
        qsizetype end = start;
        // Cutting before decoding cannot split a character: the second byte of a two-byte
        // character in this encoding is never CR or LF.
        while (end < n && Bytes[end] != '\r' && Bytes[end] != '\n')
            ++end;
        ++lineNo;
        const QByteArrayView raw(Bytes.constData() + start, end - start);
        // A character takes at most two bytes here, so a longer run must exceed the character
        // limit and need not be decoded. The exact limit is tested on the decoded text.
        if (raw.size() > kTradeMaxLineChars * 2 || raw.contains('\0')) {
            BadLine = lineNo;
            return false;
        }
        const QString text = dec.decode(raw);
        // A quoted field left open takes the rest of its line, as the field
        // reader reads it.
        if (dec.hasError() || text.size() > kTradeMaxLineChars) {
            BadLine = lineNo;
            return false;
        }
        if (Fn && !Fn(lineNo, SplitTradeCsvLine(text)))
            return true;
        // CR LF must count as one line end; otherwise the LF would yield an extra empty line and
        // shift the numbers after it.
        if (end < n && Bytes[end] == '\r' && end + 1 < n && Bytes[end + 1] == '\n')
            ++end;
        // After a final line end start reaches n, so no empty last line is reported.
        start = end + 1;
    }
    return true;
}

bool ReadTradeCsvBytes(const QString& FileName, QByteArray& Bytes)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kTradeMaxFileBytes)
        return false;
    Bytes = file.readAll();
    // readAll returns whatever it got before a failure, so the error state decides whether the
    // bytes are complete.
    return file.error() == QFileDevice::NoError;
}

} // namespace

bool LoadTradeCsvLines(const QString& FileName, QList<QStringList>& Lines, int& BadLine)
{
    Lines.clear();
    // False with BadLine still 0 means that the file could not be opened or read, or is too large.
    // After a bad line, Lines holds the lines before it.
    BadLine = 0;
    QByteArray bytes;
    if (!ReadTradeCsvBytes(FileName, bytes))
        return false;
    return WalkTradeCsvBytes(bytes, BadLine, [&Lines](int, const QStringList& F) {
        Lines << F;
        return true;
    });
}

bool ForEachTradeCsvLine(const QString& FileName, int& BadLine,
                         const std::function<bool(int LineNo, const QStringList& Fields)>& Fn)
{
    BadLine = 0;
    QByteArray bytes;
    // Both walks use this one buffer, so a change of the file on disk between them has no effect.
    if (!ReadTradeCsvBytes(FileName, bytes) || !WalkTradeCsvBytes(bytes, BadLine, nullptr))
        return false;
    return WalkTradeCsvBytes(bytes, BadLine, Fn);
}

// ---- results -------------------------------------------------------------------------

QString ImpErrName(TImpErr_Type E, bool Sales)
{
    switch (E) {
    case ietCSTM_CD: return Sales ? QStringLiteral("得意先コード") : QStringLiteral("仕入先コード");
    case ietCMTX_SHIFT: return QStringLiteral("消費税転嫁方式");
    case ietAREA: return Sales ? QStringLiteral("国内／輸出") : QStringLiteral("国内／輸入");
    case ietTanto_CD: return QStringLiteral("担当者コード");
    case ietCLSS_CD: return QStringLiteral("部門コード");
    case ietSLIP_NO: return QStringLiteral("伝票番号");
    case ietDATE: return QStringLiteral("伝票日付");
    case ietCMTX_GAK: return QStringLiteral("伝票消費税額");
    case ietTRADE_TYPE: return QStringLiteral("取引区分");
    case ietKND_KAZEI: return QStringLiteral("課税区分");
    case ietGOODS_CD: return QStringLiteral("商品コード");
    case ietSURYO: return QStringLiteral("数量");
    case ietIRISU: return QStringLiteral("入数");
    case ietCASESU: return QStringLiteral("ケース数");
    case ietBARASU: return QStringLiteral("バラ数");
    case ietSOKO_CD: return QStringLiteral("倉庫コード");
    case ietURTANKA: return QStringLiteral("売上単価");
    case ietSITANKA: return QStringLiteral("仕入単価");
    case ietTRD_GAK: return QStringLiteral("金額");
    case ietRIT: return QStringLiteral("税率");
    case ietJIGYO: return QStringLiteral("事業区分");
    case ietIMP_CMTX: return Sales ? QStringLiteral("内､消費税等") : QStringLiteral("輸入消費税");
    case ietFURI_GAK: return QStringLiteral("振込料");
    case ietBANK_SEQ: return QStringLiteral("自社銀行番号");
    case ietDRFT_NO: return QStringLiteral("手形番号");
    case ietDRFT_YMD: return QStringLiteral("手形期日");
    case ietTOTAL_GAK: return QStringLiteral("伝票合計金額");
    case ietRITUTIZEI: return QStringLiteral("税率(常に内税)");
    }
    return QString();
}

QString TradeResultText(const TTrade_Rec& Rec)
{
    // These two outcomes win over error bits: a slip that is not taken in is reported as such
    // whatever its mask holds.
    if (Rec.ERR_NO == 2 || Rec.ERR_NO == 3)
        return QStringLiteral("読込対象外");
    if (!Rec.ERR_TYPES.Empty()) {
        const bool salesSide = Rec.KND_DENPYO == 1 || Rec.KND_DENPYO == 2 || Rec.KND_DENPYO == 4;
        QStringList names;
        // Names follow the order of the bits, except that ietRITUTIZEI is skipped at its own place
        // and named just before ietRIT.
        for (int b = 0; b < kImpErrTypeCount; ++b) {
            if (b == ietRITUTIZEI)
                continue;
            if (b == ietRIT && Rec.ERR_TYPES.Contains(ietRITUTIZEI))
                names << ImpErrName(ietRITUTIZEI, salesSide);
            const auto e = static_cast<TImpErr_Type>(b);
            if (Rec.ERR_TYPES.Contains(e)) {
                // The included tax of a payment is named by its own text.
                const bool payIncluded = e == ietIMP_CMTX && Rec.KND_DENPYO == 8;
                names << ImpErrName(e, salesSide || payIncluded);
            }
        }
        if (Rec.ERR_TYPES.Contains(ietRITUTIZEI) && !names.contains(ImpErrName(ietRITUTIZEI, true)))
            names << ImpErrName(ietRITUTIZEI, true);
        return names.join(QStringLiteral("，")) + QStringLiteral("エラー");
    }
    return Rec.IS_DATA_UPDATE == 1 ? QStringLiteral("読み込み済") : QStringLiteral("ＯＫ");
}

// ---- slips already stored ------------------------------------------------------------

QString TradeFileKey(const QString& FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Only the name without its path is hashed, so the same file in another folder keeps its key.
    h.addData(QFileInfo(FileName).fileName().toUtf8());
    // The zero byte parts name from content; without it, name "ab" with content "c" would give the
    // same digest as "a" with "bc".
    h.addData(QByteArrayView("\0", 1));
    if (!h.addData(&f))
        return QString();
    return QString::fromLatin1(h.result().toHex().left(15));
}

// ---- archive -------------------------------------------------------------------------

QString TradeArchiveName(const QString& Archive, const QString& FileName, int Ymd)
{
    // Only the last suffix is dropped: "a.b.csv" keeps "a.b" as its base.
    const QString base = QFileInfo(FileName).completeBaseName();
    const QDir dir(Archive);
    for (int seq = 1; seq <= 999; ++seq) {
        const QString name =
            QStringLiteral("%1_%2-%3.csv").arg(base).arg(Ymd, 8, 10, QLatin1Char('0')).arg(seq, 3, 10, QLatin1Char('0'));
        // The name is not reserved. Until the caller has put a file there, asking again gives the
        // same name.
        if (!QFileInfo::exists(dir.filePath(name)))
            return name;
    }
    return QString();
}
