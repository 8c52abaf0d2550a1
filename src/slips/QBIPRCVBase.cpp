// The frame of the receipt and payment list screens: controls, grid
// binding, drawing, column views, keys of the bars, showing and closing.
#include "slips/QBIPRCVBase.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBCFTOKUINFO.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Rcv.h"
#include "util/ssWareki.h"
#include "masters/QBSLKOZA.h"
#include "platform/vcl/Classes.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <cstdlib>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>

// One table serves the whole program. It is handed out by reference, so a hook assigned through it
// is seen by the later calls of QBShowPartnerInfo and QBShowPartnerLedger, which test for an empty
// hook before calling it.
TQBMoneySlipHooks& QBMoneySlipHooks()
{
    static TQBMoneySlipHooks hooks;
    return hooks;
}

// Customers have their window built in here; suppliers go through the SiireInfo hook. With no hook
// set, the owner shows a guide message and nothing opens.
void QBShowPartnerInfo(TFMWGPR_011* Owner, bool IsToku, int Code)
{
    if (IsToku) {
        std::unique_ptr<TFMQBCFTOKUINFO> w(new TFMQBCFTOKUINFO(Owner));
        w->execute(Code);
        return;
    }
    const auto& hook = QBMoneySlipHooks().SiireInfo;
    if (!hook) {
        Owner->DspGuideMessage(QStringLiteral("「仕入先情報」の画面はこの版ではまだ用意されていません。"));
        return;
    }
    hook(Owner, Code);
}

// The picker starts from the caller's AP record, and that record is written back whatever the
// result, so a cancelled search updates it too. Only the record of the chosen side is touched. The
// return value is the picker's own, and Code is passed by reference for it to fill.
Word QBPickMoneySlipPartner(TComponent* Owner, bool IsToku, int& Code, TQBSLTOKU_AP_Rec& TokuAP,
                            TQBSLSIIRE_AP_Rec& SiireAP)
{
    Word r = 0;
    if (IsToku) {
        std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(Owner));
        l->SetLK_APRecord(TokuAP);
        r = l->Execute(true, QStringLiteral("SEI"), Code);
        TokuAP = l->LK_APRecord();
    } else {
        std::unique_ptr<TFMQBSLSIIRE> l(new TFMQBSLSIIRE(Owner));
        l->SetLK_APRecord(SiireAP);
        r = l->Execute(true, QStringLiteral("ALL"), Code);
        SiireAP = l->LK_APRecord();
    }
    return r;
}

// The ledger runs under another menu string, E1_1 for customers and E2_1 for suppliers, and the
// owner's own string has to come back afterwards. It is therefore restored on the normal path and
// also before an exception is passed on; otherwise the owner would keep working under the ledger's
// menu. A missing hook returns before anything is changed.
void QBShowPartnerLedger(TFMWGPR_011* Owner, bool IsToku, const QString& View, int CstmCD, int SeikyuCD, int ProcYM,
                         const QString& Name)
{
    const auto& hook = QBMoneySlipHooks().Ledger;
    if (!hook) {
        Owner->DspGuideMessage(QStringLiteral("「%1」の画面はこの版ではまだ用意されていません。").arg(Name));
        return;
    }
    const QString keep = Owner->MenuString();
    Owner->SetMenuString(IsToku ? QStringLiteral("E1_1") : QStringLiteral("E2_1"));
    try {
        hook(Owner, View, CstmCD, SeikyuCD, ProcYM);
    } catch (...) {
        Owner->SetMenuString(keep);
        throw;
    }
    Owner->SetMenuString(keep);
}

namespace {

const QColor kRecvColor(9, 89, 48);
const QColor kPayColor(102, 87, 10);

QLabel* MakeLabel(QWidget* Parent, const QString& Text, int X, int Y, int W, int H)
{
    auto* l = new QLabel(Text, Parent);
    l->setGeometry(X, Y, W, H);
    return l;
}

void ColorLabel(QLabel* L, const QColor& Back, const QColor& Fore)
{
    L->setAutoFillBackground(true);
    L->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(Back.name(), Fore.name()));
}

// Digits and Fmt count for numeric fields alone. Callers making a text field pass 0 and an empty
// format, then set the length themselves, as edtOtln does with SetMaxLength(40).
TssEdit* MakeEdit(TComponent* Owner, QWidget* Parent, const QString& Name, bool Numeric, int Digits,
                  const QString& Fmt, const QString& Hint)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    if (Numeric) {
        e->SetInputMode(imNumeric);
        e->SetMaxLenSeisu(Digits);
        e->SetMaxLenMoji(Digits);
        e->SetNumFormat(Fmt);
        e->SetNumSpaceOK(true);
        e->SetAlignment(TAlignment::taRightJustify);
    }
    e->setFrame(false);
    e->setToolTip(Hint);
    return e;
}

// Wraps the fields of one grid cell in a borderless panel without margins, so that they fill the
// cell edge to edge. The fields are moved from their first parent into the panel, in the order of
// the list: era year, month and day stand left to right. The panel starts hidden, and BindGrid
// later registers it with the grid control for its column.
TPanel* MakeCellPanel(TComponent* Owner, QWidget* Parent, const QString& Name, const QList<QWidget*>& Edits)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->hide();
    auto* lay = new QHBoxLayout(p);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    for (QWidget* w : Edits) {
        w->setParent(p);
        lay->addWidget(w);
    }
    // Entering the cell puts the cursor into its first field.
    if (!Edits.isEmpty())
        p->setFocusProxy(Edits.first());
    return p;
}

} // namespace

// The order of the steps matters. List_Slip must exist before BindGrid hands it to the grid
// control, and BuildControls must have made the grid and the cell panels that BindGrid registers.
// The list is sized for TSlipRcv_Rec, the type every row handler reads and writes, so the two must
// change together.
TFMQBIPRCVBase::TFMQBIPRCVBase(TComponent* AOwner, int Side, bool Bank)
    : TFMWGPR_011(AOwner), FSide(Side), FBank(Bank)
{
    KeyPreview = true;
    SetClientSize(1000, 640);
    List_Slip = new TObj_List(sizeof(TSlipRcv_Rec));
    BuildControls();
    BindGrid();
    BindCells();
    // The real windows; tests put their answers in place.
    KozaList = [this](bool DspF10, int& BankSeq) -> Word {
        std::unique_ptr<TFMQBSLKOZA> l(new TFMQBSLKOZA(this));
        l->FlgDspF10 = DspF10;
        return l->Execute(false, BankSeq);
    };
    // Both sides follow the same steps: lend the AP record, run the multiple choice into Codes,
    // take the record back. Mind the argument order of Execute2: the customer list takes the flag
    // before Codes, the supplier list after it.
    PartnerListMulti = [this](TStringList* Codes) -> Word {
        Word r = 0;
        if (IsReceipt()) {
            std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(this));
            l->LK_IsDspF10 = true;
            l->SetLK_APRecord(SLTOKU_AP_Rec);
            r = l->Execute2(true, QStringLiteral("SEI"), true, Codes);
            SLTOKU_AP_Rec = l->LK_APRecord();
        } else {
            std::unique_ptr<TFMQBSLSIIRE> l(new TFMQBSLSIIRE(this));
            l->LK_IsDspF10 = true;
            l->SetLK_APRecord(SLSIIRE_AP_Rec);
            r = l->Execute2(true, QStringLiteral("ALL"), Codes, true);
            SLSIIRE_AP_Rec = l->LK_APRecord();
        }
        return r;
    };
    // The tests run from left to right and stop at the first failure, so a missing DMQB_MRL simply
    // means the link is not in use, and the company is asked about only once the link version is
    // at least 1.
    Mrl.InUse = [] {
        return DMQB_MRL && DMQB_MRL->GetLinkVersion() >= 1 && DMQB_MRL->IsUseLink(TLK_EXEINFO.CompanyCd, QB)
               && DMQB_MRL->IsLinkStart(TLK_EXEINFO.CompanyCd, QB);
    };
    Mrl.OpenSubDB = [] { return DMQB_MRL && DMQB_MRL->SetupMRLSubDB(TLK_EXEINFO.CompanyCd); };
    Mrl.CloseSubDB = [] {
        if (DMQB_MRL)
            DMQB_MRL->DisconnectMRLSubDB();
    };
    // TokuToSire picks the direction of the lookup: true goes from a customer code to a supplier
    // code, false the other way. Without DMQB_MRL the answer is 0.
    Mrl.PairedCode = [](int Code, bool TokuToSire) {
        if (!DMQB_MRL)
            return 0;
        return TokuToSire ? DMQB_MRL->GetMRLCSTM_TokuToSireCD(Code) : DMQB_MRL->GetMRLCSTM_SireToTokuCD(Code);
    };
}

