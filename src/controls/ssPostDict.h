#pragma once
// The postal-code dictionary ZIZODE7.DAT, loaded whole into one block and
// walked in place: code to address (whole or partial code), the choice list
// of a code, and address to code.
//
// The block holds four tables (prefectures, first-level municipalities,
// second-level municipalities, towns) of packed variable-length records;
// each table ends at FF FF FF FF. Every step over a record checks that the
// record lies inside the loaded block, so a damaged file ends a walk as if
// the table ended there instead of reading past the block.
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// A record inside the loaded block (nullptr: none, or the end of a table).
using PssZipRec = const std::uint8_t*;
using PRKen = PssZipRec;
using PRCity1 = PssZipRec;
using PRCity2 = PssZipRec;
using PRTown = PssZipRec;

// The load failure: "ZIZODE7.DAT Load Error" + marker of the last step
// passed + " " + the system's error code.
class TssZip7Err : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("TssZip7Err"); }
};

// Address texts; each item carries its display kind.
class TssZipAddrList : public TStringList {
public:
    int DispType(int Index) const;
    void SetDispType(int Index, int Value);
};

// The fixed lengths of the record kinds and the steps from one record to
// the next. The steps answer nullptr at the end of the table (or where the
// block ends).
class TssCustomZip7 : public TObject {
public:
    TssCustomZip7();

    PRKen NextKen(PRKen Ken) const;
    PRCity1 NextCity1(PRCity1 City1) const;
    PRCity2 NextCity2(PRCity2 City2) const;
    PRTown NextTown(PRTown Town) const;

    // The record at P when one lies there completely, else nullptr.
    PRKen CheckKen(PssZipRec P) const;
    PRCity1 CheckCity1(PssZipRec P) const;
    PRCity2 CheckCity2(PssZipRec P) const;
    PRTown CheckTown(PssZipRec P) const;

    // Record fields (the record must be one that a step or check answered).
    static int Int24(PssZipRec P);
    static int City1Zip7A(PRCity1 P) { return Int24(P); }
    static int City1Zip7B(PRCity1 P) { return Int24(P + 3); }
    static int City1KenCode(PRCity1 P);
    static int City1City2OffsetA(PRCity1 P);
    static int City1City2OffsetB(PRCity1 P);
    static int City1TownOffsetA(PRCity1 P);
    static int City1TownOffsetB(PRCity1 P);
    static int City2Zip7A(PRCity2 P) { return Int24(P); }
    static int City2Zip7B(PRCity2 P) { return Int24(P + 3); }
    static int City2TownOffsetA(PRCity2 P);
    static int City2TownOffsetB(PRCity2 P);
    static int TownZip7(PRTown P) { return Int24(P); }
    static int TownCity2Offset(PRTown P);
    static int TownCount(PRTown P);

protected:
    std::uint16_t fRCity1FixLen;
    std::uint16_t fRCity2FixLen;
    std::uint16_t fRTownFixLen;
    // The loaded bytes; empty until a dictionary was loaded.
    PssZipRec fBlockTop = nullptr;
    PssZipRec fBlockEnd = nullptr;

    bool Inside(PssZipRec P, std::int64_t Len) const;
    static bool IsTableEnd(PssZipRec P);
    // The name of a record with the given fixed part, as bytes.
    static QByteArray RecName(PssZipRec P, int FixLen);
};

class TssZip7 : public TssCustomZip7 {
public:
    // Loads the common data folder's "ZIZODE7.DAT".
    TssZip7();
    // Loads the given file.
    static TssZip7* CreateFromFile(const QString& FileName);
    ~TssZip7() override;
    TssZip7(const TssZip7&) = delete;
    TssZip7& operator=(const TssZip7&) = delete;

    // Address of a code ("1000001", "100-0001"; shorter codes are padded
    // with zeros on the right); empty when the dictionary does not hold it.
    QString GetAddress(const QString& zip7);
    // Address of a partial code of 2 to 7 digits, each level as far as the
    // code makes it unique; the level names stay readable afterwards.
    QString GetFromIncompleteZip(const QString& zip);
    // The choice list of a full code; a new list that the caller frees.
    TssZipAddrList* GetAddressList(const QString& zip7);
    // Seven digits without hyphen, or empty; never raises.
    QString GetZipCode(const QString& Address);

    PssZipRec KenTop() const { return fKenMem; }
    PssZipRec City1Top() const { return fCity1Mem; }
    PssZipRec City2Top() const { return fCity2Mem; }
    PssZipRec TownTop() const { return fTownMem; }
    const QString& Prefecture() const { return fPrefectureName; }
    const QString& City1() const { return fCity1Name; }
    const QString& City2() const { return fCity2Name; }
    const QString& Town() const { return fTownName; }
    // The town record of the last full-code lookup, or nullptr.
    PRTown TownInfo() const { return fTownInfo; }

    // ---- lower level ----
    // Table start + offset; the block end for an offset past it, nullptr
    // for a negative one.
    PssZipRec GetCity1Ptr(std::int64_t Offset) const;
    PssZipRec GetCity2Ptr(std::int64_t Offset) const;
    PssZipRec GetTownPtr(std::int64_t Offset) const;
    PRCity1 SearchCity1(int zip7, PRCity1 city1From) const;
    PRCity1 SearchCity1WithScope(int zip7From, int zip7To, PRCity1 city1From) const;
    PRCity2 SearchCity2(int zip7, PRCity2 fromCity2, PRCity2 toCity2) const;
    PRTown SearchTown(int zip7, PRTown fromTown, PRTown toTown) const;
    PRTown SearchTownWithScope(int zip7From, int Zip7To, PRTown fromTown, PRTown toTown) const;
    void ClearNames();
    void GetKenName(int kenCode);
    void GetCity1Name(PRCity1 city1);
    void GetCity2Name(PRCity2 city2);
    void GetTownName(PRTown town);

    // ---- pieces of the reverse lookup, public for the screens' checks ----
    // Score of an address rest against a town name (a byte length), or -1.
    static int MatchTownName(const QString& Rest, const QString& Name);
    static bool IsNumberInRange(const QString& Text, const QString& Qualifier);
    // The first number of the text (full-width digits, "の" or "－" as the
    // decimal point); -1 when there is none. Raises EConvertError for a
    // collected text that is no number.
    static double GetFirstNumber(const QString& Text);
    static QString KanjiDigitsToZenkaku(const QString& Text);

private:
    explicit TssZip7(const QString& FileName);
    QByteArray fMemDB;
    PssZipRec fKenMem = nullptr;
    PssZipRec fCity1Mem = nullptr;
    PssZipRec fCity2Mem = nullptr;
    PssZipRec fTownMem = nullptr;
    PRTown fTownInfo = nullptr;
    QString fPrefectureName;
    QString fCity1Name;
    QString fCity2Name;
    QString fTownName;

    void LoadDictionary(const QString& FileName);
    static QString RemoveHyphen(const QString& zip);
    static int ZipToInt(const QString& zip);
    bool FindAddress(int code);
    QString FindKenByZip2(int d);
    QString FindCity1ByZip3(int d);
    QString FindCity2ByZip5(int d);
    void MakeAddressList(TssZipAddrList* List) const;
    QString FindZipByKen(const QByteArray& Address);
    QString FindZipByCity1(const QByteArray& Rest, int kenCode);
    QString FindZipByCity2(const QByteArray& Rest, PRCity2 fromCity2, PRCity2 toCity2);
    QString FindZipByTown(const QByteArray& Rest, PRTown fromTown, PRTown toTown);
    QString AddressNames() const;
};
