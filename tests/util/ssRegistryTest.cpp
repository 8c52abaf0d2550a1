/*
 * Checks key creation, deletion and moves in TssRegistry, and the product-bound rules that
 * TssVRMRegistry adds to them. The registry is kept in files, so the fixture removes these around
 * each test, and its helpers fill and read keys through the platform's TRegistry rather than
 * through the classes under test. A typical test fills a key, takes a text dump, runs an operation
 * and compares a second dump with the first. Root, access and open subkey are state of the object
 * that decides what later calls may do, so the order of calls within a test matters.
 */
#include "util/ssRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

// Each test starts without registry files.
class ssRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    // Runs even after a failed assertion, so a broken test leaves no keys behind for others.
    void TearDown() override { Clear(); }
    static void Clear()
    {
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
            QFile::remove(TRegistry::StoreFileName(root));
    }

    // A key with values of every type below \Software\VRM\<product>\<sub>,
    // written through the platform.
    static void Fill(HKEY root, const QString& path)
    {
        // Uses an object of its own, so it can fill the local machine root even where the object
        // under test may only read.
        TRegistry reg(KEY_ALL_ACCESS);
        reg.SetRootKey(root);
        ASSERT_TRUE(reg.OpenKey(path, true));
        reg.WriteString(QStringLiteral("Name"), QStringLiteral("伝票"));
        // Stored unexpanded; a copy must keep both the percent signs and the value's type.
        reg.WriteExpandString(QStringLiteral("Path"), QStringLiteral("%TEMP%\\x"));
        // A negative number, to show that the sign survives copying and saving.
        reg.WriteInteger(QStringLiteral("Count"), -7);
        // The length is given because the data starts with a zero byte, which would otherwise end
        // it at once.
        reg.WriteBinaryData(QStringLiteral("Bytes"), QByteArray("\x00\x01\xff", 3));
        // Two levels below the key, so deleting, moving and saving have to go deeper than the
        // direct subkeys.
        ASSERT_TRUE(reg.OpenKey(path + QStringLiteral("\\Child\\Grandchild"), true));
        reg.WriteString(QStringLiteral("Deep"), QStringLiteral("yes"));
    }

    // Everything below a key, as text: "path|name|type|data" lines.
    static QStringList Dump(HKEY root, const QString& path)
    {
        // Lines look like "Count|I:-7", and those from subkeys get the path in front, as in
        // "Child/Grandchild/Deep|S:yes". A key without values adds no line of its own.
        QStringList out;
        TRegistry reg(KEY_READ);
        reg.SetRootKey(root);
        // A missing key gives this marker, while an existing key without values or subkeys gives
        // an empty list. The move test relies on the difference.
        if (!reg.OpenKeyReadOnly(path))
            return {QStringLiteral("<missing>")};
        TStringList names;
        reg.GetValueNames(&names);
        for (int i = 0; i < names.Count(); ++i) {
            const QString n = names[i];
            QString data;
            // The type goes into the line as a letter, so an integer 1 and a string "1" do not
            // compare as equal.
            switch (reg.GetDataType(n)) {
            case TRegDataType::rdString: data = QStringLiteral("S:") + reg.ReadString(n); break;
            case TRegDataType::rdExpandString: data = QStringLiteral("E:") + reg.ReadString(n); break;
            case TRegDataType::rdInteger: data = QStringLiteral("I:") + QString::number(reg.ReadInteger(n)); break;
            case TRegDataType::rdBinary: data = QStringLiteral("B:") + QString::fromLatin1(reg.ReadBinaryData(n).toHex()); break;
            default: data = QStringLiteral("?"); break;
            }
            out << n + u'|' + data;
        }
        TStringList keys;
        reg.GetKeyNames(&keys);
        // Calls itself for each subkey and puts that key's name before every line that comes back.
        for (int i = 0; i < keys.Count(); ++i)
            for (const QString& line : Dump(root, path + u'\\' + keys[i]))
                out << keys[i] + u'/' + line;
        return out;
    }

    // Asks through a separate read-only object, so the open key and access of the object under
    // test have no influence.
    static bool Exists(HKEY root, const QString& path)
    {
        TRegistry reg(KEY_READ);
        reg.SetRootKey(root);
        return reg.KeyExists(path);
    }

    static QString RaisedBy(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const ERegistryException& e) {
            return e.Message();
        }
        return QStringLiteral("<none>");
    }
};

