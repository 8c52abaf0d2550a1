// The estimate input screen driven by keys offscreen, its checks before a
// store, the after-save question and the store's outcome.
#include "EstmScreenFixture.h"

#include "documents/estimates/QBMailEstm.h"
#include "shell/QBFolders.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"

#include "controls/ssComboBox.h"
#include "slips/QBWNPRICE.h"
#include "slips/QBIPSuryo.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"

#include "report/ssqrpdfout.h"
#include "support/DrawnTexts.h"
#include "support/TestPrinting.h"

#include <cstdlib>

#include "masters/QBSLTANT.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QFontInfo>
#include <QImage>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs Open, then answers the first modal window of kind W it brings up with
// Act, once, and waits until that window is gone. Gives how many windows of
// that kind came up (a window left open ends the wait after Tries rounds).
template <class W>
int AnswerModal(const std::function<void()>& Open, const std::function<void(W*)>& Act, int Tries = 40)
{
    int count = 0;
    int stuck = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (w->property("qbTestCounted").toBool()) {
            // Answered and still up: a window that never goes would hold
            // the test in its loop for good.
            if (++stuck > 250) {
                ADD_FAILURE() << "the window stayed open after it was answered";
                w->close();
            }
            return;
        }
        // A busy machine shows the window before it takes the keys: it is
        // answered once it is active.
        auto* d = dynamic_cast<W*>(w);
        if (d && w->isVisible() && !w->isActiveWindow() && ++stuck > 250) {
            stuck = 0;
            w->activateWindow();
        }
        if (d && w->isVisible() && w->isActiveWindow()) {
            w->setProperty("qbTestCounted", true);
            stuck = 0;
            ++count;
            Act(d);
        }
    });
    watch.start();
    Open();
    for (int i = 0; i < Tries && (count == 0 || QApplication::activeModalWidget()); ++i) {
        EstmKeys::Process();
        QTest::qWait(20);
    }
    watch.stop();
    return count;
}

// The name of the screen's field that has the focus (for failure texts).
std::string FocusName(TFMQBIPESTM* f)
{
    QWidget* w = QApplication::focusWidget();
    const std::pair<QWidget*, const char*> known[] = {
        {f->edtCstmCD, "edtCstmCD"}, {f->edtCstmNM, "edtCstmNM"}, {f->edtBranchNM, "edtBranchNM"},
        {f->edtTantoCD, "edtTantoCD"}, {f->edtAiteTanto, "edtAiteTanto"}, {f->cbxKeisyo, "cbxKeisyo"},
        {f->edtEstNo, "edtEstNo"}, {f->edtKenMei, "edtKenMei"}, {f->edtBasyo, "edtBasyo"}, {f->edtHoho, "edtHoho"},
        {f->edtKijitu, "edtKijitu"}, {f->edtKigen, "edtKigen"}, {f->cbxTrade, "cbxTrade"},
        {f->edtGoodsCD, "edtGoodsCD"}, {f->edtSuu, "edtSuu"}, {f->edtNo, "edtNo"}, {f->sgrMeisai, "sgrMeisai"}};
    for (const auto& k : known)
        if (k.first == w)
            return k.second;
    const std::pair<TaaInputDate*, const char*> dates[] = {
        {f->ipdMakeYMD, "ipdMakeYMD"}, {f->ipdKijituYMD, "ipdKijituYMD"}, {f->ipdKigenYMD, "ipdKigenYMD"}};
    for (const auto& d : dates) {
        if (w == d.first->YearEdit())
            return std::string(d.second) + ".YY";
        if (w == d.first->MonthEdit())
            return std::string(d.second) + ".MM";
        if (w == d.first->DayEdit())
            return std::string(d.second) + ".DD";
        if (d.first->isAncestorOf(w))
            return std::string(d.second) + "." + w->metaObject()->className();
    }
    return w ? w->metaObject()->className() : "none";
}

// Counts the e-mail drafts the screen opens, for as long as it lives.
struct TMailDrafts {
    mutable int Count = 0;
    TMailDrafts()
    {
        MailEstmHooks().Open = [this](const QString&) {
            ++Count;
            return true;
        };
    }
    ~TMailDrafts() { MailEstmHooks() = {}; }
    TMailDrafts(const TMailDrafts&) = delete;
    TMailDrafts& operator=(const TMailDrafts&) = delete;
};

class EstmScreen : public EstmScreenDb {
protected:
    void SetUp() override
    {
        EstmScreenDb::SetUp();
        if (HasFatalFailure())
            return;
        QBIPESTMHooks().AfterEstm = [this](TComponent*, bool, bool, int& Pattern) {
            ++AfterCalls;
            Pattern = 1;
            return AfterAnswer;
        };
    }
    // Opens the screen in new mode, code method (under Menu when given), and
    // waits for it.
    TFMQBIPESTM* Open(const QString& Menu = QString())
    {
        auto* f = new TFMQBIPESTM(nullptr);
        F = f;
        if (!Menu.isEmpty())
            f->SetMenuString(Menu);
        f->ExecuteIP(M);
        EXPECT_TRUE(WaitForWindowActive(f));
        EstmKeys::Process();
        return f;
    }
    // An estimate of customer 1 with one line of goods 2, stored on the
    // screen and then shown again in display mode under menu A1_2; its
    // sequence number in Seq.
    TFMQBIPESTM* ShowStoredEstimate(int& Seq)
    {
        {
            TFMQBIPESTM* f = Open();
            TypeCustomer(f);
            AddLine(f, 2);
            f->StoreEstimate();
            EstmKeys::Process();
            EXPECT_TRUE(f->LastStoreCommitted);
            delete F.data();
        }
        M->ClearSlipList();
        M->Mode = SMode_Disp;
        Seq = Int(QStringLiteral("SELECT EST_SEQ FROM QB_ESDENPYO"));
        M->EstSeqNo = Seq;
        auto* f = new TFMQBIPESTM(nullptr);
        F = f;
        f->SetMenuString(QStringLiteral("A1_2"));
        f->ExecuteEstmCR(M, {}, {}, {});
        EXPECT_TRUE(WaitForWindowActive(f));
        EstmKeys::Process();
        return f;
    }
    void TearDown() override
    {
        if (F) {
            F->setProperty("qbTestClosing", true);
            Answers.push_back(dmrYes);
            F->Close();
            EstmKeys::Process();
            delete F.data();
        }
        EstmScreenDb::TearDown();
    }
    // Enter until Target has the focus, at most Max times.
    static void EnterUntil(QWidget* Target, int Max)
    {
        for (int i = 0; i < Max && EstmKeys::Focus() != Target; ++i) {
            EstmKeys::Key(Qt::Key_Return);
            EstmKeys::Process();
        }
    }
    // From the trade kind of the empty row: the first trade kind chosen
    // (Enter on the empty one would end the entry), goods G7 and quantity
    // Su typed in, Enter on to the next row's trade kind (or only out of
    // the quantity).
    static void TypeGoodsLine(TFMQBIPESTM* f, const QString& Su, bool ToNextRow = true)
    {
        EstmKeys::Type(QStringLiteral("1"));
        EnterUntil(f->edtGoodsCD, 3);
        EstmKeys::Type(QStringLiteral("G7"));
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        EnterUntil(f->edtSuu, 4);
        ASSERT_EQ(EstmKeys::Focus(), f->edtSuu) << FocusName(f);
        EstmKeys::Type(Su);
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        if (ToNextRow)
            EnterUntil(f->cbxTrade, 8);
    }
    // Types the customer code and leaves it with Enter.
    void TypeCustomer(TFMQBIPESTM* f)
    {
        ASSERT_EQ(EstmKeys::Focus(), f->edtCstmCD);
        EstmKeys::Type(QStringLiteral("1"));
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        ASSERT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    }
    // Puts one line of goods G7 (quantity Su) into the working lines.
    void AddLine(TFMQBIPESTM* f, int Su, Currency Rate = Currency(10))
    {
        TMeisai_Rec L{};
        L.TRADE_SEQ = 1;
        L.KND_KAZEI = 1;
        M->SetInfo_Goods(QStringLiteral("G7"), L, true);
        StrToFixed(L.GOODS_CD, 16, QStringLiteral("G7"));
        L.TRD_SU = Currency(Su);
        L.MEISAI_NO = f->MList->Count() + 1;
        MeisaiList_Add(f->MList, L);
        f->Recalc(-1);
        if (Rate != Currency(10)) {
            L = MeisaiList_Get(f->MList, f->MList->Count() - 1);
            L.CMTX_RIT = Rate;
            L.WK_CMTX_NO = 0;
            MeisaiList_Update(f->MList, f->MList->Count() - 1, L);
        }
    }

    // Set goods "S8" of two components G7 (2 and 1 a set); the set carries
    // the price.
    void AddSetGoods()
    {
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 8}, {"GOODS_CD", "S8"}, {"GOODS_NM", "セット"}, {"UR_NUKI_PRC1", 50000000},
                            {"KND_UR_KAZEI", 1}, {"IS_USE_UR_CMTX_NO", 1}, {"UR_CMTX_NO", 1}, {"UR_TRADE_NO", 1},
                            {"IS_SET_GOODS", 1}, {"KND_SET_GOODS_PRC_DEF", 1}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", 8}, {"LINK_CD", 0}});
        Row("QB_GODSSET", {{"SET_GOODS_SEQ", 8}, {"SET_EDA_NO", 1}, {"GOODS_SEQ", kGoods}, {"GOODS_SU", 20000}});
        Row("QB_GODSSET", {{"SET_GOODS_SEQ", 8}, {"SET_EDA_NO", 2}, {"GOODS_SEQ", kGoods}, {"GOODS_SU", 10000}});
    }

    QPointer<TFMQBIPESTM> F;
    int AfterCalls = 0;
    int AfterAnswer = 13;
};

TEST_F(EstmScreen, AnEstimateTypedInIsStoredAndTheNextStartsWithItsCustomer)
{
    TFMQBIPESTM* f = Open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("見積書の作成"));
    TypeCustomer(f);
    EXPECT_EQ(FixedToStr(f->Slip_Rec.EST_NO), QStringLiteral("000011"));
    EXPECT_EQ(f->Slip_Rec.KND_CMTX_SHIFT, 1);
    // Enter through the header: the validity's day part leads to the lines.
    std::string path;
    for (int i = 0; i < 30 && !f->pnlLine->isAncestorOf(EstmKeys::Focus()); ++i) {
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        path += FocusName(f) + " ";
    }
    ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade) << path;
    // The first trade kind chosen, the tax class as offered, then the goods
    // code.
    EstmKeys::Type(QStringLiteral("1"));
    for (int i = 0; i < 3 && EstmKeys::Focus() != f->edtGoodsCD; ++i) {
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
    }
    ASSERT_EQ(EstmKeys::Focus(), f->edtGoodsCD);
    EstmKeys::Type(QStringLiteral("G7"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    EXPECT_EQ(f->edtGoodsNM->AsString(), QStringLiteral("商品"));
    for (int i = 0; i < 4 && EstmKeys::Focus() != f->edtSuu; ++i) {
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
    }
    ASSERT_EQ(EstmKeys::Focus(), f->edtSuu);
    EstmKeys::Type(QStringLiteral("3"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    ASSERT_EQ(f->MList->Count(), 1);
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_GAK, Currency(3000));
    EXPECT_EQ(f->Slip_Rec.EST_GOKEI_GAK, Currency(3300));
    // F4 stores (after the question).
    EstmKeys::Key(Qt::Key_F4);
    EstmKeys::Process();
    EstmKeys::Process();
    EXPECT_EQ(AfterCalls, 1) << Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f->LastStoreCommitted);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO WHERE EST_NO = '000011'")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT EST_GOKEI_GAK FROM QB_ESDENPYO")), 3300);
    EXPECT_EQ(Int(QStringLiteral("SELECT TRD_SU FROM QB_ESMEISAI")), 30000);
    EXPECT_EQ(Int(QStringLiteral("SELECT EST_NO FROM QB_CTRLINFO")), 11);
    // The next estimate: same customer, next number, no lines.
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    EXPECT_EQ(FixedToStr(f->Slip_Rec.EST_NO), QStringLiteral("000012"));
    EXPECT_EQ(f->MList->Count(), 0);
    bool rn = false;
    f->Return(rn);
    EXPECT_TRUE(rn);
}

