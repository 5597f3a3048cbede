-- The relations the plant is held together by. Optional links are nullable,
-- so a row needs only the rows it really points at.
CREATE FUNCTION pg_temp.fk(child text, cols text, parent text, pcols text, opts text DEFAULT '')
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I FOREIGN KEY (%s) REFERENCES %s (%s) %s',
                 child,
                 replace(split_part(child, '.', 2) || '_' || replace(cols, ', ', '_'), 'zelta_', '') || '_fk',
                 cols, parent, pcols, opts);
END
$$;

-- companies and stores
SELECT pg_temp.fk('zelta_pcp.parametros', 'codigo_empresa', 'zelta_fis.empresa', 'codigo_empresa');
SELECT pg_temp.fk('zelta_pec.parametros', 'codigo_empresa', 'zelta_fis.empresa', 'codigo_empresa');
SELECT pg_temp.fk('zelta_ven.parametros', 'codigo_empresa', 'zelta_fis.empresa', 'codigo_empresa');
SELECT pg_temp.fk('zelta_ven.parametros', 'almoxarifado_devolucao', 'zelta_mat.almoxarifado', 'codigo_almoxarifado');
SELECT pg_temp.fk('zelta_pcp.parametro_numero_etiqueta', 'codigo_empresa', 'zelta_fis.empresa', 'codigo_empresa');
SELECT pg_temp.fk('zelta_mat.endereco_almoxarifado', 'codigo_almoxarifado', 'zelta_mat.almoxarifado', 'codigo_almoxarifado');
SELECT pg_temp.fk('zelta_mat.endereco_almoxarifado', 'id_camara', 'zelta_mat.camara', 'id_camara');

