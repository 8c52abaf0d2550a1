/*
 * Lets the user correct customer addresses in a grid, by typing or by search and replace, and
 * stores them together. ListAllCstmAdrs holds all rows; DspList holds filtered and sorted copies,
 * one grid row each. Three edits lie over the address cell of the current row FCurRow, and what is
 * typed there passes through EditLine into DspList, back into the full list, and on to the grid
 * and the counts. Filtering, sorting, storing and leaving therefore begin with EndEdit or rely on
 * the caller having run it. A search sets the hit that ReplaceAddress then works on, so the two
 * are called in that order.
 */
#include "masters/QBIPCtiRepMain.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "masters/QBAPCtiReplace.h"
#include "masters/QBCstmListCommon.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <algorithm>
#include <memory>

using namespace QBCtiReplace;

namespace {

// A function-local static is constructed on first use, so a function may be set whatever the order
// of static initialisation. While it is empty, OpenReplaceDialog creates its own
// TFMQBAPCtiReplace.
TFMQBIPCHGCSTMADRS::TReplaceDialogFunc& ReplaceDialog()
{
    static TFMQBIPCHGCSTMADRS::TReplaceDialogFunc f;
    return f;
}

constexpr TColor kAdrsRed = RGB(204, 68, 41);
constexpr TColor kAdrsBlue = RGB(0, 77, 153);
// Leaves room for three address edits stacked 20 pixels apart.
constexpr int kAdrsRowH = 61;
// The seventh column has no width: the excess area is the right-hand part of the 460-pixel address
// column, so an address is one text running across the limit.
const int kAdrsColW[7] = {35, 42, 64, 300, 75, 460, 0};

// The position of an entry is its filter value: SetFilter casts it to TAddressNarrowDiv, and
// kExplains is indexed the same way. The order of both tables and of the enum must stay in step.
const char16_t* const kEntries[4] = {
    u"全取引先　　　　　　 ：登録済の全取引先を表示します。",
    u"変更完了取引先(青)　 ：住所が修正完了した取引先を青色で表示します。",
    u"要修正取引先(赤)　　 ：変更により住所の文字数が超過した取引先を赤色で表示します。",
    u"変更実施取引先(赤+青)：変更完了取引先(青色)と要修正取引先(赤色)を表示します。"};
const char16_t* const kExplains[4] = {u"全取引先を表示(変更完了取引先:青，要修正取引先:赤)",
                                      u"変更又は直接入力で、市町村名の修正が完了した取引先を表示",
                                      u"市町村名の修正で住所の文字数が20文字を超過した取引先を表示",
                                      u"変更完了取引先(青色)と要修正取引先(赤色)を表示"};

// The over-length flag is tested first, so a row with both flags set sorts among those still to be
// corrected.
int StateRank(const TSLCstmAdrsRec& R)
{
    return R.IsOverAddress ? 0 : R.IsFinishedChg ? 1 : 2;
}

// IS_TOKUISAKI is negated because false sorts before true. Within one KANYO_CD, a row with the
// flag set and QB_CD 900 comes before a row without it and QB_CD 5.
bool KeyLess(const TSLCstmAdrsRec& A, const TSLCstmAdrsRec& B)
{
    return std::make_tuple(A.KANYO_CD, !A.IS_TOKUISAKI, A.QB_CD) < std::make_tuple(B.KANYO_CD, !B.IS_TOKUISAKI, B.QB_CD);
}

// These three fields identify a row in both lists; they must match the fields KeyLess orders by.
bool SameKey(const TSLCstmAdrsRec& A, const TSLCstmAdrsRec& B)
{
    return A.KANYO_CD == B.KANYO_CD && A.IS_TOKUISAKI == B.IS_TOKUISAKI && A.QB_CD == B.QB_CD;
}

// Where the address text of twenty full-width characters ends in its
// cell (the text starts 3 pixels in).
int adrsExcessOffset(const QFont& Font)
{
    // Measured in the font actually used, so the dotted line and the headings move with it when
    // the font differs.
    return 3 + QFontMetrics(Font).horizontalAdvance(QString(20, QChar(0x3000)));
}

QString Num(int N)
{
    return QLocale(QLocale::English).toString(N);
}

} // namespace

void TFMQBIPCHGCSTMADRS::SetReplaceDialogFunc(TReplaceDialogFunc Func)
{
    ReplaceDialog() = std::move(Func);
}

