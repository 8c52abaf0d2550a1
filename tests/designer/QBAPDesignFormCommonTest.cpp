// The common property dialog as its owners use it: the values of the first
// selected item, blanks where the items differ, and only the values the
// user changed written into every item.
#include "DesignDialogFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "designer/QBAPDesignFormCommon.h"
#include "platform/vcl/ExtCtrls.h"

namespace DT = DesignDialogTest;

namespace {

TPropertyClass Item(const QString& LinkDoc, TKndPrtPage Page, bool Zen = false, bool Han = false, bool Ovl = false)
{
    TPropertyClass p;
    p.LinkDoc = LinkDoc;
    p.KndPrt = Page;
    p.Zenkaku = Zen;
    p.Hankaku = Han;
    p.OnOverlay = Ovl;
    return p;
}

} // namespace

class DesignFormCommon : public DT::Fixture {
protected:
    // What an owning dialog does: initialise, compare the others with the
    // first, show the first's copy; User acts in the dialog; Ok: the
    // owner's OK writes into every item.
    Word Visit(std::vector<TPropertyClass*> Items, const std::function<void(TFMQBAPDesignFormCommon&)>& User,
               bool OwnerOk = true)
    {
        if (!D) {
            D = std::make_unique<TFMQBAPDesignFormCommon>(nullptr);
            D->Initialize(F.get(), Items);
            TFmQBDMDesignForm::CopyPropertyValue(*Items.front(), Work);
            for (std::size_t i = 1; i < Items.size(); ++i)
                D->CompareProperty(Work, *Items[i]);
            D->DspProperty(Work);
        }
        Word ret = 0;
        RunModal(D.get(), [&] {
            // A dialog shown again is activated again.
            if (QApplication::activeWindow() != D.get())
                ActivateShownWindow(D.get());
            User(*D);
        }, [&] { ret = D->Execute(Work); });
        if (OwnerOk)
            for (TPropertyClass* p : Items)
                D->ChangeProperty(*p);
        return ret;
    }
    // Chooses an item of a list as the user does: into the list, the item,
    // then Enter to the next field.
    static void Ok(TFMQBAPDesignFormCommon& D)
    {
        D.btnOK->SetFocus();
        DT::Keys::Process();
        DT::Keys::Key(Qt::Key_Space);
    }
    std::unique_ptr<TFMQBAPDesignFormCommon> D;
    TPropertyClass Work;
};

TEST_F(DesignFormCommon, DifferingDocumentsStayBlankUnlessChosen)
{
    Open(DT::LayoutOf(QString(), QString()), 1);
    TPropertyClass a = Item(QStringLiteral("DOC_NOHIN"), TKndPrtPage::kpAll);
    TPropertyClass b = Item(QStringLiteral("DOC_HIKAE"), TKndPrtPage::kpAll);
    int shown = 0;
    EXPECT_EQ(Visit({&a, &b}, [&](TFMQBAPDesignFormCommon& d) {
        shown = d.cbxLinkDoc->ItemIndex();
        EXPECT_EQ(d.cbxKndPrt->Text(), QStringLiteral("すべての頁")) << "the pages agree";
        d.cbxLinkDoc->SetFocus();
        DT::Keys::Key(Qt::Key_Return);
        Ok(d);
    }), 13);
    EXPECT_EQ(shown, -1);
    EXPECT_EQ(a.LinkDoc, QStringLiteral("DOC_NOHIN")) << "left blank: each keeps its own";
    EXPECT_EQ(b.LinkDoc, QStringLiteral("DOC_HIKAE"));
    Visit({&a, &b}, [&](TFMQBAPDesignFormCommon& d) {
        DT::Choose(d.cbxLinkDoc, d.cbxLinkDoc->IndexOf(QStringLiteral("受領書のみ")));
        Ok(d);
    });
    EXPECT_EQ(a.LinkDoc, QStringLiteral("DOC_JURYO"));
    EXPECT_EQ(b.LinkDoc, QStringLiteral("DOC_JURYO"));
}

