-- Tables and sequences that only the server routines use (the screens never name them).

-- Ids of plan history rows written by the start/stop routine.
CREATE SEQUENCE IF NOT EXISTS zelta_pcp.sq_historico_horas_tabela_pcp;

-- Products whose weighing creates a carcass quarter by itself.
CREATE TABLE IF NOT EXISTS zelta_pcp.regra_quarteio_automatico (
  id_regra_quarteio_automatico  numeric(15) PRIMARY KEY,
  sequencial_produto            numeric(15) NOT NULL,
  ativo                         smallint NOT NULL DEFAULT 1,
  CONSTRAINT regra_quarteio_automatico_produto_uk UNIQUE (sequencial_produto)
);

-- Sales-order items and what their tied stock lots hold (refreshed when lots change).
CREATE TABLE IF NOT EXISTS zelta_ven.item_pedido (
  sequencial_item_pedido  numeric(15) PRIMARY KEY,
  quantidade_lotes        numeric(15,3) NOT NULL DEFAULT 0,
  peso_lotes              numeric(15,3) NOT NULL DEFAULT 0,
  data_atualizacao        timestamp(0)
);
