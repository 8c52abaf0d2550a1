/*
 * Exercises the picture buttons from their properties down to the painted pixels. Setting a kind
 * fills in caption, modal result, default and cancel roles and glyph together, and later tests
 * rely on that when they click a button or press Escape in a modal form. The glyphs draw from a
 * cache shared by the whole program, which exists only while some glyph uses it. Help handler,
 * main form and style sheet are global too, so the tests that set them also take them back.
 */
#include "controls/ssButtons.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTimer>

class Buttons : public WidgetFixture {};

TEST_F(Buttons, EveryKindSetsCaptionResultRolesAndGlyph)
{
    struct Row {
        TBitBtnKind Kind;
        const char16_t* Caption;
        TModalResult Result;
        bool Default, Cancel;
    };
    // The results are written as plain numbers. Help and Close carry 0, so they give a modal form
    // no answer by themselves.
    const Row rows[] = {
        {bkxOK, u"OK", 1, true, false},
        {bkxCancel, u"ｷｬﾝｾﾙ", 2, false, true},
        {bkxHelp, u"ﾍﾙﾌﾟ(&H)", 0, false, false},
        {bkxYes, u"はい(&Y)", 6, true, false},
        {bkxNo, u"いいえ(&N)", 7, false, true},
        {bkxClose, u"閉じる(&C)", 0, false, false},
        {bkxAbort, u"中止(&A)", 3, false, false},
        {bkxRetry, u"再試行(&R)", 4, false, false},
        {bkxIgnore, u"無視(&I)", 5, false, false},
        {bkxAll, u"すべて", 12, false, false},
    };
    for (const Row& r : rows) {
        TssOrgButton3 b;
        // A caption is set beforehand, so a kind that failed to replace it would be noticed.
        b.SetCaption(QStringLiteral("前"));
        b.SetKind(r.Kind);
        SCOPED_TRACE(BitBtnKindResName(r.Kind).toStdString());
        EXPECT_EQ(b.Kind(), r.Kind);
        EXPECT_EQ(b.Caption(), QString::fromUtf16(r.Caption));
        EXPECT_EQ(b.ModalResult, r.Result);
        EXPECT_EQ(b.Default, r.Default);
        EXPECT_EQ(b.Cancel, r.Cancel);
        // 36 x 18 holds two pictures of 18 x 18 side by side, which is why the next line expects
        // 2.
        EXPECT_EQ(b.Glyph().size(), QSize(36, 18));
        EXPECT_EQ(b.NumGlyphs(), 2);
    }
}

TEST_F(Buttons, KindReadsCustomOnceItsRolesOrGlyphChange)
{
    TssOrgButton3 b;
    b.SetKind(bkxYes);
    EXPECT_EQ(b.Kind(), bkxYes);
    // 16 wide and 16 high makes one picture. The kind is lost with the foreign glyph, but the
    // caption it brought stays.
    QImage own(16, 16, QImage::Format_RGB32);
    own.fill(Qt::red);
    b.SetGlyph(own);
    EXPECT_EQ(b.Kind(), bkxCustom);
    EXPECT_EQ(b.NumGlyphs(), 1);
    EXPECT_EQ(b.Caption(), QStringLiteral("はい(&Y)"));

    TssOrgButton3 c;
    c.SetKind(bkxOK);
    // The role is assigned directly, without a call to SetKind or SetGlyph, so Kind() has to
    // compare the roles at the time it is read.
    c.ModalResult = mrCancel;
    EXPECT_EQ(c.Kind(), bkxCustom);
    TssOrgButton3 d;
    d.SetKind(bkxNo);
    d.Cancel = false;
    EXPECT_EQ(d.Kind(), bkxCustom);
}

TEST_F(Buttons, LoadedFormKeepsItsOwnCaption)
{
    TssOrgButton3 b;
    // Between BeginLoading and Loaded a kind brings its roles but leaves the caption alone;
    // otherwise a stored form would lose its own text here.
    b.BeginLoading();
    b.SetCaption(QStringLiteral("登録(&S)"));
    b.SetKind(bkxOK);
    b.Loaded();
    EXPECT_EQ(b.Caption(), QStringLiteral("登録(&S)"));
    EXPECT_EQ(b.ModalResult, mrOk);
    EXPECT_TRUE(b.Default);
}

TEST_F(Buttons, PropertyLimits)
{
    TssOrgButton3 b;
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Spacing(), 4);
    EXPECT_EQ(b.Layout(), blGlyphLeft);
    // The number of pictures is limited to 4, so 7 becomes 4.
    b.SetNumGlyphs(7);
    EXPECT_EQ(b.NumGlyphs(), 4);
    b.SetMargin(-5);
    EXPECT_EQ(b.Margin(), -1) << "below -1 is ignored";
    b.SetMargin(3);
    EXPECT_EQ(b.Margin(), 3);
    // 90 / 18 would be five pictures, one more than the limit.
    QImage wide(90, 18, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    b.SetGlyph(wide);
    EXPECT_EQ(b.NumGlyphs(), 1) << "five pictures are too many: taken as one";
}

