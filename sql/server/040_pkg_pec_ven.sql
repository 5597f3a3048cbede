-- Weighing, slaughter-destination and sales packages.
CREATE SCHEMA IF NOT EXISTS pkg_pesagem_desossa;
CREATE SCHEMA IF NOT EXISTS pkg_item_recepcao_produto;
CREATE SCHEMA IF NOT EXISTS pkg_item_pedido_lote;
CREATE SCHEMA IF NOT EXISTS pkg_layout_exp;

-- Follow-up of a weighing row: the input box it consumed leaves stock once, whichever
-- of its weighings comes first (a hook rack's pieces share one box). Returns the id of
-- the exit movement written, or null when there was nothing to write.
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.inserir_registro_capote(p_id_pesagem_desossa numeric)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  p record;
  l record;
  empresa numeric;
  mov numeric;
BEGIN
  SELECT * INTO p FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa = p_id_pesagem_desossa;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Pesagem % não encontrada.', p_id_pesagem_desossa USING ERRCODE = 'P0002';
  END IF;
  IF p.id_lote_entrada IS NULL OR p.sq_conta_corrente_saida IS NOT NULL THEN
    RETURN NULL;
  END IF;
  SELECT * INTO l FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = p.id_lote_entrada;
  IF NOT FOUND OR EXISTS (SELECT 1 FROM zelta_ven.conta_corrente_produto c
                           WHERE c.id_lote_entrada = p.id_lote_entrada AND c.operacao = 'S') THEN
    RETURN NULL;
  END IF;
  SELECT o.codigo_empresa INTO empresa FROM zelta_pcp.ordem_producao o
   WHERE o.id_ordem_producao = p.id_ordem_producao;
  mov := pkg_lote_entrada.incluir_conta_corrente(
           COALESCE(p.data_movimento, zelta.sysdate()), l.especie_movimento, l.id_lote_entrada,
           COALESCE(l.peso, p.peso), l.sequencial_produto, l.tipo_movimento, l.numero_caixa,
           0, 0, 0, COALESCE(empresa, pkg_zelta.get_empresa()), l.id_parametro_lote, l.quantidade,
           l.id_linha_producao, l.codigo_almoxarifado, 0, 0, 'S', l.numero_caixa);
  UPDATE zelta_pec.pesagem_desossa SET sq_conta_corrente_saida = mov
   WHERE id_pesagem_desossa = p_id_pesagem_desossa;
  RETURN mov;
END
$$;

-- Weighs every box of a pallet that has no weighing yet into the plan's production
-- order for the box's product: one weighing row per box (the label weight), the box
-- consumed and its stock exit written. Returns the number of rows written.
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.incluir_registros_pallet(
  p_id_pallet numeric, p_id_tabela_pcp numeric, p_id_tipificacao_gado numeric,
  p_id_especie_gado numeric, p_id_qualidade_carcaca numeric, p_id_endereco numeric,
  p_nome_terminal text, p_tara numeric) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  cx record;
  ordem numeric;
  nova numeric;
  n integer := 0;
  agora timestamp(0) := zelta.sysdate();
BEGIN
  IF NOT EXISTS (SELECT 1 FROM zelta_pcp.pallet WHERE id_pallet = p_id_pallet) THEN
    RAISE EXCEPTION 'Pallet % não encontrado.', p_id_pallet USING ERRCODE = 'P0002';
  END IF;
  FOR cx IN
    SELECT l.* FROM zelta_pcp.lote_entrada l
     WHERE l.id_pallet = p_id_pallet AND l.cancelado = 0 AND l.expedido = 0
       AND NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d WHERE d.id_lote_entrada = l.id_lote_entrada)
     ORDER BY l.id_lote_entrada
     FOR UPDATE OF l
  LOOP
    SELECT o.id_ordem_producao INTO ordem FROM zelta_pcp.ordem_producao o
     WHERE o.id_tabela_pcp = p_id_tabela_pcp AND o.sequencial_produto = cx.sequencial_produto
     ORDER BY (o.situacao = 'P') DESC, o.id_ordem_producao LIMIT 1;
    IF ordem IS NULL THEN
      RAISE EXCEPTION 'A caixa % do pallet % é de um produto sem lote de matéria-prima na O.P. %.',
        cx.numero_caixa, p_id_pallet, p_id_tabela_pcp USING ERRCODE = 'P0002';
    END IF;
    nova := nextval('zelta_pec.sq_pesagem_desossa');
    INSERT INTO zelta_pec.pesagem_desossa
           (id_pesagem_desossa, id_ordem_producao, numero, peso, id_qualidade_carcaca, id_tipificacao_gado,
            id_especie_gado, usuario, sequencial_produto, id_parametro_lote, data_movimento, forma_entrada,
            id_lote_entrada, id_endereco_almoxarifado, etiqueta_rastreabilidade, tara_gancheira,
            tara_carretilha, nome_terminal)
    VALUES (nova, ordem,
            pkg_pesagem_desossa.reservar_numeros(ordem, 1),
            cx.peso, p_id_qualidade_carcaca, p_id_tipificacao_gado, p_id_especie_gado, session_user,
            cx.sequencial_produto, cx.id_parametro_lote, agora, 'L', cx.id_lote_entrada,
            COALESCE(NULLIF(p_id_endereco, 0), cx.id_endereco_almoxarifado), cx.numero_caixa, 0,
            COALESCE(p_tara, 0), p_nome_terminal);
    UPDATE zelta_pcp.lote_entrada
       SET cancelado = 1, data_cancelamento = date_trunc('day', agora), usuario_cancelamento = session_user
     WHERE id_lote_entrada = cx.id_lote_entrada;
    PERFORM pkg_pesagem_desossa.inserir_registro_capote(nova);
    n := n + 1;
  END LOOP;
  RETURN n;
