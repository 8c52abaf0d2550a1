/*
 * Sends composed input-method text to a name field and checks the kana reading that arrives in the
 * paired field, then checks the converter that looks such readings up again. Each commit adds its
 * reading to the end of the paired field, so the expected strings grow from step to step. The
 * captured readings live outside the widgets: a converter created on its own finds what a form's
 * field recorded. They are therefore cleared around each test, and the last test also has to put
 * the IME registration back.
 */
#include "controls/ssKanaConv.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QInputMethodEvent>

namespace {

// A name field paired with its reading field, as the master screens pair
// them.
class NameForm : public TForm {
public:
    TssKanaEdit* name;
    TssEdit* kana;

    // kanaBytes limits the reading field, not the name. Half-width katakana count one byte each
    // and a voiced mark is a character of its own, so ﾔﾏﾀﾞ takes 4.
    explicit NameForm(int kanaBytes = 40) : TForm(nullptr)
    {
        SetClientSize(320, 100);
        name = new TssKanaEdit(this, this);
        name->SetBounds(10, 10, 200, 24);
        name->SetMaxLenMoji(40);
        kana = new TssEdit(this, this);
        kana->SetBounds(10, 50, 200, 24);
        kana->SetInputMode(imX_Kana);
        kana->SetMaxLenMoji(kanaBytes);
        name->SetKanaOut(kana);
    }
};

// The input method composing a text: its kana, then (optionally) the
// converted text, then the commit; rest stays in composition.
void kctCompose(QWidget* w, const QString& kana, const QString& converted, const QString& commit,
                const QString& rest = QString())
{
    // The unconverted kana appears only in this first preedit; the conversion replaces it, and the
    // commit carries just the final text. sendEvent delivers at once, so callers can check the
    // fields straight after.
    QInputMethodEvent typing(kana, {});
    QApplication::sendEvent(w, &typing);
    if (!converted.isEmpty()) {
        QInputMethodEvent conv(converted, {});
        QApplication::sendEvent(w, &conv);
    }
    QInputMethodEvent done(rest, {});
    done.setCommitString(commit);
    QApplication::sendEvent(w, &done);
}

} // namespace

class KanaReading : public WidgetFixture {
protected:
    void SetUp() override { ImmForgetReadings(); }
    void TearDown() override
    {
        // Readings outlast the form that captured them, so one left here could answer a lookup in
        // a later test.
        ImmForgetReadings();
        WidgetFixture::TearDown();
    }
};

TEST_F(KanaReading, CommittedNameAppendsItsReading)
{
    NameForm f;
    ShowActive(&f);
    f.name->SetFocus();
    Process();
    kctCompose(f.name, QStringLiteral("やまだ"), QStringLiteral("山田"), QStringLiteral("山田"));
    EXPECT_EQ(f.name->Text(), QStringLiteral("山田"));
    EXPECT_EQ(f.kana->Text(), QStringLiteral("ﾔﾏﾀﾞ"));
    kctCompose(f.name, QStringLiteral("しょうてん"), QStringLiteral("商店"), QStringLiteral("商店"));
    EXPECT_EQ(f.name->Text(), QStringLiteral("山田商店"));
    EXPECT_EQ(f.kana->Text(), QStringLiteral("ﾔﾏﾀﾞｼｮｳﾃﾝ"));
    // Kana committed as it was typed reads as itself.
    kctCompose(f.name, QStringLiteral("ぱん"), QString(), QStringLiteral("パン"));
    EXPECT_EQ(f.kana->Text(), QStringLiteral("ﾔﾏﾀﾞｼｮｳﾃﾝﾊﾟﾝ"));

    // Editing the name does not touch the reading.
    Key(Qt::Key_Backspace);
    // Plain keystrokes bring no composition, so there is no reading to append; the deleted
    // character's reading stays too.
    Type(QStringLiteral("AB"));
    EXPECT_EQ(f.kana->Text(), QStringLiteral("ﾔﾏﾀﾞｼｮｳﾃﾝﾊﾟﾝ"));
}

TEST_F(KanaReading, HiraganaOutputAndOnlyKataOrHiraAccepted)
{
    NameForm f;
    f.kana->SetInputMode(imX_Zenkaku);
    f.name->SetOutMode(TImeMode::imHira);
    f.name->SetOutMode(TImeMode::imSKata); // ignored
    // A refused mode leaves the previous setting in force instead of falling back to a default.
    EXPECT_EQ(f.name->OutMode(), TImeMode::imHira);
    ShowActive(&f);
    f.name->SetFocus();
    Process();
    kctCompose(f.name, QStringLiteral("やまだ"), QStringLiteral("山田"), QStringLiteral("山田"));
    EXPECT_EQ(f.kana->Text(), QStringLiteral("やまだ"));
}