// FormClose clears FMRLSubDBOpen after disconnecting, so a screen that was closed and then freed
// disconnects once. The branch here serves a screen freed while its side database is still open.
TFMQBIPRCVBase::~TFMQBIPRCVBase()
{
    // A screen freed without being closed leaves no side database open.
    if (FMRLSubDBOpen && Mrl.CloseSubDB)
        Mrl.CloseSubDB();
    FMRLSubDBOpen = false;
    delete List_Slip;
    List_Slip = nullptr;
}

QString TFMQBIPRCVBase::SideWord() const
{
    return IsReceipt() ? QStringLiteral("入金") : QStringLiteral("支払");
}

QColor TFMQBIPRCVBase::HeadColor() const
{
    return IsReceipt() ? kRecvColor : kPayColor;
}

// Worked out by exclusion: a kind screen whose menu is none of the six listed ones counts as
// other, and that includes SMenu_Else, which Execute sets when it gets no slip module. A new kind
// with its own menu value must be added here, or it will be treated as other.
bool TFMQBIPRCVBase::IsOtherKind() const
{
    return !FBank && wkSlipMenu != SMenu_1111Recv && wkSlipMenu != SMenu_1121Recv && wkSlipMenu != SMenu_1124Recv
           && wkSlipMenu != SMenu_1111Pay && wkSlipMenu != SMenu_2111Pay && wkSlipMenu != SMenu_2144Pay;
}

// Only 1121 on the receipt side and 2111 on the payment side count as bills; 1124 and 2144 do not,
// although their date titles match those of the bill screens.
bool TFMQBIPRCVBase::IsBillKind() const
{
    return wkSlipMenu == SMenu_1121Recv || wkSlipMenu == SMenu_2111Pay;
}

