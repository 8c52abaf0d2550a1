/*
 * Turns one stored print layout into two things a builder needs: the parsed layout document and
 * handles on its control groups. The expected order is GetPrtStyle, which loads the row and the
 * overlay file, then MakeLayoutDom, ReadLayoutDom and MakeDataLinkDom, and at last PrintFromDom
 * with the data document the builder made in between. These steps pass their results through
 * members such as LayoutXml, F_GyoSu and the nl lists, so one object serves one job at a time. The
 * static DOM helpers hold no state and write elements and texts only.
 */
#include "documents/QBMkDataDom.h"

#include "documents/QBLayoutXml.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "shell/QBSystemIni.h"
#include "documents/QBPrFromDom.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Folders.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {

// A computer name as a folder name: only letters, digits, "-" and "_".
QString DataDomSafeFolderName(const QString& Name)
{
    // Works one QChar at a time, and isLetterOrNumber also accepts Japanese letters, so a kana
    // name stays readable. "PC.01" becomes "PC_01"; an empty name becomes "PC", so the path never
    // lacks this folder level.
    QString s;
    for (const QChar c : Name)
        s += (c.isLetterOrNumber() || c == u'-' || c == u'_') ? c : QChar(u'_');
    return s.isEmpty() ? QStringLiteral("PC") : s;
}

} // namespace

TfmQBMkDataDom::TfmQBMkDataDom(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("fmQBMkDataDom"));
}

TfmQBMkDataDom::~TfmQBMkDataDom() = default;

QString TfmQBMkDataDom::OverlayFolder()
{
    // The cloud edition puts the user number one level below the company group, so two users of
    // one group get separate folders. The slash between them is added after the name filter, which
    // would have turned it into "_".
    QString sub;
    if (IsCloudEdition())
        sub = DataDomSafeFolderName(TLK_EXEINFO.CompanyGroupCd) + QLatin1Char('/') + QString::number(TLK_EXEINFO.CloudUserSeq);
    else
        sub = DataDomSafeFolderName(TLK_EXEINFO.ComputerName());
    const QString dir = QDir(UserDataFolder()).filePath(QStringLiteral("DGFORM/") + sub);
    ForcePrivateFolder(dir);
    // cleanPath drops a final separator, so it is added afterwards. OverlayFile joins the file
    // name by plain concatenation and depends on it.
    return QDir::cleanPath(dir) + QLatin1Char('/');
}

QString TfmQBMkDataDom::OverlayFile()
{
    return OverlayFolder() + QStringLiteral("OVERLAY.EMF");
}

