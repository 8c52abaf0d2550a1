// The banking screens driven as a user would: the fee brackets stored with
// their last-row marks and refused when the bounds do not rise; own
// accounts stored in their number layouts, refused for a wrong deposit
// kind or a number already registered, opened from the own-account list
// empty for adding; the list of own accounts on paper.
#include "masters/QBIPTRANSFEE.h"
#include "masters/QBPRBANK.h"
#include "controls/ssKanaConv.h"
#include "masters/QBRCBANK.h"
#include "masters/QBRCFBFormat.h"
#include "masters/QBSLKOZA.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TLK_EXEINFO.h"
#include "support/PrintTestFixture.h"
#include "support/WidgetFixture.h"
#include "../reports/GridClick.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

class BankScreens : public PrintDbFixture {
protected:
    void SetUp() override
    {
        PrintDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Master = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = Master;
        Answer = dmrYes;
        for (const char* id : {"H5_2", "D2_4"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.UpdateMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.OutputMenuIdList->Add(QString::fromLatin1(id));
        }
        for (auto [cd, nm] : {std::pair{1, "一銀行"}, std::pair{2, "二銀行"}, std::pair{9900, "ゆうちょ銀行"}})
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (:B, :N, 'ｷﾞﾝｺｳ')"),
                            {cd, QString::fromUtf8(nm)});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM) VALUES (1, 10, '本店')"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM, ITEM_TYPE) VALUES (1112, 1112, "
                                       "'普通預金', 11102)"));
    }
    void TearDown() override
    {
        DMQB_MASTER = nullptr;
        delete Master;
        PrintDbFixture::TearDown();
    }
    int Int(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toInt(); }
    QString Str(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toString(); }
    template <class F>
    void Run(F& Form, const std::function<void()>& User, const std::function<void()>& Exec)
    {
        QTimer::singleShot(0, [&Form, User] {
            EXPECT_TRUE(WaitForWindowActive(&Form));
            User();
            if (Form.isVisible())
                Form.Close();
        });
        Exec();
    }
    // Account 1 of bank 0001, branch 010, ordinary deposit.
    void AddFirstAccount()
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, REAL_CD, ITEM_CD, SITM_CD, BANK_CD, BANK_BO_CD, "
                                       "KND_YOKIN, KOUZA_NO, KOUZA_NM) VALUES (1, 1112, 1112, '', 1, 10, 1, '     56', '名義')"));
    }
    // Once the screen is up: the account it stands on opened for modifying.
    static void ModifyTheAccountShown(TFMQBRCBANK& F)
    {
        FlushScreenEvents();
        F.EnterBrowse();
        F.btnTb2->Click();
        FlushScreenEvents();
        ASSERT_FALSE(F.Browsing()) << "modifying";
    }
    TDMQB_MASTER* Master = nullptr;
};

TEST_F(BankScreens, FeeBracketsStoreTheirBoundsAndTheOpenLastBracket)
{
    struct Case {
        QStringList Bounds;
        Word Result;
        QList<qlonglong> Stored;
        QList<int> Last;
        QString Error;
    } cases[] = {
        {{QStringLiteral("10000"), QStringLiteral("30000"), QString()}, 13, {10000, 30000, 0}, {0, 0, 1}, QString()},
        {{QString()}, 13, {0}, {1}, QString()},
        {{QStringLiteral("30000"), QStringLiteral("20000"), QString()}, 3, {}, {}, QStringLiteral("振込金額の入力に誤りがあります。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bounds.join(QLatin1Char('/')).toStdString());
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRANSFEE"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOGINFO"));
        Messages.clear();
        TFMQBIPTRANSFEE f;
        Word r = 0;
        Run(
            f,
            [&] {
                f.SetLastKey(VK_RETURN);
                for (int i = 0; i < c.Bounds.size(); ++i) {
                    for (TEdit* e : f.edtFee[i])
                        e->SetText(QStringLiteral("%1").arg(100 * (i + 1)));
                    if (i < TFMQBIPTRANSFEE::kRows - 1) {
                        f.edtBound[i]->SetText(c.Bounds[i]);
                        f.BoundExit(i);
                    }
                }
                f.OKClick();
            },
            [&] { r = f.Execute(1, 10, false); });
        EXPECT_EQ(r, c.Result);
        if (!c.Error.isEmpty()) {
            EXPECT_TRUE(Messages.contains(c.Error));
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRANSFEE")), 0);
            continue;
        }
        TFDQuery q(nullptr);
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT TRD_GAK, IS_LAST_ROW, TATEN_FEE FROM QB_TRANSFEE WHERE KND_PAY_FEE = 1 ORDER BY "
                                      "IS_LAST_ROW, TRD_GAK"));
        q.Open();
        QList<qlonglong> got;
        QList<int> last;
        for (; !q.Eof(); q.Next()) {
            got << qlonglong(q.FieldByName(QStringLiteral("TRD_GAK"))->AsCurrency().ToDouble());
            last << q.FieldByName(QStringLiteral("IS_LAST_ROW"))->AsInteger();
        }
        EXPECT_EQ(got, c.Stored);
        EXPECT_EQ(last, c.Last);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE LOG_OTLN = '振込手数料情報'")), 1);
    }
    // Shown again: the bounds are the "from" amounts of the next rows.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRANSFEE"));
    for (auto [g, l] : {std::pair{10000, 0}, std::pair{30000, 0}, std::pair{0, 1}})
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRANSFEE (BANK_CD, BANK_BO_CD, KND_PAY_FEE, IS_LAST_ROW, TRD_GAK) VALUES "
                                       "(1, 10, 1, :L, :G)"),
                        {l, g});
    TFMQBIPTRANSFEE f;
    Run(
        f,
        [&] {
            EXPECT_EQ(f.lblFrom[1]->Caption(), QStringLiteral("10,000"));
            EXPECT_EQ(f.lblFrom[2]->Caption(), QStringLiteral("30,000"));
            EXPECT_TRUE(f.lblFrom[3]->Caption().isEmpty());
        },
        [&] { f.Execute(1, 10, true); });
}

