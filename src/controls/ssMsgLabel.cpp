/*
 * Shows multi-line text that can be scrolled, selected and copied. RefreshView turns the stored
 * lines into view lines, brings caret, selection and scroll position back into range, sets the
 * scroll bars and calls DrawBitmap, which renders the visible lines into bmpBase; paintEvent
 * copies a part of that image and adds the caret. Caret and selection ends are points whose x is a
 * character index and whose y is a view line. While bCanUpdate is false RefreshView does nothing.
 * BeginUpdate and EndUpdate do not count their calls, so code that may run inside another update
 * notes CanUpdate first. A new label is held back until Loaded or another EndUpdate.
 */
#include "controls/ssMsgLabel.h"

#include "platform/vcl/SysUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyle>

namespace {

const char16_t* const ssMsgLblNoOwner = u"Ownerがセットされていません。";

} // namespace

// ---- TssMsgLblStrings ----

TssMsgLblStrings::TssMsgLblStrings(TssMessageLabel* AOwner) : FOwner(AOwner)
{
    // The other methods use FOwner without a test, so a list without an owner must not come into
    // being.
    if (!AOwner)
        throw Exception(QString::fromUtf16(ssMsgLblNoOwner));
}

void TssMsgLblStrings::LinesChanged()
{
    FOwner->LinesChanged();
}

void TssMsgLblStrings::SetText(const QString& text)
{
    // Replacing the text under a hold leaves one rebuild at the end instead of one for each change
    // reported. If the caller already held the updates, they stay held and the caller's own
    // EndUpdate shows the result.
    const bool was = FOwner->CanUpdate();
    FOwner->BeginUpdate();
    TStringList::SetText(text);
    if (was)
        FOwner->EndUpdate();
}

void TssMsgLblStrings::Assign(const TStrings& Source)
{
    const bool was = FOwner->CanUpdate();
    FOwner->BeginUpdate();
    TStringList::Assign(Source);
    if (was)
        FOwner->EndUpdate();
}

bool TssMsgLblStrings::LoadFromFile(const QString& FileName)
{
    QFile f(FileName);
    // A file that cannot be opened leaves the present lines untouched. Once read, the text goes
    // through SetText, so the view is rebuilt once.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder dec("windows-31j");
    const QString text = dec.decode(f.readAll());
    SetText(text);
    return true;
}

// ---- TssClipRect ----

TssClipRect::TssClipRect(TssMessageLabel* AOwner) : FOwner(AOwner)
{
    if (!AOwner)
        throw Exception(QString::fromUtf16(ssMsgLblNoOwner));
    // Taken from the owner's size at this moment: an owner of 100 × 100 gives a right and bottom
    // edge of 95. Later resizes of the label do not move the clip.
    FRight = AOwner->width() - 5;
    FBottom = AOwner->height() - 5;
}

void TssClipRect::SetTop(int Value)
{
    if (Value == FTop)
        return;
    // The edge is held within the label's client area, so a value beyond it ends at its border.
    // The owner keeps a copy of the clip's height and is told the new one here.
    FTop = std::clamp(Value, 0, std::max(0, FOwner->LabelClientHeight()));
    FOwner->ClipHeightChanged(FBottom - FTop);
}

void TssClipRect::SetBottom(int Value)
{
    if (Value == FBottom)
        return;
    FBottom = std::clamp(Value, 0, std::max(0, FOwner->LabelClientHeight()));
    FOwner->ClipHeightChanged(FBottom - FTop);
}

void TssClipRect::SetLeft(int Value)
{
    if (Value == FLeft)
        return;
    FLeft = std::clamp(Value, 0, std::max(0, FOwner->LabelClientWidth()));
    FOwner->ClipWidthChanged(FRight - FLeft);
}

void TssClipRect::SetRight(int Value)
{
    if (Value == FRight)
        return;
    FRight = std::clamp(Value, 0, std::max(0, FOwner->LabelClientWidth()));
    FOwner->ClipWidthChanged(FRight - FLeft);
}

void TssClipRect::SetRect(const TRect& Value)
{
    // Each of the four setters makes the owner refresh; the hold joins them into one rebuild,
    // after all the edges are in place.
    const bool was = FOwner->CanUpdate();
    FOwner->BeginUpdate();
    SetRight(Value.Right);
    SetBottom(Value.Bottom);
    SetLeft(Value.Left);
    SetTop(Value.Top);
    if (was)
        FOwner->EndUpdate();
}

// ---- TssMessageLabel ----

