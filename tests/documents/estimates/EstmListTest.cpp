// The estimate list and its search conditions, the display controller
// behind it, and the copy of a listed estimate into a new one.
#include "EstmScreenFixture.h"

#include "controls/ssComboBox.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "controls/ssStringGrid.h"
#include "documents/estimates/QBAPESTM.h"
#include "documents/estimates/QBCFESTM.h"
#include "documents/estimates/QBMCESTMDISP.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RadioButton.h"

#include <QMouseEvent>
#include <QTest>
#include "platform/vcl/StdCtrls.h"
#include "shell/QBExport.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

class EstmList : public EstmScreenDb {
protected:
    void SetUp() override
    {
        EstmScreenDb::SetUp();
        if (HasFatalFailure())
            return;
        Ctrl(QStringLiteral("KND_INP_DLV_YMD"), 1);
        const struct {
            int Seq;
            const char* No;
            int Dlv, Tassei;
        } ests[] = {{1, "000001", 20240403, 0}, {2, "000002", 20240405, 1}, {3, "000003", 20240410, 0},
                    {4, "000004", 20240320, 0}};
        for (const auto& e : ests) {
            Row("QB_ESDENPYO", {{"EST_SEQ", e.Seq}, {"EST_NO", e.No}, {"EST_YMD", 20240401}, {"CSTM_CD", kCstm},
                                {"CSTM_NM", "得意先A"}, {"DLV_YMD", e.Dlv}, {"IS_TASSEI", e.Tassei},
                                {"KND_INP_DLV_YMD", 1}, {"EST_GOKEI_GAK", 1100}, {"KND_CMTX_SHIFT", 1},
                                {"TANTO_CD", 999999}, {"YUKO_YMD", TFMQBIPESTM::ValidityText(20240430)}});
            Row("QB_ESMEISAI", {{"EST_SEQ", e.Seq}, {"MEISAI_NO", 1}, {"GOODS_CD", "G7"}, {"INP_GOODS_CD", "G7"},
                                {"GOODS_SEQ", kGoods}, {"TRADE_SEQ", 1}, {"TRD_SU", 10000}, {"TRD_PRC1", 10000000},
                                {"TRD_GAK", 1000}, {"CMTX_RIT", 1000}, {"KND_KAZEI", 1}, {"KND_CMTX_SHIFT", 1}});
        }
    }
    void TearDown() override
    {
        QBCFESTMHooks() = {};
        EstmScreenDb::TearDown();
    }
    // Runs Body on the modal dialog of type D that Start opens.
    template <class D>
    void OnModal(const std::function<void(D*)>& Body, const std::function<void()>& Start)
    {
        bool seen = false;
        QTimer::singleShot(0, [&seen, Body] {
            auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
            if (!d)
                return;
            seen = true;
            EXPECT_TRUE(WaitForWindowActive(d));
            Body(d);
            EstmKeys::Process();
            if (d->isVisible())
                d->Close();
        });
        Start();
        EXPECT_TRUE(seen);
    }
    // The inquiry list (A1_2) shown and settled.
    static QPointer<TFMQBCFESTM> ShowInquiryList()
    {
        QPointer<TFMQBCFESTM> l(new TFMQBCFESTM(nullptr));
        l->SetMenuString(QStringLiteral("A1_2"));
        l->execute2(0);
        EXPECT_TRUE(WaitForWindowActive(l));
        EstmKeys::Process();
        return l;
    }
    // Closes a list; answers whether it is gone.
    static bool CloseList(QPointer<TFMQBCFESTM>& L)
    {
        L->Close();
        for (int i = 0; i < 5 && L; ++i) {
            EstmKeys::Process();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return L.isNull();
    }
    QList<int> Listed(TFMQBCFESTM* l) const
    {
        QList<int> s;
        for (const TEstmListRow& r : l->Rows)
            s << r.EST_SEQ;
        return s;
    }
};

// The conditions' codes show in their digits; the estimate numbers and the
// goods code take half-width text.
TEST_F(EstmList, TheConditionCodesShowInTheirDigits)
{
    TDMQBSTESTM D(nullptr);
    TFMQBAPESTM d(nullptr);
    OnModal<TFMQBAPESTM>(
        [](TFMQBAPESTM* dlg) {
            dlg->WK_Cstm_CD = 12;
            dlg->WK_Tanto_CD = 34;
            dlg->WK_Clss_CD = 5;
            dlg->WK_Cstm_Cat = 6;
            dlg->WK_Goods_Gr = 7;
            dlg->InitDsp();
            EXPECT_EQ(dlg->edtTori->Text(), QStringLiteral("000012"));
            EXPECT_EQ(dlg->edtTanto->Text(), QStringLiteral("000034"));
            EXPECT_EQ(dlg->edtBumon->Text(), QStringLiteral("005"));
            EXPECT_EQ(dlg->edtTiiki->Text(), QStringLiteral("006"));
            EXPECT_EQ(dlg->edtGoodsGr->Text(), QStringLiteral("007"));
            for (TssEdit* e : {dlg->edtStDenNo, dlg->edtEdDenNo, dlg->edtGoods})
                EXPECT_EQ(e->InputMode(), imX_Hankaku) << e->objectName().toStdString();
            EstmKeys::Key(Qt::Key_F10);
            EstmKeys::Process();
        },
        [&] { d.Execute(&D); });
}

// The staff, department, region and goods-group names come from their
// masters, also for a code the user's access group is not linked to (only
// the customer is looked up within the group).
TEST_F(EstmList, TheConditionNamesComeFromTheirMasters)
{
    // Neither has a link row: no access group sees them.
    Row("QB_TANTMSTR", {{"TANTO_CD", 34}, {"TANTO_NM", "三十四"}});
    Row("QB_CLSSMSTR", {{"CLSS_CD", 5}, {"CLSS_NM", "五部"}});
    TDMQBSTESTM D(nullptr);
    TFMQBAPESTM d(nullptr);
    OnModal<TFMQBAPESTM>(
        [](TFMQBAPESTM* dlg) {
            dlg->WK_Tanto_CD = 34;
            dlg->WK_Clss_CD = 5;
            dlg->InitDsp();
            EXPECT_EQ(dlg->pnlTanto->Caption(), QStringLiteral(" 三十四"));
            EXPECT_EQ(dlg->pnlBumon->Caption(), QStringLiteral(" 五部"));
            EstmKeys::Key(Qt::Key_F10);
            EstmKeys::Process();
        },
        [&] { d.Execute(&D); });
}

// The date row is headed by the estimate style's first title as stored.
TEST_F(EstmList, TheDateRowIsHeadedByTheStyleFirstTitle)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET EST_TITLE1 = '納期' WHERE EST_SEQ = 0"));
    TDMQBSTESTM D(nullptr);
    TFMQBAPESTM d(nullptr);
    OnModal<TFMQBAPESTM>(
        [](TFMQBAPESTM* dlg) {
            EXPECT_EQ(dlg->lblYotei->Caption(), QStringLiteral(" 納期"));
            EstmKeys::Key(Qt::Key_F10);
            EstmKeys::Process();
        },
        [&] { d.Execute(&D); });
}