// Builds the controls and their events only; the rows are read at the first activation.
TFMQBIPCHGCSTMADRS::TFMQBIPCHGCSTMADRS(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBIPCHGCSTMADRS"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPCHGCSTMADRS"));
    SetClientSize(1000, 680);
    auto* bar = new TLabel(this, this);
    bar->SetCaption(QStringLiteral("市町村合併により、市町村名が変更された場合に、取引先の住所を変更します。"));
    bar->setStyleSheet(QStringLiteral("background-color: #FFFFE0;"));
    bar->SetBounds(8, 66, 984, 22);
    auto* h1 = new TLabel(this, this);
    h1->SetCaption(QStringLiteral("住所の変更状況"));
    h1->setStyleSheet(QStringLiteral("background-color: #DDDDDD;"));
    h1->SetBounds(8, 92, 140, 22);
    lblCount = new TLabel(this, this);
    lblCount->SetBounds(156, 94, 200, 18);
    lblChgCount = new TLabel(this, this);
    lblChgCount->SetBounds(360, 94, 560, 18);
    auto* h2 = new TLabel(this, this);
    h2->SetCaption(QStringLiteral("表示の絞り込み"));
    h2->setStyleSheet(QStringLiteral("background-color: #DDDDDD;"));
    h2->SetBounds(8, 118, 140, 22);
    cbxNarrowDiv = new TssComboBox(this, this);
    cbxNarrowDiv->SetName(QStringLiteral("cbxNarrowDiv"));
    cbxNarrowDiv->SetStyle(csDropDownList);
    cbxNarrowDiv->SetBounds(156, 118, 470, 22);
    lblExplain = new TLabel(this, this);
    lblExplain->SetBounds(632, 120, 360, 18);
    auto* note = new TLabel(this, this);
    note->SetCaption(QStringLiteral("住所が｢超過文字｣欄にはみ出た場合は、全半角20文字以内に修正してください。"));
    note->SetBounds(8, 144, 700, 18);
    const char16_t* heads[7] = {u"行", u"関与先\nコード", u"取引先\nコード", u"商　号", u"郵便番号", u"住所(全半角20文字) ",
                                u"超過文字"};
    int x = 8;
    TLabel* headLabels[7] = {};
    for (int c = 0; c < 7; ++c) {
        auto* h = new TLabel(this, this);
        headLabels[c] = h;
        h->SetCaption(QString::fromUtf16(heads[c]));
        h->SetAlignment(TAlignment::taCenter);
        h->setStyleSheet(QStringLiteral("background-color: %1; color: white;")
                             .arg(ColorToQColor(c == 6 ? kAdrsRed : RGB(9, 89, 48)).name()));
        // 262 and 198 make up the 460 pixels of the address column. They are provisional, since
        // both headings are resized below once the grid exists and its font can be measured.
        const int w = c == 5 ? 262 : c == 6 ? 198 : kAdrsColW[c];
        h->SetBounds(x, 166, w, 32);
        x += w;
    }
    sgrAddressLst = new TssStringGrid(this, this);
    sgrAddressLst->SetName(QStringLiteral("sgrAddressLst"));
    sgrAddressLst->SetColCount(7);
    sgrAddressLst->SetFixedCols(0);
    sgrAddressLst->SetFixedRows(0);
    sgrAddressLst->SetRowCount(1);
    sgrAddressLst->SetDefaultRowHeight(kAdrsRowH);
    for (int c = 0; c < 7; ++c)
        sgrAddressLst->SetColWidths(c, kAdrsColW[c]);
    sgrAddressLst->SetMultiLineEnabled(true);
    // The columns fill the width: the rows scroll, the columns do not.
    sgrAddressLst->SetScrollBars(TScrollStyle::ssVertical);
    sgrAddressLst->SetBounds(8, 198, 990, 400);
    // A dotted line in the address column where twenty full-width
    // characters end; what lies right of it falls under "超過文字", whose
    // heading starts there.
    const int excessAt = adrsExcessOffset(sgrAddressLst->font());
    // The two headings share the address column at the measured limit. With characters 12 pixels
    // wide the limit is 3 + 240 = 243, which leaves 460 - 243 = 217 for the excess heading.
    headLabels[5]->resize(excessAt, headLabels[5]->height());
    headLabels[6]->setGeometry(headLabels[5]->x() + excessAt, headLabels[6]->y(), kAdrsColW[5] - excessAt,
                               headLabels[6]->height());
    sgrAddressLst->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        // The grid keeps one blank row when DspList is empty, so the row is checked against the
        // list and not against the grid.
        if (ACol != 5 || ARow < 0 || ARow >= DspList.size())
            return;
        TCanvas& cv = sgrAddressLst->Canvas();
        // The pen belongs to the grid's own canvas and is put back afterwards, so that later
        // drawing does not come out dotted.
        const TPen saved = cv.Pen;
        cv.Pen.Style = TPenStyle::psDot;
        cv.Pen.Color = clGray;
        cv.Pen.Width = 1;
        const int x = Rect.Left + adrsExcessOffset(sgrAddressLst->font());
        cv.MoveTo(x, Rect.Top);
        cv.LineTo(x, Rect.Bottom);
        cv.Pen = saved;
    };
    // A click in any column makes the row current and puts the cursor in its first address line; a
    // click on the blank row of an empty list does nothing.
    sgrAddressLst->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = 0, r = 0;
        sgrAddressLst->MouseToCell(X, Y, c, r);
        if (r >= 0 && r < DspList.size())
            GoToRow(r);
    };
    // Scrolled by its bar or the wheel, the grid takes the address lines
    // along with their row.
    sgrAddressLst->OnTopLeftChanged = [this](TObject*) { PlacePanel(); };
    // The panel is a child of the grid, which lets PlacePanel use the cell's rectangle without
    // converting coordinates.
    pnlAddress = new TPanel(sgrAddressLst, sgrAddressLst);
    pnlAddress->SetName(QStringLiteral("pnlAddress"));
    pnlAddress->SetBevelOuter(TPanelBevel::bvNone);
    pnlAddress->setVisible(false);
    for (int n = 1; n <= 3; ++n) {
        auto* e = new TssEdit(this, pnlAddress);
        e->SetName(QStringLiteral("EdtAddress%1").arg(n));
        e->SetInputMode(imX_Konzai);
        // Wider than the twenty characters allowed, so a longer address can be entered and marked
        // red instead of being cut off. EditLine cuts at the same 100.
        e->SetMaxLenMoji(100);
        // Text lines over the cell, not boxes.
        e->setFrame(false);
        e->SetBounds(0, (n - 1) * 20, kAdrsColW[5] - 4, 20);
        (n == 1 ? EdtAddress1 : n == 2 ? EdtAddress2 : EdtAddress3) = e;
        // Enter and Down go through the three lines and on to the first line of the next row; Up
        // goes the other way into the third line of the row before. In the last line of the last
        // row Enter ends the edit, while Down stays. Key is set to 0 to mark the key as used.
        e->OnKeyDown = [this, n](TObject*, Word& Key, TShiftState Shift) {
            const bool ctrl = Shift.Contains(ssCtrl);
            if (Key == VK_RETURN && Shift.Empty()) {
                Key = 0;
                if (n < 3)
                    EditOf(n + 1)->SetFocus();
                else if (FCurRow + 1 < DspList.size()) {
                    EnterRow(FCurRow + 1);
                    EdtAddress1->SetFocus();
                } else
                    EndEdit();
            } else if (Key == VK_DOWN && !ctrl) {
                Key = 0;
                if (n < 3)
                    EditOf(n + 1)->SetFocus();
                else if (FCurRow + 1 < DspList.size()) {
                    EnterRow(FCurRow + 1);
                    EdtAddress1->SetFocus();
                }
            } else if (Key == VK_UP && !ctrl) {
                Key = 0;
                if (n > 1)
                    EditOf(n - 1)->SetFocus();
                else if (FCurRow > 0) {
                    EnterRow(FCurRow - 1);
                    EdtAddress3->SetFocus();
                }
            } else if (Key == VK_F1 && Shift.Empty()) {
                Key = 0;
                AddressBack(n);
            } else if (ctrl && (Key == VK_HOME || Key == VK_END)) {
                // The key is noted before Key is cleared. In an empty list Ctrl+End asks for row
                // -1, which GoToRow ignores.
                const bool first = Key == VK_HOME;
                Key = 0;
                GoToRow(first ? 0 : int(DspList.size()) - 1);
            }
        };
        // The field being edited is written in black; left, it takes the
        // colour of the row's state again.
        e->OnEnter = [this, n](TObject*) { SetLineColour(n, clBlack); };
        // The colour is taken after EditLine, because the new text may have changed the row's
        // state. Text that code is just loading into the edit is not taken as input.
        e->OnExit = [this, n](TObject*) {
            if (FCurRow >= 0 && !FLoading)
                EditLine(n, EditOf(n)->Text());
            if (FCurRow >= 0 && FCurRow < DspList.size())
                SetLineColour(n, StateColour(DspList.at(FCurRow)));
        };
    }
    // One pixel in size but able to take the focus: EndEdit can move the cursor out of the address
    // lines without entering another input field.
    pnlNeutral = new TPanel(this, this);
    pnlNeutral->SetName(QStringLiteral("pnlNeutral"));
    pnlNeutral->SetBounds(0, 0, 1, 1);
    pnlNeutral->setFocusPolicy(Qt::StrongFocus);
    // The activated signal comes only from a choice by the user, so the SetItemIndex calls
    // elsewhere do not start the filter again.
    QObject::connect(cbxNarrowDiv, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        const QString t = cbxNarrowDiv->Text();
        // The entry is found by its text because entries may be left out. With over-length rows
        // but no finished ones the box holds entries 0, 2 and 3, so position 1 means filter 2.
        for (int i = 0; i < 4; ++i)
            if (t == QString::fromUtf16(kEntries[i]))
                SetFilter(i);
    });
    // The entries offered follow the rows there are when the box is entered.
    cbxNarrowDiv->OnEnter = [this](TObject*) { FillFilterItems(false); };
    DMChgCstmAdres = new TDMCheCstmAdrs(this);
    // Works on the line that has the focus at that moment; with the focus anywhere else the button
    // does nothing.
    btnF1->OnClick = [this](TObject*) {
        QWidget* f = QApplication::focusWidget();
        for (int n = 1; n <= 3; ++n)
            if (f && f == EditOf(n)) {
                AddressBack(n);
                return;
            }
    };
    btnF2->OnClick = [this](TObject*) {
        // A page is at least one row, even if no full row is visible. From row 3 with six visible
        // rows the result is -3, raised to row 0.
        GoToRow(std::max(0, FCurRow - std::max(1, sgrAddressLst->VisibleRowCount())));
    };
    btnF3->OnClick = [this](TObject*) {
        // Stops at the last row. For an empty list the target is -1, which GoToRow ignores.
        GoToRow(std::min(int(DspList.size()) - 1, FCurRow + std::max(1, sgrAddressLst->VisibleRowCount())));
    };
    // Ending the edit parks the cursor on the neutral panel; after the
    // store or the cancel (or a question answered No) it comes back to the
    // address lines, where the user sees it.
    btnF4->OnClick = [this](TObject*) {
        const int line = FocusedLine();
        ReturnToLines(StoreChanges() ? 1 : line);
    };
    btnF5->OnClick = [this](TObject*) {
        const int line = FocusedLine();
        ReturnToLines(CancelChanges() ? 1 : line);
    };
    btnF8->OnClick = [this](TObject*) { OpenReplaceDialog(); };
    btnF10->OnClick = [this](TObject*) { Leave(); };
    // Called last, when all controls and their events exist.
    DoCreate();
}

