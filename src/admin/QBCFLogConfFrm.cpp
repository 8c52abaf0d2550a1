/*
 * Shows a long list through a grid that holds just the rows that fit, with a separate scroll bar
 * whose value is the index of the first line shown. Keys, wheel and paging go through ScrollTo,
 * which moves the bar, and the bar's change signal calls DrawFrom; that asks the owner's callbacks
 * for titles and line texts. The owner gives the number of lines with SetDataCount and then calls
 * DataDisp to draw from the top.
 */
#include "admin/QBCFLogConfFrm.h"

#include "controls/ssStringGrid.h"
#include "platform/vcl/Keys.h"
#include "shell/QBCommon.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <utility>

namespace {

// Relayout divides by this height to count the rows that fit, so it must stay the grids' real row
// height.
constexpr int cflogfrmRowHeight = 22;

TssStringGrid* cflogfrmGrid(TComponent* Owner, QWidget* Parent, const QString& Name, int Cols)
{
    auto* g = new TssStringGrid(Owner, Parent);
    g->SetName(Name);
    g->SetColCount(Cols);
    g->SetFixedCols(0);
    // Two rows before the fixed one is set, as a grid needs a row besides its fixed rows.
    g->SetRowCount(2);
    g->SetFixedRows(1);
    // The user may widen a column, the details above all, by its title's edge.
    g->SetOptions(g->Options() << goColSizing);
    g->SetDefaultRowHeight(cflogfrmRowHeight);
    // No vertical bar here: the grid holds one screen of rows, and sbarDisp scrolls the lines.
    g->SetScrollBars(TScrollStyle::ssHorizontal);
    g->SetTabStop(true);
    return g;
}

} // namespace

TFRMQBCFLogConfFrm::TFRMQBCFLogConfFrm(TComponent* AOwner, QWidget* AParent) : TPanel(AOwner, AParent)
{
    SetName(QStringLiteral("FRMQBCFLogConfFrm"));
    SetBevelOuter(TPanelBevel::bvNone);
    pnlAll = new TPanel(AOwner, this);
    pnlAll->SetName(QStringLiteral("pnlAll"));
    pnlAll->SetBevelOuter(TPanelBevel::bvNone);
    sbarDisp = new QScrollBar(Qt::Vertical, pnlAll);
    sbarDisp->setObjectName(QStringLiteral("sbarDisp"));
    sbarDisp->setFocusPolicy(Qt::NoFocus);
    sgrCL = cflogfrmGrid(AOwner, pnlAll, QStringLiteral("sgrCL"), 6);
    sgrSV = cflogfrmGrid(AOwner, pnlAll, QStringLiteral("sgrSV"), 5);
    const bool sv = GetProgramVariant() == 6;
    // Both grids exist, but one is chosen here for the life of the frame and the other stays
    // hidden.
    _FSgr = sv ? sgrSV : sgrCL;
    (sv ? sgrCL : sgrSV)->SetVisible(false);
    QObject::connect(sbarDisp, &QScrollBar::valueChanged, sbarDisp, [this](int v) { DrawFrom(v); });
    for (TssStringGrid* g : {sgrCL, sgrSV}) {
        // A press on a title's edge sizes the column; its release is no
        // click on the title and keeps the order.
        g->OnMouseDown = [this, g](TObject*, TMouseButton, TShiftState, int, int) {
            FSizingPress = g->GridState() == TGridState::gsColSizing;
        };
        g->OnMouseUp = [this, g](TObject*, TMouseButton, TShiftState, int X, int Y) {
            // Reads the mark left by the press and clears it in one step, so the next plain click
            // counts again.
            const bool sizing = std::exchange(FSizingPress, false);
            int c = -1;
            int r = -1;
            g->MouseToCell(X, Y, c, r);
            if (r == 0 && c >= 0 && !sizing && OnLogTitleClick)
                OnLogTitleClick(c, r, X, Y);
        };
        g->OnKeyDown = [this, g](TObject*, Word& Key, TShiftState) {
            const int p = Position();
            // A page is one line less than the rows shown, so with 21 rows it moves 20 and one
            // line stays in view. It is at least 1, or paging would stand still in a very low
            // window.
            const int page = std::max(1, FVisible - 1);
            if (Key == VK_PRIOR) {
                ScrollTo(p - page);
                Key = 0;
            } else if (Key == VK_NEXT) {
                ScrollTo(p + page);
                Key = 0;
            } else if (Key == VK_UP && g->Row() <= 1) {
                // Inside the rows shown the grid moves its own current row; the lines scroll when
                // that row is already the first or last. Key = 0 then keeps the grid from handling
                // the key as well.
                ScrollTo(p - 1);
                Key = 0;
            } else if (Key == VK_DOWN && g->Row() >= FVisible) {
                ScrollTo(p + 1);
                Key = 0;
            }
        };
        // The wheel scrolls the lines as Up and Down do once the current
        // row would leave the rows shown; inside them it moves the row.
        g->OnMouseWheelUp = [this, g](TObject*, TShiftState, TPoint, bool& Handled) {
            if (g->Row() <= 1) {
                ScrollTo(Position() - 1);
                Handled = true;
            }
        };
        g->OnMouseWheelDown = [this, g](TObject*, TShiftState, TPoint, bool& Handled) {
            if (g->Row() >= FVisible) {
                ScrollTo(Position() + 1);
                Handled = true;
            }
        };
        // Light cell lines: CCCCCC along the bottom, E2E2E2 along the right.
        g->OnDrawCell = [g](TObject*, int, int, TRect Rect, TGridDrawState) {
            TCanvas& cv = g->Canvas();
            // The pen belongs to the grid's canvas, so it is put back after the lines are drawn.
            const TPen saved = cv.Pen;
            cv.Pen.Width = 1;
            cv.Pen.Style = TPenStyle::psSolid;
            cv.Pen.Color = static_cast<TColor>(0xCCCCCC);
            cv.MoveTo(Rect.Left, Rect.Bottom - 1);
            cv.LineTo(Rect.Right, Rect.Bottom - 1);
            cv.Pen.Color = static_cast<TColor>(0xE2E2E2);
            cv.MoveTo(Rect.Right - 1, Rect.Top);
            cv.LineTo(Rect.Right - 1, Rect.Bottom);
            cv.Pen = saved;
        };
    }
    if (AParent)
        SetBounds(0, 0, AParent->width(), AParent->height());
    Relayout();
}