// Numbers compare as text: 9 to 10 is refused with error 10 and the dialog
// stays; corrected, F4 writes the conditions back.
TEST_F(EstmList, TheConditionsAreCheckedBeforeTheyAreTaken)
{
    TDMQBSTESTM D(nullptr);
    TFMQBAPESTM d(nullptr);
    Word r = 0;
    OnModal<TFMQBAPESTM>(
        [this](TFMQBAPESTM* dlg) {
            // The estimate style stores a blank first title: the date row's
            // heading keeps it blank, as the list's column does.
            EXPECT_EQ(dlg->lblYotei->Caption(), QStringLiteral(" "));
            EXPECT_EQ(EstmKeys::Focus(), dlg->edtStDenNo);
            EstmKeys::Type(QStringLiteral("9"));
            EstmKeys::Key(Qt::Key_Return);
            EXPECT_EQ(EstmKeys::Focus(), dlg->edtEdDenNo);
            EstmKeys::Type(QStringLiteral("10"));
            Boxes.clear();
            EstmKeys::Key(Qt::Key_F4);
            EstmKeys::Process();
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Text, QStringLiteral("大小関係に誤りがあります。"));
            EXPECT_EQ(Boxes[0].ErrorCode, 10);
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(EstmKeys::Focus(), dlg->edtStDenNo);
            // A creation date before the first month offered: error 11.
            Boxes.clear();
            dlg->edtStDenNo->SetAsString(QStringLiteral("000009"));
            dlg->edtEdDenNo->SetAsString(QStringLiteral("000010"));
            ASSERT_GT(dlg->iMin_Trd_Ymd, 0);
            const QDate min = QDate::fromString(QString::number(dlg->iMin_Trd_Ymd), QStringLiteral("yyyyMMdd"));
            dlg->InpStDen->Date()->SetSeirekiINT(min.addDays(-1).toString(QStringLiteral("yyyyMMdd")).toInt());
            EXPECT_FALSE(dlg->OkClick());
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Text, QStringLiteral("日付の指定に誤りがあります。"));
            EXPECT_EQ(Boxes[0].ErrorCode, 11);
            // Only an end date, a name part, open ones only: taken.
            dlg->InpStDen->Clear();
            dlg->InpEdDen->Date()->SetSeirekiINT(20240430);
            dlg->edtToriNm->SetAsString(QStringLiteral("得意"));
            dlg->radMisei->SetChecked(true);
            dlg->radAll->SetChecked(false);
            EstmKeys::Key(Qt::Key_F4);
            EstmKeys::Process();
        },
        [&] { r = d.Execute(&D); });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(D.AP_St_Estm_No, QStringLiteral("000009"));
    EXPECT_EQ(D.AP_Ed_Estm_No, QStringLiteral("000010"));
    EXPECT_EQ(D.AP_St_Inp_YMD, -1);
    EXPECT_EQ(D.AP_Ed_Inp_YMD, 20240430);
    EXPECT_EQ(D.AP_Cstm_CD, -1);
    EXPECT_EQ(D.AP_Cstm_NM, QStringLiteral("得意"));
    EXPECT_FALSE(D.AP_IS_HYOJI_ZEN);
    EXPECT_EQ(D.AP_St_Estm_Gak, EstmNoGak);
    // F8 then F10: the conditions stay as they were.
    TFMQBAPESTM d2(nullptr);
    OnModal<TFMQBAPESTM>(
        [](TFMQBAPESTM* dlg) {
            EXPECT_EQ(dlg->edtToriNm->AsString(), QStringLiteral("得意"));
            EstmKeys::Key(Qt::Key_F8);
            EstmKeys::Process();
            EXPECT_TRUE(dlg->edtToriNm->AsString().isEmpty());
            EstmKeys::Key(Qt::Key_F10);
        },
        [&] { r = d2.Execute(&D); });
    EXPECT_EQ(r, 3);
    EXPECT_EQ(D.AP_Cstm_NM, QStringLiteral("得意"));
}

