#pragma once
// Buffered streams of the in-house library. TssStream puts one byte buffer
// (8192 bytes unless changed) in front of any stream, so that reading and
// writing byte by byte costs one system call per buffer; TssFileStream does
// so over a file it opens (or a descriptor it is given) and owns;
// TssTextStream adds reading of lines, characters, tokens and numbers and
// writing of text in the system's ANSI code page (Shift-JIS, code page 932).
// The settings-file reader reads its files line by line through
// TssTextStream, the trace log appends through it, and the fixed-size record
// files are read and written through TssFileStream.
//
// Reading accepts CR LF, LF and a lone CR as line ends; writing ends lines
// with CR LF.
#include "platform/vcl/Streams.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <vector>

enum TssBufferState { bsUnknown, bsRead, bsWrite };

// Reading text at the end of the data: "ファイル終端です".
class EStreamEOF : public EStreamError {
public:
    using EStreamError::EStreamError;
    QString ClassName() const override { return QStringLiteral("EStreamEOF"); }
};

class TssStream : public TStream {
public:
    // The stream is not owned. Its size becomes the logical size; no buffer
    // is active yet.
    explicit TssStream(TStream* Stream);
    // Writes pending bytes (a failure is logged: call FlushBuffer first to
    // see it).
    ~TssStream() override;

    int Read(void* Buffer, int Count) override;
    int Write(const void* Buffer, int Count) override;
    // Origins 0 (start), 1 (current position), 2 (logical end); another
    // origin raises EStreamError "Seek基準が不正です (%d)". A negative target
    // becomes 0. A target inside the active buffer only moves within it.
    std::int64_t Seek(std::int64_t Offset, Word Origin) override;
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
    // The logical size: the data including bytes not yet written.
    std::int64_t Size() override { return fLogicalSize; }

    // Replaces the buffer; only while no buffer is active (bsUnknown).
    void SetBuffSize(int Size);
    int BuffSize() const { return fBufSize; }
    TssBufferState State() const { return fState; }
    TStream* Stream() const { return fStream; }

    // Reads the next buffer from the underlying stream; false when nothing
    // came (no buffer active then).
    virtual bool FillBuffer();
    // Writes the buffer's bytes; a short write raises EWriteError
    // "出力時にエラー発生". No buffer is active afterwards.
    virtual bool FlushBuffer();
    // Steps back one byte and stores Byte there; EStreamError
    // "Putback オーバーフロー" at the buffer's start.
    virtual void PutBack(char Byte);
    // The current position has reached the logical size.
    virtual bool IsEof();

    TNotifyEvent OnFillBuffer;
    TNotifyEvent OnFlushBuffer;

protected:
    virtual void DoFillBuffer();
    virtual void DoFlushBuffer();
    // The logical position; EStreamError "不正なバッファ状態" for a state
    // that cannot be.
    std::int64_t LogicalPosition() const;
    // One byte through the buffer; false at the end.
    bool ReadByte(char& Byte)
    {
        if (fBufPtr >= 0 && fBufPtr < fBufLast) {
            Byte = fBuffer[static_cast<std::size_t>(fBufPtr++)];
            return true;
        }
        return Read(&Byte, 1) == 1;
    }
    void ResetBuffer();

    TStream* fStream = nullptr;
    int fBufSize = 8192;
    std::vector<char> fBuffer;
    int fBufPtr = -1;  // current byte; -1 when no buffer is active
    int fBufLast = 0;  // end of the valid bytes
    int fBufEnd = 0;   // end of the usable area
    TssBufferState fState = bsUnknown;
    bool fBufIsUpdate = false;
    std::int64_t fLogicalPosition = 0; // underlying position of the buffer's first byte
    std::int64_t fLogicalSize = 0;
    std::int64_t fStreamPos = 0;       // where the underlying stream stands
};

class TssFileStream : public TssStream {
public:
    // Opens the file with an fm* mode (fmCreate, fmOpenRead, fmOpenReadWrite
    // with the sharing flags) and owns it; the file stream's open errors pass
    // through unchanged.
    TssFileStream(const QString& FileName, Word Mode);
    // Wraps an open descriptor; the wrapper is owned, the descriptor stays
    // the caller's to close.
    explicit TssFileStream(THandle Handle);
    // Over any stream, not owned.
    explicit TssFileStream(TStream* Stream);
    // Flushes pending bytes, then frees the owned stream.
    ~TssFileStream() override;

protected:
    virtual void FreeOwnStream();
    bool fOwnStream = false;
};

class TssTextStream : public TssFileStream {
public:
    using TssFileStream::TssFileStream;

    // Reads past bytes up to code 32 and puts the first other byte back.
    virtual void SkipSpaces();
    // The next byte; CR LF gives LF. EStreamEOF at the end; EReadError
    // "入力時にエラーが発生" when the read fails.
    virtual char GetChar();
    // SkipSpaces, then a token converted strictly (EConvertError when it is
    // no number); EStreamEOF at the end.
    virtual int GetInteger();
    virtual double GetFloat();
    // The bytes up to CR, LF, CR LF or the end, as text; EStreamEOF at the end.
    virtual QString GetLine();
    // The same bytes as they are.
    QByteArray GetLineBytes();

    // Each returns the stream, so calls can be chained.
    // An LF is written as CR LF, any other character as its byte(s).
    virtual TssTextStream& PutChar(char Ch);
    TssTextStream& PutChar(QChar Ch);
    virtual TssTextStream& PutInteger(std::int64_t Value);
    // The runtime's general float text (FloatToStr).
    virtual TssTextStream& PutFloat(double Value);
    // The text in the ANSI code page, no line end.
    virtual TssTextStream& PutString(const QString& Str);
    // The same followed by CR LF.
    virtual TssTextStream& PutLine(const QString& Str);
    // The bytes of a zero-terminated byte string (ANSI code page).
    virtual TssTextStream& PutPChar(const char* Str);
    virtual TssTextStream& PutSpace();
    virtual TssTextStream& PutTab();
    virtual TssTextStream& PutEndOfLine();
    // Each value in turn: integers in decimal, Booleans "True"/"False",
    // characters as PutChar, floats and currency as PutFloat, strings as
    // text, zero-terminated byte strings as PutPChar, pointers as %p,
    // objects as "(" class name ")", classes as their name, variants as
    // their text. A space follows
    // every value but the last and but a character.
    virtual TssTextStream& WriteArgs(TVarRecs Args);
    virtual TssTextStream& WriteArgsLn(TVarRecs Args);
    // The runtime's Format, then PutString (and CR LF).
    virtual TssTextStream& Format(const QString& Fmt, const QVariantList& Args);
    virtual TssTextStream& FormatLn(const QString& Fmt, const QVariantList& Args);

    // Skips delimiter bytes, then collects bytes up to the next delimiter,
    // which is put back. Delimiters are the given bytes plus CR and LF; none
    // given means every byte up to code 32. EStreamEOF when the end comes
    // before any token byte; a token that runs to the end is returned. The
    // second byte of a double-byte character is never taken for a delimiter.
    QString GetToken(const QByteArray& Delimiters = QByteArray());

private:
    void WriteBytes(const QByteArray& Bytes);
};
