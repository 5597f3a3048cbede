-- Demo plant: a small beef deboning plant with today's orders.
-- Dates are relative to the day the demo database is built.

-- Operators of the demo (demo passwords; plant users log in as database roles).
DO $$
DECLARE u text;
BEGIN
  FOREACH u IN ARRAY ARRAY['operador', 'supervisor'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', u);
    END IF;
    EXECUTE format('ALTER ROLE %I LOGIN PASSWORD %L', u, u);
    EXECUTE format('GRANT zelta_user TO %I', u);
  END LOOP;
END
$$;

-- Company and global flags -------------------------------------------------

INSERT INTO zelta.config_zelta (id_config_zelta, versao_controle_estoque, utiliza_rendimento, imprimir_etq_quarteio)
VALUES (1, 1, 0, 1);

INSERT INTO zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, sif)
VALUES (1, 'Frigorífico Vale Verde Ltda', 'Vale Verde', '12.345.678/0001-90', '4321');

-- Stores, chill room and storage addresses.
INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, devolucao) VALUES
  (1, 1, 'Produção Desossa', 0),
  (2, 1, 'Expedição', 0),
  (3, 1, 'Devolução', 1);
INSERT INTO zelta_mat.camara (id_camara, numero, descricao, codigo_almoxarifado) VALUES
  (1, 1, 'Resfriamento Carcaças', 1),
  (2, 2, 'Estocagem Cortes', 1);
INSERT INTO zelta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, busca, descricao) VALUES
  (1, 1, 2, 'C2-A', 'Câmara 2 - Rua A'),
  (2, 1, 2, 'C2-B', 'Câmara 2 - Rua B');
INSERT INTO zelta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie_relacionada) VALUES
  (10, 'Entrada Produção', 'EPR'),
  (20, 'Entrada Retorno Desossa', 'ERD'),
  (30, 'Entrada Quarteio', 'EQT');

INSERT INTO zelta_ven.parametros (codigo_empresa, almoxarifado_devolucao) VALUES (1, 3);
INSERT INTO zelta_pec.parametros (codigo_empresa, habilitado_ue) VALUES (1, 0);

-- Without yield control each order takes its own raw material (product 1001 on
-- order 5002): with the flag off a station would admit no product at all.
INSERT INTO zelta_pcp.parametros (id_parametros, codigo_empresa, controla_producao_terminal, reclas_produtos_entr_desossa,
  localiza_materia_prima_desossa, utiliza_controle_paradas, tempo_ocioso_ctrl_paradas, producao_por_local,
  exige_produto_materia_prima_op, utiliza_controle_producao, tipo_mov_quarteio_entrada, tara_fixa_desossa,
  tara_carretilha, tara_gancheira, limite_peso_minimo, limite_peso_maximo, utiliza_quebra_frio_desossa,
  hora_inicio_dia, data_abate_mercado_destino, pecas_maxima_gancheira, permite_pesagem_desossa_manual)
VALUES (1, 1, 0, 0, 0, 1, 15, 0, 1, 0, 30, 0, 3.3, 2.0, 10, 100, 0, '06:00', 0, 10, 1);

INSERT INTO zelta_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa, formato_numero_caixa, imprime_empresa)
VALUES (1, 1, '00000000', 1);

-- Operators' permissions at the stations.
INSERT INTO zelta_rh.funcionario (id_funcionario, nome, username, cracha, pesagem_desossa_manual, pesagem_desossa_leitor,
  permitir_pesagem_desossa_aut, permite_impressao_2_via) VALUES
  (1, 'João Operador', 'operador', '0001', 1, 0, 1, 0),
  (2, 'Maria Supervisora', 'supervisor', '0002', 1, 1, 1, 1);

-- Label layouts ----------------------------------------------------------------

-- ZPL box label (placeholders filled from the data query's columns).
INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout, layout_etiqueta, tipo, id_idioma) VALUES
  (1, 'Etiqueta Caixa ZPL',
   'SELECT P.CODIGO_PRODUTO, P.DESCRICAO, L.NUMERO_CAIXA, L.PESO, L.DATA_PRODUCAO, L.DATA_VALIDADE'
   || ' FROM ZELTA_PCP.LOTE_ENTRADA L JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO'
   || ' WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA',
   1, 1,
   E'^XA\n^FO40,30^A0N,40,40^FD<<DESCRICAO>>^FS\n^FO40,80^A0N,30,30^FDProduto: <<CODIGO_PRODUTO>>^FS\n'
   || E'^FO40,120^A0N,30,30^FDPeso: <<PESO>> kg^FS\n^FO40,160^A0N,30,30^FDValidade: <<DATA_VALIDADE>>^FS\n'
   || E'^FO40,210^BY2^BCN,80,Y,N,N^FD<<NUMERO_CAIXA>>^FS\n^XZ',
   'ZPL', 1);

