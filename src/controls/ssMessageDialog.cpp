/*
 * Builds and runs the modal message box. TssMessageDialog holds the settings, and its Execute
 * creates a TfmMDialog, fills it and shows it. The order inside Execute matters: buttons come
 * before the default button, since that looks them up, and text, icon and buttons come before
 * AdjustPos, since that measures them. A button's result travels as its modal result to ShowModal,
 * and Execute turns it into the answer. Without a QApplication no form is built and the answer is
 * picked from the button set alone.
 */
#include "controls/ssMessageDialog.h"

#include "platform/vcl/Forms.h"
#include "controls/ssButtons.h"
#include "controls/ssFormBase.h"
#include "controls/ssLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// One row of the button table, which CreateButton indexes directly by kind; a new kind needs its
// row at the same index.
struct TssMDialogBtnDef {
    const char* Name;
    TssMDialogModalResult Result;
    const char16_t* Caption;
};

// Per kind, in the order of TssMDialogBtnKind.
const TssMDialogBtnDef kssMDialogBtnDefs[12] = {
    {"btnYes", dmrYes, u"はい(&Y)"},
    {"btnOk", dmrOk, u"OK"},
    {"btnNo", dmrNo, u"いいえ(&N)"},
    {"btnCancel", dmrCancel, u"ｷｬﾝｾﾙ"},
    {"btnAbort", dmrAbort, u"中止(&A)"},
    {"btnRetry", dmrRetry, u"再試行(&R)"},
    {"btnClose", dmrClose, u"閉じる(&C)"},
    {"btnIgnore", dmrIgnore, u"無視(&I)"},
    {"btnAll", dmrAll, u"すべて"},
    {"btnHelp", dmrNone, u"ﾍﾙﾌﾟ(&H)"},
    {"btnReInput", dmrReInput, u"再入力(&R)"},
    {"btnContinue", dmrContinue, u"続行"},
};

// Left-to-right order of the buttons in the row.
const TssMDialogBtnKind kssMDialogBtnOrder[12] = {dbkYes, dbkOk, dbkNo, dbkContinue, dbkAbort, dbkRetry, dbkClose, dbkIgnore, dbkAll, dbkReInput, dbkCancel, dbkHelp};

// Rounds to the nearest whole number; in the default rounding mode a tie goes to the even
// neighbour, so 10.5 gives 10 and 11.5 gives 12.
int ssMDialogRound(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

TFont ssMDialogFont(int Size, const QString& Name)
{
    TFont f;
    f.Charset = 128;
    f.Color = clWindowText;
    f.SetSize(Size);
    f.Name = Name;
    f.Style = TFontStyles();
    return f;
}

} // namespace

// ---------------------------------------------------------------- option

void TssMDialogOption::SetPosition(TPosition Value)
{
    FPosition = Value;
    // The flag and the position describe the same choice and are set together.
    FScreenCenter = Value == TPosition::poScreenCenter;
}

// Switching the flag off selects poDesigned whatever the position was before; Execute then places
// the dialog at Left and Top.
void TssMDialogOption::SetScreenCenter(bool Value)
{
    FScreenCenter = Value;
    FPosition = Value ? TPosition::poScreenCenter : TPosition::poDesigned;
}

// Copies both fields directly: going through SetScreenCenter would turn every position other than
// poScreenCenter into poDesigned.
void TssMDialogOption::Assign(const TssMDialogOption& Source)
{
    FPosition = Source.FPosition;
    FScreenCenter = Source.FScreenCenter;
    Top = Source.Top;
    Left = Source.Left;
}

// ---------------------------------------------------------------- form

