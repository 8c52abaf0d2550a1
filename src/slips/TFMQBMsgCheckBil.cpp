/*
 * Asks in a modal window what to do with a slip whose invoice is already printed, and holds the
 * helpers that the second invoice dialog uses as well. Execute1 and Execute2 store their arguments
 * in fields through Start, and Run then shows the form. FormShow builds the message from those
 * fields while the window opens. The buttons leave the answer in FPattern and RetKey, which
 * MsgCheckBil_RunModal reads once the window has closed.
 */
#include "slips/TFMQBMsgCheckBil.h"

#include "controls/ssMsgBar.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "util/ssDate.h"
#include "util/ssWareki.h"

QString MsgCheckBil_Res(int Id, const QString& Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? Fallback : s;
}

TFDQuery* MsgCheckBil_NewTokuQuery(TComponent* Owner)
{
    TFDQuery* Q = new TFDQuery(Owner);
    Q->SetName(QStringLiteral("qryToku"));
    Q->SQL->SetText(QStringLiteral("SELECT CSTM_NM FROM QB_TOKUMSTR WHERE CSTM_CD = :PRM_CD"));
    return Q;
}

// The connection name is fetched anew at each call, so a dialog kept alive across a change of
// company database reads the name from the current one.
QString MsgCheckBil_LoadCstmName(TFDQuery* Query, int Code)
{
    Query->Connection = nullptr;
    Query->ConnectionName = DMConnectionName();
    return MsgCheckBil_CstmName(Query, Code);
}

// RetKey and Pattern refer to the form's own fields, so the button handlers that run inside
// ShowModal change what is read after it. Both are cleared first because a form can be shown again
// with its last answer still in them. Example: btnNext leaves 2 and 13, so LK_Pattern becomes 2;
// after a cancel RetKey is 0 and LK_Pattern keeps the caller's value.
Word MsgCheckBil_RunModal(TForm* Form, Word& RetKey, int& Pattern, int& LK_Pattern)
{
    Pattern = 0;
    RetKey = 0;
    Form->ShowModal();
    if (RetKey == 13)
        LK_Pattern = Pattern;
    return RetKey;
}

QString MsgCheckBil_DateText(int Ymd)
{
    // A number that is no valid date gives the empty text, and the dialog's message then shows
    // nothing in that place.
    const TssDate d = TssDate::CreateFromSeirekiINT(Ymd);
    if (!d.IsGoodYMD())
        return QString();
    return FormatWareki(QStringLiteral("gggze'年'zm'月'zd'日'"), d.DateTime());
}

QString MsgCheckBil_CstmName(TFDQuery* Query, int Code)
{
    Query->Close();
    Query->ParamByName(QStringLiteral("PRM_CD"))->SetValue(Code);
    Query->Open();
    // Eof straight after Open means that no customer has this code. The name is copied before
    // Close, while the row can still be read.
    const QString n = Query->Eof() ? QString() : Query->FieldByName(QStringLiteral("CSTM_NM"))->GetAsString();
    Query->Close();
    return n;
}

TFMQBMsgCheckBil::TFMQBMsgCheckBil(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMsgCheckBil"));
    SetCaption(QStringLiteral("処理の選択"));
    SetClientSize(478, 140);

    msgMain = new TaaMessageBar(this, this);
    msgMain->SetName(QStringLiteral("msgMain"));
    msgMain->SetBounds(8, 8, 462, 82);
    msgMain->SetImageType(TssMsgBarImageType::itHeart);

    btnChange = new TButton(this, this);
    btnChange->SetName(QStringLiteral("btnChange"));
    btnChange->SetBounds(40, 100, 150, 30);
    btnChange->Default = true;
    btnChange->OnClick = [this](TObject*) { Choose(1); };

    btnNext = new TButton(this, this);
    btnNext->SetName(QStringLiteral("btnNext"));
    btnNext->SetBounds(200, 100, 130, 30);
    btnNext->OnClick = [this](TObject*) { Choose(2); };

    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetBounds(340, 100, 100, 30);
    // ModalResult closes the window; the click handler only makes sure that RetKey says "no
    // answer".
    btnCancel->ModalResult = mrCancel;
    btnCancel->Cancel = true;
    btnCancel->OnClick = [this](TObject*) { RetKey = 0; };

    qryToku = MsgCheckBil_NewTokuQuery(this);

    DoCreate();
}

TFMQBMsgCheckBil::~TFMQBMsgCheckBil()
{
    DoDestroy();
}

Word TFMQBMsgCheckBil::Execute1(const QString& LK_Mode, int LK_Date, int LK_Code, int& LK_Pattern)
{
    return Start(1, LK_Mode, LK_Date, LK_Code, 0, LK_Pattern);
}

Word TFMQBMsgCheckBil::Execute2(const QString& LK_Mode, int LK_Date, int LK_Code, int LK_GyoNo, int& LK_Pattern)
{
    return Start(2, LK_Mode, LK_Date, LK_Code, LK_GyoNo, LK_Pattern);
}

Word TFMQBMsgCheckBil::Start(int ExecKind, const QString& LK_Mode, int LK_Date, int LK_Code, int LK_GyoNo,
                             int& LK_Pattern)
{
    FExecKind = ExecKind;
    FMode = LK_Mode;
    FDate = LK_Date;
    FCode = LK_Code;
    FGyoNo = LK_GyoNo;
    return Run(LK_Pattern);
}

Word TFMQBMsgCheckBil::Run(int& LK_Pattern)
{
    return MsgCheckBil_RunModal(this, RetKey, FPattern, LK_Pattern);
}

void TFMQBMsgCheckBil::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    btnChange->SetCaption(MsgCheckBil_Res(987, QStringLiteral("請求書を差し替え")));
    btnNext->SetCaption(MsgCheckBil_Res(988, QStringLiteral("次回請求")));
    btnCancel->SetCaption(MsgCheckBil_Res(921, QStringLiteral("ｷｬﾝｾﾙ")));
    const QString N = MsgCheckBil_LoadCstmName(qryToku, FCode);
    const QString L = FMode == QLatin1String("UR") ? QStringLiteral("納品日") : QStringLiteral("入金日");
    const QString D = MsgCheckBil_DateText(FDate);
    const QString line = Format(QStringLiteral("%s：%s分の請求書が出力済みです。"), {L, D});
    QString msg;
    // Only the list entry needs the customer and the row number in its text, since several rows
    // may raise the question one after another.
    if (FExecKind == 2)
        msg = QStringLiteral("請求先：") + N + QLatin1Char('\n') + line + QLatin1Char('\n') + QLatin1Char('\n')
              + Format(QStringLiteral("%d行目の入金伝票の処理を選択してください。"), {FGyoNo});
    else
        msg = line + QLatin1Char('\n') + QStringLiteral("処理を選択してください。");
    msgMain->SetCaption(msg);
    btnChange->SetFocus();
}

QString TFMQBMsgCheckBil::MessageText() const { return msgMain->Caption(); }

void TFMQBMsgCheckBil::Choose(int Pattern)
{
    FPattern = Pattern;
    // 13 marks a real choice. It has to be stored together with FPattern, because
    // MsgCheckBil_RunModal ignores the pattern for any other RetKey.
    RetKey = 13;
    SetModalResult(mrOk);
}
