// Layout packages: the open layout written to one archive file and read
// back on another installation as a new layout.
//
// A package comes from another installation, so it is read as outside
// input: only the four names a package holds are taken, every entry with a
// folder part refuses the whole package, it is unpacked into a fresh
// folder, and kind, settings, layout document and pictures are checked
// (the layout built once in a scratch model) before the open layout
// changes. A refused package leaves the open layout as it was.
#include "designer/QBDMDesignForm.h"

#include "controls/ssFileDialog.h"
#include "designer/QBDesignDataNames.h"
#include "designer/QBDesignPackageMessages.h"
#include "documents/QBLayoutXml.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssCommonFolder.h"
#include "util/ssIniFile.h"
#include "util/ssLha.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <memory>

namespace {

namespace Msg = DesignPackageMsg;

// ---- the package's names and limits ----
const QString kPkgXml = QStringLiteral("QBLAYOUT.XML");
const QString kPkgIni = QStringLiteral("QBLAYOUT.INI");
const QString kPkgOverlay = QStringLiteral("OVERLAY.EMF");
const QString kPkgPicture = QStringLiteral("BackGrnd.JPG");
const QString kPkgArchive = QStringLiteral("CSTMFORM.TOC");
const QString kPkgSection = QStringLiteral("FORM");
const QString kPkgFilter = QStringLiteral("ﾚｲｱｳﾄ情報ﾌｧｲﾙ (*.TOC)|*.TOC");
const QString kExportFolderKey = QStringLiteral("LayoutExportFolder");
const QString kImportFolderKey = QStringLiteral("LayoutImportFolder");
constexpr int kPkgNameLength = 40;
// Far above any layout the designer makes; a larger file is no package.
constexpr qint64 kMaxPackageBytes = 64LL * 1024 * 1024;
constexpr qint64 kMaxIniBytes = 64LL * 1024;
constexpr qint64 kMaxOverlayBytes = 16LL * 1024 * 1024;
constexpr qint64 kMaxPictureBytes = 16LL * 1024 * 1024;
// A background picture covers one sheet: 600 dpi on A3 is about 7000 by
// 10000 pixels.
constexpr int kMaxPictureSide = 12000;
constexpr qint64 kMaxPicturePixels = 80LL * 1000 * 1000;
constexpr int kMaxDetailLines = 999;

TFmQBDMDesignForm::TPackageFileFunc& PackageFileFunc()
{
    static TFmQBDMDesignForm::TPackageFileFunc F;
    return F;
}

// A package that cannot be taken: the message and its error number.
class EPackageRefused : public Exception {
public:
    explicit EPackageRefused(const QString& Msg) : Exception(Msg) {}
};

QByteArray ReadLimited(const QString& Path, qint64 Limit)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        throw EPackageRefused(Msg::Damaged);
    if (f.size() > Limit)
        throw EPackageRefused(Msg::TooLarge);
    return f.readAll();
}

// The picture of a package, refused before it is decoded when it would
// take more memory than any sheet needs.
QImage ReadPicture(const QByteArray& Bytes)
{
    QBuffer buf;
    buf.setData(Bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader r(&buf, "JPG");
    const QSize s = r.size();
    if (!s.isValid() || s.isEmpty())
        throw EPackageRefused(Msg::BadPicture.arg(r.errorString()));
    if (s.width() > kMaxPictureSide || s.height() > kMaxPictureSide
        || qint64(s.width()) * qint64(s.height()) > kMaxPicturePixels)
        throw EPackageRefused(Msg::BadPicture.arg(QStringLiteral("%1 × %2").arg(s.width()).arg(s.height())));
    QImage img = r.read();
    if (img.isNull())
        throw EPackageRefused(Msg::BadPicture.arg(r.errorString()));
    return img;
}

bool IsKnownKind(int Kind) { return Kind == dlkDelivery || Kind == dlkInvoice || Kind == dlkEstimate; }

} // namespace

void TFmQBDMDesignForm::SetPackageFileFunc(TPackageFileFunc Func) { PackageFileFunc() = std::move(Func); }

// ---- remembered folders -----------------------------------------------------------------------

