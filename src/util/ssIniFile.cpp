/*
 * Keeps a settings file in memory as a list of sections, each holding its key, comment and blank
 * lines in file order, so that an edit changes one record and the rest goes back as it was read.
 * The typed reads and writes convert to and from text and go through ReadString and WriteString.
 * Access first runs LoadValues, which reads the file when FShouldRead is set; changes set
 * FIsEditing, and UpdateFile then replaces the file whole. Between processes a separate lock file
 * guards the work: call Lock, then edit, then Unlock, which writes before it lets go.
 */
#include "util/ssIniFile.h"

#include "platform/rtl/AtomicFile.h"

#include "util/ssList.h"
#include "util/ssOSVer.h"
#include "util/ssStrUtils.h"
#include "util/ssStream.h"
#include "util/ssSystemInfo.h"

#include <algorithm>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTime>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Texts of this unit.
const char16_t* const ssIniTextInUse = u"他のプロセスで利用されています";
const char16_t* const ssIniTextReadError = u"設定ファイルの読み込み中に例外発生";
const char16_t* const ssIniTextWriteError = u"設定ファイルの書き込みに失敗しました：%1 (%2)";
const char16_t* const ssIniTextNotLoaded = u"読み込みに失敗した設定ファイルは書き込みません：%1";

QString ssIniText(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The runtime's Trim: characters up to U+0020 go at both ends.
QString ssIniTrim(const QString& s)
{
    // An ideographic space (U+3000) stays, which QString::trimmed would take away; names and
    // values in Japanese text may hold one at an end.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

// The same on the bytes of code page 932 text (bytes up to 20 are single
// characters of the same code).
QByteArray ssIniTrimBytes(const QByteArray& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20)
        --e;
    return s.mid(b, e - b);
}

// The text as code page 932 holds it (what the system's byte strings kept).
QString ssIniAnsi(const QString& s)
{
    // A character that the code page lacks is changed here already, so the text in memory equals
    // what a later read of the written file gives.
    return AnsiToString(StringToAnsi(s));
}

bool ssIniSameName(const QString& stored, const QString& asked)
{
    return stored.toUpper() == asked.toUpper();
}

// ---- TDateTime texts ----

const QDate ssIniDateBase(1899, 12, 30);

// The value is the number of days since 1899/12/30, so 1900/1/1 gives 2. Month and day may have
// one digit or two; v is left alone when the text is no date.
bool ssIniParseDate(const QString& s, TDateTime& v)
{
    const QDate d = QDate::fromString(s.trimmed(), QStringLiteral("yyyy/M/d"));
    if (!d.isValid())
        return false;
    v = double(ssIniDateBase.daysTo(d));
    return true;
}

// The value is the part of a day: 6:00 gives 0.25. Seconds may be missing, and v is left alone
// when neither form fits.
bool ssIniParseTime(const QString& s, TDateTime& v)
{
    const QString t = s.trimmed();
    QTime tm = QTime::fromString(t, QStringLiteral("H:m:s"));
    if (!tm.isValid())
        tm = QTime::fromString(t, QStringLiteral("H:m"));
    if (!tm.isValid())
        return false;
    v = tm.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

QDate ssIniDateOf(TDateTime v)
{
    return ssIniDateBase.addDays(qint64(std::floor(v)));
}

QTime ssIniTimeOf(TDateTime v)
{
    // The sign is dropped because the time part of a negative value also counts forward within its
    // day: -1.25 gives 6:00 just as 1.25 does.
    const double frac = std::fabs(v - std::trunc(v));
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    // A fraction just below 1 can round up to a full day, which QTime does not accept; it is held
    // at the last millisecond so that the text stays a valid time.
    if (ms >= 86400000)
        ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

// ---- lock files ----

bool ssIniSameInode(int fd, const QString& path)
{
    // Device and inode together identify a file. When the path is gone, stat fails and the answer
    // is false, which makes the caller open the path again.
    struct stat a, b;
    if (::fstat(fd, &a) != 0 || ::stat(QFile::encodeName(path).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// ---- writing a file whole ----

bool ssWriteFileAtomically(const QString& FileName, const QByteArray& Bytes, QString* Error)
{
    return WriteFileAtomically(FileName, Bytes, Error);
}

// ---- TCustomIniFile ----

bool TCustomIniFile::SectionExists(const QString& Section)
{
    // Here a section without key lines counts as missing; TssIniFile answers from the section
    // names instead.
    TStringList l;
    ReadSection(Section, &l);
    return l.Count() > 0;
}

bool TCustomIniFile::ValueExists(const QString& Section, const QString& Ident)
{
    TStringList l;
    ReadSection(Section, &l);
    return l.IndexOf(Ident) >= 0;
}

int TCustomIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default)
{
    // Read outside the try block, so an error while loading the file reaches the caller; only text
    // that is no number falls back to Default.
    const QString s = ReadString(Section, Ident, QString());
    if (s.isEmpty())
        return Default;
    try {
        return StrToInt(s);
    } catch (const EConvertError&) {
        return Default;
    }
}

void TCustomIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TCustomIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default)
{
    // Any number other than 0 is true. A word such as "true" does not convert and gives Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString& Section, const QString& Ident, double Default)
{
    const QString s = ReadString(Section, Ident, QString());
    if (s.isEmpty())
        return Default;
    try {
        return StrToFloat(s);
    } catch (const EConvertError&) {
        return Default;
    }
}

void TCustomIniFile::WriteFloat(const QString& Section, const QString& Ident, double Value)
{
    WriteString(Section, Ident, FloatToStr(Value));
}

TDateTime TCustomIniFile::ReadDate(const QString& Section, const QString& Ident, TDateTime Default)
{
    TDateTime v = 0;
    // The whole text must be a date; one followed by a time gives Default.
    return ssIniParseDate(ReadString(Section, Ident, QString()), v) ? v : Default;
}

TDateTime TCustomIniFile::ReadTime(const QString& Section, const QString& Ident, TDateTime Default)
{
    TDateTime v = 0;
    return ssIniParseTime(ReadString(Section, Ident, QString()), v) ? v : Default;
}

TDateTime TCustomIniFile::ReadDateTime(const QString& Section, const QString& Ident, TDateTime Default)
{
    const QString s = ReadString(Section, Ident, QString()).trimmed();
    // The first blank parts date and time. A date alone means midnight, but a date with an
    // unreadable time gives Default, not the bare date.
    const qsizetype blank = s.indexOf(u' ');
    TDateTime d = 0, t = 0;
    if (blank < 0)
        return ssIniParseDate(s, d) ? d : Default;
    if (!ssIniParseDate(s.left(blank), d) || !ssIniParseTime(s.mid(blank + 1), t))
        return Default;
    // Before the base date the time is counted away from zero: day -1 at 6:00 is -1.25, while
    // 1900/1/2 6:00 is 3.25.
    return d < 0 ? d - t : d + t;
}

void TCustomIniFile::WriteDate(const QString& Section, const QString& Ident, TDateTime Value)
{
    WriteString(Section, Ident, ssIniDateOf(Value).toString(QStringLiteral("yyyy/MM/dd")));
}

void TCustomIniFile::WriteTime(const QString& Section, const QString& Ident, TDateTime Value)
{
    WriteString(Section, Ident, ssIniTimeOf(Value).toString(QStringLiteral("H:mm:ss")));
}

void TCustomIniFile::WriteDateTime(const QString& Section, const QString& Ident, TDateTime Value)
{
    WriteString(Section, Ident,
                ssIniDateOf(Value).toString(QStringLiteral("yyyy/MM/dd")) + u' '
                    + ssIniTimeOf(Value).toString(QStringLiteral("H:mm:ss")));
}

int TCustomIniFile::ReadBinaryStream(const QString& Section, const QString& Name, TStream& Value)
{
    const QByteArray hex = ReadString(Section, Name, QString()).toLatin1();
    // Two hex digits make a byte, so "0A1F" writes two bytes at the stream's current position.
    // fromHex skips characters that are no hex digits. A missing key writes nothing and returns 0.
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (!bytes.isEmpty())
        Value.WriteBuffer(bytes.constData(), int(bytes.size()));
    return int(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const QString& Section, const QString& Name, TStream& Value)
{
    // Only the part from the current position to the end is stored; a stream standing at its end
    // gives an empty value.
    const std::int64_t count = Value.Size() - Value.Position();
    QByteArray bytes(qsizetype(count > 0 ? count : 0), '\0');
    if (!bytes.isEmpty())
        Value.ReadBuffer(bytes.data(), int(bytes.size()));
    WriteString(Section, Name, QString::fromLatin1(bytes.toHex().toUpper()));
}

// ---- TssIniText / TssIniRec / TssIniSection ----

void TssIniText::Set(const QString& Value)
{
    // Setting the same text again must not drop the kept bytes, so a key rewritten with its old
    // value goes back to the file byte for byte.
    if (Value == FText)
        return;
    FText = Value;
    FBytes.clear();
    FHaveBytes = false;
}

void TssIniText::KeepBytes(const QByteArray& Bytes)
{
    // The bytes are converted the same way as the setters convert their text, and are kept only
    // when both agree; otherwise Bytes would write something other than what Text shows. Call this
    // after the text is set, since a changed text discards them.
    FHaveBytes = ssIniAnsi(AnsiToString(Bytes)) == FText;
    FBytes = FHaveBytes ? Bytes : QByteArray();
}

QByteArray TssIniText::Bytes() const
{
    return FHaveBytes ? FBytes : StringToAnsi(FText);
}

TssIniRec::TssIniRec(const QString& aIdent, const QString& aValue, const QString& aComment, bool aKeyLine)
    : FKeyLine(aKeyLine)
{
    SetIdent(aIdent);
    SetValue(aValue);
    SetComment(aComment);
}

void TssIniRec::SetIdent(const QString& Value)
{
    FIdent.Set(ssIniAnsi(ssIniTrim(Value)));
}

void TssIniRec::SetValue(const QString& Value)
{
    FValue.Set(ssIniAnsi(ssIniTrim(Value)));
}

void TssIniRec::SetComment(const QString& Value)
{
    FComment.Set(ssIniAnsi(Value));
}

void TssIniRec::KeepBytes(const QByteArray& aIdent, const QByteArray& aValue, const QByteArray& aComment)
{
    FIdent.KeepBytes(aIdent);
    FValue.KeepBytes(aValue);
    FComment.KeepBytes(aComment);
}

QByteArray TssIniRec::Bytes() const
{
    // The parts were trimmed, so a line "a = 1" is written back as "a=1". A blank line has an
    // empty comment and gives no bytes.
    return IsKey() ? FIdent.Bytes() + '=' + FValue.Bytes() : FComment.Bytes();
}

TssIniSection::TssIniSection(const QString& aSection) : FIniRecList(std::make_unique<TssList>())
{
    // The list owns its records: Delete frees one, so a record that moves to another section must
    // be taken out with Extract.
    FIniRecList->SetIsOwner(true);
    SetSection(aSection);
}

TssIniSection::~TssIniSection() = default;

void TssIniSection::SetSection(const QString& Value)
{
    FSection.Set(ssIniAnsi(ssIniTrim(Value)));
}

// ---- TssFileLock ----

TssFileLock::TssFileLock(const QString& FileName) : FFileName(FileName) {}

TssFileLock::~TssFileLock()
{
    // Goes by the path stored when the lock was taken, since FFileName may name another file by
    // now.
    if (Holding()) {
        ::unlink(QFile::encodeName(FHeldLockFile).constData());
        ::close(FFHdl);
        FFHdl = INVALID_HANDLE_VALUE;
    }
}

QString TssFileLock::LockFileName(const QString& FileName)
{
    // A dot counts only after the last path delimiter: "x/app.ini" gives "x/app._@#", but
    // "x.d/app" gives "x.d/app._@#". Files that differ only in their extension share one lock
    // file.
    const qsizetype slash = std::max(FileName.lastIndexOf(u'/'), FileName.lastIndexOf(u'\\'));
    const qsizetype dot = FileName.lastIndexOf(u'.');
    const QString base = dot > slash ? FileName.left(dot) : FileName;
    return base + QStringLiteral("._@#");
}

bool TssFileLock::IsBeingWritten()
{
    // Opening the file for reading with read sharing fails with a sharing
    // violation while someone keeps it open for writing; a missing file is
    // not being written.
    try {
        TFileStream probe(FFileName, fmOpenRead | fmShareDenyWrite);
    } catch (const EFileStreamError& e) {
        // Other errors, such as missing rights, also count as not being written.
        return e.ErrorCode == ERROR_SHARING_VIOLATION;
    }
    return false;
}

// Waits for a writer to finish and returns true when it did not. With FRetryCount 3 the fourth
// busy probe gives up; with 0 the first one does, without waiting. The clock is a second limit,
// for waits that take longer than FWaitingTime.
bool TssFileLock::isOccupied()
{
    QElapsedTimer timer;
    timer.start();
    int count = 0;
    while (IsBeingWritten()) {
        ++count;
        if (count > FRetryCount || timer.elapsed() > qint64(FRetryCount) * FWaitingTime)
            return true;
        WaitWithMessages(Cardinal(std::max(0, FWaitingTime)));
    }
    return false;
}

// One attempt at the lock file: create it (or open the one there), take the
// exclusive lock without waiting, and make sure the file locked is still
// the one at the path (a holder that lets go deletes it; we may have opened
// it just before). Keep: hold it; otherwise let go at once and leave the
// file in place.
bool TssFileLock::TryTakeLock(const QString& LockFile, bool Keep)
{
    const QByteArray path = QFile::encodeName(LockFile);
    // A round is repeated only when the lock file was deleted or replaced between open and flock.
    // After three such rounds the attempt counts as failed.
    for (int round = 0; round < 3; ++round) {
        int fd;
        do
            fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        // A lock file that another user left behind may be ours to read
        // only; the advisory lock needs no more.
        if (fd < 0 && errno == EACCES) {
            do
                fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            while (fd < 0 && errno == EINTR);
        }
        if (fd < 0)
            return false;
        int r;
        do
            r = ::flock(fd, LOCK_EX | LOCK_NB);
        while (r != 0 && errno == EINTR);
        // flock belongs to the open file, not the process, so a second lock object in the same
        // program is refused here too.
        if (r != 0) {
            ::close(fd);
            return false;
        }
        // Without this check we could hold a lock on a deleted file while another process creates
        // a new one at the path and locks that, and both would believe they are alone.
        if (!ssIniSameInode(fd, LockFile)) {
            ::close(fd);
            continue;
        }
        if (!Keep) {
            ::close(fd);
            return true;
        }
        // "Replacing any existing file": ours is empty.
        if (::ftruncate(fd, 0) != 0) {
            // An empty lock file is a courtesy only; the lock holds anyway.
        }
        FFHdl = fd;
        FHeldLockFile = LockFile;
        return true;
    }
    return false;
}

bool TssFileLock::Lock()
{
    const QString lockFile = LockFileName(FFileName);
    // An object holds one lock at a time, and locks are not counted: a second Lock for the same
    // file succeeds at once, and a single UnLock releases it. For another file it fails.
    if (Holding())
        return FHeldLockFile == lockFile;
    if (isOccupied())
        return false;
    // At least one attempt is made, even with a retry count of 0.
    const int attempts = std::max(1, FRetryCount);
    for (int i = 0; i < attempts; ++i) {
        if (TryTakeLock(lockFile, true))
            return true;
        WaitWithMessages(Cardinal(std::max(0, FWaitingTime)));
    }
    return false;
}

void TssFileLock::UnLock()
{
    // A lock held for another file is left alone; the name must lead to the lock file that was
    // taken.
    if (!Holding() || FHeldLockFile != LockFileName(FFileName))
        return;
    // Deleted while still held, so that nobody takes the lock on a file
    // that is about to go.
    ::unlink(QFile::encodeName(FHeldLockFile).constData());
    ::close(FFHdl);
    FFHdl = INVALID_HANDLE_VALUE;
    FHeldLockFile.clear();
}

bool TssFileLock::IsLocked()
{
    if (Holding() && FHeldLockFile == LockFileName(FFileName))
        return true;
    if (IsBeingWritten())
        return true;
    // The test takes the lock for a moment and creates the lock file if there is none. If the file
    // cannot be opened at all, for instance because its folder is missing, the answer is "locked".
    return !TryTakeLock(LockFileName(FFileName), false);
}

bool TssFileLock::Lock(const QString& FileName, const QString& WaitingTime, const QString& RetryCount)
{
    // The numbers stay in the object for later calls; an empty text keeps the current one. They
    // are converted before FFileName is changed, so a bad number leaves the name as it was.
    if (!WaitingTime.isEmpty())
        FWaitingTime = StrToInt(WaitingTime);
    if (!RetryCount.isEmpty())
        FRetryCount = StrToInt(RetryCount);
    // The file name is lent to the plain Lock and then restored. The lock stays held under the
    // other name, so release it with UnLock(FileName).
    const QString own = FFileName;
    FFileName = FileName;
    bool result = false;
    try {
        result = Lock();
    } catch (...) {
        FFileName = own;
        throw;
    }
    FFileName = own;
    return result;
}

void TssFileLock::UnLock(const QString& FileName)
{
    const QString own = FFileName;
    FFileName = FileName;
    UnLock();
    FFileName = own;
}

bool TssFileLock::IsLocked(const QString& FileName)
{
    const QString own = FFileName;
    FFileName = FileName;
    bool result = false;
    try {
        result = IsLocked();
    } catch (...) {
        FFileName = own;
        throw;
    }
    FFileName = own;
    return result;
}

// ---- TssIniFile ----

TssIniFile::TssIniFile(const QString& IniFileName, bool OldStyle)
    : TCustomIniFile(IniFileName), FOldStyle(OldStyle), FSectionList(std::make_unique<TssList>())
{
    FSectionList->SetIsOwner(true);
    // A bare name in the old style belongs to the Windows folder, as with the platform's profile
    // functions. This must be settled before the lock object takes the name.
    if (FOldStyle && !IniFileName.contains(u'/') && !IniFileName.contains(u'\\'))
        FFileName = TssSystemInfo().WindowsDir() + u'/' + IniFileName;
    FIni_Lock = std::make_unique<TssFileLock>(FFileName);
    // Only waits for a writer to finish; the lock itself is not taken here.
    if (FIni_Lock->isOccupied())
        throw EssIniError(ssIniText(ssIniTextInUse));
}

TssIniFile::~TssIniFile()
{
    // An exception must not leave a destructor, so a failed write is only logged here. Callers
    // that need to know call UpdateFile themselves first.
    try {
        UpdateFile();
    } catch (const std::exception& e) {
        qWarning("Settings file %s was not written: %s", qPrintable(FFileName), e.what());
    }
    // The lock (and with it a held lock) goes with the object.
}

QString TssIniFile::Dequote(const QString& Value)
{
    // One pair goes, and both ends must match. The length test keeps a value that is a single
    // quote sign from counting as both ends.
    if (Value.size() > 1) {
        if (Value.startsWith(u'"') && Value.endsWith(u'"'))
            return Value.mid(1, Value.size() - 2);
        if (Value.startsWith(u'\'') && Value.endsWith(u'\''))
            return Value.mid(1, Value.size() - 2);
    }
    return Value;
}

void TssIniFile::LoadValues()
{
    if (!FShouldRead)
        return;
    // Cleared before the attempt, so a failed load is not repeated on each access; Lock asks for a
    // new one.
    FShouldRead = false;
    // A missing file is no error: the list stays as it is, and a later write creates the file.
    if (!QFileInfo::exists(FFileName))
        return;
    std::unique_ptr<TssTextStream> ts;
    try {
        // Others may read meanwhile, but nobody may write in place.
        ts = std::make_unique<TssTextStream>(FFileName, fmOpenRead | fmShareDenyWrite);
    } catch (...) {
        FLoadFailed = true;
        throw;
    }
    FSectionList->Clear();
    // Set for the time of reading and cleared only at the end, so that UpdateFile never replaces
    // the file with a part of it.
    FLoadFailed = true;
    FStrayBytes = false;
    QStringList lines;
    QList<QByteArray> bytes;
    try {
        while (!ts->IsEof()) {
            bytes << ts->GetLineBytes();
            lines << AnsiToString(bytes.back());
        }
    } catch (const std::exception&) {
        // The lines read before the error can still be asked for, although they will not be
        // written.
        Parse(lines, bytes);
        throw EssIniError(ssIniText(ssIniTextReadError));
    }
    // A byte that is no character of the code page is read on: the file
    // was read whole, and each line keeps its own bytes until it is changed,
    // so a write-back loses none of them.
    Parse(lines, bytes);
    FStrayBytes = std::any_of(lines.cbegin(), lines.cend(), [](const QString& l) { return l.contains(QChar(0xFFFD)); });
    FLoadFailed = false;
    FIsEditing = false;
}

void TssIniFile::Parse(const QStringList& Lines, const QList<QByteArray>& Bytes)
{
    TssIniSection* current = nullptr;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const QString line = ssIniTrim(Lines.at(i));
        // The same steps on the bytes: the blanks and the signs the steps
        // look for are single bytes that no double-byte character holds.
        const QByteArray lineBytes = ssIniTrimBytes(i < Bytes.size() ? Bytes.at(i) : QByteArray());
        // A header line must end with "]". Sections of the same name stay separate here; searches
        // find the first.
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = ssIniTrim(line.mid(1, line.size() - 2));
            if (!name.isEmpty()) {
                current = new TssIniSection(name);
                current->KeepBytes(ssIniTrimBytes(lineBytes.mid(1, lineBytes.size() - 2)));
                FSectionList->Add(current);
                continue;
            }
            // "[]": kept as a comment line of the section it stands in.
        }
        // Lines before the first header go into a section without a name, made only when there is
        // such a line. Image writes no header for it.
        if (!current) {
            current = new TssIniSection(QString());
            FSectionList->Add(current);
        }
        TssIniRec* rec;
        const qsizetype eq = line.indexOf(u'=');
        if (line.isEmpty()) {
            rec = new TssIniRec(QString(), QString(), QString());
        } else if (line.startsWith(u';') || eq < 0) {
            // A line without "=" is kept as a comment even without ";", so that nothing is lost on
            // writing.
            rec = new TssIniRec(QString(), QString(), line);
            rec->KeepBytes(QByteArray(), QByteArray(), lineBytes);
        } else {
            // "=value" is a key line as well, its key empty.
            rec = new TssIniRec(line.left(eq), line.mid(eq + 1), QString(), true);
            // The position is searched anew because bytes and characters differ: after two
            // double-byte characters "=" is at 2 in the text but at 4 in the bytes. The first "="
            // splits, so "a=b=c" has the value "b=c".
            const qsizetype eqBytes = lineBytes.indexOf('=');
            rec->KeepBytes(ssIniTrimBytes(lineBytes.left(eqBytes)), ssIniTrimBytes(lineBytes.mid(eqBytes + 1)), QByteArray());
        }
        current->IniRecList()->Add(rec);
    }
}

int TssIniFile::SectionIndex(const QString& Section) const
{
    const QString asked = ssIniTrim(Section);
    int i = 0;
    for (TObject* o = FSectionList->First(); o; o = FSectionList->Next(), ++i)
        if (ssIniSameName(static_cast<TssIniSection*>(o)->Section(), asked))
            return i;
    return -1;
}

TssIniSection* TssIniFile::FindSection(const QString& Section) const
{
    const int i = SectionIndex(Section);
    return i < 0 ? nullptr : static_cast<TssIniSection*>(FSectionList->Items(i));
}

TssIniRec* TssIniFile::FindKey(TssIniSection* Sec, const QString& Ident, int* Index)
{
    // Accepts null so that callers can pass the result of FindSection directly.
    if (!Sec)
        return nullptr;
    const QString asked = ssIniTrim(Ident);
    TssList* recs = Sec->IniRecList();
    int i = 0;
    for (TObject* o = recs->First(); o; o = recs->Next(), ++i) {
        auto* rec = static_cast<TssIniRec*>(o);
        if (rec->IsKey() && ssIniSameName(rec->Ident(), asked)) {
            // Counts comment and blank lines too, as it is the position in the record list that
            // Delete expects.
            if (Index)
                *Index = i;
            return rec;
        }
    }
    return nullptr;
}

QString TssIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default)
{
    LoadValues();
    TssIniRec* rec = FindKey(FindSection(Section), Ident);
    // Default stands for a missing key only; a key with an empty value gives an empty text.
    return rec ? Dequote(rec->Value()) : Default;
}

void TssIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    // Must come before the change, or a later load would replace the list and lose it.
    LoadValues();
    TssIniSection* sec = FindSection(Section);
    if (!sec) {
        sec = new TssIniSection(Section);
        FSectionList->Add(sec);
    }
    // The value is stored as given, without added quotes. One that is itself enclosed in quotes
    // comes back from ReadString without them.
    if (TssIniRec* rec = FindKey(sec, Ident))
        rec->SetValue(Value);
    else
        // A key without a name is still a key line ("=value"), read back as one.
        sec->IniRecList()->Add(new TssIniRec(Ident, Value, QString(), true));

    // The last line goes up to just after the last key or comment line
    // before it, so that a new key stands before the blank lines that end
    // the section.
    TssList* recs = sec->IniRecList();
    const int last = recs->Count() - 1;
    if (last > 0) {
        // With the lines k1, blank, blank and the new k2, last is 3 and target becomes 1, giving
        // k1, k2, blank, blank. When only blank lines stand before it, the key goes to the top.
        int target = 0;
        for (int i = last - 1; i >= 0; --i) {
            auto* rec = static_cast<TssIniRec*>(recs->Items(i));
            if (rec->IsKey() || rec->IsComment()) {
                target = i + 1;
                break;
            }
        }
        if (target != last)
            recs->Move(last, target);
    }
    // Set even when the value did not change, so the next UpdateFile writes the file.
    FIsEditing = true;
}

void TssIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    LoadValues();
    TssIniSection* sec = FindSection(Section);
    int index = -1;
    // Only the first key of that name goes; a duplicate further down is then the one that is
    // found. An unknown key causes no write.
    if (FindKey(sec, Ident, &index)) {
        sec->IniRecList()->Delete(index);
        FIsEditing = true;
    }
}

void TssIniFile::EraseSection(const QString& Section)
{
    LoadValues();
    int index = SectionIndex(Section);
    if (index < 0)
        return;
    // Comment lines outlive their section: they move to the end of the section before it, or into
    // a nameless one put in front when the first section is erased. Keys and blank lines go.
    TssIniSection* receiver;
    if (index == 0) {
        receiver = new TssIniSection(QString());
        FSectionList->Insert(0, receiver);
        index = 1;
    } else {
        receiver = static_cast<TssIniSection*>(FSectionList->Items(index - 1));
    }
    auto* sec = static_cast<TssIniSection*>(FSectionList->Items(index));
    TssList* recs = sec->IniRecList();
    // Collected first, because taking records out would change the list during the walk.
    std::vector<TssIniRec*> comments;
    for (TObject* o = recs->First(); o; o = recs->Next())
        if (static_cast<TssIniRec*>(o)->IsComment())
            comments.push_back(static_cast<TssIniRec*>(o));
    for (TssIniRec* c : comments) {
        // Extract hands the record over without freeing it; the receiver's list owns it from then
        // on.
        recs->Extract(c);
        receiver->IniRecList()->Add(c);
    }
    FSectionList->Delete(index);
    // Nameless and empty, the receiver would serve nothing, so it is taken out again.
    if (receiver->Section().isEmpty() && receiver->IniRecList()->Count() == 0)
        FSectionList->Remove(receiver);
    FIsEditing = true;
}

void TssIniFile::ReadSection(const QString& Section, TStrings* Strings)
{
    if (!Strings)
        return;
    // Cleared before loading, so an unknown section or a failed load leaves no old names behind.
    Strings->Clear();
    LoadValues();
    TssIniSection* sec = FindSection(Section);
    if (!sec)
        return;
    TssList* recs = sec->IniRecList();
    for (TObject* o = recs->First(); o; o = recs->Next())
        if (static_cast<TssIniRec*>(o)->IsKey())
            Strings->Add(static_cast<TssIniRec*>(o)->Ident());
}

void TssIniFile::ReadSections(TStrings* Strings)
{
    if (!Strings)
        return;
    Strings->Clear();
    LoadValues();
    for (TObject* o = FSectionList->First(); o; o = FSectionList->Next()) {
        const QString& name = static_cast<TssIniSection*>(o)->Section();
        // The nameless section is left out; a name that occurs twice in the file is listed twice.
        if (!name.isEmpty())
            Strings->Add(name);
    }
}

void TssIniFile::ReadSectionValues(const QString& Section, TStrings* Strings)
{
    if (!Strings)
        return;
    Strings->Clear();
    LoadValues();
    TssIniSection* sec = FindSection(Section);
    if (!sec)
        return;
    TssList* recs = sec->IniRecList();
    for (TObject* o = recs->First(); o; o = recs->Next()) {
        auto* rec = static_cast<TssIniRec*>(o);
        // Keys without a value are left out here, though ReadSection lists them.
        if (!rec->IsKey() || rec->Value().isEmpty())
            continue;
        QString v = rec->Value();
        // Unlike ReadString, this removes only double quotes, and only in the old style.
        if (FOldStyle && v.size() > 1 && v.startsWith(u'"') && v.endsWith(u'"'))
            v = v.mid(1, v.size() - 2);
        Strings->Add(rec->Ident() + u'=' + v);
    }
}

bool TssIniFile::SectionExists(const QString& Section)
{
    // Asks the section names, so a section without any keys exists too.
    TStringList l;
    ReadSections(&l);
    return l.IndexOf(Section) >= 0;
}

bool TssIniFile::EntryExists(const QString& Section, const QString& Ident)
{
    TStringList l;
    ReadSection(Section, &l);
    return l.IndexOf(Ident) >= 0;
}

bool TssIniFile::ValueExists(const QString& Section, const QString& Ident)
{
    // A key whose value is empty, or just a pair of quotes, counts as missing; EntryExists asks
    // for the key alone.
    return !ReadString(Section, Ident, QString()).isEmpty();
}

QByteArray TssIniFile::Image() const
{
    // Each line ends in CR LF, whatever line ends the file had. Unchanged parts give their kept
    // bytes.
    QByteArray out;
    for (TObject* o = FSectionList->First(); o; o = FSectionList->Next()) {
        auto* sec = static_cast<TssIniSection*>(o);
        if (!sec->Section().isEmpty())
            out += '[' + sec->SectionBytes() + "]\r\n";
        TssList* recs = sec->IniRecList();
        for (TObject* r = recs->First(); r; r = recs->Next())
            out += static_cast<TssIniRec*>(r)->Bytes() + "\r\n";
    }
    return out;
}

void TssIniFile::UpdateFile()
{
    if (!FIsEditing)
        return;
    // After a failed load the list may hold only part of the file, and writing it would destroy
    // the rest.
    if (FLoadFailed)
        throw EssIniError(ssIniText(ssIniTextNotLoaded).arg(FFileName));
    // A temporary file beside the settings file, renamed into place: the
    // old file stays whole until the new one is complete on disk.
    QString why;
    if (!ssWriteFileAtomically(FFileName, Image(), &why))
        throw EssIniError(ssIniText(ssIniTextWriteError).arg(FFileName, why));
    // Reached only after a successful write; after a failure the changes stay marked and the next
    // call tries again.
    FIsEditing = false;
}

bool TssIniFile::IsLocked()
{
    return FIni_Lock->IsLocked();
}

bool TssIniFile::Lock()
{
    const bool locked = FIni_Lock->Lock();
    // Others may have changed the file before the lock was ours, so values read earlier must not
    // be written back over it. Edit after Lock, since the new load replaces the list.
    if (locked)
        FShouldRead = true;
    return locked;
}

void TssIniFile::Unlock()
{
    // Written while the lock is still held, so the next holder reads the new content. If the write
    // throws, the lock stays held.
    UpdateFile();
    FIni_Lock->UnLock();
}
