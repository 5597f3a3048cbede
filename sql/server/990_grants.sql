-- Plant users (members of zelta_user) run the server routines; nobody else does.
DO $$
DECLARE
  s text;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace WHERE nspname LIKE 'pkg\_%' LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO zelta_user', s);
    EXECUTE format('REVOKE ALL ON ALL FUNCTIONS IN SCHEMA %I FROM PUBLIC', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO zelta_user', s);
  END LOOP;
END
$$;
GRANT SELECT ON zelta_pcp.v_hist_bloqueio_lote_entrada TO zelta_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON zelta_pcp.regra_quarteio_automatico, zelta_ven.item_pedido TO zelta_user;
GRANT USAGE, SELECT, UPDATE ON SEQUENCE zelta_pcp.sq_historico_horas_tabela_pcp TO zelta_user;
