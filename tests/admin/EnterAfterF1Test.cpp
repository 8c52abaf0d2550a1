// The settings screens that walk their fields with Enter themselves: a field
// gone back to with F1 and changed without the keyboard (a choice picked or
// text put in with the mouse) keeps the change when Enter leaves it. Only F1
// takes a field's value on entry back.
#include "admin/QBIPJISYAINFO.h"
#include "admin/QBRCCMTX.h"
#include "admin/QBRCSYSCTRL.h"

#include "LoginTestFixture.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "core/TDMQB_MASTER.h"
#include "support/WidgetFixture.h"

#include <functional>
#include <memory>

namespace {

// Makes these fixture helpers callable by qualified name, without an object, because the test
// below derives from LoginTestFixture and not from WidgetFixture.
struct EnterAfterF1Keys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::ShowActive;
};

// Tells whether the focus is in the field. A composite control may give the focus to an inner
// widget, so descendants count as well. isAncestorOf is false for the widget itself, hence the
// separate comparison, and a null W (nothing focused) answers false.
bool FieldHolds(QWidget* Field, QWidget* W)
{
    return W && (W == Field || Field->isAncestorOf(W));
}

} // namespace

class EnterAfterF1Test : public LoginTestFixture {
protected:
    void SetUp() override
    {
        LoginTestFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before building on a half-made fixture.
        if (HasFatalFailure())
            return;
        // Created once the base has its database up, and deleted in TearDown before the base takes
        // that down.
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        TLK_EXEINFO.UserID = QStringLiteral("ADMIN");
        TLK_EXEINFO.CompanyCd = 7;
        // The lists belong to the global session record and outlive a test. Emptying them first
        // leaves exactly the menus added below, with use and update rights but no output right.
        TLK_EXEINFO.UseMenuIdList->Clear();
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        for (const char* menu : {"H5_1", "H5_2", "H5_4"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(menu));
            TLK_EXEINFO.UpdateMenuIdList->Add(QString::fromLatin1(menu));
        }
    }
    void TearDown() override
    {
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        LoginTestFixture::TearDown();
    }
};

