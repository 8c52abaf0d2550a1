/*
 * Remembers grid column layouts in the settings file and gathers the helpers screens use to fit
 * grids, labels and panels, handle combo keys and focus, set up numeric edits and exchange grids
 * with CSV. A layout is three values in one section: COL holds the grid position for each screen
 * column, WIDTH the widths by grid position, and Scale the zoom those widths were taken at.
 * Loading turns unusable entries into defaults before a grid sees them. In a database grid the
 * columns are moved first and sized after, because the widths belong to positions and not to
 * particular columns.
 */
#include "shell/QBGridUtils.h"

#include "controls/ssDBGrid.h"
#include "controls/ssEdit.h"
#include "controls/ssFormStyle.h"
#include "controls/ssStringGrid.h"
#include "controls/ssVirDBGrid.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"
#include "util/ssCSV.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A comma list of numbers; an entry that is no number is nullopt-like
// (answered by the flag list).
QList<int> QBGridUtilsNumbers(const QString& Text, QList<bool>* Valid = nullptr)
{
    // The result and the flags always have the same length, and a bad entry keeps its place as 0
    // so later ones do not slide forward. "3,x,5" gives 3, 0, 5 with the middle flag false.
    QList<int> result;
    if (Valid)
        Valid->clear();
    // Splitting an empty text would yield one empty entry, which would look like a stored but
    // invalid number instead of nothing stored.
    if (Text.trimmed().isEmpty())
        return result;
    const QStringList parts = Text.split(QLatin1Char(','));
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.trimmed().toInt(&ok);
        result << (ok ? v : 0);
        if (Valid)
            *Valid << ok;
    }
    return result;
}

