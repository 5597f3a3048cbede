CREATE TABLE zelta_mat.almoxarifado (
  codigo_almoxarifado  numeric(15) PRIMARY KEY,
  codigo_empresa       numeric(15),
  nome                 varchar(60) NOT NULL,
  devolucao            smallint DEFAULT 0
);
CREATE INDEX almoxarifado_empresa_idx ON zelta_mat.almoxarifado (codigo_empresa);

CREATE TABLE zelta_mat.material (
  codigo_material      numeric(15) PRIMARY KEY,
  descricao            varchar(100) NOT NULL,
  id_layout_exp        numeric(15),
  codigo_almoxarifado  numeric(15)
);

CREATE TABLE zelta_mat.camara (
  id_camara            numeric(15) PRIMARY KEY,
  numero               numeric(5),
  descricao            varchar(60),
  codigo_almoxarifado  numeric(15)
);

CREATE TABLE zelta_mat.endereco_almoxarifado (
  id_endereco_almoxarifado  numeric(15) PRIMARY KEY,
  codigo_almoxarifado       numeric(15) NOT NULL,
  id_camara                 numeric(15),
  busca                     varchar(60),
  descricao                 varchar(60)
);
CREATE INDEX endereco_almoxarifado_almox_idx ON zelta_mat.endereco_almoxarifado (codigo_almoxarifado);

CREATE TABLE zelta_mat.tipo_movimentacao (
  codigo_tipo_movimentacao  numeric(15) PRIMARY KEY,
  descricao                 varchar(60),
  especie_relacionada       varchar(3)
);