TEST_F(ssRegistryTest, DefaultsAndKeyCreation)
{
    // Without arguments the object works on the local machine root with read and write access.
    TssRegistry reg;
    EXPECT_EQ(reg.RootKey(), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(reg.Access(), SS_KEY_READWRITE);
    EXPECT_TRUE(reg.CreateKey(QStringLiteral("\\Software\\A\\B")));
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, QStringLiteral("\\Software\\A\\B")));
    // Relative to the open key.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\A"), false));
    EXPECT_TRUE(reg.CreateKey(QStringLiteral("C\\D")));
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, QStringLiteral("\\Software\\A\\C\\D")));

    // Read-only access turns creation into an exception that names the key as it was passed, not
    // into a false result.
    TssRegistry readOnly(SS_KEY_READONLY);
    EXPECT_EQ(RaisedBy([&] { readOnly.CreateKey(QStringLiteral("\\Software\\X")); }),
              QStringLiteral("キー　\\Software\\X の作成に失敗しました"));
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, QStringLiteral("\\Software\\X")));
}

TEST_F(ssRegistryTest, DeleteKeyRemovesNestedSubkeysAndKeepsTheOpenKey)
{
    Fill(HKEY_LOCAL_MACHINE, QStringLiteral("\\Software\\A\\B"));
    TssRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\A"), false));
    // B still contains Child\Grandchild, so the deletion has to remove the nested keys as well.
    // The name is relative to the open key.
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("B")));
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, QStringLiteral("\\Software\\A\\B")));
    // Deleting a key that is gone returns false and raises nothing.
    EXPECT_FALSE(reg.DeleteKey(QStringLiteral("B")));
    // The deletion must leave the object on the same key. The path is reported without the leading
    // backslash, and the write that follows shows that the key is still usable.
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\A"));
    reg.WriteString(QStringLiteral("Still"), QStringLiteral("open"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Still")), QStringLiteral("open"));
}

// A move copies everything and deletes the old key only when it copied:
// onto an existing key, into itself or from a missing key nothing changes.
TEST_F(ssRegistryTest, MoveKeyCases)
{
    const HKEY root = HKEY_LOCAL_MACHINE;
    // oldAfter says that the old key must be unchanged afterwards, otherwise it must be gone.
    // newIsCopy says that the new key must equal the original. prepareTarget creates the target
    // beforehand.
    struct Row {
        const char* what;
        QString oldName, newName;
        bool del;
        bool prepareTarget;
        bool oldAfter, newIsCopy;
    };
    // "Moved\Here" also needs its parent key created. The last row differs from the old name just
    // in case, so it must be recognised as the same key and not deleted.
    const Row rows[] = {
        {"copy", QStringLiteral("\\S\\Old"), QStringLiteral("\\S\\New"), false, false, true, true},
        {"move", QStringLiteral("\\S\\Old"), QStringLiteral("\\S\\New"), true, false, false, true},
        {"relative", QStringLiteral("Old"), QStringLiteral("Moved\\Here"), true, false, false, true},
        {"onto existing", QStringLiteral("\\S\\Old"), QStringLiteral("\\S\\New"), true, true, true, false},
        {"into itself", QStringLiteral("\\S\\Old"), QStringLiteral("\\S\\Old\\Child\\X"), true, false, true, false},
        {"onto itself", QStringLiteral("\\S\\Old"), QStringLiteral("\\s\\old"), true, false, true, false},
    };
    for (const Row& r : rows) {
        // Each row starts from an empty store, since the keys of the row before would act as
        // existing targets.
        Clear();
        Fill(root, QStringLiteral("\\S\\Old"));
        const QStringList original = Dump(root, QStringLiteral("\\S\\Old"));
        // The checks need full paths, so a relative name gets the key opened below, \S, in front:
        // "Moved\Here" becomes "\S\Moved\Here".
        const QString newPath = r.newName.startsWith(u'\\') ? r.newName : QStringLiteral("\\S\\") + r.newName;
        if (r.prepareTarget)
            TssRegistry().CreateKey(newPath);
        TssRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\S"), false));
        reg.MoveKey(r.oldName, r.newName, r.del);
        EXPECT_EQ(Dump(root, QStringLiteral("\\S\\Old")), r.oldAfter ? original : QStringList{QStringLiteral("<missing>")})
            << r.what;
        if (r.newIsCopy) {
            EXPECT_EQ(Dump(root, newPath), original) << r.what;
        } else if (r.prepareTarget) {
            // An empty list, not "<missing>": the prepared key is still there and nothing was
            // copied into it.
            EXPECT_EQ(Dump(root, newPath), QStringList()) << r.what;
        }
    }
    Clear();
    // A missing source raises nothing and must not leave an empty target behind.
    TssRegistry().MoveKey(QStringLiteral("\\Missing"), QStringLiteral("\\Target"), true);
    EXPECT_FALSE(Exists(root, QStringLiteral("\\Target")));
}

// Below the local machine the product's keys open read-only and are not
// created; below the current user they are created and written.
TEST_F(ssRegistryTest, VRMRegistryRootsDecideAccessAndCreation)
{
    // The local machine is the starting root, and it brings read-only access with it.
    TssVRMRegistry machine(QStringLiteral("Common"));
    EXPECT_EQ(machine.RootKey(), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(machine.Access(), SS_KEY_READONLY);
    EXPECT_EQ(machine.GetProductKey(), QStringLiteral("Software\\VRM\\Common"));
    // Opening a missing key returns false, leaves the object closed and creates nothing, which is
    // checked in the store itself.
    EXPECT_FALSE(machine.OpenKey(QStringLiteral("VendriSa")));
    EXPECT_FALSE(machine.IsOpen());
    EXPECT_EQ(machine.SubKey(), QString());
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, QStringLiteral("\\Software\\VRM\\Common\\VendriSa")));

    // Written through the platform, because this object cannot create the key under this root.
    Fill(HKEY_LOCAL_MACHINE, QStringLiteral("\\Software\\VRM\\Common\\VendriSa"));
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("VendriSa")));
    EXPECT_EQ(machine.ReadString(QStringLiteral("Name")), QStringLiteral("伝票"));
    // A missing value reads as empty text, whereas writing with read-only access raises.
    EXPECT_EQ(machine.ReadString(QStringLiteral("NoSuchValue")), QString());
    EXPECT_THROW(machine.WriteString(QStringLiteral("Name"), QStringLiteral("x")), ERegistryException);

    // Changing the root closes the open key and switches the access, so a key must be opened again
    // before any reading or writing.
    machine.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_FALSE(machine.IsOpen());
    EXPECT_EQ(machine.Access(), SS_KEY_READWRITE);
    // Both levels are missing here and are created without asking for it, unlike under the local
    // machine.
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("Vendrisa\\PrintSettings")));
    machine.WriteInteger(QStringLiteral("DisableLargeCaption"), 1);
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, QStringLiteral("\\Software\\VRM\\Common\\Vendrisa\\PrintSettings")));

    // Creation as the caller says, whatever the root.
    machine.CloseKey();
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    // The second argument replaces the default of the root: with false even the current user's key
    // is not created, and with true it is.
    EXPECT_FALSE(machine.OpenKey(QStringLiteral("Other"), false));
    machine.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_FALSE(machine.OpenKey(QStringLiteral("Other"), false));
    EXPECT_TRUE(machine.OpenKey(QStringLiteral("Other"), true));
}

