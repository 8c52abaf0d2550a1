#pragma once
// Texts shaped once: a report draws the same headings, labels and figures
// on every page, and shaping each of them again was most of the drawing's
// time. A glyph-run font keeps the glyphs of the texts drawn with one font,
// by the resolution of the device they were shaped for; recorded pages
// and direct drawing take their glyphs from the same fonts.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class QPaintDevice;
class QPainter;

// The glyphs of Text in Font on Device, placed from the text's start on its
// baseline, as drawing the text there would shape and place them.
QList<QGlyphRun> ShapeGlyphRuns(const QFont& Font, const QString& Text, QPaintDevice* Device);

class TGlyphRunFont {
public:
    explicit TGlyphRunFont(const QFont& AFont) : Font(AFont) {}
    // Letter spacing and decorations are part of the font.
    const QFont Font;
    // The glyphs of Text on Device; kept in the application's thread only.
    QList<QGlyphRun> Runs(const QString& Text, QPaintDevice* Device);
    // Draws Text with its baseline starting at Baseline, in the painter's
    // pen colour.
    void Draw(QPainter& Painter, const QPointF& Baseline, const QString& Text);

private:
    struct Key {
        int Dpi;
        QString Text;
        bool operator==(const Key& O) const { return Dpi == O.Dpi && Text == O.Text; }
    };
    friend size_t qHash(const Key& K, size_t Seed) { return qHashMulti(Seed, K.Dpi, K.Text); }
    QHash<Key, QList<QGlyphRun>> FRuns;
};

// The shared glyph-run font of Font: in the application's thread the same
// object for equal fonts (a few dozen are kept), elsewhere a fresh one.
std::shared_ptr<TGlyphRunFont> GlyphRunFontOf(const QFont& Font);
