/*
 * Turns an edit mask into a Qt input mask and reads the value back out of the text shown.
 * SetEditMask records for each shown place whether it is a literal, and Text walks the displayed
 * text against that record, so SetEditMask and MaskToQt have to agree on which mask characters
 * take up a place. When the edit gains the focus or the left mouse button is released, the caret
 * is put on a single selected character.
 */
#include "platform/vcl/MaskEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner, QWidget* parent) : TEdit(AOwner, parent)
{
}

// The save-literals part does not go into Qt's mask: "000-0000;0;_" becomes "999-9999;_".
QString TCustomMaskEdit::MaskToQt(const QString& Mask)
{
    if (Mask.isEmpty())
        return QString();
    const QStringList parts = Mask.split(QLatin1Char(';'));
    const QString m = parts.at(0);
    QChar blank = QLatin1Char('_');
    if (parts.size() > 2 && !parts.at(2).isEmpty())
        blank = parts.at(2).at(0);
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString q;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        switch (c.unicode()) {
        case 'L': q += QLatin1Char('A'); break;
        case 'l': q += QLatin1Char('a'); break;
        case 'A': q += QLatin1Char('N'); break;
        case 'a': q += QLatin1Char('n'); break;
        case 'C': q += QLatin1Char('X'); break;
        case 'c': q += QLatin1Char('x'); break;
        // The two notations use 0 and 9 the other way round: Qt's 9 is the required digit.
        case '0': q += QLatin1Char('9'); break;
        case '9': q += QLatin1Char('0'); break;
        case '#': q += QLatin1Char('#'); break;
        case '!': break;
        case '<':
            // Both characters are consumed here, or the > would go on to switch on upper case.
            if (i + 1 < m.size() && m.at(i + 1) == QLatin1Char('>')) {
                q += QLatin1Char('!');
                ++i;
            } else {
                q += QLatin1Char('<');
            }
            break;
        case '>': q += QLatin1Char('>'); break;
        case '_': q += QLatin1Char(' '); break;
        case '\\':
            if (i + 1 < m.size()) {
                ++i;
                q += QLatin1Char('\\');
                q += m.at(i);
            }
            break;
        default:
            if (qtSpecial.contains(c))
                q += QLatin1Char('\\');
            q += c;
            break;
        }
    }
    return q + QLatin1Char(';') + blank;
}

void TCustomMaskEdit::SetEditMask(const QString& Mask)
{
    FEditMask = Mask;
    const QStringList parts = Mask.split(QLatin1Char(';'));
    FSaveLiterals = !(parts.size() > 1 && parts.at(1) == QLatin1String("0"));
    FBlank = (parts.size() > 2 && !parts.at(2).isEmpty()) ? parts.at(2).at(0) : QLatin1Char('_');
    FLiteral.clear();
    const QString m = parts.at(0);
    static const QString places = QStringLiteral("LlAaCc09#");
    // Case markers take up no place and add no entry; an escaped character adds one for the pair.
    // ">L0-0" gives false, false, true, false.
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == QLatin1Char('!') || c == QLatin1Char('>'))
            continue;
        if (c == QLatin1Char('<')) {
            if (i + 1 < m.size() && m.at(i + 1) == QLatin1Char('>'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            ++i;
            FLiteral.push_back(true);
            continue;
        }
        FLiteral.push_back(!places.contains(c));
    }
    setInputMask(MaskToQt(Mask));
}

QString TCustomMaskEdit::EditText() const
{
    return displayText();
}

QString TCustomMaskEdit::Text() const
{
    if (!IsMasked())
        return text();
    // With "000-0000;0;_" and "123-4___" shown, the result is "1234" and three spaces.
    const QString shown = displayText();
    QString r;
    for (int i = 0; i < shown.size(); ++i) {
        const bool literal = i < FLiteral.size() && FLiteral.at(i);
        if (literal && !FSaveLiterals)
            continue;
        r += (!literal && shown.at(i) == FBlank) ? QLatin1Char(' ') : shown.at(i);
    }
    return r;
}

void TCustomMaskEdit::SetText(const QString& t)
{
    setText(t);
}

void TCustomMaskEdit::SetCursor(int Pos)
{
    if (Pos < 0)
        Pos = 0;
    const int maxChars = static_cast<int>(displayText().size());
    // At the end there is no character to select, so the caret just stands there.
    if (!IsMasked() || Pos >= maxChars) {
        setCursorPosition(std::min(Pos, maxChars));
        return;
    }
    // One past Pos, so that Shift+Left selects back over the character at Pos.
    setCursorPosition(Pos + 1);
    FCaretKey = true;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::ShiftModifier);
    try {
        QApplication::sendEvent(this, &press);
        QApplication::sendEvent(this, &release);
    } catch (...) {
        // Cleared on a throw too, or CaretKeyState would go on reporting the keys as pressed.
        FCaretKey = false;
        throw;
    }
    FCaretKey = false;
}

void TCustomMaskEdit::CheckCursor()
{
    // An existing selection, such as one dragged with the mouse, is kept.
    if (IsMasked() && !hasSelectedText())
        SetCursor(cursorPosition());
}

void TCustomMaskEdit::focusInEvent(QFocusEvent* e)
{
    TEdit::focusInEvent(e);
    CheckCursor();
}

void TCustomMaskEdit::mouseReleaseEvent(QMouseEvent* e)
{
    TEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        CheckCursor();
}
