/*
 * Keeps a modeless list of slips selected by a condition and lets the user narrow, reopen, export
 * and print it. Execute stores the condition, the date bounds and the data module, FormShow
 * prepares dates, keys and column order, and FormActivate makes the first read. Reading goes
 * through ReadList, which runs LK_APIPDT on the data module and rebuilds Rows together with the
 * grid, so grid row r belongs to Rows[r - 1]. Cols gives the grid column of each field, which lets
 * the user move columns. bYMD and bStopQuery decide whether focus arriving in the grid starts a
 * read, and wEndKey and bRn hold the outcome for Return.
 */
#include "inquiry/QBCFSLIP.h"

#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "inquiry/QBAPSLIP.h"
#include "inquiry/QBPRSLIP.h"
#include "inquiry/QBSTSLIP.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBMCSLIPDISP.h"

#include <QApplication>
#include <memory>

namespace {

// Widths, field names, alignments and the titles in FillGrid are indexed by the same field number,
// so a new column needs an entry at the same place in each of them. A stored order of another
// length is dropped by FillGrid.
constexpr int kCfColCount = 7;
// The first row free of the base form's bars.
constexpr int kCfTop = 76;
const int kCfWidths[kCfColCount] = {50, 59, 73, 312, 113, 257, 116};
// ReadList and ExportList hand these names to the data module's DenText; the kind column is thus
// shown as a text, while ReadList takes the number of the same field for opening the slip.
const char* const kCfFields[kCfColCount] = {"TRD_YMD", "SLIP_NO", "KND_DENPYO_INP", "CSTM_NM",
                                        "KW_TRD_GAK", "DENPYO_OTLN", "R_SEQNO"};
// 0 left, 1 centre, 2 right.
const int kCfAlign[kCfColCount] = {2, 0, 1, 0, 2, 0, 2};

// DateError chooses between these two texts: the range text for message 4716, the date text for
// the others.
const QString kCfDateMsg = QStringLiteral("日付の指定に誤りがあります。");
const QString kCfRangeMsg = QStringLiteral("大小関係に誤りがあります。");

// Answers -1 both for an input left blank and for an entry that is no valid date. The callers
// treat -1 as an open end, the same value the condition uses and ShowDates turns back into a blank
// input.
int CfDateOf(TaaInputDate* D)
{
    if (!D->isEntered() || !D->Date()->IsGoodYMD())
        return -1;
    return D->Date()->SeirekiINT();
}

} // namespace

