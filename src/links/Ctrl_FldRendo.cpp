/*
 * Keeps a registry of created slip files per client in a shared folder: a CSV file with one line
 * per file, and an INI file that serves as lock and names its holder. Changes read the whole CSV,
 * alter the list in memory and write it back complete. The methods that change the registry do not
 * take the lock themselves, so a caller holds it from LockFile to UnlockFile around its checks and
 * the change; otherwise two PCs could overwrite each other's lines. The free functions at the end
 * test the target drive and folder and show the messages.
 */
#include "links/Ctrl_FldRendo.h"

#include "controls/ssFileControl.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/win/Drives.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDrive.h"
#include "util/ssIniFile.h"
#include "util/ssStrUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kFrLockSection = QStringLiteral("LockInfo");

// Paths are kept with backslashes throughout and converted only at the point of file access.
QString frLocal(const QString& Path) { return ToLocalPath(Path); }

// The column order must match the table of targets in ReadRendoCsv. Nothing is quoted, so
// SlpFileName must hold no comma: the reader would count nine fields and refuse the file.
QString frCsvLine(const TRendoInfo& R)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
        .arg(R.SystemNo)
        .arg(R.CreateDate)
        .arg(R.CreateTime)
        .arg(FixedToStr(R.SlpFileName))
        .arg(R.TrdYMD_ST)
        .arg(R.TrdYMD_ED)
        .arg(R.SiwakeNo_Min)
        .arg(R.SiwakeNo_Max);
}

// File name and creation time are left out on purpose of the comparison: the same period and
// number range counts as the same set even when it was stored under another name.
bool frSameSet(const TRendoInfo& A, const TRendoInfo& B)
{
    return A.SystemNo == B.SystemNo && A.TrdYMD_ST == B.TrdYMD_ST && A.TrdYMD_ED == B.TrdYMD_ED &&
           A.SiwakeNo_Min == B.SiwakeNo_Min && A.SiwakeNo_Max == B.SiwakeNo_Max;
}

} // namespace

TCtrlFldRendo::TCtrlFldRendo(int LK_Code, const QString& LK_Folder) : FClientCD(LK_Code), FShareFld(LK_Folder)
{
    DropTrailingBackslash(FShareFld);
    while (FShareFld.endsWith(QLatin1Char('/')))
        FShareFld.chop(1);
    // The rights are touched only when the trial write fails. The steps below build on each other:
    // the folder, then the two files in it, then the INI object that works on one of them.
    if (!CanWriteRendoFolder(FShareFld))
        AddFolderAce(frLocal(FShareFld));
    if (!QFileInfo(frLocal(Get_MyFolder())).isDir())
        Make_Folder(Get_MyFolder());
    if (!QFileInfo::exists(frLocal(Get_CsvFileName())))
        Make_File(Get_CsvFileName());
    if (!QFileInfo::exists(frLocal(Get_IniFileName())))
        Make_File(Get_IniFileName());
    FIniFile = std::make_unique<TssIniFile>(frLocal(Get_IniFileName()));
    // IsLocked_MySelf puts the count back to this same 5, so both places change together.
    FIniFile->SetRetryCount(5);
    FIniFile->SetWaitingTime(200);
}

TCtrlFldRendo::~TCtrlFldRendo() = default;

bool TCtrlFldRendo::Make_Folder(const QString& APath)
{
    // mkpath also succeeds for a folder that already exists; the rights are set only if it
    // succeeded.
    return QDir().mkpath(frLocal(APath)) && AddFolderAce(frLocal(APath));
}

bool TCtrlFldRendo::Make_File(const QString& APath)
{
    QFile f(frLocal(APath));
    // NewOnly makes the open fail if another PC has created the file since the check, so its
    // content is not truncated. The rights are set in either case, and they alone decide the
    // result.
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        f.close();
    return AddFolderAce(frLocal(APath));
}

QString TCtrlFldRendo::Get_MyFolder() const { return FShareFld + QLatin1Char('\\') + ZeroPadNumber(FClientCD, 3); }
QString TCtrlFldRendo::Get_CsvFileName() const { return Get_MyFolder() + QStringLiteral("\\RENDO.CSV"); }
QString TCtrlFldRendo::Get_IniFileName() const { return Get_MyFolder() + QStringLiteral("\\FLD_LOCK.INI"); }

bool TCtrlFldRendo::LockFile() { return FIniFile->Lock(); }

void TCtrlFldRendo::UnlockFile()
{
    // Without this test a caller that never got the lock could release it in its cleanup; here
    // that call does nothing.
    if (Check_Locked())
        FIniFile->Unlock();
}

bool TCtrlFldRendo::IsLocked() { return FIniFile->IsLocked(); }