TEST_F(KanaReading, ReadingFieldKeepsOnlyWhatFits)
{
    NameForm f(10);
    ShowActive(&f);
    f.name->SetFocus();
    Process();
    kctCompose(f.name, QStringLiteral("やまだ"), QStringLiteral("山田"), QStringLiteral("山田"));  // 4 bytes
    kctCompose(f.name, QStringLiteral("たろう"), QStringLiteral("太郎"), QStringLiteral("太郎"));  // 3
    // 4 + 3 bytes are used, leaving 3 of the 10: ｽｽﾞ fits and the final ｷ is dropped.
    kctCompose(f.name, QStringLiteral("すずき"), QStringLiteral("鈴木"), QStringLiteral("鈴木"));  // 4
    EXPECT_EQ(f.kana->Text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳｽｽﾞ"));
    // The field is now full, so this reading is lost whole while the name still takes its
    // character.
    kctCompose(f.name, QStringLiteral("き"), QString(), QStringLiteral("木"));
    EXPECT_EQ(f.kana->Text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳｽｽﾞ"));
    EXPECT_EQ(f.name->Text(), QStringLiteral("山田太郎鈴木木"));
}

TEST_F(KanaReading, PartialCommitSplitsTheReading)
{
    NameForm f;
    ShowActive(&f);
    f.name->SetFocus();
    Process();
    QInputMethodEvent typing(QStringLiteral("やまだたろう"), {});
    QApplication::sendEvent(f.name, &typing);
    QInputMethodEvent conv(QStringLiteral("山田太郎"), {});
    QApplication::sendEvent(f.name, &conv);
    // The first segment is committed, the second goes on composing.
    QInputMethodEvent first(QStringLiteral("たろう"), {});
    first.setCommitString(QStringLiteral("山田"));
    QApplication::sendEvent(f.name, &first);
    EXPECT_EQ(f.kana->Text(), QStringLiteral("ﾔﾏﾀﾞ"));
    QInputMethodEvent second(QStringLiteral("太郎"), {});
    QApplication::sendEvent(f.name, &second);
    QInputMethodEvent done;
    done.setCommitString(QStringLiteral("太郎"));
    QApplication::sendEvent(f.name, &done);
    EXPECT_EQ(f.name->Text(), QStringLiteral("山田太郎"));
    EXPECT_EQ(f.kana->Text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
}

TEST_F(KanaReading, NothingIsCapturedWithoutAReadingField)
{
    NameForm f;
    // Undoes the link made in the constructor; the kana field still exists, so its empty text
    // shows that nothing was written to it.
    f.name->SetKanaOut(nullptr);
    ShowActive(&f);
    f.name->SetFocus();
    Process();
    kctCompose(f.name, QStringLiteral("やまだ"), QStringLiteral("山田"), QStringLiteral("山田"));
    EXPECT_EQ(f.name->Text(), QStringLiteral("山田"));
    EXPECT_EQ(f.kana->Text(), QString());
}

TEST_F(KanaReading, ReverseConversionKnowsWhatWasTypedHere)
{
    {
        TssMSIMEConv conv;
        EXPECT_EQ(conv.GetFuriganaSKana(QStringLiteral("山田")), QString()) << "nothing captured yet";
        // Kana needs no captured reading: it converts directly, even with nothing recorded.
        EXPECT_EQ(conv.GetFuriganaSKana(QStringLiteral("やまだ")), QStringLiteral("ﾔﾏﾀﾞ"));
        EXPECT_EQ(conv.GetFuriganaSKana(QString()), QString());
    }
    NameForm f;
    ShowActive(&f);
    f.name->SetFocus();
    Process();
    kctCompose(f.name, QStringLiteral("やまだ"), QStringLiteral("山田"), QStringLiteral("山田"));
    kctCompose(f.name, QStringLiteral("しょうじ"), QStringLiteral("商事"), QStringLiteral("商事"));
    TssMSIMEConv conv;
    // This whole name was never committed at once; its reading is joined from the two captured
    // parts.
    EXPECT_EQ(conv.GetFuriganaSKana(QStringLiteral("山田商事")), QStringLiteral("ﾔﾏﾀﾞｼｮｳｼﾞ"));
    // One part without a reading empties the whole result, rather than returning ﾔﾏﾀﾞ alone.
    EXPECT_EQ(conv.GetFuriganaSKana(QStringLiteral("株式会社山田")), QString()) << "株式会社 was never typed";
    EXPECT_EQ(conv.GetFuriganaSKana(QStringLiteral("ＡＢＣ山田")), QStringLiteral("ABCﾔﾏﾀﾞ"));
}

TEST_F(KanaReading, WithoutTheImeEveryReadingIsEmpty)
{
    CoRevokeProgID(QStringLiteral("MSIME.Japan"));
    // The registration is shared by the whole process, so a destructor restores it however the
    // test ends. Declared before both converters, it runs after they are destroyed.
    struct Restore {
        ~Restore()
        {
            CoRegisterProgID(QStringLiteral("MSIME.Japan"), ReadingLanguageClsid(), [] { return CreateReadingLanguage(); });
        }
    } restore;
    TssMSIMEConv conv;
    EXPECT_EQ(conv.GetFuriganaSKana(QStringLiteral("やまだ")), QString());

    // A numbered version of the IME is found as well.
    CoRegisterProgID(QStringLiteral("MSIME.Japan.15"), ReadingLanguageClsid(), [] { return CreateReadingLanguage(); });
    // A new converter is created because the first one was made while no IME was registered.
    TssMSIMEConv numbered;
    EXPECT_EQ(numbered.GetFuriganaSKana(QStringLiteral("やまだ")), QStringLiteral("ﾔﾏﾀﾞ"));
    CoRevokeProgID(QStringLiteral("MSIME.Japan.15"));
}
