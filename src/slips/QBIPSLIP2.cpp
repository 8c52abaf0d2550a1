/*
 * Runs the screen for entering, correcting and looking at purchase slips, paid in cash or bought
 * on credit. The working slip is in Calc: Slip_Rec and Old_Rec are bound to its records and
 * Calc.MList holds the lines. FormShow clears the screen, then FormActivate loads a slip, prepares
 * it for the current mode, draws it and starts entry or display. From then on an exit handler
 * checks its field, writes to Slip_Rec and has DspHeader redraw the fields from that record. The
 * checks and undo rely on EnterField having stored the old value first.
 */
#include "slips/QBIPSLIP2.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBSLSIIRE.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "shell/TFMWGPR_011.h"
#include "slips/QBMCSLIPDISP.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QTextDocument>
#include <QTimer>

namespace {

// The headings, the first grid column and FormResize share this width, so a change here moves all
// three together.
constexpr int kSire2NoColWidth = 30;
constexpr int kSire2MinRows = 99;

// A TColor keeps red in its lowest byte and blue in the third, the reverse of CSS order.
// 0x0008A63D, the cash colour of HeadColor, splits into red 3D, green A6 and blue 08 and comes out
// as "#3da608".
QString Sire2Css(TColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name();
}

// Rounds to whole units, halves away from zero, because the cast to qint64 only cuts off the
// fraction: 1234.5 becomes 1235 and -1234.5 becomes -1235. The English locale fixes the comma
// grouping, giving "1,235" whatever the PC's own settings are.
QString Sire2Money(Currency v)
{
    const qint64 n = qint64(v.ToDouble() >= 0 ? v.ToDouble() + 0.5 : v.ToDouble() - 0.5);
    return QLocale(QLocale::English).toString(n);
}

} // namespace

