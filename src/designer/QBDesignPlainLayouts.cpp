/*
 * Builds the built-in layouts from one static table and stores those whose names are not in the
 * database yet. Small helper functions make the labels, PlainLayouts combines them per kind, and
 * DesignPlainLayoutXml turns one entry into the XML document. StoreDesignPlainLayouts walks the
 * same table and feeds each document through a designer model, which writes it. A change to the
 * table therefore reaches both the XML and the stored layouts, but not a layout already stored
 * under the same name.
 */
#include "designer/QBDesignPlainLayouts.h"

#include "designer/QBDMDesignForm.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"

namespace {

// One label of the table. The pointers are kept, not the texts, so they must point to literals or
// other storage that lives as long as the table. More is ready-made UTF-8 XML that goes into the
// label element unescaped, so a & or < in a text must already be written as an entity.
struct TPlainLabel {
    const char* Name;
    const char* Parent;
    double Left, Top, Width;
    // Empty for a label with fixed text. It must not be null, because PlainLabelXml reads its
    // first character.
    const char* DataName;
    int BandID; // the detail band of a line label, -1 for the page bands
    QByteArray More;
};

// One plain layout: its kind, the name it is stored under, the two detail
// bands (the lines at 0 and a second one) and the labels.
struct TPlainLayout {
    int Kind;
    // UTF-8. The name also decides whether the layout counts as stored, so renaming an entry adds
    // a second layout beside the old one in a company that already has it.
    const char* Name;
    const char* LineBand;
    // Labels of the second band must carry this same number as their BandID, as Rest(7) does for
    // the invoice.
    int SecondBandID;
    const char* SecondBand;
    std::vector<TPlainLabel> Labels;
};

// The labels the plain layouts share, by what they show. Each item carries
// sample data, which the designer shows on the item's box (and the test
// print prints), so that a user can tell the items apart.
constexpr const char* kYen = "<DataType>Numeric</DataType><DataFormat>#,##0</DataFormat><Alignment>taRightJustify</Alignment>";

TPlainLabel Head(const char* Name, double Left, double Top, double Width, const char* DataName, const QByteArray& More)
{
    // The -1 makes PlainLabelXml leave out the BandID element.
    return {Name, "rbPageHeader", Left, Top, Width, DataName, -1, More};
}

// The title prints the kind's title item where the kind has one, else a
// fixed text.
TPlainLabel Title(const char* DataName)
{
    return Head("lbTitle", 70, 2, 50, DataName, "<FontID>1</FontID><SampleData>納品書</SampleData>");
}
TPlainLabel FixedTitle(const char* Caption)
{
    // Starting the chain with a QByteArray makes each + join text; two plain char pointers cannot
    // be added.
    return Head("lbTitle", 70, 2, 50, "", QByteArray("<FontID>1</FontID><Caption>") + Caption + "</Caption>");
}
// The copy-mark item ("（控）" on a kept copy) beside the title: the
// designer insists on one before it stores a delivery-note or invoice
// layout, so a plain layout that lacks it could not be stored as opened.
TPlainLabel CopyMark(const char* DataName)
{
    return Head("lbHikae", 122, 4, 20, DataName, "<Caption>（控）</Caption><SampleData>（控）</SampleData>");
}
TPlainLabel Customer(const char* DataName)
{
    return Head("lbCstm", 0, 14, 90, DataName, "<EditStyle>%s 御中</EditStyle><SampleData>見本商事株式会社</SampleData>");
}
TPlainLabel Date(const char* DataName)
{
    return Head("lbDate", 130, 14, 60, DataName,
                "<DataType>Date</DataType><DataFormat>yyyy/mm/dd</DataFormat><SampleData>20261201</SampleData>");
}
TPlainLabel Page() { return Head("lbPage", 130, 22, 60, "NOW_PAGE", "<EditStyle>%s頁</EditStyle><SampleData>1</SampleData>"); }

TPlainLabel Line(const char* Name, double Left, double Width, const char* DataName, int BandID, const QByteArray& More = {})
{
    return {Name, "rbDetail", Left, 1, Width, DataName, BandID, More};
}

TPlainLabel Goods(const char* DataName) { return Line("lbGoods", 0, 100, DataName, 0, "<SampleData>見本の商品</SampleData>"); }
TPlainLabel LineYen(const char* Name, const char* DataName, int BandID, const char* Sample = "9600")
{
    // Left 130 plus width 60 ends at 190, the width left on 210 mm paper between two margins of
    // 10. The samples also agree with each other: 9600 for the goods and 960 for the tax give the
    // 10560 of the total.
    return Line(Name, 130, 60, DataName, BandID, QByteArray(kYen) + "<SampleData>" + Sample + "</SampleData>");
}
TPlainLabel Rest(int BandID) { return Line("lbRest", 0, 60, "", BandID, "<Caption>以下余白</Caption>"); }

// The total of the last page: Format is the amount's format with its words.
TPlainLabel LastTotal(const char* Name, const char* DataName, const char* Format)
{
    return {Name, "rbPageFooter", 130, 2, 60, DataName, -1,
            QByteArray("<KndPrt>LAST</KndPrt><DataType>Numeric</DataType><DataFormat>") + Format
                + "</DataFormat><Alignment>taRightJustify</Alignment><SampleData>10560</SampleData>"};
}

const std::vector<TPlainLayout>& PlainLayouts()
{
    // Built on the first call and kept until the program ends, so references and pointers into it,
    // such as those from PlainLayoutOf, stay valid.
    static const std::vector<TPlainLayout> layouts = {
        {dlkDelivery, "シンプル納品書", "BND_D_URI_MEI", 1, "BND_D_CMTX",
         {Title("DV_TITLE"), CopyMark("STR_HIKAE"), Customer("DV_CSTM_NM"), Date("UD_TRD_YMD"), Page(), Goods("UM_GOODS_NM"),
          Line("lbSu", 100, 30, "UM_TRD_SU", 0, "<SampleData>8</SampleData>"), LineYen("lbGak", "UM_TRD_GAK", 0),
          Line("lbCmtxTitle", 0, 60, "DV_CMTX_TITLE", 1, "<SampleData>消費税</SampleData>"), LineYen("lbCmtx", "UD_SOTO_CMTX_GAK", 1, "960"),
          LastTotal("lbTotal", "UD_TRD_GAK", "合計 #,##0")}},
        {dlkInvoice, "シンプル請求書", "BND_BM_URI_MEI", 7, "BND_BM_IKA_YOHAKU",
         {FixedTitle("請求書"), CopyMark("BL_TITLE"), Customer("BL_BIL_CSTM_NM"), Date("BL_BIL_ED_YMD"), Page(), Goods("UM_GOODS_NM"),
          LineYen("lbGak", "UM_TRD_GAK", 0), Rest(7), LastTotal("lbNow", "BL_BIL_NOW_PRT_GAK", "今回請求額 #,##0")}},
        {dlkEstimate, "シンプル見積書", "BND_ES_MEI", 1, "BND_ES_IKA_YOHAKU",
         {FixedTitle("御見積書"), Customer("ES_CSTM_NM"),
          Head("lbJis", 130, 14, 60, "ES_JIS_NM1", "<SampleData>見本の自社名</SampleData>"), Head("lbGakTitle", 0, 24, 30, "", "<Caption>御見積金額</Caption>"),
          Head("lbGak", 30, 24, 60, "ES_EST_GAK",
               "<DataType>Numeric</DataType><DataFormat>#,##0円</DataFormat><SampleData>10560</SampleData>"),
          Goods("ES_GOODS_NM"), LineYen("lbMeiGak", "ES_MEI_TRD_GAK", 0), Rest(1)}},
    };
    return layouts;
}

const TPlainLayout* PlainLayoutOf(int Kind)
{
    for (const TPlainLayout& l : PlainLayouts())
        if (l.Kind == Kind)
            return &l;
    // Kinds without an entry end here; both public lookups turn the null into an empty result.
    return nullptr;
}

QString PlainLabelXml(const TPlainLabel& L)
{
    // The numbered places are filled in order. The first arg() takes %1 and %2, then each single
    // arg() takes the lowest number left: for the copy mark 122 goes to %3, 4 to %4 and 20 to %5.
    // The last call fills %6 to %8 in one pass, so a percent sign inside More is not taken for a
    // place. The band test is >= 0 because 0 is the number of the goods line band.
    return QStringLiteral("<Label><Name>%1</Name><Parent>%2</Parent><SizeLeft>%3</SizeLeft><SizeTop>%4</SizeTop>"
                          "<SizeWidth>%5</SizeWidth><SizeHeight>6</SizeHeight><FontID>0</FontID>%6%7%8</Label>")
        .arg(QLatin1String(L.Name), QLatin1String(L.Parent))
        .arg(L.Left)
        .arg(L.Top)
        .arg(L.Width)
        .arg(*L.DataName ? QStringLiteral("<DataName>%1</DataName>").arg(QLatin1String(L.DataName)) : QString(),
             L.BandID >= 0 ? QStringLiteral("<BandID>%1</BandID>").arg(L.BandID) : QString(), QString::fromUtf8(L.More));
}

QString PlainBandXml(int BandID, const char* Name)
{
    return QStringLiteral("<Band><BandID>%1</BandID><Name>%2</Name></Band>").arg(BandID).arg(QLatin1String(Name));
}

} // namespace

