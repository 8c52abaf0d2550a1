#include "slips/QBWNOTLN.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBRCOTLN.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>

TFMQBWNOTLN::TFMQBWNOTLN(TComponent* AOwner) : TFMWGPR_121(AOwner)
{
    SetName(QStringLiteral("FMQBWNOTLN"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNOTLN"));
    SetCaption(QStringLiteral("摘要一覧"));
    SetClientSize(560, 520);

    sgrGyo = new TssStringGrid(this, this);
    sgrGyo->SetName(QStringLiteral("sgrGyo"));
    sgrGyo->SetColCount(1);
    sgrGyo->SetFixedCols(0);
    sgrGyo->SetFixedRows(1);
    sgrGyo->SetRowCount(kPageRows + 1);
    sgrGyo->SetCells(0, 0, QStringLiteral("行"));
    sgrGyo->SetColAlignment(0, TAlignment::taCenter);
    // The numbers never scroll: one column as wide as the box.
    sgrGyo->SetScrollBars(TScrollStyle::ssNone);
    sgrGyo->SetColWidths(0, 30);
    for (int i = 1; i <= kPageRows; ++i)
        sgrGyo->SetCells(0, i, QStringLiteral("%1").arg(i, 2));
    sgrGyo->OnClick = [this](TObject*) { ShowRowNumber(); };
    sgrGyo->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1;
        FPressRow = -1;
        sgrGyo->MouseToCell(X, Y, c, FPressRow);
    };
    sgrGyo->OnDblClick = [this](TObject*) {
        const int n = sgrGyo->Row();
        if (FPressRow >= 1 && n >= 1 && n <= PageRows())
            ChooseRow(dbgOtln->TopRow() - 1 + n - 1);
    };

    dbgOtln = new TssStringGrid(this, this);
    dbgOtln->SetName(QStringLiteral("dbgOtln"));
    dbgOtln->SetColCount(2);
    dbgOtln->SetFixedCols(0);
    dbgOtln->SetFixedRows(1);
    dbgOtln->SetOptions(dbgOtln->Options() << goRowSelect);
    dbgOtln->SetCells(0, 0, QStringLiteral("番号"));
    dbgOtln->SetCells(1, 0, QStringLiteral("伝票摘要"));
    dbgOtln->SetColWidths(0, 48);
    dbgOtln->SetColWidths(1, 440);
    dbgOtln->SetColAlignment(0, TAlignment::taRightJustify);
    dbgOtln->OnSelectCell = [this](TObject*, int, int ARow, bool& CanSelect) {
        CanSelect = true;
        if (!FMoving && ARow >= 1)
            QMetaObject::invokeMethod(this, [this] { ShowRowNumber(); }, Qt::QueuedConnection);
    };
    dbgOtln->OnClick = [this](TObject*) { ShowRowNumber(); };
    dbgOtln->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1;
        FPressRow = -1;
        dbgOtln->MouseToCell(X, Y, c, FPressRow);
    };
    dbgOtln->OnDblClick = [this](TObject*) {
        if (FPressRow >= 1 && dbgOtln->Row() >= 1)
            ChooseRow(dbgOtln->Row() - 1);
    };
    dbgOtln->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        dbgOtln->MouseToCell(X, Y, c, r);
        if (r == 0 && c >= 0)
            SortByColumn(c);
    };
    dbgOtln->OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
        if (WheelDelta == 0)
            return;
        QKeyEvent press(QEvent::KeyPress, WheelDelta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(dbgOtln, &press);
        Handled = true;
    };
    edtNo->setMaxLength(2);
    // The number panel takes the active-edit colour while the number has the focus.
    TWGPR_FollowNumberFocus(edtNo, pnlMenuno);

    btnF1->OnClick = [this](TObject*) { CloseWith(112); };
    btnF2->OnClick = [this](TObject*) {
        SendKey(dbgOtln, VK_PRIOR, {});
        ShowRowNumber();
    };
    btnF3->OnClick = [this](TObject*) {
        SendKey(dbgOtln, VK_NEXT, {});
        ShowRowNumber();
    };
    btnF4->OnClick = [this](TObject*) { EnterNumber(); };
    btnF5->OnClick = [this](TObject*) { OpenMaintenance(); };
    btnF7->OnClick = [this](TObject*) { CloseWith(115); };
    FormResize(this);
    DoCreate();
}

TFMQBWNOTLN::~TFMQBWNOTLN()
{
    DoDestroy();
}

Word TFMQBWNOTLN::Execute(int LK_Kbn, QString& LK_Otln)
{
    FKbn = LK_Kbn;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Otln = FOtln;
    return RetKey;
}

void TFMQBWNOTLN::SetKey(int No, const QString& Caption, bool Offered)
{
    TssButton* b = FunctionButton(No);
    if (!b)
        return;
    b->SetCaption(Offered ? Caption : QString());
    b->SetEnabled(Offered);
}

