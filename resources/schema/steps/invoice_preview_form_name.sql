-- The detailed sheet 14 is also the preview form of the check run, and the
-- run's question and the history's form list name it: it is called the
-- preview form. A sheet that still bears the name it was first given is
-- renamed; a name the company gave it stays.
UPDATE QB_PRLAYOUT SET LAYOUT_NM = '請求書（事前確認用）'
    WHERE LAYOUT_SEQ = 14 AND LAYOUT_NM = '請求書 明細（専用用紙）';