// F6 turns to the other bearer's fees; a fee gone back to with F1 and
// changed without the keyboard keeps the change when F6 leaves it. Only F1
// takes a field's value on entry back.
TEST_F(BankScreens, AFeeChangedAfterF1KeepsTheChangeWhenF6TurnsThePage)
{
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRANSFEE"));
    TFMQBIPTRANSFEE f;
    Run(
        f,
        [&] {
            auto key = [](Qt::Key K) {
                QTest::keyClick(QApplication::focusWidget(), K);
                FlushScreenEvents();
            };
            ASSERT_TRUE(f.edtFee[0][0]->Enabled());
            for (TssEdit* e : f.edtFee[0])
                e->SetText(QStringLiteral("100"));
            f.edtFee[0][1]->SetFocus();
            FlushScreenEvents();
            key(Qt::Key_F1);
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.edtFee[0][0]));
            f.edtFee[0][0]->SetText(QStringLiteral("250"));
            key(Qt::Key_F6);
            ASSERT_EQ(f.tabKind->TabIndex(), 1) << "the payee's fees";
            EXPECT_TRUE(f.edtFee[0][0]->Text().isEmpty());
            for (TssEdit* e : f.edtFee[0])
                e->SetText(QStringLiteral("1"));
            key(Qt::Key_F6);
            ASSERT_EQ(f.tabKind->TabIndex(), 0);
            EXPECT_EQ(f.edtFee[0][0]->Text(), QStringLiteral("250"));
            EXPECT_TRUE(Messages.empty());
        },
        [&] { f.Execute(1, 10, false); });
}

// Typing character by character, as an input method commits.
struct BankTyping : WidgetFixture {
    static void Into(QWidget* W, const QString& T) { Type(T, W); }
};

// The number fields of the fee and format dialogs take digits only, up to
// their widths: bounds 7, fees 4, bank codes 4, the record length 3.
TEST_F(BankScreens, TheFeeAndFormatNumbersTakeDigitsOnly)
{
    {
        TFMQBIPTRANSFEE f;
        Run(
            f,
            [&] {
                const struct {
                    TssEdit* Edit;
                    QString Typed, Kept;
                } cases[] = {
                    {f.edtBound[0], QStringLiteral("1a2345678"), QStringLiteral("1234567")},
                    {f.edtFee[0][0], QStringLiteral("x12345"), QStringLiteral("1234")},
                    {f.edtBank[0], QStringLiteral("9y9001"), QStringLiteral("9900")},
                };
                for (const auto& c : cases) {
                    SCOPED_TRACE(c.Edit->objectName().toStdString());
                    c.Edit->SetText(QString());
                    BankTyping::Into(c.Edit, c.Typed);
                    EXPECT_EQ(c.Edit->Text(), c.Kept);
                }
            },
            [&] { f.Execute(1, 10, false); });
    }
    TFMQBRCFBFormat f;
    Run(
        f,
        [&] {
            f.edtRecLength->SetText(QString());
            BankTyping::Into(f.edtRecLength, QStringLiteral("1a2b3c4"));
            EXPECT_EQ(f.edtRecLength->Text(), QStringLiteral("123"));
        },
        [&] { f.Execute(1, false); });
}

TEST_F(BankScreens, FormatDefaultsAreStoredAsARowOfTheBank)
{
    TFMQBRCFBFormat f;
    Word r = 0;
    Run(
        f,
        [&] {
            EXPECT_EQ(f.edtRecLength->Text(), QStringLiteral("120"));
            EXPECT_EQ(f.cmbCrLf->ItemIndex(), 1);
            f.OKClick();
        },
        [&] { r = f.Execute(1, false); });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(Str(QStringLiteral("SELECT REC_LENGTH || ',' || KND_CRLF || ',' || KND_EOF || ',' || KND_DRF_EXCHG_NO FROM "
                                 "QB_FBFORMAT WHERE BANK_CD = 1")),
              QStringLiteral("120,2,2,1"));
}

