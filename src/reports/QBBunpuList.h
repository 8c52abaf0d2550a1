#pragma once
// The item list and the 4 x 4 matrix of the distribution charts: customers,
// goods or goods groups placed by their average monthly sales (bands Ａ to
// Ｄ, Ａ the highest) and by their growth against the same months a year
// earlier or by their gross-profit rate (columns ④ to ①, ① the highest),
// once for this year and once for the year before.
//
// The chart screen loads the raw rows (one per item and period slot),
// merges them, classifies them with the boundaries of the view and lists
// the items of a chosen cell. Everything here is free of the database and
// of widgets so that the screen and its tests share it.
#include "platform/rtl/Currency.h"

#include <QPoint>
#include <QString>
#include <vector>

// One item of the chart: raw rows carry their period slot (0 this year, 1
// and 2 one and two years earlier); after merging every code occurs once.
struct TBunpuItem {
    int Slot;
    char16_t Code[17];
    char16_t Name[41];
    char16_t PrevLabel[5];
    char16_t CurLabel[5];
    Currency Sales[3];  // average monthly net sales per slot
    Currency Profit[2]; // average monthly gross profit this year and a year earlier
};

// A zero-filled item of slot Slot with its code and name.
TBunpuItem MakeBunpuItem(int Slot, const QString& Code, const QString& Name);

namespace QBBunpu {

constexpr int kLabelNew = 16;  // "新規": no sales a year earlier
constexpr int kLabelNone = 17; // " － ": no sales this year

// The cell label of band b and column c at 4 * b + c ("Ａ④" .. "Ｄ①"),
// then "新規" (16) and " － " (17).
QString CellLabel(int Index);

// Sorts by code (locale comparison) and folds the rows of one code into
// one item: the amounts of each row's own slot are added.
void MergeItems(std::vector<TBunpuItem>& Items);

// The matrix of one classification.
class TBunpuMatrix {
public:
    // Cells[year][column][band]: indexes into the classified list; year 0
    // this year, 1 the year before; column 0 = ④ .. 3 = ①; band 0 = Ａ .. 3 = Ｄ.
    std::vector<int> Cells[2][4][4];
    // Row totals of the ten grid rows (row r: band r / 2, year r % 2; rows
    // 8 and 9 the totals of this year and of the year before).
    Currency Horizontal[10];
    // Column totals [column][year].
    Currency Vertical[4][2];
    // The largest this-year average monthly sales (yen) and rate (whole
    // percent).
    Currency MaxGessyo;
    Currency MaxRitsu;

    // Places every item with the boundaries Gessyo (thousand yen,
    // ascending: [0] between Ｃ and Ｄ) and Ritsu (percent, ascending: [0]
    // between ④ and ③); IsArari: the gross-profit view, else growth. Sets
    // the items' labels.
    void Classify(std::vector<TBunpuItem>& Items, const Currency Gessyo[3], const Currency Ritsu[3], bool IsArari);

    // The count of grid cell (Col 0..4, Row 0..9): the count cells, the
    // total column (4) and the total rows (8, 9).
    Currency GridValue(int Col, int Row) const;
    // The item list of a count cell (Col 0..3, Row 0..7); nullptr outside.
    const std::vector<int>* CellList(int Col, int Row) const;
    // The start cell when nothing was chosen yet: the first non-empty
    // this-year cell in the order Ａ①, Ａ②, Ｂ①, Ａ③, ..., Ｄ④; Ａ① when all
    // are empty. (x column, y grid row)
    QPoint StartCell() const;
};

// The items of a cell in list order: this year's sales descending, amounts
// less than one yen apart equal, then the code ascending.
std::vector<int> SortedCellItems(const std::vector<TBunpuItem>& Items, const std::vector<int>& Cell);

// The grid cell of a label for the markers: Year 0 this year's row, 1 the
// previous year's; (-1, -1) for "新規", " － " or an unknown label.
QPoint LabelCell(const QString& Label, int Year);

} // namespace QBBunpu
