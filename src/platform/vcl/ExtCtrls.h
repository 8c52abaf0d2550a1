#pragma once
// Panels and timers.
#include "platform/vcl/Controls.h"

#include <QFrame>

class QPainter;

class QTimer;

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControlT<QFrame> {
public:
    explicit TPanel(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& c);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel b);
    // Inside the outer bevel: a border of BorderWidth pixels in Color, then
    // the inner bevel (none by default), then the inside in Color.
    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel b);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int w);
    // The width of each bevel line, outer and inner alike (1 by default).
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int w);
    TAlignment Alignment = TAlignment::taCenter;

protected:
    void paintEvent(QPaintEvent* e) override;
    // The border and the inner bevel, painted over the outer bevel the
    // frame has drawn.
    void PaintBorderAndInnerBevel(QPainter& p) const;
    // What the border and the inner bevel leave of the contents: where the
    // caption goes.
    QRect InsideRect() const;

private:
    QString FCaption;
    TPanelBevel FBevelOuter = TPanelBevel::bvRaised;
    TPanelBevel FBevelInner = TPanelBevel::bvNone;
    int FBorderWidth = 0;
    int FBevelWidth = 1;
};

// Fires OnTimer every Interval milliseconds while Enabled and assigned.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner = nullptr);
    ~TTimer() override;
    int Interval() const { return FInterval; }
    void SetInterval(int ms);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool b);
    TNotifyEvent OnTimer;

private:
    QTimer* FTimer;
    int FInterval = 1000;
    bool FEnabled = true;
    void Update();
};