TEST_F(ssRegistryTest, VRMRegistryOneOpenSubkey)
{
    TssVRMRegistry reg(QStringLiteral("Prod"));
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("A")));
    // Opening the same subkey again succeeds, in any case of letters. A different one raises until
    // CloseKey is called, so an object cannot switch keys unnoticed.
    EXPECT_TRUE(reg.OpenKey(QStringLiteral("A")));
    EXPECT_TRUE(reg.OpenKey(QStringLiteral("a")));
    EXPECT_EQ(RaisedBy([&] { reg.OpenKey(QStringLiteral("B")); }), QStringLiteral("Open Error"));
    // Still the spelling of the first call, although "a" was opened after it and the attempt with
    // "B" failed.
    EXPECT_EQ(reg.SubKey(), QStringLiteral("A"));
    reg.CloseKey();
    EXPECT_TRUE(reg.OpenKey(QStringLiteral("B")));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\VRM\\Prod\\B"));
}

// The errors of the product registry, each with its message.
TEST_F(ssRegistryTest, VRMRegistryErrors)
{
    TssVRMRegistry reg(QStringLiteral("Prod"));
    // The braces are needed: with parentheses around QString() the line would declare a function.
    TssVRMRegistry noName{QString()};
    TssVRMRegistry classes(QStringLiteral("Prod"));
    // This class accepts the local machine and the current user; with another root the error comes
    // at OpenKey, not here.
    classes.SetRootKey(HKEY_CLASSES_ROOT);
    struct Row {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // The calls are stored as functions and run in the loop, inside RaisedBy. Both names of a move
    // are checked for a leading backslash, hence a row for each. Messages are compared letter by
    // letter, so their spelling is part of what callers get.
    const Row rows[] = {
        {"empty product", [&] { noName.OpenKey(QStringLiteral("A")); }, "Bad ProductName"},
        {"other root", [&] { classes.OpenKey(QStringLiteral("A")); }, "RootKey Error"},
        {"absolute create", [&] { reg.CreateKey(QStringLiteral("\\A")); }, "RelativeKey Only"},
        {"absolute delete", [&] { reg.DeleteKey(QStringLiteral("\\A")); }, "RelativeKey Only"},
        {"absolute exists", [&] { reg.KeyExists(QStringLiteral("\\A")); }, "RelativeKey Only"},
        {"absolute move source", [&] { reg.MoveKey(QStringLiteral("\\A"), QStringLiteral("B"), false); }, "RelativeKey Only"},
        {"absolute move target", [&] { reg.MoveKey(QStringLiteral("A"), QStringLiteral("\\B"), false); }, "RelativeKey Only"},
        {"empty move source", [&] { reg.MoveKey(QString(), QStringLiteral("B"), false); }, "MoveKey Param Error"},
        {"connect", [&] { reg.RegistryConnect(QStringLiteral("\\\\pc")); }, "NotSuport Method"},
        {"replace", [&] { reg.ReplaceKey(QStringLiteral("A"), QStringLiteral("f"), QStringLiteral("b")); }, "NotSuport Method"},
        {"load", [&] { reg.LoadKey(QStringLiteral("A"), QStringLiteral("f")); }, "NotSuport Method"},
        {"unload", [&] { reg.UnLoadKey(QStringLiteral("A")); }, "NotSuport Method"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RaisedBy(r.call), QString::fromLatin1(r.message)) << r.what;
}

// Relative keys lie below the product key, or below the open subkey.
TEST_F(ssRegistryTest, VRMRegistryKeysAreRelativeToTheProduct)
{
    TssVRMRegistry reg(QStringLiteral("Prod"));
    reg.SetRootKey(HKEY_CURRENT_USER);
    // No subkey is open, so the name is taken below Software\VRM\Prod and both levels are created.
    EXPECT_TRUE(reg.CreateKey(QStringLiteral("Sub\\Deep")));
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, QStringLiteral("\\Software\\VRM\\Prod\\Sub\\Deep")));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("Sub")));
    // Deep lies below Sub, not directly below the product, so it is not found until Sub is opened.
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Deep")));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Sub")));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("Deep")));
    EXPECT_TRUE(reg.CreateKey(QStringLiteral("Deep\\Er\\Est")));
    EXPECT_FALSE(reg.DeleteKey(QString())); // would be the open key itself
    // Source and target are both taken below the open subkey Sub, and the nested keys move along.
    reg.MoveKey(QStringLiteral("Deep"), QStringLiteral("Moved"), true);
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, QStringLiteral("\\Software\\VRM\\Prod\\Sub\\Moved\\Er\\Est")));
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("Moved")));
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, QStringLiteral("\\Software\\VRM\\Prod\\Sub\\Moved")));
    reg.CloseKey();

    // Fills the product and a neighbour below the same parent, so the deletion is seen to take the
    // whole product and to stop there.
    Fill(HKEY_CURRENT_USER, QStringLiteral("\\Software\\VRM\\Prod\\Other"));
    Fill(HKEY_CURRENT_USER, QStringLiteral("\\Software\\VRM\\Sibling"));
    EXPECT_TRUE(reg.DeleteProduct());
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, QStringLiteral("\\Software\\VRM\\Prod")));
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, QStringLiteral("\\Software\\VRM\\Sibling")));
}

