// The issue history: the inquiry list, the kept copies of a reprint (as
// they were issued, never recorded), the conditions dialog and the
// inquiry screen's texts.
#include "controls/ssEdit.h"
#include "documents/NohinFixture.h"
#include "documents/QBCFNOHIN.h"
#include "documents/QBPSNOHINDENCHO.h"
#include "documents/QBPreForm.h"
#include "controls/ssButtons.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprntr.h"
#include "documents/QBWNCHGFORM.h"
#include "documents/QBWNCstmFormAdjust.h"
#include "platform/db/FDQuery.h"

#include <QApplication>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class NohinHistory : public NohinFixture {
protected:
    void SetUp() override
    {
        NohinFixture::SetUp();
        if (HasFatalFailure())
            return;
        TFMQBWNCHGFORM::SetShowModalFunc([this](TFMQBWNCHGFORM* F) {
            ++FormChoices;
            F->ReturnKey = ChoiceAnswer;
        });
    }
    void TearDown() override
    {
        TFMQBWNCHGFORM::SetShowModalFunc(nullptr);
        NohinFixture::TearDown();
    }
    // Issues slip UR0001 Times times (each recorded).
    void Issue(int Times)
    {
        AddSlip(QStringLiteral("UR0001"), 11, 1, 2);
        for (int i = 0; i < Times; ++i) {
            TDMQBSTNOHIN M;
            BeginPdf();
            ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0001")));
            EndPdfOutputState();
        }
    }
    TLK_APIPDT Cond()
    {
        TLK_APIPDT C;
        DMQB_MASTER->InitializeLK_APIPDT(C);
        C.St_Trd_YMD = 20240401;
        C.Ed_Trd_YMD = 20240430;
        C.Cstm_CD = -1;
        return C;
    }
    int Rows(TDMQBSTNOHIN& M)
    {
        int n = 0;
        for (; !M.qryRireki->Eof(); M.qryRireki->Next())
            ++n;
        return n;
    }
    int FormChoices = 0;
    Word ChoiceAnswer = 13;
};

TEST_F(NohinHistory, TheLatestIssueOrEveryIssue)
{
    Issue(3);
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toInt(), 3);
    TDMQBSTNOHIN M;
    M.iLastDlv = 1;
    ASSERT_TRUE(M.MakeRirekiList(Cond()));
    EXPECT_EQ(Rows(M), 1);
    M.iLastDlv = 0;
    ASSERT_TRUE(M.MakeRirekiList(Cond()));
    EXPECT_EQ(Rows(M), 3);
    // Printing then yields three kept copies, and records nothing.
    ASSERT_EQ(M.MakeRirekiPrtList(Cond(), true), QStringLiteral("OK"));
    EXPECT_EQ(M.List_Denpyo[0].size(), 3u);
    for (const TNohin_Denpyo& R : M.List_Denpyo[0])
        EXPECT_TRUE(R.Is_DenTyo);
    BeginPdf();
    EXPECT_EQ(M.ExecutePrint(false, false), 13);
    EndPdfOutputState();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toInt(), 3);
    EXPECT_TRUE(TestPdfText(PdfPath).contains(QStringLiteral("控"))) << TestPdfText(PdfPath).toStdString();
    // Another customer, another period: nothing.
    TLK_APIPDT c = Cond();
    c.Cstm_CD = 2;
    EXPECT_FALSE(M.MakeRirekiList(c));
    EXPECT_EQ(M.MakeRirekiPrtList(c, true), QStringLiteral("EOF"));
    M.EndRirekiList();
}

TEST_F(NohinHistory, CorrectedIssuesOnlyWithTheSwitchAndTheCopyKeepsTheOldAddress)
{
    Issue(1);
    Exec(QStringLiteral("UPDATE QB_DVRIREKI SET IS_TEISEI_SAKUJO = 1"));
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET ADDRESS1 = '大阪府大阪市9-9' WHERE CSTM_CD = 1"));
    TDMQBSTNOHIN M;
    EXPECT_FALSE(M.MakeRirekiList(Cond()));
    TLK_APIPDT c = Cond();
    c.Is_Dsp_Muko = true;
    ASSERT_TRUE(M.MakeRirekiList(c));
    ASSERT_EQ(M.MakeRirekiPrtList(c, false), QStringLiteral("OK"));
    ASSERT_EQ(M.List_Denpyo[0].size(), 1u);
    EXPECT_EQ(M.List_Denpyo[0][0].Cstm_Address1, QStringLiteral("東京都千代田区1-1"));
    // A cancelled form choice prints nothing.
    ChoiceAnswer = 3;
    EXPECT_EQ(M.MakeRirekiPrtList(c, false), QStringLiteral("CAN"));
}

