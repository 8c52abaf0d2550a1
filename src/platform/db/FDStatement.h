#pragma once
// One statement prepared by the engine through its client interface, with
// its parameter and column buffers, so that it runs again with new values
// without being prepared again. Values convert as the layer has always
// read and sent them: scaled numbers (NUMERIC) read as double and are sent
// scaled and rounded from a double, CHAR reads padded, text BLOBs read as
// their UTF-8 bytes, NULL reads as a null value of the column's type.
#include <QByteArrayView>
#include <QString>
#include "platform/db/FDRowCount.h"

#include <QVariant>
#include <functional>
#include <ibase.h>
#include <memory>
#include <vector>

// Raises the engine error of a status vector for the statement sql.
[[noreturn]] void FDRaiseStatus(const ISC_STATUS* status, const QString& sql);

// How the values of a column come out of the engine's buffer.
enum class TFDDecode : unsigned char {
    Varying,     // VARCHAR: text of a length
    Text,        // CHAR(n): text padded to its length
    Int32,       // INTEGER, SMALLINT
    Int64,       // BIGINT
    Scaled,      // NUMERIC/DECIMAL of any width: a double
    Float,       // FLOAT, DOUBLE PRECISION
    Other        // dates, times, BLOBs, booleans: as a variant
};

struct TFDColumnInfo {
    QString Name;          // the column's alias as the engine describes it
    bool FixedChar = false; // CHAR(n): the value comes padded to its length
    QMetaType Type;        // the type its values (and its NULL) read as
    TFDDecode Decode = TFDDecode::Other;
};

class TFDStatement;
struct TFDQueueShape;

// The row a fetch has just put into a statement's buffers, read value by
// value straight from them; valid only while the row sink runs. The typed
// reads answer for a column of their decode that is not NULL; Value reads
// any column as a variant.
class TFDFetchedRow {
public:
    int Count() const;
    TFDDecode Decode(int Col) const;
    bool IsNull(int Col) const;
    qint32 Int32(int Col) const;
    qint64 Int64(int Col) const;
    double Double(int Col) const;
    // The bytes of a text column (UTF-8; CHAR with its padding).
    QByteArrayView Bytes(int Col) const;
    // The value as the layer has always read it: a NULL of the column's
    // type, scaled numbers as double, CHAR padded, text BLOBs as their
    // bytes (read from the engine now).
    QVariant Value(int Col) const;

private:
    friend class TFDStatement;
    TFDFetchedRow(TFDStatement& S, isc_tr_handle* Tr) : FS(S), FTr(Tr) {}
    TFDStatement& FS;
    isc_tr_handle* FTr;
};

// Takes each row a statement answers.
using TFDRowSink = std::function<void(const TFDFetchedRow& Row)>;

// Sees each run of any statement (the statement and the values bound to
// its markers) before the engine runs it: a tool that notes which rows a
// piece of work wrote. None is installed unless a tool installs one; Set
// with an empty function removes it.
using TFDRunObserver = std::function<void(const TFDStatement& Statement, const QVariantList& Values)>;
void FDSetRunObserver(TFDRunObserver Observer);

class TFDStatement {
public:
    // Prepares Text on the attachment Db in the transaction Tr; raises
    // EFDDBEngineException when the engine refuses it.
    TFDStatement(isc_db_handle Db, isc_tr_handle* Tr, const QString& Text);
    ~TFDStatement();
    TFDStatement(const TFDStatement&) = delete;
    TFDStatement& operator=(const TFDStatement&) = delete;

    const QString& Text() const { return FText; }
    // A SELECT, or a statement that answers one row of values (EXECUTE
    // PROCEDURE, INSERT ... RETURNING).
    bool IsSelect() const;
    // A SELECT proper, whose rows come through a cursor.
    bool HasCursor() const { return FType == isc_info_sql_stmt_select || FType == isc_info_sql_stmt_select_for_upd; }
    // A change of the schema (CREATE, ALTER, DROP ...).
    bool IsDDL() const { return FType == isc_info_sql_stmt_ddl; }
    int ParamCount() const { return FIn ? FIn->sqld : 0; }
    const std::vector<TFDColumnInfo>& Columns() const { return FColumns; }

