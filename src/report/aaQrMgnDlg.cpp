/*
 * Two modal dialogs let the user set a print offset, and in the second one also a stretch, while a
 * small picture of the paper shows the effect. Values come in as text before the dialog is shown;
 * FormShow clamps them, sets the limits and attaches the change handlers, and the getters read the
 * edits again. Each offset lives both in its edit and, in tenths of a millimetre, in an up-down,
 * and clicks, keys, typing and dragging keep the two in step before PlacePaper moves the picture.
 * Flags mute the change handlers while code fills the edits. The stretch dialog reuses the
 * controls of the first, rearranges them by name and resizes the same picture.
 */
#include "report/aaQrMgnDlg.h"

#include "controls/ssEdit.h"
#include "controls/ssFormStyle.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Shape.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/UpDown.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// Trunc(value x 10): tenths of a millimetre, cut toward zero.
int AaQrMgnDlgTenths(Currency Value)
{
    // Raw counts ten-thousandths, so 2.57 is 25700 and gives 25, and -2.57 gives -25. Dividing
    // integers avoids the binary error of 2.57 * 10 in floating point.
    return static_cast<int>(Value.Raw() / 1000);
}

Currency AaQrMgnDlgFromTenths(int Tenths)
{
    // Widened before the multiplication, so that it cannot overflow int. 25 tenths become 25000,
    // which is 2.5.
    return Currency::FromRaw(static_cast<std::int64_t>(Tenths) * 1000);
}

// The owner is the dialog even where the parent is a panel. The name matters too: the stretch
// dialog finds several of these controls through FindComponent.
TLabel* AaQrMgnDlgLabel(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int L, int T,
                        int W, int H)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetName(Name);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, H);
    return l;
}

TssEdit* AaQrMgnDlgEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int L, int T)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(imNumeric);
    e->SetAlignment(TAlignment::taRightJustify);
    e->SetMaxLenSeisu(4);
    e->SetMaxLenSyosu(1);
    e->SetMaxLenMoji(6);
    e->SetNumFormat(QStringLiteral("0.0"));
    e->setGeometry(L, T, 60, 24);
    return e;
}

TShape* AaQrMgnDlgGuide(TComponent* Owner, QWidget* Parent, const QString& Name)
{
    auto* s = new TShape(Owner, Parent);
    s->SetName(Name);
    TPen pen;
    pen.Style = TPenStyle::psDot;
    pen.Width = 1;
    s->SetPen(pen);
    return s;
}

} // namespace

// ---- TaaMarginDialog ----

TaaMarginDialog::TaaMarginDialog(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // The controls are built before DoCreate, so that whatever it sets off finds them in place.
    BuildControls();
    DoCreate();
}

// For derived dialogs: it builds the shared controls but leaves out DoCreate, which the derived
// constructor has to call after making its own controls.
TaaMarginDialog::TaaMarginDialog(TComponent* AOwner, TNoCreate) : TFMWGPR_031(AOwner)
{
    BuildControls();
}

