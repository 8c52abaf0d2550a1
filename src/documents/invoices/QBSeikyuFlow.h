#pragma once
// The step screens of the invoice flows: a controller opens one screen at a
// time and decides on the next step from the key the screen closed with.
#include "shell/TFMWGPR_001.h"

#include <QPointer>
#include <functional>
#include <utility>

class TDMQBDMSEIKYU;

// Opens the step screen T for the controller H on the invoice module E and
// remembers it in Slot; when the screen closes, clears Slot and hands Then
// the screen's return key (0 when the screen is already gone).
template <class T, class Host>
void OpenSeikyuStep(Host* H, QPointer<T>& Slot, TDMQBDMSEIKYU* E, std::function<void(Word)> Then)
{
    auto* f = TFMWGPR_001::Create<T>(H);
    Slot = f;
    H->FAfterExecute = [&Slot, Then = std::move(Then)](TObject*) {
        T* s = Slot;
        Slot = nullptr;
        // The next step replaces this handler; run a copy of it.
        const std::function<void(Word)> next = Then;
        next(s ? s->Return() : 0);
    };
    f->Execute(E);
}
