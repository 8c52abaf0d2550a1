/*
 * Turns a stored print layout into a model that can be edited, and turns that model back into XML.
 * OpenLayout drives the reading: LoadFromPRLAYOUT clears the old model, fetches the row, unpacks
 * its picture into the work folder and parses the XML; CreateItemsFromDom then makes one property
 * object per label or shape element, and ReadPropertyFromDom fills these by position. The steps
 * share docLayout, LabelList, ShapeList, FontList, QRProRec and Names, so they have to run in that
 * order. Saving does not reuse the parsed document: CreateLayoutDom builds a new one from the
 * lists. Lengths are kept in millimetres, with pixels derived from them at the report's zoom.
 */
#include "designer/QBDMDesignForm.h"
#include "core/TDM_CTRLINFO.h"

#include "shell/QBDBErrors.h"
#include "core/QBMasterRecords.h"
#include "core/TDMCONVBRCommon.h"
#include "core/TDMQB_MASTER.h"
#include "designer/QBDesignFilters.h"
#include "designer/QBDesignLayoutRow.h"
#include "designer/QBDesignStyleRows.h"
#include "designer/QBWNDesignFormNamed.h"
#include "documents/QBLayoutXml.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Folders.h"
#include "report/ssqrprintables.h"
#include "report/ssquickrpt.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssLha.h"
#include "util/ssRound.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace LF = LayoutFormat;

namespace {

constexpr int kDesignNameLength = 40;
// Compared with F_Version in ReadControl: a layout with a lower version gets its document link set
// from the list in IsNotOnReceipt, whatever link was read for the item.
constexpr int kVersionWithDocLinks = 20021200;
// This exact spelling is what LoadFromPRLAYOUT looks for. ExtractRefFiles accepts other letter
// cases in the archive and renames the file to this one.
const QString kBackground = QStringLiteral("BackGrnd.JPG");
const QString kReferArchive = QStringLiteral("REFER.TOC");
const QString kOverlay = QStringLiteral("OVERLAY.EMF");

// Applied to the edges of items and to band heights after reading, so that pixel positions are
// worked out from the same rounded figure that is later written back.
double Round2(double Mm) { return RoundOff(-3, Mm); }

// The amounts and notes that layouts older than the document links print
// on every document but the receipt of goods.
bool IsNotOnReceipt(const QString& DataName)
{
    // Built once, at the first call. The match is exact and case-sensitive, so the caller passes
    // the name after AdjustDataName; an empty name, as plain text has, is not in the set.
    static const QSet<QString> names = {
        QStringLiteral("UM_TRD_PRC1"),        QStringLiteral("UM_TRD_GAK"),       QStringLiteral("UM_CMTX_SHIFT"),
        QStringLiteral("DV_CMTX_TITLE"),      QStringLiteral("UD_SOTO_CMTX_GAK"), QStringLiteral("CLC_SOTO_TRD_GAK"),
        QStringLiteral("CLC_SOTO_TRD_GAK_1"), QStringLiteral("CLC_SOTO_TRD_GAK_2"), QStringLiteral("DV_SEIKYU_IKKATU_MSG"),
        QStringLiteral("UD_TRD_GAK"),         QStringLiteral("UD_UTI_CMTX_GAK"),  QStringLiteral("UD_UTI_TRD_GAK"),
        QStringLiteral("UM_OTLN"),            QStringLiteral("UM_CMTX_RITU"),     QStringLiteral("UM_QB_WTAX")};
    return names.contains(DataName);
}

QList<QDomElement> ChildElements(const QDomElement& E, const QString& Name = QString())
{
    // Direct children only, in document order. An empty Name matches an element of whatever tag,
    // which the readers use to walk over mixed settings. The elements in the list are handles on
    // the same nodes, not copies, and a null E gives an empty list.
    QList<QDomElement> l;
    for (QDomElement c = E.firstChildElement(Name); !c.isNull(); c = c.nextSiblingElement(Name))
        l << c;
    return l;
}

} // namespace

// ---- creation ---------------------------------------------------------------------------------

TFmQBDMDesignForm::TFmQBDMDesignForm(TComponent* AOwner) : TfmQBMkDataDom(AOwner)
{
    SetName(QStringLiteral("FmQBDMDesignForm"));
    // The printer is remembered by name because GetLayoutInfo may switch the shared printer to the
    // one set for the layout; the destructor switches back. With no valid selection the name stays
    // empty and nothing is restored.
    if (TPrinter* p = Printer(); p && p->PrinterIndex() >= 0 && p->PrinterIndex() < p->Printers().size())
        ST_PrinterNM = p->Printers().at(p->PrinterIndex());
    qckRep = new TssQuickRep(this);
    qckRep->SetUnits(TssQRUnit::MM);
    qckRep->Page()->SetPaperSize(TssQRPaperSize::A4);
    qckRep->Page()->SetOrientation(TPrinterOrientation::poPortrait);
    // The four margin setters take the same argument, so they are called through member pointers:
    // 10 mm on each side until ReadPage brings the layout's own margins.
    for (auto set : {&TssQRPage::SetTopMargin, &TssQRPage::SetBottomMargin, &TssQRPage::SetLeftMargin,
                     &TssQRPage::SetRightMargin})
        (qckRep->Page()->*set)(10);
    // Besides standing on the report, this label lends its size object to MmToPixels and
    // PixelsToMm, which do the unit conversion through it. It must exist before either of them is
    // called.
    qlblHead = new TssQRLabel(this);
    qlblHead->SetParent(qckRep);
    QRShape = new TssQRShape(this);
    QRShape->SetParent(qckRep);
    FFont.Name = QStringLiteral("ＭＳ ゴシック");
    FFont.SetSize(9);
    // Entry 0 is the default font. Labels whose own font is gone are sent back to ID 0 by
    // CheckFontList, so the list starts with an entry there.
    FontList.push_back(NewFontRec(0));
    FontList.back().Otln = QStringLiteral("通常利用するフォント");
    // Without a company connection StyleRows stays null and the form can still be created. Code
    // that uses it therefore tests the pointer first.
    if (FDManager()->FindConnection(DMConnectionName()))
        StyleRows = std::make_unique<TDesignStyleRows>(LayoutRec, Conn());
}

TFmQBDMDesignForm::~TFmQBDMDesignForm()
{
    if (!ST_PrinterNM.isEmpty())
        if (TPrinter* p = Printer()) {
            // Looked up again by name, since the index may have moved if printers were added or
            // removed meanwhile. A printer that is no longer in the list leaves the selection as
            // it is.
            const int i = p->Printers().indexOf(ST_PrinterNM);
            if (i >= 0)
                p->SetPrinterIndex(i);
        }
    if (StyleRows)
        StyleRows->CloseQueries();
}

