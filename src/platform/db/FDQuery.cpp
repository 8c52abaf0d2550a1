/*
 * Fetches the rows of an SQL statement into a row store, or one at a time through a cursor, and
 * presents them as a current record with navigation, editing and filtering. Parameters are matched
 * to the parsed statement, whose marker values go to the connection; what comes back fills FRows,
 * and FView lists the store rows the filter admits. FCurrent indexes FView, not the store, and
 * fields read their cell through it, or through FFilterRow while a record is being tested. Moving
 * first settles a pending edit, which Post writes to the database before the record returns to
 * browsing. Observers are told of openings, moves, state changes and changed data.
 */
#include "platform/db/FDQuery.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDConv.h"
#include "platform/db/FDFilter.h"
#include "platform/db/FDStatementCache.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

// Conversions shared by fields and parameters. A NULL converts to the empty
// value of the type; text that is not a number raises EConvertError.
namespace FDConv {

// Floating point is written with 15 significant digits, so 0.1 + 0.2 reads as 0.3 rather than
// showing its binary remainder. A date and time at midnight is written as the date alone, and
// toDateTime reads such a text back as midnight.
QString toString(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy/MM/dd"))
                                        : dt.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    }
    case QMetaType::QByteArray: // text BLOBs arrive as their UTF-8 bytes
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// It never returns, which is why the conversions can end with a call to it and need no return
// value after it.
[[noreturn]] void badValue(const QVariant& v, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2 value").arg(toString(v), QLatin1String(what)));
}

// Byte arrays count as text because text BLOBs arrive that way; the conversions decode them with
// toString before parsing.
bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// NULL gives 0, but an empty text is not a number and raises. Blanks around a number in a text are
// ignored.
double toFloat(const QVariant& v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = isText(v) ? toString(v).trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok)
        badValue(v, "floating point");
    return d;
}

// A floating value is rounded half away from zero: 2.5 gives 3 and -2.5 gives -3. A text must be a
// whole number already, so '2.5' raises where the number 2.5 does not.
qint64 toLargeInt(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return std::llround(v.toDouble());
    bool ok = false;
    const qint64 n = isText(v) ? toString(v).trimmed().toLongLong(&ok) : v.toLongLong(&ok);
    if (!ok)
        badValue(v, "integer");
    return n;
}

// Values outside the range of int raise instead of wrapping: 3000000000 passes toLargeInt but is
// refused here.
int toInteger(const QVariant& v)
{
    const qint64 n = toLargeInt(v);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        badValue(v, "integer");
    return static_cast<int>(n);
}

// Integers are handed over as integers, without a detour through double that would lose digits of
// large values. Everything else goes through toFloat, so a text that is no number raises there.
Currency toCurrency(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Currency(v.toLongLong());
    default:
        return Currency(toFloat(v));
    }
}

// A number is true when it is not zero, while a text must be one of the listed words in any case:
// the number 2 is true, but the text '2' raises. NULL and blank text are false.
bool toBoolean(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (!isText(v))
        return v.toBool();
    const QString s = toString(v).trimmed().toUpper();
    if (s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("F") || s == QLatin1String("FALSE")
        || s == QLatin1String("N") || s == QLatin1String("NO"))
        return false;
    if (s == QLatin1String("1") || s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("Y")
        || s == QLatin1String("YES"))
        return true;
    badValue(v, "boolean");
}

// A text must match one of the listed formats as a whole. NULL gives the invalid date, whereas an
// empty text matches none of the formats and raises.
QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime: // a time of day on the day that counts as zero
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default:
        break;
    }
    const QString s = toString(v).trimmed();
    for (const char* f : {"yyyy/MM/dd hh:mm:ss", "yyyy/MM/dd", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    badValue(v, "date and time");
}

} // namespace FDConv

// ---- TField ----

TField::TField(TFDQuery* dataSet, int index, const QString& name, TFieldType type)
    : FDataSet(dataSet), FIndex(index), FFieldName(name), FDataType(type)
{
}

// Judges one character on its own, not the text as a whole: '1-2' passes character by character
// for an integer field and fails only when it is converted. Types without a case here admit
// everything.
bool TField::IsValidChar(char16_t Ch) const
{
    const bool digitOrSign = (Ch >= u'0' && Ch <= u'9') || Ch == u'+' || Ch == u'-';
    switch (FDataType) {
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: return digitOrSign;
    case TFieldType::ftBCD: return digitOrSign || Ch == u'.';
    case TFieldType::ftFloat: return digitOrSign || Ch == u'.' || Ch == u'E' || Ch == u'e';
    default: return true;
    }
}

QVariant TField::GetValue() const { return FDataSet->CurrentValue(FIndex); }

// The getters read a cell of a typed column straight from the store, with
// the answers the conversions of its variant give; any other cell goes
// through its variant.
TField::TTypedCell TField::TypedCell() const
{
    // There are three outcomes: Typed is false for no record or a variant column, and the getter
    // then takes the GetValue path; Typed without HasValue is a NULL; otherwise the member that
    // fits Kind holds the value. S points into the store, so it must be used before the store
    // changes.
    TTypedCell c;
    const int row = FDataSet->CurrentStoreRow();
    if (row < 0)
        return c; // no record: reads as no value
    const TFDRowStore& st = FDataSet->FRows;
    c.Kind = st.Kind(FIndex);
    if (c.Kind == TFDRowStore::TKind::Variant)
        return c;
    c.Typed = true;
    if (!st.HasValue(row, FIndex))
        return c;
    c.HasValue = true;
    switch (c.Kind) {
    case TFDRowStore::TKind::Int: c.I = st.IntAt(row, FIndex); break;
    case TFDRowStore::TKind::LongLong: c.I = st.LongLongAt(row, FIndex); break;
    case TFDRowStore::TKind::Double: c.D = st.DoubleAt(row, FIndex); break;
    case TFDRowStore::TKind::String: c.S = &st.StringAt(row, FIndex); break;
    case TFDRowStore::TKind::Variant: break;
    }
    return c;
}

