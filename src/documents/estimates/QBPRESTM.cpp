/*
 * Prints an estimate as two separate reports, the paged estimate and its cover sheet, from the
 * first slip of the slip model. In each, Execute copies the slip record, fills the captions from
 * the style row, lets a TEstmFormLayout object switch the printer and supply the colour, and runs
 * the report. The estimate's band handlers then share i, iNowPage and isEnd to walk through the
 * print lines, while the cover is a single band printed once. Both return 13 when printed and 3
 * when there is nothing to print, the user cancels or an error is raised; the cover also returns 0
 * when the style does not ask for it.
 */
#include "documents/estimates/QBPRESTM.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "documents/QBOwnCompanyBlock.h"
#include "documents/estimates/QBEstmOverlay.h"
#include "platform/print/Printers.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QMap>

#include <memory>

namespace {

// Width shared by the bands of both reports. The column headings are laid out to it: the last one
// starts at 582 and is 136 wide, ending at 718.
constexpr int kWidth = 718;

// One row of Table where Column = Key, as a map (empty when none).
QVariantMap EpRow(const QString& Table, const QString& Column, int Key)
{
    // An absent connection and an absent row both give an empty map, and callers use isEmpty to
    // tell that there is no row. Field names are stored in upper case, so lookups must use upper
    // case too. Table and Column become part of the SQL text, while Key is bound as a parameter.
    QVariantMap m;
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        return m;
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->Connection = C;
    q->SQL->SetText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :K").arg(Table, Column));
    q->ParamByName(QStringLiteral("K"))->SetAsInteger(Key);
    q->Open();
    if (q->Eof())
        return m;
    for (int c = 0; c < q->FieldCount(); ++c)
        m.insert(q->Fields(c)->GetFieldName().toUpper(), q->Fields(c)->GetValue());
    return m;
}

// Zero or a negative number means no date and gives an empty text, so YmdToDate is not called with
// it.
QString EpDate(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(Ymd));
}

QString EpGak(const QString& Format, Currency V) { return FormatFloat(Format, V.ToDouble()); }

} // namespace

// Builds the own-company block from top to bottom, at most eight lines, which is the number of
// qlblJisha labels on each report. Empty names, phone and fax are dropped and the lines below move
// up; the representative, postal code and address lines stay as blank lines. Without a second name
// and a fax number, for example, six lines come back and the representative is second.
QStringList EstmJishaLines(const QVariantMap& Style)
{
    auto styled = [&Style](const char* C) { return Style.value(QString::fromLatin1(C)).toString().trimmed(); };
    // The block prints as the style has it: one left empty (for paper that
    // carries its own letterhead) prints empty.
    const TOwnCompanyBlock B{styled("EST_JISYA_NM1"),    styled("EST_JISYA_NM2"),  styled("EST_JISYA_DAIHYO_POST_NM"),
                             styled("EST_JISYA_DAIHYO_NM"), styled("EST_JISYA_POSTNO"), styled("EST_JISYA_ADDRESS1"),
                             styled("EST_JISYA_ADDRESS2"), styled("EST_JISYA_PHONENO"), styled("EST_JISYA_FAXNO")};
    // B was filled by position, so the order of its initialisers must follow the field order of
    // TOwnCompanyBlock; this map ties each field back to its column name.
    const QMap<QString, QString> values = {{QStringLiteral("EST_JISYA_NM1"), B.Nm1},
                                           {QStringLiteral("EST_JISYA_NM2"), B.Nm2},
                                           {QStringLiteral("EST_JISYA_DAIHYO_POST_NM"), B.DaihyoPostNm},
                                           {QStringLiteral("EST_JISYA_DAIHYO_NM"), B.DaihyoNm},
                                           {QStringLiteral("EST_JISYA_POSTNO"), B.PostNo},
                                           {QStringLiteral("EST_JISYA_ADDRESS1"), B.Address1},
                                           {QStringLiteral("EST_JISYA_ADDRESS2"), B.Address2},
                                           {QStringLiteral("EST_JISYA_PHONENO"), B.PhoneNo},
                                           {QStringLiteral("EST_JISYA_FAXNO"), B.FaxNo}};
    auto text = [&values](const char* C) { return values.value(QString::fromLatin1(C)).trimmed(); };
    QStringList jisha;
    const QString nm1 = text("EST_JISYA_NM1"), nm2 = text("EST_JISYA_NM2");
    if (!nm1.isEmpty())
        jisha << nm1;
    if (!nm2.isEmpty())
        jisha << nm2;
    // Trimming the joined text removes the space between post and name when one of the two is
    // empty.
    jisha << (text("EST_JISYA_DAIHYO_POST_NM") + QStringLiteral(" ") + text("EST_JISYA_DAIHYO_NM")).trimmed();
    jisha << text("EST_JISYA_POSTNO") << text("EST_JISYA_ADDRESS1") << text("EST_JISYA_ADDRESS2");
    if (!text("EST_JISYA_PHONENO").isEmpty())
        jisha << QStringLiteral("TEL:") + text("EST_JISYA_PHONENO");
    if (!text("EST_JISYA_FAXNO").isEmpty())
        jisha << QStringLiteral("FAX:") + text("EST_JISYA_FAXNO");
    return jisha;
}

QString EstmEraDate(int Ymd) { return EpDate(Ymd); }

// Rounds up without a remainder test: exactly EstmLinesPerPage lines give one page, one line more
// gives two. An empty list still counts as one page.
int EstmPageCount(int Lines) { return Lines <= 0 ? 1 : (Lines - 1) / EstmLinesPerPage + 1; }

// Copies the lines so that leaving some out does not touch the caller's list; a null list gives an
// empty result. Soko_List is cleared so that the copy keeps no pointer to a list belonging to the
// original line.
std::vector<TMeisai_Rec> EstmPrintLines(const TObj_List* Lines, bool PrtSetGoods)
{
    std::vector<TMeisai_Rec> out;
    for (int k = 0; Lines && k < Lines->Count(); ++k) {
        TMeisai_Rec L = MeisaiList_Get(Lines, k);
        L.Soko_List = nullptr;
        // With PrtSetGoods off, a line of kind 2 is left out when both its price and its amount
        // are zero. One that carries either figure stays, because its money is part of the printed
        // sum.
        if (!PrtSetGoods && L.KND_SET_GOODS == 2 && L.TRD_PRC1 == Currency() && L.TRD_GAK == Currency())
            continue;
        out.push_back(L);
    }
    return out;
}

