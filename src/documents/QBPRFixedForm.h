#pragma once
// TFMQBPRFixedForm: the base of the documents printed on fixed forms
// (receipts, transfer request forms, payment forms). One band holds a whole
// sheet; every printable is placed in millimetres from the top-left corner
// of the sheet and keeps that design place, so the print offset and stretch
// of this computer (tenths of a millimetre) move and scale all of it at once.
//
// The band's sheets are counted by the descendant (SheetCount); before each
// band prints FillSheet(n) sets its texts.
#include "documents/QBFormPlacement.h"
#include "report/QBPR_001.h"

#include <QHash>
#include <QString>

class TFMQBPRFixedForm : public TFMQBPR_001 {
public:
    TFMQBPRFixedForm(TComponent* AOwner, double SheetWidth, double SheetHeight);
    ~TFMQBPRFixedForm() override;

    TssQRBand* qbndSheet;

    // A label at X, Y (mm) W wide, Size points, in font Font.
    TssQRLabel* Lbl(const QString& Name, double X, double Y, double W, int Size, TAlignment Align,
                    const QString& Font = QString());
    // A label whose right edge stays at Right.
    TssQRLabel* LblRight(const QString& Name, double Right, double Y, double W, int Size,
                         const QString& Font = QString());
    // A label centred on CentreX.
    TssQRLabel* LblCentre(const QString& Name, double CentreX, double Y, double W, int Size,
                          const QString& Font = QString());
    TssQRShape* Shape(TssQRShapeType Kind, double X, double Y, double W, double H);
    void Place(TssQRPrintable* P, double X, double Y, double W, double H);

    // A text over its limit takes the fixed width Width (mm, from the left
    // edge Left, or its design left when Left < 0) and is squeezed across to
    // fit one line; within the limit the label keeps its design place.
    // OverLimit: the caller's test of the limit.
    void FitText(TssQRLabel* L, const QString& Text, bool OverLimit, double Width, double Left = -1);
    // Whether FitText squeezed the label last.
    bool IsSqueezed(const TssQRLabel* L) const;
    // The design rectangle of a printable (mm).
    using TDesignRect = TQBFormPlacement::TRect;
    TDesignRect DesignOf(const TssQRPrintable* P) const { return FPlace.DesignOf(P); }

    // Offset (tenths of a millimetre right and down) and stretch (tenths of
    // a millimetre the sheet grows across and down).
    void SetOffset(int PositionX, int PositionY, int StretchH, int StretchV);
    // Selects an installed printer of that name (nothing when none).
    void SelectPrinterByName(const QString& Name);
    // This computer's printer record of form kind Kind (3, 4; LAYOUT_SEQ
    // TestLayoutSeq and WK_REC_NO TestRecNo for a test print, else both 0):
    // its offset and stretch, and its printer when that is installed. The
    // printer selected before comes back when the form is released.
    void ApplyPrinterRecord(int Kind, bool IsTest, int TestRecNo = -1, int TestLayoutSeq = 0);
    // Sets Name as font of L.
    static void SetFontName(TssQRLabel* L, const QString& Name);

    static double LabelHeight(int Size) { return Size * 0.3528 * 1.3; }
    // The faces the fixed forms print in: Mincho for text, OCR-B for the
    // amounts and account numbers a bank reads.
    static QString MinchoFace() { return QString::fromUtf16(u"ＭＳ 明朝"); }
    static QString OcrFace() { return QStringLiteral("VrmOcrB"); }

protected:
    virtual int SheetCount() const = 0;
    virtual void FillSheet(int Sheet) = 0;
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

    TQBFormPlacement FPlace;
    // The label places as built (FitText moves a squeezed label).
    QHash<const TssQRPrintable*, TDesignRect> FBase;
    QHash<const TssQRPrintable*, bool> FSqueezed;
    int FNextSheet = 0;
    QString FPrinterBefore;
};
