// The postal-code field with its address field, typed into by keys, on the
// small dictionary that ssPostDictTest.cpp writes.
#include "controls/ssEdit.h"
#include "controls/ssPostDict.h"
#include "controls/ssPostEdit.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QTemporaryDir>
#include <deque>

// Defined in ssPostDictTest.cpp and declared here by hand, so a change to its signature there has
// to be repeated here. The returned path goes straight to CreateFromFile.
QString ssZip7TestWriteDictionary(const QString& Folder);

namespace {

// The field with its questions answered from a script and recorded.
class Zip7Probe : public TssEditZip7 {
public:
    using TssEditZip7::TssEditZip7;
    // Grows in step with buttons: the text and the button set of one question share an index.
    QStringList asked;
    std::vector<TssMDialogBtnKinds> buttons;
    // Used up from the front, one per question. A test has to fill it before the focus moves,
    // because the question is asked while the field is being left.
    std::deque<TssMDialogModalResult> answers;
    using TssEditZip7::AdjustDialogPos;

protected:
    TssMDialogModalResult AskConfirm(const QString& Text, TssMDialogBtnKinds Buttons) override
    {
        asked << Text;
        buttons.push_back(Buttons);
        // An unscripted question counts as No instead of waiting for a user, and it still shows up
        // in asked.
        if (answers.empty())
            return dmrNo;
        const TssMDialogModalResult r = answers.front();
        answers.pop_front();
        return r;
    }
};

class Zip7Form : public TForm {
public:
    Zip7Probe* zip;
    TssEdit* addr;
    TssEdit* other;
    int zipExits = 0;
    int addrEnters = 0;
    int addrExits = 0;

    Zip7Form() : TForm(nullptr)
    {
        SetClientSize(400, 200);
        zip = new Zip7Probe(this, this);
        zip->SetBounds(10, 100, 100, 24);
        addr = new TssEdit(this, this);
        addr->SetBounds(120, 100, 260, 24);
        other = new TssEdit(this, this);
        other->SetBounds(10, 150, 100, 24);
        zip->SetAddressEdit(addr);
        // Counts only the exits that go through: an exit turned back by Re-input or No leaves
        // zipExits as it was.
        zip->OnExit = [this](TObject*) { ++zipExits; };
        // What the master screens do around their address field: the
        // field's own handlers stay and run around the look-up.
        addr->OnEnter = [this](TObject*) { ++addrEnters; };
        addr->OnExit = [this](TObject*) { ++addrExits; };
        // Both handlers are already in place when the look-up is chained;
        // ChangedAddressOffersItsCode checks that each still runs once per visit.
        zip->ChainReverseLookup(addr);
    }
};

} // namespace

class ssPostEditTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The dictionary is shared by all fields of the class, so it is installed before a test
        // body makes its form; SetZip7 and typing look addresses up at once.
        TssEditZip7::SetSharedDictionary(TssZip7::CreateFromFile(ssZip7TestWriteDictionary(dir.path())));
    }
    void TearDown() override
    {
        // The shared dictionary would outlive the test otherwise. The forms are locals of the test
        // bodies and are already gone here.
        TssEditZip7::FreeSharedDictionary();
        WidgetFixture::TearDown();
    }
    // Removes the folder with the dictionary file when the fixture is destroyed, so the file is
    // there for the whole test.
    QTemporaryDir dir;
};

