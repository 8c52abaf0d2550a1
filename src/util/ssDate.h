#pragma once
// TssDate: the system's date value. Year, month and day are held apart
// (0 = not given), so incomplete dates (a month and day without a year, a
// year and month without a day, an empty date) can be stored, compared,
// stepped and printed. It converts to and from TDateTime, the yyyymmdd
// number of the database and era dates; knows weekdays, month ends, leap
// years and holidays; steps by the month-end rules (31 January plus one
// month is the end of February) and computes differences by the program's
// counting rules (AddStartDD: the start day counts).
//
// The date entry control derives from it and overrides the writers,
// readers and Assign, which are therefore virtual.
#include "platform/vcl/Classes.h"
#include "util/ssHoliday.h"
#include "util/ssWareki.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

// A difference in years, months and days.
struct TssYMD {
    int Y = 0;
    int M = 0;
    int D = 0;
};

enum TssDiffFormat {
    dfYMD,     // years, months and days between two full dates
    dfMD,      // months (years counted as 12) and days
    dfD,       // days
    dfYMplus,  // years and months, a begun month counting whole
    dfYMminus, // years and whole months
    dfYplus,   // years, a begun year counting whole
    dfYminus,  // whole years
    dfMplus,   // months, a begun month counting whole
    dfMminus,  // whole months
};

class TssDate : public TObject {
public:
    // An empty date.
    TssDate();
    ~TssDate() override;
    TssDate(const TssDate&) = default;
    TssDate& operator=(const TssDate&) = default;

    static TssDate CreateFromDate(const TssDate& Date);
    static TssDate CreateFromDateTime(TDateTime DateTime);
    static TssDate CreateFromWareki(int NengoIndex, int YY, int MM, int DD);
    static TssDate CreateFromSeireki(int YYYY, int MM, int DD);
    static TssDate CreateFromSeirekiINT(int SeirekiINT);
    // The PC's date.
    static TssDate CreateToday();

    // --- writers ---
    // A value that cannot be decoded clears the date.
    virtual void SetDateTime(TDateTime Value);
    // Era number (1-based): keeps the era year (a Western year is moved
    // into the era; a year 1..99 is taken as the era year; no year gives
    // the era's first year). An era outside the table clears the year.
    virtual void SetNengoIndex(int Value);
    virtual void SetYYYY(int Value);
    // Era year: shifts the Western year (29 February becomes the 28th in a
    // common year); without a Western year it is stored as the year.
    virtual void SetYY(int Value);
    virtual void SetMM(int Value);
    virtual void SetDD(int Value);
    // yyyymmdd, stored without validation (a negative value counts as 0).
    virtual void SetSeirekiINT(int Value);

    // --- readers ---
    // 0 unless the date is a valid full date (years 1..9999).
    virtual TDateTime GetDateTime() const;
    // yyyymmdd with zeros for missing parts; 0 for parts too large.
    virtual int GetSeirekiINT() const;
    virtual int GetYYYY() const;
    // The era year (0 without an era).
    virtual int GetYY() const;
    virtual int GetMM() const;
    virtual int GetDD() const;
    virtual int GetNengoIndex() const;
    virtual QString GetNengoString() const;
    virtual QString GetNengoG() const;
    virtual QString GetNengoGG() const;
    virtual QString GetYoubi() const;
    virtual int GetYoubiIndex() const;
    virtual int GetWeekIndex() const;
    virtual bool GetIsGoodYMD() const;
    virtual bool GetIsGoodYM() const;
    virtual bool GetIsGoodMD() const;
    virtual bool GetIsHoliday() const;
    virtual bool GetIsMatubi() const;
    virtual bool GetIsLeapYear() const;
    virtual bool GetIsEmpty() const;
    virtual QString GetHolidayName() const;

    // --- properties ---
    TDateTime DateTime() const { return GetDateTime(); }
    int YYYY() const { return GetYYYY(); }
    int NengoIndex() const { return GetNengoIndex(); }
    int YY() const { return GetYY(); }
    int MM() const { return GetMM(); }
    int DD() const { return GetDD(); }
    int SeirekiINT() const { return GetSeirekiINT(); }
    QString NengoString() const { return GetNengoString(); }
    QString NengoG() const { return GetNengoG(); }
    QString NengoGG() const { return GetNengoGG(); }
    QString Youbi() const { return GetYoubi(); }
    int YoubiIndex() const { return GetYoubiIndex(); }
    int WeekIndex() const { return GetWeekIndex(); }
    bool IsGoodYMD() const { return GetIsGoodYMD(); }
    bool IsGoodYM() const { return GetIsGoodYM(); }
    bool IsGoodMD() const { return GetIsGoodMD(); }
    bool IsHoliday() const { return GetIsHoliday(); }
    bool IsMatubi() const { return GetIsMatubi(); }
    bool IsLeapYear() const { return GetIsLeapYear(); }
    bool IsEmpty() const { return GetIsEmpty(); }
    QString HolidayName() const { return GetHolidayName(); }