// KND_CMTX_SHIFT matters for taxable lines alone (KND_KAZEI 1), where 1 and 3 mean tax on top and
// any other value tax included. For the rest, 0 gives 非課税 and anything else 不課税.
QString EstmTaxKindText(const TMeisai_Rec& L)
{
    if (L.KND_KAZEI == 1)
        return L.KND_CMTX_SHIFT == 1 || L.KND_CMTX_SHIFT == 3 ? QStringLiteral("外税") : QStringLiteral("内税");
    return L.KND_KAZEI == 0 ? QStringLiteral("非課税") : QStringLiteral("不課税");
}

// Both flags are cleared first, so nothing from an earlier call survives and an empty list leaves
// both false. A mixed estimate sets both, and the footer then has a place for each kind of tax.
void EstmTaxSides(const std::vector<TMeisai_Rec>& Lines, bool& SotoZei, bool& UtiZei)
{
    SotoZei = UtiZei = false;
    for (const TMeisai_Rec& L : Lines) {
        if (L.KND_CMTX_SHIFT == 1 || L.KND_CMTX_SHIFT == 3)
            SotoZei = true;
        else
            UtiZei = true;
    }
}

TFMQBPRESTM::TFMQBPRESTM(TComponent* AOwner) : TFMQBPR_001(AOwner)
{
    SetName(QStringLiteral("FMQBPRESTM"));
    SetCaption(QStringLiteral("見積書"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::A4);
    qrpBase->Page()->ReadValues({100, 2970, 100, 2100, 100, 100, 0});
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poPortrait);

    qimgOverlay = new TssQRImage(this);
    qimgOverlay->SetName(QStringLiteral("qimgOverlay"));
    qimgOverlay->SetParent(qrpBase);
    // The whole sheet, in tenths of a millimetre.
    qimgOverlay->Size()->SetNativeValue(0, 2970);
    qimgOverlay->Size()->SetNativeValue(1, 0);
    qimgOverlay->Size()->SetNativeValue(2, 0);
    qimgOverlay->Size()->SetNativeValue(3, 2100);
    qimgOverlay->PushSize();
    qimgOverlay->SetStretch(true);

    qrbHeader = MakeReportBand(TssQRBandType::rbPageHeader, QStringLiteral("qrbHeader"), kWidth, 443);
    TssQRBand* h = qrbHeader;
    Lab(h, QStringLiteral("qlblTitle"), QStringLiteral("御 見 積 書"), 250, 8, 218, 30, 20, C);
    qlblEstNo = Lab(h, QStringLiteral("qlblEstNo"), QString(), 520, 10, 198, 16, 10, R);
    qlblYMD = Lab(h, QStringLiteral("qlblYMD"), QString(), 520, 28, 198, 16, 10, R);
    qlblPageNO = Lab(h, QStringLiteral("qlblPageNO"), QString(), 520, 46, 198, 16, 10, R);
    lbCYubin = Lab(h, QStringLiteral("lbCYubin"), QString(), 10, 60, 200, 16, 10, L);
    // The postal code gets its own face here, and Prepare leaves this label out when it applies
    // the font of the style.
    TFont gothic = lbCYubin->Font();
    gothic.Name = QStringLiteral("ＭＳ ゴシック");
    lbCYubin->SetFont(gothic);
    // The three address lines start at 78, 95 and 112 and are 16 high, so the last ends at 128,
    // just above the customer name at 135.
    for (int k = 0; k < 3; ++k)
        lbCJyusyo[k] = Lab(h, QStringLiteral("lbCJyusyo%1").arg(k + 1), QString(), 10, 78 + k * 17, 380, 16, 10, L);
    qlblCstmcd = Lab(h, QStringLiteral("qlblCstmcd"), QString(), 10, 135, 300, 20, 13, L);
    qlblKeisyo1 = Lab(h, QStringLiteral("qlblKeisyo1"), QString(), 315, 135, 60, 20, 13, L);
    qlblJigyosyo = Lab(h, QStringLiteral("qlblJigyosyo"), QString(), 10, 158, 300, 20, 13, L);
    qlblKeisyo2 = Lab(h, QStringLiteral("qlblKeisyo2"), QString(), 315, 158, 60, 20, 13, L);
    qlblAiteTanto_Keisho = Lab(h, QStringLiteral("qlblAiteTanto_Keisho"), QString(), 10, 182, 360, 16, 10, L);
    Lab(h, QStringLiteral("qlblFixed"), QStringLiteral("下記のとおり、お見積り申し上げます。"), 10, 210, 360, 16, 10, L);
    Lab(h, QStringLiteral("qlblTitle0"), QStringLiteral("件名"), 10, 238, 48, 18, 11, L);
    qlblTitle0Naiyo = Lab(h, QStringLiteral("qlblTitle0Naiyo"), QString(), 60, 238, 310, 18, 11, L);
    qshpTitle0Line = MakeShape(h, QStringLiteral("qshpTitle0Line"), TssQRShapeType::qrsHorLine, 10, 258, 360, 1);
    for (int k = 0; k < 4; ++k) {
        qlblCondTitle[k] = Lab(h, QStringLiteral("qlblCondTitle%1").arg(k + 1), QString(), 10, 266 + k * 20, 90, 16, 10, L);
        qlblCond[k] = Lab(h, QStringLiteral("qlblCond%1").arg(k + 1), QString(), 100, 266 + k * 20, 270, 16, 10, L);
    }
    // Eight labels for the most lines EstmJishaLines can return. The larger size belongs to the
    // first position and not to a certain field, so whichever line comes first is printed in it.
    for (int k = 0; k < 8; ++k)
        qlblJisha[k] = Lab(h, QStringLiteral("qlblJisha%1").arg(k + 1), QString(), 400, 135 + k * 18, 318, 16,
                                 k == 0 ? 12 : 10, L);
    qlblTanto = Lab(h, QStringLiteral("qlblTanto"), QString(), 400, 292, 318, 16, 10, L);
    Lab(h, QStringLiteral("qlblTotalT"), QStringLiteral("見積金額合計"), 10, 362, 130, 20, 12, L);
    qlblTotal = Lab(h, QStringLiteral("qlblTotal"), QString(), 140, 356, 240, 26, 16, L);
    MakeShape(h, QStringLiteral("qshpTotalLine"), TssQRShapeType::qrsHorLine, 10, 384, 370, 1, 2);
    MakeShape(h, QStringLiteral("qshpHeadTop"), TssQRShapeType::qrsHorLine, 0, 416, kWidth, 1);
    // Column headings with left edge and width. The entry with the empty text is the goods column;
    // the loop below keeps its label in qlblGoodsTitle so that Prepare can set the heading from
    // the style.
    const struct {
        const char* Text;
        int X, W;
    } heads[] = {{"行", 0, 30}, {"", 32, 250}, {"数量", 284, 70}, {"単位", 356, 40},
                 {"単価", 398, 80}, {"金額", 480, 100}, {"備考", 582, 136}};
    for (const auto& c : heads) {
        TssQRLabel* l = Lab(h, QString(), QString::fromUtf8(c.Text), c.X, 422, c.W, 16, 10, C);
        if (!*c.Text)
            qlblGoodsTitle = l;
    }
    MakeShape(h, QStringLiteral("qshpHeadBottom"), TssQRShapeType::qrsHorLine, 0, 442, kWidth, 1);

    // The handlers in this class do not start a new page themselves, so the band heights have to
    // agree with EstmLinesPerPage, on which both the page count and the end test in NeedData rely.
    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kWidth, 35);
    TssQRBand* d = qrbDetail;
    // The figures end 8 dots short of their column's rule: a figure set
    // flush against the rule reads as touching it on the printed sheet.
    qlblRow = Lab(d, QStringLiteral("qlblRow"), QString(), 0, 9, 26, 16, 10, R);
    qlblGoodsNm = Lab(d, QStringLiteral("qlblGoodsNm"), QString(), 34, 2, 248, 16, 10, L);
    qlblGoodsType = Lab(d, QStringLiteral("qlblGoodsType"), QString(), 34, 18, 248, 16, 9, L);
    // 284 plus 64 ends at 348, and the unit column begins at 356. The unit price (472 against 480)
    // and the amount (574 against 582) keep the same gap of 8, so a changed column position needs
    // its width changed as well.
    qlblSuryo = Lab(d, QStringLiteral("qlblSuryo"), QString(), 284, 9, 64, 16, 10, R);
    qlblUnit = Lab(d, QStringLiteral("qlblUnit"), QString(), 356, 9, 40, 16, 10, C);
    qlblTanka = Lab(d, QStringLiteral("qlblTanka"), QString(), 398, 9, 74, 16, 10, R);
    qlblKingaku = Lab(d, QStringLiteral("qlblKingaku"), QString(), 480, 9, 94, 16, 10, R);
    qlblBiko = Lab(d, QStringLiteral("qlblBiko"), QString(), 584, 2, 134, 16, 9, L);
    qlblZeiKbn = Lab(d, QStringLiteral("qlblZeiKbn"), QString(), 584, 18, 134, 16, 9, L);
    // Lies over the space of the goods name. The two do not collide because DetailBeforePrint
    // blanks all labels and then fills either the goods labels or this one.
    qlblYohaku = Lab(d, QStringLiteral("qlblYohaku"), QString(), 34, 9, 248, 16, 10, L);
    MakeShape(d, QStringLiteral("qshpLine"), TssQRShapeType::qrsHorLine, 0, 34, kWidth, 1);

    qrbFooter = MakeReportBand(TssQRBandType::rbPageFooter, QStringLiteral("qrbFooter"), kWidth, 57);
    TssQRBand* f = qrbFooter;
    qlblGokeiT = Lab(f, QStringLiteral("qlblGokeiT"), QString(), 398, 4, 80, 16, 10, C);
    qlblGokei = Lab(f, QStringLiteral("qlblGokei"), QString(), 480, 4, 94, 16, 10, R);
    qlblZeiT = Lab(f, QStringLiteral("qlblZeiT"), QString(), 398, 22, 80, 16, 10, C);
    qlblZei = Lab(f, QStringLiteral("qlblZei"), QString(), 480, 22, 94, 16, 10, R);
    qlblUtiZei = Lab(f, QStringLiteral("qlblUtiZei"), QString(), 440, 40, 176, 16, 10, R);

    // The handlers capture this and work on the counters that qrpBaseBeforePrint resets at the
    // start of each run.
    qrbHeader->BeforePrint = [this](TssQRCustomBand*, bool& P) { HeaderBeforePrint(P); };
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool& P) { DetailBeforePrint(P); };
    qrbFooter->BeforePrint = [this](TssQRCustomBand*, bool& P) { FooterBeforePrint(P); };
    qrpBase->OnNeedData = [this](TObject*, bool& More) { NeedData(More); };
}

