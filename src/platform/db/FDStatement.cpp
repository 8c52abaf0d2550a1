/*
 * Prepares SQL text through the client interface and runs it repeatedly over one input and one
 * output descriptor, whose buffers last as long as the statement. A run first settles the row
 * count still owed for the previous run, then binds its values and executes. Rows land in the
 * output buffers, where TFDFetchedRow reads them in place until the next fetch overwrites them.
 * Engine calls report into the shared FStatus, so clean-up after a failure uses a status array of
 * its own and leaves the first error for Raise.
 */
#include "platform/db/FDStatement.h"

#include "platform/db/FDError.h"
#include "platform/db/FDStatementQueue.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr unsigned short kFDDialect = SQL_DIALECT_V6;
// Segments of a BLOB as it is written.
constexpr qsizetype kFDBlobChunk = 16383;

// The area is zeroed and has room for at least one variable, even for n = 0. It comes from calloc,
// so it must go back through std::free, not delete.
XSQLDA* fdAllocDA(int n)
{
    n = std::max(n, 1);
    auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
    if (!da)
        throw std::bad_alloc();
    da->version = SQLDA_VERSION1;
    // sqln is the capacity offered to the engine; the engine answers the number it needs in sqld,
    // which may be larger.
    da->sqln = static_cast<ISC_SHORT>(n);
    return da;
}

QMetaType fdNullType(const XSQLVAR& v)
{
    const bool scaled = v.sqlscale < 0;
    // The lowest bit of sqltype only says that the column may be NULL; it is masked off so that
    // both forms reach the same case.
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        return QMetaType(QMetaType::QString);
    case SQL_LONG:
    case SQL_SHORT:
        return QMetaType(scaled ? QMetaType::Double : QMetaType::Int);
    case SQL_INT64:
        return QMetaType(scaled ? QMetaType::Double : QMetaType::LongLong);
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType(QMetaType::Double);
    case SQL_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case SQL_TYPE_TIME:
        return QMetaType(QMetaType::QTime);
    case SQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case SQL_BLOB:
        return QMetaType(QMetaType::QByteArray);
    case SQL_BOOLEAN:
        return QMetaType(QMetaType::Bool);
    default:
        return QMetaType();
    }
}

// Must agree with the typed reads of TFDFetchedRow: the decode chosen here tells a row sink which
// of them fits the column.
TFDDecode fdDecodeOf(const XSQLVAR& v)
{
    const bool scaled = v.sqlscale < 0;
    switch (v.sqltype & ~1) {
    case SQL_VARYING: return TFDDecode::Varying;
    case SQL_TEXT: return TFDDecode::Text;
    case SQL_SHORT: return scaled ? TFDDecode::Scaled : TFDDecode::Int32;
    case SQL_LONG:
        // a LONG of another width reads as a 64-bit value of its own
        if (v.sqllen != 4)
            return TFDDecode::Other;
        return scaled ? TFDDecode::Scaled : TFDDecode::Int32;
    case SQL_INT64: return scaled ? TFDDecode::Scaled : TFDDecode::Int64;
    case SQL_FLOAT:
    case SQL_DOUBLE: return TFDDecode::Float;
    default: return TFDDecode::Other;
    }
}

// The engine counts days from 1858-11-17 and time in 1/10000 seconds.
const QDate& fdBaseDate()
{
    static const QDate d(1858, 11, 17);
    return d;
}

// Milliseconds since midnight times ten: 01:00 is 3,600,000 ms and becomes 36,000,000 units.
ISC_TIME fdToTime(const QTime& t) { return static_cast<ISC_TIME>(QTime(0, 0).msecsTo(t) * 10); }
ISC_DATE fdToDate(const QDate& d) { return static_cast<ISC_DATE>(fdBaseDate().daysTo(d)); }
// The division drops what is finer than a millisecond: 12345 units become 1234 ms, which is
// 00:00:01.234.
QTime fdFromTime(ISC_TIME t) { return QTime(0, 0).addMSecs(static_cast<int>(t / 10)); }
QDate fdFromDate(ISC_DATE d) { return fdBaseDate().addDays(d); }

