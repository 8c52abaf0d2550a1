// Password hashes of the internal-control model: the legacy digest the
// launcher hand-over still carries, and the salted PBKDF2 form that is stored.
#include "admin/ssCmnInternalCtrl.h"

#include "util/ssStrUtils.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

#include <atomic>

namespace {

std::atomic<int> cicHashIterations{TCICManager::DefaultPWHashIterations};

constexpr int cicHashSaltBytes = 16;
constexpr int cicHashKeyBytes = 32;
// Stored iteration counts outside this range are refused as malformed, so
// that a damaged row cannot make a login spin for minutes.
constexpr int cicHashMaxIterations = 10000000;

struct cicHashParts {
    int Iterations = 0;
    QByteArray Salt;
    QByteArray Key;
};

bool cicHashIsLowerHex(const QString& S)
{
    for (QChar c : S) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

// "pbkdf2$<iterations>$<salt-hex>$<hash-hex>"
bool cicHashParse(const QString& Stored, cicHashParts& Parts)
{
    const QStringList f = Stored.split(QLatin1Char('$'));
    if (f.size() != 4 || f.at(0) != QLatin1String("pbkdf2"))
        return false;
    bool ok = false;
    const int it = f.at(1).toInt(&ok);
    if (!ok || it < 1 || it > cicHashMaxIterations)
        return false;
    if (f.at(2).isEmpty() || f.at(3).size() != cicHashKeyBytes * 2 || f.at(2).size() % 2 != 0)
        return false;
    if (!cicHashIsLowerHex(f.at(2)) || !cicHashIsLowerHex(f.at(3)))
        return false;
    Parts.Iterations = it;
    Parts.Salt = QByteArray::fromHex(f.at(2).toLatin1());
    Parts.Key = QByteArray::fromHex(f.at(3).toLatin1());
    return true;
}

// Comparison whose time does not depend on where the first difference lies.
bool cicHashSame(const QByteArray& A, const QByteArray& B)
{
    if (A.size() != B.size())
        return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < A.size(); ++i)
        d |= static_cast<unsigned char>(A.at(i) ^ B.at(i));
    return d == 0;
}

QString cicHashCompose(int Iterations, const QByteArray& Salt, const QByteArray& Key)
{
    return QStringLiteral("pbkdf2$%1$%2$%3")
        .arg(Iterations)
        .arg(QString::fromLatin1(Salt.toHex()), QString::fromLatin1(Key.toHex()));
}

} // namespace

QString TCICManager::GetHash(const QString& Source)
{
    // The Windows ANSI code page of the system: characters it lacks become "?".
    return QString::fromLatin1(QCryptographicHash::hash(StringToAnsi(Source), QCryptographicHash::Md5).toHex());
}

// PBKDF2-HMAC-SHA256 with its own SHA-256: the HMAC keys' inner and outer
// states are computed once, so that each iteration costs two compressions
// and no allocation - the iteration count is what makes a stolen hash
// expensive to attack, and a login or a history check must stay quick.
#pragma GCC push_options
#pragma GCC optimize("O2")

