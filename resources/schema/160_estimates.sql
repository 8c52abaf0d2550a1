-- Estimates: the maker's fixed estimate form and cover sheet (layout kind
-- 6; IS_HYOSI marks the cover layouts). The style rows of QB_ESSTYLE are
-- written by the estimate style selection when first stored.
INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, IS_AVAILABLE, CNT_LINES, IS_HYOSI)
    VALUES (900005, 6, '見積書（白紙）', 0, 1, 1, 1, 15, 0);
INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, IS_AVAILABLE, CNT_LINES, IS_HYOSI)
    VALUES (900006, 6, '見積書表紙（白紙）', 0, 1, 2, 1, 0, 1);
