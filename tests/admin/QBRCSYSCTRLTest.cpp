// The system control settings: every control stored into its column and
// read back, the seven slip numbering columns at once, the sales decimals
// copied into the styles, the separator rebuilding the bank names, the
// update right, a failed store that keeps the screen and its input, and
// the list printed into a PDF file.
#include "admin/QBPRSYSCTRL.h"
#include "admin/QBRCSYSCTRL.h"

#include "LoginTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/QBPR_001.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrprntr.h"
#include "shell/QBPrintState.h"
#include "support/TestPrinting.h"
#include "support/WidgetFixture.h"
#include "shell/QBSystemIni.h"

#include <QRadioButton>
#include <QApplication>
#include <QScreen>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGroupBox>
#include <QImage>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// This one id has to serve for the rights lists as well as for the screen and the report. The
// tests grant it in Grant and hand it to SetMenuString; with two different ids the screen would
// run under a menu nobody was granted.
constexpr const char* kSysCtrlMenu = "H5_1";

} // namespace

// Each test gets a logged-in user ADMIN with full rights on this menu. The helpers read the stored
// row by plain SQL, so a check does not depend on what the screen or its data module believes it
// stored.
class QBRCSYSCTRLTest : public LoginTestFixture {
protected:
    void SetUp() override
    {
        LoginTestFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here. Going on would build the data module on a login that did not succeed.
        if (HasFatalFailure())
            return;
        // The data module is a global, created anew for each test and owned by this fixture, which
        // deletes it in TearDown.
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        TLK_EXEINFO.UserID = QStringLiteral("ADMIN");
        Grant(true, true);
    }
    void TearDown() override
    {
        // The module goes before the base fixture takes down what SetUp built first. The pointer
        // is cleared as well, so nothing later can reach the deleted object through the global.
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        LoginTestFixture::TearDown();
    }
    // Replaces the rights instead of adding to them: the three lists are emptied first, so a later
    // call can take away what SetUp granted. Grant(false, true) leaves use and output but no
    // update right. The use right is granted in either case.
    static void Grant(bool Update, bool Output)
    {
        const QString menu = QString::fromLatin1(kSysCtrlMenu);
        TLK_EXEINFO.UseMenuIdList->Clear();
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        TLK_EXEINFO.UseMenuIdList->Add(menu);
        if (Update)
            TLK_EXEINFO.UpdateMenuIdList->Add(menu);
        if (Output)
            TLK_EXEINFO.OutputMenuIdList->Add(menu);
    }
    // The menu id is set before Show, so the screen already knows it when it is shown. Events are
    // processed before returning, so that work queued by showing has run when a test starts to
    // look. The caller owns the screen.
    std::unique_ptr<TFMQBRCSYSCTRL> Open()
    {
        auto f = std::make_unique<TFMQBRCSYSCTRL>();
        f->SetMenuString(QString::fromLatin1(kSysCtrlMenu));
        f->Show();
        QCoreApplication::processEvents();
        return f;
    }
    int Ctrl(const QString& Column)
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement;
        // callers pass fixed names. The settings live in the single row with REC_NO 1.
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT ") + Column + QStringLiteral(" FROM QB_CTRLINFO WHERE REC_NO = 1"))
            .toInt();
    }
    QString CtrlText(const QString& Column)
    {
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT ") + Column + QStringLiteral(" FROM QB_CTRLINFO WHERE REC_NO = 1"))
            .toString();
    }
};

