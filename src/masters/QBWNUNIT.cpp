/*
 * Lets the user pick a unit name by its row number on the visible page, while the keyboard focus
 * stays in the number entry. Cursor keys, the page buttons and the wheel are passed on to the unit
 * grid with SendKey, after which ShowRowNo writes the current row's number into the entry. A
 * choice by number goes through ChooseVisible to Choose, a double click on a unit straight to
 * Choose, which sets the answer and closes the form for Execute to return. FUnits holds the names
 * in grid order, so grid row r is entry r - 1.
 */
#include "masters/QBWNUNIT.h"

#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"
#include "controls/ssStringGrid.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"

#include <QFontMetrics>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace {

// The row-number entry sits above the row numbers, as wide as they are; the
// lists start below it.
constexpr int unitMargin = 8;
constexpr int unitNoWidth = 40;
constexpr int unitNoHeight = 24;
// 8 + 24 + 4 = 36, the common top of both lists; it must be the same for the numbers to stand
// beside their units.
constexpr int unitListTop = unitMargin + unitNoHeight + 4;

} // namespace

TFMQBWNUNIT::TFMQBWNUNIT(TComponent* AOwner) : TFMWGPR_121(AOwner)
{
    SetName(QStringLiteral("FMQBWNUNIT"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNUNIT"));
    // Both grids get this one row height, without which the numbers would drift away from the
    // units.
    const int rowH = QFontMetrics(font()).height() + 4;
    sgrNo = new TssStringGrid(this, this);
    sgrNo->SetName(QStringLiteral("sgrNo"));
    sgrNo->SetColCount(1);
    sgrNo->SetFixedCols(0);
    sgrNo->SetFixedRows(1);
    sgrNo->SetRowCount(VisibleRows + 1);
    sgrNo->SetDefaultRowHeight(rowH);
    sgrNo->SetColWidths(0, 36);
    sgrNo->SetCells(0, 0, QStringLiteral("行"));
    sgrNo->SetFixedColAlignment(0, TAlignment::taCenter);
    sgrNo->SetColAlignment(0, TAlignment::taRightJustify);
    for (int i = 1; i <= VisibleRows; ++i)
        sgrNo->SetCells(0, i, QStringLiteral("%1").arg(i, 2));
    // The numbers never scroll themselves: the units beside them do.
    sgrNo->SetScrollBars(TScrollStyle::ssNone);
    sgrNo->setFocusPolicy(Qt::NoFocus);
    sgrUnit = new TssStringGrid(this, this);
    sgrUnit->SetName(QStringLiteral("sgrUnit"));
    sgrUnit->SetColCount(1);
    sgrUnit->SetFixedCols(0);
    sgrUnit->SetFixedRows(1);
    sgrUnit->SetRowCount(2);
    sgrUnit->SetDefaultRowHeight(rowH);
    sgrUnit->SetColWidths(0, 200);
    sgrUnit->SetCells(0, 0, QStringLiteral("単位"));
    sgrUnit->SetFixedColAlignment(0, TAlignment::taCenter);
    sgrUnit->SetOptions(sgrUnit->Options() << goRowSelect);
    sgrUnit->setFocusPolicy(Qt::NoFocus);
    // Sixteen rows and the title, whatever the font, above the guide line.
    SetClientSize(300, unitListTop + sgrUnit->HeightForRows(VisibleRows + 1) + unitMargin + BottomHeight());
    sgrUnit->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        sgrUnit->MouseToCell(X, Y, c, r);
        // Row 0 is the title; a release there sorts, and a release on any row gives the focus
        // back.
        if (r == 0)
            TitleClick();
        KeepNumberFocused();
    };
    sgrNo->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { KeepNumberFocused(); };
    // The titles hold no unit: only a double click on a row that was hit
    // chooses (one on the units' title sorts, as its clicks do).
    sgrUnit->OnDblClick = [this](TObject*) {
        if (!FUnits.isEmpty() && sgrUnit->Row() >= 1 && sgrUnit->CellOfLastPress().Y >= 1)
            Choose(sgrUnit->Row() - 1);
    };
    sgrNo->OnDblClick = [this](TObject*) {
        // The row hit in sgrNo is the visible number itself; ChooseVisible adds the scroll
        // position.
        const int n = sgrNo->CellOfLastPress().Y;
        if (n >= 1)
            ChooseVisible(n);
    };
    // Scrolling changes the current unit's place on the page even when the unit stays the same, so
    // the number is worked out again.
    sgrUnit->OnTopLeftChanged = [this](TObject*) { ShowRowNo(); };
    // The wheel, over the units or their row numbers, moves the current
    // unit as Up and Down do, and the row number follows it.
    const auto wheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
        // Marked as handled even with no units, so that neither list also scrolls by itself.
        Handled = true;
        if (WheelDelta == 0 || FUnits.isEmpty())
            return;
        // One event moves one row, however large WheelDelta is; only its sign counts.
        SendKey(sgrUnit, WheelDelta < 0 ? VK_DOWN : VK_UP, {});
        ShowRowNo();
    };
    sgrUnit->OnMouseWheel = wheel;
    sgrNo->OnMouseWheel = wheel;
    // Two digits still allow 0 and 17 to 99, which ChooseVisible turns down.
    edtNo->SetMaxLength(2);
    // The row numbers have two digits.
    edtNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtNo));
    edtNo->OnEnter = [this](TObject*) {
        edtNo->setStyleSheet(QStringLiteral("background-color: %1;")
                                 .arg(ColorToQColor(TssUIConfig::GetInstance()->ActiveEditBackColor()).name()));
    };
    edtNo->OnExit = [this](TObject*) { edtNo->setStyleSheet(QStringLiteral("background-color: white;")); };
    // As with F7, the answer is not 13, so Execute leaves the caller's name as it was.
    btnF1->OnClick = [this](TObject*) {
        RetKey = 112;
        Close();
    };
    btnF2->OnClick = [this](TObject*) {
        SendKey(sgrUnit, VK_PRIOR, {});
        ShowRowNo();
    };
    btnF3->OnClick = [this](TObject*) {
        SendKey(sgrUnit, VK_NEXT, {});
        ShowRowNo();
    };
    btnF4->OnClick = [this](TObject*) {
        // An empty entry passes the validator but fails toInt. In that case, or when no such row
        // exists, the current row's number is put back and the list stays open.
        bool ok = false;
        const int n = edtNo->Text().trimmed().toInt(&ok);
        if (!ok || !ChooseVisible(n))
            ShowRowNo();
    };
    btnF7->OnClick = [this](TObject*) {
        RetKey = 115;
        Close();
    };
    FormResize(this);
    DoCreate();
}

