/*
 * Lists, checks, extracts and rewrites LHA archives. Reading goes through LhaArcReader, which lets
 * liblhasa parse and decode but compares byte positions itself, so a gap or a cut-off entry counts
 * as damage. Adding and deleting both list the old archive first, turn the result into a plan of
 * kept entries and new sources, and have lhaArcWrite build the whole archive anew. Extraction
 * makes two passes that must see the same entries in the same order: the first chooses and
 * refuses, the second writes. The int results are 0 for success or an LHA_ERR code.
 */
#include "platform/lha/LhaArchive.h"

#include "platform/lha/Lh5Encoder.h"
#include "platform/rtl/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lha_reader.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// ---- reading through liblhasa ----------------------------------------------

// The file under the reader, counting where the reader stands, so that each
// header's place in the file is known and nothing is skipped unnoticed.
struct LhaArcStream {
    QFile File;
    std::int64_t Pos = 0;
    // Taken once when the archive is opened; skips and entry ends are measured against it.
    std::int64_t Size = 0;
};

// Read callback for liblhasa: the number of bytes read, which may be fewer than asked near the end
// of the file, 0 at the end, or -1 on failure. Pos moves only by what was really read, because
// header offsets are computed from it.
int lhaArcStreamRead(void* handle, void* buf, size_t len)
{
    auto* s = static_cast<LhaArcStream*>(handle);
    const qint64 n = s->File.read(static_cast<char*>(buf), qint64(len));
    if (n < 0)
        return -1;
    s->Pos += n;
    return int(n);
}

int lhaArcStreamSkip(void* handle, size_t bytes)
{
    auto* s = static_cast<LhaArcStream*>(handle);
    // A QFile can be positioned beyond its end without an error, so the bound is tested here. With
    // Size 100 and Pos 90, skipping 10 succeeds and skipping 11 answers 0, leaving Pos at 90.
    if (s->Pos + std::int64_t(bytes) > s->Size || !s->File.seek(s->Pos + std::int64_t(bytes)))
        return 0;
    s->Pos += std::int64_t(bytes);
    return 1;
}

// There is no close callback: the QFile belongs to LhaArcStream and closes with it.
const LHAInputStreamType lhaArcStreamType = {lhaArcStreamRead, lhaArcStreamSkip, nullptr};

// One pass over an archive.
class LhaArcReader {
public:
    explicit LhaArcReader(const QString& fileName) { FStream.File.setFileName(fileName); }
    ~LhaArcReader()
    {
        // The reader works on the input stream, so it is freed first. FStream, which the input
        // stream points to, is a member and outlives both.
        if (FReader)
            lha_reader_free(FReader);
        if (FInput)
            lha_input_stream_free(FInput);
    }
    // A copy would free the two library handles twice, and its input stream would still point at
    // the FStream of the original.
    LhaArcReader(const LhaArcReader&) = delete;
    LhaArcReader& operator=(const LhaArcReader&) = delete;

    // Must succeed before Next or ReadData is called, as both pass FReader to the library
    // unchecked. After a failure the destructor releases whatever was already made.
    bool Open()
    {
        if (!FStream.File.open(QIODevice::ReadOnly))
            return false;
        FStream.Size = FStream.File.size();
        FInput = lha_input_stream_new(&lhaArcStreamType, &FStream);
        if (FInput)
            FReader = lha_reader_new(FInput);
        // With this policy a folder entry is handed out once, at its place in the file. The other
        // policies hand it out again later, which would upset the position check in Next.
        if (FReader)
            lha_reader_set_dir_policy(FReader, LHA_READER_DIR_PLAIN);
        return FReader != nullptr;
    }

