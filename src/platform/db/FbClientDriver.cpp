/*
 * A Qt SQL driver on top of Firebird's object interface: FbDriver holds the attachment and the
 * explicit transaction, FbResult one statement with its cursor and buffers. A result runs in the
 * driver's transaction when one is open, otherwise in a local one that is committed once the
 * statement has run or its cursor is read to the end. Data goes out through a message laid out
 * from the bound values in exec and comes back through OutBuf, which DecodeRow turns into
 * variants. Each result registers with its driver, so that cursors close before a transaction ends
 * and all handles go before the attachment does.
 */
#include "platform/db/FbClientDriver.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlDriverCreator>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariant>
#include <cmath>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

using namespace Firebird;

namespace {

// The master interface is fetched on first use and then shared by the whole process; it is the
// entry to the status, utility and provider objects used below.
IMaster* fbMaster()
{
    static IMaster* master = fb_get_master_interface();
    return master;
}

// A status of the client interface that raises FbException on an error and
// is given back when it goes out of scope.
struct FbStatus {
    // Status must stay declared before W, since members are initialised in this order and W wraps
    // the pointer.
    IStatus* Status;
    ThrowStatusWrapper W;
    FbStatus() : Status(fbMaster()->getStatus()), W(Status) {}
    ~FbStatus() { Status->dispose(); }
    FbStatus(const FbStatus&) = delete;
    FbStatus& operator=(const FbStatus&) = delete;
};

constexpr unsigned kFbCharsetOctets = 1;
constexpr unsigned kFbCharsetUtf8 = 4;
constexpr unsigned kFbBlobSegment = 32768;

// The SQL code becomes the native error code as text, so a violated unique key reads "-803", while
// the engine's full message becomes the database text.
QSqlError fbError(const FbException& e, const QString& what, QSqlError::ErrorType type)
{
    char buf[2048];
    fbMaster()->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
    const ISC_LONG code = isc_sqlcode(e.getStatus()->getErrors());
    return QSqlError(what, QString::fromUtf8(buf).trimmed(), type, QString::number(code));
}

QSqlError fbPlainError(const QString& what, QSqlError::ErrorType type)
{
    return QSqlError(what, QString(), type);
}

// The value type a column of this engine type gives, as Qt's own driver
// gives it (scaled numbers as double).
QMetaType fbMetaType(unsigned type, int scale, int subType, unsigned charSet)
{
    // Expects the type without its nullable bit; callers mask that bit off first. An unknown type
    // gives an invalid QMetaType.
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return QMetaType(charSet == kFbCharsetOctets ? QMetaType::QByteArray : QMetaType::QString);
    case SQL_SHORT:
    case SQL_LONG:
        return QMetaType(scale < 0 ? QMetaType::Double : QMetaType::Int);
    case SQL_INT64:
        return QMetaType(scale < 0 ? QMetaType::Double : QMetaType::LongLong);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QMetaType(QMetaType::Double);
    case SQL_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case SQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case SQL_TYPE_TIME:
        return QMetaType(QMetaType::QTime);
    case SQL_BLOB:
        return QMetaType(subType == 1 ? QMetaType::QString : QMetaType::QByteArray);
    case SQL_BOOLEAN:
        return QMetaType(QMetaType::Bool);
    default:
        return QMetaType();
    }
}

class FbResult;

class FbDriver : public QSqlDriver {
public:
    IAttachment* Att = nullptr;
    ITransaction* Tra = nullptr; // the explicit transaction, when one is open
    int LockTimeout = kFbDefaultLockTimeout;
    // The results alive on this connection. They enter and leave the set by themselves; the driver
    // does not own them.
    std::set<FbResult*> Results;

    ~FbDriver() override { FbDriver::close(); }

    bool hasFeature(DriverFeature f) const override
    {
        // Named placeholders are not listed, so Qt rewrites them to positional ones before prepare
        // sees the query, and exec can bind by position alone.
        switch (f) {
        case Transactions:
        case PreparedQueries:
        case PositionalPlaceholders:
        case Unicode:
        case BLOB:
            return true;
        default:
            return false;
        }
    }

    bool open(const QString& db, const QString& user, const QString& password, const QString& host, int port,
              const QString& options) override;
    void close() override;
    QSqlResult* createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QVariant handle() const override { return QVariant::fromValue(static_cast<void*>(Att)); }

