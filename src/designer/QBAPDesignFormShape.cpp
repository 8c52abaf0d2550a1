/*
 * Edits the position and drawing style of one or several selected shapes in a modal dialog and
 * writes the result straight into the caller's property objects. Execute stores the selection, the
 * first FormActivate fills the fields through LoadProperties, and OkClick runs CheckInput before
 * writing. A mark on each input carries the state between these steps: -1 for blank because the
 * shapes differ or the field was emptied, 1 for changed by the user; only inputs marked 1 are
 * written. The enter and exit handlers set the marks by comparing with OldValue, which they all
 * share, while the change handlers only redraw the sample shape.
 */
#include "designer/QBAPDesignFormShape.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssLabel.h"
#include "designer/QBAPDesignFormCommon.h"
#include "designer/QBDMDesignForm.h"
#include "designer/QBDesignDialogParts.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "report/ssquickrpt.h"

#include <QGroupBox>
#include <QLocale>
#include <array>

namespace DD = DesignDialog;

namespace {

// The replacement for ShowModal, kept in a function-local static so that it is constructed on
// first use. It is shared by every instance of the dialog and stays empty until SetShowModalFunc
// fills it.
TFMQBAPDesignFormShape::TShowModalFunc& ShapeModalFunc()
{
    static TFMQBAPDesignFormShape::TShowModalFunc F;
    return F;
}

// The same arrangement for the colour choice: while this function is empty, PickColor falls back
// to DD::ChooseColor.
TFMQBAPDesignFormShape::TColorFunc& ShapeColorFunc()
{
    static TFMQBAPDesignFormShape::TColorFunc F;
    return F;
}

// The order must match the entries of cbxPenStyle in the constructor, because the list index is
// used directly as the array index. Index 0 has to stay the solid line: the pen handlers test for
// 0 to decide whether a width other than 1 is allowed.
const std::array<TPenStyle, 6> kPenStyles{TPenStyle::psSolid,   TPenStyle::psDash,         TPenStyle::psDot,
                                          TPenStyle::psDashDot, TPenStyle::psDashDotDot, TPenStyle::psClear};
// Parallel to the entries of cbxBrushStyle, so a pattern added or moved in one place must follow
// in the other.
const std::array<TBrushStyle, 8> kBrushStyles{TBrushStyle::bsSolid,      TBrushStyle::bsDiagCross,
                                              TBrushStyle::bsBDiagonal,  TBrushStyle::bsFDiagonal,
                                              TBrushStyle::bsCross,      TBrushStyle::bsHorizontal,
                                              TBrushStyle::bsVertical,   TBrushStyle::bsClear};
// Index of bsClear in kBrushStyles, which is also the last entry of the list. BrushStyleChange
// compares the list index with it, so it moves together with the array.
constexpr int kBrushClearItem = 7;

// Turns a stored style into a list index, for example psDot into 2. A style that is not in the
// array gives -1, which leaves the list without a selection; the handlers and OkClick skip
// negative indexes, so such a style is never used to index the array.
template <class T, std::size_t N>
int IndexIn(const std::array<T, N>& A, T V)
{
    for (std::size_t i = 0; i < N; ++i)
        if (A[i] == V)
            return int(i);
    return -1;
}

} // namespace

void TFMQBAPDesignFormShape::SetShowModalFunc(TShowModalFunc Func) { ShapeModalFunc() = std::move(Func); }
void TFMQBAPDesignFormShape::SetColorFunc(TColorFunc Func) { ShapeColorFunc() = std::move(Func); }

