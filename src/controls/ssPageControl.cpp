#include "controls/ssPageControl.h"

#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Forms.h"
#include "util/ssList.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QPainter>
#include <QTabBar>
#include <algorithm>

namespace {
// The measuring character of the tab height and of vertical writing.
const QString kssPageMeasureChar = QStringLiteral("国");

QFontMetrics ssPageMetrics(const TFont& f) { return QFontMetrics(f.ToQFont()); }
} // namespace

QStringList ssPageCaptionLines(const QString& Caption)
{
    if (Caption.isEmpty())
        return {};
    QString s = Caption;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = s.split(QLatin1Char('\n'));
    // A closing line break starts no further line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// ---- sheet -------------------------------------------------------------------

TssTabSheet::TssTabSheet(TComponent* AOwner, QWidget* parent) : TWinControlT<QWidget>(AOwner, parent)
{
    // Hidden until it becomes the active page.
    hide();
    // The page holds the focus only on its way to its first control: Tab
    // goes past it to its controls.
    setFocusPolicy(Qt::NoFocus);
}

TssTabSheet::~TssTabSheet()
{
    if (FPageControl)
        FPageControl->RemovePage(this);
}

void TssTabSheet::SetPageControl(TssPageControl* Value)
{
    if (Value == FPageControl)
        return;
    if (FPageControl)
        FPageControl->RemovePage(this);
    setParent(Value);
    if (Value) {
        Value->InsertPage(this);
        UpdateTabText();
    }
}

void TssTabSheet::UpdateTabText()
{
    QStringList lines = ssPageCaptionLines(FCaption);
    if (FPageControl && FPageControl->AnkToZenkaku())
        for (QString& l : lines)
            l = ToZenkaku(l);
    if (lines.isEmpty()) {
        FDummyCap = FCaption;
        return;
    }
    const QFontMetrics fm = ssPageMetrics(FPageControl ? FPageControl->Font() : Font());
    int best = -1;
    for (const QString& l : lines) {
        const int w = fm.horizontalAdvance(l);
        if (w > best) {
            best = w;
            FDummyCap = l;
        }
    }
}

void TssTabSheet::SetCaption(const QString& Value)
{
    if (FLoading) {
        FSaveCaption = Value;
        return;
    }
    FCaption = Value;
    UpdateTabText();
    TextChanged();
}

void TssTabSheet::TextChanged()
{
    if (FPageControl && FTabShowing) {
        FPageControl->UpdateTab(this);
        FPageControl->UpdateOwnerDraw();
        FPageControl->UpdateTabHeight();
    }
    UpdateTabShowing();
}

void TssTabSheet::Loaded()
{
    FLoading = false;
    SetCaption(FSaveCaption);
}

int TssTabSheet::PageIndex() const
{
    if (!FPageControl)
        return -1;
    const auto& pages = FPageControl->FPages;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TssTabSheet::SetPageIndex(int Value)
{
    if (!FPageControl)
        return;
    const int maxIndex = FPageControl->PageCount() - 1;
    if (Value > maxIndex)
        throw EListError(Format(QStringLiteral("%d は PageIndex 値として無効です。PageIndex は 0 から %d まででなければなりません"),
            {Value, maxIndex}));
    if (Value < 0)
        throw EListError(Format(QStringLiteral("List index out of bounds (%d)"), {Value}));
    FPageControl->MovePage(this, Value);
}

int TssTabSheet::TabIndex() const
{
    if (!FTabShowing || !FPageControl)
        return -1;
    int n = 0;
    for (TssTabSheet* p : FPageControl->FPages) {
        if (p == this)
            break;
        if (p->FTabShowing)
            ++n;
    }
    return n;
}

void TssTabSheet::SetTabVisible(bool Value)
{
    if (Value == FTabVisible)
        return;
    FTabVisible = Value;
    UpdateTabShowing();
}

void TssTabSheet::SetHighlighted(bool Value)
{
    FHighlighted = Value;
    if (!FLoading && FPageControl && FTabShowing && FPageControl->TabBar())
        FPageControl->TabBar()->setTabTextColor(TabIndex(), Value ? ColorToQColor(clHighlight) : QColor());
}

void TssTabSheet::UpdateTabShowing() { SetTabShowing(FPageControl && FTabVisible); }

void TssTabSheet::SetTabShowing(bool Value)
{
    if (Value == FTabShowing)
        return;
    if (Value) {
        FTabShowing = true;
        FPageControl->InsertTabOf(this);
    } else {
        FPageControl->DeleteTabOf(this);
        FPageControl->UpdateOwnerDraw();
    }
}

void TssTabSheet::paintEvent(QPaintEvent*)
{
    // With owner-drawn tabs the page shows the page control's colour.
    if (FPageControl && FPageControl->OwnerDraw() && !TStyleManager::IsCustomStyleActive()) {
        QPainter p(this);
        p.fillRect(rect(), ColorToQColor(FPageControl->Color()));
    }
}

// ---- page control --------------------------------------------------------------

QString TssPageControl::DefaultTurnString()
{
    return QStringLiteral("＜,＞,≦,≧,∈,∋,⊆,⊇,⊂,⊃,∪,∩,⇒,⇔");
}

TssPageControl::TssPageControl(TComponent* AOwner, QWidget* parent)
    : TCustomTabControl(AOwner, parent), FTurnString(DefaultTurnString())
{
}

TssPageControl::~TssPageControl()
{
    // The sheets belong to their owner; they only forget this control.
    for (TssTabSheet* p : FPages)
        p->FPageControl = nullptr;
    FPages.clear();
}

void TssPageControl::InsertPage(TssTabSheet* Page)
{
    FPages.push_back(Page);
    Page->FPageControl = this;
    Page->setGeometry(DisplayRect().ToQRect());
    Page->UpdateTabShowing();
}

void TssPageControl::RemovePage(TssTabSheet* Page)
{
    // The page that follows the leaving one takes over, whether or not the
    // leaving one was the page shown.
    if (Page == FActivePage)
        FActivePage = nullptr;
    TssTabSheet* next = FindNextPage(Page, true, true);
    if (next == Page)
        next = nullptr;
    Page->SetTabShowing(false);
    Page->FPageControl = nullptr;
    FPages.erase(std::remove(FPages.begin(), FPages.end(), Page), FPages.end());
    SetActivePage(next);
}

void TssPageControl::InsertTabOf(TssTabSheet* Page)
{
    InsertTab(Page->TabIndex(), Page->FDummyCap, Page);
    if (Page->FHighlighted && TabBar())
        TabBar()->setTabTextColor(Page->TabIndex(), ColorToQColor(clHighlight));
    if (!Page->FCaption.isEmpty()) {
        UpdateOwnerDraw();
        UpdateTabHeight();
    }
    // The selection of the native list stays on the active page's tab.
    SetTabIndex(FActivePage ? FActivePage->TabIndex() : TabIndex());
    UpdateActivePage();
}

void TssPageControl::DeleteTabOf(TssTabSheet* Page)
{
    const int index = Page->TabIndex();
    const bool wasActiveTab = index >= 0 && index == TabIndex();
    DeleteTab(index);
    // From here the sheet no longer counts among the tabs, so the indexes
    // the pages give are those of the strip without it.
    Page->FTabShowing = false;
    if (wasActiveTab) {
        const int n = TabCount();
        SetTabIndex(n == 0 ? -1 : std::min(index, n - 1));
    } else if (FActivePage && FActivePage != Page) {
        SetTabIndex(FActivePage->TabIndex());
    }
    if (wasActiveTab) {
        // The page follows the newly selected tab.
        const int t = TabIndex();
        SetActivePage(t >= 0 ? static_cast<TssTabSheet*>(TabObject(t)) : nullptr);
    }
}

void TssPageControl::MovePage(TssTabSheet* Page, int NewIndex)
{
    const int oldTab = Page->TabIndex();
    auto it = std::find(FPages.begin(), FPages.end(), Page);
    if (it == FPages.end())
        return;
    FPages.erase(it);
    FPages.insert(FPages.begin() + NewIndex, Page);
    if (oldTab >= 0)
        MoveTab(oldTab, Page->TabIndex());
}

void TssPageControl::UpdateTab(TssTabSheet* Page)
{
    const int i = Page->TabIndex();
    if (i >= 0)
        SetTabText(i, Page->FDummyCap);
}

void TssPageControl::UpdateActivePage()
{
    const int t = TabIndex();
    SetActivePage(t >= 0 ? static_cast<TssTabSheet*>(TabObject(t)) : nullptr);
}

void TssPageControl::ChangeActivePage(TssTabSheet* Page)
{
    if (FActivePage == Page)
        return;
    TForm* form = ParentForm();
    QWidget* focus = QApplication::focusWidget();
    const bool oldHadFocus = FActivePage && focus && (focus == FActivePage || FActivePage->isAncestorOf(focus));
    if (oldHadFocus) {
        // The focus first goes to the old page itself; a field that refuses
        // to let it go keeps the page.
        FActivePage->setFocus();
        if (QApplication::focusWidget() != FActivePage) {
            SetTabIndex(FActivePage->TabIndex());
            return;
        }
    }
    TssTabSheet* old = FActivePage;
    if (Page) {
        Page->setGeometry(DisplayRect().ToQRect());
        Page->raise();
        Page->show();
        if (oldHadFocus) {
            if (Page->isEnabled())
                Page->setFocus();
            else
                setFocus();
        }
    }
    if (old)
        old->hide();
    FActivePage = Page;
    if (Page && QApplication::focusWidget() == Page) {
        // The first control of the new page takes the focus.
        for (QWidget* w = Page->nextInFocusChain(); w && w != Page; w = w->nextInFocusChain()) {
            if (Page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(Page) && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
            if (!Page->isAncestorOf(w) && w->window() != Page->window())
                break;
        }
    }
    Q_UNUSED(form);
}

void TssPageControl::SetActivePage(TssTabSheet* Page)
{
    if (Page && Page->FPageControl != this)
        return;
    ChangeActivePage(Page);
    if (FActivePage != Page)
        return; // refused by the field that had the focus
    SetTabIndex(Page ? Page->TabIndex() : -1);
}

TssTabSheet* TssPageControl::FindNextPage(TssTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const
{
    const int n = PageCount();
    if (n == 0)
        return nullptr;
    auto it = std::find(FPages.begin(), FPages.end(), CurPage);
    int start = it == FPages.end() ? -1 : static_cast<int>(it - FPages.begin());
    if (start < 0)
        start = GoForward ? n - 1 : 0;
    int i = start;
    do {
        i = GoForward ? (i + 1) % n : (i + n - 1) % n;
        TssTabSheet* p = FPages[static_cast<std::size_t>(i)];
        if (!CheckTabVisible || p->TabVisible())
            return p;
    } while (i != start);
    return nullptr;
}

void TssPageControl::SelectNextPage(bool GoForward)
{
    TssTabSheet* page = FindNextPage(FActivePage, GoForward, true);
    if (page && page != FActivePage && CanChange()) {
        SetTabIndex(page->TabIndex());
        Change();
    }
}

void TssPageControl::Change()
{
    const int t = TabIndex();
    SetActivePage(t >= 0 ? static_cast<TssTabSheet*>(TabObject(t)) : nullptr);
    TCustomTabControl::Change();
}

bool TssPageControl::DialogKey(Word Key, TShiftState Shift)
{
    // Whichever control of the form has the focus.
    if (Key != VK_TAB || !Shift.Contains(ssCtrl))
        return false;
    SelectNextPage(!Shift.Contains(ssShift));
    return true;
}

void TssPageControl::ShowControl(TWinControl* Control)
{
    for (TssTabSheet* p : FPages)
        if (static_cast<TWinControl*>(p) == Control) {
            SetActivePage(p);
            break;
        }
    if (Control)
        Control->SetVisible(true);
}

void TssPageControl::Loaded()
{
    FLoading = false;
    for (TssTabSheet* p : FPages)
        p->SetHighlighted(p->Highlighted());
    SetAnkToZenkaku(FSaveAnkToZenkaku);
}

void TssPageControl::RepaintAll()
{
    update();
    if (TabBar())
        TabBar()->update();
    if (FActivePage)
        FActivePage->update();
}

void TssPageControl::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    UpdateOwnerDraw();
    RepaintAll();
}

void TssPageControl::SetFont(const TFont& f)
{
    TCustomTabControl::SetFont(f);
    for (TssTabSheet* p : FPages) {
        p->UpdateTabText();
        UpdateTab(p);
    }
    UpdateTabHeight();
}

void TssPageControl::SetVerticalTabs(bool Value)
{
    if (Value == FVerticalTabs)
        return;
    FVerticalTabs = Value;
    UpdateOwnerDraw();
    UpdateTabHeight();
    RepaintAll();
}

void TssPageControl::SetAnkToZenkaku(bool Value)
{
    if (FLoading) {
        FSaveAnkToZenkaku = Value;
        return;
    }
    if (Value == FAnkToZenkaku)
        return;
    FAnkToZenkaku = Value;
    UpdateOwnerDraw();
    for (TssTabSheet* p : FPages) {
        p->UpdateTabText();
        UpdateTab(p);
    }
    UpdateTabHeight();
    RepaintAll();
}

void TssPageControl::SetTurnString(const QString& Value)
{
    if (Value == FTurnString)
        return;
    FTurnString = Value;
    RepaintAll();
}

void TssPageControl::SetUseTabSpaceColor(bool Value)
{
    if (Value == FUseTabSpaceColor)
        return;
    FUseTabSpaceColor = Value;
    if (isVisible())
        RepaintAll();
}

void TssPageControl::SetTabSpaceColor(TColor Value)
{
    if (Value == FTabSpaceColor)
        return;
    FTabSpaceColor = Value;
    if (FUseTabSpaceColor && isVisible())
        RepaintAll();
}

void TssPageControl::SetStyleElements(TStyleElements Value)
{
    if (Value == FStyleElements)
        return;
    FStyleElements = Value;
    UpdateOwnerDraw();
}

void TssPageControl::changeEvent(QEvent* e)
{
    TCustomTabControl::changeEvent(e);
    // Decided once the style has reached every widget: the decision may
    // build the tab strip again, which must not happen while the program's
    // style is still being handed to the widgets.
    if (e->type() == QEvent::StyleChange && !FStyleCheckPending) {
        FStyleCheckPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FStyleCheckPending = false;
                UpdateOwnerDraw();
            },
            Qt::QueuedConnection);
    }
}

void TssPageControl::UpdateOwnerDraw()
{
    bool od = FVerticalTabs || FAnkToZenkaku;
    if (!od && ColorToRGB(FColor) != ColorToRGB(clBtnFace))
        od = !(TStyleManager::IsCustomStyleActive() && FStyleElements.Contains(seClient));
    if (!od)
        for (TssTabSheet* p : FPages)
            if (p->FTabShowing && ssPageCaptionLines(p->FCaption).size() > 1) {
                od = true;
                break;
            }
    if (od != OwnerDrawTabs()) {
        // The strip is built again; it keeps the active page's tab.
        const int keep = TabIndex();
        SetOwnerDrawTabs(od);
        SetTabIndex(keep);
        FTabRectHeigh = -1;
    }
}

void TssPageControl::UpdateTabHeight()
{
    if (TabHeight() != 0 || FPages.empty() || FInTabHeight)
        return;
    FInTabHeight = true;
    // OnDrawTab is not called while the size changes.
    TDrawTabEventA saved = std::move(OnDrawTab);
    OnDrawTab = nullptr;
    int lines = 0;
    for (TssTabSheet* p : FPages)
        if (p->FTabShowing)
            lines = std::max(lines, static_cast<int>(ssPageCaptionLines(p->FCaption).size()));
    const QFontMetrics fm = ssPageMetrics(Font());
    const int lineSize = (FVerticalTabs ? fm.horizontalAdvance(kssPageMeasureChar) : fm.height()) + 2;
    const int h = static_cast<std::int16_t>(lines * lineSize + 3);
    // Tabs of a fixed width keep it; others keep their own width. The page
    // rectangle asks again at every layout and paint: only a new size is
    // given to the strip (and measured again).
    if (ItemSize() != QSize(TabWidth(), h)) {
        SetItemSize(TabWidth(), h);
        FTabRectHeigh = -1;
    }
    OnDrawTab = std::move(saved);
    FInTabHeight = false;
}

void TssPageControl::AdjustClientRect(TRect& Rect)
{
    // The tabs fit their captions before the page rectangle is taken from
    // the strip.
    UpdateTabHeight();
    TCustomTabControl::AdjustClientRect(Rect);
}

void TssPageControl::LayoutChildren()
{
    TCustomTabControl::LayoutChildren();
    const QRect r = DisplayRect().ToQRect();
    for (TssTabSheet* p : FPages)
        p->setGeometry(r);
}

QString TssPageControl::ShownCaption(const QString& Caption) const
{
    return FAnkToZenkaku ? ToZenkaku(Caption) : Caption;
}

void TssPageControl::PaintBackground(QPainter& P)
{
    if (!OwnerDrawTabs() || TStyleManager::IsCustomStyleActive()) {
        TCustomTabControl::PaintBackground(P);
        if (TStyleManager::IsCustomStyleActive() && FStyleElements.Contains(seClient) && FUseTabSpaceColor) {
            // The empty part of the strip in its own colour under a style.
            const TRect d = DisplayRect();
            QRect band;
            switch (TabPosition()) {
            case TTabPosition::tpTop: band = QRect(0, 0, width(), d.Top - 2); break;
            case TTabPosition::tpBottom: band = QRect(0, d.Bottom + 2, width(), height() - d.Bottom - 2); break;
            case TTabPosition::tpLeft: band = QRect(0, 0, d.Left - 2, height()); break;
            case TTabPosition::tpRight: band = QRect(d.Right + 2, 0, width() - d.Right - 2, height()); break;
            }
            P.fillRect(band, ColorToQColor(FTabSpaceColor));
        }
        return;
    }
    // The platform erases with button face; the frame follows once the
    // strip's depth is known.
    P.fillRect(rect(), ColorToQColor(clBtnFace));
    if (FTabRectHeigh != -1)
        PaintPageFrame(P);
    // The parts of the tabs beyond the strip, in the order the strip draws
    // its tabs: the selected one last, so that its brush is what the page
    // area shows.
    const int cur = TabIndex();
    for (int i = 0; i < TabCount(); ++i)
        if (i != cur)
            PaintTabPageParts(P, i, false);
    if (cur >= 0)
        PaintTabPageParts(P, cur, true);
}

void TssPageControl::PaintPageFrame(QPainter& P)
{
    const TTabPosition pos = TabPosition();
    const int depth = TabHeight() != 0 ? TabHeight() : FTabRectHeigh;
    FTabPlusHeight = 2;
    if (TabHeight() == 0 && PageCount() <= 1) {
        switch (pos) {
        case TTabPosition::tpTop:
        case TTabPosition::tpLeft: FTabPlusHeight = -2; break;
        case TTabPosition::tpBottom: FTabPlusHeight = -4; break;
        case TTabPosition::tpRight: FTabPlusHeight = -3; break;
        }
    }
    const int beyond = depth + FTabPlusHeight;
    TRect area(0, 0, width(), height());
    switch (pos) {
    case TTabPosition::tpTop: area.Top = beyond; break;
    case TTabPosition::tpBottom: area.Bottom = height() - beyond; break;
    case TTabPosition::tpLeft: area.Left = beyond; break;
    case TTabPosition::tpRight: area.Right = width() - beyond; break;
    }
    const QColor face = ColorToQColor(clBtnFace), white = ColorToQColor(clWhite), black = ColorToQColor(clBlack),
                 grey = ColorToQColor(clGray);
    P.fillRect(area.ToQRect(), face);
    // Lines of one pixel, both ends included.
    const int l = area.Left, t = area.Top, r = area.Right - 1, b = area.Bottom - 1;
    auto across = [&](int y, int x1, int x2, const QColor& c) { P.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c); };
    auto down = [&](int x, int y1, int y2, const QColor& c) { P.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c); };
    // The raised frame, without the side of the strip.
    if (pos != TTabPosition::tpTop)
        across(t, l, r, white);
    if (pos != TTabPosition::tpLeft)
        down(l, t, b, white);
    if (pos != TTabPosition::tpBottom) {
        across(b, l, r, black);
        across(b - 1, l + 1, r - 1, grey);
    }
    if (pos != TTabPosition::tpRight) {
        down(r, t, b, black);
        down(r - 1, t + 1, b - 1, grey);
    }
    // The line along the strip (the painting here is never split into an
    // erase and a later paint, so nothing is pending); one pixel further
    // from the strip when the tabs fit their captions.
    const int k = TabHeight() == 0 ? 1 : 0;
    switch (pos) {
    case TTabPosition::tpTop: across(t + k, l, r, white); break;
    case TTabPosition::tpLeft: down(l + k, t, b, white); break;
    case TTabPosition::tpBottom:
        across(b - k, l, r, black);
        across(b - 1 - k, l + 1, r - 1, grey);
        break;
    case TTabPosition::tpRight:
        down(r - k, t, b, black);
        down(r - 1 - k, t + 1, b - 1, grey);
        break;
    }
}

