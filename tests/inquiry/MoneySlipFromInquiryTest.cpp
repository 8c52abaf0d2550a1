// The transaction inquiry with the real receipt and payment slip screens
// behind it: a stored slip opened from the list through the slip display
// controller, corrected and closed with F10 or F4; the screen is freed each
// time, and after a store the list is read again with the cursor on the
// corrected slip.
#include "../slips/QBIPSLIP5_Fixture.h"

#include "inquiry/QBAPSLIP.h"
#include "inquiry/QBCFSLIP.h"
#include "inquiry/QBMCSLIP.h"

class MoneySlipFromInquiry : public MoneySlipInquiry {
protected:
    void SetUp() override
    {
        MoneySlipInquiry::SetUp();
        if (HasFatalFailure())
            return;
        TFMQBAPSLIP::SetExecuteFunc([](int, int, TLK_APIPDT& Cond, const TLK_APIPDT&) {
            Cond.St_Trd_YMD = 20240401;
            Cond.Ed_Trd_YMD = 20240430;
            return Word(13);
        });
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        Flush();
        TFMQBAPSLIP::SetExecuteFunc(nullptr);
        MoneySlipInquiry::TearDown();
    }
    static void Flush() { FlushScreenEvents(); }
    static void Press(int K)
    {
        SlipKeys::Key(K);
        Flush();
    }
    static void Activate(QWidget* W) { ActivateShownWindow(W); }
    static QStringList Ids(const TFMQBCFSLIP* S)
    {
        QStringList ids;
        for (const auto& r : S->Rows)
            ids << r.DENPYO_ID;
        return ids;
    }
    QString StoreOne(bool Pay, const QString& Amount)
    {
        return Pay ? Store<TFMQBIPSLIP4A>(SMenu_Pay, 1, Amount) : Store<TFMQBIPSLIP3A>(SMenu_1111Recv, 1, Amount);
    }
};