template <typename T>
void fdPut(char* buf, T v)
{
    // Copying bytes works whatever the alignment of the char buffer, where a cast pointer would
    // need an aligned address. T decides how many bytes are written, so it must match the width of
    // the variable.
    std::memcpy(buf, &v, sizeof v);
}

template <typename T>
T fdGet(const char* buf)
{
    T v;
    std::memcpy(&v, buf, sizeof v);
    return v;
}

// A scaled integer from a value: scaled and rounded from a double.
qint64 fdScaled(const QVariant& v, int scale)
{
    // The engine's scale is negative for decimal places: 12.34 with scale -2 is multiplied by 100
    // and sent as 1234. Halves go upward, so with scale -1 the value 0.25 gives 3 and -0.25 gives
    // -2.
    return static_cast<qint64>(std::floor(0.5 + v.toDouble() * std::pow(10.0, -scale)));
}

// Space for every variable of a descriptor; every input is nullable, so a
// NULL value always travels as NULL.
template <typename Buf>
void fdInitDA(XSQLDA* da, std::vector<Buf>& bufs, bool input)
{
    // The vector gets its final size before addresses are taken from it. Resizing it or a Data
    // vector later would leave sqldata and sqlind pointing at freed memory.
    bufs.assign(static_cast<std::size_t>(da->sqld), Buf{});
    for (int i = 0; i < da->sqld; ++i) {
        XSQLVAR& v = da->sqlvar[i];
        Buf& b = bufs[static_cast<std::size_t>(i)];
        if (input)
            v.sqltype |= 1;
        std::size_t len = static_cast<std::size_t>(v.sqllen);
        // A VARYING value starts with a two-byte length that sqllen leaves out: 40 bytes of text
        // need 42 here.
        if ((v.sqltype & ~1) == SQL_VARYING)
            len += sizeof(short);
        // The minimum of 8 bytes gives even a variable of length zero real storage.
        b.Data.assign(std::max<std::size_t>(len, 8), '\0');
        v.sqldata = b.Data.data();
        v.sqlind = &b.Null;
    }
}

} // namespace

namespace {

// The character sets a text marker may have, with their bytes per
// character; others are not declared.
struct TFDCharset {
    const char* Name;
    int Bytes;
};

const TFDCharset* fdCharset(int Id)
{
    static const TFDCharset sets[] = {{"NONE", 1},        {"OCTETS", 1},     {"ASCII", 1},    {"UNICODE_FSS", 3},
                                      {"UTF8", 4},        {"SJIS_0208", 2},  {"EUCJ_0208", 2}};
    // The id is the position in the table, so the order of the entries is fixed: 4 finds UTF8,
    // while 7 lies past the end and gives null.
    return Id >= 0 && Id < int(std::size(sets)) ? &sets[Id] : nullptr;
}

} // namespace

