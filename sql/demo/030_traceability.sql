-- Traced raw material for the label readers of the demo: carcasses slaughtered
-- yesterday with their quarters in stock, boxes that can be read into order
-- 5002 ("Desossa Traseiro - Turno A") in "Leitor e Balança", and a second
-- station whose barcode scanner is serial (tools/scanner-sim plays it on
-- /tmp/entrada-demo-tty1; run the module with ClientName=ESTACAO02).
--
-- Labels to read (box labels are 11 digits: box sequence + factory code 001):
--   00000121001 .. 00000124001   rear quarters of carcasses 104 and 105 (bands A and B)
--   R000000000010611              rear quarter (band A) of carcass 106 by its traceability label
--   R0000000000106B1              the same, band B (read as band 2)
-- Each piece is in stock once: a traceability label finds its quarter by carcass and band.
--   00000103001                   refused: blocked by quality control
--   00000112001                   refused: already weighed today
--   OP00000100200001001           lot group of plan 1002, rear quarters: four boxes, 114.850 kg
--   P7002                         pallet of three rear quarters, fed whole in "Leitor"
--   P7003                         pallet of two rear quarters from the rail, weighed once in "Leitor e Balança"
--   G8001                         hook rack of two rear quarters (sql/demo/010_demo_plant.sql), fed in "Leitor"

INSERT INTO zelta_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia_abate, data_abate, dia,
  numero_brinco, id_idade, id_especie, id_tipificacao, id_qualidade, id_endereco_almoxarifado, resultado_classificacao,
  procedencia_final, procedencia_final_b) VALUES
  (104, 1, 9104, 4, current_date - 1, 349, '076000000104', 1, 1, 1, 1, 1, 'EX', 1, 1),
  (105, 1, 9105, 5, current_date - 1, 349, '076000000105', 2, 1, 3, 2, 1, 'EX', 1, 1),
  (106, 1, 9106, 6, current_date - 1, 349, '076000000106', 1, 1, 2, 1, 1, 'EX', 1, 1);

INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao,
  data_validade, data_abate, data_impressa, data_etiqueta, tipo_movimento, especie_movimento, tipo_embalagem, tara_total,
  tara_embalagem, tara_caixa, producao, quarteio, desossa, origem, codigo_sif, codigo_almoxarifado, id_endereco_almoxarifado,
  id_linha_producao, id_tabela_pcp, id_parametro_lote, id_pallet, id_gancheira, nome_terminal, liberado, bloqueado,
  expedido, cancelado, usuario_criacao)
SELECT v.id, v.caixa, 1, v.peso, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
       30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, NULL, NULL, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'
  FROM (VALUES (121, '00000121001', 95.350), (122, '00000122001', 93.800),
               (123, '00000123001', 96.050), (124, '00000124001', 94.250),
               (125, 'R000000000010611', 95.700), (126, 'R000000000010621', 92.950)) AS v(id, caixa, peso);

INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, id_carcaca_pesagem, banda, tipo_peca,
  sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado, id_linha_producao, data_movimentacao, peso, tara,
  forma_pesagem, origem, nome_terminal, usuario_criacao) VALUES
  (21, 121, 104, 9104, 1, 1, 1, 1, 1, 2, current_date - 1 + time '17:20', 95.350, 0, 'Q', 'T', 'ESTACAO02', 'supervisor'),
  (22, 122, 104, 9104, 2, 1, 1, 1, 1, 2, current_date - 1 + time '17:21', 93.800, 0, 'Q', 'T', 'ESTACAO02', 'supervisor'),
  (23, 123, 105, 9105, 1, 1, 1, 1, 1, 2, current_date - 1 + time '17:25', 96.050, 0, 'Q', 'T', 'ESTACAO02', 'supervisor'),
  (24, 124, 105, 9105, 2, 1, 1, 1, 1, 2, current_date - 1 + time '17:26', 94.250, 0, 'Q', 'T', 'ESTACAO02', 'supervisor'),
  (25, 125, 106, 9106, 1, 1, 1, 1, 1, 2, current_date - 1 + time '17:30', 95.700, 0, 'Q', 'T', 'ESTACAO02', 'supervisor'),
  (26, 126, 106, 9106, 2, 1, 1, 1, 1, 2, current_date - 1 + time '17:31', 92.950, 0, 'Q', 'T', 'ESTACAO02', 'supervisor');

