#pragma once
// Dialogs whose Enter walks on over their buttons as over their fields: each
// dialog of a table is shown, and Enter on each of its named buttons leaves
// the button unpressed, the dialog open and the focus on another control;
// Space on the button named to be pressed still presses it.
#include "platform/vcl/Children.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

struct TEnterOnButtonsCase {
    const char* Name;
    // The dialog, shown and ready for keys (a dialog held by a caller of its
    // own, such as a modal Execute, comes with a deleter that leaves it).
    std::function<std::shared_ptr<QWidget>()> Make;
    std::vector<const char*> Buttons; // Enter walks on from each
    // The one Space presses at the end; none for a form that frees itself
    // when a button closes it.
    const char* Pressed;
};

inline TButton* EnterOnButtonsFind(QWidget* Dialog, const char* Name)
{
    const QString name = QString::fromLatin1(Name);
    if (auto* c = dynamic_cast<TComponent*>(Dialog))
        if (auto* b = dynamic_cast<TButton*>(c->FindComponent(name)))
            return b;
    return ChildOfType<TButton>(Dialog, name);
}

// The dialog of class T shown; freed at the end unless it freed itself
// (a form that goes when a button closes it).
template <class T>
std::shared_ptr<QWidget> ShowForEnterOnButtons()
{
    QWidget* d = new T(nullptr);
    d->show();
    return std::shared_ptr<QWidget>(d, [guard = QPointer<QWidget>(d)](QWidget*) { delete guard.data(); });
}

inline void ExpectEnterWalksOverButtons(std::initializer_list<TEnterOnButtonsCase> Cases)
{
    for (const TEnterOnButtonsCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        std::shared_ptr<QWidget> d = c.Make();
        ASSERT_TRUE(d);
        ASSERT_TRUE(WaitForWindowActive(d.get()));
        for (const char* name : c.Buttons) {
            SCOPED_TRACE(name);
            TButton* b = EnterOnButtonsFind(d.get(), name);
            ASSERT_TRUE(b);
            b->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), b) << "the button takes no focus";
            if (QApplication::focusWidget() != b)
                continue;
            // Enter presses a button through the form's dialog keys, which
            // call its click handler without Qt's clicked signal: the
            // handler itself is watched, else a press that neither closes
            // the dialog nor keeps the focus (a clear that puts the focus
            // on the first field) would pass for a step on.
            QSignalSpy clicked(b, &QAbstractButton::clicked);
            int presses = 0;
            const auto handler = b->OnClick;
            b->OnClick = [&presses, handler](TObject* S) {
                ++presses;
                if (handler)
                    handler(S);
            };
            QPointer<TButton> alive(b);
            QTest::keyClick(b, Qt::Key_Return);
            QApplication::processEvents();
            if (alive)
                b->OnClick = handler;
            EXPECT_EQ(clicked.count(), 0) << "Enter pressed the button";
            EXPECT_EQ(presses, 0) << "Enter pressed the button";
            EXPECT_TRUE(d->isVisible()) << "Enter closed the dialog";
            EXPECT_NE(QApplication::focusWidget(), b) << "Enter left the focus on the button";
            if (!d->isVisible())
                break;
        }
        if (!d->isVisible() || !c.Pressed)
            continue;
        TButton* p = EnterOnButtonsFind(d.get(), c.Pressed);
        ASSERT_TRUE(p);
        p->setFocus();
        QApplication::processEvents();
        QSignalSpy clicked(p, &QAbstractButton::clicked);
        QTest::keyClick(p, Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(clicked.count(), 1) << "Space on " << c.Pressed;
        // A dialog that frees itself when it closes is gone by now, or
        // goes with the events flushed.
        QPointer<QWidget> alive(d.get());
        if (alive)
            d->hide();
        FlushScreenEvents();
    }
}
