#include "report/ssqrexpr.h"

#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Streams.h"
#include "util/ssStrUtils.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <climits>
#include <cmath>
#include <cstring>

// ---- results ----

QString QREvCutString(const QString& Value)
{
    // The evaluator held short ANSI strings; a text longer than 255 bytes is
    // cut, never in the middle of a double-byte character.
    int bytes = 0;
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const int w = CharByteWidth(Value.at(i));
        if (bytes + w > 255)
            return Value.left(i);
        bytes += w;
    }
    return Value;
}

TssQREvResult QREvInt(int Value)
{
    TssQREvResult r;
    r.Kind = resInt;
    r.intResult = Value;
    return r;
}

TssQREvResult QREvDouble(double Value)
{
    TssQREvResult r;
    r.Kind = resDouble;
    r.dblResult = Value;
    return r;
}

TssQREvResult QREvString(const QString& Value)
{
    TssQREvResult r;
    r.Kind = resString;
    r.strResult = QREvCutString(Value);
    return r;
}

TssQREvResult QREvBool(bool Value)
{
    TssQREvResult r;
    r.Kind = resBool;
    r.booResult = Value;
    return r;
}

TssQREvResult QREvError() { return TssQREvResult(); }

namespace {

// 32-bit arithmetic wraps; it never traps.
int ssQRExprWrap(qint64 v) { return static_cast<int>(static_cast<quint32>(static_cast<quint64>(v))); }

// Byte-wise comparison of the code page 932 forms: <0, 0, >0.
int ssQRExprCompareAnsi(const QString& a, const QString& b)
{
    const QByteArray x = StringToAnsi(a);
    const QByteArray y = StringToAnsi(b);
    const int n = static_cast<int>(qMin(x.size(), y.size()));
    const int c = n ? std::memcmp(x.constData(), y.constData(), static_cast<std::size_t>(n)) : 0;
    if (c != 0)
        return c;
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

bool ssQRExprIsNumber(const TssQREvResult& r) { return r.Kind == resInt || r.Kind == resDouble; }
double ssQRExprAsDouble(const TssQREvResult& r) { return r.Kind == resInt ? r.intResult : r.dblResult; }

// Takes the next element from the queue and computes its value; resError
// when the queue ends.
void ssQRExprNext(TssQRFiFo* FiFo, TssQREvResult& Result)
{
    Result = QREvError();
    if (TssQREvElement* e = FiFo->Get())
        e->Value(FiFo, Result);
}

int ssQRExprCompareNumbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

} // namespace

// ---- elements ----

void TssQREvElement::Value(TssQRFiFo*, TssQREvResult&) {}

void TssQREvElementOperator::Value(TssQRFiFo* FiFo, TssQREvResult& Result)
{
    TssQREvResult L;
    TssQREvResult R;
    ssQRExprNext(FiFo, L);
    ssQRExprNext(FiFo, R);
    Result = QREvError();
    // Align the kinds: an integer beside a double becomes a double; any
    // other pair of different kinds has no value.
    if (L.Kind != R.Kind) {
        if (L.Kind == resInt && R.Kind == resDouble)
            L = QREvDouble(L.intResult);
        else if (L.Kind == resDouble && R.Kind == resInt)
            R = QREvDouble(R.intResult);
        else
            return;
    }
    const TssQREvResultType k = L.Kind;
    if (k == resError)
        return;
    switch (FOpCode) {
    case opLess:
    case opLessOrEqual:
    case opGreater:
    case opGreaterOrEqual: {
        int c = 0;
        if (k == resInt)
            c = L.intResult < R.intResult ? -1 : (L.intResult > R.intResult ? 1 : 0);
        else if (k == resDouble)
            c = ssQRExprCompareNumbers(L.dblResult, R.dblResult);
        else if (k == resString)
            c = ssQRExprCompareAnsi(L.strResult, R.strResult);
        else
            return;
        if (k == resDouble && (std::isnan(L.dblResult) || std::isnan(R.dblResult)))
            return;
        bool b = false;
        switch (FOpCode) {
        case opLess: b = c < 0; break;
        case opLessOrEqual: b = c <= 0; break;
        case opGreater: b = c > 0; break;
        default: b = c >= 0; break;
        }
        Result = QREvBool(b);
        return;
    }
    case opEqual:
    case opUnequal: {
        bool eq = false;
        switch (k) {
        case resInt: eq = L.intResult == R.intResult; break;
        case resDouble: eq = L.dblResult == R.dblResult; break;
        case resString: eq = L.strResult == R.strResult; break;
        case resBool: eq = L.booResult == R.booResult; break;
        default: return;
        }
        Result = QREvBool(FOpCode == opEqual ? eq : !eq);
        return;
    }
    case opPlus:
        if (k == resInt)
            Result = QREvInt(ssQRExprWrap(qint64(L.intResult) + R.intResult));
        else if (k == resDouble)
            Result = QREvDouble(L.dblResult + R.dblResult);
        else if (k == resString)
            Result = QREvString(L.strResult + R.strResult);
        return;
    case opMinus:
        if (k == resInt)
            Result = QREvInt(ssQRExprWrap(qint64(L.intResult) - R.intResult));
        else if (k == resDouble)
            Result = QREvDouble(L.dblResult - R.dblResult);
        return;
    case opMul:
        if (k == resInt)
            Result = QREvInt(ssQRExprWrap(qint64(L.intResult) * R.intResult));
        else if (k == resDouble)
            Result = QREvDouble(L.dblResult * R.dblResult);
        return;
    case opDiv:
        if (k == resInt && R.intResult != 0)
            Result = QREvInt(ssQRExprWrap(qint64(L.intResult) / R.intResult));
        else if (k == resDouble && R.dblResult != 0.0)
            Result = QREvDouble(L.dblResult / R.dblResult);
        return;
    case opOr:
        if (k == resInt)
            Result = QREvInt(L.intResult | R.intResult);
        else if (k == resBool)
            Result = QREvBool(L.booResult || R.booResult);
        return;
    case opAnd:
        if (k == resInt)
            Result = QREvInt(L.intResult & R.intResult);
        else if (k == resBool)
            Result = QREvBool(L.booResult && R.booResult);
        return;
    }
}

void TssQREvElementNegate::Value(TssQRFiFo* FiFo, TssQREvResult& Result)
{
    TssQREvResult V;
    ssQRExprNext(FiFo, V);
    switch (V.Kind) {
    case resInt: Result = QREvInt(ssQRExprWrap(-qint64(V.intResult))); break;
    case resDouble: Result = QREvDouble(-V.dblResult); break;
    case resBool: Result = QREvBool(!V.booResult); break;
    default: Result = QREvError(); break;
    }
}

void TssQREvElementConstant::Value(TssQRFiFo*, TssQREvResult& Result) { Result = FValue; }

void TssQREvElementString::Value(TssQRFiFo*, TssQREvResult& Result) { Result = QREvString(FValue); }

void TssQREvElementError::Value(TssQRFiFo*, TssQREvResult& Result) { Result = QREvError(); }

void TssQREvElementFunction::Value(TssQRFiFo* FiFo, TssQREvResult& Result)
{
    ArgList.clear();
    for (;;) {
        TssQREvElement* e = FiFo->Get();
        if (!e || dynamic_cast<TssQREvElementArgumentEnd*>(e))
            break;
        TssQREvResult arg = QREvError();
        e->Value(FiFo, arg);
        ArgList.append(arg);
    }
    if (FiFo->Aggreg)
        Aggregate();
    Result = QREvError();
    Calculate(Result);
    ArgList.clear();
}

void TssQREvElementFunction::Calculate(TssQREvResult& Result) { Result = QREvError(); }

bool TssQREvElementFunction::ArgsAre(const char* Kinds) const
{
    const qsizetype n = static_cast<qsizetype>(std::strlen(Kinds));
    if (ArgList.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const TssQREvResultType k = ArgList.at(i).Kind;
        switch (Kinds[i]) {
        case 'N': if (k != resInt && k != resDouble) return false; break;
        case 'S': if (k != resString) return false; break;
        case 'B': if (k != resBool) return false; break;
        default: if (k == resError) return false; break;
        }
    }
    return true;
}

TssQREvElementDataField::TssQREvElementDataField(TFDQuery* DataSet, int FieldIndex, const QString& FieldName)
    : FDataSet(DataSet), FFieldIndex(FieldIndex), FFieldName(FieldName)
{
}

void TssQREvElementDataField::Value(TssQRFiFo*, TssQREvResult& Result)
{
    Result = QREvError();
    if (!FDataSet || !FDataSet->Active())
        return;
    TField* f = nullptr;
    if (FFieldIndex >= 0 && FFieldIndex < FDataSet->FieldCount()) {
        f = FDataSet->Fields(FFieldIndex);
        if (f->GetFieldName().compare(FFieldName, Qt::CaseInsensitive) != 0)
            f = nullptr;
    }
    if (!f) {
        f = FDataSet->FindField(FFieldName);
        if (!f)
            return;
        FFieldIndex = f->Index();
    }
    // Fields carry the kind of their column in the kind of their value (a
    // NULL of a typed column keeps its kind and reads as 0 or "").
    const QVariant v = f->GetValue();
    switch (v.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        Result = QREvString(v.toString());
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        Result = QREvInt(v.toInt());
        break;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        // 64-bit columns: an integer while the value fits, else a double,
        // so that large amounts are never wrapped.
        const qint64 x = v.toLongLong();
        if (x >= INT_MIN && x <= INT_MAX)
            Result = QREvInt(static_cast<int>(x));
        else
            Result = QREvDouble(static_cast<double>(x));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        Result = QREvDouble(v.toDouble());
        break;
    case QMetaType::Bool:
        Result = QREvBool(v.toBool());
        break;
    case QMetaType::QDate:
        Result = QREvString(v.isNull() ? QString() : v.toDate().toString(QStringLiteral("yyyy/MM/dd")));
        break;
    case QMetaType::QTime:
        Result = QREvString(v.isNull() ? QString() : v.toTime().toString(QStringLiteral("H:mm:ss")));
        break;
    case QMetaType::QDateTime: {
        if (v.isNull()) {
            Result = QREvString(QString());
            break;
        }
        // The display text of a date-time: the time only when there is one.
        const QDateTime dt = v.toDateTime();
        QString s = dt.date().toString(QStringLiteral("yyyy/MM/dd"));
        if (dt.time() != QTime(0, 0))
            s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("H:mm:ss"));
        Result = QREvString(s);
        break;
    }
    default:
        break;
    }
}

