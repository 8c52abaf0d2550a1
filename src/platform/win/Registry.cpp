/*
 * Keeps a registry-like tree of keys and values in one text file per root key. Each TRegistry call
 * looks up the shared QbRegStore of its root and hands it a function to run on the tree, through
 * Read or Write. The store reloads the tree when the file's signature has changed, and Write also
 * takes a lock file, so that processes do not overwrite each other's changes. A TRegistry holds
 * the open key as a list of names, not as a pointer, so every call finds its key again in the
 * current tree.
 */
#include "platform/win/Registry.h"

#include "platform/rtl/AtomicFile.h"

#include "platform/vcl/Classes.h"
#include "platform/win/Folders.h"

#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QStringDecoder>

#include <map>
#include <memory>
#include <vector>

#include <sys/stat.h>

// The file of a root key, UTF-8 text:
//
//   # comment
//   S<TAB>name<TAB>text            values of the root itself (rare)
//   [Software\Company\Program]     a key, components joined by backslashes
//   S<TAB>name<TAB>text            a string value of that key
//   E<TAB>name<TAB>text            an expandable string
//   I<TAB>name<TAB>-12             an integer (32-bit, decimal)
//   B<TAB>name<TAB>0aff            binary data, hex
//
// Within names, key components and texts, '%' and the control characters
// (tab, line breaks ...) are written as %XX, so every text survives the
// round trip exactly and a line is always one entry. Every key gets its own
// header line, so empty keys are kept too.

namespace {

// One value with its data. Type tells which of Str, Bin and Int counts; the others stay empty or
// zero, which SameData relies on when it compares them all.
struct QbRegValue {
    QString Name;
    TRegDataType Type = TRegDataType::rdUnknown;
    QString Str;
    QByteArray Bin;
    int Int = 0;

    // Leaves the name out on purpose of the comparison: PutValue has already matched it without
    // regard to case.
    bool SameData(const QbRegValue& o) const
    {
        return Type == o.Type && Str == o.Str && Bin == o.Bin && Int == o.Int;
    }
};

// Keys and values compare without regard to case, the way the registry
// compares them (it upper-cases).
QString qbRegFold(const QString& s) { return s.toUpper(); }

// A key with everything below it. The map's key is the folded name while Name keeps the spelling
// the key was made with. A parent owns its children, so erasing an entry frees the whole branch.
struct QbRegNode {
    QString Name;
    // Keyed by the folded name: listing comes out in the registry's
    // alphabetical order.
    std::map<QString, std::unique_ptr<QbRegNode>> Subkeys;
    // Values keep the order they were created in.
    std::vector<QbRegValue> Values;

    QbRegNode* Child(const QString& name) const
    {
        auto it = Subkeys.find(qbRegFold(name));
        return it == Subkeys.end() ? nullptr : it->second.get();
    }
    // Answers the existing child when there is one, with its first spelling: after "Software",
    // adding "SOFTWARE" gives the same node and leaves its name alone.
    QbRegNode* AddChild(const QString& name)
    {
        if (QbRegNode* c = Child(name))
            return c;
        auto node = std::make_unique<QbRegNode>();
        node->Name = name;
        // Taken before the move below, which leaves node empty.
        QbRegNode* raw = node.get();
        Subkeys.emplace(qbRegFold(name), std::move(node));
        return raw;
    }
    // A linear search, as the values are kept in creation order and not by name; -1 when there is
    // none.
    int ValueIndex(const QString& name) const
    {
        const QString f = qbRegFold(name);
        for (std::size_t i = 0; i < Values.size(); ++i)
            if (qbRegFold(Values[i].Name) == f)
                return static_cast<int>(i);
        return -1;
    }
    void Clear()
    {
        Subkeys.clear();
        Values.clear();
    }
};

// Walks down without creating anything. An empty list answers the root itself; the first missing
// component ends the search with null.
QbRegNode* qbRegFind(QbRegNode& root, const QStringList& keys)
{
    QbRegNode* n = &root;
    for (const QString& k : keys) {
        n = n->Child(k);
        if (!n)
            return nullptr;
    }
    return n;
}

// ---- escaping ----

int qbRegHexDigit(QChar qc)
{
    const char16_t c = qc.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The percent sign has to be escaped too, or a name holding the literal text "%41" would come back
// as "A".
bool qbRegNeedsEscape(char16_t c) { return c < 0x20 || c == 0x7F || c == u'%'; }

QString qbRegEscape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar qc : s) {
        const char16_t c = qc.unicode();
        // A tab (9) becomes "%09" and a line feed (10) "%0A": two digits, padded with a zero, so
        // that reading can take a fixed length.
        if (qbRegNeedsEscape(c))
            out += QStringLiteral("%%1").arg(unsigned(c), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += qc;
    }
    return out;
}

// The reverse of qbRegEscape. On false, out holds just the part decoded so far and must not be
// used.
bool qbRegUnescape(QStringView s, QString& out)
{
    out.clear();
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'%') {
            out += s[i];
            continue;
        }
        // Two characters must follow the sign: "%4" has length 2, so 0 + 2 >= 2 fails it, while
        // "%41" passes and gives 4 * 16 + 1 = 65, "A".
        if (i + 2 >= s.size())
            return false;
        const int hi = qbRegHexDigit(s[i + 1]), lo = qbRegHexDigit(s[i + 2]);
        // Only ASCII characters are ever escaped.
        if (hi < 0 || lo < 0 || hi >= 8)
            return false;
        out += QChar(char16_t(hi * 16 + lo));
        // Steps over the two digits; the loop itself steps over the sign.
        i += 2;
    }
    return true;
}

