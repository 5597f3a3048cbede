-- Production packages: plan start/stop history, line visibility, stock lots and box
-- numbers, carcass quarters, pallets, station scale items.
CREATE SCHEMA IF NOT EXISTS pkg_historico_horas_tabela_pcp;
CREATE SCHEMA IF NOT EXISTS pkg_linha_producao;
CREATE SCHEMA IF NOT EXISTS pkg_lote_entrada;
CREATE SCHEMA IF NOT EXISTS pkg_quarteio;
CREATE SCHEMA IF NOT EXISTS pkg_regra_quarteio_automatico;
CREATE SCHEMA IF NOT EXISTS pkg_pallet;
CREATE SCHEMA IF NOT EXISTS pkg_parametro_balanca_item;

-- A number written with a mask of zeros, as box numbers are: '00000000' pads to eight
-- digits and a longer number keeps all its digits. Other masks are Oracle number masks.
CREATE OR REPLACE FUNCTION zelta.formata_numero(p_numero numeric, p_mascara text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF p_numero IS NULL THEN
    RETURN NULL;
  END IF;
  IF p_mascara IS NULL OR btrim(p_mascara) = '' THEN
    p_mascara := '00000000';
  END IF;
  IF btrim(p_mascara) ~ '^[0#]+$' THEN
    -- lpad would cut a longer number; only pad.
    RETURN CASE WHEN p_numero < 0 THEN '-' ELSE '' END
           || repeat('0', GREATEST(0, length(btrim(p_mascara)) - length(replace(btrim(p_mascara), '0', ''))
                                   - length(trunc(abs(p_numero))::text)))
           || trunc(abs(p_numero))::text;
  END IF;
  RETURN zelta.to_char(p_numero, 'FM' || btrim(p_mascara), NULL::text);
END
$$;

-- Plan history. Each history row is a period with a code: 'A' active for production
-- entry and output, 'E' entry only, 'S' output only. The open row (no data_fim) is the
-- current state; a plan with history but no open row is deactivated ('D').
CREATE OR REPLACE FUNCTION pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT COALESCE(
           (SELECT h.situacao FROM zelta_pcp.historico_horas_tabela_pcp h
             WHERE h.id_tabela_pcp = p_id_tabela_pcp AND h.data_fim IS NULL
             ORDER BY h.data_inicio DESC, h.id_historico_horas_tabela_pcp DESC LIMIT 1),
           (SELECT 'D' FROM zelta_pcp.historico_horas_tabela_pcp h
             WHERE h.id_tabela_pcp = p_id_tabela_pcp LIMIT 1))
$$;

-- "Programada" until production control starts the plan, "Iniciada" from its first
-- history row on, "Encerrada" once the plan is closed. Unknown plan: null.
CREATE OR REPLACE FUNCTION pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(p_id_tabela_pcp numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN t.data_encerramento IS NOT NULL THEN 'Encerrada'
           WHEN EXISTS (SELECT 1 FROM zelta_pcp.historico_horas_tabela_pcp h
                         WHERE h.id_tabela_pcp = t.id_tabela_pcp) THEN 'Iniciada'
           ELSE 'Programada'
         END
    FROM zelta_pcp.tabela_pcp t
   WHERE t.id_tabela_pcp = p_id_tabela_pcp
$$;

-- Switches production entry ('E') or output ('S') of a plan: with a stop reason it is
-- switched off, without one switched on; asking for the state it already has changes
-- nothing, so a request that crossed another program's change cannot undo it. The open
-- period is closed (with the reason when something stops) and a new one opens with the
-- remaining activity, if any. Returns the plan's history code afterwards.
CREATE OR REPLACE FUNCTION pkg_historico_horas_tabela_pcp.ativa_desativa(
  p_id_tabela_pcp numeric, p_motivo_parada text, p_tipo text) RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
  plano record;
  aberto record;
  entrada boolean;
  saida boolean;
  ligar boolean := p_motivo_parada IS NULL OR btrim(p_motivo_parada) = '';
  novo varchar;
  agora timestamp(0) := zelta.sysdate();
  novo_id numeric;
BEGIN
  IF p_tipo IS NULL OR upper(p_tipo) NOT IN ('E', 'S') THEN
    RAISE EXCEPTION 'Tipo de ativação inválido: % (use E para entrada ou S para saída).', p_tipo
      USING ERRCODE = '22023';
  END IF;
  -- One change at a time per plan: two stations switching together must not both win.
  SELECT * INTO plano FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O.P. % não encontrada.', p_id_tabela_pcp USING ERRCODE = 'P0002';
  END IF;
  IF plano.data_encerramento IS NOT NULL THEN
    RAISE EXCEPTION 'A O.P. % está encerrada.', p_id_tabela_pcp USING ERRCODE = '55000';
  END IF;
  SELECT * INTO aberto FROM zelta_pcp.historico_horas_tabela_pcp
   WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL
   ORDER BY data_inicio DESC, id_historico_horas_tabela_pcp DESC LIMIT 1;
  entrada := FOUND AND aberto.situacao IN ('A', 'E');
  saida := FOUND AND aberto.situacao IN ('A', 'S');
  IF (upper(p_tipo) = 'E' AND entrada = ligar) OR (upper(p_tipo) = 'S' AND saida = ligar) THEN
    RETURN pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp);
  END IF;
  IF upper(p_tipo) = 'E' THEN entrada := ligar; ELSE saida := ligar; END IF;
  novo := CASE WHEN entrada AND saida THEN 'A' WHEN entrada THEN 'E' WHEN saida THEN 'S' END;

  IF aberto.id_historico_horas_tabela_pcp IS NOT NULL THEN
    UPDATE zelta_pcp.historico_horas_tabela_pcp
       SET data_fim = agora,
           motivo_parada = CASE WHEN ligar THEN motivo_parada ELSE left(p_motivo_parada, 200) END
     WHERE id_historico_horas_tabela_pcp = aberto.id_historico_horas_tabela_pcp;
  END IF;
  IF novo IS NOT NULL THEN
    -- Rows loaded with explicit ids may be ahead of the sequence: skip past them.
    LOOP
      novo_id := nextval('zelta_pcp.sq_historico_horas_tabela_pcp');
      EXIT WHEN NOT EXISTS (SELECT 1 FROM zelta_pcp.historico_horas_tabela_pcp
                             WHERE id_historico_horas_tabela_pcp = novo_id);
      PERFORM setval('zelta_pcp.sq_historico_horas_tabela_pcp',
                     (SELECT max(id_historico_horas_tabela_pcp) FROM zelta_pcp.historico_horas_tabela_pcp)::bigint);
    END LOOP;
    INSERT INTO zelta_pcp.historico_horas_tabela_pcp
           (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, usuario)
    VALUES (novo_id, p_id_tabela_pcp, novo, agora, session_user);
  END IF;
  RETURN COALESCE(novo, 'D');
END
$$;

-- 1 when the plan is to be shown on the line's station lists, 0 when it belongs to
-- another line, null for an unknown plan (callers read null as visible).
CREATE OR REPLACE FUNCTION pkg_linha_producao.visualizaopturno(
  p_id_tabela_pcp numeric, p_id_linha_producao numeric, p_tipo text) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN t.id_linha_producao = p_id_linha_producao THEN 1 ELSE 0 END
    FROM zelta_pcp.tabela_pcp t
   WHERE t.id_tabela_pcp = p_id_tabela_pcp
$$;

-- Box number of a weighing station's production (the automatic quarter's stock box):
-- the next box sequence value in the company's format (eight digits when none),
-- followed by the production line's id in three digits when the company prints it.
-- (The label generator and the return weighing append the factory code instead.)
CREATE OR REPLACE FUNCTION pkg_lote_entrada.gera_numero_caixa(p_id_linha_producao numeric) RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
  linha record;
  par record;
  numero text;
