#include "shell/QBKwScreenParts.h"

#include "shell/QBTabGrids.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/TFMWGPR_011.h"

#include <QApplication>
#include <algorithm>

void KwMakePeriodPanels(TComponent* Owner, QWidget* Parent, const QString& Caption, int LabelWidth, TPanel*& Label,
                        TPanel*& Text)
{
    Label = new TPanel(Owner, Parent);
    Label->SetName(QStringLiteral("pnlPeriod"));
    Label->SetCaption(Caption);
    Label->SetBounds(4, 66, LabelWidth, 26);
    Text = new TPanel(Owner, Parent);
    Text->SetName(QStringLiteral("pnlPeriodText"));
    Text->Alignment = TAlignment::taLeftJustify;
    Text->SetBevelOuter(TPanelBevel::bvLowered);
    Text->SetBounds(6 + LabelWidth, 66, 520, 26);
}


void KwDrawCell(TssStringGrid* Grid, int ACol, int ARow, TRect Rect, TGridDrawState State, int Align, TColor Back, TColor Fore,
                TColor HeadBack, TColor HeadFore)
{
    TCanvas& cv = Grid->Canvas();
    const QString text = Grid->Cells(ACol, ARow);
    if (ARow == 0) {
        Back = HeadBack;
        Fore = HeadFore;
        Align = 1;
    } else if (State.Contains(gdSelected)) {
        // text painted in the background colour stays hidden
        Fore = Fore == Back ? clHighlight : clHighlightText;
        Back = clHighlight;
    }
    cv.Brush.Color = Back;
    cv.Font.Color = Fore;
    cv.FillRect(Rect);
    const int w = cv.TextWidth(text);
    int x = Rect.Left + 3;
    if (Align == 1)
        x = Rect.Left + (Rect.Right - Rect.Left - w) / 2;
    else if (Align == 2)
        x = Rect.Right - w - 4;
    cv.TextRect(Rect, x, Rect.Top + 3, text);
}


void KwSetTool(TFMWGPR_011* Form, int No, const QString& Caption, bool Shown)
{
    if (TssButton* b = Form->ControlButton(No)) {
        b->SetCaption(Shown ? Caption : QString());
        b->SetEnabled(Shown);
    }
}

bool KwListKey(TssStringGrid* Grid, Word& Key, TShiftState Shift, const std::function<void()>& OnEnter, bool KeysToGrid)
{
    if (!Shift.Empty())
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (Key == VK_RETURN && focus == Grid) {
        Key = 0;
        if (OnEnter)
            OnEnter();
        return true;
    }
    const bool moves = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END || Key == VK_UP || Key == VK_DOWN;
    if (KeysToGrid && moves && focus != Grid && Grid->isEnabled() && Grid->isVisible())
        Grid->SetFocus();
    return false;
}

void KwFitGrid(QWidget* Form, TssStringGrid* Grid, int Top, QWidget* GuidePanel)
{
    if (!Grid || !GuidePanel)
        return;
    Grid->SetBounds(4, Top, std::max(400, Form->width() - 8), std::max(200, GuidePanel->y() - Top - 4));
}

bool KwNeighbourSlip(int Count, const std::function<std::pair<QString, int>(int)>& At, const QString& Id, int Dir,
                     QString& Next, int& Kind)
{
    for (int n = 0; n < Count; ++n) {
        const auto [id, kind] = At(Dir > 0 ? n : Count - 1 - n);
        if (Dir > 0 ? id > Id : id < Id) {
            Next = id;
            Kind = kind;
            return true;
        }
    }
    return false;
}

TKwSlipStep KwSlipStep(int Dir, TKwNeighbour Neighbour)
{
    return [Dir, Neighbour](QString& ID, int& Kind, bool& IsEOF) {
        QString n;
        IsEOF = !Neighbour(ID, Dir, n, Kind);
        if (!IsEOF)
            ID = n;
    };
}