// Builds the period row and the grid, wires the keys and tools, and sets the default window
// functions CondAsk, PrintOut and OpenSlipForm. The handlers run later and look at the members
// then, so the state Execute stores is what they see.
TFMQBCFSLIP::TFMQBCFSLIP(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFSLIP"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFSLIP"));
    SetClientSize(1040, 640);
    pnlPeriod = new TPanel(this, this);
    pnlPeriod->SetName(QStringLiteral("pnlPeriod"));
    // Placed below the base form's bars by FormResize.
    pnlPeriod->SetBounds(0, kCfTop, 1040, 40);
    pnlPeriod->SetColor(GetInputPanelColor());
    auto date = [this](const QString& Name, int X, const QString& Hint) {
        auto* d = new TaaInputDate(this, pnlPeriod);
        d->SetName(Name);
        d->SetDisplayFormat(dfNNYYMMDD);
        d->SetSpaceOK(true);
        d->SetBounds(X, 6, 160, 28);
        d->SetHint(Hint);
        d->Loaded();
        d->SetColor(GetInputPanelColor());
        return d;
    };
    ipdStDen = date(QStringLiteral("ipdStDen"), 12, QStringLiteral("開始年月日"));
    auto* wave = new TLabel(this, pnlPeriod);
    wave->SetCaption(QStringLiteral("～"));
    wave->SetBounds(176, 12, 18, 18);
    ipdEdDen = date(QStringLiteral("ipdEdDen"), 196, QStringLiteral("終了年月日"));

    dbgSlip = new TssStringGrid(this, this);
    dbgSlip->SetName(QStringLiteral("dbgSlip"));
    dbgSlip->SetColCount(kCfColCount);
    dbgSlip->SetFixedCols(0);
    // One heading row and one body row are the least the grid holds; an empty list keeps a blank
    // row 1, which the row checks against Rows.size() recognise.
    dbgSlip->SetRowCount(2);
    dbgSlip->SetFixedRows(1);
    dbgSlip->SetDefaultRowHeight(22);
    dbgSlip->SetBounds(4, kCfTop + 44, 1032, 640 - kCfTop - 44 - 60);
    // Both controls exist from here on; a resize before this point returns early in FormResize, so
    // the layout is worked out once by hand.
    FormResize(this);
    dbgSlip->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goColSizing,
                         goColMoving});
    for (int c = 0; c < kCfColCount; ++c)
        dbgSlip->SetColWidths(c, kCfWidths[c]);
    // The new order must be in Cols before FillGrid runs, because the headings are written to the
    // columns Cols names.
    dbgSlip->OnColumnMoved = [this](TObject*, int From, int To) {
        MoveGridColumnOrder(From, To, Cols);
        FillGrid();
    };
    dbgSlip->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        TCanvas& cv = dbgSlip->Canvas();
        // Turns the screen column back into a field number. If the total (field 4) was dragged to
        // the far left, Cols[4] is 0, indexOf(0) gives 4 and the column stays right-aligned. A
        // column not found gives -1 and is drawn left-aligned.
        const int field = Cols.indexOf(ACol);
        const QString text = dbgSlip->Cells(ACol, ARow);
        const bool current = ARow > 0 && State.Contains(gdSelected);
        if (ARow == 0) {
            cv.Brush.Color = clBtnFace;
            cv.Font.Color = clWindowText;
        } else {
            cv.Brush.Color = current ? clHighlight : clWhite;
            cv.Font.Color = current ? clHighlightText : clWindowText;
            // Void slips of a correction chain in red-brown, on the cursor
            // row too.
            if (ARow - 1 < Rows.size() && Rows.at(ARow - 1).IS_MUKO)
                cv.Font.Color = RGB(204, 68, 41);
        }
        cv.FillRect(Rect);
        const int w = cv.TextWidth(text);
        const int align = ARow == 0 ? 1 : (field >= 0 ? kCfAlign[field] : 0);
        int x = Rect.Left + 3;
        if (align == 1)
            x = Rect.Left + (Rect.Right - Rect.Left - w) / 2;
        else if (align == 2)
            x = Rect.Right - w - 4;
        cv.TextRect(Rect, x, Rect.Top + 4, text);
    };
    dbgSlip->OnDblClick = [this](TObject*) { OpenSlip(); };
    // Focus coming from a date input finds bYMD set and applies the period. Focus set by the code
    // itself comes with bStopQuery set and only writes the guide line; without that flag such a
    // move could start another read.
    dbgSlip->OnEnter = [this](TObject*) {
        if (bYMD && !bStopQuery) {
            ApplyPeriod();
            return;
        }
        bStopQuery = false;
        if (bData)
            DspGuideMessage(1053);
        else
            DspGuideMessage(QStringLiteral("該当する%1はありません。").arg(QStringLiteral("伝票")));
    };
    // Entering either date marks the period as possibly changed, so the next entry into the grid
    // reads again. F1 is enabled just while a date has the focus.
    for (TaaInputDate* d : {ipdStDen, ipdEdDen}) {
        d->OnEnter = [this, d](TObject*) {
            bYMD = true;
            btnF1->SetCaption(TWGPR_FunctionCaption(512));
            btnF1->SetEnabled(true);
            DspInputGuideMessage(d);
        };
    }
    // F1 leaves the input without a check. Here the start date is held against the allowed bounds
    // only; its order relative to the end date is looked at when the end date is left and again in
    // ApplyPeriod.
    ipdStDen->OnExit = [this](TObject*) {
        btnF1->SetCaption(QString());
        btnF1->SetEnabled(false);
        if (LastKey() == VK_F1)
            return;
        const int st = CfDateOf(ipdStDen);
        if (st != -1 && (st < iMin_Trd_Ymd || st > iMax_Trd_Ymd))
            DateError(147, 1306, ipdStDen);
    };
    ipdEdDen->OnExit = [this](TObject*) {
        btnF1->SetCaption(QString());
        btnF1->SetEnabled(false);
        if (LastKey() == VK_F1)
            return;
        // The order is tested before the bounds, so a reversed period sends the user to the start
        // date. Start 20240401 with end 20240331 shows the range text with number 148; an open
        // start skips that test and leaves the bounds check.
        const int st = CfDateOf(ipdStDen), ed = CfDateOf(ipdEdDen);
        if (ed != -1 && st != -1 && ed < st)
            DateError(148, 4716, ipdStDen);
        else if (ed != -1 && (ed < iMin_Trd_Ymd || ed > iMax_Trd_Ymd))
            DateError(149, 1306, ipdEdDen);
    };

    btnF1->OnClick = [this](TObject* Sender) {
        // A click is the F1 key: the date it leaves is not checked.
        btnF1Click(Sender);
        // The focus may stand on a child widget inside the date input, hence the ancestor test
        // beside the direct comparison.
        if (ipdEdDen->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == ipdEdDen)
            ipdStDen->SetFocus();
    };
    btnF2->OnClick = [this](TObject*) {
        // A page is at least one row, so the key still moves when no full row is visible. From row
        // 5 with 20 visible rows, 5 - 20 is -15 and the cursor stops at row 1, below the heading.
        const int page = std::max(1, dbgSlip->VisibleRowCount());
        dbgSlip->SetRow(std::max(dbgSlip->FixedRows(), dbgSlip->Row() - page));
    };
    btnF3->OnClick = [this](TObject*) {
        const int page = std::max(1, dbgSlip->VisibleRowCount());
        dbgSlip->SetRow(std::min(dbgSlip->RowCount() - 1, dbgSlip->Row() + page));
    };
    btnF4->OnClick = [this](TObject*) {
        if (!bF4Flg)
            return;
        wEndKey = 115;
        Close();
    };
    btnF10->OnClick = [this](TObject*) {
        wEndKey = 121;
        Close();
    };
    btnTb1->OnClick = [this](TObject*) { ipdStDen->SetFocus(); };
    btnTb2->OnClick = [this](TObject*) { ConditionSearch(); };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };
    btnTb6->OnClick = [this](TObject*) { PrintList(true); };
    btnTb7->OnClick = [this](TObject*) { PrintList(false); };

    // The dialog edits the current condition in place and gets the opening condition as its
    // initial one. ConditionSearch takes the answer 13 as confirmed.
    CondAsk = [this](int Min, int Max, TLK_APIPDT& Cond, const TLK_APIPDT& Initial) -> Word {
        return TFMQBAPSLIP::Execute(Min, Max, Cond, Initial, this);
    };
    // The report object lives for this one call. BeginPreview and EndPreview bracket a preview
    // run, and the answered word tells PrintList whether to mark the slips.
    PrintOut = [this](bool Preview, const QString& Title, const TLK_APIPDT& Cond) -> Word {
        std::unique_ptr<TFMQBPRSLIP> p(TFMQBPR_001::Create<TFMQBPRSLIP>(this));
        if (Preview)
            BeginPreview();
        const Word w = p->Execute(Title, 1, Cond, FMQBSTSLIP);
        if (Preview)
            EndPreview();
        return w;
    };
    // The two callbacks let the slip window walk through this list while moving the grid cursor
    // along. Since row r is Rows[r - 1], the previous slip is Rows[r - 2] and the next is Rows[r]:
    // from row 5 they go to row 4 with index 3 or to row 6 with index 5. At either end IsEOF is
    // set and ID and kind stay untouched.
    OpenSlipForm = [this](const QString& Id, int Kind) {
        TSlip_ChangeEvent prev = [this](QString& ID, int& K, bool& IsEOF) {
            const int r = dbgSlip->Row();
            IsEOF = r <= 1;
            if (IsEOF)
                return;
            dbgSlip->SetRow(r - 1);
            ID = Rows.at(r - 2).DENPYO_ID;
            K = Rows.at(r - 2).KND_DENPYO_INP;
        };
        TSlip_ChangeEvent next = [this](QString& ID, int& K, bool& IsEOF) {
            const int r = dbgSlip->Row();
            IsEOF = r >= Rows.size();
            if (IsEOF)
                return;
            dbgSlip->SetRow(r + 1);
            ID = Rows.at(r).DENPYO_ID;
            K = Rows.at(r).KND_DENPYO_INP;
        };
        FMQBMCSLIPDISP->Execute(Id, Kind, IsDisplayOnlyMode() ? 1 : 0, 0, prev, next,
                                [this](TObject*) { SlipClosed(); });
    };
    FMQBMCSLIPDISP = TFMWGPR_001::Create<TFMQBMCSLIPDISP>(this);
    DoCreate();
}