QString QBGridUtilsJoin(const QList<int>& Values)
{
    QStringList parts;
    parts.reserve(Values.size());
    for (int v : Values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

// "Scale" of the section: 1024 when missing or no positive number.
int QBGridUtilsSavedScale(const QString& Section)
{
    bool ok = false;
    const int v = ReadSystemIni(Section, QStringLiteral("Scale")).trimmed().toInt(&ok);
    // The result is used as a divisor for the widths, so zero must never come through.
    return ok && v > 0 ? v : 1024;
}

// Order 0 .. Count - 1, then the stored numbers where present; an order
// that is no arrangement of 0 .. Count - 1 would write two screen columns
// into one grid column, so it is dropped.
QList<int> QBGridUtilsReadOrder(const QString& Section, int Count)
{
    QList<int> order;
    for (int i = 0; i < Count; ++i)
        order << i;
    QList<bool> valid;
    const QList<int> stored = QBGridUtilsNumbers(ReadSystemIni(Section, QStringLiteral("COL")), &valid);
    // A shorter stored list covers only the first columns and a longer one is cut off. With Count
    // 4, "1,0" gives 1, 0, 2, 3, while "2,0" gives 2, 0, 2, 3 and is dropped below for the
    // repeated 2.
    for (int i = 0; i < Count && i < stored.size(); ++i)
        if (valid[i])
            order[i] = stored[i];
    QSet<int> seen;
    for (int v : order) {
        // Count values that are all in range and all different must be a full arrangement, so no
        // separate test for missing positions is needed.
        if (v < 0 || v >= Count || seen.contains(v)) {
            order.clear();
            for (int i = 0; i < Count; ++i)
                order << i;
            // The list being walked has just been rebuilt, so the loop must end here and not step
            // on.
            break;
        }
        seen.insert(v);
    }
    return order;
}

// The stored widths scaled to the current zoom; -1 where nothing usable is
// stored.
QList<int> QBGridUtilsReadWidths(const QString& Section)
{
    QList<bool> valid;
    const QList<int> stored = QBGridUtilsNumbers(ReadSystemIni(Section, QStringLiteral("WIDTH")), &valid);
    // Widths saved at scale 1024 and read at 1280 grow by 1.25, so a stored 80 becomes 100.
    const double factor = double(GetFormScale()) / double(QBGridUtilsSavedScale(Section));
    QList<int> result;
    // A stored 0 is a real width and is kept; only bad or negative entries become -1, which
    // callers take as "leave this column alone".
    for (int i = 0; i < stored.size(); ++i)
        result << (valid[i] && stored[i] >= 0 ? int(std::lround(stored[i] * factor)) : -1);
    return result;
}

void QBGridUtilsWriteLayout(const QString& Section, const QList<int>& Order, const QList<int>& Widths)
{
    WriteSystemIni(Section, QStringLiteral("COL"), QBGridUtilsJoin(Order));
    WriteSystemIni(Section, QStringLiteral("WIDTH"), QBGridUtilsJoin(Widths));
    // The widths are written as they stand on screen, so the zoom has to be saved with them or a
    // later load could not convert them.
    WriteSystemIni(Section, QStringLiteral("Scale"), QString::number(GetFormScale()));
}

// A colour as the settings file names it: "clXxx", "$BBGGRR" / "0x...", or
// a decimal number.
bool QBGridUtilsParseColor(const QString& Text, TColor& Color)
{
    static const QHash<QString, TColor> names = {
        {QStringLiteral("clblack"), clBlack},     {QStringLiteral("clmaroon"), clMaroon},
        {QStringLiteral("clgreen"), clGreen},     {QStringLiteral("clolive"), clOlive},
        {QStringLiteral("clnavy"), clNavy},       {QStringLiteral("clpurple"), clPurple},
        {QStringLiteral("clteal"), clTeal},       {QStringLiteral("clgray"), clGray},
        {QStringLiteral("clsilver"), clSilver},   {QStringLiteral("clred"), clRed},
        {QStringLiteral("cllime"), clLime},       {QStringLiteral("clyellow"), clYellow},
        {QStringLiteral("clblue"), clBlue},       {QStringLiteral("clfuchsia"), clFuchsia},
        {QStringLiteral("claqua"), clAqua},       {QStringLiteral("clwhite"), clWhite},
        {QStringLiteral("clltgray"), clLtGray},   {QStringLiteral("cldkgray"), clDkGray},
        {QStringLiteral("clmoneygreen"), clMoneyGreen}, {QStringLiteral("clskyblue"), clSkyBlue},
        {QStringLiteral("clcream"), clCream},     {QStringLiteral("clmedgray"), clMedGray},
    };
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return false;
    // The table's keys are in lower case, so the text is lowered to match and "clRed" and "CLRED"
    // name the same colour.
    const auto it = names.constFind(t.toLower());
    if (it != names.constEnd()) {
        Color = it.value();
        return true;
    }
    bool ok = false;
    // The wide type lets a number such as "$FF000005" arrive as a large positive value, which the
    // range test then refuses, instead of wrapping to a negative one.
    qlonglong v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Only plain RGB values: a system-colour or out-of-range number is no
    // colour to print an overlay in.
    if (!ok || v < 0 || v > 0xFFFFFF)
        return false;
    // Red sits in the lowest byte: "$0000FF" and "255" both mean red. Color is written only on
    // success, so a caller's default survives a refusal.
    Color = TColor(v);
    return true;
}

}  // namespace

// ---- remembered column layout ----------------------------------------------

void LoadGridLayout(const QString& Section, TssStringGrid* Grid, QList<int>& Order, int Count)
{
    // A negative Count means all columns of the grid; without a grid that leaves an empty Order.
    const int n = Count < 0 ? (Grid ? Grid->ColCount() : 0) : Count;
    // The string grid's columns are not moved here. The caller gets the order and uses it to
    // decide which grid column each screen column is drawn in.
    Order = QBGridUtilsReadOrder(Section, n);
    if (!Grid)
        return;
    const QList<int> widths = QBGridUtilsReadWidths(Section);
    for (int i = 0; i < Grid->ColCount() && i < widths.size(); ++i)
        if (widths[i] >= 0)
            Grid->SetColWidths(i, widths[i]);
}

void SaveGridLayout(const QString& Section, TssStringGrid* Grid, const QList<int>& Order)
{
    // Without a grid the list stays empty and an empty WIDTH is stored, which loads as no widths
    // at all.
    QList<int> widths;
    if (Grid)
        for (int i = 0; i < Grid->ColCount(); ++i)
            widths << Grid->ColWidths(i);
    QBGridUtilsWriteLayout(Section, Order, widths);
}

// Expects the columns still in the order the screen created them. On a grid that is already
// arranged, the current order would be mistaken for the created one and the moves applied on top
// of it.
void LoadDBGridLayout(const QString& Section, TssCustomDBGrid* Grid, QList<int>& Order, int Last)
{
    TssDBGridColumns* cols = Grid ? Grid->Columns() : nullptr;
    const int count = cols ? cols->Count() : 0;
    // Last is a column index, so the number of columns taking part is one more. Columns behind it
    // keep their places but still receive stored widths.
    const int n = Last < 0 ? count : Last + 1;
    Order = QBGridUtilsReadOrder(Section, n);
    if (!cols)
        return;
    // EndLayout has to follow on every way out, hence the catch that closes the layout and throws
    // on.
    Grid->BeginLayout();
    try {
        // The columns as the screen built them: screen column k is column k.
        std::vector<TssColumn*> built;
        // Pointers are kept because each Move shifts the indexes of other columns, while the
        // pointer still names the same one.
        for (int k = 0; k < n && k < count; ++k)
            built.push_back(cols->Items(k));
        // Places are filled from the left, so a move never disturbs those already settled. With
        // columns A, B, C and Order 1's example 2, 0, 1: B moves to the front giving B, A, C, then
        // C moves to place 1 giving B, C, A, and A already stands right.
        for (int pos = 0; pos < n && pos < count; ++pos) {
            const int k = int(Order.indexOf(pos));
            // When Last reaches beyond the grid's columns, the order can name a screen column the
            // grid does not have.
            if (k < 0 || k >= int(built.size()))
                continue;
            const int from = cols->IndexOf(built[std::size_t(k)]);
            if (from != pos)
                cols->Move(from, pos);
        }
        // Applied only after the moves, since entry i belongs to whatever column now stands at
        // position i.
        const QList<int> widths = QBGridUtilsReadWidths(Section);
        for (int i = 0; i < count && i < widths.size(); ++i)
            if (widths[i] >= 0)
                cols->Items(i)->SetWidth(widths[i]);
    } catch (...) {
        Grid->EndLayout();
        throw;
    }
    Grid->EndLayout();
}

void SaveDBGridLayout(const QString& Section, TssCustomDBGrid* Grid, const QList<int>& Order, int Last)
{
    TssDBGridColumns* cols = Grid ? Grid->Columns() : nullptr;
    const int count = cols ? cols->Count() : 0;
    // Only the order is cut at Last; the widths cover every column of the grid. The caller's Order
    // must already reflect moves the user made, for which MoveGridColumnOrder serves.
    const int n = Last < 0 ? int(Order.size()) : std::min(Last + 1, int(Order.size()));
    QList<int> widths;
    for (int i = 0; i < count; ++i)
        widths << cols->Items(i)->Width();
    QBGridUtilsWriteLayout(Section, Order.mid(0, n), widths);
}

void MoveGridColumnOrder(int From, int To, QList<int>& Order, int High)
{
    if (From == To)
        return;
    const int last = High < 0 ? int(Order.size()) - 1 : std::min(High, int(Order.size()) - 1);
    // From and To are grid positions and are compared with the values in Order, not its indexes.
    // Starting from 0, 1, 2, 3, a move from 0 to 2 gives 2, 0, 1, 3, and a move from 3 to 1 gives
    // 0, 2, 3, 1.
    for (int i = 0; i <= last; ++i) {
        int& p = Order[i];
        if (p == From)
            p = To;
        else if (From < To && p > From && p <= To)
            --p;
        else if (From > To && p >= To && p < From)
            ++p;
    }
}

void InsertGridLayoutColumn(const QString& Section, int Index, int Count)
{
    QList<bool> valid;
    QList<int> order = QBGridUtilsNumbers(ReadSystemIni(Section, QStringLiteral("COL")), &valid);
    // Count is the number of columns including the new one, so a stored order that already has
    // that many is left alone and the column is not added twice. With nothing stored, or with an
    // entry that is no number, the layout is also left as it is.
    if (order.isEmpty() || order.size() >= Count || Index < 0 || Index >= order.size() || valid.contains(false))
        return;
    // Screen column Index stands at grid column `after`; the new column
    // comes right behind it and pushes the ones from there one place on.
    const int after = order[Index];
    const int added = after + 1;
    // The shift must come before the insert, or the new entry would be pushed on as well. For COL
    // "1,0,2" and Index 0, the new position is 2: the old 2 becomes 3, and the insert gives 1, 2,
    // 0, 3.
    for (int& v : order)
        if (v >= added)
            ++v;
    order.insert(Index + 1, added);

    // With widths 50, 60, 70 and the followed column at position 1, the result is 50, 60, 60, 70.
    // A list too short to hold that position gets no entry.
    QList<bool> widthValid;
    QList<int> widths = QBGridUtilsNumbers(ReadSystemIni(Section, QStringLiteral("WIDTH")), &widthValid);
    // The widths are kept by grid column: the new grid column takes the
    // width of the one it follows.
    if (after >= 0 && after < widths.size())
        widths.insert(added, widths[after]);

    // Scale is deliberately not written: the widths are still the raw stored numbers, and a new
    // scale beside them would change their meaning on the next load.
    WriteSystemIni(Section, QStringLiteral("COL"), QBGridUtilsJoin(order));
    WriteSystemIni(Section, QStringLiteral("WIDTH"), QBGridUtilsJoin(widths));
}

// ---- fitting -------------------------------------------------------------

void FitGridRows(TssStringGrid* Grid)
{
    if (!Grid)
        return;
    const int line = std::max(0, Grid->GridLineWidth());
    int used = 0;
    for (int i = 0; i < Grid->FixedRows(); ++i)
        used += Grid->RowHeights(i) + line;
    // At least 1, so the division below cannot be by zero when the default height is 0.
    const int step = std::max(1, Grid->DefaultRowHeight() + line);
    const int rest = Grid->ClientHeight() - used;
    // Rounds down so that no row is cut off at the bottom, but keeps one data row however low the
    // grid is. A client height of 200 with one fixed row of 20, default rows of 20 and lines of 1
    // leaves 179, which is 8 rows of 21. Data rows are taken to have the default height.
    const int data = std::max(1, rest / step);
    Grid->SetRowCount(Grid->FixedRows() + data);
}

void DeleteGridRow(TssStringGrid* Grid, int ARow)
{
    if (!Grid || ARow < Grid->FixedRows() || ARow >= Grid->RowCount())
        return;
    // Each row takes over the one below it, going downwards so that a row is read before it is
    // overwritten.
    for (int r = ARow; r < Grid->RowCount() - 1; ++r)
        for (int c = 0; c < Grid->ColCount(); ++c) {
            Grid->SetCells(c, r, Grid->Cells(c, r + 1));
            // The object travels with its text, or the rows would end up pointing at their
            // neighbours' data. Nothing here deletes an object.
            Grid->SetObjects(c, r, Grid->Objects(c, r + 1));
        }
    // One data row always remains, so removing the last one empties it instead of shrinking the
    // grid.
    if (Grid->RowCount() > Grid->FixedRows() + 1) {
        Grid->SetRowCount(Grid->RowCount() - 1);
    } else {
        const int r = Grid->RowCount() - 1;
        for (int c = 0; c < Grid->ColCount(); ++c) {
            Grid->SetCells(c, r, QString());
            Grid->SetObjects(c, r, nullptr);
        }
    }
}

void FitPanelToGrid(TssCustomGrid* Grid, TWinControl* Panel, int ClientWidth, int Percent)
{
    if (!Grid || !Panel)
        return;
    const int line = std::max(0, Grid->GridLineWidth());
    // The difference of outer and client width is what the border and a visible scroll bar take
    // up, which the panel must hold besides the columns.
    int need = Grid->Width() - Grid->ClientWidth();
    for (int i = 0; i < Grid->ColCount(); ++i)
        need += std::max(0, Grid->ColWidths(i)) + line;
    // Multiplied in 64 bits so the product cannot overflow. A ClientWidth of 1000 at 80 percent
    // caps the panel at 800, and a grid needing 650 gets 650.
    const int limit = int((qint64(Percent) * ClientWidth) / 100);
    Panel->SetWidth(std::min(limit, need));
}

void StretchGridColumns(TssCustomGrid* Grid, const QList<int>& FixedCols)
{
    if (!Grid)
        return;
    const int line = std::max(0, Grid->GridLineWidth());
    int fixedWidth = 0;
    int stretchWidth = 0;
    std::vector<int> stretch;
    for (int i = 0; i < Grid->ColCount(); ++i) {
        const int w = std::max(0, Grid->ColWidths(i));
        if (FixedCols.contains(i)) {
            fixedWidth += w + line;
        } else {
            stretch.push_back(i);
            stretchWidth += w;
            // The grid line beside a stretched column does not stretch, so it counts towards the
            // fixed part.
            fixedWidth += line;
        }
    }
    const int available = Grid->ClientWidth() - fixedWidth;
    // With no room left, the widths stay as they are rather than collapsing to 0.
    if (stretch.empty() || available <= 0)
        return;
    // Proportional to the current widths (equal shares when all are 0);
    // the last column takes what rounding left over.
    int given = 0;
    // Each column's old width is read before its own new one is set, so the shares all rest on the
    // old widths. Old widths of 100 and 50 with 250 available give 166 and then the remaining 84.
    for (std::size_t k = 0; k < stretch.size(); ++k) {
        const int i = stretch[k];
        int w;
        if (k + 1 == stretch.size())
            w = available - given;
        else if (stretchWidth > 0)
            w = int((qint64(std::max(0, Grid->ColWidths(i))) * available) / stretchWidth);
        else
            w = available / int(stretch.size());
        w = std::max(0, w);
        given += w;
        Grid->SetColWidths(i, w);
    }
}

void AlignTitleGrid(TssCustomGrid* Grid, TssCustomGrid* TitleGrid, const QList<int>& HiddenCols)
{
    if (!Grid || !TitleGrid)
        return;
    const int line = std::max(0, Grid->GridLineWidth());
    int j = 0;
    int carry = 0;
    for (int i = 0; i < Grid->ColCount(); ++i) {
        const int w = std::max(0, Grid->ColWidths(i));
        // The width of a hidden column and its line is carried to the next title column so the
        // edges still line up. Widths 50, 30, 40 with lines of 1 and column 1 hidden give title
        // widths of 50 and 71.
        if (HiddenCols.contains(i)) {
            carry += w + line;
            continue;
        }
        if (j >= TitleGrid->ColCount())
            break;
        TitleGrid->SetColWidths(j++, carry + w);
        carry = 0;
    }
    // Hidden columns at the end widen the last title column.
    if (carry > 0 && j > 0)
        TitleGrid->SetColWidths(j - 1, TitleGrid->ColWidths(j - 1) + carry);
}

void FitLabelFont(TLabel* Label)
{
    if (!Label)
        return;
    TFont font = Label->Font();
    // Starting from the parent's font, where there is one, lets a label that was shrunk for a long
    // caption grow back when a shorter one is set; the loop itself can only shrink.
    if (TWinControl* parent = TFocusRules::ControlOf(Label->parentWidget()))
        font = parent->Font();
    const QString caption = Label->Caption();
    // Stops at size 1 even if the caption is still too wide.
    while (font.Size() > 1) {
        const QFontMetrics fm(font.ToQFont());
        if (fm.horizontalAdvance(caption) <= Label->width())
            break;
        font.SetSize(font.Size() - 1);
    }
    Label->SetFont(font);
}

void SetDBGridColumnColor(TssCustomDBGrid* Grid, TColor Color)
{
    if (!Grid)
        return;
    TssDBGridColumns* cols = Grid->Columns();
    for (int i = 0; i < cols->Count(); ++i)
        cols->Items(i)->SetColor(Color);
}

void SetAppDBGridStyle(TssDBGrid* Grid)
{
    if (!Grid)
        return;
    Grid->SetScrollAllRow(true);
    Grid->SetUseFixedLineColor(true);
    Grid->Ctl3D = false;
    Grid->SetFixedLineColor(kDBGridFixedLineColor);
    Grid->SetFixedColor(kDBGridFixedColor);
    // A copy of the present title font is changed in its colour only, so face and size stay as the
    // screen set them.
    TFont title = Grid->TitleFont();
    title.Color = clWhite;
    Grid->SetTitleFont(title);
}

// ---- keys and focus ------------------------------------------------------

bool ComboNavigationKey(TComboBox* Combo, Word& Key, TShiftState Shift)
{
    Q_UNUSED(Shift);
    if (!Combo)
        return false;
    if (Key != VK_PRIOR && Key != VK_NEXT && Key != VK_HOME && Key != VK_END && Key != VK_UP && Key != VK_DOWN)
        return false;
    // The first press only opens the list and leaves the selection; from then on the keys move
    // through it.
    if (!Combo->DroppedDown()) {
        Combo->SetDroppedDown(true);
    } else if (Combo->ItemCount() > 0) {
        const int last = Combo->ItemCount() - 1;
        const int page = std::max(1, Combo->DropDownCount());
        const int cur = Combo->ItemIndex();
        int next = cur;
        switch (Key) {
        case VK_PRIOR: next = cur - page; break;
        // With nothing selected the index is -1, and a page of 8 goes to index 7, the last entry
        // of the first page. From index 3 it goes to 11.
        case VK_NEXT: next = cur < 0 ? page - 1 : cur + page; break;
        case VK_HOME: next = 0; break;
        case VK_END: next = last; break;
        case VK_UP: next = cur - 1; break;
        default: next = cur + 1; break;
        }
        // Brings steps past either end back to the first or last entry; Up with nothing selected
        // computes -2 and lands on 0.
        next = std::clamp(next, 0, last);
        if (next != cur)
            Combo->SetItemIndex(next);
    }
    // A cleared key tells the key handling that nothing is left to do, so the combo does not act
    // on it a second time. This holds for an empty list too.
    Key = 0;
    return true;
}

void ResetEditFocus(TWinControl* Edit)
{
    if (!Edit)
        return;
    // The window itself takes the focus for a moment: the edit's exit
    // runs (and may refuse), then its entry on the way back.
    QWidget* window = Edit->Widget()->window();
    // The detour is only needed when the edit already has the focus, because setting it again
    // would then run neither exit nor entry.
    if (window && window != Edit->Widget() && Edit->Focused()) {
        const Qt::FocusPolicy policy = window->focusPolicy();
        if (policy == Qt::NoFocus)
            window->setFocusPolicy(Qt::StrongFocus);
        window->setFocus(Qt::OtherFocusReason);
        // The policy is put back at once, so the window does not start taking the focus from
        // clicks or Tab.
        window->setFocusPolicy(policy);
    }
    Edit->SetFocus();
}

// Works on the top-level window that holds Form, so a widget inside the screen may be passed as
// well.
void RemoveCloseMenu(QWidget* Form)
{
    // The title bar keeps its caption; its close box and the Close command
    // go, so the screen is left only through its own buttons.
    if (Form)
        TssWin7Utils::EnableSysMenuClose(Form->window(), false);
}

void ReplaceTabsInParams(TFDQuery* Query)
{
    if (!Query)
        return;
    TFDParams* params = Query->Params();
    for (int i = 0; i < params->Count(); ++i) {
        TParam* p = params->Items(i);
        const QVariant v = p->GetValue();
        // Only strings are looked at, so numbers, dates and other values keep their type and are
        // not turned into text.
        if (v.typeId() != QMetaType::QString)
            continue;
        QString s = v.toString();
        if (s.contains(QLatin1Char('\t')))
            p->SetAsString(s.replace(QLatin1Char('\t'), QLatin1Char(' ')));
    }
}

// ---- numeric edits -------------------------------------------------------

void SetEditDecimals(TssEdit* Edit, int Decimals, bool IntFlag)
{
    if (!Edit)
        return;
    // An edit already in one of the two numeric modes keeps it; any other mode is switched to
    // imNumeric.
    if (Edit->InputMode() != imNumeric && Edit->InputMode() != imDentaku)
        Edit->SetInputMode(imNumeric);
    // Decimals of 2 gives six whole digits and "#,0.00". Anything outside 1 to 4 means whole
    // numbers, and only there does IntFlag choose between nine and eight digits.
    if (Decimals >= 1 && Decimals <= 4) {
        // The decimals first: the pattern must match them.
        Edit->SetMaxLenSyosu(Decimals);
        Edit->SetMaxLenSeisu(6);
        Edit->SetNumFormat(QStringLiteral("#,0.") + QString(Decimals, QLatin1Char('0')));
    } else {
        Edit->SetMaxLenSyosu(0);
        Edit->SetMaxLenSeisu(IntFlag ? 9 : 8);
        Edit->SetNumFormat(QStringLiteral("#,0"));
    }
    // Must come last, since it adds up the two digit counts set above.
    SetEditTextWidth(Edit);
}

void SetEditTextWidth(TssEdit* Edit)
{
    if (!Edit)
        return;
    const int syosu = Edit->MaxLenSyosu();
    // One more character for the decimal point: 6 whole digits and 2 decimals make 9. Without
    // decimals there is no point and the whole digits alone count.
    Edit->SetMaxLenMoji(Edit->MaxLenSeisu() + (syosu > 0 ? syosu + 1 : 0));
}

void SetEditDigits(TssEdit* Edit, int DecKeta, int SyosuKeta)
{
    if (!Edit)
        return;
    // DecKeta takes digits away from the whole part: 3 leaves 8, and from 10 upwards one digit
    // remains. The decimals shown depend on SyosuKeta alone.
    const int seisu = std::max(1, 11 - DecKeta);
    const int syosu = std::clamp(SyosuKeta, 0, 4);
    Edit->SetInputMode(imDentaku);
    Edit->SetMaxLenSyosu(syosu);
    Edit->SetMaxLenSeisu(seisu);
    Edit->SetNumFormat(syosu > 0 ? QStringLiteral("#,0.") + QString(syosu, QLatin1Char('0')) : QStringLiteral("#,0"));
    // 10^n - 1 and the decimal nines, written as text so no binary
    // fraction creeps into the limit.
    const QString limit = QString(seisu, QLatin1Char('9')) +
                          (syosu > 0 ? QStringLiteral(".") + QString(syosu, QLatin1Char('9')) : QString());
    // DecKeta 3 with SyosuKeta 2 allows values from -99999999.99 to 99999999.99, just what the
    // digit counts set above can hold.
    Edit->SetNumLimitMax_str(limit);
    Edit->SetNumLimitMin_str(QStringLiteral("-") + limit);
    SetEditTextWidth(Edit);
    Edit->SetAlignment(TAlignment::taRightJustify);
    Edit->AutoSelect = true;
}

// ---- colours -------------------------------------------------------------

TColor GetHeadPanelColor()
{
    return TColor(0xEEEEEE);
}

TColor GetInputPanelColor()
{
    return TColor(0xEEEEEE);
}

TColor GetOverlayColor()
{
    TColor c = clLime;
    // A missing setting reads as blank text, which is no colour, so it ends in lime like an
    // unusable one.
    if (!QBGridUtilsParseColor(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("OvlColor")), c))
        c = clLime;
    return c;
}

