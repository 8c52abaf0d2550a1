#pragma once
// Datasets in the manner the data modules use them:
//
//   Q->Connection = Conn;                 // or Q->ConnectionName = "DB_QB2"
//   Q->SQL->Text = "SELECT NAME FROM GOODS WHERE CODE = :CODE";
//   Q->ParamByName("CODE")->AsString = code;
//   Q->Open();
//   for (Q->First(); !Q->Eof(); Q->Next())
//       names << Q->FieldByName("NAME")->AsString;
//
// Open fetches every row into memory (held by column, see FDRowStore.h), so
// RecordCount, Last and Prior work on any statement; a long list read once
// from start to end may read forward instead (FetchOptions.Unidirectional),
// holding only its current row. Values always travel as bound parameters. Parameters keep
// their values across Close/Open; a change of the SQL text rebuilds the
// parameter list and keeps the values of the names that remain.
//
// Editing (Edit/Insert/Append, field assignment, Post/Cancel/Delete) is
// open to a dataset that names the table its rows are written back to:
//
//   Q->UpdateOptions.UpdateTableName = "QB_GOODS";
//   Q->UpdateOptions.KeyFields = "GOODS_SEQ";
//   Q->Edit(); Q->FieldByName("GOODS_NM")->AsString = name; Q->Post();
//
// Post writes the record with one bound INSERT or UPDATE (by the key values
// the record had when it was read), Delete with one DELETE, in the
// connection's transaction when one is open. A dataset without an update
// table reads only. A move of the current record posts a pending edit
// first, as the data-aware controls expect.
#include "platform/db/FDError.h"
#include "platform/db/FDProperty.h"
#include "platform/db/FDSQLParams.h"
#include "platform/db/FDRowCount.h"
#include "platform/db/FDRowStore.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Classes.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TFDConnection;
class TFDCursor;
struct TFDColumnInfo;
class TFDQuery;
class TFDFilterExpr;
class TFDFetchedRow;
// Takes the rows of ForEachRow (the same as FDStatement.h's).
using TFDRowSink = std::function<void(const TFDFetchedRow& Row)>;
// Sets Accept false to hide the current record.
using TFDFilterRecordEvent = std::function<void(TFDQuery* DataSet, bool& Accept)>;

// What a dataset tells the data sources of data-aware controls: it was
// opened or closed, its current record is about to move or has moved (by
// Distance records), or it goes away.
// StateChanged: into or out of edit or insert state; DataChanged: records
// came or went; RecordChanged: a field of the current record was assigned;
// UpdateRecord: the record is about to be posted - controls holding typed
// text write it into the fields now.
enum class TFDDataSetEvent { Opened, Closed, BeforeScroll, Scrolled, Destroying, StateChanged, DataChanged, RecordChanged, UpdateRecord };
enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
// What a field holds, as the engine described its column when the dataset
// opened; it stays whatever values are later assigned. A field of a memory
// table holds what the program gives it (ftUnknown).
enum class TFieldType {
    ftUnknown,
    ftString,    // VARCHAR
    ftFixedChar, // CHAR(n)
    ftInteger,   // INTEGER, SMALLINT
    ftLargeint,  // BIGINT
    ftBCD,       // NUMERIC/DECIMAL with decimals
    ftFloat,     // FLOAT, DOUBLE PRECISION
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftBoolean
};
class TFDDataSetObserver {
public:
    virtual ~TFDDataSetObserver() = default;
    virtual void DataSetNotify(TFDQuery* DataSet, TFDDataSetEvent Event, int Distance) = 0;
};

// SQL text lines; Text reads and assigns the whole text.
class TFDSQLStrings : public TStringList {
public:
    TFDProperty<TStrings, QString, &TStrings::Text, &TStrings::SetText> Text{this};
    TFDSQLStrings() = default;
    TFDSQLStrings(const TFDSQLStrings&) = delete;
};

// One column of the current record. A NULL reads as "" / 0 / false / an
// invalid date, with IsNull true.
class TField {
public:
    TField(TFDQuery* dataSet, int index, const QString& name, TFieldType type = TFieldType::ftUnknown);
    TField(const TField&) = delete;