    // A transaction with the lock rules of this connection.
    ITransaction* StartTransaction(FbStatus& st) const
    {
        // The parameter block is built anew each time, so the LockTimeout read in open applies to
        // explicit and local transactions alike.
        const QByteArray tpb = FbServerTpb(LockTimeout);
        return Att->startTransaction(&st.W, static_cast<unsigned>(tpb.size()),
                                     reinterpret_cast<const unsigned char*>(tpb.constData()));
    }

private:
    void ReleaseResults();
    void CloseCursors();
};

class FbResult : public QSqlResult {
public:
    explicit FbResult(FbDriver* d) : QSqlResult(d), Drv(d) { Drv->Results.insert(this); }
    ~FbResult() override
    {
        // Destroying a result commits its local transaction, if one is left. After Detach there
        // are no handles to free and Drv is null, so a result may be destroyed later than its
        // driver.
        Cleanup(true);
        if (Drv)
            Drv->Results.erase(this);
    }

    // The driver's transaction ends: a cursor in it ends with it.
    void CloseCursor()
    {
        if (!Cursor)
            return;
        FbStatus st;
        try {
            // A successful close gives the interface back itself; release is needed only when
            // close fails. The same pattern holds for statements, transactions, blobs and the
            // attachment in this driver.
            Cursor->close(&st.W);
        } catch (const FbException&) {
            Cursor->release();
        }
        Cursor = nullptr;
    }

    // The driver closes: every handle goes before the attachment does.
    void Detach()
    {
        // Unlike the destructor, this rolls a local transaction back. With Stmt gone, a later exec
        // stops at its first check and never reaches the null Drv.
        Cleanup(false);
        Drv = nullptr;
    }

protected:
    QVariant data(int i) override { return i >= 0 && i < static_cast<int>(Row.size()) ? Row[i] : QVariant(); }
    bool isNull(int i) override { return data(i).isNull(); }
    // Direct execution takes the same path as a prepared query, so both share the binding and
    // transaction rules.
    bool reset(const QString& query) override { return prepare(query) && exec(); }
    // The result is forward-only: a position can be reached only from the one right before it, and
    // fetchFirst works only before any row was read.
    bool fetch(int i) override { return i == at() + 1 && fetchNext(); }
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetchNext(); }
    bool fetchLast() override { return false; }
    bool fetchNext() override;
    // -1 tells Qt that the number of rows is unknown, as a cursor does not give it in advance.
    int size() override { return -1; }
    int numRowsAffected() override { return Affected; }
    QSqlRecord record() const override { return Record; }
    bool prepare(const QString& query) override;
    bool exec() override;
    QVariant handle() const override { return QVariant::fromValue(static_cast<void*>(Stmt)); }

private:
    FbDriver* Drv;
    IStatement* Stmt = nullptr;
    IResultSet* Cursor = nullptr;
    IMessageMetadata* OutMeta = nullptr;
    ITransaction* LocalTra = nullptr; // a statement outside a transaction commits on its own
    // One output message in the layout of OutMeta. Each fetch overwrites it, so DecodeRow has to
    // copy everything out, blobs included.
    std::vector<unsigned char> OutBuf;
    std::vector<QVariant> Row;
    std::vector<QVariant> Pending; // the one row of a statement without cursor
    // Kept apart from Pending because exec sets it once the row is decoded and fetchNext clears it
    // when handing the row out.
    bool HasPending = false;
    int Affected = -1;
    QSqlRecord Record;

    // The explicit transaction wins over the local one. Drv must not be null here.
    ITransaction* Tra() const { return Drv->Tra ? Drv->Tra : LocalTra; }
    void Cleanup(bool commitLocal);
    void EndLocal(FbStatus& st, bool commit);
    void BuildRecord(FbStatus& st);
    std::vector<QVariant> DecodeRow(FbStatus& st);
    QVariant ReadBlob(FbStatus& st, const ISC_QUAD* id, bool text);
    void WriteBlob(FbStatus& st, const QVariant& v, unsigned char* out);
};

// ---- driver ----