// Builds all controls in code, connects their handlers and calls DoCreate last, when every control
// the handlers touch exists. Nothing is loaded from the shapes here, since the selection only
// arrives with Execute.
TFMQBAPDesignFormShape::TFMQBAPDesignFormShape(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPDesignFormShape"));
    SetCaption(QStringLiteral("書式設定"));
    SetClientSize(600, 350);
    Pre_Info = std::make_unique<TPropertyClass>();
    Now_Info = std::make_unique<TPropertyClass>();
    FMAPCommon = new TFMQBAPDesignFormCommon(this);

    QGroupBox* pos = DD::Group(this, QStringLiteral("位置"), 8, 6, 280, 104);
    // Creates one edge field with its title and unit. E is a reference to the member pointer, so
    // the assignment below fills the member itself.
    auto edge = [this, pos](TssEdit*& E, const char* Name, const QString& Title, int Left, int Top) {
        DD::Caption(this, pos, Title, Left, Top + 2, 40);
        E = DD::NumberEdit(this, pos, QString::fromLatin1(Name), 4, 2, QStringLiteral("0.00"), Left + 40, Top, 70);
        DD::Caption(this, pos, QStringLiteral("㎜"), Left + 114, Top + 2, 20);
        // E is captured by value after its assignment, so the handler keeps the pointer to the new
        // field and not a reference to the parameter, which is gone once the lambda returns.
        E->OnEnter = [this, E](TObject*) { EdgeEnter(E); };
        E->OnExit = [this, E](TObject*) { EdgeExit(E); };
    };
    edge(edtSizeLeft, "edtSizeLeft", QStringLiteral("左端"), 8, 28);
    edge(edtSizeTop, "edtSizeTop", QStringLiteral("上端"), 142, 28);
    edge(edtSizeRight, "edtSizeRight", QStringLiteral("右端"), 8, 64);
    edge(edtSizeBottom, "edtSizeBottom", QStringLiteral("下端"), 142, 64);

    QGroupBox* style = DD::Group(this, QStringLiteral("図形のスタイル"), 8, 116, 280, 176);
    DD::Caption(this, style, QStringLiteral("線の種類"), 8, 28, 80);
    // The entries run parallel to kPenStyles.
    cbxPenStyle = DD::PickList(this, style, QStringLiteral("cbxPenStyle"),
                               {QStringLiteral("実線"), QStringLiteral("破線"), QStringLiteral("点線"),
                                QStringLiteral("一点鎖線"), QStringLiteral("二点鎖線"), QStringLiteral("印刷しない")},
                               92, 26, 120);
    DD::Caption(this, style, QStringLiteral("線の太さ"), 8, 62, 80);
    edtPenWidth = DD::NumberEdit(this, style, QStringLiteral("edtPenWidth"), 4, 0, QStringLiteral("0"), 92, 60, 60);
    DD::Caption(this, style, QStringLiteral("線の色"), 8, 96, 80);
    pnlPenColor = new TPanel(this, style);
    pnlPenColor->SetName(QStringLiteral("pnlPenColor"));
    pnlPenColor->SetBevelOuter(TPanelBevel::bvLowered);
    pnlPenColor->SetBounds(92, 94, 60, 26);
    pnlPenColor->SetColor(clBlack);
    btnPenColor = new TssButton(this, style);
    btnPenColor->SetName(QStringLiteral("btnPenColor"));
    btnPenColor->SetCaption(QStringLiteral("色選択"));
    btnPenColor->SetBounds(160, 92, 80, 30);
    DD::Caption(this, style, QStringLiteral("網掛け種類"), 8, 130, 80);
    cbxBrushStyle = DD::PickList(this, style, QStringLiteral("cbxBrushStyle"),
                                 {QStringLiteral("パターン１"), QStringLiteral("パターン２"), QStringLiteral("パターン３"),
                                  QStringLiteral("パターン４"), QStringLiteral("パターン５"), QStringLiteral("パターン６"),
                                  QStringLiteral("パターン７"), QStringLiteral("網掛けなし")},
                                 92, 128, 120);
    // The hatch colour sits beside the hatch pattern.
    pnlBrushColor = new TPanel(this, this);
    pnlBrushColor->SetName(QStringLiteral("pnlBrushColor"));
    pnlBrushColor->SetBevelOuter(TPanelBevel::bvLowered);
    pnlBrushColor->SetColor(clWhite);
    btnBrushColor = new TssButton(this, this);
    btnBrushColor->SetName(QStringLiteral("btnBrushColor"));
    btnBrushColor->SetCaption(QStringLiteral("色選択"));
    QGroupBox* hatch = DD::Group(this, QStringLiteral("網掛け色"), 296, 116, 296, 64);
    // The swatch and its button were created on the form and move into the group here. The bounds
    // are set after each move because they count from the corner of the parent.
    pnlBrushColor->setParent(hatch);
    pnlBrushColor->SetBounds(12, 28, 60, 26);
    btnBrushColor->setParent(hatch);
    btnBrushColor->SetBounds(80, 26, 80, 30);

    QGroupBox* image = DD::Group(this, QStringLiteral("印刷イメージ"), 296, 6, 296, 104);
    auto radio = [this, image](TRadioButton*& R, const char* Name, const QString& Cap, int Left, int Top) {
        R = new TRadioButton(this, image);
        R->SetName(QString::fromLatin1(Name));
        R->setText(Cap);
        R->SetBounds(Left, Top, 64, 24);
        // Every kind starts disabled; LoadProperties enables those that occur in the selection.
        R->SetEnabled(false);
    };
    radio(rabVertLine, "rabVertLine", QStringLiteral("縦線"), 10, 24);
    radio(rabHoriLine, "rabHoriLine", QStringLiteral("横線"), 76, 24);
    radio(rabSlashLine, "rabSlashLine", QStringLiteral("斜線"), 142, 24);
    radio(rabRect, "rabRect", QStringLiteral("四角"), 10, 54);
    radio(rabRoundRect, "rabRoundRect", QStringLiteral("角なし四角"), 76, 54);
    radio(rabOval, "rabOval", QStringLiteral("丸"), 76, 54);
    // This button has the same bounds as rabOval, so only one of the two can be visible.
    rabRoundRect->SetVisible(false);
    shpSample = new TssShape(this, image);
    shpSample->SetName(QStringLiteral("shpSample"));
    shpSample->SetBounds(212, 22, 72, 72);
    // The slash button stands for both diagonal directions, but a click on it shows the line that
    // runs down to the right.
    const std::pair<TRadioButton*, TssShapeType> kinds[] = {
        {rabVertLine, TssShapeType::stVertLine}, {rabHoriLine, TssShapeType::stHorLine},
        {rabSlashLine, TssShapeType::stRightDownLine}, {rabRect, TssShapeType::stRectangle},
        {rabRoundRect, TssShapeType::stRoundRect}, {rabOval, TssShapeType::stEllipse}};
    for (const auto& [r, k] : kinds)
        r->OnClick = [this, k = k](TObject*) { SetSampleKind(k); };

    btnDetail = new TssButton(this, this);
    btnDetail->SetName(QStringLiteral("btnDetail"));
    btnDetail->SetCaption(QStringLiteral("詳細設定"));
    btnDetail->SetBounds(296, 192, 110, 34);
    lblLinkData = DD::Caption(this, this, QStringLiteral("LinkData"), 296, 240, 70);
    cbxLinkData = DD::PickList(this, this, QStringLiteral("cbxLinkData"),
                               {QStringLiteral("UM_GOODS_CD_9"), QStringLiteral("IS_PRT_SHOHYO")}, 370, 238, 180);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(LoadStr(920));
    btnOK->SetBounds(380, 302, 100, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->SetBounds(490, 302, 100, 36);

    edtPenWidth->OnEnter = [this](TObject*) { OldValue = edtPenWidth->Text(); };
    edtPenWidth->OnExit = [this](TObject*) { PenWidthExit(); };
    cbxPenStyle->OnEnter = [this](TObject*) { ListEnter(cbxPenStyle); };
    cbxPenStyle->OnChange = [this](TObject*) { PenStyleChange(); };
    cbxPenStyle->OnExit = [this](TObject*) { PenStyleExit(); };
    cbxBrushStyle->OnEnter = [this](TObject*) { ListEnter(cbxBrushStyle); };
    cbxBrushStyle->OnChange = [this](TObject*) { BrushStyleChange(); };
    cbxBrushStyle->OnExit = [this](TObject*) { ListExit(cbxBrushStyle); };
    cbxLinkData->OnEnter = [this](TObject*) { ListEnter(cbxLinkData); };
    cbxLinkData->OnExit = [this](TObject*) { ListExit(cbxLinkData); };
    btnPenColor->OnClick = [this](TObject*) { PickColor(pnlPenColor, true); };
    btnBrushColor->OnClick = [this](TObject*) { PickColor(pnlBrushColor, false); };
    // The detail dialog receives the working copy Now_Info, not the property objects of the
    // selected shapes. OkClick later calls ChangeProperty for each shape.
    btnDetail->OnClick = [this](TObject*) { FMAPCommon->Execute(*Now_Info); };
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel->OnClick = [this](TObject*) {
        wRet = 3;
        SetModalResult(mrCancel);
        Close();
    };
    // Stays at the end, after the controls and their handlers are in place.
    DoCreate();
}

// DoDestroy is called from this destructor because the members of this class still exist here; in
// the base destructor they would already be gone.
TFMQBAPDesignFormShape::~TFMQBAPDesignFormShape() { DoDestroy(); }

// A widget that is not a TWinControl, or a null pointer, counts as unmarked and gives 0.
int TFMQBAPDesignFormShape::Mark(QWidget* Control) const
{
    auto* c = dynamic_cast<TWinControl*>(Control);
    return c ? DD::Mark(c) : 0;
}

void TFMQBAPDesignFormShape::SetMark(QWidget* Control, int Value)
{
    if (auto* c = dynamic_cast<TWinControl*>(Control))
        DD::SetMark(c, Value);
}

// Returns 13 after OK and 3 otherwise, including a missing design form or an empty selection.
// GrabList holds the caller's pointers without owning them, so the property objects must outlive
// the call.
Word TFMQBAPDesignFormShape::Execute(TFmQBDMDesignForm* LK_DMQBDesignForm, const std::vector<TPropertyClass*>& LK_Shapes)
{
    // Set before anything else, so that a window closed without either button also counts as
    // cancelled.
    wRet = 3;
    F_DM = LK_DMQBDesignForm;
    GrabList = LK_Shapes;
    if (!F_DM || GrabList.empty())
        return wRet;
    FMAPCommon->Initialize(F_DM, GrabList);
    FSaveZoom = F_DM->qckRep->Zoom();
    F_DM->qckRep->SetZoom(100);
    // Restores the zoom in its destructor, so it comes back on every way out of Execute, an
    // exception from the dialog included. The old zoom has to be read before SetZoom(100).
    struct RestoreZoom {
        TFmQBDMDesignForm* DM;
        int Zoom;
        ~RestoreZoom() { DM->qckRep->SetZoom(Zoom); }
    } restore{F_DM, FSaveZoom};
    if (ShapeModalFunc())
        ShapeModalFunc()(this);
    else
        ShowModal();
    return wRet;
}

void TFMQBAPDesignFormShape::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // A blank number has a meaning only with several shapes, where it stands for differing values.
    const bool several = GrabList.size() > 1;
    for (TssEdit* e : {edtSizeLeft, edtSizeTop, edtSizeRight, edtSizeBottom, edtPenWidth})
        e->SetNumSpaceOK(several);
    // The LinkData list is shown only in this mode; LoadProperties and OkClick test the same flag,
    // so outside it the list neither receives nor writes a value.
    const bool maker = F_DM && F_DM->IsVrmMode;
    lblLinkData->setVisible(maker);
    cbxLinkData->SetVisible(maker);
}

