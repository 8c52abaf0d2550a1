#pragma once
// Byte streams of the runtime: the abstract stream, a stream over an open
// file descriptor, a file stream that opens and owns its file, and a stream
// in memory. Also the open-array argument (TVarRec) and the runtime's number
// texts that the text and CSV streams write and read.
//
// Windows sharing modes are kept with advisory locks (flock) on the open
// file, so that processes (and streams of one process) that follow them
// exclude each other the way the Windows program relied on:
//   - fmShareDenyNone takes no lock;
//   - any other open for writing (fmCreate, fmOpenWrite, fmOpenReadWrite)
//     and a reading open with fmShareExclusive or fmShareDenyRead takes the
//     exclusive lock;
//   - a reading open with fmShareDenyWrite or fmShareCompat takes the shared
//     lock.
// An open that cannot take its lock fails with a sharing violation
// (EFileStreamError::ErrorCode == ERROR_SHARING_VIOLATION). fmCreate takes
// the lock before it empties the file, so a file in use is never truncated.
#include "platform/rtl/Currency.h"
#include "platform/vcl/Classes.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <initializer_list>
#include <typeinfo>

// A file handle: the operating system's file descriptor.
using THandle = int;
constexpr THandle INVALID_HANDLE_VALUE = -1;

// File open modes (access in the low bits, sharing in bits 4-6).
constexpr Word fmCreate = 0xFF00;
constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;
constexpr Word fmExclusive = 0x0004; // with fmCreate: fail when the file exists
constexpr Word fmShareCompat = 0x0000;
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;

enum class TSeekOrigin { soBeginning = 0, soCurrent = 1, soEnd = 2 };
constexpr TSeekOrigin soBeginning = TSeekOrigin::soBeginning;
constexpr TSeekOrigin soCurrent = TSeekOrigin::soCurrent;
constexpr TSeekOrigin soEnd = TSeekOrigin::soEnd;
// The 16-bit origins of the older Seek.
constexpr Word soFromBeginning = 0;
constexpr Word soFromCurrent = 1;
constexpr Word soFromEnd = 2;

class EStreamError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EStreamError"); }
};

class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
    QString ClassName() const override { return QStringLiteral("EReadError"); }
};

class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
    QString ClassName() const override { return QStringLiteral("EWriteError"); }
};

// A file that could not be opened or created. ErrorCode is the Windows error
// code callers test (2 file not found, 3 path not found, 5 access denied,
// 32 sharing violation, 80 file exists); OSError the system's errno.
class EFileStreamError : public EStreamError {
public:
    EFileStreamError(const QString& message, int errorCode, int osError)
        : EStreamError(message), ErrorCode(errorCode), OSError(osError) {}
    QString ClassName() const override { return QStringLiteral("EFileStreamError"); }
    int ErrorCode = 0;
    int OSError = 0;
};

class EFOpenError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
    QString ClassName() const override { return QStringLiteral("EFOpenError"); }
};

class EFCreateError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
    QString ClassName() const override { return QStringLiteral("EFCreateError"); }
};

constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_PATH_NOT_FOUND = 3;
constexpr int ERROR_ACCESS_DENIED = 5;
constexpr int ERROR_SHARING_VIOLATION = 32;
constexpr int ERROR_FILE_EXISTS = 80;

// The Windows error code for an errno of a failed open (see EFileStreamError).
int WinErrorFromErrno(int osError, const QString& path);

class TStream : public TObject {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    // Bytes moved; 0 at the end or on a failure.
    virtual int Read(void* Buffer, int Count) = 0;
    virtual int Write(const void* Buffer, int Count) = 0;
    // The new position.
    virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) = 0;
    // The older form with a 16-bit origin (0, 1, 2); another origin raises
    // EStreamError.
    virtual std::int64_t Seek(std::int64_t Offset, Word Origin);

    std::int64_t Position() { return Seek(std::int64_t(0), soCurrent); }
    void SetPosition(std::int64_t Pos) { Seek(Pos, soBeginning); }
    virtual std::int64_t Size();
    // Default: EStreamError (a stream that cannot change its size).
    virtual void SetSize(std::int64_t NewSize);

    // Whole reads and writes: a short one raises EReadError "Stream read
    // error" / EWriteError "Stream write error".
    void ReadBuffer(void* Buffer, int Count);
    void WriteBuffer(const void* Buffer, int Count);
    // Copies Count bytes of Source from its position (0: the whole stream
    // from its start); the bytes copied.
    std::int64_t CopyFrom(TStream& Source, std::int64_t Count);
};

// A stream over an open file descriptor; the descriptor is not closed by
// this class.
class THandleStream : public TStream {
public:
    explicit THandleStream(THandle AHandle) : FHandle(AHandle) {}
    THandle Handle() const { return FHandle; }

    int Read(void* Buffer, int Count) override;
    int Write(const void* Buffer, int Count) override;
    using TStream::Seek;
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
    std::int64_t Size() override;
    void SetSize(std::int64_t NewSize) override;

protected:
    THandle FHandle = INVALID_HANDLE_VALUE;
};

