// The receipt and payment slip inquiry opened through the stored-slip
// display controller, driven by keys offscreen: display and paging, the
// correction in place and by reversal (minus slip, then the corrected slip,
// stored together), the department and due-date rules, a bank receipt
// whose fee goes to 0, read-data slips, typed tax of other payments, the
// supplier information hook, the reload on return from another window, and
// the colour of the panel of the field entered.
#include "QBIPSLIP5_Fixture.h"

#include "controls/ssEditBase.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "slips/QBIPSLIP4B.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "support/ModalRun.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <stdexcept>

// A stored cash receipt is shown with its fields and footer; Enter pages
// to the next slip of the caller's list, and the end is told.
TEST_F(MoneySlipInquiry, ShowsAndPagesStoredReceipts)
{
    const QString first = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("12000"));
    const QString second = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 2, QStringLiteral("3000"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);
    NextId = second;
    auto* f = Show<TFMQBIPSLIP5>(first, 4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("売掛入金伝票の問合せ・現金"));
    EXPECT_EQ(f->edtCstmCd->Text(), QStringLiteral("000001"));
    EXPECT_EQ(f->edtGak->Text(), QStringLiteral("12,000"));
    EXPECT_EQ(f->lblIpKbn->text(), QStringLiteral("現　　金"));
    EXPECT_EQ(f->lblRctPrt->text(), QStringLiteral("未印刷"));
    EXPECT_EQ(f->btnF5->Caption().trimmed(), QStringLiteral("訂正"));
    EXPECT_EQ(f->btnF7->Caption().trimmed(), QStringLiteral("領収書"));
    EXPECT_EQ(f->GuideMessage(), QStringLiteral("ファンクション・キーで選択してください。"));
    f->grab().save(QStringLiteral("/tmp/qbipslip5_display.png"));
    Enter();
    EXPECT_EQ(f->edtCstmCd->Text(), QStringLiteral("000002"));
    EXPECT_EQ(f->edtGak->Text(), QStringLiteral("3,000"));
    NextId.clear();
    Enter();
    EXPECT_TRUE(Texts().contains(QStringLiteral("該当する伝票がありません。")));
    EXPECT_EQ(f->edtCstmCd->Text(), QStringLiteral("000002"));
}

// A receipt print that throws goes to the application's handler as in the
// program; F7 pressed again prints: the failure left the key alive.
TEST_F(MoneySlipInquiry, APrintThatThrewLeavesTheKeyAlive)
{
    const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("12000"));
    ASSERT_FALSE(id.isEmpty());
    auto* f = Show<TFMQBIPSLIP5>(id, 4);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->btnF7->isEnabled());
    QStringList printed;
    bool fail = true;
    TSlipPrintHooks hooks;
    hooks.PrintRCT = [&](TDMQBPRMSLIP*, const QStringList& Ids) {
        if (fail)
            throw std::runtime_error("the print could not read the slip");
        printed << Ids;
    };
    const TSlipPrintHooks keep = TDMQBPRMSLIP_Store::PrintHooks();
    TDMQBPRMSLIP_Store::SetPrintHooks(hooks);
    QStringList handled;
    const TApplicationExceptionHandler old = SetApplicationExceptionHandler(
        [&handled](QObject*, const std::exception& E) { handled << QString::fromUtf8(E.what()); });
    SlipKeys::Key(Qt::Key_F7);
    SlipKeys::Process();
    fail = false;
    SlipKeys::Key(Qt::Key_F7);
    SlipKeys::Process();
    SetApplicationExceptionHandler(old);
    TDMQBPRMSLIP_Store::SetPrintHooks(keep);
    EXPECT_EQ(handled, QStringList{QStringLiteral("the print could not read the slip")});
    EXPECT_EQ(printed.join('|').toStdString(), id.toStdString()) << "F7 prints after the print that failed";
}

// Correcting in place: the new amount is stored through the model once the
// after-save box says OK; "入力中止" stores nothing.
TEST_F(MoneySlipInquiry, CorrectionInPlaceAndStop)
{
    const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("12000"));
    auto* f = Show<TFMQBIPSLIP5>(id, 4);
    ASSERT_TRUE(f);
    SlipKeys::Key(Qt::Key_F5);
    SlipKeys::Process();
    ASSERT_TRUE(f->IsEditMode()) << Texts().join('|').toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("売掛入金伝票の訂正・現金"));
    ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
    TypeEnter(f->edtGak, QStringLiteral("15000"));
    AfterAnswer = 27;
    SlipKeys::Key(Qt::Key_F4);
    SlipKeys::Process();
    EXPECT_EQ(AfterKinds, QList<int>{4});
    EXPECT_FALSE(f->IsEditMode()) << "入力中止 shows the stored slip again";
    EXPECT_EQ(Int(QStringLiteral("SELECT CAST(SUM(TRD_GAK) AS INTEGER) FROM QB_URDENPYO WHERE IS_MUKO = 0")), 12000);
    EXPECT_EQ(f->edtGak->Text(), QStringLiteral("12,000"));

    SlipKeys::Key(Qt::Key_F5);
    SlipKeys::Process();
    ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
    TypeEnter(f->edtGak, QStringLiteral("15000"));
    AfterAnswer = 13;
    SlipKeys::Key(Qt::Key_F4);
    SlipKeys::Process();
    EXPECT_FALSE(f->IsEditMode()) << Texts().join('|').toStdString();
    bool rn = false;
    f->Return(rn);
    EXPECT_TRUE(rn);
    EXPECT_EQ(Int(QStringLiteral("SELECT CAST(TRD_GAK AS INTEGER) FROM QB_URDENPYO WHERE KND_UPD_DEL IN (0, 6)")), 15000)
        << Texts().join('|').toStdString();
    EXPECT_EQ(f->edtGak->Text(), QStringLiteral("15,000"));
}

