/*
 * Reads and compares product versions, and answers where a product is installed, how it starts and
 * what it is called. Three sources are combined: the launcher's menu file, a file of fixed-length
 * records, and the uninstall entries of the registry. For a program ID, the menu file answers when
 * its version is not behind the record's, otherwise the record does, and the uninstall entry steps
 * in when the chosen source yields nothing. The two files are read again on each question, while
 * the registry entries are collected once and shared until they are reset. Checking a record
 * leaves its resolved paths in members of the object, so a lookup must come right before those
 * members are read.
 */
#include "util/ssVersion.h"

#include "platform/vcl/Streams.h"
#include "platform/win/Drives.h"
#include "platform/win/Registry.h"
#include "util/ssCommonFolder.h"
#include "util/ssDrive.h"
#include "util/ssStrUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QStringDecoder>

#ifndef QB_PROGRAM_VERSION
// Used only when the build does not define the macro itself. The text has the stored form that
// SetVersion takes: four digits of year, two of month, then the release.
#define QB_PROGRAM_VERSION "202504A"
#endif

const char* const SS_PROGRAM_VERSION = QB_PROGRAM_VERSION;

namespace {

const QChar ssVerKanjiDai(0x7B2C);   // 第
const QChar ssVerKanjiHan(0x7248);   // 版
const QChar ssVerKanjiNen(0x5E74);   // 年
const QString ssVerTsukiHan = QStringLiteral("月版");

QString ssVerTrimRight(const QString& s)
{
    // Strips every trailing character up to 0x20, so padding by blanks, tabs or NUL bytes goes
    // alike. A full-width blank (U+3000) stays.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).unicode() <= 0x20)
        --n;
    return s.left(n);
}

// A version text of one of the sources: the display or DOS form, else the
// stored form; a text of none of these gives an empty version.
void ssVerSetAnyForm(TaaVersion& v, const QString& text)
{
    // The order matters: SetVersionString merely clears on a text it does not recognise, while
    // SetVersion throws when the first six characters are not digits. "2025年04月版A" is settled
    // here, "202504A" only by the second attempt.
    v.SetVersionString(text);
    if (v.IsGoodVersion())
        return;
    try {
        v.SetVersion(text);
    } catch (const EConvertError&) {
        // SetVersion stores the year before it converts the month, so a failure on the month would
        // otherwise leave half a version behind.
        v.Clear();
    }
}

int ssVerLastSeparator(const QString& path)
{
    // Both kinds of separator count, whichever comes last. The result is -1 when there is none,
    // which makes ssVerFilePath return an empty text.
    return int(qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')));
}

// The folder of a path without its final separator, except the root
// ("C:\", "/").
QString ssVerFileDir(const QString& path)
{
    const int at = ssVerLastSeparator(path);
    if (at < 0)
        return IsDrivePath(path) ? path.left(2) : QString();
    const QString dir = path.left(at);
    // "C:\a.exe" would be cut to "C:", which means the current folder of that drive and not its
    // root, so the separator is kept: "C:\". Likewise "/a" gives "/" and not an empty text.
    // "C:\App\a.exe" simply gives "C:\App".
    if (dir.isEmpty() || (dir.size() == 2 && dir.at(1) == u':'))
        return path.left(at + 1);
    return dir;
}

// The folder of a path with its final separator.
QString ssVerFilePath(const QString& path)
{
    return path.left(ssVerLastSeparator(path) + 1);
}

bool ssVerFileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The stored paths may be in Windows form, so they are translated before the disk is asked. A
    // folder of that name does not count as a file.
    const QString local = ToLocalPath(path);
    return !local.isEmpty() && QFileInfo(local).isFile();
}

bool ssVerHasExtension(const QString& path)
{
    // Only the last part of the path is looked at, so a dot in a folder name, as in
    // "C:\App.1\RUN", is not taken for an extension.
    const QString name = path.mid(ssVerLastSeparator(path) + 1);
    return name.contains(u'.');
}

// The program exists as given or, without an extension, as a batch file or
// program.
bool ssVerProgramExists(const QString& path)
{
    if (ssVerFileExists(path))
        return true;
    if (path.isEmpty() || ssVerHasExtension(path))
        return false;
    for (const char* ext : {".BAT", ".EXE", ".COM"})
        if (ssVerFileExists(path + QLatin1String(ext)))
            return true;
    return false;
}

// The program of a command line: a quoted first part, else the text up to
// the first blank.
QString ssVerProgramOfCommand(const QString& cmd)
{
    const QString s = cmd.trimmed();
    for (const QChar q : {QChar(u'"'), QChar(u'\'')}) {
        if (s.startsWith(q)) {
            // The quotes let a path with blanks survive: 'C:\My App\a.exe' /x gives C:\My
            // App\a.exe. This is also the form ExecCmd builds. When the closing quote is missing,
            // everything after the opening one is taken.
            const qsizetype end = s.indexOf(q, 1);
            return end < 0 ? s.mid(1) : s.mid(1, end - 1);
        }
    }
    const qsizetype blank = s.indexOf(u' ');
    return blank < 0 ? s : s.left(blank);
}

// The launcher's menu settings file, read the way the system's profile
// functions read one: code page 932, sections and keys without regard to
// case, the first key of a name wins, blanks around names and values and
// one pair of enclosing quotes dropped.
QString ssVerProfileValue(const QString& fileName, const QString& section, const QString& key)
{
    // A file that cannot be opened, a missing section, a missing key and an empty value all give
    // the same empty text, and callers go on to their next source on it.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder dec("windows-31j");
    const QString text = dec.decode(f.readAll());
    bool inSection = false;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']');
            // The flag is worked out afresh at every header, so a section that appears twice is
            // searched in both places. A header without "]" ends the current section and opens
            // none.
            inSection = end > 0 && line.mid(1, end - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.startsWith(u';'))
            continue;
        // A line without "=" or with nothing before it names no key and is passed over.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // The size test keeps a value that is a single quote character from being taken for an
        // enclosing pair.
        if (value.size() > 1 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QStringList ssVerProfileSections(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder dec("windows-31j");
    QStringList out;
    const QString text = dec.decode(f.readAll());
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        line = line.trimmed();
        const qsizetype end = line.indexOf(u']');
        if (line.startsWith(u'[') && end > 0) {
            const QString name = line.mid(1, end - 1).trimmed();
            bool seen = false;
            // Names are compared without regard to case because ssVerProfileValue looks them up
            // that way. The first spelling is kept, and the list follows the order of the file.
            for (const QString& s : out)
                seen = seen || s.compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                out << name;
        }
    }
    return out;
}

std::unique_ptr<TVrmDotNetSysArray>& ssVerDotNetArray()
{
    // Returned by reference so that VrmDotNetSysArray can fill the pointer and
    // ResetVrmDotNetSysArray can empty it.
    static std::unique_ptr<TVrmDotNetSysArray> instance;
    return instance;
}

} // namespace

