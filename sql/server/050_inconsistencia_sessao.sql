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

-- The online accounting records its inconsistencies in the transaction it then
-- fails, and a rollback takes the session list with it. Each one is therefore
-- also sent to the client at once as a notice (primary text
-- 'CTB_ONLINE_INCONSISTENCIA', the row as JSON in the detail), which no rollback
-- can take back; the error dialog hands that list to grava_inconsistencia.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.registrar_inconsistencia(
  p_codigo_empresa numeric, p_data timestamp, p_chave text, p_especie text,
  p_documento text, p_descricao_erro text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  item jsonb := jsonb_build_object(
    'codigo_empresa', p_codigo_empresa, 'data', p_data, 'chave', p_chave,
    'especie', p_especie, 'documento', p_documento, 'descricao_erro', p_descricao_erro);
  lista jsonb := COALESCE(NULLIF(current_setting('pkg_inconsistencia_contabil.pendentes', true), '')::jsonb, '[]'::jsonb);
BEGIN
  PERFORM set_config('pkg_inconsistencia_contabil.pendentes', (lista || jsonb_build_array(item))::text, false);
  RAISE NOTICE 'CTB_ONLINE_INCONSISTENCIA' USING DETAIL = item::text;
END
$$;

-- Records the list the client kept (p_lista), or the session's own list when the
-- client kept none (null); either way the session list is cleared.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia(p_lista jsonb) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  IF p_lista IS NULL THEN
    RETURN pkg_inconsistencia_contabil.grava_inconsistencia();
  END IF;
  INSERT INTO zelta_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT (e->>'codigo_empresa')::numeric, (e->>'data')::timestamp, e->>'chave',
         e->>'especie', e->>'documento', e->>'descricao_erro'
    FROM jsonb_array_elements(p_lista) e;
  GET DIAGNOSTICS n = ROW_COUNT;
  PERFORM set_config('pkg_inconsistencia_contabil.pendentes', '[]', false);
  RETURN n;
END
$$;