TFMQBPRESTM::~TFMQBPRESTM()
{
    DoDestroy();
    // The lambda holds this, so it is taken off the report before the members it reads are gone.
    qrpBase->OnNeedData = nullptr;
}

// Creates a label and also enters it in FLabels, the list through which Prepare applies the
// style's font. A label of this report made with MakeLabel directly would keep the default face.
TssQRLabel* TFMQBPRESTM::Lab(TssQRControl* Parent, const QString& Name, const QString& Caption, int Left, int Top,
                             int Width, int Height, int Size, TAlignment Alignment)
{
    TssQRLabel* l = MakeLabel(Parent, Name, Caption, Left, Top, Width, Height, Size, Alignment);
    FLabels.push_back(l);
    return l;
}

// Prints the first slip of the model. ResultKey starts at 13 and is lowered to 3 by an empty
// model, a slip without lines, a failed or cancelled print, or an exception. Only the first four
// characters of LK_MODE are kept, and TEST selects the sample print.
Word TFMQBPRESTM::Execute(TDMQBPRMSLIP* LK_DMQBPRMSLIP, const QString& LK_MODE)
{
    DoCreate();
    ResultKey = 13;
    Mode = LK_MODE.left(4);
    if (!LK_DMQBPRMSLIP || LK_DMQBPRMSLIP->GetSlipCount() == 0)
        return ResultKey = 3;
    Rec = LK_DMQBPRMSLIP->GetSlipRec(0);
    if (!Rec.Meisai_List || Rec.Meisai_List->Count() == 0)
        return ResultKey = 3;
    try {
        SetReportTitle(QStringLiteral("見積書"));
        Prepare();
        // Switches the printer for as long as it lives, so it has to stay in scope until
        // PrintReport has returned. Its destructor puts the previous printer back at the end of
        // the block; on an exception that happens before the error box opens.
        const TEstmFormLayout layout(Mode == QLatin1String("TEST") ? TestSeq : 900005);
        // The form's drawing prints behind every page.
        qimgOverlay->SetParentReport(qrpBase);
        qimgOverlay->SetMonochromePrintOverlay(EstmOverlayFile());
        if (layout.Colour) {
            // The colour change is what makes the engine recolour the
            // drawing; only the overlay imitates the master colour.
            qrpBase->ReportColor = TssReportColor::rcMonochrome;
            qrpBase->ChangeColor = true;
            qrpBase->MasterColor = TColor(layout.OvlColor);
            qimgOverlay->ImitateColor = true;
            // The rule under the subject is a shape of the report and not part of the overlay
            // drawing, so it has to be given the colour separately.
            qshpTitle0Line->Pen().SetColor(TColor(layout.OvlColor));
        }
        if (!PrintReport())
            ResultKey = 3;
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
        ResultKey = 3;
    }
    return ResultKey;
}