TssMessageLabel::TssMessageLabel(TComponent* AOwner, QWidget* parent) : TWinControlT<QAbstractScrollArea>(AOwner, parent)
{
    // The size has to be set before the clip rectangle is created, as that takes its right and
    // bottom edges from it.
    resize(100, 100);
    setFocusPolicy(Qt::StrongFocus);
    SetTabStop(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    FLines = new TssMsgLblStrings(this);
    FClipRect = new TssClipRect(this);
    // TssClipRect does not report its first values to the label, so the copies of width and height
    // are filled in by hand. CalcViewCount below needs the height.
    FClipRectWidth = FClipRect->Right() - FClipRect->Left();
    FClipRectHeight = FClipRect->Bottom() - FClipRect->Top();
    FColor = clWhite;
    ApplyColor();
    ApplyFont();
    ApplyFrame();
    clpSelect = QApplication::clipboard();

    popMenu = new QMenu(this);
    FCopyItem = popMenu->addAction(QStringLiteral("コピー"));
    FCopyItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QObject::connect(FCopyItem, &QAction::triggered, popMenu, [this] { CopyToClipboard(); });
    FSelectAllItem = popMenu->addAction(QStringLiteral("すべて選択"));
    FSelectAllItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QObject::connect(FSelectAllItem, &QAction::triggered, popMenu, [this] { SelectAll(); });

    // The scroll bars take no focus of their own; a press on them still
    // makes the label the one the keys and the clipboard act on.
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
    // Drops land on the viewport, which hands them to the label.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // OnMouseMove fires with no button held as well.
    viewport()->setMouseTracking(true);

    FontMetricsChanged();
    CalcViewCount();
    // Updating waits for the end of loading (Loaded).
    bCanUpdate = false;
}

TssMessageLabel::~TssMessageLabel()
{
    // The lines and the clip rectangle are plain objects and have to be deleted here; the menu is
    // a child widget and goes with the label.
    delete FLines;
    delete FClipRect;
}

void TssMessageLabel::ApplyFrame()
{
    if (FBorderStyle == TssBorderStyle::bsSingle) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    const bool h = FScrollBar == TssScrollStyle::ssHorizontal || FScrollBar == TssScrollStyle::ssBoth;
    const bool v = FScrollBar == TssScrollStyle::ssVertical || FScrollBar == TssScrollStyle::ssBoth;
    // The bars are either on or off and do not come and go with the text, so the client size
    // depends on the settings alone. UpdateScrollBars disables a bar that has nothing to scroll.
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int TssMessageLabel::LabelClientWidth() const
{
    // A width of 100 with a frame of 2 and a scroll bar extent of 16 leaves 100 - 4 - 18 = 78; the
    // last 18 go only where a vertical bar is set.
    int w = width() - 2 * frameWidth();
    if (FScrollBar == TssScrollStyle::ssVertical || FScrollBar == TssScrollStyle::ssBoth)
        w -= style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    return w;
}

int TssMessageLabel::LabelClientHeight() const
{
    int h = height() - 2 * frameWidth();
    if (FScrollBar == TssScrollStyle::ssHorizontal || FScrollBar == TssScrollStyle::ssBoth)
        h -= style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    return h;
}

// ---- properties ----

void TssMessageLabel::SetCanSelect(bool Value)
{
    if (Value == FCanSelect)
        return;
    FCanSelect = Value;
    FSelectAllItem->setEnabled(Value);
    // A selection that is showing collapses onto the caret, so nothing stays inverted that the
    // user can no longer change.
    if (!Value && bSelecting) {
        FSelStart = FSelEnd = FCaretPosition;
        bSelecting = false;
        DrawBitmap();
    }
}

void TssMessageLabel::SetLineSpacing(int Value)
{
    Value = std::max(0, Value);
    if (Value == FLineSpacing)
        return;
    FLineSpacing = Value;
    // The line height decides how many lines fit, so the count comes before the scroll range that
    // uses it. Spacing does not change where lines wrap, so the view lines are not rebuilt; a new
    // pitch does, and therefore takes the full RefreshView.
    CalcViewCount();
    if (bCanUpdate) {
        UpdateScrollBars();
        DrawBitmap();
    }
}

void TssMessageLabel::SetPitch(int Value)
{
    Value = std::max(0, Value);
    if (Value == FPitch)
        return;
    FPitch = Value;
    RefreshView();
}

void TssMessageLabel::SetScrollBar(TssScrollStyle Value)
{
    if (Value == FScrollBar)
        return;
    FScrollBar = Value;
    ApplyFrame();
    RefreshView();
}

void TssMessageLabel::SetBorderStyle(TssBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    ApplyFrame();
    RefreshView();
}

void TssMessageLabel::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    // View line numbers mean something else once wrapping is switched, so scroll position, caret
    // and selection start again at the beginning instead of pointing at unrelated text.
    FVSPos = FHSPos = 0;
    FViewLineStart = 0;
    FCaretPosition = FSelStart = FSelEnd = QPoint(0, 0);
    bSelecting = false;
    if (Value) {
        RefreshView();
    } else {
        lstViewLines.Clear();
        RefreshView();
    }
}

void TssMessageLabel::SetFont(const TFont& f)
{
    TWinControlT<QAbstractScrollArea>::SetFont(f);
    // A font change event may lead here as well; FontMetricsChanged refreshes only when a measure
    // really differs, so a second call costs little.
    FontMetricsChanged();
}

void TssMessageLabel::SetColor(TColor c)
{
    TWinControlT<QAbstractScrollArea>::SetColor(c);
    update();
    viewport()->update();
}

void TssMessageLabel::changeEvent(QEvent* e)
{
    TWinControlT<QAbstractScrollArea>::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        FontMetricsChanged();
    // A style sheet coming or going repolishes the label with its colours.
    else if ((e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) && bCanUpdate)
        DrawBitmap();
}

// ---- updating ----

void TssMessageLabel::BeginUpdate()
{
    bCanUpdate = false;
}

void TssMessageLabel::EndUpdate()
{
    bCanUpdate = true;
    RefreshView();
}

void TssMessageLabel::Loaded()
{
    FLoading = false;
    EndUpdate();
}

void TssMessageLabel::showEvent(QShowEvent* e)
{
    TWinControlT<QAbstractScrollArea>::showEvent(e);
    // The first show ends the loading if nobody has called Loaded before. That clears FLoading, so
    // later shows do not rebuild the view.
    if (FLoading)
        Loaded();
}

void TssMessageLabel::LinesChanged()
{
    RefreshView();
}

void TssMessageLabel::ClipWidthChanged(int Value)
{
    FClipRectWidth = Value;
    RefreshView();
}

void TssMessageLabel::ClipHeightChanged(int Value)
{
    FClipRectHeight = Value;
    // The number of visible lines must be right before RefreshView, which limits the first visible
    // line and the scroll range by it.
    CalcViewCount();
    RefreshView();
}

void TssMessageLabel::ChangeScale(int M, int D)
{
    if (D == 0)
        return;
    // Scales from the present values and cuts off fractions: a right edge of 95 at 1280 / 1024
    // becomes 118. Repeated scaling carries the lost fractions along.
    const TRect r = FClipRect->Rect();
    SetScaleValues(TRect(r.Left * M / D, r.Top * M / D, r.Right * M / D, r.Bottom * M / D), FLineSpacing * M / D,
                   FPitch * M / D);
}

void TssMessageLabel::SetScaleValues(const TRect& Clip, int ALineSpacing, int APitch)
{
    // The lines are taken out while clip, spacing, pitch and font measures change, and put back at
    // the end. With updates running, EndUpdate meets an empty label and resets caret, selection
    // and scroll position, so these do not survive a scaling. SetRect limits the clip to the
    // label's present size, so a label that is to grow must be resized before.
    TStringList saved;
    saved.Assign(*FLines);
    const bool was = bCanUpdate;
    BeginUpdate();
    FLines->Clear();
    FClipRect->SetRect(Clip);
    SetLineSpacing(ALineSpacing);
    SetPitch(APitch);
    FontMetricsChanged();
    if (was)
        EndUpdate();
    FLines->Assign(saved);
}

// ---- measuring ----

void TssMessageLabel::FontMetricsChanged()
{
    const QFontMetrics fm(font());
    const int h = fm.height() + std::max(0, fm.leading());
    const int avg = fm.averageCharWidth();
    // The width lies 30 percent of the way from the average character to the widest: 8 and 18 give
    // 11. It serves as the step of the horizontal bar, not for measuring text.
    const int w = avg + static_cast<int>(std::lround((fm.maxWidth() - avg) * 0.3));
    const bool wChanged = w != iFontWidth;
    const bool hChanged = h != iFontHeight;
    iFontWidth = w;
    iFontHeight = h;
    if (hChanged)
        CalcViewCount();
    if ((wChanged || hChanged) && bCanUpdate)
        RefreshView();
}

void TssMessageLabel::CalcViewCount()
{
    // A last line that is cut off counts when more than the font height is left for it, as then
    // only its spacing is missing. With a line height of 20 and a font height of 16, a clip of 90
    // shows 4 lines and one of 98 shows 5. The lower limit of 1 avoids a division by zero.
    const int L = std::max(1, LineHeight());
    iViewCount = FClipRectHeight / L;
    if (FClipRectHeight % L > iFontHeight)
        ++iViewCount;
}

int TssMessageLabel::TextWidthOf(const QString& S) const
{
    const QFontMetrics fm(font());
    if (FPitch <= 0)
        return fm.horizontalAdvance(S);
    // With a pitch each character is measured alone and followed by the pitch, the last one too:
    // three characters of 8 with a pitch of 2 make 30. DrawBitmap advances in the same way, so
    // caret and selection match the drawn text.
    int w = 0;
    for (const QChar c : S)
        w += fm.horizontalAdvance(c) + FPitch;
    return w;
}

int TssMessageLabel::FitCount(const QString& S, int Width) const
{
    // Returns how many characters from the start of S fit into Width; the wrapping uses it for the
    // line length and PointAt for the character under the mouse. With a pitch, a character whose
    // right edge reaches Width is already left out, while the pitch behind it does not count
    // against it.
    const QFontMetrics fm(font());
    if (FPitch > 0) {
        int total = 0;
        int n = 0;
        for (const QChar c : S) {
            const int cw = fm.horizontalAdvance(c);
            if (total + cw >= Width)
                break;
            total += cw + FPitch;
            ++n;
        }
        return n;
    }
    // The longest prefix whose extent is at most Width.
    int lo = 0;
    int hi = static_cast<int>(S.size());
    while (lo < hi) {
        // Rounding up lets the search end: with lo 0 and hi 1 a mid of 0 would be tried for ever.
        // The search relies on a longer prefix not being narrower.
        const int mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(S.left(mid)) <= Width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void TssMessageLabel::CalcMaxWidth()
{
    FMaxWidth = 0;
    for (int i = 0; i < FLines->Count(); ++i)
        FMaxWidth = std::max(FMaxWidth, TextWidthOf(FLines->Strings(i)));
}

void TssMessageLabel::RefreshView()
{
    // A skipped refresh is not remembered; the EndUpdate that ends the hold rebuilds everything.
    if (!bCanUpdate)
        return;
    lstViewLines.Clear();
    if (FLines->Count() == 0) {
        FMaxWidth = 0;
        FViewLineStart = FVSPos = FHSPos = 0;
        FCaretPosition = FSelStart = FSelEnd = QPoint(0, 0);
        bSelecting = false;
    } else if (FWordWrap) {
        for (int i = 0; i < FLines->Count(); ++i) {
            const QString s = FLines->Strings(i);
            if (s.isEmpty()) {
                // An empty line gets a view line of its own with no characters, otherwise it would
                // vanish when wrapped and the caret could not stand on it.
                lstViewLines.Add({i, 1, 0});
                continue;
            }
            // Pos is stored counting from 1. A line "abcdefgh" in a clip that fits three
            // characters gives the starts 1, 4 and 7 with the counts 3, 3 and 2.
            int pos = 0;
            while (pos < s.size()) {
                // At least one character per view line, so that a clip
                // narrower than a character still ends; a surrogate pair
                // is never cut.
                int n = std::max(1, FitCount(s.mid(pos), FClipRectWidth));
                if (pos + n < s.size() && s.at(pos + n - 1).isHighSurrogate())
                    ++n;
                lstViewLines.Add({i, pos + 1, n});
                pos += n;
            }
        }
    }
    CalcMaxWidth();
    // The text may have become shorter or wrap differently, so the old points are brought back
    // into it. This needs the finished view lines, and the scroll bars and the drawing need the
    // results.
    FCaretPosition = ClampPoint(FCaretPosition);
    FSelStart = ClampPoint(FSelStart);
    FSelEnd = ClampPoint(FSelEnd);
    // The last page stays full: with 10 view lines and 4 visible, the first one shown is at most
    // 6.
    FViewLineStart = std::clamp(FViewLineStart, 0, std::max(0, ViewLineCount() - iViewCount));
    UpdateScrollBars();
    DrawBitmap();
}

// ---- view lines ----

int TssMessageLabel::ViewLineCount() const
{
    return FWordWrap ? lstViewLines.Count() : FLines->Count();
}

QString TssMessageLabel::GetViewLine(int Index) const
{
    // An index outside the view gives an empty text, so callers that measure or draw a line need
    // no test of their own.
    if (Index < 0 || Index >= ViewLineCount())
        return {};
    if (!FWordWrap)
        return FLines->Strings(Index);
    const TViewLinesInfo& v = lstViewLines.Items(Index);
    return FLines->Strings(v.Line).mid(v.Pos - 1, v.Count);
}

int TssMessageLabel::ViewLineLength(int Index) const
{
    return static_cast<int>(GetViewLine(Index).size());
}

void TssMessageLabel::SetViewLine(int Index, const QString& Value)
{
    if (Index < 0 || Index >= ViewLineCount() || GetViewLine(Index) == Value)
        return;
    const bool was = bCanUpdate;
    // Stops a refresh from within SetStrings. RefreshView clears lstViewLines, which would leave v
    // pointing at an entry that is gone; for the same reason v is finished with before the refresh
    // below.
    bCanUpdate = false;
    if (FWordWrap) {
        TViewLinesInfo& v = lstViewLines[Index];
        QString src = FLines->Strings(v.Line);
        // Only the part shown in this view line is exchanged: in "abcdef" with Pos 4 and Count 3,
        // "XY" gives "abcXY". The refresh then wraps the whole text again, so the new text may end
        // up spread over other view lines.
        src = src.left(v.Pos - 1) + Value + src.mid(v.Pos - 1 + v.Count);
        FLines->SetStrings(v.Line, src);
        v.Count = static_cast<int>(Value.size());
        bCanUpdate = was;
        RefreshView();
        return;
    }
    FLines->SetStrings(Index, Value);
    bCanUpdate = was;
    // A line outside the visible part changes nothing on screen except possibly the scroll range.
    if (Index < FViewLineStart || Index >= FViewLineStart + iViewCount) {
        CalcMaxWidth();
        UpdateScrollBars();
    } else {
        RefreshView();
    }
}

void TssMessageLabel::SetViewLineStart(int Value)
{
    Value = std::clamp(Value, 0, std::max(0, ViewLineCount() - iViewCount));
    if (Value == FViewLineStart)
        return;
    FViewLineStart = Value;
    FVSPos = Value;
    // Setting the bar's value leads to scrollContentsBy, which would call back into here. When the
    // bar itself started the change the flag is already set, and the bar is not written again.
    if (!FSyncingBars) {
        FSyncingBars = true;
        verticalScrollBar()->setValue(Value);
        FSyncingBars = false;
    }
    DrawBitmap();
}

void TssMessageLabel::SetHorzPos(int Value)
{
    // A bar keeps its own range; without one the view stops a pixel short
    // of the widest line's end.
    const bool bar = FScrollBar == TssScrollStyle::ssHorizontal || FScrollBar == TssScrollStyle::ssBoth;
    Value = std::clamp(Value, 0, std::max(0, FMaxWidth - FClipRectWidth - (bar ? 0 : 1)));
    if (Value == FHSPos)
        return;
    FHSPos = Value;
    if (!FSyncingBars) {
        FSyncingBars = true;
        horizontalScrollBar()->setValue(Value);
        FSyncingBars = false;
    }
    // The image is as wide as the widest line, so a horizontal move needs no new drawing;
    // paintEvent just copies from another x. A vertical move has to draw other lines.
    viewport()->update();
}

void TssMessageLabel::scrollContentsBy(int, int)
{
    if (FSyncingBars)
        return;
    FSyncingBars = true;
    // The image is drawn from positions, so the distances passed in are not used; both bars are
    // read instead, and an unchanged one has no effect.
    SetViewLineStart(verticalScrollBar()->value());
    SetHorzPos(horizontalScrollBar()->value());
    FSyncingBars = false;
}

void TssMessageLabel::UpdateScrollBars()
{
    FSyncingBars = true;
    QScrollBar* v = verticalScrollBar();
    const int count = ViewLineCount();
    if (count > iViewCount) {
        // The range comes before the value, since a bar limits its value to the range it has at
        // that time. With 10 view lines and 4 visible it runs from 0 to 6.
        v->setRange(0, count - iViewCount);
        v->setPageStep(std::max(1, iViewCount));
        v->setSingleStep(1);
        v->setValue(FViewLineStart);
        v->setEnabled(true);
    } else {
        v->setRange(0, 0);
        v->setEnabled(false);
    }
    QScrollBar* h = horizontalScrollBar();
    if (!FWordWrap && FMaxWidth > FClipRectWidth) {
        h->setRange(0, FMaxWidth - FClipRectWidth);
        h->setPageStep(std::max(1, FClipRectWidth));
        h->setSingleStep(std::max(1, iFontWidth + FPitch));
        h->setValue(FHSPos);
        h->setEnabled(true);
    } else {
        // Text that fits, or wraps, is shown from its left edge, whatever position was left from
        // before.
        FHSPos = 0;
        h->setRange(0, 0);
        h->setEnabled(false);
    }
    FSyncingBars = false;
}

// ---- drawing ----

void TssMessageLabel::SetStyleElements(TStyleElements Value)
{
    if (FStyleElements == Value)
        return;
    FStyleElements = Value;
    if (bCanUpdate)
        DrawBitmap();
}

// A custom style gives the label its button face and its label text where
// the label leaves those parts to it; the style sheet has put them into the
// label's palette.
QColor TssMessageLabel::BackColor() const
{
    if (TStyleManager::IsCustomStyleActive() && FStyleElements.Contains(seClient))
        return palette().color(QPalette::Button);
    return ColorToQColor(Color());
}

QColor TssMessageLabel::TextColor() const
{
    if (TStyleManager::IsCustomStyleActive() && FStyleElements.Contains(seFont))
        return palette().color(QPalette::WindowText);
    return ColorToQColor(Font().Color);
}

void TssMessageLabel::DrawBitmap()
{
    // Covers the whole text width but only the visible height. At least one pixel each way is
    // kept, because a painter cannot work on an image without a size.
    const int w = std::max(1, std::max(FMaxWidth, FClipRectWidth));
    const int h = std::max(1, FClipRectHeight);
    if (bmpBase.size() != QSize(w, h)) {
        bmpBase = QImage(w, h, QImage::Format_RGB32);
        // The label's font is measured on the screen: draw at its density.
        bmpBase.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        bmpBase.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    }
    // Noted so that paintEvent can tell when the image was drawn in colours that no longer apply.
    FBitmapBack = BackColor();
    FBitmapText = TextColor();
    bmpBase.fill(FBitmapBack);
    QPainter p(&bmpBase);
    p.setFont(font());
    p.setPen(FBitmapText);
    const QFontMetrics fm(font());
    const int count = ViewLineCount();
    // With no lines this is -1 and the loop does not run.
    const int last = std::min(FViewLineStart + iViewCount - 1, count - 1);
    for (int i = FViewLineStart; i <= last; ++i) {
        const QString s = GetViewLine(i);
        const int y = (i - FViewLineStart) * LineHeight();
        if (FPitch > 0) {
            int x = 0;
            for (const QChar c : s) {
                p.drawText(x, y + fm.ascent(), QString(c));
                x += fm.horizontalAdvance(c) + FPitch;
            }
        } else {
            // The y passed to drawText is the baseline, so the ascent is added to the top of the
            // line.
            p.drawText(0, y + fm.ascent(), s);
        }
    }
    // The selection, inverted.
    if (bSelecting && count > 0) {
        // The end lies before the start when the selection was made backwards; local copies are
        // swapped so that the anchor in FSelStart stays where it is.
        QPoint a = FSelStart;
        QPoint b = FSelEnd;
        if (b.y() < a.y() || (b.y() == a.y() && b.x() < a.x()))
            std::swap(a, b);
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        for (int i = std::max(a.y(), FViewLineStart); i <= std::min(b.y(), last); ++i) {
            const QString s = GetViewLine(i);
            const int x0 = i == a.y() ? TextWidthOf(s.left(a.x())) : 0;
            const int x1 = i == b.y() ? TextWidthOf(s.left(b.x())) : TextWidthOf(s);
            if (x1 > x0)
                p.fillRect(QRect(x0, (i - FViewLineStart) * LineHeight(), x1 - x0, LineHeight()), Qt::black);
        }
    }
    p.end();
    viewport()->update();
}

QPoint TssMessageLabel::CaretPixel() const
{
    if (ViewLineCount() == 0)
        return {FClipRect->Left(), FClipRect->Top()};
    const QString s = GetViewLine(FCaretPosition.y());
    // In viewport coordinates: the horizontal scroll is subtracted here, as it is not part of the
    // image. The result may lie outside the clip, which paintEvent checks.
    return {FClipRect->Left() + TextWidthOf(s.left(FCaretPosition.x())) - FHSPos,
            FClipRect->Top() + (FCaretPosition.y() - FViewLineStart) * LineHeight()};
}

void TssMessageLabel::paintEvent(QPaintEvent*)
{
    // A style sheet set or taken away changes the colours without telling.
    if (BackColor() != FBitmapBack || TextColor() != FBitmapText)
        DrawBitmap();
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), BackColor());
    const QRect clip(FClipRect->Left(), FClipRect->Top(), FClipRectWidth, FClipRectHeight);
    p.drawImage(clip, bmpBase, QRect(FHSPos, 0, FClipRectWidth, FClipRectHeight));
    if (hasFocus()) {
        const QPoint c = CaretPixel();
        const QRect caret(c.x(), c.y(), 2, iFontHeight);
        // A caret that is scrolled out of the clip is not drawn; one that starts inside is cut at
        // the edge. It inverts what lies under it, so it shows on both text and background.
        if (clip.contains(caret.topLeft())) {
            p.setCompositionMode(QPainter::RasterOp_NotDestination);
            p.fillRect(caret.intersected(clip), Qt::black);
        }
    }
}

void TssMessageLabel::resizeEvent(QResizeEvent* e)
{
    TWinControlT<QAbstractScrollArea>::resizeEvent(e);
    viewport()->update();
}

// ---- caret, keys and selection ----

QPoint TssMessageLabel::ClampPoint(QPoint P) const
{
    const int count = ViewLineCount();
    if (count == 0)
        return {0, 0};
    const int y = std::clamp(P.y(), 0, count - 1);
    return {std::clamp(P.x(), 0, ViewLineLength(y)), y};
}

void TssMessageLabel::MoveCaret(QPoint P, bool Extend)
{
    // Callers may pass points outside the text, such as one line above the first; they are limited
    // here. Extending moves only FSelEnd, so FSelStart remains the fixed end until a move without
    // Extend sets both.
    P = ClampPoint(P);
    FCaretPosition = P;
    if (Extend) {
        FSelEnd = P;
    } else {
        FSelStart = P;
        FSelEnd = P;
    }
    bSelecting = FSelStart != FSelEnd;
    ScrollCaretIntoView();
    DrawBitmap();
}

void TssMessageLabel::ScrollCaretIntoView()
{
    const int y = FCaretPosition.y();
    if (y < FViewLineStart)
        SetViewLineStart(y);
    else if (iViewCount > 0 && y >= FViewLineStart + iViewCount)
        SetViewLineStart(y - iViewCount + 1);
    if (!FWordWrap) {
        const int px = TextWidthOf(GetViewLine(y).left(FCaretPosition.x()));
        if (px < FHSPos)
            SetHorzPos(px);
        else if (px > FHSPos + FClipRectWidth - 2)
            SetHorzPos(px - FClipRectWidth + 2);
    }
}

bool TssMessageLabel::WantsKey(Word Key, TShiftState Shift) const
{
    if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN)
        return true;
    return TWinControlT<QAbstractScrollArea>::WantsKey(Key, Shift);
}