void TaaMarginDialog::BuildControls()
{
    SetCaption(QStringLiteral("印字の調整"));
    SetClientSize(407, 496);
    QFont f(QStringLiteral("ＭＳ ゴシック"));
    f.setPixelSize(16);
    setFont(f);
    KeyPreview = true;
    // Enter goes on from OK and ｷｬﾝｾﾙ as from the edits; Space or a click
    // presses them.
    EnterPressesButton = false;

    AaQrMgnDlgLabel(this, this, QStringLiteral("lblTop"), QStringLiteral("上下"), 16, 16, 40, 24);
    edtTopMargin = AaQrMgnDlgEdit(this, this, QStringLiteral("edtTopMargin"), 60, 14);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblTopMM"), QStringLiteral("mm"), 124, 16, 30, 24);
    lblUDMinMax = AaQrMgnDlgLabel(this, this, QStringLiteral("lblUDMinMax"), QString(), 160, 16, 200, 24);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblLeft"), QStringLiteral("左右"), 16, 46, 40, 24);
    edtLeftMargin = AaQrMgnDlgEdit(this, this, QStringLiteral("edtLeftMargin"), 60, 44);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblLeftMM"), QStringLiteral("mm"), 124, 46, 30, 24);
    lblLRMinMax = AaQrMgnDlgLabel(this, this, QStringLiteral("lblLRMinMax"), QString(), 160, 46, 200, 24);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblExplain"),
                    QStringLiteral("　印字位置を上下0.1mm単位で左右0.1mm単位で調整") + QStringLiteral("\r\n") +
                        QStringLiteral("できます。"),
                    16, 76, 380, 40);

    ssPanel5 = new TPanel(this, this);
    ssPanel5->SetName(QStringLiteral("ssPanel5"));
    ssPanel5->setGeometry(16, 120, 375, 320);
    ssPanel1 = new TPanel(this, ssPanel5);
    ssPanel1->SetName(QStringLiteral("ssPanel1"));
    ssPanel1->SetBevelOuter(TPanelBevel::bvLowered);
    ssPanel1->SetColor(clWhite);
    ssPanel1->setGeometry(8, 8, 294, 283);
    // The place and the side of 150 return as plain numbers in FormShow (70 and 66) and in
    // PlacePaper (150), so they have to be changed together.
    lblPaper = AaQrMgnDlgLabel(this, ssPanel1, QStringLiteral("lblPaper"), QString(), 70, 66, 150, 150);
    lblPaper->setFrameShape(QFrame::Box);
    shpHorizontal1 = AaQrMgnDlgGuide(this, ssPanel1, QStringLiteral("shpHorizontal1"));
    shpHorizontal2 = AaQrMgnDlgGuide(this, ssPanel1, QStringLiteral("shpHorizontal2"));
    shpVertical1 = AaQrMgnDlgGuide(this, ssPanel1, QStringLiteral("shpVertical1"));
    shpVertical2 = AaQrMgnDlgGuide(this, ssPanel1, QStringLiteral("shpVertical2"));
    updUpDown = new TUpDown(this, ssPanel5);
    updUpDown->SetName(QStringLiteral("updUpDown"));
    updUpDown->setGeometry(308, 8, 24, 283);
    updLeftRight = new TUpDown(this, ssPanel5);
    updLeftRight->SetName(QStringLiteral("updLeftRight"));
    updLeftRight->SetOrientation(TUDOrientation::udHorizontal);
    updLeftRight->setGeometry(8, 294, 294, 22);
    auto* m1 = AaQrMgnDlgLabel(this, ssPanel5, QStringLiteral("lblMinusTop"), QStringLiteral("－"), 336, 8, 20, 20);
    m1->setStyleSheet(QStringLiteral("color: blue"));
    auto* m2 = AaQrMgnDlgLabel(this, ssPanel5, QStringLiteral("lblMinusLeft"), QStringLiteral("－"), 8, 298, 20, 20);
    m2->setStyleSheet(QStringLiteral("color: blue"));
    auto* p1 = AaQrMgnDlgLabel(this, ssPanel5, QStringLiteral("lblPlus"), QStringLiteral("＋"), 336, 296, 20, 20);
    p1->setStyleSheet(QStringLiteral("color: red"));

    btnOk = new TButton(this, this);
    btnOk->SetName(QStringLiteral("btnOk"));
    btnOk->SetCaption(QStringLiteral("OK"));
    btnOk->ModalResult = mrOk;
    btnOk->setGeometry(200, 452, 90, 30);
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->ModalResult = mrCancel;
    btnCancel->setGeometry(300, 452, 90, 30);

    // The step is passed as towards Max or towards Min; UpDownClicked turns it round for the
    // reversed vertical range.
    updUpDown->OnClick = [this](TObject*, TUDBtnType b) {
        UpDownClicked(updUpDown, edtTopMargin, b == TUDBtnType::btNext ? 1 : -1);
    };
    updLeftRight->OnClick = [this](TObject*, TUDBtnType b) {
        UpDownClicked(updLeftRight, edtLeftMargin, b == TUDBtnType::btNext ? 1 : -1);
    };
    edtTopMargin->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { OffsetEditKey(edtTopMargin, updUpDown, Key); };
    edtLeftMargin->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        OffsetEditKey(edtLeftMargin, updLeftRight, Key);
    };
    // Leaving an edit brings picture and up-down in line with its text whatever FHandlersOn says;
    // only the OnChange handlers look at that flag.
    edtTopMargin->OnExit = [this](TObject*) { OffsetEditChanged(edtTopMargin, updUpDown); };
    edtLeftMargin->OnExit = [this](TObject*) { OffsetEditChanged(edtLeftMargin, updLeftRight); };
    lblPaper->installEventFilter(this);
    // The dialog is left through OK or ｷｬﾝｾﾙ only: no close command.
    TssWin7Utils::EnableSysMenuClose(this, false);
    // The guide lines are 1 pixel thin (the limits are the members' defaults).
}