BEGIN
  SELECT * INTO linha FROM zelta_pcp.linha_producao WHERE id_linha_producao = p_id_linha_producao;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Linha de produção % não encontrada.', p_id_linha_producao USING ERRCODE = 'P0002';
  END IF;
  SELECT * INTO par FROM zelta_pcp.parametro_numero_etiqueta WHERE codigo_empresa = linha.codigo_empresa;
  numero := zelta.formata_numero(nextval('zelta_pcp.sq_numero_caixa'), par.formato_numero_caixa);
  IF par.imprime_empresa = 1 THEN
    numero := numero || zelta.formata_numero(linha.id_linha_producao, '000');
  END IF;
  RETURN numero;
END
$$;

-- One stock movement of a lot entry: operation 'E' (into stock) or 'S' (out of stock),
-- weight in p_quantidade, pieces in p_quantidade2. Returns the movement's id.
-- p_valor_unitario, p_valor_total, p_numero_documento, p_id_endereco_almoxarifado and
-- p_id_origem are accepted for callers of the stock ledger and not kept here.
CREATE OR REPLACE FUNCTION pkg_lote_entrada.incluir_conta_corrente(
  p_data timestamp, p_especie_movimento text, p_id_lote_entrada numeric, p_quantidade numeric,
  p_sequencial_produto numeric, p_tipo_movimento numeric, p_numero_caixa text,
  p_valor_unitario numeric, p_valor_total numeric, p_numero_documento numeric,
  p_codigo_empresa numeric, p_id_parametro_lote numeric, p_quantidade2 numeric,
  p_id_linha_producao numeric, p_codigo_almoxarifado numeric,
  p_id_endereco_almoxarifado numeric, p_id_origem numeric,
  p_operacao text, p_historico text) RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
  novo numeric;