TEST_F(BankScreens, OwnAccountsAreStoredInTheirLayoutsAndDuplicatesAndWrongKindsRefused)
{
    struct Case {
        const char* Why;
        int Bank, Branch, KindIndex;
        QStringList Parts;
        bool Stored;
        QString Number;
        int ErrNo;
        QString Info;
    } cases[] = {
        {"post-office kind 4", 9900, -1, 3, {QStringLiteral("12345"), QStringLiteral("67890123")}, true,
         QStringLiteral("12345-67890123"), 0, QString()},
        {"ordinary 56", 1, 10, 1, {QStringLiteral("56")}, true, QStringLiteral("     56"), 0, QString()},
        {"0000056 again", 1, 10, 1, {QStringLiteral("0000056")}, false, QString(), 0,
         QStringLiteral("既に登録されている口座です。")},
        {"9900 with kind 1", 9900, -1, 0, {QStringLiteral("1")}, false, QString(), 717, QString()},
    };
    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 0;
    QList<TQBMessageRequest> boxes;
    const TQBMessageDialogHook old = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        boxes << R;
        return dmrYes;
    });
    Run(
        f,
        [&] {
            ASSERT_FALSE(f.Browsing()) << "started for adding";
            for (const Case& c : cases) {
                SCOPED_TRACE(c.Why);
                boxes.clear();
                const int before = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKMSTR"));
                f.edtItemCD->SetText(QStringLiteral("1112"));
                f.edtSaBankCD->SetText(QString::number(c.Bank));
                f.SetLastKey(VK_RETURN);
                f.edtSaBankCD->SetFocus();
                f.edtItemCD->SetFocus(); // leaves the bank code: its exit runs
                if (c.Branch >= 0)
                    f.edtSitenNo->SetText(QString::number(c.Branch));
                f.cmbKNDYokin->SetItemIndex(c.KindIndex);
                const QList<TEdit*> parts = c.KindIndex == 3 ? QList<TEdit*>{f.edtKoSou1, f.edtKoSou2}
                                                             : QList<TEdit*>{f.edtKouzaNo};
                for (int i = 0; i < parts.size() && i < c.Parts.size(); ++i)
                    parts[i]->SetText(c.Parts[i]);
                f.edtKouzaMeigi->SetText(QStringLiteral("名義"));
                EXPECT_EQ(f.Save(), c.Stored);
                EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKMSTR")), before + (c.Stored ? 1 : 0));
                if (c.Stored) {
                    EXPECT_EQ(Str(QStringLiteral("SELECT KOUZA_NO FROM QB_BANKMSTR WHERE BANK_SEQ = :S"), {f.FSeq}), c.Number);
                }
                if (c.ErrNo) {
                    EXPECT_EQ(boxes.value(0).ErrorCode, c.ErrNo);
                }
                if (!c.Info.isEmpty()) {
                    EXPECT_EQ(boxes.isEmpty() ? QString() : boxes.last().Text, c.Info);
                }
            }
        },
        [&] { f.Execute(false, seq); });
    SetMessageDialogHook(old);
    EXPECT_EQ(Int(QStringLiteral("SELECT MAX(BANK_SEQ) FROM QB_BANKMSTR")), 2);
    EXPECT_EQ(Str(QStringLiteral("SELECT BANK_NAME || '|' || BANK_BO_CD || '|' || IRAININ_CD FROM QB_BANKMSTR WHERE BANK_SEQ = 1")),
              QStringLiteral("ゆうちょ銀行|0|-1"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKHIST")), 2) << "a first history row for each new account";
}

// F10 in the entry: off the first field it always asks "更新しますか？";
// on the first field only once the entry differs from what it started
// with, so edits are not lost by going back to the first field.
TEST_F(BankScreens, F10OnTheFirstFieldAsksOnceTheEntryDiffers)
{
    const struct {
        const char* Why;
        bool Edit;
        bool OnFirst;
        bool Asked;
    } cases[] = {
        {"untouched, on the first field", false, true, false},
        {"edited, back on the first field", true, true, true},
        {"untouched, off the first field", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        TFMQBRCBANK f;
        f.SetMenuString(QStringLiteral("H5_2"));
        int seq = 0;
        Answer = dmrNo;
        Messages.clear();
        Run(
            f,
            [&] {
                ASSERT_FALSE(f.Browsing());
                if (c.Edit)
                    f.edtKouzaMeigi->SetText(QStringLiteral("名義"));
                (c.OnFirst ? static_cast<QWidget*>(f.edtItemCD) : static_cast<QWidget*>(f.edtHojoCD))->setFocus();
                QApplication::processEvents();
                f.btnF10->Click();
                QApplication::processEvents();
            },
            [&] { f.Execute(false, seq); });
        EXPECT_EQ(Messages.contains(QStringLiteral("更新しますか？")), c.Asked) << Messages.join(u'|').toStdString();
        EXPECT_EQ(f.RetKey, 121);
    }
}

// The function-key bar's 前項目 goes the way of the key F1: the field left
// gets its entry value back whatever was typed there, and on the first field
// the focus stays.
TEST_F(BankScreens, ThePreviousFieldButtonGoesTheWayOfF1)
{
    const struct {
        const char* Why;
        TssEdit* TFMQBRCBANK::*Field;
        QString Typed;
        QString After;
        bool Stays;
    } cases[] = {
        {"a changed holder name", &TFMQBRCBANK::edtKouzaMeigi, QStringLiteral("名義"), QString(), false},
        {"a changed note", &TFMQBRCBANK::edtNote, QStringLiteral("備考"), QString(), false},
        {"the first field", &TFMQBRCBANK::edtItemCD, QStringLiteral("1112"), QStringLiteral("1112"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        TFMQBRCBANK f;
        f.SetMenuString(QStringLiteral("H5_2"));
        int seq = 0;
        Run(
            f,
            [&] {
                ASSERT_FALSE(f.Browsing());
                TssEdit* e = f.*c.Field;
                f.SetLastKey(0); // reached by a click: no rule of the field left applies
                e->SetFocus();
                FlushScreenEvents();
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(e));
                e->SetText(c.Typed);
                QTest::mouseClick(f.btnF1, Qt::LeftButton);
                FlushScreenEvents();
                EXPECT_EQ(e->Text(), c.After);
                EXPECT_EQ(QApplication::focusWidget() == static_cast<QWidget*>(e), c.Stays);
            },
            [&] { f.Execute(false, seq); });
    }
}

// The list shows the account code as typed and reads again what others
// stored when refreshed; the parts of a transfer or post-office number
// stand apart by dashes.
TEST_F(BankScreens, TheListShowsTheCodesAsTypedAndRefreshesWhileBrowsing)
{
    auto add = [this](int Seq, int Item, const char* Sub, int Kind, const char* No) {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, ITEM_CD, SITM_CD, BANK_CD, BANK_BO_CD, KND_YOKIN, "
                                       "KOUZA_NO) VALUES (:S, :I, :U, 1, 10, :K, :N)"),
                        {Seq, Item, QString::fromLatin1(Sub), Kind, QString::fromLatin1(No)});
    };
    add(1, 111, "5", 3, "12345-6-7654321");
    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 0;
    Run(
        f,
        [&] {
            // from adding back to the list, as Cancel goes
            f.EnterBrowse();
            ASSERT_TRUE(f.Browsing());
            EXPECT_EQ(f.dbgKouza->Cells(1, 1), QStringLiteral("111  5  "));
            EXPECT_EQ(f.dbgKouza->RowCount(), 2);
            EXPECT_TRUE(f.lblKoFuriSep1->isVisibleTo(&f));
            EXPECT_TRUE(f.lblKoFuriSep2->isVisibleTo(&f));
            EXPECT_FALSE(f.lblKoSouSep->isVisibleTo(&f));
            EXPECT_EQ(f.lblKoFuriSep1->Caption(), QStringLiteral("－"));
            EXPECT_LE(f.edtKoFuri1->geometry().right(), f.lblKoFuriSep1->x());
            EXPECT_LE(f.lblKoFuriSep1->geometry().right(), f.edtKoFuri2->x());
            EXPECT_LE(f.edtKoFuri2->geometry().right(), f.lblKoFuriSep2->x());
            EXPECT_LE(f.lblKoFuriSep2->geometry().right(), f.edtKoFuri3->x());
            add(2, 1112, "", 4, "12345-67890123");
            ASSERT_TRUE(f.mnuitmRefresh->isEnabled());
            f.mnuitmRefresh->trigger();
            QApplication::processEvents();
            EXPECT_EQ(f.dbgKouza->RowCount(), 3);
            EXPECT_EQ(f.dbgKouza->Cells(0, 2), QStringLiteral("2"));
            EXPECT_EQ(f.dbgKouza->Cells(1, 2), QStringLiteral("1112    "));
            EXPECT_TRUE(f.Browsing());
        },
        [&] { f.Execute(false, seq); });
}

// While browsing, the FB format and fee buttons follow the account the list
// stands on: off on an account of bank 9900, on again on the next one.
TEST_F(BankScreens, TheSettingsButtonsFollowTheAccountBrowsedTo)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, ITEM_CD, SITM_CD, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO) "
                                   "VALUES (1, 1, '', 9900, 0, 4, '12345-67890123')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, ITEM_CD, SITM_CD, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO) "
                                   "VALUES (2, 2, '', 1, 10, 1, '1234567')"));
    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 0;
    Run(
        f,
        [&] {
            f.EnterBrowse();
            ASSERT_TRUE(f.Browsing());
            ASSERT_EQ(f.dbgKouza->RowCount(), 3);
            const struct {
                int Row;
                bool On;
            } rows[] = {{1, false}, {2, true}, {1, false}};
            for (const auto& r : rows) {
                SCOPED_TRACE(r.Row);
                f.dbgKouza->SetFocus();
                QTest::keyClick(f.dbgKouza, r.Row == 2 ? Qt::Key_Down : Qt::Key_Up);
                QApplication::processEvents();
                ASSERT_EQ(f.dbgKouza->Row(), r.Row);
                EXPECT_EQ(f.btnFBFormat->isEnabled(), r.On);
                EXPECT_EQ(f.btnTesu->isEnabled(), r.On);
            }
        },
        [&] { f.Execute(false, seq); });
}

