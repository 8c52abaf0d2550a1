/*
 * Works out the journal link folder of this computer, with a dialog as its carrier. Execute resets
 * the state and runs ActivationStep, which reads the company data and the folder and fills the
 * captions; the caller then takes the folder from the form. The database lookup is a free
 * function, so it can also be used without the form.
 */
#include "links/QBMKKWSLIPCSV.h"

#include "util/TDM_001.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <memory>

// Opens a query of its own on each call, so a changed setting is seen at the next read. The
// computer name is passed as a parameter, which keeps quotes or other special characters in it out
// of the SQL text.
QString ReadPcRendoFolder()
{
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = DMConnectionName();
    q->SQL->SetText(QStringLiteral("SELECT * FROM QB_PCINFO WHERE COMPUTER_NM = :PC_NM"));
    q->ParamByName(QStringLiteral("PC_NM"))->SetAsString(TLK_EXEINFO.ComputerName());
    q->Open();
    return q->IsEmpty() ? QString() : TrimRightZen(q->FieldByName(QStringLiteral("KYOYU_RENDO_PATH"))->GetAsString());
}

TFMQBMKKWSLIPCSV::TFMQBMKKWSLIPCSV(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMKKWSLIPCSV"));
    SetCaption(QStringLiteral("仕訳データの作成"));
    SetClientSize(420, 170);
    mbarSpade = new TLabel(this, this);
    mbarSpade->SetName(QStringLiteral("mbarSpade"));
    mbarSpade->SetBounds(8, 8, 404, 36);
    mbarSpade->SetCaption(QStringLiteral("仕訳データを作成するフォルダを確認して、［ＯＫ］ボタンを\rクリックしてください。"));
    lblGuide = new TLabel(this, this);
    lblGuide->SetName(QStringLiteral("lblGuide"));
    lblGuide->SetBounds(8, 52, 404, 18);
    pnlFolder = new TPanel(this, this);
    pnlFolder->SetName(QStringLiteral("pnlFolder"));
    pnlFolder->SetBounds(8, 76, 404, 24);
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->setGeometry(220, 120, 90, 28);
    btnOK->OnClick = [this](TObject*) {
        FRetKey = 13;
        Close();
    };
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->setGeometry(320, 120, 90, 28);
    btnCancel->OnClick = [this](TObject*) {
        FRetKey = 3;
        Close();
    };
    qryQBPC = new TFDQuery(this);
    qryQBPC->SetName(QStringLiteral("qryQBPC"));
    DoCreate();
}

TFMQBMKKWSLIPCSV::~TFMQBMKKWSLIPCSV() { DoDestroy(); }

void TFMQBMKKWSLIPCSV::ActivationStep()
{
    DM_MOSINFO->Refresh();
    // The refresh comes first because the index is looked up in the data just read, and the end
    // date below is taken with that index.
    const int idx = DM_MOSINFO->DateToProcIdx(FLastYMD);
    lblGuide->SetCaption(FormatWareki(QStringLiteral("gggze\"年\"zm\"月分の仕訳データを作成します。\""),
                                      YmdToDate(DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD")))));
    FFolderName = ReadPcRendoFolder();
    pnlFolder->SetCaption(QStringLiteral(" ") + FFolderName);
    // Without a folder OK stays disabled, the same test of emptiness that the caller makes.
    btnOK->setEnabled(!FFolderName.isEmpty());
}

Word TFMQBMKKWSLIPCSV::Execute(int LK_YMD, bool LK_IsKW4)
{
    // Answer and folder are cleared before the step: if it raises while refreshing, no folder from
    // an earlier call is left behind and FRetKey stays at 3.
    FRetKey = 3;
    FFolderName.clear();
    FIsKw4 = LK_IsKW4;
    FLastYMD = LK_YMD;
    // never shown: the activation and the OK step run directly
    ActivationStep();
    FRetKey = 13;
    return FRetKey;
}