void TFMQBAPDesignFormShape::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Once per use: a return from the detail dialog loads nothing again.
    if (FLoaded)
        return;
    FLoaded = true;
    LoadProperties();
    edtSizeLeft->SetFocus();
}

void TFMQBAPDesignFormShape::SetSampleKind(TssShapeType Kind) { shpSample->SetShape(Kind); }

// Uses the first shape as the reference: its values go into Pre_Info, every further shape is
// compared with it, and each difference marks the input -1. The fields are filled only after the
// loop, so that a value on which the shapes disagree is not shown.
void TFMQBAPDesignFormShape::LoadProperties()
{
    if (GrabList.empty())
        return;
    const TPropertyClass& first = *GrabList.front();
    TFmQBDMDesignForm::CopyPropertyValue(first, *Pre_Info);
    TFmQBDMDesignForm::CopyPropertyValue(first, *Now_Info);
    auto kindButton = [this](TssShapeType K) -> TRadioButton* {
        switch (K) {
        case TssShapeType::stRectangle:
            return rabRect;
        case TssShapeType::stRoundRect:
            return rabRoundRect;
        case TssShapeType::stEllipse:
            return rabOval;
        case TssShapeType::stHorLine:
            return rabHoriLine;
        case TssShapeType::stVertLine:
            return rabVertLine;
        case TssShapeType::stRightUpLine:
        case TssShapeType::stRightDownLine:
            return rabSlashLine;
        default:
            return nullptr;
        }
    };
    // Enabling a kind only lets the user look at it in the sample. OkClick does not write
    // ProShapeType, so the shapes keep their kind.
    if (TRadioButton* r = kindButton(first.ProShapeType)) {
        r->SetEnabled(true);
        r->setChecked(true);
    }
    // Taken from the shape and not from the checked button, because the slash button cannot tell
    // an upward diagonal from a downward one.
    SetSampleKind(first.ProShapeType);
    const TPropertyClass& p = *Pre_Info;
    for (std::size_t i = 1; i < GrabList.size(); ++i) {
        const TPropertyClass& o = *GrabList[i];
        if (TRadioButton* r = kindButton(o.ProShapeType))
            r->SetEnabled(true);
        if (o.SizeTop != p.SizeTop)
            SetMark(edtSizeTop, -1);
        if (o.SizeLeft != p.SizeLeft)
            SetMark(edtSizeLeft, -1);
        // Right and bottom are compared as edges, not as width and height. Shapes at left 10 with
        // width 30 and at left 20 with width 20 differ in both values but share the right edge 40,
        // so that field stays filled.
        if (o.SizeLeft + o.SizeWidth != p.SizeLeft + p.SizeWidth)
            SetMark(edtSizeRight, -1);
        if (o.SizeTop + o.SizeHeight != p.SizeTop + p.SizeHeight)
            SetMark(edtSizeBottom, -1);
        if (o.ProPenWidth != p.ProPenWidth)
            SetMark(edtPenWidth, -1);
        if (o.ProPenStyle != p.ProPenStyle)
            SetMark(cbxPenStyle, -1);
        if (o.ProPenColor != p.ProPenColor)
            SetMark(pnlPenColor, -1);
        if (o.ProBrushStyle != p.ProBrushStyle)
            SetMark(cbxBrushStyle, -1);
        if (o.ProBrushColor != p.ProBrushColor)
            SetMark(pnlBrushColor, -1);
        // Tops are stored relative to the band, so shapes in different bands have no common origin
        // for the vertical fields.
        if (o.ParentType != p.ParentType || o.BandID != p.BandID)
            IsSameParent = false;
        if (o.LinkData != p.LinkData)
            SetMark(cbxLinkData, -1);
        FMAPCommon->CompareProperty(p, o);
    }
    // The two vertical fields are switched off as well as marked: CheckInput and OkClick test
    // Enabled, which keeps one band's offset from being applied to shapes in another.
    if (!IsSameParent) {
        for (TssEdit* e : {edtSizeTop, edtSizeBottom}) {
            DD::SetInputEnabled(e, false);
            SetMark(e, -1);
        }
    }
    // The fields show positions on the page, while the shapes store them from the left margin and
    // the band top. With a left margin of 10, SizeLeft 15 and SizeWidth 35 appear as left 25 and
    // right 60. OkClick does the reverse.
    TssQRPage* pg = F_DM->qckRep->Page();
    const double bandTop = F_DM->GetBandTopMargin(p.ParentType, p.BandID);
    if (Mark(edtSizeLeft) != -1)
        SetEdge(edtSizeLeft, pg->LeftMargin() + p.SizeLeft);
    if (Mark(edtSizeRight) != -1)
        SetEdge(edtSizeRight, pg->LeftMargin() + p.SizeLeft + p.SizeWidth);
    if (Mark(edtSizeTop) != -1)
        SetEdge(edtSizeTop, bandTop + p.SizeTop);
    if (Mark(edtSizeBottom) != -1)
        SetEdge(edtSizeBottom, bandTop + p.SizeTop + p.SizeHeight);
    // Starts from the sample's own pen and brush, so a property in which the shapes differ keeps
    // the sample's default look.
    TPen pen = shpSample->Pen();
    TBrush brush = shpSample->Brush();
    if (Mark(cbxPenStyle) != -1) {
        cbxPenStyle->SetItemIndex(IndexIn(kPenStyles, p.ProPenStyle));
        pen.Style = p.ProPenStyle;
    }
    if (Mark(edtPenWidth) != -1) {
        edtPenWidth->SetAsInteger(p.ProPenWidth);
        pen.Width = p.ProPenWidth;
    }
    if (Mark(pnlPenColor) != -1) {
        pnlPenColor->SetColor(p.ProPenColor);
        pen.Color = p.ProPenColor;
    }
    if (Mark(cbxBrushStyle) != -1) {
        cbxBrushStyle->SetItemIndex(IndexIn(kBrushStyles, p.ProBrushStyle));
        brush.Style = p.ProBrushStyle;
    }
    // The colour of a clear brush is not loaded, which leaves the swatch white as the constructor
    // set it.
    if (Mark(pnlBrushColor) != -1 && p.ProBrushStyle != TBrushStyle::bsClear) {
        pnlBrushColor->SetColor(p.ProBrushColor);
        brush.Color = p.ProBrushColor;
    }
    // Without a pattern there is nothing to colour, so the button is off until BrushStyleChange
    // sees another entry.
    if (brush.Style == TBrushStyle::bsClear) {
        brush.Color = clWhite;
        btnBrushColor->SetEnabled(false);
    }
    shpSample->SetPen(pen);
    shpSample->SetBrush(brush);
    FMAPCommon->DspProperty(p);
    if (F_DM->IsVrmMode && Mark(cbxLinkData) != -1)
        cbxLinkData->SetItemIndex(cbxLinkData->IndexOf(p.LinkData));
}

