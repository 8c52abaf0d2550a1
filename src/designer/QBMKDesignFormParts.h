#pragma once
// The controls the designer screen builds its work area from: panels that
// hand their painting and (outside the grab mode) their mouse to the screen,
// and the surface's label, whose double click opens the item's properties.
#include "controls/ssLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"

#include <QMouseEvent>
#include <QPainter>
#include <functional>

// The band values of a placed item.
inline const QString& BandHeaderName()
{
    static const QString s = QStringLiteral("rbPageHeader");
    return s;
}
inline const QString& BandDetailName()
{
    static const QString s = QStringLiteral("rbDetail");
    return s;
}
inline const QString& BandFooterName()
{
    static const QString s = QStringLiteral("rbPageFooter");
    return s;
}

class TDesignPaintPanel : public TPanel {
public:
    explicit TDesignPaintPanel(TComponent* AOwner = nullptr, QWidget* AParent = nullptr) : TPanel(AOwner, AParent)
    {
        SetBevelOuter(TPanelBevel::bvNone);
        setAutoFillBackground(false);
    }
    std::function<void(QPainter& P)> OnPaintWith;
    std::function<void(Qt::MouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown, OnMouseUp;
    std::function<void(TShiftState Shift, int X, int Y)> OnMouseMove;
    std::function<void(int X, int Y)> OnDoubleClick;
    // The band caption a row panel shows (the panel paints it itself).
    QString BandCaption;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!OnPaintWith) {
            TPanel::paintEvent(e);
            return;
        }
        QPainter p(this);
        OnPaintWith(p);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (OnMouseDown)
            OnMouseDown(e->button(), ShiftFromQt(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (OnMouseMove)
            OnMouseMove(ShiftFromQt(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (OnMouseUp)
            OnMouseUp(e->button(), ShiftFromQt(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (OnDoubleClick)
            OnDoubleClick(e->position().toPoint().x(), e->position().toPoint().y());
    }
};
