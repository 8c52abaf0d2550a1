/*
 * Reads a postal code dictionary into one memory block and searches it both ways, code to address
 * and address to code. Its tables hold variable-length records without an index, so searches walk
 * from record to record with the Check and Next methods until one answers null. Going from code to
 * address, FindAddress leaves its result in the name fields and fTownInfo, and MakeAddressList
 * builds its lines from that state, so it has to run afterwards. Going from address to code, the
 * text is stripped of its prefecture, city1 and city2 names in turn, and the rest is scored
 * against the town names.
 */
#include "controls/ssPostDict.h"

#include "util/ssCommonFolder.h"
#include "util/ssStrUtils.h"

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

const char kZip7LoadError[] = "ZIZODE7.DAT Load Error";
// LoadDictionary takes the four table offsets from header bytes 4 to 19 and the byte count of the
// whole block from bytes 20 to 23.
constexpr int kZip7HeaderLen = 28;
// Offset value for "no city2 record". FindCity2ByZip5 also uses it once the towns it found
// disagree about their city2.
constexpr int kZip7NoCity2 = 0xFFFF;

// Low byte first, put together byte by byte because the fields of variable-length records need not
// be aligned. The caller has to know that the bytes lie in the block.
std::uint16_t ssZip7U16(PssZipRec P)
{
    return static_cast<std::uint16_t>(P[0] | (P[1] << 8));
}

std::int32_t ssZip7I32(PssZipRec P)
{
    const std::uint32_t v = std::uint32_t(P[0]) | (std::uint32_t(P[1]) << 8) | (std::uint32_t(P[2]) << 16)
        | (std::uint32_t(P[3]) << 24);
    return static_cast<std::int32_t>(v);
}

// Lengths and counts are signed bytes: 0x80 and above come out negative, which the Check methods
// refuse.
int ssZip7I8(PssZipRec P)
{
    return static_cast<std::int8_t>(P[0]);
}

QString ssZip7Name(const QByteArray& Bytes)
{
    return AnsiToString(Bytes);
}

// "乃ノ之" -> "の", "ガヶケ" -> "が": the spellings an address may use for
// the same town name.
QString ssZip7UnifyKana(QString S)
{
    // Replaces one character by one character, so lengths and positions in the text stay valid for
    // the caller.
    for (QChar& c : S) {
        if (c == QChar(0x4E43) || c == QChar(0x30CE) || c == QChar(0x4E4B))
            c = QChar(0x306E);
        else if (c == QChar(0x30AC) || c == QChar(0x30F6) || c == QChar(0x30B1))
            c = QChar(0x304C);
    }
    return S;
}

// Table start + offset. An offset past the loaded bytes (a damaged file)
// answers the block end, so that a range whose last record is cut off still
// ends where the block ends and a walk starting there finds nothing.
PssZipRec ssZip7Clamp(PssZipRec Top, PssZipRec BlockEnd, std::int64_t Offset)
{
    // The null passes through the Check methods as the end of a table, so a search that starts
    // from it finds nothing.
    if (Top == nullptr || Offset < 0)
        return nullptr;
    return Offset > BlockEnd - Top ? BlockEnd : Top + Offset;
}

} // namespace

// ---- TssZipAddrList ----

int TssZipAddrList::DispType(int Index) const
{
    // The number itself is stored in the object slot of the list entry. It is not an address and
    // must not be dereferenced or deleted.
    return static_cast<int>(reinterpret_cast<std::intptr_t>(Objects(Index)));
}

void TssZipAddrList::SetDispType(int Index, int Value)
{
    SetObjects(Index, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(Value)));
}

// ---- TssCustomZip7 ----

TssCustomZip7::TssCustomZip7() : fRCity1FixLen(20), fRCity2FixLen(16), fRTownFixLen(6) {}

// A pointer equal to the block end is accepted with length 0. Len is compared with the bytes left
// instead of being added to P, so a large length cannot run past the end of the address range.
bool TssCustomZip7::Inside(PssZipRec P, std::int64_t Len) const
{
    if (P == nullptr || fBlockTop == nullptr || P < fBlockTop || P > fBlockEnd || Len < 0)
        return false;
    return Len <= fBlockEnd - P;
}

// Reads four bytes, so callers test Inside(P, 4) first.
bool TssCustomZip7::IsTableEnd(PssZipRec P)
{
    return P[0] == 0xFF && P[1] == 0xFF && P[2] == 0xFF && P[3] == 0xFF;
}

