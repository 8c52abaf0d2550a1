// The stock slip inquiry's condition dialog driven by keys, and its screen:
// sheets over one result, the cursor after a correction in the display.
#include "StockSlipInquiryFixture.h"

#include "controls/ssDBGrid.h"
#include "controls/ssDBGridColumns.h"
#include "controls/ssEdit.h"
#include "controls/ssIme.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssInputDate.h"
#include "controls/ssPageControl.h"
#include "inventory/QBAPNyuSyu.h"
#include "inventory/QBCFNyuSyu.h"
#include "inventory/QBMCNYUSYUDISP.h"
#include "inventory/QBMCNyuSyu.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBGridUtils.h"

#include <QPointer>
#include <QTest>
#include <algorithm>
#include <QTimer>
#include <functional>

class StockSlipInquiryUi : public StockSlipInquiryDb {
protected:
    static constexpr int kMin = 20240301;
    static constexpr int kMax = 20240630;

    void TearDown() override
    {
        TFMQBCFNyuSyu::SetConditionFunc({});
        StockSlipInquiryDb::TearDown();
    }
    // Runs the dialog on Conds; User acts while it is shown; a dialog still
    // open afterwards is closed (F10).
    Word RunDialog(TLK_APNSIPDT& Conds, const std::function<void(TFMQBAPNYUSYU&)>& User)
    {
        TFMQBAPNYUSYU d(nullptr);
        QTimer::singleShot(0, [&d, &User] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            InvKeys::Process();
            User(d);
            // Still open (no key closed it): closed as by F10.
            if (d.ModalResult() == mrNone)
                d.btnF10Click(&d);
        });
        return d.Execute(kMin, kMax, Conds);
    }
    static TLK_APNSIPDT Defaults() { return NsDefaultConditions(20240401, kMax); }
    // The inquiry opened as its menu entry opens it, the conditions answered
    // as searched; empty when its list did not become active.
    QPointer<TFMQBMCNyuSyu> OpenInquiry()
    {
        TFMQBCFNyuSyu::SetConditionFunc([](TFMQBCFNyuSyu*, TLK_APNSIPDT&) { return Word(115); });
        QPointer<TFMQBMCNyuSyu> c(TFMWGPR_001::Create<TFMQBMCNyuSyu>(nullptr));
        c->SetMenuString(QStringLiteral("B4_4"));
        c->Execute();
        if (!c->FMQBCFNyuSyu || !WaitForWindowActive(c->FMQBCFNyuSyu)) {
            delete c.data();
            return {};
        }
        InvKeys::Process();
        return c;
    }
    // Its period emptied, the list closed and the controller freed.
    static void CloseInquiry(QPointer<TFMQBMCNyuSyu>& c)
    {
        TFMQBCFNyuSyu* s = c ? c->FMQBCFNyuSyu : nullptr;
        if (!s)
            return;
        s->ipdStDen->Clear();
        s->ipdEdDen->Clear();
        s->Close();
        for (int i = 0; i < 20 && c; ++i)
            InvKeys::Process();
        delete c.data();
    }
    int LastError() const { return Boxes.empty() ? 0 : Boxes.back().ErrorCode; }
    static void Press(int QtKey)
    {
        InvKeys::Key(QtKey);
        InvKeys::Process();
    }
};

