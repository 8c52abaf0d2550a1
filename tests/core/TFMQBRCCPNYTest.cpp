/*
 * Drives the company registration dialog with focus changes and key strokes, then checks what it
 * left behind: the registry entry, the company folder with its settings file, and the database
 * with its month rows. Run opens the dialog modally and lets a test's lambda act inside it,
 * returning 13 after a registration and 3 after Esc. Message texts are collected in Messages
 * through a hook, so a refusal can be checked without a box to dismiss. The registry, the default
 * data folders and TLK_EXEINFO outlive a single test, so they are reset both before and after each
 * one.
 */
#include "core/TFMQBRCCPNY.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

// Registrations into the test program's own per-user folders; the registry
// and every company folder are removed afterwards.
class CompanyRegistration : public WidgetFixture {
protected:
    QStringList Messages;

    void SetUp() override
    {
        // Cleared here as well as in TearDown, so leftovers of a run that was broken off cannot
        // take a code or change the one offered first.
        QFile::remove(CompanyRegistryFileName());
        QDir(UserDataFolder() + QStringLiteral("/QBDATA")).removeRecursively();
        TLK_EXEINFO.Clear();
        // Answers every message with OK at once; a real message box would wait for a user inside
        // the dialog's modal loop.
        SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            return dmrOk;
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and must not outlive it.
        SetMessageDialogHook({});
        QFile::remove(CompanyRegistryFileName());
        QDir(UserDataFolder() + QStringLiteral("/QBDATA")).removeRecursively();
        TLK_EXEINFO.Clear();
        WidgetFixture::TearDown();
    }

    static int Run(TFMQBRCCPNY& Form, const std::function<void()>& User, const QString& Mode = QString())
    {
        // The call is queued before ExecuteS blocks and runs once the dialog's own event loop
        // turns. User is copied into the lambda, while Form is held by reference and has to live
        // until ExecuteS returns.
        QTimer::singleShot(0, [&Form, User] {
            EXPECT_TRUE(WaitForWindowActive(&Form));
            User();
            // A refused input leaves the dialog open. Esc then ends the modal loop, so the test
            // gets 3 back instead of hanging.
            if (Form.ModalResult() == mrNone)
                Key(Qt::Key_Escape);
        });
        return Form.ExecuteS(Mode);
    }
    // Selects the field's text and types over it, as a user does.
    static void Overtype(QWidget* Field, const QString& Text)
    {
        // A part of a date entry is reached through the control, which
        // first lands on its own focus target.
        if (auto* date = dynamic_cast<TaaInputDate*>(Field->parentWidget())) {
            date->SetFocus();
            Process();
        }
        Field->setFocus();
        Process();
        if (auto* e = qobject_cast<QLineEdit*>(Field))
            e->selectAll();
        // Typing nothing would leave the selected text in place, so an empty text is entered by
        // deleting the selection.
        if (!Text.isEmpty())
            Type(Text);
        else
            Key(Qt::Key_Delete);
    }
    // "登録" with the keyboard.
    static void PressRegist(TFMQBRCCPNY& Form)
    {
        // Focus moves to the button first, so the field just edited is left, as it would be by a
        // user, before Enter presses the button.
        Form.btnOK->setFocus();
        Process();
        Key(Qt::Key_Return);
    }
    // Writes only the registry entry, with no folder or database. An empty string from the write
    // means success. A failing ASSERT here leaves just this helper, not the calling test.
    static void AddCompany(int Code, const QString& Name)
    {
        TQBCompanyEntry e;
        e.CompanyCd = Code;
        e.Name = Name;
        e.DbFolder = DefaultCompanyDataFolder(Code);
        e.DbName = DefaultCompanyDbName();
        ASSERT_EQ(WriteCompanyRegistryEntry(e), QString());
    }
};