double TFMQBAPDesignFormShape::EdgeValue(TssEdit* E) const { return DD::EditNumber(E); }

void TFMQBAPDesignFormShape::SetEdge(TssEdit* E, double Value) { E->SetAsExtended(DD::RoundMm(Value)); }

void TFMQBAPDesignFormShape::EdgeEnter(TssEdit* E) { OldValue = E->Text(); }

// F1 as the last key puts back the text the field had on entry and leaves the mark alone. An
// emptied field is marked -1, so OK keeps each shape's own edge.
void TFMQBAPDesignFormShape::EdgeExit(TssEdit* E)
{
    if (LastKey() == VK_F1) {
        E->SetText(OldValue);
        SetLastKey(0);
        return;
    }
    if (DD::EditBlank(E)) {
        SetMark(E, -1);
        return;
    }
    bool ok = false;
    QString old = OldValue.trimmed();
    // The C locale conversion does not accept group separators, so "1,234.50" must become
    // "1234.50" first.
    old.remove(QLatin1Char(','));
    const double before = old.isEmpty() ? 0 : QLocale::c().toDouble(old, &ok);
    // Both sides are rounded before comparing, so retyping "12.50" as "12.5" does not count as a
    // change.
    if (DD::RoundMm(EdgeValue(E)) != DD::RoundMm(before))
        SetMark(E, 1);
}

