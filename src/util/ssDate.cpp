#include "util/ssDate.h"

#include "util/ssStrUtils.h"

#include <QDate>
#include <algorithm>
#include <cstdlib>

namespace {

const char16_t* const sdYoubiNames[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
const QString sdFurikae = QStringLiteral("振替休日");
const QString sdKokuminNoKyujitsu = QStringLiteral("国民の休日");
const QString sdGannen = QStringLiteral("\"元\"");
const QString sdMatsu = QStringLiteral("\"末\"");

// Dates of the holiday law: substitute holidays from 12 April 1973 (the
// next day only, when it is no holiday itself); from 2007 the first day
// after the Sunday holiday that is no holiday. The day between two
// holidays is a holiday from 27 December 1985.
const QDate sdFurikaeStart(1973, 4, 12);
const QDate sdFurikaeNewRule(2007, 1, 1);
const QDate sdKokuminStart(1985, 12, 27);

bool sdIsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

QString sdBlankPad2(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char(' '));
}

QString sdQuoted(const QString& s)
{
    QString t = s;
    t.remove(QLatin1Char('"'));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The listed holiday of that date (searching the year's list from its end,
// as the holiday walk does), or null.
bool sdTableHoliday(const QDate& d, TssHolidayRec* hit)
{
    if (!d.isValid())
        return false;
    std::vector<TssHolidayRec> list;
    MakeHolidayList(*GetHoliday(), d.year(), list);
    const int mmdd = d.month() * 100 + d.day();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->MMDD == mmdd && it->CoversYear(d.year())) {
            if (hit)
                *hit = *it;
            return true;
        }
    }
    return false;
}

// A substitute holiday: the first day after a holiday that falls on a
// Sunday that is no holiday itself (before 2007: the day after only).
bool sdIsFurikae(const QDate& d)
{
    if (sdTableHoliday(d, nullptr))
        return false;
    QDate h = d.addDays(-1);
    for (int steps = 0; steps < 7 && sdTableHoliday(h, nullptr); ++steps, h = h.addDays(-1)) {
        if (h.dayOfWeek() != 7)
            continue;
        if (h >= sdFurikaeNewRule)
            return true;
        if (steps == 0 && h >= sdFurikaeStart)
            return true;
    }
    return false;
}

// The national day of rest: a day that is no holiday between two holidays.
bool sdIsKokumin(const QDate& d)
{
    return d >= sdKokuminStart && !sdTableHoliday(d, nullptr) && sdTableHoliday(d.addDays(-1), nullptr)
        && sdTableHoliday(d.addDays(1), nullptr);
}

TssDate sdPlain(const TssDate& d)
{
    TssDate r;
    r.SetSeireki(d.GetYYYY(), d.GetMM(), d.GetDD());
    return r;
}

bool sdHasY(const TssDate& d) { return d.GetYYYY() >= 1; }
bool sdHasM(const TssDate& d) { return d.GetMM() >= 1; }
bool sdHasD(const TssDate& d) { return d.GetDD() >= 1; }

// Years, months and days from S to E (S not after E, both valid).
TssYMD sdDiffYMD(const TssDate& S, const TssDate& E, bool AddStartDD)
{
    TssYMD r;
    TssDate B = sdPlain(E);
    auto adjust = [&]() {
        if (!B.GetIsGoodYMD())
            B.SetGetumatu();
        else if (AddStartDD) {
            if (B.GetDD() == 1)
                B.SetGetumatu();
            else
                B.AddD(-1);
        }
    };
    B.SetDD(S.GetDD());
    adjust();
    if (B.Compare(E) > 0) {
        B.AddM(-1);
        B.SetDD(S.GetDD());
        adjust();
    }
    // Days.
    const bool zeroDays = AddStartDD ? B.Compare(E) == 0 : (B.GetIsMatubi() && E.GetIsMatubi());
    if (!zeroDays) {
        if (E.GetDD() < B.GetDD() || B.GetIsMatubi()) {
            const int pm = E.GetMM() == 1 ? 12 : E.GetMM() - 1;
            const int py = E.GetMM() == 1 ? E.GetYYYY() - 1 : E.GetYYYY();
            r.D = E.GetDD() + DaysInMonthOf(py, pm) - B.GetDD();
        } else {
            r.D = E.GetDD() - B.GetDD();
        }
    }
    // Months.
    r.M = (AddStartDD && S.GetDD() == 1 && B.GetIsMatubi()) ? 1 : 0;
    int by = B.GetYYYY();
    if (B.GetMM() < S.GetMM()) {
        r.M += B.GetMM() + 12 - S.GetMM();
        --by;
    } else {
        r.M += B.GetMM() - S.GetMM();
    }
    // Years.
    r.Y = by - S.GetYYYY();
    if (AddStartDD && r.M == 12) {
        ++r.Y;
        r.M = 0;
    }
    return r;
}

} // namespace

