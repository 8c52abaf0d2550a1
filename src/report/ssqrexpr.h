#pragma once
// The report expression evaluator and its function library.
//
// An expression is text such as [QRY.TOKU_CD], SUM([AMNT]) > 0 or
// IF([KBN] = 1, 'A', 'B'). Prepare parses it once into a queue of elements
// in prefix order (an operator before its two operands, a function before
// its arguments and an argument-end mark); Value walks the queue and
// computes a typed result. Errors are values (resError), never exceptions,
// except a malformed number constant, whose conversion error leaves Prepare.
//
//   TssQREvaluator Ev;
//   Ev.DataSets = {Query};            // or Ev.OnFindField = resolver
//   Ev.Prepare("SUM([AMNT])");
//   Ev.SetAggregate(true);
//   for (Query->First(); !Query->Eof(); Query->Next()) Ev.Value();
//   Ev.SetAggregate(false);
//   TssQREvResult Total = Ev.Value();
//
// Precedence and grouping, which stored layouts rely on: one relational
// operator per level of parentheses; "+ - or" and "* / and" group to the
// right, so 10 - 5 - 2 is 10 - (5 - 2) = 7 and 8 / 4 / 2 is 4.
#include "platform/vcl/Classes.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TFDQuery;

enum TssQREvResultType { resInt, resDouble, resString, resBool, resError };

// One typed value. strResult holds at most 255 bytes of code page 932 text;
// longer text is cut at a character boundary.
struct TssQREvResult {
    TssQREvResultType Kind = resError;
    int intResult = 0;
    double dblResult = 0.0;
    QString strResult;
    bool booResult = false;
};

// Result constructors (strings are cut to 255 bytes).
TssQREvResult QREvInt(int Value);
TssQREvResult QREvDouble(double Value);
TssQREvResult QREvString(const QString& Value);
TssQREvResult QREvBool(bool Value);
TssQREvResult QREvError();
// The text cut to at most 255 bytes of code page 932.
QString QREvCutString(const QString& Value);

enum TssQREvOperator {
    opLess, opLessOrEqual, opGreater, opGreaterOrEqual, opEqual, opUnequal,
    opPlus, opMinus, opOr, opMul, opDiv, opAnd
};

class TssQRFiFo;

// One queue entry. Value is called after the element was taken from the
// queue; an element with operands takes them from the queue in turn.
class TssQREvElement : public TObject {
public:
    TssQREvElement() = default;
    TssQREvElement(const TssQREvElement&) = delete;
    TssQREvElement& operator=(const TssQREvElement&) = delete;
    bool IsAggreg = false;
    // The base leaves Result as it is.
    virtual void Value(TssQRFiFo* FiFo, TssQREvResult& Result);
    virtual void Reset() {}
};

class TssQREvElementOperator : public TssQREvElement {
public:
    explicit TssQREvElementOperator(TssQREvOperator Op) : FOpCode(Op) {}
    TssQREvOperator OpCode() const { return FOpCode; }
    void Value(TssQRFiFo* FiFo, TssQREvResult& Result) override;

private:
    TssQREvOperator FOpCode;
};

// Sign change (numbers) or inversion (Booleans) of the next element's value,
// applied when the expression is evaluated: the leading "-" and "not".
class TssQREvElementNegate : public TssQREvElement {
public:
    void Value(TssQRFiFo* FiFo, TssQREvResult& Result) override;
};

class TssQREvElementConstant : public TssQREvElement {
public:
    explicit TssQREvElementConstant(const TssQREvResult& Value) : FValue(Value) {}
    void Value(TssQRFiFo* FiFo, TssQREvResult& Result) override;

private:
    TssQREvResult FValue;
};

class TssQREvElementString : public TssQREvElement {
public:
    explicit TssQREvElementString(const QString& Text) : FValue(Text) {}
    void Value(TssQRFiFo* FiFo, TssQREvResult& Result) override;

private:
    QString FValue;
};