// Moving between stored lines with F1 and Enter (as when a stored estimate
// is corrected): each line shows its own quantity and keeps it; the line
// left never takes the values of the line edited before.
TEST_F(EstmScreen, EnterAndF1BetweenLinesKeepEachLinesOwnValues)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    EnterUntil(f->cbxTrade, 30);
    // Two lines of goods G7: 2 and 3 pieces.
    for (const char* su : {"2", "3"}) {
        ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade) << FocusName(f);
        TypeGoodsLine(f, QString::fromLatin1(su));
    }
    ASSERT_EQ(f->MList->Count(), 2);
    ASSERT_EQ(f->sgrMeisai->Row(), 2);
    // F1 goes back field by field and, from a line's first field, up a line.
    auto f1ToRow = [&](int Row) {
        for (int i = 0; i < 10 && f->sgrMeisai->Row() != Row; ++i) {
            EstmKeys::Key(Qt::Key_F1);
            EstmKeys::Process();
        }
        return f->sgrMeisai->Row() == Row;
    };
    ASSERT_TRUE(f1ToRow(1)) << FocusName(f);
    EXPECT_EQ(f->edtSuu->AsString(), QStringLiteral("3"));
    ASSERT_TRUE(f1ToRow(0)) << FocusName(f);
    EXPECT_EQ(f->edtSuu->AsString(), QStringLiteral("2"));
    // Enter through the first line goes on to the second, which shows and
    // keeps its own quantity; the first keeps its own.
    for (int i = 0; i < 12 && f->sgrMeisai->Row() == 0; ++i) {
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
    }
    ASSERT_EQ(f->sgrMeisai->Row(), 1) << FocusName(f);
    EXPECT_EQ(f->edtSuu->AsString(), QStringLiteral("3"));
    EnterUntil(f->edtSuu, 6);
    ASSERT_EQ(EstmKeys::Focus(), f->edtSuu) << FocusName(f);
    f->edtSuu->selectAll();
    EstmKeys::Type(QStringLiteral("4"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    EnterUntil(f->cbxTrade, 8);
    ASSERT_EQ(f->MList->Count(), 2);
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(2));
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(4));
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_GAK, Currency(4000));
}

// F1 on the trade kind of a row below the first goes up a line and enters
// it again at its trade kind (a new estimate would otherwise start a line of
// goods after its code).
TEST_F(EstmScreen, F1FromTheTradeKindReturnsToTheTradeKindAbove)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    EnterUntil(f->cbxTrade, 30);
    TypeGoodsLine(f, QStringLiteral("2"));
    ASSERT_EQ(f->sgrMeisai->Row(), 1) << FocusName(f);
    ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade) << FocusName(f);
    EstmKeys::Key(Qt::Key_F1);
    EstmKeys::Process();
    EXPECT_EQ(f->sgrMeisai->Row(), 0);
    EXPECT_EQ(EstmKeys::Focus(), f->cbxTrade) << FocusName(f);
    EXPECT_EQ(f->MList->Count(), 1);
}

// Enter on the empty row's trade kind as it stands (the empty item) ends
// the entry: after a line the store begins with its question; on an
// estimate without lines the store names what it lacks.
TEST_F(EstmScreen, EnterOnTheEmptyRowsEmptyTradeKindEndsTheEntry)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    EnterUntil(f->cbxTrade, 30);
    TypeGoodsLine(f, QStringLiteral("2"));
    ASSERT_EQ(f->sgrMeisai->Row(), 1) << FocusName(f);
    ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade) << FocusName(f);
    EXPECT_TRUE(f->cbxTrade->Text().isEmpty());
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    EstmKeys::Process();
    EXPECT_EQ(AfterCalls, 1) << FocusName(f);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 1);
    // The next estimate (same customer): Enter on into its first row and
    // through the trade kind.
    ASSERT_EQ(f->MList->Count(), 0);
    Boxes.clear();
    EnterUntil(f->cbxTrade, 30);
    ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade) << FocusName(f);
    ASSERT_EQ(f->sgrMeisai->Row(), 0);
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    EXPECT_TRUE(Texts().contains(QStringLiteral("明細が入力されていません。"))) << Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(AfterCalls, 1);
}

// The panel shows the rate of a taxable line by the rule the grid draws
// it with, whatever the trade kind: a line of free text without one, its
// rate chosen with F2 on the memo, shows it in both.
TEST_F(EstmScreen, APanelShowsTheRateOfALineWithoutTradeKindAsTheGridDoes)
{
    Ctrl(QStringLiteral("IS_INP_EST_CMTX_RIT"), 1);
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    EnterUntil(f->cbxTrade, 30);
    ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade) << FocusName(f);
    // Past the empty trade kind with the mouse onto the memo: its rate
    // chosen, a memo typed.
    QTest::mouseClick(f->edtTekiyo, Qt::LeftButton, {}, QPoint(4, f->edtTekiyo->height() / 2));
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtTekiyo) << FocusName(f);
    EstmKeys::Key(Qt::Key_F2);
    EstmKeys::Process();
    ASSERT_EQ(f->CurrRec.TRADE_SEQ, 0);
    ASSERT_EQ(f->CurrRec.CMTX_RIT, Currency(10));
    EXPECT_EQ(f->lblZeiRit->text(), QStringLiteral("10.0%"));
    EstmKeys::Type(QStringLiteral("memo"));
    // Kept as a line with Enter; back on it, the panel and the grid agree.
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    ASSERT_EQ(f->MList->Count(), 1);
    for (int i = 0; i < 6 && f->sgrMeisai->Row() != 0; ++i) {
        EstmKeys::Key(Qt::Key_F1);
        EstmKeys::Process();
    }
    ASSERT_EQ(f->sgrMeisai->Row(), 0);
    EXPECT_EQ(f->lblZeiRit->text(), QStringLiteral("10.0%"));
    TDrawnTexts dev;
    {
        QPainter p(&dev);
        TCanvas& cv = f->sgrMeisai->Canvas();
        cv.SetPainter(&p);
        f->sgrMeisai->OnDrawCell(nullptr, 1, 0, TRect{0, 0, 1000, 45}, TGridDrawState());
        cv.SetPainter(nullptr);
    }
    EXPECT_NE(dev.Find(QStringLiteral("10.0%")), nullptr);
}

// A memo typed and not yet left survives F2 on it: the next rate is taken
// with the memo, both shown and both stored.
TEST_F(EstmScreen, F2OnTheMemoKeepsTheMemoTypedAndStoresItWithTheRate)
{
    Ctrl(QStringLiteral("IS_INP_EST_CMTX_RIT"), 1);
    Ctrl(QStringLiteral("IS_INP_EST_MEISAI_OTLN"), 1);
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    EnterUntil(f->cbxTrade, 30);
    ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade) << FocusName(f);
    TypeGoodsLine(f, QStringLiteral("3"), false);
    EnterUntil(f->edtTekiyo, 4);
    ASSERT_EQ(EstmKeys::Focus(), f->edtTekiyo) << FocusName(f);
    ASSERT_EQ(f->MList->Count(), 1);
    ASSERT_EQ(MeisaiList_Get(f->MList, 0).CMTX_RIT, Currency(10));
    EstmKeys::Type(QStringLiteral("memo"));
    EstmKeys::Key(Qt::Key_F2);
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtTekiyo) << FocusName(f);
    EXPECT_EQ(f->edtTekiyo->AsString(), QStringLiteral("memo"));
    EXPECT_EQ(f->lblZeiRit->text(), QStringLiteral("8.0%"));
    EXPECT_EQ(FixedToStr(MeisaiList_Get(f->MList, 0).MEISAI_OTLN), QStringLiteral("memo"));
    // F1 out of the memo now keeps what F2 took in.
    EstmKeys::Key(Qt::Key_F1);
    EstmKeys::Process();
    EXPECT_NE(EstmKeys::Focus(), f->edtTekiyo);
    EXPECT_EQ(f->edtTekiyo->AsString(), QStringLiteral("memo"));
    EXPECT_EQ(FixedToStr(MeisaiList_Get(f->MList, 0).MEISAI_OTLN), QStringLiteral("memo"));
    EstmKeys::Key(Qt::Key_F4);
    EstmKeys::Process();
    EstmKeys::Process();
    ASSERT_EQ(AfterCalls, 1) << Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT MEISAI_OTLN FROM QB_ESMEISAI")).toString().trimmed(), QStringLiteral("memo"));
    EXPECT_EQ(Int(QStringLiteral("SELECT CMTX_RIT FROM QB_ESMEISAI")), 800);
}

TEST_F(EstmScreen, SundryOrUnknownCustomerIsRefusedWithoutMessage)
{
    TFMQBIPESTM* f = Open();
    for (const char* code : {"999999", "55"}) {
        EstmKeys::Type(QString::fromLatin1(code));
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        EXPECT_EQ(f->Slip_Rec.CSTM_CD, 0) << code;
        EXPECT_EQ(EstmKeys::Focus(), f->edtCstmCD) << code;
        EXPECT_TRUE(f->edtCstmCD->AsString().isEmpty()) << code;
    }
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(EstmScreen, ValidityOnTheCreationDatePassesADayBeforeIsRefused)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 1);
    const struct {
        int Yuko;
        bool Ok;
    } cases[] = {{20240415, true}, {20240414, false}, {20240501, true}};
    for (const auto& c : cases) {
        Boxes.clear();
        StrToFixed(f->Slip_Rec.YUKO_YMD, 20, TFMQBIPESTM::ValidityText(c.Yuko));
        ASSERT_EQ(TFMQBIPESTM::ValidityToDate(FixedToStr(f->Slip_Rec.YUKO_YMD)), c.Yuko);
        EXPECT_EQ(f->CheckEstimate(), c.Ok) << c.Yuko;
        if (!c.Ok) {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Text, QStringLiteral("有効期限には作成日以前の日付は入力できません。"));
        } else {
            EXPECT_TRUE(Boxes.empty()) << Texts().join(QLatin1Char('|')).toStdString();
        }
    }
    // A validity typed as text is no date.
    EXPECT_EQ(TFMQBIPESTM::ValidityToDate(QStringLiteral("見積後30日")), 0);
}

TEST_F(EstmScreen, CheckMessagesInOrder)
{
    TFMQBIPESTM* f = Open();
    EXPECT_FALSE(f->CheckEstimate());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("無効な取引先コードが入力されています。"));
    TypeCustomer(f);
    Boxes.clear();
    EXPECT_FALSE(f->CheckEstimate());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("明細が入力されていません。"));
}

TEST_F(EstmScreen, RatesOutsideTheTableAreListedOnce)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 1, Currency(8.5));
    AddLine(f, 2, Currency(8.5));
    Boxes.clear();
    EXPECT_FALSE(f->CheckEstimate());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 976);
    const QString t = Boxes[0].Text;
    EXPECT_TRUE(t.startsWith(QStringLiteral("以下の税率は使用できません。\n・ 8.5%\r\n\n"))) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("・")), 1);
}

TEST_F(EstmScreen, EscInTheAfterSaveQuestionReturnsToEditing)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 1);
    AfterAnswer = 0;
    f->StoreEstimate();
    EXPECT_EQ(AfterCalls, 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
    EXPECT_EQ(f->MList->Count(), 1);
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    // "入力中止" drops the entry: nothing stored, the next estimate starts
    // with the customer.
    AfterAnswer = 27;
    f->StoreEstimate();
    EstmKeys::Process();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
    EXPECT_EQ(f->MList->Count(), 0);
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
}