void TssMessageLabel::KeyDown(Word& Key, TShiftState Shift)
{
    TWinControlT<QAbstractScrollArea>::KeyDown(Key, Shift);
    // The base runs first, and a key that has become 0 there counts as used. In the same way Key
    // is set to 0 below for each key handled here.
    if (Key == 0)
        return;
    const bool ctrl = Shift.Contains(TShiftFlag::ssCtrl);
    const bool shift = Shift.Contains(TShiftFlag::ssShift);
    // Both shortcuts are used up even when selecting is off, so they do not go on to anyone else.
    if (ctrl && Key == 'C') {
        if (FCanSelect)
            CopyToClipboard();
        Key = 0;
        return;
    }
    if (ctrl && Key == 'A') {
        if (FCanSelect)
            SelectAll();
        Key = 0;
        return;
    }
    const int count = ViewLineCount();
    if (count == 0)
        return;
    QPoint p = FCaretPosition;
    switch (Key) {
    case VK_LEFT: p.rx() = std::max(0, p.x() - 1); break;
    case VK_RIGHT: p.rx() = std::min(ViewLineLength(p.y()), p.x() + 1); break;
    case VK_UP: p.ry() -= 1; break;
    case VK_DOWN: p.ry() += 1; break;
    case VK_HOME:
        if (ctrl)
            p = QPoint(0, 0);
        else
            p.rx() = 0;
        break;
    case VK_END:
        if (ctrl)
            p = QPoint(ViewLineLength(count - 1), count - 1);
        else
            p.rx() = ViewLineLength(p.y());
        break;
    case VK_PRIOR:
        p.ry() = std::max(0, p.y() - iViewCount);
        SetViewLineStart(FViewLineStart - iViewCount);
        break;
    case VK_NEXT:
        p.ry() = std::min(count - 1, p.y() + iViewCount);
        SetViewLineStart(FViewLineStart + iViewCount);
        break;
    default: return;
    }
    // An arrow key with Ctrl does not move the caret and is not marked as used.
    if (ctrl && Key != VK_HOME && Key != VK_END)
        return;
    MoveCaret(p, shift && FCanSelect);
    Key = 0;
}

