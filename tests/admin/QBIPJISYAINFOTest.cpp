// The own-company information: the fields stored and read back, the update
// right, a failed store that keeps the screen and its input, and the list
// printed into a PDF file.
#include "admin/QBIPJISYAINFO.h"
#include "support/WidgetFixture.h"
#include "admin/QBPRJISYAINFO.h"

#include "LoginTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssPostEdit.h"
#include "core/TDMQB_MASTER.h"
#include "platform/vcl/ExtCtrls.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/QBPR_001.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrprntr.h"
#include "shell/QBPrintState.h"
#include "support/TestPrinting.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr const char* kJisyaMenu = "H5_2";

} // namespace

class QBIPJISYAINFOTest : public LoginTestFixture {
protected:
    void SetUp() override
    {
        LoginTestFixture::SetUp();
        if (HasFatalFailure())
            return;
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        TLK_EXEINFO.UserID = QStringLiteral("ADMIN");
        TLK_EXEINFO.CompanyCd = 7;
        TLK_EXEINFO.SetTradeName(QStringLiteral("株式会社髙﨑商事"));
        Grant(true, true);
    }
    void TearDown() override
    {
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        LoginTestFixture::TearDown();
    }
    static void Grant(bool Update, bool Output)
    {
        const QString menu = QString::fromLatin1(kJisyaMenu);
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        if (Update)
            TLK_EXEINFO.UpdateMenuIdList->Add(menu);
        if (Output)
            TLK_EXEINFO.OutputMenuIdList->Add(menu);
    }
    std::unique_ptr<TFMQBIPJISYAINFO> Open()
    {
        auto f = std::make_unique<TFMQBIPJISYAINFO>();
        f->SetMenuString(QString::fromLatin1(kJisyaMenu));
        f->Show();
        f->activateWindow();
        // The activation's handlers run once it has been delivered.
        WaitForWindowActive(f.get());
        f->LoadJisyaInfo();
        return f;
    }
    QVariant Ctrl(const QString& Column)
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT ") + Column + QStringLiteral(" FROM QB_CTRLINFO WHERE REC_NO = 1"));
    }
};

TEST_F(QBIPJISYAINFOTest, FieldsAreStoredAndReadBack)
{
    auto f = Open();
    ASSERT_TRUE(f->IsEditable());
    EXPECT_EQ(f->pnlCode->Caption(), QStringLiteral("007"));
    EXPECT_EQ(f->pnlSyogo->Caption(), QStringLiteral("株式会社髙﨑商事"));
    f->edtCorporateNo->SetText(QStringLiteral("1180301018771"));
    f->edtYubin->SetZip7(QStringLiteral("1000001"));
    f->edtAdrs1->SetText(QStringLiteral("東京都千代田区千代田１－１"));
    f->edtAdrs2->SetText(QStringLiteral("髙﨑ビル３階"));
    f->cmbYaku->SetText(QStringLiteral("代表取締役社長"));
    f->edtName->SetText(QStringLiteral("山田　太郎"));
    f->aaiptBirth->Date()->SetSeirekiINT(19650402);
    f->cmbSex->SetItemIndex(1);
    f->edtTel->SetText(QStringLiteral("03-1234-5678"));
    f->edtFax->SetText(QStringLiteral("03-1234-5679"));
    f->edtUrl->SetText(QStringLiteral("https://example.jp/"));
    f->edtMail->SetText(QStringLiteral("info@example.jp"));
    ASSERT_TRUE(f->SaveJisyaInfo(true));

    EXPECT_EQ(Ctrl(QStringLiteral("CORPORATE_NO")).toString(), QStringLiteral("1180301018771"));
    EXPECT_EQ(Ctrl(QStringLiteral("POSTNO")).toString(), QStringLiteral("100-0001"));
    EXPECT_EQ(Ctrl(QStringLiteral("ADDRESS2")).toString(), QStringLiteral("髙﨑ビル３階"));
    EXPECT_EQ(Ctrl(QStringLiteral("DAIHYO_POST_NM")).toString(), QStringLiteral("代表取締役社長"));
    EXPECT_EQ(Ctrl(QStringLiteral("DAIHYO_NM")).toString(), QStringLiteral("山田　太郎"));
    EXPECT_EQ(Ctrl(QStringLiteral("DAIHYO_BIRTH_YMD")).toInt(), 19650402);
    EXPECT_EQ(Ctrl(QStringLiteral("IS_MAN")).toInt(), 0);
    EXPECT_EQ(Ctrl(QStringLiteral("PHONENO")).toString(), QStringLiteral("03-1234-5678"));
    EXPECT_EQ(Ctrl(QStringLiteral("EMAIL")).toString(), QStringLiteral("info@example.jp"));
    EXPECT_EQ(Ctrl(QStringLiteral("IS_MASTER_UPDATE")).toInt(), 1);
    EXPECT_EQ(LogKinds(QStringLiteral("ADMIN")), QList<int>{7});
    // The note about the delivery notes comes before the store.
    bool noted = false;
    for (const auto& b : Boxes)
        noted = noted || b.Text.startsWith(QStringLiteral("入力された住所等の内容は"));
    EXPECT_TRUE(noted);

    f->hide();
    auto g = Open();
    EXPECT_EQ(g->edtCorporateNo->Text(), QStringLiteral("1180301018771"));
    EXPECT_EQ(g->cmbYaku->Text(), QStringLiteral("代表取締役社長"));
    EXPECT_EQ(g->aaiptBirth->Date()->SeirekiINT(), 19650402);
    EXPECT_EQ(g->cmbSex->ItemIndex(), 1);
    EXPECT_EQ(g->edtUrl->Text(), QStringLiteral("https://example.jp/"));
}