TEST_F(QBRCSYSCTRLTest, EveryControlIsStoredIntoItsColumnAndReadBack)
{
    // The starting values make the later checks tell something: the slip columns begin at 1, so a
    // 3 afterwards must come from the store. IS_INT_PRC_CMTX begins at 0, which is what
    // rbTanka_ari stores, so the rounding question does not come into this test.
    SetCtrl(QStringLiteral("KND_UR_SLIPNO = 1, KND_SI_SLIPNO = 1, KND_FRI_SLIPNO = 1, IS_INT_PRC_CMTX = 0"));
    // The store copies the sales decimals into rows that exist. Without this row the copy would
    // touch nothing and the check on the style would have no value to read.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_DVSTYLE (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ) VALUES (1, 1, 1)"));
    auto f = Open();
    ASSERT_TRUE(f->IsCanUpdate());
    // The user's choices, each the opposite of a fresh company's value.
    f->rbtnHik2->SetChecked(true);
    f->rbtnYuk2->SetChecked(true);
    f->radEstmNo2->SetChecked(true);
    f->ckx1->SetChecked(true);
    f->ckxSameGoods->SetChecked(true);
    f->ckxInpBaraSu->SetChecked(true);
    f->rbtnDen3->SetChecked(true);
    f->ckxIsChkTradeSeq->SetChecked(true);
    f->ckxIsChkKndKazei->SetChecked(false);
    f->ckx2->SetChecked(true);
    f->ckx3->SetChecked(false);
    f->rabEstmOTLN6->SetChecked(true);
    f->rabEstmEMail2->SetChecked(true);
    // The four lists get four different positions, 1 to 4, so two columns exchanged by mistake
    // would show in the comparison below.
    f->cbx1->SetItemIndex(1);
    f->cbx2->SetItemIndex(2);
    f->cbx3->SetItemIndex(3);
    f->cbx4->SetItemIndex(4);
    f->rbTanka_ari->SetChecked(true);
    f->ckx4->SetChecked(true);
    f->ckx5->SetChecked(true);
    f->ckxIsAutoPrcList4Goods->SetChecked(true);
    f->ckx6->SetChecked(true);
    f->edtKugiri->SetText(QStringLiteral("・"));
    f->rabAdd->SetChecked(true);
    f->ckx7->SetChecked(true);
    f->edt1->SetText(QStringLiteral("社長"));
    f->edt2->SetText(QStringLiteral("部長"));
    f->edt3->SetText(QStringLiteral("担当"));
    f->rabB4->SetChecked(true);
    f->cbxfooter->SetChecked(true);
    ASSERT_TRUE(f->SaveCtrlInfo(true));

    // The single choice rbtnDen3 accounts for seven of these rows, the KND_..._SLIPNO columns
    // other than KND_EST_SLIPNO, which has its own buttons. IS_MASTER_UPDATE belongs to no control
    // set above; the store itself raises it to 1.
    const struct {
        const char* Column;
        int Value;
    } expected[] = {
        {"KND_INP_DLV_YMD", 2}, {"KND_INP_YUKOKIGEN", 2}, {"KND_EST_SLIPNO", 2}, {"IS_DSP_GOODS_RIREKI", 1},
        {"IS_DSP_SAME_GOODS", 1}, {"IS_INP_BARA_SU", 1}, {"KND_UR_SLIPNO", 3}, {"KND_SI_SLIPNO", 3},
        {"KND_RCV_SLIPNO", 3}, {"KND_PAY_SLIPNO", 3}, {"KND_SYU_SLIPNO", 3}, {"KND_NYU_SLIPNO", 3},
        {"KND_FRI_SLIPNO", 3}, {"IS_CHK_TRADE_SEQ", 1}, {"IS_CHK_KND_KAZEI", 0}, {"IS_SAIKEN_MSG", 1},
        {"IS_TAIRYU_MSG", 0}, {"KND_ESTM_OTLN", 6}, {"SI_PRC_KETA", 1}, {"SI_SU_KETA", 2}, {"UR_PRC_KETA", 3},
        {"UR_SU_KETA", 4}, {"IS_INT_PRC_CMTX", 0}, {"IS_USE_CSTM_PRC", 1}, {"IS_AUTO_CSTMPRC", 1},
        {"IS_AUTO_PRC_LIST", 1}, {"IS_AUTO_SOSAI", 1}, {"KND_CALC_NYU_SYU_SU", 2}, {"IS_PRT_INKAN", 1},
        {"KND_PRT_SIZE", 2}, {"IS_PRT_CLIENT_NM", 1}, {"IS_MASTER_UPDATE", 1},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Ctrl(QString::fromLatin1(e.Column)), e.Value) << e.Column;
    EXPECT_EQ(CtrlText(QStringLiteral("BANK_NM_KUGIRI")), QStringLiteral("・"));
    EXPECT_EQ(CtrlText(QStringLiteral("INKAN1")), QStringLiteral("社長"));
    EXPECT_EQ(CtrlText(QStringLiteral("INKAN3")), QStringLiteral("担当"));
    // The e-mail choice has no column in the table above. It is read from the company's ini
    // settings, where the second button stands as "0".
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("ALL_USER_CONTROL"), QStringLiteral("IsUseEMail")), QStringLiteral("0"));
    // The sales decimals go into every delivery-note and invoice style.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT UR_SU_KETA * 10 + UR_PRC_KETA FROM QB_DVSTYLE")).toInt(), 43);
    // One operation-log record of kind 7.
    EXPECT_EQ(LogKinds(QStringLiteral("ADMIN")), QList<int>{7});

    // A new screen shows what was stored.
    f->hide();
    // The second screen is a new object, so what it shows was loaded from the stored settings and
    // not left over from the controls set above.
    auto g = Open();
    EXPECT_TRUE(g->rbtnHik2->Checked());
    EXPECT_TRUE(g->rbtnYuk2->Checked());
    EXPECT_TRUE(g->radEstmNo2->Checked());
    EXPECT_TRUE(g->rbtnDen3->Checked());
    EXPECT_TRUE(g->rabEstmOTLN6->Checked());
    EXPECT_TRUE(g->rabEstmEMail2->Checked());
    EXPECT_EQ(g->cbx3->ItemIndex(), 3);
    EXPECT_TRUE(g->rbTanka_ari->Checked());
    EXPECT_TRUE(g->rabAdd->Checked());
    EXPECT_TRUE(g->rabB4->Checked());
    EXPECT_TRUE(g->cbxfooter->Checked());
    EXPECT_FALSE(g->ckx3->Checked());
    EXPECT_EQ(g->edt2->Text(), QStringLiteral("部長"));
}

TEST_F(QBRCSYSCTRLTest, AnUnknownNumberingChecksNoneAndIsKeptWhenStored)
{
    // Neither 7 nor 9 belongs to a button. The two columns are treated differently: the slip
    // numbering shows no choice, while the estimate numbering falls back to its third button.
    SetCtrl(QStringLiteral("KND_UR_SLIPNO = 7, KND_SI_SLIPNO = 7, KND_EST_SLIPNO = 9"));
    auto f = Open();
    EXPECT_FALSE(f->rbtnDen1->Checked() || f->rbtnDen2->Checked() || f->rbtnDen3->Checked());
    // Any other estimate numbering shows "自動付番しない".
    EXPECT_TRUE(f->radEstmNo3->Checked());
    ASSERT_TRUE(f->SaveCtrlInfo(true));
    // With no slip button checked the store has no choice to write, so the 7 survives. The
    // estimate numbering had a checked button, radEstmNo3, so its 9 is replaced by 3.
    EXPECT_EQ(Ctrl(QStringLiteral("KND_UR_SLIPNO")), 7);
    EXPECT_EQ(Ctrl(QStringLiteral("KND_EST_SLIPNO")), 3);
}