END
$$;

-- Name (SIGLA) of the first of the order's sales destinations that does not accept the
-- slaughter lot's market (a procedence row of that destination says permitir = 0);
-- null when every destination accepts it.
CREATE OR REPLACE FUNCTION zelta_pec.desclassifica_destino_abate(p_id_lote_abate numeric, p_id_ordem_producao numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT btrim(d.sigla)
    FROM zelta_pec.lote_abate la
    JOIN zelta_pcp.ordem_producao o ON o.id_ordem_producao = p_id_ordem_producao
    JOIN zelta_pcp.item_tabela_pcp i ON i.id_tabela_pcp = o.id_tabela_pcp
    JOIN zelta_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda
    JOIN zelta_pec.destino_abate d ON d.id_destino_abate = ov.id_destino_abate
    JOIN zelta_pec.destino_abate_procedencia dp
      ON dp.id_destino_abate = d.id_destino_abate AND dp.id_destino_procedencia = la.id_destino_abate
   WHERE la.id_lote_abate = p_id_lote_abate
     AND dp.permitir = 0
   ORDER BY d.sigla
   LIMIT 1
$$;

-- Gross weight of a product: the net weight plus its packaging, individual packaging
-- once per piece and collective packaging once per box. With net 0 it is the tare.
CREATE OR REPLACE FUNCTION zelta_ven.peso_bruto_produto(
  p_sequencial_produto numeric, p_quantidade_pecas numeric DEFAULT 1,
  p_quantidade_caixas numeric DEFAULT 1, p_peso_liquido numeric DEFAULT 0) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r numeric;
BEGIN
  SELECT COALESCE(p_peso_liquido, 0)
         + COALESCE(ei.peso, 0) * COALESCE(p_quantidade_pecas, 1)
         + COALESCE(ec.peso, 0) * COALESCE(p_quantidade_caixas, 1)
    INTO r
    FROM zelta_ven.produto p
    LEFT JOIN zelta_ven.embalagem ei ON ei.id_embalagem = p.id_embalagem_individual
    LEFT JOIN zelta_ven.embalagem ec ON ec.id_embalagem = p.id_embalagem_coletiva
   WHERE p.sequencial_produto = p_sequencial_produto;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Produto % não cadastrado.', p_sequencial_produto USING ERRCODE = 'P0002';
  END IF;
  RETURN r;
END
$$;

-- Box number of a reception: the next box sequence value in the company's format,
-- followed by the company code in three digits when the company prints it.
CREATE OR REPLACE FUNCTION pkg_item_recepcao_produto.gera_numero_caixa(p_codigo_empresa numeric) RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
  par record;
  numero text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM zelta_fis.empresa WHERE codigo_empresa = p_codigo_empresa) THEN
    RAISE EXCEPTION 'Empresa % não cadastrada.', p_codigo_empresa USING ERRCODE = 'P0002';
  END IF;
  SELECT * INTO par FROM zelta_pcp.parametro_numero_etiqueta WHERE codigo_empresa = p_codigo_empresa;
  numero := zelta.formata_numero(nextval('zelta_pcp.sq_numero_caixa'), par.formato_numero_caixa);
  IF par.imprime_empresa = 1 THEN
    numero := numero || zelta.formata_numero(p_codigo_empresa, '000');
  END IF;
  RETURN numero;
END
$$;

