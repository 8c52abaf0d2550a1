#pragma once
// TFmQBDMDesignForm: the layout being designed, without a screen. It loads
// a stored layout row into its model (fonts, page, bands, the property
// object of every label and shape), writes the model back as layout XML,
// converts between millimetres and the design surface's pixels, and stores
// the layout with its style row (new, overwrite, test-print work row, or a
// replacement when documents were already printed with it).
//
// The layout XML is read and written through the table of elements and
// values that the printing uses (documents/QBLayoutXml.h). Stored layouts
// are handed around: a damaged one refuses to open with a clear message and
// leaves the model empty and every row as it was.
#include "designer/QBDesignDataNames.h"
#include "documents/QBMkDataDom.h"
#include "documents/QBXMLCMNREC.h"
#include "platform/vcl/Graphics.h"

#include <QByteArray>
#include <QDomDocument>
#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDesignStyleRows;
class TssQuickRep;
class TssQRLabel;
class TssQRShape;
class TFDConnection;
class TField;

struct TFontRec {
    int ID = 0;
    TFont Font;
    // The user's description, at most 24 characters.
    QString Otln;
    // Keeps its face name on maker-supplied layouts.
    bool IsFixed = false;
};

// Heights of the three bands in millimetres (the detail: one line).
struct TQRInfo_Rec {
    double bndHeadLength = 0, bndDetailLength = 0, bndFootLength = 0;
};

// The save modes of UpdateRecord.
// A test print writes this session's own work rows (TestPrintSeq).
enum TDesignSaveMode { dsmNew = 0, dsmOverwrite = 1, dsmTestPrint = 2, dsmReplace = 3 };

class TFmQBDMDesignForm : public TfmQBMkDataDom {
    Q_OBJECT

public:
    explicit TFmQBDMDesignForm(TComponent* AOwner = nullptr);
    ~TFmQBDMDesignForm() override;

    // ---- loading ----
    // Loads layout LK_LayoutSeq into the model and parses its XML; the
    // property objects are made with CreateItemsFromDom and filled with
    // ReadPropertyFromDom. Raises (the model empty) when the row is missing
    // or the layout or its reference archive is damaged.
    void LoadFromPRLAYOUT(int LK_LayoutSeq);
    // LoadFromPRLAYOUT, CreateItemsFromDom and ReadPropertyFromDom, all or
    // nothing: a layout that fails on the way leaves the model empty.
    void OpenLayout(int LK_LayoutSeq);
    // The row image of LaySeq; its layout XML into MStream, its overlay
    // into AMetaFile (empty without). Raises when there is no such row.
    TCstmFormRec GetLayoutInfo(int LaySeq, QByteArray& MStream, QByteArray& AMetaFile);
    void InitLayoutInfo();
    // Builds the model from the layout stream (FLayoutStream) and LayoutRec.
    void MakeCstmizeInfo();
    // Packs the files of APath into APath/REFER.TOC; unpacks APath/REFER.TOC
    // keeping only the background picture (raises for an archive with any
    // other member or a member outside the folder).
    void CompressRefFiles(const QString& APath);
    void ExtractRefFiles(const QString& APath);
    // What the design surface does before ReadPropertyFromDom: one property
    // object per "Label" and "Shape" element, in element order, owned here.
    void CreateItemsFromDom();
    void ReadPropertyFromDom();

    // ---- writing ----
    QDomDocument CreateLayoutDom();
    // The layout as stored (Shift_JIS bytes).
    QByteArray LayoutBytes();
    void WriteXmlFile(const QString& APath);

    // ---- fonts ----
    void ClearFontList(std::vector<TFontRec>& AObjList);
    void CopyFontList(const std::vector<TFontRec>& srcList, std::vector<TFontRec>& dstList);
    // Font IDs become positions; labels of removed fonts get 0.
    void CheckFontList(std::vector<TFontRec>& AObjList);
    static int GetMaxFontID(const std::vector<TFontRec>& AObjList);
    static void CopyFontProperty(const TFont& srcFont, TFont& dstFont) { dstFont = srcFont; }
    static void SetFontStyle(TFont& AFont, TFontStyles AStyles, bool Value);
    // The font of list position Index (the form's own object; callers must
    // not keep it).
    const TFont& GetFont(int Index);
    // How many half-width digits fit into ALength millimetres in AFont.
    int GetMaxMojiLength(const TFont& AFont, double ALength);
    // A new font entry: the form's face name and size, black.
    TFontRec NewFontRec(int ID) const;