// Finds the answer by trying to take the lock. No Unlock follows, so true means that a Lock call
// has succeeded, and the caller has to account for it. The count of 1 gives a quick answer when
// another holder has the lock.
bool TCtrlFldRendo::IsLocked_MySelf()
{
    if (!IsLocked())
        return false;
    FIniFile->SetRetryCount(1);
    const bool mine = FIniFile->Lock();
    FIniFile->SetRetryCount(5);
    return mine;
}

bool TCtrlFldRendo::Check_Locked() { return FIniFile->Ini_Lock()->Holding() && IsLocked(); }

void TCtrlFldRendo::Write_LockInfo(const TLockInfo& ALockInfo)
{
    // Without the lock nothing is written, so the names of the real holder stay in place. LockFile
    // therefore comes first.
    if (!FIniFile->Ini_Lock()->Holding())
        return;
    FIniFile->WriteString(kFrLockSection, QStringLiteral("SystemName"), ALockInfo.SystemName);
    FIniFile->WriteString(kFrLockSection, QStringLiteral("UserName"), ALockInfo.UserName);
    FIniFile->WriteString(kFrLockSection, QStringLiteral("PCName"), ALockInfo.PCName);
    FIniFile->UpdateFile();
}

void TCtrlFldRendo::Clear_LockInfo()
{
    // Has to run before UnlockFile: afterwards the lock is no longer held and the old names would
    // stay in the file.
    if (!FIniFile->Ini_Lock()->Holding())
        return;
    FIniFile->EraseSection(kFrLockSection);
    FIniFile->UpdateFile();
}

TLockInfo TCtrlFldRendo::Read_LockInfo()
{
    TLockInfo r;
    // Another PC wrote the file: what cannot be read shows as empty.
    try {
        // Reads through an object of its own, not through FIniFile, and does not ask for the lock,
        // since the names matter just when someone else holds it.
        TssIniFile ini(frLocal(Get_IniFileName()));
        r.SystemName = ini.ReadString(kFrLockSection, QStringLiteral("SystemName"), QString()).left(64);
        r.UserName = ini.ReadString(kFrLockSection, QStringLiteral("UserName"), QString()).left(64);
        r.PCName = ini.ReadString(kFrLockSection, QStringLiteral("PCName"), QString()).left(64);
    } catch (const std::exception&) {
        // Drops names read before the failure, so the result is never a mixture.
        r = TLockInfo();
    }
    return r;
}

void TCtrlFldRendo::Dsp_LockInfo()
{
    // Silent when the registry is free or this object holds the lock itself.
    if (!IsLocked() || FIniFile->Ini_Lock()->Holding())
        return;
    const TLockInfo i = Read_LockInfo();
    // The three names are inserted in one pass, so a name containing %2 or %3 is not expanded
    // again.
    ShowRendoError(QStringLiteral("以下のユーザが%1で連動処理を行っているため、\r\n連動処理を行うことができません。\r\n  ユーザ  ：  %2\r\n"
                                  "  パソコン：  %3\r\nしばらくしてから、再度連動処理を行ってください。")
                       .arg(i.SystemName, i.UserName, i.PCName),
                   4);
}

// Throws on the first line it cannot understand instead of skipping it. The callers write the
// returned list back as the whole file, so a skipped line would be lost from the registry.
std::vector<TRendoInfo> TCtrlFldRendo::ReadRendoCsv(const QString& FileName)
{
    QFile f(frLocal(FileName));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("連動情報ファイルを読み込めません。\r\n%1").arg(FileName));
    // a registry of thousands of lines is a few hundred kilobytes
    if (f.size() > 16 * 1024 * 1024)
        throw Exception(QStringLiteral("連動情報ファイルの内容が正しくありません。\r\n%1").arg(FileName));
    QString text = AnsiToString(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::vector<TRendoInfo> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        // The line end after the last record leaves one empty piece, which ends the loop. A newly
        // made empty file is just that piece and gives an empty list. An empty line elsewhere has
        // one field and is refused.
        if (line.isEmpty() && n == lines.size() - 1)
            break;
        const QStringList f8 = line.split(QLatin1Char(','));
        auto bad = [&] {
            return Exception(QStringLiteral("連動情報ファイルの内容が正しくありません。\r\n%1 (%2行目)").arg(FileName).arg(n + 1));
        };
        if (f8.size() != 8)
            throw bad();
        TRendoInfo r;
        // The null entry marks the fourth column, the file name, as the one that is text.
        int* nums[] = {&r.SystemNo, &r.CreateDate, &r.CreateTime, nullptr, &r.TrdYMD_ST, &r.TrdYMD_ED, &r.SiwakeNo_Min,
                       &r.SiwakeNo_Max};
        for (int i = 0; i < 8; ++i) {
            const QString v = f8[i].trimmed();
            if (!nums[i]) {
                // Refused rather than shortened: a cut name could equal that of another file.
                if (v.size() > 8)
                    throw bad();
                StrToFixed(r.SlpFileName, 8, v);
                continue;
            }
            bool ok = false;
            *nums[i] = v.toInt(&ok);
            // An empty field and a number too large for int fail here as well.
            if (!ok)
                throw bad();
        }
        out.push_back(r);
    }
    return out;
}

