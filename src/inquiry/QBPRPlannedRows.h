#pragma once
// The printing of rows planned page by page before the report runs: the
// engine asks for one detail band after another, and each planned page
// starts a sheet of its own.
#include "report/QBPR_001.h"

// Wires the report's data request and the detail band to the planned
// Pages (each with its Rows, each row with its Cells by cell name).
// PageIdx and RowIdx are the report's position, -1 before the first row;
// Cells pairs a cell name with the label it prints in.
template <class TPages, class TCells>
void WirePlannedRows(TssQuickRep* Rep, TssQRBand* Detail, int RowHeight, const TPages& Pages, int& PageIdx,
                     int& RowIdx, const TCells& Cells)
{
    Rep->OnNeedData = [Rep, Detail, RowHeight, &Pages, &PageIdx, &RowIdx](TObject*, bool& MoreData) {
        ++RowIdx;
        bool newPage = PageIdx < 0;
        while (PageIdx < Pages.size() && (PageIdx < 0 || RowIdx >= Pages.at(PageIdx).Rows.size())) {
            ++PageIdx;
            RowIdx = 0;
            newPage = true;
        }
        MoreData = PageIdx < Pages.size();
        // A planned page starts a new sheet (the first request only arms
        // the engine), unless the sheet is full and the engine turns anyway.
        const int rowNative = RowHeight * 254 / 96;
        Detail->ForceNewPage = MoreData && newPage && (PageIdx == 0 || Rep->AvailableSpace() >= rowNative);
    };
    Detail->BeforePrint = [&Pages, &PageIdx, &RowIdx, &Cells](TssQRCustomBand*, bool& PrintBand) {
        PrintBand = PageIdx >= 0 && PageIdx < Pages.size() && RowIdx < Pages.at(PageIdx).Rows.size();
        if (!PrintBand)
            return;
        const auto& r = Pages.at(PageIdx).Rows.at(RowIdx);
        for (const auto& c : Cells)
            c.Label->SetCaption(r.Cells.value(c.Name));
    };
}
