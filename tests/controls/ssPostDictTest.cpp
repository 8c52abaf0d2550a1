// The postal-code dictionary on a small ZIZODE7.DAT of our own, written in
// the file's layout into a temporary folder.
#include "controls/ssPostDict.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds a miniature ZIZODE7.DAT byte by byte and checks TssZip7 against it: code to address,
// address to code, and loading of damaged files. ZipTestBuild turns nested records of
// municipality, optional ward and town into four tables behind a 28-byte header, and
// ssZip7TestWriteDictionary stores the result in a folder. The fixture loads that file afresh for
// each test. A lookup leaves its level names in the dictionary object, so the name getters have to
// be checked right after the lookup they belong to. The load tests patch header bytes by position
// and so depend on the layout written here.
struct ZipTestTown {
    int zip;
    std::vector<std::pair<int, QString>> entries; // dispKbn, name
};
// A ward; in the test data a and b are the lowest and highest code of its range, and its towns lie
// between them.
struct ZipTestCity2 {
    int a, b;
    QString name;
    std::vector<ZipTestTown> towns;
};
struct ZipTestCity1 {
    // ken is a zero-based position in the prefecture list passed to ZipTestBuild, so 1 means 神奈川県
    // here.
    int a, b, ken;
    QString name;
    std::vector<ZipTestCity2> city2s; // empty: no second level
    std::vector<ZipTestTown> towns;   // the towns when there is no second level
};

// Appends the low bytes of v, lowest first: 1000001 is 0x0F4241 and goes out in three bytes as 41
// 42 0F. Higher bytes are dropped silently, so the caller picks a width that holds the value.
void ZipTestLe(QByteArray& b, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

void ZipTestName(QByteArray& b, const QString& name)
{
    // The length prefix counts encoded bytes, not characters, and is a single byte, so a name may
    // take at most 255 bytes.
    const QByteArray s = StringToAnsi(name);
    b.append(char(s.size()));
    b.append(s);
}

void ZipTestTownRec(QByteArray& towns, const ZipTestTown& t, int city2Offset)
{
    ZipTestLe(towns, std::uint32_t(t.zip), 3);
    // The ward is named by its byte offset within the ward table; 0xFFFF stands for no ward.
    ZipTestLe(towns, std::uint32_t(city2Offset), 2);
    // A town without entries ends after this count byte and is 6 bytes long.
    towns.append(char(t.entries.size()));
    for (const auto& e : t.entries) {
        towns.append(char(e.first));
        ZipTestName(towns, e.second);
    }
}

QByteArray ZipTestBuild(const QStringList& kens, const std::vector<ZipTestCity1>& cities)
{
    // Each table ends in four FF bytes. No town record can begin like that, since the highest
    // code, 9999999, is 0x98967F.
    const QByteArray end(4, char(0xFF));
    QByteArray ken, city1, city2, town;
    for (const auto& k : kens)
        ZipTestName(ken, k);
    for (const auto& c : cities) {
        // Offsets are taken before the record is appended, so they point at its first byte,
        // counted from the start of its own table and not of the file.
        const int townA = int(town.size());
        int lastTown = townA;
        // Both stay 0xFFFF for a municipality without wards; otherwise they become the offsets of
        // its first and last ward.
        int c2A = 0xFFFF, c2B = 0xFFFF;
        if (c.city2s.empty()) {
            for (const auto& t : c.towns) {
                lastTown = int(town.size());
                ZipTestTownRec(town, t, 0xFFFF);
            }
        } else {
            for (const auto& c2 : c.city2s) {
                const int off = int(city2.size());
                if (c2A == 0xFFFF)
                    c2A = off;
                c2B = off;
                const int tA = int(town.size());
                // The end of a town range is the start of its last record, not the byte behind it.
                // lastTown follows along, so the municipality's range spans the towns of all its
                // wards.
                int tB = tA;
                for (const auto& t : c2.towns) {
                    tB = lastTown = int(town.size());
                    ZipTestTownRec(town, t, off);
                }
                ZipTestLe(city2, std::uint32_t(c2.a), 3);
                ZipTestLe(city2, std::uint32_t(c2.b), 3);
                ZipTestLe(city2, 0, 2);
                ZipTestLe(city2, std::uint32_t(tA), 4);
                ZipTestLe(city2, std::uint32_t(tB), 4);
                ZipTestName(city2, c2.name);
            }
        }
        ZipTestLe(city1, std::uint32_t(c.a), 3);
        ZipTestLe(city1, std::uint32_t(c.b), 3);
        ZipTestLe(city1, std::uint32_t(c.ken), 2);
        ZipTestLe(city1, std::uint32_t(c2A), 2);
        ZipTestLe(city1, std::uint32_t(c2B), 2);
        ZipTestLe(city1, std::uint32_t(townA), 4);
        ZipTestLe(city1, std::uint32_t(lastTown), 4);
        ZipTestName(city1, c.name);
    }
    QByteArray body;
    // The tables start behind seven header fields of 4 bytes each. Every later offset is 28 plus
    // the body length so far, so it must be read before the next table is appended.
    const int kenOff = 28;
    body += ken + end;
    const int c1Off = 28 + int(body.size());
    body += city1 + end;
    const int c2Off = 28 + int(body.size());
    body += city2 + end;
    const int tOff = 28 + int(body.size());
    body += town + end;
    QByteArray file;
    ZipTestLe(file, 0x37504957, 4);
    ZipTestLe(file, std::uint32_t(kenOff), 4);
    ZipTestLe(file, std::uint32_t(c1Off), 4);
    ZipTestLe(file, std::uint32_t(c2Off), 4);
    ZipTestLe(file, std::uint32_t(tOff), 4);
    // The total size including the header, held in bytes 20 to 23; the load tests overwrite it.
    ZipTestLe(file, std::uint32_t(28 + body.size()), 4);
    ZipTestLe(file, 0, 4);
    return file + body;
}

} // namespace