TFDConnection* TFmQBDMDesignForm::Conn() const
{
    // Asked from the manager at each call instead of being kept, so a closed or replaced
    // connection is noticed. Callers get a usable pointer or an exception, not null.
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

TFontRec TFmQBDMDesignForm::NewFontRec(int ID) const
{
    // Takes name and size from FFont and forces black. The font reader starts from this record, so
    // a Font element that leaves out its name, size or colour keeps these defaults.
    TFontRec r;
    r.ID = ID;
    r.Font.Name = FFont.Name;
    r.Font.SetSize(FFont.Size());
    r.Font.Color = clBlack;
    return r;
}

// ---- work folders -----------------------------------------------------------------------------

QString TFmQBDMDesignForm::GetMyTmpPath() const
{
    // Beside this user's overlay folder of the printing, never the program
    // folder; the designer empties its own folder at every load and store.
    const QString dir = OverlayFolder() + QStringLiteral("DESIGN");
    ForcePrivateFolder(dir);
    // Cleaning drops a trailing slash and one is added back, so callers can append a file name
    // directly.
    return QDir::cleanPath(dir) + QLatin1Char('/');
}

QString TFmQBDMDesignForm::GetCompressPath() const
{
    // A subfolder of the work folder. DeleteFiles removes files and not folders, so emptying the
    // work folder leaves COMP and its contents, and LoadFromPRLAYOUT has to empty it separately.
    const QString dir = GetMyTmpPath() + QStringLiteral("COMP");
    ForcePrivateFolder(dir);
    return QDir::cleanPath(dir) + QLatin1Char('/');
}

void TFmQBDMDesignForm::DeleteFiles(const QString& DelPath)
{
    // An empty path would otherwise resolve to the current directory.
    if (DelPath.isEmpty())
        return;
    const QFileInfo fi(DelPath);
    QDir dir = fi.dir();
    // In Qt's name filters "*.*" asks for a dot in the name, so a file without an extension would
    // survive. The usual "all files" mask is therefore turned into "*"; other masks go through
    // unchanged.
    const QString mask = fi.fileName() == QLatin1String("*.*") ? QStringLiteral("*") : fi.fileName();
    for (const QString& f : dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(f));
}

bool TFmQBDMDesignForm::CopyFiles(const QString& SrcPath, const QString& DstPath)
{
    // Reads the source into memory as a whole and replaces the target in one step, so a failed
    // write does not leave half a file. Both kinds of failure come back as false; no message is
    // given here.
    QFile src(SrcPath);
    if (!src.open(QIODevice::ReadOnly))
        return false;
    return WriteFileAtomically(DstPath, src.readAll(), nullptr);
}

QByteArray TFmQBDMDesignForm::WorkFile(const QString& Path) const
{
    // A missing file gives empty bytes, because optional parts such as a picture need not be
    // there. A file that exists but cannot be opened throws, so it is not mistaken for an absent
    // one.
    QFile f(Path);
    if (!f.exists())
        return QByteArray();
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("ファイル「%1」を読み込めませんでした。").arg(Path));
    return f.readAll();
}

// ---- loading ----------------------------------------------------------------------------------

void TFmQBDMDesignForm::InitLayoutInfo()
{
    // Resets what belongs to one layout but leaves LayoutRec, Now_LayoutSeq and FontList alone:
    // ClearModel resets the first two, and MakeCstmizeInfo refills the fonts.
    docLayout = QDomDocument();
    FLayoutStream.clear();
    Now_BitMap = QImage();
    Now_MetaFile.clear();
    IsExistOverlay = IsPrtOverlay = IsExistBitMap = IsDspBitMap = false;
    QRProRec = TQRInfo_Rec();
    SizeGap_BMP = TReal_Size();
    IsFixSize_Bmp = false;
    ndQrep = ndLabelGr = ndShapeGr = ndImageGr = ndFontGr = ndBandGr = QDomElement();
    nlLabel = nlShape = nlImage = nlFont = nlBand = QDomNodeList();
    // Both lists hold plain pointers, so they are emptied before FOwnedItems.
    LabelList.clear();
    ShapeList.clear();
    FOwnedItems.clear();
    FPixelGeometry = false;
}

void TFmQBDMDesignForm::GetLayoutPrinter(const TCstmFormRec& ARec, TPrinter_Rec& APrinter)
{
    // The kind and number are set first because they tell the master which record is wanted.
    // Without a master the record keeps its defaults, the printer name is empty, and GetLayoutInfo
    // leaves the printer selection alone.
    APrinter = TPrinter_Rec();
    APrinter.KND_FORM = ARec.KND_LAYOUT;
    APrinter.LAYOUT_SEQ = ARec.LAYOUT_SEQ;
    if (DMQB_MASTER)
        DMQB_MASTER->GetPrinter(APrinter);
}

TCstmFormRec TFmQBDMDesignForm::GetLayoutInfo(int LaySeq, QByteArray& MStream, QByteArray& AMetaFile)
{
    TFDQuery Q;
    Q.Connection = Conn();
    Q.SQL->SetText(QStringLiteral("SELECT * FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :LAYOUT_SEQ"));
    Q.ParamByName(QStringLiteral("LAYOUT_SEQ"))->SetAsInteger(LaySeq);
    Q.Open();
    // A missing row is an error, not an empty layout: LoadFromPRLAYOUT then clears the model and
    // passes the message on.
    if (Q.Eof())
        throw Exception(QStringLiteral("印刷フォーム(%1)が見つかりません。").arg(LaySeq));
    // A null column and an empty one both give empty bytes, so the tests for "no overlay" and "no
    // reference file" below need only isEmpty.
    auto blob = [&Q](const char* c) {
        TField* f = Q.FieldByName(QString::fromLatin1(c));
        return f->GetIsNull() ? QByteArray() : f->GetValue().toByteArray();
    };
    // The record and the three blobs are copied out while the query is still open; nothing after
    // Close reads from Q.
    TCstmFormRec r = DesignLayoutRowOf(Q);
    MStream = blob("LAYOUT_XML");
    AMetaFile = blob("FORM_OVERLAY");
    const QByteArray refer = blob("REFERENCE_FILE");
    Q.Close();
    // Both flags follow the overlay stored with this row. A standard overlay is looked for later,
    // in LoadFromPRLAYOUT, when this one is empty.
    IsExistOverlay = IsPrtOverlay = !AMetaFile.isEmpty();
    QString error;
    if (!AMetaFile.isEmpty() && !WriteFileAtomically(GetMyTmpPath() + kOverlay, AMetaFile, &error))
        throw Exception(QStringLiteral("オーバーレイファイルを書き込めませんでした。(%1)").arg(error));
    // Written into the folder that LoadFromPRLAYOUT has just emptied. ExtractRefFiles opens the
    // archive from there, so an archive left by an earlier layout must not remain.
    if (!refer.isEmpty() && !WriteFileAtomically(GetMyTmpPath() + kReferArchive, refer, &error))
        throw Exception(QStringLiteral("参照ファイルを書き込めませんでした。(%1)").arg(error));
    TPrinter_Rec pr;
    GetLayoutPrinter(r, pr);
    const QString sofu = QString::fromUtf16(pr.SOFU_PRINTER);
    if (TPrinter* p = Printer(); p && !sofu.isEmpty()) {
        const int i = p->Printers().indexOf(sofu);
        // A printer that is set for the layout but not installed here is passed over: the current
        // printer stays selected and Now_Printer keeps its value.
        if (i >= 0) {
            p->SetPrinterIndex(i);
            Now_Printer = sofu;
        }
    }
    // Offset and stretch depend on the printer, so the values of the printer record replace
    // whatever the layout row delivered.
    r.POSITION_X = pr.POSITION_X;
    r.POSITION_Y = pr.POSITION_Y;
    r.STRETCH_H = pr.STRETCH_H;
    r.STRETCH_V = pr.STRETCH_V;
    return r;
}

