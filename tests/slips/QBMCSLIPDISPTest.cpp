// The stored-slip display controller with stand-in screens registered for
// the sales and purchase classes: browsing within a class keeps the screen,
// across classes replaces it without telling the caller, the caller hears
// of a closed screen once with the stored flag, a second Execute replaces
// the screen quietly, a kind without a screen opens nothing, and a missing
// screen class is reported.
#include "slips/QBMCSLIPDISP.h"

#include "slips/TDMQBPRMSLIP.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>

namespace {

class FakeSlipScreen : public TFMWGPR_001 {
public:
    FakeSlipScreen(TComponent* AOwner, const QString& Class) : TFMWGPR_001(AOwner)
    {
        setProperty("QBClassName", Class);
        DoCreate();
    }
    ~FakeSlipScreen() override { DoDestroy(); }
    void FormDestroy(TObject* Sender) override
    {
        TFMWGPR_001::FormDestroy(Sender);
        if (Call.OnCloseSlip)
            Call.OnCloseSlip(this);
    }
    TSlipDisplayCall Call;
    QString ShownId;
    bool Stored = false;
};

} // namespace

class QBMCSLIPDISPTest : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* cls : {"TFMQBIPSLIP1", "TFMQBIPSLIP2"}) {
            const QString name = QString::fromLatin1(cls);
            TSlipDisplayScreenClass c;
            c.Open = [this, name](TFMQBMCSLIPDISP* Controller, TSlipDisplayCall& Call) -> TFMWGPR_001* {
                auto* s = new FakeSlipScreen(Controller, name);
                s->Call = Call;
                s->ShownId = Call.Model ? Call.Model->Denpyo_ID : QString();
                Opened << name + QLatin1Char(':') + s->ShownId;
                if (Call.Way == sdwAuto)
                    Call.AutoResult = true;
                return s;
            };
            c.Return = [](TFMWGPR_001* Screen, bool& IsRN) -> Word {
                IsRN = static_cast<FakeSlipScreen*>(Screen)->Stored;
                return 0;
            };
            RegisterSlipDisplayScreen(name, c);
        }
    }
    void TearDown() override
    {
        UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP1"));
        UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
        CoreDbFixture::TearDown();
    }
    static void Flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    FakeSlipScreen* Shown(TFMQBMCSLIPDISP& C) { return static_cast<FakeSlipScreen*>(C.ScreenOnShow()); }

    // The caller's list: ids with their kinds, browsed by position.
    struct Slip {
        QString Id;
        int Kind;
    };
    QList<Slip> List{{QStringLiteral("A"), 6}, {QStringLiteral("B"), 5}, {QStringLiteral("C"), 2}};
    int Pos = 0;
    TSlip_ChangeEvent Next()
    {
        return [this](QString& ID, int& Kind, bool& IsEOF) {
            if (Pos + 1 >= List.size()) {
                IsEOF = true;
                return;
            }
            ++Pos;
            ID = List[Pos].Id;
            Kind = List[Pos].Kind;
        };
    }
    QStringList Opened;
    int Terms = 0;
};

TEST_F(QBMCSLIPDISPTest, BrowsingKeepsTheScreenWithinItsClassAndReplacesItAcross)
{
    TFMQBMCSLIPDISP c;
    bool rnInTerm = false;
    c.Execute(QStringLiteral("A"), 6, 0, 0, nullptr, Next(), [&](TObject*) {
        ++Terms;
        c.Return(rnInTerm);
    });
    ASSERT_NE(Shown(c), nullptr);
    EXPECT_EQ(c.ScreenClassOnShow(), QStringLiteral("TFMQBIPSLIP2"));
    EXPECT_EQ(Shown(c)->Call.Way, sdwStored);
    EXPECT_EQ(Shown(c)->Call.HeadColor, 0x000A5766);
    QPointer<FakeSlipScreen> purchase = Shown(c);

    // Credit to cash purchase: the same screen shows the slip itself.
    QString id = QStringLiteral("A");
    int kind = 6;
    bool eof = false;
    purchase->Call.OnNextSlip(id, kind, eof);
    EXPECT_EQ(id, QStringLiteral("B"));
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(Shown(c), purchase.data());
    EXPECT_EQ(Opened.size(), 1);

    // Purchase to sales: the purchase screen goes, the sales screen opens,
    // the caller hears nothing and the old screen is told to do nothing.
    purchase->Call.OnNextSlip(id, kind, eof);
    EXPECT_TRUE(id.isEmpty());
    EXPECT_EQ(c.ScreenClassOnShow(), QStringLiteral("TFMQBIPSLIP1"));
    EXPECT_EQ(Opened.last(), QStringLiteral("TFMQBIPSLIP1:C"));
    EXPECT_EQ(Shown(c)->Call.HeadColor, 0x00305909);
    Flush();
    EXPECT_TRUE(purchase.isNull());
    EXPECT_EQ(Terms, 0);

    // At the end of the list the screen is told so.
    id = QStringLiteral("C");
    kind = 2;
    Shown(c)->Call.OnNextSlip(id, kind, eof);
    EXPECT_TRUE(eof);

    // Closing after a correction: once, with the stored flag; cleared after.
    Shown(c)->Stored = true;
    delete Shown(c);
    EXPECT_EQ(Terms, 1);
    EXPECT_TRUE(rnInTerm);
    bool rn = true;
    c.Return(rn);
    EXPECT_FALSE(rn);
}

