/*
 * Builds the list of Japanese holidays for a year from a built-in rule table that a settings file
 * can extend or change, and finds the name of each day in a parallel name table. Text rules are
 * parsed into records and kept in TssHoliday, whose sorted view MakeHolidayList turns into
 * concrete month and day entries, computing the equinoxes where the file doesn't fix them.
 * TssHolidayName then matches such a record and a year to a name. GetHoliday and
 * GetHolidayNameTable keep one shared object each, created on first use and dropped together by
 * FreeHoliday.
 */
#include "util/ssHoliday.h"

#include "util/ssCommonFolder.h"
#include "util/ssDate.h"
#include "util/ssRegistry.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The rules of the holiday law, in the settings file's notation ("M/D:Y1-Y2"
// fixed days, "M,N*W:Y1-Y2" the N-th weekday W of month M, 2 = Monday).
// Days moved for one year (the 2020 and 2021 games) are fixed days of that
// year, and the weekday rule they replace skips the year. The day between
// two holidays and the substitute holidays follow from the law itself
// (TssDate), not from this list.
const char* const hdBuiltInFixed[] = {
    "1/1:1949-2999",    // 元日
    "1/15:1949-1999",   // 成人の日, then the second Monday of January
    "2/11:1967-2999",   // 建国記念の日
    "2/23:2020-2999",   // 天皇誕生日
    "4/29:1949-2999",   // 天皇誕生日, みどりの日, 昭和の日
    "5/3:1949-2999",    // 憲法記念日
    "5/4:2007-2999",    // みどりの日 (before 2007 the day between two holidays)
    "5/5:1949-2999",    // こどもの日
    "7/20:1996-2002",   // 海の日, then the third Monday of July
    "8/11:2016-2019",   // 山の日
    "8/11:2022-2999",
    "9/15:1966-2002",   // 敬老の日, then the third Monday of September
    "10/10:1966-1999",  // 体育の日, then the second Monday of October
    "11/3:1948-2999",   // 文化の日
    "11/23:1948-2999",  // 勤労感謝の日
    "12/23:1989-2018",  // 天皇誕生日
    "4/10:1959-1959",   // 皇太子明仁親王の結婚の儀
    "2/24:1989-1989",   // 昭和天皇の大喪の礼
    "11/12:1990-1990",  // 即位礼正殿の儀
    "6/9:1993-1993",    // 皇太子徳仁親王の結婚の儀
    "5/1:2019-2019",    // 天皇の即位の日
    "10/22:2019-2019",  // 即位礼正殿の儀
    "7/23:2020-2020",   // 海の日
    "7/24:2020-2020",   // スポーツの日
    "8/10:2020-2020",   // 山の日
    "7/22:2021-2021",   // 海の日
    "7/23:2021-2021",   // スポーツの日
    "8/8:2021-2021",    // 山の日
};
const char* const hdBuiltInWeek[] = {
    "1,2*2:2000-2999",  // 成人の日
    "7,3*2:2003-2019",  // 海の日
    "7,3*2:2022-2999",
    "9,3*2:2003-2999",  // 敬老の日
    "10,2*2:2000-2019", // 体育の日
    "10,2*2:2022-2999", // スポーツの日
};
// A name is found only under the same notation as its rule: "7/20" names the fixed day and "7,3*2"
// the weekday rule, so a rule that changes form needs a key for each form. Years separate names
// that share a day: 7/23 is 海の日 in 2020 and スポーツの日 in 2021.
const char* const hdBuiltInNames[] = {
    "1/1=元日",
    "1/15=成人の日",
    "1,2*2=成人の日",
    "2/11=建国記念の日",
    "2/23=天皇誕生日",
    "SYUNBUN=春分の日",
    "4/29:1949-1988=天皇誕生日",
    "4/29:1989-2006=みどりの日",
    "4/29:2007-9999=昭和の日",
    "5/3=憲法記念日",
    "5/4=みどりの日",
    "5/5=こどもの日",
    "7/20=海の日",
    "7,3*2=海の日",
    "7/23:2020-2020=海の日",
    "7/22:2021-2021=海の日",
    "8/11=山の日",
    "8/10:2020-2020=山の日",
    "8/8:2021-2021=山の日",
    "9/15=敬老の日",
    "9,3*2=敬老の日",
    "SYUBUN=秋分の日",
    "10/10=体育の日",
    "10,2*2:2000-2019=体育の日",
    "10,2*2:2020-9999=スポーツの日",
    "7/24:2020-2020=スポーツの日",
    "7/23:2021-2021=スポーツの日",
    "11/3=文化の日",
    "11/23=勤労感謝の日",
    "12/23=天皇誕生日",
    "4/10:1959-1959=皇太子明仁親王の結婚の儀",
    "2/24:1989-1989=昭和天皇の大喪の礼",
    "11/12:1990-1990=即位礼正殿の儀",
    "6/9:1993-1993=皇太子徳仁親王の結婚の儀",
    "5/1:2019-2019=天皇の即位の日",
    "10/22:2019-2019=即位礼正殿の儀",
};

