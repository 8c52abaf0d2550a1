/*
 * A date entry control built from separate parts (era, year, month, day), each an input field or,
 * when read-only, a label. The parts' key and change handlers pass the focus along; leaving the
 * control with FDateCheck set runs the checks, and a bad part takes the focus back. Date() gathers
 * the parts into FssIDDate, whose setters write the values back into the parts, while SetDate
 * writes to the parts directly. The era has to be written before the year, because a change of era
 * can switch the year kind and empty the year field. LayoutParts places whichever parts exist.
 */
#include "controls/ssInputDate.h"

#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "controls/ssIme.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/WalkProbe.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>

// The control set's own texts.
namespace {
const QString idtTextYear = QStringLiteral("年");
const QString idtTextNendo = QStringLiteral("年度");
const QString idtTextMonth = QStringLiteral("月");
const QString idtTextDay = QStringLiteral("日");
// This word and 末 below are values as well as display text: the year and day parts are compared
// with them when they are read, 元 standing for era year 1 and 末 for the last day of the month.
const QString idtTextGannen = QStringLiteral("元");
const QString idtTextMatubi = QStringLiteral("末");
const QString idtTextSeireki = QStringLiteral("西暦");
const QString idtTextSei = QStringLiteral("西");

// Accepts ASCII digits alone. Empty text, blanks, 元 and 末 all give false, so PartChange does not
// take them for a finished number.
bool idtAllDigits(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

// A missing label, an empty caption and a caption that is no number all give 0, the value for an
// empty part. The trim takes off the blank that pads one digit, so " 5" reads as 5.
int idtLabelNumber(const TLabel* l)
{
    return l ? l->Caption().trimmed().toInt() : 0;
}
} // namespace

// ---- TssIDDate ----

void TssIDDate::WriteYear()
{
    if (!FOwner)
        return;
    if (FOwner->NenType() == ntYYYY) {
        FOwner->SetInputYear(GetYYYY());
    } else if (FOwner->EnabledNengo()) {
        // The era first: it can change the year kind through SwitchYearKindByEra, and SetNenType
        // then empties the year field. A year written before it would be lost.
        FOwner->SetInputNengoIndex(GetNengoIndex());
        FOwner->SetInputYear(GetYY());
    } else {
        FOwner->SetInputYear(GetNengoIndex() > 0 ? GetYY() : GetYYYY());
    }
}

// The base call changes the value alone. Running the result through this class's own setters is
// what carries it into the parts.
void TssIDDate::SetDateTime(TDateTime Value)
{
    TssDate::SetDateTime(Value);
    if (!FOwner)
        return;
    SetYYYY(GetYYYY());
    SetMM(GetMM());
    SetDD(GetDD());
}

void TssIDDate::SetNengoIndex(int Value)
{
    TssDate::SetNengoIndex(Value);
    if (FOwner)
        FOwner->SetInputNengoIndex(GetNengoIndex());
}

void TssIDDate::SetYYYY(int Value)
{
    TssDate::SetYYYY(Value);
    WriteYear();
}

void TssIDDate::SetYY(int Value)
{
    TssDate::SetYY(Value);
    WriteYear();
}

// The raw Value goes to the part, and SetInputMonth shows anything outside 1 to 12 as blank.
void TssIDDate::SetMM(int Value)
{
    TssDate::SetMM(Value);
    if (FOwner)
        FOwner->SetInputMonth(Value);
}

void TssIDDate::SetDD(int Value)
{
    TssDate::SetDD(Value);
    if (FOwner)
        FOwner->SetInputDay(Value);
}

void TssIDDate::SetSeirekiINT(int Value)
{
    if (Value < 0)
        Value = 0;
    TssDate::SetSeirekiINT(Value);
    if (!FOwner)
        return;
    // The number is read as yyyymmdd: 20240315 gives 20240315 / 10000 = 2024, then 315 / 100 = 3,
    // then 15. A negative Value has become 0 by now, which gives 0 for all three.
    SetYYYY(Value / 10000);
    SetMM(Value % 10000 / 100);
    SetDD(Value % 100);
}

void TssIDDate::Assign(const TssDate& Source)
{
    // All three values are read before the first write, so a Source that is this same object is
    // not changed halfway through.
    const int y = Source.GetYYYY();
    const int m = Source.GetMM();
    const int d = Source.GetDD();
    SetDD(d);
    SetMM(m);
    SetYYYY(y);
}

// ---- construction ----

TssCustomInputDate::TssCustomInputDate(TComponent* AOwner, QWidget* parent)
    : TPanel(AOwner, parent), FMaxDate(std::make_unique<TssPropDate>()), FMinDate(std::make_unique<TssPropDate>()),
      FssIDDate(std::make_unique<TssIDDate>(this)), FVirtualDate(std::make_unique<TssDate>()),
      FConstVirtualDate(std::make_unique<TssDate>())
{
    // The panel itself is never a tab stop; its parts are. It shows no
    // focus either: a focus put on it (a screen's setFocus, also after a
    // refused date) goes on to the part it enters (eventFilter).
    setFocusPolicy(Qt::NoFocus);
    installEventFilter(this);
    SetCaption(QStringLiteral(" "));
    // The single look until BorderStyleEx is first written.
    SetBevelOuter(TPanelBevel::bvNone);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    FClearKey = ssOwnerClearKey(AOwner);
    // A hidden label that gives MeasureLabel a font to measure while no caption label exists.
    idlblDmy = NewLabel(idtTextYear, false);
    idlblDmy->move(5, 5);
    idlblDmy->hide();
    // LayoutParts returns at once while this is set, so parts that are added one after another are
    // not laid out each time.
    FCalcNewPos_StopFlg = true;
}

TssCustomInputDate::~TssCustomInputDate()
{
    // The parts go first, while the control is still whole.
    FssIDDate->SetOwner(nullptr);
    // The child widgets are deleted by the base classes after this body has run. Events they send
    // then must not arrive at the eventFilter of a control that is already partly gone.
    QObject* parts[] = {idcbxNengo, idlblroNengo, idedtYY, idlblroYY, idlblYY, idedtMM, idlblroMM, idlblMM, idedtDD, idlblroDD, idlblDD, idlblDmy};
    for (QObject* p : parts)
        if (p)
            p->removeEventFilter(this);
}

// The point where the properties are in place: the era list is built from its options, layout is
// let go and run once, and the clear key is handed to the fields that exist.
void TssCustomInputDate::Loaded()
{
    FillEraList();
    ResumeLayout();
    LayoutParts();
    for (TssEdit* e : {idedtYY, idedtMM, idedtDD})
        if (e)
            e->SetClearKey(FClearKey);
}

// ---- part factory ----

void TssCustomInputDate::ApplyEditKind(TssEdit* Edit, TInFocus Where)
{
    int digits = 2;
    QString format = QStringLiteral("#0");
    long double lo = 1, hi = 99;
    if (Where == ifYY && FNenType == ntYYYY) {
        digits = 4;
        format = QStringLiteral("###0");
        hi = 9999;
    } else if (Where == ifMM) {
        hi = 12;
    } else if (Where == ifDD) {
        lo = 0;
        hi = 31;
    }
    Edit->SetInputMode(imNumeric);
    Edit->SetMaxLenSeisu(digits);
    Edit->SetMaxLenMoji(digits);
    Edit->SetNumFormat(format);
    Edit->SetNumLimitMax(hi);
    Edit->SetNumLimitMin(lo);
    Edit->SetNumSpaceOK(true);
    Edit->Loaded();
}

// Makes an input field with the control's current colour, font, tab stop, read-only state and
// clear key; later changes come through the control's setters. The handlers are attached after the
// settings, so nothing set here reaches PartChange.
TssEdit* TssCustomInputDate::NewEdit(TInFocus Where)
{
    auto* e = new TssEdit(this, this);
    // Named as the fields that hold them, so that the focus can be told.
    e->SetName(Where == ifYY ? QStringLiteral("idedtYY") : Where == ifMM ? QStringLiteral("idedtMM") : QStringLiteral("idedtDD"));
    ApplyEditKind(e, Where);
    e->SetAlignment(TAlignment::taRightJustify);
    e->SetColor(FInnerColor);
    e->SetTabStop(FTabStop);
    e->SetReadOnly(FReadOnly);
    e->SetClearKey(FClearKey);
    e->SetFont(Font());
    e->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { EditKeyDown(s, k, sh); };
    e->OnKeyPress = [this](TObject* s, char16_t& k) { PartKeyPress(s, k); };
    e->OnChange = [this](TObject* s) { PartChange(s); };
    e->OnEnter = [this](TObject* s) { PartEnter(s); };
    e->OnExit = [this](TObject* s) { PartExit(s); };
    e->installEventFilter(this);
    e->show();
    return e;
}

// The list starts out empty. FillEraList fills it, called from Loaded, SetNengoType,
// SetReadOnlyEdits and the setters of the era options.
TssComboBox* TssCustomInputDate::NewCombo()
{
    auto* c = new TssComboBox(this, this);
    c->SetName(QStringLiteral("idcbxNengo"));
    c->SetStyle(csDropDown);
    c->SetColor(FInnerColor);
    c->SetTabStop(FTabStop);
    c->SetReadOnly(FReadOnly);
    c->SetFont(Font());
    // Era names are chosen, not composed.
    SetWindowImeMode(c, TImeMode::imClose);
    // The era keys (an era's digit, the Western item's, Enter going on to
    // the year) work with the list open as well.
    c->SetListKeysToBox(true);
    c->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { EraKeyDown(s, k, sh); };
    c->OnKeyPress = [this](TObject* s, char16_t& k) { EraKeyPress(s, k); };
    c->OnChange = [this](TObject* s) { EraChange(s); };
    c->OnEnter = [this](TObject* s) { PartEnter(s); };
    c->OnExit = [this](TObject* s) { PartExit(s); };
    c->installEventFilter(this);
    c->show();
    return c;
}

// Makes both the captions behind a part and the labels that stand in for read-only parts. Caption
// false centres the text, as the read-only values and the measuring label want it. A click on the
// label goes to the part FocusTarget names.
TLabel* TssCustomInputDate::NewLabel(const QString& Text, bool Caption)
{
    auto* l = new TLabel(this, this);
    l->SetCaption(Text);
    TFont f = Font();
    l->SetFont(f);
    if (!Caption)
        l->SetAlignment(TAlignment::taCenter);
    l->OnClick = [this](TObject*) { SetFocus(); };
    l->adjustSize();
    l->show();
    return l;
}

// The filter comes off before the delete, so the dying widget sends nothing to eventFilter. The
// pointer is cleared because the rest of the class tells by null that a part is absent. Null is
// accepted, so a caller can pass both the field and the label of a part, of which one exists.
void TssCustomInputDate::FreePart(QObject*& Part)
{
    if (!Part)
        return;
    Part->removeEventFilter(this);
    delete Part;
    Part = nullptr;
}

// ---- enabling parts and kinds ----

void TssCustomInputDate::SetEnabledNengo(bool Value)
{
    if (Value == FEnabledNengo)
        return;
    FEnabledNengo = Value;
    if (Value) {
        if (FReadOnlyEdits.Contains(roNengo)) {
            idlblroNengo = NewLabel(QString(), false);
            // -1 stands for no era chosen; 0 would be the Western entry.
            idroNenIndex = -1;
        } else {
            idcbxNengo = NewCombo();
        }
    } else {
        FreePart(reinterpret_cast<QObject*&>(idcbxNengo));
        FreePart(reinterpret_cast<QObject*&>(idlblroNengo));
    }
    LayoutParts();
}

// The shared work behind the three setters below. The references are the control's own members, so
// creating or freeing a part here updates the class directly. The flag is set before the parts are
// made.
void TssCustomInputDate::SetPartEnabled(bool& Flag, bool Value, TssReadOnlyEdit Ro, TInFocus Where, TssEdit*& Edit,
                                        TLabel*& ReadOnlyLabel, TLabel*& Caption, const QString& CaptionText)
{
    if (Value == Flag)
        return;
    Flag = Value;
    if (Value) {
        if (FReadOnlyEdits.Contains(Ro))
            ReadOnlyLabel = NewLabel(QString(), false);
        else
            Edit = NewEdit(Where);
        // A value part and its caption are made and freed together. LayoutParts counts on that,
        // reading the caption's width without a null check, so layout has to wait until both
        // exist.
        Caption = NewLabel(CaptionText, true);
    } else {
        FreePart(reinterpret_cast<QObject*&>(Edit));
        FreePart(reinterpret_cast<QObject*&>(ReadOnlyLabel));
        FreePart(reinterpret_cast<QObject*&>(Caption));
    }
    LayoutParts();
}

void TssCustomInputDate::SetEnabledYY(bool Value)
{
    SetPartEnabled(FEnabledYY, Value, roYY, ifYY, idedtYY, idlblroYY, idlblYY,
                   FLabelYY.isEmpty() ? idtTextYear : FLabelYY);
}

void TssCustomInputDate::SetEnabledMM(bool Value)
{
    SetPartEnabled(FEnabledMM, Value, roMM, ifMM, idedtMM, idlblroMM, idlblMM,
                   FLabelMM.isEmpty() ? idtTextMonth : FLabelMM);
}

void TssCustomInputDate::SetEnabledDD(bool Value)
{
    SetPartEnabled(FEnabledDD, Value, roDD, ifDD, idedtDD, idlblroDD, idlblDD,
                   FLabelDD.isEmpty() ? idtTextDay : FLabelDD);
}

// Switches the year between the era year and the four-digit Western year. The field gets new
// limits and loses its text, so a caller that wants to show a year must write it after this call.
void TssCustomInputDate::SetNenType(TNenType Value)
{
    if (Value == FNenType)
        return;
    FNenType = Value;
    if (idedtYY) {
        ApplyEditKind(idedtYY, ifYY);
        WritePart(idedtYY, QString());
    }
    LayoutParts();
}

void TssCustomInputDate::SetNengoType(TNengoType Value)
{
    // Read before the list is rebuilt, as the rebuild drops the selection. The era is kept by its
    // number and not by its item, because the items may have moved.
    const int era = idcbxNengo ? InputNengoIndex() : 0;
    FNengoType = Value;
    if (idcbxNengo) {
        FillEraList();
        if (era > 0)
            SetInputNengoIndex(era);
    }
    LayoutParts();
}

namespace {

// A part's label shows the caption set for it, its own word while none is.
void idtShowPartLabel(TLabel* Label, const QString& Value, const QString& Word)
{
    if (Label) {
        Label->SetCaption(Value.isEmpty() ? Word : Value);
        Label->adjustSize();
    }
}

} // namespace

void TssCustomInputDate::SetLabelYY(const QString& Value)
{
    FLabelYY = Value;
    idtShowPartLabel(idlblYY, Value, idtTextYear);
    LayoutParts();
}

void TssCustomInputDate::SetLabelMM(const QString& Value)
{
    FLabelMM = Value;
    idtShowPartLabel(idlblMM, Value, idtTextMonth);
    LayoutParts();
}

void TssCustomInputDate::SetLabelDD(const QString& Value)
{
    FLabelDD = Value;
    idtShowPartLabel(idlblDD, Value, idtTextDay);
    LayoutParts();
}

// Set this before the start day: SetNendoStartMD clears the start day while the flag is off. The
// flag takes effect in Date().
void TssCustomInputDate::SetCalcNendo(bool Value)
{
    FCalcNendo = Value;
}

// ---- published setters ----

void TssCustomInputDate::SetBorderStyleEx(TBorderStyleEx Value)
{
    FBorderStyleEx = Value;
    switch (Value) {
    case bsexSingle:
        SetBevelOuter(TPanelBevel::bvNone);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case bsexNone:
        SetBevelOuter(TPanelBevel::bvNone);
        setFrameStyle(QFrame::NoFrame);
        break;
    case bsexLowered:
        SetBevelOuter(TPanelBevel::bvNone);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case bsexRaised:
        SetBevelOuter(TPanelBevel::bvRaised);
        setFrameStyle(QFrame::NoFrame);
        break;
    }
    LayoutParts();
}

// Makes the existing fields read-only in place, unlike SetReadOnlyEdits, which replaces chosen
// fields by labels. FReadOnly is kept for fields created later and for EraKeyPress.
void TssCustomInputDate::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    if (idcbxNengo)
        idcbxNengo->SetReadOnly(Value);
    for (TssEdit* e : {idedtYY, idedtMM, idedtDD})
        if (e)
            e->SetReadOnly(Value);
}