// Builds the declaration from the described type, not from a bound value. A UTF8 VARYING marker of
// 40 bytes gives VARCHAR(10) and 40 + 2 + 10 = 52 bytes. When the answer is empty, Bytes is left
// untouched.
QString TFDStatement::ParamDeclaration(int i, int* Bytes) const
{
    const XSQLVAR& v = FIn->sqlvar[i];
    // Turned positive for the declaration: scale -2 on a four-byte LONG gives NUMERIC(9, 2).
    const int scale = -v.sqlscale;
    QString decl;
    int bytes = v.sqllen;
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT: {
        // The low byte of the subtype holds the character set; the collation sits above it and is
        // masked off.
        const TFDCharset* cs = fdCharset(v.sqlsubtype & 0xFF);
        // The declaration counts characters while sqllen counts bytes, so a length that does not
        // divide evenly has no matching declaration.
        if (!cs || v.sqllen % cs->Bytes != 0 || v.sqllen == 0)
            return {};
        decl = QStringLiteral("%1(%2) CHARACTER SET %3")
                   .arg((v.sqltype & ~1) == SQL_VARYING ? QLatin1String("VARCHAR") : QLatin1String("CHAR"))
                   .arg(v.sqllen / cs->Bytes)
                   .arg(QLatin1String(cs->Name));
        if ((v.sqltype & ~1) == SQL_VARYING)
            bytes += 2;
        break;
    }
    case SQL_SHORT:
        decl = scale > 0 ? QStringLiteral("NUMERIC(4, %1)").arg(scale) : QStringLiteral("SMALLINT");
        break;
    case SQL_LONG:
        if (v.sqllen != 4)
            return {};
        decl = scale > 0 ? QStringLiteral("NUMERIC(9, %1)").arg(scale) : QStringLiteral("INTEGER");
        break;
    case SQL_INT64:
        decl = scale > 0 ? QStringLiteral("NUMERIC(18, %1)").arg(scale) : QStringLiteral("BIGINT");
        break;
    case SQL_FLOAT: decl = QStringLiteral("FLOAT"); break;
    case SQL_DOUBLE: decl = QStringLiteral("DOUBLE PRECISION"); break;
    case SQL_TIMESTAMP: decl = QStringLiteral("TIMESTAMP"); break;
    case SQL_TYPE_DATE: decl = QStringLiteral("DATE"); break;
    case SQL_TYPE_TIME: decl = QStringLiteral("TIME"); break;
    case SQL_BOOLEAN: decl = QStringLiteral("BOOLEAN"); break;
    default: // BLOBs, arrays, markers of an open type
        return {};
    }
    if (Bytes)
        // the value aligned, with its NULL flag
        *Bytes = bytes + 8 + 2;
    return decl;
}

[[noreturn]] void FDRaiseStatus(const ISC_STATUS* status, const QString& sql)
{
    QString message;
    char buf[1024];
    // fb_interpret moves this pointer on by one message per call and returns 0 at the end. The
    // copy keeps status at the start of the vector for isc_sqlcode below.
    const ISC_STATUS* vector = status;
    while (fb_interpret(buf, sizeof buf, &vector)) {
        if (!message.isEmpty())
            message += QStringLiteral(" - ");
        message += QString::fromUtf8(buf);
    }
    if (message.isEmpty())
        message = QStringLiteral("Unknown database error");
    const int code = static_cast<int>(isc_sqlcode(status));
    throw EFDDBEngineException(FDErrorKindOf(code, message), code, message, sql);
}

TFDStatement::TFDStatement(isc_db_handle Db, isc_tr_handle* Tr, const QString& Text) : FDb(Db), FText(Text)
{
    // A destructor does not run for an object whose constructor throws, so the handle and
    // descriptors acquired so far are released in the catch block.
    try {
        if (isc_dsql_allocate_statement(FStatus, &FDb, &FStmt))
            Raise();
        FOut = fdAllocDA(8);
        const QByteArray sql = Text.toUtf8();
        // Length 0 tells the engine that the text ends at its null byte.
        if (isc_dsql_prepare(FStatus, Tr, &FStmt, 0, sql.constData(), kFDDialect, FOut))
            Raise();
        // Eight places are a first guess. With 12 columns the engine sets sqld to 12 but describes
        // only what fits, so the descriptor is made again with 12 places and described once more.
        if (FOut->sqld > FOut->sqln) {
            const int n = FOut->sqld;
            std::free(FOut);
            FOut = fdAllocDA(n);
            if (isc_dsql_describe(FStatus, &FStmt, kFDDialect, FOut))
                Raise();
        }
        FIn = fdAllocDA(8);
        if (isc_dsql_describe_bind(FStatus, &FStmt, kFDDialect, FIn))
            Raise();
        if (FIn->sqld > FIn->sqln) {
            const int n = FIn->sqld;
            std::free(FIn);
            FIn = fdAllocDA(n);
            if (isc_dsql_describe_bind(FStatus, &FStmt, kFDDialect, FIn))
                Raise();
        }
        char item = isc_info_sql_stmt_type;
        char info[16] = {};
        if (isc_dsql_sql_info(FStatus, &FStmt, 1, &item, sizeof info, info))
            Raise();
        // The reply is the item byte, a two-byte length and then the value, all integers with the
        // low byte first; hence the offsets 1 and 3.
        const short len = static_cast<short>(isc_vax_integer(info + 1, 2));
        FType = static_cast<int>(isc_vax_integer(info + 3, len));
        // Buffers can be sized only now, when both descriptions are complete and have their final
        // address.
        fdInitDA(FIn, FInBuf, true);
        fdInitDA(FOut, FOutBuf, false);
        for (int i = 0; i < FOut->sqld; ++i) {
            const XSQLVAR& v = FOut->sqlvar[i];
            FColumns.push_back({QString::fromLatin1(v.aliasname, v.aliasname_length).simplified(),
                                (v.sqltype & ~1) == SQL_TEXT, fdNullType(v), fdDecodeOf(v)});
            // Kept as a factor so that reading a row needs no call to pow: scale -2 gives 0.01,
            // and a stored 1234 reads as 12.34.
            FScale.push_back(v.sqlscale < 0 ? std::pow(10.0, v.sqlscale) : 1.0);
        }
    } catch (...) {
        Release();
        throw;
    }
}

