/*
 * Prints payment forms, one record of kind 3 to a sheet. Execute collects the record indexes in
 * Printed, reads the style row, the company ini settings and the printer record, and then runs the
 * report. The base class calls FillSheet before each band prints; it blanks the labels and passes
 * the matching record to FillForm. The style texts (Sub1, Sub2, Otln) and the print switches are
 * members loaded once per run, so they are the same on each sheet, while the rest comes from the
 * record. The list behind DM must not change while the report runs.
 */
#include "documents/QBPRHARAIKOMI.h"

#include "core/QBMasterRecords.h"
#include "documents/TDMQBSTFURIKOMI.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

TFMQBPRHARAIKOMI::TFMQBPRHARAIKOMI(TComponent* AOwner) : TFMQBPRFixedForm(AOwner, 185.2, 150.0)
{
    SetName(QStringLiteral("FMQBPRHARAIKOMI"));
    qrpBase->ReportTitle = QStringLiteral("払込取扱票");
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poPortrait);
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::Custom);
    qrpBase->Page()->ReadValues({0, 1500, 0, 1852, 0, 0, 0});
    // Overrides the band height the base constructor derived from the sheet, (150.0 - 0.5) * 10 =
    // 1495, with 1124, that is 112.4 mm. The width stays 185.2 mm.
    qbndSheet->Size()->ReadValues({1124, 1852});
    const QString m = MinchoFace();
    const QString ocr = OcrFace();
    const auto L = TAlignment::taLeftJustify;
    lbKancho = LblCentre(QStringLiteral("lbKancho"), 23.2, 9.8, 20.0, 9, m);
    lbKz1L = Lbl(QStringLiteral("lbKz1L"), 9.3, 19.1, 26.0, 11, L, ocr);
    lbKz2L = Lbl(QStringLiteral("lbKz2L"), 37.0, 19.1, 7.0, 11, L, ocr);
    lbKz3L = Lbl(QStringLiteral("lbKz3L"), 45.2, 19.1, 34.0, 11, L, ocr);
    lbKz1R = Lbl(QStringLiteral("lbKz1R"), 141.3, 19.1, 26.0, 11, L, ocr);
    lbKz2R = Lbl(QStringLiteral("lbKz2R"), 169.3, 19.1, 7.0, 11, L, ocr);
    lbKz3R = Lbl(QStringLiteral("lbKz3R"), 146.6, 30.2, 34.0, 11, L, ocr);
    lbGakL = LblRight(QStringLiteral("lbGakL"), 125.7, 19.1, 40.0, 11, ocr);
    lbGakR = LblRight(QStringLiteral("lbGakR"), 181.8, 50.8, 40.0, 11, ocr);
    lbSub1L = Lbl(QStringLiteral("lbSub1L"), 13.2, 26.2, 70.0, 9, L, m);
    lbSub2L = Lbl(QStringLiteral("lbSub2L"), 13.2, 30.4, 70.0, 9, L, m);
    // The right-hand part repeats texts of the left in less room: 7 points and 38.4 mm here,
    // against 9 points and 70 mm for lbSub1L. That is why the two sides have limits of their own
    // in FillForm.
    lbSub1R = Lbl(QStringLiteral("lbSub1R"), 139.7, 39.2, 38.4, 7, L, m);
    lbSub2R = Lbl(QStringLiteral("lbSub2R"), 139.7, 42.3, 38.4, 7, L, m);
    const double otTop[5] = {36.0, 40.0, 43.9, 47.9, 51.9};
    for (int i = 0; i < 5; ++i)
        lbOtln[i] = Lbl(QStringLiteral("lbOtln%1").arg(i + 1), 16.1, otTop[i], 100.0, 9, L, m);
    lbCode = Lbl(QStringLiteral("lbCode"), 16.1, 56.1, 18.0, 9, L, m);
    lbClose = Lbl(QStringLiteral("lbClose"), 35.2, 56.1, 60.0, 9, L, m);
    lbPost = Lbl(QStringLiteral("lbPost"), 22.5, 60.3, 19.3, 9, L, m);
    lbAdd1L = Lbl(QStringLiteral("lbAdd1L"), 16.1, 65.9, 100.0, 9, L, m);
    lbAdd2L = Lbl(QStringLiteral("lbAdd2L"), 16.1, 70.1, 100.0, 9, L, m);
    lbAdd1R = Lbl(QStringLiteral("lbAdd1R"), 140.5, 63.5, 40.0, 7, L, m);
    lbAdd2R = Lbl(QStringLiteral("lbAdd2R"), 140.5, 67.7, 40.0, 7, L, m);
    lbNameL = Lbl(QStringLiteral("lbNameL"), 16.1, 79.4, 80.0, 9, L, m);
    lbNameR = Lbl(QStringLiteral("lbNameR"), 140.5, 72.0, 40.0, 7, L, m);
    lbBranchL = Lbl(QStringLiteral("lbBranchL"), 16.1, 83.6, 80.0, 9, L, m);
    lbBranchR = Lbl(QStringLiteral("lbBranchR"), 140.5, 76.2, 40.0, 7, L, m);
    lbTel = Lbl(QStringLiteral("lbTel"), 35.2, 88.1, 45.0, 9, L, m);
}