// First years of the equinox holidays under the law (it took effect in
// July 1948).
constexpr int hdVernalFirstYear = 1949;
constexpr int hdAutumnalFirstYear = 1948;

// Returns a reference to the owning pointer itself, so that GetHoliday can fill it and FreeHoliday
// can empty it.
std::unique_ptr<TssHoliday>& hdGlobalHoliday()
{
    static std::unique_ptr<TssHoliday> p;
    return p;
}

std::unique_ptr<TssHolidayName>& hdGlobalNames()
{
    static std::unique_ptr<TssHolidayName> p;
    return p;
}

// Surrounding blanks are accepted; an empty or non-numeric text gives false.
bool hdToInt(QStringView s, int& v)
{
    bool ok = false;
    v = s.trimmed().toInt(&ok);
    return ok;
}

// "Y1-Y2" after a ":" (or nothing: every year).
bool hdParseYears(QStringView s, int& y1, int& y2, int defFirst, int defLast)
{
    // Without a colon the caller's default years apply. With one, both years are required, so
    // "8/11:2016" and "8/11:2016-" are rejected as whole rules rather than read as open ranges.
    const qsizetype colon = s.indexOf(u':');
    if (colon < 0) {
        y1 = defFirst;
        y2 = defLast;
        return true;
    }
    const QStringView years = s.mid(colon + 1);
    const qsizetype dash = years.indexOf(u'-');
    if (dash < 0)
        return false;
    return hdToInt(years.left(dash), y1) && hdToInt(years.mid(dash + 1), y2);
}

QStringView hdBeforeYears(QStringView s)
{
    const qsizetype colon = s.indexOf(u':');
    return colon < 0 ? s : s.left(colon);
}

// "M/D[:Y1-Y2]"
bool hdParseFixed(QStringView s, int& m, int& d, int& y1, int& y2, int defFirst, int defLast)
{
    const QStringView md = hdBeforeYears(s);
    const qsizetype slash = md.indexOf(u'/');
    if (slash < 0 || !hdToInt(md.left(slash), m) || !hdToInt(md.mid(slash + 1), d))
        return false;
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    return hdParseYears(s, y1, y2, defFirst, defLast);
}

// "M,N*W[:Y1-Y2]"
bool hdParseWeek(QStringView s, int& m, int& n, int& w, int& y1, int& y2, int defFirst, int defLast)
{
    const QStringView mnw = hdBeforeYears(s);
    const qsizetype comma = mnw.indexOf(u',');
    const qsizetype star = mnw.indexOf(u'*');
    // A missing star is -1 and therefore also below comma, so this one test covers both a missing
    // star and a wrong order. "10,2*2:2000-2019" gives month 10, second week, weekday 2 (Monday).
    if (comma < 0 || star < comma)
        return false;
    if (!hdToInt(mnw.left(comma), m) || !hdToInt(mnw.mid(comma + 1, star - comma - 1), n) || !hdToInt(mnw.mid(star + 1), w))
        return false;
    if (m < 1 || m > 12 || n < 1 || n > 5 || w < 1 || w > 7)
        return false;
    return hdParseYears(s, y1, y2, defFirst, defLast);
}

bool hdFixedRule(QStringView s, TssHolidayRec& r)
{
    // Callers reuse one record for many lines, so it is reset first; otherwise fields of the
    // previous rule would stay and upset the comparison in hdSameRule.
    r = TssHolidayRec();
    if (!hdParseFixed(s, r.MM, r.DD, r.StartYear, r.EndYear, 0, 9999))
        return false;
    // Month and day in one number sort in calendar order and compare in one step: 11/23 becomes
    // 1123.
    r.MMDD = r.MM * 100 + r.DD;
    r.HolidayKind = hkNormal;
    return true;
}

