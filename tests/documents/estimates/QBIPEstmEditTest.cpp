// The estimate input screen's editing aids: the line menu, F1 through the
// parts of a date, F3 between the tax methods, the rate notice after a date
// change, the overwrite rules of a contracted estimate and the per-user
// settings of the menu bar.
#include "EstmScreenFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"

#include <QAction>
#include <array>
#include <QMenu>

namespace {

class EstmEdit : public EstmScreenDb {
protected:
    TFMQBIPESTM* Open()
    {
        auto* f = new TFMQBIPESTM(nullptr);
        F = f;
        f->ExecuteIP(M);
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
    void TypeCustomer(TFMQBIPESTM* f)
    {
        ASSERT_EQ(EstmKeys::Focus(), f->edtCstmCD);
        EstmKeys::Type(QStringLiteral("1"));
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
        ASSERT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    }
    void AddLine(TFMQBIPESTM* f, int Su)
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
    }
    QList<int> Quantities(TFMQBIPESTM* f) const
    {
        QList<int> q;
        for (int i = 0; i < f->MList->Count(); ++i)
            q << int(MeisaiList_Get(f->MList, i).TRD_SU.ToDouble());
        return q;
    }
    // Walks with Enter until the focus is in W (at most 30 keys).
    void EnterUntil(QWidget* W)
    {
        for (int i = 0; i < 30 && !(W == EstmKeys::Focus() || W->isAncestorOf(EstmKeys::Focus())); ++i) {
            EstmKeys::Key(Qt::Key_Return);
            EstmKeys::Process();
        }
    }
    // Stores an estimate of one line through the screen and reopens it in
    // display mode under "A1_2".
    TFMQBIPESTM* StoredAndShown()
    {
        {
            TFMQBIPESTM* f = Open();
            TypeCustomer(f);
            AddLine(f, 2);
            QBIPESTMHooks().AfterEstm = [](TComponent*, bool, bool, int& Pattern) {
                Pattern = 1;
                return 13;
            };
            f->StoreEstimate();
            EstmKeys::Process();
            EXPECT_TRUE(f->LastStoreCommitted);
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
        EXPECT_TRUE(WaitForWindowActive(f));
        EstmKeys::Process();
        return f;
    }

    QPointer<TFMQBIPESTM> F;
};

// F5 in a line opens the line menu; moving, copying and pasting put the
// marked line where the cell is, and the marks end with the paste.
TEST_F(EstmEdit, TheLineMenuMovesCopiesAndPastesLines)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    for (int su : {1, 2, 3})
        AddLine(f, su);
    f->GridCtrl->RefreshAll();
    std::vector<int> items;
    std::vector<std::array<bool, 5>> offered;
    QBIPESTMHooks().LineMenu = [&](TComponent*, const bool Enabled[5]) {
        offered.push_back({Enabled[0], Enabled[1], Enabled[2], Enabled[3], Enabled[4]});
        if (items.empty())
            return -1;
        const int i = items.front();
        items.erase(items.begin());
        return i;
    };
    auto menuAt = [&](int Row, int Item) {
        f->GoToGridForTest();
        f->GridCtrl->SetCellPos(1, Row);
        EstmKeys::Process();
        ASSERT_TRUE(f->pnlLine->isAncestorOf(EstmKeys::Focus()) || EstmKeys::Focus() == f->sgrMeisai);
        items.push_back(Item);
        EstmKeys::Key(Qt::Key_F5);
        EstmKeys::Process();
    };
    // Nothing marked: paste is not offered.
    menuAt(0, -1);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], (std::array<bool, 5>{true, true, false, true, true}));
    // Move line 1 (quantity 1) below line 3.
    menuAt(0, 0);
    EXPECT_EQ(f->FCopyMode, 1);
    EXPECT_EQ(f->FCopyRow, 0);
    menuAt(3, 2);
    EXPECT_EQ(Quantities(f), (QList<int>{2, 3, 1}));
    EXPECT_EQ(f->FCopyMode, 0);
    // Copy line 2 (quantity 3) before line 1.
    menuAt(1, 1);
    EXPECT_EQ(f->FCopyMode, 2);
    menuAt(0, 2);
    EXPECT_EQ(Quantities(f), (QList<int>{3, 2, 3, 1}));
    EXPECT_EQ(f->Slip_Rec.SOTO_TRD_GAK, Currency(9000));
    // The empty row below offers only paste (nothing is marked now).
    offered.clear();
    menuAt(4, -1);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], (std::array<bool, 5>{false, false, false, false, false}));
    // Insert from the menu; a mark ends with it.
    menuAt(1, 0);
    menuAt(1, 3);
    EXPECT_EQ(f->MList->Count(), 5);
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRADE_SEQ, 0);
    EXPECT_EQ(f->FCopyMode, 0);
}