// The draft goes to a mail program of this computer (kind 1) only where
// the user sits at it: in the cloud edition and on a terminal server the
// draft is saved instead, whatever "EMailKind" says, and the after-save
// question offers no mail program.
TEST_F(EstmScreen, TheMailProgramIsUsedOnlyWhereTheUserSitsAtThisComputer)
{
    bool offered = false;
    QBIPESTMHooks().AfterEstm = [&offered](TComponent*, bool, bool DispMail, int&) {
        offered = DispMail;
        return 0;
    };
    QString how;
    MailEstmHooks().Open = [&how](const QString&) {
        how = QStringLiteral("open");
        return true;
    };
    MailEstmHooks().SaveAs = [&how](const QString&, const QString&) {
        how = QStringLiteral("save");
        return QString();
    };
    struct Restore {
        ~Restore()
        {
            MailEstmHooks() = {};
            for (const char* k : {"MetaFrame", "ISQB4CLOUD"})
                WriteSystemIni(QStringLiteral("Control"), QString::fromLatin1(k), QString());
            WriteSystemIni(QStringLiteral("TFMQBIPESTM"), QStringLiteral("EMailKind"), QString());
        }
    } restore;
    const struct {
        const char* Where;  // [Control] key set to 1, or none
        const char* Kind;   // "EMailKind"
        bool Offered;
        const char* How;
    } cases[] = {
        {"", "", true, "open"},           {"", "1", true, "open"},
        {"", "2", false, "save"},         {"", "3", false, "save"},
        {"MetaFrame", "", false, "save"}, {"MetaFrame", "1", false, "save"},
        {"ISQB4CLOUD", "1", false, "save"}, {"MetaFrame", "3", false, "save"},
    };
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Where) + " EMailKind=" + c.Kind);
        for (const char* k : {"MetaFrame", "ISQB4CLOUD"})
            WriteSystemIni(QStringLiteral("Control"), QString::fromLatin1(k),
                           qstrcmp(k, c.Where) == 0 ? QStringLiteral("1") : QString());
        WriteSystemIni(QStringLiteral("TFMQBIPESTM"), QStringLiteral("EMailKind"), QString::fromLatin1(c.Kind));
        offered = !c.Offered;
        f->StoreEstimate();
        EXPECT_EQ(offered, c.Offered);
        how.clear();
        f->MailEstimate(false);
        EstmKeys::Process();
        EXPECT_EQ(how, QString::fromLatin1(c.How));
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
}

// 印刷開始 with no printer installed says so and prints nothing: neither
// the estimate's checks nor the report run (a preview needs no printer).
TEST_F(EstmScreen, PrintWithoutAPrinterSaysSoAndPrintsNothing)
{
    SetPrinterNamesFunc([] { return QStringList(); });
    struct Restore {
        ~Restore() { SetPrinterNamesFunc(nullptr); }
    } restore;
    TUpdateRights rights(QStringLiteral("A1_1"));
    TFMQBIPESTM* f = Open();
    f->SetMenuString(QStringLiteral("A1_1"));
    TypeCustomer(f);
    AddLine(f, 1);
    f->edtKenMei->SetFocus();
    EstmKeys::Process();
    f->LastPrintKey = -1;
    Boxes.clear();
    EstmKeys::Key(Qt::Key_F7, Qt::ControlModifier);
    EstmKeys::Process();
    EXPECT_EQ(f->LastPrintKey, -1);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("印刷可能なプリンタが登録されていません。")});
    EXPECT_EQ(EstmKeys::Focus(), f->edtKenMei);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
}

// The PDF button is offered only where a written PDF can be opened: not
// on a terminal server.
TEST_F(EstmScreen, NoPdfButtonOnATerminalServer)
{
    struct Restore {
        ~Restore() { WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MetaFrame"), QString()); }
    } restore;
    TUpdateRights rights(QStringLiteral("A1_1"));
    TFMQBIPESTM* f = Open();
    f->SetMenuString(QStringLiteral("A1_1"));
    TypeCustomer(f);
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal ? "terminal server" : "own computer");
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MetaFrame"),
                       terminal ? QStringLiteral("1") : QString());
        // Entering a field sets the keys afresh.
        f->edtKenMei->SetFocus();
        EstmKeys::Process();
        f->edtHoho->SetFocus();
        EstmKeys::Process();
        ASSERT_NE(f->ControlButton(5), nullptr);
        EXPECT_EQ(f->ControlButton(5)->isEnabled(), !terminal);
        EXPECT_EQ(f->ControlButton(5)->Caption().isEmpty(), terminal);
        EXPECT_TRUE(f->ControlButton(7)->isEnabled());
    }
}

// A digit typed in a list box chooses the item at that place; a digit
// beyond the list changes nothing.
TEST_F(EstmScreen, ADigitInAListBoxChoosesTheItemAtThatPlace)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->cbxKeisyo->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->cbxKeisyo);
    EstmKeys::Type(QStringLiteral("2"));
    EstmKeys::Process();
    EXPECT_EQ(f->cbxKeisyo->ItemIndex(), 1);
    EstmKeys::Type(QStringLiteral("9"));
    EstmKeys::Process();
    EXPECT_EQ(f->cbxKeisyo->ItemIndex(), 1);
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    EXPECT_EQ(f->Slip_Rec.AITE_KEISHO, 3);
    // The trade kind of a line: 3 is the third kind, 返品.
    f->GoToGridForTest();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade) << FocusName(f);
    EstmKeys::Type(QStringLiteral("3"));
    EstmKeys::Process();
    EXPECT_EQ(f->cbxTrade->ItemIndex(), 2);
}

// Goods priced and counted with decimals are typed into a line like any
// other: the line's fields take the goods' digits.
TEST_F(EstmScreen, GoodsWithDecimalsAreTypedIntoALine)
{
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 9}, {"GOODS_CD", "G9"}, {"GOODS_NM", "量り売り"}, {"UR_NUKI_PRC1", 12345000},
                        {"KND_UR_KAZEI", 1}, {"IS_USE_UR_CMTX_NO", 1}, {"UR_CMTX_NO", 1}, {"UR_TRADE_NO", 1},
                        {"UR_PRICE_KETA", 2}, {"UR_SURYO_KETA", 1}});
    Row("QB_GODSLINK", {{"GOODS_SEQ", 9}, {"LINK_CD", 0}});
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    f->edtGoodsCD->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtGoodsCD);
    EstmKeys::Type(QStringLiteral("G9"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    ASSERT_EQ(f->MList->Count(), 1);
    EXPECT_EQ(f->edtGoodsNM->AsString(), QStringLiteral("量り売り"));
    EXPECT_EQ(f->edtPrice1->Text(), QStringLiteral("1,234.50"));
    f->edtSuu->SetFocus();
    EstmKeys::Process();
    EstmKeys::Type(QStringLiteral("2.5"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(2.5));
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_GAK, Currency(3086));
}

// The edit panel takes the colour of its row (white, then $F7F7F7); its
// "内税" mark is blue for goods always tax-inclusive; the quantity
// breakdown opens in the colour of the line headings.
TEST_F(EstmScreen, TheEditPanelTakesItsRowsColourAndTheBreakdownTheScreens)
{
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 9}, {"GOODS_CD", "G9"}, {"GOODS_NM", "内税品"}, {"UR_KOMI_PRC1", 11000000},
                        {"UR_NUKI_PRC1", 10000000}, {"UR_HONTAI_PRC", 10000000}, {"UR_PRC_CMTX", 1000000},
                        {"KND_UR_KAZEI", 1}, {"IS_USE_UR_CMTX_NO", 1}, {"UR_CMTX_NO", 1}, {"UR_TRADE_NO", 1},
                        {"IS_UTIZEI", 1}});
    Row("QB_GODSLINK", {{"GOODS_SEQ", 9}, {"LINK_CD", 0}});
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    for (const char* code : {"G7", "G9"}) {
        f->edtGoodsCD->SetFocus();
        EstmKeys::Process();
        EstmKeys::Type(QString::fromLatin1(code));
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        f->edtSuu->SetFocus();
        EstmKeys::Process();
        EstmKeys::Type(QStringLiteral("2"));
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        for (int i = 0; i < 8 && f->sgrMeisai->Row() == f->MList->Count() - 1; ++i) {
            EstmKeys::Key(Qt::Key_Return);
            EstmKeys::Process();
        }
    }
    ASSERT_EQ(f->MList->Count(), 2);
    ASSERT_EQ(MeisaiList_Get(f->MList, 1).KND_CMTX_SHIFT, 4);
    // Row 2 (the empty row) is even again.
    EXPECT_EQ(f->sgrMeisai->Row(), 2);
    EXPECT_EQ(f->pnlLine->Color(), clWhite);
    // F1 up to the goods always tax-inclusive on the odd row.
    for (int i = 0; i < 10 && f->sgrMeisai->Row() != 1; ++i) {
        EstmKeys::Key(Qt::Key_F1);
        EstmKeys::Process();
    }
    ASSERT_EQ(f->sgrMeisai->Row(), 1);
    EXPECT_EQ(f->pnlLine->Color(), TColor(0xF7F7F7));
    EXPECT_EQ(f->lblPrcMark->text(), QStringLiteral("内税"));
    EXPECT_EQ(f->lblPrcMark->Font().Color, clBlue);
    for (int i = 0; i < 10 && f->sgrMeisai->Row() != 0; ++i) {
        EstmKeys::Key(Qt::Key_F1);
        EstmKeys::Process();
    }
    ASSERT_EQ(f->sgrMeisai->Row(), 0);
    EXPECT_EQ(f->pnlLine->Color(), clWhite);
    // The breakdown of the quantity (F2) in the screen's colour.
    f->edtSuu->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtSuu);
    TColor seen = clNone;
    const int breakdowns = AnswerModal<TFMQBIPSuryo>([] { EstmKeys::Key(Qt::Key_F2); }, [&](TFMQBIPSuryo* d) {
        seen = d->PanelColor();
        d->Close();
    });
    ASSERT_EQ(breakdowns, 1);
    EXPECT_EQ(seen, TColor(0x8A3E73));
}

// A discount typed as a positive amount shows its stored sign again when
// the field is left, changed or not, by Enter or by F1.
TEST_F(EstmScreen, ADiscountsAmountShowsItsSignAgainWhenLeft)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade);
    EstmKeys::Type(QStringLiteral("2"));
    EstmKeys::Process();
    f->edtGoodsCD->SetFocus();
    EstmKeys::Process();
    EstmKeys::Type(QStringLiteral("G7"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    ASSERT_EQ(f->MList->Count(), 1);
    ASSERT_EQ(MeisaiList_Get(f->MList, 0).TRADE_SEQ, 2);
    f->edtGak->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtGak);
    f->edtGak->selectAll();
    EstmKeys::Type(QStringLiteral("500"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_GAK, Currency(-500));
    EXPECT_EQ(f->edtGak->AsCurrency(), Currency(-500));
    // Passed through again without a change, left with Enter or with F1
    // (which puts back the amount it was entered with, edited positive).
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_F1}) {
        SCOPED_TRACE(leave == Qt::Key_F1 ? "F1" : "Enter");
        f->edtGak->SetFocus();
        EstmKeys::Process();
        ASSERT_EQ(EstmKeys::Focus(), f->edtGak);
        EXPECT_EQ(f->edtGak->AsCurrency(), Currency(500));
        EstmKeys::Key(leave);
        EstmKeys::Process();
        EXPECT_NE(EstmKeys::Focus(), f->edtGak);
        EXPECT_EQ(f->edtGak->AsCurrency(), Currency(-500));
        EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_GAK, Currency(-500));
    }
}

// F6 is offered where it acts: "行削除" on a line, "前行複写" on the trade
// kind of the empty row below the first row; elsewhere on the empty row
// (the first row's trade kind included) the key stays unused.
TEST_F(EstmScreen, F6IsOfferedOnlyWhereItActs)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    const QString none, del = QStringLiteral("行削除"), copy = QStringLiteral("前行複写");
    auto captionAt = [&](int Row, QWidget* Field) {
        f->GridCtrl->SetCellPos(1, Row);
        EstmKeys::Process();
        Field->setFocus();
        EstmKeys::Process();
        EXPECT_EQ(EstmKeys::Focus(), Field) << FocusName(f);
        EXPECT_EQ(f->sgrMeisai->Row(), Row);
        TssButton* b = f->FunctionButton(6);
        EXPECT_EQ(b->isEnabled(), !b->Caption().trimmed().isEmpty());
        return b->Caption().trimmed();
    };
    // No line yet: the first row is the empty row.
    for (QWidget* w : {static_cast<QWidget*>(f->cbxTrade), static_cast<QWidget*>(f->edtGoodsCD)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(captionAt(0, w), none);
    }
    AddLine(f, 1);
    f->GridCtrl->RefreshAll();
    const struct {
        int Row;
        QWidget* Field;
        QString Caption;
    } cases[] = {
        {0, f->cbxTrade, del},     {0, f->edtGoodsCD, del}, {0, f->edtTekiyo, del}, {1, f->cbxTrade, copy},
        {1, f->edtGoodsCD, none}, {1, f->edtGoodsNM, none}, {1, f->edtTekiyo, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row);
        SCOPED_TRACE(c.Field->objectName().toStdString());
        EXPECT_EQ(captionAt(c.Row, c.Field), c.Caption);
    }
}

