/*
 * Gets kana readings of Japanese text in two separate ways. The edit control picks up the reading
 * the IME reports when a composition is committed and appends it to a linked output field. The
 * converter instead asks the IME's language object for the reading of a finished string; it opens
 * that object once on construction, and its conversions return an empty string if that did not
 * succeed.
 */
#include "controls/ssKanaConv.h"

#include "util/ssStrUtils.h"

#include <vector>

// No COM to initialise here: the language object is part of the platform
// layer and needs no apartment.

// ---- TssKanaEdit ----

TssKanaEdit::TssKanaEdit(TComponent* AOwner, QWidget* parent) : TssEdit(AOwner, parent)
{
}

void TssKanaEdit::SetOutMode(TImeMode Value)
{
    // Other modes are ignored, so the previous setting stays in force.
    if (Value == TImeMode::imKata || Value == TImeMode::imHira)
        FImeYomiMode = Value;
}

void TssKanaEdit::WMImeComposition(QInputMethodEvent* e, Cardinal Flags)
{
    if (FKanaOut && (Flags & GCS_RESULTREADSTR)) {
        QString reading;
        if (HIMC ctx = ImmGetContext(this)) {
            // The first call only asks for the size, which is in bytes: 12 bytes make a buffer of
            // 6 UTF-16 units. Zero or a negative error code leaves the reading empty.
            const int bytes = ImmGetCompositionString(ctx, GCS_RESULTREADSTR, nullptr, 0);
            if (bytes > 0) {
                std::vector<char16_t> buf(static_cast<std::size_t>(bytes / 2));
                const int got = ImmGetCompositionString(ctx, GCS_RESULTREADSTR, buf.data(), bytes);
                reading = QString::fromUtf16(buf.data(), std::max(0, got / 2));
            }
            ImmReleaseContext(this, ctx);
        }
        if (FImeYomiMode == TImeMode::imHira)
            reading = KatakanaToHiragana(ToZenkaku(reading));
        // The reading field's own writer cuts it to its byte limit.
        FKanaOut->SetAsString(FKanaOut->AsString() + reading);
    }
    TssEdit::WMImeComposition(e, Flags);
}

// ---- TssMSIMEConv ----

TssMSIMEConv::TssMSIMEConv()
{
    FFELanguage = nullptr;
    FExistsMSIME = false;
    try {
        QUuid clsid;
        bool found = CLSIDFromProgID(QStringLiteral("MSIME.Japan"), clsid);
        // Reached without a match on the unnumbered name; counting down makes the highest
        // registered number win, so 15 is taken before 14.
        for (int n = 99; !found && n >= 10; --n)
            found = CLSIDFromProgID(QStringLiteral("MSIME.Japan.%1").arg(n), clsid);
        if (!found)
            return;
        FFELanguage = CoCreateFELanguage(clsid, CLSCTX_SERVER, IFELanguage::IID);
        if (FFELanguage && FFELanguage->Open())
            FExistsMSIME = true;
    } catch (const EArgumentException&) {
        // No IME then.
    }
}

TssMSIMEConv::~TssMSIMEConv()
{
    // Close is paired with a successful Open, which is what the flag records.
    if (FFELanguage && FExistsMSIME)
        FFELanguage->Close();
    FFELanguage.reset();
}

QString TssMSIMEConv::GetFuriganaSKana(const QString& ConvStr)
{
    QString result;
    if (!FExistsMSIME || !FFELanguage || ConvStr.isEmpty())
        return result;
    MORRSLT* morph = nullptr;
    try {
        if (FFELanguage->GetJMorphResult(FELANG_REQ_REV, FELANG_CMODE_KATAKANAOUT | FELANG_CMODE_HALFWIDTHOUT,
                                         static_cast<int>(ConvStr.size()),
                                         reinterpret_cast<const char16_t*>(ConvStr.utf16()), nullptr, &morph)
            && morph)
            result = morph->Output.left(morph->cchOutput);
    } catch (...) {
        result.clear();
    }
    CoTaskMemFree(morph);
    return result;
}
