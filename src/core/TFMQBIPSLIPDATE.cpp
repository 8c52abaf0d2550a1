/*
 * Runs a modal dialog that lets the user change the working date within the months open for slips.
 * ExecuteSystem loads the range, seeds the field and shows the dialog. OkClick checks the entry
 * and leaves it in FYmd with FResultKey 13. Once the modal loop ends, ExecuteSystem copies the
 * date to the caller, so a cancelled dialog changes nothing outside itself.
 */
#include "core/TFMQBIPSLIPDATE.h"

#include "controls/ssInputDate.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDate.h"
#include "util/ssWareki.h"

namespace {

// An open-range end as the dialog shows it: 令和6年4月1日.
QString slipdateWareki(int Ymd)
{
    // A number that is no date gives an empty text instead of a nonsense era date.
    const TssDate d = TssDate::CreateFromSeirekiINT(Ymd);
    return d.IsGoodYMD() ? FormatWareki(QStringLiteral("GGGE'年'm'月'd'日'"), d.DateTime()) : QString();
}

QString InvalidDateText()
{
    return QStringLiteral("無効な日付が入力されています。");
}

} // namespace

TFMQBIPSLIPDATE::TFMQBIPSLIPDATE(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBIPSLIPDATE"));
    SetCaption(QStringLiteral("本日の日付入力"));
    SetClientSize(400, 170);

    lblTitle = new TLabel(this, this);
    lblTitle->SetName(QStringLiteral("lblTitle"));
    lblTitle->SetCaption(QStringLiteral("本日の日付"));
    lblTitle->SetBounds(20, 24, 90, 24);

    idtYMD = new TaaInputDate(this, this);
    idtYMD->SetName(QStringLiteral("idtYMD"));
    idtYMD->SetDisplayFormat(dfNNYYMMDD);
    idtYMD->SetBounds(110, 20, 200, 30);
    idtYMD->Loaded();
    idtYMD->OnChange = [this](TObject*, TInFocus) { ShowYoubi(); };
    // A part the control refuses (a day past the month's end, an empty
    // part) keeps the focus with a beep; the user is told why.
    idtYMD->OnRefused = [](TObject*, TInFocus) { ErrorMessage(InvalidDateText()); };

    lblYoubi = new TLabel(this, this);
    lblYoubi->SetName(QStringLiteral("lblYoubi"));
    lblYoubi->SetBounds(316, 24, 60, 24);

    lblRange = new TLabel(this, this);
    lblRange->SetName(QStringLiteral("lblRange"));
    lblRange->SetBounds(20, 66, 360, 40);
    lblRange->setWordWrap(true);

    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(110, 120, 90, 30);
    btnOK->OnClick = [this](TObject*) { OkClick(); };

    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(220, 120, 90, 30);
    // Closes the dialog without a handler, so FResultKey keeps the 3 that ExecuteSystem set.
    btnCancel->ModalResult = mrCancel;

    DoCreate();
}

TFMQBIPSLIPDATE::~TFMQBIPSLIPDATE()
{
    // Called here because virtual calls no longer reach this class's overrides once the base
    // destructor runs.
    DoDestroy();
}

void TFMQBIPSLIPDATE::ReadOpenRange()
{
    // Cleared first, so that a missing or inactive month table leaves no range from an earlier
    // opening. 0 means no limit at that end.
    FStartYmd = 0;
    FEndYmd = 0;
    if (!DM_MOSINFO || !DM_MOSINFO->GetActive())
        return;
    FStartYmd = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
    FEndYmd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
}

int TFMQBIPSLIPDATE::ExecuteSystem(int& ProcessingDate)
{
    // Reset at each call: a second use of the same dialog would otherwise still hold the 13 of an
    // earlier ＯＫ.
    FResultKey = 3;
    ReadOpenRange();
    int start = ProcessingDate;
    if (!TssDate::CreateFromSeirekiINT(start).IsGoodYMD())
        start = TLK_EXEINFO.WorkYmd;
    if (!TssDate::CreateFromSeirekiINT(start).IsGoodYMD())
        start = TssDate::CreateToday().SeirekiINT();
    idtYMD->Date()->SetSeirekiINT(start);
    // Called directly, so the weekday is right at opening whether or not setting the date by code
    // raises OnChange.
    ShowYoubi();
    if (FStartYmd > 0 && FEndYmd > 0)
        lblRange->SetCaption(QStringLiteral("入力できる日付：%1～%2").arg(slipdateWareki(FStartYmd), slipdateWareki(FEndYmd)));
    else
        lblRange->SetCaption(QString());

    ShowModal();
    // FYmd is meaningful only together with 13.
    if (FResultKey == 13)
        ProcessingDate = FYmd;
    return FResultKey;
}

void TFMQBIPSLIPDATE::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    idtYMD->SetFocus();
}

// A partly entered date is read as 0, which is no date, so the weekday disappears while the user
// is still typing.
void TFMQBIPSLIPDATE::ShowYoubi()
{
    const TssDate d = TssDate::CreateFromSeirekiINT(idtYMD->isEntered() ? idtYMD->Date()->SeirekiINT() : 0);
    lblYoubi->SetCaption(d.IsGoodYMD() ? QStringLiteral("（%1）").arg(d.Youbi()) : QString());
}

void TFMQBIPSLIPDATE::OkClick()
{
    // An incomplete date, or one outside the months open for slips, is
    // refused: the working date becomes every new slip's date and the latest
    // date a slip may carry, so it must be one a slip can be written on.
    const int ymd = idtYMD->isEntered() ? idtYMD->Date()->SeirekiINT() : 0;
    const bool good = TssDate::CreateFromSeirekiINT(ymd).IsGoodYMD();
    // Plain yyyymmdd numbers compare in calendar order. With a range of 20240401 to 20240630,
    // 20240630 passes and 20240701 is refused.
    const bool inside = (FStartYmd <= 0 || ymd >= FStartYmd) && (FEndYmd <= 0 || ymd <= FEndYmd);
    if (!good || !inside) {
        ErrorMessage(InvalidDateText());
        idtYMD->SetFocus();
        return;
    }
    // Both results must be set before the modal result, which ends ShowModal and lets
    // ExecuteSystem read them.
    FYmd = ymd;
    FResultKey = 13;
    SetModalResult(mrOk);
}
