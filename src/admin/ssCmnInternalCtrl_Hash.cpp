// Password hashes of the internal-control model: the legacy digest the
// launcher hand-over still carries, the Argon2id hash that is stored, and
// the checks of the older stored forms. All cryptography is the libraries'.
#include "admin/ssCmnInternalCtrl.h"

#include "platform/vcl/SysUtils.h"
#include "util/ssStrUtils.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>

#include <sodium.h>

#include <atomic>
#include <new>

namespace {

std::atomic<TCICManager::TPWHashLimits> cicHashLimits{TCICManager::TPWHashLimits::Standard};

const char cicArgon2Prefix[] = "$argon2id$";
// Stored Argon2id limits above these are refused as damaged, so that a
// damaged row can neither make a login take minutes nor claim gigabytes.
constexpr unsigned long long cicArgon2MaxOps = 32;
constexpr unsigned long long cicArgon2MaxMemKiB = 1024ull * 1024; // 1 GiB
// This system wrote "pbkdf2$" hashes with 100000 iterations; a count far
// beyond that is a damaged row.
constexpr int cicPbkdf2MaxIterations = 1000000;
constexpr int cicPbkdf2KeyBytes = 32;

bool cicSodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

unsigned long long cicOpsLimit()
{
    return cicHashLimits.load() == TCICManager::TPWHashLimits::SmallestForTests ? crypto_pwhash_OPSLIMIT_MIN
                                                                               : TCICManager::PWHashOpsLimit;
}

std::size_t cicMemLimit()
{
    return cicHashLimits.load() == TCICManager::TPWHashLimits::SmallestForTests ? crypto_pwhash_MEMLIMIT_MIN
                                                                               : TCICManager::PWHashMemLimit;
}

bool cicHashIsLowerHex(const QString& S)
{
    for (QChar c : S) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

// Comparison whose time does not depend on where the first difference lies.
bool cicHashSame(const QByteArray& A, const QByteArray& B)
{
    return A.size() == B.size() && sodium_memcmp(A.constData(), B.constData(), size_t(A.size())) == 0;
}

// ---- the earlier "pbkdf2$<iterations>$<salt-hex>$<key-hex>" form ----

struct cicPbkdf2Parts {
    int Iterations = 0;
    QByteArray Salt;
    QByteArray Key;
};

bool cicPbkdf2Parse(const QString& Stored, cicPbkdf2Parts& Parts)
{
    const QStringList f = Stored.split(QLatin1Char('$'));
    if (f.size() != 4 || f.at(0) != QLatin1String("pbkdf2"))
        return false;
    bool ok = false;
    const int it = f.at(1).toInt(&ok);
    if (!ok || it < 1 || it > cicPbkdf2MaxIterations)
        return false;
    if (f.at(2).isEmpty() || f.at(3).size() != cicPbkdf2KeyBytes * 2 || f.at(2).size() % 2 != 0)
        return false;
    if (!cicHashIsLowerHex(f.at(2)) || !cicHashIsLowerHex(f.at(3)))
        return false;
    Parts.Iterations = it;
    Parts.Salt = QByteArray::fromHex(f.at(2).toLatin1());
    Parts.Key = QByteArray::fromHex(f.at(3).toLatin1());
    return true;
}

bool cicPbkdf2Match(const cicPbkdf2Parts& Parts, const QString& Digest)
{
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, Digest.toUtf8(), Parts.Salt,
                                                              Parts.Iterations, quint64(Parts.Key.size()));
    return cicHashSame(Parts.Key, key);
}

// ---- Argon2id ----

// The stored text as the library reads it, when it is an Argon2id hash
// whose limits are within reason: "$argon2id$v=19$m=<KiB>,t=<ops>,p=1$...".
bool cicArgon2Parse(const QString& Stored, QByteArray& Text)
{
    if (!Stored.startsWith(QLatin1String(cicArgon2Prefix)) || Stored.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    for (QChar c : Stored)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F)
            return false;
    const QStringList f = Stored.split(QLatin1Char('$'));
    if (f.size() != 6)
        return false;
    const QStringList limits = f.at(3).split(QLatin1Char(','));
    if (limits.size() != 3 || !limits.at(0).startsWith(QLatin1String("m=")) || !limits.at(1).startsWith(QLatin1String("t="))
        || limits.at(2) != QLatin1String("p=1"))
        return false;
    bool okM = false, okT = false;
    const qulonglong m = limits.at(0).mid(2).toULongLong(&okM);
    const qulonglong t = limits.at(1).mid(2).toULongLong(&okT);
    if (!okM || !okT || m > cicArgon2MaxMemKiB || t > cicArgon2MaxOps)
        return false;
    Text = Stored.toLatin1();
    return true;
}

} // namespace

QString TCICManager::GetHash(const QString& Source)
{
    // The Windows ANSI code page of the system: characters it lacks become "?".
    return QString::fromLatin1(QCryptographicHash::hash(StringToAnsi(Source), QCryptographicHash::Md5).toHex());
}

void TCICManager::SetPWHashLimits(TPWHashLimits Limits)
{
    cicHashLimits.store(Limits);
}

TCICManager::TPWHashLimits TCICManager::PWHashLimits()
{
    return cicHashLimits.load();
}

QString TCICManager::MakePWHashFromDigest(const QString& Digest)
{
    if (!cicSodiumReady())
        throw Exception(QStringLiteral("The password hash library could not be started."));
    const QByteArray in = Digest.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, in.constData(), static_cast<unsigned long long>(in.size()), cicOpsLimit(), cicMemLimit()) != 0)
        throw std::bad_alloc(); // the only way it fails: the memory of its limits was not to be had
    return QString::fromLatin1(out);
}

QString TCICManager::MakePWHash(const QString& PassWord)
{
    return MakePWHashFromDigest(GetHash(PassWord));
}

bool TCICManager::IsLegacyHash(const QString& StoredHash)
{
    return StoredHash.size() == 32 && cicHashIsLowerHex(StoredHash);
}

bool TCICManager::IsDigestMatch(const QString& StoredHash, const QString& Digest)
{
    if (StoredHash.isEmpty() || Digest.isEmpty() || !cicSodiumReady())
        return false;
    if (IsLegacyHash(StoredHash))
        return cicHashSame(StoredHash.toLatin1(), Digest.toUtf8());
    QByteArray text;
    if (cicArgon2Parse(StoredHash, text)) {
        const QByteArray in = Digest.toUtf8();
        return crypto_pwhash_str_verify(text.constData(), in.constData(), static_cast<unsigned long long>(in.size())) == 0;
    }
    cicPbkdf2Parts parts;
    return cicPbkdf2Parse(StoredHash, parts) && cicPbkdf2Match(parts, Digest);
}

bool TCICManager::IsPWMatch(const QString& StoredHash, const QString& PassWord)
{
    return IsDigestMatch(StoredHash, GetHash(PassWord));
}

bool TCICManager::IsPWHashUpgradeNeeded(const QString& StoredHash)
{
    if (IsLegacyHash(StoredHash))
        return true;
    cicPbkdf2Parts parts;
    if (cicPbkdf2Parse(StoredHash, parts))
        return true;
    QByteArray text;
    if (!cicArgon2Parse(StoredHash, text) || !cicSodiumReady())
        return false; // nothing matches it; nothing to upgrade
    return crypto_pwhash_str_needs_rehash(text.constData(), cicOpsLimit(), cicMemLimit()) == 1;
}