-- Field-list destination label: one line per record, built from constants and columns.
-- The home market's label is printed inside the box's own transaction, so the
-- operator's newest weighing is the box just weighed (one station per operator).
INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout, tipo) VALUES
  (2, 'Etiqueta Destino Mercado Interno',
   'SELECT P.NUMERO AS "NUMERO", P.PESO AS "PESO", CAST(:DATA_PRODUCAO AS timestamp(0)) AS "DATA_PRODUCAO"'
   || ' FROM ZELTA_PEC.PESAGEM_DESOSSA P WHERE P.USUARIO = current_user'
   || ' ORDER BY P.ID_PESAGEM_DESOSSA DESC LIMIT 1',
   1, 0, 'TXT'),
  (3, 'Etiqueta Entrada Linha Desossa',
   'SELECT O.ID_ORDEM_PRODUCAO AS "ID_ORDEM_PRODUCAO", P.DESCRICAO AS "DESCRICAO", O.QUANTIDADE AS "QUANTIDADE"'
   || ' FROM ZELTA_PCP.ORDEM_PRODUCAO O JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO'
   || ' WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO',
   1, 0, 'TXT');

INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES
  (21, 2, 1, 0), (22, 2, 2, 0), (23, 2, 3, 0), (24, 2, 4, 0),
  (31, 3, 1, 0), (32, 3, 2, 0);
INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome) VALUES
  (211, 21, 1, 'C', NULL, NULL, '^XA^CI28^FO40,30^A0N,40,40^FDCaixa ', 'ABERTURA'),
  (212, 21, 2, 'V', 'FM99999990', NULL, 'NUMERO', 'NUMERO'),
  (213, 21, 3, 'C', NULL, NULL, '^FS', 'FECHA'),
  (221, 22, 1, 'C', NULL, NULL, '^FO40,90^A0N,40,40^FDPeso ', 'ROTULO'),
  (222, 22, 2, 'V', 'FM99990D000', NULL, 'PESO', 'PESO'),
  (223, 22, 3, 'C', NULL, NULL, ' kg^FS', 'FECHA'),
  (231, 23, 1, 'C', NULL, NULL, '^FO40,150^A0N,30,30^FDProdução: ', 'ROTULO'),
  (232, 23, 2, 'V', 'DD/MM/YYYY', NULL, 'DATA_PRODUCAO', 'DATA_PRODUCAO'),
  (233, 23, 3, 'C', NULL, NULL, '^FS', 'FECHA'),
  (241, 24, 1, 'C', NULL, NULL, '^XZ', 'FIM'),
  (311, 31, 1, 'C', NULL, NULL, '^XA^FO40,30^A0N,40,40^FDOP ', 'ABERTURA'),
  (312, 31, 2, 'V', '0000000', NULL, 'ID_ORDEM_PRODUCAO', 'ORDEM'),
  (313, 31, 3, 'C', NULL, NULL, '^FS', 'FECHA'),
  (321, 32, 1, 'V', NULL, NULL, 'DESCRICAO', 'DESCRICAO'),
  (322, 32, 2, 'C', NULL, NULL, '^XZ', 'FIM');

-- A graphic package that the box label uses.
INSERT INTO zelta_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (1, 'Logotipos Vale Verde');
INSERT INTO zelta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES
  (1, 1, 'LOGOVV.GRF', '~DGR:LOGOVV.GRF,00016,002,FFFF8001800180018001FFFF0000');
INSERT INTO zelta_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (1, 1);

-- Barcode layouts: 11-digit box numbers (8-digit sequence + 3-digit factory code),
-- alone or inside a 30-character shipping code.
INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao) VALUES
  (1, 11, 'Número de caixa'),
  (2, 30, 'Código de expedição');
INSERT INTO zelta_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras,
  coluna_relacionada, posicao, qtd_digitos) VALUES
  (1, 1, 'NUMERO_CAIXA', 1, 8),
  (2, 1, 'CODIGO_FABRICA', 9, 3),
  (3, 2, 'CODIGO_PRODUTO', 1, 8),
  (4, 2, 'PESO', 9, 6),
  (5, 2, 'NUMERO_CAIXA', 15, 8),
  (6, 2, 'CODIGO_FABRICA', 23, 3);

-- Species, typification, quality, ages ---------------------------------------

INSERT INTO zelta_pec.especie_gado (id_especie_gado, descricao, sigla) VALUES (1, 'Bovino', 'BOV'), (2, 'Bubalino', 'BUB');
INSERT INTO zelta_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao, peso_inicial, peso_final) VALUES
  (1, 1, 'Leve', 0, 120), (2, 1, 'Pesado', 120.001, 400);
