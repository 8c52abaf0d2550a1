/*
 * Fits a sample check box into a blank left in a group's caption. The title is set first, since
 * the style's label rectangle and the font's text widths then give the box its place; a further
 * call with the same box only places it again.
 */
#include "documents/QBCaptionSampleTick.h"

#include "controls/ssCheckBox.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QString>
#include <QStyle>
#include <QStyleOption>

TssCheckBox* PlaceCaptionSampleTick(QGroupBox* Group, TssCheckBox* Box, TComponent* Owner, const QString& Name)
{
    if (!Group)
        return Box;
    const QString head = QStringLiteral("印刷項目(印刷する項目に");
    const QString tail = QStringLiteral("印)");
    const int box = 17;
    const QFontMetrics fm(Group->font());
    const QString gap = fm.horizontalAdvance(QChar(0xFF37)) > box ? QStringLiteral("　") : QStringLiteral("　 ");
    Group->setTitle(head + gap + tail);
    if (!Box) {
        Box = new TssCheckBox(Owner, Group);
        Box->SetName(Name);
        Box->SetCaption(QString());
        Box->setFocusPolicy(Qt::NoFocus);
        Box->SetChecked(true);
        // Only a sample of the mark: a click ticks it again.
        TssCheckBox* c = Box;
        QObject::connect(c, &QAbstractButton::toggled, c, [c](bool On) {
            // Setting the tick again raises the signal once more, this time with On true, so it
            // ends there.
            if (!On)
                c->SetChecked(true);
        });
    }
    // Where the style draws the caption, and the gap within it.
    QStyleOptionGroupBox opt;
    opt.initFrom(Group);
    opt.text = Group->title();
    opt.textAlignment = Group->alignment();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.lineWidth = 1;
    const QRect label = Group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, Group);
    // With a label starting at 10, a head 200 wide and a gap of 24, the centre is 222 and the
    // 17-wide box starts at 214.
    const int gapLeft = label.left() + fm.horizontalAdvance(head);
    const int centre = gapLeft + fm.horizontalAdvance(gap) / 2;
    Box->setGeometry(centre - box / 2, label.center().y() - box / 2, box, box);
    Box->raise();
    return Box;
}