TFMQBIPCHGCSTMADRS::~TFMQBIPCHGCSTMADRS()
{
    DoDestroy();
}

void TFMQBIPCHGCSTMADRS::Execute()
{
    RemoveCloseMenu(this);
    ShowModal();
}

// Callers keep N between 1 and 3; any value other than 1 or 2 gives the third edit.
TssEdit* TFMQBIPCHGCSTMADRS::EditOf(int N) const
{
    return N == 1 ? EdtAddress1 : N == 2 ? EdtAddress2 : EdtAddress3;
}

void TFMQBIPCHGCSTMADRS::AddressBack(int N)
{
    // F1 undoes the edit of the line it leaves. In the first line of the
    // first row with the filter box disabled the cursor stays, and so does
    // what was typed: nothing is left, so nothing is undone.
    const bool toFilter = N == 1 && FCurRow <= 0;
    if (toFilter && !cbxNarrowDiv->isEnabled())
        return;
    // The stored text is put back before the focus moves. The exit event and EndEdit then find no
    // difference, and the undone text is not written to the row.
    if (CurrentRow() >= 0)
        EditOf(N)->SetText(QBCtiReplace::Line(DspList.at(FCurRow), N));
    if (N > 1)
        EditOf(N - 1)->SetFocus();
    else if (!toFilter) {
        EnterRow(FCurRow - 1);
        EdtAddress3->SetFocus();
    } else
        cbxNarrowDiv->SetFocus();
}

