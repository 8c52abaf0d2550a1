#pragma once
// TssStrCrypt: turns a text into a printable scrambled form ("!" .. "`")
// and back, with a check character that detects a changed value. For values
// kept in settings files that should not be readable at a glance; a
// reversible scrambler of the program's own, not encryption.
//
// The one-byte key is a setting of the installation: HKEY_LOCAL_MACHINE
// "Software\QB\Security" value "StrCryptKey" (an integer 0..255). Without
// that value, or with one that is not such an integer, the built-in key is
// used, which is the key every value was scrambled with before the setting
// existed. Values written with one key read back only with the same key.
#include "platform/vcl/Classes.h"

#include <QByteArray>
#include <QString>

class TssStrCrypt : public TObject {
public:
    // Registry place of the key.
    static const QString KeyPath;   // "Software\QB\Security"
    static const QString KeyValue;  // "StrCryptKey"

    TssStrCrypt();
    ~TssStrCrypt() override;

    // The text converted to code page 932, scrambled.
    QString Encode(const QString& Src);
    // The UTF-16 code units of the text scrambled as bytes (2 per character,
    // low byte first).
    QString EncodeNoConvert(const QString& Src);
    // The scrambled form back to the text. A value whose check character does
    // not match (or that holds a character no scrambled value has) raises
    // Exception "復号できません。データが書き換えられている可能性があります。".
    QString Decode(const QString& Src);
    QString DecodeNoConvert(const QString& Src);

private:
    unsigned char fKey;
    QString fStr; // work text: the last result, cleared on a failed decode

    QString EncodeBytes(const QByteArray& Data) const;
    QByteArray DecodeBytes(const QString& Src);
};