    // The next entry; false at the end of the archive and on damage
    // (Damaged() then tells which).
    bool Next(TLhaEntry& e)
    {
        if (FDone)
            return false;
        // The header belongs to the reader and lasts only until the next call, so what is needed
        // from it is copied into e. Data of the previous entry that was not read is skipped by the
        // library here.
        LHAFileHeader* h = lha_reader_next_file(FReader);
        if (!h) {
            FDone = true;
            FDamaged = !EndsCleanly();
            return false;
        }
        // The stream now stands right behind the header, where the entry's data begin, so the
        // header's start is found by subtracting its raw length. For example, a 50-byte header
        // that ends at 50 starts at 0; with 100 data bytes the next one must start at 150. If a
        // 40-byte header then ends at 200, it starts at 160, and ten bytes were skipped.
        const std::int64_t headerEnd = FStream.Pos;
        const auto rawLen = std::int64_t(h->raw_data_len);
        e = TLhaEntry();
        e.HeaderOffset = headerEnd - rawLen;
        e.HeaderSize = rawLen;
        e.CompressedSize = std::int64_t(h->compressed_length);
        e.OriginalSize = std::int64_t(h->length);
        e.Crc = h->crc;
        e.UnixTime = h->timestamp;
        e.Level = h->header_level;
        e.OsType = char(h->os_type);
        // The method field is five characters; the bounded length keeps the read inside it even
        // without a terminating zero.
        e.Method = QByteArray(h->compress_method, int(qstrnlen(h->compress_method, 5)));
        e.IsSymLink = h->symlink_target != nullptr;
        // Entries lie back to back from the first byte; a reader that
        // skipped something to find this header found it in damage.
        if (e.HeaderOffset != FExpected || headerEnd + e.CompressedSize > FStream.Size) {
            FDone = true;
            FDamaged = true;
            return false;
        }
        // The names as stored, in code page 932 (the library would split
        // a two-byte character at its "\" byte).
        const QByteArray raw(reinterpret_cast<const char*>(h->raw_data), qsizetype(rawLen));
        if (!LhaParseStoredName(raw, e.Method == LhaMethodDir, e.Name)) {
            FDone = true;
            FDamaged = true;
            return false;
        }
        // Set only once the entry has passed the checks, so EndsCleanly looks for the end mark
        // behind the last good entry.
        FExpected = headerEnd + e.CompressedSize;
        FCurrent = e;
        ++FCount;
        return true;
    }

    bool Damaged() const { return FDamaged; }

    // Decodes the current entry into out (nullptr: only checks it): 0, or
    // an error when its data fails its length or CRC.
    int ReadData(QIODevice* out)
    {
        if (FCurrent.IsFolder() || FCurrent.IsSymLink)
            return 0;
        // The data are decoded in pieces of 64 KiB, with length and CRC summed up along the way,
        // so memory use does not depend on the entry's size. The verdict comes only at the end:
        // out may by then hold bad data, which the caller has to discard.
        std::vector<char> buf(64 * 1024);
        std::int64_t total = 0;
        std::uint16_t crc = 0;
        for (;;) {
            const size_t n = lha_reader_read(FReader, buf.data(), buf.size());
            if (n == 0)
                break;
            crc = LhaCrc16(buf.data(), n, crc);
            total += std::int64_t(n);
            // Tested before the write, so out never receives more bytes than the header promises.
            if (total > FCurrent.OriginalSize)
                return LHA_ERR_FILE_CRC;
            if (out && out->write(buf.data(), qint64(n)) != qint64(n))
                return LHA_ERR_CANNOT_WRITE;
        }
        // A method the library cannot decode yields no bytes at all, just as broken data may. The
        // list of known methods separates the two, so that the caller gets a fitting error.
        if (total == 0 && FCurrent.OriginalSize > 0 && !KnownMethod(FCurrent.Method))
            return LHA_ERR_METHOD;
        if (total != FCurrent.OriginalSize || crc != FCurrent.Crc)
            return LHA_ERR_FILE_CRC;
        return 0;
    }

private:
    LhaArcStream FStream;
    LHAInputStream* FInput = nullptr;
    LHAReader* FReader = nullptr;
    TLhaEntry FCurrent;
    std::int64_t FExpected = 0;
    int FCount = 0;
    bool FDone = false;
    bool FDamaged = false;

