/*
 * Builds and runs the modal choice of input method from a list of captions, one numbered button
 * for each. A click or a number confirmed with Enter ends in btnMethodClick, and F10 or a typed 0
 * in btnF10Click; both set RetKey and close, which lets Execute return from ShowModal. Execute
 * stores the slip kind first because FormShow calls OfferMethods, which uses it to decide whether
 * the dictionary button is enabled. Typed numbers are checked against that same button state, so
 * keyboard and mouse offer the same methods.
 */
#include "slips/QBMENUSLIP1.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_011.h"
#include "shell/WGPRKeyCap.h"

#include <QPixmap>

QStringList TFMQBMENUIPSLIPBase::SlipMethodCaptions(int Methods)
{
    static const char16_t* const captions[] = {u" 1 一覧入力方式", u" 2 コード入力方式", u" 3 取引先／商品辞書から入力",
                                               u" 4 見積書からの複写"};
    QStringList list;
    // Capped at the four captions that exist; asking for 3 leaves out the estimate copy.
    for (int i = 0; i < Methods && i < 4; ++i)
        list << QString::fromUtf16(captions[i]);
    return list;
}

QStringList TFMQBMENUIPSLIPBase::ListAndCodeCaptions()
{
    return {QStringLiteral(" 1 一覧入力方式              "), QStringLiteral(" 2 コード入力方式            ")};
}

// Builds the controls but leaves DoCreate to the derived constructors, which call it once
// everything here exists. A new derived dialog has to do the same.
TFMQBMENUIPSLIPBase::TFMQBMENUIPSLIPBase(TComponent* AOwner, const QString& ClassName, const QStringList& Captions)
    : TFMWGPR_031(AOwner), FMethods(static_cast<int>(Captions.size()))
{
    const int Methods = FMethods;
    SetCaption(QStringLiteral("入力方式の選択"));
    const int rowH = 34;
    const int w = 340;
    // Each button takes 40 pixels, with 24 of margin and 84 for the bottom panel: four methods
    // give 24 + 160 + 84 = 268, three give 228.
    SetClientSize(w, 24 + Methods * (rowH + 6) + 84);

    pnlButtons = new TPanel(this, this);
    pnlButtons->SetName(QStringLiteral("pnlButtons"));
    pnlButtons->SetBevelOuter(TPanelBevel::bvNone);
    pnlButtons->SetBounds(0, 0, w, 24 + Methods * (rowH + 6));
    // Pointers to the members let the loop fill them by index. Members beyond the number of
    // captions stay nullptr, which OfferMethods and MethodButton rely on.
    TssButton** buttons[] = {&btn001, &btn002, &btn003, &btn004};
    for (int i = 0; i < Methods && i < 4; ++i) {
        auto* b = new TssButton(this, pnlButtons);
        b->SetName(QStringLiteral("btn00%1").arg(i + 1));
        b->SetCaption(Captions[i]);
        b->SetBounds(24, 12 + i * (rowH + 6), w - 48, rowH);
        // i is captured by value, so each button keeps its own number after the loop has moved on.
        b->OnClick = [this, i](TObject*) { btnMethodClick(i + 1); };
        *buttons[i] = b;
    }

    pnlBottom = new TPanel(this, this);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->SetBevelOuter(TPanelBevel::bvNone);
    // Takes the height left below the buttons, so the client size and pnlButtons must be set
    // before this.
    pnlBottom->SetBounds(0, pnlButtons->height(), w, height() - pnlButtons->height());
    imgHeart = new TLabel(this, pnlBottom);
    imgHeart->SetName(QStringLiteral("imgHeart"));
    imgHeart->SetBounds(12, 10, 20, 20);
    lblMessage = new TLabel(this, pnlBottom);
    lblMessage->SetName(QStringLiteral("lblMessage"));
    lblMessage->SetBounds(38, 10, 194, 20);
    pnlMenu = new TPanel(this, pnlBottom);
    pnlMenu->SetName(QStringLiteral("pnlMenu"));
    pnlMenu->SetBevelOuter(TPanelBevel::bvLowered);
    pnlMenu->SetBounds(w - 64, 6, 48, 28);
    edtMenu = new TssEdit(this, pnlMenu);
    edtMenu->SetName(QStringLiteral("edtMenu"));
    edtMenu->SetInputMode(imNumeric);
    edtMenu->SetMaxLenSeisu(2);
    edtMenu->SetMaxLenSyosu(0);
    edtMenu->SetMaxLenMoji(2);
    edtMenu->SetNumSpaceOK(true);
    edtMenu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtMenu->SetBounds(3, 3, 42, 22);
    edtMenu->OnEnter = [this](TObject* S) { edtMenuEnter(S); };
    edtMenu->OnExit = [this](TObject* S) { edtMenuExit(S); };
    edtMenu->OnKeyDown = [this](TObject* S, Word& K, TShiftState Sh) { edtMenuKeyDown(S, K, Sh); };
    btnF10 = new TssButton(this, pnlBottom);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetBounds(12, 40, 100, 30);
    btnF10->OnClick = [this](TObject* S) { btnF10Click(S); };

    // Drops the leading T for the object name: TFMQBMENUIPSLIP1 becomes FMQBMENUIPSLIP1.
    SetName(ClassName.mid(1));
    setProperty("QBClassName", ClassName);
}

