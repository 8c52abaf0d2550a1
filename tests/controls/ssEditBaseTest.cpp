/*
 * Drives the common edit controls through real widgets and checks their clear key, focus colour,
 * mask text, memo margins and up-down clicks. Where focus matters, a test shows its form with
 * ShowActive, moves the focus and lets Process deliver the events before it reads a colour or a
 * log. The focus colour lives in the one TssUIConfig object shared by all tests, so a test that
 * expects a certain colour sets it first. Some tests run the platform's own control beside the
 * derived one to show that the difference is real.
 */
#include "controls/ssEditBase.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

// A form with two mask edits and a plain edit; optionally a published
// "ClearKey" (a dynamic property, as a form base declares one).
class MaskForm : public TForm {
public:
    TssMaskEdit* m1;
    TssMaskEdit* m2;
    TEdit* plain;
    QStringList log;

    // The property is set before the edits are built, so they find it whether they read it at once
    // or later. With publish false the form has no such property at all, which is a different case
    // from one that publishes 0.
    explicit MaskForm(TShortCut clearKey = 0, bool publish = true) : TForm(nullptr)
    {
        if (publish)
            setProperty("ClearKey", int(clearKey));
        SetClientSize(300, 160);
        m1 = new TssMaskEdit(this, this);
        m1->SetBounds(10, 10, 120, 24);
        m2 = new TssMaskEdit(this, this);
        m2->SetBounds(10, 50, 120, 24);
        plain = new TEdit(this, this);
        plain->SetBounds(10, 90, 120, 24);
        // Records the colour at the moment of the event, in hex without leading zeros: 0x00AAFFFF
        // becomes "aaffff". A later read of Color() could not tell whether the colour came before
        // or after OnEnter.
        m1->OnEnter = [this](TObject*) { log << QStringLiteral("enter m1 %1").arg(m1->Color(), 0, 16); };
    }
};

// The colour painted in the middle of a control's right half (past its text).
QColor ebtPaintedColor(QWidget* w)
{
    // The point is taken from the image size, not the widget size, so it still fits when a scaled
    // display gives a larger grab. For a 120 x 24 control at scale 1 it is pixel (90, 12).
    const QImage img = w->grab().toImage();
    return img.pixelColor(img.width() * 3 / 4, img.height() / 2);
}

} // namespace

class EditBase : public WidgetFixture {};

TEST_F(EditBase, UIConfigIsOneObjectWithLightYellowDefault)
{
    TssUIConfig* c = TssUIConfig::GetInstance();
    ASSERT_EQ(c, TssUIConfig::GetInstance());
    EXPECT_EQ(c->DefaultActiveEditBackColor(), 0x00AAFFFF);
    // The object outlives this test, so its colour is kept and put back at the end.
    const TColor before = c->ActiveEditBackColor();
    c->SetActiveEditBackColor(clAqua);
    EXPECT_EQ(TssUIConfig::GetInstance()->ActiveEditBackColor(), clAqua);
    EXPECT_EQ(c->DefaultActiveEditBackColor(), 0x00AAFFFF);
    c->SetActiveEditBackColor(before);
}

TEST_F(EditBase, ClearKeyFollowsTheOwnerFormUntilSetOnTheField)
{
    const TShortCut ctrlDel = ShortCut(VK_DELETE, TShiftState(ssCtrl));
    MaskForm f(ctrlDel);
    EXPECT_EQ(f.m1->ClearKey(), ctrlDel);
    EXPECT_TRUE(f.m1->ParentClearKey());
    // A followed key belongs to the form, so the field does not report it as its own to store.
    EXPECT_FALSE(f.m1->IsClearKeyStored());

    // Setting the key stops the field following its form.
    const TShortCut f2 = ShortCut(VK_F2, TShiftState());
    f.m1->SetClearKey(f2);
    EXPECT_FALSE(f.m1->ParentClearKey());
    EXPECT_TRUE(f.m1->IsClearKeyStored());
    EXPECT_TRUE(f.m1->IsParentClearKeyStored());
    // Following again drops the field's F2 and takes the form's key back.
    f.m1->SetParentClearKey(true);
    EXPECT_EQ(f.m1->ClearKey(), ctrlDel);

    // A form base re-applies its key by switching the published
    // ParentClearKey off and on.
    f.setProperty("ClearKey", int(f2));
    // ParentClearKey is already true on m1, so writing true alone would be no change; false first
    // makes it one. The writes go by property name, as from a form that does not know the edit's
    // type.
    for (TssMaskEdit* e : {f.m1, f.m2}) {
        e->setProperty("ParentClearKey", false);
        e->setProperty("ParentClearKey", true);
        EXPECT_EQ(e->property("ClearKey").toInt(), f2);
    }
}