namespace {

// Shared by WriteRendoCsv and Stage_RendoInfo, so both produce the same bytes. The last line also
// ends with a line break.
QByteArray frCsvBytes(const std::vector<TRendoInfo>& Lines)
{
    QByteArray data;
    for (const TRendoInfo& r : Lines)
        data += StringToAnsi(frCsvLine(r)) + "\r\n";
    return data;
}

} // namespace

bool TCtrlFldRendo::WriteRendoCsv(const QString& FilePath, const std::vector<TRendoInfo>& Lines)
{
    return WriteFileAtomically(frLocal(FilePath), frCsvBytes(Lines));
}

QString TCtrlFldRendo::Get_NewSlpFileName(const QString& SystemID)
{
    return Get_NewSlpFileNameForCloud(SystemID, Get_CsvFileName());
}

QString TCtrlFldRendo::Get_NewSlpFileNameForCloud(const QString& SystemID, const QString& FilePath)
{
    const std::vector<TRendoInfo> lines = ReadRendoCsv(FilePath);
    QSet<QString> used;
    for (const TRendoInfo& r : lines)
        used.insert(FixedToStr(r.SlpFileName));
    // Takes the lowest free number, gaps included: with AB0001 and AB0003 in use the answer is
    // AB0002. The name is not reserved until its line is stored, so the lock has to span both
    // steps. SystemID may have at most four characters, because the reader refuses names longer
    // than eight.
    for (int i = 1; i <= 9999; ++i) {
        const QString name = SystemID + ZeroPadNumber(i, 4);
        if (!used.contains(name))
            return name;
    }
    // All 9999 numbers are taken; the caller has to test for the empty name.
    return QString();
}

std::vector<TRendoInfo> TCtrlFldRendo::LinesWith(const TRendoInfo& RendoInfo, const QString& FilePath)
{
    std::vector<TRendoInfo> lines = ReadRendoCsv(FilePath);
    TRendoInfo r = RendoInfo;
    // stamped with the PC's clock unless the caller took the time
    if (r.CreateDate == 0) {
        // Date and time come from one reading of the clock, so they cannot fall on different sides
        // of midnight. 5 April 2024, 13:07:09 gives 20240405 and 13070900; the last two digits are
        // always 00. A CreateTime passed without a CreateDate is overwritten.
        const QDateTime now = QDateTime::currentDateTime();
        r.CreateDate = now.date().year() * 10000 + now.date().month() * 100 + now.date().day();
        r.CreateTime = now.time().hour() * 1000000 + now.time().minute() * 10000 + now.time().second() * 100;
    }
    lines.push_back(r);
    return lines;
}

bool TCtrlFldRendo::Add_RendoInfo(const TRendoInfo& RendoInfo)
{
    return Add_RendoInfoForCloud(RendoInfo, Get_CsvFileName());
}

bool TCtrlFldRendo::Add_RendoInfoForCloud(const TRendoInfo& RendoInfo, const QString& FilePath)
{
    try {
        // If reading throws, the write is not reached and the file stays as it was; the caller
        // sees the same false as for a failed write.
        return WriteRendoCsv(FilePath, LinesWith(RendoInfo, FilePath));
    } catch (const std::exception&) {
        return false;
    }
}

