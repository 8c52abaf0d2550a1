// Enter through the master-list condition dialogs: from the first code it
// passes every field in order (the "一覧" buttons are left to the mouse and
// F2) and stops on the first output button.
#include "masters/APDaityo.h"
#include "masters/APDaityoGods.h"
#include "masters/APDaityoTANT.h"
#include "masters/KENTO.h"

#include "admin/AdmListsTestFixture.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace {

struct DaityoWalkKeys : WidgetFixture {
    using WidgetFixture::Key;
    using WidgetFixture::Process;
};

class DaityoEnterWalk : public AdmListsFixture {
protected:
    void SetUp() override
    {
        AdmListsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.LinkCd = -1;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_GR = 1, IS_USE_CLSS = 1"));
        if (!DM_CTRLINFO) {
            FCtrl = std::make_unique<TDM_CTRLINFO>(nullptr);
            DM_CTRLINFO = FCtrl.get();
        }
        DM_CTRLINFO->Refresh();
        // A list opened by Enter shows in the walk; it chooses nothing.
        QBReportCondsPickList = [this](const QString& ListClass, TComponent*, QString&) {
            Walk << QStringLiteral("list ") + ListClass.section(QLatin1Char('/'), 0, 0);
            return 0;
        };
    }
    void TearDown() override
    {
        QBReportCondsPickList = nullptr;
        if (FCtrl) {
            DM_CTRLINFO = nullptr;
            FCtrl.reset();
        }
        AdmListsFixture::TearDown();
    }
    // The control's name, or its caption where it has none.
    static QString Label(QWidget* W)
    {
        if (auto* c = dynamic_cast<TComponent*>(W); c && !c->Name().isEmpty())
            return c->Name();
        if (auto* b = qobject_cast<QAbstractButton*>(W))
            return b->text();
        return W ? QString::fromLatin1(W->metaObject()->className()) : QStringLiteral("(none)");
    }
    // Enter from the focused control until an output button has the focus
    // (never pressed) or twelve presses have gone by.
    void EnterUntilOutput(const QStringList& Outputs)
    {
        for (int i = 0; i < 12; ++i) {
            QWidget* f = QApplication::focusWidget();
            Walk << Label(f);
            if (Outputs.contains(Label(f)))
                return;
            DaityoWalkKeys::Key(Qt::Key_Return);
            DaityoWalkKeys::Process();
        }
    }
    std::unique_ptr<TDM_CTRLINFO> FCtrl;
    QStringList Walk;
};

const QStringList kDaityoOutputs{QStringLiteral("btnPdf"), QStringLiteral("btnPrint"), QStringLiteral("btnPreview"),
                                 QStringLiteral("btnCancel")};

TEST_F(DaityoEnterWalk, EnterPassesTheListButtonsToTheNextField)
{
    struct Case {
        const char* Dialog;
        std::function<void(std::function<void(QWidget*)>)> Run;
        QStringList Expected;
    };
    // Run shows the dialog modally and hands it to the walk while shown.
    auto modal = [](auto& D, auto Exec) {
        return [&D, Exec](const std::function<void(QWidget*)>& Walk) {
            QTimer::singleShot(0, [&D, Walk] {
                Walk(&D);
                D.Close();
            });
            Exec();
        };
    };
    TFMAPDaityo groups;
    groups.SetMenuString(QStringLiteral("H4_1"));
    TFMAPDaityoTANT staff;
    staff.SetMenuString(QStringLiteral("H6_1"));
    TFMKENTO review;
    review.SetMenuString(QStringLiteral("H3_6"));
    TFMAPDaityoGods goods;
    goods.SetMenuString(QStringLiteral("H3_1"));
    const QList<Case> cases{
        {"goods groups", modal(groups, [&] { groups.Execute(100); }),
         {"edtStartCD", "edtEndCD", "btnPdf"}},
        {"staff", modal(staff, [&] { staff.Execute(); }),
         {"edtTantStartCD", "edtTantEndCD", "rbTant", "btnPdf"}},
        {"price review", modal(review, [&] { review.Execute(500, true); }),
         {"edtStartGr", "edtEndGr", "edtStartCd", "edtEndCd", "rdoCode", "chkKari", "btnPdf"}},
        {"goods", modal(goods, [&] { goods.Execute(); }),
         {"edtCodeS", "edtCodeE", "edtGrS", "edtGrE", "商品コード順", "特別単価を印刷する", "btnPdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dialog);
        Walk.clear();
        c.Run([this](QWidget* D) {
            ASSERT_TRUE(WaitForWindowActive(D));
            EnterUntilOutput(kDaityoOutputs);
        });
        EXPECT_EQ(Walk.join(QStringLiteral(" > ")).toStdString(), c.Expected.join(QStringLiteral(" > ")).toStdString());
    }
}

} // namespace
