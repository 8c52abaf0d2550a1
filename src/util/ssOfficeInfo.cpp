/*
 * Keeps the office information file: one or two fixed-size records, scrambled byte by byte, that
 * hold codes, names and telephone numbers. A TaaVrmusrInf object settles its folder first, then
 * reads and unscrambles the records into its fields; Write goes the other way and replaces just
 * the head of the file. Reading and writing share one table of byte offsets, and flg_Is256 carries
 * from one to the other whether the second record exists. A separate class at the end classifies a
 * program file by its header signatures.
 */
#include "util/ssOfficeInfo.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "util/ssDrive.h"
#include "util/ssCharCodes.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// The full-width blank as a character; in the file it is the byte pair 0x81 0x40 that ssOfiPutText
// writes.
const QString ssOfiZenBlank(QChar(0x3000));

// Field offsets and widths of record 1.
struct TssOfiField {
    // Both count bytes of the ANSI text, not characters: a width of 32 holds 16 full-width
    // characters.
    int Offset;
    int Width;
};
// The fields of record 1 adjoin without gaps, each offset being the previous offset plus width: 0
// + 5 = 5, 5 + 32 = 37, and so on up to 126 + 2 = 128. Changing one width moves all that follow
// and breaks existing files.
constexpr TssOfiField ssOfiJimsyoCode {0, 5};
constexpr TssOfiField ssOfiJimsyoName16 {5, 32};
constexpr TssOfiField ssOfiTel {37, 17};
constexpr TssOfiField ssOfiBossName {54, 16};
constexpr TssOfiField ssOfiTelTPS {70, 17};
constexpr TssOfiField ssOfiTelLEX {87, 17};
constexpr TssOfiField ssOfiSupplyCode {104, 3};
constexpr TssOfiField ssOfiZaimuCode {107, 2};
constexpr TssOfiField ssOfiTelASYNC {109, 17};
constexpr TssOfiField ssOfiAccessPointCode {126, 2};
// This field lies in record 2, which has its own offsets from 0.
constexpr TssOfiField ssOfiJimsyoName30 {0, 60};

// XOR with a constant undoes itself, so the same routine scrambles and unscrambles. Calling it
// twice on one buffer gives back the input.
void ssOfiScramble(TVrmusr2Record& r)
{
    for (char& c : r)
        c = char(static_cast<unsigned char>(c) ^ VRMUSR2_SCRAMBLE);
}

QByteArray ssOfiBytes(const TVrmusr2Record& r, TssOfiField f)
{
    return QByteArray(r.data() + f.Offset, f.Width);
}

