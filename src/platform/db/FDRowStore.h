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
#include <string>
#include <vector>

class TFDFetchedRow;

class TFDRowStore {
public:
    // How a column holds its cells.
    enum class TKind : unsigned char { Int, LongLong, Double, String, Variant };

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
    // Appends the row a fetch answers, each value decoded from the
    // engine's buffer into its column as Append would keep its variant
    // (CHAR without its padding).
    void AppendFetched(const TFDFetchedRow& Row);
    // Holds the row a fetch answers as the only record, as AppendFetched
    // keeps it (a text of the same bytes as the one it replaces shares
    // its characters): the store of a dataset read forward one row at a
    // time.
    void ReplaceWithFetched(const TFDFetchedRow& Row);
    // A record of cells without a value (QVariant()) at Row.
    void InsertEmpty(int Row);
    void Erase(int Row);

    QVariant Value(int Row, int Col) const;
    void SetValue(int Row, int Col, QVariant V);
    std::vector<QVariant> RowValues(int Row) const;
    void SetRow(int Row, const std::vector<QVariant>& Values);

    // Reads without a variant. Kind answers how column Col holds its
    // cells; for a column of kind Int, LongLong, Double or String, HasValue
    // answers whether the cell holds a value (not a NULL, not empty), and
    // the reader of that kind its value.
    TKind Kind(int Col) const { return FCols[static_cast<std::size_t>(Col)].Kind; }
    bool HasValue(int Row, int Col) const
    {
        return FCols[static_cast<std::size_t>(Col)].State[static_cast<std::size_t>(Row)] == csValue;
    }
    qint32 IntAt(int Row, int Col) const { return FCols[static_cast<std::size_t>(Col)].I32[static_cast<std::size_t>(Row)]; }
    qint64 LongLongAt(int Row, int Col) const
    {
        return FCols[static_cast<std::size_t>(Col)].I64[static_cast<std::size_t>(Row)];
    }
    double DoubleAt(int Row, int Col) const { return FCols[static_cast<std::size_t>(Col)].D[static_cast<std::size_t>(Row)]; }
    const QString& StringAt(int Row, int Col) const
    {
        return FCols[static_cast<std::size_t>(Col)].S[static_cast<std::size_t>(Row)];
    }

private:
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
        // The bytes the fetched text of a String column's row BytesRow
        // came from (no row: npos).
        std::string LastBytes;
        std::size_t BytesRow = std::string::npos;
    };
    std::vector<TColumn> FCols;
    int FRows = 0;

    static bool Fits(const TColumn& C, const QVariant& V);
    static void Push(TColumn& C, QVariant& V);
    static void Put(TColumn& C, std::size_t Row, QVariant& V);
    static void MakeVariant(TColumn& C);
    // A fetched row appended, or in place of the only record (Replace).
    template <bool Replace>
    void StoreFetched(const TFDFetchedRow& Row);
    template <bool Replace>
    static void StoreFetchedText(TColumn& C, const TFDFetchedRow& Row, int Col);
};
