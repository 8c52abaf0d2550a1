/*
 * Turns raw sales rows into the counts and item lists of the distribution matrix. MergeItems first
 * folds the rows into one item per code, then Classify files each item's index by year, rate
 * column and sales band and adds up the totals. The cells hold positions in the classified vector,
 * so reordering or changing it afterwards calls for a new Classify. GridValue, CellList and
 * StartCell read the result by grid position, and LabelCell leads from an item's label back to its
 * grid cell.
 */
#include "reports/QBBunpuList.h"

#include "shell/QBTextUtils.h"
#include "util/ssRound.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <numeric>

TBunpuItem MakeBunpuItem(int Slot, const QString& Code, const QString& Name)
{
    TBunpuItem r;
    // Slots that a row does not carry must be zero, because MergeItems keeps the first row of a
    // code whole and adds the others to it.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.Slot = Slot;
    StrToFixed(r.Code, 16, Code);
    StrToFixed(r.Name, 40, Name);
    return r;
}

namespace QBBunpu {

namespace {

const char16_t* const kLabels[18] = {u"Ａ④", u"Ａ③", u"Ａ②", u"Ａ①", u"Ｂ④", u"Ｂ③", u"Ｂ②", u"Ｂ①", u"Ｃ④",
                                     u"Ｃ③", u"Ｃ②", u"Ｃ①", u"Ｄ④", u"Ｄ③", u"Ｄ②", u"Ｄ①", u"新規", u" － "};

QString Code(const TBunpuItem& I) { return FixedToStr(I.Code); }

} // namespace

QString CellLabel(int Index)
{
    if (Index < 0 || Index > 17)
        return QString();
    return QString::fromUtf16(kLabels[Index]);
}

void MergeItems(std::vector<TBunpuItem>& Items)
{
    // Each code is made text once (not twice per comparison), and equal
    // codes, which every item's rows share, skip the locale comparison.
    std::vector<QString> codes;
    codes.reserve(Items.size());
    for (const TBunpuItem& it : Items)
        codes.push_back(Code(it));
    // Only indexes are sorted, so Items[i] and codes[i] keep belonging together.
    std::vector<int> order(Items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&codes](int A, int B) {
        const QString& a = codes[static_cast<std::size_t>(A)];
        const QString& b = codes[static_cast<std::size_t>(B)];
        return a != b && QString::localeAwareCompare(a, b) < 0;
    });
    std::vector<TBunpuItem> merged;
    merged.reserve(Items.size());
    const QString* last = nullptr;
    for (int i : order) {
        const TBunpuItem& it = Items[static_cast<std::size_t>(i)];
        const QString& code = codes[static_cast<std::size_t>(i)];
        if (last && *last == code) {
            TBunpuItem& cur = merged.back();
            // Rows of 500 in slot 0 and 400 in slot 1 become one item with Sales 500, 400, 0. Slot
            // 2 has no profit field, hence the test below.
            const int q = std::clamp(it.Slot, 0, 2);
            cur.Sales[q] += it.Sales[q];
            if (q < 2)
                cur.Profit[q] += it.Profit[q];
            continue;
        }
        merged.push_back(it);
        last = &code;
    }
    Items.swap(merged);
}

