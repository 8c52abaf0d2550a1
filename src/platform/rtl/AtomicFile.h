#pragma once
// Writing a file whole so that it is never lost: the bytes go to a
// temporary file beside it, reach the disk, and the temporary file is
// renamed into place. Every short write is an error (a full disk or a size
// limit must never leave a cut file behind). A file that the user may not
// write is refused (the rename alone would replace it). The replacement
// keeps the old file's permissions and owner where allowed; a new file gets
// no rights for the group or others that its folder withholds from them (in
// a private folder it is private, whatever the umask); a symbolic link
// stays a link and the file it leads to is replaced.
//
// This is the one way the program writes a whole file that a user or
// another program relies on. QSaveFile is not used for it: on a full disk
// it may answer true from commit() for a small file still in its buffer and
// leave an empty file in place of the old one.
//
// What writes a file otherwise, and why:
// - the trace and error logs append a line at a time; a log is never
//   replaced, and a line lost on a full disk loses no work;
// - a CSV stream in append mode (TssCSVStream) appends in place and cuts
//   the file back to its former length when a line fails;
// - the walk probe's status file is written at every idle moment and read
//   by nothing but the desktop walks; a lost write is made again at the
//   next one;
// - probes of a folder's or a drive's writability make an empty file and
//   remove it again; an empty marker (the shared folder's settings file
//   before its first use) is made only where none is.
#include <QByteArray>
#include <QIODevice>
#include <QString>

// Answers false with the reason in Error when the file could not be
// written; the old file is then untouched.
bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes, QString* Error = nullptr);

// Copies the file From whole onto To the same way (a failed copy leaves
// To as it was).
bool CopyFileAtomically(const QString& From, const QString& To, QString* Error = nullptr);

// Whether WriteFileAtomically may replace the existing file FileName: a
// regular file the user may write, in a folder the user may write (the
// rename needs it). Asked before a question or a long run, so that what
// cannot be replaced is said at once.
bool CanReplaceFile(const QString& FileName);

// The same writing for a file made in pieces (an archive, a long export):
// open(WriteOnly), write and seek as on a file, then Commit(). Every write
// goes to the system at once (no buffer that could fail later); the first
// failure sticks, and Commit() then answers false and the old file stays.
// Destroyed without Commit(), the temporary file goes and nothing changes.
class TAtomicFile : public QIODevice {
public:
    explicit TAtomicFile(const QString& FileName);
    ~TAtomicFile() override;
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    const QString& FileName() const { return FFileName; }
    // The file gets exactly these rights (a mode of chmod), whatever the
    // old file, the folder or the umask would give it: a file that holds a
    // secret is the owner's alone from its first byte on. Asked before open.
    void SetMode(unsigned Mode) { FMode = int(Mode & 07777); }
    // Only WriteOnly (with or without Truncate) is offered.
    bool open(OpenMode Mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    bool seek(qint64 Pos) override;
    qint64 size() const override;

    // Puts the file in place; false (and the old file untouched) when any
    // write failed or the file could not reach the disk.
    bool Commit();
    // Gives up: the temporary file goes, the old file stays.
    void Cancel();
    // Whether a failure was the disk's space (or a size limit).
    bool DiskFull() const;
    // The system's error number of the first failure (0 when none), for a
    // caller that shows its own text for each.
    int ErrorNumber() const;

protected:
    qint64 readData(char* Data, qint64 MaxSize) override;
    qint64 writeData(const char* Data, qint64 Size) override;

private:
    bool Fail(int Err);
    // Takes from a new file the rights of the group and of others that its
    // folder does not give them.
    bool LimitToFolder();

    QString FFileName;
    QByteArray FTarget;
    QByteArray FTmpPath;
    QString FFolder;
    int FFd = -1;
    int FErr = 0;
    int FMode = -1;
};
