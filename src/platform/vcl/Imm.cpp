/*
 * Keeps an IME state for each window, turns Qt input-method events into composition strings and
 * flags, and converts kanji back to kana from the readings it captured. A window's state lives in
 * a child object that is created on first request and whose open flag and mode are passed on to Qt
 * as input hints. Each event handled by ImmComposition refreshes that object's strings and may add
 * a surface and its half-width reading to a program-wide store. The language object, created
 * through a registry of class ids, looks text up in that store and must be opened before it
 * converts.
 */
#include "platform/vcl/Imm.h"

#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QObject>
#include <QWidget>
#include <cstring>

TSysLocale SysLocale;

// The state of one window's IME, kept as a child object of the window so it
// goes away with it.
struct TInputContext : public QObject {
    // immFind looks for this name among the direct children. The type has no Q_OBJECT of its own,
    // so the name is what tells it from the window's other children; no other child may use it.
    explicit TInputContext(QWidget* w) : QObject(w), Wnd(w) { setObjectName(QStringLiteral("qb_input_context")); }
    QWidget* Wnd;
    bool Open = false;
    // Hiragana with romaji input, the state a Japanese IME starts in.
    Cardinal Conversion = IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE | IME_CMODE_ROMAN;
    Cardinal Sentence = 0;
    QString CompStr;
    // Outlives the kana stage: once the preedit holds kanji it keeps the last kana form, which
    // becomes the reading of the commit.
    QString CompReading; // kana form of the text in composition
    QString ResultStr;
    QString ResultReading; // half-width katakana
};

namespace {

// Without create it only looks the context up and may answer nullptr; with create it answers
// nullptr only for a null window.
TInputContext* immFind(QWidget* w, bool create)
{
    if (!w)
        return nullptr;
    auto* ctx = w->findChild<TInputContext*>(QStringLiteral("qb_input_context"), Qt::FindDirectChildrenOnly);
    if (!ctx && create)
        ctx = new TInputContext(w);
    return ctx;
}

// The state carried to the real input method: direct (Latin) input is
// preferred while the IME is closed or in an alphanumeric mode.
void immApplyHints(TInputContext* ctx)
{
    QWidget* w = ctx->Wnd;
    // Starts from the window's present hints with only the Latin bit cleared, so hints set
    // elsewhere survive.
    Qt::InputMethodHints h = w->inputMethodHints() & ~Qt::ImhPreferLatin;
    if (!ctx->Open || (ctx->Conversion & IME_CMODE_NATIVE) == 0)
        h |= Qt::ImhPreferLatin;
    // A change from hiragana to katakana, for one, leaves the hints equal, so setting them would
    // tell the input method nothing; a focused window then asks for the update itself.
    if (h != w->inputMethodHints())
        w->setInputMethodHints(h);
    else if (w->hasFocus() && QGuiApplication::inputMethod())
        QGuiApplication::inputMethod()->update(Qt::ImHints | Qt::ImEnabled);
}

// Covers hiragana, katakana, the spacing voicing marks, the iteration marks, the long-vowel mark
// and half-width kana. The combining marks U+3099 and U+309A and the half-width punctuation U+FF61
// to U+FF65 are not kana here.
bool immIsKana(char16_t c)
{
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309B && c <= 0x309E) || (c >= 0x30A1 && c <= 0x30FE)
        || (c >= 0xFF66 && c <= 0xFF9F);
}

bool immIsKanaText(const QString& s)
{
    // Empty text is not kana, so ImmComposition never takes an empty preedit or commit for a
    // reading.
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!immIsKana(c.unicode()))
            return false;
    return true;
}

QString immHiraganaToKatakana(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        // The two blocks lie 0x60 apart: あ U+3042 becomes ア U+30A2. Characters outside these
        // ranges pass through.
        if ((u >= 0x3041 && u <= 0x3096) || u == 0x309D || u == 0x309E)
            c = QChar(char16_t(u + 0x60));
    }
    return r;
}