// A function: its arguments follow it in the queue up to an argument-end
// element. Evaluation collects them into ArgList, accumulates (Aggregate)
// when the queue aggregates, and computes (Calculate).
class TssQREvElementFunction : public TssQREvElement {
public:
    QList<TssQREvResult> ArgList;
    void Value(TssQRFiFo* FiFo, TssQREvResult& Result) override;
    virtual void Aggregate() {}
    // The base answers resError.
    virtual void Calculate(TssQREvResult& Result);

protected:
    // ArgList holds Count arguments of these kinds ('N' a number, 'S' a
    // string, 'B' a Boolean, 'V' any kind but an error).
    bool ArgsAre(const char* Kinds) const;
};

class TssQREvElementArgumentEnd : public TssQREvElement {
};

// A field of a dataset, found when the expression was prepared. The field
// object is fetched again by its index on every evaluation (a dataset that
// was opened again has new field objects); when the columns changed it is
// looked up again by name.
class TssQREvElementDataField : public TssQREvElement {
public:
    TssQREvElementDataField(TFDQuery* DataSet, int FieldIndex, const QString& FieldName);
    void Value(TssQRFiFo* FiFo, TssQREvResult& Result) override;

private:
    TFDQuery* FDataSet;
    int FFieldIndex;
    QString FFieldName;
};

class TssQREvElementError : public TssQREvElement {
public:
    void Value(TssQRFiFo* FiFo, TssQREvResult& Result) override;
};

// ---- the built-in functions ----

class TssQREvTrue : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvFalse : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvIfFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvTypeOfFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvIntFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvFracFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvSQRTFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvStrFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvUpperFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvLowerFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvPrettyFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvTimeFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvDateFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvCopyFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};
class TssQREvFormatNumericFunction : public TssQREvElementFunction {
public:
    void Calculate(TssQREvResult& Result) override;
};

// Aggregates keep their state in the element, so one prepared expression
// accumulates across records until Reset.
class TssQREvSumFunction : public TssQREvElementFunction {
public:
    TssQREvSumFunction() { IsAggreg = true; }
    void Aggregate() override;
    void Calculate(TssQREvResult& Result) override;
    void Reset() override;

protected:
    TssQREvResult ResAggreg;
    bool ResultAssigned = false;
    // Adds one value; false when the value was passed over.
    bool AddValue(const TssQREvResult& V);
};

class TssQREvAverageFunction : public TssQREvSumFunction {
public:
    TssQREvAverageFunction() { ResAverage = QREvError(); }
    void Aggregate() override;
    void Calculate(TssQREvResult& Result) override;
    void Reset() override;

private:
    int Count = 0;
    TssQREvResult ResAverage;
};

class TssQREvMaxFunction : public TssQREvElementFunction {
public:
    TssQREvMaxFunction() { IsAggreg = true; }
    void Aggregate() override;
    void Calculate(TssQREvResult& Result) override;
    void Reset() override;

protected:
    TssQREvResult ResMax;
    bool ResultAssigned = false;
    // Keeps V when it is above (Sign 1) or below (Sign -1) the kept value.
    void Keep(const TssQREvResult& V, int Sign);
};

class TssQREvMinFunction : public TssQREvMaxFunction {
public:
    void Aggregate() override;
};

class TssQREvCountFunction : public TssQREvElementFunction {
public:
    TssQREvCountFunction() { IsAggreg = true; }
    void Aggregate() override;
    void Calculate(TssQREvResult& Result) override;
    void Reset() override { FCount = 0; }

private:
    int FCount = 0;
};

// ---- the element queue ----

class TssQRFiFo : public TObject {
public:
    TssQRFiFo() = default;
    TssQRFiFo(const TssQRFiFo&) = delete;
    TssQRFiFo& operator=(const TssQRFiFo&) = delete;
    bool Aggreg = false;
    // Appends (and owns) the element.
    void Put(TssQREvElement* Value);
    void Start() { FPosition = 0; }
    // The element at the read position, advancing; nullptr at the end.
    TssQREvElement* Get();
    // Removes the first element and hands it to the caller; nullptr when
    // the queue is empty.
    TssQREvElement* GetAndFree();
    int Count() const { return static_cast<int>(FList.size()); }
    TssQREvElement* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }

private:
    std::vector<std::unique_ptr<TssQREvElement>> FList;
    std::size_t FPosition = 0;
};

// ---- the function registry ----

