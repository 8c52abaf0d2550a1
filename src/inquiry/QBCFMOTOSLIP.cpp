/*
 * Shows the ledger of one customer or supplier in a grid and lets the user change the period,
 * switch columns, open slips, export and print. Kinds 1 and 2 show one month between two carried
 * balances, kinds 3 and 4 a date range without them; 1 and 3 list slip lines, 2 and 4 one row per
 * slip. Execute stores the conditions, FormShow prepares the controls, and FormActivate calls
 * LoadLedger, which runs the builder and hands its lists to FillFromBuilder. Rows keep record
 * indexes and text markers, which Cell and TextOf turn into text when the grid asks.
 */
#include "inquiry/QBCFMOTOSLIP.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBCFSIIREINFO.h"
#include "inquiry/QBLedgerInquiryHooks.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBCFTOKUINFO.h"
#include "slips/QBMCSLIPDISP.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <memory>

namespace {

// The replacement for the partner information dialog. It starts empty, which ShowInfo takes as the
// sign to open the real dialog. Being a static inside a function, it is built on first use and
// shared by all instances of the form.
TFMQBCFMOTOSLIP::TInfoFunc& infoFunc()
{
    static TFMQBCFMOTOSLIP::TInfoFunc f;
    return f;
}

// As infoFunc, for opening a slip: while it is empty, OpenSlip uses the form's own FSlipDisp.
TFMQBCFMOTOSLIP::TSlipOpenFunc& slipOpenFunc()
{
    static TFMQBCFMOTOSLIP::TSlipOpenFunc f;
    return f;
}

// These titles are compared as well as shown: AddLineRow, AddSlipTotalRow and CycleRemarkColumn
// read the title of column 3 to learn which text belongs there. The goods title must stay
// identical to the one written out in headerOf, or freshly loaded line rows would have column 3
// cleared.
const QString kGoodsTitle = QStringLiteral("商品名　規格／摘要");
const QString kLineRemarkTitle = QStringLiteral("行摘要");
const QString kRNoTitle = QStringLiteral("Ｒ－Ｎｏ．");
const QString kOpenCaption = QStringLiteral("　〔前 月 繰 越 残 高〕");
const QString kCloseCaption = QStringLiteral("　〔次 月 繰 越 残 高〕");

// The number of titles must match VisibleCols: 9, 8, 8 and 6 for kinds 1 to 4. ApplyKindLayout
// splits the text at the commas, so a title can't contain one.
QString headerOf(int Kind)
{
    switch (Kind) {
    case 1: return QStringLiteral("月日,伝番,相手科目,商品名　規格／摘要,借方,貸方,伝票合計,残高,ＫＷ仕訳");
    case 2: return QStringLiteral("月日,伝番,伝票種類,摘要,借方,貸方,残高,Ｒ－Ｎｏ．");
    case 3: return QStringLiteral("月日,伝番,取引区分,商品名　規格／摘要,数量,単価,伝票合計,ＫＷ仕訳");
    default: return QStringLiteral("月日,伝番,伝票種類,摘要,伝票合計,Ｒ－Ｎｏ．");
    }
}

QString kindName(int Kind)
{
    switch (Kind) {
    case 1: return QStringLiteral("元帳");
    case 2: return QStringLiteral("元帳(合計型)");
    case 3: return QStringLiteral("別取引明細表");
    default: return QStringLiteral("別取引明細表(合計型)");
    }
}

// Groups the digits by thousands and shows no decimals, so 1234567 becomes 1,234,567 and zero is
// shown as 0 instead of blank.
QString motoSlipBalance(Currency V) { return FormatFloat(QStringLiteral("#,0"), V.ToDouble()); }

QString eraDate(int Ymd)
{
    // A number the conversion rejects as a date gives an empty text, so the period panel can still
    // be painted with one side missing.
    try {
        return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(Ymd));
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace

QString MotoMonthDay(int Ymd)
{
    try {
        return FormatWareki(QStringLiteral("zm.zd"), YmdToDate(Ymd));
    } catch (const std::exception&) {
        return QString();
    }
}

void TFMQBCFMOTOSLIP::SetInfoFunc(TInfoFunc Func)
{
    infoFunc() = std::move(Func);
}

void TFMQBCFMOTOSLIP::SetSlipOpenFunc(TSlipOpenFunc Func)
{
    slipOpenFunc() = std::move(Func);
}

// Builds the controls and wires their events. Handlers read Kind() when they run, not here,
// because the same buttons serve all four kinds and the kind can change while the form is open.
TFMQBCFMOTOSLIP::TFMQBCFMOTOSLIP(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFMOTOSLIP"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFMOTOSLIP"));
    SetClientSize(1016, 640);

    pnlPrint = new TPanel(this, this);
    pnlPrint->SetName(QStringLiteral("pnlPrint"));
    pnlPrint->SetBounds(4, 66, 240, 28);
    lblTori = new TLabel(this, this);
    lblTori->SetName(QStringLiteral("lblTori"));
    lblTori->SetBounds(250, 66, 420, 28);
    sbtnInfo = new TssButton(this, this);
    sbtnInfo->SetName(QStringLiteral("sbtnInfo"));
    sbtnInfo->SetBounds(880, 66, 130, 28);
    sbtnInfo->OnClick = [this](TObject*) { ShowInfo(); };

    cmbDen = new TssComboBox(this, this);
    cmbDen->SetName(QStringLiteral("cmbDen"));
    cmbDen->SetStyle(csDropDownList);
    cmbDen->SetBounds(4, 98, 160, 26);
    cmbDen->OnChange = [this](TObject*) { ChangeMonth(cmbDen->ItemIndex(), false); };
    btnF11->SetBounds(168, 98, 40, 26);
    btnF12->SetBounds(210, 98, 40, 26);
    // F11 and F12 step through the month list only in the month kinds. No check for the ends is
    // needed here: ChangeMonth ignores index -1 and an index past the last month. The true given
    // by F12 puts the cursor on the first row of the new month.
    btnF11->OnClick = [this](TObject*) {
        if (Kind() <= 2)
            ChangeMonth(cmbDen->ItemIndex() - 1, false);
    };
    btnF12->OnClick = [this](TObject*) {
        if (Kind() <= 2)
            ChangeMonth(cmbDen->ItemIndex() + 1, true);
    };
    pnlDenYMD = new TPanel(this, this);
    pnlDenYMD->SetName(QStringLiteral("pnlDenYMD"));
    pnlDenYMD->SetBounds(256, 98, 460, 26);

    // Both date inputs get the same handlers. Entering either one sets bYMD, and the grid's
    // OnEnter looks at that flag to decide whether the period must be checked and the list loaded
    // again.
    auto date = [this](const QString& Name, const QString& Hint, int X) {
        auto* d = new TaaInputDate(this, this);
        d->SetName(Name);
        d->SetDisplayFormat(dfNNYYMMDD);
        d->SetBounds(X, 98, 190, 26);
        d->SetHint(Hint);
        d->OnEnter = [this, d](TObject*) {
            SetFunctionButton(1, 512);
            SetFunctionButton(2, 0);
            SetFunctionButton(3, 0);
            DspInputGuideMessage(d);
            bYMD = true;
        };
        d->OnExit = [this](TObject*) {
            // F4 closes the form, so the buttons are left alone when the focus goes away because
            // of it.
            if (LastKey() == VK_F4)
                return;
            SetFunctionButton(1, 0);
            SetFunctionButton(2, 536);
            SetFunctionButton(3, 560);
            bF1Flg = false;
        };
        return d;
    };
    ipdStDen = date(QStringLiteral("ipdStDen"), QStringLiteral("開始年月日"), 4);
    lblKara = new TLabel(this, this);
    lblKara->SetCaption(QStringLiteral("～"));
    lblKara->SetBounds(198, 98, 20, 26);
    ipdEdDen = date(QStringLiteral("ipdEdDen"), QStringLiteral("終了年月日"), 220);

