#pragma once
// Every screen and dialog the main menu opens, offscreen on a company of
// its own, page by page of the menu. Each window that comes up is handed
// once (by its title) to the test's look, once it has been shown for a
// moment, and then closed, so the flows go on to the windows that follow.
#include "MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <functional>

class EveryScreenVisit : public MenuFixture {
protected:
    // The look at one window: Where names the menu entry and the window.
    using TLook = std::function<void(const QString& Where, QWidget* Window)>;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        std::vector<const char*> ids;
        for (const TQBMenuEntry& e : QBMenuEntries()) {
            const QString id = MenuIdOfName(e.Name);
            if (!id.isEmpty())
                FIds.push_back(id.toLatin1());
        }
        for (const QByteArray& id : FIds)
            ids.push_back(id.constData());
        OpenMenu(ids, dmrNo);
        RegisterBuiltMenuScreens();
        RegisterSlipEntryScreens();
    }

    // Entries that would end the program, run the monthly update or a
    // backup: nothing of theirs is a screen of its own.
    static bool LeftOut(const QString& MenuId)
    {
        static const QSet<QString> out{QStringLiteral("I5_1"), QStringLiteral("I5_2"), QStringLiteral("I6_1")};
        return out.contains(MenuId);
    }

    // Looks at every window shown beside the menu that has been up for a
    // moment (its activation has captioned its bars), then closes it; a
    // window that will not close is cancelled or hidden after a few tries.
    void LookAndClose(const QString& Id, const TLook& Look)
    {
        // A look may close windows that come later in the list.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows << w;
        for (const QPointer<QWidget>& pw : windows) {
            QWidget* w = pw.data();
            if (!w || w == Menu || !w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
                continue;
            // A window behind a modal one waits, as it does for the user.
            QWidget* modal = QApplication::activeModalWidget();
            if ((modal && w != modal) || FLooking.contains(w))
                continue;
            int& rounds = FRounds[w];
            if (++rounds < 3)
                continue;
            if (rounds == 3 && !FSeen.contains(w->windowTitle())) {
                FSeen.insert(w->windowTitle());
                // The look may press keys that open windows of their own:
                // those are looked at (and closed) from inside it, by a
                // timer of its own (a timer does not fire again while its
                // handler runs).
                const QPointer<QWidget> p(w);
                FLooking.insert(w);
                QTimer inner;
                inner.setInterval(20);
                QObject::connect(&inner, &QTimer::timeout, [&] { LookAndClose(Id, Look); });
                inner.start();
                Look(Id + u' ' + w->windowTitle() + QStringLiteral(": "), w);
                inner.stop();
                FLooking.remove(w);
                if (!p)
                    continue;
            }
            // From the event loop: a close that asks or opens a window of
            // its own leaves this looking going on.
            QPointer<QWidget> p(w);
            const int r = FRounds.value(w);
            QTimer::singleShot(0, Menu, [p, r] {
                if (!p || !p->isVisible())
                    return;
                if (r < 8)
                    p->close();
                else if (auto* f = dynamic_cast<TForm*>(p.data()); f && r < 12)
                    f->SetModalResult(mrCancel);
                else
                    p->hide();
            });
        }
    }

    // Opens every usable entry of the menu page Page and hands its windows
    // to Look.
    void VisitPage(char Page, const TLook& Look)
    {
        const QString prefix = QString(QChar(Page));
        for (const TQBMenuEntry& e : QBMenuEntries()) {
            const QString id = MenuIdOfName(e.Name);
            if (!e.Name.startsWith(QLatin1String("btn")) || !id.startsWith(prefix) || LeftOut(id)
                || e.ClassName.isEmpty() || !HasMenuScreen(e.ClassName))
                continue;
            TssButton* b = Menu->FindMenuButton(id);
            if (!b || b->Tag == 0 || !b->isEnabled())
                continue;
            SCOPED_TRACE(id.toStdString());
            FRounds.clear();
            // Every window that comes up, also from inside a modal one and
            // after the entry returned, is looked at and closed.
            QTimer closer;
            closer.setInterval(20);
            QObject::connect(&closer, &QTimer::timeout, [&] { LookAndClose(id, Look); });
            closer.start();
            Menu->ExecuteMenuButton(b);
            // Screens that stay open beside the menu.
            for (int i = 0; i < 100; ++i) {
                FlushScreenEvents();
                QTest::qWait(20);
                bool any = false;
                for (QWidget* w : QApplication::topLevelWidgets())
                    any = any || (w != Menu && w->isVisible() && w->windowType() != Qt::ToolTip);
                if (!any)
                    break;
            }
            closer.stop();
            ++Visited;
        }
    }

    std::vector<QByteArray> FIds;
    QHash<QWidget*, int> FRounds;
    QSet<QString> FSeen;
    // The windows being looked at: not closed meanwhile.
    QSet<QWidget*> FLooking;
    int Visited = 0;
};
