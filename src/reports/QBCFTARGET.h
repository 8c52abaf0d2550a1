#pragma once
// TFMCFTARGET: the target list screen ("得意先順位表", "担当者別ターゲット
// 得意先選定リスト" ...). One tall row per selected customer or goods item:
// rank, name over branch or grade (規格) with the code, phone or unit,
// group, three master facts, and for the three parts of the period and
// their total the current against the comparison sales with the ratio or
// the difference. F5 chooses another staff member, goods item or customer,
// tool-bar button 2 the conditions; export, preview and print when the
// user may output in this menu.
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TDMQBDMTARGET;
class TssStringGrid;
class TPanel;
class TLabel;
struct TTargetItem;

class TFMCFTARGET : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMCFTARGET(TComponent* AOwner = nullptr);
    ~TFMCFTARGET() override;

    void Execute(TDMQBDMTARGET* INS_DMQBTARGET);
    Word Return() const { return RetKey; }

    // The choice of a staff member (menus 12, 22), goods item (13) or
    // customer (23): the selection list's result; Code in and out (the
    // staff or customer code), GoodsCd the goods code. Tests replace it.
    using TChooseFunc = std::function<Word(TFMCFTARGET* Screen, int Menu, int& Code, QString& GoodsCd)>;
    static void SetChooseFunc(TChooseFunc Func);

    Word RetKey = 121;
    TDMQBDMTARGET* FDMQBDMTARGET = nullptr;
    bool FGrflg = false;
    QList<TLabel*> FPanelList;

    TPanel* pnlHeadLine = nullptr;
    TLabel* lblSelKind = nullptr;
    TPanel* pnlSelName = nullptr;
    TLabel* lblJoken = nullptr;
    TssStringGrid* sgrTarget = nullptr;
    TLabel* lblFit = nullptr;

    // The texts of one row (rank R, from 1) as the grid shows them.
    QStringList RowTexts(const TTargetItem& Item, int R) const;
    // "(" + the code + ")" of a row.
    QString CodeText(const TTargetItem& Item) const;

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

    // ---- the steps (tests call them as the keys do) ----
    bool ChooseSelection();
    void ShowSelection();
    void ShowPeriodHeaders();
    void SetButtons();
    void ShowList();
    void RunConditions();
    bool ExportList();
    void PrintOut(bool Preview);

private:
    QString FGoodsCd;
    bool IsCustomers() const;
    void SetLayoutByMenu();
    void FitConditionLabel();
    void FitValueFonts(int Row, const QStringList& Values);
};