    grdMoto = new TssStringGrid(this, this);
    grdMoto->SetName(QStringLiteral("grdMoto"));
    grdMoto->SetColCount(9);
    grdMoto->SetRowCount(2);
    grdMoto->SetFixedRows(1);
    grdMoto->SetFixedCols(0);
    grdMoto->SetDefaultRowHeight(21);
    grdMoto->SetOptions(grdMoto->Options() << goRowSelect << goColSizing);
    grdMoto->SetBounds(4, 128, 1008, 440);
    grdMoto->OnDblClick = [this](TObject*) { OpenSlip(); };
    grdMoto->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        if (ARow < grdMoto->FixedRows())
            return;
        const int kind = Kind();
        const int last = grdMoto->RowCount() - 1;
        TCanvas& cv = grdMoto->Canvas();
        // Only the month kinds have carry rows, and FillFromBuilder puts them first and last: grid
        // row 1, below the titles, and the last grid row.
        const bool carryRow = kind <= 2 && (ARow == 1 || ARow == last);
        if (carryRow && ACol == 3) {
            // The carry-forward captions stay left-aligned whatever the
            // column's own alignment.
            cv.FillRect(Rect);
            cv.TextOut(Rect.Left + 2, Rect.Top + 2, grdMoto->Cells(ACol, ARow));
        }
        // Slips are separated by a line under their total row; the carry
        // rows stand apart the same way.
        const bool slipEnd = (kind == 1 || kind == 3) && !grdMoto->Cells(6, ARow).isEmpty();
        // The row before the last gets a line too, which separates the final slip from the closing
        // balance.
        const bool carryEdge = kind <= 2 && (ARow == 1 || ARow == last || ARow == last - 1);
        if (slipEnd || carryEdge) {
            // The canvas is shared by the cells drawn after this one, so the pen is put back as it
            // was found.
            const TColor colour = cv.Pen.Color;
            const int width = cv.Pen.Width;
            cv.Pen.Color = TColor(3168521);
            cv.Pen.Width = 1;
            cv.MoveTo(Rect.Left, Rect.Bottom - 1);
            cv.LineTo(Rect.Right - 1, Rect.Bottom - 1);
            cv.Pen.Color = colour;
            cv.Pen.Width = width;
        }
    };
    grdMoto->OnEnter = [this](TObject*) {
        if (bYMD && Kind() >= 3) {
            // Cleared before the check, because a successful CheckPeriod reloads and sets the
            // focus to this grid again; with the flag still set, a renewed OnEnter would start a
            // second check. When the check fails the focus returns to a date input, whose OnEnter
            // sets the flag again.
            bYMD = false;
            if (!CheckPeriod())
                return;
        }
        SetFunctionButton(2, 536);
        SetFunctionButton(3, 560);
        if (bData)
            DspGuideMessage(1053);
        else
            DspGuideMessage(LoadStr(1106).replace(QStringLiteral("%S"), QStringLiteral("伝票")));
    };
    cmbDen->OnEnter = [this](TObject*) {
        SetFunctionButton(2, 0);
        SetFunctionButton(3, 0);
        DspGuideMessage(1059);
    };
    cmbDen->OnExit = [this](TObject*) {
        // Without this exit, leaving the month list by F4 would pull the focus to the grid while
        // the form is closing.
        if (LastKey() == VK_F4)
            return;
        SetFunctionButton(2, 536);
        SetFunctionButton(3, 560);
        grdMoto->SetFocus();
        DspGuideMessage(1053);
    };

    btnF1->OnClick = [this](TObject* S) {
        TFMWGPR_011::btnF1Click(S);
        bF1Flg = true;
        // The date inputs never hold the focus themselves, their parts do.
        const bool inSt = ipdStDen->Where() != ifNone;
        const bool inEd = ipdEdDen->Where() != ifNone;
        if ((inSt && ipdStDen->PrevOK()) || (inEd && ipdEdDen->PrevOK()))
            ipdStDen->SetFocus();
        else if (inSt || inEd)
            focusNextPrevChild(false);
    };
    btnF2->OnClick = [this](TObject*) { PrevMonthKey(); };
    btnF3->OnClick = [this](TObject*) { NextMonthKey(); };
    btnF4->OnClick = [this](TObject*) {
        // wKey tells the caller, through Return, which button ended the form: 115 for F4 and 121
        // for F10. Execute sets it to 0 beforehand.
        wKey = 115;
        Close();
    };
    btnF5->OnClick = [this](TObject*) { ToggleTradeColumn(); };
    btnF6->OnClick = [this](TObject*) { CycleRemarkColumn(); };
    btnF7->OnClick = [this](TObject*) { ToggleAmountColumns(); };
    btnF10->OnClick = [this](TObject*) {
        wKey = 121;
        Close();
    };
    btnTb1->OnClick = [this](TObject*) {
        if (Kind() <= 2)
            cmbDen->SetFocus();
        else
            ipdStDen->SetFocus();
    };
    btnTb2->OnClick = [this](TObject*) { ConditionSearch(); };
    btnTb3->OnClick = [this](TObject*) { SwitchListKind(); };
    btnTb4->OnClick = [this](TObject*) { SwitchTotalsKind(); };
    btnTb5->OnClick = [this](TObject*) {
        // The same permission is tested in FormShow, which only then sets up the export, preview
        // and print buttons, and again in PrintLedger.
        if (CanOutputMenu(MenuString()))
            ExportGridText(grdMoto, MenuString(), true, true);
    };
    btnTb6->OnClick = [this](TObject*) { PrintLedger(true); };
    btnTb7->OnClick = [this](TObject*) { PrintLedger(false); };

    FSlipDisp = new TFMQBMCSLIPDISP(this);
    DoCreate();
}

TFMQBCFMOTOSLIP::~TFMQBCFMOTOSLIP()
{
    DoDestroy();
    // The grid outlives the rows it reads (a child goes with the widget).
    if (grdMoto)
        grdMoto->SetRowSource(nullptr);
}

bool TFMQBCFMOTOSLIP::IsCustomer() const
{
    // Reads exactly two characters of the menu code, without looking for a terminator. LoadLedger
    // replaces LK_APIPDT by IN_APIPDT in the month kinds, and ConditionSearch by the dialog's
    // copy, so those must start with the same two characters or the form would change sides
    // between customer and supplier.
    return QString::fromUtf16(LK_APIPDT.Menu, 2) == QLatin1String("UR");
}

// The columns the grid shows. Rows have more slots than this; the ones beyond hold the slip ID and
// kind, the alternative texts of switchable columns and the row mark.
int TFMQBCFMOTOSLIP::VisibleCols() const
{
    switch (Kind()) {
    case 1: return 9;
    case 4: return 6;
    default: return 8;
    }
}

// The slot holding the slip ID, with the slip kind right after it. It must agree with the places
// where AddLineRow, AddSlipTotalRow and AddSlipRow store them. In kind 2, for example, AddSlipRow
// fills slots 0 to 3, then four amounts and numbers in 4 to 7, so the ID lands in 8 and the kind
// in 9.
int TFMQBCFMOTOSLIP::FIdCol() const
{
    switch (Kind()) {
    case 1: return 16;
    case 2: return 8;
    case 3: return 12;
    default: return 6;
    }
}

// Only stores the conditions and shows the form; the list is loaded later, by FormActivate. The
// builder is kept as a plain pointer and used by each reload and print, so it must live as long as
// the form is in use. It may be null, in which case the list stays without slips.
void TFMQBCFMOTOSLIP::Execute(const QString& pst_Menu, int piCstmCD, int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd,
                              const TLK_APIPDT& pLK_APIPDT, const TLK_APIPDT& pIN_APIPDT, TDMQBSTMOTO* LK_DMQBSTMOTO)
{
    stMenu = pst_Menu;
    iCstmCD = piCstmCD;
    iMin_Trd_Ymd = Lk_Min_Trd_Ymd;
    iMax_Trd_Ymd = Lk_Max_Trd_Ymd;
    LK_APIPDT = pLK_APIPDT;
    IN_APIPDT = pIN_APIPDT;
    DMQBSTMOTO = LK_DMQBSTMOTO;
    wKey = 0;
    // -1 means no billing partner is set as a condition; ConditionSearch may set one later.
    iSeikyuCD = -1;
    bF1Flg = false;
    Show();
}

Word TFMQBCFMOTOSLIP::Return(int& piCstmCD, TLK_APIPDT& pLK_APIPDT)
{
    piCstmCD = iCstmCD;
    pLK_APIPDT = LK_APIPDT;
    return wKey;
}