void TFMQBIPCHGCSTMADRS::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(QStringLiteral("市町村合併に伴う取引先の住所情報変更"));
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    btnF1->SetCaption(QStringLiteral("前項目"));
    btnF2->SetCaption(QStringLiteral("前頁"));
    btnF3->SetCaption(QStringLiteral("次頁"));
    btnF8->SetCaption(QStringLiteral("市町村変更"));
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    // F4 and F5 are missing here because they depend on the changes made; ShowCounts below sets
    // them.
    for (TssButton* b : {btnF1, btnF2, btnF3, btnF8, btnF10})
        b->SetEnabled(true);
    EndFunctionButtonUpdate();
    btnTb10->SetCaption(QString());
    btnTb10->SetEnabled(false);
    FillFilterItems(true);
    cbxNarrowDiv->SetItemIndex(0);
    lblExplain->SetCaption(QString::fromUtf16(kExplains[0]));
    ShowCounts();
}

void TFMQBIPCHGCSTMADRS::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (FIsFirstDsp) {
        // Cleared before anything else, because closing the dialog opened below can activate this
        // form again and the rows would be read twice.
        FIsFirstDsp = false;
        ReadRows(true);
        OpenReplaceDialog();
    }
}

// Fetches the rows from the master and resets the filter to all rows; edits not yet stored are
// lost, which is what CancelChanges builds on. Edition 4 has its own read call, matched by its own
// update call in StoreChanges.
void TFMQBIPCHGCSTMADRS::ReadRows(bool Wait)
{
    if (TLK_EXEINFO.Edition == 4)
        DMChgCstmAdres->MakeCstmAdrsLstQB4(TLK_EXEINFO.CompanyCd, ListAllCstmAdrs, Wait);
    else
        DMChgCstmAdres->MakeCstmAdrsLst(TLK_EXEINFO.CompanyCd, ListAllCstmAdrs, Wait);
    FNarrowDiv = andAll;
    FCurRow = -1;
    ATarget = 0;
    bIsReplaceAllAddress = false;
    ApplyFilter();
}

void TFMQBIPCHGCSTMADRS::FillFilterItems(bool AllEntries)
{
    QStringList items;
    for (int i = 0; i < 4; ++i) {
        // The first and last entries are offered in every case; the other two only while they
        // would find a row, unless all entries are asked for.
        const bool offered = AllEntries || i == 0 || i == 3 || (i == 1 && CountChanged() > 0) || (i == 2 && CountOver() > 0);
        if (offered)
            items << QString::fromUtf16(kEntries[i]);
    }
    cbxNarrowDiv->SetItems(items);
    // If the entry of the current filter is not offered, indexOf gives -1 and the first entry is
    // selected instead.
    cbxNarrowDiv->SetItemIndex(std::max(0, int(items.indexOf(QString::fromUtf16(kEntries[FNarrowDiv])))));
}

void TFMQBIPCHGCSTMADRS::SetFilter(int Div)
{
    // The typed text has to reach ListAllCstmAdrs first, because ApplyFilter rebuilds DspList from
    // it.
    EndEdit();
    FNarrowDiv = static_cast<TAddressNarrowDiv>(std::clamp(Div, 0, 3));
    lblExplain->SetCaption(QString::fromUtf16(kExplains[FNarrowDiv]));
    ApplyFilter();
}