TEST_F(StockSlipInquiryUi, OkChecksTheConditionsInOrder)
{
    struct Case {
        const char* Name;
        std::function<void(TLK_APNSIPDT&)> Set;
        int Error;
        bool LinesPage;
    };
    const Case cases[] = {
        {"no start date", [](TLK_APNSIPDT& c) { c.St_Trd_YMD = -1; }, 27, false},
        {"start before the period", [](TLK_APNSIPDT& c) { c.St_Trd_YMD = 20240201; }, 28, false},
        {"no end date", [](TLK_APNSIPDT& c) { c.Ed_Trd_YMD = -1; }, 29, false},
        {"end before start", [](TLK_APNSIPDT& c) { c.St_Trd_YMD = 20240420; c.Ed_Trd_YMD = 20240410; }, 30, false},
        {"end after the period", [](TLK_APNSIPDT& c) { c.Ed_Trd_YMD = 20240801; }, 31, false},
        {"slip numbers reversed", [](TLK_APNSIPDT& c) {
             QBSetFixed(c.St_Slip_No, QStringLiteral("9"));
             QBSetFixed(c.Ed_Slip_No, QStringLiteral("1"));
         }, 32, false},
        {"quantities reversed", [](TLK_APNSIPDT& c) {
             c.St_Trd_Su = Currency(5);
             c.Ed_Trd_Su = Currency(3);
         }, 33, true},
    };
    for (const Case& k : cases) {
        TLK_APNSIPDT c = Defaults();
        k.Set(c);
        const TLK_APNSIPDT before = c;
        bool linesShown = false;
        const Word r = RunDialog(c, [&](TFMQBAPNYUSYU& d) {
            Press(Qt::Key_F4);
            EXPECT_EQ(d.ModalResult(), mrNone) << k.Name;
            linesShown = d.NowFrame == d.ApSlipNSMeiFrame;
        });
        EXPECT_EQ(r, 3) << k.Name;
        EXPECT_EQ(LastError(), k.Error) << k.Name;
        EXPECT_EQ(linesShown, k.LinesPage) << k.Name;
        EXPECT_EQ(c.St_Trd_YMD, before.St_Trd_YMD) << k.Name;
    }
    // A start date moved past the end date by the user: taken on leaving
    // the field (it lies in the period), refused by OK with [30].
    TLK_APNSIPDT c = Defaults();
    c.Ed_Trd_YMD = 20240420;
    Boxes.clear();
    RunDialog(c, [&](TFMQBAPNYUSYU& d) {
        d.ApSlipNSDenFrame->ipdStDen->SetFocus();
        InvKeys::Process();
        d.ApSlipNSDenFrame->ipdStDen->Date()->SetSeirekiINT(20240425);
        Press(Qt::Key_F4);
        EXPECT_EQ(d.LK_APNSIPDT.St_Trd_YMD, 20240425);
    });
    EXPECT_EQ(LastError(), 30);
}

// The condition dialog's dates take era and Western dates alike: the era
// part offers "西暦" besides the eras, and either way the date left is the
// condition.
TEST_F(StockSlipInquiryUi, TheConditionDatesTakeEraAndWesternDates)
{
    const struct {
        const char* Name;
        char EraKey; // typed into the era part
        const char* Era;
        int Year;
    } calendars[] = {{"era", '5', "令和", 6}, {"Western", '9', "西暦", 2024}};
    for (const auto& k : calendars) {
        SCOPED_TRACE(k.Name);
        TLK_APNSIPDT c = Defaults();
        RunDialog(c, [&](TFMQBAPNYUSYU& d) {
            TaaInputDate* date = d.ApSlipNSDenFrame->ipdStDen;
            date->Clear();
            date->SetFocus();
            InvKeys::Process();
            TssComboBox* era = date->NengoCombo();
            ASSERT_TRUE(era && era->hasFocus());
            QTest::keyClick(era, k.EraKey);
            InvKeys::Process();
            EXPECT_EQ(era->Text(), QString::fromUtf8(k.Era));
            date->YearEdit()->SetFocus();
            date->YearEdit()->SetText(QString::number(k.Year));
            date->MonthEdit()->SetFocus();
            date->MonthEdit()->SetText(QStringLiteral("4"));
            date->DayEdit()->SetFocus();
            date->DayEdit()->SetText(QStringLiteral("10"));
            d.ApSlipNSDenFrame->edtStSlipNo->SetFocus();
            InvKeys::Process();
            EXPECT_EQ(d.LK_APNSIPDT.St_Trd_YMD, 20240410);
            Press(Qt::Key_F4);
        });
        EXPECT_EQ(c.St_Trd_YMD, 20240410);
    }
}

TEST_F(StockSlipInquiryUi, EscAfterEditsLeavesTheConditionsUnchanged)
{
    TLK_APNSIPDT c = Defaults();
    const Word r = RunDialog(c, [&](TFMQBAPNYUSYU& d) {
        Press(Qt::Key_Space); // chkSyuko off
        d.ApSlipNSDenFrame->edtTokuCD->SetFocus();
        InvKeys::Process();
        InvKeys::Type(QStringLiteral("1"));
        Press(Qt::Key_Return);
        d.ApSlipNSDenFrame->edtOtln->SetFocus();
        InvKeys::Process();
        InvKeys::Type(QStringLiteral("abc"));
        Press(Qt::Key_Return);
        EXPECT_EQ(d.LK_APNSIPDT.Toku_CD, 1);
        EXPECT_EQ(QBFixedText(d.LK_APNSIPDT.Otln), QStringLiteral("abc"));
        d.ApSlipNSDenFrame->edtTokuNm->SetFocus();
        InvKeys::Process();
        Press(Qt::Key_Escape);
        EXPECT_NE(d.ModalResult(), mrNone) << "closed by Esc";
    });
    EXPECT_EQ(r, 3);
    EXPECT_EQ(c.Toku_CD, -1);
    EXPECT_TRUE(QBFixedText(c.Toku_Nm).isEmpty());
    EXPECT_TRUE(QBFixedText(c.Otln).isEmpty());
    EXPECT_TRUE(c.Is_Syuko);
}

