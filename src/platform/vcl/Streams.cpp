/*
 * Moves bytes through streams over a file descriptor or a memory buffer, and converts numbers and
 * type names to and from text. The base stream builds its exact reads, copying and size on the
 * Read, Write and Seek of its descendants. Read and Write may answer a short count, while
 * ReadBuffer and WriteBuffer turn one into an exception. A file stream takes its advisory lock
 * while it is being built and holds it until it is destroyed. The number parsers throw
 * EConvertError for text they do not accept.
 */
#include "platform/vcl/Streams.h"

#include "platform/rtl/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

// ---- TStream -------------------------------------------------------------

std::int64_t TStream::Seek(std::int64_t Offset, Word Origin)
{
    // Turns the numeric origins into the typed ones, so a descendant has only the typed Seek to
    // implement.
    switch (Origin) {
    case soFromBeginning:
        return Seek(Offset, soBeginning);
    case soFromCurrent:
        return Seek(Offset, soCurrent);
    case soFromEnd:
        return Seek(Offset, soEnd);
    default:
        throw EStreamError(QStringLiteral("Invalid stream origin (%1)").arg(Origin));
    }
}

std::int64_t TStream::Size()
{
    // Measures by going to the end and back, so the stream must be seekable; the position is
    // restored before the answer is given.
    const std::int64_t pos = Seek(std::int64_t(0), soCurrent);
    const std::int64_t size = Seek(std::int64_t(0), soEnd);
    Seek(pos, soBeginning);
    return size;
}

void TStream::SetSize(std::int64_t)
{
    throw EStreamError(QStringLiteral("Stream size cannot be changed"));
}

void TStream::ReadBuffer(void* Buffer, int Count)
{
    // A short read has already moved the position when this throws. A Count of zero or less does
    // nothing.
    if (Count > 0 && Read(Buffer, Count) != Count)
        throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const void* Buffer, int Count)
{
    if (Count > 0 && Write(Buffer, Count) != Count)
        throw EWriteError(QStringLiteral("Stream write error"));
}

std::int64_t TStream::CopyFrom(TStream& Source, std::int64_t Count)
{
    // Count 0 means the whole source from its start; another count copies from the source's
    // current position. A negative count copies nothing.
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    char buf[65536];
    std::int64_t done = 0;
    while (done < Count) {
        // Copies in pieces: 70000 bytes go as 65536 and then 4464. If a later piece fails, the
        // earlier ones stay written.
        const int n = static_cast<int>(std::min<std::int64_t>(Count - done, sizeof buf));
        Source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        done += n;
    }
    return done;
}

// ---- THandleStream -------------------------------------------------------