QString TFmQBDMDesignForm::GetFolder(const QString& ID)
{
    QString folder = ReadSystemIni(QStringLiteral("Control"), ID);
    const bool cloud = IsCloudEdition();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return cloud ? QStringLiteral("\\\\tsClient") : GetCommonFolderObject()->MyDocumentsFolder();
    // In the cloud edition the dialogs start on the terminal client's drives.
    if (cloud && !folder.toUpper().contains(QStringLiteral("\\\\TSCLIENT")))
        return QStringLiteral("\\\\tsClient");
    return folder;
}

void TFmQBDMDesignForm::WriteFolder(const QString& ID, const QString& AFolder)
{
    // The documents folder is written as empty, so that a later move of the
    // documents folder is followed.
    const QString docs = GetCommonFolderObject()->MyDocumentsFolder();
    const bool isDocs = QDir::cleanPath(AFolder) == QDir::cleanPath(docs);
    WriteSystemIni(QStringLiteral("Control"), ID, isDocs ? QString() : AFolder);
}

// ---- the settings file ------------------------------------------------------------------------

bool TFmQBDMDesignForm::WriteIniFile(const QString& APath, const TCstmFormRec& ARec)
{
    TssIniFile ini(APath);
    ini.WriteString(kPkgSection, QStringLiteral("FormName"), ARec.LAYOUT_NM);
    ini.WriteInteger(kPkgSection, QStringLiteral("FormType"), ARec.KND_LAYOUT);
    if (ARec.KND_LAYOUT == dlkInvoice)
        ini.WriteInteger(kPkgSection, QStringLiteral("BilType"), ARec.WK_BIL_STYLE);
    ini.WriteInteger(kPkgSection, QStringLiteral("DetailLines"), ARec.CNT_LINES);
    if (ARec.IS_DOT == 1)
        ini.WriteInteger(kPkgSection, QStringLiteral("Dot"), 1);
    ini.WriteInteger(kPkgSection, QStringLiteral("Is_Hyosi"), ARec.IS_HYOSI);
    ini.UpdateFile();
    return true;
}

bool TFmQBDMDesignForm::ReadIniFile(const QString& APath, TCstmFormRec& ARec)
{
    TssIniFile ini(APath);
    ARec = TCstmFormRec();
    ARec.IS_CSTM_FORM = 1;
    ARec.IS_AVAILABLE = 1;
    ARec.LAYOUT_NM = ini.ReadString(kPkgSection, QStringLiteral("FormName"), QString()).left(kPkgNameLength);
    ARec.KND_LAYOUT = ini.ReadInteger(kPkgSection, QStringLiteral("FormType"), 0);
    if (ARec.KND_LAYOUT == dlkInvoice)
        ARec.WK_BIL_STYLE = ini.ReadInteger(kPkgSection, QStringLiteral("BilType"), 0);
    ARec.CNT_LINES = ini.ReadInteger(kPkgSection, QStringLiteral("DetailLines"), 0);
    ARec.IS_DOT = ini.ReadInteger(kPkgSection, QStringLiteral("Dot"), 0);
    ARec.IS_HYOSI = ini.ReadInteger(kPkgSection, QStringLiteral("Is_Hyosi"), 0);
    return true;
}

QString TFmQBDMDesignForm::GetPackagePath() const
{
    const QString dir = GetMyTmpPath() + QStringLiteral("PKG");
    QDir().mkpath(dir);
    return QDir::cleanPath(dir) + QLatin1Char('/');
}

// ---- export -----------------------------------------------------------------------------------

void TFmQBDMDesignForm::ExportForm()
{
    if (!CanOutputMenu(DesignerMenuId())) {
        ErrorMessage(Msg::NoOutputRight);
        return;
    }
    const QString initial = GetFolder(kExportFolderKey);
    QString file;
    if (PackageFileFunc()) {
        file = PackageFileFunc()(true, initial);
    } else {
        TssSaveDialog dlg(this);
        dlg.Filter = kPkgFilter;
        // A name typed without extension gets the one the import accepts.
        dlg.DefaultExt = QStringLiteral("TOC");
        dlg.InitialDir = initial;
        dlg.Options = TOpenOptions{TOpenOption::ofOverwritePrompt, TOpenOption::ofHideReadOnly, TOpenOption::ofEnableSizing};
        if (dlg.Execute())
            file = dlg.FileName;
    }
    if (file.isEmpty())
        return;
    WriteFolder(kExportFolderKey, QDir::cleanPath(QFileInfo(file).absolutePath()));
    ExportFormTo(file);
}