// ---- file identity: a file replaced by a rename is a new file ----

struct QbRegFileSig {
    // The default state, with Exists false and zeros, stands for a missing file, so a file that is
    // still missing compares equal and is not loaded again.
    bool Exists = false;
    unsigned long long Dev = 0, Ino = 0;
    // The change time also moves when only the permissions change, so a file that could not be
    // opened is tried again after its mode was corrected.
    long long Size = 0, MTimeSec = 0, MTimeNsec = 0, CTimeSec = 0, CTimeNsec = 0;
    bool operator==(const QbRegFileSig&) const = default;

    static QbRegFileSig FromStat(const struct stat& st)
    {
        QbRegFileSig s;
        s.Exists = true;
        s.Dev = st.st_dev;
        s.Ino = st.st_ino;
        s.Size = st.st_size;
        s.MTimeSec = st.st_mtim.tv_sec;
        s.MTimeNsec = st.st_mtim.tv_nsec;
        s.CTimeSec = st.st_ctim.tv_sec;
        s.CTimeNsec = st.st_ctim.tv_nsec;
        return s;
    }
    static QbRegFileSig OfPath(const QString& path)
    {
        struct stat st;
        // Whatever makes stat fail, the path is treated as having no file.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return FromStat(st);
    }
};

// ---- one store per file, shared by every TRegistry of the process ----

class QbRegStore {
public:
    explicit QbRegStore(const QString& path) : FPath(path) {}

    const QString& Path() const { return FPath; }

    // Runs f on the current tree, reloaded first when the file changed.
    template <class F>
    auto Read(F f)
    {
        // Held while f runs, and not recursive: f must not call back into the same store. It must
        // also return copies, since a pointer into the tree may dangle after the next reload.
        QMutexLocker guard(&FMutex);
        RefreshLocked();
        return f(FRoot);
    }

    // Runs f (which answers whether it changed the tree) under the file lock
    // on the newest tree and writes the file when f changed it.
    template <class F>
    void Write(F f)
    {
        // The mutex orders the threads of this process, the lock file the processes. Both are
        // released when the function ends, also by an exception, and the file lock goes first.
        QMutexLocker guard(&FMutex);
        QLockFile lock(FPath + QStringLiteral(".lock"));
        // A slow writer (a loaded machine, a network home folder) is waited
        // for, never taken over by age: only a lock whose process is gone is.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(10000))
            throw ERegistryException(QStringLiteral("The registry file %1 is locked by another process.").arg(FPath));
        // Reloading under the lock brings in what another process saved in the meantime; changing
        // the older tree and saving it would drop those entries.
        RefreshLocked();
        // A failed load leaves an empty tree. Saving that would replace the unreadable file and
        // lose all its entries.
        if (FLoadFailed)
            throw ERegistryException(
                QStringLiteral("The registry file %1 could not be read (%2); it is not written to.").arg(FPath, FLoadError));
        bool changed = false;
        try {
            changed = f(FRoot);
        } catch (...) {
            FSigValid = false; // whatever f left behind, the file is the truth
            throw;
        }
        // When f changed nothing the file stays untouched, so other processes see the same
        // signature and need not reload.
        if (changed)
            SaveLocked();
    }

private:
    QString FPath;
    QMutex FMutex;
    QbRegNode FRoot;
    // The signature of the file FRoot was loaded from or last saved to. It is meaningful only
    // while FSigValid is set; clearing that flag forces a reload at the next access.
    QbRegFileSig FSig;
    bool FSigValid = false;
    // Stays set together with the signature, so a broken file is not parsed and warned about at
    // every read, but once for each change of the file.
    bool FLoadFailed = false;
    QString FLoadError;