// --- construction --------------------------------------------------------

TssDate::TssDate() = default;

TssDate::~TssDate() = default;

TssDate TssDate::CreateFromDate(const TssDate& Date)
{
    TssDate r;
    r.Assign(Date);
    return r;
}

TssDate TssDate::CreateFromDateTime(TDateTime DateTime)
{
    TssDate r;
    r.SetDateTime(DateTime);
    return r;
}

TssDate TssDate::CreateFromWareki(int NengoIndex, int YY, int MM, int DD)
{
    TssDate r;
    r.SetWareki(NengoIndex, YY, MM, DD);
    return r;
}

TssDate TssDate::CreateFromSeireki(int YYYY, int MM, int DD)
{
    TssDate r;
    r.SetSeireki(YYYY, MM, DD);
    return r;
}

TssDate TssDate::CreateFromSeirekiINT(int SeirekiINT)
{
    TssDate r;
    r.SetSeirekiINT(SeirekiINT);
    return r;
}

TssDate TssDate::CreateToday()
{
    TssDate r;
    r.SetNowDate();
    return r;
}

// --- writers -------------------------------------------------------------

void TssDate::SetDateTime(TDateTime Value)
{
    const QDate d = ssDateTimeToQDate(Value);
    if (!d.isValid()) {
        FYYYY = FMM = FDD = 0;
        return;
    }
    FYYYY = d.year();
    FMM = d.month();
    FDD = d.day();
}

void TssDate::SetNengoIndex(int Value)
{
    if (Value < 1 || Value > GetEraCount()) {
        FYYYY = 0;
        return;
    }
    const QDate start = ssDateTimeToQDate(GetEraStartDate(Value));
    const int startYear = start.isValid() ? start.year() : 0;
    if (FYYYY > 99) {
        int n = 0, eraYear = 0;
        QString name;
        YearToEra(FYYYY, n, eraYear, name);
        if (n != Value)
            FYYYY = startYear + std::max(eraYear, 1) - 1;
    } else if (FYYYY >= 1) {
        FYYYY = startYear + FYYYY - 1;
    } else {
        FYYYY = startYear;
    }
}

void TssDate::SetYYYY(int Value)
{
    FYYYY = Value;
}

void TssDate::SetYY(int Value)
{
    if (FYYYY > 1866) {
        int n = 0, eraYear = 0;
        QString name;
        YearToEra(FYYYY, n, eraYear, name);
        FYYYY += Value - eraYear;
        if (FMM == 2 && FDD == 29 && !sdIsLeap(FYYYY))
            FDD = 28;
    } else {
        FYYYY = Value;
    }
}

void TssDate::SetMM(int Value)
{
    FMM = Value;
}

void TssDate::SetDD(int Value)
{
    FDD = Value;
}

void TssDate::SetSeirekiINT(int Value)
{
    if (Value < 0)
        Value = 0;
    FYYYY = Value / 10000;
    FMM = Value % 10000 / 100;
    FDD = Value % 100;
}

// --- readers -------------------------------------------------------------

TDateTime TssDate::GetDateTime() const
{
    if (!IsValidYMD(FYYYY, FMM, FDD))
        return 0;
    return ssQDateToDateTime(QDate(FYYYY, FMM, FDD));
}

int TssDate::GetSeirekiINT() const
{
    if (FYYYY >= 10000 || FMM >= 100 || FDD >= 100)
        return 0;
    return FYYYY * 10000 + FMM * 100 + FDD;
}

