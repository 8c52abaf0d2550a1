/*
 * Runs the condition dialog of the receipt and payment schedules, either as a menu dialog that
 * starts the report or as an editor for the inquiry. Execute copies the caller's record into
 * FAPYotei, FormShow moves it into the controls, and Accept reads the controls back. On the menu
 * route Accept saves the conditions and calls RunReport without closing; otherwise it sets FKey to
 * 13 and closes, and Execute hands the record back. FFromMenu decides the route, so it must be set
 * before Arrange and FormShow run.
 */
#include "reports/QBAPYotei.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBDMYotei.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRYotei.h"
#include "shell/QBCommon.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <memory>

using namespace QBYotei;

namespace {

// The function-local static is made on the first call, so SetRunFunc works before any dialog
// exists.
TFMAPYotei::TRunFunc& YoteiRunFunc()
{
    static TFMAPYotei::TRunFunc f;
    return f;
}

// Fallback is used only when the string table yields an empty text.
QString ApyStr(int Id, const char16_t* Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? QString::fromUtf16(Fallback) : s;
}

} // namespace

void TFMAPYotei::SetRunFunc(TRunFunc Func)
{
    YoteiRunFunc() = std::move(Func);
}

QString TFMAPYotei::SectionOf(int Mode)
{
    return QStringLiteral("TFMAPYotei/") + QString::number(Mode);
}

TFMAPYotei::TFMAPYotei(TComponent* AOwner) : TFMAPPartnerRange(AOwner)
{
    SetName(QStringLiteral("FMAPYotei"));
    setProperty("QBClassName", QStringLiteral("TFMAPYotei"));
    FEmptyStartKeptByEnter = true;
    cbxMonth = BuildMonthBox(gbMonth, QStringLiteral("対象年月"), QStringLiteral("cbxMonth"));

    BuildPartnerRange(QStringLiteral("担当者別に改ページする (担当者毎に小計を出す)"));

    BuildSortBox();

    gbJyoken = new QGroupBox(QStringLiteral("条件指定"), this);
    chkKakekinZero = NewCheck(gbJyoken, QStringLiteral("chkKakekinZero"), 12, 22, 470);
    chkTairyuZero = NewCheck(gbJyoken, QStringLiteral("chkTairyuZero"), 12, 50, 470);

    // One handler serves these buttons; the Tag it receives reaches RunReport unchanged.
    BuildOutputButtons(btnSkyPDF, btnPrint, QStringLiteral("btnPrint"), btnOK, [this](int Tag) { Accept(Tag); });

    DoCreate();
}

TFMAPYotei::~TFMAPYotei()
{
    DoDestroy();
}

void TFMAPYotei::Arrange()
{
    ArrangeScheduleDialog(gbMonth, gbJyoken, 84, 8, btnSkyPDF, btnPrint, btnOK);
    if (FFromMenu) {
        btnPrint->SetCaption(ApyStr(925, u"印刷開始"));
        btnOK->SetCaption(ApyStr(926, u"ﾌﾟﾚﾋﾞｭｰ"));
        btnSkyPDF->SetCaption(ApyStr(1011, u"PDF"));
    } else {
        btnOK->SetCaption(ApyStr(920, u"ＯＫ"));
    }
    btnCancel->SetCaption(ApyStr(921, u"ｷｬﾝｾﾙ"));
}

Word TFMAPYotei::Execute(int LK_Mode, TAPYoteiRec& LK_APYotei, bool LK_FromMenu)
{
    FMode = LK_Mode;
    FFromMenu = LK_FromMenu;
    FAPYotei = LK_APYotei;
    // 3 stands until Accept sets 13, so closing the dialog any other way leaves the caller's
    // record untouched.
    FKey = 3;
    if (FFromMenu) {
        ReadYoteiConditions(SectionOf(FMode), FAPYotei);
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        cbxMonth->Clear();
        FillScheduleMonths(cbxMonth, FFirstIdx);
    }
    Arrange();
    ShowModal();
    if (FKey == 13)
        LK_APYotei = FAPYotei;
    return FKey;
}