// ---- TaaVersion ----

TaaVersion::TaaVersion(const QString& VersionYYYYMMA)
{
    // Takes the stored form only and lets the conversion error of SetVersion through to the
    // caller. Display and DOS forms go through CreateFromVersionString.
    SetVersion(VersionYYYYMMA);
}

TaaVersion TaaVersion::CreateFromVersionString(const QString& VersionString)
{
    TaaVersion v;
    v.SetVersionString(VersionString);
    return v;
}

void TaaVersion::Clear()
{
    FVersionYYYY = 0;
    FVersionMM = 0;
    FReleaseNo.clear();
    FDispVersionString.clear();
}

void TaaVersion::SetVersion(const QString& YYYYMMA)
{
    const QString s = ssVerTrimRight(YYYYMMA);
    // Clearing first means a text of five characters or fewer ends as the empty version. It also
    // drops the display text, so SetDispVersionString has to be called after the version is set,
    // not before.
    Clear();
    if (s.size() > 5) {
        // "202504A" becomes year 2025, month 4 and release "A"; "202504" has an empty release. The
        // month is not checked against 1 to 12.
        FVersionYYYY = StrToInt(s.mid(0, 4));
        FVersionMM = StrToInt(s.mid(4, 2));
        FReleaseNo = s.mid(6);
    }
}