bool hdWeekRule(QStringView s, TssHolidayRec& r)
{
    r = TssHolidayRec();
    if (!hdParseWeek(s, r.MM, r.WeekIndex, r.YoubiIndex, r.StartYear, r.EndYear, 0, 9999))
        return false;
    r.HolidayKind = hkWeekHoliday;
    return true;
}

// A name key: "M/D", "M,N*W", "SYUNBUN" or "SYUBUN", each with optional
// years.
bool hdNameEntry(QStringView key, const QString& name, TssHolidayNameEntry& e)
{
    e = TssHolidayNameEntry();
    e.Name = name;
    // Upper-casing makes the equinox keys independent of case. They are tested before the other
    // two notations because they hold no month or day to parse.
    const QString head = hdBeforeYears(key).trimmed().toString().toUpper();
    if (head == QLatin1String("SYUNBUN") || head == QLatin1String("SYUBUN")) {
        // Both equinoxes share one kind, and only the month, 3 or 9, tells them apart.
        // GetHolidayName relies on this.
        e.HolidayKind = hkSyunbun;
        e.MM = head == QLatin1String("SYUNBUN") ? 3 : 9;
        return hdParseYears(key, e.StartYear, e.EndYear, 0, 9999);
    }
    if (head.contains(QLatin1Char('*'))) {
        e.HolidayKind = hkWeekHoliday;
        return hdParseWeek(key, e.MM, e.WeekIndex, e.YoubiIndex, e.StartYear, e.EndYear, 0, 9999);
    }
    int d = 0;
    e.HolidayKind = hkNormal;
    if (!hdParseFixed(key, e.MM, d, e.StartYear, e.EndYear, 0, 9999))
        return false;
    e.MMDD = e.MM * 100 + d;
    return true;
}

// The years count too, so 8/11:2016-2019 and 8/11:2022-2999 are two rules and both stay in the
// table.
bool hdSameRule(const TssHolidayRec& a, const TssHolidayRec& b)
{
    return a.HolidayKind == b.HolidayKind && a.MM == b.MM && a.DD == b.DD && a.MMDD == b.MMDD && a.WeekIndex == b.WeekIndex
        && a.YoubiIndex == b.YoubiIndex && a.StartYear == b.StartYear && a.EndYear == b.EndYear;
}

// A leading "!" on the key switches a line of the settings file off.
bool hdIgnoredKey(const QString& key)
{
    return key.startsWith(QLatin1Char('!'));
}

QString hdStripQuotes(const QString& v)
{
    // With fewer than two characters a lone quote would be taken as both the opening and the
    // closing one.
    if (v.size() >= 2) {
        const QChar f = v.front();
        if ((f == QLatin1Char('"') || f == QLatin1Char('\'')) && v.back() == f)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

} // namespace

// --- settings file reading -----------------------------------------------

std::vector<std::pair<QString, QString>> ssReadIniSection(const QString& FileName, const QString& Section)
{
    // Pairs keep the order of the file, and repeated keys are all kept, since callers apply them
    // line by line. An unreadable file and a missing section both give an empty list.
    std::vector<std::pair<QString, QString>> result;
    if (FileName.isEmpty())
        return result;
    bool ok = false;
    const QStringList lines = ssReadSettingsLines(FileName, &ok);
    if (!ok)
        return result;
    const QString wanted = Section.trimmed();
    bool inSection = false;
    bool seen = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // A "[" line without a closing bracket is no header and goes on to the key and value
            // test below.
            const int close = line.indexOf(QLatin1Char(']'));
            if (close > 0) {
                if (inSection)
                    break; // only the first section of the name counts
                inSection = !seen && line.mid(1, close - 1).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
                seen = seen || inSection;
                continue;
            }
        }
        if (!inSection || line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // Only the first "=" separates, so a value may contain further ones. Lines without "=" or
        // with nothing before it are skipped.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        result.emplace_back(line.left(eq).trimmed(), hdStripQuotes(line.mid(eq + 1).trimmed()));
    }
    return result;
}

QString ssReadIniString(const QString& FileName, const QString& Section, const QString& Key, const QString& Default)
{
    // The first matching key wins. A key that is present with an empty value returns that empty
    // text, not Default. The file is read again on each call.
    for (const auto& kv : ssReadIniSection(FileName, Section))
        if (kv.first.compare(Key.trimmed(), Qt::CaseInsensitive) == 0)
            return kv.second;
    return Default;
}

// --- rules ---------------------------------------------------------------

TssHoliday::TssHoliday() : TssHoliday(true) {}

