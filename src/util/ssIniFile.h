#pragma once
// The program's own settings files: sections, keys and values in text lines,
// kept whole in memory with their comments, blank lines and order, and
// written back whole; and the advisory lock beside a settings file
// that several processes and workstations share.
//
// File: code page 932 text; lines end in CR LF, LF or CR when read and CR
// LF when written. A trimmed line is blank, a header "[name]", a comment
// (begins with ";" or has no "=") or a key line "key=value". Lines before
// the first header form an unnamed section. Values are stored as written;
// ReadString drops one pair of enclosing double (else single) quotes.
//
// Writing never loses the file: the image goes to a temporary file beside
// it, which is then renamed into place, so a reader sees the old file or
// the new one and a failed write leaves the old file as it was. A failed
// write raises EssIniError and keeps the changes (IsEditing) for another
// try; a file that failed to load (could not be opened or could not be
// read) is never written back. Bytes that are no code page 932 text are
// read on and kept as they stand (HoldsStrayBytes tells of them).
//
// The shared-file protocol: create the object (it waits while another
// process writes the file in place), Lock (the image is read afresh and no
// other process can lock), read and change, Unlock (writes, then lets go).
// The lock is an open lock file "<settings file without extension>._@#"
// held with an exclusive advisory lock (flock, like the sharing modes of the
// platform's file streams); a lock file left behind by a process that ended
// blocks nobody.
#include "platform/vcl/Classes.h"
#include "platform/vcl/Streams.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TssList;

using TDateTime = double;

// Writes the bytes to FileName as a whole: into a new file beside it
// (the link's target for a symbolic link), flushed to the disk, then
// renamed over the old one, which keeps its permissions and, where allowed,
// its owner. On any failure the old file is left as it was, the new one is
// removed and the answer is false with the reason in Error.
bool ssWriteFileAtomically(const QString& FileName, const QByteArray& Bytes, QString* Error = nullptr);

// The platform's abstract settings file: the typed readers and writers work
// through ReadString and WriteString.
class TCustomIniFile : public TObject {
public:
    explicit TCustomIniFile(const QString& FileName) : FFileName(FileName) {}
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& FileName() const { return FFileName; }

    virtual QString ReadString(const QString& Section, const QString& Ident, const QString& Default) = 0;
    virtual void WriteString(const QString& Section, const QString& Ident, const QString& Value) = 0;
    virtual void ReadSection(const QString& Section, TStrings* Strings) = 0;
    virtual void ReadSections(TStrings* Strings) = 0;
    virtual void ReadSectionValues(const QString& Section, TStrings* Strings) = 0;
    virtual void EraseSection(const QString& Section) = 0;
    virtual void DeleteKey(const QString& Section, const QString& Ident) = 0;
    virtual void UpdateFile() = 0;

    virtual bool SectionExists(const QString& Section);
    virtual bool ValueExists(const QString& Section, const QString& Ident);

    // Integers in decimal, or hexadecimal with "$" or "0x"; Default for an
    // empty or unreadable value.
    int ReadInteger(const QString& Section, const QString& Ident, int Default);
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    // An integer that is not 0; written as "1" / "0".
    bool ReadBool(const QString& Section, const QString& Ident, bool Default);
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    double ReadFloat(const QString& Section, const QString& Ident, double Default);
    void WriteFloat(const QString& Section, const QString& Ident, double Value);
    // Dates "yyyy/mm/dd", times "h:mm:ss", both parted by a blank.
    TDateTime ReadDate(const QString& Section, const QString& Ident, TDateTime Default);
    TDateTime ReadTime(const QString& Section, const QString& Ident, TDateTime Default);
    TDateTime ReadDateTime(const QString& Section, const QString& Ident, TDateTime Default);
    void WriteDate(const QString& Section, const QString& Ident, TDateTime Value);
    void WriteTime(const QString& Section, const QString& Ident, TDateTime Value);
    void WriteDateTime(const QString& Section, const QString& Ident, TDateTime Value);
    // Bytes as hexadecimal text. Reading writes the bytes into the stream
    // and answers their number (0 for a missing value); writing takes the
    // stream from its position to its end.
    int ReadBinaryStream(const QString& Section, const QString& Name, TStream& Value);
    void WriteBinaryStream(const QString& Section, const QString& Name, TStream& Value);

protected:
    QString FFileName;
};