void TaaVersion::SetDosVersionString(const QString& Value)
{
    // "第98.05版A": the century from the first digit of the year.
    const QString century = Value.mid(1, 1) < QStringLiteral("8") ? QStringLiteral("20") : QStringLiteral("19");
    // "第98.05版A" is put together as "19" + "98" + "05" + "A", hence 199805A. "第25.04版" starts with
    // a digit below 8 and becomes 202504. Two-digit years thus cover 1980 to 2079.
    SetVersion(century + Value.mid(1, 2) + Value.mid(4, 2) + Value.mid(7));
}

void TaaVersion::SetVersionString(const QString& Value)
{
    if (Value.isEmpty()) {
        Clear();
        return;
    }
    // The two forms are told apart by fixed positions, so the year and month must have their full
    // width. The length tests come first because at() must not be called beyond the end.
    if (Value.size() >= 7 && Value.at(0) == ssVerKanjiDai && Value.at(3) == u'.' && Value.at(6) == ssVerKanjiHan) {
        SetDosVersionString(Value);
        return;
    }
    if (Value.size() >= 9 && Value.at(4) == ssVerKanjiNen && Value.mid(7, 2) == ssVerTsukiHan) {
        // "2025年04月版A" gives "2025" + "04" + "A". The blank form that GetVersionString returns for
        // an empty version also matches here, but its six blanks are trimmed away in SetVersion
        // and it ends empty again.
        SetVersion(Value.mid(0, 4) + Value.mid(5, 2) + Value.mid(9));
        return;
    }
    // Any other text, the stored form "202504A" included, gives an empty version without an
    // exception.
    Clear();
}

QString TaaVersion::GetDosVersionString() const
{
    if (!IsGoodVersion())
        return QStringLiteral("第  .  版");
    // Only the last two digits of the year are written: 2025 and 4 with release "A" give
    // "第25.04版A". SetDosVersionString puts the century back.
    return QString(ssVerKanjiDai) + QStringLiteral("%1.%2").arg(FVersionYYYY % 100, 2, 10, QLatin1Char('0')).arg(FVersionMM, 2, 10, QLatin1Char('0'))
        + ssVerKanjiHan + FReleaseNo;
}

QString TaaVersion::GetVersionString() const
{
    if (!IsGoodVersion())
        return QStringLiteral("    年  月版");
    // Years before 2000 are shown in the DOS form, so 199805A reads "第98.05版A" and 202504A reads
    // "2025年04月版A". SetVersionString accepts both.
    if (FVersionYYYY < 2000)
        return GetDosVersionString();
    return QStringLiteral("%1").arg(FVersionYYYY, 4) + ssVerKanjiNen + QStringLiteral("%1").arg(FVersionMM, 2, 10, QLatin1Char('0'))
        + ssVerTsukiHan + FReleaseNo;
}

QString TaaVersion::GetDispVersionString() const
{
    return FDispVersionString.isEmpty() ? GetVersionString() : FDispVersionString;
}

