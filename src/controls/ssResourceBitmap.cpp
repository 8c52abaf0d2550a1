#include "controls/ssResourceBitmap.h"

#include "platform/maker/Library.h"
#include "util/ssCommonFolder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <mutex>

namespace {

const char16_t* const ssResBmpLibraryName = u"Quenbar.DLL";
using TssResBmpExport = QByteArray (*)();

QPainterPath ssResBmpHeartPath(qreal s)
{
    // Two lobes and a point, in a square of side s.
    QPainterPath p;
    p.moveTo(s * 0.5, s * 0.92);
    p.cubicTo(s * 0.05, s * 0.58, s * 0.0, s * 0.30, s * 0.18, s * 0.15);
    p.cubicTo(s * 0.33, s * 0.03, s * 0.47, s * 0.12, s * 0.5, s * 0.27);
    p.cubicTo(s * 0.53, s * 0.12, s * 0.67, s * 0.03, s * 0.82, s * 0.15);
    p.cubicTo(s * 1.0, s * 0.30, s * 0.95, s * 0.58, s * 0.5, s * 0.92);
    p.closeSubpath();
    return p;
}

QImage ssResBmpDraw(const QString& Name)
{
    const QString n = Name.toUpper();
    const bool large = n.endsWith(u'2');
    const QString base = large ? n.chopped(1) : n;
    const int s = large ? 32 : 16;
    if (base == QLatin1String("SSMSGBARHEART") || base == QLatin1String("SSMSGBARSPADE")) {
        QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        if (base == QLatin1String("SSMSGBARHEART")) {
            p.setBrush(QColor(0xE0, 0x20, 0x30));
            p.drawPath(ssResBmpHeartPath(s));
        } else {
            // The heart upside down with a stem.
            p.setBrush(QColor(0x20, 0x20, 0x30));
            p.save();
            p.translate(0, s * 0.82);
            p.scale(1, -1);
            p.drawPath(ssResBmpHeartPath(s * 1.0).translated(0, s * 0.02));
            p.restore();
            QPainterPath stem;
            stem.moveTo(s * 0.5, s * 0.55);
            stem.lineTo(s * 0.68, s * 0.98);
            stem.lineTo(s * 0.32, s * 0.98);
            stem.closeSubpath();
            p.drawPath(stem);
        }
        return img;
    }
    if (base == QLatin1String("SSMSGBARDORIL")) {
        // The drill-down marker: a right-pointing arrow head.
        const int w = s * 5 / 8;
        QImage img(w, s, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x50, 0xB0));
        QPainterPath a;
        a.moveTo(w * 0.15, s * 0.2);
        a.lineTo(w * 0.9, s * 0.5);
        a.lineTo(w * 0.15, s * 0.8);
        a.closeSubpath();
        p.drawPath(a);
        return img;
    }
    return {};
}

// One export per bitmap, "BITMAP:<name>", answering the bitmap as PNG
// bytes: the way every stand-in library here gives its resources.
QByteArray ssResBmpPng(const QString& Name)
{
    const QImage img = ssResBmpDraw(Name);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

template <int N>
QByteArray ssResBmpExport()
{
    static const QByteArray bytes = ssResBmpPng(ResourceBitmapNames().at(N));
    return bytes;
}

struct ssResBmpState {
    QMutex Mutex;
    HMODULE Library = nullptr;
    bool Tried = false;
};

ssResBmpState& ssResBmpStateObj()
{
    static ssResBmpState st;
    return st;
}

} // namespace

QStringList ResourceBitmapNames()
{
    return {QStringLiteral("SSMSGBARHEART"),  QStringLiteral("SSMSGBARSPADE"),  QStringLiteral("SSMSGBARDORIL"),
            QStringLiteral("SSMSGBARHEART2"), QStringLiteral("SSMSGBARSPADE2"), QStringLiteral("SSMSGBARDORIL2")};
}

std::vector<TLibraryExport> ResourceBitmapExports()
{
    const FARPROC procs[] = {
        reinterpret_cast<FARPROC>(&ssResBmpExport<0>), reinterpret_cast<FARPROC>(&ssResBmpExport<1>),
        reinterpret_cast<FARPROC>(&ssResBmpExport<2>), reinterpret_cast<FARPROC>(&ssResBmpExport<3>),
        reinterpret_cast<FARPROC>(&ssResBmpExport<4>), reinterpret_cast<FARPROC>(&ssResBmpExport<5>),
    };
    const QStringList names = ResourceBitmapNames();
    std::vector<TLibraryExport> out;
    for (int i = 0; i < names.size(); ++i)
        out.push_back(TLibraryExport{(QStringLiteral("BITMAP:") + names.at(i)).toLatin1(), procs[i]});
    return out;
}

void InstallResourceBitmapLibrary(const QString& Folder)
{
    InstallLibrary(Folder, QString::fromUtf16(ssResBmpLibraryName), ResourceBitmapExports());
}

void FreeResourceBitmapLibrary()
{
    ssResBmpState& st = ssResBmpStateObj();
    QMutexLocker guard(&st.Mutex);
    if (st.Library)
        FreeLibrary(st.Library);
    st.Library = nullptr;
    st.Tried = false;
}

QImage LoadResourceBitmap(const QString& ResName)
{
    ssResBmpState& st = ssResBmpStateObj();
    QMutexLocker guard(&st.Mutex);
    if (!st.Tried) {
        st.Tried = true;
        const QString bin = GetCommonFolderObject()->BinFolder();
        static std::once_flag installed;
        std::call_once(installed, [&bin] {
            if (!bin.isEmpty())
                InstallResourceBitmapLibrary(bin);
            // Freed when the program ends.
            qAddPostRoutine([] {
                ssResBmpState& s = ssResBmpStateObj();
                if (s.Library)
                    FreeLibrary(s.Library);
                s.Library = nullptr;
            });
        });
        if (!bin.isEmpty())
            st.Library = LoadLibrary(bin + QStringLiteral("\\") + QString::fromUtf16(ssResBmpLibraryName));
    }
    if (!st.Library || ResName.isEmpty())
        return {};
    // Resource names are kept in capitals; a name is found in any case.
    const QByteArray exportName = (QStringLiteral("BITMAP:") + ResName.toUpper()).toLatin1();
    auto proc = reinterpret_cast<TssResBmpExport>(GetProcAddress(st.Library, exportName.constData()));
    if (!proc)
        return {};
    return QImage::fromData(proc(), "PNG");
}