TEST_F(QBRCSYSCTRLTest, SeparatorRebuildsTheBankNamesOnlyWhenChanged)
{
    SetCtrl(QStringLiteral("BANK_NM_KUGIRI = ' '"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM) VALUES (1, :N)"), {QStringLiteral("みずほ銀行")});
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM) VALUES (1, 2, :N)"),
                    {QStringLiteral("新宿支店")});
    // The account points to bank 1 and branch 2 but carries a name that matches neither. A rebuild
    // therefore cannot go unnoticed, and the hand-typed name surviving proves that none took
    // place.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_NAME, BANK_CD, BANK_BO_CD) VALUES (1, :N, 1, 2)"),
                    {QStringLiteral("手入力の名前")});
    auto bankName = [this] { return Conn()->ExecSQLScalar(QStringLiteral("SELECT BANK_NAME FROM QB_BANKMSTR")).toString(); };

    auto f = Open();
    // This store leaves the separator at the blank set above. It must succeed without rebuilding,
    // otherwise names typed by hand would be lost whenever some other setting is stored.
    ASSERT_TRUE(f->SaveCtrlInfo(true));
    EXPECT_EQ(bankName(), QStringLiteral("手入力の名前")); // unchanged separator: untouched
    f->edtKugiri->SetText(QStringLiteral("／"));
    ASSERT_TRUE(f->SaveCtrlInfo(true));
    // The name is put together from the bank, the new separator and the branch. The hand-typed
    // name is overwritten, so changing the separator does cost such names.
    EXPECT_EQ(bankName(), QStringLiteral("みずほ銀行／新宿支店"));
}

TEST_F(QBRCSYSCTRLTest, WithoutTheUpdateRightNothingIsStoredAndF4Closes)
{
    // SetUp has granted both rights; this call takes the update right away before the screen is
    // opened.
    Grant(false, true);
    auto f = Open();
    EXPECT_FALSE(f->IsCanUpdate());
    EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("確認終了"));
    const int before = Ctrl(QStringLiteral("IS_DSP_GOODS_RIREKI"));
    // The box is set to the opposite of the stored value: a stored 0 gives a checked box, a stored
    // 1 an unchecked one. A store slipping through would thus change the column, whatever the row
    // started with.
    f->ckx1->SetChecked(before != 1);
    EXPECT_FALSE(f->SaveCtrlInfo(true));
    f->btnF4Click();
    // F4 leaves with 121 here, and with 115 when it has stored. The caller can tell the two apart
    // by this value.
    EXPECT_EQ(f->Return(), 121);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Ctrl(QStringLiteral("IS_DSP_GOODS_RIREKI")), before);
    // Neither the direct store nor F4 may ask anything: a question about updating would make no
    // sense to a user who cannot update.
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(QBRCSYSCTRLTest, F4StoresAndClosesWith115)
{
    auto f = Open();
    EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("入力終了"));
    f->ckx6->SetChecked(true);
    f->btnF4Click();
    // The check has to stop the test here, because front() on an empty list is undefined. No
    // Answer is set in this test, so the store relies on the one the fixture starts with.
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.front().Text, QStringLiteral("更新します。ＯＫですか？"));
    EXPECT_EQ(f->Return(), 115);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Ctrl(QStringLiteral("IS_AUTO_SOSAI")), 1);
}

TEST_F(QBRCSYSCTRLTest, AFailedStoreRollsBackAndKeepsTheScreenWithItsInput)
{
    // The trigger below fires per updated row. Without a row in the style table it would never
    // fire and the store would succeed.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_DVSTYLE (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ) VALUES (1, 1, 1)"));
    // The styles refuse the update: the control row must not keep its part.
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_ADMSETTINGS_TEST 'style refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_ADMSETTINGS_TEST FOR QB_DVSTYLE BEFORE UPDATE AS "
                                   "BEGIN EXCEPTION E_ADMSETTINGS_TEST; END"));
    auto f = Open();
    f->ckx6->SetChecked(true);
    f->edt1->SetText(QStringLiteral("検印"));
    // The failure comes out of the style update, and F4 has to catch it: the screen stays open,
    // Return stays 0 and the input is still there, so the user can try again without typing it
    // anew.
    f->btnF4Click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Return(), 0);
    EXPECT_TRUE(f->ckx6->Checked());
    EXPECT_EQ(f->edt1->Text(), QStringLiteral("検印"));
    // The database error arrives in PlainBoxes, apart from the questions collected in Boxes, and
    // it carries the text given to the exception.
    ASSERT_EQ(PlainBoxes.size(), 1);
    EXPECT_TRUE(PlainBoxes.front().contains(QStringLiteral("style refused"))) << PlainBoxes.front().toStdString();
    // Three columns stand for the control row: a check box, a text and the flag raised by the
    // store itself. Each must show its old value, so the row and the styles are changed together
    // or not at all.
    EXPECT_EQ(Ctrl(QStringLiteral("IS_AUTO_SOSAI")), 0);
    EXPECT_EQ(CtrlText(QStringLiteral("INKAN1")), QString());
    EXPECT_EQ(Ctrl(QStringLiteral("IS_MASTER_UPDATE")), 0);
    // A log record left behind would report a store that did not happen.
    EXPECT_TRUE(LogKinds(QStringLiteral("ADMIN")).isEmpty());
    // The data module is checked besides the table. If it kept the refused value, the program
    // would work with a setting the database does not hold.
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_AUTO_SOSAI")), 0);
}

