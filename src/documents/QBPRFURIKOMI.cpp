/*
 * Prints a transfer list two records to a sheet. Execute picks the records, loads the style, the
 * own-company data and the printer record, then starts the report. While it runs, the base class
 * compares its sheet counter with SheetCount and calls FillSheet, which blanks both forms and
 * fills them through FillForm. Printed joins the two phases: it holds indexes into
 * DM->List_Furikomi, so that list must stay unchanged while the report runs. The labels are built
 * once in the constructor and reused for each sheet.
 */
#include "documents/QBPRFURIKOMI.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/TDMQBSTFURIKOMI.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "util/ssStrUtils.h"

TFMQBPRFURIKOMI::TFMQBPRFURIKOMI(TComponent* AOwner) : TFMQBPRFixedForm(AOwner, 297.0, 210.0)
{
    SetName(QStringLiteral("FMQBPRFURIKOMI"));
    qrpBase->ReportTitle = QStringLiteral("振込依頼書");
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poLandscape);
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::A4);
    // These values are tenths of a millimetre, while the base constructor above takes the same
    // sheet in millimetres.
    qrpBase->Page()->ReadValues({0, 2100, 0, 2970, 0, 0, 0});
    const QString m = MinchoFace();
    const QString ocr = OcrFace();
    const auto L = TAlignment::taLeftJustify;
    for (int i = 0; i < 2; ++i) {
        // Both forms share one set of coordinates, the second shifted down by kLowerTop: lbGakL1
        // sits at 26.4 mm and lbGakL2 at 26.4 + 104.8 = 131.2 mm.
        const double t = i == 0 ? 0.0 : kLowerTop;
        const QString n = QString::number(i + 1);
        auto nm = [&n](const char* b) { return QString::fromLatin1(b) + n; };
        TForm& f = Forms[std::size_t(i)];
        f.lbGakL = LblRight(nm("lbGakL"), 81.7, t + 26.4, 40.0, 11, ocr);
        f.lbGakR = LblRight(nm("lbGakR"), 241.8, t + 26.9, 40.0, 11, ocr);
        f.lbBankL = Lbl(nm("lbBankL"), 35.7, t + 34.3, 42.0, 9, L, m);
        f.lbBankR = Lbl(nm("lbBankR"), 112.9, t + 27.7, 60.0, 11, L, m);
        f.lbKindL = LblCentre(nm("lbKindL"), 42.7, t + 40.2, 19.3, 9, m);
        f.lbKindR = LblCentre(nm("lbKindR"), 125.8, t + 36.5, 19.3, 11, m);
        f.lbKouzaL = LblCentre(nm("lbKouzaL"), 70.7, t + 40.2, 16.1, 9, m);
        f.lbKouzaR = LblCentre(nm("lbKouzaR"), 159.4, t + 36.5, 40.0, 11, m);
        f.lbUketoriR = Lbl(nm("lbUketoriR"), 122.2, t + 43.9, 80.0, 9, L, m);
        f.lbJNameL = Lbl(nm("lbJNameL"), 26.9, t + 48.1, 51.1, 9, L, m);
        f.lbJNameR = Lbl(nm("lbJNameR"), 110.8, t + 48.4, 63.8, 9, L, m);
        f.lbJAdd1R = Lbl(nm("lbJAdd1R"), 110.8, t + 52.1, 80.0, 9, L, m);
        f.lbJAdd2R = Lbl(nm("lbJAdd2R"), 110.8, t + 55.8, 80.0, 9, L, m);
        f.lbJTelR = Lbl(nm("lbJTelR"), 126.4, t + 59.5, 60.0, 9, L, m);
        f.lbCodeL = Lbl(nm("lbCodeL"), 26.1, t + 54.5, 20.0, 9, L, m);
        f.lbCodeR = Lbl(nm("lbCodeR"), 113.5, t + 68.2, 20.0, 9, L, m);
        f.lbKanaL = Lbl(nm("lbKanaL"), 26.1, t + 57.6, 60.0, 9, L, m);
        f.lbKanaR = Lbl(nm("lbKanaR"), 121.9, t + 74.6, 60.0, 9, L, m);
        f.lbNameL = Lbl(nm("lbNameL"), 26.1, t + 61.6, 60.0, 9, L, m);
        f.lbNameR = Lbl(nm("lbNameR"), 110.8, t + 79.1, 70.0, 9, L, m);
        f.lbAdd1R = Lbl(nm("lbAdd1R"), 110.8, t + 82.2, 80.0, 9, L, m);
        f.lbAdd2R = Lbl(nm("lbAdd2R"), 110.8, t + 85.4, 80.0, 9, L, m);
        f.lbTelR = Lbl(nm("lbTelR"), 127.5, t + 88.8, 60.0, 9, L, m);
    }
}

