#pragma once
// TaaQrMargin: the printing offset (top, left) and the stretch of the
// printing area (vertical, horizontal) of a pre-printed form, in
// millimetres. It lets the user change them in a dialog and applies them to
// every report component of a report form just before printing. The
// callers keep the values (tenths of a millimetre in their print settings)
// and pass them in each time (value / 10).
#include "platform/rtl/Currency.h"
#include "platform/vcl/Classes.h"

class TForm;
class TssQuickRep;
class TaaMarginDialog;

class TaaQrMargin : public TObject {
public:
    TaaQrMargin();
    ~TaaQrMargin() override = default;

    // Shows Form modally with the four values and takes them back on OK;
    // answers the modal result (1 OK, 2 cancel). Without a form raises
    // Exception "Formがセットされていません".
    virtual int Execute();
    // Every TssQuickRep among AForm's components (component order):
    // aaQrMarginMoveQRep with TopMargin, LeftMargin.
    virtual void aaQrMarginMoveForm(TComponent* AForm);
    // Every TssQuickRep of AForm: aaQrMarginStretchQRep with the stretches.
    virtual void aaQrStretchForm(TComponent* AForm);

    // Moves the printing area by TopMgn (down) and LeftMgn (right), mm.
    void aaQrMarginMoveQRep(TssQuickRep* qrpCpnt, Currency TopMgn, Currency LeftMgn);
    // Grows the printing area by HorStretch and VertStretch (mm) and scales
    // positions measured from the paper's top left corner.
    void aaQrMarginStretchQRep(TssQuickRep* qrpCpnt, Currency HorStretch, Currency VertStretch);

    TaaMarginDialog* Form() const { return FForm; }
    void SetForm(TaaMarginDialog* Value)
    {
        if (FForm != Value)
            FForm = Value;
    }
    Currency TopMargin() const { return FTopMargin; }
    void SetTopMargin(Currency Value) { FTopMargin = Value; }
    Currency LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(Currency Value) { FLeftMargin = Value; }
    Currency HorizontalStretch() const { return FHorizontalStretch; }
    void SetHorizontalStretch(Currency Value) { FHorizontalStretch = Value; }
    Currency VerticalStretch() const { return FVerticalStretch; }
    void SetVerticalStretch(Currency Value) { FVerticalStretch = Value; }

private:
    TaaMarginDialog* FForm = nullptr; // not owned
    Currency FTopMargin;
    Currency FLeftMargin;
    Currency FHorizontalStretch;
    Currency FVerticalStretch;
};
