/*
 * Puts one memory buffer in front of a TStream and builds file and text access on it. The buffer
 * serves one direction at a time: FillBuffer loads it for reading, the first Write turns it into a
 * write buffer, and FlushBuffer writes it out and leaves it inactive. Reading text, seeking and
 * stepping back work on this buffer, so they share its pointer, its limits and the record of where
 * the underlying stream stands. That stream must not be moved from outside while a buffer is
 * active. Pending bytes reach it when the buffer fills up, on a seek outside the buffer, on a
 * refill, on FlushBuffer or at destruction.
 */
#include "util/ssStream.h"

#include "platform/rtl/ResStrings.h"
#include "util/ssStrUtils.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>

// Texts of this unit's string resources.
namespace {
const char16_t* const ssStreamTextEof = u"ファイル終端です";
const char16_t* const ssStreamTextReadError = u"入力時にエラーが発生";
const char16_t* const ssStreamTextWriteError = u"出力時にエラー発生";
const char16_t* const ssStreamTextBadOrigin = u"Seek基準が不正です (%d)";
const char16_t* const ssStreamTextSeekError = u"シークエラー";
const char16_t* const ssStreamTextPutbackOverflow = u"Putback オーバーフロー";
const char16_t* const ssStreamTextBadState = u"不正なバッファ状態";

// fromUtf16 gets no length here, so it reads up to the terminating zero that each literal carries.
QString ssStreamText(const char16_t* Text)
{
    return QString::fromUtf16(Text);
}
} // namespace

// ---- TssStream -------------------------------------------------------------

TssStream::TssStream(TStream* Stream) : fStream(Stream)
{
    fBuffer.resize(static_cast<std::size_t>(fBufSize));
    if (fStream) {
        // The position is taken over as it stands, so a stream handed over in the middle is
        // continued from there. With a null stream, position and size stay 0.
        fStreamPos = fStream->Position();
        fLogicalSize = fStream->Size();
    }
    fLogicalPosition = fStreamPos;
}

// Virtual calls no longer reach derived classes here, so an override of FlushBuffer must be given
// its chance in the derived destructor. The exception is caught because one that leaves a
// destructor ends the program.
TssStream::~TssStream()
{
    if (fBufIsUpdate && fStream) {
        try {
            TssStream::FlushBuffer();
        } catch (const Exception& e) {
            qWarning("TssStream: pending bytes were not written: %s", e.what());
        }
    }
}

// Forgets the buffer without writing it or moving the underlying stream; callers settle both
// first. With fBufPtr at -1 the next read refills and PutBack refuses.
void TssStream::ResetBuffer()
{
    fBufPtr = -1;
    fBufLast = 0;
    fBufEnd = 0;
    fState = bsUnknown;
    fBufIsUpdate = false;
}

void TssStream::SetBuffSize(int Size)
{
    // An active buffer may hold unread or unwritten bytes that a new size would drop, so the call
    // is then ignored, as it is for a size of 0 or less.
    if (fState != bsUnknown || Size <= 0)
        return;
    fBufSize = Size;
    fBuffer.assign(static_cast<std::size_t>(Size), '\0');
}

// Derives the position from where the underlying stream stands, which differs by state. Example
// for reading: 8192 bytes were loaded from position 0 and 100 are consumed, so 8192 + (100 - 8192)
// = 100.
std::int64_t TssStream::LogicalPosition() const
{
    switch (fState) {
    case bsUnknown:
        return fStreamPos;
    case bsRead:
        // The underlying stream stands after the bytes read.
        return fStreamPos + (fBufPtr - fBufEnd);
    case bsWrite:
        // The underlying stream stands at the buffer's start.
        return fStreamPos + fBufPtr;
    }
    throw EStreamError(ssStreamText(ssStreamTextBadState));
}

bool TssStream::FillBuffer()
{
    if (fBufIsUpdate)
        FlushBuffer(); // never drop bytes not yet written
    // Must be recorded before the read moves fStreamPos on, because Seek and Write use it as the
    // position of the buffer's first byte.
    fLogicalPosition = fStreamPos;
    const int n = fStream->Read(fBuffer.data(), fBufSize);
    if (n > 0) {
        fStreamPos += n;
        fBufPtr = 0;
        fBufLast = n;
        fBufEnd = n;
        fState = bsRead;
        fBufIsUpdate = false;
        // Called after the fields are set, so a handler already sees the new buffer as active.
        DoFillBuffer();
        return true;
    }
    ResetBuffer();
    return false;
}