// F_IS_PRT_OVERLAY must be set before this call, because it decides whether the overlay file is
// written and is copied into PrtInfo. The call also replaces LayoutXml, F_GyoSu and the name used
// in messages.
void TfmQBMkDataDom::GetPrtStyle(int LayoutSeq, bool bSofuYo, TPrtInfoRec& PrtInfo)
{
    // The earlier job's overlay is removed before anything can raise. Otherwise a layout without
    // an overlay, or one printed with the overlay switched off, would find the picture of the
    // previous layout under the same file name.
    const QString ovl = OverlayFile();
    if (QFile::exists(ovl))
        QFile::remove(ovl);
    TFDQuery Q;
    Q.Connection = FDManager()->FindConnection(DMConnectionName());
    if (!Q.Connection)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    Q.SQL->SetText(QStringLiteral("SELECT  *  FROM  QB_PRLAYOUT WHERE  LAYOUT_SEQ  =  :LAYOUT_SEQ"));
    Q.ParamByName(QStringLiteral("LAYOUT_SEQ"))->SetAsInteger(LayoutSeq);
    Q.Open();
    if (Q.Eof())
        throw Exception(QStringLiteral("印刷フォーム(%1)が見つかりません。").arg(LayoutSeq));
    auto num = [&Q](const char* c) { return Q.FieldByName(QString::fromLatin1(c))->GetAsInteger(); };
    auto text = [&Q](const char* c) { return Q.FieldByName(QString::fromLatin1(c))->GetAsString(); };
    // Cleared first, so a NULL column leaves it empty and MakeLayoutDom then refuses the layout,
    // instead of parsing the XML of the layout loaded before.
    LayoutXml.clear();
    if (!Q.FieldByName(QStringLiteral("LAYOUT_XML"))->GetIsNull())
        LayoutXml = Q.FieldByName(QStringLiteral("LAYOUT_XML"))->GetValue().toByteArray();
    TField* ovlField = Q.FieldByName(QStringLiteral("FORM_OVERLAY"));
    if (!ovlField->GetIsNull() && F_IS_PRT_OVERLAY == 1) {
        // A form printed without its overlay would look complete: a file
        // that cannot be written whole stops the print.
        QString error;
        if (!WriteFileAtomically(ovl, ovlField->GetValue().toByteArray(), &error))
            throw Exception(QStringLiteral("オーバーレイファイル「%1」を書き込めませんでした。(%2)").arg(ovl, error));
    }
    // Starts from a fresh record so nothing of an earlier layout survives. The texts are cut to 40
    // characters for the name and 64 for the printer.
    PrtInfo = TPrtInfoRec();
    PrtInfo.LAYOUT_SEQ = num("LAYOUT_SEQ");
    PrtInfo.KND_LAYOUT = num("KND_LAYOUT");
    PrtInfo.LAYOUT_NM = text("LAYOUT_NM").left(40);
    PrtInfo.UPDATE_YMD = num("UPDATE_YMD");
    PrtInfo.PRINTER = (bSofuYo ? text("SOFU_PRINTER") : text("HIKAE_PRINTER")).left(64);
    PrtInfo.IS_PRT_OVERLAY = F_IS_PRT_OVERLAY;
    PrtInfo.POSITION_X = num("POSITION_X");
    PrtInfo.POSITION_Y = num("POSITION_Y");
    PrtInfo.STRETCH_H = num("STRETCH_H");
    PrtInfo.STRETCH_V = num("STRETCH_V");
    PrtInfo.IS_DOT = num("IS_DOT");
    PrtInfo.IS_VRM_FORM = num("IS_VRM_FORM");
    PrtInfo.IS_MUKO = num("IS_MUKO");
    PrtInfo.DSP_ORDER = num("DSP_ORDER");
    PrtInfo.IS_AVAILABLE = num("IS_AVAILABLE");
    PrtInfo.CNT_LINES = num("CNT_LINES");
    PrtInfo.IS_CSTM_FORM = num("IS_CSTM_FORM");
    PrtInfo.KND_PRT_ORDER = num("KND_PRT_ORDER");
    PrtInfo.IS_PRT_HIKAE_WITH_SOFU = num("IS_PRT_HIKAE_WITH_SOFU");
    PrtInfo.IS_COLOR_OVL = num("IS_COLOR_OVL");
    PrtInfo.OVL_COLOR = num("OVL_COLOR");
    // Builders divide the detail rows into pages by F_GyoSu. It is taken from the row's line count
    // and is not touched by the printer settings read below.
    F_GyoSu = PrtInfo.CNT_LINES;
    FLayoutSeq = PrtInfo.LAYOUT_SEQ;
    FLayoutNm = PrtInfo.LAYOUT_NM;
    // This computer's printer choice for the layout wins over the row.
    if (DMQB_MASTER) {
        // Form kind and layout number are the key for GetPrinter. Printer, position and stretch
        // are then all taken from P, while the other settings, such as IS_DOT and CNT_LINES, stay
        // as the row gave them.
        TPrinter_Rec P;
        P.KND_FORM = PrtInfo.KND_LAYOUT;
        P.LAYOUT_SEQ = PrtInfo.LAYOUT_SEQ;
        DMQB_MASTER->GetPrinter(P);
        PrtInfo.PRINTER = QBFixedText(bSofuYo ? P.SOFU_PRINTER : P.HIKAE_PRINTER).left(64);
        PrtInfo.POSITION_X = P.POSITION_X;
        PrtInfo.POSITION_Y = P.POSITION_Y;
        PrtInfo.STRETCH_H = P.STRETCH_H;
        PrtInfo.STRETCH_V = P.STRETCH_V;
    }
}

QString TfmQBMkDataDom::LayoutName() const
{
    return FLayoutNm.isEmpty() ? QString::number(FLayoutSeq) : FLayoutNm;
}

QDomDocument TfmQBMkDataDom::MakeLayoutDom()
{
    QDomDocument doc;
    QString err;
    const QString name = LayoutName();
    // Text of blanks only counts as no layout. It is caught before the parser, so this message
    // carries only the layout's name, while a parse failure adds the parser's reason.
    if (LayoutXml.trimmed().isEmpty())
        throw Exception(QStringLiteral("印刷フォーム「%1」のレイアウトを読み込めません。").arg(name));
    if (!LayoutFormat::Parse(LayoutXml, doc, &err))
        throw Exception(QStringLiteral("印刷フォーム「%1」のレイアウトを読み込めません。(%2)").arg(name, err));
    return doc;
}