// Each field with a list has its "一覧" button beside it: the button opens
// that field's list (as F2 in the field does) and the field has the focus
// afterwards.
TEST_F(EstmList, TheListButtonsOpenTheirFieldsLists)
{
    TDMQBSTESTM D(nullptr);
    TFMQBAPESTM d(nullptr);
    OnModal<TFMQBAPESTM>(
        [](TFMQBAPESTM* dlg) {
            const struct {
                TButton* Button;
                TssEdit* Field;
                const char* List;
            } cases[] = {{dlg->btnTori, dlg->edtTori, "TFMQBSLTOKU"},       {dlg->btnTanto, dlg->edtTanto, "TFMQBSLTANT"},
                         {dlg->btnBumon, dlg->edtBumon, "TFMQBWNCLSS"},     {dlg->btnTiiki, dlg->edtTiiki, "TFMWNCATEGORY"},
                         {dlg->btnGoods, dlg->edtGoods, "TFMQBSLGOODS"},    {dlg->btnGoodsGr, dlg->edtGoodsGr, "TFMQBWNGOODSGR"}};
            for (const auto& c : cases) {
                SCOPED_TRACE(c.List);
                ASSERT_NE(c.Button, nullptr);
                EXPECT_EQ(c.Button->Caption(), QStringLiteral("一覧"));
                EXPECT_TRUE(c.Button->isVisible());
                EXPECT_EQ(c.Button->y(), c.Field->y()) << "on the field's row";
                EXPECT_GT(c.Button->x(), c.Field->x());
                QString opened;
                QTimer::singleShot(0, [&opened, dlg] {
                    auto* m = dynamic_cast<TForm*>(QApplication::activeModalWidget());
                    if (!m || m == dlg)
                        return;
                    opened = QString::fromLatin1(m->metaObject()->className());
                    m->Close();
                });
                c.Button->Click();
                EstmKeys::Process();
                EXPECT_EQ(opened, QString::fromLatin1(c.List));
                // The field has the dialog's focus again.
                EXPECT_EQ(dlg->focusWidget(), c.Field);
            }
            dlg->activateWindow();
            EstmKeys::Process();
            dlg->Close();
        },
        [&] { d.Execute(&D); });
}

// Each condition row's inputs stand on a panel of their own, framed left,
// right and below by the grey row line, with the heading beside it.
TEST_F(EstmList, EachConditionRowStandsOnItsGreyFramedPanel)
{
    TDMQBSTESTM D(nullptr);
    TFMQBAPESTM d(nullptr);
    OnModal<TFMQBAPESTM>(
        [](TFMQBAPESTM* dlg) {
            const struct {
                const char* Row;
                std::vector<QWidget*> Holds;
            } rows[] = {
                {"pnlRow1", {dlg->edtStDenNo, dlg->edtEdDenNo}},
                {"pnlRow2", {dlg->InpStDen, dlg->InpEdDen, dlg->Lblkikan}},
                {"pnlRow3", {dlg->ipdStYotebi, dlg->ipdEdYotebi}},
                {"pnlRow4", {dlg->edtTori, dlg->edtToriNm, dlg->btnTori}},
                {"pnlRow5", {dlg->edtTanto, dlg->pnlTanto, dlg->btnTanto}},
                {"pnlRow6", {dlg->edtStGak, dlg->edtEdGak}},
                {"pnlRow7", {dlg->radMisei, dlg->radAll}},
                {"pnlRow8", {dlg->edtBumon, dlg->pnlBumon, dlg->btnBumon}},
                {"pnlRow9", {dlg->edtTiiki, dlg->pnlTiiki, dlg->btnTiiki}},
                {"pnlRow10", {dlg->edtGoods, dlg->pnlGoods, dlg->btnGoods}},
                {"pnlRow11", {dlg->edtGoodsGr, dlg->pnlGoodsGr, dlg->btnGoodsGr}},
                {"pnlRow12", {dlg->cmbDen}},
                {"pnlRow13", {dlg->cmbPC, dlg->chkPC}},
            };
            const QColor grey(187, 187, 187);
            int lastBottom = -1;
            for (const auto& r : rows) {
                SCOPED_TRACE(r.Row);
                auto* row = dynamic_cast<TssPanel*>(dlg->FindComponent(QString::fromLatin1(r.Row)));
                ASSERT_NE(row, nullptr);
                for (QWidget* w : r.Holds) {
                    EXPECT_EQ(w->parentWidget(), row) << w->metaObject()->className();
                    EXPECT_TRUE(row->rect().contains(w->geometry())) << w->metaObject()->className();
                }
                EXPECT_GE(row->y(), lastBottom) << "rows do not overlap";
                lastBottom = row->y() + row->height();
                if (!row->isVisible())
                    continue;
                const QImage img = row->grab().toImage();
                const int w = img.width(), h = img.height();
                EXPECT_EQ(img.pixelColor(0, h / 2), grey) << "left";
                EXPECT_EQ(img.pixelColor(w - 1, h / 2), grey) << "right";
                EXPECT_EQ(img.pixelColor(w / 2, h - 1), grey) << "bottom";
                EXPECT_NE(img.pixelColor(w - 4, h / 2), grey) << "inside";
            }
            dlg->Close();
        },
        [&] { d.Execute(&D); });
}