// F8 clears every condition whichever page holds the cursor: the value
// typed into a lines or warehouse field does not come back into the
// cleared conditions when that page gives way to the head page, so the
// search after F8 finds what a search on the cleared conditions finds.
TEST_F(StockSlipInquiryUi, F8ClearsTheFieldHoldingTheCursorOnEveryPage)
{
    // The cleared conditions with nothing typed: what every case must get.
    TLK_APNSIPDT base = Defaults();
    ASSERT_EQ(RunDialog(base, [](TFMQBAPNYUSYU&) {
                  Press(Qt::Key_F8);
                  Press(Qt::Key_F4);
              }),
              115);
    TFMQBSTNyuSyu dm;
    const QStringList all = Ids(dm, base);
    ASSERT_FALSE(all.isEmpty());

    struct Case {
        const char* Name;
        TTabSet Page;
        std::function<TssEdit*(TFMQBAPNYUSYU&)> Field;
        const char* Typed;
        std::function<bool(const TLK_APNSIPDT&)> Cleared;
    };
    const Case cases[] = {
        {"lowest quantity", TTabSet::MEIINFO, [](TFMQBAPNYUSYU& d) { return d.ApSlipNSMeiFrame->edtStSu; }, "3",
         [](const TLK_APNSIPDT& c) { return c.St_Trd_Su == kAPIPDT_NoAmount; }},
        {"goods code", TTabSet::MEIINFO, [](TFMQBAPNYUSYU& d) { return d.ApSlipNSMeiFrame->edtGoodsCD; }, "X9",
         [](const TLK_APNSIPDT& c) { return QBFixedText(c.Goods_CD).isEmpty() && QBFixedText(c.Goods_Nm).isEmpty(); }},
        {"from-warehouse code", TTabSet::SOKOINFO, [](TFMQBAPNYUSYU& d) { return d.ApSlipNSSokoFrame->edtFSokoCD; },
         "2", [](const TLK_APNSIPDT& c) { return c.FSoko_CD == -1; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TLK_APNSIPDT c = Defaults();
        const Word r = RunDialog(c, [&](TFMQBAPNYUSYU& d) {
            TssEdit* field = k.Field(d);
            d.ShowPage(k.Page, field);
            InvKeys::Process();
            ASSERT_EQ(InvKeys::Focus(), field);
            InvKeys::Type(QString::fromLatin1(k.Typed));
            Press(Qt::Key_F8);
            EXPECT_EQ(d.NowFrame, d.ApSlipNSDenFrame);
            EXPECT_EQ(InvKeys::Focus(), d.chkSyuko);
            Press(Qt::Key_F4);
        });
        ASSERT_EQ(r, 115);
        EXPECT_TRUE(k.Cleared(c));
        EXPECT_EQ(Ids(dm, c), all);
    }
}

// A mixed-width text condition takes the characters its condition holds,
// of either width: typing stops there, so what the field shows is what is
// kept when it is left.
TEST_F(StockSlipInquiryUi, TextConditionsTakeNoMoreThanTheyHold)
{
    TLK_APNSIPDT c = Defaults();
    RunDialog(c, [&](TFMQBAPNYUSYU& d) {
        struct Case {
            TTabSet Page;
            TssEdit* Edit;
            int Max;
            std::function<QString()> Kept;
        };
        const TLK_APNSIPDT& r = d.LK_APNSIPDT;
        const Case cases[] = {
            {TTabSet::DENINFO, d.ApSlipNSDenFrame->edtTokuNm, 32, [&r] { return QBFixedText(r.Toku_Nm); }},
            {TTabSet::DENINFO, d.ApSlipNSDenFrame->edtSireNm, 32, [&r] { return QBFixedText(r.Sire_Nm); }},
            {TTabSet::DENINFO, d.ApSlipNSDenFrame->edtOtln, 52, [&r] { return QBFixedText(r.Otln); }},
            {TTabSet::MEIINFO, d.ApSlipNSMeiFrame->edtGoodsNm, 32, [&r] { return QBFixedText(r.Goods_Nm); }},
        };
        for (const Case& k : cases) {
            for (const QString& ch : {QStringLiteral("a"), QStringLiteral("あ")}) {
                SCOPED_TRACE(k.Edit->objectName().toStdString() + " " + ch.toStdString());
                d.ShowPage(k.Page, k.Edit);
                InvKeys::Process();
                ASSERT_EQ(InvKeys::Focus(), k.Edit);
                k.Edit->selectAll();
                InvKeys::Type(ch.repeated(k.Max + 8));
                EXPECT_EQ(k.Edit->Text(), ch.repeated(k.Max)) << "typing stops at the limit";
                Press(Qt::Key_Return);
                EXPECT_EQ(k.Kept(), ch.repeated(k.Max));
                EXPECT_EQ(k.Edit->Text(), k.Kept()) << "nothing cut on leaving";
            }
        }
    });
}

TEST_F(StockSlipInquiryUi, EnteringTheDeletedSlipsBoxClosesTheInputMethod)
{
    TLK_APNSIPDT c = Defaults();
    RunDialog(c, [&](TFMQBAPNYUSYU& d) {
        TssCheckBox* box = d.ApSlipNSDenFrame->chkMuko;
        SetWindowImeMode(box, TImeMode::imHira);
        TssIme ime(box);
        ASSERT_TRUE(ime.IsImeOpen());
        d.ShowPage(TTabSet::DENINFO, d.ApSlipNSDenFrame->edtOtln);
        InvKeys::Process();
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);
        ASSERT_EQ(InvKeys::Focus(), box);
        EXPECT_FALSE(ime.IsImeOpen());
    });
}

TEST_F(StockSlipInquiryUi, ACustomerCodeClearedAfterAChoiceLeavesItsNameAsATextCondition)
{
    TLK_APNSIPDT c = Defaults();
    const Word r = RunDialog(c, [&](TFMQBAPNYUSYU& d) {
        TssEdit* code = d.ApSlipNSDenFrame->edtTokuCD;
        code->SetFocus();
        InvKeys::Process();
        InvKeys::Type(QStringLiteral("1"));
        Press(Qt::Key_Return);
        EXPECT_EQ(d.ApSlipNSDenFrame->edtTokuNm->AsString(), QStringLiteral("得意先A"));
        code->SetFocus();
        InvKeys::Process();
        code->selectAll();
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Return);
        // F1 leaves a field without taking its value.
        d.ApSlipNSDenFrame->edtOtln->SetFocus();
        InvKeys::Process();
        InvKeys::Type(QStringLiteral("zz"));
        Press(Qt::Key_F1);
        EXPECT_TRUE(QBFixedText(d.LK_APNSIPDT.Otln).isEmpty());
        Press(Qt::Key_F4);
        EXPECT_NE(d.ModalResult(), mrNone) << "closed by F4";
    });
    ASSERT_EQ(r, 115);
    EXPECT_EQ(c.Toku_CD, -1);
    EXPECT_EQ(QBFixedText(c.Toku_Nm), QStringLiteral("得意先A"));
    TFMQBSTNyuSyu dm;
    c.St_Trd_YMD = c.Ed_Trd_YMD = -1;
    EXPECT_EQ(Ids(dm, c), (QStringList{"N1", "N4", "N2", "N3"}));
    c.Is_Frikae = c.Is_Nyuko = false;
    EXPECT_EQ(Ids(dm, c), (QStringList{"N1", "N3"}));
}