// Dragging is worked out from the press and release points alone, and the picture jumps to its new
// place on release. The event is still passed on to the base class afterwards.
bool TaaMarginDialog::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == lblPaper && Event->type() == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent*>(Event)->position().toPoint();
        DragX = p.x();
        DragY = p.y();
    } else if (Watched == lblPaper && Event->type() == QEvent::MouseButtonRelease) {
        // The picture stays put while the button is down, so the release
        // point in its own coordinates measures the movement.
        const QPoint p = static_cast<QMouseEvent*>(Event)->position().toPoint();
        // Each axis is handled on its own, and PlacePaper runs after both, when both up-downs hold
        // their new positions.
        const int left = lblPaper->x();
        const int top = lblPaper->y();
        PaperDropped(p.x() - DragX, left, iDefaultLeft, LeftMin, LeftMax, updLeftRight, edtLeftMargin);
        PaperDropped(p.y() - DragY, top, iDefaultTop, TopMin, TopMax, updUpDown, edtTopMargin);
        PlacePaper();
    }
    return TFMWGPR_031::eventFilter(Watched, Event);
}

// Turns a drag along one axis into an offset, at one pixel for 0.1 mm. With Rest 70, Current 75
// and Moved 12 the place is 87, the position 17 and the edit shows 1.7. An axis without movement
// keeps its text as typed.
void TaaMarginDialog::PaperDropped(int Moved, int Current, int Rest, Currency Min, Currency Max, TUpDown* UpDown,
                                   TssEdit* Edit)
{
    if (Moved == 0)
        return;
    // The limits are turned into pixels around the resting place, so a drag beyond them stops at
    // the limit. Min must not be above Max here, as std::clamp requires.
    const int place = std::clamp(Current + Moved, Rest + AaQrMgnDlgTenths(Min), Rest + AaQrMgnDlgTenths(Max));
    UpDown->SetPosition(place - Rest);
    // Filling the edit can fire OnChange, which would parse the text and set the position again.
    // The old state is put back rather than true, so a caller that has already muted the handlers
    // stays muted.
    const bool on = FHandlersOn;
    FHandlersOn = false;
    Edit->SetAsCurrency(AaQrMgnDlgFromTenths(UpDown->Position()));
    FHandlersOn = on;
}

TaaMarginDialog::~TaaMarginDialog()
{
    DoDestroy();
}

// Both limits are allowed values.
Currency TaaMarginDialog::Clamp(Currency Value, Currency Min, Currency Max)
{
    if (Value > Max)
        return Max;
    if (Value < Min)
        return Min;
    return Value;
}

// Thousands separators are removed first, so "1,234.5" reads as 1234.5. Empty or unreadable text,
// such as a lone "-", counts as 0, and the result is not checked against limits.
Currency TaaMarginDialog::EditValue(const TssEdit* Edit)
{
    bool ok = false;
    const double v = Edit->Text().trimmed().remove(u',').toDouble(&ok);
    return ok ? Currency(v) : Currency();
}

// Limits of -10 and 10 give "(-10.0 ～ 10.0)".
QString TaaMarginDialog::RangeText(Currency Min, Currency Max)
{
    return QStringLiteral("(") + FormatFloat(QStringLiteral("#,##0.0"), Min.ToDouble()) + QStringLiteral(" ～ ") +
           FormatFloat(QStringLiteral("#,##0.0"), Max.ToDouble()) + QStringLiteral(")");
}

// To be called before the dialog is shown, because FormShow takes the starting values from these
// texts. The format keeps a second decimal where there is one: 2.5 gives "2.5", 2.25 gives "2.25".
void TaaMarginDialog::SetValues(Currency Top, Currency Left)
{
    // Plain text: the edit's limits are set only when the dialog is shown,
    // after the values have been clamped.
    edtTopMargin->SetText(FormatFloat(QStringLiteral("0.0#"), Top.ToDouble()));
    edtLeftMargin->SetText(FormatFloat(QStringLiteral("0.0#"), Left.ToDouble()));
}