// The order matters. CreateComponents must come before FldAllItems and the Wire methods, which use
// the field pointers, and FormResize needs the panels it lays out. The two string lists belong to
// this form and are deleted in the destructor.
TFMQBIPSLIP2::TFMQBIPSLIP2(TComponent* AOwner)
    : TFMQBIPSlipFrame(AOwner), Slip_Rec(Calc.Slip_Rec), Old_Rec(Calc.Old_Rec)
{
    SetName(QStringLiteral("FMQBIPSLIP2"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPSLIP2"));
    KeyPreview = true;
    SetClientSize(1000, 700);
    CreateComponents();
    SireList = new TStringList();
    GoodsList = new TStringList();
    FldAllItems = {edtCstmCD, edtCstmNM, edtBranchNM, edtTantoCD, edtClssCD, edtSlipNo, ipdYMD, cbxDomain,
                   cbxSlipTenka, cbxTrade, cbxKazei, edtGoodsCD, edtGoodsNM, edtGoodsType, edtUnit, edtSuu,
                   edtPrice1, edtGak, edtTekiyo, edtOTLN};
    WireHeader();
    WireLines();
    WireFooter();
    WireKeys();
    WireTools();
    FormResize(this);
    DoCreate();
}

TFMQBIPSLIP2::~TFMQBIPSLIP2()
{
    DoDestroy();
    // The lines go before the controller that shows them.
    if (GridCtrl)
        GridCtrl->SetList(nullptr);
    delete SireList;
    delete GoodsList;
}

void TFMQBIPSLIP2::FormDestroy(TObject* Sender)
{
    // The hold on the slip's supplier, taken by DspHeader during entry, is given up before the
    // base class tears the form down.
    ReleaseSlipPartners();
    TFMWGPR_011::FormDestroy(Sender);
    if (FOnCloseSlip) {
        // The callback is copied and its member cleared before the call, so a second pass through
        // FormDestroy cannot report the closing twice.
        const TNotifyEvent close = FOnCloseSlip;
        FOnCloseSlip = nullptr;
        close(this);
    }
}

// ---- components ----------------------------------------------------------------

namespace {

// The hint is stored twice: as the tooltip, and as the property QBHint, from which EnterField
// builds the guide message. A field created without QBHint would give a message that names
// nothing. The height of 24 suits the header and footer; the line editor cuts its fields down
// afterwards.
TssEdit* Sire2Edit(TComponent* Owner, QWidget* Parent, const char* Name, const char* Hint, int X, int Y, int W)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(QString::fromLatin1(Name));
    e->setToolTip(QString::fromUtf8(Hint));
    e->setProperty("QBHint", QString::fromUtf8(Hint));
    e->setGeometry(X, Y, W, 24);
    return e;
}

TLabel* Sire2Label(TComponent* Owner, QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->setObjectName(QString::fromLatin1(Name));
    l->SetCaption(Caption);
    l->setGeometry(X, Y, W, 22);
    return l;
}

// Digits and Decimals limit the whole and the fractional part separately. With an empty Format the
// edit keeps the number format it already has.
void Sire2Numeric(TssEdit* E, int Digits, int Decimals, const QString& Format)
{
    E->SetInputMode(imNumeric);
    E->SetMaxLenSeisu(Digits);
    E->SetMaxLenSyosu(Decimals);
    SetEditTextWidth(E);
    E->SetNumSpaceOK(true);
    if (!Format.isEmpty())
        E->SetNumFormat(Format);
    E->SetAlignment(TAlignment::taRightJustify);
}

} // namespace

// Builds the panels from top to bottom as children of pnlSlip. Only the places of the fields
// inside a panel are fixed here; the main panels themselves get their position and size from
// FormResize, which also runs on every change of the header state.
void TFMQBIPSLIP2::CreateComponents()
{
    pnlSlip = new TPanel(this, this);
    pnlSlip->SetName(QStringLiteral("pnlSlip"));
    pnlSlip->SetBevelOuter(TPanelBevel::bvNone);

    pnlHeadSlip = new TPanel(this, pnlSlip);
    pnlHeadSlip->SetName(QStringLiteral("pnlHeadSlip"));
    pnlHeadSlip->SetBevelOuter(TPanelBevel::bvNone);
    QWidget* h = pnlHeadSlip;
    lblSlipStatus = Sire2Label(this, h, "lblSlipStatus", QStringLiteral("仕入伝票"), 8, 4, 160);
    lblSlipCaption = Sire2Label(this, h, "lblSlipCaption", QString(), 180, 4, 300);
    Sire2Label(this, h, "lblCstmCDT", QStringLiteral("仕入先"), 8, 32, 60);
    edtCstmCD = Sire2Edit(this, h, "edtCstmCD", "仕入先コード", 70, 30, 70);
    Sire2Numeric(edtCstmCD, 6, 0, QStringLiteral("000000"));
    edtCstmNM = Sire2Edit(this, h, "edtCstmNM", "仕入先名", 146, 30, 300);
    edtCstmNM->SetMaxLenMoji(32);
    edtBranchNM = Sire2Edit(this, h, "edtBranchNM", "営業所名", 146, 58, 300);
    edtBranchNM->SetMaxLenMoji(32);
    Sire2Label(this, h, "lblTantoT", QStringLiteral("担当者"), 8, 88, 60);
    edtTantoCD = Sire2Edit(this, h, "edtTantoCD", "担当者コード", 70, 86, 70);
    Sire2Numeric(edtTantoCD, 6, 0, QStringLiteral("000000"));
    lblTantoNM = Sire2Label(this, h, "lblTantoNM", QString(), 146, 88, 200);
    Sire2Label(this, h, "lblClssT", QStringLiteral("部門"), 350, 88, 40);
    edtClssCD = Sire2Edit(this, h, "edtClssCD", "部門コード", 392, 86, 50);
    Sire2Numeric(edtClssCD, 3, 0, QStringLiteral("000"));
    lblClssNM = Sire2Label(this, h, "lblClssNM", QString(), 446, 88, 160);
    // The slip number's caption shows where the focus is, as number panels do.
    pnlSlipNoT = new TPanel(this, h);
    pnlSlipNoT->SetName(QStringLiteral("pnlSlipNoT"));
    pnlSlipNoT->SetCaption(QStringLiteral("No."));
    pnlSlipNoT->SetColor(clWhite);
    pnlSlipNoT->SetBounds(620, 32, 30, 22);
    edtSlipNo = Sire2Edit(this, h, "edtSlipNo", "伝票番号", 652, 30, 80);
    edtSlipNo->SetInputMode(imX_Hankaku);
    edtSlipNo->SetMaxLenMoji(6);
    edtSlipNo->SetAlignment(TAlignment::taRightJustify);
    TWGPR_FollowNumberFocus(edtSlipNo, pnlSlipNoT);
    ipdYMD = new TaaInputDate(this, h);
    ipdYMD->SetName(QStringLiteral("ipdYMD"));
    ipdYMD->setProperty("QBHint", QStringLiteral("納品日"));
    ipdYMD->SetDisplayFormat(dfNNYYMMDD);
    ipdYMD->SetSpaceOK(true);
    ipdYMD->SetInFocus(ifDD);
    ipdYMD->SetBounds(740, 28, 240, 28);
    ipdYMD->Loaded();
    cbxDomain = new TssComboBox(this, h);
    cbxDomain->SetName(QStringLiteral("cbxDomain"));
    cbxDomain->setProperty("QBHint", QStringLiteral("取引の種類"));
    cbxDomain->SetStyle(TComboBoxStyle::csDropDownList);
    // The order of the items is used as data: index 0 is domestic and index 1 import, both when
    // DspHeader selects an entry and when the change handler passes the choice to SetDomain.
    cbxDomain->SetItems({QStringLiteral("国内取引"), QStringLiteral("輸入")});
    cbxDomain->setGeometry(620, 60, 110, 24);
    cbxSlipTenka = new TssComboBox(this, h);
    cbxSlipTenka->SetName(QStringLiteral("cbxSlipTenka"));
    cbxSlipTenka->setProperty("QBHint", QStringLiteral("消費税の転嫁方式"));
    cbxSlipTenka->SetStyle(TComboBoxStyle::csDropDownList);
    // No items are set here, because the choices depend on the slip's tax method and are filled in
    // by DspHeader.
    cbxSlipTenka->setGeometry(740, 60, 130, 24);
    lblSaikenGakT = Sire2Label(this, h, "lblSaikenGakT", QStringLiteral("買入債務"), 620, 88, 70);
    lblSaikenGak = Sire2Label(this, h, "lblSaikenGak", QString(), 690, 88, 140);
    lblSaikenGak->SetAlignment(TAlignment::taRightJustify);
    lblBillYoteiT = Sire2Label(this, h, "lblBillYoteiT", QString(), 620, 112, 70);
    lblBilYoteiYMD = Sire2Label(this, h, "lblBilYoteiYMD", QString(), 690, 112, 200);
    ssLabelAzuSoko = Sire2Label(this, h, "ssLabelAzuSoko", QStringLiteral("預倉庫"), 8, 112, 60);
    LblAzuSokoCD = Sire2Label(this, h, "LblAzuSokoCD", QString(), 70, 112, 70);
    ssLabelAzuSoko->hide();
    LblAzuSokoCD->hide();

    pnlHead2 = new TPanel(this, pnlSlip);
    pnlHead2->SetName(QStringLiteral("pnlHead2"));
    pnlHead2->SetBevelOuter(TPanelBevel::bvNone);
    lblCstmNM = Sire2Label(this, pnlHead2, "lblCstmNM", QString(), 8, 2, 560);
    lblSlipNo = Sire2Label(this, pnlHead2, "lblSlipNo", QString(), 580, 2, 100);
    lblTrdYMD = Sire2Label(this, pnlHead2, "lblTrdYMD", QString(), 690, 2, 260);
    pnlHead2->hide();
    // A click on the compact header's supplier, slip number or date goes to
    // that field (the full header comes back with it).
    auto toField = [this](QWidget* W) {
        // The click is ignored in display mode and for a field that cannot be entered, such as the
        // supplier code of a reversal slip. The target may well be hidden at this moment:
        // CanEnterField allows for the hidden header, and FocusTo brings it back.
        return [this, W](TObject*) {
            if (DMQBPRMSlip && !IsDispMode() && CanEnterField(W == ipdYMD ? static_cast<QWidget*>(ipdYMD) : W))
                FocusTo(W);
        };
    };
    lblCstmNM->OnClick = toField(edtCstmCD);
    lblSlipNo->OnClick = toField(edtSlipNo);
    lblTrdYMD->OnClick = toField(ipdYMD);
    pnlMidasi = new TPanel(this, pnlSlip);
    pnlMidasi->SetName(QStringLiteral("pnlMidasi"));
    pnlMidasi->SetBevelOuter(TPanelBevel::bvNone);
    // The headings stand over the fields of the line editor (two rows).
    struct H {
        const char* Name;
        const char* Text;
        int X, Y, W;
    };
    // The line editor starts to the right of the number column, so a heading stands at this offset
    // plus the x of its field in CreateLineComponents. The goods code, at 156 there, has its
    // heading at 31 + 156 = 187. When a field is moved its heading has to move by the same amount.
    const int off = kSire2NoColWidth + 1;
    for (const H& t : {H{"lblGyoT", "行", 0, 9, kSire2NoColWidth}, H{"lblTradeT", "区分", off + 2, 0, 86},
                       H{"lblKazeiT", "課税", off + 90, 0, 64}, H{"lblGoodsCDT", "コード", off + 156, 0, 110},
                       H{"lblGoodsNMT", "商　品　名", off + 268, 0, 230},
                       H{"lblGoodsTypeT", "規　　　　格", off + 268, 18, 150},
                       H{"lblUnitT", "単 位", off + 420, 18, 60}, H{"lblSuuT", "数　量", off + 500, 0, 86},
                       H{"lblPriceTitle", "仕入単価", off + 588, 0, 96}, H{"lblRateTitle", "税率", off + 588, 18, 96},
                       H{"lblGakT", "金　　額", off + 686, 0, 104}, H{"lblZeiGakT", "消費税額", off + 686, 18, 104},
                       H{"lblTekiyoT", "行　　摘　　要", off + 792, 0, 156}}) {
        TLabel* l = Sire2Label(this, pnlMidasi, t.Name, QString::fromUtf8(t.Text), t.X, t.Y, t.W);
        // Sire2Label makes labels 22 high. At 18 the two rows of headings, at y 0 and y 18, meet
        // without covering each other.
        l->setGeometry(t.X, t.Y, t.W, 18);
        l->SetAlignment(TAlignment::taCenter);
        // These two headings are kept as members because DspSlip changes their text between goods
        // lines and amount lines.
        if (QLatin1String(t.Name) == QLatin1String("lblPriceTitle"))
            lblPriceTitle = l;
        else if (QLatin1String(t.Name) == QLatin1String("lblRateTitle"))
            lblRateTitle = l;
    }
    // Column 0 numbers the rows, column 1 paints a line in the places of
    // the line editor's fields; the editor lies over the current row.
    sgrMeisai = new TssStringGrid(this, pnlSlip);
    sgrMeisai->SetName(QStringLiteral("sgrMeisai"));
    sgrMeisai->SetColCount(2);
    sgrMeisai->SetFixedCols(0);
    sgrMeisai->SetFixedRows(0);
    sgrMeisai->SetRowCount(kSire2MinRows);
    sgrMeisai->SetDefaultRowHeight(45);
    sgrMeisai->SetColWidths(0, kSire2NoColWidth);
    // The grid only shows the lines. Without this a click on it could take the focus away from the
    // line editor, where the typing is done.
    sgrMeisai->setFocusPolicy(Qt::NoFocus);
    CreateLineComponents();
    CreateFooterComponents();
}

void TFMQBIPSLIP2::CreateLineComponents()
{
    // Two rows of fields, 45 pixels high in the normal layout: the panel is
    // laid over the current row of the grid.
    pnlLine = new TPanel(this, pnlSlip);
    pnlLine->SetName(QStringLiteral("pnlLine"));
    pnlLine->SetBevelOuter(TPanelBevel::bvNone);
    pnlLine->setAutoFillBackground(true);
    QWidget* p = pnlLine;
    // The height of 21 is what lets two rows fit: the first runs from 1 to 22 and the second from
    // 23 to 44, inside the grid's row height of 45.
    auto place = [](QWidget* W, int X, int Y, int Wd) { W->setGeometry(X, Y, Wd, 21); };
    cbxTrade = new TssComboBox(this, p);
    cbxTrade->SetName(QStringLiteral("cbxTrade"));
    cbxTrade->setProperty("QBHint", QStringLiteral("取引区分"));
    cbxTrade->SetStyle(TComboBoxStyle::csDropDownList);
    place(cbxTrade, 2, 1, 86);
    cbxKazei = new TssComboBox(this, p);
    cbxKazei->SetName(QStringLiteral("cbxKazei"));
    cbxKazei->setProperty("QBHint", QStringLiteral("課税区分"));
    cbxKazei->SetStyle(TComboBoxStyle::csDropDownList);
    cbxKazei->SetItems({QStringLiteral("課税"), QStringLiteral("非課税"), QStringLiteral("不課税")});
    place(cbxKazei, 90, 1, 64);
    edtGoodsCD = Sire2Edit(this, p, "edtGoodsCD", "商品コード", 156, 1, 110);
    SetGoodsCodeInput(edtGoodsCD);
    edtGoodsNM = Sire2Edit(this, p, "edtGoodsNM", "商品名", 268, 1, 230);
    edtGoodsNM->SetMaxLenMoji(32);
    edtGoodsType = Sire2Edit(this, p, "edtGoodsType", "商品規格", 268, 23, 150);
    edtGoodsType->SetMaxLenMoji(20);
    SetGoodsTypeInput(edtGoodsType);
    edtUnit = Sire2Edit(this, p, "edtUnit", "単位", 420, 23, 60);
    edtUnit->SetMaxLenMoji(6);
    edtSuu = Sire2Edit(this, p, "edtSuu", "数量", 500, 1, 86);
    Sire2Numeric(edtSuu, 8, 0, QStringLiteral("#,0"));
    edtPrice1 = Sire2Edit(this, p, "edtPrice1", "仕入単価", 588, 1, 96);
    Sire2Numeric(edtPrice1, 9, 0, QStringLiteral("#,0"));
    edtGak = Sire2Edit(this, p, "edtGak", "金額", 686, 1, 104);
    Sire2Numeric(edtGak, 9, 0, QStringLiteral("#,0"));
    lblPrcMark = Sire2Label(this, p, "lblPrcMark", QString(), 500, 23, 86);
    lblZeiRit = Sire2Label(this, p, "lblZeiRit", QString(), 588, 23, 96);
    lblZeiGak = Sire2Label(this, p, "lblZeiGak", QString(), 686, 23, 104);
    for (TLabel* l : {lblPrcMark, lblZeiRit, lblZeiGak}) {
        l->setGeometry(l->x(), 23, l->width(), 21);
        l->SetAlignment(TAlignment::taRightJustify);
    }
    edtTekiyo = Sire2Edit(this, p, "edtTekiyo", "行摘要", 792, 1, 156);
    edtTekiyo->SetMaxLenMoji(26);
    // Sire2Edit made these 24 high. Left so, a first-row field would reach down to 25 and cover
    // the top of the second row, which begins at 23.
    for (QWidget* w : QList<QWidget*>{edtGoodsCD, edtGoodsNM, edtGoodsType, edtUnit, edtSuu, edtPrice1, edtGak,
                                      edtTekiyo})
        w->setGeometry(w->x(), w->y(), w->width(), 21);
}

void TFMQBIPSLIP2::CreateFooterComponents()
{
    pnlFooter = new TPanel(this, pnlSlip);
    pnlFooter->SetName(QStringLiteral("pnlFooter"));
    pnlFooter->SetBevelOuter(TPanelBevel::bvNone);
    QWidget* f = pnlFooter;
    Sire2Label(this, f, "lblNukiTotalT", QStringLiteral("①外税計"), 8, 4, 110);
    lblNukiTotal = Sire2Label(this, f, "lblNukiTotal", QString(), 120, 4, 120);
    Sire2Label(this, f, "lblSotoZeiT", QStringLiteral("②消費税(外税)"), 8, 30, 110);
    // The outside tax total sits on its own frame, which the enabling rules
    // switch; the edit keeps its look.
    pnlSotoZeiTotal = new TPanel(this, f);
    pnlSotoZeiTotal->SetName(QStringLiteral("pnlSotoZeiTotal"));
    pnlSotoZeiTotal->SetBevelOuter(TPanelBevel::bvNone);
    pnlSotoZeiTotal->setGeometry(120, 28, 120, 24);
    // The edit is a child of the frame, so disabling the frame is enough to bar it;
    // SetFieldEnabled never touches the edit itself.
    edtSotoZeiTotal = Sire2Edit(this, pnlSotoZeiTotal, "edtSotoZeiTotal", "消費税", 0, 0, 120);
    Sire2Numeric(edtSotoZeiTotal, 9, 0, QStringLiteral("#,0"));
    Sire2Label(this, f, "lblKomiTotalT", QStringLiteral("③内税計"), 8, 56, 110);
    lblKomiTotal = Sire2Label(this, f, "lblKomiTotal", QString(), 120, 56, 120);
    Sire2Label(this, f, "lblTotalT", QStringLiteral("①②③計"), 260, 4, 110);
    lblTotal = Sire2Label(this, f, "lblTotal", QString(), 372, 4, 120);
    Sire2Label(this, f, "lblUtiZeiT", QStringLiteral("  消費税(内税)"), 260, 30, 110);
    lblUtiZeiTotal = Sire2Label(this, f, "lblUtiZeiTotal", QString(), 372, 30, 120);
    Sire2Label(this, f, "lblZeiTotalT", QStringLiteral("　内､消費税計"), 260, 56, 110);
    lblZeiTotal = Sire2Label(this, f, "lblZeiTotal", QString(), 372, 56, 120);
    for (TLabel* l : {lblNukiTotal, lblKomiTotal, lblTotal, lblUtiZeiTotal, lblZeiTotal})
        l->SetAlignment(TAlignment::taRightJustify);
    lblIkkatuT = Sire2Label(this, f, "lblIkkatuT", QString(), 8, 82, 110);
    lblIkkatuZeiRit = Sire2Label(this, f, "lblIkkatuZeiRit", QString(), 120, 82, 80);
    Sire2Label(this, f, "lblOTLNT", QStringLiteral("伝票摘要"), 510, 4, 70);
    edtOTLN = Sire2Edit(this, f, "edtOTLN", "伝票摘要", 582, 2, 400);
    edtOTLN->SetMaxLenMoji(52);
    // The slip memo's underline of the accounting link.
    shpOTLNLine = new QWidget(f);
    shpOTLNLine->setObjectName(QStringLiteral("shpOTLNLine"));
    shpOTLNLine->setStyleSheet(QStringLiteral("background:black;"));
    shpOTLNLine->hide();
    // Entry modes: the stock of the current line and the supplier's memo.
    pnlInfo = new TPanel(this, f);
    pnlInfo->SetName(QStringLiteral("pnlInfo"));
    pnlInfo->SetBevelOuter(TPanelBevel::bvNone);
    pnlInfo->setGeometry(510, 30, 480, 80);
    lblStockT = Sire2Label(this, pnlInfo, "lblStockT", QStringLiteral("在庫数量"), 0, 2, 70);
    lblStockGyo = Sire2Label(this, pnlInfo, "lblStockGyo", QString(), 72, 2, 60);
    lblStock = Sire2Label(this, pnlInfo, "lblStock", QString(), 136, 2, 200);
    Sire2Label(this, pnlInfo, "lblMemoT", QStringLiteral("仕入先メモ"), 0, 26, 70);
    memMemo = new TMemo(this, pnlInfo);
    memMemo->SetName(QStringLiteral("memMemo"));
    // Three lines of the memo in the height left under the stock.
    memMemo->setGeometry(72, 22, 400, 58);
    // A narrow document margin saves the few pixels that the third memo line needs.
    memMemo->document()->setDocumentMargin(2);
    memMemo->SetReadOnly(true);
    memMemo->SetTabStop(false);
    // Display mode: print and posting states of the slip.
    pnlInfo2 = new TPanel(this, f);
    pnlInfo2->SetName(QStringLiteral("pnlInfo2"));
    pnlInfo2->SetBevelOuter(TPanelBevel::bvNone);
    // This panel lies on the same spot as pnlInfo, so only one of the two may be visible at a
    // time. It starts hidden.
    pnlInfo2->setGeometry(510, 30, 480, 78);
    lblInfo_MotoT = Sire2Label(this, pnlInfo2, "lblInfo_MotoT", QStringLiteral("元帳"), 0, 2, 70);
    lblInfo_Moto = Sire2Label(this, pnlInfo2, "lblInfo_Moto", QString(), 72, 2, 70);
    lblInfo_KWT = Sire2Label(this, pnlInfo2, "lblInfo_KWT", QStringLiteral("仕訳ﾃﾞｰﾀ"), 0, 26, 70);
    lblInfo_KW = Sire2Label(this, pnlInfo2, "lblInfo_KW", QString(), 72, 26, 70);
    lblInfo_RNo = Sire2Label(this, pnlInfo2, "lblInfo_RNo", QString(), 160, 2, 300);
    lblInfo_Inp = Sire2Label(this, pnlInfo2, "lblInfo_Inp", QString(), 160, 26, 300);
    lblInfo_CSV = Sire2Label(this, pnlInfo2, "lblInfo_CSV", QStringLiteral("他社ｼｽﾃﾑから読み込み"), 160, 50, 300);
    pnlInfo2->hide();
}

// Stacks header, headings, grid and footer without gaps, the grid taking the height that the
// others leave. It reads IsDispHeaderPanel, so that flag has to be set before the call, as
// SetHeaderShown does.
void TFMQBIPSLIP2::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // Until CreateComponents has made the panels there is nothing to lay out, and the pointers
    // below must not be used.
    if (!pnlSlip)
        return;
    // The slip area fills the space between the frame's head panel and its guide panel. Where
    // those do not exist fixed margins stand in: a form 700 high gives a top of 60 and a bottom of
    // 640, so 580 for the slip.
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() + 2 : 60;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 2 : height() - 60;
    const int w = width() - 8;
    pnlSlip->setGeometry(4, top, w, std::max(200, bottom - top));
    // With the full header both the header and the footer take room. In the enlarged line area
    // only the compact header does, and the footer's height of 0 goes to the grid.
    const int hh = IsDispHeaderPanel ? FHeadH : FHead2H, fh = IsDispHeaderPanel ? FFootH : 0;
    pnlHeadSlip->setGeometry(0, 0, w, IsDispHeaderPanel ? FHeadH : 0);
    pnlHead2->setGeometry(0, 0, w, FHead2H);
    pnlMidasi->setGeometry(0, hh, w, FMidasiH);
    // The minimum of 60 keeps at least one row of 45 on the screen when the window is very low.
    const int gridH = std::max(60, pnlSlip->height() - hh - FMidasiH - fh);
    sgrMeisai->SetBounds(0, hh + FMidasiH, w, gridH);
    // The line column takes the grid's width less the number column and
    // the scroll bar, so that the grid never scrolls sideways.
    sgrMeisai->SetColWidths(1, std::max(100, sgrMeisai->ClientWidth() - kSire2NoColWidth - 2));
    sgrMeisai->SetLeftCol(0);
    pnlFooter->setGeometry(0, hh + FMidasiH + gridH, w, fh);
    if (GridCtrl)
        GridCtrl->RefreshAll();
}

