/*
 * Prints one of two reports by trade class from a dialog that stays open between prints. Execute
 * fills the month list before showing the form, and FormShow then loads the remembered choices
 * into the record and the controls. A print reads the controls back, stores the choices, checks
 * month and output right, and runs the report on the same record. The PDF button takes this same
 * path, with PDF output switched on around it.
 */
#include "reports/QBAPTori2.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssControlMaker.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/RadioButton.h"
#include "reports/QBPRTori.h"
#include "reports/QBPRTori2.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>
#include <memory>
#include <type_traits>

namespace {

const QString kTori2Section = QStringLiteral("TFMAPTori2");

// A remembered "0"/"1"; Default when missing or not a number.
bool Tori2Flag(const QString& Key, bool Default)
{
    // Every number other than zero counts as ticked, so "2" reads as true just like "1", while
    // "abc" gives Default.
    bool ok = false;
    const int v = ReadCompanyIni(kTori2Section, Key).trimmed().toInt(&ok);
    return ok ? v != 0 : Default;
}

void Tori2WriteFlag(const QString& Key, bool Value)
{
    WriteCompanyIni(kTori2Section, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

TFMAPTori2::TFMAPTori2(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPTori2"));
    setProperty("QBClassName", QStringLiteral("TFMAPTori2"));
    SetCaption(QStringLiteral("取引区分月報条件指定"));
    SetClientSize(440, 326);
    const TssControlMaker make{this, 34};
    gbKikan = new QGroupBox(QStringLiteral("年月指定"), this);
    gbKikan->setGeometry(8, 8, 424, 62);
    cbxKikan = new TssComboBox(this, gbKikan);
    cbxKikan->SetName(QStringLiteral("cbxKikan"));
    cbxKikan->SetStyle(csDropDownList);
    cbxKikan->SetHint(QStringLiteral("年月"));
    cbxKikan->SetBounds(16, 24, 200, 28);
    gbTotal = new QGroupBox(QStringLiteral("集計区分"), this);
    gbTotal->setGeometry(8, 76, 424, 62);
    rdbGepo = make.radio(gbTotal, "rdbGepo", QStringLiteral("月報集計用区分ごと"), 16, 26, 190);
    rdbTori = make.radio(gbTotal, "rdbTori", QStringLiteral("取引区分ごと"), 220, 26, 190);
    gbTrhkKbn = new QGroupBox(QStringLiteral("取引区分の選択"), this);
    gbTrhkKbn->setGeometry(8, 144, 424, 92);
    cbUri = make.check(gbTrhkKbn, "cbUri", QStringLiteral("売上取引"), 16, 24, 180);
    cbNyukin = make.check(gbTrhkKbn, "cbNyukin", QStringLiteral("入金取引"), 220, 24, 180);
    cbSire = make.check(gbTrhkKbn, "cbSire", QStringLiteral("仕入取引"), 16, 56, 180);
    cbSiharai = make.check(gbTrhkKbn, "cbSiharai", QStringLiteral("支払取引"), 220, 56, 180);
    cbZeroPrint = make.check(this, "cbZeroPrint", QStringLiteral("取引金額 0円のページを印刷する"), 24, 244, 400);
    btnSkyPDF = make.button(this, "btnSkyPDF", LoadStr(1011), 8, 284, 110);
    btnRead = make.button(this, "btnRead", LoadStr(973), 206, 284, 110);
    btnCancel = make.button(this, "btnCancel", LoadStr(921), 322, 284, 110);
    // The focus order is set by hand because it differs from the order of creation: the PDF button
    // is created before the other two buttons but comes last here.
    QWidget* order[] = {cbxKikan, rdbGepo, rdbTori, cbUri, cbNyukin, cbSire, cbSiharai, cbZeroPrint,
                        btnRead, btnCancel, btnSkyPDF};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);
    btnRead->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel->OnClick = [this](TObject*) { btnCancelClick(); };
    btnSkyPDF->OnClick = [this](TObject*) { btnSkyPDFClick(); };
    DoCreate();
}

TFMAPTori2::~TFMAPTori2()
{
    DoDestroy();
}

Word TFMAPTori2::Execute(const TAPTori2Rec& LK_APTori2Rec)
{
    SetLastKey(3);
    FAPTori2Rec = LK_APTori2Rec;
    // The index of the first month in the list. GetSelectedProcYM adds it to the list position, so
    // it must stay unchanged while this list is in use.
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    QStringList items;
    int last = 0;
    if (DM_MOSINFO) {
        last = DM_MOSINFO->Tougetu();
        TStringList months;
        DM_MOSINFO->SetProcYMList(FViewStartIdx, last, &months);
        for (int i = 0; i < months.Count(); ++i)
            items << months.Strings(i);
    }
    cbxKikan->SetItems(items);
    // The month of the working date; when the list does not hold it no
    // month is chosen, and a print asks for one first.
    const int b = DM_MOSINFO ? DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd) : 0;
    // The last entry stands for month index last, so month b lies last - b entries before it. With
    // 12 entries, last = 71 and b = 69 this gives 12 + 69 - 71 - 1 = 9, the third from the end. A
    // month after last lands beyond the list and is rejected below.
    int idx = b != 0 ? int(items.size()) + b - last - 1 : -1;
    if (idx < 0 || idx >= items.size())
        idx = -1;
    cbxKikan->SetItemIndex(idx);
    ShowModal();
    return LastKey();
}

void TFMAPTori2::SetDialogButtons()
{
    btnRead->setVisible(true);
    btnRead->SetCaption(LoadStr(973));
    btnCancel->SetCaption(LoadStr(921));
    // Two separate conditions: the button is hidden where opening PDF is not allowed, and merely
    // disabled where no PDF writer is available.
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->setEnabled(IsPdfWriterAvailable());
    btnSkyPDF->SetCaption(LoadStr(1011));
}

void TFMAPTori2::LoadTori2Options()
{
    // On a first run sales and the zero pages are on, the other three categories are off and the
    // grouping is by aggregation class. These six flags overwrite the ones the caller passed to
    // Execute.
    FAPTori2Rec.UriChecked = Tori2Flag(QStringLiteral("UriChecked"), true);
    FAPTori2Rec.NyukinChecked = Tori2Flag(QStringLiteral("NyukinChecked"), false);
    FAPTori2Rec.SireChecked = Tori2Flag(QStringLiteral("SireChecked"), false);
    FAPTori2Rec.SiharaiChecked = Tori2Flag(QStringLiteral("SiharaiChecked"), false);
    FAPTori2Rec.ZeroPrint = Tori2Flag(QStringLiteral("ZeroPrint"), true);
    FAPTori2Rec.TotalChecked = Tori2Flag(QStringLiteral("TotalChecked"), false);
}

void TFMAPTori2::SaveTori2Options()
{
    // The keys must match those in LoadTori2Options, or a choice would silently fall back to its
    // default at the next start.
    Tori2WriteFlag(QStringLiteral("UriChecked"), FAPTori2Rec.UriChecked);
    Tori2WriteFlag(QStringLiteral("NyukinChecked"), FAPTori2Rec.NyukinChecked);
    Tori2WriteFlag(QStringLiteral("SireChecked"), FAPTori2Rec.SireChecked);
    Tori2WriteFlag(QStringLiteral("SiharaiChecked"), FAPTori2Rec.SiharaiChecked);
    Tori2WriteFlag(QStringLiteral("ZeroPrint"), FAPTori2Rec.ZeroPrint);
    Tori2WriteFlag(QStringLiteral("TotalChecked"), FAPTori2Rec.TotalChecked);
}

void TFMAPTori2::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("取引区分月報条件指定"));
    SetDialogButtons();
    // Has to run before the controls are set, since they are filled from the record it loads.
    LoadTori2Options();
    cbUri->SetChecked(FAPTori2Rec.UriChecked);
    cbSire->SetChecked(FAPTori2Rec.SireChecked);
    cbNyukin->SetChecked(FAPTori2Rec.NyukinChecked);
    cbSiharai->SetChecked(FAPTori2Rec.SiharaiChecked);
    cbZeroPrint->SetChecked(FAPTori2Rec.ZeroPrint);
    (FAPTori2Rec.TotalChecked ? rdbTori : rdbGepo)->SetChecked(true);
    cbxKikan->SetFocus();
}