TFMQBCFSLIP::~TFMQBCFSLIP()
{
    DoDestroy();
}

// Loading and saving the grid layout share this key; changing it leaves layouts stored earlier
// unread.
QString TFMQBCFSLIP::SectionName() const
{
    return QStringLiteral("TFMQBCFSLIP/dbgSlip");
}

// Reads nothing yet; the list is filled on activation. The members must be set before Show, as
// FormShow uses the condition and the F4 flag. The data module is borrowed: it is not deleted here
// and has to outlive its use by the window.
void TFMQBCFSLIP::Execute(bool Lk_First, bool Lk_F4, int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd,
                          const TLK_APIPDT& pLK_APIPDT, const TLK_APIPDT& pIN_APIPDT, TFMQBSTSLIP* LK_FMQBSTSLIP)
{
    LK_APIPDT = pLK_APIPDT;
    LK_APIPDT.Proc_YM = -1;
    IN_APIPDT = pIN_APIPDT;
    iMin_Trd_Ymd = Lk_Min_Trd_Ymd;
    iMax_Trd_Ymd = Lk_Max_Trd_Ymd;
    bFirst = Lk_First;
    bF4Flg = Lk_F4;
    FMQBSTSLIP = LK_FMQBSTSLIP;
    wEndKey = 0;
    SetCaption(QStringLiteral("取引問合せ"));
    Show();
}