// A moved component that leaves its set becomes an ordinary line; its set
// parent keeps the rest.
TEST_F(EstmEdit, APastedComponentOutsideItsSetIsOrdinary)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    for (int su : {1, 2, 3, 4})
        AddLine(f, su);
    TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
    L.KND_SET_GOODS = 1;
    MeisaiList_Update(f->MList, 0, L);
    for (int i : {1, 2}) {
        L = MeisaiList_Get(f->MList, i);
        L.KND_SET_GOODS = 2;
        MeisaiList_Update(f->MList, i, L);
    }
    f->GridCtrl->RefreshAll();
    f->GoToGridForTest();
    f->GridCtrl->SetCellPos(1, 1);
    EstmKeys::Process();
    f->MarkLine(1);
    f->GridCtrl->SetCellPos(1, 4);
    EstmKeys::Process();
    f->PasteLine();
    ASSERT_EQ(Quantities(f), (QList<int>{1, 3, 4, 2}));
    QList<int> kinds;
    for (int i = 0; i < f->MList->Count(); ++i)
        kinds << MeisaiList_Get(f->MList, i).KND_SET_GOODS;
    EXPECT_EQ(kinds, (QList<int>{1, 2, 0, 0}));
}

// F6 on the trade kind of the empty row copies the line above: a line
// entered by goods takes copies of its warehouse lines, any other none; the
// copy's list is its own.
TEST_F(EstmEdit, TheCopyOfThePreviousLineDuplicatesItsWarehouseLinesOnlyForGoodsEntry)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 2);
    {
        TMeisai_Rec first = MeisaiList_Get(f->MList, 0);
        ASSERT_NE(first.Soko_List, nullptr);
        TSokoMeisai_Rec w{};
        w.UKE_SOKO_CD = 5;
        w.TRD_SU = Currency(2);
        first.Soko_List->Add(w);
    }
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        while (f->MList->Count() > 1) {
            MeisaiList_Delete(f->MList, f->MList->Count() - 1);
            if (f->OldList->Count() > 1)
                MeisaiList_Delete(f->OldList, f->OldList->Count() - 1);
        }
        MeisaiList_Copy(f->MList, f->OldList);
        f->Slip_Rec.KND_MEISAI_INP = kind;
        f->GridCtrl->RefreshAll();
        f->GoToGridForTest();
        f->GridCtrl->SetCellPos(1, 1);
        EstmKeys::Process();
        f->cbxTrade->SetFocus();
        EstmKeys::Process();
        ASSERT_EQ(EstmKeys::Focus(), f->cbxTrade);
        EstmKeys::Key(Qt::Key_F6);
        EstmKeys::Process();
        ASSERT_EQ(f->MList->Count(), 2);
        ASSERT_EQ(f->OldList->Count(), 2);
        const TMeisai_Rec copy = MeisaiList_Get(f->MList, 1);
        const TMeisai_Rec old = MeisaiList_Get(f->OldList, 1);
        EXPECT_EQ(copy.TRD_SU, Currency(2));
        ASSERT_NE(copy.Soko_List, nullptr);
        ASSERT_NE(old.Soko_List, nullptr);
        const int want = kind == 1 ? 1 : 0;
        EXPECT_EQ(copy.Soko_List->Count(), want);
        EXPECT_EQ(old.Soko_List->Count(), want);
        const TObj_List* source = MeisaiList_Get(f->MList, 0).Soko_List;
        EXPECT_NE(copy.Soko_List, source) << "the copy owns its own list";
        EXPECT_EQ(source->Count(), 1) << "the line above keeps its warehouse line";
        if (want == 1) {
            TSokoMeisai_Rec w{};
            copy.Soko_List->ItemByIndex(0, w);
            EXPECT_EQ(w.UKE_SOKO_CD, 5);
            EXPECT_EQ(w.TRD_SU, Currency(2));
        }
    }
}