TFMQBWNUNIT::~TFMQBWNUNIT()
{
    DoDestroy();
}

Word TFMQBWNUNIT::Execute(QString& LK_Name)
{
    // FName carries the starting unit in and the chosen one out. It is trimmed because ReadUnits
    // looks for an exact match.
    FName = LK_Name.trimmed();
    // Stays 0 if the form is closed in another way than by a choice, F1 or F7.
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Name = FName;
    return RetKey;
}

void TFMQBWNUNIT::FormShow(TObject* Sender)
{
    // The base class goes first, so that the captions and button states set below are the ones
    // that stand.
    TFMWGPR_121::FormShow(Sender);
    SetCaption(QStringLiteral("単位一覧"));
    SetToolbarVisible(false);
    const struct {
        TssButton* Button;
        QString Caption;
    } keys[] = {{btnF1, QStringLiteral("前項目")},
                {btnF2, QStringLiteral("前頁")},
                {btnF3, QStringLiteral("次頁")},
                {btnF4, QStringLiteral("選択終了")},
                {btnF7, QStringLiteral("選択中止")}};
    for (const auto& k : keys) {
        k.Button->SetCaption(k.Caption);
        k.Button->SetEnabled(true);
    }
    DspGuideMessage(QStringLiteral("行番号で選択してください。"));
}

void TFMQBWNUNIT::FormActivate(TObject* Sender)
{
    TFMWGPR_121::FormActivate(Sender);
    // The units are read anew at each activation, with the cursor placed on FName.
    ReadUnits(FName);
    edtNo->SetFocus();
}

void TFMQBWNUNIT::ReadUnits(const QString& Name)
{
    // The order column comes from this fixed pair only.
    const QString col = SortName == QLatin1String("UNIT_NM") ? QStringLiteral("UNIT_NM") : QStringLiteral("UNIT_SEQ");
    const QString dir = SortAsc ? QStringLiteral("ASC") : QStringLiteral("DESC");
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // Column and direction cannot be bound as parameters, so they are put into the text. Sorting
    // by name downwards gives "ORDER BY UNIT_NM DESC, UNIT_SEQ DESC"; the second key settles the
    // order of equal names.
    q.SQL->SetText(QStringLiteral("SELECT UNIT_SEQ, UNIT_NM FROM QB_UNITMSTR ORDER BY %1 %2, UNIT_SEQ %2").arg(col, dir));
    q.Open();
    FUnits.clear();
    while (!q.Eof()) {
        FUnits << q.FieldByName(QStringLiteral("UNIT_NM"))->AsString;
        q.Next();
    }
    q.Close();
    // One row for the title and at least one below it: 20 units give 21 rows, none gives 2. Row 1
    // therefore exists for SetRow even when the table is empty.
    sgrUnit->SetRowCount(std::max<int>(int(FUnits.size()), 1) + 1);
    for (int i = 0; i < FUnits.size(); ++i)
        sgrUnit->SetCells(0, i + 1, FUnits.at(i));
    if (FUnits.isEmpty())
        sgrUnit->SetCells(0, 1, QString());
    sgrUnit->setEnabled(!FUnits.isEmpty());
    // The first equal name wins; a name not found, or an empty one, puts the cursor on the first
    // row.
    const int at = FUnits.indexOf(Name.trimmed());
    sgrUnit->SetRow(at < 0 ? 1 : at + 1);
    ShowRowNo();
}