Word TFMQBCFSLIP::Return(bool& Lk_Rn) const
{
    Lk_Rn = bRn;
    return wEndKey;
}

void TFMQBCFSLIP::ShowDates()
{
    for (auto [d, ymd] : {std::pair{ipdStDen, LK_APIPDT.St_Trd_YMD}, std::pair{ipdEdDen, LK_APIPDT.Ed_Trd_YMD}}) {
        if (ymd == -1)
            d->Clear();
        else
            d->Date()->SetSeirekiINT(ymd);
    }
}

// F4 appears just for openers that asked for it. The export, preview and print tools depend on the
// output right of the menu, which ExportList and PrintList test again themselves.
void TFMQBCFSLIP::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    if (bF4Flg)
        SetFunctionButton(4, 586);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(1, 772);
    SetControlButton(2, 778);
    if (CanOutputMenu(FMenuString)) {
        SetControlButton(5, 912);
        SetControlButton(6, 872);
        SetControlButton(7, 896);
    }
    EndControlButtonUpdate();
}

void TFMQBCFSLIP::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    if (!dbgSlip || !pnlPeriod)
        return;
    // The period row under the title line, the list filling the rest above
    // the guide line.
    const QWidget* title = TFMWGPR_011::pnlHead;
    // Without a title line the top is 76: the period row covers 76 to 116 and the list begins at
    // 120, four pixels below it.
    const int top = title ? title->y() + title->height() : kCfTop;
    pnlPeriod->setGeometry(0, top, width(), 40);
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 60;
    dbgSlip->setGeometry(4, top + 44, width() - 8, std::max(40, bottom - top - 44));
}

