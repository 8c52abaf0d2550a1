#pragma once
// TQBWorkGrid: the hidden text grid the reports by trade class and by
// business category build their trade-kind layouts in. It is never shown:
// the inquiry screens copy it into their visible grid and the printed
// reports read it, so it is a plain table of texts addressed like a string
// grid (column, row) that can drop columns and rows.
#include <QString>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>

class TQBWorkGrid {
public:
    int ColCount() const { return FCols; }
    int RowCount() const { return FRows; }
    // Resizes; cells that come new are empty.
    void SetSize(int Cols, int Rows)
    {
        FCols = std::max(Cols, 0);
        FRows = std::max(Rows, 0);
        FCells.resize(FRows);
        for (QVector<QString>& r : FCells)
            r.resize(FCols);
    }
    void Clear(int Cols, int Rows)
    {
        FCells.clear();
        SetSize(Cols, Rows);
    }
    // Outside the grid: empty text (reads) or nothing (writes).
    QString Cells(int Col, int Row) const
    {
        if (Col < 0 || Row < 0 || Col >= FCols || Row >= FRows)
            return QString();
        return FCells.at(Row).at(Col);
    }
    void SetCells(int Col, int Row, const QString& Value)
    {
        if (Col < 0 || Row < 0 || Col >= FCols || Row >= FRows)
            return;
        FCells[Row][Col] = Value;
    }
    // The cell as a number; an empty or non-numeric cell reads 0.
    double Number(int Col, int Row) const { return Cells(Col, Row).toDouble(); }
    // Adds Value to the number in the cell and writes it back as text.
    void Add(int Col, int Row, double Value) { SetCells(Col, Row, NumberText(Number(Col, Row) + Value)); }
    // Removes a column; the columns on its right move one place left.
    void DeleteCol(int Col)
    {
        if (Col < 0 || Col >= FCols)
            return;
        for (QVector<QString>& r : FCells)
            r.remove(Col);
        --FCols;
    }
    // Removes a row; the rows below it move up.
    void DeleteRow(int Row)
    {
        if (Row < 0 || Row >= FRows)
            return;
        FCells.remove(Row);
        --FRows;
    }
    // A whole-yen or four-decimal amount as plain decimal text ("0" for zero).
    static QString NumberText(double Value)
    {
        const qint64 raw = qRound64(Value * 10000.0);
        if (raw % 10000 == 0)
            return QString::number(raw / 10000);
        return QString::number(static_cast<double>(raw) / 10000.0, 'f', 4).remove(QRegularExpression(QStringLiteral("0+$")));
    }
    // True when the text is a number ("0", "-1500", "12.5").
    static bool IsNumber(const QString& Text)
    {
        bool ok = false;
        Text.toDouble(&ok);
        return ok && !Text.trimmed().isEmpty();
    }

private:
    int FCols = 0;
    int FRows = 0;
    QVector<QVector<QString>> FCells;
};
