// The day's receipts and payments open from their menu ids: the menu starts
// the slip-entry controller, which opens the screen of the kind with the
// menu's id; the screen's first list (the own bank accounts on the bank
// screens, else the partners) answered with F10 closes the screen without a
// question and ends the controller.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "slips/QBIPRCVBase.h"
#include "slips/QBMCSLIPMAIN.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

// Walks ten receipt and payment ids through the menu and checks the screen, its caption, its menu
// id and the first list for each. The list is modal over the screen, so a poll started beforehand
// records both and sends F10 from inside the menu call. After the call returns, the test waits for
// the controller, a child of the menu, to disappear before it looks for leftovers. Each pass must
// end with no controller and no visible slip screen, or the next id could pick up the old one.
class MoneySlipMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"C1_1", "C1_2", "C1_3", "C1_7", "C1_4", "D1_1", "D1_2", "D1_3", "D1_7", "D1_4"}, dmrYes);
    }
};

TEST_F(MoneySlipMenu, EveryIdOpensTheScreenOfItsKind)
{
    const struct {
        const char* Id;
        const char* Class;
        const char* Caption;
        const char* FirstList;
    } cases[] = {
        {"C1_1", "TFMQBIPSLIP3A", "本日の売掛入金・現金", "TFMQBSLTOKU"},
        {"C1_2", "TFMQBIPSLIP3B", "本日の売掛入金・預金", "TFMQBSLKOZA"},
        {"C1_3", "TFMQBIPSLIP3A", "本日の売掛入金・手形", "TFMQBSLTOKU"},
        {"C1_7", "TFMQBIPSLIP3A", "本日の売掛入金・電債", "TFMQBSLTOKU"},
        {"C1_4", "TFMQBIPSLIP3A", "本日の売掛入金・その他", "TFMQBSLTOKU"},
        {"D1_1", "TFMQBIPSLIP4A", "本日の買掛支払・現金", "TFMQBSLSIIRE"},
        {"D1_2", "TFMQBIPSLIP4B", "本日の買掛支払・預金", "TFMQBSLKOZA"},
        {"D1_3", "TFMQBIPSLIP4A", "本日の買掛支払・手形", "TFMQBSLSIIRE"},
        {"D1_7", "TFMQBIPSLIP4A", "本日の買掛支払・電債", "TFMQBSLSIIRE"},
        {"D1_4", "TFMQBIPSLIP4A", "本日の買掛支払・その他", "TFMQBSLSIIRE"},
    };
    // The class alone does not tell the kinds apart: C1_1 and C1_3 both expect TFMQBIPSLIP3A over
    // TFMQBSLTOKU, and only caption and menu id differ. C1_2 expects TFMQBIPSLIP3B over
    // TFMQBSLKOZA.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        Messages.clear();
        QString listClass;
        // Serves only as a sign that a screen was found. It is compared with null later but not
        // dereferenced, as the screen may be gone by then.
        TFMQBIPRCVBase* screen = nullptr;
        QString screenClass, caption, menuId;
        QObject pollScope;
        PollUntil(&pollScope, [&] {
            QWidget* list = QApplication::activeModalWidget();
            if (!list)
                return false;
            // The QBClassName property goes first; the Qt meta-object name is the fallback when
            // the property is unset or empty.
            listClass = list->property("QBClassName").toString();
            if (listClass.isEmpty())
                listClass = QString::fromLatin1(list->metaObject()->className());
            // The screen under the list is already shown with its caption.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = dynamic_cast<TFMQBIPRCVBase*>(w); s && s->isVisible()) {
                    screen = s;
                    screenClass = s->property("QBClassName").toString();
                    caption = s->windowTitle();
                    menuId = s->MenuString();
                }
            EXPECT_TRUE(WaitForWindowActive(list));
            // The key goes to the widget that has the focus, as a real key press would, and to the
            // list itself when nothing has it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_F10);
            return true;
        }, 300);
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QString::fromLatin1(c.Id)));
        // Waits at most 50 rounds of 20 ms, about a second. Deferred deletions are delivered
        // explicitly, because an object given to deleteLater stays among the menu's children until
        // that event is handled.
        for (int i = 0; i < 50 && !Menu->findChildren<TFMQBMCSLIPMAIN*>().isEmpty(); ++i) {
            QTest::qWait(20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(listClass, QString::fromLatin1(c.FirstList));
        ASSERT_NE(screen, nullptr) << Messages.join('|').toStdString();
        EXPECT_EQ(screenClass, QString::fromLatin1(c.Class));
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(menuId, QString::fromLatin1(c.Id));
        EXPECT_TRUE(Messages.isEmpty()) << "F10 in the first list closes without a question "
                                        << Messages.join('|').toStdString();
        EXPECT_TRUE(Menu->findChildren<TFMQBMCSLIPMAIN*>().isEmpty()) << "the controller ended";
        // Searches the top-level widgets afresh instead of asking the stored pointer, which may
        // refer to a deleted screen.
        bool gone = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = dynamic_cast<TFMQBIPRCVBase*>(w); s && s->isVisible())
                gone = false;
        EXPECT_TRUE(gone) << "the screen closed";
    }
}