TssHoliday::TssHoliday(bool ReadFile)
{
    // The built-in rules must be in the table before the file is read, because HOLIDAYDELETE
    // changes rules that are already there. Both branches end in SortItems, without which items()
    // would not show the rules.
    SetDefaultRules();
    if (ReadFile)
        HolidayTableSet(GetHolidayFileName());
    else
        SortItems();
}

void TssHoliday::SetDefaultRules()
{
    fCount = 0;
    TssHolidayRec r;
    for (const char* s : hdBuiltInFixed)
        if (hdFixedRule(QString::fromUtf8(s), r))
            AddRule(r);
    for (const char* s : hdBuiltInWeek)
        if (hdWeekRule(QString::fromUtf8(s), r))
            AddRule(r);
    // Marks where the built-in rules end in fTable; rules from the settings file come after this
    // position.
    fDefaultHolidayCount = fCount;
}

bool TssHoliday::AddRule(const TssHolidayRec& Rec)
{
    if (fCount >= ssHolidayTableMax)
        return false;
    // A settings file that repeats a rule the program knows already does
    // not use up the table.
    for (int i = 0; i < fCount; ++i)
        if (hdSameRule(fTable[std::size_t(i)], Rec))
            return true;
    fTable[std::size_t(fCount++)] = Rec;
    return true;
}

// fItems holds pointers into fTable, not copies. Changing a rule's years in place shows through at
// once, but an added rule or a changed MMDD needs a new call.
void TssHoliday::SortItems()
{
    fItems.clear();
    for (int i = 0; i < fCount; ++i)
        fItems.push_back(&fTable[std::size_t(i)]);
    std::stable_sort(fItems.begin(), fItems.end(), [](const TssHolidayRec* a, const TssHolidayRec* b) { return a->MMDD < b->MMDD; });
}

// Index counts in the sorted view, not in table order; outside it the answer is null.
const TssHolidayRec* TssHoliday::items(int Index) const
{
    if (Index < 0 || Index >= int(fItems.size()))
        return nullptr;
    return fItems[std::size_t(Index)];
}

// In the sections read here the rule is the value, and the key matters only for its "!" mark; the
// name sections do it the other way round, with the rule as the key. A missing file leaves the
// built-in rules as they are, still sorted at the end.
void TssHoliday::HolidayTableSet(const QString& FileName)
{
    if (!FileName.isEmpty() && QFileInfo(FileName).isFile()) {
        TssHolidayRec r;
        for (const auto& kv : ssReadIniSection(FileName, QStringLiteral("HOLIDAYADD")))
            if (!hdIgnoredKey(kv.first) && hdFixedRule(kv.second, r))
                AddRule(r);
        // Runs after HOLIDAYADD, so it can also reach days added there. The rule is not taken out
        // of the table: the first fixed rule with the same month and day gets the years of this
        // entry in place of its own.
        for (const auto& kv : ssReadIniSection(FileName, QStringLiteral("HOLIDAYDELETE"))) {
            if (hdIgnoredKey(kv.first) || !hdFixedRule(kv.second, r))
                continue;
            for (int i = 0; i < fCount; ++i) {
                TssHolidayRec& t = fTable[std::size_t(i)];
                if (t.HolidayKind == hkNormal && t.MM == r.MM && t.DD == r.DD) {
                    t.StartYear = r.StartYear;
                    t.EndYear = r.EndYear;
                    break;
                }
            }
        }
        for (const auto& kv : ssReadIniSection(FileName, QStringLiteral("WEEKHOLIDAYADD")))
            if (!hdIgnoredKey(kv.first) && hdWeekRule(kv.second, r))
                AddRule(r);
        for (const auto& kv : ssReadIniSection(FileName, QStringLiteral("SYUNBUNNOTCALC"))) {
            if (hdIgnoredKey(kv.first) || !hdFixedRule(kv.second, r) || (r.MM != 3 && r.MM != 9))
                continue;
            // Parsed as a fixed day, then retagged: DD keeps the real day while MMDD takes a
            // marker value. MakeHolidayList picks the record by kind, month and year and works out
            // the true MMDD again.
            r.HolidayKind = hkSyunbun;
            r.MMDD = ssSyunbunFixedMMDD;
            AddRule(r);
        }
    }
    SortItems();
}

// The settings file is read at the first call only; later changes to it show after FreeHoliday.
// The object stays owned here, so callers must not delete the pointer or use it after FreeHoliday.
TssHoliday* GetHoliday()
{
    auto& p = hdGlobalHoliday();
    if (!p)
        p = std::make_unique<TssHoliday>();
    return p.get();
}

