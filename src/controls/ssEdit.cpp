#include "controls/ssEdit.h"

#include "controls/ssIme.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/FormatFloat.h"
#include "util/ssRound.h"
#include "util/ssStrUtils.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QRegularExpression>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale.h>

namespace {

// The control set's own texts.
const char16_t sseMsgNumericOnly[] = u"数値のみ有効です";
const char16_t sseMsgOneOrMore[] = u"1以上をセットしてください";
const char16_t sseMsgZeroOrMore[] = u"0以上をセットしてください";
const char16_t sseMsgDecimalPlaces[] = u"小数部の桁数が正しくありません";
const char16_t sseMsgNotEnoughDigits[] = u"桁数が足りない";
const char16_t sseMsgConvert[] = u"変換エラー";

QString sseText(const char16_t* s)
{
    return QString::fromUtf16(s);
}

bool sseIsBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

QString sseTrimBlanks(const QString& s)
{
    int b = 0;
    int e = static_cast<int>(s.size());
    while (b < e && sseIsBlank(s.at(b)))
        ++b;
    while (e > b && sseIsBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// A decimal number: optional sign, digits with an optional point (".5" and
// "5." too), blanks around it allowed; nothing else.
const QRegularExpression& sseNumberPattern()
{
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return re;
}

// Text to long double in the C notation, whatever the process locale says
// the decimal point is.
bool sseToLongDouble(const QString& s, long double& v)
{
    const QString t = sseTrimBlanks(s);
    if (!sseNumberPattern().match(t).hasMatch())
        return false;
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const QByteArray a = t.toLatin1();
    char* end = nullptr;
    const long double r = strtold_l(a.constData(), &end, cLocale);
    if (!end || *end != '\0' || !std::isfinite(r))
        return false;
    v = r;
    return true;
}

// The value of the number the text begins with (after blanks); 0 when it
// begins with none. Used where a text may carry a pattern's literals.
long double sseLeadingNumber(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^ *([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+))"));
    const QRegularExpressionMatch m = re.match(s);
    long double v = 0;
    if (m.hasMatch())
        sseToLongDouble(m.captured(1), v);
    return v;
}

// Integer text: blanks around, an optional sign, decimal digits.
bool sseToInt64(const QString& s, std::int64_t& v)
{
    const QString t = sseTrimBlanks(s);
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
        neg = t.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i >= t.size())
        return false;
    std::uint64_t mag = 0;
    const std::uint64_t limit = neg ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                    : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        const unsigned d = c - '0';
        if (mag > (limit - d) / 10)
            return false;
        mag = mag * 10 + d;
    }
    v = neg ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
    return true;
}

// Number text to its exact decimal digits, for formatting without binary
// noise.
bool sseToDecimal(const QString& s, TFloatRec& r)
{
    const QString t = sseTrimBlanks(s);
    if (!sseNumberPattern().match(t).hasMatch())
        return false;
    r = TFloatRec();
    int i = 0;
    if (t.at(0) == QLatin1Char('+') || t.at(0) == QLatin1Char('-')) {
        r.Negative = t.at(0) == QLatin1Char('-');
        ++i;
    }
    QString digits;
    int intCount = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('.')) {
            point = true;
            continue;
        }
        digits += t.at(i);
        if (!point)
            ++intCount;
    }
    int lead = 0;
    while (lead < digits.size() && digits.at(lead) == QLatin1Char('0'))
        ++lead;
    digits = digits.mid(lead);
    r.Exponent = intCount - lead;
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    r.Digits = digits;
    if (digits.isEmpty()) {
        r.Negative = false;
        r.Exponent = 0;
    }
    return true;
}

// The password character "*" in place of the style's own.
class TssPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// ---- construction and window ----

TssEdit::TssEdit(TComponent* AOwner, QWidget* parent) : TssCustomEdit(AOwner, parent)
{
    // Typing and pasting are the ways into the field; a drop would pass by
    // its filters and limits.
    setAcceptDrops(false);
    CreateParams();
    AdjustDispRect();
}