QString DesignPlainLayoutName(int Kind)
{
    const TPlainLayout* l = PlainLayoutOf(Kind);
    return l ? QString::fromUtf8(l->Name) : QString();
}

QByteArray DesignPlainLayoutXml(int Kind)
{
    const TPlainLayout* l = PlainLayoutOf(Kind);
    if (!l)
        return QByteArray();
    // The band heights have to hold the labels, which are all 6 high: the lowest header label ends
    // at 24 + 6 = 30 and the frame at 12 + 20 = 32, within 34; a detail label ends at 1 + 6 = 7,
    // within 8.
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Layout>"
                               "<FormDef><FormVersion>20240101</FormVersion></FormDef>"
                               "<QrepGr><Qrep><Units>MM</Units><PaperSize>A4</PaperSize><Orientation>poPortrait</Orientation>"
                               "<TopMargin>10</TopMargin><LeftMargin>10</LeftMargin><RightMargin>10</RightMargin>"
                               "<BottomMargin>10</BottomMargin><Length>297</Length><Width>210</Width></Qrep></QrepGr>"
                               "<FontGr><Font><FontID>0</FontID><Name>ＭＳ ゴシック</Name><Size>10</Size>"
                               "<FontOtln>通常利用するフォント</FontOtln></Font>"
                               "<Font><FontID>1</FontID><Name>ＭＳ 明朝</Name><Size>16</Size><Bold>1</Bold></Font></FontGr>"
                               "<BandGr><Band><Name>bndPageHeader</Name><SizeHeight>34</SizeHeight></Band>"
                               "<Band><Name>bndDetail</Name><SizeHeight>8</SizeHeight></Band>"
                               "<Band><Name>bndPageFooter</Name><SizeHeight>20</SizeHeight></Band>"
                               "<DetailBandGr>")
                + PlainBandXml(0, l->LineBand) + PlainBandXml(l->SecondBandID, l->SecondBand)
                + QStringLiteral("</DetailBandGr></BandGr><ShapeGr>"
                                 "<Shape><Name>shFrame</Name><Parent>rbPageHeader</Parent><SizeLeft>0</SizeLeft>"
                                 "<SizeTop>12</SizeTop><SizeWidth>190</SizeWidth><SizeHeight>20</SizeHeight>"
                                 "<BrushStyle>bsClear</BrushStyle></Shape></ShapeGr><LabelGr>");
    for (const TPlainLabel& label : l->Labels)
        x += PlainLabelXml(label);
    x += QStringLiteral("</LabelGr></Layout>");
    return x.toUtf8();
}