// Leaves the underlying stream at the logical position, whichever state the buffer was in, so that
// later reads and writes carry on from there. Example: 50 bytes written from position 1000 with
// the current byte at 20 put the stream at 1050, and the step back of 50 - 20 = 30 gives 1020.
bool TssStream::FlushBuffer()
{
    const int cur = fBufPtr;
    const int n = fBufLast;
    if (fState == bsWrite && n > 0) {
        const int written = fStream->Write(fBuffer.data(), n);
        if (written > 0)
            fStreamPos += written;
        if (written != n)
            throw EWriteError(ssStreamText(ssStreamTextWriteError));
        // A current byte before the end of the written bytes (after a seek
        // back inside the buffer) stays the current position.
        if (cur >= 0 && cur < n)
            fStreamPos = fStream->Seek(fStreamPos - (n - cur), soBeginning);
    } else if (fState == bsRead && fBufPtr < fBufEnd) {
        // Nothing to write; the underlying stream goes back to the current
        // byte so that the position is kept.
        fStreamPos = fStream->Seek(LogicalPosition(), soBeginning);
    }
    // Comes after the steps above because LogicalPosition depends on the state and on the pointers
    // cleared here.
    ResetBuffer();
    fLogicalPosition = fStreamPos;
    DoFlushBuffer();
    return true;
}

void TssStream::DoFillBuffer()
{
    if (OnFillBuffer)
        OnFillBuffer(this);
}

void TssStream::DoFlushBuffer()
{
    if (OnFlushBuffer)
        OnFlushBuffer(this);
}

// Copies from the buffer and refills it as often as needed. With an empty 8192-byte buffer, a
// request for 10000 bytes is met by 8192 and then 1808 if the data reaches that far. At the end of
// the data the count is smaller than asked, and no exception is raised here.
int TssStream::Read(void* Buffer, int Count)
{
    char* out = static_cast<char*>(Buffer);
    int done = 0;
    while (Count > 0) {
        // Also true after writing at the end of the buffer: those bytes are flushed before the
        // next ones are loaded. After a seek back inside a write buffer, the bytes just written
        // are read from memory.
        if (fBufPtr < 0 || fBufPtr >= fBufLast) {
            if (fBufIsUpdate)
                FlushBuffer();
            if (!FillBuffer())
                break;
        }
        const int n = std::min(fBufLast - fBufPtr, Count);
        std::memcpy(out + done, fBuffer.data() + fBufPtr, static_cast<std::size_t>(n));
        fBufPtr += n;
        done += n;
        Count -= n;
    }
    return done;
}

// Collects bytes in the buffer and passes them on when it is full. Example of a change after
// reading: "abcdef" is loaded, two bytes are consumed and "X" is written. The buffer becomes
// "abXdef", the flush writes all six bytes from the old start, and the position returns to 3.
int TssStream::Write(const void* Buffer, int Count)
{
    const char* in = static_cast<const char*>(Buffer);
    int done = 0;
    while (Count > 0) {
        if (fState == bsRead) {
            // The buffer (bytes read and the changes) is written back whole.
            fStreamPos = fStream->Seek(fLogicalPosition, soBeginning);
            fState = bsWrite;
            // fBufLast takes the old fBufEnd, so this must stand before fBufEnd is widened to the
            // whole buffer.
            fBufLast = fBufEnd;
            fBufEnd = fBufSize;
        } else if (fState == bsUnknown) {
            fLogicalPosition = fStreamPos;
            fBufPtr = 0;
            fBufLast = 0;
            fBufEnd = fBufSize;
            fState = bsWrite;
        }
        // n is 0 when a completely filled and consumed read buffer has just been switched to
        // writing. The flush below then writes it back unchanged and the loop goes on with an
        // empty buffer.
        const int n = std::min(fBufEnd - fBufPtr, Count);
        std::memcpy(fBuffer.data() + fBufPtr, in + done, static_cast<std::size_t>(n));
        fBufPtr += n;
        // Only grows, so overwriting bytes in the middle does not cut off those behind them.
        fBufLast = std::max(fBufLast, fBufPtr);
        fBufIsUpdate = true;
        done += n;
        Count -= n;
        // A larger logical size is kept even when the current byte stepped
        // back inside the buffer before this write.
        fLogicalSize = std::max(fLogicalSize, fLogicalPosition + fBufLast);
        if (fBufPtr >= fBufEnd)
            FlushBuffer();
    }
    return done;
}

