// The suppliers' transfer accounts screen driven by keys on a small company:
// one supplier paid into bank 0001, branch 010. Leaving a destination field
// keeps the focus on a value that can never be right (not a number, an
// account number with letters), but on a code that is merely not registered
// only when the field was left by Enter: Tab walks on with the entry value
// back.
#include "links/QBRCCSTMKOZA.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssKanaConv.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/ModalRun.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <vector>

class SupplierAccounts : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Master = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = Master;
        TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("D2_4"));
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("D2_4"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (1, '一銀行', 'ｲﾁ')"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, 10, "
                                       "'本店', 'ﾎﾝﾃﾝ')"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM) VALUES (7, 'ｼ', '七商店')"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (CSTM_CD, LINK_CD) VALUES (7, -1)"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD, KND_YOKIN, "
                                       "KOUZA_NO, KOUZA_NM, KOUZA_KANA, IS_JISYA_MAIN_SEQ, JISYA_BANK_SEQ) VALUES (0, 7, 1, 1, "
                                       "10, 2, '1234567', '七商店', 'ﾅﾅｼｮｳﾃﾝ', 1, 0)"));
    }
    void TearDown() override
    {
        DMQB_MASTER = nullptr;
        delete Master;
        CoreDbFixture::TearDown();
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // A key as the user presses it, to the focused control; then the events
    // it queued.
    static void Press(Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        QTest::keyClick(Focused(), Key, Mods);
        FlushScreenEvents();
    }
    // Typing as an input method commits, character by character.
    struct Typing : WidgetFixture {
        using WidgetFixture::Type;
        static void Into(QWidget* W, const QString& T) { Type(T, W); }
    };
    // The supplier's source account: own account 3 of bank 0001, the main one.
    void WithSourceAccount()
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, "
                                       "IS_MAIN_KOUZA) VALUES (3, 1, 10, 1, '      1', 1)"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CSTMKOZA SET JISYA_BANK_SEQ = 3"));
    }
    // 修正 on the current supplier, then Enter from field to field until
    // Field has the focus.
    static void EditUpTo(QWidget* Field)
    {
        Press(Qt::Key_Return);
        for (int i = 0; i < 8 && Focused() != Field; ++i)
            Press(Qt::Key_Return);
    }
    TDMQB_MASTER* Master = nullptr;
};

TEST_F(SupplierAccounts, OnlyEnterKeepsTheFocusOnAnUnregisteredCodeAndNothingLetsABadNumberPass)
{
    struct Case {
        TssEdit* TFMQBRCCSTMKOZA::*Field; // the destination field typed into
        const char* Typed;
        Qt::Key Leave;
        const char* Shown; // what the field shows afterwards
        bool Kept;         // the focus stays on the field
    } cases[] = {
        // unregistered bank code: the entry value comes back
        {&TFMQBRCCSTMKOZA::edtSaBankCD, "0005", Qt::Key_Return, "0001", true},
        {&TFMQBRCCSTMKOZA::edtSaBankCD, "0005", Qt::Key_Tab, "0001", false},
        // a letter is not taken: "1" is the registered bank 0001
        {&TFMQBRCCSTMKOZA::edtSaBankCD, "1a", Qt::Key_Return, "0001", false},
        {&TFMQBRCCSTMKOZA::edtSaBankCD, "1a", Qt::Key_Tab, "0001", false},
        // empty: required only on Enter
        {&TFMQBRCCSTMKOZA::edtSaBankCD, "", Qt::Key_Return, "", true},
        {&TFMQBRCCSTMKOZA::edtSaBankCD, "", Qt::Key_Tab, "", false},
        // a branch not registered for the bank
        {&TFMQBRCCSTMKOZA::edtSitenNo, "011", Qt::Key_Return, "010", true},
        {&TFMQBRCCSTMKOZA::edtSitenNo, "011", Qt::Key_Tab, "010", false},
        // a letter is not taken: branch 001 is not registered
        {&TFMQBRCCSTMKOZA::edtSitenNo, "1a", Qt::Key_Return, "010", true},
        {&TFMQBRCCSTMKOZA::edtSitenNo, "1a", Qt::Key_Tab, "010", false},
        // an account number with anything but digits: the entry value back
        {&TFMQBRCCSTMKOZA::edtKouzaNo, "12a4", Qt::Key_Return, "1234567", true},
        {&TFMQBRCCSTMKOZA::edtKouzaNo, "12a4", Qt::Key_Tab, "1234567", true},
        {&TFMQBRCCSTMKOZA::edtKouzaNo, "", Qt::Key_Return, "", true},
        {&TFMQBRCCSTMKOZA::edtKouzaNo, "", Qt::Key_Tab, "", false},
        {&TFMQBRCCSTMKOZA::edtKouzaNo, "　765 ", Qt::Key_Tab, "765", false},
    };
    for (const Case& c : cases) {
        TFMQBRCCSTMKOZA f;
        TssEdit* field = f.*c.Field;
        SCOPED_TRACE(field->Name().toStdString() + " \"" + c.Typed + "\" " + (c.Leave == Qt::Key_Return ? "Enter" : "Tab"));
        RunModal(
            &f,
            [&] {
                ASSERT_EQ(f.Rows.size(), 1);
                Press(Qt::Key_Return); // 修正
                ASSERT_EQ(Focused(), static_cast<QWidget*>(f.cbxJisya));
                // Enter walks the fields until the one of the case.
                for (int i = 0; i < 8 && Focused() != field; ++i) {
                    Press(Qt::Key_Return);
                }
                ASSERT_EQ(Focused(), static_cast<QWidget*>(field));
                Press(Qt::Key_End);
                Press(Qt::Key_Home, Qt::ShiftModifier);
                Press(Qt::Key_Delete);
                Typing::Type(QString::fromUtf8(c.Typed));
                Press(c.Leave);
                EXPECT_EQ(field->Text(), QString::fromUtf8(c.Shown));
                EXPECT_EQ(Focused() == field, c.Kept) << "focus on " << (Focused() ? Focused()->metaObject()->className() : "none");
                Press(Qt::Key_Escape);
            },
            [&] { f.Execute(); });
    }
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KOUZA_NO FROM QB_CSTMKOZA WHERE CSTM_CD = 7")).toString(),
              QStringLiteral("1234567"))
        << "leaving fields stores nothing";
}

