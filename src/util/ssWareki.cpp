/*
 * Converts between day-number dates (TDateTime) and Japanese era dates, and formats dates by
 * pattern. The era lookups read one program-wide table, made at first use from the built-in eras
 * and then an era file if one is found; FreeEraTable drops it so that the next use builds it anew.
 * FormatWareki turns era tokens into quoted text and hands the rest to ssFormatDateTime, whose own
 * g and e tokens come back to DateTimeToEraDate. Era numbers count from 1, and the searches rely
 * on the table being in ascending order of start date.
 */
#include "util/ssWareki.h"

#include "platform/win/Folders.h"
#include "util/ssCommonFolder.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTime>
#include <cmath>
#include <cstring>
#include <cstdlib>

namespace {

constexpr qint64 wkMSecsPerDay = 86400000;
constexpr int wkDateDelta = 693594; // days from 0001-01-01 to 1899-12-31

// Day 0 of TDateTime; 2019-05-01, for instance, is 43586 days later.
const QDate& wkEpoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// The eras the program knows without an era file, in the era file's line
// format. 令和 belongs here: an installation without the era file (or with
// an era file from before 2019) must not print 2024 as 平成36年.
const char* const wkBuiltInEraLines[] = {
    "1,明治,1868.09.08,M,明",
    "2,大正,1912.07.30,T,大",
    "3,昭和,1926.12.25,S,昭",
    "4,平成,1989.01.08,H,平",
    "5,令和,2019.05.01,R,令",
};
// Taken from the array itself, so an era added above is counted without another edit.
constexpr int wkBuiltInEraCount = int(sizeof(wkBuiltInEraLines) / sizeof(wkBuiltInEraLines[0]));

// An era file shorter than this is not trusted: the built-in eras are used.
constexpr int wkMinEraFileLines = 4;

// Carries its own double quotes because it is put into a pattern: the later token searches and the
// formatter then take it as literal text.
const QString wkGannen = QStringLiteral("\"元\"");
const QString wkMatsu = QStringLiteral("\"末\"");

// Null until GetEraTable fills it. The TssEraTable constructor looks here to decide between
// copying the existing table and reading the era file.
std::unique_ptr<TssEraTable>& wkGlobalTable()
{
    static std::unique_ptr<TssEraTable> table;
    return table;
}

// Fills one entry from a line of the era file: the long name always, the
// start, initial and short name only when the date is a calendar date.
void wkFillEra(TEra& era, const QString& line)
{
    // Fixed columns, counted from 0: name at 2-3, year at 5-8, month at 10-11, day at 13-14,
    // initial at 16, short name at 18. In "4,平成,1989.01.08,H,平" this gives 平成, 1989, 01, 08, H and
    // 平. A name of another length would shift all that follows it.
    era.LongName = line.mid(2, 2);
    bool okY = false, okM = false, okD = false;
    const int y = line.mid(5, 4).trimmed().toInt(&okY);
    const int m = line.mid(10, 2).trimmed().toInt(&okM);
    const int d = line.mid(13, 2).trimmed().toInt(&okD);
    // On this exit and the next the entry keeps the start, initial and short name it had before
    // the call.
    if (!okY || !okM || !okD || y < 1 || y > 9999)
        return;
    const QDate date(y, m, d);
    if (!date.isValid())
        return;
    era.start = ssQDateToDateTime(date);
    era.Initial = line.mid(16, 1);
    era.ShortName = line.mid(18, 1);
}

// The entries of the program-wide table; the routines work on this copy.
int wkCopyTable(TssEraInfoArray& infos)
{
    TssEraTable* t = GetEraTable();
    infos = t->Table();
    return t->Count();
}

// Drops the time of day, so that eras are compared by whole days.
int wkDayNumber(TDateTime start)
{
    return int(std::trunc(start));
}

// A start that cannot be decoded gives year 0, which YearToEra takes as earlier than any year it
// is asked about from 0 up.
int wkYearOfDay(TDateTime start)
{
    const QDate d = ssDateTimeToQDate(start);
    return d.isValid() ? d.year() : 0;
}

// Folds ASCII letters only, which keeps the length unchanged. PosOutsideQuotes depends on this: a
// full Unicode upper-casing may lengthen the text (ß becomes SS), and positions found in the copy
// would no longer fit the pattern.
QString wkAsciiUpper(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    return r;
}

// A name put between double quotes must not carry a quote of its own, or
// the quoting (and the token search that skips it) would be broken.
QString wkQuoted(const QString& s)
{
    QString t = s;
    t.remove(QLatin1Char('"'));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Replaces every occurrence of the token outside quotes.
void wkReplaceToken(QString& pattern, const QString& token, const QString& replacement)
{
    int pos;
    // The loop ends only because callers pass a quoted replacement, which the next search skips.
    // An unquoted replacement holding the token would be found again without end.
    while ((pos = PosOutsideQuotes(token, pattern)) > 0) {
        pattern.remove(pos - 1, token.size());
        pattern.insert(pos - 1, replacement);
    }
}

// Pads but never cuts: a number longer than width comes out whole, which is why the two-digit year
// is reduced by % 100 before it gets here.
QString wkPad(qint64 v, int width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

QString wkBlankPad2(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char(' '));
}

// --- the platform's date formatting -------------------------------------

struct wkFmtValues {
    // Stays false when the date could not be decoded. The numbers then print as zeros, and dow 0
    // makes the day names empty.
    bool valid = false;
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
    int dow = 0; // 1 Sunday .. 7 Saturday
    int msOfDay = 0;
    TDateTime x = 0;
};

const char16_t* const wkShortDayNames[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
const char16_t* const wkLongDayNames[] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日"};
const QString wkShortDateFormat = QStringLiteral("yyyy/mm/dd");
const QString wkLongDateFormat = QStringLiteral("yyyy'年'm'月'd'日'");
const QString wkShortTimeFormat = QStringLiteral("h:mm");
const QString wkLongTimeFormat = QStringLiteral("h:mm:ss");
const QString wkTimeAMString = QStringLiteral("午前");
const QString wkTimePMString = QStringLiteral("午後");

// Only the pattern is folded to upper case, so text must be given in capitals.
bool wkMatchesAt(const QString& fmt, int i, const char* text)
{
    const int len = int(std::strlen(text));
    if (i + len > fmt.size())
        return false;
    for (int k = 0; k < len; ++k) {
        char16_t c = fmt[i + k].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        if (c != char16_t(text[k]))
            return false;
    }
    return true;
}

// Whether an am/pm marker follows, which makes h and hh count 12 hours.
bool wkHasAmPmAfter(const QString& fmt, int from)
{
    // Quoted text is skipped, so letters inside it do not count as a marker. Only what follows the
    // hour token is searched: at 13:05 "h:nn am/pm" gives "1:05 pm", while "am/pm h:nn" gives "pm
    // 13:05".
    for (int i = from; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int j = fmt.indexOf(c, i + 1);
            if (j < 0)
                return false;
            i = j;
            continue;
        }
        if (wkMatchesAt(fmt, i, "AM/PM") || wkMatchesAt(fmt, i, "A/P") || wkMatchesAt(fmt, i, "AMPM"))
            return true;
    }
    return false;
}

// Walks the pattern once, taking a run of the same letter as one token whose length picks the
// form. The preset formats behind c, t and ddddd are expanded by calling itself with depth + 1,
// and each such call starts with its own lastToken.
void wkAppendFormat(QString& out, const QString& fmt, const wkFmtValues& v, int depth)
{
    if (depth > 2)
        return;
    // The last token letter, needed to tell minutes from months. Separators, quoted text and
    // unknown letters leave it alone, so in "h:mm" the colon does not break the link between h and
    // mm.
    char16_t lastToken = 0;
    int i = 0;
    while (i < fmt.size()) {
        const QChar ch = fmt[i];
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            const int j = fmt.indexOf(ch, i + 1);
            // An unclosed quote makes the rest of the pattern literal, without the quote mark
            // itself.
            if (j < 0) {
                out += fmt.mid(i + 1);
                return;
            }
            out += fmt.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        char16_t up = ch.unicode();
        if (up >= u'a' && up <= u'z')
            up = char16_t(up - 32);
        if (up < u'A' || up > u'Z') {
            out += ch; // "/" and ":" are the Japanese separators themselves
            ++i;
            continue;
        }
        if (up == u'A') {
            if (wkMatchesAt(fmt, i, "AM/PM")) {
                // The letters are copied out of the pattern, so their case is kept: "am/pm" prints
                // "pm" and "AM/PM" prints "PM". AMPM below prints 午前 or 午後 instead.
                out += v.h < 12 ? fmt.mid(i, 2) : fmt.mid(i + 3, 2);
                i += 5;
            } else if (wkMatchesAt(fmt, i, "A/P")) {
                out += v.h < 12 ? fmt.mid(i, 1) : fmt.mid(i + 2, 1);
                i += 3;
            } else if (wkMatchesAt(fmt, i, "AMPM")) {
                out += v.h < 12 ? wkTimeAMString : wkTimePMString;
                i += 4;
            } else {
                out += ch;
                ++i;
                continue;
            }
            lastToken = up;
            continue;
        }
        int count = 1;
        while (i + count < fmt.size()) {
            char16_t c = fmt[i + count].unicode();
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - 32);
            if (c != up)
                break;
            ++count;
        }
        bool token = true;
        switch (up) {
        case u'Y':
            out += count <= 2 ? wkPad(v.y % 100, 2) : wkPad(v.y, 4);
            break;
        case u'M':
            // Directly after an hour token m means minutes: "h:mm" at 13:05 on 5 March gives
            // 13:05. In "h:nn mm" the n token comes between, so mm is the month, 03.
            if (lastToken == u'H') {
                out += count == 1 ? QString::number(v.n) : wkPad(v.n, 2);
            } else if (count == 1) {
                out += QString::number(v.m);
            } else if (count == 2) {
                out += wkPad(v.m, 2);
            } else if (count == 3) {
                // Three letters give the bare number, four or more add 月: March is "3" for mmm and
                // "3月" for mmmm.
                out += QString::number(v.m);
            } else {
                out += QString::number(v.m) + QStringLiteral("月");
            }
            break;
        case u'D':
            if (count == 1)
                out += QString::number(v.d);
            else if (count == 2)
                out += wkPad(v.d, 2);
            else if (count == 3)
                out += v.dow >= 1 ? QString::fromUtf16(wkShortDayNames[v.dow - 1]) : QString();
            else if (count == 4)
                out += v.dow >= 1 ? QString::fromUtf16(wkLongDayNames[v.dow - 1]) : QString();
            else if (count == 5)
                wkAppendFormat(out, wkShortDateFormat, v, depth + 1);
            else
                wkAppendFormat(out, wkLongDateFormat, v, depth + 1);
            break;
        case u'H': {
            int h = v.h;
            if (wkHasAmPmAfter(fmt, i + count)) {
                // The 12-hour clock has no hour 0: both 0 and 12 leave remainder 0 and are shown
                // as 12.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += count == 1 ? QString::number(h) : wkPad(h, 2);
            break;
        }
        case u'N':
            out += count == 1 ? QString::number(v.n) : wkPad(v.n, 2);
            break;
        case u'S':
            out += count == 1 ? QString::number(v.s) : wkPad(v.s, 2);
            break;
        case u'Z':
            out += count == 1 ? QString::number(v.z) : wkPad(v.z, 3);
            break;
        case u'T':
            wkAppendFormat(out, count == 1 ? wkShortTimeFormat : wkLongTimeFormat, v, depth + 1);
            break;
        case u'C':
            wkAppendFormat(out, wkShortDateFormat, v, depth + 1);
            // Exactly midnight prints the date alone; any other time of day is added after a
            // blank.
            if (v.msOfDay != 0) {
                out += QLatin1Char(' ');
                wkAppendFormat(out, wkLongTimeFormat, v, depth + 1);
            }
            break;
        case u'G':
        case u'E': {
            int n = 0, ey = 0, em = 0, ed = 0;
            // One g gives the short name and more give the long name, unlike FormatWareki, where G
            // is the initial, GG the short name and GGG the long name. For a date before the first
            // era g prints nothing and e falls back to the calendar year.
            const bool hasEra = v.valid && DateTimeToEraDate(v.x, n, ey, em, ed);
            if (up == u'G')
                out += hasEra ? (count == 1 ? GetEraShortName(n) : GetEraLongName(n)) : QString();
            else {
                const int year = hasEra ? ey : v.y;
                out += count == 1 ? QString::number(year) : wkPad(year, 2);
            }
            break;
        }
        default:
            // Letters that are no token are copied as they stand, and the next m still looks back
            // to the token before them.
            out += fmt.mid(i, count);
            token = false;
            break;
        }
        if (token)
            lastToken = up;
        i += count;
    }
}

} // namespace

// --- conversions ---------------------------------------------------------

bool ssDecodeDateTime(TDateTime Value, QDate& Date, int& MSecOfDay)
{
    Date = QDate();
    MSecOfDay = 0;
    // 0001-01-01 .. 9999-12-31 with a margin for the time of day.
    if (!std::isfinite(Value) || Value < -693595.0 || Value > 2958467.0)
        return false;
    // Rounding the whole value before splitting lets a time just short of midnight carry into the
    // next day: 0.999999999 becomes 86400000 ms, which is day 1 at 0:00, not 24:00 of day 0.
    const qint64 total = std::llround(Value * double(wkMSecsPerDay));
    const qint64 days = total / wkMSecsPerDay; // toward zero, as the runtime
    const QDate d = wkEpoch().addDays(days);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return false;
    Date = d;
    // In a negative value the fraction still counts forward within its day: -1.25 is -108000000
    // ms, so day -1 with remainder -21600000, read as 1899-12-29 06:00.
    MSecOfDay = int(std::llabs(total % wkMSecsPerDay));
    return true;
}

QDate ssDateTimeToQDate(TDateTime Value)
{
    QDate d;
    int ms = 0;
    ssDecodeDateTime(Value, d, ms);
    return d;
}

QDateTime ssDateTimeToQDateTime(TDateTime Value)
{
    QDate d;
    int ms = 0;
    if (!ssDecodeDateTime(Value, d, ms))
        return QDateTime();
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(ms));
}