namespace {

// A condition line's caption as the style holds it: a caption the user
// left empty prints nothing. Only a company whose style was never stored
// (no row) prints the usual captions.
QString EstmConditionCaption(const QVariantMap& Style, int Index)
{
    // Index counts from 0 and the columns from 1, so index 0 reads EST_TITLE1. A stored caption is
    // cut to twelve characters.
    const QString title =
        Style.value(QStringLiteral("EST_TITLE%1").arg(Index + 1)).toString().trimmed();
    return Style.isEmpty() ? EstConditionTitle(Index, title) : title.left(12);
}

} // namespace

// Fills everything that stays the same for the whole run and picks the lines and formats that the
// band handlers use later. It must run before PrintReport, since DetailBeforePrint and
// FooterBeforePrint read Lines, the formats and the flags set here.
void TFMQBPRESTM::Prepare()
{
    const bool test = Mode == QLatin1String("TEST");
    const QVariantMap style = EpRow(QStringLiteral("QB_ESSTYLE"), QStringLiteral("EST_SEQ"), test ? TestSeq : 1);
    // An option is on only when its column holds exactly 1. An absent row or column reads as 0, so
    // without a style row every option is off.
    auto flag = [&style](const char* C) { return style.value(QString::fromLatin1(C)).toInt() == 1; };
    auto text = [&style](const char* C) { return style.value(QString::fromLatin1(C)).toString().trimmed(); };
    FSuKeta = ReadCtrlInt(QStringLiteral("UR_SU_KETA"));
    FPrcKeta = ReadCtrlInt(QStringLiteral("UR_PRC_KETA"));
    // Fonts of the style; the postal code stays in the gothic face.
    const QString font = text("EST_FONT");
    const int suSize = style.value(QStringLiteral("EST_SURYO_FONT_SIZE")).toInt();
    const int othSize = style.value(QStringLiteral("EST_OTH_FONT_SIZE")).toInt();
    const int otlnSize = style.value(QStringLiteral("EST_MEISAI_OTLN_FONT_SIZE")).toInt();
    // The face is changed on a copy of the label's own font, which preserves the size given in the
    // constructor. An empty font name leaves all faces as they were built.
    for (TssQRLabel* l : FLabels)
        if (l != lbCYubin && !font.isEmpty()) {
            TFont f = l->Font();
            f.Name = font;
            l->SetFont(f);
        }
    // A size of zero, which is also what an absent column gives, leaves the constructor's size
    // alone. The face set just above is kept, because the font is read from the label again.
    auto size = [](TssQRLabel* L, int S) {
        if (S > 0) {
            TFont f = L->Font();
            f.SetSize(S);
            L->SetFont(f);
        }
    };
    for (TssQRLabel* l : {qlblSuryo, qlblTanka, qlblKingaku, qlblGokei, qlblZei, qlblUtiZei})
        size(l, suSize);
    for (TssQRLabel* l : {qlblGoodsNm, qlblGoodsType, qlblUnit, qlblYohaku})
        size(l, othSize);
    for (TssQRLabel* l : {qlblZeiKbn, qlblBiko})
        size(l, otlnSize);
    qlblGoodsTitle->SetCaption(text("EST_GOODS_NM_TITLE"));
    // The two formats differ for zero: #,### prints nothing and #,##0 prints 0. This one is for
    // the line amounts; sGokeiFormat below has its own option and serves the footer.
    sKindFormat = flag("IS_EST_ZERO_SUP") ? QStringLiteral("#,###") : QStringLiteral("#,##0");
    // A suppressed zero total has to blank the whole header caption, because the format alone
    // would still leave the yen sign and the closing dash. An amount of 12345 prints as ¥12,345-,
    // and the sample print shows ¥100,110,000-.
    const bool totalSup = flag("IS_EST_TOTAL_ZERO_SUP");
    sGokeiFormat = totalSup ? QStringLiteral("#,###") : QStringLiteral("#,##0");
    // The header total.
    if (test)
        qlblTotal->SetCaption(QStringLiteral("¥") + FormatFloat(QStringLiteral("#,##0"), 100110000.0) + QStringLiteral("-"));
    else if (totalSup && Rec.EST_GOKEI_GAK == Currency())
        qlblTotal->SetCaption(QString());
    else
        qlblTotal->SetCaption(QStringLiteral("¥") + EpGak(QStringLiteral("#,##0"), Rec.EST_GOKEI_GAK) + QStringLiteral("-"));
    // The lines this print works on: its own copy.
    Lines = EstmPrintLines(Rec.Meisai_List, flag("IS_EST_PRT_SET_GOODS"));
    // Works on the filtered lines, so a set component that is not printed has no say in which tax
    // fields the footer shows. It therefore has to come after Lines is filled.
    EstmTaxSides(Lines, isSotoZei, isUtiZei);
    FShowRate = flag("IS_EST_PRT_MEISAI_CMTX");
    FShowKind = flag("IS_EST_PRT_ZEIKUBUN");
    ShowPrintable(qlblBiko, flag("IS_EST_PRT_MEISAI_OTLN"));
    // Conditions.
    for (int k = 0; k < 4; ++k)
        qlblCondTitle[k]->SetCaption(EstmConditionCaption(style, k));
    // A delivery date below 1 means that none was entered as a date, and the free text is printed
    // instead. With the option off just the value is blanked; the caption set in the loop above
    // stays.
    if (flag("IS_EST_PRT_UKEWATASI"))
        qlblCond[0]->SetCaption(QStringLiteral(":")
                                + (Rec.DLV_YMD < 1 ? FixedToStr(Rec.DLV_YMD_STR) : EpDate(Rec.DLV_YMD)));
    else
        qlblCond[0]->SetCaption(QString());
    qlblCond[1]->SetCaption(QStringLiteral(":") + FixedToStr(Rec.DLV_PLACE));
    qlblCond[2]->SetCaption(QStringLiteral(":") + FixedToStr(Rec.PAY_STYLE));
    qlblCond[3]->SetCaption(QStringLiteral(":") + FixedToStr(Rec.YUKO_YMD));
    // Customer.
    qlblCstmcd->SetCaption(FixedToStr(Rec.CSTM_NM));
    qlblJigyosyo->SetCaption(FixedToStr(Rec.BRANCH_NM));
    // The sample print does not look up a customer; its address and form of address are fixed
    // texts further down.
    const QVariantMap cstm = test ? QVariantMap() : EpRow(QStringLiteral("QB_TOKUMSTR"), QStringLiteral("CSTM_CD"), Rec.CSTM_CD);
    QString keisyo = test ? QStringLiteral("御中")
                          : (cstm.isEmpty() || !DMQB_MASTER ? QString()
                                                            : DMQB_MASTER->GetKeisyou(cstm.value(QStringLiteral("KND_KEISHO")).toInt()));
    const QString aite = FixedToStr(Rec.AITE_TANTO).trimmed();
    const QString aiteKeisyo = aite.isEmpty() || !DMQB_MASTER ? QString() : DMQB_MASTER->GetKeisyou(Rec.AITE_KEISHO);
    qlblAiteTanto_Keisho->SetCaption(aite.isEmpty() ? QString() : aite + QStringLiteral(" ") + aiteKeisyo);
    // When the contact person already carries a form of address, the customer's own is dropped
    // unless the style asks for both. This must come before the text is shared out to the two
    // labels below.
    if (!aiteKeisyo.isEmpty() && !flag("IS_EST_PRT_KEISHO"))
        keisyo.clear();
    // The form of address follows the last name printed: beside the branch when there is one,
    // otherwise beside the customer. The other label is blanked, so it cannot appear twice.
    const bool branch = !FixedToStr(Rec.BRANCH_NM).trimmed().isEmpty();
    qlblKeisyo1->SetCaption(branch ? QString() : keisyo);
    qlblKeisyo2->SetCaption(branch ? keisyo : QString());
    if (test) {
        lbCJyusyo[0]->SetCaption(QStringLiteral("住所１□□□□□□□□□□□□□□□□□"));
        lbCJyusyo[1]->SetCaption(QStringLiteral("住所２□□□□□□□□□□□□□□□□□"));
        lbCJyusyo[2]->SetCaption(QStringLiteral("住所３□□□□□□□□□□□□□□□□□"));
        lbCYubin->SetCaption((flag("IS_EST_PRT_POST_MARK") ? QStringLiteral("〒") : QString()) + QStringLiteral("１２３４５６７８"));
    } else {
        for (int k = 0; k < 3; ++k)
            lbCJyusyo[k]->SetCaption(cstm.value(QStringLiteral("ADDRESS%1").arg(k + 1)).toString().trimmed());
        const QString post = cstm.value(QStringLiteral("POSTNO")).toString().trimmed();
        lbCYubin->SetCaption((flag("IS_EST_PRT_POST_MARK") ? QStringLiteral("〒") : QString()) + ToZenkaku(post));
    }
    const QString kenmei = FixedToStr(Rec.EST_KENMEI).trimmed();
    qlblTitle0Naiyo->SetCaption(kenmei);
    ShowPrintable(qshpTitle0Line, !kenmei.isEmpty());
    // Own company.
    const QStringList jisha = EstmJishaLines(style);
    // Labels beyond the returned lines are blanked explicitly, so a shorter block leaves nothing
    // from an earlier Prepare on the sheet.
    for (int k = 0; k < 8; ++k)
        qlblJisha[k]->SetCaption(k < jisha.size() ? jisha[k] : QString());
    const QString tanto = FixedToStr(Rec.TANTO_NM).trimmed();
    qlblTanto->SetCaption(flag("IS_EST_PRT_TANTO") && !tanto.isEmpty() ? QStringLiteral("担当:") + tanto : QString());
    qlblYMD->SetCaption(EpDate(Rec.EST_YMD));
    qlblEstNo->SetCaption(QStringLiteral("NO.") + FixedToStr(Rec.EST_NO));
}