// Creates the controls for both screen families. The fee field and its totals exist on bank
// screens, while the trade kind, bill and offset fields exist on the others. Code shared by both
// families therefore has to test these pointers before use, as ApplyAmountFont and OnRowEnter do.
void TFMQBIPRCVBase::BuildControls()
{
    pnlIpHead = new TPanel(this, this);
    pnlIpHead->SetName(QStringLiteral("pnlIpHead"));
    pnlIpHead->SetBevelOuter(TPanelBevel::bvNone);
    lblSlip = MakeLabel(pnlIpHead, IsReceipt() ? QStringLiteral("入金伝票") : QStringLiteral("支払伝票"), 0, 0, 90, 44);
    lblSlip->setAlignment(Qt::AlignCenter);
    ColorLabel(lblSlip, HeadColor(), Qt::white);
    lblIpKbnTL = MakeLabel(pnlIpHead, IsReceipt() ? QStringLiteral("入金区分") : QStringLiteral("支払区分"), 100, 2, 70, 20);
    lblIpKbn = MakeLabel(pnlIpHead, QString(), 172, 2, 120, 20);
    MakeLabel(pnlIpHead, QStringLiteral("勘定科目"), 300, 2, 64, 20);
    lblItemCd = MakeLabel(pnlIpHead, QString(), 366, 2, 70, 20);
    lblItemNm = MakeLabel(pnlIpHead, QString(), 440, 2, 200, 20);
    if (FBank) {
        MakeLabel(pnlIpHead, QStringLiteral("銀行名／支店名"), 100, 24, 110, 20);
        lblBkNm = MakeLabel(pnlIpHead, QString(), 212, 24, 300, 20);
        MakeLabel(pnlIpHead, QStringLiteral("口座番号"), 520, 24, 64, 20);
        lblKozaNo = MakeLabel(pnlIpHead, QString(), 586, 24, 120, 20);
    } else {
        lblNote = MakeLabel(pnlIpHead, QStringLiteral("（小切手の入金を含む）"), 100, 24, 240, 20);
        lblNote->hide();
        // The kind screens draw their whole header in the side's colour, as
        // the slip label, so that a receipt list and a payment list tell
        // apart at a glance; the bank screens' header, which shows the
        // chosen account, stays plain.
        pnlIpHead->SetColor(RGB(HeadColor().red(), HeadColor().green(), HeadColor().blue()));
        // This must follow the creation of the header labels, because it recolours those already
        // present. lblSlip is left out since ColorLabel has given it a background of its own.
        for (QLabel* l : pnlIpHead->findChildren<QLabel*>())
            if (l != lblSlip)
                l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }

    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetBevelOuter(TPanelBevel::bvNone);
    pnlTitle->SetColor(RGB(HeadColor().red(), HeadColor().green(), HeadColor().blue()));

    sgrIpSlip = new TssStringGrid(this, this);
    sgrIpSlip->SetName(QStringLiteral("sgrIpSlip"));
    sgrIpSlip->SetFixedCols(0);
    sgrIpSlip->SetFixedRows(0);
    sgrIpSlip->SetDefaultRowHeight(22);
    // The column count and the number of entries in OrgWidth must agree, 9 for the bank screens
    // and 13 for the others, because both are indexed by the same column number.
    const int cols = FBank ? 9 : 13;
    sgrIpSlip->SetColCount(cols);
    sgrIpSlip->SetRowCount(99);
    if (FBank) {
        // The row number, the partner's name, the rate and the cleared
        // amount are only shown: a click there is refused by the grid, so
        // the cursor and the row being typed stay where they are.
        sgrIpSlip->OnSelectCell = [this](TObject*, int ACol, int, bool& CanSelect) {
            if (ACol == 0 || ACol == ColName() || ACol == ColTax() || ACol == ColTotal())
                CanSelect = false;
        };
    }
    if (FBank)
        OrgWidth = {26, 65, 409, 79, 112, 96, 69, 112, 367};
    else
        OrgWidth = {26, 65, 409, 79, 99, 117, 69, 83, 79, 55, 367, 65, 409};
    // Has to wait until here: it makes one title per grid column, so it needs the column count,
    // and it parents the titles to pnlTitle.
    BuildTitlePanels();
    // One list of alignments serves both families: a column number below zero, for a column the
    // screen lacks, is skipped. DispRec uses the same test when it fills cells.
    auto align = [this](int c, TAlignment a) {
        if (c >= 0)
            sgrIpSlip->SetColAlignment(c, a);
    };
    align(0, TAlignment::taRightJustify);
    align(ColCode(), TAlignment::taCenter);
    align(2, TAlignment::taLeftJustify);
    align(ColDate(), TAlignment::taCenter);
    align(ColGak(), TAlignment::taRightJustify);
    align(ColFuri(), TAlignment::taRightJustify);
    align(ColTax(), TAlignment::taRightJustify);
    align(ColTotal(), TAlignment::taRightJustify);
    align(ColMemo(), TAlignment::taLeftJustify);
    align(ColDrftYMD(), TAlignment::taCenter);
    align(ColAite(), TAlignment::taCenter);

    const QString codeHint = QStringLiteral("取引先コード");
    edtCstmCd = MakeEdit(this, this, FBank ? QStringLiteral("edtTokuCd") : QStringLiteral("edtCstmCd"), true, 6,
                         QStringLiteral("000000"), codeHint);
    edtCstmCd->SetAlignment(TAlignment::taCenter);
    pnlCstmCd = MakeCellPanel(this, this, FBank ? QStringLiteral("pnlTokuCd") : QStringLiteral("pnlCstmCd"), {edtCstmCd});
    const QString dateHint = IsReceipt() ? QStringLiteral("入金日") : QStringLiteral("支払日");
    edtTrdY = MakeEdit(this, this, QStringLiteral("edtTrdY"), true, 2, QStringLiteral("#"), dateHint);
    edtTrdM = MakeEdit(this, this, QStringLiteral("edtTrdM"), true, 2, QStringLiteral("#"), dateHint);
    edtTrdD = MakeEdit(this, this, QStringLiteral("edtTrdD"), true, 2, QStringLiteral("#"), dateHint);
    pnlTrdYMD = MakeCellPanel(this, this, QStringLiteral("pnlTrdYMD"), {edtTrdY, edtTrdM, edtTrdD});
    edtGak = MakeEdit(this, this, QStringLiteral("edtGak"), true, 9, QStringLiteral("#,##0"),
                      IsReceipt() ? QStringLiteral("入金額") : QStringLiteral("支払額"));
    pnlGak = MakeCellPanel(this, this, QStringLiteral("pnlGak"), {edtGak});
    // Digits is 0 because this is a text field; the next line sets its limit of 40 characters.
    edtOtln = MakeEdit(this, this, QStringLiteral("edtOtln"), false, 0, QString(), QStringLiteral("行摘要"));
    edtOtln->SetMaxLength(40);
    pnlOtln = MakeCellPanel(this, this, QStringLiteral("pnlOtln"), {edtOtln});
    if (FBank) {
        edtFuriGak = MakeEdit(this, this, QStringLiteral("edtFuriGak"), true, 7, QStringLiteral("#,##0"),
                              QStringLiteral("振込料"));
        pnlFuriGak = MakeCellPanel(this, this, QStringLiteral("pnlFuriGak"), {edtFuriGak});
    } else {
        cbxTrdNo = new TssComboBox(this, this);
        cbxTrdNo->SetName(QStringLiteral("cbxTrdNo"));
        cbxTrdNo->SetStyle(csDropDownList);
        cbxTrdNo->setToolTip(QStringLiteral("取引区分"));
        pnlTrdNo = MakeCellPanel(this, this, QStringLiteral("pnlTrdNo"), {cbxTrdNo});
        edtDrftNo = MakeEdit(this, this, QStringLiteral("edtDrftNo"), false, 0, QString(), QStringLiteral("手形番号"));
        edtDrftNo->SetInputMode(imX_Hankaku);
        edtDrftNo->SetMaxLength(8);
        pnlDrftNo = MakeCellPanel(this, this, QStringLiteral("pnlDrftNo"), {edtDrftNo});
        edtDrftY = MakeEdit(this, this, QStringLiteral("edtDrftY"), true, 2, QStringLiteral("#"), QStringLiteral("手形期日"));
        edtDrftM = MakeEdit(this, this, QStringLiteral("edtDrftM"), true, 2, QStringLiteral("#"), QStringLiteral("手形期日"));
        edtDrftD = MakeEdit(this, this, QStringLiteral("edtDrftD"), true, 2, QStringLiteral("#"), QStringLiteral("手形期日"));
        pnlDrftYMD = MakeCellPanel(this, this, QStringLiteral("pnlDrftYMD"), {edtDrftY, edtDrftM, edtDrftD});
        edtAiteCd = MakeEdit(this, this, QStringLiteral("edtAiteCd"), true, 6, QStringLiteral("000000"),
                             QStringLiteral("相殺する取引先コード"));
        edtAiteCd->SetAlignment(TAlignment::taCenter);
        pnlAiteCd = MakeCellPanel(this, this, QStringLiteral("pnlAiteCd"), {edtAiteCd});
    }
    // Makes a right-aligned total on a pale yellow ground. Bank screens get three of these and the
    // others one; CalcTotal fills them.
    auto total = [this](const QString& Name) {
        auto* l = new TLabel(this, this);
        l->SetName(Name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setAutoFillBackground(true);
        l->SetColor(RGB(255, 255, 229));
        return l;
    };
    lblGakSmT = new TLabel(this, this);
    lblGakSmT->SetName(QStringLiteral("lblGakSmT"));
    lblGakSmT->SetCaption(QStringLiteral("合計"));
    lblGakSmT->setAlignment(Qt::AlignCenter);
    lblGakSm = total(QStringLiteral("lblGakSm"));
    if (FBank) {
        lblFuriGakSm = total(QStringLiteral("lblFuriGakSm"));
        lblTotalGakSm = total(QStringLiteral("lblTotalGakSm"));
    }
}

void TFMQBIPRCVBase::BuildTitlePanels()
{
    // One title per grid column. The main view's titles stand on the strip
    // itself; the titles of the other views stand on panels that cover the
    // strip from their first column to its right edge.
    auto panel = [this](const QString& Name, const QColor& Back) {
        auto* p = new TPanel(this, pnlTitle);
        p->SetName(Name);
        p->SetBevelOuter(TPanelBevel::bvNone);
        p->SetColor(RGB(Back.red(), Back.green(), Back.blue()));
        p->setGeometry(0, 0, 0, 0);
        p->hide();
        return p;
    };
    pnlOtlnTL = panel(QStringLiteral("pnlOtlnTL"), HeadColor());
    if (!FBank) {
        pnlDrftTL = panel(QStringLiteral("pnlDrftTL"), HeadColor());
        // The offset partner is of the other side, in the other side's colour.
        pnlAiteTL = panel(IsReceipt() ? QStringLiteral("pnlSiireTL") : QStringLiteral("pnlCstmTL"),
                          IsReceipt() ? kPayColor : kRecvColor);
    }
    // The parent chosen here decides who places the title later: LayoutTitles sets those on
    // pnlTitle by main-view position, and those on a panel from that panel's left edge.
    for (int c = 0; c < sgrIpSlip->ColCount(); ++c) {
        QWidget* parent = pnlTitle;
        if (c == ColMemo())
            parent = pnlOtlnTL;
        else if (!FBank && (c == ColDrftNo() || c == ColDrftYMD()))
            parent = pnlDrftTL;
        else if (!FBank && (c == ColAite() || c == 12))
            parent = pnlAiteTL;
        auto* t = new QLabel(parent);
        t->setAlignment(Qt::AlignCenter);
        t->setStyleSheet(QStringLiteral("color: white; background: transparent;"
                                        " border-right: 1px solid rgba(255, 255, 255, 110);"));
        if (!FBank && c == 9)
            t->hide(); // the hidden column has no title
        // The hidden title is added as well, so that an index into lblTitles stays equal to the
        // grid column number. RowTitle and LayoutTitles rely on that.
        lblTitles << t;
    }
}

// Left edge of a column within the title strip, reckoned from the design widths and not from the
// grid's current ones, so it holds even while a view hides columns. Example with no offset and no
// name cut: column 3 starts at 26 + 65 + 409 plus three lines, that is 503. With FNameCut at 76 it
// starts at 427, because the cut is taken off once the name column has been passed.
int TFMQBIPRCVBase::MainColLeft(int ACol) const
{
    // The titles line up with the grid's cells: inside its border, and one
    // pixel of line after every column.
    int x = sgrIpSlip ? sgrIpSlip->x() - pnlTitle->x() + sgrIpSlip->ClientOrigin().x() : 0;
    for (int c = 0; c < ACol && c < int(OrgWidth.size()); ++c)
        x += OrgWidth[c] + 1 - (c == ColName() ? FNameCut : 0);
    return x;
}

QString TFMQBIPRCVBase::AmountFontName()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

// Works on a copy of each font and replaces the name alone, so size and style stay as they were.
// Totals that the screen family does not have are null and are skipped.
void TFMQBIPRCVBase::ApplyAmountFont()
{
    auto face = [](TFont F) {
        F.Name = AmountFontName();
        return F;
    };
    edtGak->SetFont(face(edtGak->Font()));
    if (edtFuriGak)
        edtFuriGak->SetFont(face(edtFuriGak->Font()));
    const QList<int> cols = FBank ? QList<int>{ColGak(), ColFuri(), ColTax(), ColTotal()} : QList<int>{ColGak(), ColTax()};
    for (int c : cols)
        sgrIpSlip->SetColFont(c, face(sgrIpSlip->ColFont(c)));
    for (TLabel* l : {lblGakSm, lblFuriGakSm, lblTotalGakSm})
        if (l)
            l->SetFont(face(l->Font()));
}

// Gives the title for a column by side, family and menu. LayoutTitles calls it for every column
// except the tax column. An unknown column gets an empty title.
QString TFMQBIPRCVBase::RowTitle(int Col) const
{
    const bool r = IsReceipt();
    if (Col == 0)
        return QStringLiteral("行");
    if (Col == ColCode())
        return QStringLiteral("ｺｰﾄﾞ");
    if (Col == 2)
        return FBank ? (r ? QStringLiteral("得　意　先　名") : QStringLiteral("仕　入　先　名"))
                     : (r ? QStringLiteral("得　　意　　先　　名") : QStringLiteral("仕　　入　　先　　名"));
    if (Col == ColDate()) {
        if (FBank)
            return r ? QStringLiteral("入金日") : QStringLiteral("支払日");
        switch (wkSlipMenu) {
        case SMenu_1121Recv:
        case SMenu_1124Recv: return QStringLiteral("受入日");
        case SMenu_2111Pay:
        case SMenu_2144Pay: return QStringLiteral("振出日");
        default: return r ? QStringLiteral("入金日") : QStringLiteral("支払日");
        }
    }
    if (Col == ColKind())
        return IsOtherKind() ? QStringLiteral("取引区分") : QString();
    if (Col == ColGak()) {
        if (FBank)
            return r ? QStringLiteral("預金入金額") : QStringLiteral("預金支払額");
        switch (wkSlipMenu) {
        case SMenu_1111Recv: return QStringLiteral("現金入金額");
        case SMenu_1111Pay: return QStringLiteral("現金支払額");
        case SMenu_1121Recv:
        case SMenu_2111Pay: return QStringLiteral("手形金額");
        case SMenu_1124Recv: return QStringLiteral("受入額");
        case SMenu_2144Pay: return QStringLiteral("振出額");
        default: return QStringLiteral("税込み金額");
        }
    }
    if (Col == ColFuri())
        return QStringLiteral("振 込 料");
    // The tax title is settled elsewhere, so the label itself is the source and its present text
    // is returned. value() gives null while the list has no such entry, which ends in an empty
    // string.
    if (Col == ColTax())
        return lblTitles.value(ColTax()) ? lblTitles.value(ColTax())->text() : QString();
    if (Col == ColTotal())
        return r ? QStringLiteral("入金消込額") : QStringLiteral("支払消込額");
    if (Col == ColDrftNo())
        return QStringLiteral("手形番号");
    if (Col == ColDrftYMD())
        return QStringLiteral("手形期日");
    if (Col == ColMemo())
        return QStringLiteral("行　　　　摘　　　　要");
    if (Col == ColAite())
        return r ? QStringLiteral("仕入先") : QStringLiteral("得意先");
    if (!FBank && Col == 12)
        return r ? QStringLiteral("仕　　入　　先　　名") : QStringLiteral("得　　意　　先　　名");
    return QString();
}

// Follows the row and not the menu, unlike RowTitle: on a screen with mixed kinds, the hint
// changes from one row to the next.
QString TFMQBIPRCVBase::DateHint(const TSlipRcv_Rec& R) const
{
    if (!FBank && (IsBillRow(R) || R.WK_KND_TRD == 10))
        return IsReceipt() ? QStringLiteral("受入日") : QStringLiteral("振出日");
    return IsReceipt() ? QStringLiteral("入金日") : QStringLiteral("支払日");
}

// The order of the tests matters: a bill row is answered first, then kind 10, and the plain amount
// hint is left for the rest and for all bank rows.
QString TFMQBIPRCVBase::AmountHint(const TSlipRcv_Rec& R) const
{
    if (!FBank && IsBillRow(R))
        return QStringLiteral("手形金額");
    if (!FBank && R.WK_KND_TRD == 10)
        return IsReceipt() ? QStringLiteral("受入額") : QStringLiteral("振出額");
    return IsReceipt() ? QStringLiteral("入金額") : QStringLiteral("支払額");
}

// Shows the set of columns that suits the cell being entered, fits them to the grid and records
// the view in FView. On the kind screens, columns 7 and 8 bring up the bill view, 10 the memo and
// 11 the offset partner; any other column gives the main view. The partner name is visible in each
// of them, and column 9 in none.
void TFMQBIPRCVBase::SetColumnView(int ACol)
{
    const int cols = sgrIpSlip->ColCount();
    std::vector<bool> show(cols, false);
    // The memo takes the place of the amounts: beside the partner (and on
    // the bank screens the date), which say whose row it is.
    if (FBank) {
        const bool memo = ACol == ColMemo();
        for (int c = 0; c < cols; ++c)
            show[c] = memo ? (c <= ColDate() || c == ColMemo()) : c <= 7;
    } else {
        for (int c = 0; c < cols; ++c) {
            if (ACol == 7 || ACol == 8)
                show[c] = c <= 3 || c == 7 || c == 8;
            else if (ACol == 10)
                show[c] = c <= ColName() || c == ColMemo();
            else if (ACol == 11)
                show[c] = c <= 2 || c == 11 || c == 12;
            else
                show[c] = c <= 6;
        }
    }
    // A view is meant to be seen whole: where the grid is narrower than the
    // main view's design widths, the partner name gives up the difference
    // (down to a few characters), and a view that is still too wide takes
    // the rest from its last column, so that the grid never scrolls
    // sideways and pushes the partner or the amount out of sight.
    const int line = sgrIpSlip->GridLineWidth();
    const int room = sgrIpSlip->ClientWidth();
    const int mainLast = FBank ? ColTotal() : ColTax();
    int mainUsed = 0;
    for (int c = 0; c <= mainLast && c < cols; ++c)
        mainUsed += OrgWidth[c] + line;
    // Example on a bank screen with lines one pixel wide: the main view needs 968 + 8 = 976. With
    // a room of 900 the cut is 76 and the name shrinks from 409 to 333. The cut stops at 289,
    // which leaves the name 120 wide. While the grid has no width yet, nothing is cut.
    FNameCut = room > 0 ? std::clamp(mainUsed - room, 0, std::max(0, OrgWidth[ColName()] - 120)) : 0;
    // Starting at minus the cut is correct because each view includes the name column, so the sum
    // below is the width really taken.
    int used = -FNameCut, last = -1;
    for (int c = 0; c < cols; ++c)
        if (show[c]) {
            used += OrgWidth[c] + line;
            last = c;
        }
    for (int c = 0; c < cols; ++c) {
        int w = show[c] ? OrgWidth[c] : 0;
        if (show[c] && c == ColName())
            w -= FNameCut;
        // What the name could not give up comes off the last visible column. Continuing the bank
        // example with a room of 650: the cut is at its limit of 289, 687 is used, and the last
        // column goes from 112 to 75. It is not pushed below 40, or below its own width if that is
        // smaller.
        if (c == last && room > 0 && used > room)
            w = std::max(w - (used - room), std::min(w, 40));
        sgrIpSlip->SetColWidths(c, w);
    }
    sgrIpSlip->SetLeftCol(0);
    // 0 main, 1 bills, 2 memo, 3 offset partner.
    if (ACol == ColMemo())
        FView = 2;
    else if (!FBank && (ACol == ColDrftNo() || ACol == ColDrftYMD()))
        FView = 1;
    else if (!FBank && ACol == ColAite())
        FView = 3;
    else
        FView = 0;
    // Comes last because it reads FView, FNameCut and the column widths set above.
    MeasureTitlePanels();
}

// Writes and places the titles. The tax title's text is left alone, since its wording is decided
// elsewhere; its position is still set with the others.
void TFMQBIPRCVBase::LayoutTitles()
{
    const int h = pnlTitle->height();
    for (int c = 0; c < lblTitles.size(); ++c) {
        QLabel* l = lblTitles[c];
        if (c != ColTax())
            l->setText(RowTitle(c));
        if (l->parentWidget() == pnlTitle)
            l->setGeometry(MainColLeft(c), 0, OrgWidth[c] + 1 - (c == ColName() ? FNameCut : 0), h);
    }
    // The titles of the other views, from their panel's left edge.
    auto place = [this, h](QList<int> Cols) {
        int x = 0;
        for (int c : Cols) {
            lblTitles[c]->setGeometry(x, 0, OrgWidth[c] + 1, h);
            x += OrgWidth[c] + 1;
        }
    };
    place({ColMemo()});
    if (!FBank) {
        place({ColDrftNo(), ColDrftYMD()});
        place({ColAite(), 12});
    }
    // Must follow the placing: the memo title has just been given its design width, and this call
    // widens or narrows it to the actual memo column.
    MeasureTitlePanels();
}

// Lets one title panel at most cover the strip, from the first column its view replaces to the
// right edge. That is the column after the date for the bank memo, column 4 for bills, and column
// 3 for the memo and offset views of the kind screens. If the strip is 984 wide and column 3
// starts at 503, the panel is 481 wide. The widths are clamped at 0 for a narrow strip.
void TFMQBIPRCVBase::MeasureTitlePanels()
{
    const int w = pnlTitle->width();
    const int h = pnlTitle->height();
    TPanel* shown = nullptr;
    int width = 0;
    if (FBank) {
        SavePnlWidth = std::max(0, w - MainColLeft(ColDate() + 1));
        if (FView == 2) {
            shown = pnlOtlnTL;
            width = SavePnlWidth;
        }
    } else {
        SavePanelWidth_D = std::max(0, w - MainColLeft(4));
        SavePanelWidth_T = std::max(0, w - MainColLeft(3));
        (IsReceipt() ? SavePanelWidth_S : SavePanelWidth_C) = std::max(0, w - MainColLeft(3));
        if (FView == 1) {
            shown = pnlDrftTL;
            width = SavePanelWidth_D;
        } else if (FView == 2) {
            shown = pnlOtlnTL;
            width = SavePanelWidth_T;
        } else if (FView == 3) {
            shown = pnlAiteTL;
            width = IsReceipt() ? SavePanelWidth_S : SavePanelWidth_C;
        }
    }
    for (TPanel* p : {pnlDrftTL, pnlOtlnTL, pnlAiteTL}) {
        if (!p)
            continue;
        // The panel in use is raised above the main titles it covers. The others are hidden and
        // parked at the right edge with no width.
        if (p == shown) {
            p->setGeometry(w - width, 0, width, h);
            p->show();
            p->raise();
        } else {
            p->setGeometry(w, 0, 0, h);
            p->hide();
        }
    }
    // The memo's title as wide as the memo column it stands over.
    if (shown == pnlOtlnTL && lblTitles.size() > ColMemo() && sgrIpSlip->ColWidths(ColMemo()) > 0) {
        QLabel* memo = lblTitles[ColMemo()];
        memo->setGeometry(memo->x(), 0, sgrIpSlip->ColWidths(ColMemo()) + 1, h);
    }
}

// Lays the screen out from top to bottom in a fixed order: the grid gets its bounds first, then
// SetColumnView fits the columns to them, then the totals are placed by the fitted widths, and
// LayoutTitles comes last because it needs the new FNameCut.
void TFMQBIPRCVBase::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize can arrive before BuildControls has made the grid; there is nothing to place then.
    if (!sgrIpSlip)
        return;
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() + 4 : 80;
    pnlIpHead->setGeometry(8, top, width() - 16, 46);
    pnlTitle->setGeometry(8, top + 50, width() - 16, 24);
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 80;
    const int gridTop = top + 76;
    // 28 pixels are kept below the grid for the totals, which start 2 pixels under it and are 24
    // high. The grid itself keeps a height of at least 60.
    const int gridH = std::max(60, bottom - gridTop - 28);
    sgrIpSlip->SetBounds(8, gridTop, width() - 16, gridH);
    // The view's columns are fitted to the new width.
    SetColumnView(sgrIpSlip->Col());
    const int totTop = gridTop + gridH + 2;
    const int gx = sgrIpSlip->x();
    // Left edge of a column as the grid shows it now. Columns of width 0 add neither width nor
    // line.
    auto colX = [this, gx](int col) {
        int x = gx;
        for (int c = 0; c < col; ++c)
            x += sgrIpSlip->ColWidths(c) > 0 ? sgrIpSlip->ColWidths(c) + 1 : 0;
        return x;
    };
    lblGakSm->setGeometry(colX(ColGak()), totTop, OrgWidth[ColGak()], 24);
    // The caption stands just before the first total.
    lblGakSmT->setGeometry(std::max(gx, colX(ColGak()) - 64), totTop, 60, 24);
    if (FBank) {
        lblFuriGakSm->setGeometry(colX(ColFuri()), totTop, OrgWidth[ColFuri()], 24);
        lblTotalGakSm->setGeometry(colX(ColTotal()), totTop, OrgWidth[ColTotal()], 24);
    }
    LayoutTitles();
}

