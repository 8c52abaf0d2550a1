// The estimate style selection: what OK stores (the style in force, the
// layout's own rows - the fixed form's row 1 - the titles of every layout,
// colour and printers), what a user without the update right sees, the
// size question, a change of layout, the preview's own rows, a failed
// store, and the fixed estimate printing what was stored.
#include "EstmScreenFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssIme.h"
#include "controls/ssPageControl.h"
#include "core/TDMQB_MASTER.h"
#include "documents/QBOverlayFrame.h"
#include "documents/estimates/QBEstmOverlay.h"
#include "documents/estimates/QBPRESTM.h"
#include "documents/estimates/QBSLESTMSTYLE.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/TestPrinting.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QPicture>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class EstmStyle : public EstmScreenDb {
protected:
    void SetUp() override
    {
        EstmScreenDb::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dir.isValid());
        // A layout of the user's own with a background form, and a cover.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_VRM_FORM, "
                                       "DSP_ORDER, IS_AVAILABLE, CNT_LINES, IS_HYOSI, IS_CSTM_FORM, FORM_OVERLAY) "
                                       "VALUES (51, 6, '自作見積書', 0, 3, 1, 10, 0, 1, :O)"),
                        {QByteArray("overlay")});
        StyleRow({{"EST_SEQ", 0}, {"LAYOUT_SEQ", 900005}, {"HYOSI_LAYOUT_SEQ", 900006},
                           {"EST_TITLE1", "受渡期日"}, {"EST_GOODS_NM_TITLE", "品名"}});
        StyleRow({{"EST_SEQ", 2}, {"LAYOUT_SEQ", 51}, {"EST_GOODS_NM_TITLE", "自作品名"}});
        TFMQBSLESTMSTYLE::SetConfirmFunc([this](const QString& T) {
            Asked << T;
            return Answer;
        });
        OldBox = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Shown << R.Text;
            ShownCodes << R.ErrorCode;
            return dmrOk;
        });
    }
    void TearDown() override
    {
        TFMQBSLESTMSTYLE::SetConfirmFunc(nullptr);
        TFMQBSLESTMSTYLE::SetTestPrintFunc(nullptr);
        TFMQBSLESTMSTYLE::SetColorPickFunc(nullptr);
        SetMessageDialogHook(OldBox);
        EstmScreenDb::TearDown();
    }
    std::unique_ptr<TFMQBSLESTMSTYLE> Open(bool CanUpdate = true)
    {
        auto f = std::make_unique<TFMQBSLESTMSTYLE>(nullptr);
        f->FIsCanUpdate = CanUpdate;
        f->FillLayoutLists();
        f->ShowStyle(0);
        return f;
    }
    QString Str(const QString& Sql, const QVariantList& V = {}) { return Conn()->ExecSQLScalar(Sql, V).toString(); }
    int IntOf(const QString& Sql, const QVariantList& V = {}) { return Conn()->ExecSQLScalar(Sql, V).toInt(); }

    QTemporaryDir Dir;
    QStringList Asked, Shown;
    bool Answer = true;
    TQBMessageDialogHook OldBox;
    QList<int> ShownCodes;
};