void TfmQBMkDataDom::ReadLayoutDom(const QDomDocument& Doc)
{
    // The defaults matter when the layout lacks an element: a layout without FormVersion leaves
    // F_Version at 0, which any later comparison treats as the oldest version.
    F_RepeatTimes = 0;
    F_RepeatGap = 0;
    F_Version = 0;
    IsFixSize_Bmp = false;
    // All FormDef elements are walked in order, so when a value appears twice the last one counts.
    for (QDomElement fd = Doc.documentElement().firstChildElement(QStringLiteral("FormDef")); !fd.isNull();
         fd = fd.nextSiblingElement(QStringLiteral("FormDef"))) {
        for (QDomElement e = fd.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString n = e.tagName();
            if (n == QLatin1String("RepeatTimes"))
                F_RepeatTimes = LayoutIntegerOrRaise(GetNodeValueOfChildNode(e), n);
            else if (n == QLatin1String("RepeatGap"))
                F_RepeatGap = LayoutDecimalOrRaise(GetNodeValueOfChildNode(e), n);
            else if (n == QLatin1String("FormVersion"))
                F_Version = LayoutIntegerOrRaise(GetNodeValueOfChildNode(e), n);
            else if (n == QLatin1String("BitMap")) {
                for (QDomElement g = e.firstChildElement(QStringLiteral("SizeGap")); !g.isNull();
                     g = g.nextSiblingElement(QStringLiteral("SizeGap"))) {
                    // The mere presence of a SizeGap sets the flag, even if it has no children.
                    // Test IsFixSize_Bmp before using SizeGap_BMP, since the reset above clears
                    // only the flag.
                    IsFixSize_Bmp = true;
                    for (QDomElement s = g.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
                        // The number is converted before the tag is compared, so the text of a
                        // child with an unknown tag goes through the conversion too.
                        const double v = LayoutDecimalOrRaise(GetNodeValueOfChildNode(s), s.tagName());
                        if (s.tagName() == QLatin1String("SizeTop"))
                            SizeGap_BMP.rsTop = v;
                        else if (s.tagName() == QLatin1String("SizeLeft"))
                            SizeGap_BMP.rsLeft = v;
                        else if (s.tagName() == QLatin1String("SizeWidth"))
                            SizeGap_BMP.rsWidth = v;
                        else if (s.tagName() == QLatin1String("SizeHeight"))
                            SizeGap_BMP.rsHeight = v;
                    }
                }
            }
        }
    }
}

void TfmQBMkDataDom::MakeDataLinkDom(const QDomDocument& Doc)
{
    // The handles and lists refer to the nodes of Doc itself and are not copies, so a later change
    // to the layout document shows through them. The lists also hold nodes that are not elements,
    // such as XML comments, which is why their readers test toElement() for null.
    for (QDomElement e = Doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString n = e.tagName();
        if (n == QLatin1String("QrepGr"))
            ndQrep = e;
        else if (n == QLatin1String("LabelGr")) {
            ndLabelGr = e;
            nlLabel = e.childNodes();
        } else if (n == QLatin1String("ShapeGr")) {
            ndShapeGr = e;
            nlShape = e.childNodes();
        } else if (n == QLatin1String("ImageGr")) {
            ndImageGr = e;
            nlImage = e.childNodes();
        } else if (n == QLatin1String("FontGr")) {
            ndFontGr = e;
            nlFont = e.childNodes();
        } else if (n == QLatin1String("BandGr")) {
            ndBandGr = e;
            nlBand = e.childNodes();
        }
    }
}

Word TfmQBMkDataDom::PrintFromDom(const QDomDocument& domL, const QDomDocument& domD, const TPrtInfoRec& PrtRec)
{
    // The unique_ptr frees the renderer on every way out, including the raise below.
    std::unique_ptr<TFMQBPrFromDom> R(TFMQBPR_001::Create<TFMQBPrFromDom>(this));
    R->SetMenuString(MenuString());
    // A layout that cannot be built prints nothing and says why, as one
    // that cannot be parsed does.
    if (R->DomToLayout(domL) == 3)
        throw Exception(
            QStringLiteral("印刷フォーム「%1」のレイアウトを読み込めません。(%2)").arg(LayoutName(), R->LayoutError()));
    // These settings go in before Execute. FPackDocCnt has to match the way the builder arranged
    // domD: 1 for plain documents, more when the pages of several copies were packed into one.
    if (!DspProgress)
        R->Dont_ShowProgress();
    R->Set_PackDocCnt(FPackDocCnt);
    R->SetIsNeedLog(IsNeedLog);
    return R->Execute(domL, domD, F_QrpInfo, F_QRPreview, PrtRec);
}