// A click on a row number puts the focus into the grid itself: the guide
// line of the field left goes and the keys are the grid's (no goods list,
// F6 for the row clicked), wherever the focus came from.
TEST_F(EstmScreen, AClickOnARowNumberClearsTheGuideAndSetsTheGridsKeys)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 1);
    f->GridCtrl->RefreshAll();
    f->GoToGridForTest();
    EstmKeys::Process();
    const QString none, del = QStringLiteral("行削除");
    const struct {
        int FromRow;
        QWidget* From;
        int ClickRow;
        QString F6;
    } cases[] = {
        {0, f->edtGoodsCD, 0, del},
        {1, f->cbxTrade, 0, del},
        {0, f->edtUnit, 1, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.From->objectName().toStdString());
        f->GridCtrl->SetCellPos(1, c.FromRow);
        EstmKeys::Process();
        c.From->setFocus();
        EstmKeys::Process();
        ASSERT_EQ(EstmKeys::Focus(), c.From) << FocusName(f);
        f->DspGuideMessage(QStringLiteral("入力してください"));
        const TRect cell = f->sgrMeisai->CellRect(0, c.ClickRow);
        const QPoint at =
            f->sgrMeisai->ClientOrigin() + QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
        QTest::mouseClick(f->sgrMeisai, Qt::LeftButton, {}, at);
        EstmKeys::Process();
        ASSERT_EQ(EstmKeys::Focus(), f->sgrMeisai) << FocusName(f);
        ASSERT_EQ(f->sgrMeisai->Row(), c.ClickRow);
        EXPECT_EQ(f->lblGuidemes->Caption(), QString());
        EXPECT_EQ(f->FunctionButton(2)->Caption().trimmed(), QString());
        EXPECT_FALSE(f->FunctionButton(2)->isEnabled());
        EXPECT_EQ(f->FunctionButton(6)->Caption().trimmed(), c.F6);
    }
}

// OK in the quantity breakdown puts contents per case and quantity into the
// line's field and leaves the focus there to be checked.
TEST_F(EstmScreen, TheQuantityBreakdownsOkKeepsTheFocusInTheQuantity)
{
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 5}, {"GOODS_CD", "G5"}, {"GOODS_NM", "箱入り"}, {"UR_NUKI_PRC1", 1000000},
                        {"IRI_SU", 120000}, {"KND_UR_KAZEI", 1}, {"IS_USE_UR_CMTX_NO", 1}, {"UR_CMTX_NO", 1},
                        {"UR_TRADE_NO", 1}});
    Row("QB_GODSLINK", {{"GOODS_SEQ", 5}, {"LINK_CD", 0}});
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    f->edtGoodsCD->SetFocus();
    EstmKeys::Process();
    EstmKeys::Type(QStringLiteral("G5"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    ASSERT_EQ(f->MList->Count(), 1);
    ASSERT_EQ(f->CurrRec.IRI_SU, Currency(12));
    const int breakdowns = AnswerModal<TFMQBIPSuryo>([f] { f->edtSuu->SetFocus(); }, [](TFMQBIPSuryo* d) {
        // Two cases of 12 and 3 loose: 27.
        d->edtIriSu->setFocus();
        EstmKeys::Process();
        d->edtCaseSu->setFocus();
        EstmKeys::Process();
        d->edtCaseSu->selectAll();
        EstmKeys::Type(QStringLiteral("2"), d->edtCaseSu);
        d->edtBaraSu->setFocus();
        EstmKeys::Process();
        d->edtBaraSu->selectAll();
        EstmKeys::Type(QStringLiteral("3"), d->edtBaraSu);
        d->edtSuryo->setFocus();
        EstmKeys::Process();
        EstmKeys::Key(Qt::Key_Return, Qt::NoModifier, d->edtSuryo);
    });
    ASSERT_EQ(breakdowns, 1);
    f->activateWindow();
    EstmKeys::Process();
    EXPECT_EQ(f->focusWidget(), f->edtSuu) << FocusName(f);
    EXPECT_EQ(f->edtSuu->AsCurrency(), Currency(27));
    EXPECT_EQ(f->CurrRec.IRI_SU, Currency(12));
    // The line takes the quantity as the field is left.
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(27));
}

// A special price chosen for goods of sales price 0 goes on as Enter on the
// price would: the price is applied first, so the amount it makes read-only
// is passed over.
TEST_F(EstmScreen, AChosenSpecialPriceGoesOnPastTheAmountItFixes)
{
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 5}, {"GOODS_CD", "G5"}, {"GOODS_NM", "特価品"}, {"UR_NUKI_PRC1", 0},
                        {"UR_NUKI_PRC2", 8000000}, {"IS_USE_SPECIAL_PRC", 1}, {"KND_UR_KAZEI", 1},
                        {"IS_USE_UR_CMTX_NO", 1}, {"UR_CMTX_NO", 1}, {"UR_TRADE_NO", 1}});
    Row("QB_GODSLINK", {{"GOODS_SEQ", 5}, {"LINK_CD", 0}});
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    f->edtGoodsCD->SetFocus();
    EstmKeys::Process();
    EstmKeys::Type(QStringLiteral("G5"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    f->edtSuu->SetFocus();
    EstmKeys::Process();
    EstmKeys::Type(QStringLiteral("5"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtPrice1) << FocusName(f);
    // With the price still 0 the amount is the next stop.
    ASSERT_EQ(f->NextInputItem(f->edtPrice1), f->edtGak);
    const int lists = AnswerModal<TFMQBWNPRICE>([] { EstmKeys::Key(Qt::Key_F2); }, [](TFMQBWNPRICE* p) { p->ChooseRow(2); });
    ASSERT_EQ(lists, 1);
    EstmKeys::Process();
    const TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
    EXPECT_EQ(L.TRD_PRC1, Currency(800));
    EXPECT_EQ(L.TRD_GAK, Currency(4000));
    EXPECT_TRUE(f->edtGak->isReadOnly());
    EXPECT_NE(f->focusWidget(), f->edtGak) << FocusName(f);
    EXPECT_TRUE(f->focusWidget() == f->edtTekiyo || f->focusWidget() == f->cbxTrade) << FocusName(f);
}

// F1 in the quantity breakdown or in the special-price list acts as F1 on
// the screen: the field is left backwards with the value it had on entry,
// the typed one is dropped.
TEST_F(EstmScreen, F1InTheQuantityBreakdownOrSpecialPriceListPutsTheFieldBack)
{
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 5}, {"GOODS_CD", "G5"}, {"GOODS_NM", "特価品"}, {"UR_NUKI_PRC1", 1000000},
                        {"UR_NUKI_PRC2", 8000000}, {"IS_USE_SPECIAL_PRC", 1}, {"KND_UR_KAZEI", 1},
                        {"IS_USE_UR_CMTX_NO", 1}, {"UR_CMTX_NO", 1}, {"UR_TRADE_NO", 1}});
    Row("QB_GODSLINK", {{"GOODS_SEQ", 5}, {"LINK_CD", 0}});
    const struct {
        const char* Name;
        TssEdit* TFMQBIPESTM::*Field;
        Currency TMeisai_Rec::*Value;
        Currency OnEntry;
        const char* Typed;
        bool (*IsWindow)(QWidget*);
    } cases[] = {
        {"quantity breakdown", &TFMQBIPESTM::edtSuu, &TMeisai_Rec::TRD_SU, Currency(3), "5",
         [](QWidget* w) { return dynamic_cast<TFMQBIPSuryo*>(w) != nullptr; }},
        {"special price", &TFMQBIPESTM::edtPrice1, &TMeisai_Rec::TRD_PRC1, Currency(100), "250",
         [](QWidget* w) { return dynamic_cast<TFMQBWNPRICE*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBIPESTM* f = Open();
        TypeCustomer(f);
        f->GoToGridForTest();
        EstmKeys::Process();
        f->edtGoodsCD->SetFocus();
        EstmKeys::Process();
        EstmKeys::Type(QStringLiteral("G5"));
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        f->edtSuu->SetFocus();
        EstmKeys::Process();
        f->edtSuu->selectAll();
        EstmKeys::Type(QStringLiteral("3"));
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        ASSERT_EQ(f->MList->Count(), 1);
        ASSERT_EQ(MeisaiList_Get(f->MList, 0).*c.Value, c.OnEntry);
        TssEdit* field = f->*c.Field;
        field->SetFocus();
        EstmKeys::Process();
        ASSERT_EQ(EstmKeys::Focus(), field) << FocusName(f);
        field->selectAll();
        EstmKeys::Type(QString::fromLatin1(c.Typed));
        int windows = 0;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !c.IsWindow(w))
                return;
            if (!w->property("qbTestCounted").toBool()) {
                w->setProperty("qbTestCounted", true);
                ++windows;
            }
            // F1 until the window is left backwards.
            EstmKeys::Key(Qt::Key_F1, Qt::NoModifier, QApplication::focusWidget());
        });
        watch.start();
        EstmKeys::Key(Qt::Key_F2);
        for (int i = 0; i < 40 && (windows == 0 || QApplication::activeModalWidget()); ++i) {
            EstmKeys::Process();
            QTest::qWait(20);
        }
        watch.stop();
        ASSERT_EQ(windows, 1);
        f->activateWindow();
        EstmKeys::Process();
        EXPECT_NE(f->focusWidget(), field) << FocusName(f);
        EXPECT_EQ(field->AsCurrency(), c.OnEntry);
        EXPECT_EQ(MeisaiList_Get(f->MList, 0).*c.Value, c.OnEntry);
        EXPECT_EQ(f->CurrRec.*c.Value, c.OnEntry);
        delete F.data();
    }
}

// The goods code takes half-width text, 16 characters or the company's 9;
// the goods type starts half-width where the company asks for it; the
// estimate number is half-width.
TEST_F(EstmScreen, TheGoodsCodeAndTypeFollowTheCompanysInputSettings)
{
    const struct {
        int Keta, TypeZen, Len;
        TInputMode TypeMode;
    } cases[] = {{16, 0, 16, imX_Konzai}, {9, 2, 9, imX_KonzaiHankakuStart}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keta);
        Ctrl(QStringLiteral("GOODS_CD_KETA"), c.Keta);
        Ctrl(QStringLiteral("KND_GOODS_TYPE_ZENKAKU"), c.TypeZen);
        auto* f = new TFMQBIPESTM(nullptr);
        F = f;
        EXPECT_EQ(f->edtGoodsCD->InputMode(), imX_Hankaku);
        EXPECT_EQ(f->edtGoodsCD->MaxLenMoji(), c.Len);
        EXPECT_EQ(f->edtGoodsType->InputMode(), c.TypeMode);
        // The estimate number takes half-width text whatever the settings.
        EXPECT_EQ(f->edtEstNo->InputMode(), imX_Hankaku);
        EXPECT_EQ(f->edtEstNo->MaxLenMoji(), 6);
        delete F.data();
    }
}

// The special-price list opens by itself on the unit price for goods
// without special prices too, where the settings ask for it.
TEST_F(EstmScreen, TheSpecialPriceListOpensForEveryGoodsWhenAsked)
{
    Ctrl(QStringLiteral("IS_AUTO_PRC_LIST"), 1);
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    f->edtGoodsCD->SetFocus();
    EstmKeys::Process();
    EstmKeys::Type(QStringLiteral("G7"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    ASSERT_EQ(f->MList->Count(), 1);
    const int lists = AnswerModal<TFMQBWNPRICE>([f] { f->edtPrice1->SetFocus(); }, [](TFMQBWNPRICE* p) { p->Close(); });
    EXPECT_EQ(lists, 1);
}

// F1 inside the staff list closes it as F1 on the screen would go on: to
// the Enter-key stop before the staff code.
TEST_F(EstmScreen, F1InTheStaffListActsAsF1OnTheScreen)
{
    Ctrl(QStringLiteral("IS_USE_TANTO"), 1);
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->edtTantoCD->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtTantoCD) << FocusName(f);
    EstmKeys::Key(Qt::Key_F1);
    EstmKeys::Process();
    QWidget* before = EstmKeys::Focus();
    ASSERT_NE(before, f->edtTantoCD);
    const std::string beforeName = FocusName(f);

    f->edtTantoCD->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtTantoCD);
    const int lists = AnswerModal<TFMQBSLTANT>([] { EstmKeys::Key(Qt::Key_F2); }, [](TFMQBSLTANT* p) { p->btnF1->Click(); });
    EstmKeys::Process();
    ASSERT_EQ(lists, 1);
    f->activateWindow();
    EstmKeys::Process();
    EXPECT_EQ(f->focusWidget(), before) << FocusName(f) << " instead of " << beforeName;
}