// FixLen is the distance from P to the length byte, and the name follows that byte: 0 for a
// prefecture, 1 for a town entry, whose kind byte comes first. The bytes are copied out of the
// block.
QByteArray TssCustomZip7::RecName(PssZipRec P, int FixLen)
{
    const int len = ssZip7I8(P + FixLen);
    return QByteArray(reinterpret_cast<const char*>(P + FixLen + 1), len < 0 ? 0 : len);
}

// A record is taken only when its end marker test and its whole length lie
// in the block; anything else counts as the end of the table.
PRKen TssCustomZip7::CheckKen(PssZipRec P) const
{
    if (!Inside(P, 4) || IsTableEnd(P))
        return nullptr;
    const int len = ssZip7I8(P);
    return (len >= 0 && Inside(P, 1 + len)) ? P : nullptr;
}

// With a fixed part of 20 bytes the length byte is at offset 20, so a name of 6 bytes needs 27
// bytes in the block.
PRCity1 TssCustomZip7::CheckCity1(PssZipRec P) const
{
    if (!Inside(P, 4) || IsTableEnd(P) || !Inside(P, fRCity1FixLen + 1))
        return nullptr;
    const int len = ssZip7I8(P + fRCity1FixLen);
    return (len >= 0 && Inside(P, fRCity1FixLen + 1 + len)) ? P : nullptr;
}

PRCity2 TssCustomZip7::CheckCity2(PssZipRec P) const
{
    if (!Inside(P, 4) || IsTableEnd(P) || !Inside(P, fRCity2FixLen + 1))
        return nullptr;
    const int len = ssZip7I8(P + fRCity2FixLen);
    return (len >= 0 && Inside(P, fRCity2FixLen + 1 + len)) ? P : nullptr;
}

// A town has a fixed part with its entry count at offset 5, then for each entry a kind byte, a
// length byte and the name. Two names of 4 and 6 bytes after a fixed part of 6 make 6 + 6 + 8 = 20
// bytes. Because all entries are checked here, the other methods walk them without further bounds
// tests.
PRTown TssCustomZip7::CheckTown(PssZipRec P) const
{
    if (!Inside(P, 4) || IsTableEnd(P) || !Inside(P, fRTownFixLen))
        return nullptr;
    const int count = ssZip7I8(P + 5);
    if (count < 0)
        return nullptr;
    std::int64_t len = fRTownFixLen;
    for (int i = 0; i < count; ++i) {
        // Kind and length byte must be inside before the length is read. The name bytes are
        // covered by the next pass or by the final test.
        if (!Inside(P, len + 2))
            return nullptr;
        const int nameLen = ssZip7I8(P + len + 1);
        if (nameLen < 0)
            return nullptr;
        len += 2 + nameLen;
    }
    return Inside(P, len) ? P : nullptr;
}

// Expects a record that has passed CheckKen, since its length byte is used unchecked to find the
// next one.
PRKen TssCustomZip7::NextKen(PRKen Ken) const
{
    if (Ken == nullptr)
        return nullptr;
    return CheckKen(Ken + 1 + ssZip7I8(Ken));
}

PRCity1 TssCustomZip7::NextCity1(PRCity1 City1) const
{
    if (City1 == nullptr)
        return nullptr;
    return CheckCity1(City1 + fRCity1FixLen + 1 + ssZip7I8(City1 + fRCity1FixLen));
}

PRCity2 TssCustomZip7::NextCity2(PRCity2 City2) const
{
    if (City2 == nullptr)
        return nullptr;
    return CheckCity2(City2 + fRCity2FixLen + 1 + ssZip7I8(City2 + fRCity2FixLen));
}

// Steps over all entries of the town to reach the next record, which is then checked as a whole.
PRTown TssCustomZip7::NextTown(PRTown Town) const
{
    if (Town == nullptr)
        return nullptr;
    PssZipRec p = Town + fRTownFixLen;
    const int count = ssZip7I8(Town + 5);
    for (int i = 0; i < count; ++i)
        p += 2 + ssZip7I8(p + 1);
    return CheckTown(p);
}

int TssCustomZip7::Int24(PssZipRec P)
{
    return int(ssZip7U16(P)) | (int(P[2]) << 16);
}

