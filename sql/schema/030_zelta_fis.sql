CREATE TABLE zelta_fis.empresa (
  codigo_empresa  numeric(15) PRIMARY KEY,
  razao_social    varchar(100) NOT NULL,
  nome_fantasia   varchar(60),
  cnpj            varchar(18),
  sif             varchar(10),
  logotipo        bytea
);