// The edit's text is the value handed back; the up-down position is only its counterpart in whole
// tenths.
Currency TaaMarginDialog::TopValue() const
{
    return EditValue(edtTopMargin);
}

Currency TaaMarginDialog::LeftValue() const
{
    return EditValue(edtLeftMargin);
}

void TaaMarginDialog::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The print-position dialogs open in the middle of the screen every
    // time, not where they were left.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // On a second showing the OnChange handlers of the first are still attached, so they are muted
    // while the edits and ranges are set up.
    FHandlersOn = false;
    lblPaper->setCursor(Qt::SizeAllCursor);
    // Read and clamped before the edits get their limits, then written back below.
    const Currency top = Clamp(EditValue(edtTopMargin), TopMin, TopMax);
    const Currency left = Clamp(EditValue(edtLeftMargin), LeftMin, LeftMax);
    edtTopMargin->SetNumLimitMin(TopMin.ToDouble());
    edtTopMargin->SetNumLimitMax(TopMax.ToDouble());
    edtLeftMargin->SetNumLimitMin(LeftMin.ToDouble());
    edtLeftMargin->SetNumLimitMax(LeftMax.ToDouble());
    edtTopMargin->SetAsCurrency(top);
    edtLeftMargin->SetAsCurrency(left);
    // Reversed: the up arrow lowers the position, the top offset, and so
    // moves the print up.
    updUpDown->SetMin(AaQrMgnDlgTenths(TopMax));
    // For the vertical up-down Min now holds the larger number. Code that checks its range
    // therefore has to sort the two first, as UpDownClicked and OffsetEditChanged do.
    updUpDown->SetMax(AaQrMgnDlgTenths(TopMin));
    updLeftRight->SetMin(AaQrMgnDlgTenths(LeftMin));
    updLeftRight->SetMax(AaQrMgnDlgTenths(LeftMax));
    updUpDown->SetPosition(0);
    updLeftRight->SetPosition(0);
    lblUDMinMax->SetCaption(RangeText(TopMin, TopMax));
    lblLRMinMax->SetCaption(RangeText(LeftMin, LeftMax));
    // The resting place of the picture, where the offset is 0; it has to match the bounds given to
    // lblPaper in BuildControls.
    iDefaultTop = 66;
    iDefaultLeft = 70;
    updUpDown->SetPosition(AaQrMgnDlgTenths(top));
    updLeftRight->SetPosition(AaQrMgnDlgTenths(left));
    PlacePaper();
    // Attached last, so filling the edits does not move the picture.
    edtTopMargin->OnChange = [this](TObject*) {
        if (FHandlersOn)
            OffsetEditChanged(edtTopMargin, updUpDown);
    };
    edtLeftMargin->OnChange = [this](TObject*) {
        if (FHandlersOn)
            OffsetEditChanged(edtLeftMargin, updLeftRight);
    };
    FHandlersOn = true;
}

// Shows the two up-down positions as the place of the picture, one pixel for each 0.1 mm: a left
// offset of 2.5 mm is position 25 and puts it at x = 95. Whoever changes a position has to call
// this afterwards.
void TaaMarginDialog::PlacePaper()
{
    lblPaper->move(iDefaultLeft + updLeftRight->Position(), iDefaultTop + updUpDown->Position());
    // Dotted guides along the resting edges of the picture.
    shpHorizontal1->setGeometry(0, iDefaultTop, ssPanel1->width(), 1);
    // The far guides stay 150 pixels from the near ones even when the stretch dialog resizes the
    // picture, so they show how far its edges have gone from the unstretched size.
    shpHorizontal2->setGeometry(0, iDefaultTop + 150, ssPanel1->width(), 1);
    shpVertical1->setGeometry(iDefaultLeft, 0, 1, ssPanel1->height());
    shpVertical2->setGeometry(iDefaultLeft + 150, 0, 1, ssPanel1->height());
    ssPanel1->update();
}

