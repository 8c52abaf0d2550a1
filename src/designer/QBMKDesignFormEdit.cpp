// Editing on the design surface: the grab mode and the selection (one item
// framed by the grab handle, or several marked at their corners), adding
// labels and shapes, moving and resizing with the mouse and the keyboard
// within the bands, alignment and size matching, stacking, cut, copy, paste,
// delete, the property dialogs and the undo steps.
#include "designer/QBMKDesignForm.h"

#include "designer/QBDMDesignForm.h"
#include "designer/QBMKDesignFormParts.h"
#include "designer/QBMKDesignFormWiring.h"
#include "platform/vcl/Keys.h"
#include "util/ssRound.h"

#include <QMenu>
#include <algorithm>
#include <cmath>

namespace {


// Toward zero and away from zero, as whole pixels.
int PixelDown(double v) { return int(RoundDown(0, v)); }
// The two round apart on purpose in ItemEdges: 8.25 becomes 8 through PixelDown and 15.75 becomes
// 16 through PixelUp, so a scaled item is taken as slightly too large rather than too small when
// it is held inside its band.
int PixelUp(double v) { return int(RoundUp(0, v)); }

TRect ItemRect(const QWidget* W) { return TRect(W->geometry()); }

} // namespace

// ---- grab mode and selection ------------------------------------------------------------------

void TFMQBMKDesignForm::SetGrabMode(bool Value)
{
    // Both directions drop the focused item. That is why callers run SetGrabMode(false) followed
    // by SetGrabMode(true) when they only want to clear the selection and stay in grab mode.
    FFocusedControl = nullptr;
    if (!Value) {
        grbHandle->SetVisible(false);
        grbHandle->SetGrabState(grsNormal);
        // The paper is repainted at once, not queued, so marks of the old selection are gone
        // before the caller goes on to change or remove items.
        if (pnlPaper)
            pnlPaper->repaint();
        grbHandle->SetEnabled(false);
        return;
    }
    // Takes the keyboard focus away from whichever child widget of the screen holds it.
    if (QWidget* f = focusWidget())
        f->clearFocus();
    grbHandle->SetEnabled(true);
    // Only the true branch resets DS_Status. After SetGrabMode(false) alone the earlier mode still
    // stands, so a caller that wants grabbing back has to follow up with true.
    DS_Status = dsGrab;
    ShowModeGuide();
}

// Makes Item the single focused item and frames it with the handle; null hides the frame. It
// leaves the handle's multi-selection as it is, so a caller that wants that gone must reset the
// grab state itself.
void TFMQBMKDesignForm::FocusControl(QWidget* Item)
{
    FFocusedControl = Item;
    if (Item) {
        grbHandle->AlignTo(Item);
        grbHandle->SetVisible(true);
        grbHandle->RaiseParts();
    } else {
        grbHandle->SetVisible(false);
    }
}

// Adds Item to the selection, growing it from nothing to one framed item and then to a marked
// group. Remove matters only for an item already in a group: with false the call leaves it
// selected, which lets SelectAll and ReselectGrabbed pass items without knocking any out.
void TFMQBMKDesignForm::ToggleSelection(QWidget* Item, bool Remove)
{
    if (!Item)
        return;
    if (grbHandle->GrabState() == gsMultiSelect && grbHandle->MultiSelectCount() > 0) {
        const int i = grbHandle->IndexOfName(Item->objectName());
        if (i < 0) {
            grbHandle->AddSelect(Item->objectName(), ItemRect(Item), Item);
        } else if (Remove) {
            grbHandle->Delete(i);
            // A group of one is turned back into a plain focused item. The survivor is fetched
            // before its entry is deleted, since afterwards index 0 no longer leads to it.
            if (grbHandle->MultiSelectCount() == 1) {
                QWidget* last = grbHandle->MultiSelectObj(0);
                grbHandle->Delete(0);
                grbHandle->SetGrabState(grsNormal);
                FocusControl(last);
            }
        }
        return;
    }
    if (!FFocusedControl) {
        FocusControl(Item);
    } else if (FFocusedControl != Item) {
        // The second item turns a single selection into a group, so the item framed until now has
        // to be entered first; otherwise only the new one would be marked. Clicking the focused
        // item again changes nothing.
        grbHandle->AddSelect(FFocusedControl->objectName(), ItemRect(FFocusedControl), FFocusedControl);
        grbHandle->AddSelect(Item->objectName(), ItemRect(Item), Item);
    }
}

// The group counts both at rest and while it is being dragged, because the move limits are
// computed in the middle of that drag. An empty group falls back to the focused item, and with
// neither the result is empty.
std::vector<QWidget*> TFMQBMKDesignForm::SelectedItems() const
{
    std::vector<QWidget*> items;
    if (grbHandle->GrabState() == gsMultiSelect || grbHandle->GrabState() == gsMultiMoving) {
        for (int i = 0; i < grbHandle->MultiSelectCount(); ++i)
            if (QWidget* w = grbHandle->MultiSelectObj(i))
                items.push_back(w);
        if (!items.empty())
            return items;
    }
    if (FFocusedControl)
        items.push_back(FFocusedControl);
    return items;
}

// Sorts the selection into the data module's two lists, where everything that is not a shape
// counts as a label. The lists hold borrowed pointers to the items' live properties, so they go
// stale once an item is removed, and each command collects afresh before using them.
void TFMQBMKDesignForm::CollectGrabbed()
{
    if (!DM)
        return;
    DM->GrabLabels.clear();
    DM->GrabShapes.clear();
    for (QWidget* w : SelectedItems())
        if (TPropertyClass* p = PropertyOf(w))
            (p->KndControl == TKndControl::kcShape ? DM->GrabShapes : DM->GrabLabels).push_back(p);
}

