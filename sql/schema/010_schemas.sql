-- Plant schemas and the role every plant user works through.
CREATE SCHEMA IF NOT EXISTS zelta;
CREATE SCHEMA IF NOT EXISTS zelta_fis;
CREATE SCHEMA IF NOT EXISTS zelta_mat;
CREATE SCHEMA IF NOT EXISTS zelta_ven;
CREATE SCHEMA IF NOT EXISTS zelta_rh;
CREATE SCHEMA IF NOT EXISTS zelta_pcp;
CREATE SCHEMA IF NOT EXISTS zelta_pec;

-- Roles are cluster-wide and databases are rebuilt often: create only when missing.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelta_user') THEN
    CREATE ROLE zelta_user NOLOGIN;
  END IF;
END
$$;