// What OK stores for the fixed form goes into row 1, which the fixed
// estimate prints from.
TEST_F(EstmStyle, OkStoresTheFixedFormsRowAndTheFixedEstimatePrintsIt)
{
    auto f = Open();
    EXPECT_EQ(f->FLaySeq, 900005);
    EXPECT_EQ(f->FSeqList, (QList<int>{900005, 51}));
    EXPECT_EQ(f->FHyosiSeqList, QList<int>{900006});
    EXPECT_EQ(f->edtTitle[0]->Text(), QStringLiteral("受渡期日"));
    // Sizes outside 7..12 show the standard sizes.
    EXPECT_EQ(f->cmbSuryoSize->ItemIndex(), 3);
    f->edtGoodsTitle->SetText(QStringLiteral("品名・規格テスト"));
    f->edtTitle[1]->SetText(QStringLiteral("納入場所"));
    f->chkHyosi->setChecked(true);
    f->chxZero->setChecked(false);
    f->btnOKClick(nullptr);
    EXPECT_EQ(f->Retkey, 13);
    EXPECT_TRUE(Asked.isEmpty());
    for (int seq : {0, 1}) {
        EXPECT_EQ(Str(QStringLiteral("SELECT EST_GOODS_NM_TITLE FROM QB_ESSTYLE WHERE EST_SEQ = :S"), {seq}),
                  QStringLiteral("品名・規格テスト"));
        EXPECT_EQ(IntOf(QStringLiteral("SELECT IS_EST_ZERO_SUP FROM QB_ESSTYLE WHERE EST_SEQ = :S"), {seq}), 1);
        EXPECT_EQ(IntOf(QStringLiteral("SELECT IS_EST_PRT_HYOSI FROM QB_ESSTYLE WHERE EST_SEQ = :S"), {seq}), 1);
    }
    EXPECT_EQ(IntOf(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_ESSTYLE WHERE EST_SEQ = 1")), 900005);
    // The other layout keeps its own settings but takes the titles.
    EXPECT_EQ(Str(QStringLiteral("SELECT EST_GOODS_NM_TITLE FROM QB_ESSTYLE WHERE EST_SEQ = 2")), QStringLiteral("自作品名"));
    EXPECT_EQ(Str(QStringLiteral("SELECT EST_TITLE2 FROM QB_ESSTYLE WHERE EST_SEQ = 2")), QStringLiteral("納入場所"));
    // The operation log and the printers.
    EXPECT_EQ(IntOf(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 900005")), 1);

    // The fixed estimate prints the stored caption.
    M->ClearSlipList();
    TSlip_Rec s{};
    s.CSTM_CD = kCstm;
    StrToFixed(s.CSTM_NM, 32, QStringLiteral("得意先A"));
    StrToFixed(s.EST_NO, 6, QStringLiteral("000042"));
    s.EST_YMD = 20240415;
    M->AddSlipRec(s);
    TMeisai_Rec L{};
    L.KND_KAZEI = 1;
    L.KND_CMTX_SHIFT = 1;
    L.TRD_SU = Currency(1);
    L.TRD_PRC1 = Currency(100);
    L.TRD_GAK = Currency(100);
    StrToFixed(L.GOODS_NM, 40, QStringLiteral("文具"));
    TSlip_Rec r = M->GetSlipRec(0);
    MeisaiList_Add(r.Meisai_List, L);
    const QString pdf = Dir.filePath(QStringLiteral("fixed.pdf"));
    {
        TTestPdfPrint route(pdf);
        std::unique_ptr<TFMQBPRESTM> p(TFMQBPR_001::Create<TFMQBPRESTM>(nullptr));
        p->SetIsNeedLog(false);
        EXPECT_EQ(p->Execute(M, QStringLiteral("REAL")), 13);
        route.End();
    }
    const QString text = TestPdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("品名・規格テスト"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("納入場所"))) << text.toStdString();
}

TEST_F(EstmStyle, TheSizeQuestionIsAskedForTheFixedFormOnly)
{
    auto f = Open();
    f->cmbOthSize->SetItemIndex(5); // 12 points
    Answer = false;
    f->btnOKClick(nullptr);
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_NE(f->Retkey, 13);
    EXPECT_EQ(f->pcStyle->ActivePage(), f->Pages[1]);
    EXPECT_EQ(IntOf(QStringLiteral("SELECT EST_OTH_FONT_SIZE FROM QB_ESSTYLE WHERE EST_SEQ = 0")), 9);
    // The user's own layout stores the same sizes without a question (its
    // font settings do not apply).
    Asked.clear();
    Answer = false;
    f->cbxLayoutName->SetItemIndex(1);
    f->cbxLayoutNameClick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("更新しますか？")});
    EXPECT_EQ(f->FLaySeq, 51);
    EXPECT_TRUE(f->FIsCstm);
    EXPECT_FALSE(f->cmbOthSize->isEnabled());
    // Answering No stored nothing of the fixed form's changes.
    EXPECT_EQ(IntOf(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE EST_SEQ = 1")), 0);
    EXPECT_EQ(f->edtGoodsTitle->Text(), QStringLiteral("自作品名"));
    // The background form allows colour.
    EXPECT_TRUE(f->chxIsColorOvl->isEnabled());
    f->chxIsColorOvl->setChecked(true);
    f->FOvlColor = 0x00FF00;
    f->btnOKClick(nullptr);
    EXPECT_EQ(f->Retkey, 13);
    EXPECT_EQ(IntOf(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_ESSTYLE WHERE EST_SEQ = 0")), 51);
    EXPECT_EQ(IntOf(QStringLiteral("SELECT IS_COLOR_OVL FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 51")), 1);
    EXPECT_EQ(IntOf(QStringLiteral("SELECT OVL_COLOR FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 51")), 0x00FF00);
    // The fixed form has no background form: never in colour.
    auto g = Open();
    g->cbxLayoutName->SetItemIndex(0);
    Answer = false;
    g->cbxLayoutNameClick();
    EXPECT_EQ(g->FLaySeq, 900005);
    EXPECT_FALSE(g->chxIsColorOvl->isEnabled());
    EXPECT_FALSE(g->chxIsColorOvl->isChecked());
}

// A preview prints from this session's rows with the settings on screen;
// cancelling afterwards leaves the stored style as it was.
TEST_F(EstmStyle, APreviewThenCancelLeavesTheStoredStyle)
{
    auto f = Open();
    f->edtGoodsTitle->SetText(QStringLiteral("見本の品名"));
    QString seen;
    int rows = 0;
    TFMQBSLESTMSTYLE::SetTestPrintFunc([&](int EstSeq, int LayoutSeq) {
        EXPECT_LT(EstSeq, -1);
        seen = Str(QStringLiteral("SELECT EST_GOODS_NM_TITLE FROM QB_ESSTYLE WHERE EST_SEQ = :S"), {EstSeq});
        rows = IntOf(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S AND IS_VRM_FORM = 1"),
                     {LayoutSeq});
    });
    f->btnPreViewClick(nullptr);
    EXPECT_EQ(seen, QStringLiteral("見本の品名"));
    EXPECT_EQ(rows, 1);
    f->BtnCancelClick(nullptr);
    EXPECT_EQ(f->Retkey, 3);
    EXPECT_EQ(Str(QStringLiteral("SELECT EST_GOODS_NM_TITLE FROM QB_ESSTYLE WHERE EST_SEQ = 0")), QStringLiteral("品名"));
    // The preview's rows are gone; the work rows -1 were never touched.
    EXPECT_EQ(IntOf(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE EST_SEQ < 0")), 0);
    EXPECT_EQ(IntOf(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ < -1")), 0);
    // The sample prints on the fixed form from the preview's rows.
    const int scratch = TFMQBSLESTMSTYLE::SessionScratchSeq();
    ASSERT_TRUE(f->SaveStyle(scratch));
    const QString pdf = Dir.filePath(QStringLiteral("preview.pdf"));
    {
        TTestPdfPrint route(pdf);
        TDMQBSTESTM D(nullptr);
        EXPECT_EQ(D.TestPrint(false, scratch, scratch), 13);
        EXPECT_EQ(D.RetKey, 13);
        route.End();
    }
    f->DropScratch(scratch);
    EXPECT_TRUE(TestPdfText(pdf).contains(QStringLiteral("見本の品名"))) << TestPdfText(pdf).toStdString();
    EXPECT_EQ(IntOf(QStringLiteral("SELECT COUNT(*) FROM QB_ESSTYLE WHERE EST_SEQ < 0")), 0);
}

// A company whose estimate style was never stored starts from the usual
// condition captions; a stored style shows its own, an empty one empty.
TEST_F(EstmStyle, ANeverStoredStyleStartsFromTheUsualCaptions)
{
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESSTYLE"));
    {
        auto f = Open();
        const QStringList usual = {QStringLiteral("受渡期日"), QStringLiteral("受渡場所"), QStringLiteral("お支払い方法"),
                                   QStringLiteral("有効期限")};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f->edtTitle[i]->Text(), usual[i]) << i;
        f->edtTitle[1]->SetText(QString());
        ASSERT_TRUE(f->SaveStyle(0));
    }
    auto g = Open();
    EXPECT_EQ(g->edtTitle[0]->Text(), QStringLiteral("受渡期日"));
    EXPECT_EQ(g->edtTitle[1]->Text(), QString());
}

// The preview prints on the printer its panel shows: the report finds it
// where it looks for a layout's printer, in the layout row standalone and
// in this computer's printer rows on a server, which go again afterwards.
TEST_F(EstmStyle, APreviewPrintsOnThePrinterItShows)
{
    const int edition = TLK_EXEINFO.Edition;
    for (int e : {2, 4}) {
        TLK_EXEINFO.Edition = e;
        auto f = Open();
        f->pnlPrt1->SetCaption(QStringLiteral(" Plain A4"));
        QString seen;
        TFMQBSLESTMSTYLE::SetTestPrintFunc(
            [&](int, int LayoutSeq) { seen = TEstmFormLayout(LayoutSeq).PrinterName; });
        f->btnPreViewClick(nullptr);
        EXPECT_EQ(seen, QStringLiteral("Plain A4")) << e;
        EXPECT_EQ(IntOf(QStringLiteral("SELECT COUNT(*) FROM QB_PRINTER WHERE LAYOUT_SEQ < -1")), 0) << e;
        EXPECT_EQ(IntOf(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ < -1")), 0) << e;
    }
    TLK_EXEINFO.Edition = edition;
}

TEST_F(EstmStyle, AFailedStoreKeepsTheDialogOpen)
{
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_ES_TEST 'refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_ES_TEST FOR QB_ESSTYLE BEFORE UPDATE AS BEGIN "
                                   "EXCEPTION E_ES_TEST; END"));
    TUpdateRights rights{QStringLiteral("A1_3")};
    TFMQBSLESTMSTYLE d(nullptr);
    int r = 0;
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<TFMQBSLESTMSTYLE*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(WaitForWindowActive(dlg));
        EstmKeys::Process();
        EXPECT_TRUE(dlg->btnOK->isVisible());
        dlg->edtGoodsTitle->SetText(QStringLiteral("変更"));
        dlg->btnOK->click();
        EstmKeys::Process();
        stillOpen = dlg->isVisible();
        dlg->BtnCancel->click();
    });
    r = d.Execute();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(r, 3);
    EXPECT_FALSE(Shown.isEmpty() && Errors.isEmpty());
    Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_ES_TEST"));
    EXPECT_EQ(Str(QStringLiteral("SELECT EST_GOODS_NM_TITLE FROM QB_ESSTYLE WHERE EST_SEQ = 0")), QStringLiteral("品名"));
}

// A store that meets a row already there says so with error number 572.
TEST_F(EstmStyle, ADuplicateRowOnStoreShowsItsErrorNumber)
{
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_ES_DUP FOR QB_ESSTYLE BEFORE UPDATE AS BEGIN "
                                   "INSERT INTO QB_ESSTYLE (EST_SEQ, LAYOUT_SEQ) VALUES (2, 51); END"));
    TUpdateRights rights{QStringLiteral("A1_3")};
    TFMQBSLESTMSTYLE d(nullptr);
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<TFMQBSLESTMSTYLE*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(WaitForWindowActive(dlg));
        EstmKeys::Process();
        dlg->edtGoodsTitle->SetText(QStringLiteral("変更"));
        dlg->btnOK->click();
        EstmKeys::Process();
        dlg->BtnCancel->click();
    });
    d.Execute();
    Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_ES_DUP"));
    ASSERT_FALSE(Shown.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Shown.last(), QStringLiteral("すでに登録されています。"));
    EXPECT_EQ(ShownCodes.last(), 572);
}

// A failed store before another layout is shown keeps the shown layout
// with the user's edits, and the list goes back to it.
TEST_F(EstmStyle, AFailedStoreBeforeAnotherLayoutKeepsTheShownOne)
{
    auto f = Open();
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_ES_LAYOUT 'refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_ES_LAYOUT FOR QB_ESSTYLE BEFORE UPDATE AS BEGIN "
                                   "EXCEPTION E_ES_LAYOUT; END"));
    f->edtGoodsTitle->SetText(QStringLiteral("未保存の品名"));
    f->cbxLayoutName->SetItemIndex(1);
    f->cbxLayoutNameClick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("更新しますか？")});
    EXPECT_FALSE(Shown.isEmpty() && Errors.isEmpty());
    EXPECT_EQ(f->FLaySeq, 900005);
    EXPECT_EQ(f->cbxLayoutName->ItemIndex(), 0);
    EXPECT_EQ(f->edtGoodsTitle->Text(), QStringLiteral("未保存の品名"));
    Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_ES_LAYOUT"));
    // Stored now, the other layout is shown.
    f->cbxLayoutName->SetItemIndex(1);
    f->cbxLayoutNameClick();
    EXPECT_EQ(f->FLaySeq, 51);
    EXPECT_EQ(Str(QStringLiteral("SELECT EST_GOODS_NM_TITLE FROM QB_ESSTYLE WHERE EST_SEQ = 1")),
              QStringLiteral("未保存の品名"));
}