void TssCustomInputDate::SetColor(TColor c)
{
    TPanel::SetColor(c);
    if (idlblDmy) {
        TFont f = idlblDmy->Font();
        f.Color = c;
        idlblDmy->SetFont(f);
    }
}

void TssCustomInputDate::SetInnerColor(TColor Value)
{
    FInnerColor = Value;
    if (idcbxNengo)
        idcbxNengo->SetColor(Value);
    for (TssEdit* e : {idedtYY, idedtMM, idedtDD})
        if (e)
            e->SetColor(Value);
}

void TssCustomInputDate::SetTabStop(bool Value)
{
    FTabStop = Value;
    if (idcbxNengo)
        idcbxNengo->SetTabStop(Value);
    for (TssEdit* e : {idedtYY, idedtMM, idedtDD})
        if (e)
            e->SetTabStop(Value);
}

void TssCustomInputDate::SetFont(const TFont& f)
{
    // Setting the font on the panel raises a FontChange event. With this flag up, changeEvent lays
    // out the parts and does not call SetFont again.
    FSettingFont = true;
    TPanel::SetFont(f);
    FSettingFont = false;
    if (idcbxNengo)
        idcbxNengo->SetFont(f);
    for (TssEdit* e : {idedtYY, idedtMM, idedtDD})
        if (e)
            e->SetFont(f);
    for (TLabel* l : {idlblroNengo, idlblroYY, idlblYY, idlblroMM, idlblMM, idlblroDD, idlblDD, idlblDmy})
        if (l) {
            l->SetFont(f);
            l->adjustSize();
        }
    LayoutParts();
}

void TssCustomInputDate::SetFixedEdits(const TssFixedEdits& Value)
{
    FFixedEdits = Value;
    LayoutParts();
}

// The Western entry goes in front of the eras as item 0 and moves every era down by one, so the
// list has to be rebuilt. InputNengoIndex and EraItemOf allow for the same shift.
void TssCustomInputDate::SetSeiWaExchange(bool Value)
{
    FSeiWaExchange = Value;
    FillEraList();
}

void TssCustomInputDate::SetNengoSortUp(bool Value)
{
    FNengoSortUp = Value;
    FillEraList();
}

void TssCustomInputDate::SetNengoOptions(const TssNengoOptions& Value)
{
    FNengoOptions = Value;
    FillEraList();
}

