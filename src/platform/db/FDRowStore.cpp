/*
 * Keeps a dataset's cells in parallel arrays: for each column its State and the one value array
 * its Kind selects, where the same index means the same record. Reset fixes the kinds; fetched
 * rows, variants and edits then write State and value together. A value that does not fit its
 * column first sends the whole column through MakeVariant, and the column stays variant until the
 * next Reset. The bytes of the last fetched text are remembered so that a repeat need not be
 * decoded, and that memory is dropped when rows move or a cell is edited.
 */
#include "platform/db/FDRowStore.h"

#include "platform/db/FDStatement.h"
#include "platform/db/FDStatementCache.h"

#include <cstring>
#include <utility>

namespace {

template <typename T>
void fdInsertAt(std::vector<T>& v, std::size_t at, T value)
{
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
}

template <typename T>
void fdEraseAt(std::vector<T>& v, std::size_t at)
{
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

void TFDRowStore::Reset(const std::vector<QMetaType>& Types)
{
    FCols.clear();
    // Resizing after the clear builds fresh columns, so no kind, cell or remembered bytes survive
    // from before.
    FCols.resize(Types.size());
    for (std::size_t i = 0; i < Types.size(); ++i) {
        TColumn& c = FCols[i];
        c.Type = Types[i];
        switch (c.Type.id()) {
        case QMetaType::Int:
            c.Kind = TKind::Int;
            break;
        case QMetaType::LongLong:
            c.Kind = TKind::LongLong;
            break;
        case QMetaType::Double:
            c.Kind = TKind::Double;
            break;
        case QMetaType::QString:
            c.Kind = TKind::String;
            break;
        // Dates, byte arrays, an invalid type and the like have no array of their own.
        default:
            c.Kind = TKind::Variant;
            break;
        }
    }
    FRows = 0;
}

void TFDRowStore::ClearRows()
{
    for (TColumn& c : FCols) {
        c.State.clear();
        c.I32.clear();
        c.I64.clear();
        c.D.clear();
        c.S.clear();
        c.V.clear();
        // Without this, a text put in row 0 by Append could be taken for the one LastBytes
        // describes, and a fetched row 1 with those old bytes would copy the wrong text.
        c.BytesRow = std::string::npos;
    }
    FRows = 0;
}

// The type must match exactly, since Push and Put read the variant's storage through a cast to the
// array's type. A qint64 of 5 does not fit an Int column. A NULL must match as well, because
// reading rebuilds it from the column's type.
bool TFDRowStore::Fits(const TColumn& C, const QVariant& V)
{
    if (C.Kind == TKind::Variant)
        return true;
    if (!V.isValid())
        return true; // no value: a state of its own
    return V.metaType() == C.Type;
}

// V fits C.
void TFDRowStore::Push(TColumn& C, QVariant& V)
{
    if (C.Kind == TKind::Variant) {
        // The variant itself tells NULL from no value, so State is csValue throughout such a
        // column.
        C.State.push_back(csValue);
        C.V.push_back(std::move(V));
        return;
    }
    // Validity is tested first because an invalid variant also answers true to isNull.
    const unsigned char state = !V.isValid() ? csNone : V.isNull() ? csNull : csValue;
    C.State.push_back(state);
    const bool value = state == csValue;
    switch (C.Kind) {
    // A cell without a value still takes a placeholder, or later cells would no longer line up
    // with State.
    case TKind::Int:
        C.I32.push_back(value ? *static_cast<const qint32*>(V.constData()) : 0);
        break;
    case TKind::LongLong:
        C.I64.push_back(value ? *static_cast<const qint64*>(V.constData()) : 0);
        break;
    case TKind::Double:
        C.D.push_back(value ? *static_cast<const double*>(V.constData()) : 0.0);
        break;
    case TKind::String:
        if (!value) {
            C.S.emplace_back();
        } else {
            const QString& s = *static_cast<const QString*>(V.constData());
            // A text like the one above shares its characters.
            const std::size_t n = C.S.size();
            // State already holds the new cell here, but n was taken from S before its push, so n
            // - 1 is the row above in both arrays.
            if (n > 0 && C.State[n - 1] == csValue && C.S.back() == s)
                C.S.push_back(C.S.back());
            else
                C.S.push_back(s);
        }
        break;
    case TKind::Variant:
        break;
    }
}

void TFDRowStore::Put(TColumn& C, std::size_t Row, QVariant& V)
{
    // The cell may be the one LastBytes describes, and after the edit its text no longer comes
    // from those bytes.
    C.BytesRow = std::string::npos;
    if (C.Kind == TKind::Variant) {
        C.V[Row] = std::move(V);
        return;
    }
    const unsigned char state = !V.isValid() ? csNone : V.isNull() ? csNull : csValue;
    C.State[Row] = state;
    const bool value = state == csValue;
    switch (C.Kind) {
    case TKind::Int:
        C.I32[Row] = value ? *static_cast<const qint32*>(V.constData()) : 0;
        break;
    case TKind::LongLong:
        C.I64[Row] = value ? *static_cast<const qint64*>(V.constData()) : 0;
        break;
    case TKind::Double:
        C.D[Row] = value ? *static_cast<const double*>(V.constData()) : 0.0;
        break;
    case TKind::String:
        C.S[Row] = value ? *static_cast<const QString*>(V.constData()) : QString();
        break;
    case TKind::Variant:
        break;
    }
}

// Rewrites the cells as the variants Value would have returned for them, so a reader sees no
// difference after the change of kind.
void TFDRowStore::MakeVariant(TColumn& C)
{
    if (C.Kind == TKind::Variant)
        return;
    std::vector<QVariant> v;
    v.reserve(C.State.size());
    for (std::size_t r = 0; r < C.State.size(); ++r) {
        if (C.State[r] == csNone) {
            v.emplace_back();
            continue;
        }
        // The NULL keeps the column's type, which a plain QVariant() would lose.
        if (C.State[r] == csNull) {
            v.emplace_back(C.Type, nullptr);
            continue;
        }
        switch (C.Kind) {
        case TKind::Int:
            v.emplace_back(C.I32[r]);
            break;
        case TKind::LongLong:
            v.emplace_back(C.I64[r]);
            break;
        case TKind::Double:
            v.emplace_back(C.D[r]);
            break;
        case TKind::String:
            v.emplace_back(C.S[r]);
            break;
        case TKind::Variant:
            break;
        }
    }
    // Changed only now, as the loop above needs the old kind to find the values. From here V and
    // State alone hold one entry per record.
    C.Kind = TKind::Variant;
    C.V = std::move(v);
    C.State.assign(C.V.size(), csValue);
    C.I32 = {};
    C.I64 = {};
    C.D = {};
    C.S = {};
}

void TFDRowStore::Append(std::vector<QVariant>& Row)
{
    for (std::size_t i = 0; i < FCols.size(); ++i) {
        TColumn& c = FCols[i];
        QVariant& v = Row[i];
        // Converting comes before the push: an Int column of three records given a double turns
        // those three into variants, then takes the double as its fourth cell.
        if (!Fits(c, v))
            MakeVariant(c);
        Push(c, v);
    }
    ++FRows;
}

namespace {

// A cell's value into its column: appended, or in place of the only record.
template <bool Replace, class T, class V>
void fdStoreCell(std::vector<T>& Column, V&& Value)
{
    // Replace needs exactly one record in the column; ReplaceWithFetched sees to that.
    if constexpr (Replace)
        Column[0] = std::forward<V>(Value);
    else
        Column.push_back(std::forward<V>(Value));
}

} // namespace

template <bool Replace>
void TFDRowStore::StoreFetchedText(TColumn& C, const TFDFetchedRow& Row, int Col)
{
    const QByteArrayView bytes = Row.Bytes(Col);
    // Either way n - 1 is the cell to compare with: the last record when appending, record 0 when
    // replacing.
    const std::size_t n = Replace ? 1 : C.S.size();
    // A text of the same bytes as the one above (the one it replaces)
    // shares its characters without being decoded again.
    const bool above = n > 0 && C.State[n - 1] == csValue;
    // BytesRow must name that very cell, since a NULL or a variant stored in between leaves
    // LastBytes describing an older row. The raw bytes are compared, with any CHAR padding still
    // on.
    if (above && C.BytesRow == n - 1 && C.LastBytes.size() == static_cast<std::size_t>(bytes.size())
        && std::memcmp(C.LastBytes.data(), bytes.data(), C.LastBytes.size()) == 0) {
        // When replacing, the cell already holds this text and its state, so there is nothing to
        // write.
        if constexpr (!Replace) {
            C.State.push_back(csValue);
            C.S.push_back(C.S.back());
            C.BytesRow = n;
        }
        return;
    }
    C.LastBytes.assign(bytes.data(), static_cast<std::size_t>(bytes.size()));
    // The index the new cell is about to get, so that the next fetched row finds it as the one
    // above.
    C.BytesRow = Replace ? 0 : n;
    QString s = QString::fromUtf8(bytes);
    if (Row.Decode(Col) == TFDDecode::Text)
        FDTrimFixedChar(s);
    fdStoreCell<Replace>(C.State, csValue);
    // Texts can be equal although the byte test failed, for instance when the one above came
    // through Append and left no bytes. The characters are then still shared.
    if (above && C.S.back() == s) {
        if constexpr (!Replace)
            C.S.push_back(C.S.back());
    } else {
        fdStoreCell<Replace>(C.S, std::move(s));
    }
}

template <bool Replace>
void TFDRowStore::StoreFetched(const TFDFetchedRow& Row)
{
    for (std::size_t i = 0; i < FCols.size(); ++i) {
        TColumn& c = FCols[i];
        const int col = static_cast<int>(i);
        const TFDDecode d = Row.Decode(col);
        // The direct path needs a buffer kind that matches the column's array. An Int column fed
        // from an Int64 buffer goes through a variant instead, and Fits then decides whether the
        // column must change.
        bool typed = false;
        switch (c.Kind) {
        case TKind::Int: typed = d == TFDDecode::Int32; break;
        case TKind::LongLong: typed = d == TFDDecode::Int64; break;
        case TKind::Double: typed = d == TFDDecode::Scaled || d == TFDDecode::Float; break;
        case TKind::String: typed = d == TFDDecode::Varying || d == TFDDecode::Text; break;
        case TKind::Variant: break;
        }
        if (!typed) {
            QVariant v = Row.Value(col);
            // Trimmed here too, so CHAR text held as a variant equals what a String column would
            // keep.
            if (d == TFDDecode::Text && !v.isNull())
                FDTrimFixedChar(v);
            if (!Fits(c, v))
                MakeVariant(c);
            if constexpr (Replace)
                Put(c, 0, v);
            else
                Push(c, v);
            continue;
        }
        if (Row.IsNull(col)) {
            // The value is not read from the buffer for a NULL; a placeholder fills the array to
            // keep the indexes aligned.
            fdStoreCell<Replace>(c.State, csNull);
            switch (c.Kind) {
            case TKind::Int: fdStoreCell<Replace>(c.I32, 0); break;
            case TKind::LongLong: fdStoreCell<Replace>(c.I64, 0); break;
            case TKind::Double: fdStoreCell<Replace>(c.D, 0.0); break;
            case TKind::String: fdStoreCell<Replace>(c.S, QString()); break;
            case TKind::Variant: break;
            }
            continue;
        }
        switch (c.Kind) {
        case TKind::Int:
            fdStoreCell<Replace>(c.State, csValue);
            fdStoreCell<Replace>(c.I32, Row.Int32(col));
            break;
        case TKind::LongLong:
            fdStoreCell<Replace>(c.State, csValue);
            fdStoreCell<Replace>(c.I64, Row.Int64(col));
            break;
        case TKind::Double:
            fdStoreCell<Replace>(c.State, csValue);
            fdStoreCell<Replace>(c.D, Row.Double(col));
            break;
        case TKind::String:
            StoreFetchedText<Replace>(c, Row, col);
            break;
        case TKind::Variant:
            break;
        }
    }
    if constexpr (!Replace)
        ++FRows;
}

void TFDRowStore::AppendFetched(const TFDFetchedRow& Row)
{
    StoreFetched<false>(Row);
}

void TFDRowStore::ReplaceWithFetched(const TFDFetchedRow& Row)
{
    // An empty store, as on the first row, or one with several records is cleared and appended to.
    // Later calls find one record and overwrite its cells in place.
    if (FRows != 1) {
        ClearRows();
        StoreFetched<false>(Row);
        return;
    }
    StoreFetched<true>(Row);
}

void TFDRowStore::InsertEmpty(int Row)
{
    // Row runs from 0 to RowCount(), where RowCount() adds the record at the end.
    const auto at = static_cast<std::size_t>(Row);
    for (TColumn& c : FCols) {
        // Records from Row on move down by one, so the remembered index could point at another
        // text.
        c.BytesRow = std::string::npos;
        switch (c.Kind) {
        case TKind::Int:
            fdInsertAt<qint32>(c.I32, at, 0);
            break;
        case TKind::LongLong:
            // The type is spelled out because a plain 0 is an int and would clash with the
            // vector's element type in deduction.
            fdInsertAt<qint64>(c.I64, at, 0);
            break;
        case TKind::Double:
            fdInsertAt<double>(c.D, at, 0.0);
            break;
        case TKind::String:
            fdInsertAt<QString>(c.S, at, QString());
            break;
        case TKind::Variant:
            fdInsertAt<QVariant>(c.V, at, QVariant());
            break;
        }
        // In both cases the new cell reads back as QVariant(): a variant column holds an invalid
        // variant, a typed one says so in State.
        fdInsertAt<unsigned char>(c.State, at, c.Kind == TKind::Variant ? csValue : csNone);
    }
    ++FRows;
}

void TFDRowStore::Erase(int Row)
{
    // Row must be an existing record; the ones after it move up by one.
    const auto at = static_cast<std::size_t>(Row);
    for (TColumn& c : FCols) {
        c.BytesRow = std::string::npos;
        switch (c.Kind) {
        case TKind::Int:
            fdEraseAt(c.I32, at);
            break;
        case TKind::LongLong:
            fdEraseAt(c.I64, at);
            break;
        case TKind::Double:
            fdEraseAt(c.D, at);
            break;
        case TKind::String:
            fdEraseAt(c.S, at);
            break;
        case TKind::Variant:
            fdEraseAt(c.V, at);
            break;
        }
        fdEraseAt(c.State, at);
    }
    --FRows;
}

QVariant TFDRowStore::Value(int Row, int Col) const
{
    const TColumn& c = FCols[static_cast<std::size_t>(Col)];
    const auto r = static_cast<std::size_t>(Row);
    // Answered before State is looked at, which says nothing about NULLs in a variant column.
    if (c.Kind == TKind::Variant)
        return c.V[r];
    switch (c.State[r]) {
    case csNone:
        return QVariant();
    case csNull:
        return QVariant(c.Type, nullptr);
    default:
        break;
    }
    switch (c.Kind) {
    case TKind::Int:
        return QVariant(c.I32[r]);
    case TKind::LongLong:
        return QVariant(c.I64[r]);
    case TKind::Double:
        return QVariant(c.D[r]);
    case TKind::String:
        return QVariant(c.S[r]);
    case TKind::Variant:
        break;
    }
    return QVariant();
}

void TFDRowStore::SetValue(int Row, int Col, QVariant V)
{
    TColumn& c = FCols[static_cast<std::size_t>(Col)];
    // One misfit converts the whole column, not just this cell. V is the function's own copy, so
    // Put may move from it.
    if (!Fits(c, V))
        MakeVariant(c);
    Put(c, static_cast<std::size_t>(Row), V);
}

std::vector<QVariant> TFDRowStore::RowValues(int Row) const
{
    std::vector<QVariant> out;
    out.reserve(FCols.size());
    for (int c = 0; c < ColumnCount(); ++c)
        out.push_back(Value(Row, c));
    return out;
}

void TFDRowStore::SetRow(int Row, const std::vector<QVariant>& Values)
{
    // Values needs an entry for each column. Columns convert independently, so a misfit in one
    // leaves the others typed.
    for (int c = 0; c < ColumnCount(); ++c)
        SetValue(Row, c, Values[static_cast<std::size_t>(c)]);
}