BEGIN
  IF p_operacao IS NULL OR upper(p_operacao) NOT IN ('E', 'S') THEN
    RAISE EXCEPTION 'Operação de estoque inválida: % (use E ou S).', p_operacao USING ERRCODE = '22023';
  END IF;
  IF p_id_lote_entrada IS NULL OR p_quantidade IS NULL THEN
    RAISE EXCEPTION 'Movimento de estoque sem lote ou sem quantidade.' USING ERRCODE = '22004';
  END IF;
  novo := nextval('zelta_ven.sq_conta_corrente_produto');
  INSERT INTO zelta_ven.conta_corrente_produto
         (sequencial_conta_corrente, codigo_empresa, data, operacao, especie_movimento, tipo_movimento,
          id_lote_entrada, sequencial_produto, quantidade, quantidade2, numero_caixa, id_parametro_lote,
          id_linha_producao, codigo_almoxarifado, historico, usuario)
  VALUES (novo, COALESCE(p_codigo_empresa, pkg_zelta.get_empresa()), COALESCE(p_data, zelta.sysdate()),
          upper(p_operacao), p_especie_movimento, p_tipo_movimento, p_id_lote_entrada, p_sequencial_produto,
          p_quantidade, p_quantidade2, p_numero_caixa, p_id_parametro_lote, p_id_linha_producao,
          p_codigo_almoxarifado, COALESCE(p_historico, p_numero_caixa), session_user);
  RETURN novo;
END
$$;

-- Flag a caller raises while it cancels a consumed box itself (package variable).
CREATE OR REPLACE FUNCTION pkg_lote_entrada.v_setando_expedido_cancelado() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN current_setting('pkg_lote_entrada.v_setando_expedido_cancelado', true) = '1' THEN 1 ELSE 0 END
$$;

CREATE OR REPLACE FUNCTION pkg_lote_entrada.set_v_setando_expedido_cancelado(p_valor integer) RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('pkg_lote_entrada.v_setando_expedido_cancelado', CASE WHEN p_valor = 1 THEN '1' ELSE '0' END, false)
$$;

-- 1 when weighing the product creates a carcass quarter by itself.
CREATE OR REPLACE FUNCTION pkg_regra_quarteio_automatico.produto_quarteio_automatico(p_sequencial_produto numeric)
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM zelta_pcp.regra_quarteio_automatico r
                            WHERE r.sequencial_produto = p_sequencial_produto AND r.ativo = 1)
              THEN 1 ELSE 0 END
$$;

-- Marks on the slaughter record which quarter (piece type 1 to 3) of which side (1 = A,
-- 2 = B) has been made, so the same quarter is not made twice.
CREATE OR REPLACE FUNCTION pkg_quarteio.marca_quarto(p_id_registro_abate numeric, p_banda numeric,
                                                     p_tipo_peca numeric, p_valor smallint) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF p_banda NOT IN (1, 2) OR p_tipo_peca NOT IN (1, 2, 3) THEN
    RETURN;
  END IF;
  EXECUTE format('UPDATE zelta_pec.registro_abate SET %I = $1 WHERE id_registro_abate = $2',
                 CASE p_banda WHEN 1 THEN 'a' ELSE 'b' END || p_tipo_peca::integer)
    USING p_valor, p_id_registro_abate;
END
$$;