QString TssMessageLabel::SelText() const
{
    if (ViewLineCount() == 0)
        return {};
    QPoint a = FSelStart;
    QPoint b = FSelEnd;
    if (b.y() < a.y() || (b.y() == a.y() && b.x() < a.x()))
        std::swap(a, b);
    // The selection is put together from view lines joined by "\r\n", so a wrapped line is copied
    // with a break at each place where it wraps. Without a selection both ends coincide and the
    // result is empty.
    QStringList parts;
    for (int i = a.y(); i <= b.y(); ++i) {
        const QString s = GetViewLine(i);
        const int from = i == a.y() ? a.x() : 0;
        const int to = i == b.y() ? b.x() : static_cast<int>(s.size());
        parts << s.mid(from, std::max(0, to - from));
    }
    return parts.join(QStringLiteral("\r\n"));
}

void TssMessageLabel::CopyToClipboard()
{
    clpSelect = QApplication::clipboard();
    clpSelect->setText(SelText());
}

void TssMessageLabel::SelectAll()
{
    // FCanSelect is not asked here; KeyDown and the menu item's state see to that. The view
    // scrolls to the end, where the caret goes.
    const int count = ViewLineCount();
    if (count == 0)
        return;
    FSelStart = QPoint(0, 0);
    FSelEnd = QPoint(ViewLineLength(count - 1), count - 1);
    FCaretPosition = FSelEnd;
    bSelecting = FSelStart != FSelEnd;
    ScrollCaretIntoView();
    DrawBitmap();
}

