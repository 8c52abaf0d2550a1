/*
 * A QPainter opened on TDrawnTexts sends its pen changes and text items to the engine the device
 * owns. The engine stores each text with the last pen it was told of and drops shapes and pixmaps.
 * Texts pile up over several painters until Clear(), and Find() searches them in paint order.
 */
#pragma once
// A paint device that keeps the texts painted on it with their pen colour,
// so a test can read back what a cell painter drew.
#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <vector>

class TDrawnTextsEngine : public QPaintEngine {
public:
    struct TText {
        QString Text;
        QColor Color;
        QPointF At;
    };
    std::vector<TText> Texts;

    // Claiming every feature keeps QPainter from emulating missing ones, which could turn text
    // into paths that are dropped here.
    TDrawnTextsEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& State) override
    {
        // The state's pen counts only when flagged dirty; otherwise the last one stands.
        if (State.state() & QPaintEngine::DirtyPen)
            FPen = State.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    // One drawText call can arrive as several items, for example one per line of wrapped text, and
    // each becomes an entry.
    void drawTextItem(const QPointF& P, const QTextItem& Item) override { Texts.push_back({Item.text(), FPen.color(), P}); }
    Type type() const override { return QPaintEngine::User; }

private:
    QPen FPen;
};

class TDrawnTexts : public QPaintDevice {
public:
    using TText = TDrawnTextsEngine::TText;
    QPaintEngine* paintEngine() const override { return &FEngine; }
    const std::vector<TText>& Texts() const { return FEngine.Texts; }
    void Clear() { FEngine.Texts.clear(); }
    // The first text painted that reads T (nullptr when none did).
    const TText* Find(const QString& T) const
    {
        // Whole strings are compared, so wrapped text is not found under its full wording. The
        // pointer goes stale when more text is painted or Clear() runs.
        for (const TText& t : FEngine.Texts)
            if (t.Text == T)
                return &t;
        return nullptr;
    }

protected:
    int metric(PaintDeviceMetric M) const override
    {
        switch (M) {
        case PdmWidth: return 2000;
        case PdmHeight: return 400;
        // The millimetres follow from the pixels at 96 dpi: 2000 / 96 * 25.4 = 529 and 400 / 96 *
        // 25.4 = 106.
        case PdmWidthMM: return 529;
        case PdmHeightMM: return 106;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // Mutable because paintEngine() is const yet hands out a pointer that painting writes through.
    mutable TDrawnTextsEngine FEngine;
};