// Prepares everything the first LoadLedger reads: the kind, the titles, the date inputs and the
// month list. The order matters, since the kind decides the layout and also whether the period
// panel and the month fallback apply.
void TFMQBCFMOTOSLIP::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    pnlPrint->SetColor(GetInputPanelColor());
    for (TaaInputDate* d : {ipdStDen, ipdEdDen})
        if (d)
            d->SetColor(GetInputPanelColor());
    bNext = false;
    const bool peer = TLK_EXEINFO.PcRole == 1;
    SetCaption((IsCustomer() ? QStringLiteral("得意先") : QStringLiteral("仕入先")) +
               (peer ? QStringLiteral("別取引明細表") : QStringLiteral("元帳")));
    sbtnInfo->SetCaption(LoadStr(IsCustomer() ? 3760 : 3761));
    lblTori->SetCaption(QString());
    iStYMD = LK_APIPDT.St_Trd_YMD;
    // The end date is cut to the latest date available, and a missing one (-1) becomes that date.
    // With a latest date of 20240331, a requested 20240430 gives 20240331.
    iEdYMD = LK_APIPDT.Ed_Trd_YMD == -1 ? iMax_Trd_Ymd : std::min(iMax_Trd_Ymd, LK_APIPDT.Ed_Trd_YMD);
    iProcYM = LK_APIPDT.Proc_YM;
    SetFunctionButton(4, 586);
    SetFunctionButton(10, 728);
    SetControlButton(1, 772);
    SetControlButton(2, 778);
    if (CanOutputMenu(MenuString())) {
        SetControlButton(5, 912);
        SetControlButton(6, 872);
        SetControlButton(7, 896);
    }
    SetDrillPanelVisible(true);
    DspGuideMessage(1053);

    stKind = ReadSystemIni(SectionName, QStringLiteral("Kind"));
    // Anything but 2, 3 or 4 in the settings, an absent entry included, falls back to kind 1, so
    // Kind() can be used as an index into the tables of this form.
    if (stKind != QLatin1String("2") && stKind != QLatin1String("3") && stKind != QLatin1String("4"))
        stKind = QStringLiteral("1");
    // With PcRole 1 the month kinds are not offered: 1 becomes 3 and 2 becomes 4, which keeps the
    // choice between lines and totals. ShowKeys and SwitchListKind hold to the same rule.
    if (peer && Kind() <= 2)
        stKind = QString::number(Kind() + 2);
    if (Kind() >= 3) {
        if (IsCustomer())
            LK_APIPDT.Is_Genuri = true;
        else
            LK_APIPDT.Is_Gensi = true;
    }
    ApplyKindLayout();
    ipdStDen->Clear();
    ipdEdDen->Clear();
    if (iStYMD != -1)
        ipdStDen->Date()->SetSeirekiINT(iStYMD);
    if (iEdYMD != -1)
        ipdEdDen->Date()->SetSeirekiINT(iEdYMD);
    if (Kind() <= 2)
        ShowPeriodPanel(iStYMD, iEdYMD);

    // The month list from the month of the earliest to that of the latest date.
    lstProcYM.clear();
    QStringList items;
    if (DM_MOSINFO) {
        const int first = DM_MOSINFO->DateToProcIdx(iMin_Trd_Ymd);
        const int last = DM_MOSINFO->DateToProcIdx(iMax_Trd_Ymd);
        for (int i = first; i <= last; ++i) {
            const int ym = DM_MOSINFO->AsInteger(i, QStringLiteral("PROC_YM"));
            lstProcYM << ym;
            try {
                // The first day stands for the month: 202404 * 100 + 1 is 20240401. A month that
                // can't be formatted still gets an item, its bare number, because leaving it out
                // would shift all later indexes.
                items << FormatWareki(QStringLiteral("ze\"年\"zm\"月\""), YmdToDate(ym * 100 + 1));
            } catch (const std::exception&) {
                items << QString::number(ym);
            }
        }
    }
    cmbDen->SetItems(items);
    const int at = lstProcYM.indexOf(iProcYM);
    // The handler is taken off while the index is set, since it would run ChangeMonth and load the
    // ledger before the form is ready. A month not in the list selects the last one; an empty list
    // gives index -1, and LoadLedger then uses iProcYM.
    const auto keep = cmbDen->OnChange;
    cmbDen->OnChange = nullptr;
    cmbDen->SetItemIndex(at >= 0 ? at : int(lstProcYM.size()) - 1);
    cmbDen->OnChange = keep;
    if (at < 0 && !lstProcYM.isEmpty() && Kind() <= 2)
        iProcYM = lstProcYM.last();
}

void TFMQBCFMOTOSLIP::FormActivate(TObject* Sender)
{
    // The base runs this once per showing.
    TFMWGPR_011::FormActivate(Sender);
    LoadLedger();
    grdMoto->SetFocus();
}

void TFMQBCFMOTOSLIP::ShowPeriodPanel(int StYmd, int EdYmd)
{
    pnlDenYMD->SetCaption(QStringLiteral(" ") + eraDate(StYmd) + QStringLiteral("～") + eraDate(EdYmd));
}

// Sets the function and control buttons for the current kind. F5 to F8 are cleared first because
// the kinds use different ones and a caption of the previous kind would otherwise remain. Button 3
// is emptied for PcRole 1, where SwitchListKind does nothing, and the search button is enabled
// just for the kinds ConditionSearch accepts.
void TFMQBCFMOTOSLIP::ShowKeys()
{
    const bool peer = TLK_EXEINFO.PcRole == 1;
    for (int f = 5; f <= 8; ++f)
        SetFunctionButton(f, 0);
    switch (Kind()) {
    case 1:
        SetFunctionButton(5, 5401);
        SetFunctionButton(6, 5504);
        SetFunctionButton(7, 5604);
        SetControlButton(3, 3762);
        SetControlButton(4, 3765);
        break;
    case 2:
        SetControlButton(3, 3762);
        SetControlButton(4, 3764);
        break;
    case 3:
        SetFunctionButton(6, 5504);
        SetControlButton(3, 3763);
        SetControlButton(4, 3765);
        break;
    default:
        SetControlButton(3, 3763);
        SetControlButton(4, 3764);
        break;
    }
    if (peer)
        SetControlButton(3, 0);
    if (btnTb2)
        btnTb2->SetEnabled(Kind() >= 3);
}