void TFMQBIPCHGCSTMADRS::ApplyFilter()
{
    std::stable_sort(ListAllCstmAdrs.begin(), ListAllCstmAdrs.end(), KeyLess);
    // DspList receives copies. An edit made there survives the next rebuild only because SyncBack
    // has written it to the full list.
    DspList.clear();
    for (const TSLCstmAdrsRec& r : ListAllCstmAdrs) {
        const bool take = FNarrowDiv == andAll || (FNarrowDiv == andFinish && r.IsFinishedChg) ||
                          (FNarrowDiv == andReserve && r.IsOverAddress) ||
                          (FNarrowDiv == andBoth && (r.IsFinishedChg || r.IsOverAddress));
        if (take)
            DspList << r;
    }
    SortRows();
}

// Orders the rows by state (to correct, changed, unchanged) and then by key, and makes the first
// one current. The caller must have ended the edit or mean to drop it.
void TFMQBIPCHGCSTMADRS::SortRows()
{
    std::stable_sort(DspList.begin(), DspList.end(), [](const TSLCstmAdrsRec& A, const TSLCstmAdrsRec& B) {
        if (StateRank(A) != StateRank(B))
            return StateRank(A) < StateRank(B);
        return KeyLess(A, B);
    });
    // Without a current row, EnterRow below skips EndEdit. Otherwise the text still in the edits
    // would be written into whichever row now stands at the old index.
    FCurRow = -1;
    ATarget = 0;
    ShowGrid();
    ShowCounts();
    if (!DspList.isEmpty())
        EnterRow(0);
    else
        pnlAddress->setVisible(false);
}

void TFMQBIPCHGCSTMADRS::ShowGrid()
{
    // One row always remains, and its cells are cleared first, so an empty list does not go on
    // showing an earlier address.
    sgrAddressLst->SetRowCount(std::max<int>(int(DspList.size()), 1));
    for (int c = 0; c < 7; ++c)
        sgrAddressLst->SetCells(c, 0, QString());
    for (int i = 0; i < DspList.size(); ++i)
        ShowRow(i);
    // Thick lines below the last row to correct and the last changed row.
    const bool lines = FNarrowDiv == andAll || FNarrowDiv == andBoth;
    for (int i = 0; i < DspList.size(); ++i) {
        TPen pen;
        pen.Color = clInactiveBorder;
        pen.Width = 1;
        if (lines) {
            // A group ends where the next row lacks the flag or the list ends. With rows over,
            // over, changed, unchanged, the thick lines fall below the second and the third row.
            const bool lastOver = DspList.at(i).IsOverAddress && (i + 1 >= DspList.size() || !DspList.at(i + 1).IsOverAddress);
            const bool lastChg = DspList.at(i).IsFinishedChg && (i + 1 >= DspList.size() || !DspList.at(i + 1).IsFinishedChg);
            if (lastOver || lastChg) {
                pen.Color = clBlack;
                pen.Width = 2;
            }
        }
        sgrAddressLst->SetRowLine(i, pen);
    }
    sgrAddressLst->update();
}

void TFMQBIPCHGCSTMADRS::ShowRow(int Index)
{
    if (Index < 0 || Index >= DspList.size())
        return;
    const TSLCstmAdrsRec& r = DspList.at(Index);
    // The branch name, when there is one, becomes a second line in the same cell.
    QString name = FixedToStr(r.CSTM_NM, 32);
    const QString br = FixedToStr(r.BRANCH_NM, 32);
    if (!br.isEmpty())
        name += QStringLiteral("\r\n") + br;
    sgrAddressLst->SetCells(0, Index, QString::number(Index + 1));
    // Padded with zeros to three digits: 7 is shown as 007.
    sgrAddressLst->SetCells(1, Index, QStringLiteral("%1").arg(r.KANYO_CD, 3, 10, QLatin1Char('0')));
    sgrAddressLst->SetCells(2, Index, QBCstmList::Code6(r.QB_CD));
    sgrAddressLst->SetCells(3, Index, name);
    sgrAddressLst->SetCells(4, Index, FixedToStr(r.YUBIN_NO, 10));
    sgrAddressLst->SetCells(5, Index, CellText(r));
    TFont f = sgrAddressLst->Font();
    f.Color = r.IsOverAddress ? kAdrsRed : r.IsFinishedChg ? kAdrsBlue : clBlack;
    sgrAddressLst->SetRowFont(Index, f);
}

void TFMQBIPCHGCSTMADRS::ShowCounts()
{
    lblCount->SetCaption(QStringLiteral("取引先数:%1件").arg(Num(int(ListAllCstmAdrs.size()))));
    const int over = CountOver(), chg = CountChanged();
    // The two counts do not overlap, so their sum is the number of changed rows. With 5 finished
    // and 2 too long the label shows 7, of which 2 need correction.
    lblChgCount->SetCaption(QStringLiteral("住所変更した取引先:%1件(うち、修正が必要な取引先:%2件)").arg(Num(chg + over), Num(over)));
    BeginFunctionButtonUpdate();
    // Without changes there is nothing to store, cancel or filter. With changes F5 is available,
    // but F4 only once no address is too long.
    if (chg == 0 && over == 0) {
        btnF4->SetCaption(QString());
        btnF4->SetEnabled(false);
        btnF5->SetCaption(QString());
        btnF5->SetEnabled(false);
        cbxNarrowDiv->SetEnabled(false);
    } else {
        cbxNarrowDiv->SetEnabled(true);
        btnF5->SetCaption(QStringLiteral("変更取消"));
        btnF5->SetEnabled(true);
        btnF4->SetCaption(over == 0 ? QStringLiteral("変更確定") : QString());
        btnF4->SetEnabled(over == 0);
    }
    EndFunctionButtonUpdate();
}