// The dictionary of these tests (also used by the postal-code edit's tests):
// writes Folder/ZIZODE7.DAT and answers its path.
QString ssZip7TestWriteDictionary(const QString& Folder)
{
    using E = std::vector<std::pair<int, QString>>;
    // The ranges are chosen to collide: 100 fits two municipalities of one prefecture, and 10 fits
    // municipalities of two prefectures. Changing a code here shifts the expected results of the
    // partial-code test.
    std::vector<ZipTestCity1> cities;
    cities.push_back({1000000, 1000099, 0, QStringLiteral("千代田区"), {},
        {
            {1000000, E{}},
            {1000001, E{{1, QStringLiteral("千代田")}}},
            {1000002, E{{3, QStringLiteral("丸の内（次のビルを除く）")}}},
            {1000005, E{{0, QStringLiteral("丸の内ビル")}, {2, QStringLiteral("地階・階層不明")}, {4, QStringLiteral("１階")}}},
            {1000010, E{{1, QStringLiteral("本町（１～３丁目）")}}},
            {1000011, E{{1, QStringLiteral("本町（４丁目以上）")}}},
            {1000012, E{{1, QStringLiteral("霞が関")}}},
            {1000013, E{{1, QStringLiteral("永田町２丁目")}}},
            {1000014, E{{1, QStringLiteral("虎の門")}}},
        }});
    cities.push_back({1009000, 1009099, 0, QStringLiteral("港区"), {}, {{1009001, E{{1, QStringLiteral("芝")}}}}});
    cities.push_back({2200000, 2319999, 1, QStringLiteral("横浜市"),
        {
            {2200000, 2200099, QStringLiteral("西区"), {{2200001, E{{1, QStringLiteral("みなとみらい")}}}}},
            {2310000, 2310099, QStringLiteral("中区"),
                {{2310001, E{{1, QStringLiteral("山下町")}}}, {2310002, E{{1, QStringLiteral("元町")}}}}},
        },
        {}});
    cities.push_back({1050000, 1050099, 1, QStringLiteral("鎌倉市"), {}, {{1050001, E{{1, QStringLiteral("雪ノ下")}}}}});
    const QString path = Folder + QStringLiteral("/ZIZODE7.DAT");
    QFile f(path);
    // An empty path tells the caller that nothing was written.
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    // f closes on return, so the caller can open the finished file at once.
    f.write(ZipTestBuild({QStringLiteral("東京都"), QStringLiteral("神奈川県"), QStringLiteral("北海道")}, cities));
    return path;
}

class ssPostDictTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running with a null dict.
        ASSERT_TRUE(dir.isValid());
        path = ssZip7TestWriteDictionary(dir.path());
        dict.reset(TssZip7::CreateFromFile(path));
    }
    // Declared before dict, so the dictionary is destroyed first and the folder removed after it.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TssZip7> dict;
};

TEST_F(ssPostDictTest, FullCodeInAllSpellingsGivesTheAddressAndLevelNames)
{
    for (const char* code : {"1000001", "100-0001", "100-0001 "})
        EXPECT_EQ(dict->GetAddress(QString::fromLatin1(code)), QStringLiteral("東京都千代田区千代田")) << code;
    // The getters describe the last lookup of the loop above.
    EXPECT_EQ(dict->Prefecture(), QStringLiteral("東京都"));
    EXPECT_EQ(dict->City1(), QStringLiteral("千代田区"));
    EXPECT_EQ(dict->City2(), QString());
    EXPECT_EQ(dict->Town(), QStringLiteral("千代田"));
    // A short code is padded on the right: 100 is 1000000, the code of the
    // municipality as a whole.
    EXPECT_EQ(dict->GetAddress(QStringLiteral("100")), QStringLiteral("東京都千代田区"));
    // Second level and the cut name of display kind 3.
    EXPECT_EQ(dict->GetAddress(QStringLiteral("231-0002")), QStringLiteral("神奈川県横浜市中区元町"));
    EXPECT_EQ(dict->City2(), QStringLiteral("中区"));
    EXPECT_EQ(dict->GetAddress(QStringLiteral("1000002")), QStringLiteral("東京都千代田区丸の内"));
}

TEST_F(ssPostDictTest, UnknownCodeGivesEmptyAddressAndNames)
{
    // A successful lookup first, so that there are names which the failing one has to clear.
    EXPECT_EQ(dict->GetAddress(QStringLiteral("1000001")), QStringLiteral("東京都千代田区千代田"));
    EXPECT_EQ(dict->GetAddress(QStringLiteral("9990001")), QString());
    EXPECT_TRUE(dict->Prefecture().isEmpty() && dict->City1().isEmpty() && dict->Town().isEmpty());
    EXPECT_EQ(dict->TownInfo(), nullptr);
    EXPECT_THROW(dict->GetAddress(QStringLiteral("10a0001")), EConvertError);
}

