/*
 * Builds the two-key print list, in which each group carries its own subtotal, others row and
 * total, and supplies the matching captions and ratios. BuildReport takes the groups over from the
 * data module, and MakeGroupList reworks each in place while summing the group totals in
 * TotalRec[0]. If the summary is asked for, a last list sets that sum against the company total.
 * During printing GroupStarted must run before a group's first ratio, because it finds the total
 * row that ShareBase divides by and, for ratios within the group, clears the running sum.
 */
#include "reports/QBPRGeppo2.h"

#include "shell/QBTextUtils.h"

using namespace QBGeppo;

TFMQBPRGeppo2::TFMQBPRGeppo2(TComponent* AOwner) : TFMQBPRGeppo(AOwner)
{
    SetName(QStringLiteral("FMQBPRGeppo2"));
    for (TCFGeppoRec& r : TotalRec)
        ResetGeppoRowRec(r);
}

TFMQBPRGeppo2::~TFMQBPRGeppo2() = default;

int TFMQBPRGeppo2::RowKeyKind() const
{
    return GetReportGroup(FMode);
}

// IsOutOfList and MakeGroupList give this same condition to their zero tests, so a change here has
// to be repeated there.
bool TFMQBPRGeppo2::QuantityLayout() const
{
    return RowKeyKind() == 1 || FMode % 100 == 2;
}

QString TFMQBPRGeppo2::GroupWord() const
{
    switch (GetReportKeyKind(FMode)) {
    case mkGoods: return QStringLiteral("商品");
    case mkGoodsGr: return QStringLiteral("商品組");
    case mkTokuisaki: return QStringLiteral("得意先");
    case mkShiresaki: return QStringLiteral("仕入先");
    case mkTanto: return QStringLiteral("担当者");
    case mkBumon: return QStringLiteral("部門");
    default: return CatNm();
    }
}

QString TFMQBPRGeppo2::GroupTotalName() const
{
    return GroupWord() + QStringLiteral("合計");
}

QString TFMQBPRGeppo2::OutputTotalName() const
{
    return QStringLiteral("出力") + GroupWord() + QStringLiteral("合計");
}

QString TFMQBPRGeppo2::NoteWord() const
{
    return GroupWord() + QStringLiteral("ごとの");
}

QString TFMQBPRGeppo2::DetailOthersName(int Count) const
{
    QString word;
    QString unit = QStringLiteral("件");
    switch (RowKeyKind()) {
    case 0: word = FIsTokuisaki == 1 ? QStringLiteral("得意先") : QStringLiteral("仕入先"); break;
    case 1: word = QStringLiteral("商品"); unit = QStringLiteral("点"); break;
    case 2: word = QStringLiteral("商品組"); break;
    case 3: word = QStringLiteral("担当者"); break;
    case 4: word = QStringLiteral("部門"); break;
    default: word = CatNm(); break;
    }
    QString t = QStringLiteral("明細表示しない") + word;
    if (Count >= 1)
        t += QStringLiteral("（%1%2）").arg(Count, 4).arg(unit);
    return t;
}

// The range applies to the group's key, both ends included. Goods codes go through
// CompareGoodsCode, while other keys compare as numbers, so "012" equals 12 and a blank key counts
// as 0, which any start of 1 or more rejects.
bool TFMQBPRGeppo2::IsOutOfList(const TCFGeppoRec& Row) const
{
    const QString st = FixedToStr(FAPGeppoRec.LK_CodeStart).trimmed();
    const QString ed = FixedToStr(FAPGeppoRec.LK_CodeEnd).trimmed();
    if (IsGoodsCodeSubKey(FMode)) {
        if (!st.isEmpty() && CompareGoodsCode(Row.goods_cd, st) < 0)
            return true;
        if (!ed.isEmpty() && CompareGoodsCode(Row.goods_cd, ed) > 0)
            return true;
    } else if (!st.isEmpty() || !ed.isEmpty()) {
        const int key = FixedToStr(Row.code2).trimmed().toInt();
        if (!st.isEmpty() && key < st.toInt())
            return true;
        if (!ed.isEmpty() && key > ed.toInt())
            return true;
    }
    const TZeroTest zero{FIsTokuisaki == 1, RowKeyKind() == 1 || FMode % 100 == 2};
    if (FAPGeppoRec.LK_TogetuZeroDataVisible && QBGeppo::IsMonthZero(Row, false, zero))
        return true;
    if (FAPGeppoRec.LK_TokiZeroDataVisible && QBGeppo::IsTermZero(Row, false, zero))
        return true;
    return Row.Dsp != 1;
}

