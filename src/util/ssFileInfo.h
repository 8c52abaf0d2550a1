#pragma once
// Two small services of the file side: the attributes, times and size of
// one file (TssFileInfo), and where the file-copy component puts every file
// that a copy replaces (ssVRMTrashPath): a dated folder below a "Recycle"
// folder that mirrors the source's folder path, so that replaced files can
// be brought back.
#include "platform/vcl/Classes.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

using TDateTime = double;

class TssFileInfo : public TComponent {
public:
    explicit TssFileInfo(TComponent* AOwner = nullptr);

    const QString& FileName() const { return FFileName; }
    // Reads the file's information at once.
    void SetFileName(const QString& Value);
    // The last read succeeded: the name is an existing file (not a folder)
    // that could be opened for reading.
    bool IsOK() const { return FIsOK; }

    // The attributes (platform/win/Drives.h), -1 when not IsOK. Writing
    // (only when IsOK) sets them and reads the information again.
    int Attribute() const;
    void SetAttribute(int Value);
    int AttributePlus(int attr);
    int AttributeMinus(int attr);

    // Local date-times; -1 when not IsOK. The creation time is the file's
    // birth time where the file system keeps one, else its last change.
    TDateTime CreationTime() const;
    TDateTime LastAccessTime() const;
    TDateTime LastWriteTime() const;
    // Clears the attributes, sets the time, reads the information again and
    // puts the attributes back (so a read-only file stays read-only).
    void SetLastWriteTime(TDateTime Value);
    std::int64_t FileSize() const;

private:
    QString FFileName;
    bool FIsOK = false;
    // What the by-handle information call gave: the times in UTC.
    struct {
        int Attributes = -1;
        QDateTime CreationTime;
        QDateTime LastAccessTime;
        QDateTime LastWriteTime;
        std::int64_t Size = 0;
    } FFileInfo;

    void ReadInfo();
};

// A UTC time as the local date-time, and back.
TDateTime FileTimeToDateTime(const QDateTime& FileTime);
QDateTime DateTimeToFileTime(TDateTime Value);

// Failures of ssVRMTrashPath: the code and the two-line message.
class ETrashException : public Exception {
public:
    ETrashException(int Code, const QString& Msg) : Exception(Msg), ErrorCode(Code), ErrorMsg(Msg) {}
    QString ClassName() const override { return QStringLiteral("ETrashException"); }
    int ErrorCode;
    QString ErrorMsg;
};

// The recycle folders of one copy. Paths are worked out in the Windows form
// ("D:\Save\Recycle\202612152130"); a local path is taken in the form of
// the drive that holds it (platform/win/Drives.h).
class ssVRMTrashPath : public TObject {
public:
    ssVRMTrashPath() = default;

    // The dated folder of this operation.
    const QString& RecycleRootPath() const { return FRecycleRootPath; }
    // The folder inside it that receives the replaced files.
    const QString& RecyclePath() const { return FRecyclePath; }
    // The "Recycle" folder itself, whose old dated folders may be deleted.
    const QString& RecycleDeletePath() const { return FRecycleDeletePath; }

    virtual bool IsSrcSet() const;
    // Begins with "\\".
    virtual bool IsUNCPath(const QString& p) const;
    virtual QChar FirstChar(const QString& p) const;
    virtual QChar SecondChar(const QString& p) const;
    // The current date and time as "yyyymmddhhnn".
    virtual QString TimeStamp() const;
    // Empty for empty; the folder of p when p is an existing file, else p;
    // cut before the first "*" and then to its folder, the same for "?";
    // up to two leading separators and a trailing one removed.
    virtual QString FolderOfPath(const QString& p) const;
    // The text after the first ":" (all of it when there is none).
    virtual QString AfterColon(const QString& p) const;
    // FolderOfPath(p) without FolderOfPath(base) and the separator after it
    // in front, when it begins so; else FolderOfPath(p).
    virtual QString RelativePath(const QString& p, const QString& base) const;
    virtual void MakeRecyclePaths(const QString& sSrc, const QString& sDst);
    // The path up to its first wildcard.
    virtual QString CutWildcard(const QString& p) const;
    // Stores both paths and works out the recycle folders; raises
    // ETrashException 0 (no source), 2 (a drive root as destination),
    // 3 (network source with a destination "\name"), 1 (no folder came out).
    virtual void SetPath(const QString& sSrc, const QString& sDst);

protected:
    QString FsSrc;
    QString FsDst;
    QString FRecycleRootPath;
    QString FRecyclePath;
    QString FRecycleDeletePath;
};