// An invalid date gives 0, which is also the value of 1899-12-30; a caller that must tell them
// apart has to test the date first.
TDateTime ssQDateToDateTime(const QDate& Value)
{
    if (!Value.isValid())
        return 0;
    return TDateTime(wkEpoch().daysTo(Value));
}

TDateTime ssQDateTimeToDateTime(const QDateTime& Value)
{
    if (!Value.isValid())
        return 0;
    const TDateTime days = ssQDateToDateTime(Value.date());
    const TDateTime t = TDateTime(Value.time().msecsSinceStartOfDay()) / TDateTime(wkMSecsPerDay);
    // Mirrors the decoding: before day 0 the time is subtracted, so 1899-12-29 06:00 is -1 - 0.25
    // = -1.25. Adding it would give -0.75, which decodes to 18:00 on 1899-12-30.
    return days >= 0 ? days + t : days - t;
}

// Ok tells a file that could not be opened (false) from an empty one (true); both return no lines.
QStringList ssReadSettingsLines(const QString& FileName, bool* Ok)
{
    if (Ok)
        *Ok = false;
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (Ok)
        *Ok = true;
    QString text;
    // A byte order mark decides between UTF-8 and UTF-16. Text without one is read as Japanese
    // Windows text, or in the system's local encoding when the decoder is not available.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringDecoder::Utf16, QStringDecoder::Flag::Default);
        text = dec.decode(bytes);
    } else {
        QStringDecoder dec("windows-31j");
        text = dec.isValid() ? QString(dec.decode(bytes)) : QString::fromLocal8Bit(bytes);
    }
    QStringList lines;
    int start = 0;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            // A CR LF pair counts as one line end; without this step it would add an empty line,
            // and an empty line ends the reading of an era file.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // Keeps a last line that has no line end; a file that ends with one gets no extra empty line.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

