// The invoice style selection opens from its two menu ids: "A4_5" on the
// print-form page, "A5_2" on the transfer request form; the update right
// of "A4_5" decides for both, and "確認終了" (typed Enter on it) stores
// nothing.
#include "app/MenuFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssPageControl.h"
#include "documents/invoices/QBAPSeikyu.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

class InvoiceStyleMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"A4_5", "A5_2"}, dmrYes);
    }
    struct Seen {
        bool Shown = false;
        int Page = -1;
        bool OkVisible = false;
        QString Caption;
    };
    Seen Run(const char* Id)
    {
        Seen s;
        int tries = 0;
        std::function<void()> look = [&] {
            auto* f = dynamic_cast<TFMQBAPSeikyu*>(QApplication::activeModalWidget());
            if (!f) {
                if (++tries < 300)
                    QTimer::singleShot(20, look);
                return;
            }
            QApplication::processEvents();
            s.Shown = true;
            for (int i = 0; i < 9; ++i)
                if (f->pcStyle->ActivePage() == f->Pages[i])
                    s.Page = i;
            s.OkVisible = f->btnOK->isVisibleTo(f);
            s.Caption = f->BtnCancel->Caption();
            f->BtnCancel->setFocus();
            QTest::keyClick(f->BtnCancel, Qt::Key_Space);
            if (f->isVisible())
                f->BtnCancelClick(nullptr);
        };
        QTimer::singleShot(0, look);
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QString::fromLatin1(Id)));
        return s;
    }
};

TEST_F(InvoiceStyleMenu, BothIdsOpenTheStyleSelectionOnTheirPage)
{
    const Seen a = Run("A4_5");
    EXPECT_TRUE(a.Shown);
    EXPECT_EQ(a.Page, 0);
    EXPECT_TRUE(a.OkVisible);
    EXPECT_EQ(a.Caption, QStringLiteral("ｷｬﾝｾﾙ"));
    const Seen b = Run("A5_2");
    EXPECT_TRUE(b.Shown);
    EXPECT_EQ(b.Page, 7);
    // The cancel stored nothing: the usual style row stays on the detailed
    // sheet every company has.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_BLSTYLE WHERE BIL_SEQ = 0")).toInt(), 1);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = 0")).toInt(), 14);
}

TEST_F(InvoiceStyleMenu, TheRightOfTheInvoiceStyleMenuDecidesAlsoForTheTransferForm)
{
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("A5_2"));
    const Seen b = Run("A5_2");
    EXPECT_TRUE(b.Shown);
    EXPECT_FALSE(b.OkVisible);
    EXPECT_EQ(b.Caption, QStringLiteral("確認終了"));
}
