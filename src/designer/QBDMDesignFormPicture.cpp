// The background picture and the form overlay of the designed layout: the
// picture's files and placement, and the standard overlay a layout without
// one of its own gets.
#include "designer/QBDMDesignForm.h"

#include "designer/QBIPSize.h"
#include "shell/QBMessage.h"
#include "shell/QBTraceLog.h"
#include "documents/QBNohinOverlay.h"
#include "documents/QBOverlayFrame.h"
#include "documents/estimates/QBEstmOverlay.h"
#include "documents/invoices/QBSeikyuOverlay.h"
#include "report/ssqrprintables.h"
#include "report/ssquickrpt.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

namespace {

const QString kBackgroundFile = QStringLiteral("BackGrnd.JPG");
const QString kOverlayFile = QStringLiteral("OVERLAY.EMF");

// The installed copy of a standard overlay (names compared without case),
// else the drawing recorded into this user's overlay folder; empty
// when neither can be had.
QString StandardOverlaySource(const QString& Name)
{
    const QString upper = Name.toUpper();
    // A designed delivery note draws the whole sheet, its column rules too:
    // it has no fixed form to print them.
    if (upper == QLatin1String("NOUHIN.EMF"))
        return FormOverlayFile(Name, WriteNohinDesignOverlay);
    if (upper.startsWith(QLatin1String("SEI")))
        return FormOverlayFile(Name, [&upper](const QString& File) { return WriteSeikyuOverlay(upper, File); });
    return FormOverlayFile(Name, WriteEstmOverlay);
}

} // namespace

void TFmQBDMDesignForm::BitMap_LoadFrom_JpegFile(QImage& ABitMap, const QString& APath)
{
    QImageReader r(APath);
    QImage img = r.read();
    if (img.isNull())
        throw Exception(QStringLiteral("画像ファイル「%1」を読み込めませんでした。(%2)").arg(APath, r.errorString()));
    ABitMap = img;
}

void TFmQBDMDesignForm::BitMap_SaveTo_JpegFile(const QImage& ABitMap, const QString& APath)
{
    QImageWriter w(APath, "jpeg");
    if (ABitMap.isNull() || !w.write(ABitMap))
        throw Exception(QStringLiteral("画像ファイル「%1」を書き込めませんでした。(%2)").arg(APath, w.errorString()));
}

bool TFmQBDMDesignForm::Check_SaveTo_JpegFile(const QImage& ABitMap)
{
    try {
        BitMap_SaveTo_JpegFile(ABitMap, GetCompressPath() + kBackgroundFile);
        return true;
    } catch (...) {
        return false;
    }
}

void TFmQBDMDesignForm::Init_SizeGap_BMP() { SizeGap_BMP = TReal_Size(); }

void TFmQBDMDesignForm::Set_SizeGap_BMP(const TReal_Size& ASize, const TReal_Size& PaperSize)
{
    SizeGap_BMP = ASize;
    SizeGap_BMP.rsWidth = ASize.rsWidth - PaperSize.rsWidth;
    SizeGap_BMP.rsHeight = ASize.rsHeight - PaperSize.rsHeight;
}

TReal_Size TFmQBDMDesignForm::Get_RealSize_BMP() const
{
    TReal_Size r = SizeGap_BMP;
    r.rsWidth += qckRep->Page()->Width();
    r.rsHeight += qckRep->Page()->Length();
    return r;
}

TRect TFmQBDMDesignForm::Get_BitMap_Rect()
{
    TssQRPage* pg = qckRep->Page();
    if (!IsFixSize_Bmp)
        return TRect(0, 0, MmToPixels(pg->Width(), true), MmToPixels(pg->Length(), false));
    const TReal_Size r = Get_RealSize_BMP();
    const int left = MmToPixels(r.rsLeft, true), top = MmToPixels(r.rsTop, false);
    return TRect(left, top, left + MmToPixels(r.rsWidth, true), top + MmToPixels(r.rsHeight, false));
}

Word TFmQBDMDesignForm::Execute_BitMapAdjust(TComponent* AOwner, TReal_Size& ASize, const TReal_Size& InitSize)
{
    auto edit = [](double Value, double Min, double Init) {
        TEdt_Pro_Rec r;
        r.MaxLenSeisu = 3;
        r.MaxLenSyosu = 2;
        r.NumFormat = QStringLiteral("0.00");
        r.AsExtended = Value;
        r.NumLimitMax = 999.99L;
        r.NumLimitMin = Min;
        r.InitValue = Init;
        return r;
    };
    TEdt_Pro_Recs recs;
    recs.TopRec = edit(ASize.rsTop, -999.99, 0);
    recs.LeftRec = edit(ASize.rsLeft, -999.99, 0);
    recs.WidthRec = edit(ASize.rsWidth, 0.01, InitSize.rsWidth);
    recs.HeightRec = edit(ASize.rsHeight, 0.01, InitSize.rsHeight);
    std::unique_ptr<TFMQBIPSize> dlg(new TFMQBIPSize(AOwner));
    const Word ret = dlg->Execute(QStringLiteral("背景ビットマップの位置とサイズ"), QString(), false, recs);
    if (ret == 13) {
        ASize.rsTop = double(recs.TopRec.AsExtended);
        ASize.rsLeft = double(recs.LeftRec.AsExtended);
        ASize.rsWidth = double(recs.WidthRec.AsExtended);
        ASize.rsHeight = double(recs.HeightRec.AsExtended);
    }
    return ret;
}

QString TFmQBDMDesignForm::StandardOverlayName(const TCstmFormRec& ARec)
{
    switch (ARec.KND_LAYOUT) {
    case 1:
        return QStringLiteral("NOUHIN.EMF");
    case 2:
        switch (ARec.WK_BIL_STYLE) {
        case 1:
            return QStringLiteral("SEIKGM.EMF");
        case 2:
            return QStringLiteral("SEIMEI.EMF");
        case 3:
            return QStringLiteral("SEIGOU.EMF");
        default:
            return QString();
        }
    case 6:
        return ARec.IS_HYOSI == 1 ? QString() : QStringLiteral("MituCstm.EMF");
    default:
        return QString();
    }
}

bool TFmQBDMDesignForm::GetStandardOverlay(const TCstmFormRec& ARec, QString& APath)
{
    const QString name = StandardOverlayName(ARec);
    if (name.isEmpty())
        return false;
    const QString src = StandardOverlaySource(name);
    if (src.isEmpty())
        return false;
    const QString dst = GetMyTmpPath() + kOverlayFile;
    if (!CopyFiles(src, dst))
        throw Exception(QStringLiteral("フォームオーバーレイ「%1」を作業フォルダにコピーできませんでした。").arg(name));
    APath = dst;
    return true;
}

void TFmQBDMDesignForm::LoadStandardOverlay(const TCstmFormRec& ARec)
{
    QString path;
    // A standard overlay that cannot be had leaves the layout without one;
    // the layout itself still opens, and the user is told why.
    try {
        if (!GetStandardOverlay(ARec, path))
            return;
    } catch (const std::exception& E) {
        WriteTraceLog(QStringLiteral("StandardOverlay ") + QString::fromUtf8(E.what()), tlkText);
        ErrorMessage(QString::fromUtf8(E.what()));
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    Now_MetaFile = f.readAll();
    // The layout shows the standard overlay; it prints only once the user
    // chooses so in the form settings, as the layout printed before.
    IsExistOverlay = !Now_MetaFile.isEmpty();
}
