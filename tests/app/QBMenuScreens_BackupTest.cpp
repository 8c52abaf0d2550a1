// The backup screens open from the real main menu: I6_1 and the file menu's
// "ﾃﾞｰﾀのﾊﾞｯｸｱｯﾌﾟ(&B)" the backup, the help menu's "ﾊﾞｯｸｱｯﾌﾟ履歴(&B)" the
// history; each closes with its own button.
#include "app/MenuFixture.h"
#include "peer/QBBACKUPRESTORE.h"
#include "peer/QBCFBackupLog.h"
#include "controls/ssButtons.h"
#include "support/WidgetFixture.h"

#include <QAction>

// Drives each way into a backup screen on a real menu window. A poll is handed over first, then
// the opening action runs, and the poll reads the modal screen and clicks its button to end it.
// The captured texts are compared once the action has returned.
class BackupMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion leaves just the function it stands in, so the failure has to be asked
        // for here, before a menu is opened on an unprepared database.
        if (HasFatalFailure())
            return;
        OpenMenu({"I6_1"}, dmrNo);
    }
};

TEST_F(BackupMenu, TheBackupAndItsHistoryOpenFromTheMenu)
{
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"I6_1", [this] { Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("I6_1"))); }},
        {"MBKUP", [this] { Menu->MBKUP->trigger(); }},
    };
    for (const auto& o : openers) {
        SCOPED_TRACE(o.first);
        // Fresh for each opener: a screen that never shows leaves them empty, so the second pass
        // cannot succeed on the texts of the first.
        QString caption, okText;
        QObject scope;
        PollUntil(&scope, [&] {
            auto* f = qobject_cast<TFMQBBACKUPRESTORE*>(QApplication::activeModalWidget());
            if (!f)
                return false;
            caption = f->windowTitle();
            okText = f->btnOK->Caption();
            f->btnCancel->Click();
            return true;
        });
        o.second();
        EXPECT_EQ(caption, QStringLiteral("ＱＢ２バックアップデータの作成"));
        EXPECT_EQ(okText, QStringLiteral("作成開始"));
    }
    QString title;
    QObject scope;
    PollUntil(&scope, [&] {
        auto* f = qobject_cast<TFMQBCFBackupLog*>(QApplication::activeModalWidget());
        if (!f)
            return false;
        title = f->windowTitle();
        f->btnClose->Click();
        return true;
    });
    Menu->BackupLog->trigger();
    EXPECT_EQ(title, QStringLiteral("バックアップ履歴"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}
