// The basic-information lists menu: which entries the user's output rights
// and the company's features enable, the numbers of the editions, and what
// choosing an entry (by click or number) opens.
#include "admin/QBDLGPrtPre.h"
#include "admin/QBMENUPrtMstr.h"
#include "AdmListsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"
#include "controls/ssLabel.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTest>

namespace {

class PrtMstrMenu : public AdmListsFixture {
protected:
    void SetUp() override
    {
        AdmListsFixture::SetUp();
        if (HasFatalFailure())
            return;
        Grant({"H5_1", "H5_2", "H5_3", "H5_4", "H6_3", "H6_2", "H6_1", "H1_1", "H2_1", "H8_1", "H4_1", "H3_1",
               "H3_2", "H3_4"});
        SetCtrl(QStringLiteral("IS_USE_CAT = 1, IS_USE_CLSS = 1, IS_USE_TANTO = 1, IS_SOKO_STOCK = 1, IS_USE_GR = 1, "
                               "CAT_NM = '地区'"));
        TFMQBMENUPRTMSTR::SetPrtPreFunc([this](TComponent*, int Mode) { Chosen << Mode; });
        for (int e = 5; e <= 14; ++e)
            TFMQBMENUPRTMSTR::SetEntryFunc(e, [this, e](TComponent*) { Chosen << e; });
    }
    void TearDown() override
    {
        TFMQBMENUPRTMSTR::SetPrtPreFunc(nullptr);
        for (int e = 5; e <= 14; ++e)
            TFMQBMENUPRTMSTR::SetEntryFunc(e, nullptr);
        AdmListsFixture::TearDown();
    }
    void Grant(std::initializer_list<const char*> Ids)
    {
        TLK_EXEINFO.OutputMenuIdList->Clear();
        for (const char* id : Ids)
            TLK_EXEINFO.OutputMenuIdList->Add(QString::fromLatin1(id));
    }
    // Shows the menu, runs Step on it, closes it by F10 unless Step did;
    // answers Execute's result.
    Word RunMenu(const std::function<void(TFMQBMENUPRTMSTR*)>& Step)
    {
        WhenModal([this, Step]() {
            auto* m = OpenWindow<TFMQBMENUPRTMSTR>();
            if (!m)
                return;
            QCoreApplication::processEvents();
            Step(m);
            StayedOpen = m->isVisible() && m->ModalResult() == mrNone;
            if (StayedOpen)
                m->btnF10->Click();
        });
        std::unique_ptr<TFMQBMENUPRTMSTR> menu(new TFMQBMENUPRTMSTR());
        return menu->Execute();
    }
    // Types a number into the number field and presses Enter.
    static void Number(TFMQBMENUPRTMSTR* m, const QString& Text)
    {
        m->edtMenu->setFocus();
        m->edtMenu->SetText(Text);
        QTest::keyClick(m->edtMenu, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static QList<bool> Enabled(TFMQBMENUPRTMSTR* m)
    {
        QList<bool> out;
        for (TssButton* b : m->Entries)
            out << b->Enabled();
        return out;
    }
    QList<int> Chosen;
    bool StayedOpen = false;
};

TEST_F(PrtMstrMenu, EntriesFollowOutputRightsAndFeatures)
{
    SetCtrl(QStringLiteral("IS_USE_TANTO = 0"));
    Grant({"H5_1", "H5_2", "H5_3", "H6_3", "H6_1", "H1_1", "H2_1", "H8_1", "H4_1", "H3_1", "H3_2", "H3_5"});
    TLK_EXEINFO.Edition = 4;
    QList<bool> enabled;
    QString caption5, f10;
    RunMenu([&](TFMQBMENUPRTMSTR* m) {
        enabled = Enabled(m);
        caption5 = m->Entries[4]->Caption();
        f10 = m->btnF10->Caption();
        EXPECT_EQ(m->Caption(), QStringLiteral("基本情報一覧の印刷"));
        EXPECT_EQ(m->lblMsg->Caption(), QStringLiteral("番号で選択してください。"));
        // The message panel's heart: the program folder's picture, else the
        // drawn one (the test program's folder has none).
        EXPECT_FALSE(m->imgHeart->pixmap().isNull());
    });
    // 4 without H5_4, 6 without H6_2, 7 with its feature off; 14 by H3_5.
    EXPECT_EQ(enabled, (QList<bool>{true, true, true, false, true, false, false, true, true, true, true, true, true,
                                    true}));
    EXPECT_EQ(caption5, QStringLiteral(" 5 地区") + QString(14, QLatin1Char(' ')));
    EXPECT_EQ(f10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    EXPECT_EQ(TFMQBMENUPRTMSTR::EntryMenuIds(14),
              (QStringList{QStringLiteral("H3_3"), QStringLiteral("H3_4"), QStringLiteral("H3_5")}));
}

// Entry 14 is enabled by any of its three ids; its list runs under one that
// allows output, so that the list's own output check lets it print.
TEST_F(PrtMstrMenu, TheCustomerPriceListRunsUnderAnIdThatAllowsOutput)
{
    const struct {
        std::initializer_list<const char*> Granted;
        const char* Id;
    } cases[] = {
        {{"H3_3"}, "H3_3"}, {{"H3_4"}, "H3_4"}, {{"H3_5"}, "H3_5"}, {{"H3_3", "H3_4"}, "H3_4"}, {{}, "H3_5"},
    };
    for (const auto& c : cases) {
        Grant(c.Granted);
        SCOPED_TRACE(c.Id);
        const QString id = TFMQBMENUPRTMSTR::EntryOutputMenuId(14);
        EXPECT_EQ(id, QString::fromLatin1(c.Id));
        EXPECT_EQ(CanOutputMenu(id), c.Granted.size() > 0);
    }
}

TEST_F(PrtMstrMenu, NumbersOfTheEditions)
{
    struct Case {
        int Edition;
        int PcRole;
        const char* Typed;
        int Expect;   // what opened (mode for 1-4, entry for 5-14), 0 nothing
    };
    const Case cases[] = {
        {2, 2, "10", 11}, {2, 2, "13", 14}, {2, 2, "14", 0}, {2, 2, "4", 400},
        {4, 1, "10", 11}, {4, 2, "10", 10}, {4, 2, "14", 14}, {4, 2, "1", 100},
    };
    for (const Case& c : cases) {
        TLK_EXEINFO.Edition = c.Edition;
        TLK_EXEINFO.PcRole = c.PcRole;
        Chosen.clear();
        QString field;
        bool sokoVisible = true;
        RunMenu([&](TFMQBMENUPRTMSTR* m) {
            sokoVisible = m->Entries[9]->isVisible();
            Number(m, QString::fromLatin1(c.Typed));
            field = m->edtMenu->Text();
        });
        EXPECT_EQ(Chosen, c.Expect ? QList<int>{c.Expect} : QList<int>{}) << c.Edition << " " << c.Typed;
        EXPECT_EQ(sokoVisible, c.Edition == 4 && c.PcRole != 1) << c.Edition;
        // A master entry and an unmatched number clear the field; the output
        // choice keeps it.
        if (c.Expect > 4 || c.Expect == 0) {
            EXPECT_EQ(field, c.Expect ? QString() : QString::fromLatin1(c.Typed)) << c.Typed;
        }
    }
}

TEST_F(PrtMstrMenu, DisabledEntryZeroAndEmptyNumber)
{
    Grant({"H5_1", "H5_2", "H5_3"});
    Word ret = RunMenu([&](TFMQBMENUPRTMSTR* m) {
        Number(m, QStringLiteral("4"));
        EXPECT_EQ(m->edtMenu->Text(), QString());
        m->Entries[3]->Click();
        Number(m, QString());
        EXPECT_TRUE(m->isVisible());
        Number(m, QStringLiteral("0"));
    });
    EXPECT_TRUE(Chosen.isEmpty());
    EXPECT_FALSE(StayedOpen);
    EXPECT_EQ(ret, 0);
    // F10 closes with 121; a click on an enabled entry opens it.
    ret = RunMenu([&](TFMQBMENUPRTMSTR* m) {
        m->Entries[2]->Click();
        QTest::keyClick(m->edtMenu, Qt::Key_F10);
    });
    EXPECT_EQ(ret, 121);
    EXPECT_EQ(Chosen, QList<int>{300});
}

TEST_F(PrtMstrMenu, OutputChoiceOfAnEntryRunsTheListForReal)
{
    // Entry 3 through the real output choice: print, preview, PDF, cancel.
    TFMQBMENUPRTMSTR::SetPrtPreFunc(nullptr);
    QString dialogCaption;
    RunMenu([&](TFMQBMENUPRTMSTR* m) {
        QTimer::singleShot(0, qApp, [&]() {
            if (auto* d = OpenWindow<TFMQBDLGPrtPre>()) {
                dialogCaption = d->Caption();
                d->btnCancel->Click();
            }
        });
        Number(m, QStringLiteral("3"));
        // Chosen by number: the field is cleared afterwards.
        EXPECT_EQ(m->edtMenu->Text(), QString());
    });
    EXPECT_EQ(dialogCaption, QStringLiteral("システム制御情報一覧表"));
}

// The panel around the number field marks where the typing goes: the active
// edit colour while the field has the focus, the colour of the message panel
// it lies on otherwise.
TEST_F(PrtMstrMenu, TheNumberPanelTakesTheActiveColourOnlyWhileTheFieldHasTheFocus)
{
    const TColor active = TssUIConfig::GetInstance()->ActiveEditBackColor();
    RunMenu([&](TFMQBMENUPRTMSTR* m) {
        ASSERT_TRUE(WaitForWindowActive(m));
        ASSERT_EQ(QApplication::focusWidget(), m->edtMenu) << "the number field has the focus at first";
        EXPECT_EQ(m->pnlMenuNo->Color(), active);
        QTest::keyClick(m->edtMenu, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), m->edtMenu);
        EXPECT_EQ(m->pnlMenuNo->Color(), clBtnFace) << "the message panel shows the dialog's face colour";
        m->edtMenu->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(m->pnlMenuNo->Color(), active);
    });
}

} // namespace