// Counts the units on the visible page. With 20 units and top row 6, five are scrolled off and 15
// remain; with top row 1 the 20 are cut to 16.
int TFMQBWNUNIT::VisibleCount() const
{
    const int top = sgrUnit->TopRow();
    return std::clamp<int>(int(FUnits.size()) - (top - 1), 0, VisibleRows);
}

void TFMQBWNUNIT::ShowRowNo()
{
    // Row 8 with top row 6 is number 3. The clamp keeps the number within 1 to 16 if the current
    // row is off the page.
    const int n = FUnits.isEmpty() ? 1 : sgrUnit->Row() - sgrUnit->TopRow() + 1;
    edtNo->SetText(QString::number(std::clamp(n, 1, VisibleRows)));
    // Selected so that the next digit typed replaces the number instead of being added to it.
    edtNo->selectAll();
}

void TFMQBWNUNIT::KeepNumberFocused()
{
    // A press on either list takes the keyboard whatever the lists' focus
    // policy; the row numbers are typed into the entry, so it gets it back.
    edtNo->SetFocus();
    ShowRowNo();
}

// Turns a number on the page into an index of FUnits: 3 with top row 6 gives 5 + 2 = 7, the eighth
// unit. Numbers past the last unit shown are refused and change nothing.
bool TFMQBWNUNIT::ChooseVisible(int n)
{
    if (n < 1 || n > VisibleRows || n > VisibleCount())
        return false;
    Choose(sgrUnit->TopRow() - 1 + n - 1);
    return true;
}

void TFMQBWNUNIT::Choose(int Index)
{
    if (Index < 0 || Index >= FUnits.size())
        return;
    FName = FUnits.at(Index);
    // Name and answer are set before Close, as Execute reads them once ShowModal returns.
    RetKey = 13;
    Close();
}

void TFMQBWNUNIT::TitleClick()
{
    // The current unit is remembered by name, because its row changes with the order.
    const QString current = sgrUnit->Row() >= 1 && sgrUnit->Row() <= FUnits.size() ? FUnits.at(sgrUnit->Row() - 1)
                                                                                     : QString();
    // The first click sorts by name upwards, and further clicks turn the direction round; no click
    // leads back to UNIT_SEQ.
    if (SortName == QLatin1String("UNIT_NM"))
        SortAsc = !SortAsc;
    else {
        SortName = QStringLiteral("UNIT_NM");
        SortAsc = true;
    }
    ReadUnits(current);
}

void TFMQBWNUNIT::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The focus is in the number entry, so these keys are sent on to the grid. Key is then cleared
    // to keep the base class and the entry from acting on them as well.
    if (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END) {
        if (!FUnits.isEmpty())
            SendKey(sgrUnit, Key, Shift);
        ShowRowNo();
        Key = 0;
        return;
    }
    TFMWGPR_121::FormKeyDown(Sender, Key, Shift);
}

void TFMQBWNUNIT::FormKeyPress(TObject* Sender, char16_t& Key)
{
    // Enter does what F4 does, and the base class does not get to see it.
    if (Key == u'\r') {
        Key = 0;
        bool ok = false;
        const int n = edtNo->Text().trimmed().toInt(&ok);
        if (!ok || !ChooseVisible(n))
            ShowRowNo();
        return;
    }
    TFMWGPR_121::FormKeyPress(Sender, Key);
}

void TFMQBWNUNIT::FormResize(TObject* Sender)
{
    TFMWGPR_121::FormResize(Sender);
    // sgrUnit is the later of the two grids to be made, so once it exists sgrNo does too.
    if (!sgrUnit)
        return;
    // The entry leaves the guide line, which takes the whole width again.
    const QRect guide = pnlGuideMess->geometry();
    pnlGuideMess->setGeometry(guide.x(), guide.y(), width(), guide.height());
    lblGuidemes->setGeometry(24, 0, std::max(0, width() - 26), guide.height());
    pnlMenuno->setGeometry(unitMargin, unitMargin, unitNoWidth, unitNoHeight);
    edtNo->setGeometry(2, 2, unitNoWidth - 4, unitNoHeight - 4);
    const int h = sgrUnit->HeightForRows(VisibleRows + 1);
    sgrNo->SetBounds(unitMargin, unitListTop, unitNoWidth, h);
    // The units take the width left beside the numbers: at 300 wide they start at 50 and get 242.
    sgrUnit->SetBounds(unitMargin + unitNoWidth + 2, unitListTop, width() - (unitMargin * 2 + unitNoWidth + 2), h);
}
