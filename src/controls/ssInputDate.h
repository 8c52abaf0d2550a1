#pragma once
// Date entry the Japanese way: an era chosen in a small combo box, then the
// era year, the month and the day typed into three small numeric fields,
// each followed by its caption 年, 月, 日.
//
// TssCustomInputDate is a panel that owns and arranges these parts, moves
// the focus between them by keyboard (Enter after a valid number, Left at
// the start, Right at the end), can show the first year of an era as 元 and
// a late day as 末 (month end), and checks the date when it is left: an
// incomplete or impossible date keeps the focus on the failing part, with a
// beep and without OnExit. Its value is read and written as a TssIDDate,
// a date object whose writers show what is written at once.
// TaaInputDate is the control the screens place, with its fifteen display
// formats (era names or initials, era or Western year, fiscal year 年度,
// year-month, month-day ...).
#include "controls/ssComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "util/ssDate.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TssEdit;
class TLabel;
class TForm;

// A small set of enumeration values, as the published set properties hold
// them.
template <class E>
class TssEnumSet {
public:
    TssEnumSet() = default;
    TssEnumSet(std::initializer_list<E> l)
    {
        for (E e : l)
            *this << e;
    }
    bool Contains(E e) const { return (FBits >> static_cast<unsigned>(e)) & 1u; }
    TssEnumSet& operator<<(E e)
    {
        FBits |= 1u << static_cast<unsigned>(e);
        return *this;
    }
    TssEnumSet& operator>>(E e)
    {
        FBits &= ~(1u << static_cast<unsigned>(e));
        return *this;
    }
    bool operator==(const TssEnumSet&) const = default;

private:
    unsigned FBits = 0;
};

enum TInFocus { ifNone, ifNengo, ifYY, ifMM, ifDD };
enum TNengoType { ntNone, ntNengo, ntRyakusyo };
enum TNenType { ntYY, ntYYYY };
enum TBorderStyleEx { bsexNone, bsexSingle, bsexLowered, bsexRaised };
enum TssFixedEdit { fixLeft, fixNengoYear, fixYearLabel, fixYearMonth, fixMonthLabel, fixMonthDay, fixDayLabel, fixRight };
using TssFixedEdits = TssEnumSet<TssFixedEdit>;
enum TssNengoOption { noNewNengo, noMeiji, noTaisho, noShowa, noHeisei, noDelete };
using TssNengoOptions = TssEnumSet<TssNengoOption>;
enum TssReadOnlyEdit { roNengo, roYY, roMM, roDD };
using TssReadOnlyEdits = TssEnumSet<TssReadOnlyEdit>;

using TssIDOnChangeEvent = std::function<void(TObject* Sender, TInFocus Where)>;

class TssCustomInputDate;

// An era entry behind an item of the era combo.
struct TRecNengo {
    QString NengoName; // the era's long name; empty for the empty item
    int NengoIndex = 0; // 1-based index in the era table; 0 for the empty item
};

// The date object the control hands out: each writer writes the date
// object, then shows the new value in the parts of the owning control.
// Without an owner it is a plain TssDate.
class TssIDDate : public TssDate {
public:
    explicit TssIDDate(TssCustomInputDate* AOwner = nullptr) : FOwner(AOwner) {}
    TssCustomInputDate* Owner() const { return FOwner; }
    void SetOwner(TssCustomInputDate* AOwner) { FOwner = AOwner; }

    void SetDateTime(TDateTime Value) override;
    void SetNengoIndex(int Value) override;
    void SetYYYY(int Value) override;
    void SetYY(int Value) override;
    void SetMM(int Value) override;
    void SetDD(int Value) override;
    void SetSeirekiINT(int Value) override;
    void Assign(const TssDate& Source) override;

private:
    TssCustomInputDate* FOwner;
    void WriteYear();
};

