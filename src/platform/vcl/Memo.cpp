#include "platform/vcl/Memo.h"

#include <QEvent>
#include <QTextDocument>

TCustomMemo::TCustomMemo(TComponent* AOwner, QWidget* parent) : TWinControlT<QPlainTextEdit>(AOwner, parent)
{
    FColor = clWindow;
    ApplyFont();
    ApplyHideSelection();
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] { Change(); });
}

void TCustomMemo::SetHideSelection(bool b)
{
    FHideSelection = b;
    ApplyHideSelection();
}

// The editor paints the selection of an unfocused memo in the palette's
// inactive highlight: hiding it paints it as the text around it, following
// every change of the memo's colours.
void TCustomMemo::ApplyHideSelection()
{
    QPalette pal = palette();
    const QColor highlight =
        FHideSelection ? pal.color(QPalette::Inactive, QPalette::Base) : pal.color(QPalette::Active, QPalette::Highlight);
    const QColor highlighted = FHideSelection ? pal.color(QPalette::Inactive, QPalette::Text)
                                              : pal.color(QPalette::Active, QPalette::HighlightedText);
    if (pal.color(QPalette::Inactive, QPalette::Highlight) == highlight &&
        pal.color(QPalette::Inactive, QPalette::HighlightedText) == highlighted)
        return;
    pal.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, highlighted);
    setPalette(pal);
}

void TCustomMemo::Change()
{
    if (OnChange)
        OnChange(this);
}

int TCustomMemo::LeftMargin() const
{
    return static_cast<int>(document()->documentMargin()) + viewportMargins().left();
}

int TCustomMemo::RightMargin() const
{
    return static_cast<int>(document()->documentMargin()) + viewportMargins().right();
}

void TCustomMemo::SetMargins(int Left, int Right)
{
    // The document margin is the same on every side; what one side needs
    // beyond the other goes to the viewport.
    const int common = std::min(Left, Right);
    document()->setDocumentMargin(common);
    setViewportMargins(Left - common, 0, Right - common, 0);
}

void TCustomMemo::changeEvent(QEvent* e)
{
    TWinControlT<QPlainTextEdit>::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        ApplyHideSelection();
    if (e->type() == QEvent::FontChange) {
        // The platform's edit takes margins from the font's metrics.
        const int m = std::max(1, fontMetrics().averageCharWidth() / 2);
        SetMargins(m, m);
        FontChanged();
    }
}
