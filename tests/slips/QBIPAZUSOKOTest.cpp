// The custody stock warehouse: a code of the mode's kind shown with its
// name, a warehouse of the wrong kind put back silently, the starting value
// only with a name, the list behind F2, and the confirmation mode.
#include "slips/QBIPAZUSOKO.h"

#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "slips/SlipDialogFixture.h"

#include <QTest>

// Enters warehouse codes as a user would and checks what the field, the name beside it and the
// caller's variables hold afterwards. SetUp stores two customer warehouses (12 and 14) and one
// supplier warehouse (13), so that mode T has a code of the wrong kind to meet. Execute_Input
// takes code and name by reference and changes them on OK; its result is 13 for OK and 3 for
// cancel.
class QBIPAZUSOKOTest : public SlipDialogDb {
protected:
    void SetUp() override
    {
        SlipDialogDb::SetUp();
        if (HasFatalFailure())
            return;
        AddSoko(12, 2, QStringLiteral("得意先預り倉庫"));
        AddSoko(14, 2, QStringLiteral("第二預り倉庫"));
        AddSoko(13, 3, QStringLiteral("仕入先預け倉庫"));
    }
    void AddSoko(int Code, int Kind, const QString& Name)
    {
        Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, KND_SOKO, SOKO_NM) VALUES (:C, :K, :N)"), {Code, Kind, Name});
    }
    // Empties the field first, as typed digits would otherwise add to the old code, and lets the
    // focus settle before that. Enter then makes the dialog check the code.
    static void Code(TFMQBIPAZUSOKO& D, const QString& Text)
    {
        D.edtSokoCD->SetFocus();
        SlipDialogKeys::Process();
        D.edtSokoCD->SetText(QString());
        SlipDialogKeys::Type(Text, D.edtSokoCD);
        SlipDialogKeys::Key(Qt::Key_Return, Qt::NoModifier, D.edtSokoCD);
    }
};

TEST_F(QBIPAZUSOKOTest, CodesOfTheModesKindAreTakenOthersPutBack)
{
    // 77 is not among the stored warehouses and comes without a name, so the field must start
    // empty and not show 000077.
    int code = 77;
    QString name;
    TFMQBIPAZUSOKO d;
    const Word r = Run(d, [&] { return d.Execute_Input(QStringLiteral("T"), code, name); }, [&] {
        EXPECT_EQ(d.Caption(), QStringLiteral("預かり在庫売上の倉庫の入力"));
        EXPECT_TRUE(d.msgBar->Caption().startsWith(QStringLiteral("当該売上伝票の商品の振り替え先")));
        EXPECT_TRUE(d.edtSokoCD->Text().isEmpty()) << "a code without a name does not start";
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtSokoCD);
        // A supplier warehouse with nothing before: emptied, focus kept.
        Code(d, QStringLiteral("13"));
        EXPECT_TRUE(d.edtSokoCD->Text().isEmpty());
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtSokoCD);
        Code(d, QStringLiteral("12"));
        EXPECT_EQ(d.edtSokoCD->Text(), QStringLiteral("000012"));
        EXPECT_EQ(d.pnlSokoNM->Caption(), QStringLiteral("得意先預り倉庫"));
        // The wrong kind again: the previous code returns, without a message.
        Code(d, QStringLiteral("13"));
        EXPECT_EQ(d.edtSokoCD->Text(), QStringLiteral("000012"));
        EXPECT_EQ(d.pnlSokoNM->Caption(), QStringLiteral("得意先預り倉庫"));
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(code, 12);
    EXPECT_EQ(name, QStringLiteral("得意先預り倉庫"));
    EXPECT_TRUE(Messages.isEmpty());
}

