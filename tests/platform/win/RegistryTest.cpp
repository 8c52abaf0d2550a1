/*
 * Exercises TRegistry, a registry kept in one text file per root key, through its public calls and
 * through the raw bytes of those files. The fixture removes the files around each test, and the
 * helpers read, replace or damage them to show what is parsed anew and what is written back. Tests
 * with a second process run the same test body in both: the role tells the child which branch to
 * take, and the child's ready message sets the order between the two.
 */
#include "platform/win/Registry.h"

#include "platform/vcl/Classes.h"
#include "platform/win/Folders.h"
#include "WinTestChild.h"

#include <QFile>
#include <QVariant>
#include <gtest/gtest.h>

#include <climits>

namespace {

// A file that is missing or can't be opened gives the same empty result as an empty file, so
// callers that need a real file check the size themselves.
QByteArray RegTestFileBytes(HKEY root)
{
    QFile f(TRegistry::StoreFileName(root));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The old file is removed first, so the bytes land in a new file instead of being written over the
// old one. A failed ASSERT leaves only this helper, not the test that called it.
void RegTestPutFile(HKEY root, const QByteArray& bytes)
{
    const QString path = TRegistry::StoreFileName(root);
    QFile::remove(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every TRegistry of the process shares what it loaded; writing the same
// bytes back as a new file makes the next access read and parse the file,
// the way another process would.
void RegTestReloadFromDisk(HKEY root)
{
    RegTestPutFile(root, RegTestFileBytes(root));
}

QStringList RegTestList(TStrings& l)
{
    return l.ToStringList();
}

} // namespace

// Each test starts without registry files.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        // A child process works in its parent's files: they are not its own
        // to clear.
        if (!WinTestChildRole().isEmpty())
            return;
        // These are the two roots the tests write under. HKEY_CLASSES_ROOT opens nothing, as a
        // later test shows, so it is not cleared here.
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
            QFile::remove(TRegistry::StoreFileName(root));
    }
};

// Values are written by one object, the file is swapped for a copy of itself, and a second object
// reads them. Without the swap the reads could be answered from the loaded data, and the text
// format would go untested.
TEST_F(RegistryTest, EachValueTypeSurvivesTheFileRoundTrip)
{
    // Many of these collide with the file's own syntax: tabs part the fields, line breaks end an
    // entry, % starts an escape, a bracket opens a key line, and the last string looks like a
    // whole value line.
    const QString strings[] = {
        QString(), QStringLiteral("plain"), QStringLiteral("  spaces kept  "),
        QStringLiteral("tab\there\nline\r\nbreaks"), QStringLiteral("100% %41 %%"),
        QStringLiteral("[not a key]"), QStringLiteral("# not a comment"), QStringLiteral("C:\\QB\\DATA\\"),
        QStringLiteral("株式会社髙﨑〜①"), QStringLiteral("S\tx\ty"),
    };
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    // All 256 byte values, so a zero byte, a line break or a byte above 127 that got lost in the
    // binary form would show.
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += char(b);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB\\RoundTrip"), true));
        for (int i = 0; i < int(std::size(strings)); ++i)
            reg.WriteString(QStringLiteral("s%1").arg(i), strings[i]);
        for (int i = 0; i < int(std::size(ints)); ++i)
            reg.WriteInteger(QStringLiteral("i%1").arg(i), ints[i]);
        reg.WriteBool(QStringLiteral("yes"), true);
        reg.WriteBool(QStringLiteral("no"), false);
        reg.WriteBinaryData(QStringLiteral("bin"), allBytes);
        reg.WriteBinaryData(QStringLiteral("emptybin"), QByteArray());
        reg.WriteExpandString(QStringLiteral("exp"), QStringLiteral("%HOME%\\x"));
        // Names are text too: the default value, separators, escapes.
        reg.WriteString(QString(), QStringLiteral("default"));
        reg.WriteString(QStringLiteral("a=b\tc%d\ne"), QStringLiteral("odd name"));
    }
    // Guards the reload below: with no file on disk it would quietly put an empty one in place,
    // and the reads would then fail for a misleading reason.
    ASSERT_TRUE(RegTestFileBytes(HKEY_CURRENT_USER).size() > 0);
    EXPECT_TRUE(TRegistry::StoreFileName(HKEY_CURRENT_USER).startsWith(UserConfigFolder()));
    RegTestReloadFromDisk(HKEY_CURRENT_USER);

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\QB\\RoundTrip")));
    for (int i = 0; i < int(std::size(strings)); ++i) {
        EXPECT_EQ(reg.ReadString(QStringLiteral("s%1").arg(i)), strings[i]) << i;
        EXPECT_EQ(reg.GetDataType(QStringLiteral("s%1").arg(i)), TRegDataType::rdString);
    }
    for (int i = 0; i < int(std::size(ints)); ++i)
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("i%1").arg(i)), ints[i]) << i;
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("yes")));
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("no")));
    EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("bin")), allBytes);
    // Reading an absent binary value also gives empty bytes, so only the type proves that the
    // empty value was stored.
    EXPECT_EQ(reg.GetDataType(QStringLiteral("emptybin")), TRegDataType::rdBinary);
    // The text comes back with %HOME% still in it: reading does not expand the variable, it only
    // reports the type that says so.
    EXPECT_EQ(reg.ReadString(QStringLiteral("exp")), QStringLiteral("%HOME%\\x"));
    EXPECT_EQ(reg.GetDataType(QStringLiteral("exp")), TRegDataType::rdExpandString);
    EXPECT_EQ(reg.ReadString(QString()), QStringLiteral("default"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("a=b\tc%d\ne")), QStringLiteral("odd name"));

    // Loading and writing again gives the same file: nothing drifts.
    const QByteArray before = RegTestFileBytes(HKEY_CURRENT_USER);
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey(QStringLiteral("Software\\QB\\RoundTrip"), false));
    // The detour over another text makes sure the contents really change and change back. Equal
    // bytes at the end then show that order, spelling and escapes survive a load and a save.
    writer.WriteString(QStringLiteral("s1"), QStringLiteral("changed"));
    writer.WriteString(QStringLiteral("s1"), QStringLiteral("plain"));
    EXPECT_EQ(RegTestFileBytes(HKEY_CURRENT_USER), before);
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB\\Settings"), true));
    reg.WriteString(QStringLiteral("LastUser"), QStringLiteral("yamada"));
    // The key must be closed before the loop, and again in each pass: a path without a leading
    // backslash would otherwise be looked up below the key still open.
    reg.CloseKey();

    // Besides case, these vary a leading, a trailing and a doubled backslash. Callers may pass
    // such paths, whereas an empty component in a key line of the file counts as damage, as a
    // later test shows.
    for (const QString& path : {QStringLiteral("SOFTWARE\\qb\\settings"), QStringLiteral("\\software\\QB\\Settings\\"),
                                QStringLiteral("Software\\\\QB\\Settings")}) {
        EXPECT_TRUE(reg.KeyExists(path)) << path.toStdString();
        ASSERT_TRUE(reg.OpenKey(path, false)) << path.toStdString();
        EXPECT_EQ(reg.ReadString(QStringLiteral("LASTUSER")), QStringLiteral("yamada"));
        reg.CloseKey();
    }

    // Writing through another spelling changes the one value.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("software\\qb\\SETTINGS"), true));
    reg.WriteString(QStringLiteral("lastuser"), QStringLiteral("suzuki"));
    TStringList names;
    reg.GetValueNames(&names);
    // One name in its first spelling: the write as "lastuser" replaced the data but neither added
    // a value nor renamed the old one.
    EXPECT_EQ(RegTestList(names), QStringList{QStringLiteral("LastUser")});
    EXPECT_EQ(reg.ReadString(QStringLiteral("LastUser")), QStringLiteral("suzuki"));

    // The leading backslash is needed, since SETTINGS is still the open key and a plain "Software"
    // would be sought below it.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software"), false));
    reg.GetKeyNames(&names);
    // A single entry also proves that opening "software\qb\SETTINGS" with the create flag set made
    // no second branch beside the first.
    EXPECT_EQ(RegTestList(names), QStringList{QStringLiteral("QB")});
}