TFMQBPRHARAIKOMI::~TFMQBPRHARAIKOMI()
{
    DoDestroy();
}

// Cuts the number at fixed positions and drops the characters at indexes 5 and 7, where separators
// stand: "12345-6-7890123" gives "12345", "6" and "7890123". A number written without separators
// would lose digits. Input that is too short gives shorter or empty pieces, as QString::mid does
// not fail.
QString TFMQBPRHARAIKOMI::KouzaPiece(const QString& KouzaNo, int Piece)
{
    switch (Piece) {
    case 1:
        return KouzaNo.mid(0, 5);
    case 2:
        return KouzaNo.mid(6, 1);
    case 3:
        return KouzaNo.mid(8, 7);
    default:
        return QString();
    }
}

// Writes the closing date in the Japanese era calendar. Zero or a negative value means no date and
// gives an empty text.
QString TFMQBPRHARAIKOMI::CloseText(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    try {
        return FormatWareki(QStringLiteral("ggg\" \"ze\"年 \"zm\"月 \"zd\"日分\""), YmdToDate(Ymd));
    } catch (const std::exception&) {
        // A date that cannot be converted leaves the label empty instead of ending the whole print
        // through the handler in Execute.
        return QString();
    }
}

// Needed before each FillForm, which skips the account, the amount or the branch when its switch
// is off and would otherwise leave the previous text standing.
void TFMQBPRHARAIKOMI::ClearForm()
{
    for (TssQRLabel* l : {lbKancho, lbKz1L, lbKz2L, lbKz3L, lbKz1R, lbKz2R, lbKz3R, lbGakL, lbGakR, lbSub1L, lbSub2L,
                          lbSub1R, lbSub2R, lbOtln[0], lbOtln[1], lbOtln[2], lbOtln[3], lbOtln[4], lbCode, lbClose,
                          lbPost, lbAdd1L, lbAdd2L, lbAdd1R, lbAdd2R, lbNameL, lbNameR, lbBranchL, lbBranchR, lbTel})
        l->SetCaption(QString());
}

void TFMQBPRHARAIKOMI::FillForm(const TFurikomi_Rec& R)
{
    // Only the value 1 turns the account on; the same holds for the amount below.
    if (IsPrtKoza == 1) {
        const QString k = QBFixedText(R.Kouza_No);
        lbKancho->SetCaption(QBFixedText(R.Kancho_Nm));
        lbKz1L->SetCaption(KouzaPiece(k, 1));
        lbKz2L->SetCaption(KouzaPiece(k, 2));
        lbKz3L->SetCaption(KouzaPiece(k, 3));
        lbKz1R->SetCaption(KouzaPiece(k, 1));
        lbKz2R->SetCaption(KouzaPiece(k, 2));
        lbKz3R->SetCaption(KouzaPiece(k, 3));
    }
    if (IsPrtKingaku == 1) {
        const QString g = TDMQBSTFURIKOMI::PadAmount(QBFixedText(R.Kingaku_Text));
        lbGakL->SetCaption(g);
        lbGakR->SetCaption(g);
    }
    // One text is tested against both sides. At 35 bytes it keeps its design place on the left
    // (limit 38) but is squeezed into 38.4 mm on the right (limit 32).
    FitText(lbSub1L, Sub1, ByteLength(Sub1) > 38, 60.6);
    FitText(lbSub2L, Sub2, ByteLength(Sub2) > 38, 60.6);
    FitText(lbSub1R, Sub1, ByteLength(Sub1) > 32, 38.4);
    FitText(lbSub2R, Sub2, ByteLength(Sub2) > 32, 38.4);
    for (int i = 0; i < 5; ++i)
        lbOtln[i]->SetCaption(Otln[i]);
    lbCode->SetCaption(ZeroPadNumber(R.Cstm_CD, 6));
    lbClose->SetCaption(CloseText(R.Close_Ymd));
    const QString post = QBFixedText(R.PostNo);
    // Counted in characters, as is the telephone number below, whereas names and addresses are
    // measured in bytes.
    FitText(lbPost, post, post.size() > 12, 19.3);
    const QString a1 = QBFixedText(R.Address1), a2 = QBFixedText(R.Address2), nm = QBFixedText(R.Cstm_Nm),
                  br = QBFixedText(R.Branch_Nm);
    lbAdd1L->SetCaption(a1);
    lbAdd2L->SetCaption(a2);
    lbNameL->SetCaption(nm);
    // Over 30 bytes the text is squeezed into 36 mm, less than the 40 mm of the design. The
    // left-hand address has no limit and is set as it is.
    FitText(lbAdd1R, a1, ByteLength(a1) > 30, 36.0);
    FitText(lbAdd2R, a2, ByteLength(a2) > 30, 36.0);
    FitText(lbNameR, nm, ByteLength(nm) > 30, 36.0);
    if (PrtBranch) {
        lbBranchL->SetCaption(br);
        FitText(lbBranchR, br, ByteLength(br) > 30, 36.0);
    }
    const QString tel = QBFixedText(R.Tel_No);
    FitText(lbTel, tel, tel.size() > 20, 32.0);
}