    // ---- geometry ----
    int GetLabelProTop(double SizeTop) const { return MmToPixels(SizeTop, false); }
    int GetLabelProLeft(double SizeLeft) const { return MmToPixels(SizeLeft, true); }
    int GetLabelProWidth(double SizeWidth) const { return MmToPixels(SizeWidth, true); }
    int GetLabelProHeight(double SizeHeight) const { return MmToPixels(SizeHeight, false); }
    int GetShapeProTop(double SizeTop) const { return MmToPixels(SizeTop, false); }
    int GetShapeProLeft(double SizeLeft) const { return MmToPixels(SizeLeft, true); }
    int GetShapeProWidth(double SizeWidth) const { return MmToPixels(SizeWidth, true); }
    int GetShapeProHeight(double SizeHeight) const { return MmToPixels(SizeHeight, false); }
    // Pixels at the report's zoom and back (the report engine's units).
    int MmToPixels(double Mm, bool Horizontal) const;
    double PixelsToMm(int Pixels, bool Horizontal) const;
    // Top of a band on the design page and its height, in millimetres;
    // raises for a detail kind the layout does not have.
    double GetBandTopMargin(const QString& AParentType, int BandID);
    double GetBandHeight(const QString& AParentType) const;
    static void CopyPropertyValue(const TPropertyClass& src, TPropertyClass& dst);

    // ---- design surface ----
    // Called for every property object made for a placed item (the designer
    // screen builds the item's control there and sets P.Control); without
    // it the model holds the property objects alone.
    std::function<void(TPropertyClass& P)> OnNewSurfaceItem;
    // A new property object of Kind appended to the label or shape list
    // (owned here); OnNewSurfaceItem is not called.
    TPropertyClass* NewItemProperty(TKndControl Kind);
    // Frees a property object and takes it out of its list.
    void FreeItemProperty(TPropertyClass* P);
    // The edit steps (undo) and the clipboard: copies of property objects.
    std::vector<std::unique_ptr<TPropertyClass>> EditList, ClipList;
    // The grabbed items of the surface, by kind, as the property dialogs
    // take them.
    std::vector<TPropertyClass*> GrabLabels, GrabShapes;

    // ---- data names ----
    TDataNameRec GetDataNameRec(const QString& AName, bool IsDspName) const
    {
        return Names.GetDataNameRec(AName, IsDspName);
    }
    QString GetDataName(const QString& ADspName) const { return Names.GetDataName(ADspName); }
    QString GetDspDataName(const QString& ADataName) const { return Names.GetDspDataName(ADataName); }

    // ---- storage ----
    // "上書き保存": true unless the naming dialog was cancelled or the
    // store failed (the record then keeps its old key).
    bool SaveForm();
    // "名前を付けて保存".
    bool SaveForm_Name();
    Word ExecuteFormName(TCstmFormRec& ARec, bool& IsInsert);
    int Get_SaveMode(bool bInsert);
    bool IsPrintedForm(const TCstmFormRec& ARec);
    bool IsReWriteOK(const TCstmFormRec& ARec, QString& sFormType) const;
    // Stores the layout in Mode; true when stored. A failure rolls back,
    // restores ARec, is written to the trace log and shown.
    bool UpdateRecord(TCstmFormRec& ARec, int Mode);
    // The key of this session's test-print rows (layout and style; negative,
    // not -1, so that two workstations never print each other's layout),
    // and their removal once printed.
    static int TestPrintSeq();
    void DropTestPrintRows();
    void ChangeNomalForm(int OldSeq, const TCstmFormRec& ARec);
    void ChangeUsedForm(int OldSeq, const TCstmFormRec& ARec);
    // The work folder and its pack folder (with final separators).
    QString GetMyTmpPath() const;
    QString GetCompressPath() const;
    // Deletes the files matching a path pattern ("dir/*.*").
    static void DeleteFiles(const QString& DelPath);
    static bool CopyFiles(const QString& SrcPath, const QString& DstPath);
    bool IsUseOption();
    void SetLayoutPrinter(const TCstmFormRec& ARec, int ALaySeq);
    void GetLayoutPrinter(const TCstmFormRec& ARec, struct TPrinter_Rec& APrinter);