// Sets the grid and the period controls for the kind in stKind. The titles go back to the defaults
// of headerOf, so switched columns are reset as well. Rows already loaded keep the slots of the
// former kind, so LoadLedger has to follow before the list is used.
void TFMQBCFMOTOSLIP::ApplyKindLayout()
{
    const int k = Kind();
    const int n = VisibleCols();
    grdMoto->SetColCount(n);
    static const int w19[9] = {53, 62, 73, 290, 108, 105, 102, 102, 73};
    static const int w4[6] = {51, 69, 114, 367, 160, 102};
    // Default widths. Column 7 of kind 3 holds what kind 1 shows in column 8, hence 73 there
    // instead of the 102 of the shared table.
    for (int c = 0; c < n; ++c)
        grdMoto->SetColWidths(c, k == 4 ? w4[c] : (k == 3 && c == 7 ? 73 : w19[c]));
    QList<int>& order = k == 4 ? Cols6 : Cols9;
    // Comes after the default widths, so that a stored layout can replace them. The key ends in
    // the kind, which gives each kind a layout of its own.
    LoadGridLayout(SectionName + QStringLiteral("/grdMoto") + stKind, grdMoto, order, k == 4 ? 6 : 9);
    FTitles = headerOf(k).split(QLatin1Char(','));
    for (int c = 0; c < n; ++c) {
        grdMoto->SetCells(c, 0, FTitles.value(c));
        grdMoto->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    pnlPrint->SetCaption((IsCustomer() ? QStringLiteral(" 得意先") : QStringLiteral(" 仕入先")) + kindName(k));
    ShowKeys();
    const bool month = k <= 2;
    cmbDen->setVisible(month);
    btnF11->setVisible(month);
    btnF12->setVisible(month);
    pnlDenYMD->setVisible(month);
    ipdStDen->setVisible(!month);
    ipdEdDen->setVisible(!month);
    lblKara->setVisible(!month);
}

// The key contains stKind, so this must run before stKind changes; otherwise the layout on screen
// would be stored under the new kind.
void TFMQBCFMOTOSLIP::SaveKindLayout()
{
    SaveGridLayout(SectionName + QStringLiteral("/grdMoto") + stKind, grdMoto, Kind() == 4 ? Cols6 : Cols9);
}

// An empty input gives -1, the value the conditions use for no date. SetPeriodInputs turns it back
// into an empty input, so the value survives the round trip.
int TFMQBCFMOTOSLIP::InputYmd(TaaInputDate* D) const
{
    return D->Date()->IsEmpty() ? -1 : D->Date()->SeirekiINT();
}

void TFMQBCFMOTOSLIP::SetPeriodInputs(int StYmd, int EdYmd)
{
    ipdStDen->Clear();
    ipdEdDen->Clear();
    if (StYmd > 0)
        ipdStDen->Date()->SetSeirekiINT(StYmd);
    if (EdYmd > 0)
        ipdEdDen->Date()->SetSeirekiINT(EdYmd);
}

// Gives the text of a grid cell, where row 1 is the first entry of FRows because row 0 holds the
// titles. Positions outside the rows or slots give an empty text, which also serves the blank row
// the grid shows when the list is empty.
QString TFMQBCFMOTOSLIP::Cell(int Col, int Row) const
{
    if (Row < 1 || Row > RowCount() || Col < 0 || Col >= kCells)
        return QString();
    const TMotoScreenRow& r = FRows[std::size_t(Row - 1)];
    return TextOf(r, r[Col]);
}

// Keeps a copy of the slip read last, as the cells of a row ask for the same one in turn. The
// reference points to that single copy, so a call with another index overwrites it: don't hold two
// at once. FillFromBuilder resets the cached index whenever it takes over new lists.
const TMoto_Denpyo& TFMQBCFMOTOSLIP::SlipRecord(int Index) const
{
    if (Index != FCachedSlip) {
        FSlipCache = FSlips.at(Index);
        FCachedSlip = Index;
    }
    return FSlipCache;
}

const TMoto_Meisai& TFMQBCFMOTOSLIP::LineRecord(int Index) const
{
    if (Index != FCachedLine) {
        FLineCache = FLines.at(Index);
        FCachedLine = Index;
    }
    return FLineCache;
}

// Stores a text that comes from no record, such as a carry caption, and returns a marker made of
// Own plus its position: the first text gets Own + 0, the second Own + 1. The markers are valid
// only until FOwnTexts is cleared, which FillFromBuilder does after dropping the old rows.
TMotoText TFMQBCFMOTOSLIP::OwnText(const QString& Text)
{
    if (Text.isEmpty())
        return TMotoText::None;
    FOwnTexts << Text;
    return TMotoText(int(TMotoText::Own) + int(FOwnTexts.size()) - 1);
}

// Turns a marker into text with the records the row points to. The order of the markers matters:
// those from Own upwards are positions in FOwnTexts, the fixed words are handled next, and of the
// rest those below SlipId read the line and the others the slip. A new line marker therefore has
// to be placed before SlipId.
QString TFMQBCFMOTOSLIP::TextOf(const TMotoScreenRow& R, TMotoText T) const
{
    using M = TMotoText;
    if (T == M::None)
        return QString();
    if (T >= M::Own)
        return FOwnTexts.value(int(T) - int(M::Own));
    switch (T) {
    case M::MarkD: return QStringLiteral("D");
    case M::MarkS: return QStringLiteral("S");
    case M::Furikomi: return QStringLiteral("振込料");
    default: break;
    }
    if (T < M::SlipId) {
        if (R.Line < 0)
            return QString();
        const TMoto_Meisai& m = LineRecord(R.Line);
        switch (T) {
        case M::LineTradeNm: return FixedToStr(m.DP_TRADE_NM);
        case M::LineSuryo: return FixedToStr(m.DP_SURYO);
        case M::LinePrice: return FixedToStr(m.DP_PRICE);
        case M::LineJidoSiwake: return FixedToStr(m.DP_JIDO_SIWAKE);
        case M::LineItemNm: return FixedToStr(m.DP_ITEM_NM);
        case M::LineDcGak: return FixedToStr(m.DP_DC_GAK);
        case M::LineCcGak: return FixedToStr(m.DP_CC_GAK);
        case M::LineOtln: return FixedToStr(m.DP_MEISAI_OTLN);
        case M::LineGoods: return FixedToStr(m.DP_GOODS_NM) + QStringLiteral("　") + FixedToStr(m.DP_GOODS_TYPE);
        default: return QString();
        }
    }
    if (R.Slip < 0)
        return QString();
    const TMoto_Denpyo& d = SlipRecord(R.Slip);
    switch (T) {
    case M::SlipId: return FixedToStr(d.DENPYO_ID);
    case M::SlipKind: return QString::number(d.KND_DENPYO_INP);
    case M::SlipMonthDay: return MotoMonthDay(d.TRD_YMD);
    case M::SlipNo: return FixedToStr(d.DP_SLIP_NO);
    case M::SlipOtln: return FixedToStr(d.DP_DENPYO_OTLN);
    case M::SlipTrdGak: return FixedToStr(d.DP_TRD_GAK);
    case M::SlipZandaka: return FixedToStr(d.DP_ZANDAKA);
    case M::SlipRNo: return RNoText(d);
    case M::SlipInp: return FixedToStr(d.DP_DENPYO_INP);
    case M::SlipDcGak: return FixedToStr(d.DP_DC_GAK);
    case M::SlipCcGak: return FixedToStr(d.DP_CC_GAK);
    default: return QString();
    }
}

// The reference is good until the next row is added, which may move the rows in memory.
TMotoScreenRow& TFMQBCFMOTOSLIP::NewRow()
{
    FRows.emplace_back();
    return FRows.back();
}

// Empty when the sequence is blank or 0; otherwise the sequence, a slash and the input date text.
QString TFMQBCFMOTOSLIP::RNoText(const TMoto_Denpyo& D) const
{
    const QString seq = FixedToStr(D.DP_R_SEQ);
    if (seq.trimmed() == QLatin1String("0") || seq.trimmed().isEmpty())
        return QString();
    return seq + QStringLiteral("/") + FixedToStr(D.DP_INP_YMD);
}

// Adds the row of one slip line. Besides the visible columns it fills the hidden slots the column
// switches draw on: 9 the line remark, 11 the goods or slip remark, 12 to 14 the alternative
// columns, 15 the mark D or S. It expects FSlipIndex to point to the slip the line belongs to.
void TFMQBCFMOTOSLIP::AddLineRow(const TMoto_Meisai& M, int Line)
{
    using T = TMotoText;
    TMotoScreenRow& r = NewRow();
    r.Slip = FSlipIndex;
    r.Line = Line;
    // In this layout slots 12 and 13 hold the slip ID and kind. With the ledger columns they are
    // needed as the other half of the switched columns, and ID and kind move to 16 and 17.
    if (!UsesLedgerColumns()) {
        r.Set(2, T::LineTradeNm);
        r.Set(4, T::LineSuryo);
        r.Set(5, T::LinePrice);
        r.Set(12, T::SlipId);
        r.Set(13, T::SlipKind);
        r.Set(7, T::LineJidoSiwake);
    } else {
        // The titles tell which view is on, so a reload stores the texts the way the user last
        // switched them. With the trade title showing, for instance, the trade name goes to slot 2
        // and the item name to 12.
        const bool item = FTitles.value(2) == QStringLiteral("相手科目");
        r.Set(item ? 2 : 12, T::LineItemNm);
        r.Set(item ? 12 : 2, T::LineTradeNm);
        const bool amounts = FTitles.value(4) == QStringLiteral("借方");
        r.Set(amounts ? 4 : 13, T::LineDcGak);
        r.Set(amounts ? 5 : 14, T::LineCcGak);
        r.Set(amounts ? 13 : 4, T::LineSuryo);
        r.Set(amounts ? 14 : 5, T::LinePrice);
        r.Set(16, T::SlipId);
        r.Set(17, T::SlipKind);
        r.Set(Kind() == 1 ? 8 : 7, T::LineJidoSiwake);
    }
    // Date and slip number appear on the first line of a slip only, but the ID is on each row, so
    // any of them can open the slip.
    if (M.MEISAI_NO == 1) {
        r.Set(0, T::SlipMonthDay);
        r.Set(1, T::SlipNo);
    }
    // These lines get no mark and no text in slot 11. The flag set here lets AddSlipTotalRow write
    // the total onto the last row instead of a new one.
    if (M.KND_REC == 5) {
        bIkkatu = true;
    } else if (M.TRADE_TYPE == 402 || M.TRADE_TYPE == 802) {
        r.Set(15, T::MarkD);
        r.Set(11, T::SlipOtln);
    } else if (M.TRADE_TYPE == 421 || (M.TRADE_TYPE == 826 && M.MEISAI_NO == 2)) {
        // The line adds no remark of its own; the flag makes the total row show the fixed transfer
        // fee text in place of the slip's remark.
        bHurikomi = true;
    } else {
        r.Set(15, T::MarkS);
        r.Set(11, T::LineGoods);
    }
    r.Set(9, T::LineOtln);
    // Column 3 is a copy of one of the hidden slots, chosen by its title. Under the third title it
    // stays blank here, because that number belongs to the slip and is set on the total row.
    const QString t3 = FTitles.value(3);
    if (t3 == kGoodsTitle)
        r.Copy(11, 3);
    else if (t3 == kLineRemarkTitle)
        r.Copy(9, 3);
    else
        r.Clear(3);
}

// Closes the slip in Rec_Denpyo, either on a new row or on the last line row. Input kinds 4 and 8
// share the last row, 2 and 6 do so when a line set bIkkatu, and the others get a row of their
// own. It has to run before Rec_Denpyo and FSlipIndex move on to the next slip.
void TFMQBCFMOTOSLIP::AddSlipTotalRow()
{
    using T = TMotoText;
    const int k = Rec_Denpyo.KND_DENPYO_INP;
    bool newRow = true;
    if (k == 2 || k == 6) {
        if (bIkkatu) {
            newRow = false;
            bIkkatu = false;
        }
    } else if (k == 4 || k == 8) {
        newRow = false;
    }
    // There is no last row to share in an empty list, so this overrides the choice made above.
    if (FRows.empty())
        newRow = true;
    TMotoScreenRow* r;
    if (newRow) {
        r = &NewRow();
        if (Kind() == 1)
            r->Clear(8);
    } else {
        r = &FRows.back();
    }
    r->Slip = FSlipIndex;
    r->Set(6, T::SlipTrdGak);
    if (!UsesLedgerColumns()) {
        r->Set(12, T::SlipId);
        r->Set(13, T::SlipKind);
    } else {
        if (Kind() == 1)
            r->Set(7, T::SlipZandaka);
        r->Set(16, T::SlipId);
        r->Set(17, T::SlipKind);
    }
    r->Set(11, bHurikomi ? T::Furikomi : T::SlipOtln);
    r->Copy(11, 3);
    // The flag applies to one slip, so it is dropped once its text is placed; the next slip shows
    // its own remark again.
    bHurikomi = false;
    r->Set(15, T::MarkD);
    r->Set(10, T::SlipRNo);
    const QString t3 = FTitles.value(3);
    if (t3 == kGoodsTitle)
        r->Copy(11, 3);
    else if (t3 == kLineRemarkTitle)
        r->Copy(9, 3);
    else if (t3 == kRNoTitle)
        r->Copy(10, 3);
}

// Adds the single row of a slip in kinds 2 and 4. Slots are filled from left to right, four common
// texts first, so the order of Rest decides the columns and must end with the slip ID and kind
// where FIdCol looks for them.
void TFMQBCFMOTOSLIP::AddSlipRow(int Slip, std::initializer_list<TMotoText> Rest)
{
    using T = TMotoText;
    TMotoScreenRow& r = NewRow();
    r.Slip = Slip;
    int c = 0;
    for (T t : {T::SlipMonthDay, T::SlipNo, T::SlipInp, T::SlipOtln})
        r.Set(c++, t);
    for (T t : Rest)
        r.Set(c++, t);
}

// Rebuilds the conditions for the current kind, lets the builder make its lists and shows them.
// Kinds 3 and 4 take the period from the date inputs, not from LK_APIPDT, so code that changes the
// period must set the inputs first. Kinds 1 and 2 take it from the selected month.
void TFMQBCFMOTOSLIP::LoadLedger()
{
    bData = true;
    DspGuideMessage(1053);
    const int k = Kind();
    const bool customer = IsCustomer();
    if (k >= 3) {
        if (btnTb2)
            btnTb2->SetEnabled(true);
        LK_APIPDT.Cstm_CD = iCstmCD;
        LK_APIPDT.Bil_Cstm_CD = iSeikyuCD;
        LK_APIPDT.St_Trd_YMD = InputYmd(ipdStDen);
        LK_APIPDT.Ed_Trd_YMD = InputYmd(ipdEdDen);
        LK_APIPDT.Proc_YM = -1;
    } else {
        if (btnTb2)
            btnTb2->SetEnabled(false);
        // Read before LK_APIPDT is replaced below. The ledger of a customer is selected by billing
        // partner, with the partner code itself left open (-1); a supplier's is selected by
        // partner code and keeps the billing code it had.
        int cstm = LK_APIPDT.Cstm_CD, bil = LK_APIPDT.Bil_Cstm_CD;
        if (customer) {
            cstm = -1;
            bil = iCstmCD;
        } else {
            cstm = iCstmCD;
        }
        // The month kinds start again from the caller's conditions, so what a search in kinds 3 or
        // 4 set doesn't narrow a monthly ledger. The two flags cleared below are the ones
        // SwitchListKind sets when it goes back to a date range.
        LK_APIPDT = IN_APIPDT;
        LK_APIPDT.Cstm_CD = cstm;
        LK_APIPDT.Bil_Cstm_CD = bil;
        LK_APIPDT.Is_Genuri = false;
        LK_APIPDT.Is_Gensi = false;
        LK_APIPDT.St_Trd_YMD = -1;
        LK_APIPDT.Ed_Trd_YMD = -1;
        const int i = cmbDen->ItemIndex();
        // Without a valid selection, as with an empty month list, the month last in use is taken.
        LK_APIPDT.Proc_YM = i >= 0 && i < lstProcYM.size() ? lstProcYM[i] : iProcYM;
    }
    FRows.clear();
    Rec_MTRireki = TMTRIREKI();
    int stYmd = 0, edYmd = 0;
    if (k <= 2 && DM_MOSINFO) {
        const int idx = DM_MOSINFO->YMToProcIdx(LK_APIPDT.Proc_YM);
        stYmd = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        edYmd = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    }
    if (DMQBSTMOTO) {
        if (InputYmd(ipdStDen) != -1)
            DMQBSTMOTO->ST_TRD_YMD = InputYmd(ipdStDen);
        if (InputYmd(ipdEdDen) != -1)
            DMQBSTMOTO->ED_TRD_YMD = InputYmd(ipdEdDen);
        DMQBSTMOTO->KND_CHOHYO = k;
        DMQBSTMOTO->ORDER = QStringLiteral("CSTM_CD");
        DMQBSTMOTO->IS_TOKUISAKI = customer ? 1 : 0;
        Rec_MTRireki.IS_TOKUISAKI = customer ? 1 : 0;
        Rec_MTRireki.CSTM_CD = iCstmCD;
        DMQBSTMOTO->LK_APIPDT = LK_APIPDT;
        // The builder takes the period of the month ledgers from the
        // condition's dates: the month's first and last day.
        if (k <= 2 && stYmd > 0) {
            DMQBSTMOTO->ST_TRD_YMD = DMQBSTMOTO->LK_APIPDT.St_Trd_YMD = stYmd;
            DMQBSTMOTO->ED_TRD_YMD = DMQBSTMOTO->LK_APIPDT.Ed_Trd_YMD = edYmd;
        }
        DMQBSTMOTO->MakeListFromGamen(Rec_MTRireki);
    }
    FillFromBuilder(k <= 2, stYmd, edYmd);
}

// Builds the rows from the builder's lists and the balances in Rec_MTRireki. Carry adds the
// opening and closing rows of the month kinds, for which StYmd and EdYmd are the month's first and
// last day. It leaves Rec_Denpyo on the last slip read, which SlipDisplayEnded uses to find its
// place again.
void TFMQBCFMOTOSLIP::FillFromBuilder(bool Carry, int StYmd, int EdYmd)
{
    const int k = Kind();
    FRows.clear();
    const int code = Rec_MTRireki.CSTM_CD;
    QString tori = QStringLiteral("(") + ZeroPadNumber(code, 6) + QStringLiteral(") ") + FixedToStr(Rec_MTRireki.CSTM_NM);
    if (!FixedToStr(Rec_MTRireki.BRANCH_NM).isEmpty())
        tori += QStringLiteral("／") + FixedToStr(Rec_MTRireki.BRANCH_NM);
    lblTori->SetCaption(tori);

    bHurikomi = false;
    bIkkatu = false;
    const int balCol = k == 2 ? 6 : 7;
    // The screen shows the lists as they are now; the builder may start
    // new ones (a print) while they stay on screen.
    FOwnTexts.clear();
    FCachedSlip = FCachedLine = -1;
    FSlipIndex = -1;
    if (DMQBSTMOTO) {
        FSlips = DMQBSTMOTO->List_Denpyo;
        FLines = DMQBSTMOTO->List_Meisai;
    } else {
        FSlips.clear();
        FLines.clear();
    }
    // The most there can be: a row per line, a total per slip and two carry rows.
    FRows.reserve(std::size_t(FLines.size() + FSlips.size() + 2));
    if (Carry) {
        TMotoScreenRow& r = NewRow();
        r.Set(0, OwnText(MotoMonthDay(StYmd)));
        r.Set(3, OwnText(kOpenCaption));
        r.Set(balCol, OwnText(motoSlipBalance(Rec_MTRireki.ZEN_ZAN)));
    }
    // Remembers the size after the opening row, so that a month with nothing but its carry rows
    // still counts as having no data.
    const std::size_t before = FRows.size();
    if (k == 2 || k == 4) {
        using T = TMotoText;
        for (int i = 0; i < FSlips.size(); ++i) {
            Rec_Denpyo = FSlips[i];
            if (k == 2)
                AddSlipRow(i, {T::SlipDcGak, T::SlipCcGak, T::SlipZandaka, T::SlipRNo, T::SlipId, T::SlipKind});
            else
                AddSlipRow(i, {T::SlipTrdGak, T::SlipRNo, T::SlipId, T::SlipKind});
        }
    } else {
        int next = 0;
        bool started = false;
        int line = 0;
        // Lines and slips are paired by order: each line numbered 1 starts the next slip of the
        // list. Lines numbered 1, 2, 1, 2, 3 with two slips give two rows and a total, then three
        // rows and a total, if neither total shares a line's row. That makes seven rows, or nine
        // with the carry rows of kind 1.
        for (const TMoto_Meisai& m : FLines) {
            if (m.MEISAI_NO == 1) {
                if (started)
                    AddSlipTotalRow();
                // More slip starts than slips end the loop. The previous slip has just been
                // closed, so started is reset to keep the code after the loop from adding its
                // total twice.
                if (next >= FSlips.size()) {
                    started = false;
                    break;
                }
                FSlipIndex = next;
                Rec_Denpyo = FSlips[next++];
                started = true;
            }
            if (started)
                AddLineRow(m, line);
            // Counts skipped lines as well, because the number is the position in FLines that
            // LineRecord uses.
            ++line;
        }
        if (started)
            AddSlipTotalRow();
    }
    if (FRows.size() == before) {
        bData = false;
        DspGuideMessage(LoadStr(1106).replace(QStringLiteral("%S"), QStringLiteral("伝票")));
    }
    if (Carry) {
        TMotoScreenRow& r = NewRow();
        r.Set(0, OwnText(MotoMonthDay(EdYmd)));
        r.Set(3, OwnText(kCloseCaption));
        r.Set(balCol, OwnText(motoSlipBalance(Rec_MTRireki.TOU_ZAN)));
    }
    ShowRows();
    // Moving forward a month starts at the top; otherwise the cursor goes to the last row. Paging
    // back past the first row thus continues at the bottom of the month before. The flag serves
    // one load only.
    if (bNext) {
        SetCurrentRow(1);
        bNext = false;
    } else {
        SetCurrentRow(std::max(1, RowCount()));
    }
}

// Brings the grid in line with FRows and FTitles. The column switches call it after changing the
// rows, without running the builder again.
void TFMQBCFMOTOSLIP::ShowRows()
{
    const int k = Kind();
    const int n = VisibleCols();
    // The grid is painted once, when all is set; it stays shown, so that
    // the focus stays on it (a hidden grid would hand it to the month
    // list, and the keys after a toggle would go there).
    grdMoto->setUpdatesEnabled(false);
    // An empty list keeps one empty row. The grid holds no texts of its
    // own: it asks the rows for those of the cells it draws or is read.
    grdMoto->SetRowCount(std::max(2, RowCount() + 1));
    grdMoto->SetRowSource([this](int ACol, int ARow) { return Cell(ACol, ARow); });
    for (int c = 0; c < n; ++c)
        grdMoto->SetCells(c, 0, FTitles.value(c));
    grdMoto->SetColAlignment(0, TAlignment::taCenter);
    grdMoto->SetColAlignment(1, TAlignment::taRightJustify);
    grdMoto->SetColAlignment(3, FTitles.value(3) == kRNoTitle ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
    grdMoto->SetColAlignment(4, TAlignment::taRightJustify);
    if (k <= 3) {
        grdMoto->SetColAlignment(5, TAlignment::taRightJustify);
        grdMoto->SetColAlignment(6, TAlignment::taRightJustify);
        grdMoto->SetColAlignment(7, k == 3 ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
    }
    grdMoto->setUpdatesEnabled(true);
}

int TFMQBCFMOTOSLIP::CurrentRow() const
{
    return grdMoto->Row();
}

void TFMQBCFMOTOSLIP::SetCurrentRow(int Row)
{
    if (Row >= 1 && Row < grdMoto->RowCount())
        grdMoto->SetRow(Row);
}

// Exchanges the shown and hidden texts of column 2, so a second press restores the first view. It
// must not run without the ledger columns: slot 12 is then the slip ID, which would move into view
// and be lost to FIdCol.
void TFMQBCFMOTOSLIP::ToggleTradeColumn()
{
    if (!UsesLedgerColumns() || Kind() == 2 || Kind() == 4)
        return;
    const bool toTrade = FTitles.value(2) == QStringLiteral("相手科目");
    // Every row, with or without a row type: a line row that is loaded
    // under the other view holds its texts the other way round too.
    for (TMotoScreenRow& r : FRows)
        r.Swap(2, 12);
    FTitles[2] = toTrade ? QStringLiteral("取引区分") : QStringLiteral("相手科目");
    SetFunctionButton(5, toTrade ? 5402 : 5401);
    const int row = CurrentRow();
    ShowRows();
    SetCurrentRow(row);
}

// Moves column 3 on from goods to line remark, to the slip's number and back to goods. The texts
// are copied from slots 9, 10 and 11, which stay as they are, so nothing has to be loaded again.
void TFMQBCFMOTOSLIP::CycleRemarkColumn()
{
    if (Kind() != 1 && Kind() != 3)
        return;
    const QString from = FTitles.value(3);
    QString to;
    int caption = 0;
    if (from == kGoodsTitle) {
        to = kLineRemarkTitle;
        caption = 5505;
    } else if (from == kLineRemarkTitle) {
        to = kRNoTitle;
        caption = 5502;
    } else {
        to = kGoodsTitle;
        caption = 5504;
    }
    for (TMotoScreenRow& row : FRows) {
        // Rows without a mark keep column 3 as it is. The carry rows are among them, so their
        // captions survive the switch.
        if (TextOf(row, row[15]).isEmpty())
            continue;
        const bool line = CellIs(row, 15, QLatin1StringView("S"));
        // The line remark goes to rows marked S, the slip's number to those marked D; the other
        // rows are blanked in either view. The goods view has a text for both marks in slot 11.
        if (to == kLineRemarkTitle && line)
            row.Copy(9, 3);
        else if (to == kRNoTitle && !line)
            row.Copy(10, 3);
        else if (to == kLineRemarkTitle || to == kRNoTitle)
            row.Clear(3);
        else
            row.Copy(11, 3);
    }
    FTitles[3] = to;
    SetFunctionButton(6, caption);
    const int row = CurrentRow();
    ShowRows();
    SetCurrentRow(row);
}

// Exchanges debit and credit with quantity and price, using slots 13 and 14 as the hidden pair.
// Both columns switch together, and the title of column 4 stands for the state of the two, also
// when AddLineRow loads rows later.
void TFMQBCFMOTOSLIP::ToggleAmountColumns()
{
    if (!UsesLedgerColumns() || Kind() == 2 || Kind() == 4)
        return;
    const bool toQty = FTitles.value(4) == QStringLiteral("借方");
    for (TMotoScreenRow& r : FRows) {
        r.Swap(4, 13);
        r.Swap(5, 14);
    }
    FTitles[4] = toQty ? QStringLiteral("数量") : QStringLiteral("借方");
    FTitles[5] = toQty ? QStringLiteral("単価") : QStringLiteral("貸方");
    SetFunctionButton(7, toQty ? 5603 : 5604);
    const int row = CurrentRow();
    ShowRows();
    SetCurrentRow(row);
}

// Selects a month by its place in the list and loads it. An index outside the list changes
// nothing, which is what stops the month keys at either end.
void TFMQBCFMOTOSLIP::ChangeMonth(int Index, bool Next)
{
    if (Index < 0 || Index >= lstProcYM.size())
        return;
    if (cmbDen->ItemIndex() != Index) {
        // Setting the index with the handler in place would call this method again and load the
        // ledger twice.
        const auto keep = cmbDen->OnChange;
        cmbDen->OnChange = nullptr;
        cmbDen->SetItemIndex(Index);
        cmbDen->OnChange = keep;
    }
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    iProcYM = lstProcYM[Index];
    if (DM_MOSINFO) {
        const int idx = DM_MOSINFO->YMToProcIdx(iProcYM);
        const int st = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        const int ed = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
        // The date inputs are hidden in the month kinds but still kept in step, so that a switch
        // to kind 3 or 4 starts with the period of this month.
        SetPeriodInputs(st, ed);
        ShowPeriodPanel(st, ed);
    }
    if (Next)
        bNext = true;
    LoadLedger();
    grdMoto->SetFocus();
}

// Pages up within the grid and, from the first row of a month kind, goes to the previous month.
// NextMonthKey mirrors it at the last row.
void TFMQBCFMOTOSLIP::PrevMonthKey()
{
    if (Kind() <= 2 && CurrentRow() <= 1) {
        ChangeMonth(cmbDen->ItemIndex() - 1, false);
        return;
    }
    SendKey(grdMoto, VK_PRIOR, {});
}

void TFMQBCFMOTOSLIP::NextMonthKey()
{
    if (Kind() <= 2 && CurrentRow() >= RowCount()) {
        ChangeMonth(cmbDen->ItemIndex() + 1, true);
        return;
    }
    SendKey(grdMoto, VK_NEXT, {});
}

// Checks the period typed in and loads the list when it passes; on an error the focus goes to the
// date to be corrected. With an end date entered, the start date is required and both must lie
// from iMin_Trd_Ymd to iMax_Trd_Ymd. A start of 20240501 with an end of 20240430 is refused for
// its order, equal dates are accepted.
bool TFMQBCFMOTOSLIP::CheckPeriod()
{
    const int st = InputYmd(ipdStDen);
    const int ed = InputYmd(ipdEdDen);
    if (ed != -1) {
        if (st != -1 && ed < st) {
            ErrorMessage(LoadStr(4716), {dbkOk}, dbkOk, 137);
            ipdStDen->SetFocus();
            return false;
        }
        if (st == -1 || st < iMin_Trd_Ymd || st > iMax_Trd_Ymd) {
            ErrorMessage(LoadStr(1306), {dbkOk}, dbkOk, 138);
            ipdStDen->SetFocus();
            return false;
        }
        if (ed < iMin_Trd_Ymd || ed > iMax_Trd_Ymd) {
            ErrorMessage(LoadStr(1306), {dbkOk}, dbkOk, 139);
            ipdEdDen->SetFocus();
            return false;
        }
    }
    LK_APIPDT.St_Trd_YMD = st;
    LK_APIPDT.Ed_Trd_YMD = ed;
    LoadLedger();
    grdMoto->SetFocus();
    DspGuideMessage(1053);
    return true;
}

// Switches between month ledger and date range, keeping lines or totals: 1 and 3 change places, as
// do 2 and 4. The layout is saved before stKind changes, and the new kind's layout is applied
// before the rows are loaded, because AddLineRow reads the titles.
void TFMQBCFMOTOSLIP::SwitchListKind()
{
    if (TLK_EXEINFO.PcRole == 1)
        return;
    SaveKindLayout();
    static const char* next[5] = {"1", "3", "4", "1", "2"};
    stKind = QString::fromLatin1(next[Kind()]);
    if (Kind() <= 2) {
        ipdStDen->Clear();
        ipdEdDen->Clear();
    }
    ApplyKindLayout();
    if (Kind() <= 2) {
        if (DM_MOSINFO) {
            const int idx = DM_MOSINFO->YMToProcIdx(iProcYM);
            const int st = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
            const int ed = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
            SetPeriodInputs(st, ed);
            ShowPeriodPanel(st, ed);
        }
    } else {
        // LoadLedger cleared both flags for the month kinds, so the one for this side has to be
        // set again here.
        if (IsCustomer())
            LK_APIPDT.Is_Genuri = true;
        else
            LK_APIPDT.Is_Gensi = true;
        iSeikyuCD = -1;
    }
    LoadLedger();
    grdMoto->SetFocus();
}

// Switches between lines and totals within the same kind of period: 1 and 2 change places, as do 3
// and 4. The month or the dates therefore stay valid and need no new setting.
void TFMQBCFMOTOSLIP::SwitchTotalsKind()
{
    SaveKindLayout();
    static const char* next[5] = {"1", "2", "1", "4", "3"};
    stKind = QString::fromLatin1(next[Kind()]);
    ApplyKindLayout();
    LoadLedger();
    grdMoto->SetFocus();
}

void TFMQBCFMOTOSLIP::ConditionSearch()
{
    if (Kind() < 3)
        return;
    LK_APIPDT.Cstm_CD = iCstmCD;
    LK_APIPDT.Bil_Cstm_CD = iSeikyuCD;
    // The dialog works on copies, so leaving it with anything but 13 keeps the present conditions.
    TLK_APIPDT work = LK_APIPDT;
    TLK_APIPDT initial = IN_APIPDT;
    const Word r = QBLedgerSlipCondition(this, iMin_Trd_Ymd, iMax_Trd_Ymd, work, initial);
    if (r == 13) {
        if (DMQBSTMOTO && !DMQBSTMOTO->IsDspGepo() && !DMQBSTMOTO->IsDspCstm(work.Cstm_CD)) {
            InfoMessage(QStringLiteral("表示しない設定のため表示できません。"));
            // The hidden partner is refused, not the rest of what the user
            // chose: the next refresh, kind switch or dialog starts from it.
            LK_APIPDT = work;
            LK_APIPDT.Cstm_CD = iCstmCD;
            LK_APIPDT.Bil_Cstm_CD = iSeikyuCD;
            grdMoto->SetFocus();
            return;
        }
        LK_APIPDT = work;
        iCstmCD = LK_APIPDT.Cstm_CD;
        iSeikyuCD = LK_APIPDT.Bil_Cstm_CD;
        // LoadLedger reads the period from the inputs, so the dialog's dates must go there first.
        // A date the dialog left open keeps the one on screen; it is read while the arguments are
        // formed, before SetPeriodInputs clears the inputs.
        SetPeriodInputs(LK_APIPDT.St_Trd_YMD != -1 ? LK_APIPDT.St_Trd_YMD : InputYmd(ipdStDen),
                        LK_APIPDT.Ed_Trd_YMD != -1 ? LK_APIPDT.Ed_Trd_YMD : InputYmd(ipdEdDen));
        LoadLedger();
    }
    grdMoto->SetFocus();
}

// Finds the slip a row belongs to. False means the row has none, as with the carry rows and the
// blank row of an empty list. ID and SlipKind are overwritten in that case too, with an empty text
// and 0, so the result has to be looked at first.
bool TFMQBCFMOTOSLIP::SlipOfRow(int Row, QString& ID, int& SlipKind) const
{
    const int c = FIdCol();
    ID = Cell(c, Row);
    const QString k = Cell(c + 1, Row);
    SlipKind = k.toInt();
    return !ID.isEmpty() && !k.isEmpty();
}

void TFMQBCFMOTOSLIP::OpenSlip()
{
    QString id;
    int kind = 0;
    if (!SlipOfRow(CurrentRow(), id, kind))
        return;
    const int modify = (stMenu == QLatin1String("URIAGERIREKI") || stMenu == QLatin1String("SIIRERIREKI")) ? 1 : 0;
    if (slipOpenFunc()) {
        slipOpenFunc()(this, id, kind, modify);
        return;
    }
    // The slip display pages through this list by calling PrevSlip and NextSlip, which also move
    // the grid's cursor. SlipDisplayEnded reads the outcome when it is finished.
    FSlipDisp->Execute(
        id, kind, modify, 0, [this](QString& I, int& K, bool& E) { PrevSlip(I, K, E); },
        [this](QString& I, int& K, bool& E) { NextSlip(I, K, E); }, [this](TObject*) { SlipDisplayEnded(); });
}

// Moves to the slip before the current one. With line rows it walks up until the ID changes, which
// leaves the cursor on the last row of that slip. Take a carry row 1, slip A in rows 2 and 3 and
// slip B in 4 to 6: from row 5 it goes to 3, and from 3 it meets the carry row, reports the end
// and returns to row 2.
void TFMQBCFMOTOSLIP::PrevSlip(QString& ID, int& SlipKind, bool& IsEOF)
{
    IsEOF = false;
    int row = CurrentRow();
    if (Kind() == 2 || Kind() == 4) {
        if (row <= 1) {
            IsEOF = true;
            return;
        }
        --row;
    } else {
        const QString cur = Cell(FIdCol(), row);
        const int start = row;
        while (row > 1 && Cell(FIdCol(), row) == cur)
            --row;
        if (Cell(FIdCol(), row) == cur) {
            IsEOF = true;
            SetCurrentRow(start);
            return;
        }
    }
    SetCurrentRow(row);
    // The row reached may be the opening balance, which has no slip; the cursor then steps back
    // onto the first slip row.
    if (!SlipOfRow(row, ID, SlipKind)) {
        IsEOF = true;
        SetCurrentRow(row + 1);
    }
}

// The counterpart of PrevSlip, walking down to the first row of the next slip. If the closing
// balance is reached instead, the end is reported and the cursor goes back to the row above it.
void TFMQBCFMOTOSLIP::NextSlip(QString& ID, int& SlipKind, bool& IsEOF)
{
    IsEOF = false;
    int row = CurrentRow();
    const int last = RowCount();
    if (Kind() == 2 || Kind() == 4) {
        if (row >= last) {
            IsEOF = true;
            return;
        }
        ++row;
    } else {
        const QString cur = Cell(FIdCol(), row);
        const int start = row;
        while (row < last && Cell(FIdCol(), row) == cur)
            ++row;
        if (Cell(FIdCol(), row) == cur) {
            IsEOF = true;
            SetCurrentRow(start);
            return;
        }
    }
    SetCurrentRow(row);
    if (!SlipOfRow(row, ID, SlipKind)) {
        IsEOF = true;
        SetCurrentRow(row - 1);
    }
}

void TFMQBCFMOTOSLIP::SlipDisplayEnded()
{
    bool stored = false;
    FSlipDisp->Return(stored);
    if (!stored)
        return;
    // The list's last slip before the reload: the cursor goes back to it.
    const QString lastId = FixedToStr(Rec_Denpyo.DENPYO_ID);
    LoadLedger();
    grdMoto->SetFocus();
    // Searching from the bottom finds the last row of that slip. If the slip is no longer listed,
    // the cursor goes to the first row.
    for (int r = RowCount(); r >= 1; --r)
        if (!lastId.isEmpty() && Cell(FIdCol(), r) == lastId) {
            SetCurrentRow(r);
            return;
        }
    SetCurrentRow(1);
}

void TFMQBCFMOTOSLIP::PrintLedger(bool Preview)
{
    if (!DMQBSTMOTO || !CanOutputMenu(MenuString()))
        return;
    PrintLedgerWith(IsCustomer() ? QStringLiteral("MotochoTokuisaki") : QStringLiteral("MotochoShiiresaki"),
                    Preview);
}

// Needs a builder, which PrintLedger has made sure of. Only print settings are set here; the
// conditions and the period are those LoadLedger last gave the builder.
void TFMQBCFMOTOSLIP::PrintLedgerWith(const QString& Section, bool Preview)
{
    // The two settings have opposite defaults: vertical lines are printed unless the entry is 0,
    // while IS_ZEINUKI_PRT is on only when its entry is 1.
    DMQBSTMOTO->IS_PRT_VLINE = ReadCompanyIni(Section, QStringLiteral("IS_PRT_VLINE")) != QLatin1String("0");
    DMQBSTMOTO->IS_ZEINUKI_PRT = ReadCompanyIni(Section, QStringLiteral("IS_ZEINUKI_PRT")) == QLatin1String("1");
    DMQBSTMOTO->KND_PRT = 1;
    DMQBSTMOTO->IS_PRT_11 = true;
    if (Preview) {
        BeginPreview();
        try {
            // The preview state must be ended also when printing throws, or it would stay on for
            // later output. The exception is passed on afterwards.
            DMQBSTMOTO->ExecuteGamenPrint();
        } catch (...) {
            EndPreview();
            throw;
        }
        EndPreview();
    } else {
        DMQBSTMOTO->ExecuteGamenPrint();
    }
}

void TFMQBCFMOTOSLIP::ShowInfo()
{
    if (infoFunc()) {
        infoFunc()(this, IsCustomer(), iCstmCD);
        return;
    }
    if (IsCustomer()) {
        std::unique_ptr<TFMQBCFTOKUINFO> f(new TFMQBCFTOKUINFO(this));
        f->execute(iCstmCD);
    } else {
        std::unique_ptr<TFMQBCFSIIREINFO> f(new TFMQBCFSIIREINFO(this));
        f->execute(iCstmCD);
    }
}

void TFMQBCFMOTOSLIP::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    LoadLedger();
    grdMoto->SetFocus();
}

// The base class sees the key first and may use it up by setting it to 0. A key handled here is
// set to 0 as well, so that it isn't processed a second time.
void TFMQBCFMOTOSLIP::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    bF1Flg = false;
    if (Key == 0)
        return;
    // While the month list has the focus, its navigation keys take precedence over the handling of
    // Enter and the grid keys below.
    if (cmbDen->Focused() && ComboNavigationKey(cmbDen, Key, Shift))
        return;
    if (Key == VK_RETURN) {
        // Elsewhere Enter walks on to the next control: through the date
        // parts, from the start date to the end date, then to the grid.
        if (grdMoto->Focused())
            OpenSlip();
        else if (ipdStDen->Where() != ifNone || ipdEdDen->Where() != ifNone)
            focusNextPrevChild(true);
        else
            grdMoto->SetFocus();
        Key = 0;
        return;
    }
    if (grdMoto->Focused() && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME ||
                               Key == VK_UP || Key == VK_DOWN)) {
        SendKey(grdMoto, Key, Shift);
        Key = 0;
    }
}

// Stores the layout and the kind on screen; the next FormShow reads the kind back and
// ApplyKindLayout the layout that goes with it.
void TFMQBCFMOTOSLIP::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_011::FormClose(Sender, Action);
    SaveKindLayout();
    WriteSystemIni(SectionName, QStringLiteral("Kind"), stKind);
}