TfmMDialog::TfmMDialog(TComponent* AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("fmMDialog"));
    const int ppi = TssScreenInfo::PixelsPerInch();
    SetBorderStyle(TFormBorderStyle::bsDialog);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    move(0, 0);
    resize(300, 96);
    KeyPreview = true;

    // Without an owner the main form decides the kind, and so the fonts and the zoom.
    TComponent* kindOwner = AOwner ? AOwner : static_cast<TComponent*>(TssButton::MainForm());
    // The library form has to be tested first: it is used as a TForm below, so the plain TForm
    // test would claim it too.
    if (dynamic_cast<TssFormFmBase*>(kindOwner))
        FFormKind = fbkVRM;
    else if (dynamic_cast<TForm*>(kindOwner))
        FFormKind = fbkSTD;
    else
        FFormKind = fbkNONE;

    TFont formFont;
    switch (FFormKind) {
    case fbkVRM: formFont = dynamic_cast<TForm*>(kindOwner)->Font(); break;
    case fbkSTD: formFont = ssMDialogFont(12, QStringLiteral("ＭＳ ゴシック")); break;
    default: formFont = ssMDialogFont(9, QStringLiteral("ＭＳ Ｐゴシック")); break;
    }
    formFont.PixelsPerInch = ppi;
    SetFont(formFont);

    lblMsg = new TssLabel(this, this);
    lblMsg->SetName(QStringLiteral("lblMsg"));
    // A message may quote names and data: every "&" of it shows.
    lblMsg->SetShowAccelChar(false);
    // Over a library form the point size falls as the resolution rises, which keeps the pixel
    // height about the same: 1152 / 96 gives 12, 1152 / 144 gives 8.
    TFont mf = formFont;
    if (FFormKind == fbkVRM)
        mf.SetSize(ssMDialogRound(1152.0 / ppi));
    lblMsg->SetFont(mf);
    lblMsg->SetAutoSize(true);
    lblMsg->move(0, 15);

    pnlBtn = new TPanel(this, this);
    pnlBtn->SetName(QStringLiteral("pnlBtn"));
    pnlBtn->SetBevelOuter(TPanelBevel::bvNone);
    // The button panel starts from the form font's size with its own face; over a library form it
    // is scaled by 96 / ppi, so 12 at 120 ppi becomes 9.6, rounded to 10.
    TFont pf = ssMDialogFont(formFont.Size(), QStringLiteral("ＭＳ Ｐゴシック"));
    if (FFormKind == fbkVRM)
        pf.SetSize(ssMDialogRound(formFont.Size() * 96.0 / ppi));
    pnlBtn->SetFont(pf);
    pnlBtn->setGeometry(0, 96 - 34, 300, 34);
    ssSetAlign(pnlBtn, TAlign::alBottom);

    lblSubMsg = new TssLabel(this, pnlBtn);
    lblSubMsg->SetName(QStringLiteral("lblSubMsg"));
    lblSubMsg->SetShowAccelChar(false);
    TFont sf = pf;
    sf.SetSize(FFormKind == fbkVRM ? ssMDialogRound(11 * 96.0 / ppi) : 11);
    lblSubMsg->SetFont(sf);
    lblSubMsg->SetAutoSize(true);
    lblSubMsg->move(0, 30);

    FfmResize = std::make_unique<TssFormResize>(this);
}

TfmMDialog::~TfmMDialog()
{
    // Reset by hand because members are destroyed only after this body, which would be later than
    // the FreeInstance call below.
    FfmResize.reset();
    // The size memory made for this dialog goes with it (and writes its file).
    if (FCreateFlg)
        TssFormSizeMem::FreeInstance();
}

QString TfmMDialog::Msg() const
{
    return lblMsg->Caption();
}

void TfmMDialog::SetMsg(const QString& Value)
{
    lblMsg->SetCaption(Value);
    // AdjustPos reads the label's width and height, so the bounds must follow the new text.
    lblMsg->AdjustBounds();
}

QString TfmMDialog::SubMsg() const
{
    return lblSubMsg->Caption();
}

void TfmMDialog::SetSubMsg(const QString& Value)
{
    lblSubMsg->SetCaption(Value);
    lblSubMsg->AdjustBounds();
}

void TfmMDialog::SetHelpContext(int Value)
{
    setProperty("HelpContext", Value);
}

// Appends one button to the row. Its place comes from the number made so far, 90 wide with a gap
// of 8, so the third starts at 196; the caller therefore has to create them in display order.
void TfmMDialog::CreateButton(TssMDialogBtnKind Kind)
{
    const TssMDialogBtnDef& def = kssMDialogBtnDefs[Kind];
    auto* b = new TssOrgButton3(this, pnlBtn);
    b->SetName(QString::fromLatin1(def.Name));
    // ButtonClick reads the result back from Tag, while ModalResult is what closes the form.
    b->Tag = def.Result;
    b->ModalResult = def.Result;
    b->SetCaption(QString::fromUtf16(def.Caption));
    TFont f = pnlBtn->Font();
    f.Name = QStringLiteral("ＭＳ Ｐゴシック");
    if (FFormKind == fbkVRM) {
        f.SetSize(ssMDialogRound(1056.0 / TssScreenInfo::PixelsPerInch()));
        // Over the library's forms the cancel and help buttons stand back
        // by a font one pixel smaller.
        if (Kind == dbkCancel || Kind == dbkHelp)
            f.SetExactHeight(-f.Height() - 1);
    }
    b->SetFont(f);
    b->setGeometry(fButtonCount * 98, 0, 90, 25);
    if (Kind == dbkCancel)
        b->Cancel = true;
    b->OnClick = [this, b](TObject*) { ButtonClick(b); };
    b->show();
    Fbtn[Kind] = b;
    ++fButtonCount;
}