// Switches between the full header with footer and the compact header alone. The flag and the
// visibility change first, because FormResize works out the layout from the flag.
void TFMQBIPSLIP2::SetHeaderShown(bool Shown)
{
    IsDispHeaderPanel = Shown;
    pnlHeadSlip->setVisible(Shown);
    pnlFooter->setVisible(Shown);
    pnlHead2->setVisible(!Shown);
    FormResize(this);
    if (DMQBPRMSlip && !IsDispMode()) {
        // The current row stays in sight (the line editor follows it).
        const int visible = std::max(1, sgrMeisai->VisibleRowCount());
        const int row = CurrentRow();
        // A grid that has become shorter can leave the current row outside the visible part. It is
        // then made the last visible row: row 20 with 8 rows visible gives a top row of 13,
        // showing 13 to 20. A row already in view does not scroll.
        if (row < sgrMeisai->TopRow() || row >= sgrMeisai->TopRow() + visible)
            sgrMeisai->SetTopRow(std::max(0, row - visible + 1));
    }
}

void TFMQBIPSLIP2::ToggleLineArea()
{
    // The field being edited is checked and left first.
    QWidget* before = QApplication::focusWidget();
    DummyPanel()->setFocus();
    // When the focus has not moved, the field did not let go, and the layout is left as it is
    // rather than changed around a field still being edited.
    if (before && QApplication::focusWidget() == before)
        return;
    if (FMeisaiDispCnt == SLIP_DISP_12) {
        // Layout 12 goes with the full header and layout 9 with the compact one, the same pairs
        // that FormShow starts with. Changing one without the other would put the fields out of
        // step with the space they have.
        ApplyLayout(12);
        SetHeaderShown(true);
    } else {
        ApplyLayout(9);
        FixDispHeader = false;
        SetHeaderShown(false);
    }
    // The focus was parked on the dummy panel above, so it must be given back: to the number field
    // when looking at slips, to the current line during entry.
    if (IsDispMode()) {
        SetDispButtons();
        SetToolButtons();
        edtNo->SetFocus();
    } else {
        GoToGrid(CurrentRow());
    }
}

// Without a slip module this is false, just like IsNewMode. False therefore does not prove that a
// slip is being entered, which is why callers that go on to use DMQBPRMSlip test the pointer as
// well.
bool TFMQBIPSLIP2::IsDispMode() const
{
    return DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
}

bool TFMQBIPSLIP2::IsNewMode() const
{
    return DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_New;
}

// Kind 5 is a cash slip; any other kind gets the second colour. Both values are in TColor order,
// with blue before green and red, and need Sire2Css before they can go into a style sheet.
int TFMQBIPSLIP2::HeadColor() const
{
    return KindOfSlip() == 5 ? 0x0008A63D : 0x000A5766;
}

// DefaultNo counts only together with YesNo. A message with a single OK button ignores it.
Word TFMQBIPSLIP2::ConfirmMsg(const QString& Text, bool YesNo, bool DefaultNo)
{
    return static_cast<Word>(YesNo ? ShowMsg(Text, kBtnYesNo, DefaultNo ? kDefNo : kDefYes) : ShowMsg(Text, kBtnOk, kDefOk));
}

// ---- show, activate, start of a slip ---------------------------------------------

void TFMQBIPSLIP2::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(QString());
    SetShownFonts({lblSlipStatus, lblSlipCaption}, {cbxTrade, cbxKazei},
                  {edtSuu, edtPrice1, edtGak, lblZeiGak, lblZeiRit, lblStock, lblNukiTotal, edtSotoZeiTotal,
                   lblKomiTotal, lblUtiZeiTotal, lblTotal, lblZeiTotal, lblIkkatuZeiRit, lblSaikenGak});
    FormResize(this);
    // Done once, and before ApplyLayout is first called, so that what is remembered is the
    // arrangement made by CreateComponents and FormResize. Doing it again on a later show would
    // take in an arrangement already changed.
    if (!FLayoutRemembered)
        RememberLayout();
    // The dictionary method starts with the enlarged line area.
    ApplyLayout(IsUseGoodsDict ? 9 : 12);
    SetHeaderShown(!IsUseGoodsDict);
    if (DMQBPRMSlip)
        InitSlipScreen();
    // Nothing can be typed between showing the form and having a slip ready. StartEntry or
    // StartDisplay enables the panel again; if FormActivate closes the slip first, it stays
    // disabled.
    pnlSlip->setEnabled(false);
}

