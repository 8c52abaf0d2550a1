#pragma once
// Folders: a folder path put into its full form with a few questions about
// it (TssDirectory), and the walk over a folder tree that reports folders
// and files through events (TssDirWalk).
//
// Paths may be given in the Windows form ("C:\Data") or the local form
// ("/home/user/Data"); each keeps its form (platform/win/Drives.h). The
// walk never enters a folder that is a symbolic link: a link could lead
// out of the tree or back into it (the callers delete old files and sum
// sizes with the walk).
#include "platform/vcl/Classes.h"

#include <QString>
#include <functional>

struct TSearchRec;

class TssDirectory : public TComponent {
public:
    explicit TssDirectory(TComponent* AOwner = nullptr);

    const QString& DirName() const { return FDirName; }
    // Clears the name; raises the I/O error 80 when the path names a file;
    // stores the full path, without a trailing separator unless it is a
    // root.
    void SetDirName(const QString& Value);
    // Stores the full path of dir without any check or trimming.
    void SetRightDirName(const QString& dir);

    // False when the path does not exist, True for a folder; raises the
    // I/O error 80 for a file.
    bool IsExist() const;
    // "C:\" (three characters), or the local root "/".
    bool IsRoot() const;
    // Empty for a root, else the folder above.
    QString ParentName() const;
    // The first three characters ("C:\"); "/" for a local path; empty when
    // the name is shorter.
    QString RootName() const;

    // The system's attributes, -1 when missing. Writing sets them plus the
    // folder bit; raises the I/O error with the system's code on failure.
    int Attribute() const;
    void SetAttribute(int Value);
    int AttributePlus(int attr);
    int AttributeMinus(int attr);

private:
    QString FDirName;
};

// Which hidden or system entries the searches include.
enum TssDirWalkAttribute : unsigned { dwaSysFile = 0x01, dwaHidden = 0x02 };
using TssDirWalkAttributes = unsigned; // set of TssDirWalkAttribute

using TDirWalkEventA = std::function<void(TssDirectory* dir)>;
using TDirWalkEventB = std::function<void(TssDirectory* dir, const TSearchRec& rec)>;

class TssDirWalk : public TComponent {
public:
    explicit TssDirWalk(TComponent* AOwner = nullptr);

    TssDirWalkAttributes Attribute = 0;
    // Let the user interface process pending events after each event.
    bool isDoProcessMessages = true;
    TDirWalkEventB OnFoundFile;
    TDirWalkEventA OnEnterDirectory;
    TDirWalkEventA OnExitDirectory;
    // Without Recursive: each subfolder of a walked folder.
    TDirWalkEventA OnFoundDir;

    QString TargetDirectory;
    QString TargetFile = QStringLiteral("*.*");
    bool Recursive = true;
    const QString& SubDirMask() const { return FSubDirMask; }
    // A mask with a folder separator or ":" raises the I/O error 123.
    void SetSubDirMask(const QString& Value);
    // Depth of the folder being walked; -1 before the start. MaxLevel 0
    // walks only the start folder, 1 also its direct subfolders.
    int Level() const { return FLevel; }
    int MaxLevel = 2147483647;
    bool StopFlag() const { return FStopFlag; }

    // Walks TargetDirectory (the I/O error 2 when it does not exist) and
    // restores the current folder afterwards. Before each event the current
    // folder is the folder of the event. An exception from a handler ends
    // the walk and reaches the caller (the current folder then stays).
    void Execute();
    // The walk ends at the next check, without the exit events.
    void Stop() { FStopFlag = true; }

private:
    QString FSubDirMask = QStringLiteral("*.*");
    int FLevel = -1;
    bool FStopFlag = false;

    void WalkDir(TssDirectory* D);
    int SearchAttr() const;
    void Event(TssDirectory* D, const std::function<void()>& fire);
};