TEST_F(EditBase, NoClearKeyWithoutAFormThatPublishesOne)
{
    MaskForm noKey(0, /*publish=*/false);
    EXPECT_EQ(noKey.m1->ClearKey(), 0);
    noKey.m1->SetClearKey(VK_F2);
    // The field's own F2 must not survive as a fallback when the form has nothing to offer.
    noKey.m1->SetParentClearKey(true);
    EXPECT_EQ(noKey.m1->ClearKey(), 0) << "a form without the property gives 0";

    // Two more owners without a key: a component that is no form, and none at all.
    TComponent owner;
    TssCustomEdit e(&owner);
    EXPECT_EQ(e.ClearKey(), 0);
    TssCustomEdit orphan(nullptr);
    EXPECT_EQ(orphan.ClearKey(), 0);
}

TEST_F(EditBase, TheClearKeyEmptiesTheFocusedFieldWithAChangeEvent)
{
    MaskForm f(ShortCut(VK_DELETE, TShiftState(ssCtrl)));
    ShowActive(&f);
    auto* e = new TssCustomEdit(&f, &f);
    e->SetBounds(150, 10, 100, 24);
    // The form is already visible, and Qt does not show a child added to a visible parent by
    // itself.
    e->show();
    e->SetText(QStringLiteral("山田商店"));
    int changes = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    e->SetFocus();
    Process();
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete); // without Ctrl: the platform's delete of one character
    EXPECT_EQ(e->Text(), QStringLiteral("田商店"));
    // A baseline, so the test does not depend on how many changes the single-character delete
    // reported; the clear must add exactly one.
    const int before = changes;
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), QString());
    EXPECT_EQ(changes, before + 1);

    // A read-only field is not emptied.
    e->SetText(QStringLiteral("ABC"));
    e->SetReadOnly(true);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), QStringLiteral("ABC"));
}

TEST_F(EditBase, MaskEditShowsTheFocusColourOnlyWhileFocusedAndEditable)
{
    TssUIConfig::GetInstance()->SetActiveEditBackColor(0x00AAFFFF);
    MaskForm f;
    f.m1->SetColor(clWhite);
    f.m2->SetColor(clSilver);
    f.m2->SetReadOnly(true);
    ShowActive(&f);
    // Showing the form may already have put the focus on m1. Starting from the plain edit and
    // emptying the log makes the next entry the only one recorded.
    f.plain->SetFocus();
    Process();
    f.log.clear();
    f.m1->SetFocus();
    Process();
    EXPECT_EQ(f.m1->Color(), 0x00AAFFFF);
    EXPECT_EQ(f.log, QStringList{QStringLiteral("enter m1 aaffff")}) << "OnEnter sees the focus colour";
    // TColor holds red in its lowest byte, so 0x00AAFFFF is painted as red FF, green FF, blue AA.
    EXPECT_EQ(ebtPaintedColor(f.m1), QColor(0xFF, 0xFF, 0xAA));

    f.m2->SetFocus(); // read-only: keeps its colour
    Process();
    EXPECT_EQ(f.m1->Color(), clWhite);
    EXPECT_EQ(f.m2->Color(), clSilver);

    // Made editable while focused: coloured at once; read-only again: back.
    f.m2->SetReadOnly(false);
    // No Process in between: the setter itself has to recolour the field.
    EXPECT_EQ(f.m2->Color(), 0x00AAFFFF);
    f.m2->SetReadOnly(true);
    EXPECT_EQ(f.m2->Color(), clSilver);
    // Read-only changes of a field without the focus change nothing.
    f.m1->SetReadOnly(true);
    f.m1->SetReadOnly(false);
    EXPECT_EQ(f.m1->Color(), clWhite);
}