QString immKatakanaToHiragana(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        // Stops at U+30F6 because the katakana after it have no hiragana partner at this distance;
        // the long-vowel mark U+30FC also stays as it is.
        if ((u >= 0x30A1 && u <= 0x30F6) || u == 0x30FD || u == 0x30FE)
            c = QChar(char16_t(u - 0x60));
    }
    return r;
}

// Half-width katakana U+FF66 ... U+FF9D in order, as full-width katakana.
const char16_t immHalfKanaOrder[] = u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン";
// U+FF61 to U+FF65 in order; as with the kana table, the index is the distance from the first
// code, so the order must not change.
const char16_t immHalfPunct[] = u"。「」、・";

// Kana and Latin text in half-width form: voiced kana become the kana and
// its half-width voicing mark (ダ -> ﾀﾞ).
QString immToHalfWidth(const QString& s)
{
    // Decomposing splits ダ into タ and the combining mark U+3099, which lets the table do without
    // voiced kana.
    const QString d = immHiraganaToKatakana(s).normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size() + 4);
    for (QChar qc : d) {
        const char16_t c = qc.unicode();
        // The combining and the spacing form of the mark both become the one half-width mark.
        if (c == 0x3099 || c == 0x309B) {
            r += QChar(char16_t(0xFF9E));
            continue;
        }
        if (c == 0x309A || c == 0x309C) {
            r += QChar(char16_t(0xFF9F));
            continue;
        }
        if (c == 0x3000) {
            r += QLatin1Char(' ');
            continue;
        }
        // Full-width Latin lies 0xFEE0 above ASCII: Ａ U+FF21 becomes A U+0041.
        if (c >= 0xFF01 && c <= 0xFF5E) {
            r += QChar(char16_t(c - 0xFEE0));
            continue;
        }
        bool done = false;
        for (int i = 0; immHalfKanaOrder[i]; ++i)
            if (immHalfKanaOrder[i] == c) {
                // タ stands at index 26, so it becomes U+FF66 + 26 = U+FF80, ﾀ.
                r += QChar(char16_t(0xFF66 + i));
                done = true;
                break;
            }
        for (int i = 0; !done && immHalfPunct[i]; ++i)
            if (immHalfPunct[i] == c) {
                r += QChar(char16_t(0xFF61 + i));
                done = true;
            }
        // Kanji, ASCII and kana that are already half-width are kept, so text in mixed widths may
        // be passed in.
        if (!done)
            r += qc;
    }
    return r;
}

// The inverse: half-width kana and Latin text in full-width katakana form.
QString immToFullWidth(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar qc : s) {
        const char16_t c = qc.unicode();
        if (c >= 0xFF66 && c <= 0xFF9D)
            r += QChar(immHalfKanaOrder[c - 0xFF66]);
        else if (c >= 0xFF61 && c <= 0xFF65)
            r += QChar(immHalfPunct[c - 0xFF61]);
        else if (c == 0xFF9E)
            r += QChar(char16_t(0x3099));
        else if (c == 0xFF9F)
            r += QChar(char16_t(0x309A));
        else if (c == 0x20)
            r += QChar(char16_t(0x3000));
        else if (c > 0x20 && c < 0x7F)
            r += QChar(char16_t(c + 0xFEE0));
        else
            r += qc;
    }
    r = r.normalized(QString::NormalizationForm_C);
    // A voicing mark that joined no kana stands as the spacing mark.
    r.replace(QChar(char16_t(0x3099)), QChar(char16_t(0x309B)));
    r.replace(QChar(char16_t(0x309A)), QChar(char16_t(0x309C)));
    return r;
}

// Readings of committed text (surface -> half-width katakana), for the
// reverse conversion.
struct ImmReadingStore {
    QHash<QString, QString> Readings;
    // Length in UTF-16 units of the longest key, the upper limit for the search in
    // GetJMorphResult. It must be reset whenever the readings are cleared.
    int LongestSurface = 0;
};

ImmReadingStore& immReadings()
{
    static ImmReadingStore store;
    return store;
}