// The address grows with the prefix typed so far: 23 gives the prefecture, 231 adds the city,
// 23100 the ward and 2310002 the town, while 2310 and 231000 add nothing. After the second digit
// the address is no longer empty, yet typing goes on extending it, because that text came from the
// look-up itself.
TEST_F(ssPostEditTest, TypingFillsTheEmptyAddressStepByStepAndLeavingAsksNothing)
{
    Zip7Form f;
    ShowActive(&f);
    f.zip->SetFocus();
    Process();
    ASSERT_EQ(Focus(), f.zip);
    const struct {
        char key;
        QString address;
    } steps[] = {
        {'2', QString()},
        {'3', QStringLiteral("神奈川県")},
        {'1', QStringLiteral("神奈川県横浜市")},
        {'0', QStringLiteral("神奈川県横浜市")},
        {'0', QStringLiteral("神奈川県横浜市中区")},
        {'0', QStringLiteral("神奈川県横浜市中区")},
        {'2', QStringLiteral("神奈川県横浜市中区元町")},
    };
    for (const auto& s : steps) {
        Type(QString(QLatin1Char(s.key)));
        EXPECT_EQ(f.addr->Text(), s.address) << f.zip->Text().toStdString();
    }
    EXPECT_EQ(f.zip->Zip7(), QStringLiteral("231-0002"));
    EXPECT_EQ(f.zip->ZipDigits(), QStringLiteral("2310002"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f.addr);
    // The address already matches the code, so there is nothing to confirm on the way out.
    EXPECT_TRUE(f.zip->asked.isEmpty());
    EXPECT_EQ(f.zipExits, 1);
}

TEST_F(ssPostEditTest, ChangedCodeOfFilledAddressAsksAndReInputKeepsTheFocus)
{
    Zip7Form f;
    // Setting the code from the program fills the empty address at once, before the form is shown.
    // This is the filled address that the typing below must not touch.
    f.zip->SetZip7(QStringLiteral("1000001"));
    EXPECT_EQ(f.addr->Text(), QStringLiteral("東京都千代田区千代田"));
    ShowActive(&f);
    f.zip->SetFocus();
    Process();
    // The selection makes the typed digits replace the old code instead of being added to it.
    f.zip->SelectAll();
    Type(QStringLiteral("2310002"));
    EXPECT_EQ(f.addr->Text(), QStringLiteral("東京都千代田区千代田")) << "a filled address is not overwritten while typing";

    f.zip->answers = {dmrReInput};
    Key(Qt::Key_Tab);
    ASSERT_EQ(f.zip->asked.size(), 1);
    EXPECT_EQ(f.zip->asked.at(0),
        QStringLiteral("住所を変更しますか？\r\n\r\n変更後の住所：\r\n\r\n    神奈川県横浜市中区元町"));
    EXPECT_EQ(f.zip->buttons.at(0), (TssMDialogBtnKinds{dbkYes, dbkNo, dbkReInput}));
    EXPECT_EQ(Focus(), f.zip);
    // The question comes before OnExit, and Re-input holds the handler back along with the focus.
    EXPECT_EQ(f.zipExits, 0);

    // Re-input left the typed code and the old address as they were, so the change is still open;
    // Yes now writes the address and lets the focus go on.
    f.zip->answers = {dmrYes};
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f.addr);
    EXPECT_EQ(f.addr->Text(), QStringLiteral("神奈川県横浜市中区元町"));
    EXPECT_EQ(f.zipExits, 1);
}

// With no address to offer, the question is only whether to go on. No takes the part of Re-input
// here and keeps the focus, and Yes moves on without clearing the address that was there.
TEST_F(ssPostEditTest, UnknownCodeWithFilledAddressAsksNotFound)
{
    Zip7Form f;
    f.addr->SetText(QStringLiteral("東京都千代田区千代田"));
    ShowActive(&f);
    f.zip->SetFocus();
    Process();
    Type(QStringLiteral("9990001"));
    f.zip->answers = {dmrNo};
    Key(Qt::Key_Tab);
    ASSERT_EQ(f.zip->asked.size(), 1);
    EXPECT_EQ(f.zip->asked.at(0), QStringLiteral("入力した郵便番号から住所を変換できません。\r\n住所欄の入力に進みますか？"));
    EXPECT_EQ(f.zip->buttons.at(0), (TssMDialogBtnKinds{dbkYes, dbkNo}));
    EXPECT_EQ(Focus(), f.zip);
    EXPECT_EQ(f.zipExits, 0);
    f.zip->answers = {dmrYes};
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f.addr);
    EXPECT_EQ(f.addr->Text(), QStringLiteral("東京都千代田区千代田"));
}