TEST_F(QBRCSYSCTRLTest, IntegerRoundingAsksFirstAndNoStopsTheStore)
{
    SetCtrl(QStringLiteral("IS_INT_PRC_CMTX = 0"));
    auto f = Open();
    // rbTanka_nasi stands for the value 1, so with the 0 set above this is a change towards
    // integers, the direction that asks.
    f->rbTanka_nasi->SetChecked(true);
    Answer = dmrNo;
    EXPECT_FALSE(f->SaveCtrlInfo(false));
    // Exactly one question was put, and No ended the store there; a further question after the
    // refusal would make the count 2.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Text.startsWith(QStringLiteral("「商品単価入力時の消費税等の計算方法」")));
    EXPECT_EQ(Ctrl(QStringLiteral("IS_INT_PRC_CMTX")), 0);
    // The same screen is used again. Its choice was not reset by the No, so answering Yes is
    // enough to store the 1.
    Answer = dmrYes;
    EXPECT_TRUE(f->SaveCtrlInfo(false));
    EXPECT_EQ(Ctrl(QStringLiteral("IS_INT_PRC_CMTX")), 1);
    // Back to decimals asks nothing.
    Boxes.clear();
    f->rbTanka_ari->SetChecked(true);
    EXPECT_TRUE(f->SaveCtrlInfo(false));
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(QBRCSYSCTRLTest, ListPrintsIntoAPdfFile)
{
    // Values that lead to recognisable lines further down: numbering 2 prints as numbering per
    // user, outline 8 as なし, price decimals 2 as ２桁 and paper size 2 as Ｂ４. SI_SU_KETA is not set
    // here and the line expects it as 小数なし.
    SetCtrl(QStringLiteral("KND_UR_SLIPNO = 2, SI_PRC_KETA = 2, UR_SU_KETA = 4, KND_PRT_SIZE = 2, KND_ESTM_OTLN = 8"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET BANK_NM_KUGIRI = :K WHERE REC_NO = 1"), {QStringLiteral("・")});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sysctrl.pdf"));
    TTestPdfPrint print(pdf);
    QStringList lines;
    {
        // The report lives in a block of its own, so it is destroyed before the print is ended.
        // Its lines are copied out first because they are gone with it.
        std::unique_ptr<TFMQBPRSYSCTRL> r(TFMQBPR_001::Create<TFMQBPRSYSCTRL>(nullptr));
        r->SetMenuString(QString::fromLatin1(kSysCtrlMenu));
        EXPECT_EQ(r->Execute(), 0);
        lines = r->Lines();
    }
    // The print has to be ended before the file is opened below, so that the pages and the text
    // are read from a finished PDF.
    print.End();

    // Each line reads number, title and value with a bar between them. Comparing whole lines
    // checks that a value stands under its own title.
    EXPECT_TRUE(lines.contains(QStringLiteral("4|伝票入力時の設定|伝票番号の入力：入力担当(ユーザ)ごとに自動付番する")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2|見積書から複写時の伝票摘要の初期値|なし")));
    EXPECT_TRUE(lines.contains(QStringLiteral("10|通常商品の小数点以下の表示桁数|仕入取引　単価：２桁　数量：小数なし")));
    EXPECT_TRUE(lines.contains(QStringLiteral("11|自社銀行口座の区切り文字|・")));
    EXPECT_TRUE(lines.contains(QStringLiteral("14|帳表サイズ|Ｂ４")));
    // Item 15 is blank in the standalone edition.
    for (const QString& l : lines)
        EXPECT_FALSE(l.startsWith(QStringLiteral("15|"))) << l.toStdString();

    EXPECT_EQ(TestPdfPages(pdf), 1);
    // The lines above prove what the report meant to print; the text taken from the PDF proves
    // that it reached the page.
    const QString t = TestPdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("システム制御情報"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("入力担当(ユーザ)ごとに自動付番する")));
    // QFile::copy does not overwrite, so a copy from an earlier run has to go first. The copy is
    // needed because the temporary directory is deleted with its contents when the test ends.
    QFile::remove(QStringLiteral("/tmp/admsettings_sysctrl.pdf"));
    QFile::copy(pdf, QStringLiteral("/tmp/admsettings_sysctrl.pdf"));
}

// One look at each screen as a user sees it (kept for the review).
TEST_F(QBRCSYSCTRLTest, ScreensAsTheUserSeesThem)
{
    SetCtrl(QStringLiteral("KND_CALC_NYU_SYU_SU = 1"));
    // This works whether or not the row with EST_SEQ 0 exists. The four titles differ from one
    // another, so the captions checked below show which title went where.
    Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_ESSTYLE (EST_SEQ, EST_TITLE1, EST_TITLE2, EST_TITLE3, EST_TITLE4) "
                                   "VALUES (0, :A, :B, :C, :D) MATCHING (EST_SEQ)"),
                    {QStringLiteral("納期"), QStringLiteral("受渡場所"), QStringLiteral("取引方法"), QStringLiteral("有効期限")});
    TLK_EXEINFO.Edition = 4; // the stock group shows outside edition 2
    auto f = Open();
    const char* names[] = {"/tmp/admsettings_sysctrl1.png", "/tmp/admsettings_sysctrl2.png", "/tmp/admsettings_sysctrl3.png"};
    TssTabSheet* pages[] = {f->tbs1, f->tbs2, f->tbs3};
    for (int i = 0; i < 3; ++i) {
        // The sheet is switched and the events are processed before the picture is taken;
        // otherwise the image could show a sheet not yet laid out.
        f->pgcALL->SetActivePage(pages[i]);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->grab().toImage().save(QString::fromLatin1(names[i])));
    }
    // isVisible holds only for a widget on the sheet in front. The loop ends on the third sheet,
    // which carries this group, so the check has to follow the loop.
    EXPECT_TRUE(f->gbxNyuSyu->isVisible());
    // The first title names this row and the fourth names the option rabEstmOTLN7, so one style
    // row feeds captions in two places.
    EXPECT_EQ(f->lblHik->Caption(), QStringLiteral("納期"));
    EXPECT_EQ(f->rabEstmOTLN7->Caption(), QStringLiteral("有効期限"));
    EXPECT_EQ(f->btnTb6->Caption().trimmed(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
}

// The notes share one character height, three above the first note's as
// built, however often the screen is shown.
TEST_F(QBRCSYSCTRLTest, TheNotesShareOneHeightThreeAboveTheFirstNotesOwn)
{
    // This screen is never shown, so its label still has the height it was built with. A label
    // from an opened screen would already carry the changed height.
    TFMQBRCSYSCTRL built;
    // Heights are negative here, since the pixel size is compared with -expected. A height of -16,
    // say, would give -13 and a font of 13 pixels, so adding three makes the note smaller.
    const int expected = built.lblChkNote->Font().Height() + 3;
    auto f = Open();
    // The second round runs after a Hide and a Show. If showing added three to the current height
    // each time, the first round would pass and this one would fail.
    for (int shown = 0; shown < 2; ++shown) {
        for (TLabel* note : {f->lblChkNote, f->lblEMailNote, f->lblKetaNote, f->lblTankaNote, f->lblKugiriNote,
                             f->lblNyuSyuNote, f->lblFooterNote}) {
            EXPECT_EQ(note->Font().Height(), expected) << note->Name().toStdString();
            EXPECT_EQ(note->font().pixelSize(), -expected) << note->Name().toStdString();
        }
        f->Hide();
        f->Show();
        QCoreApplication::processEvents();
    }
}

// A company whose estimate style was never stored shows the estimate
// conditions under their default captions, as the estimate entry does.
TEST_F(QBRCSYSCTRLTest, WithoutAnEstimateStyleTheEstimateRowsKeepTheirDefaultCaptions)
{
    // SetUp may have left a style row, so it is deleted explicitly. Opening the screen must cope
    // with a query that finds no row.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESSTYLE WHERE EST_SEQ = 0"));
    auto f = Open();
    EXPECT_EQ(f->lblHik->Caption(), QStringLiteral("受渡期日"));
    EXPECT_EQ(f->lblYuk->Caption(), QStringLiteral("有効期限"));
    // The four options follow the order of the style's four titles. The first and the last repeat
    // the captions of lblHik and lblYuk, so the same default has to appear in both places.
    const QString options[] = {f->rabEstmOTLN4->Caption(), f->rabEstmOTLN5->Caption(), f->rabEstmOTLN6->Caption(),
                               f->rabEstmOTLN7->Caption()};
    EXPECT_EQ(options[0], QStringLiteral("受渡期日"));
    EXPECT_EQ(options[1], QStringLiteral("受渡場所"));
    EXPECT_EQ(options[2], QStringLiteral("お支払い方法"));
    EXPECT_EQ(options[3], QStringLiteral("有効期限"));
}

// Where the stock-quantity group is not offered, the third sheet's groups
// stand at its top instead of under an empty half.
TEST_F(QBRCSYSCTRLTest, WithoutTheStockGroupTheThirdSheetStartsAtTheTop)
{
    // The edition is a global setting, so it is remembered here and put back at the end of the
    // test.
    const int edition = TLK_EXEINFO.Edition;
    for (int e : {2, 4}) {
        SCOPED_TRACE(e);
        TLK_EXEINFO.Edition = e;
        auto f = Open();
        // The third sheet is not in front after opening, so isVisible would be false in both
        // editions. isVisibleTo asks whether the group would show once its sheet does.
        const bool stock = f->gbxNyuSyu->isVisibleTo(f->tbs3);
        EXPECT_EQ(stock, e != 2);
        if (stock) {
            EXPECT_GE(f->gbxInkan->y(), f->gbxNyuSyu->geometry().bottom());
            EXPECT_GE(f->gbxDaityo->y(), f->gbxNyuSyu->geometry().bottom());
        } else {
            // The hidden group keeps its position and serves as the mark: the groups that stood
            // below it must have moved up to exactly its top edge.
            EXPECT_EQ(f->gbxInkan->y(), f->gbxNyuSyu->y());
            EXPECT_EQ(f->gbxDaityo->y(), f->gbxNyuSyu->y());
        }
        // The groups keep their order and spacing.
        EXPECT_EQ(f->gbxInkanTitle->y() - f->gbxInkan->y(), 56);
    }
    TLK_EXEINFO.Edition = edition;
}

// The keys of the bars, pressed the way a user presses them.
TEST_F(QBRCSYSCTRLTest, F6SwitchesTheSheetAndF4StoresAndCloses)
{
    auto f = Open();
    f->activateWindow();
    // Without an active window there is no focus widget, and the key helper below would have
    // nothing to send its keys to.
    QApplication::setActiveWindow(f.get());
    QCoreApplication::processEvents();
    // Process: let queued events run (not after the closing key: the
    // closed modeless screen would free itself under the test's pointer).
    auto press = [](int Key, bool Process = true) {
        // The key goes to the focused control, not to the form, so the test also covers the way
        // from the control up to the screen's key handling.
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent down(QEvent::KeyPress, Key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, Key, Qt::NoModifier);
        QApplication::sendEvent(w, &down);
        QApplication::sendEvent(w, &up);
        if (Process)
            QCoreApplication::processEvents();
    };
    f->radEstmNo1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->pgcALL->ActivePage(), f->tbs1);
    press(Qt::Key_F6);
    EXPECT_EQ(f->pgcALL->ActivePage(), f->tbs2);
    f->ckx6->SetChecked(true);
    // F4 is pressed while the second sheet is in front, so the store is reached from a sheet other
    // than the first.
    press(Qt::Key_F4, false);
    EXPECT_EQ(f->Return(), 115);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Ctrl(QStringLiteral("IS_AUTO_SOSAI")), 1);
}

