/*
 * Hands partners to an outside search program through one CSV file in a work folder and reads its
 * answers from a second one. WriteCorporateInputCsv quotes, joins and encodes the fields; on the
 * way back ReadCorporateResultRows decodes and splits the lines, and CorporateOutputFromRow turns
 * one row into a record or raises. Nothing is kept between calls: the input file is the only
 * record here of the codes asked for, so RemoveCorporateFiles belongs after the last read.
 */
#include "core/QBCorporateInfo.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/SysUtils.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

QString CorporateInputFile(const QString& Folder)
{
    return QDir(Folder).filePath(QStringLiteral("InputCorporateInfo.csv"));
}

QString CorporateOutputFile(const QString& Folder)
{
    return QDir(Folder).filePath(QStringLiteral("OutputCorporateInfo.csv"));
}

QString CorporateCsvField(const QString& Value)
{
    bool quote = false;
    for (const QChar c : Value) {
        // Blanks need quotes too, because SplitCorporateCommaText ends an unquoted item at a
        // blank: A B would read back as two items and shift the fields behind it.
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c.unicode() <= 0x20) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return Value;
    QString s = Value;
    s.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

bool WriteCorporateInputCsv(const QString& Folder, const QList<TCorporateInputLine>& Lines)
{
    QString text;
    for (const TCorporateInputLine& l : Lines) {
        text += CorporateCsvField(l.CorporateNo) + QLatin1Char(',')
                + CorporateCsvField(QStringLiteral("%1").arg(l.Code, 6, 10, QLatin1Char('0'))) + QLatin1Char(',')
                + CorporateCsvField(l.Name) + QLatin1Char(',') + CorporateCsvField(l.Address) + QLatin1Char(',')
                + CorporateCsvField(l.PostNo) + QStringLiteral("\r\n");
    }
    auto enc = QStringEncoder("windows-31j");
    const QByteArray bytes = enc(text);
    return WriteFileAtomically(CorporateInputFile(Folder), bytes);
}

QSet<int> ReadCorporateInputCodes(const QString& Folder)
{
    QSet<int> codes;
    QFile f(CorporateInputFile(Folder));
    if (!f.open(QIODevice::ReadOnly))
        return codes;
    auto dec = QStringDecoder("windows-31j");
    const QString text = dec(f.readAll());
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QStringList items = SplitCorporateCommaText(line);
        bool ok = false;
        // The CR LF after the last line leaves an empty piece, which splits into no items; ok
        // stays false and no code is added. Code 42, written as 000042, reads back as 42.
        const int code = items.size() > 1 ? items.at(1).toInt(&ok) : 0;
        if (ok)
            codes.insert(code);
    }
    return codes;
}

QStringList SplitCorporateCommaText(const QString& Line)
{
    QStringList items;
    const int n = Line.size();
    int p = 0;
    auto skipBlanks = [&] {
        while (p < n && Line[p].unicode() <= 0x20)
            ++p;
    };
    skipBlanks();
    // Each pass takes one item and at most one comma, so it moves on even at a bare comma: A,,B
    // gives A, an empty item and B.
    while (p < n) {
        QString s;
        if (Line[p] == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (Line[p] == QLatin1Char('"')) {
                    if (p + 1 < n && Line[p + 1] == QLatin1Char('"')) {
                        s += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += Line[p++];
            }
        } else {
            while (p < n && Line[p].unicode() > 0x20 && Line[p] != QLatin1Char(','))
                s += Line[p++];
        }
        items << s;
        skipBlanks();
        if (p < n && Line[p] == QLatin1Char(',')) {
            ++p;
            // After a comma that ends the line no further pass follows, so its empty item is added
            // here.
            if (p >= n)
                items << QString();
            skipBlanks();
        }
    }
    return items;
}

QString DecodeCorporateResultFile(const QByteArray& Bytes)
{
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(Bytes.mid(3));
    // Stateless makes a sequence cut off at the end of the data count as an error instead of
    // waiting for more bytes.
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8(Bytes);
    // The decoder does its work while s is built, so hasError tells nothing before that.
    if (!utf8.hasError())
        return s;
    auto sjis = QStringDecoder("windows-31j");
    return sjis(Bytes);
}

QList<QStringList> ReadCorporateResultRows(const QString& Folder)
{
    QList<QStringList> rows;
    QFile f(CorporateOutputFile(Folder));
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    const QString text = DecodeCorporateResultFile(f.readAll());
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (!line.trimmed().isEmpty())
            rows << SplitCorporateCommaText(line);
    }
    return rows;
}

TCorporateOutputLine CorporateOutputFromRow(const QStringList& Row)
{
    if (Row.size() < 8)
        throw EConvertError(QStringLiteral("法人番号の検索結果の項目が足りません。"));
    auto toInt = [](const QString& Text) {
        bool ok = false;
        const int v = Text.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
        return v;
    };
    TCorporateOutputLine r;
    r.CorporateNo = Row.at(0).left(13);
    r.Code = toInt(Row.at(1));
    r.Name = Row.at(2).left(32);
    r.Address = Row.at(3).left(120);
    r.PostNo = Row.at(4).left(10);
    r.IsUpdCorporateNo = toInt(Row.at(5));
    r.IsUpdName = toInt(Row.at(6));
    r.IsUpdAddress = toInt(Row.at(7));
    return r;
}

void SplitCorporateAddress(const QString& Address, QString& A1, QString& A2, QString& A3)
{
    // Each start follows from the width really taken, not from a fixed 40: with 39 half-width
    // characters before a full-width one, A1 is 39 columns wide and A2 starts at column 40, so
    // that character is kept.
    A1 = CopyByWidth(Address, 1, 40);
    const int w1 = ByteLength(A1);
    A2 = CopyByWidth(Address, w1 + 1, 40);
    const int w2 = ByteLength(A2);
    A3 = CopyByWidth(Address, w1 + w2 + 1, 40);
}

void RemoveCorporateFiles(const QString& Folder)
{
    // The result goes first, so a stop between the two removals does not leave a result without
    // its list of codes.
    QFile::remove(CorporateOutputFile(Folder));
    QFile::remove(CorporateInputFile(Folder));
}