TEST_F(RegistryTest, PathsAreRelativeToTheOpenKeyUnlessTheyStartWithABackslash)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB"), true));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\QB"));
    // OpenKey moves the object: "Peer" is found from Software\QB, and the path then grows to
    // Software\QB\Peer.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Peer"), true));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\QB\\Peer"));

    // CreateKey and KeyExists are relative too, and do not move the open key.
    EXPECT_TRUE(reg.CreateKey(QStringLiteral("Status\\Last")));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\QB\\Peer"));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("Status\\Last")));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\Software\\QB\\Peer\\Status\\Last")));
    // Had CreateKey taken its path from the root, Status would lie there and this check would
    // fail.
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("\\Status")));

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Other"), true));
    // CurrentPath never carries the leading backslash, even when the key was opened with one.
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Other"));
    reg.CloseKey();
    EXPECT_EQ(reg.CurrentPath(), QString());
    EXPECT_FALSE(reg.HasCurrentKey());
    // With no key open, a path without a leading backslash is from the root.
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("Software\\QB\\Peer")));
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Missing"), false));
    // The failed OpenKey before it left nothing behind, because its second argument was false.
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Missing")));
}

TEST_F(RegistryTest, ListsSubkeysInNameOrderAndValuesInTheOrderWritten)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB\\List"), true));
    // Mixed case on purpose: a plain byte order would list Alpha, Delta, beta, gamma, while the
    // expected order ignores case.
    for (const char* k : {"beta", "Alpha", "gamma", "Delta"})
        reg.CreateKey(QString::fromLatin1(k));
    for (const char* v : {"zz", "aa", "mm"})
        reg.WriteInteger(QString::fromLatin1(v), 1);
    reg.CreateKey(QStringLiteral("beta\\inner")); // below a subkey: not listed here

    TStringList l;
    // A leftover entry shows that the listing calls replace what the list holds instead of adding
    // to it.
    l.Add(QStringLiteral("left over"));
    reg.GetKeyNames(&l);
    EXPECT_EQ(RegTestList(l), QStringList({"Alpha", "beta", "Delta", "gamma"}));
    reg.GetValueNames(&l);
    EXPECT_EQ(RegTestList(l), QStringList({"zz", "aa", "mm"}));
    EXPECT_TRUE(reg.HasSubKeys());

    // The order holds after the file is read again.
    RegTestReloadFromDisk(HKEY_CURRENT_USER);
    // The object keeps its open key over the reload, so the listing needs no new OpenKey.
    reg.GetKeyNames(&l);
    EXPECT_EQ(RegTestList(l), QStringList({"Alpha", "beta", "Delta", "gamma"}));
    reg.GetValueNames(&l);
    EXPECT_EQ(RegTestList(l), QStringList({"zz", "aa", "mm"}));

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("gamma"), false));
    EXPECT_FALSE(reg.HasSubKeys());
    reg.GetKeyNames(&l);
    // The list still held three value names, so a key without subkeys must empty it as well.
    EXPECT_TRUE(RegTestList(l).isEmpty());
}

