// The own bank account list: the accounts in display order, the list
// positioned on the account given, choosing by Enter or by line number (a
// line of the visible page, whatever the list was scrolled to), and the
// answers of F7, F10 (only when offered) and F1.
#include "masters/QBSLKOZA.h"

#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/StdCtrls.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include <QFont>
#include <QFontMetrics>
#include <QTimer>
#include <functional>

struct KozaKeys : WidgetFixture {
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class QBSLKOZATest : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Master = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = Master;
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_BANKMSTR"));
        const struct {
            int Seq, Order;
            const char *Name, *No;
        } rows[] = {{7, 2, "第二銀行／駅前", "2222222"}, {3, 1, "第一銀行／本店", "1111111"}, {9, 3, "第三銀行", "3333333"}};
        for (const auto& r : rows) {
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, DSP_ORDER, BANK_NAME, KND_YOKIN, KOUZA_NO, "
                                           "BANK_CD) VALUES (:S, :O, :N, 1, :K, :S2)"),
                            {r.Seq, r.Order, QString::fromUtf8(r.Name), QString::fromLatin1(r.No), r.Seq});
            // The list shows the bank's registered name.
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM) VALUES (:B, :N)"),
                            {r.Seq, QString::fromUtf8(r.Name).section(QStringLiteral("／"), 0, 0)});
        }
    }
    void TearDown() override
    {
        DMQB_MASTER = nullptr;
        delete Master;
        CoreDbFixture::TearDown();
    }
    Word Run(TFMQBSLKOZA& W, bool F1, int& No, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&W, User] {
            EXPECT_TRUE(WaitForWindowActive(&W));
            User();
            if (W.isVisible())
                W.Close();
        });
        return W.Execute(F1, No);
    }
    TDMQB_MASTER* Master = nullptr;
};

TEST_F(QBSLKOZATest, ListsInDisplayOrderAndChooses)
{
    TFMQBSLKOZA w;
    int no = 7;
    const Word r = Run(w, false, no, [&] {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("自社銀行口座一覧"));
        ASSERT_EQ(w.Rows.size(), 3);
        EXPECT_EQ(w.Rows[0].BankSeq, 3);
        EXPECT_EQ(w.dbgKoza->Cells(0, 1), QStringLiteral("第一銀行"));
        EXPECT_EQ(w.dbgKoza->Row(), 2) << "positioned on the account given";
        KozaKeys::Key(Qt::Key_Return, Qt::NoModifier, w.dbgKoza);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(no, 7);

    TFMQBSLKOZA w2;
    no = 0;
    EXPECT_EQ(Run(w2, false, no, [&] {
                  w2.edtNo->setFocus();
                  KozaKeys::Type(QStringLiteral("3"), w2.edtNo);
                  KozaKeys::Key(Qt::Key_Return, Qt::NoModifier, w2.edtNo);
              }),
              13);
    EXPECT_EQ(no, 9) << "line 3";
}

TEST_F(QBSLKOZATest, KeysThatEndWithoutChoosing)
{
    struct Case {
        int Key;
        bool F10Offered, F1Offered;
        Word Result;
    } cases[] = {{Qt::Key_F7, false, false, 115}, {Qt::Key_F10, true, false, 121}, {Qt::Key_F10, false, false, 0},
                 {Qt::Key_F1, false, true, 112}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        TFMQBSLKOZA w;
        w.FlgDspF10 = c.F10Offered;
        int no = 5;
        EXPECT_EQ(Run(w, c.F1Offered, no, [&] { KozaKeys::Key(c.Key, Qt::NoModifier, w.dbgKoza); }), c.Result);
        EXPECT_EQ(no, 5) << "unchanged unless chosen";
    }
}

// A line number means a line of the page shown: after paging down, 1 is the
// top line shown, the number field follows the current line, and a number
// beyond the lines shown is put back without choosing (also when that many
// accounts exist).
TEST_F(QBSLKOZATest, LineNumbersCountTheVisiblePage)
{
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_BANKMSTR"));
    for (int seq = 1; seq <= 60; ++seq)
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, DSP_ORDER, BANK_NAME, KND_YOKIN, KOUZA_NO, BANK_CD) "
                                       "VALUES (:S, :S2, :N, 1, :K, 3)"),
                        {seq, seq, QStringLiteral("口座%1").arg(seq), QStringLiteral("%1").arg(seq, 7, 10, QLatin1Char('0'))});
    TFMQBSLKOZA w;
    int no = 0;
    int page = 0, top = 0;
    const Word r = Run(w, false, no, [&] {
        ASSERT_EQ(w.Rows.size(), 60);
        page = w.dbgKoza->VisibleRowCount();
        ASSERT_GT(page, 2);
        ASSERT_LT(page, 59) << "the list must scroll";
        ASSERT_NE(w.sgrGyo, nullptr) << "the row numbers stand beside the grid";
        EXPECT_EQ(w.sgrGyo->Cells(0, 1), QStringLiteral(" 1"));
        EXPECT_EQ(w.edtNo->Text(), QStringLiteral("1"));
        KozaKeys::Key(Qt::Key_Down, Qt::NoModifier, w.edtNo);
        KozaKeys::Key(Qt::Key_Down, Qt::NoModifier, w.edtNo);
        EXPECT_EQ(w.dbgKoza->Row(), 3);
        EXPECT_EQ(w.edtNo->Text(), QStringLiteral("3")) << "the number follows the current line";
        KozaKeys::Key(Qt::Key_PageDown, Qt::NoModifier, w.edtNo);
        top = w.dbgKoza->TopRow();
        ASSERT_GT(top, 1);
        EXPECT_EQ(w.edtNo->Text(), QString::number(w.dbgKoza->Row() - top + 1));
        const QString current = w.edtNo->Text();
        // Beyond the page: put back, nothing chosen.
        w.edtNo->SetText(QString());
        KozaKeys::Type(QString::number(page + 1), w.edtNo);
        KozaKeys::Key(Qt::Key_Return, Qt::NoModifier, w.edtNo);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.edtNo->Text(), current);
        w.edtNo->SetText(QString());
        KozaKeys::Type(QStringLiteral("1"), w.edtNo);
        KozaKeys::Key(Qt::Key_Return, Qt::NoModifier, w.edtNo);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(no, top) << "the top line of the page shown";
}

// A row is the height of a "W" of the list's face and 4 pixels more, the
// row numbers beside it alike, whatever the face.
TEST_F(QBSLKOZATest, RowsAreATextHeightAndFourPixelsHigh)
{
    for (const int points : {9, 20}) {
        SCOPED_TRACE(points);
        TFMQBSLKOZA w;
        QFont face = w.font();
        face.setPointSize(points);
        w.setFont(face);
        int no = 0;
        Run(w, false, no, [&] {
            EXPECT_EQ(w.dbgKoza->DefaultRowHeight(), QFontMetrics(w.dbgKoza->font()).height() + 4);
            EXPECT_EQ(w.sgrGyo->DefaultRowHeight(), w.dbgKoza->DefaultRowHeight());
        });
    }
}
