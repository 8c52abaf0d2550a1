/*
 * Supplies the data names and bands that a layout of a given kind can use, and translates between
 * internal names and the Japanese names shown to the user. The fixed tables below hold the raw
 * rows; Build picks the ones for the kind, style and mode, puts prefixes on the shared blocks and
 * fills two lists. The lookups search those lists, so Build has to run first and again whenever
 * the kind, style or mode changes. AdjustDataName does not use the lists: it works from the
 * settings Build kept and from its own tables.
 */
#include "designer/QBDesignDataNames.h"

#include <initializer_list>

namespace {

// One-letter aliases that keep the table rows short. Text is the default type, so S is written out
// only where the maker flag has to follow it.
constexpr TDataType S = TDataType::tdtString;
constexpr TDataType D = TDataType::tdtDate;
constexpr TDataType N = TDataType::tdtNumeric;

// One row of a table: its texts, its type, and whether only maker mode
// offers it.
struct TNameRow {
    // The internal name, without its prefix in the blocks that several parties or kinds share.
    // Build puts the prefix in front.
    const char16_t* Name;
    // The name shown to the user, likewise without the party's prefix in the shared blocks.
    const char16_t* Dsp;
    // Rows that leave the type out are text.
    TDataType Type = S;
    // Such rows are left out of the list outside maker mode, so there a lookup by either name does
    // not find them.
    bool MakerOnly = false;
};
using TNameRows = std::initializer_list<TNameRow>;

// The partner's block: customer, billing party or the billed customer.
const TNameRows kPartner = {
    {u"POSTNO", u"郵便番号"},
    {u"ADDRESS1", u"住所１"},
    {u"ADDRESS2", u"住所２"},
    {u"ADDRESS3", u"住所３"},
    {u"CSTM_CD", u"コード", N},
    {u"CSTM_NM", u"名"},
    {u"BRANCH_NM", u"営業所名"},
    {u"KEISHO_NM", u"名敬称"},
    {u"KEISHO_BRN", u"営業所名敬称"},
    {u"PHONENO", u"電話番号"},
    {u"CSTM_KANA", u"名フリガナ"},
    {u"BRANCH_KANA", u"営業所名フリガナ"},
    {u"PHONENO2", u"電話番号２"},
    {u"FAXNO", u"ＦＡＸ番号"},
    {u"DAIHYO_POST_NM", u"代表者肩書"},
    {u"DAIHYO_NM", u"代表者氏名"},
    {u"EMAIL", u"Ｅメール"},
    {u"URL", u"ホームページ"},
    {u"AITE_NM", u"先方担当者氏名"},
    {u"AITE_POST_NM", u"先方担当者肩書"},
    {u"AITE_TEL1", u"先方担当者電話番号"},
    {u"AITE_TEL2", u"先方担当者携帯番号"},
    {u"AITE_EMAIL", u"先方担当者Ｅメール"},
    {u"MEMO1", u"メモ１"},
    {u"MEMO2", u"メモ２"},
    {u"MEMO3", u"メモ３"},
};

// The billing terms, shown after "約定".
const TNameRows kTerms = {
    {u"BIL_DAY1", u"請求締日１"},
    {u"BIL_DAY2", u"請求締日２"},
    {u"SIGHT1", u"サイト１"},
    {u"RCV_PAY_DAY1", u"入金日１"},
    {u"SIGHT2", u"サイト２"},
    {u"RCV_PAY_DAY2", u"入金日２"},
    {u"DRF_SIGHT", u"手形日数", N},
};

// The own company, shown after "自社".
const TNameRows kOwnCompany = {
    {u"JIS_NM1", u"商号１"},
    {u"JIS_NM2", u"商号２"},
    {u"JIS_ADDRESS1", u"住所１"},
    {u"JIS_ADDRESS2", u"住所２"},
    {u"JIS_PHONENO", u"電話番号"},
    {u"JIS_FAXNO", u"ＦＡＸ番号"},
    {u"TANTO_NM", u"担当者名"},
    {u"JIS_POSTNO", u"郵便番号"},
    {u"JIS_DAIHYO_POST", u"代表者肩書"},
    {u"JIS_DAIHYO_NM", u"代表者氏名"},
    {u"JIS_EMAIL", u"Ｅメール"},
    {u"JIS_URL", u"ホームページ"},
};

// Items of delivery notes alone. The names are complete, so Build adds this table without
// prefixes.
const TNameRows kDeliveryItems = {
    {u"DV_NOHINBI_TITLE", u"納品日見出し"},
    {u"DV_TITLE1", u"納品書タイトル１"},
    {u"DV_TITLE2", u"納品書タイトル２"},
    {u"DV_TITLE3", u"納品書タイトル３"},
    {u"DV_TITLE4", u"納品書タイトル４"},
    {u"DV_TITLE", u"納品書タイトル"},
    {u"STR_HIKAE", u"（控）"},
    {u"DV_GOODS_NM_TITLE", u"商品名見出し"},
    {u"DV_CMTX_TITLE", u"消費税説明（外税）"},
    {u"DV_DLV_MSG", u"納品書メッセージ"},
    {u"DV_SEIKYU_IKKATU_MSG", u"請求時一括メッセージ"},
    {u"DV_TRADE_NM", u"取引区分名"},
    {u"IS_PRT_TANTO_INKAN", u"押印欄の文字", S, true},
    {u"IS_PRT_SHOHYO", u"証憑書番号", S, true},
};

// Offered for invoices of any style. The maker-only rows at the end have entries in
// kInvoiceAdjust; a new one needs an entry there too, or a copied layout would keep a name that
// users are not offered.
const TNameRows kInvoiceItems = {
    {u"BL_BIL_PRT_YMD", u"請求締日", D},
    {u"BL_BIL_ST_YMD", u"請求期間開始日", D},
    {u"BL_BIL_ED_YMD", u"請求期間終了日", D},
    {u"BL_RCV_YOTEI_YMD", u"入金予定日", D},
    {u"BL_BIL_LAST_PRT_GAK", u"前回請求額", N},
    {u"BL_RCV_GAK", u"入金額", N},
    {u"BL_RCV_NE_GAK", u"入金値引き額", N},
    {u"CLC_KGM_KURIKOSI", u"繰越額", N},
    {u"CLC_KGM_SHOKEI1", u"売上小計１", N},
    {u"CLC_KGM_SHOKEI2", u"売上小計２", N},
    {u"CLC_KGM_SHOKEI3", u"売上小計３", N},
    {u"CLC_KGM_GOKEI", u"売上合計", N},
    {u"CLC_KGM_GOKEI1", u"売上合計１", N},
    {u"CLC_KGM_GOKEI2", u"売上合計２", N},
    {u"CLC_KGM_GOKEI3", u"売上合計３", N},
    {u"BL_SOTO_CMTX_GAK", u"外税消費税額", N},
    {u"BL_UTI_CMTX_GAK", u"内税消費税額", N},
    {u"BL_BIL_NOW_PRT_GAK", u"今回請求額", N},
    {u"BL_BANK_NM1", u"銀行名／支店名１"},
    {u"BL_BANK_NM2", u"銀行名／支店名２"},
    {u"BL_BANK_NM3", u"銀行名／支店名３"},
    {u"BL_YOKIN_NM1", u"預金種目１"},
    {u"BL_YOKIN_NM2", u"預金種目２"},
    {u"BL_YOKIN_NM3", u"預金種目３"},
    {u"BL_KOUZA_NO1", u"口座番号１"},
    {u"BL_KOUZA_NO2", u"口座番号２"},
    {u"BL_KOUZA_NO3", u"口座番号３"},
    {u"BL_UKETORI_KANA1", u"口座名義カナ１"},
    {u"BL_UKETORI_KANA2", u"口座名義カナ２"},
    {u"BL_UKETORI_KANA3", u"口座名義カナ３"},
    {u"BL_UR_GAK1", u"総売上１", N},
    {u"BL_UR_GAK2", u"総売上２", N},
    {u"BL_UR_GAK3", u"総売上３", N},
    {u"BL_URNM_GAK1", u"値引き戻り１", N},
    {u"BL_URNM_GAK2", u"値引き戻り２", N},
    {u"BL_URNM_GAK3", u"値引き戻り３", N},
    {u"BL_SOTO_CMTX_GAK1", u"消費税（外税）１（ＱＢ用）", N},
    {u"BL_SOTO_CMTX_GAK2", u"消費税（外税）２（ＱＢ用）", N},
    {u"BL_SOTO_CMTX_GAK3", u"消費税（外税）３（ＱＢ用）", N},
    {u"BL_UTI_CMTX_GAK1", u"消費税（内税）１（ＱＢ用）", N},
    {u"BL_UTI_CMTX_GAK2", u"消費税（内税）２（ＱＢ用）", N},
    {u"BL_UTI_CMTX_GAK3", u"消費税（内税）３（ＱＢ用）", N},
    {u"BL_SOTO_CMTX_GAK1_ANY", u"消費税（外税）１", N},
    {u"BL_SOTO_CMTX_GAK2_ANY", u"消費税（外税）２", N},
    {u"BL_SOTO_CMTX_GAK3_ANY", u"消費税（外税）３", N},
    {u"BL_UTI_CMTX_GAK1_ANY", u"消費税（内税）１", N},
    {u"BL_UTI_CMTX_GAK2_ANY", u"消費税（内税）２", N},
    {u"BL_UTI_CMTX_GAK3_ANY", u"消費税（内税）３", N},
    {u"BL_KAGAMI_MSG", u"鑑メッセージ"},
    {u"BL_BIL_MSG", u"請求書メッセージ"},
    {u"BL_KAGAMI_TITLE", u"今回売上高見出し"},
    {u"BL_DLV_YMD_TITLE", u"納品日見出し"},
    {u"BL_GOODS_NM_TITLE", u"商品名見出し"},
    {u"BL_CMTX_RIT_MSG", u"消費税率メッセージ"},
    {u"BL_FURIKOMI_MSG", u"振込口座メッセージ"},
    {u"BL_MEISAI_OKAIAGE_TITLE", u"お買い上げ高タイトル"},
    {u"BL_RCV_NE_MSG", u"入金値引きメッセージ"},
    {u"DV_MAISU", u"請求明細書枚数", N},
    {u"BL_TITLE", u"（控）"},
    {u"BL_SOTO_CMTX_TITLE", u"消費税説明文（外税）"},
    {u"BL_UTI_CMTX_TITLE", u"消費税説明文（内税）"},
    {u"BL_BIL_PRT_YMD_KIKAN_NASI", u"請求締日（期間非表示）", D, true},
    {u"BL_BIL_PRT_YMD_KIKAN_ARI", u"請求締日（期間表示）", D, true},
    {u"BL_CMTX_RIT_MSG_RCV_NE_NASI", u"消費税率メッセージ（入金値引なし）", S, true},
    {u"BL_CMTX_RIT_MSG_RCV_NE_ARI", u"消費税率メッセージ（入金値引あり）", S, true},
    {u"IS_PRT_TANTO_INKAN", u"押印欄の文字", S, true},
    {u"IS_PRT_SHOHYO", u"証憑書番号", S, true},
};

// Invoices of styles 2 and 3 list their slips.
const TNameRows kInvoiceSlipItems = {
    {u"UD_DSP_NM", u"売上伝票名"},
    {u"NY_DSP_NM", u"入金伝票名"},
    {u"BL_TRADE_NM", u"取引区分名（売上）"},
    {u"NY_TRADE_NM", u"取引区分名（入金）"},
    {u"CLC_ZANDAKA", u"売掛金残高", N},
    {u"CLC_KOTO_SHOKEI", u"子得意先売上小計", N},
    {u"NY_TRD_GAK", u"入金額（伝票）", N},
    {u"UD_QB_WTAX", u"非課税表示（伝票）"},
    {u"BL_TRADE_NM_1", u"取引区分名①", S, true},
    {u"BL_TRADE_NM_2", u"取引区分名②", S, true},
    {u"NY_DSP_NM_1", u"入金区分名①", S, true},
    {u"NY_DSP_NM_2", u"入金区分名②", S, true},
};

// Shared by delivery notes and invoices. Estimates have page numbers of their own, ES_NOW_PAGE and
// ES_TOTAL_PAGE, in their table.
const TNameRows kPageNumbers = {
    {u"NOW_PAGE", u"現在頁", N},
    {u"TOTAL_PAGE", u"総頁数", N},
};

// The slip and its lines; the last but two only on delivery notes (it is
// the one named CLC_GOU_SU).
const TNameRows kSlipLines = {
    {u"UD_TRD_YMD", u"取引年月日", D},
    {u"UD_SLIP_NO", u"伝票番号"},
    {u"UD_OTLN", u"伝票摘要"},
    {u"UD_TRD_GAK", u"伝票計", N},
    {u"UD_CMTX_GAK", u"消費税額計", N},
    {u"UD_UTI_CMTX_GAK", u"伝票-内税消費税額（ＱＢ用）", N},
    {u"UD_UTI_CMTX_GAK_ANY", u"伝票-内税消費税額", N},
    {u"UD_UTI_TRD_GAK", u"内税取引金額（ＱＢ用）", N},
    {u"UD_UTI_TRD_GAK_ANY", u"内税取引金額", N},
    {u"UD_SOTO_CMTX_GAK", u"伝票-外税消費税額", N},
    {u"CLC_SOTO_TRD_GAK", u"外税取引小計（ＱＢ用）", N},
    {u"CLC_SOTO_TRD_GAK_ANY", u"外税取引小計", N},
    {u"UM_GOODS_CD", u"商品コード"},
    {u"UM_GOODS_NM", u"商品名"},
    {u"UM_GOODS_TYPE", u"商品規格"},
    {u"UM_TRD_SU", u"数量", N},
    {u"UM_IRI_SU", u"入数", N},
    {u"UM_CASE_SU", u"ケース数", N},
    {u"UM_BARA_SU", u"バラ数", N},
    {u"UM_GOODS_UNIT", u"単位"},
    {u"UM_TRD_PRC1", u"商品単価", N},
    {u"UM_CMTX_SHIFT", u"消費税転嫁区分"},
    {u"UM_TRD_GAK", u"取引金額", N},
    {u"UM_OTLN", u"行摘要"},
    {u"UM_CMTX_RITU", u"消費税率", N},
    {u"UM_QB_WTAX", u"非課税表示"},
    {u"CLC_GOU_SU", u"伝票数量合計", N},
    {u"CLC_CMTX_NUKI_GAK", u"税抜き取引小計", N},
    {u"CLC_SOTO_CMTX_NUKI_GAK", u"外税抜き取引小計", N},
};

// Build adds this table only in maker mode, so its rows need no flag of their own. Each row has
// its general name in kDeliveryAdjust, for example UM_TRD_SU_1 and UM_TRD_SU_2 both lead to
// UM_TRD_SU.
const TNameRows kDeliveryLineVariants = {
    {u"UM_GOODS_CD_9", u"商品コード(9桁)"},
    {u"UM_GOODS_CD_16", u"商品コード(16桁)"},
    {u"UM_GOODS_NM_9", u"商品名(CD9桁)"},
    {u"UM_GOODS_NM_16", u"商品名(CD16桁)"},
    {u"UM_GOODS_NM_CD_NASI", u"商品名(CD印刷しない)"},
    {u"UM_GOODS_TYPE_9", u"商品規格(CD9桁)"},
    {u"UM_GOODS_TYPE_16", u"商品規格(CD16桁)"},
    {u"UM_GOODS_TYPE_CD_NASI", u"商品規格(CD印刷しない)"},
    {u"UM_GOODS_UNIT_1", u"単位Ａ"},
    {u"UM_GOODS_UNIT_2", u"単位Ｂ"},
    {u"UM_TRD_SU_1", u"数量①", N},
    {u"UM_TRD_SU_2", u"数量②", N},
    {u"UM_GOODS_UNIT_UP", u"単位①"},
    {u"UM_GOODS_UNIT_LOW", u"単位②"},
    {u"UM_TRD_PRC1_1", u"商品単価①", N},
    {u"UM_TRD_PRC1_2", u"商品単価②", N},
    {u"UM_TRD_GAK_1", u"取引金額①", N},
    {u"UM_TRD_GAK_2", u"取引金額②", N},
    {u"UM_OTLN_1", u"行摘要①"},
    {u"UM_OTLN_2", u"行摘要②"},
    {u"UM_CMTX_RITU_1", u"消費税率①", N},
    {u"UM_CMTX_RITU_2", u"消費税率②", N},
    {u"UM_QB_WTAX_1", u"非課税表示①"},
    {u"UM_QB_WTAX_2", u"非課税表示②"},
    {u"CLC_SOTO_TRD_GAK_1", u"外税取引小計①", N},
    {u"CLC_SOTO_TRD_GAK_2", u"外税取引小計②", N},
};

// The invoice counterpart, also added as a whole in maker mode and covered row by row in
// kInvoiceAdjust. The code variants differ from those of delivery notes: here both the line and
// the width are in the name, as in UM_GOODS_CD_1_9.
const TNameRows kInvoiceLineVariants = {
    {u"UD_TRD_YMD_1", u"取引年月日①", D},
    {u"UD_TRD_YMD_2", u"取引年月日②", D},
    {u"UD_SLIP_NO_1", u"伝票番号①"},
    {u"UD_SLIP_NO_2", u"伝票番号②"},
    {u"UM_GOODS_CD_1_9", u"商品コード①9桁"},
    {u"UM_GOODS_CD_2_9", u"商品コード②9桁"},
    {u"UM_GOODS_CD_1_16", u"商品コード①16"},
    {u"UM_GOODS_CD_2_16", u"商品コード②16"},
    {u"UM_GOODS_NM_1", u"商品名①"},
    {u"UM_GOODS_NM_2", u"商品名②"},
    {u"UM_GOODS_TYPE_1_CD_NASI", u"商品規格①CDなし"},
    {u"UM_GOODS_TYPE_2_CD_NASI", u"商品規格②CDなし"},
    {u"UM_GOODS_TYPE_1_CD_ARI", u"商品規格①CDあり"},
    {u"UM_GOODS_TYPE_2_CD_ARI", u"商品規格②CDあり"},
    {u"UM_GOODS_UNIT_1", u"単位Ａ"},
    {u"UM_GOODS_UNIT_2", u"単位Ｂ"},
    {u"UD_TRD_GAK_1", u"伝票計①", N},
    {u"UD_TRD_GAK_2", u"伝票計②", N},
};

// Estimates: the whole table, the display names already composed.
const TNameRows kEstimateItems = {
    {u"ES_EST_NO", u"見積番号"},
    {u"ES_EST_YMD", u"作成日", D},
    {u"ES_NOW_PAGE", u"現在頁", N},
    {u"ES_TOTAL_PAGE", u"総頁数", N},
    {u"ES_CSTM_POST_NO", u"得意先郵便番号"},
    {u"ES_CSTM_ADDRESS1", u"得意先住所１"},
    {u"ES_CSTM_ADDRESS2", u"得意先住所２"},
    {u"ES_CSTM_ADDRESS3", u"得意先住所３"},
    {u"ES_CSTM_CD", u"得意先コード", N},
    {u"ES_CSTM_NM", u"得意先名"},
    {u"ES_CSTM_BRANCH_NM", u"得意先営業所名"},
    {u"ES_CSTM_KEISHO", u"得意先名敬称"},
    {u"ES_CSTM_BRANCH_KEISHO", u"得意先営業所敬称"},
    {u"ES_CSTM_TEL1", u"得意先電話番号１"},
    {u"ES_CSTM_NM_KANA", u"得意先名フリガナ"},
    {u"ES_CSTM_BRANCH_NM_KANA", u"得意先営業所名フリガナ"},
    {u"ES_CSTM_TEL2", u"得意先電話番号２"},
    {u"ES_CSTM_FAX", u"得意先ＦＡＸ番号"},
    {u"ES_CSTM_DAIHYO_POST", u"得意先代表者肩書"},
    {u"ES_CSTM_DAIHYO_NM", u"得意先代表者氏名"},
    {u"ES_CSTM_EMAIL", u"得意先Ｅメール"},
    {u"ES_CSTM_URL", u"得意先ホームページ"},
    {u"ES_EST_AITE_NM", u"見積書先方担当者氏名"},
    {u"ES_EST_AITE_KEISHO", u"見積書先方担当者敬称"},
    {u"ES_CSTM_AITE_POST_NM", u"得意先先方担当者肩書"},
    {u"ES_CSTM_AITE_NM", u"得意先先方担当者氏名"},
    {u"ES_CSTM_AITE_TEL1", u"得意先先方担当者電話番号"},
    {u"ES_CSTM_AITE_TEL2", u"得意先先方担当者携帯番号"},
    {u"ES_CSTM_AITE_EMAIL", u"得意先先方担当者Ｅメール"},
    {u"ES_CSTM_MEMO1", u"得意先メモ１"},
    {u"ES_CSTM_MEMO2", u"得意先メモ２"},
    {u"ES_CSTM_MEMO3", u"得意先メモ３"},
    {u"ES_JIS_NM1", u"自社商号１"},
    {u"ES_JIS_NM2", u"自社商号２"},
    {u"ES_JIS_ADDRESS1", u"自社住所１"},
    {u"ES_JIS_ADDRESS2", u"自社住所２"},
    {u"ES_JIS_TEL", u"自社電話番号"},
    {u"ES_JIS_FAX", u"自社ＦＡＸ番号"},
    {u"ES_JIS_TANTO_NM", u"自社担当者名"},
    {u"ES_JIS_POST_NO", u"自社郵便番号"},
    {u"ES_JIS_DAIHYO_POST_NM", u"自社代表者肩書き"},
    {u"ES_JIS_DAIHYO_NM", u"自社代表者氏名"},
    {u"ES_JIS_EMAIL", u"自社Ｅメール"},
    {u"ES_JIS_URL", u"自社ホームページ"},
    {u"ES_EST_SUBJECT", u"見積件名"},
    {u"ES_JOKEN_TITLE1", u"条件欄の見出し１行目"},
    {u"ES_KIJITSU", u"引渡期日(数値用)", D},
    {u"ES_KIJITSU_STR", u"引渡期日(文字列用)"},
    {u"ES_JOKEN_TITLE2", u"条件欄の見出し２行目"},
    {u"ES_NOHIN", u"納品場所"},
    {u"ES_JOKEN_TITLE3", u"条件欄の見出し３行目"},
    {u"ES_SHIHARAI", u"お支払い方法"},
    {u"ES_JOKEN_TITLE4", u"条件欄の見出し４行目"},
    {u"ES_YUKO", u"有効期限(数値用)", D},
    {u"ES_YUKO_STR", u"有効期限(文字列用)"},
    {u"ES_BIL_DAY1", u"約定請求締日１"},
    {u"ES_BIL_DAY2", u"約定請求締日２"},
    {u"ES_SIGHT1", u"約定サイト１"},
    {u"ES_RCV_PAY_DAY1", u"約定入金日１"},
    {u"ES_SIGHT2", u"約定サイト２"},
    {u"ES_RCV_PAY_DAY2", u"約定入金日２"},
    {u"ES_DRF_SIGHT", u"約定手形日数", N},
    {u"ES_BANK_NM1", u"銀行名／支店名１"},
    {u"ES_BANK_NM2", u"銀行名／支店名２"},
    {u"ES_BANK_NM3", u"銀行名／支店名３"},
    {u"ES_YOKIN_NM1", u"預金種目１"},
    {u"ES_YOKIN_NM2", u"預金種目２"},
    {u"ES_YOKIN_NM3", u"預金種目３"},
    {u"ES_KOUZA_NO1", u"口座番号１"},
    {u"ES_KOUZA_NO2", u"口座番号２"},
    {u"ES_KOUZA_NO3", u"口座番号３"},
    {u"ES_UKETORI_KANA1", u"口座名義カナ１"},
    {u"ES_UKETORI_KANA2", u"口座名義カナ２"},
    {u"ES_UKETORI_KANA3", u"口座名義カナ３"},
    {u"ES_GOODS_TITLE", u"商品名見出し"},
    {u"ES_LINE_NO", u"行番号", N},
    {u"ES_GOODS_CD", u"商品コード"},
    {u"ES_GOODS_NM", u"商品名"},
    {u"ES_GOODS_TYPE", u"商品規格"},
    {u"ES_TRD_SU", u"数量", N},
    {u"ES_IRI_SU", u"入数", N},
    {u"ES_CASE_SU", u"ケース数", N},
    {u"ES_BARA_SU", u"バラ数", N},
    {u"ES_UNIT", u"単位"},
    {u"ES_TANKA", u"商品単価", N},
    {u"ES_MEI_TRD_GAK", u"金額", N},
    {u"ES_CMTX_SHIFT", u"消費税転嫁区分"},
    {u"ES_CMTX_RITSU", u"消費税率", N},
    {u"ES_DISP_NONCMTX", u"非課税表示"},
    {u"ES_OTLN", u"行摘要"},
    {u"ES_EST_GAK", u"見積金額合計", N},
    {u"ES_EST_NUKI_GAK", u"本体価格", N},
    {u"ES_EST_CMTX_GAK", u"消費税額計", N},
    {u"ES_EST_SOTO_NUKI_GAK", u"見積書合計", N},
    {u"ES_EST_SOTO_SUB_TOTAL_GAK", u"外税取引小計", N},
    {u"ES_EST_SOTO_CMTX_GAK", u"見積書-外税消費税額", N},
    {u"ES_EST_UTI_GAK", u"内税取引金額", N},
    {u"ES_EST_UTI_CMTX_GAK", u"見積書-内税消費税額", N},
};

// One band of a layout. Its place in the table becomes its BandID, so inserting or moving a row
// renumbers the bands after it.
struct TBandRow {
    // The internal band name, taken over without a prefix.
    const char16_t* Name;
    // The band's name as shown to the user.
    const char16_t* Dsp;
    // Handed on unchanged by Build. It is independent of the BandID, which counts all rows,
    // including those with -1 here.
    int DspOrder;
};
using TBandRows = std::initializer_list<TBandRow>;

// Used for delivery notes whatever the other settings are.
const TBandRows kDeliveryBands = {
    {u"BND_D_URI_MEI", u"売上明細", 1},
    {u"BND_D_CMTX", u"消費税明細", 2},
};
// Bands of invoice style 2. BND_BM_NYUKIN is the sixth row and so gets BandID 5, although its
// display order is 2.
const TBandRows kInvoiceStyle2Bands = {
    {u"BND_BM_URI_MEI", u"売上明細", 1},
    {u"BND_BM_CMTX_SOTO_UTI", u"伝票計混在１", -1},
    {u"BND_BM_URI_DEN_KEI", u"伝票計混在２", -1},
    {u"BND_BM_CMTX_SOTO", u"伝票計外税", -1},
    {u"BND_BM_CMTX_UTI", u"伝票計内税", -1},
    {u"BND_BM_NYUKIN", u"入金伝票", 2},
    {u"BND_BM_IKKATU", u"消費税伝票", 3},
    {u"BND_BM_IKA_YOHAKU", u"以下余白", -1},
    {u"BND_BM_KOTO_TITLE", u"子得意先名", -1},
    {u"BND_BM_KOTO_KEI", u"子得意先計", -1},
};
// Bands of invoice style 3. The deposit band is the fifth row here and gets BandID 4, against 5 in
// style 2, so an ID means something only together with the style.
const TBandRows kInvoiceStyle3Bands = {
    {u"BND_BG_URI_KONZAI_0", u"売上混在１", -1},
    {u"BND_BG_URI_KONZAI_1", u"売上混在２", -1},
    {u"BND_BG_URI_SOTO", u"売上外税", 1},
    {u"BND_BG_URI_UTI", u"売上内税", -1},
    {u"BND_BG_NYUKIN", u"入金伝票", 2},
    {u"BND_BG_IKKATU", u"消費税伝票", 3},
    {u"BND_BG_IKA_YOHAKU", u"以下余白", -1},
    {u"BND_BG_KOTO_TITLE", u"子得意先名", -1},
    {u"BND_BG_KOTO_KEI", u"子得意先計", -1},
};
// Used for estimates unless IsHyosi is 1; such a layout gets no bands.
const TBandRows kEstimateBands = {
    {u"BND_ES_MEI", u"見積明細", 1},
    {u"BND_ES_IKA_YOHAKU", u"以下余白", -1},
};

// Maker-only variants and the general name a copied layout keeps.
struct TAdjustRow {
    // Compared with the whole name and with case, prefix included.
    const char16_t* Variant;
    // The name to use instead. An empty text means the item has no general form, and
    // AdjustDataName then returns an empty name.
    const char16_t* General;
};
using TAdjustRows = std::initializer_list<TAdjustRow>;

// Several variants can lead to one general name, so the step cannot be undone: UM_GOODS_CD_1_9 and
// UM_GOODS_CD_2_16 both become UM_GOODS_CD. The general names are entries that invoices offer
// outside maker mode too, those of the slip list in styles 2 and 3 only.
const TAdjustRows kInvoiceAdjust = {
    {u"BL_BIL_PRT_YMD_KIKAN_NASI", u"BL_BIL_PRT_YMD"},
    {u"BL_BIL_PRT_YMD_KIKAN_ARI", u"BL_BIL_PRT_YMD"},
    {u"BL_CMTX_RIT_MSG_RCV_NE_NASI", u"BL_CMTX_RIT_MSG"},
    {u"BL_CMTX_RIT_MSG_RCV_NE_ARI", u"BL_CMTX_RIT_MSG"},
    {u"UD_TRD_YMD_1", u"UD_TRD_YMD"},
    {u"UD_TRD_YMD_2", u"UD_TRD_YMD"},
    {u"UD_SLIP_NO_1", u"UD_SLIP_NO"},
    {u"UD_SLIP_NO_2", u"UD_SLIP_NO"},
    {u"NY_DSP_NM_1", u"NY_DSP_NM"},
    {u"NY_DSP_NM_2", u"NY_DSP_NM"},
    {u"BL_TRADE_NM_1", u"BL_TRADE_NM"},
    {u"BL_TRADE_NM_2", u"BL_TRADE_NM"},
    {u"UM_GOODS_CD_1_9", u"UM_GOODS_CD"},
    {u"UM_GOODS_CD_2_9", u"UM_GOODS_CD"},
    {u"UM_GOODS_CD_1_16", u"UM_GOODS_CD"},
    {u"UM_GOODS_CD_2_16", u"UM_GOODS_CD"},
    {u"UM_GOODS_NM_1", u"UM_GOODS_NM"},
    {u"UM_GOODS_NM_2", u"UM_GOODS_NM"},
    {u"UM_GOODS_TYPE_1_CD_NASI", u"UM_GOODS_TYPE"},
    {u"UM_GOODS_TYPE_2_CD_NASI", u"UM_GOODS_TYPE"},
    {u"UM_GOODS_TYPE_1_CD_ARI", u"UM_GOODS_TYPE"},
    {u"UM_GOODS_TYPE_2_CD_ARI", u"UM_GOODS_TYPE"},
    {u"UM_GOODS_UNIT_1", u"UM_GOODS_UNIT"},
    {u"UM_GOODS_UNIT_2", u"UM_GOODS_UNIT"},
    {u"UD_TRD_GAK_1", u"UD_TRD_GAK"},
    {u"UD_TRD_GAK_2", u"UD_TRD_GAK"},
    {u"IS_PRT_TANTO_INKAN", u""},
    {u"IS_PRT_SHOHYO", u""},
};
// Kept apart from the invoice table because the kind decides which variants are known:
// UM_GOODS_CD_9 is adjusted for a delivery note but would pass unchanged for an invoice.
const TAdjustRows kDeliveryAdjust = {
    {u"UM_GOODS_CD_9", u"UM_GOODS_CD"},
    {u"UM_GOODS_CD_16", u"UM_GOODS_CD"},
    {u"UM_GOODS_NM_9", u"UM_GOODS_NM"},
    {u"UM_GOODS_NM_16", u"UM_GOODS_NM"},
    {u"UM_GOODS_NM_CD_NASI", u"UM_GOODS_NM"},
    {u"UM_GOODS_TYPE_9", u"UM_GOODS_TYPE"},
    {u"UM_GOODS_TYPE_16", u"UM_GOODS_TYPE"},
    {u"UM_GOODS_TYPE_CD_NASI", u"UM_GOODS_TYPE"},
    {u"UM_GOODS_UNIT_1", u"UM_GOODS_UNIT"},
    {u"UM_GOODS_UNIT_2", u"UM_GOODS_UNIT"},
    {u"UM_GOODS_UNIT_UP", u"UM_GOODS_UNIT"},
    {u"UM_GOODS_UNIT_LOW", u"UM_GOODS_UNIT"},
    {u"CLC_SOTO_TRD_GAK_1", u"CLC_SOTO_TRD_GAK"},
    {u"CLC_SOTO_TRD_GAK_2", u"CLC_SOTO_TRD_GAK"},
    {u"UM_TRD_SU_1", u"UM_TRD_SU"},
    {u"UM_TRD_SU_2", u"UM_TRD_SU"},
    {u"UM_TRD_PRC1_1", u"UM_TRD_PRC1"},
    {u"UM_TRD_PRC1_2", u"UM_TRD_PRC1"},
    {u"UM_TRD_GAK_1", u"UM_TRD_GAK"},
    {u"UM_TRD_GAK_2", u"UM_TRD_GAK"},
    {u"UM_OTLN_1", u"UM_OTLN"},
    {u"UM_OTLN_2", u"UM_OTLN"},
    {u"UM_CMTX_RITU_1", u"UM_CMTX_RITU"},
    {u"UM_CMTX_RITU_2", u"UM_CMTX_RITU"},
    {u"UM_QB_WTAX_1", u"UM_QB_WTAX"},
    {u"UM_QB_WTAX_2", u"UM_QB_WTAX"},
    {u"IS_PRT_TANTO_INKAN", u""},
    {u"IS_PRT_SHOHYO", u""},
};

// Makes a QString from a table text. It reads up to the terminating zero, which the literals in
// the tables have.
QString Text(const char16_t* S16)
{
    return QString::fromUtf16(S16);
}

// Names and display names are at most 32 characters; a longer key is
// compared by its first 32.
constexpr int kNameLength = 32;

} // namespace

