// The sales and the purchase slip screens, twins on one slip frame: each
// lists, opens and names what belongs to its own side - the partner list of
// the code field, the ledger of its side under the side's menu id with the
// partner as the ledger's partner, the partner's information window, the
// input definition of its side and the tool captions.
#include "TDMQBPRMSLIP_Fixture.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/Classes.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBAPSLIPINFO.h"
#include "slips/QBIPRCVBase.h"
#include "slips/QBIPSLIP1.h"
#include "slips/QBIPSLIP2.h"
#include "shell/TObj_GridControl.h"
#include "support/ModalRun.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

// The using-declarations bring WidgetFixture's key and focus helpers into a public scope.
// GoodsSlipTwins derives from SlipModelDb, not from WidgetFixture, so it calls them without an
// object, as in TwinKeys::Process(); they must therefore stay static.
struct TwinKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

} // namespace

// Both sides are tested on one database and one model M. FSlip holds the one screen that is open,
// so a test deletes it before it calls Open for the other side, and TearDown deletes what a failed
// assertion left behind.
class GoodsSlipTwins : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        // Credit sales (selection 2) and credit purchases (selection 6).
        Row("QB_TRADKIND", {{"TRADE_SEQ", 1}, {"TRADE_NO", 1}, {"TRADE_TYPE", 201}, {"KND_SEL_TRADE", 2},
                            {"KND_TRADE", 1}, {"TRADE_SNM", QStringLiteral("売上")}, {"WTAX", "1"}, {"DSP_ORDER", 1}});
        Row("QB_TRADKIND", {{"TRADE_SEQ", 601}, {"TRADE_NO", 1}, {"TRADE_TYPE", 601}, {"KND_SEL_TRADE", 6},
                            {"KND_TRADE", 1}, {"TRADE_SNM", QStringLiteral("仕入")}, {"WTAX", "5"}, {"DSP_ORDER", 1}});
        // Customer 1 and supplier 1: one code, two partners.
        Row("QB_TOKUMSTR", {{"CSTM_CD", 1}, {"CSTM_NM", "得意先A"}, {"BIL_CSTM_CD", 1}, {"IS_USE_KAKE", 1}, {"IS_USE_GENKIN", 1}});
        // The link rows of both partners carry LINK_CD 0, the value that TLK_EXEINFO.LinkCd gets
        // further down; change the two together.
        Row("QB_TOKULINK", {{"CSTM_CD", 1}, {"LINK_CD", 0}});
        Row("QB_SIREMSTR", {{"CSTM_CD", 1}, {"CSTM_NM", "仕入先A"}, {"IS_USE_GENKIN", 1}, {"IS_USE_KAKE", 1},
                            {"KND_CMTX_SHIFT", 1}, {"KND_CMTX_HASU", 1}});
        Row("QB_SIRELINK", {{"CSTM_CD", 1}, {"LINK_CD", 0}, {"IS_DSP", 1}});
        for (int ym : {202404, 202405, 202406}) {
            Row("QB_TOKUAMNT", {{"CSTM_CD", 1}, {"PROC_YM", ym}});
            Row("QB_SIREAMNT", {{"CSTM_CD", 1}, {"PROC_YM", ym}});
        }
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                                       "NEW_CMTX_RIT2 = 800, KND_UR_INP = 1, KND_SI_INP = 1, IS_SOKO_STOCK = 0"));
        OpenMonth(202404);
        // The UPDATE went straight to the database, so the model's data sets are closed and the
        // control record is read again before a screen uses them.
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
        TLK_EXEINFO.LinkCd = 0;
        TLK_EXEINFO.WorkYmd = kWorkYmd;
        TLK_EXEINFO.PcRole = 2;
        // The ledgers of both sides are offered to this role.
        if (!TLK_EXEINFO.UseMenuIdList) {
            // The list is made here only if the base left none. FOwnMenus then owns it, and its
            // being set tells TearDown to put the global pointer back to null.
            FOwnMenus.reset(new TStringList);
            TLK_EXEINFO.UseMenuIdList = FOwnMenus.get();
        }
        for (const char* m : {"E1_1", "E2_1"})
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(m));
    }
    void TearDown() override
    {
        delete FSlip.data();
        TwinKeys::Process();
        for (const char* m : {"E1_1", "E2_1"}) {
            const int i = TLK_EXEINFO.UseMenuIdList->IndexOf(QString::fromLatin1(m));
            if (i >= 0)
                TLK_EXEINFO.UseMenuIdList->Delete(i);
        }
        if (FOwnMenus)
            TLK_EXEINFO.UseMenuIdList = nullptr;
        // The ledger hook of the first test holds references to that test's local variables. The
        // hooks outlive the test, so they are emptied here even when an assertion ended it early.
        QBMoneySlipHooks() = TQBMoneySlipHooks{};
        ResetQBIPSLIP1Hooks();
        SlipModelDb::TearDown();
    }
    // A new credit slip of the side on screen, the focus in its partner
    // code.
    TFMQBIPSlipFrame* Open(bool Sales)
    {
        M->Initialize();
        M->Mode = SMode_New;
        M->Menu = Sales ? SMenu_KakeUri : SMenu_KakeSiire;
        M->Pattern = SPattern_CODE;
        M->Init_YMD = kWorkYmd;
        if (Sales) {
            auto* f = new TFMQBIPSLIP1(nullptr);
            FSlip = f;
            f->ExecuteIP(M);
        } else {
            auto* f = new TFMQBIPSLIP2(nullptr);
            FSlip = f;
            f->AfterSlipAsk = [](int, bool) { return Word(13); };
            f->ExecuteIP(M);
        }
        EXPECT_TRUE(WaitForWindowActive(FSlip));
        TwinKeys::Process();
        return FSlip;
    }

    QPointer<TFMQBIPSlipFrame> FSlip;
    std::unique_ptr<TStringList> FOwnMenus;
};

