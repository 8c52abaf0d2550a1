#pragma once
// The shape control: a rectangle, square, rounded rectangle or square,
// ellipse or circle drawn with its pen and filled with its brush.
#include "platform/vcl/Controls.h"

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// a * m / d rounded half away from zero, computed in 64 bits; 0 divisor
// answers -1 as the system's routine does.
int MulDiv(int a, int m, int d);

class TShape : public TWinControlT<QWidget> {
public:
    explicit TShape(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TShape() override;

    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType Value);
    const TPen& Pen() const { return FPen; }
    void SetPen(const TPen& Value);
    const TBrush& Brush() const { return FBrush; }
    void SetBrush(const TBrush& Value);

    // The canvas of the running paint; it has no painter outside Paint.
    TCanvas* Canvas() const { return FCanvas; }

    // Scales position and size by M / D (the form's font scaling).
    virtual void ChangeScale(int M, int D);

protected:
    // Draws the shape on Canvas(), which holds the control's pen and brush.
    virtual void Paint();
    void paintEvent(QPaintEvent* e) override;

private:
    TShapeType FShape = TShapeType::stRectangle;
    TPen FPen;
    TBrush FBrush;
    TCanvas* FCanvas;
};
