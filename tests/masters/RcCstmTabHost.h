#pragma once
// A small partner screen for the tab-page tests: it holds the record the
// pages read and write, moves on with Enter and back with F1 ("前項目"),
// hands F2 to the page, and shows the partner's name in its name panel -
// what the customer and supplier screens do for their pages.
#include "masters/QBDMCstm.h"
#include "masters/QBRcCstmTab.h"
#include "controls/ssButtons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_011.h"

#include <functional>

template <class TRec, class THostBase>
class TRcTestHost : public TFMWGPR_011, public THostBase {
public:
    TRcTestHost() : TFMWGPR_011(nullptr)
    {
        SetCaption(QStringLiteral("取引先"));
        // The partner code in front of the pages, as on the screens.
        edtCode = new TEdit(this, this);
        edtCode->SetBounds(8, 96, 80, 24);
        pnlName = new TPanel(this, this);
        pnlName->SetBounds(96, 96, 600, 24);
        pnlTab = new TPanel(this, this);
        pnlTab->SetBevelOuter(TPanelBevel::bvNone);
        pnlTab->SetBounds(8, 124, 980, 470);
        DM = new TDMQBRcCstm(this);
        resize(1000, 700);
        btnF1->OnClick = [this](TObject* S) {
            btnF1Click(S);
            focusPreviousChild();
        };
        btnF2->OnClick = [this](TObject*) {
            if (OnF2)
                OnF2();
        };
        DoCreate();
        SetFunctionButton(1, 512);
    }
    ~TRcTestHost() override { DoDestroy(); }

    TRec FRec;
    TEdit* edtCode = nullptr;
    TPanel* pnlName = nullptr;
    TPanel* pnlTab = nullptr;
    TDMQBRcCstm* DM = nullptr;
    std::function<void()> OnF2;

    TFMWGPR_011* HostForm() override { return this; }
    TDMQBRcCstm* HostDMRCCstm() override { return DM; }
    void GetRec(TRec& ARec) override { ARec = FRec; }
    void SetRec(const TRec& ARec) override { FRec = ARec; }
    void DspCstmName(const QString& AName) override { pnlName->SetCaption(AName); }

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override
    {
        TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
        if (Key == VK_RETURN && Shift.Empty()) {
            Key = 0;
            focusNextChild();
        } else if (Key == VK_F2 && Shift.Empty()) {
            // Also while the button is blank.
            Key = 0;
            if (OnF2)
                OnF2();
        }
    }
};

using TTokuTestHost = TRcTestHost<TLK_TokuRec, TRcTokuHost>;
using TSiireTestHost = TRcTestHost<TLK_SiireRec, TRcSiireHost>;

#include "report/QBReportConds.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/TDMQB_MASTER_LookupFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <utility>

struct RcKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::ShowActive;
    using WidgetFixture::Type;
};

// A company database, every message box answered (and recorded), and a
// host screen with one page on a new partner.
class RcTabTest : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        FPrevHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            FMessages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return FAnswer;
        });
        SetCompanyIniFolder(FIniDir.path());
    }
    void TearDown() override
    {
        SetMessageDialogHook(FPrevHook);
        ResetQBDialogHooks();
        QBReportCondsPickList = nullptr;
        TLK_EXEINFO.LinkCd = -1;
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        SetCompanyIniFolder(QString());
        LookupMasterDb::TearDown();
    }
    template <class THost, class TPage>
    std::pair<std::unique_ptr<THost>, TPage*> Open(TMode_RcCstm Mode)
    {
        auto host = std::make_unique<THost>();
        host->DM->iMode = Mode;
        if constexpr (std::is_same_v<THost, TTokuTestHost>)
            host->DM->MakeInitCstmRec(host->FRec);
        else
            host->DM->MakeInitCstmRec2(host->FRec);
        host->FRec.IS_USE_QBTANTO = true;
        host->FRec.IS_USE_QBCATEGORY = true;
        host->FRec.QB_CATEGORY_NM = QStringLiteral("販売地区");
        auto* page = TFRM_001::Create<TPage>(host.get(), host->pnlTab);
        page->Initialize();
        if constexpr (requires { page->Input_btnF2Click(); })
            host->OnF2 = [page] { page->Input_btnF2Click(); };
        RcKeys::ShowActive(host.get());
        if (Mode == IsDsp)
            page->SetDspKoumokuEnabled(host->FRec);
        else
            page->SetInpKoumokuEnabled(host->FRec);
        page->DspKoumoku(host->FRec);
        return {std::move(host), page};
    }
    // Puts the focus into W and lets the focus move settle.
    static void Enter(QWidget* W)
    {
        // A click: no key of the keyboard is the last one.
        if (auto* f = dynamic_cast<TFMWGPR_001*>(W->window()))
            f->SetLastKey(0);
        W->setFocus(Qt::MouseFocusReason);
        RcKeys::Process();
    }

    QStringList FMessages;
    TssMDialogModalResult FAnswer = dmrYes;
    TQBMessageDialogHook FPrevHook;
    QTemporaryDir FIniDir;
};