TEST_F(GoodsSlipTwins, EachTwinListsOpensAndNamesItsOwnSide)
{
    // What differs between the sides. InfoWindow is empty for purchases because the supplier
    // window is asked for through the SiireInfo hook, so no modal form opens and the code given to
    // the hook is checked instead.
    const struct Side {
        const char* Name;
        bool Sales;
        const char* List;
        const char* Tool6;
        const char* LedgerView;
        const char* LedgerMenu;
        const char* InfoWindow;
        bool SalesDefinition;
    } sides[] = {
        {"sales", true, "TFMQBSLTOKU", "得意先情報", "URIAGE", "E1_1", "TFMQBCFTOKUINFO", true},
        {"purchase", false, "TFMQBSLSIIRE", "仕入先情報", "SIIRE", "E2_1", "", false},
    };
    QString view, menu;
    int partner = 0, billing = 0, info = 0;
    for (const Side& s : sides) {
        SCOPED_TRACE(s.Name);
        TFMQBIPSlipFrame* f = Open(s.Sales);
        ASSERT_TRUE(f);
        QWidget* code = s.Sales ? static_cast<QWidget*>(static_cast<TFMQBIPSLIP1*>(f)->edtCstmCD)
                                : static_cast<QWidget*>(static_cast<TFMQBIPSLIP2*>(f)->edtCstmCD);
        ASSERT_EQ(TwinKeys::Focus(), code);
        EXPECT_EQ(ModalFormOpenedBy([] { TwinKeys::Key(Qt::Key_F2); }), QString::fromLatin1(s.List));
        // The partner list took the activation. The slip window is made active and its code field
        // focused again, since the 1 typed next would otherwise go elsewhere.
        ActivateShownWindow(f);
        code->setFocus();
        TwinKeys::Process();
        ASSERT_EQ(TwinKeys::Focus(), code);
        TwinKeys::Type(QStringLiteral("1"));
        TwinKeys::Key(Qt::Key_Return);
        TwinKeys::Process();
        const int cstm = s.Sales ? static_cast<TFMQBIPSLIP1*>(f)->Slip_Rec.CSTM_CD
                                 : static_cast<TFMQBIPSLIP2*>(f)->Slip_Rec.CSTM_CD;
        ASSERT_EQ(cstm, 1);
        EXPECT_EQ(f->btnTb6->Caption(), QString::fromUtf8(s.Tool6));
        EXPECT_EQ(f->btnTb1->Caption(), QStringLiteral("元帳"));
        EXPECT_EQ(f->btnTb4->Caption(), QStringLiteral("入力定義"));

        // Reads the menu id at the moment the ledger is asked for. The screen carries the ledger's
        // id, E1_1 or E2_1, during the call, and B1_1 must be back once Click returns.
        QBMoneySlipHooks().Ledger = [&](TComponent* Owner, const QString& W, int C, int B, int) {
            view = W;
            partner = C;
            billing = B;
            menu = dynamic_cast<TFMWGPR_001*>(Owner)->MenuString();
        };
        QBMoneySlipHooks().SiireInfo = [&](TComponent*, int Code) { info = Code; };
        view.clear();
        menu.clear();
        // Cleared for each side, so that values left by the sales turn cannot pass the purchase
        // turn.
        partner = billing = info = 0;
        f->SetMenuString(QStringLiteral("B1_1"));
        f->btnTb1->Click();
        EXPECT_EQ(view, QString::fromLatin1(s.LedgerView));
        EXPECT_EQ(menu, QString::fromLatin1(s.LedgerMenu));
        EXPECT_EQ(partner, 1);
        EXPECT_EQ(billing, 1) << "the partner bills itself";
        EXPECT_EQ(f->MenuString(), QStringLiteral("B1_1")) << "the screen's own id comes back";

        EXPECT_EQ(ModalFormOpenedBy([f] { f->btnTb6->Click(); }), QString::fromLatin1(s.InfoWindow));
        EXPECT_EQ(info, s.Sales ? 0 : 1) << "the supplier window through its entry";
        {
            // The one-time partner offers its window while the slip is typed.
            int& code = s.Sales ? static_cast<TFMQBIPSLIP1*>(f)->Slip_Rec.CSTM_CD
                                : static_cast<TFMQBIPSLIP2*>(f)->Slip_Rec.CSTM_CD;
            code = 999999;
            info = 0;
            EXPECT_EQ(ModalFormOpenedBy([f] { f->btnTb6->Click(); }), QString::fromLatin1(s.InfoWindow));
            EXPECT_EQ(info, s.Sales ? 0 : 999999);
            code = 1;
        }

        int definitions = 0;
        // Starts as the opposite of what is expected, so the check fails if no definition dialog
        // was seen.
        bool salesDefinition = !s.SalesDefinition;
        QObject scope;
        // The poll is set up before the click because the click does not return while the dialog
        // is modal. It finds the dialog from inside that loop, notes its FKbn, closes it and ends
        // by returning true.
        PollUntil(&scope, [&] {
            auto* d = dynamic_cast<TFMQBAPSLIPINFO*>(QApplication::activeModalWidget());
            if (!d)
                return false;
            ++definitions;
            salesDefinition = d->FKbn == QLatin1String("T");
            d->Close();
            return true;
        });
        f->btnTb4->Click();
        TwinKeys::Process();
        EXPECT_EQ(definitions, 1);
        EXPECT_EQ(salesDefinition, s.SalesDefinition);

        // The partner screens come without their entries: the guide line
        // says so instead of opening the other side's.
        QBMoneySlipHooks() = TQBMoneySlipHooks{};
        f->btnTb1->Click();
        EXPECT_EQ(f->GuideMessage(), QStringLiteral("「元帳」の画面はこの版ではまだ用意されていません。"));
        // Of the two information windows only the supplier's depends on a hook; the customer's
        // opened above as a form of its own.
        if (!s.Sales) {
            f->btnTb6->Click();
            EXPECT_EQ(f->GuideMessage(), QStringLiteral("「仕入先情報」の画面はこの版ではまだ用意されていません。"));
        }
        if (s.Sales)
            static_cast<TFMQBIPSLIP1*>(f)->MList->Clear();
        else
            static_cast<TFMQBIPSLIP2*>(f)->Calc.MList->Clear();
        delete FSlip.data();
        TwinKeys::Process();
    }
}