void TssMessageLabel::UpdateMenuItems()
{
    const bool lines = ViewLineCount() > 0;
    FCopyItem->setEnabled(FCanSelect && lines && !SelText().isEmpty());
    FSelectAllItem->setEnabled(FCanSelect && lines);
}

void TssMessageLabel::contextMenuEvent(QContextMenuEvent* e)
{
    // The state of the items is worked out just before the menu opens, as selection and lines may
    // have changed since the last time.
    UpdateMenuItems();
    popMenu->popup(e->globalPos());
}

// ---- mouse ----

QPoint TssMessageLabel::PointAt(const QPoint& Pixel) const
{
    const int count = ViewLineCount();
    if (count == 0)
        return {0, 0};
    const int L = std::max(1, LineHeight());
    // A point above the clip counts as the first visible line, and one below as the last line
    // shown. The column is the number of characters that fit before the point: at 13 pixels with
    // characters of 8 and no pitch it is 1, so the caret goes in front of the character that was
    // hit.
    int line = FViewLineStart + std::max(0, Pixel.y() - FClipRect->Top()) / L;
    line = std::min({line, FViewLineStart + std::max(0, iViewCount - 1), count - 1});
    const int x = FitCount(GetViewLine(line), Pixel.x() - FClipRect->Left() + FHSPos);
    return {x, line};
}