void TfmMDialog::ButtonClick(TssOrgButton3* Button)
{
    Fmr = static_cast<TssMDialogModalResult>(Button->Tag);
    // The help button shows the application's help for the form's help
    // context; its result is 0, so the form stays open. The others end
    // the modal loop through the button's modal result.
    if (Button == Fbtn[dbkHelp])
        ShowApplicationHelp(WidgetHelpContext(this));
    // Help has the result dmrNone and keeps the focus where it is, as the form stays open; for the
    // others the focus moves from the button to the form.
    if (Fmr != dmrNone)
        setFocus();
}

// Replaces the whole row. The pointers are cleared because the other methods take a null entry as
// "not shown".
void TfmMDialog::SetButtons(TssMDialogBtnKinds Value)
{
    for (auto*& b : Fbtn) {
        delete b;
        b = nullptr;
    }
    fButtonCount = 0;
    // An empty set would leave a box without an answer, so it becomes a single "yes".
    if (Value.Empty())
        Value << dbkYes;
    FButtonKinds = Value;
    // Walks the display order, not the enum order: for cancel and abort, abort is made first at 0
    // and cancel follows at 98.
    for (TssMDialogBtnKind k : kssMDialogBtnOrder)
        if (Value.Contains(k))
            CreateButton(k);
}

// Falls back to the leftmost button when the wanted kind is not shown, and does nothing when there
// are no buttons. Call it after SetButtons, which deletes the buttons this refers to.
void TfmMDialog::SetDefaultButton(TssMDialogBtnKind Value)
{
    QWidget* target = Fbtn[Value];
    if (!target) {
        for (TssOrgButton3* b : Fbtn)
            if (b && (!target || b->x() < target->x()))
                target = b;
    }
    if (target) {
        target->setFocus();
        // Execute calls this before the form is shown, so the target is also remembered for its
        // OnShow handler to focus again.
        setProperty("ssDefaultFocus", QVariant::fromValue(static_cast<QObject*>(target)));
    }
}

void TfmMDialog::SetIconType(TMsgDlgType Value)
{
    delete imgIcon;
    imgIcon = nullptr;
    FIconType = Value;
    // A null pixmap means no icon: imgIcon stays null and AdjustPos counts its width as 0.
    const QPixmap pm = TssMessageDialog::GetIconHandle(Value);
    if (pm.isNull())
        return;
    imgIcon = new TLabel(this, this);
    imgIcon->SetName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(pm);
    imgIcon->setGeometry(14, 13, pm.width(), pm.height());
    imgIcon->show();
}

void TfmMDialog::SetDialogColor(TColor Value)
{
    if (Value == Color())
        return;
    SetColor(Value);
    pnlBtn->SetColor(Value);
}