// Read as signed, so 0xFFFF becomes -1, for which GetKenName leaves the prefecture empty.
int TssCustomZip7::City1KenCode(PRCity1 P) { return static_cast<std::int16_t>(ssZip7U16(P + 6)); }
// Must stay unsigned: sign extension would turn 0xFFFF into -1, and the comparison with
// kZip7NoCity2 would fail.
int TssCustomZip7::City1City2OffsetA(PRCity1 P) { return ssZip7U16(P + 8); }
int TssCustomZip7::City1City2OffsetB(PRCity1 P) { return ssZip7U16(P + 10); }
int TssCustomZip7::City1TownOffsetA(PRCity1 P) { return ssZip7I32(P + 12); }
int TssCustomZip7::City1TownOffsetB(PRCity1 P) { return ssZip7I32(P + 16); }
int TssCustomZip7::City2TownOffsetA(PRCity2 P) { return ssZip7I32(P + 8); }
int TssCustomZip7::City2TownOffsetB(PRCity2 P) { return ssZip7I32(P + 12); }
int TssCustomZip7::TownCity2Offset(PRTown P) { return ssZip7U16(P + 3); }
int TssCustomZip7::TownCount(PRTown P) { return ssZip7I8(P + 5); }

// ---- TssZip7: loading ----

TssZip7::TssZip7()
{
    // A failure to get the data folder is turned into the same exception type as a load failure,
    // with code 0.
    QString folder;
    try {
        folder = GetCommonFolderObject()->GetDataFolder();
    } catch (const Exception&) {
        throw TssZip7Err(QString::fromLatin1(kZip7LoadError) + QStringLiteral(" 0"));
    }
    LoadDictionary(folder + QStringLiteral("/ZIZODE7.DAT"));
}

TssZip7::TssZip7(const QString& FileName)
{
    LoadDictionary(FileName);
}

TssZip7* TssZip7::CreateFromFile(const QString& FileName)
{
    return new TssZip7(FileName);
}

TssZip7::~TssZip7() = default;

void TssZip7::LoadDictionary(const QString& FileName)
{
    // Captured by reference, so the message names the last step that was passed. A missing file
    // gives "ZIZODE7.DAT Load Error 2", a bad first table offset "ZIZODE7.DAT Load Error6 0".
    QString marker;
    auto fail = [&](int code) {
        throw TssZip7Err(QString::fromLatin1(kZip7LoadError) + marker + QLatin1Char(' ') + QString::number(code));
    };
    QFile f(FileName);
    // Cleared so that an error left by an earlier call is not reported as the reason for this one.
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        fail(errno != 0 ? errno : 2);
    char header[kZip7HeaderLen];
    if (f.read(header, kZip7HeaderLen) != kZip7HeaderLen)
        fail(errno);
    marker = QStringLiteral("1");
    // The block holds the header too, because the table offsets count from the start of the file.
    if (!f.seek(0))
        fail(errno);
    marker = QStringLiteral("2");
    const auto* h = reinterpret_cast<const std::uint8_t*>(header);
    const std::int64_t size = ssZip7I32(h + 20);
    marker = QStringLiteral("3");
    // A byte count that the file cannot hold is a damaged header: refused
    // before the block is allocated.
    if (size < kZip7HeaderLen + 4 || size > f.size())
        fail(0);
    fMemDB = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
    marker = QStringLiteral("4");
    if (f.read(fMemDB.data(), size) != size)
        fail(errno);
    marker = QStringLiteral("5");
    f.close();
    marker = QStringLiteral("6");
    // The table pointers and all record pointers point into fMemDB, so its buffer must not be
    // changed or replaced while they are in use.
    fBlockTop = reinterpret_cast<PssZipRec>(fMemDB.constData());
    fBlockEnd = fBlockTop + size;
    // The order must match the offsets in the header: prefectures at byte 4, city1 at 8, city2 at
    // 12, towns at 16.
    PssZipRec* tops[4] = {&fKenMem, &fCity1Mem, &fCity2Mem, &fTownMem};
    for (int i = 0; i < 4; ++i) {
        const std::int64_t off = ssZip7I32(h + 4 + 4 * i);
        if (off < kZip7HeaderLen || off >= size) {
            // With both block ends null, Inside refuses every pointer, so table starts set in
            // earlier passes cannot be walked.
            fBlockTop = fBlockEnd = nullptr;
            fail(0);
        }
        *tops[i] = fBlockTop + off;
        marker = QString::number(7 + i);
    }
}

// ---- lower level ----

PssZipRec TssZip7::GetCity1Ptr(std::int64_t Offset) const
{
    return ssZip7Clamp(fCity1Mem, fBlockEnd, Offset);
}

