// The page store: the page stream that spills into a temporary file, the
// splay-tree coder of one page, and the page list over the stream.
#include "report/ssqrprntr.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/win/Folders.h"
#include "util/ssCommonFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QtEndian>
#include <cstring>

namespace {

// Little-endian integers on a stream (the page file's layout).
void QrpStoreWriteInt32(TStream& S, std::int32_t V)
{
    // Converting into a byte buffer keeps the file's layout the same whatever the byte order of
    // the machine.
    char b[4];
    qToLittleEndian<std::int32_t>(V, b);
    S.WriteBuffer(b, 4);
}

// On a short read the result is false and V keeps its old value, so callers give it a start value.
bool QrpStoreReadInt32(TStream& S, std::int32_t& V)
{
    char b[4];
    if (S.Read(b, 4) != 4)
        return false;
    V = qFromLittleEndian<std::int32_t>(b);
    return true;
}

// The date-time of the header: days since 1899-12-30, the fraction the time
// of day.
double QrpStoreNowAsDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
    // A day has 86400000 ms, so 1 January 1900 at noon, local time, gives 2.5.
    return double(days) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// Texts of the page file's errors.
const char16_t* const QrpStoreTextDamaged = u"ページファイル %1 を読み込めません：%2";
// Damaged fills the places: %1 is the file name, %2 the page number and %3 one of the reasons
// below.
const char16_t* const QrpStoreTextDamagedPage = u"ページファイル %1 の %2 ページ目が壊れています：%3";
const char16_t* const QrpStoreTextNoFile = u"ファイルを開けません";
const char16_t* const QrpStoreTextNotPageFile = u"ページファイルではありません";
const char16_t* const QrpStoreTextPageCount = u"ページ数がファイルの内容と合いません";
const char16_t* const QrpStoreTextLength = u"ページの長さがファイルの残りを超えています";
const char16_t* const QrpStoreTextLinks = u"ページのつながりが正しくありません";
const char16_t* const QrpStoreTextCodedEnd = u"圧縮されたデータが途中で終わっています";
const char16_t* const QrpStoreTextContent = u"ページの内容を読み取れません";

QString QrpStoreText(const char16_t* s)
{
    return QString::fromUtf16(s);
}

} // namespace

// ---- TssQRStream ----

TssQRStream::TssQRStream(int MemoryLimit)
    : FInMemory(true), FMemoryLimit(MemoryLimit), FMemory(std::make_unique<TMemoryStream>())
{
}

// Returns null if the file cannot be opened. The stream made here has FFile but no FTempFile, and
// this is what makes Write refuse it.
std::unique_ptr<TssQRStream> TssQRStream::CreateFromFile(const QString& Filename)
{
    auto f = std::make_unique<QFile>(Filename);
    if (!f->open(QIODevice::ReadOnly))
        return nullptr;
    std::unique_ptr<TssQRStream> s(new TssQRStream());
    // The constructor starts every stream in memory; with the flag off, reads, seeks and the size
    // go to the file instead.
    s->FInMemory = false;
    s->FFile = std::move(f);
    return s;
}

TssQRStream::~TssQRStream()
{
    QMutexLocker lock(&FLock);
    FMemory.reset();
    FFile.reset();
    // The temporary file removes itself when it is freed.
    FTempFile.reset();
}

// The temporary file goes before an opened page file. The result is null while the stream is in
// memory, so callers test FInMemory first and hold the lock.
QFile* TssQRStream::File() const
{
    if (FTempFile)
        return FTempFile.get();
    return FFile.get();
}

QString TssQRStream::TempFileName() const
{
    return FTempFile ? FTempFile->fileName() : QString();
}

