// Every screen and dialog the main menu opens, offscreen on a company of
// its own, page by page: no caption of a function-key bar or tool bar is
// wider than its button (the key's cap beside it included), every
// captioned bar button shows its key, and no part or caption of a date
// entry lies over the next one or past the control's edge. Each window that comes up is looked
// at once it is shown and then closed, so the flows go on to the windows
// that follow.
#include "EveryScreenVisit.h"
#include "controls/ssInputDate.h"
#include "support/KeyCaps.h"

#include <algorithm>

namespace {

// The date entries of a window whose parts or captions overlap, each named
// with the part that runs into the next one.
QStringList DatesWithOverlappingParts(QWidget* Window)
{
    QStringList found;
    for (QWidget* w : Window->findChildren<QWidget*>()) {
        auto* d = dynamic_cast<TssCustomInputDate*>(w);
        if (!d)
            continue;
        QList<QWidget*> parts;
        for (QWidget* c : d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && c->isVisibleTo(d) && c->width() > 0)
                parts << c;
        std::sort(parts.begin(), parts.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        for (int i = 0; i < parts.size(); ++i) {
            const int right = parts.at(i)->x() + parts.at(i)->width();
            const int limit = i + 1 < parts.size() ? parts.at(i + 1)->x() : d->width();
            if (right > limit) {
                found << QStringLiteral(" date %1 (width %2): %3 ends at %4, past %5")
                             .arg(d->objectName())
                             .arg(d->width())
                             .arg(QString::fromLatin1(parts.at(i)->metaObject()->className()))
                             .arg(right)
                             .arg(limit);
                break;
            }
        }
    }
    return found;
}

} // namespace

class EveryScreenBars : public EveryScreenVisit, public ::testing::WithParamInterface<char> {
protected:
    QStringList Cut;
    QStringList NoKey;
    QStringList Overlap;
};

TEST_P(EveryScreenBars, NoBarCaptionIsCutAndEveryBarButtonShowsItsKey)
{
    VisitPage(GetParam(), [this](const QString& Where, QWidget* W) {
        for (const QString& c : BarButtonsWithCutCaption(W))
            Cut << Where + c;
        for (const QString& k : ButtonsWithoutKeyShown(W))
            NoKey << Where + k;
        for (const QString& o : DatesWithOverlappingParts(W))
            Overlap << Where + o;
    });
    EXPECT_GT(Visited, 0);
    // Most entries show a window of their own.
    EXPECT_GE(FSeen.size() * 2, std::size_t(Visited)) << FSeen.values().join(u',').toStdString();
    EXPECT_TRUE(Cut.isEmpty()) << Cut.join(u'\n').toStdString();
    EXPECT_TRUE(NoKey.isEmpty()) << NoKey.join(u'\n').toStdString();
    EXPECT_TRUE(Overlap.isEmpty()) << Overlap.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(MenuPages, EveryScreenBars, ::testing::Values('A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'),
                         [](const ::testing::TestParamInfo<char>& Info) { return std::string(1, Info.param); });