void TssEdit::CreateParams()
{
    Qt::Alignment h = Qt::AlignLeft;
    if (FAlignment == TAlignment::taRightJustify)
        h = Qt::AlignRight;
    else if (FAlignment == TAlignment::taCenter)
        h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignVCenter);
    const bool password = FInputMode == TInputMode::imPassWord;
    if (password && !FPasswordStyle) {
        auto* st = new TssPasswordStyle;
        st->setParent(this);
        FPasswordStyle = st;
        setStyle(st);
    } else if (!password && FPasswordStyle) {
        setStyle(nullptr);
        delete FPasswordStyle;
        FPasswordStyle = nullptr;
    }
    setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    FByMouse = false;
}

void TssEdit::AdjustDispRect()
{
    // The line height of the font with the frame's edges; a field lower
    // than that is set to it and back, so its text rectangle is laid out
    // again.
    const int needed = fontMetrics().height() + 2 * 2 + 2;
    const int current = height();
    if (needed >= current) {
        resize(width(), needed);
        resize(width(), current);
    }
}

void TssEdit::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    CreateParams();
    AdjustDispRect();
}

void TssEdit::Loaded()
{
    ApplyMaxLength();
}

void TssEdit::ApplyMaxLength()
{
    if (!FisNumeric) {
        FCharLimit = FMaxLenMoji;
        return;
    }
    int n = FMaxLenSeisu + FMaxLenSyosu + 1;
    if (FMaxLenSyosu > 0)
        ++n;
    if (FInputMode == TInputMode::imDentaku && FNumFormat.contains(QLatin1Char(',')))
        n += (FMaxLenSeisu - 1) / 3;
    FCharLimit = n;
}

// ---- input modes ----

void TssEdit::ApplyInputMode(TInputMode Value)
{
    if (Value == FInputMode)
        return;
    const bool wasNumeric = FInputMode == TInputMode::imNumeric || FInputMode == TInputMode::imDentaku;
    auto resetNumeric = [this] {
        FMaxLenSeisu = 0;
        FMaxLenSyosu = 0;
        FNumFormat.clear();
        FNumLimitMax_Str = QStringLiteral("0");
        FNumLimitMin_Str = QStringLiteral("0");
        FNumSpaceOK = false;
    };
    FisNumeric = false;
    switch (Value) {
    case TInputMode::imNumeric:
    case TInputMode::imDentaku:
        // (At design time a calculator field got "#,###" as its pattern;
        // fields here are built in code and set their pattern themselves.)
        FisNumeric = true;
        FMaxLenMoji = 0;
        FInputMode = Value;
        SetAlignment(TAlignment::taRightJustify);
        break;
    case TInputMode::imPassWord:
        resetNumeric();
        break;
    default:
        if (wasNumeric) {
            resetNumeric();
            FInputMode = Value;
            SetAlignment(TAlignment::taLeftJustify);
        }
        break;
    }
    FInputMode = Value;
    CreateParams();
    ApplyMaxLength();
}

// ---- properties ----

void TssEdit::SetMaxLenMoji(int Value)
{
    if (!FisNumeric && Value < 1)
        throw EPropertyError(sseText(sseMsgOneOrMore));
    if (FisNumeric && Value < 0)
        throw EPropertyError(sseText(sseMsgZeroOrMore));
    FMaxLenMoji = Value;
    if (!FisNumeric)
        ApplyMaxLength();
}

void TssEdit::SetMaxLenSeisu(int Value)
{
    if (!FisNumeric && Value != 0)
        throw EPropertyError(sseText(sseMsgNumericOnly));
    if (FisNumeric && Value < 1)
        throw EPropertyError(sseText(sseMsgOneOrMore));
    FMaxLenSeisu = Value;
    ApplyMaxLength();
}

void TssEdit::SetMaxLenSyosu(int Value)
{
    if (!FisNumeric && Value != 0)
        throw EPropertyError(sseText(sseMsgNumericOnly));
    if (FisNumeric && Value < 0)
        throw EPropertyError(sseText(sseMsgZeroOrMore));
    if (!FNumFormat.contains(QLatin1Char(';'))) {
        QString p = FNumFormat.isEmpty() ? QStringLiteral("0.") : FNumFormat;
        const int dot = static_cast<int>(p.indexOf(QLatin1Char('.')));
        if (dot >= 0) {
            const int d = static_cast<int>(p.size()) - dot - 1;
            if (Value < d) {
                p.chop(d - Value);
            } else if (Value > d) {
                QChar c = p.back();
                if (c == QLatin1Char('.'))
                    c = p.size() >= 2 ? p.at(p.size() - 2) : QLatin1Char('0');
                p += QString(Value - d, c);
            }
        } else {
            p += QLatin1Char('.') + QString(Value, p.back());
        }
        FNumFormat = p;
    }
    FMaxLenSyosu = Value;
    ApplyMaxLength();
}

