// The transaction inquiry screen and its controller, driven without
// showing them.
#include "SlipInquiryFixture.h"

#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBCFSLIP.h"
#include "inquiry/QBMCSLIP.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBMCSLIPDISP.h"
#include "support/CellTint.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>

class SlipInquiryScreen : public SlipInquiryFixture {
protected:
    void SetUp() override
    {
        SlipInquiryFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* id : {"A1", "A2", "A3"}) {
            Head(true, QString::fromLatin1(id), 2, 20240410, {{QStringLiteral("KW_TRD_GAK"), 100}});
            Line(true, QString::fromLatin1(id), 1, kSeqKake, 101, 100);
        }
        Screen.reset(TFMWGPR_001::Create<TFMQBCFSLIP>(nullptr));
        Screen->LK_APIPDT = Cond();
        Screen->iMin_Trd_Ymd = 20240401;
        Screen->iMax_Trd_Ymd = 20240630;
        Screen->FMQBSTSLIP = Slip.get();
    }
    void TearDown() override
    {
        Screen.reset();
        SlipInquiryFixture::TearDown();
    }
    std::unique_ptr<TFMQBCFSLIP> Screen;
};

TEST_F(SlipInquiryScreen, StoredCorrectionBringsTheCursorBackToItsSlip)
{
    ASSERT_TRUE(Screen->ReadList());
    EXPECT_EQ(Screen->dbgSlip->Cells(3, 1), QStringLiteral("青木商店"));
    EXPECT_EQ(Screen->dbgSlip->Cells(2, 1), QStringLiteral("掛売上　"));
    ASSERT_TRUE(Screen->GoToId(QStringLiteral("A2")));
    // Another slip now lists before it.
    Head(true, QStringLiteral("A0"), 2, 20240410);
    Line(true, QStringLiteral("A0"), 1, kSeqKake, 101, 100);
    Screen->FMQBMCSLIPDISP->FIsRN = true;
    Screen->SlipClosed();
    EXPECT_EQ(Screen->Rows.size(), 4);
    EXPECT_EQ(Screen->CurrentId(), QStringLiteral("A2"));
    bool rn = false;
    Screen->Return(rn);
    EXPECT_TRUE(rn);
}

// The period row and the list lie below the base form's bars and title
// line, and the list fills the screen above the guide line, at any size.
TEST_F(SlipInquiryScreen, TheListFillsTheScreenBelowItsBars)
{
    for (const QSize size : {QSize(1040, 640), QSize(1280, 900)}) {
        Screen->resize(size);
        Screen->FormResize(Screen.get());
        TFMWGPR_011* base = Screen.get();
        const QRect title = base->TFMWGPR_011::pnlHead->geometry();
        const QRect period = Screen->pnlPeriod->geometry();
        const QRect grid = Screen->dbgSlip->geometry();
        EXPECT_GE(period.top(), title.bottom()) << size.width();
        EXPECT_GE(grid.top(), period.bottom()) << size.width();
        EXPECT_LT(grid.bottom(), base->pnlBaseGuide->geometry().top()) << size.width();
        EXPECT_GE(grid.width(), size.width() - 16) << size.width();
        EXPECT_GE(grid.height(), size.height() - 200) << size.width();
    }
}

TEST_F(SlipInquiryScreen, PeriodEntryChecksAndOpenDates)
{
    Screen->ipdStDen->Date()->SetSeirekiINT(20240420);
    Screen->ipdEdDen->Date()->SetSeirekiINT(20240405);
    EXPECT_FALSE(Screen->ApplyPeriod());
    EXPECT_EQ(Messages.value(0), QStringLiteral("大小関係に誤りがあります。"));
    EXPECT_EQ(Screen->LK_APIPDT.St_Trd_YMD, 20240401) << "nothing taken over";
    Screen->ipdStDen->Clear();
    Screen->ipdEdDen->Clear();
    ASSERT_TRUE(Screen->ApplyPeriod());
    EXPECT_EQ(Screen->LK_APIPDT.St_Trd_YMD, -1);
    EXPECT_EQ(Screen->Rows.size(), 3);

    // A confirmed condition is read at once; a cancelled one changes nothing.
    Screen->CondAsk = [](int, int, TLK_APIPDT& C, const TLK_APIPDT&) {
        C.St_Trd_YMD = 20240501;
        C.Ed_Trd_YMD = 20240531;
        return Word(13);
    };
    Screen->ConditionSearch();
    EXPECT_FALSE(Screen->bData);
    EXPECT_EQ(Screen->wKey, 13);
}

