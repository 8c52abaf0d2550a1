// The full-screen base: the function keys and tool buttons answer their keys
// only while shown and enabled, the button captions follow the string table,
// the guide line explains the control that has the focus.
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_011.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <map>

// A screen the way the screens use the base: its own edit, and every bar
// button counting its clicks.
class TWgpr011TestScreen : public TFMWGPR_011 {
public:
    explicit TWgpr011TestScreen(TComponent* AOwner = nullptr) : TFMWGPR_011(AOwner)
    {
        edtCode = new TssEdit(this, this);
        edtCode->SetName(QStringLiteral("edtCode"));
        edtCode->setGeometry(20, 120, 100, 24);
        edtCode->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { FEditKeys.push_back(Key); };
        for (int i = 1; i <= 12; ++i)
            if (TssButton* b = FunctionButton(i)) {
                auto chained = b->OnClick;
                b->OnClick = [this, i, chained](TObject* s) {
                    ++FKeys[i];
                    if (chained)
                        chained(s);
                };
            }
        for (int i = 1; i <= 10; ++i)
            ControlButton(i)->OnClick = [this, i](TObject*) { ++FTools[i]; };
        DoCreate();
    }
    ~TWgpr011TestScreen() override { DoDestroy(); }

    TssEdit* edtCode;
    std::map<int, int> FKeys;
    std::map<int, int> FTools;
    // Keys that reached the focused edit.
    std::vector<Word> FEditKeys;
};

class TFMWGPR_011Test : public WidgetFixture {
protected:
    void SetUp() override
    {
        Screen = new TWgpr011TestScreen;
        ShowActive(Screen);
        Screen->edtCode->SetFocus();
        Process();
    }
    void TearDown() override
    {
        delete Screen.data();
        WidgetFixture::TearDown();
    }
    QPointer<TWgpr011TestScreen> Screen;
};

// Any id of the string table that has a text (the table's own test ids).
static constexpr int kWgpr011Id = 4990;

TEST_F(TFMWGPR_011Test, FunctionKeysPressTheirShownEnabledButtons)
{
    for (int no = 1; no <= 10; ++no)
        Screen->SetFunctionButton(no, kWgpr011Id);
    Screen->btnF11->show();
    Screen->btnF12->show();
    for (int no = 1; no <= 12; ++no) {
        Key(Qt::Key_F1 + no - 1);
        EXPECT_EQ(Screen->FKeys[no], 1) << "F" << no;
        EXPECT_EQ(Focus(), Screen->edtCode) << "F" << no;
    }
    // Every key was consumed by its button, none went on to the edit.
    EXPECT_TRUE(Screen->FEditKeys.empty());
    EXPECT_EQ(Screen->LastKey(), 112 + 11);
    // Nothing reached a tool button.
    for (int no = 1; no <= 10; ++no)
        EXPECT_EQ(Screen->FTools[no], 0);
}

TEST_F(TFMWGPR_011Test, CtrlFunctionKeysPressTheToolButtons)
{
    for (int no = 1; no <= 10; ++no)
        Screen->SetControlButton(no, kWgpr011Id);
    for (int no = 1; no <= 10; ++no) {
        Key(Qt::Key_F1 + no - 1, Qt::ControlModifier);
        EXPECT_EQ(Screen->FTools[no], 1) << "Ctrl+F" << no;
        EXPECT_EQ(Screen->FKeys[no], 0) << "Ctrl+F" << no;
    }
    // Shift or Alt with a function key presses nothing.
    Screen->SetFunctionButton(3, kWgpr011Id);
    Key(Qt::Key_F3, Qt::ShiftModifier);
    Key(Qt::Key_F3, Qt::AltModifier);
    EXPECT_EQ(Screen->FKeys[3], 0);
}