// Every box of the correction ends a press it may have interrupted: once
// it closes, a left-button release lands on the focused control, outside it,
// so nothing under the mouse moves.
TEST_F(MoneySlipInquiry, ABoxOfTheCorrectionEndsAPressWithAReleaseOutsideTheFocus)
{
    const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("12000"));
    auto* f = Show<TFMQBIPSLIP5>(id, 4);
    ASSERT_TRUE(f);
    SlipKeys::Key(Qt::Key_F5);
    SlipKeys::Process();
    ASSERT_TRUE(f->IsEditMode()) << Texts().join('|').toStdString();
    struct Releases : QObject {
        QList<QPair<QObject*, QPointF>> At;
        bool eventFilter(QObject* O, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease) {
                auto* m = static_cast<QMouseEvent*>(e);
                if (m->button() == Qt::LeftButton && m->buttons() == Qt::NoButton)
                    At << qMakePair(O, m->position());
            }
            return false;
        }
    } seen;
    qApp->installEventFilter(&seen);
    // The after-save box closed with no choice: the correction goes on.
    AfterAnswer = 0;
    SlipKeys::Key(Qt::Key_F4);
    SlipKeys::Process();
    qApp->removeEventFilter(&seen);
    EXPECT_EQ(AfterKinds, QList<int>{4});
    EXPECT_TRUE(f->IsEditMode());
    ASSERT_FALSE(seen.At.isEmpty()) << "no release after the box";
    // The first to get it is the control that had the focus (a release it
    // does not take goes on to its parents).
    auto* w = qobject_cast<QWidget*>(seen.At.first().first);
    ASSERT_TRUE(w);
    EXPECT_TRUE(f->isAncestorOf(w)) << w->metaObject()->className();
    EXPECT_FALSE(w->rect().contains(seen.At.first().second.toPoint()));
}

// A receipt of a closed month is corrected by reversal: the minus slip
// first, "続けて訂正後の取引を入力します。" leads to the corrected slip, and
// only its confirmation stores both; "入力中止" there stores nothing.
TEST_F(MoneySlipInquiry, ClosedMonthCorrectionByReversal)
{
    const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("12000"));
    ASSERT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 1);
    OpenMonth(202405);
    TLK_EXEINFO.WorkYmd = 20240520;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto* f = Show<TFMQBIPSLIP5>(id, 4);
        ASSERT_TRUE(f);
        Boxes.clear();
        Answers = {dmrOk};
        SlipKeys::Key(Qt::Key_F5);
        SlipKeys::Process();
        ASSERT_TRUE(Texts().join('|').contains(QStringLiteral("月次更新済みの取引です。"))) << Texts().join('|').toStdString();
        ASSERT_TRUE(f->IsEditMode());
        EXPECT_EQ(f->Slip_Rec.KND_UPD_DEL, 5);
        EXPECT_EQ(SlipKeys::Focus(), f->edtTrdY) << "a reversal starts on the date" << FocusName();
        EXPECT_FALSE(f->edtGak->isEnabled());
        EXPECT_EQ(f->lblSlipCaption->text(), QStringLiteral("訂正のためのマイナス計上です"));
        Answers = {dmrOk};
        SlipKeys::Key(Qt::Key_F4);
        SlipKeys::Process();
        EXPECT_TRUE(Texts().contains(QStringLiteral("続けて訂正後の取引を入力します。"))) << Texts().join('|').toStdString();
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 1) << "nothing stored yet";
        ASSERT_TRUE(f->IsEditMode());
        EXPECT_EQ(f->SlipIndex, 1);
        EXPECT_EQ(f->Slip_Rec.KND_UPD_DEL, 6);
        ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
        TypeEnter(f->edtGak, QStringLiteral("11000"));
        AfterAnswer = round == 0 ? 27 : 13;
        SlipKeys::Key(Qt::Key_F4);
        SlipKeys::Process();
        if (round == 0) {
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 1) << "入力中止 stores nothing";
            // The minus slip's confirmation already counts as a change for
            // the list that opened the slip, which shows it again.
            bool rn = false;
            f->Return(rn);
            EXPECT_TRUE(rn);
        } else {
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 3) << Texts().join('|').toStdString();
            EXPECT_EQ(Int(QStringLiteral("SELECT CAST(SUM(TRD_GAK) AS INTEGER) FROM QB_URDENPYO")), 12000 - 12000 + 11000);
        }
        delete FCtl.data();
    }
}

// Department "999" is refused, a blank department is stored as 999.
TEST_F(MoneySlipInquiry, DepartmentRules)
{
    const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("5000"));
    Ctrl(QStringLiteral("IS_USE_CLSS"), 1);
    Ctrl(QStringLiteral("IS_INP_RCV_CLSS_CD_CASH"), 1);
    auto* f = Show<TFMQBIPSLIP5>(id, 4);
    ASSERT_TRUE(f);
    SlipKeys::Key(Qt::Key_F5);
    SlipKeys::Process();
    ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
    Enter();
    ASSERT_EQ(SlipKeys::Focus(), f->edtClssCd) << FocusName();
    TypeEnter(f->edtClssCd, QStringLiteral("999"));
    EXPECT_EQ(SlipKeys::Focus(), f->edtClssCd) << "999 is refused" << FocusName();
    EXPECT_TRUE(f->edtClssCd->Text().trimmed().isEmpty() || f->edtClssCd->Text() != QStringLiteral("999"));
    TypeEnter(f->edtClssCd, QStringLiteral("5"));
    EXPECT_EQ(f->Slip_Rec.CLSS_CD, 5);
    EXPECT_EQ(SlipKeys::Focus(), f->edtOtln) << FocusName();
    SlipKeys::Key(Qt::Key_F1);
    SlipKeys::Process();
    ASSERT_EQ(SlipKeys::Focus(), f->edtClssCd) << FocusName();
    f->edtClssCd->selectAll();
    SlipKeys::Key(Qt::Key_Delete);
    Enter();
    EXPECT_EQ(f->Slip_Rec.CLSS_CD, 999);
    SlipKeys::Key(Qt::Key_F4);
    SlipKeys::Process();
    EXPECT_EQ(Int(QStringLiteral("SELECT CLSS_CD FROM QB_URDENPYO WHERE KND_UPD_DEL IN (0, 6)")), 999)
        << Texts().join('|').toStdString();
}