// F4 on a bank code just changed stores nothing of the old destination:
// the code's leaving step runs first and empties the branch and number, so
// the store stops on the branch.
TEST_F(SupplierAccounts, F4OnAChangedBankCodeKeepsNoOldBranchOrNumber)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (2, '二銀行', 'ﾆ')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (2, 10, "
                                   "'本店', 'ﾎﾝﾃﾝ')"));
    WithSourceAccount();
    TFMQBRCCSTMKOZA f;
    RunModal(
        &f,
        [&] {
            ASSERT_EQ(f.Rows.size(), 1);
            EditUpTo(f.edtSaBankCD);
            ASSERT_EQ(Focused(), static_cast<QWidget*>(f.edtSaBankCD));
            Press(Qt::Key_End);
            Press(Qt::Key_Home, Qt::ShiftModifier);
            Press(Qt::Key_Delete);
            Typing::Type(QStringLiteral("2"));
            Press(Qt::Key_F4);
            EXPECT_EQ(f.FisDspMode, 0) << "nothing stored";
            EXPECT_EQ(f.edtSaBankCD->Text(), QStringLiteral("0002"));
            EXPECT_EQ(f.edtSitenNo->Text(), QString());
            EXPECT_EQ(f.edtKouzaNo->Text(), QString());
            EXPECT_EQ(Focused(), static_cast<QWidget*>(f.edtSitenNo));
            Press(Qt::Key_Escape);
        },
        [&] { f.Execute(); });
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT BANK_CD FROM QB_CSTMKOZA WHERE CSTM_CD = 7")).toInt(), 1);
}

// The holder name and its reading: the name is limited in display columns
// (a full-width character counts two) and hands its input-method reading to
// the reading, which takes half-width characters only, 40 columns.
TEST_F(SupplierAccounts, TheHolderNameAndItsReadingTakeWhatTheirEntryAllows)
{
    TFMQBRCCSTMKOZA f;
    RunModal(
        &f,
        [&] {
            ASSERT_EQ(f.Rows.size(), 1);
            Press(Qt::Key_Return); // 修正
            auto* name = dynamic_cast<TssKanaEdit*>(f.edtKouzaMeigi);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->KanaOut(), f.edtKouzaMeigiKana);
            f.edtKouzaMeigi->SetText(QString());
            Typing::Into(f.edtKouzaMeigi, QString(17, u'名'));
            EXPECT_EQ(f.edtKouzaMeigi->Text(), QString(16, u'名'));
            f.edtKouzaMeigiKana->SetText(QString());
            Typing::Into(f.edtKouzaMeigiKana, QStringLiteral("メイギ") + QString(41, u'ﾒ'));
            EXPECT_EQ(f.edtKouzaMeigiKana->Text(), QString(40, u'ﾒ'));
            f.edtSaBankCD->SetText(QString());
            Typing::Into(f.edtSaBankCD, QStringLiteral("x1y2z345"));
            EXPECT_EQ(f.edtSaBankCD->Text(), QStringLiteral("1234"));
            Press(Qt::Key_Escape);
        },
        [&] { f.Execute(); });
}