int TaaVersion::Compare(const TaaVersion& CompareVersion) const
{
    if (FVersionYYYY != CompareVersion.FVersionYYYY)
        return FVersionYYYY < CompareVersion.FVersionYYYY ? -1 : 1;
    if (FVersionMM != CompareVersion.FVersionMM)
        return FVersionMM < CompareVersion.FVersionMM ? -1 : 1;
    // The release is compared as text by character code, and a missing release comes before any
    // other: "" < "A" < "B", but also "10" < "9". The display text plays no part in the
    // comparison.
    const int c = QString::compare(FReleaseNo, CompareVersion.FReleaseNo, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void TaaVersion::Assign(const TaaVersion& Source)
{
    // The version travels through its text form, and setting it clears the display text, which is
    // why that is copied afterwards.
    SetVersionString(Source.GetVersionString());
    FDispVersionString = Source.FDispVersionString;
}

// ---- TVrmDotNetSysInfo / TVrmDotNetSysArray ----

QString TVrmDotNetSysInfo::ExecCmd() const
{
    // The quotes keep a program path with blanks in one piece, so ssVerProgramOfCommand can take
    // it out again.
    return QStringLiteral("'%1' %2").arg(Command, Param);
}

QString TVrmDotNetSysInfo::InstDrv() const
{
    return ExtractFileDrive(AppDir);
}

bool TVrmDotNetSysInfo::IsInstalled() const
{
    if (AppDir.isEmpty())
        return false;
    QString dir = AppDir;
    // The added separator follows the style of the path: a backslash for drive and network paths,
    // a slash for others. A folder that already ends in one is left as it is.
    if (!dir.endsWith(u'\\') && !dir.endsWith(u'/'))
        dir += IsDrivePath(dir) || IsUncPath(dir) ? u'\\' : u'/';
    return ssVerFileExists(dir + QStringLiteral("VRMSetup.ini"));
}

TVrmDotNetSysArray::TVrmDotNetSysArray()
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    const QString base = QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall");
    if (!reg.OpenKeyReadOnly(base))
        return;
    TStringList names;
    reg.GetKeyNames(&names);
    // All names are gathered before the parent key is closed, because the same registry object
    // then opens each subkey in turn.
    reg.CloseKey();
    for (int i = 0; i < names.Count(); ++i) {
        const QString& id = names[i];
        if (!reg.OpenKeyReadOnly(base + u'\\' + id))
            continue;
        // This value is the mark of an entry that belongs here; uninstall entries of other
        // programs lack it and are passed over.
        if (reg.ValueExists(QStringLiteral("VRMVersionString"))) {
            auto* e = new TVrmDotNetSysInfo;
            // A value of another type than the entry expects counts as
            // missing.
            auto str = [&reg](const char* name) {
                try {
                    return reg.ReadString(QLatin1String(name));
                } catch (const ERegistryException&) {
                    return QString();
                }
            };
            e->ProgramID = id;
            e->Version = str("VRMVersionString");
            e->AppName = str("DisplayName");
            e->AppDir = str("InstallDirectory");
            e->Command = str("Command");
            e->Param = str("Parameter");
            if (reg.ValueExists(QStringLiteral("IsVIZ"))) {
                try {
                    e->IsVIZ = reg.ReadBool(QStringLiteral("IsVIZ"));
                } catch (const ERegistryException&) {
                    e->IsVIZ = false;
                }
            }
            const QString icon = str("DisplayIcon");
            // The icon text is a file name with an optional index: "C:\App\a.exe,2" gives the name
            // "C:\App\a.exe" and index 2. An index that is no number counts as 0.
            const qsizetype comma = icon.indexOf(u',');
            if (comma < 0) {
                e->IConName = icon;
            } else {
                e->IConName = icon.left(comma);
                bool ok = false;
                const int index = icon.mid(comma + 1).trimmed().toInt(&ok);
                e->IConIndex = ok ? index : 0;
            }
            FItems.push_back(e);
        }
        reg.CloseKey();
    }
}

TVrmDotNetSysArray::~TVrmDotNetSysArray()
{
    // The list owns its entries, so pointers handed out by First, Last, GetObject and VrmSysInfo
    // end with it.
    for (auto* e : FItems)
        delete e;
}

TVrmDotNetSysInfo* TVrmDotNetSysArray::First() const
{
    return FItems.empty() ? nullptr : FItems.front();
}

TVrmDotNetSysInfo* TVrmDotNetSysArray::Last() const
{
    return FItems.empty() ? nullptr : FItems.back();
}

TVrmDotNetSysInfo* TVrmDotNetSysArray::GetObject(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FItems[std::size_t(Index)];
}

void TVrmDotNetSysArray::SetObject(int Index, TVrmDotNetSysInfo* Value)
{
    if (Index < 0 || Index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    // The list takes over Value and frees the entry it replaces. Storing the same pointer again
    // must not free it, hence the test.
    if (FItems[std::size_t(Index)] != Value)
        delete FItems[std::size_t(Index)];
    FItems[std::size_t(Index)] = Value;
}

TVrmDotNetSysInfo* TVrmDotNetSysArray::VrmSysInfo(const QString& ProgramID) const
{
    // An empty slot, which SetObject can leave by storing null, is skipped. The result is null
    // when no entry has the ID, and remains owned by the list.
    for (auto* e : FItems)
        if (e && e->ProgramID.compare(ProgramID, Qt::CaseInsensitive) == 0)
            return e;
    return nullptr;
}

TVrmDotNetSysArray* VrmDotNetSysArray()
{
    auto& a = ssVerDotNetArray();
    // The registry is read on the first call only. Products installed or removed later show up
    // after ResetVrmDotNetSysArray.
    if (!a)
        a = std::make_unique<TVrmDotNetSysArray>();
    return a.get();
}

void ResetVrmDotNetSysArray()
{
    // Frees the list and all its entries, so pointers obtained earlier must not be used any more.
    // The next call of VrmDotNetSysArray reads the registry again.
    ssVerDotNetArray().reset();
}

// ---- system-information file ----

std::vector<TSysinfoRecord> ReadSysinfoFile(const QString& FileName)
{
    std::vector<TSysinfoRecord> out;
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // The division drops an incomplete record at the end of the file, and the upper limit bounds
    // the work on an oversized one.
    const qint64 count = qMin<qint64>(f.size() / SYSINFO_RECORD_SIZE, SYSINFO_MAX_RECORDS);
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray rec = f.read(SYSINFO_RECORD_SIZE);
        if (rec.size() != SYSINFO_RECORD_SIZE)
            break;
        // Offsets and lengths count bytes, so each field is cut out before it is decoded; in
        // decoded text a double-byte character would shift everything behind it. The padding is
        // then trimmed.
        auto field = [&rec](int offset, int length) { return ssVerTrimRight(AnsiToString(rec.mid(offset, length))); };
        TSysinfoRecord r;
        r.ProgramID = field(0, 10);
        r.Name = field(10, 33);
        r.ChkName = field(43, 33);
        r.CmdLine = field(76, 33);
        // The command line ends at byte 109, and the nine bytes up to 118 are not read.
        r.Ver = field(118, 11);
        out.push_back(r);
    }
    return out;
}

// ---- TaaAppInfo ----

TaaAppInfo::TaaAppInfo(TComponent* AOwner)
    : TComponent(AOwner), FMyVersion(std::make_unique<TaaVersion>()), FVersion(std::make_unique<TaaVersion>())
{
    TssCommonFolder* folders = GetCommonFolderObject();
    WMenu_path = folders->SharedFolder() + QStringLiteral("/wmenu.ini");
    Sysinfo_path = folders->DataFolder() + QStringLiteral("/sysinfov.dat");
}

TaaAppInfo::~TaaAppInfo() = default;

QString TaaAppInfo::ReadWMenuValue(const QString& Section, const QString& Key)
{
    return ssVerProfileValue(ToLocalPath(WMenu_path), Section, Key);
}

bool TaaAppInfo::ConfirmSysinfoRecord(const TSysinfoRecord& Rec)
{
    QString cmd = Rec.CmdLine;
    // At most one mark and one backslash are taken off the front: "*\APP\RUN.EXE" becomes
    // "APP\RUN.EXE", and "+C:\APP\RUN.EXE" becomes "C:\APP\RUN.EXE".
    if (cmd.startsWith(u'*') || cmd.startsWith(u'+') || cmd.startsWith(u'\\'))
        cmd.remove(0, 1);
    if (cmd.startsWith(u'\\'))
        cmd.remove(0, 1);
    // These two members are the second result of this method. They are emptied first so that a
    // failed search does not keep the paths of the record checked before.
    SysinfoCmdLine.clear();
    SysinfoChkname.clear();
    if (cmd.size() > 1 && cmd.at(1) == u':') {
        SysinfoCmdLine = cmd;
        // A check file without a drive lies on the command's drive.
        SysinfoChkname = IsDrivePath(Rec.ChkName) ? Rec.ChkName : cmd.left(2) + u'\\' + QString(Rec.ChkName).remove(QRegularExpression(QStringLiteral("^[\\\\/]+")));
    } else {
        // Without a drive in the command, the drives are walked until one holds the check file.
        // With check file "\APP\CHK.DAT" and command "RUN.EXE", a find on D: gives
        // "D:\APP\CHK.DAT" and "D:\APP\RUN.EXE": the command is taken relative to the folder of
        // the check file.
        const QString chk = QString(Rec.ChkName).remove(QRegularExpression(QStringLiteral("^[\\\\/]+")));
        TssDriveWalk walk;
        walk.DriveKind = dwAllDrives;
        walk.OnFoundDrive = [&](TssDrive* drv) {
            const QString candidate = drv->DriveString() + u'\\' + chk;
            if (!chk.isEmpty() && ssVerFileExists(candidate)) {
                SysinfoChkname = candidate;
                SysinfoCmdLine = ssVerFilePath(candidate) + cmd;
                walk.Stop();
            }
        };
        walk.Execute();
    }
    // Both files must exist, the check file and the program. If no drive matched, the paths are
    // still empty and the answer is false.
    return ssVerFileExists(SysinfoChkname) && ssVerProgramExists(SysinfoCmdLine);
}

TSysinfoRecord TaaAppInfo::FindSysinfoRecord(const QString& ProgramID)
{
    const QString id = ssVerTrimRight(ProgramID);
    for (const TSysinfoRecord& r : ReadSysinfoFile(ToLocalPath(Sysinfo_path))) {
        if (id.isEmpty() || r.ProgramID.compare(id, Qt::CaseInsensitive) != 0)
            continue;
        // Several records may carry the same ID; the first whose files are really there wins.
        if (ConfirmSysinfoRecord(r))
            return r;
    }
    // The last rejected record may have left its paths here. The empty record returned below tells
    // the caller by its empty ProgramID that nothing was found.
    SysinfoCmdLine.clear();
    SysinfoChkname.clear();
    return {};
}

QString TaaAppInfo::ReadSysinfoValue(const QString& ProgramID, const QString& Key)
{
    // Without the file the answer is empty even for "install", which GetIsInstalled treats like
    // "False" because it compares with "True".
    if (!QFileInfo::exists(ToLocalPath(Sysinfo_path)))
        return {};
    if (Key.compare(QLatin1String("install"), Qt::CaseInsensitive) == 0 && ProgramID.isEmpty())
        return QStringLiteral("True");
    // Besides returning the record, this call sets SysinfoChkname and SysinfoCmdLine, which the
    // "chkname", "cmdline" and "AppDir" answers below are taken from.
    const TSysinfoRecord r = FindSysinfoRecord(ProgramID);
    const bool found = !r.ProgramID.isEmpty();
    if (Key.compare(QLatin1String("ver"), Qt::CaseInsensitive) == 0)
        return r.Ver;
    if (Key.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
        return r.Name;
    if (Key.compare(QLatin1String("chkname"), Qt::CaseInsensitive) == 0)
        return found ? SysinfoChkname : QString();
    if (Key.compare(QLatin1String("cmdline"), Qt::CaseInsensitive) == 0)
        return found ? SysinfoCmdLine : QString();
    if (Key.compare(QLatin1String("AppDir"), Qt::CaseInsensitive) == 0)
        return found ? ssVerFileDir(SysinfoCmdLine) : QString();
    if (Key.compare(QLatin1String("install"), Qt::CaseInsensitive) == 0)
        return found ? QStringLiteral("True") : QStringLiteral("False");
    return {};
}

bool TaaAppInfo::IsWMenuCurrent(const QString& ProgramID)
{
    TaaVersion menu, sys;
    menu.SetVersionString(ReadWMenuValue(ProgramID, QStringLiteral("Version")));
    // The record holds the stored form (display and DOS forms are taken
    // too); reading it with the display rule alone would leave it empty, and
    // every menu entry would count as current.
    ssVerSetAnyForm(sys, ReadSysinfoValue(ProgramID, QStringLiteral("ver")));
    // A tie goes to the menu file. Menu 2025年04月版A against record 202503B gives 1 and the menu
    // answers; against 202504B it gives -1 and the record answers. If neither source knows a
    // version, both are empty and equal, so the menu file is asked.
    return menu.Compare(sys) >= 0;
}

TVrmDotNetSysInfo* TaaAppInfo::DotNetEntry()
{
    return FProgramID.isEmpty() ? nullptr : VrmDotNetSysArray()->VrmSysInfo(FProgramID);
}

TaaVersion* TaaAppInfo::GetVersion()
{
    // The object returned belongs to this instance and is refilled on each call, so a caller that
    // wants to keep the version has to copy it.
    FVersion->Clear();
    if (FProgramID.isEmpty())
        return FVersion.get();
    if (IsWMenuCurrent(FProgramID)) {
        FVersion->SetVersionString(ReadWMenuValue(FProgramID, QStringLiteral("Version")));
        FVersion->SetDispVersionString(ReadWMenuValue(FProgramID, QStringLiteral("DispVersion")));
    } else {
        ssVerSetAnyForm(*FVersion, ReadSysinfoValue(FProgramID, QStringLiteral("ver")));
        FVersion->SetDispVersionString(QString());
    }
    if (!FVersion->IsGoodVersion()) {
        if (TVrmDotNetSysInfo* e = DotNetEntry()) {
            ssVerSetAnyForm(*FVersion, e->Version);
            // The entry's own text is kept for display, so it can still be shown when it fits none
            // of the known forms.
            FVersion->SetDispVersionString(e->Version);
        }
    }
    return FVersion.get();
}

QString TaaAppInfo::GetCmdLine()
{
    if (FProgramID.isEmpty())
        return {};
    QString answer;
    if (IsWMenuCurrent(FProgramID)) {
        answer = ReadWMenuValue(FProgramID, QStringLiteral("ExeNameXP"));
        if (!answer.isEmpty()) {
            // ParamXP belongs to ExeNameXP only; the older ExeName is taken as it stands.
            const QString param = ReadWMenuValue(FProgramID, QStringLiteral("ParamXP"));
            if (!param.isEmpty())
                answer += u' ' + param;
        } else {
            answer = ReadWMenuValue(FProgramID, QStringLiteral("ExeName"));
        }
    } else {
        answer = ReadSysinfoValue(FProgramID, QStringLiteral("cmdline"));
    }
    if (answer.isEmpty())
        if (TVrmDotNetSysInfo* e = DotNetEntry())
            answer = e->ExecCmd();
    return answer;
}

QString TaaAppInfo::GetAppName()
{
    if (FProgramID.isEmpty())
        return {};
    QString answer = IsWMenuCurrent(FProgramID) ? ReadWMenuValue(FProgramID, QStringLiteral("Title"))
                                                : ReadSysinfoValue(FProgramID, QStringLiteral("name"));
    if (answer.isEmpty())
        if (TVrmDotNetSysInfo* e = DotNetEntry())
            answer = e->AppName;
    return answer;
}

QString TaaAppInfo::GetAppDir()
{
    if (FProgramID.isEmpty())
        return {};
    QString answer;
    if (IsWMenuCurrent(FProgramID)) {
        answer = ReadWMenuValue(FProgramID, QStringLiteral("AppDir"));
        // The folder of the program of the command line; a product of the
        // uninstall entries names its folder there instead.
        if (answer.isEmpty() && !GetIsDotNetApp()) {
            QString exe = ReadWMenuValue(FProgramID, QStringLiteral("ExeNameXP"));
            // ExeNameXP is used whole, since it may contain blanks. The command line reached
            // without it has to be split, and there an unquoted path ends at its first blank.
            if (exe.isEmpty())
                exe = ssVerProgramOfCommand(GetCmdLine());
            answer = ssVerFileDir(exe);
        }
    } else {
        answer = ReadSysinfoValue(FProgramID, QStringLiteral("AppDir"));
    }
    if (answer.isEmpty())
        if (TVrmDotNetSysInfo* e = DotNetEntry())
            answer = e->AppDir;
    return answer;
}

QString TaaAppInfo::GetIConName()
{
    if (FProgramID.isEmpty())
        return {};
    QString answer;
    if (IsWMenuCurrent(FProgramID))
        answer = ReadWMenuValue(FProgramID, QStringLiteral("IConName"));
    // The records have no icon field, so when the menu file is behind, the uninstall entry is the
    // only source.
    if (answer.isEmpty())
        if (TVrmDotNetSysInfo* e = DotNetEntry())
            answer = e->IConName;
    return answer;
}

int TaaAppInfo::GetIConIndex()
{
    if (FProgramID.isEmpty())
        return 0;
    QString answer;
    if (IsWMenuCurrent(FProgramID))
        answer = ReadWMenuValue(FProgramID, QStringLiteral("IConIndex"));
    // Only a missing menu value leads to the uninstall entry. A value that is there but is no
    // number gives 0.
    if (answer.isEmpty()) {
        if (TVrmDotNetSysInfo* e = DotNetEntry())
            return e->IConIndex;
        return 0;
    }
    bool ok = false;
    const int index = answer.toInt(&ok);
    return ok ? index : 0;
}

bool TaaAppInfo::GetIsInstalled()
{
    // Without a program ID there is nothing to look for, and the answer is yes, as
    // ReadSysinfoValue does for "install" with an empty ID.
    if (FProgramID.isEmpty())
        return true;
    bool answer;
    if (IsWMenuCurrent(FProgramID)) {
        QString exe = ReadWMenuValue(FProgramID, QStringLiteral("ExeNameXP"));
        if (exe.isEmpty())
            exe = ssVerProgramOfCommand(GetCmdLine());
        answer = ssVerProgramExists(exe);
    } else {
        answer = ReadSysinfoValue(FProgramID, QStringLiteral("install")) == QLatin1String("True");
    }
    // A "no" from the files is not final: a product known only from its uninstall entry counts as
    // installed when its setup file is in its folder.
    if (!answer)
        if (TVrmDotNetSysInfo* e = DotNetEntry())
            answer = e->IsInstalled();
    return answer;
}

bool TaaAppInfo::GetIsDotNetApp()
{
    return DotNetEntry() != nullptr;
}

QString TaaAppInfo::GetDotNetAppCommand()
{
    TVrmDotNetSysInfo* e = DotNetEntry();
    return e ? e->Command : QString();
}

QString TaaAppInfo::GetDotNetAppParam()
{
    TVrmDotNetSysInfo* e = DotNetEntry();
    return e ? e->Param : QString();
}

TaaVersion* TaaAppInfo::GetMyVersion()
{
    // The installed version file in the current folder; without it (or
    // when its bytes are no text) no version is known.
    FMyVersion->SetVersion(QString());
    QFile file(QStringLiteral("_version.vrm"));
    if (file.open(QIODevice::ReadOnly)) {
        // 22 bytes are enough for 11 characters of two bytes each, the most that is used below. A
        // NUL byte ends the text earlier.
        QByteArray head = file.read(22);
        if (const qsizetype end = head.indexOf('\0'); end >= 0)
            head.truncate(end);
        try {
            FMyVersion->SetVersion(AnsiToString(head).left(11));
        } catch (const std::exception&) {
            FMyVersion->SetVersion(QString());
        }
    }
    FMyVersion->SetDispVersionString(QString());
    return FMyVersion.get();
}

std::unique_ptr<TStringList> TaaAppInfo::GetProgramIDs()
{
    auto list = std::make_unique<TStringList>();
    QSet<QString> seen;
    auto add = [&](const QString& id) {
        // The sources are added in the order menu file, records, uninstall entries. An ID that
        // several of them know is listed once, in the spelling met first.
        if (!id.isEmpty() && !seen.contains(id.toUpper())) {
            seen.insert(id.toUpper());
            list->Add(id);
        }
    };
    const QString menu = ToLocalPath(WMenu_path);
    for (const QString& section : ssVerProfileSections(menu))
        if (!ssVerProfileValue(menu, section, QStringLiteral("Title")).isEmpty())
            add(section);
    for (const TSysinfoRecord& r : ReadSysinfoFile(ToLocalPath(Sysinfo_path)))
        if (ConfirmSysinfoRecord(r))
            add(r.ProgramID);
    TVrmDotNetSysArray* a = VrmDotNetSysArray();
    for (int i = 0; i < a->Count(); ++i)
        add(a->GetObject(i)->ProgramID);
    return list;
}
