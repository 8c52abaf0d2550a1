/*
 * Supplies today's date and the current time from the PC or the database server, and wraps the
 * date class TssDate in functions that take and return TDateTime. GetToday and GetNow ask
 * UseServerDate at each call; for the server clock they use the shared TDMDate module, which is
 * created on first need. The stepping and weekday functions convert with apDateOf, and their date
 * results pass through apResult, which turns an invalid date into 0.
 */
#include "util/ssAppDate.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "util/TDM_001.h"
#include "util/ssDate.h"
#include "util/ssHoliday.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

TDMDate* DMDate = nullptr;

namespace {

const QString apNotADate = QStringLiteral("日付に変換できない値が渡されました");
const QString apBadTime = QStringLiteral("Invalid argument to time encode");

// Firebird's form of the server clock.
const QString apServerClockSQL = QStringLiteral("SELECT CURRENT_TIMESTAMP AS NOWDATE FROM RDB$DATABASE");

QString& apProgramFileOverride()
{
    static QString path;
    return path;
}

// The instance GetToday made itself when start-up made none; freed when
// the application object goes.
TDMDate* apOwnDMDate = nullptr;

// Runs when Qt tears down the application object. The TDMDate destructor clears the global
// pointers too, and if the module is already gone this deletes null, which does nothing.
void apFreeOwnDMDate()
{
    delete apOwnDMDate;
    apOwnDMDate = nullptr;
}

// A module that start-up has put into DMDate is used as it is and is not freed here. The static
// flag keeps the clean-up routine from being added twice when the module has to be made again.
TDMDate* apDMDate()
{
    if (!DMDate) {
        apOwnDMDate = new TDMDate(nullptr);
        DMDate = apOwnDMDate;
        static bool registered = false;
        if (!registered && QCoreApplication::instance()) {
            qAddPostRoutine(apFreeOwnDMDate);
            registered = true;
        }
    }
    return DMDate;
}

// A file of the folder by its name, written in any case (files copied
// from Windows keep the case they had there).
QString apFileInFolder(const QString& folder, const QString& name)
{
    // The exact name is tried first, and the folder is searched only when that fails. A file
    // stored as "qb2.ini" is thus found for "QB2.INI". Without any match the exact path comes
    // back, although no such file exists.
    const QString exact = folder + QLatin1Char('/') + name;
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList found = QDir(folder).entryList(QDir::Files);
    for (const QString& f : found)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + f;
    return exact;
}

TssDate apDateOf(TDateTime Date)
{
    return TssDate::CreateFromDateTime(Date);
}

TDateTime apResult(const TssDate& d)
{
    // 0 stands for "no date" in the results of this unit.
    return d.GetIsGoodYMD() ? d.GetDateTime() : 0;
}

} // namespace

// --- TDMDate -------------------------------------------------------------

TDMDate::TDMDate(TComponent* AOwner) : TDM_001(AOwner)
{
    qryGetSVDate = new TFDQuery(this);
    qryGetSVDate->SetName(QStringLiteral("qryGetSVDate"));
    qryGetSVDate->SQL->Text = apServerClockSQL;
    // This has to come after the query is created: it walks the components the module owns at that
    // moment and gives each query its connection name.
    DataModuleCreate(this);
}

TDMDate::~TDMDate()
{
    // Clearing both pointers lets the next apDMDate call build a new module instead of using a
    // deleted one.
    if (DMDate == this)
        DMDate = nullptr;
    if (apOwnDMDate == this)
        apOwnDMDate = nullptr;
}

// Each call asks the server again; nothing is cached. Whatever fails, the query is closed and the
// exception goes on to the caller, so the next call can open it afresh.
TDateTime TDMDate::GetSvDateTime()
{
    qryGetSVDate->Close();
    try {
        qryGetSVDate->Open();
        TField* field = qryGetSVDate->FieldByName(QStringLiteral("NOWDATE"));
        // The null flag and the value are both taken while the row is open, because the query is
        // closed before they are checked.
        const bool isNull = field->IsNull();
        const QDateTime value = field->AsDateTime;
        qryGetSVDate->Close();
        // A server that answers no time gives no date (not 1899-12-30).
        if (isNull || !value.isValid())
            throw EConvertError(apNotADate);
        return ssQDateTimeToDateTime(value);
    } catch (...) {
        qryGetSVDate->Close();
        throw;
    }
}

// --- today ---------------------------------------------------------------

QString AppDateProgramFile()
{
    const QString& path = apProgramFileOverride();
    // An empty override means the running program, so SetAppDateProgramFile with an empty text
    // undoes an earlier setting.
    return path.isEmpty() ? QCoreApplication::applicationFilePath() : path;
}

