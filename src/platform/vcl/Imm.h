#pragma once
// The input method layer in place of the Windows IME interface.
//
// Every window that takes input-method text has an input context: whether
// the IME is open and which conversion mode it is in (hiragana, katakana,
// alphanumeric; full- or half-width). The input methods of Linux cannot be
// switched between those modes from a program, so the context is kept here
// and carried to the real input method as Qt's input-method hints: a closed
// IME or an alphanumeric mode prefers Latin input, a disabled IME detaches
// the input method from the window (Qt::WA_InputMethodEnabled).
//
// Compositions: the layer reads the input-method events of a window (the
// composition messages). The text being composed is the reading as long as
// it is kana only; once the input method converts it (to kanji), the last
// kana form stays as the reading of the text it commits. The result reading
// is given in half-width katakana, the form the screens store readings in. Readings of committed text are remembered for the
// reverse conversion of the language object below.
#include "platform/vcl/Classes.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <memory>

class QWidget;
class QInputMethodEvent;

// The IME modes a control can ask for.
enum class TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese, imSHanguel, imHanguel };

// The system's locale: FarEast is set on systems with double-byte code
// pages. The program's ANSI code page is always 932, so it starts True.
struct TSysLocale {
    bool FarEast = true;
};
extern TSysLocale SysLocale;

// Conversion-mode bits of an input context.
constexpr Cardinal IME_CMODE_ALPHANUMERIC = 0x00;
constexpr Cardinal IME_CMODE_NATIVE = 0x01;
constexpr Cardinal IME_CMODE_KATAKANA = 0x02;
constexpr Cardinal IME_CMODE_FULLSHAPE = 0x08;
constexpr Cardinal IME_CMODE_ROMAN = 0x10;

// What a composition message carries.
constexpr Cardinal GCS_COMPREADSTR = 0x0001;
constexpr Cardinal GCS_COMPSTR = 0x0008;
constexpr Cardinal GCS_RESULTREADSTR = 0x0200;
constexpr Cardinal GCS_RESULTSTR = 0x0800;

struct TInputContext;
using HIMC = TInputContext*;

// The input context of a window; none (nullptr) for no window or a window
// whose IME is detached. Release it again with ImmReleaseContext.
HIMC ImmGetContext(QWidget* Wnd);
bool ImmReleaseContext(QWidget* Wnd, HIMC Context);
bool ImmGetOpenStatus(HIMC Context);
bool ImmSetOpenStatus(HIMC Context, bool Open);
bool ImmGetConversionStatus(HIMC Context, Cardinal* Conversion, Cardinal* Sentence);
bool ImmSetConversionStatus(HIMC Context, Cardinal Conversion, Cardinal Sentence);
// Copies the string of Index (GCS_COMPSTR, GCS_COMPREADSTR, GCS_RESULTSTR,
// GCS_RESULTREADSTR) as UTF-16 into Buffer, at most BufferBytes bytes, and
// answers its length in bytes; with BufferBytes 0 only the length. -1 for no
// context or another index.
int ImmGetCompositionString(HIMC Context, Cardinal Index, char16_t* Buffer, int BufferBytes);

// Applies an IME mode to a window: imDisable detaches the IME, imClose
// closes it, imOpen opens it, imSAlpha ... imKata open it in that mode;
// imDontCare and systems that are not East Asian leave it alone.
void SetImeMode(QWidget* Wnd, TImeMode Mode);

// Reads an input-method event of a window as the composition message and
// answers its GCS_ flags; the strings are then in the window's context.
Cardinal ImmComposition(QWidget* Wnd, const QInputMethodEvent* Event);

// ---- the Japanese language object (reverse conversion) ----

constexpr Cardinal FELANG_REQ_CONV = 0x00010000;
constexpr Cardinal FELANG_REQ_RECONV = 0x00020000;
constexpr Cardinal FELANG_REQ_REV = 0x00030000;
constexpr Cardinal FELANG_CMODE_HIRAGANAOUT = 0x00000000;
constexpr Cardinal FELANG_CMODE_KATAKANAOUT = 0x00000008;
constexpr Cardinal FELANG_CMODE_HALFWIDTHOUT = 0x00000010;
constexpr Cardinal CLSCTX_INPROC_SERVER = 0x1;
constexpr Cardinal CLSCTX_LOCAL_SERVER = 0x4;
constexpr Cardinal CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | 0x10;

// The morphological result: the output string and its length.
struct MORRSLT {
    QString Output;
    int cchOutput = 0;
};

// Raised by the class registry for an argument it cannot take.
class EArgumentException : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EArgumentException"); }
};

class IFELanguage {
public:
    static const QUuid IID; // {019F7152-E6DB-11D0-83C3-00C04FDDB82E}
    virtual ~IFELanguage() = default;
    virtual bool Open() = 0;
    virtual bool Close() = 0;
    // Result receives a block to free with CoTaskMemFree (also on failure
    // when one was given). False when the text cannot be converted.
    virtual bool GetJMorphResult(Cardinal Request, Cardinal CMode, int InputLength, const char16_t* Input,
                                 Cardinal* CharInfo, MORRSLT** Result) = 0;
};

// The class registered under a programmatic id; false when there is none.
// An empty id raises EArgumentException.
bool CLSIDFromProgID(const QString& ProgID, QUuid& Clsid);
// A new object of a registered class that offers the interface Iid; nullptr
// when the class is unknown or does not offer it.
std::unique_ptr<IFELanguage> CoCreateFELanguage(const QUuid& Clsid, Cardinal ClsContext, const QUuid& Iid);
void CoTaskMemFree(MORRSLT* Block);
// The class registry: "MSIME.Japan" is registered at start with the
// language object of this layer, which reverse-converts text whose kanji
// were typed through an input method in this program (their readings were
// captured) and answers no reading for any other kanji.
using TFELanguageFactory = std::function<std::unique_ptr<IFELanguage>()>;
void CoRegisterProgID(const QString& ProgID, const QUuid& Clsid, TFELanguageFactory Factory);
void CoRevokeProgID(const QString& ProgID);
// The class of this layer's own language object.
QUuid ReadingLanguageClsid();
std::unique_ptr<IFELanguage> CreateReadingLanguage();
// Forgets the readings captured so far.
void ImmForgetReadings();
