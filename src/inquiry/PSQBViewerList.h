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
};