TFDStatement::~TFDStatement()
{
    Release();
}

void TFDStatement::Release()
{
    if (FStmt) {
        // A count still held by a caller has to be fetched while the handle exists. False keeps an
        // engine error from leaving the destructor as an exception.
        SettleCount(false);
        ISC_STATUS_ARRAY status = {};
        // Fails harmlessly when the attachment is already gone.
        isc_dsql_free_statement(status, &FStmt, DSQL_drop);
        FStmt = 0;
    }
    std::free(FIn);
    std::free(FOut);
    FIn = FOut = nullptr;
}

bool TFDStatement::IsSelect() const
{
    // EXECUTE PROCEDURE counts here although it has no cursor, so a true answer alone does not
    // allow FetchNext; HasCursor tells the two apart.
    return FType == isc_info_sql_stmt_select || FType == isc_info_sql_stmt_select_for_upd
        || FType == isc_info_sql_stmt_exec_procedure;
}

void TFDStatement::Raise() const
{
    FDRaiseStatus(FStatus, FText);
}

// Creates a new BLOB in Tr, writes it in segments and puts its id, not its bytes, into the
// marker's buffer. 40000 bytes go out as 16383, 16383 and 7234; an empty value makes a BLOB
// without segments.
void TFDStatement::WriteBlob(isc_tr_handle* Tr, XSQLVAR& Var, const QByteArray& Bytes)
{
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    if (isc_create_blob2(FStatus, &FDb, Tr, &blob, &id, 0, nullptr))
        Raise();
    for (qsizetype i = 0; i < Bytes.size(); i += kFDBlobChunk) {
        const auto n = static_cast<unsigned short>(std::min(Bytes.size() - i, kFDBlobChunk));
        if (isc_put_segment(FStatus, &blob, n, Bytes.constData() + i)) {
            // Cancelling reports into its own array, as Raise still has to read the failed write
            // from FStatus.
            ISC_STATUS_ARRAY ignore = {};
            isc_cancel_blob(ignore, &blob);
            Raise();
        }
    }
    if (isc_close_blob(FStatus, &blob))
        Raise();
    fdPut(Var.sqldata, id);
}

