// The input-items dialog: what it loads and stores for each side, the
// required boxes that follow their input boxes, and the company-wide store
// that needs the update right and keeps the dialog open when refused.
#include "slips/QBAPSLIPINFO.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssMsgBar.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/TLK_EXEINFO.h"
#include "SlipAidsFixture.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QTest>

// Each test here sets the update right or the control row first, drives the open dialog from a
// callback, and reads QB_CTRLINFO back once the dialog has ended. Expectations on the boxes must
// run inside the callback, because the dialog is a local of RunDialog and is gone when it returns.
class QBAPSLIPINFOTest : public SlipAidsDb {
protected:
    // Reads the column straight from the table, so a check sees what was really stored and not
    // what DM_CTRLINFO still holds. The column name is pasted into the SQL because an identifier
    // cannot be bound as a parameter; pass literals only.
    int Ctrl(const char* Column)
    {
        return Int(QStringLiteral("SELECT %1 FROM QB_CTRLINFO").arg(QLatin1String(Column)));
    }
    // Kbn picks the side: "T" for sales, "S" for purchase. The menu id must be the one the tests
    // hand to GrantUpdate, or a granted right would not apply to this dialog. The result is that
    // of Execute: 13 after a store, 0 when nothing was stored.
    Word RunDialog(const QString& Kbn, const std::function<void(TFMQBAPSLIPINFO&)>& User)
    {
        TFMQBAPSLIPINFO d;
        d.SetMenuString(QStringLiteral("A2_1"));
        return Run(d, [&] { return d.Execute(Kbn); }, [&] { User(d); });
    }
};

// The guide at the bottom is the message bar; its ticked sample mark stands
// in the blank of the bar's text (which begins after the bar's heart),
// centred in the bar's height.
TEST_F(QBAPSLIPINFOTest, TheMessageBarShowsTheMarkInTheBlankOfItsText)
{
    RunDialog(QStringLiteral("T"), [](TFMQBAPSLIPINFO& d) {
        ASSERT_NE(d.mesBar, nullptr);
        const QString text = d.mesBar->Caption();
        EXPECT_TRUE(text.startsWith(QStringLiteral("入力する項目に　"))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("印を付けてください。")));
        auto* mark = d.mesBar->findChild<QCheckBox*>(QStringLiteral("ckxMark"));
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isChecked());
        EXPECT_FALSE(mark->isEnabled());
        EXPECT_EQ(mark->size(), QSize(17, 17));
        EXPECT_EQ(mark->y(), (d.mesBar->height() - 17) / 2);
        const QFontMetrics fm(d.mesBar->MessageLabel()->font());
        const int blankStart = d.mesBar->MessageLabel()->x() + fm.horizontalAdvance(QStringLiteral("入力する項目に"));
        // The text before the blank is 7 characters long, so the blank runs from index 7 up to the
        // character before "印". Its width is measured in the label's own font, which keeps the
        // check valid when the font changes.
        const int blankEnd = blankStart + fm.horizontalAdvance(text.mid(7, text.indexOf(QStringLiteral("印")) - 7));
        const int centre = mark->x() + 17 / 2;
        EXPECT_GE(centre, blankStart) << "the mark stands in the blank, not over the text";
        EXPECT_LE(centre, blankEnd) << "label at " << d.mesBar->MessageLabel()->x() << ", blank " << blankStart << "-" << blankEnd;
        d.btnCancel->setFocus();
        // Space presses the button and ends the dialog; Return would only move the focus on.
        QTest::keyClick(d.btnCancel, Qt::Key_Space);
    });
}

