/*
 * Turns the data module's groups into a print list and tells the base report where pages break,
 * what caption a group gets and how its ratios are formed. BuildReport passes each group through
 * MakeGroupList, which closes it with a "G" row and adds its figures to FSumRec. The closing rows
 * then join the last group, so the final row of FListAry is the grand total, and ShareBase relies
 * on that. The printing overrides work from FListAry and the row flags, so the list must be built
 * before printing starts.
 */
#include "reports/QBPRGeppo1.h"

#include "shell/QBTextUtils.h"

using namespace QBGeppo;

TFMQBPRGeppo1::TFMQBPRGeppo1(TComponent* AOwner) : TFMQBPRGeppo(AOwner)
{
    SetName(QStringLiteral("FMQBPRGeppo1"));
}

TFMQBPRGeppo1::~TFMQBPRGeppo1() = default;

// The last two digits of the mode choose the row key: 134 and 234 both give 34, goods. BuildReport
// takes the side from the whole number, modes up to 200 being for customers.
int TFMQBPRGeppo1::RowKeyKind() const
{
    switch (FMode % 100) {
    case 34: return 1;
    case 35: return 3;
    default: return 0;
    }
}

bool TFMQBPRGeppo1::QuantityLayout() const
{
    return FMode % 100 == 34;
}

QString TFMQBPRGeppo1::GroupWord() const
{
    switch (FMode % 100) {
    case 31: return QStringLiteral("担当者");
    case 33: return CatNm();
    case 34: return QStringLiteral("商品組");
    default: return QStringLiteral("部門");
    }
}

QString TFMQBPRGeppo1::GroupSubtotalName() const
{
    return GroupWord() + QStringLiteral("　小計");
}

QString TFMQBPRGeppo1::AllSubtotalName() const
{
    switch (FMode % 100) {
    case 34: return QStringLiteral("商品　小計");
    case 35: return QStringLiteral("担当者　小計");
    default: return FIsTokuisaki == 1 ? QStringLiteral("得意先　小計") : QStringLiteral("仕入先　小計");
    }
}

QString TFMQBPRGeppo1::PageBreakOthersName(int Count) const
{
    QString word;
    QString unit = QStringLiteral("件");
    switch (FMode % 100) {
    case 34: word = QStringLiteral("商品"); unit = QStringLiteral("点"); break;
    case 35: word = QStringLiteral("担当者"); break;
    default: word = FIsTokuisaki == 1 ? QStringLiteral("得意先") : QStringLiteral("仕入先"); break;
    }
    QString t = QStringLiteral("その他の") + word;
    // The count is padded to four places, so 12 customers give "その他の得意先（  12件）"; with a count of 0
    // the brackets are left out.
    if (Count >= 1)
        t += QStringLiteral("（%1%2）").arg(Count, 4).arg(unit);
    return t;
}

// The range tests the group code in code2, not the row's own key, and includes both ends: from 10
// to 20 keeps 10 and 20 and rejects 9 and 21. A blank bound is open, but a row without a group
// code is rejected even with no range.
bool TFMQBPRGeppo1::IsOutOfList(const TCFGeppoRec& Row) const
{
    const QString group = FixedToStr(Row.code2).trimmed();
    if (group.isEmpty())
        return true;
    const QString st = FixedToStr(FAPGeppoRec.LK_CodeStart).trimmed();
    const QString ed = FixedToStr(FAPGeppoRec.LK_CodeEnd).trimmed();
    const int key = group.toInt();
    if (!st.isEmpty() && key < st.toInt())
        return true;
    if (!ed.isEmpty() && key > ed.toInt())
        return true;
    // When set, this flag and the next one leave out rows whose figures are zero.
    if (FAPGeppoRec.LK_TogetuZeroDataVisible && QBGeppo::IsMonthZero(Row, false, ZeroTest()))
        return true;
    if (FAPGeppoRec.LK_TokiZeroDataVisible && QBGeppo::IsTermZero(Row, false, ZeroTest()))
        return true;
    return Row.Dsp != 1;
}

void TFMQBPRGeppo1::MakeGroupList(TGeppoList& List, QList<int>& Ranks)
{
    // Months are merged before sorting and selecting, so that order, rank and zero tests go by a
    // key's whole figures and not by single months.
    TGeppoList rows = MergeMonthRows(List, Spans());
    SortPrintList(rows);
    TGeppoSelection sel = SelectGeppoRows(
        std::move(rows), FAPGeppoRec, [this](const TCFGeppoRec& R) { return IsOtherKey(R); },
        [this](const TCFGeppoRec& R) { return IsOutOfList(R); }, ZeroTest());
    iSonotaCnt += sel.OtherCount;
    if (sel.OthersHasFigures)
        FOthersHasFigures = true;
    // Added before the empty test below, so a group with no listed rows, which gets no page, still
    // counts in the closing others row and total.
    AddAllFigures(sel.Subtotal, FSumRec[0]);
    AddAllFigures(sel.Others, FSumRec[1]);
    AddAllFigures(sel.Subtotal, FSumRec[2]);
    AddAllFigures(sel.Others, FSumRec[2]);
    TCFGeppoRec group = sel.Subtotal;
    SetFlagAndName(group, QStringLiteral("G"), GroupSubtotalName());
    List = std::move(sel.Kept);
    Ranks = std::move(sel.Ranks);
    if (!List.isEmpty()) {
        List << group;
        Ranks << 0;
    }
}

bool TFMQBPRGeppo1::Execute(int LK_Mode, TAPGeppoRec LK_APGeppoRec)
{
    return BuildReport(LK_Mode, LK_APGeppoRec) ? PrintReport() : true;
}