// Rebuilds the selection from the grabbed lists after SetGrabMode has cleared it. It walks copies,
// so the loop does not depend on the lists staying unchanged, and it passes over items that are
// hidden or have no control.
void TFMQBMKDesignForm::ReselectGrabbed()
{
    const std::vector<TPropertyClass*> labels = DM->GrabLabels, shapes = DM->GrabShapes;
    for (const auto* list : {&labels, &shapes})
        for (TPropertyClass* p : *list)
            if (auto* w = dynamic_cast<QWidget*>(p->Control); w && !w->isHidden())
                ToggleSelection(w, false);
}

void TFMQBMKDesignForm::SelectAll()
{
    for (QWidget* w : SurfaceItems())
        ToggleSelection(w, false);
    UpdateCommandStates();
}

// ---- edit steps -------------------------------------------------------------------------------

void TFMQBMKDesignForm::RecordEditProperty(const TPropertyClass& P, TEditMode Mode)
{
    auto e = std::make_unique<TPropertyClass>();
    TFmQBDMDesignForm::CopyPropertyValue(P, *e);
    e->Control = P.Control;
    e->EditMode = Mode;
    e->EditNo = Now_EditNo;
    DM->EditList.push_back(std::move(e));
    IsChanged = true;
}

void TFMQBMKDesignForm::RecordEdit(QWidget* Item, TEditMode Mode)
{
    if (TPropertyClass* p = PropertyOf(Item))
        RecordEditProperty(*p, Mode);
}

void TFMQBMKDesignForm::RecordPropertyGroup(const std::vector<TPropertyClass*>& Items)
{
    for (TPropertyClass* p : Items)
        RecordEditProperty(*p, TEditMode::emProperty);
}

// Drops the entries of the current step from the end of the list. This relies on entries being
// appended with rising numbers: the loop stops at the first older one. Now_EditNo is left alone,
// so the caller lowers it afterwards.
void TFMQBMKDesignForm::DiscardEditGroup()
{
    while (!DM->EditList.empty() && DM->EditList.back()->EditNo >= Now_EditNo) {
        DM->EditList.pop_back();
        IsChanged = true;
    }
}

// Builds a new control from a stored entry, for Undo and Paste. The copied values include the name
// of the old item, so ProName is set back to the new control's own name; ItemNamed could not match
// the two otherwise. The edit marks are cleared because they belong to the stored entry, not to a
// live item.
QWidget* TFMQBMKDesignForm::RecreateControl(const TPropertyClass& Entry)
{
    QWidget* item = Entry.KndControl == TKndControl::kcShape ? static_cast<QWidget*>(NewSurfaceShape())
                                                             : static_cast<QWidget*>(NewSurfaceLabel());
    TPropertyClass* p = PropertyOf(item);
    TFmQBDMDesignForm::CopyPropertyValue(Entry, *p);
    p->ProName = item->objectName();
    p->EditMode = TEditMode::emNone;
    p->EditNo = 0;
    return item;
}

// Takes back the newest step. Its entries are handled last to first, so that an item recorded
// twice in one step ends with its oldest values. It does nothing while an add mode is active, and
// an undone step is discarded, not kept for repeating.
void TFMQBMKDesignForm::Undo()
{
    if (DM->EditList.empty() || DS_Status != dsGrab)
        return;
    SetGrabMode(false);
    for (int i = int(DM->EditList.size()) - 1; i >= 0 && DM->EditList[std::size_t(i)]->EditNo >= Now_EditNo; --i) {
        TPropertyClass& e = *DM->EditList[std::size_t(i)];
        switch (e.EditMode) {
        case TEditMode::emAdd:
        case TEditMode::emPaste:
            RemoveSurfaceItem(ItemNamed(e.ProName));
            break;
        case TEditMode::emCut:
        case TEditMode::emDelete: {
            // This has to be a copy: the entry e is itself in EditList and is renamed by the loop
            // below, which would otherwise stop matching after reaching it.
            const QString old = e.ProName;
            QWidget* item = RecreateControl(e);
            // The recreated control has a new name, so every older entry about the same item is
            // pointed at it. Without this, undoing a move made before the deletion would look for
            // a name that no longer exists.
            for (auto& x : DM->EditList)
                if (x->ProName == old) {
                    x->ProName = item->objectName();
                    x->Control = PropertyOf(item)->Control;
                }
            break;
        }
        default:
            // Moves, resizes and property changes are undone by writing the old values into the
            // live property object. The controls themselves follow only in ApplyAllProperties
            // below.
            if (TPropertyClass* p = PropertyOf(ItemNamed(e.ProName)))
                TFmQBDMDesignForm::CopyPropertyValue(e, *p);
            break;
        }
    }
    ApplyAllProperties();
    SetGrabMode(true);
    // Runs after the loop because the loop reads these entries. The number must be lowered only
    // after that, since DiscardEditGroup uses it to tell which entries belong to the step.
    DiscardEditGroup();
    --Now_EditNo;
    UpdateCommandStates();
}

// ---- cut, copy, paste, delete -----------------------------------------------------------------

