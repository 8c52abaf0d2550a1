#include "util/ssStrCrypt.h"

#include "platform/win/Registry.h"

#include <gtest/gtest.h>

namespace {

// Sets the key setting for one test and removes it again afterwards, so
// other tests see the built-in key.
class StrCryptKeySetting {
public:
    explicit StrCryptKeySetting(int Value) { Open().WriteInteger(TssStrCrypt::KeyValue, Value); }
    explicit StrCryptKeySetting(const QString& Value) { Open().WriteString(TssStrCrypt::KeyValue, Value); }
    ~StrCryptKeySetting() { Open().DeleteValue(TssStrCrypt::KeyValue); }

private:
    TRegistry FReg;
    TRegistry& Open()
    {
        FReg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (!FReg.OpenKey(TssStrCrypt::KeyPath, true))
            throw Exception(QStringLiteral("cannot open the key"));
        return FReg;
    }
};

// A scrambled form built from raw 6-bit values, with a fitting check
// character, for values the encoder never produces.
QString cryptWrap(const QByteArray& Values)
{
    QByteArray s;
    unsigned sum = 0;
    for (char v : Values) {
        s.append(char(v + 33));
        sum += unsigned(v + 33);
    }
    s.append(char((sum & 0x3F) + 33));
    for (qsizetype f = 2, b = s.size(); f < b; f += 2, b -= 2)
        std::swap(s[f - 1], s[b - 1]);
    return QString::fromLatin1(s);
}

bool cryptPrintable(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < u'!' || c.unicode() > u'`')
            return false;
    return true;
}

} // namespace

TEST(ssStrCryptTest, RoundTripOfEveryGroupRemainder)
{
    TssStrCrypt crypt;
    const QString all = QStringLiteral("abcdefghij");
    for (int n = 0; n <= 10; ++n) {
        const QString text = all.left(n);
        const QString enc = crypt.Encode(text);
        EXPECT_EQ(enc.size(), n == 0 ? 2 : (4 * n + 2) / 3 + 1) << n;
        EXPECT_TRUE(cryptPrintable(enc)) << enc.toStdString();
        EXPECT_EQ(crypt.Decode(enc), text) << n;
        // The UTF-16 form: two bytes per character.
        const QString encW = crypt.EncodeNoConvert(text);
        EXPECT_EQ(encW.size(), n == 0 ? 2 : (8 * n + 2) / 3 + 1) << n;
        EXPECT_TRUE(cryptPrintable(encW));
        EXPECT_EQ(crypt.DecodeNoConvert(encW), text) << n;
    }
    EXPECT_EQ(crypt.Encode(QString()), u"!B");
}

TEST(ssStrCryptTest, JapaneseAndEveryByteValue)
{
    TssStrCrypt crypt;
    const QString jp = QString::fromUtf16(u"株式会社ﾃｽﾄ①髙﨑～");
    EXPECT_EQ(crypt.Decode(crypt.Encode(jp)), jp);
    const QString wide = QString::fromUtf16(u"株😀\u0000\uFFFF");
    EXPECT_EQ(crypt.DecodeNoConvert(crypt.EncodeNoConvert(wide)), wide);
    // Every byte value passes the scrambler unchanged (XOR and the 6-bit
    // split are exact for all 256).
    QString bytesAsChars;
    for (int i = 0; i < 256; ++i)
        bytesAsChars.append(QChar(char16_t(i << 8 | (255 - i))));
    EXPECT_EQ(crypt.DecodeNoConvert(crypt.EncodeNoConvert(bytesAsChars)), bytesAsChars);
}

TEST(ssStrCryptTest, ValuesScrambledWithTheBuiltInKeyStillDecode)
{
    // Values as an installation stores them; they must keep decoding with
    // the built-in key when the registry has no key setting.
    TssStrCrypt crypt;
    EXPECT_EQ(crypt.Decode(QStringLiteral("/;FY''Y)!1'@C")), u"QB-secret");
    EXPECT_EQ(crypt.Decode(QStringLiteral("Y-`KRI+<Z%O?VF]@")), QString::fromUtf16(u"株式会社ﾃｽﾄ"));
    EXPECT_EQ(crypt.Encode(QStringLiteral("QB-secret")), u"/;FY''Y)!1'@C");
    EXPECT_EQ(crypt.Decode(QStringLiteral("!B")), u"");
}

TEST(ssStrCryptTest, AnyChangedCharacterIsDetected)
{
    TssStrCrypt crypt;
    const QString enc = crypt.Encode(QStringLiteral("Secret7"));
    for (int pos = 0; pos < enc.size(); ++pos) {
        for (char16_t c = u'!'; c <= u'`'; ++c) {
            if (enc.at(pos) == QChar(c))
                continue;
            QString bad = enc;
            bad[pos] = QChar(c);
            EXPECT_THROW(crypt.Decode(bad), Exception) << pos << " " << char(c);
        }
    }
    // Characters a scrambled value never holds; "a" is 64 above "!" and
    // would leave the 6-bit check unchanged.
    for (char16_t c : {u'a', u' ', u'~', u'\u3042', u'\0'}) {
        QString bad = enc;
        bad[1] = QChar(c);
        EXPECT_THROW(crypt.Decode(bad), Exception) << unsigned(c);
    }
}

TEST(ssStrCryptTest, DecodeErrorTextAndMalformedValues)
{
    TssStrCrypt crypt;
    try {
        crypt.Decode(QStringLiteral("!C"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf16(u"復号できません。データが書き換えられている可能性があります。"));
    }
    EXPECT_THROW(crypt.Decode(QString()), Exception);
    EXPECT_THROW(crypt.Decode(QStringLiteral("!")), Exception);
    // A last group of a single value, which no encoding produces, even with
    // a check character that fits.
    EXPECT_EQ(crypt.Decode(cryptWrap(QByteArray(4, '\x01'))).size(), 3);
    EXPECT_THROW(crypt.Decode(cryptWrap(QByteArray(5, '\x01'))), Exception);
}

TEST(ssStrCryptTest, KeyComesFromTheRegistry)
{
    QString withDefault;
    {
        TssStrCrypt crypt;
        withDefault = crypt.Encode(QStringLiteral("password"));
    }
    QString withOther;
    {
        StrCryptKeySetting setting(0x12);
        TssStrCrypt crypt;
        withOther = crypt.Encode(QStringLiteral("password"));
        EXPECT_NE(withOther, withDefault);
        EXPECT_EQ(TssStrCrypt().Decode(withOther), u"password");
    }
    // Without the setting the built-in key is back: the other key's value
    // does not read as the text.
    EXPECT_NE(TssStrCrypt().Decode(withOther), u"password");
    EXPECT_EQ(TssStrCrypt().Decode(withDefault), u"password");
}

TEST(ssStrCryptTest, UnusableKeySettingFallsBackToTheBuiltInKey)
{
    const QString expected = TssStrCrypt().Encode(QStringLiteral("pw"));
    {
        StrCryptKeySetting setting(300);
        EXPECT_EQ(TssStrCrypt().Encode(QStringLiteral("pw")), expected);
    }
    {
        StrCryptKeySetting setting(-5);
        EXPECT_EQ(TssStrCrypt().Encode(QStringLiteral("pw")), expected);
    }
    {
        StrCryptKeySetting setting(QStringLiteral("18"));
        EXPECT_EQ(TssStrCrypt().Encode(QStringLiteral("pw")), expected);
    }
}
