/*
 * Lets the user choose how address labels are laid out, shows the choice in a small preview and
 * hands it to the label report. Execute keeps the code list, mode and sort order and loads the
 * stored print position, then opens the dialog, where FormShow restores the other choices from the
 * company settings. The radio buttons and the phone check box call ArrangePreview, so the preview
 * follows each choice. Both print buttons end in PrintLabels, which stores the choices for a real
 * print and reads the controls afresh for the report. Position and stretch live in the class as
 * decimals and in the printer record as whole tenths.
 */
#include "masters/QBPSATENA.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBPRATENA.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBPR_001.h"
#include "report/aaQrMgn.h"
#include "report/aaQrMgnDlg.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <cmath>
#include <memory>

namespace {

// FormShow reads and PrintLabels writes under this one section, so renaming it makes the
// remembered choices unreachable.
const QString kPsAtenaSection = QStringLiteral("TFMPSATENA");
// Key of the printer record; Execute loads and PrintLabels saves with the same value, which brings
// a changed position back at the next opening.
constexpr int kPsAtenaFormKind = 5;

} // namespace

TFMPSATENA::TFMPSATENA(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMPSATENA"));
    setProperty("QBClassName", QStringLiteral("TFMPSATENA"));
    SetClientSize(620, 420);
    grbPattern = new QGroupBox(QStringLiteral("印刷パターン"), this);
    grbPattern->setGeometry(8, 8, 300, 200);
    for (int i = 0; i < 3; ++i) {
        rabPattern[i] = new TssRadioButton(this, grbPattern);
        rabPattern[i]->SetName(QStringLiteral("rabPattern%1").arg(i + 1));
        // 0xFF11 is the full-width digit one, so i = 2 gives 0xFF13 and the caption ends in a
        // full-width 3.
        rabPattern[i]->SetCaption(QStringLiteral("印刷パターン") + QString(QChar(0xFF11 + i)));
        rabPattern[i]->SetBounds(12, 22 + i * 26, 140, 24);
        // A change of choice toggles two buttons, one off and one on; reacting to the one going on
        // arranges the preview once.
        QObject::connect(rabPattern[i], &QAbstractButton::toggled, this, [this](bool On) {
            if (On)
                ArrangePreview();
        });
    }
    // The preview of the label's arrangement.
    auto prev = [this](const QString& Text, int X, int Y) {
        auto* l = new TLabel(this, grbPattern);
        l->SetCaption(Text);
        l->SetBounds(X, Y, 120, 16);
        return l;
    };
    prev(QStringLiteral("〒 XXX-XXXX"), 160, 22);
    prev(QStringLiteral("住所１"), 160, 40);
    prev(QStringLiteral("住所２"), 160, 56);
    prev(QStringLiteral("住所３"), 160, 72);
    prev(QStringLiteral("商　号"), 166, 92);
    // These four are kept in members because ArrangePreview shows, moves or renames them; the
    // lines above stay as they are.
    lblPrevLine2 = prev(QStringLiteral("営業所名"), 166, 110);
    lblPrevLine3 = prev(QStringLiteral("代表者名"), 172, 128);
    lblPrevKeisyo = prev(QStringLiteral("敬称"), 250, 92);
    lblPrevTel = prev(QStringLiteral("TEL XXXXXXXXXXXXX"), 180, 150);
    grbSize = new QGroupBox(QStringLiteral("代表者名の文字サイズ"), this);
    grbSize->setGeometry(316, 8, 296, 60);
    rabSizeStd = new TssRadioButton(this, grbSize);
    rabSizeStd->SetCaption(QStringLiteral("通常（9ﾎﾟｲﾝﾄ）"));
    rabSizeStd->SetBounds(12, 24, 130, 24);
    rabSizeLarge = new TssRadioButton(this, grbSize);
    rabSizeLarge->SetCaption(QStringLiteral("大（12ﾎﾟｲﾝﾄ）"));
    rabSizeLarge->SetBounds(150, 24, 130, 24);
    grbKeisyo = new QGroupBox(QStringLiteral("敬称の種類"), this);
    grbKeisyo->setGeometry(316, 74, 296, 110);
    // The order is part of the stored data: Keisyo returns the index plus one, which goes to the
    // settings and the report, so a new entry in between would change the meaning of saved
    // numbers.
    const char16_t* ks[6] = {u"御中", u"様", u"先生", u"殿", u"なし", u"台帳に従う"};
    for (int i = 0; i < 6; ++i) {
        rabKeisyo[i] = new TssRadioButton(this, grbKeisyo);
        rabKeisyo[i]->SetName(QStringLiteral("rabKeisyo%1").arg(i + 1));
        rabKeisyo[i]->SetCaption(QString::fromUtf16(ks[i]));
        // Two rows of three: i = 4 falls in column 1 of row 1, at x = 106 and y = 60.
        rabKeisyo[i]->SetBounds(12 + (i % 3) * 94, 24 + (i / 3) * 36, 92, 24);
        QObject::connect(rabKeisyo[i], &QAbstractButton::toggled, this, [this](bool On) {
            if (On)
                ArrangePreview();
        });
    }
    chkTel = new TssCheckBox(this, this);
    chkTel->SetName(QStringLiteral("chkTel"));
    chkTel->SetCaption(QStringLiteral("電話番号を印刷する"));
    chkTel->SetBounds(16, 220, 240, 24);
    // Unticking must hide the phone line too, so here the state is not filtered as with the radio
    // buttons.
    QObject::connect(chkTel, &QAbstractButton::toggled, this, [this](bool) { ArrangePreview(); });
    chkMargin = new TssCheckBox(this, this);
    chkMargin->SetName(QStringLiteral("chkMargin"));
    chkMargin->SetCaption(QStringLiteral("余白を残さないように印刷する"));
    chkMargin->SetBounds(16, 250, 280, 24);
    auto* lblCopies = new TLabel(this, this);
    lblCopies->SetCaption(QStringLiteral("印刷部数"));
    lblCopies->SetBounds(324, 222, 70, 18);
    edtCopies = new TssEdit(this, this);
    edtCopies->SetName(QStringLiteral("edtCopies"));
    edtCopies->SetInputMode(imNumeric);
    edtCopies->SetMaxLenSeisu(3);
    edtCopies->SetMaxLenSyosu(0);
    edtCopies->SetMaxLenMoji(3);
    edtCopies->SetNumLimitMin(1);
    edtCopies->SetNumLimitMax(100);
    edtCopies->SetBounds(400, 218, 60, 24);
    // The arrows step the number typed in the box, within 1 to 100.
    updCopies = new TssUpDown(this, this);
    updCopies->SetName(QStringLiteral("updCopies"));
    updCopies->SetMin(1);
    updCopies->SetMax(100);
    updCopies->SetBounds(460, 218, 17, 24);
    updCopies->OnClick = [this](TObject*, TUDBtnType Button) {
        // An empty box reads as 0 and is raised to 1 before the step, so up gives 2 and down stays
        // at 1; at 100, up stays at 100.
        const int n = std::clamp(edtCopies->Text().trimmed().toInt(), 1, 100);
        edtCopies->SetText(QString::number(std::clamp(n + (Button == TUDBtnType::btNext ? 1 : -1), 1, 100)));
    };
    auto button = [this](const QString& Name, const QString& Caption, int X) {
        auto* b = new TssButton(this, this);
        b->SetName(Name);
        b->SetCaption(Caption);
        b->SetBounds(X, 372, 104, 32);
        return b;
    };
    btnPosition = button(QStringLiteral("btnPosition"), QStringLiteral("印字位置"), 8);
    btnTest = button(QStringLiteral("btnTest"), QStringLiteral("ﾃｽﾄﾌﾟﾘﾝﾄ"), 172);
    btnPrint = button(QStringLiteral("btnPrint"), QStringLiteral("印刷開始"), 396);
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("ｷｬﾝｾﾙ"), 508);
    btnPosition->OnClick = [this](TObject*) {
        TaaQrMargin mg;
        std::unique_ptr<TaaMarginSrchDialog> d(new TaaMarginSrchDialog(this));
        mg.SetForm(d.get());
        mg.SetTopMargin(PosY);
        mg.SetLeftMargin(PosX);
        mg.SetHorizontalStretch(StretchH);
        mg.SetVerticalStretch(StretchV);
        // The dialog works on its own values; they are taken over on the answer 1 and reach the
        // printer record with the next real print.
        if (mg.Execute() == 1) {
            PosY = mg.TopMargin();
            PosX = mg.LeftMargin();
            StretchH = mg.HorizontalStretch();
            StretchV = mg.VerticalStretch();
        }
    };
    btnTest->OnClick = [this](TObject*) { PrintLabels(true); };
    btnPrint->OnClick = [this](TObject*) {
        PrintLabels(false);
        btnCancel->SetFocus();
    };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMPSATENA::~TFMPSATENA()
{
    DoDestroy();
}