TEST_F(EstmStyle, WithoutTheUpdateRightTheDialogOnlyShows)
{
    TFMQBSLESTMSTYLE d(nullptr);
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<TFMQBSLESTMSTYLE*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(WaitForWindowActive(dlg));
        EstmKeys::Process();
        EXPECT_FALSE(dlg->btnOK->isVisible());
        EXPECT_EQ(dlg->BtnCancel->Caption(), QStringLiteral("確認終了"));
        EXPECT_FALSE(dlg->cbxLayoutName->isEnabled());
        EXPECT_FALSE(dlg->edtGoodsTitle->isEnabled());
        EXPECT_FALSE(dlg->edtTitle[0]->isEnabled());
        EXPECT_TRUE(dlg->btnPreView->isEnabled());
        // OK cannot store even when called.
        dlg->edtGoodsTitle->SetText(QStringLiteral("変更"));
        dlg->btnOKClick(nullptr);
        EXPECT_TRUE(dlg->isVisible());
        QTest::keyClick(dlg->BtnCancel, Qt::Key_Space);
        EstmKeys::Process();
        if (dlg->isVisible())
            dlg->BtnCancel->click();
    });
    EXPECT_EQ(d.Execute(), 3);
    EXPECT_EQ(Str(QStringLiteral("SELECT EST_GOODS_NM_TITLE FROM QB_ESSTYLE WHERE EST_SEQ = 0")), QStringLiteral("品名"));
}