TFMQBPRFURIKOMI::~TFMQBPRFURIKOMI()
{
    DoDestroy();
}

// Blanks each label of one form. FillForm leaves the amounts alone when they are not to print, so
// without this step they would keep the text of an earlier run or sheet. Place must be 0 or 1, as
// it indexes Forms directly.
void TFMQBPRFURIKOMI::ClearForm(int Place)
{
    const TForm& f = Forms[std::size_t(Place)];
    for (TssQRLabel* l : {f.lbGakL, f.lbGakR, f.lbBankL, f.lbBankR, f.lbKindL, f.lbKindR, f.lbKouzaL, f.lbKouzaR,
                          f.lbUketoriR, f.lbJNameL, f.lbJNameR, f.lbJAdd1R, f.lbJAdd2R, f.lbJTelR, f.lbCodeL,
                          f.lbCodeR, f.lbKanaL, f.lbKanaR, f.lbNameL, f.lbNameR, f.lbAdd1R, f.lbAdd2R, f.lbTelR})
        l->SetCaption(QString());
}

void TFMQBPRFURIKOMI::FillForm(int Place, const TFurikomi_Rec& R)
{
    const TForm& f = Forms[std::size_t(Place)];
    const double t = Place == 0 ? 0.0 : kLowerTop;
    if (IsPrtKingaku == 1) {
        const QString g = TDMQBSTFURIKOMI::PadAmount(QBFixedText(R.Kingaku_Text));
        f.lbGakL->SetCaption(g);
        f.lbGakR->SetCaption(g);
    }
    const QString bank = QBFixedText(R.Bank_Nm);
    // The same name has a separate limit on each part of the form. Over 26 bytes the left label is
    // squeezed into 42.3 mm and also moves from 35.7 to 36.2 mm; the right one allows 32 bytes and
    // keeps its left edge.
    FitText(f.lbBankL, bank, ByteLength(bank) > 26, 42.3, 36.2);
    FitText(f.lbBankR, bank, ByteLength(bank) > 32, 60.9);
    const QString kind = DMQB_MASTER ? DMQB_MASTER->KouzaName(R.Knd_Yokin) : QString();
    f.lbKindL->SetCaption(kind);
    f.lbKindR->SetCaption(kind);
    const QString kouza = QBFixedText(R.Kouza_No);
    // This limit counts characters, not bytes. Up to 10 characters stay centred on 70.7 mm; a
    // longer number is squeezed into 16.1 mm from 62.6 mm.
    FitText(f.lbKouzaL, kouza, kouza.size() > 10, 16.1, 62.6);
    f.lbKouzaR->SetCaption(kouza);
    f.lbUketoriR->SetCaption(QBFixedText(R.Uketori_Kana));
    FitText(f.lbJNameL, JisyaNm, ByteLength(JisyaNm) > 32, 51.1);
    FitText(f.lbJNameR, JisyaNm, ByteLength(JisyaNm) > 40, 63.8);
    f.lbJAdd1R->SetCaption(JisyaAdd1);
    f.lbJAdd2R->SetCaption(JisyaAdd2);
    // The prefix is added only to a number that is not blank, so it does not print alone.
    f.lbJTelR->SetCaption(JisyaTel.trimmed().isEmpty() ? QString() : QStringLiteral("(電話)") + JisyaTel);
    const QString code = ZeroPadNumber(R.Cstm_CD, 6);
    f.lbCodeL->SetCaption(code);
    f.lbCodeR->SetCaption(code);
    f.lbKanaL->SetCaption(QBFixedText(R.Irai_Kana));
    f.lbKanaR->SetCaption(QBFixedText(R.Irai_Kana));
    f.lbNameL->SetCaption(QBFixedText(R.Cstm_Nm));
    f.lbNameR->SetCaption(QBFixedText(R.Cstm_Nm));
    f.lbAdd1R->SetCaption(QBFixedText(R.Address1));
    f.lbAdd2R->SetCaption(QBFixedText(R.Address2));
    const QString tel = QBFixedText(R.Tel_No);
    f.lbTelR->SetCaption(tel.trimmed().isEmpty() ? QString() : QStringLiteral("(電話)") + tel);
    (void)t;
}

