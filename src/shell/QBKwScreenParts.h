#pragma once
// The parts the accounting link's list screens share: the period panels
// over the list, the list grid and the painting of its cells, the page
// keys, the tool buttons shown only where they apply, the keys that go to
// the list, and the walk to the next or previous slip of a journal.
#include "shell/QBTabGrids.h"
#include "controls/ssGrid.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"

#include <QString>
#include <functional>
#include <utility>

class TComponent;
class TFMWGPR_011;
class TPanel;
class TssStringGrid;
class QWidget;

// "問合せ対象期間" style caption panel and the lowered text panel beside it.
void KwMakePeriodPanels(TComponent* Owner, QWidget* Parent, const QString& Caption, int LabelWidth, TPanel*& Label,
                        TPanel*& Text);
// Paints a cell: the heading row centred in HeadFore on HeadBack (the
// button face by default), the current row highlighted, other rows in Back
// and Fore; Align 0 left, 1 centre, 2 right.
void KwDrawCell(TssStringGrid* Grid, int ACol, int ARow, TRect Rect, TGridDrawState State, int Align, TColor Back = clWhite,
                TColor Fore = clWindowText, TColor HeadBack = clBtnFace, TColor HeadFore = clWindowText);
// A tool button with its caption, or empty and disabled.
void KwSetTool(TFMWGPR_011* Form, int No, const QString& Caption, bool Shown);
// The keys of a list screen: Enter on the grid runs OnEnter (true: the key
// is taken); with KeysToGrid the page and cursor keys elsewhere take the
// focus to the grid, without it they stay with the control they were typed in.
bool KwListKey(TssStringGrid* Grid, Word& Key, TShiftState Shift, const std::function<void()>& OnEnter,
               bool KeysToGrid = true);
// The grid below Top fills the form down to the guide panel.
void KwFitGrid(QWidget* Form, TssStringGrid* Grid, int Top, QWidget* GuidePanel);
// The slip after (Dir 1) or before (-1) Id among Count lines of a journal
// (At: slip id and slip kind of line i, in slip-id order); false at the end.
bool KwNeighbourSlip(int Count, const std::function<std::pair<QString, int>(int)>& At, const QString& Id, int Dir,
                     QString& Next, int& Kind);
// The slip display's step to the next (Dir 1) or previous (-1) slip by
// Neighbour (as KwNeighbourSlip answers); IsEOF at the end.
using TKwSlipStep = std::function<void(QString& ID, int& Kind, bool& IsEOF)>;
using TKwNeighbour = std::function<bool(const QString& Id, int Dir, QString& Next, int& Kind)>;
TKwSlipStep KwSlipStep(int Dir, TKwNeighbour Neighbour);