// Switching it on takes over the owner's key at once. Switching it off leaves the present key in
// place.
void TssCustomInputDate::SetParentClearKey(bool Value)
{
    FParentClearKey = Value;
    if (Value)
        SetClearKey(ssOwnerClearKey(Owner()));
    for (TssEdit* e : {idedtYY, idedtMM, idedtDD})
        if (e)
            e->SetParentClearKey(Value);
}

void TssCustomInputDate::SetClearKey(TShortCut Value)
{
    FClearKey = Value;
    for (TssEdit* e : {idedtYY, idedtMM, idedtDD})
        if (e)
            e->SetClearKey(Value);
}

// While the fiscal year is in use, an unset start day reads as 4/1, so Date() has a month and a
// day to compare with.
QString TssCustomInputDate::NendoStartMD() const
{
    if (FCalcNendo && FNendoStartMD.isEmpty())
        return QStringLiteral("4/1");
    return FNendoStartMD;
}

// Takes a month and a day with a slash between, such as "10/1". Text that does not split in two or
// fails IsGoodMD is stored as empty, and NendoStartMD then gives 4/1 again.
void TssCustomInputDate::SetNendoStartMD(const QString& Value)
{
    if (!FCalcNendo) {
        FNendoStartMD.clear();
        return;
    }
    const QStringList parts = Value.split(QLatin1Char('/'));
    TssDate md;
    if (parts.size() == 2) {
        md.SetMM(parts.at(0).trimmed().toInt());
        md.SetDD(parts.at(1).trimmed().toInt());
    }
    FNendoStartMD = parts.size() == 2 && md.IsGoodMD() ? Value : QString();
}

// Swaps a field for a label, or a label for a field, where the read-only set has changed, and
// carries the value over. Parts that are disabled or unchanged are left alone.
void TssCustomInputDate::SetReadOnlyEdits(const TssReadOnlyEdits& Value)
{
    const TssReadOnlyEdits old = FReadOnlyEdits;
    FReadOnlyEdits = Value;
    // A one-character value gets a blank in front, "5" becoming " 5", to take two places like the
    // padded numbers of the SetInput methods. The way back trims it off.
    auto oneCharBlank = [](const QString& s) { return s.size() == 1 ? QLatin1Char(' ') + s : s; };
    if (FEnabledNengo && old.Contains(roNengo) != Value.Contains(roNengo)) {
        if (Value.Contains(roNengo) && idcbxNengo) {
            // The era number and the text are read before FreePart deletes the combo. The label
            // shows the text alone, so the number is kept in idroNenIndex. An empty selection
            // stays -1 and is not mixed up with the Western entry, which is 0.
            const int idx = idcbxNengo->ItemIndex() < 0 ? -1 : InputNengoIndex();
            const QString text = idcbxNengo->Text();
            FreePart(reinterpret_cast<QObject*&>(idcbxNengo));
            idlblroNengo = NewLabel(oneCharBlank(text), false);
            idroNenIndex = idx;
        } else if (!Value.Contains(roNengo) && idlblroNengo) {
            const int idx = idroNenIndex;
            FreePart(reinterpret_cast<QObject*&>(idlblroNengo));
            idcbxNengo = NewCombo();
            // Hidden until LayoutParts has given it a place; the loop at the end shows it again.
            // The fields made in the swap below are treated the same way.
            idcbxNengo->hide();
            FillEraList();
            SetInputNengoIndex(idx);
        }
    }
    // The text is taken before the old widget is freed. WritePart puts it into the new field with
    // OnChange off, so the swap neither moves the focus nor reports a change to the screen.
    auto swap = [&](bool enabled, TssReadOnlyEdit flag, TssEdit*& edit, TLabel*& label, TInFocus where) {
        if (!enabled || old.Contains(flag) == Value.Contains(flag))
            return;
        if (Value.Contains(flag) && edit) {
            const QString text = edit->Text();
            FreePart(reinterpret_cast<QObject*&>(edit));
            label = NewLabel(oneCharBlank(text), false);
        } else if (!Value.Contains(flag) && label) {
            const QString text = label->Caption().trimmed();
            FreePart(reinterpret_cast<QObject*&>(label));
            edit = NewEdit(where);
            edit->hide();
            WritePart(edit, text);
        }
    };
    swap(FEnabledYY, roYY, idedtYY, idlblroYY, ifYY);
    swap(FEnabledMM, roMM, idedtMM, idlblroMM, ifMM);
    swap(FEnabledDD, roDD, idedtDD, idlblroDD, ifDD);
    LayoutParts();
    for (QWidget* w : std::initializer_list<QWidget*>{idcbxNengo, idlblroNengo, idedtYY, idlblroYY, idlblYY, idedtMM, idlblroMM, idlblMM, idedtDD, idlblroDD, idlblDD})
        if (w)
            w->show();
}

// ---- era list ----

void TssCustomInputDate::FillEraList()
{
    if (!idcbxNengo)
        return;
    // Emptying the combo with its handler attached could reach EraChange, which clears the whole
    // date when the text is empty and noDelete is set.
    const TNotifyEvent keep = idcbxNengo->OnChange;
    idcbxNengo->OnChange = nullptr;
    idcbxNengo->Clear();
    NengoInputSortList.clear();
    const int count = GetEraCount();
    QStringList items;
    if (FSeiWaExchange && FNengoType != ntNone)
        items << (FNengoType == ntNengo ? idtTextSeireki : idtTextSei);
    for (int k = 0; k < count; ++k) {
        // With five eras, sorting up gives 1, 2, 3, 4, 5, and otherwise the order is 5, 4, 3, 2,
        // 1.
        const int i = FNengoSortUp ? k + 1 : count - k;
        // Here a set option puts an era into the list. Eras 1 to 4 have an option each, and
        // noNewNengo covers every era from 5 on, so an era added to the era table later needs no
        // new option.
        bool keepIt = FNengoOptions.Contains(noNewNengo) && count > 4 && i > 4;
        if (i == 1 && FNengoOptions.Contains(noMeiji))
            keepIt = true;
        if (i == 2 && FNengoOptions.Contains(noTaisho))
            keepIt = true;
        if (i == 3 && FNengoOptions.Contains(noShowa))
            keepIt = true;
        if (i == 4 && FNengoOptions.Contains(noHeisei))
            keepIt = true;
        if (keepIt)
            NengoInputSortList.push_back(TRecNengo{GetEraLongName(i), i});
    }
    // The blank entry has to be the last one: EraKeyDown and EraKeyPress find it by its position
    // at the end of the list.
    if (FNengoOptions.Contains(noDelete))
        NengoInputSortList.push_back(TRecNengo{QString(), 0});
    if (FNengoType != ntNone)
        for (const TRecNengo& r : NengoInputSortList)
            items << (FNengoType == ntNengo ? r.NengoName : r.NengoName.left(1));
    idcbxNengo->SetItems(items);
    idcbxNengo->OnChange = keep;
}

bool TssCustomInputDate::IsWesternItemSelected() const
{
    return FSeiWaExchange && idcbxNengo && idcbxNengo->ItemIndex() == 0;
}

// Gives the combo item of an era number, or -1 when the options leave that era out. With the
// Western entry on and eras 5 to 1 listed, era 5 stands at list position 0 and is item 1.
int TssCustomInputDate::EraItemOf(int NengoIndex) const
{
    const int offset = FSeiWaExchange ? 1 : 0;
    for (std::size_t i = 0; i < NengoInputSortList.size(); ++i)
        if (NengoInputSortList[i].NengoIndex == NengoIndex)
            return static_cast<int>(i) + offset;
    return -1;
}

// ---- layout ----

TLabel* TssCustomInputDate::MeasureLabel() const
{
    if (idlblDD)
        return idlblDD;
    if (idlblMM)
        return idlblMM;
    if (idlblYY)
        return idlblYY;
    return idlblDmy;
}