    QString GetFieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    // Whether a character typed into the field's text may stand in it: a
    // number takes its digits, signs and (with decimals) the decimal point,
    // a float also the exponent; any other field takes every character.
    bool IsValidChar(char16_t Ch) const;
    QVariant GetValue() const;
    QString GetAsString() const;
    int GetAsInteger() const;
    qint64 GetAsLargeInt() const;
    double GetAsFloat() const;
    Currency GetAsCurrency() const;
    bool GetAsBoolean() const;
    QDateTime GetAsDateTime() const;
    bool GetIsNull() const;
    // Assigning needs the dataset in edit or insert state.
    void SetValue(QVariant v);
    void SetAsString(QString v) { SetValue(std::move(v)); }
    void SetAsInteger(int v) { SetValue(v); }
    void SetAsLargeInt(qint64 v) { SetValue(v); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsCurrency(Currency v);
    void SetAsBoolean(bool v) { SetValue(v); }
    void SetAsDateTime(QDateTime v) { SetValue(std::move(v)); }
    void Clear() { SetValue(QVariant()); }

    TFDProperty<TField, QString, &TField::GetFieldName> FieldName{this};
    TFDProperty<TField, QVariant, &TField::GetValue, &TField::SetValue> Value{this};
    TFDProperty<TField, QString, &TField::GetAsString, &TField::SetAsString> AsString{this};
    TFDProperty<TField, int, &TField::GetAsInteger, &TField::SetAsInteger> AsInteger{this};
    TFDProperty<TField, qint64, &TField::GetAsLargeInt, &TField::SetAsLargeInt> AsLargeInt{this};
    TFDProperty<TField, double, &TField::GetAsFloat, &TField::SetAsFloat> AsFloat{this};
    TFDProperty<TField, Currency, &TField::GetAsCurrency, &TField::SetAsCurrency> AsCurrency{this};
    TFDProperty<TField, bool, &TField::GetAsBoolean, &TField::SetAsBoolean> AsBoolean{this};
    TFDProperty<TField, QDateTime, &TField::GetAsDateTime, &TField::SetAsDateTime> AsDateTime{this};
    TFDProperty<TField, bool, &TField::GetIsNull> IsNull{this};
    int Index() const { return FIndex; }
    TFDQuery* DataSet() const { return FDataSet; }

private:
    TFDQuery* FDataSet;
    int FIndex;
    QString FFieldName;
    TFieldType FDataType;

    // The current cell of a typed column of the store (Typed), or of none.
    struct TTypedCell {
        bool Typed = false;
        bool HasValue = false;
        TFDRowStore::TKind Kind = TFDRowStore::TKind::Variant;
        qint64 I = 0;
        double D = 0;
        const QString* S = nullptr;
    };
    TTypedCell TypedCell() const;
};

// One named parameter. A parameter that was never given a value (not even
// Clear() for NULL) makes the statement fail, so a forgotten value is loud.
class TParam {
public:
    explicit TParam(const QString& name) : FName(name) {}
    TParam(const TParam&) = delete;

    QString GetName() const { return FName; }
    QVariant GetValue() const { return FValue; }
    void SetValue(QVariant v);
    QString GetAsString() const;
    void SetAsString(QString v);
    int GetAsInteger() const;
    void SetAsInteger(int v) { SetValue(v); }
    qint64 GetAsLargeInt() const;
    void SetAsLargeInt(qint64 v) { SetValue(v); }
    double GetAsFloat() const;
    void SetAsFloat(double v) { SetValue(v); }
    Currency GetAsCurrency() const;
    void SetAsCurrency(Currency v);
    bool GetAsBoolean() const;
    void SetAsBoolean(bool v) { SetValue(v); }
    QDateTime GetAsDateTime() const;
    void SetAsDateTime(QDateTime v);
    bool GetIsNull() const { return FValue.isNull(); }

    TFDProperty<TParam, QString, &TParam::GetName> Name{this};
    TFDProperty<TParam, QVariant, &TParam::GetValue, &TParam::SetValue> Value{this};
    TFDProperty<TParam, QString, &TParam::GetAsString, &TParam::SetAsString> AsString{this};
    TFDProperty<TParam, int, &TParam::GetAsInteger, &TParam::SetAsInteger> AsInteger{this};
    TFDProperty<TParam, qint64, &TParam::GetAsLargeInt, &TParam::SetAsLargeInt> AsLargeInt{this};
    TFDProperty<TParam, double, &TParam::GetAsFloat, &TParam::SetAsFloat> AsFloat{this};
    TFDProperty<TParam, Currency, &TParam::GetAsCurrency, &TParam::SetAsCurrency> AsCurrency{this};
    TFDProperty<TParam, bool, &TParam::GetAsBoolean, &TParam::SetAsBoolean> AsBoolean{this};
    TFDProperty<TParam, QDateTime, &TParam::GetAsDateTime, &TParam::SetAsDateTime> AsDateTime{this};
    TFDProperty<TParam, bool, &TParam::GetIsNull> IsNull{this};