    static bool KnownMethod(const QByteArray& m)
    {
        static const char* const known[] = {"-lh0-", "-lh1-", "-lh4-", "-lh5-", "-lh6-", "-lh7-", "-lz4-", "-lz5-", "-lzs-"};
        return std::any_of(std::begin(known), std::end(known), [&](const char* k) { return m == k; });
    }

    // After the last entry: the end mark (a zero byte), or the end of the
    // file right after an entry. Anything else is a header the reader
    // could not take.
    bool EndsCleanly()
    {
        // A missing end mark is accepted after at least one entry. A file of no bytes is therefore
        // damaged, while a file of a single zero byte is a valid empty archive.
        if (FExpected == FStream.Size)
            return FCount > 0;
        if (FExpected > FStream.Size)
            return false;
        // A second handle is used because the library may have read past this place, and the
        // position of its own stream must stay in step with Pos.
        QFile f(FStream.File.fileName());
        char c = 1;
        if (!f.open(QIODevice::ReadOnly) || !f.seek(FExpected) || f.read(&c, 1) != 1)
            return false;
        return c == 0;
    }
};

// ---- names and files -------------------------------------------------------

bool lhaArcHasWildcard(const QString& s)
{
    return s.contains(u'*') || s.contains(u'?');
}

bool lhaArcMatchHere(const QString& name, qsizetype ni, const QString& mask, qsizetype mi)
{
    while (mi < mask.size()) {
        const QChar m = mask[mi];
        if (m == u'*') {
            // A run of stars means the same as one, and folding it saves needless recursion.
            while (mi < mask.size() && mask[mi] == u'*')
                ++mi;
            if (mi == mask.size())
                return true;
            // Tries each possible length for the star, starting with none. For "a*c" and "abcc"
            // the rest "c" fails at "bcc", fits at "cc" but leaves one character over, and matches
            // at the last "c".
            for (qsizetype k = ni; k <= name.size(); ++k)
                if (lhaArcMatchHere(name, k, mask, mi))
                    return true;
            return false;
        }
        if (ni >= name.size())
            return false;
        if (m != u'?' && m.toCaseFolded() != name[ni].toCaseFolded())
            return false;
        ++ni;
        ++mi;
    }
    return ni == name.size();
}

// An lstat that does not follow a symbolic link: 0 missing, 1 file,
// 2 folder, 3 link or anything else.
int lhaArcKind(const QString& path)
{
    struct stat st {};
    // Any failure of lstat gives 0, not only a missing file; the callers then try to create the
    // path and meet the real obstacle there.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    if (S_ISLNK(st.st_mode))
        return 3;
    if (S_ISDIR(st.st_mode))
        return 2;
    if (S_ISREG(st.st_mode))
        return 1;
    return 3;
}

// Makes the folders of parts below root, refusing to pass through a
// symbolic link or a file.
bool lhaArcMakeFolders(const QString& root, const QStringList& parts)
{
    // Checks one level at a time: for "a" and "b" below "/out" it looks at "/out/a", then
    // "/out/a/b". A stored path thus cannot lead out of root through a link lying inside it. Root
    // itself is not examined. Folders made before a refusal stay.
    QString path = root;
    for (const QString& p : parts) {
        path += u'/' + p;
        const int kind = lhaArcKind(path);
        if (kind == 2)
            continue;
        if (kind != 0 || !QDir().mkdir(path))
            return false;
    }
    return true;
}