int TssDate::GetYYYY() const
{
    return FYYYY;
}

int TssDate::GetYY() const
{
    int n = 0, yy = 0;
    CalcWareki(n, yy);
    return yy;
}

int TssDate::GetMM() const
{
    return FMM;
}

int TssDate::GetDD() const
{
    return FDD;
}

int TssDate::GetNengoIndex() const
{
    int n = 0, yy = 0;
    CalcWareki(n, yy);
    return n;
}

QString TssDate::GetNengoString() const
{
    return GetEraLongName(GetNengoIndex());
}

QString TssDate::GetNengoG() const
{
    return GetEraInitial(GetNengoIndex());
}

QString TssDate::GetNengoGG() const
{
    return GetEraShortName(GetNengoIndex());
}

QString TssDate::GetYoubi() const
{
    const int i = GetYoubiIndex();
    return i >= 1 ? QString::fromUtf16(sdYoubiNames[i - 1]) : QString();
}

int TssDate::GetYoubiIndex() const
{
    if (!IsValidYMD(FYYYY, FMM, FDD))
        return 0;
    return QDate(FYYYY, FMM, FDD).dayOfWeek() % 7 + 1;
}

int TssDate::GetWeekIndex() const
{
    return IsValidYMD(FYYYY, FMM, FDD) ? (FDD + 6) / 7 : 0;
}

bool TssDate::GetIsGoodYMD() const
{
    return GetDateTime() != 0 || (FYYYY == 1899 && FMM == 12 && FDD == 30);
}

bool TssDate::GetIsGoodYM() const
{
    return FYYYY > 1866 && FMM >= 1 && FMM <= 12;
}

bool TssDate::GetIsGoodMD() const
{
    return FMM >= 1 && FMM <= 12 && FDD >= 1 && FDD <= DaysOfMonth(FYYYY, FMM);
}

bool TssDate::GetIsHoliday() const
{
    return HolidayTest(true, true, true);
}

bool TssDate::GetIsMatubi() const
{
    return FDD != 0 && FDD == DaysOfMonth(FYYYY, FMM);
}

bool TssDate::GetIsLeapYear() const
{
    return FYYYY != 0 && sdIsLeap(FYYYY);
}

bool TssDate::GetIsEmpty() const
{
    return FYYYY < 1 && FMM < 1 && FDD < 1;
}

QString TssDate::GetHolidayName() const
{
    QDate d;
    if (!EffectiveDate(d))
        return QString();
    HolidayList(d.year());
    const int mmdd = d.month() * 100 + d.day();
    for (auto it = FHolidayList.rbegin(); it != FHolidayList.rend(); ++it)
        if (it->MMDD == mmdd && it->CoversYear(d.year()))
            return GetHolidayNameTable()->GetHolidayName(*it, d.year());
    if (sdIsFurikae(d))
        return sdFurikae;
    // Before 2007 a Sunday between two holidays stayed a plain Sunday.
    if (sdIsKokumin(d) && (d.dayOfWeek() != 7 || d >= sdFurikaeNewRule))
        return sdKokuminNoKyujitsu;
    return QString();
}

// --- private operations --------------------------------------------------

int TssDate::DaysOfMonth(int Y, int M) const
{
    if (M < 1)
        return 0;
    return DaysInMonthOf(Y <= 0 ? 1998 : Y, M);
}

void TssDate::MoveMonth(int Delta, int& Y, int& M) const
{
    M += Delta;
    if (M >= 13) {
        M -= 12;
        if (Y > 0)
            ++Y;
    } else if (M <= 0) {
        M += 12;
        if (Y > 0)
            --Y;
    }
}

void TssDate::ClampDay()
{
    // A month outside 1..12 has no days, so a day given with it drops to 0
    // (a year step on a date without a month leaves no day behind).
    const int last = DaysOfMonth(FYYYY, FMM);
    if (FDD != 0 && FDD > last)
        FDD = last;
}

