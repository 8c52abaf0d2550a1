/*
 * Offers matching texts in a drop-down list while the user types in an edit, leaving the keyboard
 * focus in the edit. Each text change gathers the history and default items that begin with the
 * typed text, then fills, sizes and places the list. Open lists stand in one shared list with the
 * topmost last; while it has entries, an application-wide event filter turns keys and outside
 * clicks into numbered commands posted to the lists. Command 1 ends in the edit's selection
 * handler, which writes the chosen item back. The history is read from an ini file on entering the
 * edit and saved on leaving it, where mode and properties allow.
 */
#include "controls/ssSuggestEdit.h"

#include "platform/vcl/Forms.h"
#include "platform/win/Folders.h"
#include "util/ssIniFile.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace {

// Kept in opening order, so last() is the list that gets the keys. setVisible adds and removes
// entries; Popup moves a list that is shown again to the end.
QList<TssPopupListBox*>& ssPopupOpenLists()
{
    static QList<TssPopupListBox*> lists;
    return lists;
}

// Stands in for the two thread hooks while a list is open: navigation keys
// typed into another window go to the top list, a click elsewhere or a
// focus loss closes every list. Each action is posted to the lists.
class TssPopupListFilter : public QObject {
public:
    // qApp owns the filter and deletes it; the QPointer then turns null by itself, so a later call
    // makes a new filter instead of using a dead one.
    static TssPopupListFilter* Instance()
    {
        static QPointer<TssPopupListFilter> f;
        if (!f)
            f = new TssPopupListFilter(qApp);
        return f;
    }
    void Install() { qApp->installEventFilter(this); }
    void Remove() { qApp->removeEventFilter(this); }

protected:
    using QObject::QObject;

    // Returning true swallows the event, false lets it go on to its widget. With no open list, or
    // for objects that are not widgets, nothing is touched.
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        const QList<TssPopupListBox*>& open = ssPopupOpenLists();
        if (open.isEmpty() || !obj->isWidgetType())
            return false;
        TssPopupListBox* top = open.last();
        auto* w = static_cast<QWidget*>(obj);
        // SendKey and the queued page keys send their events to the top list, and these pass
        // through this filter again. They must be let through here, or each would be posted anew
        // without end.
        const bool inTop = w == top || top->isAncestorOf(w);
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (inTop)
                return false;
            auto* ke = static_cast<QKeyEvent*>(e);
            const int key = ke->key();
            const bool press = e->type() == QEvent::KeyPress;
            switch (key) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (press)
                    top->PostListCommand(1);
                // The release is swallowed as well as the press, so the other widget does not see
                // a release without its press; only the press posts a command.
                return true;
            case Qt::Key_Escape:
                if (press)
                    top->PostListCommand(0);
                return true;
            case Qt::Key_Up:
                if (press)
                    top->PostListCommand(2);
                return true;
            case Qt::Key_Down:
                if (press)
                    top->PostListCommand(3);
                return true;
            case Qt::Key_PageUp:
            case Qt::Key_PageDown: {
                // The original event is gone when the queued call runs, so a new one is built from
                // the copied type and key, without modifiers. Press and release are each passed
                // on, whereas Up and Down post one command on the press and SendKey then makes
                // both events.
                QPointer<TssPopupListBox> target(top);
                const QEvent::Type type = e->type();
                QMetaObject::invokeMethod(
                    top,
                    [target, type, key] {
                        if (target) {
                            QKeyEvent k(type, key, Qt::NoModifier);
                            QCoreApplication::sendEvent(target, &k);
                        }
                    },
                    Qt::QueuedConnection);
                return true;
            }
            default:
                return false;
            }
        }
        case QEvent::ShortcutOverride:
            // Enter and Escape must not reach a default or cancel button.
            if (!inTop) {
                const int key = static_cast<QKeyEvent*>(e)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
                    e->accept();
            }
            // Accepted but not swallowed: Qt then sends the key on as an ordinary KeyPress instead
            // of using it as a shortcut, and the case above takes it.
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress: {
            // A click in a lower open list or one of its child widgets counts as inside too, so it
            // closes nothing.
            bool inAny = false;
            for (TssPopupListBox* l : open)
                inAny = inAny || w == l || l->isAncestorOf(w);
            if (!inAny)
                HideAll();
            // The click is not swallowed: it still reaches the widget under the mouse, and the
            // lists close afterwards from the event loop.
            return false;
        }
        case QEvent::FocusOut:
        case QEvent::WindowDeactivate:
            HideAll();
            return false;
        default:
            return false;
        }
    }

