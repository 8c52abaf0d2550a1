/*
 * Prints a list in two columns per page, read down the left column and then down the right. One
 * detail band carries a line of each column, so the list is not printed in its own order: the band
 * counter FBand gives page and row, and from these the two line numbers. OnNeedData asks whether a
 * band is due, BeforePrint fills it and AfterPrint advances the counter. Execute stores the list
 * and the layout before the report starts, and the handlers read both.
 */
#include "links/QBPRIMPTEXT.h"

#include "core/TDMQB_MASTER.h"
#include "links/QBDMIMPEXPTEXT.h"

namespace {

constexpr int kWidth = 1360;
constexpr int kHeaderHeight = 185;
constexpr int kLineHeight = 24;
constexpr int kColumnX[2] = {64, 690};
// row number, status, code, name
const int kItemX[4] = {0, 50, 290, 430};
// Widths that go with the offsets above; each field ends 4 units before the next one: 50 + 236 =
// 286, and the code starts at 290.
const int kItemW[4] = {46, 236, 136, 200};

QString NameHeading(int Kind)
{
    switch (Kind) {
    case mckToku: return QStringLiteral("得意先名");
    case mckGods: return QStringLiteral("商品名");
    case mckGrup: return QStringLiteral("商品組名");
    default: return QStringLiteral("仕入先名");
    }
}

QString SubTitle(int Kind)
{
    switch (Kind) {
    case mckToku: return QStringLiteral("得意先台帳");
    case mckGods: return QStringLiteral("商品台帳");
    case mckGrup: return QStringLiteral("商品組台帳");
    default: return QStringLiteral("仕入先台帳");
    }
}

}  // namespace

TFMQBPRIMPTEXT::TFMQBPRIMPTEXT(TComponent* AOwner) : TFMQBPR_015(AOwner)
{
    SetName(QStringLiteral("FMQBPRIMPTEXT"));
    // The header ends on the ruling's heavy line, so the lines that follow
    // fall on the ruled rows.
    SizeBand96(PageHeaderBand1, 1376, kHeaderHeight);
    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kWidth, kLineHeight);
    // The sub-title stands in the header's box at the left.
    qlaSubTitle = MakeLabel(PageHeaderBand1, QStringLiteral("qlaSubTitle"), QString(), 70, 118, 278, 15, 10, TAlignment::taCenter);
    const char16_t* heads[4] = {u"行", u"取り込み結果", u"コード", u""};
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 4; ++i) {
            TssQRLabel* h = MakeLabel(PageHeaderBand1, QStringLiteral("qlaHead%1_%2").arg(c).arg(i), QString::fromUtf16(heads[i]), kColumnX[c] + kItemX[i],
                                      164, kItemW[i], 14, 8, TAlignment::taCenter);
            qlaHead[c][i] = h;
            if (i == 3)
                qlaNameHead[c] = h;
            qlaItem[c][i] = MakeLabel(qrbDetail, QStringLiteral("qlaItem%1_%2").arg(c).arg(i), QString(), kColumnX[c] + kItemX[i], 5, kItemW[i], 14, 8,
                                      i == 0 ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
        }
    }
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool&) {
        const int page = FBand / kPerColumn, inPage = FBand % kPerColumn;
        for (int c = 0; c < 2; ++c) {
            const QStringList t = LineTexts(page * 2 * kPerColumn + c * kPerColumn + inPage + 1);
            for (int i = 0; i < 4; ++i)
                qlaItem[c][i]->SetCaption(t.value(i));
        }
        // True on the first band of each later page, FBand 30, 60 and so on; the first page needs
        // no break before it.
        qrbDetail->ForceNewPage = FBand > 0 && inPage == 0;
    };
    // Advanced only after printing, so that OnNeedData and BeforePrint see the same number for one
    // band.
    qrbDetail->AfterPrint = [this](TssQRCustomBand*, bool) { ++FBand; };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        // Bands until every line stood in one of the two columns of a page.
        const int page = FBand / kPerColumn, inPage = FBand % kPerColumn;
        MoreData = page * 2 * kPerColumn + inPage < PRList.size();
    };
}

TFMQBPRIMPTEXT::~TFMQBPRIMPTEXT()
{
    DoDestroy();
    // The handler captures this form, so it must not stay on the report once the form is going.
    qrpBase->OnNeedData = nullptr;
}

QStringList TFMQBPRIMPTEXT::LineTexts(int Line) const
{
    // Lines outside the list give an empty list; the caller reads it with value(), which then
    // yields empty texts and so wipes the captions left from the band before.
    if (Line < 1 || Line > PRList.size())
        return {};
    const TDAITYOREC& r = PRList[Line - 1];
    QString name = r.Name;
    if (!r.SubName.isEmpty())
        name += QStringLiteral("／") + r.SubName;
    return {QString::number(Line), r.StrResult, r.SCode, name};
}

int TFMQBPRIMPTEXT::Execute(int LK_KNDDAITYO, const QList<TDAITYOREC>& LK_PRLIST)
{
    // The answer stays 13 whatever PrintReport returns.
    RetKey = 13;
    KNDDAITYO = LK_KNDDAITYO;
    PRList = LK_PRLIST;
    const QString title = QStringLiteral("取り込み結果の確認リスト");
    SetCaption(title);
    qlaTitle->SetCaption(title);
    SetReportTitle(title);
    qlaSubTitle->SetCaption(SubTitle(KNDDAITYO));
    for (TssQRLabel* h : qlaNameHead)
        h->SetCaption(NameHeading(KNDDAITYO));
    // The account statuses are longer: their column takes room from the
    // code and the name.
    const int extra = KNDDAITYO == mckCskz ? 110 : 0;
    // With 110 extra the status grows from 236 to 346, code and name move right by 110 and the
    // name shrinks from 200 to 90, so the right edge stays at 630. With 0 the same lines restore
    // the normal layout if the form is used again for another kind.
    for (int c = 0; c < 2; ++c) {
        qlaItem[c][1]->SetWidth(kItemW[1] + extra);
        qlaItem[c][2]->SetLeft(kColumnX[c] + kItemX[2] + extra);
        qlaItem[c][3]->SetLeft(kColumnX[c] + kItemX[3] + extra);
        qlaItem[c][3]->SetWidth(kItemW[3] - extra);
        qlaHead[c][1]->SetWidth(kItemW[1] + extra);
        qlaHead[c][2]->SetLeft(kColumnX[c] + kItemX[2] + extra);
        qlaHead[c][3]->SetLeft(kColumnX[c] + kItemX[3] + extra);
        qlaHead[c][3]->SetWidth(kItemW[3] - extra);
    }
    FBand = 0;
    PrintReport();
    return RetKey;
}

void TFMQBPRIMPTEXT::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_015::qrpBaseBeforePrint(Sender, PrintReport);
    FBand = 0;
    // Without the master module the date label keeps the caption it has.
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
}