PssZipRec TssZip7::GetCity2Ptr(std::int64_t Offset) const
{
    return ssZip7Clamp(fCity2Mem, fBlockEnd, Offset);
}

PssZipRec TssZip7::GetTownPtr(std::int64_t Offset) const
{
    return ssZip7Clamp(fTownMem, fBlockEnd, Offset);
}

// Answers the first city whose code range holds zip7, both ends included. Ranges may overlap, so
// FindAddress calls it again from the next city when this one has no matching town.
PRCity1 TssZip7::SearchCity1(int zip7, PRCity1 city1From) const
{
    for (PRCity1 c = CheckCity1(city1From); c; c = NextCity1(c))
        if (City1Zip7A(c) <= zip7 && zip7 <= City1Zip7B(c))
            return c;
    return nullptr;
}

PRCity1 TssZip7::SearchCity1WithScope(int zip7From, int zip7To, PRCity1 city1From) const
{
    // Two ranges overlap unless one ends before the other begins: a search for 1500000 to 1599999
    // also takes a city with codes 1590000 to 1610000.
    for (PRCity1 c = CheckCity1(city1From); c; c = NextCity1(c))
        if (!(City1Zip7B(c) < zip7From) && !(City1Zip7A(c) > zip7To))
            return c;
    return nullptr;
}

PRCity2 TssZip7::SearchCity2(int zip7, PRCity2 fromCity2, PRCity2 toCity2) const
{
    // The end pointer is the last record of the range and belongs to it, hence the <= in the walk.
    // Null means that the offset was refused, and there is no range.
    if (toCity2 == nullptr)
        return nullptr;
    for (PRCity2 c = CheckCity2(fromCity2); c && c <= toCity2; c = NextCity2(c))
        if (City2Zip7A(c) <= zip7 && zip7 <= City2Zip7B(c))
            return c;
    return nullptr;
}

PRTown TssZip7::SearchTown(int zip7, PRTown fromTown, PRTown toTown) const
{
    return SearchTownWithScope(zip7, zip7, fromTown, toTown);
}

// Answers the first match in table order; a caller that wants the others continues from NextTown
// of the result.
PRTown TssZip7::SearchTownWithScope(int zip7From, int Zip7To, PRTown fromTown, PRTown toTown) const
{
    if (toTown == nullptr)
        return nullptr;
    for (PRTown t = CheckTown(fromTown); t && t <= toTown; t = NextTown(t)) {
        const int z = TownZip7(t);
        if (zip7From <= z && z <= Zip7To)
            return t;
    }
    return nullptr;
}

void TssZip7::ClearNames()
{
    fPrefectureName.clear();
    fCity1Name.clear();
    fCity2Name.clear();
    fTownName.clear();
}

// The prefecture code is the position in the table, counted from 0, so the record is reached by
// stepping. A code past the end leaves the name empty.
void TssZip7::GetKenName(int kenCode)
{
    fPrefectureName.clear();
    if (kenCode < 0)
        return;
    PRKen k = CheckKen(fKenMem);
    for (int i = 0; i < kenCode && k; ++i)
        k = NextKen(k);
    if (k)
        fPrefectureName = ssZip7Name(RecName(k, 0));
}

void TssZip7::GetCity1Name(PRCity1 city1)
{
    fCity1Name = city1 ? ssZip7Name(RecName(city1, fRCity1FixLen)) : QString();
}

void TssZip7::GetCity2Name(PRCity2 city2)
{
    fCity2Name = city2 ? ssZip7Name(RecName(city2, fRCity2FixLen)) : QString();
}

// Takes the first entry only. With several entries that is the common part of the name, to which
// MakeAddressList adds the others.
void TssZip7::GetTownName(PRTown town)
{
    fTownName.clear();
    if (town == nullptr || TownCount(town) == 0)
        return;
    const int kind = ssZip7I8(town + fRTownFixLen);
    const QString name = ssZip7Name(RecName(town + fRTownFixLen, 1));
    // Kind 3 drops the part in brackets: "本町（１～３丁目）" becomes "本町".
    if (kind == 3) {
        const int bracket = name.indexOf(QChar(0xFF08)); // "（"
        fTownName = bracket >= 0 ? name.left(bracket) : name;
    } else {
        fTownName = name;
    }
}

// ---- code to address ----