// ---- functions ----

void TssQREvTrue::Calculate(TssQREvResult& Result) { Result = ArgList.isEmpty() ? QREvBool(true) : QREvError(); }

void TssQREvFalse::Calculate(TssQREvResult& Result) { Result = ArgList.isEmpty() ? QREvBool(false) : QREvError(); }

void TssQREvIfFunction::Calculate(TssQREvResult& Result)
{
    if (ArgList.size() == 3 && ArgList.at(0).Kind == resBool)
        Result = ArgList.at(0).booResult ? ArgList.at(1) : ArgList.at(2);
    else
        Result = QREvError();
}

void TssQREvTypeOfFunction::Calculate(TssQREvResult& Result)
{
    if (ArgList.size() != 1) {
        Result = QREvError();
        return;
    }
    static const char* const names[] = {"INTEGER", "FLOAT", "STRING", "BOOLEAN", "ERROR"};
    Result = QREvString(QString::fromLatin1(names[ArgList.at(0).Kind]));
}

void TssQREvIntFunction::Calculate(TssQREvResult& Result)
{
    Result = QREvError();
    if (!ArgsAre("N"))
        return;
    const TssQREvResult& a = ArgList.at(0);
    if (a.Kind == resInt) {
        Result = a;
        return;
    }
    const double t = std::trunc(a.dblResult);
    if (t >= INT_MIN && t <= INT_MAX)
        Result = QREvInt(static_cast<int>(t));
}

