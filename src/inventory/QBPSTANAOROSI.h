#pragma once
// TFMQBPSTANAOROSI: the conditions of the stocktaking sheet. In the print
// role ("PR", menu B3_1, modeless) it prints, previews or writes the sheet
// as PDF and stays open; in the condition role ("RC", modal) it is the
// display-condition dialog of the count entry and hands the chosen month,
// order, ranges and warehouse back. Failed checks only move the focus.
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <array>

class QGroupBox;
class TLabel;
class TssButton;
class TssComboBox;
class TssEdit;
class TssRadioButton;

class TFMQBPSTANAOROSI : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSTANAOROSI(TComponent* AOwner = nullptr);
    ~TFMQBPSTANAOROSI() override;

    // The print role with the default conditions, shown modeless.
    void ExecuteShow();
    // The condition role, modal: 13 confirmed (the values written back),
    // 3 cancelled, 0 closed otherwise (nothing written back).
    Word ExecuteShowModal(QString& LK_ORDER, QString& LK_CODE_MIN, QString& LK_CODE_MAX, int& LK_GR_MIN, int& LK_GR_MAX,
                          int& LK_PROC_YM, int& LK_SK_MIN);

    // PROC_YM of the processing month (59..62) that holds the working date
    // (the first or last of them for a date outside).
    static int CurrentProcYM(const std::array<int, 8>& aryYMD);
    // PROC_YM of indexes 59..62, then ED_YMD of the same four.
    static std::array<int, 8> ReadProcYMD();

    // ---- fields ----
    QString sMenu = QStringLiteral("PR");
    QString sOrder = QStringLiteral("GOODS_CD");
    QString sCodeMin, sCodeMax;
    int iGrMin = -1, iGrMax = -1;
    int iProcYM = 0;
    int iSkMin = -1, iSkMax = -1;
    QString OldValue;
    Word RetKey = 0;
    std::array<int, 8> aryYMD{};
    int Lk_kanri = 0;

    // ---- controls ----
    TLabel* lblProcYM = nullptr;
    TssComboBox* cbxProcYM = nullptr;
    QGroupBox* grpOrder = nullptr;
    TssRadioButton* rbCode = nullptr;
    TssRadioButton* rbIni = nullptr;
    TssRadioButton* rbGr = nullptr;
    QGroupBox* grpGr = nullptr;
    TssEdit* edtGrMin = nullptr;
    TssEdit* edtGrMax = nullptr;
    TLabel* lblGrMinNm = nullptr;
    TLabel* lblGrMaxNm = nullptr;
    TssButton* btnGrMin = nullptr;
    TssButton* btnGrMax = nullptr;
    QGroupBox* grpGoods = nullptr;
    TssEdit* edtCodeMin = nullptr;
    TssEdit* edtCodeMax = nullptr;
    TLabel* lblCodeMinNm = nullptr;
    TLabel* lblCodeMaxNm = nullptr;
    TssButton* btnCodeMin = nullptr;
    TssButton* btnCodeMax = nullptr;
    QGroupBox* grpSoko = nullptr;
    TLabel* lblSkStart = nullptr;
    TLabel* lblSkEnd = nullptr;
    TssEdit* edtSkMin = nullptr;
    TssEdit* edtSkMax = nullptr;
    TLabel* lblSkMinNm = nullptr;
    TLabel* lblSkMaxNm = nullptr;
    TssButton* btnSkMin = nullptr;
    TssButton* btnSkMax = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnPreview = nullptr; // "ＯＫ" in the condition role
    TssButton* btnCancel = nullptr;
    TssButton* btnPdf = nullptr;

    bool IsPrintRole() const { return sMenu == QLatin1String("PR"); }
    // The checks before printing and before "ＯＫ"; false with the focus on
    // the field that failed.
    bool CheckValues();
    // The dialog's values into the fields.
    void CollectValues();
    // 0 print, 1 preview, 2 PDF; false when refused or a check failed.
    bool Output(int Kind);
    // "ＯＫ" of the condition role.
    void ConfirmOK();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    bool FActivated = false;
    // The warehouse code of the condition role before the latest entry.
    QString FSkOld;
    int FProcPos() const;
    void Layout();
    void CodeEnter(TssEdit* E);
    void CodeExit(TssEdit* E);
    // The warehouse of the condition role must exist: false when it was
    // put back (or emptied).
    bool CheckSokoCode();
    void ShowName(TssEdit* E);
    void OpenList(TssEdit* E);
    TLabel* NameOf(TssEdit* E) const;
};