// A supplier removed by another workstation while its accounts were edited:
// the store rolls back and says so in an information box.
TEST_F(SupplierAccounts, ASupplierRemovedMeanwhileIsToldAsInformation)
{
    WithSourceAccount();
    QList<TQBMessageRequest> boxes;
    const TQBMessageDialogHook old = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        boxes << R;
        return dmrYes;
    });
    TFMQBRCCSTMKOZA f;
    RunModal(
        &f,
        [&] {
            ASSERT_EQ(f.Rows.size(), 1);
            Press(Qt::Key_Return); // 修正
            Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SIREMSTR WHERE CSTM_CD = 7"));
            boxes.clear();
            EXPECT_FALSE(f.Save());
            FlushScreenEvents();
            Press(Qt::Key_Escape);
        },
        [&] { f.Execute(); });
    SetMessageDialogHook(old);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().Text, QStringLiteral("七商店は他のクライアントで削除されました。"));
    EXPECT_EQ(boxes.last().Kind, mtInformation);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KOUZA_NO FROM QB_CSTMKOZA WHERE CSTM_CD = 7")).toString(),
              QStringLiteral("1234567"))
        << "rolled back";
}


// The entry side in its two groups, the destination on its light grey;
// the index tabs each a fourteenth of the strip.
TEST_F(SupplierAccounts, TheAccountsStandInTheirGroups)
{
    TFMQBRCCSTMKOZA f;
    RunModal(
        &f,
        [&] {
            ASSERT_NE(f.gbxMoto, nullptr);
            ASSERT_NE(f.gbxSaki, nullptr);
            EXPECT_EQ(f.gbxMoto->title(), QStringLiteral("振込元口座"));
            EXPECT_EQ(f.gbxSaki->title(), QStringLiteral("振込先口座"));
            for (QWidget* w : {static_cast<QWidget*>(f.cbxJisya), static_cast<QWidget*>(f.pnlJiBank),
                               static_cast<QWidget*>(f.btnJi)})
                EXPECT_TRUE(f.gbxMoto->geometry().contains(w->geometry())) << w->objectName().toStdString();
            for (QWidget* w : {static_cast<QWidget*>(f.edtSaBankCD), static_cast<QWidget*>(f.cmbUriTaxRit),
                               static_cast<QWidget*>(f.edtKouzaMeigiKana), static_cast<QWidget*>(f.btnSitenList)})
                EXPECT_TRUE(f.gbxSaki->geometry().contains(w->geometry())) << w->objectName().toStdString();
            EXPECT_FALSE(f.gbxSaki->geometry().intersects(f.gbxMoto->geometry()));
            const QImage img = f.gbxSaki->grab().toImage();
            for (const QPoint p : {QPoint(6, img.height() - 8), QPoint(img.width() - 8, 26)})
                EXPECT_EQ(img.pixel(p), QColor(0xEE, 0xEE, 0xEE).rgb()) << "the destination's background";
            EXPECT_EQ(f.TabSire->TabWidth(), f.TabSire->width() / 14);
            // The groups stand behind: a click on a field reaches the field.
            QWidget* hit = f.childAt(f.edtSaBankCD->geometry().center());
            EXPECT_TRUE(hit == f.edtSaBankCD || f.edtSaBankCD->isAncestorOf(hit));
        },
        [&] { f.Execute(); });
}

// F6 in browse mode moves to the next tab and lists that tab's suppliers
// from the first row; after the last tab comes the first again.
TEST_F(SupplierAccounts, F6ListsTheSuppliersOfTheNextTab)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM) VALUES (8, 'ｱ', '八商会')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (CSTM_CD, LINK_CD) VALUES (8, -1)"));
    TFMQBRCCSTMKOZA f;
    RunModal(
        &f,
        [&] {
            ASSERT_EQ(f.Rows.size(), 2) << "全";
            Press(Qt::Key_F6);
            EXPECT_EQ(f.TabSire->TabIndex(), 1);
            ASSERT_EQ(f.Rows.size(), 1) << "ア";
            EXPECT_EQ(f.dbgSire->Cells(0, 1), QStringLiteral("000008"));
            Press(Qt::Key_F6);
            EXPECT_EQ(f.Rows.size(), 0) << "カ";
            Press(Qt::Key_F6);
            ASSERT_EQ(f.Rows.size(), 1) << "サ";
            EXPECT_EQ(f.dbgSire->Cells(0, 1), QStringLiteral("000007"));
            for (int i = 3; i < f.TabSire->TabCount(); ++i)
                Press(Qt::Key_F6);
            EXPECT_EQ(f.TabSire->TabIndex(), 0);
            EXPECT_EQ(f.Rows.size(), 2);
        },
        [&] { f.Execute(); });
}