void TssQREvFracFunction::Calculate(TssQREvResult& Result)
{
    Result = QREvError();
    if (!ArgsAre("N"))
        return;
    const TssQREvResult& a = ArgList.at(0);
    Result = QREvDouble(a.Kind == resInt ? 0.0 : a.dblResult - std::trunc(a.dblResult));
}

void TssQREvSQRTFunction::Calculate(TssQREvResult& Result)
{
    Result = QREvError();
    if (!ArgsAre("N"))
        return;
    const double x = ssQRExprAsDouble(ArgList.at(0));
    // The root of a negative number is an invalid operation: no value.
    if (x >= 0)
        Result = QREvDouble(std::sqrt(x));
}

void TssQREvStrFunction::Calculate(TssQREvResult& Result)
{
    Result = QREvError();
    if (ArgList.size() != 1)
        return;
    const TssQREvResult& a = ArgList.at(0);
    switch (a.Kind) {
    case resInt: Result = QREvString(QString::number(a.intResult)); break;
    case resDouble: Result = QREvString(FloatToStr(a.dblResult)); break;
    case resBool: Result = QREvString(a.booResult ? QStringLiteral("True") : QStringLiteral("False")); break;
    default: break;
    }
}

void TssQREvUpperFunction::Calculate(TssQREvResult& Result)
{
    Result = ArgsAre("S") ? QREvString(ArgList.at(0).strResult.toUpper()) : QREvError();
}

void TssQREvLowerFunction::Calculate(TssQREvResult& Result)
{
    Result = ArgsAre("S") ? QREvString(ArgList.at(0).strResult.toLower()) : QREvError();
}

void TssQREvPrettyFunction::Calculate(TssQREvResult& Result)
{
    if (!ArgsAre("S")) {
        Result = QREvError();
        return;
    }
    const QString& s = ArgList.at(0).strResult;
    Result = QREvString(s.left(1).toUpper() + s.mid(1).toLower());
}

void TssQREvTimeFunction::Calculate(TssQREvResult& Result)
{
    // The Japanese locale's long time format.
    Result = ArgList.isEmpty() ? QREvString(QTime::currentTime().toString(QStringLiteral("H:mm:ss"))) : QREvError();
}

void TssQREvDateFunction::Calculate(TssQREvResult& Result)
{
    // The Japanese locale's short date format.
    Result = ArgList.isEmpty() ? QREvString(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))) : QREvError();
}

void TssQREvCopyFunction::Calculate(TssQREvResult& Result)
{
    Result = QREvError();
    if (ArgList.size() != 3 || ArgList.at(0).Kind != resString || ArgList.at(1).Kind != resInt
        || ArgList.at(2).Kind != resInt)
        return;
    // Bytes of the code page 932 text; a double-byte character cut by either
    // edge is left out rather than split.
    const int st = qMax(1, ArgList.at(1).intResult);
    Result = QREvString(AnsiToString(SafeCopyA(StringToAnsi(ArgList.at(0).strResult), st, ArgList.at(2).intResult)));
}

void TssQREvFormatNumericFunction::Calculate(TssQREvResult& Result)
{
    Result = QREvError();
    if (!ArgsAre("SN"))
        return;
    try {
        Result = QREvString(FormatFloat(ArgList.at(0).strResult, ssQRExprAsDouble(ArgList.at(1))));
    } catch (const Exception&) {
        Result = QREvError();
    }
}

// ---- aggregates ----