TEST_F(Buttons, LayoutOfGlyphAndCaption)
{
    struct Row {
        TButtonLayout Layout;
        int Margin, Spacing;
        TPoint Glyph;
        TRect Text;
    };
    // Client 100 x 30, glyph 18 x 18, text 40 x 12.
    const Row rows[] = {
        {blGlyphLeft, -1, 4, {19, 6}, {41, 9, 81, 21}},   // centred group: (100-62+1)/2 = 19
        {blGlyphLeft, 5, 4, {5, 6}, {27, 9, 67, 21}},
        {blGlyphLeft, -1, -1, {14, 6}, {46, 9, 86, 21}},  // thirds: (100-58)/3 = 14
        {blGlyphLeft, 5, -1, {5, 6}, {41, 9, 81, 21}},    // text centred after the glyph: (100-23-40)/2 = 18
        {blGlyphRight, 5, 4, {77, 6}, {33, 9, 73, 21}},
    };
    // Vertically both parts are centred: (30-18)/2 = 6 for the glyph and (30-12)/2 = 9 for the
    // text. With the glyph at the right and a margin of 5 it starts at 100-5-18 = 77, and the text
    // ends 4 before it, at 73.
    for (const Row& r : rows) {
        TPoint g;
        TRect t;
        TButtonGlyph::CalcButtonLayout(TRect(0, 0, 100, 30), TPoint{0, 0}, QSize(18, 18), QSize(40, 12), r.Layout,
            r.Margin, r.Spacing, g, t);
        EXPECT_EQ(g, r.Glyph) << r.Layout << " " << r.Margin << " " << r.Spacing;
        EXPECT_EQ(t, r.Text) << r.Layout << " " << r.Margin << " " << r.Spacing;
    }
    TPoint g;
    TRect t;
    // Without a glyph the text alone is centred, (100-40+1)/2 = 30, and the offset of 1 moves it
    // to 31; vertically 9 becomes 10.
    TButtonGlyph::CalcButtonLayout(TRect(0, 0, 100, 30), TPoint{1, 1}, QSize(0, 0), QSize(40, 12), blGlyphLeft, -1, 4, g, t);
    EXPECT_EQ(t, TRect(31, 10, 71, 22)) << "no glyph: no spacing, pressed offset applied";
}

TEST_F(Buttons, GlyphCacheSharesListsAndFreesThem)
{
    // The counts below hold only if no glyph from elsewhere is alive, so the cache must not exist
    // yet.
    ASSERT_EQ(TGlyphCache::Instance(), nullptr);
    {
        // The inner block ends the life of both buttons before the last check asks for the cache.
        TssOrgButton3 a, b;
        a.SetKind(bkxOK);
        b.SetKind(bkxCancel);
        ASSERT_NE(TGlyphCache::Instance(), nullptr);
        // Asking for a picture puts it into the list of its size. The two requests take one slot
        // each: the up picture of a comes first and gets slot 0.
        EXPECT_FALSE(a.GlyphObject()->StateImage(bsUp).isNull());
        EXPECT_FALSE(b.GlyphObject()->StateImage(bsDisabled).isNull());
        EXPECT_EQ(TGlyphCache::Instance()->ListCount(), 1) << "one list per size";
        TGlyphList* list = TGlyphCache::Instance()->GetList(18, 18);
        EXPECT_EQ(list->Count(), 2);
        // The transparent olive is masked out of the normal picture.
        EXPECT_EQ(qAlpha(a.GlyphObject()->StateImage(bsUp).pixel(0, 0)), 0);
        // Down with fewer than three pictures is the up picture.
        EXPECT_EQ(a.GlyphObject()->CreateButtonGlyph(bsDown), a.GlyphObject()->CreateButtonGlyph(bsUp));
        a.SetKind(bkxCustom);
        QImage g(20, 20, QImage::Format_RGB32);
        g.fill(Qt::green);
        // A 20 x 20 picture belongs in another list, so the 18 x 18 one keeps just the slot of b,
        // and the cache has two lists.
        a.SetGlyph(g);
        EXPECT_EQ(list->Count(), 1) << "the changed glyph gave its slot back";
        EXPECT_FALSE(a.GlyphObject()->StateImage(bsUp).isNull());
        EXPECT_EQ(TGlyphCache::Instance()->ListCount(), 2);
        // So far b has asked only for its disabled picture. Its up picture needs a new slot and
        // gets 0, the one a gave back.
        int reused = b.GlyphObject()->CreateButtonGlyph(bsUp);
        EXPECT_EQ(reused, 0) << "the freed slot is taken again";
    }
    EXPECT_EQ(TGlyphCache::Instance(), nullptr) << "the last glyph frees the cache";
}

TEST_F(Buttons, PaintsGlyphAndGreysItWhenDisabled)
{
    TssOrgButton3 b;
    b.resize(90, 25);
    b.SetKind(bkxOK);
    // Looks for one clearly green pixel. A grey has equal parts of red, green and blue, so it can
    // never have green above 100 with the others below 60.
    auto hasGreen = [&] {
        const QImage img = b.grab().toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.green() > 100 && c.red() < 60 && c.blue() < 60)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasGreen());
    b.SetEnabled(false);
    EXPECT_FALSE(hasGreen());
}