// Without a current record the cell is untyped, and CurrentValue then answers an empty variant, so
// the field reads as NULL.
bool TField::GetIsNull() const
{
    const TTypedCell c = TypedCell();
    return c.Typed ? !c.HasValue : GetValue().isNull();
}

QString TField::GetAsString() const
{
    const TTypedCell c = TypedCell();
    if (c.Typed) {
        if (!c.HasValue)
            return {};
        switch (c.Kind) {
        case TFDRowStore::TKind::Int:
        case TFDRowStore::TKind::LongLong: return QString::number(c.I);
        case TFDRowStore::TKind::Double: return QString::number(c.D, 'g', 15);
        case TFDRowStore::TKind::String: return *c.S;
        case TFDRowStore::TKind::Variant: break;
        }
    }
    return FDConv::toString(GetValue());
}

int TField::GetAsInteger() const
{
    const TTypedCell c = TypedCell();
    // Only an Int cell is known to fit. A LongLong or Double cell goes through toInteger below,
    // which checks the range and raises where a plain cast would cut the value.
    if (c.Typed && (!c.HasValue || c.Kind == TFDRowStore::TKind::Int))
        return static_cast<int>(c.I);
    return FDConv::toInteger(GetValue());
}

qint64 TField::GetAsLargeInt() const
{
    const TTypedCell c = TypedCell();
    if (c.Typed) {
        if (!c.HasValue || c.Kind == TFDRowStore::TKind::Int || c.Kind == TFDRowStore::TKind::LongLong)
            return c.I;
        // Rounds as FDConv::toLargeInt does, so a column gives the same answer whether its cells
        // are typed or variants.
        if (c.Kind == TFDRowStore::TKind::Double)
            return std::llround(c.D);
    }
    return FDConv::toLargeInt(GetValue());
}

double TField::GetAsFloat() const
{
    const TTypedCell c = TypedCell();
    if (c.Typed) {
        if (!c.HasValue)
            return 0;
        if (c.Kind == TFDRowStore::TKind::Int || c.Kind == TFDRowStore::TKind::LongLong)
            return static_cast<double>(c.I);
        if (c.Kind == TFDRowStore::TKind::Double)
            return c.D;
    }
    return FDConv::toFloat(GetValue());
}

Currency TField::GetAsCurrency() const
{
    const TTypedCell c = TypedCell();
    if (c.Typed) {
        if (!c.HasValue)
            return {};
        if (c.Kind == TFDRowStore::TKind::Int || c.Kind == TFDRowStore::TKind::LongLong)
            return Currency(c.I);
        if (c.Kind == TFDRowStore::TKind::Double)
            return Currency(c.D);
    }
    return FDConv::toCurrency(GetValue());
}
bool TField::GetAsBoolean() const { return FDConv::toBoolean(GetValue()); }
QDateTime TField::GetAsDateTime() const { return FDConv::toDateTime(GetValue()); }

// Writes to the record being edited; the dataset raises unless it is in edit or insert state.
void TField::SetValue(QVariant v)
{
    FDataSet->SetFieldValue(FIndex, std::move(v));
}

void TField::SetAsCurrency(Currency v)
{
    // Kept as the same number the parameters send (see TParam::SetAsCurrency).
    if (v.Raw() % Currency::Scale == 0)
        SetValue(static_cast<qlonglong>(v.Raw() / Currency::Scale));
    else
        SetValue(v.ToDouble());
}

// ---- TParam ----

void TParam::SetValue(QVariant v)
{
    FValue = std::move(v);
    // Set for a NULL as well: a parameter given NULL counts as assigned, and MarkerValues refuses
    // only one that was never given a value.
    FAssigned = true;
}

// An empty text is stored as '' rather than NULL, as the callers expect.
void TParam::SetAsString(QString v) { SetValue(v.isNull() ? QStringLiteral("") : v); }

// The driver takes a NUMERIC value through a double, which it scales and
// rounds: raw / 10000 arrives as raw exactly while |raw| < 2^51 (amounts up
// to 225 billion with four decimals). Whole amounts go as integers, exact
// up to about 900 billion.
void TParam::SetAsCurrency(Currency v)
{
    // With four decimals, 12 has raw 120000, leaves no remainder and is sent as the integer 12;
    // 12.5 has raw 125000, leaves 5000 and is sent as the double 12.5.
    if (v.Raw() % Currency::Scale == 0)
        SetValue(static_cast<qlonglong>(v.Raw() / Currency::Scale));
    else
        SetValue(v.ToDouble());
}

// An invalid date is the empty date: it is stored as NULL.
void TParam::SetAsDateTime(QDateTime v) { SetValue(v.isValid() ? QVariant(v) : QVariant()); }

QString TParam::GetAsString() const { return FDConv::toString(FValue); }
int TParam::GetAsInteger() const { return FDConv::toInteger(FValue); }
qint64 TParam::GetAsLargeInt() const { return FDConv::toLargeInt(FValue); }
double TParam::GetAsFloat() const { return FDConv::toFloat(FValue); }
Currency TParam::GetAsCurrency() const { return FDConv::toCurrency(FValue); }
bool TParam::GetAsBoolean() const { return FDConv::toBoolean(FValue); }
QDateTime TParam::GetAsDateTime() const { return FDConv::toDateTime(FValue); }

// ---- TFDParams ----