// The two item groups carry an always-ticked sample box in the gap of
// their captions, the gap widened when the font's "Ｗ" is narrow.
TEST_F(EstmStyle, ItemCaptionsCarryATickedSampleBox)
{
    auto f = Open();
    f->show();
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QGroupBox* g = f->gbxItems[i];
        TssCheckBox* c = f->chxSample[i];
        ASSERT_NE(g, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->parentWidget(), g);
        const QFontMetrics fm(g->font());
        const bool wide = fm.horizontalAdvance(QChar(0xFF37)) > 17;
        EXPECT_EQ(g->title(), wide ? QStringLiteral("印刷項目(印刷する項目に　印)")
                                   : QStringLiteral("印刷項目(印刷する項目に　 印)"));
        EXPECT_EQ(c->size(), QSize(17, 17));
        // In the caption's gap: after "…項目に", before "印)".
        const int head = fm.horizontalAdvance(QStringLiteral("印刷項目(印刷する項目に"));
        EXPECT_GT(c->geometry().center().x(), head);
        EXPECT_LT(c->geometry().top(), 17);
        EXPECT_TRUE(c->Checked());
        c->click();
        EXPECT_TRUE(c->Checked());
    }
    // Showing again keeps the one box of a group.
    TssCheckBox* first = f->chxSample[0];
    const int boxes = f->gbxItems[0]->findChildren<TssCheckBox*>().size();
    f->hide();
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->chxSample[0], first);
    EXPECT_EQ(f->gbxItems[0]->findChildren<TssCheckBox*>().size(), boxes);
    f->close();
}

