#include "controls/ssComboBox.h"

#include <QPointer>

#include "controls/ssEditBase.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "util/ssStrUtils.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTimer>

// Draws the items of a numbered list: through OnDrawItem when assigned,
// otherwise the number in front of the text.
class TssComboNumberDelegate : public QStyledItemDelegate {
public:
    explicit TssComboNumberDelegate(TssComboBox* Box) : QStyledItemDelegate(Box), FBox(Box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TRect r(option.rect);
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= static_cast<unsigned>(TOwnerDrawFlag::odSelected);
        if (option.state & QStyle::State_HasFocus)
            state |= static_cast<unsigned>(TOwnerDrawFlag::odFocused);
        TCanvas* canvas = FBox->BeginItemCanvas(painter);
        const bool selected = option.state & QStyle::State_Selected;
        canvas->Brush.Color = selected ? clHighlight : clWindow;
        canvas->Font.Color = selected ? clHighlightText : clWindowText;
        FBox->DrawItem(index.row(), r, state, canvas);
        FBox->EndItemCanvas();
    }

private:
    TssComboBox* FBox;
};

TssComboBox::TssComboBox(TComponent* AOwner, QWidget* parent) : TComboBox(AOwner, parent), FCanvas(new TCanvas)
{
    // The style stays the platform's csDropDown; a numbered box switches
    // back to FOrgStyle.
    GuardLineEdit();
}

void TssComboBox::GuardLineEdit()
{
    QLineEdit* edit = lineEdit();
    if (!edit || edit == FGuardedEdit)
        return;
    FGuardedEdit = edit;
    edit->setAcceptDrops(false);
    edit->installEventFilter(this);
}

bool TssComboBox::eventFilter(QObject* Watched, QEvent* Event)
{
    // Once the list is open the keys go to its view: the numbers are
    // typed there, and their characters never reach its text search.
    // The list takes Enter before its key press (as a shortcut), so Enter
    // applies a pending number there and the list closes on that item.
    // A box that hands its keys to itself gets the typed characters there
    // as well; what its handlers leave reaches the list's text search.
    if (Watched == view() && (FNumberSelect || FListKeysToBox) && !FInListKey
        && (Event->type() == QEvent::KeyPress || Event->type() == QEvent::ShortcutOverride)) {
        auto* ke = static_cast<QKeyEvent*>(Event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        const bool fkey = ke->key() >= Qt::Key_F1 && ke->key() <= Qt::Key_F12;
        if (FNumberSelect && (Event->type() == QEvent::KeyPress || enter)) {
            // A key without a virtual key (a character of its own) is one
            // that does not choose by number.
            Word key = QtKeyToVK(ke->key(), ke->modifiers() & Qt::KeypadModifier);
            if (NumberKeyDown(key))
                return true;
            if (Event->type() == QEvent::KeyPress && !FItemIndex_Ok)
                return ListKeyNotChoosing(Event);
        }
        const bool typed = FListKeysToBox && ke->text().size() == 1 && ke->text().at(0).isPrint();
        if (Event->type() == QEvent::KeyPress && (enter || fkey || typed))
            return ListKeyToBox(ke);
        return TComboBox::eventFilter(Watched, Event);
    }
    QLineEdit* edit = lineEdit();
    if (!edit || Watched != edit || FMaxLenMoji <= 0)
        return TComboBox::eventFilter(Watched, Event);
    if (Event->type() == QEvent::ContextMenu) {
        QMenu* menu = edit->createStandardContextMenu();
        ssRouteStandardPaste(menu, edit, this, [this] { WMPaste(); });
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(Event)->globalPos());
        return true;
    }
    if (Event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(Event);
        if (me->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
            && !edit->isReadOnly()) {
            edit->deselect();
            edit->setCursorPosition(edit->cursorPositionAt(me->position().toPoint()));
            const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
            const int room = FMaxLenMoji - ByteLength(edit->text());
            const QString fit = ByteLength(text) <= room ? text : room > 0 ? CopyByWidth(text, 1, room) : QString();
            if (!fit.isEmpty())
                ReplaceSel(fit);
            return true;
        }
    }
    return TComboBox::eventFilter(Watched, Event);
}

