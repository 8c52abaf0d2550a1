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
    EnterLines(Row);
}

void TFMQBIPSLIP2::PasteLine()
{
    if (FCopyMode == 0 || FCopyRow < 0 || FCopyRow >= Calc.MList->Count() || !CommitField())
        return;
    const int target = FCurRow;
    TMeisai_Rec marked = MeisaiList_Get(Calc.MList, FCopyRow);
    TMeisaiRecOwner copy(marked);
    if (FCopyMode == 1) {
        MeisaiList_Delete(Calc.MList, FCopyRow);
        if (FCopyRow < Calc.OldList->Count())
            MeisaiList_Delete(Calc.OldList, FCopyRow);
    }
    const int at = std::min(target, Calc.MList->Count());
    TMeisai_Rec ins = copy.Rec();
    ins.Soko_List = nullptr;
    MeisaiList_Insert(Calc.MList, at, ins); // ins now refers to the stored list
    for (int i = 0; copy->Soko_List && ins.Soko_List && i < copy->Soko_List->Count(); ++i)
        ins.Soko_List->Add(copy->Soko_List->Item<TSokoMeisai_Rec>(i));
    MeisaiList_Copy(Calc.MList, Calc.OldList);
    FCopyMode = 0;
    FCopyRow = -1;
    ReCalcSlip();
    DspHeader();
    EnterLines(at);
}

void TFMQBIPSLIP2::ShowRowMenu(const QPoint& At)
{
    const bool line = FCurRow < Calc.MList->Count();
    const bool enabled[5] = {line, line, FCopyMode != 0, line, line};
    OfferLineMenu(enabled, At, true);
}