// Save and restore give back exactly the saved product key; a file that is
// not a saved key, or an object that only reads, restores nothing.
TEST_F(ssRegistryTest, VRMRegistrySaveAndRestore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("prod.key"));
    const QString product = QStringLiteral("\\Software\\VRM\\Prod");
    Fill(HKEY_CURRENT_USER, product + QStringLiteral("\\Settings"));
    TssVRMRegistry reg(QStringLiteral("Prod"));
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Settings")));
    // Taken from the product key, not from the open subkey Settings: SaveKey stores the whole
    // product whatever is open.
    const QStringList saved = Dump(HKEY_CURRENT_USER, product);
    ASSERT_TRUE(reg.SaveKey(file));

    // One changed value, one removed value and one added key: restoring has to overwrite, bring
    // back and delete.
    reg.WriteString(QStringLiteral("Name"), QStringLiteral("changed"));
    reg.DeleteValue(QStringLiteral("Count"));
    reg.CreateKey(QStringLiteral("Extra"));
    // If the dump were still the same, the comparison after the restore would prove nothing.
    ASSERT_NE(Dump(HKEY_CURRENT_USER, product), saved);

    ASSERT_TRUE(reg.RestoreKey(file));
    EXPECT_EQ(Dump(HKEY_CURRENT_USER, product), saved);
    // The subkey open before the restore must remain open and show the restored values, without a
    // new OpenKey.
    EXPECT_TRUE(reg.IsOpen());
    EXPECT_EQ(reg.ReadString(QStringLiteral("Name")), QStringLiteral("伝票"));

    // Restored into a product that was deleted meanwhile.
    reg.CloseKey();
    ASSERT_TRUE(reg.DeleteProduct());
    // The product key is gone by now, so the restore has to create it before filling it.
    ASSERT_TRUE(reg.RestoreKey(file));
    EXPECT_EQ(Dump(HKEY_CURRENT_USER, product), saved);

    QFile garbage(dir.filePath(QStringLiteral("garbage.key")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Well-formed JSON with the format name, but the integer value holds the text "no". Such a
    // file must be refused without touching the product, as the dump below confirms.
    garbage.write("{\"format\":\"qb-registry-key\",\"values\":[{\"name\":\"x\",\"type\":\"integer\",\"data\":\"no\"}],\"keys\":[]}");
    garbage.close();
    EXPECT_FALSE(reg.RestoreKey(garbage.fileName()));
    EXPECT_FALSE(reg.RestoreKey(dir.filePath(QStringLiteral("missing.key"))));
    EXPECT_EQ(Dump(HKEY_CURRENT_USER, product), saved);

    // Keeps the default root and thus read-only access. Even the valid file is refused there, and
    // no product key may appear.
    TssVRMRegistry machine(QStringLiteral("Prod"));
    EXPECT_FALSE(machine.SaveKey(dir.filePath(QStringLiteral("machine.key")))); // no such product there
    EXPECT_FALSE(machine.RestoreKey(file));
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, product));
}
