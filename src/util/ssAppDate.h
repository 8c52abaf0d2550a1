#pragma once
// The application's date helpers: classless functions on TDateTime values
// that every business unit calls (slip dates, due dates, closing dates,
// reports, the backup reminder). They wrap the date object so that callers
// get its month-end, era and holiday rules without handling objects, and
// they decide what "today" is: in the server editions the database
// server's clock, so that every workstation of a company works with one
// date; otherwise the PC's clock.
#include "util/TDM_001.h"
#include "util/ssWareki.h"

#include <QString>
#include <QVariant>

class TFDQuery;

// The data module that asks the company database for the server's clock.
// The internal-control data module creates the program-wide instance at
// start-up, assigns it to DMDate and frees it with itself; GetToday and
// GetNow make one of their own when there is none.
class TDMDate : public TDM_001 {
public:
    explicit TDMDate(TComponent* AOwner = nullptr);
    ~TDMDate() override;

    // The server's date and time. The query is closed again afterwards,
    // also when reading fails; a failing query passes the database error
    // through.
    TDateTime GetSvDateTime();

    TFDQuery* qryGetSVDate = nullptr;
};

// The program-wide instance (null until one is made; cleared when it is
// freed).
extern TDMDate* DMDate;

// True in the server edition: the company connection of the data modules
// is on a database server, or the program runs from a folder "\WGN_QB3\"
// or "\WGN_QB4\"; and the program is not the edition converter QBCVQB4,
// and the system settings file QB2.INI in the program's folder does not
// have [Control] DEMOENV=1. Read anew at every call.
bool UseServerDate();
// The folder rule alone for another program file (the program's full path).
bool UseServerDateFor(const QString& ProgramFile);
// The program file that UseServerDate looks at: the running program unless
// set (an empty text goes back to the running program).
QString AppDateProgramFile();
void SetAppDateProgramFile(const QString& ProgramFile);

// Today and now: the server's with UseServerDate, else the PC's.
TDateTime GetToday();
TDateTime GetNow();
TDateTime GetPcDate();
TDateTime GetPcTime();
TDateTime GetPcNow();

// Era date to date (strict: the era ends the day before the next one
// begins); Date is 0 and the answer false for an invalid era date.
bool WarekiToDate(int NengoIndex, int YY, int MM, int DD, TDateTime& Date);
// Date to era date; false with all outputs 0 when the date has no era.
bool DateToWareki(TDateTime Date, int& NengoIndex, int& YY, int& MM, int& DD);
// The era long names in table order; the list belongs to this unit (it is
// refilled at every call, callers must not free it).
TStrings* GetNengoList();

// The date; raises EConvertError "日付に変換できない値が渡されました" when the
// three do not form a date.
TDateTime EncodeDateChecked(int Year, int Month, int Day);
TDateTime TryEncodeDateEx(int Year, int Month, int Day, bool& OK);
// Raises EConvertError for a time outside the day.
TDateTime EncodeTimeEx(int Hour, int Min, int Sec, int MSec);
void DecodeTimeEx(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec);
// Zeros for a value that is no date.
void DecodeDateEx(TDateTime Date, int& Year, int& Month, int& Day);

// The date object's AddY, AddM, AddD (month ends, 29 February, counting
// the start day); 0 when the result is no valid date.
TDateTime AddYears(int Count, bool AddStartDD, TDateTime Date);
TDateTime AddMonths(int Count, bool AddStartDD, TDateTime Date);
TDateTime AddDays(int Count, bool AddStartDD, TDateTime Date);
// Days from StartDate to EndDate (negative when the end is earlier; one
// more with AddStartDD), as an integer variant.
QVariant DiffDates(TDateTime StartDate, TDateTime EndDate, bool AddStartDD);

// Weekday name (日 .. 土) and number (1 Sunday .. 7 Saturday; 0 for an
// invalid date).
QString GetYoubiText(TDateTime Date);
int GetYoubiNo(TDateTime Date);
int GetDaysInMonth(int Year, int Month);
// The nearest date with that day of the month (mode 0 on or before, 1 on or
// after, 2 the nearer; a day the month lacks is its last day); 0 for
// invalid input.
TDateTime GetDayOfMonthDate(int Day, int Mode, TDateTime Date);
// The nearest date of that weekday (1 Sunday .. 7 Saturday), same modes.
TDateTime GetWeekdayDate(int Weekday, int Mode, TDateTime Date);
// Sundays, national holidays, substitute holidays and the day between two
// holidays.
bool IsHolidayDate(TDateTime Date);
// The next (Forward) or previous business day: unless FromTheDate, one
// step first; then steps while the day is a holiday, a Saturday, or 2 or
// 3 January.
TDateTime GetBusinessDay(bool Forward, bool FromTheDate, TDateTime Date);