void TFMQBPRGeppo2::MakeGroupList(TGeppoList& List, QList<int>& Ranks)
{
    // The data module answers each key's months merged into its line.
    char16_t groupCode[17] = {};
    char16_t groupGoods[17] = {};
    if (!List.isEmpty()) {
        // The key is saved before List is moved from. Both fields are copied whole in each
        // direction, so the buffers must have the same length as code2 and goods_cd.
        std::copy(std::begin(List.first().code2), std::end(List.first().code2), groupCode);
        std::copy(std::begin(List.first().goods_cd), std::end(List.first().goods_cd), groupGoods);
    }
    const bool any = !List.isEmpty();
    TGeppoList rows = std::move(List);
    SortPrintList(rows);
    const TZeroTest zero{FIsTokuisaki == 1, RowKeyKind() == 1 || FMode % 100 == 2};
    TGeppoSelection sel = SelectGeppoRows(
        std::move(rows), FAPGeppoRec, [this](const TCFGeppoRec& R) { return IsOtherKey(R); },
        [this](const TCFGeppoRec& R) { return IsOutOfList(R); }, zero);
    TCFGeppoRec sub = sel.Subtotal;
    TCFGeppoRec others = sel.Others;
    // The group total is listed plus other rows: 700 and 300 give 1000. It goes into TotalRec[0],
    // which BuildReport must have reset before the first group.
    TCFGeppoRec total = sub;
    AddAllFigures(others, total);
    AddAllFigures(total, TotalRec[0]);
    SetFlagAndName(sub, QStringLiteral("S"), QStringLiteral("小　　計"));
    SetFlagAndName(others, QStringLiteral("O"), DetailOthersName(sel.OtherCount));
    others.code = sel.OtherCount;
    SetFlagAndName(total, QStringLiteral("T"), GroupTotalName());
    // The group keeps the key of its rows for its page caption.
    for (TCFGeppoRec* r : {&sub, &others, &total})
        if (any) {
            std::copy(std::begin(groupCode), std::end(groupCode), r->code2);
            std::copy(std::begin(groupGoods), std::end(groupGoods), r->goods_cd);
        }
    List = std::move(sel.Kept);
    Ranks = std::move(sel.Ranks);
    const bool othersFigures =
        !(QBGeppo::IsMonthZero(others, false, zero) && QBGeppo::IsTermZero(others, false, zero));
    // Others print if a key was counted or figures remain. The subtotal comes with them only when
    // rows are listed; without an others row it would merely repeat the total.
    if (sel.OtherCount >= 1 || othersFigures) {
        if (!List.isEmpty()) {
            List << sub;
            Ranks << 0;
        }
        List << others;
        Ranks << 0;
    }
    const bool totalFigures = !(QBGeppo::IsMonthZero(total, false, zero) && QBGeppo::IsTermZero(total, false, zero));
    // A group with no rows and no figures stays empty. It keeps its place in FListAry, so that
    // FRankAry has the same indexes.
    if (totalFigures || !List.isEmpty()) {
        List << total;
        Ranks << 0;
    }
}