// Spreads the parts over the width. Part and caption widths are fixed first, and what is left is
// shared among the gaps in equal units. The order comes from GetLayoutOrder and also becomes the
// tab order.
void TssCustomInputDate::LayoutParts()
{
    if (FCalcNewPos_StopFlg)
        return;
    const QFontMetrics fm = MeasureLabel()->fontMetrics();
    // Field widths are counted in digit pairs of the current font: one pair for an era year, a
    // month or a day, and two for a Western year or a full era name.
    const int w = fm.horizontalAdvance(QStringLiteral("88"));
    const int h = fm.height();
    const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    QWidget* era = idcbxNengo ? static_cast<QWidget*>(idcbxNengo) : static_cast<QWidget*>(idlblroNengo);
    QWidget* yy = idedtYY ? static_cast<QWidget*>(idedtYY) : static_cast<QWidget*>(idlblroYY);
    QWidget* mm = idedtMM ? static_cast<QWidget*>(idedtMM) : static_cast<QWidget*>(idlblroMM);
    QWidget* dd = idedtDD ? static_cast<QWidget*>(idedtDD) : static_cast<QWidget*>(idlblroDD);

    const int eraW = (FNengoType == ntNengo ? 2 * w : w) + (idcbxNengo ? arrow + 12 : 0);
    const int yyW = (FNenType == ntYYYY ? 2 * w : w) + 12;
    const int mdW = w + 12;
    auto partH = [&](QWidget* p) { return p ? (dynamic_cast<TLabel*>(p) ? h + 6 : p->sizeHint().height()) : 0; };

    TWinControl* target = FocusTarget();
    const int top = (height() - (target ? target->Widget()->sizeHint().height() : h)) / 2;

    const bool fl = FFixedEdits.Contains(fixLeft);
    int fixedSum = 0;
    int units = 0;
    // A fixed gap takes 2 pixels; any other takes a share of the free width. The outer edges and
    // the gap before a caption weigh 1 and the gap between two parts weighs 2. Four parts with
    // nothing fixed make 1 + 2 + (2 + 1) * 2 + 1 + 1 = 11 units.
    auto gap = [&](bool fixed, int weight) {
        if (fixed)
            fixedSum += 2;
        else
            units += weight;
    };
    gap(fl, 1);
    if (yy) {
        gap(!era || FFixedEdits.Contains(fixNengoYear), 2);
        gap(FFixedEdits.Contains(fixYearLabel), 1);
    }
    if (mm) {
        gap(yy && FFixedEdits.Contains(fixYearMonth), 2);
        gap(FFixedEdits.Contains(fixMonthLabel), 1);
    }
    if (dd) {
        gap(mm && FFixedEdits.Contains(fixMonthDay), 2);
        gap(FFixedEdits.Contains(fixDayLabel), 1);
    }
    gap(FFixedEdits.Contains(fixRight), 1);

    int partsW = (era ? eraW : 0) + (yy ? yyW + idlblYY->width() : 0) + (mm ? mdW + idlblMM->width() : 0)
        + (dd ? mdW + idlblDD->width() : 0);
    const int free = width() - fixedSum - partsW;
    // With 115 free pixels and 11 units, u is 10, and the 5 left over put r = 2 pixels in front of
    // the first part, which starts at 12. When all gaps are fixed, units is 0; the test avoids a
    // division by zero and r centres the row.
    const int u = units > 0 ? free / units : 2;
    const int r = (free - units * u) / 2;
    int x = fl ? r + 2 : u + r;

    QWidget* previous = nullptr;
    // Places one part with its caption and moves x on to the next. The gaps taken here must match
    // the ones counted above, or the row no longer fills the width as planned.
    auto place = [&](QWidget* part, int pw, TLabel* caption, bool capFixed, bool nextFixed) {
        const int ph = partH(part);
        part->setGeometry(x, top, pw, ph);
        x += pw;
        if (caption) {
            x += capFixed ? 2 : u;
            caption->adjustSize();
            caption->move(x, top + (ph - caption->height()) / 2);
            x += caption->width();
        }
        x += nextFixed ? 2 : 2 * u;
        // Labels cannot take input, so the tab order links just the fields, in the order they are
        // placed.
        if (!dynamic_cast<TLabel*>(part)) {
            if (previous)
                QWidget::setTabOrder(previous, part);
            previous = part;
        }
    };
    for (TInFocus where : GetLayoutOrder()) {
        switch (where) {
        case ifNengo:
            if (era)
                place(era, eraW, nullptr, false, yy && FFixedEdits.Contains(fixNengoYear));
            break;
        case ifYY:
            if (yy)
                place(yy, yyW, idlblYY, FFixedEdits.Contains(fixYearLabel), mm && FFixedEdits.Contains(fixYearMonth));
            break;
        case ifMM:
            if (mm)
                place(mm, mdW, idlblMM, FFixedEdits.Contains(fixMonthLabel), dd && FFixedEdits.Contains(fixMonthDay));
            break;
        case ifDD:
            if (dd)
                place(dd, mdW, idlblDD, FFixedEdits.Contains(fixDayLabel), false);
            break;
        default:
            break;
        }
    }
    // This includes the gap that place() adds behind the last part.
    iYMDlength = x;
}

void TssCustomInputDate::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    LayoutParts();
}

void TssCustomInputDate::changeEvent(QEvent* e)
{
    TPanel::changeEvent(e);
    if (e->type() != QEvent::FontChange)
        return;
    // Layout is enough when the change comes from SetFont or the widget already has the control's
    // own font.
    const QFont now = font();
    if (FSettingFont || now == Font().ToQFont()) {
        LayoutParts();
        return;
    }
    // A font set on the widget itself: the control takes it as its own,
    // in pixels as the forms' fonts are, for every part.
    TFont f = Font();
    if (MapFontName(f.Name) != now.family())
        f.Name = now.family();
    if (now.bold())
        f.Style << fsBold;
    else
        f.Style >> fsBold;
    // A font given in points has no pixel size and is converted: 9 points at 96 pixels per inch
    // make 9 * 96 / 72 = 12 pixels.
    const int px = now.pixelSize() > 0 ? now.pixelSize() : int(std::lround(now.pointSizeF() * f.PixelsPerInch / 72.0));
    f.SetExactHeight(std::max(1, px));
    SetFont(f);
}

void TssCustomInputDate::resizeEvent(QResizeEvent* e)
{
    TPanel::resizeEvent(e);
    LayoutParts();
}

// ---- focus ----

TWinControl* TssCustomInputDate::FirstPart() const
{
    if (idcbxNengo)
        return idcbxNengo;
    if (idedtYY)
        return idedtYY;
    if (idedtMM)
        return idedtMM;
    return idedtDD;
}

// Steps through the fields that exist, so disabled and read-only parts are skipped. Null means
// that the step leaves the date or that Part is not one of its fields; EditKeyDown and
// PartKeyPress use this to recognise the last field.
TWinControl* TssCustomInputDate::NextPart(TWinControl* Part, int Step) const
{
    std::vector<TWinControl*> order;
    for (TWinControl* p : std::initializer_list<TWinControl*>{idcbxNengo, idedtYY, idedtMM, idedtDD})
        if (p)
            order.push_back(p);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != Part)
            continue;
        // Signed on purpose: a step of -1 from the first field has to give -1, which an unsigned
        // index cannot hold.
        const long j = static_cast<long>(i) + Step;
        return j >= 0 && j < static_cast<long>(order.size()) ? order[static_cast<std::size_t>(j)] : nullptr;
    }
    return nullptr;
}

// This order and the three below are virtual so that a derived control can rearrange layout,
// checks and text without repeating the loops that use them.
std::vector<TInFocus> TssCustomInputDate::GetLayoutOrder() const
{
    return {ifNengo, ifYY, ifMM, ifDD};
}

std::vector<TInFocus> TssCustomInputDate::GetEmptyChecks() const
{
    return {ifNengo, ifYY, ifMM, ifDD};
}

std::vector<TInFocus> TssCustomInputDate::GetValidityChecks() const
{
    return {ifNengo, ifYY, ifMM, ifDD};
}

std::vector<TInFocus> TssCustomInputDate::GetTextBuilders() const
{
    return {ifNengo, ifYY, ifMM, ifDD};
}

// Names the part that gets the focus when the control as a whole is entered. A part that is absent
// gives way to the first field, and an era setting has no test of its own because it ends there
// too.
TWinControl* TssCustomInputDate::FocusTarget() const
{
    if (FInFocus == ifYY && idedtYY)
        return idedtYY;
    if (FInFocus == ifMM && idedtMM)
        return idedtMM;
    if (FInFocus == ifDD && idedtDD)
        return idedtDD;
    return FirstPart();
}

TInFocus TssCustomInputDate::WhereOf(const QObject* Part) const
{
    // Parts that are absent are null pointers, so a null Part would match one of them below and be
    // reported as a real part.
    if (!Part)
        return ifNone;
    if (Part == idcbxNengo)
        return ifNengo;
    if (Part == idedtYY)
        return ifYY;
    if (Part == idedtMM)
        return ifMM;
    if (Part == idedtDD)
        return ifDD;
    return ifNone;
}

TWinControl* TssCustomInputDate::PartOf(TInFocus Where) const
{
    switch (Where) {
    case ifNengo: return idcbxNengo;
    case ifYY: return idedtYY;
    case ifMM: return idedtMM;
    case ifDD: return idedtDD;
    default: return nullptr;
    }
}

// Looks at the active control of the form, not at Qt's focus. The owner is tried as the form
// first, then the parent form; without either the answer is ifNone.
TInFocus TssCustomInputDate::Where() const
{
    TForm* form = dynamic_cast<TForm*>(Owner());
    if (!form)
        form = ParentForm();
    if (!form)
        return ifNone;
    TWinControl* active = form->ActiveControl();
    return active ? WhereOf(dynamic_cast<QObject*>(active)) : ifNone;
}

void TssCustomInputDate::MoveTo(TWinControl* Part)
{
    if (Part)
        Part->SetFocus();
}

void TssCustomInputDate::SetFocus()
{
    if (TWinControl* t = FocusTarget())
        t->SetFocus();
}

void TssCustomInputDate::Click()
{
    TPanel::Click();
    SetFocus();
}

void TssCustomInputDate::mouseReleaseEvent(QMouseEvent* e)
{
    TPanel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Click();
}

// Entering the panel passes the focus on to a field. After a refused exit the focus is coming back
// to the bad part, so that entry is used up by the flag and not announced.
void TssCustomInputDate::DoEnter()
{
    if (bErrFlg) {
        bErrFlg = false;
        return;
    }
    TPanel::DoEnter();
    TWinControl* target = FocusTarget();
    if (target && !target->Focused()) {
        // Moving the focus can make a part report its exit. PartExit returns at once while this is
        // set, so a part that is merely passed through is not rewritten and OnExitEdit is not
        // raised.
        FRedirecting = true;
        target->SetFocus();
        FRedirecting = false;
    }
}

// With FDateCheck set, a bad part keeps the user in the control: a beep, the focus back on that
// part and OnRefused. The base exit is skipped, as the control has not been left.
void TssCustomInputDate::DoExit()
{
    if (FDateCheck) {
        TWinControl* bad = FindInvalidPart();
        if (bad) {
            QApplication::beep();
            // Set before the focus moves, because DoEnter and eventFilter look at it during
            // SetFocus.
            bErrFlg = true;
            bad->SetFocus();
            if (OnRefused)
                OnRefused(this, WhereOf(dynamic_cast<QObject*>(bad)));
            return;
        }
    }
    TPanel::DoExit();
}