void TssDate::CalcWareki(int& NengoIndex, int& YY) const
{
    NengoIndex = YY = 0;
    if (FYYYY <= 1866)
        return;
    if (GetIsGoodYMD()) {
        int m = 0, d = 0;
        DateTimeToEraDate(GetDateTime(), NengoIndex, YY, m, d);
        return;
    }
    QString name;
    YearToEra(FYYYY, NengoIndex, YY, name);
    if (GetIsGoodYM() && YY == 1 && NengoIndex >= 1) {
        const QDate start = ssDateTimeToQDate(GetEraStartDate(NengoIndex));
        if (start.isValid() && FMM < start.month()) {
            int n = 0, yy = 0;
            YearToEra(FYYYY - 1, n, yy, name);
            if (n >= 1) {
                NengoIndex = n;
                YY = yy + 1;
            }
        }
    }
}

bool TssDate::EffectiveDate(QDate& D) const
{
    const int y = FYYYY == 0 ? QDate::currentDate().year() : FYYYY;
    if (!IsValidYMD(y, FMM, FDD))
        return false;
    D = QDate(y, FMM, FDD);
    return true;
}

bool TssDate::HolidayTest(bool Sundays, bool Table, bool Substitutes) const
{
    QDate d;
    if (!EffectiveDate(d))
        return false;
    if (Sundays && d.dayOfWeek() == 7)
        return true;
    if (!Table && !Substitutes)
        return false;
    HolidayList(d.year());
    const int mmdd = d.month() * 100 + d.day();
    for (auto it = FHolidayList.rbegin(); it != FHolidayList.rend(); ++it)
        if (it->MMDD == mmdd && it->CoversYear(d.year()))
            return true;
    return Substitutes && (sdIsFurikae(d) || sdIsKokumin(d));
}

void TssDate::HolidayList(int Y) const
{
    FreeHolidayList();
    MakeHolidayList(*GetHoliday(), Y, FHolidayList);
    int syunbun = 0;
    for (const TssHolidayRec& r : FHolidayList) {
        if (r.HolidayKind == hkSyunbun && syunbun < 2)
            SyunbunTbl[std::size_t(syunbun++)] = r;
        else if (r.HolidayKind == hkWeekHoliday && iWeekHolidayTblCount + 1 < ssWeekHolidayMax)
            WeekHolidayTbl[std::size_t(++iWeekHolidayTblCount)] = r;
    }
}

void TssDate::FreeHolidayList() const
{
    FHolidayList.clear();
    SyunbunTbl = {};
    WeekHolidayTbl = {};
    iWeekHolidayTblCount = -1;
}