bool FbDriver::open(const QString& db, const QString& user, const QString& password, const QString& host, int port,
                    const QString& options)
{
    if (isOpen())
        close();
    QString charset = QStringLiteral("UTF8");
    LockTimeout = kFbDefaultLockTimeout;
    // Options are NAME=value pairs split at semicolons, with names in any case; unknown ones are
    // ignored. "LOCK_TIMEOUT=5000" is capped at 3600, and a value that is no number reads as 0,
    // which means not waiting at all.
    for (const QString& opt : options.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = opt.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        const QString value = opt.section(QLatin1Char('='), 1).trimmed();
        if (name == QLatin1String("LOCK_TIMEOUT"))
            LockTimeout = qBound(0, value.toInt(), 3600);
        else if (name == QLatin1String("ISC_DPB_LC_CTYPE") && !value.isEmpty())
            charset = value;
    }
    // Host "srv" with port 3051 and database "shop" gives "srv/3051:shop"; without a port it is
    // "srv:shop", and without a host the name is passed on unchanged.
    QString target = db;
    if (!host.isEmpty())
        target = host + (port > 0 ? QStringLiteral("/%1").arg(port) : QString()) + QLatin1Char(':') + db;
    FbStatus st;
    // Declared outside the try block so that the handler can dispose of it when a later step
    // fails.
    IXpbBuilder* dpb = nullptr;
    try {
        dpb = fbMaster()->getUtilInterface()->getXpbBuilder(&st.W, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st.W, isc_dpb_user_name, user.toUtf8().constData());
        dpb->insertString(&st.W, isc_dpb_password, password.toUtf8().constData());
        dpb->insertString(&st.W, isc_dpb_lc_ctype, charset.toLatin1().constData());
        dpb->insertInt(&st.W, isc_dpb_sql_dialect, SQL_DIALECT_V6);
        IProvider* provider = fbMaster()->getDispatcher();
        // The provider is given back on both paths. Att is assigned only when attaching succeeds,
        // so after a failure it stays null and close has nothing to do.
        try {
            Att = provider->attachDatabase(&st.W, target.toUtf8().constData(), dpb->getBufferLength(&st.W),
                                           dpb->getBuffer(&st.W));
        } catch (...) {
            provider->release();
            throw;
        }
        provider->release();
        dpb->dispose();
    } catch (const FbException& e) {
        if (dpb)
            dpb->dispose();
        setLastError(fbError(e, QStringLiteral("Error opening database"), QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void FbDriver::ReleaseResults()
{
    // Detach does not touch the set, so it is cleared afterwards. The result objects live on
    // without handles until their owners destroy them.
    for (FbResult* r : std::set<FbResult*>(Results))
        r->Detach();
    Results.clear();
}

void FbDriver::CloseCursors()
{
    // Only the cursors go; the statements stay prepared and can run again in the next transaction.
    for (FbResult* r : Results)
        r->CloseCursor();
}

void FbDriver::close()
{
    if (!Att)
        return;
    // The order matters: statements and cursors first, then the transaction, then the attachment
    // they all depend on.
    ReleaseResults();
    FbStatus st;
    // A transaction still open at this point is rolled back, not committed.
    if (Tra) {
        try {
            Tra->rollback(&st.W);
        } catch (const FbException&) {
            Tra->release();
        }
        Tra = nullptr;
    }
    try {
        Att->detach(&st.W);
    } catch (const FbException&) {
        // A lost connection cannot be detached cleanly; the handle goes anyway.
        Att->release();
    }
    Att = nullptr;
    setOpen(false);
    setOpenError(false);
}

QSqlResult* FbDriver::createResult() const
{
    return new FbResult(const_cast<FbDriver*>(this));
}

bool FbDriver::beginTransaction()
{
    // There is one explicit transaction per connection. A second begin answers false without
    // setting an error.
    if (!Att || Tra)
        return false;
    FbStatus st;
    try {
        Tra = StartTransaction(st);
        return true;
    } catch (const FbException& e) {
        setLastError(fbError(e, QStringLiteral("Could not start transaction"), QSqlError::TransactionError));
        return false;
    }
}

bool FbDriver::commitTransaction()
{
    if (!Tra)
        return false;
    // Cursors are closed while their transaction still exists. A row already in Pending survives,
    // since it holds decoded values.
    CloseCursors();
    FbStatus st;
    try {
        Tra->commit(&st.W);
        Tra = nullptr;
        return true;
    } catch (const FbException& e) {
        setLastError(fbError(e, QStringLiteral("Unable to commit transaction"), QSqlError::TransactionError));
        // The transaction stays with the engine until it is rolled back.
        try {
            Tra->rollback(&st.W);
        } catch (const FbException&) {
            Tra->release();
        }
        // Tra is null after success and failure alike, so a new transaction can begin either way.
        Tra = nullptr;
        return false;
    }
}

bool FbDriver::rollbackTransaction()
{
    if (!Tra)
        return false;
    CloseCursors();
    FbStatus st;
    try {
        Tra->rollback(&st.W);
        Tra = nullptr;
        return true;
    } catch (const FbException& e) {
        // The error is recorded before the handle is dropped. The caller gets false, yet the
        // connection no longer counts as being in a transaction.
        setLastError(fbError(e, QStringLiteral("Unable to rollback transaction"), QSqlError::TransactionError));
        Tra->release();
        Tra = nullptr;
        return false;
    }
}

// ---- result ----

void FbResult::EndLocal(FbStatus& st, bool commit)
{
    // A statement that runs in the driver's transaction has no local one, so callers may call this
    // without checking.
    if (!LocalTra)
        return;
    ITransaction* t = LocalTra;
    LocalTra = nullptr;
    if (commit) {
        t->commit(&st.W); // on failure the caller rolls back through Cleanup
        return;
    }
    try {
        t->rollback(&st.W);
    } catch (const FbException&) {
        t->release();
    }
}

void FbResult::Cleanup(bool commitLocal)
{
    FbStatus st;
    // The cursor goes before its statement, and both go before the transaction they ran in.
    CloseCursor();
    if (OutMeta) {
        OutMeta->release();
        OutMeta = nullptr;
    }
    if (Stmt) {
        try {
            Stmt->free(&st.W);
        } catch (const FbException&) {
            Stmt->release();
        }
        Stmt = nullptr;
    }
    // commitLocal decides what happens to the statement's own transaction: true when a result is
    // reused or destroyed, false after an error or when the driver closes.
    if (LocalTra) {
        try {
            EndLocal(st, commitLocal);
        } catch (const FbException&) {
            // nothing left to keep
        }
        if (LocalTra) {
            LocalTra->release();
            LocalTra = nullptr;
        }
    }
    Row.clear();
    Pending.clear();
    HasPending = false;
}

bool FbResult::prepare(const QString& query)
{
    // Preparing again on the same result first ends what the previous query left open and commits
    // its local transaction.
    Cleanup(true);
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    Affected = -1;
    Record.clear();
    if (!Drv || !Drv->Att) {
        setLastError(fbPlainError(QStringLiteral("The database is not open"), QSqlError::ConnectionError));
        return false;
    }
    FbStatus st;
    try {
        // A statement lives with the attachment; outside a transaction the
        // one it is prepared in serves its first run too.
        if (!Drv->Tra)
            LocalTra = Drv->StartTransaction(st);
        // The length 0 tells the engine that the text ends at its null byte. Prefetching brings
        // the metadata along with the prepare, so the calls below need no further round trips for
        // it.
        Stmt = Drv->Att->prepare(&st.W, Tra(), 0, query.toUtf8().constData(), SQL_DIALECT_V6,
                                 IStatement::PREPARE_PREFETCH_METADATA);
        OutMeta = Stmt->getOutputMetadata(&st.W);
        // A statement counts as a select when it has output columns, so INSERT ... RETURNING does
        // too; exec tells the two apart by the cursor flag.
        setSelect(OutMeta->getCount(&st.W) > 0);
        BuildRecord(st);
    } catch (const FbException& e) {
        setLastError(fbError(e, QStringLiteral("Could not prepare statement"), QSqlError::StatementError));
        // Also ends the local transaction started above, so a failed prepare leaves none open.
        Cleanup(false);
        return false;
    }
    return true;
}

void FbResult::BuildRecord(FbStatus& st)
{
    const unsigned n = OutMeta->getCount(&st.W);
    for (unsigned i = 0; i < n; ++i) {
        // The lowest bit of a type code only says that the column may be null; without it the code
        // matches the SQL_ constants.
        const unsigned type = OutMeta->getType(&st.W, i) & ~1u;
        const int scale = OutMeta->getScale(&st.W, i);
        QSqlField f(QString::fromUtf8(OutMeta->getAlias(&st.W, i)),
                    fbMetaType(type, scale, OutMeta->getSubType(&st.W, i), OutMeta->getCharSet(&st.W, i)),
                    QString::fromUtf8(OutMeta->getRelation(&st.W, i)));
        f.setSqlType(static_cast<int>(type));
        f.setLength(static_cast<int>(OutMeta->getLength(&st.W, i)));
        // The scale is zero or negative for exact numbers, so NUMERIC(9,2) with scale -2 reports a
        // precision of 2, meaning its decimals.
        f.setPrecision(-scale);
        f.setRequiredStatus(OutMeta->isNullable(&st.W, i) ? QSqlField::Optional : QSqlField::Required);
        Record.append(f);
    }
}

void FbResult::WriteBlob(FbStatus& st, const QVariant& v, unsigned char* out)
{
    // Byte arrays go out unchanged, any other value as UTF-8 text.
    const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    ISC_QUAD id{};
    IBlob* blob = Drv->Att->createBlob(&st.W, Tra(), &id, 0, nullptr);
    try {
        // The data is written in pieces: 70000 bytes go as 32768, 32768 and 4464. Empty data
        // writes no segment but still creates a blob.
        for (qsizetype pos = 0; pos < bytes.size(); pos += kFbBlobSegment) {
            const auto len = static_cast<unsigned>(std::min<qsizetype>(kFbBlobSegment, bytes.size() - pos));
            blob->putSegment(&st.W, len, bytes.constData() + pos);
        }
        blob->close(&st.W);
    } catch (...) {
        blob->release();
        throw;
    }
    // The message carries just the blob's id, not its content. It is copied after close, when the
    // blob is complete.
    std::memcpy(out, &id, sizeof id);
}

bool FbResult::exec()
{
    // This is also the state after a failed exec, since Cleanup frees the statement; the query has
    // to be prepared again.
    if (!Stmt) {
        setLastError(fbPlainError(QStringLiteral("No statement prepared"), QSqlError::StatementError));
        return false;
    }
    FbStatus st;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* msg = nullptr;
    try {
        // Run again: what the last run left open ends first. Inside the
        // connection's transaction a statement runs in it.
        CloseCursor();
        HasPending = false;
        Pending.clear();
        // A statement prepared outside a transaction but run inside one commits its local
        // transaction first. Outside, the one left from prepare is used, or a new one is started
        // when an earlier run has already committed it.
        if (Drv->Tra)
            EndLocal(st, true);
        else if (!LocalTra)
            LocalTra = Drv->StartTransaction(st);
        const QVariantList values = boundValues();
        inMeta = Stmt->getInputMetadata(&st.W);
        const unsigned n = inMeta->getCount(&st.W);
        // Thrown as a standard exception to share the handler for binding errors below, which
        // releases the metadata and reports it without an engine message.
        if (static_cast<qsizetype>(n) != values.size())
            throw std::invalid_argument("parameter count");
        // Each value travels as its own type; the engine converts it to the
        // parameter's type the way it converts a literal.
        IMetadataBuilder* b = inMeta->getBuilder(&st.W);
        // Text and byte values are converted once. The first pass takes their length for the
        // layout, and the second copies the same bytes into the message.
        std::vector<QByteArray> utf8(n);
        try {
            for (unsigned i = 0; i < n; ++i) {
                const QVariant& v = values.at(i);
                const unsigned declared = inMeta->getType(&st.W, i) & ~1u;
                // A null needs only its flag and a blob only its id, so both keep the type the
                // engine declared.
                if (v.isNull() || declared == SQL_BLOB)
                    continue;
                // Subtype and scale are reset along with the type. If a NUMERIC(9,2) parameter
                // kept its scale of -2, the integer 5 would be read as 0.05.
                auto set = [&](unsigned type, unsigned length, unsigned charSet = 0) {
                    // The nullable bit is set because each value is sent together with a null
                    // flag.
                    b->setType(&st.W, i, type | 1u);
                    b->setSubType(&st.W, i, 0);
                    b->setLength(&st.W, i, length);
                    b->setScale(&st.W, i, 0);
                    b->setCharSet(&st.W, i, charSet);
                };
                switch (v.typeId()) {
                case QMetaType::Bool:
                    // A boolean bound to a parameter of another type travels as the number 1 or 0.
                    if (declared == SQL_BOOLEAN)
                        set(SQL_BOOLEAN, 1);
                    else
                        set(SQL_INT64, 8);
                    break;
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::Long:
                case QMetaType::ULong:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Char:
                case QMetaType::UChar:
                    set(SQL_INT64, 8);
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    set(SQL_DOUBLE, 8);
                    break;
                case QMetaType::QDate:
                    set(SQL_TYPE_DATE, 4);
                    break;
                case QMetaType::QTime:
                    set(SQL_TYPE_TIME, 4);
                    break;
                case QMetaType::QDateTime:
                    set(SQL_TIMESTAMP, 8);
                    break;
                case QMetaType::QByteArray:
                    utf8[i] = v.toByteArray();
                    set(SQL_VARYING, static_cast<unsigned>(std::max<qsizetype>(1, utf8[i].size())), kFbCharsetOctets);
                    break;
                default:
                    utf8[i] = v.toString().toUtf8();
                    set(SQL_VARYING, static_cast<unsigned>(std::max<qsizetype>(1, utf8[i].size())), kFbCharsetUtf8);
                    break;
                }
            }
            // Offsets and the total length come from this finished layout. inMeta describes the
            // declared types and no longer fits the message.
            msg = b->getMetadata(&st.W);
            b->release();
        } catch (...) {
            b->release();
            throw;
        }
        // The buffer starts zeroed, so the value of a null parameter stays zero and only its flag
        // is set.
        std::vector<unsigned char> in(msg->getMessageLength(&st.W));
        IUtil* util = fbMaster()->getUtilInterface();
        for (unsigned i = 0; i < n; ++i) {
            const QVariant& v = values.at(i);
            unsigned char* p = in.data() + msg->getOffset(&st.W, i);
            auto* nullFlag = reinterpret_cast<short*>(in.data() + msg->getNullOffset(&st.W, i));
            *nullFlag = v.isNull() ? -1 : 0;
            if (v.isNull())
                continue;
            const unsigned type = msg->getType(&st.W, i) & ~1u;
            switch (type) {
            case SQL_BLOB:
                // The blob is created in the transaction the statement is about to run in, so that
                // one has to be open by now.
                WriteBlob(st, v, p);
                break;
            case SQL_BOOLEAN:
                *p = v.toBool() ? 1 : 0;
                break;
            case SQL_INT64: {
                const ISC_INT64 x = v.toLongLong();
                // Values are copied bytewise, so the code does not depend on how the offsets are
                // aligned.
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_DOUBLE: {
                const double x = v.toDouble();
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_TYPE_DATE: {
                const QDate d = v.toDate();
                const ISC_DATE x = util->encodeDate(d.year(), d.month(), d.day());
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_TYPE_TIME: {
                const QTime t = v.toTime();
                // The engine counts ten-thousandths of a second, so 250 milliseconds are passed as
                // 2500.
                const ISC_TIME x = util->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP x{};
                x.timestamp_date = util->encodeDate(dt.date().year(), dt.date().month(), dt.date().day());
                x.timestamp_time =
                    util->encodeTime(dt.time().hour(), dt.time().minute(), dt.time().second(), dt.time().msec() * 10);
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_VARYING: {
                const QByteArray& bytes = utf8[i];
                const auto len = static_cast<unsigned short>(bytes.size());
                // A varying value is a two-byte length followed by its bytes. An empty text has
                // length 0, although the layout reserves one byte for it.
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + sizeof len, bytes.constData(), static_cast<std::size_t>(bytes.size()));
                break;
            }
            default:
                // The first pass gives each non-null value one of the types above or leaves it a
                // blob, so this guards against the two switches drifting apart.
                throw std::invalid_argument("parameter type");
            }
        }
        const unsigned flags = Stmt->getFlags(&st.W);
        // With a cursor the local transaction stays open, because rows are still to be read in it;
        // fetchNext or Cleanup ends it.
        if (flags & IStatement::FLAG_HAS_CURSOR) {
            OutBuf.assign(OutMeta->getMessageLength(&st.W), 0);
            Cursor = Stmt->openCursor(&st.W, Tra(), msg, in.data(), OutMeta, 0);
            Affected = 0;
        } else if (isSelect()) {
            // RETURNING and procedures: one row without a cursor.
            OutBuf.assign(OutMeta->getMessageLength(&st.W), 0);
            Stmt->execute(&st.W, Tra(), msg, in.data(), OutMeta, OutBuf.data());
            // Decoding must come before EndLocal, as reading a blob column needs the transaction
            // that produced it.
            Pending = DecodeRow(st);
            HasPending = true;
            Affected = static_cast<int>(Stmt->getAffectedRecords(&st.W));
            EndLocal(st, true);
        } else {
            Stmt->execute(&st.W, Tra(), msg, in.data(), nullptr, nullptr);
            Affected = static_cast<int>(Stmt->getAffectedRecords(&st.W));
            EndLocal(st, true);
        }
        msg->release();
        inMeta->release();
    } catch (const FbException& e) {
        if (msg)
            msg->release();
        if (inMeta)
            inMeta->release();
        setLastError(fbError(e, QStringLiteral("Unable to execute query"), QSqlError::StatementError));
        // Frees the statement and rolls back a local transaction. An explicit transaction is left
        // to the caller.
        Cleanup(false);
        return false;
    } catch (const std::invalid_argument& e) {
        if (msg)
            msg->release();
        if (inMeta)
            inMeta->release();
        setLastError(fbPlainError(QStringLiteral("Unable to bind value: ") + QLatin1String(e.what()),
                                  QSqlError::StatementError));
        Cleanup(false);
        return false;
    }
    // Qt fetches rows only from an active result, so this is set once everything has succeeded.
    setActive(true);
    return true;
}

QVariant FbResult::ReadBlob(FbStatus& st, const ISC_QUAD* id, bool text)
{
    IBlob* blob = Drv->Att->openBlob(&st.W, Tra(), const_cast<ISC_QUAD*>(id), 0, nullptr);
    QByteArray bytes;
    try {
        char buf[kFbBlobSegment];
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&st.W, sizeof buf, buf, &got);
            // RESULT_SEGMENT means the buffer was filled by part of a longer segment. Those bytes
            // count too, and the loop goes on; any other result ends the reading.
            if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT)
                break;
            bytes.append(buf, got);
        }
        blob->close(&st.W);
    } catch (...) {
        blob->release();
        throw;
    }
    return text ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes);
}

std::vector<QVariant> FbResult::DecodeRow(FbStatus& st)
{
    const unsigned n = OutMeta->getCount(&st.W);
    std::vector<QVariant> row(n);
    IUtil* util = fbMaster()->getUtilInterface();
    const unsigned char* buf = OutBuf.data();
    for (unsigned i = 0; i < n; ++i) {
        const unsigned type = OutMeta->getType(&st.W, i) & ~1u;
        const int scale = OutMeta->getScale(&st.W, i);
        const unsigned charSet = OutMeta->getCharSet(&st.W, i);
        const int subType = OutMeta->getSubType(&st.W, i);
        short isNull = 0;
        std::memcpy(&isNull, buf + OutMeta->getNullOffset(&st.W, i), sizeof isNull);
        // A null still carries the column's type, so callers can tell a null number from a null
        // text.
        if (isNull) {
            row[i] = QVariant(fbMetaType(type, scale, subType, charSet));
            continue;
        }
        const unsigned char* p = buf + OutMeta->getOffset(&st.W, i);
        const unsigned length = OutMeta->getLength(&st.W, i);
        // Scaled numbers arrive as integers: 12345 with scale -2 becomes 123.45 as a double.
        // Without a scale the integer variant is returned as given.
        auto scaled = [scale](ISC_INT64 x, QVariant whole) {
            return scale < 0 ? QVariant(static_cast<double>(x) / std::pow(10.0, -scale)) : whole;
        };
        auto text = [charSet](const char* s, unsigned len) {
            // Columns in the OCTETS character set hold raw bytes and must not pass through text
            // decoding.
            return charSet == kFbCharsetOctets ? QVariant(QByteArray(s, len)) : QVariant(QString::fromUtf8(s, len));
        };
        switch (type) {
        case SQL_TEXT:
            // Fixed-length text is taken at its full length, so padding blanks stay in the value.
            row[i] = text(reinterpret_cast<const char*>(p), length);
            break;
        case SQL_VARYING: {
            unsigned short len = 0;
            std::memcpy(&len, p, sizeof len);
            row[i] = text(reinterpret_cast<const char*>(p) + sizeof len, len);
            break;
        }
        case SQL_SHORT: {
            short x = 0;
            std::memcpy(&x, p, sizeof x);
            row[i] = scaled(x, QVariant(static_cast<int>(x)));
            break;
        }
        case SQL_LONG: {
            ISC_LONG x = 0;
            std::memcpy(&x, p, sizeof x);
            row[i] = scaled(x, QVariant(static_cast<int>(x)));
            break;
        }
        case SQL_INT64: {
            ISC_INT64 x = 0;
            std::memcpy(&x, p, sizeof x);
            row[i] = scaled(x, QVariant(static_cast<qlonglong>(x)));
            break;
        }
        case SQL_FLOAT: {
            float x = 0;
            std::memcpy(&x, p, sizeof x);
            row[i] = static_cast<double>(x);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x = 0;
            std::memcpy(&x, p, sizeof x);
            row[i] = x;
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE x = 0;
            std::memcpy(&x, p, sizeof x);
            unsigned y = 0, m = 0, d = 0;
            util->decodeDate(x, &y, &m, &d);
            row[i] = QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x = 0;
            std::memcpy(&x, p, sizeof x);
            unsigned h = 0, mi = 0, s = 0, f = 0;
            util->decodeTime(x, &h, &mi, &s, &f);
            // The reverse of the scaling in exec: 2507 ten-thousandths give 250 milliseconds, and
            // the rest is cut off.
            row[i] = QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), static_cast<int>(f / 10));
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x{};
            std::memcpy(&x, p, sizeof x);
            unsigned y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, f = 0;
            util->decodeDate(x.timestamp_date, &y, &m, &d);
            util->decodeTime(x.timestamp_time, &h, &mi, &s, &f);
            row[i] = QDateTime(QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)),
                               QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                                     static_cast<int>(f / 10)));
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id{};
            std::memcpy(&id, p, sizeof id);
            // Blob content is read at once, so the row stays valid after its cursor or transaction
            // has ended. Each blob column costs further calls to the engine per row.
            row[i] = ReadBlob(st, &id, subType == 1);
            break;
        }
        case SQL_BOOLEAN:
            row[i] = *p != 0;
            break;
        default:
            row[i] = QVariant();
            break;
        }
    }
    return row;
}