// An export customer's goods that are always tax-inclusive are refused
// with the message however the code is left; Tab moves on.
TEST_F(EstmScreen, TheExportRefusalSaysSoAlsoWhenLeftWithTab)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_JAPAN = 0"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1 WHERE GOODS_SEQ = 7"));
    M->CloseDataSets();
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    f->edtGoodsCD->SetFocus();
    EstmKeys::Process();
    Boxes.clear();
    EstmKeys::Type(QStringLiteral("G7"));
    EstmKeys::Key(Qt::Key_Tab);
    EstmKeys::Process();
    EXPECT_TRUE(Texts().contains(QStringLiteral("輸出取引では、常に内税で取引する商品は入力できません。")))
        << Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f->edtGoodsCD->AsString().isEmpty());
}

// The tax class of a line can be changed when it holds no goods code, and
// for goods only when they are taxable and not always tax-inclusive. A line
// whose goods were deleted holds the deleted-goods mark: a goods code whose
// goods can no longer be read, so its class stays as stored.
TEST_F(EstmScreen, TheTaxClassIsOpenOnlyForALineWithoutGoodsOrWithTaxableGoods)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 1);
    const TMeisai_Rec goods = MeisaiList_Get(f->MList, 0);
    TMeisai_Rec none{};
    none.TRADE_SEQ = 1;
    none.KND_KAZEI = 1;
    none.MEISAI_NO = 1;
    StrToFixed(none.GOODS_NM, 40, QStringLiteral("手書きの品"));
    TMeisai_Rec deleted = none;
    StrToFixed(deleted.GOODS_CD, 16, QB_DELETED_GOODS_CD);
    TMeisai_Rec inclusive = goods;
    inclusive.WKG_IS_UTIZEI = 1;
    const struct {
        const char* Name;
        TMeisai_Rec Line;
        bool Open;
    } cases[] = {
        {"no goods code", none, true},
        {"taxable goods", goods, true},
        {"deleted goods", deleted, false},
        {"always tax-inclusive goods", inclusive, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MeisaiList_Update(f->MList, 0, c.Line);
        f->GoToGridForTest();
        EstmKeys::Process();
        EXPECT_EQ(f->cbxKazei->isEnabled(), c.Open);
        f->edtCstmNM->SetFocus();
        EstmKeys::Process();
    }
}

// The unit price of a line shows its separators unless the text would be
// wider than 13 characters: then it is shown without them, in the line's
// field as in the grid.
TEST_F(EstmScreen, AWidePriceIsShownWithoutSeparators)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 1);
    const struct {
        int Keta;
        double Price;
        const char* Shown;
    } cases[] = {
        {0, 123456789, "123,456,789"},
        {2, 1234567.5, "1,234,567.50"},
        {4, 1234567.1234, "1234567.1234"},
        {4, 123.5, "123.5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
        L.WKG_UR_PRICE_KETA = c.Keta;
        L.TRD_PRC1 = Currency(c.Price);
        MeisaiList_Update(f->MList, 0, L);
        f->GoToGridForTest();
        EstmKeys::Process();
        EXPECT_EQ(f->edtPrice1->Text(), QString::fromLatin1(c.Shown));
        f->edtCstmNM->SetFocus();
        EstmKeys::Process();
    }
}

// A price of four decimals typed in keeps the look of the grid in its own
// field, also when the field is entered again and left: from 1,000,000 on
// it is wider than 13 characters with the separators and shown without
// them; below, with them.
TEST_F(EstmScreen, ATypedWidePriceStaysWithoutSeparatorsInItsField)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_PRICE_KETA = 4 WHERE GOODS_SEQ = 7"));
    M->CloseDataSets();
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    EnterUntil(f->cbxTrade, 30);
    const struct {
        const char* Typed;
        const char* Shown;
    } cases[] = {{"1000000", "1000000.0000"}, {"999999", "999,999.0000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade) << FocusName(f);
        TypeGoodsLine(f, QStringLiteral("1"), false);
        EnterUntil(f->edtPrice1, 3);
        ASSERT_EQ(EstmKeys::Focus(), f->edtPrice1) << FocusName(f);
        f->edtPrice1->selectAll();
        EstmKeys::Type(QString::fromLatin1(c.Typed));
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        ASSERT_NE(EstmKeys::Focus(), f->edtPrice1);
        EXPECT_EQ(f->edtPrice1->Text(), QString::fromLatin1(c.Shown));
        // Entered again and left as it stands.
        for (int i = 0; i < 3 && EstmKeys::Focus() != f->edtPrice1; ++i) {
            EstmKeys::Key(Qt::Key_F1);
            EstmKeys::Process();
        }
        ASSERT_EQ(EstmKeys::Focus(), f->edtPrice1) << FocusName(f);
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        ASSERT_NE(EstmKeys::Focus(), f->edtPrice1);
        EXPECT_EQ(f->edtPrice1->Text(), QString::fromLatin1(c.Shown));
        EnterUntil(f->cbxTrade, 8);
    }
    ASSERT_EQ(f->MList->Count(), 2);
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_PRC1, Currency(1000000));
    // Back on the first line with F1: its field shows it so again.
    for (int i = 0; i < 12 && f->sgrMeisai->Row() != 0; ++i) {
        EstmKeys::Key(Qt::Key_F1);
        EstmKeys::Process();
    }
    ASSERT_EQ(f->sgrMeisai->Row(), 0);
    EXPECT_EQ(f->edtPrice1->Text(), QStringLiteral("1000000.0000"));
}

// A store the model reports as failed keeps the estimate on the screen.
TEST_F(EstmScreen, AFailedStoreKeepsTheEntry)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 2);
    TEstmWriterHooks H;
    H.MakeESDen = [](TDMQBPRMSLIP*, TSlip_Rec&, const QString&) { throw std::runtime_error("disk full"); };
    TDMQBPRMSLIP_Store::SetEstmWriter(H);
    f->StoreEstimate();
    EstmKeys::Process();
    EXPECT_FALSE(f->LastStoreCommitted);
    EXPECT_EQ(Errors.size(), 1);
    bool rn = true;
    f->Return(rn);
    EXPECT_FALSE(rn);
    EXPECT_EQ(f->MList->Count(), 1);
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    EXPECT_EQ(FixedToStr(f->Slip_Rec.EST_NO), QStringLiteral("000011"));
    EXPECT_EQ(Int(QStringLiteral("SELECT EST_NO FROM QB_CTRLINFO")), 10);
    // A second try with the writer back stores it.
    TDMQBSTESTM::InstallEstmWriter();
    f->StoreEstimate();
    EstmKeys::Process();
    EXPECT_TRUE(f->LastStoreCommitted);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 1);
}

// A line typed on the empty row without a goods code (a free text) is kept
// when the row is left with Enter; the store then names what it lacks and
// puts the cell on it.
TEST_F(EstmScreen, ALineWithoutGoodsLeftWithEnterStaysAndTheStoreNamesTheCode)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    EnterUntil(f->cbxTrade, 30);
    ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade) << FocusName(f);
    EstmKeys::Type(QStringLiteral("1"));
    EstmKeys::Process();
    EnterUntil(f->edtGoodsCD, 3);
    ASSERT_EQ(EstmKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    EnterUntil(f->edtGoodsNM, 2);
    ASSERT_EQ(EstmKeys::Focus(), f->edtGoodsNM) << FocusName(f);
    EstmKeys::Type(QStringLiteral("手書きの品"));
    for (int i = 0; i < 12 && f->sgrMeisai->Row() == 0; ++i) {
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
    }
    ASSERT_EQ(f->sgrMeisai->Row(), 1) << FocusName(f);
    ASSERT_EQ(f->MList->Count(), 1);
    EXPECT_EQ(FixedToStr(MeisaiList_Get(f->MList, 0).GOODS_NM), QStringLiteral("手書きの品"));
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRADE_SEQ, 1);
    Boxes.clear();
    EstmKeys::Key(Qt::Key_F4);
    EstmKeys::Process();
    EstmKeys::Process();
    EXPECT_EQ(AfterCalls, 0);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("商品コードを入力してください。")});
    EXPECT_EQ(f->sgrMeisai->Row(), 0);
    EXPECT_EQ(f->MList->Count(), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
}

// A stored estimate shown, corrected and deleted; one that vanished
// meanwhile gives "すでに削除されています。".
TEST_F(EstmScreen, CorrectionAndDeletionOfAStoredEstimate)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    {
        TFMQBIPESTM* f = Open();
        TypeCustomer(f);
        AddLine(f, 2);
        f->StoreEstimate();
        EstmKeys::Process();
        ASSERT_TRUE(f->LastStoreCommitted);
        delete F.data();
    }
    const int seq = Int(QStringLiteral("SELECT EST_SEQ FROM QB_ESDENPYO"));
    M->ClearSlipList();
    M->Mode = SMode_Disp;
    M->EstSeqNo = seq;
    auto* f = new TFMQBIPESTM(nullptr);
    F = f;
    f->SetMenuString(QStringLiteral("A1_2"));
    f->ExecuteEstmCR(M, {}, {}, {});
    ASSERT_TRUE(WaitForWindowActive(f));
    EstmKeys::Process();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("見積書の問合せ"));
    EXPECT_EQ(f->MList->Count(), 1);
    // F5: correction; the quantity changes; F4 overwrites after the question.
    EstmKeys::Key(Qt::Key_F5);
    EstmKeys::Process();
    ASSERT_EQ(M->Mode, SMode_Edit);
    TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
    L.TRD_SU = Currency(5);
    MeisaiList_Update(f->MList, 0, L);
    f->Recalc(-1);
    Answers.push_back(dmrYes);
    f->StoreEstimate();
    EstmKeys::Process();
    EXPECT_TRUE(f->LastStoreCommitted);
    EXPECT_EQ(M->Mode, SMode_Disp);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT TRD_SU FROM QB_ESMEISAI")), 50000);
    // Deleted elsewhere: correction and deletion say so.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESDENPYO"));
    M->CloseDataSets();
    Boxes.clear();
    EstmKeys::Key(Qt::Key_F5);
    EstmKeys::Process();
    EstmKeys::Key(Qt::Key_F6);
    EstmKeys::Process();
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("すでに削除されています。"), QStringLiteral("すでに削除されています。")}));
    EXPECT_EQ(M->Mode, SMode_Disp);
}

// A stored estimate is shown from its first line: a long one scrolled to
// its end is left with F3 (the next estimate), which opens on its first row
// with its lines in view.
TEST_F(EstmScreen, ABrowsedEstimateIsShownFromItsFirstLine)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    for (int lines : {9, 1}) {
        TFMQBIPESTM* f = Open();
        TypeCustomer(f);
        for (int i = 0; i < lines; ++i)
            AddLine(f, 1);
        f->StoreEstimate();
        EstmKeys::Process();
        ASSERT_TRUE(f->LastStoreCommitted);
        delete F.data();
    }
    const QList<int> seqs = {Int(QStringLiteral("SELECT MIN(EST_SEQ) FROM QB_ESDENPYO")),
                             Int(QStringLiteral("SELECT MAX(EST_SEQ) FROM QB_ESDENPYO"))};
    ASSERT_NE(seqs[0], seqs[1]);
    M->ClearSlipList();
    M->Mode = SMode_Disp;
    M->EstSeqNo = seqs[0];
    auto* f = new TFMQBIPESTM(nullptr);
    F = f;
    f->SetMenuString(QStringLiteral("A1_2"));
    int pos = 0;
    f->ExecuteEstmCR(
        M, {},
        [&](int& SeqNo, bool& IsEOF) {
            IsEOF = pos + 1 >= seqs.size();
            if (!IsEOF)
                SeqNo = seqs[++pos];
        },
        {});
    ASSERT_TRUE(WaitForWindowActive(f));
    EstmKeys::Process();
    ASSERT_EQ(f->MList->Count(), 9);
    EXPECT_EQ(f->sgrMeisai->Row(), 0);
    EstmKeys::Key(Qt::Key_End);
    EstmKeys::Process();
    ASSERT_GT(f->sgrMeisai->TopRow(), 0) << "the long estimate is scrolled";
    // A second Enter (the next estimate in display mode) already waiting
    // when F3 loads the next one is dropped with the load.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    Boxes.clear();
    EstmKeys::Key(Qt::Key_F3);
    EstmKeys::Process();
    ASSERT_EQ(f->MList->Count(), 1) << "the next estimate in the same screen";
    EXPECT_EQ(pos, 1) << "no further step";
    EXPECT_TRUE(Texts().isEmpty()) << Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->sgrMeisai->Row(), 0);
    EXPECT_EQ(f->sgrMeisai->TopRow(), 0) << "the next estimate's line is out of view";
}

