/*
 * Shapes texts into glyph runs, keeps the shaped runs for reuse and draws them singly or gathered
 * by baseline. GlyphRunFontOf hands out the font objects, each with its own store of shaped texts,
 * and TGlyphRunBatch takes runs from them and joins those of one font, flags and colour. The
 * shared font list and the stores are used in the application's thread only, which is why they
 * need no lock; other threads shape afresh. A batch draws nothing by itself at its end, so the
 * last Add must be followed by Flush.
 */
#include "platform/print/GlyphRuns.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <vector>

namespace {

// Without an application object the answer is false, so nothing is kept then either.
bool GlyphRunsInAppThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Only the pen's colour counts for glyphs: the pen is set to Color where
// it draws otherwise, and comes back.
void DrawGlyphRunInColor(QPainter& Painter, const QColor& Color, const QPointF& At, const QGlyphRun& Run)
{
    const QPen pen = Painter.pen();
    const bool other = pen.color() != Color || pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern;
    if (other)
        Painter.setPen(Color);
    Painter.drawGlyphRun(At, Run);
    if (other)
        Painter.setPen(pen);
}

} // namespace

QList<QGlyphRun> ShapeGlyphRuns(const QFont& Font, const QString& Text, QPaintDevice* Device)
{
    QTextLayout layout(Text, Font, Device);
    QTextOption o;
    o.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(o);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return {};
    }
    // As many columns as the text has characters, so that the single line takes in the whole text.
    line.setNumColumns(int(Text.size()));
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    QList<QGlyphRun> runs = line.glyphRuns();
    const qreal ascent = line.ascent();
    for (QGlyphRun& r : runs) {
        // The layout measures from the top of the line, callers from the baseline: with an ascent
        // of 12, a glyph at y 12 moves to y 0.
        QList<QPointF> at = r.positions();
        for (QPointF& p : at)
            p.ry() -= ascent;
        r.setPositions(at);
    }
    return runs;
}

QList<QGlyphRun> TGlyphRunFont::Runs(const QString& Text, QPaintDevice* Device)
{
    if (!GlyphRunsInAppThread())
        return ShapeGlyphRuns(Font, Text, Device);
    // The vertical resolution stands for the device, so devices of equal resolution share their
    // glyphs; no device counts as 0.
    Key key{Device ? Device->logicalDpiY() : 0, Text};
    auto it = FRuns.constFind(key);
    if (it != FRuns.constEnd())
        return *it;
    // A full store is emptied as a whole; lists handed out earlier are copies and stay valid.
    if (FRuns.size() >= 4096)
        FRuns.clear();
    return *FRuns.insert(std::move(key), ShapeGlyphRuns(Font, Text, Device));
}

void TGlyphRunFont::Draw(QPainter& Painter, const QPointF& Baseline, const QString& Text)
{
    for (const QGlyphRun& run : Runs(Text, Painter.device()))
        Painter.drawGlyphRun(Baseline, run);
}

void TGlyphRunBatch::Add(QPainter& Painter, TGlyphRunFont& Font, const QColor& Color, const QPointF& Baseline,
                         const QString& Text)
{
    // Lines over, under or through a run are placed from the run's own
    // position: such a run is drawn alone.
    const QGlyphRun::GlyphRunFlags kDrawnAlone = QGlyphRun::GlyphRunFlags(QGlyphRun::Overline) | QGlyphRun::Underline | QGlyphRun::StrikeOut;
    for (const QGlyphRun& run : Font.Runs(Text, Painter.device())) {
        // The flush comes before the run is looked at further, so that earlier texts are drawn
        // first. It also covers runs drawn alone: gathered runs never carry those flags, so the
        // flags differ and the batch is emptied.
        if (FUsed > 0 && (run.rawFont() != FFont || run.flags() != FFlags || Color != FColor))
            Flush(Painter);
        if (run.flags() & kDrawnAlone) {
            DrawGlyphRunInColor(Painter, Color, Baseline, run);
            continue;
        }
        if (FUsed == 0) {
            FFont = run.rawFont();
            FFlags = run.flags();
            FColor = Color;
        }
        // The line of the baseline; the latest lines are the likeliest.
        TLine* line = nullptr;
        // Baselines must be exactly equal to share a line; a tiny difference in Y starts a new
        // one.
        for (std::size_t i = FUsed; i-- > 0;)
            if (FLines[i].Y == Baseline.y()) {
                line = &FLines[i];
                break;
            }
        if (!line) {
            // Entries past FUsed are left from earlier flushes with empty lists, and are taken
            // again before the vector grows.
            if (FUsed == FLines.size())
                FLines.emplace_back();
            line = &FLines[FUsed++];
            line->Y = Baseline.y();
        }
        // The sum the painter forms for a run drawn at Baseline.
        const QList<QPointF> at = run.positions();
        const QList<quint32> glyphs = run.glyphIndexes();
        const qsizetype n = qMin(at.size(), glyphs.size());
        for (qsizetype i = 0; i < n; ++i) {
            line->Indexes.append(glyphs[i]);
            // Positions are absolute, since one line mixes texts with different starts: a glyph at
            // (7, 0) of a text at (100, 50) is kept as (107, 50). Flush therefore draws at the
            // origin.
            line->Positions.append(Baseline + at[i]);
        }
    }
}

// Draws under the transform and clip the painter has now, not those at the time of Add, so a
// caller has to flush before changing them.
void TGlyphRunBatch::Flush(QPainter& Painter)
{
    for (std::size_t i = 0; i < FUsed; ++i) {
        TLine& line = FLines[i];
        {
            // The run shares the line's lists and ends with this block; were it still alive,
            // clearing them below would have to allocate anew.
            QGlyphRun run;
            run.setRawFont(FFont);
            run.setFlags(FFlags);
            run.setGlyphIndexes(line.Indexes);
            run.setPositions(line.Positions);
            DrawGlyphRunInColor(Painter, FColor, QPointF(0, 0), run);
        }
        // The lists keep their room for the next texts.
        line.Indexes.clear();
        line.Positions.clear();
    }
    // With no lines in use, the next Add takes over its own font, flags and colour.
    FUsed = 0;
}

std::shared_ptr<TGlyphRunFont> GlyphRunFontOf(const QFont& Font)
{
    if (!GlyphRunsInAppThread())
        return std::make_shared<TGlyphRunFont>(Font);
    // The fonts go with the application: they must not outlive it.
    static std::vector<std::shared_ptr<TGlyphRunFont>>* fonts = nullptr;
    if (!fonts) {
        fonts = new std::vector<std::shared_ptr<TGlyphRunFont>>();
        // Runs when the application object is destroyed; the null pointer lets a later application
        // start a new list.
        qAddPostRoutine([] {
            delete fonts;
            fonts = nullptr;
        });
    }
    // The font asked for last stands first.
    for (auto it = fonts->begin(); it != fonts->end(); ++it)
        if ((*it)->Font == Font) {
            // Moves the found font to the front and the ones before it back by one, so the last
            // entry is the one unused for longest.
            if (it != fonts->begin())
                std::rotate(fonts->begin(), it, it + 1);
            return fonts->front();
        }
    // Only the list's reference is dropped; a page still holding the font keeps it alive.
    if (fonts->size() >= 64)
        fonts->pop_back();
    fonts->insert(fonts->begin(), std::make_shared<TGlyphRunFont>(Font));
    return fonts->front();
}