    // ---- pictures and overlays ----
    // The background picture as JPEG: read (raises for a file that is no
    // picture), written with the codec's default quality (raises when it
    // cannot be written), and whether the picture can be stored at all
    // (written once as BackGrnd.JPG into the pack folder).
    static void BitMap_LoadFrom_JpegFile(QImage& ABitMap, const QString& APath);
    static void BitMap_SaveTo_JpegFile(const QImage& ABitMap, const QString& APath);
    bool Check_SaveTo_JpegFile(const QImage& ABitMap);
    // The placement of the background picture: SizeGap_BMP holds its
    // position and the differences of its size to the paper's, so that it
    // follows a change of paper size.
    void Init_SizeGap_BMP();
    void Set_SizeGap_BMP(const TReal_Size& ASize, const TReal_Size& PaperSize);
    TReal_Size Get_RealSize_BMP() const;
    // The rectangle in pixels, at the report's zoom, the picture is drawn
    // into (the whole page unless the placement is fixed).
    TRect Get_BitMap_Rect();
    // The placement typed in the position and size dialog; 13 with ASize
    // the values entered, else ASize unchanged.
    Word Execute_BitMapAdjust(TComponent* AOwner, TReal_Size& ASize, const TReal_Size& InitSize);
    // The standard overlay of the record's kind (and invoice style), copied
    // as OVERLAY.EMF into the work folder; APath its path. False, nothing
    // copied, for a kind without one (an estimate cover page, an unknown
    // invoice style) or when the drawing cannot be had.
    bool GetStandardOverlay(const TCstmFormRec& ARec, QString& APath);
    // The file name of the standard overlay of a record (empty: none).
    static QString StandardOverlayName(const TCstmFormRec& ARec);
    // What the loader does for a stored layout without an overlay of its
    // own: the standard one becomes the layout's overlay (Now_MetaFile,
    // IsExistOverlay); nothing for a kind without one.
    void LoadStandardOverlay(const TCstmFormRec& ARec);

    // ---- maker-supplied layouts ----
    // Removes from the parsed layout the controls the layout's style hides
    // (maker mode off).
    void RemoveHiddenItems();
    // Whether the style hides the item DataName.
    bool IsHiddenByStyle(const QString& DataName);
    // The style's fonts over the font list (maker mode off).
    void ApplyStyleFonts();
    // The post-code frame and own-company flag of a maker's control.
    void ApplyStyleToControl(TPropertyClass& P);

    // ---- packages, test print and lists ----
    // "エクスポート(&E)": asks for the target file and writes the layout
    // package (an LHA archive of QBLAYOUT.XML, QBLAYOUT.INI and, when the
    // layout has them, OVERLAY.EMF and BackGrnd.JPG). Needs the output right.
    void ExportForm();
    // "インポート(&I)": asks for a package and reads it into the open layout
    // as a new layout of the package's kind; true when a layout was read.
    // A package that is damaged or holds anything else is refused with its
    // message before the open layout changes.
    bool ImportForm();
    // The two commands after their file dialogs: true when written / read.
    bool ExportFormTo(const QString& AFileName);
    bool ImportFormFrom(const QString& AFileName);
    // QBLAYOUT.INI of a package (always true).
    static bool WriteIniFile(const QString& APath, const TCstmFormRec& ARec);
    static bool ReadIniFile(const QString& APath, TCstmFormRec& ARec);
    // The remembered folders of the package dialogs (ID the QB2.INI key of
    // section "Control"): the documents folder when none or gone.
    static QString GetFolder(const QString& ID);
    static void WriteFolder(const QString& ID, const QString& AFolder);
    // "ﾃｽﾄ印刷(&P)" / "ﾌﾟﾚﾋﾞｭｰ(&V)" (with the preview switch on): the open
    // layout written to this session's work rows and printed with sample
    // data by the issuing module of its kind; the work rows are removed
    // afterwards. Needs the output right.
    void ExecutePrint();
    void ExecutePrint_DV();
    void ExecutePrint_BL();
    void ExecutePrint_ES();
    // Whether the layout's printer (else the current one) is installed;
    // error 185 when not and IsDspMsg.
    bool Is_AvailablePrinter(bool IsDspMsg);
    // "プリンタの設定(&D)": the printer set-up; on OK Now_Printer is the
    // printer chosen. Error 184 without any printer.
    void ChangePrinter();

