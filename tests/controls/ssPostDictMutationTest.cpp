// Damaged postal-code dictionaries (see support/ReaderMutation.h): loaded and
// searched or refused with the dictionary's own error, never a crash, a hang
// or memory without bound.
#include "controls/ssPostDict.h"
#include "support/ReaderMutation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Builds one good dictionary and feeds altered copies of its bytes through load, code lookup, list
// lookup and address search, so that each reading path meets damaged tables.
QString ssZip7TestWriteDictionary(const QString& Folder);

TEST(ssPostDictMutation, DamagedDictionaries)
{
    QTemporaryDir dir;
    const QString file = ssZip7TestWriteDictionary(dir.path());
    ASSERT_FALSE(file.isEmpty());
    QFile seed(file);
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const std::vector<QByteArray> seeds = {seed.readAll()};
    // The callback truncates and rewrites this same path, so the seed handle is closed first.
    seed.close();
    RunReaderMutations("postal dictionary", seeds, 1500, 26301, [&](const QByteArray& bytes) {
        {
            // The inner block closes f, which flushes its buffer, before CreateFromFile opens the
            // path; without it the loader could see a partly written file.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        std::unique_ptr<TssZip7> dict(TssZip7::CreateFromFile(file));
        // Full codes with and without a ward, a short one and an unknown one.
        for (const char* code : {"1000001", "1000005", "2310002", "1050001", "100", "9999999"}) {
            dict->GetAddress(QString::fromLatin1(code));
            std::unique_ptr<TssZipAddrList> list(dict->GetAddressList(QString::fromLatin1(code)));
        }
        dict->GetZipCode(QStringLiteral("東京都千代田区丸の内"));
        dict->GetZipCode(QStringLiteral("神奈川県横浜市中区元町"));
    });
}