// Refreshing while browsing reads the suppliers again and stays on the
// current one.
TEST_F(SupplierAccounts, RefreshReadsTheSuppliersAgainOnTheCurrentOne)
{
    TFMQBRCCSTMKOZA f;
    RunModal(
        &f,
        [&] {
            ASSERT_EQ(f.Rows.size(), 1);
            f.FcurrCD = 7;
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM) VALUES (3, 'ｱ', '三商会')"));
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (CSTM_CD, LINK_CD) VALUES (3, -1)"));
            ASSERT_TRUE(f.mnuitmRefresh->isEnabled());
            f.mnuitmRefresh->trigger();
            FlushScreenEvents();
            ASSERT_EQ(f.Rows.size(), 2);
            EXPECT_EQ(f.dbgSire->Cells(0, 1), QStringLiteral("000003"));
            EXPECT_EQ(f.dbgSire->Row(), 2) << "on the current supplier";
        },
        [&] { f.Execute(); });
}

// A deposit kind changed and left by F1 gets back its entry value and
// keeps the account number; left by Enter the change empties the number.
TEST_F(SupplierAccounts, F1OnTheDepositKindBringsBackItsEntryValue)
{
    for (const Qt::Key leave : {Qt::Key_F1, Qt::Key_Return}) {
        TFMQBRCCSTMKOZA f;
        SCOPED_TRACE(leave == Qt::Key_F1 ? "F1" : "Enter");
        RunModal(
            &f,
            [&] {
                ASSERT_EQ(f.Rows.size(), 1);
                EditUpTo(f.cmbUriTaxRit);
                ASSERT_EQ(Focused(), static_cast<QWidget*>(f.cmbUriTaxRit));
                const int entry = f.cmbUriTaxRit->ItemIndex();
                ASSERT_GE(f.cmbUriTaxRit->Items().size(), 2);
                f.cmbUriTaxRit->SetItemIndex(entry == 0 ? 1 : 0);
                Press(leave);
                if (leave == Qt::Key_F1) {
                    EXPECT_EQ(Focused(), static_cast<QWidget*>(f.edtSitenNo));
                    EXPECT_EQ(f.cmbUriTaxRit->ItemIndex(), entry);
                    EXPECT_EQ(f.edtKouzaNo->Text(), QStringLiteral("1234567"));
                } else {
                    EXPECT_NE(f.cmbUriTaxRit->ItemIndex(), entry);
                    EXPECT_EQ(f.edtKouzaNo->Text(), QString());
                }
                Press(Qt::Key_Escape);
            },
            [&] { f.Execute(); });
    }
}

// The deposit kind is picked from its list, never typed: letters leave the
// kind as it was, the arrows step through the kinds, and the screen's keys
// work on it as on every field (F1 gives the entry kind back, Enter walks
// on, F4 stores without dropping the list, but a changed kind first empties
// the account number as leaving it would, Esc leaves without storing).
TEST_F(SupplierAccounts, TheDepositKindIsPickedFromItsListAndTakesTheScreensKeys)
{
    WithSourceAccount();
    struct Case {
        const char* Why;
        const char* Typed; // letters typed on the kind, before the keys
        std::vector<Qt::Key> Keys;
        int Shown;          // the list position afterwards (stored 2 shows at 1)
        const char* Number; // the account number afterwards
        TssEdit* TFMQBRCCSTMKOZA::*FocusOn; // null: the kind keeps the focus
        bool Browsing;      // back in browse mode
        int Stored;         // KND_YOKIN in the database afterwards
    } cases[] = {
        {"letters are no kind", "xyz", {Qt::Key_Return}, 1, "1234567", &TFMQBRCCSTMKOZA::edtKouzaNo, false, 2},
        {"Down picks the next kind", "", {Qt::Key_Down}, 2, "1234567", nullptr, false, 2},
        {"Down and Enter empty the number", "", {Qt::Key_Down, Qt::Key_Return}, 2, "", &TFMQBRCCSTMKOZA::edtKouzaNo, false, 2},
        {"Down and F1 give the entry kind back", "", {Qt::Key_Down, Qt::Key_F1}, 1, "1234567", &TFMQBRCCSTMKOZA::edtSitenNo,
         false, 2},
        {"F4 on the kind as it was stores", "", {Qt::Key_F4}, 0, nullptr, nullptr, true, 2},
        {"Up and F4 empty the number and stop on it", "", {Qt::Key_Up, Qt::Key_F4}, 0, "", &TFMQBRCCSTMKOZA::edtKouzaNo,
         false, 2},
        {"Down and Esc store nothing", "", {Qt::Key_Down, Qt::Key_Escape}, 1, nullptr, nullptr, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CSTMKOZA SET KND_YOKIN = 2"));
        TFMQBRCCSTMKOZA f;
        RunModal(
            &f,
            [&] {
                ASSERT_EQ(f.Rows.size(), 1);
                EditUpTo(f.cmbUriTaxRit);
                ASSERT_EQ(Focused(), static_cast<QWidget*>(f.cmbUriTaxRit));
                EXPECT_FALSE(f.cmbUriTaxRit->isEditable()) << "no text of its own";
                ASSERT_EQ(f.cmbUriTaxRit->ItemIndex(), 1);
                QTest::keyClicks(Focused(), QString::fromLatin1(c.Typed));
                FlushScreenEvents();
                for (const Qt::Key k : c.Keys)
                    Press(k);
                EXPECT_FALSE(f.cmbUriTaxRit->DroppedDown());
                EXPECT_EQ(f.FisDspMode == 1, c.Browsing);
                if (!c.Browsing) {
                    EXPECT_EQ(f.cmbUriTaxRit->ItemIndex(), c.Shown);
                    EXPECT_EQ(f.cmbUriTaxRit->Text(), f.cmbUriTaxRit->Item(c.Shown));
                    EXPECT_EQ(f.edtKouzaNo->Text(), QString::fromUtf8(c.Number));
                    QWidget* want = c.FocusOn ? static_cast<QWidget*>(f.*c.FocusOn) : f.cmbUriTaxRit;
                    EXPECT_EQ(Focused(), want);
                    Press(Qt::Key_Escape);
                }
            },
            [&] { f.Execute(); });
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_YOKIN FROM QB_CSTMKOZA WHERE CSTM_CD = 7")).toInt(), c.Stored);
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KOUZA_NO FROM QB_CSTMKOZA WHERE CSTM_CD = 7")).toString().trimmed(),
                  QStringLiteral("1234567"));
    }
}