void TFMQBMKDesignForm::CutCopyDelete(TEditMode Mode)
{
    CollectGrabbed();
    if (DM->GrabLabels.empty() && DM->GrabShapes.empty())
        return;
    const std::vector<TPropertyClass*> labels = DM->GrabLabels, shapes = DM->GrabShapes;
    SetGrabMode(false);
    const bool clip = Mode == TEditMode::emCut || Mode == TEditMode::emCopy;
    const bool remove = Mode == TEditMode::emCut || Mode == TEditMode::emDelete;
    // Emptied once before the loop, so the clip list ends up with exactly the items of this
    // command.
    if (clip && !DM->ClipList.empty()) {
        DM->ClipList.clear();
        IsChanged = true;
    }
    if (remove)
        ++Now_EditNo;
    for (const auto* list : {&labels, &shapes})
        for (TPropertyClass* p : *list) {
            if (clip) {
                // The clip list owns its own copies, so a later change to the original item, or
                // its removal, does not alter what gets pasted. The mode is kept to tell Paste
                // whether the item came from a cut or a copy.
                auto c = std::make_unique<TPropertyClass>();
                TFmQBDMDesignForm::CopyPropertyValue(*p, *c);
                c->EditNo = 0;
                c->EditMode = Mode;
                DM->ClipList.push_back(std::move(c));
                IsChanged = true;
            }
            if (remove) {
                // The snapshot comes before the removal, while the property still holds its
                // values, and before the renaming below, so that the new entry is renamed along
                // with the older ones.
                RecordEditProperty(*p, Mode);
                const QString name = p->ProName;
                // The history of a removed item is parked under a changed name, for example Label3
                // as Label3X, so that another control bearing the name Label3 is not taken for it.
                // The control pointers are cleared because that control is about to go. Undo finds
                // the parked entries by the same changed name.
                for (auto& x : DM->EditList)
                    if (x->ProName == name) {
                        x->ProName = name + QLatin1Char('X');
                        x->Control = nullptr;
                    }
                RemoveSurfaceItem(dynamic_cast<QWidget*>(p->Control));
            }
        }
    SetGrabMode(true);
    // After a copy the items still exist and are selected again; after a cut or delete the
    // collected pointers belong to removed items and must not be used.
    if (Mode == TEditMode::emCopy) {
        DM->GrabLabels = labels;
        DM->GrabShapes = shapes;
        ReselectGrabbed();
    }
    UpdateCommandStates();
}

// Creates one new item for each clip entry, all in a single undo step. The clip entries themselves
// are updated along the way, so each further paste starts from where the last one landed.
void TFMQBMKDesignForm::Paste()
{
    if (DM->ClipList.empty())
        return;
    ++Now_EditNo;
    SetGrabMode(false);
    SetGrabMode(true);
    for (auto& e : DM->ClipList) {
        const int fromLeft = e->ProLeft, fromTop = e->ProTop;
        // A copied item is shifted so that it does not cover its original: from left 50, top 20
        // the first paste lands at 60, 30 and the second at 70, 40. A cut item returns to its old
        // place first, and is then marked as a copy below, so only later pastes are shifted.
        if (e->EditMode == TEditMode::emCopy) {
            e->ProTop += 10;
            e->ProLeft += 10;
        }
        const int limH = BandLimitHeight(e->ParentType);
        if (limH < e->ProTop + e->ProHeight)
            e->ProTop = e->ProHeight < limH ? 0 : limH - e->ProHeight;
        // An item that would stick out on the right starts again at the band's left edge, which
        // also restarts the sideways drift of repeated pastes.
        if (BandLimitWidth(e->ParentType) < e->ProLeft + e->ProWidth)
            e->ProLeft = 0;
        e->EditMode = TEditMode::emCopy;
        QWidget* item = RecreateControl(*e);
        PlaceControl(item);
        // The offset and the band clamps moved only the pixels: the saved
        // and printed millimetres have to follow them.
        StoreControlGeometry(item, e->ProLeft != fromLeft || e->ProTop != fromTop);
        // Recorded after the geometry is stored, so the entry carries the new item's final name
        // and position.
        RecordEdit(item, TEditMode::emPaste);
        ApplyControlProperty(item);
    }
    grbHandle->RaiseParts();
    UpdateCommandStates();
}

// ---- alignment, sizes, stacking ---------------------------------------------------------------

void TFMQBMKDesignForm::Align(int Command)
{
    const std::vector<QWidget*> items = MultiSelectedItems();
    if (items.size() < 2)
        return;
    int minL = INT_MAX, maxL = INT_MIN, minT = INT_MAX, maxT = INT_MIN, minR = INT_MAX, maxR = INT_MIN;
    int minB = INT_MAX, maxB = INT_MIN, minCx = INT_MAX, maxCx = INT_MIN, minCy = INT_MAX, maxCy = INT_MIN;
    for (QWidget* w : items) {
        const TRect r = ItemRect(w);
        minL = std::min(minL, r.Left), maxL = std::max(maxL, r.Left);
        minT = std::min(minT, r.Top), maxT = std::max(maxT, r.Top);
        minR = std::min(minR, r.Right), maxR = std::max(maxR, r.Right);
        minB = std::min(minB, r.Bottom), maxB = std::max(maxB, r.Bottom);
        minCx = std::min(minCx, (r.Left + r.Right) / 2), maxCx = std::max(maxCx, (r.Left + r.Right) / 2);
        minCy = std::min(minCy, (r.Top + r.Bottom) / 2), maxCy = std::max(maxCy, (r.Top + r.Bottom) / 2);
    }
    // 0 left, 1 centre x, 2 right, 3 top, 4 centre y, 5 bottom.
    const bool same[] = {minL == maxL, minCx == maxCx, minR == maxR, minT == maxT, minCy == maxCy, minB == maxB};
    if (Command < 0 || Command > 5 || same[Command])
        return;
    // The centre of the whole group's box, not the mean of the item centres. With items spanning
    // 10 to 50 and 30 to 90, cx is (10 + 90) / 2 = 50, and their left edges become 50 - 20 = 30
    // and 50 - 30 = 20.
    const int cx = (minL + maxR) / 2, cy = (minT + maxB) / 2;
    ChangeGroup(items, [&](QWidget* w) {
        QPoint at = w->pos();
        switch (Command) {
        case 0: at.setX(minL); break;
        case 1: at.setX(cx - w->width() / 2); break;
        case 2: at.setX(maxR - w->width()); break;
        case 3: at.setY(minT); break;
        case 4: at.setY(cy - w->height() / 2); break;
        default: at.setY(maxB - w->height()); break;
        }
        w->move(at);
    });
}