// Keeps the rule that a line style other than solid goes only with width 1; PenStyleExit keeps it
// from the other side. A width of 0 or less is refused by restoring the old text and returning the
// focus.
void TFMQBAPDesignFormShape::PenWidthExit()
{
    if (LastKey() == VK_F1) {
        edtPenWidth->SetText(OldValue);
        SetLastKey(0);
        return;
    }
    if (DD::EditBlank(edtPenWidth)) {
        SetMark(edtPenWidth, -1);
        return;
    }
    const int w = int(DD::EditNumber(edtPenWidth));
    if (w <= 0) {
        edtPenWidth->SetText(OldValue);
        edtPenWidth->SetFocus();
        return;
    }
    if (edtPenWidth->Text() != OldValue) {
        SetMark(edtPenWidth, 1);
        // Entering width 3 on a dashed line switches the style to solid and marks it too, so both
        // values are written together. This also happens when the style list is blank because the
        // shapes differ: all of them become solid.
        if (w != 1 && cbxPenStyle->ItemIndex() != 0) {
            cbxPenStyle->SetItemIndex(0);
            SetMark(cbxPenStyle, 1);
        }
    }
    TPen pen = shpSample->Pen();
    pen.Width = w;
    // The style is read again from the list because the lines above may just have changed it to
    // solid.
    if (cbxPenStyle->ItemIndex() >= 0)
        pen.Style = kPenStyles[std::size_t(cbxPenStyle->ItemIndex())];
    shpSample->SetPen(pen);
}