// The due date of a bill: the era year of the base year + 2 is found,
// + 3 is not (no due date).
TEST_F(MoneySlipInquiry, BillDueDateSpreadsTwoYears)
{
    const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("200000"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URMEISAI SET TRADE_TYPE = 410, TRADE_SEQ = 43"));
    auto* f = Show<TFMQBIPSLIP5>(id, 4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->RcvKind(), 3);
    SlipKeys::Key(Qt::Key_F5);
    SlipKeys::Process();
    ASSERT_TRUE(f->IsEditMode());
    ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
    Enter();
    ASSERT_EQ(SlipKeys::Focus(), f->edtDrftNo) << FocusName();
    TypeEnter(f->edtDrftNo, QStringLiteral("T123"));
    // The first open month is April 2024: March belongs to 2025 (R7), the
    // base year; R9 (2027) is base + 2.
    TypeEnter(f->edtDrftY, QStringLiteral("9"));
    TypeEnter(f->edtDrftM, QStringLiteral("3"));
    TypeEnter(f->edtDrftD, QStringLiteral("31"));
    EXPECT_EQ(f->Slip_Rec.WKD_DRFT_YMD, 20270331);
    EXPECT_EQ(QString::fromUtf16(f->Slip_Rec.WKD_DRFT_NO), QStringLiteral("T123"));
    SlipKeys::Key(Qt::Key_F1);
    SlipKeys::Key(Qt::Key_F1);
    SlipKeys::Key(Qt::Key_F1);
    SlipKeys::Process();
    ASSERT_EQ(SlipKeys::Focus(), f->edtDrftY) << FocusName();
    TypeEnter(f->edtDrftY, QStringLiteral("10"));
    TypeEnter(f->edtDrftM, QStringLiteral("3"));
    TypeEnter(f->edtDrftD, QStringLiteral("31"));
    EXPECT_EQ(f->Slip_Rec.WKD_DRFT_YMD, 0) << "R10 lies three years on";
}

// A bank receipt whose fee is set to 0 is stored with one line; changing
// the fee changes the clearing amount.
TEST_F(MoneySlipInquiry, BankFeeToZeroStoresOneLine)
{
    const QString id = Store<TFMQBIPSLIP3B>(SMenu_1112Recv, 1, QStringLiteral("30000"), QStringLiteral("660"));
    ASSERT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI")), 2);
    auto* f = Show<TFMQBIPSLIP5>(id, 4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->RcvKind(), 2);
    EXPECT_EQ(f->edtFuriGak->Text(), QStringLiteral("660"));
    EXPECT_EQ(f->lblTotalGak->text(), QStringLiteral("30,660"));
    EXPECT_EQ(f->lblKozaNo->text(), QStringLiteral("1111111"));
    SlipKeys::Key(Qt::Key_F5);
    SlipKeys::Process();
    ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
    Enter();
    ASSERT_EQ(SlipKeys::Focus(), f->edtFuriGak) << FocusName();
    TypeEnter(f->edtFuriGak, QStringLiteral("0"));
    EXPECT_EQ(f->lblTotalGak->text(), QStringLiteral("30,000"));
    EXPECT_EQ(f->Slip_Rec.TRD_GAK, Currency(30000));
    SlipKeys::Key(Qt::Key_F4);
    SlipKeys::Process();
    EXPECT_FALSE(f->IsEditMode()) << Texts().join('|').toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI M INNER JOIN QB_URDENPYO D ON D.DENPYO_ID = "
                                 "M.DENPYO_ID WHERE D.KND_UPD_DEL IN (0, 6)")),
              1);
    EXPECT_EQ(Int(QStringLiteral("SELECT CAST(TRD_GAK AS INTEGER) FROM QB_URDENPYO WHERE KND_UPD_DEL IN (0, 6)")), 30000);
}

// The head of a bank receipt or payment shows the account of the slip as
// stored: with its history row the bank and number it was posted with, a
// slip that has no history row none. Taken into correction, the slip gets
// the account as the master has it now, so its account list does not open.
// The account code is the code directly followed by its sub-code.
TEST_F(MoneySlipInquiry, BankHeadShowsTheAccountAsStored)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_BANKMSTR SET REAL_CD = 1112, ITEM_CD = 1112, SITM_CD = '001' WHERE BANK_SEQ = 1"));
    for (bool pay : {false, true}) {
        for (bool hist : {true, false}) {
            SCOPED_TRACE(std::string(pay ? "payment" : "receipt") + (hist ? ", with history" : ", without history"));
            const QString id = pay ? Store<TFMQBIPSLIP4B>(SMenu_1112Pay, 1, QStringLiteral("3000"))
                                   : Store<TFMQBIPSLIP3B>(SMenu_1112Recv, 1, QStringLiteral("3000"));
            ASSERT_FALSE(id.isEmpty());
            const QString head = pay ? QStringLiteral("QB_SIDENPYO") : QStringLiteral("QB_URDENPYO");
            ASSERT_GT(Int(QStringLiteral("SELECT BANK_HIST_SEQ FROM %1 WHERE DENPYO_ID = '%2'").arg(head, id)), 0)
                << "posting keeps the account's history row";
            if (!hist)
                Conn()->ExecSQL(QStringLiteral("UPDATE %1 SET BANK_HIST_SEQ = 0 WHERE DENPYO_ID = '%2'").arg(head, id));
            TFMQBIPSLIP5* f = pay ? Show<TFMQBIPSLIP6>(id, 8) : Show<TFMQBIPSLIP5>(id, 4);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->lblItemCd->text(), QStringLiteral("1112001"));
            EXPECT_EQ(f->lblBkNm->text(), hist ? QStringLiteral("第一銀行／本店") : QString());
            EXPECT_EQ(f->lblKozaNo->text(), hist ? QStringLiteral("1111111") : QString());
            int lists = 0;
            f->KozaList = [&lists](int& No) -> Word {
                ++lists;
                No = 1;
                return 13;
            };
            SlipKeys::Key(Qt::Key_F5);
            SlipKeys::Process();
            ASSERT_TRUE(f->IsEditMode()) << Texts().join('|').toStdString();
            EXPECT_EQ(lists, 0);
            EXPECT_EQ(f->lblKozaNo->text(), QStringLiteral("1111111"));
            delete FCtl.data();
            SlipKeys::Process();
        }
    }
}

