#pragma once
// TFMQBPR_021: the base of the three fixed invoice documents (cover, totals
// and detailed invoice) on A4 portrait. It holds what an invoice prints
// apart from its lines: the cover block (addressee, own company, title,
// code, dates, staff and the amounts with up to three tax-rate rows) and
// the message block (bank accounts, transfer message, invoice message,
// certificate box, seal caption), both filled from one invoice record as
// the invoice engine prepared it.
//
// The detailed and totals documents print the cover block as page header
// and the message block as page footer of every page (PageBands true); the
// cover invoice prints both per record, two invoices to a sheet.
//
// The print set-up of the three documents is RunPrint: printer and overlay
// side by copy kind, the form overlay on plain paper or in preview, the
// offset and stretch of pre-printed paper, the colour overlay.
#include "documents/invoices/QBDMSEIKYU.h"
#include "report/QBPR_001.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TFMQBPR_021 : public TFMQBPR_001 {
public:
    TFMQBPR_021(TComponent* AOwner, bool PageBands, int CoverHeight, int MessageHeight);
    ~TFMQBPR_021() override;

    // ---- components ----
    TssQRImage* qimgSeikyuu_Kagami;
    TssQRBand* ssQRBand1; // cover block
    TssQRCustomBand* ssQRBand2; // message block
    // cover block
    TssQRLabel *lblSeikyuuCode, *lblPageCount, *lblSeikyuusyo, *lblSeikyuubi, *lblSeikyuuKikan;
    TssQRLabel *lblYuubin_Atena, *lblJuusyo1_Atena, *lblJuusyo2_Atena, *lblJuusyo3_Atena, *lblSyougou_Atena,
        *lblJigyousyoMei, *lblKeisyou_Ue, *lblKeisyou_Sita, *lblTel_Atena, *lblTelNo_Atena, *lblAisatuHeader;
    TssQRLabel *lblSyougou_Jisya1, *lblSyougou_Jisya2, *lblYakusyoku, *lblDaihyousyaMei, *lblYuubin_Jisya,
        *lblJuusyo1_Jisya, *lblJuusyo2_Jisya, *lblTel_Jisya, *lblTelNo_Jisya, *lblFax_Jisya, *lblFaxNo_Jisya;
    TssQRLabel *lbTan_Midasi, *lbTan_Name, *LblKagamiMongon, *lblKagamiMessage, *lblBessiMeisaiCount;
    // amounts block
    TssQRLabel *lblZenkaiSeikyuu, *lblNyuukin, *lblNyuukin_Nebiki, *lblKakko_Mae02, *lblKakko_Ato02, *lblKurikosi,
        *lblKonkaiSeikyuu;
    // Rate rows: 0 upper (_Joudan), 1 middle (_Tyuudan), 2 lower (_Gedan).
    struct TRateRow {
        TssQRLabel *Housyu, *NebikiModori, *Syoukei, *SyouhiZei, *Goukei, *KakkoL, *KakkoR;
    };
    TRateRow Rows[3];
    // message block
    TssQRLabel* lblFurikomiMessage;
    TssQRLabel *lblGinkoNo[3], *lblGinkouMei[3], *lblKouza[3];
    TssQRLabel* lblAisatuFooter;
    TssQRShape* spSyouhyou;
    TssQRLabel *lblSyouhyou, *lblOuin1;

    // ---- operations ----
    void PrintKagami(const TBilList_Rec& R);
    void KagamiClear();
    void PrintKagamiKingaku(const TBilList_Rec& R);
    void PrintKagamiKingakuClear();
    void Print_Junbi(const TBilList_Rec& R);
    void Change_FontName(const QString& FontName);

    // ---- texts of the form (shared with the tests) ----
    // "#,0".
    static QString KingakuText(Currency Value);
    // 'gggze"年"zm"月"zd"日"'; empty for 0 or no date.
    static QString SeikyuDateText(int Ymd);
    // The billing period "(start～date)".
    static QString KikanText(int StartYmd, int DateYmd);
    // The point size of the bank names by the longest in Shift-JIS bytes.
    static int BankNameFontSize(const QStringList& Names);
    // The pitch of an address line: -1 at exactly 40 bytes, else 0.
    static int AddressPitch(const QString& Line);
    // The title of a copy kind (Sofu, Hikae/HikaeOnly, Kari) with overlay
    // (or in preview) or on pre-printed paper.
    static QString TitleText(TKbnPrint Kind, bool WithOverlay);
    // The honorific of a kind (the master's text when a master module runs).
    static QString KeisyoText(int Kind);

    // Whether the form prints with its overlay (preview or the flag).
    bool WithOverlay() const { return FWithOverlay; }
    // The cover title and certificate box of a copy kind (Part of every
    // document's page set-up).
    void SetTitleAndShohyo(TKbnPrint Kind, bool WithOverlay, const TBilList_Rec& R);

    // The folder of the three form overlays (the program's EMF folder).
    static QString OverlayFolder();
    // Replaces the overlay folder (tests); empty: the program's.
    static void SetOverlayFolder(const QString& Folder);

    Word RetKey = 0;

protected:
    // Steps 1-7 of the print set-up; KariSide: the provisional invoice uses
    // the office-copy side (true) or the sent side. Headings: the labels
    // that imitate the overlay colour.
    Word RunPrint(TDMQBDMSEIKYU* E, const TLayoutRec& Layout, const QString& OverlayName, bool KariOnHikaeSide,
                  const std::vector<TssQRLabel*>& Headings);
    // Line fonts of the document (after Print_Junbi at start and per
    // invoice of history runs).
    virtual void SetLineFonts(const TBilList_Rec&) {}
    void qrpBaseCancelPrint(TObject* Sender) override;

    TssQRLabel* Lab(TssQRControl* Parent, const QString& Name, const QString& Caption, int Left, int Top, int Width,
                    int Size, TAlignment Align, bool Data = true);
    static void SetFontSize(TssQRLabel* L, int Size);
    // Whether the run reloads fonts per invoice ("RIREKI", "INSATU").
    static bool PerInvoiceFonts(const TDMQBDMSEIKYU* E);
    // Starts a page of the line-form invoices. When the current invoice's
    // lines are used up (LinesDone) moves on to the next invoice, reloading
    // its fonts where the run asks for it, and calls Load with its index;
    // false when no invoice is left. Then prints the cover block, its
    // amounts on an invoice's first page only, and the overlay headings
    // (Titles sets the document's own column headings for an overlay).
    bool BeginLinePage(bool LinesDone, int& InvoiceIdx, int& PageCnt, const std::function<void(int)>& Load,
                       TssQRLabel* MongonLabel, const std::function<void(bool Overlay)>& Titles);

    TDMQBDMSEIKYU* DMQBSEIKYU = nullptr;
    TLayoutRec LayoutRec;
    TBilList_Rec P_List_Rec;
    int SV_Index = -1;
    bool FWithOverlay = true;
    // Message block design height (the cover invoice changes it).
    int FMessageHeight = 140;
    void SetMessageHeight(int Height);
};
