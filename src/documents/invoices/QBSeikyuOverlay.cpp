#include "documents/invoices/QBSeikyuOverlay.h"

#include "documents/QBMkDataDom.h"
#include "documents/QBOverlayFrame.h"
#include "documents/invoices/QBPR_021.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <vector>

namespace {

// The forms are laid out in tenths of a millimetre and every coordinate is
// converted to the screen pixels of the sheet frame on recording.
constexpr double kPixelsPer01mm = kOverlayPixelsPer01mm;

// A painter over the picture that takes tenths of a millimetre.
struct TFormPen {
    QPainter& P;
    static QRectF R(int X, int Y, int W, int H)
    {
        return QRectF(X * kPixelsPer01mm, Y * kPixelsPer01mm, W * kPixelsPer01mm, H * kPixelsPer01mm);
    }
    void Rect(int X, int Y, int W, int H) { P.drawRect(R(X, Y, W, H)); }
    void Line(int X1, int Y1, int X2, int Y2)
    {
        P.drawLine(QPointF(X1 * kPixelsPer01mm, Y1 * kPixelsPer01mm), QPointF(X2 * kPixelsPer01mm, Y2 * kPixelsPer01mm));
    }
    void Text(int X, int Y, int W, int H, const QString& S) { P.drawText(R(X, Y, W, H), Qt::AlignCenter, S); }
    // Font by its height in tenths of a millimetre.
    void Font(int Height01mm)
    {
        QFont f(QStringLiteral("IPAexGothic"));
        f.setPixelSize(std::max(1, static_cast<int>(Height01mm * kPixelsPer01mm + 0.5)));
        P.setFont(f);
    }
};

// The frames and headings of the cover block's amounts row, of the lines
// and of the message block; Top: the cover block's top, Lines: the lines'
// columns (0: none, 1: goods lines, 2: one line per slip), MessageTop: the
// top of the message block's frame. The title and the headings the style
// names (date, goods or purchase column, the heading over the amounts) are
// printed by the documents themselves, so the drawing leaves them out.
void DrawCover(TFormPen& F, int Top, int Lines, int MessageTop)
{
    // The headings at the 9 points of the headings the documents print
    // themselves (date, goods name), 3.2 mm high.
    F.Font(32);
    const QStringList heads = {QStringLiteral("前回御請求額"), QStringLiteral("御入金額"), QStringLiteral("繰越金額"),
                               QStringLiteral("今回御買上額"), QStringLiteral("値引・返品"), QStringLiteral("差引御買上額"),
                               QStringLiteral("消費税額"), QStringLiteral("合計"), QStringLiteral("今回御請求額")};
    const int left = 50 + 53, width = 217;
    const int y = Top + 700;
    for (int i = 0; i < heads.size(); ++i) {
        F.Rect(left + i * width, y, width, 50);
        F.Text(left + i * width, y, width, 50, heads[i]);
        F.Rect(left + i * width, y + 50, width, 170);
    }
    F.Line(700, Top + 165, 1400, Top + 165);
    if (Lines > 0) {
        // Column borders under the documents' line labels.
        struct Col {
            int Left;
            const char16_t* Head;
        };
        const std::vector<Col> cols = Lines == 1 ? std::vector<Col>{{103, u""}, {440, u""}, {1230, u"数量"},
                                                                    {1495, u"単価"}, {1696, u"金額"}, {1934, u"備考"}}
                                                 : std::vector<Col>{{103, u""}, {481, u"摘要"}, {1290, u""},
                                                                    {1592, u"御入金額"}, {1840, u"備考"}};
        const int right = 2080, ly = Top + 1020, rows = 17 * 85;
        F.Rect(103, ly, right - 103, 50 + rows);
        F.Line(103, ly + 50, right, ly + 50);
        for (size_t i = 0; i < cols.size(); ++i) {
            const int r = i + 1 < cols.size() ? cols[i + 1].Left : right;
            if (i > 0)
                F.Line(cols[i].Left, ly, cols[i].Left, ly + 50 + rows);
            F.Text(cols[i].Left, ly, r - cols[i].Left, 50, QString::fromUtf16(cols[i].Head));
        }
    }
    F.Rect(103, MessageTop, 1400, 220);
}

} // namespace

bool WriteSeikyuOverlay(const QString& Name, const QString& FileName)
{
    const QString n = Name.toUpper();
    return RecordOverlay(FileName, [&n](QPainter& P) {
        // Rules 0.3 mm wide.
        P.setPen(QPen(Qt::black, 3 * kPixelsPer01mm));
        TFormPen F{P};
        if (n == QLatin1String("SEIMEI.EMF")) {
            DrawCover(F, 50, 1, 50 + 1090 + 17 * 85 + 40);
        } else if (n == QLatin1String("SEIGOU.EMF")) {
            DrawCover(F, 50, 2, 50 + 1090 + 17 * 85 + 40);
        } else if (n == QLatin1String("SEIKGM.EMF")) {
            DrawCover(F, 50, 0, 50 + 1045);
            // The second invoice of the sheet starts under the first one's
            // cover (395) and message (162) blocks, in screen pixels.
            const int second = 50 + static_cast<int>((395 + 162) / kPixelsPer01mm + 0.5);
            DrawCover(F, second, 0, second + 1045);
        } else {
            return false;
        }
        return true;
    });
}

QString SeikyuOverlayFile(const QString& Name)
{
    const QString installed = QDir(TFMQBPR_021::OverlayFolder()).filePath(Name);
    if (QFileInfo::exists(installed))
        return installed;
    const QString own = QDir(TfmQBMkDataDom::OverlayFolder()).filePath(Name);
    if (WriteSeikyuOverlay(Name, own))
        return own;
    return QString();
}