TEST_F(MoneySlipFromInquiry, ASlipCorrectedAndClosedWithF10IsFreedAndTheListIsReadAgainOnIt)
{
    const struct {
        bool Pay;
        const char* Menu;
        const char* Table;
        const char* Screen;
    } cases[] = {{false, "NYUKIN", "QB_URDENPYO", "TFMQBIPSLIP5"}, {true, "SIHARAI", "QB_SIDENPYO", "TFMQBIPSLIP6"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Menu);
        const QString table = QString::fromLatin1(k.Table);
        const QString first = StoreOne(k.Pay, QStringLiteral("1000"));
        const QString middle = StoreOne(k.Pay, QStringLiteral("2000"));
        const QString last = StoreOne(k.Pay, QStringLiteral("3000"));
        ASSERT_FALSE(first.isEmpty());
        ASSERT_NE(first, middle);
        ASSERT_NE(middle, last);

        QPointer<TFMQBMCSLIP> c = TFMWGPR_001::Create<TFMQBMCSLIP>(nullptr);
        c->SetMenuString(QStringLiteral("A2_3"));
        c->Execute(QString::fromLatin1(k.Menu));
        QPointer<TFMQBCFSLIP> s = c->FMQBCFSLIP;
        ASSERT_TRUE(s);
        Activate(s);
        ASSERT_EQ(Ids(s), (QStringList{first, middle, last}));
        Press(Qt::Key_Up);
        ASSERT_EQ(s->CurrentId(), middle);
        // Meanwhile another workstation stores a slip and takes the first
        // one out: the slip's row moves up once the list is read again.
        const QString another = StoreOne(k.Pay, QStringLiteral("4000"));
        ASSERT_FALSE(another.isEmpty());
        Conn()->ExecSQL(QStringLiteral("UPDATE %1 SET IS_MUKO = 1 WHERE DENPYO_ID = :I").arg(table), {first});
        Activate(s);
        ASSERT_EQ(s->CurrentId(), middle);

        // Enter opens the slip in its screen, owned by the display
        // controller.
        Press(Qt::Key_Return);
        TFMQBMCSLIPDISP* disp = s->FMQBMCSLIPDISP;
        ASSERT_NE(disp, nullptr);
        QPointer<TFMQBIPSLIP5> f = dynamic_cast<TFMQBIPSLIP5*>(disp->ScreenOnShow());
        ASSERT_TRUE(f) << "the slip screen opened";
        EXPECT_EQ(f->property("QBClassName").toString(), QString::fromLatin1(k.Screen));
        EXPECT_EQ(f->parent(), disp);
        Answer(f);
        f->CmtxAsk = [](TMeisai_Rec&, QPoint, bool) -> Word { return 0; };
        Activate(f);
        EXPECT_EQ(f->edtGak->Text(), QStringLiteral("2,000"));

        // F5 corrects the amount, F4 stores it.
        ASSERT_TRUE(f->btnF5->isEnabled());
        Press(Qt::Key_F5);
        ASSERT_TRUE(f->IsEditMode()) << Texts().join('|').toStdString();
        if (SlipKeys::Focus() == f->cbxTrdNo)
            Enter();
        ASSERT_EQ(SlipKeys::Focus(), f->edtGak) << FocusName();
        TypeEnter(f->edtGak, QStringLiteral("2500"));
        Press(Qt::Key_F4);
        ASSERT_FALSE(f->IsEditMode()) << Texts().join('|').toStdString();
        EXPECT_EQ(Ids(s).size(), 3) << "the list is not read while the slip is open";

        // Back in display mode F5 starts another correction, and F10 leaves
        // it and the screen: the screen is freed, the controller tells the
        // list, which reads itself again and keeps its cursor on the slip.
        Activate(f);
        Press(Qt::Key_F5);
        ASSERT_TRUE(f->IsEditMode());
        ASSERT_TRUE(f->btnF10->isEnabled());
        Press(Qt::Key_F10);
        Flush();
        EXPECT_FALSE(f) << "F10 freed the slip screen";
        EXPECT_EQ(disp->ScreenOnShow(), nullptr);
        const QString now = s->CurrentId();
        EXPECT_EQ(now, middle) << Ids(s).join(',').toStdString();
        EXPECT_EQ(Ids(s).size(), 3) << Ids(s).join(',').toStdString();
        EXPECT_FALSE(Ids(s).contains(first));
        EXPECT_TRUE(Ids(s).contains(another)) << "the list was read again";
        EXPECT_EQ(Int(QStringLiteral("SELECT CAST(TRD_GAK AS INTEGER) FROM %1 WHERE DENPYO_ID = '%2' AND IS_MUKO = 0")
                          .arg(table, now)),
                  2500)
            << "the cursor stands on the corrected slip";
        bool rn = false;
        s->Return(rn);
        EXPECT_TRUE(rn);

        // Opened again and closed with F4 "確認終了" unchanged: freed, the
        // list is not read again (a slip stored meanwhile stays out of it).
        Activate(s);
        Press(Qt::Key_Return);
        f = dynamic_cast<TFMQBIPSLIP5*>(disp->ScreenOnShow());
        ASSERT_TRUE(f);
        Answer(f);
        EXPECT_EQ(f->edtGak->Text(), QStringLiteral("2,500"));
        ASSERT_FALSE(StoreOne(k.Pay, QStringLiteral("5000")).isEmpty());
        Activate(f);
        Press(Qt::Key_F4);
        Flush();
        EXPECT_FALSE(f);
        EXPECT_EQ(disp->ScreenOnShow(), nullptr);
        EXPECT_EQ(Ids(s).size(), 3) << "nothing stored, nothing read";
        EXPECT_EQ(s->CurrentId(), now);

        Activate(s);
        Press(Qt::Key_F10);
        Flush();
        EXPECT_FALSE(c);
        EXPECT_FALSE(s);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM %1").arg(table));
    }
}