// --- era table -----------------------------------------------------------

TssEraTable::TssEraTable()
{
    // While GetEraTable makes the program-wide table this is still null, so that object alone goes
    // on to search for the file; tables made later copy it.
    if (const auto& global = wkGlobalTable()) {
        fCount = global->fCount;
        fInfos = global->fInfos;
        return;
    }
    // Set before the file is looked for, so the table is usable when there is no file or it cannot
    // be opened.
    SetBuiltInEras();
    const QString file = FindEraFile();
    if (!file.isEmpty())
        ReadEraFile(file);
}

void TssEraTable::SetBuiltInEras()
{
    for (int i = 0; i < wkBuiltInEraCount; ++i)
        wkFillEra(fInfos[std::size_t(i)], QString::fromUtf8(wkBuiltInEraLines[i]));
    fCount = wkBuiltInEraCount;
}

void TssEraTable::ReadEraFile(const QString& FileName)
{
    bool ok = false;
    const QStringList lines = ssReadSettingsLines(FileName, &ok);
    if (ok)
        ReadEraLines(lines);
}

// Takes lines from the top and stops at the first that is too short, starts with ";" or has XXXX
// in the name's place; nothing after it is read. Lines beyond ssEraMax are counted but not stored.
void TssEraTable::ReadEraLines(const QStringList& Lines)
{
    int read = 0;
    for (const QString& line : Lines) {
        if (line.size() < 18 || line.startsWith(QLatin1Char(';')) || line.mid(2, 4) == QLatin1String("XXXX"))
            break;
        if (read < ssEraMax)
            wkFillEra(fInfos[std::size_t(read)], line);
        ++read;
    }
    if (read < wkMinEraFileLines) {
        // Needed because the lines read so far have already overwritten the first entries.
        SetBuiltInEras();
        return;
    }
    fCount = std::min(read, ssEraMax);
    // An era file written before an era began does not know it: the
    // built-in eras that begin after every era of the file follow them.
    int latest = wkDayNumber(fInfos[0].start);
    for (int i = 1; i < fCount; ++i)
        latest = std::max(latest, wkDayNumber(fInfos[std::size_t(i)].start));
    // With a file that ends at 平成 latest is 32516 (1989-01-08); of the built-in eras only 令和,
    // 43586, lies beyond it and is appended as the fifth. Eras the file already covers are not
    // doubled, because their start is not later than latest.
    for (int i = 0; i < wkBuiltInEraCount && fCount < ssEraMax; ++i) {
        TEra era;
        wkFillEra(era, QString::fromUtf8(wkBuiltInEraLines[i]));
        if (wkDayNumber(era.start) > latest) {
            fInfos[std::size_t(fCount++)] = era;
            latest = wkDayNumber(era.start);
        }
    }
}