// Each twin: the line editor takes the colour of the row it edits. The
// sales grid itself with the focus drops the last field's guide line and
// shows the grid's keys.
TEST_F(GoodsSlipTwins, TheLineEditorAndTheGridOnEachTwin)
{
    for (const bool sales : {true, false}) {
        SCOPED_TRACE(sales ? "sales" : "purchase");
        TFMQBIPSlipFrame* f = Open(sales);
        ASSERT_TRUE(f);
        TwinKeys::Type(QStringLiteral("1"));
        TwinKeys::Key(Qt::Key_Return);
        TwinKeys::Process();
        // Odd rows are grey and even rows white. The order 1, 0, 3 goes from grey to white and
        // back to grey, so a colour that is set once and kept fails.
        for (const int row : {1, 0, 3}) {
            f->GridCtrl->OnRowEnter(nullptr, 0, row, 0, true);
            EXPECT_EQ(f->pnlLine->palette().color(QPalette::Window), row % 2 == 1 ? QColor(0xF7, 0xF7, 0xF7) : QColor(Qt::white))
                << row;
        }
        if (sales) {
            // A guide line is set and the F5 caption emptied by hand, so that both expectations
            // below hold only if something changes them when the grid takes the focus.
            f->DspGuideMessage(QStringLiteral("得意先を入力してください。"));
            f->btnF5->SetCaption(QString());
            // A click on the first row's number.
            QTest::mouseClick(f->sgrMeisai, Qt::LeftButton, {}, QPoint(8, 8));
            TwinKeys::Process();
            ASSERT_EQ(TwinKeys::Focus(), f->sgrMeisai);
            EXPECT_TRUE(f->GuideMessage().isEmpty()) << f->GuideMessage().toStdString();
            EXPECT_FALSE(f->btnF5->Caption().isEmpty()) << "the grid's keys";
        }
        delete FSlip.data();
        TwinKeys::Process();
    }
}

