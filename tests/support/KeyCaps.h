#pragma once
// Whether the buttons that keys press name their keys: every button of a
// screen named btnF<n> (pressed by F<n>) or btnTb<n> (pressed by Ctrl+F<n>)
// that is shown and captioned shows its key's cap once painted, or, where
// the button is too small for a cap (the month buttons), names the key at
// the head of its hint.
#include "shell/TFMWGPR_011.h"
#include "shell/WGPRKeyCap.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

// The keys of the captioned buttons that do not show their key, as
// "btnTb2 (Ctrl+F2) 修正"; empty when all do.
inline QStringList ButtonsWithoutKeyShown(QWidget* Screen)
{
    static const QRegularExpression named(QStringLiteral("^btn(F|Tb)(\\d+)$"));
    QStringList missing;
    for (TssButton* b : Screen->findChildren<TssButton*>()) {
        const QRegularExpressionMatch m = named.match(b->objectName());
        if (!m.hasMatch() || !b->isVisibleTo(Screen) || b->Caption().trimmed().isEmpty())
            continue;
        const QString key = TWGPR_KeyName(m.captured(2).toInt(), m.captured(1) == u"Tb");
        // Painting puts the glyph in step with the caption.
        (void)b->grab();
        if (b->Glyph() == TWGPR_KeyGlyph(key) || b->Glyph() == TWGPR_NarrowKeyGlyph(key)
            || b->toolTip().startsWith(key + u' '))
            continue;
        missing << b->objectName() + QStringLiteral(" (") + key + QStringLiteral(") ") + b->Caption().trimmed();
    }
    return missing;
}

inline void ExpectKeysShown(QWidget* Screen)
{
    EXPECT_EQ(ButtonsWithoutKeyShown(Screen), QStringList()) << Screen->windowTitle().toStdString();
}

// Whether the caption of a button shows whole: laid out as the button
// paints it (its key's cap, spacing and margin), but with the text at its
// full width, it must lie inside the button's frame.
inline bool CaptionFitsButton(TssButton* B)
{
    const QString caption = B->Caption();
    if (caption.trimmed().isEmpty())
        return true;
    (void)B->grab();
    const QFontMetrics fm(B->Font().ToQFont());
    const QSize text = fm.boundingRect(QRect(0, 0, 100000, 0), Qt::TextShowMnemonic, caption).size();
    TPoint glyphAt;
    TRect textAt;
    const QSize glyph = B->GlyphObject()->GlyphSize();
    TButtonGlyph::CalcButtonLayout(TRect(0, 0, B->width(), B->height()), TPoint{0, 0}, glyph, text, B->Layout(),
                                   B->Margin(), B->Spacing(), glyphAt, textAt);
    // The 3-D frame takes two pixels on each side.
    const int inner = 2;
    const bool glyphIn = glyph.isEmpty() || (glyphAt.X >= inner && glyphAt.X + glyph.width() <= B->width() - inner);
    return glyphIn && textAt.Left >= inner && textAt.Right <= B->width() - inner;
}

// The bar buttons (btnF<n>, btnTb<n>) of Screen whose caption is cut, as
// "btnTb7 共有設定 (98 wide)"; empty when every caption shows whole.
inline QStringList BarButtonsWithCutCaption(QWidget* Screen)
{
    static const QRegularExpression named(QStringLiteral("^btn(F|Tb)(\\d+)$"));
    QStringList cut;
    for (TssButton* b : Screen->findChildren<TssButton*>()) {
        if (!named.match(b->objectName()).hasMatch() || !b->isVisibleTo(Screen) || CaptionFitsButton(b))
            continue;
        cut << b->objectName() + u' ' + b->Caption().trimmed() + QStringLiteral(" (") + QString::number(b->width())
                   + QStringLiteral(" wide)");
    }
    return cut;
}
