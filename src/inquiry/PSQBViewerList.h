#pragma once
// What every selection list of the e-book viewer edition shares over the
// list frame it stands on: "ﾌﾙﾒﾆｭｰ" (F10) is always offered; there is no
// "選択中止" or "選択取消" (F7, nor Esc), no "ﾌｧｲﾙ切出"; and no user list
// settings are read, so the number field starts with the row number and
// Enter on an empty field ends the list.
template <class TBase>
class TPSQBViewerList : public TBase {
public:
    using TBase::TBase;

protected:
    bool OffersReview() const override { return false; }
    bool OffersFullMenu() const override { return true; }
    bool OffersStop() const override { return false; }
    bool OffersEscape() const override { return false; }
    bool OffersExport() const override { return false; }
    void ReadListSettings() override {}
    // "全選択" on a full selection names the same stop as reaching it.
    int SelectAllFullError() const override { return this->SelectAllStopError(); }
    // A taller strip under the grid than the ordinary lists have.
    int BottomPanelHeight() const override
    {
        return this->MultiMode ? int(this->btnAllSelect->height() * 1.9) : 26;
    }
};