// The element class of a registry entry: makes a new element.
using TssQREvElementClass = std::function<TssQREvElement*()>;
template <class T>
TssQREvElementClass QREvClass()
{
    return [] { return static_cast<TssQREvElement*>(new T); };
}

class TssQRLibraryEntry : public TObject {
public:
    QString Name;
    // Syntax, "|", explanation.
    QString Description;
    QString Vendor;
    // The argument code, e.g. "7SNN".
    QString Data;
    TssQREvElementClass Item;
};

class TssQRLibrary : public TObject {
public:
    TssQRLibrary() = default;
    TssQRLibrary(const TssQRLibrary&) = delete;
    TssQRLibrary& operator=(const TssQRLibrary&) = delete;
    void Add(TssQREvElementClass aItem, const QString& AName, const QString& ADescription, const QString& AVendor,
             const QString& AData);
    // nullptr when Index is out of range.
    TssQRLibraryEntry* GetEntry(int Index) const;
    int Count() const { return static_cast<int>(EntryList.size()); }

protected:
    std::vector<std::unique_ptr<TssQRLibraryEntry>> EntryList;
};

class TssQRFunctionLibrary : public TssQRLibrary {
public:
    // A new element of the class registered under Name (any case), or a new
    // error element. The caller owns it.
    TssQREvElement* GetFunction(const QString& Name) const;
    // Whether Name (any case) is registered.
    bool HasFunction(const QString& Name) const;
};

// The program's one function library, made on first use with the built-in
// functions registered (IF, STR, UPPER, ... FORMATNUMERIC).
TssQRFunctionLibrary* QRFunctionLibrary();
// The vendor text of the built-in entries.
extern const char* const QREvBuiltInVendor;
// Registers a function in the program's library.
// aItem: element class; AName: name; ADescription: syntax "|" explanation;
// AVendor: vendor text; AData: argument code.
void AddQRFunction(TssQREvElementClass aItem, const QString& AName, const QString& ADescription, const QString& AVendor,
                   const QString& AData);

// ---- the evaluator ----

// Finds a data field for [TABLE.FIELD] or [FIELD]. TableName and FieldName
// come upper-cased (TableName empty without a table part). Answers the
// dataset and the field's index, or false when there is no such field. When
// set, it replaces the search through DataSets (the report wires it to its
// datasets).
using TssQRFieldResolver = std::function<bool(const QString& TableName, const QString& FieldName, TFDQuery*& DataSet,
                                              int& FieldIndex)>;

class TssQREvaluator : public TObject {
public:
    TssQREvaluator() = default;
    ~TssQREvaluator() override;
    TssQREvaluator(const TssQREvaluator&) = delete;
    TssQREvaluator& operator=(const TssQREvaluator&) = delete;

    // The report's datasets, not owned; set before Prepare. A table part
    // matches a dataset's component Name (any case).
    QList<TFDQuery*> DataSets;
    TssQRFieldResolver OnFindField;

    // Parses the text (an empty text as "' '") in time linear in its length;
    // a prepared evaluator is unprepared first. Raises EConvertError only
    // for a malformed number.
    void Prepare(const QString& StrExpr);
    void UnPrepare();
    bool Prepared() const { return FPrepared; }
    // The value of the prepared expression; resError when not prepared.
    TssQREvResult Value();
    // Prepare, Value, UnPrepare.
    TssQREvResult Calculate(const QString& StrExpr);
    // Resets every queued element (the aggregates start again).
    void Reset();
    // Whether any queued element is an aggregate function.
    bool IsAggreg() const;
    bool Aggregate() const { return FFiFo && FFiFo->Aggreg; }
    // While true every function evaluation first accumulates.
    void SetAggregate(bool Value);

    // Expressions nest (operators, signs, brackets, function arguments) at
    // most this deep; a deeper one is refused: it prepares to an error.
    static constexpr int MaxDepth = 256;

protected:
    // Appends the element of a data field ([TABLE.FIELD] or a bare name).
    virtual void ParseDataField(const QString& Name);
    TssQRFiFo* FiFo() const { return FFiFo.get(); }

private:
    friend class TssQRExprParser;
    std::unique_ptr<TssQRFiFo> FFiFo;
    bool FPrepared = false;
};