// Errors of the settings files; every one carries code 9000.
class EssIniError : public Exception {
public:
    explicit EssIniError(const QString& Message, int Code = 9000) : Exception(Message), ErrorCode(Code) {}
    QString ClassName() const override { return QStringLiteral("EssIniError"); }
    int ErrorCode;
};

// A part of a line (a name, a value, a comment) as code page 932 text holds
// it, with the bytes it was read from for as long as it stays unchanged:
// the code page gives some characters two byte forms and the converter
// writes only one of them, but a file written back gives every byte of its
// unchanged parts as it read them.
class TssIniText {
public:
    const QString& Text() const { return FText; }
    // Takes the text (already in the code page's form); the bytes read go
    // unless the text stays the same.
    void Set(const QString& Value);
    // The bytes the text was read from; kept only when they give the text.
    void KeepBytes(const QByteArray& Bytes);
    QByteArray Bytes() const;

private:
    QString FText;
    QByteArray FBytes;
    bool FHaveBytes = false;
};

// One line of a section.
class TssIniRec : public TObject {
public:
    // Ident and Value are stored trimmed, Comment as given; all three as
    // code page 932 text holds them. A line with a name is a key line;
    // aKeyLine makes one of a line whose name is empty ("=value").
    TssIniRec(const QString& aIdent, const QString& aValue, const QString& aComment, bool aKeyLine = false);

    const QString& Ident() const { return FIdent.Text(); }
    void SetIdent(const QString& Value);
    const QString& Value() const { return FValue.Text(); }
    void SetValue(const QString& Value);
    const QString& Comment() const { return FComment.Text(); }
    void SetComment(const QString& Value);
    bool IsKey() const { return FKeyLine || !Ident().isEmpty(); }
    bool IsComment() const { return !IsKey() && !Comment().isEmpty(); }
    bool IsBlank() const { return !IsKey() && Comment().isEmpty(); }
    // The bytes of the line as read, the same parts as the constructor's.
    void KeepBytes(const QByteArray& aIdent, const QByteArray& aValue, const QByteArray& aComment);
    // The line as it is written, without its line end.
    QByteArray Bytes() const;

private:
    TssIniText FIdent;
    TssIniText FValue;
    TssIniText FComment;
    bool FKeyLine = false;
};

class TssIniSection : public TObject {
public:
    // The name is stored trimmed; empty for the unnamed section.
    explicit TssIniSection(const QString& aSection);
    ~TssIniSection() override;
    TssIniSection(const TssIniSection&) = delete;
    TssIniSection& operator=(const TssIniSection&) = delete;

    const QString& Section() const { return FSection.Text(); }
    void SetSection(const QString& Value);
    // The bytes of the name as read (see TssIniText).
    void KeepBytes(const QByteArray& aSection) { FSection.KeepBytes(aSection); }
    QByteArray SectionBytes() const { return FSection.Bytes(); }
    // The lines in file order; the list owns them.
    TssList* IniRecList() const { return FIniRecList.get(); }

private:
    TssIniText FSection;
    std::unique_ptr<TssList> FIniRecList;
};

class TssFileLock : public TObject {
public:
    explicit TssFileLock(const QString& FileName);
    // Lets go of a held lock.
    ~TssFileLock() override;
    TssFileLock(const TssFileLock&) = delete;
    TssFileLock& operator=(const TssFileLock&) = delete;

    // The lock file of a settings file: its extension replaced by "._@#".
    static QString LockFileName(const QString& FileName);

    // True at once when this object holds the lock; false when the
    // settings file stays being written (isOccupied); otherwise up to
    // max(1, RetryCount) attempts to take the lock file, with a wait of
    // WaitingTime milliseconds (events processed) after each failed one.
    bool Lock();
    // Lets go of a held lock and deletes the lock file.
    void UnLock();
    // Whether this object holds the lock, the settings file is being
    // written, or another process holds the lock. Probing leaves the lock
    // file in place.
    bool IsLocked();
    // Whether another process keeps the settings file open for writing,
    // after waiting up to RetryCount times WaitingTime for it to finish.
    bool isOccupied();
    // Whether the settings file is open for writing elsewhere right now.
    bool IsBeingWritten();

    // The same on another settings file, with this object: the name is put
    // in place for the one call. Lock's WaitingTime and RetryCount, when not
    // empty, replace the object's values for good. The object holds one lock
    // at a time: Lock on another file while one is held answers false, and
    // UnLock of a file whose lock it does not hold does nothing.
    bool Lock(const QString& FileName, const QString& WaitingTime, const QString& RetryCount);
    void UnLock(const QString& FileName);
    bool IsLocked(const QString& FileName);