    // Sets the value to NULL.
    void Clear() { SetValue(QVariant()); }
    // Whether a value (NULL included) was given.
    bool Assigned() const { return FAssigned; }

private:
    QString FName;
    QVariant FValue;
    bool FAssigned = false;
};

// The parameters of a statement, one per distinct name, in order of first
// appearance; a name is found through the parsed text's index.
class TFDParams {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TParam* Items(int index) const;
    TParam* FindParam(const QString& name) const;
    // Raises when there is no parameter of that name.
    TParam* ParamByName(const QString& name) const;

private:
    friend class TFDQuery;
    std::vector<std::unique_ptr<TParam>> FItems;
    std::shared_ptr<const TFDStatementText> FText;
};

struct TFDResourceOptions {
    // False sends the SQL text as it stands, colons and all (DDL, PSQL).
    bool ParamCreate = true;
};

struct TFDFetchOptions {
    // Open fetches the first row only and each Next the one after it, so
    // that the dataset holds no more than its current record (the engine's
    // cursor stays open until the last row was read or the dataset closes,
    // see TFDCursor). RecordCount is 1 while there is a current record;
    // Prior, Last and SetRecNo raise; First after a move runs the
    // statement again; the dataset reads only and takes no filter.
    bool Unidirectional = false;
};

struct TFDUpdateOptions {
    // The table the records are written back to; empty: the dataset reads
    // only. Names come from the program, never from input.
    QString UpdateTableName;
    // The fields that find a record in that table, separated by ";".
    QString KeyFields;
    bool ReadOnly = false;
};

class TFDQuery : public TComponent {
public:
    explicit TFDQuery(TComponent* AOwner = nullptr);
    ~TFDQuery() override;

    // The connection to use; when null, the one registered as ConnectionName
    // (looked up at Open/ExecSQL). A closed connection is opened.
    TFDConnection* Connection = nullptr;
    QString ConnectionName;
    TFDResourceOptions ResourceOptions;
    TFDFetchOptions FetchOptions;
    TFDUpdateOptions UpdateOptions;
    TFDSQLStrings* const SQL;

    // Runs the statement and fetches its rows; does nothing when already
    // open on the same SQL text. Raises for a statement without rows.
    void Open();
    void Close();
    bool Active() const { return FActive; }
    // Runs a statement without a result set.
    void ExecSQL();
    // Runs the statement as Open would (its connection, transaction and
    // parameter values) and hands each row to OnRow as it is fetched,
    // straight from the engine's buffers: no row store, no fields, for a
    // reader that makes records of its own from many rows (the values are
    // read with FDRowInteger and its kin, FDRowReader.h). The query is
    // closed first and stays closed.
    void ForEachRow(const TFDRowSink& OnRow);
    // Rows changed by the last ExecSQL (asked of the engine when read);
    // rows fetched by the last Open.
    int RowsAffected() const { return FRowsAffected.Value(); }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    // Records in view (those the filter admits, when one is in force).
    int RecordCount() const { return static_cast<int>(FView.size()); }
    bool IsEmpty() const { return FView.empty(); }
    // 1-based number of the current record; 0 without records.
    int RecNo() const { return FView.empty() ? 0 : FCurrent + 1; }
    void SetRecNo(int recNo);

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TField* Fields(int index) const;
    TField* FindField(const QString& name) const;
    // Raises EDatabaseError naming the field when there is none.
    TField* FieldByName(const QString& name) const;

    TFDParams* Params();
    int ParamCount() { return Params()->Count(); }
    TParam* FindParam(const QString& name) { return Params()->FindParam(name); }
    TParam* ParamByName(const QString& name) { return Params()->ParamByName(name); }
    // Builds the parameter list from the SQL text now (it is also built on
    // demand).
    void Prepare() { SyncParams(); }

    // Observers (data sources) of opening, closing and moves.
    void AttachObserver(TFDDataSetObserver* o);
    void DetachObserver(TFDDataSetObserver* o);

