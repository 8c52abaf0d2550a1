#pragma once
// TFMQBDLGPrtPre: the output choice of one list - print, preview, PDF or
// cancel. Execute runs the basic-information lists (modes 100 own company,
// 200 own bank accounts, 300 system control, 400 consumption tax) and the
// administration lists (500 security policy, 600 users by role, 700 users
// by access group, 800 all users); ExecuteKinou runs the function lists
// (100 function scope, 200 e-book settings, 300 accounting-link settings,
// 400 linked accounts). Preview leaves the dialog open; print and PDF close
// it with 13, cancel with 3.
//
// The output right is the caller's to check (the menu enables an entry only
// with the output right of that entry's own menu id).
#include "shell/TFMWGPR_031.h"

#include <functional>

class TssPanel;
class TssButton;

class TFMQBDLGPrtPre : public TFMWGPR_031 {
    Q_OBJECT

public:
    enum TMode { IsDaicho = 0, IsKinou = 1 };

    explicit TFMQBDLGPrtPre(TComponent* AOwner = nullptr);
    ~TFMQBDLGPrtPre() override;

    // LK_Mode: 100..800 of the basic-information and administration lists.
    // 13 after print or PDF, 3 after cancel, 0 when closed otherwise.
    Word Execute(int LK_Mode);
    // LK_Mode: 100..400 of the function lists; answers as Execute.
    Word ExecuteKinou(int LK_Mode);

    // The caption of a mode ("自社情報一覧表" ...); empty for a mode that the
    // tables do not name.
    static QString ModeCaption(TMode ProcMode, int Mode);

    void FormShow(TObject* Sender) override;

    TssPanel* pnlTyohyoNM = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnPreview = nullptr;
    TssButton* btnCancel = nullptr;

    void btnPrintClick();
    void btnPreviewClick();
    void btnSkyPDFClick();
    void btnCancelClick();

    TMode ProcMode() const { return FProcMode; }
    int Mode() const { return FMode; }

    // The list of the own bank accounts (mode 200) belongs to the bank
    // masters; until they register it here that mode prints nothing.
    using TListRunFunc = std::function<void(TComponent* Owner)>;
    static TListRunFunc SetBankListFunc(TListRunFunc Func);
    // Replaces the runner of every list (tests record what would print):
    // ProcMode, Mode. Empty: the lists themselves.
    using TRunHook = std::function<void(TMode ProcMode, int Mode)>;
    static void SetRunHook(TRunHook Hook);

private:
    Word ExecuteAs(TMode Proc, int LK_Mode);
    void RunPrtPreList();
    void RunSecPolList();
    void RunUserList(int Kind);
    void RunKinouList();

    TMode FProcMode = IsDaicho;
    int FMode = 0;
    Word Retkey = 0;
};