// Runs while the user moves through the list and touches only the sample. The width field is
// adjusted in PenStyleExit, so passing over a dashed entry does not lose the width typed earlier.
void TFMQBAPDesignFormShape::PenStyleChange()
{
    const int i = cbxPenStyle->ItemIndex();
    if (i < 0)
        return;
    TPen pen = shpSample->Pen();
    pen.Style = kPenStyles[std::size_t(i)];
    // A solid line takes the width from the field, but at least 1; every other style is previewed
    // with width 1.
    pen.Width = i == 0 ? std::max(1, int(DD::EditNumber(edtPenWidth))) : 1;
    shpSample->SetPen(pen);
}

void TFMQBAPDesignFormShape::PenStyleExit()
{
    const int i = cbxPenStyle->ItemIndex();
    // ListEnter stored the index as text, so the comparison is made on text as well.
    if (i < 0 || QString::number(i) == OldValue)
        return;
    SetMark(cbxPenStyle, 1);
    // A blank width, left by shapes that differ, is also set to 1, since some of them may be
    // wider.
    if (i != 0 && (DD::EditBlank(edtPenWidth) || int(DD::EditNumber(edtPenWidth)) != 1)) {
        edtPenWidth->SetAsInteger(1);
        SetMark(edtPenWidth, 1);
    }
}