    const QString& FileName() const { return FFileName; }
    int WaitingTime() const { return FWaitingTime; }
    void SetWaitingTime(int Value) { FWaitingTime = Value; }
    int RetryCount() const { return FRetryCount; }
    void SetRetryCount(int Value) { FRetryCount = Value; }
    // Whether this object holds a lock (on its own file or another).
    bool Holding() const { return FFHdl != INVALID_HANDLE_VALUE; }

private:
    QString FFileName;
    int FWaitingTime = 200;
    int FRetryCount = 30;
    THandle FFHdl = INVALID_HANDLE_VALUE;
    QString FHeldLockFile;

    bool TryTakeLock(const QString& LockFile, bool Keep);
};

class TssIniFile : public TCustomIniFile {
public:
    // In old style a name without a folder lies in the Windows folder. Waits
    // while another process writes the file in place and raises EssIniError
    // "他のプロセスで利用されています" when that outlasts the lock's retry
    // budget. The file is read at the first operation.
    TssIniFile(const QString& IniFileName, bool OldStyle = false);
    // Writes pending changes (a failure is logged: call UpdateFile or
    // Unlock first to see it), then lets go of the lock.
    ~TssIniFile() override;

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) override;
    // Updates the first key of that name or appends a key line (before the
    // blank lines that end the section); a missing section is added at the
    // end of the file. Nothing is written yet.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    void ReadSection(const QString& Section, TStrings* Strings) override;
    void ReadSections(TStrings* Strings) override;
    // "key=value" for every key whose value is not empty; in old style the
    // value without enclosing double quotes.
    void ReadSectionValues(const QString& Section, TStrings* Strings) override;
    // Removes the section with its keys and blank lines; its comment lines
    // move to the end of the section before it.
    void EraseSection(const QString& Section) override;
    void DeleteKey(const QString& Section, const QString& Ident) override;
    // Writes the image when it changed (see above).
    void UpdateFile() override;

    virtual bool IsLocked();
    // The lock's Lock; on success the next operation reads the file afresh.
    virtual bool Lock();
    // UpdateFile, then the lock's UnLock. When writing fails the lock stays
    // held (the changes are not written and nobody else may write over
    // them); the error is raised.
    virtual void Unlock();
    bool SectionExists(const QString& Section) override;
    virtual bool EntryExists(const QString& Section, const QString& Ident);
    bool ValueExists(const QString& Section, const QString& Ident) override;

    bool OldStyle() const { return FOldStyle; }
    int RetryCount() const { return Ini_Lock()->RetryCount(); }
    void SetRetryCount(int Value) { Ini_Lock()->SetRetryCount(Value); }
    int WaitingTime() const { return Ini_Lock()->WaitingTime(); }
    void SetWaitingTime(int Value) { Ini_Lock()->SetWaitingTime(Value); }

    // The file must be read before the next access.
    bool ShouldRead() const { return FShouldRead; }
    // The image changed since it was last written.
    bool IsEditing() const { return FIsEditing; }
    // The last load failed: the image is not written back.
    bool LoadFailed() const { return FLoadFailed; }
    // The last load met bytes that are no code page 932 text.
    bool HoldsStrayBytes() const { return FStrayBytes; }
    TssFileLock* Ini_Lock() const { return FIni_Lock.get(); }
    // The sections in file order.
    TssList* SectionList() const { return FSectionList.get(); }

    // The text a value reads as: one pair of enclosing double quotes, else
    // of single quotes, removed.
    static QString Dequote(const QString& Value);

private:
    bool FShouldRead = true;
    bool FIsEditing = false;
    bool FLoadFailed = false;
    bool FStrayBytes = false;
    bool FOldStyle = false;
    std::unique_ptr<TssFileLock> FIni_Lock;
    std::unique_ptr<TssList> FSectionList;

    void LoadValues();
    // The lines as text and as the bytes they were read from.
    void Parse(const QStringList& Lines, const QList<QByteArray>& Bytes);
    QByteArray Image() const;
    TssIniSection* FindSection(const QString& Section) const;
    int SectionIndex(const QString& Section) const;
    static TssIniRec* FindKey(TssIniSection* Sec, const QString& Ident, int* Index = nullptr);
};