TEST_F(EditBase, FocusColourShowsThroughACustomStyleAndStyleElementsComeBack)
{
    TssUIConfig::GetInstance()->SetActiveEditBackColor(0x00AAFFFF);
    qApp->setStyleSheet(QStringLiteral("QLineEdit { background-color: #203040; color: white; }"));
    // Takes the application-wide style sheet off again even when the test ends early. Declared
    // before the form, it is destroyed after it.
    struct Restore {
        ~Restore() { qApp->setStyleSheet(QString()); }
    } restore;
    MaskForm f;
    // seFont is left out on purpose: the final comparison with this set fails if leaving the field
    // simply switches both seClient and seFont on instead of restoring what was there.
    TStyleElements own = TStyleElements(seClient);
    own << seBorder;
    f.m1->SetStyleElements(own);
    ShowActive(&f);
    f.plain->SetFocus();
    Process();
    EXPECT_EQ(ebtPaintedColor(f.m1), QColor(0x20, 0x30, 0x40)) << "the style paints the client";
    f.m1->SetFocus();
    Process();
    EXPECT_FALSE(f.m1->StyleElements().Contains(seClient));
    EXPECT_FALSE(f.m1->StyleElements().Contains(seFont));
    EXPECT_TRUE(f.m1->StyleElements().Contains(seBorder));
    EXPECT_EQ(ebtPaintedColor(f.m1), QColor(0xFF, 0xFF, 0xAA));
    f.plain->SetFocus();
    Process();
    EXPECT_EQ(f.m1->StyleElements(), own);
    EXPECT_EQ(ebtPaintedColor(f.m1), QColor(0x20, 0x30, 0x40));
}

TEST_F(EditBase, MaskEditCaretKeyDoesNotReachTheFormsKeyHandler)
{
    // The mask edit places its caret by sending itself Shift+Left; the
    // form's preview handler must see only the user's keys.
    for (bool ours : {true, false}) {
        // The platform pass is the counter-check: there the Left does reach the form, so an empty
        // log in the first pass means the key was held back, not that none was sent.
        SCOPED_TRACE(ours ? "TssMaskEdit" : "platform mask edit");
        TForm f;
        f.SetClientSize(200, 100);
        f.KeyPreview = true;
        QStringList keys;
        f.OnKeyDown = [&](TObject*, Word& k, TShiftState) { keys << QString::number(k); };
        // Releases get a prefix, so a search for the bare key number matches only a key press.
        f.OnKeyUp = [&](TObject*, Word& k, TShiftState) { keys << QStringLiteral("up %1").arg(k); };
        TCustomMaskEdit* m = ours ? static_cast<TCustomMaskEdit*>(new TssMaskEdit(&f, &f)) : new TCustomMaskEdit(&f, &f);
        m->SetBounds(10, 10, 120, 24);
        m->SetEditMask(QStringLiteral("999-9999;1;_"));
        // Without this, entry could select the whole text and the one selected place below would
        // prove nothing.
        m->AutoSelect = false;
        auto* other = new TEdit(&f, &f);
        other->SetBounds(10, 50, 120, 24);
        ShowActive(&f);
        other->SetFocus();
        Process();
        keys.clear();
        m->SetFocus();
        Process();
        EXPECT_EQ(m->selectedText().size(), 1) << "the caret shows as one selected place";
        if (ours)
            EXPECT_TRUE(keys.isEmpty()) << keys.join(',').toStdString();
        else
            EXPECT_TRUE(keys.contains(QString::number(VK_LEFT)));
        keys.clear();
        Key(Qt::Key_Left);
        EXPECT_TRUE(keys.contains(QString::number(VK_LEFT))) << "a Left of the user's goes to the form";
    }
}

