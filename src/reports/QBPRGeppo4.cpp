/*
 * Turns one department's rows into its printed list: partners grouped and ranked per staff member,
 * a subtotal after each staff member with kept rows, and a department subtotal at the end.
 * MakeGroupList does this and adds to FSumRec, whose sums go beyond the single call.
 * FormatCumShare then leaves the running share unchanged on the staff subtotal rows.
 */
#include "reports/QBPRGeppo4.h"

#include "shell/QBTextUtils.h"

#include <algorithm>

using namespace QBGeppo;

TFMQBPRGeppo4::TFMQBPRGeppo4(TComponent* AOwner) : TFMQBPRGeppo1(AOwner)
{
    SetName(QStringLiteral("FMQBPRGeppo4"));
}

TFMQBPRGeppo4::~TFMQBPRGeppo4() = default;

QString TFMQBPRGeppo4::AllSubtotalName() const
{
    return QStringLiteral("出力部門　合計");
}

QString TFMQBPRGeppo4::StaffSubtotalName(int TantoCd)
{
    if (TantoCd == 999999)
        return QStringLiteral("担当者：");
    QString name;
    GetTantoNameOrClear(TantoCd, name, false);
    return QStringLiteral("担当者計  ") + name;
}

void TFMQBPRGeppo4::MakeGroupList(TGeppoList& List, QList<int>& Ranks)
{
    TGeppoList rows = MergeMonthRows(List, Spans());
    // The chosen order comes first, because the stable sort by staff code that follows keeps it
    // among rows of equal code.
    SortPrintList(rows);
    // The staff member first; the chosen order within each staff member.
    std::stable_sort(rows.begin(), rows.end(), [](const TCFGeppoRec& A, const TCFGeppoRec& B) {
        return A.cstm_tanto_cd < B.cstm_tanto_cd;
    });
    TGeppoList kept;
    QList<int> ranks;
    TCFGeppoRec dept;
    ResetGeppoRowRec(dept);
    qsizetype from = 0;
    while (from < rows.size()) {
        const int tanto = rows.at(from).cstm_tanto_cd;
        qsizetype to = from;
        while (to < rows.size() && rows.at(to).cstm_tanto_cd == tanto)
            ++to;
        // Ranks and the ranking range count within each staff member.
        const TGeppoList chunk(rows.cbegin() + from, rows.cbegin() + to);
        TGeppoSelection sel = SelectGeppoRows(
            chunk, FAPGeppoRec, [this](const TCFGeppoRec& R) { return IsOtherKey(R); },
            [this](const TCFGeppoRec& R) { return IsOutOfList(R); }, ZeroTest());
        iSonotaCnt += sel.OtherCount;
        if (sel.OthersHasFigures)
            FOthersHasFigures = true;
        // Figures left out go into FSumRec[1] and FSumRec[2] even when this staff member keeps no
        // row, so [2] grows by what [0] and [1] grow by.
        AddAllFigures(sel.Others, FSumRec[1]);
        AddAllFigures(sel.Others, FSumRec[2]);
        if (!sel.Kept.isEmpty()) {
            kept << sel.Kept;
            ranks << sel.Ranks;
            TCFGeppoRec staff = sel.Subtotal;
            SetFlagAndName(staff, QStringLiteral("K"), StaffSubtotalName(tanto));
            staff.cstm_tanto_cd = tanto;
            kept << staff;
            // Subtotal rows take rank 0, which keeps Ranks index for index with List.
            ranks << 0;
            AddAllFigures(sel.Subtotal, dept);
        }
        from = to;
    }
    List = std::move(kept);
    Ranks = std::move(ranks);
    // With nothing kept there is no department row, though the figures left out are already
    // summed.
    if (List.isEmpty())
        return;
    AddAllFigures(dept, FSumRec[0]);
    AddAllFigures(dept, FSumRec[2]);
    SetFlagAndName(dept, QStringLiteral("G"), GroupSubtotalName());
    List << dept;
    Ranks << 0;
}

QString TFMQBPRGeppo4::FormatCumShare(const TCFGeppoRec& Row)
{
    // A staff subtotal repeats the running sum of the partner rows above.
    if (Flag(Row) == QLatin1String("K"))
        return FormatShareText(FRuikeiKoseihi, ShareBase());
    return TFMQBPRGeppo1::FormatCumShare(Row);
}