void FreeHoliday()
{
    hdGlobalHoliday().reset();
    hdGlobalNames().reset();
}

QString GetHolidayFileName()
{
    const QString name = QStringLiteral("Holiday.ini");
    QString value;
    try {
        TssRegistry reg(SS_KEY_READONLY);
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (reg.OpenKey(QStringLiteral("\\Software\\VRM\\Common\\VendriSa"), false))
            value = reg.ReadString(QStringLiteral("HolidayINI"));
    } catch (const std::exception&) {
        // A value of another type counts as no value.
        value.clear();
    }
    // The registry value goes before the common data folder. Ending in a separator it names a
    // folder and gets the file name appended, so "D:\cfg\" gives "D:\cfg\Holiday.ini"; otherwise
    // it is taken as the full file path.
    if (!value.isEmpty()) {
        if (value.endsWith(QLatin1Char('\\')) || value.endsWith(QLatin1Char('/')))
            return value + name;
        return value;
    }
    QString dataFolder;
    try {
        dataFolder = GetCommonFolderObject()->GetDataFolder();
    } catch (const std::exception&) {
        dataFolder.clear();
    }
    // An empty result means that no place is known; the readers of rules and names then keep to
    // their built-in tables.
    if (dataFolder.isEmpty())
        return QString();
    return dataFolder + QLatin1Char('/') + name;
}

// --- names ---------------------------------------------------------------

TssHolidayName::TssHolidayName() : TssHolidayName(GetHolidayFileName()) {}

TssHolidayName::TssHolidayName(const QString& FileName)
{
    TssHolidayNameEntry e;
    for (const char* s : hdBuiltInNames) {
        const QString line = QString::fromUtf8(s);
        const int eq = line.indexOf(QLatin1Char('='));
        if (hdNameEntry(QStringView(line).left(eq), line.mid(eq + 1), e))
            FItems.push_back(e);
    }
    // File names are appended after the built-in ones, and because GetHolidayName takes the last
    // match they override them.
    ReadNames(FileName);
}

void TssHolidayName::ReadNames(const QString& FileName)
{
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile())
        return;
    TssHolidayNameEntry e;
    for (const char* section : {"HOLIDAYNAME", "HOLIDAYNAMEEX"})
        for (const auto& kv : ssReadIniSection(FileName, QLatin1String(section)))
            if (!hdIgnoredKey(kv.first) && hdNameEntry(kv.first, kv.second, e))
                FItems.push_back(e);
}

// Year is tested against the years of the name, not those of the rule. For 4/29 the year 2006
// gives みどりの日 and 2007 昭和の日. Without a match the result is empty.
QString TssHolidayName::GetHolidayName(const TssHolidayRec& HolidayRec, int Year) const
{
    QString result;
    for (const TssHolidayNameEntry& e : FItems) {
        if (e.HolidayKind != HolidayRec.HolidayKind || Year < e.StartYear || Year > e.EndYear)
            continue;
        bool match = false;
        switch (HolidayRec.HolidayKind) {
        case hkNormal:
            match = e.MMDD == HolidayRec.MMDD;
            break;
        case hkWeekHoliday:
            // Compares the rule, not the resolved date, so it works for a raw rule and for a
            // record from MakeHolidayList, which keeps WeekIndex and YoubiIndex.
            match = e.MM == HolidayRec.MM && e.WeekIndex == HolidayRec.WeekIndex && e.YoubiIndex == HolidayRec.YoubiIndex;
            break;
        case hkSyunbun:
            match = e.MM == HolidayRec.MM;
            break;
        }
        // There is no break on purpose of order: a later entry replaces an earlier one.
        if (match)
            result = e.Name;
    }
    return result;
}

TssHolidayName* GetHolidayNameTable()
{
    auto& p = hdGlobalNames();
    if (!p)
        p = std::make_unique<TssHolidayName>();
    return p.get();
}

// --- helpers -------------------------------------------------------------

