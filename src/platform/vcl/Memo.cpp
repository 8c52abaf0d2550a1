#include "platform/vcl/Memo.h"

#include <QEvent>
#include <QTextDocument>

TCustomMemo::TCustomMemo(TComponent* AOwner, QWidget* parent) : TWinControlT<QPlainTextEdit>(AOwner, parent)
{
    FColor = clWindow;
    ApplyFont();
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] { Change(); });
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
    if (e->type() == QEvent::FontChange) {
        // The platform's edit takes margins from the font's metrics.
        const int m = std::max(1, fontMetrics().averageCharWidth() / 2);
        SetMargins(m, m);
        FontChanged();
    }
}
