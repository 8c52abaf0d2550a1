// The print form per customer hands its invoice tab's "様式選択" to the
// invoice style selection, for the layout chosen there.
#include "controls/ssButtons.h"
#include "documents/NohinFixture.h"
#include "documents/QBRCForm.h"
#include "documents/invoices/QBAPSeikyu.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "controls/ssPageControl.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QTabBar>
#include <QTimer>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class InvoiceStyleHook : public NohinFixture {
protected:
    void TearDown() override
    {
        SetInvoicePrintHooks(QBInvoicePrintHooks());
        NohinFixture::TearDown();
    }
};

TEST_F(InvoiceStyleHook, TheInvoiceTabOpensTheInvoiceStyleForItsLayout)
{
    // The company's own sheet, listed after the three standard sheets.
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (60, 2, '請求書A', 9, 1)"));
    QList<QList<int>> calls;
    QBInvoicePrintHooks h;
    h.OpenStyle = [&](TComponent*, int Page, int Layout) {
        calls << QList<int>{Page, Layout};
        return 13;
    };
    SetInvoicePrintHooks(h);
    std::unique_ptr<TFMQBRCForm> f(new TFMQBRCForm(nullptr));
    f->FIsCanUpdate = true;
    f->FillCombo();
    f->tabKind->setCurrentIndex(1);
    ASSERT_EQ(f->Tab(), 1);
    ASSERT_EQ(f->cmbForm->count(), 5);
    f->cmbForm->setCurrentIndex(4);
    f->btnStyle->Click();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], (QList<int>{0, 60}));
    // Without a hook the invoice style selection itself opens, on the
    // print-form page, for that layout only.
    SetInvoicePrintHooks(QBInvoicePrintHooks());
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* s = dynamic_cast<TFMQBAPSeikyu*>(QApplication::activeModalWidget());
        ASSERT_NE(s, nullptr);
        shown = true;
        QApplication::processEvents();
        EXPECT_EQ(s->iLayout, 60);
        EXPECT_EQ(s->pcStyle->ActivePage(), s->Pages[0]);
        EXPECT_FALSE(s->Pages[7]->TabVisible());
        s->BtnCancelClick(nullptr);
    });
    f->btnStyle->Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(calls.size(), 1);
}

} // namespace