void SetAppDateProgramFile(const QString& ProgramFile)
{
    apProgramFileOverride() = ProgramFile;
}

namespace {

// The edition converter, and a demonstration set-up (QB2.INI beside the
// program, [Control] DEMOENV=1), keep the PC's date in any edition.
bool apPcDateKept(const QString& ProgramFile)
{
    const QFileInfo program(ProgramFile);
    const QString name = program.fileName().toUpper();
    // The edition converter, with or without the extension it had.
    if (name == QLatin1String("QBCVQB4.EXE") || name == QLatin1String("QBCVQB4"))
        return true;
    const QString ini = apFileInFolder(program.absolutePath(), QStringLiteral("QB2.INI"));
    // Only the exact value 1 counts as a demonstration set-up; a missing entry reads as 0.
    return ssReadIniString(ini, QStringLiteral("Control"), QStringLiteral("DEMOENV"), QStringLiteral("0")) == QLatin1String("1");
}

bool apInServerFolder(const QString& ProgramFile)
{
    QString path = ProgramFile;
    // Slashes become backslashes and the text upper case, so "C:/wgn_qb3/app" matches. The
    // backslashes around the name require a whole folder name: "WGN_QB35" does not match.
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString upper = path.toUpper();
    return upper.contains(QLatin1String("\\WGN_QB3\\")) || upper.contains(QLatin1String("\\WGN_QB4\\"));
}

// The server edition here is the same program with its company database on
// a database server: the company connection the data modules use names one.
bool apCompanyOnServer()
{
    const TFDConnection* company = FDManager()->FindConnection(DMConnectionName());
    // An unknown connection or a blank server name counts as a local database.
    return company && !company->Params->Server().trimmed().isEmpty();
}

} // namespace

bool UseServerDateFor(const QString& ProgramFile)
{
    // Judges by the path alone. UseServerDate also accepts a company database on a server; in
    // both, the PC-date exceptions win.
    return apInServerFolder(ProgramFile) && !apPcDateKept(ProgramFile);
}

bool UseServerDate()
{
    const QString program = AppDateProgramFile();
    return (apInServerFolder(program) || apCompanyOnServer()) && !apPcDateKept(program);
}

// Splitting the server's time into year, month and day and encoding it again drops the time of
// day: 45397.75 becomes 45397, 15 April 2024. If the server cannot be read the exception reaches
// the caller; the PC's date is not used instead.
TDateTime GetToday()
{
    if (UseServerDate()) {
        int y = 0, m = 0, d = 0;
        DecodeDateEx(apDMDate()->GetSvDateTime(), y, m, d);
        return EncodeDateChecked(y, m, d);
    }
    return GetPcDate();
}

TDateTime GetNow()
{
    if (UseServerDate())
        return apDMDate()->GetSvDateTime();
    return GetPcNow();
}

TDateTime GetPcDate()
{
    return SysDate();
}

TDateTime GetPcTime()
{
    return SysTime();
}

TDateTime GetPcNow()
{
    return SysNow();
}

// --- eras ----------------------------------------------------------------

bool WarekiToDate(int NengoIndex, int YY, int MM, int DD, TDateTime& Date)
{
    // Set before the checks, so that a false result always comes with 0 and not with the caller's
    // old value.
    Date = 0;
    if (!IsValidEraDate(NengoIndex, YY, MM, DD))
        return false;
    const TssDate d = TssDate::CreateFromWareki(NengoIndex, YY, MM, DD);
    if (!d.GetIsGoodYMD())
        return false;
    Date = d.GetDateTime();
    return true;
}

bool DateToWareki(TDateTime Date, int& NengoIndex, int& YY, int& MM, int& DD)
{
    NengoIndex = YY = MM = DD = 0;
    const TssDate d = apDateOf(Date);
    // A date that belongs to no known era also fails, and all five outputs then stay at 0.
    if (!d.GetIsGoodYMD() || d.GetNengoIndex() < 1)
        return false;
    NengoIndex = d.GetNengoIndex();
    YY = d.GetYY();
    MM = d.GetMM();
    DD = d.GetDD();
    return true;
}

TStrings* GetNengoList()
{
    // All callers share this one list: they must not free it, and the next call refills it. Being
    // a copy, it keeps a caller's changes out of the era list itself.
    static TStringList list;
    list.Clear();
    list.AddStrings(*GetEraNameList());
    return &list;
}

// --- encoding ------------------------------------------------------------

TDateTime EncodeDateChecked(int Year, int Month, int Day)
{
    if (!IsValidYMD(Year, Month, Day))
        throw EConvertError(apNotADate);
    return ssQDateToDateTime(QDate(Year, Month, Day));
}