void TssEdit::SetNumFormat(const QString& Value)
{
    if ((Value.contains(QLatin1Char('.')) || FMaxLenSyosu != 0) && !Value.contains(QLatin1Char(';'))) {
        const int dot = static_cast<int>(Value.indexOf(QLatin1Char('.')));
        const int decimals = dot < 0 ? static_cast<int>(Value.size()) : static_cast<int>(Value.size()) - dot - 1;
        if (decimals != FMaxLenSyosu)
            throw EPropertyError(sseText(sseMsgDecimalPlaces));
    }
    FNumFormat = Value;
    ApplyMaxLength();
}

void TssEdit::SetNumSpaceOK(bool Value)
{
    if (!FisNumeric) {
        if (Value)
            throw EPropertyError(sseText(sseMsgNumericOnly));
        return;
    }
    FNumSpaceOK = Value;
}

long double TssEdit::NumLimitMax() const
{
    long double v = 0;
    sseToLongDouble(FNumLimitMax_Str, v);
    return v;
}

long double TssEdit::NumLimitMin() const
{
    long double v = 0;
    sseToLongDouble(FNumLimitMin_Str, v);
    return v;
}

void TssEdit::SetNumLimitMax(long double Value)
{
    if (!FisNumeric) {
        if (Value != 0)
            throw EPropertyError(sseText(sseMsgNumericOnly));
        return;
    }
    FNumLimitMax_Str = FormatDecimal(QString(), FloatToDecimal(Value, 15));
}

void TssEdit::SetNumLimitMin(long double Value)
{
    if (!FisNumeric) {
        if (Value != 0)
            throw EPropertyError(sseText(sseMsgNumericOnly));
        return;
    }
    FNumLimitMin_Str = FormatDecimal(QString(), FloatToDecimal(Value, 15));
}

// ---- text ----

void TssEdit::SetAsString(const QString& Value)
{
    if (!FisNumeric) {
        SetText(CopyByWidth(Value, 1, FMaxLenMoji));
        return;
    }
    QString s = Value;
    SafeDelete(s, FMaxLenMoji + 1, static_cast<int>(s.size()));
    SetText(s);
}

bool TssEdit::isAlt() const
{
    if (FisNumeric)
        return StripSeparators(Text()) != StripSeparators(FInitBuf);
    return Text() != FInitBuf;
}

void TssEdit::Clear()
{
    // One change event, also for a field that was empty already.
    const bool flag = FOnChangeFlg;
    FOnChangeFlg = false;
    clear();
    FOnChangeFlg = flag;
    Change();
}

void TssEdit::Change()
{
    if (!FOnChangeFlg)
        return;
    if (FInputMode == TInputMode::imDentaku && FNumFormat.contains(QLatin1Char(','))) {
        const QString t = text();
        const int dot = static_cast<int>(t.indexOf(QLatin1Char('.')));
        QString intPart = dot < 0 ? t : t.left(dot);
        const QString rest = dot < 0 ? QString() : t.mid(dot);
        if (intPart.size() > 3) {
            const QString bare = StripSeparators(intPart);
            const bool signed_ = !bare.isEmpty() && (bare.at(0) == QLatin1Char('+') || bare.at(0) == QLatin1Char('-'));
            QString grouped;
            int n = 0;
            for (int i = static_cast<int>(bare.size()) - 1; i >= 0; --i) {
                grouped.prepend(bare.at(i));
                ++n;
                if (n % 3 == 0 && i > 0 && !(i == 1 && signed_))
                    grouped.prepend(QLatin1Char(','));
            }
            const QString now = grouped + rest;
            if (now != t) {
                const int fromEnd = static_cast<int>(t.size()) - cursorPosition();
                FOnChangeFlg = false;
                setText(now);
                FOnChangeFlg = true;
                setCursorPosition(std::max(0, static_cast<int>(now.size()) - fromEnd));
            }
        }
    }
    TssCustomEdit::Change();
}

