#pragma once
// The printing of rows planned page by page before the report runs: the
// engine asks for one detail band after another, and each planned page
// starts a sheet of its own.
#include "report/QBPR_001.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

// The texts of a planned row's cells by cell name, as a hash of them reads
// (insert replaces, value of a missing cell is empty), held compactly: a
// report plans every row of its pages before it runs, a hundred thousand
// rows and more, and a hash of names and texts per row cost kilobytes a
// row. The row keeps its texts one after another in one string and, per
// cell, the number of its name among all names ever used and where its
// text lies.
class TPlannedCells {
public:
    void insert(const QString& Name, const QString& Text)
    {
        remove(Name);
        const std::uint32_t start = std::uint32_t(FText.size());
        FText += Text;
        FCells.append({NameNumber(Name), start, std::uint32_t(Text.size())});
    }
    void remove(const QString& Name)
    {
        const std::uint32_t n = NameNumber(Name);
        for (qsizetype i = 0; i < FCells.size(); ++i)
            if (FCells.at(i).Name == n) {
                FCells.remove(i);
                return;
            }
    }
    QString value(const QString& Name) const { return valueOf(NameNumber(Name)); }
    bool contains(const QString& Name) const
    {
        const std::uint32_t n = NameNumber(Name);
        for (const TCell& c : FCells)
            if (c.Name == n)
                return true;
        return false;
    }
    // The text of the cell whose name has Number (see NameNumber).
    QString valueOf(std::uint32_t Number) const
    {
        for (const TCell& c : FCells)
            if (c.Name == Number)
                return FText.mid(c.Start, c.Length);
        return QString();
    }
    bool isEmpty() const { return FCells.isEmpty(); }
    qsizetype size() const { return FCells.size(); }
    // Gives back the room the row's lists grew by while it was filled.
    void squeeze()
    {
        FText.squeeze();
        FCells.squeeze();
    }

    // The cell names of the reports number from 0 in the order first seen;
    // the reports run in the main thread only.
    static std::uint32_t NameNumber(const QString& Name)
    {
        static QHash<QString, std::uint32_t> numbers;
        const auto it = numbers.constFind(Name);
        if (it != numbers.constEnd())
            return *it;
        const std::uint32_t n = std::uint32_t(numbers.size());
        numbers.insert(Name, n);
        return n;
    }

private:
    struct TCell {
        std::uint32_t Name, Start, Length;
    };
    QString FText;
    QList<TCell> FCells;
};

// Wires the report's data request and the detail band to the planned
// Pages (each with its Rows, each row with its Cells by cell name).
// PageIdx and RowIdx are the report's position, -1 before the first row;
// Cells pairs a cell name with the label it prints in.
template <class TPages, class TCells>
void WirePlannedRows(TssQuickRep* Rep, TssQRBand* Detail, const TPages& Pages, int& PageIdx, int& RowIdx,
                     const TCells& Cells)
{
    Rep->OnNeedData = [Detail, &Pages, &PageIdx, &RowIdx](TObject*, bool& MoreData) {
        ++RowIdx;
        bool newPage = PageIdx < 0;
        while (PageIdx < Pages.size() && (PageIdx < 0 || RowIdx >= Pages.at(PageIdx).Rows.size())) {
            ++PageIdx;
            RowIdx = 0;
            newPage = true;
        }
        MoreData = PageIdx < Pages.size();
        // A planned page starts a new sheet (the engine turns no sheet that
        // holds no row yet: not the first, not one it just turned itself).
        Detail->ForceNewPage = MoreData && newPage;
    };
    Detail->BeforePrint = [&Pages, &PageIdx, &RowIdx, &Cells,
                           Numbers = std::vector<std::uint32_t>()](TssQRCustomBand*, bool& PrintBand) mutable {
        PrintBand = PageIdx >= 0 && PageIdx < Pages.size() && RowIdx < Pages.at(PageIdx).Rows.size();
        if (!PrintBand)
            return;
        const auto& r = Pages.at(PageIdx).Rows.at(RowIdx);
        if constexpr (std::is_same_v<std::decay_t<decltype(r.Cells)>, TPlannedCells>) {
            // The cells' name numbers are looked up once, not per cell of
            // every row.
            if (Numbers.size() != Cells.size()) {
                Numbers.clear();
                for (const auto& c : Cells)
                    Numbers.push_back(TPlannedCells::NameNumber(c.Name));
            }
            // A label keeps a caption that does not change (most cells stay
            // empty row after row): it lays its lines out again as it
            // prints all the same.
            std::size_t i = 0;
            for (const auto& c : Cells) {
                const QString text = r.Cells.valueOf(Numbers[i++]);
                if (text != c.Label->Caption())
                    c.Label->SetCaption(text);
            }
        } else {
            for (const auto& c : Cells)
                c.Label->SetCaption(r.Cells.value(c.Name));
        }
    };
}

// Appends Row to the last planned page, or to a new one when the section
// changes or the page holds RowsPerPage rows; a page's number counts on
// within its section from 1.
template <class TPages, class TRow>
void AddPlannedRow(TPages& Pages, int Section, const QString& Title, TRow Row, int RowsPerPage)
{
    if (Pages.isEmpty() || Pages.last().Section != Section || Pages.last().Rows.size() >= RowsPerPage) {
        typename TPages::value_type p;
        p.Section = Section;
        p.PageNo = !Pages.isEmpty() && Pages.last().Section == Section ? Pages.last().PageNo + 1 : 1;
        p.Title = Title;
        // A page holds at most its rows: room for them at once, not grown
        // row by row (a hundred thousand rows and more).
        p.Rows.reserve(RowsPerPage);
        Pages << std::move(p);
    }
    Pages.last().Rows << std::move(Row);
}

// The page header of the next planned page (HeaderPage counts the headers
// printed, -1 before the first): its title as the heading and the report
// title, its number within its section. The planned page, or null past
// the plan.
template <class TReport, class TPages>
const typename TPages::value_type* ShowPlannedPageHeader(TReport* Report, const TPages& Pages, int& HeaderPage)
{
    ++HeaderPage;
    if (HeaderPage < 0 || HeaderPage >= Pages.size())
        return nullptr;
    const auto& p = Pages.at(HeaderPage);
    Report->qlaTitle->SetCaption(p.Title);
    Report->SetReportTitle(p.Title);
    Report->qlaPageCnt->SetCaption(QString::number(p.PageNo));
    return &p;
}