TEST_F(DesignFormCommon, AnUnknownDocumentShowsEveryDocumentAndIsKept)
{
    Open(DT::LayoutOf(QString(), QString()), 1);
    TPropertyClass a = Item(QStringLiteral("DOC_OTHER"), TKndPrtPage::kpAll, true, false, true);
    QString shown;
    Visit({&a}, [&](TFMQBAPDesignFormCommon& d) {
        shown = d.cbxLinkDoc->Text();
        EXPECT_TRUE(d.pnlProForLabel->isVisible()) << "a label has the conversion";
        EXPECT_EQ(d.cbxHenkan->Text(), QStringLiteral("全角に変換"));
        EXPECT_TRUE(d.chxPrtWithOverlay->Checked());
        // Space on the overlay box clears it: changed by the user.
        d.chxPrtWithOverlay->SetFocus();
        DT::Keys::Key(Qt::Key_Space);
        Ok(d);
    });
    EXPECT_EQ(shown, QStringLiteral("すべての文書"));
    EXPECT_EQ(a.LinkDoc, QStringLiteral("DOC_OTHER"));
    EXPECT_FALSE(a.OnOverlay);
    EXPECT_TRUE(a.Zenkaku) << "untouched";
}

TEST_F(DesignFormCommon, PagesAndTheirMultiPageForm)
{
    Open(DT::LayoutOf(QString(), QString()), 1);
    TPropertyClass a = Item(QString(), TKndPrtPage::kpAll);
    Visit({&a}, [&](TFMQBAPDesignFormCommon& d) {
        DT::Choose(d.cbxKndPrt, 2);
        EXPECT_EQ(DT::Keys::Focus(), d.chxApplyOnPlural);
        DT::Keys::Key(Qt::Key_Space);
        Ok(d);
    });
    EXPECT_EQ(a.KndPrt, TKndPrtPage::kpLastOnPl);
    D.reset();
    Visit({&a}, [&](TFMQBAPDesignFormCommon& d) {
        EXPECT_EQ(d.cbxKndPrt->Text(), QStringLiteral("最終頁"));
        EXPECT_TRUE(d.chxApplyOnPlural->Checked());
        Ok(d);
    });
    EXPECT_EQ(a.KndPrt, TKndPrtPage::kpLastOnPl) << "nothing changed: nothing written";

    // Several items on different pages, only the multi-page box ticked: no
    // page is chosen, so every item prints on every page; a page chosen
    // afterwards takes the box's state.
    TPropertyClass f = Item(QString(), TKndPrtPage::kpFirst), l = Item(QString(), TKndPrtPage::kpNotLast);
    D.reset();
    Visit({&f, &l}, [&](TFMQBAPDesignFormCommon& d) {
        EXPECT_EQ(d.cbxKndPrt->ItemIndex(), -1);
        EXPECT_FALSE(d.chxApplyOnPlural->Checked());
        d.chxApplyOnPlural->SetFocus();
        DT::Keys::Key(Qt::Key_Space);
        Ok(d);
    });
    EXPECT_EQ(f.KndPrt, TKndPrtPage::kpAll);
    EXPECT_EQ(l.KndPrt, TKndPrtPage::kpAll);
    TPropertyClass f2 = Item(QString(), TKndPrtPage::kpFirst), l2 = Item(QString(), TKndPrtPage::kpNotLast);
    D.reset();
    Visit({&f2, &l2}, [&](TFMQBAPDesignFormCommon& d) {
        d.chxApplyOnPlural->SetFocus();
        DT::Keys::Key(Qt::Key_Space);
        DT::Choose(d.cbxKndPrt, 1);
        Ok(d);
    });
    EXPECT_EQ(f2.KndPrt, TKndPrtPage::kpFirstOnPl);
    EXPECT_EQ(l2.KndPrt, TKndPrtPage::kpFirstOnPl);
}