// Empties the record, the lines and the fields without loading anything; FormActivate does that
// afterwards. DMQBPRMSlip must exist, which FormShow checks before calling.
void TFMQBIPSLIP2::InitSlipScreen()
{
    SlipRec_Init(Slip_Rec);
    // The working lines are in Calc.MList, so the record's own list pointers are not used here.
    // They are only set to null and nothing is freed. Meisai_List is cleared again after each
    // SetInfo_Sire call on this form.
    Slip_Rec.Meisai_List = nullptr;
    Slip_Rec.Tegata_List = nullptr;
    MeisaiList_Clear(Calc.MList);
    MeisaiList_Clear(Calc.OldList);
    ShowFromFirstLine();
    // A new slip takes its kind from the menu, 5 for cash and 6 for credit. In the other modes the
    // kind comes with the slip that FormActivate loads.
    if (DMQBPRMSlip->Mode == SMode_New)
        Slip_Rec.KND_DENPYO_INP = DMQBPRMSlip->Menu == SMenu_GenSiire ? 5 : 6;
    // 1 means lines with goods, quantity and price; 2 means lines with an amount only. A setting
    // other than 1 counts as 2.
    Slip_Rec.KND_MEISAI_INP = DMQBPRMSlip->CtrlInteger(QStringLiteral("KND_SI_INP")) == 1 ? 1 : 2;
    for (TssEdit* e : {edtCstmCD, edtCstmNM, edtBranchNM, edtTantoCD, edtClssCD, edtSlipNo, edtGoodsCD, edtGoodsNM,
                       edtGoodsType, edtUnit, edtSuu, edtPrice1, edtGak, edtTekiyo, edtSotoZeiTotal, edtOTLN})
        e->Clear();
    for (TLabel* l : {lblTantoNM, lblClssNM, lblSaikenGak, lblBilYoteiYMD, LblAzuSokoCD, lblNukiTotal, lblKomiTotal, lblTotal,
                      lblUtiZeiTotal, lblZeiTotal, lblStock, lblStockGyo, lblZeiGak, lblZeiRit})
        l->SetCaption(QString());
    memMemo->Clear();
    ipdYMD->Clear();
    ClearGuideMessage();
    ResetEntryState();
    Calc.NowStartEdit = false;
    Calc.IsChangeJapan = false;
    IsOpenCmtx = false;
    Calc.UpdateMeisaiIdx = -1;
    // FormActivate reads or creates slips only while the list is empty, so clearing it here is
    // what forces a fresh load. A correction, a copy and imported data keep their list, because
    // the slip to work on is already in it.
    if (DMQBPRMSlip->Mode != SMode_Edit && !IsCopyDenpyo && !IsFromCSV)
        DMQBPRMSlip->ClearSlipList();
}

// Goes on to the next slip on the same form. The last key is reset and the focus moved before the
// clearing: the field being left still runs its exit handler, and whatever that writes is then
// wiped with the old slip.
void TFMQBIPSLIP2::RestartSlip()
{
    SetLastKey(0);
    edtNo->SetFocus();
    InitSlipScreen();
    FormActivate(this);
}

// Chooses which fields this installation's settings let the user enter. The supplier code, date,
// trade, goods code, quantity, price and amount are in regardless; the others need a 1 in their
// settings column. The order is significant, since FirstField takes the first entry that accepts
// the focus. FormActivate calls this only while the selection is empty.
void TFMQBIPSLIP2::BuildFldSelItems()
{
    auto on = [this](const char* Column) { return DMQBPRMSlip->CtrlInteger(QString::fromLatin1(Column)) == 1; };
    SelectFields({
        {edtCstmCD, true},
        {edtCstmNM, on("IS_INP_CSTM_NM2")},
        {edtBranchNM, on("IS_INP_BRANCH_NM2")},
        {edtTantoCD, on("IS_INP_TANTO_CD2")},
        {edtClssCD, on("IS_INP_CLSS_CD2")},
        {edtSlipNo, on("IS_INP_SLIP_NO2")},
        {ipdYMD, true},
        {cbxTrade, true},
        {cbxKazei, on("IS_INP_WTAX2")},
        {edtGoodsCD, true},
        {edtGoodsNM, on("IS_INP_GOODS_CD2")},
        {edtGoodsType, on("IS_INP_GOODS_TYPE2")},
        {edtUnit, on("IS_INP_UNIT2")},
        {edtSuu, true},
        {edtPrice1, true},
        {edtGak, true},
        {edtTekiyo, on("IS_INP_MEISAI_OTLN2")},
        {edtOTLN, on("IS_INP_DENPYO_OTLN2")},
    });
    DspFlg_Zeiritu = on("IS_INP_CMTX_RIT2");
    IsInp_BaraSu = on("IS_INP_BARA_SU");
}

// Brings one slip from the model to the screen. The steps build on each other: fill the slip list
// if it is empty, copy one slip into Calc, settle its kind and defaults, load the trades and tax
// rates that depend on kind and date, prepare it for the mode, draw it, and only then open it for
// keys.
void TFMQBIPSLIP2::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (!DMQBPRMSlip)
        return;
    DMQBPRMSlip->CloseDataSets();
    if (FldSelItems.empty())
        BuildFldSelItems();
    // Data being read in takes precedence over the mode. Only when FKnd_ReadData is neither 1 nor
    // 2 does display mode read the stored slip, and any other mode start from default data.
    if (DMQBPRMSlip->GetSlipCount() == 0) {
        if (FKnd_ReadData == 1) {
            DMQBPRMSlip->ReadSlipDataWK(DMQBPRMSlip->DataSeq, DMQBPRMSlip->Denpyo_ID, false);
        } else if (FKnd_ReadData == 2) {
            TErrorTypes errs;
            DMQBPRMSlip->MakeReadDataSlip(DMQBPRMSlip->DataSeq, DMQBPRMSlip->Denpyo_ID, false, errs);
        } else if (DMQBPRMSlip->Mode == SMode_Disp) {
            DMQBPRMSlip->ReadSlipData(DMQBPRMSlip->Denpyo_ID, false);
        } else {
            DMQBPRMSlip->SetDefaultData();
        }
        SlipIndex = 0;
    }
    if (SlipIndex >= DMQBPRMSlip->GetSlipCount())
        SlipIndex = 0;
    Calc.LoadFromModel(SlipIndex);
    // A slip that carries neither of the two kinds handled here gets the menu's kind, so that the
    // trades, the captions and the supplier check below have a valid one to go by.
    if (Slip_Rec.KND_DENPYO_INP != 5 && Slip_Rec.KND_DENPYO_INP != 6)
        Slip_Rec.KND_DENPYO_INP = DMQBPRMSlip->Menu == SMenu_GenSiire ? 5 : 6;
    if (DMQBPRMSlip->Mode == SMode_New && !IsCopyDenpyo) {
        Slip_Rec.TRD_YMD = DMQBPRMSlip->Init_YMD;
        // 999 and 999999 stand for no department and no staff member. DspHeader shows them as
        // empty fields, and StartEntry uses them to find the first field still to be filled.
        Slip_Rec.CLSS_CD = 999;
        Slip_Rec.TANTO_CD = 999999;
        Slip_Rec.KND_MEISAI_INP = DMQBPRMSlip->CtrlInteger(QStringLiteral("KND_SI_INP")) == 1 ? 1 : 2;
    }
    // The trades differ between cash and credit, so they can be loaded only after the kind has
    // been settled above.
    Calc.LoadTrades(Slip_Rec.KND_DENPYO_INP == 5 ? 5 : 6);
    Calc.TakeOld();
    // The rates follow the slip date. They are set once that date is known and before the methods
    // below look up rates or recalculate.
    DMQBPRMSlip->SetZeiTable(Slip_Rec.TRD_YMD);
    IsCloseSlip = false;
    // A copy is prepared like a correction, whatever the mode says. The flag has to last until
    // here, because InitSlipScreen uses it to keep the slip list; it is then cleared so that the
    // next slip is treated by its mode.
    if (IsCopyDenpyo) {
        PrepareEdit();
        IsCopyDenpyo = false;
    } else if (DMQBPRMSlip->Mode == SMode_Disp) {
        PrepareDisp();
    } else if (DMQBPRMSlip->Mode == SMode_Edit) {
        PrepareEdit();
    } else if (DMQBPRMSlip->Pattern == SPattern_CODE) {
        StartCodeMethod();
    } else {
        StartListMethod();
    }
    // The list method may have asked to close the slip from one of its selection windows. Nothing
    // is drawn or enabled in that case.
    if (CloseIfAsked())
        return;
    DspSlip();
    // Keys typed ahead were meant for the slip before, not this one's first field.
    ClearKeyMessage();
    if (DMQBPRMSlip->Mode == SMode_Disp)
        StartDisplay();
    else
        StartEntry();
}

// Starts a slip for the supplier in SV_CSTM_CD. With 0 there is none, so the slip stays empty and
// StartEntry puts the focus on the supplier code.
void TFMQBIPSLIP2::StartCodeMethod()
{
    if (SV_CSTM_CD == 0)
        return;
    Slip_Rec.CSTM_CD = SV_CSTM_CD;
    DMQBPRMSlip->SetInfo_Sire(SV_CSTM_CD, Slip_Rec, true);
    Slip_Rec.Meisai_List = nullptr;
    StrToFixed(Slip_Rec.SLIP_NO, 6, DMQBPRMSlip->GetSlipNo(2).left(6));
    ReCalcSlip();
}

// Several suppliers can be picked in one go, and SireList then works as a queue. Each new slip
// takes the first one off, so three picked suppliers lead to three slips in turn, and the
// selection window opens again only when the queue is empty.
void TFMQBIPSLIP2::StartListMethod()
{
    if (SireList->Count() == 0) {
        TFMQBSLSIIRE list(this);
        list.LK_IsDspF10 = true;
        list.SetLK_APRecord(SLSIIRE_AP_Rec);
        const Word r = list.Execute2(true, KindOfSlip() == 5 ? QStringLiteral("GEN") : QStringLiteral("KAKE"), SireList, true);
        // The selection record is handed to the window and taken back afterwards, so the next
        // opening starts from where this one ended. The goods window below does the same with its
        // own record.
        SLSIIRE_AP_Rec = list.LK_APRecord();
        if (r == 121) {
            IsCloseSlip = true;
            return;
        }
    }
    if (SireList->Count() == 0) {
        // Nothing picked: the code method for the rest of this screen's life.
        DMQBPRMSlip->Pattern = SPattern_CODE;
        IsUseGoodsDict = false;
        StartCodeMethod();
        return;
    }
    // The supplier leaves the queue as soon as it is read. Left in place, the same one would come
    // up for every following slip.
    const int code = SireList->Strings(0).toInt();
    SireList->Delete(0);
    Slip_Rec.CSTM_CD = code;
    DMQBPRMSlip->SetInfo_Sire(code, Slip_Rec, true);
    Slip_Rec.Meisai_List = nullptr;
    StrToFixed(Slip_Rec.SLIP_NO, 6, DMQBPRMSlip->GetSlipNo(2).left(6));
    ReCalcSlip();
    if (Slip_Rec.KND_MEISAI_INP != 1)
        return;
    // The dictionary method starts from the goods traded with the supplier;
    // without any, the goods list is offered as for the list method.
    if (IsUseGoodsDict && GoodsList->Count() == 0)
        DMQBPRMSlip->GetGoodsDictList(false, code, GoodsList);
    if (GoodsList->Count() == 0) {
        TFMQBSLGOODS list(this);
        list.LK_IsDspF10 = true;
        list.SetLK_APRecord(SLGOODS_AP_Rec);
        // The price shown in the goods window has to match the slip's tax method: without tax for
        // the outside methods 1 and 3, with tax for the inside method 2. Any other method passes
        // no choice.
        const int shift = Slip_Rec.KND_CMTX_SHIFT;
        const QString price = shift == 1 || shift == 3 ? QStringLiteral("NUKI") : shift == 2 ? QStringLiteral("KOMI") : QString();
        const Word r = list.Execute2(true, QStringLiteral("S"), code, QStringLiteral("R"), price, GoodsList, true);
        SLGOODS_AP_Rec = list.LK_APRecord();
        if (r == 121) {
            IsCloseSlip = true;
            return;
        }
    }
    for (int i = 0; i < GoodsList->Count(); ++i) {
        // The line is added empty and read back, so the goods data goes onto the record as the
        // list returns it. L is a copy, and nothing reaches the list until MeisaiList_Update
        // writes it back at the same index.
        TMeisai_Rec L{};
        MeisaiList_Add(Calc.MList, L);
        L = MeisaiList_Get(Calc.MList, Calc.MList->Count() - 1);
        DMQBPRMSlip->SetInfo_GoodsBySEQ(GoodsList->Strings(i).toInt(), L, true);
        L.TRADE_SEQ = Calc.DefaultTradeSeq(L.WKG_SI_TRADE_NO);
        L.KND_KAZEI = L.WKG_KND_SI_KAZEI;
        L.CMTX_RIT = Currency(99.9);
        MeisaiList_Update(Calc.MList, Calc.MList->Count() - 1, L);
    }
    // The goods belong to this supplier only. With the list empty, the next slip offers a
    // selection of its own instead of repeating these.
    GoodsList->Clear();
    ReCalcSlip();
}

