-- The peer PC registration of the tool menu (Z2_1) in the menu master,
-- beside the other tool-menu businesses Z2_2 .. Z2_6, so that roles can be
-- given the right to register peers and to share the folders.
INSERT INTO QB_MENUMSTR (MENU_SEQ, MENU_ID, MENU_NM, PARENT_SEQ, DSP_ORDER, INDENT_CNT, IS_NEED_UPDATE,
                         IS_NEED_OUTPUT, IS_UPDATE_MENU, IS_OUTPUT_MENU, KND_DSP_COLOR, IS_MUKO, IS_DSP_QB2,
                         IS_DSP_QB3, IS_DSP_QB4, IS_DSP_QB3_META, IS_DSP_QB4_META, QB2_MENU_NO, QB3_MENU_NO,
                         QB4_MENU_NO)
    SELECT 1201, 'Z2_1', 'ピアＰＣの登録', 192, 1201, 6, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0
    FROM RDB$DATABASE
    WHERE NOT EXISTS (SELECT 1 FROM QB_MENUMSTR WHERE MENU_ID = 'Z2_1' OR MENU_SEQ = 1201);