void TFRMQBCFLogConfFrm::resizeEvent(QResizeEvent* e)
{
    TPanel::resizeEvent(e);
    Relayout();
}

void TFRMQBCFLogConfFrm::Relayout()
{
    const int w = width();
    const int h = height();
    pnlAll->SetBounds(0, 0, w, h);
    const int sbw = sbarDisp->sizeHint().width();
    sbarDisp->setGeometry(w - sbw, 0, sbw, h);
    for (TssStringGrid* g : {sgrCL, sgrSV})
        g->SetBounds(0, 0, std::max(0, w - sbw), h);
    // The header row and V data rows fit; one more grid row would be cut.
    const int gridH = std::max(0, h - 24);
    // A height of 520 leaves 496, which holds 22 rows of 22 pixels: the header and 21 data rows.
    FVisible = std::max(1, gridH / cflogfrmRowHeight - 1);
    _FSgr->SetRowCount(FVisible + 1);
    if (_FSgr->Row() < 1)
        _FSgr->SetRow(1);
    // The bar's range depends on FVisible, so it is worked out again before drawing. That may
    // lower the position with the signal blocked, hence the explicit DrawFrom.
    SetDataCount(FDataCount);
    DrawFrom(Position());
}

int TFRMQBCFLogConfFrm::Position() const
{
    return sbarDisp->value();
}

void TFRMQBCFLogConfFrm::SetDataCount(int Value)
{
    FDataCount = Value;
    const QSignalBlocker block(sbarDisp);
    if (Value > FVisible) {
        sbarDisp->setMaximum(Value - FVisible);
        sbarDisp->setEnabled(true);
    } else {
        sbarDisp->setValue(0);
        sbarDisp->setMaximum(0);
        sbarDisp->setEnabled(false);
    }
    if (FVisible > 1)
        sbarDisp->setPageStep(FVisible - 1);
}

void TFRMQBCFLogConfFrm::DataDisp()
{
    {
        const QSignalBlocker block(sbarDisp);
        // Blocked, so that the list is drawn once by the call below, which also runs when the bar
        // was at 0 already.
        sbarDisp->setValue(0);
    }
    DrawFrom(0);
}

void TFRMQBCFLogConfFrm::ScrollTo(int P)
{
    const int v = std::clamp(P, 0, sbarDisp->maximum());
    // Setting an unchanged value sends no signal, so the drawing is done directly.
    if (v == sbarDisp->value()) {
        DrawFrom(v);
        return;
    }
    sbarDisp->setValue(v); // draws through the change
}

void TFRMQBCFLogConfFrm::GridF2F3(int Key)
{
    const int page = std::max(1, FVisible - 1);
    if (Key == 113)
        ScrollTo(Position() - page);
    else if (Key == 114)
        ScrollTo(Position() + page);
}

void TFRMQBCFLogConfFrm::DrawFrom(int P)
{
    TssStringGrid* g = _FSgr;
    // Cleared first, or a list shorter than the grid would keep texts of the previous drawing.
    for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetCells(c, r, QString());
    if (OnLogTitleDrow)
        OnLogTitleDrow(g, 0);
    if (!OnLogLineDrow)
        return;
    // With 5 lines from position 0 the last index is 4; with none it is -1 and the loop does not
    // run.
    const int last = std::min(FDataCount - 1, P + FVisible - 1);
    for (int i = P; i <= last; ++i)
        OnLogLineDrow(g, i - P + 1, i);
}