void TssMessageLabel::mousePressEvent(QMouseEvent* e)
{
    // The left button sets a new fixed end for a selection. Other buttons only take the focus, so
    // a selection survives the press that opens the menu.
    if (e->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        MoveCaret(PointAt(e->position().toPoint()), false);
        FMouseSelecting = true;
    } else {
        setFocus(Qt::MouseFocusReason);
    }
    e->accept();
    if (OnMouseDown) {
        const QPoint pos = e->position().toPoint();
        OnMouseDown(this, ssGridButton(e->button()), ssGridMouseShift(e), pos.x(), pos.y());
    }
}

bool TssMessageLabel::event(QEvent* e)
{
    // Presses inside the viewport arrive through mousePressEvent; this is
    // the frame around it, which the scroll area would otherwise ignore.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        setFocus(Qt::MouseFocusReason);
    return TWinControlT<QAbstractScrollArea>::event(e);
}

bool TssMessageLabel::eventFilter(QObject* Watched, QEvent* e)
{
    if ((Watched == verticalScrollBar() || Watched == horizontalScrollBar())
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick))
        setFocus(Qt::MouseFocusReason);
    // The scroll bar goes on to scroll.
    return TWinControlT<QAbstractScrollArea>::eventFilter(Watched, e);
}

void TssMessageLabel::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // Mouse tracking also reports moves without a button, so a selection needs both the press
    // noted here and the button still held.
    if (FMouseSelecting && (e->buttons() & Qt::LeftButton) && FCanSelect)
        MouseSelectTo(pos);
    if (OnMouseMove)
        OnMouseMove(this, ssGridMouseShift(e), pos.x(), pos.y());
}