TssComboBox::~TssComboBox()
{
    delete FTimer;
    FTimer = nullptr;
    delete FTimerMouse;
    FTimerMouse = nullptr;
    delete FCanvas;
}

void TssComboBox::Loaded()
{
    if (Style() == TComboBoxStyle::csDropDownList)
        FSvItemIndex = ItemIndex();
    if (FNumberSelect)
        FSelectNo = NumberOfIndex(ItemIndex());
}

bool TssComboBox::IsActiveControl() const
{
    TForm* form = ParentForm();
    if (!form)
        return hasFocus();
    return form->ActiveControl() == static_cast<const TWinControl*>(this);
}

// ---- properties ----

int TssComboBox::ItemIndex() const
{
    return currentIndex();
}

void TssComboBox::SelectSilently(int I)
{
    FSelectNo = NumberOfIndex(I);
    FPreIdx = I;
    TComboBox::SetItemIndex(I);
}

void TssComboBox::SetItemIndex(int I)
{
    if (I == ItemIndex()) {
        // Nothing selected but a typed text: the text goes as well.
        if (I == -1 && !Text().isEmpty())
            TComboBox::SetItemIndex(-1);
        return;
    }
    SelectSilently(I);
    Change();
}

QString TssComboBox::Text() const
{
    return TComboBox::Text();
}

void TssComboBox::SetText(const QString& Value)
{
    if (Value == Text())
        return;
    FPreIdx = IndexOf(Value);
    TComboBox::SetText(Value);
    FOnChgEvtCnt = 0;
    Change();
}

void TssComboBox::Clear()
{
    TComboBox::Clear();
    Change();
}

void TssComboBox::SetStyle(TComboBoxStyle Value)
{
    if (FNumberSelect) {
        TComboBox::SetStyle(TComboBoxStyle::csOwnerDrawFixed);
        return;
    }
    TComboBox::SetStyle(Value);
    GuardLineEdit();
    if (FStyle == TComboBoxStyle::csDropDown) {
        FClear_csDropDown = false;
        ResetEventCounts();
    } else if (FStyle == TComboBoxStyle::csDropDownList) {
        FSvItemIndex = ItemIndex();
    }
}

void TssComboBox::SetItemHeight(int Value)
{
    if (Value <= 0)
        return;
    TComboBox::SetItemHeight(Value);
}

void TssComboBox::SetDropDownCount(int Value)
{
    if (Value == DropDownCount())
        return;
    TComboBox::SetDropDownCount(Value);
}

void TssComboBox::SetReadOnly(bool Value)
{
    if (Value != FReadOnly) {
        FReadOnly = Value;
        SetEditReadOnly(Value);
        if (FBackColorChanging && Value)
            ApplyBackColor(false);
    }
    FPreIdx = IndexOf(Text());
}

void TssComboBox::ApplyDroppedWidth()
{
    SetDroppedWidth(FDropDownWidth != 0 ? FDropDownWidth : width());
}

void TssComboBox::SetDropDownWidth(int Value)
{
    if (Value == FDropDownWidth)
        return;
    FDropDownWidth = Value;
    ApplyDroppedWidth();
}

void TssComboBox::SetNumberSelect(bool Value)
{
    FNumberSelect = Value;
    const int idx = ItemIndex();
    if (Value) {
        TComboBox::SetStyle(TComboBoxStyle::csOwnerDrawFixed);
        if (!FNumberDelegate)
            FNumberDelegate = new TssComboNumberDelegate(this);
        FOrgDelegate = qobject_cast<QStyledItemDelegate*>(view()->itemDelegate());
        view()->setItemDelegate(FNumberDelegate);
        view()->installEventFilter(this);
        SetItemIndex(idx);
        if (!FTimer) {
            FTimer = new TTimer(nullptr);
            FTimer->SetEnabled(false);
            FTimer->SetInterval(180);
            FTimer->OnTimer = [this](TObject* Sender) { NumberTimerTimer(Sender); };
        }
        FFirstEvent = true;
        FItemIndex_Ok = true;
    } else {
        TComboBox::SetStyle(FOrgStyle);
        if (FNumberDelegate && view()->itemDelegate() == FNumberDelegate)
            view()->setItemDelegate(FOrgDelegate ? static_cast<QAbstractItemDelegate*>(FOrgDelegate) : new QStyledItemDelegate(this));
        SetItemIndex(idx);
        delete FTimer;
        FTimer = nullptr;
    }
    update();
}