TEST_F(QBIPJISYAINFOTest, CorporateNumberCheckOnLeavingTheField)
{
    SetCtrl(QStringLiteral("CORPORATE_NO = '1234567890123'")); // stored before the check existed
    auto f = Open();
    const QString entry = f->edtCorporateNo->Text();
    const struct {
        QString Typed;
        bool Leaves;
        QString Message;
    } cases[] = {
        {QString(), true, QString()},
        {QStringLiteral("1234567890123"), true, QString()}, // unchanged: not tested again
        {QStringLiteral("7000012050002"), true, QString()},
        {QStringLiteral("700001205000"), false, QStringLiteral("法人番号は１３桁で入力してください。")},
        {QStringLiteral("8000012050002"), false, QStringLiteral("入力した法人番号に誤りがあります。\n再度入力してください。")},
    };
    for (const auto& c : cases) {
        Boxes.clear();
        f->edtCorporateNo->SetText(c.Typed);
        EXPECT_EQ(f->CheckCorporateNo(entry), c.Leaves) << c.Typed.toStdString();
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(Boxes.empty());
        } else {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Text, c.Message);
        }
    }
    // A store never writes a number that fails the check.
    f->edtCorporateNo->SetText(QStringLiteral("8000012050002"));
    EXPECT_FALSE(f->SaveJisyaInfo(true));
    EXPECT_EQ(Ctrl(QStringLiteral("CORPORATE_NO")).toString(), QStringLiteral("1234567890123"));
}

TEST_F(QBIPJISYAINFOTest, WithoutTheUpdateRightF4ClosesWithoutStoring)
{
    Grant(false, false);
    auto f = Open();
    EXPECT_FALSE(f->IsEditable());
    EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("確認終了"));
    EXPECT_FALSE(f->pnlInput->Enabled());
    f->edtName->SetText(QStringLiteral("書き換え"));
    EXPECT_FALSE(f->SaveJisyaInfo(true));
    f->btnF4Click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Ctrl(QStringLiteral("DAIHYO_NM")).toString(), QString());
}

TEST_F(QBIPJISYAINFOTest, AFailedStoreKeepsTheScreenAndItsInput)
{
    // The control row refuses the update.
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_JISYA_TEST 'control row refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_JISYA_TEST FOR QB_CTRLINFO BEFORE UPDATE AS "
                                   "BEGIN EXCEPTION E_JISYA_TEST; END"));
    auto f = Open();
    f->edtName->SetText(QStringLiteral("佐藤　花子"));
    f->btnF4Click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->edtName->Text(), QStringLiteral("佐藤　花子"));
    ASSERT_EQ(PlainBoxes.size(), 1);
    EXPECT_TRUE(PlainBoxes.front().contains(QStringLiteral("control row refused")));
    EXPECT_EQ(Ctrl(QStringLiteral("DAIHYO_NM")).toString(), QString());
    EXPECT_EQ(Ctrl(QStringLiteral("IS_MASTER_UPDATE")).toInt(), 0);
    EXPECT_TRUE(LogKinds(QStringLiteral("ADMIN")).isEmpty());
}