// Completes a loaded slip with supplier and goods data and then takes the result as the old state.
// PrepareEdit uses it too. TaxCodeFlags decides whether the two tax flags of each line are worked
// out from the stored tax code or left as the goods data gave them.
void TFMQBIPSLIP2::PrepareDisp(bool TaxCodeFlags)
{
    DMQBPRMSlip->SetInfo_Sire(Slip_Rec.CSTM_CD, Slip_Rec, false);
    Slip_Rec.Meisai_List = nullptr;
    for (int i = 0; i < Calc.MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(Calc.MList, i);
        if (L.GOODS_SEQ > 0)
            DMQBPRMSlip->SetInfo_GoodsBySEQ(L.GOODS_SEQ, L, false);
        if (TaxCodeFlags) {
            const QString w = FixedToStr(L.WTAX);
            // Both flags depend only on the stored code. "57" sets the first and clears the
            // second, "75" does the opposite, "77" is in both lists and sets both, and a code in
            // neither list clears both.
            L.WKG_IS_REVERSE_KAZEI_FUKAZEI = QStringList{"57", "58", "67", "68", "77", "78"}.contains(w) ? 1 : 0;
            L.WKG_IS_USE_WTAX_7SERIES = QStringList{"7", "71", "75", "77", "78"}.contains(w) ? 1 : 0;
        }
        MeisaiList_Update(Calc.MList, i, L);
    }
    // A slip without lines counts as domestic, so the trade type shown by DspHeader has a value
    // even then.
    Slip_Rec.WKT_IS_JAPAN = Calc.MList->Count() > 0 ? DMQBPRMSlip->IsMeisaiJapan(Calc.MList) : 1;
    // Only the first line is tested. When its KND_REC is 5, its rate becomes the rate of the whole
    // slip, the tax method becomes 3, and the lines are put aside in SV_0690List. MList is empty
    // from here on, so the loops that follow in PrepareEdit find no lines.
    if (Calc.MList->Count() > 0 && MeisaiList_Get(Calc.MList, 0).KND_REC == 5) {
        const TMeisai_Rec t = MeisaiList_Get(Calc.MList, 0);
        Slip_Rec.KND_CMTX_SHIFT = 3;
        Slip_Rec.WK_CMTX_RIT = t.CMTX_RIT;
        Slip_Rec.WK_CMTX_NO = DMQBPRMSlip->SearchZeiNo(t.CMTX_RIT);
        MeisaiList_Copy(Calc.MList, Calc.SV_0690List);
        MeisaiList_Clear(Calc.MList);
    }
    // Taken after the changes above, so that they are part of the old state and do not look like
    // something the user did.
    Calc.TakeOld();
}

void TFMQBIPSLIP2::PrepareEdit()
{
    // A correction or copy keeps the goods' own flags; only a reversal
    // slip repeats what its stored tax codes say.
    PrepareDisp(Calc.IsReversalSlip());
    for (int i = 0; i < Calc.MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(Calc.MList, i);
        L.WK_IS_SUURYO = L.WK_IS_URI_PRC = L.WK_IS_SI_PRC = L.WK_IS_TRD_GAK = true;
        MeisaiList_Update(Calc.MList, i, L);
    }
    // In these date fields 0 means that the supplier's usual terms apply. A billing date on or
    // before the slip date cannot hold and falls back to that.
    if (Slip_Rec.BIL_PRT_YOTEI_YMD <= Slip_Rec.TRD_YMD)
        Slip_Rec.BIL_PRT_YOTEI_YMD = 0;
    // A payment date before the slip date is dropped. A later one is compared with the date the
    // terms would give: if both agree it also becomes 0, and DspHeader shows it as agreed; if they
    // differ it was set by hand and is kept.
    if (Slip_Rec.RCV_PAY_YOTEI_YMD < Slip_Rec.TRD_YMD) {
        Slip_Rec.RCV_PAY_YOTEI_YMD = 0;
    } else if (Slip_Rec.RCV_PAY_YOTEI_YMD > 0) {
        int no = 0;
        // The payment date is worked out from the billing date. When that was reset just above,
        // the regular one is calculated first, or the comparison would start from a wrong day.
        int bil = Slip_Rec.BIL_PRT_YOTEI_YMD;
        if (bil <= Slip_Rec.TRD_YMD)
            bil = DMQBPRMSlip->Get_BIL_PRT_YOTEI_YMD(Slip_Rec.TRD_YMD, Slip_Rec, no);
        if (Slip_Rec.RCV_PAY_YOTEI_YMD == DMQBPRMSlip->Get_RCV_PAY_YOTEI_YMD(bil, Slip_Rec))
            Slip_Rec.RCV_PAY_YOTEI_YMD = 0;
    }
    Calc.TakeOld();
    // The flag is up only for this first calculation of a loaded slip. It must be down again
    // before the user can change anything, so that later calls are ordinary recalculations.
    Calc.NowStartEdit = true;
    ReCalcSlip();
    Calc.NowStartEdit = false;
}

void TFMQBIPSLIP2::ReCalcSlip()
{
    Calc.ReCalcSlip();
}

// ---- showing -------------------------------------------------------------------------

void TFMQBIPSLIP2::DspSlip()
{
    const TColor color = HeadColor();
    pnlMidasi->setStyleSheet(QStringLiteral("background:%1;color:white;").arg(Sire2Css(color)));
    const bool cash = DMQBPRMSlip->Menu == SMenu_GenSiire;
    QString caption;
    // Data being read in is tested first, so it gets its own captions in any mode. Note that a new
    // slip goes by the menu for cash or credit, while the others go by the kind of the slip
    // itself.
    if (FKnd_ReadData > 0)
        caption = KindOfSlip() == 5 ? QStringLiteral("取引データの読込・現金仕入れ") : QStringLiteral("取引データの読込・掛仕入れ");
    else if (DMQBPRMSlip->Mode == SMode_New)
        caption = cash ? QStringLiteral("本日の現金仕入れ・取引の入力") : QStringLiteral("本日の掛仕入れ・取引の入力");
    else if (DMQBPRMSlip->Mode == SMode_Disp)
        caption = KindOfSlip() == 5   ? QStringLiteral("仕入伝票の問合せ・現金仕入れ")
                  : KindOfSlip() == 6 ? QStringLiteral("仕入伝票の問合せ・掛仕入れ")
                                      : QStringLiteral("仕入伝票の問合せ");
    else
        caption = KindOfSlip() == 5 ? QStringLiteral("本日の現金仕入れ・取引の訂正") : QStringLiteral("本日の掛仕入れ・取引の訂正");
    SetCaption(caption);
    // The state labels are their colour with the text in white.
    if (DMQBPRMSlip->Mode == SMode_Disp && DMQBPRMSlip->GetSlipCount() > 0) {
        TColor c = 0;
        const QString st = DMQBPRMSlip->GetStatusCaption(DMQBPRMSlip->GetSlipRec(SlipIndex), c);
        ShowStateLabel(lblSlipStatus, st, c, true);
    } else {
        ShowStateLabel(lblSlipStatus, QStringLiteral("仕入伝票"), color, false);
    }
    // The second label describes a slip that already exists, so it is hidden for a new one and
    // when the list is empty. The colour comes back through c together with the text.
    if (DMQBPRMSlip->Mode != SMode_New && DMQBPRMSlip->GetSlipCount() > 0) {
        TColor c = 0;
        const QString hc = DMQBPRMSlip->GetHeadderCaption(DMQBPRMSlip->GetSlipRec(SlipIndex), c);
        ShowStateLabel(lblSlipCaption, hc, c, true);
    } else {
        lblSlipCaption->hide();
    }
    // Goods lines head the price and rate columns; amount lines show the
    // rate in the price column.
    const bool goods = Slip_Rec.KND_MEISAI_INP == 1;
    lblPriceTitle->SetCaption(goods ? QStringLiteral("仕入単価") : QStringLiteral("税　率"));
    lblRateTitle->SetCaption(goods ? QStringLiteral("税率") : QString());
    for (QWidget* w : pnlMidasi->findChildren<QWidget*>())
        w->setStyleSheet(QStringLiteral("color:white;"));
    // Only looking at slips: no payable balance.
    lblSaikenGakT->SetCaption(IsDisplayOnlyMode() ? QString() : QStringLiteral("買入債務"));
    ShowFromFirstLine();
    DspInfoPanel();
    DspHeader();
}