void immRemember(const QString& surface, const QString& reading)
{
    // Kana needs no entry because the reverse conversion reads it as itself; a commit whose kana
    // form was never seen has no reading to keep.
    if (surface.isEmpty() || reading.isEmpty() || immIsKanaText(surface))
        return;
    ImmReadingStore& st = immReadings();
    // A bounded memory: a program that runs for days types many names.
    if (st.Readings.size() >= 8192) {
        st.Readings.clear();
        st.LongestSurface = 0;
    }
    // A later commit of the same surface replaces its earlier reading.
    st.Readings.insert(surface, reading);
    st.LongestSurface = std::max(st.LongestSurface, static_cast<int>(surface.size()));
}

} // namespace

HIMC ImmGetContext(QWidget* Wnd)
{
    if (!Wnd || !Wnd->testAttribute(Qt::WA_InputMethodEnabled))
        return nullptr;
    return immFind(Wnd, true);
}

bool ImmReleaseContext(QWidget* Wnd, HIMC Context)
{
    // Frees nothing: the context belongs to the window and keeps its state for the next
    // ImmGetContext.
    return Wnd && Context;
}

bool ImmGetOpenStatus(HIMC Context)
{
    return Context && Context->Open;
}

bool ImmSetOpenStatus(HIMC Context, bool Open)
{
    if (!Context)
        return false;
    Context->Open = Open;
    immApplyHints(Context);
    return true;
}

bool ImmGetConversionStatus(HIMC Context, Cardinal* Conversion, Cardinal* Sentence)
{
    if (!Context)
        return false;
    // Either pointer may be null when the caller wants only the other value.
    if (Conversion)
        *Conversion = Context->Conversion;
    if (Sentence)
        *Sentence = Context->Sentence;
    return true;
}

bool ImmSetConversionStatus(HIMC Context, Cardinal Conversion, Cardinal Sentence)
{
    if (!Context)
        return false;
    Context->Conversion = Conversion;
    Context->Sentence = Sentence;
    immApplyHints(Context);
    return true;
}

int ImmGetCompositionString(HIMC Context, Cardinal Index, char16_t* Buffer, int BufferBytes)
{
    if (!Context)
        return -1;
    const QString* s = nullptr;
    switch (Index) {
    case GCS_COMPSTR: s = &Context->CompStr; break;
    case GCS_COMPREADSTR: s = &Context->CompReading; break;
    case GCS_RESULTSTR: s = &Context->ResultStr; break;
    case GCS_RESULTREADSTR: s = &Context->ResultReading; break;
    default: return -1;
    }
    const int bytes = static_cast<int>(s->size() * 2);
    if (BufferBytes <= 0 || !Buffer)
        return bytes;
    // Rounds down to whole UTF-16 units: a 5-byte buffer takes 2 units and the answer is 4. No
    // terminating zero is written, so the caller must go by the length returned.
    const int n = std::min(bytes, BufferBytes) / 2;
    std::memcpy(Buffer, s->utf16(), static_cast<std::size_t>(n) * 2);
    return n * 2;
}

void SetImeMode(QWidget* Wnd, TImeMode Mode)
{
    if (!Wnd || !SysLocale.FarEast || Mode == TImeMode::imDontCare)
        return;
    if (Mode == TImeMode::imDisable) {
        // The context object stays, so its open state and mode are still there when a later mode
        // attaches the input method again.
        Wnd->setAttribute(Qt::WA_InputMethodEnabled, false);
        return;
    }
    // Any other mode gives the window its input context back.
    Wnd->setAttribute(Qt::WA_InputMethodEnabled, true);
    TInputContext* ctx = immFind(Wnd, true);
    Cardinal bits = 0;
    switch (Mode) {
    // Closing and opening leave the conversion mode as it was.
    case TImeMode::imClose:
        ImmSetOpenStatus(ctx, false);
        return;
    case TImeMode::imOpen:
        ImmSetOpenStatus(ctx, true);
        return;
    case TImeMode::imSAlpha: bits = IME_CMODE_ALPHANUMERIC; break;
    case TImeMode::imAlpha: bits = IME_CMODE_FULLSHAPE; break;
    case TImeMode::imHira: bits = IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE; break;
    case TImeMode::imSKata: bits = IME_CMODE_NATIVE | IME_CMODE_KATAKANA; break;
    case TImeMode::imKata: bits = IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE; break;
    case TImeMode::imChinese:
    case TImeMode::imSHanguel: bits = IME_CMODE_NATIVE; break;
    case TImeMode::imHanguel: bits = IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE; break;
    default: return;
    }
    // Set directly, as ImmSetConversionStatus below applies the hints for both changes at once.
    ctx->Open = true;
    const Cardinal mask = IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE;
    // Replaces just the three mode bits, so romaji input is kept. From the starting 0x19, imSKata
    // clears 0x0B to leave 0x10 and adds 0x03, giving 0x13.
    ImmSetConversionStatus(ctx, (ctx->Conversion & ~mask) | bits, ctx->Sentence);
}