bool FbResult::fetchNext()
{
    // The single row of a statement without a cursor is handed out once; the next call finds
    // neither a pending row nor a cursor and answers false.
    if (HasPending) {
        HasPending = false;
        Row = std::move(Pending);
        Pending.clear();
        setAt(at() + 1);
        return true;
    }
    if (!Cursor)
        return false;
    FbStatus st;
    try {
        if (Cursor->fetchNext(&st.W, OutBuf.data()) == IStatus::RESULT_OK) {
            Row = DecodeRow(st);
            setAt(at() + 1);
            return true;
        }
        // All rows are read: the cursor closes first, then the local transaction commits, so a
        // finished query outside a transaction holds nothing open.
        Cursor->close(&st.W);
        Cursor = nullptr;
        EndLocal(st, true);
    } catch (const FbException& e) {
        setLastError(fbError(e, QStringLiteral("Could not fetch next item"), QSqlError::StatementError));
        // A failed fetch frees the statement as well, so the query must be prepared again before
        // another run.
        Cleanup(false);
    }
    return false;
}

} // namespace

// The transaction may write and reads committed data. With the record version option, a reader
// takes the latest committed version of a row instead of waiting for a writer.
QByteArray FbServerTpb(int LockTimeout)
{
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(isc_tpb_write));
    tpb.append(char(isc_tpb_read_committed));
    tpb.append(char(isc_tpb_rec_version));
    // A positive timeout is sent as four bytes, lowest first: 300 gives 44, 1, 0, 0. With zero or
    // less, a lock conflict fails at once.
    if (LockTimeout > 0) {
        tpb.append(char(isc_tpb_wait));
        tpb.append(char(isc_tpb_lock_timeout));
        tpb.append(char(4));
        for (int i = 0; i < 4; ++i) // little-endian, as the engine reads numbers of a parameter block
            tpb.append(char((static_cast<quint32>(LockTimeout) >> (8 * i)) & 0xFF));
    } else {
        tpb.append(char(isc_tpb_nowait));
    }
    return tpb;
}

void FbRegisterClientDriver()
{
    // Several callers, also on different threads, may ask for the registration; it runs once. Qt
    // takes ownership of the creator object.
    static std::once_flag once;
    std::call_once(once,
                   [] { QSqlDatabase::registerSqlDriver(kFbClientDriverName, new QSqlDriverCreator<FbDriver>); });
}