TEST_F(RegistryTest, DeleteKeyTakesItsSubkeysAlong)
{
    TRegistry reg;
    // One call makes every missing level of the path, which gives the delete below a branch three
    // keys deep.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB\\Del\\A\\B\\C"), true));
    reg.WriteString(QStringLiteral("x"), QStringLiteral("1"));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\QB\\Del\\Keep"), true));
    reg.WriteString(QStringLiteral("y"), QStringLiteral("2"));
    reg.CloseKey();

    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("software\\qb\\del\\a")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\QB\\Del\\A")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\QB\\Del\\A\\B\\C")));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("Software\\QB\\Del\\Keep")));
    // Deleting a key that is no longer there is an ordinary false, not an exception.
    EXPECT_FALSE(reg.DeleteKey(QStringLiteral("Software\\QB\\Del\\A")));
    // With no key open, an empty path means the root itself.
    EXPECT_FALSE(reg.DeleteKey(QString())); // never the root

    // A new key of the old name starts empty, also after reading the file.
    RegTestReloadFromDisk(HKEY_CURRENT_USER);
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\QB\\Del\\A")));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB\\Del\\A"), true));
    EXPECT_FALSE(reg.HasSubKeys());

    // A key deleted under an open key object takes no more values.
    TRegistry other;
    // This object keeps Keep open while the other one deletes it. The leading backslash in that
    // delete is needed because reg has A open.
    ASSERT_TRUE(other.OpenKey(QStringLiteral("Software\\QB\\Del\\Keep"), false));
    ASSERT_TRUE(reg.DeleteKey(QStringLiteral("\\Software\\QB\\Del\\Keep")));
    EXPECT_THROW(other.WriteString(QStringLiteral("y"), QStringLiteral("3")), ERegistryException);
    // The refused write must not bring the key back as a side effect.
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("\\Software\\QB\\Del\\Keep")));
}