void TFMQBAPDesignFormShape::BrushStyleChange()
{
    const int i = cbxBrushStyle->ItemIndex();
    if (i < 0)
        return;
    TBrush brush = shpSample->Brush();
    brush.Style = kBrushStyles[std::size_t(i)];
    const bool clear = i == kBrushClearItem;
    // White is used only in the sample. The swatch keeps its colour, so choosing a pattern again
    // brings that colour back.
    brush.Color = clear ? clWhite : pnlBrushColor->Color();
    btnBrushColor->SetEnabled(!clear);
    shpSample->SetBrush(brush);
}

// The index is stored, not the text, and -1 stands for no selection. OldValue can be shared
// because one control has the focus at a time and each fills it on entry.
void TFMQBAPDesignFormShape::ListEnter(TssComboBox* C) { OldValue = QString::number(C->ItemIndex()); }

// A list still without a selection is left as it is, so its -1 mark survives and the differing
// values are kept.
void TFMQBAPDesignFormShape::ListExit(TssComboBox* C)
{
    const int i = C->ItemIndex();
    if (i >= 0 && QString::number(i) != OldValue)
        SetMark(C, 1);
}

// Pen selects whether the sample's pen or brush follows the swatch. A cancelled choice changes
// nothing.
void TFMQBAPDesignFormShape::PickColor(TPanel* Swatch, bool Pen)
{
    TColor c = Swatch->Color();
    const bool chosen = ShapeColorFunc() ? ShapeColorFunc()(c) : DD::ChooseColor(this, c);
    if (!chosen)
        return;
    Swatch->SetColor(c);
    // Marked even if the colour is the one already shown. With shapes of different colours,
    // confirming the swatch is thus enough to give them all that colour.
    SetMark(Swatch, 1);
    if (Pen) {
        TPen p = shpSample->Pen();
        p.Color = c;
        shpSample->SetPen(p);
    } else {
        TBrush b = shpSample->Brush();
        b.Color = c;
        shpSample->SetBrush(b);
    }
}

// Checks the fields in page positions and puts the focus on the first one that fails. Blank fields
// are skipped, as are disabled ones for the vertical edges, so the numbers read from them below
// are used only behind the has flags.
bool TFMQBAPDesignFormShape::CheckInput()
{
    TssQRPage* pg = F_DM->qckRep->Page();
    const TPropertyClass& p = *Pre_Info;
    const bool hasL = !DD::EditBlank(edtSizeLeft), hasR = !DD::EditBlank(edtSizeRight);
    const bool hasT = edtSizeTop->Enabled() && !DD::EditBlank(edtSizeTop);
    const bool hasB = edtSizeBottom->Enabled() && !DD::EditBlank(edtSizeBottom);
    const double l = EdgeValue(edtSizeLeft), r = EdgeValue(edtSizeRight);
    const double t = EdgeValue(edtSizeTop), b = EdgeValue(edtSizeBottom);
    auto refuse = [](TssEdit* E) {
        E->SetFocus();
        return false;
    };
    if (hasL && (DD::RoundMm(l) < DD::RoundMm(pg->LeftMargin()) || (hasR && r < l)))
        return refuse(edtSizeLeft);
    if (hasR && DD::RoundMm(r) > DD::RoundMm(pg->Width() - pg->RightMargin()))
        return refuse(edtSizeRight);
    // With several shapes each keeps its own left edge: a right edge to be
    // written left of one of them would give that shape a negative width.
    if (hasR && Mark(edtSizeRight) == 1) {
        for (const TPropertyClass* s : GrabList) {
            // Takes the left edge the shape will have after OK: the new one if it is to be
            // written, otherwise its own. With a margin of 10, a shape at SizeLeft 40 and a new
            // right edge of 45, the width would be 45 - 10 - 40 = -5, so the edge is refused.
            const double left = Mark(edtSizeLeft) == 1 && hasL ? l - pg->LeftMargin() : s->SizeLeft;
            if (DD::RoundMm(r - pg->LeftMargin() - left) < 0)
                return refuse(edtSizeRight);
        }
    }
    const double bandTop = F_DM->GetBandTopMargin(p.ParentType, p.BandID);
    const bool detail = p.ParentType == QLatin1String("rbDetail");
    const double bandBottom = bandTop + F_DM->GetBandHeight(p.ParentType);
    if (hasT) {
        // A shape in the detail band must stay inside that band, with 1e-9 allowed for
        // floating-point error. Elsewhere the top only has to lie at or below the top margin, so
        // it may leave its own band.
        const bool inside = detail ? bandTop <= t + 1e-9 && t <= bandBottom + 1e-9
                                   : DD::RoundMm(t) >= DD::RoundMm(pg->TopMargin());
        if (!inside || (hasB && b < t))
            return refuse(edtSizeTop);
    }
    if (hasB) {
        // Outside the detail band the lower limit is the bottom of the page footer, worked out
        // from its top and height.
        const double footBottom = F_DM->GetBandTopMargin(QStringLiteral("rbPageFooter"), p.BandID)
                                  + F_DM->GetBandHeight(QStringLiteral("rbPageFooter"));
        const bool inside = detail ? bandTop <= b + 1e-9 && b <= bandBottom + 1e-9
                                   : DD::RoundMm(b) <= DD::RoundMm(footBottom);
        if (!inside)
            return refuse(edtSizeBottom);
    }
    return true;
}