// In correction every field entered colours its panel with the configured
// active-edit colour, shown round the field even where panels of hidden
// fields lie at the same place; the panel left, and every panel once the
// correction is cancelled, shows its line's colour again.
TEST_F(MoneySlipInquiry, AnEnteredFieldColoursItsPanelUntilLeft)
{
    struct KeepColour {
        TColor Was = TssUIConfig::GetInstance()->ActiveEditBackColor();
        ~KeepColour() { TssUIConfig::GetInstance()->SetActiveEditBackColor(Was); }
    } keep;
    TssUIConfig::GetInstance()->SetActiveEditBackColor(RGB(10, 20, 30));
    const QColor active(10, 20, 30);
    const QString id = Store<TFMQBIPSLIP3B>(SMenu_1112Recv, 1, QStringLiteral("30000"), QStringLiteral("660"));
    auto* f = Show<TFMQBIPSLIP5>(id, 4);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->RcvKind(), 2);
    QList<TPanel*> panels;
    for (QWidget* w : f->FieldOrder()) {
        TPanel* p = f->FieldPanel(w);
        ASSERT_TRUE(p) << w->objectName().toStdString();
        if (!panels.contains(p))
            panels << p;
    }
    EXPECT_EQ(f->FieldPanel(f->edtTrdY), f->FieldPanel(f->edtTrdD)) << "the parts of a date share a panel";
    const auto rest = [](TPanel* p) { return p->parentWidget()->palette().color(QPalette::Window); };
    const auto expectOnly = [&](TPanel* entered, const char* step) {
        for (TPanel* p : panels)
            EXPECT_EQ(p->palette().color(QPalette::Window), p == entered ? active : rest(p))
                << step << ": " << p->objectName().toStdString();
        if (entered) {
            EXPECT_EQ(entered->parentWidget()->childAt(entered->geometry().topLeft() + QPoint(1, 1)), entered)
                << step << ": the colour shows round the field";
        }
    };
    SlipKeys::Key(Qt::Key_F5);
    SlipKeys::Process();
    ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
    ASSERT_NE(rest(f->FieldPanel(f->edtGak)), active);
    expectOnly(f->FieldPanel(f->edtGak), "first field");
    const struct {
        Qt::Key Key;
        TssEdit* To;
        const char* Step;
    } steps[] = {{Qt::Key_Return, f->edtFuriGak, "Enter to the fee"},
                 {Qt::Key_F1, f->edtGak, "F1 to the amount"},
                 {Qt::Key_F1, f->edtTrdD, "F1 into the date"},
                 {Qt::Key_F1, f->edtTrdM, "F1 within the date"},
                 {Qt::Key_F1, f->edtTrdY, "F1 within the date"},
                 {Qt::Key_F1, f->edtCstmCd, "F1 out of the date"},
                 {Qt::Key_Return, f->edtGak, "Enter to the amount"}};
    for (const auto& s : steps) {
        SlipKeys::Key(s.Key);
        SlipKeys::Process();
        ASSERT_EQ(SlipKeys::Focus(), s.To) << s.Step << " " << FocusName();
        expectOnly(f->FieldPanel(s.To), s.Step);
    }
    QTest::mouseClick(f->edtOtln, Qt::LeftButton);
    SlipKeys::Process();
    ASSERT_EQ(SlipKeys::Focus(), f->edtOtln) << FocusName();
    expectOnly(f->FieldPanel(f->edtOtln), "a click on the memo");
    SlipKeys::Key(Qt::Key_F7);
    SlipKeys::Process();
    ASSERT_FALSE(f->IsEditMode());
    expectOnly(nullptr, "the correction cancelled");
}

// Deleting directly: the question, then the slip is shown deleted.
TEST_F(MoneySlipInquiry, DirectDeletion)
{
    const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("4000"));
    auto* f = Show<TFMQBIPSLIP5>(id, 4);
    ASSERT_TRUE(f);
    Answers = {dmrOk};
    SlipKeys::Key(Qt::Key_F6);
    SlipKeys::Process();
    EXPECT_TRUE(Texts().contains(QStringLiteral("当伝票を削除しますか？"))) << Texts().join('|').toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MUKO FROM QB_URDENPYO WHERE DENPYO_ID = '%1'").arg(id)), 1);
    EXPECT_EQ(f->lblSlipStatus->text(), QStringLiteral("削 除 済"));
    EXPECT_FALSE(f->btnF5->isEnabled());
}

// Read-data slips: one whose error number is up to 200 can be corrected;
// one whose date left the open months (201) gives 4581.
TEST_F(MoneySlipInquiry, ReadDataErrorNumbers)
{
    Row("QB_WKURDEN", {{"DATA_SEQ", 1}, {"DENPYO_ID", "W1"}, {"KND_DENPYO_INP", 4}, {"TRD_YMD", 20240410},
                       {"CSTM_CD", 1}, {"BIL_CSTM_CD", 1}, {"KND_TEMPDATA", 1}, {"ERROR_NO", 200}, {"TRD_GAK", 5000}});
    Row("QB_WKURMEI", {{"DATA_SEQ", 1}, {"DENPYO_ID", "W1"}, {"MEISAI_NO", 1}, {"TRADE_TYPE", 401},
                       {"TRADE_SEQ", 41}, {"TRD_GAK", 5000}, {"WTAX", "1"}});
    Row("QB_WKURDEN", {{"DATA_SEQ", 1}, {"DENPYO_ID", "W2"}, {"KND_DENPYO_INP", 4}, {"TRD_YMD", 20230110},
                       {"CSTM_CD", 1}, {"BIL_CSTM_CD", 1}, {"KND_TEMPDATA", 1}, {"ERROR_NO", 0}, {"TRD_GAK", 5000}});
    Row("QB_WKURMEI", {{"DATA_SEQ", 1}, {"DENPYO_ID", "W2"}, {"MEISAI_NO", 1}, {"TRADE_TYPE", 401},
                       {"TRADE_SEQ", 41}, {"TRD_GAK", 5000}, {"WTAX", "1"}});
    for (const char* w : {"W1", "W2"}) {
        SCOPED_TRACE(w);
        Boxes.clear();
        FCtl = new TFMQBMCSLIPDISP(nullptr);
        FCtl->SetMenuString(QStringLiteral("Y2_2"));
        FCtl->ExecuteReadData(1, QString::fromLatin1(w), 4, 0, 0, {}, {}, {});
        auto* f = dynamic_cast<TFMQBIPSLIP5*>(FCtl->ScreenOnShow());
        ASSERT_TRUE(f);
        Answer(f);
        ASSERT_TRUE(WaitForWindowActive(f));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("取引データの読込・現金"));
        EXPECT_FALSE(f->btnF6->isEnabled()) << "read data is never deleted";
        EXPECT_FALSE(f->btnF7->isEnabled()) << "nor printed";
        ASSERT_TRUE(f->btnF5->isEnabled());
        SlipKeys::Key(Qt::Key_F5);
        SlipKeys::Process();
        if (QLatin1String(w) == QLatin1String("W1")) {
            EXPECT_TRUE(f->IsEditMode());
            EXPECT_TRUE(Boxes.empty()) << Texts().join('|').toStdString();
        } else {
            EXPECT_FALSE(f->IsEditMode());
            EXPECT_TRUE(Texts().contains(QStringLiteral("この伝票は不完全データとなるため訂正できません。")))
                << Texts().join('|').toStdString();
        }
        delete FCtl.data();
    }
}