// The table stays owned here. The pointer is good until FreeEraTable, so callers copy what they
// need and do not keep or free it.
TssEraTable* GetEraTable()
{
    auto& table = wkGlobalTable();
    if (!table)
        table = std::make_unique<TssEraTable>();
    return table.get();
}

void FreeEraTable()
{
    wkGlobalTable().reset();
}

// A file beside the program wins over the one in the data folder. An empty result means neither
// exists.
QString FindEraFile()
{
    const QString name = QStringLiteral("ctrlDate2.VRM");
    const QString beside = ProgramFolder() + QLatin1Char('/') + name;
    if (QFileInfo(beside).isFile())
        return beside;
    QString dataFolder;
    try {
        dataFolder = GetCommonFolderObject()->GetDataFolder();
    } catch (const std::exception&) {
        // A broken folder library leaves the era table with its own eras.
        dataFolder.clear();
    }
    if (!dataFolder.isEmpty()) {
        const QString common = dataFolder + QLatin1Char('/') + name;
        if (QFileInfo(common).isFile())
            return common;
    }
    return QString();
}

int GetEraCount()
{
    return GetEraTable()->Count();
}

void CopyEraInfos(TssEraInfoArray& Dest)
{
    Dest = GetEraTable()->Table();
}

// n counts from 1 in table order; a number outside the table gives an empty text, as in the two
// functions below.
QString GetEraLongName(int n)
{
    TssEraInfoArray infos;
    const int count = wkCopyTable(infos);
    return n >= 1 && n <= count ? infos[std::size_t(n - 1)].LongName : QString();
}