void TFMQBPRHARAIKOMI::FillSheet(int Sheet)
{
    ClearForm();
    // Sheet indexes Printed, which in turn indexes the list: for kinds 1, 3, 3 Printed is {1, 2},
    // and sheet 0 shows list record 1. Out of range, the sheet stays blank.
    if (Sheet >= 0 && std::size_t(Sheet) < Printed.size())
        FillForm(DM->List_Furikomi[std::size_t(Printed[std::size_t(Sheet)])]);
}

void TFMQBPRHARAIKOMI::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPRFixedForm::qrpBaseCancelPrint(Sender);
    // Checked by Execute after PrintReport, so a cancelled run returns 3.
    FCancelled = true;
}

Word TFMQBPRHARAIKOMI::Execute(TDMQBSTFURIKOMI* M)
{
    DM = M;
    FCancelled = false;
    Printed.clear();
    if (!M)
        return 3;
    for (int i = 0; i < int(M->List_Furikomi.size()); ++i)
        if (M->List_Furikomi[std::size_t(i)].Knd_Yokin == 3)
            Printed.push_back(i);
    // Cleared before the query, so a missing connection or style row prints neither amount nor
    // account, and no texts of an earlier run.
    IsPrtKingaku = IsPrtKoza = 0;
    Sub1.clear();
    Sub2.clear();
    for (QString& o : Otln)
        o.clear();
    try {
        if (TFDConnection* C = FDManager()->FindConnection(DMConnectionName())) {
            TFDQuery Q;
            Q.Connection = C;
            Q.SQL->SetText(QStringLiteral("SELECT IS_HARA_PRT_KINGAKU, IS_HARA_PRT_KOZA, HARA_JISYA_NM1, HARA_JISYA_NM2, "
                                          "HARA_OTLN1, HARA_OTLN2, HARA_OTLN3, HARA_OTLN4, HARA_OTLN5 FROM QB_PRTSTYLE "
                                          "WHERE REC_NO = :R"));
            Q.ParamByName(QStringLiteral("R"))->SetAsInteger(M->Is_Test ? M->TestRecNo : 0);
            Q.Open();
            if (!Q.Eof()) {
                IsPrtKingaku = Q.FieldByName(QStringLiteral("IS_HARA_PRT_KINGAKU"))->AsInteger;
                IsPrtKoza = Q.FieldByName(QStringLiteral("IS_HARA_PRT_KOZA"))->AsInteger;
                Sub1 = Q.FieldByName(QStringLiteral("HARA_JISYA_NM1"))->AsString;
                Sub2 = Q.FieldByName(QStringLiteral("HARA_JISYA_NM2"))->AsString;
                // Columns are numbered from 1 and the array from 0: HARA_OTLN1 goes to Otln[0].
                for (int i = 0; i < 5; ++i)
                    Otln[i] = Q.FieldByName(QStringLiteral("HARA_OTLN%1").arg(i + 1))->AsString;
            }
        }
        // When LayoutGiven is set, Landscape and PrtBranch keep the values they already hold and
        // the ini is not read.
        if (!LayoutGiven) {
            Landscape = ReadCompanyIni(QStringLiteral("FMQBAPSeikyu"), QStringLiteral("PRT_HARA_ORIENTATION"))
                        == QLatin1String("V");
            PrtBranch = ReadCompanyIni(QStringLiteral("FMQBAPSeikyu"), QStringLiteral("IsPrt_Branch_Harai"))
                        == QLatin1String("1");
        }
        // Only landscape changes the page here; otherwise the page set in the constructor stays.
        // The 1124 equals the band height set there.
        if (Landscape) {
            qrpBase->Page()->SetOrientation(TPrinterOrientation::poLandscape);
            qrpBase->Page()->ReadValues({0, 1852, 0, 1124, 0, 0, 0});
        }
        // Kind 4 gives these forms an offset and printer apart from those of the transfer request
        // forms, which use kind 3.
        ApplyPrinterRecord(4, M->Is_Test, M->TestRecNo, M->TestLayoutSeq);
        ClearForm();
        // An empty selection returns the same 3 as a cancel or a failure, so the caller cannot
        // tell them apart by the result.
        if (Printed.empty())
            return 3;
        const bool ok = PrintReport();
        // 13 needs both a successful PrintReport and no cancel.
        return ok && !FCancelled ? 13 : 3;
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
        return 3;
    }
}