// F1 in the code field goes nowhere but is remembered: a click away after
// it puts back the code the field had on entering, unless the field was
// emptied or holds 0: that empties the field and lets the focus go.
TEST_F(QBIPAZUSOKOTest, AClickAwayAfterF1PutsBackTheCodeOnEnteringUnlessEmptied)
{
    // 14 is a valid code for this mode, so its replacement by 12 comes from the remembered F1 and
    // not from the kind check.
    const struct {
        const char* Typed;
        const char* Shown;
        int Code;
    } cases[] = {{"14", "000012", 12}, {"", "", 0}, {"0", "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        int code = 12;
        QString name = QStringLiteral("得意先預り倉庫");
        TFMQBIPAZUSOKO d;
        const Word r = Run(d, [&] { return d.Execute_Input(QStringLiteral("T"), code, name); }, [&] {
            d.edtSokoCD->SetFocus();
            SlipDialogKeys::Process();
            // The Code helper is not used here, since its Enter would have the code checked and
            // accepted before F1.
            d.edtSokoCD->SetText(QString());
            SlipDialogKeys::Type(QString::fromLatin1(c.Typed), d.edtSokoCD);
            SlipDialogKeys::Key(Qt::Key_F1, Qt::NoModifier, d.edtSokoCD);
            EXPECT_EQ(SlipDialogKeys::Focus(), d.edtSokoCD) << "F1 goes nowhere from the code field";
            // A real mouse press is needed, because it moves the focus to the button as a user's
            // click does.
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            SlipDialogKeys::Process();
            EXPECT_EQ(d.edtSokoCD->Text(), QString::fromLatin1(c.Shown));
            // The click may have closed the dialog already; if it only moved the focus, OK is
            // pressed again.
            if (d.isVisible())
                d.btnOK->Click();
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(code, c.Code);
    }
}

TEST_F(QBIPAZUSOKOTest, TheListPutsTheChosenCodeInAndCancelKeepsTheCallersValues)
{
    unsigned kinds = 0;
    // Stands in for the list window: K is the set of warehouse kinds offered, C carries the
    // current code in and the choice out, and 13 reports a choice.
    QBSlipDialogHooks().SokoList = [&](TComponent*, unsigned K, int& C) {
        kinds = K;
        EXPECT_EQ(C, 13) << "starts at the current code";
        C = 13;
        return 13;
    };
    int code = 13;
    QString name = QStringLiteral("仕入先預け倉庫");
    TFMQBIPAZUSOKO d;
    const Word r = Run(d, [&] { return d.Execute_Input(QStringLiteral("S"), code, name); }, [&] {
        EXPECT_EQ(d.Caption(), QStringLiteral("預かり在庫仕入の倉庫の入力"));
        EXPECT_EQ(d.edtSokoCD->Text(), QStringLiteral("000013"));
        SlipDialogKeys::Key(Qt::Key_F2, Qt::NoModifier, d.edtSokoCD);
        EXPECT_EQ(d.pnlSokoNM->Caption(), QStringLiteral("仕入先預け倉庫"));
        SlipDialogKeys::Key(Qt::Key_Escape);
    });
    EXPECT_EQ(r, 3);
    // Mode S offers supplier warehouses only.
    EXPECT_EQ(kinds, unsigned(sokoSupplier));
    EXPECT_EQ(code, 13);
}

TEST_F(QBIPAZUSOKOTest, ConfirmationShowsTheWarehouseOnly)
{
    TFMQBIPAZUSOKO d;
    const Word r = Run(d, [&] { return d.Execute_Comfirm(QStringLiteral("T"), 12, QStringLiteral("得意先預り倉庫")); },
                       [&] {
                           EXPECT_EQ(d.Caption(), QStringLiteral("預かり在庫売上の倉庫の確認"));
                           EXPECT_EQ(d.msgBar->ImageType(), TssMsgBarImageType::itSpade);
                           EXPECT_FALSE(d.btnOK->isVisible());
                           EXPECT_FALSE(d.btnSoko->isVisible());
                           EXPECT_FALSE(d.edtSokoCD->isEnabled());
                           EXPECT_EQ(d.btnCancel->Caption(), QStringLiteral("確認終了"));
                           // With OK, the list button and the field out of use, the button left
                           // must have the focus so that a key can close the window.
                           EXPECT_EQ(SlipDialogKeys::Focus(), d.btnCancel);
                           d.btnCancel->Click();
                       });
    // Closing a confirmation reports the same result as cancel, since there is nothing to take
    // over.
    EXPECT_EQ(r, 3);
}