int THandleStream::Read(void* Buffer, int Count)
{
    if (Count <= 0)
        return 0;
    char* p = static_cast<char*>(Buffer);
    int done = 0;
    // One read call may deliver less than was asked, so it repeats until Count is reached. End of
    // file and an error both end the loop, and the caller sees just the shorter count.
    while (done < Count) {
        const ssize_t n = ::read(FHandle, p + done, static_cast<size_t>(Count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<int>(n);
    }
    return done;
}

int THandleStream::Write(const void* Buffer, int Count)
{
    if (Count <= 0)
        return 0;
    const char* p = static_cast<const char*>(Buffer);
    int done = 0;
    while (done < Count) {
        // The system may take only part of the bytes; the next round goes on from p + done. An
        // interrupted call is simply repeated.
        const ssize_t n = ::write(FHandle, p + done, static_cast<size_t>(Count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<int>(n);
    }
    return done;
}

std::int64_t THandleStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    const off_t r = ::lseek(FHandle, static_cast<off_t>(Offset), whence);
    return r < 0 ? -1 : static_cast<std::int64_t>(r);
}

std::int64_t THandleStream::Size()
{
    struct stat st;
    // fstat leaves the file position alone; seeking to the end is the fallback.
    if (::fstat(FHandle, &st) != 0)
        return TStream::Size();
    return static_cast<std::int64_t>(st.st_size);
}

void THandleStream::SetSize(std::int64_t NewSize)
{
    const std::int64_t pos = Position();
    if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
        throw EWriteError(QStringLiteral("Stream write error"));
    // ftruncate does not move the position. Left beyond the new end, the next write would leave a
    // gap of zeros.
    if (pos > NewSize)
        Seek(NewSize, soBeginning);
}

// ---- TFileStream ---------------------------------------------------------

int WinErrorFromErrno(int osError, const QString& path)
{
    switch (osError) {
    case ENOENT: {
        // The system has one code for a missing file and a missing folder; looking at the parent
        // folder tells them apart.
        const QFileInfo fi(path);
        return fi.absoluteDir().exists() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case EWOULDBLOCK:
        return ERROR_SHARING_VIOLATION;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    default:
        // Codes without a counterpart here pass through unchanged, so the result can also be a
        // plain errno value.
        return osError;
    }
}

namespace {
QString StreamsOsErrorText(int osError)
{
    if (osError == EWOULDBLOCK)
        return QStringLiteral("The process cannot access the file because it is being used by another process");
    return QString::fromLocal8Bit(std::strerror(osError));
}
} // namespace

// The order matters: open, refuse a folder, lock, and only then empty the file. Opening with
// O_TRUNC would wipe a file that another holder has locked. A throwing constructor never reaches
// its own destructor, so each failure after the open closes fd by hand, and FHandle is set last.
TFileStream::TFileStream(const QString& AFileName, Word Mode) : THandleStream(INVALID_HANDLE_VALUE), FFileName(AFileName)
{
    const bool create = (Mode & 0xFF00) == fmCreate;
    const int access = Mode & 0x0003;
    const int share = Mode & 0x00F0;
    int flags = O_CLOEXEC;
    if (create) {
        flags |= O_RDWR | O_CREAT;
        // With O_EXCL an existing file makes the open fail, with ERROR_FILE_EXISTS as the code.
        if (Mode & fmExclusive)
            flags |= O_EXCL;
    } else if (access == fmOpenWrite) {
        flags |= O_WRONLY;
    } else if (access == fmOpenReadWrite) {
        flags |= O_RDWR;
    } else {
        flags |= O_RDONLY;
    }

    // Always throws, so the code after a call to it is not reached.
    auto fail = [&](int err) {
        const QString reason = StreamsOsErrorText(err);
        const int code = WinErrorFromErrno(err, AFileName);
        if (create)
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, reason), code, err);
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, reason), code, err);
    };

    const QByteArray path = QFile::encodeName(AFileName);
    int fd;
    do
        fd = ::open(path.constData(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        fail(errno);
    // A folder opens for reading here but reads nothing but errors; on the
    // platform the system was built for it does not open as a file at all.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail(EISDIR);
    }

    int lock = 0;
    // Two streams opened with fmOpenRead and fmShareDenyWrite both hold LOCK_SH and coexist; one
    // opened for writing asks for LOCK_EX and is refused while they live. fmShareDenyNone takes no
    // lock and so is not stopped by one either. flock binds only programs that also use it.
    if (share != fmShareDenyNone) {
        if (create || access != fmOpenRead || share == fmShareExclusive || share == fmShareDenyRead)
            lock = LOCK_EX;
        else
            lock = LOCK_SH;
    }
    if (lock != 0) {
        int r;
        // LOCK_NB makes a held lock fail at once instead of waiting for its release.
        do
            r = ::flock(fd, lock | LOCK_NB);
        while (r != 0 && errno == EINTR);
        if (r != 0) {
            // Kept before close, which may overwrite errno.
            const int err = errno;
            ::close(fd);
            fail(err == EWOULDBLOCK ? EWOULDBLOCK : err);
        }
    }
    // Emptied only once the file is ours.
    if (create && ::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        fail(err);
    }
    FHandle = fd;
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0)
        ::close(FHandle); // also releases the lock
}