INSERT INTO zelta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) VALUES
  (1, 'M', 'Macho'), (2, 'F', 'Fêmea'), (3, 'C', 'Castrado');
INSERT INTO zelta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
  (1, 'Extra'), (2, 'Primeira'), (3, 'Segunda');
INSERT INTO zelta_pec.idade (id_idade, descricao, meses_inicio, meses_fim) VALUES
  (1, 'Até 24 meses', 0, 24), (2, '25 a 36 meses', 25, 36), (3, 'Acima de 36 meses', 37, 99);

-- Markets: home market and the European Union.
INSERT INTO zelta_pec.destino_abate (id_destino_abate, sigla, descricao, mercado_interno, tipo_destino, data_abate, ph,
  tempo_maturacao, quantidade_tempo, classificado_abate, exigencia_cronologia, mes_minimo_cronologia, mes_maximo_cronologia,
  minimo_ph, maximo_ph, minimo_ph_maturado, maximo_ph_maturado, modelo_rastreabilidade, imprime_etiqueta, layout_etiqueta) VALUES
  (1, 'MI', 'Mercado Interno', 1, 'D', 0, 0, 0, 0, 0, 0, 0, 99, 0, 99, 0, 99, 'N', 1, 2),
  (2, 'UE', 'União Européia', 0, 'E', 1, 1, 1, 24, 1, 1, 0, 30, 5.4, 5.9, 5.4, 6.0, 'S', 0, 2);
INSERT INTO zelta_pec.destino_abate_procedencia (id_destino_abate_procedencia, id_destino_abate, id_destino_procedencia,
  permitir, exige_classificacao_chile, classificacoes_permitidas) VALUES
  (1, 1, 1, 1, 0, NULL), (2, 2, 1, 0, 0, NULL), (3, 2, 2, 1, 0, NULL);
INSERT INTO zelta_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, id_motivo_desclassificacao,
  motivo_desclassificacao, desclassifica) VALUES
  (1, 2, 1, 'Contusão', 1), (2, 2, 2, 'Abscesso vacinal', 1);

-- Products ---------------------------------------------------------------------

INSERT INTO zelta_mat.material (codigo_material, descricao, id_layout_exp, codigo_almoxarifado) VALUES
  (1, 'Traseiro Bovino', 1, 1), (2, 'Dianteiro Bovino', 1, 1), (3, 'Ponta de Agulha Bovina', 1, 1),
  (11, 'Picanha', 1, 1), (12, 'Alcatra', 1, 1), (13, 'Contra-filé', 1, 1), (14, 'Patinho', 1, 1),
  (15, 'Acém', 1, 1), (16, 'Músculo', 1, 1), (17, 'Costela', 1, 1),
  (21, 'Linguiça Toscana', 1, 1), (31, 'Fígado Bovino', 1, 1);

INSERT INTO zelta_ven.linha (sequencial_linha, descricao, origem) VALUES
  (1, 'Carcaças e quartos', 'T'), (2, 'Cortes bovinos', 'D'), (3, 'Industrializados', 'I'), (4, 'Miúdos', 'M');

INSERT INTO zelta_ven.embalagem (id_embalagem, descricao, peso) VALUES
  (1, 'Saco vácuo', 0.020), (2, 'Caixa papelão 20 kg', 0.850);