    // --- operations ---
    // Difference of the years, else of the months, else of the days
    // (negative: this date is earlier); missing parts count as 0.
    virtual int Compare(const TssDate& Date) const;
    // From the earlier of the two dates to the later; negated when this
    // date is earlier than StartDate. 0, 0, 0 when the two dates do not
    // suit the format.
    virtual TssYMD DiffDate(const TssDate& StartDate, TssDiffFormat DiffFormat, bool AddStartDD = false) const;
    virtual void AddY(int addY, bool AddStartDD = false);
    virtual void AddM(int addM, bool AddStartDD = false);
    virtual void AddD(int addD, bool AddStartDD = false);
    virtual void Assign(const TssDate& Source);
    // FormatWareki for a valid full date; otherwise the era, year, month
    // and day tokens with blanks for what is missing.
    virtual QString DateString(const QString& Format) const;
    // The last day of the month.
    virtual void SetGetumatu();
    virtual void SetNowDate();
    virtual void SetWareki(int NengoIndex, int YY, int MM, int DD);
    virtual void SetSeireki(int YYYY, int MM, int DD);
    virtual void Clear();

protected:
    // Days of the month; a year of 0 or less counts as 1998 (a common
    // year); 0 for a month outside 1..12.
    virtual int DaysOfMonth(int Y, int M) const;
    virtual void MoveMonth(int Delta, int& Y, int& M) const;
    virtual void ClampDay();
    virtual void CalcWareki(int& NengoIndex, int& YY) const;
    // Sundays; the listed holidays; the days the law adds (substitute
    // holidays and the day between two holidays).
    virtual bool HolidayTest(bool Sundays, bool Table, bool Substitutes) const;
    virtual void HolidayList(int Y) const;
    virtual void FreeHolidayList() const;
    virtual QString FormatIncomplete(const QString& Pattern) const;

    int FYYYY = 0;
    int FMM = 0;
    int FDD = 0;

    // Scratch space of the holiday test: the year's equinox days, its
    // resolved weekday holidays and its whole list.
    mutable std::array<TssHolidayRec, 2> SyunbunTbl{};
    mutable std::array<TssHolidayRec, ssWeekHolidayMax> WeekHolidayTbl{};
    mutable int iWeekHolidayTblCount = -1;
    mutable std::vector<TssHolidayRec> FHolidayList;

private:
    bool EffectiveDate(QDate& D) const;
};

// A date as a published property: the date object it owns.
class TssPropDate : public TObject {
public:
    TssPropDate();
    ~TssPropDate() override;
    TssPropDate(const TssPropDate&) = delete;
    TssPropDate& operator=(const TssPropDate&) = delete;

    int YYYY() const { return FDate->GetYYYY(); }
    void SetYYYY(int Value) { FDate->SetYYYY(Value); }
    int MM() const { return FDate->GetMM(); }
    void SetMM(int Value) { FDate->SetMM(Value); }
    int DD() const { return FDate->GetDD(); }
    void SetDD(int Value) { FDate->SetDD(Value); }
    TssDate* AsDate() const { return FDate.get(); }

private:
    std::unique_ptr<TssDate> FDate;
};

// The nearest date whose day of the month is Day (a day the month lacks
// is its last day): Mode 0 on or before Date, 1 on or after, 2 the nearer
// of the two around Date (the later on equal distance). An empty date for
// an invalid Date, Day outside 1..31 or another mode.
TssDate DayOfMonthNear(const TssDate& Date, int Day, int Mode);
// The nearest date of the weekday (1 Sunday .. 7 Saturday): Mode 0 the same
// or previous, 1 the same or next, 2 the nearest. An empty date for invalid
// input.
TssDate WeekdayNear(const TssDate& Date, int Weekday, int Mode);
// Year 1..9999, month 1..12, day 1..days of the month.
bool IsValidYMD(int Y, int M, int D);
// Whole years from one valid yyyymmdd date to another by the calendar
// difference of the dates (someone born on 29 February has completed a year
// on 28 February of a common year); counted back (0 or less) when To is the
// earlier date, 0 when either date is not valid.
int WholeYearsBetween(int FromYmd, int ToYmd);