    TDataSetState State() const;
    // Open, not read-only, and with somewhere to write the records to.
    bool CanModify() const;
    // Edit of an empty dataset appends.
    void Edit();
    // A new empty record before the current one (Insert) or after the last.
    void Insert();
    void Append();
    // Writes the pending record; on failure the record stays in edit or
    // insert state with its values, and the error is raised.
    void Post();
    // Drops the pending changes; an inserted record goes away again.
    void Cancel();
    void Delete();
    // Posts a pending edit (the move rule of the data-aware controls).
    void CheckBrowseMode();
    // A field was assigned since Edit/Insert.
    bool Modified() const { return FModified; }

    // Filtering: with Filtered on, only records that the filter text (see
    // FDFilter.h) and the OnFilterRecord handler both admit are in view;
    // record numbers count those. Changing any of the three re-filters at
    // once; a wrong filter text raises and leaves the old one in force.
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool Value);
    const QString& Filter() const { return FFilterText; }
    void SetFilter(const QString& Value);
    const TFDFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
    void SetOnFilterRecord(TFDFilterRecordEvent Value);
    // Grows with every change of the three, so that a control can tell
    // that the filter changed.
    int FilterVersion() const { return FFilterVersion; }
    // Record numbers run without gaps over the whole result: no filter is
    // in force.
    bool IsSequenced() const { return !FilterActive(); }

protected:
    // An open dataset of these fields and no records, kept in memory only
    // (memory tables).
    void OpenInMemory(const QStringList& FieldNames);
    bool InMemory() const { return FInMemory; }
    // Removes every record (memory tables).
    void ClearRecords();

private:
    friend class TDataSetLinks;
    // Moves without posting and without telling anyone, Bof and Eof as
    // given; the links read buffered records this way.
    void SilentSetPosition(int recNo, bool bof, bool eof);
    void WriteBack(bool inserting);
    std::vector<int> FView;          // store index of each record in view
    bool FFiltered = false;
    QString FFilterText;
    std::unique_ptr<TFDFilterExpr> FFilterExpr;
    TFDFilterRecordEvent FOnFilterRecord;
    int FFilterVersion = 0;
    int FFilterRow = -1;             // store row read while filtering
    // The store index of the record in view at pos.
    int StoreRow(int pos) const { return FView[static_cast<std::size_t>(pos)]; }
    void EraseViewRow(int pos, bool fromStore);
    bool FilterActive() const;
    bool Accepts(int store);
    void RebuildView();
    void Refilter();
    void SetFieldValue(int index, QVariant v);
    TDataSetState FState = TDataSetState::dsInactive;
    std::vector<QVariant> FOldRow;   // the record as read, for Cancel and the key
    int FEditIndex = -1;             // the record being edited or inserted
    bool FModified = false;
    bool FInMemory = false;
    void SetState(TDataSetState s);
    std::vector<TFDDataSetObserver*> FObservers;
    void Notify(TFDDataSetEvent e, int distance = 0);
    // Tells the observers of a move from the record before (0-based).
    void Moved(int before);
    friend class TField;
    TFDSQLStrings FSQL;
    TFDParams FParams;
    // The parsed SQL text that FParams were built from, and the change
    // count of the lines it was read at.
    std::shared_ptr<const TFDStatementText> FParsed;
    unsigned FParsedChange = 0;
    bool FParsedParamCreate = true;
    bool FActive = false;
    QString FOpenedText;
    unsigned FOpenedChange = 0;
    TFDRowStore FRows;
    std::vector<std::unique_ptr<TField>> FFields;
    QHash<QString, int> FFieldIndex; // upper-case name -> index
    int FCurrent = 0;
    bool FEof = true;
    bool FBof = true;
    TFDRowCount FRowsAffected;

    void SyncParams();
    TFDConnection* ResolveConnection() const;
    // The values of the statement's markers, in order; raises for a
    // parameter without a value.
    QVariantList MarkerValues();
    // The fields of the columns the engine described.
    void MakeFields(const std::vector<TFDColumnInfo>& Columns);
    // Forward-only reading: the open cursor (none once its last row was
    // read), whether the dataset reads so, and the rows read so far.
    std::unique_ptr<TFDCursor> FCursor;
    bool FForward = false;
    int FForwardRead = 0;
    bool FForwardMoved = false; // Next was called since the run began
    // Runs the statement with a cursor and fetches its first row.
    void RunForward();
    void CheckBidirectional(const char* What) const;
    // Runs the statement; the rows go to OnRow when given, else into the
    // store.
    void Run(bool wantRows, const TFDRowSink* OnRow = nullptr);
    QString Who() const;
    QVariant CurrentValue(int index) const;
    // The store row of the current record (of the one being filtered), or
    // -1 without records.
    int CurrentStoreRow() const;
};