// Runs inside Write, under its lock. A step that fails returns with FMemory untouched and
// FInMemory still true, so the stream works on in memory and the next write above the limit tries
// again.
void TssQRStream::MoveToFile()
{
    // The common folders' temporary folder (the one set for them, else the
    // maker's); without one, the user's own. Never the program folder, and
    // readable by nobody else (pages hold customers' data).
    QString dir;
    try {
        dir = GetCommonFolderObject()->GetTempFolder();
    } catch (const Exception&) {
        dir.clear();  // a broken common library: the user's folder serves
    }
    if (dir.isEmpty())
        dir = UserTempFolder();
    ForcePrivateFolder(dir);
    auto tmp = std::make_unique<QTemporaryFile>(QDir(dir).filePath(QStringLiteral("QRPXXXXXX.tmp")));
    tmp->setAutoRemove(true);
    if (!tmp->open())
        return;  // stays in memory: slower to give back, but no page is lost
    const QByteArray& data = FMemory->Data();
    // A short write, as on a full disk, drops the temporary file while the complete data is still
    // in memory.
    if (tmp->write(data) != data.size())
        return;
    // The position moves along with the data, so the next read or write goes on at the same byte.
    const std::int64_t pos = FMemory->Position();
    tmp->seek(pos);
    FTempFile = std::move(tmp);
    // data refers into FMemory, so the memory may be freed only after the copy is complete.
    FMemory.reset();
    FInMemory = false;
}

int TssQRStream::Read(void* Buffer, int Count)
{
    QMutexLocker lock(&FLock);
    if (Count <= 0)
        return 0;
    if (FInMemory)
        return FMemory->Read(Buffer, Count);
    QFile* f = File();
    if (!f)
        return 0;
    const qint64 n = f->read(static_cast<char*>(Buffer), Count);
    // A read error is reported as 0, the same as the end of the data.
    return n < 0 ? 0 : int(n);
}

int TssQRStream::Write(const void* Buffer, int Count)
{
    QMutexLocker lock(&FLock);
    if (Count <= 0)
        return 0;
    if (FInMemory) {
        const int n = FMemory->Write(Buffer, Count);
        // The write that crosses the limit is finished in memory first and then moves as a whole:
        // with a limit of 100, 90 bytes held and 20 written, all 110 go to the file. Exactly 100
        // would stay.
        if (FMemory->Size() > FMemoryLimit)
            MoveToFile();
        return n;
    }
    if (!FTempFile)
        return 0;  // a page file opened for reading is never written
    const qint64 n = FTempFile->write(static_cast<const char*>(Buffer), Count);
    return n < 0 ? 0 : int(n);
}

// In a file, a target before the start becomes 0, and the position really reached is returned. An
// offset of -4 from the end of 100 bytes gives 96, which is how the page list finds its last back
// link.
std::int64_t TssQRStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    QMutexLocker lock(&FLock);
    if (FInMemory)
        return FMemory->Seek(Offset, Origin);
    QFile* f = File();
    if (!f)
        return 0;
    std::int64_t target = Offset;
    if (Origin == TSeekOrigin::soCurrent)
        target = f->pos() + Offset;
    else if (Origin == TSeekOrigin::soEnd)
        target = f->size() + Offset;
    if (target < 0)
        target = 0;
    f->seek(target);
    return f->pos();
}

std::int64_t TssQRStream::Size()
{
    QMutexLocker lock(&FLock);
    if (FInMemory)
        return FMemory->Size();
    QFile* f = File();
    return f ? f->size() : 0;
}

// Holds the lock over the whole copy so that no other thread moves the position in between. Seek
// and Read take the same lock again, so FLock has to be recursive. The position is left at the
// end, not where it was.
void TssQRStream::SaveToStream(TStream& AStream)
{
    QMutexLocker lock(&FLock);
    Seek(0, TSeekOrigin::soBeginning);
    QByteArray buf(10240, '\0');
    for (;;) {
        const int n = Read(buf.data(), int(buf.size()));
        if (n <= 0)
            break;
        AStream.WriteBuffer(buf.constData(), n);
    }
}

// ---- TssQRCompress ----