TParam* TFDParams::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Parameter index out of bounds (%1)").arg(index));
    return FItems[static_cast<std::size_t>(index)].get();
}

// FText and FItems run in parallel: the position of a name in the parsed statement is the position
// of its parameter. Before any statement is parsed there is no FText, and no name is found.
TParam* TFDParams::FindParam(const QString& name) const
{
    const int i = FText ? FText->IndexOf(name) : -1;
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

TParam* TFDParams::ParamByName(const QString& name) const
{
    if (TParam* p = FindParam(name))
        return p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// ---- TFDQuery ----

TFDQuery::TFDQuery(TComponent* AOwner) : TComponent(AOwner), SQL(&FSQL) {}

// Observers are told in the destructor's body, while the members of this class still exist, so
// they can let go of the dataset before its fields and rows are gone.
TFDQuery::~TFDQuery()
{
    Notify(TFDDataSetEvent::Destroying);
}

// Null and an observer already attached are ignored, so each observer is told once per event and a
// single DetachObserver removes it.
void TFDQuery::AttachObserver(TFDDataSetObserver* o)
{
    if (o && std::find(FObservers.begin(), FObservers.end(), o) == FObservers.end())
        FObservers.push_back(o);
}

void TFDQuery::DetachObserver(TFDDataSetObserver* o)
{
    FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), o), FObservers.end());
}

void TFDQuery::Notify(TFDDataSetEvent e, int distance)
{
    if (FObservers.empty())
        return; // a dataset read by code alone
    // A copy: an observer may detach itself while it is told.
    const std::vector<TFDDataSetObserver*> observers = FObservers;
    // The list is searched again before each call because an observer told earlier may have
    // detached a later one, whose pointer in the copy may no longer be valid. An observer attached
    // during the round is not told of this event.
    for (TFDDataSetObserver* o : observers)
        if (std::find(FObservers.begin(), FObservers.end(), o) != FObservers.end())
            o->DataSetNotify(this, e, distance);
}

// The distance is in view positions, negative when moving back. It is 0 when a move ran into
// either end, and also on forward reading, where the rows change under an FCurrent that stays put.
void TFDQuery::Moved(int before)
{
    if (FActive)
        Notify(TFDDataSetEvent::Scrolled, FCurrent - before);
}

QString TFDQuery::Who() const
{
    return Name().isEmpty() ? QStringLiteral("TFDQuery") : Name();
}

// Brings FParsed and FParams in line with the SQL text and must run before either is used. The
// change count answers the usual case without building the text; when the count moved but the text
// is the same, only the count is taken over. A change of ParamCreate forces a new parse even for
// an equal text.
void TFDQuery::SyncParams()
{
    const bool create = ResourceOptions.ParamCreate;
    if (FParsed && FParsedChange == FSQL.ChangeCount() && FParsedParamCreate == create)
        return;
    const QString text = SQL->Text();
    FParsedChange = FSQL.ChangeCount();
    if (FParsed && FParsedParamCreate == create && text == FParsed->Source)
        return;
    std::shared_ptr<const TFDStatementText> parsed = FDStatementTextOf(text, create);
    // The values of the names that remain are kept.
    std::vector<std::unique_ptr<TParam>> items;
    items.reserve(static_cast<std::size_t>(parsed->Names.size()));
    for (const QString& name : parsed->Names) {
        // An old parameter is moved, not copied, so a TParam pointer a caller holds stays valid
        // while its name remains in the statement; parameters whose names are gone are destroyed
        // with the old list. The null test covers an entry that was already moved out, which then
        // gets a new parameter.
        const int old = FParams.FText ? FParams.FText->IndexOf(name) : -1;
        if (old >= 0 && FParams.FItems[static_cast<std::size_t>(old)])
            items.push_back(std::move(FParams.FItems[static_cast<std::size_t>(old)]));
        else
            items.push_back(std::make_unique<TParam>(name));
    }
    FParams.FItems = std::move(items);
    FParams.FText = parsed;
    FParsed = std::move(parsed);
    FParsedParamCreate = create;
}

TFDParams* TFDQuery::Params()
{
    SyncParams();
    return &FParams;
}

// An assigned Connection takes precedence over ConnectionName. It is a plain pointer that may
// outlive its object, so the manager is asked whether it is alive before it is touched. A closed
// connection is opened here, so running a statement needs no explicit Open of the connection.
TFDConnection* TFDQuery::ResolveConnection() const
{
    TFDConnection* conn = Connection;
    if (conn) {
        if (!FDManager()->IsAlive(conn))
            throw EFDException(QStringLiteral("%1: its connection no longer exists").arg(Who()));
    } else if (!ConnectionName.isEmpty()) {
        conn = FDManager()->FindConnection(ConnectionName);
        if (!conn)
            throw EFDException(QStringLiteral("%1: connection [%2] not found").arg(Who(), ConnectionName));
    } else {
        throw EFDException(QStringLiteral("%1: no connection").arg(Who()));
    }
    if (!conn->Connected())
        conn->Open();
    return conn;
}

// Gives one value per marker, in the order of the markers, not one per name: a statement with :A,
// :B and :A again has two parameters and yields three values.
QVariantList TFDQuery::MarkerValues()
{
    SyncParams();
    const TFDStatementText& parsed = *FParsed;
    QVariantList values;
    values.reserve(static_cast<qsizetype>(parsed.Markers.size()));
    for (int m : parsed.Markers) {
        const TParam* p = FParams.FItems[static_cast<std::size_t>(m)].get();
        if (!p->Assigned())
            throw EFDException(QStringLiteral("%1: parameter '%2' has no value").arg(Who(), p->GetName()));
        values << p->GetValue();
    }
    return values;
}