    // Runs the statement in Tr with Values bound to its markers in order
    // (their number must match). The rows of a statement that answers rows
    // go to OnRow one by one when it is given; the cursor is closed after.
    void Execute(isc_tr_handle* Tr, const QVariantList& Values, const TFDRowSink& OnRow = {});
    // Runs the statement in one call to the engine, its one row of values
    // (if it answers any) to OnRow: a statement the caller knows to answer
    // at most one row (a block of statements). The run observer does not
    // see it: it saw the statements of the block (NoteRun).
    void ExecuteOnce(isc_tr_handle* Tr, const QVariantList& Values, const TFDRowSink& OnRow = {});
    // Counts a run of the statement that goes to the engine inside a block
    // of statements (see FDStatementQueue.h) and shows it to the run
    // observer; ExecuteNoted runs it alone after such a note.
    void NoteRun(const QVariantList& Values);
    void ExecuteNoted(isc_tr_handle* Tr, const QVariantList& Values);
    // The type of marker i as a PSQL declaration ("VARCHAR(10) CHARACTER
    // SET UTF8"), with the bytes its value takes in the input message;
    // empty when the type cannot be declared.
    QString ParamDeclaration(int i, int* Bytes = nullptr) const;
    // Runs a SELECT as Execute does but leaves its cursor open: FetchNext
    // then puts its rows into the buffers one at a time.
    void OpenCursor(isc_tr_handle* Tr, const QVariantList& Values);
    // The next row of the open cursor into the buffers (read through a
    // TFDFetchedRow); false after the last, the cursor closed then.
    bool FetchNext();
    // Closes the open cursor early (errors ignored).
    void CloseCursor();
    // The row of the buffers, read in Tr (the transaction of the run).
    TFDFetchedRow BufferRow(isc_tr_handle* Tr) { return TFDFetchedRow(*this, Tr); }
    // Rows changed by the last Execute (of an INSERT, UPDATE or DELETE),
    // asked of the engine now.
    int RowsAffected();
    // The rows changed by the last Execute, asked when read (see TFDRowCount).
    TFDRowCount RowCount();
    // Asks for the count of the last run when someone holds it; Raise
    // false keeps an engine error to the count (-1) instead of raising.
    void SettleCount(bool Raise);
    // Runs of the statement so far.
    unsigned Runs() const { return FRuns; }
    // The kind the engine gave it (isc_info_sql_stmt_*).
    int Type() const { return FType; }
    // The attachment it was prepared on.
    isc_db_handle Attachment() const { return FDb; }
    // What a queue of statements learnt about it (FDStatementQueue.h),
    // kept as long as it stays prepared.
    const std::shared_ptr<const TFDQueueShape>& QueueShape() const { return FQueueShape; }
    void SetQueueShape(std::shared_ptr<const TFDQueueShape> Shape) { FQueueShape = std::move(Shape); }

private:
    friend class TFDFetchedRow;
    struct TVarBuffer {
        std::vector<char> Data;
        short Null = 0;
    };
    isc_db_handle FDb;
    isc_stmt_handle FStmt = 0;
    QString FText;
    int FType = 0;
    XSQLDA* FIn = nullptr;
    XSQLDA* FOut = nullptr;
    std::vector<TVarBuffer> FInBuf;
    std::vector<TVarBuffer> FOutBuf;
    std::vector<TFDColumnInfo> FColumns;
    std::vector<double> FScale; // per column: 10^scale of a scaled number
    ISC_STATUS_ARRAY FStatus = {};
    std::weak_ptr<TFDRowCount::TPending> FPending;
    unsigned FRuns = 0;
    std::shared_ptr<const TFDQueueShape> FQueueShape;

    void Release();
    [[noreturn]] void Raise() const;
    void Bind(isc_tr_handle* Tr, const QVariantList& Values);
    // Counts the run, shows it to the run observer and binds Values; the
    // input area to hand the engine (none for a statement without markers).
    XSQLDA* BeginRun(isc_tr_handle* Tr, const QVariantList& Values, bool Note = true);
    void WriteBlob(isc_tr_handle* Tr, XSQLVAR& Var, const QByteArray& Bytes);
    QVariant ReadBlob(isc_tr_handle* Tr, const ISC_QUAD& Id);
    QVariant ReadValue(isc_tr_handle* Tr, int Col);
};