QString TssZip7::RemoveHyphen(const QString& zip)
{
    // Removes the first hyphen and keeps at most four characters after it: "100-00012" gives
    // "1000001". Text without a hyphen is not shortened.
    const int hyphen = zip.indexOf(QLatin1Char('-'));
    if (hyphen < 0)
        return zip;
    return zip.left(hyphen) + zip.mid(hyphen + 1, 4);
}

int TssZip7::ZipToInt(const QString& zip)
{
    bool ok = false;
    const int v = zip.toInt(&ok);
    // toInt also accepts a sign or leading blanks, so the first character has to be a digit as
    // well.
    if (!ok || zip.isEmpty() || !zip.at(0).isDigit())
        throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません").arg(zip));
    return v;
}

QString TssZip7::AddressNames() const
{
    return fPrefectureName + fCity1Name + fCity2Name + fTownName;
}

// A city whose range holds the code but which has no town with it is passed over, and the search
// goes on behind it. When nothing is found, the names stay empty and fTownInfo null.
bool TssZip7::FindAddress(int code)
{
    ClearNames();
    fTownInfo = nullptr;
    for (PRCity1 c = SearchCity1(code, fCity1Mem); c; c = SearchCity1(code, NextCity1(c))) {
        PRTown t = SearchTown(code, GetTownPtr(City1TownOffsetA(c)), GetTownPtr(City1TownOffsetB(c)));
        if (t == nullptr)
            continue;
        fTownInfo = t;
        GetKenName(City1KenCode(c));
        GetCity1Name(c);
        if (TownCity2Offset(t) != kZip7NoCity2)
            GetCity2Name(CheckCity2(GetCity2Ptr(TownCity2Offset(t))));
        GetTownName(t);
        return true;
    }
    return false;
}

QString TssZip7::GetAddress(const QString& zip7)
{
    const QString s = RemoveHyphen(zip7);
    int code = ZipToInt(s);
    // Short codes are filled up with zeros on the right, counted by the text length so that
    // leading zeros count: "060" becomes 60, then 600000, which stands for 0600000.
    for (int i = static_cast<int>(s.size()); i < 7; ++i)
        code *= 10;
    FindAddress(code);
    return AddressNames();
}

// Lengths outside 2 to 7 give an empty answer, but text of a permitted length that is not a number
// raises EConvertError. The names are cleared here because the Find methods below fill in only
// what they can determine.
QString TssZip7::GetFromIncompleteZip(const QString& zip)
{
    const QString s = RemoveHyphen(zip);
    ClearNames();
    fTownInfo = nullptr;
    int digits = static_cast<int>(s.size());
    if (digits < 2 || digits > 7)
        return QString();
    int code = ZipToInt(s);
    // No search exists for 4 or 6 digits, so the last digit is dropped: "1234" is looked up as
    // 123.
    if (digits == 4 || digits == 6) {
        code /= 10;
        --digits;
    }
    switch (digits) {
    case 2:
        return FindKenByZip2(code);
    case 3:
        return FindCity1ByZip3(code);
    case 5:
        return FindCity2ByZip5(code);
    default:
        FindAddress(code);
        return AddressNames();
    }
}

// The two digits cover a range, 15 meaning 1500000 to 1599999. The prefecture is answered only
// when all cities with a town in that range share it.
QString TssZip7::FindKenByZip2(int d)
{
    const int from = d * 100000;
    const int to = from + 99999;
    int hits = 0;
    int ken = -1;
    for (PRCity1 c = SearchCity1WithScope(from, to, fCity1Mem); c;
         c = SearchCity1WithScope(from, to, NextCity1(c))) {
        // An overlapping city range does not prove that a code in it is used, so the city counts
        // only if one of its towns lies in the range.
        if (!SearchTownWithScope(from, to, GetTownPtr(City1TownOffsetA(c)), GetTownPtr(City1TownOffsetB(c))))
            continue;
        if (hits == 0)
            ken = City1KenCode(c);
        else if (City1KenCode(c) != ken)
            return QString();
        ++hits;
    }
    if (hits > 0)
        GetKenName(ken);
    return fPrefectureName;
}