bool TFmQBDMDesignForm::ExportFormTo(const QString& AFileName)
{
    try {
        QTemporaryDir work(GetPackagePath() + QStringLiteral("expXXXXXX"));
        if (!work.isValid())
            throw Exception(QStringLiteral("作業フォルダを作れませんでした。"));
        const QString dir = work.path() + QLatin1Char('/');
        WriteXmlFile(dir + kPkgXml);
        WriteIniFile(dir + kPkgIni, LayoutRec);
        QString error;
        if (IsExistOverlay && IsPrtOverlay && !WriteFileAtomically(dir + kPkgOverlay, Now_MetaFile, &error))
            throw Exception(QStringLiteral("オーバーレイファイルを書き込めませんでした。(%1)").arg(error));
        if (IsExistBitMap && !Now_BitMap.save(dir + kPkgPicture, "JPG"))
            throw Exception(QStringLiteral("背景画像を書き込めませんでした。"));
        const QString arc = dir + kPkgArchive;
        TssLHA32 lha;
        lha.SetArcFileName(arc);
        lha.SetCompressMode(LhaNew);
        for (const QString& f : QDir(dir).entryList(QDir::Files))
            if (f != kPkgArchive)
                if (const int rc = lha.Compress(dir + f); rc != 0)
                    throw Exception(QStringLiteral("レイアウト情報ファイルを作れませんでした。(%1)").arg(rc));
        if (!CopyFiles(arc, AFileName)) {
            ErrorMessage(Msg::SaveFailed);
            return false;
        }
        return true;
    } catch (const std::exception& E) {
        ErrorMessage(Msg::SaveFailed + QLatin1Char('\n') + QString::fromUtf8(E.what()));
    }
    return false;
}

// ---- import -----------------------------------------------------------------------------------

bool TFmQBDMDesignForm::ImportForm()
{
    const QString initial = GetFolder(kImportFolderKey);
    QString file;
    if (PackageFileFunc()) {
        file = PackageFileFunc()(false, initial);
    } else {
        TssOpenDialog dlg(this);
        dlg.Filter = kPkgFilter;
        dlg.InitialDir = initial;
        dlg.EnableExtensionCheck = true;
        dlg.ExtensionErrorMessage = Msg::BadExtension;
        if (dlg.Execute())
            file = dlg.FileName;
    }
    if (file.isEmpty())
        return false;
    WriteFolder(kImportFolderKey, QDir::cleanPath(QFileInfo(file).absolutePath()));
    return ImportFormFrom(file);
}