// Writes the marked values into every selected shape and then reports 13. Each Size value in
// millimetres is followed by its Pro value, calculated by the design form, so the two must be
// changed together.
void TFMQBAPDesignFormShape::OkClick()
{
    if (!CheckInput())
        return;
    TssQRPage* pg = F_DM->qckRep->Page();
    const TPropertyClass& p = *Pre_Info;
    const double bandTop = F_DM->GetBandTopMargin(p.ParentType, p.BandID);
    for (TPropertyClass* s : GrabList) {
        // Left must come before right, because the width is calculated from the SizeLeft just
        // written. With a margin of 10, left 25 gives SizeLeft 15, and right 60 then gives a width
        // of 60 - 10 - 15 = 35. If only the left edge is marked, the width stays and the shape
        // moves.
        if (Mark(edtSizeLeft) == 1) {
            s->SizeLeft = DD::RoundMm(EdgeValue(edtSizeLeft) - pg->LeftMargin());
            s->ProLeft = F_DM->GetShapeProLeft(s->SizeLeft);
        }
        if (Mark(edtSizeTop) == 1 && edtSizeTop->Enabled()) {
            s->SizeTop = DD::RoundMm(EdgeValue(edtSizeTop) - bandTop);
            s->ProTop = F_DM->GetShapeProTop(s->SizeTop);
        }
        if (Mark(edtSizeRight) == 1) {
            s->SizeWidth = DD::RoundMm(EdgeValue(edtSizeRight) - pg->LeftMargin() - s->SizeLeft);
            s->ProWidth = F_DM->GetShapeProWidth(s->SizeWidth);
        }
        // Depends on SizeTop in the same way, so it follows the top.
        if (Mark(edtSizeBottom) == 1 && edtSizeBottom->Enabled()) {
            s->SizeHeight = DD::RoundMm(EdgeValue(edtSizeBottom) - bandTop - s->SizeTop);
            s->ProHeight = F_DM->GetShapeProHeight(s->SizeHeight);
        }
        if (Mark(cbxPenStyle) == 1 && cbxPenStyle->ItemIndex() >= 0)
            s->ProPenStyle = kPenStyles[std::size_t(cbxPenStyle->ItemIndex())];
        if (Mark(edtPenWidth) == 1)
            s->ProPenWidth = int(DD::EditNumber(edtPenWidth));
        if (Mark(pnlPenColor) == 1)
            s->ProPenColor = pnlPenColor->Color();
        if (Mark(cbxBrushStyle) == 1 && cbxBrushStyle->ItemIndex() >= 0)
            s->ProBrushStyle = kBrushStyles[std::size_t(cbxBrushStyle->ItemIndex())];
        if (Mark(pnlBrushColor) == 1)
            s->ProBrushColor = pnlBrushColor->Color();
        // Called for every shape without a mark test here; the settings behind the detail button
        // are handled by FMAPCommon.
        FMAPCommon->ChangeProperty(*s);
        if (F_DM->IsVrmMode && Mark(cbxLinkData) == 1)
            s->LinkData = cbxLinkData->Text();
    }
    wRet = 13;
    SetModalResult(mrOk);
    Close();
}

// The focused control is offered to ComboKey first; a key it handles does not reach the form's
// general key handling.
void TFMQBAPDesignFormShape::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (DD::ComboKey(focusWidget(), Key, Shift))
        return;
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