TssDate NthWeekdayOfMonth(int Y, int M, int N, int W)
{
    TssDate result;
    if (W < 1 || W > 7 || N < 1 || N > 5 || M < 1 || M > 12 || Y < 1 || Y > 9999)
        return result;
    QDate d(Y, M, 1);
    // Qt counts Monday as 1 and Sunday as 7; "% 7 + 1" turns this into Sunday 1 to Saturday 7. For
    // the third Monday of September 2024, the 1st is a Sunday (1), one step reaches the 2nd, and
    // 14 more days give the 16th.
    for (int step = 0; step < 6 && d.dayOfWeek() % 7 + 1 != W; ++step)
        d = d.addDays(1);
    d = d.addDays(qint64(N - 1) * 7);
    // A fifth weekday that the month doesn't have runs into the next month and gives an empty
    // date: the fifth Monday of February 2023 would be 6 March.
    if (d.month() != M)
        return result;
    result.SetSeireki(d.year(), d.month(), d.day());
    return result;
}

int CalcSyunbunDay(int Y, int Month)
{
    // The usual approximation of the equinox days; the constants change
    // before 1980 (the law's own tables: 1979 had 21 March and 24 September).
    long double base;
    if (Month == 3)
        base = Y < 1980 ? 20.8357L : 20.8431L;
    else if (Month == 9)
        base = Y < 1980 ? 23.2588L : 23.2488L;
    else
        return 0;
    // Division cuts toward zero, so before 1980 the base 1983 is needed to round the leap-day
    // count down: 1979 gives -4 / 4 = -1, where base 1980 would give 0. March 1979 is then
    // trunc(20.59) + 1 = 21, and March 2024 is trunc(31.4996) - 11 = 20.
    const int leapBase = Y < 1980 ? 1983 : 1980;
    const long long day = static_cast<long long>(std::trunc(base + 0.242194L * (long double)(Y - 1980)));
    return int(day - (Y - leapBase) / 4); // integer division cuts toward zero
}

// Fixed and weekday rules enter the list whatever their years, with StartYear and EndYear kept, so
// whoever reads the list must still test the year. For 2024 it also holds 7/20:1996-2002.
void MakeHolidayList(const TssHoliday& Rules, int Y, std::vector<TssHolidayRec>& List)
{
    List.clear();
    // 1. The fixed days.
    for (int i = 0; i < Rules.Count(); ++i) {
        const TssHolidayRec* r = Rules.items(i);
        if (r->HolidayKind == hkNormal && r->DD != 0)
            List.push_back(*r);
    }
    // 2. The equinox days: fixed by the settings file for the year, else
    // computed.
    for (int month : {3, 9}) {
        TssHolidayRec e;
        bool fixed = false;
        for (int i = 0; i < Rules.Count(); ++i) {
            const TssHolidayRec* r = Rules.items(i);
            // The first equinox rule that covers the year wins, and nothing is computed for that
            // month.
            if (r->HolidayKind == hkSyunbun && r->MM == month && r->CoversYear(Y)) {
                e = *r;
                fixed = true;
                break;
            }
        }
        if (!fixed) {
            e.MM = month;
            e.DD = CalcSyunbunDay(Y, month);
            const int first = month == 3 ? hdVernalFirstYear : hdAutumnalFirstYear;
            // A computed day holds for this year alone. Before the law's first year it gets the
            // empty range 0 to -1, so the entry is present but covers no year: 1948 has an
            // autumnal holiday but no vernal one.
            e.StartYear = Y >= first ? Y : 0;
            e.EndYear = Y >= first ? Y : -1;
        }
        e.HolidayKind = hkSyunbun;
        // Needed for both sources: a rule from the file still carries the marker MMDD, which would
        // sort it to the wrong place.
        e.MMDD = e.MM * 100 + e.DD;
        List.push_back(e);
    }
    // 3. The weekday rules resolved for the year.
    int weekRules = 0;
    for (int i = 0; i < Rules.Count() && weekRules < ssWeekHolidayMax; ++i) {
        const TssHolidayRec* r = Rules.items(i);
        if (r->HolidayKind != hkWeekHoliday)
            continue;
        // Counted before the date is resolved, so a rule that has no day in this year also uses up
        // part of the limit.
        ++weekRules;
        const TssDate d = NthWeekdayOfMonth(Y, r->MM, r->WeekIndex, r->YoubiIndex);
        if (d.GetIsEmpty())
            continue;
        // Works on a copy, because the shared rule must stay free of any one year's date; the
        // copy's MMDD puts it in calendar order below.
        TssHolidayRec w = *r;
        w.MM = d.GetMM();
        w.DD = d.GetDD();
        w.MMDD = w.MM * 100 + w.DD;
        List.push_back(w);
    }
    // 4. Sorted by month and day.
    std::stable_sort(List.begin(), List.end(), [](const TssHolidayRec& a, const TssHolidayRec& b) { return a.MMDD < b.MMDD; });
}
