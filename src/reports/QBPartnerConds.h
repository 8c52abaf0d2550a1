#pragma once
// The conditions the partner lists by due date (the schedules, collection
// management) remember in a section of QBKANYO.INI, under the same keys:
// the staff switch, the four code bounds, the order and the two zero
// filters. Missing or unreadable values take the defaults, an order out of
// range the code order, a code bound below -1 the open bound.
#include "shell/QBSystemIni.h"

#include <QLatin1String>
#include <QString>
#include <algorithm>

namespace QBPartnerConds {

inline int ReadNumber(const QString& Section, const char* Key, int Default)
{
    bool ok = false;
    const int v = ReadCompanyIni(Section, QLatin1String(Key)).trimmed().toInt(&ok);
    return ok ? v : Default;
}

inline void WriteNumber(const QString& Section, const char* Key, int Value)
{
    WriteCompanyIni(Section, QLatin1String(Key), QString::number(Value));
}

// TSort: the record's order enumeration, LastSort its last value.
template <class TRec, class TSort>
void ReadPartnerConds(const QString& Section, TRec& Rec, TSort LastSort)
{
    auto code = [&Section](const char* Key) { return std::max(-1, ReadNumber(Section, Key, -1)); };
    Rec.TantoEnabled = ReadNumber(Section, "TantoEnabled", 1) != 0;
    Rec.StartTantoCd = code("StartTantoCd");
    Rec.EndTantoCd = code("EndTantoCd");
    Rec.StartCstmCd = code("StartCstmCd");
    Rec.EndCstmCd = code("EndCstmCd");
    const int sort = ReadNumber(Section, "SortMode", 0);
    Rec.SortMode = sort >= 0 && sort <= static_cast<int>(LastSort) ? static_cast<TSort>(sort) : TSort{};
    Rec.AscendSort = ReadNumber(Section, "AscendSort", 1) != 0;
    Rec.KakekinZeroVisible = ReadNumber(Section, "KakekinZeroVisible", 1) != 0;
    Rec.TairyuZeroVisible = ReadNumber(Section, "TairyuZeroVisible", 1) != 0;
}

template <class TRec>
void WritePartnerConds(const QString& Section, const TRec& Rec)
{
    WriteNumber(Section, "TantoEnabled", Rec.TantoEnabled ? 1 : 0);
    WriteNumber(Section, "StartTantoCd", Rec.StartTantoCd);
    WriteNumber(Section, "EndTantoCd", Rec.EndTantoCd);
    WriteNumber(Section, "StartCstmCd", Rec.StartCstmCd);
    WriteNumber(Section, "EndCstmCd", Rec.EndCstmCd);
    WriteNumber(Section, "SortMode", static_cast<int>(Rec.SortMode));
    WriteNumber(Section, "AscendSort", Rec.AscendSort ? 1 : 0);
    WriteNumber(Section, "KakekinZeroVisible", Rec.KakekinZeroVisible ? 1 : 0);
    WriteNumber(Section, "TairyuZeroVisible", Rec.TairyuZeroVisible ? 1 : 0);
}

} // namespace QBPartnerConds