// A double-click on the colour sample opens the colour choice only while
// printing in colour is chosen; the own company's fields are set smaller
// than the form.
TEST_F(EstmStyle, TheColourSampleAnswersADoubleClickWhileColourIsChosen)
{
    int asked = 0;
    TFMQBSLESTMSTYLE::SetColorPickFunc([&](const QColor& Now) {
        ++asked;
        EXPECT_TRUE(Now.isValid());
        return QColor(10, 20, 30);
    });
    auto f = Open();
    f->show();
    QApplication::processEvents();
    f->FHasOverlay = true;
    f->chxIsColorOvl->setChecked(false);
    f->ApplyEnables();
    f->FOvlColor = 0x00FF00;
    QTest::mouseDClick(f->pnlOvlColor, Qt::LeftButton);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(f->FOvlColor, 0x00FF00);

    f->chxIsColorOvl->setChecked(true);
    f->ApplyEnables();
    QTest::mouseDClick(f->pnlOvlColor, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    // Stored as 0x00BBGGRR.
    EXPECT_EQ(f->FOvlColor, 10 | (20 << 8) | (30 << 16));

    // Without the update right the sample stays as it is.
    auto viewer = Open(false);
    viewer->show();
    QApplication::processEvents();
    viewer->FHasOverlay = true;
    viewer->chxIsColorOvl->setChecked(true);
    viewer->ApplyEnables();
    QTest::mouseDClick(viewer->pnlOvlColor, Qt::LeftButton);
    EXPECT_EQ(asked, 1);

    const QFont form = f->font();
    const QFont own = f->edtZisha1->font();
    if (form.pointSizeF() > 2)
        EXPECT_DOUBLE_EQ(own.pointSizeF(), form.pointSizeF() - 2);
    else
        EXPECT_EQ(own.pixelSize(), form.pixelSize() - 3);
    TFMQBSLESTMSTYLE::SetColorPickFunc(nullptr);
    viewer->close();
    f->close();
}

// The fixed forms take this computer's printer of their layout (the one
// selected before comes back), its overlay colour, and print over the
// form's drawing.
TEST_F(EstmStyle, TheFixedFormsTakeTheirLayoutsPrinterColourAndDrawing)
{
    const QString file = Dir.filePath(QStringLiteral("Mitumori.emf"));
    ASSERT_TRUE(WriteEstmOverlay(file));
    QPicture pic;
    ASSERT_TRUE(pic.load(file));
    EXPECT_EQ(pic.boundingRect(), OverlaySheetFrame());
    EXPECT_TRUE(QFile::exists(EstmOverlayFile()));

    SetPrinterListFunc([] {
        TPrinterDescription a;
        a.Name = QStringLiteral("Office B4");
        a.IsDefault = true;
        a.PaperCodes = {DMPAPER_A4, DMPAPER_B4};
        TPrinterDescription b = a;
        b.Name = QStringLiteral("Plain A4");
        b.IsDefault = false;
        return QList<TPrinterDescription>{a, b};
    });
    SetPrinter(std::make_unique<TPrinter>());
    TPrinter* P = GetRefreshedPrinter();
    ASSERT_NE(P, nullptr);
    P->SetPrinterIndex(P->Printers().indexOf(QStringLiteral("Office B4")));
    TPrinter_Rec R;
    R.KND_FORM = 6;
    R.LAYOUT_SEQ = 900005;
    DMQB_MASTER->GetPrinter(R);
    QBSetFixed(R.SOFU_PRINTER, QStringLiteral("Plain A4"));
    R.KND_FORM = 6;
    R.LAYOUT_SEQ = 900005;
    ASSERT_TRUE(DMQB_MASTER->SetPrinter(R));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = 1, OVL_COLOR = 255 WHERE LAYOUT_SEQ = 900005"));
    {
        const TEstmFormLayout layout(900005);
        EXPECT_TRUE(layout.Colour);
        EXPECT_EQ(layout.OvlColor, 255);
        EXPECT_EQ(P->Printers().value(P->PrinterIndex()), QStringLiteral("Plain A4"));
    }
    EXPECT_EQ(P->Printers().value(P->PrinterIndex()), QStringLiteral("Office B4"));
    {
        // The cover's layout stores nothing: the printer stays.
        const TEstmFormLayout cover(900006);
        EXPECT_FALSE(cover.Colour);
        EXPECT_EQ(P->Printers().value(P->PrinterIndex()), QStringLiteral("Office B4"));
    }
    ResetTestPrinter();

    // The estimate on plain paper: the drawing in the overlay colour.
    M->ClearSlipList();
    TSlip_Rec s{};
    s.CSTM_CD = kCstm;
    StrToFixed(s.CSTM_NM, 32, QStringLiteral("得意先A"));
    StrToFixed(s.EST_NO, 6, QStringLiteral("000042"));
    StrToFixed(s.EST_KENMEI, 32, QStringLiteral("事務用品一式"));
    s.EST_YMD = 20240415;
    M->AddSlipRec(s);
    TSlip_Rec r = M->GetSlipRec(0);
    for (int i = 1; i <= 3; ++i) {
        TMeisai_Rec L{};
        L.KND_KAZEI = 1;
        L.KND_CMTX_SHIFT = 1;
        L.TRD_SU = Currency(i);
        L.TRD_PRC1 = Currency(100);
        L.TRD_GAK = Currency(100 * i);
        StrToFixed(L.GOODS_NM, 40, QStringLiteral("文具%1").arg(i));
        MeisaiList_Add(r.Meisai_List, L);
    }
    const QString pdf = Dir.filePath(QStringLiteral("colour.pdf"));
    {
        TTestPdfPrint route(pdf);
        std::unique_ptr<TFMQBPRESTM> p(TFMQBPR_001::Create<TFMQBPRESTM>(nullptr));
        p->SetIsNeedLog(false);
        EXPECT_EQ(p->Execute(M, QStringLiteral("REAL")), 13);
        EXPECT_TRUE(p->qimgOverlay->ImitateColor);
        EXPECT_TRUE(p->qrpBase->ChangeColor) << "without it the drawing prints black";
        route.End();
    }
    const QString png = Dir.filePath(QStringLiteral("colour"));
    ASSERT_TRUE(RenderTestPdfPage(pdf, 1, png));
    if (const QString keep = qEnvironmentVariable("QB_KEEP_TEST_PNG"); !keep.isEmpty())
        QFile::copy(png + QStringLiteral(".png"), QDir(keep).filePath(QStringLiteral("estm_fixed_colour.png")));
}

// Keys: F6 turns the page, F1 leaving an edit puts back its text on entry;
// OK stores what was typed.
TEST_F(EstmStyle, TypedKeysTurnPagesAndStore)
{
    TUpdateRights rights{QStringLiteral("A1_3")};
    TFMQBSLESTMSTYLE d(nullptr);
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<TFMQBSLESTMSTYLE*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(WaitForWindowActive(dlg));
        EstmKeys::Process();
        EXPECT_EQ(dlg->ActivePageIndex(), 0);
        EstmKeys::Key(Qt::Key_F6);
        EXPECT_EQ(dlg->ActivePageIndex(), 1);
        EstmKeys::Key(Qt::Key_F6);
        EXPECT_EQ(dlg->ActivePageIndex(), 2);
        dlg->edtTitle[0]->setFocus();
        EstmKeys::Process();
        EstmKeys::Type(QStringLiteral("XYZ"));
        // Entering an edit selects its text: typing replaces it.
        EXPECT_EQ(dlg->edtTitle[0]->Text(), QStringLiteral("XYZ"));
        EstmKeys::Key(Qt::Key_F1);
        EXPECT_EQ(dlg->edtTitle[0]->Text(), QStringLiteral("受渡期日"));
        EstmKeys::Key(Qt::Key_F6);
        EXPECT_EQ(dlg->ActivePageIndex(), 3);
        dlg->edtGoodsTitle->setFocus();
        EstmKeys::Process();
        dlg->edtGoodsTitle->SetText(QString());
        EstmKeys::Type(QStringLiteral("品名キー"));
        dlg->btnOK->click();
        EstmKeys::Process();
        if (dlg->isVisible() && dlg->Retkey != 13)
            dlg->BtnCancel->click();
    });
    EXPECT_EQ(d.Execute(), 13) << (Shown + Errors + Asked).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Str(QStringLiteral("SELECT EST_GOODS_NM_TITLE FROM QB_ESSTYLE WHERE EST_SEQ = 1")), QStringLiteral("品名キー"));
    EXPECT_EQ(Str(QStringLiteral("SELECT EST_TITLE1 FROM QB_ESSTYLE WHERE EST_SEQ = 2")), QStringLiteral("受渡期日"));
}