// Sets access and modification time alike, to the second. The result is ignored: a file whose time
// cannot be set still counts as extracted.
void lhaArcSetTime(const QString& path, std::uint32_t unixTime)
{
    struct timespec times[2];
    times[0].tv_sec = time_t(unixTime);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

int lhaArcWriteError(const TAtomicFile& f)
{
    return f.DiskFull() ? LHA_ERR_DISK_SPACE : LHA_ERR_CANNOT_WRITE;
}

// ---- writing ------------------------------------------------------------------

// Writes one source as a new entry at the current end of out.
int lhaArcWriteSource(TAtomicFile& out, const TLhaSource& src)
{
    TLhaHeaderFields fields;
    fields.Folders = src.Folders;
    fields.FileName = src.FileName;
    const QFileInfo info(src.LocalPath);
    // The header holds an unsigned 32-bit time. A file dated before 1970 gets 0; without the
    // clamp, -1 would turn into 4294967295, a date in 2106.
    fields.UnixTime = std::uint32_t(std::max<qint64>(0, info.lastModified().toSecsSinceEpoch()));
    QByteArray header;
    if (src.IsFolder) {
        fields.Method = LhaMethodDir;
        if (!LhaBuildLevel2Header(fields, header))
            return LHA_ERR_FILE_STYLE;
        return out.write(header) == header.size() ? 0 : lhaArcWriteError(out);
    }

    QFile in(src.LocalPath);
    if (!in.open(QIODevice::ReadOnly))
        return LHA_ERR_FILE_OPEN;
    const qint64 size = in.size();
    // The size fields have 32 bits, so 4294967295 bytes is the most an entry can hold.
    if (size > qint64(0xFFFFFFFFu))
        return LHA_ERR_TOO_BIG;
    // This method is provisional. Sizes, CRC and perhaps the method are known only after the data,
    // so the header is written now to reserve its room and written again at the end. Its length
    // must not change in between, or it would run into the data.
    fields.Method = size > 0 ? LhaMethodLh5 : LhaMethodStored;
    if (!LhaBuildLevel2Header(fields, header))
        return LHA_ERR_FILE_STYLE;
    const qint64 headerPos = out.pos();
    if (out.write(header) != header.size())
        return lhaArcWriteError(out);
    const qint64 dataPos = out.pos();

    std::vector<char> buf(64 * 1024);
    std::uint16_t crc = 0;
    qint64 original = 0;
    qint64 compressed = 0;
    bool stored = size == 0;
    if (!stored) {
        TLh5Encoder enc(&out);
        // Data that would not get smaller is stored as it is.
        enc.SetLimit(size - 1);
        bool ok = true;
        for (;;) {
            const qint64 n = in.read(buf.data(), qint64(buf.size()));
            if (n < 0)
                return LHA_ERR_FILE_OPEN;
            if (n == 0)
                break;
            // The CRC covers the original bytes, not the compressed ones, as ReadData checks it
            // after decoding.
            crc = LhaCrc16(buf.data(), std::size_t(n), crc);
            original += n;
            if (!enc.Write(buf.data(), n)) {
                ok = false;
                break;
            }
        }
        if (ok)
            ok = enc.Finish();
        // The encoder answers false both for a failed device and for a passed limit. Only the
        // second is a reason to store the data.
        if (!ok && !enc.LimitExceeded())
            return lhaArcWriteError(out);
        stored = !ok || original > qint64(0xFFFFFFFFu);
        compressed = enc.CompressedSize();
    }
    if (stored) {
        // Back to the start of the data: what the encoder wrote is never
        // longer than the file, so the stored copy covers it all.
        if (!out.seek(dataPos) || !in.seek(0))
            return LHA_ERR_CANNOT_WRITE;
        // The file is read anew, so its CRC and length are also taken anew and describe the bytes
        // that are really stored.
        crc = 0;
        original = 0;
        for (;;) {
            const qint64 n = in.read(buf.data(), qint64(buf.size()));
            if (n < 0)
                return LHA_ERR_FILE_OPEN;
            if (n == 0)
                break;
            crc = LhaCrc16(buf.data(), std::size_t(n), crc);
            original += n;
            if (out.write(buf.data(), n) != n)
                return lhaArcWriteError(out);
        }
        if (original > qint64(0xFFFFFFFFu))
            return LHA_ERR_TOO_BIG;
        compressed = original;
        // The method stands at offset 2 of the header and both names are five bytes long, so
        // nothing else in it moves.
        header.replace(2, 5, QByteArray(LhaMethodStored));
    }
    LhaPatchLevel2Header(header, std::uint32_t(compressed), std::uint32_t(original), crc);
    // The last seek matters as much as the header: the next entry, or the end mark, is written at
    // the current position and has to follow this entry's data directly.
    if (!out.seek(headerPos) || out.write(header) != header.size() || !out.seek(dataPos + compressed))
        return lhaArcWriteError(out);
    return 0;
}

// Copies an entry of the old archive as it stands.
int lhaArcCopyEntry(QFile& old, TAtomicFile& out, const TLhaEntry& e)
{
    if (!old.seek(e.HeaderOffset))
        return LHA_ERR_NOT_ARC_FILE;
    // Header and data are copied as one run of bytes, so nothing is decoded or compressed again
    // and the stored CRC stays valid. If the old file ends before left reaches 0, the copy fails.
    std::int64_t left = e.HeaderSize + e.CompressedSize;
    std::vector<char> buf(64 * 1024);
    while (left > 0) {
        const qint64 n = old.read(buf.data(), std::min<qint64>(left, qint64(buf.size())));
        if (n <= 0)
            return LHA_ERR_NOT_ARC_FILE;
        if (out.write(buf.data(), n) != n)
            return lhaArcWriteError(out);
        left -= n;
    }
    return 0;
}

// One entry of a new archive: an old one kept, or a source.
struct LhaArcPlanItem {
    // Exactly one of the two is set. Both only point into vectors held by the caller, which must
    // stay unchanged until lhaArcWrite returns.
    const TLhaEntry* Old = nullptr;
    const TLhaSource* Source = nullptr;
};

int lhaArcWrite(const QString& archive, const std::vector<LhaArcPlanItem>& plan)
{
    // Old and out name the same path. Kept entries are read from the old archive while the new one
    // is being filled, so this depends on out leaving the old file in place until Commit.
    QFile old(archive);
    bool haveOld = false;
    for (const LhaArcPlanItem& item : plan)
        haveOld = haveOld || item.Old;
    // The old file is opened only if something is kept from it; for a new archive there is none to
    // open.
    if (haveOld && !old.open(QIODevice::ReadOnly))
        return LHA_ERR_ARC_FILE_OPEN;
    TAtomicFile out(archive);
    if (!out.open(QIODevice::WriteOnly))
        return LHA_ERR_CANNOT_WRITE;
    for (const LhaArcPlanItem& item : plan) {
        const int rc = item.Old ? lhaArcCopyEntry(old, out, *item.Old) : lhaArcWriteSource(out, *item.Source);
        if (rc != 0) {
            out.Cancel();
            return rc;
        }
    }
    // The zero byte that ends an archive, as EndsCleanly expects it. With an empty plan it is the
    // whole file.
    if (out.write("\0", 1) != 1) {
        out.Cancel();
        return lhaArcWriteError(out);
    }
    return out.Commit() ? 0 : lhaArcWriteError(out);
}

// The file name part of an entry's stored path, for masks without folder.
QString lhaArcLastPart(const TLhaEntry& e)
{
    return e.Name.Parts.isEmpty() ? QString() : e.Name.Parts.last();
}

// The form in which stored paths are compared: no case and no trailing slash. "Docs/" and "docs"
// give the same key, so a file can replace a folder entry of that name and the other way round.
QString lhaArcKey(const QString& storedPath)
{
    QString k = storedPath;
    if (k.endsWith(u'/'))
        k.chop(1);
    return k.toCaseFolded();
}

} // namespace