// Leaving the deposit-kind list with another kind than on entry empties the
// account number, also by F1: the list itself is not restored.
TEST_F(BankScreens, AnotherKindEmptiesTheAccountNumberWhateverTheKey)
{
    for (const Word key : {Word(VK_RETURN), Word(VK_F1)}) {
        SCOPED_TRACE(key == VK_F1 ? "F1" : "Enter");
        TFMQBRCBANK f;
        f.SetMenuString(QStringLiteral("H5_2"));
        int seq = 0;
        Run(
            f,
            [&] {
                f.cmbKNDYokin->SetItemIndex(0);
                f.edtKouzaNo->SetText(QStringLiteral("56"));
                f.cmbKNDYokin->SetFocus();
                QApplication::processEvents();
                f.cmbKNDYokin->SetItemIndex(1);
                f.SetLastKey(key);
                f.edtKouzaNo->SetFocus();
                QApplication::processEvents();
                EXPECT_EQ(f.cmbKNDYokin->ItemIndex(), 1) << "the list keeps its choice";
                EXPECT_EQ(f.edtKouzaNo->Text(), QString());
            },
            [&] { f.Execute(false, seq); });
    }
}

// The entry fields of an own account: numeric fields take digits only, up
// to their widths; the holder name is limited in display columns (a
// full-width character counts two) and hands its input-method reading to
// the reading, which takes half-width characters only, 40 columns; the note
// takes 26 columns.
TEST_F(BankScreens, TheAccountFieldsTakeWhatTheirEntryAllows)
{
    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 0;
    Run(
        f,
        [&] {
            const struct {
                TssEdit* Edit;
                QString Typed;
                QString Kept;
            } cases[] = {
                {f.edtItemCD, QStringLiteral("1a2b3c4d5"), QStringLiteral("1234")},
                {f.edtSaBankCD, QStringLiteral("x9y9z0"), QStringLiteral("990")},
                {f.edtIrai, QStringLiteral("12345678901a"), QStringLiteral("1234567890")},
                {f.edtKouzaMeigi, QString(17, u'名'), QString(16, u'名')},
                {f.edtKouzaMeigiKana, QStringLiteral("メイギ") + QString(41, u'ﾒ'), QString(40, u'ﾒ')},
                {f.edtNote, QString(14, u'備'), QString(13, u'備')},
            };
            for (const auto& c : cases) {
                SCOPED_TRACE(c.Edit->objectName().toStdString());
                c.Edit->SetText(QString());
                BankTyping::Into(c.Edit, c.Typed);
                EXPECT_EQ(c.Edit->Text(), c.Kept);
            }
            auto* name = dynamic_cast<TssKanaEdit*>(f.edtKouzaMeigi);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->KanaOut(), f.edtKouzaMeigiKana);
        },
        [&] { f.Execute(false, seq); });
}

// Closing without a main account, answered Yes: the suppliers that follow
// the main account lose their source account, with no master-changed mark
// and no operation-log record.
TEST_F(BankScreens, ClosingWithoutAMainAccountClearsTheSuppliersSourceOnly)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, IS_MAIN_KOUZA, "
                                   "ITEM_CD) VALUES (5, 1, 10, 2, '      1', 0, 1112)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD, KND_YOKIN, "
                                   "KOUZA_NO, IS_JISYA_MAIN_SEQ, JISYA_BANK_SEQ) VALUES (0, 7, 1, 1, 10, 2, '1234567', 1, 5)"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOGINFO"));
    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 0;
    Messages.clear();
    Run(
        f,
        [&] {
            bool canClose = true;
            f.FormCloseQuery(&f, canClose);
            EXPECT_TRUE(canClose);
        },
        [&] { f.Execute(true, seq); });
    EXPECT_TRUE(Messages.contains(QStringLiteral("主たる振込元口座が設定されていません。\nこのまま終了してよろしいですか。")))
        << Messages.join(u'|').toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT JISYA_BANK_SEQ FROM QB_CSTMKOZA WHERE CSTM_CD = 7")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), 0);
}

TEST_F(BankScreens, TheListFillsItsPagesWithThirteenAccounts)
{
    for (int n : {13, 14}) {
        SCOPED_TRACE(n);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_BANKMSTR"));
        for (int i = 1; i <= n; ++i)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, "
                                           "IRAININ_CD) VALUES (:S, 1, 10, 2, :K, :I)"),
                            {i, QString::number(1000000 + i), i == 1 ? qlonglong(98765) : qlonglong(-1)});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("bank.pdf"));
        {
            TTestPdfPrint p(pdf);
            std::unique_ptr<TFMQBPRBANK> r(TFMQBPR_001::Create<TFMQBPRBANK>(nullptr));
            EXPECT_EQ(r->Execute(), 0);
        }
        EXPECT_EQ(TestPdfPages(pdf), n == 13 ? 1 : 2);
        const QString text = TestPdfText(pdf, 1);
        EXPECT_TRUE(text.contains(QStringLiteral("0000098765"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("一銀行")));
        // Thirteen accounts on a page: the fourteenth starts the next one.
        EXPECT_TRUE(text.contains(QStringLiteral("1000013"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("1000014"))) << text.toStdString();
        if (n == 14) {
            EXPECT_TRUE(TestPdfText(pdf, 2).contains(QStringLiteral("1000014")));
        }
    }
}

