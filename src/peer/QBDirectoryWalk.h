#pragma once
// QBDirectoryWalk: the space a set of folders takes (backup and restore
// check it against the free space of the target), and this PC's host name
// and address for the peer-exchange status and lock files.
#include "platform/vcl/Classes.h"

#include <QString>
#include <cstdint>

class TssDirWalk;
class TssFileInfo;

class TQBDirWalk : public TComponent {
public:
    explicit TQBDirWalk(TComponent* AOwner = nullptr);

    // Never reset by Execute_DirSize: set it to 0, or to a drive's free
    // space to get free space plus the data already there, then call once
    // per folder.
    std::int64_t TotalSize = 0;

    // Adds every file matching TargetFile in TargetDirectory (and its
    // subfolders with Recursive) to TotalSize: its size plus 4,096 bytes.
    // A folder that does not exist adds nothing. IsDBFolder: the company
    // database is closed during the walk so that its file is counted as a
    // plain file, and opened again afterwards, also when the walk fails.
    void Execute_DirSize(const QString& TargetDirectory, const QString& TargetFile, bool Recursive,
                         bool IsDBFolder);

private:
    TssDirWalk* FDirWalk;
    TssFileInfo* FFileInfo;
};

// This PC's host name; empty when it cannot be read.
QString GetLocalHostName();
// The first IPv4 address of HostName in dotted form; empty when the name
// does not resolve.
QString ResolveHostAddress(const QString& HostName);