// Needs the company total read and all groups summed: a company total of 2000 less 1500 printed
// leaves 500. The assignment overwrites flag and name, so they are set again. The result is false
// when nothing differs, and the row is then left off.
bool TFMQBPRGeppo2::MakeOtherTotal()
{
    TotalRec[1] = DMGepo->GepoSummaryRec;
    SubtractAllFigures(TotalRec[1], TotalRec[0]);
    SetFlagAndName(TotalRec[1], QStringLiteral("Q"), QStringLiteral("そ の 他 計"));
    return FiguresDiffer(DMGepo->GepoSummaryRec, TotalRec[0]);
}

bool TFMQBPRGeppo2::BuildReport(TCallingReport LK_CallingReport, int LK_Mode, const TAPGeppoRec& LK_APGeppoRec)
{
    FAPGeppoRec = LK_APGeppoRec;
    FCallingReport = LK_CallingReport;
    FMode = LK_Mode;
    QString title;
    MakeGeppoTitle(FMode, title);
    SetCaption(title);
    SetReportTitle(title);
    ReadUseFlags();
    SetTermMonths();
    FIsTokuisaki = FMode <= 200 ? 1 : 0;
    SetColumnCaptions();
    SetColumnLayout();
    ReadGepoRows();
    DMGepo->FromPrtMenu = FCallingReport == crMenu;
    DMGepo->MergeSpans = Spans();
    if (!DMGepo->MakeGepoList())
        return false;
    // The company total is read only for its page: company ratios without
    // it have no base and print "*".
    if (FAPGeppoRec.LK_PrtSummary)
        DMGepo->MakeSummary();
    // Taken over, so that the groups sort where they lie.
    FListAry = std::move(DMGepo->GepoListAry);
    DMGepo->GepoListAry.clear();
    ResetGeppoRowRec(TotalRec[0]);
    ResetGeppoRowRec(TotalRec[1]);
    SetFlagAndName(TotalRec[0], QStringLiteral("L"), OutputTotalName());
    SetFlagAndName(TotalRec[1], QStringLiteral("Q"), QStringLiteral("そ の 他 計"));
    FRecCnt = 0;
    FRankAry.clear();
    for (TGeppoList& l : FListAry) {
        QList<int> ranks;
        MakeGroupList(l, ranks);
        FRankAry << ranks;
        FRecCnt += static_cast<int>(l.size());
    }
    // Tested before the summary list is added, so company totals alone do not make a report.
    if (FRecCnt == 0)
        return false;
    if (FAPGeppoRec.LK_PrtSummary) {
        TGeppoList last{TotalRec[0]};
        if (MakeOtherTotal())
            last << TotalRec[1];
        last << DMGepo->GepoSummaryRec;
        FRecCnt += static_cast<int>(last.size());
        FRankAry << QList<int>(last.size(), 0);
        FListAry << last;
    }
    return true;
}

void TFMQBPRGeppo2::GroupStarted()
{
    // The total is the last row of each group that has rows. On the summary page the last row is
    // the company total, which therefore becomes the base there.
    if (FNowListNo >= 0 && FNowListNo < FListAry.size())
        FGokeiIdx = static_cast<int>(FListAry.at(FNowListNo).size()) - 1;
    if (!FAPGeppoRec.LK_KouseihiALL)
        FRuikeiKoseihi = Currency();
}

bool TFMQBPRGeppo2::BreaksAfter(const TCFGeppoRec& Row) const
{
    return Flag(Row) == QLatin1String("T");
}

Currency TFMQBPRGeppo2::ShareBase() const
{
    if (FAPGeppoRec.LK_KouseihiALL)
        return GetSortValue(DMGepo->GepoSummaryRec, FAPGeppoRec.LK_SortMode);
    if (FNowListNo < 0 || FNowListNo >= FListAry.size())
        return Currency();
    const TGeppoList& l = FListAry.at(FNowListNo);
    if (FGokeiIdx < 0 || FGokeiIdx >= l.size())
        return Currency();
    return GetSortValue(l.at(FGokeiIdx), FAPGeppoRec.LK_SortMode);
}