Cardinal ImmComposition(QWidget* Wnd, const QInputMethodEvent* Event)
{
    TInputContext* ctx = ImmGetContext(Wnd);
    if (!ctx || !Event)
        return 0;
    const QString preedit = Event->preeditString();
    const QString commit = Event->commitString();
    Cardinal flags = 0;
    // An input method that composes or commits text is open, whatever the
    // program asked for last.
    if (!preedit.isEmpty() || !commit.isEmpty())
        ctx->Open = true;
    // Result strings last only until the next event, so they must be read before it arrives.
    ctx->ResultStr.clear();
    ctx->ResultReading.clear();
    if (!commit.isEmpty()) {
        QString reading = ctx->CompReading;
        // Kana committed without a composition before it is its own reading.
        if (reading.isEmpty() && immIsKanaText(commit))
            reading = commit;
        // A partial commit: the part still in composition keeps its reading.
        if (immIsKanaText(preedit) && reading.size() > preedit.size() && reading.endsWith(preedit))
            reading.chop(preedit.size());
        ctx->ResultStr = commit;
        ctx->ResultReading = immToHalfWidth(reading);
        flags |= GCS_RESULTSTR;
        if (!ctx->ResultReading.isEmpty())
            flags |= GCS_RESULTREADSTR;
        immRemember(commit, ctx->ResultReading);
        ctx->CompReading.clear();
    }
    ctx->CompStr = preedit;
    if (preedit.isEmpty()) {
        ctx->CompReading.clear();
    } else {
        // A preedit with any other character leaves the reading alone, which preserves the kana
        // typed before conversion.
        if (immIsKanaText(preedit))
            ctx->CompReading = preedit;
        flags |= GCS_COMPSTR;
        if (!ctx->CompReading.isEmpty())
            flags |= GCS_COMPREADSTR;
    }
    // An event that ends a composition without committing answers 0, though the composition
    // strings have been emptied.
    return flags;
}

// ---- the language object and the class registry ----

const QUuid IFELanguage::IID(QStringLiteral("{019F7152-E6DB-11D0-83C3-00C04FDDB82E}"));

