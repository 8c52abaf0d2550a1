/*
 * Gives the check box and the radio button captions of several lines. Each setter stores the
 * caption and lets CreateParams decide whether it holds a line break; that flag then sends
 * paintEvent and sizeHint either to the platform class or to the multi-line painter and measurer
 * here. The stored caption keeps its carriage returns, while the widget's own text gets the
 * normalised lines.
 */
#include "controls/ssCheckBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

QString TssButtonCaption::DisplayText(const QString& Caption)
{
    QString s = Caption;
    // CR LF goes first: if lone CRs were replaced before it, "A\r\nB" would become "A\n\nB" and
    // show an empty line between the two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

void TssButtonCaption::PaintMultiLine(QAbstractButton* Button, bool Radio, TVAlignment VAlignment)
{
    QPainter p(Button);
    QStyleOptionButton opt;
    opt.initFrom(Button);
    opt.state |= Button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (Button->isDown())
        opt.state |= QStyle::State_Sunken;
    QStyle* st = Button->style();
    const int iw = st->pixelMetric(Radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &opt, Button);
    const int ih = st->pixelMetric(Radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &opt, Button);
    const QString text = DisplayText(Button->text());
    const QRect area(iw + 3, 0, Button->width() - iw - 3, Button->height());
    const QRect textRect = p.fontMetrics().boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text);
    auto placeY = [&](int h) {
        switch (VAlignment) {
        case vaTop: return 0;
        case vaBottom: return Button->height() - h;
        default: return (Button->height() - h) / 2;
        }
    };
    // In a button 60 high with text 32 high, vaTop gives 0, vaCenter 14 and vaBottom 28.
    const int textY = placeY(textRect.height());
    // The mark stands beside the first line.
    const int lineH = p.fontMetrics().height();
    opt.rect = QRect(0, textY + (lineH - ih) / 2, iw, ih);
    st->drawPrimitive(Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt, &p, Button);
    p.setPen(Button->palette().color(Button->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(QRect(area.left(), textY, area.width(), textRect.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text);
    if (Button->hasFocus())
        PaintFocusMark(p, Button->rect());
}

namespace {
// Measures in a 10000 pixel square so that the lines are not cut short. A mark 13 wide and text of
// 50 by 32 give 13 + 3 + 50 + 4 = 70 by 34; an empty text still counts as one line high.
QSize sscbMultiLineHint(const QAbstractButton* b, bool radio)
{
    const QFontMetrics fm = b->fontMetrics();
    const QString text = b->text();
    const QRect r = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, QString(text).replace(QLatin1Char('\r'), QString()));
    const int iw = b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b);
    return QSize(iw + 3 + r.width() + 4, qMax(r.height(), fm.height()) + 2);
}
} // namespace

// ---- TssCheckBox ----

TssCheckBox::TssCheckBox(TComponent* AOwner, QWidget* parent) : TCheckBox(AOwner, parent)
{
    FVAlignment = vaTop;
}

void TssCheckBox::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    CreateParams();
}

// FCaption must be set before this runs, as the flag comes from it. updateGeometry makes a layout
// ask sizeHint again, whose answer depends on the flag.
void TssCheckBox::CreateParams()
{
    ++FRecreations;
    FMultiLine = FCaption.contains(QLatin1Char('\r')) || FCaption.contains(QLatin1Char('\n'));
    setText(FMultiLine ? DisplayText(FCaption) : FCaption);
    updateGeometry();
    update();
}

void TssCheckBox::paintEvent(QPaintEvent* e)
{
    if (!FMultiLine) {
        TCheckBox::paintEvent(e);
        return;
    }
    PaintMultiLine(this, false, FVAlignment);
}

QSize TssCheckBox::sizeHint() const
{
    return FMultiLine ? sscbMultiLineHint(this, false) : TCheckBox::sizeHint();
}

// ---- TssRadioButton ----

TssRadioButton::TssRadioButton(TComponent* AOwner, QWidget* parent) : TRadioButton(AOwner, parent)
{
    FVAlignment = vaTop;
}

void TssRadioButton::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    CreateParams();
}

// Repeats TssCheckBox::CreateParams step for step, so a change to the line-break rule has to be
// made in both.
void TssRadioButton::CreateParams()
{
    ++FRecreations;
    FMultiLine = FCaption.contains(QLatin1Char('\r')) || FCaption.contains(QLatin1Char('\n'));
    setText(FMultiLine ? DisplayText(FCaption) : FCaption);
    updateGeometry();
    update();
}

void TssRadioButton::paintEvent(QPaintEvent* e)
{
    if (!FMultiLine) {
        TRadioButton::paintEvent(e);
        return;
    }
    PaintMultiLine(this, true, FVAlignment);
}

QSize TssRadioButton::sizeHint() const
{
    return FMultiLine ? sscbMultiLineHint(this, true) : TRadioButton::sizeHint();
}