// Converts each value to the type the engine described for its marker, whatever type the variant
// has. The number of values is checked before a buffer is touched.
void TFDStatement::Bind(isc_tr_handle* Tr, const QVariantList& Values)
{
    if (Values.size() != ParamCount())
        throw EFDException(QStringLiteral("%1 values given for %2 parameters of the statement")
                               .arg(Values.size())
                               .arg(ParamCount()));
    for (int i = 0; i < ParamCount(); ++i) {
        XSQLVAR& v = FIn->sqlvar[i];
        const QVariant& val = Values.at(i);
        // The buffers are reused from run to run, so the indicator is set both ways. For NULL the
        // old data stays in place and the indicator alone marks it as absent.
        if (val.isNull()) {
            *v.sqlind = -1;
            continue;
        }
        *v.sqlind = 0;
        char* buf = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_INT64:
            // An unscaled value stays an integer throughout, since a double cannot hold every
            // 64-bit integer above 2^53.
            fdPut<qint64>(buf, v.sqlscale < 0 ? fdScaled(val, v.sqlscale) : val.toLongLong());
            break;
        case SQL_LONG:
            if (v.sqllen == 4)
                fdPut<qint32>(buf, v.sqlscale < 0 ? static_cast<qint32>(fdScaled(val, v.sqlscale)) : val.toInt());
            else
                fdPut<qint64>(buf, val.toLongLong());
            break;
        case SQL_SHORT:
            fdPut<short>(buf, v.sqlscale < 0 ? static_cast<short>(fdScaled(val, v.sqlscale)) : static_cast<short>(val.toInt()));
            break;
        case SQL_FLOAT:
            fdPut<float>(buf, static_cast<float>(val.toDouble()));
            break;
        case SQL_DOUBLE:
            fdPut<double>(buf, val.toDouble());
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = val.toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = fdToDate(dt.date());
            ts.timestamp_time = fdToTime(dt.time());
            fdPut(buf, ts);
            break;
        }
        case SQL_TYPE_TIME:
            fdPut(buf, fdToTime(val.toTime()));
            break;
        case SQL_TYPE_DATE:
            fdPut(buf, fdToDate(val.toDate()));
            break;
        case SQL_VARYING: {
            // Text longer than the column takes is cut to its length in
            // bytes, as the layer has always sent it.
            const QByteArray s = val.toString().toUtf8();
            const auto n = static_cast<short>(std::min<qsizetype>(s.size(), v.sqllen));
            fdPut<short>(buf, n);
            std::memcpy(buf + sizeof(short), s.constData(), static_cast<std::size_t>(n));
            break;
        }
        case SQL_TEXT: {
            // The engine takes sqllen bytes for a CHAR whatever the value's length, so short text
            // is filled with spaces and long text cut: "ab" for five bytes is sent as "ab" and
            // three spaces.
            const QByteArray s = val.toString().toUtf8().leftJustified(v.sqllen, ' ', true);
            std::memcpy(buf, s.constData(), static_cast<std::size_t>(v.sqllen));
            break;
        }
        case SQL_BLOB:
            WriteBlob(Tr, v, val.toByteArray());
            break;
        case SQL_BOOLEAN:
            fdPut<FB_BOOLEAN>(buf, val.toBool() ? FB_TRUE : FB_FALSE);
            break;
        default: // a marker whose type the engine leaves open takes only NULL or not
            break;
        }
    }
}

// Collects the segments of a BLOB into one array. The id is valid only with a transaction that can
// see the BLOB, so Tr is the transaction of the run.
QVariant TFDStatement::ReadBlob(isc_tr_handle* Tr, const ISC_QUAD& Id)
{
    isc_blob_handle blob = 0;
    ISC_QUAD id = Id;
    if (isc_open_blob2(FStatus, &FDb, Tr, &blob, &id, 0, nullptr))
        Raise();
    QByteArray bytes;
    char chunk[16384];
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS st = isc_get_segment(FStatus, &blob, &got, sizeof chunk, chunk);
        // isc_segment is not a failure: the segment was longer than the chunk, and the next call
        // goes on with its rest. Only isc_segstr_eof ends the loop normally.
        if (st != 0 && st != isc_segment) {
            if (st == isc_segstr_eof)
                break;
            ISC_STATUS_ARRAY ignore = {};
            isc_close_blob(ignore, &blob);
            Raise();
        }
        bytes.append(chunk, got);
    }
    if (isc_close_blob(FStatus, &blob))
        Raise();
    return QVariant(bytes);
}