TRect TssPageControl::OwnerTabRect(const TRect& Rect, bool Active) const
{
    const TTabPosition pos = TabPosition();
    TRect r = Rect;
    switch (pos) {
    case TTabPosition::tpTop: r.Top += 1; break;
    case TTabPosition::tpBottom: r.Bottom -= 1; break;
    case TTabPosition::tpLeft: r.Left += 1; break;
    case TTabPosition::tpRight: r.Right -= 1; break;
    }
    if (Active && (pos == TTabPosition::tpTop || pos == TTabPosition::tpBottom))
        r.Left += 2;
    switch (pos) {
    case TTabPosition::tpTop: r.Bottom += 2; break;
    case TTabPosition::tpBottom: r.Top -= 2; break;
    case TTabPosition::tpLeft: r.Right += 2; break;
    case TTabPosition::tpRight: r.Left -= 2; break;
    }
    return r;
}

void TssPageControl::PaintTabPageParts(QPainter& P, int Index, bool Active)
{
    const TRect r = OwnerTabRect(TabRect(Index), Active);
    const QColor brush = ColorToQColor(Active ? FColor : clBtnFace);
    const int w = width(), h = height();
    if (Active) {
        // The seam between the selected tab and the page.
        TRect seam;
        switch (TabPosition()) {
        case TTabPosition::tpTop: seam = TRect(2, r.Bottom - 2, w - 2, r.Bottom + 1); break;
        case TTabPosition::tpBottom: seam = TRect(2, r.Top - 2, w - 2, r.Top + 2); break;
        case TTabPosition::tpLeft: seam = TRect(r.Right - 2, 2, r.Right + 2, h - 2); break;
        case TTabPosition::tpRight: seam = TRect(r.Left - 2, 2, r.Left + 2, h - 2); break;
        }
        P.fillRect(seam.ToQRect(), brush);
    }
    TRect page;
    switch (TabPosition()) {
    case TTabPosition::tpTop: page = TRect(2, r.Bottom + 1, w - 2, h - 2); break;
    case TTabPosition::tpBottom: page = TRect(2, 2, w - 2, r.Top - 2); break;
    case TTabPosition::tpLeft: page = TRect(r.Right + 1, 2, w - 2, h - 2); break;
    case TTabPosition::tpRight: page = TRect(2, 2, r.Left - 2, h - 2); break;
    }
    P.fillRect(page.ToQRect(), brush);
}