// ---- public -----------------------------------------------------------------

QString TLhaSource::StoredPath() const
{
    // A folder's own name is the last of Folders, and its path ends in a slash. Folders "a" and
    // "b" give "a/b/" for a folder, and "a/b/c.txt" for a file c.txt.
    QString p = Folders.join(u'/');
    if (IsFolder)
        return p + u'/';
    return p.isEmpty() ? FileName : p + u'/' + FileName;
}

// All or nothing: when damage is found, the good entries before it are dropped too, so callers
// never rewrite or extract from a partial list.
int LhaListEntries(const QString& Archive, std::vector<TLhaEntry>& Entries)
{
    Entries.clear();
    const QFileInfo info(Archive);
    if (!info.exists() || info.isDir())
        return LHA_ERR_ARC_FILE_OPEN;
    LhaArcReader reader(Archive);
    if (!reader.Open())
        return LHA_ERR_ARC_FILE_OPEN;
    TLhaEntry e;
    while (reader.Next(e))
        Entries.push_back(e);
    if (reader.Damaged()) {
        Entries.clear();
        return LHA_ERR_NOT_ARC_FILE;
    }
    return 0;
}

bool LhaCheckArchive(const QString& Archive, bool Full)
{
    // The quick check walks the headers only, so wrong data inside an entry goes unnoticed. The
    // full one decodes all entries against their length and CRC.
    if (!Full) {
        std::vector<TLhaEntry> entries;
        return LhaListEntries(Archive, entries) == 0;
    }
    LhaArcReader reader(Archive);
    if (!QFileInfo(Archive).isFile() || !reader.Open())
        return false;
    TLhaEntry e;
    while (reader.Next(e))
        if (reader.ReadData(nullptr) != 0)
            return false;
    return !reader.Damaged();
}

