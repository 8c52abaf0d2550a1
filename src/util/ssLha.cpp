#include "util/ssLha.h"

#include "platform/lha/Unlha32.h"
#include "platform/rtl/ResStrings.h"
#include "platform/win/Drives.h"
#include "util/ssDrive.h"
#include "util/ssFileOperation.h"
#include "util/ssOSVer.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString SLhaLoadErr = QStringLiteral("UNLHA32.DLL Not Found");
const QString SLhaOpenErr = QStringLiteral("Cannot Open");

// The process-wide binding of the library.
struct LhaBinding {
    bool Tried = false;
    HMODULE Module = nullptr;
    TUnlha Unlha = nullptr;
    TUnlhaCheckArchive CheckArchive = nullptr;
    TUnlhaGetFileCount GetFileCount = nullptr;
    TUnlhaSetCursorMode SetCursorMode = nullptr;
    TUnlhaOpenArchive OpenArchive = nullptr;
    TUnlhaCloseArchive CloseArchive = nullptr;
    TUnlhaFindFirst FindFirst = nullptr;
    TUnlhaFindNext FindNext = nullptr;
    TUnlhaGetArcFileName GetArcFileName = nullptr;
    TUnlhaGetArcFileSize GetArcFileSize = nullptr;
    TUnlhaGetVersion GetVersion = nullptr;
};

LhaBinding& lhaBinding()
{
    static LhaBinding b;
    return b;
}

template <typename F>
void lhaBind(HMODULE m, F& target, const char* name)
{
    FARPROC p = GetProcAddress(m, name);
    if (!p) {
        FreeLibrary(m);
        lhaBinding() = LhaBinding();
        lhaBinding().Tried = true;
        throw ELhaAddressErr(QString::fromLatin1(name));
    }
    target = reinterpret_cast<F>(p);
}

// The binding, made at the first need when the start did not make it;
// ELhaLoadErr when the library is missing.
const LhaBinding& lhaRequire()
{
    if (!Lha32Loaded())
        throw ELhaLoadErr(SLhaLoadErr);
    return lhaBinding();
}

QByteArray lhaText(const QString& s)
{
    return s.toUtf8();
}

// Whether the file exists, either path form.
bool lhaFileExists(const QString& name)
{
    const QString local = ToLocalPath(name);
    return !local.isEmpty() && QFileInfo(local).isFile();
}

QString lhaExtractFileName(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

} // namespace

void InitLha32Unit()
{
    DoneLha32Unit();
    LhaBinding& b = lhaBinding();
    b.Tried = true;
    InstallUnlha32Library();
    HMODULE m = LoadLibrary(QString::fromLatin1(Unlha32FileName));
    if (!m)
        return;
    lhaBind(m, b.Unlha, "Unlha");
    lhaBind(m, b.CheckArchive, "UnlhaCheckArchive");
    lhaBind(m, b.GetFileCount, "UnlhaGetFileCount");
    lhaBind(m, b.SetCursorMode, "UnlhaSetCursorMode");
    lhaBind(m, b.OpenArchive, "UnlhaOpenArchive");
    lhaBind(m, b.CloseArchive, "UnlhaCloseArchive");
    lhaBind(m, b.FindFirst, "UnlhaFindFirst");
    lhaBind(m, b.FindNext, "UnlhaFindNext");
    lhaBind(m, b.GetArcFileName, "UnlhaGetArcFileName");
    lhaBind(m, b.GetArcFileSize, "UnlhaGetArcFileSize");
    lhaBind(m, b.GetVersion, "UnlhaGetVersion");
    b.Module = m;
}

void DoneLha32Unit()
{
    LhaBinding& b = lhaBinding();
    if (b.Module)
        FreeLibrary(b.Module);
    b = LhaBinding();
}

bool Lha32Bound() { return lhaBinding().Module != nullptr; }

bool Lha32Loaded()
{
    if (!lhaBinding().Tried)
        InitLha32Unit();
    return lhaBinding().Module != nullptr;
}

void GetLhaFunc(FARPROC& Func, const char* Name)
{
    const LhaBinding& b = lhaRequire();
    Func = GetProcAddress(b.Module, Name);
    if (!Func)
        throw ELhaAddressErr(QString::fromLatin1(Name));
}

// ---- TssLHA32 ---------------------------------------------------------------

TssLHA32::TssLHA32(TComponent* AOwner) : TComponent(AOwner) {}

TssLHA32::~TssLHA32()
{
    CloseArchive();
}

void TssLHA32::SetArcFileName(const QString& Value)
{
    CloseArchive();
    FArcFileName = Value;
    FNeedGetNames = true;
}

void TssLHA32::SetCursorMode(bool Value)
{
    if (!Lha32Loaded())
        return;
    FCursorMode = Value;
    lhaBinding().SetCursorMode(Value ? 1 : 0);
}

bool TssLHA32::CheckArchive()
{
    const LhaBinding& b = lhaRequire();
    if (!lhaFileExists(FArcFileName))
        return false;
    return b.CheckArchive(lhaText(FArcFileName).constData(), CHECKARCHIVE_BASIC) != 0;
}