private:
    // Posted rather than hidden at once: hiding removes a list from the very QList that this loop
    // walks.
    static void HideAll()
    {
        for (TssPopupListBox* l : ssPopupOpenLists())
            l->PostListCommand(0);
    }
};

// Upper case of the ASCII letters only.
QString ssAssistUpperAscii(QString S)
{
    // Each letter is replaced one for one, so the length stays the same; the prefix comparison in
    // MakeDispItems relies on that.
    for (QChar& c : S)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return S;
}

} // namespace

// ---- TssCustomHintListBox ----

TssCustomHintListBox::TssCustomHintListBox(TComponent* AOwner, QWidget* parent)
    : TWinControlT<QListWidget>(AOwner, parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

// Works as a pair with SetShowHint: turning the extended hint on turns the plain one on too, and
// turning the plain one off turns the extended one off. Turning the extended hint off leaves the
// plain flag as it is.
void TssCustomHintListBox::SetExShowHint(bool Value)
{
    FExShowHint = Value;
    if (Value)
        FShowHint = true;
}

void TssCustomHintListBox::SetShowHint(bool Value)
{
    FShowHint = Value;
    if (!Value)
        FExShowHint = false;
}

void TssCustomHintListBox::SetItems(const TStrings& Items)
{
    clear();
    for (int i = 0; i < Items.Count(); ++i)
        addItem(Items.Strings(i));
    ApplyRowHeights();
}

// An index without an item, such as -1 for no selection, gives an empty string.
QString TssCustomHintListBox::Items(int Index) const
{
    const QListWidgetItem* it = item(Index);
    return it ? it->text() : QString();
}

void TssCustomHintListBox::SetStyle(TListBoxStyle Value)
{
    FStyle = Value;
    ApplyRowHeights();
}

void TssCustomHintListBox::SetItemHeight(int Value)
{
    FItemHeight = Value;
    ApplyRowHeights();
}

int TssCustomHintListBox::RowHeight() const
{
    if (FStyle == TListBoxStyle::lbStandard)
        return QFontMetrics(font()).height();
    return FItemHeight;
}

void TssCustomHintListBox::ApplyRowHeights()
{
    const int h = RowHeight();
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(-1, h));
}

// Value is the height inside the margins: 64 with margins of 1 above and below fixes the widget at
// 66.
void TssCustomHintListBox::SetClientHeight(int Value)
{
    const QMargins m = contentsMargins();
    setFixedHeight(Value + m.top() + m.bottom());
}

QRect TssCustomHintListBox::ItemRect(int Index) const
{
    const QListWidgetItem* it = item(Index);
    return it ? visualItemRect(it) : QRect();
}

// With Existing, a point outside the rows gives -1; without it, the last row, so below a list of 5
// rows the answer is 4. An empty list gives -1 either way.
int TssCustomHintListBox::ItemAtPos(const QPoint& P, bool Existing) const
{
    const QListWidgetItem* it = itemAt(P);
    if (it)
        return row(it);
    if (Existing || count() == 0)
        return -1;
    return count() - 1;
}

TssHintWindow::TssHintWindow(QWidget* parent) : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFrameShape(QFrame::Box);
    setMargin(1);
    // Item texts are shown literally; otherwise one that looks like markup would be rendered as
    // rich text.
    setTextFormat(Qt::PlainText);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
}

void TssHintWindow::ActivateHint(const QPoint& At, const QString& Text, const QFont& Font)
{
    // The font first: the size is measured in it.
    setFont(Font);
    setText(Text);
    resize(sizeHint());
    move(At);
    show();
    raise();
}

void TssCustomHintListBox::HideHint()
{
    if (FHintWindow)
        FHintWindow->ReleaseHint();
}

void TssCustomHintListBox::hideEvent(QHideEvent* e)
{
    // The hint is a window of its own and would not disappear along with the list.
    HideHint();
    TWinControlT<QListWidget>::hideEvent(e);
}