CREATE OR REPLACE FUNCTION pkg_quarteio.gerar_quarteio_automatico(
  p_id_registro_abate numeric, p_banda numeric, p_id_quarteio numeric, p_sequencial_produto numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  q record;
BEGIN
  SELECT * INTO q FROM zelta_pcp.quarteio WHERE id_quarteio = p_id_quarteio;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Quarteio % não encontrado.', p_id_quarteio USING ERRCODE = 'P0002';
  END IF;
  IF p_id_registro_abate IS NULL THEN
    RETURN;  -- a quarter without a carcass has nothing to mark
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zelta_pec.registro_abate WHERE id_registro_abate = p_id_registro_abate) THEN
    RAISE EXCEPTION 'Registro de abate % não encontrado.', p_id_registro_abate USING ERRCODE = 'P0002';
  END IF;
  UPDATE zelta_pcp.quarteio
     SET id_registro_abate = COALESCE(id_registro_abate, p_id_registro_abate),
         banda = COALESCE(banda, p_banda::smallint),
         sequencial_produto = COALESCE(sequencial_produto, p_sequencial_produto)
   WHERE id_quarteio = p_id_quarteio;
  PERFORM pkg_quarteio.marca_quarto(p_id_registro_abate, COALESCE(q.banda, p_banda), q.tipo_peca, 1::smallint);
END
$$;

-- After quarters of a side were reversed, the side's marks follow the quarters that remain.
CREATE OR REPLACE FUNCTION pkg_quarteio.estornar_quarteio_automatico(p_id_registro_abate numeric, p_banda numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  tipo integer;
BEGIN
  FOR tipo IN 1 .. 3 LOOP
    PERFORM pkg_quarteio.marca_quarto(p_id_registro_abate, p_banda, tipo,
      CASE WHEN EXISTS (SELECT 1 FROM zelta_pcp.quarteio q
                         WHERE q.id_registro_abate = p_id_registro_abate AND q.banda = p_banda
                           AND q.tipo_peca = tipo AND q.data_estorno IS NULL)
           THEN 1 ELSE 0 END::smallint);
  END LOOP;
END
$$;

-- Dismounts a pallet: it is marked dismounted and, with p_liberar_caixas = 1, its boxes
-- leave it (they no longer carry the pallet id). Dismounting twice keeps the first date.
CREATE OR REPLACE FUNCTION pkg_pallet.desmontar_pallet(p_id_pallet numeric, p_liberar_caixas numeric)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  n integer := 0;
BEGIN
  UPDATE zelta_pcp.pallet
     SET data_desmontagem = COALESCE(data_desmontagem, zelta.sysdate()),
         usuario_desmontagem = COALESCE(usuario_desmontagem, session_user)
   WHERE id_pallet = p_id_pallet;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Pallet % não encontrado.', p_id_pallet USING ERRCODE = 'P0002';
  END IF;
  IF p_liberar_caixas = 1 THEN
    UPDATE zelta_pcp.lote_entrada SET id_pallet = NULL WHERE id_pallet = p_id_pallet;
    GET DIAGNOSTICS n = ROW_COUNT;
  END IF;
  RETURN n;
END
$$;

-- Stores the serial port on which the station found its scale.
CREATE OR REPLACE FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(
  p_id_parametro_balanca_item numeric, p_porta text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF p_porta IS NULL OR btrim(p_porta) = '' THEN
    RAISE EXCEPTION 'Porta serial não informada.' USING ERRCODE = '22004';
  END IF;
  UPDATE zelta_pcp.parametro_balanca_item SET porta = btrim(p_porta)
   WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Balança % da estação não encontrada.', p_id_parametro_balanca_item USING ERRCODE = 'P0002';
  END IF;
END
$$;

-- Blocks in force on a lot entry, with the texts the station shows.
CREATE OR REPLACE VIEW zelta_pcp.v_hist_bloqueio_lote_entrada AS
  SELECT h.id_historico_bloqueio_lote_entrada,
         h.id_lote_entrada,
         h.codigo_setor, h.descricao_setor,
         h.codigo_motivo, h.descricao_motivo,
         h.data_bloqueio, h.usuario_bloqueio,
         'Operação não permitida! Esse produto foi bloqueado pelo Setor: '
           || COALESCE(h.codigo_setor::text, '') || '-' || COALESCE(h.descricao_setor, '')
           || '! Pelo motivo: ' || COALESCE(h.codigo_motivo::text, '') || '-' || COALESCE(h.descricao_motivo, '')
           || '! Verifique!' AS mensagem_erro,
         'Operação não permitida! Existem etiquetas bloqueadas pelo Setor: '
           || COALESCE(h.codigo_setor::text, '') || '-' || COALESCE(h.descricao_setor, '')
           || '! Pelo motivo: ' || COALESCE(h.codigo_motivo::text, '') || '-' || COALESCE(h.descricao_motivo, '')
           || ' dentro deste Pallet! Verifique!' AS mensagem_erro_pallet
    FROM zelta_pcp.historico_bloqueio_lote_entrada h
   WHERE h.data_desbloqueio IS NULL;