// The second line of a band: the note's 26 columns and the main-account
// text each have a place of their own, side by side within the band.
TEST_F(BankScreens, TheNoteAndTheMainAccountTextDoNotOverlap)
{
    std::unique_ptr<TFMQBPRBANK> r(TFMQBPR_001::Create<TFMQBPRBANK>(nullptr));
    const TssQRLabel* note = r->Items.value(QStringLiteral("Otln"));
    const TssQRLabel* main = r->Items.value(QStringLiteral("Main"));
    ASSERT_TRUE(note && main);
    // A full-width character of 8 points at 96 dots an inch, in the units
    // of the band, which is 1360 such dots wide.
    const double zen = 8.0 * 96 / 72 * r->qrbDetail->Width() / 1360;
    EXPECT_GE(note->Width(), int(13 * zen));
    EXPECT_GE(main->Width(), int(QStringLiteral("総合振込を行う場合の主たる振込元口座").size() * zen));
    EXPECT_LE(note->Left() + note->Width(), main->Left());
    EXPECT_LE(main->Left() + main->Width(), r->qrbDetail->Width());
    EXPECT_EQ(note->Top(), main->Top());
}

namespace {

void bankKey(int K, Qt::KeyboardModifiers M = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(K), M);
    FlushScreenEvents();
}

void bankType(const QString& Text)
{
    QTest::keyClicks(QApplication::focusWidget(), Text);
    FlushScreenEvents();
}

} // namespace

// The trade start date is typed part by part with its era: a date outside
// its era or the calendar keeps the focus in the date, a date without its
// era is no date (stored 0), F1 out of the date gives back the date it had
// on entry, and a stored date is shown with its era again.
TEST_F(BankScreens, TheStartDateIsTypedWithItsEraAndRefusedOutsideIt)
{
    struct Case {
        const char* Why;
        QStringList Parts; // era digit (empty: none), year, month, day
        QWidget* (*Refused)(TaaInputDate*);
        int Stored;
    };
    const Case cases[] = {
        {"令和 6年 1月31日", {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("31")}, nullptr, 20240131},
        {"平成31年 4月30日, the era's last day", {QStringLiteral("4"), QStringLiteral("31"), QStringLiteral("4"), QStringLiteral("30")},
         nullptr, 20190430},
        {"平成31年 5月 1日, read on into the next era", {QStringLiteral("4"), QStringLiteral("31"), QStringLiteral("5"),
         QStringLiteral("1")}, nullptr, 20190501},
        {"平成32年 6月: past the next era's first year", {QStringLiteral("4"), QStringLiteral("32"), QStringLiteral("6"),
         QStringLiteral("1")}, [](TaaInputDate* D) -> QWidget* { return D->YearEdit(); }, 0},
        {"昭和65年: past the era", {QStringLiteral("3"), QStringLiteral("65"), QStringLiteral("1"), QStringLiteral("1")},
         [](TaaInputDate* D) -> QWidget* { return D->YearEdit(); }, 0},
        {"令和 2年 2月30日", {QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("30")},
         [](TaaInputDate* D) -> QWidget* { return D->DayEdit(); }, 0},
        {"no era", {QString(), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("1")}, nullptr, 0},
    };
    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 0;
    int number = 100;
    auto fill = [&] {
        f.edtItemCD->SetText(QStringLiteral("1112"));
        f.edtSaBankCD->SetText(QStringLiteral("1"));
        f.SetLastKey(VK_RETURN);
        f.edtSaBankCD->SetFocus();
        f.edtItemCD->SetFocus(); // leaves the bank code: its exit runs
        FlushScreenEvents();
        f.edtSitenNo->SetText(QStringLiteral("10"));
        f.cmbKNDYokin->SetItemIndex(1);
        f.edtKouzaNo->SetText(QString::number(++number));
        f.ipdDate->SetFocus();
        FlushScreenEvents();
    };
    auto typeDate = [&](const QStringList& Parts) {
        for (const QString& p : Parts) {
            if (!p.isEmpty())
                bankType(p);
            bankKey(Qt::Key_Return);
        }
    };
    auto stored = [&] { return Int(QStringLiteral("SELECT TRD_START_YMD FROM QB_BANKMSTR WHERE BANK_SEQ = :S"), {f.FSeq}); };
    Run(
        f,
        [&] {
            FlushScreenEvents();
            ASSERT_FALSE(f.Browsing());
            for (const Case& c : cases) {
                SCOPED_TRACE(c.Why);
                fill();
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.ipdDate->NengoCombo()));
                EXPECT_EQ(f.GuideMessage(), QStringLiteral("取引開始日を入力してください。"));
                typeDate(c.Parts);
                if (c.Refused) {
                    EXPECT_EQ(QApplication::focusWidget(), c.Refused(f.ipdDate)) << "the date is not left";
                    f.ipdDate->Clear();
                } else
                    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.edtNote));
                // Back into the date with F1 and out of it again: F1 gives the
                // date back as it was on entry, whatever was typed there.
                if (!c.Refused && c.Stored) {
                    bankKey(Qt::Key_F1);
                    ASSERT_TRUE(f.ipdDate->isAncestorOf(QApplication::focusWidget()));
                    f.ipdDate->NengoCombo()->SetFocus();
                    FlushScreenEvents();
                    bankType(QStringLiteral("3"));
                    EXPECT_NE(f.ipdDate->Date()->SeirekiINT(), c.Stored) << "another era typed";
                    bankKey(Qt::Key_F1);
                    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.edtIrai));
                    EXPECT_EQ(f.ipdDate->Date()->SeirekiINT(), c.Stored);
                }
                const int before = f.FSeq;
                EXPECT_TRUE(f.Save());
                EXPECT_NE(f.FSeq, before);
                EXPECT_EQ(stored(), c.Stored);
            }
            // Shown again in browse mode on the first account.
            bankKey(Qt::Key_Escape);
            ASSERT_TRUE(f.Browsing());
            bankKey(Qt::Key_Home);
            EXPECT_EQ(f.ipdDate->Text(), QStringLiteral("令和 6年 1月31日"));
        },
        [&] { f.Execute(false, seq); });
}