bool TssCustomHintListBox::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        // False means that extended hints are off, and Qt's own tool-tip handling goes on below;
        // true ends the event here.
        if (CMHintShow(he->pos()))
            return true;
    } else if (e->type() == QEvent::Leave) {
        HideHint();
    } else if (e->type() == QEvent::MouseMove && FHintWindow && FHintWindow->isVisible()) {
        // The hint belongs to the item it was asked over.
        const auto* me = static_cast<QMouseEvent*>(e);
        // Both the rectangle and the mouse position are in viewport coordinates, so they compare
        // directly.
        if (!FHintItemRect.contains(me->position().toPoint()))
            HideHint();
    }
    return TWinControlT<QListWidget>::viewportEvent(e);
}

// Returns true whenever extended hints are on, even if nothing is shown, so that no standard tool
// tip appears in its place.
bool TssCustomHintListBox::CMHintShow(const QPoint& Pos)
{
    if (!FExShowHint)
        return false;
    const int index = ItemAtPos(Pos, true);
    if (index < 0) {
        HideHint();
        return true;
    }
    QString text = Items(index);
    // Only text that does not fit needs a hint. In a viewport 100 wide, a text of 99 gives 101 and
    // is shown, one of 98 gives 100 and is not.
    bool canShow = viewport()->width() < QFontMetrics(font()).horizontalAdvance(text) + 2;
    // With a handler set, a text that fits does not end here: the handler is asked about it too.
    if (!canShow && !OnExShowHint) {
        HideHint();
        return true;
    }
    QRect rect = ItemRect(index);
    if (OnExShowHint)
        OnExShowHint(this, index, text, canShow, rect);
    if (!canShow || text.isEmpty()) {
        HideHint();
        return true;
    }
    // Made on the first hint and reused; as a child of the list it is deleted with it.
    if (!FHintWindow)
        FHintWindow = new TssHintWindow(this);
    FHintItemRect = rect;
    // A row at (0, 32) puts the hint at (-1, 29) in the viewport, so it lies over the row it
    // belongs to.
    FHintWindow->ActivateHint(viewport()->mapToGlobal(rect.topLeft() + QPoint(-1, -3)), text, font());
    return true;
}

// ---- TssPopupListBox ----

TssPopupListBox::TssPopupListBox(TComponent* AOwner, QWidget* parent) : TssCustomHintListBox(AOwner, parent)
{
    // The edit must keep the focus: CanAssist tests for it, and a focus loss closes every open
    // list.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An explicit hide keeps the list from appearing together with its parent. Calling QWidget's
    // version goes past the open-list bookkeeping, which has nothing to record yet.
    QWidget::setVisible(false);
}

// This has to happen here, while this class's setVisible still applies; otherwise the shared list
// would keep a dangling pointer that the filter uses. OnHided can therefore still fire during
// destruction.
TssPopupListBox::~TssPopupListBox()
{
    // The window goes: hidden first, so that it leaves the open lists.
    if (ssPopupOpenLists().contains(this))
        setVisible(false);
}

const QList<TssPopupListBox*>& TssPopupListBox::OpenLists()
{
    return ssPopupOpenLists();
}