// The partner and department codes take only their ranges: a value outside
// is refused where it was typed (the focus stays, the condition keeps its old
// value); the lowest and highest codes are taken.
TEST_F(StockSlipInquiryUi, TheCodeConditionsRefuseValuesOutsideTheirRange)
{
    TLK_APNSIPDT c = Defaults();
    RunDialog(c, [&](TFMQBAPNYUSYU& d) {
        TFRMApSlipNSDen* den = d.ApSlipNSDenFrame;
        struct Field {
            TssEdit* Edit;
            int TLK_APNSIPDT::* Code;
            const char* Highest;
        };
        const Field fields[] = {
            {den->edtTokuCD, &TLK_APNSIPDT::Toku_CD, "999999"},
            {den->edtSireCD, &TLK_APNSIPDT::Sire_CD, "999999"},
            {den->edtClssCD, &TLK_APNSIPDT::Clss_CD, "999"},
        };
        for (const Field& f : fields) {
            const QString highest = QString::fromLatin1(f.Highest);
            struct Value {
                QString Typed;
                bool Taken;
            };
            // "-1" would silently read as "no code"; one past the highest
            // is put in whole, as typing stops at the digits.
            const Value values[] = {
                {QStringLiteral("-5"), false},
                {QStringLiteral("-1"), false},
                {QString::number(highest.toInt() + 1), false},
                {QStringLiteral("0"), true},
                {highest, true},
            };
            for (const Value& v : values) {
                SCOPED_TRACE(f.Edit->objectName().toStdString() + " " + v.Typed.toStdString());
                // Each value starts from a taken code of 7.
                d.ShowPage(TTabSet::DENINFO, f.Edit);
                InvKeys::Process();
                ASSERT_EQ(InvKeys::Focus(), f.Edit);
                f.Edit->SetText(QStringLiteral("7"));
                Press(Qt::Key_Return);
                ASSERT_EQ(d.LK_APNSIPDT.*f.Code, 7);
                d.ShowPage(TTabSet::DENINFO, f.Edit);
                InvKeys::Process();
                ASSERT_EQ(InvKeys::Focus(), f.Edit);
                f.Edit->selectAll();
                if (v.Typed.size() > f.Edit->MaxLenMoji())
                    f.Edit->SetText(v.Typed);
                else
                    InvKeys::Type(v.Typed);
                Press(Qt::Key_Return);
                if (v.Taken) {
                    EXPECT_NE(InvKeys::Focus(), f.Edit);
                    EXPECT_EQ(d.LK_APNSIPDT.*f.Code, v.Typed.toInt());
                } else {
                    EXPECT_EQ(InvKeys::Focus(), f.Edit) << "refused in place";
                    EXPECT_EQ(d.LK_APNSIPDT.*f.Code, 7);
                    // Put right so that the field may be left.
                    f.Edit->SetText(QStringLiteral("7"));
                    Press(Qt::Key_Return);
                    EXPECT_NE(InvKeys::Focus(), f.Edit);
                }
            }
        }
        EXPECT_TRUE(Boxes.empty()) << "a beep, no message";
    });
}