TssQRCompress::TssQRCompress(TStream* aStream, bool CompressData, std::int64_t ReadLimit)
    : FStream(aStream), FCompressFlag(CompressData), FBitPos(CompressData ? 0 : 7), FReadLeft(ReadLimit)
{
    // Builds a balanced tree: nodes 0 to 255 are inner nodes with 0 as the root, and byte b is
    // leaf b + 256. Byte 65 is leaf 321, whose parent is (321 - 1) / 2 = 160, and Left[160] is 321
    // again. Reader and writer must start from this same tree.
    for (int i = 1; i <= 512; ++i)
        Up[i] = std::uint8_t((i - 1) / 2);
    for (int i = 0; i <= 255; ++i) {
        Left[i] = std::uint16_t(2 * i + 1);
        Right[i] = std::uint16_t(2 * i + 2);
    }
}

// Writes the last, partly filled byte with its upper bits zero. The coder therefore has to be
// destroyed before anything else is written to the stream behind the coded data.
TssQRCompress::~TssQRCompress()
{
    if (FCompressFlag && FBitPos != 0) {
        const std::uint8_t b = std::uint8_t(FCurByte & 0xFF);
        FStream->Write(&b, 1);
    }
}

// Bits fill a byte from the lowest position up: 1, 0, 1 leave FCurByte at 5 until five more have
// come. GetBit takes them out in the same order.
void TssQRCompress::PutBit(bool Bit)
{
    if (Bit)
        FCurByte |= std::uint16_t(1u << FBitPos);
    if (FBitPos == 7) {
        const std::uint8_t b = std::uint8_t(FCurByte & 0xFF);
        FStream->WriteBuffer(&b, 1);
        FCurByte = 0;
        FBitPos = 0;
    } else {
        ++FBitPos;
    }
}

// False can mean a zero bit or the end of the data, so the caller has to look at FEnded after each
// call. A reader starts with FBitPos at 7, which makes the first call fetch a byte.
bool TssQRCompress::GetBit()
{
    if (FBitPos == 7) {
        // Past the end of the coded data there are no more bits: the
        // expansion in progress fails instead of decoding zeros for ever.
        std::uint8_t b = 0;
        // FReadLeft counts down the bytes still allowed and ends the data at 0; a negative value
        // means no limit.
        if (FEnded || FReadLeft == 0 || FStream->Read(&b, 1) != 1) {
            FEnded = true;
            return false;
        }
        if (FReadLeft > 0)
            --FReadLeft;
        FCurByte = b;
        FBitPos = 0;
    } else {
        ++FBitPos;
    }
    return (FCurByte & (1u << FBitPos)) != 0;
}

// The code of a byte is its path in the current tree, 0 for left and 1 for right. In the fresh
// tree byte 0 is leaf 256 and gives 00000001. The tree may be changed only after the bits are
// sent, since Expand can follow the change only once it knows the byte.
void TssQRCompress::Compress(std::uint8_t Plain)
{
    // The path from the leaf to the root, sent from the root's end.
    bool bits[512];
    int n = 0;
    int a = Plain + 256;
    // Climbing yields the bits from the leaf upwards, so they are collected and sent in reverse.
    // The path passes at most the 256 inner nodes, so the array is long enough.
    do {
        const int c = Up[a];
        bits[n++] = Right[c] == a;
        a = c;
    } while (a != 0);
    while (n > 0)
        PutBit(bits[--n]);
    Splay(Plain);
}

bool TssQRCompress::Expand(std::uint8_t& Expanded)
{
    int a = 0;
    // Numbers below 256 are inner nodes, so the walk ends at the first leaf. If the bits run out
    // on the way, Expanded is not set and the tree stays as it was.
    while (a < 256) {
        const bool bit = GetBit();
        if (FEnded)
            return false;
        a = bit ? Right[a] : Left[a];
    }
    Expanded = std::uint8_t(a - 256);
    Splay(Expanded);
    return true;
}