// Prepares the state and shows the screen without waiting for it to close. wkSlipMenu must be set
// before Show, because FormShow chooses captions, titles and header from it. The slip module may
// be null, which gives SMenu_Else; it is borrowed, and the destructor does not delete it.
void TFMQBIPRCVBase::Execute(TDMQBPRMSLIP* LK_DMQBPRMSLIP)
{
    DMQBPRMSLIP = LK_DMQBPRMSLIP;
    IsEndOK = false;
    IsCloseDialog = true;
    wk_BankNo = 0;
    wkSlipMenu = DMQBPRMSLIP ? DMQBPRMSLIP->Menu : SMenu_Else;
    Show();
}

void TFMQBIPRCVBase::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    QString caption;
    if (FBank)
        caption = IsReceipt() ? QStringLiteral("本日の売掛入金・預金") : QStringLiteral("本日の買掛支払・預金");
    else {
        switch (wkSlipMenu) {
        case SMenu_1111Recv: caption = QStringLiteral("本日の売掛入金・現金"); break;
        case SMenu_1121Recv: caption = QStringLiteral("本日の売掛入金・手形"); break;
        case SMenu_1124Recv: caption = QStringLiteral("本日の売掛入金・電債"); break;
        case SMenu_1111Pay: caption = QStringLiteral("本日の買掛支払・現金"); break;
        case SMenu_2111Pay: caption = QStringLiteral("本日の買掛支払・手形"); break;
        case SMenu_2144Pay: caption = QStringLiteral("本日の買掛支払・電債"); break;
        default:
            caption = IsReceipt() ? QStringLiteral("本日の売掛入金・その他") : QStringLiteral("本日の買掛支払・その他");
        }
        // The header: the kind and its account.
        QString kbn;
        int item = 0;
        switch (wkSlipMenu) {
        case SMenu_1111Recv:
        case SMenu_1111Pay: kbn = QStringLiteral("現金"); item = 1111; break;
        case SMenu_1121Recv: kbn = QStringLiteral("受取手形"); item = 1121; break;
        case SMenu_1124Recv: kbn = QStringLiteral("電債受入"); item = 1124; break;
        case SMenu_2111Pay: kbn = QStringLiteral("支払手形"); item = 2111; break;
        case SMenu_2144Pay: kbn = QStringLiteral("電債振出"); item = 2144; break;
        default: kbn = QStringLiteral("その他"); break;
        }
        lblIpKbn->setText(kbn);
        // The other-kind screens have no single account, so item stays 0 and both labels are
        // cleared. The same happens without a slip module.
        if (item > 0 && DMQBPRMSLIP) {
            lblItemCd->setText(QString::number(item));
            TFDQuery* q = nullptr;
            if (DMQBPRMSLIP->GetQuery_ItemByItemCD(item, q))
                lblItemNm->setText(SlipCol_Str(q, "ITEM_NM"));
        } else {
            lblItemCd->clear();
            lblItemNm->clear();
        }
        lblNote->setVisible(wkSlipMenu == SMenu_1111Recv);
    }
    SetCaption(caption);
    {
        // Until a row is entered the hints are those of the screen's new row.
        TSlipRcv_Rec r;
        NewRowDefaults(r);
        edtGak->setToolTip(AmountHint(r));
        for (TssEdit* e : {edtTrdY, edtTrdM, edtTrdD})
            e->setToolTip(DateHint(r));
    }
    // The tax title: fixed on the other-kind screens, else decided by the
    // rows at the first activation.
    lblTitles[ColTax()]->setText(IsOtherKind() ? QStringLiteral("税率") : QString());
    SetColumnView(ColCode());
    // The begin and end calls enclose the whole change. Clearing first means that just the three
    // tools set below are on offer.
    BeginControlButtonUpdate();
    ClearControlButtons();
    auto tool = [this](TssButton* B, const QString& C) {
        B->SetCaption(C);
        B->setEnabled(true);
    };
    tool(btnTb1, TLK_EXEINFO.PcRole == 1 ? QStringLiteral("取引明細表") : QStringLiteral("元帳"));
    tool(btnTb4, QStringLiteral("入力定義"));
    tool(btnTb6, IsReceipt() ? QStringLiteral("得意先情報") : QStringLiteral("仕入先情報"));
    EndControlButtonUpdate();
    // -1 stands for no cell: row deletion and the account list, which need a column of 0 or more,
    // stay off until a cell is entered.
    SetKeys(-1);
    ApplyAmountFont();
    FormResize(this);
    // The kind screens look offset partners up through the shared masters
    // while the link is in use: its side database stays open with the
    // screen.
    if (!FBank && !FMRLSubDBOpen && Mrl.InUse && Mrl.InUse() && Mrl.OpenSubDB)
        FMRLSubDBOpen = Mrl.OpenSubDB();
}