bool TFMQBPRGeppo1::BuildReport(int LK_Mode, const TAPGeppoRec& LK_APGeppoRec)
{
    FAPGeppoRec = LK_APGeppoRec;
    FCallingReport = crMenu;
    FMode = LK_Mode;
    QString title;
    MakeGeppoTitle(FMode, title);
    SetCaption(title);
    SetReportTitle(title);
    ReadUseFlags();
    // The staff report always shows the department under the name.
    SetTermMonths();
    FIsTokuisaki = FMode <= 200 ? 1 : 0;
    iSonotaCnt = 0;
    FOthersHasFigures = false;
    ReadGepoRows();
    DMGepo->FromPrtMenu = true;
    if (!DMGepo->MakeGepoList())
        return false;
    QList<TGeppoList> groups = DMGepo->GepoListAry;
    for (TCFGeppoRec& r : FSumRec)
        ResetGeppoRowRec(r);
    FRecCnt = 0;
    FListAry.clear();
    FRankAry.clear();
    for (TGeppoList& g : groups) {
        QList<int> ranks;
        MakeGroupList(g, ranks);
        if (g.isEmpty())
            continue;
        FRecCnt += static_cast<int>(g.size());
        FListAry << g;
        FRankAry << ranks;
    }
    SetFlagAndName(FSumRec[0], QStringLiteral("S"), AllSubtotalName());
    SetFlagAndName(FSumRec[1], QStringLiteral("O"), PageBreakOthersName(iSonotaCnt));
    FSumRec[1].code = iSonotaCnt;
    SetFlagAndName(FSumRec[2], QStringLiteral("T"), QStringLiteral("合　　計"));
    // With no group left, one page holds just the others row and the total. The total is still the
    // last row, as ShareBase needs.
    if (FRecCnt <= 0) {
        FListAry = {TGeppoList{FSumRec[1], FSumRec[2]}};
        FRankAry = {QList<int>{0, 0}};
        FRecCnt = 2;
    } else {
        TGeppoList& last = FListAry.last();
        QList<int>& ranks = FRankAry.last();
        // "GG" keeps BreaksAfter from starting a new page, so the closing rows follow the last
        // group's subtotal. Two groups with 5 and 3 listed rows make 6 + 4 rows, and S, O and T
        // bring FRecCnt to 13.
        StrToFixed(last.last().rec_flg, 2, QStringLiteral("GG"));
        if (iSonotaCnt > 0 || FOthersHasFigures) {
            last << FSumRec[0] << FSumRec[1];
            ranks << 0 << 0;
            FRecCnt += 2;
        }
        last << FSumRec[2];
        ranks << 0;
        ++FRecCnt;
    }
    SetColumnCaptions();
    if (FMode % 100 == 35) {
        // Staff by department always name the department column.
        qrlNameButtom->SetCaption(QStringLiteral("　　　　　　　　 　（部門）"));
        FNameMiddle = false;
    }
    SetColumnLayout();
    return true;
}

bool TFMQBPRGeppo1::BreaksAfter(const TCFGeppoRec& Row) const
{
    return Flag(Row) == QLatin1String("G");
}

Currency TFMQBPRGeppo1::ShareBase() const
{
    if (FListAry.isEmpty() || FListAry.last().isEmpty())
        return Currency();
    return GetSortValue(FListAry.last().last(), FAPGeppoRec.LK_SortMode);
}

// Call once per row in print order, since key rows move the running sum, which carries on from
// group to group. With a total of 1000, rows of 300 and 200 show 30% and 50%, and their "G" row
// repeats 50%. The others row adds itself for display without storing; S and T show their own
// share.
QString TFMQBPRGeppo1::FormatCumShare(const TCFGeppoRec& Row)
{
    const Currency v = GetSortValue(Row, FAPGeppoRec.LK_SortMode);
    const QString f = Flag(Row);
    if (f.isEmpty()) {
        FRuikeiKoseihi += v;
        return FormatShareText(FRuikeiKoseihi, ShareBase());
    }
    if (f == QLatin1String("G") || f == QLatin1String("GG"))
        return FormatShareText(FRuikeiKoseihi, ShareBase());
    if (f == QLatin1String("O"))
        return FormatShareText(FRuikeiKoseihi + v, ShareBase());
    return FormatShareText(v, ShareBase());
}

void TFMQBPRGeppo1::SetGroupCaption()
{
    qrlCd->SetCaption(QString());
    qrlNm->SetCaption(QString());
    if (FNowListNo < 0 || FNowListNo >= FListAry.size() || FListAry.at(FNowListNo).isEmpty())
        return;
    const TCFGeppoRec& r = FListAry.at(FNowListNo).first();
    if (!IsKeyRow(r))
        return;
    const QString group = FixedToStr(r.code2).trimmed();
    const int n = group.toInt();
    const int sub = FMode % 100;
    // 999999 for staff and 999 for the other kinds count as no group: the caption keeps the group
    // word but has no code or name.
    const bool none = group.isEmpty() || (sub == 31 ? n == 999999 : n == 999);
    QString name;
    if (!none) {
        switch (sub) {
        case 31: GetTantoNameOrClear(n, name, false); break;
        case 33: GetCategoryNameOrClear(n, name, false); break;
        case 34: GetGoodsGrNameOrClear(n, name, false); break;
        default: GetClssNameOrClear(n, name, false); break;
        }
        qrlCd->SetCaption(QStringLiteral("(%1)").arg(sub == 31 ? QString::asprintf("%.6d", n) : QString::asprintf("%.3d", n)));
    }
    qrlNm->SetCaption(QStringLiteral("%1 : %2").arg(GroupWord(), name));
}