// F5 on a new slip's head copies the partner's last slip of the side on
// screen: each side finds its own, never the other side's slip of the same
// partner code, and keeps the date of the new slip.
template <class Screen>
static void CopyPartnersLastSlipByF5(Screen* F, std::deque<TssMDialogModalResult>& Answers, const QString& Own)
{
    // A template, because each screen class has its own Slip_Rec and edtCstmCD. An ASSERT in here
    // leaves only this function; the caller goes on to its own checks and deletes the screen.
    F->edtCstmCD->setFocus();
    TwinKeys::Process();
    TwinKeys::Type(QStringLiteral("1"));
    TwinKeys::Key(Qt::Key_Return);
    TwinKeys::Process();
    ASSERT_EQ(F->Slip_Rec.CSTM_CD, 1);
    // F5 has to be pressed in the head of the slip. If Enter led elsewhere than to the slip number
    // or into the date, the slip number is focused.
    if (TwinKeys::Focus() != F->edtSlipNo && !F->ipdYMD->isAncestorOf(TwinKeys::Focus())) {
        F->edtSlipNo->setFocus();
        TwinKeys::Process();
    }
    const int ymd = F->Slip_Rec.TRD_YMD;
    // Queued before F5, since the question is answered while the key is being handled.
    Answers.push_back(dmrOk);
    TwinKeys::Key(Qt::Key_F5);
    TwinKeys::Process();
    EXPECT_EQ(FixedToStr(F->Slip_Rec.DENPYO_OTLN), Own);
    EXPECT_EQ(F->Slip_Rec.CSTM_CD, 1);
    EXPECT_EQ(F->Slip_Rec.TRD_YMD, ymd) << "the new slip's date stays";
    EXPECT_EQ(FixedToStr(F->Slip_Rec.DENPYO_ID), QString()) << "a new slip, not the copied one";
}

TEST_F(GoodsSlipTwins, F5CopiesThePartnersLastSlipOfItsOwnSide)
{
    // Partner code 1 has an earlier credit slip on each side, told apart by
    // their outlines.
    for (const auto& t : {std::make_pair("QB_URDENPYO", 2), std::make_pair("QB_SIDENPYO", 6)}) {
        // t.second is both the stored KND_DENPYO_INP and the mark of the side, 2 for sales and 6
        // for purchases. The two slips share partner, date and slip number, so the outline is what
        // shows which one was copied.
        const bool sales = t.second == 2;
        Row(QString::fromLatin1(t.first),
            {{"DENPYO_ID", sales ? "20240410000000001" : "20240410000000002"}, {"DENPYO_SEQ", 1},
             {"KND_DENPYO_INP", t.second}, {"KND_MEISAI_INP", 1}, {"CSTM_CD", 1}, {"TRD_YMD", 20240410},
             {"SLIP_NO", "7"}, {"KND_CMTX_SHIFT", 1}, {"IS_MUKO", 0},
             {"DENPYO_OTLN", sales ? QStringLiteral("売上の前回") : QStringLiteral("仕入の前回")}});
    }
    for (bool sales : {true, false}) {
        SCOPED_TRACE(sales ? "sales" : "purchase");
        TFMQBIPSlipFrame* f = Open(sales);
        ASSERT_TRUE(f);
        if (sales)
            CopyPartnersLastSlipByF5(static_cast<TFMQBIPSLIP1*>(f), Answers, QStringLiteral("売上の前回"));
        else
            CopyPartnersLastSlipByF5(static_cast<TFMQBIPSLIP2*>(f), Answers, QStringLiteral("仕入の前回"));
        // An answer still queued would mean that F5 asked nothing, and the other side's turn could
        // then use it up.
        EXPECT_TRUE(Answers.empty()) << "the question was asked";
        if (sales)
            static_cast<TFMQBIPSLIP1*>(f)->MList->Clear();
        else
            static_cast<TFMQBIPSLIP2*>(f)->Calc.MList->Clear();
        delete FSlip.data();
        TwinKeys::Process();
    }
}
