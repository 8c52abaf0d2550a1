#pragma once
// TFMQBPrFromDom: renders a layout document onto the report skeleton of
// designed layouts and prints or previews a print-data document through
// it.
//
// DomToLayout builds one report control per Label, Shape and Image of the
// layout (shapes first, then images, then labels), sets the page from
// QrepGr and the band heights from BandGr. Execute walks the data
// document: every page of every document is one page copy (header, up to
// CNT_LINES detail rows, footer); RepeatTimes copies share a sheet,
// RepeatGap mm apart. Controls with a data link start each page or row
// empty and show only what the data document sets for them.
#include "documents/QBLayoutXml.h"
#include "documents/QBPR_061.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class TssQRPreview;

class TFMQBPrFromDom : public TFMQBPR_061 {
public:
    explicit TFMQBPrFromDom(TComponent* AOwner = nullptr);
    ~TFMQBPrFromDom() override;

    // 0 built, 3 when the layout could not be built (nothing printed; the
    // reason in LayoutError).
    Word DomToLayout(const QDomDocument& DOM_Layout);
    const QString& LayoutError() const { return FLayoutError; }
    void Dont_ShowProgress();
    void Set_PackDocCnt(int DocCnt) { FPackDocCnt = DocCnt < 1 ? 1 : DocCnt; }
    // 13 all data output, 3 cancelled, 0 otherwise.
    Word Execute(const QDomDocument& DOM_Layout, const QDomDocument& DOM_Data, const TQrpInfoRec& LK_QrpInfo,
                 TssQRPreview* LK_QRPreview, const TPrtInfoRec& LK_PrtInfo);

    // The text a control prints for a data value (DataFormat, Zenkaku,
    // Hankaku, EditStyle in this order).
    static QString FormatDataValue(const TPropertyClass& P, const QString& Value);
    // Applies one property (a layout element or a data item's child).
    void ApplyProperty(TssQRPrintable* C, const QString& Name, const QString& Value);
    // Whether a page or header/footer control prints on the current page.
    bool IsControlPrinted(const TPropertyClass& P) const;

    // The created controls (in creation order) and their properties.
    const std::vector<TssQRPrintable*>& CreatedControls() const { return FControls; }
    TPropertyClass* PropertyOf(const TssQRPrintable* C) const;
    TssQRPrintable* ControlByName(const QString& Name) const;

    // Page copies printed in the last run and the detail rows of each with
    // the controls that printed in them (for the tests and the log).
    struct TRowTrace {
        int BandID = -1;
        QStringList Shown;
    };
    std::vector<std::vector<TRowTrace>> RowTrace;

    int iRepeatTimes = 1;
    double eRepeatGap = 0;
    double ePrtTop = 0;
    double eFooterHeight = 0;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseAfterPrint(TObject* Sender) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    // Pages shown in a caller's preview write no print log here.
    void qrpBaseAfterPreview(TObject* Sender) override;

private:
    struct TFontRec {
        int ID = 0;
        TFont Font;
    };
    void ReadFontDef(const QDomElement& E);
    void ReadQrep(const QDomElement& E);
    void ReadBand(const QDomElement& E);
    void CreateControl(const QDomElement& E, const LayoutFormat::TControlKindRec& Kind);
    TssQRCustomBand* BandOf(LayoutFormat::TBandKind Kind) const;
    void EnterDocument();
    void EnterPage();
    void EnterBand();
    void FillControl(TssQRPrintable* C, const QList<QDomElement>& Groups);
    void ShowControl(TssQRPrintable* C, bool Value);
    bool OverlayPrinted() const;
    void PageLevel(const std::vector<TssQRPrintable*>& Controls);
    std::vector<TssQRPrintable*> ControlsOn(TssQRControl* Parent) const;
    static QList<QDomElement> Children(const QDomElement& E);

    QDomDocument F_Layout, F_Data;
    QString FLayoutError;
    TPrtInfoRec F_PrtInfo;
    int FPackDocCnt = 1;
    int IdxNowDoc = -1, IdxNowPage = -1, IdxNowBand = -1;
    int FBandIdNow = -1;
    int MaxIdxDoc = -1, MaxIdxPage = -1, MaxIdxBand = -1;
    QList<QDomElement> FDocs, FPages, FBands;
    QDomElement ndDocData, ndPageData, ndBandData, ndDocFont;
    int iCntHead = 0, iCntPage = 0;
    bool bHeader = false;
    bool bEndPrint = false;
    Word RetKey = 0;
    bool FShowProgress = true;
    QPointer<TssQRPreview> Out_Preview; // a preview window frees itself on close
    std::vector<TFontRec> FontList;
    std::vector<TssQRPrintable*> FControls;
    std::vector<std::unique_ptr<TPropertyClass>> FProps;
    QHash<const TssQRPrintable*, TPropertyClass*> FPropOf;
};
