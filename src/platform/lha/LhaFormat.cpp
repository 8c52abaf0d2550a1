#include "platform/lha/LhaFormat.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

std::array<std::uint16_t, 256> lhaFmtCrcTable()
{
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned r = i;
        for (int k = 0; k < 8; ++k)
            r = (r & 1) ? (r >> 1) ^ 0xA001u : r >> 1;
        t[i] = std::uint16_t(r);
    }
    return t;
}

void lhaFmtPut16(QByteArray& b, int at, std::uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void lhaFmtPut32(QByteArray& b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

void lhaFmtAppend16(QByteArray& b, std::uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

std::uint16_t lhaFmtGet16(const QByteArray& b, int at)
{
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}

// Lead bytes of a two-byte character of code page 932.
bool lhaFmtLeadByte(std::uint8_t c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Splits stored name bytes into components at 0xFF, "\" and "/" standing
// as characters of their own. A first component that is empty means the
// name began with a separator.
QList<QByteArray> lhaFmtSplitName(const QByteArray& bytes)
{
    QList<QByteArray> parts;
    QByteArray cur;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = std::uint8_t(bytes[i]);
        if (lhaFmtLeadByte(c) && i + 1 < bytes.size()) {
            cur.append(bytes[i]);
            cur.append(bytes[i + 1]);
            ++i;
            continue;
        }
        if (c == 0xFF || c == '\\' || c == '/') {
            parts.append(cur);
            cur.clear();
            continue;
        }
        cur.append(char(c));
    }
    parts.append(cur);
    return parts;
}

// Adds the components of one stored piece (a folder name or a file name)
// to the name; the first piece decides whether the name is absolute.
void lhaFmtAddPiece(TLhaStoredName& name, const QByteArray& piece, bool first)
{
    if (piece.isEmpty())
        return;
    const QList<QByteArray> parts = lhaFmtSplitName(piece);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray& p = parts[i];
        if (p.isEmpty()) {
            if (first && i == 0 && name.Parts.isEmpty())
                name.Absolute = true;
            continue;
        }
        if (p == ".")
            continue;
        if (p == "..")
            name.ParentRef = true;
        // "C:" as the first component is a drive.
        if (first && name.Parts.isEmpty() && p.size() >= 2 && p[1] == ':')
            name.Absolute = true;
        name.Parts.append(LhaDecodeName(p));
    }
}

} // namespace

std::uint16_t LhaCrc16(const char* Data, std::size_t Length, std::uint16_t Crc)
{
    static const std::array<std::uint16_t, 256> table = lhaFmtCrcTable();
    unsigned crc = Crc;
    for (std::size_t i = 0; i < Length; ++i)
        crc = table[(crc ^ std::uint8_t(Data[i])) & 0xFF] ^ (crc >> 8);
    return std::uint16_t(crc);
}

bool LhaEncodeName(const QString& Text, QByteArray& Bytes)
{
    // The JIS forms of a few signs, which the input methods here type, are
    // stored as the code page's own characters (the wave dash 〜 as ～), as
    // the program's Shift-JIS conversion stores them; they read back as
    // those.
    QString text = Text;
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0x301C: c = QChar(0xFF5E); break;
        case 0x2016: c = QChar(0x2225); break;
        case 0x2212: c = QChar(0xFF0D); break;
        case 0x2014: c = QChar(0x2015); break;
        case 0x00A2: c = QChar(0xFFE0); break;
        case 0x00A3: c = QChar(0xFFE1); break;
        case 0x00AC: c = QChar(0xFFE2); break;
        default: break;
        }
    }
    QStringEncoder enc("windows-31j");
    Bytes = enc.encode(text);
    // What the code page lacks, or maps to another character (the yen sign
    // would become "\", a folder separator), would come back as another
    // file: such a name cannot be stored.
    return !enc.hasError() && LhaDecodeName(Bytes) == text;
}

QString LhaDecodeName(const QByteArray& Bytes)
{
    QStringDecoder dec("windows-31j");
    return dec.decode(Bytes);
}