// Runs at the start of each pass over the report. With i still behind the last line, or isEnd
// still set, NeedData would refuse the first line and a repeated print would have no lines.
void TFMQBPRESTM::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_001::qrpBaseBeforePrint(Sender, PrintReport);
    // A preview printed again starts from the first line.
    iNowPage = 0;
    i = 0;
    isEnd = false;
}

// Execute set 13 before the report started, so a cancel has to overwrite it for the caller to see
// that nothing was completed.
void TFMQBPRESTM::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_001::qrpBaseCancelPrint(Sender);
    ResultKey = 3;
}

void TFMQBPRESTM::NeedData(bool& MoreData)
{
    const int n = int(Lines.size());
    // After the last line one more band is allowed for the "blank below" mark, unless the page is
    // exactly full. With as many lines as fit on one page, i is a multiple of EstmLinesPerPage and
    // printing stops; with fewer, the mark is printed, isEnd is set and the next call stops. If
    // the filter left no lines, i is 0 and no detail band is printed at all.
    MoreData = !isEnd && !(i >= n && i % EstmLinesPerPage == 0);
}

void TFMQBPRESTM::HeaderBeforePrint(bool& PrintBand)
{
    PrintBand = true;
    // Counted up in the header, so the footer of the same page already sees the current number.
    // The page total next to it is calculated from the print lines and does not come from the
    // report engine.
    ++iNowPage;
    qlblPageNO->SetCaption(QStringLiteral("P-%1／%2").arg(iNowPage).arg(EstmPageCount(int(Lines.size()))));
    ShowPrintable(qlblTotal, iNowPage == 1);
}