TEST_F(RegistryTest, MissingAndMistypedValuesBehaveAsTheRuntimeDid)
{
    TRegistry reg;
    // No key open: nothing to read, writing raises.
    EXPECT_EQ(reg.ReadString(QStringLiteral("x")), QString());
    // Strings and numbers differ here: a missing string reads as empty, but no integer could stand
    // for "missing", so ReadInteger raises.
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("x")), ERegistryException);
    try {
        reg.WriteString(QStringLiteral("x"), QStringLiteral("1"));
        // Reached only when the write did not raise. Without it, a write that passed silently
        // would let the test succeed.
        ADD_FAILURE() << "write without an open key";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Failed to set data for 'x'"));
    }

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB\\Missing"), true));
    reg.WriteString(QStringLiteral("text"), QStringLiteral("12"));
    reg.WriteInteger(QStringLiteral("number"), 12);

    EXPECT_EQ(reg.ReadString(QStringLiteral("absent")), QString());
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("absent")));
    EXPECT_EQ(reg.GetDataType(QStringLiteral("absent")), TRegDataType::rdUnknown);
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("absent")));
    EXPECT_TRUE(reg.ReadBinaryData(QStringLiteral("absent")).isEmpty());

    // A reading call that must raise, with the value name expected in its message; the text in
    // "what" only labels a failure.
    struct Case {
        const char* what;
        std::function<void()> read;
        const char* name;
    };
    // Missing and mistyped values raise the same message, so a caller can't tell them apart by it.
    // ValueExists or GetDataType can.
    const std::vector<Case> raising = {
        {"integer of a missing value", [&] { reg.ReadInteger(QStringLiteral("absent")); }, "absent"},
        {"bool of a missing value", [&] { reg.ReadBool(QStringLiteral("absent")); }, "absent"},
        {"integer of a string", [&] { reg.ReadInteger(QStringLiteral("text")); }, "text"},
        {"string of an integer", [&] { reg.ReadString(QStringLiteral("number")); }, "number"},
        {"binary of a string", [&] { reg.ReadBinaryData(QStringLiteral("text")); }, "text"},
    };
    for (const Case& c : raising) {
        try {
            c.read();
            ADD_FAILURE() << c.what << " did not raise";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid data type for '%1'").arg(QLatin1String(c.name))) << c.what;
            EXPECT_EQ(e.ClassName(), QStringLiteral("ERegistryException"));
        }
    }

    // A value changes type when written with another.
    reg.WriteInteger(QStringLiteral("text"), 5);
    // The name held the string "12" before, and reading it as an integer raised; after the write
    // only the new type counts.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("text")), 5);
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("TEXT")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("text")));
}

TEST_F(RegistryTest, ReadOnlyAccessNeitherCreatesNorWrites)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB\\RO"), true));
        reg.WriteString(QStringLiteral("v"), QStringLiteral("1"));
    }
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKeyReadOnly(QStringLiteral("Software\\QB\\Absent")));
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\QB\\RO")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("v")), QStringLiteral("1"));
    // The object itself was made with the default access, so it is the way the key was opened that
    // forbids the write.
    EXPECT_THROW(reg.WriteString(QStringLiteral("v"), QStringLiteral("2")), ERegistryException);
    // A refused delete answers false where a refused write raises, so callers must look at the
    // result.
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("v")));

    // Here the limit lies in the object: under KEY_READ the create flag is ignored, so a missing
    // key fails to open and an existing one opens for reading only.
    TRegistry reader(KEY_READ);
    EXPECT_FALSE(reader.OpenKey(QStringLiteral("Software\\QB\\New"), true));
    EXPECT_FALSE(reader.KeyExists(QStringLiteral("Software\\QB\\New")));
    ASSERT_TRUE(reader.OpenKey(QStringLiteral("Software\\QB\\RO"), true));
    EXPECT_THROW(reader.WriteInteger(QStringLiteral("v"), 2), ERegistryException);
    EXPECT_EQ(reg.ReadString(QStringLiteral("v")), QStringLiteral("1"));
}