void TFMQBPRFURIKOMI::FillSheet(int Sheet)
{
    ClearForm(0);
    ClearForm(1);
    for (int p = 0; p < 2; ++p) {
        // Sheet 1 takes Printed[2] and Printed[3]. With three records SheetCount gives (3 + 1) / 2
        // = 2, and index 3 fails the test below, so the lower form of the last sheet stays blank.
        const std::size_t i = std::size_t(Sheet * 2 + p);
        if (i < Printed.size())
            FillForm(p, DM->List_Furikomi[std::size_t(Printed[i])]);
    }
}

void TFMQBPRFURIKOMI::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPRFixedForm::qrpBaseCancelPrint(Sender);
    // Remembered here because Execute must return 3 after a cancel even if PrintReport reports
    // success.
    FCancelled = true;
}

Word TFMQBPRFURIKOMI::Execute(TDMQBSTFURIKOMI* M)
{
    // FillSheet reads the records through this pointer later, during printing.
    DM = M;
    FCancelled = false;
    Printed.clear();
    if (!M)
        return 3;
    for (int i = 0; i < int(M->List_Furikomi.size()); ++i) {
        const int k = M->List_Furikomi[std::size_t(i)].Knd_Yokin;
        // Kinds 3 and 4 are left out. The index is stored rather than the record, so for kinds 1,
        // 3, 2 Printed becomes {0, 2}.
        if (k != 3 && k != 4)
            Printed.push_back(i);
    }
    // Reset first, so that without a connection or a style row no amount and no company name
    // print, rather than those of an earlier run.
    IsPrtKingaku = 0;
    JisyaNm.clear();
    try {
        if (TFDConnection* C = FDManager()->FindConnection(DMConnectionName())) {
            TFDQuery Q;
            Q.Connection = C;
            Q.SQL->SetText(QStringLiteral("SELECT IS_FURI_PRT_KINGAKU, FURI_JISYA_NM1 FROM QB_PRTSTYLE WHERE REC_NO = :R"));
            // A test print reads the style row under TestRecNo; a real one reads row 0.
            Q.ParamByName(QStringLiteral("R"))->SetAsInteger(M->Is_Test ? M->TestRecNo : 0);
            Q.Open();
            if (!Q.Eof()) {
                IsPrtKingaku = Q.FieldByName(QStringLiteral("IS_FURI_PRT_KINGAKU"))->AsInteger;
                JisyaNm = Q.FieldByName(QStringLiteral("FURI_JISYA_NM1"))->AsString;
            }
        }
        if (DM_CTRLINFO) {
            DM_CTRLINFO->Refresh();
            JisyaAdd1 = DM_CTRLINFO->AsString(QStringLiteral("ADDRESS1"));
            JisyaAdd2 = DM_CTRLINFO->AsString(QStringLiteral("ADDRESS2"));
            JisyaTel = DM_CTRLINFO->AsString(QStringLiteral("PHONENO"));
        }
        // Must come before PrintReport, since it sets the offset and may switch the printer. It
        // also runs when no record is left to print.
        ApplyPrinterRecord(3, M->Is_Test, M->TestRecNo, M->TestLayoutSeq);
        ClearForm(0);
        ClearForm(1);
        if (Printed.empty())
            return 3;
        const bool ok = PrintReport();
        return ok && !FCancelled ? 13 : 3;
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
        return 3;
    }
}
