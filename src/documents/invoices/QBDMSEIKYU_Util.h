#pragma once
// Small helpers shared by the files of the invoice engine: queries on the
// company connection with named values, column reads that treat a missing
// column as empty, and fixed-field texts.
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/Currency.h"
#include "shell/QBTextUtils.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace seikyu {

// A query on the company connection with the statement set and the values
// bound by name.
inline std::unique_ptr<TFDQuery> NewQuery(const QString& Sql, const QVariantMap& Values = {})
{
    auto Q = std::make_unique<TFDQuery>(nullptr);
    Q->ConnectionName = DMConnectionName();
    Q->SQL->SetText(Sql);
    for (auto it = Values.begin(); it != Values.end(); ++it)
        Q->ParamByName(it.key())->SetValue(it.value());
    return Q;
}
inline std::unique_ptr<TFDQuery> OpenQuery(const QString& Sql, const QVariantMap& Values = {})
{
    auto Q = NewQuery(Sql, Values);
    Q->Open();
    return Q;
}

inline int ColInt(TFDQuery* Q, const char* Name)
{
    TField* F = Q->FindField(QString::fromLatin1(Name));
    return F ? F->GetAsInteger() : 0;
}
inline QString ColStr(TFDQuery* Q, const char* Name)
{
    TField* F = Q->FindField(QString::fromLatin1(Name));
    return F ? F->GetAsString() : QString();
}
inline Currency ColGak(TFDQuery* Q, const char* Name)
{
    TField* F = Q->FindField(QString::fromLatin1(Name));
    return F ? F->GetAsCurrency() : Currency();
}

template <std::size_t N>
inline void SetT(char16_t (&Field)[N], const QString& Text)
{
    StrToFixed(Field, int(N) - 1, Text);
}
template <std::size_t N>
inline QString T(const char16_t (&Field)[N])
{
    return FixedToStr(Field);
}

// yyyymmdd arithmetic; 0 for a value that is no date.
inline QDate ToDate(int Ymd) { return QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100); }
inline int ToYmd(const QDate& D) { return D.isValid() ? D.year() * 10000 + D.month() * 100 + D.day() : 0; }
inline int AddDaysYmd(int Ymd, int Days)
{
    const QDate D = ToDate(Ymd);
    return D.isValid() ? ToYmd(D.addDays(Days)) : 0;
}

inline QVariant GakValue(Currency C) { return QVariant(C.ToDouble()); }

} // namespace seikyu