// Enter on a button that ends a page opens the next page at its first
// control instead of pressing the button; Space still presses it and the
// page stays.
TEST_F(EstmStyle, EnterOnAButtonEndingAPageOpensTheNextPage)
{
    // The fixed form without a background: "ﾌﾟﾘﾝﾀ選択" of the cover ends
    // "印刷ﾌｫｰﾑ". The user's layout prints its background in colour:
    // "標準色" ends it, and its fonts are its own, so "文字ｻｲｽﾞ" is passed.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET FORM_OVERLAY = NULL WHERE LAYOUT_SEQ = 900005"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = 1 WHERE LAYOUT_SEQ = 51"));
    auto f = Open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    struct Case {
        int Layout, Page;
        TssButton* Button;
        int Next;
        QWidget* First;
    };
    const Case cases[] = {{900005, 0, f->btnPrt2, 1, f->cmbFont},
                          {51, 0, f->btnDefOvlColor, 2, f->chxTotalZero},
                          {900005, 2, f->btnKihon, 3, f->chxZeikubun}};
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.Layout) + " page " + std::to_string(c.Page);
        f->ShowStyle(c.Layout);
        int pressed = 0;
        c.Button->OnClick = [&pressed](TObject*) { ++pressed; };
        f->pcStyle->SetActivePage(f->Pages[c.Page]);
        QApplication::processEvents();
        ASSERT_EQ(f->PageControls(c.Page).value(f->PageControls(c.Page).size() - 1), c.Button) << at;
        ASSERT_EQ(f->PageControls(c.Next).value(0), c.First) << at;
        c.Button->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.Button) << at;
        QTest::keyClick(c.Button, Qt::Key_Space);
        EXPECT_EQ(pressed, 1) << at;
        EXPECT_EQ(f->ActivePageIndex(), c.Page) << at;
        QTest::keyClick(c.Button, Qt::Key_Return);
        EXPECT_EQ(pressed, 1) << at;
        EXPECT_EQ(f->ActivePageIndex(), c.Next) << at;
        EXPECT_EQ(QApplication::focusWidget(), c.First) << at;
    }
    f->hide();
}