namespace {

struct cicSha256State {
    quint32 H[8];
};

constexpr quint32 cicSha256K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr quint32 cicSha256Init[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

inline quint32 cicSha256Rotr(quint32 x, int n)
{
    return (x >> n) | (x << (32 - n));
}

// One compression of a 64-byte block given as sixteen big-endian words.
void cicSha256Compress(cicSha256State& S, const quint32* Block)
{
    quint32 w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = Block[i];
    for (int i = 16; i < 64; ++i) {
        const quint32 s0 = cicSha256Rotr(w[i - 15], 7) ^ cicSha256Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const quint32 s1 = cicSha256Rotr(w[i - 2], 17) ^ cicSha256Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    quint32 a = S.H[0], b = S.H[1], c = S.H[2], d = S.H[3], e = S.H[4], f = S.H[5], g = S.H[6], h = S.H[7];
    for (int i = 0; i < 64; ++i) {
        const quint32 t1 = h + (cicSha256Rotr(e, 6) ^ cicSha256Rotr(e, 11) ^ cicSha256Rotr(e, 25)) + ((e & f) ^ (~e & g))
                         + cicSha256K[i] + w[i];
        const quint32 t2 = (cicSha256Rotr(a, 2) ^ cicSha256Rotr(a, 13) ^ cicSha256Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    S.H[0] += a; S.H[1] += b; S.H[2] += c; S.H[3] += d;
    S.H[4] += e; S.H[5] += f; S.H[6] += g; S.H[7] += h;
}

void cicSha256BlockFromBytes(const unsigned char* P, quint32* Block)
{
    for (int i = 0; i < 16; ++i)
        Block[i] = (quint32(P[4 * i]) << 24) | (quint32(P[4 * i + 1]) << 16) | (quint32(P[4 * i + 2]) << 8) | quint32(P[4 * i + 3]);
}

// The state after one 64-byte block of the key XOR Pad.
cicSha256State cicSha256PadState(const QByteArray& Key, unsigned char Pad)
{
    unsigned char block[64];
    for (int i = 0; i < 64; ++i)
        block[i] = static_cast<unsigned char>((i < Key.size() ? static_cast<unsigned char>(Key.at(i)) : 0) ^ Pad);
    cicSha256State s;
    for (int i = 0; i < 8; ++i)
        s.H[i] = cicSha256Init[i];
    quint32 w[16];
    cicSha256BlockFromBytes(block, w);
    cicSha256Compress(s, w);
    return s;
}

// The digest of a 32-byte message that follows one block already hashed
// into From: one more block with its padding (message length 96 bytes).
void cicSha256Finish32(const cicSha256State& From, const quint32* Msg, quint32* Out)
{
    quint32 block[16];
    for (int i = 0; i < 8; ++i)
        block[i] = Msg[i];
    block[8] = 0x80000000u;
    for (int i = 9; i < 15; ++i)
        block[i] = 0;
    block[15] = (64 + 32) * 8;
    cicSha256State s = From;
    cicSha256Compress(s, block);
    for (int i = 0; i < 8; ++i)
        Out[i] = s.H[i];
}

} // namespace

QByteArray TCICManager::Pbkdf2Sha256(const QByteArray& Password, const QByteArray& Salt, int Iterations, int KeyLen)
{
    QByteArray out;
    if (KeyLen <= 0 || Iterations <= 0)
        return out;
    // HMAC keys longer than a block are hashed first (RFC 2104).
    const QByteArray key = Password.size() > 64 ? QCryptographicHash::hash(Password, QCryptographicHash::Sha256) : Password;
    const cicSha256State inner = cicSha256PadState(key, 0x36);
    const cicSha256State outer = cicSha256PadState(key, 0x5c);
    QByteArray innerKey(64, '\0'), outerKey(64, '\0');
    for (int i = 0; i < 64; ++i) {
        const unsigned char k = i < key.size() ? static_cast<unsigned char>(key.at(i)) : 0;
        innerKey[i] = static_cast<char>(k ^ 0x36);
        outerKey[i] = static_cast<char>(k ^ 0x5c);
    }
    for (quint32 blockNo = 1; out.size() < KeyLen; ++blockNo) {
        // U1 = HMAC(key, salt || INT(blockNo)): a message of any length,
        // hashed the plain way.
        QByteArray index(4, '\0');
        index[0] = static_cast<char>((blockNo >> 24) & 0xFF);
        index[1] = static_cast<char>((blockNo >> 16) & 0xFF);
        index[2] = static_cast<char>((blockNo >> 8) & 0xFF);
        index[3] = static_cast<char>(blockNo & 0xFF);
        QCryptographicHash ih(QCryptographicHash::Sha256);
        ih.addData(innerKey);
        ih.addData(Salt);
        ih.addData(index);
        QCryptographicHash oh(QCryptographicHash::Sha256);
        oh.addData(outerKey);
        oh.addData(ih.result());
        const QByteArray u1 = oh.result();
        quint32 u[8], t[8], mid[8];
        const auto* ub = reinterpret_cast<const unsigned char*>(u1.constData());
        for (int i = 0; i < 8; ++i)
            u[i] = (quint32(ub[4 * i]) << 24) | (quint32(ub[4 * i + 1]) << 16) | (quint32(ub[4 * i + 2]) << 8) | quint32(ub[4 * i + 3]);
        for (int i = 0; i < 8; ++i)
            t[i] = u[i];
        // U2.. from the precomputed pad states: two compressions each.
        for (int it = 1; it < Iterations; ++it) {
            cicSha256Finish32(inner, u, mid);
            cicSha256Finish32(outer, mid, u);
            for (int i = 0; i < 8; ++i)
                t[i] ^= u[i];
        }
        for (int i = 0; i < 8; ++i) {
            out.append(static_cast<char>((t[i] >> 24) & 0xFF));
            out.append(static_cast<char>((t[i] >> 16) & 0xFF));
            out.append(static_cast<char>((t[i] >> 8) & 0xFF));
            out.append(static_cast<char>(t[i] & 0xFF));
        }
    }
    out.truncate(KeyLen);
    return out;
}

#pragma GCC pop_options

int TCICManager::PWHashIterations()
{
    return cicHashIterations.load();
}

void TCICManager::SetPWHashIterations(int Value)
{
    if (Value < 1)
        Value = 1;
    if (Value > cicHashMaxIterations)
        Value = cicHashMaxIterations;
    cicHashIterations.store(Value);
}

QString TCICManager::MakePWHashFromDigest(const QString& Digest)
{
    QByteArray salt(cicHashSaltBytes, '\0');
    QRandomGenerator* rng = QRandomGenerator::system();
    for (int i = 0; i < cicHashSaltBytes; ++i)
        salt[i] = static_cast<char>(rng->bounded(256));
    const int it = PWHashIterations();
    return cicHashCompose(it, salt, Pbkdf2Sha256(Digest.toUtf8(), salt, it, cicHashKeyBytes));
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
    if (StoredHash.isEmpty() || Digest.isEmpty())
        return false;
    if (IsLegacyHash(StoredHash))
        return cicHashSame(StoredHash.toLatin1(), Digest.toUtf8());
    cicHashParts parts;
    if (!cicHashParse(StoredHash, parts))
        return false;
    return cicHashSame(parts.Key, Pbkdf2Sha256(Digest.toUtf8(), parts.Salt, parts.Iterations, static_cast<int>(parts.Key.size())));
}

bool TCICManager::IsPWMatch(const QString& StoredHash, const QString& PassWord)
{
    return IsDigestMatch(StoredHash, GetHash(PassWord));
}

bool TCICManager::IsPWHashUpgradeNeeded(const QString& StoredHash)
{
    if (IsLegacyHash(StoredHash))
        return true;
    cicHashParts parts;
    if (!cicHashParse(StoredHash, parts))
        return false; // nothing matches it; nothing to upgrade
    return parts.Iterations < PWHashIterations();
}