QString StoreDesignPlainLayouts()
{
    // Anything thrown inside becomes the returned text. Layouts stored by earlier rounds are not
    // taken back here; a later call finds them by name and goes on with the rest.
    try {
        TFDConnection* c = MasterStoreConn();
        for (const TPlainLayout& layout : PlainLayouts()) {
            const int kind = layout.Kind;
            const QString name = QString::fromUtf8(layout.Name);
            // Only keys above 0 count, so a work row with a negative key that happens to carry the
            // name does not block the store.
            if (c->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ > 0 AND LAYOUT_NM = :N"),
                                 {name})
                    .toInt()
                > 0)
                continue;
            // A new model for each layout, so nothing of the previous one is carried over.
            TFmQBDMDesignForm dm(nullptr);
            dm.InitLayoutInfo();
            TCstmFormRec r;
            r.KND_LAYOUT = kind;
            r.LAYOUT_NM = name;
            r.CNT_LINES = 10;
            r.IS_AVAILABLE = 1;
            r.IS_CSTM_FORM = 1;
            // The invoice lines of the plain layout are those of the
            // itemised invoice.
            r.WK_BIL_STYLE = kind == dlkInvoice ? 2 : 0;
            // The record and the document must be in the model before the calls below, which take
            // no arguments and work on what the model holds. UpdateRecord comes last, once the
            // items have been made.
            dm.LayoutRec = r;
            dm.LayoutStream() = DesignPlainLayoutXml(kind);
            dm.MakeCstmizeInfo();
            dm.CreateItemsFromDom();
            dm.ReadPropertyFromDom();
            // The first layout that cannot be stored ends the loop, so those after it in the table
            // are not tried.
            if (!dm.UpdateRecord(dm.LayoutRec, dsmNew))
                return QStringLiteral("印刷フォーム「%1」を登録できませんでした").arg(name);
        }
    } catch (const std::exception& E) {
        return QString::fromUtf8(E.what());
    }
    return {};
}