// Redraws the header, memo, grid and totals from Slip_Rec. Text that is still only in a field is
// overwritten, so exit handlers have to store their value before they call this.
void TFMQBIPSLIP2::DspHeader()
{
    const bool disp = IsDispMode();
    const TSlip_Rec& S = Slip_Rec;
    // During entry the slip's current supplier is held, and the hold follows a change of supplier
    // because this runs after each one. Display mode needs no hold and gives it up.
    if (DMQBPRMSlip && !disp)
        HoldSlipPartners(false, {S.CSTM_CD});
    else
        ReleaseSlipPartners();
    // When looking at a slip, the DSP_ code is shown if there is one. During entry the working
    // code is always the one shown, as that is what the exit handlers change.
    const int cstm = disp && S.DSP_CSTM_CD ? S.DSP_CSTM_CD : S.CSTM_CD;
    const int tanto = disp && S.DSP_TANTO_CD ? S.DSP_TANTO_CD : S.TANTO_CD;
    const int clss = disp && S.DSP_CLSS_CD ? S.DSP_CLSS_CD : S.CLSS_CD;
    edtCstmCD->SetText(cstm > 0 ? QStringLiteral("%1").arg(cstm, 6, 10, QLatin1Char('0')) : QString());
    edtCstmNM->SetText(FixedToStr(S.CSTM_NM));
    edtBranchNM->SetText(FixedToStr(S.BRANCH_NM));
    // Staff codes 1 to 999998 are shown with six digits, so 123 appears as 000123. The name uses
    // the same range, so a slip without a staff member shows neither.
    edtTantoCD->SetText(tanto >= 1 && tanto <= 999998 ? QStringLiteral("%1").arg(tanto, 6, 10, QLatin1Char('0')) : QString());
    lblTantoNM->SetCaption(tanto >= 1 && tanto <= 999998 ? FixedToStr(S.TANTO_NM) : QString());
    // Unlike the staff code, 0 is a real department here and appears as 000. Only 999, which
    // stands for none, leaves the field empty.
    edtClssCD->SetText(clss >= 0 && clss <= 998 ? QStringLiteral("%1").arg(clss, 3, 10, QLatin1Char('0')) : QString());
    lblClssNM->SetCaption(clss >= 0 && clss <= 998 ? FixedToStr(S.CLSS_NM) : QString());
    cbxDomain->SetItemIndex(S.CSTM_CD <= 0 || S.WKT_IS_JAPAN == 1 ? 0 : 1);
    // Methods 1 and 2 can be exchanged by the user, so both are offered. Method 3 is the only
    // entry when it applies. The list is filled again on each redraw, and the change handler
    // ignores this as long as the box does not have the focus.
    if (S.KND_CMTX_SHIFT == 1 || S.KND_CMTX_SHIFT == 2) {
        cbxSlipTenka->SetItems({QStringLiteral("外税／納品時"), QStringLiteral("内税")});
        cbxSlipTenka->SetItemIndex(S.KND_CMTX_SHIFT == 2 ? 1 : 0);
    } else if (S.KND_CMTX_SHIFT == 3) {
        cbxSlipTenka->SetItems({QStringLiteral("外税／請求時")});
        cbxSlipTenka->SetItemIndex(0);
    } else {
        cbxSlipTenka->SetItems({});
    }
    lblSaikenGak->SetCaption(S.CSTM_CD > 0 && !IsDisplayOnlyMode() ? Sire2Money(S.WK_SI_SAIMU_ZAN) + QStringLiteral("円")
                                                                    : QString());
    edtSlipNo->SetText(FixedToStr(S.SLIP_NO));
    QString compact;
    if (cstm > 0) {
        compact = QStringLiteral("(%1) ").arg(cstm, 6, 10, QLatin1Char('0')) + FixedToStr(S.CSTM_NM);
        if (!FixedToStr(S.BRANCH_NM).isEmpty())
            compact += QStringLiteral("／") + FixedToStr(S.BRANCH_NM);
    }
    lblCstmNM->SetCaption(compact);
    lblSlipNo->SetCaption(FixedToStr(S.SLIP_NO));
    // Dates are stored as one number made of year, month and day; dividing by 10000 and by 100
    // takes it apart. FormatEraDate wants a day count instead, taken here from 30 December 1899,
    // day zero of the VCL date type.
    lblTrdYMD->SetCaption(S.TRD_YMD > 0 ? FormatEraDate(QDate(1899, 12, 30).daysTo(QDate(S.TRD_YMD / 10000, S.TRD_YMD / 100 % 100, S.TRD_YMD % 100)))
                                         : QString());
    if (S.TRD_YMD > 0)
        ipdYMD->Date()->SetSeirekiINT(S.TRD_YMD);
    else
        ipdYMD->Clear();
    // Payment date.
    lblBillYoteiT->SetCaption(QString());
    lblBilYoteiYMD->SetCaption(QString());
    if (S.CSTM_CD > 0) {
        const int pay = S.RCV_PAY_YOTEI_YMD;
        auto era = [](int Ymd) {
            return FormatEraDate(QDate(1899, 12, 30).daysTo(QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100)));
        };
        // The modes treat 0 differently. In display mode a payment date of 0 shows nothing, and
        // one earlier than the slip date reads as agreed. During entry both read as agreed,
        // provided the slip has a payment date at all according to IsSetRcvYotei. A date on or
        // after the slip date is written out in both.
        if (disp) {
            if (IsDisplayOnlyMode()) {
                // Only looking at slips: no payment date either.
            } else if (pay >= S.TRD_YMD && pay > 0) {
                lblBillYoteiT->SetCaption(QStringLiteral("支払予定"));
                lblBilYoteiYMD->SetCaption(era(pay));
            } else if (pay > 0) {
                lblBillYoteiT->SetCaption(QStringLiteral("支払予定"));
                lblBilYoteiYMD->SetCaption(QStringLiteral("約定通り"));
            }
        } else if (DMQBPRMSlip->IsSetRcvYotei(S)) {
            lblBillYoteiT->SetCaption(QStringLiteral("支払予定"));
            lblBilYoteiYMD->SetCaption(pay >= S.TRD_YMD && pay > 0 ? era(pay) : QStringLiteral("約定通り"));
        }
    }
    edtOTLN->SetText(FixedToStr(S.DENPYO_OTLN));
    // The deposit warehouse is shown only when the slip has one.
    const int azu = disp ? S.DSP_AZU_SOKO_CD : S.AZU_SOKO_CD;
    LblAzuSokoCD->SetCaption(azu > 0 ? QStringLiteral("%1").arg(azu, 6, 10, QLatin1Char('0')) : QString());
    ssLabelAzuSoko->setVisible(azu > 0);
    LblAzuSokoCD->setVisible(azu > 0);
    memMemo->SetText(QStringList{FixedToStr(S.WKT_MEMO1), FixedToStr(S.WKT_MEMO2), FixedToStr(S.WKT_MEMO3)}.join(
        QLatin1Char('\n')));
    GridCtrl->RefreshAll();
    DspTotal();
}

// Shows the figures as they stand in the record and calculates nothing, so ReCalcSlip has to come
// first after a change. Goods lines are the only kind with a stock to show.
void TFMQBIPSLIP2::DspTotal()
{
    const TSlip_Rec& S = Slip_Rec;
    ShowTotals(S, S.TRD_GAK, S.CMTX_GAK);
    edtSotoZeiTotal->SetText(TotalText(S.SOTO_CMTX_GAK));
    ColourTotals(Calc.IsReversalSlip(), {edtSotoZeiTotal});
    ShowStockLine(S.KND_MEISAI_INP == 1, lblStockGyo, lblStock);
}

// ---- entry and display states ------------------------------------------------------