void TFmQBDMDesignForm::LoadFromPRLAYOUT(int LK_LayoutSeq)
{
    // Which items a layout shows follows the company settings; another
    // screen or workstation may have changed them since the control row was
    // read.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    InitLayoutInfo();
    // Both folders are emptied before GetLayoutInfo writes into them. Afterwards a background
    // picture found there can only come from this layout, not from the one opened before.
    DeleteFiles(GetMyTmpPath() + QStringLiteral("*.*"));
    DeleteFiles(GetCompressPath() + QStringLiteral("*.*"));
    try {
        QByteArray xml, ovl;
        const TCstmFormRec rec = GetLayoutInfo(LK_LayoutSeq, xml, ovl);
        LayoutRec = rec;
        FLayoutStream = xml;
        Now_MetaFile = ovl;
        Now_LayoutSeq = LK_LayoutSeq;
        // Queries opened for the previous layout are closed before the bill style of the new one
        // is asked for.
        if (StyleRows)
            StyleRows->CloseQueries();
        // Needed before MakeCstmizeInfo, which passes the bill style to Names.Build and so decides
        // which item names are known. Other kinds of layout keep the value of their row.
        if (LayoutRec.KND_LAYOUT == dlkInvoice && StyleRows)
            LayoutRec.WK_BIL_STYLE = StyleRows->GetKndBilStyle(LK_LayoutSeq);
        if (Now_MetaFile.isEmpty())
            LoadStandardOverlay(LayoutRec);
        // Runs after GetLayoutInfo has put the archive into the work folder and before the test
        // for the picture below.
        ExtractRefFiles(GetMyTmpPath());
        const QString bg = GetMyTmpPath() + kBackground;
        // The picture is optional. If it is absent or the image cannot be decoded, both flags stay
        // false and the layout still opens.
        if (QFile::exists(bg) && Now_BitMap.load(bg))
            IsExistBitMap = IsDspBitMap = true;
        MakeCstmizeInfo();
        // Comes after parsing, because it works on the parsed layout, and before
        // CreateItemsFromDom counts the elements, so that a removed item gets no property object.
        if (LayoutRec.IS_VRM_FORM == 1 && !IsVrmMode)
            RemoveHiddenItems();
    } catch (...) {
        // A failure halfway would leave a record, a printer setting and a document that do not
        // match. The model is emptied before the error goes on, so callers see either a whole
        // layout or none.
        ClearModel();
        throw;
    }
}

void TFmQBDMDesignForm::ClearModel()
{
    InitLayoutInfo();
    LayoutRec = TCstmFormRec();
    Now_LayoutSeq = 0;
}

void TFmQBDMDesignForm::OpenLayout(int LK_LayoutSeq)
{
    LoadFromPRLAYOUT(LK_LayoutSeq);
    try {
        // Creates the objects first and fills them afterwards, because filling goes by position in
        // the lists. LoadFromPRLAYOUT has its own clean-up, so this block covers just these two
        // steps.
        CreateItemsFromDom();
        ReadPropertyFromDom();
    } catch (...) {
        ClearModel();
        throw;
    }
}

void TFmQBDMDesignForm::CompressRefFiles(const QString& APath)
{
    const QString dir = QDir::cleanPath(APath) + QLatin1Char('/');
    // The old archive is removed before the folder is listed; otherwise it would be packed into
    // the new one. When no other file is left the method ends here with no archive, which stands
    // for "no reference files".
    QFile::remove(dir + kReferArchive);
    QStringList files = QDir(dir).entryList(QDir::Files);
    if (files.isEmpty())
        return;
    TssLHA32 lha;
    lha.SetArcFileName(dir + kReferArchive);
    lha.SetCompressMode(LhaNew);
    // The first file that cannot be added ends the work with an exception carrying the library's
    // return code.
    for (const QString& f : files)
        if (const int rc = lha.Compress(dir + f); rc != 0)
            throw Exception(QStringLiteral("参照ファイルをまとめられませんでした。(%1)").arg(rc));
}

void TFmQBDMDesignForm::ExtractRefFiles(const QString& APath)
{
    const QString dir = QDir::cleanPath(APath) + QLatin1Char('/');
    const QString arc = dir + kReferArchive;
    // No archive means that the layout has no picture, which is normal. From here on an archive
    // that exists must be readable.
    if (!QFile::exists(arc))
        return;
    const QString damaged = QStringLiteral("参照ファイルが壊れています。");
    TssLHA32 lha;
    lha.SetArcFileName(arc);
    const int n = lha.FileCount();
    // A negative count means the archive could not be read and is an error, while a count of 0 is
    // a valid empty archive and simply gives no picture.
    if (n < 0)
        throw Exception(damaged);
    if (n == 0)
        return;
    // The archive holds the background picture and nothing else; a name
    // with a folder part never leaves the fresh folder it is unpacked into.
    if (n > 1)
        throw Exception(damaged + QStringLiteral("(ファイルが多すぎます)"));
    const QString member = lha.FileName(0);
    if (member.contains(QLatin1Char('/')) || member.contains(QLatin1Char('\\')) || member.contains(QLatin1Char(':')))
        throw Exception(damaged + QStringLiteral("(%1)").arg(member));
    // A single file with another name is ignored without an error: nothing is unpacked and the
    // layout opens without a picture.
    if (member.compare(kBackground, Qt::CaseInsensitive) != 0)
        return;
    // Unpacked inside the work folder, so the later rename stays on one drive. The temporary
    // folder and whatever else is in it disappear when this object goes out of scope, also after
    // an exception.
    QTemporaryDir fresh(dir + QStringLiteral("refXXXXXX"));
    if (!fresh.isValid())
        throw Exception(QStringLiteral("作業フォルダを作れませんでした。"));
    lha.SetExtractFolder(fresh.path() + QLatin1Char('/'));
    lha.SetExtractMode(LhaReplace);
    if (const int rc = lha.Extract(member); rc != 0)
        throw Exception(damaged + QStringLiteral("(%1)").arg(rc));
    const QStringList got = QDir(fresh.path()).entryList(QDir::Files);
    for (const QString& f : got)
        if (f.compare(kBackground, Qt::CaseInsensitive) == 0) {
            // QFile::rename does not overwrite, so an existing picture has to be removed first.
            QFile::remove(dir + kBackground);
            if (!QFile::rename(QDir(fresh.path()).filePath(f), dir + kBackground))
                throw Exception(QStringLiteral("背景画像を取り出せませんでした。"));
        }
}