void TFMQBPRESTM::DetailBeforePrint(bool& PrintBand)
{
    PrintBand = true;
    const int n = int(Lines.size());
    // The same labels serve every line, so a field left unset below, such as a zero quantity,
    // would otherwise repeat the previous line's text.
    for (TssQRLabel* l : {qlblRow, qlblGoodsNm, qlblGoodsType, qlblSuryo, qlblUnit, qlblTanka, qlblKingaku, qlblBiko,
                          qlblZeiKbn, qlblYohaku})
        l->SetCaption(QString());
    // Reached once at most, for the band NeedData allows after the last line. Setting isEnd is
    // what ends the report; the return keeps the code below from reading past the end of Lines.
    if (i >= n) {
        qlblYohaku->SetCaption(QStringLiteral("〔以下余白〕"));
        isEnd = true;
        ++i;
        return;
    }
    const TMeisai_Rec& L = Lines[size_t(i)];
    qlblRow->SetCaption(QString::number(i + 1));
    qlblGoodsNm->SetCaption(FixedToStr(L.GOODS_NM));
    qlblGoodsType->SetCaption(FixedToStr(L.GOODS_TYPE));
    // Zero quantities and unit prices stay blank, which suits text lines. The amount below is
    // written for each line, and there the style's format decides whether a zero shows.
    if (L.TRD_SU != Currency() && DMQB_MASTER)
        qlblSuryo->SetCaption(DMQB_MASTER->SuryoDisp(FSuKeta, L.TRD_SU.ToDouble()));
    qlblUnit->SetCaption(FixedToStr(L.GOODS_UNIT));
    if (L.TRD_PRC1 != Currency() && DMQB_MASTER)
        qlblTanka->SetCaption(DMQB_MASTER->TankaDisp(FPrcKeta, L.TRD_PRC1.ToDouble()));
    qlblKingaku->SetCaption(EpGak(sKindFormat, L.TRD_GAK));
    qlblBiko->SetCaption(FixedToStr(L.MEISAI_OTLN));
    // Kind and rate are separate options joined by a space when both are on: a taxable line with
    // tax on top at 10 percent gives "外税 10.0%", or just "10.0%" with the kind switched off. Lines
    // that are not taxable get no rate.
    QString zei;
    if (FShowKind)
        zei = EstmTaxKindText(L);
    if (L.KND_KAZEI == 1 && FShowRate)
        zei += (zei.isEmpty() ? QString() : QStringLiteral(" ")) + FormatFloat(QStringLiteral("#0.0"), L.CMTX_RIT.ToDouble())
               + QStringLiteral("%");
    qlblZeiKbn->SetCaption(zei);
    ++i;
}

void TFMQBPRESTM::FooterBeforePrint(bool& PrintBand)
{
    PrintBand = true;
    for (TssQRLabel* l : {qlblGokeiT, qlblGokei, qlblZeiT, qlblZei, qlblUtiZei})
        l->SetCaption(QString());
    // The sums belong to the first page; the captions were blanked above, so later pages print an
    // empty footer.
    if (iNowPage != 1)
        return;
    qlblGokeiT->SetCaption(QStringLiteral("合　　計"));
    if (Mode == QLatin1String("TEST"))
        qlblGokei->SetCaption(FormatFloat(QStringLiteral("#,##0"), 100110000.0));
    else
        qlblGokei->SetCaption(EpGak(sGokeiFormat, Rec.EST_GOKEI_GAK - Rec.EST_CMTX_GAK + Rec.UTI_CMTX_GAK));
    // Tax on top is the whole tax less the part already included in the prices. For a total of
    // 11,000 with 1,000 tax, 400 of it included, this is 600, and the sum printed above is 11,000
    // - 1,000 + 400 = 10,400. The two add up to the total again, and the included 400 appears just
    // in the bracketed note.
    const Currency soto = Rec.EST_CMTX_GAK - Rec.UTI_CMTX_GAK;
    if (isSotoZei && soto != Currency()) {
        qlblZeiT->SetCaption(QStringLiteral("消費税等"));
        qlblZei->SetCaption(EpGak(sGokeiFormat, soto));
    }
    // The amount is padded on the left to 11 characters so that the bracket keeps its width for
    // smaller figures.
    if (isUtiZei)
        qlblUtiZei->SetCaption(QStringLiteral("（内税 %1）").arg(EpGak(sGokeiFormat, Rec.UTI_CMTX_GAK), 11));
}

// ---- the cover sheet ----------------------------------------------------------------------------