TEST_F(QBIPJISYAINFOTest, ListPrintsIntoAPdfFile)
{
    SetCtrl(QStringLiteral("CORPORATE_NO = '7000012050002', DAIHYO_BIRTH_YMD = 0, IS_MAN = 1"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ADDRESS1 = :A WHERE REC_NO = 1"), {QStringLiteral("大阪府大阪市北区梅田１－１")});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("jisya.pdf"));
    TTestPdfPrint print(pdf);
    {
        std::unique_ptr<TFMQBPRJISYA> r(TFMQBPR_001::Create<TFMQBPRJISYA>(nullptr));
        r->SetMenuString(QString::fromLatin1(kJisyaMenu));
        r->Execute(150);
        const QStringList lines = r->Lines();
        EXPECT_TRUE(lines.contains(QStringLiteral("||生年月日："))) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("||性別：男")));
        EXPECT_TRUE(lines.contains(QStringLiteral("||通常月締日：末 日")));
        EXPECT_TRUE(lines.contains(QStringLiteral("6|決算月・締日|3  月")));
    }
    print.End();

    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(TestPdfPages(pdf), 1);
    const QString text = TestPdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("自社情報"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("7000012050002")));
    EXPECT_TRUE(text.contains(QStringLiteral("大阪府大阪市北区梅田")));
    QFile::remove(QStringLiteral("/tmp/admsettings_jisya.pdf"));
    QFile::copy(pdf, QStringLiteral("/tmp/admsettings_jisya.pdf"));
}

