#pragma once
// The LHA archive format as far as the archiver writes and reads it: the
// CRC-16 of the entries, the level-2 header that every entry we write gets,
// and the stored names of headers of any level.
//
// Stored names are in code page 932 (the system's ANSI code page), as the
// Windows archivers wrote them. Folder separators are 0xFF in the folder
// name of level-1 and level-2 headers, "\" (sometimes "/") in the name of
// level-0 and level-1 headers. A "\" can also be the second byte of a
// two-byte character ("表" is 0x95 0x5C), so names are split with the code
// page in mind, never byte by byte.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// CRC-16 of LHA (polynomial 0xA001, reflected, start 0), continued from Crc.
std::uint16_t LhaCrc16(const char* Data, std::size_t Length, std::uint16_t Crc = 0);
inline std::uint16_t LhaCrc16(const QByteArray& Data, std::uint16_t Crc = 0)
{
    return LhaCrc16(Data.constData(), std::size_t(Data.size()), Crc);
}

// Methods we write.
inline constexpr char LhaMethodStored[] = "-lh0-";
inline constexpr char LhaMethodLh5[] = "-lh5-";
inline constexpr char LhaMethodDir[] = "-lhd-";

// What a level-2 header of ours carries.
struct TLhaHeaderFields {
    QByteArray Method = LhaMethodLh5; // five characters
    std::uint32_t CompressedSize = 0;
    std::uint32_t OriginalSize = 0;
    std::uint32_t UnixTime = 0;       // last write time, seconds since 1970 (UTC)
    std::uint16_t Crc = 0;            // CRC-16 of the original data
    QStringList Folders;              // folder names of the stored path, outermost first
    QString FileName;                 // empty for a folder entry
};

// The complete level-2 header (header CRC included). False when a name
// cannot be written in code page 932 or is empty, or the header would grow
// beyond what a level-2 header holds.
bool LhaBuildLevel2Header(const TLhaHeaderFields& Fields, QByteArray& Header);
// Offsets of the fields that are filled in once the data is written.
inline constexpr int LhaL2OffCompressed = 7;
inline constexpr int LhaL2OffOriginal = 11;
inline constexpr int LhaL2OffCrc = 21;
// Puts sizes and CRC into a header made by LhaBuildLevel2Header and renews
// its header CRC.
void LhaPatchLevel2Header(QByteArray& Header, std::uint32_t CompressedSize, std::uint32_t OriginalSize,
                          std::uint16_t Crc);

// A stored name taken apart.
struct TLhaStoredName {
    // Components from the archive, decoded from code page 932, outermost
    // first; "." and empty components are dropped.
    QStringList Parts;
    // The stored name began with a separator or a drive ("C:").
    bool Absolute = false;
    // A component is "..".
    bool ParentRef = false;
    // The header names a folder.
    bool IsFolder = false;
    // The path for listing: the parts joined with "/" (a folder ends with
    // "/"); an absolute name keeps its leading "/" or drive.
    QString Path() const;
    // Whether it may be unpacked below a folder.
    bool Safe() const { return !Absolute && !ParentRef && !Parts.isEmpty(); }
};

// The stored name of a raw header (the bytes of the whole header, extended
// headers included) of level 0, 1 or 2. False when the header is too short
// to hold its name.
bool LhaParseStoredName(const QByteArray& RawHeader, bool IsFolder, TLhaStoredName& Name);

// Code page 932 and back. The encoder answers false for text the code page
// cannot hold as it is; the JIS forms 〜 ‖ − — ¢ £ ¬ are written as the code
// page's ～ ∥ － ― ￠ ￡ ￢ (and read back as those).
bool LhaEncodeName(const QString& Text, QByteArray& Bytes);
QString LhaDecodeName(const QByteArray& Bytes);