TDateTime TryEncodeDateEx(int Year, int Month, int Day, bool& OK)
{
    OK = IsValidYMD(Year, Month, Day);
    return OK ? ssQDateToDateTime(QDate(Year, Month, Day)) : 0;
}

TDateTime EncodeTimeEx(int Hour, int Min, int Sec, int MSec)
{
    if (Hour < 0 || Hour >= 24 || Min < 0 || Min >= 60 || Sec < 0 || Sec >= 60 || MSec < 0 || MSec >= 1000)
        throw EConvertError(apBadTime);
    // The time becomes a fraction of a day with 86400000 milliseconds. 6:00 is 21600000 of them,
    // so 0.25. The largest accepted time, 86399999, still fits an int.
    return TDateTime(((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec) / 86400000.0;
}

void DecodeTimeEx(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec)
{
    // Works on whole milliseconds since midnight. 45296789 gives hour 12, minute 754 mod 60 = 34,
    // second 45296 mod 60 = 56 and 789 milliseconds.
    const int ms = DateTimeToTimeStampEx(Time).Time;
    Hour = ms / 3600000;
    Min = ms / 60000 % 60;
    Sec = ms / 1000 % 60;
    MSec = ms % 1000;
}

void DecodeDateEx(TDateTime Date, int& Year, int& Month, int& Day)
{
    // The parts are handed out without a validity check; GetToday leaves that to
    // EncodeDateChecked.
    const TssDate d = apDateOf(Date);
    Year = d.GetYYYY();
    Month = d.GetMM();
    Day = d.GetDD();
}

// --- stepping ------------------------------------------------------------

TDateTime AddYears(int Count, bool AddStartDD, TDateTime Date)
{
    TssDate d = apDateOf(Date);
    d.AddY(Count, AddStartDD);
    return apResult(d);
}

TDateTime AddMonths(int Count, bool AddStartDD, TDateTime Date)
{
    TssDate d = apDateOf(Date);
    d.AddM(Count, AddStartDD);
    return apResult(d);
}

TDateTime AddDays(int Count, bool AddStartDD, TDateTime Date)
{
    TssDate d = apDateOf(Date);
    d.AddD(Count, AddStartDD);
    return apResult(d);
}

QVariant DiffDates(TDateTime StartDate, TDateTime EndDate, bool AddStartDD)
{
    const TssDate s = apDateOf(StartDate);
    const TssDate e = apDateOf(EndDate);
    // The end date is asked for its distance from the start date, and only the day count is
    // returned.
    return QVariant(e.DiffDate(s, dfD, AddStartDD).D);
}

// --- weekdays and holidays -----------------------------------------------

QString GetYoubiText(TDateTime Date)
{
    return apDateOf(Date).GetYoubi();
}

int GetYoubiNo(TDateTime Date)
{
    return apDateOf(Date).GetYoubiIndex();
}

int GetDaysInMonth(int Year, int Month)
{
    return DaysInMonthOf(Year, Month);
}

TDateTime GetDayOfMonthDate(int Day, int Mode, TDateTime Date)
{
    return apResult(DayOfMonthNear(apDateOf(Date), Day, Mode));
}

TDateTime GetWeekdayDate(int Weekday, int Mode, TDateTime Date)
{
    return apResult(WeekdayNear(apDateOf(Date), Weekday, Mode));
}

bool IsHolidayDate(TDateTime Date)
{
    const TssDate d = apDateOf(Date);
    // An invalid date is answered with false, the same as an ordinary day.
    return d.GetIsGoodYMD() && d.GetIsHoliday();
}

TDateTime GetBusinessDay(bool Forward, bool FromTheDate, TDateTime Date)
{
    TssDate d = apDateOf(Date);
    if (!d.GetIsGoodYMD())
        return 0;
    const int step = Forward ? 1 : -1;
    // With FromTheDate the given day itself may be the answer; otherwise the search starts one day
    // further on in the chosen direction.
    if (!FromTheDate)
        d.AddD(step);
    // A settings file could make every day a holiday; a year of steps is
    // more than any calendar needs.
    for (int guard = 0; guard < 400; ++guard) {
        // 2 and 3 January are skipped even when the holiday table does not list them. Going back
        // from 4 January without FromTheDate, the search passes 3 and 2 January, then 1 January if
        // it is a holiday, and tries 31 December next.
        const bool newYearBreak = d.GetMM() == 1 && (d.GetDD() == 2 || d.GetDD() == 3);
        if (!d.GetIsHoliday() && d.GetYoubiIndex() != 7 && !newYearBreak)
            break;
        d.AddD(step);
    }
    // When the guard runs out, the day reached after 400 steps is returned as it is.
    return apResult(d);
}
