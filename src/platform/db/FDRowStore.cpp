#include "platform/db/FDRowStore.h"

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
    }
    FRows = 0;
}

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
        C.State.push_back(csValue);
        C.V.push_back(std::move(V));
        return;
    }
    const unsigned char state = !V.isValid() ? csNone : V.isNull() ? csNull : csValue;
    C.State.push_back(state);
    const bool value = state == csValue;
    switch (C.Kind) {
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
        if (!Fits(c, v))
            MakeVariant(c);
        Push(c, v);
    }
    ++FRows;
}

void TFDRowStore::InsertEmpty(int Row)
{
    const auto at = static_cast<std::size_t>(Row);
    for (TColumn& c : FCols) {
        switch (c.Kind) {
        case TKind::Int:
            fdInsertAt<qint32>(c.I32, at, 0);
            break;
        case TKind::LongLong:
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
        fdInsertAt<unsigned char>(c.State, at, c.Kind == TKind::Variant ? csValue : csNone);
    }
    ++FRows;
}

void TFDRowStore::Erase(int Row)
{
    const auto at = static_cast<std::size_t>(Row);
    for (TColumn& c : FCols) {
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
    for (int c = 0; c < ColumnCount(); ++c)
        SetValue(Row, c, Values[static_cast<std::size_t>(c)]);
}