// Gives all items of the group the smallest or largest width or height found among them; widths
// 40, 55 and 60 all become 60 under command 1. The top left corner stays put, and a group that is
// equal already makes no undo step.
void TFMQBMKDesignForm::MatchSize(int Command)
{
    const std::vector<QWidget*> items = MultiSelectedItems();
    if (items.size() < 2)
        return;
    int minW = INT_MAX, maxW = INT_MIN, minH = INT_MAX, maxH = INT_MIN;
    for (QWidget* w : items) {
        minW = std::min(minW, w->width()), maxW = std::max(maxW, w->width());
        minH = std::min(minH, w->height()), maxH = std::max(maxH, w->height());
    }
    // 0 smallest width, 1 largest width, 2 smallest height, 3 largest height.
    if (Command < 2 ? minW == maxW : minH == maxH)
        return;
    ChangeGroup(items, [&](QWidget* w) {
        if (Command < 2)
            w->resize(Command == 0 ? minW : maxW, w->height());
        else
            w->resize(w->width(), Command == 2 ? minH : maxH);
    });
}

// Returns the group in the handle's own order, one entry for each index. ChangeGroup uses the
// position in this vector as the handle's index, so filtering or sorting here would move the marks
// of the wrong items.
std::vector<QWidget*> TFMQBMKDesignForm::MultiSelectedItems() const
{
    std::vector<QWidget*> items;
    for (int i = 0; i < grbHandle->MultiSelectCount(); ++i)
        items.push_back(grbHandle->MultiSelectObj(i));
    return items;
}

void TFMQBMKDesignForm::ChangeGroup(const std::vector<QWidget*>& Items, const std::function<void(QWidget*)>& Change)
{
    // One step: every grabbed item's property before the change.
    CollectGrabbed();
    ++Now_EditNo;
    RecordPropertyGroup(DM->GrabLabels);
    RecordPropertyGroup(DM->GrabShapes);
    for (std::size_t i = 0; i < Items.size(); ++i) {
        // Compared afterwards so that StoreControlGeometry is told whether this item really moved;
        // in a group the item that sets the line often stays where it is.
        const QRect before = Items[i]->geometry();
        Change(Items[i]);
        // The handle keeps its own rectangle for each selected item, used for the marks and for
        // hit testing, so it has to be updated along with the control.
        grbHandle->SetMultiSelectRect(int(i), ItemRect(Items[i]));
        StoreControlGeometry(Items[i], Items[i]->geometry() != before);
    }
    UpdateCommandStates();
}

// Stacking keeps labels and shapes apart. Grabbed labels are raised to the top in list order;
// grabbed shapes come forward only by lowering all the other shapes, so they never rise above a
// label. No undo step is recorded.
void TFMQBMKDesignForm::BringToFront()
{
    CollectGrabbed();
    for (TPropertyClass* p : DM->LabelList)
        if (std::find(DM->GrabLabels.begin(), DM->GrabLabels.end(), p) != DM->GrabLabels.end())
            if (auto* w = dynamic_cast<QWidget*>(p->Control))
                w->raise();
    for (TPropertyClass* p : DM->ShapeList)
        if (std::find(DM->GrabShapes.begin(), DM->GrabShapes.end(), p) == DM->GrabShapes.end())
            if (auto* w = dynamic_cast<QWidget*>(p->Control))
                w->lower();
    // Raised labels would otherwise cover the grips of the handle.
    grbHandle->RaiseParts();
}

// The mirror image of BringToFront: the labels that are not grabbed are raised over the grabbed
// ones, while grabbed shapes are lowered to the very bottom.
void TFMQBMKDesignForm::SendToBack()
{
    CollectGrabbed();
    for (TPropertyClass* p : DM->LabelList)
        if (std::find(DM->GrabLabels.begin(), DM->GrabLabels.end(), p) == DM->GrabLabels.end())
            if (auto* w = dynamic_cast<QWidget*>(p->Control))
                w->raise();
    for (TPropertyClass* p : DM->ShapeList)
        if (std::find(DM->GrabShapes.begin(), DM->GrabShapes.end(), p) != DM->GrabShapes.end())
            if (auto* w = dynamic_cast<QWidget*>(p->Control))
                w->lower();
    grbHandle->RaiseParts();
}

// ---- property dialogs, hiding -----------------------------------------------------------------

void TFMQBMKDesignForm::PropertyDialog() { RunPropertyDialog(false); }