// Shortens the path of the byte just coded, so that frequent bytes get short codes. Each step
// exchanges node a with the sibling of its parent, then goes on from the grandparent. For byte 0
// in the fresh tree, leaf 256 moves from below 127 to below 63 and node 128 takes its old place;
// at the end its path has 4 steps instead of 8. Both directions must run this identically, or the
// decoded bytes go wrong from there on.
void TssQRCompress::Splay(std::uint8_t Plain)
{
    int a = Plain + 256;
    do {
        const int c = Up[a];
        // A parent of 0 is the root: there is no grandparent to exchange with, and the loop ends.
        if (c != 0) {
            const int d = Up[c];
            int e = Left[d];
            if (e == c) {
                e = Right[d];
                Right[d] = std::uint16_t(a);
            } else {
                Left[d] = std::uint16_t(a);
            }
            // Node e takes the place that a leaves under c. The parent links below must follow, as
            // Compress climbs by them.
            if (a == Left[c])
                Left[c] = std::uint16_t(e);
            else
                Right[c] = std::uint16_t(e);
            Up[a] = std::uint8_t(d);
            Up[e] = std::uint8_t(c);
            a = d;
        } else {
            a = c;
        }
    } while (a != 0);
}

// ---- TssQRPageList ----

TssQRPageList::~TssQRPageList() = default;

// A stream the list loaded itself is freed when another is set, but kept if the same one is passed
// in. Any other stream stays the caller's and must outlive its use here.
void TssQRPageList::SetStream(TssQRStream* Value)
{
    QMutexLocker lock(&FLock);
    if (FOwnStream && FOwnStream.get() != Value)
        FOwnStream.reset();
    FStream = Value;
}

// Bytes 0 and 2 hold format and version, 8 the page count, 16 the date-time and 25 the compression
// mark; the rest is zero. The stream is left directly behind the header, so callers that need
// their position have to restore it.
void TssQRPageList::WriteHeader()
{
    char h[QRP_HEADER_SIZE];
    std::memset(h, 0, sizeof h);
    qToLittleEndian<std::uint16_t>(QRP_FORMAT, h + 0);
    qToLittleEndian<std::uint16_t>(QRP_VERSION, h + 2);
    qToLittleEndian<std::int32_t>(FPageCount, h + 8);
    const double now = QrpStoreNowAsDateTime();
    std::uint64_t bits;
    // Copying the bits of the double lets it be stored in a fixed byte order like the integers.
    std::memcpy(&bits, &now, 8);
    qToLittleEndian<std::uint64_t>(bits, h + 16);
    h[25] = Compression ? 1 : 0;
    FStream->Seek(0, TSeekOrigin::soBeginning);
    FStream->WriteBuffer(h, QRP_HEADER_SIZE);
}

void TssQRPageList::AddPage(const TMetafile& aMetafile)
{
    QMutexLocker lock(&FLock);
    // A loaded page file is only read.
    if (!FStream || FStream->ReadOnly())
        return;
    ++FPageCount;
    // This header makes room before the first record and holds a count of 1; Finish puts in the
    // final number.
    if (FPageCount == 1)
        WriteHeader();
    const std::int64_t S = FStream->Seek(0, TSeekOrigin::soEnd);
    if (!Compression) {
        // The whole record in one write: its length is known beforehand,
        // so the link to the next record needs no seek back (a stream that
        // moved into its file pays for every seek).
        const QByteArray page = aMetafile.SaveToBytes();
        QByteArray record(8, '\0');
        qToLittleEndian<std::int32_t>(FPageCount, record.data());
        // The link is the start of the next record: for a record at 1000 with a page of 500 bytes
        // it is 1000 + 8 + 500 + 4 = 1512. The 8 are the number and this link, the 4 the link
        // back.
        qToLittleEndian<std::int32_t>(std::int32_t(S + 8 + page.size() + 4), record.data() + 4);
        record += page;
        char back[4];
        qToLittleEndian<std::int32_t>(std::int32_t(S), back);
        record.append(back, 4);
        FStream->WriteBuffer(record.constData(), int(record.size()));
        return;
    }
    QrpStoreWriteInt32(*FStream, FPageCount);
    const std::int64_t P = FStream->Position();
    // The coded length is not known yet, so a zero holds the place of the link until the record is
    // finished.
    QrpStoreWriteInt32(*FStream, 0);
    {
        const QByteArray plain = aMetafile.SaveToBytes();
        QrpStoreWriteInt32(*FStream, std::int32_t(plain.size()));
        // The coder lives only in this block: its end writes the last partial byte, which has to
        // be in the stream before the link back.
        TssQRCompress coder(FStream, true);
        for (char ch : plain)
            coder.Compress(std::uint8_t(ch));
    }
    QrpStoreWriteInt32(*FStream, std::int32_t(S));
    const std::int64_t E = FStream->Position();
    // Goes back to fill in the link with the true end of the record, then returns to that end.
    FStream->Seek(P, TSeekOrigin::soBeginning);
    QrpStoreWriteInt32(*FStream, std::int32_t(E));
    FStream->Seek(E, TSeekOrigin::soBeginning);
}