bool TFmQBDMDesignForm::ImportFormFrom(const QString& AFileName)
{
    TCstmFormRec rec;
    QByteArray xml, overlay;
    QImage picture;
    bool hasOverlay = false, hasPicture = false;
    try {
        const QFileInfo src(AFileName);
        if (!src.isFile())
            throw EPackageRefused(Msg::NotPackage);
        if (src.size() > kMaxPackageBytes)
            throw EPackageRefused(Msg::TooLarge);
        QTemporaryDir work(GetPackagePath() + QStringLiteral("impXXXXXX"));
        if (!work.isValid())
            throw Exception(QStringLiteral("作業フォルダを作れませんでした。"));
        const QString dir = work.path() + QLatin1Char('/');
        const QString arc = dir + kPkgArchive;
        if (!CopyFiles(AFileName, arc))
            throw EPackageRefused(Msg::Damaged);
        // The entries are looked at before anything is unpacked: one with a
        // folder part refuses the package, and only the package's own four
        // names are taken out, each into a folder of its own.
        TssLHA32 lha;
        lha.SetArcFileName(arc);
        const int n = lha.FileCount();
        QStringList take;
        for (int i = 0; i < n; ++i) {
            const QString name = lha.FileName(i);
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))
                || name == QLatin1String("..") || name == QLatin1String("."))
                throw EPackageRefused(Msg::PathEntry.arg(name));
            for (const QString& known : {kPkgXml, kPkgIni, kPkgOverlay, kPkgPicture})
                if (name.compare(known, Qt::CaseInsensitive) == 0 && !take.contains(known))
                    take << known;
        }
        auto extract = [&](const QString& Name) -> QString {
            if (!take.contains(Name))
                return QString();
            const QString out = dir + QStringLiteral("x_") + Name + QLatin1Char('/');
            if (!QDir().mkpath(out))
                throw Exception(QStringLiteral("作業フォルダを作れませんでした。"));
            lha.SetExtractFolder(out);
            lha.SetExtractMode(LhaReplace);
            if (lha.Extract(Name) != 0)
                throw EPackageRefused(Msg::Damaged);
            const QStringList got = QDir(out).entryList(QDir::Files);
            if (got.size() != 1 || got.first().compare(Name, Qt::CaseInsensitive) != 0)
                throw EPackageRefused(Msg::Damaged);
            return out + got.first();
        };
        const QString xmlPath = extract(kPkgXml);
        const QString iniPath = extract(kPkgIni);
        if (xmlPath.isEmpty() || iniPath.isEmpty())
            throw EPackageRefused(Msg::NotPackage);
        ReadLimited(iniPath, kMaxIniBytes);
        ReadIniFile(iniPath, rec);
        if (!IsKnownKind(rec.KND_LAYOUT))
            throw EPackageRefused(Msg::BadKind.arg(rec.KND_LAYOUT));
        if (rec.CNT_LINES < 0 || rec.CNT_LINES > kMaxDetailLines)
            throw EPackageRefused(Msg::BadSettings.arg(QStringLiteral("DetailLines=%1").arg(rec.CNT_LINES)));
        if (rec.IS_DOT != 0 && rec.IS_DOT != 1)
            throw EPackageRefused(Msg::BadSettings.arg(QStringLiteral("Dot=%1").arg(rec.IS_DOT)));
        if (rec.IS_HYOSI != 0 && (rec.IS_HYOSI != 1 || rec.KND_LAYOUT != dlkEstimate))
            throw EPackageRefused(Msg::BadSettings.arg(QStringLiteral("Is_Hyosi=%1").arg(rec.IS_HYOSI)));
        if (rec.WK_BIL_STYLE < 0 || rec.WK_BIL_STYLE > 99)
            throw EPackageRefused(Msg::BadSettings.arg(QStringLiteral("BilType=%1").arg(rec.WK_BIL_STYLE)));
        xml = ReadLimited(xmlPath, LayoutFormat::kMaxBytes);
        if (const QString p = extract(kPkgOverlay); !p.isEmpty()) {
            overlay = ReadLimited(p, kMaxOverlayBytes);
            hasOverlay = !overlay.isEmpty();
        }
        if (const QString p = extract(kPkgPicture); !p.isEmpty()) {
            picture = ReadPicture(ReadLimited(p, kMaxPictureBytes));
            hasPicture = true;
        }
        // The layout is built once in a scratch model: a document the model
        // cannot take is refused here, with the open layout untouched.
        {
            TFmQBDMDesignForm scratch(nullptr);
            scratch.IsVrmMode = IsVrmMode;
            scratch.LayoutRec = rec;
            scratch.LayoutStream() = xml;
            try {
                scratch.MakeCstmizeInfo();
                scratch.CreateItemsFromDom();
                scratch.ReadPropertyFromDom();
            } catch (const Exception& E) {
                throw EPackageRefused(Msg::BadLayout.arg(E.Message()));
            }
        }
    } catch (const EPackageRefused& E) {
        ErrorMessage(E.Message(), {dbkOk}, dbkOk, Msg::ErrNotPackage);
        return false;
    } catch (const ELhaOpenErr&) {
        ErrorMessage(Msg::NotPackage, {dbkOk}, dbkOk, Msg::ErrNotPackage);
        return false;
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()));
        return false;
    }

    // Checked: the open layout becomes the imported one, a new layout that
    // the user stores under a name.
    InitLayoutInfo();
    LayoutRec = rec;
    Now_LayoutSeq = 0;
    FLayoutStream = xml;
    Now_MetaFile = overlay;
    IsExistOverlay = IsPrtOverlay = hasOverlay;
    Now_BitMap = picture;
    IsExistBitMap = IsDspBitMap = hasPicture;
    try {
        MakeCstmizeInfo();
        CreateItemsFromDom();
        ReadPropertyFromDom();
    } catch (const Exception& E) {
        // Not expected after the scratch build; the model is left empty
        // rather than half made.
        InitLayoutInfo();
        LayoutRec = TCstmFormRec();
        ErrorMessage(Msg::BadLayout.arg(E.Message()), {dbkOk}, dbkOk, Msg::ErrNotPackage);
        return false;
    }
    return true;
}