void TssComboBox::SetNumberStart0(bool Value)
{
    FNumberStart0 = Value;
    update();
    view()->viewport()->update();
}

void TssComboBox::SetNumberVisible(bool Value)
{
    FNumberVisible = Value;
    FEditNumberVisible = Value;
    update();
}

// ---- drawing the numbered list ----

QString TssComboBox::NumberedText(int Index, bool EditPart) const
{
    if (Index < 0 || Index >= count())
        return QString();
    const QString text = itemText(Index);
    if (EditPart && !FEditNumberVisible)
        return text;
    const int highest = FNumberStart0 ? count() - 1 : count();
    const QString no = QString::number(NumberOfIndex(Index));
    const int pad = static_cast<int>(QString::number(highest).size() - no.size());
    return QString(qMax(0, pad), QLatin1Char(' ')) + no + QLatin1Char(' ') + text;
}

TCanvas* TssComboBox::BeginItemCanvas(QPainter* P)
{
    // A handler finds the canvas as a fresh one, whatever the item before
    // left on it; text reads in the box's direction.
    P->setLayoutDirection(layoutDirection());
    FCanvas->SetPainter(P);
    FCanvas->Font = Font();
    FCanvas->Pen = TPen();
    FCanvas->Brush = TBrush();
    FCanvas->MoveTo(0, 0);
    return FCanvas;
}

void TssComboBox::EndItemCanvas()
{
    FCanvas->SetPainter(nullptr);
}

void TssComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State, TCanvas* Canvas)
{
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    Canvas->FillRect(Rect);
    const bool editPart = State & static_cast<unsigned>(TOwnerDrawFlag::odComboBoxEdit);
    Canvas->Brush.Style = TBrushStyle::bsClear;
    Canvas->TextOut(Rect.Left + 2, Rect.Top, NumberedText(Index, editPart));
}

void TssComboBox::paintEvent(QPaintEvent* e)
{
    if (!FNumberSelect || isEditable()) {
        TComboBox::paintEvent(e);
        // The edit part takes the focus colour; one that does not stand out
        // from the box's own leaves the box framed instead.
        if (isEditable() && hasFocus() && !FReadOnly
            && !ssFocusColorStandsOut(Color() == clDefault ? clWindow : Color()))
            PaintFocusMarkIfFocused(this);
        return;
    }
    // The closed box: the frame and the arrow by the style, the edit part
    // drawn as an item.
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0) {
        TCanvas* canvas = BeginItemCanvas(&painter);
        canvas->Brush.Style = TBrushStyle::bsClear;
        DrawItem(currentIndex(), TRect(field), static_cast<unsigned>(TOwnerDrawFlag::odComboBoxEdit), canvas);
        EndItemCanvas();
    }
    if (hasFocus())
        PaintFocusMark(painter, rect());
}

// ---- notifications ----

void TssComboBox::NumberNotify()
{
    if (!FNumberSelect || FReadOnly)
        return;
    if (FItemIndex_Ok) {
        FSelectNo = NumberOfIndex(ItemIndex());
        return;
    }
    FItemIndex_Ok = true;
    const int idx = IndexOfNumber(FSelectNo);
    if (idx < 0)
        return;
    TComboBox::SetItemIndex(idx);
    // The open list shows the number's item again, so that Enter there
    // takes it.
    if (DroppedDown()) {
        if (ItemIndex() >= 0)
            HighlightSelection();
        else
            view()->setCurrentIndex(QModelIndex());
    }
    if (FTimer && FTimer->Enabled()) {
        TWinControl::Click();
        TComboBox::Change();
    }
}