TEST_F(StockSlipInquiryUi, WithoutWarehouseStockTheWarehousePageIsGreyAndKeepsMinusOne)
{
    Ctrl("IS_SOKO_STOCK", 0);
    TLK_APNSIPDT c = Defaults();
    const Word r = RunDialog(c, [&](TFMQBAPNYUSYU& d) {
        Press(Qt::Key_F6);
        Press(Qt::Key_F6);
        ASSERT_EQ(d.NowFrame, d.ApSlipNSSokoFrame);
        TFRMAPSlipNSSoko* s = d.ApSlipNSSokoFrame;
        EXPECT_FALSE(s->edtFSokoCD->Enabled());
        EXPECT_FALSE(s->edtUSokoCD->Enabled());
        EXPECT_EQ(s->edtFSokoCD->Color(), kNsApGreyColor);
        EXPECT_TRUE(s->edtFSokoCD->AsString().isEmpty());
        EXPECT_FALSE(s->btnFSoko->Enabled());
        Press(Qt::Key_F4);
    });
    ASSERT_EQ(r, 115);
    EXPECT_EQ(c.FSoko_CD, -1);
    EXPECT_EQ(c.USoko_CD, -1);
}

TEST_F(StockSlipInquiryUi, SheetsShareOneSearchAndACorrectionKeepsTheCursorOnItsSlip)
{
    int asked = 0;
    TFMQBCFNyuSyu::SetConditionFunc([&](TFMQBCFNyuSyu*, TLK_APNSIPDT&) {
        ++asked;
        return Word(115);
    });
    QPointer<TFMQBMCNyuSyu> c(TFMWGPR_001::Create<TFMQBMCNyuSyu>(nullptr));
    c->SetMenuString(QStringLiteral("B4_4"));
    c->Execute();
    TFMQBCFNyuSyu* s = c->FMQBCFNyuSyu;
    ASSERT_TRUE(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    InvKeys::Process();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(s->SearchCount, 1);
    TFDQuery* q = c->FMQBSTNyuSyu->qryDen;
    EXPECT_EQ(q->RecordCount(), 3) << "N1, N2, N3 on the in/out sheet";
    EXPECT_EQ(q->RecNo(), 3) << "the cursor on the last row after a search";
    EXPECT_EQ(s->windowTitle().contains(QStringLiteral("入出庫")), true);

    // A slip stored meanwhile is not listed by switching sheets.
    Slip("N10", 12, kToku, 20240413, 0, QStringLiteral("得意先A"));
    Line("N10", 1, 10000);
    s->btnF6Click(s);
    EXPECT_EQ(q->RecordCount(), 1) << "N4 on the transfer sheet";
    EXPECT_TRUE(s->windowTitle().contains(QStringLiteral("倉庫間振替")));
    s->btnF6Click(s);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(s->SearchCount, 1);

    // After a correction shown in the display the list is searched again
    // and the cursor stays on that slip ...
    q->First();
    q->Next();
    ASSERT_EQ(q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString(), QStringLiteral("N2"));
    s->FMQBMCNyuSyuDISP->FIsRN = true;
    s->AfterDisplay(nullptr);
    EXPECT_EQ(s->SearchCount, 2);
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString(), QStringLiteral("N2"));
    // ... or on row 1 when it no longer qualifies.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_NSDENPYO SET IS_MUKO = 1 WHERE DENPYO_ID = 'N2'"));
    s->FMQBMCNyuSyuDISP->FIsRN = true;
    s->AfterDisplay(nullptr);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->RecNo(), 1);
    // Without a correction nothing is searched.
    s->FMQBMCNyuSyuDISP->FIsRN = false;
    s->AfterDisplay(nullptr);
    EXPECT_EQ(s->SearchCount, 3);

    // The paging steps move within the sheet's rows.
    q->First();
    QString id;
    int kind = 0;
    bool eof = false;
    s->PrevSlip(id, kind, eof);
    EXPECT_TRUE(eof);
    s->NextSlip(id, kind, eof);
    EXPECT_FALSE(eof);
    EXPECT_EQ(id, QStringLiteral("N3"));
    EXPECT_EQ(kind, 11);

    // Entering the list from the period runs the period search: reversed
    // dates are refused before any query, emptied ones search unbounded.
    const int searches = s->SearchCount;
    s->ipdStDen->Date()->SetSeirekiINT(20240420);
    s->ipdEdDen->Date()->SetSeirekiINT(20240410);
    s->ipdStDen->SetFocus();
    InvKeys::Process();
    s->ActiveGrid()->SetFocus();
    InvKeys::Process();
    EXPECT_EQ(LastError(), 143);
    EXPECT_EQ(s->SearchCount, searches);
    s->ipdStDen->Clear();
    s->ipdEdDen->Clear();
    s->ipdEdDen->SetFocus();
    InvKeys::Process();
    s->ActiveGrid()->SetFocus();
    InvKeys::Process();
    EXPECT_EQ(s->SearchCount, searches + 1);
    EXPECT_EQ(s->LK_APNSIPDT.St_Trd_YMD, -1);
    EXPECT_EQ(s->LK_APNSIPDT.Ed_Trd_YMD, -1);

    s->Close();
    for (int i = 0; i < 20 && c; ++i)
        InvKeys::Process();
    delete c.data();
}