// Records the old values before the dialog opens, since the dialog works directly on the live
// properties, and throws the step away unless the dialog returns 13. When labels and shapes are
// both grabbed, the labels get the dialog, but the whole selection is restored afterwards.
void TFMQBMKDesignForm::RunPropertyDialog(bool ShapesOnly)
{
    CollectGrabbed();
    if (ShapesOnly)
        DM->GrabLabels.clear();
    if (DM->GrabLabels.empty() && DM->GrabShapes.empty())
        return;
    SetGrabMode(false);
    const bool labels = !DM->GrabLabels.empty();
    std::vector<TPropertyClass*>& items = labels ? DM->GrabLabels : DM->GrabShapes;
    // Recording and discarding entries both set IsChanged, so its earlier value is saved here and
    // put back on cancel. Otherwise merely opening and cancelling a dialog would mark the layout
    // as changed.
    const bool changed = IsChanged;
    ++Now_EditNo;
    RecordPropertyGroup(items);
    // Starts as a refusal, so that an exception, which leaves rc unset by the dialog, takes the
    // same path as a cancel.
    Word rc = 3;
    auto after = [&] {
        if (rc != 13) {
            DiscardEditGroup();
            --Now_EditNo;
            IsChanged = changed;
        }
        // Pushes the property values to the controls first; the selection is rebuilt after that,
        // so the frame fits any new size.
        ApplyAllProperties();
        SetGrabMode(true);
        ReselectGrabbed();
        UpdateCommandStates();
    };
    try {
        rc = labels ? DesignerLabelDialog(this, items) : DesignerShapeDialog(this, items);
    } catch (...) {
        // A dialog that failed changed nothing: no step is left behind.
        after();
        throw;
    }
    after();
}

void TFMQBMKDesignForm::HideGrabbed()
{
    CollectGrabbed();
    for (const auto* list : {&DM->GrabLabels, &DM->GrabShapes})
        for (TPropertyClass* p : *list)
            if (auto* w = dynamic_cast<QWidget*>(p->Control))
                w->hide();
    // Clears the selection, as the frame and marks would otherwise stay around items that can no
    // longer be seen.
    SetGrabMode(false);
    SetGrabMode(true);
    UpdateCommandStates();
}

void TFMQBMKDesignForm::ShowAllItems()
{
    for (QWidget* w : SurfaceItems())
        w->show();
    ResetFilters();
    grbHandle->RaiseParts();
    UpdateCommandStates();
}

// ---- limits -----------------------------------------------------------------------------------

TFMQBMKDesignForm::TItemEdges TFMQBMKDesignForm::ItemEdges(const TPropertyClass& P) const
{
    // At the display zoom, relative to the band; header and footer items
    // both measured from the head band's top.
    const int Z = Now_Zoom;
    TItemEdges e;
    // Top and left are rounded down, right and bottom up. At zoom 75, an item with left 11 and
    // width 10 gets 8.25 to 8 and 15.75 to 16, so the limits cannot let a fraction of a pixel slip
    // over the band's edge.
    e.Top = PixelDown(P.ProTop * Z / 100.0);
    e.Left = PixelDown(P.ProLeft * Z / 100.0);
    e.Right = PixelUp((P.ProLeft + P.ProWidth) * Z / 100.0);
    e.Bottom = PixelUp((P.ProTop + P.ProHeight) * Z / 100.0);
    const bool hf = P.ParentType == BandHeaderName() || P.ParentType == BandFooterName();
    if (P.ParentType == BandFooterName()) {
        // Footer items are shifted into the head band's coordinates, and both kinds get the
        // combined height of header, body and footer as their limit. With the footer starting 400
        // below the header, a footer item at 10 counts as 410, which allows it to be moved up as
        // far as the header's top.
        e.Top += FootTop() - HeadTop();
        e.Bottom += FootTop() - HeadTop();
    }
    e.BandWidth = BandLimitWidth(P.ParentType);
    e.BandHeight = hf ? HeadHeight() + BodyHeight() + FootHeight() : BandLimitHeight(P.ParentType);
    return e;
}

// Cuts a wanted move down to what every selected item can make, so a group keeps its shape. For dx
// = -10 and items with left edges at 4 and 20, the result is -4 for both. The two axes are limited
// separately, so a group stopped at the side can still move up or down.
QPoint TFMQBMKDesignForm::LimitMoveDelta(int dx, int dy)
{
    int rx = dx, ry = dy;
    for (QWidget* w : SelectedItems()) {
        const TPropertyClass* p = PropertyOf(w);
        if (!p)
            continue;
        const TItemEdges e = ItemEdges(*p);
        const int top = e.Top, left = e.Left, right = e.Right, bottom = e.Bottom, bw = e.BandWidth, bh = e.BandHeight;
        if (dx < 0)
            rx = std::max(rx, -left);
        else if (dx > 0)
            rx = std::min(rx, bw - right);
        if (dy < 0)
            ry = std::max(ry, -top);
        else if (dy > 0)
            ry = std::min(ry, bh - bottom);
    }
    return {rx, ry};
}

// The same idea for resizing. EdgeFlag true means that the left and top edges move, false the
// right and bottom ones. Growing stops at the band's edge and shrinking at 2 pixels: with width
// 10, a left edge dragged by 20 is held to 8, and a right edge dragged by -20 to -8.
QPoint TFMQBMKDesignForm::LimitSizeDelta(int dx, int dy, bool EdgeFlag)
{
    int rx = dx, ry = dy;
    for (QWidget* w : SelectedItems()) {
        const TPropertyClass* p = PropertyOf(w);
        if (!p)
            continue;
        const TItemEdges e = ItemEdges(*p);
        const int top = e.Top, left = e.Left, right = e.Right, bottom = e.Bottom, bw = e.BandWidth, bh = e.BandHeight;
        const int width = w->width(), height = w->height();
        if (EdgeFlag) {
            if (dx < 0)
                rx = std::max(rx, -left);
            else if (dx > 0)
                rx = std::min(rx, width - 2);
            if (dy < 0)
                ry = std::max(ry, -top);
            else if (dy > 0)
                ry = std::min(ry, height - 2);
        } else {
            if (dx < 0)
                rx = std::max(rx, 2 - width);
            else if (dx > 0)
                rx = std::min(rx, bw - right);
            if (dy < 0)
                ry = std::max(ry, 2 - height);
            else if (dy > 0)
                ry = std::min(ry, bh - bottom);
        }
    }
    return {rx, ry};
}