void TFmQBDMDesignForm::MakeCstmizeInfo()
{
    if (StyleRows)
        StyleRows->CloseQueries();
    DesignFilters::MakeDocNameList(LayoutRec.KND_LAYOUT, slDocName, slDocDspName);
    TDesignNamesFor f;
    f.KndLayout = LayoutRec.KND_LAYOUT;
    f.WkBilStyle = LayoutRec.WK_BIL_STYLE;
    f.IsHyosi = LayoutRec.IS_HYOSI;
    f.IsVrmMode = IsVrmMode;
    // Must be finished before ReadBands and ReadControl run: they ask Names for detail bands, for
    // adjusted data names and for data types, and these depend on the kind, the bill style and the
    // mode given here.
    Names.Build(f);
    QString err;
    if (!LF::Parse(FLayoutStream, docLayout, &err))
        throw Exception(QStringLiteral("印刷フォーム「%1」のレイアウトを読み込めません。(%2)").arg(LayoutRec.LAYOUT_NM, err));
    try {
        ReadLayoutDom(docLayout);
        // A missing or zero count becomes 1, one form per page. The gap is parsed only from two
        // repeats up, so with a count of 1 the text of the gap is not looked at and the gap is 0.
        RepeatTimes = std::max(1, F_RepeatTimes);
        RepeatGap = RepeatTimes > 1 ? LF::Mm(LayoutDecimalText(F_RepeatGap), QStringLiteral("RepeatGap")) : 0;
        MakeDataLinkDom(docLayout);
        // The default entry from the constructor is dropped too. A layout without Font elements
        // leaves the list empty, which GetFont covers by returning the default font.
        FontList.clear();
        for (const QDomElement& fe : ChildElements(ndFontGr, QStringLiteral("Font"))) {
            TFontRec r = NewFontRec(0);
            for (const QDomElement& c : ChildElements(fe)) {
                const QString n = c.tagName();
                const QString v = LF::Text(c);
                // IDs are read with the bounds 0 to 100000, and sizes below with 1 to 1000. Tags
                // not named in this chain are skipped.
                if (n == QLatin1String("FontID"))
                    r.ID = LF::Int(v, n, 0, 100000);
                else if (n == QLatin1String("Name"))
                    r.Font.Name = v;
                else if (n == QLatin1String("Size"))
                    r.Font.SetSize(LF::Int(v, n, 1, 1000));
                else if (n == QLatin1String("Bold"))
                    SetFontStyle(r.Font, fsBold, LF::FlagOn(v));
                else if (n == QLatin1String("Italic"))
                    SetFontStyle(r.Font, fsItalic, LF::FlagOn(v));
                else if (n == QLatin1String("FontColor"))
                    r.Font.Color = TColor(LF::Color(v, n));
                else if (n == QLatin1String("FontOtln"))
                    r.Otln = v.left(24);
                else if (n == QLatin1String("FontFix"))
                    r.IsFixed = LF::FlagOn(v);
            }
            FontList.push_back(r);
        }
        if (LayoutRec.IS_VRM_FORM == 1 && !IsVrmMode)
            ApplyStyleFonts();
    } catch (const Exception& E) {
        // Errors of the single readers name only the setting. The layout's name is put in front
        // here, so the user can tell which form is affected.
        throw Exception(QStringLiteral("印刷フォーム「%1」のレイアウトを読み込めません。(%2)").arg(LayoutRec.LAYOUT_NM, E.Message()));
    }
    // The groups the surface builds its controls from are found again
    // after a maker layout lost its hidden items.
}

void TFmQBDMDesignForm::CreateItemsFromDom()
{
    LabelList.clear();
    ShapeList.clear();
    FOwnedItems.clear();
    // Labels and shapes take the same path; the pair ties each group of the document to the kind
    // of object made for it.
    for (const auto& [group, kind] :
         {std::pair{ndLabelGr, TKndControl::kcLabel}, std::pair{ndShapeGr, TKndControl::kcShape}}) {
        // The elements are only counted here. Their contents are read later, when the surface has
        // its controls and the property objects can be filled through Control.
        for (const QDomElement& e : ChildElements(group, QLatin1String(LF::ControlKind(kind).Element))) {
            (void)e;
            TPropertyClass* p = NewItemProperty(kind);
            // The surface's own control for the item (labels "L<n>", shapes
            // "S<n>"), with a shape filled while a stored layout is read.
            if (OnNewSurfaceItem)
                OnNewSurfaceItem(*p);
        }
    }
}

// ---- applying the parsed layout ---------------------------------------------------------------

void TFmQBDMDesignForm::ReadPropertyFromDom()
{
    // The conversions between pixels and millimetres use the report's zoom. Reading at 100 keeps
    // pixel-based layouts from being measured at whatever zoom the screen happens to have; the old
    // zoom is put back on success and on a reported error.
    const int zoom = qckRep->Zoom();
    qckRep->SetZoom(100);
    try {
        if (!ndQrep.isNull()) {
            // The page settings sit one level down, in the first child of the group; further
            // children are not read.
            const QDomElement q = ndQrep.firstChildElement();
            if (!q.isNull())
                ReadPage(q);
        }
        // Page and bands are read before the items that stand on them.
        ReadBands(ndBandGr);
        const QList<QDomElement> labels = ChildElements(ndLabelGr, QStringLiteral("Label"));
        const QList<QDomElement> shapes = ChildElements(ndShapeGr, QStringLiteral("Shape"));
        // The n-th element belongs to the n-th object made by CreateItemsFromDom. Both lengths are
        // tested, so a difference between them ends the loop instead of reading past an end.
        for (int i = 0; i < labels.size() && i < int(LabelList.size()); ++i)
            ReadControl(labels.at(i), *LabelList[std::size_t(i)]);
        for (int i = 0; i < shapes.size() && i < int(ShapeList.size()); ++i)
            ReadControl(shapes.at(i), *ShapeList[std::size_t(i)]);
    } catch (const Exception& E) {
        qckRep->SetZoom(zoom);
        throw Exception(QStringLiteral("印刷フォーム「%1」のレイアウトを読み込めません。(%2)").arg(LayoutRec.LAYOUT_NM, E.Message()));
    }
    qckRep->SetZoom(zoom);
    // From here on the lists are the layout. The parsed document is let go, and later edits reach
    // the XML only through CreateLayoutDom.
    docLayout = QDomDocument();
}

void TFmQBDMDesignForm::ReadPage(const QDomElement& Qrep)
{
    TssQRPage* pg = qckRep->Page();
    // Settings are applied in document order. CreateLayoutDom writes PaperSize ahead of Length and
    // Width, so a custom size arrives after the paper kind. Unknown tags, and Units, are passed
    // over.
    for (const QDomElement& c : ChildElements(Qrep)) {
        const QString n = c.tagName();
        const QString v = LF::Text(c);
        if (n == QLatin1String("PaperSize")) {
            TssQRPaperSize s = TssQRPaperSize::Default;
            // A paper name that is not known falls back to the default paper instead of refusing
            // the layout.
            if (!LF::PaperSizeFromName(v, s))
                s = TssQRPaperSize::Default;
            pg->SetPaperSize(s);
        } else if (n == QLatin1String("Orientation"))
            pg->SetOrientation(LF::OrientationFromName(v));
        else if (n == QLatin1String("LeftMargin"))
            pg->SetLeftMargin(LF::Mm(v, n));
        else if (n == QLatin1String("TopMargin"))
            pg->SetTopMargin(LF::Mm(v, n));
        else if (n == QLatin1String("RightMargin"))
            pg->SetRightMargin(LF::Mm(v, n));
        else if (n == QLatin1String("BottomMargin"))
            pg->SetBottomMargin(LF::Mm(v, n));
        else if (n == QLatin1String("Length"))
            pg->SetLength(LF::Mm(v, n));
        else if (n == QLatin1String("Width"))
            pg->SetWidth(LF::Mm(v, n));
    }
}