QString GetEraShortName(int n)
{
    TssEraInfoArray infos;
    const int count = wkCopyTable(infos);
    return n >= 1 && n <= count ? infos[std::size_t(n - 1)].ShortName : QString();
}

QString GetEraInitial(int n)
{
    TssEraInfoArray infos;
    const int count = wkCopyTable(infos);
    return n >= 1 && n <= count ? infos[std::size_t(n - 1)].Initial : QString();
}

std::unique_ptr<TStringList> GetEraNameList()
{
    TssEraInfoArray infos;
    const int count = wkCopyTable(infos);
    auto list = std::make_unique<TStringList>();
    for (int i = 0; i < count; ++i)
        list->Add(infos[std::size_t(i)].LongName);
    return list;
}

// Returns 0 for a number outside the table.
TDateTime GetEraStartDate(int n)
{
    TssEraInfoArray infos;
    const int count = wkCopyTable(infos);
    return n >= 1 && n <= count ? infos[std::size_t(n - 1)].start : 0;
}

// By the Gregorian rule 1900 has 28 days in February and 2000 has 29. A month outside 1 to 12 has
// 0 days.
int DaysInMonthOf(int Year, int Month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Month < 1 || Month > 12)
        return 0;
    int r = days[Month - 1];
    if (Month == 2 && ((Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0))
        ++r;
    return r;
}

