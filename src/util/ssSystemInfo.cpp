/*
 * Answers questions about the machine and the session (memory, folders, screen, input method,
 * rights) and warns when the process runs short of address space. The queries take their values
 * from the system, the environment, the folder object or the registry when called, and mostly fall
 * back to a neutral value when a source fails. The warning object compares a free percentage with
 * a threshold read from the registry at construction, and asks its handler before showing a
 * dialog.
 */
#include "util/ssSystemInfo.h"

#include "platform/win/Folders.h"
#include "platform/win/SysInfo.h"
#include "util/ssCommonFolder.h"
#include "util/ssOSVer.h"
#include "util/ssRegistry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>

#include <grp.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// All in bytes. The Page values cover RAM and swap together, and everything stays 0 when no source
// could be read.
struct SsSysInfoMem {
    std::uint64_t Total = 0, Avail = 0, PageTotal = 0, PageAvail = 0;
};

// Reads /proc/meminfo, whose figures are in units of 1024 bytes: "MemTotal: 16384 kB" becomes
// 16777216. The sysinfo call steps in when the total or the available amount is missing.
SsSysInfoMem ssSysInfoMemory()
{
    SsSysInfoMem m;
    QFile f(QStringLiteral("/proc/meminfo"));
    std::uint64_t memTotal = 0, memAvail = 0, swapTotal = 0, swapFree = 0;
    // Tells a missing MemAvailable line from one that reports 0.
    bool haveAvail = false;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() < 2)
                continue;
            const std::uint64_t kb = parts[1].toULongLong();
            if (parts[0] == "MemTotal:")
                memTotal = kb * 1024;
            else if (parts[0] == "MemAvailable:") {
                memAvail = kb * 1024;
                haveAvail = true;
            } else if (parts[0] == "SwapTotal:")
                swapTotal = kb * 1024;
            else if (parts[0] == "SwapFree:")
                swapFree = kb * 1024;
        }
    }
    if (memTotal == 0 || !haveAvail) {
        struct sysinfo si;
        if (::sysinfo(&si) == 0) {
            // sysinfo counts in blocks of mem_unit bytes; a unit of 0 is taken as 1 so that the
            // sizes do not vanish.
            const std::uint64_t unit = si.mem_unit ? si.mem_unit : 1;
            memTotal = std::uint64_t(si.totalram) * unit;
            // Cached file pages are in neither figure, so this can be well below what MemAvailable
            // would report.
            memAvail = (std::uint64_t(si.freeram) + si.bufferram) * unit;
            swapTotal = std::uint64_t(si.totalswap) * unit;
            swapFree = std::uint64_t(si.freeswap) * unit;
        }
    }
    m.Total = memTotal;
    m.Avail = memAvail;
    m.PageTotal = memTotal + swapTotal;
    m.PageAvail = memAvail + swapFree;
    return m;
}

// Holds large amounts at the 32-bit maximum. 16 GiB gives 4294967295, where a plain cast would
// give 0.
std::uint32_t ssSysInfo32(std::uint64_t v)
{
    return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : std::uint32_t(v);
}

// "%NAME%" expanded the way the system expands it: the variable's value, or
// the text unchanged when the variable is not set.
QString ssSysInfoExpand(const char* name)
{
    // A variable set to an empty text counts as not set, since both give an empty string here.
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? u'%' + QLatin1String(name) + u'%' : v;
}

} // namespace

// ---- TssSystemInfo ----

TssSystemInfo::TssSystemInfo() : fOsVer(std::make_unique<TssOSVer>()) {}

// Defined where ssOSVer.h is included, because deleting the TssOSVer object needs its complete
// type.
TssSystemInfo::~TssSystemInfo() = default;

QString TssSystemInfo::UserName() const
{
    const QString name = GetUserName();
    // The system's buffer held 100 characters; a longer name failed.
    return name.size() > 100 ? QString() : name;
}

QString TssSystemInfo::ComputerName() const
{
    return GetComputerName();
}

QString TssSystemInfo::SystemDir() const
{
    return GetCommonFolderObject()->GetShellFolder(CSIDL_SYSTEM);
}

QString TssSystemInfo::WindowsDir() const
{
    return GetCommonFolderObject()->GetShellFolder(CSIDL_WINDOWS);
}

