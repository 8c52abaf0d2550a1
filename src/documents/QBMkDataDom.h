#pragma once
// TfmQBMkDataDom: the base of every builder of designed-layout output. It
// loads a layout row with its print settings (GetPrtStyle), parses the
// layout XML (MakeLayoutDom), reads the form definition (ReadLayoutDom),
// finds the control groups (MakeDataLinkDom), offers the DOM helpers with
// which builders write the print-data document, and hands both documents
// to the renderer (PrintFromDom).
//
// The print-data document: Data / DocGr / one element per document (with
// optional DocInfo, FontGr, DataGr and PageGr) / one element per page
// (optional PageInfo, DataGr, BandGr) / one element per detail row (BandID,
// DataGr). Under a DataGr an element named like a layout control holds one
// child per property (DataValue, Visible ...), each with its text value.
// Only elements and their texts are written or read, never attributes.
//
// The overlay of a job is written as OVERLAY.EMF into this user's own
// overlay folder (UserDataFolder()/DGFORM/<computer>/), never into the
// program folder; the renderer takes overlays only from there.
#include "documents/QBXMLCMNREC.h"
#include "shell/TFMWGPR_041.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QString>
#include <functional>

class TssQRPreview;

struct TReal_Size {
    double rsTop = 0, rsLeft = 0, rsWidth = 0, rsHeight = 0;
};

class TfmQBMkDataDom : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TfmQBMkDataDom(TComponent* AOwner = nullptr);
    ~TfmQBMkDataDom() override;

    // The folder of this user's overlay files (created when missing), with
    // a final separator.
    static QString OverlayFolder();
    // OVERLAY.EMF in it.
    static QString OverlayFile();

    // ---- loading ----
    // Prepares the overlay file and fills PrtInfo from layout LayoutSeq;
    // bSofuYo: the printer of the sent copy (else of the office copy).
    // Raises when the layout does not exist.
    void GetPrtStyle(int LayoutSeq, bool bSofuYo, TPrtInfoRec& PrtInfo);
    // Parses the layout XML held in memory; raises when it is not XML.
    QDomDocument MakeLayoutDom();
    void ReadLayoutDom(const QDomDocument& Doc);
    void MakeDataLinkDom(const QDomDocument& Doc);
    // 13 all output, 3 nothing printed or cancelled, 0 otherwise. Raises
    // (naming the layout) when the layout cannot be built.
    Word PrintFromDom(const QDomDocument& domL, const QDomDocument& domD, const TPrtInfoRec& PrtRec);

    // ---- DOM helpers ----
    static QString GetNodeValueOfChildNode(const QDomNode& Node);
    static QDomElement DomElementNodeCreate(QDomDocument& Doc, QDomNode ndParent, const QString& Value);
    static void DomTextNodeCreate(QDomDocument& Doc, QDomNode ndParent, const QString& Value);
    static QDomElement CreateNodeProperty(QDomDocument& Doc, QDomNode ndParent, const QString& sValue,
                                          const QString& sElement);
    static void GetDocGroupNodes(const QDomNode& Node, int Index, QDomElement& FontGr, QDomElement& PageGr,
                                 QDomElement& DataGr);
    static QDomElement CopyElementTree(QDomDocument& Doc, QDomNode Parent, const QDomNode& Node);
    static QDomElement FindOrCreateChild(QDomDocument& Doc, QDomNode Node, const QString& Name);
    static void CopyWithDataGr(QDomDocument& Doc, QDomNode Parent, const QDomNode& DataGroup, const QDomNode& Node);

    // ---- control data ----
    // What a builder knows of its items: the printed value of an item (empty
    // for none), whether an item's print condition holds, whether an item is
    // filled once per document, and whether a control's document kind
    // ("LinkDoc") is the one being built (no test: every kind passes).
    struct TItemHooks {
        std::function<QString(const QString&)> Value;
        std::function<bool(const QString&)> Printable;
        std::function<bool(const QString&)> DocLevel;
        std::function<bool(const QString&)> KindMatch;
    };
    // Appends a DataGr under Parent holding the data of the layout's labels,
    // shapes and images of one level: 0 the document (controls outside the
    // detail band bound to a document-level item, and the visibility of
    // every shape or image tied to a document kind), 1 a page (the other
    // controls outside the detail band), 2 a detail band (the detail
    // controls of band BandID; a control without a band id counts as -1).
    // A control bound to an item gets its value; one tied to a condition
    // ("LinkData") is hidden when the condition fails; a control of another
    // document kind is hidden.
    void MakeControlDataGr(QDomDocument& D, QDomNode Parent, int Level, int BandID, const TItemHooks& H) const;

    // ---- value forms shared by the builders ----
    // A day of the month: empty for 0, "末" for 99.
    static QString DayText(int Day);
    // The month of a payment after a closing day: empty without closing day.
    static QString SightText(int Sight, int CloseDay);
    // A date as yyyymmdd digits ("0" for none).
    static QString DateText(int Ymd);

    // ---- state ----
    // The layout XML of the last GetPrtStyle (empty without one).
    QByteArray LayoutXml;
    int F_IS_PRT_OVERLAY = 0;
    TssQRPreview* F_QRPreview = nullptr;
    TQrpInfoRec F_QrpInfo;
    int F_GyoSu = 0;
    int F_RepeatTimes = 0;
    double F_RepeatGap = 0;
    int F_Version = 0;
    bool IsFixSize_Bmp = false;
    TReal_Size SizeGap_BMP;
    QDomElement ndQrep, ndLabelGr, ndShapeGr, ndImageGr, ndFontGr, ndBandGr;
    QDomNodeList nlLabel, nlShape, nlImage, nlFont, nlBand;
    bool DspProgress = true;
    int FPackDocCnt = 1;
    bool IsNeedLog = true;

private:
    // The layout's name for messages (its number without one).
    QString LayoutName() const;
    int FLayoutSeq = 0;
    QString FLayoutNm;
};
