#include "designer/QBDesignPlainLayouts.h"

#include "designer/QBDMDesignForm.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"

namespace {

struct TPlainLabel {
    const char* Name;
    const char* Parent;
    double Left, Top, Width;
    const char* DataName;
    const char* More;
};

QString PlainLabelXml(const TPlainLabel& L)
{
    return QStringLiteral("<Label><Name>%1</Name><Parent>%2</Parent><SizeLeft>%3</SizeLeft><SizeTop>%4</SizeTop>"
                          "<SizeWidth>%5</SizeWidth><SizeHeight>6</SizeHeight><FontID>0</FontID>%6%7</Label>")
        .arg(QLatin1String(L.Name), QLatin1String(L.Parent))
        .arg(L.Left)
        .arg(L.Top)
        .arg(L.Width)
        .arg(*L.DataName ? QStringLiteral("<DataName>%1</DataName>").arg(QLatin1String(L.DataName)) : QString(),
             QString::fromUtf8(L.More));
}

} // namespace

QString DesignPlainLayoutName(int Kind)
{
    switch (Kind) {
    case dlkDelivery:
        return QStringLiteral("シンプル納品書");
    case dlkInvoice:
        return QStringLiteral("シンプル請求書");
    case dlkEstimate:
        return QStringLiteral("シンプル見積書");
    default:
        return QString();
    }
}