// F10 asks "更新しますか？" only when a control of a sheet shows other than
// the settings shown, wherever the focus stands: with nothing changed it
// closes at once; a change on any sheet (among them the estimate numbering
// and the customer categories, which the walks change) asks, Yes stores it
// and No leaves it unstored; a change taken back again asks nothing.
TEST_F(QBRCSYSCTRLTest, F10AsksOnlyWhenAControlDiffersFromTheSettingsShown)
{
    // One row is one visit to the screen: where the focus stands, what is changed, how a question
    // is answered and what the column holds afterwards. Rows differ from the plain pattern by an
    // empty Change or by Asks being false.
    struct Case {
        const char* Name;
        int Sheet; // 1..3: where the change is made
        // Given nullptr the function is empty and tests as false, which marks a visit that changes
        // nothing.
        std::function<void(TFMQBRCSYSCTRL*)> Change;
        TssMDialogModalResult Answer;
        const char* Column; // read back after the answer (nullptr: none)
        const char* Stored;
        bool Asks = true; // with a change
    };
    // The control gets the focus and the events run before the key is sent, so that what the
    // screen does on entering a control has happened first. The key then acts on it as it would
    // for a user.
    auto key = [](QWidget* W, Qt::Key K) {
        W->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(W, K);
        QCoreApplication::processEvents();
    };
    auto type = [](TssEdit* E, const char* Text) {
        E->setFocus();
        QCoreApplication::processEvents();
        // Selecting the old text lets the typed text replace it; otherwise the new characters
        // would be joined to what the field already held.
        E->selectAll();
        QTest::keyClicks(E, QString::fromUtf8(Text));
        QCoreApplication::processEvents();
    };
    // The values follow from the row set in the loop. Up on the third estimate button moves to the
    // second, so 3 becomes 2; answered No it stays 3. The sales entry list stores its position
    // plus one, so position 1 gives 2. The e-mail row names no column because that choice is not
    // kept in this table.
    const Case cases[] = {
        {"nothing changed, on the first control", 1, nullptr, dmrYes, "KND_EST_SLIPNO", "3"},
        {"nothing changed, on the third sheet", 3, nullptr, dmrYes, "IS_USE_CAT", "1"},
        {"the estimate numbering, Yes", 1, [&](TFMQBRCSYSCTRL* f) { key(f->radEstmNo3, Qt::Key_Up); }, dmrYes,
         "KND_EST_SLIPNO", "2"},
        {"the estimate numbering, No", 1, [&](TFMQBRCSYSCTRL* f) { key(f->radEstmNo3, Qt::Key_Up); }, dmrNo,
         "KND_EST_SLIPNO", "3"},
        {"the goods history", 1, [&](TFMQBRCSYSCTRL* f) { key(f->ckx1, Qt::Key_Space); }, dmrYes,
         "IS_DSP_GOODS_RIREKI", "1"},
        {"the estimate e-mail", 1, [&](TFMQBRCSYSCTRL* f) { f->rabEstmEMail2->SetChecked(true); }, dmrYes, nullptr, ""},
        {"the offsetting", 2, [&](TFMQBRCSYSCTRL* f) { key(f->ckx6, Qt::Key_Space); }, dmrYes, "IS_AUTO_SOSAI", "1"},
        {"the purchase price decimals", 2, [&](TFMQBRCSYSCTRL* f) { f->cbx1->SetItemIndex(2); }, dmrYes,
         "SI_PRC_KETA", "2"},
        {"the bank name separator", 2, [&](TFMQBRCSYSCTRL* f) { type(f->edtKugiri, "-"); }, dmrYes,
         "BANK_NM_KUGIRI", "-"},
        {"the seal title", 3, [&](TFMQBRCSYSCTRL* f) { type(f->edt1, "ABC"); }, dmrYes, "INKAN1", "ABC"},
        {"the customer categories off", 3, [&](TFMQBRCSYSCTRL* f) { key(f->rabCat1, Qt::Key_Right); }, dmrYes,
         "IS_USE_CAT", "0"},
        {"the categories' name", 3, [&](TFMQBRCSYSCTRL* f) { type(f->edtCatNM, "AREA"); }, dmrYes, "CAT_NM", "AREA"},
        {"the sales entry method", 3, [&](TFMQBRCSYSCTRL* f) { f->cbxKndInpUR->SetItemIndex(1); }, dmrYes,
         "KND_UR_INP", "2"},
        {"changed and taken back", 2,
         [&](TFMQBRCSYSCTRL* f) {
             // Space twice turns the box on and off again. F10 must compare the values shown with
             // those loaded; a mere note that something was touched would ask here.
             key(f->ckx6, Qt::Key_Space);
             key(f->ckx6, Qt::Key_Space);
         },
         dmrYes, "IS_AUTO_SOSAI", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The row is set back for each case, since an earlier case may have stored its change into
        // it.
        SetCtrl(QStringLiteral("KND_EST_SLIPNO = 3, IS_DSP_GOODS_RIREKI = 0, IS_AUTO_SOSAI = 0, SI_PRC_KETA = 0, "
                               "BANK_NM_KUGIRI = ' ', INKAN1 = '', IS_USE_CAT = 1, CAT_NM = '取引先分類', KND_UR_INP = 1"));
        // The row was changed by SQL behind the data module's back. It has to be read again before
        // the screen opens, or the screen could compare against the values of the case before.
        DM_CTRLINFO->Refresh();
        // A question kept from the case before would make a case that must not ask look as if it
        // had.
        Boxes.clear();
        Answer = c.Answer;
        auto f = Open();
        f->activateWindow();
        QApplication::setActiveWindow(f.get());
        QCoreApplication::processEvents();
        TssTabSheet* sheet = c.Sheet == 1 ? f->tbs1 : c.Sheet == 2 ? f->tbs2 : f->tbs3;
        f->pgcALL->SetActivePage(sheet);
        QCoreApplication::processEvents();
        // The helper returns a pointer that may be null, so it is tested before use. The focus is
        // moved here so that F10 is tried from the chosen sheet even where the case changes
        // nothing.
        if (QWidget* first = TFMQBRCSYSCTRL::FirstControlOf(sheet))
            first->setFocus();
        QCoreApplication::processEvents();
        // A question is due only if something was changed and not taken back. The last case has a
        // Change but sets Asks to false, so it belongs to the quiet ones.
        const bool changes = c.Change && c.Asks;
        if (c.Change)
            c.Change(f.get());
        f->btnF10Click();
        if (changes) {
            ASSERT_FALSE(Boxes.empty());
            EXPECT_EQ(Boxes.front().Text, QStringLiteral("更新しますか？"));
        } else {
            // The text after the check is evaluated only when the check fails, that is when the
            // list is not empty, so front() is not called on an empty list.
            EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
        }
        // F10 ends with 121 after Yes as well as after No, so this value does not tell whether
        // anything was stored. F4 ends with 115 after a store.
        EXPECT_EQ(f->Return(), 121);
        EXPECT_FALSE(f->isVisible());
        if (c.Column) {
            // Both sides are trimmed, so blanks around the stored text do not count as a
            // difference.
            EXPECT_EQ(CtrlText(QString::fromLatin1(c.Column)).trimmed(), QString::fromUtf8(c.Stored).trimmed());
        }
    }
}

// What the company uses: each choice stored into its column, on and off,
// and shown again by a new screen; the screen says it stored.
TEST_F(QBRCSYSCTRLTest, TheCompanysChoicesOfWhatItUsesAreStoredOnAndOff)
{
    TLK_EXEINFO.Edition = 4; // stock by warehouse is offered there only
    // Everything starts switched off and both entry methods at 1, so the first round has something
    // to switch on in each column.
    SetCtrl(QStringLiteral("IS_USE_CLSS = 0, IS_USE_CAT = 0, IS_USE_TANTO = 0, IS_USE_GR = 0, IS_SOKO_STOCK = 0, "
                           "IS_IMPORT_TRD_CSV = 0, IS_USE_FIRM_BANKING = 0, KND_UR_INP = 1, KND_SI_INP = 1"));
    // Pointers to members let one table serve both rounds, though each round opens a different
    // screen object.
    const struct {
        TssRadioButton* TFMQBRCSYSCTRL::*On;
        TssRadioButton* TFMQBRCSYSCTRL::*Off;
        const char* Column;
    } choices[] = {
        {&TFMQBRCSYSCTRL::rabClass1, &TFMQBRCSYSCTRL::rabClass2, "IS_USE_CLSS"},
        {&TFMQBRCSYSCTRL::rabCat1, &TFMQBRCSYSCTRL::rabCat2, "IS_USE_CAT"},
        {&TFMQBRCSYSCTRL::rabTanto1, &TFMQBRCSYSCTRL::rabTanto2, "IS_USE_TANTO"},
        {&TFMQBRCSYSCTRL::rabGoodsGroup1, &TFMQBRCSYSCTRL::rabGoodsGroup2, "IS_USE_GR"},
        {&TFMQBRCSYSCTRL::rabStock1, &TFMQBRCSYSCTRL::rabStock2, "IS_SOKO_STOCK"},
        {&TFMQBRCSYSCTRL::rabImportTrd1, &TFMQBRCSYSCTRL::rabImportTrd2, "IS_IMPORT_TRD_CSV"},
        {&TFMQBRCSYSCTRL::rabFB1, &TFMQBRCSYSCTRL::rabFB2, "IS_USE_FIRM_BANKING"},
    };
    // The order matters: the first round switches on what the row set above has off, and the
    // second round finds those stored values and switches them off again.
    for (int value : {1, 0}) {
        auto f = Open();
        EXPECT_FALSE(f->Stored());
        for (const auto& c : choices) {
            // Before changing a pair the opposite choice must be checked. In the second round this
            // proves that the new screen loaded what the first round stored.
            EXPECT_TRUE((f.get()->*(value == 1 ? c.Off : c.On))->Checked()) << c.Column << " before " << value;
            (f.get()->*(value == 1 ? c.On : c.Off))->SetChecked(true);
        }
        f->edtCatNM->SetText(value == 1 ? QStringLiteral("地区") : QStringLiteral("業種"));
        // The columns count from 1 and the lists from 0: position 1 here is stored as 2, and
        // position 2 of the purchase list as 3.
        f->cbxKndInpUR->SetItemIndex(value == 1 ? 1 : 0);
        f->cbxKndInpSI->SetItemIndex(value == 1 ? 2 : 0);
        ASSERT_TRUE(f->SaveCtrlInfo(true));
        EXPECT_TRUE(f->Stored());
        for (const auto& c : choices)
            EXPECT_EQ(Ctrl(QString::fromLatin1(c.Column)), value) << c.Column;
        EXPECT_EQ(CtrlText(QStringLiteral("CAT_NM")), value == 1 ? QStringLiteral("地区") : QStringLiteral("業種"));
        EXPECT_EQ(Ctrl(QStringLiteral("KND_UR_INP")), value == 1 ? 2 : 1);
        EXPECT_EQ(Ctrl(QStringLiteral("KND_SI_INP")), value == 1 ? 3 : 1);
        f->hide();
    }
    // Two rounds with one store each leave two records.
    EXPECT_EQ(LogKinds(QStringLiteral("ADMIN")), (QList<int>{7, 7}));
}

TEST_F(QBRCSYSCTRLTest, AnEmptyCategoryNameIsRefusedAndNothingIsStored)
{
    SetCtrl(QStringLiteral("IS_USE_CAT = 0"));
    auto f = Open();
    f->rabCat1->SetChecked(true);
    // The text is a single full-width space, not an empty string. A name of blanks has to be
    // refused just like no name at all.
    f->edtCatNM->SetText(QStringLiteral("　"));
    EXPECT_FALSE(f->SaveCtrlInfo(false));
    EXPECT_FALSE(f->Stored());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes.front().Text, QStringLiteral("得意先分類台帳名が入力されていません。"));
    // The screen opened on another sheet, so the refusal itself brings the sheet with the faulty
    // field to the front.
    EXPECT_EQ(f->pgcALL->ActivePage(), f->tbs3);
    // The categories were switched on in the same attempt. The column still being 0 shows that the
    // check comes before anything is written.
    EXPECT_EQ(Ctrl(QStringLiteral("IS_USE_CAT")), 0);
}