class TssCustomInputDate : public TPanel {
    friend class TssIDDate;

public:
    explicit TssCustomInputDate(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssCustomInputDate() override;

    // After a form set the properties: the era list, the layout, the keys.
    virtual void Loaded();

    // ---- published ----
    TBorderStyleEx BorderStyleEx() const { return FBorderStyleEx; }
    void SetBorderStyleEx(TBorderStyleEx Value);
    bool SpaceOK() const { return FSpaceOK; }
    void SetSpaceOK(bool Value) { FSpaceOK = Value; }
    // An era with year, month and day empty is no date: the control is
    // left as an empty one (for fields that show an era while empty); a
    // date typed in part is still refused.
    bool EraAloneBlank() const { return FEraAloneBlank; }
    void SetEraAloneBlank(bool Value) { FEraAloneBlank = Value; }
    bool ReadOnly() const { return FReadOnly; }
    virtual void SetReadOnly(bool Value);
    void SetColor(TColor c) override;
    TColor InnerColor() const { return FInnerColor; }
    void SetInnerColor(TColor Value);
    TInFocus InFocus() const { return FInFocus; }
    void SetInFocus(TInFocus Value) { FInFocus = Value; }
    QString NendoStartMD() const;
    void SetNendoStartMD(const QString& Value);
    TssPropDate* MaxDate() const { return FMaxDate.get(); }
    TssPropDate* MinDate() const { return FMinDate.get(); }
    TssFixedEdits FixedEdits() const { return FFixedEdits; }
    virtual void SetFixedEdits(const TssFixedEdits& Value);
    TssReadOnlyEdits ReadOnlyEdits() const { return FReadOnlyEdits; }
    void SetReadOnlyEdits(const TssReadOnlyEdits& Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    void SetFont(const TFont& f) override;

    TssIDOnChangeEvent OnChange;
    TssIDOnChangeEvent OnEnterEdit;
    TssIDOnChangeEvent OnExitEdit;
    // A part refused what was typed (Enter on an empty or impossible part,
    // or leaving the control with an invalid date): the control beeps and
    // keeps the focus there; a screen tells the user why through this.
    TssIDOnChangeEvent OnRefused;
    // OnKeyDown, OnKeyPress, OnEnter, OnExit: those of the control.

    // ---- public ----
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Click() override;
    virtual void Clear();
    void SetFocus() override;
    TInFocus Where() const;
    bool NextOK() const { return FNextOK; }
    // Off: leaving with a date that does not exist is not refused here; the
    // form's own rule for the field (its OnExit) decides.
    bool DateCheck() const { return FDateCheck; }
    void SetDateCheck(bool Value) { FDateCheck = Value; }
    bool PrevOK() const { return FPrevOK; }
    QString Text() const;

    // The parts' values (0 or empty for a disabled part).
    int InputNengoIndex() const;
    void SetInputNengoIndex(int Value);
    int InputYear() const;
    void SetInputYear(int Value);
    int InputMonth() const;
    void SetInputMonth(int Value);
    int InputDay() const;
    void SetInputDay(int Value);
    QString InputNengoStr() const;
    QString InputYearStr() const;
    QString InputMonthStr() const;
    QString InputDayStr() const;

    // The date rebuilt from the parts; the object belongs to the control.
    TssIDDate* Date();
    void SetDate(const TssDate& Value);
    TDateTime DateTime();
    void SetDateTime(TDateTime Value);
    TssDate* VirtualDate();
    TssDate* ConstVirtualDate() const { return FConstVirtualDate.get(); }
    void SetConstVirtualDate(const TssDate& Value) { FConstVirtualDate->Assign(Value); }
    bool isEntered() const { return FindEmptyPart() == nullptr; }
    // The date as stored (Western yyyymmdd) when every part is entered and
    // the date is valid, else 0.
    int EnteredYmd() { return isEntered() && Date()->IsGoodYMD() ? Date()->SeirekiINT() : 0; }
    // Shows a stored date (Western yyyymmdd); 0 or less clears the parts.
    void ShowYmd(int Ymd)
    {
        if (Ymd > 0)
            Date()->SetSeirekiINT(Ymd);
        else
            Clear();
    }
    // Nothing typed: year, month and day are empty (the era alone is no
    // date). A date typed only in part is neither blank nor entered.
    bool IsBlank() const
    {
        return InputYearStr().trimmed().isEmpty() && InputMonthStr().trimmed().isEmpty()
               && InputDayStr().trimmed().isEmpty();
    }
    // The last day of the entered month.
    int MonthEndDay() const;

    // The switches that TaaInputDate publishes.
    bool ChgGannen() const { return FChgGannen; }
    void SetChgGannen(bool Value) { FChgGannen = Value; }
    bool ChgMatubi() const { return FChgMatubi; }
    void SetChgMatubi(bool Value) { FChgMatubi = Value; }
    bool SeiWaExchange() const { return FSeiWaExchange; }
    void SetSeiWaExchange(bool Value);
    bool AutoNextFocus() const { return FAutoNextFocus; }
    void SetAutoNextFocus(bool Value) { FAutoNextFocus = Value; }
    bool NengoSortUp() const { return FNengoSortUp; }
    void SetNengoSortUp(bool Value);
    TssNengoOptions NengoOptions() const { return FNengoOptions; }
    void SetNengoOptions(const TssNengoOptions& Value);
    bool ParentClearKey() const { return FParentClearKey; }
    virtual void SetParentClearKey(bool Value);
    TShortCut ClearKey() const { return FClearKey; }
    virtual void SetClearKey(TShortCut Value);

    // The parts, for screens that look at them.
    TssComboBox* NengoCombo() const { return idcbxNengo; }
    TssEdit* YearEdit() const { return idedtYY; }
    TssEdit* MonthEdit() const { return idedtMM; }
    TssEdit* DayEdit() const { return idedtDD; }
    TLabel* YearCaption() const { return idlblYY; }
    TLabel* MonthCaption() const { return idlblMM; }
    TLabel* DayCaption() const { return idlblDD; }

    // ---- handlers ----
    void DoEnter() override;
    void DoExit() override;

protected:
    // ---- the parts ----
    TssComboBox* idcbxNengo = nullptr;
    TLabel* idlblroNengo = nullptr;
    TssEdit* idedtYY = nullptr;
    TLabel* idlblroYY = nullptr;
    TLabel* idlblYY = nullptr;
    TssEdit* idedtMM = nullptr;
    TLabel* idlblroMM = nullptr;
    TLabel* idlblMM = nullptr;
    TssEdit* idedtDD = nullptr;
    TLabel* idlblroDD = nullptr;
    TLabel* idlblDD = nullptr;
    TLabel* idlblDmy = nullptr;
    int idroNenIndex = 0;

    // ---- what the descendant decides ----
    virtual TWinControl* FirstPart() const;
    virtual TWinControl* NextPart(TWinControl* Part, int Step) const;
    virtual std::vector<TInFocus> GetLayoutOrder() const;
    virtual std::vector<TInFocus> GetEmptyChecks() const;
    virtual std::vector<TInFocus> GetValidityChecks() const;
    virtual std::vector<TInFocus> GetTextBuilders() const;
    virtual void FillEraList();
    virtual bool IsEraValid() const;
    virtual bool IsEraYearValid() const;
    virtual bool IsEraMonthValid() const;
    virtual bool IsDayValid() const;

    // ---- parts and kinds ----
    void SetEnabledNengo(bool Value);
    void SetEnabledYY(bool Value);
    void SetEnabledMM(bool Value);
    void SetEnabledDD(bool Value);
    bool EnabledNengo() const { return FEnabledNengo; }
    bool EnabledYY() const { return FEnabledYY; }
    bool EnabledMM() const { return FEnabledMM; }
    bool EnabledDD() const { return FEnabledDD; }
    void SetNengoType(TNengoType Value);
    TNengoType NengoType() const { return FNengoType; }
    void SetNenType(TNenType Value);
    TNenType NenType() const { return FNenType; }
    void SetLabelYY(const QString& Value);
    void SetLabelMM(const QString& Value);
    void SetLabelDD(const QString& Value);
    void SetCalcNendo(bool Value);
    bool CalcNendo() const { return FCalcNendo; }
    void SuspendLayout() { FCalcNewPos_StopFlg = true; }
    void ResumeLayout() { FCalcNewPos_StopFlg = false; }
    // Places the parts (nothing while suspended).
    void LayoutParts();

    // ---- focus ----
    TWinControl* FocusTarget() const;
    TInFocus WhereOf(const QObject* Part) const;
    TWinControl* PartOf(TInFocus Where) const;
    TWinControl* FindEmptyPart() const;
    TWinControl* FindInvalidPart();

    // ---- the parts' handlers ----
    virtual void PartEnter(TObject* Sender);
    virtual void PartExit(TObject* Sender);
    virtual void EraChange(TObject* Sender);
    virtual void PartChange(TObject* Sender);
    void EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void EraKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void EraKeyPress(TObject* Sender, char16_t& Key);
    void PartKeyPress(TObject* Sender, char16_t& Key);

    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // A new size or a font given to the control as a widget (a screen that
    // scales its fields) lays the parts out again, the font handed on to
    // them as SetFont does.
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    bool FParentClearKey = true;
    TShortCut FClearKey = 0;
    bool bErrFlg = false;

private:
    TBorderStyleEx FBorderStyleEx = bsexLowered;
    TNengoType FNengoType = ntNengo;
    TNenType FNenType = ntYY;
    QString FNendoStartMD;
    bool FCalcNendo = false;
    QString FLabelYY, FLabelMM, FLabelDD;
    bool FEnabledNengo = false, FEnabledYY = false, FEnabledMM = false, FEnabledDD = false;
    bool FChgGannen = false;
    bool FChgMatubi = false;
    bool FSpaceOK = false;
    bool FEraAloneBlank = false;
    bool FReadOnly = false;
    TInFocus FInFocus = ifNengo;
    bool FDateCheck = true;
    std::unique_ptr<TssPropDate> FMaxDate;
    std::unique_ptr<TssPropDate> FMinDate;
    bool FCalcNewPos_StopFlg = false;
    bool FTabStop = true;
    TColor FInnerColor = clWindow;
    bool FNextOK = false;
    bool FPrevOK = false;
    bool FSeiWaExchange = false;
    TssFixedEdits FFixedEdits;
    std::unique_ptr<TssIDDate> FssIDDate;
    std::unique_ptr<TssDate> FVirtualDate;
    std::unique_ptr<TssDate> FConstVirtualDate;
    bool FAutoNextFocus = false;
    bool FNengoSortUp = true;
    TssNengoOptions FNengoOptions{noNewNengo, noMeiji, noTaisho, noShowa, noHeisei};
    TssReadOnlyEdits FReadOnlyEdits;
    int iYMDlength = 0;
    TssDate iOldDate;
    int iOldNengoItemIndex = -1;
    std::vector<TRecNengo> NengoInputSortList;
    // Set while SetFont hands its font to the parts.
    bool FSettingFont = false;
    // Set while the entry of the control sends the focus on to its target:
    // the part the focus first landed on was never entered.
    bool FRedirecting = false;

    TssEdit* NewEdit(TInFocus Where);
    // Switches the year, month or day part on (edit or read-only label,
    // and its caption) or off.
    void SetPartEnabled(bool& Flag, bool Value, TssReadOnlyEdit Ro, TInFocus Where, TssEdit*& Edit,
                        TLabel*& ReadOnlyLabel, TLabel*& Caption, const QString& CaptionText);
    TssComboBox* NewCombo();
    TLabel* NewLabel(const QString& Text, bool Caption);
    void ApplyEditKind(TssEdit* Edit, TInFocus Where);
    void FreePart(QObject*& Part);
    TLabel* MeasureLabel() const;
    bool IsWesternItemSelected() const;
    int EraItemOf(int NengoIndex) const;
    QString YearCaptionText() const;
    void MoveTo(TWinControl* Part);
    // The form that owns the control when it sees the keys first, else nil.
    TForm* PreviewingForm() const;
    // Enter on a part of a form that sees the keys first: the key is
    // consumed, its character goes to the form and to the control's
    // OnKeyPress; the form steps the focus, or refuses it; where it does
    // neither, the control steps (Good) or keeps the focus.
    void OfferEnterToForm(TForm* Form, TWinControl* Part, bool Good);
    // Gives the focus to the first control after the date in the window's
    // focus chain, from Part.
    void LeaveForward(TWinControl* Part);
    void WritePart(TssEdit* Edit, const QString& Text);
    void SwitchYearKindByEra(int OldIndex, int NewIndex);
};

enum TaaDisplayFormat {
    dfNNYYMMDD, dfNYYMMDD, dfNNYYnendoMMDD, dfYYMMDD, dfYYYYMMDD, dfNNYYMM, dfNYYMM, dfNNYYnendoMM,
    dfYYMM, dfYYYYMM, dfNNYY, dfNYY, dfNNYYnendo, dfMMDD, dfMMDDYYYY
};

// The date entry control of the screens.
class TaaInputDate : public TssCustomInputDate {
public:
    explicit TaaInputDate(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    TaaDisplayFormat DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(TaaDisplayFormat Value);
    void SetFixedEdits(const TssFixedEdits& Value) override;

protected:
    TWinControl* FirstPart() const override;
    TWinControl* NextPart(TWinControl* Part, int Step) const override;
    std::vector<TInFocus> GetLayoutOrder() const override;
    std::vector<TInFocus> GetEmptyChecks() const override;
    std::vector<TInFocus> GetValidityChecks() const override;
    std::vector<TInFocus> GetTextBuilders() const override;

private:
    TaaDisplayFormat FDisplayFormat = dfNNYYMMDD;
};

// The walk probe (platform/vcl/WalkProbe.h) reads a date control as the
// user sees it: its parts with their captions, as Text() builds them. The
// programs install it at their start beside the probe.
void InstallInputDateWalkText();