namespace {

// The field type of a column, from the type its values read as; a double
// is a float column or a scaled integer.
TFieldType fdFieldTypeOf(const TFDColumnInfo& c)
{
    switch (c.Type.id()) {
    case QMetaType::QString: return c.FixedChar ? TFieldType::ftFixedChar : TFieldType::ftString;
    case QMetaType::Int: return TFieldType::ftInteger;
    case QMetaType::LongLong: return TFieldType::ftLargeint;
    case QMetaType::Double: return c.Decode == TFDDecode::Float ? TFieldType::ftFloat : TFieldType::ftBCD;
    case QMetaType::QDate: return TFieldType::ftDate;
    case QMetaType::QTime: return TFieldType::ftTime;
    case QMetaType::QDateTime: return TFieldType::ftDateTime;
    case QMetaType::QByteArray: return TFieldType::ftBlob;
    case QMetaType::Bool: return TFieldType::ftBoolean;
    default: return TFieldType::ftUnknown;
    }
}

} // namespace

// Uniqueness is tested without case, as FindField looks names up. For the columns ID, ID_1 and ID,
// the third finds both ID and ID_1 taken and becomes ID_2. The position i is also the field's
// column in the store.
void TFDQuery::MakeFields(const std::vector<TFDColumnInfo>& Columns)
{
    const int columns = static_cast<int>(Columns.size());
    for (int i = 0; i < columns; ++i) {
        // Two columns of one name (A.ID, B.ID) become ID and ID_1.
        const QString& base = Columns[static_cast<std::size_t>(i)].Name;
        QString name = base;
        for (int k = 1; FFieldIndex.contains(name.toUpper()); ++k)
            name = base + QStringLiteral("_%1").arg(k);
        FFieldIndex.insert(name.toUpper(), i);
        FFields.push_back(std::make_unique<TField>(this, i, name, fdFieldTypeOf(Columns[static_cast<std::size_t>(i)])));
    }
}

void TFDQuery::RunForward()
{
    // The cursor of an earlier run is released before the statement is started again.
    FCursor.reset();
    TFDConnection* conn = ResolveConnection();
    const QVariantList values = MarkerValues();
    FCursor = conn->OpenCursor(FParsed->Text, values, Who());
    std::vector<QMetaType> types;
    for (const TFDColumnInfo& c : FCursor->Columns())
        types.push_back(c.Type);
    FRows.Reset(types);
    // On a rerun from First the fields are kept, so TField pointers held by callers stay valid.
    // After Close the list is empty and they are made anew.
    if (FFields.empty())
        MakeFields(FCursor->Columns());
    FForward = true;
    FForwardRead = 0;
    FForwardMoved = false;
    // The first row is fetched at once, because the store must hold it before the caller builds
    // the view and decides whether the dataset is empty. When there is none, the cursor is
    // released and the store stays without rows.
    if (FCursor->Next()) {
        FRows.ReplaceWithFetched(FCursor->Row());
        FForwardRead = 1;
    } else {
        FCursor.reset();
    }
    // Counts the rows read so far, not those of the whole result; Next raises it with each row.
    FRowsAffected = TFDRowCount(FForwardRead);
}

void TFDQuery::CheckBidirectional(const char* What) const
{
    if (FForward)
        throw EFDException(QStringLiteral("%1: %2 on a dataset that reads forward only").arg(Who(), QLatin1String(What)));
}

// Runs in one of three ways. With OnRow the rows go to the caller's sink, and no store, field or
// view is filled; with wantRows they fill the store and the fields are made; with neither, only
// the number of affected rows is kept.
void TFDQuery::Run(bool wantRows, const TFDRowSink* OnRow)
{
    TFDConnection* conn = ResolveConnection();
    const QVariantList values = MarkerValues();
    // FParsed may be read only after MarkerValues, which parses the statement if its text has
    // changed.
    const TFDStatementText& parsed = *FParsed;
    TFDRunResult r;
    // The rows go straight from the engine's buffer into the store, typed
    // by the columns.
    bool ready = false;
    auto ready_store = [&] {
        std::vector<QMetaType> types;
        for (const TFDColumnInfo& c : r.Columns)
            types.push_back(c.Type);
        FRows.Reset(types);
        ready = true;
    };
    if (OnRow) {
        r.OnRow = *OnRow;
        conn->RunStatement(parsed.Text, values, true, false, Who(), r);
        return;
    }
    if (wantRows)
        r.OnRow = [&](const TFDFetchedRow& row) {
            // The store is set up on the first row because its column types come from r.Columns,
            // which the run fills in.
            if (!ready)
                ready_store();
            FRows.AppendFetched(row);
        };
    conn->RunStatement(parsed.Text, values, wantRows, !wantRows && parsed.ChangesRows, Who(), r);
    if (!wantRows) {
        FRowsAffected = r.RowsAffected;
        return;
    }
    // A result without rows never reached the callback, so the store gets its columns here and
    // still agrees with the fields.
    if (!ready)
        ready_store();

    MakeFields(r.Columns);
    // At this stage the view holds every fetched row in store order; Open applies the filter
    // afterwards.
    FView.resize(static_cast<std::size_t>(FRows.RowCount()));
    for (int i = 0; i < FRows.RowCount(); ++i)
        FView[static_cast<std::size_t>(i)] = i;
    FRowsAffected = TFDRowCount(RecordCount());
}

