/*
 * Checks the system information queries and the low-resource warning by changing what they read:
 * environment variables, registry values and the process's address-space limit. All of these are
 * shared by the whole test process, so each test that changes one puts it back or clears it. SiEnv
 * does this for the environment and SiClearRegistry for the registry, while SiTestWarning replaces
 * the measured percentage and the message box so the threshold logic can run alone.
 */
#include "util/ssSystemInfo.h"

#include "platform/win/Folders.h"
#include "platform/win/SysInfo.h"
#include "util/ssCommonFolder.h"
#include "util/ssOSVer.h"
#include "util/ssRegistry.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <unistd.h>
#include <sys/resource.h>

namespace {

// Removes the file behind each root, so that the next test or table row starts without keys. The
// stored values outlive the objects that wrote them, which is why tests clear before and after
// use.
void SiClearRegistry()
{
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        QFile::remove(TRegistry::StoreFileName(root));
}

// Sets or removes environment variables for the test's life.
class SiEnv {
public:
    void Set(const char* name, const std::optional<QByteArray>& value)
    {
        // The old value is saved before the change, and a variable that was unset is kept apart
        // from one that was empty. Only the name's pointer is stored, so it must stay valid as
        // long as this object; string literals do.
        FSaved.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt});
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~SiEnv()
    {
        // Restores in reverse order, so a name set twice ends with its first saved value: changing
        // A to B to C saves A and B, then puts back B and finally A.
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> FSaved;
};

// A warning object with a given free percentage; counts its boxes.
class SiTestWarning : public TssSystemResourceWarning {
public:
    std::uint16_t Free = 100;
    int Boxes = 0;
    std::uint16_t GetFreeSystemResource() override { return Free; }

protected:
    void ShowDefaultDialog() override { ++Boxes; }
};

} // namespace

TEST(ssSystemInfo, TempDirFromTempThenTmpThenTheCommonFolder)
{
    struct Row {
        std::optional<QByteArray> temp, tmp;
        QString expected; // empty: the common temporary folder
    };
    // An empty TEMP is treated like a missing one, as the third row shows. The folders named here
    // are not created by the test; the variable's text is expected back unchanged.
    const Row rows[] = {
        {QByteArray("/t/temp"), QByteArray("/t/tmp"), QStringLiteral("/t/temp")},
        {std::nullopt, QByteArray("/t/tmp"), QStringLiteral("/t/tmp")},
        {QByteArray(), QByteArray("/t/tmp"), QStringLiteral("/t/tmp")},
        {std::nullopt, std::nullopt, QString()},
    };
    for (const Row& r : rows) {
        // Declared inside the loop so that each row's changes are undone before the next row saves
        // its own.
        SiEnv env;
        env.Set("TEMP", r.temp);
        env.Set("TMP", r.tmp);
        const QString dir = TssSystemInfo().TempDir();
        if (!r.expected.isEmpty()) {
            EXPECT_EQ(dir, r.expected);
        } else {
            EXPECT_EQ(dir, GetCommonFolderObject()->GetTempFolder());
            EXPECT_TRUE(QFileInfo(dir).isDir());
        }
    }
}

// True unless the policy value is an integer or binary value, which then
// answers.
TEST(ssSystemInfo, UACEnabledFromThePolicyValue)
{
    const QString key = QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System");
    struct Row {
        const char* what;
        std::function<void(TRegistry&)> write;
        bool expected;
    };
    // A null function leaves the key itself absent, while the empty one creates the key without a
    // value. The binary rows pass their length of 4 because the data contains zero bytes. A text
    // "0" is neither integer nor binary, so the default of true stands.
    const Row rows[] = {
        {"no key", nullptr, true},
        {"no value", [](TRegistry&) {}, true},
        {"integer 0", [](TRegistry& r) { r.WriteInteger(QStringLiteral("EnableLUA"), 0); }, false},
        {"integer 1", [](TRegistry& r) { r.WriteInteger(QStringLiteral("EnableLUA"), 1); }, true},
        {"binary 0", [](TRegistry& r) { r.WriteBinaryData(QStringLiteral("EnableLUA"), QByteArray(4, '\0')); }, false},
        {"binary 1", [](TRegistry& r) { r.WriteBinaryData(QStringLiteral("EnableLUA"), QByteArray("\x01\0\0\0", 4)); }, true},
        {"text 0", [](TRegistry& r) { r.WriteString(QStringLiteral("EnableLUA"), QStringLiteral("0")); }, true},
    };
    for (const Row& r : rows) {
        SiClearRegistry();
        if (r.write) {
            // The registry object is closed at the end of this block, before UACEnabled reads the
            // value.
            TRegistry reg(KEY_ALL_ACCESS);
            reg.SetRootKey(HKEY_LOCAL_MACHINE);
            ASSERT_TRUE(reg.OpenKey(key, true));
            r.write(reg);
        }
        EXPECT_EQ(TssSystemInfo().UACEnabled(), r.expected) << r.what;
    }
    SiClearRegistry();
}