// Fills both lists anew for the given layout. The order of the add calls is the order of the names
// in the list, and the lookups return the first match, so it also decides between equal names.
void TDesignDataNames::Build(const TDesignNamesFor& For)
{
    // Kept for AdjustDataName, which needs the kind and the mode later.
    FFor = For;
    // The old lists go first, so a second Build replaces the entries and does not append to them.
    // Pointers got from BandOf before this are no longer valid.
    FDataNames.clear();
    FBands.clear();
    const bool maker = For.IsVrmMode;
    // Appends one table, putting the same two prefixes on each of its rows. Skip names a single
    // row to leave out, given without its prefix.
    auto add = [&](const TNameRows& Rows, const QString& NamePrefix = {}, const QString& DspPrefix = {},
                   const char16_t* Skip = nullptr) {
        for (const TNameRow& r : Rows) {
            if (r.MakerOnly && !maker)
                continue;
            // Compares the texts and not the pointers, since equal literals need not share an
            // address.
            if (Skip && Text(r.Name) == Text(Skip))
                continue;
            // For example, POSTNO from kPartner with "DV_BIL_" and "請求先" becomes DV_BIL_POSTNO,
            // shown as 請求先郵便番号.
            FDataNames.push_back({DspPrefix + Text(r.Dsp), NamePrefix + Text(r.Name), r.Type});
        }
    };
    // These display prefixes tell the shared blocks apart. Without them the customer's and the
    // billing party's address would show the same name, and GetDataName would find only the first.
    const QString customer = QStringLiteral("得意先"), billing = QStringLiteral("請求先");
    const QString terms = QStringLiteral("約定"), own = QStringLiteral("自社");
    switch (For.KndLayout) {
    case dlkDelivery:
        // The partner block is added twice, once for the customer and once for the billing party.
        // The terms share the billing party's internal prefix but have their own display prefix:
        // DV_BIL_BIL_DAY1 is shown as 約定請求締日１.
        add(kPartner, QStringLiteral("DV_"), customer);
        add(kPartner, QStringLiteral("DV_BIL_"), billing);
        add(kTerms, QStringLiteral("DV_BIL_"), terms);
        add(kOwnCompany, QStringLiteral("DV_"), own);
        add(kDeliveryItems);
        break;
    case dlkInvoice:
        // On invoices the billing party comes first and the customer's block has the prefix BK_,
        // so the same field has another internal name than on a delivery note.
        add(kPartner, QStringLiteral("BL_BIL_"), billing);
        add(kTerms, QStringLiteral("BL_BIL_"), terms);
        add(kPartner, QStringLiteral("BK_"), customer);
        add(kOwnCompany, QStringLiteral("BL_"), own);
        add(kInvoiceItems);
        // Other styles do not offer the slip names, so a lookup of CLC_ZANDAKA finds nothing
        // there.
        if (For.WkBilStyle == 2 || For.WkBilStyle == 3)
            add(kInvoiceSlipItems);
        break;
    // The estimate table already holds complete names, so no prefixes and none of the shared
    // blocks are added.
    case dlkEstimate:
        add(kEstimateItems);
        break;
    // A kind not listed here ends with both lists empty.
    default:
        break;
    }
    // Page numbers and slip lines are common to these two kinds and follow the kind's own items.
    if (For.KndLayout == dlkDelivery || For.KndLayout == dlkInvoice) {
        add(kPageNumbers);
        // CLC_GOU_SU is offered on delivery notes only; for invoices it is the row to skip.
        add(kSlipLines, {}, {}, For.KndLayout == dlkDelivery ? nullptr : u"CLC_GOU_SU");
        if (maker)
            add(For.KndLayout == dlkDelivery ? kDeliveryLineVariants : kInvoiceLineVariants);
    }

    // Stays null where the layout has no bands: for invoices of a style other than 2 or 3, for
    // estimates with IsHyosi 1 and for unknown kinds.
    const TBandRows* bands = nullptr;
    if (For.KndLayout == dlkDelivery)
        bands = &kDeliveryBands;
    else if (For.KndLayout == dlkInvoice && For.WkBilStyle == 2)
        bands = &kInvoiceStyle2Bands;
    else if (For.KndLayout == dlkInvoice && For.WkBilStyle == 3)
        bands = &kInvoiceStyle3Bands;
    else if (For.KndLayout == dlkEstimate && For.IsHyosi != 1)
        bands = &kEstimateBands;
    if (bands) {
        // IDs run from 0 without gaps in table order and start again with each Build.
        int id = 0;
        for (const TBandRow& b : *bands)
            FBands.push_back({id++, Text(b.Name), Text(b.Dsp), true, b.DspOrder});
    }
}

