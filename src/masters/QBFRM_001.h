#pragma once
// TFRM_001: the base of every frame that a screen places on one page of a
// page or tab control (the partner tab pages, the slip condition frames of
// the inquiries, the log filter frames). It gives the frame the page colour
// when it sits on an in-house page or tab control, a hook through which the
// frame adapts itself to its owner before it gets its parent, and one
// preparation of the components the frame owns.
//
// A frame is made in two steps, because the hook is virtual and a
// constructor cannot reach an override: the constructor builds the frame's
// own controls, then Place runs the hook, sets the parent and prepares the
// components. TFRM_001::Create<T>(Owner, Parent) does both:
//
//   auto* page = TFRM_001::Create<TFRMRcCstmBase>(this, tabBase);
#include "platform/vcl/Forms.h"

class TFRM_001 : public TFrame {
public:
    // AOwner: the screen that owns (and frees) the frame; AParent: the
    // page, page control or tab control it will be shown in.
    TFRM_001(TComponent* AOwner, QWidget* AParent);
    ~TFRM_001() override;

    template <class T, class... Args>
    static T* Create(TComponent* AOwner, QWidget* AParent, Args&&... args)
    {
        T* frame = new T(AOwner, AParent, std::forward<Args>(args)...);
        frame->Place(AOwner, AParent);
        return frame;
    }

    // The colour, the owner hook, the parent and the components; called
    // once after construction.
    void Place(TComponent* AOwner, QWidget* AParent);

    // Adapts captions, colours and visible fields to the owner before the
    // frame gets its parent; empty here.
    virtual void SetOwnerMode(TComponent* AOwner, QWidget* AParent);

    // True when Parent is an in-house page control, one of its pages, or
    // an in-house tab control: frames there take the header-panel colour.
    static bool IsPageParent(const QWidget* Parent);

private:
    void PrepareComponents();
};
