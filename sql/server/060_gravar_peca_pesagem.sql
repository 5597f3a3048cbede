-- One weighed piece of a box, written in the caller's transaction: the consumed
-- composite box, the automatic carcass quarter with its stock box, the hook-rack
-- box tare, the weighing row, the consumed input box and its stock exit.
CREATE SCHEMA IF NOT EXISTS pkg_pesagem_desossa;

-- The last weighing number handed out on each order. A station takes the numbers
-- of a box in a short transaction of its own before the box's transaction opens:
-- the order's counter is locked only for that statement, never while the box's
-- label goes to a printer. A number is handed out once; a box that is then not
-- recorded (its label failed, the session went) leaves a gap.
CREATE TABLE IF NOT EXISTS zelta_pec.numeracao_pesagem_desossa (
  id_ordem_producao  numeric(15) PRIMARY KEY,
  ultimo_numero      numeric(15) NOT NULL
);
GRANT SELECT, INSERT, UPDATE ON zelta_pec.numeracao_pesagem_desossa TO zelta_user;

-- The first of p_quantidade consecutive numbers of the order, never below the
-- order's highest NUMERO (rows written before the counter, or by hand). Called
-- inside a longer transaction it holds the order's counter until that ends.
-- plpgsql keeps its statements' plans for the session; an SQL function would
-- plan them again on every box.
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.reservar_numeros(p_id_ordem_producao numeric, p_quantidade integer DEFAULT 1)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  primeiro numeric;
BEGIN
  INSERT INTO zelta_pec.numeracao_pesagem_desossa AS n (id_ordem_producao, ultimo_numero)
  VALUES (p_id_ordem_producao,
          (SELECT COALESCE(MAX(pd.numero), 0) FROM zelta_pec.pesagem_desossa pd
            WHERE pd.id_ordem_producao = p_id_ordem_producao) + p_quantidade)
  ON CONFLICT (id_ordem_producao) DO UPDATE
     SET ultimo_numero = GREATEST(n.ultimo_numero,
                                  (SELECT COALESCE(MAX(pd.numero), 0) FROM zelta_pec.pesagem_desossa pd
                                    WHERE pd.id_ordem_producao = p_id_ordem_producao)) + p_quantidade
  RETURNING ultimo_numero - p_quantidade + 1 INTO primeiro;
  RETURN primeiro;
END
$$;

-- Weighings deleted (a reversal) give their numbers back when nothing was handed
-- out after them, so the next box takes the freed number. A number below one
-- still handed out is never given back: a box in flight may hold it.
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.devolver_numeros() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  o numeric;
  ultimo numeric;
BEGIN
  FOR o IN SELECT DISTINCT a.id_ordem_producao FROM apagadas a WHERE a.id_ordem_producao IS NOT NULL LOOP
    SELECT n.ultimo_numero INTO ultimo FROM zelta_pec.numeracao_pesagem_desossa n
     WHERE n.id_ordem_producao = o FOR UPDATE;
    CONTINUE WHEN NOT FOUND;
    WHILE EXISTS (SELECT 1 FROM apagadas a WHERE a.id_ordem_producao = o AND a.numero = ultimo) LOOP
      ultimo := ultimo - 1;
    END LOOP;
    UPDATE zelta_pec.numeracao_pesagem_desossa SET ultimo_numero = ultimo
     WHERE id_ordem_producao = o AND ultimo_numero <> ultimo;
  END LOOP;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS pesagem_desossa_devolve_numeros ON zelta_pec.pesagem_desossa;
CREATE TRIGGER pesagem_desossa_devolve_numeros AFTER DELETE ON zelta_pec.pesagem_desossa
  REFERENCING OLD TABLE AS apagadas FOR EACH STATEMENT EXECUTE FUNCTION pkg_pesagem_desossa.devolver_numeros();