// In edit mode F1 is offered on every field but the check box, which has no
// field before it: the button follows the focus there and back.
TEST_F(SupplierAccounts, F1IsNotOfferedOnTheCheckBox)
{
    TFMQBRCCSTMKOZA f;
    RunModal(
        &f,
        [&] {
            ASSERT_EQ(f.Rows.size(), 1);
            Press(Qt::Key_Return); // 修正
            const struct {
                const char* Why;
                Qt::Key Key; // 0: none, as edit mode starts
            } steps[] = {
                {"edit mode starts on the check box", Qt::Key(0)},
                {"Enter to the next field", Qt::Key_Return},
                {"F1 back to the check box", Qt::Key_F1},
                {"Enter again", Qt::Key_Return},
            };
            for (const auto& s : steps) {
                SCOPED_TRACE(s.Why);
                if (s.Key)
                    Press(s.Key);
                const bool onBox = Focused() == static_cast<QWidget*>(f.cbxJisya);
                EXPECT_EQ(onBox, s.Key != Qt::Key_Return);
                EXPECT_EQ(f.btnF1->Caption(), onBox ? QString() : QStringLiteral("前項目"));
                EXPECT_EQ(f.btnF1->Enabled(), !onBox);
            }
            Press(Qt::Key_Escape);
            EXPECT_EQ(f.btnF1->Caption(), QString()) << "browsing";
        },
        [&] { f.Execute(); });
}

// Bank 3 with its one branch 030, beside bank 0001 of the fixture.
static void AddBankThree(TFDConnection* C)
{
    C->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (3, '三銀行', 'ｻﾝ')"));
    C->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (3, 30, "
                              "'三十支店', 'ｻﾝｼﾞｭｳ')"));
}