// Payments: an other payment of a foreign supplier (tax code 55) takes a
// typed tax; a domestic supplier's (code 5) field is disabled and blank.
// "仕入先情報" goes through the supplier information hook.
TEST_F(MoneySlipInquiry, PaymentTypedTaxAndSupplierInfo)
{
    const QString foreign = Store<TFMQBIPSLIP4A>(SMenu_Pay, 5, QStringLiteral("11000"));
    const QString domestic = Store<TFMQBIPSLIP4A>(SMenu_Pay, 1, QStringLiteral("11000"));
    ASSERT_NE(foreign, domestic);
    {
        auto* f = Show<TFMQBIPSLIP6>(foreign, 8);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("買掛支払伝票の問合せ・その他"));
        EXPECT_FALSE(f->btnF7->isEnabled()) << "payments print no receipt";
        QList<int> infos;
        QBMoneySlipHooks().SiireInfo = [&](TComponent*, int Code) { infos << Code; };
        SlipKeys::Key(Qt::Key_F6, Qt::ControlModifier);
        SlipKeys::Process();
        EXPECT_EQ(infos, QList<int>{5});
        QBMoneySlipHooks().SiireInfo = nullptr;
        SlipKeys::Key(Qt::Key_F5);
        SlipKeys::Process();
        ASSERT_TRUE(f->IsEditMode());
        EXPECT_EQ(QString::fromUtf16(f->LineAt(0).WTAX), QStringLiteral("55"));
        EXPECT_TRUE(f->edtZeiGakC->isEnabled());
        ASSERT_EQ(SlipKeys::Focus(), f->cbxTrdNo) << FocusName();
        Enter();
        ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
        f->CmtxAsk = [](TMeisai_Rec&, QPoint, bool) -> Word { return 0; };
        Enter();
        ASSERT_EQ(SlipKeys::Focus(), f->edtZeiGakC) << FocusName();
        TypeEnter(f->edtZeiGakC, QStringLiteral("700"));
        EXPECT_EQ(f->LineAt(0).CMTX_GAK, Currency(700));
        SlipKeys::Key(Qt::Key_F4);
        SlipKeys::Process();
        EXPECT_EQ(AfterKinds, QList<int>{8});
        EXPECT_EQ(Int(QStringLiteral("SELECT CAST(M.CMTX_GAK AS INTEGER) FROM QB_SIMEISAI M INNER JOIN QB_SIDENPYO D ON "
                                     "D.DENPYO_ID = M.DENPYO_ID WHERE D.CSTM_CD = 5 AND D.KND_UPD_DEL IN (0, 6)")),
                  700)
            << Texts().join('|').toStdString();
        delete FCtl.data();
    }
    {
        auto* f = Show<TFMQBIPSLIP6>(domestic, 8);
        ASSERT_TRUE(f);
        SlipKeys::Key(Qt::Key_F5);
        SlipKeys::Process();
        ASSERT_TRUE(f->IsEditMode());
        EXPECT_EQ(QString::fromUtf16(f->LineAt(0).WTAX), QStringLiteral("5"));
        EXPECT_FALSE(f->edtZeiGakC->isEnabled());
        EXPECT_TRUE(f->edtZeiGakC->Text().isEmpty());
    }
}

// Returning to the form from another window reloads it from the model; the
// form's own boxes do not.
TEST_F(MoneySlipInquiry, ReloadsOnReturnFromAnotherWindowOnly)
{
    const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("8000"));
    auto* f = Show<TFMQBIPSLIP5>(id, 4);
    ASSERT_TRUE(f);
    const int before = f->ActivationCount;
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitForWindowActive(&other));
    SlipKeys::Process();
    f->activateWindow();
    ASSERT_TRUE(WaitForWindowActive(f));
    SlipKeys::Process();
    EXPECT_EQ(f->ActivationCount, before + 1);
    // The end-of-list box is the form's own.
    Enter();
    SlipKeys::Process();
    EXPECT_EQ(f->ActivationCount, before + 1);
    other.hide();
}

// F1 walks back from the amount through the date to the customer code and
// stops there; leaving a date group with F1 shows the date it had when the
// group was entered, whatever was typed inside the group meanwhile.
TEST_F(MoneySlipInquiry, F1WalksBackAndRestoresDateGroups)
{
    {
        const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("5000"));
        auto* f = Show<TFMQBIPSLIP5>(id, 4);
        ASSERT_TRUE(f);
        SlipKeys::Key(Qt::Key_F5);
        SlipKeys::Process();
        ASSERT_TRUE(f->IsEditMode());
        ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
        const QString y = f->edtTrdY->Text(), m = f->edtTrdM->Text(), d = f->edtTrdD->Text();
        const int ymd = f->Slip_Rec.TRD_YMD;
        SlipKeys::Key(Qt::Key_F1);
        SlipKeys::Process();
        ASSERT_EQ(SlipKeys::Focus(), f->edtTrdD) << "the amount is not the first field" << FocusName();
        SlipKeys::Key(Qt::Key_F1);
        SlipKeys::Process();
        ASSERT_EQ(SlipKeys::Focus(), f->edtTrdM) << FocusName();
        TypeEnter(f->edtTrdM, m == QStringLiteral("5") ? QStringLiteral("6") : QStringLiteral("5"));
        ASSERT_EQ(SlipKeys::Focus(), f->edtTrdD) << FocusName();
        for (QWidget* to : {static_cast<QWidget*>(f->edtTrdM), static_cast<QWidget*>(f->edtTrdY),
                            static_cast<QWidget*>(f->edtCstmCd), static_cast<QWidget*>(f->edtCstmCd)}) {
            SlipKeys::Key(Qt::Key_F1);
            SlipKeys::Process();
            ASSERT_EQ(SlipKeys::Focus(), to) << FocusName();
        }
        EXPECT_EQ(f->edtTrdY->Text(), y);
        EXPECT_EQ(f->edtTrdM->Text(), m) << "the month typed inside the group is dropped";
        EXPECT_EQ(f->edtTrdD->Text(), d);
        EXPECT_EQ(f->Slip_Rec.TRD_YMD, ymd);
        delete FCtl.data();
    }
    {
        const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("200000"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URMEISAI SET TRADE_TYPE = 410, TRADE_SEQ = 43 WHERE DENPYO_ID = '%1'").arg(id));
        auto* f = Show<TFMQBIPSLIP5>(id, 4);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->RcvKind(), 3);
        SlipKeys::Key(Qt::Key_F5);
        SlipKeys::Process();
        ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
        Enter();
        ASSERT_EQ(SlipKeys::Focus(), f->edtDrftNo) << FocusName();
        Enter();
        ASSERT_EQ(SlipKeys::Focus(), f->edtDrftY) << FocusName();
        TypeEnter(f->edtDrftY, QStringLiteral("9"));
        TypeEnter(f->edtDrftM, QStringLiteral("3"));
        ASSERT_EQ(SlipKeys::Focus(), f->edtDrftD) << FocusName();
        for (QWidget* to : {static_cast<QWidget*>(f->edtDrftM), static_cast<QWidget*>(f->edtDrftY),
                            static_cast<QWidget*>(f->edtDrftNo)}) {
            SlipKeys::Key(Qt::Key_F1);
            SlipKeys::Process();
            ASSERT_EQ(SlipKeys::Focus(), to) << FocusName();
        }
        EXPECT_EQ(f->edtDrftY->Text(), QString()) << "the slip had no due date";
        EXPECT_EQ(f->edtDrftM->Text(), QString());
        EXPECT_EQ(f->Slip_Rec.WKD_DRFT_YMD, 0);
    }
}