TEST_F(RegistryTest, RootsAreSeparateFilesAndOthersOpenNothing)
{
    TRegistry user;
    ASSERT_TRUE(user.OpenKey(QStringLiteral("Software\\QB"), true));
    user.WriteString(QStringLiteral("who"), QStringLiteral("user"));
    TRegistry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    // The same path was just made under the user's root, so finding it here would mean the two
    // roots share their data.
    EXPECT_FALSE(machine.KeyExists(QStringLiteral("Software\\QB")));
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("Software\\QB"), true));
    machine.WriteString(QStringLiteral("who"), QStringLiteral("machine"));
    EXPECT_EQ(user.ReadString(QStringLiteral("who")), QStringLiteral("user"));
    EXPECT_NE(TRegistry::StoreFileName(HKEY_CURRENT_USER), TRegistry::StoreFileName(HKEY_LOCAL_MACHINE));

    // Changing the root closes the open key.
    machine.SetRootKey(HKEY_CURRENT_USER);
    // An open key belongs to its root, so the object must open a key again after every change of
    // root.
    EXPECT_FALSE(machine.HasCurrentKey());

    TRegistry classes;
    classes.SetRootKey(HKEY_CLASSES_ROOT);
    // Even with the create flag set, opening under this root just fails, whereas CreateKey raises.
    EXPECT_FALSE(classes.OpenKey(QStringLiteral(".txt"), true));
    EXPECT_THROW(classes.CreateKey(QStringLiteral(".txt")), ERegistryException);
}

// A file that failed to load is never written back: every kind of change
// raises and leaves the bytes as they were; once the file is gone, writing
// works again.
TEST_F(RegistryTest, AFileThatFailedToLoadIsNeverWrittenBack)
{
    // The file's form in short: a key in brackets, then one line per value with a type letter, the
    // name and the data, parted by tabs.
    const QByteArray good = "[Software\\QB]\nS\tname\tvalue\n";
    // The samples that start with "good" hold a valid key and value before the bad line, so they
    // also show that one bad line discards the whole file and not just itself. 4294967296 is 2 to
    // the power of 32, and "0a1" has half a byte too many.
    const std::vector<std::pair<const char*, QByteArray>> damaged = {
        {"not UTF-8", QByteArray("[Software\\QB]\nS\tname\t\x93\xfa\x96\x7b\n")},
        {"unknown type", good + "Q\tname2\tvalue\n"},
        {"bad escape", good + "S\tname2\t%G1\n"},
        {"escape of a non-ASCII code", good + "S\tname2\t%C3\n"},
        {"integer that is none", good + "I\tcount\tabc\n"},
        {"integer beyond 32 bits", good + "I\tcount\t4294967296\n"},
        {"odd binary", good + "B\tdata\t0a1\n"},
        {"two values of one name", good + "S\tNAME\tother\n"},
        {"unclosed key", QByteArray("[Software\\QB\nS\tname\tvalue\n")},
        {"empty key component", QByteArray("[Software\\\\QB]\n")},
        {"missing field", good + "S\tname2\n"},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        RegTestPutFile(HKEY_CURRENT_USER, bytes);
        TRegistry reg;
        // Reading does not raise on a damaged file. It finds nothing, even where the sample has a
        // valid Software\QB key.
        EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\QB"))); // read as empty
        // Raising matters here: treating the file as empty and saving one new key would wipe out
        // what the user could still mend.
        EXPECT_THROW(reg.OpenKey(QStringLiteral("Software\\QB"), true), ERegistryException);
        EXPECT_THROW(reg.CreateKey(QStringLiteral("Software\\Other")), ERegistryException);
        EXPECT_THROW(reg.DeleteKey(QStringLiteral("Software\\QB")), ERegistryException);
        EXPECT_EQ(RegTestFileBytes(HKEY_CURRENT_USER), bytes);
    }

    // Writing through a key opened while the file was still good.
    RegTestPutFile(HKEY_CURRENT_USER, good);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB"), false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("name")), QStringLiteral("value"));
    const QByteArray broken = good + "Z\n";
    RegTestPutFile(HKEY_CURRENT_USER, broken);
    // The value was read just before, yet the write looks at the file again, finds it damaged and
    // raises instead of saving what it had loaded.
    EXPECT_THROW(reg.WriteString(QStringLiteral("name"), QStringLiteral("new")), ERegistryException);
    // DeleteValue answers false for an absent value or a key opened for reading, but raises here,
    // so a damaged file can't pass for a missing value.
    EXPECT_THROW(reg.DeleteValue(QStringLiteral("name")), ERegistryException);
    EXPECT_EQ(RegTestFileBytes(HKEY_CURRENT_USER), broken);

    // The user mends the file: writing works again.
    RegTestPutFile(HKEY_CURRENT_USER, good);
    // The same object goes on with the key it opened before the damage; neither a new object nor
    // another OpenKey is needed.
    reg.WriteString(QStringLiteral("name"), QStringLiteral("new"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("name")), QStringLiteral("new"));
}