// The column order is loaded before FillGrid, which places the headings by it. A later showing
// keeps the order already in use instead of loading it again.
void TFMQBCFSLIP::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    ShowDates();
    SetKeys();
    DspGuideMessage(1053);
    if (!FLayoutLoaded) {
        FLayoutLoaded = true;
        LoadGridLayout(SectionName(), dbgSlip, Cols, kCfColCount);
    }
    FillGrid();
}

void TFMQBCFSLIP::FormActivate(TObject* Sender)
{
    // The base runs this once per showing.
    TFMWGPR_011::FormActivate(Sender);
    bYMD = false;
    // The first opening asks for a condition before anything is listed. An answer of 0 or 3 closes
    // the window with the F10 code, and bFirst stays set; drill-downs skip the dialog and read
    // with the condition they brought.
    if (bFirst) {
        ConditionSearch();
        if (wKey == 0 || wKey == 3) {
            wEndKey = 121;
            Close();
            return;
        }
        bFirst = false;
    } else {
        ReadList();
        AfterRead(true);
    }
    bStopQuery = true;
    dbgSlip->SetFocus();
    // A list that had the focus already is not entered again, so the flag
    // is cleared here: the next entry from a date reads the list.
    bStopQuery = false;
}

void TFMQBCFSLIP::FormClose(TObject* Sender, TCloseAction& Action)
{
    // A window closed before its layout was loaded must not overwrite the stored one with the
    // default widths.
    if (FLayoutLoaded)
        SaveGridLayout(SectionName(), dbgSlip, Cols);
    TFMWGPR_011::FormClose(Sender, Action);
}

// Writes the headings only; the slip texts come from ReadList. An order of the wrong length, such
// as the empty one at the start, is replaced by the natural order 0 to 6, so Cols[i] is valid for
// the loops that follow.
void TFMQBCFSLIP::FillGrid()
{
    if (Cols.size() != kCfColCount) {
        Cols.clear();
        for (int i = 0; i < kCfColCount; ++i)
            Cols << i;
    }
    const bool si = QBFixedText(LK_APIPDT.Menu) == QLatin1String("SI");
    const QString titles[kCfColCount] = {QStringLiteral("月日"),     QStringLiteral("伝番"),
                                       QStringLiteral("伝票種類"), si ? QStringLiteral("仕入先名") : QStringLiteral("得意先名"),
                                       QStringLiteral("伝票合計"), QStringLiteral("伝票摘要"),
                                       QStringLiteral("Ｒ－Ｎｏ.")};
    for (int i = 0; i < kCfColCount; ++i)
        dbgSlip->SetCells(Cols[i], 0, titles[i]);
    dbgSlip->update();
}

// Collects the texts while walking the query, because DenText answers for the query's current row
// and the number of rows is known only at the end. Without a data module the list is simply empty.
bool TFMQBCFSLIP::ReadList()
{
    Rows.clear();
    QList<QStringList> texts;
    if (FMQBSTSLIP) {
        FMQBSTSLIP->Execute1(LK_APIPDT);
        TFDQuery* q = FMQBSTSLIP->qryDen;
        for (q->First(); !q->Eof(); q->Next()) {
            TSlipRow r;
            r.DENPYO_ID = q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
            r.KND_DENPYO_INP = q->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
            r.IS_MUKO = q->FieldByName(QStringLiteral("IS_MUKO"))->GetAsInteger() == 1;
            Rows << r;
            QStringList t;
            for (const char* f : kCfFields)
                t << FMQBSTSLIP->DenText(QString::fromLatin1(f));
            texts << t;
        }
    }
    FillGrid();
    // The heading takes one row, so three slips need 4 rows. With no slips the count stays at 2
    // and row 1 is blanked, otherwise old texts would remain there.
    dbgSlip->SetRowCount(std::max(2, int(Rows.size()) + 1));
    if (Rows.isEmpty())
        for (int c = 0; c < kCfColCount; ++c)
            dbgSlip->SetCells(c, 1, QString());
    for (int r = 0; r < texts.size(); ++r)
        for (int i = 0; i < kCfColCount; ++i)
            dbgSlip->SetCells(Cols[i], r + 1, texts[r][i]);
    bData = !Rows.isEmpty();
    dbgSlip->update();
    return bData;
}

