#pragma once
// TCFGeppoList: the display list of the monthly report inquiry and the
// writing of it into its two grids. The month rows of the selected month
// (TDMGepo) are merged per key into month, previous-year and term figures,
// sorted, filtered, ranked and closed by subtotal, other and total lines;
// the detail grid sgrGepo shows every figure column, the summary grid
// sgrKanni a reduced set. Every cell holds two lines: the month over the
// term to date.
//
// The inquiry screen holds one of these (or derives from it), points the
// widget members at its own controls and calls the operations; the fields
// keep the names the screen's own state has.
#include "reports/QBDMGepo.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

class TssStringGrid;
class TPanel;

enum TToggleNameAndCode { nmCode, nmName, nmTantOrGR };

class TCFGeppoList {
public:
    TCFGeppoList();
    virtual ~TCFGeppoList();
    TCFGeppoList(const TCFGeppoList&) = delete;
    TCFGeppoList& operator=(const TCFGeppoList&) = delete;

    // ---- state (set by the screen) ----
    int FMode = 101;
    TAPGeppoRec FFindRec{};
    TGeppoList FList;
    TCFGeppoRec FSumRec[3]{}; // 0 subtotal, 1 other, 2 total
    QList<int> Fcols;         // logical column i shown in grid column Fcols[i]
    QList<int> FKanniCols;
    int MeisaiEnd = 0;
    int FRankStart = -1;
    TToggleNameAndCode FToggleNameAndCode = nmCode;
    bool FIsUseClss = false;
    bool IsSonota = false;
    bool IsCntZero = true;
    QString FKanni = QStringLiteral("0");
    bool FFromDenpyo = false;
    QPoint FPoint{2, 1};
    TDMGepo* DMGepo = nullptr; // not owned
    int SelNengetu = 0;
    int SelNengetuIdx = 0;
    int FIsTokuisaki = 1;
    // The window caption shown in the title panel.
    QString FCaption;

    // ---- controls (not owned; any may be missing) ----
    TssStringGrid* sgrGepo = nullptr;
    TssStringGrid* sgrKanni = nullptr;
    TPanel* pnlTitle = nullptr;
    TPanel* pnlCode = nullptr;
    TPanel* pnlName = nullptr;
    // Shows a guide line by string-table id.
    std::function<void(int MsgID)> GuideMessage;

    // The competition rank of each detail line (0 in the code orders).
    QList<int> FRanks;

    // ---- operations ----
    // Reads the month rows of processing index ProcIdx into FList.
    void MakeMonthList(int ProcIdx);
    // Builds the display list and writes both grids.
    void DispList();
    // The display list alone (merge, sort, select, closing lines).
    void MakeDspList();
    void SortList();
    void ClearGrids();
    // Kind 0..7; Grid: sgrGepo or sgrKanni.
    void SetGridTitle(int Kind, int ColCount, TssStringGrid* Grid);
    // F5: the next name-cell step; answers the string-table id of the
    // following F5 caption (0 when the family has no steps).
    int ToggleNameCell();
    // Column widths and row height of both grids as created (remembered
    // layouts override them afterwards).
    void SetGridGeometry();

    bool IsOutOfList(const TCFGeppoRec& Line) const;
    bool IsMonthZero(const TCFGeppoRec& Line, bool WithPrevYear) const;
    bool IsTermZero(const TCFGeppoRec& Line, bool WithPrevYear) const;
    bool IsOtherKey(const TCFGeppoRec& Line) const;

    // The grid kind of a mode and the column counts of its two grids.
    static int GridKind(int Mode);
    static int GepoColCount(int Kind);
    static int KanniColCount(int Kind);

    // The texts written into the grids (for the screen and for tests).
    QString NameCell(const TCFGeppoRec& Line) const;
    QString FigureCell(const TCFGeppoRec& Line, int Column, bool Kanni);
    QString FormatShare(const TCFGeppoRec& Line) const;
    QString FormatCumShare(const TCFGeppoRec& Line);
    QString ColumnTitle(int Column, bool Kanni) const;
    QString NameTitle() const;

    // The month spans of the selected month: T0, T1 of its term.
    int FTermFrom = 0;
    int FTermTo = 0;

private:
    QList<int> FigureColumns(bool Kanni) const;
    void WriteRow(int Row, const TCFGeppoRec& Line, const QString& Col0);
    int GridCol(TssStringGrid* Grid, int Logical) const;
    Currency FRunningShare;
};