// A bank picked with its list opens the branch list at once; a pick from
// either list keeps the focus on the field the list was opened from. The
// branch picked stays when the focus then leaves the bank field, and the
// deposit kind starts at "当座預金" with the number emptied.
TEST_F(SupplierAccounts, ABankPickedFromItsListKeepsTheBranchPickedAfterIt)
{
    AddBankThree(Conn());
    TFMQBRCCSTMKOZA f;
    QStringList lists;
    RunModal(
        &f,
        [&] {
            ASSERT_EQ(f.Rows.size(), 1);
            Press(Qt::Key_Return); // 修正
            Press(Qt::Key_Return);
            ASSERT_EQ(Focused(), static_cast<QWidget*>(f.edtSaBankCD));
            // Each list as it comes up: the code typed and Enter.
            QObject scope;
            PollUntil(&scope, [&lists] {
                auto* w = dynamic_cast<TForm*>(QApplication::activeModalWidget());
                if (!w || !w->isActiveWindow())
                    return false;
                const QString cls = QString::fromLatin1(w->metaObject()->className());
                if (!lists.isEmpty() && lists.last() == cls)
                    return false;
                lists << cls;
                Typing::Type(cls == QLatin1String("TFMQBSLBANKCPNY") ? QStringLiteral("3") : QStringLiteral("30"));
                Press(Qt::Key_Return);
                return lists.size() == 2;
            });
            Press(Qt::Key_F2);
            ActivateShownWindow(&f); // back from the lists, as the desktop gives it back
            FlushScreenEvents();
            EXPECT_EQ(lists, QStringList({QStringLiteral("TFMQBSLBANKCPNY"), QStringLiteral("TFMQBSLBANKBROF")}));
            EXPECT_EQ(f.edtSaBankCD->Text(), QStringLiteral("0003"));
            EXPECT_EQ(f.edtSaBankNM->Caption(), QStringLiteral("三銀行"));
            EXPECT_EQ(Focused(), static_cast<QWidget*>(f.edtSaBankCD)) << "the branch pick moves no focus";
            EXPECT_EQ(f.edtSitenNo->Text(), QStringLiteral("030")) << "the branch just picked";
            EXPECT_EQ(f.edtSitenNM->Caption(), QStringLiteral("三十支店"));
            EXPECT_EQ(f.cmbUriTaxRit->ItemIndex(), 0);
            EXPECT_EQ(f.edtKouzaNo->Text(), QString());
            Press(Qt::Key_Return);
            ASSERT_EQ(Focused(), static_cast<QWidget*>(f.edtSitenNo));
            EXPECT_EQ(f.edtSitenNo->Text(), QStringLiteral("030")) << "kept when the bank field is left";
            // F2 on the branch itself: the pick stays on the branch.
            lists.clear();
            PollUntil(&scope, [&lists] {
                auto* w = dynamic_cast<TForm*>(QApplication::activeModalWidget());
                if (!w || !w->isActiveWindow() || !lists.isEmpty())
                    return false;
                lists << QString::fromLatin1(w->metaObject()->className());
                Typing::Type(QStringLiteral("30"));
                Press(Qt::Key_Return);
                return true;
            });
            Press(Qt::Key_F2);
            ActivateShownWindow(&f);
            FlushScreenEvents();
            EXPECT_EQ(lists, QStringList({QStringLiteral("TFMQBSLBANKBROF")}));
            EXPECT_EQ(Focused(), static_cast<QWidget*>(f.edtSitenNo)) << "the branch pick moves no focus";
            EXPECT_EQ(f.edtSitenNo->Text(), QStringLiteral("030"));
            Press(Qt::Key_F1);
            EXPECT_EQ(Focused(), static_cast<QWidget*>(f.edtSaBankCD));
            Press(Qt::Key_F1);
            EXPECT_EQ(Focused(), static_cast<QWidget*>(f.cbxJisya));
            EXPECT_EQ(f.edtSaBankCD->Text(), QStringLiteral("0003")) << "walked back over, the destination stays as picked";
            EXPECT_EQ(f.edtSitenNo->Text(), QStringLiteral("030"));
            Press(Qt::Key_Escape);
        },
        [&] { f.Execute(); });
}

// A bank code typed over and left by F1, the key or the button on the
// screen: the code gets its entry value back and the rest of the
// destination stays as it was.
TEST_F(SupplierAccounts, TheF1ButtonGivesTheEntryValueBackAsTheKeyDoes)
{
    AddBankThree(Conn());
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "the button" : "the key");
        TFMQBRCCSTMKOZA f;
        RunModal(
            &f,
            [&] {
                ASSERT_EQ(f.Rows.size(), 1);
                Press(Qt::Key_Return); // 修正
                Press(Qt::Key_Return);
                ASSERT_EQ(Focused(), static_cast<QWidget*>(f.edtSaBankCD));
                Press(Qt::Key_End);
                Press(Qt::Key_Home, Qt::ShiftModifier);
                Press(Qt::Key_Delete);
                Typing::Type(QStringLiteral("3"));
                ASSERT_TRUE(f.btnF1->Enabled());
                if (button) {
                    QTest::mouseClick(f.btnF1, Qt::LeftButton);
                    FlushScreenEvents();
                } else
                    Press(Qt::Key_F1);
                EXPECT_EQ(Focused(), static_cast<QWidget*>(f.cbxJisya));
                EXPECT_EQ(f.edtSaBankCD->Text(), QStringLiteral("0001"));
                EXPECT_EQ(f.edtSitenNo->Text(), QStringLiteral("010"));
                EXPECT_EQ(f.edtKouzaNo->Text(), QStringLiteral("1234567"));
                Press(Qt::Key_Escape);
            },
            [&] { f.Execute(); });
    }
}

// 修正 and 取消 are offered on a tab only while it lists suppliers, whether
// the tab is reached by F6 or by a click on it.
TEST_F(SupplierAccounts, EditAndDeleteFollowTheRowsOfTheTab)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM) VALUES (8, 'ｱ', '八商会')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (CSTM_CD, LINK_CD) VALUES (8, -1)"));
    TFMQBRCCSTMKOZA f;
    RunModal(
        &f,
        [&] {
            const struct {
                const char* Why;
                int Click; // -1: F6
                bool Rows;
            } steps[] = {
                {"F6 to ア", -1, true},   {"F6 to the empty カ", -1, false}, {"F6 to サ", -1, true},
                {"a click on カ", 2, false}, {"a click on ア", 1, true},
            };
            for (const auto& s : steps) {
                SCOPED_TRACE(s.Why);
                if (s.Click < 0)
                    Press(Qt::Key_F6);
                else {
                    f.TabSire->SetTabIndex(s.Click);
                    f.TabSire->Change();
                    FlushScreenEvents();
                }
                EXPECT_EQ(f.Rows.isEmpty(), !s.Rows);
                EXPECT_EQ(f.btnTb2->Caption(), s.Rows ? QStringLiteral("修正") : QString());
                EXPECT_EQ(f.btnTb3->Caption(), s.Rows ? QStringLiteral("取消") : QString());
                EXPECT_EQ(f.btnTb2->Enabled(), s.Rows);
                EXPECT_EQ(f.btnTb3->Enabled(), s.Rows);
            }
        },
        [&] { f.Execute(); });
}