void TFMQBCFSLIP::AfterRead(bool ToLast)
{
    if (!bData) {
        DspGuideMessage(QStringLiteral("該当する%1はありません。").arg(QStringLiteral("伝票")));
        return;
    }
    DspGuideMessage(1053);
    if (ToLast)
        dbgSlip->SetRow(Rows.size());
}

// Setting the focus runs the input's enter handler, which sets bYMD again, so the period is
// checked anew on the next move to the grid. The result is false in each case, letting ApplyPeriod
// return it directly.
bool TFMQBCFSLIP::DateError(int ErrorNo, int MsgId, TaaInputDate* Focus)
{
    ErrorMessage(MsgId == 4716 ? kCfRangeMsg : kCfDateMsg, {dbkOk}, dbkOk, ErrorNo);
    Focus->SetFocus();
    return false;
}

bool TFMQBCFSLIP::ApplyPeriod()
{
    const int st = CfDateOf(ipdStDen), ed = CfDateOf(ipdEdDen);
    if (st != -1 && ed != -1) {
        if (ed < st)
            return DateError(150, 4716, ipdStDen);
        if (st < iMin_Trd_Ymd || st > iMax_Trd_Ymd)
            return DateError(151, 1306, ipdStDen);
        if (ed < iMin_Trd_Ymd || ed > iMax_Trd_Ymd)
            return DateError(152, 1306, ipdEdDen);
    }
    // Cleared before the focus moves to the grid, whose enter handler would otherwise come back
    // here. A date that is -1 goes into the condition as an open end.
    bYMD = false;
    LK_APIPDT.St_Trd_YMD = st;
    LK_APIPDT.Ed_Trd_YMD = ed;
    ReadList();
    AfterRead(true);
    bStopQuery = true;
    dbgSlip->SetFocus();
    bStopQuery = false;
    return true;
}

// On 13 the dialog has filled LK_APIPDT, so the date inputs are refreshed from it before reading.
// Other answers keep the list as it is; a missing dialog counts as 3, which FormActivate treats as
// abandoned.
void TFMQBCFSLIP::ConditionSearch()
{
    wKey = CondAsk ? CondAsk(iMin_Trd_Ymd, iMax_Trd_Ymd, LK_APIPDT, IN_APIPDT) : Word(3);
    if (wKey == 13) {
        ShowDates();
        ReadList();
        AfterRead(true);
    }
    bStopQuery = true;
    bYMD = false;
    dbgSlip->SetFocus();
    bStopQuery = false;
}

// Empty when the cursor stands on the blank row of an empty list.
QString TFMQBCFSLIP::CurrentId() const
{
    const int r = dbgSlip->Row();
    return r >= 1 && r <= Rows.size() ? Rows.at(r - 1).DENPYO_ID : QString();
}

bool TFMQBCFSLIP::GoToId(const QString& Id)
{
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows.at(i).DENPYO_ID == Id) {
            dbgSlip->SetRow(i + 1);
            return true;
        }
    return false;
}

void TFMQBCFSLIP::OpenSlip()
{
    const int r = dbgSlip->Row();
    if (r < 1 || r > Rows.size() || !OpenSlipForm)
        return;
    OpenSlipForm(Rows.at(r - 1).DENPYO_ID, Rows.at(r - 1).KND_DENPYO_INP);
}