-- products
SELECT pg_temp.fk('zelta_ven.produto', 'codigo_material', 'zelta_mat.material', 'codigo_material');
SELECT pg_temp.fk('zelta_ven.produto', 'sequencial_linha', 'zelta_ven.linha', 'sequencial_linha');
SELECT pg_temp.fk('zelta_ven.produto', 'id_embalagem_individual', 'zelta_ven.embalagem', 'id_embalagem');
SELECT pg_temp.fk('zelta_ven.produto', 'id_embalagem_coletiva', 'zelta_ven.embalagem', 'id_embalagem');
SELECT pg_temp.fk('zelta_ven.composicao', 'sequencial_produto', 'zelta_ven.produto', 'sequencial_produto', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_ven.composicao', 'sequencial_produto_filho', 'zelta_ven.produto', 'sequencial_produto');
SELECT pg_temp.fk('zelta_ven.composicao_rastreabilidade', 'sequencial_produto', 'zelta_ven.produto', 'sequencial_produto', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_ven.composicao_rastreabilidade', 'sequencial_produto_filho', 'zelta_ven.produto', 'sequencial_produto');
SELECT pg_temp.fk('zelta_pcp.ficha_tecnica_item', 'sequencial_produto', 'zelta_ven.produto', 'sequencial_produto', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.ficha_tecnica_item', 'codigo_material', 'zelta_mat.material', 'codigo_material');
SELECT pg_temp.fk('zelta_pcp.ficha_tecnica_item_sub', 'id_ficha_tecnica_item', 'zelta_pcp.ficha_tecnica_item', 'id_ficha_tecnica_item', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.ficha_tecnica_item_sub', 'codigo_material', 'zelta_mat.material', 'codigo_material');

-- layouts and graphics
SELECT pg_temp.fk('zelta_ven.layout_exp_registro', 'id_layout_exp', 'zelta_ven.layout_exp', 'id_layout_exp', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_ven.layout_exp_campo', 'id_layout_exp_registro', 'zelta_ven.layout_exp_registro', 'id_layout_exp_registro', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_ven.layout_exp_grf', 'id_layout_exp', 'zelta_ven.layout_exp', 'id_layout_exp', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_ven.layout_exp_grf', 'id_pacote_grf', 'zelta_pcp.pacote_grf', 'id_pacote_grf', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.arquivos_grf', 'id_pacote_grf', 'zelta_pcp.pacote_grf', 'id_pacote_grf', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.item_parametro_codigo_barras', 'id_parametro_codigo_barras', 'zelta_pcp.parametro_codigo_barras', 'id_parametro_codigo_barras', 'ON DELETE CASCADE');

-- lines, stations, stages
SELECT pg_temp.fk('zelta_pcp.linha_producao', 'codigo_empresa', 'zelta_fis.empresa', 'codigo_empresa');
SELECT pg_temp.fk('zelta_pcp.linha_producao', 'codigo_almoxarifado_producao', 'zelta_mat.almoxarifado', 'codigo_almoxarifado');
SELECT pg_temp.fk('zelta_pcp.linha_producao', 'id_endereco_almoxarifado', 'zelta_mat.endereco_almoxarifado', 'id_endereco_almoxarifado');
SELECT pg_temp.fk('zelta_pcp.linha_producao', 'tp_mov_entrada_retorno_des', 'zelta_mat.tipo_movimentacao', 'codigo_tipo_movimentacao');
SELECT pg_temp.fk('zelta_pcp.linha_producao', 'id_layout_etq_entrada_desossa', 'zelta_ven.layout_exp', 'id_layout_exp');
SELECT pg_temp.fk('zelta_pcp.usuario_linha_producao', 'id_linha_producao', 'zelta_pcp.linha_producao', 'id_linha_producao', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.linha_producao_processo', 'id_linha_producao', 'zelta_pcp.linha_producao', 'id_linha_producao', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.linha_producao_processo', 'id_processo', 'zelta_pcp.processo', 'id_processo');
SELECT pg_temp.fk('zelta_pcp.local_producao_usuario', 'id_parametros', 'zelta_pcp.parametros', 'id_parametros', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.local_producao_usuario', 'id_local_producao', 'zelta_pcp.local_producao', 'id_local_producao', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.parametro_balanca', 'codigo_empresa', 'zelta_fis.empresa', 'codigo_empresa');
SELECT pg_temp.fk('zelta_pcp.parametro_balanca_item', 'id_parametro_balanca', 'zelta_pcp.parametro_balanca', 'id_parametro_balanca', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.parametro_balanca_item', 'id_balanca', 'zelta_pcp.balanca', 'id_balanca');

-- lots and families
SELECT pg_temp.fk('zelta_pcp.familia_materia_prima', 'id_familia', 'zelta_pcp.familia', 'id_familia', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.familia_materia_prima', 'codigo_material', 'zelta_mat.material', 'codigo_material');
SELECT pg_temp.fk('zelta_pcp.familia_lote', 'id_familia', 'zelta_pcp.familia', 'id_familia', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.familia_lote', 'id_parametro_lote', 'zelta_pcp.parametro_lote', 'id_parametro_lote', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.parametro_lote_usuario', 'id_parametro_lote', 'zelta_pcp.parametro_lote', 'id_parametro_lote', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.parametro_lote_especie', 'id_parametro_lote', 'zelta_pcp.parametro_lote', 'id_parametro_lote', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.parametro_lote_especie', 'id_especie_gado', 'zelta_pec.especie_gado', 'id_especie_gado');

-- plans and orders
SELECT pg_temp.fk('zelta_pcp.tabela_pcp', 'id_linha_producao', 'zelta_pcp.linha_producao', 'id_linha_producao');
SELECT pg_temp.fk('zelta_pcp.tabela_pcp', 'id_familia', 'zelta_pcp.familia', 'id_familia');
SELECT pg_temp.fk('zelta_pcp.historico_horas_tabela_pcp', 'id_tabela_pcp', 'zelta_pcp.tabela_pcp', 'id_tabela_pcp', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.item_tabela_pcp', 'id_tabela_pcp', 'zelta_pcp.tabela_pcp', 'id_tabela_pcp', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.item_tabela_pcp', 'sequencial_produto', 'zelta_ven.produto', 'sequencial_produto');
SELECT pg_temp.fk('zelta_pcp.item_tabela_pcp', 'id_ordem_venda', 'zelta_ven.ordem_venda', 'id_ordem_venda');
SELECT pg_temp.fk('zelta_pcp.ordem_producao', 'id_tabela_pcp', 'zelta_pcp.tabela_pcp', 'id_tabela_pcp', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.ordem_producao', 'id_procedencia', 'zelta_pcp.procedencia', 'id_procedencia');
SELECT pg_temp.fk('zelta_pcp.ordem_producao', 'codigo_empresa', 'zelta_fis.empresa', 'codigo_empresa');
SELECT pg_temp.fk('zelta_pcp.ordem_producao', 'sequencial_produto', 'zelta_ven.produto', 'sequencial_produto');
SELECT pg_temp.fk('zelta_pcp.ordem_producao', 'id_parametro_lote', 'zelta_pcp.parametro_lote', 'id_parametro_lote');
SELECT pg_temp.fk('zelta_pcp.ordem_producao', 'id_lote_abate', 'zelta_pec.lote_abate', 'id_lote_abate');
SELECT pg_temp.fk('zelta_pcp.ordem_producao', 'id_processo', 'zelta_pcp.processo', 'id_processo');
SELECT pg_temp.fk('zelta_pcp.ordem_producao', 'id_recepcao_produto', 'zelta_ven.recepcao_produto', 'id_recepcao_produto');
SELECT pg_temp.fk('zelta_pcp.ordem_producao_terminal', 'id_ordem_producao', 'zelta_pcp.ordem_producao', 'id_ordem_producao', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.ordem_producao_terminal', 'id_parametro_balanca', 'zelta_pcp.parametro_balanca', 'id_parametro_balanca', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.ordem_producao_procedencia', 'id_ordem_producao', 'zelta_pcp.ordem_producao', 'id_ordem_producao', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.ordem_producao_procedencia', 'id_destino_procedencia', 'zelta_pec.destino_abate', 'id_destino_abate');
SELECT pg_temp.fk('zelta_pcp.ordem_producao_lote', 'id_ordem_producao', 'zelta_pcp.ordem_producao', 'id_ordem_producao', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.ordem_producao_lote', 'id_lote_abate', 'zelta_pec.lote_abate', 'id_lote_abate');

-- stoppages
SELECT pg_temp.fk('zelta_pcp.categoria_parada_motivo', 'id_categoria_parada', 'zelta_pcp.categoria_parada', 'id_categoria_parada', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.controle_parada_producao', 'id_categoria_parada_motivo', 'zelta_pcp.categoria_parada_motivo', 'id_categoria_parada_motivo');
SELECT pg_temp.fk('zelta_pcp.controle_parada_producao', 'id_linha_producao', 'zelta_pcp.linha_producao', 'id_linha_producao');

-- stock boxes, quarters, second copies
SELECT pg_temp.fk('zelta_pcp.lote_entrada', 'sequencial_produto', 'zelta_ven.produto', 'sequencial_produto');
SELECT pg_temp.fk('zelta_pcp.quarteio', 'id_lote_entrada', 'zelta_pcp.lote_entrada', 'id_lote_entrada');
SELECT pg_temp.fk('zelta_pcp.quarteio', 'sequencial_produto', 'zelta_ven.produto', 'sequencial_produto');
SELECT pg_temp.fk('zelta_pcp.historico_bloqueio_lote_entrada', 'id_lote_entrada', 'zelta_pcp.lote_entrada', 'id_lote_entrada', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.segunda_via', 'id_lote_entrada', 'zelta_pcp.lote_entrada', 'id_lote_entrada', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pcp.segunda_via', 'id_motivo_segunda_via', 'zelta_pcp.motivo_segunda_via', 'id_motivo_segunda_via');
SELECT pg_temp.fk('zelta_ven.item_recepcao_produto', 'id_recepcao_produto', 'zelta_ven.recepcao_produto', 'id_recepcao_produto', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_ven.item_recepcao_material', 'id_recepcao_produto', 'zelta_ven.recepcao_produto', 'id_recepcao_produto', 'ON DELETE CASCADE');

-- slaughter and destinations
SELECT pg_temp.fk('zelta_pec.classificacao_pesagem', 'id_especie_gado', 'zelta_pec.especie_gado', 'id_especie_gado', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pec.lote_abate', 'id_destino_abate', 'zelta_pec.destino_abate', 'id_destino_abate');
SELECT pg_temp.fk('zelta_pec.registro_abate', 'id_lote_abate', 'zelta_pec.lote_abate', 'id_lote_abate');
SELECT pg_temp.fk('zelta_pec.registro_abate', 'id_idade', 'zelta_pec.idade', 'id_idade');
SELECT pg_temp.fk('zelta_pec.historico_anomalia', 'id_registro_abate', 'zelta_pec.registro_abate', 'id_registro_abate', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pec.destino_abate_procedencia', 'id_destino_abate', 'zelta_pec.destino_abate', 'id_destino_abate', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pec.destino_abate_procedencia', 'id_destino_procedencia', 'zelta_pec.destino_abate', 'id_destino_abate', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pec.destino_abate_motivo', 'id_destino_abate', 'zelta_pec.destino_abate', 'id_destino_abate', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pec.historico_abertura_camara', 'id_camara', 'zelta_mat.camara', 'id_camara');
SELECT pg_temp.fk('zelta_pec.historico_abertura_camara_item', 'id_historico_abertura_camara', 'zelta_pec.historico_abertura_camara', 'id_historico_abertura_camara', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_ven.ordem_venda', 'id_destino_abate', 'zelta_pec.destino_abate', 'id_destino_abate');

-- weighings
SELECT pg_temp.fk('zelta_pec.pesagem_desossa', 'id_ordem_producao', 'zelta_pcp.ordem_producao', 'id_ordem_producao');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa', 'sequencial_produto', 'zelta_ven.produto', 'sequencial_produto');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa', 'id_lote_entrada', 'zelta_pcp.lote_entrada', 'id_lote_entrada');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa', 'id_especie_gado', 'zelta_pec.especie_gado', 'id_especie_gado');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa', 'id_tipificacao_gado', 'zelta_pec.tipificacao_gado', 'id_tipificacao_gado');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa', 'id_qualidade_carcaca', 'zelta_pec.qualidade_carcaca', 'id_qualidade_carcaca');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa', 'id_parametro_lote', 'zelta_pcp.parametro_lote', 'id_parametro_lote');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa', 'id_local_producao', 'zelta_pcp.local_producao', 'id_local_producao');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa', 'id_recipiente_industrial', 'zelta_pcp.recipiente_industrial', 'id_recipiente_industrial');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa', 'id_endereco_almoxarifado', 'zelta_mat.endereco_almoxarifado', 'id_endereco_almoxarifado');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa_log', 'id_ordem_producao', 'zelta_pcp.ordem_producao', 'id_ordem_producao', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa_saida_auto', 'id_pesagem_desossa', 'zelta_pec.pesagem_desossa', 'id_pesagem_desossa', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pec.pesagem_desossa_saida_auto', 'id_lote_entrada', 'zelta_pcp.lote_entrada', 'id_lote_entrada', 'ON DELETE CASCADE');
SELECT pg_temp.fk('zelta_pec.entrada_desossa_retorno', 'id_ordem_producao', 'zelta_pcp.ordem_producao', 'id_ordem_producao');
SELECT pg_temp.fk('zelta_pec.entrada_desossa_retorno', 'id_lote_entrada_lido', 'zelta_pcp.lote_entrada', 'id_lote_entrada');
-- Deleting the box a return created takes the return row with it.
SELECT pg_temp.fk('zelta_pec.entrada_desossa_retorno', 'id_lote_entrada_retorno', 'zelta_pcp.lote_entrada', 'id_lote_entrada', 'ON DELETE CASCADE');