bool TssComboBox::ListKeyToBox(QKeyEvent* Event)
{
    // The open list holds the keyboard, yet Enter and the function keys
    // are the form's as much as with the list closed: they take the box's
    // own road (the form's preview, the box's key-down, the form's dialog
    // keys), and what is left goes on to the list as it came (sent again,
    // it would be taken by the list as a second Enter).
    QPointer<TssComboBox> self(this);
    bool left = false;
    RouteKeyPress(Event, [&left](QKeyEvent*) { left = true; });
    return !self || !left;
}

bool TssComboBox::ListKeyNotChoosing(QEvent* Event)
{
    // The list handles the key first (a letter runs its text search); a
    // highlight it moved is a selection change of the list, and the
    // number's item is selected again.
    const int before = view()->currentIndex().row();
    FInListKey = true;
    QCoreApplication::sendEvent(view(), Event);
    FInListKey = false;
    if (DroppedDown() && view()->currentIndex().row() != before)
        NumberNotify();
    return true;
}

void TssComboBox::SelChange()
{
    if (FReadOnly) {
        TComboBox::SetItemIndex(FPreIdx);
        return;
    }
    NumberNotify();
    if (FStyle == TComboBoxStyle::csDropDown) {
        if (FClear_csDropDown) {
            FClear_csDropDown = false;
            FOnChgEvtCnt = 1;
            FOnClkEvtCnt = 1;
        } else {
            if (FOnChgEvtCnt < 2)
                FOnChgEvtCnt = 0;
            if (FOnClkEvtCnt < 2)
                FOnClkEvtCnt = 0;
        }
    }
    TComboBox::SelChange();
}

void TssComboBox::EditChange()
{
    NumberNotify();
    TComboBox::EditChange();
    if (FStyle == TComboBoxStyle::csDropDown)
        ResetEventCounts();
}

void TssComboBox::Change()
{
    if (FStyle == TComboBoxStyle::csDropDownList)
        FSvItemIndex = ItemIndex();
    if (FStyle != TComboBoxStyle::csDropDown) {
        TComboBox::Change();
    } else if (FOnChgEvtCnt < 2) {
        TComboBox::Change();
        ++FOnChgEvtCnt;
    }
    if (FStyle == TComboBoxStyle::csDropDownList)
        FSvItemIndex = ItemIndex();
}

void TssComboBox::Click()
{
    if (FStyle != TComboBoxStyle::csDropDown) {
        TComboBox::Click();
    } else if (FOnClkEvtCnt < 2) {
        TComboBox::Click();
        ++FOnClkEvtCnt;
    }
}

void TssComboBox::DropDown()
{
    // The keys of a numbered list, or of one that hands them to the box,
    // pass the box first (installed again at every opening, so that it
    // sees them before the list's own container).
    if (FNumberSelect || FListKeysToBox)
        view()->installEventFilter(this);
    ApplyDroppedWidth();
    if (FNumberSelect)
        FItemIndex_Ok = true;
    NumberNotify();
    TComboBox::DropDown();
}

void TssComboBox::hidePopup()
{
    if (!DroppedDown()) {
        TComboBox::hidePopup();
        return;
    }
    // The list closes with a choice when its highlight is the selection.
    // The platform closes it before it applies a clicked or entered item,
    // so a highlight elsewhere is a choice or a cancel only once the close
    // has been handled: ListClosed tells them apart then.
    const int highlighted = view()->currentIndex().row();
    const bool chosen = highlighted == ItemIndex();
    if (!chosen && !FNumberSelect && FStyle == TComboBoxStyle::csDropDown && Text().isEmpty() && ItemIndex() < 0) {
        ResetEventCounts();
        FClear_csDropDown = true;
    }
    if (FStyle == TComboBoxStyle::csDropDown && FClear_csDropDown) {
        TComboBox::SetItemIndex(-1);
        FClear_csDropDown = false;
    }
    if (chosen && FStyle == TComboBoxStyle::csDropDownList)
        FSvItemIndex = ItemIndex();
    TComboBox::hidePopup();
    if (!chosen) {
        QPointer<TssComboBox> self(this);
        QMetaObject::invokeMethod(
            this, [self, highlighted] {
                if (self)
                    self->ListClosed(highlighted);
            },
            Qt::QueuedConnection);
    }
}