    // The caller holds FMutex. Costs one stat call when nothing has changed.
    void RefreshLocked()
    {
        if (FSigValid && QbRegFileSig::OfPath(FPath) == FSig)
            return;
        LoadLocked();
    }

    void LoadLocked()
    {
        FRoot.Clear();
        FLoadFailed = false;
        FLoadError.clear();
        FSigValid = false;
        QFile f(FPath);
        // A missing file is an empty registry and no failure, so the first write may create it.
        if (!f.exists()) {
            FSig = QbRegFileSig{};
            FSigValid = true;
            return;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            Fail(f.errorString());
            // The failure is remembered for this state of the file; opening is tried again once
            // the signature differs.
            FSig = QbRegFileSig::OfPath(FPath);
            FSigValid = true;
            return;
        }
        // The identity of what we read, taken from the open file, so that
        // a rename right now cannot pair new contents with an old identity.
        struct stat st;
        const bool haveSig = ::fstat(f.handle(), &st) == 0;
        if (haveSig)
            FSig = QbRegFileSig::FromStat(st);
        const QByteArray bytes = f.readAll();
        // readAll gives no sign of an error and may return part of the file, so the error state
        // has to be asked for separately.
        const bool readOk = f.error() == QFileDevice::NoError;
        f.close();
        // Without an identity the file is simply read again next time.
        FSigValid = haveSig;
        if (!readOk) {
            Fail(QStringLiteral("read error"));
            return;
        }
        QString reason;
        if (!Parse(bytes, reason)) {
            // Parse fills the tree as it goes. Clearing it keeps readers from seeing the entries
            // that came before the bad line.
            FRoot.Clear();
            Fail(reason);
        }
    }

    void Fail(const QString& reason)
    {
        FLoadFailed = true;
        FLoadError = reason;
        qWarning("Registry file %s could not be read: %s", qPrintable(FPath), qPrintable(reason));
    }

    // Builds the tree from the text and gives up at the first bad line, with the line number as
    // the reason. Nothing is skipped silently except blank lines and comments, as a later save
    // would lose it.
    bool Parse(const QByteArray& bytes, QString& reason)
    {
        QStringDecoder dec(QStringDecoder::Utf8);
        const QString text = dec.decode(bytes);
        if (dec.hasError()) {
            reason = QStringLiteral("not UTF-8 text");
            return false;
        }
        // Values that come before the first header belong to the root.
        QbRegNode* node = &FRoot;
        const QStringList lines = text.split(u'\n');
        for (int ln = 0; ln < lines.size(); ++ln) {
            QStringView line(lines[ln]);
            // Accepts files with CR LF line ends. A carriage return that is part of a text is
            // written as %0D, so none is lost here.
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QString where = QStringLiteral("line %1").arg(ln + 1);
            if (line.startsWith(u'[')) {
                if (!line.endsWith(u']') || line.size() < 2) {
                    reason = where;
                    return false;
                }
                node = &FRoot;
                // Takes off just the outer brackets, so a component that itself contains "]" is
                // read back whole.
                const QStringView path = line.mid(1, line.size() - 2);
                // "[]" names the root, so values after it go there.
                if (path.isEmpty())
                    continue;
                for (QStringView part : path.split(u'\\')) {
                    QString name;
                    if (part.isEmpty() || !qbRegUnescape(part, name)) {
                        reason = where;
                        return false;
                    }
                    // Makes missing parents on the way, so "[A\B]" works without a line "[A]". A
                    // header that appears twice, even in other case, continues the same key.
                    node = node->AddChild(name);
                }
                continue;
            }
            const QList<QStringView> fields = line.split(u'\t');
            // Exactly two tabs, as tabs inside a text are escaped. An empty text is valid: the
            // line then ends with its second tab and still splits into three fields.
            if (fields.size() != 3 || fields[0].size() != 1) {
                reason = where;
                return false;
            }
            QbRegValue v;
            QString data;
            if (!qbRegUnescape(fields[1], v.Name) || !qbRegUnescape(fields[2], data)) {
                reason = where;
                return false;
            }
            bool ok = true;
            switch (fields[0][0].unicode()) {
            case u'S':
                v.Type = TRegDataType::rdString;
                v.Str = data;
                break;
            case u'E':
                v.Type = TRegDataType::rdExpandString;
                v.Str = data;
                break;
            case u'I':
                v.Type = TRegDataType::rdInteger;
                // ok turns false for text that is no number and for one outside the range of int:
                // 2147483647 is taken, 2147483648 makes the line bad.
                v.Int = data.toInt(&ok);
                break;
            case u'B':
                v.Type = TRegDataType::rdBinary;
                // Both checks are needed because fromHex skips characters that are not hex digits,
                // and would turn damaged data into other bytes without an error. "0af" fails by
                // its length, "0g" by its digit.
                ok = data.size() % 2 == 0;
                for (QChar c : data)
                    ok = ok && qbRegHexDigit(c) >= 0;
                v.Bin = QByteArray::fromHex(data.toLatin1());
                break;
            default:
                ok = false;
            }
            // Two values of one name would lose one on the way back.
            if (!ok || node->ValueIndex(v.Name) >= 0) {
                reason = where;
                return false;
            }
            node->Values.push_back(std::move(v));
        }
        return true;
    }