// A stored estimate shown in the inquiry keeps its own delivery date, text
// or date, whatever delivery-date kind the input settings name now.
TEST_F(EstmScreen, AShownEstimateKeepsItsDeliveryDateWhateverTheKind)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    {
        TFMQBIPESTM* f = Open();
        TypeCustomer(f);
        AddLine(f, 2);
        f->StoreEstimate();
        EstmKeys::Process();
        ASSERT_TRUE(f->LastStoreCommitted);
        delete F.data();
    }
    const int seq = Int(QStringLiteral("SELECT EST_SEQ FROM QB_ESDENPYO"));
    struct Case {
        const char* What;
        int Setting, StoredKind, StoredYmd;
        const char* StoredText;
    };
    const Case cases[] = {{"a text under the date kind", 1, 2, 0, "別途相談"},
                          {"a date under the text kind", 2, 1, 20240420, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESDENPYO SET KND_INP_DLV_YMD = :K, DLV_YMD = :Y, DLV_YMD_STR = :T"),
                        {c.StoredKind, c.StoredYmd, QString::fromUtf8(c.StoredText)});
        Ctrl(QStringLiteral("KND_INP_DLV_YMD"), c.Setting);
        M->ClearSlipList();
        M->Mode = SMode_Disp;
        M->EstSeqNo = seq;
        auto* f = new TFMQBIPESTM(nullptr);
        F = f;
        f->SetMenuString(QStringLiteral("A1_2"));
        f->ExecuteEstmCR(M, {}, {}, {});
        ASSERT_TRUE(WaitForWindowActive(f));
        EstmKeys::Process();
        EXPECT_EQ(f->Slip_Rec.DLV_YMD, c.StoredYmd);
        EXPECT_EQ(FixedToStr(f->Slip_Rec.DLV_YMD_STR), QString::fromUtf8(c.StoredText));
        EXPECT_EQ(f->ipdKijituYMD->isVisibleTo(f), c.StoredYmd > 0);
        if (c.StoredYmd == 0) {
            EXPECT_EQ(f->edtKijitu->AsString(), QString::fromUtf8(c.StoredText));
        }
        F->setProperty("qbTestClosing", true);
        F->Close();
        EstmKeys::Process();
        delete F.data();
    }
}

// F6 on a shown estimate deletes it after the question; the red "削除済"
// panel stands in the middle of the window at the size the user gave it.
TEST_F(EstmScreen, TheDeletedPanelStandsInTheMiddleOfTheWindow)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    int seq = 0;
    TFMQBIPESTM* f = ShowStoredEstimate(seq);
    ASSERT_TRUE(f->isActiveWindow());
    f->resize(f->width() + 300, f->height() + 160);
    EstmKeys::Process();
    EXPECT_FALSE(f->lblDeleted->isVisible());
    Boxes.clear();
    Answers.push_back(dmrYes);
    EstmKeys::Key(Qt::Key_F6);
    EstmKeys::Process();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("この見積書データを削除しますか？")});
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
    ASSERT_TRUE(f->lblDeleted->isVisible());
    EXPECT_EQ(f->lblDeleted->text(), QStringLiteral("削除済"));
    const QPoint mid = f->lblDeleted->geometry().center();
    EXPECT_LE(std::abs(mid.x() - f->rect().center().x()), 1) << mid.x() << " of " << f->width();
    EXPECT_LE(std::abs(mid.y() - f->rect().center().y()), 1) << mid.y() << " of " << f->height();
    EXPECT_EQ(f->lblDeleted->grab().toImage().pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(M->Mode, SMode_Disp);
}

// An estimate another workstation deletes while the question is up is not
// deleted again, yet the screen marks it "削除済" all the same, in display
// mode.
TEST_F(EstmScreen, AnEstimateDeletedElsewhereDuringTheQuestionIsMarkedDeleted)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    int seq = 0;
    TFMQBIPESTM* f = ShowStoredEstimate(seq);
    ASSERT_TRUE(f->isActiveWindow());
    TQBMessageDialogHook answer;
    answer = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        if (R.Text == QStringLiteral("この見積書データを削除しますか？")) {
            Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESMEISAI WHERE EST_SEQ = :S"), {seq});
            Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESDENPYO WHERE EST_SEQ = :S"), {seq});
        }
        return answer(R);
    });
    Boxes.clear();
    Answers.push_back(dmrYes);
    EstmKeys::Key(Qt::Key_F6);
    EstmKeys::Process();
    SetMessageDialogHook(answer);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("この見積書データを削除しますか？")});
    EXPECT_TRUE(f->lblDeleted->isVisible());
    EXPECT_EQ(M->Mode, SMode_Disp);
}

// "Ｅメール" (Ctrl+F2) on a stored estimate shown in the inquiry addresses
// the draft to the customer's contact, as the draft of an estimate being
// typed does; the tables keep no such address, the customer read again when
// the estimate was shown has it. The draft stores nothing.
TEST_F(EstmScreen, TheMailDraftOfAShownEstimateGoesToTheCustomersContact)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET AITE_EMAIL = 'kyaku@example.jp' WHERE CSTM_CD = :C"),
                    {kCstm});
    QStringList drafts;
    MailEstmHooks().Open = [&drafts](const QString& File) {
        QFile f(File);
        if (f.open(QIODevice::ReadOnly))
            drafts << QString::fromLatin1(f.readAll());
        return true;
    };
    struct Restore {
        ~Restore() { MailEstmHooks() = {}; }
    } restore;
    int seq = 0;
    TFMQBIPESTM* f = ShowStoredEstimate(seq);
    ASSERT_TRUE(f->isActiveWindow());
    ASSERT_EQ(M->Mode, SMode_Disp);
    ASSERT_TRUE(f->ControlButton(2) && f->ControlButton(2)->isEnabled()) << "Ｅメール is offered";
    const int stored = Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO"));
    Boxes.clear();
    EstmKeys::Key(Qt::Key_F2, Qt::ControlModifier);
    EstmKeys::Process();
    ASSERT_EQ(drafts.size(), 1) << Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(drafts[0].contains(QStringLiteral("\r\nTo:kyaku@example.jp\r\n"))) << drafts[0].left(200).toStdString();
    EXPECT_TRUE(Boxes.empty()) << Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), stored);
    EXPECT_EQ(Int(QStringLiteral("SELECT EST_SEQ FROM QB_ESDENPYO")), seq);
    EXPECT_EQ(M->Mode, SMode_Disp);
    EXPECT_EQ(EstmKeys::Focus(), f->edtNo);
}

// A company that does not use staff, a customer that still names a staff
// member the company no longer has: the e-mail draft taken while the
// estimate is typed goes out from a record without staff, as the stored
// estimate will be.
TEST_F(EstmScreen, AnOutputBeforeTheStoreCarriesNoStaffWhenStaffAreNotUsed)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET TANTO_CD = 3, BIL_CSTM_CD = CSTM_CD WHERE CSTM_CD = :C"),
                    {kCstm});
    StyleRow({{"EST_SEQ", 0}, {"LAYOUT_SEQ", 900005}, {"IS_EST_PRT_TANTO", 1}});
    const TMailDrafts drafts;
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 2);
    f->MailEstimate(false);
    EstmKeys::Process();
    ASSERT_EQ(drafts.Count, 1) << Texts().join(QLatin1Char('|')).toStdString();
    const TSlip_Rec sent = M->GetSlipRec(0);
    EXPECT_EQ(sent.TANTO_CD, 999999);
    EXPECT_EQ(FixedToStr(sent.TANTO_NM).trimmed(), QString());
    EXPECT_EQ(sent.DSP_TANTO_CD, 999999);
}

// The screen as shown: the trade-kind and tax-class lists three points
// smaller than the screen's font, the honorific one point smaller, the
// deleted banner two points larger than drawn, the figures in the
// proportional gothic.
TEST_F(EstmScreen, TheShownScreenTakesItsFonts)
{
    TFMQBIPESTM* f = Open();
    const int base = QFontInfo(f->edtCstmNM->font()).pointSize();
    EXPECT_EQ(QFontInfo(f->cbxTrade->font()).pointSize(), base - 3);
    EXPECT_EQ(QFontInfo(f->cbxKazei->font()).pointSize(), base - 3);
    EXPECT_EQ(QFontInfo(f->cbxKeisyo->font()).pointSize(), base - 1);
    EXPECT_EQ(f->lblDeleted->font().pointSize(), 24);
    for (QWidget* w : QList<QWidget*>{f->edtSuu, f->edtPrice1, f->edtGak, f->lblZeiGak, f->lblStockSu, f->lblNukiTotal,
                                      f->lblSotoZeiTotal, f->lblKomiTotal, f->lblUtiZeiTotal, f->lblTotal,
                                      f->lblZeiTotal}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->font().family(), QStringLiteral("IPAexGothic"));
    }
}

// The footer shows the stock of the line the focus is in: at once for a
// code typed on the empty row, and nothing once the focus left the lines.
TEST_F(EstmScreen, TheFootersStockFollowsTheFocusInTheLines)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_UNIT = '個' WHERE GOODS_SEQ = :G"), {kGoods});
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    f->edtGoodsCD->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtGoodsCD);
    EXPECT_TRUE(f->lblStockSu->Caption().isEmpty());
    EstmKeys::Type(QStringLiteral("G7"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    ASSERT_EQ(f->MList->Count(), 1);
    ASSERT_TRUE(f->pnlLine->isAncestorOf(EstmKeys::Focus())) << FocusName(f);
    EXPECT_TRUE(f->lblStockSu->Caption().endsWith(QStringLiteral("個"))) << f->lblStockSu->Caption().toStdString();
    EXPECT_EQ(f->lblStockRow->Caption(), QStringLiteral(" 1行目"));
    f->edtKenMei->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtKenMei);
    EXPECT_TRUE(f->lblStockSu->Caption().isEmpty()) << f->lblStockSu->Caption().toStdString();
    // Back in the line, it shows again.
    f->GoToGridForTest();
    EstmKeys::Process();
    EXPECT_TRUE(f->lblStockSu->Caption().endsWith(QStringLiteral("個"))) << f->lblStockSu->Caption().toStdString();
}

// In the display state the first paging key pages the lines while the
// focus stays on the hidden number field.
TEST_F(EstmScreen, APagingKeyOfTheDisplayStatePagesTheLines)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    {
        TFMQBIPESTM* f = Open();
        TypeCustomer(f);
        AddLine(f, 2);
        AddLine(f, 3);
        f->StoreEstimate();
        EstmKeys::Process();
        ASSERT_TRUE(f->LastStoreCommitted);
        delete F.data();
    }
    M->ClearSlipList();
    M->Mode = SMode_Disp;
    M->EstSeqNo = Int(QStringLiteral("SELECT EST_SEQ FROM QB_ESDENPYO"));
    auto* f = new TFMQBIPESTM(nullptr);
    F = f;
    f->SetMenuString(QStringLiteral("A1_2"));
    f->ExecuteEstmCR(M, {}, {}, {});
    ASSERT_TRUE(WaitForWindowActive(f));
    EstmKeys::Process();
    ASSERT_EQ(f->MList->Count(), 2);
    ASSERT_EQ(EstmKeys::Focus(), f->edtNo) << FocusName(f);
    const int row = f->sgrMeisai->Row();
    EstmKeys::Key(Qt::Key_Down);
    EstmKeys::Process();
    EXPECT_EQ(f->sgrMeisai->Row(), row + 1);
    EXPECT_EQ(EstmKeys::Focus(), f->edtNo) << FocusName(f);
    EstmKeys::Key(Qt::Key_Up);
    EstmKeys::Process();
    EXPECT_EQ(f->sgrMeisai->Row(), row);
}