void TFMQBWNOTLN::LoadRows()
{
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // The order only from the two columns of the grid.
    const QString d = SortFlg ? QString() : QStringLiteral(" DESC");
    const QString order = SortName == QLatin1String("OTLN") ? QStringLiteral("OTLN%1, ROW_NO%1").arg(d)
                                                            : QStringLiteral("ROW_NO%1").arg(d);
    q.SQL->SetText(QStringLiteral("SELECT ROW_NO, OTLN FROM QB_TEKIMSTR WHERE KND_OTLN = :ParaOTLN ORDER BY ") + order);
    q.ParamByName(QStringLiteral("ParaOTLN"))->AsInteger = FKbn;
    q.Open();
    Rows.clear();
    for (; !q.Eof(); q.Next())
        Rows.push_back({q.FieldByName(QStringLiteral("ROW_NO"))->AsInteger(),
                        q.FieldByName(QStringLiteral("OTLN"))->AsString()});
    q.Close();

    dbgOtln->SetRowCount(int(std::max<std::size_t>(Rows.size(), 1)) + 1);
    dbgOtln->SetCells(0, 1, QString());
    dbgOtln->SetCells(1, 1, QString());
    int current = 1;
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        dbgOtln->SetCells(0, int(i) + 1, QString::number(Rows[i].ROW_NO));
        dbgOtln->SetCells(1, int(i) + 1, Rows[i].OTLN);
        if (Rows[i].ROW_NO == FCode)
            current = int(i) + 1;
    }
    const bool any = !Rows.empty();
    dbgOtln->SetEnabled(any);
    sgrGyo->SetEnabled(any);
    if (any) {
        FMoving = true;
        dbgOtln->SetRow(current);
        FMoving = false;
    }
    ShowRowNumber();
}

int TFMQBWNOTLN::PageRows() const
{
    const int visible = std::min(kPageRows, std::max(1, dbgOtln->VisibleRowCount()));
    const int left = int(Rows.size()) - (dbgOtln->TopRow() - 1);
    return std::max(0, std::min(visible, left));
}

void TFMQBWNOTLN::ShowRowNumber()
{
    if (Rows.empty()) {
        edtNo->SetText(QString());
    } else {
        edtNo->SetText(QString::number(dbgOtln->Row() - dbgOtln->TopRow() + 1));
        edtNo->SelectAll();
    }
    if (isVisible())
        edtNo->setFocus();
}

void TFMQBWNOTLN::EnterNumber()
{
    if (Rows.empty())
        return;
    bool ok = false;
    const int n = edtNo->Text().trimmed().toInt(&ok);
    if (ok && n >= 1 && n <= kPageRows && n <= PageRows()) {
        ChooseRow(dbgOtln->TopRow() - 1 + n - 1);
        return;
    }
    ShowRowNumber();
}

void TFMQBWNOTLN::ChooseRow(int Index)
{
    if (Index < 0 || Index >= int(Rows.size()))
        return;
    FMoving = true;
    dbgOtln->SetRow(Index + 1);
    FMoving = false;
    FCode = Rows[std::size_t(Index)].ROW_NO;
    FOtln = Rows[std::size_t(Index)].OTLN;
    CloseWith(13);
}

void TFMQBWNOTLN::SortByColumn(int Col)
{
    const QString field = Col == 1 ? QStringLiteral("OTLN") : QStringLiteral("ROW_NO");
    if (field == SortName) {
        SortFlg = !SortFlg;
    } else {
        SortName = field;
        SortFlg = true;
    }
    const int i = dbgOtln->Row() - 1;
    if (i >= 0 && i < int(Rows.size()))
        FCode = Rows[std::size_t(i)].ROW_NO;
    LoadRows();
}

void TFMQBWNOTLN::OpenMaintenance()
{
    if (!btnF5->isEnabled())
        return;
    const int i = dbgOtln->Row() - 1;
    if (i >= 0 && i < int(Rows.size()))
        FCode = Rows[std::size_t(i)].ROW_NO;
    {
        TFMQBRCOTLN maintenance(this);
        maintenance.execute(FKbn);
    }
    LoadRows();
}

void TFMQBWNOTLN::CloseWith(Word Key)
{
    RetKey = Key;
    Close();
}

void TFMQBWNOTLN::FormShow(TObject* Sender)
{
    TFMWGPR_121::FormShow(Sender);
    SortName = QStringLiteral("ROW_NO");
    SortFlg = true;
    // The phrases are the company's: changing them needs the update right.
    const bool f5 = FlgDspF5 && TLK_EXEINFO.PcRole != 1 && CanUpdateMenu(MenuString());
    SetKey(1, QStringLiteral("前項目"), true);
    SetKey(2, QStringLiteral("前頁"), true);
    SetKey(3, QStringLiteral("次頁"), true);
    SetKey(4, QStringLiteral("選択終了"), true);
    SetKey(5, QStringLiteral("新規登録"), f5);
    SetKey(7, QStringLiteral("選択中止"), true);
    lblGuidemes->SetCaption(QStringLiteral("行番号で選択してください。"));
    // Rows as high as a "W" of the grid's font and four pixels.
    const int h = QFontMetrics(dbgOtln->font()).height() + 4;
    dbgOtln->SetDefaultRowHeight(h);
    sgrGyo->SetDefaultRowHeight(h);
    FormResize(this);
}

void TFMQBWNOTLN::FormActivate(TObject* Sender)
{
    TFMWGPR_121::FormActivate(Sender);
    LoadRows();
}

void TFMQBWNOTLN::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_121::FormKeyDown(Sender, Key, Shift);
    if (Key == 0 || !Shift.Empty())
        return;
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        if (dbgOtln->isEnabled())
            SendKey(dbgOtln, Key, {});
        ShowRowNumber();
        Key = 0;
        break;
    default:
        break;
    }
}

void TFMQBWNOTLN::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_121::FormKeyPress(Sender, Key);
    if (Key == u'\r') {
        Key = 0;
        EnterNumber();
    }
}

void TFMQBWNOTLN::FormResize(TObject* Sender)
{
    TFMWGPR_121::FormResize(Sender);
    if (!dbgOtln)
        return;
    const int top = pnlTop && pnlTop->isVisible() ? pnlTop->height() + 4 : 8;
    const int h = (dbgOtln->DefaultRowHeight() + 1) * (kPageRows + 1) + 4;
    sgrGyo->SetBounds(8, top, 32, h);
    dbgOtln->SetBounds(42, top, width() - 50, h);
}