// F1 gives a box back the entry it had when it was entered, the check
// box its tick and the contract state its choice; F4 while a date holds a month that does not exist (it
// cannot be left) neither checks nor closes.
TEST_F(EstmList, F1RestoresTheBoxesAndF4WaitsForAFieldThatCanBeLeft)
{
    TLK_EXEINFO.PcRole = 1; // a peer PC: the check box row
    TDMQBSTESTM D(nullptr);
    TFMQBAPESTM d(nullptr);
    Word r = 0;
    OnModal<TFMQBAPESTM>(
        [](TFMQBAPESTM* dlg) {
            ASSERT_GT(dlg->cmbDen->ItemCount(), 2);
            dlg->cmbDen->SetFocus();
            EstmKeys::Process();
            EXPECT_EQ(dlg->cmbDen->ItemIndex(), 0);
            dlg->cmbDen->SetItemIndex(2);
            EstmKeys::Key(Qt::Key_F1);
            EstmKeys::Process();
            EXPECT_EQ(dlg->cmbDen->ItemIndex(), 0);
            EXPECT_TRUE(dlg->edtGoodsGr->isAncestorOf(EstmKeys::Focus()) || EstmKeys::Focus() == dlg->edtGoodsGr);

            dlg->chkPC->SetFocus();
            EstmKeys::Process();
            EXPECT_FALSE(dlg->chkPC->Checked());
            EstmKeys::Key(Qt::Key_Space);
            EstmKeys::Process();
            EXPECT_TRUE(dlg->chkPC->Checked());
            EstmKeys::Key(Qt::Key_F1);
            EstmKeys::Process();
            EXPECT_FALSE(dlg->chkPC->Checked());

            // The contract state is one field: entered on "成約済＋未成約",
            // the other choice taken with an arrow, F1 puts the first back
            // and goes on to the amount before the pair.
            ASSERT_TRUE(dlg->radAll->Checked());
            dlg->radAll->SetFocus();
            EstmKeys::Process();
            EstmKeys::Key(Qt::Key_Left);
            EstmKeys::Process();
            ASSERT_TRUE(dlg->radMisei->Checked());
            EstmKeys::Key(Qt::Key_F1);
            EstmKeys::Process();
            EXPECT_TRUE(dlg->radAll->Checked());
            EXPECT_FALSE(dlg->radMisei->Checked());
            EXPECT_EQ(EstmKeys::Focus(), dlg->edtEdGak);
            // F1 from the chosen "成約済＋未成約" itself goes there too.
            dlg->radAll->SetChecked(true);
            dlg->radAll->SetFocus();
            EstmKeys::Process();
            EstmKeys::Key(Qt::Key_F1);
            EstmKeys::Process();
            EXPECT_EQ(EstmKeys::Focus(), dlg->edtEdGak);

            // Month 13 in the creation date: the date keeps the focus, so
            // F4 does nothing.
            dlg->InpStDen->SetFocus();
            EstmKeys::Process();
            dlg->InpStDen->MonthEdit()->setFocus();
            EstmKeys::Process();
            EstmKeys::Type(QStringLiteral("13"));
            EstmKeys::Key(Qt::Key_F4);
            EstmKeys::Process();
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(dlg->RetKey, 0);
            EXPECT_TRUE(dlg->InpStDen->isAncestorOf(EstmKeys::Focus()));
            // Emptied again it may be left, and F4 searches.
            dlg->InpStDen->Clear();
            EstmKeys::Key(Qt::Key_F4);
            EstmKeys::Process();
        },
        [&] { r = d.Execute(&D); });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(D.AP_Trade_Seq, 0);
    EXPECT_FALSE(D.AP_IS_QBPC);
    EXPECT_EQ(D.AP_St_Inp_YMD, -1);
}

