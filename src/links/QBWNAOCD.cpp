#include "links/QBWNAOCD.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "masters/QBCstmListCommon.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Registry.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

namespace {

QString aocdCompanyKey(int CompanyCd)
{
    return QStringLiteral("\\Software\\QB\\Companies\\%1").arg(QString::asprintf("%03d", CompanyCd));
}

} // namespace

void TDMQBCOMDB::ChangeAOCD(int CompanyCd, int Code)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKey(aocdCompanyKey(CompanyCd), true))
        throw ERegistryException(QStringLiteral("会計事務所コードを保存できません。"));
    reg.WriteInteger(QStringLiteral("AOCD"), Code);
    reg.CloseKey();
}

int TDMQBCOMDB::ReadAOCD(int CompanyCd)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKeyReadOnly(aocdCompanyKey(CompanyCd)))
        return 0;
    const int v = reg.ValueExists(QStringLiteral("AOCD")) ? reg.ReadInteger(QStringLiteral("AOCD")) : 0;
    reg.CloseKey();
    return v;
}

TFMQBWNAOCD::TFMQBWNAOCD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBWNAOCD"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNAOCD"));
    SetCaption(QStringLiteral("仕訳情報"));
    SetClientSize(420, 200);
    const TssControlMaker make{this, 30};
    make.label(this, QStringLiteral("会計事務所コード："), 16, 20, 170);
    edtAOCD = make.edit(this, "edtAOCD", 190, 18, 90, 5);
    edtAOCD->SetInputMode(imNumeric);
    edtAOCD->SetMaxLenSeisu(5);
    edtAOCD->SetMaxLenMoji(5);
    edtAOCD->SetNumFormat(QStringLiteral("00000"));
    edtAOCD->SetNumSpaceOK(true);
    edtAOCD->SetHint(QStringLiteral("会計事務所ｺｰﾄﾞ"));
    edtAOCD->OnExit = [this](TObject*) {
        if (EnteredCode() <= 0)
            edtAOCD->SetText(QString());
    };
    lblMessage = make.label(this, QString(), 16, 64, 390);
    lblMessage->setFixedHeight(50);
    btnOK = make.button(this, "btnOK", QStringLiteral("ＯＫ"), 296, 150, 110);
    btnOK->OnClick = [this](TObject*) {
        if (Store())
            Close();
    };
    DoCreate();
}

TFMQBWNAOCD::~TFMQBWNAOCD()
{
    DoDestroy();
}

void TFMQBWNAOCD::Execute(bool IsKw2)
{
    lblMessage->SetCaption(QStringLiteral("%1と連動する場合、会計\n事務所コードは必須入力です。")
                               .arg(IsKw2 ? QStringLiteral("ＫＷ２") : QStringLiteral("ＫＷ３")));
    ShowModal();
}

int TFMQBWNAOCD::EnteredCode() const
{
    if (edtAOCD->Text().trimmed().isEmpty())
        return 0;
    const int v = edtAOCD->AsInteger();
    return v >= 1 && v <= 99999 ? v : 0;
}

bool TFMQBWNAOCD::Store()
{
    const int code = EnteredCode();
    if (code <= 0) {
        edtAOCD->setFocus();
        return false;
    }
    try {
        TDMQBCOMDB::ChangeAOCD(TLK_EXEINFO.CompanyCd, code);
    } catch (const std::exception& e) {
        ErrorMessage(QString::fromUtf8(e.what()));
        edtAOCD->setFocus();
        return false;
    }
    QBCstmList::WriteStoreLog(MenuString(), QStringLiteral("事務所コード"));
    TLK_EXEINFO.OfficeCd = code;
    FStored = true;
    return true;
}

void TFMQBWNAOCD::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    FStored = false;
    if (TLK_EXEINFO.OfficeCd > 0)
        edtAOCD->SetAsInteger(TLK_EXEINFO.OfficeCd);
    else
        edtAOCD->SetText(QString());
    edtAOCD->setFocus();
}

void TFMQBWNAOCD::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_031::FormCloseQuery(Sender, CanClose);
    // The link to these generations needs the code: no way out without it.
    if (!FStored) {
        CanClose = false;
        edtAOCD->setFocus();
    }
}