TEST_F(Buttons, KindButtonsAnswerTheModalForm)
{
    TForm form;
    form.resize(300, 100);
    auto* yes = new TssOrgButton3(&form, &form);
    yes->SetKind(bkxYes);
    yes->setGeometry(10, 10, 90, 25);
    auto* no = new TssOrgButton3(&form, &form);
    no->SetKind(bkxNo);
    no->setGeometry(110, 10, 90, 25);
    // ShowModal does not return until the form is answered, so the key is queued beforehand and
    // arrives in the form's own event loop.
    QTimer::singleShot(0, [&] {
        ShowActive(&form);
        // Escape must find the button with the cancel role, which the No kind has set.
        Key(Qt::Key_Escape, Qt::NoModifier, &form);
    });
    EXPECT_EQ(form.ShowModal(), mrNo);
    QTimer::singleShot(0, [&] {
        ShowActive(&form);
        QTest::mouseClick(yes, Qt::LeftButton);
    });
    EXPECT_EQ(form.ShowModal(), mrYes);
}

TEST_F(Buttons, HelpKindAsksTheNearestHelpContextAndCloseKindClosesItsForm)
{
    int shown = -1;
    SetApplicationHelpHandler([&](int ctx) { shown = ctx; });
    TForm form;
    auto* panel = new QWidget(&form);
    // The context stands on the panel and not on the button, so the button has to look upwards
    // through its parents.
    panel->setProperty("HelpContext", 120);
    auto* help = new TssOrgButton3(&form, panel);
    help->SetKind(bkxHelp);
    help->Click();
    EXPECT_EQ(shown, 120);
    // The handler refers to a local variable and must not outlive this test.
    SetApplicationHelpHandler(nullptr);

    auto* close = new TssOrgButton3(&form, &form);
    close->SetKind(bkxClose);
    int clicks = 0;
    close->OnClick = [&](TObject*) { ++clicks; };
    ShowActive(&form);
    close->Click();
    Process();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(clicks, 0) << "a close button on a form closes it without its click event";

    // Without a form it is a plain button: its click event fires.
    TssOrgButton3 loose;
    loose.SetKind(bkxClose);
    int looseClicks = 0;
    loose.OnClick = [&](TObject*) { ++looseClicks; };
    loose.Click();
    EXPECT_EQ(looseClicks, 1);
}

TEST_F(Buttons, ExitKindsCloseTheOtherForms)
{
    TForm mainForm, second, third;
    // The main form is kept for the whole class and is a local here, so it is set back to null at
    // the end.
    TssButton::SetMainForm(&mainForm);
    auto* toMain = new TssButton(&third, &third);
    toMain->SetKind(bkExitToMain);
    EXPECT_EQ(toMain->Caption(), QStringLiteral("処理終了(&Q)"));
    EXPECT_TRUE(toMain->Glyph().isNull());
    // The qualified call reads the kind of the base class, which does not know the exit kinds and
    // reports a custom button.
    EXPECT_EQ(toMain->TssOrgButton3::Kind(), bkxCustom);
    bool clicked = false;
    toMain->OnClick = [&](TObject*) { clicked = true; };
    mainForm.Show();
    second.Show();
    third.Show();
    toMain->Click();
    Process();
    EXPECT_TRUE(mainForm.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_FALSE(third.isVisible());
    EXPECT_FALSE(clicked) << "the exit kinds fire no OnClick";

    // The third form, which holds the button, stays closed; Click() is called directly and does
    // not need it visible.
    second.Show();
    toMain->SetKind(bkAllExit);
    EXPECT_EQ(toMain->Caption(), QStringLiteral("プログラムの終了(&X)"));
    toMain->Click();
    Process();
    EXPECT_FALSE(mainForm.isVisible());
    EXPECT_FALSE(second.isVisible());

    // Back to the Close kind: caption and glyph come back.
    toMain->SetKind(bkClose);
    EXPECT_EQ(toMain->Caption(), QStringLiteral("閉じる(&C)"));
    EXPECT_EQ(toMain->Glyph().size(), QSize(36, 18));
    EXPECT_EQ(toMain->TssOrgButton3::Kind(), bkxClose);
    TssButton::SetMainForm(nullptr);
}

TEST_F(Buttons, UnderACustomStyleTheGlyphIsStillDrawn)
{
    // The style sheet applies to the whole application, so it is taken back as soon as the picture
    // is grabbed.
    qApp->setStyleSheet(QStringLiteral("QPushButton { background: #203040; color: white; }"));
    TssOrgButton3 b;
    b.resize(90, 25);
    b.SetKind(bkxOK);
    const QImage img = b.grab().toImage();
    qApp->setStyleSheet(QString());
    bool green = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The sheet's background has green 0x30 = 48, below 100, and white text has red 255,
            // so neither can pass for the glyph.
            const QColor c = img.pixelColor(x, y);
            if (c.green() > 100 && c.red() < 60 && c.blue() < 60)
                green = true;
        }
    EXPECT_TRUE(green);
}
