#include "controls/ssTabControl.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Themes.h"

#include <QPainter>
#include <QRegion>
#include <QTabBar>

TssTabControl::TssTabControl(TComponent* AOwner, QWidget* parent) : TTabControl(AOwner, parent)
{
    FUpdR = TRect(0, 0, width(), height());
    // The strip is a stop of the Tab key: the screens place the controls
    // of a tab beside it, not inside, so holding the focus itself is the
    // only way a keyboard user reaches Ctrl+Tab and the arrows. A click on
    // a tab leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

TssTabControl::~TssTabControl() = default;

void TssTabControl::CreateWnd()
{
    TTabControl::CreateWnd();
    FUpdR = TRect(0, 0, width(), height());
    SetTabIndex(FOldTabIndex);
}

void TssTabControl::DestroyWnd()
{
    FOldTabIndex = TabIndex();
    FScrollArrowsKnown = false;
    TTabControl::DestroyWnd();
}

void TssTabControl::FullRepaint()
{
    ++FRepaintCount;
    update();
    if (TabBar())
        TabBar()->update();
}

void TssTabControl::Change()
{
    TTabControl::Change();
    FullRepaint();
}

void TssTabControl::SetColor(TColor c)
{
    if (c == FColor)
        return;
    FColor = c;
    FullRepaint();
}

void TssTabControl::SetUseTabSpaceColor(bool Value)
{
    if (Value == FUseTabSpaceColor)
        return;
    FUseTabSpaceColor = Value;
    if (isVisible())
        FullRepaint();
}

void TssTabControl::SetTabSpaceColor(TColor Value)
{
    if (Value == FTabSpaceColor)
        return;
    FTabSpaceColor = Value;
    if (FUseTabSpaceColor && isVisible())
        FullRepaint();
}

bool TssTabControl::DialogKey(Word Key, TShiftState Shift)
{
    // Only while the focus is inside: a strip elsewhere on the form must
    // not switch under the user's hands.
    if (Key != VK_TAB || !Shift.Contains(ssCtrl) || !ContainsFocus())
        return false;
    if (TabCount() > 1 && CanChange()) {
        int i = TabIndex();
        if (Shift.Contains(ssShift))
            i = i <= 0 ? TabCount() - 1 : i - 1;
        else
            i = i >= TabCount() - 1 ? 0 : i + 1;
        SetTabIndex(i);
        Change();
    }
    return true;
}

TColor TssTabControl::ParentColor() const
{
    QWidget* p = parentWidget();
    TColor c = clBtnFace;
    if (auto* f = dynamic_cast<TForm*>(p))
        c = f->Color();
    else if (auto* panel = dynamic_cast<TPanel*>(p))
        c = panel->Color();
    return c == clDefault ? clBtnFace : c;
}

TRect TssTabControl::PageArea() const
{
    const TRect d = DisplayRect();
    TRect r(0, d.Top, width(), d.Bottom);
    r.Top -= TabPosition() == TTabPosition::tpTop ? 2 : 4;
    if (TabPosition() == TTabPosition::tpTop)
        r.Bottom += 2;
    return r;
}

void TssTabControl::PaintBackground(QPainter& P)
{
    TTabControl::PaintBackground(P);
    const bool styled = TStyleManager::IsCustomStyleActive();
    if (!styled && ColorToRGB(ParentColor()) != ColorToRGB(FColor)) {
        // The part of the area to repaint that lies in the page area.
        // The frame drawn by the platform stays visible around the fill.
        const QRect upd = FUpdR.Width() > 0 ? FUpdR.ToQRect() : rect();
        const QRect inside = DisplayRect().ToQRect().adjusted(-1, -1, 1, 1);
        P.fillRect(PageArea().ToQRect().intersected(inside).intersected(upd), ColorToQColor(FColor));
    }
    if (styled && FUseTabSpaceColor) {
        const TRect d = DisplayRect();
        QRect band;
        switch (TabPosition()) {
        case TTabPosition::tpTop: band = QRect(0, 0, width(), d.Top); break;
        case TTabPosition::tpBottom: band = QRect(0, d.Bottom, width(), height() - d.Bottom); break;
        case TTabPosition::tpLeft: band = QRect(0, 0, d.Left, height()); break;
        case TTabPosition::tpRight: band = QRect(d.Right, 0, width() - d.Right, height()); break;
        }
        P.fillRect(band, ColorToQColor(FTabSpaceColor));
    }
}

void TssTabControl::paintEvent(QPaintEvent* e)
{
    FUpdR = TRect(e->rect());
    TTabControl::paintEvent(e);
}

void TssTabControl::DrawCaption(QPainter& P, TRect R, const QString& Text)
{
    const QFontMetrics fm(Font().ToQFont());
    const int th = fm.height();
    int top;
    if (TabPosition() == TTabPosition::tpTop) {
        R.Top += 2;
        top = R.Top + (R.Height() - th - 1) / 2;
    } else {
        R.Bottom -= 2;
        top = R.Top + (R.Height() - th + 3) / 2;
    }
    const int w = fm.horizontalAdvance(QString(Text).remove(QLatin1Char('&')));
    const int left = R.Left + (R.Width() - w) / 2;
    P.setFont(Font().ToQFont());
    P.setPen(ColorToQColor(Font().Color));
    P.drawText(QRect(left, top, w + 2, th), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, Text);
}

void TssTabControl::PaintFocus(QPainter& P)
{
    const int cur = TabIndex();
    if (!hasFocus() || cur < 0)
        return;
    // Inside the selected tab, 1 pixel in from its sides and outer edge.
    const TRect r = TabRect(cur);
    QRect mark(r.Left + 1, r.Top, r.Width() - 2, r.Height());
    switch (TabPosition()) {
    case TTabPosition::tpTop: mark.adjust(0, 1, 0, 0); break;
    case TTabPosition::tpBottom: mark.adjust(0, 0, 0, -1); break;
    case TTabPosition::tpLeft: mark = QRect(r.Left + 1, r.Top + 1, r.Width() - 1, r.Height() - 2); break;
    case TTabPosition::tpRight: mark = QRect(r.Left, r.Top + 1, r.Width() - 1, r.Height() - 2); break;
    }
    const int arrows = ScrollArrowsStart();
    if (arrows >= 0 && mark.right() >= arrows)
        mark.setRight(arrows - 1);
    if (mark.width() > 4 && mark.height() > 4)
        PaintFocusMark(P, mark);
}

void TssTabControl::AfterStripPaint(QPainter& P)
{
    if (TStyleManager::IsCustomStyleActive()) {
        PaintFocus(P);
        return;
    }
    const int cur = TabIndex();
    const TColor parentColor = ColorToRGB(ParentColor());
    const int arrows = ScrollArrowsStart();
    const TRect d = DisplayRect();
    const bool top = TabPosition() == TTabPosition::tpTop;
    const TRect active = cur >= 0 ? TabRect(cur) : TRect();
    P.save();
    for (int i = 0; i < TabCount(); ++i) {
        if (i == cur)
            continue;
        TRect r = TabRect(i);
        if (arrows >= 0 && r.Left >= arrows)
            break;
        // Whether the tab lies on the row of the selected one (the row next
        // to the page when the tabs take several rows).
        const bool activeRow = cur >= 0 && r.Top == active.Top && r.Bottom == active.Bottom;
        r.Left += 2;
        r.Right -= 2;
        // With several rows the tab stops 2 pixels short of its page side,
        // where the next row begins.
        TRect shrunk = r;
        if (MultiLine()) {
            if (top)
                shrunk.Bottom -= 2;
            else
                shrunk.Top += 2;
        }
        const QFontMetrics fm(Font().ToQFont());
        if (TabWidth() == 0 && fm.horizontalAdvance(TabText(i)) < r.Width() - 8) {
            // Clear the face and draw the caption again, centred.
            TRect face = shrunk;
            if (top)
                face.Top += 2;
            else
                face.Bottom -= 2;
            P.fillRect(face.ToQRect().adjusted(1, 1, -1, -1), ColorToQColor(clBtnFace));
            DrawCaption(P, r, TabText(i));
        }
        if (parentColor != ColorToRGB(clBtnFace)) {
            // A band of button face on the page side of the tab.
            QRect band = top ? QRect(shrunk.Left, shrunk.Bottom - 2, shrunk.Width(), 2)
                             : QRect(shrunk.Left, shrunk.Top, shrunk.Width(), 2);
            if (arrows >= 0)
                band.setRight(std::min(band.right(), arrows - 1));
            QRegion region(band);
            // On the selected tab's row the part under the selected tab stays.
            if (MultiLine() && activeRow)
                region -= QRect(active.Left, band.top(), active.Width(), band.height());
            for (const QRect& part : region)
                P.fillRect(part, ColorToQColor(clBtnFace));
        }
        if (OnDrawTab && ColorToRGB(FColor) != ColorToRGB(clBtnFace))
            OnDrawTab(this, TabRect(i), i, false);
    }
    if (cur >= 0) {
        TRect r = TabRect(cur);
        TRect fill = r;
        fill.Left = std::max(fill.Left, d.Left - 2);
        fill.Right = std::min(fill.Right, d.Right + 2);
        if (arrows >= 0)
            fill.Right = std::min(fill.Right, arrows);
        if (top)
            fill.Bottom += 2;
        else
            fill.Top -= 2;
        // In every colour, button face too: the selected tab is drawn as
        // the inactive ones are, not left to the platform's look.
        P.fillRect(fill.ToQRect().adjusted(1, 1, -1, 0), ColorToQColor(FColor));
        DrawCaption(P, TRect(r.Left + 2, r.Top, r.Right - 2, r.Bottom), TabText(cur));
        if (arrows >= 0 && r.Right > arrows)
            P.fillRect(QRect(arrows, r.Top, r.Right - arrows, r.Height() + 3), ColorToQColor(parentColor));
        if (OnDrawTab && ColorToRGB(FColor) != ColorToRGB(clBtnFace))
            OnDrawTab(this, r, cur, true);
    }
    P.restore();
    PaintFocus(P);
}

void TssTabControl::StripScrolled()
{
    // The first scroll by the strip's arrows makes them known; every
    // scroll by them repaints the whole control.
    FScrollArrowsKnown = true;
    FullRepaint();
}

void TssTabControl::focusInEvent(QFocusEvent* e)
{
    TTabControl::focusInEvent(e);
    FbFocused = true;
    FullRepaint();
}

void TssTabControl::focusOutEvent(QFocusEvent* e)
{
    TTabControl::focusOutEvent(e);
    FbFocused = false;
    FullRepaint();
}