TEST_F(RegistryTest, ASecondObjectAndAChangedFileAreSeenAtOnce)
{
    TRegistry first, second;
    ASSERT_TRUE(first.OpenKey(QStringLiteral("Software\\QB\\Shared"), true));
    ASSERT_TRUE(second.OpenKey(QStringLiteral("Software\\QB\\Shared"), false));
    first.WriteInteger(QStringLiteral("n"), 1);
    // The second object opened the key before this value existed and still sees it, since both
    // work on the same loaded data.
    EXPECT_EQ(second.ReadInteger(QStringLiteral("n")), 1);
    second.WriteInteger(QStringLiteral("n"), 2);
    EXPECT_EQ(first.ReadInteger(QStringLiteral("n")), 2);

    // Another program replaced the file: the next read sees its contents.
    QByteArray text = RegTestFileBytes(HKEY_CURRENT_USER);
    // The edit keeps the file's length, so a change noticed by size alone would be missed. If the
    // pattern were not found, the text would stay as it was and the read below would give 2.
    text.replace("I\tn\t2", "I\tn\t3");
    RegTestPutFile(HKEY_CURRENT_USER, text);
    EXPECT_EQ(first.ReadInteger(QStringLiteral("n")), 3);
}

// The other process writes a value and ends; this process, which has read
// the file before, sees the value.
TEST_F(RegistryTest, AValueWrittenByAnotherProcessIsRead)
{
    // The child takes this branch and returns before the parent's part; otherwise it would start a
    // child of its own.
    if (WinTestChildRole() == QLatin1String("write")) {
        WinTestChildEnter();
        TRegistry reg;
        reg.OpenKey(QStringLiteral("Software\\QB\\Child"), true);
        reg.WriteString(QStringLiteral("from"), WinTestChildArg());
        WinTestChildReady(QStringLiteral("written"));
        return;
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB\\Child"), true));
    reg.WriteString(QStringLiteral("mine"), QStringLiteral("parent"));
    // This read comes before the child starts, so the parent is known to have looked for the value
    // in a file that lacked it.
    EXPECT_EQ(reg.ReadString(QStringLiteral("from")), QString());

    WinTestChild child;
    child.Start(QStringLiteral("write"), QStringLiteral("子プロセス"));
    // The child reports only after its write, so from here on the value must be in the file. The
    // non-ASCII text also tests the way through the argument and the store.
    ASSERT_EQ(child.WaitReady(), QStringLiteral("written")) << child.Output().toStdString();
    ASSERT_TRUE(child.Finish()) << child.Output().toStdString();

    EXPECT_EQ(reg.ReadString(QStringLiteral("from")), QStringLiteral("子プロセス"));
    // The child's save kept the parent's value, so it added to the existing file and did not
    // replace it with its own data alone.
    EXPECT_EQ(reg.ReadString(QStringLiteral("mine")), QStringLiteral("parent"));
}

// Two processes writing to one key at the same time lose nothing: each
// change is made on the newest file under the file lock.
TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing)
{
    // Declared before the role is asked, so that both processes write the same number of values.
    constexpr int count = 40;
    if (WinTestChildRole() == QLatin1String("write-many")) {
        WinTestChildEnter();
        TRegistry reg;
        reg.OpenKey(QStringLiteral("Software\\QB\\Race"), true);
        // Reported before the loop, not after it, so that the parent starts writing while the
        // child may still be at work.
        WinTestChildReady(QStringLiteral("started"));
        for (int i = 0; i < count; ++i)
            reg.WriteInteger(QStringLiteral("child%1").arg(i), i);
        return;
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\QB\\Race"), true));
    WinTestChild child;
    child.Start(QStringLiteral("write-many"));
    ASSERT_EQ(child.WaitReady(), QStringLiteral("started")) << child.Output().toStdString();
    for (int i = 0; i < count; ++i)
        reg.WriteInteger(QStringLiteral("parent%1").arg(i), i);
    // The child must have ended before the count, or values it had yet to write would look lost.
    ASSERT_TRUE(child.Finish()) << child.Output().toStdString();

    TStringList names;
    reg.GetValueNames(&names);
    // 40 names from each side make 80. Had one process saved over a file it had read too early,
    // the other's latest values would be missing here.
    EXPECT_EQ(names.Count(), 2 * count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("parent%1").arg(i)), i);
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("child%1").arg(i)), i);
    }
}