// Finds a band by its ID, or returns null when there is none. The pointer leads into the list
// itself, so changes made through it stay until the next Build, which also ends its validity.
TBandRec1* TDesignDataNames::BandOf(int BandID)
{
    for (TBandRec1& b : FBands)
        if (b.BandID == BandID)
            return &b;
    return nullptr;
}

// Searches by display name or by internal name and returns a copy of the first match. With no
// match the record is empty, which callers recognise by its empty DataName.
TDataNameRec TDesignDataNames::GetDataNameRec(const QString& AName, bool IsDspName) const
{
    // Only the key is cut, not the entries: a name of 40 characters is compared by its first 32.
    const QString key = AName.left(kNameLength);
    for (const TDataNameRec& r : FDataNames)
        if ((IsDspName ? r.Dsp_NM : r.DataName) == key)
            return r;
    return {};
}

// Gives the display name for an internal one. An unknown name comes back as it was passed, uncut,
// so a layout with an item not offered here still shows something.
QString TDesignDataNames::GetDspDataName(const QString& ADataName) const
{
    const TDataNameRec r = GetDataNameRec(ADataName, false);
    return r.DataName.isEmpty() ? ADataName : r.Dsp_NM;
}

// The reverse of GetDspDataName, but with another fallback: an unknown display name gives a fixed
// error text and not the input. Callers cannot test for an empty result.
QString TDesignDataNames::GetDataName(const QString& ADspName) const
{
    const TDataNameRec r = GetDataNameRec(ADspName, true);
    return r.DataName.isEmpty() ? QStringLiteral("Ｅｒｒｏｒ") : r.DataName;
}

// Replaces a maker-only variant by its general name when the layout is not edited in maker mode.
// For an invoice UD_SLIP_NO_2 becomes UD_SLIP_NO, while IS_PRT_SHOHYO becomes an empty name.
QString TDesignDataNames::AdjustDataName(const QString& AName) const
{
    // Maker mode offers the variants themselves, so they stay. Estimates and other kinds have no
    // table of variants.
    if (FFor.IsVrmMode || (FFor.KndLayout != dlkInvoice && FFor.KndLayout != dlkDelivery))
        return AName;
    for (const TAdjustRow& r : FFor.KndLayout == dlkInvoice ? kInvoiceAdjust : kDeliveryAdjust)
        if (AName == Text(r.Variant))
            return Text(r.General);
    // A name that is not a variant is already usable as it is, so calling this again on a result
    // changes nothing.
    return AName;
}
