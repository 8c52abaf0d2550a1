#include "platform/maker/MrlInfo.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/win/Folders.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A store larger than this is no store of ours.
constexpr qint64 kMaxStoreBytes = 64 * 1024;

bool mrlSodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The sealing key, wiped when it goes.
struct MrlKey {
    unsigned char Bytes[crypto_secretbox_KEYBYTES];
    bool Valid = false;
    MrlKey() = default;
    MrlKey(const MrlKey&) = delete;
    MrlKey& operator=(const MrlKey&) = delete;
    ~MrlKey() { sodium_memzero(Bytes, sizeof Bytes); }
};

// Reads a regular file of at most Limit bytes; false when it is missing,
// unreadable, no regular file or larger.
bool mrlReadSmallFile(const QString& Path, qint64 Limit, QByteArray& Bytes)
{
    const QFileInfo info(Path);
    if (!info.isFile() || info.size() > Limit)
        return false;
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    Bytes = f.read(Limit + 1);
    return Bytes.size() <= Limit && f.error() == QFileDevice::NoError;
}

bool mrlReadKey(MrlKey& Key)
{
    QByteArray bytes;
    Key.Valid = mrlReadSmallFile(MrlUserStoreKeyFileName(), crypto_secretbox_KEYBYTES, bytes)
                && bytes.size() == int(crypto_secretbox_KEYBYTES);
    if (Key.Valid)
        std::copy_n(reinterpret_cast<const unsigned char*>(bytes.constData()), crypto_secretbox_KEYBYTES, Key.Bytes);
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    return Key.Valid;
}

// Makes a new key file beside the store, the owner's alone from its first
// byte on. It appears whole or not at all, and a key another program made
// in the meantime is kept (the user it sealed stays readable); only a
// damaged key file is replaced.
bool mrlMakeKey(MrlKey& Key)
{
    const QByteArray path = QFile::encodeName(MrlUserStoreKeyFileName());
    MrlKey fresh;
    randombytes_buf(fresh.Bytes, sizeof fresh.Bytes);
    QByteArray tmp = path + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    for (size_t done = 0; written && done < sizeof fresh.Bytes;) {
        const ssize_t n = ::write(fd, fresh.Bytes + done, sizeof fresh.Bytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        if (written)
            done += size_t(n);
    }
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    bool placed = false;
    if (written) {
        if (::link(tmp.constData(), path.constData()) == 0) {
            placed = true;
        } else if (errno == EEXIST) {
            if (mrlReadKey(Key)) {
                ::unlink(tmp.constData());
                return true;
            }
            placed = ::rename(tmp.constData(), path.constData()) == 0;
        }
    }
    ::unlink(tmp.constData());
    if (!placed)
        return false;
    std::copy_n(fresh.Bytes, sizeof fresh.Bytes, Key.Bytes);
    Key.Valid = true;
    return true;
}

QByteArray mrlSeal(const QString& Digest, const MrlKey& Key)
{
    const QByteArray plain = Digest.toUtf8();
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                          size_t(plain.size()), out, Key.Bytes);
    return sealed;
}

// False when the sealed text does not open with the key (another key,
// altered or cut).
bool mrlOpen(const QByteArray& Sealed, const MrlKey& Key, QString& Digest)
{
    if (Sealed.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return false;
    const auto* in = reinterpret_cast<const unsigned char*>(Sealed.constData());
    const size_t boxed = size_t(Sealed.size()) - crypto_secretbox_NONCEBYTES;
    QByteArray plain(int(boxed - crypto_secretbox_MACBYTES), Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + crypto_secretbox_NONCEBYTES, boxed,
                                   in, Key.Bytes)
        != 0)
        return false;
    Digest = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return true;
}

// The stored user; false (and the three texts empty) when nothing whole is
// stored: a user is handed over with its digest or not at all.
bool mrlReadStore(QString& User, QString& Digest, QString& ProgID)
{
    User.clear();
    Digest.clear();
    ProgID.clear();
    QByteArray bytes;
    if (!mrlSodiumReady() || !mrlReadSmallFile(MrlUserStoreFileName(), kMaxStoreBytes, bytes))
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    const QJsonValue user = o.value(QLatin1String("user"));
    const QJsonValue prog = o.value(QLatin1String("program"));
    const QJsonValue sealed = o.value(QLatin1String("digest"));
    if (!user.isString() || !prog.isString() || !sealed.isString())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(sealed.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    MrlKey key;
    if (!decoded || !mrlReadKey(key) || !mrlOpen(*decoded, key, Digest))
        return false;
    User = user.toString();
    ProgID = prog.toString();
    return true;
}

void mrlWriteStore(const QString& User, const QString& Digest, const QString& ProgID)
{
    MrlKey key;
    if (!mrlSodiumReady() || !(mrlReadKey(key) || mrlMakeKey(key)))
        return;
    QJsonObject o;
    o.insert(QLatin1String("user"), User);
    o.insert(QLatin1String("program"), ProgID);
    o.insert(QLatin1String("digest"), QString::fromLatin1(mrlSeal(Digest, key).toBase64()));
    TAtomicFile f(MrlUserStoreFileName());
    f.SetMode(S_IRUSR | S_IWUSR);
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
        f.Commit();
    // A store that could not be written keeps what it held.
}

QString mrlText(const char16_t* Text)
{
    return Text ? QString::fromUtf16(Text) : QString();
}

void mrlFill(char16_t* Buffer, const QString& Text)
{
    if (!Buffer)
        return;
    const int n = std::min<int>(int(Text.size()), MrlUserInfoBufferChars - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(Text.utf16()), n, Buffer);
    Buffer[n] = u'\0';
}

void mrlExportNothing() {}

void mrlExportClearUserInfo()
{
    QFile::remove(MrlUserStoreFileName());
}

void mrlExportGetUserInfo(char16_t* User, char16_t* Password, char16_t* ProgID)
{
    QString user, digest, prog;
    mrlReadStore(user, digest, prog);
    mrlFill(User, user);
    mrlFill(Password, digest);
    mrlFill(ProgID, prog);
    digest.fill(QChar(0));
}

void mrlExportInsertUserInfo(const char16_t* User, const char16_t* Password, const char16_t* ProgID)
{
    QString digest = mrlText(Password);
    mrlWriteStore(mrlText(User), digest, mrlText(ProgID));
    digest.fill(QChar(0));
}

} // namespace

std::vector<TLibraryExport> MrlInfoExports()
{
    return {
        {"OPENMRL_TMPUSER", reinterpret_cast<FARPROC>(&mrlExportNothing)},
        {"CLOSEMRL_TMPUSER", reinterpret_cast<FARPROC>(&mrlExportNothing)},
        {"CLEARAAMRLUSERINFO", reinterpret_cast<FARPROC>(&mrlExportClearUserInfo)},
        {"GETAAMRLUSERINFO", reinterpret_cast<FARPROC>(&mrlExportGetUserInfo)},
        {"INSERTAAMRLUSERINFO", reinterpret_cast<FARPROC>(&mrlExportInsertUserInfo)},
    };
}

QString MrlUserStoreFileName()
{
    return UserConfigFolder() + QStringLiteral("/launcher-user.json");
}

QString MrlUserStoreKeyFileName()
{
    return UserConfigFolder() + QStringLiteral("/launcher-user.key");
}