// Date is 0 whenever the result is false. Strict decides what happens in the year in which the
// next era begins: 平成31年5月1日 falls on the first day of 令和, so it is refused when Strict and taken
// as 2019-05-01 otherwise. 平成32年 is refused either way.
bool EraDateToDateTime(int n, int EraYear, int Month, int Day, TDateTime& Date, bool Strict)
{
    Date = 0;
    TssEraInfoArray infos;
    const int count = wkCopyTable(infos);
    if (n < 1 || n > count || EraYear < 1 || Month < 1 || Month > 12 || Day < 1)
        return false;
    const QDate s = ssDateTimeToQDate(infos[std::size_t(n - 1)].start);
    if (!s.isValid())
        return false;
    // The first year of an era is its start year itself, hence the - 1: 平成31 is 1989 + 31 - 1 =
    // 2019.
    const int w = s.year() + EraYear - 1;
    if (w > 9999 || Day > DaysInMonthOf(w, Month))
        return false;
    // Month and day are joined into one number to compare them in one step. 昭和 starts on 12.25, so
    // 24 December of its first year gives 1224 < 1225 and is refused, Strict or not.
    if (EraYear == 1 && Month * 100 + Day < s.month() * 100 + s.day())
        return false;
    if (n < count) {
        const QDate next = ssDateTimeToQDate(infos[std::size_t(n)].start);
        if (next.isValid()) {
            if (w > next.year())
                return false;
            if (Strict && w == next.year() && Month * 100 + Day >= next.month() * 100 + next.day())
                return false;
        }
    }
    Date = ssQDateToDateTime(QDate(w, Month, Day));
    return true;
}

bool WarekiToDateLoose(int n, int EraYear, int Month, int Day, TDateTime& Date)
{
    return EraDateToDateTime(n, EraYear, Month, Day, Date, false);
}

bool IsValidEraDate(int n, int EraYear, int Month, int Day)
{
    TDateTime d = 0;
    return EraDateToDateTime(n, EraYear, Month, Day, d, true);
}

// Reports as bits which parts lie outside the era, going by year and month only. For 平成 the last
// year is 2019 - 1989 + 1 = 31: year 31 with month 5 gives 0, year 31 with month 6 the month bit,
// and year 32 with month 6 both bits.
int BrokenEraLimits(int n, int EraYear, int Month)
{
    TssEraInfoArray infos;
    const int count = wkCopyTable(infos);
    if (n < 1 || n > count)
        return 0;
    // A start that cannot be decoded counts as year and month 0.
    auto startOf = [&infos](int k, int& Year, int& Mon) {
        const QDate d = ssDateTimeToQDate(infos[std::size_t(k - 1)].start);
        Year = d.isValid() ? d.year() : 0;
        Mon = d.isValid() ? d.month() : 0;
    };
    int y0 = 0, m0 = 0;
    startOf(n, y0, m0);
    int broken = 0;
    if (EraYear == 1 && Month < m0)
        broken |= eraLimitMonth;
    // A next era without a start date sets no upper limit.
    if (n < count && infos[std::size_t(n)].start != 0) {
        int y1 = 0, m1 = 0;
        startOf(n + 1, y1, m1);
        const int last = y1 - y0 + 1;
        if (y0 == 0 || y1 == 0 || EraYear > last)
            broken |= eraLimitYear;
        if (EraYear >= last && Month > m1)
            broken |= eraLimitMonth;
    }
    return broken;
}

// All outputs are 0 when the date cannot be decoded or lies before the first era.
bool DateTimeToEraDate(TDateTime x, int& n, int& EraYear, int& Month, int& Day)
{
    n = EraYear = Month = Day = 0;
    const QDate date = ssDateTimeToQDate(x);
    if (!date.isValid())
        return false;
    const int day = int(ssQDateToDateTime(date));
    TssEraInfoArray infos;
    const int count = wkCopyTable(infos);
    // Searches from the newest era back, so the first start not after the day is the right one:
    // 2019-05-01 gives 令和 1 and 2019-04-30 still gives 平成 31.
    for (int i = count - 1; i >= 0; --i) {
        if (wkDayNumber(infos[std::size_t(i)].start) <= day) {
            n = i + 1;
            EraYear = date.year() - wkYearOfDay(infos[std::size_t(i)].start) + 1;
            Month = date.month();
            Day = date.day();
            return true;
        }
    }
    return false;
}