// F1 inside a date goes back part by part; from the next stop it lands on
// the creation date's day.
TEST_F(EstmEdit, F1WalksBackThroughTheDateParts)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    EnterUntil(f->ipdMakeYMD);
    ASSERT_TRUE(f->ipdMakeYMD->isAncestorOf(EstmKeys::Focus()));
    while (EstmKeys::Focus() != f->ipdMakeYMD->DayEdit() && f->ipdMakeYMD->isAncestorOf(EstmKeys::Focus())) {
        EstmKeys::Key(Qt::Key_Return);
        EstmKeys::Process();
    }
    ASSERT_EQ(EstmKeys::Focus(), f->ipdMakeYMD->DayEdit());
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    QWidget* next = EstmKeys::Focus();
    ASSERT_FALSE(f->ipdMakeYMD->isAncestorOf(next));
    EstmKeys::Key(Qt::Key_F1);
    EstmKeys::Process();
    EXPECT_EQ(EstmKeys::Focus(), f->ipdMakeYMD->DayEdit());
    EstmKeys::Key(Qt::Key_F1);
    EstmKeys::Process();
    EXPECT_EQ(EstmKeys::Focus(), f->ipdMakeYMD->MonthEdit());
    EstmKeys::Key(Qt::Key_F1);
    EstmKeys::Process();
    EXPECT_EQ(EstmKeys::Focus(), f->ipdMakeYMD->YearEdit());
    // From the first part F1 goes to the previous stop, out of the date.
    EstmKeys::Key(Qt::Key_F1);
    EstmKeys::Process();
    EXPECT_FALSE(f->ipdMakeYMD->isAncestorOf(EstmKeys::Focus()));
    EXPECT_EQ(f->Slip_Rec.EST_YMD, 20240415);
}

// F3 on the number switches between tax excluded and included, and the
// totals follow; the guide line keeps the field's own guide.
TEST_F(EstmEdit, F3SwitchesTheTaxMethod)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 1);
    EXPECT_EQ(f->Slip_Rec.EST_GOKEI_GAK, Currency(1100));
    EnterUntil(f->edtEstNo);
    ASSERT_EQ(EstmKeys::Focus(), f->edtEstNo);
    const QString guide = f->GuideMessage();
    EstmKeys::Key(Qt::Key_F3);
    EstmKeys::Process();
    EXPECT_EQ(f->Slip_Rec.KND_CMTX_SHIFT, 2);
    EXPECT_TRUE(f->FunctionButton(3)->Caption().startsWith(QStringLiteral("外税方式")));
    EXPECT_EQ(f->GuideMessage(), guide);
    EstmKeys::Key(Qt::Key_F3);
    EstmKeys::Process();
    EXPECT_EQ(f->Slip_Rec.KND_CMTX_SHIFT, 1);
    EXPECT_TRUE(f->FunctionButton(3)->Caption().startsWith(QStringLiteral("内税方式")));
    EXPECT_EQ(f->GuideMessage(), guide);
    EXPECT_EQ(f->Slip_Rec.EST_GOKEI_GAK, Currency(1100));
}

// A creation date across the change of the rate table renews the rates of
// date-judged goods and says so; with a delivery date nothing changes.
TEST_F(EstmEdit, ACreationDateAcrossTheRateChangeRenewsTheRates)
{
    TFMQBIPESTM* f = Open();
    TypeCustomer(f);
    AddLine(f, 1);
    ASSERT_EQ(MeisaiList_Get(f->MList, 0).CMTX_RIT, Currency(10));
    // No delivery date: the creation date decides the rates.
    f->Slip_Rec.DLV_YMD = 0;
    Boxes.clear();
    ASSERT_TRUE(f->ApplyMakeDate(20190901));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Text.startsWith(QStringLiteral("「作成日」を変更したことで消費税率を「日付判定」する商品の")))
        << Boxes[0].Text.toStdString();
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).CMTX_RIT, Currency(8));
    EXPECT_EQ(f->Slip_Rec.EST_GOKEI_GAK, Currency(1080));
    // Within the same table: no notice.
    Boxes.clear();
    ASSERT_TRUE(f->ApplyMakeDate(20190902));
    EXPECT_TRUE(Boxes.empty());
    // A delivery date decides the rates: the creation date changes none.
    ASSERT_TRUE(f->ApplyDeliveryDate(20240420));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Text.startsWith(QStringLiteral("「引渡期日」を")));
    Boxes.clear();
    ASSERT_TRUE(f->ApplyMakeDate(20240410));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).CMTX_RIT, Currency(10));
}