-- Refreshes what a sales-order item holds in tied stock lots (pieces and weight of the
-- lots still linked to it and not cancelled).
CREATE OR REPLACE FUNCTION pkg_item_pedido_lote.atualiza_item_pedido(p_sequencial_item_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  qtd numeric;
  peso numeric;
BEGIN
  IF p_sequencial_item_pedido IS NULL THEN
    RAISE EXCEPTION 'Item do pedido não informado.' USING ERRCODE = '22004';
  END IF;
  SELECT COALESCE(sum(COALESCE(l.quantidade, 1)), 0), COALESCE(sum(COALESCE(l.peso, 0)), 0)
    INTO qtd, peso
    FROM zelta_ven.item_pedido_lote ipl
    JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = ipl.id_lote_entrada AND l.cancelado = 0
   WHERE ipl.sequencial_item_pedido = p_sequencial_item_pedido;
  INSERT INTO zelta_ven.item_pedido (sequencial_item_pedido, quantidade_lotes, peso_lotes, data_atualizacao)
  VALUES (p_sequencial_item_pedido, qtd, peso, zelta.sysdate())
  ON CONFLICT (sequencial_item_pedido) DO UPDATE
     SET quantidade_lotes = EXCLUDED.quantidade_lotes, peso_lotes = EXCLUDED.peso_lotes,
         data_atualizacao = EXCLUDED.data_atualizacao;
END
$$;

-- Records that a label layout was just used.
CREATE OR REPLACE FUNCTION pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE zelta_ven.layout_exp SET data_utilizacao = zelta.sysdate() WHERE id_layout_exp = p_id_layout_exp;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Layout Etiqueta (%) não localizado.', p_id_layout_exp USING ERRCODE = 'P0002';
  END IF;
END
$$;

-- Every reception item is one stock box: inserting an item creates its lot entry (with
-- a new box number when the item has none) and deleting it removes the entry, which
-- fails while a weighing still points at it. Loaders that copy both tables as they are
-- switch replication mode on.
CREATE OR REPLACE FUNCTION pkg_item_recepcao_produto.item_antes_inserir() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF pkg_rpl.replication_mode() = 1 THEN
    RETURN NEW;
  END IF;
  IF NEW.sequencial_produto IS NULL THEN
    RAISE EXCEPTION 'Item de recepção % sem produto.', NEW.id_item_recepcao_produto USING ERRCODE = '23502';
  END IF;
  IF NEW.numero_caixa IS NULL OR btrim(NEW.numero_caixa) = '' THEN
    NEW.numero_caixa := pkg_item_recepcao_produto.gera_numero_caixa(
      (SELECT r.codigo_empresa FROM zelta_ven.recepcao_produto r WHERE r.id_recepcao_produto = NEW.id_recepcao_produto));
  END IF;
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION pkg_item_recepcao_produto.item_inserido() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF pkg_rpl.replication_mode() = 1
     OR EXISTS (SELECT 1 FROM zelta_pcp.lote_entrada WHERE id_item_recepcao_produto = NEW.id_item_recepcao_produto) THEN
    RETURN NULL;
  END IF;
  INSERT INTO zelta_pcp.lote_entrada
         (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao, data_validade,
          data_abate, data_impressa, data_etiqueta, tara_total, tara_embalagem, tara_caixa, codigo_sif,
          codigo_almoxarifado, id_item_recepcao_produto, id_rastreio_origem, id_gancheira, id_pallet, id_idioma,
          nome_terminal, origem, usuario_criacao)
  VALUES (nextval('zelta_pcp.sq_lote_entrada'), NEW.numero_caixa, NEW.sequencial_produto, NEW.peso,
          COALESCE(NEW.quantidade, 1), NEW.data_producao, NEW.data_validade, NEW.data_abate,
          date_trunc('day', zelta.sysdate()), zelta.sysdate(), NEW.tara_total, NEW.tara_embalagem, NEW.tara_caixa,
          NEW.codigo_sif, NEW.codigo_almoxarifado, NEW.id_item_recepcao_produto, NEW.id_recepcao_item_rastreado,
          NEW.id_gancheira, NEW.id_pallet, NEW.id_idioma, NEW.nome_terminal, 'RP',
          COALESCE(NEW.usuario, session_user));
  RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION pkg_item_recepcao_produto.item_excluido() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF pkg_rpl.replication_mode() = 0 THEN
    DELETE FROM zelta_pcp.lote_entrada WHERE id_item_recepcao_produto = OLD.id_item_recepcao_produto;
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS item_recepcao_produto_antes ON zelta_ven.item_recepcao_produto;
CREATE TRIGGER item_recepcao_produto_antes BEFORE INSERT ON zelta_ven.item_recepcao_produto
  FOR EACH ROW EXECUTE FUNCTION pkg_item_recepcao_produto.item_antes_inserir();
DROP TRIGGER IF EXISTS item_recepcao_produto_lote ON zelta_ven.item_recepcao_produto;
CREATE TRIGGER item_recepcao_produto_lote AFTER INSERT ON zelta_ven.item_recepcao_produto
  FOR EACH ROW EXECUTE FUNCTION pkg_item_recepcao_produto.item_inserido();
DROP TRIGGER IF EXISTS item_recepcao_produto_exclui_lote ON zelta_ven.item_recepcao_produto;
CREATE TRIGGER item_recepcao_produto_exclui_lote AFTER DELETE ON zelta_ven.item_recepcao_produto
  FOR EACH ROW EXECUTE FUNCTION pkg_item_recepcao_produto.item_excluido();