// ---- keyboard ---------------------------------------------------------------------------------

bool TFMQBMKDesignForm::ArrowKey(Word Key, TShiftState Shift)
{
    if (Key != VK_LEFT && Key != VK_RIGHT && Key != VK_UP && Key != VK_DOWN)
        return false;
    if (Shift.Contains(ssAlt))
        return false;
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    if (!ctrl && !shift)
        return false;
    const std::vector<QWidget*> items = SelectedItems();
    if (items.empty() || !IsOpen() || DS_Status != dsGrab)
        return true;
    const int step = ctrl && !shift ? Pixel_Move : Pixel_Stretch;
    const int dx = Key == VK_LEFT ? -step : Key == VK_RIGHT ? step : 0;
    const int dy = Key == VK_UP ? -step : Key == VK_DOWN ? step : 0;
    const QPoint d = ctrl && !shift ? LimitMoveDelta(dx, dy) : LimitSizeDelta(dx, dy, ctrl && shift);
    // At the limit nothing is recorded, so holding an arrow key against the band's edge does not
    // fill the undo list with empty steps.
    if (d.isNull())
        return true;
    // One step for the whole selection, with each item's old values recorded just before its
    // geometry changes.
    ++Now_EditNo;
    for (QWidget* w : items) {
        RecordEdit(w, ctrl && !shift ? TEditMode::emMove : TEditMode::emSize);
        QRect g = w->geometry();
        if (ctrl && !shift)
            g.translate(d);
        else if (shift && !ctrl)
            g.setSize(g.size() + QSize(d.x(), d.y()));
        else
            g = QRect(g.left() + d.x(), g.top() + d.y(), g.width() - d.x(), g.height() - d.y());
        const bool moved = g != w->geometry();
        w->setGeometry(g);
        StoreControlGeometry(w, moved);
    }
    // The controls were changed directly, so the handle is brought into line: each mark of a
    // group, or the frame of the single item.
    if (grbHandle->GrabState() == gsMultiSelect) {
        for (int i = 0; i < grbHandle->MultiSelectCount(); ++i)
            if (QWidget* w = grbHandle->MultiSelectObj(i))
                grbHandle->SetMultiSelectRect(i, ItemRect(w));
    } else if (FFocusedControl) {
        grbHandle->AlignTo(FFocusedControl);
    }
    pnlPaper->update();
    UpdateCommandStates();
    return true;
}

// ---- mouse ------------------------------------------------------------------------------------

QRect TFMQBMKDesignForm::SelectionRect() const { return QRect(FSelStart, FSelEnd).normalized(); }

// Resets the flags without evaluating the rectangle, so no item gets selected.
void TFMQBMKDesignForm::CancelDrags()
{
    if (FIsMultiSelectCtrlDragging) {
        FIsMultiSelectCtrlDragging = FIsMultiSelectCtrlDragImageDrawing = false;
        pnlPaper->update();
    }
    if (grbHandle)
        grbHandle->CancelMode();
    // Only a grab held by a child of this screen is released; one held by another window is left
    // alone.
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && isAncestorOf(grabber))
        grabber->releaseMouse();
}

void TFMQBMKDesignForm::changeEvent(QEvent* Event)
{
    TFMWGPR_0A1::changeEvent(Event);
    // Another window taking the keys (a message, a dialog) or a disabled
    // screen ends a drag: its button release would never arrive here.
    if ((Event->type() == QEvent::ActivationChange && !isActiveWindow()) ||
        (Event->type() == QEvent::EnabledChange && !isEnabled()))
        CancelDrags();
}

