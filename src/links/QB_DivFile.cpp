/*
 * Reads a delimited file whole into memory on construction, then splits the wanted line afresh at
 * each lookup.
 */
#include "links/QB_DivFile.h"

#include "util/ssStrUtils.h"

#include <QFile>

TDivFile::TDivFile(const QString& FileName, const QString& DivChar) : FFileName(FileName), FDivChar(DivChar)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QString text = AnsiToString(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FLines = text.split(QLatin1Char('\n'));
    // The piece after a final line break is no record: "a\nb\n" gives two lines, not three.
    if (!FLines.isEmpty() && FLines.last().isEmpty())
        FLines.removeLast();
}

QStringList TDivFile::SplitLine(const QString& Line, const QString& DivChar)
{
    QStringList pieces;
    if (DivChar.isEmpty())
        pieces << Line.trimmed();
    else
        for (const QString& p : Line.split(DivChar))
            pieces << p.trimmed();
    QStringList out;
    for (int i = 0; i < pieces.size(); ++i) {
        QString field = pieces[i];
        if (DivChar == QLatin1String(",") && field.startsWith(QLatin1Char('"')) &&
            !(field.size() > 1 && field.endsWith(QLatin1Char('"')))) {
            // The comma split also cuts inside quotes, so pieces are joined again until one closes
            // the field: "1 and 234" become 1,234. The size test keeps a lone quote, which opens a
            // field, from also closing it.
            while (i + 1 < pieces.size() && !(field.size() > 1 && field.endsWith(QLatin1Char('"'))))
                field += QLatin1Char(',') + pieces[++i];
        }
        if (field.startsWith(QLatin1Char('"')))
            field.remove(0, 1);
        if (field.endsWith(QLatin1Char('"')))
            field.chop(1);
        out << field;
    }
    return out;
}

QString TDivFile::GetValue(int C, int R) const
{
    if (R < 0 || R >= FLines.size() || C < 0)
        return FOutOfRange;
    const QStringList f = SplitLine(FLines[R], FDivChar);
    return C < f.size() ? f[C] : FOutOfRange;
}
