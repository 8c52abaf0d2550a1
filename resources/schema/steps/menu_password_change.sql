-- The password change of the tool menu (Z2_6) in the menu master, beside
-- the other tool-menu businesses Z2_2 .. Z2_5, so that roles can be given
-- the right to it.
INSERT INTO QB_MENUMSTR (MENU_SEQ, MENU_ID, MENU_NM, PARENT_SEQ, DSP_ORDER, INDENT_CNT, IS_NEED_UPDATE,
                         IS_NEED_OUTPUT, IS_UPDATE_MENU, IS_OUTPUT_MENU, KND_DSP_COLOR, IS_MUKO, IS_DSP_QB2,
                         IS_DSP_QB3, IS_DSP_QB4, IS_DSP_QB3_META, IS_DSP_QB4_META, QB2_MENU_NO, QB3_MENU_NO,
                         QB4_MENU_NO)
    SELECT 1206, 'Z2_6', 'パスワードの変更', 192, 1206, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0
    FROM RDB$DATABASE
    WHERE NOT EXISTS (SELECT 1 FROM QB_MENUMSTR WHERE MENU_ID = 'Z2_6' OR MENU_SEQ = 1206);
