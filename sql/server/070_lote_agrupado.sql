-- A weight taken from a lot group: the boxes that cover it (p_ids, chosen by the
-- station) are merged and split into a box of exactly the weight taken and, unless
-- they cover it exactly, a box of the remainder. Runs in the caller's transaction,
-- which then records the weighing of the box taken.
--
-- The merged boxes are cancelled, not deleted: their labels, ledger rows and
-- links stay as history, and each leaves stock with an exit row wherever the
-- group's boxes have an entry row, so the ledger holds the group's weight once.
-- An order-table group ("OP") numbers its new boxes by the weighing line's rule;
-- a reception group ("RP") makes them as reception items, numbered by the
-- reception's rule. A pallet whose every box in stock is merged is dismounted.
CREATE SCHEMA IF NOT EXISTS pkg_pesagem_desossa;

CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.dividir_lote_agrupado(
  p_tipo text, p_ids numeric[], p_novo_peso numeric,
  OUT id_lote_entrada numeric, OUT numero_caixa text,
  OUT id_lote_entrada_sobra numeric, OUT numero_caixa_sobra text, OUT peso_sobra numeric)
LANGUAGE plpgsql AS $$
DECLARE
  agora timestamp(0) := zelta.sysdate();
  t zelta_pcp.lote_entrada%ROWTYPE;
  novo zelta_pcp.lote_entrada%ROWTYPE;
  item zelta_ven.item_recepcao_produto%ROWTYPE;
  c zelta_ven.conta_corrente_produto%ROWTYPE;
  cx record;
  total numeric := 0;
  n integer := 0;
  linha numeric;
  empresa numeric;
  pesagens numeric[];
  pallets numeric[];
  peso numeric;
  id_novo numeric;
  numero text;
  i integer;