TEST_F(NohinHistory, ConditionsDialogChecksAndPrints)
{
    Issue(1);
    TDMQBSTNOHIN M;
    TFMQBPSNOHINDENCHO D(nullptr);
    D.wk_DM = &M;
    D.wk_APIPDT = Cond();
    D.FPrintMode = true;
    D.chkSymd = 20240101;
    D.chkEymd = 20241231;
    D.FormShow(&D);
    EXPECT_TRUE(D.CheckJoken());
    EXPECT_EQ(D.wk_APIPDT.Cstm_CD, -1);
    // An unknown customer is refused.
    D.edtCstmCD->SetText(QStringLiteral("777"));
    EXPECT_FALSE(D.CheckJoken());
    D.edtCstmCD->SetText(QStringLiteral("1"));
    EXPECT_TRUE(D.CheckJoken());
    EXPECT_EQ(D.wk_APIPDT.Cstm_CD, 1);
    BeginPdf();
    D.btnOkClick();
    EndPdfOutputState();
    EXPECT_EQ(D.ReturnKey, 13);
    EXPECT_EQ(FormChoices, 1);
    EXPECT_GE(TestPdfPages(PdfPath), 1);
    // Nothing in the period: the message, the dialog stays.
    D.wk_APIPDT.St_Trd_YMD = D.wk_APIPDT.Ed_Trd_YMD = 20240501;
    D.FormShow(&D);
    D.ReturnKey = 3;
    Messages.clear();
    D.btnOkClick();
    EXPECT_EQ(D.ReturnKey, 3);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("該当する伝票がありません。"));
}

TEST_F(NohinHistory, ThePreviewWindowPagesThroughTheList)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    AddSlip(QStringLiteral("UR0002"), 12, 1, 1);
    for (const char* id : {"UR0001", "UR0002"}) {
        TDMQBSTNOHIN M;
        BeginPdf();
        ASSERT_TRUE(M.MakeDenpyoData(QString::fromLatin1(id)));
        EndPdfOutputState();
    }
    TDMQBSTNOHIN M;
    const QList<QPair<int, int>> rows = {{11, 0}, {12, 0}};
    int index = 0;
    QList<int> shown;
    int step = 0;
    QStringList captions;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = dynamic_cast<TFMQBPreForm*>(w);
            if (!f || !f->isVisible() || !f->qprv->QRPrinter() || f->qprv->QRPrinter()->Status() != mpFinished)
                continue;
            shown << M.List_Denpyo[0].front().Denpyo_Seq;
            captions << f->Caption();
            switch (++step) {
            case 1:
                f->NextPage(); // past the last page: the next note
                break;
            case 2:
                f->NextPage(); // past the last note: the message, same note
                break;
            default:
                f->Back();
                break;
            }
            return;
        }
    });
    t.start(20);
    M.CFDbClick(rows, index, nullptr);
    t.stop();
    EXPECT_EQ(shown, (QList<int>{11, 12, 12}));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(captions.value(0), QStringLiteral("納品書の問合せ"));
    EXPECT_TRUE(Messages.contains(QStringLiteral("該当する伝票がありません。")));
    // A preview records nothing.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI")).toInt(), 2);
}

TEST_F(NohinHistory, PreviewWindowButtonsAndZoom)
{
    TFMQBPreForm f(nullptr);
    f.SetMenuString(QStringLiteral("Z9_9")); // no output right there
    f.sFormCaption = QStringLiteral("納品書の問合せ");
    f.ExecuteDlgPrint(QStringLiteral("納品書（控）"), true, QStringLiteral("納品書（控）"), QStringLiteral("NOHIN"), 1);
    EXPECT_EQ(f.Return(), 35);
    EXPECT_EQ(f.btnTb1->Caption(), QStringLiteral("前頁"));
    EXPECT_EQ(f.btnTb5->Caption(), QStringLiteral("戻る"));
    EXPECT_TRUE(f.btnTb7->Caption().isEmpty());
    EXPECT_FALSE(f.ApplyZoomText(QStringLiteral("250")));
    EXPECT_TRUE(f.ApplyZoomText(QStringLiteral("150")));
    f.udZoom->setValue(10);
    EXPECT_EQ(f.udZoom->value(), 25);
    // Without output the page buttons do nothing.
    int motions = 0;
    f.After_Motion = [&motions](TObject*) { ++motions; };
    f.PrevPage();
    f.NextPage();
    EXPECT_EQ(motions, 0);
    // Closing reports 35.
    f.Close();
    EXPECT_EQ(motions, 1);
    EXPECT_EQ(f.Return(), 35);
}

TEST(NohinHistoryTexts, ColumnsOfTheInquiry)
{
    EXPECT_EQ(TFMQBCFNOHIN::KindText(2), QStringLiteral("掛売上　"));
    EXPECT_EQ(TFMQBCFNOHIN::KindText(3), QString());
    EXPECT_EQ(TFMQBCFNOHIN::RNoText(0, 20240415), QString());
    EXPECT_TRUE(TFMQBCFNOHIN::RNoText(12, 0).endsWith(QStringLiteral("/000000")));
    EXPECT_EQ(TFMQBCFNOHIN::RNoText(12, 0).size(), 16);
}

TEST(PrintOffsets, OffsetsAreMillimetresWithOneDecimal)
{
    struct TCase {
        const char* Text;
        bool Ok;
        double Value;
    } cases[] = {{"0.0", true, 0}, {"12.5", true, 12.5}, {"-3", true, -3}, {"1234", false, 0},
                 {"1.25", false, 0}, {"1,5", false, 0}, {"", false, 0}};
    for (const TCase& c : cases) {
        bool ok = false;
        const double v = TFMQBWNCstmFormAdjust::ParseOffset(QString::fromUtf8(c.Text), ok);
        EXPECT_EQ(ok, c.Ok) << c.Text;
        if (ok) {
            EXPECT_DOUBLE_EQ(v, c.Value) << c.Text;
        }
    }
    EXPECT_EQ(TFMQBWNCstmFormAdjust::OffsetText(2), QStringLiteral("2.0"));
}

} // namespace