void TFmQBDMDesignForm::ReadBands(const QDomElement& BandGr)
{
    // A band that is missing from the document keeps the length of a fresh record instead of the
    // one from the layout before.
    QRProRec = TQRInfo_Rec();
    for (const QDomElement& b : ChildElements(BandGr, QStringLiteral("Band"))) {
        const LF::TBandKindRec* k = LF::BandByName(LF::Text(b.firstChildElement(QStringLiteral("Name"))));
        // An unknown band stops the loading, because its height would have no place in QRProRec
        // and items below it would be shifted.
        if (!k)
            throw Exception(QStringLiteral("バンド %1 はありません。").arg(LF::Text(b.firstChildElement(QStringLiteral("Name")))));
        double size = 0;
        int pixels = 0;
        // The colour is parsed for its check alone and its value is not kept.
        for (const QDomElement& c : ChildElements(b)) {
            if (c.tagName() == QLatin1String("SizeHeight"))
                size = LF::Mm(LF::Text(c), c.tagName());
            else if (c.tagName() == QLatin1String("Height"))
                pixels = LF::Int(LF::Text(c), c.tagName(), 0);
            else if (c.tagName() == QLatin1String("Color"))
                LF::Color(LF::Text(c), c.tagName());
        }
        // The height in millimetres wins and the one in pixels is a fallback. With SizeHeight 8.5
        // and Height 40 the band is 8.5 mm high; with Height 40 alone, the 40 pixels are converted
        // at zoom 100.
        const double h = Round2(size > 0 ? size : PixelsToMm(pixels, false));
        (k->Kind == LF::TBandKind::bkHeader   ? QRProRec.bndHeadLength
         : k->Kind == LF::TBandKind::bkFooter ? QRProRec.bndFootLength
                                               : QRProRec.bndDetailLength) = h;
    }
    const QDomElement detail = BandGr.firstChildElement(QStringLiteral("DetailBandGr"));
    // Without this group the detail bands keep the state that Names.Build gave them. With it, even
    // an empty one, the document decides alone.
    if (detail.isNull())
        return;
    // All are switched off first, then the listed ones on again. For bands 1, 2 and 3 and a
    // document that lists 1 and 3, band 2 ends up off.
    for (TBandRec1& r : BandList())
        r.IsYuko = false;
    for (const QDomElement& b : ChildElements(detail, QStringLiteral("Band"))) {
        const QString v = LF::Text(b.firstChildElement(QStringLiteral("BandID")));
        const int id = LF::Int(v, QStringLiteral("BandID"));
        TBandRec1* r = Names.BandOf(id);
        if (!r)
            throw Exception(QStringLiteral("明細の種類 %1 はこのフォームにはありません。").arg(id));
        r->IsYuko = true;
    }
}

void TFmQBDMDesignForm::ReadControl(const QDomElement& E, TPropertyClass& P)
{
    // The object is reset to its defaults so that an element missing from the document means the
    // default, not the value of an earlier read. The control and the kind were set at creation and
    // do not come from the XML, so they are carried over.
    TObject* control = P.Control;
    const TKndControl kind = P.KndControl;
    P = TPropertyClass();
    P.Control = control;
    P.KndControl = kind;
    const bool label = kind == TKndControl::kcLabel;
    bool pixels = false;
    // OnOverlay, and for labels Zenkaku and Hankaku, count as set by being present; their text is
    // not looked at. Left and Top may be negative, which is why SizeLeft and SizeTop pass a lower
    // bound of their own.
    for (const QDomElement& c : ChildElements(E)) {
        const QString n = c.tagName();
        const QString v = LF::Text(c);
        if (n == QLatin1String("SizeLeft"))
            P.SizeLeft = LF::Mm(v, n, -LF::kMaxMm);
        else if (n == QLatin1String("SizeTop"))
            P.SizeTop = LF::Mm(v, n, -LF::kMaxMm);
        else if (n == QLatin1String("SizeWidth"))
            P.SizeWidth = LF::Mm(v, n);
        else if (n == QLatin1String("SizeHeight"))
            P.SizeHeight = LF::Mm(v, n);
        else if (n == QLatin1String("Left")) {
            // The Left element is what marks a layout measured in pixels; Top, Width or Height
            // alone do not switch the conversion below.
            P.ProLeft = LF::Int(v, n);
            pixels = true;
        } else if (n == QLatin1String("Top"))
            P.ProTop = LF::Int(v, n);
        else if (n == QLatin1String("Width"))
            P.ProWidth = LF::Int(v, n, 0);
        else if (n == QLatin1String("Height"))
            P.ProHeight = LF::Int(v, n, 0);
        else if (n == QLatin1String("Parent"))
            P.ParentType = v;
        else if (n == QLatin1String("BandID"))
            P.BandID = LF::Int(v, n);
        else if (n == QLatin1String("LinkDoc"))
            P.LinkDoc = v;
        else if (n == QLatin1String("KndPrt"))
            P.KndPrt = KndPrtFromText(v);
        else if (n == QLatin1String("LinkData"))
            P.LinkData = Names.AdjustDataName(v);
        else if (n == QLatin1String("OnOverlay"))
            P.OnOverlay = true;
        else if (label) {
            // Settings for labels only. The tests are split by kind so that a label's tag found in
            // a shape, or the reverse, is ignored.
            if (n == QLatin1String("AutoSize"))
                P.ProAutoSize = LF::FlagOn(v);
            else if (n == QLatin1String("Pitch"))
                P.ProPitch = LF::Int(v, n);
            else if (n == QLatin1String("Caption"))
                P.ProCaption = v;
            else if (n == QLatin1String("EditStyle"))
                P.EditStyle = v;
            else if (n == QLatin1String("DataName"))
                P.DataName = Names.AdjustDataName(v);
            else if (n == QLatin1String("SampleData"))
                P.SampleData = v;
            else if (n == QLatin1String("Zenkaku"))
                P.Zenkaku = true;
            else if (n == QLatin1String("Hankaku"))
                P.Hankaku = true;
            else if (n == QLatin1String("DataFormat"))
                P.DataFormat = v;
            else if (n == QLatin1String("Alignment"))
                P.ProAlignment = LF::AlignmentFromName(v);
            else if (n == QLatin1String("SelfPitch"))
                P.ProSelfPitch = LF::FlagOn(v);
            else if (n == QLatin1String("Layout"))
                P.ProLayout = LF::TextLayoutFromName(v);
            else if (n == QLatin1String("Color"))
                P.ProColor = TColor(LF::Color(v, n));
            else if (n == QLatin1String("FontID"))
                P.FontID = LF::Int(v, n, 0, 100000);
            else if (n == QLatin1String("Underline"))
                P.ProUnderLine = LF::FlagOn(v);
            else if (n == QLatin1String("Strikeout"))
                P.ProStrikeOut = LF::FlagOn(v);
        } else {
            // Settings for shapes only. The name of a brush or pen style that is not known becomes
            // solid.
            if (n == QLatin1String("Shape"))
                P.ProShapeType = LF::DesignShapeFromName(v);
            else if (n == QLatin1String("BrushColor"))
                P.ProBrushColor = TColor(LF::Color(v, n));
            else if (n == QLatin1String("BrushStyle"))
                P.ProBrushStyle = LF::BrushStyleFromName(v, TBrushStyle::bsSolid);
            else if (n == QLatin1String("PenColor"))
                P.ProPenColor = TColor(LF::Color(v, n));
            else if (n == QLatin1String("PenStyle"))
                P.ProPenStyle = LF::PenStyleFromName(v, TPenStyle::psSolid);
            else if (n == QLatin1String("PenWidth"))
                P.ProPenWidth = LF::Int(v, n, 0, 1000);
        }
    }
    // For a pixel layout all four millimetre values are replaced, also those that were read from
    // Size elements. This waits until the loop is over because the order of the elements is not
    // fixed.
    if (pixels) {
        P.SizeLeft = PixelsToMm(P.ProLeft, true);
        P.SizeTop = PixelsToMm(P.ProTop, false);
        P.SizeWidth = PixelsToMm(P.ProWidth, true);
        P.SizeHeight = PixelsToMm(P.ProHeight, false);
    }
    P.SizeLeft = Round2(P.SizeLeft);
    P.SizeTop = Round2(P.SizeTop);
    P.SizeWidth = Round2(P.SizeWidth);
    P.SizeHeight = Round2(P.SizeHeight);
    // In a millimetre layout the pixels come from the rounded values, so both measures describe
    // the same place. A pixel layout keeps the pixels it was stored with.
    if (!pixels) {
        P.ProLeft = MmToPixels(P.SizeLeft, true);
        P.ProTop = MmToPixels(P.SizeTop, false);
        P.ProWidth = MmToPixels(P.SizeWidth, true);
        P.ProHeight = MmToPixels(P.SizeHeight, false);
    }
    // The type is looked up from the data name; a DataType element in the document is not
    // consulted. It has to follow the loop, when DataName is known.
    P.DataType = P.DataName.isEmpty() ? TDataType::tdtString : Names.GetDataNameRec(P.DataName, false).DataType;
    if (LayoutRec.IS_VRM_FORM == 1)
        ApplyStyleToControl(P);
    // In pixel layouts the automatic size of a label follows from SelfPitch: on gives a fixed
    // width and pitch 0, off gives automatic size. An AutoSize element read above is overridden.
    if (pixels && label) {
        if (P.ProSelfPitch) {
            P.ProAutoSize = false;
            P.ProPitch = 0;
        } else {
            P.ProAutoSize = true;
        }
    }
    // Stands last so that it replaces a link read from the document. It depends on the data name
    // alone, so plain text in an old layout keeps its link.
    if (F_Version < kVersionWithDocLinks && IsNotOnReceipt(P.DataName))
        P.LinkDoc = QStringLiteral("DOC_NOT_JURYO");
}

