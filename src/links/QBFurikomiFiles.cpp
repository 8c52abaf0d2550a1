/*
 * Builds the lines that go to the banking-link program and reads its returned data file back into
 * a TFuriReadBack. On the way out the field builders give plain string lists, which Line quotes,
 * joins and encodes; the hand-over arguments are put together separately as text. On the way back
 * ParseReturned checks the bytes as a whole, then the requester line, then each detail, and stops
 * at the first error. Builders and reader share fixed field positions, so a field inserted in
 * RequesterFields or DetailFields also moves the indexes used in ParseReturned.
 */
#include "links/QBFurikomiFiles.h"

#include "platform/vcl/Classes.h"
#include "shell/QBTextUtils.h"
#include "util/ssStrUtils.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// N is deduced from the array, so the fixed fields of Furikomi_Rec can be passed whatever their
// size.
template <std::size_t N>
QString fuFixed(const char16_t (&F)[N])
{
    return FixedToStr(F);
}

// A yen amount as the link program writes it: digits with an optional
// sign and at most four decimals.
bool fuAmount(const QString& Text, Currency& Value)
{
    // Fourteen whole digits and four decimals make 18 digits, which a qint64 still holds. A plus
    // sign, an exponent or a thousands separator is refused.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,14}(\\.[0-9]{1,4})?$"));
    if (!re.match(Text).hasMatch())
        return false;
    const int dot = int(Text.indexOf(QLatin1Char('.')));
    // The sign is taken off the text and put back at the end: for "-0.5" the whole part alone
    // would read as 0 and lose it.
    const bool neg = Text.startsWith(QLatin1Char('-'));
    const QString whole = Text.mid(neg ? 1 : 0, (dot < 0 ? Text.size() : dot) - (neg ? 1 : 0));
    QString frac = dot < 0 ? QString() : Text.mid(dot + 1);
    while (frac.size() < 4)
        frac += QLatin1Char('0');
    // The fraction is padded to four digits first, so "-12.5" gives 12 * Scale + 5000, negated.
    // Without the padding .5 and .0005 would read alike.
    const qint64 raw = whole.toLongLong() * Currency::Scale + frac.toLongLong();
    Value = Currency::FromRaw(neg ? -raw : raw);
    return true;
}

// Nine digits at most keep toInt within an int. Value is left untouched when the text or the range
// is refused.
bool fuInteger(const QString& Text, int& Value, int Min, int Max)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}$"));
    if (!re.match(Text).hasMatch())
        return false;
    const int v = Text.toInt();
    if (v < Min || v > Max)
        return false;
    Value = v;
    return true;
}

// An invalid variant counts as NULL too, so a missing column still fills its place in the fee
// line.
QString fuFeeValue(const QVariant& V)
{
    if (V.isNull() || !V.isValid())
        return QStringLiteral("-1");
    return QBFurikomi::AmountText(Currency(V.toDouble()));
}

} // namespace