// Turns the origin into an absolute target, then tries the cheap ways first: no move, a move of
// the pointer inside the buffer, and only then a seek of the underlying stream. Origin 2 counts
// from fLogicalSize, so bytes still waiting in the buffer are included.
std::int64_t TssStream::Seek(std::int64_t Offset, Word Origin)
{
    std::int64_t target;
    switch (Origin) {
    case 0:
        target = Offset;
        break;
    case 1:
        target = LogicalPosition() + Offset;
        break;
    case 2:
        target = fLogicalSize + Offset;
        break;
    default:
        throw EStreamError(::Format(ssStreamText(ssStreamTextBadOrigin), int(Origin)));
    }
    if (target < 0)
        target = 0;
    const std::int64_t cur = LogicalPosition();
    if (target == cur)
        return cur;
    // The end of the valid bytes counts as inside: a write there appends to the buffer, and a read
    // there triggers the next fill.
    if (fState != bsUnknown && target >= fLogicalPosition && target <= fLogicalPosition + fBufLast) {
        fBufPtr = static_cast<int>(target - fLogicalPosition);
        return target;
    }
    // Only written bytes need saving. A read buffer can simply be dropped, since the target is
    // absolute and does not depend on where the stream stands.
    if (fState == bsWrite) {
        try {
            FlushBuffer();
        } catch (const EWriteError&) {
            throw EStreamError(ssStreamText(ssStreamTextSeekError));
        }
    }
    const std::int64_t pos = fStream->Seek(target, soBeginning);
    if (pos < 0)
        throw EStreamError(ssStreamText(ssStreamTextSeekError));
    fStreamPos = pos;
    ResetBuffer();
    fLogicalPosition = fStreamPos;
    return fStreamPos;
}

std::int64_t TssStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    // The cast relies on the enumerators having the values 0, 1 and 2 that the other overload
    // tests.
    return Seek(Offset, static_cast<Word>(Origin));
}

// Works after a byte has just been read, even across a refill, because the pointer then stands at
// 1 or higher. Bytes of an earlier buffer cannot be reached.
void TssStream::PutBack(char Byte)
{
    if (fBufPtr <= 0)
        throw EStreamError(ssStreamText(ssStreamTextPutbackOverflow));
    --fBufPtr;
    fBuffer[static_cast<std::size_t>(fBufPtr)] = Byte;
}

bool TssStream::IsEof()
{
    // fLogicalSize is taken from the underlying stream once, in the constructor, and after that
    // only Write raises it.
    return LogicalPosition() >= fLogicalSize;
}

// ---- TssFileStream ---------------------------------------------------------

TssFileStream::TssFileStream(const QString& FileName, Word Mode) : TssStream(new TFileStream(FileName, Mode))
{
    // Set in the body because the base constructor takes the stream as not owned; FreeOwnStream
    // deletes it only with this flag.
    fOwnStream = true;
}

TssFileStream::TssFileStream(THandle Handle) : TssStream(new THandleStream(Handle))
{
    fOwnStream = true;
}

TssFileStream::TssFileStream(TStream* Stream) : TssStream(Stream) {}

// Flushes here and not in the base destructor, which runs after the owned stream has been deleted.
TssFileStream::~TssFileStream()
{
    if (fBufIsUpdate && fStream) {
        try {
            FlushBuffer();
        } catch (const Exception& e) {
            qWarning("TssFileStream: pending bytes were not written: %s", e.what());
        }
    }
    // Clears fBufIsUpdate even after a failed flush, so the base destructor does not try again.
    ResetBuffer();
    FreeOwnStream();
}

void TssFileStream::FreeOwnStream()
{
    if (fOwnStream)
        delete fStream;
    fStream = nullptr;
    fOwnStream = false;
}

// ---- TssTextStream: reading ----------------------------------------------------