// Three digits cover 10000 codes. One city in the range gives prefecture and city, several in the
// same prefecture give the prefecture alone, and cities of different prefectures give an empty
// answer.
QString TssZip7::FindCity1ByZip3(int d)
{
    const int from = d * 10000;
    const int to = from + 9999;
    int cities = 0;
    int ken = -1;
    PRCity1 first = nullptr;
    for (PRCity1 c = SearchCity1WithScope(from, to, fCity1Mem); c;
         c = SearchCity1WithScope(from, to, NextCity1(c))) {
        if (!SearchTownWithScope(from, to, GetTownPtr(City1TownOffsetA(c)), GetTownPtr(City1TownOffsetB(c))))
            continue;
        if (cities == 0) {
            ken = City1KenCode(c);
            first = c;
        } else if (City1KenCode(c) != ken) {
            return QString();
        }
        ++cities;
    }
    if (cities > 0) {
        GetKenName(ken);
        if (cities == 1)
            GetCity1Name(first);
    }
    return fPrefectureName + fCity1Name;
}

// Five digits cover 100 codes, 12345 meaning 1234500 to 1234599. The answer goes only as deep as
// all towns found agree: prefecture, then city1, then city2.
QString TssZip7::FindCity2ByZip5(int d)
{
    const int from = d * 100;
    const int to = from + 99;
    int hits = 0;
    int cities = 0;
    PRCity1 firstCity = nullptr;
    PRTown firstTown = nullptr;
    int common = kZip7NoCity2;
    for (PRCity1 c = SearchCity1WithScope(from, to, fCity1Mem); c;
         c = SearchCity1WithScope(from, to, NextCity1(c))) {
        PRTown last = GetTownPtr(City1TownOffsetB(c));
        // Lets a city be counted once, however many of its towns are in the range.
        bool cityHit = false;
        for (PRTown t = SearchTownWithScope(from, to, GetTownPtr(City1TownOffsetA(c)), last); t;
             t = SearchTownWithScope(from, to, NextTown(t), last)) {
            if (!cityHit) {
                cityHit = true;
                if (cities == 0)
                    firstCity = c;
                else if (City1KenCode(c) != City1KenCode(firstCity))
                    return QString();
                ++cities;
            }
            if (hits == 0) {
                firstTown = t;
                common = TownCity2Offset(t);
            } else if (TownCity2Offset(t) != common) {
                // Once set to this value it stays so: a later town either differs and sets it
                // again or has no city2 itself.
                common = kZip7NoCity2;
            }
            ++hits;
        }
    }
    if (hits == 0)
        return QString();
    GetKenName(City1KenCode(firstCity));
    if (cities == 1) {
        GetCity1Name(firstCity);
        const int city2 = hits == 1 ? TownCity2Offset(firstTown) : common;
        if (city2 != kZip7NoCity2)
            GetCity2Name(CheckCity2(GetCity2Ptr(city2)));
    }
    return fPrefectureName + fCity1Name + fCity2Name;
}

// The caller takes over the list. Input that does not have 7 characters after the hyphen is
// removed gives an empty list, not null.
TssZipAddrList* TssZip7::GetAddressList(const QString& zip7)
{
    auto* list = new TssZipAddrList;
    const QString s = RemoveHyphen(zip7);
    if (s.size() != 7)
        return list;
    // ZipToInt raises on text that is not a number; the list has no other owner yet and is deleted
    // first.
    try {
        FindAddress(ZipToInt(s));
    } catch (...) {
        delete list;
        throw;
    }
    MakeAddressList(list);
    return list;
}

// Makes one line per address of the town that FindAddress found. With one entry the town name is
// the line's end; with more, the first is the common part and is not listed alone, so 3 entries
// give 2 lines.
void TssZip7::MakeAddressList(TssZipAddrList* List) const
{
    PRTown t = fTownInfo;
    if (t == nullptr)
        return;
    const QString head = fPrefectureName + fCity1Name + fCity2Name;
    const int count = TownCount(t);
    if (count == 0) {
        List->Add(head);
        List->SetDispType(List->Count() - 1, 1);
        return;
    }
    PssZipRec e = t + fRTownFixLen;
    if (count == 1) {
        List->Add(head + fTownName);
        List->SetDispType(List->Count() - 1, ssZip7I8(e));
        return;
    }
    e += 2 + ssZip7I8(e + 1);
    for (int i = 1; i < count; ++i) {
        List->Add(head + fTownName + ssZip7Name(RecName(e, 1)));
        List->SetDispType(List->Count() - 1, ssZip7I8(e));
        e += 2 + ssZip7I8(e + 1);
    }
}

// ---- address to code ----

QString TssZip7::GetZipCode(const QString& Address)
{
    // Any exception on the way counts as "not found" and gives an empty string.
    try {
        QString s = Address.left(999);
        // Names are compared from the start of the remaining text, so a space between the parts of
        // the address would stop the match.
        s.remove(QChar(0x3000));
        s.remove(QLatin1Char(' '));
        ClearNames();
        return FindZipByKen(StringToAnsi(s));
    } catch (...) {
        return QString();
    }
}