// One look at the screen as a user sees it (kept for the review).
TEST_F(QBIPJISYAINFOTest, ScreenAsTheUserSeesIt)
{
    SetCtrl(QStringLiteral("CORPORATE_NO = '7000012050002', PHONENO = '06-1234-5678', DAIHYO_BIRTH_YMD = 19650402, IS_MAN = 1"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ADDRESS1 = :A, DAIHYO_NM = :N, DAIHYO_POST_NM = :P WHERE REC_NO = 1"),
                    {QStringLiteral("大阪府大阪市北区梅田１－１"), QStringLiteral("髙﨑　一郎"), QStringLiteral("代表取締役社長")});
    auto f = Open();
    EXPECT_EQ(f->pnlSimebi->Caption(), QStringLiteral("末"));
    EXPECT_EQ(f->pnlKessanMonth->Caption(), QStringLiteral("3"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->grab().toImage().save(QStringLiteral("/tmp/admsettings_jisya.png")));
}

// The keys of the screen tests.
struct JisyaInfoKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::ShowActive;
    using WidgetFixture::Type;
};

// F1 moves back one field and gives the field left its value on entry; on
// the corporate number, the first field, it only gives the value back: the
// number typed is neither checked nor kept, and the focus stays.
TEST_F(QBIPJISYAINFOTest, F1GivesTheValueBackAndStopsAtTheFirstField)
{
    SetCtrl(QStringLiteral("CORPORATE_NO = '7000012050002', ADDRESS1 = '東京都'"));
    auto f = Open();
    JisyaInfoKeys::ShowActive(f.get());
    f->LoadJisyaInfo();
    f->edtCorporateNo->SetFocus();
    JisyaInfoKeys::Process();
    ASSERT_EQ(JisyaInfoKeys::Focus(), f->edtCorporateNo);
    f->edtCorporateNo->selectAll();
    JisyaInfoKeys::Type(QStringLiteral("12"));
    JisyaInfoKeys::Key(Qt::Key_F1);
    EXPECT_EQ(JisyaInfoKeys::Focus(), f->edtCorporateNo);
    EXPECT_EQ(f->edtCorporateNo->Text(), QStringLiteral("7000012050002"));
    EXPECT_TRUE(Boxes.empty());

    f->edtAdrs2->SetFocus();
    JisyaInfoKeys::Process();
    ASSERT_EQ(JisyaInfoKeys::Focus(), f->edtAdrs2);
    JisyaInfoKeys::Type(QStringLiteral("１丁目"));
    JisyaInfoKeys::Key(Qt::Key_F1);
    EXPECT_EQ(JisyaInfoKeys::Focus(), f->edtAdrs1);
    EXPECT_EQ(f->edtAdrs2->Text(), QString());
}

// Input that fits its column: the corporate number takes digits only, the
// title of the representative at most 20 (its column's width).
TEST_F(QBIPJISYAINFOTest, CorporateNumberTakesDigitsAndTheTitleItsColumnsWidth)
{
    SetCtrl(QStringLiteral("CORPORATE_NO = ''"));
    auto f = Open();
    JisyaInfoKeys::ShowActive(f.get());
    f->edtCorporateNo->SetFocus();
    JisyaInfoKeys::Process();
    ASSERT_EQ(JisyaInfoKeys::Focus(), f->edtCorporateNo);
    JisyaInfoKeys::Type(QStringLiteral("7a0-0B0 02"));
    EXPECT_EQ(f->edtCorporateNo->Text(), QStringLiteral("700002"));
    EXPECT_EQ(f->cmbYaku->MaxLenMoji(), 20);
    f->edtCorporateNo->SetText(QString()); // a short number would hold the focus
    f->cmbYaku->SetFocus();
    JisyaInfoKeys::Process();
    JisyaInfoKeys::Type(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(f->cmbYaku->Text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    f->hide();
}

// "最新の情報に更新" runs the activation again: the stored values are read
// afresh, what was typed and not stored is dropped, and the focus goes back
// to the corporate number, whose value on entry is then the one read.
TEST_F(QBIPJISYAINFOTest, RefreshReadsTheStoredValuesAgainAndStartsAtTheCorporateNumber)
{
    const struct {
        const char* Name;
        TssEdit* TFMQBIPJISYAINFO::*From; // where the focus is when refreshing
    } cases[] = {
        {"from the e-mail", &TFMQBIPJISYAINFO::edtMail},
        {"from the corporate number", &TFMQBIPJISYAINFO::edtCorporateNo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetCtrl(QStringLiteral("CORPORATE_NO = '', PHONENO = '03-1111-1111'"));
        auto f = Open();
        JisyaInfoKeys::ShowActive(f.get());
        TssEdit* from = (*f).*c.From;
        from->SetFocus();
        JisyaInfoKeys::Process();
        ASSERT_EQ(JisyaInfoKeys::Focus(), from);
        JisyaInfoKeys::Type(QStringLiteral("x"));
        // Another workstation stores a number from before the check existed.
        SetCtrl(QStringLiteral("CORPORATE_NO = '1234567890123', PHONENO = '06-2222-2222'"));
        f->mnuitmRefresh->trigger();
        JisyaInfoKeys::Process();
        EXPECT_EQ(f->edtTel->Text(), QStringLiteral("06-2222-2222"));
        EXPECT_EQ(f->edtCorporateNo->Text(), QStringLiteral("1234567890123"));
        EXPECT_EQ(f->edtMail->Text(), QString());
        EXPECT_EQ(JisyaInfoKeys::Focus(), f->edtCorporateNo);
        // The number read is the value on entry: leaving it does not test it.
        Boxes.clear();
        JisyaInfoKeys::Key(Qt::Key_Return);
        EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? std::string() : Boxes[0].Text.toStdString());
        EXPECT_EQ(JisyaInfoKeys::Focus(), f->edtYubin);
        f->hide();
    }
}

// Every field the user may change gets its value on entry back when it is
// left with F1, the choices, the postal code and the birth date as well as
// the plain edits; the focus goes to the field before it.
TEST_F(QBIPJISYAINFOTest, F1GivesEveryFieldItsValueOnEntryBack)
{
    SetCtrl(QStringLiteral("CORPORATE_NO = '', POSTNO = '100-0001', DAIHYO_POST_NM = '社長', "
                           "DAIHYO_BIRTH_YMD = 19650402, IS_MAN = 1"));
    using Form = TFMQBIPJISYAINFO;
    const struct {
        const char* Name;
        std::function<QWidget*(Form*)> Field;    // the field entered
        std::function<void(Form*)> Change;       // what the user does in it
        std::function<QString(Form*)> Value;     // the field's value
        QString OnEntry;
        std::function<QWidget*(Form*)> Before;   // where F1 takes the focus
    } cases[] = {
        {"title",
         [](Form* f) { return f->cmbYaku; },
         [](Form* f) {
             f->cmbYaku->lineEdit()->selectAll();
             JisyaInfoKeys::Type(QStringLiteral("CEO"));
         },
         [](Form* f) { return f->cmbYaku->Text(); }, QStringLiteral("社長"),
         [](Form* f) { return f->edtAdrs2; }},
        {"sex",
         [](Form* f) { return f->cmbSex; },
         [](Form* f) { f->cmbSex->SetItemIndex(1); }, // "女" chosen
         [](Form* f) { return f->cmbSex->Text(); }, QStringLiteral("男"),
         [](Form* f) { return f->aaiptBirth; }},
        {"postal code",
         [](Form* f) { return f->edtYubin; },
         [](Form* f) {
             f->edtYubin->selectAll();
             JisyaInfoKeys::Type(QStringLiteral("5300001"));
         },
         [](Form* f) { return f->edtYubin->Zip7(); }, QStringLiteral("100-0001"),
         [](Form* f) { return f->edtCorporateNo; }},
        {"birth date",
         [](Form* f) { return f->aaiptBirth; },
         [](Form* f) {
             // A new date, then F1 back over the parts to the era: F1 on
             // the era leaves the date.
             f->aaiptBirth->Date()->SetSeirekiINT(19700101);
             f->aaiptBirth->NengoCombo()->setFocus();
             JisyaInfoKeys::Process();
         },
         [](Form* f) { return QString::number(f->aaiptBirth->Date()->SeirekiINT()); }, QStringLiteral("19650402"),
         [](Form* f) { return f->edtName; }},
        {"name",
         [](Form* f) { return f->edtName; },
         [](Form*) { JisyaInfoKeys::Type(QStringLiteral("山田")); },
         [](Form* f) { return f->edtName->Text(); }, QString(),
         [](Form* f) { return f->cmbYaku; }},
    };
    auto f = Open();
    JisyaInfoKeys::ShowActive(f.get());
    f->LoadJisyaInfo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        f->edtMail->SetFocus(); // from a field away from the one entered
        JisyaInfoKeys::Process();
        QWidget* field = c.Field(f.get());
        field->setFocus();
        JisyaInfoKeys::Process();
        ASSERT_TRUE(field == JisyaInfoKeys::Focus() || field->isAncestorOf(JisyaInfoKeys::Focus()));
        c.Change(f.get());
        ASSERT_NE(c.Value(f.get()), c.OnEntry) << "the change took";
        JisyaInfoKeys::Key(Qt::Key_F1);
        EXPECT_EQ(c.Value(f.get()), c.OnEntry);
        QWidget* before = c.Before(f.get());
        EXPECT_TRUE(before == JisyaInfoKeys::Focus() || before->isAncestorOf(JisyaInfoKeys::Focus()))
            << (JisyaInfoKeys::Focus() ? JisyaInfoKeys::Focus()->objectName().toStdString() : std::string());
    }
    EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? std::string() : Boxes[0].Text.toStdString());
    f->hide();
}

// F1 on a later part of the birth date only moves to the part before it: a
// click elsewhere then leaves the date forwards and keeps what was typed.
TEST_F(QBIPJISYAINFOTest, F1InsideTheBirthDateKeepsTheDateTyped)
{
    SetCtrl(QStringLiteral("CORPORATE_NO = '', DAIHYO_BIRTH_YMD = 19650402"));
    auto f = Open();
    JisyaInfoKeys::ShowActive(f.get());
    f->LoadJisyaInfo();
    f->aaiptBirth->YearEdit()->setFocus();
    JisyaInfoKeys::Process();
    f->aaiptBirth->Date()->SetSeirekiINT(19700101);
    f->aaiptBirth->DayEdit()->setFocus();
    JisyaInfoKeys::Process();
    JisyaInfoKeys::Key(Qt::Key_F1);
    ASSERT_TRUE(f->aaiptBirth->isAncestorOf(JisyaInfoKeys::Focus()));
    f->edtTel->setFocus();
    JisyaInfoKeys::Process();
    EXPECT_EQ(f->aaiptBirth->Date()->SeirekiINT(), 19700101);
    f->hide();
}

// Entering a field shows its guide: the birth date's own, not the one of the
// field before it.
TEST_F(QBIPJISYAINFOTest, EnteringAFieldShowsItsGuide)
{
    SetCtrl(QStringLiteral("CORPORATE_NO = ''"));
    auto f = Open();
    JisyaInfoKeys::ShowActive(f.get());
    const struct {
        TWinControl* Field;
        QString Guide;
    } cases[] = {
        {f->aaiptBirth, QStringLiteral("生年月日を入力してください。")},
        {f->cmbYaku, QStringLiteral("役職を入力してください。")},
        {f->cmbSex, QStringLiteral("性別を選択してください。")},
        {f->edtYubin, QStringLiteral("郵便番号を入力してください。")},
    };
    for (const auto& c : cases) {
        f->edtName->SetFocus();
        JisyaInfoKeys::Process();
        ASSERT_EQ(f->GuideMessage(), QStringLiteral("氏名を入力してください。"));
        c.Field->SetFocus();
        JisyaInfoKeys::Process();
        EXPECT_EQ(f->GuideMessage(), c.Guide);
    }
    // Enter from the name goes on to the birth date and its guide.
    f->edtName->SetFocus();
    JisyaInfoKeys::Process();
    JisyaInfoKeys::Key(Qt::Key_Return);
    ASSERT_TRUE(f->aaiptBirth->isAncestorOf(JisyaInfoKeys::Focus()));
    EXPECT_EQ(f->GuideMessage(), QStringLiteral("生年月日を入力してください。"));
    f->hide();
}