// An open dataset is left alone while its SQL text is unchanged, even if the text was assigned
// again. New parameter values alone do not rerun the statement: the caller must Close first.
void TFDQuery::Open()
{
    if (FActive && FSQL.ChangeCount() == FOpenedChange)
        return;
    if (FActive && SQL->Text() == FOpenedText) {
        FOpenedChange = FSQL.ChangeCount();
        return;
    }
    Close();
    try {
        if (FetchOptions.Unidirectional)
            RunForward();
        else
            Run(true);
    } catch (...) {
        // Drops fields and rows of a run that failed halfway, so the dataset is properly closed
        // when the error reaches the caller.
        Close();
        throw;
    }
    FOpenedText = FParsed->Source;
    FOpenedChange = FParsedChange;
    // The order matters: First derives FEof from the view, so the view comes before it, and
    // FActive is set only afterwards, so that positioning sends no scroll events and observers
    // hear a single Opened.
    RebuildView();
    First();
    FActive = true;
    FState = TDataSetState::dsBrowse;
    Notify(TFDDataSetEvent::Opened);
}

// Pending edits are dropped without being written. The TField objects are destroyed here, so
// pointers to them end with the opening, while parameters and their values remain for the next
// one. Observers are told last and find the dataset already closed.
void TFDQuery::Close()
{
    const bool wasActive = FActive;
    // Closing keeps no pending changes.
    FOldRow.clear();
    FEditIndex = -1;
    FModified = false;
    FState = TDataSetState::dsInactive;
    FInMemory = false;
    FActive = false;
    FCursor.reset();
    FForward = false;
    FForwardRead = 0;
    FForwardMoved = false;
    FRows.Clear();
    FView.clear();
    FFields.clear();
    FFieldIndex.clear();
    FOpenedText.clear();
    FCurrent = 0;
    FEof = FBof = true;
    if (wasActive)
        Notify(TFDDataSetEvent::Closed);
}

void TFDQuery::ExecSQL()
{
    Close();
    // Reset before the run, so that a statement that fails does not leave the count of an earlier
    // one.
    FRowsAffected = TFDRowCount();
    Run(false);
}

void TFDQuery::ForEachRow(const TFDRowSink& OnRow)
{
    Close();
    Run(true, &OnRow);
}

void TFDQuery::First()
{
    CheckBrowseMode();
    if (FActive)
        Notify(TFDDataSetEvent::BeforeScroll);
    // Taken after CheckBrowseMode, because the Post made there can drop the record from a filtered
    // view and move FCurrent.
    const int before = FCurrent;
    // Reading forward, the first row again is a new run.
    if (FForward && FForwardMoved) {
        RunForward();
        RebuildView();
    }
    FCurrent = 0;
    FBof = true;
    FEof = FView.empty();
    Moved(before);
}

void TFDQuery::Last()
{
    CheckBidirectional("Last");
    CheckBrowseMode();
    if (FActive)
        Notify(TFDDataSetEvent::BeforeScroll);
    const int before = FCurrent;
    FCurrent = FView.empty() ? 0 : RecordCount() - 1;
    FEof = true;
    FBof = FView.empty();
    Moved(before);
}

// FEof is set only by a step that finds no further record, not on arriving at the last one. With
// three records two calls reach the last with FEof still false, and the third sets it, so a loop
// until Eof handles the last record too.
void TFDQuery::Next()
{
    CheckBrowseMode();
    if (FActive)
        Notify(TFDDataSetEvent::BeforeScroll);
    const int before = FCurrent;
    if (FForward) {
        FForwardMoved = true;
        // The next row takes the place of the current one; after the last
        // the last stays current, as when every row is held.
        if (FCursor && FCursor->Next()) {
            FRows.ReplaceWithFetched(FCursor->Row());
            FRowsAffected = TFDRowCount(++FForwardRead);
            FBof = false;
        } else {
            FCursor.reset();
            FEof = true;
        }
    } else if (FCurrent + 1 < RecordCount()) {
        ++FCurrent;
        FBof = false;
    } else {
        FEof = true;
    }
    Moved(before);
}

// FBof is set only when a step back is tried on the first record; arriving there leaves it false.
void TFDQuery::Prior()
{
    CheckBidirectional("Prior");
    CheckBrowseMode();
    if (FActive)
        Notify(TFDDataSetEvent::BeforeScroll);
    const int before = FCurrent;
    if (FCurrent > 0 && !FView.empty()) {
        --FCurrent;
        FEof = false;
    } else {
        FBof = true;
    }
    Moved(before);
}

// Record numbers start at 1 and are clamped: with five records, 0 goes to the first and 9 to the
// last. An empty dataset ignores the call.
void TFDQuery::SetRecNo(int recNo)
{
    if (FView.empty())
        return;
    CheckBidirectional("SetRecNo");
    CheckBrowseMode();
    if (FActive)
        Notify(TFDDataSetEvent::BeforeScroll);
    const int before = FCurrent;
    FCurrent = qBound(0, recNo - 1, RecordCount() - 1);
    FBof = FEof = false;
    Moved(before);
}

TField* TFDQuery::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("%1: field index out of bounds (%2)").arg(Who()).arg(index));
    return FFields[static_cast<std::size_t>(index)].get();
}

TField* TFDQuery::FindField(const QString& name) const
{
    const auto it = FFieldIndex.constFind(name.toUpper());
    return it == FFieldIndex.constEnd() ? nullptr : FFields[static_cast<std::size_t>(*it)].get();
}

TField* TFDQuery::FieldByName(const QString& name) const
{
    if (TField* f = FindField(name))
        return f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Who(), name));
}

// While Accepts is testing a record, FFilterRow overrides the current position, so the fields read
// the tested row. The answer is -1 when there is no record.
int TFDQuery::CurrentStoreRow() const
{
    if (FFilterRow >= 0)
        return FFilterRow;
    return FView.empty() ? -1 : StoreRow(FCurrent);
}

QVariant TFDQuery::CurrentValue(int index) const
{
    if (FFilterRow >= 0)
        return FRows.Value(FFilterRow, index);
    if (FView.empty())
        return QVariant();
    return FRows.Value(StoreRow(FCurrent), index);
}