QString TssDate::FormatIncomplete(const QString& Pattern) const
{
    int n = 0, yy = 0;
    CalcWareki(n, yy);
    const QString wide(QChar(0x3000));
    const bool era = n >= 1;
    const bool matubi = FMM >= 1 && FDD >= 1 && FDD == DaysOfMonth(FYYYY, FMM);
    auto plain = [](int v) { return QString::number(v); };
    auto dd = [&]() { return FDD < 1 ? QStringLiteral("  ") : ZeroPadNumber(FDD, 2); };
    auto zd = [&]() { return FDD < 1 ? QStringLiteral("  ") : sdBlankPad2(FDD); };
    auto d1 = [&]() { return FDD < 1 ? QStringLiteral(" ") : plain(FDD); };
    const std::pair<const char*, QString> tokens[] = {
        {"GGG", era ? sdQuoted(GetEraLongName(n)) : wide + wide},
        {"GG", era ? sdQuoted(GetEraShortName(n)) : wide},
        {"G", era ? sdQuoted(GetEraInitial(n)) : QStringLiteral(" ")},
        {"FSTEE", yy == 1 ? sdGannen : yy < 1 ? QStringLiteral("  ") : ZeroPadNumber(yy, 2)},
        {"FSTZE", yy == 1 ? sdGannen : yy < 1 ? QStringLiteral("  ") : sdBlankPad2(yy)},
        {"FSTE", yy == 1 ? sdGannen : yy < 1 ? QStringLiteral(" ") : plain(yy)},
        {"EE", yy < 1 ? QStringLiteral("  ") : ZeroPadNumber(yy, 2)},
        {"ZE", yy < 1 ? QStringLiteral("  ") : sdBlankPad2(yy)},
        {"E", yy < 1 ? QStringLiteral(" ") : plain(yy)},
        {"YYYY", FYYYY < 1 ? QStringLiteral("    ") : ZeroPadNumber(FYYYY, 4)},
        {"YY", FYYYY < 1 ? QStringLiteral("  ") : ZeroPadNumber(FYYYY % 100, 2)},
        {"MM", FMM < 1 ? QStringLiteral("  ") : ZeroPadNumber(FMM, 2)},
        {"ZM", FMM < 1 ? QStringLiteral("  ") : sdBlankPad2(FMM)},
        {"M", FMM < 1 ? QStringLiteral(" ") : plain(FMM)},
        {"LSTDD", matubi ? sdMatsu : dd()},
        {"LSTZD", matubi ? sdMatsu : zd()},
        {"LSTD", matubi ? sdMatsu : d1()},
        {"DD", dd()},
        {"ZD", zd()},
        {"D", d1()},
    };
    QString p = Pattern;
    for (const auto& t : tokens) {
        const QString token = QLatin1String(t.first);
        int pos;
        while ((pos = PosOutsideQuotes(token, p)) > 0) {
            p.remove(pos - 1, token.size());
            p.insert(pos - 1, t.second);
        }
    }
    // Quoted sections lose their quotes; an unclosed quote keeps the rest.
    QString out;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int j = p.indexOf(c, i + 1);
            if (j < 0) {
                out += p.mid(i + 1);
                break;
            }
            out += p.mid(i + 1, j - i - 1);
            i = j;
            continue;
        }
        out += c;
    }
    return out;
}

// --- operations ----------------------------------------------------------

int TssDate::Compare(const TssDate& Date) const
{
    if (GetYYYY() != Date.GetYYYY())
        return GetYYYY() - Date.GetYYYY();
    if (GetMM() != Date.GetMM())
        return GetMM() - Date.GetMM();
    return GetDD() - Date.GetDD();
}