// Digits with leading zeros; a blank (or any other byte) counts as 0.
int ssOfiNumber(const TVrmusr2Record& r, TssOfiField f)
{
    int v = 0;
    for (int i = 0; i < f.Width; ++i) {
        const char c = r[std::size_t(f.Offset + i)];
        // A blank keeps its decimal place: "   12" gives 12, but "12   " gives 12000. The widest
        // number field has 5 digits, so the value stays within int.
        v = v * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return v;
}

QString ssOfiName(const TVrmusr2Record& r, TssOfiField f)
{
    // The special codes are converted while the text is still bytes, before decoding to Unicode.
    // The telephone fields skip this step.
    return AnsiToString(ConvertSpecialCharCodes(ssOfiBytes(r, f)));
}

QString ssOfiText(const TVrmusr2Record& r, TssOfiField f)
{
    return AnsiToString(ssOfiBytes(r, f));
}

void ssOfiPutNumber(TVrmusr2Record& r, TssOfiField f, int value)
{
    // The last digits of the value; a negative value has none to store.
    const QByteArray digits = ZeroPadNumber(value < 0 ? 0 : value, f.Width).toLatin1();
    // Copies exactly the field's width, so the padded text must have at least that many digits.
    std::memcpy(r.data() + f.Offset, digits.constData(), std::size_t(f.Width));
}

// The text's bytes up to the field's width, never half a character; the
// rest of a name is full-width blanks (an odd byte left stays a blank), of
// a number blanks.
void ssOfiPutText(TVrmusr2Record& r, TssOfiField f, const QString& value, bool name)
{
    const QByteArray bytes = SafeCopyA(StringToAnsi(value), 1, f.Width);
    std::memcpy(r.data() + f.Offset, bytes.constData(), std::size_t(bytes.size()));
    // Relies on the caller having filled the record with blanks. With 5 bytes of text in a width
    // of 16, pairs go to bytes 5 to 14, and byte 15 keeps its blank because a pair no longer fits.
    if (name)
        for (int i = int(bytes.size()); i + 1 < f.Width; i += 2) {
            r[std::size_t(f.Offset + i)] = char(0x81);
            r[std::size_t(f.Offset + i + 1)] = char(0x40);
        }
}

bool ssOfiIsLocalAbsolute(const QString& path)
{
    return path.startsWith(u'/');
}

// Roots keep their trailing separator in SetOutputDir: "C:" without it would mean the current
// folder of that drive, and "/" would become empty.
bool ssOfiIsRoot(const QString& path)
{
    return path == QLatin1String("/") || (path.size() == 3 && path.at(1) == u':' && (path.at(2) == u'\\' || path.at(2) == u'/'));
}

// The file of that name in the folder; a file whose name differs only in
// case counts, as the names did on Windows.
QString ssOfiLocalFile(const QString& folder, const QString& name)
{
    const QString local = ToLocalPath(folder);
    if (local.isEmpty())
        return {};
    const QString exact = local + u'/' + name;
    if (QFileInfo::exists(exact))
        return exact;
    // QDir compares name filters without regard to case unless told otherwise, and sorting by name
    // makes the choice repeatable. If nothing matches, the exact path is returned, so that Write
    // can create the file there.
    const QStringList found = QDir(local).entryList({name}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return found.isEmpty() ? exact : local + u'/' + found.first();
}

TVrmusrDriveCheck& ssOfiDriveCheckHook()
{
    // Created on first use, so it can be set at any point of program start. One hook serves all
    // objects, and access to it is not locked.
    static TVrmusrDriveCheck hook;
    return hook;
}

// The drive check for the folder's drive: read (0) or write (1). A folder
// without a drive letter has no drive to check.
bool ssOfiDriveCheck(const QString& folder, bool write)
{
    const QChar letter = DriveLetterOfPath(ToWindowsPath(folder));
    if (letter.isNull())
        return true;
    // An installed hook replaces the media test completely; its true means that the drive can be
    // used.
    if (const TVrmusrDriveCheck& hook = ssOfiDriveCheckHook())
        return hook(letter, write ? Word(1) : Word(0));
    return ssDriveMediaError(letter, write) == 0;
}

} // namespace

// ---- TaaVrmusrInf ----

void SetVrmusrDriveCheck(TVrmusrDriveCheck Check)
{
    // Passing an empty function restores the built-in test, because ssOfiDriveCheck calls the hook
    // only when it holds something.
    ssOfiDriveCheckHook() = std::move(Check);
}

TaaVrmusrInf::TaaVrmusrInf(const QString& FileDir)
{
    // The folder must be set before Read, which builds its path from it. An exception from Read
    // leaves no object behind.
    SetOutputDir(FileDir);
    Read();
}

TaaVrmusrInf::TaaVrmusrInf(TFromFileName, const QString& FileName)
{
    // Only the folder counts; the file name is always VRMUSR2_FILE_NAME. "C:\DATA\X.DAT" gives
    // "C:\DATA\", and a bare name gives an empty folder, hence the data folder. Keeping the
    // separator lets "C:\X.DAT" yield the root "C:\".
    const int at = int(qMax(FileName.lastIndexOf(u'\\'), FileName.lastIndexOf(u'/')));
    SetOutputDir(at < 0 ? QString() : FileName.left(at + 1));
    Read();
}

std::unique_ptr<TaaVrmusrInf> TaaVrmusrInf::CreateFileName(const QString& FileName)
{
    return std::unique_ptr<TaaVrmusrInf>(new TaaVrmusrInf(TFromFileName {}, FileName));
}

void TaaVrmusrInf::SetOutputDir(const QString& Value)
{
    // Sets the folder without reading, so the fields and flg_Is256 keep what they held until Read
    // is called.
    QString dir = Value;
    if (dir.isEmpty())
        dir = GetCommonFolderObject()->DataFolder();
    else if (!IsDrivePath(dir) && !IsUncPath(dir) && !ssOfiIsLocalAbsolute(dir))
        dir = GetComSpecDrive() + u':' + dir;
    if ((dir.endsWith(u'\\') || dir.endsWith(u'/')) && !ssOfiIsRoot(dir))
        dir.chop(1);
    FOutputDir = dir;
}

QString TaaVrmusrInf::FileName() const
{
    const QChar sep = ssOfiIsLocalAbsolute(FOutputDir) ? u'/' : u'\\';
    return (FOutputDir.endsWith(sep) ? FOutputDir : FOutputDir + sep) + QLatin1String(VRMUSR2_FILE_NAME);
}

void TaaVrmusrInf::Clear()
{
    // These are the values of an office without a file. The blanks fill each field exactly: 16
    // full-width blanks take 32 bytes, 30 take 60 and 8 take 16.
    FJimsyoCode = 0;
    FZaimuCode = 0;
    FSupplyCode = 0;
    FAccessPointCode = 0;
    FJimsyoName16 = ssOfiZenBlank.repeated(16);
    FJimsyoName30 = ssOfiZenBlank.repeated(30);
    FBossName = ssOfiZenBlank.repeated(8);
    FAccessPointTel = QString(17, u' ');
    FAccessPointTel_TPS = QString(17, u' ');
    FAccessPointTel_LEX = QString(17, u' ');
    FAccessPointTel_ASYNC = QString(17, u' ');
}

void TaaVrmusrInf::SetJimsyoName16(const QString& Value)
{
    // The limits in these setters equal the widths in the field table and must change together
    // with it.
    FJimsyoName16 = SafeCopy(Value, 1, 32);
}

void TaaVrmusrInf::SetJimsyoName30(const QString& Value)
{
    FJimsyoName30 = SafeCopy(Value, 1, 60);
}

void TaaVrmusrInf::SetBossName(const QString& Value)
{
    FBossName = SafeCopy(Value, 1, 16);
}

void TaaVrmusrInf::SetAccessPointTel(const QString& Value)
{
    FAccessPointTel = SafeCopy(Value, 1, 17);
}

void TaaVrmusrInf::SetAccessPointTel_TPS(const QString& Value)
{
    FAccessPointTel_TPS = SafeCopy(Value, 1, 17);
}

void TaaVrmusrInf::SetAccessPointTel_LEX(const QString& Value)
{
    FAccessPointTel_LEX = SafeCopy(Value, 1, 17);
}

void TaaVrmusrInf::SetAccessPointTel_ASYNC(const QString& Value)
{
    FAccessPointTel_ASYNC = SafeCopy(Value, 1, 17);
}

void TaaVrmusrInf::Read()
{
    // Clearing comes first, so each early return below leaves a blank but valid object: a missing
    // drive, folder or file is no error. A file that exists but cannot be read in full raises an
    // exception.
    Clear();
    bufusr2.fill(' ');
    bufusr2_2.fill(' ');
    flg_Is256 = false;
    if (!ssOfiDriveCheck(FOutputDir, false))
        return;
    const QString localDir = ToLocalPath(FOutputDir);
    if (localDir.isEmpty() || !QFileInfo(localDir).isDir())
        return;
    const QString path = ssOfiLocalFile(FOutputDir, QLatin1String(VRMUSR2_FILE_NAME));
    if (!QFileInfo(path).isFile())
        return;

    QFile f(path);
    bool ok = f.open(QIODevice::ReadOnly);
    if (ok) {
        // A second record counts only when it is complete; a file between one and two records long
        // is read as one record.
        flg_Is256 = f.size() >= 2 * VRMUSR2_RECORD_SIZE;
        ok = f.read(bufusr2.data(), VRMUSR2_RECORD_SIZE) == VRMUSR2_RECORD_SIZE;
        if (ok && flg_Is256)
            ok = f.read(bufusr2_2.data(), VRMUSR2_RECORD_SIZE) == VRMUSR2_RECORD_SIZE;
    }
    if (!ok) {
        // A failed read may have filled part of a buffer, so both are blanked again before the
        // exception leaves.
        bufusr2.fill(' ');
        bufusr2_2.fill(' ');
        flg_Is256 = false;
        throw Exception(QStringLiteral("読み込みできません。事務所情報ファイルが壊れている可能性があります。"));
    }
    ssOfiScramble(bufusr2);
    if (flg_Is256)
        ssOfiScramble(bufusr2_2);
    ParseRecords();
}

void TaaVrmusrInf::ParseRecords()
{
    FJimsyoCode = ssOfiNumber(bufusr2, ssOfiJimsyoCode);
    FJimsyoName16 = ssOfiName(bufusr2, ssOfiJimsyoName16);
    FAccessPointTel = ssOfiText(bufusr2, ssOfiTel);
    FBossName = ssOfiName(bufusr2, ssOfiBossName);
    FAccessPointTel_TPS = ssOfiText(bufusr2, ssOfiTelTPS);
    FAccessPointTel_LEX = ssOfiText(bufusr2, ssOfiTelLEX);
    FSupplyCode = ssOfiNumber(bufusr2, ssOfiSupplyCode);
    FZaimuCode = ssOfiNumber(bufusr2, ssOfiZaimuCode);
    FAccessPointTel_ASYNC = ssOfiText(bufusr2, ssOfiTelASYNC);
    FAccessPointCode = ssOfiNumber(bufusr2, ssOfiAccessPointCode);
    // With one record the long name keeps the full-width blanks from Clear.
    if (flg_Is256)
        FJimsyoName30 = ssOfiName(bufusr2_2, ssOfiJimsyoName30);
}

void TaaVrmusrInf::BuildRecords()
{
    // The blanks are needed as a base, since ssOfiPutText leaves bytes beyond a telephone number
    // untouched. Record 2 is built in Write.
    bufusr2.fill(' ');
    ssOfiPutNumber(bufusr2, ssOfiJimsyoCode, FJimsyoCode);
    ssOfiPutNumber(bufusr2, ssOfiSupplyCode, FSupplyCode);
    ssOfiPutNumber(bufusr2, ssOfiZaimuCode, FZaimuCode);
    ssOfiPutNumber(bufusr2, ssOfiAccessPointCode, FAccessPointCode);
    ssOfiPutText(bufusr2, ssOfiJimsyoName16, FJimsyoName16, true);
    ssOfiPutText(bufusr2, ssOfiTel, FAccessPointTel, false);
    ssOfiPutText(bufusr2, ssOfiBossName, FBossName, true);
    ssOfiPutText(bufusr2, ssOfiTelTPS, FAccessPointTel_TPS, false);
    ssOfiPutText(bufusr2, ssOfiTelLEX, FAccessPointTel_LEX, false);
    ssOfiPutText(bufusr2, ssOfiTelASYNC, FAccessPointTel_ASYNC, false);
}

bool TaaVrmusrInf::Write(bool Force256)
{
    if (!ssOfiDriveCheck(FOutputDir, true))
        return false;
    const QString localDir = ToLocalPath(FOutputDir);
    if (localDir.isEmpty() || (!QFileInfo(localDir).isDir() && !QDir().mkpath(localDir)))
        return false;
    const QString path = ssOfiLocalFile(FOutputDir, QLatin1String(VRMUSR2_FILE_NAME));

    // A file that had two records keeps them even without Force256. With neither, the long name is
    // not stored.
    const bool withRecord2 = Force256 || flg_Is256;
    BuildRecords();
    bufusr2_2.fill(' ');
    if (withRecord2)
        ssOfiPutText(bufusr2_2, ssOfiJimsyoName30, FJimsyoName30, true);
    // Copies are scrambled, so the member buffers stay readable after the write.
    TVrmusr2Record r1 = bufusr2, r2 = bufusr2_2;
    ssOfiScramble(r1);
    ssOfiScramble(r2);

    // The read-only attribute is taken off for the write and put back
    // afterwards, whether the write succeeded or not.
    const int attrs = GetFileAttributes(path);
    // An attribute value of -1 is tested first because it has all bits set and would otherwise
    // pass as read-only.
    const bool readOnly = attrs != -1 && (attrs & faReadOnly) != 0;
    if (readOnly && !SetFileAttributes(path, attrs & ~faReadOnly))
        return false;
    // The records replace the head of the file; what follows them stays.
    QByteArray image;
    {
        // The inner block closes the file before the same path is written below.
        QFile in(path);
        if (in.open(QIODevice::ReadOnly))
            image = in.readAll();
    }
    const qsizetype need = withRecord2 ? 2 * VRMUSR2_RECORD_SIZE : VRMUSR2_RECORD_SIZE;
    // Makes room for the replacements. The zero bytes do not reach the file: an image shorter than
    // need becomes exactly need bytes long, and the records then cover all of it.
    if (image.size() < need)
        image.append(QByteArray(need - image.size(), '\0'));
    image.replace(0, VRMUSR2_RECORD_SIZE, QByteArray(r1.data(), VRMUSR2_RECORD_SIZE));
    if (withRecord2)
        image.replace(VRMUSR2_RECORD_SIZE, VRMUSR2_RECORD_SIZE, QByteArray(r2.data(), VRMUSR2_RECORD_SIZE));
    const bool ok = WriteFileAtomically(path, image);
    if (readOnly)
        SetFileAttributes(path, attrs);
    // Set only after success, so that later calls without Force256 keep writing the second record.
    if (ok && withRecord2)
        flg_Is256 = true;
    return ok;
}

// ---- TssPEInfo ----

void TssPEInfo::SetFileName(const QString& Value)
{
    FFileName = Value;
    // Each step below may return early, and the type reached so far stands: the default value,
    // then pe16 after "MZ", then pe32 after the second signature.
    FImageType = TssPEImageTypes();
    const QString ext = Value.mid(int(qMax(Value.lastIndexOf(u'\\'), Value.lastIndexOf(u'/'))) + 1).section(u'.', -1);
    const QString name = Value.mid(int(qMax(Value.lastIndexOf(u'\\'), Value.lastIndexOf(u'/'))) + 1);
    // The test for a dot is needed because section returns the whole name when there is none, so a
    // file called just "EXE" would pass as a program.
    if (!name.contains(u'.') || (ext.compare(QLatin1String("EXE"), Qt::CaseInsensitive) != 0 && ext.compare(QLatin1String("DLL"), Qt::CaseInsensitive) != 0))
        return;
    const QString local = ToLocalPath(Value);
    if (local.isEmpty() || !QFileInfo(local).isFile())
        return;
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const qint64 size = f.size();
    if (size <= 2 || f.read(2) != QByteArray("MZ", 2))
        return;
    FImageType = pe16;
    // Bytes 60 to 63 of the DOS header hold the position of the new header. A file too short for
    // them stays pe16.
    if (size <= 64 || !f.seek(60))
        return;
    const QByteArray at = f.read(4);
    if (at.size() != 4)
        return;
    // Little-endian: F0 00 00 00 gives 240. The top byte is taken as signed, so a position of 2^31
    // or more turns negative and is rejected below.
    const qint64 offset = qint64(static_cast<unsigned char>(at[0])) | qint64(static_cast<unsigned char>(at[1])) << 8
        | qint64(static_cast<unsigned char>(at[2])) << 16 | qint64(static_cast<signed char>(at[3])) << 24;
    if (offset < 0 || offset + 4 > size || !f.seek(offset))
        return;
    // The length 4 is given because the signature ends in two zero bytes. A 64-bit image has the
    // same signature and is also classed as pe32.
    if (f.read(4) == QByteArray("PE\0\0", 4))
        FImageType = pe32;
}