bool LhaMatchMask(const QString& Name, const QString& Mask)
{
    if (Mask == QLatin1String("*.*") || Mask == QLatin1String("*"))
        return true;
    if (lhaArcMatchHere(Name, 0, Mask, 0))
        return true;
    // "name.*" also takes "name" (the system matched an empty extension).
    if (Mask.endsWith(QLatin1String(".*")) && !Name.contains(u'.'))
        return lhaArcMatchHere(Name, 0, Mask.left(Mask.size() - 2), 0);
    return false;
}

bool LhaEntryMatches(const TLhaEntry& Entry, const QStringList& Masks)
{
    if (Masks.isEmpty())
        return true;
    for (QString mask : Masks) {
        mask.replace(u'\\', u'/');
        // A mask with a folder is compared with the whole stored path, without the final slash of
        // folder entries; one without is compared with the last part alone, in whatever folder the
        // entry lies.
        if (mask.contains(u'/')) {
            QString path = Entry.Name.Path();
            if (path.endsWith(u'/'))
                path.chop(1);
            if (LhaMatchMask(path, mask))
                return true;
        } else if (LhaMatchMask(lhaArcLastPart(Entry), mask)) {
            return true;
        }
    }
    return false;
}

int LhaExtract(const QString& Archive, const QString& Folder, const QStringList& Masks, TLhaOverwrite Mode,
               bool Paths)
{
    std::vector<TLhaEntry> entries;
    if (const int rc = LhaListEntries(Archive, entries); rc != 0)
        return rc;
    // Indexed by the entry's place in the archive, which is how the second pass finds its choices
    // again.
    std::vector<bool> chosen(entries.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TLhaEntry& e = entries[i];
        if (!LhaEntryMatches(e, Masks) || (e.IsFolder() && !Paths))
            continue;
        // The whole archive is refused before anything is written.
        if (!e.Name.Safe())
            return LHA_ERR_FILE_STYLE;
        if (e.IsSymLink)
            return LHA_ERR_NOT_SUPPORT;
        chosen[i] = true;
        any = true;
    }
    // An empty archive without masks is a success; masks that select nothing are an error.
    if (!any)
        return Masks.isEmpty() ? 0 : LHA_ERR_NOT_FIND_FILE;

    const QString root = QDir::cleanPath(QFileInfo(Folder).absoluteFilePath());
    if (!QFileInfo(root).isDir() && !QDir().mkpath(root))
        return LHA_ERR_MAKEDIRECTORY;

    LhaArcReader reader(Archive);
    if (!reader.Open())
        return LHA_ERR_ARC_FILE_OPEN;
    TLhaEntry e;
    // The index has to advance for skipped entries as well, so the count is kept in the loop
    // header, where continue cannot miss it.
    for (std::size_t i = 0; reader.Next(e); ++i) {
        if (i >= chosen.size())
            return LHA_ERR_NOT_ARC_FILE; // the archive changed under us
        if (!chosen[i])
            continue;
        QStringList folders = e.Name.Parts;
        const QString name = folders.takeLast();
        if (e.IsFolder()) {
            if (!lhaArcMakeFolders(root, e.Name.Parts))
                return LHA_ERR_MAKEDIRECTORY;
            continue;
        }
        // Without paths, files land directly in root. "a/x.txt" and "b/x.txt" then share one
        // target, and Mode decides whether the second replaces the first.
        if (!Paths)
            folders.clear();
        if (!lhaArcMakeFolders(root, folders))
            return LHA_ERR_MAKEDIRECTORY;
        const QString target = folders.isEmpty() ? root + u'/' + name : root + u'/' + folders.join(u'/') + u'/' + name;
        const int kind = lhaArcKind(target);
        // A folder, link or special file in the way is never replaced, whatever Mode says.
        if (kind == 2 || kind == 3)
            return LHA_ERR_CANNOT_WRITE;
        if (kind == 1) {
            if (Mode == TLhaOverwrite::Never)
                continue;
            // Equal times count as not newer, so extracting the same archive again leaves its
            // files alone.
            if (Mode == TLhaOverwrite::Newer && qint64(e.UnixTime) <= QFileInfo(target).lastModified().toSecsSinceEpoch())
                continue;
        }
        TAtomicFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return LHA_ERR_CANNOT_WRITE;
        if (const int rc = reader.ReadData(&out); rc != 0) {
            // A file that fails its CRC is not left behind.
            out.Cancel();
            return rc;
        }
        if (!out.Commit())
            return lhaArcWriteError(out);
        // Done after Commit, when the finished file stands under its final name.
        lhaArcSetTime(target, e.UnixTime);
    }
    // Files extracted before damage was met remain in place.
    return reader.Damaged() ? LHA_ERR_NOT_ARC_FILE : 0;
}