void TssTextStream::SkipSpaces()
{
    char c;
    while (ReadByte(c)) {
        // Compared as unsigned: where char is signed, a Shift-JIS byte above 127 would be negative
        // and pass for a space.
        if (static_cast<unsigned char>(c) > 32) {
            PutBack(c);
            return;
        }
    }
}

char TssTextStream::GetChar()
{
    if (IsEof())
        throw EStreamEOF(ssStreamText(ssStreamTextEof));
    char c;
    if (!ReadByte(c))
        throw EReadError(ssStreamText(ssStreamTextReadError));
    if (c == '\r') {
        char d;
        // The byte after a CR has to be read to recognise CR LF; if it is something else it goes
        // back, and the lone CR is returned as it is.
        if (ReadByte(d)) {
            if (d == '\n')
                return '\n';
            PutBack(d);
        }
    }
    return c;
}

QString TssTextStream::GetLine()
{
    return AnsiToString(GetLineBytes());
}

// Collects a line across as many buffers as it spans. "ab", CR LF, "cd" gives "ab", then "cd",
// then EStreamEOF; a line end at the very end of the data adds no empty line.
QByteArray TssTextStream::GetLineBytes()
{
    if (IsEof())
        throw EStreamEOF(ssStreamText(ssStreamTextEof));
    QByteArray bytes;
    for (;;) {
        if (fBufPtr < 0 || fBufPtr >= fBufLast) {
            if (fBufIsUpdate)
                FlushBuffer();
            if (!FillBuffer())
                break;
        }
        // Scan the buffer for the line end; a trail byte of Shift-JIS is
        // never CR or LF, so bytes are safe to scan.
        const char* start = fBuffer.data() + fBufPtr;
        const char* end = fBuffer.data() + fBufLast;
        const char* p = start;
        while (p < end && *p != '\r' && *p != '\n')
            ++p;
        bytes.append(start, p - start);
        fBufPtr += static_cast<int>(p - start);
        if (p == end)
            continue;
        const char c = *p;
        ++fBufPtr;
        if (c == '\r') {
            // The LF of a CR LF may lie in the next buffer, so it is fetched through ReadByte,
            // which refills.
            char d;
            if (ReadByte(d) && d != '\n')
                PutBack(d);
        }
        break;
    }
    return bytes;
}

QString TssTextStream::GetToken(const QByteArray& Delimiters)
{
    auto isDelimiter = [&](char c) {
        if (Delimiters.isEmpty())
            return static_cast<unsigned char>(c) <= 32;
        return c == '\r' || c == '\n' || Delimiters.contains(c);
    };
    char c;
    do {
        if (!ReadByte(c))
            throw EStreamEOF(ssStreamText(ssStreamTextEof));
    } while (isDelimiter(c));
    QByteArray token;
    for (;;) {
        token.append(c);
        // The trail byte is taken unseen, since it can equal a delimiter: in the pair 83 5C the
        // second byte has the code of a backslash.
        if (IsLeadByte(static_cast<unsigned char>(c))) {
            char trail;
            if (!ReadByte(trail))
                break;
            token.append(trail);
        }
        if (!ReadByte(c))
            break;
        if (isDelimiter(c)) {
            // The delimiter stays in the stream, so GetLine after a token still finds the line
            // end.
            PutBack(c);
            break;
        }
    }
    return AnsiToString(token);
}

int TssTextStream::GetInteger()
{
    SkipSpaces();
    if (IsEof())
        throw EStreamEOF(ssStreamText(ssStreamTextEof));
    // The token ends only at a byte up to code 32, so "12,34" is converted as one piece.
    return StrToInt(GetToken());
}

double TssTextStream::GetFloat()
{
    SkipSpaces();
    if (IsEof())
        throw EStreamEOF(ssStreamText(ssStreamTextEof));
    return StrToFloat(GetToken());
}

// ---- TssTextStream: writing ------------------------------------------------------

void TssTextStream::WriteBytes(const QByteArray& Bytes)
{
    // An empty array returns before Write, so no buffer is activated for nothing.
    if (!Bytes.isEmpty())
        Write(Bytes.constData(), static_cast<int>(Bytes.size()));
}

TssTextStream& TssTextStream::PutChar(char Ch)
{
    // Only the two PutChar overloads turn LF into CR LF; PutString and PutPChar pass a contained
    // LF on unchanged.
    if (Ch == '\n')
        Write("\r\n", 2);
    else
        Write(&Ch, 1);
    return *this;
}