// Enter and a double click on the list modify the current account only
// where the modify button is offered: without the update right or on a
// peer PC the screen stays a list and nothing can be stored.
TEST_F(BankScreens, EnterAndADoubleClickModifyOnlyWithTheUpdateRightOnAMainPc)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, ITEM_CD, SITM_CD, BANK_CD, BANK_BO_CD, KND_YOKIN, "
                                   "KOUZA_NO, KOUZA_NM) VALUES (1, 1112, '', 1, 10, 2, '     56', '名義')"));
    const struct {
        const char* Why;
        bool Right;
        int PcRole;
        bool DoubleClick;
        bool Modifies;
        bool StartBrowsing = false;
    } cases[] = {
        {"Enter with the right", true, 0, false, true},
        {"double click with the right", true, 0, true, true},
        {"Enter with the right, started by browsing", true, 0, false, true, true},
        {"Enter without the right", false, 0, false, false},
        {"double click without the right", false, 0, true, false},
        {"Enter on a peer PC", true, 1, false, false},
        {"double click on a peer PC", true, 1, true, false},
    };
    const int role = TLK_EXEINFO.PcRole;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        TLK_EXEINFO.PcRole = c.PcRole;
        const int at = TLK_EXEINFO.UpdateMenuIdList->IndexOf(QStringLiteral("H5_2"));
        if (!c.Right && at >= 0)
            TLK_EXEINFO.UpdateMenuIdList->Delete(at);
        if (c.Right && at < 0)
            TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H5_2"));
        TFMQBRCBANK f;
        f.SetMenuString(QStringLiteral("H5_2"));
        int seq = 0;
        Run(
            f,
            [&] {
                if (!f.Browsing())
                    f.EnterBrowse();
                ASSERT_TRUE(f.Browsing());
                ASSERT_EQ(f.dbgKouza->RowCount(), 2);
                EXPECT_EQ(f.btnTb2->Enabled(), c.Modifies) << "the modify button";
                if (c.DoubleClick) {
                    DoubleClickCell(f.dbgKouza, 2, 1);
                } else {
                    f.dbgKouza->SetFocus();
                    bankKey(Qt::Key_Return);
                }
                FlushScreenEvents();
                EXPECT_EQ(f.Browsing(), !c.Modifies);
                EXPECT_EQ(f.btnOK->isEnabled() && f.btnOK->isVisibleTo(&f), c.Modifies) << "OK offered";
                f.edtKouzaMeigi->SetText(QStringLiteral("別名義"));
                EXPECT_EQ(f.Save(), c.Modifies);
                f.EnterBrowse();
            },
            [&] { f.Execute(c.StartBrowsing, seq); });
        EXPECT_EQ(Str(QStringLiteral("SELECT KOUZA_NM FROM QB_BANKMSTR WHERE BANK_SEQ = 1")),
                  c.Modifies ? QStringLiteral("別名義") : QStringLiteral("名義"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_BANKMSTR SET KOUZA_NM = '名義' WHERE BANK_SEQ = 1"));
    }
    TLK_EXEINFO.PcRole = role;
}

// The three format kinds and the deposit kind are chosen from their lists:
// typing letters into them never leaves a text that is not one of the items.
TEST_F(BankScreens, TheFormatKindsAndTheDepositKindAreChosenFromTheirListsOnly)
{
    auto typeInto = [](TComboBox* C) {
        SCOPED_TRACE(C->objectName().toStdString());
        const int before = C->ItemIndex();
        C->SetFocus();
        FlushScreenEvents();
        QTest::keyClicks(C, QStringLiteral("zq"));
        FlushScreenEvents();
        QStringList items;
        for (int i = 0; i < C->count(); ++i)
            items << C->itemText(i);
        EXPECT_TRUE(items.contains(C->currentText())) << C->currentText().toStdString();
        EXPECT_EQ(C->ItemIndex(), before);
    };
    {
        TFMQBRCFBFormat f;
        Run(
            f,
            [&] {
                for (TComboBox* c : {f.cmbCrLf, f.cmbEof, f.cmbExchg})
                    typeInto(c);
            },
            [&] { f.Execute(1, false); });
    }
    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 0;
    Run(
        f, [&] { typeInto(f.cmbKNDYokin); }, [&] { f.Execute(false, seq); });
}

// The fee screen's two message bars, a warning and an information, stand
// in edit mode only; the format dialog's bar asks to check the settings.
TEST_F(BankScreens, TheMessagesStandInMessageBarsWithTheirMarks)
{
    for (const bool display : {false, true}) {
        SCOPED_TRACE(display ? "display mode" : "edit mode");
        TFMQBIPTRANSFEE f;
        Run(
            f,
            [&] {
                EXPECT_EQ(f.msgWarn->Caption(),
                          QStringLiteral("振込手数料情報は、同一の銀行コード・支店コードの口座すべてに適用されます。"));
                EXPECT_EQ(f.msgWarn->ImageType(), TssMsgBarImageType::itSpade);
                EXPECT_EQ(f.msgInfo->Caption(), QStringLiteral("振込手数料情報を入力してください。"));
                EXPECT_EQ(f.msgInfo->ImageType(), TssMsgBarImageType::itHeart);
                EXPECT_EQ(f.msgWarn->isVisible(), !display);
                EXPECT_EQ(f.msgInfo->isVisible(), !display);
                EXPECT_LE(f.msgWarn->geometry().bottom(), f.msgInfo->y());
                EXPECT_LE(f.msgInfo->geometry().bottom(), f.btnOK->y());
            },
            [&] { f.Execute(1, 10, display); });
    }
    TFMQBRCFBFormat f;
    Run(
        f,
        [&] {
            EXPECT_EQ(f.msgBar->Caption(), QStringLiteral("設定内容を確認してください。"));
            EXPECT_EQ(f.msgBar->ImageType(), TssMsgBarImageType::itHeart);
            EXPECT_TRUE(f.msgBar->isVisible());
            EXPECT_LE(f.cmbExchg->geometry().bottom(), f.msgBar->y());
            EXPECT_LE(f.msgBar->geometry().bottom(), f.btnOK->y());
        },
        [&] { f.Execute(1, false); });
}