// The end date is checked however it is left: F1 back to the start date
// too. Outside the period the focus stays on it; before the start date the
// focus goes to the start date.
TEST_F(StockSlipInquiryUi, AnEndDateLeftWithF1IsCheckedAsByEnter)
{
    QPointer<TFMQBMCNyuSyu> c = OpenInquiry();
    ASSERT_TRUE(c);
    TFMQBCFNyuSyu* s = c->FMQBCFNyuSyu;
    const auto within = [](QWidget* W) {
        for (QWidget* p = QApplication::focusWidget(); p; p = p->parentWidget())
            if (p == W)
                return true;
        return false;
    };
    struct Case {
        const char* Name;
        int St, Ed;
        int Error;
        bool OnStart;
    };
    const Case cases[] = {
        {"outside the period", 20240401, 20300101, 142, false},
        {"before the start date", 20240420, 20240410, 141, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        Boxes.clear();
        s->ipdStDen->Date()->SetSeirekiINT(k.St);
        s->ipdEdDen->SetFocus();
        InvKeys::Process();
        s->ipdEdDen->Date()->SetSeirekiINT(k.Ed);
        ASSERT_TRUE(within(s->ipdEdDen));
        Press(Qt::Key_F1);
        EXPECT_EQ(LastError(), k.Error);
        EXPECT_TRUE(within(k.OnStart ? static_cast<QWidget*>(s->ipdStDen) : static_cast<QWidget*>(s->ipdEdDen)));
    }
    CloseInquiry(c);
}

// "最新の情報に更新" leaves the end date for the page control, so the period
// search runs again; a period it refuses is told once, the focus staying
// where the refusal puts it, and a good one goes back to the list.
TEST_F(StockSlipInquiryUi, RefreshTellsAWrongPeriodOnce)
{
    QPointer<TFMQBMCNyuSyu> c = OpenInquiry();
    ASSERT_TRUE(c);
    TFMQBCFNyuSyu* s = c->FMQBCFNyuSyu;
    ASSERT_TRUE(s->mnuitmRefresh);
    const struct {
        const char* Name;
        int St, Ed;
        int Error; // 0: none, the list searched again
    } cases[] = {
        {"outside the period", 20240401, 20300101, 142},
        {"before the start date", 20240420, 20240410, 141},
        {"a good period", 20240401, 20240430, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        s->ipdStDen->Date()->SetSeirekiINT(k.St);
        s->ipdEdDen->Date()->SetSeirekiINT(k.Ed);
        s->ActiveGrid()->SetFocus();
        InvKeys::Process();
        Boxes.clear();
        const int searches = s->SearchCount;
        s->mnuitmRefresh->trigger();
        InvKeys::Process();
        if (k.Error) {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].ErrorCode, k.Error);
        } else {
            EXPECT_TRUE(Boxes.empty());
            EXPECT_EQ(s->SearchCount, searches + 1);
            EXPECT_EQ(QApplication::focusWidget(), s->ActiveGrid());
        }
    }
    CloseInquiry(c);
}