TEST_F(CompanyRegistration, RegistersTheCompanyWithItsDatabaseMonthsAndSettings)
{
    TFMQBRCCPNY form;
    const int r = Run(form, [&] {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("会社の登録"));
        // The first free code and its folder are offered.
        EXPECT_EQ(form.edtCode->Text(), QStringLiteral("001"));
        EXPECT_EQ(QDir::fromNativeSeparators(form.edtFolder->Text()), DefaultCompanyDataFolder(1));
        EXPECT_EQ(Focus(), form.edtCode);
        Overtype(form.edtCode, QStringLiteral("7"));
        // The offered folder follows the code as long as the folder has not been edited.
        EXPECT_EQ(QDir::fromNativeSeparators(form.edtFolder->Text()), DefaultCompanyDataFolder(7));
        Overtype(form.edtName, QStringLiteral("株式会社髙橋商会"));
        // The year-end list counts from 0, so index 11 is December; in the closing-day list the
        // index equals the day.
        form.cmbKessan->SetItemIndex(11); // 12月
        form.cmbSimebi->SetItemIndex(20); // 20日
        // Reiwa 7 is 2025 (2018 + 7), so the first month becomes 202501, which the database check
        // below finds at PROC_IDX 60.
        Overtype(form.idtStartYM->YearEdit(), QStringLiteral("7"));  // 令和7年
        Overtype(form.idtStartYM->MonthEdit(), QStringLiteral("1")); // 1月
        PressRegist(form);
    });
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
    ASSERT_EQ(r, 13);
    const TQBCompanyEntry& e = form.RegisteredEntry();
    EXPECT_EQ(e.CompanyCd, 7);

    // Read back from the registry, not from the form, to show that the entry was really stored.
    TQBCompanyEntry stored;
    ASSERT_TRUE(ReadRegisteredCompany(7, stored));
    EXPECT_EQ(stored.Name, QStringLiteral("株式会社髙橋商会"));
    EXPECT_EQ(stored.DbFolder, DefaultCompanyDataFolder(7));
    EXPECT_EQ(ReadProfileString(stored.DbFolder + QStringLiteral("/QBKANYO.INI"), QStringLiteral("Control"),
                                QStringLiteral("USEAUTOBACKUP")),
              QStringLiteral("1"));

    // A separate connection opens the new database, so the checks see what was written to it and
    // not the dialog's state.
    TFDConnection db;
    db.Params->SetDatabase(stored.DbPath());
    db.Params->SetUserName(QStringLiteral("SYSDBA"));
    db.Open();
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")).toInt(), 84);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT PROC_YM FROM QB_MOSINFO WHERE PROC_IDX = 60")).toInt(), 202501);
    // December year-end, closing on the 20th: January runs 12-21 .. 1-20.
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT ED_YMD FROM QB_MOSINFO WHERE PROC_IDX = 60")).toInt(), 20250120);
    // Closed before TearDown deletes the folder the database lies in.
    db.Close();
}

TEST_F(CompanyRegistration, DuplicateCodeIsRefusedAndTheInputStays)
{
    AddCompany(7, QStringLiteral("既存株式会社"));
    TFMQBRCCPNY form;
    const int r = Run(form, [&] {
        Overtype(form.edtCode, QStringLiteral("7"));
        Overtype(form.edtName, QStringLiteral("新会社"));
        PressRegist(form);
        // A failing ASSERT leaves only this lambda; Run then still closes the dialog with Esc.
        ASSERT_EQ(form.ModalResult(), mrNone);
        EXPECT_EQ(Focus(), form.edtCode);
        EXPECT_EQ(form.edtName->Text(), QStringLiteral("新会社"));
        // Corrected, the same input registers.
        Overtype(form.edtCode, QStringLiteral("8"));
        PressRegist(form);
    });
    // The code typed as 7 is shown with three digits. The single message also proves that the
    // second attempt, with code 8, went through without one.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("会社コード007は既に登録されています。")});
    EXPECT_EQ(r, 13);
    TQBCompanyEntry e;
    ASSERT_TRUE(ReadRegisteredCompany(7, e));
    // The refused attempt must not have overwritten the name of the company already there.
    EXPECT_EQ(e.Name, QStringLiteral("既存株式会社"));
    ASSERT_TRUE(ReadRegisteredCompany(8, e));
    EXPECT_EQ(e.Name, QStringLiteral("新会社"));
}