bool LhaBuildLevel2Header(const TLhaHeaderFields& Fields, QByteArray& Header)
{
    Header.clear();
    if (Fields.Method.size() != 5)
        return false;
    QByteArray fileName;
    if (!Fields.FileName.isEmpty() && !LhaEncodeName(Fields.FileName, fileName))
        return false;
    QByteArray folder;
    for (const QString& f : Fields.Folders) {
        QByteArray part;
        if (f.isEmpty() || !LhaEncodeName(f, part))
            return false;
        folder.append(part);
        folder.append(char(0xFF));
    }
    if (fileName.isEmpty() && folder.isEmpty())
        return false;

    // Extended headers: each is its type, its data and the size of the
    // next one (0 ends the list).
    QList<QByteArray> exts;
    exts.append(QByteArray(1, char(0x00)) + QByteArray(2, '\0')); // header CRC, filled below
    if (!fileName.isEmpty())
        exts.append(QByteArray(1, char(0x01)) + fileName);
    if (!folder.isEmpty())
        exts.append(QByteArray(1, char(0x02)) + folder);
    for (const QByteArray& e : exts)
        if (e.size() + 2 > 0xFFFF)
            return false;

    QByteArray h;
    h.reserve(64 + fileName.size() + folder.size());
    lhaFmtAppend16(h, 0); // total size, below
    h.append(Fields.Method);
    h.append(QByteArray(12, '\0'));
    h.append(char(0x20)); // reserved (the archive attribute of older levels)
    h.append(char(2));    // level
    lhaFmtAppend16(h, 0); // CRC of the data
    h.append('W');        // written on Windows: names keep their case
    lhaFmtAppend16(h, std::uint16_t(exts.first().size() + 2));
    const int commonCrcAt = int(h.size()) + 1;
    for (qsizetype i = 0; i < exts.size(); ++i) {
        h.append(exts[i]);
        lhaFmtAppend16(h, i + 1 < exts.size() ? std::uint16_t(exts[i + 1].size() + 2) : 0);
    }
    // A header whose size has a low byte of 0 would read as the end of
    // the archive: one padding byte follows the extended headers.
    if ((h.size() & 0xFF) == 0)
        h.append('\0');
    if (h.size() > 0xFFFF)
        return false;
    lhaFmtPut16(h, 0, std::uint16_t(h.size()));
    lhaFmtPut32(h, LhaL2OffCompressed, Fields.CompressedSize);
    lhaFmtPut32(h, LhaL2OffOriginal, Fields.OriginalSize);
    lhaFmtPut32(h, 15, Fields.UnixTime);
    lhaFmtPut16(h, LhaL2OffCrc, Fields.Crc);
    lhaFmtPut16(h, commonCrcAt, LhaCrc16(h));
    Header = h;
    return true;
}

void LhaPatchLevel2Header(QByteArray& Header, std::uint32_t CompressedSize, std::uint32_t OriginalSize,
                          std::uint16_t Crc)
{
    lhaFmtPut32(Header, LhaL2OffCompressed, CompressedSize);
    lhaFmtPut32(Header, LhaL2OffOriginal, OriginalSize);
    lhaFmtPut16(Header, LhaL2OffCrc, Crc);
    // The common header is the first extended header, right after the
    // base header of 26 bytes.
    const int commonCrcAt = 26 + 1;
    lhaFmtPut16(Header, commonCrcAt, 0);
    lhaFmtPut16(Header, commonCrcAt, LhaCrc16(Header));
}

QString TLhaStoredName::Path() const
{
    QString p = Parts.join(u'/');
    if (Absolute && !(Parts.size() > 0 && Parts.first().size() >= 2 && Parts.first()[1] == u':'))
        p.prepend(u'/');
    if (IsFolder && !p.isEmpty())
        p.append(u'/');
    return p;
}

bool LhaParseStoredName(const QByteArray& RawHeader, bool IsFolder, TLhaStoredName& Name)
{
    Name = TLhaStoredName();
    Name.IsFolder = IsFolder;
    const QByteArray& r = RawHeader;
    if (r.size() < 22)
        return false;
    const int level = std::uint8_t(r[20]);
    QByteArray baseName;
    int extAt = -1;
    int extSize = 0;
    if (level == 0 || level == 1) {
        const int nameLen = std::uint8_t(r[21]);
        if (r.size() < 22 + nameLen)
            return false;
        baseName = r.mid(22, nameLen);
        if (level == 1) {
            const int baseLen = std::uint8_t(r[0]) + 2;
            if (r.size() < baseLen || baseLen < 2)
                return false;
            extAt = baseLen;
            extSize = lhaFmtGet16(r, baseLen - 2);
        }
    } else if (level == 2) {
        if (r.size() < 26)
            return false;
        extAt = 26;
        extSize = lhaFmtGet16(r, 24);
    } else {
        return false;
    }

    QByteArray folder;
    QByteArray fileName = baseName;
    // Level 1 and 2: the extended headers, each [type][data][size of next].
    while (extAt >= 0 && extSize >= 3 && extAt + extSize <= r.size()) {
        const auto type = std::uint8_t(r[extAt]);
        const QByteArray data = r.mid(extAt + 1, extSize - 3);
        if (type == 0x01)
            fileName = data;
        else if (type == 0x02)
            folder = data;
        const int next = lhaFmtGet16(r, extAt + extSize - 2);
        extAt += extSize;
        extSize = next;
    }
    // A name that is cut at its terminating zero (some writers pad).
    const qsizetype nul = fileName.indexOf('\0');
    if (nul >= 0)
        fileName.truncate(nul);

    lhaFmtAddPiece(Name, folder, true);
    lhaFmtAddPiece(Name, fileName, folder.isEmpty());
    return true;
}