void TFMQBIPRCVBase::FormActivate(TObject* Sender)
{
    // Runs once per showing (the base form guards it).
    TFMWGPR_011::FormActivate(Sender);
    FirstActivation();
}

// A refusal by the base form stands and no question is asked. Otherwise the user is asked only if
// IsCloseDialog is set and at least one row has been stored; a row still being typed is not in
// List_Slip and does not count.
void TFMQBIPRCVBase::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    if (!CanClose)
        return;
    if (IsCloseDialog && List_Slip->Count() > 0)
        CanClose = ConfirmMessage(QStringLiteral("入力を中止しますか？"), {dbkYes, dbkNo}, dbkYes) == dmrYes;
}

void TFMQBIPRCVBase::FormClose(TObject* Sender, TCloseAction& Action)
{
    // A closed list is no longer typed, whenever the screen is freed.
    FPartnerHold.Release();
    if (FMRLSubDBOpen && Mrl.CloseSubDB)
        Mrl.CloseSubDB();
    FMRLSubDBOpen = false;
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMQBIPRCVBase::SetFKey(int No, const QString& Caption)
{
    SetFunctionText(No, Caption);
}

// An empty answer means the key is not on offer, whether the button is missing, disabled or blank.
// The F8 handler uses this as its test, so it follows whatever SetKeys last decided.
QString TFMQBIPRCVBase::FKeyCaption(int No) const
{
    TssButton* b = FunctionButton(No);
    return b && b->isEnabled() ? b->Caption().trimmed() : QString();
}

// Rebuilds the function keys from nothing for the cell entered, so no key of the previous cell
// lingers. It reads CurrRec, which must therefore already hold the current row.
void TFMQBIPRCVBase::SetKeys(int ACol)
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFKey(1, QStringLiteral("前項目"));
    SetFKey(4, QStringLiteral("入力終了"));
    SetFKey(10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    const int row = CurrentRow();
    // Row deletion is offered for stored rows alone; a new row has nothing in the list yet.
    const bool isNew = row < 0 || GridControl->IsNewRow(row);
    if (ACol >= 0 && !isNew)
        SetFKey(6, QStringLiteral("行削除"));
    const bool kazei = DMQBPRMSLIP && DMQBPRMSLIP->RCV_IsKazei(FixedToStr(CurrRec.WK_WTAX));
    if (ACol == ColCode() || ACol == ColMemo() || (ACol == ColAite() && CanEnterCol(ACol, CurrRec)))
        SetFKey(2, QStringLiteral("一覧"));
    if (FBank) {
        // F2 turns from the list into the tax rate on the column that carries the taxable amount:
        // the fee on bank screens, the main amount on the others. RCV_IsKazei decides from the
        // row's WK_WTAX.
        if (ACol == ColFuri() && kazei)
            SetFKey(2, QStringLiteral("税率"));
        // The first row has no row above to copy from, so F3 gets an empty caption there. In the
        // other cells of a bank screen F3 opens the account list.
        if (ACol == ColMemo())
            SetFKey(3, row > 0 ? QStringLiteral("前行複写") : QString());
        else if (ACol >= 0)
            SetFKey(3, QStringLiteral("口座一覧"));
        // The code is trimmed before it is compared. With 55, 65 or 75 on a payment, the tax
        // amount key appears: F8 on bank screens, where F3 is taken by the account list, and F3 on
        // the others.
        const QString w = FixedToStr(CurrRec.WK_WTAX).trimmed();
        if (!IsReceipt() && ACol == ColFuri() && (w == QLatin1String("55") || w == QLatin1String("65") || w == QLatin1String("75")))
            SetFKey(8, QStringLiteral("消費税等"));
    } else {
        if (ACol == ColGak() && kazei)
            SetFKey(2, QStringLiteral("税率"));
        if (ACol == ColMemo() && row > 0)
            SetFKey(3, QStringLiteral("前行複写"));
        const QString w = FixedToStr(CurrRec.WK_WTAX).trimmed();
        if (!IsReceipt() && ACol == ColGak() && (w == QLatin1String("55") || w == QLatin1String("65") || w == QLatin1String("75")))
            SetFKey(3, QStringLiteral("消費税等"));
    }
    EndFunctionButtonUpdate();
}

int TFMQBIPRCVBase::CurrentRow() const
{
    return sgrIpSlip ? sgrIpSlip->Row() : -1;
}

// Moves to a cell after clamping the row to the grid. Going from row 2 to row 5 sends three down
// keys, so that OnRowExit and OnRowEnter run for the rows passed. When the focus is outside the
// grid, or the row stays the same, the cell is set directly.
void TFMQBIPRCVBase::GoCell(int ACol, int ARow)
{
    if (ARow < 0)
        ARow = 0;
    if (ARow >= sgrIpSlip->RowCount())
        ARow = sgrIpSlip->RowCount() - 1;
    // Another row is reached the way the keys reach it, so that the row
    // being edited is left (and stored) and the other one entered.
    const int cur = CurrentRow();
    if (ARow != cur && GridControl->IsInGrid(QApplication::focusWidget())) {
        for (int i = std::abs(ARow - cur); i > 0 && CurrentRow() != ARow; --i) {
            // The key variable is made anew on each round because GridKeyDown takes it by
            // reference and can clear it.
            Word k = ARow > cur ? VK_DOWN : VK_UP;
            const int before = CurrentRow();
            GridControl->GridKeyDown(k, {});
            // A row that refuses to be left ends the walk. The target is then not reached, and the
            // column is not changed either.
            if (CurrentRow() == before)
                break;
        }
        if (CurrentRow() != ARow)
            return;
    }
    GridControl->SetCellPos(ACol, ARow);
}

// Fixed-width text, each part padded to two places: 5 March of Reiwa 6 reads " 6. 3. 5". No date
// gives blanks between the dots, so the cell keeps its shape.
QString TFMQBIPRCVBase::DateCellText(int Ymd)
{
    if (Ymd <= 0)
        return QStringLiteral("  .  .  ");
    int y = 0, m = 0, d = 0;
    SplitDate(Ymd, y, m, d);
    return QStringLiteral("%1.%2.%3").arg(y, 2).arg(m, 2).arg(d, 2);
}

// Breaks a yyyymmdd number into era year, month and day: 20240305 is first cut into 2024, 3 and 5.
// All three results are 0 for no date, an impossible date or a failed conversion, so callers need
// test just one of them. The era itself is dropped, which is why ComposeDate has to search for the
// matching year.
void TFMQBIPRCVBase::SplitDate(int Ymd, int& EraYear, int& Month, int& Day)
{
    EraYear = Month = Day = 0;
    if (Ymd <= 0)
        return;
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (!d.isValid())
        return;
    int n = 0;
    if (!DateTimeToEraDate(YmdToDate(Ymd), n, EraYear, Month, Day))
        EraYear = Month = Day = 0;
}

// Turns a typed era year, month and day into yyyymmdd, or 0 if none fits. The era is not typed, so
// calendar years from the start date ST_YMD onwards are tried until one has that era year. Spread
// is the number of further years allowed: 0 tries one year, 1 tries two.
int TFMQBIPRCVBase::ComposeDate(int EraYear, int Month, int Day, int Spread)
{
    const int st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    if (st <= 0 || EraYear <= 0 || Month < 1 || Month > 12 || Day < 1 || Day > 31)
        return 0;
    int year = st / 10000;
    // Months before the starting month belong to the next calendar year. With a start of 20240401,
    // February is looked for from 2025, so era year 7, month 2, day 10 gives 20250210, while era
    // year 6, month 5, day 20 gives 20240520.
    if (Month < st / 100 % 100)
        ++year;
    for (int k = 0; k <= Spread; ++k) {
        // A day that does not exist in one year, such as 29 February, passes on to the next year
        // instead of ending the search.
        const QDate d(year + k, Month, Day);
        if (!d.isValid())
            continue;
        const int ymd = (year + k) * 10000 + Month * 100 + Day;
        int ey = 0, m = 0, dd = 0;
        SplitDate(ymd, ey, m, dd);
        if (ey == EraYear)
            return ymd;
    }
    return 0;
}

// Writes one record into the cells of a row. It takes everything from R, so it serves stored rows
// in OnDispRow and the row just left in OnRowExit alike. Codes below 1 show as empty, others with
// six digits: 123 reads 000123.
void TFMQBIPRCVBase::DispRec(int ARow, const TSlipRcv_Rec& R)
{
    auto set = [this, ARow](int c, const QString& t) {
        if (c >= 0)
            sgrIpSlip->SetCells(c, ARow, t);
    };
    set(0, QString::number(ARow + 1));
    set(ColCode(), R.CSTM_CD >= 1 ? QStringLiteral("%1").arg(R.CSTM_CD, 6, 10, QLatin1Char('0')) : QString());
    const QString branch = FixedToStr(R.BRANCH_NM);
    set(2, branch.isEmpty() ? FixedToStr(R.CSTM_NM) : FixedToStr(R.CSTM_NM) + QStringLiteral("／") + branch);
    set(ColDate(), DateCellText(R.TRD_YMD));
    set(ColGak(), FormatFloat(QStringLiteral("#,##0"), R.GAK.ToDouble()));
    set(ColTax(), R.CMTX_NO != 0 ? FormatFloat(QStringLiteral("#0.0"), R.CMTX_RIT.ToDouble()) : QString());
    if (FBank) {
        set(ColFuri(), FormatFloat(QStringLiteral("#,##0"), R.FuriGak.ToDouble()));
        set(ColTotal(), FormatFloat(QStringLiteral("#,##0"), (R.GAK + R.FuriGak).ToDouble()));
    } else {
        QString kind;
        // TradeNoList holds trade numbers lowered by 4, in the same order as the combo box items:
        // TRD_NO 5 is looked up as 1. A number that is not in the list, or has no item, leaves the
        // cell empty.
        const int idx = TradeNoList.indexOf(R.TRD_NO - 4);
        if (R.TRD_NO >= 5 && idx >= 0 && idx < cbxTrdNo->Items().size())
            kind = QStringLiteral(" ") + cbxTrdNo->Items().at(idx);
        set(ColKind(), kind);
        // The bill number and due date are shown on bill rows alone; on other rows the cells are
        // blank even if the record holds values.
        const bool bill = IsBillRow(R);
        set(ColDrftNo(), bill ? FixedToStr(R.DRFT_NO) : QString());
        set(ColDrftYMD(), bill ? DateCellText(R.DRFT_YMD) : QString());
        set(ColAite(), R.AITE_CD >= 1 ? QStringLiteral("%1").arg(R.AITE_CD, 6, 10, QLatin1Char('0')) : QString());
        set(12, FixedToStr(R.AITE_NM));
    }
    set(ColMemo(), FixedToStr(R.OTLN));
    // Every second row is pale grey. ClearRowCells and OnRowEnter use the same rule and shade, so
    // the cell panels match the row they lie on; change all three together.
    sgrIpSlip->SetRowColor(ARow, ARow % 2 == 1 ? RGB(247, 247, 247) : clWhite);
}

void TFMQBIPRCVBase::ClearRowCells(int ARow)
{
    for (int c = 0; c < sgrIpSlip->ColCount(); ++c)
        sgrIpSlip->SetCells(c, ARow, QString());
    // Column 0 was emptied with the rest, so the row number is put back.
    sgrIpSlip->SetCells(0, ARow, QString::number(ARow + 1));
    sgrIpSlip->SetRowColor(ARow, ARow % 2 == 1 ? RGB(247, 247, 247) : clWhite);
}

// Adds up the text of the cells and not the stored records, so the totals depend on the cells
// having been written first. Callers therefore refresh or clear the row before calling this.
void TFMQBIPRCVBase::CalcTotal()
{
    // The cells down to the row being typed count.
    Currency gak, furi;
    // Stored rows take up 0 to Count - 1, so row Count is the new one: with three stored rows,
    // rows 0 to 3 are added. The row count of the grid is the upper limit.
    const int last = std::min(sgrIpSlip->RowCount() - 1, List_Slip->Count());
    auto cell = [this](int c, int r) {
        QString t = sgrIpSlip->Cells(c, r);
        // "1,200" becomes 1200. An empty cell does not parse and counts as 0.
        t.remove(QLatin1Char(','));
        return Currency(t.trimmed().toLongLong());
    };
    for (int r = 0; r <= last; ++r) {
        gak += cell(ColGak(), r);
        if (FBank)
            furi += cell(ColFuri(), r);
    }
    lblGakSm->setText(FormatFloat(QStringLiteral("#,##0"), gak.ToDouble()));
    if (FBank) {
        lblFuriGakSm->setText(FormatFloat(QStringLiteral("#,##0"), furi.ToDouble()));
        lblTotalGakSm->setText(FormatFloat(QStringLiteral("#,##0"), (gak + furi).ToDouble()));
    }
}

// Joins the grid, the list and the cell panels, and sets the handlers through which a row lives.
// OnRowEnter copies a record into CurrRec, the cell handlers work on that copy, and OnRowExit
// stores it or drops it. List_Slip thus keeps the old values of a row until it is left.
void TFMQBIPRCVBase::BindGrid()
{
    GridControl = new TObj_GridControl(this);
    GridControl->SetGrid(sgrIpSlip);
    GridControl->SetList(List_Slip);
    GridControl->SetMinRec(99);
    GridControl->SetMaxRec(-1);
    GridControl->SetCellPanel(ColCode(), pnlCstmCd);
    GridControl->SetCellPanel(ColDate(), pnlTrdYMD);
    GridControl->SetCellPanel(ColGak(), pnlGak);
    GridControl->SetCellPanel(ColMemo(), pnlOtln);
    if (FBank) {
        GridControl->SetCellPanel(ColFuri(), pnlFuriGak);
    } else {
        GridControl->SetCellPanel(ColKind(), pnlTrdNo);
        GridControl->SetCellPanel(ColDrftNo(), pnlDrftNo);
        GridControl->SetCellPanel(ColDrftYMD(), pnlDrftYMD);
        GridControl->SetCellPanel(ColAite(), pnlAiteCd);
    }
    GridControl->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) {
        // A local record is used here, because rows can be redrawn while CurrRec holds the row
        // being edited.
        TSlipRcv_Rec r;
        List_Slip->ItemByIndex(Index, r);
        DispRec(ARow, r);
    };
    GridControl->OnClearRow = [this](TObject*, int, int ARow, int, bool) { ClearRowCells(ARow); };
    // Colours the cell panels for the row and loads CurrRec. Panels of the other screen family are
    // null and are passed over.
    GridControl->OnRowEnter = [this](TObject*, int, int ARow, int Index, bool IsNew) {
        const QColor c = ARow % 2 == 1 ? QColor(247, 247, 247) : QColor(Qt::white);
        FRowColor = c;
        for (QWidget* p : {static_cast<QWidget*>(pnlCstmCd), static_cast<QWidget*>(pnlTrdYMD),
                           static_cast<QWidget*>(pnlGak), static_cast<QWidget*>(pnlOtln),
                           static_cast<QWidget*>(pnlFuriGak), static_cast<QWidget*>(pnlTrdNo),
                           static_cast<QWidget*>(pnlDrftNo), static_cast<QWidget*>(pnlDrftYMD),
                           static_cast<QWidget*>(pnlAiteCd)})
            if (p)
                PaintFieldPanel(p, false, c);
        if (IsNew || Index >= List_Slip->Count()) {
            // The defaults come first because RCV_GetWTax2 is given CurrRec to work out the tax
            // code; two characters of its answer are kept.
            NewRowDefaults(CurrRec);
            if (DMQBPRMSLIP)
                StrToFixed(CurrRec.WK_WTAX, 2,
                           TDMQBPRMSLIP_Rcv(DMQBPRMSLIP).RCV_GetWTax2(FSide, FBank, CurrRec).left(2));
        } else {
            List_Slip->ItemByIndex(Index, CurrRec);
        }
        // A row left with its edits dropped gives back a partner typed there.
        HoldRowPartners();
    };
    // Decides what becomes of the row. A valid stored row is updated, and a valid new one is added
    // if Enter left it. A stored row that fails is redrawn from the list, and any other new row is
    // cleared. The totals follow in each of these cases, after the cells are final.
    GridControl->OnRowExit = [this](TObject*, int, int ARow, int Index, bool IsNew) {
        // Works once: the next exit after IsEndOK is set leaves list and cells as they are and
        // lowers the flag again, so later rows are tested as usual.
        if (IsEndOK) {
            IsEndOK = false;
            return;
        }
        const bool stored = !IsNew && Index < List_Slip->Count();
        if (FRowF1) {
            // Left with F1: the edits of the row are dropped.
            if (stored)
                GridControl->RefreshRow(ARow);
            else
                ClearRowCells(ARow);
            CalcTotal();
            return;
        }
        // Every row left is tested, so a refused rate is told whichever way
        // the row is left; a new row is still taken only when Enter leaves it.
        const bool valid = RowValid(CurrRec) && CheckX7X8(CurrRec, true);
        // RowValid runs first, and CheckX7X8 sees only rows that passed it. A stored row needs no
        // Enter, so leaving it with an arrow key keeps its changes.
        if (valid && (stored || FRowEnter)) {
            if (stored)
                List_Slip->Update(Index, CurrRec);
            else
                List_Slip->Add(CurrRec);
            DispRec(ARow, CurrRec);
        } else if (stored) {
            GridControl->RefreshRow(ARow);
        } else {
            ClearRowCells(ARow);
        }
        CalcTotal();
    };
    // Settles whether the cell may be entered, then fits view and keys and loads the field from
    // CurrRec. Both redirects return at once, so no field is filled for a cell that was refused.
    // OldValue or OldDate keeps the value at entry for the text, amount and date cells.
    GridControl->OnCellEnter = [this](TObject*, int ACol, int ARow, int, bool IsNew) {
        // A new row starts with its partner; only the cells of the row's
        // kind are entered.
        if (ACol != ColCode() && IsNew && CurrRec.CSTM_CD == 0) {
            GoCell(ColCode(), ARow);
            return;
        }
        // The offset partner's cell belongs to every row of the other
        // receipts and payments: on a row that is no offset it is a stop
        // that shows nothing and takes nothing.
        const bool readOnlyStop = ACol == ColAite() && !FBank && IsOtherKind();
        if (!CanEnterCol(ACol, CurrRec) && ACol != ColCode() && !readOnlyStop) {
            GoCell(ColGak(), ARow);
            return;
        }
        SetColumnView(ACol);
        SetKeys(ACol);
        if (ACol == ColCode()) {
            edtCstmCd->SetText(CurrRec.CSTM_CD > 0 ? QStringLiteral("%1").arg(CurrRec.CSTM_CD, 6, 10, QLatin1Char('0'))
                                                   : QString());
            // Read back from the field and not from the record, so that a later comparison is
            // between texts formed by the same field.
            OldValue = edtCstmCd->Text();
        } else if (ACol == ColDate()) {
            int y = 0, m = 0, d = 0;
            SplitDate(CurrRec.TRD_YMD, y, m, d);
            edtTrdY->SetText(y > 0 ? QString::number(y) : QString());
            edtTrdM->SetText(m > 0 ? QString::number(m) : QString());
            edtTrdD->SetText(d > 0 ? QString::number(d) : QString());
            OldDate = CurrRec.TRD_YMD;
        } else if (ACol == ColGak()) {
            edtGak->SetText(FormatFloat(QStringLiteral("#,##0"), CurrRec.GAK.ToDouble()));
            OldValue = edtGak->Text();
            // Starts afresh with each entry into the amount cell.
            FBillAmountChanged = false;
        } else if (ACol == ColFuri()) {
            edtFuriGak->SetText(FormatFloat(QStringLiteral("#,##0"), CurrRec.FuriGak.ToDouble()));
            OldValue = edtFuriGak->Text();
        } else if (ACol == ColMemo()) {
            edtOtln->SetText(FixedToStr(CurrRec.OTLN));
            OldValue = edtOtln->Text();
        } else if (ACol == ColKind()) {
            // The same lowering by 4 as in DispRec. A trade number that is not in the list gives
            // -1, which leaves the box without a choice.
            const int idx = TradeNoList.indexOf(CurrRec.TRD_NO - 4);
            cbxTrdNo->SetItemIndex(idx);
        } else if (ACol == ColDrftNo()) {
            // On a row without open bill columns the field is empty and read-only, while CurrRec
            // keeps its value. The read-only state is set on each entry because one field serves
            // all the rows.
            const bool open = BillColumnsOpen(CurrRec);
            edtDrftNo->SetText(open ? FixedToStr(CurrRec.DRFT_NO) : QString());
            edtDrftNo->setReadOnly(!open);
            OldValue = edtDrftNo->Text();
        } else if (ACol == ColDrftYMD()) {
            int y = 0, m = 0, d = 0;
            SplitDate(CurrRec.DRFT_YMD, y, m, d);
            const bool open = BillColumnsOpen(CurrRec);
            edtDrftY->SetText(open && y > 0 ? QString::number(y) : QString());
            edtDrftM->SetText(open && m > 0 ? QString::number(m) : QString());
            edtDrftD->SetText(open && d > 0 ? QString::number(d) : QString());
            for (TssEdit* e : {edtDrftY, edtDrftM, edtDrftD})
                e->setReadOnly(!open);
            OldDate = CurrRec.DRFT_YMD;
        } else if (ACol == ColAite()) {
            // A row that takes no offset partner can still be stopped at here; the field is then
            // blank and locked.
            const bool open = CanEnterCol(ACol, CurrRec);
            edtAiteCd->SetText(open && CurrRec.AITE_CD > 0
                                   ? QStringLiteral("%1").arg(CurrRec.AITE_CD, 6, 10, QLatin1Char('0'))
                                   : QString());
            edtAiteCd->setReadOnly(!open);
            OldValue = edtAiteCd->Text();
        }
    };
    GridControl->OnGridReturnKey = [this](TObject*, int ACol, int ARow, int, bool IsNew) { ReturnKey(ACol, ARow, IsNew); };
    GridControl->OnGridF1Key = [this](TObject*, int ACol, int ARow, int, bool) { F1Key(ACol, ARow); };

    btnF1->OnClick = [this](TObject* Sender) {
        btnF1Click(Sender);
        // The focus is read after the base handling of F1, so the steps below act on the field
        // that has it by then.
        QWidget* f = QApplication::focusWidget();
        // Inside a date: day -> month -> era year, the value at entry back.
        auto back = [](TssEdit* From, TssEdit* To) {
            // Undoes what was typed in the part being left before the cursor goes back one part.
            // The era year has no part before it, so from there F1 goes to the grid as for any
            // other cell.
            From->SetText(From->property("EntryText").toString());
            To->SetFocus();
        };
        if (f == edtTrdD)
            return back(edtTrdD, edtTrdM);
        if (f == edtTrdM)
            return back(edtTrdM, edtTrdY);
        // The bill fields are null on bank screens, and the focus can be null as well; without the
        // first test the two would compare equal and the handler would use a null field.
        if (edtDrftD && f == edtDrftD)
            return back(edtDrftD, edtDrftM);
        if (edtDrftM && f == edtDrftM)
            return back(edtDrftM, edtDrftY);
        if (GridControl->IsInGrid(f)) {
            Word k = VK_F1;
            GridControl->GridKeyDown(k, {});
        }
    };
    btnF2->OnClick = [this](TObject*) { F2Key(); };
    btnF3->OnClick = [this](TObject*) { F3Key(); };
    btnF4->OnClick = [this](TObject*) { StoreInput(); };
    btnF6->OnClick = [this](TObject*) { DeleteCurrentRow(); };
    btnF8->OnClick = [this](TObject*) {
        // The tax amount dialog of a bank payment's fee: as Enter, forced.
        if (!FBank || IsReceipt() || QApplication::focusWidget() != edtFuriGak || FKeyCaption(8).isEmpty())
            return;
        // The flag is up just while the Enter key is processed, and tells that pass to open the
        // dialog. SetLastKey is called first, as FormKeyPress does for a real Enter.
        IsOpenCmtx = true;
        char16_t k = 13;
        SetLastKey(VK_RETURN);
        GridControl->GridKeyPress(k);
        IsOpenCmtx = false;
    };
    btnF10->OnClick = [this](TObject*) { Close(); };
    btnTb1->OnClick = [this](TObject*) { OpenLedger(); };
    btnTb4->OnClick = [this](TObject*) { OpenInputDefinition(); };
    btnTb6->OnClick = [this](TObject*) { OpenPartnerInfo(); };
}