bool TssQREvSumFunction::AddValue(const TssQREvResult& V)
{
    if (V.Kind == resBool || V.Kind == resError)
        return false;
    if (!ResultAssigned) {
        ResultAssigned = true;
        ResAggreg = ssQRExprIsNumber(V) ? V : QREvError();
        return true;
    }
    if (ResAggreg.Kind == resError)
        return true;
    if (V.Kind == resString) {
        ResAggreg = QREvError();
        return true;
    }
    if (ResAggreg.Kind == resInt && V.Kind == resInt) {
        const qint64 s = qint64(ResAggreg.intResult) + V.intResult;
        // A total beyond 32 bits goes on as a double instead of wrapping.
        ResAggreg = (s >= INT_MIN && s <= INT_MAX) ? QREvInt(static_cast<int>(s)) : QREvDouble(static_cast<double>(s));
    } else {
        // A double among integers keeps its fraction: the total becomes a
        // double.
        ResAggreg = QREvDouble(ssQRExprAsDouble(ResAggreg) + ssQRExprAsDouble(V));
    }
    return true;
}

void TssQREvSumFunction::Aggregate()
{
    if (ArgList.size() == 1)
        AddValue(ArgList.at(0));
}

void TssQREvSumFunction::Calculate(TssQREvResult& Result)
{
    Result = (ArgList.size() == 1 && ResultAssigned) ? ResAggreg : QREvError();
}

void TssQREvSumFunction::Reset()
{
    ResAggreg = QREvError();
    ResultAssigned = false;
}

void TssQREvAverageFunction::Aggregate()
{
    if (ArgList.size() != 1 || !AddValue(ArgList.at(0)))
        return;
    ++Count;
    ResAverage = ssQRExprIsNumber(ResAggreg) ? QREvDouble(ssQRExprAsDouble(ResAggreg) / Count) : QREvError();
}

void TssQREvAverageFunction::Calculate(TssQREvResult& Result)
{
    Result = ArgList.size() == 1 ? ResAverage : QREvError();
}

void TssQREvAverageFunction::Reset()
{
    TssQREvSumFunction::Reset();
    Count = 0;
    ResAverage = QREvError();
}

void TssQREvMaxFunction::Keep(const TssQREvResult& V, int Sign)
{
    if (!ResultAssigned) {
        ResMax = V;
        ResultAssigned = true;
        return;
    }
    int c = 0;
    switch (ResMax.Kind) {
    case resInt:
    case resDouble:
        if (!ssQRExprIsNumber(V))
            return;
        c = ssQRExprCompareNumbers(ssQRExprAsDouble(V), ssQRExprAsDouble(ResMax));
        break;
    case resString:
        if (V.Kind != resString)
            return;
        c = ssQRExprCompareAnsi(V.strResult, ResMax.strResult);
        break;
    case resBool:
        if (V.Kind != resBool)
            return;
        c = int(V.booResult) - int(ResMax.booResult);
        break;
    default:
        return;
    }
    if (c * Sign > 0)
        ResMax = V;
}

void TssQREvMaxFunction::Aggregate()
{
    if (ArgList.size() == 1)
        Keep(ArgList.at(0), 1);
}

void TssQREvMaxFunction::Calculate(TssQREvResult& Result)
{
    Result = (ArgList.size() == 1 && ResultAssigned) ? ResMax : QREvError();
}

void TssQREvMaxFunction::Reset()
{
    ResMax = QREvError();
    ResultAssigned = false;
}

void TssQREvMinFunction::Aggregate()
{
    if (ArgList.size() == 1)
        Keep(ArgList.at(0), -1);
}

void TssQREvCountFunction::Aggregate() { ++FCount; }

void TssQREvCountFunction::Calculate(TssQREvResult& Result)
{
    Result = ArgList.isEmpty() ? QREvInt(FCount) : QREvError();
}

// ---- queue ----

void TssQRFiFo::Put(TssQREvElement* Value) { FList.emplace_back(Value); }

TssQREvElement* TssQRFiFo::Get()
{
    if (FPosition >= FList.size())
        return nullptr;
    return FList[FPosition++].get();
}

TssQREvElement* TssQRFiFo::GetAndFree()
{
    if (FList.empty())
        return nullptr;
    TssQREvElement* e = FList.front().release();
    FList.erase(FList.begin());
    if (FPosition > 0)
        --FPosition;
    return e;
}

// ---- library ----

void TssQRLibrary::Add(TssQREvElementClass aItem, const QString& AName, const QString& ADescription,
                       const QString& AVendor, const QString& AData)
{
    auto e = std::make_unique<TssQRLibraryEntry>();
    e->Item = std::move(aItem);
    e->Name = AName;
    e->Description = ADescription;
    e->Vendor = AVendor;
    e->Data = AData;
    EntryList.push_back(std::move(e));
}

TssQRLibraryEntry* TssQRLibrary::GetEntry(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return EntryList[static_cast<std::size_t>(Index)].get();
}