void TFMPSATENA::Execute(bool LK_TokuMode, const QStringList& LK_CodeList, int LK_Sort)
{
    // Set before ShowModal, because PrintLabels runs from the buttons while that call is still
    // active.
    FTokuMode = LK_TokuMode;
    FCodes = LK_CodeList;
    FSort = LK_Sort;
    TPrinter_Rec req, rec;
    req.KND_FORM = kPsAtenaFormKind;
    if (DMQB_MASTER)
        DMQB_MASTER->GetPrinter(req, rec);
    // The record holds tenths: 15 becomes 1.5. Dividing by 10.0 keeps the fraction that an integer
    // division would drop.
    PosX = Currency(rec.POSITION_X / 10.0);
    PosY = Currency(rec.POSITION_Y / 10.0);
    StretchH = Currency(rec.STRETCH_H / 10.0);
    StretchV = Currency(rec.STRETCH_V / 10.0);
    ShowModal();
}

// Answers 1 while no button is checked. FormShow can meet that case: it checks the honorific
// before the pattern, and that button's handler already asks for the pattern.
int TFMPSATENA::Pattern() const
{
    for (int i = 0; i < 3; ++i)
        if (rabPattern[i]->Checked())
            return i + 1;
    return 1;
}

int TFMPSATENA::Keisyo() const
{
    for (int i = 0; i < 6; ++i)
        if (rabKeisyo[i]->Checked())
            return i + 1;
    return 1;
}

