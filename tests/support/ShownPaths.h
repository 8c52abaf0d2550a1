#pragma once
// Whether a screen shows a drive letter: the texts of its shown labels,
// fields, buttons and list entries that carry one ("C:", "D:\...") or name
// a disk the way another system did ("ローカル ディスク").
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

inline QStringList TextsWithDriveLetters(QWidget* Screen)
{
    static const QRegularExpression drive(QStringLiteral("(^|[^A-Za-z0-9])[A-Za-z]:($|[\\\\/]|[^A-Za-z0-9])"));
    QStringList texts;
    for (QWidget* w : Screen->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Screen))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            texts << l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            texts << e->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            texts << b->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
    }
    texts << Screen->windowTitle();
    QStringList found;
    for (const QString& t : texts)
        if (drive.match(t).hasMatch() || t.contains(QStringLiteral("ディスク (")))
            found << t;
    return found;
}