void TssPageControl::DrawTab(QPainter& P, int Index, const TRect& Rect, bool Active)
{
    const TTabPosition pos = TabPosition();
    if (FTabRectHeigh == -1) {
        switch (pos) {
        case TTabPosition::tpTop: FTabRectHeigh = Rect.Bottom + 1; break;
        case TTabPosition::tpBottom: FTabRectHeigh = Rect.Bottom - Rect.Top + 1; break;
        case TTabPosition::tpLeft: FTabRectHeigh = Rect.Right + 1; break;
        case TTabPosition::tpRight: FTabRectHeigh = Rect.Right - Rect.Left + 1; break;
        }
        // The background again, with the frame at the measured strip.
        update();
    }
    const TRect r = OwnerTabRect(Rect, Active);
    const bool sides = pos == TTabPosition::tpLeft || pos == TTabPosition::tpRight;
    TRect fill = r;
    if (Active && sides)
        fill.Top += 2;
    // The strip paints the tab itself; the seam and the page area beyond it
    // are painted with the control's background (PaintTabPageParts).
    P.fillRect(fill.ToQRect(), ColorToQColor(Active ? FColor : clBtnFace));
    TRect cap = r;
    if (Active) {
        switch (pos) {
        case TTabPosition::tpTop: cap.Bottom -= 3; break;
        case TTabPosition::tpBottom: cap.Top += 3; break;
        case TTabPosition::tpLeft: cap.Right -= 4; break;
        case TTabPosition::tpRight: cap.Left += 4; break;
        }
    }
    QStringList captions;
    for (TssTabSheet* p : FPages)
        if (p->FTabShowing)
            captions << p->FCaption;
    if (Index >= 0 && Index < captions.size())
        DrawTabCaption(P, cap, ShownCaption(captions.at(Index)));
    // The handler gets the tab as drawn: off the edge, reaching into the page.
    if (OnDrawTab)
        OnDrawTab(this, r, Index, Active);
}