// Rows over the limit are left out even if they are flagged as finished; they belong to CountOver.
int TFMQBIPCHGCSTMADRS::CountChanged() const
{
    return int(std::count_if(ListAllCstmAdrs.begin(), ListAllCstmAdrs.end(),
                             [](const TSLCstmAdrsRec& R) { return R.IsFinishedChg && !R.IsOverAddress; }));
}

int TFMQBIPCHGCSTMADRS::CountOver() const
{
    return int(std::count_if(ListAllCstmAdrs.begin(), ListAllCstmAdrs.end(),
                             [](const TSLCstmAdrsRec& R) { return R.IsOverAddress; }));
}

void TFMQBIPCHGCSTMADRS::PlacePanel()
{
    if (FCurRow < 0) {
        pnlAddress->setVisible(false);
        return;
    }
    const TRect cell = sgrAddressLst->CellRect(5, FCurRow);
    // An empty rectangle means the row is scrolled out of view, and the panel is hidden with it.
    // FCurRow stays, so the panel comes back when the row does.
    const bool shown = cell.Bottom > cell.Top;
    if (shown)
        pnlAddress->setGeometry(cell.Left + 2, cell.Top + 1, kAdrsColW[5] - 4, kAdrsRowH - 2);
    pnlAddress->setVisible(shown);
}

void TFMQBIPCHGCSTMADRS::EnterRow(int Index)
{
    if (Index < 0 || Index >= DspList.size())
        return;
    // Also when the row stays: its lines are loaded again below, and what
    // was typed in them must not be lost.
    if (FCurRow >= 0)
        EndEdit();
    // Changed only after EndEdit, since EndEdit and the exit event it causes write to the row
    // FCurRow points to. It is set before SetRow, because scrolling to the row can call
    // PlacePanel, which reads it.
    FCurRow = Index;
    sgrAddressLst->SetRow(Index);
    sgrAddressLst->SetCol(5);
    const TSLCstmAdrsRec& r = DspList.at(Index);
    // While the lines are being filled they hold a mixture of the old and the new row; the flag
    // keeps EndEdit and the exit events from storing it.
    FLoading = true;
    for (int n = 1; n <= 3; ++n) {
        EditOf(n)->SetText(Line(r, n));
        SetLineColour(n, StateColour(r));
    }
    FLoading = false;
    PlacePanel();
}

// An index out of range is ignored, so callers may pass the last index of an empty list.
void TFMQBIPCHGCSTMADRS::GoToRow(int Index)
{
    if (Index < 0 || Index >= DspList.size())
        return;
    EnterRow(Index);
    FocusFirstLine();
}

// Gives 0 when no address line has the focus, which ReturnToLines takes as nothing to return to.
int TFMQBIPCHGCSTMADRS::FocusedLine() const
{
    for (int n = 1; n <= 3; ++n)
        if (EditOf(n)->hasFocus())
            return n;
    return 0;
}

void TFMQBIPCHGCSTMADRS::ReturnToLines(int Line)
{
    // Reading the rows again may leave no focus at all.
    QWidget* now = QApplication::focusWidget();
    // The focus is fetched back only if it is nowhere, on the neutral panel or outside this form;
    // another control of the form that has it keeps it.
    if (Line <= 0 || (now && now != pnlNeutral && isAncestorOf(now)))
        return;
    if (FCurRow < 0 && !DspList.isEmpty())
        EnterRow(0);
    if (FCurRow >= 0 && pnlAddress->isVisible() && EditOf(Line)->CanFocus())
        EditOf(Line)->SetFocus();
}

void TFMQBIPCHGCSTMADRS::FocusFirstLine()
{
    // Making a row current ends the edit (the cursor goes to the neutral
    // panel); the user types on in the first line of the row now current.
    if (FCurRow >= 0 && pnlAddress->isVisible() && EdtAddress1->CanFocus())
        EdtAddress1->SetFocus();
}

// Tests the flags in the same order as StateRank, so colour and sort group agree.
TColor TFMQBIPCHGCSTMADRS::StateColour(const TSLCstmAdrsRec& R)
{
    return R.IsOverAddress ? kAdrsRed : R.IsFinishedChg ? kAdrsBlue : clBlack;
}

void TFMQBIPCHGCSTMADRS::SetLineColour(int N, TColor Colour)
{
    TFont f = EditOf(N)->Font();
    f.Color = Colour;
    EditOf(N)->SetFont(f);
}

// Every change to an address goes through here, typed or replaced, so that the record, its state,
// both lists, the grid row and the counts stay in step.
void TFMQBIPCHGCSTMADRS::EditLine(int N, const QString& Text)
{
    if (FCurRow < 0 || FCurRow >= DspList.size())
        return;
    TSLCstmAdrsRec r = DspList.at(FCurRow);
    // An unchanged line stops here, so passing through a row does not mark it. The text is cut
    // before comparing as well as before storing: 101 characters are stored as 100, and the same
    // text coming in again counts as equal.
    if (Line(r, N) == Text.left(100))
        return;
    SetLine(r, N, Text.left(100));
    UpdateState(r);
    // The row keeps its place even if its state changes, so it does not jump away during typing;
    // SortRows moves it later.
    DspList[FCurRow] = r;
    SyncBack(r);
    ShowRow(FCurRow);
    ShowCounts();
}

