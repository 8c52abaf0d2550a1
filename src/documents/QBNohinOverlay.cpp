#include "documents/QBNohinOverlay.h"

#include "documents/QBOverlayFrame.h"
#include "documents/QBPR_041.h"

#include <QPainter>

#include <vector>

namespace {

// One stroke of the sheet, in millimetres on the copy page's band (which
// starts at the page's margins).
struct TNohinStroke {
    bool Box; // a frame, else a rule across (W long)
    double X, Y, W, H;
};

const TNohinStroke kNohinSheet[] = {
    // The table of the lines from the column rules' top, its heading row.
    {true, 10.0, 62.7, 179.5, 60.1},
    {false, 10.0, TFMQBPR_041::kSlotsTop, 179.5, 0},
    // The total box under the lines and the staff-seal box beside it.
    {true, 122.2, TFMQBPR_041::kSlotsTop + 53.5, 67.3, 7.1},
    {true, 190.0, TFMQBPR_041::kSlotsTop + 53.5, 8.5, 10.0},
    // Under the title (clear of its 20-point letters), the addressee's name
    // and the own-company block.
    {false, 131.8, 20.0, 44.7, 0},
    {false, 21.2, 45.2, 74.3, 0},
    {false, 111.7, 53.2, 86.0, 0},
};

constexpr double kPixelsPerMm = 10 * kOverlayPixelsPer01mm;

// The strokes of the sheet in both halves, and with them the shapes of the
// form given (placed on the upper copy's band, in 0.1 mm).
bool DrawNohinSheet(QPainter& P, const std::vector<TssQRShape*>& FormShapes)
{
    // Rules 0.3 mm wide; the drawing counts from the sheet's corner.
    P.setPen(QPen(Qt::black, 3 * kOverlayPixelsPer01mm));
    const double k = kPixelsPerMm;
    for (const double page : {0.0, TFMQBPR_041::kCopyHeight}) {
        const double left = TFMQBPR_041::kPageLeft, top = TFMQBPR_041::kPageTop + page;
        for (const TNohinStroke& s : kNohinSheet) {
            const QPointF at((left + s.X) * k, (top + s.Y) * k);
            if (s.Box)
                P.drawRect(QRectF(at, QSizeF(s.W * k, s.H * k)));
            else
                P.drawLine(at, at + QPointF(s.W * k, 0));
        }
        for (TssQRShape* f : FormShapes) {
            const TssQRPrintableSize* z = f->Size();
            const double l = left * k + z->NativeValue(1) * kOverlayPixelsPer01mm;
            const double t = top * k + z->NativeValue(2) * kOverlayPixelsPer01mm;
            const double w = z->NativeValue(3) * kOverlayPixelsPer01mm;
            const double h = z->NativeValue(0) * kOverlayPixelsPer01mm;
            switch (f->Shape()) {
            case TssQRShapeType::qrsHorLine:
                P.drawLine(QPointF(l, t), QPointF(l + w, t));
                break;
            case TssQRShapeType::qrsVertLine:
                P.drawLine(QPointF(l, t), QPointF(l, t + h));
                break;
            default:
                P.drawRect(QRectF(l, t, w, h));
                break;
            }
        }
    }
    return true;
}

} // namespace

bool WriteNohinOverlay(const QString& FileName)
{
    return RecordOverlay(FileName, [](QPainter& P) { return DrawNohinSheet(P, {}); });
}

bool WriteNohinDesignOverlay(const QString& FileName)
{
    // The default layout of the form: its column rules and the rules
    // between its line slots, as the fixed form prints them on plain paper.
    TFMQBPR_041 form(nullptr);
    form.ShowSlotRules(true, clBlack);
    std::vector<TssQRShape*> shapes;
    std::vector<TssQRShape*> all(form.SlotRules.begin(), form.SlotRules.end());
    all.insert(all.end(), form.qshpVert.begin(), form.qshpVert.end());
    for (TssQRShape* s : all)
        if (s->Enabled())
            shapes.push_back(s);
    return RecordOverlay(FileName, [&shapes](QPainter& P) { return DrawNohinSheet(P, shapes); });
}

QString NohinOverlayFile()
{
    return FormOverlayFile(QString::fromLatin1(kNohinOverlayName), WriteNohinOverlay,
                           QString::fromLatin1(kNohinFormCopyName));
}