void TssPopupListBox::SetParentControl(TWinControl* Value)
{
    TForm* form = nullptr;
    if (Value)
        form = dynamic_cast<TForm*>(Value) ? static_cast<TForm*>(Value) : Value->ParentForm();
    // ShowPopupList calls this on each text change. Without the early return the window would be
    // hidden and shown again every time, as setParent hides a widget.
    if (form == FMyParentForm && parentWidget() == form)
        return;
    // Noted now because changing the parent hides the widget; a list that was open is shown again
    // at the end.
    const bool wasVisible = isVisible();
    FMyParentForm = form;
    // The list window is owned by the form's window: it stays above the form
    // and goes with it. A tool-tip kind of window is never activated by the
    // window system, so the keyboard focus stays in the edit.
    setParent(form, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (wasVisible)
        setVisible(true);
}

void TssPopupListBox::Popup(int X, int Y)
{
    if (!isWindow())
        SetParentControl(FMyParentForm);
    move(X, Y);
    const bool wasVisible = isVisible();
    setVisible(true);
    raise();
    QList<TssPopupListBox*>& open = ssPopupOpenLists();
    // setVisible does not add a list that is already open, so its place is changed here: with A
    // and B open, Popup on A makes the order B, A and A gets the keys. A newly shown list was
    // already appended.
    if (wasVisible && open.size() >= 2 && open.removeOne(this))
        open.append(this);
}

void TssPopupListBox::Hide()
{
    setVisible(false);
}

// The filter is installed with the first open list and removed with the last. Comparing with the
// former state keeps a repeated call from entering the list twice or firing OnShowed or OnHided
// again.
void TssPopupListBox::setVisible(bool visible)
{
    QList<TssPopupListBox*>& open = ssPopupOpenLists();
    const bool was = isVisible();
    if (visible && !was) {
        if (open.isEmpty())
            TssPopupListFilter::Instance()->Install();
        open.append(this);
    } else if (!visible && was) {
        open.removeOne(this);
        if (open.isEmpty())
            TssPopupListFilter::Instance()->Remove();
    }
    // The shared list is already up to date here, so events raised while the window is shown or
    // hidden see the new set of open lists.
    TssCustomHintListBox::setVisible(visible);
    if (visible == was)
        return;
    // A choice that was pending must not carry over into the next time the list is shown or
    // hidden.
    FDoSelectEventFlag = false;
    if (visible)
        DoShowed();
    else
        DoHided();
}

void TssPopupListBox::DoShowed()
{
    if (OnShowed)
        OnShowed(this);
}

void TssPopupListBox::DoHided()
{
    if (OnHided)
        OnHided(this);
}

void TssPopupListBox::DoSelected()
{
    // Cleared before the event, so a Click made from within the handler is not taken for a second
    // choice.
    FDoSelectEventFlag = false;
    if (OnSelected)
        OnSelected(this);
}

bool TssPopupListBox::IsLastShow() const
{
    return isVisible() && !ssPopupOpenLists().isEmpty() && ssPopupOpenLists().last() == this;
}

// Negative counts become 0, and 0 leaves the height as it is. An unchanged count does nothing, so
// a caller that needs the height worked out again must pass through 0 first.
void TssPopupListBox::SetRowCount(int Value)
{
    if (Value < 0)
        Value = 0;
    if (Value == FRowCount)
        return;
    FRowCount = Value;
    ApplyRowCount();
}

// The fixed height is rows times row height: 5 rows of 18 give 90 inside the margins. Styles other
// than these two have no such common height, so the count is dropped to 0.
void TssPopupListBox::ApplyRowCount()
{
    if (FRowCount <= 0)
        return;
    if (Style() == TListBoxStyle::lbStandard || Style() == TListBoxStyle::lbOwnerDrawFixed) {
        IntegralHeight = false;
        ApplyRowHeights();
        SetClientHeight(FRowCount * RowHeight());
    } else {
        FRowCount = 0;
    }
}

void TssPopupListBox::changeEvent(QEvent* e)
{
    TssCustomHintListBox::changeEvent(e);
    // In the standard style the row height follows the font, so the height of the whole list has
    // to follow too.
    if (e->type() == QEvent::FontChange) {
        ApplyRowHeights();
        ApplyRowCount();
    }
}

void TssPopupListBox::SetMouseTracking(bool Value)
{
    // The flag is kept apart from Qt's setting because moves also arrive without tracking while a
    // button is held; mouseMoveEvent tests the flag.
    FMouseTracking = Value;
    setMouseTracking(Value);
    viewport()->setMouseTracking(Value);
}

int TssPopupListBox::ItemsMaxWidth() const
{
    const QFontMetrics fm(font());
    int w = 0;
    for (int i = 0; i < count(); ++i)
        w = std::max(w, fm.horizontalAdvance(Items(i) + QLatin1Char(' ')));
    return w;
}

// Uses the list view's own key handling, at once and not queued. With several lists open this
// works for the top one only: the filter would turn a key sent to a lower list into a command for
// the top list.
void TssPopupListBox::SendKey(int QtKey)
{
    QKeyEvent down(QEvent::KeyPress, QtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &down);
    QKeyEvent up(QEvent::KeyRelease, QtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &up);
}

void TssPopupListBox::Up()
{
    SendKey(Qt::Key_Up);
}

void TssPopupListBox::Down()
{
    SendKey(Qt::Key_Down);
}

// 0 hides, 1 chooses the current row, 2 and 3 move up and down; other numbers are ignored.
void TssPopupListBox::ListCommand(int Command)
{
    switch (Command) {
    case 0:
        Hide();
        break;
    case 1:
        // Set before Click, which otherwise takes the call for a mere move to another row.
        FDoSelectEventFlag = true;
        Click();
        break;
    case 2:
        Up();
        break;
    case 3:
        Down();
        break;
    default:
        break;
    }
}

void TssPopupListBox::PostListCommand(int Command)
{
    // Runs from the event loop after the filter has returned. Qt drops the call if the list is
    // destroyed before then.
    QMetaObject::invokeMethod(this, [this, Command] { ListCommand(Command); }, Qt::QueuedConnection);
}

void TssPopupListBox::Click()
{
    if (ItemIndex() < 0) {
        // Without a current row there is nothing to choose, and the flag must not be left for a
        // later move.
        FDoSelectEventFlag = false;
        return;
    }
    TssCustomHintListBox::Click();
    // Tested after the base Click: if that hides the list, setVisible has cleared the flag and no
    // selection follows.
    if (FDoSelectEventFlag)
        DoSelected();
}

void TssPopupListBox::mouseMoveEvent(QMouseEvent* e)
{
    TssCustomHintListBox::mouseMoveEvent(e);
    if (!FMouseTracking || MultiSelect() || count() == 0)
        return;
    const int index = ItemAtPos(e->position().toPoint(), false);
    // Click runs only when the row changes, not for each small move. Below the last row, ItemAtPos
    // gives the last row here.
    if (index >= 0 && index != ItemIndex()) {
        SetItemIndex(index);
        // Moving alone selects nothing.
        FDoSelectEventFlag = false;
        Click();
    }
}

void TssPopupListBox::mouseReleaseEvent(QMouseEvent* e)
{
    const bool select = e->button() == Qt::LeftButton && !MultiSelect();
    TssCustomHintListBox::mouseReleaseEvent(e);
    if (select) {
        // A release beside the rows gives -1 and keeps the current row, which is then the one
        // chosen.
        const int index = ItemAtPos(e->position().toPoint(), true);
        if (index >= 0)
            SetItemIndex(index);
        FDoSelectEventFlag = true;
        Click();
    }
}

// ---- TssAssistEdit ----

TssAssistEdit::TssAssistEdit(TComponent* AOwner, QWidget* parent) : TssEdit(AOwner, parent)
{
    // Until this is set, ApplyInputMode only passes the mode to the base and touches neither list
    // nor history.
    FConstructed = true;
}

// Only the list is released; the history is not written here.
TssAssistEdit::~TssAssistEdit()
{
    FreePopupList();
}

// Used for both prefix matches and duplicates, so the two agree on case. With FDistinctLorS false,
// "Ab" and "aB" both become "AB"; with it true they stay different.
QString TssAssistEdit::CaseKey(const QString& S) const
{
    return FDistinctLorS ? S : ssAssistUpperAscii(S);
}

bool TssAssistEdit::IsAssistInputMode(TInputMode Mode) const
{
    switch (Mode) {
    case TInputMode::imX_Konzai:
    case TInputMode::imX_Hankaku:
    case TInputMode::imX_Zenkaku:
    case TInputMode::imX_Kana:
    case TInputMode::imX_KonzaiHankakuStart:
    case TInputMode::imX_ZKana:
        return true;
    default:
        return false;
    }
}

// Needs the focus, so a text set by the program in an edit the user is not in opens no list.
bool TssAssistEdit::CanAssist() const
{
    return hasFocus() && IsAssistInputMode(InputMode());
}

void TssAssistEdit::CreatePopupList()
{
    if (FPopUpLst)
        return;
    // Owned by no component: the edit frees it on exit.
    FPopUpLst = new TssPopupListBox(nullptr, nullptr);
    FPopUpLst->SetMouseTracking(true);
    FPopUpLst->setFrameShape(QFrame::Box);
    FPopUpLst->setLineWidth(1);
    FPopUpLst->OnSelected = [this](TObject* Sender) { PopupListSelected(Sender); };
}

void TssAssistEdit::FreePopupList()
{
    if (!FPopUpLst)
        return;
    TssPopupListBox* l = FPopUpLst;
    // The member is cleared first, so handlers run by Hide find no list. deleteLater is needed
    // because this can be reached from within one of the list's own events.
    FPopUpLst = nullptr;
    l->OnSelected = nullptr;
    l->Hide();
    l->deleteLater();
}

void TssAssistEdit::ApplyInputMode(TInputMode Value)
{
    if (!FConstructed) {
        TssEdit::ApplyInputMode(Value);
        return;
    }
    // Must come before the base call: InputMode() still gives the old mode, and only so can
    // leaving the assist modes be noticed.
    if (!IsAssistInputMode(Value) && IsAssistInputMode(InputMode()) && FHousingHistory
        && !FMergeHistoryFileName.isEmpty())
        SaveHistory();
    TssEdit::ApplyInputMode(Value);
    if (IsAssistInputMode(Value))
        CreatePopupList();
    else
        FreePopupList();
}

void TssAssistEdit::SetMergeHistoryFileName(const QString& Value)
{
    if (Value == FMergeHistoryFileName)
        return;
    // Saved before the name changes, because HistoryFileName builds the path from the field;
    // later, the old entries would go to the new file.
    if (FHousingHistory && !FMergeHistoryFileName.isEmpty())
        SaveHistory();
    FMergeHistoryFileName = Value;
    if (!FMergeHistoryFileName.isEmpty())
        LoadHistory();
    else
        FHistoryItems.Clear();
}

// For example "C:\data\names.txt" becomes "names" and then names.ini in the user data folder. Both
// kinds of slash count as separators.
QString TssAssistEdit::HistoryFileName() const
{
    QString name = FMergeHistoryFileName;
    // Any folder in the property is ignored: the file lies in the per-user
    // data folder (nothing is written beside the program).
    const int sep = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (sep >= 0)
        name = name.mid(sep + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QString ext = name.mid(dot);
        name.remove(ext);
    }
    return UserDataFolder() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

// Returns false if anything throws. A missing file is no error: the history is emptied and the
// result is true.
bool TssAssistEdit::LoadHistory()
{
    try {
        TssIniFile ini(HistoryFileName());
        TStringList sections;
        ini.ReadSections(&sections);
        FHistoryItems.Clear();
        if (!QFileInfo::exists(ini.FileName()))
            return true;
        // The first section is used whatever its name; "Data" serves only when there is none.
        // SaveHistory chooses in the same way, so both work on the same section.
        const QString section = sections.Count() > 0 ? sections.Strings(0) : QStringLiteral("Data");
        TStringList keys;
        ini.ReadSection(section, &keys);
        // Only the number of keys is used, not their names: three keys are read as 00, 01 and 02,
        // so the numbering must start at 00 and have no gaps.
        for (int n = 0; n < keys.Count(); ++n) {
            const QString v = TrimRightZen(ini.ReadString(section, QString::asprintf("%.2d", n), QString()));
            if (!v.isEmpty())
                FHistoryItems.Add(v);
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool TssAssistEdit::SaveHistory()
{
    try {
        TssIniFile ini(HistoryFileName());
        TStringList sections;
        ini.ReadSections(&sections);
        const QString section = sections.Count() > 0 ? sections.Strings(0) : QStringLiteral("Data");
        // Erased first, so a shorter history leaves no entries of a longer one behind.
        if (ini.SectionExists(section))
            ini.EraseSection(section);
        // The limit keeps the keys at two digits, 00 to 99. As new entries go to the front, those
        // cut off are the oldest.
        for (int n = 0; n < FHistoryItems.Count() && n < 100; ++n) {
            QString v = FHistoryItems.Strings(n);
            if (!v.isEmpty() && !v.startsWith(QLatin1Char('"')))
                v = QLatin1Char('"') + v + QLatin1Char('"');
            ini.WriteString(section, QString::asprintf("%.2d", n), v);
        }
        ini.UpdateFile();
        return true;
    } catch (...) {
        return false;
    }
}

void TssAssistEdit::AddHistory(const QString& Text)
{
    if (Text.isEmpty())
        return;
    const QString key = CaseKey(TrimRightZen(Text));
    // Runs backwards because a deletion shifts the later entries down. Removing every equal entry
    // before the insert moves a repeated text to the front instead of listing it twice.
    for (int i = FHistoryItems.Count() - 1; i >= 0; --i)
        if (CaseKey(FHistoryItems.Strings(i)) == key)
            FHistoryItems.Delete(i);
    FHistoryItems.Insert(0, Text);
}

// An empty text leaves no items, which makes ShowPopupList hide the list.
void TssAssistEdit::MakeDispItems()
{
    FDispItems.Clear();
    const QString text = Text();
    if (text.isEmpty())
        return;
    // Typed "ab" matches "Abacus" when case is ignored, as its first two letters also give "AB".
    // An item shorter than the typed text cannot match.
    const QString key = CaseKey(text);
    auto take = [&](const TStrings& list) {
        for (int i = 0; i < list.Count(); ++i)
            if (CaseKey(list.Strings(i).left(key.size())) == key)
                FDispItems.Add(list.Strings(i));
    };
    if (!FMergeHistoryFileName.isEmpty())
        take(FHistoryItems);
    take(FDefItems);
    // Only a result above 0 exchanges two items, so equal ones keep their order, with history
    // before default items.
    if (FDispItems.Count() > 1 && SortMethod) {
        // A plain insertion sort through the caller's comparison, which
        // sees the list and two indexes as the platform's sort gives them.
        for (int i = 1; i < FDispItems.Count(); ++i)
            for (int j = i; j > 0 && SortMethod(&FDispItems, j - 1, j) > 0; --j)
                FDispItems.Exchange(j - 1, j);
    }
}

void TssAssistEdit::ShowPopupList()
{
    if (!FPopUpLst)
        return;
    FPopUpLst->SetParentControl(ParentForm());
    if (FDispItems.Count() == 0) {
        FPopUpLst->SetRowCount(0);
        FPopUpLst->Hide();
        return;
    }
    // A limit of 0 or less means 10. With 25 matches that gives 10 rows and a scroll bar; with 3
    // matches, 3 rows and none.
    int rows = FShowItemsMaxCount > 0 ? FShowItemsMaxCount : 10;
    rows = std::min(rows, FDispItems.Count());
    // Set before the items and sizes, since row height and text width are measured in the list's
    // own font.
    FPopUpLst->setFont(font());
    FPopUpLst->SetItems(FDispItems);
    // Going through 0 forces the height to be worked out anew even when the number of rows is the
    // same as last time.
    FPopUpLst->SetRowCount(0);
    FPopUpLst->SetRowCount(rows);
    const bool scroll = FDispItems.Count() > rows;
    FPopUpLst->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The widest item gets spare room of two full-width characters, and the list is never narrower
    // than the edit.
    int w = QFontMetrics(font()).horizontalAdvance(QStringLiteral("ＷＷ")) + FPopUpLst->ItemsMaxWidth();
    w = std::max(w, width());
    FPopUpLst->setFixedWidth(w);
    // The first match is current from the start, so Enter takes it without any arrow key.
    FPopUpLst->SetItemIndex(0);
    const QPoint p = mapToGlobal(QPoint(0, 0));
    const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenHeight = scr ? scr->geometry().height() : 0;
    const int listHeight = FPopUpLst->height();
    if (listHeight + p.y() + 4 < screenHeight)
        FPopUpLst->Popup(p.x(), p.y() + height());
    else
        FPopUpLst->Popup(p.x(), p.y() - listHeight);
}

// Goes through Change, so the base's change handling runs too, and the list is renewed only if the
// edit has the focus and an assist mode.
void TssAssistEdit::UpdateList()
{
    Change();
}

void TssAssistEdit::PopupListSelected(TObject*)
{
    if (!FPopUpLst)
        return;
    const QString item = FPopUpLst->Items(FPopUpLst->ItemIndex());
    FPopUpLst->Hide();
    // Tells Change that this text comes from the list; otherwise it would search for the chosen
    // text and open the list again.
    FOnSelected = true;
    SetText(item);
    FOnSelected = false;
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

void TssAssistEdit::DoEnter()
{
    TssEdit::DoEnter();
    FreePopupList();
    if (IsAssistInputMode(InputMode())) {
        // Read again on each entry, so an edit sees what another one using the same file name has
        // saved meanwhile.
        if (!FMergeHistoryFileName.isEmpty())
            LoadHistory();
        else
            FHistoryItems.Clear();
        CreatePopupList();
    }
}

void TssAssistEdit::Change()
{
    TssEdit::Change();
    if (!FOnSelected && CanAssist()) {
        MakeDispItems();
        ShowPopupList();
    }
}

void TssAssistEdit::KeyDown(Word& Key, TShiftState Shift)
{
    TssEdit::KeyDown(Key, Shift);
    // Key is tested after the base call, so a handler that changes it there keeps the list from
    // being hidden here.
    if (Key == VK_RETURN && FPopUpLst)
        FPopUpLst->Hide();
}

void TssAssistEdit::DoExit()
{
    FreePopupList();
    if (IsAssistInputMode(InputMode()) && FHousingHistory && !FMergeHistoryFileName.isEmpty()) {
        // Added before saving, so the text just entered is in the file. An empty text adds
        // nothing, but the history is still saved.
        if (!Text().isEmpty())
            AddHistory(Text());
        SaveHistory();
    }
    TssEdit::DoExit();
}
