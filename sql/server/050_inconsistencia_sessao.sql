-- Accounting inconsistencies belong to the session that recorded them: the error
-- dialog lists them and then deletes "all" of them, and on a floor of several
-- stations that must never reach another station's list.
ALTER TABLE zelta_fis.inconsistencia_contabilizacao
  ADD COLUMN IF NOT EXISTS id_sessao text NOT NULL DEFAULT zelta.id_sessao();
ALTER TABLE zelta_fis.inconsistencia_contabilizacao ENABLE ROW LEVEL SECURITY;
ALTER TABLE zelta_fis.inconsistencia_contabilizacao FORCE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS propria_sessao ON zelta_fis.inconsistencia_contabilizacao;
CREATE POLICY propria_sessao ON zelta_fis.inconsistencia_contabilizacao
  USING (id_sessao = zelta.id_sessao())
  WITH CHECK (id_sessao = zelta.id_sessao());