bool TssCustomInputDate::eventFilter(QObject* Watched, QEvent* Event)
{
    // The control filters its own events too, to catch a focus that lands on the panel. The tests
    // on the target stop it from passing the focus to itself or to a part that is hidden or
    // disabled.
    if (Watched == this) {
        if (Event->type() == QEvent::FocusIn && QApplication::focusWidget() == this)
            if (TWinControl* t = FocusTarget())
                if (auto* w = dynamic_cast<QWidget*>(t); w && w != this && w->isEnabled() && w->isVisible())
                    t->SetFocus();
        return TPanel::eventFilter(Watched, Event);
    }
    if (Event->type() == QEvent::FocusIn && bErrFlg) {
        // The focus is back after a refused exit; the platform gives the
        // control no new entry, so the flag ends here.
        bErrFlg = false;
    } else if (Event->type() == QEvent::MouseButtonRelease) {
        // Entering by a click lands on FocusTarget first; the release hands
        // the focus to the part under the mouse.
        TWinControl* target = FocusTarget();
        auto* part = dynamic_cast<TWinControl*>(Watched);
        if (part && target && part != target && target->Focused())
            part->SetFocus();
    }
    return TPanel::eventFilter(Watched, Event);
}

// ---- the parts' handlers ----

void TssCustomInputDate::WritePart(TssEdit* Edit, const QString& Text)
{
    if (!Edit)
        return;
    const TNotifyEvent keep = Edit->OnChange;
    Edit->OnChange = nullptr;
    Edit->SetText(Text);
    Edit->OnChange = keep;
}

void TssCustomInputDate::PartEnter(TObject* Sender)
{
    auto* part = dynamic_cast<TWinControl*>(Sender);
    // A part is edited as a number: 元 turns back into 1 and 末 into the day it stands for when the
    // field is entered. PartExit puts the words back.
    if (Sender == static_cast<TObject*>(idedtYY) && FNenType == ntYY && idedtYY->Text() == idtTextGannen)
        WritePart(idedtYY, QStringLiteral("1"));
    if (Sender == static_cast<TObject*>(idedtDD) && idedtDD->Text() == idtTextMatubi)
        WritePart(idedtDD, QString::number(MonthEndDay()));
    FNextOK = false;
    FPrevOK = false;
    if (part == FocusTarget())
        FPrevOK = true;
    else if (!NextPart(part, 1))
        FNextOK = true;
    if (OnEnterEdit)
        OnEnterEdit(this, WhereOf(dynamic_cast<QObject*>(part)));
}

// The indexes are kinds and not items: 0 for the Western entry, above 0 for an era and -1 for no
// selection. Only a move between Western and era switches the year kind, so filling an empty combo
// leaves the year field as it is.
void TssCustomInputDate::SwitchYearKindByEra(int OldIndex, int NewIndex)
{
    if (!FSeiWaExchange)
        return;
    if (OldIndex == 0 && NewIndex > 0)
        SetNenType(ntYY);
    else if (OldIndex > 0 && NewIndex == 0)
        SetNenType(ntYYYY);
}

void TssCustomInputDate::PartExit(TObject* Sender)
{
    if (FRedirecting)
        return;
    auto* part = dynamic_cast<TWinControl*>(Sender);
    // The combo may be changed without the year kind following at once. It is brought into line
    // here, before the year is typed, since SetNenType empties the year field.
    if (FSeiWaExchange && Sender == static_cast<TObject*>(idcbxNengo)) {
        if (IsWesternItemSelected() && FNenType == ntYY)
            SetNenType(ntYYYY);
        else if (idcbxNengo->ItemIndex() > 0 && FNenType == ntYYYY)
            SetNenType(ntYY);
    }
    if (FChgGannen && Sender == static_cast<TObject*>(idedtYY) && FNenType == ntYY
        && idedtYY->Text().trimmed() == QStringLiteral("1"))
        WritePart(idedtYY, idtTextGannen);
    if (FChgMatubi && Sender == static_cast<TObject*>(idedtDD) && idedtDD->Text() != idtTextMatubi) {
        // An empty or unreadable day converts to 0 and becomes 末 like a day above 27. SetInputDay
        // follows the same bounds.
        const int d = idedtDD->Text().trimmed().toInt();
        if (d > 27 || d < 1)
            WritePart(idedtDD, idtTextMatubi);
    }
    if (OnExitEdit)
        OnExitEdit(this, WhereOf(dynamic_cast<QObject*>(part)));
}

// Enter, Left and Right move between the fields. Key is set to 0 when the move has been dealt with
// here, while the control's own OnKeyDown still gets the key as pressed, in a copy whose changes
// go nowhere.
void TssCustomInputDate::EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    auto* edit = dynamic_cast<TssEdit*>(Sender);
    const Word pressed = Key;
    if (edit) {
        if (Key == VK_RETURN) {
            // An empty part counts as entered where the form steps on Enter
            // (a partly entered date is held when the control is left);
            // elsewhere an empty or invalid part keeps the Enter and
            // swallows it.
            TForm* preview = PreviewingForm();
            const bool empty = edit->Text().trimmed().isEmpty();
            // An empty field passes just when a form with KeyPreview handles the Enter; otherwise
            // it is refused like a bad number.
            const bool good = empty ? preview != nullptr : edit->isGoodNumeric();
            TWinControl* next = NextPart(edit, 1);
            if (preview) {
                // The form saw the key first and steps on its own: the
                // control does not step as well.
                Key = 0;
                OfferEnterToForm(preview, edit, good);
            } else if (!good) {
                Key = 0;
                if (OnRefused)
                    OnRefused(this, WhereOf(edit));
            } else if (next) {
                Key = 0;
                MoveTo(next);
            }
            // The last part leaves the Enter to the screen, whose own step
            // takes the focus out of the date; when nothing takes it, the
            // control moves on to the next control itself (PartKeyPress).
        } else if (Key == VK_LEFT
                   && (edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition()) == 0) {
            // The start of the selection counts: a part entered with its
            // text selected is left with one press.
            Key = 0;
            MoveTo(NextPart(edit, -1));
        } else if (Key == VK_RIGHT
                   && (edit->cursorPosition() >= edit->text().size()
                       || (edit->hasSelectedText() && edit->selectedText() == edit->text()))) {
            Key = 0;
            MoveTo(NextPart(edit, 1));
        }
    }
    if (TWinControl::OnKeyDown) {
        Word copy = pressed;
        TWinControl::OnKeyDown(this, copy, Shift);
    }
}

// The control's handler goes first and may set Key to 0, which keeps the focus in the date.
void TssCustomInputDate::PartKeyPress(TObject* Sender, char16_t& Key)
{
    if (TWinControl::OnKeyPress)
        TWinControl::OnKeyPress(this, Key);
    // An Enter that reaches the last part here was taken by no one: the
    // date is left for the next control, as Enter leaves every field.
    auto* part = dynamic_cast<TWinControl*>(Sender);
    if (Key == u'\r' && part && !NextPart(part, 1)) {
        Key = 0;
        LeaveForward(part);
    }
}

// Climbs the chain of owners, so a control inside a frame or another container still finds its
// form; the parent form is the fallback. A form without KeyPreview counts as none, since it does
// not see the keys first.
TForm* TssCustomInputDate::PreviewingForm() const
{
    TForm* form = nullptr;
    for (TComponent* o = Owner(); o && !form; o = o->Owner())
        form = dynamic_cast<TForm*>(o);
    if (!form)
        form = ParentForm();
    return form && form->KeyPreview ? form : nullptr;
}

// Hands an Enter to the form, then to the control's own OnKeyPress, and steps on itself when
// neither has used it. After each of them it checks that the character is still set and the focus
// has not moved, as otherwise the user would be moved twice.
void TssCustomInputDate::OfferEnterToForm(TForm* Form, TWinControl* Part, bool Good)
{
    // A guarded pointer, because a handler may switch a part to read-only or disable it, and that
    // deletes the field. The isAncestorOf test covers a focus that sits on a widget inside the
    // part.
    QPointer<QWidget> part = Part->Widget();
    auto stillHere = [&] {
        const QWidget* f = QApplication::focusWidget();
        return part && f && (f == part.data() || part->isAncestorOf(f));
    };
    // The form's key handling moved the focus already and left the key.
    if (!stillHere())
        return;
    // The character of the Enter, as the form and the control see every
    // key press; the part itself swallows it afterwards.
    char16_t ch = u'\r';
    Form->KeyPress(ch);
    if (ch == 0 || !stillHere())
        return;
    if (TWinControl::OnKeyPress)
        TWinControl::OnKeyPress(this, ch);
    if (ch == 0 || !stillHere())
        return;
    if (!Good) {
        if (OnRefused)
            OnRefused(this, WhereOf(Part->Widget()));
        return;
    }
    // No step of the form's: the control takes the user on itself, to the
    // next part or, from the last one, to the next control.
    if (TWinControl* next = NextPart(Part, 1))
        MoveTo(next);
    else
        LeaveForward(Part);
}