// The period takes era and Western dates: the era part of each date offers
// "西暦" besides the eras. Whichever the calendar, F1 leads back from every
// part of both dates but the first part of the start date.
TEST_F(StockSlipInquiryUi, F1LeadsBackFromEveryDatePartButTheFirstOfTheStartDate)
{
    QPointer<TFMQBMCNyuSyu> c = OpenInquiry();
    ASSERT_TRUE(c);
    TFMQBCFNyuSyu* s = c->FMQBCFNyuSyu;
    const QString back = QStringLiteral("前項目");
    const struct {
        const char* Name;
        char EraKey; // typed into the era part
        const char* Era;
        int Year;
    } calendars[] = {{"era", '5', "令和", 6}, {"Western", '9', "西暦", 2024}};
    for (const auto& k : calendars) {
        SCOPED_TRACE(k.Name);
        for (TaaInputDate* d : {s->ipdStDen, s->ipdEdDen}) {
            SCOPED_TRACE(d->Name().toStdString());
            const bool start = d == s->ipdStDen;
            d->Clear();
            d->SetFocus();
            InvKeys::Process();
            auto* era = d->findChild<TssComboBox*>();
            ASSERT_NE(era, nullptr);
            ASSERT_TRUE(era->hasFocus());
            EXPECT_EQ(s->btnF1->Caption().trimmed(), start ? QString() : back);
            QTest::keyClick(era, k.EraKey);
            InvKeys::Process();
            EXPECT_EQ(era->Text(), QString::fromUtf8(k.Era));
            QList<TssEdit*> parts = d->findChildren<TssEdit*>();
            ASSERT_EQ(parts.size(), 3);
            std::sort(parts.begin(), parts.end(), [](TssEdit* a, TssEdit* b) { return a->x() < b->x(); });
            const QString typed[3] = {QString::number(k.Year), QStringLiteral("4"), QStringLiteral("10")};
            for (int i = 0; i < 3; ++i) {
                parts[i]->SetFocus();
                InvKeys::Process();
                EXPECT_EQ(s->btnF1->Caption().trimmed(), back) << i;
                parts[i]->SetText(typed[i]);
            }
            era->SetFocus();
            InvKeys::Process();
            EXPECT_EQ(s->btnF1->Caption().trimmed(), start ? QString() : back);
            EXPECT_EQ(d->Date()->SeirekiINT(), 20240410);
        }
    }
    CloseInquiry(c);
}

TEST_F(StockSlipInquiryUi, BothGridsHaveTheListGridLook)
{
    TFMQBCFNyuSyu::SetConditionFunc([](TFMQBCFNyuSyu*, TLK_APNSIPDT&) { return Word(115); });
    QPointer<TFMQBMCNyuSyu> c(TFMWGPR_001::Create<TFMQBMCNyuSyu>(nullptr));
    c->SetMenuString(QStringLiteral("B4_4"));
    c->Execute();
    TFMQBCFNyuSyu* s = c->FMQBCFNyuSyu;
    ASSERT_TRUE(s);
    for (TssDBGrid* g : {s->dbgNyuSyu, s->dbgSoko}) {
        SCOPED_TRACE(g->Name().toStdString());
        EXPECT_TRUE(g->ScrollAllRow());
        EXPECT_TRUE(g->UseFixedLineColor());
        EXPECT_FALSE(g->Ctl3D);
        EXPECT_EQ(g->FixedLineColor(), kDBGridFixedLineColor);
        EXPECT_EQ(g->FixedColor(), kDBGridFixedColor);
        EXPECT_EQ(g->TitleFont().Color, clWhite);
        EXPECT_EQ(g->Columns()->Items(0)->Title()->Font().Color, clWhite);
    }
    s->Close();
    for (int i = 0; i < 20 && c; ++i)
        InvKeys::Process();
    delete c.data();
}