// Appends to Sources without clearing it, so several arguments can be collected one after another.
// Wildcards count only in the last part of Argument.
int LhaCollectSources(const QString& Argument, bool Recurse, const QString& Exclude,
                      std::vector<TLhaSource>& Sources)
{
    // Paths are compared as text, so both sides are made absolute first.
    const QString excluded = Exclude.isEmpty() ? QString() : QFileInfo(Exclude).absoluteFilePath();
    const QString full = QFileInfo(Argument).absoluteFilePath();
    const QString folder = QFileInfo(full).absolutePath();
    const QString last = QFileInfo(full).fileName();

    // Everything below a folder, by name, links left alone.
    std::function<void(const QString&, const QStringList&)> walk = [&](const QString& dir, const QStringList& prefix) {
        const QFileInfoList list = QDir(dir).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& fi : list) {
            if (fi.isSymLink() || fi.absoluteFilePath() == excluded)
                continue;
            if (fi.isDir()) {
                // The folder goes in before its contents, so even an empty one gets an entry. A
                // folder "docs" holding "a/b.txt" yields "docs/", "docs/a/" and "docs/a/b.txt".
                Sources.push_back({fi.absoluteFilePath(), prefix + QStringList{fi.fileName()}, QString(), true});
                walk(fi.absoluteFilePath(), prefix + QStringList{fi.fileName()});
            } else if (fi.isFile()) {
                Sources.push_back({fi.absoluteFilePath(), prefix, fi.fileName(), false});
            }
        }
    };

    if (!lhaArcHasWildcard(last)) {
        const QFileInfo fi(full);
        // This test follows links, so a link to a file that is named outright is taken with its
        // target's content, unlike links met in a folder or through a mask.
        if (fi.isFile()) {
            if (fi.absoluteFilePath() != excluded)
                Sources.push_back({fi.absoluteFilePath(), {}, fi.fileName(), false});
            return 0;
        }
        if (fi.isDir()) {
            // Without Recurse a folder is passed over silently, with no error.
            if (Recurse && !fi.isSymLink()) {
                Sources.push_back({fi.absoluteFilePath(), {fi.fileName()}, QString(), true});
                walk(fi.absoluteFilePath(), {fi.fileName()});
            }
            return 0;
        }
        return LHA_ERR_NOT_FIND_FILE;
    }

    const QFileInfoList list = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : list) {
        if (fi.isSymLink() || fi.absoluteFilePath() == excluded || !LhaMatchMask(fi.fileName(), last))
            continue;
        if (fi.isFile()) {
            Sources.push_back({fi.absoluteFilePath(), {}, fi.fileName(), false});
        } else if (fi.isDir() && Recurse) {
            Sources.push_back({fi.absoluteFilePath(), {fi.fileName()}, QString(), true});
            walk(fi.absoluteFilePath(), {fi.fileName()});
        }
    }
    // A mask that fits nothing also gives 0, while a plain name that does not exist is an error.
    return 0;
}