// Enter walks past the peer row's hidden controls: from the last field a PC
// shows it moves on to "検索実行", whatever the PC's part in peer exchange.
TEST_F(EstmList, EnterFromTheLastShownConditionGoesOnToTheSearch)
{
    const struct {
        int Role;
        const char* From; // the field Enter is pressed in
        const char* To;   // where the focus lands
    } cases[] = {{2, "cmbDen", "btnOK"}, {0, "cmbDen", "cmbPC"}, {0, "cmbPC", "btnOK"},
                 {1, "cmbDen", "chkPC"}, {1, "chkPC", "btnOK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("role %1, Enter in %2").arg(c.Role).arg(QString::fromLatin1(c.From)).toStdString());
        TLK_EXEINFO.PcRole = c.Role;
        TDMQBSTESTM D(nullptr);
        TFMQBAPESTM d(nullptr);
        OnModal<TFMQBAPESTM>(
            [&c](TFMQBAPESTM* dlg) {
                const auto pick = [dlg](const char* n) -> QWidget* {
                    const QString s = QString::fromLatin1(n);
                    if (s == QLatin1String("cmbDen"))
                        return dlg->cmbDen;
                    if (s == QLatin1String("cmbPC"))
                        return dlg->cmbPC;
                    if (s == QLatin1String("chkPC"))
                        return dlg->chkPC;
                    return s == QLatin1String("btnOK") ? dlg->btnOK : nullptr;
                };
                QWidget* from = pick(c.From);
                QWidget* to = pick(c.To);
                ASSERT_NE(from, nullptr);
                ASSERT_NE(to, nullptr);
                EXPECT_EQ(dlg->cmbPC->isVisible(), c.Role == 0);
                EXPECT_EQ(dlg->chkPC->isVisible(), c.Role == 1);
                from->setFocus();
                EstmKeys::Process();
                EstmKeys::Key(Qt::Key_Return);
                EstmKeys::Process();
                QWidget* f = EstmKeys::Focus();
                EXPECT_TRUE(f == to || to->isAncestorOf(f)) << (f ? f->objectName().toStdString() : "none");
                EXPECT_EQ(dlg->RetKey, 0) << "Enter only moves, it does not search";
            },
            [&] { d.Execute(&D); });
    }
    TLK_EXEINFO.PcRole = 2;
}

// The inquiry list: the working month's hand-over dates, F7 for the
// contracted ones, previous and next, deletion after the question.
TEST_F(EstmList, TheInquiryListsDeletesAndSteps)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    int asked = 0;
    QBCFESTMHooks().Conditions = [&](TComponent*, TDMQBSTESTM* D) -> Word {
        ++asked;
        EXPECT_EQ(D->AP_St_Yotei_YMD, 20240401);
        EXPECT_EQ(D->AP_Ed_Yotei_YMD, 20240430);
        return 13;
    };
    QPointer<TFMQBCFESTM> guard = ShowInquiryList();
    ASSERT_TRUE(guard);
    TFMQBCFESTM* l = guard.data();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Listed(l), (QList<int>{1, 2, 3}));
    EXPECT_EQ(l->dbgEstm->Cells(l->Cols[8], 2), QStringLiteral("済"));
    EXPECT_EQ(l->dbgEstm->Cells(l->Cols[2], 0), QString()) << "the style's first title, blank here";
    // Previous on the first row and next on the last: the end.
    l->dbgEstm->SetRow(1);
    int seq = 0;
    bool eof = false;
    l->PrevSlip(seq, eof);
    EXPECT_TRUE(eof);
    EXPECT_EQ(seq, 1);
    l->NextSlip(seq, eof);
    EXPECT_FALSE(eof);
    EXPECT_EQ(seq, 2);
    l->dbgEstm->SetRow(3);
    l->NextSlip(seq, eof);
    EXPECT_TRUE(eof);
    EXPECT_EQ(seq, 3);
    // F7: open ones only.
    EstmKeys::Key(Qt::Key_F7);
    EstmKeys::Process();
    EXPECT_EQ(Listed(l), (QList<int>{1, 3}));
    EstmKeys::Key(Qt::Key_F7);
    EstmKeys::Process();
    // Deleting the last row leaves the cursor on the row before it; No
    // deletes nothing.
    l->dbgEstm->SetRow(3);
    Answers.push_back(dmrNo);
    l->DeleteRow();
    EXPECT_EQ(Listed(l), (QList<int>{1, 2, 3}));
    Boxes.clear();
    Answers.push_back(dmrYes);
    l->DeleteRow();
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("この見積書データを削除しますか？"));
    EXPECT_EQ(Listed(l), (QList<int>{1, 2}));
    EXPECT_EQ(l->CurrentSeq(), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO WHERE EST_SEQ = 3")), 0);
    // Deleting another row leaves it on the row that followed.
    l->dbgEstm->SetRow(1);
    Answers.push_back(dmrYes);
    l->DeleteRow();
    EXPECT_EQ(Listed(l), (QList<int>{2}));
    EXPECT_EQ(l->CurrentSeq(), 2);
    // The previous month through "＜"; its contracted estimate of a closed
    // month is asked about and deleted like any other.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESDENPYO SET IS_TASSEI = 1 WHERE EST_SEQ = 4"));
    l->btnF11->Click();
    EstmKeys::Process();
    ASSERT_EQ(Listed(l), (QList<int>{4}));
    Boxes.clear();
    Answers.push_back(dmrYes);
    l->DeleteRow();
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("この見積書データを削除しますか？"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO WHERE EST_SEQ = 4")), 0);
    EXPECT_TRUE(CloseList(guard));
}

// Every new search opens the list on its first row, scrolled to the top;
// only a sort and the close of a store go back to the estimate that was
// current, and to the first row when it is gone.
TEST_F(EstmList, ANewSearchOpensOnItsFirstRow)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    QBCFESTMHooks().Conditions = [](TComponent*, TDMQBSTESTM*) -> Word { return 13; };
    // Enough estimates in March and April for the list to scroll.
    for (int i = 0; i < 25; ++i)
        for (const int month : {3, 4}) {
            const int seq = 100 * month + i;
            Row("QB_ESDENPYO", {{"EST_SEQ", seq}, {"EST_NO", QStringLiteral("%1").arg(seq, 6, 10, QLatin1Char('0'))},
                                {"EST_YMD", 20240301}, {"CSTM_CD", kCstm}, {"CSTM_NM", "得意先A"},
                                {"DLV_YMD", 20240000 + 100 * month + (month == 3 ? 1 : 6) + i}, {"IS_TASSEI", 0},
                                {"KND_INP_DLV_YMD", 1}, {"EST_GOKEI_GAK", 1100}, {"KND_CMTX_SHIFT", 1},
                                {"TANTO_CD", 999999}, {"YUKO_YMD", TFMQBIPESTM::ValidityText(20240430)}});
        }
    auto drop = [this](int Seq) {
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESDENPYO WHERE EST_SEQ = %1").arg(Seq));
    };
    const struct {
        const char* Road;
        std::function<void(TFMQBCFESTM*, int)> Run; // with the current estimate
        bool Keeps;                                 // back on that estimate
    } roads[] = {
        {"F7", [](TFMQBCFESTM*, int) { EstmKeys::Key(Qt::Key_F7); }, false},
        {"the month before", [](TFMQBCFESTM* l, int) { l->btnF11->Click(); }, false},
        {"the conditions", [](TFMQBCFESTM* l, int) { l->btnTb2->Click(); }, false},
        {"the refresh menu item", [](TFMQBCFESTM* l, int) { l->mnuitmRefreshClick(l); }, false},
        {"a sort", [](TFMQBCFESTM* l, int) { l->SortBy(0); }, true},
        {"a sort, its estimate gone",
         [&](TFMQBCFESTM* l, int Seq) {
             drop(Seq);
             l->SortBy(0);
         },
         false},
        {"a store closed",
         [](TFMQBCFESTM* l, int) {
             l->FMQBMCESTMDISP->FIsRN = true;
             l->TermSlip(l->FMQBMCESTMDISP);
         },
         true},
        {"a store closed, its estimate gone",
         [&](TFMQBCFESTM* l, int Seq) {
             drop(Seq);
             l->FMQBMCESTMDISP->FIsRN = true;
             l->TermSlip(l->FMQBMCESTMDISP);
         },
         false},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Road);
        QPointer<TFMQBCFESTM> guard = ShowInquiryList();
        ASSERT_TRUE(guard);
        TFMQBCFESTM* l = guard.data();
        TssStringGrid* g = l->dbgEstm;
        // Down on the next to last row of April, scrolled.
        ASSERT_GT(l->Rows.size(), g->VisibleRowCount());
        g->SetRow(int(l->Rows.size()) - 1);
        ASSERT_GT(g->TopRow(), 1);
        const int seq = l->CurrentSeq();
        road.Run(l, seq);
        EstmKeys::Process();
        ASSERT_FALSE(l->Rows.isEmpty());
        if (road.Keeps) {
            EXPECT_EQ(l->CurrentSeq(), seq);
            EXPECT_LE(g->TopRow(), g->Row());
            EXPECT_LT(g->Row(), g->TopRow() + g->VisibleRowCount()) << "the estimate is in view";
        } else {
            EXPECT_EQ(g->Row(), 1);
            EXPECT_EQ(g->TopRow(), 1);
            EXPECT_EQ(l->CurrentSeq(), l->Rows[0].EST_SEQ);
        }
        EXPECT_TRUE(CloseList(guard));
    }
}