void TFMPSATENA::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("宛名ラベル様式選択"));
    const QString p = ReadCompanyIni(kPsAtenaSection, QStringLiteral("PATTERN"));
    const int pattern = p == QLatin1String("2") ? 2 : p == QLatin1String("3") ? 3 : 1;
    const int k = ReadCompanyIni(kPsAtenaSection, QStringLiteral("KEISYO")).toInt();
    // Text that is no number converts to 0, and like a number outside 1 to 6 it selects the first
    // honorific; 6 selects index 5.
    rabKeisyo[(k >= 2 && k <= 6 ? k : 1) - 1]->SetChecked(true);
    chkTel->SetChecked(ReadCompanyIni(kPsAtenaSection, QStringLiteral("TEL")) == QLatin1String("1"));
    chkMargin->SetChecked(ReadCompanyIni(kPsAtenaSection, QStringLiteral("MARGIN")) == QLatin1String("1"));
    // The pattern has to be set before the size, since ArrangePreview puts the size back to
    // standard as long as pattern 3 is not checked.
    rabPattern[pattern - 1]->SetChecked(true);
    // Called directly as well, because checking a button that is already checked sends no toggled
    // signal.
    ArrangePreview();
    (ReadCompanyIni(kPsAtenaSection, QStringLiteral("SIZE")) == QLatin1String("12") && pattern == 3 ? rabSizeLarge : rabSizeStd)
        ->SetChecked(true);
    edtCopies->SetText(QStringLiteral("1"));
    rabPattern[pattern - 1]->SetFocus();
}