    // Writes a key's own values before it goes down into the subkeys, because Parse gives a value
    // to the header last read. path arrives already escaped; for the root it is empty, so the
    // root's values come first and without a header.
    static void Serialize(const QbRegNode& node, const QString& path, QString& out)
    {
        if (!path.isEmpty())
            out += QLatin1Char('[') + path + QStringLiteral("]\n");
        for (const QbRegValue& v : node.Values) {
            QString data;
            QChar type;
            switch (v.Type) {
            case TRegDataType::rdString: type = u'S'; data = qbRegEscape(v.Str); break;
            case TRegDataType::rdExpandString: type = u'E'; data = qbRegEscape(v.Str); break;
            case TRegDataType::rdInteger: type = u'I'; data = QString::number(v.Int); break;
            case TRegDataType::rdBinary: type = u'B'; data = QString::fromLatin1(v.Bin.toHex()); break;
            // Continues the loop over the values, not just the switch, so a value without a type
            // writes no line at all.
            case TRegDataType::rdUnknown: continue;
            }
            out += type + u'\t' + qbRegEscape(v.Name) + u'\t' + data + u'\n';
        }
        for (const auto& [fold, child] : node.Subkeys) {
            const QString name = qbRegEscape(child->Name);
            Serialize(*child, path.isEmpty() ? name : path + u'\\' + name, out);
        }
    }

    // Called with the mutex and the file lock held. The whole file is written anew from the tree;
    // comment lines are not part of the tree, so the one below is the only one in the result.
    void SaveLocked()
    {
        QString text = QStringLiteral("# Registry of the program: [key] lines, then type<TAB>name<TAB>data; UTF-8.\n");
        Serialize(FRoot, QString(), text);
        QString why;
        if (!WriteFileAtomically(FPath, text.toUtf8(), &why)) {
            FSigValid = false; // reload what is really on disk next time
            throw ERegistryException(QStringLiteral("The registry file %1 could not be written: %2").arg(FPath, why));
        }
        // Takes over the signature of the new file so that the store's own write does not cause a
        // reload. The file lock is still held, so no other store can have saved in between.
        FSig = QbRegFileSig::OfPath(FPath);
        FSigValid = FSig.Exists;
    }
};

// All objects of one root must share a store, as its mutex and tree are what keeps threads in
// step. The stores stay until the process ends. Null means a root key without a file, which each
// caller has to check.
std::shared_ptr<QbRegStore> qbRegStoreFor(HKEY root)
{
    const QString path = TRegistry::StoreFileName(root);
    if (path.isEmpty())
        return {};
    static QMutex mapMutex;
    static std::map<QString, std::shared_ptr<QbRegStore>> stores;
    // Guards just the map; the store's own work runs under its own mutex after this one is
    // released.
    QMutexLocker guard(&mapMutex);
    auto& slot = stores[path];
    if (!slot)
        slot = std::make_shared<QbRegStore>(path);
    return slot;
}

