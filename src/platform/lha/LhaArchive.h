#pragma once
// Archive operations of the archiver: listing and checking (headers read by
// the LHA reading library, liblhasa), unpacking (decoded by it), packing
// with our own -lh5- encoder, and deleting entries.
//
// Every change writes a new archive beside the old one and renames it into
// place, so a failure leaves the archive as it was. Entries that a change
// keeps are copied byte for byte; new entries get level-2 headers with
// their names in code page 932, -lh5- data, or -lh0- when compression does
// not make them smaller.
//
// Unpacking refuses the whole archive, before anything is written, when an
// entry it would unpack has an absolute name, a ".." component or is a
// symbolic link; it never writes through a symbolic link below the target
// folder.
//
// Results are 0 or one of the error codes below.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/lha/LhaFormat.h"

// The archiver's error codes.
constexpr int LHA_ERR_DISK_SPACE = 0x8005;      // the disk is full
constexpr int LHA_ERR_METHOD = 0x8009;          // a compression method we cannot decode
constexpr int LHA_ERR_FILE_CRC = 0x800C;        // decoded data fails its CRC or length
constexpr int LHA_ERR_FILE_OPEN = 0x800D;       // a file to pack cannot be opened
constexpr int LHA_ERR_MAKEDIRECTORY = 0x8012;   // a folder cannot be made
constexpr int LHA_ERR_CANNOT_WRITE = 0x8013;    // a file or the archive cannot be written
constexpr int LHA_ERR_ARC_FILE_OPEN = 0x8018;   // the archive cannot be opened
constexpr int LHA_ERR_NOT_ARC_FILE = 0x8019;    // not an archive, or a damaged one
constexpr int LHA_ERR_FILE_STYLE = 0x801B;      // a name that cannot be stored or unpacked safely
constexpr int LHA_ERR_COMMAND_NAME = 0x801C;    // an unknown command or a command without archive
constexpr int LHA_ERR_HARC_ISNOT_OPENED = 0x8021; // the handle is not an open archive
constexpr int LHA_ERR_NOT_SEARCH_MODE = 0x8022; // FindNext without FindFirst
constexpr int LHA_ERR_NOT_SUPPORT = 0x8023;     // an entry kind we do not unpack (symbolic link)
constexpr int LHA_ERR_TOO_BIG = 0x8026;         // a file of 4 GB or more
constexpr int LHA_ERR_NOT_FIND_FILE = 0x8031;   // nothing matched the names given

// One entry as the archive holds it.
struct TLhaEntry {
    TLhaStoredName Name;
    QByteArray Method;             // "-lh5-" ...
    std::int64_t HeaderOffset = 0; // where its header begins
    std::int64_t HeaderSize = 0;   // header with its extended headers
    std::int64_t CompressedSize = 0;
    std::int64_t OriginalSize = 0;
    std::uint16_t Crc = 0;
    std::uint32_t UnixTime = 0;
    int Level = 0;
    char OsType = 0;
    bool IsSymLink = false;
    bool IsFolder() const { return Name.IsFolder; }
};

// The entries of an archive after the basic check: every header sound, the
// entries back to back from the first byte, the data inside the file, and
// the archive ends with its end mark (or at the end of the file). An
// archive of no entries is the end mark alone.
int LhaListEntries(const QString& Archive, std::vector<TLhaEntry>& Entries);
// The basic check, and with Full also every entry decoded against its CRC.
bool LhaCheckArchive(const QString& Archive, bool Full);

// Whether a name matches a mask as the archiver matches: "*" and "?", case
// ignored, "*.*" any name, a mask ending in ".*" also a name without dot.
bool LhaMatchMask(const QString& Name, const QString& Mask);
// Whether the entry matches one of the masks (none: every entry). A mask
// with a folder separator is matched against the stored path, else against
// the last component of it.
bool LhaEntryMatches(const TLhaEntry& Entry, const QStringList& Masks);

// What an existing file does to an unpacked one.
enum class TLhaOverwrite {
    Newer,  // replaced when the stored entry is newer than the file
    Always, // always replaced
    Never   // kept
};

// Unpacks the entries matching Masks into Folder (made when missing). With
// Paths the stored folders are made below it, otherwise every file lands
// in Folder itself and folder entries are skipped.
int LhaExtract(const QString& Archive, const QString& Folder, const QStringList& Masks, TLhaOverwrite Mode,
               bool Paths);

// A file or folder to pack, and the name it gets in the archive.
struct TLhaSource {
    QString LocalPath;
    QStringList Folders; // stored folders, outermost first
    QString FileName;    // empty for a folder entry
    bool IsFolder = false;
    QString StoredPath() const;
};

// The files named by one argument: a file, a folder, or a mask in the last
// component. Without Recurse only files are taken (a folder alone gives
// nothing); with it, matching folders are taken with everything below them
// and keep their names relative to the argument's folder. Symbolic links
// below a folder are not followed. The file Exclude (the archive itself)
// is never taken. Answers 0 or an error (LHA_ERR_NOT_FIND_FILE when a named
// file does not exist).
int LhaCollectSources(const QString& Argument, bool Recurse, const QString& Exclude,
                      std::vector<TLhaSource>& Sources);

// Adds the sources to the archive (made when missing): an entry of the same
// stored name (case ignored) is replaced in its place, others are added at
// the end. With UpdateOnly a source replaces an entry only when the file is
// newer.
int LhaAddSources(const QString& Archive, const std::vector<TLhaSource>& Sources, bool UpdateOnly);

// Removes the entries matching Masks; LHA_ERR_NOT_FIND_FILE when none does.
int LhaDeleteEntries(const QString& Archive, const QStringList& Masks);