// ---- writing ----------------------------------------------------------------------------------

QDomDocument TFmQBDMDesignForm::CreateLayoutDom()
{
    QDomDocument d;
    QDomElement root = d.createElement(QStringLiteral("Layout"));
    d.appendChild(root);
    // The groups are created up front in a fixed order, so the parts below can be filled in
    // without affecting where they stand in the file.
    QDomElement formDef = LF::Add(d, root, QStringLiteral("FormDef"));
    QDomElement fontGr = LF::Add(d, root, QStringLiteral("FontGr"));
    QDomElement qrepGr = LF::Add(d, root, QStringLiteral("QrepGr"));
    QDomElement bandGr = LF::Add(d, root, QStringLiteral("BandGr"));
    QDomElement labelGr = LF::Add(d, root, QStringLiteral("LabelGr"));
    QDomElement shapeGr = LF::Add(d, root, QStringLiteral("ShapeGr"));

    // An installation without the version key still saves a current
    // version: a layout saved as version 0 would have its receipt-of-goods
    // marks put back at every opening.
    LF::AddInt(d, formDef, QStringLiteral("FormVersion"), ProgramVersionText().toInt());
    // A single form writes neither element; the reader turns the missing count into 1 and the gap
    // into 0.
    if (RepeatTimes > 1) {
        LF::AddInt(d, formDef, QStringLiteral("RepeatTimes"), RepeatTimes);
        LF::AddLength(d, formDef, QStringLiteral("RepeatGap"), RepeatGap);
    }
    if (IsFixSize_Bmp) {
        QDomElement gap = LF::Add(d, LF::Add(d, formDef, QStringLiteral("BitMap")), QStringLiteral("SizeGap"));
        const std::pair<const char*, double> gaps[] = {{"SizeTop", SizeGap_BMP.rsTop},
                                                       {"SizeLeft", SizeGap_BMP.rsLeft},
                                                       {"SizeWidth", SizeGap_BMP.rsWidth},
                                                       {"SizeHeight", SizeGap_BMP.rsHeight}};
        // Offsets of 0 are left out, so the SizeGap element may be empty. It is still written, as
        // the sign that the picture has a fixed size.
        for (const auto& [name, v] : gaps)
            if (v != 0)
                LF::AddLength(d, gap, QLatin1String(name), v);
    }

    for (std::size_t i = 0; i < FontList.size(); ++i) {
        const TFontRec& f = FontList[i];
        QDomElement fe = LF::Add(d, fontGr, QStringLiteral("Font"));
        // The number written is the position in the list, not the record's ID. Labels refer to
        // fonts by this number, so CheckFontList has to have matched IDs and positions after fonts
        // were removed.
        LF::AddInt(d, fe, QStringLiteral("FontID"), int(i));
        LF::AddText(d, fe, QStringLiteral("Name"), f.Font.Name);
        LF::AddInt(d, fe, QStringLiteral("Size"), f.Font.Size());
        LF::AddColor(d, fe, QStringLiteral("FontColor"), f.Font.Color, clBlack);
        LF::AddFlag(d, fe, QStringLiteral("Bold"), f.Font.Style.Contains(fsBold));
        LF::AddFlag(d, fe, QStringLiteral("Italic"), f.Font.Style.Contains(fsItalic));
        LF::AddFlag(d, fe, QStringLiteral("Underline"), f.Font.Style.Contains(fsUnderline));
        LF::AddFlag(d, fe, QStringLiteral("Strikeout"), f.Font.Style.Contains(fsStrikeOut));
        if (!f.Otln.isEmpty())
            LF::AddText(d, fe, QStringLiteral("FontOtln"), f.Otln.left(24));
        // The fixed mark is written in VRM mode only; a save in normal mode leaves it off even if
        // the record carries it.
        LF::AddFlag(d, fe, QStringLiteral("FontFix"), IsVrmMode && f.IsFixed);
    }

    TssQRPage* pg = qckRep->Page();
    QDomElement q = LF::Add(d, qrepGr, QStringLiteral("Qrep"));
    LF::AddText(d, q, QStringLiteral("PaperSize"), LF::PaperSizeName(pg->PaperSize()));
    // Standard papers are described by their name, so only a custom paper needs its length and
    // width.
    if (pg->PaperSize() == TssQRPaperSize::Custom) {
        LF::AddLength(d, q, QStringLiteral("Length"), pg->Length());
        LF::AddLength(d, q, QStringLiteral("Width"), pg->Width());
    }
    LF::AddText(d, q, QStringLiteral("Orientation"), LF::OrientationName(pg->Orientation()));
    LF::AddLength(d, q, QStringLiteral("LeftMargin"), pg->LeftMargin());
    LF::AddLength(d, q, QStringLiteral("TopMargin"), pg->TopMargin());
    LF::AddLength(d, q, QStringLiteral("RightMargin"), pg->RightMargin());
    LF::AddLength(d, q, QStringLiteral("BottomMargin"), pg->BottomMargin());
    LF::AddText(d, q, QStringLiteral("Units"), QStringLiteral("MM"));

    // All band kinds are written, also those with height 0, so the reader finds each of them.
    for (const LF::TBandKindRec& k : LF::BandKinds()) {
        QDomElement b = LF::Add(d, bandGr, QStringLiteral("Band"));
        LF::AddText(d, b, QStringLiteral("Name"), QLatin1String(k.BandName));
        LF::AddLength(d, b, QStringLiteral("SizeHeight"),
                      k.Kind == LF::TBandKind::bkHeader   ? QRProRec.bndHeadLength
                      : k.Kind == LF::TBandKind::bkFooter ? QRProRec.bndFootLength
                                                           : QRProRec.bndDetailLength);
    }
    // The group is written even when no detail band is on. Read back, an empty group switches all
    // bands off, whereas a missing one would leave them as Names.Build set them.
    if (!BandList().empty()) {
        QDomElement dg = LF::Add(d, bandGr, QStringLiteral("DetailBandGr"));
        for (const TBandRec1& r : BandList())
            if (r.IsYuko) {
                QDomElement b = LF::Add(d, dg, QStringLiteral("Band"));
                LF::AddInt(d, b, QStringLiteral("BandID"), r.BandID);
                LF::AddText(d, b, QStringLiteral("Name"), r.BandNM);
            }
    }
    // The list order decides both the number in the name and the place in the file, which in turn
    // is the order in which the items are created again at the next opening.
    for (std::size_t i = 0; i < LabelList.size(); ++i)
        WriteLabel(d, labelGr, *LabelList[i], int(i) + 1);
    for (std::size_t i = 0; i < ShapeList.size(); ++i)
        WriteShape(d, shapeGr, *ShapeList[i], int(i) + 1);
    return d;
}