// Marked as not returning, which lets a switch such as the one in ReadString end in this call
// without a return value.
[[noreturn]] void qbRegReadError(const QString& name)
{
    throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
}

[[noreturn]] void qbRegWriteError(const QString& name)
{
    throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

// Creates the keys along the path; answers whether it made any.
bool qbRegCreatePath(QbRegNode& root, const QStringList& keys)
{
    // Stays false when the whole path is there already, for example because another process made
    // it just before; Write then saves nothing.
    bool made = false;
    QbRegNode* n = &root;
    for (const QString& k : keys) {
        QbRegNode* c = n->Child(k);
        if (!c) {
            c = n->AddChild(k);
            made = true;
        }
        n = c;
    }
    return made;
}

} // namespace

// ---- TRegistry ----

TRegistry::TRegistry(unsigned AAccess) : FAccess(AAccess) {}

TRegistry::~TRegistry() = default;

QString TRegistry::StoreFileName(HKEY Root)
{
    switch (Root) {
    case HKEY_CURRENT_USER: return UserConfigFolder() + QStringLiteral("/registry-user.txt");
    case HKEY_LOCAL_MACHINE: return UserConfigFolder() + QStringLiteral("/registry-machine.txt");
    default: return {};
    }
}

void TRegistry::SetRootKey(HKEY Value)
{
    // The open path belongs to the old root and would mean another key, or none, under the new
    // one.
    CloseKey();
    FRootKey = Value;
}

// Turns a key text into the full list of components. With "Software\App" open, "Sub" gives
// Software, App, Sub; "\Sub" gives Sub alone; an empty text gives the open key itself.
QStringList TRegistry::ResolveKey(const QString& Key) const
{
    QStringList keys;
    if (FOpen && !Key.startsWith(u'\\'))
        keys = FCurrentKeys;
    // Dropping empty parts makes doubled and trailing backslashes harmless, and keeps empty names
    // out of the file, where Parse would reject them.
    keys += Key.split(u'\\', Qt::SkipEmptyParts);
    return keys;
}

// Asked before values are changed. A key opened read-only refuses, whatever access the object was
// made with.
bool TRegistry::CanWrite() const
{
    return FOpen && !FReadOnlyOpen && (FAccess & KEY_SET_VALUE) != 0;
}

// On false the key opened before stays open. With CanCreate it can also throw, when the file is
// locked or cannot be read or written.
bool TRegistry::OpenKey(const QString& Key, bool CanCreate)
{
    auto store = qbRegStoreFor(FRootKey);
    if (!store)
        return false;
    const QStringList keys = ResolveKey(Key);
    bool found = store->Read([&](QbRegNode& root) { return qbRegFind(root, keys) != nullptr; });
    if (!found && CanCreate && (FAccess & KEY_CREATE_SUB_KEY)) {
        // The look-up and the creation are two separate steps; a key made by someone else in
        // between is simply found by qbRegCreatePath.
        store->Write([&](QbRegNode& root) { return qbRegCreatePath(root, keys); });
        found = true;
    }
    if (!found)
        return false;
    FOpen = true;
    FReadOnlyOpen = false;
    // Only the names are kept, so a reload of the tree cannot invalidate the open key. If the key
    // is deleted meanwhile, reads find nothing and PutValue throws.
    FCurrentKeys = keys;
    FCurrentPath = keys.join(u'\\');
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& Key)
{
    auto store = qbRegStoreFor(FRootKey);
    if (!store)
        return false;
    const QStringList keys = ResolveKey(Key);
    if (!store->Read([&](QbRegNode& root) { return qbRegFind(root, keys) != nullptr; }))
        return false;
    FOpen = true;
    FReadOnlyOpen = true;
    FCurrentKeys = keys;
    FCurrentPath = keys.join(u'\\');
    return true;
}

void TRegistry::CloseKey()
{
    FOpen = false;
    FReadOnlyOpen = false;
    FCurrentKeys.clear();
    FCurrentPath.clear();
}

