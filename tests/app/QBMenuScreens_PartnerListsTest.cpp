// The partner periphery opens from its menu entries: the hiding menus of
// customers and suppliers, the address labels of both, the birthday list,
// the bulk deletions and the address change of the tool menu, each under
// its menu id.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBAPATENA.h"
#include "masters/QBAPCtiReplace.h"
#include "masters/QBAPTanjo.h"
#include "masters/QBIPCtiRepMain.h"
#include "masters/QBMENUDspToku.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

class PartnerListMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"H1_2", "H1_3", "H1_5", "H2_2", "H2_3", "Z2_2", "Z2_3", "Z2_4"}, dmrOk, false);
    }
    // Dispatches Sender; Check runs on the first modal window that comes up.
    void Open(QObject* Sender, const std::function<void(QWidget* Modal)>& Check)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            for (int i = 0; i < 200 && !QApplication::activeModalWidget(); ++i)
                QTest::qWait(20);
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(WaitForWindowActive(w));
            seen = true;
            Check(w);
        });
        if (auto* b = qobject_cast<QAction*>(Sender))
            b->trigger();
        else
            Menu->ExecuteMenuButton(Sender);
        QApplication::processEvents();
        EXPECT_TRUE(seen);
    }
};

TEST_F(PartnerListMenu, EachScreenOpensFromItsEntryUnderItsMenuId)
{
    const struct {
        const char* Id;
        const char* Title;
    } buttons[] = {{"H1_5", "得意先の非表示設定"}, {"H2_3", "仕入先の非表示設定"}, {"H1_2", "宛名ラベルの印刷"},
                   {"H2_2", "宛名ラベルの印刷"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Id);
        TssButton* btn = Menu->FindMenuButton(QLatin1String(b.Id));
        ASSERT_NE(btn, nullptr);
        Open(btn, [&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(b.Title));
            auto* f = dynamic_cast<TFMWGPR_001*>(w);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->MenuString(), QLatin1String(b.Id));
            if (auto* m = dynamic_cast<TFMMENUDspToku*>(w))
                m->btnF10->Click();
            else if (auto* a = dynamic_cast<TFMAPATENA*>(w)) {
                EXPECT_EQ(a->rabToku->Checked(), QLatin1String(b.Id) == QLatin1String("H1_2"));
                a->btnCancel->Click();
            }
            if (w->isVisible())
                w->close();
        });
    }
    // Without deletable customers the bulk deletion says so and closes.
    Messages.clear();
    Menu->mniZ2_3->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Messages.contains(QStringLiteral("削除可能な得意先が 0件のため、\n当画面を閉じます。"))) << Messages.join(u'|').toStdString();
    Messages.clear();
    Menu->mniZ2_4->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Messages.contains(QStringLiteral("削除可能な仕入先が 0件のため、\n当画面を閉じます。")));
    // The birthday list and the address change are registered for their
    // entries (their screens are driven in the masters' tests).
    for (const char* cls : {"TFMCFTanjo", "TFMQBIPCHGCSTMADRS", "TFMQBDLCSTM", "TFMAPATENA", "TFMMENUDspToku"})
        EXPECT_TRUE(HasMenuScreen(QString::fromLatin1(cls))) << cls;
}

} // namespace
