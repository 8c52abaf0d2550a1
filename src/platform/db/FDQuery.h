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
// Open fetches every row into memory, so RecordCount, Last and Prior work on
// any statement. Values always travel as bound parameters. Parameters keep
// their values across Close/Open; a change of the SQL text rebuilds the
// parameter list and keeps the values of the names that remain.
#include "platform/db/FDError.h"
#include "platform/db/FDProperty.h"
#include "platform/db/FDSQLParams.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Classes.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TFDConnection;
class TFDQuery;

// What a dataset tells the data sources of data-aware controls: it was
// opened or closed, its current record is about to move or has moved (by
// Distance records), or it goes away.
enum class TFDDataSetEvent { Opened, Closed, BeforeScroll, Scrolled, Destroying };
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
    TField(TFDQuery* dataSet, int index, const QString& name);
    TField(const TField&) = delete;

    QString GetFieldName() const { return FFieldName; }
    QVariant GetValue() const;
    QString GetAsString() const;
    int GetAsInteger() const;
    qint64 GetAsLargeInt() const;
    double GetAsFloat() const;
    Currency GetAsCurrency() const;
    bool GetAsBoolean() const;
    QDateTime GetAsDateTime() const;
    bool GetIsNull() const { return GetValue().isNull(); }

    TFDProperty<TField, QString, &TField::GetFieldName> FieldName{this};
    TFDProperty<TField, QVariant, &TField::GetValue> Value{this};
    TFDProperty<TField, QString, &TField::GetAsString> AsString{this};
    TFDProperty<TField, int, &TField::GetAsInteger> AsInteger{this};
    TFDProperty<TField, qint64, &TField::GetAsLargeInt> AsLargeInt{this};
    TFDProperty<TField, double, &TField::GetAsFloat> AsFloat{this};
    TFDProperty<TField, Currency, &TField::GetAsCurrency> AsCurrency{this};
    TFDProperty<TField, bool, &TField::GetAsBoolean> AsBoolean{this};
    TFDProperty<TField, QDateTime, &TField::GetAsDateTime> AsDateTime{this};
    TFDProperty<TField, bool, &TField::GetIsNull> IsNull{this};
    int Index() const { return FIndex; }
    TFDQuery* DataSet() const { return FDataSet; }

private:
    TFDQuery* FDataSet;
    int FIndex;
    QString FFieldName;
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
};

struct TFDResourceOptions {
    // False sends the SQL text as it stands, colons and all (DDL, PSQL).
    bool ParamCreate = true;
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
    TFDSQLStrings* const SQL;

    // Runs the statement and fetches its rows; does nothing when already
    // open on the same SQL text. Raises for a statement without rows.
    void Open();
    void Close();
    bool Active() const { return FActive; }
    // Runs a statement without a result set.
    void ExecSQL();
    // Rows changed by the last ExecSQL; rows fetched by the last Open.
    int RowsAffected() const { return FRowsAffected; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    int RecordCount() const { return static_cast<int>(FRows.size()); }
    bool IsEmpty() const { return FRows.empty(); }
    // 1-based number of the current record; 0 without records.
    int RecNo() const { return FRows.empty() ? 0 : FCurrent + 1; }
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

private:
    std::vector<TFDDataSetObserver*> FObservers;
    void Notify(TFDDataSetEvent e, int distance = 0);
    // Tells the observers of a move from the record before (0-based).
    void Moved(int before);
    friend class TField;
    TFDSQLStrings FSQL;
    TFDParams FParams;
    QString FParsedSource; // SQL text that FParsed and FParams were built from
    TFDParsedSQL FParsed;
    bool FParsedValid = false;
    bool FParsedParamCreate = true;
    bool FActive = false;
    QString FOpenedText;
    std::vector<std::vector<QVariant>> FRows;
    std::vector<std::unique_ptr<TField>> FFields;
    QHash<QString, int> FFieldIndex; // upper-case name -> index
    int FCurrent = 0;
    bool FEof = true;
    bool FBof = true;
    int FRowsAffected = 0;

    void SyncParams();
    TFDConnection* ResolveConnection() const;
    void Run(bool wantRows);
    QString Who() const;
    const QVariant& CurrentValue(int index) const;
};