-- Plan 1002's rear quarters kept as one lot group: read by its group label, what is
-- taken is weighed and the rest stays in stock as a new box.
INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao,
  data_validade, data_impressa, data_etiqueta, tipo_movimento, especie_movimento, tipo_embalagem, tara_total,
  producao, origem, codigo_sif, codigo_almoxarifado, id_endereco_almoxarifado, id_linha_producao, id_tabela_pcp,
  id_parametro_lote, nome_terminal, liberado, bloqueado, expedido, cancelado, usuario_criacao)
SELECT v.id, v.caixa, 1, v.peso, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1,
       30, 'EQT', 1, 2.000, 1, 'P', '4321', 1, 1, 1, 1002, 1, 'ESTACAO01', 1, 0, 0, 0, 'supervisor'
  FROM (VALUES (131, '00000131001', 30.000), (132, '00000132001', 25.500),
               (133, '00000133001', 28.250), (134, '00000134001', 31.100)) AS v(id, caixa, peso);

-- Two pallets of rear quarters for order 5002: read by the pallet label in "Leitor"
-- every box is fed with its label's weight; in "Leitor e Balança" a pallet of rail
-- product goes on the scale whole and its weight is shared over its boxes.
INSERT INTO zelta_pcp.pallet (id_pallet, codigo_empresa, data_criacao, usuario_criacao, desmontar_automatico) VALUES
  (7002, 1, current_date - 1 + time '18:10', 'supervisor', 0),
  (7003, 1, current_date - 1 + time '18:20', 'supervisor', 0);
INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao,
  data_validade, data_abate, data_impressa, data_etiqueta, tipo_movimento, especie_movimento, tipo_embalagem, tara_total,
  tara_embalagem, tara_caixa, producao, quarteio, desossa, origem, codigo_sif, codigo_almoxarifado, id_endereco_almoxarifado,
  id_linha_producao, id_tabela_pcp, id_parametro_lote, id_pallet, id_gancheira, nome_terminal, liberado, bloqueado,
  expedido, cancelado, usuario_criacao)
SELECT v.id, v.caixa, 1, v.peso, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
       30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, v.pallet, NULL, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'
  FROM (VALUES (141, '00000141001', 94.150, 7002), (142, '00000142001', 96.300, 7002), (143, '00000143001', 92.700, 7002),
               (144, '00000144001', 95.400, 7003), (145, '00000145001', 93.100, 7003)) AS v(id, caixa, peso, pallet);

-- Traceability labels are 16 characters; their box number is the whole code.
INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao) VALUES
  (3, 16, 'Etiqueta de rastreabilidade');
INSERT INTO zelta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos) VALUES
  (7, 3, 'NUMERO_CAIXA', 1, 16);

-- ESTACAO02: ESTACAO01's scales and printers, with a serial scanner ending each code with CR.
INSERT INTO zelta_pcp.parametro_balanca
SELECT (jsonb_populate_record(p, jsonb_build_object(
          'id_parametro_balanca', 2, 'estacao', 'ESTACAO02', 'nome_alias', 'Desossa - Mesa 02 (leitor serial)',
          'porta_leitor', '/tmp/entrada-demo-tty1', 'tipo_leitor', 'S', 'string_inicio_leitor', NULL,
          'string_fim_leitor', E'\r'))).*
  FROM zelta_pcp.parametro_balanca p
 WHERE p.id_parametro_balanca = 1;
INSERT INTO zelta_pcp.parametro_balanca_item
SELECT (jsonb_populate_record(i, jsonb_build_object(
          'id_parametro_balanca_item', i.id_parametro_balanca_item + 10, 'id_parametro_balanca', 2))).*
  FROM zelta_pcp.parametro_balanca_item i
 WHERE i.id_parametro_balanca = 1;
INSERT INTO zelta_pcp.ordem_producao_terminal (id_ordem_producao_terminal, id_ordem_producao, id_parametro_balanca)
SELECT id_ordem_producao + 100000, id_ordem_producao, 2 FROM zelta_pcp.ordem_producao;
