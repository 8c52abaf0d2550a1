#pragma once
// The single-line entry field of every screen. InputMode decides what the
// field accepts and how the IME behaves in it: text modes limit their length
// in Shift-JIS bytes (MaxLenMoji; a full-width character counts two) and
// filter half-width or full-width characters; the numeric modes take a
// number of MaxLenSeisu integer digits and MaxLenSyosu decimals, shown with
// NumFormat, optionally within NumLimitMin .. NumLimitMax, and read and
// written through typed accessors (AsInteger, AsCurrency, AsExtended ...).
//
// A character that does not fit is dropped silently; an over-long paste is
// cut. A numeric field holding an invalid number cannot be left: it beeps,
// selects its text and keeps the focus, without OnExit; when the focus comes
// back, OnEnter does not fire again.
#include "controls/ssEditBase.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Errors.h"

#include <cstdint>

class QInputMethodEvent;
struct TFloatRec;

enum class TInputMode {
    imX_Konzai,             // all characters; IME hiragana
    imX_Hankaku,            // single-byte characters only
    imX_Zenkaku,            // double-byte characters only
    imX_Kana,               // as imX_Hankaku; IME half-width katakana
    imNumeric,              // a number, formatted on exit
    imPassWord,             // all characters, shown as "*"
    imX_KonzaiHankakuStart, // all characters; IME closed
    imX_ZKana,              // as imX_Zenkaku; IME full-width katakana
    imDentaku,              // a number with separators while typing
};
constexpr TInputMode imX_Konzai = TInputMode::imX_Konzai;
constexpr TInputMode imX_Hankaku = TInputMode::imX_Hankaku;
constexpr TInputMode imX_Zenkaku = TInputMode::imX_Zenkaku;
constexpr TInputMode imX_Kana = TInputMode::imX_Kana;
constexpr TInputMode imNumeric = TInputMode::imNumeric;
constexpr TInputMode imPassWord = TInputMode::imPassWord;
constexpr TInputMode imX_KonzaiHankakuStart = TInputMode::imX_KonzaiHankakuStart;
constexpr TInputMode imX_ZKana = TInputMode::imX_ZKana;
constexpr TInputMode imDentaku = TInputMode::imDentaku;

class TssEdit : public TssCustomEdit {
    Q_OBJECT
    Q_PROPERTY(bool ParentClearKey READ ParentClearKey WRITE SetParentClearKey)
    Q_PROPERTY(int ClearKey READ ClearKeyValue WRITE SetClearKeyValue)
public:
    explicit TssEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    // ---- published ----
    TInputMode InputMode() const { return FInputMode; }
    void SetInputMode(TInputMode Value) { ApplyInputMode(Value); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    int MaxLenSeisu() const { return FMaxLenSeisu; }
    void SetMaxLenSeisu(int Value);
    int MaxLenSyosu() const { return FMaxLenSyosu; }
    void SetMaxLenSyosu(int Value);
    int MaxLenMoji() const { return FMaxLenMoji; }
    void SetMaxLenMoji(int Value);
    QString NumFormat() const { return FNumFormat; }
    void SetNumFormat(const QString& Value);
    bool NumSpaceOK() const { return FNumSpaceOK; }
    void SetNumSpaceOK(bool Value);
    long double NumLimitMax() const;
    void SetNumLimitMax(long double Value);
    long double NumLimitMin() const;
    void SetNumLimitMin(long double Value);
    // The limits as a form file carries them ("NumLimitMax_str").
    QString NumLimitMax_str() const { return FNumLimitMax_Str; }
    void SetNumLimitMax_str(const QString& Value) { FNumLimitMax_Str = Value; }
    QString NumLimitMin_str() const { return FNumLimitMin_Str; }
    void SetNumLimitMin_str(const QString& Value) { FNumLimitMin_Str = Value; }
    // The character limit of typing (0: none). Programmatic text is never
    // cut by it.
    int MaxLength() const { return FCharLimit; }
    void SetMaxLength(int Value) { FCharLimit = Value < 0 ? 0 : Value; }

    // ---- public ----
    // Empties the field; OnChange fires once, also when it was empty.
    void Clear();
    virtual void AdjustDispRect();
    QString AsString() const { return Text(); }
    void SetAsString(const QString& Value);
    // The text differs from the text at entry.
    bool isAlt() const;
    bool isGoodNumeric() const;
    // After a form set the properties: the character limit is applied.
    virtual void Loaded();

    // Typed accessors; reading raises ERangeError "桁数が足りない" when the
    // type cannot hold the field's digits, EConvertError "変換エラー" for
    // text that is no number; writing shows "***" for a value the field
    // cannot show.
    std::int8_t AsShortint() const;
    void SetAsShortint(std::int8_t Value);
    std::uint8_t AsByte() const;
    void SetAsByte(std::uint8_t Value);
    std::int16_t AsSmallint() const;
    void SetAsSmallint(std::int16_t Value);
    std::uint16_t AsWord() const;
    void SetAsWord(std::uint16_t Value);
    std::int32_t AsInteger() const;
    void SetAsInteger(std::int32_t Value);
    std::int32_t AsLongint() const;
    void SetAsLongint(std::int32_t Value);
    std::uint32_t AsCardinal() const;
    void SetAsCardinal(std::uint32_t Value);
    double AsReal() const;
    void SetAsReal(double Value);
    float AsSingle() const;
    void SetAsSingle(float Value);
    double AsDouble() const;
    void SetAsDouble(double Value);
    long double AsExtended() const;
    void SetAsExtended(long double Value);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency Value);
    std::int64_t AsComp() const;
    void SetAsComp(std::int64_t Value);