-- Average weight (PESO_BRUTO) and the company's percent limits give each product's weight window.
INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha,
  codigo_unidade_medida, forma_movimentacao, dias_validade, peso_bruto, tara_carretilha, tara_gancheira, tara_balancim,
  tara_vara, utiliza_recipiente_industrial, apuracao_quantidade_expedida, id_embalagem_individual, id_embalagem_coletiva,
  quantidade_pecas_caixa, imprimir_etiqueta_producao) VALUES
  (1,  '1001', 'TRASEIRO BOVINO',         1, 1, 'KG', 'N', 10,  95.000, 3.3, 2.0, 0,     0,    0, 0, NULL, NULL, 1, 1),
  (2,  '1002', 'DIANTEIRO BOVINO',        2, 1, 'KG', 'N', 10,  85.000, 3.3, 2.0, 0,     0,    0, 0, NULL, NULL, 1, 1),
  (3,  '1003', 'PONTA DE AGULHA BOVINA',  3, 1, 'KG', 'N', 10,  40.000, 3.3, 2.0, 0,     0,    0, 0, NULL, NULL, 1, 1),
  (11, '2001', 'PICANHA RESFRIADA',      11, 2, 'KG', 'N', 60,   1.400, 0,   0,   0,     0,    0, 0, 1, 2, 1, 1),
  (12, '2002', 'ALCATRA RESFRIADA',      12, 2, 'KG', 'N', 60,   5.000, 0,   0,   0,     0,    0, 0, 1, 2, 1, 1),
  (13, '2003', 'CONTRA-FILÉ RESFRIADO',  13, 2, 'KG', 'N', 60,   4.500, 0,   0,   0,     0,    0, 0, 1, 2, 1, 1),
  (14, '2004', 'PATINHO RESFRIADO',      14, 2, 'KG', 'N', 60,   4.000, 0,   0,   0,     0,    0, 0, 1, 2, 1, 1),
  (15, '2005', 'ACÉM RESFRIADO',         15, 2, 'KG', 'N', 60,  18.000, 0,   0,   0,     0,    1, 0, 1, 2, 1, 1),
  (16, '2006', 'MÚSCULO RESFRIADO',      16, 2, 'KG', 'N', 60,  10.000, 0,   0,   0,     0,    1, 0, 1, 2, 1, 1),
  (17, '2007', 'COSTELA JANELA',         17, 2, 'KG', 'N', 30,  12.000, 3.3, 2.0, 1.250, 0.35, 0, 0, NULL, NULL, 1, 1),
  (21, '3001', 'LINGUIÇA TOSCANA 5KG',   21, 3, 'CX', 'N', 90,   5.000, 0,   0,   0,     0,    0, 1, 1, 2, 1, 1),
  (31, '4001', 'FÍGADO BOVINO CONGELADO',31, 4, 'KG', 'N', 365,  6.000, 0,   0,   0,     0,    0, 0, 1, 2, 1, 1);

-- Industrial recipients (rods hang from them).
INSERT INTO zelta_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso) VALUES
  (1, 1, 'Caixa plástica vazada', 1.800),
  (2, 2, 'Carrinho inox', 12.500);

-- Families: which raw materials a family's cuts come from (piece type 1 rear, 2 short plate, 3 fore).
INSERT INTO zelta_pcp.familia (id_familia, codigo_empresa, descricao, referencia_rastreabilidade) VALUES
  (1, 1, 'Traseiro', 1), (2, 1, 'Ponta de Agulha', 2), (3, 1, 'Dianteiro', 3);
INSERT INTO zelta_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material) VALUES
  (1, 1, 1), (2, 1, 11), (3, 1, 12), (4, 1, 13), (5, 1, 14),
  (6, 2, 3), (7, 2, 17),
  (8, 3, 2), (9, 3, 15), (10, 3, 16);

-- Technical sheet: rear quarter may be replaced by short plate on the deboning line.
INSERT INTO zelta_pcp.ficha_tecnica_item (id_ficha_tecnica_item, sequencial_produto, codigo_material, quantidade, alteracao_producao)
VALUES (1, 12, 1, 1, 1);
INSERT INTO zelta_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item_sub, id_ficha_tecnica_item, codigo_material) VALUES (1, 1, 3);

-- Lot parameters and who may use them.
INSERT INTO zelta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao, sobra_producao) VALUES
  (1, 1, '1', 'Lote Bovinos Desossa', 'D', 'D', 0),
  (2, 1, '2', 'Lote Sobras Produção', 'D', 'D', 1);
INSERT INTO zelta_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES
  (1, 'operador'), (1, 'supervisor'), (2, 'supervisor');
INSERT INTO zelta_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES (1, 1), (2, 1), (2, 2);
INSERT INTO zelta_pcp.familia_lote (id_familia, id_parametro_lote) VALUES (1, 1), (2, 1), (3, 1), (1, 2);

-- Lines, stages and the station -----------------------------------------------

INSERT INTO zelta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa,
  codigo_almoxarifado_producao, id_endereco_almoxarifado, forma_entrada_padrao, codigo_fabrica, utiliza_retorno_materia_prima,
  tp_mov_entrada_retorno_des, possui_etapas_producao, localiza_op_said_prod_codbarra, id_layout_etq_entrada_desossa,
  gera_materia_prima_produto, exibir_qntd_prog_ent_prod, permitir_subst_mp_ent_prod, bloqueia_materia_prima_vencida) VALUES
  (1, 1, 'Desossa Bovinos',     'D', 1, 1, 1, 'B', 1, 1, 20, 0, 0, 3, 0, 1, 1, 1),
  (2, 1, 'Tendal',              'T', 1, 1, 1, 'L', 1, 0, 20, 0, 0, NULL, 0, 1, 0, 0),
  (3, 1, 'Industrializados',    'I', 1, 1, 2, 'M', 1, 0, 20, 1, 0, NULL, 1, 1, 0, 0),
  (4, 1, 'Miúdos',              'M', 1, 1, 2, 'B', 1, 0, 20, 0, 0, NULL, 0, 0, 0, 0);