bool TFMQBIPRCVBase::InEdit(QWidget* W) const
{
    return W && GridControl->IsInGrid(W);
}

// Sends unshifted arrow and page keys typed in a cell to the grid control, which moves between
// rows. With a modifier key held they go to the base form like any other key.
void TFMQBIPRCVBase::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key != 0)
        SetLastKey(Key);
    QWidget* f = QApplication::focusWidget();
    if (Shift.Empty() && InEdit(f)
        && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN)) {
        // The open choice needs the arrow keys to move through its items, so neither the grid nor
        // the base form gets to see them.
        if (cbxTrdNo && f == cbxTrdNo)
            return; // the list keeps them
        GridControl->GridKeyDown(Key, Shift);
        if (Key == 0)
            return;
    }
    // Reached when the focus is outside the cells or the grid did not use the key. It is swallowed
    // here, before the base form can act on it.
    if (Shift.Empty() && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN)) {
        Key = 0;
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

// Handles the digits of the trade kind box and the Enter key of the cells. The base form goes
// first and may change Key, so the tests below look at what it left.
void TFMQBIPRCVBase::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_011::FormKeyPress(Sender, Key);
    QWidget* f = QApplication::focusWidget();
    if (cbxTrdNo && f == cbxTrdNo && Key >= u'1' && Key <= u'9') {
        // Digits choose by position: 3 selects index 2. A digit beyond the last item changes
        // nothing but is swallowed as well.
        const int i = Key - u'1';
        if (i < cbxTrdNo->Items().size())
            cbxTrdNo->SetItemIndex(i);
        Key = 0;
        return;
    }
    // From here on, only Enter inside a cell is dealt with.
    if (Key != 13 || !InEdit(f))
        return;
    SetLastKey(VK_RETURN);
    // Enter steps through the parts of a date, era year to month to day. On the day none of these
    // branches applies, so the key reaches GridKeyPress at the end and finishes the whole cell.
    if (f == edtTrdY) {
        Key = 0;
        edtTrdM->SetFocus();
        return;
    }
    if (f == edtTrdM) {
        Key = 0;
        edtTrdD->SetFocus();
        return;
    }
    // A locked field skips these steps: on a row without bill columns, one Enter leaves the cell
    // instead of three.
    if (edtDrftY && f == edtDrftY && !edtDrftY->isReadOnly()) {
        Key = 0;
        // An empty era year, 0 and text that is not a number are treated alike.
        if (edtDrftY->Text().trimmed().isEmpty() || edtDrftY->Text().trimmed().toInt() == 0) {
            // No due date: the three parts empty, on to the next cell.
            edtDrftY->SetText(QString());
            edtDrftM->SetText(QString());
            edtDrftD->SetText(QString());
            // A fresh Enter is needed because Key has already been cleared to keep it from being
            // handled again.
            char16_t k = 13;
            GridControl->GridKeyPress(k);
        } else {
            edtDrftM->SetFocus();
        }
        return;
    }
    if (edtDrftM && f == edtDrftM && !edtDrftM->isReadOnly()) {
        Key = 0;
        edtDrftD->SetFocus();
        return;
    }
    // Every other cell, and the last part of each date, ends here; the grid control answers with
    // OnGridReturnKey, which runs ReturnKey.
    GridControl->GridKeyPress(Key);
}