// The row the user moved to, by key or by a click, is the one a refresh
// comes back to.
TEST_F(SupplierAccounts, ARefreshComesBackToTheRowTheUserMovedTo)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM) VALUES (3, 'ｱ', '三商会')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (CSTM_CD, LINK_CD) VALUES (3, -1)"));
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "a click on the row" : "Down");
        TFMQBRCCSTMKOZA f;
        RunModal(
            &f,
            [&] {
                ASSERT_EQ(f.Rows.size(), 2);
                ASSERT_EQ(f.dbgSire->Row(), 1);
                if (click) {
                    const TRect r = f.dbgSire->CellRect(2, 2);
                    QTest::mouseClick(f.dbgSire, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
                    FlushScreenEvents();
                } else
                    Press(Qt::Key_Down);
                ASSERT_EQ(f.dbgSire->Row(), 2);
                Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET CSTM_NM = '七商店本店' WHERE CSTM_CD = 7"));
                f.mnuitmRefresh->trigger();
                FlushScreenEvents();
                EXPECT_EQ(f.dbgSire->Row(), 2);
                EXPECT_EQ(f.dbgSire->Cells(2, 2), QStringLiteral("七商店本店")) << "read again";
                EXPECT_TRUE(f.lblCstm->Caption().startsWith(QStringLiteral("000007"))) << f.lblCstm->Caption().toStdString();
            },
            [&] { f.Execute(); });
    }
}

// Paging the list by F2/F3 or by their buttons shows the supplier of the
// row it lands on, as the arrows do; Enter or 修正 then edits that supplier
// with its own account in the fields.
TEST_F(SupplierAccounts, PagingShowsTheSupplierItLandsOnAndEditsIt)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM) VALUES (3, 'ｱ', '三商会')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (CSTM_CD, LINK_CD) VALUES (3, -1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD, KND_YOKIN, "
                                   "KOUZA_NO, KOUZA_NM, KOUZA_KANA, IS_JISYA_MAIN_SEQ, JISYA_BANK_SEQ) VALUES (0, 3, 1, 1, "
                                   "10, 1, '7654321', '三商会', 'ｻﾝｼｮｳｶｲ', 1, 0)"));
    const struct {
        const char* Why;
        bool Buttons; // the 前頁/次頁 buttons, else the keys
        bool EditByButton; // 修正, else Enter
    } ways[] = {
        {"F2/F3, Enter", false, false},
        {"前頁/次頁, 修正", true, true},
        {"前頁/次頁, Enter", true, false},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.Why);
        TFMQBRCCSTMKOZA f;
        RunModal(
            &f,
            [&] {
                ASSERT_EQ(f.Rows.size(), 2);
                ASSERT_EQ(f.dbgSire->Row(), 1);
                auto page = [&](bool Down) {
                    if (w.Buttons)
                        (Down ? f.btnF3 : f.btnF2)->Click();
                    else
                        Press(Down ? Qt::Key_F3 : Qt::Key_F2);
                    FlushScreenEvents();
                };
                auto shows = [&](int Row, const QString& Cstm, const QString& Number) {
                    EXPECT_EQ(f.dbgSire->Row(), Row);
                    EXPECT_TRUE(f.lblCstm->Caption().startsWith(Cstm)) << f.lblCstm->Caption().toStdString();
                    EXPECT_EQ(f.edtKouzaNo->Text(), Number);
                };
                shows(1, QStringLiteral("000003 三商会"), QStringLiteral("7654321"));
                page(true);
                shows(2, QStringLiteral("000007 七商店"), QStringLiteral("1234567"));
                page(false);
                shows(1, QStringLiteral("000003 三商会"), QStringLiteral("7654321"));
                page(true);
                if (w.EditByButton)
                    f.btnTb2->Click();
                else
                    Press(Qt::Key_Return);
                FlushScreenEvents();
                ASSERT_EQ(f.FisDspMode, 0) << "editing";
                EXPECT_EQ(f.FcurrCD, 7);
                shows(2, QStringLiteral("000007 七商店"), QStringLiteral("1234567"));
                Press(Qt::Key_Escape);
                EXPECT_EQ(f.FisDspMode, 1);
            },
            [&] { f.Execute(); });
    }
}