TEST_F(QBAPSLIPINFOTest, SalesSideStoresWhatIsShownAndRequiredBoxesFollow)
{
    GrantUpdate({QStringLiteral("A2_1")});
    // Staff is switched off while its required flag is still 1, a contradiction the dialog has to
    // resolve: the box shows unticked, and OK must turn the stored 1 into 0 although the user
    // never touches it.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 0, IS_USE_CLSS = 1, IS_MUST_TANTO_CD = 1,"
                        " IS_MUST_CLSS_CD = 1, KND_FIRST_INP_MEISAI = 3, IS_DSP_RCV_YOTEI = 1, KND_UR_INP = 2,"
                        " IS_INP_GOODS_TYPE = 0"));
    // The row was changed by plain SQL, behind the cache, so the cache has to reread it before the
    // dialog opens.
    DM_CTRLINFO->Refresh();
    const Word r = RunDialog(QStringLiteral("T"), [](TFMQBAPSLIPINFO& d) {
        EXPECT_TRUE(d.ckxCstmNM->hasFocus());
        EXPECT_EQ(d.ckxCstmNM->Caption(), QStringLiteral("得意先名"));
        EXPECT_FALSE(d.ckxTantoCD->isEnabled()) << "staff not used";
        EXPECT_FALSE(d.ckxMustTantoCD->isEnabled());
        EXPECT_FALSE(d.ckxMustTantoCD->Checked());
        EXPECT_TRUE(d.ckxMustClssCD->Checked());
        // The first detail field is a number: the loaded 3 ticks this button, and choosing
        // rabGoodsType below stores 2.
        EXPECT_TRUE(d.rabGoodsSuu->Checked());
        EXPECT_TRUE(d.rabRcvYotei->Checked());
        EXPECT_FALSE(d.ckxGoodsNM->isEnabled()) << "amount-only lines";
        EXPECT_FALSE(d.ckxGoodsType->Checked()) << "keeps its loaded value";
        // Unticking the department takes its required box away.
        d.ckxClssCD->click();
        EXPECT_FALSE(d.ckxMustClssCD->isEnabled());
        EXPECT_FALSE(d.ckxMustClssCD->Checked());
        d.rabGoodsType->SetChecked(true);
        d.rabBilYotei->SetChecked(true);
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(Ctrl("IS_MUST_TANTO_CD"), 0);
    EXPECT_EQ(Ctrl("IS_INP_CLSS_CD"), 0);
    EXPECT_EQ(Ctrl("IS_MUST_CLSS_CD"), 0);
    EXPECT_EQ(Ctrl("KND_FIRST_INP_MEISAI"), 2);
    EXPECT_EQ(Ctrl("IS_DSP_RCV_YOTEI"), 0);
    EXPECT_EQ(Ctrl("IS_INP_GOODS_TYPE"), 0);
    EXPECT_EQ(Ctrl("IS_INP_CSTM_NM"), 1);
    // The test does not refresh after OK, so the new value can only be here if storing also
    // renewed the cache.
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("KND_FIRST_INP_MEISAI")), 2) << "the cache sees the change";
}