// Compares bytes in the dictionary's own encoding. The position counted in ken is the code that
// city records carry; -1 stands for an address without a prefecture and lets cities of all
// prefectures through.
QString TssZip7::FindZipByKen(const QByteArray& Address)
{
    int ken = 0;
    for (PRKen k = CheckKen(fKenMem); k; k = NextKen(k), ++ken) {
        const QByteArray name = RecName(k, 0);
        if (Address.startsWith(name)) {
            fPrefectureName = ssZip7Name(name);
            return FindZipByCity1(Address.mid(name.size()), ken);
        }
    }
    return FindZipByCity1(Address, -1);
}

QString TssZip7::FindZipByCity1(const QByteArray& Rest, int kenCode)
{
    for (PRCity1 c = CheckCity1(fCity1Mem); c; c = NextCity1(c)) {
        if (kenCode >= 0 && City1KenCode(c) != kenCode)
            continue;
        const QByteArray name = RecName(c, fRCity1FixLen);
        if (!Rest.startsWith(name))
            continue;
        const QByteArray after = Rest.mid(name.size());
        // For a city without city2 records the town search decides, even when it is empty.
        // Otherwise an empty result lets the loop try further cities.
        if (City1City2OffsetA(c) == kZip7NoCity2)
            return FindZipByTown(after, GetTownPtr(City1TownOffsetA(c)), GetTownPtr(City1TownOffsetB(c)));
        const QString r = FindZipByCity2(after, GetCity2Ptr(City1City2OffsetA(c)), GetCity2Ptr(City1City2OffsetB(c)));
        if (!r.isEmpty())
            return r;
    }
    if (kenCode < 0)
        return QString();
    // The address may leave out the county or ward-holding city: the wards,
    // towns and villages of the prefecture are tried on the same text.
    for (PRCity1 c = CheckCity1(fCity1Mem); c; c = NextCity1(c)) {
        if (City1KenCode(c) != kenCode || City1City2OffsetA(c) == kZip7NoCity2)
            continue;
        const QString r = FindZipByCity2(Rest, GetCity2Ptr(City1City2OffsetA(c)), GetCity2Ptr(City1City2OffsetB(c)));
        if (!r.isEmpty())
            return r;
    }
    return QString();
}

// The first city2 whose name matches decides; later ones are not tried even if no town is found in
// it.
QString TssZip7::FindZipByCity2(const QByteArray& Rest, PRCity2 fromCity2, PRCity2 toCity2)
{
    if (toCity2 == nullptr)
        return QString();
    for (PRCity2 c = CheckCity2(fromCity2); c && c <= toCity2; c = NextCity2(c)) {
        const QByteArray name = RecName(c, fRCity2FixLen);
        if (Rest.startsWith(name))
            return FindZipByTown(Rest.mid(name.size()), GetTownPtr(City2TownOffsetA(c)), GetTownPtr(City2TownOffsetB(c)));
    }
    return QString();
}

// Keeps the town with the highest score from MatchTownName, and on a tie the earlier one. Thus
// "本町東" wins over "本町" for an address that begins with "本町東".
QString TssZip7::FindZipByTown(const QByteArray& Rest, PRTown fromTown, PRTown toTown)
{
    if (toTown == nullptr)
        return QString();
    const QString rest = AnsiToString(Rest);
    int best = -1;
    int bestCode = -1;
    for (PRTown t = CheckTown(fromTown); t && t <= toTown; t = NextTown(t)) {
        const int count = TownCount(t);
        PssZipRec e = t + fRTownFixLen;
        if (count == 0) {
            // A town without a name is the fallback: its score of 0 beats the initial -1 but loses
            // to any name that matches.
            if (0 > best) {
                best = 0;
                bestCode = TownZip7(t);
            }
            continue;
        }
        const QString base = ssZip7Name(RecName(e, 1));
        if (count == 1) {
            const int score = MatchTownName(rest, base);
            if (score > 0 && score > best) {
                best = score;
                bestCode = TownZip7(t);
            }
            continue;
        }
        e += 2 + ssZip7I8(e + 1);
        for (int i = 1; i < count; ++i) {
            const int score = MatchTownName(rest, base + ssZip7Name(RecName(e, 1)));
            if (score > 0 && score > best) {
                best = score;
                bestCode = TownZip7(t);
            }
            e += 2 + ssZip7I8(e + 1);
        }
    }
    if (bestCode < 0)
        return QString();
    // Restores leading zeros: 600000 becomes "0600000".
    return QString::asprintf("%07d", bestCode);
}