// A file opened by name with an fm* mode; closed when the stream is freed.
// Failures: EFCreateError "Cannot create file "<name>". <reason>" for
// fmCreate, EFOpenError "Cannot open file "<name>". <reason>" otherwise.
class TFileStream : public THandleStream {
public:
    TFileStream(const QString& AFileName, Word Mode);
    ~TFileStream() override;
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

// A stream over bytes in memory.
class TMemoryStream : public TStream {
public:
    int Read(void* Buffer, int Count) override;
    int Write(const void* Buffer, int Count) override;
    using TStream::Seek;
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
    std::int64_t Size() override { return FData.size(); }
    void SetSize(std::int64_t NewSize) override;
    void Clear();
    const QByteArray& Data() const { return FData; }
    void SetData(const QByteArray& Bytes);
    void LoadFromFile(const QString& FileName);
    void SaveToFile(const QString& FileName);

private:
    QByteArray FData;
    std::int64_t FPosition = 0;
};

// One value of an open argument list ("array of const"): the kind and the
// value; for the kinds vtExtended, vtString and vtCurrency it may instead
// refer to a variable (built from its address), which readers fill.
struct TVarRec {
    enum TVarType {
        vtInteger, vtBoolean, vtChar, vtExtended, vtString, vtPointer, vtPChar, vtObject,
        vtWideChar, vtAnsiString, vtCurrency, vtVariant, vtInt64, vtUnicodeString, vtClass
    };

    TVarRec(int v) : VType(vtInteger), VInteger(v) {}
    TVarRec(short v) : VType(vtInteger), VInteger(v) {}
    TVarRec(signed char v) : VType(vtInteger), VInteger(v) {}
    TVarRec(unsigned char v) : VType(vtInteger), VInteger(v) {}
    TVarRec(unsigned short v) : VType(vtInteger), VInteger(v) {}
    TVarRec(unsigned v) : VType(vtInt64), VInteger(v) {}
    TVarRec(long v) : VType(vtInt64), VInteger(v) {}
    TVarRec(long long v) : VType(vtInt64), VInteger(v) {}
    TVarRec(unsigned long v) : VType(vtInt64), VInteger(static_cast<std::int64_t>(v)) {}
    TVarRec(unsigned long long v) : VType(vtInt64), VInteger(static_cast<std::int64_t>(v)) {}
    TVarRec(bool v) : VType(vtBoolean), VBoolean(v) {}
    TVarRec(char v) : VType(vtChar), VChar(v) {}
    TVarRec(char16_t v) : VType(vtWideChar), VWideChar(v) {}
    TVarRec(QChar v) : VType(vtWideChar), VWideChar(v.unicode()) {}
    TVarRec(double v) : VType(vtExtended), VExtended(v) {}
    TVarRec(float v) : VType(vtExtended), VExtended(v) {}
    TVarRec(long double v) : VType(vtExtended), VExtended(static_cast<double>(v)) {}
    TVarRec(Currency v) : VType(vtCurrency), VCurrency(v) {}
    TVarRec(const QString& v) : VType(vtUnicodeString), VString(v) {}
    // C++ literals are UTF-8 text.
    TVarRec(const char* v) : VType(vtUnicodeString), VString(QString::fromUtf8(v)) {}
    TVarRec(const char16_t* v) : VType(vtUnicodeString), VString(QString::fromUtf16(v)) {}
    // A byte string in the ANSI code page.
    TVarRec(const QByteArray& v) : VType(vtAnsiString), VAnsiString(v) {}
    TVarRec(const QVariant& v) : VType(vtVariant), VVariant(v) {}
    TVarRec(TObject* v) : VType(vtObject), VObject(v) {}
    // A class (not an object of it): TVarRec(typeid(TMyClass)).
    TVarRec(const std::type_info& v) : VType(vtClass), VClass(&v) {}
    TVarRec(const void* v) : VType(vtPointer), VPointer(v) {}
    // Variables to be filled.
    TVarRec(double* p) : VType(vtExtended), VPExtended(p) {}
    TVarRec(QString* p) : VType(vtString), VPString(p) {}
    TVarRec(Currency* p) : VType(vtCurrency), VPCurrency(p) {}
    // A zero-terminated byte string in the ANSI code page.
    static TVarRec PChar(const char* p)
    {
        TVarRec r(static_cast<const void*>(p));
        r.VType = vtPChar;
        r.VPChar = p;
        return r;
    }

    TVarType VType;
    std::int64_t VInteger = 0;
    bool VBoolean = false;
    char VChar = 0;
    char16_t VWideChar = 0;
    double VExtended = 0;
    Currency VCurrency;
    QString VString;
    QByteArray VAnsiString;
    QVariant VVariant;
    TObject* VObject = nullptr;
    const std::type_info* VClass = nullptr;
    const void* VPointer = nullptr;
    const char* VPChar = nullptr;
    double* VPExtended = nullptr;
    QString* VPString = nullptr;
    Currency* VPCurrency = nullptr;
};
using TVarRecs = std::initializer_list<TVarRec>;

// The runtime's number texts.
// General float text with 15 significant digits: "0.0001", "1E-5", "1.5E20",
// "123456789012345"; the decimal point is ".".
QString FloatToStr(double Value);
// Strict conversions: blanks before the number are allowed (and after it for
// floats); "$1F" and "0x1F" are hexadecimal integers. Anything else raises
// EConvertError "'<text>' is not a valid integer value" / "... floating
// point value".
int StrToInt(const QString& S);
std::int64_t StrToInt64(const QString& S);
double StrToFloat(const QString& S);
// The class name of an object as the runtime gives it ("nil" for none).
QString ObjectClassName(const TObject* Obj);
// The name of a class as the runtime gives it.
QString ClassTypeName(const std::type_info& Class);