// The postal code, TEL and FAX start in half-width input (the input
// method closed on entry) and still take full-width text; the names and
// addresses start with the input method open.
TEST_F(EstmStyle, ThePostalCodeAndNumbersStartInHalfWidthInput)
{
    auto f = Open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->pcStyle->SetActivePage(f->Pages[2]);
    QApplication::processEvents();
    struct Case {
        TssEdit* Edit;
        bool OpenOnEntry;
    };
    const Case cases[] = {{f->edtZisha1, true}, {f->edtDaihyo, true}, {f->edtPost, false},
                          {f->edtAdd1, true},   {f->edtTel, false},   {f->edtFax, false}};
    for (const Case& c : cases) {
        const std::string at = c.Edit->Name().toStdString();
        // Entered afresh from another field.
        f->chxTotalZero->setFocus();
        QApplication::processEvents();
        c.Edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.Edit) << at;
        EXPECT_EQ(TssIme(c.Edit).IsImeOpen(), c.OpenOnEntry) << at;
        c.Edit->SetText(QString());
        QInputMethodEvent ime;
        ime.setCommitString(QStringLiteral("１００"));
        QApplication::sendEvent(c.Edit, &ime);
        EXPECT_EQ(c.Edit->Text(), QStringLiteral("１００")) << at;
    }
    f->hide();
}


// The layout lists are the in-house combo box: Down opens the list instead
// of choosing the next layout at once (which would ask whether to store).
TEST_F(EstmStyle, DownOnTheLayoutListOpensItWithoutChoosing)
{
    TUpdateRights rights{QStringLiteral("A1_3")};
    TFMQBSLESTMSTYLE d(nullptr);
    bool dropped = false, isInHouse = false;
    int shown = 0;
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<TFMQBSLESTMSTYLE*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(WaitForWindowActive(dlg));
        EstmKeys::Process();
        isInHouse = dynamic_cast<TssComboBox*>(dlg->cbxLayoutName) != nullptr;
        dlg->cbxLayoutName->setFocus();
        EstmKeys::Process();
        EstmKeys::Key(Qt::Key_Down);
        dropped = dlg->cbxLayoutName->DroppedDown();
        dlg->cbxLayoutName->SetDroppedDown(false);
        EstmKeys::Process();
        shown = dlg->FLaySeq;
        dlg->BtnCancel->click();
    });
    d.Execute();
    EXPECT_TRUE(isInHouse);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(shown, 900005);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(QLatin1Char('|')).toStdString();
}

} // namespace