TFMQBPRESTMHYOSI::TFMQBPRESTMHYOSI(TComponent* AOwner) : TFMQBPR_001(AOwner)
{
    SetName(QStringLiteral("FMQBPRESTMHYOSI"));
    SetCaption(QStringLiteral("見積書表紙"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::A4);
    qrpBase->Page()->ReadValues({100, 2970, 100, 2100, 100, 100, 0});
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poPortrait);
    // The whole cover is one detail band, so printing a single record prints the complete sheet.
    // Its labels come from MakeLabel directly and take no font from the style.
    qrbSheet = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbSheet"), kWidth, 1000);
    TssQRBand* b = qrbSheet;
    TssQRLabel* title = MakeLabel(b, QStringLiteral("qlblTitle"), QStringLiteral("御 見 積 書"), 200, 40, 318, 40, 26, C);
    // This copy of the title font is also the base for the two total labels below, which change
    // the size on copies of their own.
    TFont g = title->Font();
    g.Name = QStringLiteral("ＭＳ ゴシック");
    title->SetFont(g);
    // Rules collected in ColourShapes, like the labels in ColourLabels, are the parts Execute
    // recolours; a new rule that is not added there keeps its default colour.
    ColourShapes.push_back(MakeShape(b, QStringLiteral("qshpTitle"), TssQRShapeType::qrsHorLine, 200, 84, 318, 1, 2));
    qlblEstNo = MakeLabel(b, QStringLiteral("qlblEstNo"), QString(), 470, 110, 248, 16, 10, R);
    qlblYMD = MakeLabel(b, QStringLiteral("qlblYMD"), QString(), 470, 130, 248, 16, 10, R);
    ColourShapes.push_back(MakeShape(b, QStringLiteral("qshpYMD"), TssQRShapeType::qrsHorLine, 470, 148, 248, 1));
    qlblCstm = MakeLabel(b, QStringLiteral("qlblCstm"), QString(), 20, 190, 420, 24, 16, L);
    ColourShapes.push_back(MakeShape(b, QStringLiteral("qshpCstm"), TssQRShapeType::qrsHorLine, 20, 216, 420, 1));
    qlblAite = MakeLabel(b, QStringLiteral("qlblAite"), QString(), 20, 226, 420, 18, 12, L);
    ColourShapes.push_back(MakeShape(b, QStringLiteral("qshpAite"), TssQRShapeType::qrsHorLine, 20, 246, 420, 1));
    TssQRLabel* totalT = MakeLabel(b, QStringLiteral("qlblTotalT"), QStringLiteral("御見積合計金額"), 20, 300, 160, 24, 14, L);
    totalT->SetFont([&] { TFont f = g; f.SetSize(14); return f; }());
    qlblTotal = MakeLabel(b, QStringLiteral("qlblTotal"), QString(), 200, 290, 250, 34, 20, L);
    qlblTotal->SetFont([&] { TFont f = g; f.SetSize(20); return f; }());
    ColourShapes.push_back(MakeShape(b, QStringLiteral("qshpTotal"), TssQRShapeType::qrsHorLine, 20, 330, 430, 1, 2));
    MakeLabel(b, QStringLiteral("qlblHontaiT"), QStringLiteral("（内、本体価格"), 20, 340, 110, 16, 10, L);
    qlblHontai = MakeLabel(b, QStringLiteral("qlblHontai"), QString(), 130, 340, 100, 16, 10, R);
    MakeLabel(b, QStringLiteral("qlblZeiT"), QStringLiteral("円、消費税等"), 232, 340, 100, 16, 10, L);
    qlblZei = MakeLabel(b, QStringLiteral("qlblZei"), QString(), 330, 340, 90, 16, 10, R);
    MakeLabel(b, QStringLiteral("qlblYen"), QStringLiteral("円）"), 422, 340, 40, 16, 10, L);
    qlblKenmei = MakeLabel(b, QStringLiteral("qlblKenmei"), QString(), 20, 390, 430, 20, 12, L);
    qshpKenmei = MakeShape(b, QStringLiteral("qshpKenmei"), TssQRShapeType::qrsHorLine, 20, 412, 430, 1);
    ColourShapes.push_back(qshpKenmei);
    // Rows are 26 apart, so the last text starts at 508 and its rule lies at 526, above the
    // closing sentence at 560.
    for (int k = 0; k < 4; ++k) {
        qlblCondTitle[k] = MakeLabel(b, QStringLiteral("qlblCondTitle%1").arg(k + 1), QString(), 20, 430 + k * 26, 100, 16, 10, L);
        qlblCond[k] = MakeLabel(b, QStringLiteral("qlblCond%1").arg(k + 1), QString(), 120, 430 + k * 26, 330, 16, 10, L);
        ColourShapes.push_back(MakeShape(b, QStringLiteral("qshpCond%1").arg(k + 1), TssQRShapeType::qrsHorLine, 20, 448 + k * 26, 430, 1));
    }
    MakeLabel(b, QStringLiteral("qlblFixed"), QStringLiteral("上記のとおりお見積り申し上げます。"), 20, 560, 430, 16, 10, L);
    for (int k = 0; k < 8; ++k)
        qlblJisha[k] = MakeLabel(b, QStringLiteral("qlblJisha%1").arg(k + 1), QString(), 470, 560 + k * 18, 248, 16,
                                 k == 0 ? 12 : 10, L);
    qlblTanto = MakeLabel(b, QStringLiteral("qlblTanto"), QString(), 470, 720, 248, 16, 10, L);
    ColourLabels = {title, totalT};
    // Delivers exactly one record: the first call answers true and sets isEnd, the second answers
    // false. qrpBaseBeforePrint clears isEnd for the next pass.
    qrpBase->OnNeedData = [this](TObject*, bool& More) {
        More = !isEnd;
        isEnd = true;
    };
}

TFMQBPRESTMHYOSI::~TFMQBPRESTMHYOSI()
{
    DoDestroy();
    // Taken off for the same reason as in the estimate report: the lambda captures this and writes
    // isEnd.
    qrpBase->OnNeedData = nullptr;
}

