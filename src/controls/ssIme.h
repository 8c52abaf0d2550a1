#pragma once
// The IME of a window: applying a mode to it, and asking whether it is open
// and in which conversion mode.
#include "platform/vcl/Imm.h"

#include <QPointer>
#include <QWidget>

// Applies Mode to the window (nothing for imDontCare or on a system that is
// not East Asian).
void SetWindowImeMode(QWidget* Handle, TImeMode Mode);

class TssIme : public TObject {
public:
    explicit TssIme(QWidget* AHandle);

    // The open state of an input context.
    virtual bool GetOpenStatus(HIMC Context);
    // False for a window without an input context.
    virtual bool IsImeOpen();
    // imDisable without an input context, imClose when closed, otherwise
    // the mode of the conversion status (imDisable for one outside the
    // table: imSAlpha, imAlpha, imHira, imSKata, imKata).
    virtual TImeMode GetIMEMode();

    QWidget* Handle() const { return FHandle; }
    void SetHandle(QWidget* AHandle) { FHandle = AHandle; }

private:
    QPointer<QWidget> FHandle;
};