// Within a group of 1000, rows of 400 and 300 show 40% and 70%, the subtotal 70%, others of 300
// 100%. Against a company total of 2000 the same rows show 20% and 35%, and others reach 50%. That
// sum is stored, so the next group continues from 1000; S and T leave it alone. The summary rows
// start afresh from their own value.
QString TFMQBPRGeppo2::FormatCumShare(const TCFGeppoRec& Row)
{
    const Currency v = GetSortValue(Row, FAPGeppoRec.LK_SortMode);
    const QString f = Flag(Row);
    const bool all = FAPGeppoRec.LK_KouseihiALL;
    if (f.isEmpty()) {
        FRuikeiKoseihi += v;
    } else if (f == QLatin1String("O")) {
        const Currency shown = FRuikeiKoseihi + v;
        if (all)
            FRuikeiKoseihi = shown;
        return FormatShareText(shown, ShareBase());
    } else if (f == QLatin1String("S") || f == QLatin1String("T")) {
        if (!all)
            FRuikeiKoseihi = v;
    } else {
        FRuikeiKoseihi = v;
    }
    return FormatShareText(FRuikeiKoseihi, ShareBase());
}

void TFMQBPRGeppo2::SetGroupCaption()
{
    QString code;
    if (FCallingReport == crIndividual) {
        code = FixedToStr(FAPGeppoRec.LK_KindCode).trimmed();
    } else if (FRecCnt != 0 && FNowListNo >= 0 && FNowListNo < FListAry.size() && !FListAry.at(FNowListNo).isEmpty()) {
        // The first row may be an others or total row when nothing is listed; it still names the
        // group because MakeGroupList copied the key onto it.
        const TCFGeppoRec& r = FListAry.at(FNowListNo).first();
        code = (IsGoodsCodeSubKey(FMode) ? FixedToStr(r.goods_cd) : FixedToStr(r.code2)).trimmed();
    }
    QString name, shown;
    if (!code.isEmpty()) {
        const int n = code.toInt();
        int seq = 0;
        switch (GetReportKeyKind(FMode)) {
        case mkGoods:
            shown = GetGoodsNameOrClear(code, name, seq) ? QStringLiteral("%1").arg(code, -16) : code;
            break;
        case mkGoodsGr:
            GetGoodsGrNameOrClear(n, name, true);
            shown = QString::asprintf("%.3d", n);
            break;
        case mkTokuisaki:
            GetTokuNameOrClear(n, name);
            shown = QString::asprintf("%.6d", n);
            break;
        case mkShiresaki:
            GetSireNameOrClear(n, name);
            shown = QString::asprintf("%.6d", n);
            break;
        case mkTanto:
            GetTantoNameOrClear(n, name, true);
            shown = QString::asprintf("%.6d", n);
            break;
        case mkBumon:
            GetClssNameOrClear(n, name, true);
            shown = QString::asprintf("%.3d", n);
            break;
        default:
            GetCategoryNameOrClear(n, name, true);
            shown = QString::asprintf("%.3d", n);
            break;
        }
    }
    // A code whose name is not found still prints, with the name left blank.
    if (!shown.isEmpty() || !name.isEmpty()) {
        qrlCd->SetCaption(QStringLiteral("(%1)").arg(shown));
        qrlNm->SetCaption(QStringLiteral("%1 : %2").arg(GroupWord(), name));
    } else {
        qrlCd->SetCaption(QString());
        qrlNm->SetCaption(QString());
    }
}

QString TFMQBPRGeppo2::FootNote() const
{
    // arg binds to the last literal alone, so the group word is never searched for place markers.
    return QStringLiteral("※構成比は、") + (FAPGeppoRec.LK_KouseihiALL ? QString() : NoteWord()) +
           QStringLiteral("%1合計の構成比を表示しています。").arg(FootNoteWord(FMode, FAPGeppoRec.LK_SortMode));
}