TEST_F(ssPostEditTest, CodeTextWithAndWithoutMark)
{
    Zip7Form f;
    f.zip->SetZip7(QStringLiteral("1000001"));
    EXPECT_EQ(f.zip->Text(), QStringLiteral("100-0001"));
    EXPECT_EQ(f.zip->ZipBefore3(), QStringLiteral("100"));
    EXPECT_EQ(f.zip->ZipAfter4(), QStringLiteral("0001"));
    f.zip->SetVisibleMark(true);
    // A code is accepted with or without its hyphen. The mark appears in Text and FormatZipText
    // but not in Zip7 or ZipDigits.
    f.zip->SetZip7(QStringLiteral("100-0001"));
    EXPECT_EQ(f.zip->Text(), QStringLiteral("〒100-0001"));
    EXPECT_EQ(f.zip->Zip7(), QStringLiteral("100-0001"));
    EXPECT_EQ(f.zip->FormatZipText(QStringLiteral("2310002")), QStringLiteral("〒231-0002"));
    // Replaces the last four digits and keeps the first three: 100-0001 becomes 1000002.
    f.zip->SetZipAfter4(QStringLiteral("0002"));
    EXPECT_EQ(f.zip->ZipDigits(), QStringLiteral("1000002"));
    // Setting the first part drops the last four digits, so 23 is all that remains. Two digits are
    // still enough to find the prefecture.
    f.zip->SetZipBefore3(QStringLiteral("23"));
    EXPECT_EQ(f.zip->ZipDigits(), QStringLiteral("23"));
    EXPECT_EQ(f.zip->Prefecture(), QStringLiteral("神奈川県"));
    // Clearing the code empties the linked address as well.
    f.zip->Clear();
    EXPECT_EQ(f.zip->Zip7(), QString());
    EXPECT_EQ(f.addr->Text(), QString());
}

// The text for zatAll is the other four joined in order: prefecture, city, ward and town.
TEST_F(ssPostEditTest, AddressTypeWritesOneLevel)
{
    const struct {
        TssZip7AddressType type;
        QString text;
    } cases[] = {
        {zatAll, QStringLiteral("神奈川県横浜市中区元町")},
        {zatPrefecture, QStringLiteral("神奈川県")},
        {zatCity1, QStringLiteral("横浜市")},
        {zatCity2, QStringLiteral("中区")},
        {zatTown, QStringLiteral("元町")},
    };
    for (const auto& c : cases) {
        // A new form for each case, since typing fills only an address that starts empty.
        Zip7Form f;
        f.zip->SetAddressType(c.type);
        ShowActive(&f);
        f.zip->SetFocus();
        Process();
        Type(QStringLiteral("2310002"));
        EXPECT_EQ(f.addr->Text(), c.text);
    }
}

