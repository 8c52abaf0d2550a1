// The receipt and payment slip inquiry as the user sees it, read back from
// the widgets for each kind of slip: the heading strips of the line panels
// and of line 3 white on the side's colour; the rate of a taxable line in
// its own place, right of the field the kind puts it after, whole and
// covered by no other field; the ledger's print state, heading and value,
// left out of the footer in the e-book viewer edition.
#include "QBIPSLIP5_Fixture.h"

#include "slips/QBIPSLIP4B.h"

#include <QImage>

namespace {

struct Painted {
    QColor Back;
    QColor Text;
};

Painted PaintOf(QLabel* L)
{
    const QImage i = L->grab().toImage();
    return {i.pixelColor(1, 1), L->palette().color(QPalette::WindowText)};
}

} // namespace

TEST_F(MoneySlipInquiry, TheShownSlipPaintsItsHeadingsPlacesItsRateAndFooterPerKind)
{
    enum Entry { Cash, Bank, CashPay, BankPay };
    const struct {
        const char* Name;
        Entry Via;
        TSlip_Menu Menu;
        int BillType; // 0: the slip stays of the entry's kind
        int Kind;
        TssEdit* TFMQBIPSLIP5::*RateAfter;
        int EBook; // shown in the e-book viewer edition
    } cases[] = {
        {"receipt cash", Cash, SMenu_1111Recv, 0, 1, &TFMQBIPSLIP5::edtGak, 0},
        {"receipt bank", Bank, SMenu_1112Recv, 0, 2, &TFMQBIPSLIP5::edtFuriGak, 1},
        {"receipt bill", Cash, SMenu_1111Recv, 410, 3, &TFMQBIPSLIP5::edtDrftD, 0},
        {"receipt other", Cash, SMenu_Recv, 0, 4, &TFMQBIPSLIP5::edtGak, 1},
        {"payment cash", CashPay, SMenu_1111Pay, 0, 1, &TFMQBIPSLIP5::edtGak, 0},
        {"payment bank", BankPay, SMenu_1112Pay, 0, 2, &TFMQBIPSLIP5::edtFuriGak, 1},
        {"payment bill", CashPay, SMenu_1111Pay, 810, 3, &TFMQBIPSLIP5::edtDrftD, 1},
        {"payment other", CashPay, SMenu_Pay, 0, 4, &TFMQBIPSLIP5::edtZeiGakC, 0},
    };
    struct EditionBack {
        ~EditionBack() { TLK_EXEINFO.EBookEdition = 0; }
    } back;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool pay = c.Via == CashPay || c.Via == BankPay;
        QString id;
        switch (c.Via) {
        case Cash: id = Store<TFMQBIPSLIP3A>(c.Menu, 1, QStringLiteral("5000")); break;
        case Bank: id = Store<TFMQBIPSLIP3B>(c.Menu, 1, QStringLiteral("5000"), QStringLiteral("660")); break;
        case CashPay: id = Store<TFMQBIPSLIP4A>(c.Menu, 1, QStringLiteral("5000")); break;
        case BankPay: id = Store<TFMQBIPSLIP4B>(c.Menu, 1, QStringLiteral("5000"), QStringLiteral("660")); break;
        }
        ASSERT_FALSE(id.isEmpty());
        if (c.BillType > 0)
            Conn()->ExecSQL(QStringLiteral("UPDATE %1 SET TRADE_TYPE = %2, TRADE_SEQ = %3 WHERE DENPYO_ID = '%4'")
                                .arg(pay ? QStringLiteral("QB_SIMEISAI") : QStringLiteral("QB_URMEISAI"))
                                .arg(c.BillType)
                                .arg(pay ? 83 : 43)
                                .arg(id));
        TLK_EXEINFO.EBookEdition = c.EBook;
        TFMQBIPSLIP5* f = pay ? Show<TFMQBIPSLIP6>(id, 8) : Show<TFMQBIPSLIP5>(id, 4);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->RcvKind(), c.Kind);
        const QColor side = pay ? QColor(102, 87, 10) : QColor(9, 89, 48);

        // Every heading the slip shows, line 3's among them.
        QList<QLabel*> headings{f->lblCstmTL, f->lblTrdYMDTL, f->lblGakTL, f->lblClssTL, f->lblOtlnTL};
        for (QLabel* l : {f->lblTrdNoTL, f->lblFuriGakTL, f->lblZeiGakTL, f->lblRitTL, f->lblTotalTL,
                          f->lblDrftNoTL, f->lblDrftYMDTL, f->lblStlYMDTL})
            if (l->isVisibleTo(f))
                headings << l;
        EXPECT_EQ(f->lblStlYMDTL->isVisibleTo(f), c.Kind == 3) << "決済日 stands on bills only";
        for (QLabel* l : headings) {
            SCOPED_TRACE(l->text().toStdString());
            ASSERT_TRUE(l->isVisibleTo(f));
            const Painted p = PaintOf(l);
            EXPECT_EQ(p.Back, side);
            EXPECT_EQ(p.Text, QColor(Qt::white));
        }

        // The rate of the taxable line, under its heading, right of the
        // field before it, whole inside the panel and over no other field.
        QWidget* after = f->*c.RateAfter;
        ASSERT_TRUE(after->isVisibleTo(f));
        // A bank slip shows the rate also over an untaxed fee.
        EXPECT_TRUE(c.Kind == 2 || !f->lblRit->text().isEmpty());
        ASSERT_TRUE(f->lblRit->isVisibleTo(f));
        ASSERT_TRUE(f->lblRitTL->isVisibleTo(f));
        EXPECT_EQ(f->lblRitTL->x(), f->lblRit->x());
        EXPECT_GT(f->lblRit->x(), after->geometry().right());
        for (QLabel* r : {f->lblRitTL, f->lblRit}) {
            EXPECT_TRUE(f->pnlLine2->rect().contains(r->geometry())) << "cut off by the panel";
            for (QWidget* w : f->pnlLine2->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (w == f->lblRitTL || w == f->lblRit || !w->isVisibleTo(f))
                    continue;
                const QString what = w->objectName().isEmpty() ? dynamic_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text()
                                                                                           : QString()
                                                               : w->objectName();
                EXPECT_FALSE(w->geometry().intersects(r->geometry())) << "covered by " << what.toStdString();
            }
        }

        // The footer: the ledger's heading goes with its state; a payment
        // has no invoice and no receipt to print.
        ASSERT_TRUE(f->pnlDispInfo->isVisibleTo(f));
        EXPECT_EQ(f->lblMotoPrtTL->text(), QStringLiteral("元帳"));
        EXPECT_EQ(f->lblMotoPrtTL->isVisibleTo(f), c.EBook == 0);
        EXPECT_EQ(f->lblMotoPrt->isVisibleTo(f), c.EBook == 0);
        for (QLabel* l : {f->lblBilPrtTL, f->lblBilPrt, f->lblRctPrtTL, f->lblRctPrt})
            EXPECT_EQ(l->isVisibleTo(f), !pay);
        TLK_EXEINFO.EBookEdition = 0;
        SlipKeys::Key(Qt::Key_F4);
        SlipKeys::Process();
        delete FCtl.data();
        SlipKeys::Process();
    }
}