TEST_F(QBAPSLIPINFOTest, PurchaseSideTouchesOnlyItsOwnColumns)
{
    GrantUpdate({QStringLiteral("A2_1")});
    const Word r = RunDialog(QStringLiteral("S"), [](TFMQBAPSLIPINFO& d) {
        EXPECT_EQ(d.ckxCstmNM->Caption(), QStringLiteral("仕入先名"));
        EXPECT_FALSE(d.ckxKind->isEnabled());
        EXPECT_FALSE(d.gbxYotei->isVisible());
        d.ckxCstmNM->SetChecked(false);
        d.ckxOTLN->SetChecked(false);
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    // The purchase side keeps its choices in columns of the same names with a 2 at the end.
    EXPECT_EQ(Ctrl("IS_INP_CSTM_NM2"), 0);
    EXPECT_EQ(Ctrl("IS_INP_DENPYO_OTLN2"), 0);
    EXPECT_EQ(Ctrl("IS_INP_CSTM_NM"), 1) << "the sales side stays";
    EXPECT_EQ(Ctrl("IS_INP_KIND"), 1);
    // Counts the assignments to columns ending in 2; adding or removing such a column in the
    // purchase update changes this number.
    EXPECT_EQ(TFMQBAPSLIPINFO::UpdateSql(false).count(QStringLiteral("2 = :P")), 15);
    EXPECT_FALSE(TFMQBAPSLIPINFO::UpdateSql(false).contains(QStringLiteral("IS_DSP_RCV_YOTEI")));
}

TEST_F(QBAPSLIPINFOTest, WithoutTheUpdateRightNothingIsStoredAndTheDialogStays)
{
    GrantUpdate({});
    bool stayed = false;
    const Word r = RunDialog(QStringLiteral("T"), [&](TFMQBAPSLIPINFO& d) {
        d.ckxCstmNM->SetChecked(false);
        d.btnOK->Click();
        stayed = d.isVisible();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Ctrl("IS_INP_CSTM_NM"), 1);
    ASSERT_FALSE(FMessages.isEmpty());
    EXPECT_TRUE(FMessages.last().contains(QStringLiteral("権限")));
}
// Enter goes from field to field; ｷｬﾝｾﾙ passes it on like a field, only ＯＫ
// takes it as its press.
TEST_F(QBAPSLIPINFOTest, EnterOnCancelMovesOnAndOnOkStores)
{
    GrantUpdate({QStringLiteral("A2_1")});
    bool stayed = false;
    const Word r = RunDialog(QStringLiteral("T"), [&](TFMQBAPSLIPINFO& d) {
        d.ckxCstmNM->SetChecked(false);
        d.btnCancel->setFocus();
        QTest::keyClick(d.btnCancel, Qt::Key_Return);
        // Both halves are needed: a visible dialog shows that Return did not press the button, and
        // the lost focus shows that it moved on.
        stayed = d.isVisible() && !d.btnCancel->hasFocus();
        d.btnOK->setFocus();
        QTest::keyClick(d.btnOK, Qt::Key_Return);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(r, 13);
    EXPECT_EQ(Ctrl("IS_INP_CSTM_NM"), 0);
}

// On a peer PC the company settings are a copy that the next master copy
// replaces: the dialog stores nothing there, whatever the rights.
TEST_F(QBAPSLIPINFOTest, APeerPcStoresNothingAndSaysWhy)
{
    // With the right granted, the refusal can only come from the PC's role.
    GrantUpdate({QStringLiteral("A2_1")});
    const int role = TLK_EXEINFO.PcRole;
    TLK_EXEINFO.PcRole = 1;
    bool stayed = false;
    const Word r = RunDialog(QStringLiteral("T"), [&](TFMQBAPSLIPINFO& d) {
        d.ckxCstmNM->SetChecked(false);
        EXPECT_FALSE(d.OkClick());
        stayed = d.isVisible() && d.RetKey == 0;
    });
    // PcRole is shared by the whole program, so it is put back before the ASSERT below, which
    // could leave the test early and let later tests run as a peer.
    TLK_EXEINFO.PcRole = role;
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Ctrl("IS_INP_CSTM_NM"), 1);
    ASSERT_FALSE(FMessages.isEmpty());
    EXPECT_TRUE(FMessages.last().contains(QStringLiteral("ピアＰＣでは入力定義を変更できません。"))) << FMessages.last().toStdString();
}

TEST_F(QBAPSLIPINFOTest, AFailedStoreSaysSoAndKeepsTheChoices)
{
    GrantUpdate({QStringLiteral("A2_1")});
    bool stayed = false;
    bool kept = false;
    const Word r = RunDialog(QStringLiteral("T"), [&](TFMQBAPSLIPINFO& d) {
        // The control row went away meanwhile: the update finds nothing.
        Exec(QStringLiteral("DELETE FROM QB_CTRLINFO"));
        d.ckxSlipNo->SetChecked(false);
        // Called directly rather than through the button, to see the false it returns; RetKey must
        // stay 0 as well, since a set value would end the dialog.
        EXPECT_FALSE(d.OkClick());
        stayed = d.isVisible() && d.RetKey == 0;
        kept = !d.ckxSlipNo->Checked();
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(kept);
    // value(0) gives an empty string when no message came, so this fails cleanly without the
    // emptiness check that last() needs.
    EXPECT_EQ(FMessages.value(0), QStringLiteral("0:すでに他のクライアントで修正／削除されています。"));
}