TEST_F(SlipInquiryScreen, ConditionOfEachMenuWord)
{
    struct {
        const char* Word;
        const char* Menu;
        bool Kake, Gen, Nyu, Kakesi, Gensi, Siharai;
    } cases[] = {{"URIAGE", "UR", true, true, false, false, false, false},
                 {"NYUKIN", "UR", false, false, true, false, false, false},
                 {"SIIRE", "SI", false, false, false, true, true, false},
                 {"SIHARAI", "SI", false, false, false, false, false, true},
                 {"OTHER", "UR", true, true, true, false, false, false}};
    for (const auto& c : cases) {
        TLK_APIPDT r;
        TFMQBMCSLIP::MakeCondition(QString::fromLatin1(c.Word), r);
        EXPECT_EQ(QBFixedText(r.Menu), QString::fromLatin1(c.Menu)) << c.Word;
        EXPECT_EQ(r.Is_Kakeuri, c.Kake) << c.Word;
        EXPECT_EQ(r.Is_Genuri, c.Gen) << c.Word;
        EXPECT_EQ(r.Is_Nyukin, c.Nyu) << c.Word;
        EXPECT_EQ(r.Is_Kakesi, c.Kakesi) << c.Word;
        EXPECT_EQ(r.Is_Gensi, c.Gensi) << c.Word;
        EXPECT_EQ(r.Is_Siharai, c.Siharai) << c.Word;
        EXPECT_TRUE(r.Is_Need_Cstm && r.Is_Need_Del) << c.Word;
    }
}

// A slip deleted from its form is gone from the list read again: the cursor
// goes to the first row, where the new list starts, not to the row number
// the deleted slip had.
TEST_F(SlipInquiryScreen, StoredDeletionLeavesTheCursorOnTheFirstRow)
{
    ASSERT_TRUE(Screen->ReadList());
    ASSERT_TRUE(Screen->GoToId(QStringLiteral("A3")));
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URMEISAI WHERE DENPYO_ID = 'A3'"));
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URDENPYO WHERE DENPYO_ID = 'A3'"));
    Screen->FMQBMCSLIPDISP->FIsRN = true;
    Screen->SlipClosed();
    ASSERT_EQ(Screen->Rows.size(), 2);
    EXPECT_EQ(Screen->dbgSlip->Row(), 1);
    EXPECT_EQ(Screen->CurrentId(), QStringLiteral("A1"));
}

// A void slip's row is drawn red-brown, also while the cursor is on it;
// the other rows stay black.
TEST_F(SlipInquiryScreen, AVoidSlipsRowStaysRedBrownUnderTheCursor)
{
    // A void slip of a correction chain (corrected, so it is listed).
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET IS_MUKO = 1, KND_UPD_DEL = 1 WHERE DENPYO_ID = 'A2'"));
    Screen->LK_APIPDT.Is_Dsp_Muko = true;
    ASSERT_TRUE(Screen->ReadList());
    Screen->resize(1000, 600);
    ASSERT_TRUE(Screen->GoToId(QStringLiteral("A2")));
    const int voidRow = Screen->dbgSlip->Row();
    ASSERT_TRUE(Screen->GoToId(QStringLiteral("A1")));
    const int plainRow = Screen->dbgSlip->Row();
    ASSERT_NE(voidRow, plainRow);
    ASSERT_TRUE(Screen->Rows.at(voidRow - 1).IS_MUKO);
    for (int cursor : {voidRow, plainRow}) {
        Screen->dbgSlip->SetRow(cursor);
        EXPECT_TRUE(CellTextHasTint(Screen->dbgSlip, 3, voidRow, TextTint::RedBrown)) << "cursor on row " << cursor;
        EXPECT_FALSE(CellTextHasTint(Screen->dbgSlip, 3, voidRow, TextTint::Black)) << "cursor on row " << cursor;
        EXPECT_FALSE(CellTextHasTint(Screen->dbgSlip, 3, plainRow, TextTint::RedBrown)) << "cursor on row " << cursor;
    }
}

// The period row: the panel and both date inputs in the input-panel colour.
TEST_F(SlipInquiryScreen, PeriodPanelAndDatesTakeTheInputPanelColour)
{
    EXPECT_EQ(Screen->pnlPeriod->Color(), GetInputPanelColor());
    EXPECT_EQ(Screen->ipdStDen->Color(), GetInputPanelColor());
    EXPECT_EQ(Screen->ipdEdDen->Color(), GetInputPanelColor());
}