// A date group left by a mouse click is tested and taken as one left with
// Enter: a valid date becomes the slip's date, one after the working date
// shows the date it had again.
TEST_F(MoneySlipInquiry, ADateLeftByAClickIsTakenOrPutBack)
{
    const struct {
        const char* Day;
        int Taken;
    } cases[] = {{"10", 20240410}, {"20", 20240415}};
    for (const auto& c : cases) {
        const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("5000"));
        auto* f = Show<TFMQBIPSLIP5>(id, 4);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->Slip_Rec.TRD_YMD, 20240415);
        SlipKeys::Key(Qt::Key_F5);
        SlipKeys::Process();
        ASSERT_TRUE(f->IsEditMode());
        ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
        SlipKeys::Key(Qt::Key_F1);
        SlipKeys::Process();
        ASSERT_EQ(SlipKeys::Focus(), f->edtTrdD) << FocusName();
        f->edtTrdD->selectAll();
        SlipKeys::Type(QString::fromLatin1(c.Day));
        QTest::mouseClick(f->edtOtln, Qt::LeftButton);
        SlipKeys::Process();
        ASSERT_EQ(SlipKeys::Focus(), f->edtOtln) << FocusName();
        EXPECT_EQ(f->Slip_Rec.TRD_YMD, c.Taken) << c.Day;
        EXPECT_EQ(f->edtTrdD->Text().toInt(), c.Taken % 100) << c.Day << ": the date shown is the slip's";
        delete FCtl.data();
    }
}

// After a date refused as later than the working date, a date that cannot
// be made (February 30th) is refused without a box: the box belongs to the
// last test of a date, not to the one before.
TEST_F(MoneySlipInquiry, AnImpossibleDateAfterALateOneIsRefusedSilently)
{
    const QString late = QStringLiteral("本日の日付を超えています。");
    const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("5000"));
    auto* f = Show<TFMQBIPSLIP5>(id, 4);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Slip_Rec.TRD_YMD, 20240415);
    SlipKeys::Key(Qt::Key_F5);
    SlipKeys::Process();
    ASSERT_TRUE(f->IsEditMode());
    ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
    SlipKeys::Key(Qt::Key_F1);
    SlipKeys::Process();
    ASSERT_EQ(SlipKeys::Focus(), f->edtTrdD) << FocusName();
    TypeEnter(f->edtTrdD, QStringLiteral("20"));
    EXPECT_EQ(Texts().count(late), 1) << Texts().join('|').toStdString();
    ASSERT_EQ(SlipKeys::Focus(), f->edtTrdY) << FocusName();
    Enter();
    ASSERT_EQ(SlipKeys::Focus(), f->edtTrdM) << FocusName();
    TypeEnter(f->edtTrdM, QStringLiteral("2"));
    ASSERT_EQ(SlipKeys::Focus(), f->edtTrdD) << FocusName();
    TypeEnter(f->edtTrdD, QStringLiteral("30"));
    EXPECT_EQ(Texts().count(late), 1) << "no second box: " << Texts().join('|').toStdString();
    EXPECT_EQ(SlipKeys::Focus(), f->edtTrdY) << FocusName();
    EXPECT_EQ(f->Slip_Rec.TRD_YMD, 20240415);
    EXPECT_EQ(f->edtTrdM->Text(), QStringLiteral("4")) << "the date had on entering the group";
    EXPECT_EQ(f->edtTrdD->Text(), QStringLiteral("15"));
}

// A customer code that is refused (999999, or a customer that is not
// billed) and left by a mouse click gets the old code back and keeps the
// focus, as when it is left with Enter.
TEST_F(MoneySlipInquiry, ARefusedCustomerCodeLeftByAClickKeepsTheFocus)
{
    Row("QB_TOKUMSTR", {{"CSTM_CD", 3}, {"CSTM_NM", QStringLiteral("得意先3")}, {"IS_BIL_TARGET", 0}, {"IS_JAPAN", 1}});
    Row("QB_TOKULINK", {{"CSTM_CD", 3}, {"LINK_CD", -1}});
    for (const char* code : {"999999", "3"}) {
        SCOPED_TRACE(code);
        const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("5000"));
        auto* f = Show<TFMQBIPSLIP5>(id, 4);
        ASSERT_TRUE(f);
        SlipKeys::Key(Qt::Key_F5);
        SlipKeys::Process();
        ASSERT_TRUE(f->IsEditMode());
        QTest::mouseClick(f->edtCstmCd, Qt::LeftButton);
        SlipKeys::Process();
        ASSERT_EQ(SlipKeys::Focus(), f->edtCstmCd) << FocusName();
        f->edtCstmCd->selectAll();
        SlipKeys::Type(QString::fromLatin1(code));
        QTest::mouseClick(f->edtOtln, Qt::LeftButton);
        SlipKeys::Process();
        EXPECT_EQ(SlipKeys::Focus(), f->edtCstmCd) << FocusName();
        EXPECT_EQ(f->edtCstmCd->Text(), QStringLiteral("000001"));
        EXPECT_EQ(f->Slip_Rec.CSTM_CD, 1);
        // The field is still the one being edited: a good code is taken.
        f->edtCstmCd->selectAll();
        SlipKeys::Type(QStringLiteral("2"));
        QTest::mouseClick(f->edtOtln, Qt::LeftButton);
        SlipKeys::Process();
        EXPECT_EQ(SlipKeys::Focus(), f->edtOtln) << FocusName();
        EXPECT_EQ(f->Slip_Rec.CSTM_CD, 2);
        delete FCtl.data();
    }
}