    // The file dialogs of the package commands (tests answer them): the
    // chosen path, empty when cancelled.
    using TPackageFileFunc = std::function<QString(bool Save, const QString& InitialDir)>;
    static void SetPackageFileFunc(TPackageFileFunc Func);
    // The printer set-up of ChangePrinter (tests answer it): the printer
    // chosen starting at Current, empty when cancelled.
    using TPrinterChoiceFunc = std::function<QString(TComponent* Owner, const QString& Current)>;
    static void SetPrinterChoiceFunc(TPrinterChoiceFunc Func);
    // The row of the layout list chosen last, per tab (Now_SLRow: that of
    // the tab chosen last).
    int Now_SLRowOfTab[3] = {1, 1, 1};

private:
    // ---- packages, test print and lists (private) ----
    // The folder packages are built and unpacked in (with final separator).
    QString GetPackagePath() const;

public:
    // ---- the model ----
    TCstmFormRec LayoutRec;
    TQRInfo_Rec QRProRec;
    QString Now_Printer;
    QString ST_PrinterNM;
    bool IsVrmMode = false;
    int Now_LayoutSeq = 0;
    int RepeatTimes = 1;
    double RepeatGap = 0;
    QImage Now_BitMap;
    QByteArray Now_MetaFile;
    bool IsExistOverlay = false, IsPrtOverlay = false;
    bool IsExistBitMap = false, IsDspBitMap = false;
    bool IsDspGrid = false;
    int GridScale = 5;
    bool IsBondOnGrid = false;
    std::vector<TFontRec> FontList;
    std::vector<TPropertyClass*> LabelList, ShapeList;
    QStringList slDocName, slDocDspName;
    QDomDocument docLayout;
    int Now_SLTabIndex = 0, Now_SLRow = 1;
    TDesignDataNames Names;
    // The layout's detail-band kinds (Names' list).
    std::vector<TBandRec1>& BandList() { return Names.BandList(); }

    TssQuickRep* qckRep = nullptr;
    TssQRLabel* qlblHead = nullptr;
    TssQRShape* QRShape = nullptr;
    std::unique_ptr<TDesignStyleRows> StyleRows;

    // The menu whose rights the stores check.
    static QString DesignerMenuId() { return QStringLiteral("I8_1"); }

private:
    TFDConnection* Conn() const;
    // What a failed load leaves: no layout at all.
    void ClearModel();
    void ReadPage(const QDomElement& Qrep);
    void ReadBands(const QDomElement& BandGr);
    void ReadControl(const QDomElement& E, TPropertyClass& P);
    static QDomElement StartControl(QDomDocument& D, QDomElement Parent, TKndControl Kind, const TPropertyClass& P, int No);
    static void AddBand(QDomDocument& D, QDomElement E, const TPropertyClass& P);
    void WriteLabel(QDomDocument& D, QDomElement Parent, TPropertyClass& P, int No);
    void WriteShape(QDomDocument& D, QDomElement Parent, TPropertyClass& P, int No);
    void RenumberIfNeeded();
    // A style column of the layout's style row (nullptr, 0 or empty without
    // a row).
    TField* StyleField(const QString& Column);
    int StyleValue(const QString& Column);
    QString StyleText(const QString& Column);
    void InsPRLAYOUT(TCstmFormRec& ARec, const QByteArray& MS, bool KeepPlace);
    void UpdPRLAYOUT(TCstmFormRec& ARec, const QByteArray& MS, int ALaySeq);
    void UpdPRLAYOUT_OldRec(const TCstmFormRec& ARec);
    QByteArray WorkFile(const QString& Path) const;

    std::vector<std::unique_ptr<TPropertyClass>> FOwnedItems;
    TFont FFont;
    TFont FGetFont;
    QByteArray FLayoutStream;
    bool FPixelGeometry = false;
    friend class DesignFormTest;

public:
    // The layout stream (the bytes of the layout XML).
    QByteArray& LayoutStream() { return FLayoutStream; }
};