int LhaAddSources(const QString& Archive, const std::vector<TLhaSource>& Sources, bool UpdateOnly)
{
    std::vector<TLhaEntry> entries;
    if (QFileInfo::exists(Archive)) {
        if (const int rc = LhaListEntries(Archive, entries); rc != 0)
            return rc;
    }
    std::vector<LhaArcPlanItem> plan;
    plan.reserve(entries.size() + Sources.size());
    // The plan points into entries, so that vector must not change from here on.
    for (const TLhaEntry& e : entries)
        plan.push_back({&e, nullptr});

    // A missing archive is created even when there are no sources.
    bool changed = !QFileInfo::exists(Archive);
    for (const TLhaSource& src : Sources) {
        const QString key = lhaArcKey(src.StoredPath());
        // The search also covers sources already placed in the plan, so of two with the same key
        // the later one wins.
        auto it = std::find_if(plan.begin(), plan.end(), [&](const LhaArcPlanItem& p) {
            return lhaArcKey(p.Old ? p.Old->Name.Path() : p.Source->StoredPath()) == key;
        });
        if (it != plan.end() && it->Old && UpdateOnly) {
            const qint64 fileTime = QFileInfo(src.LocalPath).lastModified().toSecsSinceEpoch();
            if (fileTime <= qint64(it->Old->UnixTime))
                continue;
        }
        if (it != plan.end())
            *it = {nullptr, &src};
        else
            plan.push_back({nullptr, &src});
        changed = true;
    }
    // When an update finds nothing newer, the archive is not touched at all.
    if (!changed)
        return 0;
    return lhaArcWrite(Archive, plan);
}

int LhaDeleteEntries(const QString& Archive, const QStringList& Masks)
{
    std::vector<TLhaEntry> entries;
    if (const int rc = LhaListEntries(Archive, entries); rc != 0)
        return rc;
    std::vector<LhaArcPlanItem> plan;
    for (const TLhaEntry& e : entries)
        if (!LhaEntryMatches(e, Masks))
            plan.push_back({&e, nullptr});
    // Nothing matched, so the archive stays as it is. Empty Masks match all entries; if there were
    // some, the result is an archive of the end mark alone.
    if (plan.size() == entries.size())
        return LHA_ERR_NOT_FIND_FILE;
    return lhaArcWrite(Archive, plan);
}
