#pragma once
// TFMQBSLCPNY: the company selection of the main program ("会社の選択", on
// the company-selection base TFMWGPR_081 through TFMQBSLCPNYBase). It lists
// the companies of the company registry (qbmain.INI) with their code, trade
// name and data folder; Enter or a double click on a row chooses that
// company (13), F10, Esc, "終了(&X)" and the close command end without a
// choice (3).
//
// The tool buttons register a company (btnTb1 "会社登録", Ctrl+F1, and the
// menu item "会社の登録(&N)": the registration screen TFMQBRCCPNY, the list
// is read again afterwards) and delete the registration of the current row
// (btnTb2 "会社削除", Ctrl+F2, "会社の削除(&D)": the registry section only,
// the company's data folder stays as it is). btnP2p ("ピアＰＣの登録") and,
// while it is enabled, Ctrl+F6 (while the conversion button btnTb6 is
// enabled) or Ctrl+F7 (while it is disabled) open the peer-PC registration
// TFMQBRCQBPC of the peer exchange, reached through a hook.
//
// The code chosen last is kept in QB2.INI [Control] "LastClientCD" ("000"
// form); its row is the current row when the screen opens.
#include "core/QBCompanyRegistry.h"
#include "core/TFMQBSLCPNYBase.h"

#include <QList>
#include <functional>

class TssButton;

class TFMQBSLCPNY : public TFMQBSLCPNYBase {
    Q_OBJECT

public:
    explicit TFMQBSLCPNY(TComponent* AOwner = nullptr);
    ~TFMQBSLCPNY() override;

    // SendKbn: the caller's kind (2 = program start and change of company;
    // kept only). Shows the screen modally: 13 with the chosen code in
    // SelectedCompanyCd(), 3 when closed without a choice.
    int ExecuteS1(int SendKbn = 2);
    // The chosen code; -1 before a choice.
    int SelectedCompanyCd() const { return FSelectedCd; }
    int SendKbn() const { return FSendKbn; }

    // Reads the registry again and fills the grid (the current row stays on
    // the code of CurrentCd when it is listed, else row 1).
    void RefreshList(int CurrentCd = -1);
    // The rows shown, in grid order (row i + 1 of the grid).
    const QList<TQBCompanyEntry>& Companies() const { return FCompanies; }
    // The company of the current row; nullptr when the list is empty.
    const TQBCompanyEntry* CurrentCompany() const;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    using TFMQBSLCPNYBase::FormResize;

    TssButton* btnP2p = nullptr;

private:
    QList<TQBCompanyEntry> FCompanies;
    int FSelectedCd = -1;
    int FSendKbn = 2;

    void FillGrid(int CurrentCd);
    void ChooseCurrent() override;
    void RegistCompany();
    void DeleteCompany();
    void OpenPeerPcRegist();
};

// Shows the selection screen for the program start: 13 with the chosen code
// in CompanyCd, else 3. Companies: the registered companies the start steps
// read (the screen reads the registry itself; the list is not needed). The
// signature of TDMQBSTINFO's company-selection hook.
int SelectCompanyByScreen(const QList<TQBCompanyEntry>& Companies, int& CompanyCd);

// ---- hooks (each setter answers the hook set before; empty = default) ----

// The company registration the screen opens: 13 when a company was
// registered (its code in CompanyCd). Default: the registration screen
// TFMQBRCCPNY.ExecuteS.
using TSlCpnyRegistFunc = std::function<int(TComponent* Owner, int& CompanyCd)>;
TSlCpnyRegistFunc SetSlCpnyRegistFunc(TSlCpnyRegistFunc Func);
// The peer-PC registration TFMQBRCQBPC (shown modally and released).
// Default: nothing (the program installs the screen).
using TSlCpnyPeerPcRegistFunc = std::function<void(TComponent* Owner)>;
TSlCpnyPeerPcRegistFunc SetSlCpnyPeerPcRegistFunc(TSlCpnyPeerPcRegistFunc Func);