void TssCustomInputDate::LeaveForward(TWinControl* Part)
{
    QWidget* from = Part ? Part->Widget() : nullptr;
    if (!from)
        return;
    const QWidget* win = window();
    // The focus chain is a ring, so the walk ends when it is back at its start, and the focus then
    // stays where it is. The control's other fields are skipped because the aim is to leave the
    // date, and widgets of other windows are skipped as well.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w == this || isAncestorOf(w) || w->window() != win)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TssCustomInputDate::PartChange(TObject* Sender)
{
    auto* edit = dynamic_cast<TssEdit*>(Sender);
    if (!edit)
        return;
    const QString text = edit->Text();
    // A field counts as full at two digits, or at four for a Western year. "3" in the month waits
    // for more typing, while a good "12" moves on if FAutoNextFocus is set.
    const int need = (edit == idedtYY && FNenType == ntYYYY) ? 4 : 2;
    if (text.size() >= need && idtAllDigits(text)) {
        if (edit->isGoodNumeric()) {
            if (FAutoNextFocus)
                MoveTo(NextPart(edit, 1));
        } else {
            QApplication::beep();
        }
    }
    if (OnChange)
        OnChange(this, WhereOf(edit));
}

void TssCustomInputDate::EraChange(TObject* /*Sender*/)
{
    // Choosing the blank entry empties the whole date. While the list is open the user may just be
    // passing over that entry, so nothing is cleared yet.
    if (FNengoOptions.Contains(noDelete) && idcbxNengo && !idcbxNengo->DroppedDown() && idcbxNengo->Text().isEmpty())
        Clear();
    if (OnChange)
        OnChange(this, ifNengo);
}

void TssCustomInputDate::EraKeyDown(TObject* /*Sender*/, Word& Key, TShiftState Shift)
{
    const Word pressed = Key;
    TssComboBox* c = idcbxNengo;
    // The common path of Enter and Right: take the typed text as an item if it matches one, then
    // go on to the next part. Text that matches nothing returns early with Key unchanged.
    // BlankToo, set for Right, lets a single space pass as well.
    auto enterLike = [&](bool BlankToo) {
        const QString text = c->Text();
        const int idx = c->IndexOf(text);
        if (idx < 0 && !text.isEmpty() && !(BlankToo && text == QStringLiteral(" ")))
            return;
        if (idx >= 0)
            c->SetItemIndex(idx);
        // The blank entry is last in the list; accepting it means emptying the date.
        if (FNengoOptions.Contains(noDelete) && c->ItemCount() > 0 && c->ItemIndex() == c->ItemCount() - 1) {
            c->SetDroppedDown(false);
            Clear();
        }
        Key = 0;
        // Only Enter is offered to the form; Right always moves inside the date.
        if (TForm* preview = PreviewingForm(); preview && !BlankToo)
            OfferEnterToForm(preview, c, true);
        else
            MoveTo(NextPart(c, 1));
    };
    if (c && Key == VK_RETURN) {
        enterLike(false);
    } else if (c && Key == VK_RIGHT) {
        const QString text = c->Text();
        if (text.size() == 1 && text.at(0).isDigit()) {
            const int d = text.at(0).digitValue();
            // The digit counts items from the top of the list, so "2" picks the second item
            // whatever era it is. EraKeyPress reads a digit as the era's own number.
            if (d >= 1 && d <= c->ItemCount()) {
                c->SetItemIndex(d - 1);
                Key = 0;
                MoveTo(NextPart(c, 1));
            }
        } else {
            enterLike(true);
        }
    }
    if (TWinControl::OnKeyDown) {
        Word copy = pressed;
        TWinControl::OnKeyDown(this, copy, Shift);
    }
}

// Picks an era by its number. A key that was used is set to 0, and the control's OnKeyPress then
// gets the original key in a copy.
void TssCustomInputDate::EraKeyPress(TObject* /*Sender*/, char16_t& Key)
{
    if (FReadOnly) {
        Key = 0;
        return;
    }
    const char16_t pressed = Key;
    TssComboBox* c = idcbxNengo;
    if (c && Key >= u'1' && Key <= u'9') {
        const int n = Key - u'0';
        // A digit whose era is not in the list is left for the tests below.
        const int item = EraItemOf(n);
        if (item >= 0) {
            c->SetDroppedDown(false);
            c->SetItemIndex(item);
            Key = 0;
            if (FAutoNextFocus)
                MoveTo(NextPart(c, 1));
        }
    }
    // Key is still set here only if the digit was not taken as an era above, so with an era 8 or 9
    // in the list that digit picks the era and not the Western entry.
    if (c && Key != 0 && FSeiWaExchange && (Key == u'0' || Key == u'8' || Key == u'9')) {
        c->SetItemIndex(0);
        c->SetDroppedDown(false);
        Key = 0;
        MoveTo(NextPart(c, 1));
    } else if (c && Key == u'0' && !FSeiWaExchange && FNengoOptions.Contains(noDelete)) {
        c->SetDroppedDown(false);
        Clear();
        // Has to follow Clear(), which resets the selection to -1.
        c->SetItemIndex(c->ItemCount() - 1);
        Key = 0;
    }
    // The Enter was dealt with when the key went down, so its character is dropped.
    if (Key == 13)
        Key = 0;
    if (TWinControl::OnKeyPress) {
        char16_t copy = pressed;
        TWinControl::OnKeyPress(this, copy);
    }
}

// Empties the input fields. Values shown by read-only labels stay as they are.
void TssCustomInputDate::Clear()
{
    if (idcbxNengo && FEnabledNengo)
        idcbxNengo->SetItemIndex(-1);
    for (TssEdit* e : {idedtYY, idedtMM, idedtDD})
        if (e)
            e->Clear();
}

// ---- part values ----

int TssCustomInputDate::InputNengoIndex() const
{
    if (!FEnabledNengo)
        return 0;
    if (idlblroNengo)
        return idroNenIndex;
    if (!idcbxNengo)
        return 0;
    int item = idcbxNengo->ItemIndex();
    if (item < 0)
        return 0;
    if (FSeiWaExchange) {
        if (item == 0)
            return 0;
        // The Western entry is not in NengoInputSortList, so item 1 is list position 0.
        --item;
    }
    return item < static_cast<int>(NengoInputSortList.size()) ? NengoInputSortList[static_cast<std::size_t>(item)].NengoIndex : 0;
}

// Selects an era by number, with 0 for the Western entry if there is one and no selection
// otherwise. An era the list does not hold leaves the combo unchanged. The year kind may switch at
// the end, so the year is to be written after this call.
void TssCustomInputDate::SetInputNengoIndex(int Value)
{
    if (!FEnabledNengo)
        return;
    if (idlblroNengo) {
        // An index the era table does not hold changes nothing, as in the
        // combo.
        if (Value > GetEraCount())
            return;
        if (Value == 0 && FSeiWaExchange)
            idlblroNengo->SetCaption(FNengoType == ntNengo ? idtTextSeireki : idtTextSei);
        else if (Value > 0)
            idlblroNengo->SetCaption(FNengoType == ntNengo ? GetEraLongName(Value) : GetEraLongName(Value).left(1));
        else
            idlblroNengo->SetCaption(QString());
        idroNenIndex = Value;
        return;
    }
    if (!idcbxNengo)
        return;
    int item = -1;
    if (Value == 0 && FSeiWaExchange)
        item = 0;
    else if (Value > 0) {
        item = EraItemOf(Value);
        if (item < 0)
            return;
    }
    // Taken before and after the change in the form SwitchYearKindByEra expects: 0 Western, 1 an
    // era, -1 nothing selected.
    const int before = IsWesternItemSelected() ? 0 : (idcbxNengo->ItemIndex() < 0 ? -1 : 1);
    const TNotifyEvent keep = idcbxNengo->OnChange;
    idcbxNengo->OnChange = nullptr;
    idcbxNengo->SetItemIndex(item);
    idcbxNengo->OnChange = keep;
    const int after = IsWesternItemSelected() ? 0 : (idcbxNengo->ItemIndex() < 0 ? -1 : 1);
    SwitchYearKindByEra(before, after);
}

// 元 is read as 1 for an era year alone. In a Western year it goes to the number conversion like
// other text.
int TssCustomInputDate::InputYear() const
{
    if (!FEnabledYY)
        return 0;
    if (idedtYY) {
        if (FNenType == ntYY && idedtYY->Text() == idtTextGannen)
            return 1;
        return idedtYY->AsInteger();
    }
    if (idlblroYY) {
        const QString t = idlblroYY->Caption().trimmed();
        if (FNenType == ntYY && t == idtTextGannen)
            return 1;
        return t.toInt();
    }
    return 0;
}

void TssCustomInputDate::SetInputYear(int Value)
{
    if (!FEnabledYY)
        return;
    if (idlblroYY) {
        // The number is padded to two places, 6 giving " 6"; a longer one such as 2024 is not cut.
        idlblroYY->SetCaption(Value > 0 ? QStringLiteral("%1").arg(Value, 2) : QString());
        return;
    }
    if (!idedtYY)
        return;
    if (FChgGannen && Value == 1 && FNenType == ntYY) {
        WritePart(idedtYY, idtTextGannen);
    } else if (Value > 0) {
        // The handler is off for the same reason as in WritePart: a two-digit year would make
        // PartChange move the focus. The month and day setters do the same.
        const TNotifyEvent keep = idedtYY->OnChange;
        idedtYY->OnChange = nullptr;
        idedtYY->SetAsInteger(Value);
        idedtYY->OnChange = keep;
    } else {
        WritePart(idedtYY, QString());
    }
}

int TssCustomInputDate::InputMonth() const
{
    if (!FEnabledMM)
        return 0;
    if (idedtMM)
        return idedtMM->AsInteger();
    return idtLabelNumber(idlblroMM);
}

void TssCustomInputDate::SetInputMonth(int Value)
{
    if (!FEnabledMM)
        return;
    if (idlblroMM) {
        idlblroMM->SetCaption(Value >= 1 && Value <= 12 ? QStringLiteral("%1").arg(Value, 2) : QString());
        return;
    }
    if (!idedtMM)
        return;
    if (Value >= 1 && Value <= 12) {
        const TNotifyEvent keep = idedtMM->OnChange;
        idedtMM->OnChange = nullptr;
        idedtMM->SetAsInteger(Value);
        idedtMM->OnChange = keep;
    } else {
        WritePart(idedtMM, QString());
    }
}

// 末 is turned into a number at each reading, from the year and month then shown, so the day
// follows when the month is changed.
int TssCustomInputDate::InputDay() const
{
    if (!FEnabledDD)
        return 0;
    if (idedtDD) {
        if (idedtDD->Text() == idtTextMatubi)
            return MonthEndDay();
        return idedtDD->AsInteger();
    }
    if (idlblroDD) {
        if (idlblroDD->Caption().trimmed() == idtTextMatubi)
            return MonthEndDay();
        return idtLabelNumber(idlblroDD);
    }
    return 0;
}

void TssCustomInputDate::SetInputDay(int Value)
{
    if (!FEnabledDD)
        return;
    if (idlblroDD) {
        idlblroDD->SetCaption(FChgMatubi && (Value >= 28 || Value <= 0) ? idtTextMatubi
                              : Value > 0                                ? QStringLiteral("%1").arg(Value, 2)
                                                                         : QString());
        return;
    }
    if (!idedtDD)
        return;
    // With FChgMatubi set, days from 28 up and also 0 or less show as 末, so an empty day does not
    // appear blank. Without it, 31 shows as 31 and 0 as blank.
    if (FChgMatubi && (Value >= 28 || Value <= 0)) {
        WritePart(idedtDD, idtTextMatubi);
    } else if (Value > 0) {
        const TNotifyEvent keep = idedtDD->OnChange;
        idedtDD->OnChange = nullptr;
        idedtDD->SetAsInteger(Value);
        idedtDD->OnChange = keep;
    } else {
        WritePart(idedtDD, QString());
    }
}

namespace {

// What a part holds: nothing while it is disabled, else its field's text,
// else the caption of its read-only label.
template <class Field>
QString idtPartText(bool Enabled, const Field* Input, const TLabel* ReadOnly)
{
    if (!Enabled)
        return QString();
    return Input ? Input->Text() : (ReadOnly ? ReadOnly->Caption() : QString());
}

} // namespace

QString TssCustomInputDate::InputNengoStr() const
{
    return idtPartText(FEnabledNengo, idcbxNengo, idlblroNengo);
}

QString TssCustomInputDate::InputYearStr() const
{
    return idtPartText(FEnabledYY, idedtYY, idlblroYY);
}

QString TssCustomInputDate::InputMonthStr() const
{
    return idtPartText(FEnabledMM, idedtMM, idlblroMM);
}

QString TssCustomInputDate::InputDayStr() const
{
    return idtPartText(FEnabledDD, idedtDD, idlblroDD);
}

// Builds a date without a day from the year and month parts and lets the date class move it to the
// end of the month: 2024 and 2 give 29. It does not read the day part, so InputDay can call it
// without going round in circles.
int TssCustomInputDate::MonthEndDay() const
{
    const int y = InputYear();
    const int m = InputMonth();
    TssDate d;
    if (FNenType == ntYYYY) {
        d = TssDate::CreateFromSeireki(y, m, 0);
    } else {
        // An era year alone does not fix a Western year, so without an era part era 4 is taken.
        const int era = FEnabledNengo ? InputNengoIndex() : 4;
        d = TssDate::CreateFromWareki(era, y, m, 0);
    }
    d.SetGetumatu();
    return d.DD();
}

// Puts together the text as displayed, in the order of GetTextBuilders. Numbers are padded and
// empty parts replaced by blanks of the same length, so the positions hold: year 6, month 3 and
// day 15 give " 6年 3月15日" with the standard captions.
QString TssCustomInputDate::Text() const
{
    QString s;
    for (TInFocus where : GetTextBuilders()) {
        switch (where) {
        case ifNengo:
            if (FEnabledNengo) {
                const QString t = InputNengoStr();
                // Four blanks for a full era name, two for an initial.
                s += t.isEmpty() ? QString(FNengoType == ntNengo ? 4 : 2, QLatin1Char(' ')) : t;
            }
            break;
        case ifYY:
            if (FEnabledYY) {
                const QString t = InputYearStr();
                if (t == idtTextGannen) {
                    s += t;
                } else {
                    const int v = t.trimmed().toInt();
                    const int width = FNenType == ntYYYY ? 4 : 2;
                    s += v ? QStringLiteral("%1").arg(v, width) : QString(width, QLatin1Char(' '));
                }
                s += idlblYY ? idlblYY->Caption() : QString();
            }
            break;
        case ifMM:
            if (FEnabledMM) {
                const int v = InputMonthStr().trimmed().toInt();
                s += v ? QStringLiteral("%1").arg(v, 2) : QStringLiteral("  ");
                s += idlblMM ? idlblMM->Caption() : QString();
            }
            break;
        case ifDD:
            if (FEnabledDD) {
                const QString t = InputDayStr().trimmed();
                if (t == idtTextMatubi) {
                    s += t;
                } else {
                    const int v = t.toInt();
                    s += v ? QStringLiteral("%1").arg(v, 2) : QStringLiteral("  ");
                }
                s += idlblDD ? idlblDD->Caption() : QString();
            }
            break;
        default:
            break;
        }
    }
    return s;
}

// ---- whole date ----

TssIDDate* TssCustomInputDate::Date()
{
    TssDate r;
    if (FEnabledYY) {
        if (FNenType == ntYYYY) {
            r.SetYYYY(InputYear());
        } else {
            r.SetYY(InputYear());
            if (FEnabledNengo)
                r.SetNengoIndex(InputNengoIndex());
        }
    }
    if (FEnabledMM)
        r.SetMM(InputMonth());
    if (FEnabledDD)
        r.SetDD(InputDay());
    FssIDDate->Assign(r);
    if (FCalcNendo) {
        const QStringList md = NendoStartMD().split(QLatin1Char('/'));
        TssDate start;
        // The start of the fiscal year is set up in the entered year. A month or day that is
        // disabled or empty stays unset in start too, so it does not decide the comparison.
        start.SetYYYY(FssIDDate->YYYY());
        if (FEnabledMM && FssIDDate->MM() != 0)
            start.SetMM(md.value(0).toInt());
        if (FEnabledDD && FssIDDate->DD() != 0)
            start.SetDD(md.value(1).toInt());
        // With a start of 4/1, fiscal year 2023 and 2/10 entered, 2/10 lies before 4/1 and the
        // date becomes 2024/2/10, while 5/10 stays in 2023. Each call starts again from the parts,
        // so the year is not added twice.
        if (FssIDDate->Compare(start) < 0) {
            // The parts keep showing the fiscal year as entered.
            FssIDDate->SetOwner(nullptr);
            FssIDDate->AddY(1);
            FssIDDate->SetOwner(this);
        }
    }
    return FssIDDate.get();
}

void TssCustomInputDate::SetDate(const TssDate& Value)
{
    if (FEnabledYY) {
        if (FEnabledNengo) {
            // Era before year, because selecting the era can empty the year field.
            SetInputNengoIndex(Value.NengoIndex());
            SetInputYear(Value.YY());
        } else {
            SetInputYear(Value.YYYY());
        }
    }
    SetInputMonth(Value.MM());
    SetInputDay(Value.DD());
}

TDateTime TssCustomInputDate::DateTime()
{
    return Date()->DateTime();
}

void TssCustomInputDate::SetDateTime(TDateTime Value)
{
    SetDate(TssDate::CreateFromDateTime(Value));
}

// Fills the gaps in the entry from FConstVirtualDate: the copy is taken first, and each part that
// holds a value replaces its share. With 2024/4/1 as the base and only day 15 entered, the result
// is 2024/4/15. The control owns the returned object and reuses it.
TssDate* TssCustomInputDate::VirtualDate()
{
    FVirtualDate->Assign(*FConstVirtualDate);
    const int y = InputYear();
    const int era = InputNengoIndex();
    if (FEnabledYY && FNenType == ntYYYY) {
        if (y)
            FVirtualDate->SetYYYY(y);
    } else {
        if (FEnabledNengo && era > 0)
            FVirtualDate->SetNengoIndex(era);
        if (FEnabledYY && y)
            FVirtualDate->SetYY(y);
    }
    if (FEnabledMM && InputMonth())
        FVirtualDate->SetMM(InputMonth());
    if (FEnabledDD && InputDay())
        FVirtualDate->SetDD(InputDay());
    return FVirtualDate.get();
}

// ---- validation ----

TWinControl* TssCustomInputDate::FindEmptyPart() const
{
    for (TInFocus where : GetEmptyChecks()) {
        switch (where) {
        case ifNengo:
            if (idcbxNengo && FEnabledNengo
                && (FSeiWaExchange ? idcbxNengo->ItemIndex() < 0 : InputNengoIndex() == 0))
                return idcbxNengo;
            break;
        case ifYY:
            if (idedtYY && InputYear() == 0)
                return idedtYY;
            break;
        case ifMM:
            if (idedtMM && InputMonth() == 0)
                return idedtMM;
            break;
        case ifDD:
            if (idedtDD && InputDay() == 0)
                return idedtDD;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

// Returns the part that should take the focus back, or null for an acceptable date. The checks for
// gaps come first, then those of the single parts, and last the limits on the whole date.
TWinControl* TssCustomInputDate::FindInvalidPart()
{
    try {
        if (!FSpaceOK) {
            const bool dayMatubi = idedtDD && idedtDD->Text() == idtTextMatubi;
            // A date with nothing in its input fields is accepted and skips the other checks.
            // Absent fields count as blank, 末 counts as an entry, and an era on its own is ignored
            // when FEraAloneBlank is set.
            const bool blank = (FEraAloneBlank || !idcbxNengo || !FEnabledNengo || InputNengoIndex() <= 0)
                && (!idedtYY || InputYear() <= 0) && (!idedtMM || InputMonth() <= 0)
                && (!idedtDD || (!dayMatubi && InputDay() <= 0)) && !(FChgMatubi && dayMatubi);
            if (blank)
                return nullptr;
            if (TWinControl* empty = FindEmptyPart())
                return empty;
        }
        for (TInFocus where : GetValidityChecks()) {
            bool ok = true;
            switch (where) {
            case ifNengo: ok = IsEraValid(); break;
            case ifYY: ok = IsEraYearValid(); break;
            case ifMM: ok = IsEraMonthValid(); break;
            case ifDD: ok = IsDayValid(); break;
            default: break;
            }
            if (!ok)
                return PartOf(where);
        }
    } catch (const Exception&) {
        // A part that cannot be read ("***", 元 in a Western year) holds the
        // focus where it stands.
        return idedtYY ? static_cast<TWinControl*>(idedtYY) : FocusTarget();
    }
    // An empty limit is no limit. The comparison uses Date(), so it includes the fiscal year step,
    // and since no single part is to blame the focus goes to the usual target.
    if (!FMinDate->AsDate()->IsEmpty() && Date()->Compare(*FMinDate->AsDate()) < 0)
        return FocusTarget();
    if (!FMaxDate->AsDate()->IsEmpty() && Date()->Compare(*FMaxDate->AsDate()) > 0)
        return FocusTarget();
    return nullptr;
}

// Valid eras run from 1 to the size of the era table. Era 0 passes when the Western entry is on
// offer, and a missing era passes when blanks are allowed.
bool TssCustomInputDate::IsEraValid() const
{
    if (!FEnabledNengo)
        return true;
    const int era = InputNengoIndex();
    if (FSpaceOK && era <= 0)
        return true;
    if (FSeiWaExchange && era == 0)
        return true;
    return era >= 1 && era <= GetEraCount();
}

// Applies to era years alone, and only once an era is chosen. BrokenEraLimits returns a set of
// bits, of which the year bit alone matters here.
bool TssCustomInputDate::IsEraYearValid() const
{
    if (!FEnabledNengo || !FEnabledYY || FNenType != ntYY)
        return true;
    const int year = InputYear();
    const int era = InputNengoIndex();
    if ((FSpaceOK && year == 0) || era < 1)
        return true;
    // The year's limit needs no month; the month part is not read here.
    return !(BrokenEraLimits(era, year, 0) & eraLimitYear);
}

bool TssCustomInputDate::IsEraMonthValid() const
{
    if (!FEnabledNengo || !FEnabledMM || FNenType != ntYY)
        return true;
    const int month = InputMonth();
    const int era = InputNengoIndex();
    const int year = FEnabledYY ? InputYear() : 0;
    if ((FSpaceOK && month == 0) || era < 1 || year == 0)
        return true;
    // While the day field is on but empty, the month is not yet judged.
    if (FEnabledDD && InputDay() == 0)
        return true;
    return !(BrokenEraLimits(era, year, month) & eraLimitMonth);
}

// The first test needs just the month: day 31 in month 4 fails against 30. With a full era date
// the conversion decides as well, which covers the days on which eras begin and end.
bool TssCustomInputDate::IsDayValid() const
{
    if (!FEnabledDD)
        return true;
    const int day = InputDay();
    const int month = InputMonth();
    if ((FSpaceOK && day == 0) || month == 0)
        return true;
    if (day > MonthEndDay())
        return false;
    const int year = InputYear();
    const int era = InputNengoIndex();
    if (year == 0 || era <= 0 || !FEnabledNengo)
        return true;
    // The converted date itself is not used, only whether the conversion worked.
    TDateTime dt = 0;
    return WarekiToDateLoose(era, year, month, day, dt);
}

// ---- TaaInputDate ----

TaaInputDate::TaaInputDate(TComponent* AOwner, QWidget* parent) : TssCustomInputDate(AOwner, parent)
{
    SetAutoNextFocus(false);
    // Set before the parts are made, as GetLayoutOrder reads it during layout.
    FDisplayFormat = dfNNYYMMDD;
    SetEnabledNengo(true);
    SetEnabledYY(true);
    SetEnabledMM(true);
    // Layout is let go before the last part is added, so the closing SetEnabledDD lays out the
    // complete set once.
    ResumeLayout();
    SetEnabledDD(true);
}

// Turns a display format into a set of parts with their kinds and captions. Layout is suspended
// during the change and run once at the end. The captions are reset to the standard words each
// time, so captions of the screen's own have to be set afterwards.
void TaaInputDate::SetDisplayFormat(TaaDisplayFormat Value)
{
    // era: 0 none, 1 names, 2 initials; year: 0 none, 1 era year, 2 Western.
    struct Row {
        int era;
        int year;
        bool nendo;
        bool month;
        bool day;
    };
    // Indexed directly by the enum value, so the rows must stay in the order of TaaDisplayFormat
    // and a new format needs its row at the matching place.
    static const Row rows[] = {
        {1, 1, false, true, true},  {2, 1, false, true, true},  {1, 1, true, true, true},
        {0, 1, false, true, true},  {0, 2, false, true, true},  {1, 1, false, true, false},
        {2, 1, false, true, false}, {1, 1, true, true, false},  {0, 1, false, true, false},
        {0, 2, false, true, false}, {1, 1, false, false, false}, {2, 1, false, false, false},
        {1, 1, true, false, false}, {0, 0, false, true, true},  {0, 2, false, true, true},
    };
    const Row& row = rows[Value];
    FDisplayFormat = Value;
    SuspendLayout();
    // The combo has to exist before SetNengoType, which fills its list.
    SetEnabledNengo(row.era != 0);
    if (row.era == 1)
        SetNengoType(ntNengo);
    else if (row.era == 2)
        SetNengoType(ntRyakusyo);
    else if (Value != dfMMDD && Value != dfMMDDYYYY)
        SetNengoType(ntNone);
    SetEnabledYY(row.year != 0);
    if (row.year != 0) {
        SetNenType(row.year == 2 ? ntYYYY : ntYY);
        SetLabelYY(row.nendo ? idtTextNendo : idtTextYear);
    }
    SetCalcNendo(row.nendo);
    SetEnabledMM(row.month);
    if (row.month)
        SetLabelMM(idtTextMonth);
    SetEnabledDD(row.day);
    if (row.day)
        SetLabelDD(idtTextDay);
    if (Value == dfMMDDYYYY)
        TssCustomInputDate::SetFixedEdits(TssFixedEdits());
    ResumeLayout();
    LayoutParts();
}

// The month, day, year format keeps its gaps free, so a setting made while it is active is
// dropped.
void TaaInputDate::SetFixedEdits(const TssFixedEdits& Value)
{
    if (FDisplayFormat == dfMMDDYYYY)
        return;
    TssCustomInputDate::SetFixedEdits(Value);
}

// The one format that departs from the usual order. The checks and the text below follow the same
// sequence, so the first part reported as bad is the first one on the screen.
std::vector<TInFocus> TaaInputDate::GetLayoutOrder() const
{
    if (FDisplayFormat == dfMMDDYYYY)
        return {ifMM, ifDD, ifYY};
    return TssCustomInputDate::GetLayoutOrder();
}

std::vector<TInFocus> TaaInputDate::GetEmptyChecks() const
{
    if (FDisplayFormat == dfMMDDYYYY)
        return {ifMM, ifDD, ifYY};
    return TssCustomInputDate::GetEmptyChecks();
}

std::vector<TInFocus> TaaInputDate::GetValidityChecks() const
{
    if (FDisplayFormat == dfMMDDYYYY)
        return {ifMM, ifDD, ifYY};
    return TssCustomInputDate::GetValidityChecks();
}

std::vector<TInFocus> TaaInputDate::GetTextBuilders() const
{
    if (FDisplayFormat == dfMMDDYYYY)
        return {ifMM, ifDD, ifYY};
    return TssCustomInputDate::GetTextBuilders();
}

// Follows the layout order, so in the month, day, year format the focus enters at the month and
// not at the year as in the base class.
TWinControl* TaaInputDate::FirstPart() const
{
    for (TInFocus where : GetLayoutOrder())
        if (TWinControl* p = PartOf(where))
            return p;
    return nullptr;
}

// The same stepping as in the base class, but in layout order: Enter in the month goes to the day
// and from there to the year, which then counts as the last field.
TWinControl* TaaInputDate::NextPart(TWinControl* Part, int Step) const
{
    std::vector<TWinControl*> order;
    for (TInFocus where : GetLayoutOrder())
        if (TWinControl* p = PartOf(where))
            order.push_back(p);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != Part)
            continue;
        const long j = static_cast<long>(i) + Step;
        return j >= 0 && j < static_cast<long>(order.size()) ? order[static_cast<std::size_t>(j)] : nullptr;
    }
    return nullptr;
}

// Registers Text() as what the walk probe reads from a date control.
void InstallInputDateWalkText()
{
    AddWalkProbeTextOf<TssCustomInputDate>([](const TssCustomInputDate& c) { return c.Text(); });
}