BEGIN
  IF p_tipo IS NULL OR p_tipo NOT IN ('OP', 'RP') THEN
    RAISE EXCEPTION 'Tipo de lote agrupado inválido: % (use OP ou RP).', p_tipo USING ERRCODE = '22023';
  END IF;
  -- Another station may have taken the same boxes a moment ago: the first one wins.
  FOR cx IN
    SELECT l.* FROM zelta_pcp.lote_entrada l
     WHERE l.id_lote_entrada = ANY (p_ids) ORDER BY l.id_lote_entrada FOR UPDATE
  LOOP
    IF cx.cancelado <> 0 OR cx.expedido <> 0
       OR EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d WHERE d.id_lote_entrada = cx.id_lote_entrada) THEN
      RAISE EXCEPTION 'A caixa % do lote agrupado não está mais em estoque. Leia a etiqueta do lote novamente.',
        cx.numero_caixa USING ERRCODE = 'ZP002';
    END IF;
    total := total + COALESCE(cx.peso, 0);
    n := n + 1;
  END LOOP;
  IF n = 0 OR n <> cardinality(p_ids) THEN
    RAISE EXCEPTION 'Caixa do lote agrupado não encontrada. Leia a etiqueta do lote novamente.' USING ERRCODE = 'ZP002';
  END IF;
  IF p_novo_peso IS NULL OR p_novo_peso <= 0 OR p_novo_peso > total THEN
    RAISE EXCEPTION 'Peso % fora do lote agrupado (% kg).', p_novo_peso, total USING ERRCODE = '22023';
  END IF;

  -- The newest box is the template of the new ones; its first ledger row, of theirs.
  SELECT l.* INTO t FROM zelta_pcp.lote_entrada l
   WHERE l.id_lote_entrada = ANY (p_ids) ORDER BY l.id_lote_entrada DESC LIMIT 1;
  SELECT cc.* INTO c FROM zelta_ven.conta_corrente_produto cc
   WHERE cc.id_lote_entrada = t.id_lote_entrada ORDER BY cc.sequencial_conta_corrente LIMIT 1;
  SELECT array_agg(x.id_pesagem_desossa ORDER BY x.id_pesagem_desossa) INTO pesagens
    FROM (SELECT DISTINCT s.id_pesagem_desossa FROM zelta_pec.pesagem_desossa_saida_auto s
           WHERE s.id_lote_entrada = ANY (p_ids)) x;

  UPDATE zelta_pcp.lote_entrada l
     SET cancelado = 1, data_cancelamento = date_trunc('day', agora), usuario_cancelamento = btrim(current_user)
   WHERE l.id_lote_entrada = ANY (p_ids);
  IF c.sequencial_conta_corrente IS NOT NULL THEN
    FOR cx IN SELECT l.* FROM zelta_pcp.lote_entrada l WHERE l.id_lote_entrada = ANY (p_ids) ORDER BY l.id_lote_entrada
    LOOP
      INSERT INTO zelta_ven.conta_corrente_produto
             (sequencial_conta_corrente, codigo_empresa, data, operacao, especie_movimento, tipo_movimento,
              id_lote_entrada, sequencial_produto, quantidade, quantidade2, numero_caixa, id_parametro_lote,
              id_linha_producao, codigo_almoxarifado, historico, usuario)
      VALUES (nextval('zelta_ven.sq_conta_corrente_produto'), c.codigo_empresa, agora, 'S', c.especie_movimento,
              c.tipo_movimento, cx.id_lote_entrada, cx.sequencial_produto, COALESCE(cx.peso, 0), 1, cx.numero_caixa,
              cx.id_parametro_lote, c.id_linha_producao, cx.codigo_almoxarifado, 'Lote agrupado', btrim(current_user));
    END LOOP;
  END IF;

  IF p_tipo = 'OP' THEN
    SELECT array_agg(DISTINCT l.id_pallet) INTO pallets FROM zelta_pcp.lote_entrada l
     WHERE l.id_lote_entrada = ANY (p_ids) AND l.id_pallet IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM zelta_pcp.lote_entrada o
                        WHERE o.id_pallet = l.id_pallet AND o.cancelado = 0 AND o.expedido = 0);
    IF pallets IS NOT NULL THEN
      FOR i IN 1 .. cardinality(pallets) LOOP
        PERFORM pkg_pallet.desmontar_pallet(pallets[i], 1);
      END LOOP;
    END IF;
    SELECT tp.id_linha_producao INTO linha FROM zelta_pcp.tabela_pcp tp WHERE tp.id_tabela_pcp = t.id_tabela_pcp;
    linha := COALESCE(linha, t.id_linha_producao);
  ELSE
    SELECT i2.* INTO item FROM zelta_ven.item_recepcao_produto i2
     WHERE i2.id_item_recepcao_produto = t.id_item_recepcao_produto;
    IF item.id_item_recepcao_produto IS NULL THEN
      RAISE EXCEPTION 'A caixa % não é de uma recepção.', t.numero_caixa USING ERRCODE = 'P0002';
    END IF;
    SELECT r.codigo_empresa INTO empresa FROM zelta_ven.recepcao_produto r
     WHERE r.id_recepcao_produto = item.id_recepcao_produto;
  END IF;

  FOR i IN 1 .. 2 LOOP
    peso := CASE WHEN i = 1 THEN p_novo_peso ELSE total - p_novo_peso END;
    EXIT WHEN peso <= 0;
    IF p_tipo = 'OP' THEN
      numero := pkg_lote_entrada.gera_numero_caixa(linha);
      novo := t;
      novo.id_lote_entrada := nextval('zelta_pcp.sq_lote_entrada');
      novo.numero_caixa := numero;
      novo.peso := peso;
      novo.quantidade := 1;
      novo.usuario_criacao := btrim(current_user);
      novo.data_criacao := agora;
      IF novo.id_pallet = ANY (COALESCE(pallets, '{}')) THEN
        novo.id_pallet := NULL;
      END IF;
      INSERT INTO zelta_pcp.lote_entrada SELECT novo.*;
      id_novo := novo.id_lote_entrada;
    ELSE
      numero := pkg_item_recepcao_produto.gera_numero_caixa(empresa);
      item.id_item_recepcao_produto := nextval('zelta_ven.sq_item_recepcao_produto');
      item.numero_caixa := numero;
      item.peso := peso;
      item.peso_bruto := peso;
      item.usuario := btrim(current_user);
      INSERT INTO zelta_ven.item_recepcao_produto SELECT item.*;
      SELECT l.id_lote_entrada INTO id_novo FROM zelta_pcp.lote_entrada l
       WHERE l.id_item_recepcao_produto = item.id_item_recepcao_produto;
      IF id_novo IS NULL THEN
        RAISE EXCEPTION 'Falha na geração da nova pesagem!' USING ERRCODE = 'P0002';
      END IF;
    END IF;
    IF pesagens IS NOT NULL AND i <= cardinality(pesagens) THEN
      INSERT INTO zelta_pec.pesagem_desossa_saida_auto (id_pesagem_desossa_saida_auto, id_pesagem_desossa, id_lote_entrada)
      VALUES (nextval('zelta_pec.sq_pesagem_desossa_saida_auto'), pesagens[i], id_novo);
    END IF;
    IF c.sequencial_conta_corrente IS NOT NULL THEN
      c.sequencial_conta_corrente := nextval('zelta_ven.sq_conta_corrente_produto');
      c.data := agora;
      c.operacao := 'E';
      c.quantidade := peso;
      c.quantidade2 := 1;
      c.usuario := btrim(current_user);
      c.id_lote_entrada := id_novo;
      c.numero_caixa := numero;
      c.historico := numero;
      INSERT INTO zelta_ven.conta_corrente_produto SELECT c.*;
    END IF;
    IF i = 1 THEN
      id_lote_entrada := id_novo;
      numero_caixa := numero;
    ELSE
      id_lote_entrada_sobra := id_novo;
      numero_caixa_sobra := numero;
    END IF;
  END LOOP;
  peso_sobra := total - p_novo_peso;
END
$$;

GRANT USAGE ON SCHEMA pkg_pesagem_desossa TO zelta_user;
REVOKE ALL ON FUNCTION pkg_pesagem_desossa.dividir_lote_agrupado(text, numeric[], numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_pesagem_desossa.dividir_lote_agrupado(text, numeric[], numeric) TO zelta_user;