void TssComboBox::ListClosed(int Highlighted)
{
    if (Highlighted >= 0 && ItemIndex() == Highlighted) {
        // The highlighted item was applied: a choice.
        if (FStyle == TComboBoxStyle::csDropDownList)
            FSvItemIndex = ItemIndex();
        return;
    }
    if (FNumberSelect) {
        FItemIndex_Ok = false;
        // The close-up that follows a cancel is a notification of its own:
        // the number's item is selected again and the box chooses as
        // before, so the next wheel turn or key is not taken back.
        NumberNotify();
    }
    if (FStyle == TComboBoxStyle::csDropDownList && AutoComplete && !FReadOnly && ItemIndex() != FSvItemIndex)
        SelectSilently(FSvItemIndex);
}

// ---- focus and colour ----

void TssComboBox::ApplyBackColor(bool Active)
{
    QWidget* target = lineEdit() ? static_cast<QWidget*>(lineEdit()) : static_cast<QWidget*>(this);
    QPalette pal = target->palette();
    if (Active)
        pal.setColor(QPalette::Base, ColorToQColor(TssUIConfig::GetInstance()->ActiveEditBackColor()));
    else
        pal.setColor(QPalette::Base, ColorToQColor(Color() == clDefault ? clWindow : Color()));
    target->setPalette(pal);
    target->update();
}

void TssComboBox::DoEnter()
{
    if (!FReadOnly && (FStyle == TComboBoxStyle::csDropDown || FStyle == TComboBoxStyle::csSimple)) {
        FBackColorChanging = true;
        ApplyBackColor(true);
    }
    if (FNumberSelect && !FReadOnly)
        FFirstEvent = true;
    if (FStyle == TComboBoxStyle::csDropDown)
        ResetEventCounts();
    TComboBox::DoEnter();
    if (FDefaultDropDown || DroppedDown()) {
        GuardPointer();
        if (!DroppedDown()) {
            // The entry is still being handled: the list drops once it is.
            QTimer::singleShot(0, this, [this] {
                if (hasFocus() && !DroppedDown())
                    showPopup();
            });
        }
    }
}

void TssComboBox::DoExit()
{
    if (FBackColorChanging) {
        FBackColorChanging = false;
        ApplyBackColor(false);
    }
    FFirstClick = true;
    FItemIndex_Ok = true;
    if (FStyle == TComboBoxStyle::csDropDown)
        ResetEventCounts();
    TComboBox::DoExit();
    FEditNumberVisible = FNumberVisible;
    update();
    if (FTimerMouse && FTimerMouse->Enabled()) {
        FTimerMouse->SetEnabled(false);
        QCursor::setPos(FNowMousePoint.X, FNowMousePoint.Y);
    }
    // A number typed just before leaving is not applied.
    if (FTimer)
        FTimer->SetEnabled(false);
}

// ---- pointer guard ----

void TssComboBox::GuardPointer()
{
    const QPoint now = QCursor::pos();
    FNowMousePoint = Point(now.x(), now.y());
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    FCombLst_TRect = TRect(topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height());
    FToMousePoint = Point(FCombLst_TRect.Left - 4, FCombLst_TRect.Top + 4);
    if (FDropDownWidth != 0)
        FCombLst_TRect.Right = FCombLst_TRect.Left + FDropDownWidth;
    const bool inZone = now.x() >= FCombLst_TRect.Left - 2 && now.x() <= FCombLst_TRect.Right + 2
        && now.y() > FCombLst_TRect.Top + height() + 1;
    if (!inZone)
        return;
    QCursor::setPos(0, 0);
    if (!FTimerMouse) {
        FTimerMouse = new TTimer(nullptr);
        FTimerMouse->SetEnabled(false);
        FTimerMouse->SetInterval(160);
        FTimerMouse->OnTimer = [this](TObject* Sender) { MouseTimerTimer(Sender); };
    }
    FTimerMouse->SetEnabled(true);
}

void TssComboBox::MouseTimerTimer(TObject* /*Sender*/)
{
    FTimerMouse->SetEnabled(false);
    const bool inZone = FNowMousePoint.X >= FCombLst_TRect.Left - 2 && FNowMousePoint.X <= FCombLst_TRect.Right + 2
        && FNowMousePoint.Y > FCombLst_TRect.Top + height() + 1;
    if (!inZone)
        QCursor::setPos(FNowMousePoint.X, FNowMousePoint.Y);
    else
        QCursor::setPos(FToMousePoint.X, FToMousePoint.Y);
}

