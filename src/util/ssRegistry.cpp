#include "util/ssRegistry.h"

#include "util/ssIniFile.h"
#include "util/ssOSVer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>

#include <memory>
#include <vector>

namespace {

const QString ssRegBackslash = QStringLiteral("\\");

QStringList ssRegParts(const QString& path)
{
    return path.split(u'\\', Qt::SkipEmptyParts);
}

// Whether the key b is the key a or lies below it (case ignored, as the
// registry compares).
bool ssRegSameOrBelow(const QStringList& a, const QStringList& b)
{
    if (b.size() < a.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// A key with its values and subkeys, in memory.
struct SsRegTree {
    QString Name;
    struct Value {
        QString Name;
        TRegDataType Type = TRegDataType::rdUnknown;
        QString Str;
        QByteArray Bin;
        int Int = 0;
    };
    std::vector<Value> Values;
    std::vector<std::unique_ptr<SsRegTree>> Keys;
};

// Reads the key at the absolute path (without leading backslash); false
// when it does not exist.
bool ssRegReadTree(HKEY root, const QString& path, SsRegTree& tree)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(root);
    if (!reg.OpenKeyReadOnly(ssRegBackslash + path))
        return false;
    TStringList names;
    reg.GetValueNames(&names);
    for (int i = 0; i < names.Count(); ++i) {
        SsRegTree::Value v;
        v.Name = names[i];
        v.Type = reg.GetDataType(v.Name);
        switch (v.Type) {
        case TRegDataType::rdString:
        case TRegDataType::rdExpandString: v.Str = reg.ReadString(v.Name); break;
        case TRegDataType::rdInteger: v.Int = reg.ReadInteger(v.Name); break;
        case TRegDataType::rdBinary: v.Bin = reg.ReadBinaryData(v.Name); break;
        case TRegDataType::rdUnknown: continue;
        }
        tree.Values.push_back(v);
    }
    TStringList keys;
    reg.GetKeyNames(&keys);
    for (int i = 0; i < keys.Count(); ++i) {
        auto sub = std::make_unique<SsRegTree>();
        sub->Name = keys[i];
        if (ssRegReadTree(root, path + ssRegBackslash + keys[i], *sub))
            tree.Keys.push_back(std::move(sub));
    }
    return true;
}

// Writes the tree's values and subkeys into the key at the path (made when
// missing); raises the platform's exception when it cannot.
void ssRegWriteTree(HKEY root, unsigned access, const QString& path, const SsRegTree& tree)
{
    TRegistry reg(access);
    reg.SetRootKey(root);
    if (!reg.OpenKey(ssRegBackslash + path, true))
        throw ERegistryException(QStringLiteral("キー　%1 の作成に失敗しました").arg(path));
    for (const SsRegTree::Value& v : tree.Values) {
        switch (v.Type) {
        case TRegDataType::rdString: reg.WriteString(v.Name, v.Str); break;
        case TRegDataType::rdExpandString: reg.WriteExpandString(v.Name, v.Str); break;
        case TRegDataType::rdInteger: reg.WriteInteger(v.Name, v.Int); break;
        case TRegDataType::rdBinary: reg.WriteBinaryData(v.Name, v.Bin); break;
        case TRegDataType::rdUnknown: break;
        }
    }
    for (const auto& sub : tree.Keys)
        ssRegWriteTree(root, access, path + ssRegBackslash + sub->Name, *sub);
}

// ---- the key file of SaveKey / RestoreKey: JSON ----

const QString ssRegFileFormat = QStringLiteral("qb-registry-key");

QJsonObject ssRegTreeToJson(const SsRegTree& tree)
{
    QJsonArray values;
    for (const SsRegTree::Value& v : tree.Values) {
        QJsonObject o;
        o.insert(QStringLiteral("name"), v.Name);
        switch (v.Type) {
        case TRegDataType::rdString:
            o.insert(QStringLiteral("type"), QStringLiteral("string"));
            o.insert(QStringLiteral("data"), v.Str);
            break;
        case TRegDataType::rdExpandString:
            o.insert(QStringLiteral("type"), QStringLiteral("expand"));
            o.insert(QStringLiteral("data"), v.Str);
            break;
        case TRegDataType::rdInteger:
            o.insert(QStringLiteral("type"), QStringLiteral("integer"));
            o.insert(QStringLiteral("data"), v.Int);
            break;
        case TRegDataType::rdBinary:
            o.insert(QStringLiteral("type"), QStringLiteral("binary"));
            o.insert(QStringLiteral("data"), QString::fromLatin1(v.Bin.toHex()));
            break;
        case TRegDataType::rdUnknown: continue;
        }
        values.append(o);
    }
    QJsonArray keys;
    for (const auto& sub : tree.Keys) {
        QJsonObject k = ssRegTreeToJson(*sub);
        k.insert(QStringLiteral("name"), sub->Name);
        keys.append(k);
    }
    QJsonObject o;
    o.insert(QStringLiteral("values"), values);
    o.insert(QStringLiteral("keys"), keys);
    return o;
}

bool ssRegTreeFromJson(const QJsonObject& o, SsRegTree& tree, int depth)
{
    if (depth > 512 || !o.value(QStringLiteral("values")).isArray() || !o.value(QStringLiteral("keys")).isArray())
        return false;
    for (const QJsonValue& jv : o.value(QStringLiteral("values")).toArray()) {
        const QJsonObject vo = jv.toObject();
        SsRegTree::Value v;
        v.Name = vo.value(QStringLiteral("name")).toString();
        const QString type = vo.value(QStringLiteral("type")).toString();
        const QJsonValue data = vo.value(QStringLiteral("data"));
        if (type == QLatin1String("string") && data.isString()) {
            v.Type = TRegDataType::rdString;
            v.Str = data.toString();
        } else if (type == QLatin1String("expand") && data.isString()) {
            v.Type = TRegDataType::rdExpandString;
            v.Str = data.toString();
        } else if (type == QLatin1String("integer") && data.isDouble()) {
            v.Type = TRegDataType::rdInteger;
            v.Int = data.toInt();
        } else if (type == QLatin1String("binary") && data.isString()) {
            v.Type = TRegDataType::rdBinary;
            const QByteArray hex = data.toString().toLatin1();
            v.Bin = QByteArray::fromHex(hex);
            if (v.Bin.toHex() != hex.toLower())
                return false;
        } else {
            return false;
        }
        tree.Values.push_back(v);
    }
    for (const QJsonValue& jk : o.value(QStringLiteral("keys")).toArray()) {
        auto sub = std::make_unique<SsRegTree>();
        sub->Name = jk.toObject().value(QStringLiteral("name")).toString();
        if (sub->Name.isEmpty() || sub->Name.contains(u'\\') || !ssRegTreeFromJson(jk.toObject(), *sub, depth + 1))
            return false;
        tree.Keys.push_back(std::move(sub));
    }
    return true;
}

[[noreturn]] void ssRegRaise(const char* message)
{
    throw ERegistryException(QString::fromLatin1(message));
}

} // namespace

// ---- TssRegistry ----

TssRegistry::TssRegistry() : TssRegistry(SS_KEY_READWRITE) {}

TssRegistry::TssRegistry(unsigned FAccess) : TRegistry(FAccess)
{
    TRegistry::SetRootKey(HKEY_LOCAL_MACHINE);
}

QString TssRegistry::RootPath(const QString& Key) const
{
    QStringList parts;
    if (HasCurrentKey() && !Key.startsWith(u'\\'))
        parts = ssRegParts(CurrentPath());
    parts += ssRegParts(Key);
    return parts.join(u'\\');
}

bool TssRegistry::CreateKey(const QString& Key)
{
    try {
        if (TRegistry::CreateKey(Key))
            return true;
    } catch (const ERegistryException&) {
    }
    throw ERegistryException(QStringLiteral("キー　%1 の作成に失敗しました").arg(Key));
}

bool TssRegistry::DeleteKey(const QString& key)
{
    // The platform removes the key with its subkeys and leaves the open key
    // as it was.
    return TRegistry::DeleteKey(key);
}

void TssRegistry::MoveKey(const QString& OldName, const QString& NewName, bool Delete)
{
    const QString oldPath = RootPath(OldName);
    const QString newPath = RootPath(NewName);
    const QStringList oldParts = ssRegParts(oldPath), newParts = ssRegParts(newPath);
    // Moving a key into itself would copy without end.
    if (oldParts.isEmpty() || newParts.isEmpty() || ssRegSameOrBelow(oldParts, newParts))
        return;
    if (!KeyExists(ssRegBackslash + oldPath) || KeyExists(ssRegBackslash + newPath))
        return;
    SsRegTree tree;
    if (!ssRegReadTree(RootKey(), oldPath, tree))
        return;
    // Qualified calls: the paths are absolute, which a descendant's own
    // operations would refuse.
    TssRegistry::CreateKey(ssRegBackslash + newPath);
    ssRegWriteTree(RootKey(), Access(), newPath, tree);
    if (Delete)
        TssRegistry::DeleteKey(ssRegBackslash + oldPath);
}

// ---- TssVRMRegistry ----

TssVRMRegistry::TssVRMRegistry(const QString& productName) : TssRegistry(), FProductName(productName)
{
    TssVRMRegistry::SetRootKey(HKEY_LOCAL_MACHINE);
    FisWin9x = TssOSVer().isWin9x();
}

void TssVRMRegistry::SetRootKey(HKEY Value)
{
    CloseKey();
    TRegistry::SetRootKey(Value);
    SetAccess(Value == HKEY_CURRENT_USER ? SS_KEY_READWRITE : SS_KEY_READONLY);
}

QString TssVRMRegistry::GetProductKey()
{
    if (FProductName.isEmpty())
        ssRegRaise("Bad ProductName");
    return QStringLiteral("Software\\VRM\\") + FProductName;
}

QString TssVRMRegistry::OpenPath()
{
    const QString product = GetProductKey();
    return FSubKey.isEmpty() ? product : product + ssRegBackslash + FSubKey;
}

QString TssVRMRegistry::KeyPath(const QString& K)
{
    if (FIsOpen)
        return K;
    const QString product = ssRegBackslash + GetProductKey();
    return K.isEmpty() ? product : product + ssRegBackslash + K;
}

void TssVRMRegistry::CheckRelative(const QString& Key)
{
    if (Key.startsWith(u'\\'))
        ssRegRaise("RelativeKey Only");
}

bool TssVRMRegistry::OpenKey(const QString& skey)
{
    return OpenKey(skey, RootKey() == HKEY_CURRENT_USER || FisWin9x);
}

bool TssVRMRegistry::OpenKey(const QString& skey, bool CanCreate)
{
    if (RootKey() != HKEY_LOCAL_MACHINE && RootKey() != HKEY_CURRENT_USER)
        ssRegRaise("RootKey Error");
    if (FIsOpen) {
        const QStringList asked = ssRegParts(skey), open = ssRegParts(FSubKey);
        if (asked.size() == open.size() && ssRegSameOrBelow(asked, open))
            return true;
        ssRegRaise("Open Error");
    }
    FSubKey = skey;
    try {
        FIsOpen = TRegistry::OpenKey(ssRegBackslash + OpenPath(), CanCreate);
    } catch (...) {
        FSubKey.clear();
        throw;
    }
    if (!FIsOpen)
        FSubKey.clear();
    return FIsOpen;
}

void TssVRMRegistry::CloseKey()
{
    TRegistry::CloseKey();
    FSubKey.clear();
    FIsOpen = false;
}

bool TssVRMRegistry::CreateKey(const QString& Key)
{
    CheckRelative(Key);
    return TssRegistry::CreateKey(KeyPath(Key));
}

bool TssVRMRegistry::DeleteKey(const QString& key)
{
    CheckRelative(key);
    // An empty name while a subkey is open would name the open key itself.
    if (FIsOpen && ssRegParts(key).isEmpty())
        return false;
    return TssRegistry::DeleteKey(KeyPath(key));
}

bool TssVRMRegistry::KeyExists(const QString& Key)
{
    CheckRelative(Key);
    return TRegistry::KeyExists(KeyPath(Key));
}

void TssVRMRegistry::MoveKey(const QString& OldName, const QString& NewName, bool Delete)
{
    CheckRelative(OldName);
    CheckRelative(NewName);
    if (OldName.isEmpty())
        ssRegRaise("MoveKey Param Error");
    TssRegistry::MoveKey(KeyPath(OldName), KeyPath(NewName), Delete);
}

bool TssVRMRegistry::DeleteProduct()
{
    return TssRegistry::DeleteKey(ssRegBackslash + GetProductKey());
}

bool TssVRMRegistry::SaveKey(const QString& FileName)
{
    if (!SetProcessPrivilege(QStringLiteral("SeBackupPrivilege"), SE_PRIVILEGE_ENABLED))
        ssRegRaise("Privilege Error");
    SsRegTree tree;
    if (!ssRegReadTree(RootKey(), GetProductKey(), tree))
        return false;
    QJsonObject doc = ssRegTreeToJson(tree);
    doc.insert(QStringLiteral("format"), ssRegFileFormat);
    doc.insert(QStringLiteral("version"), 1);
    return ssWriteFileAtomically(FileName, QJsonDocument(doc).toJson(QJsonDocument::Indented));
}

bool TssVRMRegistry::RestoreKey(const QString& FileName)
{
    const bool wasOpen = FIsOpen;
    const QString openSub = FSubKey;
    CloseKey();
    bool result = false;
    // On the NT platform; the old platform's hive loading is not part of
    // the systems the program supports.
    if (!SetProcessPrivilege(QStringLiteral("SeRestorePrivilege"), SE_PRIVILEGE_ENABLED))
        ssRegRaise("Privilege Error");
    SsRegTree tree;
    QFile f(FileName);
    const bool writable = (Access() & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) == (KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
    if (writable && f.open(QIODevice::ReadOnly)) {
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
        const QJsonObject o = doc.object();
        if (err.error == QJsonParseError::NoError && o.value(QStringLiteral("format")).toString() == ssRegFileFormat
            && ssRegTreeFromJson(o, tree, 0)) {
            const QString product = GetProductKey();
            if (!TRegistry::KeyExists(ssRegBackslash + product))
                TssRegistry::CreateKey(ssRegBackslash + product);
            try {
                // Empty the product key, then write the file's image.
                TRegistry reg(Access());
                reg.SetRootKey(RootKey());
                if (reg.OpenKey(ssRegBackslash + product, false)) {
                    TStringList names;
                    reg.GetKeyNames(&names);
                    for (int i = 0; i < names.Count(); ++i)
                        reg.DeleteKey(names[i]);
                    reg.GetValueNames(&names);
                    for (int i = 0; i < names.Count(); ++i)
                        reg.DeleteValue(names[i]);
                    ssRegWriteTree(RootKey(), Access(), product, tree);
                    result = true;
                }
            } catch (const ERegistryException&) {
                result = false;
            }
        }
    }
    if (wasOpen)
        OpenKey(openSub);
    return result;
}

bool TssVRMRegistry::RegistryConnect(const QString&)
{
    ssRegRaise("NotSuport Method");
}

bool TssVRMRegistry::ReplaceKey(const QString&, const QString&, const QString&)
{
    ssRegRaise("NotSuport Method");
}

bool TssVRMRegistry::LoadKey(const QString&, const QString&)
{
    ssRegRaise("NotSuport Method");
}

bool TssVRMRegistry::UnLoadKey(const QString&)
{
    ssRegRaise("NotSuport Method");
}