// Takes one click on an arrow as a step of 0.1 mm. For the vertical up-down at position 5 the up
// arrow arrives as 1, is turned into -1 and leaves position 4, so the edit shows 0.4.
void TaaMarginDialog::UpDownClicked(TUpDown* UpDown, TssEdit* Edit, int Step)
{
    // The click comes before the up-down stores its new position. The
    // arrows go towards Max and Min: the vertical range is reversed, so
    // its up arrow lowers the top offset and moves the print up.
    if (UpDown->Min() > UpDown->Max())
        Step = -Step;
    // Sorted, because the reversed range has its larger number in Min.
    const int lo = std::min(UpDown->Min(), UpDown->Max());
    const int hi = std::max(UpDown->Min(), UpDown->Max());
    const int p = UpDown->Position() + Step;
    // A click beyond either end changes neither the position nor the text.
    if (p < lo || p > hi)
        return;
    UpDown->SetPosition(p);
    const bool on = FHandlersOn;
    FHandlersOn = false;
    Edit->SetAsCurrency(AaQrMgnDlgFromTenths(p));
    FHandlersOn = on;
    PlacePaper();
}

// In both edits the Up key raises the number and the Down key lowers it. There is no reversal as
// for the arrows: in the vertical edit Up increases the offset and moves the picture down.
void TaaMarginDialog::OffsetEditKey(TssEdit* Edit, TUpDown* UpDown, Word& Key)
{
    if (Key != VK_UP && Key != VK_DOWN)
        return;
    UpDown->SetPosition(UpDown->Position() + (Key == VK_UP ? 1 : -1));
    // Clearing the key marks it as handled, so the edit does not act on it as well.
    Key = 0;
    const bool on = FHandlersOn;
    FHandlersOn = false;
    // Filled from the position the up-down reports after the change, not from the sum, so text and
    // position agree.
    Edit->SetAsCurrency(AaQrMgnDlgFromTenths(UpDown->Position()));
    FHandlersOn = on;
    PlacePaper();
}

// Follows the text while it is typed and when the edit is left. It only reads the text and never
// rewrites it, so typing is not disturbed and OnChange is not fired again from here.
void TaaMarginDialog::OffsetEditChanged(TssEdit* Edit, TUpDown* UpDown)
{
    const QString t = Edit->Text().trimmed();
    // An empty edit or a lone "-" is a number still being typed; it counts as 0 and is not
    // selected, as the next key would then replace the minus sign.
    if (t.isEmpty() || t == QStringLiteral("0") || t == QStringLiteral("-")) {
        UpDown->SetPosition(0);
    } else {
        bool ok = false;
        const double v = QString(t).remove(u',').toDouble(&ok);
        // The range is held in tenths and is divided back to millimetres for the comparison. A
        // value within it is cut to whole tenths, so 1.25 gives position 12. Otherwise the
        // position stays and the text is selected for retyping.
        if (ok && v >= std::min(UpDown->Min(), UpDown->Max()) / 10.0 &&
            v <= std::max(UpDown->Min(), UpDown->Max()) / 10.0)
            UpDown->SetPosition(AaQrMgnDlgTenths(Currency(v)));
        else
            Edit->SelectAll();
    }
    PlacePaper();
}

// ---- TaaMarginSrchDialog ----

