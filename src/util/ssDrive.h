#pragma once
// Drives: what a drive letter is (fixed, removable, floppy, MO or DVD-RAM,
// CD-ROM, network), which file system it carries, how much space is free,
// and whether a medium is in it and can be written; the walk over the
// letters; the maker's access entry on a new folder.
//
// Letters and shares stand for local folders through the drive table of
// the platform (platform/win/Drives.h). Formatting a removable disk
// (pelvisk.DLL) and telling a DVD-RAM drive (Besvind.DLL) go to the maker's
// libraries, which are not installed here: a missing library does nothing
// and answers "no", as it did. The access entry goes to Karnolt.DLL.
#include "platform/vcl/Classes.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>

// The file system of one drive letter; the name is asked once and kept.
class TssFileSystem : public TObject {
public:
    explicit TssFileSystem(QChar DriveLetter = u'C');

    QChar DriveLetter() const;
    // Upper-cased; clears the kept name.
    void SetDriveLetter(QChar Value);
    // The system's name of the root's file system; empty on failure (and
    // then asked again next time).
    QString FileSystemName();

    bool IsFAT16() { return FileSystemName() == QStringLiteral("FAT"); }
    bool IsFAT32() { return FileSystemName() == QStringLiteral("FAT32"); }
    bool IsNTFS() { return FileSystemName() == QStringLiteral("NTFS"); }
    bool IsHPFS() { return FileSystemName() == QStringLiteral("HPFS"); }

private:
    QString FDrive;           // the letter followed by ":"
    QString FFileSystemName;  // empty until asked
};

// The type of one drive letter, decided at creation.
class TssDriveType : public TObject {
public:
    // The system's type of the root; a CD-ROM drive that the maker's
    // Besvind.DLL calls a DVD-RAM drive becomes removable (and still answers
    // IsCDROM); a removable drive whose device is a floppy is a floppy.
    explicit TssDriveType(QChar DriveLeter);

    int DriveType() const { return FDriveType; }
    // Stores the code only.
    void SetDriveType(int Value) { FDriveType = Value; }

    bool IsFixed() const { return FDriveType == 3; }
    bool IsRemovable() const { return FDriveType == 2; }
    bool IsRemote() const { return FDriveType == 4; }
    bool IsRamdisk() const { return FDriveType == 6; }
    bool IsCDROM() const { return FDriveType == 5 || FDVDRAM; }
    bool IsLocal() const { return FDriveType != 0 && FDriveType != 4; }
    bool IsFloppy() const { return FFloppy; }
    bool IsDVDRAM() const { return FDVDRAM; }
    bool IsMODisk() const { return IsRemovable() && !IsFloppy(); }

private:
    int FDriveType = 0;
    bool FFloppy = false;
    bool FDVDRAM = false;
};

// One drive letter and everything the program asks about it.
class TssDrive : public TComponent {
public:
    explicit TssDrive(TComponent* AOwner = nullptr);
    ~TssDrive() override;

    // Published.
    QChar DriveLetter() const;
    // Upper-cased; the query objects are made anew for the letter.
    void SetDriveLetter(QChar Value);
    bool WriteCheck() const { return FWriteCheck; }
    void SetWriteCheck(bool Value) { FWriteCheck = Value; }

    // The letter followed by ":".
    const QString& DriveString() const { return FDrive; }
    int DriveType() const;
    QString FileSystemName();
    // The volume name of the root; empty on failure.
    QString VolumeLabel() const;
    // The longest file-name component; 0 on failure.
    int MaxNameLength() const;
    // Bytes free for the user and in all; 0 when the medium is not OK.
    std::int64_t FreeSpace();
    std::int64_t TotalSpace();
    // The network path the letter is connected to; empty for none.
    QString UNC() const;
    // The last error code of IsReady (0, 15, 21, 29 or the system's).
    int Error() const { return FError; }

    bool IsFixed() const;
    bool IsRemovable() const;
    bool IsRemote() const;
    bool IsRamdisk() const;
    bool IsCDROM() const;
    bool IsLocal() const;
    bool IsFloppy() const;
    bool IsDVDRAM() const;
    bool IsMODisk() const;
    bool IsFAT16();
    bool IsFAT32();
    bool IsNTFS();
    bool IsHPFS();

    // The letter is one of the system's drives.
    bool IsExist() const;
    // The root answers (a volume is there); with WriteCheck it must also
    // take a new file or folder. The system's last error stays as the
    // failing step left it (15 no drive, 21 not ready, 19 write-protected,
    // 5 access denied ...); Error() is 29 after a failed write test.
    virtual bool IsReady();
    // IsReady and no error at all.
    bool IsMediaOK();
    // The root holds nothing but "." and "..".
    bool IsEmpty();
    // False when the drive does not exist, else the system's result.
    bool SetVolLabel(const QString& VolumeLabelName);
    // pelvisk.DLL's formatting of a removable disk (drive type 2 only) and
    // its dialog; a missing library or export does nothing.
    void FormatRemovableDisk();
    void FormatRemovableDiskDialog();

private:
    TssFileSystem* FFileSystem = nullptr;
    TssDriveType* FDriveType = nullptr;
    QString FDrive;
    int FError = 0;
    TComponent* FOwner = nullptr;
    bool FWriteCheck = false;

    void MakeQueryObjects();
    void GetSpace(std::int64_t& Free, std::int64_t& Total);
    bool WriteTest(bool ReadOnlyVolume);
};

enum class TDriveWalkKind { dwAllDrives, dwLocalDrives, dwRemoteDrives, dwFixedDrives };
constexpr TDriveWalkKind dwAllDrives = TDriveWalkKind::dwAllDrives;
constexpr TDriveWalkKind dwLocalDrives = TDriveWalkKind::dwLocalDrives;
constexpr TDriveWalkKind dwRemoteDrives = TDriveWalkKind::dwRemoteDrives;
constexpr TDriveWalkKind dwFixedDrives = TDriveWalkKind::dwFixedDrives;

// drv is one object reused for every letter: a handler must not keep it.
using TDriveWalkEvent = std::function<void(TssDrive* drv)>;

// Walks the letters A to Z and reports each existing drive of a kind.
class TssDriveWalk : public TComponent {
public:
    explicit TssDriveWalk(TComponent* AOwner = nullptr);

    TDriveWalkKind DriveKind = dwFixedDrives;
    bool IncludeFloppy = false;
    TDriveWalkEvent OnFoundDrive;
    bool StopFlag() const { return FStopFlag; }

    void Execute();
    // Ends the walk after the running event.
    void Stop() { FStopFlag = true; }

private:
    bool FStopFlag = false;
    bool Admits(TssDrive& drv) const;
};

// The error of AddFolderAce.
class ErrAce : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ErrAce"); }
};

// The first character, upper-cased, of COMSPEC (else ComSpec); "C" when
// neither is set.
QString GetComSpecDrive();
// The first letter from A to Z whose drive is a floppy; empty for none.
QString GetFirstFloppyDrive();
// Gives a new folder the maker's access entry through Karnolt.DLL when its
// drive is NTFS (True without anything to do otherwise; False for an empty
// path or when the library answers an error). Raises ErrAce when the
// library or its export is missing.
bool AddFolderAce(const QString& Path);

// The media check of a drive letter that the drive status checker and the
// backup folder make (one attempt): 0 when the medium is OK (and, with
// Write, takes a new file), else the system's last error of the failed
// check.
Cardinal ssDriveMediaError(QChar Drive, bool Write);