QVariant TFDStatement::ReadValue(isc_tr_handle* Tr, int Col)
{
    const XSQLVAR& v = FOut->sqlvar[Col];
    // The indicator counts only when the column is described as nullable. The null variant still
    // carries the column's type, so callers can tell a NULL number from a NULL text.
    if ((v.sqltype & 1) && *v.sqlind)
        return QVariant(FColumns[static_cast<std::size_t>(Col)].Type, nullptr);
    const char* buf = v.sqldata;
    const double scale = FScale[static_cast<std::size_t>(Col)];
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
        return QString::fromUtf8(buf + sizeof(short), fdGet<short>(buf));
    case SQL_TEXT:
        return QString::fromUtf8(buf, v.sqllen);
    case SQL_INT64:
        return v.sqlscale < 0 ? QVariant(static_cast<double>(fdGet<qint64>(buf)) * scale) : QVariant(fdGet<qint64>(buf));
    case SQL_LONG:
        if (v.sqllen != 4)
            return QVariant(fdGet<qint64>(buf));
        return v.sqlscale < 0 ? QVariant(fdGet<qint32>(buf) * scale) : QVariant(fdGet<qint32>(buf));
    case SQL_SHORT:
        // A SMALLINT is widened to int to match the Int type that fdNullType gives its NULL.
        return v.sqlscale < 0 ? QVariant(fdGet<short>(buf) * scale) : QVariant(int(fdGet<short>(buf)));
    case SQL_FLOAT:
        return QVariant(double(fdGet<float>(buf)));
    case SQL_DOUBLE:
        return QVariant(fdGet<double>(buf));
    case SQL_TIMESTAMP: {
        const auto ts = fdGet<ISC_TIMESTAMP>(buf);
        return QDateTime(fdFromDate(ts.timestamp_date), fdFromTime(ts.timestamp_time));
    }
    case SQL_TYPE_TIME:
        return fdFromTime(fdGet<ISC_TIME>(buf));
    case SQL_TYPE_DATE:
        return fdFromDate(fdGet<ISC_DATE>(buf));
    case SQL_BLOB:
        // The row buffer holds only the BLOB's id, so this read makes further engine calls and can
        // raise.
        return ReadBlob(Tr, fdGet<ISC_QUAD>(buf));
    case SQL_BOOLEAN:
        return QVariant(fdGet<FB_BOOLEAN>(buf) != FB_FALSE);
    default:
        return QVariant();
    }
}

int TFDFetchedRow::Count() const
{
    return FS.FOut->sqld;
}

TFDDecode TFDFetchedRow::Decode(int Col) const
{
    return FS.FColumns[static_cast<std::size_t>(Col)].Decode;
}

bool TFDFetchedRow::IsNull(int Col) const
{
    const XSQLVAR& v = FS.FOut->sqlvar[Col];
    return (v.sqltype & 1) && *v.sqlind;
}

qint32 TFDFetchedRow::Int32(int Col) const
{
    const XSQLVAR& v = FS.FOut->sqlvar[Col];
    // SMALLINT shares the Int32 decode but fills only two bytes of its buffer, so it is read as a
    // short and then widened.
    return (v.sqltype & ~1) == SQL_SHORT ? qint32(fdGet<short>(v.sqldata)) : fdGet<qint32>(v.sqldata);
}

qint64 TFDFetchedRow::Int64(int Col) const
{
    return fdGet<qint64>(FS.FOut->sqlvar[Col].sqldata);
}

double TFDFetchedRow::Double(int Col) const
{
    const XSQLVAR& v = FS.FOut->sqlvar[Col];
    const char* buf = v.sqldata;
    const double scale = FS.FScale[static_cast<std::size_t>(Col)];
    // The products the variants of ReadValue hold, to the bit.
    switch (v.sqltype & ~1) {
    case SQL_INT64: return static_cast<double>(fdGet<qint64>(buf)) * scale;
    case SQL_LONG: return fdGet<qint32>(buf) * scale;
    case SQL_SHORT: return fdGet<short>(buf) * scale;
    case SQL_FLOAT: return double(fdGet<float>(buf));
    default: return fdGet<double>(buf);
    }
}