namespace {

struct ImmClassEntry {
    QUuid Clsid;
    TFELanguageFactory Factory;
};

QHash<QString, ImmClassEntry>& immClasses()
{
    // Filled on first use. Keys are in lower case, and each function that takes a programmatic id
    // lowers it first, so case does not matter.
    static QHash<QString, ImmClassEntry> classes = [] {
        QHash<QString, ImmClassEntry> c;
        c.insert(QStringLiteral("msime.japan"), {ReadingLanguageClsid(), [] { return CreateReadingLanguage(); }});
        return c;
    }();
    return classes;
}

// Reverse conversion from the captured readings: the longest captured text
// at each place; kana, Latin letters, digits and signs read as themselves;
// any other character (a kanji never typed here) has no known reading.
class TReadingLanguage : public IFELanguage {
public:
    bool Open() override
    {
        FOpen = true;
        return true;
    }
    bool Close() override
    {
        FOpen = false;
        return true;
    }
    bool GetJMorphResult(Cardinal Request, Cardinal CMode, int InputLength, const char16_t* Input,
                         Cardinal* /*CharInfo*/, MORRSLT** Result) override
    {
        // Cleared before the checks, so a caller that passed a pointer finds nullptr after a
        // failure.
        if (Result)
            *Result = nullptr;
        if (!FOpen || !Result || !Input || InputLength <= 0 || Request != FELANG_REQ_REV)
            return false;
        const QString text = QString::fromUtf16(Input, InputLength);
        const ImmReadingStore& st = immReadings();
        QString reading; // katakana, full- or half-width mixed
        int i = 0;
        while (i < text.size()) {
            bool matched = false;
            // The longest match wins: with both 東京 and 東京都 captured, 東京都 is read whole. An empty
            // store gives a limit of 0 and skips the loop.
            for (int len = std::min<int>(st.LongestSurface, text.size() - i); len >= 1; --len) {
                auto it = st.Readings.constFind(text.mid(i, len));
                if (it != st.Readings.constEnd()) {
                    reading += it.value();
                    i += len;
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
            const char16_t c = text.at(i).unicode();
            const bool readsAsItself = immIsKana(c) || c == 0x30FC || (c >= 0x20 && c < 0x7F)
                || (c >= 0xFF01 && c <= 0xFF5E) || c == 0x3000;
            // One character without a reading fails the whole text; no partial result is handed
            // out.
            if (!readsAsItself)
                return false;
            reading += immHiraganaToKatakana(QString(QChar(c)));
            ++i;
        }
        // Captured readings are half-width and other kana may be full-width, so all is first
        // brought to one form: ｷｮｳ becomes キョウ, then きょう unless katakana is asked for.
        QString out = immToFullWidth(reading);
        if (!(CMode & FELANG_CMODE_KATAKANAOUT))
            out = immKatakanaToHiragana(out);
        // There is no half-width hiragana, so this flag gives half-width katakana with or without
        // the katakana flag.
        if (CMode & FELANG_CMODE_HALFWIDTHOUT)
            out = immToHalfWidth(out);
        // Ownership passes to the caller, who frees the block with CoTaskMemFree.
        auto* r = new MORRSLT;
        r->Output = out;
        r->cchOutput = static_cast<int>(out.size());
        *Result = r;
        return true;
    }

private:
    bool FOpen = false;
};

} // namespace

QUuid ReadingLanguageClsid()
{
    static const QUuid id(QStringLiteral("{6A1F3C20-5B7E-4E4B-9C55-2D8E0A7B1F41}"));
    return id;
}

std::unique_ptr<IFELanguage> CreateReadingLanguage()
{
    return std::make_unique<TReadingLanguage>();
}

bool CLSIDFromProgID(const QString& ProgID, QUuid& Clsid)
{
    if (ProgID.isEmpty())
        throw EArgumentException(QStringLiteral("Invalid argument"));
    auto it = immClasses().constFind(ProgID.toLower());
    if (it == immClasses().constEnd())
        return false;
    // Clsid is written only when the id is found; on false it keeps its old value.
    Clsid = it->Clsid;
    return true;
}

std::unique_ptr<IFELanguage> CoCreateFELanguage(const QUuid& Clsid, Cardinal ClsContext, const QUuid& Iid)
{
    if (Iid != IFELanguage::IID || (ClsContext & CLSCTX_SERVER) == 0)
        return nullptr;
    // The registry is keyed by programmatic id, so a class id is searched for entry by entry,
    // passing over those with an empty factory.
    for (const ImmClassEntry& e : immClasses())
        if (e.Clsid == Clsid && e.Factory)
            return e.Factory();
    return nullptr;
}

void CoTaskMemFree(MORRSLT* Block)
{
    delete Block;
}

void CoRegisterProgID(const QString& ProgID, const QUuid& Clsid, TFELanguageFactory Factory)
{
    // Registering an id again replaces its entry, the built-in one included.
    immClasses().insert(ProgID.toLower(), {Clsid, std::move(Factory)});
}

void CoRevokeProgID(const QString& ProgID)
{
    // An unknown id is ignored, and objects already created stay with their owners.
    immClasses().remove(ProgID.toLower());
}

void ImmForgetReadings()
{
    // Strings held in the windows' contexts are not touched.
    immReadings().Readings.clear();
    immReadings().LongestSurface = 0;
}