// Leaves the stream at the start of the record, or returns false if a link is not plausible. The
// caller holds the lock and has checked FStream. The walk starts from the current position, so a
// page near the last one read is found in few steps.
bool TssQRPageList::SeekToPage(int PageNumber)
{
    TssQRStream& s = *FStream;
    const std::int64_t size = s.Size();
    auto seekLast = [&]() -> bool {
        // The smallest record has 12 bytes: number, link and link back. The last four bytes of the
        // stream are the link back of the last record, so its start is found without a walk.
        if (size < QRP_HEADER_SIZE + 12)
            return false;
        s.Seek(-4, TSeekOrigin::soEnd);
        std::int32_t start = 0;
        if (!QrpStoreReadInt32(s, start) || start < QRP_HEADER_SIZE || start >= size)
            return false;
        s.Seek(start, TSeekOrigin::soBeginning);
        return true;
    };
    // The first record follows the header directly. Its number is not looked at here; GetPage
    // compares it.
    if (PageNumber == 1) {
        s.Seek(QRP_HEADER_SIZE, TSeekOrigin::soBeginning);
        return true;
    }
    if (PageNumber == FPageCount)
        return seekLast();
    // After GetPage the position is the start of the following record, so reading on page by page
    // matches at the first step. At the end of the stream the walk starts from the last record
    // instead, and inside the header from the first.
    std::int64_t pos = s.Position();
    if (pos >= size) {
        if (!seekLast())
            return false;
    } else if (pos < QRP_HEADER_SIZE) {
        s.Seek(QRP_HEADER_SIZE, TSeekOrigin::soBeginning);
    }
    // Walk the links; a damaged file cannot make the walk run for ever.
    for (int steps = 0; steps <= FPageCount + 1; ++steps) {
        const std::int64_t R = s.Position();
        std::int32_t num = 0;
        if (!QrpStoreReadInt32(s, num))
            return false;
        if (num == PageNumber) {
            s.Seek(R, TSeekOrigin::soBeginning);
            return true;
        }
        // Forward links must lead strictly beyond this record and stay inside the stream.
        if (num < PageNumber) {
            std::int32_t next = 0;
            if (!QrpStoreReadInt32(s, next) || next <= R || next >= size)
                return false;
            s.Seek(next, TSeekOrigin::soBeginning);
        } else {
            // The four bytes in front of a record are the link back of the one before it, and they
            // must point to an earlier place.
            if (R - 4 < QRP_HEADER_SIZE)
                return false;
            s.Seek(R - 4, TSeekOrigin::soBeginning);
            std::int32_t prev = 0;
            if (!QrpStoreReadInt32(s, prev) || prev < QRP_HEADER_SIZE || prev >= R)
                return false;
            s.Seek(prev, TSeekOrigin::soBeginning);
        }
    }
    return false;
}