// ---- keys ----

void TssEdit::KeyDown(Word& Key, TShiftState Shift)
{
    TssCustomEdit::KeyDown(Key, Shift);
    if (Key == VK_TAB && Shift.Contains(ssCtrl)) {
        Key = 0;
        return;
    }
    if (FInputMode == TInputMode::imDentaku && Key == VK_DELETE && !hasSelectedText()) {
        const int pos = cursorPosition();
        if (pos < text().size() && text().at(pos) == QLatin1Char(','))
            setCursorPosition(pos + 1);
    }
}

bool TssEdit::FitsByteLimit(char16_t Ch) const
{
    if (FMaxLenMoji <= 0)
        return true;
    const QString t = text();
    const QChar c(Ch);
    if (c.isLowSurrogate()) {
        const int pos = cursorPosition();
        return pos > 0 && t.at(pos - 1).isHighSurrogate();
    }
    int n = ByteLength(t) - ByteLength(selectedText()) + CharByteWidth(c);
    if (c.isHighSurrogate())
        n += 2;
    return n <= FMaxLenMoji;
}

void TssEdit::NumericKeyFilter(char16_t& Key)
{
    if (Key == u'\b' || Key == u'+' || Key == u'-' || Key == u'.' || Key == 0x1A)
        return;
    if (Key == u' ') {
        if (!FNumSpaceOK)
            Key = 0;
        return;
    }
    if (Key >= u'0' && Key <= u'9') {
        const QString t = text();
        const bool signedOrPoint = !t.isEmpty()
            && (t.at(0) == QLatin1Char('+') || t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('.'));
        if (!t.isEmpty() && !hasSelectedText() && FMaxLenSyosu == 0 && !signedOrPoint
            && StripSeparators(t).size() >= FMaxLenSeisu)
            Key = 0;
        return;
    }
    // Everything else, control characters included: so also the clipboard
    // shortcuts. What is pasted otherwise is checked on exit.
    Key = 0;
}

void TssEdit::KeyPress(char16_t& Key)
{
    TssCustomEdit::KeyPress(Key);
    if (Key == 0)
        return;
    if (Key == u'\r') {
        Key = 0;
        return;
    }
    if (FInputMode == TInputMode::imDentaku && Key == u'\b' && !hasSelectedText()) {
        const int pos = cursorPosition();
        if (pos > 0 && text().at(pos - 1) == QLatin1Char(','))
            setCursorPosition(pos - 1);
    }
    if (FisNumeric) {
        NumericKeyFilter(Key);
        return;
    }
    if (Key >= 0x20 && !FitsByteLimit(Key)) {
        Key = 0;
        return;
    }
    switch (FInputMode) {
    case TInputMode::imX_Hankaku:
    case TInputMode::imX_Kana: {
        if (Key == 0x3000) {
            Key = u' ';
            break;
        }
        if (Key == u'?')
            break;
        const QByteArray a = StringToAnsi(QString(QChar(Key)));
        if (a == "?" || (!a.isEmpty() && IsLeadByte(static_cast<unsigned char>(a.at(0)))))
            Key = 0;
        break;
    }
    case TInputMode::imX_Zenkaku:
    case TInputMode::imX_ZKana: {
        if (Key == u'?') {
            Key = 0;
            break;
        }
        const QByteArray a = StringToAnsi(QString(QChar(Key)));
        if (a == "?" || a.size() != 1)
            break;
        const unsigned char b = static_cast<unsigned char>(a.at(0));
        if ((b >= 0x20 && b <= 0x7F) || (b >= 0xA0 && b <= 0xDF)) {
            if (Key == u' ') {
                // The full-width blank in its place, when it fits too.
                const QString zen(QChar(char16_t(0x3000)));
                if (FMaxLenMoji <= 0 || ByteLength(text()) - ByteLength(selectedText()) + 2 <= FMaxLenMoji)
                    insert(zen);
            }
            Key = 0;
        }
        break;
    }
    default:
        break;
    }
}

void TssEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // Ctrl with a letter types that letter's control character (Ctrl+V is
    // #22), whatever character the platform put into the key event, so the
    // filters treat it as the shortcut it is and not as a letter.
    if ((e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier) && t.size() == 1
        && t.at(0).unicode() < 0x80 && t.at(0).isLetter()) {
        QKeyEvent ctl(e->type(), e->key(), e->modifiers(), QString(QChar(char16_t(t.at(0).unicode() & 0x1F))),
                      e->isAutoRepeat(), e->count());
        keyPressEvent(&ctl);
        e->setAccepted(ctl.isAccepted());
        return;
    }
    // A character outside the basic plane comes as one key with both
    // halves; the filters judge its first half, which counts for both.
    if (t.size() == 2 && t.at(0).isHighSurrogate() && t.at(1).isLowSurrogate()) {
        e->accept();
        char16_t ch = t.at(0).unicode();
        TForm* form = ParentForm();
        if (form && form->KeyPreview) {
            form->KeyPress(ch);
            if (ch == 0)
                return;
        }
        KeyPress(ch);
        if (ch == 0 || ch != t.at(0).unicode())
            return;
        if (FCharLimit > 0 && text().size() - selectedText().size() + 2 > FCharLimit)
            return;
        QLineEdit::keyPressEvent(e);
        return;
    }
    RouteKeyPress(e, [this](QKeyEvent* k) {
        if (k->matches(QKeySequence::Paste)) {
            WMPaste();
            return;
        }
        const QString kt = k->text();
        if (FCharLimit > 0 && !kt.isEmpty() && kt.at(0).isPrint()
            && text().size() - selectedText().size() + kt.size() > FCharLimit)
            return; // the window's character limit
        QLineEdit::keyPressEvent(k);
    });
}

// ---- paste ----

void TssEdit::InsertLimited(const QString& Clip)
{
    if (isReadOnly() || Clip.isEmpty())
        return;
    if (!FisNumeric && FMaxLenMoji > 0) {
        const int room = FMaxLenMoji - (ByteLength(text()) - ByteLength(selectedText()));
        if (ByteLength(Clip) > room) {
            if (room > 0) {
                const QString part = CopyByWidth(Clip, 1, room);
                if (!part.isEmpty())
                    insert(part);
            }
            return;
        }
    }
    // The platform's paste, which stops at the character limit.
    QString s = Clip;
    if (FCharLimit > 0) {
        const int room = FCharLimit - static_cast<int>(text().size() - selectedText().size());
        if (room <= 0)
            return;
        if (s.size() > room) {
            s.truncate(room);
            if (s.back().isHighSurrogate())
                s.chop(1);
        }
    }
    insert(s);
}

void TssEdit::WMPaste()
{
    InsertLimited(QGuiApplication::clipboard()->text());
}

void TssEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    ssRouteStandardPaste(menu, this, this, [this] { WMPaste(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TssEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The selection paste of the middle button goes through the same limits.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
        InsertLimited(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    TssCustomEdit::mouseReleaseEvent(e);
}

// ---- IME ----

void TssEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // The keys the input method takes are keys pressed into the edit all
    // the same: its key-down handlers hear them as the process key before
    // any of the composed text (or its reading) arrives, so that a rule on
    // "a key into the field" holds for text typed through the input method.
    if (!isReadOnly() && (!e->preeditString().isEmpty() || !e->commitString().isEmpty())) {
        Word key = VK_PROCESSKEY;
        KeyDown(key, ShiftFromQt(QGuiApplication::keyboardModifiers()));
    }
    const Cardinal flags = ImmComposition(this, e);
    WMImeComposition(e, flags);
}

void TssEdit::WMImeComposition(QInputMethodEvent* e, Cardinal /*Flags*/)
{
    const QString commit = e->commitString();
    if (commit.isEmpty() || e->replacementLength() != 0 || isReadOnly()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // The composition goes away, then the committed text arrives character
    // by character as typed keys do, then what is still being composed.
    QInputMethodEvent none;
    QLineEdit::inputMethodEvent(&none);
    for (int i = 0; i < commit.size(); ++i) {
        QString ch = commit.mid(i, 1);
        if (commit.at(i).isHighSurrogate() && i + 1 < commit.size())
            ch = commit.mid(i++, 2);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
        keyPressEvent(&press);
    }
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&rest);
    e->accept();
}

// ---- focus ----

void TssEdit::focusInEvent(QFocusEvent* e)
{
    FByMouse = e->reason() == Qt::MouseFocusReason;
    if (FisNumeric)
        SetWindowImeMode(this, TImeMode::imClose);
    TssCustomEdit::focusInEvent(e);
    if (bErrFlg) {
        // The focus came back after a refused exit: no new entry, so no
        // entry event; the focus colour is still on.
        bErrFlg = false;
        FByMouse = false;
    }
}

void TssEdit::focusOutEvent(QFocusEvent* e)
{
    FByMouse = false;
    TssCustomEdit::focusOutEvent(e);
}

void TssEdit::DoEnter()
{
    if (bErrFlg) {
        bErrFlg = false;
        return;
    }
    ApplyFocusColor();
    TssCustomEdit::DoEnter();
    TImeMode mode = TImeMode::imClose;
    switch (FInputMode) {
    case TInputMode::imX_Konzai:
    case TInputMode::imX_Zenkaku: mode = TImeMode::imHira; break;
    case TInputMode::imX_Kana: mode = TImeMode::imSKata; break;
    case TInputMode::imX_ZKana: mode = TImeMode::imKata; break;
    case TInputMode::imNumeric:
    case TInputMode::imDentaku: mode = TImeMode::imDisable; break;
    default: mode = TImeMode::imClose; break;
    }
    SetImeMode(mode);
    if (FInputMode == TInputMode::imNumeric)
        SetText(FocusedNumberText(Text()));
    FInitBuf = FInputMode == TInputMode::imDentaku ? StripSeparators(Text()) : Text();
    // Tabbing in selects the text, a click places the caret.
    if (AutoSelect && !FByMouse)
        selectAll();
    FByMouse = false;
}

void TssEdit::DoExit()
{
    if (FisNumeric && !IsValidNumberText(StripSeparators(Text()))) {
        QApplication::beep();
        selectAll();
        bErrFlg = true;
        SetFocus();
        return;
    }
    RestoreColor();
    if (FisNumeric) {
        SetText(FormatNumberText(StripSeparators(Text())));
    } else if (FInputMode == TInputMode::imX_Hankaku || FInputMode == TInputMode::imX_Kana) {
        // Hiragana first, so that the IME opens in hiragana next time.
        SetWindowImeMode(this, TImeMode::imHira);
        SetWindowImeMode(this, TImeMode::imClose);
    } else {
        SetWindowImeMode(this, TImeMode::imClose);
    }
    TssCustomEdit::DoExit();
}

void TssEdit::changeEvent(QEvent* e)
{
    TssCustomEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) {
        TForm* form = ParentForm();
        if (form && form->ActiveControl() == this) {
            if (isReadOnly())
                RestoreColor();
            else
                ApplyFocusColor();
        }
    }
}

// ---- numbers ----

QString TssEdit::StripSeparators(const QString& Text) const
{
    QString s = Text;
    s.remove(QLatin1Char(','));
    return s;
}

bool TssEdit::IsValidNumberText(const QString& Text) const
{
    if (Text.isEmpty())
        return FNumSpaceOK;
    // Blanks around the number are what the conversions skip; any other
    // character that is no digit, sign or point makes the text no number,
    // so that a value that passes can always be read.
    const QString t = sseTrimBlanks(Text);
    // A sign stands only first in the text as typed: " -5" is no number.
    const bool leadingBlank = !Text.isEmpty() && sseIsBlank(Text.at(0));
    int intDigits = 0;
    int decimals = 0;
    bool point = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (point)
                ++decimals;
            else
                ++intDigits;
        } else if (c == QLatin1Char('.')) {
            if (point)
                return false;
            point = true;
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            if (i != 0 || leadingBlank)
                return false;
        } else {
            return false;
        }
    }
    if (intDigits > FMaxLenSeisu || decimals > FMaxLenSyosu)
        return false;
    if (intDigits + decimals == 0)
        return false;
    return PassesLimits(Text);
}

bool TssEdit::PassesLimits(const QString& Text) const
{
    const long double lo = NumLimitMin();
    const long double hi = NumLimitMax();
    if (lo == 0 && hi == 0)
        return true;
    QString t = StripSeparators(Text);
    if (t.isEmpty())
        t = QStringLiteral("0");
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    ResetFPUControlWord();
    const long double v = sseLeadingNumber(t);
    return lo <= v && v <= hi;
}

