#pragma once
// The office information file "VRMUSR2.INF" of the maker's products, and
// the kind of an executable image.
//
// VRMUSR2.INF keeps the user's office (accounting office): its code and
// names, the head's name, the supply and finance codes and the telephone
// numbers of the access points. It is one record of 128 bytes, and a second
// one with the long office name when the file is 256 bytes or longer.
// Texts are code page 932, numbers decimal digits with leading zeros (a
// blank digit reads as 0); every byte is stored XORed with one fixed byte.
//
// Record 1:  0 office code (5)       5 short office name (32, padded with
//           37 access point tel (17)      full-width blanks 0x81 0x40)
//           54 head's name (16)      70 tel TPS (17)    87 tel LEX (17)
//          104 supply code (3)      107 finance code (2)
//          109 tel ASYNC (17)       126 access point code (2)
// Record 2:  0 long office name (60) 60 filler (68 blanks)
// Telephone fields are padded with blanks.
//
// TssPEInfo tells a 16-bit program (an "MZ" header only) from a Windows
// program (an "MZ" header pointing to a "PE" header).
#include "platform/vcl/Classes.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <memory>

// The byte every byte of the file is XORed with.
constexpr unsigned char VRMUSR2_SCRAMBLE = 0xA7;
constexpr int VRMUSR2_RECORD_SIZE = 128;
inline constexpr char VRMUSR2_FILE_NAME[] = "VRMUSR2.INF";

using TVrmusr2Record = std::array<char, VRMUSR2_RECORD_SIZE>;

// The drive check that reading (Mode 0) and writing (Mode 1) make first:
// the file component's DrvCheck, which asks the user to retry, belongs to
// the control library, and the program's start puts it here. Empty is the
// drive's media check without a question (ssDriveMediaError).
using TVrmusrDriveCheck = std::function<bool(QChar Drive, Word Mode)>;
void SetVrmusrDriveCheck(TVrmusrDriveCheck Check);

class TaaVrmusrInf : public TObject {
public:
    // Create: OutputDir := FileDir, then reads VRMUSR2.INF in that folder.
    explicit TaaVrmusrInf(const QString& FileDir = QString());
    // CreateFileName: OutputDir from the file's folder, then reads that
    // file.
    static std::unique_ptr<TaaVrmusrInf> CreateFileName(const QString& FileName);

    // The folder rule: empty is the maker's data folder; a folder without a
    // drive gets the drive of the command interpreter in front (a local
    // absolute path and a network path keep theirs); a final separator is
    // dropped except from a root.
    const QString& OutputDir() const { return FOutputDir; }
    void SetOutputDir(const QString& Value);

    // Codes 0, the names full-width blanks (16, 30, 8), the telephone
    // numbers 17 blanks.
    void Clear();
    // Reads the file (see the class comment): fields cleared first; a
    // missing file (or folder, or a drive that fails its check) leaves them
    // cleared; a file that cannot be read raises Exception
    // "読み込みできません。事務所情報ファイルが壊れている可能性があります。".
    void Read();
    // Writes record 1 and, with Force256 or when the file held record 2,
    // record 2 over the start of the file (made when missing), keeping its
    // read-only attribute. False when the drive fails its check, the folder
    // cannot be made or the file cannot be written.
    bool Write(bool Force256 = false);

    // The file's full name.
    QString FileName() const;

    // The properties. The text writers keep at most the field's width in
    // characters (32, 60, 16, 17); writing keeps whole characters within
    // the field's bytes.
    int JimsyoCode() const { return FJimsyoCode; }
    void SetJimsyoCode(int Value) { FJimsyoCode = Value; }
    const QString& JimsyoName16() const { return FJimsyoName16; }
    void SetJimsyoName16(const QString& Value);
    const QString& JimsyoName30() const { return FJimsyoName30; }
    void SetJimsyoName30(const QString& Value);
    int ZaimuCode() const { return FZaimuCode; }
    void SetZaimuCode(int Value) { FZaimuCode = Value; }
    const QString& BossName() const { return FBossName; }
    void SetBossName(const QString& Value);
    const QString& AccessPointTel() const { return FAccessPointTel; }
    void SetAccessPointTel(const QString& Value);
    const QString& AccessPointTel_TPS() const { return FAccessPointTel_TPS; }
    void SetAccessPointTel_TPS(const QString& Value);
    const QString& AccessPointTel_LEX() const { return FAccessPointTel_LEX; }
    void SetAccessPointTel_LEX(const QString& Value);
    const QString& AccessPointTel_ASYNC() const { return FAccessPointTel_ASYNC; }
    void SetAccessPointTel_ASYNC(const QString& Value);
    int SupplyCode() const { return FSupplyCode; }
    void SetSupplyCode(int Value) { FSupplyCode = Value; }
    int AccessPointCode() const { return FAccessPointCode; }
    void SetAccessPointCode(int Value) { FAccessPointCode = Value; }
    // The file held record 2.
    bool Is256() const { return flg_Is256; }

    // The records as last read or built (unscrambled).
    const TVrmusr2Record& Record1() const { return bufusr2; }
    const TVrmusr2Record& Record2() const { return bufusr2_2; }

private:
    QString FOutputDir;
    TVrmusr2Record bufusr2 {};
    TVrmusr2Record bufusr2_2 {};
    int FJimsyoCode = 0;
    QString FJimsyoName16;
    QString FJimsyoName30;
    int FZaimuCode = 0;
    QString FBossName;
    QString FAccessPointTel;
    QString FAccessPointTel_TPS;
    QString FAccessPointTel_LEX;
    QString FAccessPointTel_ASYNC;
    int FSupplyCode = 0;
    int FAccessPointCode = 0;
    bool flg_Is256 = false;

    struct TFromFileName {};
    TaaVrmusrInf(TFromFileName, const QString& FileName);
    void BuildRecords();
    void ParseRecords();
};

enum class TssPEImageType { pe16 = 1, pe32 = 2, pe64 = 4 };
constexpr TssPEImageType pe16 = TssPEImageType::pe16;
constexpr TssPEImageType pe32 = TssPEImageType::pe32;
constexpr TssPEImageType pe64 = TssPEImageType::pe64;

class TssPEImageTypes {
public:
    TssPEImageTypes() = default;
    TssPEImageTypes(TssPEImageType t) : FBits(static_cast<unsigned>(t)) {}
    bool Contains(TssPEImageType t) const { return (FBits & static_cast<unsigned>(t)) != 0; }
    bool Empty() const { return FBits == 0; }
    bool operator==(const TssPEImageTypes&) const = default;

private:
    unsigned FBits = 0;
};

class TssPEInfo : public TObject {
public:
    TssPEInfo() = default;

    const QString& FileName() const { return FFileName; }
    // Reads the header of an existing ".EXE" or ".DLL" file (either form of
    // path); any other file, and one that cannot be read, has no type.
    void SetFileName(const QString& Value);
    TssPEImageTypes ImageType() const { return FImageType; }
    bool Is16bit() const { return FImageType.Contains(pe16); }

private:
    QString FFileName;
    TssPEImageTypes FImageType;
};