    // ---- numeric operations ----
    virtual QString FormatNumberText(const QString& Text) const;
    virtual QString StripSeparators(const QString& Text) const;
    // What a numeric edit shows while it has the focus: the bare number.
    virtual QString FocusedNumberText(const QString& Text) const { return StripSeparators(Text); }
    virtual bool IsValidNumberText(const QString& Text) const;
    virtual void ApplyInputMode(TInputMode Value);

    // ---- handlers ----
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void Change() override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void changeEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    // The composition message (an input-method event) with its GCS_ flags;
    // this handling inserts the committed text character by character, as
    // typed keys, so that the filters and limits apply.
    virtual void WMImeComposition(QInputMethodEvent* e, Cardinal Flags);
    // The paste message: the byte limit cuts what is pasted.
    virtual void WMPaste();
    // The window's styles: alignment, password echo.
    virtual void CreateParams();

    // The limit test of a number text against NumLimitMin .. NumLimitMax.
    bool PassesLimits(const QString& Text) const;
    void ApplyMaxLength();

    bool FisNumeric = false;
    bool FOnChangeFlg = true;
    bool bErrFlg = false;

private:
    bool FByMouse = false;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TInputMode FInputMode = TInputMode::imX_Konzai;
    int FMaxLenSeisu = 0;
    int FMaxLenSyosu = 0;
    int FMaxLenMoji = 0;
    QString FNumFormat;
    QString FNumLimitMax_Str = QStringLiteral("0");
    QString FNumLimitMin_Str = QStringLiteral("0");
    bool FNumSpaceOK = false;
    QString FInitBuf;
    int FCharLimit = 0;
    QObject* FPasswordStyle = nullptr;

    int ClearKeyValue() const { return ClearKey(); }
    void SetClearKeyValue(int v) { SetClearKey(static_cast<TShortCut>(v)); }
    bool FitsByteLimit(char16_t Ch) const;
    void NumericKeyFilter(char16_t& Key);
    void InsertLimited(const QString& Text);
    void WriteNumber(const QString& Pattern, const TFloatRec& Value);
    QString NumberText() const;
    void CheckCapacity(int MaxSeisu, int MaxSyosu, int MaxSum, bool Named) const;
    std::int64_t ReadInteger(bool Wide) const;
    long double ReadFloat() const;
};