TssYMD TssDate::DiffDate(const TssDate& StartDate, TssDiffFormat DiffFormat, bool AddStartDD) const
{
    TssYMD r;
    const bool negate = Compare(StartDate) < 0;
    TssDate S = sdPlain(negate ? *this : StartDate);
    TssDate E = sdPlain(negate ? StartDate : *this);
    const bool sameY = sdHasY(S) == sdHasY(E);
    const bool sameM = sdHasM(S) == sdHasM(E);
    const bool sameD = sdHasD(S) == sdHasD(E);

    switch (DiffFormat) {
    case dfYMD:
        if (!S.GetIsGoodYMD() || !E.GetIsGoodYMD())
            return r;
        r = sdDiffYMD(S, E, AddStartDD);
        break;
    case dfMD: {
        if (!S.GetIsGoodMD() || !E.GetIsGoodMD() || !sameY)
            return r;
        if (!sdHasY(S)) {
            S.SetYYYY(1998);
            E.SetYYYY(1998);
        }
        if (!S.GetIsGoodYMD() || !E.GetIsGoodYMD())
            return r;
        const TssYMD t = sdDiffYMD(S, E, AddStartDD);
        r.M = t.Y * 12 + t.M;
        r.D = t.D;
        break;
    }
    case dfD:
        if (!sdHasD(S) || !sdHasD(E) || !sameM || !sameY)
            return r;
        if (sdHasY(S)) {
            if (!S.GetIsGoodYMD() || !E.GetIsGoodYMD())
                return r;
            r.D = int(E.GetDateTime() - S.GetDateTime());
        } else if (sdHasM(S)) {
            // Without a year: the months and days of the month-and-day
            // difference, each whole month by its length from the start's
            // month on (in 1998, a common year).
            S.SetYYYY(1998);
            E.SetYYYY(1998);
            if (!S.GetIsGoodYMD() || !E.GetIsGoodYMD())
                return r;
            const TssYMD t = sdDiffYMD(S, E, false);
            r.D = t.D;
            for (int i = 0, months = t.Y * 12 + t.M; i < months; ++i) {
                const int m = S.GetMM() - 1 + i;
                r.D += DaysInMonthOf(1998 + m / 12, m % 12 + 1);
            }
        } else {
            r.D = std::abs(E.GetDD() - S.GetDD());
        }
        if (AddStartDD)
            ++r.D;
        break;
    case dfYplus:
    case dfYminus: {
        if (!sdHasY(S) || !sdHasY(E) || !sameM || !sameD)
            return r;
        if (!sdHasM(S)) {
            S.SetMM(1);
            E.SetMM(1);
        }
        if (!sdHasD(S)) {
            S.SetDD(1);
            E.SetDD(1);
        }
        if (!S.GetIsGoodYMD() || !E.GetIsGoodYMD())
            return r;
        const TssYMD t = sdDiffYMD(S, E, AddStartDD);
        r.Y = t.Y;
        if (DiffFormat == dfYplus && (t.M > 0 || t.D > 0))
            ++r.Y;
        break;
    }
    case dfMplus:
    case dfMminus: {
        if (!sdHasM(S) || !sdHasM(E) || !sameY || !sameD)
            return r;
        if (!sdHasY(S)) {
            S.SetYYYY(1998);
            E.SetYYYY(1998);
        }
        if (!sdHasD(S)) {
            S.SetDD(1);
            E.SetDD(1);
        }
        if (!S.GetIsGoodYMD() || !E.GetIsGoodYMD())
            return r;
        const TssYMD t = sdDiffYMD(S, E, AddStartDD);
        r.M = t.Y * 12 + t.M;
        if (DiffFormat == dfMplus && t.D > 0)
            ++r.M;
        break;
    }
    case dfYMplus:
    case dfYMminus: {
        if (!S.GetIsGoodYM() || !E.GetIsGoodYM() || !sameD)
            return r;
        if (!sdHasD(S)) {
            S.SetDD(1);
            E.SetDD(1);
        }
        if (!S.GetIsGoodYMD() || !E.GetIsGoodYMD())
            return r;
        const TssYMD t = sdDiffYMD(S, E, AddStartDD);
        r.Y = t.Y;
        r.M = t.M;
        if (DiffFormat == dfYMplus && t.D > 0)
            MoveMonth(1, r.Y, r.M); // 11 months become 12, not a year
        break;
    }
    }
    if (negate) {
        r.Y = -r.Y;
        r.M = -r.M;
        r.D = -r.D;
    }
    return r;
}

void TssDate::AddY(int addY, bool AddStartDD)
{
    if (addY == 0)
        return;
    FYYYY += addY;
    if (AddStartDD && GetIsGoodYMD())
        AddD(addY > 0 ? -1 : 1);
    ClampDay();
}

void TssDate::AddM(int addM, bool AddStartDD)
{
    if (addM == 0)
        return;
    if (FYYYY > 0)
        FYYYY += addM / 12;
    int y = FYYYY, m = FMM;
    MoveMonth(addM % 12, y, m);
    FYYYY = y;
    FMM = m;
    if (AddStartDD && GetIsGoodMD())
        AddD(addM > 0 ? -1 : 1);
    ClampDay();
}

void TssDate::AddD(int addD, bool AddStartDD)
{
    if (FMM < 1) {
        // No month: the day alone moves, held to 0..31.
        FDD += addD + (AddStartDD ? (addD >= 0 ? -1 : 1) : 0);
        FDD = std::clamp(FDD, 0, 31);
        return;
    }
    if (addD == 0)
        return;
    int y = FYYYY, m = FMM;
    if (addD < 0) {
        long long n = std::llabs((long long)addD + (AddStartDD ? 1 : 0));
        while (n >= FDD) {
            n -= FDD;
            MoveMonth(-1, y, m);
            FDD = DaysOfMonth(y, m);
        }
        if (n > 0)
            FDD -= int(n);
    } else {
        long long n = (long long)addD - (AddStartDD ? 1 : 0);
        long long left = DaysOfMonth(y, m) - FDD;
        while (left < n) {
            MoveMonth(1, y, m);
            FDD = 1;
            n -= left + 1;
            left = DaysOfMonth(y, m) - 1;
        }
        FDD += int(n);
    }
    FYYYY = y;
    FMM = m;
}

