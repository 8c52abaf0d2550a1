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
            if (rounds < 8)
                w->close();
            else if (auto* f = dynamic_cast<TForm*>(w); f && rounds < 12)
                f->SetModalResult(mrCancel);
            else
                w->hide();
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
            bool done = false;
            PollUntil(Menu, [&] {
                if (done)
                    return true;
                LookAndClose(id);
                return false;
            }, 1500);
            Menu->ExecuteMenuButton(b);
            done = true;
            // Screens that stay open beside the menu.
            for (int i = 0; i < 40; ++i) {
                FlushScreenEvents();
                QTest::qWait(20);
                LookAndClose(id);
                bool any = false;
                for (QWidget* w : QApplication::topLevelWidgets())
                    any = any || (w != Menu && w->isVisible() && w->windowType() != Qt::ToolTip);
                if (!any)
                    break;
            }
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
    EXPECT_EQ(Cut, QStringList());
    EXPECT_EQ(NoKey, QStringList());
}

INSTANTIATE_TEST_SUITE_P(MenuPages, EveryScreenBars, ::testing::Values('A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'),
                         [](const ::testing::TestParamInfo<char>& Info) { return std::string(1, Info.param); });