// ---- editing ----

namespace {

// Several keys are separated by semicolons and may have blanks around them: 'CODE; NO' gives CODE
// and NO. An empty text gives no names, which the callers that write to the database refuse.
QStringList FDKeyFieldNames(const QString& keys)
{
    QStringList out;
    for (const QString& k : keys.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << k.trimmed();
    return out;
}

[[noreturn]] void FDNotEditing(const QString& who)
{
    throw EDatabaseError(QStringLiteral("%1: データセットが編集モードまたは挿入モードではありません").arg(who));
}

} // namespace

TDataSetState TFDQuery::State() const
{
    return FActive ? FState : TDataSetState::dsInactive;
}

// A forward-only dataset cannot be changed, since its store holds just the row last read. One
// filled from a statement also needs UpdateTableName to know where changes go; one held in memory
// does not.
bool TFDQuery::CanModify() const
{
    return FActive && !FForward && !UpdateOptions.ReadOnly && (FInMemory || !UpdateOptions.UpdateTableName.isEmpty());
}

void TFDQuery::SetState(TDataSetState s)
{
    if (FState == s)
        return;
    FState = s;
    Notify(TFDDataSetEvent::StateChanged);
}

void TFDQuery::CheckBrowseMode()
{
    if (FActive && (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)) {
        // This comes before FModified is read, because an observer may answer by setting fields,
        // which turns the flag on. A new record nobody filled is therefore cancelled, not posted.
        // If Post raises, the move that called this does not take place.
        Notify(TFDDataSetEvent::UpdateRecord);
        if (FModified)
            Post();
        else
            Cancel();
    }
}

static void FDCheckCanModify(const TFDQuery* q, const QString& who)
{
    if (!q->Active())
        throw EDatabaseError(QStringLiteral("データセットは閉じているため, この操作は実行できません"));
    if (!q->CanModify())
        throw EDatabaseError(QStringLiteral("%1: 読み取り専用のデータセットは変更できません").arg(who));
}

void TFDQuery::Edit()
{
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        return;
    FDCheckCanModify(this, Who());
    // There is no record to edit in an empty view, so editing starts a new one.
    if (FView.empty()) {
        Append();
        return;
    }
    FEditIndex = FCurrent;
    // The untouched values serve three ends: Cancel puts them back, WriteBack finds the changed
    // fields by them, and the UPDATE looks the record up by its old key.
    FOldRow = FRows.RowValues(StoreRow(FCurrent));
    FModified = false;
    SetState(TDataSetState::dsEdit);
}

void TFDQuery::Insert()
{
    CheckBrowseMode();
    FDCheckCanModify(this, Who());
    Notify(TFDDataSetEvent::BeforeScroll);
    const int at = FView.empty() ? 0 : FCurrent;
    const int store = FView.empty() ? FRows.RowCount() : FView[static_cast<std::size_t>(at)];
    FRows.InsertEmpty(store);
    // View entries at or behind the new store row move up by one. With the view 0, 2, 5 and the
    // second record current, the store row is 2; the entries become 0, 3, 6 and, with the new one
    // inserted, 0, 2, 3, 6. The view must stay ascending, as Refilter searches it by halving.
    for (int& v : FView)
        if (v >= store)
            ++v;
    FView.insert(FView.begin() + at, store);
    FCurrent = at;
    FEditIndex = at;
    FOldRow.clear();
    FModified = false;
    FBof = FEof = false;
    FState = TDataSetState::dsInsert;
    Notify(TFDDataSetEvent::DataChanged);
    Notify(TFDDataSetEvent::StateChanged);
}

void TFDQuery::Append()
{
    CheckBrowseMode();
    FDCheckCanModify(this, Who());
    Notify(TFDDataSetEvent::BeforeScroll);
    FRows.InsertEmpty(FRows.RowCount());
    // The new row has the highest store number, so adding it at the end keeps the view ascending.
    FView.push_back(FRows.RowCount() - 1);
    FCurrent = RecordCount() - 1;
    FEditIndex = FCurrent;
    FOldRow.clear();
    FModified = false;
    FBof = false;
    FEof = true;
    FState = TDataSetState::dsInsert;
    Notify(TFDDataSetEvent::DataChanged);
    Notify(TFDDataSetEvent::StateChanged);
}

void TFDQuery::SetFieldValue(int index, QVariant v)
{
    if (!FActive || (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert))
        FDNotEditing(Who());
    // The value goes straight into the store, so fields show it before Post; only FOldRow still
    // knows the old one.
    FRows.SetValue(StoreRow(FEditIndex), index, std::move(v));
    FModified = true;
    Notify(TFDDataSetEvent::RecordChanged);
}

// Sends the edited record to the database as one INSERT or UPDATE. Table and field names become
// part of the statement's text, where a parameter cannot stand, so each passes FDCheckIdentifier
// first; the values travel as parameters.
void TFDQuery::WriteBack(bool inserting)
{
    if (FInMemory)
        return;
    const QString table = UpdateOptions.UpdateTableName;
    FDCheckIdentifier(table);
    const std::vector<QVariant> row = FRows.RowValues(StoreRow(FEditIndex));
    QStringList names;
    QVariantList values;
    if (inserting) {
        // Fields left NULL take the table's defaults.
        QStringList marks;
        for (std::size_t i = 0; i < FFields.size(); ++i) {
            if (row[i].isNull())
                continue;
            FDCheckIdentifier(FFields[i]->GetFieldName());
            names << FFields[i]->GetFieldName();
            // Markers are numbered by the values collected so far. A record with CODE 7, NAME NULL
            // and NOTE 'x' gives the names CODE, NOTE and the markers :P0, :P1.
            marks << QStringLiteral(":P%1").arg(values.size());
            values << row[i];
        }
        if (names.isEmpty())
            throw EDatabaseError(QStringLiteral("%1: the new record has no values").arg(Who()));
        ResolveConnection()->ExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                     values);
        return;
    }
    QStringList sets;
    for (std::size_t i = 0; i < FFields.size(); ++i) {
        // Nullness is compared separately, so that a change between NULL and a value that compares
        // equal to it is still written.
        if (row[i] == FOldRow[i] && row[i].isNull() == FOldRow[i].isNull())
            continue;
        FDCheckIdentifier(FFields[i]->GetFieldName());
        sets << QStringLiteral("%1 = :P%2").arg(FFields[i]->GetFieldName()).arg(values.size());
        values << row[i];
    }
    // Fields that were set to the values they had need no statement, and the Post succeeds.
    if (sets.isEmpty())
        return;
    QStringList where;
    for (const QString& k : FDKeyFieldNames(UpdateOptions.KeyFields)) {
        TField* f = FieldByName(k);
        FDCheckIdentifier(f->GetFieldName());
        where << QStringLiteral("%1 = :P%2").arg(f->GetFieldName()).arg(values.size());
        // The old key value is used, so a record whose key itself was edited is still found.
        // Numbering continues from the SET part: after two changed fields the first key is :P2.
        values << FOldRow[static_cast<std::size_t>(f->Index())];
    }
    if (where.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: no key fields to find the record by").arg(Who()));
    const int n = ResolveConnection()->ExecSQL(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
        values);
    if (n != 1)
        throw EFDDBEngineException(ekRecordLocked, 0,
                                   QStringLiteral("%1: the record was changed or deleted by another user").arg(Who()));
}

void TFDQuery::Post()
{
    if (!FActive || (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert))
        FDNotEditing(Who());
    Notify(TFDDataSetEvent::UpdateRecord);
    // A failed write leaves the record as it is, in its state, so nothing
    // typed is lost and the caller may correct it or cancel.
    WriteBack(FState == TDataSetState::dsInsert);
    // Kept aside because the edit position is cleared before the filter test below needs it.
    const int posted = FEditIndex;
    FOldRow.clear();
    FEditIndex = -1;
    FModified = false;
    SetState(TDataSetState::dsBrowse);
    // A record that the filter no longer admits leaves the view.
    if (FilterActive() && !Accepts(FView[static_cast<std::size_t>(posted)])) {
        // Only the view loses the record; it stays in the store. With the filter CODE < 10, a
        // record changed to 12 disappears here and returns when the filter is switched off.
        EraseViewRow(posted, false);
        if (FCurrent >= RecordCount())
            FCurrent = std::max(0, RecordCount() - 1);
        FBof = FCurrent == 0;
        FEof = FView.empty();
        Notify(TFDDataSetEvent::DataChanged);
    }
}

void TFDQuery::Cancel()
{
    if (!FActive || (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert))
        return;
    const bool inserting = FState == TDataSetState::dsInsert;
    if (inserting) {
        EraseViewRow(FEditIndex, true);
        // The lower bound of 0 for the upper limit keeps the range valid when no record is left.
        // Cancelling a record appended behind three others has edit position 3, which is clamped
        // to 2, the last remaining one.
        FCurrent = std::clamp(FEditIndex, 0, std::max(0, RecordCount() - 1));
        FBof = FCurrent == 0;
        FEof = FView.empty();
    } else {
        FRows.SetRow(StoreRow(FEditIndex), FOldRow);
    }
    FOldRow.clear();
    FEditIndex = -1;
    FModified = false;
    FState = TDataSetState::dsBrowse;
    Notify(TFDDataSetEvent::DataChanged);
    Notify(TFDDataSetEvent::StateChanged);
}

// On a record still being inserted this is only a Cancel, as the database does not know it yet.
void TFDQuery::Delete()
{
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    FDCheckCanModify(this, Who());
    // Typed values are already in the store, so they are undone first; otherwise the key read
    // below could be an edited one that does not find the record.
    if (FState == TDataSetState::dsEdit)
        Cancel();
    if (FView.empty())
        throw EDatabaseError(QStringLiteral("%1: 空のデータセットでは操作できません").arg(Who()));
    // The database comes first: if the DELETE raises, the record is still in the store and the
    // view.
    if (!FInMemory) {
        FDCheckIdentifier(UpdateOptions.UpdateTableName);
        QStringList where;
        QVariantList values;
        for (const QString& k : FDKeyFieldNames(UpdateOptions.KeyFields)) {
            TField* f = FieldByName(k);
            FDCheckIdentifier(f->GetFieldName());
            where << QStringLiteral("%1 = :P%2").arg(f->GetFieldName()).arg(values.size());
            values << FRows.Value(StoreRow(FCurrent), f->Index());
        }
        if (where.isEmpty())
            throw EDatabaseError(QStringLiteral("%1: no key fields to find the record by").arg(Who()));
        const int n = ResolveConnection()->ExecSQL(
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(UpdateOptions.UpdateTableName, where.join(QStringLiteral(" AND "))),
            values);
        if (n != 1)
            throw EFDDBEngineException(ekRecordLocked, 0,
                                       QStringLiteral("%1: the record was changed or deleted by another user").arg(Who()));
    }
    Notify(TFDDataSetEvent::BeforeScroll);
    EraseViewRow(FCurrent, true);
    // The following record moves into the freed position, so FCurrent changes only when the last
    // one was deleted: of four records, deleting position 3 leaves 2 current.
    if (FCurrent >= RecordCount())
        FCurrent = std::max(0, RecordCount() - 1);
    FBof = FCurrent == 0;
    FEof = FView.empty() || FCurrent == RecordCount() - 1;
    Notify(TFDDataSetEvent::DataChanged);
}

// Sets position and flags without telling observers and without settling a pending edit, unlike
// SetRecNo. recNo starts at 1 and is clamped to the records present.
void TFDQuery::SilentSetPosition(int recNo, bool bof, bool eof)
{
    if (FView.empty())
        return;
    FCurrent = std::clamp(recNo - 1, 0, RecordCount() - 1);
    FBof = bof;
    FEof = eof;
}

void TFDQuery::OpenInMemory(const QStringList& FieldNames)
{
    Close();
    for (const QString& name : FieldNames) {
        // The index is taken before the field is added, so the name and the field get the same
        // position.
        FFieldIndex.insert(name.toUpper(), FieldCount());
        FFields.push_back(std::make_unique<TField>(this, FieldCount(), name));
    }
    // Values of any type, as the program assigns them.
    FRows.Reset(std::vector<QMetaType>(FFields.size()));
    FInMemory = true;
    FActive = true;
    FState = TDataSetState::dsBrowse;
    FCurrent = 0;
    FEof = FBof = true;
    Notify(TFDDataSetEvent::Opened);
}

void TFDQuery::ClearRecords()
{
    // A pending edit ends before the rows go, since its edit position would otherwise point at a
    // record that no longer exists.
    Cancel();
    FRows.ClearRows();
    FView.clear();
    FCurrent = 0;
    FEof = FBof = true;
    Notify(TFDDataSetEvent::DataChanged);
}

// ---- the view of the records and filtering ----

void TFDQuery::EraseViewRow(int pos, bool fromStore)
{
    const int store = FView[static_cast<std::size_t>(pos)];
    FView.erase(FView.begin() + pos);
    if (!fromStore)
        return;
    FRows.Erase(store);
    // Entries behind the erased store row move down by one: from the view 0, 2, 5, erasing
    // position 1 leaves 0, 5 and, with store row 2 gone, 0, 4.
    for (int& v : FView)
        if (v > store)
            --v;
}

// A filter text or handler may be set in advance; it has no effect until Filtered is on.
bool TFDQuery::FilterActive() const
{
    return FFiltered && (FFilterExpr || FOnFilterRecord);
}

bool TFDQuery::Accepts(int store)
{
    // The handler and the expression read the record being tested through
    // the fields, as if it were the current one.
    struct Guard {
        int& Row;
        int Old;
        // Restored on every way out, also when the handler or an unknown field name raises;
        // otherwise the fields would go on reading the tested row. Putting back the old value
        // instead of -1 lets a test run inside another.
        ~Guard() { Row = Old; }
    } guard{FFilterRow, FFilterRow};
    FFilterRow = store;
    if (FFilterExpr) {
        const bool ok = FFilterExpr->Evaluate([this](const QString& name) { return FieldByName(name)->GetValue(); });
        if (!ok)
            return false;
    }
    // The handler is asked only about records the expression admits, and a handler that leaves
    // accept alone admits the record.
    if (FOnFilterRecord) {
        bool accept = true;
        FOnFilterRecord(this, accept);
        if (!accept)
            return false;
    }
    return true;
}

// Rows are visited in store order, so the view comes out ascending. Each is tested through the
// fields, which must exist by then.
void TFDQuery::RebuildView()
{
    FView.clear();
    const bool active = FilterActive();
    for (int i = 0; i < FRows.RowCount(); ++i)
        if (!active || Accepts(i))
            FView.push_back(i);
}

void TFDQuery::Refilter()
{
    ++FFilterVersion;
    if (!FActive)
        return;
    CheckBrowseMode();
    // The store row is remembered, not the view position, because positions change meaning once
    // the view is rebuilt. It is read after CheckBrowseMode, which may itself move the current
    // record.
    const int oldStore = FView.empty() ? -1 : FView[static_cast<std::size_t>(FCurrent)];
    RebuildView();
    // The current record stays where it can; else the next one the filter
    // admits, else the last.
    FCurrent = 0;
    if (oldStore >= 0) {
        // Finds the first admitted row at or behind the old one. If store row 3 was current and
        // the new view is 1, 4, 6, row 4 at position 1 becomes current; had it been row 7, the
        // last position, 2, is taken.
        const auto it = std::lower_bound(FView.begin(), FView.end(), oldStore);
        FCurrent = it == FView.end() ? std::max(0, RecordCount() - 1) : static_cast<int>(it - FView.begin());
    }
    FBof = FCurrent == 0;
    FEof = FView.empty();
    Notify(TFDDataSetEvent::DataChanged);
}

void TFDQuery::SetFiltered(bool Value)
{
    if (Value == FFiltered)
        return;
    FFiltered = Value;
    Refilter();
}

void TFDQuery::SetFilter(const QString& Value)
{
    if (Value == FFilterText)
        return;
    // A wrong text raises here and leaves the old filter in force.
    std::unique_ptr<TFDFilterExpr> expr;
    // A blank text stands for no expression; a handler, if set, then decides alone.
    if (!Value.trimmed().isEmpty())
        expr = std::make_unique<TFDFilterExpr>(Value);
    FFilterText = Value;
    FFilterExpr = std::move(expr);
    if (FFiltered)
        Refilter();
    else
        ++FFilterVersion;
}

void TFDQuery::SetOnFilterRecord(TFDFilterRecordEvent Value)
{
    // Unlike SetFilter, there is no test for an unchanged value: each call refilters when
    // filtering is on, even with the same handler.
    FOnFilterRecord = std::move(Value);
    if (FFiltered)
        Refilter();
    else
        ++FFilterVersion;
}