// Each bad input: its message, the focus on the field, nothing made. The
// name is pasted (SetText): typing already stops at the field's byte limit
// and at characters the code page lacks.
TEST_F(CompanyRegistration, BadInputIsRefusedWithItsMessage)
{
    QTemporaryDir taken;
    ASSERT_TRUE(taken.isValid());
    // An empty file under the database's name is enough to make the folder count as taken.
    QFile db(taken.filePath(DefaultCompanyDbName()));
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    db.close();

    using TField = std::function<QWidget*(TFMQBRCCPNY&)>;
    // Each case builds a new form, so the table cannot hold field pointers; it holds functions
    // that pick the field from the form at hand.
    const TField code = [](TFMQBRCCPNY& f) -> QWidget* { return f.edtCode; };
    const TField name = [](TFMQBRCCPNY& f) -> QWidget* { return f.edtName; };
    const TField folder = [](TFMQBRCCPNY& f) -> QWidget* { return f.edtFolder; };
    struct Case {
        // An empty Folder leaves the offered one in place, while an empty Code is really entered
        // by clearing the field.
        QString Code, Name, Folder, Message;
        TField Field;
    };
    // Each of these characters takes two bytes in the code page, so 33 of them are 66 bytes, just
    // over the limit of 64, which 32 would meet exactly.
    const QString longName(33, QChar(u'長')); // 66 bytes
    const Case cases[] = {
        {QString(), QStringLiteral("会社"), QString(), QStringLiteral("会社コードは001～999の範囲で入力してください。"), code},
        {QStringLiteral("0"), QStringLiteral("会社"), QString(), QStringLiteral("会社コードは001～999の範囲で入力してください。"), code},
        {QStringLiteral("9"), QStringLiteral("　"), QString(), QStringLiteral("商号を入力してください。"), name},
        {QStringLiteral("9"), QStringLiteral("会社😀"), QString(), QStringLiteral("商号に使用できない文字が含まれています。"), name},
        {QStringLiteral("9"), longName, QString(), QStringLiteral("商号が長すぎます（最大64バイト）。"), name},
        {QStringLiteral("9"), QStringLiteral("会社"), QStringLiteral("data/009"), QStringLiteral("データの場所はフォルダの絶対パスで入力してください。"), folder},
        {QStringLiteral("9"), QStringLiteral("会社"), taken.path(), QStringLiteral("データの場所には既に会社のデータがあります。\n別のフォルダを指定してください。"), folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        Messages.clear();
        TFMQBRCCPNY form;
        bool focusOnField = false;
        const int r = Run(form, [&] {
            Overtype(form.edtCode, c.Code);
            form.edtName->SetText(c.Name);
            if (!c.Folder.isEmpty())
                Overtype(form.edtFolder, c.Folder);
            PressRegist(form);
            // Taken while the dialog is still open, because the focus is gone from the field once
            // Run has closed it.
            focusOnField = Focus() == c.Field(form);
        });
        EXPECT_EQ(Messages, QStringList{c.Message});
        EXPECT_TRUE(focusOnField);
        // 3 comes from the Esc that Run sends, which shows that the refusal itself did not close
        // the dialog.
        EXPECT_EQ(r, 3);
        EXPECT_TRUE(ReadRegisteredCompanies().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(DefaultCompanyDataFolder(9)));
        // A failed case must not leave its company to the next one.
        QFile::remove(CompanyRegistryFileName());
        QDir(DefaultCompanyDataFolder(9)).removeRecursively();
    }
}

// Something other than a file stands where the new company's settings file
// goes: refused before anything is made, and a folder that was there stays.
TEST_F(CompanyRegistration, UnwritableSettingsFileIsRefusedBeforeAnythingIsMade)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory with the settings file's name cannot be opened as a file, which forces the
    // failure without touching access rights.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("QBKANYO.INI")));
    TFMQBRCCPNY form;
    const int r = Run(form, [&] {
        // The code is not typed: the offered first free one is valid, so only the folder can be
        // the reason for the refusal.
        Overtype(form.edtName, QStringLiteral("失敗株式会社"));
        Overtype(form.edtFolder, dir.path());
        PressRegist(form);
        EXPECT_EQ(form.ModalResult(), mrNone);
        EXPECT_EQ(form.edtName->Text(), QStringLiteral("失敗株式会社"));
        EXPECT_EQ(Focus(), form.edtFolder);
    });
    EXPECT_EQ(r, 3);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("データの場所に会社の設定ファイルを作成できません。\n別のフォルダを指定してください。")});
    EXPECT_TRUE(ReadRegisteredCompanies().isEmpty());
    // The database must not have been started, and the user's own folder must not be removed in
    // cleaning up.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(DefaultCompanyDbName())));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// In REGIST mode the code and name come from the running session in TLK_EXEINFO instead of the
// first free code. The focus therefore starts on the folder. The lambda only looks, so Run ends
// the dialog with Esc and nothing is registered.
TEST_F(CompanyRegistration, PeerModeOffersTheRunningCompany)
{
    TLK_EXEINFO.CompanyCd = 42;
    TLK_EXEINFO.SetTradeName(QStringLiteral("複写元株式会社"));
    TFMQBRCCPNY form;
    Run(
        form,
        [&] {
            EXPECT_EQ(form.edtCode->Text(), QStringLiteral("042"));
            EXPECT_EQ(form.edtName->Text(), QStringLiteral("複写元株式会社"));
            EXPECT_EQ(Focus(), form.edtFolder);
        },
        QStringLiteral("REGIST"));
}
