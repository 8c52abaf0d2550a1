#include "peer/QBDirectoryWalk.h"

#include "core/TDMMAINDB.h"
#include "platform/win/Drives.h"
#include "platform/win/HostNames.h"
#include "util/ssDirectory.h"
#include "util/ssFileInfo.h"

#include <QFileInfo>

namespace {

// Every file counts at least one cluster more than its bytes: the check
// must not let a backup start that then runs out of space.
constexpr std::int64_t kPerFileAllowance = 4096;

QString WithoutTrailingDelimiter(QString Path)
{
    while (Path.size() > 1 && (Path.endsWith(u'\\') || Path.endsWith(u'/'))) {
        // "C:\" and "/" stay roots.
        if (Path.size() == 3 && Path[1] == u':')
            break;
        Path.chop(1);
    }
    return Path;
}

} // namespace

TQBDirWalk::TQBDirWalk(TComponent* AOwner)
    : TComponent(AOwner), FDirWalk(new TssDirWalk(this)), FFileInfo(new TssFileInfo(this))
{
}

void TQBDirWalk::Execute_DirSize(const QString& TargetDirectory, const QString& TargetFile, bool Recursive,
                                 bool IsDBFolder)
{
    const QString folder = WithoutTrailingDelimiter(TargetDirectory);
    if (folder.isEmpty() || !QFileInfo(ToLocalPath(folder)).isDir())
        return;

    FDirWalk->TargetDirectory = folder;
    FDirWalk->TargetFile = TargetFile.isEmpty() ? QStringLiteral("*.*") : TargetFile;
    FDirWalk->Recursive = Recursive;
    FDirWalk->isDoProcessMessages = false;
    FDirWalk->OnFoundFile = [this](TssDirectory* dir, const TSearchRec& rec) {
        const QString base = dir->DirName();
        const QChar sep = base.contains(u'\\') ? u'\\' : u'/';
        FFileInfo->SetFileName(base.endsWith(sep) ? base + rec.Name : base + sep + rec.Name);
        // A file that cannot be opened (in use) still takes its space.
        const std::int64_t size = FFileInfo->IsOK() ? FFileInfo->FileSize() : rec.Size;
        TotalSize += size + kPerFileAllowance;
    };

    if (IsDBFolder)
        RunWithMainDbSuspended([this] { FDirWalk->Execute(); });
    else
        FDirWalk->Execute();
}

QString GetLocalHostName() { return SocketHostName(); }

QString ResolveHostAddress(const QString& HostName) { return SocketFirstIPv4(HostName); }