TEST_F(TFMWGPR_011Test, HiddenOrDisabledButtonsDoNotFire)
{
    // Never captioned: disabled.
    Key(Qt::Key_F4);
    EXPECT_EQ(Screen->FKeys[4], 0);
    // A key that pressed nothing goes on to the focused control.
    EXPECT_EQ(Screen->FEditKeys, std::vector<Word>{VK_F4});
    // Captioned, then hidden.
    Screen->SetFunctionButton(5, kWgpr011Id);
    Screen->btnF5->hide();
    Key(Qt::Key_F5);
    EXPECT_EQ(Screen->FKeys[5], 0);
    // Captioned, then disabled by the screen.
    Screen->SetControlButton(2, kWgpr011Id);
    Screen->btnTb2->SetEnabled(false);
    Key(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(Screen->FTools[2], 0);
    // The month buttons are hidden until a screen shows them.
    Key(Qt::Key_F11);
    Key(Qt::Key_F12);
    EXPECT_EQ(Screen->FKeys[11], 0);
    EXPECT_EQ(Screen->FKeys[12], 0);
    // Cleared again after being set.
    Screen->SetFunctionButton(6, kWgpr011Id);
    Screen->SetFunctionButton(6, 0);
    Key(Qt::Key_F6);
    EXPECT_EQ(Screen->FKeys[6], 0);
}

TEST_F(TFMWGPR_011Test, SetFunctionButtonCaptionsAndClears)
{
    Screen->SetFunctionButton(2, kWgpr011Id);
    const QString caption = Screen->btnF2->Caption();
    EXPECT_TRUE(caption.startsWith(LoadStr(kWgpr011Id)));
    EXPECT_GE(ByteLength(caption), 8);
    EXPECT_TRUE(Screen->btnF2->isEnabled());
    EXPECT_FALSE(Screen->btnF2->Glyph().isNull());

    for (int id : {0, -1}) {
        Screen->SetFunctionButton(2, kWgpr011Id);
        Screen->SetFunctionButton(2, id);
        EXPECT_TRUE(Screen->btnF2->Caption().isEmpty()) << id;
        EXPECT_FALSE(Screen->btnF2->isEnabled()) << id;
        EXPECT_TRUE(Screen->btnF2->Glyph().isNull()) << id;
    }

    // A caption of the screen's own, not from the string table: as it
    // stands, with the key's mark like a table caption; empty clears it.
    for (int no : {1, 4, 10}) {
        TssButton* key = Screen->FunctionButton(no);
        Screen->SetFunctionText(no, QStringLiteral("入力終了"));
        EXPECT_EQ(key->Caption(), QStringLiteral("入力終了")) << no;
        EXPECT_TRUE(key->isEnabled()) << no;
        EXPECT_FALSE(key->Glyph().isNull()) << no;
        Screen->SetFunctionText(no, QString());
        EXPECT_TRUE(key->Caption().isEmpty()) << no;
        EXPECT_FALSE(key->isEnabled()) << no;
        EXPECT_TRUE(key->Glyph().isNull()) << no;
    }

    // Tool buttons: the text as it stands.
    Screen->SetControlButton(4, kWgpr011Id);
    EXPECT_EQ(Screen->btnTb4->Caption(), LoadStr(kWgpr011Id));
    EXPECT_TRUE(Screen->btnTb4->isEnabled());
    Screen->ClearControlButtons();
    EXPECT_TRUE(Screen->btnTb4->Caption().isEmpty());
    EXPECT_FALSE(Screen->btnTb4->isEnabled());

    // Out-of-range numbers change nothing and do not crash.
    Screen->SetFunctionButton(13, kWgpr011Id);
    Screen->SetControlButton(11, kWgpr011Id);
}

TEST_F(TFMWGPR_011Test, ShortCaptionIsPaddedToEightBytes)
{
    // "ｷｬﾝｾﾙ" is 5 half-width bytes: three blanks follow it.
    TWGPR_ButtonBar bar(Screen, Screen, QStringLiteral("btnX"), 2, true, false);
    bar.SetText(1, QStringLiteral("ｷｬﾝｾﾙ"));
    EXPECT_EQ(bar.Button(1)->Caption(), QStringLiteral("ｷｬﾝｾﾙ   "));
    bar.SetText(2, QStringLiteral("前項目"));
    EXPECT_EQ(bar.Button(2)->Caption(), QStringLiteral("前項目  "));
}

TEST_F(TFMWGPR_011Test, F1ButtonRecordsTheKeyAndBarsLayOutEvenly)
{
    Screen->SetFunctionButton(1, kWgpr011Id);
    Screen->SetLastKey(0);
    Screen->btnF1->Click();
    EXPECT_EQ(Screen->LastKey(), 112);

    // 1025 wide: W = 1005, five keys of 101 then five of 100.
    std::vector<TssButton*> row;
    for (int i = 1; i <= 10; ++i)
        row.push_back(Screen->FunctionButton(i));
    TWGPR_LayoutButtonRow(row, 1025, 1, 25);
    EXPECT_EQ(Screen->btnF1->x(), 1);
    EXPECT_EQ(Screen->btnF1->width(), 101);
    EXPECT_EQ(Screen->btnF5->width(), 101);
    EXPECT_EQ(Screen->btnF6->width(), 100);
    EXPECT_EQ(Screen->btnF2->x(), 1 + 101 + 2);
    EXPECT_EQ(Screen->btnF10->x() + Screen->btnF10->width(), 1 + 1005 + 18);
}

TEST_F(TFMWGPR_011Test, WithoutTheGuideMessageTheKeysStayAndTheSpaceGoesBack)
{
    const int full = Screen->pnlBaseGuide->height();
    const int bottom = Screen->pnlBaseGuide->y() + full;
    EXPECT_EQ(full, TFMWGPR_011::GuidePanelHeight());
    Screen->SetFunctionButton(4, kWgpr011Id);
    Screen->DspGuideMessage(QStringLiteral("ファンクション・キーで選択してください。"));

    Screen->SetGuideMessageShown(false);
    Process();
    EXPECT_FALSE(Screen->GuideMessageShown());
    EXPECT_EQ(Screen->pnlBaseGuide->height(), TFMWGPR_011::GuidePanelHeightWithoutMessage());
    EXPECT_LT(Screen->pnlBaseGuide->height(), full);
    EXPECT_EQ(Screen->pnlBaseGuide->y() + Screen->pnlBaseGuide->height(), bottom) << "still at the bottom";
    EXPECT_FALSE(Screen->pnlGuideMess->isVisible());
    // The keys still answer, and the number field still takes the focus.
    EXPECT_TRUE(Screen->btnF4->isVisible());
    Key(Qt::Key_F4);
    EXPECT_EQ(Screen->FKeys[4], 1);
    EXPECT_TRUE(Screen->edtNo->isVisible());
    Screen->edtNo->SetFocus();
    Process();
    EXPECT_TRUE(Screen->edtNo->hasFocus());
    const QRect keys = Screen->btnF10->geometry().translated(Screen->pnlBottom->pos());
    EXPECT_LE(keys.right(), Screen->pnlMenuno->x()) << "the keys end before the number field";
    // The message keeps its text for when the row comes back.
    Screen->SetGuideMessageShown(true);
    Process();
    EXPECT_EQ(Screen->pnlBaseGuide->height(), full);
    EXPECT_TRUE(Screen->pnlGuideMess->isVisible());
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("ファンクション・キーで選択してください。"));
}