// Stores all three lines and takes the cursor out of them. The result tells only whether there was
// a current row, not whether anything changed.
bool TFMQBIPCHGCSTMADRS::EndEdit()
{
    if (FCurRow < 0 || FCurRow >= DspList.size())
        return false;
    if (!FLoading)
        for (int n = 1; n <= 3; ++n)
            EditLine(n, EditOf(n)->Text());
    // The focus moves after the lines are stored, so the exit event this causes finds the same
    // text and changes nothing.
    if (pnlAddress->isAncestorOf(QApplication::focusWidget()))
        pnlNeutral->SetFocus();
    return true;
}

// Stops at the first row with the same key, which relies on keys being unique in the full list.
void TFMQBIPCHGCSTMADRS::SyncBack(const TSLCstmAdrsRec& R)
{
    for (TSLCstmAdrsRec& a : ListAllCstmAdrs)
        if (SameKey(a, R)) {
            a = R;
            return;
        }
}

void TFMQBIPCHGCSTMADRS::SelectHit(int Row, int Pos, int Len)
{
    // Loads the stored text into the edits, so the positions below fit it. Row must be valid:
    // EnterRow ignores a bad index, but the access after it does not.
    EnterRow(Row);
    const TSLCstmAdrsRec& r = DspList.at(Row);
    const int l1 = int(Line(r, 1).size()) + 2, l2 = int(Line(r, 2).size()) + 2;
    const int off = Pos - 1;
    int line = 3, inLine = off - (l1 + l2);
    if (off < l1) {
        line = 1;
        inLine = off;
    } else if (off < l1 + l2) {
        line = 2;
        inLine = off - l1;
    }
    // Line and position are kept for ReplaceAddress, which does not search again.
    ATarget = line;
    AStPoint = Pos;
    iSelStart = inLine;
    TssEdit* e = EditOf(line);
    // The hit is selected even while the form is hidden; only the focus needs it to be visible.
    if (isVisible())
        e->SetFocus();
    e->setSelection(inLine, Len);
}

// Returns the row of the next hit and puts its position, counted from 1, in iCol. Without a hit it
// returns -1 and leaves iCol as it was.
int TFMQBIPCHGCSTMADRS::FindAddress(int iRow, int& iCol, const QString& sOldWord)
{
    EndEdit();
    if (sOldWord.isEmpty() || iRow < 0)
        return -1;
    // A first search may hit at iCol itself; a later one starts behind the previous hit. With iCol
    // 4 and a word of 3 characters it goes on at 7.
    int start = FFirst ? iCol : iCol + int(sOldWord.size());
    for (int r = iRow; r < DspList.size(); ++r) {
        const QString text = CellText(DspList.at(r));
        // The start position applies to the first row only; later rows are searched from their
        // beginning.
        const int from = r == iRow ? start - 1 : 0;
        const int p = from >= 0 && from <= text.size() ? int(text.indexOf(sOldWord, from)) : -1;
        if (p >= 0) {
            SelectHit(r, p + 1, int(sOldWord.size()));
            iCol = p + 1;
            return r;
        }
    }
    // With no hit, ReplaceAddress has no target and does nothing.
    ATarget = 0;
    return -1;
}

// Overwrites as many characters as the old word has at iSelStart without comparing them, so it
// must follow a SelectHit for the same word. The new text is only returned; ReplaceAddress stores
// it.
QString TFMQBIPCHGCSTMADRS::SetAddressToRec(TssEdit* AEdt, const QString& sOldWord, const QString& sNewWord)
{
    QString t = AEdt->Text();
    t.replace(iSelStart, sOldWord.size(), sNewWord);
    FLoading = true;
    AEdt->SetText(t);
    FLoading = false;
    return t;
}

void TFMQBIPCHGCSTMADRS::ReplaceAddress(const QString& sOldWoed, const QString& sNewWord)
{
    if (ATarget == 0 || FCurRow < 0)
        return;
    const QString text = SetAddressToRec(EditOf(ATarget), sOldWoed, sNewWord);
    EditLine(ATarget, text);
}

// Replaces from the given position down to the last displayed row and returns the number of
// replacements. Rows hidden by the filter are not touched.
int TFMQBIPCHGCSTMADRS::ReplaceAllAddress(int iRow, int iCol, const QString& oldKey, const QString& newKey)
{
    EndEdit();
    int count = 0;
    if (oldKey.isEmpty())
        return 0;
    for (int r = std::max(0, iRow); r < DspList.size(); ++r) {
        int from = r == iRow ? std::max(0, iCol - 1) : 0;
        for (;;) {
            // Read again for each hit, because the replacement before it has changed the text.
            // Replacing AB by ABC in ABAB gives ABCAB, goes on at 3, gives ABCABC and ends with
            // two replacements.
            const QString text = CellText(DspList.at(r));
            const int p = from <= text.size() ? int(text.indexOf(oldKey, from)) : -1;
            if (p < 0)
                break;
            SelectHit(r, p + 1, int(oldKey.size()));
            ReplaceAddress(oldKey, newKey);
            ++count;
            // Go on behind the inserted name: a new name holding the old
            // one is not replaced again.
            from = p + int(newKey.size());
        }
    }
    // Set even when nothing was found; OpenReplaceDialog also checks for over-length rows before
    // it shows its message.
    bIsReplaceAllAddress = true;
    return count;
}