TEST_F(ssPostDictTest, PartialCodesGiveEachLevelAsFarAsUnique)
{
    // Two digits give at most the prefecture, even where a single municipality fits, as with 23.
    // Three digits can add the municipality and five the ward. The town appears only with all
    // seven digits: 22000 stops at 西区 though one town is left. One digit or eight give nothing.
    const struct {
        const char* zip;
        QString address;
    } cases[] = {
        {"1", QString()},
        {"10000011", QString()},
        {"10", QString()},                             // 千代田区 and 鎌倉市: two prefectures
        {"23", QStringLiteral("神奈川県")},
        {"100", QStringLiteral("東京都")},              // 千代田区 and 港区
        {"105", QStringLiteral("神奈川県鎌倉市")},
        {"1050", QStringLiteral("神奈川県鎌倉市")},      // as 105
        {"231", QStringLiteral("神奈川県横浜市")},
        {"23100", QStringLiteral("神奈川県横浜市中区")}, // two towns, one ward
        {"22000", QStringLiteral("神奈川県横浜市西区")}, // one town
        {"220-00", QStringLiteral("神奈川県横浜市西区")},
        {"10000", QStringLiteral("東京都千代田区")},
        {"1000001", QStringLiteral("東京都千代田区千代田")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dict->GetFromIncompleteZip(QString::fromLatin1(c.zip)), c.address) << c.zip;
    dict->GetFromIncompleteZip(QStringLiteral("23100"));
    EXPECT_EQ(dict->City1(), QStringLiteral("横浜市"));
    EXPECT_EQ(dict->City2(), QStringLiteral("中区"));
}

TEST_F(ssPostDictTest, AddressListByEntryCount)
{
    // Three entries give two rows: the entry of kind 0 is the common building name and is put in
    // front of each of the others. The caller owns the list.
    std::unique_ptr<TssZipAddrList> l(dict->GetAddressList(QStringLiteral("100-0005")));
    ASSERT_EQ(l->Count(), 2);
    EXPECT_EQ(l->Strings(0), QStringLiteral("東京都千代田区丸の内ビル地階・階層不明"));
    EXPECT_EQ(l->DispType(0), 2);
    EXPECT_EQ(l->Strings(1), QStringLiteral("東京都千代田区丸の内ビル１階"));
    EXPECT_EQ(l->DispType(1), 4);

    // A code without entries still gives one row, the municipality itself, with kind 1.
    l.reset(dict->GetAddressList(QStringLiteral("1000000")));
    ASSERT_EQ(l->Count(), 1);
    EXPECT_EQ(l->Strings(0), QStringLiteral("東京都千代田区"));
    EXPECT_EQ(l->DispType(0), 1);

    l.reset(dict->GetAddressList(QStringLiteral("1000002")));
    ASSERT_EQ(l->Count(), 1);
    EXPECT_EQ(l->Strings(0), QStringLiteral("東京都千代田区丸の内"));
    EXPECT_EQ(l->DispType(0), 3);

    // Unlike GetAddress, the list does not pad 100 to 1000000. No match is an empty list, not a
    // null pointer.
    for (const char* z : {"100", "9990001"}) {
        l.reset(dict->GetAddressList(QString::fromLatin1(z)));
        EXPECT_EQ(l->Count(), 0) << z;
    }
}

TEST_F(ssPostDictTest, AddressToCode)
{
    const struct {
        QString address;
        const char* zip;
    } cases[] = {
        {QStringLiteral("東京都千代田区千代田１－１"), "1000001"},
        {QStringLiteral("東京都 千代田区　千代田"), "1000001"},
        {QStringLiteral("千代田区千代田"), "1000001"},              // no prefecture
        {QStringLiteral("東京都千代田区霞ケ関１丁目"), "1000012"},   // ケ for が
        {QStringLiteral("東京都千代田区虎ノ門"), "1000014"},         // ノ for の
        {QStringLiteral("東京都千代田区永田町二丁目"), "1000013"},   // kanji digits
        {QStringLiteral("東京都千代田区本町２丁目"), "1000010"},     // in １～３丁目
        {QStringLiteral("東京都千代田区本町4丁目"), "1000011"},      // half-width, in ４丁目以上
        {QStringLiteral("東京都千代田区どこか"), "1000000"},         // the whole municipality
        {QStringLiteral("神奈川県横浜市中区山下町"), "2310001"},
        {QStringLiteral("神奈川県中区山下町"), "2310001"},           // ward-holding city left out
        {QStringLiteral("中区山下町"), ""},                          // ... but only with a prefecture
        {QStringLiteral("神奈川県鎌倉市雪の下"), "1050001"},
        {QStringLiteral("大阪府大阪市"), ""},
        {QString(), ""},
    };
    // Qt treats null and empty strings as equal, so either satisfies the cases that expect no
    // code.
    for (const auto& c : cases)
        EXPECT_EQ(dict->GetZipCode(c.address), QString::fromLatin1(c.zip)) << c.address.toStdString();
    // Searched again because the last case above was the empty address; the search by address sets
    // the level names as well.
    EXPECT_EQ(dict->GetZipCode(QStringLiteral("東京都千代田区千代田")), QStringLiteral("1000001"));
    EXPECT_EQ(dict->Prefecture(), QStringLiteral("東京都"));
}

TEST_F(ssPostDictTest, TownNameScores)
{
    // A positive score is a match and -1 is none. 2 lies within 1 to 3, while 4 in the next check
    // does not.
    EXPECT_GT(TssZip7::MatchTownName(QStringLiteral("本町２丁目"), QStringLiteral("本町（１～３丁目）")), 0);
    EXPECT_EQ(TssZip7::MatchTownName(QStringLiteral("本町４丁目"), QStringLiteral("本町（１～３丁目）")), -1);
    EXPECT_EQ(TssZip7::MatchTownName(QStringLiteral("元町"), QStringLiteral("本町（１～３丁目）")), -1);
    // The score is the byte length of the matching name; the bracketed note adds nothing.
    EXPECT_EQ(TssZip7::MatchTownName(QStringLiteral("丸の内ビル"), QStringLiteral("丸の内ビル（地階・階層不明）")),
        ByteLength(QStringLiteral("丸の内ビル")));
    // The number behind の becomes the decimals, so 3 and 12 give 3.12.
    EXPECT_EQ(TssZip7::GetFirstNumber(QStringLiteral("３の１２")), 3.12);
    EXPECT_EQ(TssZip7::GetFirstNumber(QStringLiteral("丁目")), -1);
    EXPECT_EQ(TssZip7::KanjiDigitsToZenkaku(QStringLiteral("二〇一町")), QStringLiteral("２０１町"));
}

TEST(ssPostDictLoad, MissingOrDamagedFileRaisesTheLoadError)
{
    QTemporaryDir dir;
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
    try {
        TssZip7::CreateFromFile(dir.path() + QStringLiteral("/ZIZODE7.DAT"));
        FAIL() << "no exception";
    } catch (const TssZip7Err& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ZIZODE7.DAT Load Error 2"));
    }
    const QString good = ssZip7TestWriteDictionary(dir.path());
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // w closes when the lambda returns, so the bytes are on disk before the next load.
    auto write = [&](const QByteArray& b) {
        QFile w(good);
        w.open(QIODevice::WriteOnly | QIODevice::Truncate);
        w.write(b);
    };
    // Shorter than the header; a byte count beyond the file; a table offset
    // outside the loaded bytes.
    QByteArray bigCount = bytes;
    // Bytes 20 and 23 are the lowest and highest of the size field, which now claims over two
    // billion bytes yet stays positive as a signed 32-bit number.
    bigCount[20] = char(0x7F);
    bigCount[23] = char(0x7F);
    QByteArray badTable = bytes;
    // Bytes 16 to 19 hold the town table's offset; this moves it beyond 1 MB, far outside this
    // small file.
    badTable[16] = char(0xF0);
    badTable[18] = char(0x10);
    for (const QByteArray& b : {bytes.left(10), bigCount, badTable}) {
        write(b);
        // The delete frees the dictionary should a load succeed against expectation.
        EXPECT_THROW(delete TssZip7::CreateFromFile(good), TssZip7Err);
    }
}

TEST(ssPostDictLoad, TruncatedTablesEndTheWalkWithoutReadingPastTheBlock)
{
    QTemporaryDir dir;
    const QString good = ssZip7TestWriteDictionary(dir.path());
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // Cut the loaded block in the middle of the town table and make every
    // name length byte claim more than is left.
    const int townOff = int(std::uint8_t(bytes[16])) | (int(std::uint8_t(bytes[17])) << 8);
    // The first town record, 1000000, takes 6 bytes and survives the cut; 1000014 has eight
    // records before it and lies well behind it.
    const int cut = townOff + 20;
    QByteArray damaged = bytes;
    // Only the size field shrinks and the file keeps its length, so the loader has to go by the
    // field. Two bytes suffice while the file is below 64 KB.
    damaged[20] = char(cut & 0xFF);
    damaged[21] = char((cut >> 8) & 0xFF);
    QFile w(good);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
    w.write(damaged);
    w.close();
    std::unique_ptr<TssZip7> d(TssZip7::CreateFromFile(good));
    EXPECT_EQ(d->GetAddress(QStringLiteral("1000014")), QString());
    // The town is gone, so the search falls back to the code of the whole municipality.
    EXPECT_EQ(d->GetZipCode(QStringLiteral("東京都千代田区虎の門")), QStringLiteral("1000000"));
    // The results are left unchecked; these calls only have to return.
    for (const char* z : {"10", "100", "10000", "1000001"})
        d->GetFromIncompleteZip(QString::fromLatin1(z));
    std::unique_ptr<TssZipAddrList>(d->GetAddressList(QStringLiteral("1000005")));
}
