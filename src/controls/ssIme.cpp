/*
 * Sets the IME mode of a window and reads its state back through the window's input context. Both
 * readers take the context, ask GetOpenStatus and release the context before they return.
 */
#include "controls/ssIme.h"

void SetWindowImeMode(QWidget* Handle, TImeMode Mode)
{
    if (!SysLocale.FarEast || Mode == TImeMode::imDontCare)
        return;
    SetImeMode(Handle, Mode);
}

TssIme::TssIme(QWidget* AHandle) : FHandle(AHandle)
{
}

bool TssIme::GetOpenStatus(HIMC Context)
{
    // The IME interface is part of the platform layer, always present.
    return ImmGetOpenStatus(Context);
}

bool TssIme::IsImeOpen()
{
    HIMC ctx = ImmGetContext(FHandle);
    if (!ctx)
        return false;
    const bool open = GetOpenStatus(ctx);
    ImmReleaseContext(FHandle, ctx);
    return open;
}

TImeMode TssIme::GetIMEMode()
{
    struct ModeOfBits {
        TImeMode Mode;
        Cardinal Bits;
    };
    // The low four bits must match an entry exactly: 0x19 counts as 0x09 and gives imHira, while
    // 0x01 matches none and leaves imDisable.
    static const ModeOfBits table[] = {
        {TImeMode::imSAlpha, 0x00}, {TImeMode::imAlpha, 0x08}, {TImeMode::imHira, 0x09},
        {TImeMode::imSKata, 0x03},  {TImeMode::imKata, 0x0B},
    };
    // Kept so that the release names the window the context came from, even if FHandle changes
    // meanwhile.
    QWidget* wnd = FHandle;
    HIMC ctx = ImmGetContext(wnd);
    if (!ctx)
        return TImeMode::imDisable;
    TImeMode result = TImeMode::imDisable;
    try {
        if (!GetOpenStatus(ctx)) {
            result = TImeMode::imClose;
        } else {
            Cardinal conversion = 0;
            Cardinal sentence = 0;
            ImmGetConversionStatus(ctx, &conversion, &sentence);
            for (const ModeOfBits& m : table)
                if ((conversion & 0x0F) == m.Bits) {
                    result = m.Mode;
                    break;
                }
        }
    } catch (...) {
        // An override of GetOpenStatus may throw; the context is given back first.
        ImmReleaseContext(wnd, ctx);
        throw;
    }
    ImmReleaseContext(wnd, ctx);
    return result;
}
