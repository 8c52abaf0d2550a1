#pragma once
// The main menu over a company database, for tests that open screens from
// their menu ids:
//
//   class PriceMenu : public MenuFixture {
//       void SetUp() override { MenuFixture::SetUp(); if (!HasFatalFailure()) OpenMenu({"H3_3"}, dmrNo); }
//   };
//
// The user may use, update and output every id given; every question box
// is answered with Answer and its text kept in Messages.
#include "app/TFMQBMENU01.h"
#include "app/TFM_CommonMenu.h"
#include "controls/ssMessageDialog.h"
#include "core/TDMQB_MASTER.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class MenuFixture : public CoreDbFixture {
protected:
    QStringList Messages;
    std::unique_ptr<TFM_CommonMenu> Holder;
    TFMQBMENU01* Menu = nullptr;
    TQBMessageDialogHook OldHook;

    // WithMasterCache: the master lookups the screens use (the menu runs
    // without them too).
    void OpenMenu(std::initializer_list<const char*> Ids, TssMDialogModalResult Answer, bool WithMasterCache = true)
    {
        OpenMenu(std::vector<const char*>(Ids), Answer, WithMasterCache);
    }
    void OpenMenu(const std::vector<const char*>& Ids, TssMDialogModalResult Answer, bool WithMasterCache = true)
    {
        OldHook = SetMessageDialogHook([this, Answer](const TQBMessageRequest& r) {
            Messages << r.Text;
            return Answer;
        });
        HookSet = true;
        // The start-up's hooks (installed once per process) come back in
        // TearDown.
        OldWorkHooks = TFMQBMENU01::WorkHooks();
        WorkHooksSet = true;
        TFMQBMENU01::SetWorkHooks({});
        for (const char* id : Ids) {
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.UpdateMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.OutputMenuIdList->Add(QString::fromLatin1(id));
        }
        TLK_EXEINFO.PeerState() = 2;
        TLK_EXEINFO.CompanyCount = 1;
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage"), QStringLiteral("1"));
        if (WithMasterCache) {
            DMQB_MASTER = new TDMQB_MASTER(nullptr);
            OwnsMasterCache = true;
        }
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
        Menu = nullptr;
        Holder.reset();
        if (OwnsMasterCache) {
            delete DMQB_MASTER;
            DMQB_MASTER = nullptr;
        }
        if (HookSet)
            SetMessageDialogHook(OldHook);
        if (WorkHooksSet)
            TFMQBMENU01::SetWorkHooks(OldWorkHooks);
        CoreDbFixture::TearDown();
    }

    // The visible top-level screen of class T, nullptr when none.
    template <class T>
    static QPointer<T> Shown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = dynamic_cast<T*>(w); s && s->isVisible())
                return s;
        return nullptr;
    }
    // Lets posted events and deferred deletions run.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Runs the menu entry Id and answers the visible screen of class T it
    // shows (nullptr when none).
    template <class T>
    QPointer<T> RunEntry(const char* Id)
    {
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QLatin1String(Id)));
        Settle();
        return Shown<T>();
    }

private:
    bool HookSet = false;
    bool OwnsMasterCache = false;
    TFMQBMENU01WorkHooks OldWorkHooks;
    bool WorkHooksSet = false;
};

// The menu opened in SetUp with the ids a test class gives, every question
// answered yes:
//
//   class StockListMenu : public MenuIdsFixture {
//   protected:
//       StockListMenu() : MenuIdsFixture({"B2_1", "B2_2"}) {}
//   };
class MenuIdsFixture : public MenuFixture {
protected:
    explicit MenuIdsFixture(std::initializer_list<const char*> Ids) : FIds(Ids) {}
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu(FIds, dmrYes);
    }

    // The report menu windows of both sides (TFMWNReportMenu): SalesId
    // opens a visible T of mode 100, PurchaseId one of mode 200, each with
    // its menu id; Also checks more of each; F10 closes it.
    template <class T>
    void ExpectSideMenuWindows(const char* SalesId, const char* PurchaseId,
                               const std::function<void(T* Window)>& Also = nullptr)
    {
        for (const char* id : {SalesId, PurchaseId}) {
            QPointer<T> m = RunEntry<T>(id);
            ASSERT_NE(m, nullptr) << id;
            EXPECT_EQ(m->MenuString(), QLatin1String(id));
            EXPECT_EQ(m->FMode, id == SalesId ? 100 : 200) << id;
            if (Also)
                Also(m);
            m->btnF10->Click();
            Settle();
            EXPECT_FALSE(m && m->isVisible()) << id;
        }
    }

private:
    std::vector<const char*> FIds;
};