// Every range of the conditions (dates, slip numbers, quantities) has its
// "～" between its two fields.
TEST_F(StockSlipInquiryUi, EveryRangeHasItsTildeBetweenItsFields)
{
    TLK_APNSIPDT c = Defaults();
    RunDialog(c, [&](TFMQBAPNYUSYU& d) {
        const struct {
            QWidget* St;
            QWidget* Ed;
        } ranges[] = {{d.ApSlipNSDenFrame->ipdStDen, d.ApSlipNSDenFrame->ipdEdDen},
                      {d.ApSlipNSDenFrame->edtStSlipNo, d.ApSlipNSDenFrame->edtEdSlipNo},
                      {d.ApSlipNSMeiFrame->edtStSu, d.ApSlipNSMeiFrame->edtEdSu}};
        for (const auto& r : ranges) {
            SCOPED_TRACE(r.St->objectName().toStdString());
            ASSERT_EQ(r.St->parentWidget(), r.Ed->parentWidget());
            int between = 0;
            for (TPanel* p : r.St->parentWidget()->findChildren<TPanel*>(Qt::FindDirectChildrenOnly)) {
                const QRect g = p->geometry();
                if (p->Caption() == QStringLiteral("～") && g.left() >= r.St->geometry().right()
                    && g.right() <= r.Ed->geometry().left() && g.intersects(QRect(0, r.St->y(), 10000, r.St->height())))
                    ++between;
            }
            EXPECT_EQ(between, 1);
        }
    });
}

// A code's "一覧" follows it in the tab order (the goods' after its name, the
// warehouses' before their codes): Enter stops on it and goes on from it.
TEST_F(StockSlipInquiryUi, EnterStopsOnEachListButtonInItsPlace)
{
    TLK_APNSIPDT c = Defaults();
    RunDialog(c, [&](TFMQBAPNYUSYU& d) {
        auto* den = d.ApSlipNSDenFrame;
        auto* mei = d.ApSlipNSMeiFrame;
        const struct {
            TTabSet Page;
            TWinControl* From;
            QWidget* Button;
            QWidget* Next;
        } cases[] = {
            {TTabSet::DENINFO, den->edtTokuCD, den->btnToku, den->edtTokuNm},
            {TTabSet::DENINFO, den->edtSireCD, den->btnSire, den->edtSireNm},
            {TTabSet::DENINFO, den->edtTantoCD, den->btnTanto, den->edtClssCD},
            {TTabSet::MEIINFO, mei->edtGoodsNm, mei->btnGoods, mei->edtStSu},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.Button->objectName().toStdString());
            d.ShowPage(k.Page, k.From);
            InvKeys::Process();
            ASSERT_EQ(InvKeys::Focus(), k.From->Widget());
            Press(Qt::Key_Return);
            EXPECT_EQ(InvKeys::Focus(), k.Button);
            Press(Qt::Key_Return);
            EXPECT_EQ(InvKeys::Focus(), k.Next);
            Press(Qt::Key_F1);
            EXPECT_EQ(InvKeys::Focus(), k.Button) << "F1 leads back over it";
        }
    });
}

// The entry user chosen with the mouse after F1 led into its box is taken
// when the box is left by a click: the box was not left with F1.
TEST_F(StockSlipInquiryUi, AnEntryUserPickedWithTheMouseAfterF1IsTaken)
{
    Row("QB_PSWDMSTR", {{"USER_SEQ", 1}, {"USER_ID", "SATO"}, {"DSP_ORDER", 1}});
    Row("QB_PSWDMSTR", {{"USER_SEQ", 2}, {"USER_ID", "SUZUKI"}, {"DSP_ORDER", 2}});
    TLK_APNSIPDT c = Defaults();
    QString taken;
    RunDialog(c, [&](TFMQBAPNYUSYU& d) {
        auto* den = d.ApSlipNSDenFrame;
        d.ShowPage(TTabSet::DENINFO, den->chkMuko);
        InvKeys::Process();
        ASSERT_EQ(InvKeys::Focus(), den->chkMuko->Widget());
        Press(Qt::Key_F1);
        ASSERT_EQ(InvKeys::Focus(), den->cmbInpTanto->Widget());
        ASSERT_GE(den->cmbInpTanto->ItemCount(), 2);
        const int last = den->cmbInpTanto->ItemCount() - 1;
        // Picked from the open list with the mouse: no key is pressed.
        den->cmbInpTanto->SetItemIndex(last);
        InvKeys::Process();
        QTest::mouseClick(den->edtOtln->Widget(), Qt::LeftButton);
        InvKeys::Process();
        EXPECT_EQ(InvKeys::Focus(), den->edtOtln->Widget());
        taken = QBFixedText(d.LK_APNSIPDT.User_ID);
    });
    EXPECT_EQ(taken, QStringLiteral("SUZUKI"));
}