TEST_F(QBMCSLIPDISPTest, SecondExecuteAndDestructionTellTheCallerNothing)
{
    auto* c = new TFMQBMCSLIPDISP();
    c->Execute(QStringLiteral("A"), 6, 1, 0, nullptr, nullptr, [&](TObject*) { ++Terms; });
    QPointer<FakeSlipScreen> first = Shown(*c);
    EXPECT_EQ(first->Call.Modify, 1);
    c->Execute(QStringLiteral("C"), 1, 0, 0, nullptr, nullptr, [&](TObject*) { ++Terms; });
    Flush();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(Terms, 0);
    EXPECT_EQ(Shown(*c)->Call.HeadColor, 0x00BC744B);
    // Without callbacks the screen shows the same slip again.
    QString id = QStringLiteral("C");
    int kind = 1;
    bool eof = false;
    Shown(*c)->Call.OnNextSlip(id, kind, eof);
    EXPECT_EQ(id, QStringLiteral("C"));
    EXPECT_FALSE(eof);
    QPointer<FakeSlipScreen> second = Shown(*c);
    delete c;
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(Terms, 0);
}

TEST_F(QBMCSLIPDISPTest, KindsWithoutScreenAndMissingScreens)
{
    TFMQBMCSLIPDISP c;
    QStringList missing;
    c.OnScreenMissing = [&](const QString& Class) { missing << Class; };
    EXPECT_FALSE(c.ExecuteReadDataAuto(1, QStringLiteral("X"), 3, 0, 0));
    c.Execute(QString(), 6, 0, 0, nullptr, nullptr, nullptr);
    EXPECT_TRUE(Opened.isEmpty());
    c.Execute(QStringLiteral("R"), 4, 0, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(missing, QStringList{QStringLiteral("TFMQBIPSLIP5")});
    EXPECT_EQ(c.ScreenOnShow(), nullptr);
    // An imported slip completed modally: the screen's answer, and it is
    // released.
    EXPECT_TRUE(c.ExecuteReadDataAuto(3, QStringLiteral("W"), 5, 0, 0));
    EXPECT_EQ(c.DMQBPRMSLIP->Mode, SMode_Edit);
    EXPECT_EQ(c.DMQBPRMSLIP->DataSeq, 3);
    EXPECT_EQ(c.ScreenOnShow(), nullptr);
}

TEST_F(QBMCSLIPDISPTest, CsvSlipsAcrossClassesMarkTheChange)
{
    TFMQBMCSLIPDISP c;
    TDMQBPRMSLIP csv;
    c.ExecuteCSVData(&csv, 0, 6,
                     nullptr,
                     [](int& Idx, int& Kind, bool&, bool&) {
                         Idx = 1;
                         Kind = 2;
                     },
                     [&](TObject*) { ++Terms; });
    ASSERT_NE(Shown(c), nullptr);
    EXPECT_EQ(Shown(c)->Call.Way, sdwCSV);
    EXPECT_EQ(Shown(c)->Call.Modify, 1);
    EXPECT_EQ(Shown(c)->Call.Print, 2);
    EXPECT_EQ(csv.Mode, SMode_Disp);
    int idx = 0, kind = 6;
    bool eof = false, change = false;
    Shown(c)->Call.OnNextSlipCSV(idx, kind, eof, change);
    EXPECT_TRUE(change);
    EXPECT_EQ(c.ScreenClassOnShow(), QStringLiteral("TFMQBIPSLIP1"));
    EXPECT_EQ(Shown(c)->Call.Idx, 1);
    Flush();
    EXPECT_EQ(Terms, 0);
}