TFMQBMENUIPSLIPBase::~TFMQBMENUIPSLIPBase()
{
    DoDestroy();
}

TFMQBMENUIPSLIP1::TFMQBMENUIPSLIP1(TComponent* AOwner)
    : TFMQBMENUIPSLIPBase(AOwner, QStringLiteral("TFMQBMENUIPSLIP1"), SlipMethodCaptions(4))
{
    DoCreate();
}

TFMQBMENUIPSLIP2::TFMQBMENUIPSLIP2(TComponent* AOwner)
    : TFMQBMENUIPSLIPBase(AOwner, QStringLiteral("TFMQBMENUIPSLIP2"), SlipMethodCaptions(3))
{
    DoCreate();
}

Word TFMQBMENUIPSLIPBase::Execute(const QString& LK_Kind, int& LK_MenuNo)
{
    FKind = LK_Kind;
    // Cleared on each call, so that a dialog closed by other means answers 0 and not the result of
    // an earlier run.
    FMenuNo = 0;
    RetKey = 0;
    ShowModal();
    // On any other answer the caller's LK_MenuNo keeps the value it came with.
    if (RetKey == 13)
        LK_MenuNo = FMenuNo;
    return RetKey;
}

void TFMQBMENUIPSLIPBase::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    pnlBottom->SetColor(TColor(0xF0F0F0));
    pnlButtons->SetColor(TColor(0xD5EAE0));
    // The program folder's picture, else the heart the guide lines draw.
    imgHeart->setPixmap(TWGPR_HeartPicture());
    lblMessage->SetCaption(QStringLiteral("番号で選択してください。"));
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    TWGPR_ShowKeyCap(btnF10, TWGPR_KeyName(10, false));
    OfferMethods();
    edtMenu->SetFocus();
}

void TFMQBMENUIPSLIPBase::OfferMethods()
{
    // Any kind other than "U" is looked up as a purchase.
    const QString column = FKind == QLatin1String("U") ? QStringLiteral("KND_UR_INP") : QStringLiteral("KND_SI_INP");
    // Dialogs with only two captions have no btn003. Without DM_CTRLINFO the dictionary method is
    // disabled.
    if (btn003)
        btn003->SetEnabled(DM_CTRLINFO && DM_CTRLINFO->AsInteger(column) == 1);
}

TssButton* TFMQBMENUIPSLIPBase::MethodButton(int No) const
{
    TssButton* const buttons[] = {btn001, btn002, btn003, btn004};
    // The first limit follows the captions given, the second guards the fixed array. The result
    // can still be a disabled button, so callers test isEnabled themselves.
    return No >= 1 && No <= FMethods && No <= 4 ? buttons[No - 1] : nullptr;
}

void TFMQBMENUIPSLIPBase::edtMenuEnter(TObject* /*Sender*/)
{
    pnlMenu->SetColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
}

void TFMQBMENUIPSLIPBase::edtMenuExit(TObject* /*Sender*/)
{
    // Takes the bottom panel's colour, so the frame round the number edit blends in again once
    // focus leaves.
    pnlMenu->SetColor(pnlBottom->Color());
}

void TFMQBMENUIPSLIPBase::edtMenuKeyDown(TObject* Sender, Word& Key, TShiftState /*Shift*/)
{
    if (Key == VK_F10) {
        Key = 0;
        btnF10Click(Sender);
        return;
    }
    if (Key != VK_RETURN)
        return;
    // Key is a reference; zeroing it marks Enter as used, even when the number is then refused.
    Key = 0;
    const QString text = edtMenu->Text().trimmed();
    bool ok = true;
    // Empty text gives 0 with ok still true, so the tests below look at the text as well: a typed
    // "0" opens the full menu, while an empty edit is refused.
    const int value = text.isEmpty() ? 0 : text.toInt(&ok);
    // Text that does not convert to a number is left in the edit and the dialog stays open.
    if (!ok)
        return;
    if (!text.isEmpty() && value == 0) {
        btnF10Click(Sender);
        return;
    }
    // A method not offered, like a number without a method, is refused.
    const TssButton* method = MethodButton(value);
    if (text.isEmpty() || !method || !method->isEnabled()) {
        edtMenu->Clear();
        edtMenu->SetFocus();
        return;
    }
    btnMethodClick(value);
}

void TFMQBMENUIPSLIPBase::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Leaves out the case where the number edit has the focus, because the next branch passes F10
    // to the edit's own handler.
    if (Key == VK_F10 && FF10Anywhere && !edtMenu->hasFocus()) {
        Key = 0;
        btnF10Click(this);
        return;
    }
    // Returns whatever the edit's handler decided, so the base class never moves the focus on an
    // Enter typed here.
    if ((Key == VK_RETURN || Key == VK_F10) && edtMenu->hasFocus()) {
        edtMenuKeyDown(edtMenu, Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        // Esc is no way out of the choice: F10 is.
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBMENUIPSLIPBase::btnMethodClick(int No)
{
    // FMenuNo and RetKey must be set before Close, as Execute reads both once ShowModal returns.
    FMenuNo = No;
    RetKey = 13;
    Close();
}

void TFMQBMENUIPSLIPBase::btnF10Click(TObject* /*Sender*/)
{
    RetKey = 121;
    Close();
}

void TFMQBMENUIPSLIPBase::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The creator frees the dialog after Execute.
    TFMWGPR_031::FormClose(Sender, Action);
}