INSERT INTO zelta_pcp.usuario_linha_producao (id_linha_producao, usuario)
SELECT l.id_linha_producao, u FROM zelta_pcp.linha_producao l CROSS JOIN unnest(ARRAY['operador', 'supervisor']) u;

INSERT INTO zelta_pcp.processo (id_processo, descricao) VALUES (1, 'Moagem'), (2, 'Embutimento'), (3, 'Embalagem');
INSERT INTO zelta_pcp.linha_producao_processo (id_linha_producao_processo, id_linha_producao, id_processo, sequencia,
  pesagem_entrada, pesagem_saida, agrupar, imprimir_etiqueta) VALUES
  (1, 3, 1, 1, 'M', 'A', 0, 0),
  (2, 3, 2, 2, 'A', 'A', 1, 0),
  (3, 3, 3, 3, 'A', 'M', 0, 1);

-- Scale models: the generic routine and the fixed TOLEDO routine.
INSERT INTO zelta_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem) VALUES
  (1, 'GENÉRICA', 'G', 0, 0, 0),
  (2, 'TOLEDO', 'F', 0, 0, 0);

-- Station ESTACAO01. Its own scale columns describe the TOLEDO frame
-- (STX, status bytes A, B, C, 6-digit weight, 6-digit tare, CR; status B '0'
-- stable, '8' in motion); the TCP item has its own generic frame.
INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, nome_alias, balanca,
  armazena_buffer, porta, sleep, caracter_estab, caracter_zerada, mascara_string_peso, utiliza_estabilizacao_balanca,
  utiliza_estabilizacao_balancao, tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab,
  quantidade_verificacao_peso, variacao_verificacao_peso, bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo,
  intervalo_peso, porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor, bits_dados_leitor,
  bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, enviar_feedback_leitor_serial, ativa_leitor_2, utiliza_leitor_ph,
  usa_spool_impressao_etiqueta, terminal_sem_porta_serial, utiliza_rfid, equip_clas_confirmacao_auto, trocar_prod_balanca_zerada,
  porta_impressora_1, porta_impressora_2, terminal_dif, resolucao_impressora_zebra) VALUES
  (1, 1, 'ESTACAO01', 'Desossa - Mesa 01', 'TOLEDO',
   0, '/tmp/entrada-demo-tty0', 0, '0', '8', '000000', 1,
   1, 6, 3, 2, 13, 4, 3,
   2, 0, 9600, 8, 1, 'Nenhum', 'Nenhum',
   1, NULL, 'L', NULL, NULL, 9600, 8,
   1, 'Nenhum', 'Nenhum', 0, 0, 0,
   0, 0, 0, 0, 0,
   'tcp://127.0.0.1:9100', NULL, 0, 1);

-- Default scale: generic frame over TCP, STX 'E'|'I' dddddd ETX, 3 implied decimals.
INSERT INTO zelta_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, descricao, padrao,
  armazena_buffer, porta, sleep, caracter_estab, caracter_zerada, mascara_string_peso, utiliza_estabilizacao_balanca,
  tamanho_buffer, tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab,
  quantidade_verificacao_peso, variacao_verificacao_peso, bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo,
  intervalo_peso, comando_leitura_balanca, protocolo_captura_peso, comunicacao, ip, ip_porta, detectar_porta_serial) VALUES
  (1, 1, 1, 'Balança de mesa (rede)', 1,
   0, NULL, 0, 'E', 'I', '000000', 1,
   0, 6, 3, 2, 3, 3, 2,
   2, 0, NULL, NULL, NULL, NULL, NULL,
   1, 0, 0, 'I', '127.0.0.1', 9101, 0),
  (2, 1, 2, 'Balança de piso TOLEDO (serial)', 0,
   NULL, '/tmp/entrada-demo-tty0', NULL, NULL, NULL, NULL, NULL,
   0, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, 0, 0, 'S', NULL, NULL, 0);

-- Origins, slaughter and stoppage reasons -----------------------------------------

INSERT INTO zelta_pcp.procedencia (id_procedencia, descricao) VALUES (1, 'Abate Próprio'), (2, 'Compra de Terceiros');

INSERT INTO zelta_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, sequencia, data_abate, id_destino_abate) VALUES
  (1, 1, '152', 1, current_date - 1, 1);

-- Carcasses slaughtered yesterday; their traceability labels are R + 13-digit id + band + piece type.
INSERT INTO zelta_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia_abate, data_abate, dia,
  numero_brinco, id_idade, id_especie, id_tipificacao, id_qualidade, id_endereco_almoxarifado, resultado_classificacao,
  procedencia_final, procedencia_final_b) VALUES
  (101, 1, 9101, 1, current_date - 1, 349, '076000000101', 1, 1, 1, 1, 1, 'EX', 1, 1),
  (102, 1, 9102, 2, current_date - 1, 349, '076000000102', 1, 1, 2, 2, 1, 'EX', 1, 1),
  (103, 1, 9103, 3, current_date - 1, 349, '076000000103', 2, 1, 3, 1, 1, 'NE', 1, 1);