// The view points into the statement's buffer without copying; a caller that keeps the text past
// the next fetch must copy it.
QByteArrayView TFDFetchedRow::Bytes(int Col) const
{
    const XSQLVAR& v = FS.FOut->sqlvar[Col];
    if ((v.sqltype & ~1) == SQL_VARYING)
        return QByteArrayView(v.sqldata + sizeof(short), fdGet<short>(v.sqldata));
    return QByteArrayView(v.sqldata, v.sqllen);
}

QVariant TFDFetchedRow::Value(int Col) const
{
    return FS.ReadValue(FTr, Col);
}

namespace {
TFDRunObserver& fdRunObserver()
{
    // Created on first use, so an observer can be installed even while other static objects are
    // still being constructed. One observer serves all statements.
    static TFDRunObserver O;
    return O;
}
} // namespace

void FDSetRunObserver(TFDRunObserver Observer)
{
    fdRunObserver() = std::move(Observer);
}

void TFDStatement::ExecuteOnce(isc_tr_handle* Tr, const QVariantList& Values, const TFDRowSink& OnRow)
{
    // Counted here because BeginRun is told not to note the run, which would also call the
    // observer.
    ++FRuns;
    XSQLDA* in = BeginRun(Tr, Values, false);
    XSQLDA* out = FOut->sqld > 0 ? FOut : nullptr;
    // The answered row goes straight into the output buffers, with no cursor to fetch from or
    // close afterwards.
    if (isc_dsql_execute2(FStatus, Tr, &FStmt, kFDDialect, in, out))
        Raise();
    if (out && OnRow)
        OnRow(TFDFetchedRow(*this, Tr));
}

void TFDStatement::NoteRun(const QVariantList& Values)
{
    ++FRuns;
    if (const TFDRunObserver& o = fdRunObserver())
        o(*this, Values);
}

// Leaves FRuns alone, since the NoteRun that came before has already counted this run.
void TFDStatement::ExecuteNoted(isc_tr_handle* Tr, const QVariantList& Values)
{
    XSQLDA* in = BeginRun(Tr, Values, false);
    if (isc_dsql_execute(FStatus, Tr, &FStmt, kFDDialect, in))
        Raise();
}

// A procedure answers its row in the execute call itself; other statements go through OpenCursor,
// and only a SELECT then fetches. Without a sink the rows are still fetched to the end, which
// closes the cursor.
void TFDStatement::Execute(isc_tr_handle* Tr, const QVariantList& Values, const TFDRowSink& OnRow)
{
    if (FType == isc_info_sql_stmt_exec_procedure) {
        XSQLDA* in = BeginRun(Tr, Values);
        XSQLDA* out = FOut->sqld > 0 ? FOut : nullptr;
        if (isc_dsql_execute2(FStatus, Tr, &FStmt, kFDDialect, in, out))
            Raise();
        if (out && OnRow)
            OnRow(TFDFetchedRow(*this, Tr));
        return;
    }
    OpenCursor(Tr, Values);
    if (!IsSelect())
        return;
    const TFDFetchedRow row(*this, Tr);
    while (FetchNext()) {
        if (OnRow) {
            try {
                OnRow(row);
            } catch (...) {
                // The statement stays prepared after the sink throws, and the engine refuses to
                // execute it again while its cursor is open.
                CloseCursor();
                throw;
            }
        }
    }
}

XSQLDA* TFDStatement::BeginRun(isc_tr_handle* Tr, const QVariantList& Values, bool Note)
{
    // The engine knows only the counts of the latest run, so a count still held must be read
    // before the next execution replaces it.
    SettleCount(false);
    // The observer is called before Bind, so it also sees a run whose values Bind then refuses.
    if (Note)
        NoteRun(Values);
    Bind(Tr, Values);
    return ParamCount() > 0 ? FIn : nullptr;
}

