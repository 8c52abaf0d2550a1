#pragma once
// National holidays of Japan as data: fixed days, n-th weekdays of a month
// and the two equinox days, each for a range of years, with their names.
// The rules of the current holiday law are built in; the holiday settings
// file ("Holiday.ini", named in the registry value "HolidayINI") adds,
// ends and renames holidays, adds weekday rules and fixes equinox days.
// Whether a date is a holiday (Sundays, the listed holidays, substitute
// holidays and the national day of rest between two holidays) is asked of
// the date object (TssDate::IsHoliday, TssDate::HolidayName).
#include "platform/vcl/Classes.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

class TssDate;

enum TssHolidayKind {
    hkNormal,      // a fixed month and day
    hkWeekHoliday, // the n-th weekday of a month
    hkSyunbun,     // an equinox day
};

// One rule. MMDD (MM * 100 + DD) is the sort key: 0 for a weekday rule
// until it is resolved for a year, -39 for an equinox day fixed by the
// settings file. YoubiIndex: 1 Sunday .. 7 Saturday.
struct TssHolidayRec {
    int StartYear = 0;
    int EndYear = 0;
    int MM = 0;
    int DD = 0;
    int MMDD = 0;
    int WeekIndex = 0;
    int YoubiIndex = 0;
    TssHolidayKind HolidayKind = hkNormal;

    bool CoversYear(int Y) const { return StartYear <= Y && Y <= EndYear; }
};

// Rules held at most: the built-in rules and the settings file's; lines
// beyond are ignored.
constexpr int ssHolidayTableMax = 100;
// Weekday rules that a year's list resolves at most.
constexpr int ssWeekHolidayMax = 21;
// MMDD of an equinox day fixed by the settings file.
constexpr int ssSyunbunFixedMMDD = -39;

class TssHoliday : public TObject {
public:
    // The built-in rules, then HolidayTableSet with the file that
    // GetHolidayFileName names.
    TssHoliday();
    // The built-in rules only (ReadFile false), or as above.
    explicit TssHoliday(bool ReadFile);

    // Applies the sections HOLIDAYADD, HOLIDAYDELETE, WEEKHOLIDAYADD and
    // SYUNBUNNOTCALC of the file in this order, then rebuilds the sorted
    // list. A missing file adds nothing.
    void HolidayTableSet(const QString& FileName);

    int Count() const { return fCount; }
    // The rules in use sorted by MMDD (Index 0 .. Count - 1).
    const TssHolidayRec* items(int Index) const;
    int DefaultHolidayCount() const { return fDefaultHolidayCount; }

private:
    std::array<TssHolidayRec, ssHolidayTableMax> fTable{};
    int fCount = 0;
    int fDefaultHolidayCount = 0;
    std::vector<TssHolidayRec*> fItems;

    void SetDefaultRules();
    bool AddRule(const TssHolidayRec& Rec);
    void SortItems();
};

// The program-wide rules, created on first use (the settings file is read
// once per run).
TssHoliday* GetHoliday();
// Frees the program-wide rules and names; the next use reads the settings
// file again.
void FreeHoliday();
// Where the settings file is looked for: the registry value "HolidayINI"
// below the local machine's "\Software\VRM\Common\VendriSa" (a folder when
// it ends with a path delimiter, else the file itself), or the common data
// folder and "Holiday.ini". Empty when there is no place to look.
QString GetHolidayFileName();

// One holiday name. Without years it applies to every year (0 .. 9999).
struct TssHolidayNameEntry {
    int MMDD = 0;
    int MM = 0;
    int WeekIndex = 0;
    int YoubiIndex = 0;
    TssHolidayKind HolidayKind = hkNormal;
    int StartYear = 0;
    int EndYear = 9999;
    QString Name;
};

class TssHolidayName : public TObject {
public:
    // The built-in names, then the file's sections HOLIDAYNAME and
    // HOLIDAYNAMEEX (with the file that GetHolidayFileName names).
    TssHolidayName();
    // The built-in names, then the names of that file (none for an empty
    // name).
    explicit TssHolidayName(const QString& FileName);

    const std::vector<TssHolidayNameEntry>& Items() const { return FItems; }
    // The name of the rule in that year: of all matching entries the one
    // that comes last (a later line overrides an earlier one); empty when
    // none matches.
    QString GetHolidayName(const TssHolidayRec& HolidayRec, int Year) const;

private:
    std::vector<TssHolidayNameEntry> FItems;
    void ReadNames(const QString& FileName);
};

// The program-wide names, created on first use.
TssHolidayName* GetHolidayNameTable();

// The N-th (1..5) weekday W (1 Sunday .. 7 Saturday) of month M in year Y;
// an empty date when W or N is out of range or the day falls outside M.
TssDate NthWeekdayOfMonth(int Y, int M, int N, int W);

// The holiday list of year Y as the date object builds it: the fixed days,
// the two equinox days of the year (fixed by the settings file or
// computed), the weekday rules (at most 21) resolved for the year, sorted
// by MMDD. Entries keep their years; the holiday test skips those that do
// not cover Y.
void MakeHolidayList(const TssHoliday& Rules, int Y, std::vector<TssHolidayRec>& List);

// The computed day (of March for Month 3, of September for 9) of the
// equinox holiday in year Y; 0 for another month.
int CalcSyunbunDay(int Y, int Month);

// The key lines of a section of a settings file that the Windows program
// wrote, in file order, read as the platform's profile functions read them:
// section and key names without regard to case, keys and values trimmed,
// one pair of enclosing quotes removed from a value, ";" lines skipped; the
// first section of the name counts.
std::vector<std::pair<QString, QString>> ssReadIniSection(const QString& FileName, const QString& Section);
// One value; Default when the file, section or key is missing.
QString ssReadIniString(const QString& FileName, const QString& Section, const QString& Key, const QString& Default);
