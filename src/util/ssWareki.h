#pragma once
// The Japanese calendar: the era table (明治, 大正, 昭和, 平成, 令和 and any
// era an update adds through the era file "ctrlDate2.VRM"), conversions
// between a date and an era date, and FormatWareki, the date formatting of
// every screen and report, which adds era, era-year, month-end and
// blank-padded tokens to the platform's date-format patterns.
//
// Dates are TDateTime values: days since 1899-12-30, the time of day as the
// fraction (for days before 1899-12-30 the fraction counts away from zero,
// as the runtime had it).
#include "platform/vcl/Classes.h"

#include <QString>
#include <array>
#include <memory>

class QDate;
class QDateTime;

using TDateTime = double;

// Day number (days since 0001-01-01 plus one) and milliseconds of the day.
struct TTimeStamp {
    int Time = 0;
    int Date = 0;
};

// One era. The names are short texts of the system code page: Initial and
// ShortName at most 4 bytes, LongName at most 16.
struct TEra {
    QString Initial;   // H
    QString ShortName; // 平
    QString LongName;  // 平成
    TDateTime start = 0; // the era's first day
};

constexpr int ssEraMax = 10;
using TssEraInfoArray = std::array<TEra, ssEraMax>;

// Up to ten eras in ascending order of their first day.
class TssEraTable : public TObject {
public:
    // Copies the program-wide table when it exists; otherwise the built-in
    // eras, then the era file when one is found.
    TssEraTable();

    int Count() const { return fCount; }
    const TssEraInfoArray& Table() const { return fInfos; }

    // Reads an era file into the table (the step the constructor takes with
    // the file FindEraFile names). A file that cannot be read changes
    // nothing.
    void ReadEraFile(const QString& FileName);
    // The same on lines already read.
    void ReadEraLines(const QStringList& Lines);

private:
    int fCount = 0;
    TssEraInfoArray fInfos;
    void SetBuiltInEras();
};

// The program-wide table, created on first use.
TssEraTable* GetEraTable();
// Frees the program-wide table; the next use builds it anew (and reads the
// era file again).
void FreeEraTable();
// The era file: "ctrlDate2.VRM" in the program's folder, else in the common
// data folder; empty when neither exists.
QString FindEraFile();

int GetEraCount();
void CopyEraInfos(TssEraInfoArray& Dest);
// Era n counts from 1; outside 1..count the names are empty and the start 0.
QString GetEraLongName(int n);
QString GetEraShortName(int n);
QString GetEraInitial(int n);
// The long names in table order; the caller owns the list.
std::unique_ptr<TStringList> GetEraNameList();
TDateTime GetEraStartDate(int n);

// Days of the month by the Gregorian rule; 0 for a month outside 1..12.
int DaysInMonthOf(int Year, int Month);

// Era date to date. Strict: the era ends the day before the next one
// begins; loose: the whole calendar year in which the next era began still
// counts (昭和64年2月1日 is 1989-02-01). On failure Date is 0.
bool EraDateToDateTime(int n, int EraYear, int Month, int Day, TDateTime& Date, bool Strict);
bool WarekiToDateLoose(int n, int EraYear, int Month, int Day, TDateTime& Date);
bool IsValidEraDate(int n, int EraYear, int Month, int Day);
// The limits the date entry puts on an era year and month beyond the loose
// reading's: the era year at most the one in which the next era began; in
// the era's first year no month before the one it began in, and from the
// year the next era began no month after the one it began in (that month's
// later days still count). Answers the parts that break them, eraLimitYear
// and eraLimitMonth, each tested alone (the entry checks its year and its
// month apart); 0 when both hold or n is not an era of the table.
enum : int { eraLimitYear = 1, eraLimitMonth = 2 };
int BrokenEraLimits(int n, int EraYear, int Month);
// Date to era date; false (all outputs 0) before the first era.
bool DateTimeToEraDate(TDateTime x, int& n, int& EraYear, int& Month, int& Day);
// The era of a Western year: a year in which an era began belongs to that
// era. Answers the era year; 0 (era 0, empty name) before the first era.
int YearToEra(int Year, int& n, int& EraYear, QString& LongName);

// The position (1-based) of Token in the pattern upper-cased (ASCII),
// skipping text in single or double quotes; 0 when absent.
int PosOutsideQuotes(const QString& Token, const QString& Pattern);

// Date formatting with the era tokens:
//   GGG 平成  GG 平  G H
//   FSTEE / FSTZE / FSTE  the era year, 元 for the first year
//   EE / ZE / E           the era year zero-padded / blank-padded / plain
//   LSTDD / LSTZD / LSTD  末 on the last day of the month, else the day
//   ZM / ZD               month / day padded with a blank
// and everything ssFormatDateTime knows.
QString FormatWareki(const QString& Pattern, TDateTime x);

// The platform's date formatting (the runtime's pattern language with the
// Japanese locale's names): y yy yyyy, m mm mmm mmmm (minutes after h),
// d dd ddd dddd ddddd dddddd, h hh, n nn, s ss, z zzz, t tt, c, am/pm, a/p,
// ampm, g gg (era), e ee (era year), "/" and ":", quoted literals in '' or
// ""; any other character as it stands. Letters match in either case.
QString ssFormatDateTime(const QString& Format, TDateTime x);

// The PC's clock.
TDateTime SysDate();
TDateTime SysTime();
TDateTime SysNow();

TTimeStamp DateTimeToTimeStampEx(TDateTime Value);
// A time stamp of day number 0 converts as day 1 less one day.
TDateTime TimeStampToDateTimeEx(const TTimeStamp& Value);

// Conversions between TDateTime and Qt's types. A value outside the years
// 1..9999 (or not a number) gives an invalid QDate / QDateTime.
QDate ssDateTimeToQDate(TDateTime Value);
QDateTime ssDateTimeToQDateTime(TDateTime Value);
TDateTime ssQDateToDateTime(const QDate& Value);
TDateTime ssQDateTimeToDateTime(const QDateTime& Value);
// Splits a value into its date and milliseconds of the day (rounded to the
// millisecond, as the runtime's decoding does); false for a value outside
// the years 1..9999.
bool ssDecodeDateTime(TDateTime Value, QDate& Date, int& MSecOfDay);

// The lines of a text file that the Windows program wrote: code page 932
// unless the file begins with a UTF-8 or UTF-16 byte-order mark; lines end
// at CR LF, LF or CR. Ok (when given) tells whether the file was read.
QStringList ssReadSettingsLines(const QString& FileName, bool* Ok = nullptr);