// ---- keys ----

void TssComboBox::NumberTimerTimer(TObject* /*Sender*/)
{
    if (FTimer)
        FTimer->SetEnabled(false);
    FItemIndex_Ok = false;
    const int target = FNumberStart0 ? FTimerSetNo : FTimerSetNo - 1;
    if (!FNumberStart0 && FTimerSetNo == 0) {
        FFirstEvent = true;
        return;
    }
    SelectSilently(target < count() ? target : -1);
    HighlightSelection();
    SelChange();
    FFirstEvent = true;
}

bool TssComboBox::NumberKeyDown(Word& Key)
{
    if (!FNumberSelect)
        return false;
    int digit = -1;
    if (Key >= '0' && Key <= '9')
        digit = Key - '0';
    else if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)
        digit = Key - VK_NUMPAD0;
    if (digit >= 0) {
        if (FTimer)
            FTimer->SetEnabled(false);
        if (FFirstEvent) {
            FSelectNo = digit;
            FFirstEvent = false;
        } else {
            FSelectNo = FSelectNo * 10 + digit;
        }
        FTimerSetNo = FSelectNo;
        if (FTimer)
            FTimer->SetEnabled(true);
        Key = 0;
        return true;
    }
    const bool fkey = Key >= VK_F1 && Key <= VK_F12;
    if (DroppedDown()) {
        FItemIndex_Ok = Key == VK_RETURN || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN
            || Key == VK_HOME || Key == VK_END || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_ESCAPE || fkey;
    } else {
        FItemIndex_Ok = true;
    }
    if (FItemIndex_Ok && (Key == VK_RETURN || fkey) && FTimer && FTimer->Enabled()) {
        FTimer->SetEnabled(false);
        if (FNumberStart0)
            SetItemIndex(FTimerSetNo);
        else if (FTimerSetNo != 0)
            SetItemIndex(FTimerSetNo - 1);
        HighlightSelection();
        FFirstEvent = true;
    }
    return false;
}

void TssComboBox::HighlightSelection()
{
    // The open list's highlight follows a selection made by number, so
    // that Enter in the list takes the typed item and closing it keeps it.
    if (DroppedDown() && ItemIndex() >= 0)
        view()->setCurrentIndex(model()->index(ItemIndex(), modelColumn(), rootModelIndex()));
}

void TssComboBox::KeyDown(Word& Key, TShiftState Shift)
{
    if (NumberKeyDown(Key))
        return;
    const bool paste = (Key == 'V' && Shift.Contains(ssCtrl)) || (Key == VK_INSERT && Shift.Contains(ssShift));
    if (paste && lineEdit() && FMaxLenMoji > 0) {
        TComboBox::KeyDown(Key, Shift);
        if (Key != 0)
            WMPaste();
        Key = 0;
        return;
    }
    if (Key == VK_DOWN && !DroppedDown() && !Shift.Contains(ssAlt)) {
        if (!FMouseWheel) {
            TComboBox::KeyDown(Key, Shift);
            if (Key == 0)
                return;
            GuardPointer();
            ApplyDroppedWidth();
            update();
            showPopup();
            Key = 0;
            return;
        }
        FMouseWheel = false;
    }
    TComboBox::KeyDown(Key, Shift);
}

void TssComboBox::KeyPress(char16_t& Key)
{
    if (FNumberSelect && Key >= u'0' && Key <= u'9') {
        Key = 0;
        return;
    }
    if (Key == 13 && FStyle == TComboBoxStyle::csDropDown && !DroppedDown()) {
        TComboBox::KeyPress(Key);
        Key = 0;
        return;
    }
    TComboBox::KeyPress(Key);
    if (Key > 31 && FMaxLenMoji > 0 && lineEdit()) {
        const QString text = lineEdit()->text();
        const int caret = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
        const QChar ch(Key);
        if (ch.isLowSurrogate()) {
            if (!(caret > 0 && text.at(caret - 1).isHighSurrogate()))
                Key = 0;
            return;
        }
        const int need = ByteLength(text) + CharByteWidth(ch) - ByteLength(lineEdit()->selectedText()) + (ch.isHighSurrogate() ? 2 : 0);
        if (need > FMaxLenMoji)
            Key = 0;
    }
}

