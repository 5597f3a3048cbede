-- Plant users are login roles that are members of zelta_user; rights go to the group.
DO $$
DECLARE s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['zelta', 'zelta_fis', 'zelta_mat', 'zelta_ven', 'zelta_rh', 'zelta_pcp', 'zelta_pec'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO zelta_user', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO zelta_user', s);
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO zelta_user', s);
    -- Objects added later (server objects, views) get the same rights.
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO zelta_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO zelta_user', s);
  END LOOP;
END
$$;