// ---- DOM helpers ------------------------------------------------------------------

QString TfmQBMkDataDom::GetNodeValueOfChildNode(const QDomNode& Node)
{
    // Reads the first child only. A null node, an element without text and an element that starts
    // with another element all give an empty string, so callers can chain firstChildElement
    // without testing whether the child exists.
    const QDomNode c = Node.firstChild();
    return c.isNull() ? QString() : c.nodeValue();
}

QDomElement TfmQBMkDataDom::DomElementNodeCreate(QDomDocument& Doc, QDomNode ndParent, const QString& Value)
{
    // ndParent is passed by value, but a QDomNode is a handle on a shared node, so the caller's
    // tree is what grows.
    QDomElement e = Doc.createElement(Value);
    ndParent.appendChild(e);
    return e;
}

void TfmQBMkDataDom::DomTextNodeCreate(QDomDocument& Doc, QDomNode ndParent, const QString& Value)
{
    ndParent.appendChild(Doc.createTextNode(Value));
}

QDomElement TfmQBMkDataDom::CreateNodeProperty(QDomDocument& Doc, QDomNode ndParent, const QString& sValue,
                                               const QString& sElement)
{
    QDomElement e = DomElementNodeCreate(Doc, ndParent, sElement);
    // An empty value leaves the element without a text node; GetNodeValueOfChildNode reads that
    // back as an empty string.
    if (!sValue.isEmpty())
        DomTextNodeCreate(Doc, e, sValue);
    return e;
}

void TfmQBMkDataDom::GetDocGroupNodes(const QDomNode& Node, int Index, QDomElement& FontGr, QDomElement& PageGr,
                                      QDomElement& DataGr)
{
    // Cleared before the range test, so an Index outside the list yields three null elements and
    // never those of an earlier call. Index counts all child nodes of Node, not only elements.
    FontGr = PageGr = DataGr = QDomElement();
    const QDomNodeList l = Node.childNodes();
    if (Index < 0 || Index >= l.count())
        return;
    for (QDomElement e = l.at(Index).firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("FontGr"))
            FontGr = e;
        else if (e.tagName() == QLatin1String("PageGr"))
            PageGr = e;
        else if (e.tagName() == QLatin1String("DataGr"))
            DataGr = e;
    }
}

