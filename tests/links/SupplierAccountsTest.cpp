// The suppliers' transfer accounts screen driven by keys on a small company:
// one supplier paid into bank 0001, branch 010. Leaving a destination field
// keeps the focus on a value that can never be right (not a number, an
// account number with letters), but on a code that is merely not registered
// only when the field was left by Enter: Tab walks on with the entry value
// back.
#include "links/QBRCCSTMKOZA.h"

#include "controls/ssEdit.h"
#include "controls/ssKanaConv.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/ModalRun.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTest>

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
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, IS_MAIN_KOUZA) "
                                   "VALUES (3, 1, 10, 1, '      1', 1)"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CSTMKOZA SET JISYA_BANK_SEQ = 3"));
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