// While the estimate prints no key of the screen is offered; afterwards
// the keys of the mode are back.
TEST_F(EstmScreen, TheKeysAreOffWhileTheEstimatePrints)
{
    StyleRow({{"EST_SEQ", 1}, {"LAYOUT_SEQ", 900005}, {"EST_TITLE1", "受渡期日"}, {"EST_TITLE2", "受渡場所"},
                       {"EST_TITLE3", "支払条件"}, {"EST_TITLE4", "有効期限"}, {"EST_GOODS_NM_TITLE", "品名・規格"},
                       {"EST_FONT", "ＭＳ 明朝"}, {"EST_JISYA_NM1", "見積商事株式会社"}});
    // The style in force names the fixed form, as a stored style selection has it.
    StyleRow({{"EST_SEQ", 0}, {"LAYOUT_SEQ", 900005}});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("estimate.pdf"));
    SetPdfOpenFunc([](const QString&) {});
    int asked = 0;
    bool keysDuring = true;
    SetSelPDFFileFunc([&, pdf](QString& Path, int& Flag) {
        ++asked;
        keysDuring = F->FunctionButton(4)->isEnabled() || F->ControlButton(5)->isEnabled()
                     || F->ControlButton(7)->isEnabled();
        Path = pdf;
        Flag = 0;
        return 1;
    });
    struct Reset {
        ~Reset() { ResetTestPdfHooks(); }
    } reset;
    TUpdateRights rights{QStringLiteral("A1_1")};
    TFMQBIPESTM* f = Open();
    f->SetMenuString(QStringLiteral("A1_1"));
    TypeCustomer(f);
    AddLine(f, 3);
    f->edtKenMei->SetFocus();
    EstmKeys::Process();
    EstmKeys::Key(Qt::Key_F5, Qt::ControlModifier);
    EstmKeys::Process();
    ASSERT_EQ(asked, 1);
    EXPECT_FALSE(keysDuring);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // The folder the file was written to is the one proposed next time.
    EXPECT_EQ(QDir(GetPdfFolder(QStringLiteral("ESTM"))).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_TRUE(f->FunctionButton(4)->isEnabled());
    EXPECT_TRUE(f->ControlButton(7)->isEnabled());
}

// After "PDF" (Ctrl+F5) the screen keeps the keys: the focus is back in the
// header field or the line it was in, and F4 stores the estimate at once.
// F4 also stores while the focus is on the hidden number field.
TEST_F(EstmScreen, AfterThePdfTheFocusIsBackAndF4Stores)
{
    StyleRow({{"EST_SEQ", 1}, {"LAYOUT_SEQ", 900005}, {"EST_TITLE1", "受渡期日"}, {"EST_TITLE2", "受渡場所"},
                       {"EST_TITLE3", "支払条件"}, {"EST_TITLE4", "有効期限"}, {"EST_GOODS_NM_TITLE", "品名・規格"},
                       {"EST_FONT", "ＭＳ 明朝"}, {"EST_JISYA_NM1", "見積商事株式会社"}});
    // The style in force names the fixed form, as a stored style selection has it.
    StyleRow({{"EST_SEQ", 0}, {"LAYOUT_SEQ", 900005}});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("estimate.pdf"));
    SetPdfOpenFunc([](const QString&) {});
    QStringList proposed;
    SetSelPDFFileFunc([pdf, &proposed](QString& Path, int& Flag) {
        proposed << QFileInfo(Path).fileName();
        Path = pdf;
        Flag = 0;
        return 1;
    });
    struct Reset {
        ~Reset() { ResetTestPdfHooks(); }
    } reset;
    TUpdateRights rights{QStringLiteral("A1_1")};
    enum Where { Header, Line, NumberField };
    for (const Where where : {Header, Line, NumberField}) {
        SCOPED_TRACE(where == Header ? "header" : where == Line ? "line" : "number field");
        TFMQBIPESTM* f = Open();
        f->SetMenuString(QStringLiteral("A1_1"));
        TypeCustomer(f);
        AddLine(f, 3);
        const int stored = Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO"));
        if (where == Line) {
            f->GoToGridForTest();
            EstmKeys::Process();
            ASSERT_TRUE(f->pnlLine->isAncestorOf(EstmKeys::Focus())) << FocusName(f);
        } else if (where == Header) {
            f->edtKenMei->SetFocus();
            EstmKeys::Process();
            ASSERT_EQ(EstmKeys::Focus(), f->edtKenMei) << FocusName(f);
        }
        if (where == NumberField) {
            f->edtNo->SetFocus();
            EstmKeys::Process();
            ASSERT_EQ(EstmKeys::Focus(), f->edtNo);
        } else {
            QFile::remove(pdf);
            EstmKeys::Key(Qt::Key_F5, Qt::ControlModifier);
            EstmKeys::Process();
            ASSERT_TRUE(QFileInfo::exists(pdf)) << Texts().join(QLatin1Char('|')).toStdString();
            // The file is proposed under the estimate's own name, without
            // the company's code.
            ASSERT_FALSE(proposed.isEmpty());
            EXPECT_TRUE(proposed.last().startsWith(QStringLiteral("御見積書(得意先A"))) << proposed.last().toStdString();
            if (where == Header)
                EXPECT_EQ(EstmKeys::Focus(), f->edtKenMei) << FocusName(f);
            else
                EXPECT_TRUE(f->pnlLine->isAncestorOf(EstmKeys::Focus())) << FocusName(f);
        }
        AfterCalls = 0;
        EstmKeys::Key(Qt::Key_F4);
        EstmKeys::Process();
        EstmKeys::Process();
        EXPECT_EQ(AfterCalls, 1) << FocusName(f) << " " << Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), stored + 1);
        delete F.data();
    }
}

// After the e-mail draft of the estimate on screen the focus is back in the
// header field or the line it was in, as after a print.
TEST_F(EstmScreen, AfterTheMailDraftTheFocusIsBack)
{
    const TMailDrafts drafts;
    for (const bool inLine : {false, true}) {
        SCOPED_TRACE(inLine ? "line" : "header");
        TFMQBIPESTM* f = Open();
        TypeCustomer(f);
        AddLine(f, 3);
        if (inLine) {
            f->GoToGridForTest();
        } else {
            f->edtKenMei->SetFocus();
        }
        EstmKeys::Process();
        const int before = drafts.Count;
        f->MailEstimate(false);
        EstmKeys::Process();
        EXPECT_EQ(drafts.Count, before + 1);
        if (inLine)
            EXPECT_TRUE(f->pnlLine->isAncestorOf(EstmKeys::Focus())) << FocusName(f);
        else
            EXPECT_EQ(EstmKeys::Focus(), f->edtKenMei) << FocusName(f);
        delete F.data();
    }
}

// "Ｅメール" (Ctrl+F2) on a new estimate without a customer: the customer
// code cannot be left without a valid customer, so the output goes no
// further; the user stays on the code and no draft is made.
TEST_F(EstmScreen, MailWithoutACustomerStaysOnTheCustomerCode)
{
    const TMailDrafts drafts;
    TUpdateRights rights{QStringLiteral("A1_1")};
    TFMQBIPESTM* f = Open(QStringLiteral("A1_1"));
    f->edtKenMei->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(f->Slip_Rec.CSTM_CD, 0);
    ASSERT_TRUE(f->ControlButton(2) && f->ControlButton(2)->isEnabled()) << "Ｅメール is offered";
    Boxes.clear();
    EstmKeys::Key(Qt::Key_F2, Qt::ControlModifier);
    EstmKeys::Process();
    EXPECT_TRUE(Boxes.empty()) << "the code is refused without a message";
    EXPECT_EQ(EstmKeys::Focus(), f->edtCstmCD) << FocusName(f);
    EXPECT_EQ(drafts.Count, 0);
}

// An output started while a field holds a value it refuses stops: the old
// value is back in the field, the user is there, and nothing goes out for
// the estimate as it stood before.
TEST_F(EstmScreen, AnOutputStopsOnAValueTheFieldRefuses)
{
    const TMailDrafts drafts;
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 3);
    f->edtCstmCD->SetFocus();
    EstmKeys::Process();
    f->edtCstmCD->SetAsString(QStringLiteral("55"));
    Boxes.clear();
    f->MailEstimate(false);
    EstmKeys::Process();
    EXPECT_EQ(drafts.Count, 0) << "no draft for the old customer";
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    EXPECT_EQ(EstmKeys::Focus(), f->edtCstmCD) << FocusName(f);
    // Taken, the same output goes out.
    f->MailEstimate(false);
    EstmKeys::Process();
    EXPECT_EQ(drafts.Count, 1);
}

// Stored with "見積書を印刷" ticked, the estimate prints on its printer; a
// printer that only writes files asks for the file with the name the
// estimate's "PDF" proposes and writes the estimate there. Cancelled, the
// estimate stays stored, nothing is written, nothing counts as printed and
// nothing is said.
TEST_F(EstmScreen, StoreAndPrintOnAPrinterThatOnlyWritesFilesAsksForTheFile)
{
    StyleRow({{"EST_SEQ", 1}, {"LAYOUT_SEQ", 900005}, {"EST_TITLE1", "受渡期日"}, {"EST_TITLE2", "受渡場所"},
                       {"EST_TITLE3", "支払条件"}, {"EST_TITLE4", "有効期限"}, {"EST_GOODS_NM_TITLE", "品名・規格"},
                       {"EST_FONT", "ＭＳ 明朝"}, {"EST_JISYA_NM1", "見積商事株式会社"}});
    // The style in force names the fixed form, as a stored style selection has it.
    StyleRow({{"EST_SEQ", 0}, {"LAYOUT_SEQ", 900005}});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    UseTestOfficePrinter();
    ASSERT_FALSE(Printer()->Current()->HasQueue) << "the test printer only writes files";
    SetPdfOpenFunc([](const QString&) {});
    QStringList proposed;
    bool answer = false;
    SetSelPDFFileFunc([&](QString& Path, int& Flag) {
        proposed << Path;
        Path = pdf;
        Flag = 0;
        return answer ? 1 : 0;
    });
    // What the print run says (a refusal would stand here).
    QStringList said;
    TssQRPrinter::MessageFunc = [&](const QString& Text) { said << Text; };
    struct Reset {
        ~Reset()
        {
            TssQRPrinter::MessageFunc = nullptr;
            ResetTestPdfHooks();
            ResetTestPrinter();
        }
    } reset;
    QBIPESTMHooks().AfterEstm = [this](TComponent*, bool, bool, int& Pattern) {
        ++AfterCalls;
        Pattern = 2; // store and print
        return 13;
    };
    TUpdateRights rights{QStringLiteral("A1_1")};
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "file chosen" : "cancelled");
        answer = chosen;
        proposed.clear();
        TFMQBIPESTM* f = Open();
        f->SetMenuString(QStringLiteral("A1_1"));
        TypeCustomer(f);
        AddLine(f, 3);
        const int stored = Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO"));
        Boxes.clear();
        said.clear();
        AfterCalls = 0;
        EstmKeys::Key(Qt::Key_F4);
        EstmKeys::Process();
        EstmKeys::Process();
        EXPECT_EQ(AfterCalls, 1);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), stored + 1);
        EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(proposed.size(), 1) << Texts().join(QLatin1Char('|')).toStdString();
        // Under the estimate's own name, without the company's code.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^御見積書\\(得意先A.*\\)\\d{14}\\.pdf$"))
                        .match(QFileInfo(proposed[0]).fileName())
                        .hasMatch())
            << proposed[0].toStdString();
        EXPECT_TRUE(Texts().isEmpty()) << Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QFileInfo::exists(pdf), chosen);
        EXPECT_EQ(f->LastPrintKey, chosen ? 13 : 3);
        if (chosen) {
            EXPECT_TRUE(TestPdfText(pdf).contains(QStringLiteral("得意先A"))) << TestPdfText(pdf).toStdString();
        }
        delete F.data();
    }
}

TEST_F(EstmScreen, LinesAreDeletedAfterTheQuestionAndInserted)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    for (int su : {1, 2, 3})
        AddLine(f, su);
    f->GridCtrl->RefreshAll();
    Boxes.clear();
    Answers.push_back(dmrNo);
    f->DeleteLine(1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("2行目を削除しますか？"));
    EXPECT_EQ(f->MList->Count(), 3);
    Answers.push_back(dmrYes);
    f->DeleteLine(1);
    ASSERT_EQ(f->MList->Count(), 2);
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(3));
    EXPECT_EQ(f->Slip_Rec.SOTO_TRD_GAK, Currency(4000));
    f->InsertLine(1);
    ASSERT_EQ(f->MList->Count(), 3);
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRADE_SEQ, 0);
    EXPECT_EQ(MeisaiList_Get(f->MList, 2).TRD_SU, Currency(3));
    // An empty inserted line is reported at the store.
    Boxes.clear();
    EXPECT_FALSE(f->CheckEstimate());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("取引区分を入力してください。"));
}