// A click on a title sorts; a resize by a title's edge does not.
TEST_F(EstmList, ResizingAColumnByItsTitleEdgeKeepsTheOrder)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    QBCFESTMHooks().Conditions = [&](TComponent*, TDMQBSTESTM*) -> Word { return 13; };
    QPointer<TFMQBCFESTM> guard = ShowInquiryList();
    ASSERT_TRUE(guard);
    TFMQBCFESTM* l = guard.data();
    ASSERT_EQ(Listed(l), (QList<int>{1, 2, 3}));
    TssStringGrid* g = l->dbgEstm;
    const int col = l->Cols[1];
    auto middleOf = [&] {
        const TRect r = g->CellRect(col, 0);
        return g->ClientOrigin() + QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    // Two clicks in the middle of one title sort by its column both ways.
    QList<QList<int>> orders;
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(g, Qt::LeftButton, {}, middleOf());
        EstmKeys::Process();
        orders << Listed(l);
    }
    ASSERT_NE(orders[0], orders[1]) << "each title click sorts";
    // Widening the column by its title's edge keeps the order.
    const TRect r = g->CellRect(col, 0);
    const int width = g->ColWidths(col);
    const QPoint edge = g->ClientOrigin() + QPoint(r.Right - 1, (r.Top + r.Bottom) / 2);
    QTest::mousePress(g, Qt::LeftButton, {}, edge);
    ASSERT_EQ(g->GridState(), TGridState::gsColSizing);
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(30, 0)), g->mapToGlobal(QPointF(edge + QPoint(30, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &move);
    QTest::mouseRelease(g, Qt::LeftButton, {}, edge + QPoint(30, 0));
    EstmKeys::Process();
    EXPECT_GT(g->ColWidths(col), width) << "the column was widened";
    EXPECT_EQ(Listed(l), orders[1]) << "a resize is no title click";
    EXPECT_TRUE(CloseList(guard));
}

// Cancelled conditions close the inquiry list at once.
TEST_F(EstmList, CancelledConditionsCloseTheList)
{
    QBCFESTMHooks().Conditions = [](TComponent*, TDMQBSTESTM*) -> Word { return 3; };
    auto* l = new TFMQBCFESTM(nullptr);
    QPointer<TFMQBCFESTM> guard(l);
    l->SetMenuString(QStringLiteral("A1_2"));
    l->execute2(0);
    for (int i = 0; i < 10 && guard; ++i) {
        EstmKeys::Process();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(guard);
}

// The file cut-out writes the titles and then one line per listed estimate;
// an empty list writes the titles alone (its blank grid row is no estimate).
TEST_F(EstmList, TheFileCutOutWritesTheTitlesAndTheListedEstimates)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    QBCFESTMHooks().Conditions = [](TComponent*, TDMQBSTESTM*) -> Word { return 13; };
    const struct {
        const char* Case;
        bool Empty;       // every estimate removed before the list opens
        QStringList Nos;  // the estimate numbers of the lines after the titles
    } cases[] = {
        {"April's estimates", false, {QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003")}},
        {"nothing listed", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        if (c.Empty)
            Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESDENPYO"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("estm.TXT"));
        int asked = 0;
        SetExportFileDialogFunc([&](const QString&, const QString&, QString& FileName) {
            ++asked;
            FileName = file;
            return true;
        });
        struct Restore {
            ~Restore() { SetExportFileDialogFunc({}); }
        } restore;
        QPointer<TFMQBCFESTM> guard = ShowInquiryList();
        ASSERT_TRUE(guard);
        TFMQBCFESTM* l = guard.data();
        ASSERT_EQ(l->Rows.isEmpty(), c.Empty);
        l->btnTb5->Click();
        EstmKeys::Process();
        EXPECT_EQ(asked, 1) << "the save dialog is offered";
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringDecoder sjis("windows-31j");
        const QString text = sjis(f.readAll());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        ASSERT_FALSE(lines.isEmpty());
        if (lines.last().isEmpty())
            lines.removeLast();
        ASSERT_EQ(lines.size(), c.Nos.size() + 1) << lines.join(QLatin1Char('|')).toStdString();
        QStringList titles;
        for (int i = 0; i < l->dbgEstm->ColCount(); ++i)
            titles << l->dbgEstm->Cells(i, 0);
        // Each cell followed by a tab, as a data grid's list is written.
        EXPECT_EQ(lines[0], titles.join(QLatin1Char('\t')) + QLatin1Char('\t'));
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("見積番号\t作成日\t"))) << lines[0].toStdString();
        for (int i = 0; i < c.Nos.size(); ++i) {
            EXPECT_TRUE(lines[i + 1].split(QLatin1Char('\t')).contains(c.Nos[i])) << lines[i + 1].toStdString();
            EXPECT_TRUE(lines[i + 1].endsWith(QLatin1Char('\t'))) << lines[i + 1].toStdString();
        }
        EXPECT_TRUE(CloseList(guard));
    }
}

// The titles stand in a 16-pixel gothic of their own; the rows keep the
// grid's font.
TEST_F(EstmList, TheTitlesStandInTheirOwnFont)
{
    TFMQBCFESTM l(nullptr);
    const TFont title = l.dbgEstm->RowFont(0);
    EXPECT_EQ(title.Name, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(title.Height(), -16);
    EXPECT_FALSE(l.dbgEstm->IsSetRowFont(1));
}

// On the closed month box the paging keys open its list and leave the month
// as it is (no new search).
TEST_F(EstmList, ThePagingKeysOpenTheMonthList)
{
    TFMQBCFESTM l(nullptr);
    l.IS_HYOJI_ZEN = 0;
    int seq = 3;
    std::vector<int> moved;
    OnModal<TFMQBCFESTM>(
        [&](TFMQBCFESTM* f) {
            EstmKeys::Process();
            ASSERT_GT(f->CbxProcYm->ItemCount(), 1);
            for (const Qt::Key k : {Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown}) {
                f->CbxProcYm->SetFocus();
                EstmKeys::Process();
                const int at = f->CbxProcYm->ItemIndex();
                EstmKeys::Key(k);
                EXPECT_TRUE(f->CbxProcYm->DroppedDown()) << k;
                moved.push_back(f->CbxProcYm->ItemIndex() - at);
                f->CbxProcYm->SetDroppedDown(false);
                EstmKeys::Process();
            }
            EstmKeys::Key(Qt::Key_Escape);
        },
        [&] { l.execute(seq); });
    EXPECT_EQ(moved, std::vector<int>(5, 0));
}

// Pick mode: Enter on a row answers 13 with its key; closed otherwise it
// answers 0 and leaves the caller's key as it was.
TEST_F(EstmList, PickModeAnswersTheChosenEstimate)
{
    TFMQBCFESTM l(nullptr);
    l.IS_HYOJI_ZEN = 0;
    int seq = 3;
    Word r = 0;
    OnModal<TFMQBCFESTM>(
        [](TFMQBCFESTM* f) {
            EstmKeys::Process();
            // Open ones only, positioned on the caller's estimate.
            ASSERT_EQ(f->Rows.size(), 2);
            EXPECT_EQ(f->CurrentSeq(), 3);
            f->dbgEstm->SetFocus();
            f->dbgEstm->SetRow(1);
            EstmKeys::Key(Qt::Key_Return);
        },
        [&] { r = l.execute(seq); });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(seq, 1);
    TFMQBCFESTM again(nullptr);
    again.IS_HYOJI_ZEN = 0;
    seq = 3;
    OnModal<TFMQBCFESTM>(
        [](TFMQBCFESTM* f) {
            EstmKeys::Process();
            f->dbgEstm->SetFocus();
            // Esc is no key of the list: it stays for a choice.
            EstmKeys::Key(Qt::Key_Escape);
            EstmKeys::Process();
            f->dbgEstm->SetRow(1);
            EstmKeys::Key(Qt::Key_Return);
        },
        [&] { r = again.execute(seq); });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(seq, 1);
    TFMQBCFESTM closed(nullptr);
    closed.IS_HYOJI_ZEN = 0;
    seq = 3;
    OnModal<TFMQBCFESTM>([](TFMQBCFESTM*) { EstmKeys::Process(); }, [&] { r = closed.execute(seq); });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(seq, 3);
}

// F11/F12 press "＜"/"＞", whose hints name the keys; F2/F3 page the grid as
// Page Up/Down do; deleting an estimate another workstation deleted first
// says nothing more and leaves it off the list.
TEST_F(EstmList, TheKeysStepMonthsAndPagesAndAGoneEstimateIsDropped)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    QBCFESTMHooks().Conditions = [](TComponent*, TDMQBSTESTM*) -> Word { return 13; };
    for (int i = 0; i < 45; ++i)
        Row("QB_ESDENPYO", {{"EST_SEQ", 100 + i}, {"EST_NO", QStringLiteral("%1").arg(100 + i, 6, 10, QLatin1Char('0'))},
                            {"EST_YMD", 20240401}, {"CSTM_CD", kCstm}, {"CSTM_NM", "得意先A"},
                            {"DLV_YMD", 20240411 + i % 15}, {"IS_TASSEI", 0}, {"KND_INP_DLV_YMD", 1},
                            {"EST_GOKEI_GAK", 1100}, {"KND_CMTX_SHIFT", 1}, {"TANTO_CD", 999999},
                            {"YUKO_YMD", TFMQBIPESTM::ValidityText(20240430)}});
    QPointer<TFMQBCFESTM> guard = ShowInquiryList();
    ASSERT_TRUE(guard);
    TFMQBCFESTM* l = guard.data();
    TssStringGrid* g = l->dbgEstm;
    EXPECT_EQ(l->btnF11->Hint(), QStringLiteral("F11 前月"));
    EXPECT_EQ(l->btnF12->Hint(), QStringLiteral("F12 次月"));
    EXPECT_TRUE(l->btnF11->isVisibleTo(l));
    EXPECT_TRUE(l->btnF12->isVisibleTo(l));
    ASSERT_EQ(l->Rows.size(), 48);
    const int page = g->VisibleRowCount();
    ASSERT_LT(2 * page, 48);
    g->SetFocus();
    g->SetRow(1);
    EstmKeys::Key(Qt::Key_F3);
    EstmKeys::Process();
    EXPECT_GT(g->Row(), 1);
    EXPECT_EQ(g->TopRow(), g->Row()) << "the next page, its first row current";
    EstmKeys::Key(Qt::Key_F2);
    EstmKeys::Process();
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->TopRow(), 1);
    // Deleted elsewhere: only the question is asked, and the row goes.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESDENPYO WHERE EST_SEQ = 1"));
    ASSERT_EQ(l->CurrentSeq(), 1);
    Boxes.clear();
    Answers.push_back(dmrYes);
    l->DeleteRow();
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_FALSE(Listed(l).contains(1));
    EXPECT_EQ(l->Rows.size(), 47);
    // F11 the month before, F12 back.
    EstmKeys::Key(Qt::Key_F11);
    EstmKeys::Process();
    EXPECT_EQ(Listed(l), (QList<int>{4}));
    EstmKeys::Key(Qt::Key_F12);
    EstmKeys::Process();
    EXPECT_EQ(l->Rows.size(), 47);
    EXPECT_TRUE(CloseList(guard));
}

// The display controller opens a row in the input screen and tells the list
// when the screen closed.
TEST_F(EstmList, TheDisplayControllerReportsTheClose)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    auto* c = new TFMQBMCESTMDISP(nullptr);
    c->SetMenuString(QStringLiteral("A1_2"));
    int closed = 0;
    bool rnAtClose = true;
    int asked = 0;
    c->Execute(
        2, [](int&, bool&) {}, [&](int& S, bool& E) {
            ++asked;
            S = 3;
            E = false;
        },
        [&](TObject*) {
            ++closed;
            c->Return(rnAtClose);
        });
    ASSERT_NE(c->FMQBIPESTM, nullptr);
    ASSERT_TRUE(WaitForWindowActive(c->FMQBIPESTM));
    EstmKeys::Process();
    EXPECT_EQ(c->FMQBIPESTM->Slip_Rec.EST_SEQ, 2);
    // Another row replaces the screen without a close notice.
    c->Execute(1, {}, {}, [&](TObject*) {
        ++closed;
        c->Return(rnAtClose);
    });
    EstmKeys::Process();
    EXPECT_EQ(closed, 0);
    ASSERT_NE(c->FMQBIPESTM, nullptr);
    EXPECT_EQ(c->FMQBIPESTM->Slip_Rec.EST_SEQ, 1);
    c->FMQBIPESTM->setProperty("qbTestClosing", true);
    Answers.push_back(dmrYes);
    c->FMQBIPESTM->Close();
    for (int i = 0; i < 5 && c->FMQBIPESTM; ++i) {
        EstmKeys::Process();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(rnAtClose);
    delete c;
}

// The copy method: the picked estimate comes back as a new one with the
// next number, and is stored beside the original.
TEST_F(EstmList, ACopiedEstimateIsStoredAsANewOne)
{
    QBIPESTMHooks().SelectEstimate = [](TComponent*, int& Seq) {
        Seq = 2;
        return 13;
    };
    QBIPESTMHooks().AfterEstm = [](TComponent*, bool, bool, int& Pattern) {
        Pattern = 1;
        return 13;
    };
    M->Pattern = SPattern_EST;
    auto* f = new TFMQBIPESTM(nullptr);
    QPointer<TFMQBIPESTM> F(f);
    f->ExecuteIP(M);
    ASSERT_TRUE(WaitForWindowActive(f));
    EstmKeys::Process();
    EXPECT_EQ(f->Slip_Rec.EST_SEQ, 0);
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    EXPECT_EQ(FixedToStr(f->Slip_Rec.EST_NO), QStringLiteral("000011"));
    EXPECT_EQ(f->Slip_Rec.IS_TASSEI, 0);
    ASSERT_EQ(f->MList->Count(), 1);
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(1));
    // The next copy is offered again after the store: none this time.
    QBIPESTMHooks().SelectEstimate = [](TComponent*, int&) { return 121; };
    f->StoreEstimate();
    EstmKeys::Process();
    EXPECT_TRUE(f->LastStoreCommitted) << Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 5);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_TASSEI FROM QB_ESDENPYO WHERE EST_NO = '000011'")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_TASSEI FROM QB_ESDENPYO WHERE EST_SEQ = 2")), 1);
    f->setProperty("qbTestClosing", true);
    Answers.push_back(dmrYes);
    f->Close();
    EstmKeys::Process();
    delete F.data();
}

