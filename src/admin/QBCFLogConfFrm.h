#pragma once
// TFRMQBCFLogConfFrm: the list frame of the operation-log viewer. It never
// puts the whole log into its grid: the grid holds the visible rows only
// (V data rows under the header) and the lines of the scroll position P are
// drawn on demand through OnLogLineDrow, so scrolling costs the same for
// any number of lines.
#include "platform/vcl/ExtCtrls.h"

#include <functional>

class QScrollBar;
class TssStringGrid;

// Grid: the grid in use; Row: its header row.
using TLogTitleDrowEvent = std::function<void(TssStringGrid* Grid, int Row)>;
// GridRow: the grid row to fill; LineIdx: the index of the filtered line.
using TLogLineDrowEvent = std::function<void(TssStringGrid* Grid, int GridRow, int LineIdx)>;
// Col, Row: the clicked cell; X, Y: the mouse position in the grid.
using TLogTitleClickEvent = std::function<void(int Col, int Row, int X, int Y)>;

class TFRMQBCFLogConfFrm : public TPanel {
public:
    // Fills AParent.
    TFRMQBCFLogConfFrm(TComponent* AOwner, QWidget* AParent);

    TPanel* pnlAll = nullptr;
    QScrollBar* sbarDisp = nullptr;
    TssStringGrid* sgrCL = nullptr;
    TssStringGrid* sgrSV = nullptr;

    TLogTitleDrowEvent OnLogTitleDrow;
    TLogLineDrowEvent OnLogLineDrow;
    TLogTitleClickEvent OnLogTitleClick;

    int DataCount() const { return FDataCount; }
    void SetDataCount(int Value);
    // Scrolls to the first line and draws.
    void DataDisp();
    // 113 (F2) pages up, 114 (F3) pages down.
    void GridF2F3(int Key);
    // The grid in use (sgrSV in the server-tool program, else sgrCL).
    TssStringGrid* Grid() const { return _FSgr; }
    // P: the index of the first shown line; V: the visible data rows.
    int Position() const;
    int VisibleLines() const { return FVisible; }
    // Moves P (kept within 0 and the scroll maximum) and draws.
    void ScrollTo(int P);
    // Recomputes V from the grid's height and draws (also on resize).
    void Relayout();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TssStringGrid* _FSgr = nullptr;
    int FDataCount = 0;
    int FVisible = 1;
    bool FSizingPress = false; // the press in progress started a column sizing
    void DrawFrom(int P);
};
