#pragma once
// Panels and timers.
#include "platform/vcl/Controls.h"

#include <QFrame>

class QTimer;

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControlT<QFrame> {
public:
    explicit TPanel(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& c);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel b);
    TAlignment Alignment = TAlignment::taCenter;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString FCaption;
    TPanelBevel FBevelOuter = TPanelBevel::bvRaised;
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
