// Row operations of the purchase slip screen: insert, move, copy and paste
// lines (row menu, Ctrl+Insert, Ctrl+Delete).
#include "slips/QBIPSLIP2.h"

#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/TObj_List.h"

#include <QApplication>

bool TFMQBIPSLIP2::CommitField()
{
    // The field being edited is stored by leaving it; a field that keeps
    // the focus stops the operation.
    DontDispMessage = true;
    QWidget* before = QApplication::focusWidget();
    FPreControl = before;
    DummyPanel()->setFocus();
    const bool left = QApplication::focusWidget() != before || !before;
    DontDispMessage = false;
    return left;
}

void TFMQBIPSLIP2::InsertLine(int Row)
{
    if (Row > Calc.MList->Count() || !CommitField())
        return;
    FCopyMode = 0;
    FCopyRow = -1;
    TMeisai_Rec empty{};
    empty.KND_KAZEI = 1;
    empty.CMTX_RIT = Currency(99.9);
    MeisaiList_Insert(Calc.MList, Row, empty);
    MeisaiList_Copy(Calc.MList, Calc.OldList);
    ReCalcSlip();
    DspHeader();
    GoToGrid(Row);
}

void TFMQBIPSLIP2::PasteLine()
{
    if (FCopyMode == 0 || FCopyRow < 0 || FCopyRow >= Calc.MList->Count() || !CommitField())
        return;
    const int target = CurrentRow();
    TMeisai_Rec marked = MeisaiList_Get(Calc.MList, FCopyRow);
    TMeisaiRecOwner copy(marked);
    if (FCopyMode == 1) {
        MeisaiList_Delete(Calc.MList, FCopyRow);
        if (FCopyRow < Calc.OldList->Count())
            MeisaiList_Delete(Calc.OldList, FCopyRow);
    }
    // A moved line lands in front of the line at the cursor as the list
    // stands after the move.
    const int at = PutLine(Calc.MList, std::min(target, Calc.MList->Count()), copy.Rec());
    MeisaiList_Copy(Calc.MList, Calc.OldList);
    FCopyMode = 0;
    FCopyRow = -1;
    ReCalcSlip();
    DspHeader();
    GoToGrid(at);
}

void TFMQBIPSLIP2::ShowRowMenu(const QPoint& At)
{
    const bool line = RowHasLine(CurrentRow());
    const bool enabled[5] = {line, line, FCopyMode != 0, line, line};
    OfferLineMenu(enabled, At, true);
}