TEST_F(EditBase, MaskEditTextKeepsOrDropsTheLiterals)
{
    TssMaskEdit m;
    m.SetEditMask(QStringLiteral("000-0000;1;_"));
    m.SetText(QStringLiteral("1234567"));
    EXPECT_EQ(m.EditText(), QStringLiteral("123-4567"));
    EXPECT_EQ(m.Text(), QStringLiteral("123-4567"));
    m.SetEditMask(QStringLiteral("000-0000;0;_"));
    // With 0 in the mask's second part Text leaves out the hyphen, and unfilled places come back
    // as blanks: "12" and five blanks for the seven digits. EditText still shows the literal and
    // the "_" places.
    m.SetText(QStringLiteral("12"));
    EXPECT_EQ(m.EditText(), QStringLiteral("12_-____"));
    EXPECT_EQ(m.Text(), QStringLiteral("12     "));
}

TEST_F(EditBase, MemoMarginsAreZeroAfterAFontChange)
{
    TFont big;
    big.SetSize(14);
    TCustomMemo platformMemo;
    platformMemo.SetFont(big);
    EXPECT_GT(platformMemo.LeftMargin(), 0) << "the platform takes margins from the font";
    TssCustomMemo memo;
    memo.SetFont(big);
    EXPECT_EQ(memo.LeftMargin(), 0);
    EXPECT_EQ(memo.RightMargin(), 0);
}

TEST_F(EditBase, UpDownClickSeesTheNewPosition)
{
    TssUpDown ud;
    ud.SetMin(0);
    ud.SetMax(10);
    ud.SetPosition(5);
    QList<int> seen;
    QList<TUDBtnType> buttons;
    ud.OnClick = [&](TObject*, TUDBtnType b) {
        seen << ud.Position();
        buttons << b;
    };
    ud.PressButton(TUDBtnType::btNext);
    ud.PressButton(TUDBtnType::btPrev);
    ud.PressButton(TUDBtnType::btPrev);
    // From 5 the clicks go to 6, 5 and 4, and the handler reads each value after its step, not
    // before.
    EXPECT_EQ(seen, (QList<int>{6, 5, 4}));
    EXPECT_EQ(buttons, (QList<TUDBtnType>{TUDBtnType::btNext, TUDBtnType::btPrev, TUDBtnType::btPrev}));

    // The platform's own order, which the control set mends.
    TUpDown plain;
    plain.SetPosition(5);
    int plainSeen = -1;
    plain.OnClick = [&](TObject*, TUDBtnType) { plainSeen = plain.Position(); };
    plain.PressButton(TUDBtnType::btNext);
    EXPECT_EQ(plainSeen, 5);

    // A click handler that raises leaves no click held back.
    ud.OnClick = [&](TObject*, TUDBtnType) { throw Exception(QStringLiteral("stop")); };
    EXPECT_THROW(ud.PressButton(TUDBtnType::btNext), Exception);
    seen.clear();
    ud.OnClick = [&](TObject*, TUDBtnType) { seen << ud.Position(); };
    ud.PressButton(TUDBtnType::btNext);
    // Compared with the live position because the test leaves open whether the click that raised
    // still moved it. A click held back from that call would show up as a second entry.
    EXPECT_EQ(seen, QList<int>{ud.Position()});
    EXPECT_EQ(seen.size(), 1);
}

TEST_F(EditBase, UpDownWithAssociateKeepsThePlatformOrder)
{
    TssUpDown ud;
    TEdit buddy;
    ud.SetAssociate(&buddy);
    ud.SetPosition(3);
    int seen = -1;
    ud.OnClick = [&](TObject*, TUDBtnType) { seen = ud.Position(); };
    ud.PressButton(TUDBtnType::btNext);
    // With an associate the handler still reads the old 3, while the buddy's text has moved on to
    // 4 by the time PressButton returns.
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(buddy.Text(), QStringLiteral("4"));
}