// In grab mode a press is tried in a fixed order: Ctrl starts a selection rectangle, a plain press
// inside a marked item drags the group, a press on an item selects it, and a press on bare paper
// clears the selection. In an add mode it places a label at once or starts a shape that grows
// until release.
void TFMQBMKDesignForm::PaperMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    const QPoint pos(X, Y);
    if (DS_Status == dsGrab) {
        Now_MousePos = pos;
        if (FIsMultiSelectCtrlDragging) {
            FIsMultiSelectCtrlDragging = FIsMultiSelectCtrlDragImageDrawing = false;
            pnlPaper->update();
        }
        const bool plain = !Shift.Contains(ssShift) && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl);
        if (Button == Qt::LeftButton && Shift.Contains(ssCtrl)) {
            // Only the single focus is dropped here. A marked group survives until release, where
            // Shift decides whether the rectangle adds to it or replaces it.
            FocusControl(nullptr);
            FIsMultiSelectCtrlDragging = true;
            FSelStart = FSelEnd = pos;
            FIsMultiSelectCtrlDragImageDrawing = true;
            pnlPaper->update();
            return;
        }
        // Tested before the search for an item, as a plain press on a group member would otherwise
        // select that item alone instead of dragging the group.
        if (Button == Qt::LeftButton && plain && grbHandle->GrabState() == gsMultiSelect &&
            grbHandle->PtInMultiSelectRect(pos)) {
            grbHandle->StartMultiMoving(pos);
            return;
        }
        QWidget* item = grbHandle->FindControlAtPos(pos);
        if (item == pnlPaper)
            item = nullptr;
        if (item) {
            const bool onlyShift = Shift.Contains(ssShift) && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl);
            if (Button == Qt::LeftButton && onlyShift &&
                ((grbHandle->GrabState() == gsMultiSelect && grbHandle->MultiSelectCount() > 0) || FFocusedControl)) {
                ToggleSelection(item, true);
                UpdateCommandStates();
            } else {
                // Any other press selects the item, the right button included. For a plain left
                // press the handle, now lying over the item, is given the same press, so that
                // selecting and dragging take a single gesture.
                FocusControl(item);
                if (Button == Qt::LeftButton && plain)
                    grbHandle->CheckMouseEvent(pos, Qt::LeftButton, Shift);
            }
        } else {
            SetGrabMode(false);
            SetGrabMode(true);
            UpdateCommandStates();
        }
        return;
    }
    // An add mode: the paper's own mouse.
    if (Button == Qt::RightButton) {
        if (Now_Shape)
            RemoveSurfaceItem(Now_Shape);
        SetGrabMode(true);
        UpdateCommandStates();
        return;
    }
    // The start point stays fixed while the shape is drawn; TrackNewShape works out each rectangle
    // from it anew.
    Pos_DragStart = Pos_DragEnd = pos;
    bool onBand = X >= Now_BandLeft && X <= Now_BandRight &&
                  ((Y >= HeadTop() && Y <= HeadTop() + HeadHeight()) || (Y >= FootTop() && Y <= FootTop() + FootHeight()));
    for (TDesignPaintPanel* row : BandRows) {
        // Rows are positioned within the body, so the body's top is added to compare them with
        // paper coordinates. A press outside all bands adds nothing and leaves the add mode on.
        const int t = BodyTop() + row->y();
        if (X >= Now_BandLeft && X <= Now_BandRight && Y >= t && Y <= t + row->height())
            onBand = true;
    }
    if (!onBand)
        return;
    if (DS_Status == dsLabel) {
        TssLabel* l = NewSurfaceLabel();
        TPropertyClass* p = PropertyOf(l);
        const QString caption = QStringLiteral("固定文字項目");
        l->move(X, Y);
        ApplyLabelFont(l);
        l->SetCaption(caption);
        // Switching the automatic size on fits the label to its font and caption; switching it off
        // again freezes that size so the user can change it. Font and caption therefore have to be
        // set first.
        l->SetAutoSize(true);
        l->SetAutoSize(false);
        p->ProCaption = caption;
        // The band is settled before the geometry is stored, because an item's coordinates count
        // from its band.
        AssignBandByPosition(l);
        StoreControlGeometry(l);
        ApplyControlProperty(l);
        ++Now_EditNo;
        RecordEdit(l, TEditMode::emAdd);
        SetGrabMode(true);
        FocusControl(l);
    } else {
        TssShape* s = NewSurfaceShape();
        // A small starting size, so the shape can be seen before the mouse moves. No undo entry is
        // made yet; PaperMouseUp records it once the shape is finished.
        s->setGeometry(X, Y, 5, 5);
        Now_Shape = s;
        // Serves the rounded rectangle, which has no case of its own below. A slanted line starts
        // as falling to the right, and TrackNewShape corrects it as the drag goes on.
        TssShapeType type = TssShapeType::stRoundRect;
        switch (DS_Status) {
        case dsVertLine: type = TssShapeType::stVertLine; break;
        case dsHoriLine: type = TssShapeType::stHorLine; break;
        case dsSlashLine: type = TssShapeType::stRightDownLine; break;
        case dsRectangle: type = TssShapeType::stRectangle; break;
        case dsOval: type = TssShapeType::stEllipse; break;
        default: break;
        }
        PropertyOf(s)->ProShapeType = type;
        ApplyShapeProperty(s);
        grbHandle->RaiseParts();
    }
    UpdateCommandStates();
}

void TFMQBMKDesignForm::PaperMouseMove(TShiftState /*Shift*/, int X, int Y)
{
    if (DS_Status == dsGrab) {
        if (FIsMultiSelectCtrlDragging) {
            FSelEnd = QPoint(X, Y);
            pnlPaper->update();
        }
        return;
    }
    if (Now_Shape) {
        Pos_DragEnd = QPoint(X, Y);
        TrackNewShape();
    }
}

void TFMQBMKDesignForm::PaperMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    if (DS_Status == dsGrab) {
        if (Button == Qt::RightButton) {
            UpdateCommandStates();
            popMenu->popup(pnlPaper->mapToGlobal(QPoint(X, Y)));
            return;
        }
        if (FIsMultiSelectCtrlDragging) {
            FSelEnd = QPoint(X, Y);
            FIsMultiSelectCtrlDragging = FIsMultiSelectCtrlDragImageDrawing = false;
            pnlPaper->update();
            // A Ctrl-click without a drag gives a rectangle of one pixel, which still touches the
            // item under it, so that item gets selected. Touching is enough; an item need not lie
            // wholly inside.
            const QRect sel = SelectionRect();
            std::vector<QWidget*> hit;
            for (QWidget* w : SurfaceItems())
                if (!w->isHidden() && w->geometry().intersects(sel))
                    hit.push_back(w);
            // Without Shift the new hits replace the group, but an empty rectangle leaves the
            // existing group as it was.
            if (!Shift.Contains(ssShift) && !hit.empty())
                grbHandle->SetGrabState(grsNormal);
            for (QWidget* w : hit)
                ToggleSelection(w, false);
        }
        UpdateCommandStates();
        return;
    }
    if (Now_Shape) {
        Pos_DragEnd = QPoint(X, Y);
        TrackNewShape();
        TssShape* s = Now_Shape;
        AssignBandByPosition(s);
        StoreControlGeometry(s);
        // Read back from the control, since the direction of a slanted line may have changed
        // during the drag.
        PropertyOf(s)->ProShapeType = s->Shape();
        ++Now_EditNo;
        RecordEdit(s, TEditMode::emAdd);
        // Cleared before grab mode returns, so later mouse moves no longer resize the finished
        // shape.
        Now_Shape = nullptr;
        SetGrabMode(true);
        FocusControl(s);
    }
    UpdateCommandStates();
}