// The standalone edition keeps no stock by warehouse: the choice is not
// shown and a store keeps what the row holds; a peer PC takes what the
// master PC chose.
TEST_F(QBRCSYSCTRLTest, WhereTheChoicesAreOffered)
{
    // Edition 2 leaves out the stock choice but leaves the groups usable. Role 1 shows the stock
    // choice but disables the groups. The two conditions are independent of each other.
    const struct {
        int Edition;
        int PcRole;
        bool Stock;
        bool Choices;
    } cases[] = {{2, 0, false, true}, {4, 0, true, true}, {4, 1, true, false}};
    const int role = TLK_EXEINFO.PcRole;
    for (const auto& c : cases) {
        TLK_EXEINFO.Edition = c.Edition;
        TLK_EXEINFO.PcRole = c.PcRole;
        // The column starts at 1, so a store that took the hidden choice for switched off would
        // write a 0 and be noticed.
        SetCtrl(QStringLiteral("IS_SOKO_STOCK = 1"));
        auto f = Open();
        // isHidden tells whether the widget itself was hidden. isVisible would be false in each
        // case here, because the sheet it stands on is not in front.
        EXPECT_EQ(!f->pnlStock->isHidden(), c.Stock) << c.Edition << "/" << c.PcRole;
        EXPECT_EQ(!f->lblStock->isHidden(), c.Stock) << c.Edition << "/" << c.PcRole;
        for (QGroupBox* g : {f->gbxDaityo, f->gbxImportTrd, f->gbxFB, f->gbxKndInp})
            EXPECT_EQ(g->isEnabled(), c.Choices) << g->objectName().toStdString() << " " << c.Edition << "/" << c.PcRole;
        // The store succeeds even with the groups disabled: a peer PC may still store, and must
        // not lose the stock setting by doing so.
        ASSERT_TRUE(f->SaveCtrlInfo(false));
        EXPECT_EQ(Ctrl(QStringLiteral("IS_SOKO_STOCK")), 1);
        f->hide();
    }
    TLK_EXEINFO.PcRole = role;
}