// The element of a control with its name ("L1", "S1" ... by list order)
// and its geometry.
QDomElement TFmQBDMDesignForm::StartControl(QDomDocument& D, QDomElement Parent, TKndControl Kind, const TPropertyClass& P, int No)
{
    const LF::TControlKindRec& k = LF::ControlKind(Kind);
    QDomElement e = LF::Add(D, Parent, QLatin1String(k.Element));
    LF::AddText(D, e, QStringLiteral("Name"), QLatin1String(k.Prefix) + QString::number(No));
    // Only millimetres are written. Without a Left element the next reading does not take the
    // layout for a pixel one and derives the pixels anew.
    LF::AddLength(D, e, QStringLiteral("SizeLeft"), P.SizeLeft);
    LF::AddLength(D, e, QStringLiteral("SizeTop"), P.SizeTop);
    LF::AddLength(D, e, QStringLiteral("SizeWidth"), P.SizeWidth);
    LF::AddLength(D, e, QStringLiteral("SizeHeight"), P.SizeHeight);
    return e;
}

void TFmQBDMDesignForm::AddBand(QDomDocument& D, QDomElement E, const TPropertyClass& P)
{
    LF::AddText(D, E, QStringLiteral("Parent"), P.ParentType);
    // The band number says which detail line kind an item stands on; header, footer and page items
    // have none and are written with the parent alone.
    if (P.ParentType == QLatin1String("rbDetail"))
        LF::AddInt(D, E, QStringLiteral("BandID"), P.BandID);
}

void TFmQBDMDesignForm::WriteLabel(QDomDocument& D, QDomElement Parent, TPropertyClass& P, int No)
{
    // A label without extent could not be seen or grasped, so it gets 1 mm. The change is made in
    // the object itself, so the open model and the saved file agree.
    if (P.SizeWidth <= 0)
        P.SizeWidth = 1;
    if (P.SizeHeight <= 0)
        P.SizeHeight = 1;
    QDomElement e = StartControl(D, Parent, TKndControl::kcLabel, P, No);
    LF::AddFlag(D, e, QStringLiteral("AutoSize"), P.ProAutoSize);
    if (P.ProPitch != 0)
        LF::AddInt(D, e, QStringLiteral("Pitch"), P.ProPitch);
    AddBand(D, e, P);
    if (!P.LinkDoc.isEmpty())
        LF::AddText(D, e, QStringLiteral("LinkDoc"), P.LinkDoc);
    if (P.KndPrt != TKndPrtPage::kpAll)
        LF::AddText(D, e, QStringLiteral("KndPrt"), LF::KndPrtName(P.KndPrt));
    // Texts that are written only when filled; the reader leaves an absent one at its default. The
    // table holds pointers so that long texts are not copied.
    const std::pair<const char*, const QString*> texts[] = {
        {"Caption", &P.ProCaption}, {"EditStyle", &P.EditStyle}, {"DataName", &P.DataName},
        {"SampleData", &P.SampleData}, {"LinkData", &P.LinkData}};
    for (const auto& [name, v] : texts)
        if (!v->isEmpty())
            LF::AddText(D, e, QLatin1String(name), *v);
    // One of the two marks at most is written as set, and Zenkaku wins if both are on in the
    // object.
    if (P.Zenkaku)
        LF::AddFlag(D, e, QStringLiteral("Zenkaku"), true);
    else
        LF::AddFlag(D, e, QStringLiteral("Hankaku"), P.Hankaku);
    LF::AddFlag(D, e, QStringLiteral("OnOverlay"), P.OnOverlay);
    // Looked up again from the current data name instead of using P.DataType, because the name may
    // have changed since reading. Plain text and string items write no type.
    const TDataType type = P.DataName.isEmpty() ? TDataType::tdtString : Names.GetDataNameRec(P.DataName, false).DataType;
    if (type != TDataType::tdtString)
        LF::AddText(D, e, QStringLiteral("DataType"), LF::DataTypeName(type));
    if (!P.DataFormat.isEmpty())
        LF::AddText(D, e, QStringLiteral("DataFormat"), P.DataFormat);
    LF::AddText(D, e, QStringLiteral("Alignment"), LF::AlignmentName(P.ProAlignment));
    LF::AddFlag(D, e, QStringLiteral("SelfPitch"), P.ProSelfPitch);
    LF::AddText(D, e, QStringLiteral("Layout"), LF::TextLayoutName(P.ProLayout));
    LF::AddColor(D, e, QStringLiteral("Color"), P.ProColor, clWhite);
    LF::AddInt(D, e, QStringLiteral("FontID"), P.FontID);
    LF::AddFlag(D, e, QStringLiteral("Underline"), P.ProUnderLine);
}

void TFmQBDMDesignForm::WriteShape(QDomDocument& D, QDomElement Parent, TPropertyClass& P, int No)
{
    QDomElement e = StartControl(D, Parent, TKndControl::kcShape, P, No);
    AddBand(D, e, P);
    if (!P.LinkData.isEmpty())
        LF::AddText(D, e, QStringLiteral("LinkData"), P.LinkData);
    if (!P.LinkDoc.isEmpty())
        LF::AddText(D, e, QStringLiteral("LinkDoc"), P.LinkDoc);
    if (P.KndPrt != TKndPrtPage::kpAll)
        LF::AddText(D, e, QStringLiteral("KndPrt"), LF::KndPrtName(P.KndPrt));
    LF::AddFlag(D, e, QStringLiteral("OnOverlay"), P.OnOverlay);
    LF::AddText(D, e, QStringLiteral("Shape"), LF::DesignShapeName(P.ProShapeType));
    LF::AddColor(D, e, QStringLiteral("BrushColor"), P.ProBrushColor, clWhite);
    // Only a fill that is not solid is written; the printing takes an absent
    // fill as clear, so a default shape prints as an outline over the
    // overlay, as layouts always have.
    if (P.ProBrushStyle != TBrushStyle::bsSolid)
        LF::AddText(D, e, QStringLiteral("BrushStyle"), LF::BrushStyleName(P.ProBrushStyle));
    LF::AddColor(D, e, QStringLiteral("PenColor"), P.ProPenColor, clBlack);
    // A solid line is what the reader assumes for an unknown style name, and it is the one style
    // that is not written.
    if (P.ProPenStyle != TPenStyle::psSolid)
        LF::AddText(D, e, QStringLiteral("PenStyle"), LF::PenStyleName(P.ProPenStyle));
    // Width 1 and below is left out; 2 is the smallest width that appears in the file.
    if (P.ProPenWidth > 1)
        LF::AddInt(D, e, QStringLiteral("PenWidth"), P.ProPenWidth);
}