// A correction dated inside a period already invoiced asks about the
// invoice on every PC but a peer: on a main PC with the peer exchange set
// up as on one without it.
TEST_F(MoneySlipInquiry, InvoicedPeriodIsAskedOnEveryMainPc)
{
    for (const int role : {2, 0}) {
        TLK_EXEINFO.PcRole = 2;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = 0 WHERE CSTM_CD = 1"));
        const QString id = Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("5000"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = 20240420 WHERE CSTM_CD = 1"));
        TLK_EXEINFO.PcRole = role;
        auto* f = Show<TFMQBIPSLIP5>(id, 4);
        ASSERT_TRUE(f) << role;
        int asked = 0;
        f->CheckBilAsk = [&asked](int, int, int, int, int& P) -> Word {
            ++asked;
            P = 1;
            return 13;
        };
        SlipKeys::Key(Qt::Key_F5);
        SlipKeys::Process();
        ASSERT_TRUE(f->IsEditMode()) << role << Texts().join('|').toStdString();
        ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
        TypeEnter(f->edtGak, QStringLiteral("6000"));
        SlipKeys::Key(Qt::Key_F4);
        SlipKeys::Process();
        EXPECT_EQ(asked, 1) << "PcRole " << role;
        delete FCtl.data();
    }
    TLK_EXEINFO.PcRole = 2;
}

// F8 in display mode shows the line's tax with its rate entry of the slip
// date's table, as the tax dialog of the correction does.
TEST_F(MoneySlipInquiry, PaymentDisplayTaxShowsRateEntry)
{
    const QString id = Store<TFMQBIPSLIP4A>(SMenu_Pay, 1, QStringLiteral("11000"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIMEISAI SET TRADE_TYPE = 801, TRADE_SEQ = 81, WTAX = '5', CMTX_RIT = 800 "
                                   "WHERE DENPYO_ID = '%1'").arg(id));
    auto* f = Show<TFMQBIPSLIP6>(id, 8);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->RcvKind(), 1);
    ASSERT_TRUE(f->btnF8->isEnabled());
    QList<int> entries;
    QList<bool> readOnly;
    f->CmtxAsk = [&](TMeisai_Rec& L, QPoint, bool R) -> Word {
        entries << L.WK_CMTX_NO;
        readOnly << R;
        return 0;
    };
    SlipKeys::Key(Qt::Key_F8);
    SlipKeys::Process();
    EXPECT_EQ(entries, QList<int>{2}) << "8 % is the second entry of the table";
    EXPECT_EQ(readOnly, QList<bool>{true});
}

// In display mode the rate caption of an "other" receipt stands also over
// a line that is not taxable, while a cash receipt shows it only for a
// taxable one; F10 carries no caption there and does not close the form.
TEST_F(MoneySlipInquiry, DisplayRateCaptionAndNoF10)
{
    const struct {
        const char* Name;
        TSlip_Menu Menu;
        bool RateShown;
    } cases[] = {{"cash", SMenu_1111Recv, false}, {"other", SMenu_Recv, true}};
    for (const auto& c : cases) {
        const QString id = Store<TFMQBIPSLIP3A>(c.Menu, 1, QStringLiteral("5000"));
        ASSERT_FALSE(id.isEmpty()) << c.Name;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URMEISAI SET WTAX = '' WHERE DENPYO_ID = '%1'").arg(id));
        auto* f = Show<TFMQBIPSLIP5>(id, 4);
        ASSERT_TRUE(f) << c.Name;
        EXPECT_TRUE(f->lblRit->text().isEmpty()) << c.Name << ": the line is not taxable";
        EXPECT_EQ(f->lblRitTL->isVisibleTo(f), c.RateShown) << c.Name;
        EXPECT_TRUE(f->btnF10->Caption().trimmed().isEmpty()) << c.Name;
        QPointer<TFMQBIPSLIP5> still(f);
        SlipKeys::Key(Qt::Key_F10);
        SlipKeys::Process();
        ASSERT_TRUE(still && still->isVisible()) << c.Name << ": F10 does not close the display";
        SlipKeys::Key(Qt::Key_F4);
        SlipKeys::Process();
        delete FCtl.data();
    }
}

// The receipt and payment inquiries are one form with the side as its
// parameter: each shows its own captions and titles, lists its own
// partners, opens its own information window, takes the department switch
// of its own menu and hands the input definition that menu's id.
TEST_F(MoneySlipInquiry, EachTwinShowsAndOpensItsOwnSide)
{
    struct Side {
        const char* Name;
        bool Pay;
        bool Bank;
        const char* Caption;
        const char* KbnTitle;
        const char* PartnerTitle;
        const char* Tool6;
        const char* Status;
        const char* List;
        const char* Menu;
        const char* Switch;
    };
    const Side sides[] = {
        {"receipt cash", false, false, "売掛入金伝票の問合せ・現金", "入金区分", "得　意　先　名", "得意先情報",
         "入金伝票", "TFMQBSLTOKU", "C1_1", "IS_INP_RCV_CLSS_CD_CASH"},
        {"payment cash", true, false, "買掛支払伝票の問合せ・現金", "支払区分", "仕　入　先　名", "仕入先情報",
         "支払伝票", "TFMQBSLSIIRE", "D1_1", "IS_INP_PAY_CLSS_CD_CASH"},
        {"receipt bank", false, true, "売掛入金伝票の問合せ・預金", "入金区分", "得　意　先　名", "得意先情報",
         "入金伝票", "TFMQBSLTOKU", "C1_2", "IS_INP_RCV_CLSS_CD"},
        {"payment bank", true, true, "買掛支払伝票の問合せ・預金", "支払区分", "仕　入　先　名", "仕入先情報",
         "支払伝票", "TFMQBSLSIIRE", "D1_2", "IS_INP_PAY_CLSS_CD"},
    };
    const QStringList switches{"IS_INP_RCV_CLSS_CD_CASH", "IS_INP_RCV_CLSS_CD", "IS_INP_PAY_CLSS_CD_CASH",
                               "IS_INP_PAY_CLSS_CD"};
    int info = 0;
    QBMoneySlipHooks().SiireInfo = [&](TComponent*, int Code) { info = Code; };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.Name);
        // The slip is entered without departments.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_CLSS = 0"));
        DM_CTRLINFO->Refresh();
        QString id;
        if (s.Pay)
            id = s.Bank ? Store<TFMQBIPSLIP4B>(SMenu_1112Pay, 1, QStringLiteral("3000"))
                        : Store<TFMQBIPSLIP4A>(SMenu_1111Pay, 1, QStringLiteral("3000"));
        else
            id = s.Bank ? Store<TFMQBIPSLIP3B>(SMenu_1112Recv, 1, QStringLiteral("3000"))
                        : Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, QStringLiteral("3000"));
        ASSERT_FALSE(id.isEmpty());
        for (bool own : {true, false}) {
            QStringList sets{QStringLiteral("IS_USE_CLSS = 1")};
            for (const QString& c : switches)
                sets << QStringLiteral("%1 = %2").arg(c).arg((c == QLatin1String(s.Switch)) == own ? 1 : 0);
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ") + sets.join(QStringLiteral(", ")));
            DM_CTRLINFO->Refresh();
            TFMQBIPSLIP5* f = s.Pay ? Show<TFMQBIPSLIP6>(id, 8) : Show<TFMQBIPSLIP5>(id, 4);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->IsInpClssCD, own) << "the switch " << s.Switch << (own ? " alone on" : " alone off");
            if (own) {
                EXPECT_EQ(f->windowTitle(), QString::fromUtf8(s.Caption));
                EXPECT_EQ(f->lblIpKbnTL->text(), QString::fromUtf8(s.KbnTitle));
                EXPECT_EQ(f->lblCstmTL->text(), QString::fromUtf8(s.PartnerTitle));
                EXPECT_EQ(f->btnTb6->Caption(), QString::fromUtf8(s.Tool6));
                info = 0;
                EXPECT_EQ(ModalFormOpenedBy([f] { f->btnTb6->Click(); }),
                          s.Pay ? QString() : QStringLiteral("TFMQBCFTOKUINFO"));
                EXPECT_EQ(info, s.Pay ? 1 : 0) << "the supplier window through its entry";
                int code = 1;
                EXPECT_EQ(ModalFormOpenedBy([f, &code] { f->PartnerList(code); }), QString::fromLatin1(s.List));
                ActivateShownWindow(f);
                SlipKeys::Process();
                SlipKeys::Key(Qt::Key_F5);
                SlipKeys::Process();
                ASSERT_TRUE(f->IsEditMode());
                EXPECT_EQ(f->lblSlipStatus->text(), QString::fromUtf8(s.Status));
                QString menu;
                f->InputDefAsk = [&menu](const QString& M) -> Word {
                    menu = M;
                    return 0;
                };
                f->btnTb4->Click();
                EXPECT_EQ(menu, QString::fromLatin1(s.Menu));
            }
            delete FCtl.data();
            SlipKeys::Process();
        }
    }
    QBMoneySlipHooks().SiireInfo = nullptr;
}