bool TRegistry::KeyExists(const QString& Key)
{
    auto store = qbRegStoreFor(FRootKey);
    if (!store)
        return false;
    const QStringList keys = ResolveKey(Key);
    return store->Read([&](QbRegNode& root) { return qbRegFind(root, keys) != nullptr; });
}

// Creates the key with its missing parents but does not open it. A refusal is an exception here,
// where OpenKey answers false.
bool TRegistry::CreateKey(const QString& Key)
{
    auto store = qbRegStoreFor(FRootKey);
    if (!store || !(FAccess & KEY_CREATE_SUB_KEY))
        throw ERegistryException(QStringLiteral("Failed to create key %1").arg(Key));
    const QStringList keys = ResolveKey(Key);
    if (store->Read([&](QbRegNode& root) { return qbRegFind(root, keys) != nullptr; }))
        return true;
    store->Write([&](QbRegNode& root) { return qbRegCreatePath(root, keys); });
    return true;
}

bool TRegistry::DeleteKey(const QString& Key)
{
    auto store = qbRegStoreFor(FRootKey);
    const QStringList keys = ResolveKey(Key);
    // An empty list would mean the root itself, which has no parent to be erased from.
    if (!store || keys.isEmpty() || !(FAccess & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)))
        return false;
    // Straight to the write, so that a file which failed to load raises
    // here as for any other change.
    bool removed = false;
    store->Write([&](QbRegNode& root) {
        // For "A\B" the parent is A; for "A" alone the shortened list is empty and the parent is
        // the root. Erasing the entry takes all subkeys and values with it.
        QbRegNode* parent = qbRegFind(root, keys.mid(0, keys.size() - 1));
        removed = parent && parent->Subkeys.erase(qbRegFold(keys.last())) > 0;
        return removed;
    });
    return removed;
}

bool TRegistry::HasSubKeys()
{
    auto store = qbRegStoreFor(FRootKey);
    if (!store || !FOpen)
        return false;
    return store->Read([&](QbRegNode& root) {
        const QbRegNode* n = qbRegFind(root, FCurrentKeys);
        return n && !n->Subkeys.empty();
    });
}

void TRegistry::GetKeyNames(TStrings* Strings)
{
    if (!Strings)
        return;
    // Cleared before the checks, so the list is empty, not stale, when no key is open.
    Strings->Clear();
    auto store = qbRegStoreFor(FRootKey);
    if (!store || !FOpen)
        return;
    const QStringList names = store->Read([&](QbRegNode& root) {
        QStringList l;
        if (const QbRegNode* n = qbRegFind(root, FCurrentKeys))
            for (const auto& [fold, child] : n->Subkeys)
                l << child->Name;
        return l;
    });
    // Filled after Read has returned, so that whatever Add sets off does not run under the store's
    // mutex.
    for (const QString& s : names)
        Strings->Add(s);
}

// Lists the names in the order the values were created, unlike GetKeyNames, which follows the
// folded names.
void TRegistry::GetValueNames(TStrings* Strings)
{
    if (!Strings)
        return;
    Strings->Clear();
    auto store = qbRegStoreFor(FRootKey);
    if (!store || !FOpen)
        return;
    const QStringList names = store->Read([&](QbRegNode& root) {
        QStringList l;
        if (const QbRegNode* n = qbRegFind(root, FCurrentKeys))
            for (const QbRegValue& v : n->Values)
                l << v.Name;
        return l;
    });
    for (const QString& s : names)
        Strings->Add(s);
}

namespace {

// The value of the open key, copied out; Type rdUnknown when missing.
QbRegValue qbRegGet(HKEY rootKey, bool open, const QStringList& keys, const QString& name)
{
    auto store = qbRegStoreFor(rootKey);
    if (!store || !open)
        return {};
    return store->Read([&](QbRegNode& root) {
        const QbRegNode* n = qbRegFind(root, keys);
        if (!n)
            return QbRegValue{};
        const int i = n->ValueIndex(name);
        // A copy, because the node may be gone after the next reload.
        return i < 0 ? QbRegValue{} : n->Values[std::size_t(i)];
    });
}

} // namespace

bool TRegistry::ValueExists(const QString& Name)
{
    return qbRegGet(FRootKey, FOpen, FCurrentKeys, Name).Type != TRegDataType::rdUnknown;
}

