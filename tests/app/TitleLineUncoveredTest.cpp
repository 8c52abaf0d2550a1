// Screens with a list at their left, opened on a small company: the title
// line under the tool buttons (the trade name at the left, today at the
// right) stays whole, no control of the screen's own lies over it.
#include "links/QBRCCSTMKOZA.h"
#include "masters/QBRCBANK.h"

#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/ModalRun.h"
#include "support/WidgetFixture.h"

#include <QFontMetrics>
#include <functional>
#include <memory>

// Sets up the rows and menu ids the two screens need to open with something in their lists, and
// offers the point-by-point check of a label's text.
class TitleLine : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The fixture owns the object through Master, and the global points to the same one.
        // TearDown clears the global before the delete, so it never points to a deleted object.
        Master = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = Master;
        TLK_EXEINFO.SetTradeName(QStringLiteral("株式会社テスト商事"));
        for (const char* id : {"H5_2", "D2_4"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.UpdateMenuIdList->Add(QString::fromLatin1(id));
        }
        // The rows refer to each other: the account names bank 1 and branch 10, and the link row
        // below names supplier 7, so each needs its partner.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (1, '一銀行', 'ｲﾁ')"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM) VALUES (1, 10, '本店')"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, IS_MAIN_KOUZA) "
                                       "VALUES (1, 1, 10, 2, '1234567', 1)"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM) VALUES (7, 'ｼ', '七商店')"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (CSTM_CD, LINK_CD) VALUES (7, -1)"));
    }
    void TearDown() override
    {
        DMQB_MASTER = nullptr;
        delete Master;
        CoreDbFixture::TearDown();
    }
    // Every point of a label's text, in the form's coordinates, is drawn by
    // the label itself or the title line, not by a control in front.
    static void ExpectTextUncovered(TFMWGPR_011& F, TLabel* L)
    {
        const QFontMetrics fm(L->font());
        const int textW = fm.horizontalAdvance(L->text());
        // Where the text starts inside the label. In a label 200 wide with a text of 60, a
        // right-aligned text starts at 140, any other at 0.
        const int x0 = L->alignment() & Qt::AlignRight ? L->width() - textW : 0;
        // Every second pixel along the middle of the label. A text wider than its label gives a
        // negative start, so both ends are cut to the label's width.
        for (int x = std::max(0, x0); x < std::min(L->width(), x0 + textW); x += 2) {
            const QPoint p = L->mapTo(&F, QPoint(x, L->height() / 2));
            // childAt gives the frontmost visible child at the point, or null, and null fails the
            // check as well.
            QWidget* hit = F.childAt(p);
            ASSERT_TRUE(hit == L || hit == F.pnlHead)
                << L->objectName().toStdString() << " covered at x " << p.x() << " by "
                << (hit ? hit->objectName().toStdString() + " " + hit->metaObject()->className() : "nothing");
        }
    }
    TDMQB_MASTER* Master = nullptr;
};

TEST_F(TitleLine, NoControlOfTheScreenCoversTheTradeNameOrToday)
{
    // Exec casts the form back to the class that Make created, so the two of a row must belong
    // together.
    const struct {
        const char* Name;
        std::function<TFMWGPR_011*()> Make;
        std::function<void(TFMWGPR_011*)> Exec;
    } cases[] = {
        {"own bank accounts", [] { return new TFMQBRCBANK(nullptr); },
         [](TFMWGPR_011* F) {
             // The number of the one account inserted in SetUp.
             int seq = 1;
             static_cast<TFMQBRCBANK*>(F)->Execute(true, seq);
         }},
        {"supplier transfer accounts", [] { return new TFMQBRCCSTMKOZA(nullptr); },
         [](TFMWGPR_011* F) { static_cast<TFMQBRCCSTMKOZA*>(F)->Execute(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TFMWGPR_011> f(c.Make());
        // The first function checks the screen while it is open; the second opens it by its own
        // Execute.
        RunModal(
            f.get(),
            [&] {
                FlushScreenEvents();
                ASSERT_TRUE(f->pnlHead->isVisible());
                EXPECT_TRUE(f->lblAoinf->text().contains(QStringLiteral("株式会社テスト商事")));
                const QRect head = f->pnlHead->geometry();
                // Only direct children are compared, since their geometry is in the same
                // coordinates as that of the title line. Separate windows and hidden controls
                // cannot cover it.
                for (QObject* o : f->children()) {
                    auto* w = qobject_cast<QWidget*>(o);
                    if (!w || w->isWindow() || !w->isVisible() || w == f->pnlHead)
                        continue;
                    EXPECT_FALSE(w->geometry().intersects(head))
                        << w->objectName().toStdString() << " " << w->metaObject()->className() << " at y "
                        << w->y() << " over the title line " << head.y() << ".." << head.bottom();
                }
                // The rectangles above say nothing about controls inside the title line itself;
                // probing the text points finds those too.
                ExpectTextUncovered(*f, f->lblAoinf);
                ExpectTextUncovered(*f, f->lblTodayInfo);
            },
            [&] { c.Exec(f.get()); });
    }
}
