#include "util/ssDirectory.h"

#include "platform/win/Drives.h"
#include "util/ssOSVer.h"

#include <QCoreApplication>
#include <QDir>

namespace {

bool ssDirIsLocalForm(const QString& p)
{
    return p.startsWith(u'/');
}

QChar ssDirSep(const QString& folder)
{
    return ssDirIsLocalForm(folder) ? u'/' : u'\\';
}

// Folder + name: a separator unless the folder ends with one, a leading
// separator of the name dropped.
QString ssDirJoin(const QString& folder, const QString& name)
{
    QString n = name;
    if (!n.isEmpty() && (n.at(0) == u'\\' || n.at(0) == u'/'))
        n.remove(0, 1);
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder + n;
    return folder + ssDirSep(folder) + n;
}

} // namespace

// ---- TssDirectory ------------------------------------------------------------

TssDirectory::TssDirectory(TComponent* AOwner) : TComponent(AOwner) {}

void TssDirectory::SetDirName(const QString& Value)
{
    FDirName.clear();
    const int attr = Value.isEmpty() ? -1 : GetFileAttributes(Value);
    if (attr != -1 && !(attr & faDirectory))
        throw CreateInOutError(80);
    QString full = ExpandFileName(Value);
    const bool root = full.size() == 3 || full == QStringLiteral("/");
    if (!root && (full.endsWith(u'\\') || full.endsWith(u'/')))
        full = ExpandFileName(full + u'.');
    FDirName = full;
}

void TssDirectory::SetRightDirName(const QString& dir)
{
    FDirName = ExpandFileName(dir);
}

bool TssDirectory::IsExist() const
{
    const int attr = FDirName.isEmpty() ? -1 : GetFileAttributes(FDirName);
    if (attr == -1)
        return false;
    if (!(attr & faDirectory))
        throw CreateInOutError(80);
    return true;
}

bool TssDirectory::IsRoot() const
{
    return FDirName.size() == 3 || FDirName == QStringLiteral("/");
}

QString TssDirectory::ParentName() const
{
    if (IsRoot() || FDirName.isEmpty())
        return QString();
    return ExpandFileName(FDirName + ssDirSep(FDirName) + QStringLiteral(".."));
}

QString TssDirectory::RootName() const
{
    if (ssDirIsLocalForm(FDirName))
        return QStringLiteral("/");
    if (FDirName.size() < 3)
        return QString();
    return FDirName.left(3);
}

int TssDirectory::Attribute() const
{
    return FDirName.isEmpty() ? -1 : GetFileAttributes(FDirName);
}

void TssDirectory::SetAttribute(int Value)
{
    if (!SetFileAttributes(FDirName, Value | faDirectory))
        throw CreateInOutError(int(GetLastError()));
}

int TssDirectory::AttributePlus(int attr)
{
    SetAttribute(Attribute() | attr);
    return Attribute();
}

int TssDirectory::AttributeMinus(int attr)
{
    SetAttribute(Attribute() & ~attr);
    return Attribute();
}

// ---- TssDirWalk ------------------------------------------------------------------

TssDirWalk::TssDirWalk(TComponent* AOwner) : TComponent(AOwner) {}

void TssDirWalk::SetSubDirMask(const QString& Value)
{
    // "/" separates folders here as "\" did.
    if (Value.contains(u'\\') || Value.contains(u':') || Value.contains(u'/'))
        throw CreateInOutError(123);
    FSubDirMask = Value;
}

int TssDirWalk::SearchAttr() const
{
    int a = 0;
    if (Attribute & dwaHidden)
        a |= faHidden;
    if (Attribute & dwaSysFile)
        a |= faSysFile;
    return a;
}

void TssDirWalk::Event(TssDirectory* D, const std::function<void()>& fire)
{
    // Handlers may use names relative to the folder of the event.
    SetCurrentDir(D->DirName());
    fire();
    if (isDoProcessMessages)
        QCoreApplication::processEvents();
}

void TssDirWalk::Execute()
{
    FLevel = -1;
    FStopFlag = false;
    const QString saved = QDir::currentPath();
    TssDirectory start;
    start.SetDirName(TargetDirectory);
    if (!start.IsExist())
        throw CreateInOutError(2);
    WalkDir(&start);
    QDir::setCurrent(saved);
}

void TssDirWalk::WalkDir(TssDirectory* D)
{
    // A folder that cannot be entered (no access) is left out silently.
    if (!SetCurrentDir(D->DirName()))
        return;
    if (FLevel >= MaxLevel)
        return;
    ++FLevel;
    if (OnEnterDirectory)
        Event(D, [&] { OnEnterDirectory(D); });
    if (FStopFlag)
        return;

    const int attr = SearchAttr();
    TSearchRec rec;
    int r = FindFirst(ssDirJoin(D->DirName(), TargetFile), attr, rec);
    while (r == 0 && !FStopFlag) {
        if (!(rec.Attr & faDirectory) && OnFoundFile)
            Event(D, [&] { OnFoundFile(D, rec); });
        r = FindNext(rec);
    }
    FindClose(rec);
    if (FStopFlag)
        return;

    TssDirectory sub;
    r = FindFirst(ssDirJoin(D->DirName(), FSubDirMask), attr | faDirectory, rec);
    while (r == 0 && !FStopFlag) {
        if ((rec.Attr & faDirectory) && !rec.Name.startsWith(u'.')) {
            sub.SetRightDirName(ssDirJoin(D->DirName(), rec.Name));
            if (Recursive) {
                if (!(rec.Attr & faSymLink))
                    WalkDir(&sub);
            } else if (OnFoundDir) {
                Event(D, [&] { OnFoundDir(&sub); });
            }
        }
        if (!FStopFlag)
            r = FindNext(rec);
    }
    FindClose(rec);
    if (FStopFlag)
        return;

    if (OnExitDirectory)
        Event(D, [&] { OnExitDirectory(D); });
    --FLevel;
}
