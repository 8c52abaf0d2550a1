#pragma once
// Texts shaped once: a report draws the same headings, labels and figures
// on every page, and shaping each of them again was most of the drawing's
// time. A glyph-run font keeps the glyphs of the texts drawn with one font,
// by the resolution of the device they were shaped for; recorded pages
// and direct drawing take their glyphs from the same fonts.
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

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

// Texts drawn one after another in one font and colour, drawn as one run
// for each line (baseline) they lie on: a PDF page gives every run it is
// handed a text object of its own, with its colour, its font and its matrix
// written out again, and a list draws dozens of short texts in the same
// font and colour on each line, its bands often two lines at a time. Each
// glyph keeps the place that drawing its text alone gives it. A run keeps
// to one line: programs that take the text out of a PDF lay out a text
// object's characters otherwise than those of several. Only glyphs of one
// font and colour change their turn, which leaves what is seen as it was;
// what has been gathered is drawn when a text of another font or colour
// comes, and before anything else is drawn (Flush), so nothing else is
// drawn out of turn.
class TGlyphRunBatch {
public:
    // Adds Text in Font with its baseline starting at Baseline, in Color.
    void Add(QPainter& Painter, TGlyphRunFont& Font, const QColor& Color, const QPointF& Baseline,
             const QString& Text);
    // Draws what has been gathered, in its colour (the painter's pen comes
    // back afterwards).
    void Flush(QPainter& Painter);

private:
    QRawFont FFont;
    QGlyphRun::GlyphRunFlags FFlags;
    QColor FColor;
    // The glyphs gathered for each line, in the order the lines came;
    // FUsed lines hold glyphs, the others keep their room.
    struct TLine {
        double Y = 0;
        QList<quint32> Indexes;
        QList<QPointF> Positions;
    };
    std::vector<TLine> FLines;
    std::size_t FUsed = 0;
};

// The shared glyph-run font of Font: in the application's thread the same
// object for equal fonts (a few dozen are kept), elsewhere a fresh one.
std::shared_ptr<TGlyphRunFont> GlyphRunFontOf(const QFont& Font);