// A copy picked with F2 on the number, date or title of a new estimate typed
// by code starts past the staff code, as a copy picked by the copy method
// does: the customer comes with it.
TEST_F(EstmList, ACopyPickedWithF2StartsPastTheStaffCode)
{
    QBIPESTMHooks().SelectEstimate = [](TComponent*, int& Seq) {
        Seq = 2;
        return 13;
    };
    M->Pattern = SPattern_CODE;
    auto* f = new TFMQBIPESTM(nullptr);
    QPointer<TFMQBIPESTM> F(f);
    f->ExecuteIP(M);
    ASSERT_TRUE(WaitForWindowActive(f));
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtCstmCD) << "a new estimate by code starts on the customer";
    EstmKeys::Type(QString::number(kCstm));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    f->edtEstNo->SetFocus();
    EstmKeys::Process();
    ASSERT_EQ(EstmKeys::Focus(), f->edtEstNo);
    EstmKeys::Key(Qt::Key_F2);
    EstmKeys::Process();
    EXPECT_EQ(f->Slip_Rec.EST_SEQ, 0) << "a copy is a new estimate";
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    EXPECT_EQ(EstmKeys::Focus(), f->NextInputItem(f->edtTantoCD));
    EXPECT_NE(EstmKeys::Focus(), f->edtCstmCD);
    f->setProperty("qbTestClosing", true);
    Answers.push_back(dmrYes);
    f->Close();
    EstmKeys::Process();
    delete F.data();
}