// Answers the score of a town name for the rest of an address, or -1 for no match. Both sides get
// the same digits and kana first; only the address is widened, so the dictionary names are
// expected in full width.
int TssZip7::MatchTownName(const QString& Rest, const QString& Name)
{
    const QString rest = ssZip7UnifyKana(KanjiDigitsToZenkaku(ToZenkaku(Rest)));
    const QString name = ssZip7UnifyKana(KanjiDigitsToZenkaku(Name));
    if (rest.startsWith(name))
        return ByteLength(name);
    const int bracket = name.indexOf(QChar(0xFF08)); // "（"
    if (bracket < 0)
        return IsNumberInRange(rest, name) ? ByteLength(rest) : -1;
    const QString base = name.left(bracket);
    // The last character of the name is taken to be the closing bracket and is left out.
    const QString qualifier = name.mid(bracket + 1, name.size() - bracket - 2);
    if (!rest.startsWith(base))
        return -1;
    // These catch-all entries score only the part before the bracket, so a more exact entry of the
    // same town wins.
    if (qualifier == QStringLiteral("その他") || qualifier == QStringLiteral("地階・階層不明"))
        return ByteLength(base);
    if ((qualifier == QStringLiteral("郡") || qualifier == QStringLiteral("番地") || qualifier == QStringLiteral("丁目"))
        && rest.contains(qualifier))
        return ByteLength(name);
    // A number inside the range scores the whole rest of the address, which is at least as much as
    // a plain prefix match can reach.
    return IsNumberInRange(rest.mid(base.size()), qualifier) ? ByteLength(rest) : -1;
}

// Understands "５～１０" as 5 to 10 and "２００以上" as 200 and up, where the missing upper part becomes
// 9999.9. A qualifier with neither sign is not a range.
bool TssZip7::IsNumberInRange(const QString& Text, const QString& Qualifier)
{
    try {
        int sep = Qualifier.indexOf(QChar(0xFF5E)); // "～"
        int sepLen = 1;
        if (sep < 0) {
            sep = Qualifier.indexOf(QStringLiteral("以上"));
            sepLen = 2;
        }
        if (sep < 0)
            return false;
        const double n = GetFirstNumber(Text);
        const QString lowerPart = Qualifier.left(sep);
        double lower = lowerPart.isEmpty() ? 0 : GetFirstNumber(lowerPart);
        if (lower < -1)
            lower = 0;
        const QString upperPart = Qualifier.mid(sep + sepLen);
        double upper = upperPart.isEmpty() ? -1 : GetFirstNumber(upperPart);
        if (upper == -1)
            upper = 9999.9;
        return n >= lower - 0.1 && n <= upper;
    } catch (...) {
        // GetFirstNumber raises when it collects a point without digits, as for "の東". That counts
        // as outside the range, so the search goes on with other towns.
        return false;
    }
}

// Finds the first run of full-width digits and reads the first "の" or "－" as a decimal point:
// "１２－３－４" gives 12.3, as the second separator ends the number. Half-width digits are skipped, and
// text without anything to collect gives -1.
double TssZip7::GetFirstNumber(const QString& Text)
{
    QString collected;
    bool separator = false;
    for (const QChar c : Text) {
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19)) {
            collected += c;
        } else if ((c == QChar(0x306E) || c == QChar(0xFF0D)) && !separator) {
            separator = true;
            collected += QChar(0xFF0E); // "．"
        } else if (!collected.isEmpty()) {
            break;
        }
    }
    if (collected.isEmpty())
        return -1;
    bool ok = false;
    const double v = ToHankaku(collected).toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' は有効な浮動小数点数値ではありません").arg(collected));
    return v;
}

// The two strings are paired by position and must keep the same order and length. Digits are
// replaced singly and "十" is left alone, so "二十" becomes "２十".
QString TssZip7::KanjiDigitsToZenkaku(const QString& Text)
{
    static const QString kanji = QStringLiteral("一二三四五六七八九〇");
    static const QString digits = QStringLiteral("１２３４５６７８９０");
    QString out = Text;
    for (QChar& c : out) {
        const int i = kanji.indexOf(c);
        if (i >= 0)
            c = digits.at(i);
    }
    return out;
}
