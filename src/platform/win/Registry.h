#pragma once
// The registry as the code uses it: keys below a root, named values of a
// few types, read and written through a TRegistry object.
//
// There is no registry here. Each root key lives in a settings file of our
// own in the user's configuration folder (HKEY_CURRENT_USER in
// registry-user.txt, HKEY_LOCAL_MACHINE in registry-machine.txt: nothing is
// written into the program folder). Key paths use backslashes and compare
// without regard to case, as they did; a key and a value keep the case they
// were created with.
//
// Every change is written through at once: the file is locked, reloaded if
// another process changed it, changed and renamed into place. A reader
// reloads the file when it changed on disk, so two processes (and two
// TRegistry objects) see each other's values. A file that could not be read
// is never written back: any change then raises ERegistryException, so a
// damaged file stays as it is for the user to mend.
#include "platform/vcl/Classes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Root keys. Only the two that the program uses have a store; the others
// open nothing.
enum HKEY : unsigned {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
    HKEY_CURRENT_CONFIG = 0x80000005u,
};

// Access rights as far as they mean anything here: without KEY_SET_VALUE
// and KEY_CREATE_SUB_KEY the object only reads.
constexpr unsigned KEY_QUERY_VALUE = 0x0001;
constexpr unsigned KEY_SET_VALUE = 0x0002;
constexpr unsigned KEY_CREATE_SUB_KEY = 0x0004;
constexpr unsigned KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr unsigned KEY_READ = 0x20019;
constexpr unsigned KEY_WRITE = 0x20006;
constexpr unsigned KEY_ALL_ACCESS = 0xF003F;

enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class ERegistryException : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ERegistryException"); }
};

class TRegistry : public TObject {
public:
    explicit TRegistry(unsigned AAccess = KEY_ALL_ACCESS);
    ~TRegistry() override;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return FRootKey; }
    // Changing the root closes the open key.
    void SetRootKey(HKEY Value);
    unsigned Access() const { return FAccess; }
    void SetAccess(unsigned Value) { FAccess = Value; }

    // A key path that starts with a backslash is taken from the root;
    // otherwise from the open key (or the root when none is open).
    bool OpenKey(const QString& Key, bool CanCreate);
    bool OpenKeyReadOnly(const QString& Key);
    void CloseKey();
    // Path of the open key below the root, without a leading backslash,
    // as it was asked for; empty when none is open.
    const QString& CurrentPath() const { return FCurrentPath; }
    bool HasCurrentKey() const { return FOpen; }

    bool KeyExists(const QString& Key);
    // Creates the key (and the keys above it) without opening it; raises
    // ERegistryException when it cannot.
    bool CreateKey(const QString& Key);
    // Deletes the key with all its subkeys; false when it does not exist.
    bool DeleteKey(const QString& Key);
    bool HasSubKeys();
    // Names of the subkeys / values of the open key; the list is cleared
    // first.
    void GetKeyNames(TStrings* Strings);
    void GetValueNames(TStrings* Strings);

    bool ValueExists(const QString& Name);
    bool DeleteValue(const QString& Name);
    TRegDataType GetDataType(const QString& Name);

    // A missing value reads as "". A value of another type raises
    // "Invalid data type for '<name>'".
    QString ReadString(const QString& Name);
    // A missing value or one of another type raises.
    int ReadInteger(const QString& Name);
    bool ReadBool(const QString& Name);
    QByteArray ReadBinaryData(const QString& Name);
    // Writes raise "Failed to set data for '<name>'" when no key is open,
    // the key was opened read only or removed, or the file cannot be
    // written.
    void WriteString(const QString& Name, const QString& Value);
    void WriteExpandString(const QString& Name, const QString& Value);
    void WriteInteger(const QString& Name, int Value);
    void WriteBool(const QString& Name, bool Value);
    void WriteBinaryData(const QString& Name, const QByteArray& Value);

    // The file that holds a root key (for diagnostics and tests).
    static QString StoreFileName(HKEY Root);

private:
    HKEY FRootKey = HKEY_CURRENT_USER;
    unsigned FAccess = KEY_ALL_ACCESS;
    bool FOpen = false;
    bool FReadOnlyOpen = false;
    QStringList FCurrentKeys; // components of the open key
    QString FCurrentPath;

    QStringList ResolveKey(const QString& Key) const;
    bool CanWrite() const;
    void PutValue(const QString& Name, TRegDataType Type, const QString& Str, const QByteArray& Bin, int Int);
};
