#pragma once
// The records of a dataset, held by column: a column whose values come in
// the type the engine described keeps them in an array of that type (int,
// 64-bit int, double, text) with one byte of state per cell, so a record
// costs a few bytes a value instead of a variant each. A text equal to the
// one above it in its column shares its characters. A column that is given
// a value of another type (an edit, a memory table) turns into an array of
// variants; every value reads back exactly as it was given or fetched.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <vector>

class TFDRowStore {
public:
    // Starts over with no records and columns of these types (an invalid
    // type: any value, kept as a variant).
    void Reset(const std::vector<QMetaType>& Types);
    void Clear() { Reset({}); }
    // Removes every record; the columns stay.
    void ClearRows();
    int ColumnCount() const { return static_cast<int>(FCols.size()); }
    int RowCount() const { return FRows; }

    // Appends a record (one value per column); the values may be moved from.
    void Append(std::vector<QVariant>& Row);
    // A record of cells without a value (QVariant()) at Row.
    void InsertEmpty(int Row);
    void Erase(int Row);

    QVariant Value(int Row, int Col) const;
    void SetValue(int Row, int Col, QVariant V);
    std::vector<QVariant> RowValues(int Row) const;
    void SetRow(int Row, const std::vector<QVariant>& Values);

private:
    enum class TKind : unsigned char { Int, LongLong, Double, String, Variant };
    // Per cell: a value, the column type's NULL, or no value at all.
    enum TState : unsigned char { csValue = 0, csNull = 1, csNone = 2 };
    struct TColumn {
        TKind Kind = TKind::Variant;
        QMetaType Type;
        std::vector<unsigned char> State;
        std::vector<qint32> I32;
        std::vector<qint64> I64;
        std::vector<double> D;
        std::vector<QString> S;
        std::vector<QVariant> V;
    };
    std::vector<TColumn> FCols;
    int FRows = 0;

    static bool Fits(const TColumn& C, const QVariant& V);
    static void Push(TColumn& C, QVariant& V);
    static void Put(TColumn& C, std::size_t Row, QVariant& V);
    static void MakeVariant(TColumn& C);
};
