// The set goods, unit-price, goods-group and category screens open from
// their menu ids, with the menu's id for their rights and log.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "app/TFM_CommonMenu.h"
#include "controls/ssButtons.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/KENTO.h"
#include "masters/QBRCCATEGORY.h"
#include "masters/QBRCGOODSGRP.h"
#include "masters/QBRCPRICE.h"
#include "masters/QBRCSETGOODS.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLGOODS.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTimer>
#include <memory>

class Masters2Menu : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            return dmrNo;
        });
        // The start-up's hooks (installed once per process) come back at the end.
        OldWorkHooks = TFMQBMENU01::WorkHooks();
        WorkHooksSet = true;
        TFMQBMENU01::SetWorkHooks({});
        for (const char* id : {"H3_2", "H3_6", "H3_7", "H4_1", "H6_3"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.UpdateMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.OutputMenuIdList->Add(QString::fromLatin1(id));
        }
        TLK_EXEINFO.PeerState() = 2;
        TLK_EXEINFO.CompanyCount = 1;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = '地区', IS_USE_CAT = 1, IS_USE_GR = 1"));
        DM_CTRLINFO->Refresh();
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage"), QStringLiteral("1"));
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        Holder = std::make_unique<TFM_CommonMenu>(nullptr);
        Menu = new TFMQBMENU01(nullptr);
        Menu->bFirst = false;
        Menu->show();
        QApplication::processEvents();
        Menu->RefreshMenu(false);
    }
    void TearDown() override
    {
        delete Menu;
        Holder.reset();
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        SetMessageDialogHook(OldHook);
        if (WorkHooksSet)
            TFMQBMENU01::SetWorkHooks(OldWorkHooks);
        CoreDbFixture::TearDown();
    }

    QStringList Messages;
    std::unique_ptr<TFM_CommonMenu> Holder;
    TFMQBMENU01* Menu = nullptr;
    TQBMessageDialogHook OldHook;
    TFMQBMENU01WorkHooks OldWorkHooks;
    bool WorkHooksSet = false;
};

TEST_F(Masters2Menu, EachScreenOpensFromItsMenuId)
{
    const struct {
        const char* Id;
        const char* Caption;
    } cases[] = {{"H3_6", "商品単価検討表"}, {"H3_7", "商品単価"}, {"H4_1", "商品組"}, {"H6_3", "地区"}};
    for (const auto& c : cases) {
        QString caption, menu;
        // A repeating poll (it runs in nested modal loops too): the goods
        // list that the set goods screen opens at once is closed first,
        // then the screen of the menu id is read and closed.
        const bool listFirst = QLatin1String(c.Id) == QLatin1String("H3_2");
        bool sawList = false;
        int ticks = 0;
        QTimer poll;
        poll.setInterval(30);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ++ticks;
            QWidget* w = QApplication::activeModalWidget();
            if (auto* list = dynamic_cast<TFMQBSLGOODS*>(w)) {
                sawList = true;
                list->Close();
                return;
            }
            auto* f = dynamic_cast<TFMWGPR_001*>(w);
            if (!f || f == Menu || !f->isActiveWindow() || ticks < 5 || (listFirst && !sawList) || !caption.isNull())
                return;
            caption = f->Caption();
            menu = f->MenuString();
            f->Close();
            if (f->isVisible())
                f->hide();
        });
        poll.start();
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QString::fromLatin1(c.Id)));
        poll.stop();
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption)) << c.Id;
        EXPECT_EQ(menu, QString::fromLatin1(c.Id)) << c.Id;
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    // H3_2 opens the goods list at once; its screen is driven in the
    // masters' own tests.
    EXPECT_TRUE(HasMenuScreen(QStringLiteral("TFMQBRCSETGOODS")));
}