// A line operation leaves the field under edit first; a goods code that
// does not exist is refused there and the operation does nothing: no line
// inserted, deleted or pasted, no question, the user back in the code.
TEST_F(EstmScreen, LineOperationsDoNothingWhileTheGoodsCodeIsRefused)
{
    QBIPESTMHooks().LineMenu = [](TComponent*, const bool Enabled[5]) { return Enabled[2] ? 2 : -1; };
    const struct {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Mods;
    } cases[] = {
        {"insert", Qt::Key_Insert, Qt::ControlModifier},
        {"delete", Qt::Key_Delete, Qt::ControlModifier},
        {"paste", Qt::Key_F5, Qt::NoModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBIPESTM* f = Open();
        TypeCustomer(f);
        for (int su : {1, 2})
            AddLine(f, su);
        MeisaiList_Copy(f->MList, f->OldList);
        f->GridCtrl->RefreshAll();
        // The second line marked for the paste; the first one edited.
        f->GoToGridForTest();
        f->GridCtrl->SetCellPos(1, 1);
        EstmKeys::Process();
        f->MarkLine(1);
        f->GoToGridForTest();
        EstmKeys::Process();
        ASSERT_EQ(f->CurrRec.TRD_SU, Currency(1));
        f->edtGoodsCD->SetFocus();
        EstmKeys::Process();
        ASSERT_EQ(EstmKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        f->edtGoodsCD->selectAll();
        EstmKeys::Type(QStringLiteral("NOSUCH"));
        Boxes.clear();
        EstmKeys::Key(c.Key, c.Mods);
        EstmKeys::Process();
        EstmKeys::Process();
        EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? std::string() : Boxes[0].Text.toStdString());
        EXPECT_EQ(f->MList->Count(), 2);
        for (int i = 0; i < std::min(2, f->MList->Count()); ++i) {
            const TMeisai_Rec L = MeisaiList_Get(f->MList, i);
            EXPECT_EQ(L.TRD_SU, Currency(i + 1)) << i;
            EXPECT_EQ(FixedToStr(L.GOODS_CD), QStringLiteral("G7")) << i;
        }
        EXPECT_EQ(f->sgrMeisai->Row(), 0);
        EXPECT_EQ(EstmKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        EXPECT_EQ(f->edtGoodsCD->AsString(), QStringLiteral("G7"));
        delete F.data();
    }
}

// A set with two components and price rule 1: the set line carries the
// price, the components none; the set's quantity spreads to them.
TEST_F(EstmScreen, SetGoodsBringTheirComponents)
{
    AddSetGoods();
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    ASSERT_TRUE(f->ApplyGoodsCode(QStringLiteral("S8")));
    ASSERT_EQ(f->MList->Count(), 3);
    const TMeisai_Rec head = MeisaiList_Get(f->MList, 0);
    EXPECT_EQ(head.KND_SET_GOODS, 1);
    EXPECT_EQ(head.TRD_PRC1, Currency(5000));
    for (int i : {1, 2}) {
        const TMeisai_Rec c = MeisaiList_Get(f->MList, i);
        EXPECT_EQ(c.KND_SET_GOODS, 2) << i;
        EXPECT_EQ(c.TRD_PRC1, Currency()) << i;
        EXPECT_EQ(c.TRD_GAK, Currency()) << i;
    }
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(2));
    // The set's quantity 3 gives its components 6 and 3.
    TMeisai_Rec h = MeisaiList_Get(f->MList, 0);
    h.TRD_SU = Currency(3);
    MeisaiList_Update(f->MList, 0, h);
    f->SpreadSetQuantity(0);
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(6));
    EXPECT_EQ(MeisaiList_Get(f->MList, 2).TRD_SU, Currency(3));
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_GAK, Currency(15000));
    EXPECT_EQ(f->Slip_Rec.SOTO_TRD_GAK, Currency(15000));
}

// A set goods picked at a list start is a set as a typed one is: its
// components follow it with their quantity per set, and the set's price
// rule leaves them unpriced. Loaded again for a correction, the components
// still follow the set's quantity.
TEST_F(EstmScreen, ASetPickedAtAListStartIsASetAndStaysOneWhenLoaded)
{
    AddSetGoods();
    TUpdateRights rights{QStringLiteral("A1_2")};
    int customerLists = 0;
    QBIPESTMHooks().SelectCustomerList = [&](TComponent*, QStringList& Codes) {
        if (customerLists++ > 0)
            return 0;
        Codes = QStringList{QString::number(kCstm)};
        return 13;
    };
    QBIPESTMHooks().SelectGoodsList = [](TComponent*, int, const QString&, QStringList& Seqs) {
        Seqs = QStringList{QStringLiteral("8")};
        return 13;
    };
    M->Pattern = SPattern_LIST;
    auto kinds = [](TObj_List* L) {
        QVector<int> k;
        for (int i = 0; i < L->Count(); ++i)
            k << MeisaiList_Get(L, i).KND_SET_GOODS;
        return k;
    };
    {
        TFMQBIPESTM* f = Open();
        ASSERT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
        ASSERT_EQ(kinds(f->MList), (QVector<int>{1, 2, 2}));
        EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_PRC1, Currency(5000));
        EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(2));
        EXPECT_EQ(MeisaiList_Get(f->MList, 2).TRD_SU, Currency(1));
        for (int i : {1, 2})
            EXPECT_EQ(MeisaiList_Get(f->MList, i).TRD_PRC1, Currency()) << i;
        TMeisai_Rec h = MeisaiList_Get(f->MList, 0);
        h.TRD_SU = Currency(1);
        MeisaiList_Update(f->MList, 0, h);
        f->SpreadSetQuantity(0);
        f->StoreEstimate();
        EstmKeys::Process();
        ASSERT_TRUE(f->LastStoreCommitted);
        delete F.data();
    }
    QBIPESTMHooks().SelectCustomerList = nullptr;
    M->Pattern = SPattern_CODE;
    M->ClearSlipList();
    M->Mode = SMode_Disp;
    M->EstSeqNo = Int(QStringLiteral("SELECT EST_SEQ FROM QB_ESDENPYO"));
    auto* f = new TFMQBIPESTM(nullptr);
    F = f;
    f->SetMenuString(QStringLiteral("A1_2"));
    f->ExecuteEstmCR(M, {}, {}, {});
    ASSERT_TRUE(WaitForWindowActive(f));
    EstmKeys::Process();
    EstmKeys::Key(Qt::Key_F5);
    EstmKeys::Process();
    ASSERT_EQ(M->Mode, SMode_Edit);
    ASSERT_EQ(kinds(f->MList), (QVector<int>{1, 2, 2}));
    TMeisai_Rec h = MeisaiList_Get(f->MList, 0);
    h.TRD_SU = Currency(3);
    MeisaiList_Update(f->MList, 0, h);
    f->SpreadSetQuantity(0);
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(6));
    EXPECT_EQ(MeisaiList_Get(f->MList, 2).TRD_SU, Currency(3));
}

// A set turned into a return (trade kind 3) takes its components along, so
// that the whole set is returned.
TEST_F(EstmScreen, ASetTurnedIntoAReturnTakesItsComponentsAlong)
{
    AddSetGoods();
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    f->GoToGridForTest();
    EstmKeys::Process();
    ASSERT_TRUE(f->ApplyGoodsCode(QStringLiteral("S8")));
    ASSERT_EQ(f->MList->Count(), 3);
    // Line 1 is the set: its trade kind becomes 返品 (the list's third item).
    f->cbxTrade->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade);
    f->cbxTrade->SetItemIndex(2);
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    for (int i : {0, 1, 2})
        EXPECT_EQ(MeisaiList_Get(f->MList, i).TRADE_SEQ, 3) << "line " << i + 1;
}

// An estimate read from a peer PC is shown, corrected and taken over.
TEST_F(EstmScreen, AnImportedEstimateIsTakenOver)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    Row("QB_WKESDEN", {{"DATA_SEQ", 3}, {"EST_SEQ", 40}, {"EST_NO", "000040"}, {"EST_YMD", 20240415},
                       {"CSTM_CD", kCstm}, {"DLV_YMD", 20240415}, {"KND_TEMPDATA", 1}, {"KND_CMTX_SHIFT", 1},
                       {"TANTO_CD", 999999}, {"CLSS_CD", 999}, {"CSTM_CAT", 999}, {"KND_INP_DLV_YMD", 1},
                       {"YUKO_YMD", TFMQBIPESTM::ValidityText(20240430)}});
    Row("QB_WKESMEI", {{"DATA_SEQ", 3}, {"EST_SEQ", 40}, {"MEISAI_NO", 1}, {"GOODS_CD", "G7"}, {"INP_GOODS_CD", "G7"},
                       {"GOODS_SEQ", kGoods}, {"TRADE_SEQ", 1}, {"TRD_SU", 20000}, {"TRD_PRC1", 10000000},
                       {"TRD_GAK", 2000}, {"CMTX_RIT", 1000}, {"KND_KAZEI", 1}, {"KND_CMTX_SHIFT", 1}});
    M->ClearSlipList();
    M->Mode = SMode_Disp;
    M->DataSeq = 3;
    M->EstSeqNo = 40;
    auto* f = new TFMQBIPESTM(nullptr);
    F = f;
    f->SetMenuString(QStringLiteral("A1_2"));
    f->ExecuteEstmReadDataCR(M, {}, {}, {});
    ASSERT_TRUE(WaitForWindowActive(f));
    EstmKeys::Process();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("見積書の読込"));
    ASSERT_EQ(f->MList->Count(), 1);
    EstmKeys::Key(Qt::Key_F5);
    EstmKeys::Process();
    ASSERT_EQ(M->Mode, SMode_Edit) << Texts().join(QLatin1Char('|')).toStdString();
    f->StoreEstimate();
    EstmKeys::Process();
    EXPECT_TRUE(f->LastStoreCommitted) << Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO WHERE KND_TEMPDATA = 0")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_DATA_UPDATE FROM QB_WKESDEN WHERE DATA_SEQ = 3 AND EST_SEQ = 40")), 1);
    EXPECT_EQ(M->Mode, SMode_Disp);
}

// A quantity times price beyond nine digits leaves the line's amount cut to
// 999,999,999, which alone would pass; the store refuses the line with the
// amount check's text.
TEST_F(EstmScreen, AnAmountBeyondNineDigitsIsRefusedAtTheStore)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 1);
    TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
    L.TRD_PRC1 = Currency(600000000);
    L.TRD_SU = Currency(2);
    MeisaiList_Update(f->MList, 0, L);
    f->Recalc(-1);
    ASSERT_EQ(MeisaiList_Get(f->MList, 0).TRD_PRC1, Currency(600000000));
    ASSERT_EQ(MeisaiList_Get(f->MList, 0).TRD_GAK, Currency(999999999));
    Boxes.clear();
    EXPECT_FALSE(f->CheckEstimate());
    ASSERT_EQ(Boxes.size(), 1u) << Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("金額(数量×単価)の自動計算の結果が有効桁数を超えています。"));
}

} // namespace

// The PDF of an estimate is named from its customer, branch and honorific;
// what a file name cannot hold, and "..", never reach the file system.
TEST(EstmPdfName, NamedFromCustomerBranchAndHonorificAndMadeFitForAFile)
{
    struct Case {
        const char* Cstm;
        const char* Branch;
        const char* Keisyo;
        const char* Name;
    };
    const Case cases[] = {
        {"山田商事", "", "御中", "御見積書(山田商事 御中)"},
        {"山田商事 ", " 東京支店", "様", "御見積書(山田商事／東京支店 様)"},
        {"A/B\\C:D", "E*F?G", "", "御見積書(A_B_C_D／E_F_G )"},
        {"\"<x>|\"", "", "様", "御見積書(__x___ 様)"},
        {"..", "../..", "", "御見積書(_／___ )"},
    };
    for (const Case& c : cases) {
        const QString n = TFMQBIPESTM::PdfFileName(QString::fromUtf8(c.Cstm), QString::fromUtf8(c.Branch),
                                                   QString::fromUtf8(c.Keisyo));
        EXPECT_EQ(n, QString::fromUtf8(c.Name)) << c.Cstm;
        EXPECT_FALSE(n.contains(QStringLiteral(".."))) << c.Cstm;
        EXPECT_FALSE(n.contains(QLatin1Char('/'))) << c.Cstm;
    }
}