QByteArray DesignPlainLayoutXml(int Kind)
{
    QString bands;
    std::vector<TPlainLabel> labels;
    const char* title = "<FontID>1</FontID>";
    switch (Kind) {
    case dlkDelivery:
        bands = QStringLiteral("<Band><BandID>0</BandID><Name>BND_D_URI_MEI</Name></Band>"
                               "<Band><BandID>1</BandID><Name>BND_D_CMTX</Name></Band>");
        labels = {
            {"lbTitle", "rbPageHeader", 70, 2, 50, "DV_TITLE", title},
            {"lbCstm", "rbPageHeader", 0, 14, 90, "DV_CSTM_NM", "<EditStyle>%s 御中</EditStyle>"},
            {"lbDate", "rbPageHeader", 130, 14, 60, "UD_TRD_YMD", "<DataType>Date</DataType><DataFormat>yyyy/mm/dd</DataFormat>"},
            {"lbPage", "rbPageHeader", 130, 22, 60, "NOW_PAGE", "<EditStyle>%s頁</EditStyle>"},
            {"lbGoods", "rbDetail", 0, 1, 100, "UM_GOODS_NM", "<BandID>0</BandID>"},
            {"lbSu", "rbDetail", 100, 1, 30, "UM_TRD_SU", "<BandID>0</BandID>"},
            {"lbGak", "rbDetail", 130, 1, 60, "UM_TRD_GAK",
             "<BandID>0</BandID><DataType>Numeric</DataType><DataFormat>#,##0</DataFormat><Alignment>taRightJustify</Alignment>"},
            {"lbCmtxTitle", "rbDetail", 0, 1, 60, "DV_CMTX_TITLE", "<BandID>1</BandID>"},
            {"lbCmtx", "rbDetail", 130, 1, 60, "UD_SOTO_CMTX_GAK",
             "<BandID>1</BandID><DataType>Numeric</DataType><DataFormat>#,##0</DataFormat><Alignment>taRightJustify</Alignment>"},
            {"lbTotal", "rbPageFooter", 130, 2, 60, "UD_TRD_GAK",
             "<KndPrt>LAST</KndPrt><DataType>Numeric</DataType><DataFormat>合計 #,##0</DataFormat><Alignment>taRightJustify</Alignment>"},
        };
        break;
    case dlkInvoice:
        bands = QStringLiteral("<Band><BandID>0</BandID><Name>BND_BM_URI_MEI</Name></Band>"
                               "<Band><BandID>7</BandID><Name>BND_BM_IKA_YOHAKU</Name></Band>");
        labels = {
            {"lbTitle", "rbPageHeader", 70, 2, 50, "BL_TITLE", title},
            {"lbCstm", "rbPageHeader", 0, 14, 90, "BL_BIL_CSTM_NM", "<EditStyle>%s 御中</EditStyle>"},
            {"lbDate", "rbPageHeader", 130, 14, 60, "BL_BIL_ED_YMD", "<DataType>Date</DataType><DataFormat>yyyy/mm/dd</DataFormat>"},
            {"lbPage", "rbPageHeader", 130, 22, 60, "NOW_PAGE", "<EditStyle>%s頁</EditStyle>"},
            {"lbGoods", "rbDetail", 0, 1, 100, "UM_GOODS_NM", "<BandID>0</BandID>"},
            {"lbGak", "rbDetail", 130, 1, 60, "UM_TRD_GAK",
             "<BandID>0</BandID><DataType>Numeric</DataType><DataFormat>#,##0</DataFormat><Alignment>taRightJustify</Alignment>"},
            {"lbRest", "rbDetail", 0, 1, 60, "", "<BandID>7</BandID><Caption>以下余白</Caption>"},
            {"lbNow", "rbPageFooter", 130, 2, 60, "BL_BIL_NOW_PRT_GAK",
             "<KndPrt>LAST</KndPrt><DataType>Numeric</DataType><DataFormat>今回請求額 #,##0</DataFormat><Alignment>taRightJustify</Alignment>"},
        };
        break;
    case dlkEstimate:
        bands = QStringLiteral("<Band><BandID>0</BandID><Name>BND_ES_MEI</Name></Band>"
                               "<Band><BandID>1</BandID><Name>BND_ES_IKA_YOHAKU</Name></Band>");
        labels = {
            {"lbTitle", "rbPageHeader", 70, 2, 50, "", "<FontID>1</FontID><Caption>御見積書</Caption>"},
            {"lbCstm", "rbPageHeader", 0, 14, 90, "ES_CSTM_NM", "<EditStyle>%s 御中</EditStyle>"},
            {"lbJis", "rbPageHeader", 130, 14, 60, "ES_JIS_NM1", ""},
            {"lbGakTitle", "rbPageHeader", 0, 24, 30, "", "<Caption>御見積金額</Caption>"},
            {"lbGak", "rbPageHeader", 30, 24, 60, "ES_EST_GAK", "<DataType>Numeric</DataType><DataFormat>#,##0円</DataFormat>"},
            {"lbGoods", "rbDetail", 0, 1, 100, "ES_GOODS_NM", "<BandID>0</BandID>"},
            {"lbMeiGak", "rbDetail", 130, 1, 60, "ES_MEI_TRD_GAK",
             "<BandID>0</BandID><DataType>Numeric</DataType><DataFormat>#,##0</DataFormat><Alignment>taRightJustify</Alignment>"},
            {"lbRest", "rbDetail", 0, 1, 60, "", "<BandID>1</BandID><Caption>以下余白</Caption>"},
        };
        break;
    default:
        return QByteArray();
    }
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
                + bands
                + QStringLiteral("</DetailBandGr></BandGr><ShapeGr>"
                                 "<Shape><Name>shFrame</Name><Parent>rbPageHeader</Parent><SizeLeft>0</SizeLeft>"
                                 "<SizeTop>12</SizeTop><SizeWidth>190</SizeWidth><SizeHeight>20</SizeHeight>"
                                 "<BrushStyle>bsClear</BrushStyle></Shape></ShapeGr><LabelGr>");
    for (const TPlainLabel& l : labels)
        x += PlainLabelXml(l);
    x += QStringLiteral("</LabelGr></Layout>");
    return x.toUtf8();
}

QString StoreDesignPlainLayouts()
{
    try {
        TFDConnection* c = MasterStoreConn();
        for (int kind : {dlkDelivery, dlkInvoice, dlkEstimate}) {
            const QString name = DesignPlainLayoutName(kind);
            if (c->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ > 0 AND LAYOUT_NM = :N"),
                                 {name})
                    .toInt()
                > 0)
                continue;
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
            dm.LayoutRec = r;
            dm.LayoutStream() = DesignPlainLayoutXml(kind);
            dm.MakeCstmizeInfo();
            dm.CreateItemsFromDom();
            dm.ReadPropertyFromDom();
            if (!dm.UpdateRecord(dm.LayoutRec, dsmNew))
                return QStringLiteral("印刷フォーム「%1」を登録できませんでした").arg(name);
        }
    } catch (const std::exception& E) {
        return QString::fromUtf8(E.what());
    }
    return {};
}