TaaMarginSrchDialog::TaaMarginSrchDialog(TComponent* AOwner) : TaaMarginDialog(AOwner, TNoCreate{})
{
    // The base constructor has already built the offset controls in the narrow layout; from here
    // on they are moved and the second column is added.
    SetClientSize(777, 433);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblHead1"), QStringLiteral("１．印字位置の調整"), 16, 2, 300, 20);
    // The offset part stands under its heading, its rows closer together
    // than in the offset dialog, so that the picture with its up-downs fits
    // the lower height.
    const struct {
        const char* Name;
        int Top;
    } offsetPart[] = {{"lblTop", 24},       {"edtTopMargin", 22}, {"lblTopMM", 24},  {"lblUDMinMax", 24},
                      {"lblLeft", 50},      {"edtLeftMargin", 48}, {"lblLeftMM", 50}, {"lblLRMinMax", 50},
                      {"lblExplain", 74},   {"ssPanel5", 108}};
    // Only the vertical place changes. A name that is not found gives null and is skipped
    // silently, so renaming a control in BuildControls leaves it at its old place.
    for (const auto& c : offsetPart)
        if (auto* w = dynamic_cast<QWidget*>(FindComponent(QString::fromLatin1(c.Name))))
            w->move(w->x(), c.Top);
    // From 74 a height of 32 ends at 106, just above the panel at 108; the former 40 would run
    // into it. The panel, 320 high, ends at 428 within the client height of 433.
    if (auto* w = dynamic_cast<QWidget*>(FindComponent(QStringLiteral("lblExplain"))))
        w->resize(w->width(), 32);
    // Left edge of the second column; the first ends at 396.
    const int x = 410;
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblHead2"), QStringLiteral("２．印字領域の調整"), x, 2, 300, 20);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblExplain2"),
                    QStringLiteral("　用紙の左上の角を起点として印字領域を上下0.1mm") + QStringLiteral("\r\n") +
                        QStringLiteral("単位、左右0.1mm単位で伸縮できます。"),
                    x, 24, 360, 40);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblVStretch"), QStringLiteral("縦方向の調整幅"), x, 66, 120, 24);
    edtVStretch = AaQrMgnDlgEdit(this, this, QStringLiteral("edtVStretch"), x + 124, 64);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblVStretchMM"), QStringLiteral("mm"), x + 188, 66, 30, 24);
    lblUpPitchMinMax = AaQrMgnDlgLabel(this, this, QStringLiteral("lblUpPitchMinMax"), QString(), x + 220, 66, 140, 24);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblHStretch"), QStringLiteral("横方向の調整幅"), x, 96, 120, 24);
    edtHStretch = AaQrMgnDlgEdit(this, this, QStringLiteral("edtHStretch"), x + 124, 94);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblHStretchMM"), QStringLiteral("mm"), x + 188, 96, 30, 24);
    lblLeftPitchMinMax =
        AaQrMgnDlgLabel(this, this, QStringLiteral("lblLeftPitchMinMax"), QString(), x + 220, 96, 140, 24);
    AaQrMgnDlgLabel(this, this, QStringLiteral("lblNote"),
                    QStringLiteral("　(注)上に縮める場合は、「縦方向の調整幅」に") + QStringLiteral("\r\n") +
                        QStringLiteral("　　　マイナス入力してください。") + QStringLiteral("\r\n") +
                        QStringLiteral("　　　左に縮める場合は、「横方向の調整幅」に") + QStringLiteral("\r\n") +
                        QStringLiteral("　　　マイナス入力してください。"),
                    x, 130, 360, 80);
    btnOk->move(570, 390);
    btnCancel->move(670, 390);
    // The stretch edits are made after the buttons; the focus takes them
    // in the order they stand, before OK and ｷｬﾝｾﾙ.
    setTabOrder(edtLeftMargin, edtVStretch);
    // Each call puts its second control right after its first, so the chain has to be built in
    // this order.
    setTabOrder(edtVStretch, edtHStretch);
    setTabOrder(edtHStretch, btnOk);
    setTabOrder(btnOk, btnCancel);
    // The limits are read when a key is pressed, not when the handler is attached.
    edtVStretch->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        StretchEditKey(edtVStretch, VStretchMin, VStretchMax, Key);
    };
    edtHStretch->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        StretchEditKey(edtHStretch, HStretchMin, HStretchMax, Key);
    };
    FlblPaperSizeInitialized = false;
    // Comes last, as the base constructor used here has left it out.
    DoCreate();
}

TaaMarginSrchDialog::~TaaMarginSrchDialog()
{
    DoDestroy();
}

void TaaMarginSrchDialog::SetStretchValues(Currency Vertical, Currency Horizontal)
{
    edtVStretch->SetText(FormatFloat(QStringLiteral("0.0#"), Vertical.ToDouble()));
    edtHStretch->SetText(FormatFloat(QStringLiteral("0.0#"), Horizontal.ToDouble()));
}

Currency TaaMarginSrchDialog::VStretchValue() const
{
    return EditValue(edtVStretch);
}

Currency TaaMarginSrchDialog::HStretchValue() const
{
    return EditValue(edtHStretch);
}