INSERT INTO zelta_pec.historico_abertura_camara (id_historico_abertura_camara, id_camara, data_fechamento, data_abertura, maturacao)
VALUES (1, 1, current_date - 1 + time '16:00', current_date + time '05:00', 1);
INSERT INTO zelta_pec.historico_abertura_camara_item (id_historico_abertura_camara_item, id_historico_abertura_camara,
  id_registro_abate, valor_ph, resultado_classificacao) VALUES
  (1, 1, 101, 5.65, 'EX'), (2, 1, 102, 5.80, 'EX'), (3, 1, 103, 6.20, 'NE');
INSERT INTO zelta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, banda, id_motivo_desclassificacao, data)
VALUES (1, 103, 'B', 1, current_date - 1);

INSERT INTO zelta_pcp.categoria_parada (id_categoria_parada, descricao) VALUES (1, 'Manutenção'), (2, 'Processo');
INSERT INTO zelta_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) VALUES
  (1, 1, 'Quebra de equipamento'), (2, 1, 'Falta de energia'), (3, 2, 'Falta de matéria-prima'), (4, 2, 'Limpeza da mesa');

INSERT INTO zelta_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES
  (1, 'Etiqueta danificada'), (2, 'Etiqueta ilegível'), (3, 'Troca de embalagem');

-- Today's plans, one per derived situation ------------------------------------------
--   1001 no history                        -> "Programada"
--   1002 open history 'A'                  -> "Iniciada", active
--   1003 open history 'S' (output only)    -> "Iniciada" but not active for entry
--   1004 open history 'A', order closed 'A'
--   2001 rail (operation 'R'), 3001 industrial with stages, 4001 offal: started and active.

INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate, data_emissao) VALUES
  (1, 1, 1, current_date - 2);

INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, descricao, operacao, origem, prioridade,
  id_familia, lote_abate_etiqueta, situacao) VALUES
  (1001, 1, current_date, 'Desossa Traseiro - Turno B',   'D', 'P', 2, 1, NULL, 'P'),
  (1002, 1, current_date, 'Desossa Traseiro - Turno A',   'D', 'P', 1, 1, NULL, 'P'),
  (1003, 1, current_date, 'Desossa Dianteiro - Turno A',  'D', 'P', 1, 3, NULL, 'P'),
  (1004, 1, current_date, 'Desossa Ponta de Agulha',      'D', 'P', 3, 2, NULL, 'P'),
  (2001, 2, current_date, 'Reprocesso Tendal',            'R', 'T', 1, NULL, NULL, 'P'),
  (3001, 3, current_date, 'Linguiça Toscana',             'D', 'I', 1, NULL, NULL, 'P'),
  (4001, 4, current_date, 'Miúdos do abate',              'D', 'P', 1, NULL, NULL, 'P');

INSERT INTO zelta_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim,
  motivo_parada, usuario) VALUES
  (1, 1002, 'A', current_date + time '06:00', NULL, NULL, 'supervisor'),
  (2, 1003, 'A', current_date + time '06:00', current_date + time '09:30', 'Produção Finalizada', 'supervisor'),
  (3, 1003, 'S', current_date + time '09:30', NULL, NULL, 'supervisor'),
  (4, 1004, 'A', current_date + time '06:00', NULL, NULL, 'supervisor'),
  (5, 2001, 'A', current_date + time '06:00', NULL, NULL, 'supervisor'),
  (6, 3001, 'A', current_date + time '06:00', NULL, NULL, 'supervisor'),
  (7, 4001, 'E', current_date + time '06:00', NULL, NULL, 'supervisor');

INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_ordem_venda, id_idioma, quantidade) VALUES
  (1, 1002, 12, 1, 1, 500), (2, 1002, 11, 1, 1, 150), (3, 3001, 21, NULL, 1, 200);