TEST_F(ssPostEditTest, ChangedAddressOffersItsCode)
{
    Zip7Form f;
    ShowActive(&f);
    // No code before: the code of the address is set without a question,
    // and the address is left as typed.
    f.addr->SetFocus();
    Process();
    // The city between prefecture and ward is left out, and the look-up still finds 231-0001.
    Type(QStringLiteral("神奈川県中区山下町"));
    f.other->SetFocus();
    Process();
    EXPECT_TRUE(f.zip->asked.isEmpty());
    EXPECT_EQ(f.zip->Zip7(), QStringLiteral("231-0001"));
    EXPECT_EQ(f.addr->Text(), QStringLiteral("神奈川県中区山下町"));
    EXPECT_EQ(f.addrEnters, 1) << "the field's own handlers still run";
    EXPECT_EQ(f.addrExits, 1);

    // Another address: its code is offered; Re-input keeps the address field.
    f.addr->SetFocus();
    Process();
    f.addr->SelectAll();
    Type(QStringLiteral("東京都千代田区霞ケ関"));
    f.zip->answers = {dmrReInput};
    f.other->SetFocus();
    Process();
    ASSERT_EQ(f.zip->asked.size(), 1);
    EXPECT_EQ(f.zip->asked.at(0),
        QStringLiteral("郵便番号を変更しますか？\r\n\r\n変更後の郵便番号：\r\n\r\n         100-0012"));
    EXPECT_EQ(Focus(), f.addr);
    // Re-input keeps the old code as well as the focus.
    EXPECT_EQ(f.zip->Zip7(), QStringLiteral("231-0001"));
    f.zip->answers = {dmrYes};
    f.other->SetFocus();
    Process();
    EXPECT_EQ(f.zip->Zip7(), QStringLiteral("100-0012"));
    EXPECT_EQ(f.addr->Text(), QStringLiteral("東京都千代田区霞ケ関")) << "the offered code does not rewrite the address";

    // An address without a code: asked; Re-input stays.
    f.addr->SetFocus();
    Process();
    f.addr->SelectAll();
    Type(QStringLiteral("大阪府"));
    f.zip->answers = {dmrReInput};
    f.other->SetFocus();
    Process();
    // One question for the refused offer, one for the same offer accepted, and this one.
    ASSERT_EQ(f.zip->asked.size(), 3);
    EXPECT_EQ(f.zip->asked.at(2), QStringLiteral("入力した住所から郵便番号を変換できません。\r\nよろしいですか？"));
    EXPECT_EQ(f.zip->buttons.at(2), (TssMDialogBtnKinds{dbkYes, dbkReInput}));
    EXPECT_EQ(Focus(), f.addr);
}

TEST_F(ssPostEditTest, WithoutAddressFieldNothingElseChanges)
{
    Zip7Form f;
    // Unlinks the field that the form's constructor linked. The code is still looked up, as
    // Address shows, but nothing is written to the field and no question is asked on leaving.
    f.zip->SetAddressEdit(nullptr);
    f.addr->SetText(QStringLiteral("x"));
    ShowActive(&f);
    f.zip->SetFocus();
    Process();
    Type(QStringLiteral("1000001"));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(f.zip->asked.isEmpty());
    EXPECT_EQ(f.addr->Text(), QStringLiteral("x"));
    EXPECT_EQ(f.zipExits, 1);
    EXPECT_EQ(f.zip->Address(), QStringLiteral("東京都千代田区千代田"));
}

TEST_F(ssPostEditTest, QuestionIsPlacedAboveBothFieldsOrBelowTheLowerOne)
{
    Zip7Form f;
    ShowActive(&f);
    const QPoint z = f.zip->mapToGlobal(QPoint(0, 0));
    int top = 0, left = 0;
    f.zip->AdjustDialogPos(top, left, 50, 200);
    // The question is 50 high and 200 wide, and its lower edge stays 2 pixels above the fields.
    EXPECT_EQ(top, z.y() - 50 - 2);
    EXPECT_EQ(left, z.x());
    // Too high for the room above: the top would be z.y() - (z.y() + 10) - 2 = -12, so the
    // question goes 2 pixels below the fields instead.
    f.zip->AdjustDialogPos(top, left, z.y() + 10, 200);
    EXPECT_EQ(top, z.y() + f.zip->height() + 2);
}

TEST(ssPostEditNoDictionary, MissingDictionaryNeverStopsTheForm)
{
    // Runs without the fixture, so a dictionary left by another test is dropped first. Creating
    // the field must then neither throw nor bring one back.
    TssEditZip7::FreeSharedDictionary();
    TForm form;
    auto* addr = new TssEdit(&form, &form);
    TssEditZip7* zip = nullptr;
    ASSERT_NO_THROW(zip = new TssEditZip7(&form, &form));
    zip->SetAddressEdit(addr);
    EXPECT_EQ(TssEditZip7::SharedDictionary(), nullptr);
    zip->SetZip7(QStringLiteral("1000001"));
    // Formatting the code needs no dictionary; only the look-ups come back empty.
    EXPECT_EQ(zip->Zip7(), QStringLiteral("100-0001"));
    EXPECT_EQ(zip->Address(), QString());
    EXPECT_EQ(addr->Text(), QString());
    EXPECT_EQ(zip->LookupAddress(QStringLiteral("1000001")), QString());
}