void TFMQBIPSLIP2::SetFieldEnabled()
{
    // A reversal slip repeats an earlier slip with its amounts and partners fixed. Supplier,
    // codes, lines and tax are therefore locked, while the slip memo is opened and the slip number
    // and date are left as they are.
    const bool rev = Calc.IsReversalSlip();
    const TSlip_Rec& S = Slip_Rec;
    for (QWidget* w : QList<QWidget*>{edtCstmCD, edtCstmNM, edtBranchNM, cbxDomain})
        w->setEnabled(!rev);
    edtTantoCD->setEnabled(!rev && DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_USE_TANTO")) == 1);
    edtClssCD->setEnabled(!rev && DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_USE_CLSS")) == 1);
    cbxSlipTenka->setEnabled(!rev && (S.KND_CMTX_SHIFT == 1 || S.KND_CMTX_SHIFT == 2));
    const bool goods = S.KND_MEISAI_INP == 1;
    const TMeisai_Rec& L = CurrRec.Rec();
    const QString wtax = FixedToStr(L.WK_TRADE_WTAX);
    // The tax class is fixed when the trade's own tax code is not subject to consumption tax, or
    // when a goods line already has a goods code and those goods have tax class 0 or 2. A line
    // whose goods code is still empty keeps the choice open.
    const bool kazeiRo = (!wtax.isEmpty() && !DMQBPRMSlip->IsProcessSyohiZei(wtax))
                         || (goods && !FixedToStr(L.GOODS_CD).isEmpty()
                             && (L.WKG_KND_SI_KAZEI == 0 || L.WKG_KND_SI_KAZEI == 2));
    cbxKazei->setEnabled(!kazeiRo && !rev);
    cbxTrade->setEnabled(!rev);
    // Trades of class 2 and 4 take neither quantity nor price, so those lines are entered through
    // the amount alone.
    const int cls = Calc.KndTrade(L.TRADE_SEQ);
    for (QWidget* w : QList<QWidget*>{edtGoodsCD, edtGoodsNM, edtGoodsType, edtUnit, edtSuu, edtPrice1}) {
        w->setVisible(goods);
        w->setEnabled(goods && !rev);
    }
    edtSuu->setEnabled(goods && !rev && cls != 2 && cls != 4);
    edtPrice1->setEnabled(goods && !rev && cls != 2 && cls != 4);
    // The amount can be typed only while quantity or price is zero. With 3 and 500 it is locked,
    // so it cannot disagree with them; with 3 and 0 it is open.
    edtGak->setEnabled(!rev && (L.TRD_SU == Currency() || L.TRD_PRC1 == Currency()));
    edtTekiyo->setEnabled(!rev);
    // The slip's tax total can be entered only when tax is charged on the slip as a whole. With
    // the inside method 2 the tax is part of the amounts and the field stays closed.
    pnlSotoZeiTotal->setEnabled(!rev && Calc.SlipTaxApplies() && S.KND_CMTX_SHIFT != 2);
    edtOTLN->setEnabled(true);
}

// Opens the slip for typing. The panels are enabled first because CanEnterField refuses fields on
// a disabled panel, and the search for the first field would then find nothing.
void TFMQBIPSLIP2::StartEntry()
{
    pnlSlip->setEnabled(true);
    pnlHeadSlip->setEnabled(true);
    pnlFooter->setEnabled(true);
    pnlLine->setEnabled(!Calc.IsReversalSlip());
    // The line editor stands over the first row before the lines are
    // entered (a minus slip's lines take no input).
    sgrMeisai->SetRow(0);
    LoadLine(0, !RowHasLine(0));
    GridCtrl->SetEditMode(!Calc.IsReversalSlip());
    QWidget* target = nullptr;
    // A correction starts at the first field that can be entered, since everything already has a
    // value. Other slips start after what is already known.
    if (DMQBPRMSlip->Mode == SMode_Edit) {
        target = FirstField();
    } else {
        TFDQuery* q = nullptr;
        // The supplier must exist and be allowed for this kind of slip, cash or credit, each with
        // its own column. If not, entry begins at the supplier code so that it can be replaced.
        // The code method begins there in any case.
        const bool usable = Slip_Rec.CSTM_CD > 0 && DMQBPRMSlip->GetQuery_Sire(Slip_Rec.CSTM_CD, q)
                            && SlipCol_Int(q, KindOfSlip() == 5 ? "IS_USE_GENKIN" : "IS_USE_KAKE") != 0;
        if (!usable || DMQBPRMSlip->Pattern == SPattern_CODE)
            target = edtCstmCD;
        else if (IsUseGoodsDict && DMQBPRMSlip->CtrlInteger(QStringLiteral("KND_SI_SLIPNO")) != 3)
            target = cbxTrade;
        else if (Slip_Rec.TANTO_CD == 999999)
            target = NextInputItem(edtBranchNM);
        else if (Slip_Rec.CLSS_CD == 999)
            target = NextInputItem(edtTantoCD);
        else
            target = NextInputItem(edtClssCD);
    }
    // If the search finds no field, the supplier code is used, so the focus never stays on the
    // number field by accident.
    FocusTo(target ? target : edtCstmCD);
}

// Opens the slip for looking only. pnlSlip itself is enabled but its header, footer and line
// editor are not, which leaves the grid usable while no field can be changed. The keys go to
// edtNo.
void TFMQBIPSLIP2::StartDisplay()
{
    pnlSlip->setEnabled(true);
    pnlHeadSlip->setEnabled(false);
    pnlFooter->setEnabled(false);
    pnlLine->setEnabled(false);
    SetLastKey(0);
    edtNo->Clear();
    edtNo->SetFocus();
    SetDispButtons();
    SetToolButtons();
    // On a stored slip, supplier 999999 means that the supplier has since been deleted, and the
    // user is told so instead of getting the usual prompt.
    if (Slip_Rec.CSTM_CD == 999999)
        DspGuideMessage(QStringLiteral("この%1の%2は、すでに削除されています。").arg(QStringLiteral("伝票"), QStringLiteral("仕入先")));
    else
        DspGuideMessage(QStringLiteral("ファンクション・キーで選択してください。"));
}

// ---- field order ------------------------------------------------------------------------

bool TFMQBIPSLIP2::CanEnterField(QWidget* W) const
{
    if (!W || !W->isEnabled())
        return false;
    // Visibility is judged relative to the form, so the answer is right even while the form itself
    // is not on the screen yet.
    bool visible = W->isVisibleTo(const_cast<TFMQBIPSLIP2*>(this));
    // The hidden header and footer of the enlarged line area come back when
    // one of their fields is entered.
    if (!visible && !IsDispHeaderPanel) {
        // In the enlarged line area the panel is hidden, so the test is made relative to that
        // panel. A field that is hidden for its own reasons is still refused.
        if (pnlHeadSlip->isAncestorOf(W))
            visible = W->isVisibleTo(pnlHeadSlip);
        else if (pnlFooter->isAncestorOf(W))
            visible = W->isVisibleTo(pnlFooter);
    }
    if (!visible)
        return false;
    // A disabled frame such as pnlSotoZeiTotal bars the fields in it. The form's own state is not
    // looked at.
    for (QWidget* p = W->parentWidget(); p && p != this; p = p->parentWidget())
        if (!p->isEnabled())
            return false;
    if (auto* e = dynamic_cast<TssEdit*>(W))
        return !e->isReadOnly();
    return true;
}

QWidget* TFMQBIPSLIP2::FirstField() const
{
    for (QWidget* w : FldSelItems)
        if (CanEnterField(w))
            return w;
    return nullptr;
}

// A hidden widget does not take the focus until it is shown, so the full header and footer come
// back first when the target is on one of them.
void TFMQBIPSLIP2::FocusTo(QWidget* W)
{
    if (!W)
        return;
    if (!IsDispHeaderPanel && (pnlHeadSlip->isAncestorOf(W) || pnlFooter->isAncestorOf(W)))
        SetHeaderShown(true);
    if (W == ipdYMD)
        ipdYMD->SetFocus();
    else
        W->setFocus();
}

// Moves on only after Enter. After Tab or a mouse click the user has already chosen where to go,
// and moving the focus here would override that choice.
void TFMQBIPSLIP2::FocusNextAfter(QWidget* Control)
{
    if (LastKey() != VK_RETURN)
        return;
    QWidget* n = NextInputItem(Control);
    if (n && n != Control)
        FocusTo(n);
}

// Exit handlers run in the middle of a focus change, when setting the focus again would be undone
// by the change still in progress. The timer of 0 runs the call after it has finished. Passing
// this as context drops the call if the form is destroyed in between.
void TFMQBIPSLIP2::RefuseStay(QWidget* W)
{
    QTimer::singleShot(0, this, [this, W] { FocusTo(W); });
}

// Common entry step of the fields. The value stored here is what F1 brings back and what a refused
// input falls back to, so a handler that replaces OnEnter still has to call this.
void TFMQBIPSLIP2::EnterField(QWidget* W)
{
    OldValue = QVariant();
    RememberValue(W);
    DspGuideMessage(W->property("QBHint").toString() + QStringLiteral("を入力してください。"));
    SetEntryButtons();
    DispLineStock();
}

// ---- header fields ------------------------------------------------------------------------

void TFMQBIPSLIP2::WireHeader()
{
    for (TssEdit* e : {edtCstmCD, edtCstmNM, edtBranchNM, edtTantoCD, edtClssCD, edtSlipNo})
        e->OnEnter = [this, e](TObject*) { EnterField(e); };
    edtCstmCD->OnExit = [this](TObject*) { CstmCDExit(); };
    edtCstmNM->OnExit = [this](TObject*) {
        // F1 gives up the edit: the old text returns and the record is not touched. The slip
        // number works the same way.
        if (LastKey() == VK_F1) {
            edtCstmNM->SetText(OldValue.toString());
            return;
        }
        StrToFixed(Slip_Rec.CSTM_NM, 32, edtCstmNM->Text());
        HeaderTextTaken();
    };
    edtBranchNM->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1) {
            edtBranchNM->SetText(OldValue.toString());
            return;
        }
        StrToFixed(Slip_Rec.BRANCH_NM, 32, edtBranchNM->Text());
        HeaderTextTaken();
    };
    edtTantoCD->OnExit = [this](TObject*) { TantoCDExit(); };
    // Replaces the handler set in the loop above, so it has to call EnterField itself.
    edtClssCD->OnEnter = [this](TObject*) {
        EnterField(edtClssCD);
        // An empty field stands for department 999. Storing it that way gives ClssCDExit one value
        // to test, and it turns 999 back into an empty field.
        if (OldValue.toString().isEmpty())
            OldValue = QStringLiteral("999");
    };
    edtClssCD->OnExit = [this](TObject*) { ClssCDExit(); };
    edtSlipNo->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1) {
            edtSlipNo->SetText(OldValue.toString());
            return;
        }
        StrToFixed(Slip_Rec.SLIP_NO, 6, edtSlipNo->Text().left(6));
        HeaderTextTaken();
    };
    ipdYMD->OnEnter = [this](TObject*) {
        ipdYMD->setProperty("QBHint", Calc.IsReversalSlip() ? QStringLiteral("誤りを発見した日付") : QStringLiteral("納品日"));
        EnterField(ipdYMD);
        // The date is also remembered as a number, because YMDExit puts it back through
        // SetSeirekiINT and needs to know whether there was one.
        OldDate = ipdYMD->EnteredYmd();
    };
    ipdYMD->OnExit = [this](TObject*) { YMDExit(); };
    cbxDomain->OnEnter = [this](TObject*) { EnterField(cbxDomain); };
    cbxSlipTenka->OnEnter = [this](TObject*) { EnterField(cbxSlipTenka); };
    cbxDomain->OnChange = [this](TObject*) {
        // DspHeader sets the index from the record as well. Without the focus test that would
        // count as a choice by the user and start another change.
        if (cbxDomain->hasFocus())
            SetDomain(cbxDomain->ItemIndex() == 0 ? 1 : 0);
    };
    cbxSlipTenka->OnChange = [this](TObject*) {
        // Method 3 has a single entry and cannot be changed here. For the other two, index 1 is
        // the inside method 2 and index 0 the outside method 1.
        if (cbxSlipTenka->hasFocus() && Slip_Rec.KND_CMTX_SHIFT != 3)
            SetTaxMethod(cbxSlipTenka->ItemIndex() == 1 ? 2 : 1);
    };
}

// Accepts a supplier only if the code is positive, not 999999, known, allowed for this kind of
// slip and, when it is new to the slip, linked. Any failure restores the old code and brings the
// focus back, whichever key was used to leave. The record changes only after all the checks.
void TFMQBIPSLIP2::CstmCDExit()
{
    const int code = edtCstmCD->AsInteger();
    const int kept = OldValue.toString().toInt();
    auto restore = [this, kept] {
        edtCstmCD->SetText(kept > 0 ? QStringLiteral("%1").arg(kept, 6, 10, QLatin1Char('0')) : QString());
        RefuseStay(edtCstmCD);
    };
    // F1 with the code unchanged leaves at once. This lets the user out of an empty field, which
    // the checks below would refuse.
    if (LastKey() == VK_F1 && code == kept)
        return;
    TFDQuery* q = nullptr;
    if (code <= 0 || code == 999999 || !DMQBPRMSlip->GetQuery_Sire(code, q)) {
        restore();
        return;
    }
    if (!IsDispMode()) {
        const bool cash = KindOfSlip() == 5;
        if (SlipCol_Int(q, cash ? "IS_USE_GENKIN" : "IS_USE_KAKE") == 0) {
            ConfirmMsg(QStringLiteral("当取引先には%1伝票の入力はできません。").arg(cash ? QStringLiteral("現金仕入") : QStringLiteral("掛仕入")));
            restore();
            return;
        }
    }
    if (code != Slip_Rec.CSTM_CD && !DMQBPRMSlip->GetQuery_SireLink(code, q)) {
        restore();
        return;
    }
    // Supplier data is fetched only for a different code. Confirming the same code keeps a name or
    // branch that was changed by hand on this slip.
    if (code != Slip_Rec.CSTM_CD) {
        Slip_Rec.CSTM_CD = code;
        DMQBPRMSlip->SetInfo_Sire(code, Slip_Rec, true);
        Slip_Rec.Meisai_List = nullptr;
        Slip_Rec.Tegata_List = nullptr;
    }
    ReCalcSlip();
    // A new slip gets its number as soon as it has a supplier. A number already in the field is
    // kept.
    if (IsNewMode() && edtSlipNo->Text().trimmed().isEmpty())
        StrToFixed(Slip_Rec.SLIP_NO, 6, DMQBPRMSlip->GetSlipNo(2).left(6));
    // The order counts: the redraw shows the new supplier, the enabling follows its tax method,
    // and only then can the next field be chosen, since a disabled one has to be skipped.
    DspHeader();
    SetFieldEnabled();
    FocusNextAfter(edtCstmCD);
}