// Works from the year alone, so a year in which eras change belongs to the new one: 2019 gives 令和
// 1 even though its first months were 平成 31. Returns 0 with empty outputs for a year before the
// first era.
int YearToEra(int Year, int& n, int& EraYear, QString& LongName)
{
    n = EraYear = 0;
    LongName.clear();
    TssEraInfoArray infos;
    const int count = wkCopyTable(infos);
    int found = 0;
    for (int i = 0; i < count; ++i) {
        if (wkYearOfDay(infos[std::size_t(i)].start) > Year)
            break;
        found = i + 1;
    }
    if (found == 0)
        return 0;
    n = found;
    EraYear = Year - wkYearOfDay(infos[std::size_t(found - 1)].start) + 1;
    LongName = infos[std::size_t(found - 1)].LongName;
    return EraYear;
}

// The position counts from 1 and 0 means not found; ASCII case is ignored. In "'G'g" the token G
// is found at 4, since the first one is quoted.
int PosOutsideQuotes(const QString& Token, const QString& Pattern)
{
    if (Token.isEmpty())
        return 0;
    const QString up = wkAsciiUpper(Pattern);
    const QString tok = wkAsciiUpper(Token);
    int i = 0;
    while (i < up.size()) {
        const QChar c = up[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int j = up.indexOf(c, i + 1);
            if (j < 0)
                return 0; // an unclosed quote hides the rest
            i = j + 1;
            continue;
        }
        if (QStringView(up).mid(i).startsWith(tok))
            return i + 1;
        ++i;
    }
    return 0;
}

QString FormatWareki(const QString& Pattern, TDateTime x)
{
    QString p = Pattern;
    int n = 0, y = 0, m = 0, d = 0;
    if (DateTimeToEraDate(x, n, y, m, d)) {
        const QString gannenOr2 = y == 1 ? wkGannen : wkQuoted(wkPad(y, 2));
        const QString gannenOrZ = y == 1 ? wkGannen : wkQuoted(wkBlankPad2(y));
        const QString gannenOr = y == 1 ? wkGannen : wkQuoted(QString::number(y));
        // Longer tokens must come before those they contain: with G first, GGG would become three
        // initials, and with E before FSTEE the letters FST would be left over. In the first year
        // "gggfstee'年'" turns into "令和""元"'年' and prints 令和元年.
        const std::pair<const char*, QString> eraTokens[] = {
            {"GGG", wkQuoted(GetEraLongName(n))},
            {"GG", wkQuoted(GetEraShortName(n))},
            {"G", wkQuoted(GetEraInitial(n))},
            {"FSTEE", gannenOr2},
            {"FSTZE", gannenOrZ},
            {"FSTE", gannenOr},
            {"EE", wkQuoted(wkPad(y, 2))},
            {"ZE", wkQuoted(wkBlankPad2(y))},
            {"E", wkQuoted(QString::number(y))},
        };
        for (const auto& t : eraTokens)
            wkReplaceToken(p, QLatin1String(t.first), t.second);

        const QDate date = ssDateTimeToQDate(x);
        // The last day of the month prints as 末 for the LST tokens, 29 February in a leap year and
        // 28 in others.
        const bool monthEnd = date.day() == date.daysInMonth();
        const std::pair<const char*, QString> endTokens[] = {
            {"LSTDD", monthEnd ? wkMatsu : wkQuoted(wkPad(date.day(), 2))},
            {"LSTZD", monthEnd ? wkMatsu : wkQuoted(wkBlankPad2(date.day()))},
            {"LSTD", monthEnd ? wkMatsu : wkQuoted(QString::number(date.day()))},
        };
        for (const auto& t : endTokens)
            wkReplaceToken(p, QLatin1String(t.first), t.second);
    }

    // Blank-padded month and day (and era year when no era applied): the
    // text around them goes through the platform's formatting piece by
    // piece. An empty piece adds nothing (the platform would print its
    // default date for an empty pattern).
    static const char* const padTokens[] = {"ZE", "ZM", "ZD"};
    // Matches padTokens by index. Both sides are two letters long, which the cut at the end of the
    // loop relies on.
    static const char* const padAs[] = {"EE", "MM", "DD"};
    QString result;
    bool anyToken = false;
    for (;;) {
        int best = 0, which = -1;
        // Picks the leftmost of the three tokens, so that the pieces are put out in pattern order.
        for (int k = 0; k < 3; ++k) {
            const int pos = PosOutsideQuotes(QLatin1String(padTokens[k]), p);
            if (pos > 0 && (best == 0 || pos < best)) {
                best = pos;
                which = k;
            }
        }
        if (which < 0) {
            // A pattern that was empty from the start still goes to the formatter, which takes it
            // as "c"; only an empty rest after a token is dropped.
            if (!anyToken || !p.isEmpty())
                result += ssFormatDateTime(p, x);
            break;
        }
        anyToken = true;
        const QString before = p.left(best - 1);
        if (!before.isEmpty())
            result += ssFormatDateTime(before, x);
        // Formatted on its own, the token cannot see what stands before it, so ZM after an hour
        // token is still the month and not the minutes.
        QString t = ssFormatDateTime(QLatin1String(padAs[which]), x);
        // Only a leading zero becomes a blank: "03" prints as " 3" while "10" stays.
        if (t.startsWith(QLatin1Char('0')))
            t[0] = QLatin1Char(' ');
        result += t;
        p = p.mid(best - 1 + 2);
    }
    return result;
}