// A drill-down reads the company settings again before the slips open, so
// a change made meanwhile elsewhere holds for them.
TEST_F(SlipInquiryScreen, ADrillDownReadsTheSettingsAgain)
{
    const int before = DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_SAME_GOODS"));
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_DSP_SAME_GOODS = :V WHERE REC_NO = 1"), {1 - before});
    ASSERT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_SAME_GOODS")), before) << "not read yet";
    QPointer<TFMQBMCSLIP> m = TFMWGPR_001::Create<TFMQBMCSLIP>(nullptr);
    m->ExecuteDrill(Cond(), [](Word) {}, 0, 0);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_SAME_GOODS")), 1 - before);
    ASSERT_TRUE(m->FMQBCFSLIP);
    m->FMQBCFSLIP->Close();
    for (int i = 0; i < 20 && m; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete m.data();
}

// A report's drill-down bounds the inquiry's trade dates to the cell's
// range when it gives one, else to the months in view.
TEST_F(SlipInquiryScreen, ADrillDownKeepsTheDatesOfItsCell)
{
    const int viewMin = DM_MOSINFO->AsInteger(DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 0, QStringLiteral("ST_YMD"));
    const int viewMax = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    const struct {
        int Min, Max;
        int WantMin, WantMax;
    } cases[] = {{20240501, 20240531, 20240501, 20240531}, {0, 0, viewMin, viewMax}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Min);
        QPointer<TFMQBMCSLIP> m = TFMWGPR_001::Create<TFMQBMCSLIP>(nullptr);
        int ended = -1;
        m->ExecuteDrill(Cond(), [&ended](Word Key) { ended = Key; }, c.Min, c.Max);
        ASSERT_TRUE(m->FMQBCFSLIP);
        EXPECT_EQ(m->FMQBCFSLIP->iMin_Trd_Ymd, c.WantMin);
        EXPECT_EQ(m->FMQBCFSLIP->iMax_Trd_Ymd, c.WantMax);
        m->FMQBCFSLIP->Close();
        for (int i = 0; i < 20 && m; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_NE(ended, -1) << "the drill-down ended";
        delete m.data();
    }
}

// Tool 5 writes the slip list as the data grid's export: the title line,
// then one line per slip, every field followed by a tab; a list without
// slips gives the title line alone, and a memo of two lines is written on
// one line instead of refusing the file.
TEST_F(SlipInquiryScreen, TheExportWritesEveryFieldWithItsTabAndFlattensLineBreaks)
{
    const QString title = QStringLiteral("月日\t伝番\t伝票種類\t得意先名\t伝票合計\t伝票摘要\tＲ－Ｎｏ.\t");
    const auto row = [](int Seq, const QString& Memo) {
        return QStringLiteral(" 4.10\t%1\t掛売上　\t青木商店\t100\t%2\t%3/060410\t")
            .arg(Seq, 6, 10, QLatin1Char('0'))
            .arg(Memo)
            .arg(Seq, 9);
    };
    struct Case {
        const char* Name;
        int StYmd, EdYmd;  // the period read
        QString Memo;      // the memo of the second slip
        QStringList Lines;
    };
    const Case cases[] = {
        {"three slips", 20240401, 20240430, QString(), {title, row(1, {}), row(2, {}), row(3, {})}},
        {"a memo of two lines", 20240401, 20240430, QStringLiteral("一行目\r\n二行目"),
         {title, row(1, {}), row(2, QStringLiteral("一行目 二行目")), row(3, {})}},
        {"no slips", 20240501, 20240531, QString(), {title}},
    };
    QTemporaryDir dir;
    TLK_EXEINFO.OutputMenuIdList->Clear();
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("A2_3"));
    Screen->SetMenuString(QStringLiteral("A2_3"));
    QStringList refused;
    SetExportMessageFunc([&](const QString& Text, int) { refused << Text; });
    const auto reset = qScopeGuard([] {
        SetExportFileDialogFunc({});
        SetExportMessageFunc({});
        TLK_EXEINFO.OutputMenuIdList->Clear();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("UPDATE QB_URDENPYO SET DENPYO_OTLN = :M WHERE DENPYO_ID = 'A2'"), {c.Memo});
        Screen->LK_APIPDT.St_Trd_YMD = c.StYmd;
        Screen->LK_APIPDT.Ed_Trd_YMD = c.EdYmd;
        Screen->ReadList();
        const QString file = dir.filePath(QString::fromLatin1(c.Name) + QStringLiteral(".TXT"));
        SetExportFileDialogFunc([&](const QString&, const QString&, QString& FileName) {
            FileName = file;
            return true;
        });
        Screen->ExportList();
        EXPECT_EQ(refused, QStringList());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringDecoder sjis("windows-31j");
        EXPECT_EQ(QString(sjis(f.readAll())), c.Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
}