void TBunpuMatrix::Classify(std::vector<TBunpuItem>& Items, const Currency Gessyo[3], const Currency Ritsu[3], bool IsArari)
{
    for (auto& year : Cells)
        for (auto& col : year)
            for (auto& band : col)
                band.clear();
    MaxGessyo = Currency();
    MaxRitsu = Currency();
    for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
        TBunpuItem& it = Items[i];
        for (int y = 0; y < 2; ++y) {
            const Currency s = it.Sales[y];
            if (y == 0)
                MaxGessyo = std::max(MaxGessyo, s);
            const Currency k = s / Currency(1000);
            // An amount equal to a boundary belongs to the higher band. With Gessyo 100, 500,
            // 1000, sales of 500,000 yen give k = 500, which is not below 500 but is below 1000:
            // band 1.
            const int band = k < Gessyo[0] ? 3 : k < Gessyo[1] ? 2 : k < Gessyo[2] ? 1 : 0;
            // A zero divisor leaves the rate at 0. In the growth view 1200 against 1000 a year
            // earlier gives 120; for y = 1 the comparison is with slot 2.
            double t = 0;
            if (IsArari) {
                if (s != Currency())
                    t = (it.Profit[y] * Currency(100) / s).ToDouble();
            } else if (it.Sales[y + 1] != Currency()) {
                t = (s * Currency(100) / it.Sales[y + 1]).ToDouble();
            }
            const float v = static_cast<float>(RoundOff(-3, t));
            if (y == 0 && v > MaxRitsu.ToDouble())
                MaxRitsu = Currency(std::trunc(RoundOff(-1, v)));
            const int col = v < Ritsu[0].ToDouble() ? 0 : v < Ritsu[1].ToDouble() ? 1 : v < Ritsu[2].ToDouble() ? 2 : 3;
            // An item without sales this year is still counted in this year's cells, but one
            // without sales in the previous year is left out of that year's, so the two totals can
            // differ.
            if (y == 0 || s != Currency())
                Cells[y][col][band].push_back(i);
            const QString label = s == Currency() ? CellLabel(y == 0 ? kLabelNone : kLabelNew) : CellLabel(4 * band + col);
            if (y == 0)
                StrToFixed(it.CurLabel, 4, label);
            else
                StrToFixed(it.PrevLabel, 4, label);
        }
    }
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < 2; ++y) {
            Currency n;
            for (int b = 0; b < 4; ++b)
                n += Currency(static_cast<int>(Cells[y][c][b].size()));
            Vertical[c][y] = n;
        }
    // Rows alternate between the years: row 5 is band 2 of the previous year.
    for (int r = 0; r < 8; ++r) {
        Currency n;
        for (int c = 0; c < 4; ++c)
            n += Currency(static_cast<int>(Cells[r % 2][c][r / 2].size()));
        Horizontal[r] = n;
    }
    // The grand totals are summed from Vertical, which must be filled by now.
    for (int y = 0; y < 2; ++y) {
        Currency n;
        for (int c = 0; c < 4; ++c)
            n += Vertical[c][y];
        Horizontal[8 + y] = n;
    }
}

Currency TBunpuMatrix::GridValue(int Col, int Row) const
{
    if (Col < 0 || Col > 4 || Row < 0 || Row > 9)
        return Currency();
    // Tested before the total rows, because Vertical has no fifth column; the corner cells come
    // from Horizontal[8] and [9].
    if (Col == 4)
        return Horizontal[Row];
    if (Row >= 8)
        return Vertical[Col][Row - 8];
    return Currency(static_cast<int>(Cells[Row % 2][Col][Row / 2].size()));
}

const std::vector<int>* TBunpuMatrix::CellList(int Col, int Row) const
{
    if (Col < 0 || Col > 3 || Row < 0 || Row > 7)
        return nullptr;
    return &Cells[Row % 2][Col][Row / 2];
}

QPoint TBunpuMatrix::StartCell() const
{
    // (band, column) along the anti-diagonals from the top right: the best
    // sellers with the highest rate first.
    static const int kOrder[16][2] = {{0, 3}, {0, 2}, {1, 3}, {0, 1}, {1, 2}, {2, 3}, {0, 0}, {1, 1},
                                      {2, 2}, {3, 3}, {1, 0}, {2, 1}, {3, 2}, {2, 0}, {3, 1}, {3, 0}};
    for (const auto& o : kOrder)
        if (!Cells[0][o[1]][o[0]].empty())
            return QPoint(o[1], o[0] * 2);
    return QPoint(3, 0);
}

std::vector<int> SortedCellItems(const std::vector<TBunpuItem>& Items, const std::vector<int>& Cell)
{
    std::vector<int> r(Cell);
    // A merge sort: the one-yen tolerance makes "equal" not transitive, and
    // a merge never reads outside the range whatever the comparison says.
    std::stable_sort(r.begin(), r.end(), [&Items](int A, int B) {
        // Sales of 1000.9 and 1000.2 differ by 0.7, which truncates to 0, so the code decides.
        // This year's sales also order the cells of the previous year.
        const Currency d = Items[A].Sales[0] - Items[B].Sales[0];
        const double whole = std::trunc(d.ToDouble());
        if (whole != 0)
            return whole > 0;
        return QString::localeAwareCompare(Code(Items[A]), Code(Items[B])) < 0;
    });
    return r;
}

QPoint LabelCell(const QString& Label, int Year)
{
    if (Label.size() < 2)
        return QPoint(-1, -1);
    int col = -1, letter = -1;
    // Digit and letter are looked up separately, each at its first match. For "Ｃ②" the digit is
    // met at 2 and the letter at 8, giving column 2 and row 8 / 2 = 4, plus Year.
    for (int i = 0; i < 16; ++i) {
        const QString l = CellLabel(i);
        if (col < 0 && Label.contains(l.at(1)))
            col = i;
        if (letter < 0 && Label.contains(l.at(0)))
            letter = i;
    }
    if (col < 0 || letter < 0)
        return QPoint(-1, -1);
    return QPoint(col, letter / 2 + Year);
}

} // namespace QBBunpu