bool TssQRFunctionLibrary::HasFunction(const QString& Name) const
{
    for (const auto& e : EntryList)
        if (e->Name.compare(Name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TssQREvElement* TssQRFunctionLibrary::GetFunction(const QString& Name) const
{
    for (const auto& e : EntryList)
        if (e->Name.compare(Name, Qt::CaseInsensitive) == 0 && e->Item)
            return e->Item();
    return new TssQREvElementError;
}

const char* const QREvBuiltInVendor = "ssReport";

namespace {

void ssQRExprRegisterBuiltIns(TssQRFunctionLibrary* L)
{
    const QString v = QString::fromLatin1(QREvBuiltInVendor);
    L->Add(QREvClass<TssQREvIfFunction>(), QStringLiteral("IF"),
           QStringLiteral("IF(<Exp>, <X>, <Y>)|<Exp> が真なら <X> 偽なら <Y> を返す"), v, QStringLiteral("5BVV"));
    L->Add(QREvClass<TssQREvStrFunction>(), QStringLiteral("STR"), QStringLiteral("STR(<X>)|数値 <X> を文字列に変換"), v,
           QStringLiteral("7N"));
    L->Add(QREvClass<TssQREvUpperFunction>(), QStringLiteral("UPPER"), QStringLiteral("UPPER(<X>)|文字列を大文字化する"),
           v, QStringLiteral("7S"));
    L->Add(QREvClass<TssQREvLowerFunction>(), QStringLiteral("LOWER"), QStringLiteral("LOWER(<X>)|文字列を小文字化する"),
           v, QStringLiteral("7S"));
    L->Add(QREvClass<TssQREvPrettyFunction>(), QStringLiteral("PRETTY"),
           QStringLiteral("PRETTY(<X>)|文字列を大文字で始める"), v, QStringLiteral("7S"));
    L->Add(QREvClass<TssQREvTimeFunction>(), QStringLiteral("TIME"), QStringLiteral("TIME|現在の時間を文字列で返す"), v,
           QStringLiteral("1"));
    L->Add(QREvClass<TssQREvDateFunction>(), QStringLiteral("DATE"), QStringLiteral("DATE|現在の日付を文字列で返す"), v,
           QStringLiteral("1"));
    L->Add(QREvClass<TssQREvCopyFunction>(), QStringLiteral("COPY"),
           QStringLiteral("COPY(<X>, <St>,<Len>)|文字列 <X> の部分文字列を返す"), v, QStringLiteral("7SNN"));
    L->Add(QREvClass<TssQREvSumFunction>(), QStringLiteral("SUM"), QStringLiteral("SUM(<X>)|数値 <X> の合計を返す"), v,
           QStringLiteral("3N"));
    L->Add(QREvClass<TssQREvCountFunction>(), QStringLiteral("COUNT"), QStringLiteral("COUNT|件数を返す"), v,
           QStringLiteral("3"));
    L->Add(QREvClass<TssQREvMaxFunction>(), QStringLiteral("MAX"), QStringLiteral("MAX(<X>)|<X> の最大値を返す"), v,
           QStringLiteral("3V"));
    L->Add(QREvClass<TssQREvMinFunction>(), QStringLiteral("MIN"), QStringLiteral("MIN(<X>)|<X> の最小値を返す"), v,
           QStringLiteral("3V"));
    L->Add(QREvClass<TssQREvAverageFunction>(), QStringLiteral("AVERAGE"),
           QStringLiteral("AVERAGE(<X>)|<X> の平均値を返す"), v, QStringLiteral("3N"));
    L->Add(QREvClass<TssQREvTrue>(), QStringLiteral("TRUE"), QStringLiteral("TRUE|論理値"), v, QStringLiteral("5"));
    L->Add(QREvClass<TssQREvFalse>(), QStringLiteral("FALSE"), QStringLiteral("FALSE|論理値"), v, QStringLiteral("5"));
    L->Add(QREvClass<TssQREvIntFunction>(), QStringLiteral("INT"), QStringLiteral("INT(<X>)|<X> の整数部分を返す"), v,
           QStringLiteral("2N"));
    L->Add(QREvClass<TssQREvFracFunction>(), QStringLiteral("FRAC"), QStringLiteral("FRAC(<X>)|<X> の小数部分を返す"), v,
           QStringLiteral("2N"));
    L->Add(QREvClass<TssQREvSQRTFunction>(), QStringLiteral("SQRT"), QStringLiteral("SQRT(<X>)|<X> の平方根を返す"), v,
           QStringLiteral("2N"));
    L->Add(QREvClass<TssQREvTypeOfFunction>(), QStringLiteral("TYPEOF"),
           QStringLiteral("TYPEOF(<Exp>)|<Exp> の種類を返す"), v, QStringLiteral("6N"));
    L->Add(QREvClass<TssQREvFormatNumericFunction>(), QStringLiteral("FORMATNUMERIC"),
           QStringLiteral("FORMATNUMERIC(<F>,<N>|数値 <N> を書式 <F> で表現する"), v, QStringLiteral("7SN"));
}

} // namespace

TssQRFunctionLibrary* QRFunctionLibrary()
{
    // Made on first use and kept to the program's end, as the one library
    // filled at start-up.
    static TssQRFunctionLibrary* lib = [] {
        auto* l = new TssQRFunctionLibrary;
        ssQRExprRegisterBuiltIns(l);
        return l;
    }();
    return lib;
}

void AddQRFunction(TssQREvElementClass aItem, const QString& AName, const QString& ADescription,
                   const QString& AVendor, const QString& AData)
{
    QRFunctionLibrary()->Add(std::move(aItem), AName, ADescription, AVendor, AData);
}

// ---- parser ----
//
// The grammar: a level splits at the first operator of
// its kind that stands outside quoted strings and at the level's own depth of
// parentheses (never at the first or last character), the left part going to
// the next level down and the right part to the same level again. Rather
// than copying and rescanning the rest of the text at every step, the
// parser works on ranges of one text and finds that operator through links
// made once per text: for every position, the next operator of each kind
// at the same depth of parentheses. Nesting is counted (an operator's
// operands, a sign's or "not"'s operand, a bracket's content and a function's
// arguments are one level deeper), and a text that nests deeper than
// MaxDepth is refused, so neither the parse nor the evaluation of its queue
// can exhaust the stack.

namespace {

// Blanks and control characters.
bool ssQRExprIsBlank(QChar c) { return c.unicode() <= 32; }

bool ssQRExprIsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A blank, the word (any case) and a blank at position i of the text.
bool ssQRExprWordAt(QStringView S, qsizetype i, QLatin1StringView Word)
{
    const qsizetype w = Word.size();
    if (i + w + 1 >= S.size())
        return false;
    return S.at(i) == QLatin1Char(' ') && S.mid(i + 1, w).compare(Word, Qt::CaseInsensitive) == 0
           && S.at(i + w + 1) == QLatin1Char(' ');
}

struct ssQRExprTooDeep {
};

// The operator kinds a level looks for.
enum ssQRExprKind { ekRelational, ekAdditive, ekMultiplicative, ekComma, ekKinds };

} // namespace

// One text with its links.
class ssQRExprText {
public:
    explicit ssQRExprText(const QString& Text) : S(Text)
    {
        const qsizetype n = S.size();
        InStr.assign(std::size_t(n) + 1, false);
        Depth.assign(std::size_t(n) + 1, 0);
        bool inStr = false;
        int depth = 0;
        for (qsizetype i = 0; i < n; ++i) {
            InStr[std::size_t(i)] = inStr;
            Depth[std::size_t(i)] = depth;
            const QChar c = S.at(i);
            if (c == QLatin1Char('\''))
                inStr = !inStr;
            else if (!inStr && c == QLatin1Char('('))
                ++depth;
            else if (!inStr && c == QLatin1Char(')'))
                --depth;
        }
        InStr[std::size_t(n)] = inStr;
        Depth[std::size_t(n)] = depth;
        // Depths lie within -n..n; one slot per depth holds the nearest
        // operator of a kind to the right.
        std::vector<int> nearest(std::size_t(2 * n + 1));
        for (int k = 0; k < ekKinds; ++k) {
            Next[k].assign(std::size_t(n) + 1, -1);
            std::fill(nearest.begin(), nearest.end(), -1);
            for (qsizetype i = n - 1; i >= 0; --i) {
                const std::size_t slot = std::size_t(Depth[std::size_t(i)] + n);
                Next[k][std::size_t(i)] = nearest[slot];
                if (IsOperator(ssQRExprKind(k), i))
                    nearest[slot] = int(i);
            }
        }
    }

    const QString S;

    // The first operator of the kind after Begin at Begin's depth, outside
    // strings; -1 when there is none.
    qsizetype NextAfter(ssQRExprKind Kind, qsizetype Begin) const { return Next[Kind][std::size_t(Begin)]; }
    bool IsOperator(ssQRExprKind Kind, qsizetype i) const
    {
        if (InStr[std::size_t(i)])
            return false;
        const QChar c = S.at(i);
        switch (Kind) {
        case ekRelational: return c == QLatin1Char('<') || c == QLatin1Char('=') || c == QLatin1Char('>');
        case ekAdditive:
            return c == QLatin1Char('+') || c == QLatin1Char('-') || ssQRExprWordAt(S, i, QLatin1StringView("or"));
        case ekMultiplicative:
            return c == QLatin1Char('*') || c == QLatin1Char('/') || ssQRExprWordAt(S, i, QLatin1StringView("and"));
        case ekComma: return c == QLatin1Char(',');
        default: return false;
        }
    }
    // Whether a range may start at i: outside a string, as every range the
    // parser makes does unless a function's "(" stood inside one.
    bool OutsideString(qsizetype i) const { return !InStr[std::size_t(i)]; }

private:
    std::vector<bool> InStr;
    std::vector<int> Depth;
    std::vector<int> Next[ekKinds];
};

// The parse of one text into the evaluator's queue. Ranges are [B, E) of
// the text.
class TssQRExprParser {
public:
    TssQRExprParser(TssQREvaluator& Ev, const ssQRExprText& T) : FEv(Ev), FT(T) {}

    void Expression(qsizetype B, qsizetype E, int Depth)
    {
        Enter(Depth);
        const qsizetype pos = Find(ekRelational, B, E);
        if (pos < 0) {
            SimpleExpression(B, E, Depth);
            return;
        }
        TssQREvOperator op = opEqual;
        int len = 1;
        const QChar c = FT.S.at(pos);
        const QChar d = FT.S.at(pos + 1);
        if (c == QLatin1Char('<')) {
            op = d == QLatin1Char('>') ? opUnequal : (d == QLatin1Char('=') ? opLessOrEqual : opLess);
            len = (d == QLatin1Char('>') || d == QLatin1Char('=')) ? 2 : 1;
        } else if (c == QLatin1Char('>')) {
            op = d == QLatin1Char('=') ? opGreaterOrEqual : opGreater;
            len = d == QLatin1Char('=') ? 2 : 1;
        }
        Put(new TssQREvElementOperator(op));
        SimpleExpression(B, pos, Depth + 1);
        SimpleExpression(pos + len, E, Depth + 1);
    }

private:
    TssQREvaluator& FEv;
    const ssQRExprText& FT;

    static void Enter(int Depth)
    {
        if (Depth > TssQREvaluator::MaxDepth)
            throw ssQRExprTooDeep();
    }
    void Put(TssQREvElement* E) { FEv.FFiFo->Put(E); }
    QString Text(qsizetype B, qsizetype E) const { return FT.S.mid(B, E - B); }

    // The first operator of the kind in [B, E) at B's depth, from the
    // second character to the last but one; -1 when there is none.
    qsizetype Find(ssQRExprKind Kind, qsizetype B, qsizetype E) const
    {
        const qsizetype pos = FT.NextAfter(Kind, B);
        if (pos < 0 || pos > E - 2)
            return -1;
        // A word operator needs its closing blank inside the range; any
        // later operator lies beyond that blank, so nothing else matches.
        const QChar c = FT.S.at(pos);
        if (c == QLatin1Char(' ')) {
            const qsizetype w = (Kind == ekAdditive) ? 2 : 3;
            if (pos + w + 1 >= E)
                return -1;
        }
        return pos;
    }

    // Level "+ - or" (Kind ekAdditive) or "* / and" (ekMultiplicative):
    // the first operator splits, the left part goes one level down, the
    // right part stays at this level.
    void SimpleExpression(qsizetype B, qsizetype E, int Depth) { Level(ekAdditive, B, E, Depth); }
    void Level(ssQRExprKind Kind, qsizetype B, qsizetype E, int Depth)
    {
        Enter(Depth);
        const qsizetype pos = Find(Kind, B, E);
        if (pos < 0) {
            if (Kind == ekAdditive)
                Level(ekMultiplicative, B, E, Depth);
            else
                Factor(B, E, Depth);
            return;
        }
        const QChar c = FT.S.at(pos);
        TssQREvOperator op;
        int len = 1;
        if (Kind == ekAdditive) {
            op = c == QLatin1Char('+') ? opPlus : (c == QLatin1Char('-') ? opMinus : opOr);
            len = op == opOr ? 4 : 1;
        } else {
            op = c == QLatin1Char('*') ? opMul : (c == QLatin1Char('/') ? opDiv : opAnd);
            len = op == opAnd ? 5 : 1;
        }
        Put(new TssQREvElementOperator(op));
        if (Kind == ekAdditive)
            Level(ekMultiplicative, B, pos, Depth + 1);
        else
            Factor(B, pos, Depth + 1);
        Level(Kind, pos + len, E, Depth + 1);
    }

    void Factor(qsizetype B, qsizetype E, int Depth)
    {
        Enter(Depth);
        while (B < E && ssQRExprIsBlank(FT.S.at(B)))
            ++B;
        while (E > B && ssQRExprIsBlank(FT.S.at(E - 1)))
            --E;
        if (B == E) {
            Put(new TssQREvElementError);
            return;
        }
        const QStringView S = QStringView(FT.S).mid(B, E - B);
        const QChar c = S.at(0);
        const QChar last = S.at(S.size() - 1);
        // "not" is recognised by the first three letters alone (an operand
        // such as NOTE reads as not E), as stored layouts expect.
        if (S.size() >= 3 && S.left(3).compare(QLatin1StringView("not"), Qt::CaseInsensitive) == 0) {
            Put(new TssQREvElementNegate);
            Factor(B + 3, E, Depth + 1);
        } else if (c == QLatin1Char('\'')) {
            if (S.size() >= 2 && last == QLatin1Char('\''))
                Put(new TssQREvElementString(Text(B + 1, E - 1)));
            else
                Put(new TssQREvElementError);
        } else if (c == QLatin1Char('(')) {
            if (S.size() >= 2 && last == QLatin1Char(')'))
                Expression(B + 1, E - 1, Depth + 1);
            else
                Put(new TssQREvElementError);
        } else if (c == QLatin1Char('+')) {
            Factor(B + 1, E, Depth + 1);
        } else if (c == QLatin1Char('-')) {
            Put(new TssQREvElementNegate);
            Factor(B + 1, E, Depth + 1);
        } else if (ssQRExprIsDigit(c)) {
            Number(S);
        } else if (c.isLetter()) {
            FunctionOrField(B, E, Depth);
        } else if (c == QLatin1Char('[')) {
            if (S.size() >= 2 && last == QLatin1Char(']'))
                FEv.ParseDataField(Text(B + 1, E - 1));
            else
                Put(new TssQREvElementError);
        } else {
            Put(new TssQREvElementError);
        }
    }

    void Number(QStringView S)
    {
        qsizetype i = 0;
        while (i < S.size() && ssQRExprIsDigit(S.at(i)))
            ++i;
        if (i == S.size()) {
            // Beyond 32 bits raises the conversion error out of Prepare.
            Put(new TssQREvElementConstant(QREvInt(StrToInt(S.toString()))));
            return;
        }
        for (qsizetype k = i; k < S.size(); ++k) {
            const QChar c = S.at(k);
            if (!ssQRExprIsDigit(c) && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('.')
                && c != QLatin1Char('e') && c != QLatin1Char('E')) {
                Put(new TssQREvElementError);
                return;
            }
        }
        // The decimal point of the text is the locale's decimal separator
        // ("." here); a malformed number (1.2.3) raises its conversion error.
        Put(new TssQREvElementConstant(QREvDouble(StrToFloat(S.toString()))));
    }

    void FunctionOrField(qsizetype B, qsizetype E, int Depth)
    {
        const qsizetype p = QStringView(FT.S).mid(B, E - B).indexOf(QLatin1Char('('));
        if (p < 0)
            Function(Text(B, E), B, B, Depth);
        else if (FT.S.at(E - 1) == QLatin1Char(')'))
            Function(Text(B, B + p), B + p + 1, E - 1, Depth);
        else
            Function(QString(), B, B, Depth);
    }

    // A function with its arguments in [B, E); a name that is no function
    // is a data field when it has no arguments.
    void Function(const QString& Name, qsizetype B, qsizetype E, int Depth)
    {
        const QString name = Name.toUpper();
        TssQRFunctionLibrary* lib = QRFunctionLibrary();
        if (name.isEmpty() || !lib->HasFunction(name)) {
            if (B < E)
                Put(new TssQREvElementError);
            else
                FEv.ParseDataField(Name);
            return;
        }
        Put(lib->GetFunction(name));
        // TIME and TIME() are the same call: an empty argument text has no
        // arguments.
        if (B < E) {
            if (FT.OutsideString(B)) {
                Arguments(B, E, Depth + 1);
            } else {
                // The "(" stood inside a quoted string of the name: the
                // arguments are read as a text of their own.
                const ssQRExprText args(Text(B, E));
                TssQRExprParser(FEv, args).Arguments(0, args.S.size(), Depth + 1);
            }
        }
        Put(new TssQREvElementArgumentEnd);
    }

    // Arguments split at the commas outside strings and at the depth of
    // their start (not at the last character).
    void Arguments(qsizetype B, qsizetype E, int Depth)
    {
        Enter(Depth);
        qsizetype start = B;
        qsizetype comma = FT.IsOperator(ekComma, B) ? B : FT.NextAfter(ekComma, B);
        while (comma >= 0 && comma < E - 1) {
            Expression(start, comma, Depth);
            start = comma + 1;
            comma = FT.NextAfter(ekComma, comma);
        }
        Expression(start, E, Depth);
    }
};

TssQREvaluator::~TssQREvaluator() { UnPrepare(); }

void TssQREvaluator::Prepare(const QString& StrExpr)
{
    if (FPrepared)
        UnPrepare();
    FFiFo = std::make_unique<TssQRFiFo>();
    try {
        const ssQRExprText text(StrExpr.isEmpty() ? QStringLiteral("' '") : StrExpr);
        TssQRExprParser(*this, text).Expression(0, text.S.size(), 0);
    } catch (const ssQRExprTooDeep&) {
        // Too deep to evaluate safely: the whole expression is an error.
        FFiFo = std::make_unique<TssQRFiFo>();
        FFiFo->Put(new TssQREvElementError);
    } catch (...) {
        FFiFo.reset();
        throw;
    }
    FPrepared = true;
}

void TssQREvaluator::UnPrepare()
{
    FFiFo.reset();
    FPrepared = false;
}

TssQREvResult TssQREvaluator::Value()
{
    TssQREvResult r = QREvError();
    if (!FPrepared || !FFiFo)
        return r;
    FFiFo->Start();
    if (TssQREvElement* e = FFiFo->Get())
        e->Value(FFiFo.get(), r);
    return r;
}

TssQREvResult TssQREvaluator::Calculate(const QString& StrExpr)
{
    Prepare(StrExpr);
    const TssQREvResult r = Value();
    UnPrepare();
    return r;
}

void TssQREvaluator::Reset()
{
    if (!FFiFo)
        return;
    for (int i = 0; i < FFiFo->Count(); ++i)
        FFiFo->Items(i)->Reset();
}

bool TssQREvaluator::IsAggreg() const
{
    if (!FFiFo)
        return false;
    for (int i = 0; i < FFiFo->Count(); ++i)
        if (FFiFo->Items(i)->IsAggreg)
            return true;
    return false;
}

void TssQREvaluator::SetAggregate(bool Value)
{
    if (FFiFo)
        FFiFo->Aggreg = Value;
}

void TssQREvaluator::ParseDataField(const QString& Name)
{
    const qsizetype dot = Name.indexOf(QLatin1Char('.'));
    const QString table = dot >= 0 ? Name.left(dot).toUpper() : QString();
    const QString field = dot >= 0 ? Name.mid(dot + 1).toUpper() : Name.toUpper();
    TFDQuery* ds = nullptr;
    int index = -1;
    bool found = false;
    if (field.isEmpty()) {
        found = false;
    } else if (OnFindField) {
        found = OnFindField(table, field, ds, index) && ds && index >= 0;
    } else {
        for (TFDQuery* q : DataSets) {
            if (!q)
                continue;
            if (!table.isEmpty() && q->Name().toUpper() != table)
                continue;
            if (TField* f = q->FindField(field)) {
                ds = q;
                index = f->Index();
                found = true;
            }
            // With a table part only the first dataset of that name is
            // searched; without, the first dataset that has the field wins.
            if (found || !table.isEmpty())
                break;
        }
    }
    if (found) {
        const QString fieldName = (index < ds->FieldCount()) ? ds->Fields(index)->GetFieldName() : field;
        FFiFo->Put(new TssQREvElementDataField(ds, index, fieldName));
    } else {
        FFiFo->Put(new TssQREvElementError);
    }
}