void TssPageControl::DrawTabCaption(QPainter& P, const TRect& Rect, const QString& Text)
{
    const QStringList lines = ssPageCaptionLines(Text);
    if (lines.isEmpty())
        return;
    const QFont font = Font().ToQFont();
    const QFontMetrics fm(font);
    const int h = fm.height();
    const int n = static_cast<int>(lines.size());
    P.save();
    P.setFont(font);
    P.setPen(ColorToQColor(Font().Color));
    const TTabPosition pos = TabPosition();
    if (pos == TTabPosition::tpTop || pos == TTabPosition::tpBottom) {
        int y = Rect.Top + std::max((Rect.Height() - h * n) / 2, 0);
        for (const QString& l : lines) {
            const int w = fm.horizontalAdvance(l);
            const int x = Rect.Left + std::max((Rect.Width() - w) / 2, 0);
            P.drawText(QRect(x, y, w + 1, h), Qt::AlignLeft | Qt::AlignTop, l);
            y += h;
        }
    } else if (FVerticalTabs && IsZenkakuString(SafeCopy(Text, 1, 1))) {
        // Vertical writing: columns from the right, each character laid
        // down a quarter turn clockwise from its cell's top-left corner at
        // the column's right edge; a character of the turn list goes a half
        // turn, from one character width further down, so that its cell
        // still covers the same stretch of the column.
        const QStringList turn = FTurnString.split(QLatin1Char(','));
        int right = Rect.Right;
        const int spare = (Rect.Width() - n * h) / 2;
        if (spare > 0)
            right -= spare;
        for (const QString& l : lines) {
            // the column is as wide as its tallest character
            const int colWidth = l.isEmpty() ? 0 : h;
            int y = Rect.Top + std::max((Rect.Height() - fm.horizontalAdvance(l)) / 2, 0);
            for (int i = 0; i < l.size(); ++i) {
                const QString ch = l.mid(i, 1);
                const int cw = fm.horizontalAdvance(ch);
                const bool turned = turn.contains(ch);
                P.save();
                P.translate(right, turned ? y + cw : y);
                P.rotate(turned ? 180 : 90);
                P.drawText(QRect(0, 0, cw + 1, h), Qt::AlignLeft | Qt::AlignTop, ch);
                P.restore();
                y += cw;
            }
            right -= colWidth;
        }
    } else if (pos == TTabPosition::tpLeft) {
        // Reading upwards.
        int x = Rect.Left + std::max((Rect.Width() - n * h) / 2, 0);
        for (const QString& l : lines) {
            const int w = fm.horizontalAdvance(l);
            int half = (Rect.Height() - w) / 2;
            if (half < 0)
                half = 2;
            P.save();
            P.translate(x, Rect.Bottom - half);
            P.rotate(-90);
            P.drawText(QRect(0, 0, w + 1, h), Qt::AlignLeft | Qt::AlignTop, l);
            P.restore();
            x += h;
        }
    } else {
        // Reading downwards.
        int x = Rect.Right - std::max((Rect.Width() - n * h) / 2, 0);
        for (const QString& l : lines) {
            const int w = fm.horizontalAdvance(l);
            int half = (Rect.Height() - w) / 2;
            if (half < 0)
                half = 2;
            P.save();
            P.translate(x, Rect.Top + half);
            P.rotate(90);
            P.drawText(QRect(0, 0, w + 1, h), Qt::AlignLeft | Qt::AlignTop, l);
            P.restore();
            x -= h;
        }
    }
    P.restore();
}