// Fits the new shape between the start point and the current mouse position, in whichever
// direction the user drags.
void TFMQBMKDesignForm::TrackNewShape()
{
    if (!Now_Shape)
        return;
    QPoint end = Pos_DragEnd;
    // The end point is held within the bands. The inner std::max keeps the upper bound from
    // falling below the lower one, a case in which std::clamp is undefined.
    end.setX(std::clamp(end.x(), Now_BandLeft, std::max(Now_BandLeft, Now_BandRight)));
    end.setY(std::clamp(end.y(), HeadTop(), std::max(HeadTop(), FootTop() + FootHeight())));
    Pos_DragEnd = end;
    int l = std::min(Pos_DragStart.x(), end.x()), r = std::max(Pos_DragStart.x(), end.x());
    int t = std::min(Pos_DragStart.y(), end.y()), b = std::max(Pos_DragStart.y(), end.y());
    // A side without extent is widened to 2 pixels, so a mere click still leaves a shape that can
    // be seen and grabbed.
    if (b < t + 1)
        b = t + 2;
    if (r < l + 1)
        r = l + 2;
    if (DS_Status == dsSlashLine) {
        // A line falls to the right when the drag began at the top left or bottom right corner.
        // From (50, 80) to (20, 30) the start is the bottom right, so it falls; from (20, 80) to
        // (50, 30) it is neither corner, so it rises.
        const bool down = (Pos_DragStart == QPoint(l, t)) || (Pos_DragStart == QPoint(r, b));
        Now_Shape->SetShape(down ? TssShapeType::stRightDownLine : TssShapeType::stRightUpLine);
    }
    QRect g = Now_Shape->geometry();
    // A horizontal line keeps its top and height, and a vertical one its left and width, so they
    // stay straight however the mouse wanders. QRect::setTop and setLeft leave the opposite edge
    // in place and so change the size, which is why the height and width are set after them.
    if (DS_Status != dsHoriLine) {
        g.setTop(t);
        g.setHeight(b - t);
    }
    if (DS_Status != dsVertLine) {
        g.setLeft(l);
        g.setWidth(r - l);
    }
    Now_Shape->setGeometry(g);
}

// Carries a finished drag of the handle over to the items. During the drag the items keep their
// old geometry, so the difference between handle and item is the wanted change, which is limited
// here before it is applied.
void TFMQBMKDesignForm::GrabEndDrag()
{
    const TMyGrabState state = grbHandle->GrabState();
    if (!grbHandle->IsDraggingChange()) {
        UpdateCommandStates();
        return;
    }
    if ((state == gsSizing || state == gsMoving) && FFocusedControl) {
        QWidget* item = FFocusedControl;
        const TRect now = grbHandle->BoundsRect();
        const TRect old = ItemRect(item);
        if (state == gsSizing) {
            // Each pair of edges is limited on its own. If an item from 20 to 60 has its left edge
            // dragged to 75, the change of 55 is cut to 38, which puts the edge at 58 and leaves a
            // width of 2.
            const QPoint lt = LimitSizeDelta(now.Left - old.Left, now.Top - old.Top, true);
            const QPoint rb = LimitSizeDelta(now.Right - old.Right, now.Bottom - old.Bottom, false);
            const TRect r(old.Left + lt.x(), old.Top + lt.y(), old.Right + rb.x(), old.Bottom + rb.y());
            if (!(r == old)) {
                ++Now_EditNo;
                RecordEdit(item, TEditMode::emSize);
                item->setGeometry(r.ToQRect());
                StoreControlGeometry(item, true);
            }
        } else {
            const QPoint d = LimitMoveDelta(now.Left - old.Left, now.Top - old.Top);
            if (!d.isNull()) {
                ++Now_EditNo;
                RecordEdit(item, TEditMode::emMove);
                item->move(item->pos() + d);
                StoreControlGeometry(item, true);
            }
        }
        // The handle goes back onto the item even when nothing changed, because the limits may
        // have stopped the item short of where the handle was dropped.
        grbHandle->AlignTo(item);
    } else if (state == gsMultiMoving) {
        // One common distance for the group, limited by the member that reaches its band's edge
        // first, keeps the spacing between the items.
        const QPoint d = LimitMoveDelta(grbHandle->MultiMovingDX(), grbHandle->MultiMovingDY());
        if (!d.isNull()) {
            ++Now_EditNo;
            for (int i = 0; i < grbHandle->MultiSelectCount(); ++i) {
                QWidget* w = grbHandle->MultiSelectObj(i);
                if (!w)
                    continue;
                RecordEdit(w, TEditMode::emMove);
                w->move(w->pos() + d);
                StoreControlGeometry(w, true);
                grbHandle->SetMultiSelectRect(i, ItemRect(w));
            }
        }
    }
    pnlPaper->update();
    UpdateCommandStates();
}