TEST_F(TFMWGPR_011Test, InputGuideMessageByKindOfControl)
{
    Screen->edtCode->SetHint(QStringLiteral("得意先コード"));
    Screen->DspInputGuideMessage(Screen->edtCode);
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("得意先コードを入力してください。"));

    auto* list = new TssComboBox(Screen, Screen);
    list->SetStyle(csDropDownList);
    list->SetHint(QStringLiteral("締日"));
    Screen->DspInputGuideMessage(list);
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("締日を選択してください。"));

    auto* editable = new TssComboBox(Screen, Screen);
    editable->SetStyle(csDropDown);
    editable->SetHint(QStringLiteral("敬称"));
    Screen->DspInputGuideMessage(editable);
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("敬称を入力してください。"));

    auto* radio = new TRadioButton(Screen, Screen);
    radio->SetHint(QStringLiteral("印刷区分"));
    Screen->DspInputGuideMessage(radio);
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("印刷区分を選択してください。"));

    // On the screens a list box and a group box are chosen from, as opposed
    // to the main window.
    auto* listBox = new TWinControlT<QListWidget>(Screen, Screen);
    listBox->SetHint(QStringLiteral("帳票"));
    Screen->DspInputGuideMessage(listBox);
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("帳票を選択してください。"));
    auto* group = new TWinControlT<QGroupBox>(Screen, Screen);
    group->SetHint(QStringLiteral("範囲"));
    Screen->DspInputGuideMessage(group);
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("範囲を選択してください。"));

    // An empty hint clears the line.
    Screen->DspInputGuideMessage(new TssEdit(Screen, Screen));
    EXPECT_TRUE(Screen->GuideMessage().isEmpty());

    Screen->DspGuideMessage(QStringLiteral("ファンクション・キーで選択してください。"));
    EXPECT_EQ(Screen->lblGuidemes->Caption(), QStringLiteral("ファンクション・キーで選択してください。"));
    Screen->ClearGuideMessage();
    EXPECT_TRUE(Screen->GuideMessage().isEmpty());
}

TEST_F(TFMWGPR_011Test, ShowAsksTheMainProgramWhetherMenusMerge)
{
    QString askedFor;
    int shown = -1;
    TFMWGPR_011::SetCommonMenuHooks([&](const QString& id) { askedFor = id; return true; },
                                    [&](QMenuBar*, bool Show) { shown = Show ? 1 : 0; });
    auto* screen = new TWgpr011TestScreen;
    screen->SetMenuString(QStringLiteral("H1_1"));
    ShowActive(screen);
    EXPECT_EQ(askedFor, QStringLiteral("H1_1"));
    EXPECT_EQ(shown, 1);
    screen->hide();
    screen->FIsNotShowCommonMenu = true;
    ShowActive(screen);
    EXPECT_EQ(shown, 0);
    delete screen;

    // The defaults: not merged, the business menus stay hidden.
    TFMWGPR_011::SetCommonMenuHooks(nullptr, nullptr);
    EXPECT_FALSE(TFMWGPR_011::IsMenuMergedIntoScreen(QStringLiteral("H1_1")));
    EXPECT_FALSE(Screen->mni1->menuAction()->isVisible());
}

TEST_F(TFMWGPR_011Test, ModelessScreenFreesItselfOnClose)
{
    QPointer<TWgpr011TestScreen> screen = new TWgpr011TestScreen;
    screen->Show();
    Process();
    screen->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Process();
    EXPECT_TRUE(screen.isNull());
}