void TfmMDialog::AdjustPos()
{
    const bool hasSub = !lblSubMsg->Caption().isEmpty();
    // Starts again from the base size on each call; the sub-line adds its own height, matching the
    // panel that Execute has made taller by the same amount.
    resize(300, 96 + (hasSub ? lblSubMsg->height() : 0));
    ssAlignControls(this);

    if (FFormKind == fbkVRM) {
        // True means this dialog made the size memory, so its destructor has to free it; one that
        // already existed is left alone.
        if (TssFormSizeMem::CreateInstance())
            FCreateFlg = true;
        // A stored width of -1 counts as none, and 800 is used instead.
        int w = TssFormSizeMem::Instance()->Width();
        if (w == -1)
            w = 800;
        // The zoom comes before the measuring below, which has to see the final label and button
        // sizes. Afterwards the message and the icon are held at their minimum tops of 15 and 13.
        FfmResize->ChangeSize(w, true);
        if (lblMsg->y() < 15)
            lblMsg->move(lblMsg->x(), 15);
        if (imgIcon && imgIcon->y() < 13)
            imgIcon->move(imgIcon->x(), 13);
        int t = y(), l = x();
        FfmResize->AbsolutePosition(t, l);
        // The owner form's corner is added, so the position is taken relative to that form.
        if (auto* of = dynamic_cast<TForm*>(Owner())) {
            t += of->y();
            l += of->x();
        }
        move(l, t);
    }

    int W = 90;
    for (TssOrgButton3* b : Fbtn)
        if (b) {
            W = b->width();
            break;
        }
    const int iconW = imgIcon ? imgIcon->width() : 0;
    int cw = width();
    // The form only grows here. A message 300 wide with an icon of 32 asks for 300 + 56 + 32 =
    // 388, three buttons of 90 ask for 98 * 3 + 36 = 330, so a form 300 wide becomes 388.
    cw = std::max(cw, lblMsg->width() + 56 + iconW);
    cw = std::max(cw, (W + 8) * fButtonCount + 36);
    cw = std::max(cw, lblSubMsg->width() + 10);
    int ch = std::max(height(), lblMsg->height() + pnlBtn->height() + 32);
    resize(cw, ch);
    // Aligned again because the sub-line is placed from the panel's right edge, which has to
    // follow the new width.
    ssAlignControls(this);
    lblMsg->move(iconW + 32, lblMsg->y());
    lblSubMsg->move(pnlBtn->width() - lblSubMsg->width() - 5, lblSubMsg->y());
    int left = INT_MAX, right = 0;
    for (TssOrgButton3* b : Fbtn)
        if (b) {
            left = std::min(left, b->x());
            right = std::max(right, b->x() + b->width());
        }
    if (fButtonCount > 0) {
        // Shifts the row as a block to the middle, plus 2. Three buttons span 0 to 286, so in a
        // width of 388 the shift is 102 / 2 + 2 = 53. Subtracting left accounts for a row already
        // moved: from 53 to 339 the same sum gives 0.
        const int dx = (cw - right - left) / 2 + 2;
        for (TssOrgButton3* b : Fbtn)
            if (b)
                b->move(b->x() + dx, b->y());
    }
}

void TfmMDialog::KeyDown(Word& Key, TShiftState Shift)
{
    // F9 answers "no" from anywhere in the form, when "no" is offered.
    if (Key == VK_F9 && FButtonKinds.Contains(dbkNo)) {
        // Clearing the key marks it as used. The modal result must be set as well as Fmr, because
        // Execute answers from what ShowModal returns.
        Key = 0;
        Fmr = dmrNo;
        setFocus();
        SetModalResult(mrNo);
        return;
    }
    TForm::KeyDown(Key, Shift);
}

void TfmMDialog::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    ssAlignControls(this);
}

// ---------------------------------------------------------------- component

TssMessageDialog::TssMessageDialog(TComponent* AOwner) : TComponent(AOwner), FOwner(AOwner) {}

TssMessageDialog::~TssMessageDialog() = default;

// Outside loading only the set is stored, and a default button missing from it is settled when the
// dialog is built.
void TssMessageDialog::SetButtons(TssMDialogBtnKinds Value)
{
    FButtons = Value;
    if (!FLoading)
        return;
    if (Value.Empty()) {
        DefaultButton = dbkYes;
        return;
    }
    // Picks the first contained kind in enum order, which can differ from the leftmost button: for
    // cancel and abort it takes cancel, though abort stands first in the row.
    if (!Value.Contains(DefaultButton))
        for (int k = dbkYes; k <= dbkContinue; ++k)
            if (Value.Contains(static_cast<TssMDialogBtnKind>(k))) {
                DefaultButton = static_cast<TssMDialogBtnKind>(k);
                break;
            }
}

QPixmap TssMessageDialog::GetIconHandle(TMsgDlgType IconType)
{
    QStyle::StandardPixmap sp;
    switch (IconType) {
    case mtWarning: sp = QStyle::SP_MessageBoxWarning; break;
    case mtError: sp = QStyle::SP_MessageBoxCritical; break;
    case mtInformation: sp = QStyle::SP_MessageBoxInformation; break;
    case mtConfirmation: sp = QStyle::SP_MessageBoxQuestion; break;
    default: return QPixmap();
    }
    const QIcon icon = QApplication::style()->standardIcon(sp);
    return icon.isNull() ? QPixmap() : icon.pixmap(32, 32);
}

// "ABC" with 12 gives "[ABC] エラーコード：0012". A code of 0 or below is left out, and without a name
// the code part keeps its leading space.
QString TssMessageDialog::SubMessage(const QString& SystemName, int ErrorCode)
{
    QString sub;
    if (!SystemName.isEmpty())
        sub = QStringLiteral("[") + SystemName + QStringLiteral("]");
    if (ErrorCode > 0)
        sub += QStringLiteral(" エラーコード：") + QString::asprintf("%04d", ErrorCode);
    return sub;
}