void TssDate::Assign(const TssDate& Source)
{
    SetYYYY(Source.GetYYYY());
    SetMM(Source.GetMM());
    SetDD(Source.GetDD());
}

QString TssDate::DateString(const QString& Format) const
{
    if (GetIsGoodYMD())
        return FormatWareki(Format, GetDateTime());
    return FormatIncomplete(Format);
}

void TssDate::SetGetumatu()
{
    SetDD(DaysOfMonth(FYYYY, FMM));
}

void TssDate::SetNowDate()
{
    SetDateTime(SysDate());
}

void TssDate::SetWareki(int NengoIndex, int YY, int MM, int DD)
{
    SetNengoIndex(NengoIndex);
    SetYY(YY);
    SetMM(MM);
    SetDD(DD);
}

void TssDate::SetSeireki(int YYYY, int MM, int DD)
{
    SetYYYY(YYYY);
    SetMM(MM);
    SetDD(DD);
}

void TssDate::Clear()
{
    FYYYY = FMM = FDD = 0;
}

// --- TssPropDate ---------------------------------------------------------

TssPropDate::TssPropDate() : FDate(std::make_unique<TssDate>()) {}

TssPropDate::~TssPropDate() = default;

// --- helpers -------------------------------------------------------------

bool IsValidYMD(int Y, int M, int D)
{
    return Y >= 1 && Y <= 9999 && M >= 1 && M <= 12 && D >= 1 && D <= DaysInMonthOf(Y, M);
}

int WholeYearsBetween(int FromYmd, int ToYmd)
{
    const TssDate from = TssDate::CreateFromSeirekiINT(FromYmd);
    const TssDate to = TssDate::CreateFromSeirekiINT(ToYmd);
    if (!from.GetIsGoodYMD() || !to.GetIsGoodYMD())
        return 0;
    return to.DiffDate(from, dfYMD).Y;
}

TssDate DayOfMonthNear(const TssDate& Date, int Day, int Mode)
{
    if (!Date.GetIsGoodYMD() || Day < 1 || Day > 31 || Mode < 0 || Mode > 2)
        return TssDate();
    auto candidate = [Day](int y, int m) {
        return TssDate::CreateFromSeireki(y, m, std::min(Day, DaysInMonthOf(y, m)));
    };
    const int y = Date.GetYYYY(), m = Date.GetMM();
    const TssDate own = candidate(y, m);
    const TssDate before = m == 1 ? candidate(y - 1, 12) : candidate(y, m - 1);
    const TssDate after = m == 12 ? candidate(y + 1, 1) : candidate(y, m + 1);
    // On or before: the previous month whenever Date's day is below Day,
    // also when the own month's candidate, held to its month end, is Date.
    if (Mode == 0)
        return Date.GetDD() >= Day ? own : before;
    const int c = own.Compare(Date);
    if (c == 0)
        return own;
    switch (Mode) {
    case 1:
        return c > 0 ? own : after;
    default: {
        const TssDate& other = c > 0 ? before : after;
        const int dOwn = std::abs(own.DiffDate(Date, dfD).D);
        const int dOther = std::abs(other.DiffDate(Date, dfD).D);
        if (dOwn != dOther)
            return dOwn < dOther ? own : other;
        return own.Compare(other) > 0 ? own : other;
    }
    }
}

TssDate WeekdayNear(const TssDate& Date, int Weekday, int Mode)
{
    if (!Date.GetIsGoodYMD() || Weekday < 1 || Weekday > 7 || Mode < 0 || Mode > 2)
        return TssDate();
    int d = Weekday - Date.GetYoubiIndex();
    switch (Mode) {
    case 0:
        if (d > 0)
            d -= 7;
        break;
    case 1:
        if (d < 0)
            d += 7;
        break;
    default:
        if (d < -3)
            d += 7;
        else if (d > 3)
            d -= 7;
        break;
    }
    TssDate r = TssDate::CreateFromSeireki(Date.GetYYYY(), Date.GetMM(), Date.GetDD());
    r.AddD(d);
    return r;
}