// A number out of range gives null and leaves FLastError as it was; the failures after that set it
// through Damaged. The returned page belongs to the caller.
std::unique_ptr<TMetafile> TssQRPageList::GetPage(int PageNumber)
{
    if (PageNumber > FPageCount || PageNumber < 1)
        return nullptr;
    QMutexLocker lock(&FLock);
    FLastError.clear();
    if (!FStream || !SeekToPage(PageNumber)) {
        Damaged(PageNumber, QrpStoreText(QrpStoreTextLinks));
        return nullptr;
    }
    const std::int64_t R = FStream->Position();
    std::int32_t num = 0, next = 0;
    if (!QrpStoreReadInt32(*FStream, num) || !QrpStoreReadInt32(*FStream, next) || num != PageNumber) {
        Damaged(PageNumber, QrpStoreText(QrpStoreTextLinks));
        return nullptr;
    }
    auto mf = std::make_unique<TMetafile>();
    if (!Compression) {
        if (!mf->LoadFromStream(*FStream)) {
            Damaged(PageNumber, QrpStoreText(QrpStoreTextContent));
            return nullptr;
        }
    } else {
        // The coded bytes lie between the plain size and the back link;
        // every byte codes at least one bit, so the plain size is bounded
        // by the bytes that are really there before anything is allocated.
        const std::int64_t coded = std::int64_t(next) - R - 16;
        std::int32_t n = 0;
        if (!QrpStoreReadInt32(*FStream, n) || coded < 0 || n < 0 || n > coded * 8) {
            Damaged(PageNumber, QrpStoreText(QrpStoreTextLength));
            return nullptr;
        }
        QByteArray plain(n, '\0');
        {
            // The limit keeps the coder from taking the link back for coded data when the bits do
            // not suffice.
            TssQRCompress coder(FStream, false, coded);
            for (std::int32_t i = 0; i < n; ++i) {
                std::uint8_t b;
                if (!coder.Expand(b)) {
                    Damaged(PageNumber, QrpStoreText(QrpStoreTextCodedEnd));
                    return nullptr;
                }
                plain[i] = char(b);
            }
        }
        if (!mf->LoadFromBytes(plain)) {
            Damaged(PageNumber, QrpStoreText(QrpStoreTextContent));
            return nullptr;
        }
    }
    std::int32_t back = 0;
    QrpStoreReadInt32(*FStream, back);
    // A coded page ends on a whole byte, so the position now stands at the
    // next record; a plain one is placed there by its link.
    FStream->Seek(next, TSeekOrigin::soBeginning);
    return mf;
}

void TssQRPageList::Clear()
{
    QMutexLocker lock(&FLock);
    FPageCount = 0;
}

// To be called after the last AddPage, since the header written with the first page does not know
// the final count. The position is restored, as WriteHeader moves it.
void TssQRPageList::Finish()
{
    QMutexLocker lock(&FLock);
    if (!FStream)
        return;
    const std::int64_t pos = FStream->Position();
    WriteHeader();
    FStream->Seek(pos, TSeekOrigin::soBeginning);
}

// Returns false so that a failing check can report and leave in one statement. Page number 0
// selects the text about the whole file.
bool TssQRPageList::Damaged(int PageNumber, const QString& Why)
{
    FLastError = PageNumber > 0 ? QrpStoreText(QrpStoreTextDamagedPage).arg(FFileName).arg(PageNumber).arg(Why)
                                : QrpStoreText(QrpStoreTextDamaged).arg(FFileName, Why);
    return false;
}