// A contracted estimate: a delivery date moved before the processing month,
// or a stored one there, refuses the store; otherwise the overwrite question
// warns of the sales slip, and No stores nothing.
TEST_F(EstmEdit, AContractedEstimateIsOverwrittenOnlyInTheOpenMonths)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    TFMQBIPESTM* f = StoredAndShown();
    ASSERT_EQ(f->MList->Count(), 1);
    const int seq = Int(QStringLiteral("SELECT EST_SEQ FROM QB_ESDENPYO"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESDENPYO SET IS_TASSEI = 1, DLV_YMD = 20240420"));
    M->CloseDataSets();
    EstmKeys::Key(Qt::Key_F5);
    EstmKeys::Process();
    ASSERT_EQ(M->Mode, SMode_Edit);
    const QString contracted = QStringLiteral("当見積書は売上成約済みとなっています。\n");
    // (a) the entered delivery date lies before the processing month.
    f->Slip_Rec.DLV_YMD = 20240320;
    Boxes.clear();
    f->StoreEstimate();
    EstmKeys::Process();
    ASSERT_FALSE(Boxes.empty());
    EXPECT_TRUE(Boxes[0].Text.startsWith(contracted + QStringLiteral("そのため、入力された受渡期日では保存で")));
    EXPECT_TRUE(f->ipdKijituYMD->isAncestorOf(EstmKeys::Focus()));
    // (b) the stored one does.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESDENPYO SET DLV_YMD = 20240320"));
    M->CloseDataSets();
    f->Slip_Rec.DLV_YMD = 20240420;
    Boxes.clear();
    f->StoreEstimate();
    EstmKeys::Process();
    ASSERT_FALSE(Boxes.empty());
    EXPECT_TRUE(Boxes[0].Text.startsWith(contracted + QStringLiteral("そのため、当見積書は修正できません。")));
    // Same delivery date: the question; No leaves the row, Yes overwrites.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESDENPYO SET DLV_YMD = 20240420"));
    M->CloseDataSets();
    TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
    L.TRD_SU = Currency(4);
    MeisaiList_Update(f->MList, 0, L);
    f->Recalc(-1);
    Boxes.clear();
    Answers.push_back(dmrNo);
    f->StoreEstimate();
    EstmKeys::Process();
    ASSERT_FALSE(Boxes.empty());
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("当見積書から計上した\n売上伝票には反映されません。")));
    EXPECT_EQ(Int(QStringLiteral("SELECT TRD_SU FROM QB_ESMEISAI")), 20000);
    Answers.push_back(dmrYes);
    f->StoreEstimate();
    EstmKeys::Process();
    EXPECT_TRUE(f->LastStoreCommitted);
    EXPECT_EQ(Int(QStringLiteral("SELECT TRD_SU FROM QB_ESMEISAI")), 40000);
    EXPECT_EQ(Int(QStringLiteral("SELECT EST_SEQ FROM QB_ESDENPYO")), seq);
}

// "ユーザ別制御情報(&U)" under "設定(&T)" runs the per-user settings and sets
// the keys up again.
TEST_F(EstmEdit, TheUserSettingsOpenFromTheMenuBar)
{
    TFMQBIPESTM* f = Open();
    int calls = 0;
    QBIPESTMHooks().UserSettings = [&](TComponent*) { ++calls; };
    ASSERT_NE(f->mnuitmUserCtrl, nullptr);
    EXPECT_EQ(f->mnuitmSettings->title(), QStringLiteral("設定(&T)"));
    EXPECT_EQ(f->mnuitmUserCtrl->text(), QStringLiteral("ユーザ別制御情報(&U)"));
    f->mnuitmUserCtrl->trigger();
    EstmKeys::Process();
    EXPECT_EQ(calls, 1);
}

// The tool button "様式選択" opens the estimate style selection on the
// model's closed datasets and shows the screen afresh.
TEST_F(EstmEdit, TheStyleButtonOpensTheStyleSelection)
{
    TFMQBIPESTM* f = Open();
    int calls = 0;
    QBIPESTMHooks().EstmStyle = [&](TComponent* Owner) {
        EXPECT_EQ(Owner, f);
        ++calls;
        return 13;
    };
    TssButton* b = f->ControlButton(3);
    ASSERT_NE(b, nullptr);
    b->Click();
    EstmKeys::Process();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f->isVisible());
}

// The four conditions are titled by the style: a title changed in the style
// selection reaches the condition's label and hint at once.
TEST_F(EstmEdit, TheStyleButtonTitlesTheConditionsAfresh)
{
    TFMQBIPESTM* f = Open();
    QBIPESTMHooks().EstmStyle = [&](TComponent*) {
        Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_ESSTYLE (EST_SEQ, EST_TITLE1, EST_TITLE3) "
                                       "VALUES (0, :A, :B) MATCHING (EST_SEQ)"),
                        {QStringLiteral("納品日"), QStringLiteral("お支払")});
        return 13;
    };
    f->ControlButton(3)->Click();
    EstmKeys::Process();
    EXPECT_EQ(f->lblCond[0]->Caption(), QStringLiteral("納品日"));
    EXPECT_EQ(f->lblCond[2]->Caption(), QStringLiteral("お支払"));
    EXPECT_EQ(f->edtHoho->Hint(), QStringLiteral("お支払"));
}

} // namespace