void TFMQBIPSLIP2::TantoCDExit()
{
    const QString kept = OldValue.toString();
    auto restore = [this, kept] {
        edtTantoCD->SetText(kept.toInt() > 0 ? kept : QString());
        // After Enter the focus returns to the field. Left in another way, the old code is
        // restored and the user goes on to the chosen field.
        if (LastKey() == VK_RETURN)
            RefuseStay(edtTantoCD);
    };
    if (LastKey() == VK_F1) {
        edtTantoCD->SetText(kept);
        return;
    }
    // No staff member (999999) is the field left empty, never typed.
    const int code = edtTantoCD->Text().trimmed().toInt();
    // An empty field or a number below 1 means no staff member and is passed on as 999999, while
    // 999999 typed by hand is refused.
    const bool taken = code != 999999
                       && TakeHeadCode(
                           edtTantoCD, code < 1 ? 999999 : code, Slip_Rec.TANTO_CD, 999999,
                           [this](int C, TFDQuery*& Q) { return DMQBPRMSlip->GetQuery_Tanto(C, Q); },
                           [this](int C, TFDQuery*& Q) { return DMQBPRMSlip->GetQuery_TantoLink(C, Q); },
                           [this](int C, bool Changed) {
                               Slip_Rec.TANTO_CD = C;
                               DMQBPRMSlip->SetInfo_Tanto(C, Slip_Rec, Changed);
                           });
    if (!taken)
        restore();
}

// A name or number taken from its field is drawn again at once, as the codes
// are: the compact header of the enlarged line area shows it too.
void TFMQBIPSLIP2::HeaderTextTaken()
{
    DspHeader();
    SetFieldEnabled();
}

// Shared by the staff and department codes. It returns false without touching the record when a
// check fails, and the caller restores the field. Take stores the code and learns whether it is a
// change. The redraw and enabling come before the focus moves, as for the supplier.
bool TFMQBIPSLIP2::TakeHeadCode(TssEdit* E, int Code, int Current, int None, const THeadCodeCheck& Known,
                                const THeadCodeCheck& Linked, const std::function<void(int, bool)>& Take)
{
    TFDQuery* q = nullptr;
    // The code for none needs no check. An unchanged code only has to exist, and a changed one
    // must also pass Linked: with 12 on the slip, typing 12 asks only Known, while typing 15 asks
    // both.
    if (Code != None && (!Known(Code, q) || (Code != Current && !Linked(Code, q))))
        return false;
    Take(Code, Code != Current);
    Slip_Rec.Meisai_List = nullptr;
    Slip_Rec.Tegata_List = nullptr;
    DspHeader();
    SetFieldEnabled();
    FocusNextAfter(E);
    return true;
}

void TFMQBIPSLIP2::ClssCDExit()
{
    const QString kept = OldValue.toString();
    auto restore = [this, kept] {
        edtClssCD->SetText(kept == QLatin1String("999") ? QString() : kept);
        if (LastKey() == VK_RETURN)
            RefuseStay(edtClssCD);
    };
    if (LastKey() == VK_F1) {
        edtClssCD->SetText(kept == QLatin1String("999") ? QString() : kept);
        return;
    }
    // No department (999) is the field left empty, never typed.
    const QString text = edtClssCD->Text().trimmed();
    // Zero is a valid department, so emptiness is tested on the text: an empty field becomes 999,
    // and "0" becomes department 0. Typing 999 is refused.
    const bool taken = text != QLatin1String("999")
                       && TakeHeadCode(
                           edtClssCD, text.isEmpty() ? 999 : text.toInt(), Slip_Rec.CLSS_CD, 999,
                           [this](int C, TFDQuery*& Q) { return DMQBPRMSlip->GetQuery_Clss(C, Q); },
                           [this](int C, TFDQuery*& Q) { return DMQBPRMSlip->GetQuery_ClssLink(C, Q); },
                           [this](int C, bool Changed) {
                               Slip_Rec.CLSS_CD = C;
                               DMQBPRMSlip->SetInfo_Clss(C, Slip_Rec, Changed);
                           });
    if (!taken)
        restore();
}

void TFMQBIPSLIP2::YMDExit()
{
    const bool enter = LastKey() == VK_RETURN;
    auto putBack = [this] {
        if (OldDate > 0)
            ipdYMD->Date()->SetSeirekiINT(OldDate);
        else
            ipdYMD->Clear();
    };
    if (LastKey() == VK_F1) {
        putBack();
        return;
    }
    const int ymd = ipdYMD->EnteredYmd();
    // 0 means the date is accepted. 1 means it is later than the working date and is the only case
    // with a message; other results simply put the old date back. The focus returns to the field
    // only after Enter.
    const int chk = Calc.CheckDate(ymd, TLK_EXEINFO.WorkYmd);
    if (chk != 0) {
        if (chk == 1) {
            ErrCode = 1;
            if (enter)
                ConfirmMsg(QStringLiteral("本日の日付を超えています。"));
        }
        putBack();
        if (enter)
            RefuseStay(ipdYMD);
        return;
    }
    const int old = Slip_Rec.TRD_YMD;
    Slip_Rec.TRD_YMD = ymd;
    // A planned billing or payment date must not lie before the slip date. If either one now does,
    // both are reset to 0, meaning the usual terms, because the payment date depends on the
    // billing date. Dates of 0 are left out of the test, so an ordinary slip gives no message.
    if ((Slip_Rec.BIL_PRT_YOTEI_YMD > 0 && Slip_Rec.BIL_PRT_YOTEI_YMD < ymd)
        || (Slip_Rec.RCV_PAY_YOTEI_YMD > 0 && Slip_Rec.RCV_PAY_YOTEI_YMD < ymd)) {
        Slip_Rec.BIL_PRT_YOTEI_YMD = 0;
        Slip_Rec.RCV_PAY_YOTEI_YMD = 0;
        InfoMessage(QStringLiteral("納品日を%1以降の日付に変更したため、\n%2は「約定通り」に変更されます。")
                        .arg(QStringLiteral("支払予定日"), QStringLiteral("支払予定日")));
    }
    // The rates for the new date are loaded first, because TaxTableChanged copies them from ZeiTbl
    // into the lines. ReCalcSlip comes last and calculates with the result.
    if (old != ymd) {
        DMQBPRMSlip->SetZeiTable(ymd);
        TaxTableChanged(old, ymd);
    }
    ReCalcSlip();
    DspHeader();
    SetFieldEnabled();
}

// Decides which rates follow a new slip date by themselves and tells the user about the rest. It
// changes rates only; the tax amounts are left to the ReCalcSlip call in YMDExit.
void TFMQBIPSLIP2::TaxTableChanged(int OldYmd, int NewYmd)
{
    // Nothing happens when both dates fall under the same rate table, when there was no earlier
    // date, or on a reversal slip, which keeps the rates it repeats.
    if (Calc.IsReversalSlip() || !DMQB_MASTER || OldYmd <= 0
        || DMQB_MASTER->SelectZeirituTable(OldYmd) == DMQB_MASTER->SelectZeirituTable(NewYmd))
        return;
    const bool goods = Slip_Rec.KND_MEISAI_INP == 1;
    bool affected = false, allFollow = true;
    for (int i = 0; i < Calc.MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(Calc.MList, i);
        const bool taxable = Calc.IsTaxable(L);
        if (goods) {
            const bool byDate = L.WKG_IS_USE_SI_CMTX_NO == 1;
            // Only goods whose rate is chosen by date move to the new table; those with a fixed
            // rate keep it. The number is checked to be from 1 to 5 because it is used as an index
            // into ZeiTbl.
            if (taxable && byDate && L.WKG_SI_CMTX_NO >= 1 && L.WKG_SI_CMTX_NO <= 5) {
                L.CMTX_RIT = DMQBPRMSlip->ZeiTbl[L.WKG_SI_CMTX_NO];
                L.WK_CMTX_NO = L.WKG_SI_CMTX_NO;
                MeisaiList_Update(Calc.MList, i, L);
            }
            // One line that is not taxed or has a fixed rate is enough to stop the slip's own rate
            // from following by itself. With no lines at all it still counts as following.
            if (!taxable || !byDate)
                allFollow = false;
        }
        // Lines without an amount have no tax to change, so they give no reason for a message.
        if (taxable && L.TRD_GAK != Currency())
            affected = true;
    }
    const bool taxTyped = Calc.SlipTaxApplies() && Slip_Rec.SOTO_CMTX_GAK != Currency();
    const int shift = Slip_Rec.KND_CMTX_SHIFT;
    auto slipRate = [this] {
        // A rate number below 1 means none was chosen, and the first rate of the table is used.
        const int no = Slip_Rec.WK_CMTX_NO < 1 ? 1 : Slip_Rec.WK_CMTX_NO;
        Slip_Rec.WK_CMTX_RIT = DMQBPRMSlip->ZeiTbl[no];
    };
    const QString head = QStringLiteral("「%1」を変更したことで消費税率を「日付判定」する商品の\n税率が変わります。").arg(QStringLiteral("納品日"));
    QString text;
    if (goods) {
        // The tax is on the slip total here and every line follows the date, so the slip's rate
        // may follow as well. It does so only for a rate number below 2; a higher one stays as it
        // is.
        if (shift == 3 && allFollow) {
            if (Slip_Rec.WK_CMTX_NO < 2)
                slipRate();
            if (affected || taxTyped)
                text = head;
        } else if (shift == 3) {
            if (affected)
                text = head + QStringLiteral("\n※「消費税(外税)」の税率は自動で変更されません。\n　税率を変更する場合は、「金額」欄にカーソルを移動し「F2税率」\n　ボタンをクリックしてください。");
        } else if (affected) {
            text = head + QStringLiteral("\n変更後の税率で、消費税額を再計算します。");
        }
    } else if (shift == 3) {
        // Amount lines keep their rates. Once amounts or tax have been entered, the user is told
        // to change the rates by hand; while there are none, the slip's rate moves to the new
        // table without a message.
        if (affected || taxTyped)
            text = QStringLiteral("参照先の税率テーブルが変更されました。\n明細および「消費税(外税)」の税率は自動で変更されません。\n税率を変更する場合は、「金額」欄にカーソルを移動し「F2税率」\nボタンをクリックしてください。");
        else if (Slip_Rec.WK_CMTX_NO < 2)
            slipRate();
    } else if (affected) {
        text = QStringLiteral("参照先の税率テーブルが変更されました。\n明細の税率は自動で変更されません。税率を変更する場合は、\n「金額」欄にカーソルを移動し、「F2税率」ボタンをクリック\nしてください。");
    }
    // An empty text means that no entered figure is affected, so the date change goes through
    // silently.
    if (!text.isEmpty())
        InfoMessage(text);
}