-- Orders: the raw material each plan consumes.
INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, id_procedencia, codigo_empresa, data, data_abate,
  quantidade, situacao, placa, codigo_unidade_medida, observacao, sequencial_produto, id_parametro_lote, id_lote_abate,
  id_processo, numero_certificado) VALUES
  (5001, 1001, 1, 1, current_date, current_date - 1, 2000, 'P', 'MTV4E21', 'KG', 'Aguardando liberação da câmara 1.', 1, 1, 1, NULL, '000152/26'),
  (5002, 1002, 1, 1, current_date, current_date - 1, 1500, 'P', 'QRS2B34', 'KG', 'Prioridade: pedido mercado interno.', 1, 1, 1, NULL, '000151/26'),
  (5003, 1003, 1, 1, current_date, current_date - 1, 1200, 'P', 'QRS2B34', 'KG', NULL, 2, 1, 1, NULL, '000151/26'),
  (5004, 1004, 1, 1, current_date, current_date - 1, 300, 'A', 'KLM7C10', 'KG', 'Encerrada pelo supervisor.', 3, 1, 1, NULL, '000150/26'),
  (5005, 2001, 1, 1, current_date, NULL, 800, 'P', NULL, 'KG', NULL, 1, 1, NULL, NULL, NULL),
  (5006, 3001, 2, 1, current_date, NULL, 40, 'P', NULL, 'CX', NULL, 21, 1, NULL, 2, NULL),
  (5007, 4001, 1, 1, current_date, current_date - 1, 100, 'P', NULL, 'KG', NULL, 31, 1, 1, NULL, NULL);

INSERT INTO zelta_pcp.ordem_producao_terminal (id_ordem_producao_terminal, id_ordem_producao, id_parametro_balanca)
SELECT id_ordem_producao, id_ordem_producao, 1 FROM zelta_pcp.ordem_producao;
INSERT INTO zelta_pcp.ordem_producao_procedencia (id_ordem_producao, id_destino_procedencia) VALUES (5002, 1), (5003, 1);
INSERT INTO zelta_pcp.ordem_producao_lote (id_ordem_producao, id_lote_abate) VALUES (5002, 1), (5003, 1), (5004, 1);

-- Stock: boxes, quarters, a pallet and a hook rack ---------------------------------

INSERT INTO zelta_pcp.pallet (id_pallet, codigo_empresa, data_criacao, usuario_criacao, desmontar_automatico) VALUES
  (7001, 1, current_date - 1 + time '18:00', 'supervisor', 0);
INSERT INTO zelta_pcp.gancheira (id_gancheira, sequencial_produto, id_idioma, data_criacao, usuario_criacao) VALUES
  (8001, 1, 1, current_date - 1 + time '18:30', 'supervisor');

