/*
 * Turns a drive and a sub folder into one full path, checks the drive and creates missing folders.
 * GetBackupFolder works in a fixed order: it picks the path from the drive kind and the system
 * version, probes the drive, then either requires the folder (restore) or makes it (backup).
 * Failed checks leave through ssBkRaise, and Path is filled only as the last step, so after an
 * exception it is empty.
 */
#include "util/ssBackupFolder.h"

#include "platform/vcl/Streams.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "util/ssCommonFolder.h"
#include "util/ssDrive.h"
#include "util/ssOSVer.h"

#include <QDir>

namespace {

// Being noreturn, it lets the cases of the media switch in GetBackupFolder stand without a break:
// no case runs into the next one.
[[noreturn]] void ssBkRaise(int code)
{
    throw EBakdtException(code, BakdtErrorMessage(code));
}

// The company-root folder moved to the drive: its drive letter replaced by
// the chosen one. A company root outside every drive counts from the
// root of the file system.
QString ssBkCompanyRootOn(QChar letter)
{
    const QString root = ToWindowsPath(GetCommonFolderObject()->GetCompanyRootFolder());
    // With letter D, "C:\DATA" keeps everything after its first character and becomes "D:\DATA";
    // "\srv\data" loses its leading backslash below and becomes "D:\srv\data".
    if (IsDrivePath(root))
        return QString(letter) + root.mid(1);
    QString rest = root;
    rest.replace(u'/', u'\\');
    while (rest.startsWith(u'\\'))
        rest.remove(0, 1);
    return QString(letter) + QStringLiteral(":\\") + rest;
}

QString ssBkJoin(const QString& a, const QString& b)
{
    if (b.isEmpty())
        return a;
    // A drive root already ends in a backslash, so "D:\" and "X" give "D:\X", while "D:\A" and "X"
    // get one inserted.
    return a.endsWith(u'\\') ? a + b : a + u'\\' + b;
}

bool ssBkExists(const QString& path)
{
    const int a = GetFileAttributes(path);
    // The -1 of a missing path has every bit set, the directory bit too, so it must be ruled out
    // before the bit is tested.
    return a != -1 && (a & faDirectory);
}

bool ssBkForceFolder(const QString& path)
{
    const QString local = ToLocalPath(path);
    // A backup holds the company's data: the user's alone.
    return !local.isEmpty() && ForcePrivateFolder(local);
}

// Creating a folder with checks: free space, the folder, the access entry.
void ssBkCreateChecked(TssDrive& drv, const QString& folder)
{
    if (drv.FreeSpace() <= 0)
        ssBkRaise(7);
    if (!ssBkForceFolder(folder))
        ssBkRaise(9);
    bool ok = false;
    // Two different failures: an exception from the call becomes code 11, a plain false becomes
    // code 8 below.
    try {
        ok = AddFolderAce(folder);
    } catch (const Exception&) {
        ssBkRaise(11);
    }
    if (!ok)
        ssBkRaise(8);
}

} // namespace

QString BakdtErrorMessage(int Code)
{
    static const char16_t* const texts[12][2] = {
        {u"正常終了", nullptr},
        {u"環境異常（DLLが見つからない、etc）", nullptr},
        {u"指定されたドライブは存在しません。", u"指定内容を確認してください。"},
        {u"指定されたドライブの準備ができていません。", u"指定内容を確認してください。"},
        {u"指定されたドライブはフォーマットされていません。", u"指定したドライブをフォーマット処理後に再度行ってください。"},
        {u"指定されたドライブは書き込み禁止になっています。", u"書き込み禁止を解除するか、別のドライブを指定してください。"},
        {u"指定されたドライブに書き込む権限がありません。", u"ドライブへの書き込み権限を設定するか、又は別のドライブを指定してください。"},
        {u"指定されたドライブは、退避に必要な空き領域が不足しています。", u"不要なファイルを削除して空き領域を確保するか、別のドライブを指定してください。"},
        {u"指定されたドライブにアクセスできません。", u"設定を確認してください。"},
        {u"フォルダの作成に失敗したため、退避処理を中止します。", nullptr},
        {u"指定されたドライブには退避データがありません。", u"内容を確認してください。"},
        {u"動作環境に誤りがあります。", nullptr},
    };
    // The code is the row index of the table, so this check must follow any change in the number
    // of rows.
    if (Code < 0 || Code > 11)
        return QString();
    QString msg = QString::fromUtf16(texts[Code][0]);
    if (texts[Code][1])
        msg += QStringLiteral("\r\n") + QString::fromUtf16(texts[Code][1]);
    return msg;
}

void GetBackupFolder(const QString& Drive, const QString& SubFolder, int Mode, QString& Path, bool Create)
{
    Path.clear();
    const QChar letter = (Drive.isEmpty() ? GetComSpecDrive() : Drive).at(0).toUpper();
    TssDrive drv;
    drv.SetDriveLetter(letter);
    const bool fixed = drv.IsFixed();
    const bool aboveXP = TssOSVer().isAboveWinXP();

    QString sub = SubFolder;
    sub.replace(u'/', u'\\');
    QString F;
    if (fixed && aboveXP)
        F = ssBkJoin(ssBkJoin(ssBkCompanyRootOn(letter), QStringLiteral("BAKDT")), sub);
    else
        F = ssBkJoin(QString(letter) + QStringLiteral(":\\"), sub);

    // The drive status checker of the control library, asking nothing and
    // trying once: writing for a backup, reading for a restore.
    switch (ssDriveMediaError(F.at(0), Mode == 0)) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
        ssBkRaise(5);
    case ERROR_INVALID_DRIVE:
        ssBkRaise(2);
    case ERROR_NOT_READY:
        ssBkRaise(3);
    case ERROR_GEN_FAILURE:
    case ERROR_UNRECOGNIZED_VOLUME:
    case ERROR_UNRECOGNIZED_MEDIA:
        ssBkRaise(4);
    default:
        break;
    }

    // A restore never creates anything. For a backup with Create off, a missing folder is no
    // error: Path still receives its name.
    if (Mode == 1) {
        if (!ssBkExists(F))
            ssBkRaise(10);
    } else if (Create && !ssBkExists(F)) {
        if (drv.FreeSpace() <= 0)
            ssBkRaise(7);
        // At most one folder gets its own access entry here: the company root if it is missing,
        // otherwise BAKDT if that is missing. On other drives it is the first folder of the path,
        // "E:\A" for "E:\A\B". ssBkForceFolder then makes whatever is still missing below.
        if (drv.IsNTFS() && ((fixed && aboveXP) || !fixed)) {
            QString anchor;
            if (fixed) {
                anchor = ssBkCompanyRootOn(letter);
            } else {
                const QString rest = F.mid(3);
                anchor = QString(letter) + QStringLiteral(":\\") + rest.section(u'\\', 0, 0);
            }
            if (!ssBkExists(anchor))
                ssBkCreateChecked(drv, anchor);
            else if (fixed && !ssBkExists(ssBkJoin(anchor, QStringLiteral("BAKDT"))))
                ssBkCreateChecked(drv, ssBkJoin(anchor, QStringLiteral("BAKDT")));
        }
        if (!ssBkForceFolder(F))
            ssBkRaise(9);
    }
    Path = F;
}