TEST(ssSystemInfo, MachineFacts)
{
    TssSystemInfo si;
    EXPECT_EQ(si.UserName(), GetUserName());
    EXPECT_EQ(si.ComputerName(), GetComputerName());
    EXPECT_EQ(si.WindowsDir(), UserConfigFolder());
    EXPECT_TRUE(si.OSVer()->isAboveWin10());
    EXPECT_GE(si.NumOfProcessors(), 1);
    EXPECT_GT(si.PhysicalMemEx(), 0u);
    EXPECT_LE(si.AvailPhysMemEx(), si.PhysicalMemEx());
    EXPECT_GE(si.TotalPageFileEx(), si.PhysicalMemEx());
    // The 32-bit figure is capped and not cut off: with 8 GiB it is 4294967295, where plain
    // truncation would give 0.
    EXPECT_EQ(si.PhysicalMem(), std::uint32_t(std::min<std::uint64_t>(si.PhysicalMemEx(), 0xFFFFFFFFu)));
    EXPECT_GT(si.ScreenWidth(), 0);
    EXPECT_TRUE(si.HasAuthority(DOMAIN_ALIAS_RID_USERS));
    EXPECT_FALSE(si.HasAuthority(DOMAIN_ALIAS_RID_GUESTS));
    EXPECT_FALSE(si.HasAuthority(DOMAIN_ALIAS_RID_POWER_USERS));
}

// Below the threshold the handler is asked and may suppress the box; at or
// above it nothing happens.
TEST(ssSystemInfo, ResourceWarningThreshold)
{
    struct Row {
        std::uint16_t threshold, free;
        bool handler, clearDefault;
        int handlerCalls, boxes;
    };
    // The comparison is strict, so 9 warns at a threshold of 10 but 10 does not. A threshold of 0
    // turns the warning off, since no unsigned percentage is below it.
    const Row rows[] = {
        {10, 9, false, false, 0, 1},
        {10, 10, false, false, 0, 0},
        {10, 100, true, true, 0, 0},
        {10, 9, true, false, 1, 1},
        {10, 9, true, true, 1, 0},
        {0, 0, true, false, 0, 0},
    };
    for (const Row& r : rows) {
        SiTestWarning w;
        w.SetMinFreeSystemResource(r.threshold);
        w.Free = r.free;
        int calls = 0;
        if (r.handler) {
            w.OnWarning = [&](TObject* Sender, std::uint16_t Free, bool& DefaultDialog) {
                EXPECT_EQ(Sender, &w);
                EXPECT_EQ(Free, r.free);
                // The flag arrives as true, so a handler that leaves it alone still gets the box;
                // it has to clear it to suppress the box.
                EXPECT_TRUE(DefaultDialog);
                ++calls;
                if (r.clearDefault)
                    DefaultDialog = false;
            };
        }
        w.Check();
        EXPECT_EQ(calls, r.handlerCalls) << r.threshold << "/" << r.free;
        EXPECT_EQ(w.Boxes, r.boxes) << r.threshold << "/" << r.free;
    }
    EXPECT_TRUE(TssSystemResourceWarning::WarningText().contains(u'\r'));
}

TEST(ssSystemInfo, ResourceThresholdFromTheRegistry)
{
    SiClearRegistry();
    EXPECT_EQ(TssSystemResourceWarning().MinFreeSystemResource(), 10);
    TssRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(SS_VENDRISA_KEY), true));
    reg.WriteInteger(QStringLiteral("MinFreeSysRes"), 25);
    EXPECT_EQ(TssSystemResourceWarning().MinFreeSystemResource(), 25);
    // The text replaces the integer under the same name. It is not converted to 30; the default of
    // 10 applies again.
    reg.WriteString(QStringLiteral("MinFreeSysRes"), QStringLiteral("30"));
    EXPECT_EQ(TssSystemResourceWarning().MinFreeSystemResource(), 10);
    SiClearRegistry();
    // Two calls must return the same pointer, so callers share one warning object.
    EXPECT_EQ(ssSystemResourceWarning(), ssSystemResourceWarning());
}

// Without an address-space limit nothing runs short; with one, the free
// part of it answers.
TEST(ssSystemInfo, FreeResourcesFollowTheAddressSpaceLimit)
{
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &saved), 0);
    TssSystemResourceWarning w;
    if (saved.rlim_cur == RLIM_INFINITY) {
        EXPECT_EQ(w.GetFreeSystemResource(), 100);
    }

    QFile statm(QStringLiteral("/proc/self/statm"));
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    // The first field of statm is the process's total virtual size in pages; times the page size
    // it gives bytes, the same unit as RLIMIT_AS.
    const unsigned long long used = statm.readLine().split(' ').value(0).toULongLong() * ::sysconf(_SC_PAGESIZE);
    ASSERT_GT(used, 0u);
    struct rlimit tight = saved;
    // With four times the current use as the limit, about 3/4 or 75 percent should be free. Only
    // the soft limit changes, so it can be raised again afterwards.
    tight.rlim_cur = used * 4;
    if (saved.rlim_max != RLIM_INFINITY && tight.rlim_cur > saved.rlim_max)
        GTEST_SKIP() << "hard address-space limit too low";
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
    // The limit is restored right after this one measurement, before the checks, so that neither
    // they nor later tests have to allocate under it.
    const std::uint16_t free = w.GetFreeSystemResource();
    ::setrlimit(RLIMIT_AS, &saved);
    // The range around 75 allows for memory use changing between the two measurements; 60 percent
    // free corresponds to 1.6 times the use read above.
    EXPECT_GE(free, 60);
    EXPECT_LE(free, 80);
}