QString ssFormatDateTime(const QString& Format, TDateTime x)
{
    wkFmtValues v;
    QDate date;
    int ms = 0;
    if (ssDecodeDateTime(x, date, ms)) {
        v.valid = true;
        v.y = date.year();
        v.m = date.month();
        v.d = date.day();
        // Qt counts Monday 1 to Sunday 7. The remainder turns Sunday into 0, so Sunday becomes 1,
        // Monday 2 and Saturday 7, the order of the day name arrays.
        v.dow = date.dayOfWeek() % 7 + 1;
        v.msOfDay = ms;
        // 47109007 ms, for example, splits into 13 hours, 5 minutes, 9 seconds and 7 ms.
        v.h = ms / 3600000;
        v.n = ms / 60000 % 60;
        v.s = ms / 1000 % 60;
        v.z = ms % 1000;
        v.x = x;
    }
    QString out;
    wkAppendFormat(out, Format.isEmpty() ? QStringLiteral("c") : Format, v, 0);
    return out;
}

TDateTime SysDate()
{
    return ssQDateToDateTime(QDate::currentDate());
}

TDateTime SysTime()
{
    return TDateTime(QTime::currentTime().msecsSinceStartOfDay()) / TDateTime(wkMSecsPerDay);
}

// Takes date and time from one reading of the clock; SysDate() + SysTime() reads it twice and may
// be a day off around midnight.
TDateTime SysNow()
{
    return ssQDateTimeToDateTime(QDateTime::currentDateTime());
}

// Date counts 0001-01-01 as day 1 and Time is the milliseconds of the day: 1.25 gives 693595 and
// 21600000, -1.25 gives 693593 and the same Time. A value that is not finite gives the default
// time stamp.
TTimeStamp DateTimeToTimeStampEx(TDateTime Value)
{
    TTimeStamp ts;
    if (!std::isfinite(Value))
        return ts;
    const qint64 total = std::llround(Value * double(wkMSecsPerDay));
    ts.Date = int(wkDateDelta + total / wkMSecsPerDay);
    ts.Time = int(std::llabs(total % wkMSecsPerDay));
    return ts;
}

TDateTime TimeStampToDateTimeEx(const TTimeStamp& Value)
{
    // Day 0 is worked out as day 1 less one day: with Time 0 that is -693593 - 1 = -693594. The
    // inner call has Date 1, so it does not repeat.
    if (Value.Date == 0) {
        TTimeStamp one = Value;
        one.Date = 1;
        return TimeStampToDateTimeEx(one) - 1;
    }
    const TDateTime days = TDateTime(Value.Date - wkDateDelta);
    const TDateTime t = TDateTime(Value.Time) / TDateTime(wkMSecsPerDay);
    // The same sign rule as in ssQDateTimeToDateTime, so that negative values come back as they
    // went in.
    return days < 0 ? days - t : days + t;
}