void TssMessageLabel::MouseSelectTo(const QPoint& pos)
{
    // PointAt does not leave the visible lines, so a drag with it alone could not scroll. Outside
    // the clip the end steps on from FSelEnd instead, and MoveCaret limits it and scrolls after
    // it. Above and below are tested first and win over left and right.
    QPoint p = PointAt(pos);
    // Beyond the clip rectangle the end point moves on, one step per move.
    if (pos.y() < FClipRect->Top())
        p = QPoint(FSelEnd.x(), FSelEnd.y() - 1);
    else if (pos.y() > FClipRect->Bottom())
        p = QPoint(FSelEnd.x(), FSelEnd.y() + 1);
    else if (pos.x() < FClipRect->Left())
        p = QPoint(FSelEnd.x() - 1, p.y());
    else if (pos.x() > FClipRect->Right())
        p = QPoint(FSelEnd.x() + 1, p.y());
    MoveCaret(p, true);
}

void TssMessageLabel::mouseReleaseEvent(QMouseEvent* e)
{
    FMouseSelecting = false;
    // Click comes before OnMouseUp, and by then the drag selection has already ended.
    if (e->button() == Qt::LeftButton)
        Click();
    if (OnMouseUp) {
        const QPoint pos = e->position().toPoint();
        OnMouseUp(this, ssGridButton(e->button()), ssGridMouseShift(e), pos.x(), pos.y());
    }
}

