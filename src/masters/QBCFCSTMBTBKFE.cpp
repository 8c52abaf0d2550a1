/*
 * Explanation window made of a title panel, one label that holds the whole text, and a close
 * button. GuideLines supplies the text line by line, the constructor joins it into the label, and
 * FormShow measures the label and derives the window size and the button's place from it. A longer
 * or shorter text therefore needs no change to the layout code.
 */
#include "masters/QBCFCSTMBTBKFE.h"

#include "controls/ssButtons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QFontMetrics>

namespace {
constexpr int btbkfeMargin = 16;
}

// The figures hang together: the fee is 105 below 10,000 and 315 from there on, so 9,999 costs
// 10,104 and 10,000 costs 10,315, and 10,200 falls in the gap. Changing one amount means reworking
// the three cases below it.
QStringList TFMQBCSTMBTBKFE::GuideLines()
{
    // U+3000 is the full-width space; runs of it place the second fee row, which has no leading
    // words of its own.
    const QString ideo4 = QString(4, QChar(0x3000));
    const QString ideo8 = QString(8, QChar(0x3000));
    return {
        QStringLiteral("例   手数料テーブル"),
        QStringLiteral("         振込金額      0円～10,000円未満      振込手数料  105円"),
        ideo4 + QString(10, QLatin1Char(' ')) + QStringLiteral("10,000円～") + ideo8 + QString(14, QLatin1Char(' '))
            + QStringLiteral("315円"),
        QStringLiteral("     支払金額     10,200円の場合"),
        QStringLiteral("     "),
        QStringLiteral("   この例で、手数料を先方が負担する場合、10,000円に対する手数料は、315円で"),
        QStringLiteral(" 合計10,315円になり、9,999円に対する手数料は105円で合計10,104円となるため、"),
        QStringLiteral(" 10,200円ちょうどとなる振り込みをすることができません。"),
        QStringLiteral("   「振込手数料の計算方法」では、このような場合の振込金額の計算方法を指定"),
        QStringLiteral(" します。"),
        QStringLiteral(" 【据置型】"),
        QStringLiteral("       支払金額10,200円から10,200円に対する手数料315円を引いた金額9,885円"),
        QStringLiteral("     を振込金額とします。この場合の振込料は105円となるため、合計9,990円と"),
        QStringLiteral("     10,200円との差額210円は、支払を繰り延べるか、雑益とすることになります。"),
        QStringLiteral(" 【未満手数料加算型】"),
        QStringLiteral("       手数料105円で振り込むことができる上限の金額である9,999円を振込金額"),
        QStringLiteral("     とします。合計10,104円と10,200円との差額96円は、支払を繰り延べるか、"),
        QStringLiteral("     雑益とすることになります。"),
        QStringLiteral(" 【以上手数料加算型】"),
        QStringLiteral("       手数料315円で振り込むことができる下限の金額である10,000円を振込金額"),
        QStringLiteral("     とします。合計10,315円と10,200円との差額115円は、当方が負担することに"),
        QStringLiteral("     なります。"),
    };
}

TFMQBCSTMBTBKFE::TFMQBCSTMBTBKFE(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBCSTMBTBKFE"));
    SetCaption(QStringLiteral("解説"));
    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetCaption(QStringLiteral("  振込手数料の計算方法（例）"));
    pnlTitle->Alignment = TAlignment::taLeftJustify;
    pnlTitle->SetBounds(btbkfeMargin, 12, 600, 28);
    lblGuide = new TLabel(this, this);
    lblGuide->SetName(QStringLiteral("lblGuide"));
    // The layout rests on runs of blanks and on line breaks, which rich text would collapse.
    lblGuide->setTextFormat(Qt::PlainText);
    lblGuide->SetCaption(GuideLines().join(QLatin1Char('\n')));
    lblGuide->adjustSize();
    lblGuide->move(btbkfeMargin, 48);
    btnClose = new TssButton(this, this);
    btnClose->SetName(QStringLiteral("btnClose"));
    btnClose->SetCaption(QStringLiteral("閉じる"));
    btnClose->OnClick = [this](TObject* S) { btnCloseClick(S); };
    DoCreate();
}

TFMQBCSTMBTBKFE::~TFMQBCSTMBTBKFE() { DoDestroy(); }

void TFMQBCSTMBTBKFE::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("解説"));
    btnClose->SetCaption(QStringLiteral("閉じる"));
    // Measured again at display time, because the positions below all start from the label's size.
    lblGuide->adjustSize();
    // As wide as the text and its margins; the button ends where it ends.
    const int width = lblGuide->width() + 2 * btbkfeMargin;
    pnlTitle->SetBounds(btbkfeMargin, 12, lblGuide->width(), 28);
    // A label 500 wide and 400 high at (16, 48) puts the button's top at 460 and its left edge at
    // 416, and makes the client area 532 by 502.
    const int top = lblGuide->y() + lblGuide->height() + 12;
    btnClose->SetBounds(lblGuide->x() + lblGuide->width() - 100, top, 100, 30);
    SetClientSize(width, top + 30 + 12);
    btnClose->SetFocus();
}

void TFMQBCSTMBTBKFE::btnCloseClick(TObject* /*Sender*/)
{
    Close();
}