// The period panel: the range's two ends joined by " ～ ", an end not given
// (either of them) as 16 blanks, nothing when neither is given.
TEST_F(EstmList, ThePeriodPanelShowsAnEndNotGivenAsBlanks)
{
    TUpdateRights rights{QStringLiteral("A1_2")};
    const QString blanks(16, QLatin1Char(' '));
    const QString st = FormatEraDate(YmdToDate(20240401));
    const QString ed = FormatEraDate(YmdToDate(20240430));
    const struct {
        int St, Ed;
        QString Shown;
    } cases[] = {{20240401, 20240430, st + QStringLiteral(" ～ ") + ed},
                 {-1, 20240430, blanks + QStringLiteral(" ～ ") + ed},
                 {20240401, -1, st + QStringLiteral(" ～ ") + blanks},
                 {-1, -1, QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown.toStdString());
        QBCFESTMHooks().Conditions = [&c](TComponent*, TDMQBSTESTM* D) -> Word {
            D->AP_St_Yotei_YMD = c.St;
            D->AP_Ed_Yotei_YMD = c.Ed;
            return 13;
        };
        QPointer<TFMQBCFESTM> guard = ShowInquiryList();
        ASSERT_TRUE(guard);
        EXPECT_EQ(guard->Pnlkikan->Caption(), c.Shown);
        EXPECT_TRUE(CloseList(guard));
    }
}

} // namespace