TEST_F(EnterAfterF1Test, AFieldChangedWithoutTheKeyboardAfterF1KeepsTheChangeWhenLeftWithEnter)
{
    // Written before any screen is opened. No text here equals one that a case changes to, for
    // example 社長 against 代表取締役, so a change can be told from the starting value.
    SetCtrl(QStringLiteral("DAIHYO_POST_NM = '社長', IS_MAN = 1, INKAN1 = '担当', "
                           "OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, OLD_CMTX_RIT2 = 500"));
    // Form owns the screen, and Field is a plain pointer to a widget inside it, valid only as long
    // as Form lives.
    struct Screen {
        std::unique_ptr<TFMWGPR_011> Form;
        QWidget* Field = nullptr;
    };
    const struct {
        const char* Name;
        std::function<Screen()> Open;           // the screen, and the field changed in it
        // Sets the value directly on the control, so no key event reaches the field between F1 and
        // the last Enter.
        std::function<void(QWidget*)> Change;   // the change, as the mouse makes it
        std::function<QString(QWidget*)> Value; // the field's value
        QString Changed;
    } cases[] = {
        {"own company: sex",
         [] {
             auto f = std::make_unique<TFMQBIPJISYAINFO>();
             f->SetMenuString(QStringLiteral("H5_2"));
             EnterAfterF1Keys::ShowActive(f.get());
             f->LoadJisyaInfo();
             // Taken before the return statement, because std::move(f) leaves f null and the
             // braces are evaluated from left to right.
             QWidget* field = f->cmbSex;
             return Screen{std::move(f), field};
         },
         [](QWidget* W) { static_cast<TssComboBox*>(W)->SetItemIndex(1); },
         [](QWidget* W) { return static_cast<TssComboBox*>(W)->Text(); }, QStringLiteral("女")},
        {"own company: title",
         [] {
             auto f = std::make_unique<TFMQBIPJISYAINFO>();
             f->SetMenuString(QStringLiteral("H5_2"));
             EnterAfterF1Keys::ShowActive(f.get());
             f->LoadJisyaInfo();
             QWidget* field = f->cmbYaku;
             return Screen{std::move(f), field};
         },
         [](QWidget* W) { static_cast<TssComboBox*>(W)->SetText(QStringLiteral("代表取締役")); },
         [](QWidget* W) { return static_cast<TssComboBox*>(W)->Text(); }, QStringLiteral("代表取締役")},
        {"system control: seal caption",
         [] {
             auto f = std::make_unique<TFMQBRCSYSCTRL>();
             f->SetMenuString(QStringLiteral("H5_1"));
             EnterAfterF1Keys::ShowActive(f.get());
             // A widget on a hidden page cannot take the focus, so the sheet that holds edt1 is
             // looked up and brought to the front first.
             for (TssTabSheet* s : {f->tbs1, f->tbs2, f->tbs3})
                 if (s->isAncestorOf(f->edt1))
                     f->pgcALL->SetActivePage(s);
             QWidget* field = f->edt1;
             return Screen{std::move(f), field};
         },
         [](QWidget* W) { static_cast<TssEdit*>(W)->SetText(QStringLiteral("経理")); },
         [](QWidget* W) { return static_cast<TssEdit*>(W)->Text(); }, QStringLiteral("経理")},
        {"consumption tax: rate",
         [] {
             auto f = std::make_unique<TFMQBRCCMTX>();
             EnterAfterF1Keys::ShowActive(f.get());
             f->LoadCmtxInfo();
             // The rate field can only be focused while its own page is the active one.
             f->pgcCMTX->SetActivePage(f->tbsZei);
             QWidget* field = f->edtZeiRitu1[1];
             return Screen{std::move(f), field};
         },
         [](QWidget* W) { static_cast<TssEdit*>(W)->SetText(QStringLiteral("9.5")); },
         [](QWidget* W) { return static_cast<TssEdit*>(W)->Text().trimmed(); }, QStringLiteral("9.5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Screen s = c.Open();
        ASSERT_TRUE(s.Form && s.Field);
        auto name = [] { return EnterAfterF1Keys::Focus() ? EnterAfterF1Keys::Focus()->objectName().toStdString() : std::string("none"); };
        s.Field->setFocus();
        // Lets the pending focus events run before the focus is checked.
        EnterAfterF1Keys::Process();
        ASSERT_TRUE(FieldHolds(s.Field, EnterAfterF1Keys::Focus())) << name();
        // Enter leaves the field and F1 comes back to it. The asserts after each key make sure the
        // field really was left and re-entered, otherwise the last Enter would test an ordinary
        // first visit.
        EnterAfterF1Keys::Key(Qt::Key_Return);
        ASSERT_FALSE(FieldHolds(s.Field, EnterAfterF1Keys::Focus())) << name();
        EnterAfterF1Keys::Key(Qt::Key_F1);
        ASSERT_TRUE(FieldHolds(s.Field, EnterAfterF1Keys::Focus())) << name();
        // The value the field holds on re-entry, which is what would reappear if the change were
        // lost.
        const QString onEntry = c.Value(s.Field);
        c.Change(s.Field);
        ASSERT_EQ(c.Value(s.Field), c.Changed);
        // Without a difference the final comparison would prove nothing: for the sex field, the
        // value on entry must not already be 女.
        ASSERT_NE(onEntry, c.Changed) << "the change took";
        EnterAfterF1Keys::Key(Qt::Key_Return);
        // Non-fatal checks, so a failing screen still lets the remaining cases run.
        EXPECT_FALSE(FieldHolds(s.Field, EnterAfterF1Keys::Focus())) << name();
        EXPECT_EQ(c.Value(s.Field), c.Changed);
        EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? std::string() : Boxes[0].Text.toStdString());
        // The boxes collect over the whole test, so one screen's message must not be counted
        // against the next.
        Boxes.clear();
        s.Form->hide();
    }
}