// The base part runs first and places the picture; the stretch part then only changes its size.
void TaaMarginSrchDialog::FormShow(TObject* Sender)
{
    TaaMarginDialog::FormShow(Sender);
    FStretchHandlersOn = false;
    const Currency vs = Clamp(EditValue(edtVStretch), VStretchMin, VStretchMax);
    const Currency hs = Clamp(EditValue(edtHStretch), HStretchMin, HStretchMax);
    // The unstretched size is taken at the first showing only. Later the picture may still have
    // its stretched size, say 160 instead of 150, and taking that as the base would add the
    // stretch twice.
    if (!FlblPaperSizeInitialized) {
        iDefaultHeight = lblPaper->height();
        iDefaultWidth = lblPaper->width();
    }
    FlblPaperSizeInitialized = true;
    edtVStretch->SetNumLimitMin(VStretchMin.ToDouble());
    edtVStretch->SetNumLimitMax(VStretchMax.ToDouble());
    edtHStretch->SetNumLimitMin(HStretchMin.ToDouble());
    edtHStretch->SetNumLimitMax(HStretchMax.ToDouble());
    edtVStretch->SetAsCurrency(vs);
    edtHStretch->SetAsCurrency(hs);
    lblUpPitchMinMax->SetCaption(RangeText(VStretchMin, VStretchMax));
    lblLeftPitchMinMax->SetCaption(RangeText(HStretchMin, HStretchMax));
    edtVStretch->OnChange = [this](TObject*) {
        if (FStretchHandlersOn)
            SizePaper();
    };
    edtHStretch->OnChange = [this](TObject*) {
        if (FStretchHandlersOn)
            SizePaper();
    };
    FStretchHandlersOn = true;
    // The handlers were muted while the edits were filled, so the picture is sized here
    // explicitly.
    SizePaper();
}

// Shows the stretch as the size of the picture, at 5 pixels for each millimetre, half the scale
// used for the offset. The top left corner stays, so it grows to the right and downwards.
void TaaMarginSrchDialog::SizePaper()
{
    if (!FlblPaperSizeInitialized)
        return;
    auto valid = [](TssEdit* e, double& v) {
        bool ok = false;
        v = e->Text().trimmed().remove(u',').toDouble(&ok);
        return ok;
    };
    double h = 0;
    double v = 0;
    int width = lblPaper->width();
    int height = lblPaper->height();
    // Computed from the unstretched width, not the current one, so repeated calls do not add up.
    // The product is cut toward zero: 2 mm gives 150 + 10 = 160 and 0.3 mm only 1 pixel more.
    // Unreadable text keeps the current width and is selected, unless it is empty or a lone "-",
    // which is still being typed.
    if (valid(edtHStretch, h))
        width = iDefaultWidth + static_cast<int>(std::trunc(h * 5));
    else if (edtHStretch->Text().trimmed() != QStringLiteral("-") && !edtHStretch->Text().trimmed().isEmpty())
        edtHStretch->SelectAll();
    if (valid(edtVStretch, v))
        height = iDefaultHeight + static_cast<int>(std::trunc(v * 5));
    else if (edtVStretch->Text().trimmed() != QStringLiteral("-") && !edtVStretch->Text().trimmed().isEmpty())
        edtVStretch->SelectAll();
    lblPaper->resize(width, height);
}

// Steps a stretch by 0.1 mm with the Up and Down keys, counting from the text rather than from an
// up-down, as these edits have none.
void TaaMarginSrchDialog::StretchEditKey(TssEdit* Edit, Currency Min, Currency Max, Word& Key)
{
    if (Key != VK_UP && Key != VK_DOWN)
        return;
    const bool up = Key == VK_UP;
    // Cleared before the text is checked, so the key is used up even when no step can be made.
    Key = 0;
    bool ok = false;
    const double d = Edit->Text().trimmed().remove(u',').toDouble(&ok);
    if (!ok) {
        Edit->SelectAll();
        return;
    }
    const Currency step = Currency::FromRaw(1000); // 0.1 mm
    Currency v(d);
    // At the maximum, Up changes nothing. A typed value outside the range comes back inside it:
    // with limits -10 and 10, Up from -50 gives -9.9 and Down from 50 gives 9.9.
    if (up) {
        // Not above the maximum, not below minimum + 0.1.
        v = Clamp(v + step, Min + step, Max);
    } else {
        // Not below the minimum, not above maximum - 0.1.
        v = Clamp(v - step, Min, Max - step);
    }
    Edit->SetAsCurrency(v);
    // The change handler may already have sized the picture; a second run gives the same size,
    // since it starts from the unstretched one.
    SizePaper();
}