QDomElement TfmQBMkDataDom::CopyElementTree(QDomDocument& Doc, QDomNode Parent, const QDomNode& Node)
{
    if (Node.isNull() || !Node.isElement())
        return QDomElement();
    // The copy is built from tag name and leading text, then filled by recursion. Attributes and
    // any text that follows a child element are not carried over, which fits documents that hold
    // only elements and texts.
    QDomElement copy = CreateNodeProperty(Doc, Parent, GetNodeValueOfChildNode(Node), Node.toElement().tagName());
    for (QDomElement c = Node.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        CopyElementTree(Doc, copy, c);
    return copy;
}

QDomElement TfmQBMkDataDom::FindOrCreateChild(QDomDocument& Doc, QDomNode Node, const QString& Name)
{
    // Returns the first child of that name, so repeated calls add to one group instead of creating
    // a second.
    QDomElement e = Node.firstChildElement(Name);
    if (!e.isNull())
        return e;
    return DomElementNodeCreate(Doc, Node, Name);
}

void TfmQBMkDataDom::CopyWithDataGr(QDomDocument& Doc, QDomNode Parent, const QDomNode& DataGroup,
                                    const QDomNode& Node)
{
    QDomElement copy = CopyElementTree(Doc, Parent, Node);
    if (copy.isNull())
        return;
    // The document's entries are appended behind those the page already has, without a check for
    // equal names. The copied page thus carries its document's data with it and can be placed
    // under another document.
    QDomElement dg = FindOrCreateChild(Doc, copy, QStringLiteral("DataGr"));
    for (QDomElement c = DataGroup.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        CopyElementTree(Doc, dg, c);
}

// ---- control data ---------------------------------------------------------------

void TfmQBMkDataDom::MakeControlDataGr(QDomDocument& D, QDomNode Parent, int Level, int BandID,
                                        const TItemHooks& H) const
{
    QDomElement dataGr = DomElementNodeCreate(D, Parent, QStringLiteral("DataGr"));
    // A hook that is not set has a fixed meaning: without KindMatch every kind passes, and without
    // DocLevel no item belongs to the document, so its controls outside the detail band fall to
    // level 1.
    auto kindMatch = [&H](const QString& LinkDoc) { return !H.KindMatch || H.KindMatch(LinkDoc); };
    auto docLevel = [&H](const QString& Name) { return !Name.isEmpty() && H.DocLevel && H.DocLevel(Name); };
    auto hide = [&](const QString& Name) {
        QDomElement it = DomElementNodeCreate(D, dataGr, Name);
        CreateNodeProperty(D, it, QStringLiteral("0"), QStringLiteral("Visible"));
    };
    for (const QDomNodeList* list : {&nlLabel, &nlShape, &nlImage}) {
        const bool isLabel = list == &nlLabel;
        for (int i = 0; i < list->count(); ++i) {
            const QDomElement c = list->at(i).toElement();
            if (c.isNull())
                continue;
            auto val = [&c](const char* n) { return GetNodeValueOfChildNode(c.firstChildElement(QString::fromLatin1(n))); };
            const QString name = val("Name");
            if (name.isEmpty())
                continue;
            const QString parent = val("Parent");
            bool ok = false;
            // toInt leaves 0 when it fails, which is a possible band number. The flag turns a
            // missing or unreadable id into -1, so such a control does not slip into band 0.
            int bandId = val("BandID").trimmed().toInt(&ok);
            if (!ok)
                bandId = -1;
            const QString dataName = val("DataName");
            const QString linkData = val("LinkData");
            const QString linkDoc = val("LinkDoc");
            // Written before the level is decided, so it also covers shapes and images in the
            // detail band. It does not end the turn: the same control may still be handled as a
            // document item below.
            if (Level == 0 && !isLabel && !linkDoc.isEmpty()) {
                QDomElement it = DomElementNodeCreate(D, dataGr, name);
                CreateNodeProperty(D, it, kindMatch(linkDoc) ? QStringLiteral("1") : QStringLiteral("0"),
                                   QStringLiteral("Visible"));
            }
            const bool detail = parent == QLatin1String("rbDetail");
            const bool docItem = docLevel(dataName) || docLevel(linkData);
            bool mine = false;
            // Each control belongs to one level: a detail control to its band, another to the
            // document if its DataName or its LinkData is a document item, and the rest to the
            // page.
            switch (Level) {
            case 0: mine = !detail && docItem; break;
            case 1: mine = !detail && !docItem; break;
            default: mine = detail && bandId == BandID; break;
            }
            if (!mine)
                continue;
            // With a matching kind, a control without LinkData gets its value, and an empty value
            // writes no entry. One with LinkData gets no DataValue here; it is left alone when the
            // condition holds. What remains reaches hide.
            if (kindMatch(linkDoc)) {
                if (linkData.isEmpty()) {
                    const QString v = dataName.isEmpty() || !H.Value ? QString() : H.Value(dataName);
                    if (!v.isEmpty()) {
                        QDomElement it = DomElementNodeCreate(D, dataGr, name);
                        CreateNodeProperty(D, it, v, QStringLiteral("DataValue"));
                    }
                    continue;
                }
                if (!H.Printable || H.Printable(linkData))
                    continue;
            }
            hide(name);
        }
    }
}

QString TfmQBMkDataDom::DayText(int Day)
{
    if (Day == 0)
        return QString();
    if (Day == 99)
        return QString::fromUtf16(u"末");
    return QString::number(Day);
}

QString TfmQBMkDataDom::SightText(int Sight, int CloseDay)
{
    // Sight indexes the names, so 0 gives "当月" and 2 gives "２ヵ月後". A number outside 0 to 6 gives
    // an empty text instead of reading past the table.
    if (CloseDay == 0)
        return QString();
    static const char16_t* const names[] = {u"当月", u"翌月", u"２ヵ月後", u"３ヵ月後", u"４ヵ月後", u"５ヵ月後", u"６ヵ月後"};
    return Sight >= 0 && Sight <= 6 ? QString::fromUtf16(names[Sight]) : QString();
}

QString TfmQBMkDataDom::DateText(int Ymd) { return Ymd == 0 ? QStringLiteral("0") : QString::number(Ymd); }