void TssLHA32::OpenArchive()
{
    if (_harc)
        return;
    const LhaBinding& b = lhaRequire();
    _harc = b.OpenArchive(_hwnd, lhaText(FArcFileName).constData(), 2);
    if (!_harc)
        throw ELhaOpenErr(SLhaOpenErr);
}

void TssLHA32::CloseArchive()
{
    if (!_harc)
        return;
    // After the unit let the library go, the handle went with it.
    if (lhaBinding().CloseArchive)
        lhaBinding().CloseArchive(_harc);
    _harc = nullptr;
}

void TssLHA32::GetFileNames()
{
    if (!FNeedGetNames)
        return;
    const LhaBinding& b = lhaRequire();
    FFileNames.Clear();
    OpenArchive();
    TIndividualInfo info;
    int rc = b.FindFirst(_harc, "*.*", &info);
    while (rc == 0) {
        FFileNames.Add(QString::fromUtf8(info.szFileName));
        rc = b.FindNext(_harc, &info);
    }
    CloseArchive();
    FNeedGetNames = false;
}

int TssLHA32::Command(const QString& Cmd)
{
    const LhaBinding& b = lhaRequire();
    CloseArchive();
    FNeedGetNames = true;
    return b.Unlha(_hwnd, lhaText(Cmd).constData(), nullptr, 0);
}

int TssLHA32::Extract(const QString& filename)
{
    if (!CheckArchive())
        return -1;
    QString sw;
    switch (FExtractMode) {
    case LhaUpdate: sw = QStringLiteral("c0"); break;
    case LhaReplace: sw = QStringLiteral("c1"); break;
    case LhaNew: sw = QStringLiteral("jn"); break;
    }
    QString fmt;
    if (!FAddDirectory)
        fmt = FBackGroundMode ? QStringLiteral("e -%s -y -+ -n \"%s\" \"%s\\\" \"%s\"")
                              : QStringLiteral("e -%s -y -+ -n -jsb \"%s\" \"%s\\\" \"%s\"");
    else
        fmt = FBackGroundMode ? QStringLiteral("e -x1m1 -%s -y -+ -n \"%s\" \"%s\\\" \"%s\" -jf0")
                              : QStringLiteral("e -x1m1 -%s -y -+ -n -jsb \"%s\" \"%s\\\" \"%s\" -jf0");
    return Command(Format(fmt, sw, FArcFileName, FExtractFolder, filename));
}

int TssLHA32::Compress(const QString& filename)
{
    const LhaBinding& b = lhaRequire();
    const bool exists = lhaFileExists(FArcFileName);
    // A missing archive is made; an existing one must be sound.
    if (exists && !CheckArchive())
        return -1;
    QString letter;
    switch (FCompressMode) {
    case LhaUpdate: letter = QStringLiteral("u"); break;
    case LhaReplace: letter = QStringLiteral("a"); break;
    case LhaNew: {
        // Only a file the archive does not hold yet. An archive that does
        // not exist holds nothing: it is made (the entry test would fail
        // to open it).
        if (exists) {
            GetFileNames();
            const QString name = lhaExtractFileName(filename);
            for (int i = 0; i < FFileNames.Count(); ++i)
                if (FFileNames[i].compare(name, Qt::CaseInsensitive) == 0)
                    return 0;
        }
        letter = QStringLiteral("a");
        break;
    }
    }
    QString fmt;
    if (!FAddDirectory)
        fmt = FBackGroundMode ? QStringLiteral("%s -y -+ -n \"%s\" \"%s\"") : QStringLiteral("%s -y -+ -n -jsb \"%s\" \"%s\"");
    else
        fmt = FBackGroundMode ? QStringLiteral("%s -y -+ -n -d1 \"%s\" \"%s\"")
                              : QStringLiteral("%s -y -+ -n -d1 -jsb \"%s\" \"%s\"");
    int result = Command(Format(fmt, letter, FArcFileName, filename));

    // The archive gets the security a new file of its folder gets.
    const TssOSVer os;
    if (os.isWinNT() && os.MajorVersion() >= 5) {
        const QString drive = GetComSpecDrive();
        if (!drive.isEmpty() && TssFileSystem(drive[0]).IsNTFS() && lhaFileExists(FArcFileName))
            TssFileOperation::SetflNormalSD(ToLocalPath(FArcFileName));
    }

    if (result == 0 && FFullLzhCheck && lhaFileExists(FArcFileName)
        && b.CheckArchive(lhaText(FArcFileName).constData(), CHECKARCHIVE_FULLCRC) == 0)
        result = -2;
    return result;
}

int TssLHA32::Delete(const QString& filename)
{
    if (!CheckArchive())
        return -1;
    return Command(Format(QStringLiteral("d -y -+ -n \"%s\" \"%s\""), FArcFileName, filename));
}

QString TssLHA32::FileName(int index)
{
    GetFileNames();
    return FFileNames.Strings(index);
}

int TssLHA32::FileCount()
{
    if (!CheckArchive())
        return -1;
    return lhaBinding().GetFileCount(lhaText(FArcFileName).constData());
}

int TssLHA32::ArcFileSize()
{
    if (!CheckArchive())
        return -1;
    OpenArchive();
    return int(lhaBinding().GetArcFileSize(_harc));
}

double TssLHA32::Version()
{
    return lhaRequire().GetVersion() / 100.0;
}