// The own-account list's "登録" opens the entry empty whichever account the
// list stands on, so that a new account can be stored there, and Cancel goes
// back to that account; started by browsing, the screen stands on the
// account given.
TEST_F(BankScreens, TheAccountGivenIsWhereTheScreenStandsNotWhatAnAdditionHolds)
{
    for (const int s : {1, 2, 3})
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, ITEM_CD, SITM_CD, BANK_CD, BANK_BO_CD, KND_YOKIN, "
                                       "KOUZA_NO, KOUZA_NM, IS_MAIN_KOUZA) VALUES (:S, 1112, :U, 1, 10, 1, :N, '名義', :M)"),
                        {s, QStringLiteral("A%1").arg(s), QStringLiteral("%1").arg(s * 111, 7), s == 1 ? 1 : 0});
    const struct {
        const char* Why;
        bool Store;
        int ListedAfter;
    } cases[] = {
        {"a new account stored", true, 4},
        {"cancelled", false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        TFMQBSLKOZA list;
        int no = 2;
        const int before = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKMSTR"));
        bool entered = false;
        int listedAfter = 0, rowAfter = 0;
        QObject context;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&list));
            EXPECT_EQ(list.dbgKoza->Row(), 2) << "the list stands on the second account";
            PollUntil(&context, [&] {
                auto* f = qobject_cast<TFMQBRCBANK*>(QApplication::activeModalWidget());
                if (!f || !WaitForWindowActive(f))
                    return false;
                entered = true;
                FlushScreenEvents(); // what the activation posted has run
                EXPECT_FALSE(f->Browsing()) << "started for adding";
                for (TssEdit* e : {f->edtItemCD, f->edtHojoCD, f->edtSaBankCD, f->edtSitenNo, f->edtKouzaNo, f->edtKouzaMeigi})
                    EXPECT_EQ(e->Text(), QString()) << e->objectName().toStdString();
                EXPECT_EQ(f->cmbKNDYokin->ItemIndex(), 0) << "deposit kind 1";
                if (c.Store) {
                    f->edtItemCD->SetText(QStringLiteral("1112"));
                    f->edtSaBankCD->SetText(QStringLiteral("1"));
                    f->SetLastKey(VK_RETURN);
                    f->edtSaBankCD->SetFocus();
                    f->edtItemCD->SetFocus(); // leaves the bank code: its exit runs
                    f->edtSitenNo->SetText(QStringLiteral("10"));
                    f->edtKouzaNo->SetText(QStringLiteral("444"));
                    f->edtKouzaMeigi->SetText(QStringLiteral("新名義"));
                    EXPECT_TRUE(f->Save());
                } else {
                    f->btnCancel->Click();
                    FlushScreenEvents();
                    EXPECT_TRUE(f->Browsing());
                    EXPECT_EQ(f->dbgKouza->Row(), 2);
                    EXPECT_EQ(f->edtHojoCD->Text(), QStringLiteral("A2"));
                }
                f->Close();
                return true;
            });
            list.btnTb1->Click();
            listedAfter = list.FNo;
            rowAfter = list.dbgKoza->Row();
            list.Close();
        });
        list.Execute(false, no);
        EXPECT_TRUE(entered);
        EXPECT_EQ(listedAfter, c.ListedAfter) << "the account saved last, else the one given";
        EXPECT_EQ(rowAfter, c.ListedAfter) << "the list stands on it again";
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKMSTR")), before + (c.Store ? 1 : 0));
    }
    EXPECT_EQ(Str(QStringLiteral("SELECT KOUZA_NO || '|' || KOUZA_NM FROM QB_BANKMSTR WHERE BANK_SEQ = 4")),
              QStringLiteral("    444|新名義"));
    EXPECT_EQ(Str(QStringLiteral("SELECT KOUZA_NM FROM QB_BANKMSTR WHERE BANK_SEQ = 2")), QStringLiteral("名義"));

    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 3;
    Run(
        f,
        [&] {
            FlushScreenEvents();
            EXPECT_TRUE(f.Browsing());
            EXPECT_EQ(f.dbgKouza->Row(), 3);
            EXPECT_EQ(f.edtHojoCD->Text(), QStringLiteral("A3"));
            EXPECT_EQ(f.edtKouzaNo->Text(), QStringLiteral("333"));
        },
        [&] { f.Execute(true, seq); });
    EXPECT_EQ(seq, 3);
}

// F4 and F10 (then Yes) store without leaving the field: a bank code changed
// and still in the focus is taken as if left first. Another bank empties the
// branch, which is then demanded, even where the new bank has a branch of
// the old number; 9900 switches the kind and empties the number.
TEST_F(BankScreens, StoringFromAChangedBankCodeTakesTheNewBankFirst)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM) VALUES (2, 10, '駅前')"));
    AddFirstAccount();
    const struct {
        const char* Why;
        Qt::Key Key;
        QString Typed;
        QString BankName;
        int KindIndex;
        TssEdit* TFMQBRCBANK::*Focus;
    } cases[] = {
        {"F4, bank 2 with a branch 010", Qt::Key_F4, QStringLiteral("2"), QStringLiteral("二銀行"), 0,
         &TFMQBRCBANK::edtSitenNo},
        {"F10 and Yes, bank 2 with a branch 010", Qt::Key_F10, QStringLiteral("2"), QStringLiteral("二銀行"), 0,
         &TFMQBRCBANK::edtSitenNo},
        {"F4, 9900", Qt::Key_F4, QStringLiteral("9900"), QStringLiteral("ゆうちょ銀行"), 2, &TFMQBRCBANK::edtKoFuri1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        TFMQBRCBANK f;
        f.SetMenuString(QStringLiteral("H5_2"));
        int seq = 1;
        Answer = dmrYes;
        Run(
            f,
            [&] {
                ModifyTheAccountShown(f);
                if (HasFatalFailure())
                    return;
                ASSERT_EQ(f.edtSitenNo->Text(), QStringLiteral("010"));
                f.SetLastKey(0);
                f.edtSaBankCD->SetFocus();
                FlushScreenEvents();
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.edtSaBankCD));
                f.edtSaBankCD->SetText(c.Typed);
                QTest::keyClick(f.edtSaBankCD, c.Key);
                FlushScreenEvents();
                EXPECT_FALSE(f.Browsing()) << "nothing stored";
                EXPECT_EQ(f.edtSaBankCD->Text(), QStringLiteral("%1").arg(c.Typed.toInt(), 4, 10, QLatin1Char('0')));
                EXPECT_EQ(f.pnlBankNM->Caption(), c.BankName);
                EXPECT_EQ(f.edtSitenNo->Text(), QString());
                EXPECT_EQ(f.cmbKNDYokin->ItemIndex(), c.KindIndex);
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.*c.Focus));
                f.btnCancel->Click();
            },
            [&] { f.Execute(false, seq); });
        EXPECT_EQ(Str(QStringLiteral("SELECT BANK_CD || '|' || BANK_BO_CD || '|' || KND_YOKIN FROM QB_BANKMSTR")),
                  QStringLiteral("1|10|1"));
    }
}