void TFMAPYotei::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const bool sales = IsSalesMode(FMode);
    const QString word = YoteiPartnerWord(FMode);
    const QString side = sales ? QStringLiteral("得意") : QStringLiteral("仕入");
    SetCaption(QStringLiteral("%1予定表条件指定").arg(sales ? QStringLiteral("入金") : QStringLiteral("支払")));
    chkKakekinZero->SetCaption(
        QStringLiteral("最新の%1金残高 0円の%2先は表示しない").arg(sales ? QStringLiteral("売掛") : QStringLiteral("買掛"), side));
    chkTairyuZero->SetCaption(QStringLiteral("滞留額 0円の%1先は表示しない").arg(side));
    lblTori->SetCaption(word);
    cbxSortMode->Clear();
    // The entries must stay in this order, because Accept casts the item index straight back to
    // TYoteiSortMode.
    for (TYoteiSortMode m : {ysmCode, ysmInitial, ysmYakutei})
        cbxSortMode->AddItem(QStringLiteral(" ") + YoteiSortName(FMode, m));

    // Without the menu only the start staff is asked for.
    ShowPartnerRange(FAPYotei.TantoEnabled, FAPYotei.StartTantoCd, FFromMenu ? FAPYotei.EndTantoCd : -1,
                     FAPYotei.StartCstmCd, FAPYotei.EndCstmCd);
    cbxSortMode->SetItemIndex(std::clamp(static_cast<int>(FAPYotei.SortMode), 0, 2));
    rdbAscend->SetChecked(FAPYotei.AscendSort);
    rdbDescend->SetChecked(!FAPYotei.AscendSort);
    // The boxes say "hide" while the record says "visible", so both flags are inverted here and
    // again in Accept.
    chkKakekinZero->SetChecked(!FAPYotei.KakekinZeroVisible);
    chkTairyuZero->SetChecked(!FAPYotei.TairyuZeroVisible);
}

void TFMAPYotei::Accept(int Tag)
{
    if (!PartnerRangeAccepted())
        return;
    if (FFromMenu) {
        // The list position counts from FFirstIdx: with 58 there and the third entry chosen (index
        // 2), PROC_YM comes from record 60. Without a chosen month nothing is saved or run.
        if (cbxMonth->ItemIndex() < 0 || !DM_MOSINFO)
            return;
        FAPYotei.YYYYMM = DM_MOSINFO->AsInteger(FFirstIdx + cbxMonth->ItemIndex(), QStringLiteral("PROC_YM"));
    }
    FAPYotei.TantoEnabled = chkTanto->Checked();
    FAPYotei.StartTantoCd = CodeOf(edtStartTanto);
    FAPYotei.EndTantoCd = FFromMenu ? CodeOf(edtEndTanto) : -1;
    FAPYotei.StartCstmCd = CodeOf(edtStartCstm);
    FAPYotei.EndCstmCd = CodeOf(edtEndCstm);
    // No selection gives index -1, which the clamp turns into 0, the first order.
    FAPYotei.SortMode = static_cast<TYoteiSortMode>(std::clamp(cbxSortMode->ItemIndex(), 0, 2));
    FAPYotei.AscendSort = rdbAscend->Checked();
    FAPYotei.KakekinZeroVisible = !chkKakekinZero->Checked();
    FAPYotei.TairyuZeroVisible = !chkTairyuZero->Checked();
    if (!FFromMenu) {
        FKey = 13;
        Close();
        return;
    }
    // Stored before the output starts, so the conditions are kept whatever becomes of the report.
    WriteYoteiConditions(SectionOf(FMode), FAPYotei);
    RunReport(Tag);
}

void TFMAPYotei::RunReport(int Tag)
{
    // The lambda below captures this by reference, which holds because it refers to the static in
    // YoteiRunFunc and not to a local copy.
    const TRunFunc& hook = YoteiRunFunc();
    RunMenuOutput(
        IsSalesMode(FMode) ? QStringLiteral("E6_2") : QStringLiteral("E7_2"), Tag,
        [this] {
            // The unique_ptr frees the report after each run, so repeated runs do not pile up
            // under the dialog that owns them.
            std::unique_ptr<TFMPRYotei> r(TFMQBPR_001::Create<TFMPRYotei>(this));
            r->Execute(FMode, true, FAPYotei);
        },
        hook ? std::function<void()>([this, Tag, &hook] { hook(this, FAPYotei, Tag); }) : nullptr);
}