void TFMPSATENA::ArrangePreview()
{
    const int p = Pattern();
    // The large size belongs to pattern 3. Resetting it here also makes PrintLabels store 9 for
    // the other two patterns.
    if (p != 3)
        rabSizeStd->SetChecked(true);
    grbSize->setEnabled(p == 3);
    lblPrevLine2->setVisible(p >= 2);
    lblPrevLine2->SetCaption(p == 3 ? QStringLiteral("肩　書") : QStringLiteral("営業所名"));
    lblPrevLine3->setVisible(p == 3);
    // The honorific stands beside the last name line shown: 92, 110 and 128 are the heights of the
    // three lines.
    lblPrevKeisyo->move(250, p == 1 ? 92 : p == 2 ? 110 : 128);
    lblPrevTel->setVisible(chkTel->Checked());
}

bool TFMPSATENA::PrintLabels(bool Test)
{
    int copies = edtCopies->Text().trimmed().toInt();
    // The text is read raw, so the limits of the box are applied again: an empty box prints one
    // copy, 250 would print 100.
    copies = std::clamp(copies, 1, 100);
    if (!Test) {
        TPrinter_Rec req, rec;
        req.KND_FORM = kPsAtenaFormKind;
        if (DMQB_MASTER) {
            // The stored record is read first and then only partly overwritten, so its other
            // printer settings survive the write.
            DMQB_MASTER->GetPrinter(req, rec);
            rec.KND_FORM = kPsAtenaFormKind;
            // Rounding matters because the product may fall just short of a whole number: 22.9999
            // must be stored as 23, where a plain cast gives 22.
            rec.POSITION_X = int(std::lround(PosX.ToDouble() * 10));
            rec.POSITION_Y = int(std::lround(PosY.ToDouble() * 10));
            rec.STRETCH_H = int(std::lround(StretchH.ToDouble() * 10));
            rec.STRETCH_V = int(std::lround(StretchV.ToDouble() * 10));
            DMQB_MASTER->SetPrinter(rec);
        }
        WriteCompanyIni(kPsAtenaSection, QStringLiteral("PATTERN"), QString::number(Pattern()));
        WriteCompanyIni(kPsAtenaSection, QStringLiteral("SIZE"), rabSizeLarge->Checked() ? QStringLiteral("12") : QStringLiteral("9"));
        WriteCompanyIni(kPsAtenaSection, QStringLiteral("KEISYO"), QString::number(Keisyo()));
        WriteCompanyIni(kPsAtenaSection, QStringLiteral("TEL"), chkTel->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
        WriteCompanyIni(kPsAtenaSection, QStringLiteral("MARGIN"), chkMargin->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // The output right is asked after storing, so the choices of a real print are remembered even
    // when the output is refused.
    if (!CanOutputMenu(MenuString()))
        return false;
    if (OnRunReport)
        return OnRunReport(Test, Test ? 1 : copies);
    std::unique_ptr<TFMPRATENA> r(TFMQBPR_001::Create<TFMPRATENA>(this));
    r->SetMenuString(MenuString());
    // The report takes the size as 1 or 2, while the settings hold it as 9 or 12. A test run is
    // one copy whatever the box says.
    return r->Execute(FTokuMode, FCodes, FSort, Pattern(), Keisyo(), Test ? 1 : copies, chkTel->Checked(),
                      rabSizeLarge->Checked() ? 2 : 1, chkMargin->Checked(), PosX, PosY, Test, StretchH, StretchV);
}