// In the entry F2 "一覧" is offered on the bank and branch codes only.
TEST_F(BankScreens, TheListKeyIsOfferedOnTheBankAndBranchCodesOnly)
{
    AddFirstAccount();
    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 1;
    Run(
        f,
        [&] {
            ModifyTheAccountShown(f);
            if (HasFatalFailure())
                return;
            const struct {
                const char* Why;
                QWidget* Field;
                bool Offered;
            } cases[] = {
                {"the account code", f.edtItemCD, false}, {"the bank code", f.edtSaBankCD, true},
                {"the branch code", f.edtSitenNo, true},  {"the deposit kind", f.cmbKNDYokin, false},
                {"the holder name", f.edtKouzaMeigi, false}, {"the note", f.edtNote, false},
            };
            for (const auto& c : cases) {
                SCOPED_TRACE(c.Why);
                f.SetLastKey(0);
                c.Field->setFocus();
                FlushScreenEvents();
                ASSERT_EQ(QApplication::focusWidget(), c.Field);
                EXPECT_EQ(f.btnF2->Caption(), c.Offered ? QStringLiteral("一覧") : QString());
                EXPECT_EQ(f.btnF2->isEnabled(), c.Offered);
            }
            f.btnCancel->Click();
            FlushScreenEvents();
            EXPECT_EQ(f.btnF2->Caption(), QStringLiteral("前頁")) << "browsing";
        },
        [&] { f.Execute(false, seq); });
}

// However the bank code is left with a bank, the entry goes on at the
// branch, or at the deposit kind while the branch stays disabled: 9900
// chosen from the bank list, another bank chosen there with the branch list
// that follows cancelled or answered, and a code typed in add mode and left
// by Tab or Enter, where the branch is enabled only once the code is taken.
TEST_F(BankScreens, ANewBankCodeGoesOnToTheBranchOrTheDepositKind)
{
    const struct {
        const char* Why;
        QString Typed;     // typed into the bank code and left by Key; empty: F2 and the lists
        Qt::Key Key;
        QStringList Lists; // what each list opened is given: a code and Enter, else its F1
        bool ToBranch;     // else to the deposit kind
        QString Branch;
        int KindIndex;
    } cases[] = {
        {"9900 from the bank list", QString(), Qt::Key_F2, {QStringLiteral("9900")}, false, QString(), 2},
        {"bank 1 from the list, the branch list cancelled", QString(), Qt::Key_F2, {QStringLiteral("1"), QString()},
         true, QString(), 0},
        {"bank 1 from the list, branch 10 from its list", QString(), Qt::Key_F2,
         {QStringLiteral("1"), QStringLiteral("10")}, false, QStringLiteral("010"), 0},
        {"bank 1 typed and left by Tab", QStringLiteral("1"), Qt::Key_Tab, {}, true, QString(), 0},
        {"bank 1 typed and left by Enter", QStringLiteral("1"), Qt::Key_Return, {}, true, QString(), 0},
        {"bank 1 typed and left by Shift+Tab", QStringLiteral("1"), Qt::Key_Backtab, {}, true, QString(), 0},
        // Key_unknown: left by a click on the account holder's name.
        {"bank 1 typed and left by a click", QStringLiteral("1"), Qt::Key_unknown, {}, true, QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        TFMQBRCBANK f;
        f.SetMenuString(QStringLiteral("H5_2"));
        int seq = 0;
        QStringList opened;
        Run(
            f,
            [&] {
                FlushScreenEvents();
                ASSERT_FALSE(f.Browsing()) << "started for adding";
                ASSERT_FALSE(f.edtSitenNo->isEnabled()) << "no bank yet";
                f.SetLastKey(0);
                f.edtSaBankCD->SetFocus();
                FlushScreenEvents();
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.edtSaBankCD));
                if (!c.Typed.isEmpty()) {
                    BankTyping::Into(f.edtSaBankCD, c.Typed);
                    if (c.Key == Qt::Key_unknown)
                        QTest::mouseClick(f.edtKouzaMeigi, Qt::LeftButton);
                    else
                        QTest::keyClick(f.edtSaBankCD, c.Key, c.Key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                } else {
                    QObject scope;
                    PollUntil(&scope, [&] {
                        auto* w = dynamic_cast<TForm*>(QApplication::activeModalWidget());
                        if (!w || w == &f || !w->isActiveWindow())
                            return false;
                        const QString cls = QString::fromLatin1(w->metaObject()->className());
                        if (!opened.isEmpty() && opened.last() == cls)
                            return false;
                        const QString give = c.Lists.value(opened.size());
                        opened << cls;
                        if (give.isEmpty()) {
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
                        } else {
                            BankTyping::Into(QApplication::focusWidget(), give);
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        }
                        return opened.size() == c.Lists.size();
                    });
                    QTest::keyClick(f.edtSaBankCD, c.Key);
                    ActivateShownWindow(&f); // back from the lists, as the desktop gives it back
                }
                FlushScreenEvents();
                EXPECT_EQ(opened.size(), c.Lists.size()) << opened.join(u'|').toStdString();
                EXPECT_EQ(f.edtSaBankCD->Text(),
                          QStringLiteral("%1").arg(c.Lists.value(0, c.Typed).toInt(), 4, 10, QLatin1Char('0')));
                EXPECT_EQ(f.edtSitenNo->Text(), c.Branch);
                EXPECT_EQ(f.cmbKNDYokin->ItemIndex(), c.KindIndex);
                QWidget* want = c.ToBranch ? static_cast<QWidget*>(f.edtSitenNo) : static_cast<QWidget*>(f.cmbKNDYokin);
                EXPECT_EQ(QApplication::focusWidget(), want) << (c.ToBranch ? "the branch" : "the deposit kind");
                f.btnCancel->Click();
            },
            [&] { f.Execute(false, seq); });
    }
}