TEST_F(DesignFormCommon, ConversionsThatDifferAndShapesThatHaveNone)
{
    Open(DT::LayoutOf(QString(), QString()), 2);
    TPropertyClass z = Item(QString(), TKndPrtPage::kpAll, true), h = Item(QString(), TKndPrtPage::kpAll, false, true);
    Visit({&z, &h}, [&](TFMQBAPDesignFormCommon& d) {
        EXPECT_EQ(d.cbxHenkan->ItemIndex(), -1);
        EXPECT_EQ(d.cbxLinkDoc->ItemCount(), 3) << "an invoice: every document, the invoice and its copy";
        DT::Choose(d.cbxLinkDoc, 2);
        Ok(d);
    });
    EXPECT_TRUE(z.Zenkaku && !z.Hankaku);
    EXPECT_TRUE(h.Hankaku && !h.Zenkaku);
    EXPECT_EQ(z.LinkDoc, QStringLiteral("DOC_HIKAE"));

    TPropertyClass s = Item(QString(), TKndPrtPage::kpAll, true);
    s.KndControl = TKndControl::kcShape;
    D.reset();
    Visit({&s}, [&](TFMQBAPDesignFormCommon& d) {
        EXPECT_FALSE(d.pnlProForLabel->isVisible());
        EXPECT_LT(d.height(), 300) << "fitted to the visible panels";
        Ok(d);
    });
    EXPECT_TRUE(s.Zenkaku);
}

TEST_F(DesignFormCommon, EstimatesNeverChangeTheDocument)
{
    Open(DT::LayoutOf(QString(), QString()), 6);
    TPropertyClass a = Item(QStringLiteral("DOC_NOHIN"), TKndPrtPage::kpAll);
    Visit({&a}, [&](TFMQBAPDesignFormCommon& d) {
        EXPECT_EQ(d.cbxLinkDoc->Items(), QStringList{QStringLiteral("すべての文書")});
        DT::Choose(d.cbxLinkDoc, 0);
        Ok(d);
    });
    EXPECT_EQ(a.LinkDoc, QStringLiteral("DOC_NOHIN"));
}

TEST_F(DesignFormCommon, CancelBringsBackThePreviousVisit)
{
    Open(DT::LayoutOf(QString(), QString()), 1);
    TPropertyClass a = Item(QString(), TKndPrtPage::kpAll), b = Item(QString(), TKndPrtPage::kpAll);
    // First visit: a page chosen and confirmed.
    Visit({&a, &b}, [&](TFMQBAPDesignFormCommon& d) {
        DT::Choose(d.cbxKndPrt, 1);
        Ok(d);
    }, false);
    EXPECT_EQ(Work.KndPrt, TKndPrtPage::kpFirst) << "the owner's working copy holds it";
    // Second visit: another page and a document, then cancelled.
    Visit({&a, &b}, [&](TFMQBAPDesignFormCommon& d) {
        DT::Choose(d.cbxKndPrt, 4);
        DT::Choose(d.cbxLinkDoc, 2);
        d.btnCancel->SetFocus();
        DT::Keys::Process();
        DT::Keys::Key(Qt::Key_Space);
    }, false);
    EXPECT_EQ(D->cbxKndPrt->Text(), QStringLiteral("先頭頁"));
    EXPECT_EQ(D->cbxLinkDoc->Text(), QStringLiteral("すべての文書"));
    EXPECT_EQ(D->Mark(D->cbxLinkDoc), 0);
    // The owner's OK writes what the first visit confirmed, nothing else.
    for (TPropertyClass* p : {&a, &b})
        D->ChangeProperty(*p);
    EXPECT_EQ(a.KndPrt, TKndPrtPage::kpFirst);
    EXPECT_EQ(b.KndPrt, TKndPrtPage::kpFirst);
    EXPECT_TRUE(a.LinkDoc.isEmpty());
}
