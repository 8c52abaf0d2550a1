#include "util/ssStrCrypt.h"

#include "platform/win/Registry.h"
#include "util/ssStrUtils.h"

#include <QDebug>

namespace {

// The built-in key: the one every existing value was scrambled with.
constexpr unsigned char ssCryptDefaultKey = 0x6B;

constexpr char ssCryptFirst = '!'; // 33: value 0
constexpr char ssCryptLast = '`';  // 96: value 63

const char16_t* const ssCryptDecodeError = u"復号できません。データが書き換えられている可能性があります。";

unsigned char ssCryptReadKey()
{
    try {
        TRegistry reg(KEY_READ);
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (!reg.OpenKeyReadOnly(TssStrCrypt::KeyPath) || !reg.ValueExists(TssStrCrypt::KeyValue))
            return ssCryptDefaultKey;
        if (reg.GetDataType(TssStrCrypt::KeyValue) == TRegDataType::rdInteger) {
            const int v = reg.ReadInteger(TssStrCrypt::KeyValue);
            if (v >= 0 && v <= 255)
                return static_cast<unsigned char>(v);
        }
        // The key itself is never written to the log.
        qWarning("TssStrCrypt: the registry value %s is not an integer 0..255; the built-in key is used",
                 qPrintable(TssStrCrypt::KeyValue));
    } catch (const Exception&) {
        // An unreadable registry store: the built-in key.
    }
    return ssCryptDefaultKey;
}

// The low 6 bits of the sum of the characters, as a character.
char ssCryptCheck(const QByteArray& s, qsizetype count)
{
    unsigned sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += static_cast<unsigned char>(s.at(i));
    return char(((sum & 0xFF) & 0x3F) + 33);
}

// Exchanges positions 2 and L, 4 and L-2, ... (1-based); its own inverse.
void ssCryptExchange(QByteArray& s)
{
    for (qsizetype front = 2, back = s.size(); front < back; front += 2, back -= 2)
        std::swap(s[front - 1], s[back - 1]);
}

} // namespace

const QString TssStrCrypt::KeyPath = QStringLiteral("Software\\QB\\Security");
const QString TssStrCrypt::KeyValue = QStringLiteral("StrCryptKey");

TssStrCrypt::TssStrCrypt() : fKey(ssCryptReadKey()) {}

TssStrCrypt::~TssStrCrypt() = default;

QString TssStrCrypt::EncodeBytes(const QByteArray& Data) const
{
    QByteArray x = Data;
    for (char& b : x)
        b = char(static_cast<unsigned char>(b) ^ fKey);
    QByteArray out;
    out.reserve((x.size() * 4 + 2) / 3 + 1);
    if (x.isEmpty()) {
        out.append(char(0 + 33));
    } else {
        // 3 bytes give 4 values of 6 bits, most significant first; a last
        // group of 1 or 2 bytes gives 2 or 3 values, padded with zero bits.
        for (qsizetype i = 0; i < x.size(); i += 3) {
            const qsizetype n = qMin<qsizetype>(3, x.size() - i);
            unsigned group = 0;
            for (qsizetype k = 0; k < 3; ++k)
                group = (group << 8) | (k < n ? static_cast<unsigned char>(x.at(i + k)) : 0u);
            for (qsizetype k = 0; k <= n; ++k)
                out.append(char(((group >> (18 - 6 * k)) & 0x3F) + 33));
        }
    }
    out.append(ssCryptCheck(out, out.size()));
    ssCryptExchange(out);
    return QString::fromLatin1(out);
}

QByteArray TssStrCrypt::DecodeBytes(const QString& Src)
{
    const auto fail = [this]() {
        fStr.clear();
        throw Exception(QString::fromUtf16(ssCryptDecodeError));
    };
    QByteArray s;
    s.reserve(Src.size());
    for (QChar c : Src) {
        // A scrambled value holds only "!" .. "`": anything else was written
        // by someone else (and could otherwise slip past the 6-bit check).
        if (c.unicode() < char16_t(ssCryptFirst) || c.unicode() > char16_t(ssCryptLast))
            fail();
        s.append(char(c.unicode()));
    }
    // The shortest scrambled value (of an empty text) has two characters.
    if (s.size() < 2)
        fail();
    ssCryptExchange(s);
    const qsizetype count = s.size() - 1;
    if (s.at(count) != ssCryptCheck(s, count))
        fail();
    // A single value is only the whole of an empty text; as a last group it
    // cannot come from the encoder.
    if (count % 4 == 1 && count > 1)
        fail();
    QByteArray out;
    out.reserve(count * 3 / 4);
    for (qsizetype i = 0; i + 1 < count; i += 4) {
        const qsizetype n = qMin<qsizetype>(4, count - i);
        unsigned group = 0;
        for (qsizetype k = 0; k < 4; ++k)
            group = (group << 6) | (k < n ? unsigned(static_cast<unsigned char>(s.at(i + k)) - 33) : 0u);
        for (qsizetype k = 0; k < n - 1; ++k)
            out.append(char(((group >> (16 - 8 * k)) & 0xFF) ^ fKey));
    }
    return out;
}

QString TssStrCrypt::Encode(const QString& Src)
{
    fStr = EncodeBytes(StringToAnsi(Src));
    return fStr;
}

QString TssStrCrypt::EncodeNoConvert(const QString& Src)
{
    QByteArray b;
    b.reserve(Src.size() * 2);
    for (QChar c : Src) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    fStr = EncodeBytes(b);
    return fStr;
}

QString TssStrCrypt::Decode(const QString& Src)
{
    fStr = AnsiToString(DecodeBytes(Src));
    return fStr;
}

QString TssStrCrypt::DecodeNoConvert(const QString& Src)
{
    const QByteArray b = DecodeBytes(Src);
    QString s;
    s.reserve(b.size() / 2);
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        s.append(QChar(char16_t(static_cast<unsigned char>(b.at(i)) | (static_cast<unsigned char>(b.at(i + 1)) << 8))));
    fStr = s;
    return fStr;
}