TRegDataType TRegistry::GetDataType(const QString& Name)
{
    return qbRegGet(FRootKey, FOpen, FCurrentKeys, Name).Type;
}

bool TRegistry::DeleteValue(const QString& Name)
{
    auto store = qbRegStoreFor(FRootKey);
    if (!store || !CanWrite())
        return false;
    bool removed = false;
    store->Write([&](QbRegNode& root) {
        QbRegNode* n = qbRegFind(root, FCurrentKeys);
        // A key deleted meanwhile and a missing value both give -1, so neither causes a save.
        const int i = n ? n->ValueIndex(Name) : -1;
        if (i >= 0) {
            n->Values.erase(n->Values.begin() + i);
            removed = true;
        }
        return removed;
    });
    return removed;
}

// A missing value reads as an empty string, while a number or binary data throws. An expandable
// string comes back as stored, with nothing replaced in it.
QString TRegistry::ReadString(const QString& Name)
{
    const QbRegValue v = qbRegGet(FRootKey, FOpen, FCurrentKeys, Name);
    switch (v.Type) {
    case TRegDataType::rdUnknown: return {};
    case TRegDataType::rdString:
    case TRegDataType::rdExpandString: return v.Str;
    default: qbRegReadError(Name);
    }
}

int TRegistry::ReadInteger(const QString& Name)
{
    const QbRegValue v = qbRegGet(FRootKey, FOpen, FCurrentKeys, Name);
    // A missing value has the type rdUnknown and throws here too, unlike in ReadString and
    // ReadBinaryData; callers check ValueExists first when the value is optional.
    if (v.Type != TRegDataType::rdInteger)
        qbRegReadError(Name);
    return v.Int;
}

bool TRegistry::ReadBool(const QString& Name)
{
    return ReadInteger(Name) != 0;
}

QByteArray TRegistry::ReadBinaryData(const QString& Name)
{
    const QbRegValue v = qbRegGet(FRootKey, FOpen, FCurrentKeys, Name);
    if (v.Type == TRegDataType::rdUnknown)
        return {};
    if (v.Type != TRegDataType::rdBinary)
        qbRegReadError(Name);
    return v.Bin;
}

// The common path of the Write methods. They fill just the argument that fits Type and leave the
// others empty.
void TRegistry::PutValue(const QString& Name, TRegDataType Type, const QString& Str, const QByteArray& Bin, int Int)
{
    auto store = qbRegStoreFor(FRootKey);
    if (!store || !CanWrite())
        qbRegWriteError(Name);
    QbRegValue nv;
    nv.Name = Name;
    nv.Type = Type;
    nv.Str = Str;
    nv.Bin = Bin;
    nv.Int = Int;
    store->Write([&](QbRegNode& root) {
        QbRegNode* n = qbRegFind(root, FCurrentKeys);
        // The exception passes through the store's Write, which then saves nothing and reloads the
        // tree at the next access.
        if (!n) // the open key was deleted meanwhile
            qbRegWriteError(Name);
        const int i = n->ValueIndex(Name);
        if (i < 0) {
            n->Values.push_back(nv);
            return true;
        }
        QbRegValue& old = n->Values[std::size_t(i)];
        // Writing the same data again leaves the file alone; another type counts as a change, even
        // for "1" against 1.
        if (old.SameData(nv))
            return false;
        nv.Name = old.Name; // the value keeps the case it was created with
        // Replaces type and data together, at the same position, so the order of the names stays.
        old = nv;
        return true;
    });
}

void TRegistry::WriteString(const QString& Name, const QString& Value)
{
    PutValue(Name, TRegDataType::rdString, Value, {}, 0);
}

void TRegistry::WriteExpandString(const QString& Name, const QString& Value)
{
    PutValue(Name, TRegDataType::rdExpandString, Value, {}, 0);
}

void TRegistry::WriteInteger(const QString& Name, int Value)
{
    PutValue(Name, TRegDataType::rdInteger, {}, {}, Value);
}

void TRegistry::WriteBool(const QString& Name, bool Value)
{
    // Stored as an integer, as there is no type of its own for it; ReadBool takes any number but 0
    // as true.
    WriteInteger(Name, Value ? 1 : 0);
}

void TRegistry::WriteBinaryData(const QString& Name, const QByteArray& Value)
{
    PutValue(Name, TRegDataType::rdBinary, {}, Value, 0);
}