// Returns the new registry written but not committed here, so that the caller can finish it
// together with its other work. The content rests on the lines read now, so the lock has to be
// held until then.
std::unique_ptr<TAtomicFile> TCtrlFldRendo::Stage_RendoInfo(const TRendoInfo& RendoInfo)
{
    try {
        const QByteArray data = frCsvBytes(LinesWith(RendoInfo, Get_CsvFileName()));
        auto out = std::make_unique<TAtomicFile>(frLocal(Get_CsvFileName()));
        // A partial write counts as a failure, so a truncated registry is not handed out.
        if (!out->open(QIODevice::WriteOnly) || out->write(data) != data.size())
            return nullptr;
        return out;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool TCtrlFldRendo::IsExist_RendoInfo(const TRendoInfo& RendoInfo)
{
    return IsExist_RendoInfoForCloud(RendoInfo, Get_CsvFileName());
}

bool TCtrlFldRendo::IsExist_RendoInfoForCloud(const TRendoInfo& RendoInfo, const QString& FilePath)
{
    for (const TRendoInfo& r : ReadRendoCsv(FilePath))
        if (frSameSet(r, RendoInfo))
            return true;
    return false;
}

bool TCtrlFldRendo::Delete_RendoInfo(const QString& FileName)
{
    try {
        std::vector<TRendoInfo> lines = ReadRendoCsv(Get_CsvFileName());
        // Removes the registry line, not the slip file. A name that is not listed leaves the lines
        // as they are and still reports success if the write succeeds.
        std::erase_if(lines, [&](const TRendoInfo& r) { return FixedToStr(r.SlpFileName) == FileName; });
        return WriteRendoCsv(Get_CsvFileName(), lines);
    } catch (const std::exception&) {
        return false;
    }
}

// ---- free functions --------------------------------------------------------------------

void DropTrailingBackslash(QString& Path)
{
    if (Path.endsWith(QLatin1Char('\\')))
        Path.chop(1);
}

int ShowRendoMessage(const QString& Text, int ErrorNo, int Kind)
{
    switch (Kind) {
    case 1: return ShowMessageDialog(Text, {dbkOk}, dbkOk, mtWarning, ErrorNo);
    case 2: return ShowMessageDialog(Text, {dbkOk}, dbkOk, mtInformation, ErrorNo);
    case 3: return ShowMessageDialog(Text, {dbkOk}, dbkOk, mtConfirmation, ErrorNo);
    // ShowRendoError arrives here with kind 0.
    default: return ShowMessageDialog(Text, {dbkOk}, dbkOk, mtError, ErrorNo);
    }
}

int ShowRendoError(const QString& Text, int ErrorNo) { return ShowRendoMessage(Text, ErrorNo, 0); }

bool DeleteFileQuietly(const QString& Path)
{
    const QString p = TrimRightZen(Path);
    if (p.isEmpty())
        return false;
    // The result of the removal is ignored: true only means that a path was given, not that the
    // file is gone.
    QFile::remove(frLocal(p));
    return true;
}

bool CanWriteRendoFolder(const QString& Folder)
{
    if (Folder.isEmpty())
        return false;
    QString f = Folder;
    DropTrailingBackslash(f);
    // Tests by really creating a file. The computer name keeps PCs that test the same share at the
    // same time from meeting on one marker: PC01 uses PC01.DMY.
    const QString marker = frLocal(f + QLatin1Char('\\') + TLK_EXEINFO.ComputerName() + QStringLiteral(".DMY"));
    // A marker left by an interrupted test would make the NewOnly open fail, so it goes first.
    if (QFileInfo::exists(marker) && !QFile::remove(marker))
        return false;
    QFile m(marker);
    if (!m.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    m.close();
    // Being able to delete is part of the answer, not just cleaning up.
    return QFile::remove(marker);
}

namespace {
const QString kFrNotWritable = QStringLiteral("仕訳データの作成先が、書き込み可能な状態ではありません。\r\n作成先として設定している、以下のフォルダを確認してください。\r\n\r\n%1");
const QString kFrMissing = QStringLiteral("仕訳データの作成先が存在しません。\r\n作成先として設定している、以下のフォルダを確認してください。\r\n\r\n%1");
} // namespace

bool CheckRendoDrive(const QString& Path)
{
    if (Path.isEmpty())
        return false;
    TssFileControl fc;
    const QChar letter = DriveLetterOfPath(Path);
    // A path without a drive letter has no drive to ask, so the folder itself is looked up; a
    // missing one gets status 3 and thus the "does not exist" message.
    Cardinal st = letter.isNull() ? (QFileInfo(frLocal(Path)).isDir() ? 0 : 3) : fc.DrvStatus(letter);
    if (st == 0)
        return true;
    switch (st) {
    case 3: ShowRendoError(kFrMissing.arg(Path), 816); break;
    case 5: ShowRendoError(kFrNotWritable.arg(Path), 815); break;
    case 19: ShowRendoError(kFrNotWritable.arg(Path), 812); break;
    case 21: ShowRendoError(kFrNotWritable.arg(Path), 813); break;
    case 31: ShowRendoError(kFrNotWritable.arg(Path), 814); break;
    // A status without its own case is shown as a number in the text, since the error number 1
    // does not tell such cases apart.
    default: ShowRendoError(kFrNotWritable.arg(Path) + QStringLiteral("\r\n\r\n(DriveStatus：%1)").arg(st), 1); break;
    }
    return false;
}

bool CheckRendoFolder(const QString& Path)
{
    QString p = TrimRightZen(Path);
    if (p.isEmpty())
        return false;
    DropTrailingBackslash(p);
    // Existence is tested before writing, because the trial write fails for both and could not
    // tell which message applies. A blank path returns false earlier, without a message.
    if (QFileInfo(frLocal(p)).isDir()) {
        if (CanWriteRendoFolder(p))
            return true;
        ShowRendoError(kFrNotWritable.arg(p), 3);
        return false;
    }
    ShowRendoError(kFrMissing.arg(p), 2);
    return false;
}