// Every road that moves the list's row shows the supplier it lands on, not
// only a click and the plain keys: 修正 then edits that supplier with its own
// accounts in the fields, and F4 stores them under it. Supplier 3 (number
// 7654321) is listed first, 7 (1234567) second; neither row has stored its
// source yet, so the one saved is the one that gets own account 3.
TEST_F(SupplierAccounts, EveryMoveOfTheRowShowsTheSupplierThatIsThenStored)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM) VALUES (3, 'ｱ', '三商会')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (CSTM_CD, LINK_CD) VALUES (3, -1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD, KND_YOKIN, "
                                   "KOUZA_NO, KOUZA_NM, KOUZA_KANA, IS_JISYA_MAIN_SEQ, JISYA_BANK_SEQ) VALUES (0, 3, 1, 1, "
                                   "10, 1, '7654321', '三商会', 'ｻﾝｼｮｳｶｲ', 1, 0)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, "
                                   "IS_MAIN_KOUZA) VALUES (3, 1, 10, 1, '      1', 1)"));
    struct Supplier {
        int Cd;
        QString Shown; // the caption of the code, name and office
        QString Number;
        QString Holder;
    };
    const Supplier three{3, QStringLiteral("000003 三商会"), QStringLiteral("7654321"), QStringLiteral("三商会")};
    const Supplier seven{7, QStringLiteral("000007 七商店"), QStringLiteral("1234567"), QStringLiteral("七商店")};
    const struct {
        const char* Why;
        bool FromLast; // start on the second row (reached by Down)
        Qt::Key Key; // 0: the wheel turned down over the grid
        Qt::KeyboardModifiers Mods;
        const Supplier& To;
    } roads[] = {
        {"the wheel on a list without a scroll bar", false, Qt::Key(0), Qt::NoModifier, seven},
        {"Ctrl+Home", true, Qt::Key_Home, Qt::ControlModifier, three},
        {"Ctrl+End", false, Qt::Key_End, Qt::ControlModifier, seven},
        {"Shift+Down", false, Qt::Key_Down, Qt::ShiftModifier, seven},
        {"Ctrl+PgDn", false, Qt::Key_PageDown, Qt::ControlModifier, seven},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Why);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CSTMKOZA SET JISYA_BANK_SEQ = 0"));
        QStringList boxes;
        const TQBMessageDialogHook old = SetMessageDialogHook([&](const TQBMessageRequest& R) {
            boxes << R.Text;
            return dmrNo;
        });
        TFMQBRCCSTMKOZA f;
        RunModal(
            &f,
            [&] {
                ASSERT_EQ(f.Rows.size(), 2);
                if (road.FromLast)
                    Press(Qt::Key_Down);
                if (road.Key == Qt::Key(0)) {
                    const TRect r = f.dbgSire->CellRect(2, 1);
                    const QPointF at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
                    QWheelEvent ev(at, f.dbgSire->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                   Qt::NoScrollPhase, false);
                    QApplication::sendEvent(f.dbgSire, &ev);
                    FlushScreenEvents();
                } else
                    Press(road.Key, road.Mods);
                ASSERT_EQ(f.dbgSire->Row(), road.To.Cd == 3 ? 1 : 2) << "the row moved";
                EXPECT_TRUE(f.lblCstm->Caption().startsWith(road.To.Shown)) << f.lblCstm->Caption().toStdString();
                EXPECT_EQ(f.edtKouzaNo->Text(), road.To.Number);
                EXPECT_EQ(f.edtKouzaMeigi->Text(), road.To.Holder);
                Press(Qt::Key_Return); // 修正
                ASSERT_EQ(f.FisDspMode, 0);
                EXPECT_EQ(f.FcurrCD, road.To.Cd);
                Press(Qt::Key_F4);
                EXPECT_EQ(f.FisDspMode, 1) << "stored: " << boxes.join(u'|').toStdString();
                if (f.FisDspMode == 0)
                    Press(Qt::Key_Escape);
            },
            [&] { f.Execute(); });
        SetMessageDialogHook(old);
        for (const Supplier& s : {three, seven}) {
            SCOPED_TRACE(s.Cd);
            const auto col = [&](const char* C) {
                return Conn()->ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_CSTMKOZA WHERE CSTM_CD = %2")
                                                 .arg(QLatin1String(C))
                                                 .arg(s.Cd));
            };
            EXPECT_EQ(col("KOUZA_NO").toString(), s.Number) << "its own account";
            EXPECT_EQ(col("KOUZA_NM").toString(), s.Holder);
            EXPECT_EQ(col("JISYA_BANK_SEQ").toInt(), s.Cd == road.To.Cd ? 3 : 0) << "stored only for the supplier shown";
        }
    }
}