-- Boxes number 00000101001.. (sequence 101.., factory code 001).
INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, data_producao,
  data_validade, data_abate, data_impressa, data_etiqueta, tipo_movimento, especie_movimento, tipo_embalagem, tara_total,
  tara_embalagem, tara_caixa, producao, quarteio, desossa, origem, codigo_sif, codigo_almoxarifado, id_endereco_almoxarifado,
  id_linha_producao, id_tabela_pcp, id_parametro_lote, id_pallet, id_gancheira, nome_terminal, liberado, bloqueado,
  expedido, cancelado, usuario_criacao) VALUES
  -- loose rear quarters in the chill room
  (101, '00000101001', 1, 96.400, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, NULL, NULL, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'),
  (102, '00000102001', 1, 92.150, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, NULL, NULL, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'),
  -- a blocked box
  (103, '00000103001', 1, 98.700, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, NULL, NULL, 'ESTACAO02', 1, 1, 0, 0, 'supervisor'),
  -- three fore quarters on pallet 7001
  (104, '00000104001', 2, 84.300, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, 7001, NULL, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'),
  (105, '00000105001', 2, 86.900, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, 7001, NULL, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'),
  (106, '00000106001', 2, 83.050, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, 7001, NULL, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'),
  -- two rear quarters hanging on hook rack 8001
  (107, '00000107001', 1, 95.200, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, NULL, 8001, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'),
  (108, '00000108001', 1, 97.850, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, NULL, 8001, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'),
  -- quarters of carcasses 101 and 102, numbered by their traceability labels
  (109, 'R000000000010111', 1, 94.600, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 0, 0, 0, 1, 1, 0, 'QA', '4321', 1, 1, 2, NULL, 1, NULL, NULL, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'),
  (110, 'R000000000010123', 2, 82.400, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 0, 0, 0, 1, 1, 0, 'QA', '4321', 1, 1, 2, NULL, 1, NULL, NULL, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'),
  (111, 'R000000000010211', 1, 93.100, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 0, 0, 0, 1, 1, 0, 'QA', '4321', 1, 1, 2, NULL, 1, NULL, NULL, 'ESTACAO02', 1, 0, 0, 0, 'supervisor'),
  -- consumed by today's weighings of order 5002 (cancelled when weighed)
  (112, '00000112001', 1, 95.900, 1, current_date - 1, current_date + 9, current_date - 1, current_date - 1, current_date - 1,
   30, 'EQT', 1, 2.000, 0, 0, 1, 1, 0, 'Q', '4321', 1, 1, 2, NULL, 1, NULL, NULL, 'ESTACAO02', 1, 0, 0, 1, 'supervisor');
UPDATE zelta_pcp.lote_entrada SET data_cancelamento = current_date, usuario_cancelamento = 'operador' WHERE id_lote_entrada = 112;

INSERT INTO zelta_pcp.historico_bloqueio_lote_entrada (id_historico_bloqueio_lote_entrada, id_lote_entrada, codigo_setor,
  descricao_setor, codigo_motivo, descricao_motivo, data_bloqueio, usuario_bloqueio) VALUES
  (1, 103, 4, 'Garantia da Qualidade', 12, 'Temperatura acima do limite', current_date + time '05:40', 'supervisor');

INSERT INTO zelta_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, id_carcaca_pesagem, banda, tipo_peca,
  sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado, id_linha_producao, data_movimentacao, peso, tara,
  forma_pesagem, origem, nome_terminal, usuario_criacao) VALUES
  (1, 109, 101, 9101, 1, 1, 1, 1, 1, 2, current_date - 1 + time '17:00', 94.600, 0, 'Q', 'T', 'ESTACAO02', 'supervisor'),
  (2, 110, 101, 9101, 2, 3, 2, 1, 1, 2, current_date - 1 + time '17:01', 82.400, 0, 'Q', 'T', 'ESTACAO02', 'supervisor'),
  (3, 111, 102, 9102, 1, 1, 1, 1, 1, 2, current_date - 1 + time '17:05', 93.100, 0, 'Q', 'T', 'ESTACAO02', 'supervisor');

-- Today's weighings -------------------------------------------------------------------

INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, id_qualidade_carcaca,
  id_tipificacao_gado, id_especie_gado, usuario, sequencial_produto, id_parametro_lote, data_movimento, forma_entrada,
  id_lote_entrada, id_endereco_almoxarifado, etiqueta_rastreabilidade, tara_gancheira, tara_carretilha, tara_gancheira_produto,
  tara_carretilha_produto, nome_terminal) VALUES
  (1, 5002, 1, 5.120, 1, 1, 1, 'operador', 12, 1, current_date + time '07:12', 'A', 112, 1, '00000112001', 0, 0, 0, 0, 'ESTACAO01'),
  (2, 5002, 2, 4.870, 1, 1, 1, 'operador', 12, 1, current_date + time '07:14', 'B', NULL, 1, NULL, 0, 0, 0, 0, 'ESTACAO01'),
  (3, 5002, 3, 1.430, 1, 1, 1, 'operador', 11, 1, current_date + time '07:20', 'B', NULL, 1, NULL, 0, 0, 0, 0, 'ESTACAO01'),
  (4, 5002, 4, 1.385, 2, 1, 1, 'operador', 11, 1, current_date + time '07:22', 'M', NULL, 1, NULL, 0, 0, 0, 0, 'ESTACAO01'),
  (5, 5004, 1, 11.950, 1, 1, 1, 'operador', 17, 1, current_date + time '06:40', 'B', NULL, 1, NULL, 2.0, 3.3, 2.0, 3.3, 'ESTACAO01'),
  (6, 5004, 2, 12.300, 1, 1, 1, 'operador', 17, 1, current_date + time '06:45', 'B', NULL, 1, NULL, 2.0, 3.3, 2.0, 3.3, 'ESTACAO01'),
  (7, 5006, 1, 5.020, NULL, NULL, NULL, 'operador', 21, 1, current_date + time '08:05', 'M', NULL, 2, NULL, 0, 0, 0, 0, 'ESTACAO01');

INSERT INTO zelta_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_pesagem_desossa, id_ordem_producao, data, username, descricao, liberacao)
VALUES (1, 0, 5004, current_date + time '09:00', 'supervisor', 'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ', 0);

-- Sequences continue after the demo's own ids.
SELECT setval('zelta_pec.sq_pesagem_desossa', 1000);
SELECT setval('zelta_pec.sq_pesagem_desossa_log', 1000);
SELECT setval('zelta_pec.sq_entrada_desossa_retorno', 1000);
SELECT setval('zelta_pec.sq_pesagem_desossa_saida_auto', 1000);
SELECT setval('zelta_pcp.sq_lote_entrada', 1000);
SELECT setval('zelta_pcp.sq_numero_caixa', 1000);
SELECT setval('zelta_pcp.sq_quarteio', 1000);
SELECT setval('zelta_pcp.sq_controle_parada_producao', 1000);
SELECT setval('zelta_pcp.sq_arquivos_grf_impressao', 1000);
SELECT setval('zelta_ven.sq_item_recepcao_produto', 1000);
SELECT setval('zelta_ven.sq_conta_corrente_produto', 1000);