// The screen opens in the middle of the screen, and the guide line names
// what the focused control asks from the first control on.
TEST_F(QBRCSYSCTRLTest, OpensCentredWithTheGuideOfTheFocusedControl)
{
    // The screen is built by hand because its size has to be changed before Show, and Open would
    // already have shown it.
    auto f = std::make_unique<TFMQBRCSYSCTRL>();
    f->SetMenuString(QString::fromLatin1(kSysCtrlMenu));
    // Smaller than the screen, so that where it stands shows.
    f->resize(500, 400);
    f->Show();
    f->activateWindow();
    QApplication::setActiveWindow(f.get());
    QCoreApplication::processEvents();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The centres are compared with the window frame included. Up to 16 pixels either way are
    // accepted, which leaves room for rounding and for the frame.
    const QPoint off = f->frameGeometry().center() - area.center();
    EXPECT_LE(std::abs(off.x()), 16) << f->frameGeometry().x() << "," << f->frameGeometry().y();
    EXPECT_LE(std::abs(off.y()), 16) << f->frameGeometry().x() << "," << f->frameGeometry().y();
    // The guide text below is that of this control, so the test stops if the focus starts
    // elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), f->radEstmNo1);
    EXPECT_EQ(f->GuideMessage(), QStringLiteral("見積書番号の入力を選択してください。"));
    // Moving the focus has to change the guide; a text set once on opening would pass the check
    // above and fail here.
    f->ckxIsChkTradeSeq->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->GuideMessage(), QStringLiteral("伝票入力時の商品情報チェックを選択してください。"));
    f->hide();
}