// Walks all records once by their links without decoding a page, so a broken file is refused on
// loading. It relies on FStream, FPageCount and Compression being set already.
bool TssQRPageList::CheckPages()
{
    // Each record: number, link to the next record, the page (plain: the
    // saved metafile; coded: its plain size and the coded bytes), link back
    // to the record's start. The records follow one another to the end.
    TssQRStream& s = *FStream;
    const std::int64_t size = s.Size();
    std::int64_t R = QRP_HEADER_SIZE;
    for (int page = 1; page <= FPageCount; ++page) {
        // Bytes of a record besides the page itself; a coded one also has the four of its plain
        // size.
        const int fixed = Compression ? 16 : 12;
        std::int32_t num = 0, next = 0, back = 0;
        s.Seek(R, TSeekOrigin::soBeginning);
        if (size - R < fixed || !QrpStoreReadInt32(s, num) || !QrpStoreReadInt32(s, next))
            return Damaged(page, QrpStoreText(QrpStoreTextLength));
        // The link must lie at least a whole record ahead, so the walk moves on with each page and
        // cannot turn in a circle.
        if (num != page || next < R + fixed || next > size)
            return Damaged(page, QrpStoreText(QrpStoreTextLinks));
        const std::int64_t body = next - R - fixed;
        if (Compression) {
            std::int32_t n = 0;
            if (!QrpStoreReadInt32(s, n) || n < 0 || n > body * 8)
                return Damaged(page, QrpStoreText(QrpStoreTextLength));
        } else {
            QByteArray head(8, '\0');
            // The first 8 bytes of a saved metafile are enough to tell its length, which must fill
            // the space between the links exactly.
            if (body < head.size() || s.Read(head.data(), int(head.size())) != int(head.size())
                || TMetafile::SavedLength(head) != body)
                return Damaged(page, QrpStoreText(QrpStoreTextLength));
        }
        // The link back has to name the start of this very record, because SeekToPage walks
        // backwards by it.
        s.Seek(next - 4, TSeekOrigin::soBeginning);
        if (!QrpStoreReadInt32(s, back) || back != R)
            return Damaged(page, QrpStoreText(QrpStoreTextLinks));
        R = next;
    }
    // Bytes left over mean that the header counts fewer pages than there are: a count of 2 before
    // three records stops at the start of the third. A count that is too high already fails in the
    // loop.
    if (R != size)
        return Damaged(0, QrpStoreText(QrpStoreTextPageCount));
    return true;
}

bool TssQRPageList::LoadFromFile(const QString& Filename)
{
    QMutexLocker lock(&FLock);
    // The old pages are given up before the new file is opened, so after a failure the list is
    // empty and does not show the former report.
    FOwnStream.reset();
    FStream = nullptr;
    FPageCount = 0;
    FQRVersion = 0;
    FFileName = Filename;
    FLastError.clear();
    std::unique_ptr<TssQRStream> s = TssQRStream::CreateFromFile(Filename);
    if (!s)
        return Damaged(0, QrpStoreText(QrpStoreTextNoFile));
    char h[QRP_HEADER_SIZE];
    s->Seek(0, TSeekOrigin::soBeginning);
    if (s->Read(h, QRP_HEADER_SIZE) != QRP_HEADER_SIZE || qFromLittleEndian<std::uint16_t>(h) != QRP_FORMAT)
        return Damaged(0, QrpStoreText(QrpStoreTextNotPageFile));
    const std::int32_t count = qFromLittleEndian<std::int32_t>(h + 8);
    if (count < 0)
        return Damaged(0, QrpStoreText(QrpStoreTextPageCount));
    FQRVersion = qFromLittleEndian<std::uint16_t>(h + 2);
    FPageCount = count;
    // The file decides how its pages are read; the list's own setting is overwritten by it.
    Compression = h[25] == 1;
    FOwnStream = std::move(s);
    FStream = FOwnStream.get();
    // The members are set before this check because it works on them, and are taken back if it
    // fails.
    if (!CheckPages()) {
        FOwnStream.reset();
        FStream = nullptr;
        FPageCount = 0;
        return false;
    }
    return true;
}

// Gathers the whole store in memory before the file is written, so it needs room for all pages at
// once. An exception on the way becomes false. The header goes out as it stands, so Finish has to
// run before this for the page count to be right.
bool TssQRPageList::SaveToFile(const QString& Filename)
{
    QMutexLocker lock(&FLock);
    if (!FStream)
        return false;
    try {
        TMemoryStream f;
        FStream->SaveToStream(f);
        return WriteFileAtomically(Filename, f.Data());
    } catch (const Exception&) {
        return false;
    }
}