// ---- TMemoryStream -------------------------------------------------------

int TMemoryStream::Read(void* Buffer, int Count)
{
    // The position may lie past the end, since Seek sets no upper limit; such a read gives 0.
    if (Count <= 0 || FPosition >= FData.size())
        return 0;
    const int n = static_cast<int>(std::min<std::int64_t>(Count, FData.size() - FPosition));
    std::memcpy(Buffer, FData.constData() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int TMemoryStream::Write(const void* Buffer, int Count)
{
    if (Count <= 0)
        return 0;
    const std::int64_t end = FPosition + Count;
    // Grows to fit, with zeros in any gap: 2 bytes written at position 10 of a 4-byte stream make
    // 12 bytes, with 4 to 9 zero.
    if (end > FData.size())
        FData.resize(static_cast<qsizetype>(end), '\0');
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition = end;
    return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    std::int64_t target = Offset;
    if (Origin == soCurrent)
        target += FPosition;
    else if (Origin == soEnd)
        target += FData.size();
    // A target before the start becomes 0, where the handle stream answers -1. Past the end is
    // allowed, and the data grows only on a write.
    FPosition = std::max<std::int64_t>(0, target);
    return FPosition;
}

void TMemoryStream::SetSize(std::int64_t NewSize)
{
    FData.resize(static_cast<qsizetype>(std::max<std::int64_t>(0, NewSize)), '\0');
    // Shrinking pulls the position back to the new end.
    FPosition = std::min<std::int64_t>(FPosition, FData.size());
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::SetData(const QByteArray& Bytes)
{
    FData = Bytes;
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const QString& FileName)
{
    // Opened before Clear, so a file that cannot be opened leaves the present contents untouched.
    // The bytes go straight into the buffer, which leaves the position at 0.
    TFileStream f(FileName, fmOpenRead | fmShareDenyWrite);
    Clear();
    FData.resize(static_cast<qsizetype>(f.Size()));
    f.ReadBuffer(FData.data(), static_cast<int>(FData.size()));
}

void TMemoryStream::SaveToFile(const QString& FileName)
{
    // Whole or not at all: a full disk leaves the former file as it was.
    if (QString why; !WriteFileAtomically(FileName, FData, &why))
        throw EWriteError(QStringLiteral("%1: %2").arg(FileName, why));
}

// ---- number texts --------------------------------------------------------

QString FloatToStr(double Value)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Also catches negative zero, which would otherwise keep its sign.
    if (Value == 0)
        return QStringLiteral("0");
    // 15 significant digits: d.dddddddddddddde[+-]xx
    char buf[64];
    // Rounding to 15 digits hides binary noise: 0.1 + 0.2 comes out as 0.3. For 1234.5 the digits
    // become 12345 and exp10 is 3, so the point goes after the fourth digit.
    std::snprintf(buf, sizeof buf, "%.14e", Value);
    const QString e = QString::fromLatin1(buf);
    const bool neg = e.startsWith(QLatin1Char('-'));
    const int ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.mid(neg ? 1 : 0, ePos - (neg ? 1 : 0));
    digits.remove(QLatin1Char('.'));
    const int exp10 = e.mid(ePos + 1).toInt(); // value = 0.d1d2... * 10^(exp10+1)
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    const int pointPos = exp10 + 1; // digits before the decimal point
    QString out;
    // Plain notation covers 15 digits before the point and three zeros after it: 1e14 is written
    // out and 1e15 gives 1E15, while 0.00012 stays and 0.00001 gives 1E-5.
    if (pointPos > 15 || pointPos < -3) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += QLatin1Char('.') + digits.mid(1);
        out += QLatin1Char('E');
        if (exp10 < 0)
            out += QLatin1Char('-');
        out += QString::number(std::abs(exp10));
    } else if (pointPos <= 0) {
        out = QStringLiteral("0.") + QString(-pointPos, QLatin1Char('0')) + digits;
    } else if (pointPos >= digits.size()) {
        // Puts back the zeros stripped above: 1200 has digits 12 and pointPos 4.
        out = digits + QString(pointPos - digits.size(), QLatin1Char('0'));
    } else {
        out = digits.left(pointPos) + QLatin1Char('.') + digits.mid(pointPos);
    }
    return neg ? QLatin1Char('-') + out : out;
}

namespace {
// Accepts leading blanks, a sign, a $ or 0x prefix and then digits up to the end; trailing blanks
// fail. Value is written only on success.
bool StreamsParseInt64(const QString& S, std::int64_t& Value, bool* IsHex = nullptr)
{
    int i = 0;
    const int n = S.size();
    while (i < n && (S.at(i) == QLatin1Char(' ') || S.at(i) == QLatin1Char('\t')))
        ++i;
    bool neg = false;
    if (i < n && (S.at(i) == QLatin1Char('+') || S.at(i) == QLatin1Char('-'))) {
        neg = S.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && S.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && S.at(i) == QLatin1Char('0') && (S.at(i + 1) == QLatin1Char('x') || S.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (IsHex)
        *IsHex = base == 16;
    // A bare sign or prefix has no digits and is refused, as is an empty text.
    if (i >= n)
        return false;
    unsigned long long acc = 0;
    for (; i < n; ++i) {
        const char16_t c = S.at(i).unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return false;
        // Tested before multiplying, as the unsigned product would wrap unnoticed. In base 10,
        // 1844674407370955161 may still take a 5 but not a 6.
        if (acc > (~0ULL - static_cast<unsigned>(d)) / static_cast<unsigned>(base))
            return false;
        acc = acc * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    if (base == 10) {
        // The negative side reaches one further than the positive. Negating in unsigned arithmetic
        // keeps that lowest value from overflowing.
        if (neg ? acc > 9223372036854775808ULL : acc > 9223372036854775807ULL)
            return false;
        Value = neg ? static_cast<std::int64_t>(0 - acc) : static_cast<std::int64_t>(acc);
    } else {
        // Hexadecimal texts give the bit pattern.
        Value = static_cast<std::int64_t>(acc);
        if (neg)
            Value = -Value;
    }
    return true;
}
} // namespace

std::int64_t StrToInt64(const QString& S)
{
    std::int64_t v = 0;
    if (!StreamsParseInt64(S, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(S));
    return v;
}

int StrToInt(const QString& S)
{
    std::int64_t v = 0;
    bool hex = false;
    const bool ok = StreamsParseInt64(S, v, &hex);
    // Eight hex digits are read as a 32-bit pattern: $FFFFFFFF gives -1, while decimal 4294967295
    // is out of range and throws.
    if (ok && hex && v >= 0 && v <= 0xFFFFFFFFLL)
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(S));
    return static_cast<int>(v);
}

double StrToFloat(const QString& S)
{
    // The pattern decides the form before the conversion, so words such as nan and inf are
    // refused. 5. and .5 pass, a lone point does not. Blanks are trimmed at both ends, unlike for
    // integers.
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString t = S.trimmed();
    bool ok = re.match(t).hasMatch();
    double v = 0;
    if (ok)
        v = QLocale::c().toDouble(t, &ok);
    // The C locale fixes the point as decimal sign whatever the user's settings. A number too
    // large for a double, such as 1E400, throws.
    if (!ok || !std::isfinite(v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(S));
    return v;
}

QString ObjectClassName(const TObject* Obj)
{
    // Tested first, as a null pointer has no object whose type could be asked for.
    if (!Obj)
        return QStringLiteral("nil");
    return ClassTypeName(typeid(*Obj));
}

QString ClassTypeName(const std::type_info& Class)
{
    const char* mangled = Class.name();
    int status = 0;
    // The demangler allocates the text and the caller must free it, which happens after the copy
    // into name. If it fails, the raw name is the answer.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}