// Builds the document anew at each call, so the bytes show the model as it stands, including the
// minimum label sizes set on the way.
QByteArray TFmQBDMDesignForm::LayoutBytes() { return LF::Serialize(CreateLayoutDom()); }

void TFmQBDMDesignForm::WriteXmlFile(const QString& APath)
{
    // The whole layout is ready in memory before the file is touched, and the replacement is
    // atomic, so an existing file survives a failed write.
    QString error;
    if (!WriteFileAtomically(APath, LayoutBytes(), &error))
        throw Exception(QStringLiteral("ファイル「%1」を書き込めませんでした。(%2)").arg(APath, error));
}

// ---- fonts ------------------------------------------------------------------------------------

void TFmQBDMDesignForm::ClearFontList(std::vector<TFontRec>& AObjList) { AObjList.clear(); }

void TFmQBDMDesignForm::CopyFontList(const std::vector<TFontRec>& srcList, std::vector<TFontRec>& dstList)
{
    // The records are copied by value, so a dialog can edit its own list and drop it without
    // touching the original.
    dstList = srcList;
}

void TFmQBDMDesignForm::CheckFontList(std::vector<TFontRec>& AObjList)
{
    // Closes gaps left by removed fonts, assuming ascending IDs. With IDs 0, 2, 3 after font 1 was
    // removed, position 1 sends labels of font 1 to 0 and those of font 2 to 1; then position 2
    // moves font 3 to 2. Working upwards matters: labels of font 2 have already moved when
    // position 2 resets that range.
    for (std::size_t i = 0; i < AObjList.size(); ++i) {
        const int pos = int(i);
        const int old = AObjList[i].ID;
        if (old == pos)
            continue;
        for (TPropertyClass* p : LabelList) {
            if (p->FontID >= pos && p->FontID < old)
                p->FontID = 0;
            else if (p->FontID == old)
                p->FontID = pos;
        }
        AObjList[i].ID = pos;
    }
    // Catches labels that point past the end, such as those of a removed last font, which leaves
    // no gap for the loop above to find. With an empty list the maximum is 0 and all labels go
    // back to font 0.
    const int max = GetMaxFontID(AObjList);
    for (TPropertyClass* p : LabelList)
        if (p->FontID > max)
            p->FontID = 0;
}

int TFmQBDMDesignForm::GetMaxFontID(const std::vector<TFontRec>& AObjList)
{
    int m = 0;
    for (const TFontRec& f : AObjList)
        m = std::max(m, f.ID);
    return m;
}

void TFmQBDMDesignForm::SetFontStyle(TFont& AFont, TFontStyles AStyles, bool Value)
{
    // AStyles says which styles are meant and Value whether they go on or off. Styles not in
    // AStyles stay as they are, so the font reader can set bold and italic one after the other.
    for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        if (AStyles.Contains(s)) {
            if (Value)
                AFont.Style << s;
            else
                AFont.Style >> s;
        }
}

const TFont& TFmQBDMDesignForm::GetFont(int Index)
{
    // The result is a reference to one shared member that the next call overwrites, so a caller
    // that needs two fonts at once has to copy the first. An index outside the list gives the
    // default font.
    if (Index >= 0 && Index < int(FontList.size()))
        FGetFont = FontList[std::size_t(Index)].Font;
    else
        FGetFont = NewFontRec(0).Font;
    return FGetFont;
}

int TFmQBDMDesignForm::GetMaxMojiLength(const TFont& AFont, double ALength)
{
    const QFontMetricsF fm(AFont.ToQFont());
    QString caption;
    // Digits are appended while the text still fits; the last one did not.
    for (int i = 1; i < 10000; ++i) {
        // Pixels become millimetres at 96 to the inch. With digits 8 pixels wide and 10 mm to
        // fill, four digits take 8.47 mm and still fit, while the fifth makes 10.58 mm and ends
        // the loop; five characters less one gives 4.
        const double mm = fm.horizontalAdvance(caption) * 25.4 / 96.0;
        if (ALength < mm)
            break;
        caption += QChar(u'0' + i % 10);
    }
    // A negative length ends the loop with no text, and the maximum turns the resulting -1 into 0.
    return std::max(0, int(caption.size()) - 1);
}

// ---- geometry ---------------------------------------------------------------------------------

int TFmQBDMDesignForm::MmToPixels(double Mm, bool Horizontal) const
{
    TssQRUnitBase* u = qlblHead->Size();
    // The size object is shared, so the zoom is set at each call; a leftover zoom would scale the
    // result. The factor 10 is there because the conversion takes tenths of a millimetre.
    u->Zoom = qckRep->Zoom();
    return QRRoundExt(u->NativeToUnit96(TssQRUnit::Pixels, Horizontal, Mm * 10));
}

double TFmQBDMDesignForm::PixelsToMm(int Pixels, bool Horizontal) const
{
    TssQRUnitBase* u = qlblHead->Size();
    u->Zoom = qckRep->Zoom();
    // The reverse of MmToPixels: tenths of a millimetre come back and are divided by 10. The
    // result is not rounded here; readers pass it through Round2.
    return u->UnitToNative96(TssQRUnit::Pixels, Horizontal, Pixels) / 10;
}

double TFmQBDMDesignForm::GetBandTopMargin(const QString& AParentType, int BandID)
{
    const double top = qckRep->Page()->TopMargin();
    if (AParentType == QLatin1String("rbPageHeader"))
        return top;
    // The footer starts below the header and all detail lines. With a top margin of 10, a header
    // of 50 and 10 lines of 8 mm, that is 10 + 50 + 80 = 140 mm.
    if (AParentType == QLatin1String("rbPageFooter"))
        return top + QRProRec.bndHeadLength + LayoutRec.CNT_LINES * QRProRec.bndDetailLength;
    if (AParentType == QLatin1String("rbDetail")) {
        const TBandRec1* r = Names.BandOf(BandID);
        if (!r)
            throw Exception(QStringLiteral("明細の種類 %1 はこのフォームにはありません。").arg(BandID));
        // An order of -1 stands for a band that has no line on the page. Its top is put at the
        // page length, so its items fall beyond the lower edge.
        if (r->DspOrder == -1)
            return qckRep->Page()->Length();
        // The order counts from 1, so the first band starts right under the header. With the same
        // measures, order 1 gives 60 mm and order 3 gives 76 mm.
        return top + QRProRec.bndHeadLength + (r->DspOrder - 1) * QRProRec.bndDetailLength;
    }
    // Other parents are measured from the top of the paper and not from the margin; GetBandHeight
    // gives them the whole page length to match.
    return 0;
}

double TFmQBDMDesignForm::GetBandHeight(const QString& AParentType) const
{
    if (AParentType == QLatin1String("rbPageHeader"))
        return QRProRec.bndHeadLength;
    if (AParentType == QLatin1String("rbPageFooter"))
        return QRProRec.bndFootLength;
    if (AParentType == QLatin1String("rbDetail"))
        return QRProRec.bndDetailLength;
    return qckRep->Page()->Length();
}

void TFmQBDMDesignForm::CopyPropertyValue(const TPropertyClass& src, TPropertyClass& dst)
{
    // The control and the undo bookkeeping stay the target's own.
    TObject* control = dst.Control;
    const TEditMode mode = dst.EditMode;
    const int no = dst.EditNo;
    // Everything else is taken over, including the position, the band and the kind of item, so
    // source and target should be of the same kind.
    dst = src;
    dst.Control = control;
    dst.EditMode = mode;
    dst.EditNo = no;
}