// The display may have walked to another slip through its callbacks, which move this grid's
// cursor, so the current row is the slip shown last. Its id is taken before ReadList, because Rows
// is rebuilt there. bRn collects over several displays: one stored slip is enough to keep it true.
void TFMQBCFSLIP::SlipClosed()
{
    bool rn = false;
    if (FMQBMCSLIPDISP)
        FMQBMCSLIPDISP->Return(rn);
    bRn = bRn || rn;
    if (rn) {
        const QString id = CurrentId();
        ReadList();
        if (!bData) {
            DspGuideMessage(QStringLiteral("該当する%1はありません。").arg(QStringLiteral("伝票")));
            dbgSlip->hide();
            dbgSlip->show();
        } else {
            DspGuideMessage(1053);
            // The cursor stays on the slip the user worked on; a slip that
            // is no longer listed leaves the cursor on the first row, where
            // the list read again starts.
            if (!GoToId(id))
                dbgSlip->SetRow(1);
        }
    }
    bStopQuery = true;
    if (isVisible())
        dbgSlip->SetFocus();
    bStopQuery = false;
}

void TFMQBCFSLIP::ExportList()
{
    if (!CanOutputMenu(FMenuString))
        return;
    // The file is the data-grid export of the slip list itself, not of the
    // cells on the screen: the columns in the order the user arranged them,
    // each with the text the list shows, a title line alone for no slips.
    // The list's texts come from the data module for its current row.
    QList<TExportDBColumn> cols;
    // Runs over screen columns and looks up the field of each, the reverse of the direction used
    // in ReadList. The field name is captured by value because the function is called later, when
    // the loop variable is gone.
    for (int c = 0; c < kCfColCount; ++c) {
        const QString field = QString::fromLatin1(kCfFields[Cols.indexOf(c)]);
        cols << TExportDBColumn{field, dbgSlip->Cells(c, 0), dbgSlip->ColWidths(c) > 0,
                                [this, field] { return FMQBSTSLIP->DenText(field); }};
    }
    ExportListDBText(this, FMQBSTSLIP ? FMQBSTSLIP->qryDen : nullptr, cols, FMenuString, true);
}

void TFMQBCFSLIP::PrintList(bool Preview)
{
    if (!CanOutputMenu(FMenuString) || !PrintOut)
        return;
    // The report gets the list's own condition, so both cover the same selection. A preview is
    // given no title and never marks slips.
    const Word w = PrintOut(Preview, Preview ? QString() : QStringLiteral("売上取引明細表"), LK_APIPDT);
    // Printed slips are marked only after the print really went out.
    if (!Preview && w == 13 && FMQBSTSLIP)
        FMQBSTSLIP->UpDateMoni();
}

void TFMQBCFSLIP::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Enter is consumed here by setting Key to 0 and does not reach the base form; other keys, and
    // Enter with a modifier or outside the grid, go on to it.
    if (Shift.Empty() && Key == VK_RETURN && (QApplication::focusWidget() == dbgSlip)) {
        Key = 0;
        OpenSlip();
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFSLIP::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // A date whose exit refused the move has shown its error and holds the
    // focus: nothing is read until it is mended, and the refused step is
    // not tried a second time.
    auto inDate = [](TaaInputDate* D) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == D || D->isAncestorOf(f));
    };
    // Moving to the end date makes the start date run its exit check if it had the focus. Moving
    // on to the grid does the same for the end date, and with bYMD set the grid's enter handler
    // applies the period.
    ipdEdDen->SetFocus();
    if (inDate(ipdStDen))
        return;
    bYMD = true;
    bStopQuery = false;
    dbgSlip->SetFocus();
    // With the focus in the grid its enter handler has already done the reading; with it in a
    // date, that date was refused.
    if (dbgSlip->hasFocus() || inDate(ipdStDen) || inDate(ipdEdDen))
        return;
    // The window holds no focus (it is not the active one): read directly.
    ApplyPeriod();
}