void TssComboBox::keyPressEvent(QKeyEvent* e)
{
    // A character beyond the basic plane arrives as one event of two code
    // units: it is four bytes.
    if (FMaxLenMoji > 0 && lineEdit() && e->text().size() == 2 && e->text().at(0).isHighSurrogate()) {
        const int need = ByteLength(lineEdit()->text()) + 4 - ByteLength(lineEdit()->selectedText());
        if (need > FMaxLenMoji) {
            e->accept();
            return;
        }
    }
    TComboBox::keyPressEvent(e);
}

void TssComboBox::inputMethodEvent(QInputMethodEvent* e)
{
    if (FMaxLenMoji > 0 && lineEdit() && !e->commitString().isEmpty()) {
        const int room = FMaxLenMoji - (ByteLength(lineEdit()->text()) - ByteLength(lineEdit()->selectedText()));
        const QString fit = room > 0 ? CopyByWidth(e->commitString(), 1, room) : QString();
        QInputMethodEvent cut(e->preeditString(), e->attributes());
        cut.setCommitString(fit, e->replacementStart(), e->replacementLength());
        TComboBox::inputMethodEvent(&cut);
        e->accept();
        return;
    }
    TComboBox::inputMethodEvent(e);
}

void TssComboBox::WMPaste()
{
    if (!lineEdit() || lineEdit()->isReadOnly())
        return;
    const QString clip = QGuiApplication::clipboard()->text();
    if (clip.isEmpty())
        return;
    const int room = FMaxLenMoji - (ByteLength(lineEdit()->text()) - ByteLength(lineEdit()->selectedText()));
    if (FMaxLenMoji <= 0 || ByteLength(clip) <= room) {
        // The edit part reports the paste as an edit of its own, once.
        lineEdit()->paste();
        return;
    }
    if (room <= 0)
        return;
    const QString fit = CopyByWidth(clip, 1, room);
    if (!fit.isEmpty())
        ReplaceSel(fit);
}

void TssComboBox::KeyUp(Word& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE && FStyle == TComboBoxStyle::csDropDownList)
        FSvItemIndex = ItemIndex();
    TComboBox::KeyUp(Key, Shift);
}

// ---- mouse ----

void TssComboBox::mousePressEvent(QMouseEvent* e)
{
    // A list box that drags by itself drags when pressed left of the drop
    // button; the list stays closed.
    if (e->button() == Qt::LeftButton && DragMode() == TDragMode::dmAutomatic
        && FStyle == TComboBoxStyle::csDropDownList
        && e->position().x() < width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)) {
        e->accept();
        SetFocus();
        BeginDrag(false);
        return;
    }
    if (e->button() == Qt::LeftButton && FFirstClick) {
        // The press has moved the focus already, or another control refused
        // to give it up: then the list stays closed and nothing is captured.
        e->accept();
        if (!hasFocus())
            SetFocus();
        if (IsActiveControl() && hasFocus()) {
            FFirstClick = false;
            ApplyDroppedWidth();
            update();
            showPopup();
        } else if (QWidget::mouseGrabber() == this) {
            releaseMouse();
        }
        return;
    }
    TComboBox::mousePressEvent(e);
    if (QWidget::mouseGrabber() == this && !IsActiveControl())
        releaseMouse();
    if (IsActiveControl())
        FFirstClick = false;
}

void TssComboBox::wheelEvent(QWheelEvent* e)
{
    if (!DroppedDown())
        FMouseWheel = true;
    TComboBox::wheelEvent(e);
}

void TssComboBox::resizeEvent(QResizeEvent* e)
{
    // An unfocused box keeps no highlighted text after a resize.
    const bool keep = lineEdit() && !lineEdit()->hasSelectedText() && !hasFocus() && ItemIndex() >= 0;
    TComboBox::resizeEvent(e);
    if (keep)
        lineEdit()->deselect();
}
