#pragma once
// Whether the buttons that keys press name their keys: every button of a
// screen named btnF<n> (pressed by F<n>) or btnTb<n> (pressed by Ctrl+F<n>)
// that is shown and captioned shows its key's cap once painted, or, where
// the button is too small for a cap (the month buttons), names the key at
// the head of its hint.
#include "shell/TFMWGPR_011.h"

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
        if (b->Glyph() == TWGPR_KeyGlyph(key) || b->toolTip().startsWith(key + u' '))
            continue;
        missing << b->objectName() + QStringLiteral(" (") + key + QStringLiteral(") ") + b->Caption().trimmed();
    }
    return missing;
}

inline void ExpectKeysShown(QWidget* Screen)
{
    EXPECT_EQ(ButtonsWithoutKeyShown(Screen), QStringList()) << Screen->windowTitle().toStdString();
}