// Enter on the last control of a sheet goes on to the first control of the
// next sheet (on the last sheet it stores), F1 on the first control of a
// sheet goes back to the last control of the sheet before, and F1 on the
// first control of the first sheet stays where it is.
TEST_F(QBRCSYSCTRLTest, EnterAndF1CrossTheSheets)
{
    // The helpers are protected in WidgetFixture. Deriving from it and naming them makes them
    // callable here without this test changing its own base class.
    struct Keys : WidgetFixture {
        using WidgetFixture::Focus;
        using WidgetFixture::Key;
        using WidgetFixture::Process;
        using WidgetFixture::ShowActive;
    };
    auto f = Open();
    Keys::ShowActive(f.get());
    // The last field: a group of choices is entered on its checked one.
    auto lastOf = [](QWidget* Page) {
        // The focus chain is a ring through the whole window. The walk starts behind the page and
        // stops on coming back to it, keeping the latest control that lies on the page, is shown
        // and enabled, and can be reached by Tab.
        QWidget* last = nullptr;
        for (QWidget* w = Page->nextInFocusChain(); w && w != Page; w = w->nextInFocusChain())
            if (Page->isAncestorOf(w) && w->isVisibleTo(Page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                last = w;
        // In a group of exclusive buttons the chain may end on an unchecked one, while the user
        // enters the group on the checked one. That button is then looked up among those with the
        // same parent.
        if (auto* r = qobject_cast<QRadioButton*>(last); r && r->autoExclusive() && !r->isChecked())
            for (QRadioButton* b : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (b->autoExclusive() && b->isChecked())
                    last = b;
        return last;
    };
    TssTabSheet* sheets[] = {f->tbs1, f->tbs2, f->tbs3};
    // Two rounds for three sheets, since each round crosses from one sheet to the next. Enter on
    // the last sheet stores and is not pressed here.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        f->pgcALL->SetActivePage(sheets[i]);
        // Looked up anew per sheet, after the sheet is in front, because the answer depends on
        // what is shown, enabled and checked at that moment.
        QWidget* last = lastOf(sheets[i]);
        ASSERT_NE(last, nullptr);
        last->setFocus();
        Keys::Process();
        ASSERT_EQ(Keys::Focus(), last);
        Keys::Key(Qt::Key_Return);
        EXPECT_EQ(f->pgcALL->ActivePage(), sheets[i + 1]);
        EXPECT_EQ(Keys::Focus(), TFMQBRCSYSCTRL::FirstControlOf(sheets[i + 1]));
        // The focus now stands on the first control of the next sheet, which is where F1 has to
        // lead back. It must return to the very control that Enter left.
        Keys::Key(Qt::Key_F1);
        EXPECT_EQ(f->pgcALL->ActivePage(), sheets[i]);
        EXPECT_EQ(Keys::Focus(), last);
    }
    // There is no sheet before the first, so F1 has nowhere to go: neither the sheet nor the focus
    // may change, and the screen must not close either.
    f->pgcALL->SetActivePage(f->tbs1);
    QWidget* first = TFMQBRCSYSCTRL::FirstControlOf(f->tbs1);
    ASSERT_NE(first, nullptr);
    first->setFocus();
    Keys::Process();
    Keys::Key(Qt::Key_F1);
    EXPECT_EQ(f->pgcALL->ActivePage(), f->tbs1);
    EXPECT_EQ(Keys::Focus(), first);
    EXPECT_TRUE(f->isVisible());
}