// Tries TEMP, then TMP, then the common temporary folder. A leading % is the sign that
// ssSysInfoExpand found no value. Only the last choice goes through ForcePrivateFolder; a folder
// named by the environment is returned as it is.
QString TssSystemInfo::TempDir() const
{
    QString dir = ssSysInfoExpand("TEMP");
    if (dir.startsWith(u'%'))
        dir = ssSysInfoExpand("TMP");
    if (dir.startsWith(u'%')) {
        dir = GetCommonFolderObject()->GetTempFolder();
        if (!dir.isEmpty())
            ForcePrivateFolder(dir);
    }
    return dir;
}

int TssSystemInfo::NumOfProcessors() const
{
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure, and Qt's thread count then takes over.
    return n > 0 ? int(n) : QThread::idealThreadCount();
}

// Decided when the program is built, not by the processor it runs on: a 32-bit x86 build reports
// 586 on a 64-bit machine too.
int TssSystemInfo::ProcessorType() const
{
#if defined(__x86_64__)
    return 8664;
#elif defined(__i386__)
    return 586;
#else
    return 0;
#endif
}

// Each of these getters takes a new reading, so a total and an available amount fetched one after
// the other belong to slightly different moments. The first three are capped by ssSysInfo32; the
// Ex forms give the full 64-bit value.
std::uint32_t TssSystemInfo::PhysicalMem() const { return ssSysInfo32(ssSysInfoMemory().Total); }
std::uint32_t TssSystemInfo::TotalPageFile() const { return ssSysInfo32(ssSysInfoMemory().PageTotal); }
std::uint32_t TssSystemInfo::AvailPageFile() const { return ssSysInfo32(ssSysInfoMemory().PageAvail); }
std::uint64_t TssSystemInfo::PhysicalMemEx() const { return ssSysInfoMemory().Total; }
std::uint64_t TssSystemInfo::AvailPhysMemEx() const { return ssSysInfoMemory().Avail; }
std::uint64_t TssSystemInfo::TotalPageFileEx() const { return ssSysInfoMemory().PageTotal; }
std::uint64_t TssSystemInfo::AvailPageFileEx() const { return ssSysInfoMemory().PageAvail; }

int TssSystemInfo::ScreenWidth() const
{
    // Null when there is no screen, which gives 0. The size is in Qt's device-independent pixels,
    // so it can be smaller than the physical resolution on a scaled display.
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size().width() : 0;
}

int TssSystemInfo::ScreenHeight() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size().height() : 0;
}

// QT_IM_MODULE takes precedence. Otherwise the name is cut out of XMODIFIERS: "@im=abc x" gives
// "abc", and a text without "@im=" gives an empty string.
QString TssSystemInfo::DefaultIme() const
{
    const QString module = qEnvironmentVariable("QT_IM_MODULE");
    if (!module.isEmpty())
        return module;
    const QString mods = qEnvironmentVariable("XMODIFIERS");
    const qsizetype at = mods.indexOf(QLatin1String("@im="));
    return at < 0 ? QString() : mods.mid(at + 4).section(u' ', 0, 0);
}

QStringList TssSystemInfo::Imes() const
{
    const QString ime = DefaultIme();
    return ime.isEmpty() ? QStringList() : QStringList{ime};
}

// Everybody counts as a user, and an unknown value gives false. An administrator is root or a
// process that holds one of the groups named below; a failed group query means no.
bool TssSystemInfo::HasAuthority(int CheckAuthority) const
{
    switch (CheckAuthority) {
    case DOMAIN_ALIAS_RID_USERS: return true;
    case DOMAIN_ALIAS_RID_ADMINS: {
        if (::geteuid() == 0)
            return true;
        // With a size of 0, getgroups only returns the number of groups, which sizes the array for
        // the second call.
        const int n = ::getgroups(0, nullptr);
        if (n < 0)
            return false;
        std::vector<gid_t> groups(std::size_t(n) + 1);
        const int got = ::getgroups(n, groups.data());
        if (got < 0)
            return false;
        groups.resize(std::size_t(got));
        // Added by hand because getgroups need not include the effective group.
        groups.push_back(::getegid());
        for (const char* admin : {"sudo", "wheel", "admin"}) {
            // Null for a group this system does not have. The result lies in storage that the next
            // lookup may overwrite, so its id is used at once.
            const struct group* g = ::getgrnam(admin);
            if (g && std::find(groups.begin(), groups.end(), g->gr_gid) != groups.end())
                return true;
        }
        return false;
    }
    default: return false;
    }
}