QString TssEdit::FormatNumberText(const QString& Text) const
{
    if (sseTrimBlanks(Text).isEmpty())
        return QString();
    TFloatRec r;
    if (!sseToDecimal(Text, r))
        return QString();
    return FormatDecimal(FNumFormat, r);
}

bool TssEdit::isGoodNumeric() const
{
    return IsValidNumberText(StripSeparators(Text()));
}

// ---- typed accessors ----

void TssEdit::CheckCapacity(int MaxSeisu, int MaxSyosu, int MaxSum, bool Named) const
{
    const bool ok = MaxSum >= 0 ? FMaxLenSeisu + FMaxLenSyosu <= MaxSum
                                : FMaxLenSeisu <= MaxSeisu && FMaxLenSyosu <= MaxSyosu;
    if (!ok)
        throw ERangeError(Named ? Name() + sseText(sseMsgNotEnoughDigits) : sseText(sseMsgNotEnoughDigits));
}

QString TssEdit::NumberText() const
{
    QString t = StripSeparators(Text());
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

std::int64_t TssEdit::ReadInteger(bool Wide) const
{
    if (Text().isEmpty())
        return 0;
    ResetFPUControlWord();
    std::int64_t v = 0;
    if (!sseToInt64(NumberText(), v))
        throw EConvertError(sseText(sseMsgConvert));
    if (!Wide && (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()))
        throw EConvertError(sseText(sseMsgConvert));
    return v;
}

long double TssEdit::ReadFloat() const
{
    if (Text().isEmpty())
        return 0;
    ResetFPUControlWord();
    QString t = NumberText();
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    long double v = 0;
    if (!sseToLongDouble(t, v))
        throw EConvertError(sseText(sseMsgConvert));
    return v;
}

void TssEdit::WriteNumber(const QString& Pattern, const TFloatRec& Value)
{
    const QString stars = QStringLiteral("***");
    if (!Value.Special.isEmpty()) {
        SetText(stars);
        return;
    }
    const QString s = FormatDecimal(Pattern, Value);
    if (!PassesLimits(s)) {
        SetText(stars);
        return;
    }
    const QString bare = StripSeparators(s);
    const int dot = static_cast<int>(bare.indexOf(QLatin1Char('.')));
    int digits = dot < 0 ? static_cast<int>(bare.size()) : dot;
    if (bare.startsWith(QLatin1Char('-')))
        --digits;
    SetText(digits > FMaxLenSeisu ? stars : s);
}

namespace {

QString sseIntPattern(const QString& NumFormat)
{
    return NumFormat.isEmpty() ? QStringLiteral("#.") : NumFormat;
}

QString sseFloatPattern(const QString& NumFormat, int Decimals)
{
    return NumFormat.isEmpty() ? QStringLiteral("#.") + QString(Decimals, QLatin1Char('0')) : NumFormat;
}

} // namespace

std::int8_t TssEdit::AsShortint() const
{
    CheckCapacity(2, 0, -1, false);
    return static_cast<std::int8_t>(ReadInteger(false));
}

void TssEdit::SetAsShortint(std::int8_t Value)
{
    CheckCapacity(2, 0, -1, false);
    WriteNumber(sseIntPattern(FNumFormat), Int64ToDecimal(Value));
}

std::uint8_t TssEdit::AsByte() const
{
    CheckCapacity(2, 0, -1, false);
    return static_cast<std::uint8_t>(ReadInteger(false));
}

void TssEdit::SetAsByte(std::uint8_t Value)
{
    CheckCapacity(2, 0, -1, false);
    WriteNumber(sseIntPattern(FNumFormat), Int64ToDecimal(Value));
}

std::int16_t TssEdit::AsSmallint() const
{
    CheckCapacity(4, 0, -1, false);
    return static_cast<std::int16_t>(ReadInteger(false));
}

void TssEdit::SetAsSmallint(std::int16_t Value)
{
    CheckCapacity(4, 0, -1, false);
    WriteNumber(sseIntPattern(FNumFormat), Int64ToDecimal(Value));
}

std::uint16_t TssEdit::AsWord() const
{
    CheckCapacity(4, 0, -1, false);
    return static_cast<std::uint16_t>(ReadInteger(false));
}

void TssEdit::SetAsWord(std::uint16_t Value)
{
    CheckCapacity(4, 0, -1, false);
    WriteNumber(sseIntPattern(FNumFormat), Int64ToDecimal(Value));
}

std::int32_t TssEdit::AsInteger() const
{
    CheckCapacity(9, 0, -1, true);
    return static_cast<std::int32_t>(ReadInteger(false));
}

void TssEdit::SetAsInteger(std::int32_t Value)
{
    CheckCapacity(9, 0, -1, true);
    WriteNumber(sseIntPattern(FNumFormat), Int64ToDecimal(Value));
}

std::int32_t TssEdit::AsLongint() const
{
    CheckCapacity(9, 0, -1, true);
    return static_cast<std::int32_t>(ReadInteger(false));
}

void TssEdit::SetAsLongint(std::int32_t Value)
{
    CheckCapacity(9, 0, -1, true);
    WriteNumber(sseIntPattern(FNumFormat), Int64ToDecimal(Value));
}

std::uint32_t TssEdit::AsCardinal() const
{
    CheckCapacity(9, 0, -1, true);
    return static_cast<std::uint32_t>(ReadInteger(true));
}

void TssEdit::SetAsCardinal(std::uint32_t Value)
{
    CheckCapacity(9, 0, -1, true);
    WriteNumber(sseIntPattern(FNumFormat), UInt64ToDecimal(Value));
}

double TssEdit::AsReal() const
{
    CheckCapacity(0, 0, 11, false);
    return static_cast<double>(ReadFloat());
}

void TssEdit::SetAsReal(double Value)
{
    CheckCapacity(0, 0, 11, false);
    WriteNumber(sseFloatPattern(FNumFormat, FMaxLenSyosu), FloatToDecimal(Value, 15));
}

float TssEdit::AsSingle() const
{
    CheckCapacity(0, 0, 7, false);
    return static_cast<float>(ReadFloat());
}

void TssEdit::SetAsSingle(float Value)
{
    CheckCapacity(0, 0, 7, false);
    WriteNumber(sseFloatPattern(FNumFormat, FMaxLenSyosu), FloatToDecimal(Value, 7));
}

double TssEdit::AsDouble() const
{
    CheckCapacity(0, 0, 15, false);
    return static_cast<double>(ReadFloat());
}

void TssEdit::SetAsDouble(double Value)
{
    CheckCapacity(0, 0, 15, false);
    WriteNumber(sseFloatPattern(FNumFormat, FMaxLenSyosu), FloatToDecimal(Value, 15));
}

long double TssEdit::AsExtended() const
{
    CheckCapacity(0, 0, 19, false);
    return ReadFloat();
}

void TssEdit::SetAsExtended(long double Value)
{
    CheckCapacity(0, 0, 19, false);
    WriteNumber(sseFloatPattern(FNumFormat, FMaxLenSyosu), FloatToDecimal(Value, 18));
}

Currency TssEdit::AsCurrency() const
{
    CheckCapacity(14, 4, -1, false);
    if (Text().isEmpty())
        return Currency();
    ResetFPUControlWord();
    QString t = NumberText();
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    // Decimal text straight to fixed point, never through a binary float.
    Currency c;
    if (!TryTextToCurrency(t, c))
        throw EConvertError(sseText(sseMsgConvert));
    return c;
}

void TssEdit::SetAsCurrency(Currency Value)
{
    CheckCapacity(14, 4, -1, false);
    TFloatRec r = Int64ToDecimal(Value.Raw());
    if (!r.Digits.isEmpty())
        r.Exponent -= 4;
    WriteNumber(sseFloatPattern(FNumFormat, FMaxLenSyosu), r);
}

std::int64_t TssEdit::AsComp() const
{
    CheckCapacity(0, 0, 19, false);
    const long double v = std::nearbyint(ReadFloat());
    // 2^63 and beyond do not fit.
    if (!(v >= -9223372036854775808.0L && v < 9223372036854775808.0L))
        throw EConvertError(sseText(sseMsgConvert));
    return static_cast<std::int64_t>(v);
}

void TssEdit::SetAsComp(std::int64_t Value)
{
    CheckCapacity(0, 0, 19, false);
    WriteNumber(sseFloatPattern(FNumFormat, FMaxLenSyosu), Int64ToDecimal(Value));
}