// A bank payment with a fee carries its tax rate on the fee line. Enter on
// the amount runs the specified-purchase rate test on that line first: a
// wrong rate refuses the amount and keeps the focus.
TEST_F(MoneySlipInquiry, BankPaymentAmountEnterTestsTheFeeLineRate)
{
    const QString id = Store<TFMQBIPSLIP4B>(SMenu_1112Pay, 1, QStringLiteral("30000"), QStringLiteral("660"));
    ASSERT_FALSE(id.isEmpty());
    auto* f = Show<TFMQBIPSLIP6>(id, 8);
    ASSERT_TRUE(f);
    SlipKeys::Key(Qt::Key_F5);
    SlipKeys::Process();
    ASSERT_TRUE(f->IsEditMode());
    ASSERT_EQ(f->LineCount(), 2);
    ASSERT_EQ(f->RateLine(), 1);
    // The fee line as a specified purchase at an old rate.
    TMeisai_Rec fee = f->LineAt(1);
    StrToFixed(fee.WTAX, 3, QStringLiteral("57"));
    fee.CMTX_RIT = Currency(5);
    f->SetLine(1, fee);
    if (SlipKeys::Focus() == f->cbxTrdNo)
        Enter();
    ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
    Boxes.clear();
    TypeEnter(f->edtGak, QStringLiteral("31000"));
    EXPECT_TRUE(Texts().join('|').contains(QStringLiteral("「特定課税仕入れ」の支払伝票に誤った消費税率")))
        << Texts().join('|').toStdString();
    EXPECT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
    EXPECT_EQ(f->LineAt(0).TRD_GAK, Currency(30000)) << "the amount is not taken";
}

// F8 on the amount of a foreign supplier's cash payment leaves the field as
// Enter does: a specified-purchase line (code 57) at a refused rate gives
// error 1015, the amount is not taken and the field keeps the focus, and
// no tax dialog opens; at a permitted rate the tax dialog opens on line 0.
TEST_F(MoneySlipInquiry, PaymentAmountF8TestsTheSpecifiedPurchaseRate)
{
    const struct {
        int Rit; // hundredths of a percent, as stored
        bool Refused;
    } cases[] = {{500, true}, {800, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rit);
        const QString id = Store<TFMQBIPSLIP4A>(SMenu_Pay, 5, QStringLiteral("11000"));
        ASSERT_FALSE(id.isEmpty());
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET WTAX = '57' WHERE TRADE_SEQ = 81"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIMEISAI SET TRADE_TYPE = 801, TRADE_SEQ = 81, WTAX = '57', "
                                       "CMTX_RIT = %1, CMTX_GAK = 0 WHERE DENPYO_ID = '%2'")
                            .arg(c.Rit)
                            .arg(id));
        auto* f = Show<TFMQBIPSLIP6>(id, 8);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->RcvKind(), 1);
        SlipKeys::Key(Qt::Key_F5);
        SlipKeys::Process();
        ASSERT_TRUE(f->IsEditMode());
        ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
        ASSERT_EQ(QString::fromUtf16(f->LineAt(0).WTAX), QStringLiteral("57"));
        ASSERT_EQ(f->LineAt(0).CMTX_RIT, Currency(c.Rit / 100.0));
        ASSERT_TRUE(f->btnF8->isEnabled()) << "offered for a supplier that is not domestic";
        QList<int> asked;
        f->CmtxAsk = [&](TMeisai_Rec& L, QPoint, bool) -> Word {
            asked << static_cast<int>(L.TRD_GAK.ToDouble());
            return 13;
        };
        Boxes.clear();
        f->edtGak->selectAll();
        SlipKeys::Type(QStringLiteral("12000"));
        SlipKeys::Key(Qt::Key_F8);
        SlipKeys::Process();
        const bool refusal = Texts().join('|').contains(QStringLiteral("「特定課税仕入れ」の支払伝票に誤った消費税率"));
        EXPECT_EQ(refusal, c.Refused) << Texts().join('|').toStdString();
        if (c.Refused) {
            ASSERT_FALSE(Boxes.empty());
            EXPECT_EQ(Boxes.back().ErrorCode, 1015);
            EXPECT_EQ(Boxes.back().Title, QStringLiteral("エラー"));
            EXPECT_TRUE(asked.isEmpty()) << "no tax dialog after the refusal";
            EXPECT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
            EXPECT_EQ(f->LineAt(0).TRD_GAK, Currency(11000)) << "the amount is not taken";
        } else {
            EXPECT_EQ(asked, QList<int>{12000});
            EXPECT_NE(SlipKeys::Focus(), f->edtGak) << FocusName();
            EXPECT_EQ(f->LineAt(0).TRD_GAK, Currency(12000));
        }
        delete FCtl.data();
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET WTAX = '5' WHERE TRADE_SEQ = 81"));
    }
}
