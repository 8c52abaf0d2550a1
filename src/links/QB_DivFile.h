#pragma once
// TDivFile: a small reader of delimited text files (Shift-JIS): a field by
// column and line, fields trimmed, a field's surrounding double quotes
// removed, and with "," as separator a quoted field that holds commas kept
// whole. A missing file has no lines.
#include <QString>
#include <QStringList>

class TDivFile {
public:
    TDivFile(const QString& FileName, const QString& DivChar);
    // Field C (from 0) of line R (from 0); OutOfRange when the file has no
    // such line or the line no such field.
    QString GetValue(int C, int R) const;
    QString Value(int C, int R) const { return GetValue(C, R); }
    int GetRecCount() const { return int(FLines.size()); }
    int RecCount() const { return GetRecCount(); }
    const QString& OutOfRange() const { return FOutOfRange; }
    void SetOutOfRange(const QString& V) { FOutOfRange = V; }

    // The fields of one line as GetValue splits it.
    static QStringList SplitLine(const QString& Line, const QString& DivChar);

private:
    QString FFileName;
    QString FOutOfRange;
    QString FDivChar;
    QStringList FLines;
};