void TFDStatement::OpenCursor(isc_tr_handle* Tr, const QVariantList& Values)
{
    XSQLDA* in = BeginRun(Tr, Values);
    if (isc_dsql_execute(FStatus, Tr, &FStmt, kFDDialect, in))
        Raise();
}

bool TFDStatement::FetchNext()
{
    const ISC_STATUS st = isc_dsql_fetch(FStatus, &FStmt, kFDDialect, FOut);
    // 100 is the fetch call's answer for no more rows, not an error. DSQL_close then ends only the
    // cursor, while DSQL_drop would free the prepared statement.
    if (st == 100) {
        if (isc_dsql_free_statement(FStatus, &FStmt, DSQL_close))
            Raise();
        return false;
    }
    if (st != 0) {
        CloseCursor();
        Raise();
    }
    return true;
}

void TFDStatement::CloseCursor()
{
    ISC_STATUS_ARRAY ignore = {};
    isc_dsql_free_statement(ignore, &FStmt, DSQL_close);
}

// Reads the engine's record counts for the latest run and picks the one matching the statement's
// kind. The result is -1 for kinds that change no rows by themselves and when no matching count is
// found.
int TFDStatement::RowsAffected()
{
    char item = isc_info_sql_records;
    char buf[64] = {};
    if (isc_dsql_sql_info(FStatus, &FStmt, 1, &item, sizeof buf, buf))
        Raise();
    char want = 0;
    switch (FType) {
    case isc_info_sql_stmt_update:
        want = isc_info_req_update_count;
        break;
    case isc_info_sql_stmt_delete:
        want = isc_info_req_delete_count;
        break;
    case isc_info_sql_stmt_insert:
        want = isc_info_req_insert_count;
        break;
    case isc_info_sql_stmt_exec_procedure:
        break; // the sum of the three
    default:
        return -1;
    }
    int result = -1;
    // After a three-byte header come entries of a type byte, a two-byte length and a value, up to
    // isc_info_end. The bounds keep a cut-off reply from being read past the buffer.
    for (char* p = buf + 3; p < buf + sizeof buf - 3 && *p != isc_info_end;) {
        const char type = *p++;
        const short len = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        if (len < 0 || p + len > buf + sizeof buf)
            break;
        const int value = static_cast<int>(isc_vax_integer(p, len));
        p += len;
        if (want == 0) {
            if (type == isc_info_req_insert_count || type == isc_info_req_update_count || type == isc_info_req_delete_count)
                result = std::max(result, 0) + value;
        } else if (type == want) {
            return value;
        }
    }
    return result;
}

TFDRowCount TFDStatement::RowCount()
{
    // An earlier count is settled first, so its holder keeps the number of its own run. The
    // statement holds the new record only weakly: if the caller drops it, the engine is never
    // asked.
    SettleCount(false);
    auto pending = std::make_shared<TFDRowCount::TPending>();
    pending->Statement = this;
    FPending = pending;
    return TFDRowCount(std::move(pending));
}

void TFDStatement::SettleCount(bool Raise)
{
    const std::shared_ptr<TFDRowCount::TPending> pending = FPending.lock();
    FPending.reset();
    if (!pending || pending->Statement != this)
        return;
    // Detached before asking, so that the holder no longer refers to this statement, even when the
    // question fails.
    pending->Statement = nullptr;
    try {
        pending->Value = RowsAffected();
    } catch (...) {
        pending->Value = -1;
        if (Raise)
            throw;
    }
}

int TFDRowCount::Value() const
{
    if (!FPending)
        return FValue;
    // The queue is flushed before Statement is looked at, so the test below sees the state after
    // the flush.
    if (FPending->Queue)
        FPending->Queue->Flush();
    if (FPending->Statement)
        FPending->Statement->SettleCount(true);
    return FPending->Value;
}