void TFMQBIPCHGCSTMADRS::OpenReplaceDialog()
{
    EndEdit();
    // Reset for each opening, so the message below appears only after a replace-all made in this
    // dialog.
    bIsReplaceAllAddress = false;
    if (ReplaceDialog())
        ReplaceDialog()(this);
    else {
        std::unique_ptr<TFMQBAPCtiReplace> d(new TFMQBAPCtiReplace(this));
        d->Execute(this, FCurRow);
    }
    DspGuideMessage(QStringLiteral("｢住所｣が20文字超の取引先は赤色で表示しています。"));
    if (bIsReplaceAllAddress && CountOver() > 0)
        ErrorMessage(QStringLiteral("住所の文字数が超過した取引先があります。\r\n\r\n"
                                    "　市町村名の変更により、住所の文字数が超過した取\r引先があります。\r"
                                    "　該当する取引先は「要修正取引先」として赤色で表\r示されていますので、確認(修正)を行ってください。"),
                     {dbkOk}, dbkOk, 224);
    // Only sorted again: a row whose state the dialog changed stays on show
    // (moved to the top) until the filter is chosen again.
    EndEdit();
    SortRows();
    FocusFirstLine();
}

// True only after the rows were written and read again; nothing to store, an address too long, a
// refusal and a failed write all give false. Leave passes Ask as false because it has already
// asked.
bool TFMQBIPCHGCSTMADRS::StoreChanges(bool Ask)
{
    // Comes before the counts, since the line being typed may itself add a change or exceed the
    // limit.
    EndEdit();
    if (CountOver() > 0 || CountChanged() == 0)
        return false;
    if (Ask && ConfirmMessage(QStringLiteral("変更した住所情報を確定しますか？"), {dbkOk, dbkCancel}, dbkCancel) != dmrOk)
        return false;
    const bool ok = TLK_EXEINFO.Edition == 4
                        ? DMChgCstmAdres->UpdCstmCstmMstrQB4(TLK_EXEINFO.CompanyCd, ListAllCstmAdrs, MenuString())
                        : DMChgCstmAdres->UpdCstmCstmMstr(TLK_EXEINFO.CompanyCd, ListAllCstmAdrs, MenuString());
    // A failed store keeps the changes on screen for another try.
    if (!ok)
        return false;
    FillFilterItems(true);
    ReadRows(false);
    cbxNarrowDiv->SetItemIndex(0);
    lblExplain->SetCaption(QString::fromUtf16(kExplains[0]));
    return true;
}

bool TFMQBIPCHGCSTMADRS::CancelChanges()
{
    EndEdit();
    if (CountOver() == 0 && CountChanged() == 0)
        return false;
    if (ConfirmMessage(QStringLiteral("　赤色又は青色で表示している取引\r先の住所の変更内容を全て取り消し\rます。よろしいですか。"),
                       {dbkOk, dbkCancel}, dbkCancel) != dmrOk)
        return false;
    // No earlier values are kept, so the changes are undone by reading the master again.
    ReadRows(false);
    FillFilterItems(true);
    cbxNarrowDiv->SetItemIndex(0);
    lblExplain->SetCaption(QString::fromUtf16(kExplains[0]));
    return true;
}

void TFMQBIPCHGCSTMADRS::Leave()
{
    EndEdit();
    // Asks only when the changes could be stored, that is, when no address is too long. Answering
    // Cancel closes the screen without storing.
    if (CountOver() == 0 && CountChanged() > 0) {
        if (ConfirmMessage(QStringLiteral("変更した住所情報を確定しますか？"), {dbkOk, dbkCancel}, dbkCancel) == dmrOk &&
            !StoreChanges(false))
            return; // the changes stay on screen after a failed store
    }
    Close();
}

void TFMQBIPCHGCSTMADRS::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The filter box gets its keys before the rest of the form: Enter moves to the first address
    // line of the current row, and keys ComboNavigationKey takes go no further.
    if (QApplication::focusWidget() == cbxNarrowDiv) {
        if (Key == VK_RETURN && Shift.Empty()) {
            Key = 0;
            if (FCurRow < 0 && !DspList.isEmpty())
                EnterRow(0);
            if (FCurRow >= 0)
                EdtAddress1->SetFocus();
            return;
        }
        if (ComboNavigationKey(cbxNarrowDiv, Key, Shift))
            return;
    }
    // The page keys click the buttons, so they share the paging code of F2 and F3.
    if ((Key == VK_PRIOR || Key == VK_NEXT) && Shift.Empty()) {
        (Key == VK_PRIOR ? btnF2 : btnF3)->Click();
        Key = 0;
        return;
    }
    // F1 inside the address lines is handled by the lines themselves.
    if (Key == VK_F1 && pnlAddress->isAncestorOf(QApplication::focusWidget()))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}
