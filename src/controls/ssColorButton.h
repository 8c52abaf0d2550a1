#pragma once
// A push button painted in its own face colour, optionally as a gradient,
// with a bevel whose light and shadow follow the face colour unless the
// screen sets them (TssColorBtn); TssRGB splits a colour into its bytes.
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Themes.h"

#include <cstdint>

class TssRGB : public TObject {
public:
    explicit TssRGB(TColor color) { SetColor(color); }
    explicit TssRGB(const TssRGB& rgb) : TObject(), Red(rgb.Red), Green(rgb.Green), Blue(rgb.Blue) {}
    TssRGB& operator=(const TssRGB&) = default;
    // RGB(red, green, blue); writing splits the value, system colours resolved.
    TColor Color() const { return RGB(Red, Green, Blue); }
    void SetColor(TColor Value);
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
};

enum TssClrBtnGradation { bgNone, bgVertical, bgHorizontal };

// Bevel colours of a face colour: bright faces get a lighter and a darker
// shade by Amount, dark faces the system's 3-D light and dark shadow.
TColor ssClrBtnLightOf(TColor Color, int Amount);
TColor ssClrBtnShadowOf(TColor Color, int Amount);
// The end colour of a gradient from one channel of the colour.
int ssClrBtnGradientEnd(int Value);

class TssColorBtn : public TButton {
public:
    explicit TssColorBtn(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssColorBtn() override;

    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    TColor Color2() const { return FColor2; }
    void SetColor2(TColor Value);
    // -1 stands for the colour derived from the face colour.
    TColor LightColor() const;
    void SetLightColor(TColor Value);
    TColor ShadowColor() const;
    void SetShadowColor(TColor Value);
    TssClrBtnGradation Gradation() const { return FGradation; }
    void SetGradation(TssClrBtnGradation Value);
    void SetColor(TColor c) override;
    TStyleElements StyleElements; // empty: a custom style does not paint the button

    // The face and gradient end colours in effect on this display.
    TColor FaceColor() const;
    TColor EndColor() const;
    bool IsDefaultButton() const { return FIsFocused; }
    // The colour of the face at a pixel line (vertical) or column.
    TColor GradientColorAt(int Pos) const;

protected:
    // Bits per pixel of the display; below 16 the button paints plainly.
    virtual int DisplayBitsPerPixel() const;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void DrawFace(QPainter& P);
    void DrawCaption(QPainter& P, const TFont& Font, TColor TextColor, TRect R, int Offset);

private:
    int FBevelWidth = 2;
    bool FIsFocused = false;
    TColor FColor2 = -1;
    TColor FLightColor = -1;
    TColor FShadowColor = -1;
    TssClrBtnGradation FGradation = bgNone;
    QMetaObject::Connection FFocusWatch;
    void UpdateDefaultLook();
};