// ---- CSV -----------------------------------------------------------------

void LoadGridFromCsv(TssStringGrid* Grid, const QString& FileName, bool FromFirst)
{
    if (!Grid)
        return;
    TssCSVData csv;
    csv.LoadFromFile(FileName);
    const int lineCount = csv.LineStrings()->Count();
    // Skips as many file lines as the grid has fixed rows, taking them for the titles, and starts
    // filling below the grid's own titles. With FromFirst the file's first line goes to row 0 and
    // overwrites them. One fixed row and a file of 5 lines give 4 filled rows, or 5 with
    // FromFirst.
    const int skip = FromFirst ? 0 : Grid->FixedRows();
    const int first = FromFirst ? 0 : Grid->FixedRows();
    const int rows = std::max(0, lineCount - skip);
    // Keeps at least one row below the fixed ones, even for an empty file.
    Grid->SetRowCount(std::max(Grid->FixedRows() + 1, first + rows));
    for (int k = 0; k < rows; ++k) {
        csv.Seek(skip + k + 1, 1);
        const QStringList items = csv.Strings()->ToStringList();
        // The grid sets the number of columns: fields beyond it are dropped, and a short line
        // blanks the remaining cells so no old text stays.
        for (int c = 0; c < Grid->ColCount(); ++c)
            Grid->SetCells(c, first + k, c < items.size() ? items[c] : QString());
    }
    // Rows the file did not fill (the one data row a grid always keeps)
    // must not show what they held before.
    for (int r = std::max(first + rows, FromFirst ? 0 : Grid->FixedRows()); r < Grid->RowCount(); ++r)
        for (int c = 0; c < Grid->ColCount(); ++c)
            Grid->SetCells(c, r, QString());
}

void GridToCsv(TssStringGrid* Grid, TssCustomCSVData* Csv)
{
    // An empty grid adds nothing to Csv, not even a line end.
    if (!Grid || !Csv || Grid->RowCount() <= 0 || Grid->ColCount() <= 0)
        return;
    // Qt stacks override cursors, so this one needs exactly one restore on each way out, including
    // the one by exception.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Starts at row 0, so fixed title rows are written too; LoadGridFromCsv without FromFirst
        // skips them again for a grid with the same number of fixed rows.
        for (int r = 0; r < Grid->RowCount(); ++r) {
            for (int c = 0; c < Grid->ColCount(); ++c)
                Csv->PutCsvStr(Grid->Cells(c, r));
            Csv->PutCsvEol();
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}