namespace {

// The answer of a box nobody can see: the one that starts nothing (cancel,
// no, abort, close), else the only acknowledgement there is.
TssMDialogModalResult ssNoWindowAnswer(TssMDialogBtnKinds Buttons)
{
    // The order of the pairs is the priority: yes, no and cancel together answer cancel. A set
    // with none of these five kinds, such as "yes" alone, gives dmrNone.
    for (const auto& [kind, result] : {std::pair{dbkCancel, dmrCancel}, std::pair{dbkNo, dmrNo}, std::pair{dbkAbort, dmrAbort},
                                       std::pair{dbkClose, dmrClose}, std::pair{dbkOk, dmrOk}})
        if (Buttons.Contains(kind))
            return result;
    return dmrNone;
}

const char* const kBoxShownOver = "ssMessageBoxShownOver";

} // namespace

bool TakeMessageBoxShownOver(QWidget* Window)
{
    if (!Window || !Window->property(kBoxShownOver).toBool())
        return false;
    // Setting an invalid QVariant removes the dynamic property, so the next call answers false
    // until another box is shown.
    Window->setProperty(kBoxShownOver, QVariant());
    return true;
}

TssMDialogModalResult TssMessageDialog::Execute()
{
    // A program without windows (a benchmark, a batch run) cannot show a
    // box: the message goes to the error output and the answer is the one
    // that starts nothing, instead of the process aborting on a widget.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", qPrintable((Title.isEmpty() ? QString() : Title + QStringLiteral(": ")) + Msg));
        FModalResult = ssNoWindowAnswer(FButtons);
        return FModalResult;
    }
    // Climbs the owner chain to the nearest form and keeps it for the next call. If there is none,
    // the dialog gets no owner and its constructor looks at the main form.
    TComponent* c = FOwner;
    while (c && !dynamic_cast<TForm*>(c))
        c = c->Owner();
    if (c)
        FOwner = c;
    auto* form = dynamic_cast<TForm*>(c);

    std::unique_ptr<TfmMDialog> dlg(new TfmMDialog(form));
    dlg->SetCaption(Title.isEmpty() ? ApplicationTitle() : Title);
    dlg->SetHelpContext(HelpContext);
    dlg->SetMsg(Msg);
    const QString sub = SubMessage(SystemName, ErrorCode);
    if (!sub.isEmpty()) {
        dlg->SetSubMsg(sub);
        // The panel has to grow before AdjustPos, so that the sub-line below the buttons fits
        // inside it.
        dlg->ButtonPanel()->resize(dlg->ButtonPanel()->width(), dlg->ButtonPanel()->height() + dlg->SubMsgLabel()->height());
    }
    TssMDialogBtnKinds kinds = FButtons;
    // Help alone could not close the box, as its result is dmrNone, so "yes" is added.
    if (kinds.Empty() || kinds == TssMDialogBtnKinds{dbkHelp})
        kinds << dbkYes;
    dlg->SetButtons(kinds);
    dlg->Position = FPos.Position();
    if (FPos.Position() == TPosition::poDesigned)
        dlg->move(FPos.Left, FPos.Top);
    dlg->SetDefaultButton(DefaultButton);
    dlg->SetIconType(IconType);
    dlg->SetDialogColor(Color);
    dlg->AdjustPos();
    // The handler sees the final size and may change top and left, which are passed by reference;
    // it runs after AdjustPos so that its position wins.
    if (OnAdjustPos) {
        int t = dlg->y(), l = dlg->x();
        OnAdjustPos(this, t, l, dlg->height(), dlg->width());
        dlg->move(l, t);
    }
    dlg->OnShow = [d = dlg.get()](TObject*) {
        // Focus goes to the default button once the window can take it.
        if (auto* w = qobject_cast<QWidget*>(d->property("ssDefaultFocus").value<QObject*>()))
            w->setFocus();
    };
    if (OnDialogShow)
        OnDialogShow(dlg.get());
    // Read before ShowModal, while the window below is still the active one; afterwards it would
    // be the dialog itself.
    if (QWidget* over = QApplication::activeWindow())
        over->setProperty(kBoxShownOver, true);
    const TModalResult mr = dlg->ShowModal();
    // A modal result outside 0 to 11 has no matching enum value and is answered as dmrNone.
    FModalResult = mr >= dmrNone && mr <= dmrContinue ? static_cast<TssMDialogModalResult>(mr) : dmrNone;
    return FModalResult;
}