-- The number the order's next weighing gets (the screen shows it before the box).
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.proximo_numero(p_id_ordem_producao numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN GREATEST(COALESCE((SELECT n.ultimo_numero FROM zelta_pec.numeracao_pesagem_desossa n
                             WHERE n.id_ordem_producao = p_id_ordem_producao), 0),
                  COALESCE((SELECT MAX(pd.numero) FROM zelta_pec.pesagem_desossa pd
                             WHERE pd.id_ordem_producao = p_id_ordem_producao), 0)) + 1;
END
$$;

CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.gravar_peca(
  p_id_ordem_producao numeric,
  p_peso numeric,
  p_sequencial_produto numeric,
  p_id_pesagem_desossa numeric DEFAULT NULL,
  p_usuario text DEFAULT NULL,
  p_forma_entrada text DEFAULT 'B',
  p_nome_terminal text DEFAULT NULL,
  p_hora_inicio_dia text DEFAULT NULL,
  p_id_qualidade_carcaca numeric DEFAULT NULL,
  p_id_tipificacao_gado numeric DEFAULT NULL,
  p_id_especie_gado numeric DEFAULT NULL,
  p_id_parametro_lote numeric DEFAULT NULL,
  p_id_local_producao numeric DEFAULT NULL,
  p_id_lote_entrada_leitura numeric DEFAULT NULL,
  p_id_lote_entrada numeric DEFAULT NULL,
  p_id_endereco_almoxarifado numeric DEFAULT NULL,
  p_id_registro_abate numeric DEFAULT NULL,
  p_etiqueta_rastreabilidade text DEFAULT NULL,
  p_banda numeric DEFAULT NULL,
  p_tara_gancheira numeric DEFAULT NULL,
  p_tara_carretilha numeric DEFAULT NULL,
  p_tara_gancheira_produto numeric DEFAULT NULL,
  p_tara_carretilha_produto numeric DEFAULT NULL,
  p_tara_balancim numeric DEFAULT NULL,
  p_id_recipiente_industrial numeric DEFAULT NULL,
  p_peso_recipiente numeric DEFAULT NULL,
  p_qtde_vara numeric DEFAULT NULL,
  p_tara_total_vara numeric DEFAULT NULL,
  p_atualiza_tara_gancheira integer DEFAULT 0,
  -- composite product consumed by this piece
  p_produto_composto integer DEFAULT 0,
  p_id_lote_entrada_composto numeric DEFAULT NULL,
  p_especie_movimento_composicao text DEFAULT NULL,
  p_peso_composicao numeric DEFAULT NULL,
  p_tipo_movimento_composicao numeric DEFAULT NULL,
  p_numero_caixa_composicao text DEFAULT NULL,
  p_id_parametro_lote_composicao numeric DEFAULT NULL,
  p_quantidade_composicao numeric DEFAULT NULL,
  p_id_linha_producao_composicao numeric DEFAULT NULL,
  p_codigo_almoxarifado_composicao numeric DEFAULT NULL,
  -- automatic quarter
  p_insere_quarteio integer DEFAULT 0,
  p_id_linha_producao numeric DEFAULT NULL,
  p_codigo_almoxarifado numeric DEFAULT NULL,
  p_id_carcaca_pesagem numeric DEFAULT NULL,
  p_tipo_peca numeric DEFAULT NULL,
  p_tara_quarteio numeric DEFAULT NULL,
  p_id_tabela_pcp_tendal numeric DEFAULT NULL,
  p_data_producao date DEFAULT NULL,
  -- the weighing's number, taken beforehand with reservar_numeros; null takes it here
  p_numero numeric DEFAULT NULL,
  OUT id_pesagem_desossa numeric,
  OUT numero numeric,
  OUT id_lote_entrada numeric,
  OUT numero_caixa_quarteio text,
  OUT data_movimento timestamp)
LANGUAGE plpgsql AS $$
DECLARE
  agora timestamp(0) := zelta.sysdate();
  empresa numeric;
  v_id_quarteio numeric;
  v_box numeric;
  v_tipo_mov numeric;
  v_especie text;
  v_sif text;
  v_validade numeric;
  v_tara_total numeric;
  v_tara_caixa numeric;
  v_tara_embalagem numeric;
  v_endereco numeric;
BEGIN
  IF p_peso IS NULL OR p_peso <= 0 THEN
    RAISE EXCEPTION 'Peso da peça inválido: %.', p_peso USING ERRCODE = '22023';
  END IF;
  SELECT o.codigo_empresa INTO empresa FROM zelta_pcp.ordem_producao o
   WHERE o.id_ordem_producao = p_id_ordem_producao;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Ordem de produção % não encontrada.', p_id_ordem_producao USING ERRCODE = 'P0002';
  END IF;

  IF p_produto_composto = 1 THEN
    UPDATE zelta_pcp.lote_entrada SET cancelado = 1 WHERE lote_entrada.id_lote_entrada = p_id_lote_entrada_composto;
    PERFORM pkg_lote_entrada.incluir_conta_corrente(
      agora, p_especie_movimento_composicao, p_id_lote_entrada_composto, p_peso_composicao,
      p_sequencial_produto, p_tipo_movimento_composicao, p_numero_caixa_composicao, 0, 0, 0,
      pkg_zelta.get_empresa(), p_id_parametro_lote_composicao, p_quantidade_composicao,
      p_id_linha_producao_composicao, p_codigo_almoxarifado_composicao, 0, 0, 'S', NULL);
  END IF;

  IF p_insere_quarteio = 1 THEN
    SELECT p.tipo_mov_quarteio_entrada, t.especie_relacionada INTO v_tipo_mov, v_especie
      FROM zelta_pcp.parametros p
      LEFT JOIN zelta_mat.tipo_movimentacao t ON t.codigo_tipo_movimentacao = p.tipo_mov_quarteio_entrada
     WHERE p.codigo_empresa = empresa;
    SELECT e.sif INTO v_sif FROM zelta_fis.empresa e WHERE e.codigo_empresa = empresa;
    SELECT pr.dias_validade INTO v_validade FROM zelta_ven.produto pr
     WHERE pr.sequencial_produto = p_sequencial_produto;
    v_tara_total := zelta_ven.peso_bruto_produto(p_sequencial_produto, 1, 1, 0);
    SELECT COALESCE(ei.peso, 0) + COALESCE(ec.peso, 0), COALESCE(ec.peso, 0)
      INTO v_tara_embalagem, v_tara_caixa
      FROM zelta_ven.produto pr
      LEFT JOIN zelta_ven.embalagem ei ON ei.id_embalagem = pr.id_embalagem_individual
      LEFT JOIN zelta_ven.embalagem ec ON ec.id_embalagem = pr.id_embalagem_coletiva
     WHERE pr.sequencial_produto = p_sequencial_produto;
    IF v_tara_total < 0 THEN
      RAISE EXCEPTION 'Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!'
        USING ERRCODE = 'ZP001';
    END IF;
    v_endereco := COALESCE((SELECT r.id_endereco_almoxarifado FROM zelta_pec.registro_abate r
                             WHERE r.id_registro_abate = p_id_registro_abate), p_id_endereco_almoxarifado);
    v_id_quarteio := nextval('zelta_pcp.sq_quarteio');
    INSERT INTO zelta_pcp.quarteio (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto,
           id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, forma_pesagem,
           tipo_peca, id_registro_abate, banda, origem, nome_terminal, id_tabela_pcp)
    VALUES (v_id_quarteio, p_codigo_almoxarifado, v_endereco, p_sequencial_produto,
           NULLIF(p_id_carcaca_pesagem, 0), agora, p_peso, p_tara_quarteio, btrim(current_user), p_id_linha_producao, 'Q',
           p_tipo_peca, p_id_registro_abate, p_banda, 'D', p_nome_terminal, p_id_tabela_pcp_tendal);
    v_box := nextval('zelta_pcp.sq_lote_entrada');
    numero_caixa_quarteio := pkg_lote_entrada.gera_numero_caixa(p_id_linha_producao);
    INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso,
           tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, tara_embalagem,
           tara_caixa, reimpressao, producao, reprocessamento, data_impressa, codigo_sif, codigo_almoxarifado,
           id_endereco_almoxarifado, quarteio, desossa, origem, data_etiqueta, nome_terminal, id_tabela_pcp, liberado)
    VALUES (v_box, numero_caixa_quarteio, date_trunc('day', agora), p_sequencial_produto, p_peso,
           v_tipo_mov, v_especie, date_trunc('day', COALESCE(p_data_producao, agora) + make_interval(days => COALESCE(v_validade, 0)::integer)),
           1, 1, v_tara_total, v_tara_embalagem, v_tara_caixa, 0, 1, 0, date_trunc('day', agora), v_sif,
           p_codigo_almoxarifado, v_endereco, 1, 1, 'QA', agora, p_nome_terminal, p_id_tabela_pcp_tendal, 0);
    UPDATE zelta_pcp.quarteio SET id_lote_entrada = v_box WHERE id_quarteio = v_id_quarteio;
    PERFORM pkg_quarteio.gerar_quarteio_automatico(p_id_registro_abate, p_banda, v_id_quarteio, p_sequencial_produto);
  END IF;

  -- A label's box read in the reader modes wins over the new quarter's box.
  id_lote_entrada := COALESCE(p_id_lote_entrada_leitura, v_box, p_id_lote_entrada);

  IF p_insere_quarteio IS DISTINCT FROM 1 AND p_atualiza_tara_gancheira = 1 THEN
    UPDATE zelta_pcp.lote_entrada SET tara_total = COALESCE(p_tara_gancheira, 0)
     WHERE lote_entrada.id_lote_entrada = gravar_peca.id_lote_entrada;
  END IF;

  -- The day of a weighing starts at the company's day-start hour.
  data_movimento := agora;
  IF NULLIF(btrim(p_hora_inicio_dia), '') IS NOT NULL AND to_char(agora, 'HH24:MI') < btrim(p_hora_inicio_dia) THEN
    data_movimento := agora - interval '1 day';
  END IF;

  numero := COALESCE(p_numero, pkg_pesagem_desossa.reservar_numeros(p_id_ordem_producao, 1));
  id_pesagem_desossa := COALESCE(p_id_pesagem_desossa, nextval('zelta_pec.sq_pesagem_desossa'));

  INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, id_qualidade_carcaca,
         id_tipificacao_gado, id_especie_gado, usuario, sequencial_produto, id_parametro_lote, data_movimento,
         id_local_producao, forma_entrada, id_lote_entrada, id_endereco_almoxarifado, id_registro_abate,
         etiqueta_rastreabilidade, banda, tara_gancheira, tara_carretilha, tara_gancheira_produto,
         tara_carretilha_produto, tara_balancim, nome_terminal, id_recipiente_industrial, peso_recipiente,
         qtde_vara, tara_total_vara)
  VALUES (id_pesagem_desossa, p_id_ordem_producao, numero, p_peso, p_id_qualidade_carcaca,
         p_id_tipificacao_gado, p_id_especie_gado, COALESCE(p_usuario, session_user), p_sequencial_produto,
         p_id_parametro_lote, data_movimento, p_id_local_producao, COALESCE(p_forma_entrada, 'B'), id_lote_entrada,
         p_id_endereco_almoxarifado, p_id_registro_abate, p_etiqueta_rastreabilidade,
         CASE WHEN p_banda IN (1, 2) THEN p_banda END, COALESCE(p_tara_gancheira, 0), COALESCE(p_tara_carretilha, 0),
         COALESCE(p_tara_gancheira_produto, 0), COALESCE(p_tara_carretilha_produto, 0), p_tara_balancim,
         p_nome_terminal, p_id_recipiente_industrial, p_peso_recipiente, p_qtde_vara, p_tara_total_vara);

  IF id_lote_entrada IS NOT NULL THEN
    BEGIN
      PERFORM pkg_rpl.enable_replication_mode();
      PERFORM pkg_lote_entrada.set_v_setando_expedido_cancelado(1);
      UPDATE zelta_pcp.lote_entrada
         SET data_cancelamento = date_trunc('day', agora), usuario_cancelamento = btrim(current_user), cancelado = 1
       WHERE lote_entrada.id_lote_entrada = gravar_peca.id_lote_entrada;
      PERFORM pkg_rpl.disable_replication_mode();
      PERFORM pkg_lote_entrada.set_v_setando_expedido_cancelado(0);
    EXCEPTION WHEN OTHERS THEN
      PERFORM pkg_rpl.disable_replication_mode();
      PERFORM pkg_lote_entrada.set_v_setando_expedido_cancelado(0);
      RAISE;
    END;
  END IF;

  PERFORM pkg_pesagem_desossa.inserir_registro_capote(id_pesagem_desossa);
END
$$;