// Assumes the setting is on unless the registry says otherwise: a missing key, another value type
// or a registry error all give true. Systems before Vista give false without a look at the
// registry.
bool TssSystemInfo::UACEnabled() const
{
    if (!fOsVer->isAboveWinVista())
        return false;
    try {
        TssRegistry reg(KEY_READ);
        if (!reg.OpenKeyReadOnly(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System")))
            return true;
        const QString name = QStringLiteral("EnableLUA");
        switch (reg.GetDataType(name)) {
        case TRegDataType::rdInteger: return reg.ReadBool(name);
        case TRegDataType::rdBinary: {
            // The value's first bytes read as a Boolean.
            const QByteArray b = reg.ReadBinaryData(name);
            // The limit of 4 is cut to the actual length. Bytes 00 00 01 00 give true; an empty
            // value, or one whose first non-zero byte is the fifth, gives false.
            return std::any_of(b.begin(), b.begin() + std::min<qsizetype>(b.size(), 4), [](char c) { return c != 0; });
        }
        default: return true;
        }
    } catch (const ERegistryException&) {
        return true;
    }
}

// ---- TssSystemResourceWarning ----

TssSystemResourceWarning::TssSystemResourceWarning()
{
    try {
        TssRegistry reg(KEY_READ);
        // The type is asked only once the key is open, and ReadInteger runs only for an integer
        // value, so anything else leaves the default threshold.
        if (reg.OpenKeyReadOnly(QString::fromLatin1(SS_VENDRISA_KEY))
            && reg.GetDataType(QStringLiteral("MinFreeSysRes")) == TRegDataType::rdInteger)
            FMinFreeSystemResource = std::uint16_t(reg.ReadInteger(QStringLiteral("MinFreeSysRes")));
    } catch (const ERegistryException&) {
        // An unreadable registry leaves the default.
    }
}

// Gives the unused share of the address space limit in percent. Without a limit, or when usage
// cannot be read, it returns 100, so a missing figure does not look like a shortage.
std::uint16_t TssSystemResourceWarning::GetFreeSystemResource()
{
    struct rlimit lim;
    if (::getrlimit(RLIMIT_AS, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY || lim.rlim_cur == 0)
        return 100;
    // The address space the process takes now: the first field of statm,
    // in pages.
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 100;
    const QByteArray first = f.readLine().split(' ').value(0);
    bool ok = false;
    const unsigned long long pages = first.toULongLong(&ok);
    if (!ok)
        return 100;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const unsigned long long used = pages * (pageSize > 0 ? static_cast<unsigned long long>(pageSize) : 4096ull);
    const unsigned long long limit = lim.rlim_cur;
    // Also keeps the unsigned subtraction below from wrapping around when usage exceeds the limit.
    if (used >= limit)
        return 0;
    // Truncated, as the system's percentage was.
    return std::uint16_t(((limit - used) * 100.0L) / limit);
}

QString TssSystemResourceWarning::WarningText()
{
    return QStringLiteral("システムリソースの容量が残り少なくなり危険な状態です。\r"
                          "システムの処理を中止するか、他のアプリケーションを\r終了してください。");
}

void TssSystemResourceWarning::ShowDefaultDialog()
{
    QString text = WarningText();
    // The text separates its lines with CR, while the message box breaks lines at LF.
    text.replace(u'\r', u'\n');
    QMessageBox::warning(nullptr, QStringLiteral("警告"), text, QMessageBox::Ok);
}

// The threshold itself is still enough: with a minimum of 10, a value of 10 stays silent and 9
// warns. The dialog is the default and is left out when the handler clears defaultDialog. It is
// modal, so Check returns only after it is closed.
void TssSystemResourceWarning::Check()
{
    const std::uint16_t free = GetFreeSystemResource();
    if (free >= FMinFreeSystemResource)
        return;
    bool defaultDialog = true;
    if (OnWarning)
        OnWarning(this, free, defaultDialog);
    if (defaultDialog)
        ShowDefaultDialog();
}

// Created on the first call, which is when the registry threshold is read. The static pointer
// keeps ownership until the program ends, so callers must not delete the object.
TssSystemResourceWarning* ssSystemResourceWarning()
{
    static std::unique_ptr<TssSystemResourceWarning> instance;
    if (!instance)
        instance = std::make_unique<TssSystemResourceWarning>();
    return instance.get();
}