// Follows the estimate's Execute but needs no lines, since it prints none. A fourth outcome, 0,
// tells the caller that the cover was not wanted, which is different from a failure.
Word TFMQBPRESTMHYOSI::Execute(TDMQBPRMSLIP* LK_DMQBPRMSLIP, const QString& LK_MODE)
{
    DoCreate();
    ResultKey = 13;
    Mode = LK_MODE.left(4);
    const bool test = Mode == QLatin1String("TEST");
    if (!LK_DMQBPRMSLIP || LK_DMQBPRMSLIP->GetSlipCount() == 0)
        return ResultKey = 3;
    Rec = LK_DMQBPRMSLIP->GetSlipRec(0);
    // The cover has a style row of its own, 0, where the estimate reads row 1; the sample print
    // uses TestSeq for both. An absent row reads as no cover wanted and ends in the 0 below.
    const QVariantMap style = EpRow(QStringLiteral("QB_ESSTYLE"), QStringLiteral("EST_SEQ"), test ? TestSeq : 0);
    auto flag = [&style](const char* C) { return style.value(QString::fromLatin1(C)).toInt() == 1; };
    if (style.value(QStringLiteral("IS_EST_PRT_HYOSI")).toInt() == 0)
        return ResultKey = 0;
    try {
        SetReportTitle(QStringLiteral("見積書表紙"));
        qlblYMD->SetCaption(EpDate(Rec.EST_YMD));
        const QString no = FixedToStr(Rec.EST_NO).trimmed();
        qlblEstNo->SetCaption(no.isEmpty() ? QString() : QStringLiteral("見積書番号：") + no);
        const QString aite = FixedToStr(Rec.AITE_TANTO).trimmed();
        const QString aiteKeisyo = aite.isEmpty() || !DMQB_MASTER ? QString() : DMQB_MASTER->GetKeisyou(Rec.AITE_KEISHO);
        const QString nm = FixedToStr(Rec.CSTM_NM).trimmed();
        // The form of address is appended to the customer's name here, as the cover has no label
        // for it. The sample uses a fixed one, a contact with his own suppresses it unless the
        // style asks for both, and the customer record is read in the remaining case alone.
        if (test) {
            qlblCstm->SetCaption(nm + QStringLiteral(" 御中"));
        } else if (!aiteKeisyo.isEmpty() && !aite.isEmpty() && !flag("IS_EST_PRT_KEISHO")) {
            qlblCstm->SetCaption(nm);
        } else {
            const QVariantMap cstm = EpRow(QStringLiteral("QB_TOKUMSTR"), QStringLiteral("CSTM_CD"), Rec.CSTM_CD);
            const QString k = cstm.isEmpty() || !DMQB_MASTER
                                  ? QString()
                                  : DMQB_MASTER->GetKeisyou(cstm.value(QStringLiteral("KND_KEISHO")).toInt());
            qlblCstm->SetCaption(nm + QStringLiteral(" ") + k);
        }
        qlblAite->SetCaption(aite.isEmpty() ? QString() : aite + QStringLiteral(" ") + aiteKeisyo);
        // As in the estimate, a zero total blanks the whole caption, since the currency sign and
        // dash would otherwise remain.
        const bool sup = flag("IS_EST_TOTAL_ZERO_SUP");
        if (sup && Rec.EST_GOKEI_GAK == Currency())
            qlblTotal->SetCaption(QString());
        else
            qlblTotal->SetCaption(QStringLiteral("¥") + EpGak(QStringLiteral("#,##0"), Rec.EST_GOKEI_GAK) + QStringLiteral("-"));
        const QString fmt = sup ? QStringLiteral("#,###") : QStringLiteral("#,##0");
        // Here the entire tax is taken off, included tax as well, unlike the sum in the estimate's
        // footer. A total of 11,000 with 1,000 tax prints 10,000 and 1,000, whatever part of the
        // tax is included in the prices.
        qlblHontai->SetCaption(EpGak(fmt, Rec.EST_GOKEI_GAK - Rec.EST_CMTX_GAK));
        qlblZei->SetCaption(EpGak(fmt, Rec.EST_CMTX_GAK));
        const QString kenmei = FixedToStr(Rec.EST_KENMEI).trimmed();
        qlblKenmei->SetCaption(kenmei);
        ShowPrintable(qshpKenmei, !kenmei.isEmpty());
        for (int k = 0; k < 4; ++k)
            qlblCondTitle[k]->SetCaption(EstmConditionCaption(style, k));
        qlblCond[0]->SetCaption(flag("IS_EST_PRT_UKEWATASI")
                                    ? QStringLiteral(":") + (Rec.DLV_YMD < 1 ? FixedToStr(Rec.DLV_YMD_STR) : EpDate(Rec.DLV_YMD))
                                    : QString());
        qlblCond[1]->SetCaption(QStringLiteral(":") + FixedToStr(Rec.DLV_PLACE));
        qlblCond[2]->SetCaption(QStringLiteral(":") + FixedToStr(Rec.PAY_STYLE));
        qlblCond[3]->SetCaption(QStringLiteral(":") + FixedToStr(Rec.YUKO_YMD));
        const QStringList jisha = EstmJishaLines(style);
        for (int k = 0; k < 8; ++k)
            qlblJisha[k]->SetCaption(k < jisha.size() ? jisha[k] : QString());
        const QString tanto = FixedToStr(Rec.TANTO_NM).trimmed();
        qlblTanto->SetCaption(flag("IS_EST_PRT_TANTO") && !tanto.isEmpty() ? QStringLiteral("担当:") + tanto : QString());
        // Must live until PrintReport has returned, as its destructor restores the printer. It
        // also supplies the colour for the parts collected in the constructor.
        const TEstmFormLayout layout(test ? TestSeq : 900006);
        if (layout.Colour) {
            for (TssQRLabel* l : ColourLabels) {
                TFont f = l->Font();
                f.Color = TColor(layout.OvlColor);
                l->SetFont(f);
            }
            for (TssQRShape* sh : ColourShapes)
                sh->Pen().SetColor(TColor(layout.OvlColor));
        }
        if (!PrintReport())
            ResultKey = 3;
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
        ResultKey = 3;
    }
    return ResultKey;
}

// Without the reset a preview printed again would find isEnd still set from the first pass and
// deliver no record.
void TFMQBPRESTMHYOSI::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_001::qrpBaseBeforePrint(Sender, PrintReport);
    isEnd = false;
}

void TFMQBPRESTMHYOSI::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_001::qrpBaseCancelPrint(Sender);
    ResultKey = 3;
}

// Reads the colour of a layout row and makes the printer assigned to that layout the current one
// until the object is destroyed. Without the row Colour stays off; without an assigned printer the
// current one is left alone.
TEstmFormLayout::TEstmFormLayout(int LayoutSeq)
{
    const QVariantMap row = EpRow(QStringLiteral("QB_PRLAYOUT"), QStringLiteral("LAYOUT_SEQ"), LayoutSeq);
    Colour = row.value(QStringLiteral("IS_COLOR_OVL")).toInt() == 1;
    OvlColor = row.value(QStringLiteral("OVL_COLOR")).toInt();
    if (DMQB_MASTER) {
        TPrinter_Rec P;
        P.KND_FORM = 6;
        P.LAYOUT_SEQ = LayoutSeq;
        DMQB_MASTER->GetPrinter(P);
        PrinterName = QBFixedText(P.SOFU_PRINTER);
    }
    TPrinter* P = Printer();
    if (!P)
        return;
    // Remembered before any change and before the early return below, so the destructor has the
    // right index even when no printer was switched.
    FKeep = P->PrinterIndex();
    if (PrinterName.isEmpty())
        return;
    // A printer no longer installed gives way to the system's default.
    int i = P->Printers().indexOf(PrinterName);
    // If the default printer is not in the list either, i stays negative and the current printer
    // is kept.
    if (i < 0)
        i = P->Printers().indexOf(GetDefaultPrinterName());
    if (i >= 0)
        P->SetPrinterIndex(i);
}

TEstmFormLayout::~TEstmFormLayout()
{
    // The list is checked again because it may have become shorter since the index was taken; an
    // index outside it is not set.
    if (TPrinter* P = Printer(); P && FKeep >= 0 && FKeep < P->Printers().size())
        P->SetPrinterIndex(FKeep);
}