namespace QBFurikomi {

// Codes 1 and 2 change places on the way out, and 5 becomes "4". Other kinds all leave as "9".
QString KindToLink(int KndYokin)
{
    switch (KndYokin) {
    case 1: return QStringLiteral("2");
    case 2: return QStringLiteral("1");
    case 5: return QStringLiteral("4");
    default: return QStringLiteral("9");
    }
}

// The inverse of KindToLink for 1, 2 and 5. Unknown text is not an error but gives 9, so a stored
// kind such as 3 goes out as "9" and comes back as 9.
int LinkToKind(const QString& Link)
{
    const QString l = Link.trimmed();
    if (l == QLatin1String("1"))
        return 2;
    if (l == QLatin1String("2"))
        return 1;
    if (l == QLatin1String("4"))
        return 5;
    return 9;
}

QString AmountText(const Currency& Value)
{
    return Value.ToString();
}

// The quotes keep a blank or comma inside a name from splitting it when SplitCommaText reads the
// line. Encoding comes last, over the whole line, so the replacement works on characters and not
// on bytes.
QByteArray Line(const QStringList& Fields)
{
    QString line;
    for (int i = 0; i < Fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char('\t');
        QString f = Fields.at(i);
        f.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        line += QLatin1Char('"') + f + QLatin1Char('"');
    }
    line += QLatin1String("\r\n");
    return StringToAnsi(line);
}

// A blank is neither "T" nor "P", so IsMadeStatus gives false for a file that starts with this
// line.
QStringList StatusFields()
{
    return {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
}

// ParseReturned reads this line by index: 4 the date, 5 the bank, 8 the branch, 11 the deposit
// kind and 12 the account number.
QStringList RequesterFields(const Furikomi_Rec& Row, int Ymd)
{
    return {QStringLiteral("21"),
            QString::number(Row.IRAININ_CD),
            fuFixed(Row.KOUZA_NM),
            fuFixed(Row.KOUZA_KANA),
            QString::number(Ymd),
            QString::number(Row.BANK_CD),
            fuFixed(Row.BANK_CO_NM),
            fuFixed(Row.BANK_CO_KANA),
            QString::number(Row.BANK_BO_CD),
            fuFixed(Row.BANK_BO_NM),
            fuFixed(Row.BANK_BO_KANA),
            KindToLink(Row.KND_YOKIN),
            fuFixed(Row.KOUZA_NO)};
}

// ParseReturned takes index 0 (supplier), 12 (amount), 15 (fee) and 16 (transferred) from this
// order. A FEECALCKND other than 1 or 2 goes out as "0".
QStringList DetailFields(const TFuriPayee& P, const Currency& Amount, const QString& Fee, const QString& Transferred)
{
    QString calc = QStringLiteral("0");
    if (P.FEECALCKND == 1)
        calc = QStringLiteral("1");
    else if (P.FEECALCKND == 2)
        calc = QStringLiteral("2");
    return {QString::number(P.CSTM_CD),
            P.CSTM_NM,
            P.CSTM_KANA,
            QString::number(P.BANK_CD),
            P.BANK_CO_NM,
            P.BANK_CO_KANA,
            QString::number(P.BANK_BO_CD),
            P.BANK_BO_NM,
            P.BANK_BO_KANA,
            KindToLink(P.KND_YOKIN),
            P.KOUZA_NO,
            P.KOUZA_KANA,
            AmountText(Amount),
            P.IS_PAY_AITE_CHARGE == 1 ? QStringLiteral("2") : QStringLiteral("1"),
            P.KND_FURIKOMI == 1 ? QStringLiteral("7") : QStringLiteral("8"),
            Fee,
            Transferred,
            calc,
            P.KOUZA_NM};
}

// The result has six lines of five fields whatever the input: rows after the sixth are dropped,
// and two rows are followed by four lines of "-1". The last bracket has "-1" in place of its
// limit, even when TRD_GAK holds a value.
QList<QStringList> FeeLines(const QList<TFuriFeeRow>& Rows)
{
    QList<QStringList> out;
    for (const TFuriFeeRow& r : Rows) {
        if (out.size() == 6)
            break;
        out << QStringList{r.IsLast ? QStringLiteral("-1") : fuFeeValue(r.TRD_GAK), fuFeeValue(r.DOTEN_FEE),
                           fuFeeValue(r.TATEN_FEE), fuFeeValue(r.DENSIN_FEE), fuFeeValue(r.BUNSHO_FEE)};
    }
    while (out.size() < 6)
        out << QStringList(5, QStringLiteral("-1"));
    return out;
}

// The TAB that Line writes counts as a control character and so separates here, while a blank
// inside quotes stays content.
QStringList SplitCommaText(const QString& Line)
{
    TStringList items;
    items.SetCommaText(Line);
    QStringList out;
    for (int i = 0; i < items.Count(); ++i)
        out << items.Strings(i);
    return out;
}

bool IsMadeStatus(const QByteArray& FileBytes)
{
    int end = int(FileBytes.indexOf('\n'));
    QByteArray first = end < 0 ? FileBytes : FileBytes.left(end);
    const QStringList f = SplitCommaText(AnsiToString(first));
    return (f.size() > 0 && f.at(0) == QLatin1String("T")) || (f.size() > 1 && f.at(1) == QLatin1String("P"));
}

// The end-of-file digit runs the other way from its neighbours: kind 1 gives 0 there but 1 for the
// other two. RecLength 120 with all three kinds 1 gives 120101 and twelve blanks, in quotes. A
// kind other than 1 or 2 adds no digit.
QString FormatArgument(bool HasRow, int RecLength, int KndCrlf, int KndEof, int KndDrfExchgNo)
{
    if (!HasRow)
        return QStringLiteral("\"NONE\"");
    QString s = QLatin1Char('"') + QString::number(RecLength);
    if (KndCrlf == 1)
        s += QLatin1Char('1');
    else if (KndCrlf == 2)
        s += QLatin1Char('0');
    if (KndEof == 1)
        s += QLatin1Char('0');
    else if (KndEof == 2)
        s += QLatin1Char('1');
    if (KndDrfExchgNo == 1)
        s += QLatin1Char('1');
    else if (KndDrfExchgNo == 2)
        s += QLatin1Char('0');
    s += QString(12, QLatin1Char(' ')) + QLatin1Char('"');
    return s;
}

// The pieces are joined without a separator, so each brings its own blank. Format comes without
// one, which is why the scale piece starts with a blank. Office 12 and company 3 give "00012003".
QStringList HandOverArguments(const QString& SysKind, const QString& DataFile, bool Cloud, int OfficeCd, int CompanyCd,
                              const QString& Format, const QString& Scale)
{
    return {QLatin1Char('"') + SysKind + QStringLiteral("\" "),
            QStringLiteral("\"0\" "),
            Cloud ? DataFile + QLatin1Char(' ') : QLatin1Char('"') + DataFile + QStringLiteral("\" "),
            QStringLiteral("\"NONE\" "),
            QStringLiteral("\"NONE\" "),
            QLatin1Char('"') + ZeroPadNumber(OfficeCd, 5) + ZeroPadNumber(CompanyCd, 3) + QStringLiteral("\" "),
            QStringLiteral("\"02100000\" "),
            Format,
            QStringLiteral(" \"") + Scale + QLatin1Char('"')};
}

QString HandOverParameters(const QString& SysKind, const QString& DataFile, bool Cloud, int OfficeCd, int CompanyCd,
                           const QString& Format, const QString& Scale)
{
    return HandOverArguments(SysKind, DataFile, Cloud, OfficeCd, CompanyCd, Format, Scale).join(QString());
}

// Out is cleared first but filled while reading, so after false it can hold the lines before the
// bad one; use it only after true. Error is written on failure and left alone on success.
bool ParseReturned(const QByteArray& Bytes, bool Cloud, TFuriReadBack& Out, QString& Error)
{
    Out = TFuriReadBack();
    if (Bytes.isEmpty() || Bytes.contains('\0')) {
        Error = QStringLiteral("データファイルが空か、文字以外のデータを含んでいます。");
        return false;
    }
    // Stateless makes a two-byte character cut off at the end count as an error instead of being
    // held back for a next call.
    QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
    const QString text = dec.decode(Bytes);
    if (dec.hasError()) {
        Error = QStringLiteral("データファイルにシフトJISでない文字が含まれています。");
        return false;
    }
    // Every line ends with CR LF: a file without the last one was cut off.
    if (!text.endsWith(QLatin1String("\r\n"))) {
        Error = QStringLiteral("データファイルの最終行が途中で切れています。");
        return false;
    }
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The text ends with CR LF, so the split leaves an empty piece at the end. An empty line
    // further up stays and fails the field count.
    lines.removeLast();
    if (lines.size() < 2) {
        Error = QStringLiteral("データファイルに振込依頼人の行がありません。");
        return false;
    }
    // No is the line as a user counts it, from 1. The lambda returns false so that a check can set
    // the message and leave in one statement.
    auto lineError = [&Error](int No, const QString& What) {
        Error = QStringLiteral("データファイルの%1行目に誤りがあります。（%2）").arg(No).arg(What);
        return false;
    };
    const QStringList req = SplitCommaText(lines.at(1));
    // Thirteen fields cover index 12, the highest one read from this line.
    if (req.size() < 13)
        return lineError(2, QStringLiteral("項目数"));
    if (Cloud || req.at(4) == QLatin1String(" ")) {
        Out.IRAI_YMD = 0;
    } else {
        int ymd = 0;
        // The range admits only eight-digit numbers, and QDate then refuses days that do not
        // exist: 20240230 passes the range but not the calendar.
        if (!fuInteger(req.at(4), ymd, 19000101, 29991231) || !QDate(ymd / 10000, ymd / 100 % 100, ymd % 100).isValid())
            return lineError(2, QStringLiteral("振込日"));
        Out.IRAI_YMD = ymd;
    }
    if (!fuInteger(req.at(5), Out.BANK_CD, 0, 9999))
        return lineError(2, QStringLiteral("金融機関コード"));
    if (!fuInteger(req.at(8), Out.BANK_BO_CD, 0, 999))
        return lineError(2, QStringLiteral("支店コード"));
    Out.KND_YOKIN = LinkToKind(req.at(11));
    Out.KOUZA_NO = req.at(12);
    // Fifteen characters are what KOUZA_NO of Furikomi_Rec holds beside its terminator.
    if (Out.KOUZA_NO.size() > 15)
        return lineError(2, QStringLiteral("口座番号"));
    // Details start at index 2, after the status and requester lines. A file with no detail line
    // is accepted and leaves Details empty and both sums 0.
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = SplitCommaText(lines.at(i));
        // Seventeen fields reach index 16. The last two that DetailFields writes are not read, so
        // a line without them passes.
        if (f.size() < 17)
            return lineError(i + 1, QStringLiteral("項目数"));
        FuriMeisai_Rec d;
        if (!fuInteger(f.at(0), d.CSTM_CD, 0, 999999))
            return lineError(i + 1, QStringLiteral("仕入先コード"));
        if (!fuAmount(f.at(12), d.PLAN_GAK))
            return lineError(i + 1, QStringLiteral("支払予定額"));
        if (!Cloud) {
            // Quotes still in the field after the split are taken out, so an amount that carries
            // its own quotes passes the number check.
            if (!fuAmount(QString(f.at(15)).remove(QLatin1Char('"')), d.FEE_GAK))
                return lineError(i + 1, QStringLiteral("振込手数料"));
            if (!fuAmount(QString(f.at(16)).remove(QLatin1Char('"')), d.FURI_GAK))
                return lineError(i + 1, QStringLiteral("振込金額"));
        }
        Out.FURI_SUM += d.FURI_GAK;
        Out.PLAN_SUM += d.PLAN_GAK;
        Out.Details << d;
    }
    return true;
}

// The pattern is anchored at the start, so a folder in front of the name is refused. Upper and
// lower case are equal: "hurikomi.001" matches, "HURIKOMI.01" does not.
bool IsReturnedMemberName(const QString& Name)
{
    static const QRegularExpression re(QStringLiteral("^HURIKOMI\\.[0-9]{3}$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(Name).hasMatch();
}

} // namespace QBFurikomi