void TFMAPTori2::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

int TFMAPTori2::GetSelectedProcYM() const
{
    // Turns the list position into a month index: position 3 with FViewStartIdx 60 reads month 63.
    // The 0 returned without a selection is what btnOKClick tests for.
    const int i = cbxKikan->ItemIndex();
    if (i < 0 || !DM_MOSINFO)
        return 0;
    return DM_MOSINFO->AsInteger(i + FViewStartIdx, QStringLiteral("PROC_YM"));
}

void TFMAPTori2::btnOKClick()
{
    // At least one category is needed. With none ticked the focus goes to the first box, and
    // neither the record nor the stored choices change.
    if (!cbUri->Checked() && !cbNyukin->Checked() && !cbSire->Checked() && !cbSiharai->Checked()) {
        cbUri->SetFocus();
        return;
    }
    FAPTori2Rec.UriChecked = cbUri->Checked();
    FAPTori2Rec.NyukinChecked = cbNyukin->Checked();
    FAPTori2Rec.SireChecked = cbSire->Checked();
    FAPTori2Rec.SiharaiChecked = cbSiharai->Checked();
    FAPTori2Rec.ZeroPrint = cbZeroPrint->Checked();
    FAPTori2Rec.YYYYMM = GetSelectedProcYM();
    FAPTori2Rec.TotalChecked = rdbTori->Checked();
    // Stored before the month and the output right are checked, so the choices are remembered even
    // when the print is then refused.
    SaveTori2Options();
    if (FAPTori2Rec.YYYYMM == 0) {
        cbxKikan->SetFocus();
        return;
    }
    // Printing is an output of the menu: the user needs its output right.
    if (!CanOutputMenu(MenuString().isEmpty() ? QStringLiteral("E8_2") : MenuString())) {
        WarningMessage(QStringLiteral("印刷する権限がありません。"));
        return;
    }
    // A generic lambda lets both report classes share these steps; the pointer type is stripped to
    // name the class for unique_ptr. That pointer deletes the report at the end of the run, also
    // after an exception, so reports do not pile up under the dialog while it stays open.
    auto run = [this](auto* Report) {
        std::unique_ptr<std::remove_pointer_t<decltype(Report)>> r(Report);
        r->SetMenuString(MenuString());
        // For PDF output the count is set before the report runs, and it is taken from the same
        // record so that it fits what is then printed.
        if (IsPdfOutputMode())
            SetPdfReportCount(r->Get_PrintCount(FAPTori2Rec));
        r->Execute(true, FAPTori2Rec);
    };
    if (FAPTori2Rec.TotalChecked)
        run(TFMQBPR_001::Create<TFMPRTori2>(this));
    else
        run(TFMQBPR_001::Create<TFMPRTori>(this));
}

void TFMAPTori2::btnSkyPDFClick()
{
    BeginPdfOutput();
    try {
        btnOKClick();
    } catch (...) {
        // PDF output has to be ended on every way out, or a later normal print could still be
        // treated as PDF. An exception is passed on after that; the early returns in btnOKClick,
        // such as a missing month, reach the call below.
        EndPdfOutput();
        throw;
    }
    EndPdfOutput();
}

void TFMAPTori2::btnCancelClick()
{
    // Set again on cancel, as keys pressed while the dialog was open may have changed the last key
    // that Execute returns.
    SetLastKey(3);
    Close();
}
