// Every screen and dialog the main menu opens, offscreen on a company of
// its own, page by page: no caption of a function-key bar or tool bar is
// wider than its button (the key's cap beside it included), and every
// captioned bar button shows its key. Each window that comes up is looked
// at once it is shown and then closed, so the flows go on to the windows
// that follow.
#include "MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "platform/vcl/Forms.h"
#include "support/KeyCaps.h"
#include "support/WidgetFixture.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QTimer>

namespace {

// Entries that would end the program, run the monthly update or a backup:
// nothing of theirs is a screen with bars of its own.
bool LeftOut(const QString& MenuId)
{
    static const QSet<QString> out{QStringLiteral("I5_1"), QStringLiteral("I5_2"), QStringLiteral("I6_1")};
    return out.contains(MenuId);
}

} // namespace

class EveryScreenBars : public MenuFixture, public ::testing::WithParamInterface<char> {
protected:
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

    // Looks at every window shown beside the menu that has been up for a
    // moment (its activation has captioned its bars), then closes it; a
    // window that will not close is cancelled or hidden after a few tries.
    void LookAndClose(const QString& Id)
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == Menu || !w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
                continue;
            // A window behind a modal one waits, as it does for the user.
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && w != modal)
                continue;
            int& rounds = FRounds[w];
            if (++rounds < 3)
                continue;
            if (rounds == 3) {
                const QString where = Id + u' ' + w->windowTitle() + QStringLiteral(": ");
                if (!FSeen.contains(w->windowTitle())) {
                    FSeen.insert(w->windowTitle());
                    for (const QString& c : BarButtonsWithCutCaption(w))
                        Cut << where + c;
                    for (const QString& k : ButtonsWithoutKeyShown(w))
                        NoKey << where + k;
                }
            }
            // From the event loop: a close that asks or opens a window of
            // its own leaves this looking going on.
            QPointer<QWidget> p(w);
            QTimer::singleShot(0, Menu, [p, rounds] {
                if (!p || !p->isVisible())
                    return;
                if (rounds < 8)
                    p->close();
                else if (auto* f = dynamic_cast<TForm*>(p.data()); f && rounds < 12)
                    f->SetModalResult(mrCancel);
                else
                    p->hide();
            });
        }
    }

    void VisitPage(char Page)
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
            QObject::connect(&closer, &QTimer::timeout, [&] { LookAndClose(id); });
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
    QStringList Cut;
    QStringList NoKey;
    int Visited = 0;
};

TEST_P(EveryScreenBars, NoBarCaptionIsCutAndEveryBarButtonShowsItsKey)
{
    VisitPage(GetParam());
    EXPECT_GT(Visited, 0);
    // Most entries show a window of their own.
    EXPECT_GE(FSeen.size() * 2, std::size_t(Visited)) << FSeen.values().join(u',').toStdString();
    EXPECT_TRUE(Cut.isEmpty()) << Cut.join(u'\n').toStdString();
    EXPECT_TRUE(NoKey.isEmpty()) << NoKey.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(MenuPages, EveryScreenBars, ::testing::Values('A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'),
                         [](const ::testing::TestParamInfo<char>& Info) { return std::string(1, Info.param); });