// ---- dragging onto the label ----

// Without OnDragOver nothing is taken; with it the drop is taken unless the
// handler says no.
bool TssMessageLabel::DragOver(QDropEvent* e, TDragState State)
{
    // Leaving comes without an event; the handler then gets the last known position and source. A
    // drag from another program has no source widget, so its source is null.
    if (e) {
        FDragPos = e->position().toPoint();
        FDragWidget = qobject_cast<QWidget*>(e->source());
    }
    FDragAccepted = false;
    if (!OnDragOver)
        return false;
    bool accept = true;
    TObject* source = FDragWidget ? TFocusRules::ControlOf(FDragWidget) : nullptr;
    OnDragOver(this, source, FDragPos.x(), FDragPos.y(), State, accept);
    FDragAccepted = accept;
    return accept;
}

void TssMessageLabel::dragEnterEvent(QDragEnterEvent* e)
{
    if (!OnDragOver) {
        e->ignore();
        return;
    }
    // The label stays the drag's target even when it refuses here, so that
    // every move over it asks again; a refusal only takes no drop.
    e->accept();
    if (DragOver(e, TDragState::dsDragEnter))
        e->acceptProposedAction();
    else
        e->setDropAction(Qt::IgnoreAction);
}

void TssMessageLabel::dragMoveEvent(QDragMoveEvent* e)
{
    if (DragOver(e, TDragState::dsDragMove))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TssMessageLabel::dragLeaveEvent(QDragLeaveEvent* e)
{
    // The handler hears of the leaving before the source is forgotten, as it is still given that
    // source.
    DragOver(nullptr, TDragState::dsDragLeave);
    FDragWidget = nullptr;
    FDragAccepted = false;
    e->accept();
}

void TssMessageLabel::dropEvent(QDropEvent* e)
{
    const QPoint pos = e->position().toPoint();
    QWidget* w = qobject_cast<QWidget*>(e->source());
    TObject* source = w ? TFocusRules::ControlOf(w) : nullptr;
    // The answer of the last step is copied and the drag state cleared before the handler runs, so
    // nothing of this drag is left for the next one.
    const bool accepted = FDragAccepted;
    FDragWidget = nullptr;
    FDragAccepted = false;
    // Only where the last step over the label took the drop.
    if (!accepted || !OnDragDrop) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    OnDragDrop(this, source, pos.x(), pos.y());
}

void TssMessageLabel::wheelEvent(QWheelEvent* e)
{
    const int d = e->angleDelta().y();
    // One view line for each event, whatever the size of the turn; SetViewLineStart stops at both
    // ends. The event is accepted there too, so the wheel does not go on to scroll a parent.
    if (d != 0)
        SetViewLineStart(FViewLineStart + (d > 0 ? -1 : 1));
    e->accept();
}

void TssMessageLabel::focusInEvent(QFocusEvent* e)
{
    TWinControlT<QAbstractScrollArea>::focusInEvent(e);
    // The caret is painted only while the label has the focus; a repaint is enough to show it,
    // without drawing the image again.
    viewport()->update();
}

void TssMessageLabel::focusOutEvent(QFocusEvent* e)
{
    TWinControlT<QAbstractScrollArea>::focusOutEvent(e);
    viewport()->update();
}