TssTextStream& TssTextStream::PutChar(QChar Ch)
{
    if (Ch == QLatin1Char('\n'))
        Write("\r\n", 2);
    else
        WriteBytes(StringToAnsi(QString(Ch)));
    return *this;
}

TssTextStream& TssTextStream::PutInteger(std::int64_t Value)
{
    WriteBytes(QByteArray::number(static_cast<qlonglong>(Value)));
    return *this;
}

TssTextStream& TssTextStream::PutFloat(double Value)
{
    WriteBytes(FloatToStr(Value).toLatin1());
    return *this;
}

TssTextStream& TssTextStream::PutString(const QString& Str)
{
    WriteBytes(StringToAnsi(Str));
    return *this;
}

TssTextStream& TssTextStream::PutLine(const QString& Str)
{
    PutString(Str);
    return PutEndOfLine();
}

TssTextStream& TssTextStream::PutPChar(const char* Str)
{
    if (Str)
        Write(Str, static_cast<int>(std::strlen(Str)));
    return *this;
}

TssTextStream& TssTextStream::PutSpace()
{
    Write(" ", 1);
    return *this;
}

TssTextStream& TssTextStream::PutTab()
{
    Write("\t", 1);
    return *this;
}

TssTextStream& TssTextStream::PutEndOfLine()
{
    Write("\r\n", 2);
    return *this;
}

TssTextStream& TssTextStream::WriteArgs(TVarRecs Args)
{
    std::size_t i = 0;
    for (const TVarRec& a : Args) {
        // Counted before use, so i equals Args.size() at the last value. The values "a", 1, the
        // character x and 2 give "a 1 x2".
        ++i;
        bool isChar = false;
        switch (a.VType) {
        case TVarRec::vtInteger:
        case TVarRec::vtInt64:
            PutInteger(a.VInteger);
            break;
        case TVarRec::vtBoolean:
            PutString(a.VBoolean ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        case TVarRec::vtChar:
            PutChar(a.VChar);
            isChar = true;
            break;
        case TVarRec::vtWideChar:
            PutChar(QChar(a.VWideChar));
            isChar = true;
            break;
        case TVarRec::vtExtended:
            PutFloat(a.VPExtended ? *a.VPExtended : a.VExtended);
            break;
        case TVarRec::vtCurrency:
            PutFloat((a.VPCurrency ? *a.VPCurrency : a.VCurrency).ToDouble());
            break;
        case TVarRec::vtString:
        case TVarRec::vtUnicodeString:
            PutString(a.VPString ? *a.VPString : a.VString);
            break;
        case TVarRec::vtAnsiString:
            // Already bytes, so they go out without a code page conversion.
            WriteBytes(a.VAnsiString);
            break;
        case TVarRec::vtPChar:
            PutPChar(a.VPChar);
            break;
        case TVarRec::vtPointer:
            // Zero-padded to two digits per byte of a pointer: with 8-byte pointers, 255 gives
            // 00000000000000FF.
            PutString(QStringLiteral("%1").arg(reinterpret_cast<quintptr>(a.VPointer), int(sizeof(void*) * 2), 16, QLatin1Char('0')).toUpper());
            break;
        case TVarRec::vtObject:
            PutString(QLatin1Char('(') + ObjectClassName(a.VObject) + QLatin1Char(')'));
            break;
        case TVarRec::vtClass:
            PutString(ClassTypeName(*a.VClass));
            break;
        case TVarRec::vtVariant:
            PutString(a.VVariant.toString());
            break;
        }
        if (i < Args.size() && !isChar)
            PutSpace();
    }
    return *this;
}

TssTextStream& TssTextStream::WriteArgsLn(TVarRecs Args)
{
    WriteArgs(Args);
    return PutEndOfLine();
}

TssTextStream& TssTextStream::Format(const QString& Fmt, const QVariantList& Args)
{
    // The :: is needed: an unqualified Format would find this member instead of the runtime's
    // function.
    return PutString(::Format(Fmt, Args));
}

TssTextStream& TssTextStream::FormatLn(const QString& Fmt, const QVariantList& Args)
{
    Format(Fmt, Args);
    return PutEndOfLine();
}
